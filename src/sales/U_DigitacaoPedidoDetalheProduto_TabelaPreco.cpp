// The order item's own price table: the tables the order may use, the
// checks that a chosen one fits the order, and whether its kind lets the
// user type another price.
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "rtl/Exception.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalheProduto.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"

using namespace pedido_detalhe;

void TF_DigitacaoPedidoDetalheProduto::CarregaTabelasPreco() {
    db::TQuery* pedido = Lista()->MainTable;
    db::TQuery* item = Item();
    const double tabelaPedido = Campo(pedido, "SEQUENCIAL_TABELA_PRECO");
    vSequencialTabelaPreco = tabelaPedido;
    Q_TabelaPreco->Close();
    if (!vMultiTabelaAppPedido) return;
    std::string tabelas;
    Detalhe.alimentaSqlTabelaPreco("P", tabelas);
    Q_TabelaPreco->SQL().Clear();
    // A table without a unit-variation flag has none (0).
    Q_TabelaPreco->SQL().Add("SELECT TMP.* FROM (" + tabelas +
                             ") TMP WHERE NVL(TMP.VARIACAO_UNIDADE_VENDIDA, 0) = :VARIACAO_UNIDADE_VENDIDA");
    const double variacao = Campo(pedido, "VARIACAO_UNIDADE_VENDIDA");
    if (variacao == 1) {
        Q_TabelaPreco->SQL().Add(" AND TMP.TIPO_QTDE_NEGOCIADA = :TIPO_QTDE_NEGOCIADA");
        Q_TabelaPreco->ParamByName("TIPO_QTDE_NEGOCIADA").SetValue(pedido->FieldByName("TIPO_QTDE_NEGOCIADA").Value());
    }
    Q_TabelaPreco->ParamByName("VARIACAO_UNIDADE_VENDIDA").SetAsFloat(variacao);
    Q_TabelaPreco->Open();
    if (Inserindo()) {
        cmbTabelaPreco->SetEnabled(true);
        Q_TabelaPreco->Locate("SEQUENCIAL_TABELA_PRECO", tabelaPedido);
        if (!Q_TabelaPreco->IsEmpty()) {
            const db::TField& escolhida = Q_TabelaPreco->FieldByName("SEQUENCIAL_TABELA_PRECO");
            item->FieldByName("SEQUENCIAL_TABELA_PRECO").SetValue(escolhida.Value());
            if (!escolhida.IsNull()) vSequencialTabelaPreco = Campo(Q_TabelaPreco, "SEQUENCIAL_TABELA_PRECO");
        }
    } else {
        // A stored item stays on its own table (the item query gives the
        // order's when it has none), also when the list no longer offers it
        // (a table cancelled since): the save checks and prices the item
        // against that table, so it is priced from it here too, not from
        // whichever table the list starts with.
        cmbTabelaPreco->SetEnabled(false);
        if (!item->FieldByName("SEQUENCIAL_TABELA_PRECO").IsNull())
            vSequencialTabelaPreco = Campo(item, "SEQUENCIAL_TABELA_PRECO");
        Q_TabelaPreco->Locate("SEQUENCIAL_TABELA_PRECO", vSequencialTabelaPreco);
    }
}

void TF_DigitacaoPedidoDetalheProduto::TrocaTabelaPreco(bool SaiDoProduto) {
    if (!Q_TabelaPreco->Active() || Q_TabelaPreco->IsEmpty()) return;
    const double escolhida = Campo(Q_TabelaPreco, "SEQUENCIAL_TABELA_PRECO");
    if (escolhida == vSequencialTabelaPreco) return;
    // Whether a typed price is kept stays as the table the form opened on
    // settled it (AlteraPreco, set when shown).
    vSequencialTabelaPreco = escolhida;
    db::TQuery* item = Item();
    if (item->State() == db::dsBrowse) item->Edit();
    item->FieldByName("CODIGO_PRODUTO").Clear();
    item->FieldByName("NOME").Clear();
    if (SaiDoProduto) Codigo_ProdutoExit(cmbTabelaPreco);
    validaTabelaPrecoItem();
}

void TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoCloseUp(rtl::TObject*) { TrocaTabelaPreco(true); }

void TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoExit(rtl::TObject*) { TrocaTabelaPreco(false); }

void TF_DigitacaoPedidoDetalheProduto::RecusaTabela(const char* Mensagem) {
    vcl::MessageDlg(Mensagem, vcl::mtWarning, {vcl::mbOK}, 0);
    throw rtl::EAbort();
}

