// The store-chain and child-order distribution of an order: the grid of
// each item's quantities per store or delivery date (columns, captions,
// the bound of a cell), the stores dialog (chain, blocked stores, the
// 50-store limit, removal) and the deliveries dialog (limit, dates, the
// question both ways), with the rows they write.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "db/Fields.h"
#include "db/Query.h"
#include "rtl/DateTime.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "sales/U_DigitacaoPedidoDetalheDistribuicaoFilho.h"
#include "sales/U_DigitacaoPedidoDetalhesRedeLojas.h"
#include "sales/PedidoDetalheDemo.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace distribuicao_test {

using Detalhe = TF_DigitacaoPedidoDetalhe;
using Lojas = TF_DigitacaoPedidoDetalhesRedeLojas;
using Entregas = TF_DigitacaoPedidoDetalheDistribuicaoFilho;

constexpr const char* kExcede =
    "Operação não permitida! A quantidade total distribuída não pode ultrapassar a quantidade do pedido. Por "
    "favor verifique.";

// The demo's chain order 70001 (distribution centre 70011, items of 100 and
// 80 kg, no store chosen) and its child-order order 70002 (deliveries on
// 04/03 and 11/03, 50 + 40 of its 90 kg distributed).
class Distribution : public pedido_detalhe_demo::PedidoDetalheDemo {
protected:
    void TearDown() override {
        EXPECT_TRUE(erp.Ui().Failures().empty());
        PedidoDetalheDemo::TearDown();
    }

    // The order's detail with the distribution tab shown; `acao` acts in it.
    void Abre(int pedido, const std::function<void(Detalhe&)>& acao) {
        ASSERT_TRUE(lista->MainTable->Locate("SEQUENCIAL_PEDIDO", pedido));
        bool mostrado = false;
        erp.Ui().OnModal<Detalhe>("F_DigitacaoPedidoDetalhe", [&](Detalhe& d) {
            mostrado = true;
            EXPECT_TRUE(d.tabDistribuicaoRede->TabVisible());
            EXPECT_TRUE(erp.Ui().SelectPage(d.PageControl1, d.tabDistribuicaoRede));
            acao(d);
            if (d.Visible()) erp.Ui().Click(d.B_Sair);
            if (d.Visible()) d.Close();
        });
        erp.Ui().Click(lista->B_Altera);
        EXPECT_TRUE(mostrado);
    }

    // "Destinos" with `acao` acting in the stores dialog.
    void Destinos(Detalhe& d, const std::function<void(Lojas&)>& acao) {
        bool mostrado = false;
        erp.Ui().OnModal<Lojas>("F_DigitacaoPedidoDetalhesRedeLojas", [&](Lojas& l) {
            mostrado = true;
            acao(l);
            if (l.Visible()) erp.Ui().Click(l.B_Sair);
        });
        EXPECT_TRUE(d.btnDestinos->Visible());
        erp.Ui().Click(d.btnDestinos);
        EXPECT_TRUE(mostrado);
    }

    // A click on a store's tick.
    void Marca(Lojas& l, int cliente) {
        ASSERT_TRUE(l.Q_RedesLojas->Locate("CODIGO_CLIENTE", cliente));
        erp.Ui().ClickGridCell(l.cxGridRedesLojasDBTV, l.cxGridRedesLojasDBTV->FocusedRowIndex(),
                               l.cxGridRedesLojasDBTVSELECIONADO);
    }

    void Entrega(Detalhe& d, const std::function<void(Entregas&)>& acao) {
        bool mostrado = false;
        erp.Ui().OnModal<Entregas>("F_DigitacaoPedidoDetalheDistribuicaoFilho", [&](Entregas& e) {
            mostrado = true;
            acao(e);
            if (e.Visible()) erp.Ui().Click(e.B_Sair);
        });
        EXPECT_TRUE(d.btnEntregas->Visible());
        EXPECT_FALSE(d.btnDestinos->Visible());
        erp.Ui().Click(d.btnEntregas);
        EXPECT_TRUE(mostrado);
    }

