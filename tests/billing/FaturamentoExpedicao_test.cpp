// The workspace's expedition tab: the order search and its refusals, the
// shipped quantity and weight computed from the order and written per item,
// the conclusion with its rollback, the cell colours and the order detail.
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "billing/U_Faturamento.h"
#include "db/Database.h"
#include "db/Query.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "support/ErpFixture.h"
#include "WorkspaceNoRomaneio.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Keys.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace faturamento_expedicao_test {

std::string N(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// Company 1 expedites by hand; company 2 is another plant. Product 1 is sold
// by the kilogram (2,5 kg a piece), product 2 by the box (10 kg, unit "CX").
// Order 601 (approved, not shipped) has 50 kg of product 1 at 20,00, 4 boxes
// of product 2 at 100,00, both shipped by mode "B", and 3 kg of product 1
// loaded by the reader; 602 is billed, 603 billed without the shipped mark,
// 604 fully shipped, 605 shipped in part, 606 belongs to company 2, 607 is
// pending.
class Expedicao : public testsupport::ErpTest {
protected:
    void SetUp() override {
        for (int e : {1, 2}) {
            Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (" + N(e) +
                 ", 'FRIGORIFICO " + N(e) + "', 'FRIG')");
            Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO, "
                 "EXPEDICAO_MANUAL_SIMPLIFICADA, TIPO_NOME_CLIENTE, VALIDAR_TIPO_FRETE_ROMANEIO) VALUES (" + N(e) +
                 ", 0, 1, 'R', 0)");
        }
        Exec("INSERT INTO KORVA.CONFIG_KORVA (FORMA_FATURAMENTO) VALUES ('P')");
        Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ALTERAR_PEDIDOS) "
             "VALUES (90, 'OPERADOR', 'KORVA', 1)");
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (1, 'ACOUGUE BOM', 1)");
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, ID_ENTIDADE, CGC_MATRIZ) "
             "VALUES (1, 'ACOUGUE BOM LTDA', 'ACOUGUE BOM', 1, '11222333000181')");
        Exec("INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, RAZAO_SOCIAL) "
             "VALUES (10, 'VENDEDOR', 'VENDEDOR REPRESENTACOES')");
        Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (1, 'VENDA')");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
             "CODIGO_UNIDADE_PESO, CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO) VALUES (1, 101, 'PICANHA', 'KG', 'KG', 2.5)");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
             "CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO) VALUES (2, 102, 'ALCATRA CX', 'CX', 10)");
        Pedido(601, 1, "A", 0);
        Item(6011, 601, 1, "P", 50, 20, "B");
        Item(6012, 601, 2, "U", 4, 100, "B");
        Item(6013, 601, 1, "P", 3, 20, "L");
        Pedido(602, 1, "F", 1);
        Item(6021, 602, 1, "P", 5, 20, "B", 1);
        Pedido(603, 1, "F", 0);
        Item(6031, 603, 1, "P", 5, 20, "B");
        Pedido(604, 1, "A", 1);
        Item(6041, 604, 1, "P", 5, 20, "B", 1);
        Pedido(605, 1, "A", 1);
        Item(6051, 605, 1, "P", 5, 20, "B", 1);
        Item(6052, 605, 2, "U", 1, 100, "B", 0);
        Pedido(606, 2, "A", 0);
        Item(6061, 606, 1, "P", 5, 20, "B");
        Pedido(607, 1, "P", 0);
        Item(6071, 607, 1, "P", 5, 20, "B");
    }
    void TearDown() override {
        if (f) f->Free();
        ErpTest::TearDown();
    }
    void Pedido(int seq, int empresa, const char* situacao, int expedido) {
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO, SITUACAO, EXPEDIDO) VALUES (" + N(seq) +
             ", " + N(seq) + ", " + N(empresa) + ", 1, 10, 1, TO_DATE('02/03/2026','DD/MM/YYYY'), '" + situacao + "', " +
             N(expedido) + ")");
    }
    void Item(int seq, int pedido, int produto, const char* tipo, double quantidade, double preco, const char* modo,
              int expedido = 0) {
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, EXPEDIDO) VALUES (" + N(seq) + ", " +
             N(pedido) + ", " + N(produto) + ", " + N(quantidade) + ", " + N(preco) + ", '" + tipo + "', '" + modo +
             "', " + N(expedido) + ")");
    }

    TF_Faturamento* Abre() {
        vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
        f = F_Faturamento;
        erp.Ui().Act([&] { f->Show(); });
        return f;
    }
    // Types the order number and presses Enter in the box.
    void Busca(const std::string& numero) {
        erp.Ui().ClearLog();
        erp.Ui().Type(f->edtPedidoExpedicao, "");
        erp.Ui().Act([&] { f->edtPedidoExpedicao->SetText(numero); });
        erp.Ui().Press(vcl::VK_RETURN);
    }
    double Num(const std::string& sql) { return Scalar(sql).AsFloat(); }
    double Campo(const char* campo) { return f->Q_Item_Pedido->FieldByName(campo).AsFloat(); }

    TF_Faturamento* f = nullptr;
};

