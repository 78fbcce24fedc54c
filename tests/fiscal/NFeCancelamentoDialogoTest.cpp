// The NF-e cancellation dialog in the scripted interface: the reason alone
// for notes that do not come from a billing, and for a billed note shipped
// with the reader the motive, the closed reception, the destination order
// and its transfer; the callback on OK and when the dialog goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "billing/edoc/U_eDocNFeCancelamento.h"
#include "db/Query.h"
#include "support/ErpFixture.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace {

struct Resposta {
    bool cancelar;
    std::string justificativa, motivo;
    int recepcao, pedido;
};

class CancelamentoDialogo : public testsupport::ErpTest {
protected:
    void SetUp() override {
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, EXIGE_RECEPCAO_CANCELAMENTO) VALUES (1, 1, 1)");
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, EXPEDIDO) VALUES (21270, 1, 0)");
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (1, 'CLIENTE')");
        for (const char* p : {"1", "2"})
            Exec(std::string("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (") + p +
                 ", " + p + ", 'PRODUTO " + p + "')");
        // The billed order 21271 shipped by the reader, with one box.
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, SEQUENCIAL_ROMANEIO) "
             "VALUES (21271, 1, 1, 'A', 21270)");
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "MODO_EMBARQUE) VALUES (21271, 21271, 1, 'L')");
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (21271, 21271)");
        Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO) VALUES "
             "(21271, 1, 5501, 'A')");
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO) "
             "VALUES (21271, 1, 21271, 21271)");
        // An approved order of another loading list, nothing shipped yet.
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, SEQUENCIAL_ROMANEIO) "
             "VALUES (21272, 1, 1, 'A', 21270)");
        // Its only item is of another product than the box.
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES "
             "(21272, 21272, 2)");
        // The transfer screen moves what it can as it shows; the script closes it.
        erp.Ui().OnModal("TF_ExportacaoProdutosExpedidos", [](vcl::TCustomForm& f) { f.Close(); });
        selecao = std::make_unique<db::TQuery>();
        selecao->SetDatabaseName("Data_Base");
        for (const char* l : {"SELECT N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO, N.CODIGO_EMPRESA,",
                              "       S.SEQUENCIAL_NOTA_SAIDA SEQUENCIAL_NOTA, S.SEQUENCIAL_PEDIDO,",
                              "       (SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO",
                              "           AND I.MODO_EMBARQUE = 'L') QTD_ITENS_LEITOR,",
                              "       0 ID_RECEPCAO_PRODUTO, 0 SEQUENCIAL_PEDIDO_DESTINO, 0 FINALIZADA_TRANFERENCIA_PEDIDO,",
                              "       0 BOTAO_TRANFERENCIA_PEDIDO",
                              "  FROM KORVA_NFE.NOTA_FISCAL N JOIN KORVA_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
                              " ORDER BY N.NUMERO_DOCUMENTO"})
            selecao->SQL().Add(l);
        selecao->SetCachedUpdates(true);
        selecao->Open();
        parametros = std::make_unique<db::TQuery>();
        parametros->SetDatabaseName("Data_Base");
        parametros->SQL().Add("SELECT UTILIZA_NFE FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1");
        parametros->Open();
    }
    TF_eDocNFeCancelamento* Criar(bool faturamento) {
        return vcl::CreateForm<TF_eDocNFeCancelamento>(
            vcl::Application,
            [this](rtl::TObject* s) {
                auto* d = dynamic_cast<TF_eDocNFeCancelamento*>(s);
                respostas.push_back({d->vCancelar, d->MemoJustificativaCancelamento->Text(), d->vMotivoCancelamento,
                                     d->vRecepcaoFisica, d->vPedidoDestino});
            },
            faturamento, parametros.get(), selecao.get());
    }
    std::unique_ptr<db::TQuery> selecao, parametros;
    std::vector<Resposta> respostas;
};

