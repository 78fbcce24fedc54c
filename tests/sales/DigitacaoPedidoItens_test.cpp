// The order's items on the order detail: the price rules and the checks an
// item passes when it is posted, the write after posting with its stock
// notice and distribution row, the item buttons, the add and delete through
// the item form, the negotiated-mix recalculation and the minimum prices.
#include "DigitacaoPedidoItens.h"

#include "oraemu/Engine.h"
#include "rtl/Finally.h"

namespace itens_test {

// ---- price rules ---------------------------------------------------------------------------------------------------

struct CasoPreco {
    const char* nome;
    const char* preparo;  // rows and switches of the case
    double preco;         // the unit price typed
    double campanha;      // the item's FIFO campaign
    const char* aviso;    // the message that refuses (or warns), "" for none
    bool gravado;         // the item posted
    double valorGravado;  // its stored unit price when posted
};

class RegrasPreco : public Itens, public ::testing::WithParamInterface<CasoPreco> {};

TEST_P(RegrasPreco, FloorsCeilingAndCampaign) {
    const CasoPreco& c = GetParam();
    if (*c.preparo) erp.Script(c.preparo);
    FormItem form;
    bool ok = false;
    Altera([&](Detalhe& d) {
        d.Lista()->Q_Parametros->Close();
        d.Lista()->Q_Parametros->Open();
        ok = Posta(d, form, false, [&](db::TDataSet& i) {
            i.FieldByName("VALOR_UNITARIO").SetAsFloat(c.preco);
            i.FieldByName("ID_CAMPANHA_FIFO").SetAsFloat(c.campanha);
        });
        if (d.Q_Item_Pedido->State() != db::dsBrowse) d.Q_Item_Pedido->Cancel();
    });
    EXPECT_EQ(ok, c.gravado);
    if (*c.aviso)
        EXPECT_TRUE(erp.Ui().Shown(c.aviso)) << testing::PrintToString(erp.Ui().Texts());
    else
        EXPECT_FALSE(erp.Ui().Shown("Valor unitário")) << testing::PrintToString(erp.Ui().Texts());
    EXPECT_DOUBLE_EQ(Valor("SELECT VALOR_UNITARIO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 10"),
                     c.gravado ? c.valorGravado : 12);
}

// The order's table holds product 100 at 12, minimum 10.0001, table minimum
// 11 and ceiling 15.
const char* const kAcordo =
    "UPDATE KORVA_VEN.PEDIDO SET CONDICAO_DESCONTO_ACRESCER = 1;"
    "INSERT INTO KORVA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_CLIENTE, DESCONTO_INSTRUCAO) "
    "VALUES (1, 7, 16.6658);";  // 12 less 16.6658% is 10.0001
const char* const kLiberacao =
    "INSERT INTO KORVA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
    "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_LIBERADO, DATA_VENCIMENTO) "
    "VALUES (1, 1, 7, 1, 1, 1, 10.0001, DATE '2026-03-02');";  // the order's day
const char* const kBase =
    "UPDATE KORVA_VEN.TABELA_PRECO SET SEQUENCIAL_TABELA_BASE = 2 WHERE SEQUENCIAL_TABELA_PRECO = 1;"
    "INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (2, 1, 11.5);";
const char* const kCampanha =
    "INSERT INTO KORVA_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, CODIGO_EMPRESA, DESCRICAO) VALUES (4, 1, 'FIFO');"
    "INSERT INTO KORVA_VEN.CAMPANHA_FIFO_ITEM (ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO, PRECO_FIFO) VALUES (4, 1, 9);";

std::string Junta(std::initializer_list<const char*> partes) {
    std::string s;
    for (const char* p : partes) s += p;
    return s;
}
const std::string kAcordoLiberado = Junta({kAcordo, kLiberacao});
const std::string kBaseLiberado = Junta({kBase, kLiberacao});
const std::string kBasePromocao =
    Junta({kBase, "UPDATE KORVA_VEN.ITEM_PRECO SET PRECO_PROMOCAO = 11.2 WHERE SEQUENCIAL_TABELA_PRECO = 1;"});
// A release of product 100 at `preco`, with or without the table's ceiling.
std::string Liberado(const char* preco, bool semTeto) {
    return std::string(semTeto ? "UPDATE KORVA_VEN.ITEM_PRECO SET PRECO_MAXIMO = 0;" : "") +
           "INSERT INTO KORVA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
           "CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_LIBERADO, DATA_VENCIMENTO) "
           "VALUES (1, 1, 7, 1, 1, 1, " + preco + ", DATE '2026-03-02');";
}
const std::string kLiberado16 = Liberado("16", false);
const std::string kLiberado13SemTeto = Liberado("13", true);
const std::string kSemTeto = "UPDATE KORVA_VEN.ITEM_PRECO SET PRECO_MAXIMO = 0;";
const std::string kAprovacao = "UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET NECESSITA_APROVACAO = 'S';"
                               "UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_O';";

INSTANTIATE_TEST_SUITE_P(
    Itens, RegrasPreco,
    ::testing::Values(
        // the table minimum rounds the price: 10.00009 passes 10.0001, and is stored truncated
        CasoPreco{"MinimoArredonda", "", 10.00009, 0, "", true, 10},
        CasoPreco{"AbaixoDoMinimo", "", 9.99, 0, "Valor unitário não pode ser menor que 10,0001 !", false, 0},
        // the agreement truncates the price first: 10.00009 is 10.0000
        CasoPreco{"AcordoTrunca", kAcordo, 10.00009, 0, "Valor unitário não pode ser menor que 10,0001 !", false, 0},
        CasoPreco{"AcordoAtingido", kAcordo, 10.0001, 0, "", true, 10.0001},
        // a released price replaces the agreement as floor
        CasoPreco{"LiberadoNoAcordo", kAcordoLiberado.c_str(), 10.0001, 0, "", true, 10.0001},
        CasoPreco{"AbaixoDoLiberado", kAcordoLiberado.c_str(), 10.00009, 0, "menor que 10,0001 !", false, 0},
        // at or above the base table's price nothing binds, below it the table price does
        CasoPreco{"AcimaDaBase", kBase, 11.6, 0, "", true, 11.6},
        CasoPreco{"AbaixoDaBase", kBase, 11.4, 0, "Valor unitário não pode ser menor que 12,0000 !", false, 0},
        CasoPreco{"PromocaoAbaixoDaBase", kBasePromocao.c_str(), 11.1, 0, "menor que 11,2000 !", false, 0},
        CasoPreco{"LiberadoAbaixoDaBase", kBaseLiberado.c_str(), 10.5, 0, "", true, 10.5},
        CasoPreco{"LiberadoTruncaNaBase", kBaseLiberado.c_str(), 10.00009, 0, "menor que 10,0001 !", false, 0},
        CasoPreco{"ProdutoForaDaBase", "UPDATE KORVA_VEN.TABELA_PRECO SET SEQUENCIAL_TABELA_BASE = 2;", 11.6, 0,
                  "O Produto 100 não está informado na Tabela Base B2 .Verifique!", false, 0},
        // a campaign item skips the floors and the ceiling; a hair below the campaign price is lifted to it
        CasoPreco{"CampanhaSemPisos", kCampanha, 8.99995, 4, "", true, 9},
        CasoPreco{"AbaixoDaCampanha", kCampanha, 8.5, 4, "Campanha Fifo (R$ 9,0000 ) !", false, 0},
        CasoPreco{"CampanhaAcimaDoTeto", kCampanha, 16, 4, "", true, 16},
        // items below the table: any price
        CasoPreco{"AbaixoDaTabelaPermitido", "UPDATE KORVA_VEN.PARAMETROS SET ITEM_PEDIDO_ABAIXO_TABELA = 1;", 1, 0, "",
                  true, 1},
        // above the ceiling: refused, or warned and sent for approval
        CasoPreco{"AcimaDoTeto", "", 15.5, 0, "O valor máximo permitido é de R$ 15,0000", false, 0},
        CasoPreco{"AcimaDoTetoAprovacao", kAprovacao.c_str(), 15.5, 0,
                  "O valor máximo permitido é de R$ 15,0000. O Pedido será enviado para Aprovação!", true, 15.5},
        // a positive release is the ceiling of prices above the table's maximum
        CasoPreco{"LiberadoAcimaDoTeto", kLiberado16.c_str(), 15.5, 0, "", true, 15.5},
        CasoPreco{"AcimaDoLiberado", kLiberado16.c_str(), 16.5, 0, "O valor máximo permitido é de R$ 16,0000", false,
                  0},
        // a table without a maximum: the release still bounds the price, and without one nothing does
        CasoPreco{"LiberadoSemTeto", kLiberado13SemTeto.c_str(), 13, 0, "", true, 13},
        CasoPreco{"AcimaDoLiberadoSemTeto", kLiberado13SemTeto.c_str(), 13.5, 0,
                  "O valor máximo permitido é de R$ 13,0000", false, 0},
        CasoPreco{"SemTetoNemLiberado", kSemTeto.c_str(), 20, 0, "", true, 20},
        CasoPreco{"VendaBloqueada", "UPDATE KORVA_VEN.ITEM_PRECO SET VENDA_LIBERADA = 0;", 12, 0,
                  "Este produto não está liberado na tabela de preço ! ", false, 0}),
    [](const ::testing::TestParamInfo<CasoPreco>& i) { return std::string(i.param.nome); });

TEST_F(Itens, TablePriceFollowsTheFloorsAndTheCommissionType) {
    Exec("INSERT INTO KORVA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, COMPOSICAO) VALUES (1, 'O')");
    Exec("UPDATE KORVA_FIN.REPRESENTANTE SET ID_TIPO_COMISSAO = 1");
    FormItem form;
    Altera([&](Detalhe& d) {
        EXPECT_TRUE(Posta(d, form, false, [](db::TDataSet& i) { i.FieldByName("VALOR_UNITARIO").SetAsFloat(12.5); }));
    });
    auto linha = Rows("SELECT VALOR_UNITARIO_TABELA, VALOR_UNITARIO_MINIMO FROM KORVA_VEN.ITEM_PEDIDO "
                      "WHERE SEQUENCIAL_ITEM_PEDIDO = 10");
    EXPECT_DOUBLE_EQ(linha.at(0)[0].AsFloat(), 11);
    EXPECT_DOUBLE_EQ(linha.at(0)[1].AsFloat(), 10.0001);
}

// ---- checks before posting ------------------------------------------------------------------------------------------

struct CasoValidacao {
    const char* nome;
    const char* preparo;
    bool novo;
    std::function<void(db::TDataSet&)> campos;
    const char* mensagem;  // "" when the item posts
    int tipo = -1;         // the refusal's dialog type, when it matters
};

class ValidaItem : public Itens, public ::testing::WithParamInterface<CasoValidacao> {};

TEST_P(ValidaItem, RefusedItemsStayInTheForm) {
    const CasoValidacao& c = GetParam();
    if (*c.preparo) erp.Script(c.preparo);
    FormItem form;
    bool ok = false;
    db::TDataSetState estado = db::dsInactive;
    Altera([&](Detalhe& d) {
        ok = Posta(d, form, c.novo, c.campos);
        estado = d.Q_Item_Pedido->State();
        if (estado != db::dsBrowse) d.Q_Item_Pedido->Cancel();
    });
    if (*c.mensagem) {
        EXPECT_FALSE(ok);
        EXPECT_NE(estado, db::dsBrowse);  // the row stays in the form
        EXPECT_TRUE(erp.Ui().Shown(c.mensagem) || erro.find(c.mensagem) == 0) << erro;
        if (c.tipo >= 0) {
            for (const auto& r : erp.Ui().Log()) {
                if (r.text == c.mensagem) {
                    EXPECT_EQ(int(r.type), c.tipo);
                }
            }
        }
    } else {
        EXPECT_TRUE(ok) << testing::PrintToString(erp.Ui().Texts());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Itens, ValidaItem,
    ::testing::Values(
        CasoValidacao{"LimiteDeItens", "UPDATE KORVA.CONFIG_KORVA SET LIMITE_ITENS_PEDIDO = 1;", true, nullptr,
                      "Quantidade de itens maior que a quantidade permitida."},
        CasoValidacao{"LimiteComEspaco", "UPDATE KORVA.CONFIG_KORVA SET LIMITE_ITENS_PEDIDO = 2;", true, nullptr, ""},
        CasoValidacao{"QuantidadeZero", "", false, [](db::TDataSet& i) { i.FieldByName("QUANTIDADE").SetAsFloat(0); },
                      "Valor inválido para o campo quantidade."},
        CasoValidacao{"LinhaNaoLiberada", "DELETE FROM KORVA_VEN.LINHA_REPRESENTANTE;", false, nullptr,
                      "Este produto pertence a uma linha que não está liberada para o agente."},
        CasoValidacao{"SemPesoLiquido", "UPDATE KORVA_VEN.PRODUTO SET PESO_LIQUIDO = 0;", false, nullptr,
                      "Produto sem Peso Líquido Cadastrado!"},
        CasoValidacao{"ForaDaTabela", "DELETE FROM KORVA_VEN.ITEM_PRECO WHERE SEQUENCIAL_PRODUTO = 2;", true, nullptr,
                      "Este produto não está liberado na tabela de preço ! "},
        CasoValidacao{"ModoComLotes",
                      "INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 10);",
                      false, [](db::TDataSet& i) { i.FieldByName("MODO_EMBARQUE").SetAsString("L"); },
                      "Existe Expedição efetuada para este item!"},
        CasoValidacao{"ModoSemLotes", "", false,
                      [](db::TDataSet& i) { i.FieldByName("MODO_EMBARQUE").SetAsString("L"); }, ""},
        CasoValidacao{"PedidoFaturado", "UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'F';", false, nullptr,
                      "Alteração não permitida! O Pedido já foi faturado!"},
        CasoValidacao{"ItensPorNota5860",
                      "UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = 5860, TOTAL_ITENS_NOTA = 1;", true, nullptr,
                      "Este pedido excedeu o total de 1 itens! Por favor, gere um novo pedido! ", vcl::mtError},
        CasoValidacao{"UnidadeFaturamentoSemConversao", "", false,
                      [](db::TDataSet& i) { i.FieldByName("UNIDADE_MEDIDA_FATURAMENTO").SetAsString("CX"); },
                      "Unidade de Medida não permitida!"}),
    [](const ::testing::TestParamInfo<CasoValidacao>& i) { return std::string(i.param.nome); });

TEST_F(Itens, PostedItemIsWrittenWithItsOrdersTableAndTotal) {
    FormItem form;
    double total = 0;
    Altera([&](Detalhe& d) {
        EXPECT_TRUE(Posta(d, form, true, [](db::TDataSet& i) { i.FieldByName("VALOR_TOTAL").SetAsFloat(100); }));
        total = d.MainTable->FieldByName("VALOR_TOTAL").AsFloat();
        // a refused retry adds nothing to the order
        EXPECT_FALSE(Posta(d, form, false, [](db::TDataSet& i) {
            i.FieldByName("VALOR_TOTAL").SetAsFloat(500);
            i.FieldByName("QUANTIDADE").SetAsFloat(0);
        }));
        d.Q_Item_Pedido->Cancel();
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_TOTAL").AsFloat(), total);
    });
    EXPECT_DOUBLE_EQ(total, 120 + 100);  // the stored item's 10 x 12 and the new one
    auto r = Rows("SELECT SEQUENCIAL_TABELA_PRECO, QUANTIDADE, QUANTIDADE_ORIGINAL, VALOR_UNITARIO_TABELA, EXPEDIDO "
                  "FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 2");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(r[0][0].IsNull());  // the order's own table is not repeated on the item
    EXPECT_DOUBLE_EQ(r[0][1].AsFloat(), 5);
    EXPECT_DOUBLE_EQ(r[0][2].AsFloat(), 5);
    EXPECT_DOUBLE_EQ(r[0][3].AsFloat(), 18);
}

// ---- after posting -------------------------------------------------------------------------------------------------

TEST_F(Itens, ChainOrderItemsGetTheStoresOfTheOthers) {
    Exec("UPDATE KORVA_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1");
    FormItem form;
    Altera([&](Detalhe& d) {
        // the first item of the order gets an empty row
        EXPECT_TRUE(Posta(d, form, false, nullptr));
        EXPECT_TRUE(Posta(d, form, false, nullptr));  // and only one
        Exec("UPDATE KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE SET CODIGO_CLIENTE_1 = 501, CODIGO_CLIENTE_2 = 502, "
             "CODIGO_CLIENTE_5 = 505, QUANTIDADE_1 = 3");
        EXPECT_TRUE(Posta(d, form, true, nullptr));
    });
    auto r = Rows("SELECT I.SEQUENCIAL_PRODUTO, R.CODIGO_CLIENTE_1, R.CODIGO_CLIENTE_2, R.CODIGO_CLIENTE_3, "
                  "R.CODIGO_CLIENTE_5, R.QUANTIDADE_1 FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE R, KORVA_VEN.ITEM_PEDIDO I "
                  "WHERE I.SEQUENCIAL_ITEM_PEDIDO = R.SEQUENCIAL_ITEM_PEDIDO ORDER BY I.SEQUENCIAL_PRODUTO");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1][0].AsInteger(), 2);
    EXPECT_EQ(r[1][1].AsInteger(), 501);
    EXPECT_EQ(r[1][2].AsInteger(), 502);
    EXPECT_TRUE(r[1][3].IsNull());
    EXPECT_EQ(r[1][4].AsInteger(), 505);
    EXPECT_TRUE(r[1][5].IsNull());  // stores without quantities
    // Opened again, the items come in their order, numbered from 0.
    Altera([&](Detalhe& d) {
        db::TQuery& q = *d.Q_Item_Pedido;
        int linha = 0;
        double anterior = 0;
        for (q.First(); !q.Eof(); q.Next(), ++linha) {
            EXPECT_EQ(q.FieldByName("NUM_LINHA").AsInteger(), linha);
            EXPECT_GT(q.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat(), anterior);
            anterior = q.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat();
        }
        EXPECT_EQ(linha, 2);
    });
}