TEST_F(Expedicao, TheTabIsTheFirstForManualExpeditionAndF5Concludes) {
    Abre();
    EXPECT_TRUE(f->tbsExpedicao->TabVisible());
    EXPECT_EQ(f->pgcPrincipal->ActivePage(), f->tbsExpedicao);
    EXPECT_EQ(f->btnConcluirExpedicao->Hint, "Concluir Expedição do Pedido");
    Busca("601");
    erp.Ui().AnswerTo("Deseja concluir a expedição do pedido?", vcl::mrYes);
    erp.Ui().Press(vcl::VK_F5);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 601 AND EXPEDIDO = 1"), 3);
}

TEST_F(Expedicao, TheSearchRefusesWhatCannotBeShippedAndResetsTheTab) {
    const struct {
        std::string numero;
        const char* mensagem;  // nullptr: the order opens without a word
        vcl::TModalResult resposta;
        bool abre;
    } casos[] = {
        {"", "Informe o número do pedido!", vcl::mrNone, false},
        {"9999", "Pedido não encontrado!", vcl::mrNone, false},
        {"606", "Pedido não encontrado!", vcl::mrNone, false},  // another company's
        {"602", "Pedido já faturado. Nenhuma alteração será permitida.", vcl::mrNone, false},
        {"603", "Pedido deve estar com situação \"Aprovado\".", vcl::mrNone, false},  // billed, not marked shipped
        {"607", "Pedido deve estar com situação \"Aprovado\".", vcl::mrNone, false},
        {"604", "Pedido já foi expedido. Deseja alterar os dados de expedição?", vcl::mrNo, false},
        {"604", "Pedido já foi expedido. Deseja alterar os dados de expedição?", vcl::mrYes, true},
        {"605", nullptr, vcl::mrNone, true},  // shipped in part: no question
        {"601", nullptr, vcl::mrNone, true},
    };
    Abre();
    for (const auto& c : casos) {
        SCOPED_TRACE("pedido '" + c.numero + "'");
        Busca("601");
        ASSERT_TRUE(f->Q_Item_Pedido->Active());
        if (c.resposta != vcl::mrNone) erp.Ui().AnswerTo(c.mensagem, c.resposta);
        Busca(c.numero);
        if (c.mensagem) EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{c.mensagem});
        else EXPECT_TRUE(erp.Ui().Texts().empty());
        EXPECT_EQ(f->Q_Pedido->Active(), c.abre);
        EXPECT_EQ(f->Q_Item_Pedido->Active(), c.abre);
        if (c.abre) {
            // the Enter that searched leaves the keyboard on the shipped quantity
            EXPECT_EQ(f->ActiveControl(), f->viewPedidoExpedicao->Site());
            EXPECT_EQ(f->viewPedidoExpedicao->FocusedColumn(), f->viewPedidoExpedicaoQUANTIDADE_EXPEDIDO);
        } else
            EXPECT_EQ(f->ActiveControl(), f->edtPedidoExpedicao);
    }
    // A text that is no number is the conversion's error, the tab reset too.
    Busca("601");
    Busca("12A");
    EXPECT_EQ(erp.Ui().Texts().size(), 1u);
    EXPECT_FALSE(f->Q_Item_Pedido->Active());
}

