// The order detail's status and screen state: the status computation and
// its colours, which controls an open, closed, billed or cancelled order
// leaves usable, the child-order rules and the header's panel heights.
#include <algorithm>
#include <cmath>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace {

using namespace pedido_detalhe;

// The item's value as the status counts it (null parts count as 0).
const char* const kValorItem =
    "ROUND(CASE WHEN I.EXPEDIDO = 1 AND I.TIPO_UNIDADE_MEDIDA = 'U' AND NVL(P.CODIGO_UNIDADE_PESO, "
    "P.CODIGO_UNIDADE_MEDIDA) = 'KG' THEN DECODE(NVL(I.QUANTIDADE_PESO, 0), 0, NVL(I.QUANTIDADE, 0) * "
    "NVL(NVL(I.PESO_MEDIO_ESTOQUE, P.PESO_LIQUIDO), 0), I.QUANTIDADE_PESO) * NVL(I.VALOR_UNITARIO, 0) "
    "WHEN I.EXPEDIDO = 1 AND I.TIPO_UNIDADE_MEDIDA = 'U' THEN DECODE(NVL(I.QUANTIDADE_EXPEDIDO, 0), 0, "
    "NVL(I.QUANTIDADE, 0), I.QUANTIDADE_EXPEDIDO) * NVL(I.VALOR_UNITARIO, 0) "
    "WHEN I.EXPEDIDO = 1 THEN DECODE(NVL(I.QUANTIDADE_PESO, 0), 0, NVL(I.QUANTIDADE, 0), I.QUANTIDADE_PESO) * "
    "NVL(I.VALOR_UNITARIO, 0) "
    "WHEN I.TIPO_UNIDADE_MEDIDA = 'U' AND NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) = 'KG' THEN "
    "NVL(I.QUANTIDADE, 0) * NVL(NVL(I.PESO_MEDIO_ESTOQUE, P.PESO_LIQUIDO), 0) * NVL(I.VALOR_UNITARIO, 0) "
    "ELSE NVL(I.QUANTIDADE, 0) * NVL(I.VALOR_UNITARIO, 0) END, 2)";

}  // namespace