    static vcl::TcxGridColumn* Coluna(Detalhe& d, int n) {
        return d.Find<vcl::TcxGridColumn>("cxGridDistribuicaoRedeDBBTVQUANTIDADE_" + std::to_string(n));
    }
    // The captions of the quantity columns shown, joined by "|".
    static std::string Titulos(Detalhe& d) {
        std::string t;
        for (int n = 1; n <= 50; ++n)
            if (Coluna(d, n)->Visible) t += (t.empty() ? "" : "|") + Coluna(d, n)->Caption;
        return t;
    }
    // One item's distribution: "codigo:quantidade" for columns 1..n.
    std::string Linha(int item, int colunas) {
        std::string sql = "SELECT ''";
        for (int n = 1; n <= colunas; ++n)
            sql += " || NVL(TO_CHAR(CODIGO_CLIENTE_" + std::to_string(n) + "), '-') || ':' || NVL(TO_CHAR(QUANTIDADE_" +
                   std::to_string(n) + "), '-') || ' '";
        return Scalar(sql + " FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO = " +
                      std::to_string(item))
            .AsString();
    }
};

TEST_F(Distribution, ChainOrderSpreadOverChosenStores) {
    Abre(70001, [&](Detalhe& d) {
        // No store yet: both items have their rows, no quantity column shows.
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO IN "
                         "(70001, 70002)").AsInteger(), 2);
        EXPECT_EQ(d.tabDistribuicaoRede->Caption(), "Distribuição Rede");
        EXPECT_EQ(Titulos(d), "");
        EXPECT_FALSE(d.cxGridDistribuicaoRedeDBBTV->Bands[1]->Visible);
        EXPECT_EQ(d.cxGridDistribuicaoRedeDBBTV->Bands[0]->Width, 531);
        EXPECT_EQ(d.cxGridDistribuicaoRedeDBBTV->Bands[0]->Caption, "Distribuição") << "over the products";
        EXPECT_EQ(d.cxGridDistribuicaoRedeDBBTV->Bands[1]->Caption, "") << "over the stores";
        Destinos(d, [&](Lojas& l) {
            // The chain of the head office's number, situation from the history.
            EXPECT_EQ(l.Q_RedesLojas->RecordCount(), 4);
            ASSERT_TRUE(l.Q_RedesLojas->Locate("CODIGO_CLIENTE", 70012));
            EXPECT_EQ(l.Q_RedesLojas->FieldByName("DESCRICAO_SIT_CLIENTE").AsString(), "Desbloqueado");
            EXPECT_EQ(l.qtdeAdicionada, 0);
            Marca(l, 70014);  // blocked
            EXPECT_TRUE(erp.Ui().Shown("ATENÇÃO! O Cliente está Bloqueado. Por favor verifique."));
            EXPECT_EQ(l.Q_RedesLojas->FieldByName("SELECIONADO").AsInteger(), 0);
            EXPECT_EQ(l.qtdeAdicionada, 0);
            // A blocked store is written red; the focused row white on navy.
            ASSERT_TRUE(l.Q_RedesLojas->Locate("CODIGO_CLIENTE", 70014));
            const int bloqueada = l.cxGridRedesLojasDBTV->FocusedRowIndex();
            auto* razao = l.cxGridRedesLojasDBTV->GetColumnByFieldName("RAZAO_SOCIAL");
            ASSERT_TRUE(l.Q_RedesLojas->Locate("CODIGO_CLIENTE", 70012));
            EXPECT_EQ(l.cxGridRedesLojasDBTV->DrawCell(bloqueada, razao).FontColor, vcl::TColor(255));
            const vcl::TGridCellLook foco = l.cxGridRedesLojasDBTV->DrawCell(l.cxGridRedesLojasDBTV->FocusedRowIndex(), razao);
            EXPECT_EQ(foco.FontColor, vcl::clWhite);
            EXPECT_EQ(foco.Color, vcl::TColor(10 | (36 << 8) | (106 << 16)));
            Marca(l, 70012);
            Marca(l, 70013);
            EXPECT_EQ(l.qtdeAdicionada, 2);
            erp.Ui().Click(l.B_Adicionar);
        });
        // Each store in a column of its own on every item; the captions
        // carry the first 11 letters of the trade name.
        EXPECT_EQ(Linha(70001, 3), "70012:- 70013:- -:- ");
        EXPECT_EQ(Linha(70002, 3), "70012:- 70013:- -:- ");
        EXPECT_EQ(Titulos(d), "70012\rDOURADO CEN|70013\rDOURADO NOR");
        EXPECT_TRUE(d.cxGridDistribuicaoRedeDBBTV->Bands[1]->Visible);
        EXPECT_EQ(d.cxGridDistribuicaoRedeDBBTV->Bands[1]->Width, 160);

        // 60 + 41 of 100 kg is refused in the cell, which keeps the text;
        // 60 + 40 posts.
        vcl::TcxGridDBBandedTableView* v = d.cxGridDistribuicaoRedeDBBTV;
        auto* site = v->Site();
        ASSERT_TRUE(d.Q_ItemDistribuicaoRede->Locate("SEQUENCIAL_ITEM_PEDIDO", 70001));
        const int linha = v->FocusedRowIndex();
        erp.Ui().ClickGridCell(v, linha, Coluna(d, 1));
        erp.Ui().Type(site, "60");
        erp.Ui().ClickGridCell(v, linha, Coluna(d, 2));
        // Leaving the cell posts the row: written, and its total shown.
        EXPECT_EQ(Linha(70001, 2), "70012:60 70013:- ");
        EXPECT_DOUBLE_EQ(d.Q_ItemDistribuicaoRede->FieldByName("TOTAL_DISTRIBUIDO").AsFloat(), 60);
        erp.Ui().Type(site, "41");
        erp.Ui().ClearLog();
        erp.Ui().ClickGridCell(v, linha, Coluna(d, 1));
        EXPECT_TRUE(erp.Ui().Shown(kExcede));
        EXPECT_TRUE(v->IsEditing());
        EXPECT_EQ(v->EditingText(), "41");
        EXPECT_EQ(v->FocusedColumn(), Coluna(d, 2));
        EXPECT_TRUE(d.Q_ItemDistribuicaoRede->FieldByName("QUANTIDADE_2").IsNull());
        erp.Ui().Type(site, "\b\b40");
        // Moving to the other item posts the row.
        erp.Ui().ClickGridCell(v, linha == 0 ? 1 : 0, Coluna(d, 1));
        EXPECT_EQ(Linha(70001, 2), "70012:60 70013:40 ");
        ASSERT_TRUE(d.Q_ItemDistribuicaoRede->Locate("SEQUENCIAL_ITEM_PEDIDO", 70001));
        EXPECT_DOUBLE_EQ(d.Q_ItemDistribuicaoRede->FieldByName("TOTAL_DISTRIBUIDO").AsFloat(), 100);

        // Unticking every store deletes the order's rows, quantities and all.
        Destinos(d, [&](Lojas& l) {
            EXPECT_EQ(l.qtdeAdicionada, 2);
            Marca(l, 70012);
            Marca(l, 70013);
            erp.Ui().Click(l.B_Adicionar);
        });
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO IN "
                         "(SELECT SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 70001) "
                         "AND CODIGO_CLIENTE_1 IS NOT NULL").AsInteger(), 0);
    });
}