TEST_F(Expedicao, ShippedQuantitiesFallBackOnTheOrderByUnitTypeAndNetWeight) {
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = 52 WHERE SEQUENCIAL_ITEM_PEDIDO = 6011");
    Abre();
    Busca("605");
    EXPECT_EQ(f->DBTXT_NomeClienteExpedicao->Caption(), "ACOUGUE BOM LTDA");
    EXPECT_EQ(f->DBTXT_NomeRepresentanteExpedicao->Caption(), "VENDEDOR REPRESENTACOES");
    Busca("601");
    db::TQuery* q = f->Q_Item_Pedido;
    ASSERT_EQ(q->RecordCount(), 2);  // the reader's item stays off the tab
    const struct {
        int item;
        double expedido, peso, unidades, pesoPedido, valor;
    } casos[] = {
        // by weight: 50 kg are 20 pieces of 2,5 kg, valued by the kilogram
        {6011, 20, 50, 20, 50, 1000},
        // by unit: 4 boxes of 10 kg, valued by the box
        {6012, 4, 40, 4, 40, 400},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(q->Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(c.item)));
        EXPECT_DOUBLE_EQ(Campo("QUANTIDADE_EXPEDIDO"), c.expedido);
        EXPECT_DOUBLE_EQ(Campo("QUANTIDADE_PESO"), c.peso);
        EXPECT_DOUBLE_EQ(Campo("QUANTIDADE_UND_PEDIDO"), c.unidades);
        EXPECT_DOUBLE_EQ(Campo("QUANTIDADE_PESO_PEDIDO"), c.pesoPedido);
        EXPECT_DOUBLE_EQ(Campo("VALOR_FECHAMENTO_ITEM"), c.valor);
        EXPECT_DOUBLE_EQ(Campo("VALOR_FECHAMENTO_PEDIDO"), 1400);
        EXPECT_DOUBLE_EQ(Campo("QUANTIDADE_QUILOS"), 90);
        EXPECT_DOUBLE_EQ(Campo("QUANTIDADE_QUILOS_BRUTO"), 52);
    }
    EXPECT_EQ(q->FieldByName("QUANTIDADE_EXPEDIDO").DisplayText(), "4,00");
    EXPECT_EQ(q->FieldByName("QUANTIDADE_PESO").DisplayText(), "40,000");
    EXPECT_EQ(f->viewPedidoExpedicao->FooterText(f->viewPedidoExpedicaoQUANTIDADE_PESO), "90,000");
    EXPECT_EQ(f->viewPedidoExpedicao->FooterText(f->viewPedidoExpedicaoQUANTIDADE_EXPEDIDO), "24");
    // Stored values stand as they are: a weighed item keeps its weight.
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 19, QUANTIDADE_PESO = 48.7 "
         "WHERE SEQUENCIAL_ITEM_PEDIDO = 6011");
    Busca("601");
    ASSERT_TRUE(q->Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(6011)));
    EXPECT_DOUBLE_EQ(Campo("QUANTIDADE_EXPEDIDO"), 19);
    EXPECT_DOUBLE_EQ(Campo("QUANTIDADE_PESO"), 48.7);
    EXPECT_DOUBLE_EQ(Campo("VALOR_FECHAMENTO_ITEM"), 974);
}

TEST_F(Expedicao, AnEditedItemIsWrittenAtOnceAndReopenedForExpedition) {
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = 6011");
    Abre();
    Busca("601");
    db::TQuery* q = f->Q_Item_Pedido;
    auto grava = [&](const char* campo, double valor) {
        erp.Ui().ClearLog();
        erp.Ui().Act([&] {
            ASSERT_TRUE(q->Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(6011)));
            q->Edit();
            q->FieldByName(campo).SetAsFloat(valor);
            q->Post();
        });
    };
    grava("QUANTIDADE_EXPEDIDO", 18);
    grava("QUANTIDADE_PESO", 47.25);
    const auto linha = Rows("SELECT QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_FATURAR, EXPEDIDO "
                            "FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 6011");
    ASSERT_EQ(linha.size(), 1u);
    EXPECT_DOUBLE_EQ(linha[0][0].AsFloat(), 18);
    EXPECT_DOUBLE_EQ(linha[0][1].AsFloat(), 47.25);
    EXPECT_DOUBLE_EQ(linha[0][2].AsFloat(), 18);
    EXPECT_DOUBLE_EQ(linha[0][3].AsFloat(), 0);
    EXPECT_FALSE(q->UpdatesPending());
    // Negative values are refused before anything is written; a null weight passes.
    const struct {
        const char* campo;
        double valor;
        const char* mensagem;
        vcl::TcxGridColumn* coluna;
    } recusas[] = {
        {"QUANTIDADE_EXPEDIDO", -1, "A \"quantidade\" não pode ser menor que zero!", f->viewPedidoExpedicaoQUANTIDADE_EXPEDIDO},
        {"QUANTIDADE_PESO", -0.5, "O \"peso\" não pode ser menor zero!", f->viewPedidoExpedicaoQUANTIDADE_PESO},
    };
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.campo);
        grava(r.campo, r.valor);
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{r.mensagem});
        EXPECT_EQ(q->State(), db::dsEdit);
        EXPECT_EQ(f->viewPedidoExpedicao->FocusedColumn(), r.coluna);
        erp.Ui().Act([&] { q->Cancel(); });
    }
    EXPECT_DOUBLE_EQ(Num("SELECT QUANTIDADE_PESO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 6011"), 47.25);
    erp.Ui().Act([&] {
        ASSERT_TRUE(q->Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(6012)));
        q->Edit();
        q->FieldByName("QUANTIDADE_PESO").Clear();
        q->Post();
    });
    EXPECT_TRUE(Scalar("SELECT QUANTIDADE_PESO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 6012").IsNull());
}

