// The order item form's product: the checks and defaults of a typed
// product, the commercial stock and sales quota boxes, the reserved-stock
// average weight, the item's own price table, the commission by right and
// the FIFO campaign offer.
#include "DigitacaoPedidoItens.h"
#include "PedidoDetalheDemo.h"

#include "foundation/C_PesquisaGlobal5.h"
#include "vcl/DBCtrls.h"

namespace itens_test {

class ItemProduto : public ItemForm {
protected:
    void SetUp() override {
        // The base data has to be there first: the script below updates products 1 and 2 without
        // inserting them, and an UPDATE that matches no row changes nothing and raises no error.
        ItemForm::SetUp();
        // Product 2 gets shipping defaults of its own, P and L, which differ from the U and B that
        // stored item 10 carries. That difference lets later tests tell whether the defaults were
        // copied into an item or left alone.
        erp.Script(R"(
            INSERT INTO KORVA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'QUILOGRAMA');
            INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, NOME) VALUES ('M100', 'KG', 'PICANHA');
            INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, NOME) VALUES ('M200', 'KG', 'ALCATRA');
            UPDATE KORVA_VEN.PRODUTO SET CODIGO_MATERIAL = 'M100', CODIGO_UNIDADE_PESO = 'KG' WHERE SEQUENCIAL_PRODUTO = 1;
            UPDATE KORVA_VEN.PRODUTO SET CODIGO_MATERIAL = 'M200', TIPO_UNIDADE_EXPEDICAO = 'P',
                FORMA_EXPEDICAO_PADRAO = 'L', CODIGO_UNIDADE_MEDIDA = 'KG', PERMITE_CARREGAR_PRODUCAO_DIA = 1
             WHERE SEQUENCIAL_PRODUTO = 2;
            INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, SEQUENCIAL_LINHA)
                VALUES (3, 300, 'COSTELA', 2, 4);
            INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (1, 3, 9);
            INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, SEQUENCIAL_LINHA)
                VALUES (4, 400, 'CUPIM', 2, 3);
        )");
    }

    // `acao` in the item form of a new item, or of the stored item 10.
    void NoItem(bool novo, const std::function<void(Produto&)>& acao) {
        Altera([&](Detalhe& d) {
            // The handler is registered before the button is clicked, because the click opens the
            // form modally and the handler runs while that click is still in progress. Registered
            // afterwards it would come too late.
            erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
                acao(f);
                // An action that saved successfully has already closed the form. In the other
                // cases the form is still open and has to be left here so that the modal call can
                // return to the detail.
                if (f.Visible()) erp.Ui().Click(f.B_Sair);
            });
            erp.Ui().Click(novo ? d.B_Adiciona : d.B_Altera);
        });
    }
    // The code typed into the product edit, and the edit left.
    void DigitaProduto(Produto& f, const std::string& codigo) {
        // Typing alone does not run the product checks; they belong to leaving the edit, so focus
        // is moved on to the quantity. A refusal pulls the focus back, which callers can see in
        // ActiveControl.
        erp.Ui().Type(f.Codigo_Produto, codigo);
        erp.Ui().Focus(f.DBEdit2);
    }
    static std::string Txt(db::TDataSet* ds, const char* campo) { return ds->FieldByName(campo).AsString(); }
    static double Num(db::TDataSet* ds, const char* campo) { return ds->FieldByName(campo).AsFloat(); }
};

// ---- product checks and defaults ---------------------------------------------------------------------------------

struct CasoProduto {
    const char* nome;
    // May hold several statements separated by semicolons, as the case with a block and a later
    // release does. An empty text means the seeded data is enough.
    const char* preparo;   // SQL run before the form opens
    const char* codigo;    // typed
    const char* mensagem;  // "" when the product is taken
    // Kept apart from mensagem because a refusal does not have to clear the code: a blocked
    // material shows its message and still leaves 200 in the item, while the price table and line
    // refusals empty the field.
    bool produtoFica;      // the product code stays in the item
};

// Each case is a test of its own with its own SetUp, so a case's SQL is written against the seeded
// data and not against what another case added.
class ProdutoRecusado : public ItemProduto, public ::testing::WithParamInterface<CasoProduto> {};

TEST_P(ProdutoRecusado, MessageAndFocusOrClearedProduct) {
    const CasoProduto& c = GetParam();
    if (*c.preparo) erp.Script(c.preparo);
    NoItem(true, [&](Produto& f) {
        // Messages from opening the order and the form are dropped here. Without this the check
        // that an accepted product shows no text at all could fail because of something said
        // earlier.
        erp.Ui().ClearLog();
        DigitaProduto(f, c.codigo);
        if (*c.mensagem) {
            EXPECT_TRUE(erp.Ui().Shown(c.mensagem)) << c.nome;
            // DigitaProduto has just sent the focus to the quantity, so finding it on the product
            // edit proves that the refusal brought the user back.
            EXPECT_EQ(f.ActiveControl(), f.Codigo_Produto) << c.nome;
        } else {
            EXPECT_TRUE(erp.Ui().Texts().empty()) << c.nome;
        }
        // Both sides are booleans: the field has to be null exactly when the case says the product
        // does not stay. An accepted product and a blocked material therefore both expect a filled
        // field.
        EXPECT_EQ(f.MainTable->FieldByName("CODIGO_PRODUTO").IsNull(), !c.produtoFica) << c.nome;
        // a refused product is never priced
        if (*c.mensagem) {
            EXPECT_TRUE(f.MainTable->FieldByName("VALOR_UNITARIO").IsNull()) << c.nome;
        }
    });
}

// The block history cases pin which row decides: the latest one of the product's own material. A
// block on 01/03 followed by a release on 02/03 accepts the product. In the last case M200 is
// released and M100 blocked on the same date, so a search by date alone could pick the row of M100
// and refuse wrongly. The case names become test names, which is why they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Itens, ProdutoRecusado,
    ::testing::Values(
        CasoProduto{"ForaDaTabela", "", "400", "Este produto não pertence à tabela de preço selecionada ! ", false},
        CasoProduto{"LinhaDeOutroAgente", "",
                    "300", "Este produto pertence a uma linha que não está liberada para o agente.\rVerifique", false},
        CasoProduto{"MaterialBloqueado",
                    "INSERT INTO KORVA_MAT.HISTORICO_BLOQUEIO_MATERIAL (CODIGO_MATERIAL, DATA, TIPO)"
                    " VALUES ('M200', TO_DATE('01/03/2026','DD/MM/YYYY'), 'B')",
                    "200", "Não é possível realizar esta operação com um material bloqueado", true},
        CasoProduto{"LiberadoDepoisDoBloqueio",
                    "INSERT INTO KORVA_MAT.HISTORICO_BLOQUEIO_MATERIAL (CODIGO_MATERIAL, DATA, TIPO)"
                    " VALUES ('M200', TO_DATE('01/03/2026','DD/MM/YYYY'), 'B');"
                    "INSERT INTO KORVA_MAT.HISTORICO_BLOQUEIO_MATERIAL (CODIGO_MATERIAL, DATA, TIPO)"
                    " VALUES ('M200', TO_DATE('02/03/2026','DD/MM/YYYY'), 'D')",
                    "200", "", true},
        // another material blocked at the very moment this one was released
        CasoProduto{"BloqueioDeOutroMaterial",
                    "INSERT INTO KORVA_MAT.HISTORICO_BLOQUEIO_MATERIAL (CODIGO_MATERIAL, DATA, TIPO)"
                    " VALUES ('M200', TO_DATE('01/03/2026','DD/MM/YYYY'), 'D');"
                    "INSERT INTO KORVA_MAT.HISTORICO_BLOQUEIO_MATERIAL (CODIGO_MATERIAL, DATA, TIPO)"
                    " VALUES ('M100', TO_DATE('01/03/2026','DD/MM/YYYY'), 'B')",
                    "200", "", true}),
    [](const ::testing::TestParamInfo<CasoProduto>& i) { return std::string(i.param.nome); });

// Opens a new item twice on the same product with the two settings reversed. With
// PERMITIR_ALTERAR_PRECO at 0 the form fills in the price, with 1 it leaves the field null for the
// user. The agent's discount on the line, 5 and then 0, switches the discount edit independently
// of that.
TEST_F(ItemProduto, NewItemTakesTheProductDefaultsAndThePriceUnlessTheTableLetsItBeTyped) {
    // a table kind that keeps the table's price
    Exec("INSERT INTO KORVA_VEN.TIPO_TABELA (ID_TIPO_TABELA, DESCRICAO, PERMITIR_ALTERAR_PRECO) VALUES (1, 'FIXA', 0)");
    // The kind only takes effect through this link; a TIPO_TABELA row that no price table points
    // to would change nothing in the form.
    Exec("UPDATE KORVA_VEN.TABELA_PRECO SET ID_TIPO_TABELA = 1 WHERE SEQUENCIAL_TABELA_PRECO = 1");
    Exec("UPDATE KORVA_VEN.LINHA_REPRESENTANTE SET DESCONTO = 5");
    NoItem(true, [&](Produto& f) {
        DigitaProduto(f, "200");
        db::TDataSet* i = f.MainTable;
        EXPECT_EQ(Txt(i, "NOME"), "ALCATRA");
        EXPECT_EQ(Txt(i, "TIPO_UNIDADE_MEDIDA"), "P");
        EXPECT_EQ(Txt(i, "MODO_EMBARQUE"), "L");
        EXPECT_EQ(Txt(i, "DESC_UNIDADE_PRODUTO"), "QUILOGRAMA");
        EXPECT_EQ(Txt(i, "CODIGO_UNIDADE_MEDIDA"), "KG");
        EXPECT_DOUBLE_EQ(Num(i, "PERMITE_CARREGAR_PRODUCAO_DIA"), 1);
        EXPECT_DOUBLE_EQ(Num(i, "PRODUTO_ENCOMENDA"), 0);
        EXPECT_DOUBLE_EQ(Num(i, "VALOR_UNITARIO"), 18);  // the minimum over the table price
        EXPECT_TRUE(f.DBEdit5->Enabled());               // the line lets the agent give discounts
    });
    Exec("UPDATE KORVA_VEN.TIPO_TABELA SET PERMITIR_ALTERAR_PRECO = 1");
    Exec("UPDATE KORVA_VEN.LINHA_REPRESENTANTE SET DESCONTO = 0");
    // The list from the first pass is freed and its pointer cleared before the order is opened
    // again, so that the second pass works with a new list and reads the settings changed above.
    // The tests that loop over cases end each pass in the same way.
    lista->Free();
    lista = nullptr;
    NoItem(true, [&](Produto& f) {
        DigitaProduto(f, "200");
        EXPECT_TRUE(f.MainTable->FieldByName("VALOR_UNITARIO").IsNull());  // the user types it
        EXPECT_FALSE(f.DBEdit5->Enabled());
    });
}

// Product 200 brings L as its own shipping mode. Only an export order that is also flagged as
// indirect export turns it into B and locks the choice; export alone keeps L and leaves the radio
// group enabled, so both conditions have to hold together.
TEST_F(ItemProduto, NewItemShipsByHandOnlyWhenTheIndirectExportNotesShow) {
    const struct {
        const char* operacao;
        int indireta;
        const char* modo;
        bool escolhe;  // the shipping mode may still be changed
    } casos[] = {{"VEN", 0, "L", true}, {"EXP", 0, "L", true}, {"EXP", 1, "B", false}};
    // the stored item's 12 kg are linked already, so the form may close
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO,"
         " QUANTIDADE_EXPORTADA, NUMERO_RE) VALUES (1, 10, 12, 'RE')");
    for (const auto& c : casos) {
        // The update has no WHERE, so every order category gets the operation and the flag, and
        // the test need not know which category the order uses. Both values are written in every
        // pass, so nothing carries over from the case before.
        Exec(std::string("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = '") + c.operacao +
             "', VENDA_EXPORTACAO_INDIRETA = " + std::to_string(c.indireta));
        NoItem(true, [&](Produto& f) {
            DigitaProduto(f, "200");  // loaded by the reader unless shipped by hand
            EXPECT_EQ(Txt(f.MainTable, "MODO_EMBARQUE"), c.modo) << c.operacao << c.indireta;
            EXPECT_EQ(f.DedureDBRadioGroup2->Enabled(), c.escolhe) << c.operacao << c.indireta;
        });
        lista->Free();
        lista = nullptr;
    }
}

// Counterpart of the new item test: the same product 200 would give a new item P and L, but the
// stored item keeps U and B. The name and the price do follow the new product.
TEST_F(ItemProduto, ChangedItemKeepsItsDefaultsButIsPricedForItsNewProduct) {
    NoItem(false, [&](Produto& f) {
        db::TDataSet* i = f.MainTable;
        erp.Ui().Act([&] {
            // The field is set and the exit handler called directly instead of typing into the
            // edit, so the test exercises the handler's own treatment of a stored item, whatever
            // state the edit is in.
            i->FieldByName("CODIGO_PRODUTO").SetAsFloat(200);
            f.Codigo_ProdutoExit(nullptr);
        });
        EXPECT_EQ(Txt(i, "TIPO_UNIDADE_MEDIDA"), "U");
        EXPECT_EQ(Txt(i, "MODO_EMBARQUE"), "B");
        EXPECT_EQ(Txt(i, "NOME"), "ALCATRA");
        EXPECT_DOUBLE_EQ(Num(i, "VALOR_UNITARIO"), 18);
    });
}

// The order is tied to entry note 55, whose only material is M200. Product 100 is of material M100
// and is accepted on an ordinary order, yet here it is refused, with the same message as a product
// missing from the price table.
TEST_F(ItemProduto, ReturnOrderOffersAndAcceptsOnlyTheReturnedMaterials) {
    Exec("UPDATE KORVA_VEN.PEDIDO SET NOTA_DEVOLUCAO = 55");
    Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL)"
         " VALUES (1, 55, 'M200')");
    NoItem(true, [&](Produto& f) {
        std::vector<std::string> oferecidos;
        erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) oferecidos.push_back(p.Query->Fields(0).AsString());
            // Collecting the names has moved the query past its last row. It goes back to the
            // first one because OK takes the row the query stands on.
            p.Query->First();
            erp.Ui().Click(p.B_OK);
        });
        erp.Ui().Click(f.B_Produto);
        EXPECT_EQ(oferecidos, std::vector<std::string>{"ALCATRA"});
        EXPECT_EQ(Txt(f.MainTable, "NOME"), "ALCATRA");
        DigitaProduto(f, "100");
        EXPECT_TRUE(erp.Ui().Shown("Este produto não pertence à tabela de preço selecionada !"));
    });
}

// ---- stock boxes and average weight ------------------------------------------------------------------------------

class Estoque : public ItemProduto {
protected:
    void SetUp() override {
        // The warehouse data builds on the products, units and materials of the base fixture, so
        // that one has to run first.
        ItemProduto::SetUp();
        // Warehouse 9 of company 1 holds five boxes of picanha of 20 kg; a
        // shipped box, a voided one and one of warehouse 8 do not count.
        // Item 10 asks for 2 units; order 2 ships 40 kg on the 10th.
        erp.Script(R"(
            INSERT INTO KORVA_MAT.ALMOXARIFADO (ID_ALMOXARIFADO, DESCRICAO, TIPO, CODIGO_EMPRESA) VALUES (9, 'CAMARA', 'P', 1);
            UPDATE KORVA_VEN.PARAMETROS SET ALMOXARIFADO_PADRAO = 9;
            INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, PESO_LIQUIDO, DATA_PRODUCAO, CODIGO_EMPRESA,
                CODIGO_ALMOXARIFADO, EXPEDIDO, CANCELADO) VALUES (1, 1, 20, TO_DATE('01/03/2026','DD/MM/YYYY'), 1, 9, 0, 0);
            INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, PESO_LIQUIDO, DATA_PRODUCAO, CODIGO_EMPRESA,
                CODIGO_ALMOXARIFADO, EXPEDIDO, CANCELADO) VALUES (2, 1, 20, TO_DATE('01/03/2026','DD/MM/YYYY'), 1, 9, 0, 0);
            INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, PESO_LIQUIDO, DATA_PRODUCAO, CODIGO_EMPRESA,
                CODIGO_ALMOXARIFADO, EXPEDIDO, CANCELADO) VALUES (3, 1, 20, TO_DATE('01/03/2026','DD/MM/YYYY'), 1, 9, 0, 0);
            INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, PESO_LIQUIDO, DATA_PRODUCAO, CODIGO_EMPRESA,
                CODIGO_ALMOXARIFADO, EXPEDIDO, CANCELADO) VALUES (4, 1, 18, TO_DATE('01/03/2026','DD/MM/YYYY'), 1, 9, 0, 0);
            INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, PESO_LIQUIDO, DATA_PRODUCAO, CODIGO_EMPRESA,
                CODIGO_ALMOXARIFADO, EXPEDIDO, CANCELADO) VALUES (5, 1, 22, TO_DATE('02/03/2026','DD/MM/YYYY'), 1, 9, 0, 0);
            INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, PESO_LIQUIDO, CODIGO_EMPRESA,
                CODIGO_ALMOXARIFADO, EXPEDIDO, CANCELADO) VALUES (6, 1, 20, 1, 9, 1, 0);
            INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, PESO_LIQUIDO, CODIGO_EMPRESA,
                CODIGO_ALMOXARIFADO, EXPEDIDO, CANCELADO) VALUES (7, 1, 20, 1, 9, 0, 1);
            INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, PESO_LIQUIDO, CODIGO_EMPRESA,
                CODIGO_ALMOXARIFADO, EXPEDIDO, CANCELADO) VALUES (8, 1, 20, 1, 8, 0, 0);
            UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = 2, MODO_EMBARQUE = 'L' WHERE SEQUENCIAL_ITEM_PEDIDO = 10;
            INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,
                SEQUENCIAL_REGIAO_VENDA, DATA_EMISSAO, DATA_EMBARQUE, SITUACAO)
                VALUES (2, 2, 1, 7, 1, 10, TO_DATE('02/03/2026','DD/MM/YYYY'), TO_DATE('10/03/2026','DD/MM/YYYY'), 'E');
            INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,
                TIPO_UNIDADE_MEDIDA, EXPEDIDO) VALUES (20, 2, 1, 40, 'P', 0);
        )");
    }
};

// The setting VERSAO_ESTOQUE_COMERCIAL selects how open orders are deducted. Version 1 takes off
// all of them: 5 - 2 - 2 leaves 1 box, and 100 - 40 - 40 leaves 20 kg. Version 2 looks at the
// delivery day, so an order leaving today ignores order 2, which ships on the 10th, and 3 boxes
// and 60 kg remain.
TEST_F(Estoque, CommercialStockOfBothVersionsLessWhatOpenOrdersHold) {
    struct Caso {
        const char* nome;
        int versao;
        const char* entrega;  // the order's delivery day, none: today
        double caixas, quilos;
        // The default lets the first three cases leave this out. It is still written to the
        // database in every pass, because a rejected order would otherwise stay rejected for the
        // cases after it.
        const char* situacaoPedido2 = "E";
    } casos[] = {
        // every open order of the company: 2 units + 40 kg (2 boxes of 20 kg)
        {"producao", 1, nullptr, 1, 20},
        // shipping today: only item 10 holds its part
        {"comercialHoje", 2, nullptr, 3, 60},
        {"comercialDia10", 2, "10/03/2026", 1, 20},
        // a rejected order will not ship: its 40 kg are free again
        {"producaoPedidoReprovado", 1, nullptr, 3, 60, "R"},
        {"comercialDia10PedidoReprovado", 2, "10/03/2026", 3, 60, "R"},
    };
    // Saving the order before the item opens checks the delivery day.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET DIAS_MAXIMO_ENTREGA = 30");
    for (const Caso& c : casos) {
        // The expectations sit inside the modal handler, so if the form never opened they would be
        // skipped without a sound. The flag is checked after the click to turn that into a
        // failure.
        bool visto = false;
        Exec("UPDATE KORVA.CONFIG_KORVA SET VERSAO_ESTOQUE_COMERCIAL = " + std::to_string(c.versao));
        Exec(std::string("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = '") + c.situacaoPedido2 + "' WHERE SEQUENCIAL_PEDIDO = 2");
        // A case without a delivery day writes a real NULL rather than leaving the column alone,
        // so a date set by an earlier case cannot survive into it.
        Exec(std::string("UPDATE KORVA_VEN.PEDIDO SET DATA_ENTREGA = ") +
             (c.entrega ? "TO_DATE('" + std::string(c.entrega) + "','DD/MM/YYYY')" : std::string("NULL")) +
             " WHERE SEQUENCIAL_PEDIDO = 1");
        Altera([&](Detalhe& d) {
            erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
                visto = true;
                // The two stock panels exclude each other. Without a sales quota on the order's
                // category the warehouse stock is shown; the quota test below expects the reverse.
                EXPECT_TRUE(f.gbEstoqueVirtual->Visible()) << c.nome;
                EXPECT_FALSE(f.gbEstoqueDisponibilidade->Visible()) << c.nome;
                ASSERT_FALSE(f.Q_Estoque_venda->IsEmpty()) << c.nome;
                EXPECT_NEAR(Num(f.Q_Estoque_venda, "DISPONIVEL_CAIXA"), c.caixas, 1e-9) << c.nome;
                EXPECT_NEAR(Num(f.Q_Estoque_venda, "DISPONIVEL_PESO"), c.quilos, 1e-9) << c.nome;
                EXPECT_EQ(Txt(f.Q_Estoque_venda, "UNIDADE_MEDIDA"), "KG");
                // a box taken by another order shows after the refresh
                Exec("UPDATE KORVA_PCP.LOTE_ENTRADA SET EXPEDIDO = 1 WHERE ID_LOTE_ENTRADA = 1");
                erp.Ui().Click(f.btnAtualizaEstoque);
                EXPECT_NEAR(Num(f.Q_Estoque_venda, "DISPONIVEL_CAIXA"), c.caixas - 1, 1e-9) << c.nome;
                // The change was made directly in the database and outlives the form, so the box
                // is put back for the next case, which counts on five.
                Exec("UPDATE KORVA_PCP.LOTE_ENTRADA SET EXPEDIDO = 0 WHERE ID_LOTE_ENTRADA = 1");
                erp.Ui().Click(f.B_Sair);
            });
            erp.Ui().Click(d.B_Altera);
        });
        EXPECT_TRUE(visto) << c.nome;
        lista->Free();
        lista = nullptr;
    }
}

// Follows one quota through the places the form looks for it: the order's own region, another
// region of the same sector, and finally the campaign the item belongs to. The result may go below
// zero: 35 - 2 - 33.33 is about -0.33 units, and it is shown as it is instead of being cut off at
// zero.
TEST_F(Estoque, SalesQuotaOfTheRegionOrItsSectorOrTheCampaign) {
    // This switch on the order's category makes the form show the quota panel in place of the
    // warehouse stock.
    Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET UTILIZA_COTA_ESTOQUE = 1");
    erp.Script(R"(
        INSERT INTO KORVA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME, SEQUENCIAL_SETOR_VENDA) VALUES (11, 'NORTE 2', 1);
        INSERT INTO KORVA_VEN.DISPONIBILIDADE_VENDA (ID_DISPONIBILIDADE_VENDA, CODIGO_EMPRESA, DATA)
            VALUES (1, 1, TO_DATE('02/03/2026','DD/MM/YYYY'));
        INSERT INTO KORVA_VEN.DISPONIBILIDADE_PRODUTO (ID_DISPONIBILIDADE_PRODUTO, ID_DISPONIBILIDADE_VENDA, SEQUENCIAL_PRODUTO)
            VALUES (1, 1, 1);
        INSERT INTO KORVA_VEN.DISPONIBILIDADE_REGIAO (ID_DISPONIBILIDADE_REGIAO, ID_DISPONIBILIDADE_PRODUTO,
            SEQUENCIAL_REGIAO_VENDA, QUANTIDADE_INICIAL, QUANTIDADE_REALOCADA) VALUES (1, 1, 10, 30, 5);
        INSERT INTO KORVA_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, CODIGO_EMPRESA, DESCRICAO, DATA_VIGENCIA_INICIAL,
            DATA_VIGENCIA_FINAL) VALUES (5, 1, 'FIFO PICANHA', TO_DATE('01/03/2026','DD/MM/YYYY'), TO_DATE('05/03/2026','DD/MM/YYYY'));
        INSERT INTO KORVA_VEN.CAMPANHA_FIFO_ITEM (ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO, PRECO_FIFO, QUANTIDADE_CAMPANHA)
            VALUES (5, 1, 10, 12);
    )");
    struct Caso {
        const char* nome;
        // The statements add up, because nothing is undone between the cases, so their order
        // matters. The case of the other sector only works because the case before it has already
        // moved the quota to region 11; run alone, it would still find the quota on region 10.
        const char* preparo;
        // Units that remain, derived in the table from quota, item 10 and order 2. In the campaign
        // case the quota is the campaign's 12, and only item 10 belongs to it, so order 2 no
        // longer counts and 10 are left.
        double volumes;
        const char* situacaoPedido2 = "E";
    } casos[] = {
        // 35 for the region less the 2 units of item 10 (order 2 is also of the day: 40 kg = 33.3 units)
        {"regiao", "", 35 - 2 - 40 / 1.2},
        // a rejected order gives its units back to the quota
        {"regiaoPedidoReprovado", "", 35 - 2, "R"},
        {"setor", "UPDATE KORVA_VEN.DISPONIBILIDADE_REGIAO SET SEQUENCIAL_REGIAO_VENDA = 11", 35 - 2 - 40 / 1.2},
        // no quota left for the order's region or sector: what it sold is over the quota
        {"outroSetor", "UPDATE KORVA_FIN.REGIAO_VENDA SET SEQUENCIAL_SETOR_VENDA = 2 WHERE SEQUENCIAL_REGIAO_VENDA = 11",
         0 - 2 - 40 / 1.2},
        {"campanha", "UPDATE KORVA_VEN.ITEM_PEDIDO SET ID_CAMPANHA_FIFO = 5 WHERE SEQUENCIAL_ITEM_PEDIDO = 10", 12 - 2},
    };
    for (const Caso& c : casos) {
        if (*c.preparo) Exec(c.preparo);
        // Written for every case so that the rejection in the second one is taken back before the
        // third.
        Exec(std::string("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = '") + c.situacaoPedido2 + "' WHERE SEQUENCIAL_PEDIDO = 2");
        bool visto = false;
        Altera([&](Detalhe& d) {
            erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
                visto = true;
                EXPECT_TRUE(f.gbEstoqueDisponibilidade->Visible()) << c.nome;
                EXPECT_FALSE(f.gbEstoqueVirtual->Visible()) << c.nome;
                ASSERT_TRUE(f.Q_Disponibilidade->Active()) << c.nome;
                // 40 kg at 1.2 kg a unit is no exact number, so the comparison needs a tolerance.
                EXPECT_NEAR(Num(f.Q_Disponibilidade, "DISPONIVEL"), c.volumes, 1e-6) << c.nome;
                // The weight is the same balance at the product's net weight of 1.2 kg a unit, so
                // it turns negative together with the units. At 33 units it is 39.6 kg.
                EXPECT_NEAR(Num(f.Q_Disponibilidade, "DISPONIVEL_PESO"), c.volumes * 1.2, 1e-6) << c.nome;
                erp.Ui().Click(f.B_Sair);
            });
            erp.Ui().Click(d.B_Altera);
        });
        EXPECT_TRUE(visto) << c.nome;
        lista->Free();
        lista = nullptr;
    }
}

// The average of the boxes is used only when reserved stock is switched on and boxes are left.
// Otherwise the label shows the product's net weight of 1.2 kg. The case that ships every box has
// to stay last, since it empties the warehouse for good.
TEST_F(Estoque, AverageWeightOfReservedStockFallsBackToTheNetWeight) {
    struct Caso {
        const char* nome;
        int reservado;
        const char* preparo;
        const char* media;
    } casos[] = {
        {"caixasEmEstoque", 1, "", "20,000"},  // (3 x 20 + 18 + 22) / 5
        {"semReserva", 0, "", "1,200"},
        {"semCaixas", 1, "UPDATE KORVA_PCP.LOTE_ENTRADA SET EXPEDIDO = 1", "1,200"},
    };
    for (const Caso& c : casos) {
        Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_ESTOQUE_RESERVADO = " + std::to_string(c.reservado));
        if (*c.preparo) Exec(c.preparo);
        Altera([&](Detalhe& d) {
            erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
                EXPECT_EQ(f.lbDescMedia->Caption(), "Peso Médio :") << c.nome;
                EXPECT_EQ(f.lbMedia->Caption(), c.media) << c.nome;
                // The factor 2 is the quantity that the stock fixture gives item 10. MediaPeso is
                // the weight of the whole item, while xPeso is that of one unit.
                EXPECT_DOUBLE_EQ(f.MediaPeso, f.xPeso * 2) << c.nome;
                erp.Ui().Click(f.B_Sair);
            });
            erp.Ui().Click(d.B_Altera);
        });
        lista->Free();
        lista = nullptr;
    }
}