// The cell check: the typed value replaces its column's own, a hidden
// column's quantity still counts, empty text is 0, the whole quantity
// passes and a thousandth more does not.
TEST_F(Distribution, CellCheckAgainstTheOrderedQuantity) {
    Exec("INSERT INTO KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, "
         "CODIGO_CLIENTE_1, QUANTIDADE_1, QUANTIDADE_7) VALUES (70010, 70001, 70012, 30, 33.333)");
    Abre(70001, [&](Detalhe& d) {
        ASSERT_TRUE(d.Q_ItemDistribuicaoRede->Locate("SEQUENCIAL_ITEM_PEDIDO", 70001));
        EXPECT_FALSE(Coluna(d, 7)->Visible);
        const struct {
            rtl::Variant Valor;
            int Coluna;
            bool Recusado;
        } casos[] = {{"36,667", 2, false}, {"36,668", 2, true}, {"", 2, false},      {"66,667", 1, false},
                     {"66,668", 1, true},  {70.0, 7, false},    {"70,001", 7, true}, {"0", 1, false}};
        for (const auto& c : casos) {
            rtl::Variant valor = c.Valor;
            std::string erro;
            bool recusado = false;
            d.validaQuantidadeDistribuida(c.Coluna, valor, erro, recusado);
            EXPECT_EQ(recusado, c.Recusado) << rtl::VarToStr(c.Valor) << " in " << c.Coluna;
            EXPECT_EQ(erro, c.Recusado ? kExcede : "");
        }
        // The row's post repeats the check.
        d.Q_ItemDistribuicaoRede->Edit();
        d.Q_ItemDistribuicaoRede->FieldByName("QUANTIDADE_2").SetAsFloat(40);
        erp.Ui().Act([&] { d.Q_ItemDistribuicaoRede->Post(); });
        EXPECT_TRUE(erp.Ui().Shown(kExcede));
        // Moving to the other item is refused once: the focus stays on the
        // row being left, with its values there to correct.
        vcl::TcxGridDBBandedTableView* v = d.cxGridDistribuicaoRedeDBBTV;
        const int linha = v->FocusedRowIndex();
        erp.Ui().ClearLog();
        erp.Ui().ClickGridCell(v, linha == 0 ? 1 : 0);
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{kExcede});
        EXPECT_EQ(v->FocusedRowIndex(), linha);
        EXPECT_EQ(d.Q_ItemDistribuicaoRede->State(), db::dsEdit);
        EXPECT_DOUBLE_EQ(d.Q_ItemDistribuicaoRede->FieldByName("QUANTIDADE_2").AsFloat(), 40);
        d.Q_ItemDistribuicaoRede->Cancel();
    });
    EXPECT_EQ(Linha(70001, 2), "70012:30 -:- ");
}