// What the clerk types in a shipped cell is written as the cell is left, and
// the footer sums it with the other rows; a refused value keeps the row in
// edit and out of the sums.
TEST_F(Expedicao, ACellLeftPostsItsRowAndTheFooterSumsIt) {
    Abre();
    Busca("601");
    db::TQuery* q = f->Q_Item_Pedido;
    vcl::TcxGridDBBandedTableView* v = f->viewPedidoExpedicao;
    ASSERT_TRUE(q->Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(6011)));
    const int linha = v->FocusedRowIndex();
    const struct {
        vcl::TcxGridColumn* coluna;
        const char* digitado;
        const char* campo;
        double gravado;
        const char* rodape;
    } casos[] = {
        {f->viewPedidoExpedicaoQUANTIDADE_EXPEDIDO, "18", "QUANTIDADE_EXPEDIDO", 18, "22"},
        {f->viewPedidoExpedicaoQUANTIDADE_PESO, "47,5", "QUANTIDADE_PESO", 47.5, "87,500"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        ASSERT_TRUE(erp.Ui().ClickGridCell(v, linha, c.coluna));
        ASSERT_TRUE(erp.Ui().Type(vcl::Screen->ActiveControl(), c.digitado));
        erp.Ui().Press(vcl::VK_RETURN);
        EXPECT_EQ(f->ActiveControl(), v->Site());  // Enter stays in the grid
        EXPECT_EQ(q->State(), db::dsBrowse);
        EXPECT_DOUBLE_EQ(Num(std::string("SELECT ") + c.campo +
                             " FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 6011"),
                         c.gravado);
        EXPECT_EQ(v->FooterText(c.coluna), c.rodape);
    }
    ASSERT_TRUE(erp.Ui().ClickGridCell(v, linha, f->viewPedidoExpedicaoQUANTIDADE_EXPEDIDO));
    ASSERT_TRUE(erp.Ui().Type(vcl::Screen->ActiveControl(), "-1"));
    erp.Ui().Press(vcl::VK_RETURN);
    EXPECT_TRUE(erp.Ui().Shown("A \"quantidade\" não pode ser menor que zero!"));
    EXPECT_EQ(q->State(), db::dsEdit);
    EXPECT_EQ(v->FooterText(f->viewPedidoExpedicaoQUANTIDADE_EXPEDIDO), "22");
    EXPECT_DOUBLE_EQ(Num("SELECT QUANTIDADE_EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 6011"), 18);
    // One Escape gives the cell back its stored value, the refused one as a
    // value only typed.
    erp.Ui().Press(vcl::VK_ESCAPE);
    EXPECT_EQ(q->State(), db::dsBrowse);
    EXPECT_FALSE(v->IsEditing());
    EXPECT_EQ(f->viewPedidoExpedicaoQUANTIDADE_EXPEDIDO->DisplayTextOf(
                  v->DataController.GetRowRecordIndex(v->FocusedRowIndex())),
              "18,00");
    ASSERT_TRUE(erp.Ui().ClickGridCell(v, linha, f->viewPedidoExpedicaoQUANTIDADE_EXPEDIDO));
    ASSERT_TRUE(erp.Ui().Type(vcl::Screen->ActiveControl(), "7"));
    erp.Ui().Press(vcl::VK_ESCAPE);
    EXPECT_FALSE(v->IsEditing());
    EXPECT_DOUBLE_EQ(q->FieldByName("QUANTIDADE_EXPEDIDO").AsFloat(), 18);
    for (const auto& failure : erp.Ui().Failures()) ADD_FAILURE() << failure;
}

// Enter walks the shipped cells as Tab does, the quantity, the weight,
// then the next row's quantity, and never leaves the grid.
TEST_F(Expedicao, EnterWalksTheShippedCellsAsTab) {
    Abre();
    Busca("601");
    vcl::TcxGridDBBandedTableView* v = f->viewPedidoExpedicao;
    ASSERT_EQ(v->FocusedRowIndex(), 0);
    for (vcl::Word tecla : {vcl::VK_RETURN, vcl::VK_TAB}) {
        SCOPED_TRACE(tecla);
        ASSERT_TRUE(erp.Ui().ClickGridCell(v, 0, f->viewPedidoExpedicaoQUANTIDADE_EXPEDIDO));
        const struct {
            int linha;
            vcl::TcxGridColumn* coluna;
        } passos[] = {{0, f->viewPedidoExpedicaoQUANTIDADE_PESO}, {1, f->viewPedidoExpedicaoQUANTIDADE_EXPEDIDO}};
        for (const auto& p : passos) {
            erp.Ui().Press(tecla);
            EXPECT_EQ(f->ActiveControl(), v->Site());
            EXPECT_EQ(v->FocusedRowIndex(), p.linha);
            EXPECT_EQ(v->FocusedColumn(), p.coluna);
        }
    }
    EXPECT_TRUE(erp.Ui().Texts().empty());
}

// The grid stays open while the loading list is billed from the workspace:
// an edit typed afterwards is refused as the search would refuse the order,
// and the billed item keeps its figures and its shipped mark.
TEST_F(Expedicao, AnOrderBilledWhileOnTheTabKeepsItsItems) {
    // the customer's state and the products' tax group the billing looks up
    Exec("INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('PR', 'PARANA', '1')");
    Exec("UPDATE KORVA_FIN.CLIENTE SET UF = 'PR' WHERE CODIGO_CLIENTE = 1");
    Exec("UPDATE KORVA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 1");
    Exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
         "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA) VALUES (1, 1, 1, '000', 5101, 12)");
    Pedido(608, 1, "A", 0);
    Item(6081, 608, 1, "P", 10, 20, "B");
    const struct {
        int pedido, item, romaneio;
        bool concluido;  // expedition concluded before billing: the order is shipped
        const char* mensagem;
    } casos[] = {
        {601, 6011, 60, true, "Pedido já faturado. Nenhuma alteração será permitida."},
        {608, 6081, 61, false, "Pedido deve estar com situação \"Aprovado\"."},
    };
    Abre();
    db::TQuery* q = f->Q_Item_Pedido;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pedido);
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
             "CODIGO_MODALIDADE_FRETE, LOCAL_EXPEDICAO) VALUES (" + N(c.romaneio) +
             ", 1, TO_DATE('02/03/2026','DD/MM/YYYY'), TO_DATE('02/03/2026','DD/MM/YYYY'), 'A', 1, 'N')");
        Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = " + N(c.romaneio) +
             " WHERE SEQUENCIAL_PEDIDO = " + N(c.pedido));
        auto grava = [&](double quantidade) {
            erp.Ui().ClearLog();
            erp.Ui().Act([&] {
                ASSERT_TRUE(q->Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(c.item)));
                q->Edit();
                q->FieldByName("QUANTIDADE_EXPEDIDO").SetAsFloat(quantidade);
                q->Post();
            });
        };
        const std::string item = "SELECT QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_FATURAR, EXPEDIDO "
                                 "FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = " + N(c.item);
        // Still approved: the edit is written.
        Busca(N(c.pedido));
        grava(4);
        EXPECT_TRUE(erp.Ui().Texts().empty()) << testing::PrintToString(erp.Ui().Texts());
        EXPECT_DOUBLE_EQ(Rows(item).at(0)[2].AsFloat(), 4);
        if (c.concluido) {
            erp.Ui().AnswerTo("Deseja concluir a expedição do pedido?", vcl::mrYes);
            erp.Ui().Click(f->btnConcluirExpedicao);
            erp.Ui().AnswerTo("Pedido já foi expedido. Deseja alterar os dados de expedição?", vcl::mrYes);
            Busca(N(c.pedido));
        }
        ASSERT_TRUE(q->Active());

        billing_test::WorkspaceNoRomaneio(f, c.romaneio);
        erp.Ui().AnswerTo("Confirma a geração do Faturamento ?", vcl::mrYes);
        erp.Ui().Act([&] { f->faturar(); });
        ASSERT_EQ(Scalar("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + N(c.pedido)).AsString(),
                  "F")
            << testing::PrintToString(erp.Ui().Texts());
        const testsupport::RowSet faturado = Rows(item);
        EXPECT_DOUBLE_EQ(faturado.at(0)[3].AsFloat(), c.concluido ? 1 : 0);
        ASSERT_TRUE(q->Active());

        grava(3);
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{c.mensagem});
        EXPECT_EQ(Rows(item), faturado);
        EXPECT_FALSE(f->Q_Pedido->Active());
        EXPECT_FALSE(q->Active());
        EXPECT_EQ(f->ActiveControl(), f->edtPedidoExpedicao);
    }
}

