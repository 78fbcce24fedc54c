#pragma once
// "Titulo Adiantamento": the supplier group's paid advances and contract
// titles still open, chosen to count as paid for the inbound note.
#include <string>

#include "foundation/C_Form.h"
#include "rtl/Variant.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TColumn;
class TDBGrid;
class TSpeedButton;
}  // namespace vcl

class TF_Nota_Entrada_Detalhe_Titulo_Adiantamento : public TF_Single_Form {
    VCL_CLASS(TF_Nota_Entrada_Detalhe_Titulo_Adiantamento, TF_Single_Form)
public:
    explicit TF_Nota_Entrada_Detalhe_Titulo_Adiantamento(rtl::TComponent* AOwner);

    db::TQuery* Q_Titulo_Adiantamento = nullptr;  // :CHAVE_GRUPO, :CODIGO_EMPRESA
    db::TDataSource* DS_Titulo_Adiantamento = nullptr;
    vcl::TDBGrid* DBGrid1 = nullptr;
    vcl::TSpeedButton* SpeedButton1 = nullptr;  // "Adiciona no Vencimento"

    // The list for the note's supplier CNPJ and company; the links go to the note.
    void Abre(const std::string& CgcFornecedor, const rtl::Variant& CodigoEmpresa, const rtl::Variant& Nota);

    void FormShow(rtl::TObject* Sender);
    void SpeedButton1Click(rtl::TObject* Sender);
    void DBGrid1TitleClick(vcl::TColumn* Column);
    void Q_Titulo_AdiantamentoAfterOpen(db::TDataSet& DataSet);

private:
    std::string cgc_;
    rtl::Variant empresa_, nota_;
};

extern TF_Nota_Entrada_Detalhe_Titulo_Adiantamento* F_Nota_Entrada_Detalhe_Titulo_Adiantamento;