// Unticking the chain mode hides its tab and shows the child-order option
// the category allows; ticking it again brings both back. The quantity
// columns of an open order are editable.
TEST_F(Distribution, ModeBoxesAndTheChildOrderOption) {
    Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET PERMITE_DISTRIBUIR_PEDIDO = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 10");
    Abre(70001, [&](Detalhe& d) {
        EXPECT_TRUE(d.Q_ItemDistribuicaoRede->Active());
        EXPECT_TRUE(Coluna(d, 1)->Options.Editing);
        EXPECT_FALSE(d.pnlDistribuirPedidoFilho->Visible());
        ASSERT_TRUE(erp.Ui().SelectPage(d.PageControl1, d.Tab_Produto));
        ASSERT_TRUE(erp.Ui().Click(d.ckbDistribuicaoRede));
        EXPECT_EQ(d.MainTable->FieldByName("DISTRIBUICAO_REDE").AsInteger(), 0);
        EXPECT_FALSE(d.tabDistribuicaoRede->TabVisible());
        EXPECT_FALSE(d.Q_ItemDistribuicaoRede->Active());
        EXPECT_TRUE(d.pnlDistribuirPedidoFilho->Visible());
        ASSERT_TRUE(erp.Ui().Click(d.ckbDistribuicaoRede));
        EXPECT_EQ(d.MainTable->FieldByName("DISTRIBUICAO_REDE").AsInteger(), 1);
        EXPECT_TRUE(d.tabDistribuicaoRede->TabVisible());
        EXPECT_EQ(d.tabDistribuicaoRede->Caption(), "Distribuição Rede");
        EXPECT_TRUE(d.Q_ItemDistribuicaoRede->Active());
        EXPECT_FALSE(d.pnlDistribuirPedidoFilho->Visible());
    });
}

