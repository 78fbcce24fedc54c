#pragma once
// The cheque-layout dialogs: where one printed item of the bank's cheque
// goes (line and column, and for the year and the due date one setting
// more). They edit the bank being edited in the registry; the seven share
// one base, so they live in one unit.
#include "foundation/C_Form.h"

namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TDBEdit;
class TDBLookupComboBox;
class TcxDBSpinEdit;
}  // namespace vcl

class TF_Detalhe_Banco_Cheque : public TF_Single_Form {
    VCL_CLASS(TF_Detalhe_Banco_Cheque, TF_Single_Form)
public:
    TF_Detalhe_Banco_Cheque(rtl::TComponent* AOwner, const char* Nome, const char* Titulo, const char* CampoLinha,
                            const char* CampoColuna);

    vcl::TcxDBSpinEdit* edtLinha = nullptr;
    vcl::TcxDBSpinEdit* edtColuna = nullptr;

    void FormShow(rtl::TObject* Sender);
    void B_SairClick(rtl::TObject* Sender);

protected:
    // The due-date dialog leaves the focus where the base puts it.
    bool FocaLinha = true;
};

#define FAT_DIALOGO_CHEQUE(Classe, Global)                                \
    class Classe : public TF_Detalhe_Banco_Cheque {                 \
        VCL_CLASS(Classe, TF_Detalhe_Banco_Cheque)                  \
    public:                                                         \
        explicit Classe(rtl::TComponent* AOwner);                   \
    };                                                              \
    extern Classe* Global

FAT_DIALOGO_CHEQUE(TF_Detalhe_Banco_Cheque_Valores, F_Detalhe_Banco_Cheque_Valores);
FAT_DIALOGO_CHEQUE(TF_Detalhe_Banco_Cheque_Extenso, F_Detalhe_Banco_Cheque_Extenso);
FAT_DIALOGO_CHEQUE(TF_Detalhe_Banco_Cheque_Extenso2, F_Detalhe_Banco_Cheque_Extenso2);
FAT_DIALOGO_CHEQUE(TF_Detalhe_Banco_Cheque_Nominal, F_Detalhe_Banco_Cheque_Nominal);
FAT_DIALOGO_CHEQUE(TF_Detalhe_Banco_Cheque_Data, F_Detalhe_Banco_Cheque_Data);
#undef FAT_DIALOGO_CHEQUE

class TF_Detalhe_Banco_Cheque_Ano : public TF_Detalhe_Banco_Cheque {
    VCL_CLASS(TF_Detalhe_Banco_Cheque_Ano, TF_Detalhe_Banco_Cheque)
public:
    explicit TF_Detalhe_Banco_Cheque_Ano(rtl::TComponent* AOwner);
    db::TQuery* Q_Caracteres = nullptr;
    db::TDataSource* DS_Caracteres = nullptr;
    vcl::TDBLookupComboBox* cbQtdCaracteres = nullptr;
    void FormShow(rtl::TObject* Sender);
};
extern TF_Detalhe_Banco_Cheque_Ano* F_Detalhe_Banco_Cheque_Ano;

class TF_Detalhe_Banco_Cheque_Vencimento : public TF_Detalhe_Banco_Cheque {
    VCL_CLASS(TF_Detalhe_Banco_Cheque_Vencimento, TF_Detalhe_Banco_Cheque)
public:
    explicit TF_Detalhe_Banco_Cheque_Vencimento(rtl::TComponent* AOwner);
    vcl::TDBEdit* edtDescricao = nullptr;
};
extern TF_Detalhe_Banco_Cheque_Vencimento* F_Detalhe_Banco_Cheque_Vencimento;