TEST_F(Itens, StockNoticeCountsTheQuantityTheItemHolds) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET CORTE_AUTOMATICO_PEDIDO = 1");
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'L'");
    const char* aviso = "Estoque disponível insuficiente";
    struct Caso {
        double quantidade;
        const char* modo;
        bool aviso;
    } casos[] = {{12, "L", false}, {14, "L", true}, {14, "B", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quantidade);
        erp.Ui().ClearLog();
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = 10");
        FormItem form;
        form.estoque = std::make_unique<db::TQuery>(nullptr);
        form.estoque->SetDatabaseName("Data_Base");
        form.estoque->SQL().Add("SELECT 3 DISPONIVEL_CAIXA, 0 DISPONIVEL_PESO FROM DUAL");
        Altera([&](Detalhe& d) {
            form.estoque->Open();
            d.modifica_item = true;
            EXPECT_TRUE(Posta(d, form, false, [&](db::TDataSet& i) {
                i.FieldByName("QUANTIDADE").SetAsFloat(c.quantidade);
                i.FieldByName("MODO_EMBARQUE").SetAsString(c.modo);
            }));
        });
        EXPECT_EQ(erp.Ui().Shown(aviso), c.aviso);
        lista->Free();
        lista = nullptr;
    }
}

// ---- buttons, add and delete ---------------------------------------------------------------------------------------

TEST_F(Itens, AddOpensOneItemFormAndLocksTheHeader) {
    int criados = 0;
    bool liberado = false;
    static std::function<Detalhe::TFormularioItem*(Detalhe&)> cria;
    cria = [&](Detalhe& d) -> Detalhe::TFormularioItem* {
        ++criados;
        auto* f = new FormItem;
        f->liberado = &liberado;
        f->preenche = [&d](db::TDataSet& i) {
            d.B_Adiciona->Click();  // a second click while the form is up
            i.FieldByName("CODIGO_PRODUTO").SetAsFloat(200);
            i.FieldByName("SEQUENCIAL_PRODUTO").SetAsFloat(2);
            i.FieldByName("QUANTIDADE").SetAsFloat(4);
            i.FieldByName("VALOR_UNITARIO").SetAsFloat(19);
        };
        return f;
    };
    Detalhe::CriaFormularioItem = [](Detalhe& d) { return cria(d); };
    Altera([&](Detalhe& d) {
        d.Lista()->ProcessoSimplificadoExpedicaoManual = 1;
        erp.Ui().Click(d.B_Adiciona);
        EXPECT_EQ(criados, 1);
        EXPECT_TRUE(liberado);
        EXPECT_EQ(d.FormularioItem, nullptr);
        EXPECT_EQ(d.Q_Item_Pedido->RecordCount(), 2);
        EXPECT_FALSE(d.DBEdit4->Enabled());
        EXPECT_FALSE(d.b_representante->Enabled());
        EXPECT_EQ(d.realiza_consulta, 0);
    });
    // a new item of the simplified manual expedition ships by hand
    EXPECT_EQ(Scalar("SELECT MODO_EMBARQUE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 2").AsString(), "B");
    EXPECT_DOUBLE_EQ(Valor("SELECT VALOR_UNITARIO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 2"), 19);
}

// The gross weight of unit items divides by the packaging quantity; a
// product without one counts its net weight whole.
TEST_F(Itens, GrossWeightOfUnitItemsWithAndWithoutPackagingQuantity) {
    erp.Script(R"(
        UPDATE KORVA_VEN.PRODUTO SET CODIGO_UNIDADE_MEDIDA = 'CX', QUANTIDADE_EMBALAGEM = 0 WHERE SEQUENCIAL_PRODUTO = 1;
        UPDATE KORVA_VEN.PRODUTO SET CODIGO_UNIDADE_MEDIDA = 'CX', QUANTIDADE_EMBALAGEM = 3 WHERE SEQUENCIAL_PRODUTO = 2;
    )");
    NovoItemDoProduto200(4, 20);
    bool aberto = false;
    Altera([&](Detalhe& d) {
        aberto = true;
        EXPECT_EQ(d.Q_Peso->FieldByName("PESO_BRUTO").DisplayText(), "12,000");  // 10 x 1.2
        erp.Ui().Click(d.B_Adiciona);
        EXPECT_EQ(d.Q_Item_Pedido->RecordCount(), 2);
        EXPECT_EQ(d.Q_Peso->FieldByName("PESO_BRUTO").DisplayText(), "14,000");  // + 4 x 1.5 / 3
    });
    EXPECT_TRUE(aberto);
}

TEST_F(Itens, DeleteRemovesTheItemAndItsDependants) {
    Exec("INSERT INTO KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 10)");
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 10)");
    Detalhe::CriaFormularioItem = [](Detalhe&) -> Detalhe::TFormularioItem* { return new FormItem; };
    Altera([&](Detalhe& d) {
        erp.Ui().Click(d.B_Exclui);
        EXPECT_TRUE(d.Q_Item_Pedido->IsEmpty());
        // with no item left the button only notes it
        erp.Ui().Click(d.B_Exclui);
        EXPECT_EQ(d.realiza_consulta, 1);
    });
    for (const char* t : {"ITEM_PEDIDO", "PEDIDO_DISTRIBUICAO_REDE", "ITEM_PEDIDO_EXPORTACAO"})
        EXPECT_EQ(Valor(std::string("SELECT COUNT(*) FROM KORVA_VEN.") + t), 0) << t;
}

TEST_F(Itens, ItemButtonsFollowTheOrderAndTheItem) {
    Altera([&](Detalhe& d) {
        auto estado = [&] {
            std::string s;
            for (vcl::TControl* b : std::initializer_list<vcl::TControl*>{d.B_Adiciona, d.B_Altera, d.B_Exclui,
                                                                          d.btnCortarProdutoPedido, d.btnLiberarPrecoVenda})
                s += b->Enabled() ? '1' : '0';
            return s;
        };
        d.Q_Item_PedidoAfterScroll(*d.Q_Item_Pedido);
        EXPECT_EQ(estado(), "11111");  // open order, item not loaded: every button
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 10)");
        d.ReabreItens();
        d.Q_Item_PedidoAfterScroll(*d.Q_Item_Pedido);
        EXPECT_EQ(estado().substr(1, 3), "100");  // loaded: change only
        Exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_C'");
        d.B_Exclui->SetEnabled(true);
        d.Q_Item_PedidoAfterScroll(*d.Q_Item_Pedido);
        EXPECT_EQ(estado().substr(0, 3), "111");  // METODO_C keeps them as they were
        d.MainTable->FieldByName("FECHADO").SetAsFloat(1);
        d.Q_Item_PedidoAfterScroll(*d.Q_Item_Pedido);
        EXPECT_EQ(estado().substr(0, 4), "0100");  // a closed order: change only
        d.MainTable->FieldByName("FECHADO").SetAsFloat(0);
    });
}

// A cancelled item is drawn red and a fully cut one green, in every cell;
// a cut that leaves some quantity, or a cancelled item cut to nothing,
// keeps the cancelled look or black.
TEST_F(Itens, CancelledAndFullyCutItemsAreDrawnInTheirColours) {
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
         "QUANTIDADE_CORTE, ROTULO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO) VALUES "
         "(11, 1, 2, 4, NULL, 'CANCELADO', 20, 'U', 0)");
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
         "QUANTIDADE_CORTE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO) VALUES (12, 1, 2, 0, 5, 20, 'U', 0)");
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
         "QUANTIDADE_CORTE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO) VALUES (13, 1, 2, 2, 3, 20, 'U', 0)");
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
         "QUANTIDADE_CORTE, ROTULO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO) VALUES "
         "(14, 1, 2, 0, 4, 'CANCELADO', 20, 'U', 0)");
    bool mostrado = false;
    Altera([&](Detalhe& d) {
        mostrado = true;
        vcl::TcxGridDBTableView* v = d.cxGridItensDBTV;
        ASSERT_EQ(v->DataController.RowCount(), 5);
        v->DataController.SetFocusedRowIndex(0);
        std::vector<std::string> cores;
        for (int linha = 1; linha < 5; ++linha) {
            std::string c;
            for (const char* campo : {"CODIGO_PRODUTO", "VALOR_TOTAL"}) {
                const vcl::TColor cor = v->DrawCell(linha, v->GetColumnByFieldName(campo)).FontColor;
                c += cor == vcl::clRed ? 'R' : cor == vcl::clGreen ? 'G' : cor == vcl::clBlack ? 'B' : '?';
            }
            cores.push_back(c);
        }
        EXPECT_EQ(cores, (std::vector<std::string>{"RR", "GG", "BB", "RR"}));
    });
    EXPECT_TRUE(mostrado);
}

// A closed order opens read-only, yet its items still open for viewing.
TEST_F(Itens, ClosedOrderOpensItsItemsForViewingOnly) {
    Exec("UPDATE KORVA_VEN.PEDIDO SET FECHADO = 1, SITUACAO = 'A'");
    static int abertos;
    abertos = 0;
    Detalhe::CriaFormularioItem = [](Detalhe&) -> Detalhe::TFormularioItem* {
        ++abertos;
        return new FormItem;
    };
    Altera([&](Detalhe& d) {
        EXPECT_EQ(d.B_FecharPedido->Caption(), "&Reabrir");
        EXPECT_FALSE(d.DBEdit4->Enabled() && !d.DBEdit4->ReadOnly);
        EXPECT_TRUE(d.B_Altera->Enabled());
        EXPECT_FALSE(d.B_Adiciona->Enabled());
        EXPECT_FALSE(d.B_Exclui->Enabled());
        EXPECT_FALSE(d.btnCortarProdutoPedido->Enabled());
        EXPECT_TRUE(erp.Ui().Click(d.B_Altera));
    });
    EXPECT_EQ(abertos, 1);
}

// ---- negotiated mix and minimum prices -------------------------------------------------------------------------------

TEST_F(Itens, NegotiatedMixRemainderRecalculationAndMinimumPrices) {
    erp.Script(R"(
        UPDATE KORVA_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = 1, TIPO_QTDE_NEGOCIADA = 'P';
        UPDATE KORVA_VEN.PEDIDO SET QUANTIDADE_PREVISTA = 50;
        UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = 7.5;
        INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,
            VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO, MODO_EMBARQUE) VALUES (11, 1, 2, 40, 30, 'U', 0, 'B');
        INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (1, 3, 1);
        UPDATE KORVA_VEN.ITEM_PRECO SET PRECO_MINIMO = 0 WHERE SEQUENCIAL_PRODUTO = 1;
    )");
    erp.Ui().AnswerTo("A Quantidade Prevista Negociada não foi atingida", vcl::mrYes);
    Altera([&](Detalhe& d) {
        // 47.5 items round to 48: 2 still to type
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("RESTANTE_MIX_PRODUTO").AsFloat(), 2);
        EXPECT_TRUE(d.gbQtdeNegociadaMixProduto->Visible());
        d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 11);
        EXPECT_EQ(d.Q_Item_Pedido->FieldByName("PRECO_MINIMO").DisplayText(), "18,0000");
        // closed, the order shows no minimum of the time it was open
        d.MainTable->FieldByName("FECHADO").SetAsFloat(1);
        d.atualizaPrecoMinimo();
        EXPECT_EQ(d.Q_Item_Pedido->FieldByName("PRECO_MINIMO").DisplayText(), "0,0000");
        d.MainTable->FieldByName("FECHADO").SetAsFloat(0);
        d.atualizaPrecoMinimo();
        EXPECT_EQ(d.Q_Item_Pedido->FieldByName("PRECO_MINIMO").DisplayText(), "18,0000");
        d.MainTable->FieldByName("QUANTIDADE_PREVISTA").SetAsFloat(40);
        d.edtQuantidadePrevistaExit(d.edtQuantidadePrevista);
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("RESTANTE_MIX_PRODUTO").AsFloat(), 0);
        d.MainTable->FieldByName("QUANTIDADE_PREVISTA").SetAsFloat(50);
        d.edtQuantidadePrevistaExit(d.edtQuantidadePrevista);
        ASSERT_TRUE(d.btnCalcular->Enabled());
        erp.Ui().Click(d.btnCalcular);
        // the expected quantity becomes the items' 47.5, halves to even
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("QUANTIDADE_PREVISTA").AsFloat(), 48);
    });
    // a positive minimum becomes the price; none keeps it
    auto r = Rows("SELECT VALOR_UNITARIO, VALOR_UNITARIO_MINIMO FROM KORVA_VEN.ITEM_PEDIDO ORDER BY SEQUENCIAL_ITEM_PEDIDO");
    EXPECT_DOUBLE_EQ(r.at(0)[0].AsFloat(), 12);
    EXPECT_DOUBLE_EQ(r.at(1)[0].AsFloat(), 18);
    EXPECT_DOUBLE_EQ(r.at(1)[1].AsFloat(), 18);
    EXPECT_DOUBLE_EQ(Valor("SELECT QUANTIDADE_PREVISTA FROM KORVA_VEN.PEDIDO"), 48);
}

