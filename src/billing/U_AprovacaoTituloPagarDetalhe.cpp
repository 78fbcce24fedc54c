/*
 * Shows the details of one receivable title: its order and agent, its collection instructions, the
 * returned items and the agent's commission account. The constructor only prepares queries, data
 * sources and controls; FormShow runs the queries each time the form is shown, so
 * sequencial_titulo_receber and titulo_historico must be set before that. The title's own query
 * goes first because the order it finds feeds the returned items and the commission account. From
 * here the user can go on to the title, through a hook set elsewhere, or to the order with its
 * controls disabled.
 */
#include "billing/U_AprovacaoTituloPagarDetalhe.h"

#include "billing/U_DevolucaoDigitacaoPedido.h"
#include "billing/U_DevolucaoMercadoriaAssistente.h"
#include "billing/detail/Campos.h"
#include "billing/detail/Devolucao.h"
#include "billing/detail/Dialogos.h"
#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using vcl::Make;
using namespace devolucao_detail;

TF_AprovacaoTituloPagarDetalhe* F_AprovacaoTituloPagarDetalhe = nullptr;

namespace U_AprovacaoTituloPagarDetalhe {
// While this is null, the title button and the menu item do nothing.
TAbreTituloReceber AbreTituloReceber = nullptr;
}

namespace {

// Grouped thousands, at least one integer digit and two decimals: 1234.5 reads 1,234.50 where the
// comma groups thousands, and 0.5 reads 0.50.
const char kFormato[] = "##,###,##0.00";

}  // namespace

