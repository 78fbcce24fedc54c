// The purchase orders the document settles: an open order of the issuing
// supplier (or of its head office and sister branches) picked from the
// shared lookup, or the selected one removed; the items then take their
// warehouse and direct application from the orders.
#include <string>

#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/detail/Consulta.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "rtl/Strings.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace {

// The order's index at the entry date; 1 when the index has no value (0 or none).
const char* const FatorIndice =
    "DECODE(NVL(KORVA_FIN.VALOR_INDICE(OC.CODIGO_INDICE, :data_emissao), 0), 0, 1, "
    "KORVA_FIN.VALOR_INDICE(OC.CODIGO_INDICE, :data_emissao))";

}  // namespace

rtl::Variant TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::EscolheOrdemCompra() {
    if (!F_PesquisaGlobal) vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
    db::TQuery& q = *F_PesquisaGlobal->Query;
    q.Close();
    q.SQL().Clear();
    const std::string fator = FatorIndice;
    const std::string mascara = ", '999G999G999G999D99')";
    for (const std::string& l : {
             std::string("SELECT SUBSTR(OC.ANO_ORDEM_COMPRA || '/' || OC.NUMERO_ORDEM_COMPRA, 1, 12) \"Ordem Compra\","),
             std::string("       OC.NUMERO_ORDEM \"Documento\", OC.DATA_EMISSAO \"Data\","),
             std::string("       DECODE(P.ANO_PROCESSO_COMPRA, NULL, NULL, SUBSTR(P.ANO_PROCESSO_COMPRA || '/' || "
                         "P.NUMERO_PROCESSO_COMPRA, 1, 12)) \"Processo Compra\","),
             std::string("       OC.DATA_PREVISAO_ENTREGA \"Previsão Entrega\","),
             std::string("       TRUNC(SYSDATE) - OC.DATA_PREVISAO_ENTREGA \"Atraso\","),
             "       TO_CHAR(OC.VALOR_TOTAL * " + fator + mascara + " \"Valor\",",
             "       TO_CHAR(SUM((NVL(I.QUANTIDADE, 0) - NVL(I.QUANTIDADE_RECEBIDA, 0)) * I.VALOR_UNITARIO) * " + fator +
                 mascara + " \"Vr.Pendente\",",
             std::string("       IX.DESCRICAO \"Índice\", TO_CHAR(OC.VALOR_TOTAL") + mascara + " \"Valor Índice\"",
             std::string("  FROM KORVA_MAT.ORDEM_COMPRA OC"),
             std::string("  JOIN KORVA_MAT.ITEM_COMPRA I ON I.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA"),
             std::string("                              AND I.NUMERO_ORDEM_COMPRA = OC.NUMERO_ORDEM_COMPRA"),
             std::string("  JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL"),
             std::string("  JOIN KORVA_MAT.GRUPO G ON G.CODIGO_GRUPO = M.CODIGO_GRUPO AND G.CODIGO_FAMILIA = M.CODIGO_FAMILIA"),
             std::string("  LEFT JOIN KORVA_MAT.PROCESSO_COMPRA P ON P.ANO_PROCESSO_COMPRA = OC.ANO_PROCESSO_COMPRA"),
             std::string("                                       AND P.NUMERO_PROCESSO_COMPRA = OC.NUMERO_PROCESSO_COMPRA"),
             std::string("  LEFT JOIN KORVA_FIN.INDICE IX ON IX.CODIGO_INDICE = OC.CODIGO_INDICE"),
             std::string(" WHERE OC.CODIGO_EMPRESA = :codigo_empresa AND OC.ENVIADA = 1 AND OC.APROVADO = 'S'"),
             std::string("   AND OC.DATA_BAIXA IS NULL AND I.APROVADO = 1"),
             std::string("   AND NVL(I.QUANTIDADE_RECEBIDA, 0) < I.QUANTIDADE"),
             // The issuer, its head office and the head office's other branches.
             std::string("   AND OC.CODIGO_FORNECEDOR IN (SELECT F.CODIGO_FORNECEDOR FROM KORVA_MAT.FORNECEDOR F"),
             std::string("        WHERE F.CGC = :fornecedor OR F.CGC_MATRIZ = :fornecedor"),
             std::string("           OR F.CGC IN (SELECT F2.CGC_MATRIZ FROM KORVA_MAT.FORNECEDOR F2 WHERE F2.CGC = :fornecedor)"),
             std::string("           OR F.CGC_MATRIZ IN (SELECT F2.CGC_MATRIZ FROM KORVA_MAT.FORNECEDOR F2"),
             std::string("                                WHERE F2.CGC = :fornecedor))"),
             std::string(" GROUP BY OC.ANO_ORDEM_COMPRA, OC.NUMERO_ORDEM_COMPRA, OC.NUMERO_ORDEM, OC.DATA_EMISSAO,"),
             std::string("          P.ANO_PROCESSO_COMPRA, P.NUMERO_PROCESSO_COMPRA, OC.DATA_PREVISAO_ENTREGA,"),
             std::string("          OC.VALOR_TOTAL, OC.CODIGO_INDICE, IX.DESCRICAO")})
        q.SQL().Add(l);
    q.ParamByName("fornecedor").SetAsString(CNPJEmitente);
    q.ParamByName("data_emissao").SetAsDateTime(edt_Data->Date());
    q.ParamByName("codigo_empresa").SetAsFloat(CodigoEmpresa);
    // The order's key (year/number) comes back: it is what the order is read by.
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    F_PesquisaGlobal->Width = 750;
    return F_PesquisaGlobal->Open();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::b_add_ordemClick(rtl::TObject*) {
    const rtl::Variant escolha = EscolheOrdemCompra();
    if (escolha.IsNullOrEmpty()) return;

    foundation_detail::Consulta o;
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
    o.ParamByName("ordem_compra").SetAsString(escolha.AsString());
    o.Open();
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