// 50 stores hold columns: a 51st is refused; removing one clears only its
// code, and the next new store takes that free column without its
// leftover quantity.
TEST_F(Distribution, FiftyStoresAndAFreedColumn) {
    std::string colunas = "ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO";
    std::string valores;
    for (int n = 1; n <= 50; ++n) {
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC_MATRIZ) VALUES (" +
             std::to_string(71000 + n) + ", 'LOJA " + std::to_string(n) + "', 'LOJA', '70.100.000/0001-00')");
        colunas += ", CODIGO_CLIENTE_" + std::to_string(n);
        valores += ", " + std::to_string(71000 + n);
    }
    for (int item : {70001, 70002})
        Exec("INSERT INTO KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE (" + colunas + ", QUANTIDADE_3) VALUES (" +
             std::to_string(item + 2000) + ", " + std::to_string(item) + valores + ", 7)");
    Abre(70001, [&](Detalhe& d) {
        EXPECT_EQ(d.cxGridDistribuicaoRedeDBBTV->Bands[1]->Width, 4000);
        Destinos(d, [&](Lojas& l) {
            EXPECT_EQ(l.qtdeAdicionada, 50);
            Marca(l, 70012);
            EXPECT_TRUE(erp.Ui().Shown(
                "ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique."));
            EXPECT_EQ(l.qtdeAdicionada, 50);
            Marca(l, 71003);
            erp.Ui().Click(l.B_Adicionar);
        });
        EXPECT_EQ(Linha(70001, 4), "71001:- 71002:- -:7 71004:- ");
        EXPECT_EQ(Coluna(d, 3)->Visible, false);
        EXPECT_EQ(d.cxGridDistribuicaoRedeDBBTV->Bands[1]->Width, 80 * 49);
        Destinos(d, [&](Lojas& l) {
            Marca(l, 70012);
            erp.Ui().Click(l.B_Adicionar);
        });
        EXPECT_EQ(Linha(70001, 4), "71001:- 71002:- 70012:- 71004:- ");
        EXPECT_EQ(Linha(70002, 4), "71001:- 71002:- 70012:- 71004:- ");
    });
}

// A column still held by a store that left the chain counts toward the 50:
// with 48 listed stores and that one holding columns, one more store fits
// and the next is refused, so no ticked store is dropped on confirming.
TEST_F(Distribution, AColumnOfAStoreOutOfTheChainCountsTowardTheLimit) {
    std::string colunas = "ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO";
    std::string valores;
    for (int n = 1; n <= 49; ++n) {
        const int loja = n < 49 ? 71000 + n : 72000;
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC_MATRIZ) VALUES (" +
             std::to_string(loja) + ", 'LOJA " + std::to_string(n) + "', 'LOJA', '" +
             (n < 49 ? "70.100.000/0001-00" : "99.000.000/0001-00") + "')");
        colunas += ", CODIGO_CLIENTE_" + std::to_string(n);
        valores += ", " + std::to_string(loja);
    }
    for (int item : {70001, 70002})
        Exec("INSERT INTO KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE (" + colunas + ") VALUES (" +
             std::to_string(item + 2000) + ", " + std::to_string(item) + valores + ")");
    Abre(70001, [&](Detalhe& d) {
        Destinos(d, [&](Lojas& l) {
            EXPECT_FALSE(l.Q_RedesLojas->Locate("CODIGO_CLIENTE", 72000));
            EXPECT_EQ(l.qtdeAdicionada, 49);
            Marca(l, 70012);
            EXPECT_EQ(l.qtdeAdicionada, 50);
            Marca(l, 70013);
            EXPECT_TRUE(erp.Ui().Shown(
                "ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique."));
            EXPECT_EQ(l.Q_RedesLojas->FieldByName("SELECIONADO").AsInteger(), 0);
            EXPECT_EQ(l.qtdeAdicionada, 50);
            erp.Ui().Click(l.B_Adicionar);
        });
    });
    for (int item : {70001, 70002})
        EXPECT_EQ(Scalar("SELECT CODIGO_CLIENTE_49 || ' ' || CODIGO_CLIENTE_50 FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE"
                         " WHERE SEQUENCIAL_ITEM_PEDIDO = " + std::to_string(item)).AsString(),
                  "72000 70012")
            << item;
}