// The order's total moves by the item's value as the order counts its
// items (the grid's value: before the discount, at the stored average
// weight): a discounted item, or units at a per-kilo price weighed from
// reserved stock, added, changed, saved unchanged twice and deleted, leave
// the total the sum of the grid after every step.
TEST_F(ItemProduto, OrdersTotalFollowsTheItemsGridValueThroughEveryEdit) {
    // Each case runs the whole life of one item within a single open detail, so the total is
    // carried from step to step and an error made in one step would show in the next ones too.
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* tipo;  // the item's unit type
        double desconto;
        // One entry for each check, in the order added, changed, saved, saved again, deleted.
        // Units in the second case count 10 x 1.5 kg x 20 = 300 and then 12 x 1.5 x 20 = 360; the
        // form's own average of 1.4 kg would give 280. In the first case the 3 % discount leaves
        // the 200 untouched.
        double valores[5];  // the item's part of the order's total after each step
    } casos[] = {
        // 10 kg at 20,00 less 3 %: the grid shows 200,00, then 240,00
        {"desconto", "", "P", 3, {200, 240, 240, 240, 0}},
        // 10 units at 20,00 a kilo: the form weighs them at the boxes' 1,4 kg,
        // the grid at the product's 1,5 kg
        {"unidadePorQuiloDoEstoqueReservado",
         "INSERT INTO KORVA_MAT.ALMOXARIFADO (ID_ALMOXARIFADO, DESCRICAO, TIPO, CODIGO_EMPRESA) VALUES (9, 'CAMARA', 'P', 1);"
         "UPDATE KORVA_VEN.PARAMETROS SET ALMOXARIFADO_PADRAO = 9, UTILIZA_ESTOQUE_RESERVADO = 1;"
         "INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, PESO_LIQUIDO, DATA_PRODUCAO,"
         " CODIGO_EMPRESA, CODIGO_ALMOXARIFADO, EXPEDIDO, CANCELADO)"
         " VALUES (1, 2, 1.3, TO_DATE('01/03/2026','DD/MM/YYYY'), 1, 9, 0, 0);"
         "INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, PESO_LIQUIDO, DATA_PRODUCAO,"
         " CODIGO_EMPRESA, CODIGO_ALMOXARIFADO, EXPEDIDO, CANCELADO)"
         " VALUES (2, 2, 1.5, TO_DATE('01/03/2026','DD/MM/YYYY'), 1, 9, 0, 0);",
         "U", 0, {300, 360, 360, 360, 0}},
    };
    // The deletion at the end of each case asks for confirmation. The answer is set once for both
    // cases, before any of them can ask.
    erp.Ui().AnswerAlways("Deseja excluir registro?", vcl::mrYes);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.preparo) erp.Script(c.preparo);
        Altera([&](Detalhe& d) {
            // The order already holds item 10, so the checks compare against the total before the
            // first edit and not against zero.
            const double inicial = Num(d.MainTable, "VALOR_TOTAL");
            int passo = 0;
            auto confere = [&](const char* etapa) {
                // The items are read again before comparing, so that the grid's sum comes from the
                // stored rows. The order's total was moved step by step by the edits, and the two
                // ways of reaching the figure have to agree.
                d.ReabreItens();
                EXPECT_NEAR(Num(d.MainTable, "VALOR_TOTAL"), inicial + c.valores[passo], 1e-9) << etapa;
                EXPECT_NEAR(Num(d.MainTable, "VALOR_TOTAL"), Num(d.Q_Item_Pedido, "VALOR_TOTAL_GERAL_PEDIDO"), 1e-9)
                    << etapa;
                // The next check reads the next entry of valores, so adding or moving a step means
                // changing that array as well.
                ++passo;
            };
            // Unlike the fixture's helper this one works in the detail that is already open.
            // Reopening the order between the steps could hide a total that had drifted in memory.
            auto noItem = [&](bool novo, const std::function<void(Produto&)>& acao) {
                erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
                    acao(f);
                    // Each action is expected to end in a save that closes the form. If it does
                    // not, the messages shown are printed, as they tell which check stopped it.
                    EXPECT_FALSE(f.Visible()) << testing::PrintToString(erp.Ui().Texts());
                    if (f.Visible()) erp.Ui().Click(f.B_Sair);
                });
                // The change button works on the current grid row, and the order also holds item
                // 10. Without this step the wrong item could be opened.
                if (!novo) d.Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", 2);
                erp.Ui().Click(novo ? d.B_Adiciona : d.B_Altera);
            };
            noItem(true, [&](Produto& f) {
                DigitaProduto(f, "200");
                // The product comes first because leaving its edit fills in the unit type and the
                // price of 200. The case's own type, the price of 20 and the discount then replace
                // those defaults; in the other order they would be overwritten.
                erp.Ui().Act([&] {
                    db::TDataSet* i = f.MainTable;
                    i->FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString(c.tipo);
                    i->FieldByName("QUANTIDADE").SetAsFloat(10);
                    i->FieldByName("VALOR_UNITARIO").SetAsFloat(20);
                    i->FieldByName("DESCONTO").SetAsFloat(c.desconto);
                });
                erp.Ui().Click(f.B_Grava);
            });
            confere("added");
            noItem(false, [&](Produto& f) {
                erp.Ui().Type(f.DBEdit2, "12");
                erp.Ui().Click(f.B_Grava);
            });
            confere("changed");
            for (const char* etapa : {"saved unchanged", "saved unchanged again"}) {
                // through the unit price, whose exit saves the item
                noItem(false, [&](Produto& f) {
                    erp.Ui().Focus(f.DBEdit3);
                    erp.Ui().Focus(f.DBEdit2);
                });
                confere(etapa);
            }
            d.Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", 2);
            erp.Ui().Click(d.B_Exclui);
            confere("deleted");
        });
        // Only item 10 is left, so the next case starts with the same items as this one.
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO"), 1);
        lista->Free();
        lista = nullptr;
    }
}

// A shipped item is worth its shipped weight until its save changes what
// was shipped of it: raised above what was ordered it is no longer shipped
// and counts its new quantity, re-billed lower its shipped weight follows
// the quantity. The change the credit limits weigh and the order's total
// takes is the one the grid shows once the item is written.
TEST_F(ItemProduto, ShippedItemsChangeIsTheOneItsGridValueMakes) {
    // The refused and the accepted case differ by a single cent of room. Going from 95 kg to 120
    // kg at 20,00 adds 500,00, so room for 499.99 refuses the change and room for exactly 500
    // accepts it: reaching the limit is allowed. Counting from the 100 kg ordered would add only
    // 400 and let both pass.
    struct Caso {
        const char* nome;
        const char* origem;  // the screen the order list was opened from
        double pesoExpedido;
        const char* quantidade;  // typed over the 100 kg ordered
        double folga;            // the per-order limit over the order's total; 0: none
        bool recusado;
        double variacao;  // what the order's total moves by
    } casos[] = {
        // 95 kg shipped at 20,00 (1.900,00); 120 kg are 2.400,00
        {"expedidoAlemDoLimite", nullptr, 95, "120", 499.99, true, 0},
        {"expedidoAteOLimite", nullptr, 95, "120", 500, false, 500},
        // re-billing 80 of the 100 kg shipped: 2.000,00 down to 1.600,00
        {"refaturadoAMenos", "BO", 100, "80", 0, false, -400},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The lots go before the item they belong to. Both are inserted again below under the same
        // keys, so rows left by the case before would clash or carry its changed quantity along.
        Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO_LOTE");
        Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 11");
        // The limit is cleared before the order opens, since the new one depends on the order's
        // total and can only be worked out once the detail has shown it. The re-billing case keeps
        // this 0.
        Exec("UPDATE KORVA_FIN.CLIENTE SET LIMITE_PEDIDO = 0");
        // Weighed by the label reader: its lots read, 100 kg ordered.
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
             " QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO, MODO_EMBARQUE, QUANTIDADE_PESO,"
             " QUANTIDADE_EXPEDIDO) VALUES (11, 1, 2, 100, 20, 'P', 1, 'L', " + std::to_string(c.pesoExpedido) + ", 64)");
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 11)");
        // The refusal of the first case would otherwise still be in the log and make the second
        // look refused as well.
        erp.Ui().ClearLog();
        Altera(
            [&](Detalhe& d) {
                const double inicial = Num(d.MainTable, "VALOR_TOTAL");
                if (c.folga > 0) {
                    Exec("UPDATE KORVA_FIN.CLIENTE SET LIMITE_PEDIDO = " + std::to_string(inicial + c.folga) +
                         " WHERE CODIGO_CLIENTE = 7");
                    // The limit was written straight to the database while the detail was open, so
                    // the detail has to load the customer's credit again before the item is saved.
                    d.atualizaCreditoCliente();
                }
                erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
                    erp.Ui().Type(f.DBEdit2, c.quantidade);
                    erp.Ui().Click(f.B_Grava);
                    // A refused change leaves the form open with the typed quantity in it; an
                    // accepted one closes it.
                    EXPECT_EQ(f.Visible(), c.recusado) << testing::PrintToString(erp.Ui().Texts());
                    if (f.Visible()) erp.Ui().Click(f.B_Sair);
                });
                ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 11));
                erp.Ui().Click(d.B_Altera);
                // The form is modal, so by the time the click returns the save has been tried and
                // its messages are in the log.
                EXPECT_EQ(erp.Ui().Shown("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"), c.recusado)
                    << testing::PrintToString(erp.Ui().Texts());
                d.ReabreItens();
                EXPECT_NEAR(Num(d.MainTable, "VALOR_TOTAL"), inicial + c.variacao, 1e-9);
                EXPECT_NEAR(Num(d.MainTable, "VALOR_TOTAL"), Num(d.Q_Item_Pedido, "VALOR_TOTAL_GERAL_PEDIDO"), 1e-9);
            },
            c.origem);
        // A refusal must not have reached the database: the stored quantity is still the 100 kg
        // ordered, not the 120 typed.
        EXPECT_DOUBLE_EQ(Valor("SELECT QUANTIDADE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 11"),
                         c.recusado ? 100 : std::stod(c.quantidade));
        lista->Free();
        lista = nullptr;
    }
}

// Re-billing a unit item weighs its new quantity at the product's weight
// per unit, as the order's weight does: a box product's net weight is
// spread over its packaging once.
TEST_F(ItemProduto, RebilledUnitItemWeighsItsQuantityAtTheWeightPerUnit) {
    // With the weight unit KG the net weight counts per unit: 5 x 20 = 100 kg, and the packaging
    // of 10 plays no part. With UN it is the weight of the whole box: 12 kg over 6 units is 2 kg
    // each, so 5 units weigh 10 kg. Spreading it over the packaging twice would give about 1.67
    // kg.
    const struct {
        const char* unidadePeso;
        double pesoLiquido, embalagem, peso;
    } casos[] = {{"KG", 20, 10, 100}, {"UN", 12, 6, 10}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.unidadePeso);
        Exec("UPDATE KORVA_VEN.PRODUTO SET CODIGO_UNIDADE_PESO = '" + std::string(c.unidadePeso) +
             "', PESO_LIQUIDO = " + std::to_string(c.pesoLiquido) +
             ", QUANTIDADE_EMBALAGEM = " + std::to_string(c.embalagem) + " WHERE SEQUENCIAL_PRODUTO = 1");
        // The stored weight is emptied so that the value read at the end can only come from this
        // pass's save, and the quantity goes back to 10 after the previous pass set it to 5.
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = 10, QUANTIDADE_PESO = NULL WHERE SEQUENCIAL_ITEM_PEDIDO = 10");
        Altera(
            [&](Detalhe& d) {
                erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
                    erp.Ui().Type(f.DBEdit2, "5");
                    erp.Ui().Click(f.B_Grava);
                    EXPECT_FALSE(f.Visible()) << testing::PrintToString(erp.Ui().Texts());
                    if (f.Visible()) erp.Ui().Click(f.B_Sair);
                });
                ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 10));
                erp.Ui().Click(d.B_Altera);
            },
            "BO");
        EXPECT_NEAR(Valor("SELECT QUANTIDADE_PESO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 10"), c.peso,
                    1e-9);
        lista->Free();
        lista = nullptr;
    }
}