// A table by quantity whose bands lower the price 1,00 past 100 units: the
// grid's minimum follows the expected quantity and Calcular prices at it.
TEST_F(Itens, MixMinimumPriceFollowsTheTablesQuantityBands) {
    erp.Script(R"(
        UPDATE KORVA_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = 1, TIPO_QTDE_NEGOCIADA = 'P';
        UPDATE KORVA_VEN.PEDIDO SET QUANTIDADE_PREVISTA = 100;
        UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = 150;
        UPDATE KORVA_VEN.ITEM_PRECO SET FAIXA1 = 100, FAIXA2 = 100000, VLR_DESCONTO_FAIXA = 0,
            VLR_DESCONTO_FAIXA2 = -1 WHERE SEQUENCIAL_PRODUTO = 1;
    )");
    Altera([&](Detalhe& d) {
        ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 10));
        EXPECT_EQ(d.Q_Item_Pedido->FieldByName("PRECO_MINIMO").DisplayText(), "9,0001");  // the items' 150
        ASSERT_TRUE(d.btnCalcular->Enabled());
        erp.Ui().Click(d.btnCalcular);
        EXPECT_DOUBLE_EQ(Valor("SELECT VALOR_UNITARIO FROM KORVA_VEN.ITEM_PEDIDO"), 9.0001);
        // 80 units stay in the first band
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = 80");
        d.MainTable->FieldByName("QUANTIDADE_PREVISTA").SetAsFloat(50);
        d.ReabreItens();
        d.atualizaPrecoMinimo();
        ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 10));
        EXPECT_EQ(d.Q_Item_Pedido->FieldByName("PRECO_MINIMO").DisplayText(), "10,0001");
    });
}

// With several tables per order an item may sit on a table of its own:
// Calcular prices it from that table and its product's line, as the grid's
// minimum does; the items on the order's table keep the order's.
TEST_F(Itens, MixRecalculationPricesAnItemFromItsOwnTable) {
    erp.Script(R"(
        UPDATE KORVA.CONFIG_KORVA SET MULTI_TABELA_APP_PEDIDO = 1;
        UPDATE KORVA_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = 1, TIPO_QTDE_NEGOCIADA = 'P';
        UPDATE KORVA_VEN.PEDIDO SET QUANTIDADE_PREVISTA = 50;
        UPDATE KORVA_VEN.ITEM_PEDIDO SET SEQUENCIAL_TABELA_PRECO = 2;
        INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO, PRECO_MINIMO,
            PRECO_MINIMO_TABELA) VALUES (2, 1, 14, 13, 13.5);
        INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,
            VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO, MODO_EMBARQUE) VALUES (11, 1, 2, 40, 30, 'U', 0, 'B');
    )");
    Altera([&](Detalhe& d) {
        ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 10));
        EXPECT_EQ(d.Q_Item_Pedido->FieldByName("PRECO_MINIMO").DisplayText(), "13,0000");
        ASSERT_TRUE(d.btnCalcular->Enabled());
        erp.Ui().Click(d.btnCalcular);
    });
    auto r = Rows("SELECT VALOR_UNITARIO, VALOR_UNITARIO_MINIMO, VALOR_UNITARIO_TABELA, SEQUENCIAL_TABELA_PRECO "
                  "FROM KORVA_VEN.ITEM_PEDIDO ORDER BY SEQUENCIAL_ITEM_PEDIDO");
    EXPECT_DOUBLE_EQ(r.at(0)[0].AsFloat(), 13);
    EXPECT_DOUBLE_EQ(r.at(0)[1].AsFloat(), 13);
    EXPECT_DOUBLE_EQ(r.at(0)[2].AsFloat(), 13.5);
    EXPECT_DOUBLE_EQ(r.at(0)[3].AsFloat(), 2);
    EXPECT_DOUBLE_EQ(r.at(1)[0].AsFloat(), 18);
    EXPECT_TRUE(r.at(1)[3].IsNull());
}

// Calcular lowers the items' prices to the mix minimum: the order's total
// follows, so the per-order limit weighs the next item against it.
TEST_F(Itens, MixRecalculationLeavesTheOrdersTotalAtItsNewPrices) {
    erp.Script(R"(
        UPDATE KORVA_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = 1, TIPO_QTDE_NEGOCIADA = 'P';
        UPDATE KORVA_VEN.PEDIDO SET QUANTIDADE_PREVISTA = 50;
        INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,
            VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO, MODO_EMBARQUE) VALUES (11, 1, 2, 40, 30, 'U', 0, 'B');
        UPDATE KORVA_VEN.ITEM_PRECO SET PRECO_MINIMO = 0 WHERE SEQUENCIAL_PRODUTO = 1;
    )");
    // The item form types 5 of product 200 at 20.00, its total 100.00.
    Detalhe::CriaFormularioItem = [](Detalhe&) -> Detalhe::TFormularioItem* {
        auto* f = new FormItem;
        f->preenche = [](db::TDataSet& i) {
            i.FieldByName("CODIGO_PRODUTO").SetAsFloat(200);
            i.FieldByName("SEQUENCIAL_PRODUTO").SetAsFloat(2);
            i.FieldByName("QUANTIDADE").SetAsFloat(5);
            i.FieldByName("VALOR_UNITARIO").SetAsFloat(20);
            i.FieldByName("VALOR_TOTAL").SetAsFloat(100);
        };
        return f;
    };
    erp.Ui().AnswerTo("A Quantidade Prevista Negociada não foi atingida", vcl::mrYes);
    Altera([&](Detalhe& d) {
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_TOTAL").AsFloat(), 1320);
        erp.Ui().Click(d.btnCalcular);
        // 10 x 12.00 and 40 x 18.00: 840.00, and the item's 100.00 on top.
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_TOTAL").AsFloat(), 840);
        for (auto [limite, aceito] : {std::pair{"939.99", false}, std::pair{"940", true}}) {
            SCOPED_TRACE(limite);
            Exec(std::string("UPDATE KORVA_FIN.CLIENTE SET LIMITE_PEDIDO = ") + limite + " WHERE CODIGO_CLIENTE = 7");
            d.atualizaCreditoCliente();
            erp.Ui().ClearLog();
            erp.Ui().Click(d.B_Adiciona);
            EXPECT_EQ(erp.Ui().Shown("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"), !aceito)
                << testing::PrintToString(erp.Ui().Texts());
            EXPECT_EQ(d.Q_Item_Pedido->RecordCount(), aceito ? 3 : 2);
            EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_TOTAL").AsFloat(), aceito ? 940 : 840);
        }
    });
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO"), 3);
}

// Over a "Nº Itens" cell the mouse shows the column's hint where it came
// in, once per record; over another cell or off the rows it hides, and
// after leaving the grid the same record shows it again.
TEST_F(Itens, UnitsSoldColumnShowsItsHintOncePerRecord) {
    erp.Script(R"(
        UPDATE KORVA_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = 1;
        INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE,
            VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO, MODO_EMBARQUE) VALUES (11, 1, 2, 4, 20, 'U', 0, 'B');
    )");
    bool mostrado = false;
    Altera([&](Detalhe& d) {
        mostrado = true;
        vcl::TcxGridDBTableView* v = d.cxGridItensDBTV;
        vcl::TcxHintStyleController* h = d.cxHintStyleController;
        ASSERT_TRUE(d.cxGridItensDBTVUNIDADES_VENDIDAS->Visible);
        ASSERT_EQ(v->DataController.RowCount(), 2);
        const std::string dica = "Base de calculo para variação de preços por unidade vendida";
        auto move = [&](int linha, vcl::TcxGridColumn* c, int dx) {
            const vcl::TRect b = v->CellBounds(linha, c);
            v->UserMouseMove(b.Left + dx, b.Top + 2);
            return b;
        };
        const vcl::TRect primeira = move(0, d.cxGridItensDBTVUNIDADES_VENDIDAS, 3);
        EXPECT_TRUE(h->HintShown());
        EXPECT_EQ(h->HintText(), dica);
        EXPECT_EQ(std::pair(h->HintX(), h->HintY()), std::pair(primeira.Left + 3, primeira.Top + 2));
        move(0, d.cxGridItensDBTVUNIDADES_VENDIDAS, 20);  // the same record: not shown again
        EXPECT_EQ(h->HintX(), primeira.Left + 3);
        const vcl::TRect segunda = move(1, d.cxGridItensDBTVUNIDADES_VENDIDAS, 3);
        EXPECT_TRUE(h->HintShown());
        EXPECT_EQ(h->HintY(), segunda.Top + 2);
        move(1, v->GetColumnByFieldName("CODIGO_PRODUTO"), 3);
        EXPECT_FALSE(h->HintShown());
        move(1, d.cxGridItensDBTVUNIDADES_VENDIDAS, 5);  // forgotten: shown again
        EXPECT_TRUE(h->HintShown());
        v->UserMouseMove(segunda.Left + 3, 1);  // the header row
        EXPECT_FALSE(h->HintShown());
        move(1, d.cxGridItensDBTVUNIDADES_VENDIDAS, 5);
        v->UserMouseLeave();
        EXPECT_FALSE(h->HintShown());
        move(1, d.cxGridItensDBTVUNIDADES_VENDIDAS, 7);
        EXPECT_TRUE(h->HintShown());
        EXPECT_EQ(h->HintX(), segunda.Left + 7);
    });
    EXPECT_TRUE(mostrado);
}

// A weight item posted without an average weight, of a service product
// without net weight, counts its kilos whole in the mix remainder: the
// order search lists the order instead of failing on a division by zero.
TEST_F(Itens, MixRemainderOfAWeightItemWithoutAnyWeightCountsItsQuantity) {
    erp.Script(R"(
        INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, TIPO_MATERIAL)
            VALUES ('30', 'DESOSSA', 'KG', 'S');
        INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, SEQUENCIAL_LINHA,
            CODIGO_MATERIAL) VALUES (3, 300, 'SERVICO DE DESOSSA', 0, 3, '30');
        INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (1, 3, 20);
        UPDATE KORVA_VEN.PEDIDO SET QUANTIDADE_PREVISTA = 30;
    )");
    FormItem form;  // the typed average weight is 0
    Altera([&](Detalhe& d) {
        EXPECT_TRUE(Posta(d, form, true, [](db::TDataSet& i) {
            i.FieldByName("CODIGO_PRODUTO").SetAsFloat(300);
            i.FieldByName("SEQUENCIAL_PRODUTO").SetAsFloat(3);
            i.FieldByName("QUANTIDADE").SetAsFloat(12);
            i.FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString("KG");
        })) << erro;
    });
    ASSERT_DOUBLE_EQ(Valor("SELECT PESO_MEDIO_ESTOQUE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 3"), 0);
    erp.Ui().Click(lista->B_Localiza);
    EXPECT_FALSE(erp.Ui().Shown("ORA-")) << testing::PrintToString(erp.Ui().Texts());
    ASSERT_TRUE(lista->MainTable->Active());
    ASSERT_TRUE(lista->MainTable->Locate("SEQUENCIAL_PEDIDO", 1));
    // 30 less the unit item's 10 and the weight item's 12 kg divided by 1
    EXPECT_DOUBLE_EQ(lista->MainTable->FieldByName("RESTANTE_MIX_PRODUTO").AsFloat(), 8);
}