// Unticking every listed store removes the distribution, also when a store
// that left the chain since still holds a column: its column counted toward
// the limit, yet it keeps no distribution of its own.
TEST_F(Distribution, UntickingEveryListedStoreDeletesTheDistributionOfAStoreOutOfTheChainToo) {
    Abre(70001, [&](Detalhe& d) {
        Destinos(d, [&](Lojas& l) {
            Marca(l, 70012);
            Marca(l, 70013);
            erp.Ui().Click(l.B_Adicionar);
        });
        vcl::TcxGridDBBandedTableView* v = d.cxGridDistribuicaoRedeDBBTV;
        ASSERT_TRUE(d.Q_ItemDistribuicaoRede->Locate("SEQUENCIAL_ITEM_PEDIDO", 70001));
        const int linha = v->FocusedRowIndex();
        erp.Ui().ClickGridCell(v, linha, Coluna(d, 2));
        erp.Ui().Type(v->Site(), "30");
        erp.Ui().ClickGridCell(v, linha == 0 ? 1 : 0, Coluna(d, 1));
        ASSERT_EQ(Linha(70001, 2), "70012:- 70013:30 ");

        Exec("UPDATE KORVA_FIN.CLIENTE SET CGC_MATRIZ = '99.000.000/0001-00' WHERE CODIGO_CLIENTE = 70013");
        Destinos(d, [&](Lojas& l) {
            EXPECT_FALSE(l.Q_RedesLojas->Locate("CODIGO_CLIENTE", 70013));
            EXPECT_EQ(l.qtdeAdicionada, 2);
            Marca(l, 70012);
            erp.Ui().Click(l.B_Adicionar);
        });
        // The rebuild gives the items empty rows again.
        for (int item : {70001, 70002}) EXPECT_EQ(Linha(item, 2), "-:- -:- ") << item;
        EXPECT_EQ(Titulos(d), "");
    });
}