TEST_F(CancelamentoDialogo, ForaDeFaturamentoSoAJustificativaComQuinzeLetras) {
    TF_eDocNFeCancelamento* d = Criar(false);
    erp.Ui().OnModal("TF_eDocNFeCancelamento", [&](vcl::TCustomForm&) {
        EXPECT_FALSE(d->pnlMotivoCancelamento->Visible());
        EXPECT_FALSE(d->pnlPedidoDestino->Visible());
        erp.Ui().Type(d->MemoJustificativaCancelamento, "Quatorze letra");
        erp.Ui().Click(d->B_OK);
        EXPECT_TRUE(erp.Ui().Shown("A justificativa deve conter mais de 15 caracteres!"));
        EXPECT_TRUE(respostas.empty());
        erp.Ui().Type(d->MemoJustificativaCancelamento, "!");
        erp.Ui().Click(d->B_OK);
    });
    d->ShowModal();
    ASSERT_EQ(respostas.size(), 1u);
    EXPECT_TRUE(respostas[0].cancelar);
    EXPECT_EQ(respostas[0].justificativa, "Quatorze letra!");
    d->Free();
    ASSERT_EQ(respostas.size(), 2u);  // and once more, unconfirmed, as it goes
    EXPECT_FALSE(respostas[1].cancelar);
}

TEST_F(CancelamentoDialogo, NovoFaturamentoSoConfirmaDepoisDaTransferencia) {
    TF_eDocNFeCancelamento* d = Criar(true);
    erp.Ui().OnModal("TF_eDocNFeCancelamento", [&](vcl::TCustomForm&) {
        EXPECT_TRUE(d->pnlMotivoCancelamento->Visible());
        EXPECT_TRUE(d->pnlRecepcaoFisica->Visible());
        erp.Ui().Click(d->rbNovoFaturamento);
        EXPECT_TRUE(d->btnTransferirExpedicao->Visible());
        EXPECT_TRUE(d->edtPedidoDestino->Enabled());
        // The origin order as its own destination.
        erp.Ui().Type(d->edtPedidoDestino, "21271");
        erp.Ui().Focus(d->MemoJustificativaCancelamento);
        EXPECT_TRUE(erp.Ui().Shown("O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem! "));
        EXPECT_EQ(d->edtPedidoDestino->Text(), "");
        erp.Ui().Type(d->edtPedidoDestino, "21272");
        erp.Ui().Type(d->MemoJustificativaCancelamento, "Pedido refaturado para outro cliente");
        erp.Ui().Click(d->B_OK);
        EXPECT_NE(erp.Ui().Texts().back().find("restaram itens da expedição"), std::string::npos);
        // The destination lacks the box's product: the box stays on the origin order.
        erp.Ui().Click(d->btnTransferirExpedicao);
        EXPECT_TRUE(erp.Ui().Shown("não puderam ser transferidos"));
        EXPECT_FALSE(d->chkRealizouTransferencia->Checked());
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES "
             "(21276, 21272, 1)");
        erp.Ui().Click(d->btnTransferirExpedicao);
        EXPECT_EQ(Scalar("SELECT SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO_LOTE").AsInteger(), 21276);
        EXPECT_TRUE(erp.Ui().Shown("Transferência Concluída"));
        EXPECT_TRUE(d->chkRealizouTransferencia->Checked());
        erp.Ui().Click(d->B_OK);
    });
    d->ShowModal();
    ASSERT_FALSE(respostas.empty());
    EXPECT_TRUE(respostas[0].cancelar);
    EXPECT_EQ(respostas[0].motivo, "N");
    EXPECT_EQ(respostas[0].pedido, 21272);
    EXPECT_EQ(respostas[0].recepcao, 0);
    d->Free();
}

