// Closing and reopening an order from the order detail: the close button
// runs one or the other by its caption; closing validates the order in the
// database, marks it closed and has the database generate its store-chain
// or child orders; reopening needs the user's right and nothing downstream
// that forbids it. An order already on a loading list closes on its own.
#include <cmath>
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using namespace pedido_detalhe;

namespace {

// Refuses the click: the message, then the silent abort.

// A fresh query on the order, its parameter bound.
bool TemLinha(std::initializer_list<const char*> linhas, const char* parametro, const rtl::Variant& valor,
              db::TQuery* resultado = nullptr) {
    db::TQuery local(nullptr);
    db::TQuery& q = resultado ? *resultado : local;
    Sql(q, linhas);
    q.ParamByName(parametro).SetValue(valor);
    q.Open();
    return !q.IsEmpty();
}

void Executa(std::initializer_list<const char*> linhas, const char* parametro, const rtl::Variant& valor) {
    db::TQuery q(nullptr);
    Sql(q, linhas);
    q.ParamByName(parametro).SetValue(valor);
    q.ExecSQL();
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::B_FecharPedidoClick(rtl::TObject* Sender) {
    const bool distribuido =
        Campo(MainTable, "DISTRIBUICAO_REDE") == 1 || Campo(MainTable, "DISTRIBUIR_PEDIDO_FILHO") == 1;
    if (B_FecharPedido->Caption() != "&Fechar") {
        reabrirPedido();
        // Open again, the items show their minimum prices again.
        atualizaPrecoMinimo();
    } else {
        if (distribuido && Q_ItemDistribuicaoRede->Active() &&
            (Q_ItemDistribuicaoRede->State() == db::dsEdit || Q_ItemDistribuicaoRede->State() == db::dsInsert))
            Q_ItemDistribuicaoRede->Post();
        FechandoPedido = true;
        ValidaPedidoMinimo();
        GeraSuperLinkCartao();
        fecharPedido();
        FechandoPedido = false;
        if (Campo(MainTable, "FECHADO") == 1 && Sender == B_FecharPedido) {
            if (distribuido) {
                atualizaSituacao();
                const std::string situacao = Texto(Q_BuscaSituacao, "SITUACAO_PED");
                if (situacao == "Pendente")
                    vcl::MessageDlg(
                        "Atenção! Para gerar a Distribuição o pedido precisa primeiro ser Aprovado, sendo que no "
                        "momento da aprovação a distribuição será gerada automativamente!",
                        vcl::mtWarning, {vcl::mbOK}, 0);
                else if (situacao == "Cancelado")
                    vcl::MessageDlg("Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será cancelado.",
                                    vcl::mtInformation, {vcl::mbOK}, 0);
            }
            Close();
        }
    }
    atualizaPainelMixProduto();
    Q_Item_PedidoAfterScroll(*Q_Item_Pedido);
    btnLiberarPrecoVenda->SetEnabled(B_FecharPedido->Caption() == "&Fechar" &&
                                     MainTable->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull());
    atualizaSituacao();
    dblkModalidadeFreteCloseUp(dblkModalidadeFrete);
    // Opened from the loading screens the detail edits this one order.
    if (FEdicaoDoRomaneio) B_Novo->SetEnabled(false);
}

void TF_DigitacaoPedidoDetalhe::fecharPedido() {
    if (Q_ItemDistribuicaoRede->Active() && Q_ItemDistribuicaoRede->State() == db::dsEdit) Q_ItemDistribuicaoRede->Post();
    if (Editando()) {
        if (!CheckBox1->Checked()) MainTable->FieldByName("DATA_ENTREGA").Clear();
        Grava();
        EditaCabecalho();
        validaFechamentoPedido();
        const rtl::Variant pedido = MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value();
        const bool mix = Lista()->vExibirQtdeNegociadaMixProduto;
        // A reason of the database comes back as ORA-20001 with its text,
        // and nothing of the block is written.
        db::TQuery q(nullptr);
        Sql(q, {"DECLARE", "  V_ERRO VARCHAR2(250);", "BEGIN",
                "  V_ERRO ::= KORVA_VEN.PKG_PEDIDO.VALIDAR_PEDIDO(:SEQUENCIAL_PEDIDO);", "  IF V_ERRO IS NOT NULL THEN",
                "    RAISE_APPLICATION_ERROR(-20001, V_ERRO);", "  ELSE",
                "    UPDATE KORVA_VEN.PEDIDO SET FECHADO = 1, REVALIDAR_PEDIDO = 0, SITUACAO_PRODUCAO = "
                ":SITUACAO_PRODUCAO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO; ",
                "    KORVA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE(:SEQUENCIAL_PEDIDO);",
                "    KORVA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_FILHO(:SEQUENCIAL_PEDIDO);", "    COMMIT;", "  END IF;",
                "END;"});
        q.ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido);
        const bool encomenda = vProducaoSobEncomenda && Campo(Q_Item_Pedido, "TOTAL_PRODUTO_ENCOMENDA") > 0;
        q.ParamByName("SITUACAO_PRODUCAO").SetAsString(encomenda ? "PL" : "ES");
        q.ExecSQL();
        // A distributed order was cancelled by the database: the save below
        // writes the cancellation date back, so it takes the stored one.
        {
            db::TQuery gravado(nullptr);
            if (TemLinha({"SELECT SITUACAO, DATA_CANCELAMENTO FROM KORVA_VEN.PEDIDO ",
                          " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO "},
                         "SEQUENCIAL_PEDIDO", pedido, &gravado))
                for (const char* c : {"SITUACAO", "DATA_CANCELAMENTO"})
                    MainTable->FieldByName(c).SetValue(gravado.FieldByName(c).Value());
        }
        if (mix)
            MainTable->FieldByName("QUANTIDADE_PREVISTA")
                .SetAsFloat(std::nearbyint(Campo(Q_Item_Pedido, "TOTAL_QUANTIDADE_ITEM")));  // halves to even
        Grava();
        EditaCabecalho();
        MainTable->FieldByName("FECHADO").SetAsFloat(1);
        btnCalcular->SetEnabled(false);
        B_FecharPedido->SetCaption("&Reabrir");
    }
    atualizaPrecoMinimo();
    exibeMensagem = false;
}

void TF_DigitacaoPedidoDetalhe::validaFechamentoPedido() {
    if (tabRemessaContaOrdem->TabVisible() && Campo(MainTable, "CODIGO_CLIENTE_REMESSA") <= 0)
        Recusa("Atenção! É necessário informar o Cliente na aba Remessa por Conta e Ordem. Por favor verifique.",
               vcl::mtWarning);
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty()) {
        Q_Item_Pedido->Close();
        Q_Item_Pedido->ParamByName("SEQUENCIAL_PEDIDO").SetValue(MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value());
        Q_Item_Pedido->Open();
        if (Q_Item_Pedido->IsEmpty()) Recusa("Atenção! É Necessário informar os itens do pedido.", vcl::mtWarning);
    }
    const bool mix = Lista()->vExibirQtdeNegociadaMixProduto;
    if (mix) edtQuantidadePrevistaExit(edtQuantidadePrevista);
    if (mix && Campo(MainTable, "QUANTIDADE_PREVISTA") > Campo(Q_Item_Pedido, "TOTAL_QUANTIDADE_ITEM"))
        Recusa("Atenção! O Total de itens do Pedido não atingiu a quantidade Prevista! Ajuste a Quantidade "
               "Prevista para realizar o Fechamento do Pedido!",
               vcl::mtError);
}