TEST(ItensArredondamento, RoundingToEvenAndTruncationKeepTypedDecimals) {
    struct {
        double valor;
        int casas;
        double arredondado, truncado;
    } casos[] = {{0.125, 2, 0.12, 0.12}, {0.375, 2, 0.38, 0.37}, {-1.239, 2, -1.24, -1.23},
                 {10.00009, 4, 10.0001, 10.0}, {0.0003, 4, 0.0003, 0.0003}, {12.3456, 4, 12.3456, 12.3456},
                 {123456.78907, 4, 123456.7891, 123456.789}, {99999.99996, 4, 100000.0, 99999.9999},
                 {50000.00006, 4, 50000.0001, 50000.0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_DOUBLE_EQ(Detalhe::arredondaValor(static_cast<unsigned char>(c.casas), c.valor), c.arredondado);
        EXPECT_DOUBLE_EQ(Detalhe::truncaValor(static_cast<unsigned char>(c.casas), c.valor), c.truncado);
    }
}

// In a negotiated mix an item's minimum price in the grid is the floor its
// save holds it to: the table's at the item's own quantity or the planned
// one, whichever is larger, not at the count of all the order's items.
TEST_F(Itens, MixMinimumPriceInTheGridIsTheFloorTheItemsSaveEnforces) {
    erp.Script(R"(
        UPDATE KORVA_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = 1, TIPO_QTDE_NEGOCIADA = 'P';
        UPDATE KORVA_VEN.PEDIDO SET QUANTIDADE_PREVISTA = 100;
        UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = 20;
    )");
    // The table sells from 120 units on at a minimum 1.00 lower.
    const oraemu::Routine tabela = *oraemu::FindRoutine("KORVA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO");
    size_t minimo = 0;
    while (tabela.Columns[minimo].Name != "PRECO_MINIMO") ++minimo;
    oraemu::RegisterPipelined(tabela.Name, tabela.Columns, tabela.ArgCount,
                              [&](oraemu::Engine& e, oraemu::RoutineArgs& a) {
                                  oraemu::PipeRows linhas = tabela.Rows(e, a);
                                  if (!linhas.empty() && a[12].Value.AsFloat() >= 120)
                                      linhas[0][minimo] = rtl::Variant(linhas[0][minimo].AsFloat() - 1);
                                  return linhas;
                              });
    rtl::TFinally restaura([&] { oraemu::RegisterPipelined(tabela.Name, tabela.Columns, tabela.ArgCount, tabela.Rows); });
    // 130 units of product 200 join the 20 of product 100: 150 in all.
    NovoItemDoProduto200(130, 20);
    erp.Ui().AnswerTo("A Quantidade Prevista Negociada não foi atingida", vcl::mrYes);
    bool aberto = false;
    Altera([&](Detalhe& d) {
        aberto = true;
        erp.Ui().Click(d.B_Adiciona);
        ASSERT_EQ(d.Q_Item_Pedido->RecordCount(), 2);
        auto minimoNaGrade = [&](double produto) {
            EXPECT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", produto));
            return d.Q_Item_Pedido->FieldByName("PRECO_MINIMO").DisplayText();
        };
        EXPECT_EQ(minimoNaGrade(2), "17,0000");  // at its own 130
        EXPECT_EQ(minimoNaGrade(1), "10,0001");  // at the planned 100
        // the small item's save holds it to that very floor
        FormItem form;
        EXPECT_FALSE(Posta(d, form, false, [](db::TDataSet& i) { i.FieldByName("VALOR_UNITARIO").SetAsFloat(10); }));
        EXPECT_TRUE(erp.Ui().Shown("Valor unitário não pode ser menor que 10,0001 !"));
        d.Q_Item_Pedido->Cancel();
        EXPECT_TRUE(Posta(d, form, false, [](db::TDataSet& i) { i.FieldByName("VALOR_UNITARIO").SetAsFloat(10.0001); }))
            << testing::PrintToString(erp.Ui().Texts());
    });
    EXPECT_TRUE(aberto);
}

// The demo: the mix order opens with the items still to type, each item's
// minimum price, and Calcular takes the items' count as the expected one.
TEST(DemoOrderItems, MixOrderShowsRemainderMinimumPricesAndRecalculates) {
    testsupport::ErpDatabase erp;
    erp.LoadDemo();
    vcl::CreateForm<TF_DigitacaoPedido>(nullptr, F_DigitacaoPedido);
    TF_DigitacaoPedido* lista = F_DigitacaoPedido;
    lista->Show();
    erp.Ui().Click(lista->B_Localiza);
    for (const auto& f : erp.Ui().Failures()) ADD_FAILURE() << f;
    erp.Ui().AnswerAlways("Fechar o pedido?", vcl::mrNo);
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    erp.Ui().AnswerTo("A Quantidade Prevista Negociada não foi atingida", vcl::mrYes);
    ASSERT_TRUE(lista->MainTable->Locate("SEQUENCIAL_PEDIDO", 6900));
    bool mostrado = false;
    erp.Ui().OnModal<Detalhe>("F_DigitacaoPedidoDetalhe", [&](Detalhe& d) {
        mostrado = true;
        EXPECT_TRUE(d.gbQtdeNegociadaMixProduto->Visible());
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("RESTANTE_MIX_PRODUTO").AsFloat(), 30);
        ASSERT_EQ(d.Q_Item_Pedido->RecordCount(), 3);
        ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 6903));
        EXPECT_EQ(d.Q_Item_Pedido->FieldByName("PRECO_MINIMO").DisplayText(), "18,0000");
        erp.Ui().Click(d.btnCalcular);
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("QUANTIDADE_PREVISTA").AsFloat(), 270);
        if (d.Visible()) erp.Ui().Click(d.B_Sair);
        if (d.Visible()) d.Close();
    });
    erp.Ui().Click(lista->B_Altera);
    EXPECT_TRUE(mostrado);
    lista->Free();
    EXPECT_TRUE(erp.Ui().Failures().empty());
}

// ---- the item detail form ------------------------------------------------------------------------------------------

TEST_F(ItemForm, FastEntrySavesOnLeavingThePriceAndEnterOnAnEmptyProductLeaves) {
    int mostrados = 0;
    Altera([&](Detalhe& d) {
        erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
            ++mostrados;
            EXPECT_EQ(f.MainTable, d.Q_Item_Pedido);
            EXPECT_EQ(f.MainTable->State(), db::dsInsert);
            EXPECT_EQ(Habilitados({f.Codigo_Produto, f.B_Produto, f.dbRgTipoUnidadeMedida, f.DedureDBRadioGroup2,
                                   f.DBEdit2, f.DBEdit3}),
                      "111111");
            // no employee rights to see the shipping criteria, no billing criteria
            EXPECT_FALSE(f.TabSheet2->TabVisible());
            EXPECT_FALSE(f.TabSheet3->TabVisible());
            EXPECT_EQ(f.vUnidadeMedida, "UN");
            Digita(f, 2, 200, 4, 19);
            erp.Ui().Focus(f.DBEdit3);
            erp.Ui().Focus(f.DBEdit2);  // leaving the price: saved, and a new item waits
            EXPECT_EQ(f.MainTable->State(), db::dsInsert);
            EXPECT_TRUE(f.MainTable->FieldByName("CODIGO_PRODUTO").IsNull());
            EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO"), 2);
            erp.Ui().Focus(f.Codigo_Produto);
            erp.Ui().Press("Enter");
            EXPECT_FALSE(f.Visible());
        });
        erp.Ui().Click(d.B_Adiciona);
        EXPECT_EQ(F_DigitacaoPedidoDetalheProduto, nullptr);
        EXPECT_EQ(d.Q_Item_Pedido->RecordCount(), 2);
    });
    EXPECT_EQ(mostrados, 1);
    EXPECT_DOUBLE_EQ(Valor("SELECT VALOR_UNITARIO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 2"), 19);
}

// "&Novo" (button or Insert) with the cursor still in the price edit saves
// the item once and shows an empty new one: the price's own save after it
// is left (save-and-next, or save-and-close of a stored item) is the
// click's save, not a second one.
TEST_F(ItemForm, NovoFromThePriceEditSavesTheItemOnceAndStartsTheNext) {
    struct Caso {
        const char* nome;
        bool novo;    // a new item of product 200, or the stored item 10
        bool atalho;  // Insert, or the button
    };
    for (const Caso& c : {Caso{"new item, &Novo", true, false}, Caso{"new item, Insert", true, true},
                          Caso{"stored item, Insert", false, true}}) {
        SCOPED_TRACE(c.nome);
        Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO <> 10");
        Altera([&](Detalhe& d) {
            erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
                if (c.novo) {
                    erp.Ui().Type(f.Codigo_Produto, "200");
                    erp.Ui().Type(f.DBEdit2, "4");
                    erp.Ui().Type(f.DBEdit3, "19");
                } else {
                    erp.Ui().Type(f.DBEdit3, "13");
                }
                erp.Ui().ClearLog();
                if (c.atalho)
                    erp.Ui().Press("Ins");
                else
                    erp.Ui().Click(f.B_Novo);
                EXPECT_TRUE(erp.Ui().Texts().empty()) << testing::PrintToString(erp.Ui().Texts());
                EXPECT_TRUE(f.Visible());
                EXPECT_EQ(f.MainTable->State(), db::dsInsert);
                EXPECT_TRUE(f.MainTable->FieldByName("CODIGO_PRODUTO").IsNull());
                EXPECT_EQ(f.ActiveControl(), f.Codigo_Produto);
                if (f.Visible()) erp.Ui().Click(f.B_Sair);
            });
            erp.Ui().Click(c.novo ? d.B_Adiciona : d.B_Altera);
        });
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO"), c.novo ? 2 : 1);
        if (c.novo)
            EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 2 AND QUANTIDADE = 4"
                            " AND VALOR_UNITARIO = 19"),
                      1);
        else
            EXPECT_DOUBLE_EQ(Valor("SELECT VALOR_UNITARIO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 10"),
                             13);
        lista->Free();
        lista = nullptr;
    }
}