TF_AprovacaoTituloPagarDetalhe::TF_AprovacaoTituloPagarDetalhe(rtl::TComponent* AOwner) : TF_Consult_Form(AOwner) {
    using namespace vcl;
    using Self = TF_AprovacaoTituloPagarDetalhe;
    SetName("F_AprovacaoTituloPagarDetalhe");
    SetCaption("Detalhes da Devolução");
    Position = poScreenCenter;
    ClientWidth = 820;
    ClientHeight = 520;
    ClearOnFree(F_AprovacaoTituloPagarDetalhe);

    // The outer joins keep the title's row even when no order is linked to it; SEQUENCIAL_PEDIDO
    // is then null and AGENTE is reduced to its " - " separator. DISTINCT folds repeated links
    // between the same title and order into one row, but a title linked to two orders still gives
    // two rows.
    Q_Detalhes = billing_detail::ConsultaNomeada(this, "Q_Detalhes", {
        "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, R.SEQUENCIAL_PEDIDO,",
        "       TO_CHAR(P.CODIGO_REPRESENTANTE, '00000000') || ' - ' || REP.RAZAO_SOCIAL AGENTE,",
        "       SUBSTR(KORVA_VEN.NOTAS_PEDIDO(R.SEQUENCIAL_PEDIDO), 1, 100) NOTA_SAIDA",
        "  FROM KORVA_FIN.TITULO_RECEBER T,",
        "       (SELECT DISTINCT SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO",
        "          FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
        "         WHERE SEQUENCIAL_PEDIDO IS NOT NULL) R,",
        "       KORVA_VEN.PEDIDO P, KORVA_FIN.REPRESENTANTE REP",
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber",
        "   AND R.SEQUENCIAL_TITULO_RECEBER(+) = T.SEQUENCIAL_TITULO_RECEBER",
        "   AND P.SEQUENCIAL_PEDIDO(+) = R.SEQUENCIAL_PEDIDO",
        "   AND REP.CODIGO_REPRESENTANTE(+) = P.CODIGO_REPRESENTANTE",
    });
    Q_Instrucao = billing_detail::ConsultaNomeada(this, "Q_Instrucao", {
        "SELECT I.SEQUENCIAL_TITULO_RECEBER, I.CODIGO_INSTRUCAO_COBRANCA, I.DATA, I.COMPLEMENTO, IC.DESCRICAO,",
        "       I.USUARIO_CRIACAO USERNAME, RE.NUMERO_REMESSA, RE.DATA DATA_REMESSA, RT.DATA DATA_RETORNO,",
        "       RT.SEQUENCIAL_RETORNO NUMERO_RETORNO,",
        "       I.OBSERVACAO, SUBSTR(I.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR",
        "  FROM KORVA_FIN.INSTRUCAO_TITULO I, KORVA_FIN.INSTRUCAO_COBRANCA IC,",
        "       KORVA_FIN.REMESSA RE, KORVA_FIN.RETORNO RT",
        " WHERE I.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber",
        "   AND IC.CODIGO_INSTRUCAO_COBRANCA(+) = I.CODIGO_INSTRUCAO_COBRANCA",
        // an instruction not yet sent to the bank, or not yet answered, still shows
        "   AND RE.SEQUENCIAL_REMESSA(+) = I.SEQUENCIAL_REMESSA",
        "   AND RT.SEQUENCIAL_RETORNO(+) = I.SEQUENCIAL_RETORNO",
        " ORDER BY I.DATA",
    });
    // The commission the return reversed is booked on the order, so each
    // returned item shows the order's reversal.
    Q_Comissao = billing_detail::ConsultaNomeada(this, "Q_Comissao", {
        "SELECT PR.DESCRICAO \"Produto\", D.QUANTIDADE_DEVOLVIDA \"Qtd Devolvida\", D.DESCONTO \"Desconto\",",
        "       SUM(D.DESCONTO) OVER () DESCONTO_TOTAL, M.DESCRICAO \"Motivo\",",
        "       NVL(CC.VALOR, 0) \"Desc. Comissão\",",
        "       DECODE(D.TIPO_DEVOLUCAO, 'D', 'Devolução', 'B', 'Bonificação', 'Q', 'Quebra de Peso',",
        "              'R', 'Refaturamento', D.TIPO_DEVOLUCAO) TIPO_DEVOLUCAO",
        "  FROM KORVA_VEN.ITEM_DEVOLUCAO_PEDIDO D, KORVA_VEN.PRODUTO PR, KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA M,",
        "       (SELECT C.SEQUENCIAL_PEDIDO, SUM(C.VALOR) VALOR",
        "          FROM KORVA_FIN.CONTA_CORRENTE_AGENTE C, KORVA_FIN.ESPECIE_COMISSAO E",
        "         WHERE E.SEQUENCIAL_ESPECIE_COMISSAO(+) = C.SEQUENCIAL_ESPECIE_COMISSAO",
        "           AND NVL(E.OPERACAO, 'D') = 'D'",
        "         GROUP BY C.SEQUENCIAL_PEDIDO) CC",
        " WHERE D.SEQUENCIAL_PEDIDO = :sequencial_pedido",
        "   AND NVL(D.DESCONTO, 0) <> 0",
        "   AND PR.SEQUENCIAL_PRODUTO = D.SEQUENCIAL_PRODUTO",
        "   AND M.CODIGO_MOTIVO_DEVOLUCAO_VENDA(+) = D.CODIGO_MOTIVO_DEVOLUCAO",
        "   AND CC.SEQUENCIAL_PEDIDO(+) = D.SEQUENCIAL_PEDIDO",
        " ORDER BY D.ID_ITEM_DEVOLUCAO_PEDIDO",
    });
    // The OVER () sums repeat the totals on every row, so the labels under the grid show them
    // whichever row is current. Only 'D' counts as a debit; a null release type counts as a
    // credit. Credits of 30 and 20 on bases of 1000 and 500, plus a debit of 10, give VALOR_PEDIDO
    // 1500, VALOR_COMISSAO 50 and EXTORNO_COMISSAO 10 on all three rows. Without a debit the
    // reversal is null, not 0.
    Q_ContaCorrente = billing_detail::ConsultaNomeada(this, "Q_ContaCorrente", {
        "SELECT C.DATA_CRIACAO, C.DATA, C.DOCUMENTO, C.VALOR_BASE, C.ALIQUOTA_COMISSAO, C.VALOR,",
        "       DECODE(C.TIPO_LIBERACAO, 'D', 'D', 'C') TIPO,",
        "       SUM(CASE WHEN NVL(C.TIPO_LIBERACAO, 'C') <> 'D' THEN C.VALOR_BASE END) OVER () VALOR_PEDIDO,",
        "       SUM(CASE WHEN NVL(C.TIPO_LIBERACAO, 'C') <> 'D' THEN C.VALOR END) OVER () VALOR_COMISSAO,",
        "       SUM(CASE WHEN C.TIPO_LIBERACAO = 'D' THEN C.VALOR END) OVER () EXTORNO_COMISSAO",
        "  FROM KORVA_FIN.CONTA_CORRENTE_AGENTE C",
        " WHERE C.SEQUENCIAL_PEDIDO = :sequencial_pedido",
        " ORDER BY C.DATA_CRIACAO, C.ID_CONTA_CORRENTE_AGENTE",
    });
    // Formats are applied after opening, when the result's fields exist. The names are the quoted
    // column aliases of the SQL above, so renaming an alias means changing it here too.
    Q_Comissao->AfterOpen = [](db::TDataSet& d) {
        billing_detail::Formato(d, {"Qtd Devolvida", "Desconto", "Desc. Comissão"}, kFormato);
    };
    Q_ContaCorrente->AfterOpen = [](db::TDataSet& d) {
        billing_detail::Formato(d, {"VALOR", "VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_PEDIDO", "VALOR_COMISSAO",
                                    "EXTORNO_COMISSAO"},
                                kFormato);
    };
    auto fonte = [&](const char* nome, db::TQuery* q) {
        db::TDataSource* s = Make<db::TDataSource>(this, nome);
        s->SetDataSet(q);
        return s;
    };
    DS_Detalhes = fonte("DS_Detalhes", Q_Detalhes);
    DS_Instrucao = fonte("DS_Instrucao", Q_Instrucao);
    DS_Comissao = fonte("DS_Comissao", Q_Comissao);
    DS_ContaCorrente = fonte("DS_ContaCorrente", Q_ContaCorrente);

    TPanel* topo = Make<TPanel>(this, this, "pnlDetalhes").Align(alTop).Height(60);
    // Places a caption with its bound text 18 pixels below. At topoY 4 the text spans 22 to 39,
    // inside the 60-pixel top panel; at 2 it ends at 37, inside the 44-pixel totals panel.
    auto texto = [&](TWinControl* pai, db::TDataSource* ds, const char* nome, const char* titulo, const char* campo,
                     int esquerda, int topoY) {
        Make<TLabel>(this, pai, std::string("lbl") + nome).Caption(titulo).Pos(esquerda, topoY);
        TDBText* t = Make<TDBText>(this, pai, nome).Bounds(esquerda, topoY + 18, 180, 17);
        t->SetDataSource(ds);
        t->SetDataField(campo);
        return t;
    };
    txtPedido = texto(topo, DS_Detalhes, "txtPedido", "Pedido", "SEQUENCIAL_PEDIDO", 8, 4);
    txtNota = texto(topo, DS_Detalhes, "txtNota", "Nota Fiscal", "NOTA_SAIDA", 120, 4);
    txtTitulo = texto(topo, DS_Detalhes, "txtTitulo", "Título", "NUMERO_TITULO", 320, 4);
    txtAgente = texto(topo, DS_Detalhes, "txtAgente", "Agente", "AGENTE", 460, 4);
    btTituloReceber = Make<TButton>(this, topo, "btTituloReceber").Caption("&Título Receber").Bounds(650, 4, 110, 25);
    btPedido = Make<TButton>(this, topo, "btPedido").Caption("&Pedido").Bounds(650, 32, 110, 25);
    // PopupMenu3 is not created in this constructor, so it must already exist when this line runs.
    TituloReceber1 = Make<TMenuItem>(this, PopupMenu3, "TituloReceber1").Caption("Título Receber");

    PageControl1 = Make<TPageControl>(this, this, "PageControl1").Align(alClient);
    // Makes one tab with a read-only grid filling it, and hands the grid back through the pointer
    // reference `grade`. The order of the calls below is the order of the tabs.
    auto aba = [&](const char* nome, const char* titulo, db::TDataSource* ds, vcl::TDBGrid*& grade) {
        TTabSheet* t = Make<TTabSheet>(this, PageControl1, nome).Caption(titulo);
        // Skipping two characters drops the "ts" prefix: "tsInstrucoes" names its grid
        // "grdInstrucoes". A tab name therefore needs a two-letter prefix, and the component name
        // can differ from the member that holds the grid.
        grade = Make<TDBGrid>(this, t, std::string("grd") + (nome + 2)).Align(alClient);
        grade->SetDataSource(ds);
        grade->ReadOnly = true;
        return t;
    };
    tsInstrucoes = aba("tsInstrucoes", "Instruções", DS_Instrucao, grdInstrucao);
    tsItensDevolvidos = aba("tsItensDevolvidos", "Itens Devolvidos", DS_Comissao, grdComissao);
    tsContaCorrente = aba("tsContaCorrente", "Conta Corrente", DS_ContaCorrente, grdContaCorrente);
    TPanel* totais = Make<TPanel>(this, tsContaCorrente, "pnlTotais").Align(alBottom).Height(44);
    txtValorPedido = texto(totais, DS_ContaCorrente, "txtValorPedido", "Total Valor Base", "VALOR_PEDIDO", 8, 2);
    txtValorComissao = texto(totais, DS_ContaCorrente, "txtValorComissao", "Comissão", "VALOR_COMISSAO", 200, 2);
    txtExtornoComissao =
        texto(totais, DS_ContaCorrente, "txtExtornoComissao", "Extorno Comissão", "EXTORNO_COMISSAO", 392, 2);

    OnShow = rtl::Bind(this, &Self::FormShow);
    btTituloReceber->OnClick = rtl::Bind(this, &Self::btTituloReceberClick);
    TituloReceber1->OnClick = rtl::Bind(this, &Self::btTituloReceberClick);
    btPedido->OnClick = rtl::Bind(this, &Self::btPedidoClick);
}