TEST_F(Expedicao, ConcludingMarksEveryItemOrRollsBackOnFailure) {
    Abre();
    Busca("601");
    // A refused confirmation changes nothing.
    erp.Ui().AnswerTo("Deseja concluir a expedição do pedido?", vcl::mrNo);
    erp.Ui().Click(f->btnConcluirExpedicao);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 601 AND EXPEDIDO = 1"), 0);
    EXPECT_TRUE(f->Q_Item_Pedido->Active());

    // Inside a transaction an item written before and the failing mark both go back.
    const std::string trava = "CREATE TRIGGER falha_expedicao BEFORE UPDATE OF EXPEDIDO ON \"KORVA_VEN.ITEM_PEDIDO\" "
                              "WHEN NEW.SEQUENCIAL_ITEM_PEDIDO = 6013 BEGIN SELECT RAISE(ABORT, 'item travado'); END";
    ASSERT_EQ(sqlite3_exec(erp.Engine().Handle(), trava.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    db::TDatabase* banco = f->Q_Item_Pedido->Database();
    banco->StartTransaction();
    erp.Ui().Act([&] {
        db::TQuery* q = f->Q_Item_Pedido;
        ASSERT_TRUE(q->Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(6012)));
        q->Edit();
        q->FieldByName("QUANTIDADE_EXPEDIDO").SetAsFloat(3);
        q->Post();
    });
    erp.Ui().ClearLog();
    erp.Ui().AnswerTo("Deseja concluir a expedição do pedido?", vcl::mrYes);
    erp.Ui().Click(f->btnConcluirExpedicao);
    EXPECT_TRUE(erp.Ui().Shown("item travado"));
    EXPECT_FALSE(banco->InTransaction());
    EXPECT_TRUE(Scalar("SELECT QUANTIDADE_EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 6012").IsNull());
    EXPECT_EQ(Num("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 601 AND EXPEDIDO = 1"), 0);
    EXPECT_TRUE(f->Q_Item_Pedido->Active());  // the order stays on the tab

    // Without the failure every item is marked, also the reader's, and the tab is cleared.
    ASSERT_EQ(sqlite3_exec(erp.Engine().Handle(), "DROP TRIGGER falha_expedicao", nullptr, nullptr, nullptr), SQLITE_OK);
    erp.Ui().AnswerTo("Deseja concluir a expedição do pedido?", vcl::mrYes);
    erp.Ui().Click(f->btnConcluirExpedicao);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 601 AND EXPEDIDO = 1"), 3);
    EXPECT_FALSE(f->Q_Pedido->Active());
    EXPECT_EQ(f->edtPedidoExpedicao->Text(), "");
    EXPECT_EQ(f->ActiveControl(), f->edtPedidoExpedicao);
}

// With no order on the tab, before any search and after a concluded one,
// the button asks for an order instead of the question and a failure.
TEST_F(Expedicao, ConcludingWithoutAnOrderAsksForOne) {
    Abre();
    for (const char* depois : {"", "601"}) {
        if (*depois) {
            Busca(depois);
            erp.Ui().AnswerTo("Deseja concluir a expedição do pedido?", vcl::mrYes);
            erp.Ui().Click(f->btnConcluirExpedicao);
            ASSERT_FALSE(f->Q_Pedido->Active());
        }
        erp.Ui().ClearLog();
        erp.Ui().Click(f->btnConcluirExpedicao);
        const auto textos = testing::PrintToString(erp.Ui().Texts());
        EXPECT_TRUE(erp.Ui().Shown("Informe o número do pedido!")) << textos;
        EXPECT_FALSE(erp.Ui().Shown("Deseja concluir a expedição do pedido?")) << textos;
        EXPECT_EQ(textos.find("SEQUENCIAL_PEDIDO"), std::string::npos) << textos;
        EXPECT_EQ(f->ActiveControl(), f->edtPedidoExpedicao);
    }
    EXPECT_EQ(Num("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 601 AND EXPEDIDO = 1"), 3);
}

TEST_F(Expedicao, AFigureStillInTheRowIsWrittenBeforeConcludingOrEditing) {
    Abre();
    Busca("601");
    // typed into the row and left there: the conclusion writes it first
    erp.Ui().Act([&] {
        db::TQuery* q = f->Q_Item_Pedido;
        ASSERT_TRUE(q->Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(6011)));
        q->Edit();
        q->FieldByName("QUANTIDADE_EXPEDIDO").SetAsFloat(17);
    });
    erp.Ui().AnswerTo("Deseja concluir a expedição do pedido?", vcl::mrYes);
    erp.Ui().Click(f->btnConcluirExpedicao);
    EXPECT_DOUBLE_EQ(Num("SELECT QUANTIDADE_EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 6011"), 17);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 601 AND EXPEDIDO = 1"), 3);
    // with its last item the order is shipped: opening it again asks first
    EXPECT_EQ(Num("SELECT EXPEDIDO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 601"), 1);
    erp.Ui().AnswerTo("Pedido já foi expedido. Deseja alterar os dados de expedição?", vcl::mrYes);
    // a refused figure stops the conclusion with its warning
    Busca("601");
    erp.Ui().ClearLog();
    erp.Ui().Act([&] {
        db::TQuery* q = f->Q_Item_Pedido;
        ASSERT_TRUE(q->Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(6012)));
        q->Edit();
        q->FieldByName("QUANTIDADE_EXPEDIDO").SetAsFloat(-2);
    });
    erp.Ui().Click(f->btnConcluirExpedicao);
    EXPECT_TRUE(erp.Ui().Shown("A \"quantidade\" não pode ser menor que zero!"));
    EXPECT_FALSE(erp.Ui().Shown("Deseja concluir a expedição do pedido?"));
}

