#pragma once
// "Titulo Pagar Detalhe Anexos Nota Entrada": the files of an inbound note
// and of the payable titles that pay it, each opened from the list.
#include "foundation/C_Form.h"
#include "rtl/Variant.h"

namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TColumn;
class TDBGrid;
}  // namespace vcl

class TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada : public TF_Single_Form {
    VCL_CLASS(TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada, TF_Single_Form)
public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(rtl::TComponent* AOwner);

    db::TQuery* Q_NotaEntradaAnexos = nullptr;
    db::TDataSource* DS_NotaEntradaAnexos = nullptr;
    vcl::TDBGrid* cxGridAnexos = nullptr;

    // The list of the note's files and of its titles' files.
    void Abre(const rtl::Variant& SequencialNotaEntrada);
    // The current row's file written to the attachments' folder and opened.
    void AbreArquivo();
};

namespace U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada {
// The dialog made for one use: shown with the note's files, or the warning
// that the note has none; freed in both cases.
void Mostra(const rtl::Variant& SequencialNotaEntrada);
}  // namespace U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada
