// Product cuts from the order detail, on the demo's butcher store: the cut
// of an item (refusals, the remainder, beyond the quantity, the stamps),
// the refusal of an item in expedition, the cut list (units of a weight
// cut, stock, filters), recovery into the open order, discarding, the
// customer's limits, and the release reason with the held order enabled.
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "db/Fields.h"
#include "db/Query.h"
#include "erpdb/ErpDb.h"
#include "expedition/U_Login_Confirmacao.h"
#include "foundation/NumEdit.h"
#include "rtl/Classes.h"
#include "rtl/Exception.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoCorteProduto.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "sales/U_DigitacaoPedidoListaCortesProdutos.h"
#include "sales/U_MotivoSintegra.h"
#include "sales/PedidoDetalheDemo.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace cortes_test {

using Detalhe = TF_DigitacaoPedidoDetalhe;
using Corte = TF_DigitacaoPedidoCorteProduto;
using Lista = TF_DigitacaoPedidoListaCortesProdutos;

// Order 8001 is open (rib 8011 by weight, 50 kg; fraldinha 8012, 40 boxes);
// order 8000 holds the pending cuts 8001 (10 kg of rib at 3 kg a box, six
// lots in stock) and 8002 (5 boxes of fraldinha, no stock) and the
// discarded 8003.
class Cortes : public pedido_detalhe_demo::PedidoDetalheDemo {
protected:
    void SetUp() override {
        U_DigitacaoPedidoDetalhe::ListaCortesProdutos = U_DigitacaoPedidoListaCortesProdutos::MostraLista;
        U_DigitacaoPedidoDetalhe::CortarProdutoPedido = U_DigitacaoPedidoCorteProduto::CortaItem;
        U_DigitacaoPedidoDetalhe::MotivoSintegra = U_MotivoSintegra::PedeMotivo;
        PedidoDetalheDemo::SetUp();
        // An order cut to nothing is below its species' minimum when left.
        erp.Ui().AnswerAlways("abaixo do valor mínimo", vcl::mrCancel);
    }

    // "Cortar Produto do Pedido" on the item, `acao` acting in the dialog.
    void Cortar(Detalhe& d, int item, const std::function<void(Corte&)>& acao) {
        ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", item));
        erp.Ui().OnModal<Corte>("F_DigitacaoPedidoCorteProduto", [&](Corte& c) {
            acao(c);
            if (c.Visible()) erp.Ui().Click(c.B_Sair);
        });
        d.btnCortarProdutoPedido->SetEnabled(true);
        erp.Ui().Click(d.btnCortarProdutoPedido);
    }
    void Listar(Detalhe& d, const std::function<void(Lista&)>& acao) {
        bool mostrado = false;
        erp.Ui().OnModal<Lista>("F_DigitacaoPedidoListaCortesProdutos", [&](Lista& l) {
            mostrado = true;
            acao(l);
            if (l.Visible()) erp.Ui().Click(l.B_Sair);
        });
        d.btnListaCortesProdutos->SetEnabled(true);
        erp.Ui().Click(d.btnListaCortesProdutos);
        EXPECT_TRUE(mostrado);
    }
    void Marca(Lista& l, int item) {
        ASSERT_TRUE(l.Q_Pendentes->Locate("SEQUENCIAL_ITEM_PEDIDO", item));
        l.Q_Pendentes->Edit();
        l.Q_Pendentes->FieldByName("FLAG").SetAsInteger(1);
        l.Q_Pendentes->Post();
    }
    double Item(int item, const char* coluna) {
        return Scalar(std::string("SELECT NVL(") + coluna + ", 0) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = " +
                      std::to_string(item))
            .AsFloat();
    }
};