TEST_F(CancelamentoDialogo, DesistenciaExigeRecepcaoEncerradaDaNota) {
    Exec("INSERT INTO KORVA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, "
         "TIPO_RECEPCAO, DATA_RECEPCAO) VALUES (21273, 1, 21271, 'N', SYSDATE)");
    Exec("INSERT INTO KORVA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO) VALUES (21273, 21273)");
    TF_eDocNFeCancelamento* d = Criar(true);
    erp.Ui().OnModal("TF_eDocNFeCancelamento", [&](vcl::TCustomForm&) {
        erp.Ui().Type(d->MemoJustificativaCancelamento, "Cliente desistiu da compra");
        erp.Ui().Click(d->B_OK);
        EXPECT_TRUE(erp.Ui().Shown("ATENÇÃO! Para o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção "
                                   "Física encerrada e a mesma se encontra sem preenchimento! Por favor, verifique!"));
        erp.Ui().Type(d->edtRecepcaoFisica, "21273");
        erp.Ui().Focus(d->MemoJustificativaCancelamento);
        EXPECT_TRUE(erp.Ui().Shown("Não é possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! "
                                   "Por favor, verifique!"));
        Exec("UPDATE KORVA_VEN.RECEPCAO_PRODUTO SET DATA_ENCERRAMENTO = SYSDATE");
        erp.Ui().ClearLog();
        erp.Ui().Focus(d->edtRecepcaoFisica);
        erp.Ui().Focus(d->MemoJustificativaCancelamento);
        EXPECT_TRUE(erp.Ui().Texts().empty());
        erp.Ui().Click(d->B_OK);
    });
    d->ShowModal();
    ASSERT_FALSE(respostas.empty());
    EXPECT_TRUE(respostas[0].cancelar);
    EXPECT_EQ(respostas[0].motivo, "D");
    EXPECT_EQ(respostas[0].recepcao, 21273);
    d->Free();
}

TEST_F(CancelamentoDialogo, VariasNotasComLeitorPedemOPedidoEATransferenciaDeCadaUma) {
    // A second billed note shipped by the reader, and a second free order.
    Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, SEQUENCIAL_ROMANEIO) "
         "VALUES (21274, 1, 1, 'A', 21270)");
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, MODO_EMBARQUE) "
         "VALUES (21274, 21274, 1, 'L')");
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (21274, 21274)");
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO) VALUES "
         "(21274, 1, 5502, 'A')");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO) "
         "VALUES (21274, 1, 21274, 21274)");
    Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, SEQUENCIAL_ROMANEIO) "
         "VALUES (21275, 1, 1, 'A', 21270)");
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES "
         "(21275, 21275, 1)");
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES "
         "(21276, 21272, 1)");
    selecao->Close();
    selecao->Open();
    TF_eDocNFeCancelamento* d = Criar(true);
    auto destino = [&](double pedido) {
        selecao->Edit();
        selecao->FieldByName("SEQUENCIAL_PEDIDO_DESTINO").SetAsFloat(pedido);
        selecao->Post();
    };
    erp.Ui().OnModal("TF_eDocNFeCancelamento", [&](vcl::TCustomForm&) {
        EXPECT_TRUE(d->pnlDocumentosItensLeitor->Visible());
        EXPECT_FALSE(d->pnlPedidoDestino->Visible());
        erp.Ui().Type(d->MemoJustificativaCancelamento, "Notas refaturadas para outro pedido");
        erp.Ui().Click(d->B_OK);
        EXPECT_NE(erp.Ui().Texts().back().find("Recepção Física encerrada para Documento Nº 5501"), std::string::npos)
            << erp.Ui().Texts().back();
        erp.Ui().Click(d->rbNovoFaturamento);
        EXPECT_TRUE(d->colPedidoDestino->Visible);
        EXPECT_FALSE(d->colRecepcaoFisica->Visible);
        EXPECT_TRUE(d->colBotaoTransferencia->Visible);
        selecao->First();
        destino(21272);
        erp.Ui().Click(d->B_OK);
        EXPECT_NE(erp.Ui().Texts().back().find("Pedido de Destino para Documento Nº 5502"), std::string::npos)
            << erp.Ui().Texts().back();
        // Each row's transfer button moves its boxes to its destination.
        selecao->First();
        d->transferirLinha();
        EXPECT_EQ(Scalar("SELECT SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE = 21271")
                      .AsInteger(),
                  21276);
        selecao->Next();
        destino(21275);
        erp.Ui().Click(d->B_OK);
        EXPECT_NE(erp.Ui().Texts().back().find("restaram itens da expedição"), std::string::npos);
        d->transferirLinha();
        EXPECT_EQ(Scalar("SELECT SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE = 21274")
                      .AsInteger(),
                  21275);
        erp.Ui().Click(d->B_OK);
    });
    d->ShowModal();
    ASSERT_FALSE(respostas.empty());
    EXPECT_TRUE(respostas[0].cancelar);
    EXPECT_EQ(respostas[0].motivo, "N");
    EXPECT_TRUE(d->vVariosDocumentosComLeitor);
    d->Free();
}

}  // namespace