TEST_F(Expedicao, TheShippedColumnsArePaintedYellow) {
    Abre();
    Busca("601");
    vcl::TcxGridDBBandedTableView* v = f->viewPedidoExpedicao;
    constexpr auto rgb = [](int r, int g, int b) { return vcl::TColor(r | (g << 8) | (b << 16)); };
    const vcl::TGridCellLook expedido = v->DrawCell(1, f->viewPedidoExpedicaoQUANTIDADE_EXPEDIDO);
    EXPECT_EQ(expedido.Color, rgb(255, 255, 213));
    EXPECT_EQ(expedido.FontColor, vcl::clWindowText);
    EXPECT_EQ(v->DrawCell(1, f->viewPedidoExpedicaoQUANTIDADE_PESO).Color, rgb(255, 255, 213));
    EXPECT_EQ(v->DrawCell(1, f->viewPedidoExpedicaoDESCRICAO).Color, vcl::clWindow);
    // On a row painted grey the paler yellow turns stronger.
    vcl::TCanvas canvas;
    canvas.Brush.Color = rgb(244, 244, 244);
    vcl::TcxGridTableDataCellViewInfo info;
    info.Item = f->viewPedidoExpedicaoQUANTIDADE_PESO;
    bool feito = false;
    v->OnCustomDrawCell(v, &canvas, &info, feito);
    EXPECT_EQ(canvas.Brush.Color, rgb(255, 255, 179));
    EXPECT_FALSE(feito);
    // The grid takes no new rows and lets only the shipped columns be edited.
    EXPECT_FALSE(v->OptionsData.Inserting);
    EXPECT_FALSE(v->OptionsData.Deleting);
    EXPECT_FALSE(f->viewPedidoExpedicaoQUANTIDADE_UND_PEDIDO->Options.Editing);
    EXPECT_TRUE(f->viewPedidoExpedicaoQUANTIDADE_PESO->Options.Editing);
}

// On the demo data, whose order 7701 (approved, issued today, shipped by
// mode "B") the order detail can open.
class ExpedicaoDemo : public testsupport::ErpTest {
protected:
    void SetUp() override { erp.LoadDemo(); }
    void TearDown() override {
        if (f) f->Free();
        ErpTest::TearDown();
    }
    TF_Faturamento* f = nullptr;
};