TEST_F(Cortes, CuttingAnItemRefusesBadEntriesAndStampsTheCut) {
    Abre(8001, [&](Detalhe& d) {
        const struct {
            const char* Quantidade;
            const char* Justificativa;
            const char* Mensagem;
        } recusas[] = {
            {"0", "SEM ESTOQUE", "A quantidade à cortar deve ser maior que zero!"},
            {"5", "", "A Justificativa deve ser preenchida!"},
            {"50,001", "SEM ESTOQUE", "A Quantidade de Corte não pode ser maior que a Quantidade Original"},
        };
        for (const auto& r : recusas) {
            erp.Ui().ClearLog();
            Cortar(d, 8011, [&](Corte& c) {
                EXPECT_EQ(c.nedtQtdeCortar->Decimals(), 3);  // a weight item
                erp.Ui().Type(c.nedtQtdeCortar, r.Quantidade);
                c.mmJustificativa->SetText(r.Justificativa);
                erp.Ui().Click(c.btnCortarProduto);
                EXPECT_TRUE(erp.Ui().Shown(r.Mensagem)) << r.Quantidade;
                EXPECT_TRUE(c.Visible());
            });
            EXPECT_DOUBLE_EQ(Item(8011, "QUANTIDADE"), 50) << r.Quantidade;
            EXPECT_DOUBLE_EQ(Item(8011, "QUANTIDADE_CORTE"), 0) << r.Quantidade;
        }
        // A part, then exactly the remainder: the item is done (EXPEDIDO 1).
        // 50 - 1,096 is below 48,904 in binary: the remainder is still allowed.
        for (auto [corte, resta, cortado, expedido] :
             {std::tuple{"1,096", 48.904, 1.096, 0.0}, std::tuple{"48,904", 0.0, 50.0, 1.0}}) {
            Cortar(d, 8011, [&](Corte& c) {
                erp.Ui().Type(c.nedtQtdeCortar, corte);
                c.mmJustificativa->SetText("FALTA NA CAMARA");
                erp.Ui().Click(c.btnCortarProduto);
                EXPECT_FALSE(c.Visible());
            });
            EXPECT_DOUBLE_EQ(Item(8011, "QUANTIDADE"), resta);
            EXPECT_DOUBLE_EQ(Item(8011, "QUANTIDADE_CORTE"), cortado);
            EXPECT_DOUBLE_EQ(Item(8011, "EXPEDIDO"), expedido);
            // The grid shows the item as stored.
            ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 8011));
            EXPECT_DOUBLE_EQ(d.Q_Item_Pedido->FieldByName("QUANTIDADE").AsFloat(), resta);
        }
        const auto r = Rows("SELECT USUARIO_CORTE, JUSTIFICATIVA_CORTE, QUANTIDADE_RESGATADA, DATA_CORTE - SYSDATE "
                            "FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 8011");
        EXPECT_EQ(r[0][0].AsString(), "KORVA");
        EXPECT_EQ(r[0][1].AsString(), "FALTA NA CAMARA");
        EXPECT_DOUBLE_EQ(r[0][2].AsFloat(), 0);
        EXPECT_NEAR(r[0][3].AsFloat(), 0, 1e-3);
        EXPECT_FALSE(erp.Engine().GetSession().ReplicationMode);

        // Units: whole boxes; a cut above what is left of the quantity but
        // within the original leaves 0, never less; Enter cuts once both
        // entries are filled.
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = 3 WHERE SEQUENCIAL_ITEM_PEDIDO = 8012");
        d.ReabreItens();
        Cortar(d, 8012, [&](Corte& c) {
            EXPECT_EQ(c.nedtQtdeCortar->Decimals(), 0);
            c.mmJustificativa->SetText("PRODUCAO ATRASADA");
            erp.Ui().Type(c.nedtQtdeCortar, "10");
            erp.Ui().Press(&c, "Enter");  // a quantity and a reason: Enter cuts
            EXPECT_FALSE(c.Visible());
        });
        EXPECT_DOUBLE_EQ(Item(8012, "QUANTIDADE"), 0);
        EXPECT_DOUBLE_EQ(Item(8012, "QUANTIDADE_CORTE"), 10);
        EXPECT_DOUBLE_EQ(Item(8012, "EXPEDIDO"), 1);
    });
}

TEST_F(Cortes, AFailingCutKeepsNothingAndLeavesReplicationOff) {
    Abre(8001, [&](Detalhe& d) {
        // Closing without a cut still reloads the items: the grid shows what
        // another user stored meanwhile.
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = 48 WHERE SEQUENCIAL_ITEM_PEDIDO = 8011");
        Cortar(d, 8011, [&](Corte&) {});
        ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 8011));
        EXPECT_DOUBLE_EQ(d.Q_Item_Pedido->FieldByName("QUANTIDADE").AsFloat(), 48);
        // A justification longer than the column fails the stamps' update.
        Cortar(d, 8011, [&](Corte& c) {
            erp.Ui().Type(c.nedtQtdeCortar, "5");
            c.mmJustificativa->SetText(std::string(150, 'X'));
            erp.Ui().Click(c.btnCortarProduto);
            EXPECT_TRUE(c.Visible());
        });
        EXPECT_TRUE(erp.Ui().Shown("ORA-"));
    });
    EXPECT_DOUBLE_EQ(Item(8011, "QUANTIDADE"), 48);
    EXPECT_DOUBLE_EQ(Item(8011, "QUANTIDADE_CORTE"), 0);
    EXPECT_FALSE(erp.Engine().GetSession().ReplicationMode);
}

TEST_F(Cortes, AnItemInExpeditionIsNotCut) {
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, "
         "QUANTIDADE, PESO) VALUES (8001, 8012, 6902, 1, 20)");
    Abre(8001, [&](Detalhe& d) {
        ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 8012));
        d.btnCortarProdutoPedido->SetEnabled(true);
        erp.Ui().Click(d.btnCortarProdutoPedido);  // no cut dialog is scripted: none may open
        EXPECT_TRUE(erp.Ui().Shown("ATENÇÃO: O produto 6902 - FRALDINHA BOVINA CX 20KG encontra-se em expedição! "
                                   "Não será possível realizar o corte de produtos."));
        // The menu entry does nothing while the button is disabled.
        d.btnCortarProdutoPedido->SetEnabled(false);
        erp.Ui().ClearLog();
        d.CortarProduto1->Click();
        EXPECT_TRUE(erp.Ui().Log().empty());
    });
    EXPECT_DOUBLE_EQ(Item(8012, "QUANTIDADE"), 40);
}

TEST_F(Cortes, TheListShowsPendingCutsInUnitsWithTheirStock) {
    Abre(8001, [&](Detalhe& d) {
        Listar(d, [&](Lista& l) {
            db::TQuery* p = l.Q_Pendentes;
            EXPECT_EQ(p->RecordCount(), 2);
            ASSERT_TRUE(p->Locate("SEQUENCIAL_ITEM_PEDIDO", 8001));
            EXPECT_DOUBLE_EQ(p->FieldByName("QTDE_CORTE").AsFloat(), 4);  // 10 / 3 + 0.499
            EXPECT_DOUBLE_EQ(p->FieldByName("PESO_CORTE").AsFloat(), 10);
            EXPECT_EQ(p->FieldByName("CODIGO_UNIDADE_MEDIDO").AsString(), "KG");
            EXPECT_DOUBLE_EQ(p->FieldByName("DISPONIVEL_CAIXA").AsFloat(), 6);
            EXPECT_DOUBLE_EQ(p->FieldByName("DISPONIVEL_PESO").AsFloat(), 18);
            EXPECT_DOUBLE_EQ(p->FieldByName("VALOR_TOTAL_ITEM").AsFloat(), 220);  // sold by the kilogram: 10 x 22.00
            ASSERT_TRUE(p->Locate("SEQUENCIAL_ITEM_PEDIDO", 8002));
            EXPECT_DOUBLE_EQ(p->FieldByName("QTDE_CORTE").AsFloat(), 5);
            EXPECT_DOUBLE_EQ(p->FieldByName("PESO_CORTE").AsFloat(), 100);
            EXPECT_LE(p->FieldByName("DISPONIVEL_CAIXA").AsFloat(), 0);  // no box free: the open orders hold more
            EXPECT_EQ(l.Q_Descartados->RecordCount(), 1);
            EXPECT_EQ(l.Q_Descartados->FieldByName("USUARIO_DESCARTE").AsString(), "KORVA");
            EXPECT_TRUE(l.btnRecuperar->Enabled());
            // The selection buttons work on the rows shown.
            erp.Ui().Click(l.btnSelecionarTodos);
            int marcados = 0;
            for (p->First(); !p->Eof(); p->Next()) marcados += p->FieldByName("FLAG").AsInteger();
            EXPECT_EQ(marcados, 2);
            erp.Ui().Click(l.btnInverterSelecao);
            marcados = 0;
            for (p->First(); !p->Eof(); p->Next()) marcados += p->FieldByName("FLAG").AsInteger();
            EXPECT_EQ(marcados, 0);
            // Only this order's cuts: none, and nothing to act on.
            erp.Ui().Select(l.rdgTipoFiltro, "Meu Pedido");
            EXPECT_TRUE(p->IsEmpty());
            EXPECT_TRUE(l.Q_Descartados->IsEmpty());
            EXPECT_FALSE(l.btnRecuperar->Enabled());
            EXPECT_FALSE(l.btnDescartar->Enabled());
        });
    });
}

TEST_F(Cortes, AWeightCutWithoutAnAverageWeightIsListedAsItStands) {
    // The stock's average weight may be 0; the division must not break the list.
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET PESO_MEDIO_ESTOQUE = 0 WHERE SEQUENCIAL_ITEM_PEDIDO = 8001");
    Abre(8001, [&](Detalhe& d) {
        Listar(d, [&](Lista& l) {
            db::TQuery* p = l.Q_Pendentes;
            EXPECT_EQ(p->RecordCount(), 2);
            ASSERT_TRUE(p->Locate("SEQUENCIAL_ITEM_PEDIDO", 8001));
            EXPECT_DOUBLE_EQ(p->FieldByName("PESO_CORTE").AsFloat(), 10);
            EXPECT_TRUE(p->FieldByName("QTDE_CORTE").IsNull());
        });
    });
}

TEST_F(Cortes, RecoveringPutsTheCutIntoTheOpenOrdersItemOfTheProduct) {
    Abre(8001, [&](Detalhe& d) {
        Listar(d, [&](Lista& l) {
            erp.Ui().Click(l.btnRecuperar);
            EXPECT_TRUE(erp.Ui().Shown("Não há itens selecionados para recuperar!"));
            Marca(l, 8001);
            Marca(l, 8002);  // no stock: selected, not recovered
            erp.Ui().Click(l.btnRecuperar);
            EXPECT_FALSE(l.Visible());
        });
        // The grid reloaded: the open order's rib item holds the 10 kg.
        ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 8011));
        EXPECT_DOUBLE_EQ(d.Q_Item_Pedido->FieldByName("QUANTIDADE").AsFloat(), 60);
    });
    EXPECT_DOUBLE_EQ(Item(8011, "QUANTIDADE"), 60);
    EXPECT_DOUBLE_EQ(Item(8001, "QUANTIDADE"), 20);  // the cut item's own order keeps its quantity
    EXPECT_DOUBLE_EQ(Item(8001, "QUANTIDADE_RESGATADA"), 4);
    EXPECT_DOUBLE_EQ(Item(8012, "QUANTIDADE"), 40);
    EXPECT_DOUBLE_EQ(Item(8002, "QUANTIDADE_RESGATADA"), 0);
    EXPECT_FALSE(erp.Engine().GetSession().ReplicationMode);
    // The recovered rib cut is no longer pending (its boxes all came back);
    // the fraldinha's is.
    Abre(8001, [&](Detalhe& d) {
        Listar(d, [&](Lista& l) {
            EXPECT_EQ(l.Q_Pendentes->RecordCount(), 1);
            EXPECT_FALSE(l.Q_Pendentes->Locate("SEQUENCIAL_ITEM_PEDIDO", 8001));
        });
    });
}

TEST_F(Cortes, RecoveringIntoAnOrderWithTwoItemsOfTheProductAddsToOneOfThem) {
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, SEQUENCIAL_PEDIDO, QUANTIDADE, "
         "VALOR_UNITARIO, MODO_EMBARQUE, VALOR_UNITARIO_TABELA, TIPO_UNIDADE_MEDIDA) "
         "VALUES (8013, 8001, 8001, 5, 22, 'B', 22, 'P')");
    Abre(8001, [&](Detalhe& d) {
        Listar(d, [&](Lista& l) {
            Marca(l, 8001);
            erp.Ui().Click(l.btnRecuperar);
        });
    });
    // The 10 kg recovered go into the order once.
    EXPECT_DOUBLE_EQ(Item(8011, "QUANTIDADE"), 60);
    EXPECT_DOUBLE_EQ(Item(8013, "QUANTIDADE"), 5);
    EXPECT_DOUBLE_EQ(Item(8001, "QUANTIDADE_RESGATADA"), 4);
}