void TF_DigitacaoPedidoDetalhe::reabrirPedido() {
    if (Editando()) {
        const rtl::Variant pedido = MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value();
        const std::string numero = Texto(MainTable, "NUMERO_PEDIDO");
        const std::string abertura = "Atenção! Este pedido possui Distribuição de Rede e o pedido filho ";
        {
            db::TQuery q(nullptr);
            if (TemLinha({"SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.SEQUENCIAL_ROMANEIO ",
                          "  FROM KORVA_VEN.PEDIDO P ", " WHERE P.SEQUENCIAL_PEDIDO_ORIGEM = :SEQUENCIAL_PEDIDO ",
                          "   AND P.SEQUENCIAL_ROMANEIO IS NOT NULL "},
                         "SEQUENCIAL_PEDIDO", pedido, &q))
                Recusa(abertura + "\"" + Texto(&q, "NUMERO_PEDIDO") + "\" está adicionado ao romaneio " +
                           Texto(&q, "SEQUENCIAL_ROMANEIO") + "." +
                           " Remova o pedido filho da carga para que seja possível reabrir o pedido principal.",
                       vcl::mtWarning);
        }
        {
            db::TQuery q(nullptr);
            if (TemLinha({" SELECT P.SEQUENCIAL_PEDIDO, P.CODIGO_EMPRESA, P.CODIGO_EMPRESA_MOVIDO, P.NUMERO_PEDIDO, "
                          "P.CODIGO_EMPRESA_MOVIDO  ",
                          "   FROM KORVA_VEN.PEDIDO P ", "  WHERE P.SEQUENCIAL_PEDIDO_ORIGEM = :SEQUENCIAL_PEDIDO ",
                          "    AND P.CODIGO_EMPRESA_MOVIDO IS NOT NULL "},
                         "SEQUENCIAL_PEDIDO", pedido, &q))
                Recusa(abertura + "\"" + Texto(&q, "NUMERO_PEDIDO") + "\" foi movido da Empresa " +
                           Texto(&q, "CODIGO_EMPRESA_MOVIDO") + " para a empresa " + Texto(&q, "CODIGO_EMPRESA") +
                           ". Desfaça a movimentação inicial para que seja possível reabri-lo.",
                       vcl::mtWarning);
        }
        {
            db::TQuery q(nullptr);
            Sql(q, {"SELECT PERMITE_REABRIR_PEDIDO   ", "  FROM KORVA_RH.FUNCIONARIO  ", " WHERE USERNAME = USER "});
            q.Open();
            if (q.IsEmpty() || Campo(&q, "PERMITE_REABRIR_PEDIDO") != 1)
                Recusa("Atenção! Usuário sem permissão para Reabrir pedido. Verifique!", vcl::mtWarning);
        }
        AbreEspecieCobranca();
        if (Texto(Q_EspecieCobranca, "TIPO") == "CT" && !Texto(MainTable, "CARTAO_SITUACAO").empty())
            Recusa("Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por "
                   "meio de Cartão de Crédito, porque já foi enviado Requisição de Pré-Autorização para a Operadora do "
                   "Cartão!",
                   vcl::mtError);
        if (TemLinha({"select 1   ", "  from korva_pcp.ordem_transferencia  ",
                      " where transf_sequencial_pedido = :sequencial_pedido "},
                     "sequencial_pedido", pedido))
            Recusa("Operação não permitida! O Pedido " + numero +
                       " é proveniente de uma transferência e não pode ser alterado nesta tela.",
                   vcl::mtError);
        if (TemLinha({"select 1", "  from korva_ven.romaneio r, ", "       korva_ven.pedido p    ",
                      " where r.sequencial_romaneio = p.sequencial_romaneio ", "   AND r.PLACA_VEICULO IS NOT NULL",
                      "   AND r.NUMERO_LACRE IS NOT NULL", "   and p.sequencial_pedido   = :sequencial_pedido"},
                     "sequencial_pedido", pedido))
            Recusa("Operação não permitida! O Pedido " + numero + " já teve seu romaneio encerrado ao receber o lacre.",
                   vcl::mtError);

        if (possuiPedidoFilho()) {
            Executa({"begin ", " UPDATE KORVA_VEN.PEDIDO PE ", "    SET SITUACAO = 'A',",
                     "        DATA_CANCELAMENTO = NULL, ", "        SEQUENCIAL_MOTIVO_CANCELAMENTO = NULL, ",
                     "        FECHADO = 0, SITUACAO_PRODUCAO = NULL ",
                     "  WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;  ",
                     "  KORVA_VEN.PKG_PEDIDO.DESFAZ_PEDIDO_DISTRIB_REDE(:SEQUENCIAL_PEDIDO);", "commit;", "end;"},
                    "SEQUENCIAL_PEDIDO", pedido);
            MainTable->FieldByName("FECHADO").SetAsFloat(0);
            // The header's next save writes the cancellation date back: it
            // goes with the generated orders, here as in the database.
            MainTable->FieldByName("DATA_CANCELAMENTO").Clear();
            MainTable->FieldByName("SITUACAO").SetAsString("A");
        } else {
            Executa({"begin ", " UPDATE KORVA_VEN.PEDIDO PE ", "    SET FECHADO = 0, SITUACAO_PRODUCAO = NULL ",
                     "  WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;  ", "commit;", "end;"},
                    "SEQUENCIAL_PEDIDO", pedido);
            MainTable->FieldByName("FECHADO").SetAsFloat(0);
            if (MainTable->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull()) {
                U_KORVA::HabilitaControles(this, true);
                U_KORVA::HabilitaControles(cxGridItens, true);
                if (B_Adiciona->Parent()) U_KORVA::HabilitaControles(B_Adiciona->Parent(), true);
            } else {
                pnlDataEntrega->SetEnabled(true);
            }
            Executa({" UPDATE KORVA_VEN.PEDIDO                SET REVALIDAR_PEDIDO = 1          WHERE "
                     "SEQUENCIAL_PEDIDO = :PEDIDO "},
                    "PEDIDO", pedido);
            EditaCabecalho();
        }
        btnCalcular->SetEnabled(false);
    }
    B_FecharPedido->SetCaption("&Fechar");
    exibeMensagem = true;
}

void TF_DigitacaoPedidoDetalhe::ValidaFecharAutomatico() {
    if (gbAdicionaItensBO->Visible()) return;
    db::TQuery q(nullptr);
    Sql(q, {"select fechado, sequencial_romaneio ", "  from korva_Ven.pedido ",
            " where sequencial_pedido = :sequencial_pedido "});
    q.ParamByName("sequencial_pedido").SetValue(MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value());
    q.Open();
    if (B_FecharPedido->Caption() != "&Fechar" || q.IsEmpty() || Campo(&q, "sequencial_romaneio") <= 0) return;
    if (!Editando()) MainTable->Edit();
    B_FecharPedidoClick(B_FecharPedido);
}

void TF_DigitacaoPedidoDetalhe::PerguntaFecharPedido() {
    if (Campo(MainTable, "SEQUENCIAL_ROMANEIO") > 0) return;
    if (vcl::MessageDlg("Fechar o pedido?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, 0) != vcl::mrYes) return;
    GeraSuperLinkCartao();
    fecharPedido();
}