TEST_F(ItemForm, ChangeKeepsTheProductAndSavesAndClosesOnLeavingThePrice) {
    Altera([&](Detalhe& d) {
        erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
            EXPECT_EQ(f.MainTable->State(), db::dsEdit);
            EXPECT_EQ(Habilitados({f.Codigo_Produto, f.B_Produto, f.dbRgTipoUnidadeMedida, f.DedureDBRadioGroup2,
                                   f.DBEdit2}),
                      "00011");  // the shipping mode stays open while the company does not lock it
            EXPECT_EQ(f.ActiveControl(), f.DBEdit2);
            EXPECT_DOUBLE_EQ(f.Quantidade, 10);
            // shipped by hand: no stock box
            EXPECT_FALSE(f.gbEstoqueVirtual->Visible());
            EXPECT_FALSE(f.gbEstoqueDisponibilidade->Visible());
            erp.Ui().Type(f.DBEdit2, "12");
            erp.Ui().Focus(f.DBEdit3);
            erp.Ui().Focus(f.DBEdit2);
            EXPECT_FALSE(f.Visible());
        });
        erp.Ui().Click(d.B_Altera);
        EXPECT_EQ(F_DigitacaoPedidoDetalheProduto, nullptr);
    });
    EXPECT_DOUBLE_EQ(Valor("SELECT QUANTIDADE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 10"), 12);
}

// What the expedition already shipped of a stored item survives a price
// change in order entry: an item shipped by hand (no boxes read) keeps its
// typed figures and is billed for them; a reader item without boxes read
// has shipped nothing.
struct CasoExpedido {
    const char* modo;
    double quantidade, peso, expedido;
    const char* novoModo = nullptr;  // the shipping mode chosen on the form, none kept
};
class ExpedidoNaAlteracao : public ItemForm, public ::testing::WithParamInterface<CasoExpedido> {};

TEST_P(ExpedidoNaAlteracao, PriceChangeKeepsWhatWasShippedByHand) {
    const CasoExpedido& c = GetParam();
    Exec(std::string("UPDATE KORVA_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = '") + c.modo +
         "', QUANTIDADE_EXPEDIDO = 4, QUANTIDADE_PESO = 95 WHERE SEQUENCIAL_ITEM_PEDIDO = 10");
    Altera([&](Detalhe& d) {
        erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
            if (c.novoModo) erp.Ui().Select(f.DedureDBRadioGroup2, c.novoModo);
            erp.Ui().Focus(f.DBEdit3);
            erp.Ui().Type(f.DBEdit3, "13");
            erp.Ui().Focus(f.DBEdit2);
            EXPECT_FALSE(f.Visible());
        });
        erp.Ui().Click(d.B_Altera);
    });
    EXPECT_EQ(Rows("SELECT VALOR_UNITARIO, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO "
                   "WHERE SEQUENCIAL_ITEM_PEDIDO = 10"),
              (testsupport::RowSet{{13, c.quantidade, c.peso, c.expedido}}));
    if (c.quantidade == 0) return;

    // The approved order on its loading list is billed for what was shipped.
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, USUARIO_VISTO, EXPEDIDO,"
         " SEQUENCIAL_REGIAO_VENDA) VALUES (5, 1, SYSDATE, 'KORVA', 1, 10)");
    Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'A', SEQUENCIAL_ROMANEIO = 5 WHERE SEQUENCIAL_PEDIDO = 1");
    Exec("INSERT INTO KORVA_MAT.ESTADO (UF, CODIGO_REGIAO_UF) VALUES ('SP', '2')");
    Exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
         "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA) VALUES (1, 1, 2, '000', 5101, 12)");
    Exec("UPDATE KORVA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 1");
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(5); END;");
    EXPECT_EQ(Rows("SELECT QUANTIDADE, PESO, VALOR_UNITARIO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO "
                   "WHERE SEQUENCIAL_ITEM_PEDIDO = 10"),
              (testsupport::RowSet{{4, 95, 13}}));
}

INSTANTIATE_TEST_SUITE_P(Itens, ExpedidoNaAlteracao,
                         ::testing::Values(CasoExpedido{"B", 4, 95, 1}, CasoExpedido{"L", 0, 0, 0},
                                           CasoExpedido{"B", 0, 0, 0, "Leitor"}));

// An item's unit: the grid's "Und" reads "UN" or "KG" and the item form's
// text beside the quantity "UNIDADE" or "QUILOS", for an item as it opens
// and for a new one whose unit type is changed; the product's own unit
// keeps its description.
TEST_F(ItemForm, UnitTextsOfTheGridAndTheItemForm) {
    erp.Script(R"(
        INSERT INTO KORVA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('CX', 'CAIXA');
        UPDATE KORVA_VEN.PRODUTO SET CODIGO_UNIDADE_MEDIDA = 'CX';
    )");
    Altera([&](Detalhe& d) {
        vcl::TcxGridDBTableView* v = d.cxGridItensDBTV;
        int und = 0;
        while (und < v->ColumnCount() && v->Columns(und)->Caption != "Und") ++und;
        ASSERT_LT(und, v->ColumnCount());
        auto item = [&](vcl::TSpeedButton* botao, const std::function<void(Produto&, vcl::TDBText*)>& acao) {
            erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
                auto* unidade = f.Find<vcl::TDBText>("DBTextDescUnidade");
                ASSERT_NE(unidade, nullptr);
                acao(f, unidade);
                if (f.Visible()) erp.Ui().Click(f.B_Sair);
            });
            erp.Ui().Click(botao);
        };
        // a new item of product 200 sold by weight
        item(d.B_Adiciona, [&](Produto& f, vcl::TDBText* unidade) {
            Digita(f, 2, 200, 4, 20);
            erp.Ui().Select(f.dbRgTipoUnidadeMedida, "Quilos");
            erp.Ui().Type(f.DBEdit2, "4");
            EXPECT_EQ(unidade->Caption(), "QUILOS");
            erp.Ui().Select(f.dbRgTipoUnidadeMedida, "Unidade");
            erp.Ui().Type(f.DBEdit2, "4");
            EXPECT_EQ(unidade->Caption(), "UNIDADE");
            erp.Ui().Select(f.dbRgTipoUnidadeMedida, "Quilos");
            erp.Ui().Type(f.DBEdit2, "4");
            erp.Ui().Focus(f.DBEdit3);
            erp.Ui().Focus(f.DBEdit2);  // leaving the price saves it
            EXPECT_EQ(f.MainTable->State(), db::dsInsert) << testing::PrintToString(erp.Ui().Texts());
        });
        ASSERT_EQ(Scalar("SELECT TIPO_UNIDADE_MEDIDA FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 2").AsString(),
                  "P");
        // each stored item as the grid and its form show it
        for (auto [produto, sigla, texto] : {std::tuple{1.0, "UN", "UNIDADE"}, {2.0, "KG", "QUILOS"}}) {
            SCOPED_TRACE(produto);
            ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", produto));
            EXPECT_EQ(v->DataController.GetDisplayText(v->DataController.FocusedRecordIndex(), und), sigla);
            item(d.B_Altera, [&](Produto& f, vcl::TDBText* unidade) {
                EXPECT_EQ(unidade->Caption(), texto);
                EXPECT_EQ(f.MainTable->FieldByName("DESC_UNIDADE_PRODUTO").AsString(), "CAIXA");
            });
        }
    });
}

TEST_F(ItemForm, ClosedOrderLetsANewItemChooseItsProductButNotItsQuantityOrPrice) {
    Exec("UPDATE KORVA_VEN.PEDIDO SET FECHADO = 1");
    Altera([&](Detalhe& d) {
        erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
            EXPECT_EQ(Habilitados({f.Codigo_Produto, f.B_Produto, f.dbRgTipoUnidadeMedida, f.DBEdit2, f.DBEdit3}),
                      "11100");
            erp.Ui().Click(f.B_Sair);
        });
        erp.Ui().Click(d.B_Adiciona);
    });
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO"), 1);
}

TEST_F(ItemForm, ShippedQuantityAndEmptyProductRefuseTheSave) {
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 8");
    Altera([&](Detalhe& d) {
        erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
            erp.Ui().Type(f.DBEdit2, "5");
            erp.Ui().Click(f.B_Grava);
            EXPECT_TRUE(erp.Ui().Shown("Somente quantidades maiores do que a expedida (8,000) serão aceitas."));
            EXPECT_TRUE(f.Visible());
            EXPECT_EQ(f.MainTable->State(), db::dsEdit);
            // a second try goes through once the quantity is fixed
            erp.Ui().Type(f.DBEdit2, "9");
            erp.Ui().Click(f.B_Grava);
            EXPECT_FALSE(f.Visible());
        });
        erp.Ui().Click(d.B_Altera);
        erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
            erp.Ui().Click(f.B_Grava);  // no product typed
            EXPECT_TRUE(erp.Ui().Shown("Informe os dados antes de gravar !"));
            EXPECT_EQ(f.ActiveControl(), f.Codigo_Produto);
            erp.Ui().Click(f.B_Sair);
        });
        erp.Ui().Click(d.B_Adiciona);
    });
    EXPECT_DOUBLE_EQ(Valor("SELECT QUANTIDADE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 10"), 9);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO"), 1);
}

TEST_F(ItemForm, DeleteAsksAndShowsNoForm) {
    Altera([&](Detalhe& d) {
        erp.Ui().AnswerTo("Deseja excluir registro?", vcl::mrNo);
        erp.Ui().Click(d.B_Exclui);
        EXPECT_EQ(d.Q_Item_Pedido->RecordCount(), 1);
        erp.Ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
        erp.Ui().Click(d.B_Exclui);
        EXPECT_TRUE(d.Q_Item_Pedido->IsEmpty());
        EXPECT_EQ(F_DigitacaoPedidoDetalheProduto, nullptr);
    });
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO"), 0);
}

// A save or delete the database refuses after the item was written leaves
// the order's total as it was, and the retry counts the item once.
class TotalAposFalha : public ItemForm {
protected:
    void Recusa(const char* momento, const char* tabela) {
        Exec(std::string("CREATE TRIGGER KORVA_VEN.TRG_RECUSA ") + momento + " ON KORVA_VEN." + tabela +
             " FOR EACH ROW BEGIN RAISE_APPLICATION_ERROR(-20001, 'Gravacao recusada'); END;");
    }
    static double Total(Detalhe& d) { return d.MainTable->FieldByName("VALOR_TOTAL").AsFloat(); }
};

struct CasoFalhaGravacao {
    const char* nome;
    const char* preparo;
    double somadoAposFalha;  // what the failed save left added to the order's total
};

class FalhaGravacao : public TotalAposFalha, public ::testing::WithParamInterface<CasoFalhaGravacao> {};