// A shipped item sold by weight keeps the average weight of its shipped
// boxes, which the cuts and the distribution divide its kilos by.
TEST_F(ItemProduto, ShippedWeightItemStoresTheAverageWeightOfItsBoxes) {
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
         " QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO, MODO_EMBARQUE, QUANTIDADE_PESO,"
         " QUANTIDADE_EXPEDIDO) VALUES (11, 1, 2, 1000, 20, 'P', 1, 'L', 1000, 50)");
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 11)");
    Altera([&](Detalhe& d) {
        erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
            // For this shipped item the label shows the shipped quantity of 50 and not the average
            // weight of 20 that the save stores.
            EXPECT_EQ(f.lbMedia->Caption(), "50");
            erp.Ui().Click(f.B_Grava);
            EXPECT_FALSE(f.Visible()) << testing::PrintToString(erp.Ui().Texts());
            if (f.Visible()) erp.Ui().Click(f.B_Sair);
        });
        ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 11));
        erp.Ui().Click(d.B_Altera);
    });
    EXPECT_NEAR(Valor("SELECT PESO_MEDIO_ESTOQUE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 11"), 20,
                1e-9);
}

// ---- the item's price table --------------------------------------------------------------------------------------

TEST_F(ItemProduto, PriceTableOfTheItemIsCheckedOnlyWhenItChanges) {
    // Tables 3 and 4 are offered in the list but fail when chosen. Table 3 is limited to payment
    // condition 9, which is not the order's, and the latest event of table 4 is the block of
    // 01/03, after its release in February. Table 2 has no condition rows, which means any
    // condition will do.
    erp.Script(R"(
        UPDATE KORVA.CONFIG_KORVA SET MULTI_TABELA_APP_PEDIDO = 1;
        UPDATE KORVA_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = 0;
        INSERT INTO KORVA_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, CODIGO_REPRESENTANTE) VALUES (2, 1);
        INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA, TIPO_PRECO,
            CANCELADO) VALUES (3, 'C3', 'TABELA A PRAZO', 1, 'CA', 0);
        INSERT INTO KORVA_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (3, 9);
        INSERT INTO KORVA_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, CODIGO_REPRESENTANTE) VALUES (3, 1);
        INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA, TIPO_PRECO,
            CANCELADO) VALUES (4, 'D4', 'TABELA SUSPENSA', 1, 'UN', 0);
        INSERT INTO KORVA_VEN.OCORRENCIA_TABELA_PRECO (ID_OCORRENCIA_TABELA_PRECO, SEQUENCIAL_TABELA_PRECO, DATA, SITUACAO)
            VALUES (1, 4, TO_DATE('01/02/2026','DD/MM/YYYY'), 'L');
        INSERT INTO KORVA_VEN.OCORRENCIA_TABELA_PRECO (ID_OCORRENCIA_TABELA_PRECO, SEQUENCIAL_TABELA_PRECO, DATA, SITUACAO)
            VALUES (2, 4, TO_DATE('01/03/2026','DD/MM/YYYY'), 'B');
        INSERT INTO KORVA_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, CODIGO_REPRESENTANTE) VALUES (4, 1);
    )");
    NoItem(true, [&](Produto& f) {
        EXPECT_TRUE(f.pnlTabelaPreco->Visible());
        EXPECT_TRUE(f.cmbTabelaPreco->Enabled());
        EXPECT_EQ(f.Q_TabelaPreco->RecordCount(), 4);
        EXPECT_DOUBLE_EQ(Num(f.MainTable, "SEQUENCIAL_TABELA_PRECO"), 1);  // the order's
        DigitaProduto(f, "200");
        erp.Ui().ClearLog();
        struct Caso {
            const char* tabela;
            // Three meanings share this field. A null pointer means the choice changed nothing and
            // the product stays; an empty text means the table was taken silently and the product
            // cleared; any other text is the refusal shown, and that clears the product too.
            const char* mensagem;
        } casos[] = {
            {"TABELA GERAL", nullptr},  // the table in use: nothing happens
            {"TABELA BASE", ""},        // any condition: taken, the product chosen again
            {"TABELA A PRAZO", "Esta Condição de Pagamento informada no Pedido não está cadastrada para a tabela"},
            {"TABELA SUSPENSA", "Não é possível realizar esta operação com uma Tabela Bloqueada!"},
        };
        for (const Caso& c : casos) {
            // Every real change of table clears the product, so it is put back before the next
            // choice. Otherwise the check for a cleared product would pass on what the case before
            // had left.
            if (f.MainTable->FieldByName("CODIGO_PRODUTO").IsNull())
                erp.Ui().Act([&] { f.MainTable->FieldByName("CODIGO_PRODUTO").SetAsFloat(200); });
            erp.Ui().ClearLog();
            erp.Ui().Select(f.cmbTabelaPreco, c.tabela);
            // Holds after a refusal as well: the list and the item must never point to different
            // tables, or the user would see one table while the item is priced from another.
            EXPECT_DOUBLE_EQ(Num(f.Q_TabelaPreco, "SEQUENCIAL_TABELA_PRECO"),
                             Num(f.MainTable, "SEQUENCIAL_TABELA_PRECO")) << c.tabela;
            EXPECT_EQ(f.MainTable->FieldByName("CODIGO_PRODUTO").IsNull(), c.mensagem != nullptr) << c.tabela;
            if (c.mensagem && *c.mensagem) {
                EXPECT_TRUE(erp.Ui().Shown(c.mensagem)) << c.tabela;
            } else {
                EXPECT_TRUE(erp.Ui().Texts().empty()) << c.tabela;
            }
        }
    });
    // a customer with tables of its own is offered only those
    Exec("INSERT INTO KORVA_FIN.CLIENTE_TABELA_PRECO (CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO) VALUES (7, 2)");
    lista->Free();
    lista = nullptr;
    NoItem(true, [&](Produto& f) {
        // Four tables were offered before. The customer's single row in CLIENTE_TABELA_PRECO cuts
        // them down to that table, even though the agent is still allowed the others.
        ASSERT_EQ(f.Q_TabelaPreco->RecordCount(), 1);
        EXPECT_EQ(Txt(f.Q_TabelaPreco, "DESCRICAO"), "TABELA BASE");
    });
}

// The right to type the price is settled by the table in force when the form opens. Table 2 has no
// kind and would leave the price empty, but the form opened on table 1, which keeps its price, so
// choosing table 2 still fills the price in.
TEST_F(ItemProduto, AnotherTableOfTheItemKeepsWhetherTheTypedPriceWasProtectedWhenTheFormOpened) {
    // the order's table keeps its price; the item's other table would let it be typed
    erp.Script(R"(
        UPDATE KORVA.CONFIG_KORVA SET MULTI_TABELA_APP_PEDIDO = 1;
        UPDATE KORVA_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = 0;
        INSERT INTO KORVA_VEN.TIPO_TABELA (ID_TIPO_TABELA, DESCRICAO, PERMITIR_ALTERAR_PRECO) VALUES (1, 'FIXA', 0);
        UPDATE KORVA_VEN.TABELA_PRECO SET ID_TIPO_TABELA = 1 WHERE SEQUENCIAL_TABELA_PRECO = 1;
        INSERT INTO KORVA_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, CODIGO_REPRESENTANTE) VALUES (2, 1);
        INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO, PRECO_MINIMO)
            VALUES (2, 2, 25, 22);
    )");
    NoItem(true, [&](Produto& f) {
        EXPECT_FALSE(f.PermiteAlterarPreco(1));
        EXPECT_TRUE(f.PermiteAlterarPreco(2));
        // The table is chosen before the product is typed, because changing the table clears the
        // product.
        erp.Ui().Select(f.cmbTabelaPreco, "TABELA BASE");
        EXPECT_DOUBLE_EQ(Num(f.MainTable, "SEQUENCIAL_TABELA_PRECO"), 2);
        DigitaProduto(f, "200");
        // 22 is the minimum price on table 2, taken before its price of 25, just as 18 is the
        // minimum on table 1.
        EXPECT_DOUBLE_EQ(Num(f.MainTable, "VALOR_UNITARIO"), 22);  // priced from the new table
    });
}