void TF_DigitacaoPedidoDetalhe::atualizaSituacao() {
    if (Q_BuscaSituacao->SQL().Count() == 0) {
        const std::string valor = kValorItem;
        for (const std::string& l : std::initializer_list<std::string>{
                 "SELECT X.*,",
                 "       CASE WHEN X.FECHADO = 1 AND X.SITUACAO = 'E' AND X.QUANTIA_ITENS > 0",
                 "                 AND (X.PEDIDO_MIX = 0 OR (X.PEDIDO_MIX = 1 AND X.FECHADO = 1))",
                 "                 AND (X.VALOR_TOTAL >= X.PEDIDO_MINIMO OR X.CORTE_AUTOMATICO_PEDIDO = 1) THEN 'Pendente'",
                 "            WHEN X.SITUACAO <> 'C' AND (X.FECHADO = 0 OR X.QUANTIA_ITENS = 0",
                 "                 OR (X.VALOR_TOTAL < X.PEDIDO_MINIMO AND X.CORTE_AUTOMATICO_PEDIDO = 0)",
                 "                 OR X.SITUACAO_SINTEGRA = 'N') THEN 'Incompleto'",
                 "            WHEN X.SITUACAO = 'A' AND (X.QUANTIDADE_EXPEDIDO <> 0 OR X.QUANTIDADE_PESO <> 0)",
                 "                 AND X.QUANTIA_ITENS = X.COUNT_EXPEDIDO AND X.VALOR_TOTAL >= X.PEDIDO_MINIMO",
                 "            THEN 'Em Expedição'",
                 "            WHEN X.SITUACAO = 'A' AND X.QUANTIA_ITENS = X.COUNT_EXPEDIDO",
                 "                 AND X.VALOR_TOTAL >= X.PEDIDO_MINIMO THEN 'Expedido'",
                 "            WHEN X.SITUACAO = 'A' THEN 'Aprovado'",
                 "            WHEN X.SITUACAO = 'C' THEN 'Cancelado'",
                 "            WHEN X.SITUACAO = 'F' THEN 'Faturado'",
                 "            WHEN X.SITUACAO = 'R' THEN 'Reprovado' END SITUACAO_PED,",
                 "       CASE WHEN X.SITUACAO = 'C' THEN 'CA'",
                 "            WHEN X.QUANTIA_ITENS > 0 AND X.VALOR_TOTAL >= X.PEDIDO_MINIMO THEN 'C'",
                 "            ELSE 'E' END SITUACAO_PEDIDO,",
                 "       CASE WHEN X.SITUACAO = 'C' THEN 'CANCELADO'",
                 "            WHEN X.NOTA_SAIDA > 0 OR X.V_PEDIDO_PLATAFORMA = 1",
                 "                 OR (X.DESCONTO_ESPECIAL = 100 AND X.SITUACAO = 'F') THEN 'FATURADO'",
                 "            WHEN X.SEQUENCIAL_ROMANEIO IS NULL THEN 'ABERTO'",
                 "            ELSE 'EXPEDIDO' END CONDICAO_PEDIDO",
                 "  FROM (SELECT /*PRG#270*/ PEDIDO.SITUACAO, PEDIDO.SITUACAO_SINTEGRA, PEDIDO.SEQUENCIAL_ROMANEIO,",
                 "               PEDIDO.DESCONTO_ESPECIAL, NVL(PEDIDO.FECHADO, 0) FECHADO,",
                 "               NVL(PRM.CORTE_AUTOMATICO_PEDIDO, 0) CORTE_AUTOMATICO_PEDIDO,",
                 "               (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA NS",
                 "                 WHERE NS.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) NOTA_SAIDA,",
                 "               CASE WHEN PEDIDO.PEDIDO_PLATAFORMA = 1 AND EXISTS (SELECT 1",
                 "                         FROM KORVA_VEN.ITEM_DISTRIBUICAO_PEDIDO IDP",
                 "                        WHERE IDP.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) THEN 1 ELSE 0 END",
                 "                 V_PEDIDO_PLATAFORMA,",
                 "               NVL((SELECT SUM(" + valor + ")",
                 "                      FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PRODUTO P",
                 "                     WHERE I.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO",
                 "                       AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO), 0) VALOR_TOTAL,",
                 "               NVL((SELECT MAX(ECR.PEDIDO_MINIMO) FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES ECR",
                 "                     WHERE ECR.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE",
                 "                       AND ECR.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA), 0) PEDIDO_MINIMO,",
                 "               (SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO I",
                 "                 WHERE I.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) QUANTIA_ITENS,",
                 "               (SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO I",
                 "                 WHERE I.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO AND I.EXPEDIDO = 1) COUNT_EXPEDIDO,",
                 "               NVL((SELECT SUM(I.QUANTIDADE_PESO) FROM KORVA_VEN.ITEM_PEDIDO I",
                 "                     WHERE I.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO), 0) QUANTIDADE_PESO,",
                 "               NVL((SELECT SUM(I.QUANTIDADE_EXPEDIDO) FROM KORVA_VEN.ITEM_PEDIDO I",
                 "                     WHERE I.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO), 0) QUANTIDADE_EXPEDIDO,",
                 // A table that says nothing of variation by unit sold gives no
                 // mix flag, and with it no status, as the order list shows it.
                 "               CASE WHEN T.VARIACAO_UNIDADE_VENDIDA = 0 THEN 0",
                 "                    WHEN T.VARIACAO_UNIDADE_VENDIDA = 1 AND NVL(T.TIPO_QTDE_NEGOCIADA, ' ') <> 'P' THEN 0",
                 "                    WHEN T.VARIACAO_UNIDADE_VENDIDA = 1 AND T.TIPO_QTDE_NEGOCIADA = 'P' THEN 1",
                 "               END PEDIDO_MIX",
                 "          FROM KORVA_VEN.PEDIDO PEDIDO, KORVA_VEN.TABELA_PRECO T, KORVA_VEN.PARAMETROS PRM",
                 "         WHERE T.SEQUENCIAL_TABELA_PRECO = PEDIDO.SEQUENCIAL_TABELA_PRECO",
                 "           AND PRM.CODIGO_EMPRESA(+) = PEDIDO.CODIGO_EMPRESA",
                 "           AND PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                 "           AND PEDIDO.SEQUENCIAL_PEDIDO             > 0) X"})
            Q_BuscaSituacao->SQL().Add(l);
    }
    Q_BuscaSituacao->Close();
    Q_BuscaSituacao->ParamByName("SEQUENCIAL_PEDIDO").SetValue(MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value());
    Q_BuscaSituacao->Open();
    if (Editando() && !Q_BuscaSituacao->IsEmpty()) {
        MainTable->FieldByName("SITUACAO_PED").SetValue(Q_BuscaSituacao->FieldByName("SITUACAO_PED").Value());
        MainTable->FieldByName("CONDICAO_PEDIDO").SetValue(Q_BuscaSituacao->FieldByName("CONDICAO_PEDIDO").Value());
    }
    atualizaCorSituacaoPedido();
    AplicaBloqueioSituacaoPedido();
}

void TF_DigitacaoPedidoDetalhe::atualizaCorSituacaoPedido() {
    static const std::pair<const char*, vcl::TColor> cores[] = {
        {"Pendente", Rgb(30, 144, 255)},   {"Incompleto", Rgb(255, 0, 0)},  {"Em Expedição", Rgb(60, 179, 113)},
        {"Expedido", Rgb(0, 128, 0)},      {"Aprovado", Rgb(0, 0, 255)},    {"Cancelado", Rgb(140, 0, 140)},
        {"Faturado", Rgb(128, 128, 128)},  {"Reprovado", Rgb(255, 111, 40)},
    };
    const std::string s = MainTable->FieldByName("SITUACAO_PED").AsString();
    for (const auto& [texto, cor] : cores)
        if (s == texto) txtSituacaoPedido->Color = cor;
}

bool TF_DigitacaoPedidoDetalhe::pedidoTravado() {
    const std::string condicao = MainTable->FieldByName("CONDICAO_PEDIDO").AsString();
    if (Campo(MainTable, "FECHADO") == 1 || condicao == "FATURADO") return true;
    // the orders a distribution generated still hang on a cancelled one
    if (condicao == "CANCELADO") return !possuiPedidoFilho();
    // the re-billing changes the items of the order it re-bills
    return Campo(MainTable, "PEDIDO_REFATURADO") == 1 && Lista()->origem != "BO";
}

void TF_DigitacaoPedidoDetalhe::AplicaBloqueioSituacaoPedido() {
    // A failing step leaves the screen as far as it got.
    try {
        // Opened from anywhere but order entry and re-billing (a consultation),
        // the order is only looked at: its payment history stays at hand.
        const std::string& origem = Lista()->origem;
        if (origem != "CA" && origem != "BO") {
            U_KORVA::HabilitaControles(this, false);
            B_Sair->SetEnabled(true);
            btnSituacaoPagamento->SetEnabled(true);
            return;
        }
        const std::string condicao = MainTable->FieldByName("CONDICAO_PEDIDO").AsString();
        const bool fechado = Campo(MainTable, "FECHADO") == 1;
        const bool filho = !MainTable->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull();
        const bool distribuicao =
            Campo(MainTable, "DISTRIBUICAO_REDE") == 1 || Campo(MainTable, "DISTRIBUIR_PEDIDO_FILHO") == 1;
        const bool editavel = !fechado && condicao != "FATURADO" && condicao != "CANCELADO" &&
                              Campo(MainTable, "PEDIDO_REFATURADO") != 1;
        const bool semItens = !Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty();
        // An open order a transfer order generated is only looked at: the
        // clerk was told so when it opened (a closed one keeps its reopen
        // button, which says why it stays closed).
        if (editavel && v_gerado_automatico_ordem_transferencia) return travaPedidoOrdemTransferencia();
        if (editavel) {
            B_FecharPedido->SetCaption("&Fechar");
            if (!filho) {
                U_KORVA::HabilitaControles(this, true);
                // The unlock is the whole screen's: a stored order's customer and
                // representative, and the item buttons of the origin, keep theirs.
                EstadoClienteRepresentante();
                EstadoBotoesItens();
            }
            if (filho)
                ckbDistribuicaoRede->SetEnabled(false);
            else if (Q_Cliente->Active())
                ckbDistribuicaoRede->SetEnabled(!Q_Cliente->IsEmpty() &&
                                                !Q_Cliente->FieldByName("CGC_MATRIZ").AsString().empty());
            else
                ckbDistribuicaoRede->SetEnabled(true);
            DBEdit9->SetEnabled(Inserindo());
            b_secao->SetEnabled(Inserindo());
            Colore(DBEdit9, Inserindo());
            // The payment condition follows the items.
            if (distribuicao) HabilitaColunasDistribuicao(true);
            HabilitaCondicaoPagamento();
            // The price table is chosen while the order is entered; a stored
            // order, one with items or a customer with tables of its own keeps it.
            bool tabela = Inserindo() && semItens;
            if (tabela) {
                Q_VerificaTabelaPrecoCliente->Close();
                Q_VerificaTabelaPrecoCliente->ParamByName("CODIGO_CLIENTE")
                    .SetValue(MainTable->FieldByName("CODIGO_CLIENTE").Value());
                Q_VerificaTabelaPrecoCliente->Open();
                tabela = Q_VerificaTabelaPrecoCliente->IsEmpty();
            }
            DBEdit5->SetEnabled(tabela);
            B_TabelaPreco->SetEnabled(tabela);
            Colore(DBEdit5, tabela);
        } else {
            // A cancelled or billed order is locked as a closed one is,
            // though it was never closed.
            if (pedidoTravado()) {
                if (fechado) B_FecharPedido->SetCaption("&Reabrir");
                U_KORVA::HabilitaControles(this, false);
                cxGridItens->SetEnabled(true);
                btnSituacaoPagamento->SetEnabled(true);
            }
            B_Sair->SetEnabled(true);
            B_FecharPedido->SetEnabled(!((condicao == "CANCELADO" && !distribuicao) || condicao == "FATURADO"));
            if (distribuicao) HabilitaColunasDistribuicao(false);
            exibeMensagem = false;
            db::TQuery q(nullptr);
            q.SetDatabaseName("Data_Base");
            for (const char* l : {" SELECT /*PRG#270*/ f.situacao", "   FROM korva_mat.nota_saida n, korva_nfe.nota_fiscal f ",
                                  "  WHERE n.sequencial_nota_saida = f.sequencial_nota",
                                  "    AND n.sequencial_pedido = :sequencial_pedido", "    AND f.situacao = 'D' "})
                q.SQL().Add(l);
            q.ParamByName("sequencial_pedido").SetValue(MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value());
            q.Open();
            if (!q.IsEmpty()) {
                DBMemo5->SetEnabled(true);
                DBMemo5->ReadOnly = false;
                B_Grava->SetEnabled(true);
                exibeMensagem = true;
            }
            // The item buttons after the whole screen was locked: a closed
            // order's items still open for viewing.
            Q_Item_PedidoAfterScroll(*Q_Item_Pedido);
        }
        // Payment species.
        if (!MainTable->FieldByName("ID_ESPECIE_COBRANCA").IsNull() && Campo(MainTable, "FECHADO") == 0) {
            db::TQuery q(nullptr);
            q.SetDatabaseName("Data_Base");
            for (const char* l : {" SELECT /*PRG#270*/ COUNT(DISTINCT(E.ID_ESPECIE_COBRANCA)) OVER() ESPECIE_COBRANCA, ",
                                  "        E.ID_ESPECIE_COBRANCA",
                                  "   FROM KORVA_FIN.ESPECIE_COBRANCA E, KORVA_FIN.ESPECIE_COBRANCA_CLIENTE EC",
                                  "  WHERE EC.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA",
                                  "   AND KORVA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(E.ID_ESPECIE_COBRANCA, "
                                  ":SEQUENCIAL_CONDICAO_PAGAMENTO) = 1",
                                  "   AND EC.CODIGO_CLIENTE = :CLIENTE"})
                q.SQL().Add(l);
            q.ParamByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
                .SetValue(MainTable->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value());
            q.ParamByName("CLIENTE").SetValue(MainTable->FieldByName("CODIGO_CLIENTE").Value());
            q.Open();
            especie_pagamento_cliente = q.IsEmpty() ? 0 : static_cast<int>(Campo(&q, "ESPECIE_COBRANCA"));
            const bool escolhe = especie_pagamento_cliente != 1 && !filho &&
                                 Campo(Lista()->Q_Parametros, "BUSCA_ESPECIE_COBRANCA_VENDA") == 0;
            DBEdit11->SetEnabled(escolhe);
            B_EspeciePagamento->SetEnabled(escolhe);
            Colore(DBEdit11, escolhe);
        }
        // Child order: never closed from here; its delivery date stays editable.
        if (filho) {
            B_FecharPedido->SetEnabled(false);
            if (condicao != "FATURADO") {
                if (!MainTable->FieldByName("DATA_ENTREGA").IsNull()) {
                    auto c = CheckBox1->OnClick;
                    CheckBox1->OnClick = nullptr;
                    CheckBox1->SetChecked(true);
                    CheckBox1->OnClick = c;
                }
                pnlDataEntrega->SetEnabled(true);
                DedureDBDateTimeEdit1->SetEnabled(true);
                DedureDBDateTimeEdit1->ReadOnly = false;
                CheckBox1->SetEnabled(true);
            }
        }
        habilitaObservacoesPedidoFilho();
    } catch (const rtl::Exception&) {
    }
}

bool TF_DigitacaoPedidoDetalhe::pedidoOrigemDistribuido() {
    if (MainTable->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull()) return false;
    const rtl::Variant v =
        U_KORVA::RetornaCampo("KORVA_VEN.PEDIDO", "NVL(DISTRIBUICAO_REDE,0) + NVL(DISTRIBUIR_PEDIDO_FILHO, 0)",
                              "SEQUENCIAL_PEDIDO", "", MainTable->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").Value());
    return !v.IsNullOrEmpty() && v.AsFloat() == 1;
}

void TF_DigitacaoPedidoDetalhe::habilitaObservacoesPedidoFilho() {
    if (!pedidoOrigemDistribuido()) return;
    for (vcl::TDBMemo* m : {DBMemo1, DBMemo2, DBMemo3, DBMemo5}) {
        m->SetEnabled(true);
        m->ReadOnly = false;
    }
}

void TF_DigitacaoPedidoDetalhe::DedureDBDateTimeEdit1PropertiesChange(rtl::TObject*) {
    // The list's search closes the header under the screen: nothing to save then.
    if (!MainTable || !MainTable->Active() || MainTable->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull() ||
        B_FecharPedido->Enabled())
        return;
    if (!Editando() || !U_KORVA::RegistroAlterado(MainTable)) return;
    Grava();
    EditaCabecalho();
}

void TF_DigitacaoPedidoDetalhe::AjustaAlturaPaineisCabecalho() {
    int altura = 0;
    for (vcl::TPanel* p : {Panel4, pnlNotaDevolucao, pnlDataEntrega})
        if (p->Visible()) altura += p->Height;
    if (gbConsultaSefaz->Visible() && altura < 170) altura = 170;
    Panel_Categoria_Tabela_Condi_Esp->Height = altura;
    AjustaAlturaCabecalho();
    vcl::Application->ProcessMessages();
}

void TF_DigitacaoPedidoDetalhe::AjustaAlturaCabecalho() {
    int total = 0;
    for (vcl::TPanel* p : {Panel7, Panel_Agente_Cliente, Panel_EquipeVenda, Panel_AgenteCliente, Panel_Secao,
                           Panel_Categoria_Tabela_Condi_Esp})
        if (p->Visible()) total += p->Height;
    // The customer-situation and SEFAZ boxes stand on the header's right and
    // grow with the card state and the credit button: a header shorter than
    // them would cut off their lower buttons ("Situação Pagamento").
    const int paineis = total;
    for (vcl::TGroupBox* caixa : {gbSituacaoCliente, gbConsultaSefaz})
        if (caixa->Visible()) total = std::max(total, caixa->Top + caixa->Height);
    Panel_Abaixo_DbEdits->Height = total;
    // What the boxes add below the panels is added to the form, not taken
    // from the tabs under the header: the item buttons ("Liberar") need the
    // room the panels alone leave them.
    const int excesso = total - paineis;
    const int acrescimo = excesso - vExcessoCabecalho;
    vExcessoCabecalho = excesso;
    // The window follows the outer height once it shows, the client height before.
    ClientHeight += acrescimo;
    if (Height > 0) Height += acrescimo;
}