bool TF_DigitacaoPedidoDetalheProduto::validaTabelaPrecoItem() {
    // Without tables per item the item is priced from the order's table,
    // which the order header has checked already.
    if (!Q_TabelaPreco->Active() || Q_TabelaPreco->IsEmpty()) return true;
    db::TQuery* pedido = Lista()->MainTable;
    const rtl::Variant numero = Q_TabelaPreco->FieldByName("NUMERO_TABELA").Value();

    std::string condicao = "SELECT /*PRG# 271*/ 1 FROM DUAL WHERE " +
                           CondicaoAdmitidaTabela(":NUMERO_TABELA", ":SEQUENCIAL_CONDICAO_PAGAMENTO");
    {
        db::TQuery q(this);
        Sql(q, {});
        q.SQL().Add(condicao);
        q.ParamByName("NUMERO_TABELA").SetValue(numero);
        q.ParamByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
            .SetValue(pedido->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value());
        q.Open();
        if (q.IsEmpty())
            RecusaTabela("Esta Condição de Pagamento informada no Pedido não está cadastrada para a tabela de preço "
                         "informada neste Item !");
    }

    Leitura bloqueio({"SELECT /*PRG# 271*/ O.SITUACAO",
                      "  FROM KORVA_VEN.OCORRENCIA_TABELA_PRECO O, KORVA_VEN.TABELA_PRECO T",
                      " WHERE O.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND T.NUMERO_TABELA = :NUMERO_TABELA",
                      " ORDER BY O.DATA DESC, O.ID_OCORRENCIA_TABELA_PRECO DESC"},
                     {{"NUMERO_TABELA", numero}});
    if (bloqueio.Existe() && bloqueio.Texto("SITUACAO") == "B")
        RecusaTabela("Não é possível realizar esta operação com uma Tabela Bloqueada!");

    // The customer's own tables, or the agent's for a customer without any.
    const bool descentralizada = Campo(Lista()->Q_Parametros, "TABELA_PRECO_DESCENTRALIZADA") == 1;
    db::TQuery dono(this);
    Sql(dono, {"SELECT /*PRG# 271*/ 1 FROM KORVA_VEN.TABELA_PRECO T, KORVA_VEN.TABELA_PRECO_REPRESENTANTE TR",
               " WHERE TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO",
               "   AND TR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND T.NUMERO_TABELA = :NUMERO_TABELA",
               "   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.CLIENTE_TABELA_PRECO C WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE)",
               "   AND (:DESCENTRALIZADA = 0 OR T.CODIGO_EMPRESA = :CODIGO_EMPRESA)",
               "UNION ALL",
               "SELECT 1 FROM KORVA_VEN.TABELA_PRECO T, KORVA_FIN.CLIENTE_TABELA_PRECO C",
               " WHERE C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO",
               "   AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE AND T.NUMERO_TABELA = :NUMERO_TABELA",
               "   AND (:DESCENTRALIZADA = 0 OR T.CODIGO_EMPRESA = :CODIGO_EMPRESA)"});
    for (const char* p : {"CODIGO_REPRESENTANTE", "CODIGO_CLIENTE", "CODIGO_EMPRESA"})
        dono.ParamByName(p).SetValue(pedido->FieldByName(p).Value());
    dono.ParamByName("NUMERO_TABELA").SetValue(numero);
    dono.ParamByName("DESCENTRALIZADA").SetAsFloat(descentralizada ? 1 : 0);
    dono.Open();
    if (dono.IsEmpty()) RecusaTabela("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!");
    return true;
}

bool TF_DigitacaoPedidoDetalheProduto::PermiteAlterarPreco(double Tabela) {
    Leitura t({"SELECT /*PRG# 271*/ NVL(TT.PERMITIR_ALTERAR_PRECO, 1) PERMITIR_ALTERAR_PRECO",
               "  FROM KORVA_VEN.TABELA_PRECO T, KORVA_VEN.TIPO_TABELA TT",
               " WHERE TT.ID_TIPO_TABELA(+) = T.ID_TIPO_TABELA AND T.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO"},
              {{"SEQUENCIAL_TABELA_PRECO", rtl::Variant(Tabela)}});
    return !t.Existe() || t["PERMITIR_ALTERAR_PRECO"] == 1;
}