// A stored item is priced again from the table it was saved on: the
// order's, or another one, also after that table left the list; never from
// the table the list happens to start with.
TEST_F(ItemProduto, StoredItemIsPricedAgainFromTheTableItWasSavedOn) {
    erp.Script(R"(
        UPDATE KORVA.CONFIG_KORVA SET MULTI_TABELA_APP_PEDIDO = 1;
        UPDATE KORVA_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = 0;
        INSERT INTO KORVA_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, CODIGO_REPRESENTANTE) VALUES (2, 1);
        INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO, PRECO_MINIMO)
            VALUES (2, 2, 25, 22);
        UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_TABELA_PRECO = 2;
        INSERT INTO KORVA_VEN.TIPO_TABELA (ID_TIPO_TABELA, DESCRICAO, PERMITIR_ALTERAR_PRECO) VALUES (1, 'FIXA', 0);
        UPDATE KORVA_VEN.TABELA_PRECO SET ID_TIPO_TABELA = 1;
    )");
    // The order is on table 2, where the product costs 22, while table 1 has it at 18. The
    // different prices show which table was used. The last case also cancels table 1 after the
    // save, and the item still has to be priced from it.
    const struct {
        const char* escolhida;  // the table picked for the new item; nullptr: the order's stays
        double guardada;        // the item's own table as stored, 0 for none
        bool cancelada;         // that table cancelled before the item is opened again
        double preco;           // the table's price of the product
    } casos[] = {{nullptr, 0, false, 22}, {"TABELA GERAL", 1, false, 18}, {"TABELA GERAL", 1, true, 18}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.escolhida ? c.escolhida : "tabela do pedido") + (c.cancelada ? " cancelada" : ""));
        // Removes the item saved by the case before and brings back a cancelled table, so that
        // each case can pick TABELA GERAL again.
        Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 2");
        Exec("UPDATE KORVA_VEN.TABELA_PRECO SET CANCELADO = 0");
        NoItem(true, [&](Produto& f) {
            // the list starts with the other table
            f.Q_TabelaPreco->First();
            ASSERT_EQ(Txt(f.Q_TabelaPreco, "DESCRICAO"), "TABELA GERAL");
            if (c.escolhida) erp.Ui().Select(f.cmbTabelaPreco, c.escolhida);
            DigitaProduto(f, "200");
            EXPECT_DOUBLE_EQ(Num(f.MainTable, "VALOR_UNITARIO"), c.preco);
            erp.Ui().Type(f.DBEdit2, "4");
            erp.Ui().Click(f.B_Grava);
            EXPECT_FALSE(f.Visible());
        });
        lista->Free();
        lista = nullptr;
        // NVL turns a missing table into 0. An item that stays on the order's table stores none of
        // its own, so the first case expects 0 although the order is on table 2.
        EXPECT_DOUBLE_EQ(Valor("SELECT NVL(SEQUENCIAL_TABELA_PRECO, 0) FROM KORVA_VEN.ITEM_PEDIDO"
                               " WHERE SEQUENCIAL_PRODUTO = 2"),
                         c.guardada);
        // A price that neither table has, so finding 18 or 22 later proves that the form fetched
        // it again and did not just keep the stored one.
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 1 WHERE SEQUENCIAL_PRODUTO = 2");
        if (c.cancelada) Exec("UPDATE KORVA_VEN.TABELA_PRECO SET CANCELADO = 1 WHERE SEQUENCIAL_TABELA_PRECO = 1");
        // a quantity negotiated per item prices the stored item again as it changes
        bool mostrado = false;
        Altera([&](Detalhe& d) {
            erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
                mostrado = true;
                // The flag lives on the order list and is set while the form is open, before the
                // quantity changes. It makes leaving the quantity price a stored item anew.
                d.Lista()->vQtdeNegociadaPorItem = true;
                erp.Ui().Type(f.DBEdit2, "6");
                erp.Ui().Focus(f.DBEdit3);
                EXPECT_DOUBLE_EQ(Num(f.MainTable, "VALOR_UNITARIO"), c.preco);
                // With table 1 cancelled the list offers only table 2, yet the price above still
                // came from table 1. Pricing therefore cannot depend on the item's table being in
                // the list.
                EXPECT_EQ(f.Q_TabelaPreco->RecordCount(), c.cancelada ? 1 : 2);
                if (!c.cancelada) {
                    // An item without a table of its own, stored as 0 here, has to show the
                    // order's table, which is 2.
                    EXPECT_DOUBLE_EQ(Num(f.Q_TabelaPreco, "SEQUENCIAL_TABELA_PRECO"), c.guardada ? c.guardada : 2);
                }
                erp.Ui().Click(f.B_Sair);
            });
            ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", 2));
            erp.Ui().Click(d.B_Altera);
        });
        EXPECT_TRUE(mostrado);
        lista->Free();
        lista = nullptr;
    }
}

TEST_F(ItemProduto, WithoutTablesPerItemThePanelIsHiddenAndTheOrdersTableRules) {
    NoItem(true, [&](Produto& f) {
        EXPECT_FALSE(f.pnlTabelaPreco->Visible());
        // With the panel hidden there is no table to choose, so the check has to answer true;
        // otherwise no item could be saved under this setting.
        EXPECT_TRUE(f.validaTabelaPrecoItem());
        DigitaProduto(f, "200");
        EXPECT_EQ(Txt(f.MainTable, "NOME"), "ALCATRA");
    });
}

// ---- commission --------------------------------------------------------------------------------------------------

class Comissao : public ItemProduto {
protected:
    void SetUp() override {
        ItemProduto::SetUp();
        // Two percentages apply on table 1: a general row of 2 % without a product, and 2.5 % for
        // product 2. The tests can thus tell a proposal for the product from the general one. Mode
        // 0 forbids lowering the commission, and the stored item starts at 2 %.
        erp.Script(R"(
            UPDATE KORVA_VEN.PARAMETROS SET ALTERA_COMISSAO_ITEM_PEDIDO = 1;
            UPDATE KORVA.CONFIG_KORVA SET UTILIZA_COMISSAO_PEDIDO = 0;
            UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_VISUALIZAR_COMISSAO = 1, MODO_ALTERACAO_COMISSAO = '0';
            INSERT INTO KORVA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (1, 'PADRAO', 'P');
            UPDATE KORVA_FIN.REPRESENTANTE SET ID_TIPO_COMISSAO = 1;
            INSERT INTO KORVA_FIN.TIPO_COMISSAO_TABELA_PRECO (ID_TIPO_COMISSAO, SEQUENCIAL_TABELA_PRECO, PERCENTUAL_COMISSAO)
                VALUES (1, 1, 2);
            INSERT INTO KORVA_FIN.TIPO_COMISSAO_TABELA_PRECO (ID_TIPO_COMISSAO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO,
                PERCENTUAL_COMISSAO) VALUES (1, 1, 2, 2.5);
            UPDATE KORVA_VEN.ITEM_PEDIDO SET COMISSAO = 2;
        )");
    }
};

TEST_F(Comissao, NewItemIsProposedTheCommissionOfTheProductOnItsTable) {
    NoItem(true, [&](Produto& f) {
        // The commission edit appears only once a product is known, because the proposal depends
        // on it.
        EXPECT_FALSE(f.DBEdit1->Visible());
        DigitaProduto(f, "200");
        EXPECT_TRUE(f.DBEdit1->Visible());
        EXPECT_TRUE(f.lblPercentualComissao->Visible());
        EXPECT_DOUBLE_EQ(Num(f.MainTable, "COMISSAO"), 2.5);  // the product's own row
        // OldComissao is the reference against which a typed commission is later judged as raised
        // or lowered, so it has to follow the proposal.
        EXPECT_DOUBLE_EQ(f.OldComissao, 2.5);
    });
}

// The values serve both the stored item at 2 % and the new one proposed 2.5 %: 1 is below both and
// 3 is above both, so one row gives the same direction in either situation. Values between 2 and
// 2.5 would mean opposite things for the two.
struct CasoComissao {
    const char* modo;
    const char* recusado;  // typed and refused
    const char* mensagem;
    const char* aceito;  // typed and saved
};

// Both the stored item (saved with 2 %) and the new one (proposed 2.5 %) are
// held to the direction the employee may change them in.
class PermissaoComissao : public Comissao, public ::testing::WithParamInterface<std::tuple<CasoComissao, bool>> {};

TEST_P(PermissaoComissao, ChangedOnlyInTheAllowedDirection) {
    const auto& [c, novo] = GetParam();
    // Set before the form is opened, so that the form reads the employee's mode of this case.
    Exec(std::string("UPDATE KORVA_RH.FUNCIONARIO SET MODO_ALTERACAO_COMISSAO = '") + c.modo + "'");
    NoItem(novo, [&](Produto& f) {
        // leaving the commission saves a new item and starts the next one
        auto grava = [&] { novo ? erp.Ui().Focus(f.DBEdit2) : erp.Ui().Click(f.B_Grava); };
        // A new item needs product, quantity and price before a save can get as far as the
        // commission check. The stored item already has them.
        if (novo) {
            DigitaProduto(f, "200");
            ASSERT_DOUBLE_EQ(Num(f.MainTable, "COMISSAO"), 2.5);
            erp.Ui().Type(f.DBEdit2, "4");
            erp.Ui().Type(f.DBEdit3, "18");
        }
        EXPECT_TRUE(f.DBEdit1->Visible());
        erp.Ui().Type(f.DBEdit1, c.recusado);
        grava();
        EXPECT_TRUE(erp.Ui().Shown(c.mensagem));
        EXPECT_TRUE(f.Visible());
        // The refused save must not have written the new item. When the stored item is being
        // changed the count is 0 in any case, since it is of another product.
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 2"), 0);
        erp.Ui().Type(f.DBEdit1, c.aceito);
        grava();
        // Only the stored item's save closes the form. The new item is saved by leaving the
        // commission, after which the form goes on to another item.
        if (!novo) {
            EXPECT_FALSE(f.Visible());
        }
    });
    EXPECT_DOUBLE_EQ(Valor(novo ? "SELECT COMISSAO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 2"
                                : "SELECT COMISSAO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 10"),
                     std::stod(c.aceito));
}

// Three modes with a new and a stored item make six tests. Mode 0 refuses lowering and mode 1
// refuses raising, so the refused and accepted values swap places between them.
INSTANTIATE_TEST_SUITE_P(
    Itens, PermissaoComissao,
    ::testing::Combine(
        ::testing::Values(
            CasoComissao{"0", "1", "Usuário não possui permissão para reduzir o percentual de comissão!", "3"},
            CasoComissao{"1", "3", "Usuário não possui permissão para aumentar o percentual de comissão!", "1"},
            // no mode recorded counts as 0, as every code read from the database
            CasoComissao{"", "1", "Usuário não possui permissão para reduzir o percentual de comissão!", "3"}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<CasoComissao, bool>>& i) {
        const CasoComissao& c = std::get<0>(i.param);
        // Gives names such as Modo0ItemNovo. The empty mode gets a word of its own so that its
        // tests can be recognised in the output.
        return std::string("Modo") + (*c.modo ? c.modo : "Nulo") + (std::get<1>(i.param) ? "ItemNovo" : "ItemGravado");
    });

// "Gravar" with the commission still in its edit saves the typed commission,
// held to the employee's right, not the product's proposal again; another
// product typed in its place still brings its own proposal.
TEST_F(Comissao, SaveClickedInTheCommissionEditKeepsTheTypedCommission) {
    NoItem(true, [&](Produto& f) {
        // Product 100 has no percentage row of its own and gets the general 2 %. Typing 200
        // afterwards has to replace that with 2.5 %, which shows that a proposal already made does
        // not stop the next product from bringing its own.
        DigitaProduto(f, "100");
        ASSERT_DOUBLE_EQ(Num(f.MainTable, "COMISSAO"), 2);
        DigitaProduto(f, "200");
        ASSERT_DOUBLE_EQ(Num(f.MainTable, "COMISSAO"), 2.5);
        erp.Ui().Type(f.DBEdit2, "4");
        erp.Ui().Type(f.DBEdit3, "18");
        erp.Ui().Type(f.DBEdit1, "1");
        // The button is clicked straight from the commission edit. If the save proposed the
        // commission again, the typed 1 would turn into 2.5 and be stored with no message at all.
        erp.Ui().Click(f.B_Grava);
        EXPECT_TRUE(erp.Ui().Shown("Usuário não possui permissão para reduzir o percentual de comissão!"));
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 2"), 0);
        erp.Ui().Type(f.DBEdit1, "3");
        erp.Ui().Click(f.B_Grava);
    });
    EXPECT_DOUBLE_EQ(Valor("SELECT COMISSAO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 2"), 3);
}

// The next item typed after a stored one is not held to the stored item's
// commission: with commissions not kept per item it is saved without one.
TEST_F(Comissao, NextItemIsNotHeldToTheCommissionOfTheItemBeforeIt) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET ALTERA_COMISSAO_ITEM_PEDIDO = 0");
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET COMISSAO = 5");
    NoItem(false, [&](Produto& f) {
        erp.Ui().Click(f.B_Novo);
        // The button has to have started a new record; still on the stored item, the lines below
        // would overwrite item 10.
        ASSERT_EQ(f.MainTable->State(), db::dsInsert);
        DigitaProduto(f, "200");
        erp.Ui().Type(f.DBEdit2, "4");
        erp.Ui().Type(f.DBEdit3, "18");
        erp.Ui().Click(f.B_Grava);
        // Only a fragment is searched for, because it occurs in the messages of both directions,
        // the one for raising and the one for lowering.
        EXPECT_FALSE(erp.Ui().Shown("permissão"));
    });
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 2 AND COMISSAO IS NULL"), 1);
}