TEST_P(FalhaGravacao, RefusedDistributionRowOfANewItem) {
    Exec("UPDATE KORVA_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1");
    if (*GetParam().preparo) Exec(GetParam().preparo);
    Recusa("BEFORE INSERT", "PEDIDO_DISTRIBUICAO_REDE");
    Altera([&](Detalhe& d) {
        d.PausaAtualizacaoCredito = 1;
        const double antes = Total(d);
        EXPECT_DOUBLE_EQ(antes, 120);
        erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
            Digita(f, 2, 200, 5, 20);
            erp.Ui().Click(f.B_Grava);
            EXPECT_TRUE(erp.Ui().Shown("Gravacao recusada"));
            EXPECT_TRUE(f.Visible());
            EXPECT_DOUBLE_EQ(Total(d), antes + GetParam().somadoAposFalha);
            Exec("DROP TRIGGER KORVA_VEN.TRG_RECUSA");
            erp.Ui().Click(f.B_Grava);
            EXPECT_FALSE(f.Visible());
        });
        erp.Ui().Click(d.B_Adiciona);
        // The item once, at the price it was written with: a retry of an
        // item the rollback left unwritten prices it from the table again
        // (5 x 18,00).
        EXPECT_DOUBLE_EQ(Total(d), antes + Valor("SELECT QUANTIDADE * VALOR_UNITARIO FROM KORVA_VEN.ITEM_PEDIDO"
                                                 " WHERE SEQUENCIAL_PRODUTO = 2"));
        EXPECT_DOUBLE_EQ(Total(d), d.Q_Item_Pedido->FieldByName("VALOR_TOTAL_GERAL_PEDIDO").AsFloat());
    });
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 2"), 1);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Itens, FalhaGravacao,
    ::testing::Values(CasoFalhaGravacao{"ItemDesfeito", "", 0},
                      // the replicated credit history commits the item before the distribution row fails
                      CasoFalhaGravacao{"ItemJaGravadoPeloCredito",
                                        "UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_LIMITE_CREDITO_RPL = 1", 100}),
    [](const ::testing::TestParamInfo<CasoFalhaGravacao>& i) { return std::string(i.param.nome); });

TEST_F(TotalAposFalha, RefusedDeleteOfAnItem) {
    Recusa("BEFORE DELETE", "ITEM_PEDIDO");
    erp.Ui().AnswerAlways("Deseja excluir registro?", vcl::mrYes);
    Altera([&](Detalhe& d) {
        erp.Ui().Click(d.B_Exclui);
        EXPECT_TRUE(erp.Ui().Shown("Gravacao recusada"));
        EXPECT_EQ(d.Q_Item_Pedido->RecordCount(), 1);
        EXPECT_DOUBLE_EQ(Total(d), 120);  // the stored item's 10 x 12
        Exec("DROP TRIGGER KORVA_VEN.TRG_RECUSA");
        erp.Ui().Click(d.B_Exclui);
        EXPECT_TRUE(d.Q_Item_Pedido->IsEmpty());
        EXPECT_DOUBLE_EQ(Total(d), 0);
    });
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO"), 0);
}

// "&Novo" refused by the database: the error is shown once, the item stays
// typed in the form and the next "&Novo" saves it.
TEST_F(TotalAposFalha, RefusedNovoShowsTheErrorOnceAndKeepsTheItem) {
    Recusa("BEFORE INSERT", "ITEM_PEDIDO");
    auto vezes = [&] {
        int n = 0;
        for (const std::string& t : erp.Ui().Texts()) n += t.find("Gravacao recusada") != std::string::npos;
        return n;
    };
    Altera([&](Detalhe& d) {
        erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
            Digita(f, 2, 200, 5, 20);
            erp.Ui().ClearLog();
            erp.Ui().Click(f.B_Novo);
            EXPECT_EQ(vezes(), 1);
            EXPECT_TRUE(f.Visible());
            EXPECT_NE(f.MainTable->State(), db::dsBrowse);
            EXPECT_DOUBLE_EQ(f.MainTable->FieldByName("CODIGO_PRODUTO").AsFloat(), 200);
            Exec("DROP TRIGGER KORVA_VEN.TRG_RECUSA");
            erp.Ui().ClearLog();
            erp.Ui().Click(f.B_Novo);
            EXPECT_EQ(vezes(), 0);
            EXPECT_EQ(f.MainTable->State(), db::dsInsert);
            EXPECT_TRUE(f.MainTable->FieldByName("CODIGO_PRODUTO").IsNull());
            erp.Ui().Click(f.B_Sair);
        });
        erp.Ui().Click(d.B_Adiciona);
    });
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 2"), 1);
}

TEST_F(ItemForm, PriceLookupPrecedenceAndQuantityRefill) {
    // a fractional stored total, so the items query holds totals in cents
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 12.01");
    Altera([&](Detalhe& d) {
        erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
            EXPECT_DOUBLE_EQ(f.RetornaPrecoTabela("100"), 10.0001);  // the minimum over the table price
            EXPECT_EQ(f.lb_descricao_preco->Caption(), "");
            Exec("UPDATE KORVA_VEN.ITEM_PRECO SET PRECO_PROMOCAO = 8 WHERE SEQUENCIAL_PRODUTO = 1");
            EXPECT_DOUBLE_EQ(f.RetornaPrecoTabela("100"), 8);
            EXPECT_EQ(f.lb_descricao_preco->Caption(), "(*Preço Promocional*) - Valor Tabela: 10,0001");
            // an agreement of 25% off the table price (9) wins over the promotion
            Exec("INSERT INTO KORVA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, DESCONTO_INSTRUCAO) VALUES (1, 25)");
            EXPECT_DOUBLE_EQ(f.RetornaPrecoTabela("100"), 9);
            EXPECT_EQ(f.lb_descricao_preco->Caption(),
                      "(*Acordo Comercial sobre Preço Tabela*) - Valor Tabela: 10,0001");
            // and a released price over everything (one above the minimum
            // leaves the minimum the table's)
            Exec("INSERT INTO KORVA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,"
                 " SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_LIBERADO) VALUES (1, 7, 1, 1, 1, 11)");
            EXPECT_DOUBLE_EQ(f.RetornaPrecoTabela("100"), 11);
            EXPECT_EQ(f.lb_descricao_preco->Caption(), "(*Preço Liberado*) - Valor Tabela: 10,0001");
            Exec("DELETE FROM KORVA_VEN.LIBERACAO_PRECO");
            Exec("DELETE FROM KORVA_VEN.CONDICAO_DESCONTO");
            // a negotiated quantity per item prices the item again as it changes
            d.Lista()->vQtdeNegociadaPorItem = true;
            erp.Ui().Type(f.DBEdit2, "5");
            erp.Ui().Focus(f.DBEdit3);
            EXPECT_DOUBLE_EQ(f.MainTable->FieldByName("VALOR_UNITARIO").AsFloat(), 8);
            EXPECT_DOUBLE_EQ(f.MainTable->FieldByName("VALOR_TOTAL").AsFloat(), 40);
            erp.Ui().Click(f.B_Sair);
        });
        erp.Ui().Click(d.B_Altera);
    });
}

// The average the label shows with thousands marks ("1.200,000") weighs
// the lookup: a release from 5 000 kg binds 10 units of 1 200 kg, not of 1.
TEST_F(ItemForm, PriceLookupWeighsAnAverageOfAThousandOrMore) {
    Exec("UPDATE KORVA_VEN.PRODUTO SET CODIGO_UNIDADE_MEDIDA = 'KG' WHERE SEQUENCIAL_PRODUTO = 1");
    Exec("INSERT INTO KORVA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,"
         " SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_LIBERADO, PESO_MINIMO_LIBERACAO)"
         " VALUES (1, 7, 1, 1, 1, 11, 5000)");
    struct Caso {
        double pesoLiquido;
        const char* media;
        double preco;
    };
    for (const Caso& c : {Caso{1200, "1.200,000", 11}, Caso{1.2, "1,200", 10.0001}}) {
        Exec("UPDATE KORVA_VEN.PRODUTO SET PESO_LIQUIDO = " + std::to_string(c.pesoLiquido) +
             " WHERE SEQUENCIAL_PRODUTO = 1");
        Altera([&](Detalhe& d) {
            erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
                f.CalculaMedia();
                EXPECT_EQ(f.lbMedia->Caption(), c.media);
                EXPECT_DOUBLE_EQ(f.RetornaPrecoTabela("100"), c.preco) << c.media;
                erp.Ui().Click(f.B_Sair);
            });
            erp.Ui().Click(d.B_Altera);
        });
        lista->Free();
        lista = nullptr;
    }
}

TEST_F(ItemForm, ItemTotalCountsTheAverageWeightDiscountAndRoundsHalfToEven) {
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 12.01");
    Exec("UPDATE KORVA_VEN.PRODUTO SET PESO_LIQUIDO = 2.5 WHERE SEQUENCIAL_PRODUTO = 2");
    struct Caso {
        const char* tipo;
        const char* unidade;
        double quantidade, preco, desconto, total;
    };
    const Caso casos[] = {
        {"U", "KG", 10, 20, 0, 500},       // per-kilo price on units: 10 x 2.5 kg x 20
        {"U", "CX", 4, 10, 10, 36},        // per-unit price with 10% off
        {"P", "KG", 1, 10.125, 0, 10.12},  // half to even
        {"P", "KG", 1, 10.375, 0, 10.38},
    };
    Altera([&](Detalhe& d) {
        erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
            for (const Caso& c : casos) {
                Digita(f, 2, 200, c.quantidade, c.preco);
                db::TDataSet* i = f.MainTable;
                i->FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString(c.tipo);
                i->FieldByName("CODIGO_UNIDADE_MEDIDA").SetAsString(c.unidade);
                i->FieldByName("DESCONTO").SetAsFloat(c.desconto);
                f.Valor_Total();
                EXPECT_DOUBLE_EQ(i->FieldByName("VALOR_TOTAL").AsFloat(), c.total) << c.tipo << c.unidade << c.preco;
            }
            EXPECT_EQ(f.lbDescMedia->Caption(), "Unidade Média :");
            erp.Ui().Click(f.B_Sair);
        });
        erp.Ui().Click(d.B_Adiciona);
    });
}