// The item a recovery adds starts with the recovered quantity as its
// original one, as an item typed into the order: it can be cut in turn.
TEST_F(Cortes, RecoveringIntoAnOrderWithoutTheProductAddsAnItemThatCanBeCut) {
    Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 8011");
    // The item keys of a plant's database are past the demo's fixed keys.
    Exec("DROP SEQUENCE KORVA_VEN.SQ_ITEM_PEDIDO");
    Exec("CREATE SEQUENCE KORVA_VEN.SQ_ITEM_PEDIDO START WITH 90000");
    Abre(8001, [&](Detalhe& d) {
        Listar(d, [&](Lista& l) {
            Marca(l, 8001);
            erp.Ui().Click(l.btnRecuperar);
        });
        const auto r = Rows("SELECT QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, "
                            "SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_ORIGINAL FROM KORVA_VEN.ITEM_PEDIDO "
                            "WHERE SEQUENCIAL_PEDIDO = 8001 AND SEQUENCIAL_PRODUTO = 8001");
        ASSERT_EQ(r.size(), 1u);
        EXPECT_DOUBLE_EQ(r[0][0].AsFloat(), 10);
        EXPECT_DOUBLE_EQ(r[0][1].AsFloat(), 22);
        EXPECT_EQ(r[0][2].AsString(), "P");
        EXPECT_EQ(r[0][3].AsString(), "B");
        ASSERT_EQ(r[0][4].AsInteger(), 90000);
        EXPECT_DOUBLE_EQ(r[0][5].AsFloat(), 10);
        erp.Ui().ClearLog();
        Cortar(d, 90000, [&](Corte& c) {
            EXPECT_EQ(c.dbQuantidadeOriginal->Text(), "10,000");
            erp.Ui().Type(c.nedtQtdeCortar, "1");
            c.mmJustificativa->SetText("FALTA NA CAMARA");
            erp.Ui().Click(c.btnCortarProduto);
            EXPECT_FALSE(c.Visible()) << testing::PrintToString(erp.Ui().Texts());
        });
    });
    EXPECT_DOUBLE_EQ(Item(90000, "QUANTIDADE_ORIGINAL"), 10);
    EXPECT_DOUBLE_EQ(Item(90000, "QUANTIDADE"), 9);
    EXPECT_DOUBLE_EQ(Item(90000, "QUANTIDADE_CORTE"), 1);
}

TEST_F(Cortes, TheCustomersOrderLimitStopsTheRecovery) {
    // A limit per order below what the order and the 220.00 of the cut make.
    Exec("UPDATE KORVA_FIN.CLIENTE SET LIMITE_PEDIDO = 50 WHERE CODIGO_CLIENTE = 8000");
    Abre(8001, [&](Detalhe& d) {
        d.atualizaCreditoCliente();
        Listar(d, [&](Lista& l) {
            Marca(l, 8001);
            erp.Ui().Click(l.btnRecuperar);
            EXPECT_TRUE(erp.Ui().Shown("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"));
            EXPECT_TRUE(l.Visible());
        });
    });
    EXPECT_DOUBLE_EQ(Item(8011, "QUANTIDADE"), 50);
    EXPECT_DOUBLE_EQ(Item(8001, "QUANTIDADE_RESGATADA"), 0);
}

// The order's total follows what a cut and a recovery do to its items, so
// the per-order limit weighs the order as it now stands.
TEST_F(Cortes, TheOrdersTotalFollowsItsCutAndRecoveredItems) {
    double inicial = 0, aposCorte = 0, aposRecuperacao = 0;
    Abre(8001, [&](Detalhe& d) {
        inicial = d.MainTable->FieldByName("VALOR_TOTAL").AsFloat();
        // 10 kg of rib at 22.00 out of the order.
        Cortar(d, 8011, [&](Corte& c) {
            erp.Ui().Type(c.nedtQtdeCortar, "10");
            c.mmJustificativa->SetText("FALTA NA CAMARA");
            erp.Ui().Click(c.btnCortarProduto);
            EXPECT_FALSE(c.Visible());
        });
        aposCorte = d.MainTable->FieldByName("VALOR_TOTAL").AsFloat();
        // A limit of exactly what the order and last week's 220.00 cut make.
        Exec("UPDATE KORVA_FIN.CLIENTE SET LIMITE_PEDIDO = " + std::to_string(inicial) + " WHERE CODIGO_CLIENTE = 8000");
        d.atualizaCreditoCliente();
        Listar(d, [&](Lista& l) {
            Marca(l, 8001);
            erp.Ui().Click(l.btnRecuperar);
            EXPECT_FALSE(erp.Ui().Shown("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"));
            EXPECT_FALSE(l.Visible());
        });
        aposRecuperacao = d.MainTable->FieldByName("VALOR_TOTAL").AsFloat();
    });
    EXPECT_NEAR(aposCorte, inicial - 220, 0.001);
    EXPECT_DOUBLE_EQ(Item(8011, "QUANTIDADE"), 50);
    EXPECT_NEAR(aposRecuperacao, inicial, 0.001);
    // What the order list computes for the order.
    erp.Ui().Click(lista->B_Localiza);
    ASSERT_TRUE(lista->MainTable->Locate("SEQUENCIAL_PEDIDO", 8001));
    EXPECT_NEAR(lista->MainTable->FieldByName("VALOR_TOTAL").AsFloat(), aposRecuperacao, 0.001);
}