// Mode 1 forbids raising, and the stored 5 % lies above the proposal of 2 %. Leaving the product
// edit renews the reference to 2 but must not touch the stored 5. In the second half only the
// quantity changes, and the save must not take the old 5 % for a raise made now.
TEST_F(Comissao, UnchangedCommissionIsSavedAndAProductExitRenewsOnlyTheReference) {
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET MODO_ALTERACAO_COMISSAO = '1'");
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET COMISSAO = 5");
    NoItem(false, [&](Produto& f) {
        erp.Ui().Act([&] { f.Codigo_ProdutoExit(nullptr); });
        EXPECT_DOUBLE_EQ(Num(f.MainTable, "COMISSAO"), 5);
        EXPECT_DOUBLE_EQ(f.OldComissao, 2);
    });
    lista->Free();
    lista = nullptr;
    // a stored commission above the proposal survives a save that leaves it alone
    NoItem(false, [&](Produto& f) {
        erp.Ui().Type(f.DBEdit2, "12");
        erp.Ui().Click(f.B_Grava);
        EXPECT_FALSE(f.Visible());
    });
    EXPECT_DOUBLE_EQ(Valor("SELECT QUANTIDADE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 10"), 12);
}

// On a closed order the stored item's price stays locked, also when leaving
// the commission opens the product edit and the product edit is entered.
TEST_F(Comissao, ClosedOrderKeepsThePriceLockedWhenTheProductEditIsEnteredAgain) {
    // On a closed order quantity and price have to be disabled from the start. Entering the
    // product edit is the risky step, because whatever it enables for an open order must not be
    // enabled here.
    Exec("UPDATE KORVA_VEN.PEDIDO SET FECHADO = 1");
    bool mostrado = false;
    NoItem(false, [&](Produto& f) {
        mostrado = true;
        ASSERT_TRUE(f.DBEdit1->Visible());
        EXPECT_FALSE(f.DBEdit3->Enabled());
        ASSERT_TRUE(erp.Ui().Focus(f.DBEdit1));
        // Enter moves on from the commission, and it is this step that enables the product edit.
        // Setting the focus directly would skip the path under test.
        erp.Ui().Press("Enter");
        ASSERT_TRUE(f.Codigo_Produto->Enabled());
        ASSERT_TRUE(erp.Ui().Focus(f.Codigo_Produto));
        EXPECT_FALSE(f.DBEdit3->Enabled());
        EXPECT_FALSE(f.DBEdit2->Enabled());
    });
    // Guards against a form that never opened, in which case none of the checks above would have
    // run.
    EXPECT_TRUE(mostrado);
}

// Hiding the edit is not enough: its caption goes as well, no proposal is written into the item,
// and the permission check lets the user through, who could not correct a field that is not shown.
TEST_F(Comissao, UsersWhoMayNotSeeCommissionsAreNeverShownOrAsked) {
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_VISUALIZAR_COMISSAO = 0");
    NoItem(true, [&](Produto& f) {
        DigitaProduto(f, "200");
        EXPECT_FALSE(f.DBEdit1->Visible());
        // neither the commission's caption nor the discount's stands over an empty space
        for (const char* rotulo : {"lblDBEdit1", "lblDBEdit5"})
            EXPECT_FALSE(f.Find<vcl::TLabel>(rotulo)->Visible()) << rotulo;
        EXPECT_TRUE(f.MainTable->FieldByName("COMISSAO").IsNull());
        EXPECT_TRUE(f.ValidaPermissaoUsuario(0));
    });
}

// Without any percentage rows the agent's commission type cannot give a value. The message
// appears, but product 200 stays in the item with no commission, unlike the table and line
// refusals, which clear the product. With composition R the same gap brings no message and the
// edit is shown.
TEST_F(Comissao, AgentWithoutAPercentageForTheProductIsRefused) {
    Exec("DELETE FROM KORVA_FIN.TIPO_COMISSAO_TABELA_PRECO");
    NoItem(true, [&](Produto& f) {
        DigitaProduto(f, "200");
        EXPECT_TRUE(erp.Ui().Shown("Verifique a configuração do Tipo de Comissão do Agente: !"));
        EXPECT_EQ(Txt(f.MainTable, "CODIGO_PRODUTO"), "200");
        EXPECT_TRUE(f.MainTable->FieldByName("COMISSAO").IsNull());
    });
    // a meat trader's own sales need none
    Exec("UPDATE KORVA_FIN.TIPO_COMISSAO SET COMPOSICAO = 'R'");
    lista->Free();
    lista = nullptr;
    // The message of the first half is still in the log and would make the check below fail.
    erp.Ui().ClearLog();
    NoItem(true, [&](Produto& f) {
        DigitaProduto(f, "200");
        EXPECT_FALSE(erp.Ui().Shown("Verifique a configuração"));
        EXPECT_TRUE(f.DBEdit1->Visible());
    });
}

// ---- FIFO campaign -----------------------------------------------------------------------------------------------

class Campanha : public ItemProduto {
protected:
    void SetUp() override {
        // The campaigns refer to products, the agent and the table of the base data, so these are
        // set up first.
        ItemProduto::SetUp();
        // Campaign 5 of agent 1 on table 1 moves alcatra; 6 is another
        // agent's; 7 ended in February.
        erp.Script(R"(
            INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES (3, 602, 'AGENTE BIA', 1);
            INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_ENTIDADE) VALUES (2, 'BIA', 3);
            INSERT INTO KORVA_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, CODIGO_EMPRESA, DESCRICAO, DATA_VIGENCIA_INICIAL,
                DATA_VIGENCIA_FINAL) VALUES (5, 1, 'FIFO ALCATRA', TO_DATE('01/03/2026','DD/MM/YYYY'),
                TO_DATE('02/03/2026','DD/MM/YYYY'));
            INSERT INTO KORVA_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, CODIGO_EMPRESA, DESCRICAO, DATA_VIGENCIA_INICIAL,
                DATA_VIGENCIA_FINAL) VALUES (6, 1, 'FIFO DA BIA', TO_DATE('01/03/2026','DD/MM/YYYY'),
                TO_DATE('31/03/2026','DD/MM/YYYY'));
            INSERT INTO KORVA_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, CODIGO_EMPRESA, DESCRICAO, DATA_VIGENCIA_INICIAL,
                DATA_VIGENCIA_FINAL) VALUES (7, 1, 'FIFO DE FEVEREIRO', TO_DATE('01/02/2026','DD/MM/YYYY'),
                TO_DATE('28/02/2026','DD/MM/YYYY'));
            INSERT INTO KORVA_VEN.CAMPANHA_FIFO_ITEM (ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO, PRECO_FIFO) VALUES (5, 2, 15);
            INSERT INTO KORVA_VEN.CAMPANHA_FIFO_ITEM (ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO, PRECO_FIFO) VALUES (6, 1, 11);
            INSERT INTO KORVA_VEN.CAMPANHA_FIFO_ITEM (ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO, PRECO_FIFO) VALUES (7, 2, 14);
            INSERT INTO KORVA_VEN.CAMPANHA_FIFO_REPRESENTANTE (ID_CAMPANHA_FIFO, CODIGO_REPRESENTANTE) VALUES (5, 1);
            INSERT INTO KORVA_VEN.CAMPANHA_FIFO_REPRESENTANTE (ID_CAMPANHA_FIFO, CODIGO_REPRESENTANTE) VALUES (6, 2);
            INSERT INTO KORVA_VEN.CAMPANHA_FIFO_REPRESENTANTE (ID_CAMPANHA_FIFO, CODIGO_REPRESENTANTE) VALUES (7, 1);
            INSERT INTO KORVA_VEN.CAMPANHA_FIFO_TABELA_PRECO (ID_CAMPANHA_FIFO, SEQUENCIAL_TABELA_PRECO) VALUES (5, 1);
            INSERT INTO KORVA_VEN.CAMPANHA_FIFO_TABELA_PRECO (ID_CAMPANHA_FIFO, SEQUENCIAL_TABELA_PRECO) VALUES (6, 1);
            INSERT INTO KORVA_VEN.CAMPANHA_FIFO_TABELA_PRECO (ID_CAMPANHA_FIFO, SEQUENCIAL_TABELA_PRECO) VALUES (7, 1);
        )");
    }
};