TEST_F(ExpedicaoDemo, EditOrderShowsTheDetailModallyAndSearchesAgain) {
    vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
    f = F_Faturamento;
    erp.Ui().Act([&] { f->Show(); });
    // No order on the tab yet (as after a concluded expedition): the button
    // asks for one instead of failing on the empty tab.
    erp.Ui().Click(f->btnEditarPedido);
    EXPECT_TRUE(erp.Ui().Shown("Informe o número do pedido!")) << testing::PrintToString(erp.Ui().Texts());
    EXPECT_EQ(F_DigitacaoPedido, nullptr);
    erp.Ui().Type(f->edtPedidoExpedicao, "");
    erp.Ui().Act([&] { f->edtPedidoExpedicao->SetText("7701"); });
    erp.Ui().Press(vcl::VK_RETURN);
    EXPECT_EQ(f->Q_Item_Pedido->RecordCount(), 2) << testing::PrintToString(erp.Ui().Texts());
    bool mostrado = false;
    erp.Ui().OnModal<TF_DigitacaoPedidoDetalhe>("TF_DigitacaoPedidoDetalhe", [&](TF_DigitacaoPedidoDetalhe& d) {
        mostrado = true;
        EXPECT_TRUE(d.FEdicaoDoRomaneio);
        ASSERT_NE(d.MainTable, nullptr);
        EXPECT_EQ(d.MainTable->State(), db::dsEdit);
        EXPECT_EQ(d.MainTable->RecordCount(), 1);
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("SEQUENCIAL_PEDIDO").AsFloat(), 7701);
        ASSERT_NE(F_DigitacaoPedido, nullptr);
        EXPECT_EQ(F_DigitacaoPedido->origem, "CA");
        EXPECT_FALSE(F_DigitacaoPedido->Visible());
        // The order changes meanwhile: the tab shows it again afterwards.
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 7 WHERE SEQUENCIAL_ITEM_PEDIDO = 77012");
        d.MainTable->Cancel();
        d.SetModalResult(vcl::mrCancel);
    });
    erp.Ui().Click(f->btnEditarPedido);
    EXPECT_TRUE(mostrado) << testing::PrintToString(erp.Ui().Texts());
    EXPECT_EQ(F_DigitacaoPedido, nullptr);
    EXPECT_EQ(F_DigitacaoPedidoDetalhe, nullptr);
    ASSERT_TRUE(f->Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(77012)));
    EXPECT_DOUBLE_EQ(f->Q_Item_Pedido->FieldByName("QUANTIDADE_EXPEDIDO").AsFloat(), 7);
    EXPECT_EQ(f->viewPedidoExpedicao->FocusedColumn(), f->viewPedidoExpedicaoQUANTIDADE_EXPEDIDO);
}

// The order's "Situação do Cliente" box holds its panels one under the other,
// each whole inside the frame: the figures, the due dates with the minimum
// instalment and the credit-request button.
TEST_F(ExpedicaoDemo, TheOrdersCustomerSituationBoxHoldsItsPanelsWhole) {
    vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
    f = F_Faturamento;
    erp.Ui().Act([&] { f->Show(); });
    erp.Ui().Act([&] { f->edtPedidoExpedicao->SetText("7701"); });
    erp.Ui().Press(vcl::VK_RETURN);
    bool mostrado = false;
    erp.Ui().OnModal<TF_DigitacaoPedidoDetalhe>("TF_DigitacaoPedidoDetalhe", [&](TF_DigitacaoPedidoDetalhe& d) {
        mostrado = true;
        vcl::TGroupBox* caixa = d.gbSituacaoCliente;
        std::string geometria;
        int fundo = 0;
        for (vcl::TPanel* p : {d.pnlSituacao, d.pnlVencimentos, d.pnlSituacaoPagamento}) {
            geometria += p->Name() + (p->Visible() ? " " : " (hidden) ") + std::to_string(p->Top) + "+" +
                         std::to_string(p->Height) + "; ";
            if (!p->Visible()) continue;
            EXPECT_GE(p->Top, fundo) << p->Name();
            fundo = p->Top + p->Height;
        }
        geometria += "box " + std::to_string(caixa->Height);
        EXPECT_LE(fundo, caixa->ClientArea().Bottom) << geometria;
        ASSERT_TRUE(d.B_SolicitaCredito->Visible()) << geometria;
        EXPECT_LE(d.B_SolicitaCredito->Top + d.B_SolicitaCredito->Height, d.pnlVencimentos->Height) << geometria;
        EXPECT_LE(d.DBTextMinimoParcela->Top + d.DBTextMinimoParcela->Height, d.pnlVencimentos->Height) << geometria;
        d.MainTable->Cancel();
        d.SetModalResult(vcl::mrCancel);
    });
    erp.Ui().Click(f->btnEditarPedido);
    EXPECT_TRUE(mostrado) << testing::PrintToString(erp.Ui().Texts());
}

}  // namespace faturamento_expedicao_test