TEST_F(Cortes, DiscardingMovesTheCutToTheDiscardedList) {
    Abre(8001, [&](Detalhe& d) {
        Listar(d, [&](Lista& l) {
            erp.Ui().Click(l.btnDescartar);
            EXPECT_TRUE(erp.Ui().Shown("Não há itens selecionados para realizar o descarte!"));
            Marca(l, 8002);
            erp.Ui().AnswerTo("serão descartados", vcl::mrNo);
            erp.Ui().Click(l.btnDescartar);
            EXPECT_EQ(l.Q_Pendentes->RecordCount(), 2);
            Marca(l, 8002);
            erp.Ui().AnswerTo("serão descartados", vcl::mrYes);
            erp.Ui().Click(l.btnDescartar);
            EXPECT_EQ(l.Q_Pendentes->RecordCount(), 1);
            EXPECT_EQ(l.Q_Descartados->RecordCount(), 2);
            EXPECT_TRUE(l.Q_Descartados->Locate("SEQUENCIAL_ITEM_PEDIDO", 8002));
        });
    });
    EXPECT_EQ(Scalar("SELECT USUARIO_DESCARTE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 8002").AsString(),
              "KORVA");
}

// ---- recovering a cut in parts ------------------------------------------------------------------------

// The held order 8002 cuts its rib item 8021 (61 kg by weight at 3 kg a
// box, or made a unit item of 40 boxes: enough left to stay above the
// order minimum); recoveries go into the open order 8001. Whole-box cuts
// keep the free stock in whole boxes.
class CortesEmPartes : public Cortes {
protected:
    int lote = 8100;

    void SetUp() override {
        Cortes::SetUp();
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = 61, QUANTIDADE_ORIGINAL = 61 WHERE SEQUENCIAL_ITEM_PEDIDO = 8021");
    }

    double Livres() {
        return Scalar("SELECT QTDE_DISPONIVEL_PRODUCAO FROM TABLE(KORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL(1, 0, "
                      "'8001', TRUNC(SYSDATE))) T WHERE T.SEQUENCIAL_PRODUTO = 8001")
            .AsFloat();
    }
    // The cold room brought to `caixas` free boxes of rib: new boxes come in
    // or boxes leave.
    void Estoque(double caixas) {
        for (double livres = Livres(); livres < caixas; ++livres)
            Exec("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, CODIGO_EMPRESA, "
                 "CODIGO_ALMOXARIFADO, PESO_LIQUIDO, DATA_PRODUCAO) VALUES (" +
                 std::to_string(++lote) + ", 8001, 1, 1, 3, TRUNC(SYSDATE) - 1)");
        for (double livres = Livres(); livres > caixas; --livres)
            Exec("UPDATE KORVA_PCP.LOTE_ENTRADA SET EXPEDIDO = 1 WHERE ID_LOTE_ENTRADA = (SELECT MIN(ID_LOTE_ENTRADA) "
                 "FROM KORVA_PCP.LOTE_ENTRADA WHERE SEQUENCIAL_PRODUTO = 8001 AND NVL(EXPEDIDO, 0) = 0)");
        ASSERT_DOUBLE_EQ(Livres(), caixas);
    }
    void CortaItem(const char* quantidade) {
        Abre(8002, [&](Detalhe& d) {
            Cortar(d, 8021, [&](Corte& c) {
                erp.Ui().Type(c.nedtQtdeCortar, quantidade);
                c.mmJustificativa->SetText("FALTA NA CAMARA");
                erp.Ui().Click(c.btnCortarProduto);
                EXPECT_FALSE(c.Visible());
            });
        });
    }
    // "&Recuperar" on the cut in the open order; whether it is still pending.
    bool Recupera() {
        bool pendente = false;
        Abre(8001, [&](Detalhe& d) {
            Listar(d, [&](Lista& l) {
                Marca(l, 8021);
                erp.Ui().Click(l.btnRecuperar);
                EXPECT_FALSE(l.Visible());
            });
            Listar(d, [&](Lista& l) { pendente = l.Q_Pendentes->Locate("SEQUENCIAL_ITEM_PEDIDO", 8021); });
        });
        return pendente;
    }
    double Costela() {
        return Scalar("SELECT NVL(SUM(QUANTIDADE), 0) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 8001 "
                      "AND SEQUENCIAL_PRODUTO = 8001")
            .AsFloat();
    }
};