TEST_F(Distribution, DeliveryDatesChecksAndTheQuestion) {
    Abre(70002, [&](Detalhe& d) {
        EXPECT_EQ(d.tabDistribuicaoRede->Caption(), "Distribuição Pedido");  // a stored child-order distribution
        EXPECT_EQ(Titulos(d), "04/03/2026|11/03/2026");
        // The other mode is refused while this one is on.
        EXPECT_TRUE(erp.Ui().SelectPage(d.PageControl1, d.Tab_Produto));
        EXPECT_TRUE(erp.Ui().Click(d.ckbDistribuicaoRede));
        EXPECT_TRUE(erp.Ui().Shown("Operação não permitida! Para ativar a Distribuição de Rede o parâmetro Dividir "
                                   "em pedidos filhos para o mesmo cliente deverá estar desmarcado. Verifique!"));
        EXPECT_FALSE(d.ckbDistribuicaoRede->Checked());
        EXPECT_EQ(d.MainTable->FieldByName("DISTRIBUICAO_REDE").AsInteger(), 0);
        EXPECT_TRUE(erp.Ui().SelectPage(d.PageControl1, d.tabDistribuicaoRede));

        Entrega(d, [&](Entregas& e) {
            EXPECT_TRUE(e.FPossuiDistribuicao);
            EXPECT_EQ(e.FCodigoCliente, 70011);
            EXPECT_EQ(e.Q_Entregas->RecordCount(), 2);
            erp.Ui().Click(e.B_Adiciona);
            EXPECT_EQ(e.Q_Entregas->FieldByName("ORDEM_ENTREGA").AsInteger(), 3);
            db::TField& data = e.Q_Entregas->FieldByName("DATA_ENTREGA");
            const struct {
                const char* Data;
                const char* Mensagem;
            } recusas[] = {{nullptr, "Atenção é obrigatório informar a Data de Entrega"},
                           {"01/03/2026", "Atenção! A Data de Entrega 01/03/2026 não pode ser menor que a data de "
                                          "Emissão 02/03/2026."},
                           {"11/03/2026", "Atenção! A Data de Entrega 11/03/2026 já foi cadastrada. Por favor "
                                          "verifique."}};
            for (const auto& r : recusas) {
                if (r.Data) data.SetAsDateTime(rtl::StrToDate(r.Data));
                erp.Ui().Click(e.B_Confirma);
                EXPECT_TRUE(erp.Ui().Shown(r.Mensagem)) << r.Mensagem;
                EXPECT_TRUE(e.Visible());
            }
            // The emission day itself is accepted; No undoes it all.
            data.SetAsDateTime(rtl::StrToDate("02/03/2026"));
            erp.Ui().AnswerTo("O Pedido já possui quantidades distribução", vcl::mrNo);
            erp.Ui().Click(e.B_Confirma);
            EXPECT_FALSE(e.Visible());
        });
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO_DISTRIB_REDE_ENTREGA WHERE SEQUENCIAL_PEDIDO = 70002")
                      .AsInteger(), 2);
        EXPECT_EQ(Linha(70003, 3), "70011:50 70011:40 -:- ");

        // Yes: the dates in order take columns 1-3, quantities cleared.
        Entrega(d, [&](Entregas& e) {
            erp.Ui().Click(e.B_Adiciona);
            e.Q_Entregas->FieldByName("DATA_ENTREGA").SetAsDateTime(rtl::StrToDate("06/03/2026"));
            erp.Ui().AnswerTo("Este processo irá limpar as quantidades anteriores.", vcl::mrYes);
            erp.Ui().Click(e.B_Confirma);
        });
        EXPECT_EQ(Linha(70003, 4), "70011:- 70011:- 70011:- -:- ");
        EXPECT_EQ(Titulos(d), "04/03/2026|06/03/2026|11/03/2026");
        EXPECT_EQ(d.cxGridDistribuicaoRedeDBBTV->Bands[1]->Width, 240);

        // Without distributed quantities nothing is asked.
        Entrega(d, [&](Entregas& e) {
            EXPECT_FALSE(e.FPossuiDistribuicao);
            ASSERT_TRUE(e.Q_Entregas->Locate("DATA_ENTREGA", rtl::StrToDate("04/03/2026")));
            erp.Ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
            erp.Ui().Click(e.B_Exclui);
            EXPECT_EQ(e.Q_Entregas->RecordCount(), 2);
            erp.Ui().Click(e.B_Confirma);
        });
        EXPECT_EQ(Titulos(d), "06/03/2026|11/03/2026");
        EXPECT_EQ(Linha(70003, 3), "70011:- 70011:- -:- ");
    });
}

TEST_F(Distribution, FiftyDeliveriesAtMost) {
    Exec("BEGIN FOR i IN 1..48 LOOP INSERT INTO KORVA_VEN.PEDIDO_DISTRIB_REDE_ENTREGA (ID_PEDIDO_DISTR_REDE_ENTREGA, "
         "SEQUENCIAL_PEDIDO, DATA_ENTREGA) VALUES (71000 + i, 70002, TRUNC(SYSDATE) + 20 + i); END LOOP; END;");
    Abre(70002, [&](Detalhe& d) {
        EXPECT_EQ(d.cxGridDistribuicaoRedeDBBTV->Bands[1]->Width, 160);
        Entrega(d, [&](Entregas& e) {
            EXPECT_EQ(e.Q_Entregas->RecordCount(), 50);
            erp.Ui().Click(e.B_Adiciona);
            EXPECT_TRUE(erp.Ui().Shown("Atenção! É permitido gerar no máximo 50 entregas por pedido"));
            EXPECT_EQ(e.Q_Entregas->State(), db::dsBrowse);
            erp.Ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
            erp.Ui().Click(e.B_Exclui);
            erp.Ui().Click(e.B_Adiciona);
            EXPECT_EQ(e.Q_Entregas->State(), db::dsInsert);
            e.Q_Entregas->Cancel();
            // The exit keeps nothing of the dialog.
            erp.Ui().Click(e.B_Sair);
        });
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO_DISTRIB_REDE_ENTREGA WHERE SEQUENCIAL_PEDIDO = 70002")
                  .AsInteger(), 50);
}

}  // namespace distribuicao_test