TEST_F(ItemForm, ExportCategoryShowsItsTabAndThePriceNoLongerSavesAlone) {
    Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET SUB_OPERACAO = 'EXP', VENDA_EXPORTACAO_INDIRETA = 1");
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'L'");
    Altera([&](Detalhe& d) {
        erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
            EXPECT_TRUE(f.TabSheetExport->TabVisible());
            // indirect export ships by hand
            EXPECT_EQ(f.MainTable->FieldByName("MODO_EMBARQUE").AsString(), "B");
            EXPECT_FALSE(f.DedureDBRadioGroup2->Enabled());
            erp.Ui().Focus(f.DBEdit3);
            erp.Ui().Focus(f.DBEdit2);
            EXPECT_TRUE(f.Visible());
            // its 10 units of 1.2 kg wait for their inbound invoices
            erp.Ui().Click(f.B_Grava);
            EXPECT_TRUE(erp.Ui().Shown("está menor que a quantidade do item do Pedido! Quantidade exportada:0, "
                                       "Quantidade do pedido:12."));
            EXPECT_TRUE(f.Visible());
            Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO,"
                 " SEQUENCIAL_NOTA_ENTRADA, QUANTIDADE_EXPORTADA, NUMERO_RE) VALUES (1, 10, 1, 12, 'RE1')");
            erp.Ui().Click(f.B_Grava);
            EXPECT_FALSE(f.Visible());
        });
        erp.Ui().Click(d.B_Altera);
    });
    EXPECT_EQ(Scalar("SELECT MODO_EMBARQUE FROM KORVA_VEN.ITEM_PEDIDO").AsString(), "B");
}

// A release below the table's minimum, saved from the order, is what the
// item form proposes and the floor its save holds the item to.
TEST_F(ItemForm, ReleaseBelowTheTableMinimumIsTheItemsFloor) {
    PermiteLiberar();
    Altera([&](Detalhe& d) {
        LiberaA(d, "9,5");
        erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
            EXPECT_DOUBLE_EQ(f.RetornaPrecoTabela("100"), 9.5);
            EXPECT_EQ(f.lb_descricao_preco->Caption().rfind("(*Preço Liberado*)", 0), 0u);
            // below the release it is still refused, with the release as floor
            erp.Ui().Type(f.DBEdit3, "9,4");
            erp.Ui().Focus(f.DBEdit2);
            EXPECT_TRUE(erp.Ui().Shown("Valor unitário não pode ser menor que 9,5000 !"))
                << testing::PrintToString(erp.Ui().Texts());
            EXPECT_TRUE(f.Visible());
            erp.Ui().Type(f.DBEdit3, "9,5");
            erp.Ui().Focus(f.DBEdit2);
            EXPECT_FALSE(f.Visible()) << testing::PrintToString(erp.Ui().Texts());
            if (f.Visible()) erp.Ui().Click(f.B_Sair);
        });
        erp.Ui().Click(d.B_Altera);
    });
    EXPECT_FALSE(erp.Ui().Shown("Valor unitário não pode ser menor que 10,0001 !"));
    auto item = Rows("SELECT VALOR_UNITARIO, VALOR_UNITARIO_MINIMO, VALOR_UNITARIO_TABELA FROM KORVA_VEN.ITEM_PEDIDO "
                     "WHERE SEQUENCIAL_ITEM_PEDIDO = 10");
    EXPECT_DOUBLE_EQ(item.at(0)[0].AsFloat(), 9.5);
    EXPECT_DOUBLE_EQ(item.at(0)[1].AsFloat(), 9.5);   // the release is the item's minimum
    EXPECT_DOUBLE_EQ(item.at(0)[2].AsFloat(), 11);    // the table's minimum stays the table's
}

// A condition of 28 days adding 1,5 % to a "CA" table: the item form
// proposes and holds the item to the price the release dialog starts from.
TEST_F(ItemForm, ConditionsIncreaseIsTheProposedPriceTheFloorAndTheReleasesTablePrice) {
    PermiteLiberar();
    erp.Script(R"(
        UPDATE KORVA_VEN.TABELA_PRECO SET TIPO_PRECO = 'CA' WHERE SEQUENCIAL_TABELA_PRECO = 1;
        INSERT INTO KORVA_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO,
            ACRESCIMO, PRECISAO) VALUES (1, 1, 1.5, 2);
        UPDATE KORVA_VEN.ITEM_PRECO SET PRECO = 20, PRECO_MINIMO = 20, PRECO_MINIMO_TABELA = 20, PRECO_MAXIMO = 25
         WHERE SEQUENCIAL_PRODUTO = 1;
        UPDATE KORVA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 21;
    )");
    Altera([&](Detalhe& d) {
        erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
            EXPECT_DOUBLE_EQ(f.RetornaPrecoTabela("100"), 20.3);
            erp.Ui().Type(f.DBEdit3, "20");
            erp.Ui().Focus(f.DBEdit2);
            EXPECT_TRUE(erp.Ui().Shown("Valor unitário não pode ser menor que 20,3000 !"))
                << testing::PrintToString(erp.Ui().Texts());
            EXPECT_TRUE(f.Visible());
            erp.Ui().Type(f.DBEdit3, "20,3");
            erp.Ui().Focus(f.DBEdit2);
            EXPECT_FALSE(f.Visible()) << testing::PrintToString(erp.Ui().Texts());
            if (f.Visible()) erp.Ui().Click(f.B_Sair);
        });
        erp.Ui().Click(d.B_Altera);
        LiberaPreco(d, [&](TF_LiberacaoPrecoDetalhe& l) {
            EXPECT_DOUBLE_EQ(l.MainTable->FieldByName("Preço Anterior").AsFloat(), 20.3);
            EXPECT_DOUBLE_EQ(l.MainTable->FieldByName("Preço Liberado").AsFloat(), 20.3);
        });
    });
    auto item = Rows("SELECT VALOR_UNITARIO, VALOR_UNITARIO_MINIMO, VALOR_UNITARIO_TABELA FROM KORVA_VEN.ITEM_PEDIDO "
                     "WHERE SEQUENCIAL_ITEM_PEDIDO = 10");
    EXPECT_DOUBLE_EQ(item.at(0)[0].AsFloat(), 20.3);
    EXPECT_DOUBLE_EQ(item.at(0)[1].AsFloat(), 20.3);
    EXPECT_DOUBLE_EQ(item.at(0)[2].AsFloat(), 20.3);
}

// A table by quantity that lets the item be discounted but states no
// percent: the release starts from the table's price, as the item form
// holds the item to it, not from none.
TEST_F(ItemForm, AnAllowedDiscountWithoutItsPercentLeavesTheReleasesTablePrice) {
    PermiteLiberar();
    erp.Script(R"(
        UPDATE KORVA_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = 1 WHERE SEQUENCIAL_TABELA_PRECO = 1;
        UPDATE KORVA_VEN.ITEM_PRECO SET PRECO = 20, PERMITE_DESCONTO = 1, DESCONTO = NULL, FAIXA1 = 100000,
            VLR_DESCONTO_FAIXA = 0 WHERE SEQUENCIAL_PRODUTO = 1;
    )");
    Altera([&](Detalhe& d) {
        LiberaPreco(d, [&](TF_LiberacaoPrecoDetalhe& l) {
            EXPECT_DOUBLE_EQ(l.MainTable->FieldByName("Preço Anterior").AsFloat(), 20);
        });
    });
}

// "Forçar Venda Liberada" of the item's release sells the product its table
// bars; the same release without it leaves the product barred.
TEST_F(ItemForm, ReleaseForcingTheSaleSellsAProductTheTableBars) {
    PermiteLiberar();
    Exec("UPDATE KORVA_VEN.ITEM_PRECO SET VENDA_LIBERADA = 0 WHERE SEQUENCIAL_PRODUTO = 1");
    for (bool forca : {false, true}) {
        SCOPED_TRACE(forca ? "forced" : "not forced");
        erp.Ui().ClearLog();
        Altera([&](Detalhe& d) {
            LiberaPreco(d, [&](TF_LiberacaoPrecoDetalhe& l) {
                EXPECT_EQ(l.MainTable->FieldByName("VENDA_LIBERADA").AsInteger(), 0);  // as the table has it
                if (forca) erp.Ui().Click(l.DBChk_VendaLiberada);
                erp.Ui().Click(l.B_Grava);
                EXPECT_FALSE(l.Visible()) << testing::PrintToString(erp.Ui().Texts());
            });
            erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
                erp.Ui().Type(f.DBEdit3, "12,5");
                erp.Ui().Focus(f.DBEdit2);
                EXPECT_EQ(f.Visible(), !forca) << testing::PrintToString(erp.Ui().Texts());
                if (f.Visible()) erp.Ui().Click(f.B_Sair);
            });
            erp.Ui().Click(d.B_Altera);
        });
        EXPECT_EQ(erp.Ui().Shown("Este produto não está liberado na tabela de preço ! "), !forca);
        EXPECT_DOUBLE_EQ(Valor("SELECT VALOR_UNITARIO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 10"),
                         forca ? 12.5 : 12);
        lista->Free();
        lista = nullptr;
    }
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.LIBERACAO_PRECO WHERE VENDA_LIBERADA = 1"), 1);
}

// A release applies from its date to DATA_VENCIMENTO_FINAL, or on its day
// alone without one: the item form of an order of another day, keyed on
// that day, prices the item by the table.
TEST_F(ItemForm, ReleaseAppliesFromItsDateToItsLastDay) {
    PermiteLiberar();
    Altera([&](Detalhe& d) { LiberaA(d, "9,5"); });
    lista->Free();
    lista = nullptr;
    ASSERT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.LIBERACAO_PRECO WHERE DATA_VENCIMENTO = DATE '2026-03-02'"), 1);
    struct Caso {
        int dia;             // of March, the order's date
        const char* ultimo;  // the release's last day, NULL for none
        double preco;        // what the item form proposes
    } casos[] = {
        {2, "NULL", 9.5},  {1, "NULL", 10.0001}, {3, "NULL", 10.0001}, {6, "DATE '2026-03-10'", 9.5},
        {10, "DATE '2026-03-10'", 9.5}, {11, "DATE '2026-03-10'", 10.0001},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.dia) + " " + c.ultimo);
        rtl::FixClock(rtl::EncodeDateTime(2026, 3, c.dia, 10, 0, 0, 0));
        Exec("UPDATE KORVA_VEN.PEDIDO SET DATA_EMISSAO = DATE '2026-03-" + std::string(c.dia < 10 ? "0" : "") +
             std::to_string(c.dia) + "'");
        Exec(std::string("UPDATE KORVA_VEN.LIBERACAO_PRECO SET DATA_VENCIMENTO_FINAL = ") + c.ultimo);
        Altera([&](Detalhe& d) {
            erp.Ui().OnModal<Produto>("F_DigitacaoPedidoDetalheProduto", [&](Produto& f) {
                EXPECT_DOUBLE_EQ(f.RetornaPrecoTabela("100"), c.preco);
                erp.Ui().Click(f.B_Sair);
            });
            erp.Ui().Click(d.B_Altera);
        });
        lista->Free();
        lista = nullptr;
    }
}

}  // namespace itens_test