// Reloads everything on each showing, so a form shown again for another title does not keep the
// earlier rows.
void TF_AprovacaoTituloPagarDetalhe::FormShow(rtl::TObject* Sender) {
    TF_Consult_Form::FormShow(Sender);
    const rtl::Variant titulo(sequencial_titulo_receber);
    Reabre(*Q_Detalhes, {{"sequencial_titulo_receber", titulo}});
    // With no order this stays null, and since an SQL comparison with null matches nothing, the
    // returned items and the commission account come up empty.
    rtl::Variant pedido = Q_Detalhes->IsEmpty() ? rtl::Variant() : Q_Detalhes->FieldByName("SEQUENCIAL_PEDIDO").Value();
    // For a historical title the order on the assistant's current row replaces the one found
    // through the title. If the assistant does not exist, the title's own order stands.
    if (titulo_historico && F_DevolucaoMercadoriaAssistente)
        pedido = F_DevolucaoMercadoriaAssistente->Q_Pedido->FieldByName("SEQUENCIAL_PEDIDO").Value();
    Reabre(*Q_Instrucao, {{"sequencial_titulo_receber", titulo}});
    Reabre(*Q_Comissao, {{"sequencial_pedido", pedido}});
    Reabre(*Q_ContaCorrente, {{"sequencial_pedido", pedido}});
    PageControl1->SetActivePage(tsInstrucoes);
    // btPedidoClick takes its order from Q_Detalhes alone and not from the assistant's row used
    // above, so the button is off for a historical title.
    btPedido->SetEnabled(!titulo_historico);
}