// C cuts Valor; E leaves Valor boxes free; R recovers and finds the open
// order's rib, the cut item's recovered boxes and whether it is pending.
struct PassoCorte {
    char Acao;
    const char* Valor;
    double Pedido = 0, Resgatada = 0;
    bool Pendente = false;
};
struct CasoCorte {
    const char* Nome;
    bool Unidade;
    std::vector<PassoCorte> Passos;
};

void PrintTo(const CasoCorte& c, std::ostream* os) { *os << c.Nome; }

class RecuperacaoEmPartes : public CortesEmPartes, public ::testing::WithParamInterface<CasoCorte> {};

TEST_P(RecuperacaoEmPartes, EachRecoveryOrdersWhatItRecordsAndTheRecoveriesAddUpToTheCut) {
    const CasoCorte& caso = GetParam();
    if (caso.Unidade) {
        // A unit item, and an open order without rib: the first recovery
        // adds the item, later ones grow it.
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET TIPO_UNIDADE_MEDIDA = 'U', QUANTIDADE = 40, QUANTIDADE_ORIGINAL = 40 "
             "WHERE SEQUENCIAL_ITEM_PEDIDO = 8021");
        Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 8011");
        Exec("DROP SEQUENCE KORVA_VEN.SQ_ITEM_PEDIDO");
        Exec("CREATE SEQUENCE KORVA_VEN.SQ_ITEM_PEDIDO START WITH 90000");
    }
    int passo = 0;
    for (const PassoCorte& p : caso.Passos) {
        SCOPED_TRACE(++passo);
        if (p.Acao == 'C') CortaItem(p.Valor);
        if (p.Acao == 'E') Estoque(std::stod(p.Valor));
        if (p.Acao != 'R') continue;
        EXPECT_EQ(Recupera(), p.Pendente);
        EXPECT_DOUBLE_EQ(Costela(), p.Pedido);
        EXPECT_DOUBLE_EQ(Item(8021, "QUANTIDADE_RESGATADA"), p.Resgatada);
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 8001 AND "
                     "SEQUENCIAL_PRODUTO = 8001")
                  .AsInteger(),
              1);
    EXPECT_FALSE(erp.Engine().GetSession().ReplicationMode);
}

INSTANTIATE_TEST_SUITE_P(
    Cortes, RecuperacaoEmPartes,
    ::testing::Values(
        // Enough stock: the whole cut at once, as ever (12 kg are 4 boxes).
        CasoCorte{"PesoTudoEmEstoque", false, {{'C', "12"}, {'E', "10"}, {'R', "", 62, 4, false}}},
        CasoCorte{"UnidadeTudoEmEstoque", true, {{'C', "10"}, {'E', "20"}, {'R', "", 10, 10, false}}},
        // Two boxes of four, then none (nothing more comes), then the rest:
        // 6 kg each time.
        CasoCorte{"PesoEstoqueParcial",
                  false,
                  {{'C', "12"},
                   {'E', "2"},
                   {'R', "", 56, 2, true},
                   {'R', "", 56, 2, true},
                   {'E', "3"},
                   {'R', "", 62, 4, false}}},
        CasoCorte{"UnidadeEstoqueParcial",
                  true,
                  {{'C', "10"},
                   {'E', "6"},
                   {'R', "", 6, 6, true},
                   {'R', "", 6, 6, true},
                   {'E', "5"},
                   {'R', "", 10, 10, false}}},
        // A cut after a recovery is pending for its own part only.
        CasoCorte{"PesoCortadoDeNovo",
                  false,
                  {{'C', "6"}, {'E', "10"}, {'R', "", 56, 2, false}, {'C', "3"}, {'R', "", 59, 3, false}}},
        CasoCorte{"UnidadeCortadaDeNovo",
                  true,
                  {{'C', "4"}, {'E', "10"}, {'R', "", 4, 4, false}, {'C', "2"}, {'R', "", 6, 6, false}}}),
    [](const ::testing::TestParamInfo<CasoCorte>& i) { return std::string(i.param.Nome); });

