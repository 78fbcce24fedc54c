// Which rates of an item may be typed, by its own tax situations: an
// NF-e's rates come from the document, the translation or the rules; a
// CT-e's ICMS and PIS/COFINS rates are typed only under a taxed situation.
// The column is the grid's, so the last change decides for every row.
#include <string>

#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "foundation/detail/Consulta.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "vcl/cxGrid.h"


namespace {

// Whether the situation of that table is a taxed one (taxation type "1");
// a code the table does not know is not.
bool Tributada(const char* Tabela, const char* Chave, const std::string& Codigo) {
    foundation_detail::Consulta q;
    q.Linha(std::string("select T.CODIGO_TIPO_TRIBUTACAO from ") + Tabela + " T where T." + Chave +
            " = :SEQUENCIAL_SITUACAO_TRIBUTARIA");
    q.ParamByName("SEQUENCIAL_SITUACAO_TRIBUTARIA").SetAsString(Codigo);
    q.Open();
    return !q.IsEmpty() && q.FieldByName("CODIGO_TIPO_TRIBUTACAO").AsString() == "1";
}

}  // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataIcmsParaChange(db::TField&) {
    vcl::TcxGridColumn* aliquota = cxGrid1DBBandedTableViewAliqICMS;
    if (TipoDocumento() != "CTe") {
        aliquota->Options.Editing = false;
        return;
    }
    const bool tributada = Tributada("KORVA_FIS.SITUACAO_TRIBUTARIA", "CODIGO_SITUACAO_TRIBUTARIA",
                                     RxMemoryData->FieldByName("IcmsPara").AsString());
    if (!tributada) RxMemoryData->FieldByName("AliquotaIcms").SetAsFloat(0);
    aliquota->Options.Editing = tributada;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataCofinsParaChange(db::TField&) {
    vcl::TcxGridColumn* colunas[] = {cxGrid1DBBandedTableViewAliqPIS, cxGrid1DBBandedTableView1ColumnALQCOFINS};
    bool edita = false;
    if (TipoDocumento() == "CTe") {
        edita = Tributada("KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", "CODIGO_SITUACAO_PIS_COFINS",
                          RxMemoryData->FieldByName("CofinsPara").AsString());
        if (!edita) {
            RxMemoryData->FieldByName("AliquotaCofins").SetAsFloat(0);
            RxMemoryData->FieldByName("AliquotaPis").SetAsFloat(0);
        }
    }
    // A default rate the mapping applied may always be corrected.
    if (permiteAlterarAliqPISCOFINS) edita = true;
    for (vcl::TcxGridColumn* c : colunas) c->Options.Editing = edita;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RxMemoryDataAfterOpen(db::TDataSet& DataSet) {
    for (const char* c : {"AliquotaIcms", "AliquotaIPI", "ALIQUOTA_CALCULO_FCP_ST", "ALIQUOTA_CALCULO_FCP_ST_RET"})
        if (auto* f = dynamic_cast<db::TNumericField*>(DataSet.FindField(c))) f->DisplayFormat = ",00.00";
    for (const char* c : {"AliquotaPis", "AliquotaCofins"})
        if (auto* f = dynamic_cast<db::TNumericField*>(DataSet.FindField(c))) f->DisplayFormat = ",00.0000";
}
