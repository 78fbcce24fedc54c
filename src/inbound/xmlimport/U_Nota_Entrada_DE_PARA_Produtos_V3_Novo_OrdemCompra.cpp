// The purchase orders the document settles: an open order of the issuing
// supplier (or of its head office and sister branches) picked from the
// shared lookup, or the selected one removed; the items then take their
// warehouse and direct application from the orders.
#include <string>

#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/detail/Consulta.h"
#include "inbound/xmlimport/Comum.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "rtl/Strings.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

// Keeps the list of purchase orders in RxMemoryOrdemCompra. Adding takes a key from the shared
// lookup, reads that order again from the database, appends one row and refreshes the mapped
// items, while removing is left to the confirmed deletion. The lookup depends on the issuer, the
// entry date and the company, so these have to be set first.
rtl::Variant TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::EscolheOrdemCompra() {
    return xmlimport_detail::PesquisaOrdemCompra(CNPJEmitente, edt_Data->Date(), CodigoEmpresa);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::b_add_ordemClick(rtl::TObject*) {
    const rtl::Variant escolha = EscolheOrdemCompra();
    if (escolha.IsNullOrEmpty()) return;

    foundation_detail::Consulta o;
    // The joins are outer ones, so an order without a quotation is still found. Its payment term
    // then comes from the package function instead of the registered condition, and either text is
    // cut to 40 characters.
    o.Linha("SELECT OC.ANO_ORDEM_COMPRA, OC.NUMERO_ORDEM_COMPRA, OC.CODIGO_EMPENHO,")
        .Linha("       SUBSTR(NVL(CP.DESCRICAO, KORVA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO(")
        .Linha("              OC.NUMERO_ORDEM_COMPRA, OC.ANO_ORDEM_COMPRA)), 1, 40) PRAZO_PAGAMENTO")
        .Linha("  FROM KORVA_MAT.ORDEM_COMPRA OC")
        .Linha("  LEFT JOIN KORVA_MAT.COTACAO_COMPRA C ON C.ANO_PROCESSO_COMPRA = OC.ANO_PROCESSO_COMPRA")
        .Linha("                                     AND C.NUMERO_PROCESSO_COMPRA = OC.NUMERO_PROCESSO_COMPRA")
        .Linha("  LEFT JOIN KORVA_MAT.COTACAO_COMPRA_FORNECEDOR CF ON CF.ID_COTACAO_COMPRA = C.ID_COTACAO_COMPRA")
        .Linha("                                                 AND CF.CODIGO_FORNECEDOR = OC.CODIGO_FORNECEDOR")
        .Linha("  LEFT JOIN KORVA_MAT.CONDICAO_PAGAMENTO_COMPRA CP")
        .Linha("         ON CP.CODIGO_CONDICAO_PAGAMENTO = CF.CODIGO_CONDICAO_PAGAMENTO")
        .Linha(" WHERE OC.ANO_ORDEM_COMPRA || '/' || OC.NUMERO_ORDEM_COMPRA = :ordem_compra");
    // The key is the year, a slash and the number in one text, such as 2024/153, built the same
    // way on the SQL side.
    o.ParamByName("ordem_compra").SetAsString(escolha.AsString());
    o.Open();
    // One row is appended from the first record, however many the joins return.
    if (!o.IsEmpty()) {
        db::TDataSet& lista = *RxMemoryOrdemCompra;
        lista.Append();
        for (const char* c : {"ANO_ORDEM_COMPRA", "NUMERO_ORDEM_COMPRA", "CODIGO_EMPENHO", "PRAZO_PAGAMENTO"})
            lista.FieldByName(c).SetValue(o.FieldByName(c).Value());
        lista.Post();
    }
    AtualizaItensMapeados();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::b_exclui_ordemClick(rtl::TObject*) {
    ExcluiLinhaConfirmada(*RxMemoryOrdemCompra);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LigaEventosOrdemCompra() {
    using T = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    b_add_ordem->OnClick = rtl::Bind(this, &T::b_add_ordemClick);
    b_exclui_ordem->OnClick = rtl::Bind(this, &T::b_exclui_ordemClick);
}
