// The posting's end: the purchase orders the invoice delivers.
#include <string>

#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "foundation/detail/Consulta.h"
#include "inbound/import_old/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "inbound/xmlimport/Comum.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

void TF_Nota_Entrada_DE_PARA_Produtos::GravaOrdensCompra(double Nota) {
    xmlimport_detail::ValoresPesquisa valores;
    const std::string ordens = xmlimport_detail::OrdensListadas(Memo_OrdemCompra->Lines, valores);
    if (ordens.empty()) return;
    // Orders of the memo that do not exist are skipped.
    foundation_detail::Consulta o;
    o.Linha("SELECT ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA FROM KORVA_MAT.ORDEM_COMPRA")
        .Linha(" WHERE ANO_ORDEM_COMPRA || '/' || NUMERO_ORDEM_COMPRA IN (" + ordens + ")");
    for (const auto& [nome, valor] : valores) o.ParamByName(nome).SetValue(valor);
    o.Open();
    db::TQuery& q = *Q_InsereOrdemCompra;
    for (o.First(); !o.Eof(); o.Next()) {
        q.Close();
        q.ParamByName("sequencial_nota_entrada").SetAsFloat(Nota);
        q.ParamByName("ano_ordem_compra").SetValue(o.FieldByName("ANO_ORDEM_COMPRA").Value());
        q.ParamByName("numero_ordem_compra").SetValue(o.FieldByName("NUMERO_ORDEM_COMPRA").Value());
        q.ParamByName("p_data_entrada").SetAsDateTime(edt_Data->Date());
        q.ExecSQL();
    }
}