void TF_AprovacaoTituloPagarDetalhe::btTituloReceberClick(rtl::TObject*) {
    if (U_AprovacaoTituloPagarDetalhe::AbreTituloReceber)
        U_AprovacaoTituloPagarDetalhe::AbreTituloReceber(sequencial_titulo_receber, titulo_historico);
}

// Loads the order through the return assistant and then shows it in the order entry form. The
// second dialog runs inside the callback of the first because it works on the assistant's
// Q_Pedido, which has to stay alive and positioned meanwhile.
void TF_AprovacaoTituloPagarDetalhe::btPedidoClick(rtl::TObject*) {
    // 0 stands for no order when the title's query returned no row.
    const double pedido = Q_Detalhes->IsEmpty() ? 0 : Num(Q_Detalhes->FieldByName("SEQUENCIAL_PEDIDO").Value());
    billing_detail::ExecutaDialogo(this, F_DevolucaoMercadoriaAssistente, [&](TF_DevolucaoMercadoriaAssistente& a) {
        a.AbrePedido(pedido);
        // The order query leaves cancelled orders out; editing the empty set
        // would insert and number a new order.
        if (a.Q_Pedido->IsEmpty()) return;
        billing_detail::ExecutaDialogo(this, F_DevolucaoDigitacaoPedido, [&](TF_DevolucaoDigitacaoPedido& e) {
            // Disabling covers the whole form, the exit button included, so B_Sair has to be
            // enabled again afterwards; in the reverse order it would end up disabled too.
            U_KORVA::HabilitaControles(&e, false);
            e.B_Sair->SetEnabled(true);
            e.AlteraRegistro(a.Q_Pedido);
        });
    });
}
