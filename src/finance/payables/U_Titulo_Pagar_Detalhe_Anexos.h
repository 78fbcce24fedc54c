#pragma once
// "Título Pagar Detalhe Anexos": one file attached to a payable title, bound
// to the title screen's attachment list (the inbound note's dialog is the
// same form over the note's list). The chosen file is written into
// the row after the row itself, inside the dialog's save.
#include <string>

#include "foundation/C_DetailGrid5.h"

namespace db {
class TDataSource;
}
namespace vcl {
class TDBEdit;
class TDBMemo;
class TOpenDialog;
class TSpeedButton;
}  // namespace vcl

class TF_Titulo_Pagar_Detalhe_Anexos : public TF_DetailGrid5 {
    VCL_CLASS(TF_Titulo_Pagar_Detalhe_Anexos, TF_DetailGrid5)
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos(rtl::TComponent* AOwner);

    vcl::TDBEdit* edtArquivo = nullptr;    // NOME_ARQUIVO, read only
    vcl::TSpeedButton* B_Anexo = nullptr;
    vcl::TDBMemo* edtDescricao = nullptr;  // DESCRICAO
    vcl::TOpenDialog* OpenDialogAnexo = nullptr;

    // The full path of the file chosen for the current row; "" for none.
    std::string arquivoAnexado;

    void FormShow(rtl::TObject* Sender);
    void B_AnexoClick(rtl::TObject* Sender);
    void edtArquivoKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void B_NovoClick(rtl::TObject* Sender);

protected:
    // The same dialog over another list of attachments (the inbound note's).
    TF_Titulo_Pagar_Detalhe_Anexos(rtl::TComponent* AOwner, db::TDataSource* anexos, const char* nome,
                                   const char* titulo);
};

extern TF_Titulo_Pagar_Detalhe_Anexos* F_Titulo_Pagar_Detalhe_Anexos;