TEST_F(CortesEmPartes, TheLimitsWeighWhatTheRecoveryAdds) {
    // 12 kg cut (264.00), two boxes free: the recovery adds 6 kg, 132.00.
    CortaItem("12");
    Estoque(2);
    Abre(8001, [&](Detalhe& d) {
        const double pedido = d.MainTable->FieldByName("VALOR_TOTAL").AsFloat();
        for (auto [folga, recusado] : {std::pair{131.99, true}, std::pair{132.01, false}}) {
            Exec("UPDATE KORVA_FIN.CLIENTE SET LIMITE_PEDIDO = " + std::to_string(pedido + folga) +
                 " WHERE CODIGO_CLIENTE = 8000");
            d.atualizaCreditoCliente();
            erp.Ui().ClearLog();
            Listar(d, [&](Lista& l) {
                Marca(l, 8021);
                erp.Ui().Click(l.btnRecuperar);
                EXPECT_EQ(erp.Ui().Shown("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"), recusado)
                    << folga;
                EXPECT_EQ(l.Visible(), recusado);
            });
        }
    });
    EXPECT_DOUBLE_EQ(Costela(), 56);
    EXPECT_DOUBLE_EQ(Item(8021, "QUANTIDADE_RESGATADA"), 2);
}

// ---- the release reason --------------------------------------------------------------------------------

TEST_F(Cortes, TheReasonDialogNeedsAReason) {
    const struct {
        const char* Motivo;
        bool Ok;
    } casos[] = {{"", false}, {"CLIENTE REGULARIZADO\r\nCONSULTA MANUAL", true}, {"   ", true}};
    for (const auto& c : casos) {
        erp.Ui().ClearLog();
        erp.Ui().OnModal<TF_MotivoSintegra>("F_MotivoSintegra", [&](TF_MotivoSintegra& m) {
            EXPECT_EQ(m.Caption(), "Motivo para Liberação do Pedido");
            m.Memo1->SetText(c.Motivo);
            erp.Ui().Click(m.B_Sair);
            if (!c.Ok) {
                EXPECT_TRUE(erp.Ui().Shown("Informe um Motivo!"));
                EXPECT_TRUE(m.Visible());
                erp.Ui().Click(m.SpeedButton1);
            }
        });
        rtl::TFreeOnExit<TF_MotivoSintegra> dialogo(vcl::CreateForm<TF_MotivoSintegra>(nullptr));
        erp.Ui().Act([&] { dialogo->ShowModal(); });
        EXPECT_EQ(dialogo->ok, c.Ok);
        EXPECT_EQ(dialogo->Memo1->Text(), c.Motivo);
    }
}

TEST_F(Cortes, EnablingTheHeldOrderRecordsTheReason) {
    Abre(8002, [&](Detalhe& d) {
        d.gbConsultaSefaz->SetVisible(true);  // as for a company that checks its customers
        erp.Ui().OnModal<TF_Login_Confirmacao>("TF_Login_Confirmacao", [&](TF_Login_Confirmacao& l) {
            l.Senha->SetText("");
            erp.Ui().Type(l.Senha, "korva");
            erp.Ui().Click(l.B_OK);
        });
        erp.Ui().OnModal<TF_MotivoSintegra>("F_MotivoSintegra", [&](TF_MotivoSintegra& m) {
            m.Memo1->SetText("SINTEGRA FORA DO AR, CADASTRO CONFERIDO");
            erp.Ui().Click(m.B_Sair);
        });
        erp.Ui().Click(d.btnHabilitaPedido);
        EXPECT_EQ(d.txtSituacaoConsultaSefaz->Caption(), "HABILITADO PELO USUÁRIO");
    });
    EXPECT_EQ(Scalar("SELECT SITUACAO_SINTEGRA FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8002").AsString(), "F");
    EXPECT_EQ(Scalar("SELECT HISTORICO FROM KORVA_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 8000").AsString(),
              "SINTEGRA FORA DO AR, CADASTRO CONFERIDO");
}

}  // namespace cortes_test