TEST_F(Campanha, OfferedForTheAgentsCampaignAndPricedAgainWhenChosen) {
    NoItem(true, [&](Produto& f) {
        // picanha is only in another agent's campaign
        DigitaProduto(f, "100");
        EXPECT_FALSE(f.PnlItemPedidoCampanhaFIFO->Visible());
        // A product without a campaign for this agent gets 0 in the field, and the panel stays
        // hidden.
        EXPECT_DOUBLE_EQ(Num(f.MainTable, "ID_CAMPANHA_FIFO"), 0);
        erp.Ui().Type(f.Codigo_Produto, "200");
        erp.Ui().Focus(f.DBEdit2);
        EXPECT_TRUE(f.PnlItemPedidoCampanhaFIFO->Visible());
        // Focus was sent to the quantity but stops at the campaign edit: a product with a campaign
        // in force leads the user there first.
        EXPECT_EQ(f.ActiveControl(), f.edtI_CamanhaFIFO);
        // the lookup lists the product's campaigns in force
        std::vector<std::string> listadas;
        erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
            EXPECT_EQ(p.Caption(), "Pesquisa Campanha FIFO");
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) listadas.push_back(p.Query->Fields(1).AsString());
            p.Query->First();
            erp.Ui().Click(p.B_OK);
        });
        // A price that the table does not have, so that the 18 found after the choice proves a new
        // fetch. It is the table's minimum that comes back and not the 15 recorded as PRECO_FIFO
        // in the campaign.
        erp.Ui().Act([&] { f.MainTable->FieldByName("VALOR_UNITARIO").SetAsFloat(25); });
        erp.Ui().Click(f.B_Campanha);
        // Campaign 7 also has alcatra for this agent and table but ended in February, so only
        // campaign 5 may be listed.
        EXPECT_EQ(listadas, std::vector<std::string>{"FIFO ALCATRA"});
        EXPECT_EQ(Txt(f.MainTable, "DESCRICAO_CAMPANHA"), "FIFO ALCATRA");
        EXPECT_DOUBLE_EQ(Num(f.MainTable, "VALOR_UNITARIO"), 18);  // fetched again from the table
        // cleared: no description, the price stays
        erp.Ui().Act([&] { f.MainTable->FieldByName("VALOR_UNITARIO").SetAsFloat(19); });
        // The edit is entered first because its exit is what reacts to the emptied number. The
        // price is set to 19 beforehand to show that clearing the campaign, unlike choosing one,
        // does not fetch the price again.
        erp.Ui().Focus(f.edtI_CamanhaFIFO);
        erp.Ui().Act([&] { f.MainTable->FieldByName("ID_CAMPANHA_FIFO").Clear(); });
        erp.Ui().Focus(f.DBEdit2);
        EXPECT_EQ(Txt(f.MainTable, "DESCRICAO_CAMPANHA"), "");
        EXPECT_DOUBLE_EQ(Num(f.MainTable, "VALOR_UNITARIO"), 19);
    });
}

// The clerk's search in the product lookup is still in the campaign lookup:
// one dialog for the whole module, with its text and case choice.
TEST_F(Campanha, LookupsInARowKeepTheSearchTextAndCaseOfTheSharedDialog) {
    NoItem(true, [&](Produto& f) {
        erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
            // Compares addresses: the dialog in the handler has to be the shared global one, not a
            // second instance with the same name.
            EXPECT_EQ(&p, F_PesquisaGlobal5);
            erp.Ui().Click(p.RadioMinuscula);
            erp.Ui().Type(p.Word_Search, "Alcatra");
            erp.Ui().Click(p.B_Localiza);  // one product found: taken at once
        });
        erp.Ui().Click(f.B_Produto);
        EXPECT_EQ(Txt(f.MainTable, "CODIGO_PRODUTO"), "200");
        ASSERT_TRUE(f.PnlItemPedidoCampanhaFIFO->Visible());
        erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
            EXPECT_EQ(&p, F_PesquisaGlobal5);
            EXPECT_EQ(p.Caption(), "Pesquisa Campanha FIFO");
            EXPECT_EQ(p.Word_Search->Text(), "Alcatra");
            EXPECT_TRUE(p.RadioMinuscula->Checked());
            EXPECT_FALSE(p.RadioMaiuscula->Checked());
            // The search runs on the text left from the product lookup, with nothing typed here.
            // It finds FIFO ALCATRA and takes it just as the first search took its product.
            erp.Ui().Click(p.B_Localiza);
        });
        erp.Ui().Click(f.B_Campanha);
        EXPECT_EQ(Txt(f.MainTable, "DESCRICAO_CAMPANHA"), "FIFO ALCATRA");
        ASSERT_NE(F_PesquisaGlobal5, nullptr);
        // The campaign lookup changes the caption of a dialog that others use too, so it has to be
        // back to the general one once the lookup ends.
        EXPECT_EQ(F_PesquisaGlobal5->Caption(), "Pesquisa");
    });
}

// Campaign 7 exists but ended on 28/02, and 99 does not exist; each has its own message. Both
// leave the typed number in the field and return to the edit, so the user can see and correct what
// was entered.
TEST_F(Campanha, TypedCampaignOutOfItsPeriodOrUnknownIsRefused) {
    NoItem(true, [&](Produto& f) {
        DigitaProduto(f, "200");
        for (const auto& [campanha, mensagem] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"7", "Data de vigência da campanha 7 está fora da data de emissão deste pedido!"},
                 {"99", "Não foi localizado Campanha. Por favor verifique."}}) {
            // Each message has to come from its own number, so the log is emptied before each
            // attempt.
            erp.Ui().ClearLog();
            erp.Ui().Type(f.edtI_CamanhaFIFO, campanha);
            erp.Ui().Focus(f.DBEdit2);
            EXPECT_TRUE(erp.Ui().Shown(mensagem)) << campanha;
            EXPECT_EQ(f.ActiveControl(), f.edtI_CamanhaFIFO) << campanha;
            EXPECT_EQ(Txt(f.MainTable, "ID_CAMPANHA_FIFO"), campanha);
        }
    });
}

// Campaign 7 has ended and would be refused if typed, yet an item saved with it still opens and
// keeps it. Campaign and price are both locked, so the stored pair cannot be changed from the
// form.
TEST_F(Campanha, StoredItemKeepsItsCampaignLockedWhenOpened) {
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET ID_CAMPANHA_FIFO = 7");
    NoItem(false, [&](Produto& f) {
        EXPECT_TRUE(f.PnlItemPedidoCampanhaFIFO->Visible());
        EXPECT_FALSE(f.edtI_CamanhaFIFO->Enabled());
        EXPECT_FALSE(f.DBEdit3->Enabled());
        EXPECT_DOUBLE_EQ(Num(f.MainTable, "ID_CAMPANHA_FIFO"), 7);
    });
}


// ---- the demo ----------------------------------------------------------------------------------------------------

// Order 7800: a new item of contrafile shows the boxes the cold store can
// still sell, takes the retail table's fixed price, its commission and the
// FIFO campaign offer; order 7801 sells by the region's quota.
class DemoItemProduto : public pedido_detalhe_demo::PedidoDetalheDemo {
protected:
    void SetUp() override {
        PedidoDetalheDemo::SetUp();
        // Tells the order detail how to create the item form. It is a static member shared by all
        // details, which is why TearDown sets it back to null: otherwise later tests in the same
        // run would inherit it.
        Detalhe::CriaFormularioItem = U_DigitacaoPedidoDetalheProduto::CriaFormularioItem;
    }
    void TearDown() override {
        Detalhe::CriaFormularioItem = nullptr;
        PedidoDetalheDemo::TearDown();
    }
    // `acao` in the item form the order's detail opens with `botao`.
    void NoItem(int pedido, vcl::TSpeedButton* Detalhe::*botao, const std::function<void(Produto&)>& acao) {
        bool mostrado = false;
        Abre(pedido, [&](Detalhe& d) {
            erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
                mostrado = true;
                acao(f);
                // Covers actions that only look at the form. After a successful save it is closed
                // already.
                if (f.Visible()) erp.Ui().Click(f.B_Sair);
            });
            // The button is passed as a pointer to member because the detail does not exist yet
            // when the test names it; it is resolved here on the detail that was just opened.
            erp.Ui().Click(d.*botao);
        });
        EXPECT_TRUE(mostrado) << pedido;
    }
    static double Num(db::TDataSet* ds, const char* campo) { return ds->FieldByName(campo).AsFloat(); }
};

// The two halves depend on each other: the 2 units saved on order 7800 count against the quota
// read on order 7801, so 30 + 5 - 6 - 2 = 27. Without the first save, or with the halves swapped,
// 29 would remain.
TEST_F(DemoItemProduto, NewItemShowsStockPriceCommissionAndCampaignAndQuotaOrderShowsTheQuota) {
    NoItem(7800, &Detalhe::B_Adiciona, [&](Produto& f) {
        erp.Ui().Type(f.Codigo_Produto, "7801");
        erp.Ui().Focus(f.DBEdit2);
        EXPECT_TRUE(f.gbEstoqueVirtual->Visible());
        EXPECT_NEAR(Num(f.Q_Estoque_venda, "DISPONIVEL_CAIXA"), 6, 1e-9);
        EXPECT_DOUBLE_EQ(Num(f.MainTable, "VALOR_UNITARIO"), 40.50);
        EXPECT_DOUBLE_EQ(Num(f.MainTable, "COMISSAO"), 2);
        EXPECT_TRUE(f.PnlItemPedidoCampanhaFIFO->Visible());
        erp.Ui().Type(f.DBEdit2, "2");
        // Leaving the quantity makes the form weigh the item, so the average is checked only after
        // this step.
        erp.Ui().Focus(f.DBEdit3);
        EXPECT_EQ(f.lbMedia->Caption(), "18,000");  // the boxes in stock weigh 18 kg on average
        erp.Ui().Click(f.B_Grava);
    });
    NoItem(7801, &Detalhe::B_Altera, [&](Produto& f) {
        EXPECT_TRUE(f.gbEstoqueDisponibilidade->Visible());
        EXPECT_FALSE(f.gbEstoqueVirtual->Visible());
        // 30 boxes and 5 moved in, less the 6 (108 kg) of this order and the 2 just sold
        EXPECT_NEAR(Num(f.Q_Disponibilidade, "DISPONIVEL"), 27, 1e-9);
    });
    // The demo has to run without a single message. Each text that was shown becomes a failure of
    // its own, carrying its wording.
    for (const auto& t : erp.Ui().Texts()) ADD_FAILURE() << t;
    auto item = Rows("SELECT QUANTIDADE, VALOR_UNITARIO, COMISSAO FROM KORVA_VEN.ITEM_PEDIDO"
                     " WHERE SEQUENCIAL_PEDIDO = 7800 AND SEQUENCIAL_PRODUTO = 7801");
    // Stops here if the item was not saved or was saved twice, since the lines below index the
    // first row.
    ASSERT_EQ(item.size(), 1u);
    EXPECT_DOUBLE_EQ(item[0][0].AsFloat(), 2);
    EXPECT_DOUBLE_EQ(item[0][1].AsFloat(), 40.50);
    EXPECT_DOUBLE_EQ(item[0][2].AsFloat(), 2);
}

}  // namespace itens_test
