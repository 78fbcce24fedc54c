// The inbound item screen opened from the inbound invoice detail's items
// tab: the show step by invoice state, the asset operations, the close step
// (Yes/No/Cancel, the cost objects handed to the assets, the batch total),
// the save's retention check, the shared field states and the window
// placement, driven through the scripted UI.
#include <algorithm>
#include <initializer_list>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "ItemFixture.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/NumEdit.h"
#include "inbound/U_Nota_Entrada_Flags.h"
#include "inbound/detail/U_Consulta_Divergencia_Detalhe_Novo.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Ordem_Novo.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "inbound/items/U_NotaEntradaDetalheItemAdicao_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem.h"
#include "rtl/Strings.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

namespace inbound_test {
namespace {

// What each invoice state opens: which code and value fields can be
// changed, the save buttons, the tax tabs and the batch access.
TEST_F(ItemTela, TheShowStepLocksAndShowsByTheInvoicesState) {
    NotaComItem();
    struct Caso {
        const char* nome;
        const char* situacao;
        int importada;
        const char* origem;
        double pais;
        bool codigoTravado, unidadeLivre, gravaLigado, icmsVisivel, ivaVisivel, loteVisivel, lotesAdiciona;
    };
    const Caso casos[] = {
        {"open", "A", 0, "M", 1058, false, true, true, true, false, true, true},
        {"imported open", "A", 1, "M", 1058, true, true, true, true, false, true, true},
        {"closed not imported", "C", 0, "M", 1058, true, true, true, true, false, false, true},
        {"finished", "F", 0, "M", 1058, true, true, false, true, false, true, false},
        {"from a reception", "A", 0, "R", 1058, false, true, true, true, false, true, false},
        {"country 5860", "A", 0, "M", 5860, false, true, true, false, true, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = " + std::to_string(int(c.pais)));
        f->Q_ConfigKorva->Close();
        f->Q_ConfigKorva->Open();
        Cabecalho([&] {
            Set("SITUACAO", c.situacao);
            Set("IMPORTADA", c.importada);
            Set("ORIGEM", c.origem);
        });
        NoItem([&](Item& t) {
            EXPECT_EQ(t.Caption(), "Detalhes Item Entrada");
            EXPECT_EQ(Travado(t.DBEdit14), c.codigoTravado);
            EXPECT_EQ(t.DBLookupComboBox1->Enabled(), c.unidadeLivre);
            EXPECT_FALSE(t.DBEdit15->ReadOnly);
            EXPECT_EQ(t.B_Grava->Enabled(), c.gravaLigado);
            EXPECT_EQ(t.B_Novo->Enabled(), c.gravaLigado);
            EXPECT_EQ(t.tsICMS->TabVisible(), c.icmsVisivel);
            EXPECT_EQ(t.tsIVA->TabVisible(), c.ivaVisivel);
            EXPECT_EQ(t.PageControl4->ActivePage(), c.ivaVisivel ? t.tsIVA : t.tsICMS);
            EXPECT_EQ(t.gbEstoque->Height, c.ivaVisivel ? 45 : 89);
            EXPECT_EQ(t.lblCustoMedio->Top, c.ivaVisivel ? 17 : 68);
            EXPECT_EQ(t.DBEditCustoMedio->Top, c.ivaVisivel ? 13 : 64);
            EXPECT_EQ(t.cbIcms->Visible(), !c.ivaVisivel);
            EXPECT_EQ(t.tsLoteValidade->TabVisible(), c.loteVisivel);
            EXPECT_EQ(t.b_add_lote->Enabled(), c.lotesAdiciona);
            EXPECT_EQ(t.b_mod_lote->Enabled(), std::string(c.situacao) != "F");
            EXPECT_EQ(t.Upd_LoteValidade->ModifySQL().Text().find("QUANTIDADE") == std::string::npos,
                      std::string(c.origem) == "R");
            // the material of an existing item stays as it is
            EXPECT_FALSE(t.DBEdit1->Enabled());
            EXPECT_FALSE(t.b_fornecedor->Enabled());
            // the stock quantity looks like a label
            EXPECT_TRUE(t.DBTxtQdtEstoque->ReadOnly);
            EXPECT_EQ(t.DBTxtQdtEstoque->Font.Color, vcl::clNavy);
            EXPECT_EQ(t.DBTxtQdtEstoque->Top, t.DBTxtDescUnidadeEntrada->Top);
            // the details memo is for service materials only
            EXPECT_FALSE(t.DBMemo1->Enabled());
            // the batch tab alone keeps the tall window
            EXPECT_EQ(t.Height, c.loteVisivel ? 742 : 515);
            // no batches yet: the stock quantity follows them to leave
            t.MainTable->FieldByName("QUANTIDADE_UND").SetValue(0);
        });
    }
}

// The first key typed on the screen lands in the material of a new item and
// in the purchase quantity of an existing one (its warehouse stays locked).
TEST_F(ItemTela, TheShowStepFocusesTheFieldTheFirstKeyGoesTo) {
    NotaComItem("10");  // without batches to match on leaving
    for (bool novo : {true, false}) {
        SCOPED_TRACE(novo ? "Adiciona" : "Modifica");
        NoItem(
            [&](Item& t) {
                vcl::TWinControl* esperado = novo ? static_cast<vcl::TWinControl*>(t.DBEdit1) : t.DBEdit13;
                EXPECT_EQ(vcl::Screen->ActiveControl(), esperado);
                EXPECT_EQ(t.DBEdit11->Enabled(), novo);
                ASSERT_TRUE(ui().Press("7"));
                EXPECT_EQ(esperado->Text().substr(0, 1), "7");
                EXPECT_NE(t.DBEdit12->Text().substr(0, 1), "7") << "not in the discount";
            },
            novo);
    }
}

// The item screen is created once with the detail and shown for item after
// item: an imported invoice that was cancelled or denied locks its code and
// values as any closed invoice does, whatever the item shown before left.
TEST_F(ItemTela, AnImportedClosedInvoiceLocksItsValuesAfterAnOpenInvoicesItem) {
    NotaComItem();
    for (const char* situacao : {"C", "R"}) {
        SCOPED_TRACE(situacao);
        Cabecalho([&] {
            Set("SITUACAO", "A");
            Set("IMPORTADA", 0);
        });
        NoItem([&](Item& t) {
            EXPECT_FALSE(Travado(t.DBEdit13));
            t.MainTable->FieldByName("QUANTIDADE_UND").SetValue(0);
        });
        Cabecalho([&] {
            Set("SITUACAO", situacao);
            Set("IMPORTADA", 1);
        });
        NoItem([&](Item& t) {
            for (vcl::TDBEdit* e : {t.DBEdit14, t.DBEdit13, t.DBEdit3, t.DBEdit12, t.DBEdit17})
                EXPECT_TRUE(Travado(e)) << e->Name();
            for (vcl::TDBEdit* e : {t.Edt_BaseFCPST, t.Edt_AliquotaFCPST, t.Edt_ValorFCPST, t.Edt_BaseFCPSTRet,
                                    t.Edt_AliquotaFCPSTRet, t.Edt_ValorFCPSTRet})
                EXPECT_FALSE(e->Enabled()) << e->Name();
            EXPECT_TRUE(t.DBLookupComboBox1->Enabled());
            EXPECT_FALSE(Travado(t.DBEdit19));
            EXPECT_FALSE(Travado(t.DBEdit15));
            t.MainTable->FieldByName("QUANTIDADE_UND").SetValue(0);
        });
    }
}

// Every field of the tax tabs shows whole at the window's opening size with
// the lower tabs (742 high) and at the one without them (515): the tax area
// is tall and wide enough for its tallest and widest tab, and the details
// memo sits beside it, not under its caption.
TEST_F(ItemTela, EveryTaxFieldShowsWholeAndTheDetailsMemoBesideTheTaxes) {
    NotaComItem();
    NoItem([&](Item& t) {
        ASSERT_EQ(t.Height, 742);
        std::vector<std::string> cortados;
        std::function<void(const vcl::TWinControl*, const vcl::TWinControl*)> confere =
            [&](const vcl::TWinControl* p, const vcl::TWinControl* aba) {
                for (int k = 0; k < p->ControlCount(); ++k) {
                    const vcl::TControl* x = p->Controls(k);
                    auto* folha = dynamic_cast<const vcl::TCustomTabSheet*>(x);
                    if (folha ? !folha->TabVisible() : !x->Visible()) continue;
                    if (!Inteiro(x, aba)) cortados.push_back(aba->Name() + "/" + x->Name());
                    if (auto* w = dynamic_cast<const vcl::TWinControl*>(x)) confere(w, aba);
                }
            };
        for (int altura : {742, 515}) {
            SCOPED_TRACE(altura);
            t.Height = altura;
            t.Realign();
            cortados.clear();
            for (int k = 0; k < t.PageControl4->PageCount(); ++k) {
                vcl::TCustomTabSheet* aba = t.PageControl4->Pages(k);
                EXPECT_TRUE(Inteiro(aba, &t)) << aba->Name();
                confere(aba, aba);
            }
            EXPECT_EQ(cortados, std::vector<std::string>{});
            for (const vcl::TControl* x : {static_cast<const vcl::TControl*>(t.DBMemo1),
                                           static_cast<const vcl::TControl*>(t.Find<vcl::TLabel>("lbl_DBMemo1"))}) {
                ASSERT_NE(x, nullptr);
                EXPECT_FALSE(Cruzam(Em(x, &t), Em(t.GroupBox1, &t))) << x->Name();
                EXPECT_TRUE(Inteiro(x, &t)) << x->Name();
            }
            EXPECT_EQ(t.gbEstoque->Height, 89);
        }
        // no batches yet: the stock quantity follows them to leave
        t.MainTable->FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

// A category without stock movement, no delivered order and no incident
// report: the quantities, price and discounts are zeroed and locked.
TEST_F(ItemTela, ACategoryWithoutStockZeroesAndLocksTheQuantities) {
    NotaComItem("10");
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET ESTOQUE = 0");
    NoItem([&](Item& t) {
        // (the discounts follow the invoice's discount afterwards)
        for (vcl::TDBEdit* e : {t.DBEdit19, t.DBEdit13, t.DBEdit3}) {
            EXPECT_FALSE(e->Enabled()) << e->Name();
            EXPECT_EQ(e->Color, vcl::clMenu);
        }
        for (const char* c : {"QUANTIDADE_CONVERSAO", "QUANTIDADE_UND", "VALOR_UNITARIO_ITEM"})
            EXPECT_EQ(t.MainTable->FieldByName(c).AsFloat(), 0) << c;
        // a service material keeps its details editable
        EXPECT_TRUE(t.DBMemo1->Enabled());
    });
}

// The merchandise value moves the unit cost only for a category that moves
// stock: without stock the cost the item holds stays as it was.
TEST_F(ItemTela, TheMerchandiseValueMovesTheUnitCostOnlyWithStock) {
    NotaComItem("10");
    for (const int estoque : {0, 1}) {
        SCOPED_TRACE(estoque);
        Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET ESTOQUE = " + std::to_string(estoque));
        NoItem([&](Item& t) {
            db::TQuery& i = *t.MainTable;
            const double custo = i.FieldByName("VALOR_UNITARIO").AsFloat();
            ASSERT_TRUE(ui().Type(t.DBEdit14, "500"));
            ui().Focus(t.DBEdit46);
            EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_MERCADORIA").AsFloat(), 500);
            if (estoque == 0)
                EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_UNITARIO").AsFloat(), custo);
            else
                EXPECT_NE(i.FieldByName("VALOR_UNITARIO").AsFloat(), custo);
            i.FieldByName("QUANTIDADE_UND").SetValue(0);
        });
    }
}

// The asset tab by the category's operation.
TEST_F(ItemTela, TheAssetOperationDecidesTheAssetControls) {
    NotaComItem("10");
    struct Caso {
        const char* op;
        bool inicial, codigo, geral, acumulada, agregado, objetoCusto, localizacao, ciap;
        int pagina;
    };
    const Caso casos[] = {
        {"A", true, false, true, false, false, true, false, true, 0},
        {"T", true, false, true, true, false, true, false, true, 0},
        {"R", false, true, false, true, false, false, true, false, 3},
    };
    ui().AnswerAlways("A soma das quantidades informada", vcl::mrYes);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.op);
        Exec(std::string("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1, "
                         "OPERACAO_CONTROLE_PATRIMONIAL = '") +
             c.op + "'");
        NoItem([&](Item& t) {
            EXPECT_EQ(t.controle_patrimonial, 1);
            EXPECT_EQ(t.vOperacaoControlePatrimonial, c.op);
            EXPECT_TRUE(t.tsPatrimonio->TabVisible());
            EXPECT_EQ(t.DBEdit34->Visible(), c.inicial);
            EXPECT_EQ(t.DBEdit29->Visible(), c.codigo);
            EXPECT_EQ(t.PnlPatrimonioGeral->Visible(), c.geral);
            EXPECT_EQ(t.DBEdit32->Visible(), c.acumulada);
            EXPECT_EQ(t.tsAgregado->TabVisible(), c.agregado);  // quantity 10: never the aggregate
            EXPECT_EQ(t.tsObjetoCusto->TabVisible(), c.objetoCusto);
            EXPECT_EQ(t.PnlLocalizacaoObjetoGeral->Visible(), c.localizacao);
            EXPECT_EQ(t.tsCIAP->TabVisible(), c.ciap);
            EXPECT_EQ(t.DBEdit21->ReadOnly, std::string(c.op) == "R");
        });
    }
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 0");
    NoItem([&](Item& t) {
        EXPECT_FALSE(t.tsPatrimonio->TabVisible());
        EXPECT_EQ(t.vOperacaoControlePatrimonial, "");
    });
}

// The close question: Cancel keeps the screen open with its data, No drops
// the change (a category with cost objects runs the distribution check
// first), Yes saves; a new item closed with No leaves nothing behind.
TEST_F(ItemTela, CloseAsksAndYesSavesNoDropsCancelStays) {
    NotaComItem("10");
    auto valor = [&] {
        return Scalar("SELECT VALOR_UNITARIO_ITEM FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                      std::to_string(int64_t(nota_)))
            .AsFloat();
    };
    NoItem([&](Item& t) {
        t.MainTable->FieldByName("VALOR_UNITARIO_ITEM").SetValue(3.0);
        ui().AnswerTo("Dados alterados. Deseja gravar o registro?", vcl::mrCancel);
        ui().Click(t.B_Sair);
        EXPECT_FALSE(t.ModalDone());
        EXPECT_EQ(t.MainTable->State(), db::dsEdit);
        EXPECT_TRUE(t.Q_TotalLote->Active());
        ui().AnswerTo("Dados alterados. Deseja gravar o registro?", vcl::mrNo);
        ui().Click(t.B_Sair);
        EXPECT_TRUE(t.ModalDone());
        EXPECT_FALSE(t.Q_TotalLote->Active());
    });
    EXPECT_EQ(valor(), 2.5);
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1");
    NoItem([&](Item& t) {
        t.MainTable->FieldByName("VALOR_UNITARIO_ITEM").SetValue(3.0);
        ui().ClearLog();
        ui().AnswerTo("Dados alterados. Deseja gravar o registro?", vcl::mrNo);
        ui().Click(t.B_Sair);
        // the distribution does not add up: the detail's own warning
        EXPECT_TRUE(ui().Shown("O total do rateio custo ( 0,00 ) não confere com o"));
        EXPECT_TRUE(t.ModalDone());
    });
    EXPECT_EQ(valor(), 2.5);
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 0");
    NoItem([&](Item& t) {
        t.MainTable->FieldByName("VALOR_UNITARIO_ITEM").SetValue(3.0);
        ui().AnswerTo("Dados alterados. Deseja gravar o registro?", vcl::mrYes);
        ui().Click(t.B_Sair);
        EXPECT_TRUE(t.ModalDone());
    });
    EXPECT_EQ(valor(), 3.0);
    // a new item: the material field open, then dropped with No
    NoItem(
        [&](Item& t) {
            EXPECT_EQ(t.MainTable->State(), db::dsInsert);
            EXPECT_TRUE(t.DBEdit1->Enabled());
            EXPECT_TRUE(t.b_fornecedor->Enabled());
            // the situation code's exit re-opens the box once a code is there
            EXPECT_EQ(t.dbCheckImprimeObsLivros->Enabled(),
                      !t.MainTable->FieldByName("CODIGO_SITUACAO_TRIBUTARIA").IsNull())
                << t.MainTable->FieldByName("CODIGO_SITUACAO_TRIBUTARIA").AsString();
            t.MainTable->FieldByName("CODIGO_MATERIAL").SetValue(std::string("9"));
            ui().ClearLog();
            ui().AnswerTo("Dados alterados. Deseja gravar o registro?", vcl::mrNo);
            ui().Click(t.B_Sair);
            EXPECT_TRUE(t.ModalDone());
            EXPECT_FALSE(ui().Shown("rateio"));
        },
        true);
    EXPECT_EQ(Itens(), 1);
}

// A finished invoice: "&Sair" leaves without a question and keeps the row.
TEST_F(ItemTela, AReadOnlyScreenLeavesWithoutAsking) {
    NotaComItem("10");
    Cabecalho([&] { Set("SITUACAO", "F"); });
    NoItem([&](Item& t) {
        EXPECT_FALSE(t.B_Grava->Enabled());
        t.MainTable->FieldByName("VALOR_UNITARIO_ITEM").SetValue(9.0);
        ui().ClearLog();
        ui().Click(t.B_Sair);
        EXPECT_TRUE(t.ModalDone());
        EXPECT_FALSE(ui().Shown("Dados alterados"));
    });
    EXPECT_EQ(Scalar("SELECT VALOR_UNITARIO_ITEM FROM KORVA_MAT.ITEM_ENTRADA").AsFloat(), 2.5);
}

// The location rows hand their cost objects to the item's assets in order;
// a row of quantity 0 takes every asset left, the rows after it nothing.
TEST_F(ItemTela, TheLocationsHandTheirCostObjectsToTheAssets) {
    NotaComItem("10");
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1, OPERACAO_CONTROLE_PATRIMONIAL = 'A'");
    const std::string item = std::to_string(int64_t(ItemChave()));
    for (int k = 1; k <= 3; ++k)
        Exec("INSERT INTO KORVA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, SEQUENCIAL_ITEM_ENTRADA) VALUES (" +
             std::to_string(500 + k) + ", " + std::to_string(k) + ", 1, " + item + ")");
    int id = 0;
    for (auto [objeto, quantidade] : {std::pair{71, 2}, std::pair{72, 0}, std::pair{73, 5}})
        Exec("INSERT INTO KORVA_FIS.LOCALIZACAO_BEM (ID_LOCALIZACAO_BEM, SEQUENCIAL_ITEM_ENTRADA, CODIGO_OBJETO_CUSTO, "
             "QUANTIDADE) VALUES (" +
             std::to_string(++id) + ", " + item + ", " + std::to_string(objeto) + ", " + std::to_string(quantidade) +
             ")");
    const char* pergunta = "A soma das quantidades informada na aba Patrimônio->Localização->Objeto Custo";
    NoItem([&](Item& t) {
        ASSERT_TRUE(t.tsObjetoCusto->TabVisible());
        ui().AnswerTo(pergunta, vcl::mrNo);
        ui().Click(t.B_Sair);
        EXPECT_FALSE(t.ModalDone());
        ui().AnswerTo(pergunta, vcl::mrYes);
        ui().Click(t.B_Sair);
        EXPECT_TRUE(t.ModalDone());
    });
    auto r = Rows("SELECT ID_BEM, CODIGO_OBJETO_CUSTO FROM KORVA_FIS.BEM ORDER BY ID_BEM");
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0][1].AsInteger(), 71);
    EXPECT_EQ(r[1][1].AsInteger(), 71);
    EXPECT_EQ(r[2][1].AsInteger(), 72);
}

// Locations of 0.1 and 0.2 share a purchase of 0.3 exactly: the footer does
// not warn and the close does not ask.
TEST_F(ItemTela, LocationsAddingUpToThePurchaseNeitherWarnNorAsk) {
    NotaComItem("10");
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1, OPERACAO_CONTROLE_PATRIMONIAL = 'A'");
    NoItem([&](Item& t) {
        t.MainTable->FieldByName("QUANTIDADE_CONVERSAO").SetValue(0.3);
        ASSERT_TRUE(ui().SelectPage(t.PageControl1, t.tsPatrimonio));
        ASSERT_TRUE(ui().SelectPage(t.pcPatrimonio, t.tsLocalizacao));
        ASSERT_TRUE(ui().SelectPage(t.pcLocalizacao, t.tsObjetoCusto));
        db::TQuery& l = *t.Q_Localizacao_Bem;
        for (double quantidade : {0.1, 0.2}) {
            ASSERT_TRUE(ui().Click(t.b_AdicionaHistorico));
            l.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(72);
            l.FieldByName("QUANTIDADE").SetValue(quantidade);
            l.Post();
        }
        ui().ClearLog();
        t.cxGrid1->ExportTable();  // the grid drawn, its footer with it
        EXPECT_FALSE(ui().Shown("não poderá ultrapassar"));
        EXPECT_EQ(inbound_item::Numero(t.qtde_objeto), 0.3);
        ui().AnswerAlways("deverá ser igual a quantidade Compra", vcl::mrNo);
        ui().AnswerAlways("Dados alterados", vcl::mrNo);
        ui().Click(t.B_Sair);
        EXPECT_FALSE(ui().Shown("deverá ser igual a quantidade Compra"));
        EXPECT_TRUE(t.ModalDone());
    });
}

// The import tab of an import category's item: the clearance state and the
// exporter found or emptied, the intermediary and the sea surcharge by the
// radio groups, and the additions stored through their dialog after the item.
TEST_F(ItemTela, TheImportTabKeepsTheDeclarationAndItsAdditions) {
    erp.Script(R"(
INSERT INTO KORVA_MAT.ESTADO (UF, NOME) VALUES ('EX', 'EXTERIOR');
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (32, 'TRADING SANTOS', 1);
INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, SITUACAO) VALUES (532, 32, 'ANTIGO EXPORTADOR', 'I');
)");
    NotaDeImportacao();
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        ASSERT_TRUE(t.TS_Importacao->TabVisible());
        ASSERT_TRUE(ui().SelectPage(t.PageControl1, t.TS_Importacao));
        // the clearance state: its name; "EX" never offered
        bool ofereceu = false;
        ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& p) {
            ofereceu = true;
            EXPECT_FALSE(p.Query->Locate(p.Query->Fields(0).FieldName(), rtl::Variant(std::string("EX"))));
            ASSERT_TRUE(p.Query->Locate(p.Query->Fields(0).FieldName(), rtl::Variant(std::string("PR"))));
            ui().Click(p.B_OK);
        });
        ui().Click(t.B_UF_Desembaracao);
        EXPECT_TRUE(ofereceu);
        EXPECT_EQ(i.FieldByName("UF_DESEMBARACO").AsString(), "PR");
        EXPECT_EQ(i.FieldByName("UF_DESEMBARACO_DESCRICAO").AsString(), "PARANA");
        i.FieldByName("UF_DESEMBARACO").SetValue(std::string(""));
        t.DBEdit66Exit(t.DBEdit66);
        EXPECT_TRUE(i.FieldByName("UF_DESEMBARACO_DESCRICAO").IsNull());
        // the exporter: an active supplier, an inactive one leaves it empty
        struct Caso {
            double codigo;
            const char* razao;
            double entidade;
        };
        for (const Caso& c : {Caso{531, "PAMPA EXPORT SA", 31}, Caso{532, nullptr, 0}, Caso{999, nullptr, 0}}) {
            i.FieldByName("CODIGO_FORNECEDOR_EXPORTADOR").SetValue(c.codigo);
            t.DBEdtExportadorExit(t.DBEdtExportador);
            EXPECT_EQ(i.FieldByName("RAZAO_FORNECEDOR_EXPORTADOR").IsNull(), c.razao == nullptr) << c.codigo;
            if (c.razao) {
                EXPECT_EQ(i.FieldByName("RAZAO_FORNECEDOR_EXPORTADOR").AsString(), c.razao);
            }
            EXPECT_DOUBLE_EQ(i.FieldByName("ID_ENTIDADE_EXPORTADOR").AsFloat(), c.entidade) << c.codigo;
        }
        // the intermediary shown for an import on another's account and
        // cleared for one of the company's own
        ASSERT_TRUE(ui().SelectPage(t.PageControl2, t.tsIntermediador));
        ASSERT_TRUE(ui().Select(t.rgTipoIntermediador, 1));
        EXPECT_TRUE(t.DBIntermediador->Visible());
        i.FieldByName("IMPORT_ID_ENTIDADE_INTER").SetValue(32);
        t.DBIntermediadorExit(t.DBIntermediador);
        EXPECT_EQ(i.FieldByName("NOME_INTERMEDIADOR").AsString(), "TRADING SANTOS");
        ASSERT_TRUE(ui().Select(t.rgTipoIntermediador, 0));
        EXPECT_FALSE(t.DBIntermediador->Visible());
        EXPECT_TRUE(i.FieldByName("IMPORT_ID_ENTIDADE_INTER").IsNull());
        EXPECT_TRUE(i.FieldByName("NOME_INTERMEDIADOR").IsNull());
        // the renewal surcharge on sea transport only
        ASSERT_TRUE(ui().Select(t.rgViaTransporteIntermediador, 0));
        EXPECT_TRUE(t.DBEditValorAdicionalRenov->Visible());
        i.FieldByName("IMPORT_VALOR_ADICIONAL_RENOV").SetValue(37.5);
        ASSERT_TRUE(ui().Select(t.rgViaTransporteIntermediador, 3));  // "Aérea"
        EXPECT_FALSE(t.DBEditValorAdicionalRenov->Visible());
        EXPECT_DOUBLE_EQ(i.FieldByName("IMPORT_VALOR_ADICIONAL_RENOV").AsFloat(), 0);
        EXPECT_EQ(i.FieldByName("TPVIA_TRANSPORTE_INTERMEDIARIO").AsInteger(), 4);
        // an addition: refused without number or manufacturer, then stored
        // after the item itself, whose declaration is complete
        i.FieldByName("CODIGO_FORNECEDOR_EXPORTADOR").SetValue(531);
        t.DBEdtExportadorExit(t.DBEdtExportador);
        i.FieldByName("TIPO_DI").SetValue(0);
        i.FieldByName("NUMERO_DI").SetValue(std::string("2612345679"));
        i.FieldByName("UF_DESEMBARACO").SetValue(std::string("PR"));
        i.FieldByName("LOCAL_DESEMBARACO").SetValue(std::string("PORTO DE PARANAGUA"));
        for (const char* c : {"DATA_REGISTRO_DI", "DATA_DESEMBARACO"})
            i.FieldByName(c).SetValue(rtl::TDateTime(rtl::Date()));
        for (const char* c : {"BASE_CALCULO_IMPORTACAO", "DESPESAS_ADUANEIRAS", "IOF"}) i.FieldByName(c).SetValue(25);
        ASSERT_TRUE(ui().SelectPage(t.PageControl2, t.tsAdicao));
        bool abriu = false;
        ui().OnModal<TF_NotaEntradaDetalheItemAdicao_Novo>(
            "TF_NotaEntradaDetalheItemAdicao_Novo", [&](TF_NotaEntradaDetalheItemAdicao_Novo& a) {
                abriu = true;
                EXPECT_EQ(a.Caption(), "Adição");
                db::TQuery& q = *t.Q_Adicao;
                EXPECT_EQ(q.State(), db::dsInsert);
                EXPECT_DOUBLE_EQ(q.FieldByName("SEQUENCIAL_ITEM_ENTRADA").AsFloat(), ItemChave());
                ui().ClearLog();
                ui().Click(a.B_Grava);
                EXPECT_TRUE(ui().Shown("O campo número adição deve ser informado!"));
                q.FieldByName("NUMERO_ADICAO").SetValue(1);
                ui().ClearLog();
                ui().Click(a.B_Grava);
                EXPECT_TRUE(ui().Shown("Código do Fabricante inválido ou não informado!"));
                EXPECT_FALSE(a.ModalDone());
                q.FieldByName("CODIGO_FORNECEDOR").SetValue(532);
                a.DBEdtCodFabricanteExit(a.DBEdtCodFabricante);
                EXPECT_TRUE(q.FieldByName("CODIGO_FABRICANTE").IsNull());
                q.FieldByName("CODIGO_FORNECEDOR").SetValue(531);
                a.DBEdtCodFabricanteExit(a.DBEdtCodFabricante);
                EXPECT_EQ(q.FieldByName("RAZAO_SOCIAL_FABRICANTE").AsString(), "PAMPA EXPORT SA");
                q.FieldByName("DESCONTO").SetValue(12.34);
                ui().Click(a.B_Grava);
                EXPECT_TRUE(a.ModalDone());
            });
        ui().Click(t.SpeedButton12);
        ASSERT_TRUE(abriu);
        EXPECT_EQ(i.State(), db::dsEdit);
        auto r = Rows("SELECT NUMERO_ADICAO, CODIGO_FABRICANTE, DESCONTO FROM KORVA_MAT.ITEM_ENTRADA_ADICAO");
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0][0].AsInteger(), 1);
        EXPECT_EQ(r[0][1].AsString(), "31");
        EXPECT_DOUBLE_EQ(r[0][2].AsFloat(), 12.34);
        EXPECT_EQ(Scalar("SELECT NUMERO_DI FROM KORVA_MAT.ITEM_ENTRADA").AsString(), "2612345679");
        // the grid's manufacturer comes back with its supplier
        t.Q_Adicao->Close();
        t.Q_Adicao->Open();
        EXPECT_EQ(t.Q_Adicao->FieldByName("CODIGO_FORNECEDOR").AsInteger(), 531);
        // its lots match its quantity: the item leaves as it stands
    });
}

// A save refused for a missing declaration field brings the item screen's
// import page and the field's sheet forward, the field focused, wherever
// the clerk stood; so does a clearance state "EX".
TEST_F(ItemTela, AMissingDeclarationFieldLeadsTheClerkToIt) {
    NotaDeImportacao();
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        i.FieldByName("CODIGO_FORNECEDOR_EXPORTADOR").SetValue(531);
        t.DBEdtExportadorExit(t.DBEdtExportador);
        i.FieldByName("TIPO_DI").SetValue(0);
        i.FieldByName("LOCAL_DESEMBARACO").SetValue(std::string("PORTO DE PARANAGUA"));
        for (const char* c : {"DATA_REGISTRO_DI", "DATA_DESEMBARACO"})
            i.FieldByName(c).SetValue(rtl::TDateTime(rtl::Date()));
        for (const char* c : {"BASE_CALCULO_IMPORTACAO", "DESPESAS_ADUANEIRAS", "IOF"}) i.FieldByName(c).SetValue(25);
        struct Caso {
            const char* numero;
            const char* uf;
            const char* mensagem;
            vcl::TWinControl* campo;
        };
        for (const Caso& c : {Caso{"", "PR", "informar o Número DI!", t.DBEdit62},
                              Caso{"2612345679", "EX", "UF do desembaraço deve ser diferente de EX!", t.DBEdit66}}) {
            SCOPED_TRACE(c.mensagem);
            i.FieldByName("NUMERO_DI").SetValue(std::string(c.numero));
            i.FieldByName("UF_DESEMBARACO").SetValue(std::string(c.uf));
            // the clerk on another lower page, the import values and the ICMS tab
            ASSERT_TRUE(ui().SelectPage(t.PageControl1, t.TS_Importacao));
            ASSERT_TRUE(ui().SelectPage(t.PageControl2, t.TabSheet11));
            ASSERT_TRUE(ui().SelectPage(t.PageControl1, t.tsLoteValidade));
            ASSERT_TRUE(ui().SelectPage(t.PageControl4, t.tsICMS));
            ui().ClearLog();
            ui().Click(t.B_Grava);
            EXPECT_TRUE(ui().Shown(c.mensagem));
            EXPECT_FALSE(t.ModalDone());
            EXPECT_EQ(t.PageControl1->ActivePage(), t.TS_Importacao);
            EXPECT_EQ(t.PageControl2->ActivePage(), t.TabSheet3);
            EXPECT_TRUE(c.campo->Focused());
        }
    });
}

// An edited item of a lot-controlled material keeps its quantity equal to
// its lots: a different quantity is refused, the item kept in edit and
// nothing written; in the cargo system's import the item is stored and the
// import goes on.
TEST_F(ItemTela, AnEditedItemsQuantityMustMatchItsLots) {
    NotaComItem();
    LotesDoItem();
    auto quantidade = [&] { return Scalar("SELECT QUANTIDADE_UND FROM KORVA_MAT.ITEM_ENTRADA").AsFloat(); };
    auto muda = [&](Tela& d, double q) {
        db::TQuery& i = *d.Q_Item_Entrada;
        i.Edit();
        i.FieldByName("QUANTIDADE_UND").SetValue(q);
        i.FieldByName("QUANTIDADE_CONVERSAO").SetValue(q);
        ui().ClearLog();
        i.Post();
    };
    NaDetalhe([&](Tela& d) {
        EXPECT_THROW(muda(d, 12), rtl::EAbort);
        EXPECT_TRUE(ui().Shown("Quantidade da Nota divergente da Quantidade do Lote!"));
        EXPECT_EQ(d.Q_Item_Entrada->State(), db::dsEdit);
        EXPECT_DOUBLE_EQ(quantidade(), 10);
        d.Q_Item_Entrada->Cancel();
        EXPECT_NO_THROW(muda(d, 10));
    });
    struct Importacao {
        Importacao() { U_Nota_Entrada_Flags::importandoMultiCTe = true; }
        ~Importacao() { U_Nota_Entrada_Flags::importandoMultiCTe = false; }
    };
    NaDetalhe([&](Tela& d) {
        Importacao importacao;
        EXPECT_NO_THROW(muda(d, 12));
        EXPECT_FALSE(ui().Shown("Quantidade da Nota divergente da Quantidade do Lote!"));
    });
    EXPECT_DOUBLE_EQ(quantidade(), 12);
}

// The item list shows each item's PIS and COFINS base and value in the
// credit part its situation ties it to, and the credit as their sum.
TEST_F(ItemTela, TheListSplitsPisAndCofinsByTheSituationsCreditPart) {
    struct Caso {
        const char* cst;
        const char* parte;  // "" for none
    };
    const Caso casos[] = {{"50", "MI"}, {"51", "NT"}, {"52", "EX"}, {"53", ""}, {"70", ""}};
    for (const char* cst : {"50", "51", "52", "53"})
        Exec(std::string("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, "
                         "CODIGO_TIPO_TRIBUTACAO, OPERACAO) VALUES ('") +
             cst + "', 'COM CREDITO', 1, 'E')");
    NotaComItem("10");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cst);
        NaDetalhe([&](Tela& d) {
            db::TQuery& i = *d.Q_Item_Entrada;
            i.Edit();
            i.FieldByName("SITUACAO_TRIBUTARIA_PIS").SetValue(std::string(c.cst));
            i.FieldByName("ALIQUOTA_PERCENTUAL_PIS").SetValue(1.65);
            i.FieldByName("ALIQUOTA_PERCENTUAL_COFINS").SetValue(7.6);
            i.FieldByName("BASE_CALCULO_PIS").SetValue(25);
            i.FieldByName("VALOR_PIS_NFE").SetValue(0.41);
            i.FieldByName("VALOR_COFINS_NFE").SetValue(1.90);
            i.Post();
        });
        NaDetalhe([&](Tela& d) {
            db::TQuery& i = *d.Q_Item_Entrada;
            for (const char* parte : {"MI", "NT", "EX"}) {
                const bool dela = std::string(parte) == c.parte;
                EXPECT_DOUBLE_EQ(i.FieldByName(std::string("BASE_PIS_") + parte).AsFloat(), dela ? 25 : 0) << parte;
                EXPECT_DOUBLE_EQ(i.FieldByName(std::string("VALOR_PIS_") + parte).AsFloat(), dela ? 0.41 : 0) << parte;
                EXPECT_DOUBLE_EQ(i.FieldByName(std::string("BASE_COFINS_") + parte).AsFloat(), dela ? 25 : 0) << parte;
                EXPECT_DOUBLE_EQ(i.FieldByName(std::string("VALOR_COFINS_") + parte).AsFloat(), dela ? 1.90 : 0)
                    << parte;
            }
            const bool credita = *c.parte != 0;
            EXPECT_DOUBLE_EQ(i.FieldByName("BASE_CREDITO_PIS").AsFloat(), credita ? 25 : 0);
            EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_CREDITO_PIS").AsFloat(), credita ? 0.41 : 0);
            EXPECT_DOUBLE_EQ(i.FieldByName("BASE_CREDITO_COFINS").AsFloat(), credita ? 25 : 0);
            EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_CREDITO_COFINS").AsFloat(), credita ? 1.90 : 0);
        });
    }
    // The key columns stand again under their qualified names.
    NaDetalhe([&](Tela& d) {
        db::TQuery& i = *d.Q_Item_Entrada;
        EXPECT_EQ(i.FieldByName("MATERIAL.CODIGO_MATERIAL").AsString(), i.FieldByName("CODIGO_MATERIAL").AsString());
        EXPECT_EQ(i.FieldByName("A.CODIGO_ALMOXARIFADO").AsString(), i.FieldByName("CODIGO_ALMOXARIFADO").AsString());
        EXPECT_EQ(i.FieldByName("UM.CODIGO_UNIDADE_MEDIDA").AsString(), i.FieldByName("UNIDADE_ESTOQUE").AsString());
        EXPECT_DOUBLE_EQ(i.FieldByName("I.VALOR_TOTAL").AsFloat(), i.FieldByName("VALOR_TOTAL").AsFloat());
        EXPECT_FALSE(i.FieldByName("MATERIAL.CODIGO_MATERIAL").AsString().empty());
    });
}

// The batch tab proposes one batch per product of the material; the close
// refuses a total one unit off the stock quantity and, once it matches,
// drops the batches left at 0.
TEST_F(ItemTela, TheBatchTotalMustMatchTheStockQuantity) {
    NotaComItem();
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET IMPORTACAO = 1");
    NoItem([&](Item& t) {
        ASSERT_TRUE(t.tsLoteValidade->TabVisible());
        ASSERT_TRUE(ui().SelectPage(t.PageControl1, t.TS_Importacao));
        ASSERT_TRUE(ui().SelectPage(t.PageControl1, t.tsLoteValidade));
        db::TQuery& l = *t.Q_LoteValidade;
        ASSERT_EQ(l.RecordCount(), 2);
        auto quantidade = [&](double produto, double q) { CompletaLote(l, produto, q); };
        // 5 of 1 kg, none of 2 kg: 5 kg against 10
        quantidade(91, 5);
        ui().ClearLog();
        ui().Click(t.B_Sair);
        EXPECT_TRUE(ui().Shown("Quantidade da Nota divergente da Quantidade do Lote!"));
        EXPECT_FALSE(t.ModalDone());
        EXPECT_EQ(t.MainTable->State(), db::dsEdit);
        // 10 of 1 kg; the 2 kg batch left at 0 is dropped
        quantidade(91, 10);
        ui().AnswerAlways("Dados alterados", vcl::mrNo);
        ui().Click(t.B_Sair);
        EXPECT_TRUE(t.ModalDone());
    });
    auto r = Rows("SELECT SEQUENCIAL_PRODUTO, QUANTIDADE FROM KORVA_MAT.LOTE_VALIDADE");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0].AsInteger(), 91);
    EXPECT_EQ(r[0][1].AsInteger(), 10);
}

// Batches in fractions of a unit that make the item's quantity but for a
// binary rounding close: one of each of three packings of a third of a kg
// for an item of 1 kg (0,9999999999999999 summed); 0,9 of the third
// packing is refused.
TEST_F(ItemTela, ClosingTakesTheBatchTotalOffByABinaryRoundingAsMatching) {
    ItemEmTercosDeKg(1);
    NoItem([&](Item& t) {
        ASSERT_TRUE(ui().SelectPage(t.PageControl1, t.TS_Importacao));
        ASSERT_TRUE(ui().SelectPage(t.PageControl1, t.tsLoteValidade));
        db::TQuery& l = *t.Q_LoteValidade;
        CompletaLote(l, 93, 1);
        CompletaLote(l, 94, 1);
        for (double q : {0.9, 1.0}) {
            SCOPED_TRACE(q);
            CompletaLote(l, 95, q);
            ui().ClearLog();
            ui().AnswerAlways("Dados alterados", vcl::mrNo);
            ui().Click(t.B_Sair);
            EXPECT_EQ(ui().Shown("Quantidade da Nota divergente da Quantidade do Lote!"), q != 1);
            EXPECT_EQ(t.ModalDone(), q == 1);
        }
    });
}

// Storing a batch takes a total a binary rounding above the item as no
// excess: three batches of 7 packings of a third of a kg convert to
// 7,000000000000001 for an item of 7 kg and are stored without a word (and
// close the item), while 7,3 packings in the last batch (7,1 kg) are still
// refused as too much.
TEST_F(ItemTela, StoringABatchTakesATotalOffByABinaryRoundingAboveTheItemAsNoExcess) {
    ItemEmTercosDeKg(7);
    const char* excesso = "Quantidade do Lote não pode ser maior que a Quantidade da Nota !";
    NoItem([&](Item& t) {
        ASSERT_TRUE(ui().SelectPage(t.PageControl1, t.TS_Importacao));
        ASSERT_TRUE(ui().SelectPage(t.PageControl1, t.tsLoteValidade));
        db::TQuery& l = *t.Q_LoteValidade;
        CompletaLote(l, 93, 7);
        CompletaLote(l, 94, 7);
        ui().AnswerAlways(excesso, vcl::mrOk);
        for (double q : {7.3, 7.0}) {
            SCOPED_TRACE(q);
            ui().ClearLog();
            if (q == 7) {
                EXPECT_NO_THROW(CompletaLote(l, 95, q));
            } else {
                EXPECT_THROW(CompletaLote(l, 95, q), rtl::EAbort);
            }
            EXPECT_EQ(ui().Shown(excesso), q != 7);
            // stored either way, the clerk mends the quantities
            EXPECT_DOUBLE_EQ(Scalar("SELECT SUM(QUANTIDADE) FROM KORVA_MAT.LOTE_VALIDADE").AsFloat(), 14 + q);
            if (q == 7) {
                EXPECT_GT(t.Q_TotalLote->FieldByName("QUANTIDADE").AsFloat(), 7.0);
            }
        }
    });
}

// Closing with a batch still being typed stores it first, with its checks,
// and compares the item with the total it gives: 8 typed over the stored 10
// of an item of 10 is refused, not closed with 2 units short; a row the
// checks refuse or a total above the item keeps the screen open on that
// message alone; 10 typed back over the stored 12 closes.
TEST_F(ItemTela, ClosingStoresTheBatchBeingTypedBeforeComparingTheTotal) {
    NotaComItem();
    LotesDoItem();
    auto gravado = [&] { return Scalar("SELECT SUM(QUANTIDADE) FROM KORVA_MAT.LOTE_VALIDADE").AsFloat(); };
    const char* divergente = "Quantidade da Nota divergente da Quantidade do Lote!";
    NoItem([&](Item& t) {
        struct Caso {
            double quantidade;
            const char* mensagem;  // nullptr: the screen closes
            double gravado;
        };
        const Caso casos[] = {
            {8, divergente, 8},
            {0, "Quantidade do Lote não pode ser zero! ", 8},
            {12, "Quantidade do Lote não pode ser maior que a Quantidade da Nota !", 12},
            {10, nullptr, 10},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.quantidade);
            ui().Click(t.b_mod_lote);
            ASSERT_EQ(t.Q_LoteValidade->State(), db::dsEdit);
            t.Q_LoteValidade->FieldByName("QUANTIDADE").SetValue(c.quantidade);
            ui().ClearLog();
            if (!c.mensagem) ui().AnswerAlways("Dados alterados", vcl::mrNo);
            ui().Click(t.B_Sair);
            EXPECT_EQ(t.ModalDone(), !c.mensagem);
            if (c.mensagem) {
                EXPECT_TRUE(ui().Shown(c.mensagem));
                EXPECT_EQ(t.MainTable->State(), db::dsEdit);
            }
            if (c.mensagem != divergente) {
                EXPECT_FALSE(ui().Shown(divergente));
            }
            EXPECT_DOUBLE_EQ(gravado(), c.gravado);
            if (t.ModalDone()) break;
        }
    });
    EXPECT_DOUBLE_EQ(gravado(), 10);
}

// "&Grava" stores the batch still being typed, with its checks, before the
// item's batch check compares the total, as closing does: 8 typed over the
// stored 10 of an item of 10 is refused and the item's change not saved
// (it was, with 2 units short, the close alone refusing afterwards); 10
// typed back over the stored 8 saves instead of being refused on the 8.
TEST_F(ItemTela, SavingStoresTheBatchBeingTypedBeforeComparingTheTotal) {
    NotaComItem();
    LotesDoItem();
    auto gravado = [&] { return Scalar("SELECT SUM(QUANTIDADE) FROM KORVA_MAT.LOTE_VALIDADE").AsFloat(); };
    auto detalhes = [&] { return Scalar("SELECT NVL(DETALHES, '-') FROM KORVA_MAT.ITEM_ENTRADA").AsString(); };
    const char* divergente = "Quantidade da Nota divergente da Quantidade do Lote!";
    NoItem([&](Item& t) {
        t.MainTable->FieldByName("DETALHES").SetValue(std::string("CONFERIDO"));
        struct Caso {
            double quantidade;
            bool grava;
        };
        for (const Caso& c : {Caso{8, false}, Caso{10, true}}) {
            SCOPED_TRACE(c.quantidade);
            ui().Click(t.b_mod_lote);
            ASSERT_EQ(t.Q_LoteValidade->State(), db::dsEdit);
            t.Q_LoteValidade->FieldByName("QUANTIDADE").SetValue(c.quantidade);
            ui().ClearLog();
            ui().Click(t.B_Grava);
            EXPECT_EQ(t.ModalDone(), c.grava);
            EXPECT_EQ(ui().Shown(divergente), !c.grava);
            if (!c.grava) {
                EXPECT_EQ(t.MainTable->State(), db::dsEdit);
            }
            EXPECT_EQ(detalhes(), c.grava ? "CONFERIDO" : "-");
            EXPECT_DOUBLE_EQ(gravado(), c.quantidade);
            if (t.ModalDone()) break;
        }
    });
    EXPECT_EQ(detalhes(), "CONFERIDO");
    EXPECT_DOUBLE_EQ(gravado(), 10);
}

// "Adiciona" takes a product of the material as a new batch stored at once
// without checks; after "Modifica" a batch needs its quantity, an expiry
// after the server's time and its number; a total above the item's
// quantity is reported after it is stored; "Exclui" deletes at once.
TEST_F(ItemTela, TheBatchesAreAddedCheckedAndStoredAtOnce) {
    NotaComItem();
    NoItem([&](Item& t) {
        db::TQuery& l = *t.Q_LoteValidade;
        auto lotes = [&] {
            return Scalar("SELECT COUNT(*) FROM KORVA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = " +
                          std::to_string(int64_t(ItemChave())))
                .AsInteger();
        };
        // the material's products in any unit are offered; the 2 kg bag taken
        bool ofereceu = false;
        ui().OnModal<TF_PesquisaGlobal>("TF_PesquisaGlobal", [&](TF_PesquisaGlobal& p) {
            ofereceu = true;
            EXPECT_EQ(p.Query->RecordCount(), 2);
            ASSERT_TRUE(p.Query->Locate("Código", 92));
            ui().Click(p.B_OK);
        });
        ui().Click(t.b_add_lote);
        ASSERT_TRUE(ofereceu);
        EXPECT_TRUE(t.ClickAdiciona);
        EXPECT_EQ(lotes(), 1);
        EXPECT_EQ(l.FieldByName("SEQUENCIAL_PRODUTO").AsInteger(), 92);
        EXPECT_EQ(t.grdLote->SelectedIndex(), 4);
        // after "Modifica" the checks apply, each on its column
        ui().Click(t.b_mod_lote);
        EXPECT_FALSE(t.ClickAdiciona);
        struct Caso {
            double quantidade;
            double dias;  // expiry from today
            const char* numero;
            const char* mensagem;
            int coluna;
        };
        const Caso casos[] = {
            {0, 30, "L-1", "Quantidade do Lote não pode ser zero! ", 4},
            {2, 0, "L-1", "Data de Validade tem que ser maior que a Data Atual !", 5},
            {2, 30, "", "Número do Lote não pode ser nulo! ", 6},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.mensagem);
            if (l.State() == db::dsBrowse) l.Edit();
            l.FieldByName("QUANTIDADE").SetValue(c.quantidade);
            l.FieldByName("DATA_VALIDADE").SetValue(rtl::TDateTime(rtl::Date() + c.dias));
            if (*c.numero)
                l.FieldByName("NUMERO_LOTE_FABRICA").SetValue(std::string(c.numero));
            else
                l.FieldByName("NUMERO_LOTE_FABRICA").Clear();
            ui().ClearLog();
            ui().AnswerTo(c.mensagem, vcl::mrOk);
            EXPECT_THROW(l.Post(), rtl::EAbort);
            EXPECT_TRUE(ui().Shown(c.mensagem));
            EXPECT_EQ(t.grdLote->SelectedIndex(), c.coluna);
            EXPECT_EQ(l.State(), db::dsEdit);
        }
        // a negative quantity passes the zero test; tomorrow's expiry is accepted
        l.FieldByName("QUANTIDADE").SetValue(-1);
        l.FieldByName("DATA_VALIDADE").SetValue(rtl::TDateTime(rtl::Date() + 1));
        l.FieldByName("NUMERO_LOTE_FABRICA").SetValue(std::string("L-1"));
        l.Post();
        EXPECT_EQ(Scalar("SELECT QUANTIDADE FROM KORVA_MAT.LOTE_VALIDADE").AsInteger(), -1);
        // 6 bags of 2 kg are 12 kg against the item's 10: stored, then reported
        l.Edit();
        l.FieldByName("QUANTIDADE").SetValue(6);
        ui().AnswerTo("Quantidade do Lote não pode ser maior que a Quantidade da Nota !", vcl::mrOk);
        EXPECT_THROW(l.Post(), rtl::EAbort);
        EXPECT_EQ(Scalar("SELECT QUANTIDADE FROM KORVA_MAT.LOTE_VALIDADE").AsInteger(), 6);
        EXPECT_DOUBLE_EQ(t.Q_TotalLote->FieldByName("QUANTIDADE").AsFloat(), 12);
        // "Exclui" deletes at once
        ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
        ui().Click(t.b_exc_lote);
        EXPECT_EQ(lotes(), 0);
        // a row typed into the grid without "Adiciona" is refused when the tag is off
        l.Tag = 0;
        EXPECT_THROW(l.Append(), rtl::EAbort);
        t.MainTable->FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

// The item screen of an asset, priced `preco`, on its page "CIAP" with
// "Gerar CIAP" ticked and the credit `credito` typed.
void CiapComCredito(vcl::ScriptedUi& ui, Item& t, double preco, double credito) {
    db::TQuery& i = *t.MainTable;
    i.FieldByName("VALOR_UNITARIO_ITEM").SetValue(preco);
    ASSERT_TRUE(ui.SelectPage(t.PageControl1, t.tsPatrimonio));
    ASSERT_TRUE(ui.SelectPage(t.pcPatrimonio, t.tsCIAP));
    ASSERT_TRUE(ui.Click(t.cbGerarCIAP));
    t.DBValorCreditoEnter(t.DBValorCredito);
    i.FieldByName("VALOR_BASE_CIAP_BEM").SetValue(credito);
    t.DBValorCreditoExit(t.DBValorCredito);
}

// CIAP of an asset bought ("A"): 48 instalments of a credit of 480.00, the
// check passing; a count that no longer matches and a transfer's ("T")
// instalment edited off the credit fail with their messages; unticking
// "Gerar CIAP" deletes the instalments and zeroes the credit.
TEST_F(ItemTela, TheCiapInstalmentsAreGeneratedAndChecked) {
    NotaComItem("10");
    ui().AnswerAlways("A soma das quantidades informada", vcl::mrYes);
    auto parcelas = [&] {
        return Rows("SELECT NUMERO_PARCELA, VALOR FROM KORVA_MAT.ITEM_ENTRADA_BEM_CIAP ORDER BY NUMERO_PARCELA");
    };
    for (const char* op : {"A", "T"}) {
        SCOPED_TRACE(op);
        Exec(std::string("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1, "
                         "OPERACAO_CONTROLE_PATRIMONIAL = '") + op + "'");
        NoItem([&](Item& t) {
            db::TQuery& i = *t.MainTable;
            ASSERT_NO_FATAL_FAILURE(CiapComCredito(ui(), t, 1000, std::string(op) == "A" ? 480 : 100));
            ASSERT_TRUE(t.cbGerarCIAP->Checked());
            EXPECT_TRUE(t.bGerarParcelas->Visible());
            EXPECT_EQ(t.cbNumeroParcela->Visible(), std::string(op) == "T");
            if (std::string(op) == "A") {
                EXPECT_DOUBLE_EQ(i.FieldByName("NUMERO_PARCELA_CIAP_BEM").AsFloat(), 48);
                EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_ORIGINAL_CIAP_BEM").AsFloat(), 480);
                ui().Click(t.bGerarParcelas);
                auto r = parcelas();
                ASSERT_EQ(r.size(), 48u);
                EXPECT_DOUBLE_EQ(r[0][1].AsFloat(), 10);
                EXPECT_DOUBLE_EQ(r[47][1].AsFloat(), 10);
                EXPECT_TRUE(t.validaSomaParcelaCIAPBem());
                // 48 rows for a count of 47
                i.FieldByName("NUMERO_PARCELA_CIAP_BEM").SetValue(47);
                ui().ClearLog();
                ui().AnswerTo("A quantidade de parcelas do CIAP não confere", vcl::mrOk);
                EXPECT_FALSE(t.validaSomaParcelaCIAPBem());
                EXPECT_TRUE(ui().Shown("A quantidade de parcelas do CIAP não confere"));
                i.FieldByName("NUMERO_PARCELA_CIAP_BEM").SetValue(48);
                // a credit not below the item's price is refused, both amounts shown to the cent
                i.FieldByName("VALOR_UNITARIO_ITEM").SetValue(1234567.89);
                i.FieldByName("VALOR_BASE_CIAP_BEM").SetValue(123456789.01);
                ui().ClearLog();
                ui().AnswerTo("ATENÇÃO! O valor ICMS unitário do CIAP", vcl::mrOk);
                ui().Click(t.bGerarParcelas);
                EXPECT_TRUE(ui().Shown("ATENÇÃO! O valor ICMS unitário do CIAP 123.456.789,01 (Aba Patrimônio) deve ser "
                                       "menor que o valor unitário do item 1.234.567,89"));
                EXPECT_EQ(parcelas().size(), 48u);
                i.FieldByName("VALOR_UNITARIO_ITEM").SetValue(1000);
                i.FieldByName("VALOR_BASE_CIAP_BEM").SetValue(480);
            } else {
                // 12 of 100.00: the value shows 8.333, the database's rows sum to the credit
                i.FieldByName("NUMERO_PARCELA_CIAP_BEM").SetValue(12);
                EXPECT_EQ(t.cbNumeroParcela->ItemIndex(), 12);
                t.cbNumeroParcelaChange(t.cbNumeroParcela);
                EXPECT_EQ(t.edtValorParcela->Text(), "8,333");
                ui().Click(t.bGerarParcelas);
                auto r = parcelas();
                ASSERT_EQ(r.size(), 12u);
                EXPECT_DOUBLE_EQ(r[0][1].AsFloat(), 8.333);
                EXPECT_TRUE(t.validaSomaParcelaCIAPBem());
                // the last instalment typed down: 99.9960 is not 100.0000
                db::TQuery& c = *t.Q_CiapBem;
                c.Last();
                c.Edit();
                c.FieldByName("VALOR").SetValue(8.333);
                c.Post();
                ui().ClearLog();
                ui().AnswerTo("A Soma das parcelas do CIAP", vcl::mrOk);
                EXPECT_FALSE(t.validaSomaParcelaCIAPBem());
                EXPECT_TRUE(ui().Shown("A Soma das parcelas do CIAP (R$ 100,00) não confere com o valor do Crédito (R$ 100,00)"));
                // the set-up of a shown screen keeps the transfer's count
                t.cbGerarCIAP->Tag = 0;
                t.cbGerarCIAPClick(t.cbGerarCIAP);
                t.cbGerarCIAP->Tag = 1;
                EXPECT_DOUBLE_EQ(i.FieldByName("NUMERO_PARCELA_CIAP_BEM").AsFloat(), 12);
            }
            // unticking deletes them and zeroes the credit
            ui().Click(t.cbGerarCIAP);
            EXPECT_TRUE(parcelas().empty());
            EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_BASE_CIAP_BEM").AsFloat(), 0);
            EXPECT_DOUBLE_EQ(i.FieldByName("NUMERO_PARCELA_CIAP_BEM").AsFloat(), 0);
        });
    }
}

// A transfer's "Valor Parcela" is read as a number, whatever marks the
// clerk put in it: a full stop typed is the decimal comma, thousands points
// in the text are skipped, a fourth decimal is refused; only an empty box
// splits the credit of 6,000.00 into 4.
TEST_F(ItemTela, TheTransferInstalmentValueIsReadAsTyped) {
    NotaComItem("10");
    ui().AnswerAlways("A soma das quantidades informada", vcl::mrYes);
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1, OPERACAO_CONTROLE_PATRIMONIAL = 'T'");
    NoItem([&](Item& t) {
        ASSERT_NO_FATAL_FAILURE(CiapComCredito(ui(), t, 10000, 6000));
        t.MainTable->FieldByName("NUMERO_PARCELA_CIAP_BEM").SetValue(4);
        t.cbNumeroParcelaChange(t.cbNumeroParcela);
        struct Caso {
            const char* texto;
            bool digitado;  // typed key by key, else the box's whole text (a paste)
            double primeira;
        };
        for (const Caso& c : {Caso{"1.234,567", false, 1234.567}, Caso{"1234.567", true, 1234.567},
                              Caso{"12,5", true, 12.5}, Caso{"8,3339", true, 8.333}, Caso{"", false, 1500}}) {
            SCOPED_TRACE(c.texto);
            t.edtValorParcela->SetText(c.digitado ? "" : c.texto);
            if (c.digitado) {
                ASSERT_TRUE(ui().Type(t.edtValorParcela, c.texto));
            }
            ASSERT_TRUE(ui().Click(t.bGerarParcelas));
            auto r = Rows("SELECT VALOR FROM KORVA_MAT.ITEM_ENTRADA_BEM_CIAP ORDER BY NUMERO_PARCELA");
            ASSERT_EQ(r.size(), 4u);
            EXPECT_DOUBLE_EQ(r[0][0].AsFloat(), c.primeira);
        }
    });
}

// The asset code: the next one over all companies on entering the field,
// the exit refusing one another asset of the item's company holds.
TEST_F(ItemTela, TheAssetCodeIsTheNextOneAndUniqueInTheCompany) {
    NotaComItem("10");
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1, OPERACAO_CONTROLE_PATRIMONIAL = 'A'");
    ui().AnswerAlways("A soma das quantidades informada", vcl::mrYes);
    NoItem([&](Item& t) {
        db::TField& codigo = t.MainTable->FieldByName("CODIGO_BEM_INICIAL");
        struct Caso {
            const char* bens;  // register rows added before entering the field
            double proximo;
        };
        const Caso casos[] = {
            {"", 1},
            {"INSERT INTO KORVA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA) VALUES (901, 120, 2)", 121},
            {"INSERT INTO KORVA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA) VALUES (902, 50, 1)", 121},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.bens);
            if (*c.bens) Exec(c.bens);
            codigo.Clear();
            t.DBEdit34Enter(t.DBEdit34);
            EXPECT_DOUBLE_EQ(codigo.AsFloat(), c.proximo);
            EXPECT_EQ(rtl::VarToStr(t.codBemNew), std::to_string(int(c.proximo)));
        }
        // 50 is the company's own: refused; 120 is another company's: accepted
        codigo.SetValue(50);
        ui().ClearLog();
        ui().AnswerTo("O Código do Bem informado já existe", vcl::mrOk);
        EXPECT_THROW(t.DBEdit34Exit(t.DBEdit34), rtl::EAbort);
        EXPECT_TRUE(ui().Shown("O Código do Bem informado já existe! Por favor verifique"));
        codigo.SetValue(120);
        ui().ClearLog();
        t.DBEdit34Exit(t.DBEdit34);
        EXPECT_FALSE(ui().Shown("já existe"));
    });
}

// The category's rate gives the useful life; a category without one leaves
// rate and life to the clerk, a rate of 0 meaning no life.
TEST_F(ItemTela, TheAssetCategoryAndRateGiveTheUsefulLife) {
    Exec("INSERT INTO KORVA_FIS.CATEGORIA (ID_CATEGORIA, DESCRICAO, CALCULAR_DEPRECIACAO, TAXA_DEPRECIACAO) "
         "VALUES (31, 'VEICULOS', 1, 20)");
    Exec("INSERT INTO KORVA_FIS.CATEGORIA (ID_CATEGORIA, DESCRICAO, CALCULAR_DEPRECIACAO, TAXA_DEPRECIACAO) "
         "VALUES (32, 'TERRENOS', 1, 0)");
    Exec("INSERT INTO KORVA_FIS.CATEGORIA (ID_CATEGORIA, DESCRICAO, CALCULAR_DEPRECIACAO) VALUES (33, 'OBRAS', 0)");
    NotaComItem("10");
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1, OPERACAO_CONTROLE_PATRIMONIAL = 'A'");
    ui().AnswerAlways("A soma das quantidades informada", vcl::mrYes);
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        i.FieldByName("ID_CATEGORIA_BEM").SetValue(31);
        t.DBEdit22Exit(t.DBEdit22);
        EXPECT_EQ(i.FieldByName("DESC_CATEGORIA").AsString(), "VEICULOS");
        EXPECT_TRUE(t.tsDepreciacao->TabVisible());
        EXPECT_DOUBLE_EQ(i.FieldByName("TAXA_DEPRECIACAO_BEM").AsFloat(), 20);
        EXPECT_DOUBLE_EQ(i.FieldByName("VIDA_UTIL_BEM").AsFloat(), 5);
        EXPECT_FALSE(t.DBEdit27->Enabled());
        EXPECT_FALSE(t.DBEdit31->Enabled());
        i.FieldByName("ID_CATEGORIA_BEM").SetValue(32);
        t.DBEdit22Exit(t.DBEdit22);
        EXPECT_DOUBLE_EQ(i.FieldByName("TAXA_DEPRECIACAO_BEM").AsFloat(), 20);  // kept
        EXPECT_TRUE(t.DBEdit27->Enabled());
        EXPECT_TRUE(t.DBEdit31->Enabled());
        i.FieldByName("TAXA_DEPRECIACAO_BEM").SetValue(0);
        t.DBEdit31Exit(t.DBEdit31);
        EXPECT_DOUBLE_EQ(i.FieldByName("VIDA_UTIL_BEM").AsFloat(), 0);
        i.FieldByName("TAXA_DEPRECIACAO_BEM").SetValue(8);
        t.DBEdit31Exit(t.DBEdit31);
        EXPECT_DOUBLE_EQ(i.FieldByName("VIDA_UTIL_BEM").AsFloat(), 12.5);
        i.FieldByName("ID_CATEGORIA_BEM").SetValue(33);
        t.DBEdit22Exit(t.DBEdit22);
        EXPECT_FALSE(t.tsDepreciacao->TabVisible());
        // the depreciation base: the unit cost less the CIAP credit, kept
        // while nothing it follows changed
        i.FieldByName("VALOR_UNITARIO").SetValue(250);
        i.FieldByName("VALOR_BASE_CIAP_BEM").SetValue(30);
        i.FieldByName("VALOR_BASE_DEPRECIACAO_BEM").SetValue(0);
        t.Base_Depreciacao_Bem();
        EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_BASE_DEPRECIACAO_BEM").AsFloat(), 220);
        i.FieldByName("VALOR_UNITARIO").SetValue(260);
        t.Base_Depreciacao_Bem();
        EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_BASE_DEPRECIACAO_BEM").AsFloat(), 220);
        t.Custo_medio_unit_new = 260;
        t.Base_Depreciacao_Bem();
        EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_BASE_DEPRECIACAO_BEM").AsFloat(), 230);
    });
}

// A new item's post creates its assets: nothing without asset control, for
// a return from repair, without asset data or without a code; a free code
// is kept and the database makes the assets as it stores the item, a taken
// one (any company) is renewed and the assets made on the new one; a later
// edit writes the data back to the first asset.
TEST_F(ItemTela, TheNewItemsPostCreatesItsAssets) {
    Exec("INSERT INTO KORVA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA) VALUES (901, 120, 2)");
    NotaComItem("10");
    auto bens = [&] {
        return Rows("SELECT CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO, VALOR_AQUISICAO, ID_CATEGORIA FROM KORVA_FIS.BEM"
                    " WHERE SEQUENCIAL_ITEM_ENTRADA IS NOT NULL ORDER BY CODIGO_BEM");
    };
    struct Caso {
        const char* controle;  // CONTROLE_PATRIMONIAL, OPERACAO_CONTROLE_PATRIMONIAL
        const char* descricao;
        double codigo;  // typed initial code, 0 none
        size_t bens;
        double primeiro;
    };
    const Caso casos[] = {
        {"0, 'A'", "TRATOR", 7, 0, 0},
        {"1, 'R'", "TRATOR", 7, 0, 0},
        {"1, 'A'", "", 0, 0, 0},
        {"1, 'A'", "TRATOR", 0, 0, 0},
        {"1, 'A'", "TRATOR", 7, 2, 7},
        {"1, 'T'", "TRATOR", 120, 2, 121},
    };
    ui().AnswerAlways("A soma das quantidades informada", vcl::mrYes);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.controle) + " " + c.descricao + " " + std::to_string(c.codigo));
        Exec(std::string("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET (CONTROLE_PATRIMONIAL, "
                         "OPERACAO_CONTROLE_PATRIMONIAL) = (SELECT ") +
             c.controle + " FROM DUAL)");
        Exec("DELETE FROM KORVA_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA IS NOT NULL");
        const int64_t antes = Itens();
        NoItem(
            [&](Item& t) {
                db::TQuery& i = *t.MainTable;
                ASSERT_EQ(i.State(), db::dsInsert);
                DuasUnidades(i);
                if (*c.descricao) i.FieldByName("DESCRICAO_BEM").SetValue(std::string(c.descricao));
                if (c.codigo) i.FieldByName("CODIGO_BEM_INICIAL").SetValue(c.codigo);
                t.codBemNew = c.codigo ? std::to_string(int(c.codigo)) : std::string();
                i.Post();
                if (c.bens) {
                    EXPECT_DOUBLE_EQ(i.FieldByName("CODIGO_BEM_INICIAL").AsFloat(), c.primeiro);
                    // the detail's post reopens the serial page on the new assets
                    ASSERT_TRUE(t.Q_SeriePlaca->Active());
                    EXPECT_EQ(t.Q_SeriePlaca->RecordCount(), 2);
                    EXPECT_DOUBLE_EQ(t.Q_SeriePlaca->FieldByName("CODIGO_BEM").AsFloat(), c.primeiro);
                }
            },
            true);
        ASSERT_EQ(Itens(), antes + 1);
        auto r = bens();
        ASSERT_EQ(r.size(), c.bens);
        if (!c.bens) continue;
        EXPECT_DOUBLE_EQ(r[0][0].AsFloat(), c.primeiro);
        EXPECT_DOUBLE_EQ(r[1][0].AsFloat(), c.primeiro + 1);
        EXPECT_EQ(r[0][1].AsInteger(), 1);  // the invoice's company
        EXPECT_EQ(r[0][2].AsString(), "TRATOR");
        EXPECT_DOUBLE_EQ(r[0][3].AsFloat(), 500);
        // each unit row points at its asset, the serial grid lists them
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA_BEM U, KORVA_FIS.BEM B "
                         "WHERE B.ID_BEM = U.ID_BEM AND U.SEQUENCIAL_ITEM_ENTRADA = " +
                         std::to_string(int64_t(ItemChave())))
                      .AsInteger(),
                  2);
    }
    // the edit writes the data back to the asset of the initial code
    Exec("INSERT INTO KORVA_FIS.CATEGORIA (ID_CATEGORIA, DESCRICAO, CALCULAR_DEPRECIACAO, TAXA_DEPRECIACAO) "
         "VALUES (31, 'VEICULOS', 1, 20)");
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        ASSERT_TRUE(i.Locate("SEQUENCIAL_ITEM_ENTRADA", ItemChave()));
        i.Edit();
        i.FieldByName("DESCRICAO_BEM").SetValue(std::string("TRATOR AGRICOLA"));
        i.FieldByName("ID_CATEGORIA_BEM").SetValue(31);
        i.Post();
    });
    auto r = bens();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0][2].AsString(), "TRATOR AGRICOLA");
    EXPECT_EQ(r[0][4].AsInteger(), 31);
}

// An item stored before its asset data (entering the tab does so) gets its
// assets when it is stored with a code and data: the edit keeps the code,
// even one another company's asset holds, and only writes the data to the
// asset of that code in the item's company; a smaller quantity takes the
// last unit away with its asset.
TEST_F(ItemTela, AnEditedItemKeepsItsCodeAndTheStoreMakesItsAssets) {
    Exec("INSERT INTO KORVA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA) VALUES (901, 120, 2)");
    NotaComItem("10");
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1, OPERACAO_CONTROLE_PATRIMONIAL = 'A'");
    ui().AnswerAlways("A soma das quantidades informada", vcl::mrYes);
    auto bens = [&] {
        return Rows("SELECT B.CODIGO_BEM, B.CODIGO_EMPRESA, B.DESCRICAO FROM KORVA_FIS.BEM B WHERE B.ID_BEM = 901"
                    " OR B.ID_BEM IN (SELECT U.ID_BEM FROM KORVA_MAT.ITEM_ENTRADA_BEM U"
                    " WHERE U.SEQUENCIAL_ITEM_ENTRADA = " +
                    std::to_string(int64_t(ItemChave())) + ") ORDER BY B.CODIGO_BEM, B.CODIGO_EMPRESA");
    };
    NoItem(
        [&](Item& t) {
            DuasUnidades(*t.MainTable);
            t.MainTable->Post();
        },
        true);
    ASSERT_EQ(bens().size(), 1u);  // no asset data yet: only the other company's asset
    struct Passo {
        double quantidade;
        const char* descricao;
        std::vector<std::string> esperados;  // code|company|description, ordered
    };
    const Passo passos[] = {
        {2, "TRATOR", {"120|1|TRATOR", "120|2|", "121|1|TRATOR"}},
        {1, "TRATOR AGRICOLA", {"120|1|TRATOR AGRICOLA", "120|2|"}},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.descricao);
        NoItem([&](Item& t) {
            db::TQuery& i = *t.MainTable;
            ASSERT_TRUE(i.Locate("SEQUENCIAL_ITEM_ENTRADA", ItemChave()));
            i.Edit();
            i.FieldByName("CODIGO_BEM_INICIAL").SetValue(120);
            t.codBemNew = std::string("120");
            i.FieldByName("DESCRICAO_BEM").SetValue(std::string(p.descricao));
            i.FieldByName("QUANTIDADE_UND").SetValue(p.quantidade);
            i.FieldByName("QUANTIDADE_CONVERSAO").SetValue(p.quantidade);
            i.Post();
            EXPECT_DOUBLE_EQ(i.FieldByName("CODIGO_BEM_INICIAL").AsFloat(), 120);
            ASSERT_TRUE(t.Q_SeriePlaca->Active());
            EXPECT_EQ(t.Q_SeriePlaca->RecordCount(), int(p.quantidade));
            EXPECT_DOUBLE_EQ(t.Q_SeriePlaca->FieldByName("CODIGO_BEM").AsFloat(), 120);
        });
        std::vector<std::string> vistos;
        for (const auto& r : bens())
            vistos.push_back(rtl::VarToStr(r[0]) + "|" + rtl::VarToStr(r[1]) + "|" + rtl::VarToStr(r[2]));
        EXPECT_EQ(vistos, p.esperados);
    }
}

// An asset category with depreciation, two brands and a model code that
// each of them uses.
const char* const kMarcasModelos = R"(
INSERT INTO KORVA_FIS.CATEGORIA (ID_CATEGORIA, DESCRICAO, CALCULAR_DEPRECIACAO, TAXA_DEPRECIACAO) VALUES (31, 'VEICULOS', 1, 20);
INSERT INTO KORVA_FIS.MARCA_BEM (ID_MARCA_BEM, CODIGO_MARCA_BEM, DESCRICAO) VALUES (41, 'VX', 'VOLKSWAGEN');
INSERT INTO KORVA_FIS.MARCA_BEM (ID_MARCA_BEM, CODIGO_MARCA_BEM, DESCRICAO) VALUES (42, 'FD', 'FORD');
INSERT INTO KORVA_FIS.MODELO_BEM (ID_MODELO_BEM, CODIGO_MODELO_BEM, ID_MARCA_BEM, DESCRICAO) VALUES (51, 'M1', 41, 'CONSTELLATION');
INSERT INTO KORVA_FIS.MODELO_BEM (ID_MODELO_BEM, CODIGO_MODELO_BEM, ID_MARCA_BEM, DESCRICAO) VALUES (52, 'M1', 42, 'CARGO');
)";

// The detail's completion of the item (run by the item form before it
// stores the item): the brand and model keys from their codes (the model
// within the brand), the category's depreciation flag, no CIAP base without
// CIAP, and under asset control the asset code open only while empty.
TEST_F(ItemTela, TheItemsCompletionResolvesTheAssetsKeysAndLocksItsCode) {
    erp.Script(kMarcasModelos);
    NotaComItem("10");
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1, OPERACAO_CONTROLE_PATRIMONIAL = 'A'");
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        ASSERT_EQ(t.controle_patrimonial, 1);
        ui().AnswerAlways("A soma das quantidades informada", vcl::mrYes);
        struct Caso {
            const char* marca;
            rtl::Variant bem;
            int idMarca, idModelo;
            bool aberto;
        };
        for (const Caso& c : {Caso{"FD", rtl::Variant(), 42, 52, true}, Caso{"VX", rtl::Variant(300), 41, 51, false}}) {
            i.FieldByName("CODIGO_MARCA_BEM").SetValue(std::string(c.marca));
            i.FieldByName("CODIGO_MODELO_BEM").SetValue(std::string("M1"));
            i.FieldByName("CODIGO_BEM").SetValue(c.bem);
            i.FieldByName("ID_CATEGORIA_BEM").SetValue(31);
            i.FieldByName("CALCULAR_DEPRECIACAO").SetValue(0);
            i.FieldByName("GERAR_CIAP_BEM").SetValue(0);
            i.FieldByName("VALOR_BASE_CIAP_BEM").SetValue(50);
            F_Nota_Entrada_Detalhe_Novo->BeforePostItemEntrada();
            EXPECT_EQ(i.FieldByName("ID_MARCA_BEM").AsInteger(), c.idMarca) << c.marca;
            EXPECT_EQ(i.FieldByName("ID_MODELO_BEM").AsInteger(), c.idModelo) << c.marca;
            EXPECT_EQ(i.FieldByName("CALCULAR_DEPRECIACAO").AsInteger(), 1) << c.marca;
            EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_BASE_CIAP_BEM").AsFloat(), 0) << c.marca;
            EXPECT_EQ(t.DBEdit29->Enabled(), c.aberto) << c.marca;
            EXPECT_EQ(t.DBEdit29->Color, c.aberto ? vcl::clWindow : vcl::clMenu) << c.marca;
            EXPECT_EQ(t.SpeedButton8->Enabled(), c.aberto) << c.marca;
        }
    });
}

// A return from repair: the existing asset's data fill the item, with its
// brand and model codes, keys and descriptions; an unknown code changes
// nothing. Brand, model, place and aggregate resolve from their codes.
TEST_F(ItemTela, TheExistingAssetAndTheCodesFillTheItem) {
    erp.Script(std::string(kMarcasModelos) + R"(
INSERT INTO KORVA_FIS.LOCAL (ID_LOCAL, DESCRICAO, CODIGO_OBJETO_CUSTO) VALUES (61, 'GALPAO 2', 71);
INSERT INTO KORVA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO, ID_CATEGORIA, ID_MARCA_BEM, ID_MODELO_BEM, NUMERO_SERIE, VALOR_DEPRECIACAO_ACUMULADA, CODIGO_OBJETO_CUSTO, ID_LOCAL, RESPONSAVEL) VALUES (801, 300, 1, 'CAMINHAO BAU', 31, 41, 51, 'CH9', 1500, 71, 61, 'JOSE');
)");
    NotaComItem("10");
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1, OPERACAO_CONTROLE_PATRIMONIAL = 'R'");
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        EXPECT_TRUE(t.DBEdit29->Visible());
        i.FieldByName("CODIGO_BEM").SetValue(999);
        t.DBEdit29Exit(t.DBEdit29);
        EXPECT_TRUE(i.FieldByName("ID_BEM").IsNull());
        i.FieldByName("CODIGO_BEM").SetValue(300);
        t.DBEdit29Exit(t.DBEdit29);
        struct Esperado {
            const char* coluna;
            const char* valor;
        };
        for (const Esperado& e : {Esperado{"ID_BEM", "801"}, Esperado{"DESCRICAO_BEM", "CAMINHAO BAU"},
                                  Esperado{"ID_MODELO_BEM", "51"}, Esperado{"CODIGO_MODELO_BEM", "M1"},
                                  Esperado{"DESC_MODELO_BEM", "CONSTELLATION"}, Esperado{"DESC_MARCA_BEM", "VOLKSWAGEN"},
                                  Esperado{"NUMERO_SERIE_BEM", "CH9"}, Esperado{"VALOR_DEPRECIACAO_ACUMULADA", "1500"},
                                  Esperado{"DESC_OBJETO_CUSTO", "ABATE"}, Esperado{"DESC_LOCAL", "GALPAO 2"},
                                  Esperado{"RESPONSAVEL_BEM", "JOSE"}, Esperado{"DESC_CATEGORIA", "VEICULOS"}})
            EXPECT_EQ(i.FieldByName(e.coluna).AsString(), e.valor) << e.coluna;
        // the model is looked up within the item's brand
        i.FieldByName("CODIGO_MARCA_BEM").SetValue(std::string("FD"));
        t.DBEdit25Exit(t.DBEdit25);
        EXPECT_EQ(i.FieldByName("ID_MARCA_BEM").AsInteger(), 42);
        t.DBEdit24Exit(t.DBEdit24);
        EXPECT_EQ(i.FieldByName("DESC_MODELO_BEM").AsString(), "CARGO");
        i.FieldByName("CODIGO_MARCA_BEM").SetValue(std::string("XX"));
        t.DBEdit25Exit(t.DBEdit25);
        EXPECT_TRUE(i.FieldByName("DESC_MARCA_BEM").IsNull());
        // F3 on the place: the places of the asset's cost object, the choice
        // with its description
        i.FieldByName("ID_LOCAL_BEM").Clear();
        bool pesquisou = false;
        ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& p) {
            pesquisou = true;
            EXPECT_NE(p.Query->SQL().Text().find("L.CODIGO_OBJETO_CUSTO = 71"), std::string::npos)
                << p.Query->SQL().Text();
            ASSERT_TRUE(p.Query->Locate(p.Query->Fields(1).FieldName(), rtl::Variant(61.0)));
            ui().Click(p.B_OK);
        });
        ASSERT_TRUE(ui().SelectPage(t.PageControl1, t.tsPatrimonio));
        ASSERT_TRUE(ui().SelectPage(t.pcPatrimonio, t.tsLocalizacao));
        ASSERT_TRUE(ui().SelectPage(t.pcLocalizacao, t.tsLocalizacaoGeral));
        ASSERT_TRUE(ui().Focus(t.DBEdit28));
        ui().Press(&t, vcl::VK_F3);
        EXPECT_TRUE(pesquisou);
        EXPECT_EQ(i.FieldByName("ID_LOCAL_BEM").AsInteger(), 61);
        EXPECT_EQ(i.FieldByName("DESC_LOCAL").AsString(), "GALPAO 2");
        // the aggregate: found, or cleared with its code
        i.FieldByName("CODIGO_AGREGADO").SetValue(300);
        t.DBEdit35Exit(t.DBEdit35);
        EXPECT_EQ(i.FieldByName("ID_AGREGADO").AsInteger(), 801);
        EXPECT_EQ(i.FieldByName("DESC_AGREGADO").AsString(), "CAMINHAO BAU");
        i.FieldByName("CODIGO_AGREGADO").Clear();
        t.DBEdit35Exit(t.DBEdit35);
        EXPECT_TRUE(i.FieldByName("ID_AGREGADO").IsNull());
    });
}

// The serial page: opening it on an item without units stores the item,
// which makes its units; each typed serial and plate is stored at once;
// rows are neither added nor deleted. The location history adds and
// deletes rows stored at once.
TEST_F(ItemTela, TheSerialPlatesAndLocationsAreStoredAtOnce) {
    NotaComItem("10");
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1, OPERACAO_CONTROLE_PATRIMONIAL = 'A'");
    ui().AnswerAlways("A soma das quantidades informada", vcl::mrYes);
    const std::string item = std::to_string(int64_t(ItemChave()));
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        i.FieldByName("VALOR_UNITARIO_ITEM").SetValue(1000);
        ASSERT_TRUE(ui().SelectPage(t.PageControl1, t.tsPatrimonio));
        ASSERT_TRUE(ui().SelectPage(t.pcPatrimonio, t.tsLocalizacao));
        ASSERT_TRUE(ui().SelectPage(t.pcPatrimonio, t.tsSeriePlaca));
        db::TQuery& s = *t.Q_SeriePlaca;
        ASSERT_EQ(s.RecordCount(), 10);
        EXPECT_DOUBLE_EQ(Scalar("SELECT VALOR_UNITARIO_ITEM FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = " +
                                item)
                             .AsFloat(),
                         1000);
        s.First();
        s.Edit();
        s.FieldByName("NUMERO_SERIE").SetValue(std::string("SN-1"));
        s.FieldByName("NUMERO_PLACA_REGISTRO").SetValue(std::string("ABC1D23"));
        s.Post();
        EXPECT_EQ(Scalar("SELECT MIN(NUMERO_PLACA_REGISTRO) FROM KORVA_MAT.ITEM_ENTRADA_BEM").AsString(), "ABC1D23");
        EXPECT_THROW(s.Append(), rtl::EAbort);
        EXPECT_THROW(s.Delete(), rtl::EAbort);
        // the location history
        ASSERT_TRUE(ui().SelectPage(t.pcPatrimonio, t.tsLocalizacao));
        ASSERT_TRUE(ui().SelectPage(t.pcLocalizacao, t.tsObjetoCusto));
        ASSERT_TRUE(ui().Click(t.b_AdicionaHistorico));
        db::TQuery& l = *t.Q_Localizacao_Bem;
        ASSERT_EQ(l.State(), db::dsInsert);
        // the cost object typed (one without an active row stays, undescribed)
        // or picked from the lookup, with its description
        vcl::TcxGridDBTableView& v = *t.cxGrid1DBTableView1;
        vcl::TcxGridColumn* objeto = v.Columns(0);
        const int linha = v.DataController.FocusedRowIndex();
        v.UserClickCell(linha, objeto);
        for (char32_t k : std::u32string(U"99")) v.SiteKeyPress(k);
        v.PostEditor();
        EXPECT_EQ(l.FieldByName("CODIGO_OBJETO_CUSTO").AsInteger(), 99);
        EXPECT_EQ(l.FieldByName("DESCRICAO").AsString(), "");
        ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& p) {
            ASSERT_TRUE(p.Query->Locate(p.Query->Fields(1).FieldName(), rtl::Variant(72.0)));
            ui().Click(p.B_OK);
        });
        EXPECT_TRUE(v.UserClickCellButton(linha, objeto));
        EXPECT_EQ(l.FieldByName("CODIGO_OBJETO_CUSTO").AsInteger(), 72);
        EXPECT_EQ(l.FieldByName("DESCRICAO").AsString(), "DESOSSA");
        l.FieldByName("QUANTIDADE").SetValue(4);
        l.Post();
        EXPECT_EQ(Rows("SELECT CODIGO_OBJETO_CUSTO, QUANTIDADE FROM KORVA_FIS.LOCALIZACAO_BEM WHERE "
                       "SEQUENCIAL_ITEM_ENTRADA = " +
                       item)
                      .size(),
                  1u);
        ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
        ASSERT_TRUE(ui().Click(t.b_ExcluiHistorico));
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIS.LOCALIZACAO_BEM").AsInteger(), 0);
    });
}

// A distribution line is stored only within the item's value (in cents,
// ties to the even cent, against the other lines only); the category's
// asset demand; deleting a line frees its trip expense.
TEST_F(ItemTela, TheDistributionLinesStayWithinTheItemsValue) {
    erp.Script(R"(
INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO_EMPENHO, DESCRICAO) VALUES (501, 'MATERIAL DE USO', 'MATERIAL DE USO');
INSERT INTO KORVA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO, DATA_BAIXA) VALUES (811, 811, 1, 'PRENSA VELHA', DATE '2025-01-31');
INSERT INTO KORVA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO) VALUES (812, 812, 1, 'PRENSA NOVA');
)");
    NotaComItem("10");
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        db::TQuery& q = *t.Q_Objeto_Custo_Empenho;
        i.FieldByName("VALOR_MERCADORIA").SetValue(100);
        ASSERT_TRUE(q.Active());
        auto linha = [&](double valor) {
            q.Insert();
            q.FieldByName("CODIGO_EMPENHO").SetValue(501);
            q.FieldByName("VALOR").SetValue(valor);
        };
        auto grava = [&] {
            q.Post();
            q.ApplyUpdates();
            q.CommitUpdates();
        };
        linha(60);
        EXPECT_EQ(q.FieldByName("CODIGO_MATERIAL").AsInteger(), 10);
        EXPECT_EQ(q.FieldByName("VIAGEM_DESCONTAR_COMISSAO").AsInteger(), 0);
        grava();
        struct Caso {
            double valor;
            bool passa;
        };
        for (const Caso& c : {Caso{40.01, false}, Caso{40.015, false}, Caso{40.004, true}, Caso{40.005, true}}) {
            SCOPED_TRACE(c.valor);
            linha(c.valor);
            ui().ClearLog();
            if (c.passa) {
                q.Post();
                q.CancelUpdates();
            } else {
                EXPECT_THROW(q.Post(), rtl::EAbort);
                EXPECT_TRUE(ui().Shown("Valor maior que saldo a ser Distribuído!"));
                q.Cancel();
            }
        }
        linha(40);
        grava();
        EXPECT_DOUBLE_EQ(Scalar("SELECT SUM(VALOR) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA").AsFloat(), 100);
        // the 60,00 line changed counts against the other line only
        ASSERT_TRUE(q.Locate("VALOR", 60.0));
        q.Edit();
        q.FieldByName("VALOR").SetValue(60.0);
        q.Post();
        q.Edit();
        q.FieldByName("VALOR").SetValue(60.01);
        EXPECT_THROW(q.Post(), rtl::EAbort);
        q.Cancel();
        // the category demands an active asset on each line
        Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET INFORMAR_EQUIPAMENTO_ITEM = 1");
        q.Edit();
        ui().ClearLog();
        EXPECT_THROW(q.Post(), rtl::EAbort);
        EXPECT_TRUE(ui().Shown("É obrigatório a escolha de um patrimônio!"));
        q.FieldByName("CODIGO_BEM").SetValue(811);
        EXPECT_THROW(q.Post(), rtl::EAbort);
        EXPECT_TRUE(ui().Shown("OPERAÇÃO NÃO PERMITIDA! O Bem informado já foi baixado. Por favor verifique."));
        q.FieldByName("CODIGO_BEM").SetValue(812);
        q.Post();
        EXPECT_EQ(q.FieldByName("ID_BEM").AsInteger(), 812);
        q.ApplyUpdates();
        q.CommitUpdates();
        // deleting the line of a trip expense frees the expense
        const std::string id = q.FieldByName("ID_OBJETO_CUSTO_ITEM_ENTRADA").AsString();
        Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM_DESPESA (ID_CTE_VIAGEM_DESPESA, ID_CTE_VIAGEM, "
             "ID_OBJETO_CUSTO_ITEM_ENTRADA) VALUES (31, 3, " + id + ")");
        ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
        t.b_exc_obj_custo_empenhoClick(t.b_exc_obj_custo_empenho);
        EXPECT_TRUE(Scalar("SELECT ID_OBJETO_CUSTO_ITEM_ENTRADA FROM KORVA_FIS.CTE_VIAGEM_DESPESA").IsNull());
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = " +
                         id)
                      .AsInteger(),
                  0);
    });
}

// The distribution line's dialog: the commitment and cost object the user
// may take, the balance proposed line after line, the layout by category.
class ItemLinha : public ItemTela {
public:
    void SetUp() override {
        ItemTela::SetUp();
        erp.Script(R"(
UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 0;
INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME) VALUES (1, 'KORVA');
INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'DESPESAS', 'D');
INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (601, 'MANUTENCAO', 1, 1, 1);
INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (602, 'LIMPEZA', 1, 1, 1);
INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (603, 'SEM CENTRO', 1, 1, 1);
INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (20, 'ABATE', 1);
INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (21, 'DESOSSA', 1);
INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (22, 'EXPEDICAO', 1);
INSERT INTO KORVA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_FUNCIONARIO, CODIGO_OBJETO_CUSTO) VALUES (1, 20);
INSERT INTO KORVA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_FUNCIONARIO, CODIGO_OBJETO_CUSTO) VALUES (1, 21);
INSERT INTO KORVA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_FUNCIONARIO, CODIGO_OBJETO_CUSTO) VALUES (1, 22);
INSERT INTO KORVA_GER.EMPENHO_CONTA (CODIGO_EMPRESA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO) VALUES (1, 601, 20);
INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (7001, 1, '601', 'MANUTENCAO', 1);
INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (7002, 1, '602', 'LIMPEZA', 1);
INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (7003, 1, '603', 'SEM CENTRO', 0);
INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (ID_CONTA_CONTABIL_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (1, 7001, 20);
INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (ID_CONTA_CONTABIL_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (2, 7002, 20);
INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (ID_CONTA_CONTABIL_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (3, 7002, 21);
)");
    }
    using Dialogo = TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;
    using Despesa = TF_Nota_Entrada_Detalhe_Item_Despesa_Novo;
    // "Despesa" on the item's tab; `acao` on the dialog it shows.
    void NaDespesa(Item& t, const std::function<void(Despesa&)>& acao) {
        bool abriu = false;
        ui().OnModal<Despesa>("TF_Nota_Entrada_Detalhe_Item_Despesa_Novo", [&](Despesa& d) {
            abriu = true;
            acao(d);
        });
        ASSERT_TRUE(ui().SelectPage(t.PageControl1, t.TabSheet2));
        ASSERT_TRUE(t.btnDespesa->Enabled());
        ASSERT_TRUE(ui().Click(t.btnDespesa));
        EXPECT_TRUE(abriu);
    }
    // Trip expenses of trip 71 charged by the invoice's supplier, the
    // category taking them: each row the id and its `colunas`' values.
    void Despesas(const std::string& colunas, std::initializer_list<const char*> linhas) {
        Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_DESPESA_VIAGEM = 1, OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1");
        for (const char* v : linhas)
            Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM_DESPESA (ID_CTE_VIAGEM_DESPESA, " + colunas +
                 ", ID_CTE_VIAGEM, CODIGO_FORNECEDOR) SELECT " + v +
                 ", 71, CODIGO_FORNECEDOR FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                 std::to_string(nota_));
    }
    int64_t Linhas() { return Scalar("SELECT COUNT(*) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA").AsInteger(); }
    // One distribution line of `valor` on the item's tab, account 601 and
    // cost object 20, stored with the dialog's "&Grava".
    void UmaLinha(Item& t, double valor) {
        db::TQuery& l = *t.Q_Objeto_Custo_Empenho;
        ui().OnModal<Dialogo>("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", [&](Dialogo& c) {
            l.FieldByName("CODIGO_EMPENHO").SetValue(601);
            c.DBEdit2Exit(c.DBEdit2);
            l.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(20);
            c.DBEdit1Exit(c.DBEdit1);
            l.FieldByName("VALOR").SetValue(valor);
            ui().Click(c.B_Grava);
            EXPECT_TRUE(c.ModalDone());
        });
        t.b_add_obj_custo_empenhoClick(t.b_add_obj_custo_empenho);
    }
};

TEST_F(ItemLinha, AddProposesTheBalanceAndTheDialogChecksCommitmentAndCostObject) {
    NotaComItem("10");
    NoItem([&](Item& t) {
        db::TQuery& l = *t.Q_Objeto_Custo_Empenho;
        bool abriu = false;
        ui().OnModal<Dialogo>("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", [&](Dialogo& c) {
            abriu = true;
            EXPECT_EQ(c.Caption(), "Detalhes da Distribuição Financeira");
            // no asset asked: the cost object in the first row, the short group
            EXPECT_FALSE(c.DBEdit4->Visible());
            EXPECT_EQ(c.GroupBox1->Height, 80);
            EXPECT_EQ(c.DBEdit1->Top, 47);
            EXPECT_EQ(c.Height, 276);
            // the group starts below the toolbar and the value panel above it
            // and ends inside the dialog
            EXPECT_GE(c.GroupBox1->Top, c.Panel_ToolBar->Height + c.Panel1->Height);
            EXPECT_LE(c.GroupBox1->Top + c.GroupBox1->Height, c.ClientArea().Height());
            EXPECT_EQ(l.State(), db::dsInsert);
            EXPECT_DOUBLE_EQ(l.FieldByName("VALOR").AsFloat(), 25.0);
            // a commitment not tied to the user's cost objects is refused
            l.FieldByName("CODIGO_EMPENHO").SetValue(602);
            ui().ClearLog();
            EXPECT_THROW(c.DBEdit2Exit(c.DBEdit2), rtl::EAbort);
            EXPECT_TRUE(ui().Shown("Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode "
                                   "não estar ativo ou não ser um empenho financeiro! Verifique no cadastro de empenho!"));
            l.FieldByName("CODIGO_EMPENHO").SetValue(601);
            c.DBEdit2Exit(c.DBEdit2);
            EXPECT_EQ(l.FieldByName("DESCRICAO_EMPENHO").AsString(), "MANUTENCAO");
            // the lookup lists only the commitment's cost objects of the user
            int listados = -1;
            ui().OnModal<TF_PesquisaGlobal>("TF_PesquisaGlobal", [&](TF_PesquisaGlobal& p) {
                listados = p.Query->RecordCount();
                ASSERT_TRUE(p.Query->Locate("Código", 20));
                ui().Click(p.B_OK);
            });
            ui().Click(c.b_objeto_custo);
            EXPECT_EQ(listados, 1);
            EXPECT_EQ(l.FieldByName("CODIGO_OBJETO_CUSTO").AsInteger(), 20);
            EXPECT_EQ(l.FieldByName("DESCRICAO_OBJETO_CUSTO").AsString(), "ABATE");
            l.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(21);
            ui().ClearLog();
            EXPECT_THROW(c.DBEdit1Exit(c.DBEdit1), rtl::EAbort);
            EXPECT_TRUE(ui().Shown("Objeto Custo não cadastrado ou não permitido para o usuário ou não está Ativo!"));
            // the refused code keeps no description of the one it replaced
            EXPECT_EQ(l.FieldByName("CODIGO_OBJETO_CUSTO").AsInteger(), 21);
            EXPECT_TRUE(l.FieldByName("DESCRICAO_OBJETO_CUSTO").IsNull());
            l.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(20);
            c.DBEdit1Exit(c.DBEdit1);
            EXPECT_EQ(l.FieldByName("DESCRICAO_OBJETO_CUSTO").AsString(), "ABATE");
            l.FieldByName("VALOR").SetValue(15.0);
            // "&Novo" stores the line and proposes what remains
            ui().Click(c.B_Novo);
            EXPECT_EQ(Linhas(), 1);
            EXPECT_EQ(l.State(), db::dsInsert);
            EXPECT_DOUBLE_EQ(l.FieldByName("VALOR").AsFloat(), 10.0);
            l.FieldByName("CODIGO_EMPENHO").SetValue(601);
            l.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(20);
            ui().Click(c.B_Grava);
            EXPECT_TRUE(c.ModalDone());
        });
        t.b_add_obj_custo_empenhoClick(t.b_add_obj_custo_empenho);
        ASSERT_TRUE(abriu);
        EXPECT_EQ(Linhas(), 2);
        EXPECT_DOUBLE_EQ(Scalar("SELECT SUM(VALOR) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA").AsFloat(), 25.0);
        // the material stays while lines exist
        EXPECT_FALSE(t.DBEdit1->Enabled());
        // nothing left: the add stops before the dialog
        abriu = false;
        ui().ClearLog();
        t.b_add_obj_custo_empenhoClick(t.b_add_obj_custo_empenho);
        EXPECT_FALSE(abriu);
        EXPECT_TRUE(ui().Shown("Não há mais Saldo a ser Distribuído!!!"));
        // "Modifica" opens the current line in edit; the asset row when asked
        Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET INFORMAR_EQUIPAMENTO_ITEM = 1");
        ui().OnModal<Dialogo>("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", [&](Dialogo& c) {
            abriu = true;
            EXPECT_EQ(l.State(), db::dsEdit);
            EXPECT_TRUE(c.DBEdit4->Visible());
            EXPECT_EQ(c.GroupBox1->Height, 110);
            EXPECT_EQ(c.DBEdit4->Top, 47);
            EXPECT_EQ(c.DBEdit1->Top, 72);
            ui().Click(c.B_Sair);
        });
        ui().AnswerAlways("Dados alterados", vcl::mrNo);
        t.b_modify_obj_custo_empenhoClick(t.b_mod_obj_custo_empenho);
        EXPECT_TRUE(abriu);
    });
    // the tab's grid names each stored line's cost object, account and
    // asset, and sums the values
    NoItem([&](Item& t) {
        const vcl::TGridTable g = t.cxGridDistribuicao->ExportTable();
        const std::vector<std::string> titulos = {"Objeto Custo", "Descrição", "Empenho", "Descrição", "Bem", "Valor"};
        ASSERT_GE(g.Captions.size(), titulos.size());
        EXPECT_EQ(std::vector<std::string>(g.Captions.begin(), g.Captions.begin() + 6), titulos);
        std::vector<std::vector<std::string>> linhas;
        for (const auto& r : g.Rows) linhas.emplace_back(r.begin(), r.begin() + 6);
        std::sort(linhas.begin(), linhas.end());
        EXPECT_EQ(linhas, (std::vector<std::vector<std::string>>{{"20", "ABATE", "601", "MANUTENCAO", "", "10,00"},
                                                                  {"20", "ABATE", "601", "MANUTENCAO", "", "15,00"}}));
        EXPECT_EQ(g.Footer.at(5), "25,00");
    });
}

// A line added to an item the clerk did not otherwise touch stores the
// item and puts it back into edit; leaving still asks, and on No the item's
// distribution is checked against its value.
TEST_F(ItemLinha, ALineOnAnUntouchedItemStillAsksAndChecksTheDistribution) {
    NotaComItem("10");
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1");
    NoItem([&](Item& t) {
        UmaLinha(t, 10);
        ASSERT_EQ(Linhas(), 1);
        ui().ClearLog();
        ui().AnswerAlways("Dados alterados", vcl::mrNo);
        ui().Click(t.B_Sair);
        EXPECT_TRUE(ui().Shown("Dados alterados. Deseja gravar o registro?"));
        EXPECT_TRUE(ui().Shown("O total do rateio custo ( 10,00 ) não confere com o \nvalor da nota ( 25,00 ) !"));
    });
}

// The unified chart: the account fixes, frees or empties the cost object,
// and the stored line must keep to it.
TEST_F(ItemLinha, TheUnifiedChartsAccountDecidesTheCostObject) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1");
    NotaComItem("10");
    NoItem([&](Item& t) {
        db::TQuery& l = *t.Q_Objeto_Custo_Empenho;
        bool abriu = false;
        ui().OnModal<Dialogo>("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", [&](Dialogo& c) {
            abriu = true;
            EXPECT_EQ(c.plano_contas_unificado, 1);
            struct Caso {
                const char* conta;
                int objeto;  // 0: none
                bool livre;
            };
            for (const Caso& k : {Caso{"601", 20, false}, Caso{"603", 0, false}, Caso{"602", 0, true}}) {
                SCOPED_TRACE(k.conta);
                l.FieldByName("CODIGO_OBJETO_CUSTO").Clear();
                l.FieldByName("CODIGO_EMPENHO").SetValue(std::stoi(k.conta));
                c.DBEdit2Exit(c.DBEdit2);
                EXPECT_EQ(l.FieldByName("CODIGO_OBJETO_CUSTO").AsInteger(), k.objeto);
                EXPECT_EQ(c.b_objeto_custo->Enabled(), k.livre);
                EXPECT_EQ(c.DBEdit1->ReadOnly, !k.livre);
            }
            // several cost objects: the lookup offers those of the account
            int listados = -1;
            ui().OnModal<TF_PesquisaGlobal>("TF_PesquisaGlobal", [&](TF_PesquisaGlobal& p) {
                listados = p.Query->RecordCount();
                ui().Click(p.B_Cancela);
            });
            ui().Click(c.b_objeto_custo);
            EXPECT_EQ(listados, 2);
            EXPECT_TRUE(l.FieldByName("CODIGO_OBJETO_CUSTO").IsNull());
            // a cost object outside the account is refused when stored
            l.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(22);
            ui().ClearLog();
            EXPECT_THROW(l.Post(), rtl::EAbort);
            EXPECT_TRUE(ui().Shown("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "));
            l.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(21);
            l.Post();
            l.CancelUpdates();
            ui().Click(c.B_Sair);
        });
        ui().AnswerAlways("Dados alterados", vcl::mrNo);
        t.b_add_obj_custo_empenhoClick(t.b_add_obj_custo_empenho);
        EXPECT_TRUE(abriu);
    });
}

// Direct application: the material group's account, the accounts listed
// for the group, or any account when the group allows them all.
TEST_F(ItemLinha, DirectApplicationTakesTheAccountsOfTheMaterialsGroup) {
    erp.Script(R"(
UPDATE KORVA_MAT.MATERIAL SET CODIGO_FAMILIA = 5, CODIGO_GRUPO = 6 WHERE CODIGO_MATERIAL = '10';
INSERT INTO KORVA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, DESCRICAO, CODIGO_EMPENHO, PERMITE_TODAS_CONTAS_CONSUMO) VALUES (5, 6, 'MANUTENCAO', 601, 0);
INSERT INTO KORVA_MAT.GRUPO_OBJETO_EMPENHO (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_EMPENHO) VALUES (5, 6, 602);
)");
    NotaComItem("10");
    NoItem([&](Item& t) {
        t.MainTable->FieldByName("APLICACAO_DIRETA").SetValue(1);
        db::TQuery& l = *t.Q_Objeto_Custo_Empenho;
        bool abriu = false;
        ui().OnModal<Dialogo>("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", [&](Dialogo& c) {
            abriu = true;
            ASSERT_TRUE(t.cbTipoAplicacao->Checked());
            struct Caso {
                const char* grupo;  // the group's account and flag
                int lista;          // accounts offered
                int aceita, recusa;
            };
            for (const Caso& k : {Caso{"CODIGO_EMPENHO = 601, PERMITE_TODAS_CONTAS_CONSUMO = 0", 1, 601, 602},
                                  Caso{"CODIGO_EMPENHO = NULL, PERMITE_TODAS_CONTAS_CONSUMO = 0", 1, 602, 601},
                                  Caso{"CODIGO_EMPENHO = NULL, PERMITE_TODAS_CONTAS_CONSUMO = 1", 3, 603, 0}}) {
                SCOPED_TRACE(k.grupo);
                Exec(std::string("UPDATE KORVA_MAT.GRUPO SET ") + k.grupo);
                int listados = -1;
                ui().OnModal<TF_PesquisaGlobal>("TF_PesquisaGlobal", [&](TF_PesquisaGlobal& p) {
                    listados = p.Query->RecordCount();
                    EXPECT_EQ(p.Query->Fields(1).FieldName(), "Conta Contábil");
                    ui().Click(p.B_Cancela);
                });
                ui().Click(c.b_empenho);
                EXPECT_EQ(listados, k.lista);
                l.FieldByName("CODIGO_EMPENHO").SetValue(k.aceita);
                c.DBEdit2Exit(c.DBEdit2);
                if (k.recusa) {
                    l.FieldByName("CODIGO_EMPENHO").SetValue(k.recusa);
                    ui().ClearLog();
                    EXPECT_THROW(c.DBEdit2Exit(c.DBEdit2), rtl::EAbort);
                    EXPECT_TRUE(ui().Shown("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou pode "
                                           "não estar no grupo familia deste material! Verifique o cadastro de Conta "
                                           "Contábil!"));
                }
            }
            ui().Click(c.B_Sair);
        });
        ui().AnswerAlways("Dados alterados", vcl::mrNo);
        t.b_add_obj_custo_empenhoClick(t.b_add_obj_custo_empenho);
        EXPECT_TRUE(abriu);
    });
}

// A category of trip expenses: the line names an open trip, one of its
// vehicles and an account with fleet cost; the commission deduction runs
// once per account; "Modifica" only shows the line.
TEST_F(ItemLinha, TheTripDialogTakesAnOpenTripItsVehicleAndTheCommissionRule) {
    erp.Script(R"(
UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_DESPESA_VIAGEM = 1;
UPDATE KORVA_FIS.CONTA_CONTABIL SET CUSTO_FROTA = 1 WHERE CONTA = '601';
INSERT INTO KORVA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, SITUACAO, DATA_EMISSAO, DATA_ENTREGA, CODIGO_VEICULO) VALUES (71, 1, 'P', DATE '2026-12-14', DATE '2026-12-16', 901);
INSERT INTO KORVA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, SITUACAO) VALUES (72, 1, 'C');
INSERT INTO KORVA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, SITUACAO) VALUES (73, 1, 'F');
INSERT INTO KORVA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO) VALUES (1901, 901, 1, 'CAMINHAO 01');
INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, CODIGO_OBJETO_CUSTO, ID_BEM) VALUES (901, 'CAMINHAO 01', 'KRV1A23', 22, 1901);
DELETE FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1;
INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, ATIVAR_DEDUCAO_COMISSAO) VALUES (1, 1);
INSERT INTO KORVA_VEN.CONTAS_DEDUCAO_AUTOMATICA_COM (CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL) VALUES (1, 601);
INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (77, 'JOSE DA SILVA');
INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (78, 'PEDRO SOUZA');
INSERT INTO KORVA_FIS.CTE_VIAGEM_MOTORISTA (ID_CTE_VIAGEM_MOTORISTA, ID_CTE_VIAGEM, CODIGO_MOTORISTA) VALUES (6, 71, 78);
INSERT INTO KORVA_FIS.CTE_VIAGEM_MOTORISTA (ID_CTE_VIAGEM_MOTORISTA, ID_CTE_VIAGEM, CODIGO_MOTORISTA) VALUES (5, 71, 77);
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (9101, 'TRANSPORTES RIO CLARO', 1);
UPDATE KORVA_FIS.CTE_VIAGEM SET ID_SUBCONTRATADO = 9101 WHERE ID_CTE_VIAGEM = 71;
)");
    NotaComItem("10");
    using Viagem = TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem;
    auto escolhe = [&](const char* codigo, int* listados) {
        ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&, codigo, listados](TF_PesquisaGlobal5& p) {
            if (listados) *listados = p.Query->RecordCount();
            if (!codigo) return ui().Click(p.B_Cancela), void();
            for (p.Query->First(); !p.Query->Eof() && p.Query->Fields(0).AsString() != codigo;) p.Query->Next();
            ui().Click(p.B_OK);
        });
    };
    NoItem([&](Item& t) {
        db::TQuery& l = *t.Q_Objeto_Custo_Empenho;
        bool abriu = false;
        ui().OnModal<Viagem>("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem", [&](Viagem& c) {
            abriu = true;
            EXPECT_EQ(c.Caption(), "Detalhes da Distribuição Financeira");
            EXPECT_EQ(l.State(), db::dsInsert);
            EXPECT_DOUBLE_EQ(l.FieldByName("VALOR").AsFloat(), 25.0);
            EXPECT_TRUE(c.B_Grava->Visible());
            EXPECT_FALSE(c.DBCheckBox2->Enabled());  // waits for a trip
            // cancelled, unknown and closed trips
            for (int v : {72, 99}) {
                l.FieldByName("ID_VIAGEM").SetValue(v);
                ui().ClearLog();
                EXPECT_THROW(c.dbeIdViagemExit(c.dbeIdViagem), rtl::EAbort);
                EXPECT_TRUE(ui().Shown("Viagem inválida ou não cadastrada.")) << v;
                EXPECT_FALSE(c.DBEdit4->Enabled());
            }
            l.FieldByName("ID_VIAGEM").SetValue(73);
            EXPECT_THROW(c.dbeIdViagemExit(c.dbeIdViagem), rtl::EAbort);
            EXPECT_TRUE(ui().Shown("Atenção! Viagem 73 está fechada,  por favor verifique!"));
            EXPECT_TRUE(l.FieldByName("ID_VIAGEM").IsNull());
            // the open trips, with the first driver and the subcontractor
            int listados = -1;
            ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
                listados = p.Query->RecordCount();
                EXPECT_EQ(p.Query->FieldByName("Motorista").AsString(), "JOSE DA SILVA");
                EXPECT_EQ(p.Query->FieldByName("Subcontratado").AsString(), "TRANSPORTES RIO CLARO");
                EXPECT_EQ(p.Query->FieldByName("Veículo").AsString(), "KRV1A23");
                ui().Click(p.B_OK);
            });
            ui().Click(c.btnViagem);
            EXPECT_EQ(listados, 1);
            EXPECT_EQ(l.FieldByName("ID_VIAGEM").AsInteger(), 71);
            EXPECT_EQ(c.lblViagem->Caption(), "Emissão: 14/12/2026 - Entrega: 16/12/2026");
            EXPECT_TRUE(c.DBEdit4->Enabled());
            EXPECT_TRUE(c.DBCheckBox2->Enabled());
            // an unknown asset is emptied
            l.FieldByName("CODIGO_BEM").SetValue(999);
            ui().ClearLog();
            EXPECT_THROW(c.DBEdit4Exit(c.DBEdit4), rtl::EAbort);
            EXPECT_TRUE(ui().Shown("Bem inválido ou não cadastrado."));
            EXPECT_TRUE(l.FieldByName("CODIGO_BEM").IsNull());
            // typed, an account without fleet cost passes; without cost centre
            // it empties and locks the cost object
            l.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(20);
            l.FieldByName("CODIGO_EMPENHO").SetValue(603);
            c.DBEdit2Exit(c.DBEdit2);
            EXPECT_EQ(l.FieldByName("DESCRICAO_EMPENHO").AsString(), "SEM CENTRO");
            EXPECT_TRUE(l.FieldByName("CODIGO_OBJETO_CUSTO").IsNull());
            EXPECT_FALSE(c.DBEdit1->Enabled());
            EXPECT_EQ(l.FieldByName("VIAGEM_DESCONTAR_COMISSAO").AsInteger(), 0);
            // the lookup lists the fleet-cost accounts; a cancel empties the field
            escolhe(nullptr, &listados);
            ui().Click(c.b_empenho);
            EXPECT_EQ(listados, 1);
            EXPECT_TRUE(l.FieldByName("CODIGO_EMPENHO").IsNull());
            escolhe("601", nullptr);
            ui().Click(c.b_empenho);
            EXPECT_EQ(l.FieldByName("DESCRICAO_EMPENHO").AsString(), "MANUTENCAO");
            EXPECT_TRUE(c.DBEdit1->Enabled());
            EXPECT_EQ(l.FieldByName("VIAGEM_DESCONTAR_COMISSAO").AsInteger(), 1);
            // the trip's vehicle brings its asset and its cost object
            escolhe("901", &listados);
            ui().Click(c.b_equipamento);
            EXPECT_EQ(listados, 1);
            EXPECT_EQ(l.FieldByName("ID_BEM").AsInteger(), 1901);
            EXPECT_EQ(l.FieldByName("DESCRICAO_BEM").AsString(), "CAMINHAO 01");
            EXPECT_EQ(l.FieldByName("CODIGO_OBJETO_CUSTO").AsInteger(), 22);
            EXPECT_EQ(l.FieldByName("DESCRICAO_OBJETO_CUSTO").AsString(), "EXPEDICAO");
            l.FieldByName("VALOR").SetValue(15.0);
            ui().Click(c.B_Novo);
            EXPECT_EQ(Linhas(), 1);
            EXPECT_DOUBLE_EQ(l.FieldByName("VALOR").AsFloat(), 10.0);
            // the same account on the next line leaves the deduction alone
            l.FieldByName("ID_VIAGEM").SetValue(71);
            l.FieldByName("CODIGO_EMPENHO").SetValue(601);
            c.DBEdit2Exit(c.DBEdit2);
            EXPECT_EQ(l.FieldByName("VIAGEM_DESCONTAR_COMISSAO").AsInteger(), 0);
            // no account: the line is refused with the focus on it
            l.FieldByName("CODIGO_EMPENHO").Clear();
            ui().ClearLog();
            EXPECT_THROW(l.Post(), rtl::EAbort);
            EXPECT_TRUE(ui().Shown("É obrigatório a escolha de uma Conta Contábil!"));
            l.FieldByName("CODIGO_EMPENHO").SetValue(601);
            // "&Grava" with a refused field still focused: its message, the
            // focus stays, nothing is stored and the dialog stays open
            struct Recusa {
                vcl::TDBEdit* campo;
                const char* digitado;
                const char* aviso;
            };
            for (const Recusa& r : {Recusa{c.DBEdit4, "999", "Bem inválido ou não cadastrado."},
                                    Recusa{c.DBEdit1, "999", "Objeto de Custo inválido ou não cadastrado."},
                                    Recusa{c.dbeIdViagem, "99", "Viagem inválida ou não cadastrada."},
                                    Recusa{c.dbeIdViagem, "73", "Atenção! Viagem 73 está fechada,  por favor verifique!"}}) {
                // a field left valid may send the focus on by itself
                if (!ui().Focus(r.campo)) {
                    ASSERT_TRUE(ui().Focus(r.campo)) << r.campo->Name();
                }
                l.FieldByName(r.campo->DataField()).Clear();
                ASSERT_TRUE(ui().Type(r.campo, r.digitado));
                ui().ClearLog();
                ui().Click(c.B_Grava);
                EXPECT_TRUE(ui().Shown(r.aviso)) << r.aviso;
                EXPECT_FALSE(c.ModalDone()) << r.aviso;
                EXPECT_EQ(c.ActiveControl(), r.campo) << r.aviso;
                EXPECT_EQ(Linhas(), 1) << r.aviso;
                l.FieldByName(r.campo->DataField()).Clear();
            }
            ASSERT_TRUE(ui().Type(c.dbeIdViagem, "71"));
            ui().Click(c.B_Grava);
            EXPECT_TRUE(c.ModalDone());
        });
        t.b_add_obj_custo_empenhoClick(t.b_add_obj_custo_empenho);
        ASSERT_TRUE(abriu);
        auto linha = [&](const char* valor) {
            return Scalar(std::string("SELECT ID_VIAGEM || '/' || VIAGEM_DESCONTAR_COMISSAO || '/' || NVL(ID_BEM, 0) "
                                      "FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE VALOR = ") +
                          valor)
                .AsString();
        };
        EXPECT_EQ(linha("15"), "71/1/1901");
        EXPECT_EQ(linha("10"), "71/0/0");
        // "Modifica" shows the line and nothing can change or store it
        abriu = false;
        ui().OnModal<Viagem>("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem", [&](Viagem& c) {
            abriu = true;
            EXPECT_TRUE(c.ModoConsulta);
            for (vcl::TControl* e : std::initializer_list<vcl::TControl*>{c.DBEdit1, c.DBEdit2, c.DBEdit3, c.DBEdit4,
                                                                         c.dbeIdViagem, c.b_empenho, c.btnViagem,
                                                                         c.DBCheckBox1, c.lblViagemTitulo})
                EXPECT_FALSE(e->Enabled()) << e->Name();
            EXPECT_FALSE(c.B_Grava->Visible());
            EXPECT_FALSE(c.B_Novo->Visible());
            // nor do the menu's keys reach the hidden buttons
            ui().ClearLog();
            for (const char* tecla : {"Ins", "Ctrl+S"}) {
                EXPECT_TRUE(ui().Press(&c, tecla)) << tecla;
                EXPECT_FALSE(c.ModalDone()) << tecla;
                EXPECT_EQ(l.State(), db::dsEdit) << tecla;
                EXPECT_TRUE(ui().Texts().empty()) << tecla << ": " << ui().Texts().front();
            }
            c.B_NovoClick(c.B_Novo);
            EXPECT_TRUE(ui().Shown("Não há mais Saldo a ser Distribuído!"));
            ui().Click(c.B_Sair);
        });
        ui().AnswerAlways("Dados alterados", vcl::mrNo);
        t.b_modify_obj_custo_empenhoClick(t.b_mod_obj_custo_empenho);
        EXPECT_TRUE(abriu);
    });
}

// "Despesa": the supplier's untaken trip expenses, their selected total,
// the search, and the save turning each ticked one into a line of the item.
TEST_F(ItemLinha, TheTripExpensesBecomeLinesOfTheItem) {
    NotaComItem("10");
    erp.Script(R"(
UPDATE KORVA_GER.EMPENHO SET CODIGO_CONTA_CONTABIL = 7001 WHERE CODIGO_EMPENHO = 601;
INSERT INTO KORVA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO) VALUES (1901, 901, 1, 'CAMINHAO 01');
)");
    Despesas("ID_BEM, CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO, DESPESA_VALOR, QUANTIDADE",
             {"41, 1901, 7001, 20, 100, 12.5", "42, NULL, 7003, NULL, 50.5, NULL"});
    Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM_DESPESA (ID_CTE_VIAGEM_DESPESA, ID_CTE_VIAGEM, CODIGO_CONTA_CONTABIL, "
         "DESPESA_VALOR, CODIGO_FORNECEDOR) VALUES (43, 71, 7001, 9, -1)");
    NoItem([&](Item& t) {
        NaDespesa(t, [&](Despesa& d) {
            db::TQuery& q = *d.Q_ViagemDespesa;
            EXPECT_EQ(d.Caption(), "Distribuição Financiera de Despesa");
            EXPECT_EQ(q.RecordCount(), 2);  // another supplier's expense is not offered
            EXPECT_EQ(d.ComboCampo->Text(), "Cód. Veiculo");
            EXPECT_EQ(d.lblTotal->Caption(), rtl::FormatFloat(",0000000000.00", 0));
            auto total = [&] { return d.lblTotal->Caption(); };
            // every caption and every text of the list shows whole
            auto cortadas = [&] {
                for (int k = 0; k < d.grdClientesView->ColumnCount(); ++k) {
                    vcl::TcxGridColumn* c = d.grdClientesView->Columns(k);
                    EXPECT_GE(c->Width, d.grdClientesView->BestFitWidth(c)) << c->Caption;
                }
            };
            cortadas();
            ui().Click(d.btnMarcarTodosImportar);
            EXPECT_EQ(total(), rtl::FormatFloat(",00000000.00", 150.5));
            ASSERT_TRUE(q.Locate("ID_CTE_VIAGEM_DESPESA", 42));
            q.Edit();
            q.FieldByName("SELECIONADO").SetValue(0);
            q.Post();
            EXPECT_EQ(total(), rtl::FormatFloat(",00000000.00", 100));
            ui().Click(d.btnInverterTodosImportar);
            EXPECT_EQ(total(), rtl::FormatFloat(",00000000.00", 50.5));
            // the search: upper-cased text, a number for a numeric column
            d.ComboCampo->SetItemIndex(d.ComboCampo->Items.IndexOf("Descrição Veiculo"));
            d.edPesquisa->SetText("caminh");
            ui().Click(d.btnLocalizar);
            EXPECT_EQ(q.RecordCount(), 1);
            EXPECT_EQ(q.FieldByName("DESCRICAO_BEM").AsString(), "CAMINHAO 01");
            // the reloaded rows come unticked, and so does the total
            EXPECT_EQ(total(), rtl::FormatFloat(",00000000.00", 0));
            cortadas();
            d.edPesquisa->SetText("o'br");  // a quote stays part of the value
            ui().Click(d.btnLocalizar);
            EXPECT_EQ(q.RecordCount(), 0);
            d.ComboCampo->SetItemIndex(2);
            d.edPesquisa->SetText("abc");
            ui().ClearLog();
            EXPECT_THROW(d.btnLocalizarClick(d.btnLocalizar), rtl::EAbort);
            EXPECT_TRUE(ui().Shown("Valor Inválido!"));
            d.edPesquisa->SetText("");
            ui().Click(d.btnLocalizar);
            ASSERT_EQ(q.RecordCount(), 2);
            ui().Click(d.btnMarcarTodosImportar);
            EXPECT_EQ(total(), rtl::FormatFloat(",00000000.00", 150.5));
            ui().ClearLog();
            ASSERT_TRUE(ui().Click(d.btnGravar));
            for (const std::string& x : ui().Texts()) ADD_FAILURE() << x;
            EXPECT_TRUE(d.ModalDone());
        });
        EXPECT_EQ(F_Nota_Entrada_Detalhe_Item_Despesa_Novo, nullptr);  // released
        // reloaded; the list joins the account, so the line without one is not listed
        EXPECT_EQ(t.Q_Objeto_Custo_Empenho->RecordCount(), 1);
    });
    // two lines with consecutive ids, each expense linked to its own
    EXPECT_EQ(Scalar("SELECT MAX(ID_OBJETO_CUSTO_ITEM_ENTRADA) - MIN(ID_OBJETO_CUSTO_ITEM_ENTRADA) "
                     "FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA").AsInteger(),
              1);
    auto linha = [&](int despesa) {
        return Scalar("SELECT O.VALOR || '/' || O.CODIGO_EMPENHO || '/' || O.CODIGO_OBJETO_CUSTO || '/' || O.ID_BEM || "
                      "'/' || O.QUANTIDADE_COMBUSTIVEL FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O, "
                      "KORVA_FIS.CTE_VIAGEM_DESPESA D WHERE D.ID_OBJETO_CUSTO_ITEM_ENTRADA = O.ID_OBJETO_CUSTO_ITEM_ENTRADA "
                      "AND D.ID_CTE_VIAGEM_DESPESA = " + std::to_string(despesa))
            .AsString();
    };
    EXPECT_EQ(linha(41), "100/601/20/1901/12.5");
    EXPECT_EQ(linha(42), "50.5////");  // no commitment for the expense's account
}

// A trip expense taken through "Despesa" is offered again whenever its line
// goes without the line's own delete: unticking "Aplicação Direta" and
// applying an apportionment table both free it.
TEST_F(ItemLinha, TheTripExpenseIsOfferedAgainWhenItsLineGoes) {
    NotaComItem("10", 100);  // 250,00
    // the apportionment tables come with the unified chart of accounts
    erp.Script(R"(
UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1;
INSERT INTO KORVA_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (7, 'OFICINA 60/40');
INSERT INTO KORVA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (1, 7, 601, 20, 60);
INSERT INTO KORVA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (2, 7, 602, 21, 40);
)");
    Despesas("CODIGO_CONTA_CONTABIL, DESPESA_VALOR", {"41, 7003, 250"});
    // the category leaves the distribution to the box
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 0");
    // the expense's link: to one of the item's lines, or none
    auto ligada = [&] {
        return Scalar("SELECT COUNT(*) FROM KORVA_FIS.CTE_VIAGEM_DESPESA D, KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O "
                      "WHERE D.ID_CTE_VIAGEM_DESPESA = 41 "
                      "AND O.ID_OBJETO_CUSTO_ITEM_ENTRADA = D.ID_OBJETO_CUSTO_ITEM_ENTRADA")
                   .AsInteger() == 1;
    };
    auto livre = [&] {
        return Scalar("SELECT ID_OBJETO_CUSTO_ITEM_ENTRADA FROM KORVA_FIS.CTE_VIAGEM_DESPESA "
                      "WHERE ID_CTE_VIAGEM_DESPESA = 41")
            .IsNull();
    };
    const struct {
        const char* caminho;
        std::function<void(Item&)> tira;  // the line goes
    } caminhos[] = {
        {"Aplicação Direta",
         [&](Item& t) {
             ASSERT_TRUE(ui().Click(t.cbTipoAplicacao));
             EXPECT_FALSE(t.cbTipoAplicacao->Checked());
         }},
        {"Tabela",
         [&](Item& t) {
             ASSERT_TRUE(ui().SelectPage(t.PageControl1, t.TabSheet2));
             ASSERT_TRUE(ui().Type(t.Edit2, "7"));
             ASSERT_TRUE(ui().Focus(t.cxGridDistribuicao));
             const std::string pergunta = "Deseja incluir a Distribuição Financeira com base na Tabela OFICINA 60/40?";
             ui().AnswerTo(pergunta, vcl::mrYes);
             ASSERT_TRUE(ui().Click(t.SpeedButton2));
             EXPECT_EQ(ui().Texts(), std::vector<std::string>{pergunta});
             ui().ClearLog();
             EXPECT_EQ(t.Q_Objeto_Custo_Empenho->RecordCount(), 2);
         }},
    };
    NoItem([&](Item& t) {
        for (const auto& c : caminhos) {
            SCOPED_TRACE(c.caminho);
            if (!t.cbTipoAplicacao->Checked()) {
                ASSERT_TRUE(ui().Click(t.cbTipoAplicacao));
            }
            // the expense offered, taken
            NaDespesa(t, [&](Despesa& d) {
                EXPECT_EQ(d.Q_ViagemDespesa->RecordCount(), 1);
                ui().Click(d.btnMarcarTodosImportar);
                ui().Click(d.btnGravar);
            });
            ASSERT_TRUE(ligada());
            NaDespesa(t, [&](Despesa& d) {
                EXPECT_EQ(d.Q_ViagemDespesa->RecordCount(), 0);
                ui().CloseForm(&d);
            });
            ui().ClearLog();
            c.tira(t);
            for (const std::string& x : ui().Texts()) ADD_FAILURE() << x;
            EXPECT_TRUE(livre());
            // offered again
            if (!t.cbTipoAplicacao->Checked()) {
                ASSERT_TRUE(ui().Click(t.cbTipoAplicacao));
            }
            NaDespesa(t, [&](Despesa& d) {
                EXPECT_EQ(d.Q_ViagemDespesa->RecordCount(), 1);
                EXPECT_EQ(d.Q_ViagemDespesa->FieldByName("ID_CTE_VIAGEM_DESPESA").AsInteger(), 41);
                ui().CloseForm(&d);
            });
        }
    });
}

// The search in upper case takes the accented letters too: typed in lower
// case they still find the vehicle the register holds in capitals.
TEST_F(ItemLinha, TheTripExpensesSearchUpperCasesAccentedLetters) {
    NotaComItem("10");
    erp.Script(R"(
INSERT INTO KORVA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO) VALUES (1901, 901, 1, 'CAMINHÃO 01');
INSERT INTO KORVA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO) VALUES (1902, 902, 1, 'CARRETA 02');
)");
    Despesas("ID_BEM, DESPESA_VALOR, CODIGO_CONTA_CONTABIL", {"41, 1901, 100, 7001", "42, 1902, 50.5, 7001"});
    const struct {
        const char* operador;
        const char* texto;
        int achadas;
    } casos[] = {
        {"Contendo", "caminhão", 1}, {"Iniciado", "Caminhão 0", 1}, {"=", "caminhão 01", 1},
        {"Finalizado", "ão 01", 1},  {"Contendo", "ã", 1},          {"Contendo", "caminhao", 0},
    };
    NoItem([&](Item& t) {
        NaDespesa(t, [&](Despesa& d) {
            db::TQuery& q = *d.Q_ViagemDespesa;
            ASSERT_EQ(q.RecordCount(), 2);
            d.ComboCampo->SetItemIndex(d.ComboCampo->Items.IndexOf("Descrição Veiculo"));
            for (const auto& c : casos) {
                SCOPED_TRACE(std::string(c.operador) + " " + c.texto);
                d.ComboBox2->SetItemIndex(d.ComboBox2->Items.IndexOf(c.operador));
                ASSERT_EQ(d.ComboBox2->Text(), c.operador);
                d.edPesquisa->SetText(c.texto);
                ui().Click(d.btnLocalizar);
                EXPECT_EQ(q.RecordCount(), c.achadas);
                if (c.achadas && !q.IsEmpty()) {
                    EXPECT_EQ(q.FieldByName("DESCRICAO_BEM").AsString(), "CAMINHÃO 01");
                }
            }
            ui().CloseForm(&d);
        });
    });
}

// Two clerks on the supplier's expenses: A's list is read, A marks all,
// unmarks all and ticks 41; meanwhile B's dialog (another workstation's,
// here on the same item) stores an expense. A's save writes only the
// expense A took: B's link on 42 survives; 41 taken by B first refuses A's
// save, so 41 is not charged twice.
TEST_F(ItemLinha, TheTripExpensesSaveLeavesAnotherClerksLinksAlone) {
    NotaComItem("10");
    Despesas("CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO, DESPESA_VALOR", {"41, 7001, 20, 100", "42, 7003, NULL, 50.5"});
    auto marca = [](Despesa& d, int despesa) {
        db::TQuery& q = *d.Q_ViagemDespesa;
        ASSERT_TRUE(q.Locate("ID_CTE_VIAGEM_DESPESA", despesa));
        q.Edit();
        q.FieldByName("SELECIONADO").SetValue(1);
        q.Post();
    };
    auto ligada = [&](int despesa) {
        return Scalar("SELECT NVL(ID_OBJETO_CUSTO_ITEM_ENTRADA, 0) FROM KORVA_FIS.CTE_VIAGEM_DESPESA "
                      "WHERE ID_CTE_VIAGEM_DESPESA = " + std::to_string(despesa))
            .AsFloat();
    };
    const struct {
        int deB;
        bool gravaA;
    } casos[] = {{42, true}, {41, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.deB);
        Exec("UPDATE KORVA_FIS.CTE_VIAGEM_DESPESA SET ID_OBJETO_CUSTO_ITEM_ENTRADA = NULL");
        Exec("DELETE FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA");
        double linhaDeB = 0;
        NoItem([&](Item& t) {
            NaDespesa(t, [&](Despesa& a) {
                ASSERT_EQ(a.Q_ViagemDespesa->RecordCount(), 2);
                ui().Click(a.btnMarcarTodosImportar);
                ui().Click(a.btnDesmarcarTodosImportar);
                marca(a, 41);
                // the other workstation's dialog, opened and saved as the item screen does
                Despesa* b = vcl::CreateForm<Despesa>(nullptr, &t);
                db::TQuery& q = *b->Q_ViagemDespesa;
                q.ParamByName("codigo_empresa").SetValue(inbound_item::Nota().FieldByName("CODIGO_EMPRESA").Value());
                q.ParamByName("codigo_fornecedor").SetValue(inbound_item::Nota().FieldByName("CODIGO_FORNECEDOR").Value());
                q.Open();
                marca(*b, c.deB);
                b->btnGravarClick(b->btnGravar);
                b->Free();
                linhaDeB = ligada(c.deB);
                ASSERT_GT(linhaDeB, 0);
                ui().ClearLog();
                ui().Click(a.btnGravar);
                EXPECT_TRUE(a.ModalDone());
                EXPECT_EQ(ui().Shown("alterado por outro usuário"), !c.gravaA);
            });
        });
        EXPECT_EQ(ligada(c.deB), linhaDeB);
        EXPECT_EQ(Linhas(), c.gravaA ? 2 : 1);
        if (c.gravaA) {
            EXPECT_GT(ligada(41), 0);
            EXPECT_NE(ligada(41), linhaDeB);
        } else {
            EXPECT_EQ(ligada(42), 0);
        }
    }
}

// A category demanding service orders: the order group grows the dialog,
// an unknown industrial order goes silently, the line needs one.
TEST_F(ItemLinha, TheCategorysServiceOrdersShowTheirGroupAndAreRequired) {
    erp.Script(R"(
UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET EXIGE_OS_MNT_APLICACAO_DIRETA = 1, TIPO_OS_APLICACAO_DIRETA = 'M';
INSERT INTO KORVA_MAN.ORDEM_SERVICO (SEQUENCIAL_ORDEM_SERVICO, DESCRICAO_ORDEM_SERVICO, DATA_ABERTURA) VALUES (55, 'TROCA DO ROLAMENTO DA NORIA', DATE '2026-12-01');
INSERT INTO KORVA_MAN.ORDEM_SERVICO (SEQUENCIAL_ORDEM_SERVICO, DATA_ABERTURA) VALUES (57, DATE '2026-12-01');
)");
    NotaComItem("10");
    NoItem([&](Item& t) {
        db::TQuery& l = *t.Q_Objeto_Custo_Empenho;
        bool abriu = false;
        ui().OnModal<Dialogo>("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", [&](Dialogo& c) {
            abriu = true;
            EXPECT_TRUE(c.grpManutencaoIndustrial->Visible());
            EXPECT_FALSE(c.gpOrdemServicoFrotas->Visible());
            EXPECT_EQ(c.Height, 276 + c.grpManutencaoIndustrial->Height);
            l.FieldByName("CODIGO_EMPENHO").SetValue(601);
            l.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(20);
            ui().ClearLog();
            EXPECT_THROW(l.Post(), rtl::EAbort);
            EXPECT_TRUE(ui().Shown("Atenção! A categoria exige que seja informada a ordem de serviço na distribuição "
                                   "financeira do item!"));
            l.FieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL").SetValue(56);
            ui().ClearLog();
            c.DBEditNROSExit(c.DBEditNROS);
            EXPECT_TRUE(l.FieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL").IsNull());
            EXPECT_TRUE(ui().Texts().empty());
            // an order without a description is still found: its number stays
            l.FieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL").SetValue(57);
            c.DBEditNROSExit(c.DBEditNROS);
            EXPECT_DOUBLE_EQ(l.FieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL").AsFloat(), 57);
            EXPECT_TRUE(l.FieldByName("DESC_ORDEM_SERVICO").IsNull());
            l.FieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL").SetValue(55);
            c.DBEditNROSExit(c.DBEditNROS);
            EXPECT_EQ(l.FieldByName("DESC_ORDEM_SERVICO").AsString(), "TROCA DO ROLAMENTO DA NORIA");
            EXPECT_THROW(l.Post(), rtl::EAbort);
            EXPECT_TRUE(ui().Shown("Atenção! A categoria exige que seja informada a quantidade executada da ordem de "
                                   "serviço na distribuição financeira do item!"));
            // the invoice's purchase orders name no order: any order passes
            l.FieldByName("QUANTIDADE_OS_MANUTENCAO").SetValue(10);
            l.Post();
            l.CancelUpdates();
            ui().Click(c.B_Sair);
        });
        ui().AnswerAlways("Dados alterados", vcl::mrNo);
        t.b_add_obj_custo_empenhoClick(t.b_add_obj_custo_empenho);
        EXPECT_TRUE(abriu);
        // a fleet order asks for the asset first
        Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET TIPO_OS_APLICACAO_DIRETA = 'F'");
        abriu = false;
        ui().OnModal<Dialogo>("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", [&](Dialogo& c) {
            abriu = true;
            EXPECT_TRUE(c.gpOrdemServicoFrotas->Visible());
            EXPECT_FALSE(c.grpManutencaoIndustrial->Visible());
            ui().ClearLog();
            ui().Click(c.b_OrdemServicoFrotas);
            EXPECT_TRUE(ui().Shown("É Necessário Infromar o Bem!"));
            ui().Click(c.B_Sair);
        });
        t.b_add_obj_custo_empenhoClick(t.b_add_obj_custo_empenho);
        EXPECT_TRUE(abriu);
    });
}

// The service orders come from the requests of the purchase process behind
// the note's orders: order 2026/10 of process 2026/5, linked on the note's
// order tab, brings the type-2 request of that process raised for
// industrial order 55 (the request is not tied to the order's item); a
// request of another process stays out. The line's dialog proposes 55 and
// the line refuses order 56.
TEST_F(ItemLinha, TheServiceOrdersComeFromTheRequestsOfTheOrdersPurchaseProcess) {
    erp.Script(R"(
UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET EXIGE_OS_MNT_APLICACAO_DIRETA = 1, TIPO_OS_APLICACAO_DIRETA = 'M';
UPDATE KORVA.CONFIG_KORVA SET GERAR_ITEM_ENTRADA = 0;
INSERT INTO KORVA_MAN.ORDEM_SERVICO (SEQUENCIAL_ORDEM_SERVICO, DESCRICAO_ORDEM_SERVICO, DATA_ABERTURA) VALUES (55, 'TROCA DO ROLAMENTO DA NORIA', DATE '2026-12-01');
INSERT INTO KORVA_MAN.ORDEM_SERVICO (SEQUENCIAL_ORDEM_SERVICO, DESCRICAO_ORDEM_SERVICO, DATA_ABERTURA) VALUES (56, 'PINTURA DA CAMARA FRIA', DATE '2026-12-01');
INSERT INTO KORVA_MAT.PROCESSO_COMPRA (ANO_PROCESSO_COMPRA, NUMERO_PROCESSO_COMPRA, DESCRICAO) VALUES (2026, 5, 'MANUTENCAO DA NORIA');
INSERT INTO KORVA_MAT.PROCESSO_COMPRA (ANO_PROCESSO_COMPRA, NUMERO_PROCESSO_COMPRA, DESCRICAO) VALUES (2026, 6, 'PINTURA');
INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'REAL');
INSERT INTO KORVA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, CODIGO_EMPRESA, CODIGO_FORNECEDOR, DATA_EMISSAO, VALOR_TOTAL, ENVIADA, APROVADO, ANO_PROCESSO_COMPRA, NUMERO_PROCESSO_COMPRA, CODIGO_INDICE) VALUES (2026, 10, 'OC-10', 1, 500, DATE '2026-02-20', 25, 1, 'S', 2026, 5, 1);
INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, QUANTIDADE, QUANTIDADE_RECEBIDA, VALOR_UNITARIO, VALOR_TOTAL, APROVADO, CODIGO_UNIDADE_MEDIDA) VALUES (10, 2026, 10, '10', 10, 0, 2.5, 25, 1, 'UN');
INSERT INTO KORVA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, CODIGO_MATERIAL, TIPO, CODIGO_ALMOXARIFADO, SEQUENCIAL_ORDEM_SERVICO, ANO_PROCESSO_COMPRA, NUMERO_PROCESSO_COMPRA) VALUES (1, '10', 2, 3, 55, 2026, 5);
INSERT INTO KORVA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, CODIGO_MATERIAL, TIPO, CODIGO_ALMOXARIFADO, SEQUENCIAL_ORDEM_SERVICO, ANO_PROCESSO_COMPRA, NUMERO_PROCESSO_COMPRA) VALUES (2, '10', 2, 3, 57, 2026, 6);
)");
    NotaComItem("10");
    // the order linked as the clerk does on the note's order tab
    ui().AnswerAlways("Existem itens lançados", vcl::mrYes);
    NaDetalhe([&](Tela& d) {
        ui().OnModal<TF_Nota_Entrada_Detalhe_Ordem_Novo>("TF_Nota_Entrada_Detalhe_Ordem_Novo",
                                                         [&](TF_Nota_Entrada_Detalhe_Ordem_Novo& o) {
                                                             ui().Focus(o.DBEdit1);
                                                             ui().Type(o.DBEdit1, "OC-10");
                                                             ui().Click(o.B_Grava);
                                                         });
        ui().Click(d.b_add_ordem);
    });
    ASSERT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                     std::to_string(int64_t(nota_)) + " AND ANO_ORDEM_COMPRA = 2026 AND NUMERO_ORDEM_COMPRA = 10")
                  .AsInteger(),
              1);
    NoItem([&](Item& t) {
        db::TQuery* os = t.Q_VerificaOrdemServicoIndustrial;
        auto ordens = [&](int ordem) {
            os->Close();
            os->ParamByName("sequencial_nota_entrada").SetValue(nota_);
            os->ParamByName("sequencial_ordem_servico").SetValue(ordem);
            os->Open();
            std::vector<int64_t> r;
            for (os->First(); !os->Eof(); os->Next()) r.push_back(os->Fields(0).AsInteger());
            return r;
        };
        EXPECT_EQ(ordens(0), (std::vector<int64_t>{55}));
        EXPECT_EQ(ordens(55), (std::vector<int64_t>{55}));
        EXPECT_TRUE(ordens(56).empty());
        EXPECT_TRUE(ordens(57).empty());
        db::TQuery& l = *t.Q_Objeto_Custo_Empenho;
        bool abriu = false;
        ui().OnModal<Dialogo>("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", [&](Dialogo& c) {
            abriu = true;
            EXPECT_DOUBLE_EQ(l.FieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL").AsFloat(), 55);
            EXPECT_DOUBLE_EQ(l.FieldByName("QUANTIDADE_OS_MANUTENCAO").AsFloat(), 10);
            EXPECT_EQ(l.FieldByName("DESC_ORDEM_SERVICO").AsString(), "TROCA DO ROLAMENTO DA NORIA");
            l.FieldByName("CODIGO_EMPENHO").SetValue(601);
            l.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(20);
            l.FieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL").SetValue(56);
            c.DBEditNROSExit(c.DBEditNROS);
            ui().ClearLog();
            EXPECT_THROW(l.Post(), rtl::EAbort);
            EXPECT_TRUE(ui().Shown("Atenção! A categoria exige que seja informada a ordem de serviço na distribuição "
                                   "financeira do item que esteja relacionado com as Orden(s) de Compra(s) "
                                   "informado(s) na Nota de Entrada!"));
            l.FieldByName("NUM_OS_MANUTENCAO_INDUSTRIAL").SetValue(55);
            c.DBEditNROSExit(c.DBEditNROS);
            l.Post();
            l.CancelUpdates();
            ui().Click(c.B_Sair);
        });
        ui().AnswerAlways("Dados alterados", vcl::mrNo);
        t.b_add_obj_custo_empenhoClick(t.b_add_obj_custo_empenho);
        EXPECT_TRUE(abriu);
    });
}

// A note discount of 1.00 over three items of 25.00 gives shares of 0.33;
// the cent left goes to the first of the largest items, and the cost
// object with the highest id of that item, whose distribution matched it,
// gives up that cent, so the distribution still adds up to the item.
TEST_F(ItemLinha, TheDiscountResidueLeavesTheLargestItemsLastCostObject) {
    erp.Script(R"(
INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, UTILIZA_LOTE_VALIDADE, TIPO_MATERIAL) VALUES ('11', 'SAL', 'UN', 'N', 'M');
INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (3, 11, 1);
)");
    NotaComItem("10");
    const double primeiro = ItemChave();
    // The first item's value distributed in two lines, 15.00 and 10.00.
    NoItem([&](Item& t) {
        db::TQuery& l = *t.Q_Objeto_Custo_Empenho;
        ui().OnModal<Dialogo>("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", [&](Dialogo& c) {
            for (double valor : {15.0, 10.0}) {
                l.FieldByName("CODIGO_EMPENHO").SetValue(601);
                c.DBEdit2Exit(c.DBEdit2);
                l.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(20);
                c.DBEdit1Exit(c.DBEdit1);
                l.FieldByName("VALOR").SetValue(valor);
                ui().Click(valor == 15.0 ? c.B_Novo : c.B_Grava);
            }
            EXPECT_TRUE(c.ModalDone());
        });
        t.b_add_obj_custo_empenhoClick(t.b_add_obj_custo_empenho);
    });
    ASSERT_EQ(Linhas(), 2);
    NaDetalhe([&](Tela& d) {
        db::TQuery& i = *d.Q_Item_Entrada;
        for (int k = 0; k < 2; ++k) {
            i.Insert();
            i.FieldByName("CODIGO_MATERIAL").SetValue(std::string("11"));
            i.FieldByName("CODIGO_ALMOXARIFADO").SetValue(3);
            i.FieldByName("QUANTIDADE_UND").SetValue(10);
            i.FieldByName("QUANTIDADE_CONVERSAO").SetValue(10);
            i.FieldByName("VALOR_UNITARIO_ITEM").SetValue(2.5);
            i.FieldByName("VALOR_MERCADORIA").SetValue(25);
            i.FieldByName("VALOR_TOTAL").SetValue(25);
            Fiscal(i);
            i.Post();
        }
    });
    ASSERT_EQ(Itens(), 3);
    Cabecalho([&] {
        Set("TOTAL_PRODUTOS", 75);
        Set("VALOR_SERVICO", 0);
    });
    const std::string nota = std::to_string(int64_t(nota_));
    // The clerk types the discount in the header's "Descontos" and leaves it.
    NaDetalhe([&](Tela& d) {
        db::TQuery& n = d.Nota();
        if (n.State() == db::dsBrowse) n.Edit();
        n.FieldByName("DESCONTOS").SetValue(1);
        d.DBEdit8Exit(d.DBEdit8);
    });
    auto item = [&](const char* coluna) {
        return Scalar(std::string("SELECT ") + coluna + " FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = " +
                      std::to_string(int64_t(primeiro)))
            .AsFloat();
    };
    EXPECT_DOUBLE_EQ(Scalar("SELECT SUM(DESCONTO_NOTA) FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                            nota)
                         .AsFloat(),
                     1);
    EXPECT_DOUBLE_EQ(item("DESCONTO_NOTA"), 0.34);
    // The 0.33 share spread over the lines by their values (0.20 and 0.13),
    // the cent on the line with the highest id.
    std::string linhas;
    for (const auto& l : Rows("SELECT TO_CHAR(VALOR) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE "
                              "SEQUENCIAL_NOTA_ENTRADA = " + nota + " ORDER BY ID_OBJETO_CUSTO_ITEM_ENTRADA"))
        linhas += l[0].AsString() + ";";
    EXPECT_EQ(linhas, "14.8;9.86;");
    EXPECT_DOUBLE_EQ(Scalar("SELECT SUM(VALOR) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                            nota)
                         .AsFloat(),
                     item("VALOR_TOTAL") - item("DESCONTO_NOTA"));
}

// The item's freight is part of what its cost objects carry, also after the
// discount's residue: three items of 100.00, the first with 15.00 of
// freight distributed whole (115.00), then a header discount of 10.00
// (3.34 on the first): its cost object holds 111.66 and the item's save
// finds the distribution matching, where the residue's adjustment took the
// freight out and left 96.66.
TEST_F(ItemLinha, TheDiscountResidueKeepsTheItemsFreightInItsCostObject) {
    erp.Script(R"(
INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, UTILIZA_LOTE_VALIDADE, TIPO_MATERIAL) VALUES ('11', 'SAL', 'UN', 'N', 'M');
INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (3, 11, 1);
UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1;
)");
    NotaComItem("10", 40);
    const double primeiro = ItemChave();
    // The clerk gives the item its freight and distributes 115.00.
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        t.DBEdit46Enter(t.DBEdit46);
        i.FieldByName("VALOR_FRETE").SetValue(15);
        t.DBEdit46Exit(t.DBEdit46);
        UmaLinha(t, 115);
        ui().ClearLog();
        ui().Click(t.B_Grava);
        EXPECT_TRUE(t.ModalDone()) << (ui().Texts().empty() ? "" : ui().Texts().back());
        EXPECT_FALSE(ui().Shown("O total do rateio custo"));
    });
    NaDetalhe([&](Tela& d) {
        for (int k = 0; k < 2; ++k) NovoItem(*d.Q_Item_Entrada, "11", 3, 40);
    });
    ASSERT_EQ(Itens(), 3);
    Cabecalho([&] {
        Set("TOTAL_PRODUTOS", 300);
        Set("VALOR_SERVICO", 0);
    });
    const std::string nota = std::to_string(int64_t(nota_));
    const std::string item = std::to_string(int64_t(primeiro));
    ASSERT_DOUBLE_EQ(Scalar("SELECT VALOR_FRETE FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = " + item)
                         .AsFloat(),
                     15);
    // The clerk types the discount in the header's "Descontos", leaves it
    // and saves the item: its check wants 100.00 - 3.34 + 15.00.
    ui().AnswerAlways("Existem tributações que foram alteradas manualmente", vcl::mrYes);
    NaDetalhe([&](Tela& d) {
        db::TQuery& n = d.Nota();
        if (n.State() == db::dsBrowse) n.Edit();
        n.FieldByName("DESCONTOS").SetValue(10);
        d.DBEdit8Exit(d.DBEdit8);
        EXPECT_DOUBLE_EQ(
            Scalar("SELECT DESCONTO_NOTA FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = " + item).AsFloat(),
            3.34);
        EXPECT_EQ(Scalar("SELECT TO_CHAR(SUM(VALOR)) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE "
                         "SEQUENCIAL_NOTA_ENTRADA = " + nota)
                      .AsString(),
                  "111.66");
        ASSERT_TRUE(d.Q_Item_Entrada->Locate("SEQUENCIAL_ITEM_ENTRADA", primeiro));
        ui().OnModal<Item>("TF_Nota_Entrada_Detalhe_Item_Novo", [&](Item& t) {
            ui().ClearLog();
            ui().Click(t.B_Grava);
            EXPECT_TRUE(t.ModalDone()) << (ui().Texts().empty() ? "" : ui().Texts().back());
            EXPECT_FALSE(ui().Shown("O total do rateio custo"));
            if (!t.ModalDone()) {
                ui().AnswerAlways("Dados alterados", vcl::mrNo);
                ui().Click(t.B_Sair);
            }
        });
        d.b_modifica_itemClick(d.b_modifica_item);
    });
}

// "&Grava" with the retention box ticked and no tax or service type.
TEST_F(ItemTela, TheSaveAsksForTheRetentionsTaxAndServiceTypes) {
    NotaComItem("10");
    NoItem([&](Item& t) {
        t.MainTable->FieldByName("PREV_POSSUI_CONTRIBUICAO").SetValue(1);
        t.MainTable->FieldByName("VALOR_UNITARIO_ITEM").SetValue(4.0);
        ASSERT_TRUE(t.chkPossuiContribuicao->Checked());
        ui().ClearLog();
        ui().Click(t.B_Grava);
        EXPECT_TRUE(ui().Shown("Atenção! Esta Nota exige que seja informado o Tipo Imposto e Tipo Serviço do item"));
        EXPECT_FALSE(t.ModalDone());
        EXPECT_EQ(t.MainTable->State(), db::dsEdit);
    });
    EXPECT_EQ(Scalar("SELECT VALOR_UNITARIO_ITEM FROM KORVA_MAT.ITEM_ENTRADA").AsFloat(), 2.5);
}

// The monophasic fields by the CST's last two digits.
TEST_F(ItemTela, TheMonophasicFieldsFollowTheSituationsCode) {
    for (const char* cst : {"002", "015", "053", "061"})
        Exec(std::string("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
                         "TRIBUTACAO_MONOFASICA) VALUES ('") +
             cst + "', 'MONOFASICA', 1)");
    NotaComItem("10");
    NoItem([&](Item& t) {
        db::TField& st = t.MainTable->FieldByName("CODIGO_SITUACAO_TRIBUTARIA");
        struct Caso {
            const char* cst;
            const char* codigo;
            bool desoneracao, destino, liberaRetem, liberaRet, icmsBase;
        };
        const Caso casos[] = {
            {"002", "02", false, false, false, false, true},  {"015", "15", false, true, true, false, true},
            {"053", "53", false, false, false, false, true},  {"061", "61", false, false, false, true, false},
            // not monophasic: the release boxes stay as they were
            {"000", "00", true, false, true, true, true},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.cst);
            for (vcl::TWinControl* w : {static_cast<vcl::TWinControl*>(t.Edt_AliquotaDesoneracao),
                                        static_cast<vcl::TWinControl*>(t.Edt_PercentualDestino),
                                        static_cast<vcl::TWinControl*>(t.CkB_Libera_qBCMonoReten),
                                        static_cast<vcl::TWinControl*>(t.CkB_LiberaqBCMonoRet),
                                        static_cast<vcl::TWinControl*>(t.DBEdit43)})
                w->SetEnabled(true);
            st.SetValue(std::string(c.cst));
            t.habilitaCamposMonofasicos(c.codigo);
            EXPECT_EQ(t.Edt_AliquotaDesoneracao->Enabled(), c.desoneracao);
            EXPECT_EQ(t.Edt_PercentualDestino->Enabled(), c.destino);
            EXPECT_EQ(t.RdG_MotivoReducaoAdRem->Enabled(), c.destino);
            EXPECT_EQ(t.CkB_Libera_qBCMonoReten->Enabled(), c.liberaRetem);
            EXPECT_EQ(t.CkB_LiberaqBCMonoRet->Enabled(), c.liberaRet);
            EXPECT_EQ(t.DBEdit43->Enabled(), c.icmsBase);
            EXPECT_EQ(t.Edt_AliquotaDesoneracao->Color, c.desoneracao ? vcl::clWindow : vcl::clMenu);
        }
        // 15 with its box ticked: the retained base editable, light yellow
        st.SetValue(std::string("015"));
        t.MainTable->FieldByName("LIBERA_QBCMONORETEN").SetValue(1);
        t.habilitaCamposMonofasicos("15");
        EXPECT_TRUE(t.BEdt_qBCMonoReten->Enabled());
        EXPECT_EQ(t.BEdt_qBCMonoReten->Color, 0xAEFFFF);
        // a code that is not a number changes nothing
        t.Edt_PercentualDestino->SetEnabled(true);
        t.habilitaCamposMonofasicos("xx");
        EXPECT_TRUE(t.Edt_PercentualDestino->Enabled());
    });
}

// The warehouse against the goods reception of the same invoice.
TEST_F(ItemTela, TheWarehouseMustAgreeWithTheGoodsReception) {
    NotaComItem("10");
    NoItem([&](Item& t) {
        // no reception: accepted
        EXPECT_TRUE(t.ValidaNotaAlmoxarifado());
    });
    erp.Script(R"(
INSERT INTO KORVA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA) VALUES (61, 1);
INSERT INTO KORVA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, QUANTIDADE, ALMOXARIFADO_RECEPCAO) VALUES (62, 61, 91, 10, 3);
)");
    Cabecalho([&] { Set("ID_RECEPCAO_PRODUTO", 61); });
    NoItem([&](Item& t) {
        EXPECT_TRUE(t.ValidaNotaAlmoxarifado());  // the same warehouse
        t.MainTable->FieldByName("CODIGO_ALMOXARIFADO").SetValue(4);
        t.MainTable->FieldByName("NOME_ALMOXARIFADO").SetValue(std::string("FILIAL"));
        t.DBEdit11->SetText("4");
        ui().ClearLog();
        EXPECT_THROW(t.ValidaNotaAlmoxarifado(), rtl::EAbort);
        EXPECT_TRUE(ui().Shown("O Almoxarifado: 4 - FILIAL está Divergente do Almoxarifado 3 - CENTRAL Informado nos "
                               "Itens da Nota: 321 Série: 1 Emitida Dia: 20/02/2026"))
            << (ui().Texts().empty() ? "" : ui().Texts().back());
    });
}

// The window kept on the screen: the bottom margin of 30 after AjustaForm,
// none on a move.
TEST_F(ItemTela, TheWindowStaysOnTheScreen) {
    NotaComItem("10");
    NoItem([&](Item& t) {
        vcl::Screen->Width = 1920;
        vcl::Screen->Height = 1080;
        t.Left = 1000;
        t.Top = 400;
        t.AjustaForm();
        EXPECT_EQ(t.Height, 515);  // no lower tab for this item
        t.Top = 700;
        t.AjustaForm();
        EXPECT_EQ(t.Left, 1920 - t.Width);
        EXPECT_EQ(t.Top, 1080 - 515 - 30);
        t.MoveTo(-50, 700);
        EXPECT_EQ(t.Left, 0);
        EXPECT_EQ(t.Top, 1080 - 515);
        t.MoveTo(20, -5);
        EXPECT_EQ(t.Top, 0);
        vcl::Screen->Width = 1366;
        vcl::Screen->Height = 768;
    });
}

// The remittance invoice: the storage remittance of the supplier's entity
// carrying the item's material is linked, not a cancelled invoice of another
// customer with the same number; an unknown number is refused and clears the
// link; an empty field clears it unasked.
TEST_F(ItemTela, TheRemittanceNumberLinksTheStorageRemittance) {
    NotaComItem("10");
    erp.Script(R"(
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, UF, ID_ENTIDADE) VALUES (701, 'FORNECEDOR A LTDA', '22222222000122', 'SP', 10);
INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, REMESSA_ARMAZENAGEM) VALUES (82, 'REMESSA ARMAZEM', 1, 1);
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, DESCRICAO) VALUES (93, 93, '10', 'MANUTENCAO');
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, DATA_SAIDA) VALUES (81, 1, 7001, 'I', 82, 701, TRUNC(SYSDATE));
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, DATA_SAIDA) VALUES (83, 1, 7002, 'C', 82, 701, TRUNC(SYSDATE));
INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) VALUES (84, 81, 93);
INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) VALUES (85, 83, 93);
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, DATA_SAIDA) VALUES (90, 2, 7001, 'C', 82, 700, TRUNC(SYSDATE));
INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) VALUES (86, 90, 93);
)");
    NoItem([&](Item& t) {
        db::TField& saida = t.MainTable->FieldByName("SEQUENCIAL_NOTA_SAIDA");
        struct Caso {
            const char* numero;
            double sequencial;  // 0: none
            bool recusa;
        };
        const Caso casos[] = {{"7001", 81, false}, {"7002", 0, true}, {"9999", 0, true}, {"", 0, false}};
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.numero);
            saida.SetValue(55);
            t.edtNotaRemessa->SetText(c.numero);
            ui().ClearLog();
            if (c.recusa) {
                EXPECT_THROW(t.edtNotaRemessaExit(t.edtNotaRemessa), rtl::EAbort);
                EXPECT_TRUE(ui().Shown("Atenção! Nota Remessa não localizada. Por favor verifique."));
            } else {
                t.edtNotaRemessaExit(t.edtNotaRemessa);
                EXPECT_TRUE(ui().Texts().empty());
            }
            EXPECT_EQ(saida.IsNull() ? 0 : saida.AsFloat(), c.sequencial);
        }
    });
}

// The three roundings and the merchandise value from quantity, price and
// the item discounts.
TEST_F(ItemTela, TheMerchandiseValueRoundsInTheDatabaseAndThePercentageWins) {
    NotaComItem();
    NoItem([&](Item& t) {
        EXPECT_DOUBLE_EQ(t.Redonda(10.625, 2), 10.63);
        EXPECT_DOUBLE_EQ(t.Redonda(-10.625, 2), -10.63);
        EXPECT_DOUBLE_EQ(t.RedondaValores(10.625, 2), 10.62);
        EXPECT_DOUBLE_EQ(t.RedondaValores(10.635, 2), 10.64);
        struct Caso {
            const char* nome;
            double quantidade, preco, percentual, desconto;
            double mercadoria, descontoDepois;
            bool aviso;
        };
        const Caso casos[] = {
            {"half cent away from zero", 1, 10.625, 0, 0, 10.63, 0, false},
            {"percentage wins over the value", 10, 4, 10, 5, 36, 5, false},
            {"discount above the gross", 10, 4, 0, 50, 40, 0, true},
            {"value discount", 3, 3.33, 0, 0.99, 9.0, 0.99, false},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            db::TQuery& i = *t.MainTable;
            i.FieldByName("QUANTIDADE_CONVERSAO").SetValue(c.quantidade);
            i.FieldByName("VALOR_UNITARIO_ITEM").SetValue(c.preco);
            i.FieldByName("PERCENTUAL_DESCONTO_ITEM").SetValue(c.percentual);
            i.FieldByName("VALOR_DESCONTO_ITEM").SetValue(c.desconto);
            i.FieldByName("VALOR_IPI").SetValue(1.11);
            ui().ClearLog();
            t.Valor_Total_Item();
            t.Valor_Total();
            EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_MERCADORIA").AsFloat(), c.mercadoria);
            EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_DESCONTO_ITEM").AsFloat(), c.descontoDepois);
            EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_TOTAL").AsFloat(), c.mercadoria + 1.11);
            EXPECT_EQ(ui().Shown("O Valor do Desconto não pode ser maior que o Total de Produtos/Serviços."), c.aviso);
        }
        // the price from the merchandise value; none for a full discount
        db::TQuery& i = *t.MainTable;
        i.FieldByName("QUANTIDADE_CONVERSAO").SetValue(10);
        i.FieldByName("VALOR_UNITARIO_ITEM").SetValue(0);
        i.FieldByName("VALOR_MERCADORIA").SetValue(45);
        i.FieldByName("PERCENTUAL_DESCONTO_ITEM").SetValue(10);
        t.Valor_Unitario_Item();
        EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_UNITARIO_ITEM").AsFloat(), 5);  // 50 over 10
        i.FieldByName("VALOR_UNITARIO_ITEM").SetValue(0);
        i.FieldByName("PERCENTUAL_DESCONTO_ITEM").SetValue(100);
        t.Valor_Unitario_Item();
        EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_UNITARIO_ITEM").AsFloat(), 0);
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

// The unit cost of one invoice's item per credited tax: merchandise 100,
// IPI 10 % (10.00), ICMS 12 %, PIS 1.65, the invoice's discount 10 of
// products 100, 10 stock units.
TEST_F(ItemTela, TheUnitCostTakesOffTheCreditedTaxesAndTheDiscountShare) {
    NotaComItem();
    Cabecalho([&] {
        Set("TOTAL_PRODUTOS", 100);
        Set("DESCONTOS", 10);
    });
    struct Caso {
        const char* nome;
        int icms, ipi, pis, st;
        double reducao, st_, retido, custo, diferido;
    };
    const Caso casos[] = {
        {"nothing credited", 0, 0, 0, 0, 0, 0, 0, 10, 0},          // 100 + 10 - 10
        {"ICMS", 1, 0, 0, 0, 0, 0, 0, 8.92, 0},                    // 12 % of 90
        {"ICMS on half the base", 1, 0, 0, 0, 50, 0, 0, 9.46, 0},  // 12 % of 45
        {"ICMS base reduced to 0", 1, 0, 0, 0, 100, 0, 0, 8.92, 0},
        // only the ICMS charged is credited: a deferral leaves none of its part
        {"ICMS deferred in full", 1, 0, 0, 0, 0, 0, 0, 10, 100},
        {"ICMS deferred 33.33 %", 1, 0, 0, 0, 0, 0, 0, 9.28, 33.33},  // 10.80 less 3.60 deferred
        {"IPI", 0, 1, 0, 0, 0, 0, 0, 9, 0},
        {"PIS", 0, 0, 1, 0, 0, 0, 0, 9.835, 0},
        {"retained ST where no ST", 0, 0, 0, 1, 0, 0, 5, 10.5, 0},
        {"ST charged: the retained one stays out", 0, 0, 0, 1, 0, 3, 5, 10.3, 0},
    };
    // The database's cost of the item as the header's recomputation puts it
    // in the grid, on the screen's record stored as it stands.
    auto doBanco = [&](const db::TDataSet& i) {
        const rtl::Variant item = i.FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value();
        oraemu::Params p{{"ITEM", item, false}};
        std::string colunas;
        for (const char* c : {"VALOR_MERCADORIA", "VALOR_FRETE", "IPI", "VALOR_IPI", "ICMS", "REDUCAO_ICMS",
                              "ICMS_DIFERIDO", "VALOR_PIS_NFE", "VALOR_ICMS_ST", "VALOR_ICMS_ST_RETIDO", "CREDITA_ICMS",
                              "CREDITA_IPI", "CREDITA_PIS", "CREDITA_COFINS", "CREDITA_ICMS_ST"}) {
            colunas += std::string(colunas.empty() ? "" : ", ") + c + " = :" + c;
            p.push_back({c, i.FieldByName(c).Value(), false});
        }
        Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET " + colunas + " WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM", p);
        return Scalar("SELECT KORVA_MAT.CALCULA_VALOR_UNITARIO(SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, 10, 100) / "
                      "QUANTIDADE_UND FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM",
                      {{"ITEM", item, false}})
            .AsFloat();
    };
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            i.FieldByName("QUANTIDADE_UND").SetValue(10);
            // 10 at 10.00: leaving the purchase quantity keeps the 100.00
            i.FieldByName("VALOR_UNITARIO_ITEM").SetValue(10);
            i.FieldByName("VALOR_MERCADORIA").SetValue(100);
            i.FieldByName("IPI").SetValue(10);
            i.FieldByName("VALOR_IPI").SetValue(10);
            i.FieldByName("ICMS").SetValue(12);
            i.FieldByName("REDUCAO_ICMS").SetValue(c.reducao);
            i.FieldByName("ICMS_DIFERIDO").SetValue(c.diferido);
            i.FieldByName("VALOR_PIS_NFE").SetValue(1.65);
            i.FieldByName("VALOR_ICMS_ST").SetValue(c.st_);
            i.FieldByName("VALOR_ICMS_ST_RETIDO").SetValue(c.retido);
            i.FieldByName("CREDITA_ICMS").SetValue(c.icms);
            i.FieldByName("CREDITA_IPI").SetValue(c.ipi);
            i.FieldByName("CREDITA_PIS").SetValue(c.pis);
            i.FieldByName("CREDITA_COFINS").SetValue(0);
            i.FieldByName("CREDITA_ICMS_ST").SetValue(c.st);
            t.Valor_Unitario();
            EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_UNITARIO").AsFloat(), c.custo);
            EXPECT_DOUBLE_EQ(doBanco(i), c.custo);
        }
        EXPECT_DOUBLE_EQ(inbound_item::Numero(t.Custo_medio_unit_new), 10.3);
        // unticking "ICMS (-)" raises the cost
        i.FieldByName("CREDITA_ICMS_ST").SetValue(0);
        i.FieldByName("CREDITA_ICMS").SetValue(1);
        t.Valor_Unitario();
        EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_UNITARIO").AsFloat(), 8.92);
        ui().Click(t.cbIcms);
        EXPECT_EQ(i.FieldByName("CREDITA_ICMS").AsInteger(), 0);
        EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_UNITARIO").AsFloat(), 10);
        // no stock quantity: divided by 1
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
        t.Valor_Unitario();
        EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_UNITARIO").AsFloat(), 100);
    });
}

// An item's own discount typed on the screen (5.00 of its 25.00) makes the
// invoice's discount the items' sum: the merchandise already carries it, so
// the unit cost takes no share of it again, nor does the ICMS credit's base.
TEST_F(ItemTela, AnItemsOwnDiscountLeavesItsCostOnce) {
    NotaComItem();
    Cabecalho([&] { Set("TOTAL_PRODUTOS", 25); });
    struct Caso {
        const char* nome;
        int icms;
        double custo;
    } casos[] = {
        {"nothing credited", 0, 2},     // 20.00 over 10
        {"ICMS credited", 1, 1.76},     // 20.00 less 12 % of 20.00
    };
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        ASSERT_TRUE(ui().Type(t.DBEdit17, "5"));
        ASSERT_TRUE(ui().Focus(t.DBEdit14));
        ASSERT_DOUBLE_EQ(inbound_item::Nota().FieldByName("DESCONTOS").AsFloat(), 5);
        ASSERT_DOUBLE_EQ(i.FieldByName("VALOR_MERCADORIA").AsFloat(), 20);
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            i.FieldByName("ICMS").SetValue(12);
            i.FieldByName("REDUCAO_ICMS").SetValue(0);
            for (const char* f : {"CREDITA_IPI", "CREDITA_PIS", "CREDITA_COFINS", "CREDITA_ICMS_ST"})
                i.FieldByName(f).SetValue(0);
            i.FieldByName("CREDITA_ICMS").SetValue(c.icms);
            t.Valor_Unitario();
            EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_UNITARIO").AsFloat(), c.custo);
        }
        // left unsaved, without the lot check of its 10 units
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

// The header's discount or products value changed on the detail recomputes
// each item's "Custo Médio" in the grid: it stays the cost the item screen
// gives the item (10 units of 1.000,00 with 10 % IPI credited), the
// invoice's discount shared on the merchandise value, none shared while that
// discount is the items' own sum; before, the grid's cost hung on whether
// the clerk changed the header or the item last.
TEST_F(ItemTela, TheHeadersValuesKeepTheItemScreensUnitCost) {
    erp.Script(R"(
UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CREDITA_IPI = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1;
INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, OPERACAO) VALUES ('00', 'TRIBUTADA', 1, 'E');
)");
    NotaComItem("10");
    Cabecalho([&] {
        Set("TOTAL_PRODUTOS", 1000);
        Set("VALOR_SERVICO", 0);
    });
    auto passa = [](vcl::TDBEdit* e, const std::function<void()>& muda) {
        if (e->OnEnter) e->OnEnter(e);
        muda();
        e->OnExit(e);
    };
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        i.FieldByName("QUANTIDADE_CONVERSAO").SetValue(10);
        i.FieldByName("VALOR_UNITARIO_ITEM").SetValue(100);
        i.FieldByName("VALOR_MERCADORIA").SetValue(1000);
        passa(t.DBEdit38, [&] { i.FieldByName("SITUACAO_TRIBUTARIA_IPI").SetValue(std::string("00")); });
        passa(t.DBEdit5, [&] { i.FieldByName("IPI").SetValue(10); });
        passa(t.DBEdit15, [&] { i.FieldByName("VALOR_IPI").SetValue(100); });
        ui().Click(t.B_Grava);
        ASSERT_TRUE(t.ModalDone()) << (ui().Texts().empty() ? "" : ui().Texts().back());
    });
    // The header's field left with `valor` in `coluna`: the grid's cost and
    // the item screen's are both `custo`.
    auto saiDoCabecalho = [&](vcl::TDBEdit* Tela::*campo, const char* coluna, double valor, double custo) {
        NaDetalhe([&](Tela& d) {
            db::TQuery& n = d.Nota();
            if (n.State() == db::dsBrowse) n.Edit();
            passa(d.*campo, [&] { n.FieldByName(coluna).SetValue(valor); });
            d.Q_Item_Entrada->First();
            EXPECT_DOUBLE_EQ(d.Q_Item_Entrada->FieldByName("VALOR_UNITARIO").AsFloat(), custo) << "grid";
            ui().OnModal<Item>("TF_Nota_Entrada_Detalhe_Item_Novo", [&](Item& t) {
                t.Valor_Unitario();
                EXPECT_DOUBLE_EQ(t.MainTable->FieldByName("VALOR_UNITARIO").AsFloat(), custo) << "item screen";
                ui().AnswerAlways("Dados alterados", vcl::mrNo);
                ui().Click(t.B_Sair);
            });
            d.b_modifica_itemClick(d.b_modifica_item);
        });
    };
    // A discount typed on the invoice: 1.000,00 + 100,00 of IPI less its
    // credit and the 50,00, over 10.
    saiDoCabecalho(&Tela::DBEdit8, "DESCONTOS", 50, 95);
    // 100,00 of the item's own discount (its IPI 90,00 on the 900,00 left)
    // makes the invoice's, stored with the note; the clerk then corrects
    // "Valor Produtos" typed as 990,00: 900,00 over 10.
    Cabecalho([&] { Set("TOTAL_PRODUTOS", 990); });
    AceitaDivergencias();
    NaDetalhe([&](Tela& d) {
        ui().OnModal<Item>("TF_Nota_Entrada_Detalhe_Item_Novo", [&](Item& t) {
            db::TQuery& i = *t.MainTable;
            passa(t.DBEdit17, [&] { i.FieldByName("VALOR_DESCONTO_ITEM").SetValue(100); });
            passa(t.DBEdit15, [&] { i.FieldByName("VALOR_IPI").SetValue(90); });
            ui().Click(t.B_Grava);
            ASSERT_TRUE(t.ModalDone()) << (ui().Texts().empty() ? "" : ui().Texts().back());
        });
        d.b_modifica_itemClick(d.b_modifica_item);
        ui().Click(d.B_Grava);
        ASSERT_TRUE(d.ModalDone()) << (ui().Texts().empty() ? "" : ui().Texts().back());
    });
    saiDoCabecalho(&Tela::DBEdit7, "TOTAL_PRODUTOS", 1000, 90);
}

// Invoice 321 with its item of 10 units for 25.00, and 322 complementing
// it with `quantidade` units of the same material for 5.55, stored through
// the workspace and the detail's items; the complement is the current
// invoice. Only a complement category keeps the origin invoice on the
// header.
class ItemComplemento : public ItemTela {
protected:
    double origem_ = 0;
    void NotaEComplemento(double quantidade) {
        Categoria(2, "COMPLEMENTO DE PRECO",
                  "ATIVA = 1, UTILIZA_PERMISSAO_USUARIO = 0, ID_MODELO_DOCUMENTO_EFD = 1, LIVRO_FISCAL = 1, "
                  "ESTOQUE = 1, NOTA_COMPLEMENTO = 1");
        NotaComItem();
        origem_ = nota_;
        Novo(322);
        Set("SEQUENCIAL_CATEGORIA_ENTRADA", 2);
        Set("SITUACAO", "A");
        Set("NOTA_COMPLEMENTO", 321);
        Set("SERIE_COMPLEMENTO", "1");
        ASSERT_TRUE(Grava());
        nota_ = UltimaNota();
        Localiza();
        NaDetalhe([&](Tela& d) {
            db::TQuery& i = *d.Q_Item_Entrada;
            i.Insert();
            i.FieldByName("CODIGO_MATERIAL").SetValue(std::string("9"));
            i.FieldByName("CODIGO_ALMOXARIFADO").SetValue(3);
            i.FieldByName("QUANTIDADE_UND").SetValue(quantidade);
            i.FieldByName("QUANTIDADE_CONVERSAO").SetValue(quantidade);
            i.FieldByName("VALOR_UNITARIO_ITEM").SetValue(5.55);
            i.FieldByName("VALOR_MERCADORIA").SetValue(5.55);
            i.FieldByName("VALOR_TOTAL").SetValue(5.55);
            Fiscal(i);
            i.Post();
        });
        std::string t_;
        for (auto& x : ui().Texts()) t_ += x + " | ";
        for (auto& x : ui().Failures()) t_ += x + " | ";
        ASSERT_EQ(Itens(), 1) << t_;
    }
};

// A price-only invoice complementing the item's invoice adds its cost;
// the quantity is the first invoice's. Invoices complementing each other
// in a circle end the walk.
TEST_F(ItemComplemento, TheUnitCostWalksTheComplementsChain) {
    // a price complement: one unit on paper, the cost counts the first invoice's
    ASSERT_NO_FATAL_FAILURE(NotaEComplemento(1));
    const double origem = origem_;
    // from the complement's side the chain is the same
    Localiza();
    NoItem([&](Item& t) {
        t.Valor_Unitario();
        EXPECT_DOUBLE_EQ(t.MainTable->FieldByName("VALOR_UNITARIO").AsFloat(), 3.055);
        t.MainTable->FieldByName("QUANTIDADE_UND").SetValue(0);
    });
    for (bool circulo : {false, true}) {
        SCOPED_TRACE(circulo ? "circle" : "chain");
        nota_ = origem;
        Localiza();
        if (circulo)
            Cabecalho([&] {
                Set("SEQUENCIAL_CATEGORIA_ENTRADA", 2);
                Set("NOTA_COMPLEMENTO", 322);
                Set("SERIE_COMPLEMENTO", "1");
            });
        NoItem([&](Item& t) {
            t.Valor_Unitario();
            EXPECT_DOUBLE_EQ(t.MainTable->FieldByName("VALOR_UNITARIO").AsFloat(), 3.055);  // 30.55 over 10
            t.MainTable->FieldByName("QUANTIDADE_UND").SetValue(0);  // leaves without the batch check
        });
    }
}

// A complement bringing 4 more units: the chain's 30.55 still over the
// first invoice's 10 units, from either side, as the old import's average
// cost takes it; a first invoice without units leaves the complement's 4 as
// the divisor, not 1.
TEST_F(ItemComplemento, TheUnitCostDividesByTheFirstInvoiceWithUnits) {
    ASSERT_NO_FATAL_FAILURE(NotaEComplemento(4));
    Localiza();
    NoItem([&](Item& t) {
        t.Valor_Unitario();
        EXPECT_DOUBLE_EQ(t.MainTable->FieldByName("VALOR_UNITARIO").AsFloat(), 3.055);
        t.MainTable->FieldByName("QUANTIDADE_UND").SetValue(0);
    });
    nota_ = origem_;
    Localiza();
    NoItem([&](Item& t) {
        t.Valor_Unitario();
        EXPECT_DOUBLE_EQ(t.MainTable->FieldByName("VALOR_UNITARIO").AsFloat(), 3.055);
        t.MainTable->FieldByName("QUANTIDADE_UND").SetValue(0);
        t.Valor_Unitario();
        EXPECT_DOUBLE_EQ(t.MainTable->FieldByName("VALOR_UNITARIO").AsFloat(), 7.6375);  // 30.55 over 4
    });
}

// Typing an item discount replaces the invoice discount by the item
// discounts' sum and locks the invoice's discount field.
TEST_F(ItemTela, AnItemDiscountTakesOverTheInvoiceDiscount) {
    NotaComItem();
    NaDetalhe([&](Tela& d) { EXPECT_TRUE(d.DBEdit8->Enabled()); });
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        const double antes = i.FieldByName("VALOR_UNITARIO").AsFloat();
        t.DBEdit17Enter(t.DBEdit17);
        i.FieldByName("VALOR_DESCONTO_ITEM").SetValue(2.5);
        t.DBEdit17Exit(t.DBEdit17);
        EXPECT_FALSE(F_Nota_Entrada_Detalhe_Novo->DBEdit8->Enabled());
        EXPECT_DOUBLE_EQ(inbound_item::Nota().FieldByName("DESCONTOS").AsFloat(), 2.5);
        EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_MERCADORIA").AsFloat(), 22.5);
        EXPECT_NE(i.FieldByName("VALOR_UNITARIO").AsFloat(), antes);
        // back to no discount: the invoice's field opens again
        t.DBEdit17Enter(t.DBEdit17);
        i.FieldByName("VALOR_DESCONTO_ITEM").SetValue(0);
        t.DBEdit17Exit(t.DBEdit17);
        EXPECT_TRUE(F_Nota_Entrada_Detalhe_Novo->DBEdit8->Enabled());
        EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_MERCADORIA").AsFloat(), 25);
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

// The invoice's discount follows the item's discount as kept: one above the
// gross value is dropped and leaves the invoice as the item finally stands,
// and an item left without saving puts the invoice's discount and its field
// back as they were before the item's edit.
TEST_F(ItemTela, TheInvoiceDiscountFollowsTheItemDiscountKept) {
    NotaComItem();
    const struct {
        const char* Caso;
        double Digitado;   // above the gross 25 it is dropped
        double Aberta;     // the invoice's discount while the item is open
        bool AbertaLivre;  // its field enabled then
    } casos[] = {
        {"typed", 2.5, 2.5, false},
        {"above the gross", 50, 0, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Caso);
        NaDetalhe([&](Tela& d) {
            ui().OnModal<Item>("TF_Nota_Entrada_Detalhe_Item_Novo", [&](Item& t) {
                db::TQuery& i = *t.MainTable;
                t.DBEdit17Enter(t.DBEdit17);
                i.FieldByName("VALOR_DESCONTO_ITEM").SetValue(c.Digitado);
                t.DBEdit17Exit(t.DBEdit17);
                EXPECT_DOUBLE_EQ(inbound_item::Nota().FieldByName("DESCONTOS").AsFloat(), c.Aberta);
                EXPECT_EQ(d.DBEdit8->Enabled(), c.AbertaLivre);
                i.FieldByName("QUANTIDADE_UND").SetValue(0);  // leaves without the batch check
                ui().AnswerAlways("Dados alterados", vcl::mrNo);
                ui().Click(t.B_Sair);
                EXPECT_TRUE(t.ModalDone());
            });
            d.b_modifica_itemClick(d.b_modifica_item);
            // left unsaved: as before the item's edit
            EXPECT_DOUBLE_EQ(inbound_item::Nota().FieldByName("DESCONTOS").AsFloat(), 0);
            EXPECT_TRUE(d.DBEdit8->Enabled());
        });
    }
}

// A discount typed over one the item already carries and refused as above
// the gross value: the refusal sends the focus back into the field, and the
// invoice's discount is then the sum the items carry (none here), its field
// open again, and the unit cost takes no share of a discount gone.
TEST_F(ItemTela, ARefusedDiscountOverAKeptOneLeavesTheInvoiceWithTheItemsSum) {
    icmsTributado_ = true;
    NotaComItem();
    Cabecalho([&] { Set("TOTAL_PRODUTOS", 25); });
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        Tela& d = *F_Nota_Entrada_Detalhe_Novo;
        t.Valor_Unitario();
        const double semDesconto = i.FieldByName("VALOR_UNITARIO").AsFloat();
        ASSERT_TRUE(ui().Type(t.DBEdit17, "5"));
        ASSERT_TRUE(ui().Focus(t.DBEdit14));
        ASSERT_DOUBLE_EQ(inbound_item::Nota().FieldByName("DESCONTOS").AsFloat(), 5);
        ASSERT_FALSE(d.DBEdit8->Enabled());
        ASSERT_NE(i.FieldByName("VALOR_UNITARIO").AsFloat(), semDesconto);
        ui().ClearLog();
        ASSERT_TRUE(ui().Type(t.DBEdit17, "50"));
        ui().Focus(t.DBEdit14);
        EXPECT_TRUE(ui().Shown("O Valor do Desconto não pode ser maior que o Total de Produtos/Serviços."));
        EXPECT_EQ(t.ActiveControl(), t.DBEdit17);
        EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_DESCONTO_ITEM").AsFloat(), 0);
        EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_MERCADORIA").AsFloat(), 25);
        EXPECT_DOUBLE_EQ(inbound_item::Nota().FieldByName("DESCONTOS").AsFloat(), 0);
        EXPECT_TRUE(d.DBEdit8->Enabled());
        EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_UNITARIO").AsFloat(), semDesconto);
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

// A value field the screen locked, read-only as on an imported invoice or
// disabled as an incident report leaves it, is passed through without a
// recomputation: a merchandise value a cent off quantity times price, as
// invoices bring it, stays as it came, and so does every other value.
TEST_F(ItemTela, LeavingALockedValueFieldRecomputesNothing) {
    NotaComItem();
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        i.FieldByName("VALOR_MERCADORIA").SetValue(24.99);
        auto valores = [&] {
            std::vector<std::string> v;
            for (int c = 0; c < i.FieldCount(); ++c) v.push_back(i.Fields(c).AsString());
            return v;
        };
        const std::vector<std::string> antes = valores();
        // the columns whose value moved, with the value before and after
        auto mudados = [&] {
            std::string m;
            const std::vector<std::string> agora = valores();
            for (size_t c = 0; c < agora.size(); ++c)
                if (agora[c] != antes[c]) m += i.Fields(int(c)).FieldName() + ": " + antes[c] + " -> " + agora[c] + "; ";
            return m;
        };
        using Evento = void (Item::*)(rtl::TObject*);
        const struct {
            vcl::TDBEdit* Campo;
            Evento Entra, Sai;
        } campos[] = {{t.DBEdit3, &Item::DBEdit3Enter, &Item::DBEdit3Exit},
                      {t.DBEdit12, &Item::DBEdit12Enter, &Item::DBEdit12Exit},
                      {t.DBEdit14, &Item::DBEdit14Enter, &Item::DBEdit14Exit},
                      {t.DBEdit15, &Item::DBEdit15Enter, &Item::DBEdit15Exit},
                      {t.DBEdit17, &Item::DBEdit17Enter, &Item::DBEdit17Exit},
                      {t.DBEdit46, &Item::DBEdit46Enter, &Item::DBEdit46Exit}};
        for (const auto& c : campos) {
            SCOPED_TRACE(c.Campo->Name());
            const bool habilitado = c.Campo->Enabled();
            c.Campo->ReadOnly = true;  // still takes the focus
            (t.*c.Entra)(c.Campo);
            (t.*c.Sai)(c.Campo);
            EXPECT_EQ(mudados(), "");
            c.Campo->ReadOnly = false;
            c.Campo->SetEnabled(false);
            (t.*c.Sai)(c.Campo);
            EXPECT_EQ(mudados(), "");
            c.Campo->SetEnabled(habilitado);
        }
        // open, the unit price's field makes the value quantity times price
        t.DBEdit3Enter(t.DBEdit3);
        t.DBEdit3Exit(t.DBEdit3);
        EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_MERCADORIA").AsFloat(), 25);
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

// The invoice's discount made of its items' follows their posts and
// deletions through the detail: the item's 2,50 stored makes it 2,50, the
// item deleted takes its share off and opens the invoice's field again.
TEST_F(ItemTela, TheDetailKeepsTheInvoiceDiscountOfItsItems) {
    NotaComItem("10");
    NaDetalhe([&](Tela& d) {
        DescontoNoItem(d, 2.5);
        EXPECT_DOUBLE_EQ(Scalar("SELECT VALOR_DESCONTO_ITEM FROM KORVA_MAT.ITEM_ENTRADA").AsFloat(), 2.5);
        EXPECT_FALSE(d.DBEdit8->Enabled());
        EXPECT_DOUBLE_EQ(inbound_item::Nota().FieldByName("DESCONTOS").AsFloat(), 2.5);
        // printed lot labels ask first: a No keeps the item and its share
        Exec("INSERT INTO KORVA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, QUANTIDADE, "
             "ETIQUETA_IMPRESSA) SELECT 1, SEQUENCIAL_ITEM_ENTRADA, 10, 1 FROM KORVA_MAT.ITEM_ENTRADA");
        d.marcaDesmarcaItens(1);
        for (auto [etiquetas, itens, desconto] : {std::tuple{vcl::mrNo, 1, 2.5}, std::tuple{vcl::mrYes, 0, 0.0}}) {
            SCOPED_TRACE(itens);
            ui().AnswerTo("Deseja excluir todos os registros selecionados?", vcl::mrYes);
            ui().AnswerTo("Existem etiquetas impressas para o lote de validade!", etiquetas);
            ui().Click(d.b_exclui_item);
            EXPECT_EQ(Itens(), itens);
            EXPECT_DOUBLE_EQ(inbound_item::Nota().FieldByName("DESCONTOS").AsFloat(), desconto);
            EXPECT_EQ(d.DBEdit8->Enabled(), itens == 0);
        }
    });
}

// The note's generated ICMS line follows its items' deletions as it follows
// their posts: items of 25,00, 1.000,00 and 500,00 taxed at 12 % on CFOP
// 1102 make one line of 1.525,00 / 183,00; each item deleted takes its base
// and tax off it, and a line typed by hand stays.
TEST_F(ItemTela, DeletingAnItemTakesItsTaxesOffTheNotesTaxLine) {
    icmsTributado_ = true;
    NotaComItem("10");
    const std::string nota = std::to_string(int64_t(nota_));
    Exec("INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
         "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, "
         "IMPOSTO_CREDITADO, ORIGEM) VALUES (9001, " + nota + ", 9, 1, 1102, 100, 1, 1, 'M')");
    const auto linhas = [&] {
        std::string s;
        for (const auto& r : erp.Engine()
                                 .Execute("SELECT NVL(ORIGEM, 'A') || ' ' || BASE_CALCULO || '/' || IMPOSTO_CREDITADO"
                                          "  FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                                          nota + " ORDER BY ORIGEM")
                                 .Rows)
            s += (s.empty() ? "" : ", ") + r.at(0).AsString();
        return s;
    };
    NaDetalhe([&](Tela& d) {
        db::TQuery& i = *d.Q_Item_Entrada;
        NovoItem(i, "10", 3, 400);
        const double mil = ItemChave();
        NovoItem(i, "10", 3, 200);
        const double quinhentos = ItemChave();
        ASSERT_EQ(linhas(), "A 1525/183, M 100/1");
        for (const auto& [item, esperado] : {std::pair{quinhentos, "A 1025/123, M 100/1"}, std::pair{mil, "A 25/3, M 100/1"}}) {
            SCOPED_TRACE(esperado);
            d.marcaDesmarcaItens(0);
            ASSERT_TRUE(i.Locate("SEQUENCIAL_ITEM_ENTRADA", item));
            i.Edit();
            i.FieldByName("SELECIONADO").SetValue(1);
            i.Post();
            ui().AnswerTo("Deseja excluir todos os registros selecionados?", vcl::mrYes);
            ui().Click(d.b_exclui_item);
            EXPECT_FALSE(i.Locate("SEQUENCIAL_ITEM_ENTRADA", item));
            EXPECT_EQ(linhas(), esperado);
        }
    });
}

// The note's DIFAL titles go with the ticked item whose deletion leaves it
// without items, not with the click's first: items A and B ticked, a No to
// B's printed labels keeps B and the 54,00 title of the note's DIFAL line;
// with B and a new item ticked and every answer Yes both items and the
// title go. The line is one typed by hand, so both clicks find its title.
TEST_F(ItemTela, TheDifalTitlesGoOnlyWithTheItemThatEmptiesTheNote) {
    NotaComItem("10");
    const std::string nota = std::to_string(int64_t(nota_));
    NaDetalhe([&](Tela& d) {
        db::TQuery& i = *d.Q_Item_Entrada;
        // an item added, the list in the note's order, as after the item screen
        const auto novo = [&](double quantidade) {
            NovoItem(i, "10", 3, quantidade);
            i.Close();
            i.Open();
        };
        novo(4);
        const double b = ItemChave();
        Exec("INSERT INTO KORVA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, GERAR_TITULO_PAGAR_DIFAL) VALUES (1, 1)");
        Exec("INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
             "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, DIFERENCIAL_ALIQUOTA, ORIGEM) VALUES (9001, " + nota +
             ", 1, 4, 6, 'M')");
        Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
             "CODIGO_FORNECEDOR, ORIGEM, SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TRIBUTACAO_ENTRADA) VALUES (9001, 1, "
             "'DIFAL', 54, 500, 'M', " + nota + ", 9001)");
        Exec("INSERT INTO KORVA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, QUANTIDADE, "
             "ETIQUETA_IMPRESSA) VALUES (1, " + std::to_string(int64_t(b)) + ", 4, 1)");
        const auto titulo = [&] {
            return Scalar("SELECT NVL(SUM(VALOR), 0) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                          nota)
                .AsFloat();
        };
        const struct {
            vcl::TModalResult etiquetas;
            int64_t itens;
            double titulo;
        } casos[] = {{vcl::mrNo, 1, 54}, {vcl::mrYes, 0, 0}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.itens);
            // two items again: B and a new one after it
            if (c.itens == 0) novo(2);
            d.marcaDesmarcaItens(1);
            ui().AnswerTo("Deseja excluir todos os registros selecionados?", vcl::mrYes);
            ui().AnswerTo("Existem etiquetas impressas para o lote de validade!", c.etiquetas);
            ui().Click(d.b_exclui_item);
            EXPECT_EQ(Itens(), c.itens);
            if (c.itens) {
                EXPECT_DOUBLE_EQ(ItemChave(), b);
            }
            EXPECT_DOUBLE_EQ(titulo(), c.titulo);
        }
    });
}

// A ticked item changed on the item screen goes through the checks and is
// stored as any other: only a post that changes the tick alone skips them.
TEST_F(ItemTela, ATickedItemChangedOnTheItemScreenIsCheckedAndStored) {
    NotaComItem("10");
    const std::string quantidade = "SELECT QUANTIDADE_UND FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = " +
                                   std::to_string(int64_t(ItemChave()));
    NaDetalhe([&](Tela& d) {
        ui().Click(d.b_MarcarTodos);
        ASSERT_EQ(d.quantidadeItensSelecionados(), 1);
        bool mostrou = false;
        ui().OnModal<Item>("TF_Nota_Entrada_Detalhe_Item_Novo", [&](Item& t) {
            mostrou = true;
            db::TQuery& i = *t.MainTable;
            i.FieldByName("UF_DESEMBARACO").SetValue(std::string("EX"));
            ui().ClearLog();
            ui().AnswerAlways("UF do desembaraço deve ser diferente de EX!", vcl::mrOk);
            ui().Click(t.B_Grava);
            EXPECT_TRUE(ui().Shown("UF do desembaraço deve ser diferente de EX!"));
            ASSERT_FALSE(t.ModalDone());
            i.FieldByName("UF_DESEMBARACO").Clear();
            i.FieldByName("QUANTIDADE_UND").SetValue(4);
            i.FieldByName("QUANTIDADE_CONVERSAO").SetValue(4);
            i.FieldByName("VALOR_MERCADORIA").SetValue(10);
            i.FieldByName("VALOR_TOTAL").SetValue(10);
            ui().Click(t.B_Grava);
            if (!t.ModalDone()) {
                ADD_FAILURE() << (ui().Texts().empty() ? "" : ui().Texts().back());
                ui().AnswerAlways("Dados alterados", vcl::mrNo);
                ui().Click(t.B_Sair);
            }
        });
        d.b_modifica_itemClick(d.b_modifica_item);
        EXPECT_TRUE(mostrou);
        EXPECT_DOUBLE_EQ(d.Q_Item_Entrada->FieldByName("QUANTIDADE_UND").AsFloat(), 4);
    });
    EXPECT_DOUBLE_EQ(Scalar(quantidade).AsFloat(), 4);
}

// A code the clerk erases in its edit is no code: the ICMS situation is
// blank for the item's checks, and the detail's completion of the item (run
// as the item's post runs it) leaves the brand's key alone instead of
// looking up an empty brand code.
TEST_F(ItemTela, AnErasedCodeIsNoCodeToTheItemsChecks) {
    erp.Script(kMarcasModelos);
    NotaComItem("10");
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1, OPERACAO_CONTROLE_PATRIMONIAL = 'A'");
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        // entering an edit selects its whole text: one backspace erases it
        ASSERT_TRUE(ui().SelectPage(t.PageControl4, t.tsICMS));
        ASSERT_TRUE(ui().Focus(t.DBEdit20));
        ASSERT_EQ(t.DBEdit20->Text(), "041");
        ui().Press(vcl::VK_BACK);
        EXPECT_EQ(t.DBEdit20->Text(), "");
        ASSERT_TRUE(ui().Focus(t.DBEdit18));
        EXPECT_TRUE(i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").IsNull());
        EXPECT_TRUE(i.FieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").IsNull());

        ASSERT_TRUE(ui().SelectPage(t.PageControl1, t.tsPatrimonio));
        ASSERT_TRUE(ui().Type(t.DBEdit25, "FD"));
        ASSERT_TRUE(ui().Focus(t.DBEdit18));
        ASSERT_EQ(i.FieldByName("ID_MARCA_BEM").AsInteger(), 42);
        ASSERT_TRUE(ui().SelectPage(t.PageControl1, t.tsPatrimonio));
        ASSERT_TRUE(ui().Focus(t.DBEdit25));
        ui().Press(vcl::VK_BACK);
        ASSERT_TRUE(ui().Focus(t.DBEdit18));
        EXPECT_TRUE(i.FieldByName("CODIGO_MARCA_BEM").IsNull());
        i.FieldByName("ID_CATEGORIA_BEM").SetValue(31);
        ui().AnswerAlways("A soma das quantidades informada", vcl::mrYes);
        F_Nota_Entrada_Detalhe_Novo->BeforePostItemEntrada();
        EXPECT_EQ(i.FieldByName("ID_MARCA_BEM").AsInteger(), 42);
        EXPECT_TRUE(i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").IsNull());
    });
}

// A delete the database refuses leaves the screen as it was: the item in
// the list, ticked and current, still stored, the invoice's discount and its
// locked field unchanged. The next item's save writes that item alone; once
// the refusal is gone the delete goes through.
TEST_F(ItemTela, ARefusedItemDeleteLeavesTheScreenAsItWas) {
    NotaComItem("10");
    Cabecalho([&] {
        Set("TOTAL_PRODUTOS", 50);
        Set("VALOR_SERVICO", 0);
    });
    const double recusado = ItemChave();
    NaDetalhe([&](Tela& d) {
        db::TQuery& i = *d.Q_Item_Entrada;
        DescontoNoItem(d, 2.5);
        NovoItem(i, "10", 3, 2);
        ASSERT_EQ(Itens(), 2);
        Exec("CREATE TRIGGER KORVA_MAT.TRG_RECUSA BEFORE DELETE ON KORVA_MAT.ITEM_ENTRADA FOR EACH ROW"
             " WHEN (OLD.SEQUENCIAL_ITEM_ENTRADA = " + std::to_string(int64_t(recusado)) +
             ") BEGIN RAISE_APPLICATION_ERROR(-20001, 'Exclusao recusada'); END;");
        auto exclui = [&] {
            d.marcaDesmarcaItens(0);
            ASSERT_TRUE(i.Locate("SEQUENCIAL_ITEM_ENTRADA", recusado));
            i.Edit();
            i.FieldByName("SELECIONADO").SetValue(1);
            i.Post();
            ui().ClearLog();
            ui().AnswerTo("Deseja excluir todos os registros selecionados?", vcl::mrYes);
            ui().Click(d.b_exclui_item);
        };
        exclui();
        EXPECT_TRUE(ui().Shown("Exclusao recusada"));
        EXPECT_EQ(Itens(), 2);
        EXPECT_EQ(i.RecordCount(), 2);
        EXPECT_DOUBLE_EQ(i.FieldByName("SEQUENCIAL_ITEM_ENTRADA").AsFloat(), recusado);
        EXPECT_EQ(d.quantidadeItensSelecionados(), 1);
        EXPECT_DOUBLE_EQ(inbound_item::Nota().FieldByName("DESCONTOS").AsFloat(), 2.5);
        EXPECT_FALSE(d.DBEdit8->Enabled());
        ui().ClearLog();
        NovoItem(i, "10", 3, 1);
        EXPECT_FALSE(ui().Shown("Exclusao recusada"));
        EXPECT_EQ(Itens(), 3);
        EXPECT_DOUBLE_EQ(inbound_item::Nota().FieldByName("DESCONTOS").AsFloat(), 2.5);
        Exec("DROP TRIGGER KORVA_MAT.TRG_RECUSA");
        exclui();
        EXPECT_EQ(Itens(), 2);
        EXPECT_FALSE(i.Locate("SEQUENCIAL_ITEM_ENTRADA", recusado));
        EXPECT_DOUBLE_EQ(inbound_item::Nota().FieldByName("DESCONTOS").AsFloat(), 0);
        EXPECT_TRUE(d.DBEdit8->Enabled());
    });
}

// Deleting an item takes the reception adjustment its question announced
// and its batches; its distribution lines (note, material and warehouse)
// stay while another item of the note has that material in that warehouse,
// then go with the last one, their trip expense freed.
TEST_F(ItemTela, DeletingAnItemTakesTheRowsItLeavesBehind) {
    erp.Script("INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO_EMPENHO, DESCRICAO) VALUES (501, 'USO', 'USO')");
    NotaComItem();
    const std::string primeiro = std::to_string(int64_t(ItemChave()));
    LotesDoItem();
    NoItem([&](Item& t) {
        db::TQuery& q = *t.Q_Objeto_Custo_Empenho;
        ASSERT_TRUE(q.Active());
        q.Insert();
        q.FieldByName("CODIGO_EMPENHO").SetValue(501);
        q.FieldByName("VALOR").SetValue(25);
        q.Post();
        q.ApplyUpdates();
        q.CommitUpdates();
    });
    const std::string nota = std::to_string(int64_t(nota_));
    Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM_DESPESA (ID_CTE_VIAGEM_DESPESA, ID_CTE_VIAGEM, ID_OBJETO_CUSTO_ITEM_ENTRADA)"
         " SELECT 31, 3, ID_OBJETO_CUSTO_ITEM_ENTRADA FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA");
    // the physical reception's adjustment of the note's material
    Exec("INSERT INTO KORVA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE (ID_CONTA_CORRENTE_ESTOQUE_AJUS, CODIGO_MATERIAL,"
         " SEQUENCIAL_NOTA_ENTRADA, QUANTIDADE) VALUES (1, 9, " + nota + ", 1)");
    NaDetalhe([&](Tela& d) {
        db::TQuery& i = *d.Q_Item_Entrada;
        // the same material in the same warehouse, then in another one
        for (int almoxarifado : {3, 4}) NovoItem(i, "9", almoxarifado, 1);
        ASSERT_EQ(Itens(), 3);
        const std::string segundo = Scalar("SELECT MIN(SEQUENCIAL_ITEM_ENTRADA) FROM KORVA_MAT.ITEM_ENTRADA WHERE "
                                           "SEQUENCIAL_ITEM_ENTRADA > " + primeiro)
                                        .AsString();
        auto conta = [&](const std::string& de) { return Scalar("SELECT COUNT(*) FROM " + de).AsInteger(); };
        const struct {
            const std::string& item;
            bool ajuste;  // the question comes
            int64_t itens, linhas, despesas;
        } passos[] = {{primeiro, true, 2, 1, 1}, {segundo, false, 1, 0, 0}};
        for (const auto& p : passos) {
            SCOPED_TRACE(p.item);
            ASSERT_TRUE(i.Locate("SEQUENCIAL_ITEM_ENTRADA", rtl::StrToFloat(p.item)));
            i.Edit();
            i.FieldByName("SELECIONADO").SetValue(1);
            i.Post();
            ui().ClearLog();
            ui().AnswerTo("Deseja excluir todos os registros selecionados?", vcl::mrYes);
            ui().AnswerTo("possui ajuste de recepção física", vcl::mrYes);
            ui().Click(d.b_exclui_item);
            EXPECT_EQ(ui().Shown("possui ajuste de recepção física"), p.ajuste);
            EXPECT_EQ(Itens(), p.itens);
            EXPECT_EQ(conta("KORVA_MAT.LOTE_VALIDADE"), 0);
            EXPECT_EQ(conta("KORVA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE"), 0);
            EXPECT_EQ(conta("KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA"), p.linhas);
            EXPECT_EQ(conta("KORVA_FIS.CTE_VIAGEM_DESPESA WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA IS NOT NULL"),
                      p.despesas);
        }
    });
}

// Reopened with "&Altera", an invoice whose item carries a discount keeps
// its discount field locked to the items' sum: the item's discount fields
// stay open and a re-save takes no share of that sum off the ICMS base.
TEST_F(ItemTela, AReopenedInvoiceKeepsTheDiscountOfItsItems) {
    icmsTributado_ = true;
    NotaComItem("10");
    // products the item does not make up: the closing the save runs leaves
    // the invoice divergent, open for the second visit
    Cabecalho([&] {
        Set("TOTAL_PRODUTOS", 26);
        Set("VALOR_SERVICO", 0);
    });
    const std::string item = "FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(int64_t(nota_));
    AceitaDivergencias();
    NaDetalhe([&](Tela& d) {
        ui().OnModal<Item>("TF_Nota_Entrada_Detalhe_Item_Novo", [&](Item& t) {
            t.DBEdit17Enter(t.DBEdit17);
            t.MainTable->FieldByName("VALOR_DESCONTO_ITEM").SetValue(2.5);
            t.DBEdit17Exit(t.DBEdit17);
            t.MainTable->FieldByName("ICMS").SetValue(12);  // left to the clerk
            ui().Click(t.B_Grava);
            ASSERT_TRUE(t.ModalDone()) << (ui().Texts().empty() ? "" : ui().Texts().back());
        });
        d.b_modifica_itemClick(d.b_modifica_item);
        // the closing check the save runs lists what it finds
        ui().Click(d.B_Grava);
        ASSERT_TRUE(d.ModalDone()) << (ui().Texts().empty() ? "" : ui().Texts().back());
    });
    ASSERT_DOUBLE_EQ(Scalar("SELECT DESCONTOS FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                            std::to_string(int64_t(nota_)))
                         .AsFloat(),
                     2.5);
    const double base = Scalar("SELECT BASE_CALCULO_ICMS " + item).AsFloat();
    NaDetalhe([&](Tela& d) {
        EXPECT_FALSE(d.DBEdit8->Enabled());
        ui().OnModal<Item>("TF_Nota_Entrada_Detalhe_Item_Novo", [&](Item& t) {
            EXPECT_TRUE(t.DBEdit12->Enabled());
            EXPECT_TRUE(t.DBEdit17->Enabled());
            t.MainTable->FieldByName("ICMS").SetValue(12);
            ui().Click(t.B_Grava);
            ASSERT_TRUE(t.ModalDone()) << (ui().Texts().empty() ? "" : ui().Texts().back());
        });
        d.b_modifica_itemClick(d.b_modifica_item);
    });
    EXPECT_DOUBLE_EQ(Scalar("SELECT BASE_CALCULO_ICMS " + item).AsFloat(), base);
    EXPECT_DOUBLE_EQ(Scalar("SELECT NVL(DESCONTO_NOTA, 0) " + item).AsFloat(), 0);
}

// The item's distributable value: its total with its share of the invoice
// discount, the share dropped once an item carries a discount of its own.
TEST_F(ItemTela, TheDistributableValueTakesTheInvoiceDiscountShare) {
    NotaComItem();
    Cabecalho([&] {
        Set("TOTAL_PRODUTOS", 25);
        Set("VALOR_SERVICO", 0);
        Set("DESCONTOS", 5);
    });
    NoItem([&](Item& t) {
        for (auto [desconto, aDistribuir] : {std::pair{0.0, 20.0}, std::pair{1.0, 25.0}}) {
            SCOPED_TRACE(desconto);
            t.MainTable->FieldByName("VALOR_DESCONTO_ITEM").SetValue(desconto);
            t.Q_Total_Custo->Close();
            t.Q_Total_Custo->Open();
            ASSERT_FALSE(t.Q_Total_Custo->IsEmpty());
            EXPECT_DOUBLE_EQ(t.Q_Total_Custo->FieldByName("A_DISTRIBUIR").AsFloat(), aDistribuir);
            EXPECT_DOUBLE_EQ(t.Q_Total_Custo->FieldByName("A_DISTRIBUIR_").AsFloat(), 20);
            EXPECT_DOUBLE_EQ(t.Q_Total_Custo->FieldByName("VALOR_DISTRIBUIDO").AsFloat(), 0);
            EXPECT_DOUBLE_EQ(t.Q_Total_Custo->FieldByName("VLR_AUX").AsFloat(), 20);
        }
        t.MainTable->FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

// Another line of the same material with a discount of its own is one of
// the invoice's other items: neither line takes a share of the invoice
// discount (made of that 2,50), each keeps its own total.
TEST_F(ItemTela, AnotherLineOfTheMaterialWithADiscountDropsTheShare) {
    NotaComItem("10");
    const double editado = ItemChave();
    NaDetalhe([&](Tela& d) {
        db::TQuery& i = *d.Q_Item_Entrada;
        NovoItem(i, "10", 3, 10);
        ASSERT_EQ(Itens(), 2);
        ASSERT_TRUE(i.Locate("SEQUENCIAL_ITEM_ENTRADA", ItemChave()));
        DescontoNoItem(d, 2.5);
    });
    Cabecalho([&] {
        Set("TOTAL_PRODUTOS", 47.5);
        Set("VALOR_SERVICO", 0);
        Set("DESCONTOS", 2.5);
    });
    const double outro = ItemChave();
    ASSERT_DOUBLE_EQ(Scalar("SELECT VALOR_DESCONTO_ITEM FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = " +
                            std::to_string(int64_t(outro)))
                         .AsFloat(),
                     2.5);
    NaDetalhe([&](Tela& d) {
        ASSERT_TRUE(d.Q_Item_Entrada->Locate("SEQUENCIAL_ITEM_ENTRADA", editado));
        bool mostrou = false;
        ui().OnModal<Item>("TF_Nota_Entrada_Detalhe_Item_Novo", [&](Item& t) {
            mostrou = true;
            db::TQuery& q = *t.Q_Total_Custo;
            q.Close();
            q.Open();
            // the edited line 25,00 (not 23,68), the other 22,50 (not 21,32)
            for (auto [item, aDistribuir] : {std::pair{editado, 25.0}, std::pair{outro, 22.5}}) {
                SCOPED_TRACE(item);
                ASSERT_TRUE(q.Locate("SEQUENCIAL_ITEM_ENTRADA", item));
                EXPECT_DOUBLE_EQ(q.FieldByName("A_DISTRIBUIR").AsFloat(), aDistribuir);
            }
            ui().AnswerAlways("Dados alterados", vcl::mrNo);
            ui().Click(t.B_Sair);
        });
        d.b_modifica_itemClick(d.b_modifica_item);
        EXPECT_TRUE(mostrou);
    });
}

// ---- the tax re-check and the ICMS step ------------------------------------------------------------


// The ICMS base and value over one item of an invoice of 1000.00 with the
// item worth 1000.00 at 12 %, every switch on.
TEST_F(Situacoes, TheIcmsStepBuildsTheBaseAndValueFromTheSituation) {
    NotaComItem();
    Cabecalho([&] {
        Set("TOTAL_PRODUTOS", 1000);
        Set("VALOR_SERVICO", 0);
    });
    struct Caso {
        const char* nome;
        const char* cst;
        double base, reducao, diferido, pautaUnit;
        int pauta;
        double baseDepois, valor, aliquota, reducaoDepois;
    };
    const Caso casos[] = {
        {"taxed", "000", 0, 0, 0, 0, 0, 1000, 120, 12, 0},
        {"reduced base", "020", 0, 40, 0, 0, 0, 600, 72, 12, 40},
        {"a reduction the situation does not allow goes", "000", 0, 40, 0, 0, 0, 1000, 120, 12, 0},
        {"exempt with base 0: the full base, value 0", "040", 0, 0, 0, 0, 0, 1000, 0, 0, 0},
        {"deferred in full", "051", 0, 0, 100, 0, 0, 1000, 0, 12, 0},
        {"price list 0 falls back to the value", "000", 0, 0, 0, 0, 1, 1000, 120, 12, 0},
        {"price list", "000", 0, 0, 0, 150, 1, 1500, 180, 12, 0},
        {"unknown situation counts as not taxed", "999", 0, 0, 0, 0, 0, 1000, 0, 0, 0},
    };
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            i.FieldByName("VALOR_MERCADORIA").SetValue(1000);
            i.FieldByName("QUANTIDADE_CONVERSAO").SetValue(10);
            i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(std::string(c.cst));
            i.FieldByName("ICMS").SetValue(12);
            i.FieldByName("REDUCAO_ICMS").SetValue(c.reducao);
            i.FieldByName("BASE_CALCULO_ICMS").SetValue(c.base);
            i.FieldByName("ICMS_DIFERIDO").SetValue(c.diferido);
            i.FieldByName("MODALIDADE_ICMS").SetValue(c.pauta);
            i.FieldByName("VALOR_UNITARIO_PAUTA").SetValue(c.pautaUnit);
            // the step computes with the taxation type the last run left
            Verifica(t, true);
            i.FieldByName("ICMS").SetValue(12);
            i.FieldByName("REDUCAO_ICMS").SetValue(c.reducao);
            i.FieldByName("BASE_CALCULO_ICMS").SetValue(c.base);
            Verifica(t, true);
            EXPECT_DOUBLE_EQ(N(t, "BASE_CALCULO_ICMS"), c.baseDepois);
            EXPECT_NEAR(N(t, "VALOR_ICMS_NFE"), c.valor, 1e-9);
            EXPECT_DOUBLE_EQ(N(t, "ICMS"), c.aliquota);
            EXPECT_DOUBLE_EQ(N(t, "REDUCAO_ICMS"), c.reducaoDepois);
        }
        // The ICMS value box ticked: the typed value stays.
        i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(std::string("000"));
        i.FieldByName("VALOR_ICMS_NFE").SetValue(99);
        t.verifica_situacao("000", "", "", false, true, false, false, false, false, false, false, false, false, false);
        EXPECT_DOUBLE_EQ(N(t, "VALOR_ICMS_NFE"), 99);
        // ICMS included in the price (country 5860, national currency): a
        // base of 1100 at 10 %, typed on the VAT tab, holds 100 of ICMS; the
        // re-check after it takes nothing more out.
        erp.Script("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = 5860, MOEDA_NACIONAL = "
                   "(SELECT CODIGO_INDICE FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                   std::to_string(int64_t(nota_)) + ");");
        i.FieldByName("MODALIDADE_ICMS").SetValue(0);
        i.FieldByName("ICMS").SetValue(10);
        t.DBEditBaseIVAEnter(t.DBEditBaseIVA);
        i.FieldByName("BASE_CALCULO_ICMS").SetValue(1100);
        t.DBEditBaseIVAExit(t.DBEditBaseIVA);
        EXPECT_DOUBLE_EQ(N(t, "VALOR_ICMS_NFE"), 100);
        EXPECT_DOUBLE_EQ(N(t, "BASE_CALCULO_ICMS"), 1000);
        t.verifica_situacao("000", "", "", false, false, true, false, false, false, false, false, false, false, false);
        EXPECT_DOUBLE_EQ(N(t, "VALOR_ICMS_NFE"), 100);
        EXPECT_DOUBLE_EQ(N(t, "BASE_CALCULO_ICMS"), 1000);
        erp.Script("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = 1058;");
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

// The item's own discount comes off its ICMS base whether it is typed as a
// value or as a percentage; "Não Considerar Desconto nos Impostos" keeps the
// gross base for both.
TEST_F(Situacoes, TheItemsOwnDiscountLowersTheIcmsBaseHoweverTyped) {
    NotaComItem();
    Cabecalho([&] {
        Set("TOTAL_PRODUTOS", 25);
        Set("VALOR_SERVICO", 0);
    });
    const struct {
        const char* Caso;
        vcl::TDBEdit* Item::*Campo;
        const char* Digitado;  // 5.00 off the gross 25.00
    } casos[] = {{"value", &Item::DBEdit17, "5"}, {"percentage", &Item::DBEdit12, "20"}};
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(std::string("000"));
        for (const auto& c : casos) {
            SCOPED_TRACE(c.Caso);
            ASSERT_TRUE(ui().Type(t.*c.Campo, c.Digitado));
            ASSERT_TRUE(ui().Focus(t.DBEdit14));
            ASSERT_DOUBLE_EQ(N(t, "VALOR_MERCADORIA"), 20);
            for (const bool semDesconto : {false, true}) {
                t.cbNaoConsideraDesconto->SetChecked(semDesconto);
                // the step computes with the taxation type the last run left
                for (int passo = 0; passo < 2; ++passo) {
                    i.FieldByName("ICMS").SetValue(12);
                    i.FieldByName("BASE_CALCULO_ICMS").SetValue(0);
                    Verifica(t, true);
                }
                EXPECT_DOUBLE_EQ(N(t, "BASE_CALCULO_ICMS"), semDesconto ? 25 : 20) << semDesconto;
                EXPECT_NEAR(N(t, "VALOR_ICMS_NFE"), semDesconto ? 3 : 2.4, 1e-9) << semDesconto;
            }
            t.cbNaoConsideraDesconto->SetChecked(false);
            ASSERT_TRUE(ui().Type(t.*c.Campo, "0"));
            ASSERT_TRUE(ui().Focus(t.DBEdit14));
            ASSERT_DOUBLE_EQ(N(t, "VALOR_MERCADORIA"), 25);
        }
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

// With no switch (the detail's item save) the codes still zero what they do
// not charge; "090" on a special-regime category keeps the rate last typed;
// a closed invoice is left alone.
TEST_F(Situacoes, TheRecheckWithoutSwitchesZeroesWhatTheCodesDoNotCharge) {
    NotaComItem();
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        auto prepara = [&](const char* cst) {
            i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(std::string(cst));
            i.FieldByName("SITUACAO_TRIBUTARIA_IPI").SetValue(std::string("49"));
            i.FieldByName("SITUACAO_TRIBUTARIA_PIS").SetValue(std::string("70"));
            for (auto [c, v] : {std::pair{"ICMS", 12.0}, {"REDUCAO_ICMS", 10.0}, {"BASE_CALCULO_ICMS", 25.0},
                                {"IPI", 5.0}, {"ALIQUOTA_PERCENTUAL_PIS", 1.65}, {"VALOR_PIS_NFE", 0.41},
                                {"ALIQUOTA_PERCENTUAL_COFINS", 7.6}, {"VALOR_COFINS_NFE", 1.9}})
                i.FieldByName(c).SetValue(v);
        };
        prepara("040");
        Verifica(t, false);
        for (const char* c : {"ICMS", "REDUCAO_ICMS", "IPI", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE",
                              "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE"})
            EXPECT_DOUBLE_EQ(N(t, c), 0) << c;
        EXPECT_FALSE(t.DBEdit16->Enabled());
        // "090" outside a special regime: rate 0
        prepara("090");
        t.aliq_New = 7;
        Verifica(t, false);
        EXPECT_DOUBLE_EQ(N(t, "ICMS"), 0);
        // a closed invoice: nothing moves
        db::TQuery& n = inbound_item::Nota();
        const std::string situacao = n.FieldByName("SITUACAO").AsString();
        if (n.State() == db::dsBrowse) n.Edit();
        n.FieldByName("SITUACAO").SetAsString("F");
        prepara("040");
        Verifica(t, true);
        EXPECT_DOUBLE_EQ(N(t, "ICMS"), 12);
        EXPECT_DOUBLE_EQ(N(t, "IPI"), 5);
        n.FieldByName("SITUACAO").SetAsString(situacao);
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
    // on a special-regime category "090" keeps the rate typed, and its
    // value comes from the typed base
    erp.Script("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET POSSUI_REGIME_ESPECIAL = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1;");
    Localiza();
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(std::string("090"));
        i.FieldByName("CODIGO_TIPO_TRIBUTACAO").SetValue(4);
        i.FieldByName("ICMS").SetValue(7);
        i.FieldByName("BASE_CALCULO_ICMS").SetValue(20);
        t.aliq_New = 7;
        t.verifica_situacao("090", "", "", false, true, true, false, false, false, false, false, false, false, false);
        EXPECT_DOUBLE_EQ(N(t, "ICMS"), 7);
        EXPECT_DOUBLE_EQ(N(t, "BASE_CALCULO_ICMS"), 20);
        EXPECT_DOUBLE_EQ(N(t, "VALOR_ICMS_NFE"), 1.4);
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

// A discount typed in the header recomputes each item's ICMS as the item
// screen computes it. On an ICMS-transfer category, four items of 1000.00
// at 12 % entered through the item screen, then a header discount of 40.00
// (a share of 10.00 each): the "090" keeps 12 % of its base, the deferred
// item its deferral, the list-price item its list price and the taxed item
// its 12 % of the discounted base.
TEST_F(Situacoes, TheHeaderDiscountRecomputesTheItemsIcmsAsTheItemScreen) {
    erp.Script(R"(
INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, UTILIZA_LOTE_VALIDADE, TIPO_MATERIAL) VALUES ('12', 'CARNE', 'KG', 'N', 'M');
INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (3, 12, 1);
UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET NOTA_TRANSFERENCIA_ICMS = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1;
)");
    struct Caso {
        const char* nome;
        const char* cst;
        double diferido, baseDigitada, pautaUnitaria;
        double base, valor;              // as the item screen stores them
        double baseDepois, valorDepois;  // after the header's discount
    };
    const Caso casos[] = {
        {"090 on a transfer: 12 % of the base it keeps", "090", 0, 1000, 0, 1000, 120, 1000, 120},
        {"deferred by 33.33 %", "051", 33.33, 0, 0, 1000, 80, 990, 79.2},
        {"list price of 3.00 over the 400 units", "000", 0, 0, 3, 1200, 144, 1190, 142.8},
        {"taxed", "000", 0, 0, 0, 1000, 120, 990, 118.8},
    };
    const size_t itens = std::size(casos);
    NotaComItem("12", 400);
    NaDetalhe([&](Tela& d) {
        for (size_t k = 1; k < itens; ++k) NovoItem(*d.Q_Item_Entrada, "12", 3, 400);
    });
    ASSERT_EQ(Itens(), int64_t(itens));
    Cabecalho([&] {
        Set("TOTAL_PRODUTOS", 1000.0 * itens);
        Set("VALOR_SERVICO", 0);
    });
    std::vector<std::string> chaves;
    for (const auto& l : Rows("SELECT SEQUENCIAL_ITEM_ENTRADA FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                              std::to_string(int64_t(nota_)) + " ORDER BY SEQUENCIAL_ITEM_ENTRADA"))
        chaves.push_back(std::to_string(l[0].AsInteger()));
    auto item = [&](size_t k, const char* coluna) {
        return Scalar(std::string("SELECT ") + coluna + " FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = " +
                      chaves[k])
            .AsFloat();
    };
    // Each item as the clerk gives it its situation, rate, deferral and list
    // price (the "090" its base) on the item screen and saves it.
    for (size_t k = 0; k < itens; ++k) {
        const Caso& c = casos[k];
        NaDetalhe([&](Tela& d) {
            ASSERT_TRUE(d.Q_Item_Entrada->Locate("SEQUENCIAL_ITEM_ENTRADA", std::stod(chaves[k])));
            ui().OnModal<Item>("TF_Nota_Entrada_Detalhe_Item_Novo", [&](Item& t) {
                db::TQuery& i = *t.MainTable;
                i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(std::string(c.cst));
                i.FieldByName("ICMS_DIFERIDO").SetValue(c.diferido);
                i.FieldByName("MODALIDADE_ICMS").SetValue(c.pautaUnitaria > 0 ? 1 : 0);
                i.FieldByName("VALOR_UNITARIO_PAUTA").SetValue(c.pautaUnitaria);
                t.aliq_New = 12;
                for (int vez = 0; vez < 2; ++vez) {
                    // the step computes with the taxation type the last run left
                    i.FieldByName("ICMS").SetValue(12);
                    i.FieldByName("BASE_CALCULO_ICMS").SetValue(c.baseDigitada);
                    Verifica(t, true);
                }
                ui().Click(t.B_Grava);
                if (!t.ModalDone()) {
                    ADD_FAILURE() << c.nome << ": " << (ui().Texts().empty() ? "" : ui().Texts().back());
                    ui().AnswerAlways("Dados alterados", vcl::mrNo);
                    ui().Click(t.B_Sair);
                }
            });
            d.b_modifica_itemClick(d.b_modifica_item);
        });
        SCOPED_TRACE(c.nome);
        ASSERT_DOUBLE_EQ(item(k, "BASE_CALCULO_ICMS"), c.base);
        ASSERT_DOUBLE_EQ(item(k, "VALOR_ICMS_NFE"), c.valor);
    }
    // The clerk types the discount in the header's "Descontos" and leaves it.
    ui().AnswerAlways("Existem tributações que foram alteradas manualmente", vcl::mrYes);
    NaDetalhe([&](Tela& d) {
        db::TQuery& n = d.Nota();
        if (n.State() == db::dsBrowse) n.Edit();
        n.FieldByName("DESCONTOS").SetValue(10.0 * itens);
        d.DBEdit8Exit(d.DBEdit8);
    });
    for (size_t k = 0; k < itens; ++k) {
        const Caso& c = casos[k];
        SCOPED_TRACE(c.nome);
        EXPECT_DOUBLE_EQ(item(k, "DESCONTO_NOTA"), 10);
        EXPECT_DOUBLE_EQ(item(k, "ICMS"), 12);
        EXPECT_DOUBLE_EQ(item(k, "BASE_CALCULO_ICMS"), c.baseDepois);
        EXPECT_DOUBLE_EQ(item(k, "VALOR_ICMS_NFE"), c.valorDepois);
    }
}

// The header's expenses recompute an item that carries its own discount as
// the item screen computed it: 25.00 less 5.00 at 12 %, then 10.00 of
// expenses on the one item.
TEST_F(Situacoes, TheHeaderExpensesKeepTheItemsOwnDiscountOutOfItsBase) {
    NotaComItem("10");
    Cabecalho([&] {
        Set("TOTAL_PRODUTOS", 25);
        Set("VALOR_SERVICO", 0);
    });
    const std::string item = "FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(int64_t(nota_));
    NaDetalhe([&](Tela& d) {
        ui().OnModal<Item>("TF_Nota_Entrada_Detalhe_Item_Novo", [&](Item& t) {
            db::TQuery& i = *t.MainTable;
            ASSERT_TRUE(ui().Type(t.DBEdit17, "5"));
            ASSERT_TRUE(ui().Focus(t.DBEdit14));
            i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(std::string("000"));
            t.aliq_New = 12;
            for (int vez = 0; vez < 2; ++vez) {
                i.FieldByName("ICMS").SetValue(12);
                i.FieldByName("BASE_CALCULO_ICMS").SetValue(0);
                Verifica(t, true);
            }
            ui().Click(t.B_Grava);
            ASSERT_TRUE(t.ModalDone()) << (ui().Texts().empty() ? "" : ui().Texts().back());
        });
        d.b_modifica_itemClick(d.b_modifica_item);
    });
    ASSERT_DOUBLE_EQ(Scalar("SELECT BASE_CALCULO_ICMS " + item).AsFloat(), 20);
    ASSERT_DOUBLE_EQ(Scalar("SELECT VALOR_ICMS_NFE " + item).AsFloat(), 2.4);
    NaDetalhe([&](Tela& d) {
        db::TQuery& n = d.Nota();
        d.DBEdit9Enter(d.DBEdit9);
        if (n.State() == db::dsBrowse) n.Edit();
        n.FieldByName("DESPESAS_ACESSORIAS").SetValue(10);
        d.DBEdit9Exit(d.DBEdit9);
    });
    EXPECT_DOUBLE_EQ(Scalar("SELECT DESPESAS_ACESSORIAS " + item).AsFloat(), 10);
    EXPECT_DOUBLE_EQ(Scalar("SELECT BASE_CALCULO_ICMS " + item).AsFloat(), 30);
    EXPECT_DOUBLE_EQ(Scalar("SELECT VALOR_ICMS_NFE " + item).AsFloat(), 3.6);
}

// IPI, PIS/COFINS and ISS bases over the item's shares: the invoice of 100
// has a discount of 10 and expenses of 20, the item 25 with freight 5.
TEST_F(Situacoes, TheOtherTaxesTakeTheSharesAndTheInjunction) {
    NotaComItem();
    Cabecalho([&] {
        Set("TOTAL_PRODUTOS", 100);
        Set("VALOR_SERVICO", 0);
        Set("DESCONTOS", 10);
        Set("DESPESAS_ACESSORIAS", 20);
    });
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        i.FieldByName("SITUACAO_TRIBUTARIA_IPI").SetValue(std::string("00"));
        i.FieldByName("SITUACAO_TRIBUTARIA_PIS").SetValue(std::string("50"));
        for (auto [c, v] : {std::pair{"VALOR_FRETE", 5.0}, {"IPI", 10.0}, {"ALIQUOTA_PERCENTUAL_PIS", 1.65},
                            {"ALIQUOTA_PERCENTUAL_COFINS", 7.6}, {"ALIQUOTA_ISS", 2.0}})
            i.FieldByName(c).SetValue(v);
        Verifica(t, true);
        // shares: discount 2.50, expenses 5.00
        EXPECT_DOUBLE_EQ(N(t, "DESCONTO_NOTA"), 2.5);
        EXPECT_DOUBLE_EQ(N(t, "DESPESAS_ACESSORIAS"), 5);
        EXPECT_DOUBLE_EQ(N(t, "BASE_CALCULO_IPI"), 32.5);  // 25 + 5 + 5 - 2.50
        EXPECT_DOUBLE_EQ(N(t, "VALOR_IPI_NFE"), 3.25);
        EXPECT_DOUBLE_EQ(N(t, "BASE_CALCULO_PIS"), 32.5);
        EXPECT_DOUBLE_EQ(N(t, "BASE_CALCULO_COFINS"), 32.5);
        EXPECT_NEAR(N(t, "VALOR_PIS_NFE"), 0.53625, 1e-9);  // stored unrounded
        EXPECT_NEAR(N(t, "VALOR_COFINS_NFE"), 2.47, 1e-9);
        EXPECT_DOUBLE_EQ(N(t, "BASE_CALCULO_ISS"), 27.5);  // 5 + 25 - 2.50
        // "Não Considerar Desconto nos Impostos": IPI and ISS keep the
        // discount, PIS/COFINS still take it off
        t.cbNaoConsideraDesconto->SetChecked(true);
        Verifica(t, true);
        EXPECT_DOUBLE_EQ(N(t, "BASE_CALCULO_IPI"), 35);
        EXPECT_DOUBLE_EQ(N(t, "BASE_CALCULO_ISS"), 30);
        EXPECT_DOUBLE_EQ(N(t, "BASE_CALCULO_PIS"), 32.5);
        t.cbNaoConsideraDesconto->SetChecked(false);
        // recomputing the COFINS value copies the PIS base when no ICMS is highlighted
        i.FieldByName("BASE_CALCULO_PIS").SetValue(30);
        t.verifica_situacao("000", "00", "50", false, false, false, false, false, false, false, true, true, false, false);
        EXPECT_DOUBLE_EQ(N(t, "BASE_CALCULO_COFINS"), 30);
        EXPECT_NEAR(N(t, "VALOR_COFINS_NFE"), 2.28, 1e-9);
        // a supplier with the injunction: the highlighted ICMS leaves the
        // bases even with no switch, never below 0
        erp.Script(R"(
UPDATE KORVA_MAT.FORNECEDOR SET LIMINAR_EXCLUIR_ICMS_BASE_PIS = 1 WHERE CODIGO_FORNECEDOR = 500;
UPDATE KORVA_FIS.EMPRESA SET DEDUZ_ICMS_PIS = 1, DEDUZ_ICMS_COFINS = 0 WHERE CODIGO_EMPRESA = 1;
)");
        for (auto [destacado, pis, cofins] : {std::tuple{4.0, 28.5, 32.5}, std::tuple{50.0, 0.0, 32.5}}) {
            SCOPED_TRACE(destacado);
            i.FieldByName("VALOR_ICMS_DESTACADO_NFE").SetValue(destacado);
            Verifica(t, false);
            EXPECT_DOUBLE_EQ(N(t, "BASE_CALCULO_PIS"), pis);
            EXPECT_DOUBLE_EQ(N(t, "BASE_CALCULO_COFINS"), cofins);
        }
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

// A changed code ticks the five credit boxes after the current codes (the
// category credits ICMS and IPI).
TEST_F(Situacoes, AChangedCodeTicksTheCreditBoxesAfterTheCodes) {
    NotaComItem();
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        auto caixas = [&] {
            std::string s;
            for (const char* c : {"CREDITA_ICMS", "CREDITA_ICMS_ST", "CREDITA_IPI", "CREDITA_PIS", "CREDITA_COFINS"})
                s += std::to_string(i.FieldByName(c).AsInteger());
            return s;
        };
        for (const char* c : {"CREDITA_ICMS", "CREDITA_ICMS_ST", "CREDITA_IPI", "CREDITA_PIS", "CREDITA_COFINS"})
            i.FieldByName(c).SetValue(0);
        i.FieldByName("SITUACAO_TRIBUTARIA_IPI").SetValue(std::string("00"));
        i.FieldByName("SITUACAO_TRIBUTARIA_PIS").SetValue(std::string("50"));
        // no code changed since the show: the boxes stay
        Verifica(t, false);
        EXPECT_EQ(caixas(), "00000");
        // only the PIS/COFINS code changed: all five follow
        t.sit_trib_pis_cofins_new = "50";
        Verifica(t, false);
        EXPECT_EQ(caixas(), "10111");
        EXPECT_TRUE(inbound_item::Iguais(t.sit_trib_pis_cofins_old, t.sit_trib_pis_cofins_new));
        // the ICMS code with ST, the IPI code not taxed
        i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(std::string("010"));
        i.FieldByName("SITUACAO_TRIBUTARIA_IPI").SetValue(std::string("49"));
        t.sitTribIPINew = "49";
        Verifica(t, false);
        EXPECT_EQ(caixas(), "11011");
        EXPECT_TRUE(t.gbAproveitamentoICMSST->Enabled());
        EXPECT_FALSE(t.gbSemAproveitamentoICMSST->Enabled());
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

// Three items of 100.00 share a discount of 10.00: 3.33, 3.33 and 3.34, the
// first of the largest stored items holding the remainder.
TEST_F(Situacoes, TheLargestItemTakesTheDiscountRemainder) {
    erp.Script(R"(
INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, UTILIZA_LOTE_VALIDADE, TIPO_MATERIAL) VALUES ('11', 'SAL', 'KG', 'N', 'M');
INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (3, 11, 1);
)");
    NotaComItem("11");
    NaDetalhe([&](Tela& d) {
        db::TQuery& i = *d.Q_Item_Entrada;
        for (int k = 0; k < 2; ++k) {
            i.Insert();
            i.FieldByName("CODIGO_MATERIAL").SetValue(std::string("11"));
            i.FieldByName("CODIGO_ALMOXARIFADO").SetValue(3);
            i.FieldByName("CODIGO_UNIDADE_MEDIDA").SetValue(std::string("KG"));
            i.FieldByName("QUANTIDADE_UND").SetValue(10);
            i.FieldByName("QUANTIDADE_CONVERSAO").SetValue(10);
            i.FieldByName("VALOR_UNITARIO_ITEM").SetValue(10);
            i.FieldByName("VALOR_MERCADORIA").SetValue(100);
            i.FieldByName("VALOR_TOTAL").SetValue(100);
            Fiscal(i);
            i.Post();
        }
    });
    ASSERT_EQ(Itens(), 3);
    Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET VALOR_MERCADORIA = 100, VALOR_TOTAL = 100, VALOR_UNITARIO_ITEM = 10 "
         "WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(int64_t(nota_)));
    Cabecalho([&] {
        Set("TOTAL_PRODUTOS", 300);
        Set("VALOR_SERVICO", 0);
        Set("DESCONTOS", 10);
    });
    const std::string nota = std::to_string(int64_t(nota_));
    auto chaves = Rows("SELECT SEQUENCIAL_ITEM_ENTRADA FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                       nota + " ORDER BY SEQUENCIAL_ITEM_ENTRADA");
    // each item opened and saved by the clerk, twice over
    for (int volta = 0; volta < 2; ++volta)
        for (const auto& linha : chaves) {
            const double chave = linha[0].AsFloat();
            NaDetalhe([&](Tela& d) {
                ASSERT_TRUE(d.Q_Item_Entrada->Locate("SEQUENCIAL_ITEM_ENTRADA", chave));
                ui().OnModal<Item>("TF_Nota_Entrada_Detalhe_Item_Novo", [&](Item& t) {
                    // the rate of the taxed situation, as the clerk types it
                    t.MainTable->FieldByName("ICMS").SetValue(12);
                    t.DBEdit14Enter(t.DBEdit14);
                    t.DBEdit14Exit(t.DBEdit14);
                    ui().ClearLog();
                    ui().Click(t.B_Grava);
                    std::string t_;
                    for (auto& x : ui().Texts()) t_ += x + " | ";
                    ASSERT_TRUE(t.ModalDone()) << t_;
                });
                d.b_modifica_itemClick(d.b_modifica_item);
            });
        }
    const double primeiro =
        Scalar("SELECT SEQUENCIAL_ITEM_ENTRADA FROM (SELECT SEQUENCIAL_ITEM_ENTRADA FROM KORVA_MAT.ITEM_ENTRADA "
               "WHERE SEQUENCIAL_NOTA_ENTRADA = " + nota + " ORDER BY VALOR_TOTAL DESC) WHERE ROWNUM = 1")
            .AsFloat();
    for (const auto& linha : Rows("SELECT SEQUENCIAL_ITEM_ENTRADA, DESCONTO_NOTA, BASE_CALCULO_ICMS FROM "
                                  "KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + nota)) {
        const bool maior = linha[0].AsFloat() == primeiro;
        EXPECT_DOUBLE_EQ(linha[1].AsFloat(), maior ? 3.34 : 3.33);
        EXPECT_DOUBLE_EQ(linha[2].AsFloat(), maior ? 96.66 : 96.67);
    }
}

// The exempted ICMS by the calculation method: value 1000, base 800,
// exemption 10 %, reduction 20 %. F0 = 80, F1 = 111.11..., F2 = 22.22...
TEST_F(Situacoes, TheExemptedIcmsFollowsTheCalculationMethod) {
    erp.Script(R"(
INSERT INTO KORVA_FIS.EMPRESA_BENEFICIO_ICMS (CODIGO_EMPRESA, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_BENEFICIO) VALUES (1, '020', 'SP800001');
INSERT INTO KORVA_MAT.CATEGORIA_AJUSTES_EFD (SEQUENCIAL_CATEGORIA_ENTRADA, UF, FINALIDADE, CODIGO_AJUSTE) VALUES (1, 'SP', 'ID', 'SP10090718');
INSERT INTO KORVA_MAT.CATEGORIA_AJUSTES_EFD (SEQUENCIAL_CATEGORIA_ENTRADA, UF, FINALIDADE, CODIGO_AJUSTE) VALUES (1, 'SP', 'OU', 'SP99999999');
)");
    NotaComItem();
    const double F0 = 80, F1 = 1000.0 / 0.9 * 0.1, F2 = 0.92 * 1000 / 0.9 - 1000;
    struct Caso {
        const char* nome;
        const char* metodo;
        int exige, T, R, dif, rt;
        double ad;
        const char* suframa;
        int orgao;
        double valor;
        int motivo;  // 0: null
        const char* codigo;
        std::optional<int> validade{};  // the SUFRAMA's validity date, in days from the entry
    };
    // The stored exemption before each case: 5.00, reason 1, no code.
    const Caso casos[] = {
        {"M, T 2, resolution", "METODO_M", 1, 2, 1, 0, 0, 10, "", 0, F1, 9, "SP10090718"},
        {"M, T 2, no resolution", "METODO_M", 1, 2, 0, 0, 0, 10, "", 0, F0, 9, ""},
        {"M, T 1, no resolution", "METODO_M", 1, 1, 0, 0, 0, 10, "", 0, F0, 9, ""},
        {"M, T 1, reduction", "METODO_M", 1, 1, 1, 0, 1, 10, "", 0, F2, 9, "SP10090718"},
        {"M, T 1, deferral", "METODO_M", 1, 1, 1, 1, 0, 10, "", 0, F1, 9, "SP10090718"},
        {"M, T 1, neither: cleared", "METODO_M", 1, 1, 1, 0, 0, 10, "", 0, 0, 0, ""},
        {"M, no benefit required: cleared", "METODO_M", 0, 2, 1, 0, 0, 10, "", 0, 0, 0, ""},
        {"M, SUFRAMA: F0 reason 7 without the benefit", "METODO_M", 0, 2, 1, 0, 0, 10, "123456789", 0, F0, 7, "", 29},
        {"M, SUFRAMA valid on the entry day", "METODO_M", 0, 2, 1, 0, 0, 10, "123456789", 0, F0, 7, "", 0},
        {"M, SUFRAMA expired: cleared", "METODO_M", 0, 2, 1, 0, 0, 10, "123456789", 0, 0, 0, "", -1},
        {"M, SUFRAMA without validity: cleared", "METODO_M", 0, 2, 1, 0, 0, 10, "123456789", 0, 0, 0, ""},
        {"H, SUFRAMA and public body: reason 7", "METODO_H", 0, 2, 1, 0, 0, 10, "123456789", 1, F0, 7, "", 29},
        {"H, public body: F0 reason 8", "METODO_H", 0, 2, 1, 0, 0, 10, "", 1, F0, 8, ""},
        {"E, no resolution: unchanged", "METODO_E", 1, 2, 0, 0, 0, 10, "", 0, 5, 1, ""},
        {"E, T 2, resolution", "METODO_E", 1, 2, 1, 0, 0, 10, "", 0, F1, 9, "SP10090718"},
        {"O with SUFRAMA: unchanged", "METODO_O", 1, 2, 1, 0, 0, 10, "123456789", 0, 5, 1, ""},
        {"P without SUFRAMA", "METODO_P", 1, 2, 1, 0, 0, 10, "", 0, F1, 9, "SP10090718"},
        {"unknown method: unchanged", "METODO_X", 1, 2, 1, 0, 0, 10, "", 0, 5, 1, ""},
        {"exemption of 100 %: unchanged", "METODO_M", 1, 2, 1, 0, 0, 100, "", 0, 5, 1, ""},
    };
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        db::TQuery& n = inbound_item::Nota();
        if (n.State() == db::dsBrowse) n.Edit();
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            erp.Script(std::string("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = '") + c.metodo +
                       "'; UPDATE KORVA_FIS.EMPRESA SET EXIGE_BENEFICIO_FISCAL_ICMS = " + std::to_string(c.exige) +
                       " WHERE CODIGO_EMPRESA = 1;");
            n.FieldByName("UF_EMPRESA").SetAsString("SP");
            if (*c.suframa)
                n.FieldByName("SUFRAMA").SetAsString(c.suframa);
            else
                n.FieldByName("SUFRAMA").Clear();
            n.FieldByName("ORGAO_PUBLICO").SetValue(c.orgao);
            if (c.validade)
                n.FieldByName("DATA_VALIDADE_SUFRAMA").SetAsDateTime(n.FieldByName("DATA_ENTRADA").AsDateTime() + *c.validade);
            else
                n.FieldByName("DATA_VALIDADE_SUFRAMA").Clear();
            for (auto [col, v] : {std::pair{"VALOR_MERCADORIA", 1000.0}, {"BASE_CALCULO_ICMS", 800.0},
                                  {"ALIQUOTA_DESONERACAO", c.ad}, {"REDUCAO_ICMS", 20.0}, {"VALOR_DESONERACAO", 5.0},
                                  {"MOTIVO_DESONERACAO_ICMS", 1.0}})
                i.FieldByName(col).SetValue(v);
            i.FieldByName("POSSUI_RESOLUCAO_ICMS_SEFAZ").SetValue(c.R);
            i.FieldByName("COD_AJUSTE_ICMS_DESONERADO").Clear();
            t.V_CodigoSituacaoTributaria = "020";
            t.V_CodigoTipoTributacao = c.T;
            t.V_Diferimento = c.dif;
            t.V_CodigoTipoReducao = c.rt;
            t.calculaDesoneracaoICMS();
            EXPECT_NEAR(N(t, "VALOR_DESONERACAO"), c.valor, 1e-9);
            EXPECT_EQ(i.FieldByName("MOTIVO_DESONERACAO_ICMS").AsInteger(), c.motivo);
            EXPECT_EQ(i.FieldByName("COD_AJUSTE_ICMS_DESONERADO").AsString(), c.codigo);
        }
        // the special regime splits the ICMS: base 800 at 12 %, 10 % exempted
        erp.Script("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET POSSUI_REGIME_ESPECIAL = 1 "
                   "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1;");
        i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(std::string("000"));
        i.FieldByName("ICMS").SetValue(12);
        i.FieldByName("REDUCAO_ICMS").SetValue(0);
        i.FieldByName("ALIQUOTA_DESONERACAO").SetValue(10);
        t.verifica_situacao("000", "", "", false, false, false, false, false, false, false, false, false, false, true);
        EXPECT_DOUBLE_EQ(N(t, "VALOR_ICMS_NFE"), 86.4);
        EXPECT_DOUBLE_EQ(N(t, "VALOR_DESONERACAO"), 9.6);
        i.FieldByName("ALIQUOTA_DESONERACAO").SetValue(0);
        t.verifica_situacao("000", "", "", false, false, false, false, false, false, false, false, false, false, true);
        EXPECT_DOUBLE_EQ(N(t, "VALOR_DESONERACAO"), 0);
        n.Cancel();
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

// "Calcular" on the DIFAL tab shares the rate difference between the
// states: the double base grosses the net value up by the destination rate
// and the poverty fund; the single base takes the database's base, reduced
// for the amount only. A missing destination rate warns and zeroes.
TEST_F(ItemTela, TheDifalTabSharesTheRateDifferenceBetweenTheStates) {
    struct Caso {
        const char* nome;
        const char* forma;
        double destino, interestadual, pobreza, reducao, partilha;
        double base, inicio, fim, fcp;
    };
    const Caso casos[] = {
        // net 880.00 over 1 - 20 %: 1100.00; 20 % of it less the 120.00 of the origin
        {"double base with poverty fund", "D", 18, 12, 2, 0, 0, 1100, 0, 80, 20},
        {"double base shared 60/40", "D", 18, 12, 2, 0, 60, 1100, 32, 48, 20},
        // 900.00 after the 10 % reduction: 162.00 less the 70.00 of the origin
        {"single base reduced", "U", 18, 7, 0, 10, 0, 1000, 0, 92, 0},
        {"no destination rate", "U", 0, 7, 0, 0, 0, 0, 0, 0, 0},
    };
    NotaComItem();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec(std::string("UPDATE KORVA_MAT.FORNECEDOR SET FORMA_CALCULO_DIFAL = '") + c.forma +
             "' WHERE CODIGO_FORNECEDOR = 500");
        NoItem([&](Item& t) {
            db::TDataSet& i = *t.MainTable;
            i.FieldByName("BASE_CALCULO_ICMS").SetValue(1000);
            // 10 at 100.00: leaving the purchase quantity keeps the 1000.00
            i.FieldByName("VALOR_UNITARIO_ITEM").SetValue(100);
            i.FieldByName("VALOR_MERCADORIA").SetValue(1000);
            i.FieldByName("DIFAL_ALIQUOTA_ICMS_DESTINO").SetValue(c.destino);
            i.FieldByName("DIFAL_ALIQUOTA_INTERESTADUAL").SetValue(c.interestadual);
            i.FieldByName("DIFAL_PERCENTUAL_POBREZA").SetValue(c.pobreza);
            i.FieldByName("DIFAL_ALIQUOTA_REDUCAO_DESTINO").SetValue(c.reducao);
            i.FieldByName("CODIGO_NATUREZA_OPERACAO").SetValue(2102);
            t.habilitaAbaDifal();
            if (c.partilha > 0)
                i.FieldByName("DIFAL_PERCENTUAL_PARTILHA").SetValue(c.partilha);
            else
                i.FieldByName("DIFAL_PERCENTUAL_PARTILHA").Clear();
            ASSERT_TRUE(ui().SelectPage(t.PageControl4, t.tbDifal));
            if (c.destino == 0) ui().AnswerTo("A Alíquota UF Término não foi informada.", vcl::mrOk);
            EXPECT_TRUE(ui().Click(t.btnCalculoDifal));
            EXPECT_EQ(i.FieldByName("FORMA_CALCULO_DIFAL").AsString(), c.forma);
            EXPECT_DOUBLE_EQ(i.FieldByName("DIFAL_BASE_ICMS_DESTINO").AsFloat(), c.base);
            EXPECT_DOUBLE_EQ(i.FieldByName("DIFAL_VALOR_ICMS_INICIO").AsFloat(), c.inicio);
            EXPECT_DOUBLE_EQ(i.FieldByName("DIFAL_VALOR_ICMS_DESTINO").AsFloat(), c.fim);
            EXPECT_DOUBLE_EQ(i.FieldByName("DIFAL_VALOR_COMBATE_POBREZA").AsFloat(), c.fcp);
            i.FieldByName("QUANTIDADE_UND").SetValue(0);  // leaves without the batch check
        });
    }
}

// What the DIFAL tab computed is stored with the item.
TEST_F(ItemTela, TheDifalTabsValuesAreStoredWithTheItem) {
    NotaComItem("10");
    CfopDeEntrada(2102, "FE");
    Exec("UPDATE KORVA_MAT.FORNECEDOR SET FORMA_CALCULO_DIFAL = 'D' WHERE CODIGO_FORNECEDOR = 500");
    double base = 0, destino = 0, pobreza = 0;
    NoItem([&](Item& t) {
        db::TDataSet& i = *t.MainTable;
        i.FieldByName("DIFAL_ALIQUOTA_ICMS_DESTINO").SetValue(18);
        i.FieldByName("DIFAL_ALIQUOTA_INTERESTADUAL").SetValue(12);
        i.FieldByName("DIFAL_PERCENTUAL_POBREZA").SetValue(2);
        i.FieldByName("CODIGO_NATUREZA_OPERACAO").SetValue(2102);
        t.habilitaAbaDifal();
        i.FieldByName("DIFAL_PERCENTUAL_PARTILHA").Clear();
        ASSERT_TRUE(ui().SelectPage(t.PageControl4, t.tbDifal));
        ASSERT_TRUE(ui().Click(t.btnCalculoDifal));
        base = i.FieldByName("DIFAL_BASE_ICMS_DESTINO").AsFloat();
        destino = i.FieldByName("DIFAL_VALOR_ICMS_DESTINO").AsFloat();
        pobreza = i.FieldByName("DIFAL_VALOR_COMBATE_POBREZA").AsFloat();
        ui().ClearLog();
        ui().Click(t.B_Grava);
        std::string textos;
        for (const auto& x : ui().Log()) textos += x.text + " | ";
        EXPECT_TRUE(t.ModalDone()) << textos;
    });
    ASSERT_GT(base, 0);
    ASSERT_GT(pobreza, 0);
    const auto r = Rows("SELECT DIFAL_BASE_ICMS_DESTINO, DIFAL_VALOR_ICMS_DESTINO, DIFAL_VALOR_COMBATE_POBREZA, "
                        "FORMA_CALCULO_DIFAL, DIFAL_ALIQUOTA_ICMS_DESTINO FROM KORVA_MAT.ITEM_ENTRADA");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_DOUBLE_EQ(r[0][0].AsFloat(), base);
    EXPECT_DOUBLE_EQ(r[0][1].AsFloat(), destino);
    EXPECT_DOUBLE_EQ(r[0][2].AsFloat(), pobreza);
    EXPECT_EQ(rtl::VarToStr(r[0][3]), "D");
    EXPECT_DOUBLE_EQ(r[0][4].AsFloat(), 18);
}

// The detail re-stores every item of an imported note whose taxes change
// its cost through the item screen's unit cost, without showing it.
TEST_F(ItemTela, TheDetailRecomputesEachItemsUnitCost) {
    NotaComItem();
    LotesDoItem();
    // an IPI taxed at rate zero: its cost is worked out again
    Exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, OPERACAO, "
         "TRIBUTADO_ALIQUOTA_ZERO) VALUES ('01', 'TRIBUTADA COM ALIQUOTA ZERO', 1, 'E', 1)");
    NaDetalhe([&](Tela& d) {
        db::TQuery& i = *d.Q_Item_Entrada;
        i.Edit();
        i.FieldByName("SITUACAO_TRIBUTARIA_IPI").SetValue(std::string("01"));
        i.Post();
    });
    Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET VALOR_UNITARIO = 0");
    NaDetalhe([&](Tela& d) { d.atualizaDadosCustoMedioUnitario(); });
    EXPECT_DOUBLE_EQ(Scalar("SELECT VALOR_UNITARIO FROM KORVA_MAT.ITEM_ENTRADA").AsFloat(), 2.5);  // 25.00 over 10
}

// The CFOP and the ICMS situation code typed on the "ICMS" tab.
class CfopCst : public Situacoes {
public:
    void SetUp() override {
        Situacoes::SetUp();
        erp.Script(R"(
INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, NOME, OPERACAO) VALUES (1102, 'DE', 'COMPRA PARA COMERCIALIZACAO', 'E');
INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, NOME, OPERACAO) VALUES (2102, 'FE', 'COMPRA DE OUTRO ESTADO', 'E');
INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, NOME, OPERACAO) VALUES (3102, 'EI', 'COMPRA DO EXTERIOR', 'E');
INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, NOME, OPERACAO) VALUES (5102, 'DE', 'VENDA', 'S');
INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, NOME, OPERACAO) VALUES (1556, 'DE', 'USO E CONSUMO', 'E');
INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, NOME, OPERACAO) VALUES (1556.5, 'DE', 'USO E CONSUMO VARIANTE', 'E');
INSERT INTO KORVA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (1, 'AQUISICAO DE BENS PARA REVENDA');
INSERT INTO KORVA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (2, 'AQUISICAO DE INSUMOS');
INSERT INTO KORVA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (101, 'MERCADO INTERNO TRIBUTADO');
INSERT INTO KORVA_FIS.BASE_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) VALUES (1102, 2);
INSERT INTO KORVA_FIS.BASE_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) VALUES (1102, 1);
INSERT INTO KORVA_FIS.BASE_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) VALUES (2102, 1);
INSERT INTO KORVA_FIS.BASE_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) VALUES (3102, 1);
INSERT INTO KORVA_FIS.BASE_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) VALUES (1556, 1);
INSERT INTO KORVA_FIS.BASE_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) VALUES (1556.5, 1);
INSERT INTO KORVA_FIS.TIPO_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO) VALUES (1102, 101);
INSERT INTO KORVA_FIS.TIPO_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO) VALUES (2102, 101);
INSERT INTO KORVA_FIS.TIPO_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO) VALUES (3102, 101);
INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_REDUCAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('015', 'MONOFASICA', 0, 1);
INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_REDUCAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('053', 'MONOFASICA DIFERIDA', 0, 1);
)");
    }
    // The code typed into the edit as the clerk leaves it: entry, value, exit.
    // The exit fails to leave when the handler refuses.
    bool Digita(Item& t, vcl::TDBEdit* e, const char* coluna, const rtl::Variant& v) {
        EXPECT_TRUE(ui().SelectPage(t.PageControl4, t.tsICMS));
        EXPECT_TRUE(ui().Focus(e));
        db::TDataSet& i = *t.MainTable;
        if (i.State() == db::dsBrowse) i.Edit();
        i.FieldByName(coluna).SetValue(v);
        // left for the other code's edit
        return ui().Focus(e == t.DBEdit18 ? t.DBEdit20 : t.DBEdit18);
    }
};

TEST_F(CfopCst, TheCfopMustSuitTheStatesAndBringItsCredit) {
    struct Caso {
        const char* nome;
        const char *ufEmpresa, *ufParceiro;
        int frete, pais;
        double cfop;
        const char* mensagem;  // "" accepted
        const char* descricao;
        bool difal;
    };
    const Caso casos[] = {
        // the tab follows the typed code, also when it is refused
        {"same state, kind FE", "SP", "SP", 0, 1058, 2102, "não é de Dentro do Estado!", "", true},
        {"import, kind FE", "SP", "EX", 0, 1058, 2102, "Não pode utilizar esta CFOP, pois não é Exportação/Importação !",
         "", true},
        {"other state, kind DE", "SP", "PR", 0, 1058, 1102, "não é Fora do Estado!", "", false},
        {"outbound CFOP", "SP", "SP", 0, 1058, 5102, "O CFOP informado não é de Entrada!", "", false},
        {"no credit type", "SP", "SP", 0, 1058, 1556,
         "É necessário parametrizar a Base de Crédito e o Tipo de Crédito no cadastro de Natureza de Operação, para o "
         "CFOP 1556! Por favor, verifique!",
         "", false},
        {"same state, kind DE", "SP", "SP", 0, 1058, 1102, "", "COMPRA PARA COMERCIALIZACAO", false},
        {"other state, kind FE", "SP", "PR", 0, 1058, 2102, "", "COMPRA DE OUTRO ESTADO", true},
        {"import, kind EI", "SP", "EX", 0, 1058, 3102, "", "COMPRA DO EXTERIOR", true},
        {"freight note keeps its description", "SP", "SP", 1, 1058, 2102, "", "FRETE DIGITADO", true},
        {"country 5860: unknown CFOP", "SP", "SP", 0, 5860, 1999, "CFOP inexistente !", "", false},
        {"country 5860: no state check", "SP", "SP", 0, 5860, 2102, "", "COMPRA DE OUTRO ESTADO", true},
    };
    NotaComItem();
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        db::TQuery& n = inbound_item::Nota();
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            Exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = " + std::to_string(c.pais));
            f->Q_ConfigKorva->Close();
            f->Q_ConfigKorva->Open();
            if (n.State() == db::dsBrowse) n.Edit();
            n.FieldByName("UF_EMPRESA").SetAsString(c.ufEmpresa);
            n.FieldByName("UF_CLIENTE_FORNECEDOR").SetAsString(c.ufParceiro);
            n.FieldByName("EH_FRETE").SetValue(c.frete);
            if (i.State() == db::dsBrowse) i.Edit();
            i.FieldByName("DESCRICAO_NATUREZA_OPERACAO").SetAsString("FRETE DIGITADO");
            for (const char* col : {"CODIGO_BASE_CREDITO", "CODIGO_TIPO_CREDITO", "CODIGO_NATUREZA_OPERACAO"})
                i.FieldByName(col).Clear();
            ui().ClearLog();
            EXPECT_EQ(Digita(t, t.DBEdit18, "CODIGO_NATUREZA_OPERACAO", c.cfop), !*c.mensagem);
            EXPECT_DOUBLE_EQ(i.FieldByName("CODIGO_NATUREZA_OPERACAO").AsFloat(), c.cfop);
            EXPECT_EQ(t.tbDifal->TabVisible(), c.difal);
            if (*c.mensagem) {
                EXPECT_TRUE(ui().Shown(c.mensagem)) << (ui().Texts().empty() ? "" : ui().Texts().back());
                EXPECT_EQ(t.ActiveControl(), t.DBEdit18);
                continue;
            }
            EXPECT_TRUE(ui().Texts().empty()) << ui().Texts().front();
            EXPECT_EQ(i.FieldByName("DESCRICAO_NATUREZA_OPERACAO").AsString(), c.descricao);
            if (c.pais != 5860) {
                EXPECT_DOUBLE_EQ(i.FieldByName("CODIGO_BASE_CREDITO").AsFloat(), 1);  // the smallest
                EXPECT_DOUBLE_EQ(i.FieldByName("CODIGO_TIPO_CREDITO").AsFloat(), 101);
            }
        }
        Exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = 1058");
        f->Q_ConfigKorva->Close();
        f->Q_ConfigKorva->Open();
        // an unchanged CFOP keeps a credit base the clerk chose; an empty one is cleared
        i.FieldByName("CODIGO_BASE_CREDITO").SetValue(2);
        Digita(t, t.DBEdit18, "CODIGO_NATUREZA_OPERACAO", 2102);
        EXPECT_DOUBLE_EQ(i.FieldByName("CODIGO_BASE_CREDITO").AsFloat(), 2);
        Digita(t, t.DBEdit18, "CODIGO_NATUREZA_OPERACAO", rtl::Variant());
        EXPECT_TRUE(i.FieldByName("CODIGO_NATUREZA_OPERACAO").IsNull());
        EXPECT_FALSE(t.tbDifal->TabVisible());
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

TEST_F(CfopCst, TheSituationCodeChangeResetsTheReleaseAndGuardsTheMonophasicLine) {
    NotaComItem();
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        db::TQuery& n = inbound_item::Nota();
        if (n.State() == db::dsBrowse) n.Edit();
        n.FieldByName("UF_EMPRESA").SetAsString("SP");
        n.FieldByName("UF_CLIENTE_FORNECEDOR").SetAsString("SP");
        i.FieldByName("CODIGO_NATUREZA_OPERACAO").SetValue(1102);
        // only digits reach the edit
        ASSERT_TRUE(ui().SelectPage(t.PageControl4, t.tsICMS));
        i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").Clear();
        ASSERT_TRUE(ui().Type(t.DBEdit20, "0a2-0"));
        EXPECT_EQ(t.DBEdit20->Text(), "020");
        // the same code keeps a ticked ICMS release, another unticks it
        Digita(t, t.DBEdit20, "CODIGO_SITUACAO_TRIBUTARIA", std::string("000"));
        i.FieldByName("LIBERADO_VALOR_ICMS_NFE1").SetValue(1);
        i.FieldByName("VALOR_ICMS_DESTACADO_NFE").SetValue(7);
        Digita(t, t.DBEdit20, "CODIGO_SITUACAO_TRIBUTARIA", std::string("000"));
        EXPECT_TRUE(t.chkLiberadoICMS->Checked());
        EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_ICMS_DESTACADO_NFE").AsFloat(), 7);
        Digita(t, t.DBEdit20, "CODIGO_SITUACAO_TRIBUTARIA", std::string("020"));
        EXPECT_FALSE(t.chkLiberadoICMS->Checked());
        EXPECT_EQ(i.FieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").AsString(), "REDUCAO");
        EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_ICMS_DESTACADO_NFE").AsFloat(), 0);
        EXPECT_DOUBLE_EQ(i.FieldByName("MOTREDADREM").AsFloat(), 9);
        EXPECT_EQ(t.V_CodigoTipoTributacao, 1);
        // an item that was not monophasic cannot become one while edited
        ui().ClearLog();
        EXPECT_FALSE(Digita(t, t.DBEdit20, "CODIGO_SITUACAO_TRIBUTARIA", std::string("015")));
        EXPECT_TRUE(ui().Shown("NÃO é de Tributação Monofásica e não pode ser modificada"));
        EXPECT_EQ(t.ActiveControl(), t.DBEdit20);
        // one that was may move within the line, not out of it
        t.V_SituacaoTributariaIcmsOrigemMonofasica = true;
        ui().ClearLog();
        Digita(t, t.DBEdit20, "CODIGO_SITUACAO_TRIBUTARIA", std::string("053"));
        EXPECT_FALSE(ui().Shown("Monofásica"));
        EXPECT_TRUE(t.V_TributacaoMonofasica);
        EXPECT_FALSE(Digita(t, t.DBEdit20, "CODIGO_SITUACAO_TRIBUTARIA", std::string("000")));
        EXPECT_TRUE(ui().Shown("é de Tributação Monofásica e não pode ser modificada para outra"));
        // "090" on a transfer category opens the rate and base and closes the observation box
        t.V_SituacaoTributariaIcmsOrigemMonofasica = false;
        Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET NOTA_TRANSFERENCIA_ICMS = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
        t.Q_Categoria->Close();
        t.Q_Categoria->Open();
        Digita(t, t.DBEdit20, "CODIGO_SITUACAO_TRIBUTARIA", std::string("090"));
        EXPECT_TRUE(t.vHabilitaCheck);
        EXPECT_TRUE(t.DBEdit4->Enabled());
        EXPECT_TRUE(t.DBEdit43->Enabled());
        EXPECT_FALSE(t.dbCheckImprimeObsLivros->Enabled());
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

TEST_F(CfopCst, TheExemptionEditsFollowTheRegimeTheReasonAndTheRelease) {
    struct Caso {
        const char* nome;
        int regime;
        bool motivo, liberado;
        bool aliquota, valor, zera;
    };
    const Caso casos[] = {
        {"special regime", 1, false, false, true, false, false},
        {"special regime, released", 1, false, true, true, true, false},
        {"reason without the report", 0, true, false, false, false, false},
        // the zeroed box's click then locks the value edit
        {"nothing: zeroed", 0, false, true, false, false, true},
    };
    NotaComItem();
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            i.FieldByName("ALIQUOTA_DESONERACAO").SetValue(4);
            i.FieldByName("VALOR_DESONERACAO").SetValue(40);
            if (c.motivo)
                i.FieldByName("MOTIVO_DESONERACAO_ICMS").SetValue(9);
            else
                i.FieldByName("MOTIVO_DESONERACAO_ICMS").Clear();
            t.chkLiberadaValorDesoneracao->SetChecked(c.liberado);
            t.habilitaCamposDesoneracao(t.Edt_AliquotaDesoneracao, t.Edt_ValorDesoneracao,
                                        t.chkLiberadaValorDesoneracao, c.regime);
            EXPECT_EQ(t.Edt_AliquotaDesoneracao->Enabled(), c.aliquota);
            EXPECT_EQ(t.chkLiberadaValorDesoneracao->Enabled(), c.aliquota);
            EXPECT_EQ(t.Edt_ValorDesoneracao->Enabled(), c.valor);
            EXPECT_EQ(t.Edt_ValorDesoneracao->Color,
                      c.zera ? vcl::clBtnFace : c.valor ? vcl::clWindow : vcl::clMenu);
            EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_DESONERACAO").AsFloat(), c.zera ? 0 : 40);
            EXPECT_DOUBLE_EQ(i.FieldByName("ALIQUOTA_DESONERACAO").AsFloat(), c.zera ? 0 : 4);
        }
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

// A new item takes the CFOP of the note's last item and runs its exit at
// once: the credit type comes along, and a CFOP without one shows its
// message and still opens the new item with it.
TEST_F(CfopCst, ANewItemTakesTheLastItemsCfopThroughItsExit) {
    struct Caso {
        double cfop;
        const char* tipo;  // the credit type the new item carries
        const char* descricao;
        const char* recusa;  // the refusal's end, naming the CFOP as registered; null for none
    };
    const Caso casos[] = {{1102, "101", "MERCADO INTERNO TRIBUTADO", nullptr},
                          {1556, "", "", "para o CFOP 1556!"},
                          {1556.5, "", "", "para o CFOP 1556,5!"}};
    NotaComItem();
    LotesDoItem();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cfop);
        // the item was stored while its CFOP still allowed the item's credit
        // type; the register is changed afterwards
        if (c.recusa)
            Exec("INSERT INTO KORVA_FIS.TIPO_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO) VALUES (" +
                 std::to_string(c.cfop) + ", 101)");
        NaDetalhe([&](Tela& d) {
            db::TQuery& i = *d.Q_Item_Entrada;
            i.Edit();
            i.FieldByName("CODIGO_NATUREZA_OPERACAO").SetValue(c.cfop);
            i.Post();
        });
        if (c.recusa)
            Exec("DELETE FROM KORVA_FIS.TIPO_CREDITO_CFOP WHERE CODIGO_NATUREZA_OPERACAO = " + std::to_string(c.cfop));
        ASSERT_EQ(Scalar("SELECT CODIGO_NATUREZA_OPERACAO FROM KORVA_MAT.ITEM_ENTRADA").AsFloat(), c.cfop);
        ui().ClearLog();
        if (c.recusa) ui().AnswerTo("É necessário parametrizar a Base de Crédito", vcl::mrOk);
        NoItem(
            [&](Item& t) {
                EXPECT_EQ(ui().Shown(c.recusa ? c.recusa : "para o CFOP"), c.recusa != nullptr);
                EXPECT_EQ(t.MainTable->FieldByName("CODIGO_NATUREZA_OPERACAO").AsFloat(), c.cfop);
                EXPECT_EQ(t.MainTable->FieldByName("CODIGO_TIPO_CREDITO").AsString(), c.tipo);
                EXPECT_EQ(t.MainTable->FieldByName("DESCRICAO_TIPO_CREDITO").AsString(), c.descricao);
            },
            true);
    }
}


TEST_F(IcmsCampos, TheValueFieldsResetTheirBoxesAndRecompute) {
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        Tributado(t);
        ASSERT_DOUBLE_EQ(N(t, "VALOR_ICMS_NFE"), 120);
        // the rate left as it was still recomputes a computed value ...
        i.FieldByName("VALOR_ICMS_NFE").SetValue(5);
        Passa(t.DBEdit4);
        EXPECT_DOUBLE_EQ(N(t, "VALOR_ICMS_NFE"), 120);
        // ... and leaves a released one alone
        t.chkLiberadoICMS->SetChecked(true);
        i.FieldByName("VALOR_ICMS_NFE").SetValue(50);
        Passa(t.DBEdit4);
        EXPECT_DOUBLE_EQ(N(t, "VALOR_ICMS_NFE"), 50);
        EXPECT_DOUBLE_EQ(N(t, "LIBERADO_VALOR_ICMS_NFE"), 1);
        // a new rate takes the release back first
        Passa(t.DBEdit4, [&] { i.FieldByName("ICMS").SetValue(7); });
        EXPECT_FALSE(t.chkLiberadoICMS->Checked());
        EXPECT_DOUBLE_EQ(N(t, "LIBERADO_VALOR_ICMS_NFE"), 0);
        EXPECT_DOUBLE_EQ(N(t, "VALOR_ICMS_NFE"), 70);
        // the base left as it was keeps the PIS release; emptied it counts
        // as a new base of 0 and takes back the ICMS, PIS and COFINS releases
        i.FieldByName("SITUACAO_TRIBUTARIA_PIS").SetValue(std::string("50"));
        for (vcl::TDBCheckBox* c : {t.chkLiberadoICMS, t.chkLiberadoPIS, t.chkLiberadoCOFINS}) c->SetChecked(true);
        Passa(t.DBEdit43);
        EXPECT_TRUE(t.chkLiberadoPIS->Checked());
        Passa(t.DBEdit43, [&] { i.FieldByName("BASE_CALCULO_ICMS").Clear(); });
        for (vcl::TDBCheckBox* c : {t.chkLiberadoICMS, t.chkLiberadoPIS, t.chkLiberadoCOFINS})
            EXPECT_FALSE(c->Checked()) << c->Name();
        EXPECT_DOUBLE_EQ(N(t, "VALOR_ICMS_NFE"), 70);
        // a reduction on a reducing situation rebuilds base and value
        i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(std::string("020"));
        Passa(t.DBEdit16, [&] { i.FieldByName("REDUCAO_ICMS").SetValue(40); });
        EXPECT_DOUBLE_EQ(N(t, "BASE_CALCULO_ICMS"), 600);
        EXPECT_DOUBLE_EQ(N(t, "VALOR_ICMS_NFE"), 42);
        // the computed value is highlighted too
        EXPECT_DOUBLE_EQ(N(t, "VALOR_ICMS_DESTACADO_NFE"), 42);
        // a taxed item's typed ICMS value reaches the highlighted ICMS at
        // every keystroke
        i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(std::string("000"));
        Verifica(t, false);
        t.chkLiberadoICMS->SetChecked(true);
        ASSERT_FALSE(t.DBEdit44->ReadOnly);
        ASSERT_TRUE(ui().SelectPage(t.PageControl4, t.tsICMS));
        i.FieldByName("VALOR_ICMS_NFE").Clear();
        ASSERT_TRUE(ui().Type(t.DBEdit44, "3"));
        EXPECT_DOUBLE_EQ(N(t, "VALOR_ICMS_DESTACADO_NFE"), 3);
        ASSERT_TRUE(ui().Type(t.DBEdit44, "3"));
        EXPECT_DOUBLE_EQ(N(t, "VALOR_ICMS_DESTACADO_NFE"), 33);
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

// Each box ticked from code with the code it needs present and absent: the
// amount's edit released (light yellow) or the box refused and the edit
// locked; the stored column follows the box.
TEST_F(IcmsCampos, TheLiberationBoxesReleaseOrRefuse) {
    struct Caso {
        const char* nome;
        vcl::TDBCheckBox* Item::*caixa;
        const char* coluna;  // the code or amount the release needs
        rtl::Variant valor;
        vcl::TDBEdit* Item::*edit;
        bool liberado;
    };
    const Caso casos[] = {
        {"ICMS value", &Item::chkLiberadoICMS, "CODIGO_SITUACAO_TRIBUTARIA", std::string("000"), &Item::DBEdit44, true},
        {"ICMS value without CST", &Item::chkLiberadoICMS, "CODIGO_SITUACAO_TRIBUTARIA", rtl::Variant(),
         &Item::DBEdit44, false},
        {"exemption", &Item::chkLiberadaValorDesoneracao, "CODIGO_SITUACAO_TRIBUTARIA", std::string("000"),
         &Item::Edt_ValorDesoneracao, true},
        {"exemption without CST", &Item::chkLiberadaValorDesoneracao, "CODIGO_SITUACAO_TRIBUTARIA", rtl::Variant(),
         &Item::Edt_ValorDesoneracao, false},
        {"IPI value", &Item::chkLiberadoIPI, "SITUACAO_TRIBUTARIA_IPI", std::string("00"), &Item::DBEdit48, true},
        {"IPI without CST", &Item::chkLiberadoIPI, "SITUACAO_TRIBUTARIA_IPI", rtl::Variant(), &Item::DBEdit5, false},
        {"PIS value", &Item::chkLiberadoPIS, "SITUACAO_TRIBUTARIA_PIS", std::string("50"), &Item::DBEdit56, true},
        {"COFINS value", &Item::chkLiberadoCOFINS, "SITUACAO_TRIBUTARIA_PIS", std::string("50"), &Item::DBEdit57, true},
        {"PIS without CST", &Item::chkLiberadoPIS, "SITUACAO_TRIBUTARIA_PIS", rtl::Variant(), &Item::DBEdit56, false},
        {"ISS value", &Item::chkLiberadoISS, "BASE_CALCULO_ISS", 100, &Item::DBEdit60, true},
        {"ISS on base 0", &Item::chkLiberadoISS, "BASE_CALCULO_ISS", 0, &Item::DBEdit60, false},
        {"ICMS base", &Item::chkLiberadaBaseICMS, "CODIGO_SITUACAO_TRIBUTARIA", std::string("000"), &Item::DBEdit43,
         true},
    };
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        Tributado(t);
        i.FieldByName("ALIQUOTA_ISS").SetValue(5);
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            vcl::TDBCheckBox* caixa = t.*c.caixa;
            vcl::TDBEdit* e = t.*c.edit;
            caixa->SetChecked(false);
            i.FieldByName(c.coluna).SetValue(c.valor);
            caixa->SetChecked(true);
            EXPECT_EQ(caixa->Checked(), c.liberado);
            EXPECT_DOUBLE_EQ(N(t, caixa->DataField().c_str()), c.liberado ? 1 : 0);
            EXPECT_EQ(e->ReadOnly, !c.liberado);
            EXPECT_EQ(e->Color, c.liberado ? inbound_item::kAmarelo : vcl::clBtnFace);
            if (std::string(c.nome) == "PIS without CST") {
                EXPECT_TRUE(t.DBEdit57->ReadOnly);
            }
            caixa->SetChecked(false);
        }
        // the stored flags the save writes follow their boxes
        i.FieldByName("SITUACAO_TRIBUTARIA_PIS").SetValue(std::string("50"));
        t.chkLiberadoCOFINS->SetChecked(true);
        EXPECT_DOUBLE_EQ(N(t, "LIBERADO_VALOR_COFINS_NFE"), 1);
        EXPECT_DOUBLE_EQ(N(t, "LIBERADO_VALOR_PIS_NFE"), 0);
        // unticked from code the typed value stays; unticked by the clerk
        // it is computed again
        Tributado(t);
        ASSERT_TRUE(ui().SelectPage(t.PageControl4, t.tsICMS));
        ASSERT_TRUE(ui().Click(t.chkLiberadoICMS));
        ASSERT_TRUE(t.chkLiberadoICMS->Checked());
        EXPECT_EQ(t.ActiveControl(), t.DBEdit44);
        i.FieldByName("VALOR_ICMS_NFE").SetValue(50);
        t.chkLiberadoICMS->SetChecked(false);
        EXPECT_DOUBLE_EQ(N(t, "VALOR_ICMS_NFE"), 50);
        t.chkLiberadoICMS->SetChecked(true);
        ASSERT_TRUE(ui().Click(t.chkLiberadoICMS));
        EXPECT_FALSE(t.chkLiberadoICMS->Checked());
        EXPECT_DOUBLE_EQ(N(t, "VALOR_ICMS_NFE"), 120);
        // the clerk releasing the base takes back the value's release
        t.chkLiberadoICMS->SetChecked(true);
        ASSERT_TRUE(ui().Click(t.chkLiberadaBaseICMS));
        EXPECT_TRUE(t.chkLiberadaBaseICMS->Checked());
        EXPECT_FALSE(t.chkLiberadoICMS->Checked());
        EXPECT_DOUBLE_EQ(N(t, "TRIBUTACAO_ALTERADA_MANUAL"), 1);
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

// The observation CST's description, the observation box opening its group
// (the price-list boxes only re-apply it) and the asset locations' footer.
TEST_F(IcmsCampos, TheObservationGroupAndTheLocationFooter) {
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        ASSERT_TRUE(ui().SelectPage(t.PageControl4, t.tsICMS));
        t.dbCheckImprimeObsLivros->SetEnabled(true);
        ASSERT_TRUE(ui().Click(t.dbCheckImprimeObsLivros));
        EXPECT_TRUE(t.DBEditCSTOBS->Enabled());
        EXPECT_TRUE(t.b_cst_obsicms->Enabled());
        t.ckbBaseICMSPauta->SetChecked(true);
        EXPECT_TRUE(t.DBEditCSTOBS->Enabled());
        for (auto [cst, descricao] : {std::pair{"020", "REDUCAO"}, std::pair{"777", ""}}) {
            i.FieldByName("IMPRIME_OBS_CST_ICMS_NOTA").SetValue(std::string(cst));
            t.DBEditCSTOBSExit(t.DBEditCSTOBS);
            EXPECT_EQ(i.FieldByName("DESC_CST_OBS_ICMS").AsString(), descricao);
        }
        i.FieldByName("IMPRIME_OBS_CST_ICMS_NOTA").Clear();
        EXPECT_THROW(t.DBEditCSTOBSExit(t.DBEditCSTOBS), rtl::EAbort);
        EXPECT_TRUE(i.FieldByName("DESC_CST_OBS_ICMS").IsNull());
        // unticked, the group closes and empties
        i.FieldByName("IMPRIME_OBS_ALIQUOTA_ICMS").SetValue(12);
        ASSERT_TRUE(ui().Click(t.dbCheckImprimeObsLivros));
        EXPECT_FALSE(t.DBEditCSTOBS->Enabled());
        EXPECT_DOUBLE_EQ(N(t, "IMPRIME_OBS_ALIQUOTA_ICMS"), 0);
        t.ckbBaseICMSPauta->SetChecked(false);
        EXPECT_FALSE(t.DBEditCSTOBS->Enabled());
        // the footer sum over the purchase quantity (10) warns, up to it not
        auto& soma = *t.cxGrid1DBTableView1->DataController.Summary.FooterSummaryItems.Items(0);
        for (auto [quantidade, avisa] : {std::pair{12.0, true}, std::pair{10.0, false}, std::pair{0.0, false}}) {
            ui().ClearLog();
            std::string texto;
            if (avisa) ui().AnswerTo("não poderá ultrapassar", vcl::mrOk);
            soma.OnGetText(&soma, quantidade, true, texto);
            EXPECT_EQ(ui().Shown("A soma das quantidades não poderá ultrapassar a quantidade Compra do Item da Nota! "),
                      avisa);
            EXPECT_DOUBLE_EQ(inbound_item::Numero(t.qtde_objeto), quantidade);
        }
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

// The purchase quantity of material 9 (stock unit KG) bought in boxes of 12
// or half-kilo bags: the stock quantity by the unit's factor, the releases
// taken back only when the quantity changed.
class Quantidades : public Situacoes {
public:
    void SetUp() override {
        Situacoes::SetUp();
        erp.Script(R"(
INSERT INTO KORVA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('CX', 'CAIXA 12 KG');
INSERT INTO KORVA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('MK', 'MEIO QUILO');
INSERT INTO KORVA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO) VALUES ('9', 'CX', 12);
INSERT INTO KORVA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO) VALUES ('9', 'MK', 0.5);
)");
        NotaComItem();
    }
};

TEST_F(Quantidades, TheStockQuantityFollowsTheUnitsFactor) {
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        // the combo lists the units the material converts from
        EXPECT_EQ(t.Q_Unidade->RecordCount(), 2);
        struct Caso {
            const char* unidade;
            double compra, estoque;
            bool calcula;
        };
        // a unit without a conversion ("UN") has no factor: no stock quantity
        const Caso casos[] = {{"CX", 10, 120, true}, {"MK", 10, 5, true}, {"KG", 7, 7, true}, {"CX", 3, 7, false},
                              {"UN", 4, 0, true}};
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.unidade);
            t.vCalculaQtdeEstoque = c.calcula;
            t.DBEdit13Enter(t.DBEdit13);
            i.FieldByName("CODIGO_UNIDADE_MEDIDA").SetValue(std::string(c.unidade));
            i.FieldByName("QUANTIDADE_CONVERSAO").SetValue(c.compra);
            t.DBEdit13Exit(t.DBEdit13);
            EXPECT_DOUBLE_EQ(N(t, "QUANTIDADE_UND"), c.estoque);
        }
        // another unit picked in the combo recomputes at once
        t.vCalculaQtdeEstoque = true;
        i.FieldByName("CODIGO_UNIDADE_MEDIDA").SetValue(std::string("MK"));
        t.DBLookupComboBox1->OnCloseUp(t.DBLookupComboBox1);
        EXPECT_DOUBLE_EQ(N(t, "QUANTIDADE_UND"), 2);  // 4 half kilos
        // one unit of an asset category opens "Agregado", two close it
        Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1, OPERACAO_CONTROLE_PATRIMONIAL = 'A' "
             "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
        ui().AnswerAlways("A soma das quantidades informada", vcl::mrYes);
        for (auto [compra, agregado] : {std::pair{1.0, true}, std::pair{2.0, false}}) {
            i.FieldByName("QUANTIDADE_CONVERSAO").SetValue(compra);
            t.DBEdit13Exit(t.DBEdit13);
            EXPECT_EQ(t.tsAgregado->TabVisible(), agregado);
        }
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

// A unit the material does not convert from leaves the item without a stock
// quantity (not the one of the unit picked before), and the save refuses
// it; the stored item keeps its own.
TEST_F(Quantidades, AUnitWithoutAConversionLeavesNoStockQuantityToSave) {
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        t.vCalculaQtdeEstoque = true;
        for (auto [unidade, estoque] : {std::pair{"CX", 48.0}, std::pair{"UN", 0.0}}) {
            SCOPED_TRACE(unidade);
            t.DBEdit13Enter(t.DBEdit13);
            i.FieldByName("CODIGO_UNIDADE_MEDIDA").SetValue(std::string(unidade));
            i.FieldByName("QUANTIDADE_CONVERSAO").SetValue(4);
            t.DBEdit13Exit(t.DBEdit13);
            EXPECT_DOUBLE_EQ(N(t, "QUANTIDADE_UND"), estoque);
        }
        ui().ClearLog();
        ui().AnswerAlways("Quantidade de estoque deve ser maior que ZERO!", vcl::mrOk);
        ui().Click(t.B_Grava);
        EXPECT_TRUE(ui().Shown("Quantidade de estoque deve ser maior que ZERO!"));
        EXPECT_FALSE(t.ModalDone());
    });
    EXPECT_DOUBLE_EQ(Scalar("SELECT QUANTIDADE_UND FROM KORVA_MAT.ITEM_ENTRADA").AsFloat(), 10);
}

TEST_F(Quantidades, AChangedQuantityTakesTheReleasesBackOnce) {
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        i.FieldByName("CODIGO_UNIDADE_MEDIDA").SetValue(std::string("KG"));
        i.FieldByName("VALOR_UNITARIO_ITEM").SetValue(100);
        i.FieldByName("QUANTIDADE_CONVERSAO").SetValue(10);
        i.FieldByName("ICMS").SetValue(12);
        t.vCalculaQtdeEstoque = true;
        t.DBEdit13Enter(t.DBEdit13);
        t.DBEdit13Exit(t.DBEdit13);
        ASSERT_DOUBLE_EQ(N(t, "VALOR_MERCADORIA"), 1000);
        // unchanged: the typed ICMS stays released
        t.chkLiberadoICMS->SetChecked(true);
        i.FieldByName("VALOR_ICMS_NFE").SetValue(50);
        t.DBEdit13Enter(t.DBEdit13);
        t.DBEdit13Exit(t.DBEdit13);
        EXPECT_TRUE(t.chkLiberadoICMS->Checked());
        EXPECT_DOUBLE_EQ(N(t, "VALOR_ICMS_NFE"), 50);
        // 10 -> 11: unticked and recomputed on 1100.00
        t.DBEdit13Enter(t.DBEdit13);
        i.FieldByName("QUANTIDADE_CONVERSAO").SetValue(11);
        t.DBEdit13Exit(t.DBEdit13);
        EXPECT_FALSE(t.chkLiberadoICMS->Checked());
        EXPECT_DOUBLE_EQ(N(t, "QUANTIDADE_UND"), 11);
        EXPECT_DOUBLE_EQ(N(t, "VALOR_MERCADORIA"), 1100);
        EXPECT_DOUBLE_EQ(N(t, "VALOR_ICMS_NFE"), 132);
        // leaving again without typing releases nothing
        t.chkLiberadoICMS->SetChecked(true);
        t.DBEdit13Exit(t.DBEdit13);
        EXPECT_TRUE(t.chkLiberadoICMS->Checked());
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

// The supplier's own code on a new item: the material of supplier 500's
// mapping with its stock unit and its name, purchase unit and warehouse; another supplier's code refused; a
// material without a warehouse stops the exit.
TEST_F(Quantidades, TheSuppliersCodeFindsTheMaterial) {
    Exec("INSERT INTO KORVA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_MATERIAL, CODIGO_FORNECEDOR, "
         "CODIGO_MATERIAL_FORNECEDOR) VALUES (1, 10, 500, 'FAB-10')");
    Exec("INSERT INTO KORVA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_MATERIAL, CODIGO_FORNECEDOR, "
         "CODIGO_MATERIAL_FORNECEDOR) VALUES (2, 9, 501, 'FAB-9')");
    Exec("UPDATE KORVA_MAT.MATERIAL SET CODIGO_ALMOXARIFADO = 3 WHERE CODIGO_MATERIAL = '10'");
    Exec("INSERT INTO KORVA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'UNIDADE')");
    NoItem(
        [&](Item& t) {
            db::TQuery& i = *t.MainTable;
            ASSERT_EQ(i.State(), db::dsInsert);
            t.Edit1->SetText("FAB-10");
            t.Edit1Exit(t.Edit1);
            EXPECT_EQ(i.FieldByName("CODIGO_MATERIAL").AsString(), "10");
            EXPECT_EQ(i.FieldByName("NOME_MATERIAL").AsString(), "MANUTENCAO");
            EXPECT_EQ(i.FieldByName("CODIGO_MATERIAL_FORNECEDOR").AsString(), "FAB-10");
            EXPECT_EQ(i.FieldByName("UNIDADE_ENTRADA").AsString(), "UN");
            EXPECT_EQ(i.FieldByName("DESC_UNIDADE_ENTRADA").AsString(), "UNIDADE");
            EXPECT_EQ(i.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString(), "UN");
            EXPECT_EQ(i.FieldByName("CODIGO_ALMOXARIFADO").AsInteger(), 3);
            ui().ClearLog();
            t.Edit1->SetText("FAB-9");
            ui().AnswerTo("Código Material Fornecedor não Cadastrado !", vcl::mrOk);
            t.Edit1Exit(t.Edit1);
            EXPECT_TRUE(ui().Shown("Código Material Fornecedor não Cadastrado !"));
            EXPECT_EQ(i.FieldByName("CODIGO_MATERIAL").AsString(), "10");
            Exec("UPDATE KORVA_MAT.MATERIAL SET CODIGO_ALMOXARIFADO = NULL WHERE CODIGO_MATERIAL = '10'");
            t.Edit1->SetText("FAB-10");
            ui().AnswerTo("Este material não possui almoxarifado !", vcl::mrOk);
            EXPECT_THROW(t.Edit1Exit(t.Edit1), rtl::EAbort);
        },
        true);
}

// The warehouse by the invoice's company and the material's stock rows; the
// direct application refused for a product and forced by a material's flag;
// unticked without distributions it closes the distribution tab.
TEST_F(Quantidades, TheWarehouseAndTheDirectApplication) {
    erp.Script(R"(
INSERT INTO KORVA_MAT.ALMOXARIFADO (ID_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (5, 'OUTRA EMPRESA', 2);
INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (5, 9, 1);
INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, UTILIZA_LOTE_VALIDADE, TIPO_MATERIAL) VALUES ('11', 'LINGUICA', 'KG', 'N', 'P');
INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, UTILIZA_LOTE_VALIDADE, TIPO_MATERIAL, APLICACAO_DIRETA) VALUES ('12', 'GRAXA', 'KG', 'N', 'M', 1);
)");
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        t.DBEdit11->SetEnabled(true);
        for (auto [almoxarifado, nome] : {std::pair{4, "FILIAL"}, std::pair{0, ""}}) {
            i.FieldByName("CODIGO_ALMOXARIFADO").SetValue(almoxarifado);
            t.DBEdit11Exit(t.DBEdit11);
            EXPECT_EQ(i.FieldByName("NOME_ALMOXARIFADO").AsString(), nome);
        }
        i.FieldByName("CODIGO_ALMOXARIFADO").SetValue(5);
        ui().AnswerTo("não pertence a empresa", vcl::mrOk);
        EXPECT_THROW(t.DBEdit11Exit(t.DBEdit11), rtl::EAbort);
        i.FieldByName("CODIGO_ALMOXARIFADO").SetValue(3);
        // a product may not be applied directly (the materials put in as a
        // new item's entry would)
        i.FieldByName("CODIGO_MATERIAL").ReadOnly = false;
        i.FieldByName("CODIGO_MATERIAL").SetValue(std::string("11"));
        ui().AnswerTo("se trata de um produto", vcl::mrOk);
        EXPECT_THROW(i.FieldByName("APLICACAO_DIRETA").SetValue(1), rtl::EAbort);
        EXPECT_TRUE(ui().Shown("Aplicação Direta somente é permitido para Material e Serviço"));
        EXPECT_FALSE(t.cbTipoAplicacao->Checked());
        EXPECT_DOUBLE_EQ(N(t, "APLICACAO_DIRETA"), 0);
        // a material with the flag is forced and locked; a service is left free
        i.FieldByName("CODIGO_MATERIAL").SetValue(std::string("12"));
        t.VerificaAplicacaoDireta();
        EXPECT_TRUE(t.cbTipoAplicacao->Checked());
        EXPECT_FALSE(t.cbTipoAplicacao->Enabled());
        t.cbTipoAplicacao->SetEnabled(true);
        i.FieldByName("CODIGO_MATERIAL").SetValue(std::string("10"));
        t.VerificaAplicacaoDireta();
        EXPECT_TRUE(t.cbTipoAplicacao->Enabled());
        // unticked (no distribution made) the distribution tab goes
        EXPECT_TRUE(t.TabSheet2->TabVisible());
        ASSERT_TRUE(ui().Click(t.cbTipoAplicacao));
        EXPECT_FALSE(t.cbTipoAplicacao->Checked());
        EXPECT_FALSE(t.TabSheet2->TabVisible());
        EXPECT_FALSE(t.DBMemo1->Enabled());
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

// The apportionment table (on the unified chart of accounts) rebuilds the
// item's distribution to the cent;
// once lines exist the direct application can no longer be unticked, and a
// table code that is no number applies nothing.
TEST_F(Quantidades, TheApportionmentTableDistributesTheItem) {
    erp.Script(R"(
UPDATE KORVA_MAT.MATERIAL SET UTILIZA_LOTE_VALIDADE = 'N' WHERE CODIGO_MATERIAL = '9';
UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1;
INSERT INTO KORVA_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (7, 'ABATE 60/40');
INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (11, 'INSUMOS DO ABATE');
INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (12, 'INSUMOS DA DESOSSA');
INSERT INTO KORVA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (1, 7, 11, 100, 60);
INSERT INTO KORVA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (2, 7, 12, 200, 40);
)");
    const std::string linhas = "SELECT COUNT(*) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                               std::to_string(int64_t(nota_));
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        i.FieldByName("CODIGO_UNIDADE_MEDIDA").SetValue(std::string("KG"));
        i.FieldByName("VALOR_UNITARIO_ITEM").SetValue(1.0007);
        i.FieldByName("QUANTIDADE_CONVERSAO").SetValue(10);
        t.DBEdit13Exit(t.DBEdit13);
        ASSERT_TRUE(ui().Click(t.cbTipoAplicacao));
        ASSERT_TRUE(t.cbTipoAplicacao->Checked());
        ASSERT_TRUE(ui().SelectPage(t.PageControl1, t.TabSheet2));
        ASSERT_TRUE(ui().Type(t.Edit2, "7"));
        ASSERT_TRUE(ui().Focus(t.cxGridDistribuicao));
        EXPECT_EQ(t.Label29->Caption(), "ABATE 60/40");
        // applied twice: the second run replaces the first
        ui().AnswerAlways("Deseja incluir a Distribuição Financeira com base na Tabela ABATE 60/40?", vcl::mrYes);
        for (int vez = 0; vez < 2; ++vez) {
            SCOPED_TRACE(vez);
            ASSERT_TRUE(ui().Click(t.SpeedButton2));
            EXPECT_EQ(Scalar(linhas).AsInteger(), 2);
            EXPECT_EQ(t.Q_Objeto_Custo_Empenho->RecordCount(), 2);
        }
        const double total = N(t, "VALOR_TOTAL");
        EXPECT_DOUBLE_EQ(total, 10.01);
        EXPECT_EQ(Scalar(linhas + " AND CODIGO_OBJETO_CUSTO = 100 AND CODIGO_EMPENHO = 11 AND VALOR = 6.01").AsInteger(), 1);
        EXPECT_EQ(Scalar(linhas + " AND CODIGO_OBJETO_CUSTO = 200 AND CODIGO_EMPENHO = 12 AND VALOR = 4").AsInteger(), 1);
        // the lines keep the box ticked
        ui().AnswerTo("existe uma ou mais distribuições financeiras", vcl::mrOk);
        EXPECT_THROW(i.FieldByName("APLICACAO_DIRETA").SetValue(0), rtl::EAbort);
        EXPECT_TRUE(t.cbTipoAplicacao->Checked());
        EXPECT_DOUBLE_EQ(N(t, "APLICACAO_DIRETA"), 1);
        // no number: asked first, then its conversion error, nothing
        // applied; empty: only saved, nothing asked
        ui().ClearLog();
        t.Edit2->SetText("7a");
        EXPECT_THROW(t.SpeedButton2Click(t.SpeedButton2), rtl::EConvertError);
        EXPECT_TRUE(ui().Shown("Deseja incluir"));
        EXPECT_EQ(Scalar(linhas).AsInteger(), 2);
        ui().ClearLog();
        t.Edit2->SetText("");
        EXPECT_NO_THROW(t.SpeedButton2Click(t.SpeedButton2));
        EXPECT_FALSE(ui().Shown("Deseja incluir"));
        EXPECT_EQ(Scalar(linhas).AsInteger(), 2);
        EXPECT_EQ(i.State(), db::dsEdit);
    });
}

// The material lookup under the supplier mapping: the invoice supplier's
// materials with its codes and the unmapped ones, another supplier's left
// out, the blocked one in red; the pick fills the code. Then the
// rate-difference box the company ticks by itself.
TEST_F(Quantidades, TheMaterialLookupAndTheRateDifferenceBox) {
    erp.Script(R"(
UPDATE KORVA.CONFIG_KORVA SET UTILIZA_MATERIAL_FORNECEDOR = 1;
UPDATE KORVA_MAT.MATERIAL SET SITUACAO = 'D', UTILIZA_LOTE_VALIDADE = 'N' WHERE CODIGO_MATERIAL = '9';
UPDATE KORVA_MAT.MATERIAL SET SITUACAO = 'B' WHERE CODIGO_MATERIAL = '10';
INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, SITUACAO) VALUES ('13', 'OUTRO', 'KG', 'D');
INSERT INTO KORVA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_MATERIAL, CODIGO_FORNECEDOR, CODIGO_MATERIAL_FORNECEDOR) VALUES (1, '9', 500, 'FAB-9');
INSERT INTO KORVA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_MATERIAL, CODIGO_FORNECEDOR, CODIGO_MATERIAL_FORNECEDOR) VALUES (2, '13', 501, 'FAB-13');
)");
    NoItem(
        [&](Item& t) {
            bool listou = false;
            ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& p) {
                listou = true;
                db::TQuery& q = *p.Query;
                EXPECT_FALSE(q.Locate("Código", rtl::Variant("13")));
                ASSERT_TRUE(q.Locate("Código", rtl::Variant("9")));
                EXPECT_EQ(q.FieldByName("Código Fornecedor").AsString(), "FAB-9");
                EXPECT_EQ(q.FieldByName("Situação").AsString(), "Desbloqueado");
                int bloqueado = -1;
                for (int r = 0; r < p.DBGrid1->RowCount(); ++r)
                    if (p.DBGrid1->CellText(r, 1) == "10") bloqueado = r;
                ASSERT_GE(bloqueado, 0);
                EXPECT_EQ(p.DBGrid1->DrawCell(bloqueado, 0).FontColor, vcl::clRed);
                ASSERT_TRUE(q.Locate("Código", rtl::Variant("10")));
                EXPECT_EQ(q.FieldByName("Situação").AsString(), "Bloqueado");
                ui().Click(p.B_OK);
            });
            vcl::Word f3 = 114;
            t.DBEdit1KeyDown(t.DBEdit1, f3, {});
            EXPECT_TRUE(listou);
            EXPECT_EQ(t.MainTable->FieldByName("CODIGO_MATERIAL").AsString(), "10");
            // the pick runs the code's exit: the blocked material warned, its data taken
            EXPECT_TRUE(ui().Shown("Código informado pertence a um material Bloqueado, verifique!"));
            EXPECT_EQ(t.MainTable->FieldByName("NOME_MATERIAL").AsString(), "MANUTENCAO");
            std::string situacao;
            t.RetornaSituacaoMaterial("10", situacao);
            EXPECT_EQ(situacao, "B");
            t.RetornaSituacaoMaterial("99", situacao);
            EXPECT_EQ(situacao, "");
        },
        true);
    struct Caso {
        const char* parametro;  // nullptr: no row for the company
        double diferencial;
        bool marca;
    };
    const Caso casos[] = {{"1", 6, true}, {"1", 0, false}, {"0", 6, false}, {nullptr, 6, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.parametro ? c.parametro : "none");
        Exec("DELETE FROM KORVA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = 1");
        if (c.parametro)
            Exec(std::string("INSERT INTO KORVA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, MARCAR_AUTO_NOTA_ENTRADA_DIFAL) "
                             "VALUES (1, ") + c.parametro + ")");
        NoItem([&](Item& t) {
            t.MainTable->FieldByName("DIFERENCIAL_ALIQUOTA").SetValue(c.diferencial);
            t.cbxDifAliquota->SetChecked(!c.marca);
            t.MarcaDiferencialAliquota();
            EXPECT_EQ(t.cbxDifAliquota->Checked(), c.marca);
        });
    }
}


// Leaving the material code of a new item: the material's data, the
// company's warehouse instead of another company's, the automatic cost
// discount (none for a PIS/COFINS substitution product), the batch tab, a
// service applied directly; an unknown code refused, a blocked one warned.
TEST_F(Quantidades, TheMaterialCodesExitCopiesTheMaterial) {
    erp.Script(R"(
INSERT INTO KORVA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM) VALUES (77, '0210.11.00');
INSERT INTO KORVA_MAT.ALMOXARIFADO (ID_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (5, 'OUTRA EMPRESA', 2);
UPDATE KORVA_MAT.MATERIAL SET ID_CLASSIFICACAO_FISCAL = 77, CODIGO_ALMOXARIFADO = 5 WHERE CODIGO_MATERIAL = '9';
INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, SITUACAO, CODIGO_ALMOXARIFADO, TIPO_MATERIAL) VALUES ('13', 'OUTRO', 'KG', 'B', 4, 'M');
INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (4, 13, 1);
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, DESCRICAO, SUBSTITUICAO_PIS_COFINS, CODIGO_UNIDADE_MEDIDA) VALUES (93, 93, '13', 'OUTRO', 1, 'KG');
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, DESCRICAO, SUBSTITUICAO_PIS_COFINS, CODIGO_UNIDADE_MEDIDA) VALUES (95, 95, '9', 'SEMENTE CAIXA', 1, 'CX');
DELETE FROM KORVA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = 1;
INSERT INTO KORVA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, DESCONTO_AUTOMATICO_CUSTO, PERCENTUAL_DESCONTO_CUSTO) VALUES (1, 1, 2.5);
)");
    NoItem(
        [&](Item& t) {
            db::TQuery& i = *t.MainTable;
            ASSERT_EQ(i.State(), db::dsInsert);
            const auto sai = [&](const char* codigo) {
                i.FieldByName("CODIGO_MATERIAL").SetValue(std::string(codigo));
                i.FieldByName("CODIGO_UNIDADE_MEDIDA").Clear();
                t.DBEdit1Exit(t.DBEdit1);
            };
            sai("9");
            EXPECT_EQ(i.FieldByName("NOME_MATERIAL").AsString(), "SEMENTE");
            EXPECT_EQ(i.FieldByName("UNIDADE_ENTRADA").AsString(), "KG");
            EXPECT_EQ(i.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString(), "KG");
            EXPECT_EQ(i.FieldByName("CODIGO_NCM").AsString(), "0210.11.00");
            EXPECT_EQ(i.FieldByName("NCM").AsString(), "02101100");
            EXPECT_DOUBLE_EQ(N(t, "ID_CLASSIFICACAO_FISCAL"), 77);
            EXPECT_DOUBLE_EQ(N(t, "CODIGO_ALMOXARIFADO"), 3);  // the smallest active stock warehouse of company 1
            EXPECT_EQ(i.FieldByName("NOME_ALMOXARIFADO").AsString(), "CENTRAL");
            EXPECT_DOUBLE_EQ(N(t, "PERCENTUAL_DESCONTO"), 2.5) << "the boxed product is not the material's in its unit";
            EXPECT_TRUE(t.tsLoteValidade->TabVisible());
            EXPECT_EQ(i.FieldByName("UTILIZA_LOTE_VALIDADE").AsString(), "S");
            EXPECT_TRUE(t.cbTipoAplicacao->Enabled());
            // a service: applied directly, the box locked, no batches
            sai("10");
            EXPECT_EQ(i.FieldByName("NOME_MATERIAL").AsString(), "MANUTENCAO");
            EXPECT_EQ(i.FieldByName("DESC_UNIDADE_ENTRADA").AsString(), "");
            EXPECT_DOUBLE_EQ(N(t, "APLICACAO_DIRETA"), 1);
            EXPECT_FALSE(t.cbTipoAplicacao->Enabled());
            EXPECT_FALSE(t.tsLoteValidade->TabVisible());
            // unknown: refused, nothing copied
            ui().ClearLog();
            ui().AnswerTo("não é um material cadastrado", vcl::mrOk);
            i.FieldByName("CODIGO_MATERIAL").SetValue(std::string("777"));
            EXPECT_THROW(t.DBEdit1Exit(t.DBEdit1), rtl::EAbort);
            EXPECT_TRUE(ui().Shown("Código Informado não é um material cadastrado!"));
            EXPECT_EQ(i.FieldByName("NOME_MATERIAL").AsString(), "MANUTENCAO");
            // blocked: warned and taken; its product's substitution: no discount
            ui().ClearLog();
            ui().AnswerTo("material Bloqueado", vcl::mrOk);
            sai("13");
            EXPECT_TRUE(ui().Shown("Código informado pertence a um material Bloqueado, verifique!"));
            EXPECT_EQ(i.FieldByName("NOME_MATERIAL").AsString(), "OUTRO");
            EXPECT_DOUBLE_EQ(N(t, "CODIGO_ALMOXARIFADO"), 4);
            EXPECT_DOUBLE_EQ(N(t, "PERCENTUAL_DESCONTO"), 0);
            i.FieldByName("CODIGO_MATERIAL").SetValue(std::string("9"));
        },
        true);
}

// A new item's warehouse when the material's own is of another company: the
// smallest active stock warehouse of the company (or of none), else the
// material's own, which the warehouse check then refuses; without either,
// the material has no warehouse.
TEST_F(Quantidades, TheMaterialsOwnWarehouseStandsInForNoneOfTheCompany) {
    erp.Script(R"(
INSERT INTO KORVA_MAT.ALMOXARIFADO (ID_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (5, 'OUTRA EMPRESA', 2);
INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, CODIGO_ALMOXARIFADO, TIPO_MATERIAL) VALUES ('14', 'SAL', 'KG', 5, 'M');
INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, TIPO_MATERIAL) VALUES ('15', 'PIMENTA', 'KG', 'M');
INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, CODIGO_ALMOXARIFADO, TIPO_MATERIAL) VALUES ('16', 'ALHO', 'KG', 5, 'M');
INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (5, 14, 1);
INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (3, 14, 0);
INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (5, 15, 1);
INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (5, 16, 1);
INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (4, 16, 1);
)");
    struct Caso {
        const char* material;
        const char* mensagem;  // nullptr: taken
        int almoxarifado;      // the item's warehouse afterwards
    };
    const Caso casos[] = {
        {"16", nullptr, 4},
        // only another company's stock: the material's own warehouse, refused
        {"14",
         "ATENÇÃO: O almoxarifado 5 não pertence a empresa 1, ou não pertence ao material 14! Por favor, verifique! ", 5},
        // neither a stock row of the company nor a warehouse of its own
        {"15", "Este material não possui almoxarifado !", 0},
    };
    NoItem(
        [&](Item& t) {
            db::TQuery& i = *t.MainTable;
            ASSERT_EQ(i.State(), db::dsInsert);
            for (const Caso& c : casos) {
                SCOPED_TRACE(c.material);
                i.FieldByName("CODIGO_ALMOXARIFADO").Clear();
                i.FieldByName("CODIGO_MATERIAL").SetValue(std::string(c.material));
                ui().ClearLog();
                if (c.mensagem) {
                    ui().AnswerTo(c.mensagem, vcl::mrOk);
                    EXPECT_THROW(t.DBEdit1Exit(t.DBEdit1), rtl::EAbort);
                    EXPECT_TRUE(ui().Shown(c.mensagem));
                } else {
                    t.DBEdit1Exit(t.DBEdit1);
                    EXPECT_TRUE(ui().Texts().empty()) << ui().Texts().front();
                }
                EXPECT_EQ(i.FieldByName("CODIGO_ALMOXARIFADO").AsInteger(), c.almoxarifado);
            }
            i.FieldByName("CODIGO_MATERIAL").SetValue(std::string("9"));
        },
        true);
}

// On a customer's return note the material of a returned product takes the
// name the product was billed under once a return bulletin is linked: the
// export description when the bulletin's order item was containerised,
// else the billing description; before the link, the material's own name.
// The items tab lists the stored item the same way, with its average cost
// and the bulletin's order and operation.
TEST_F(ItemTela, AReturnedMaterialTakesTheNameItWasBilledUnder) {
    erp.Script(R"(
UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET SOLICITAR_BOLETIM_OCORRENCIA = 1, IMPRIME_NOTA_DEVOLUCAO = 0, DEVOLUCAO = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1;
UPDATE KORVA_VEN.PRODUTO SET DESCRICAO_FATURAMENTO = 'SEMENTE SELECIONADA', DESCRICAO_EXPORTACAO = 'SELECTED SEED' WHERE SEQUENCIAL_PRODUTO = 91;
INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (2, 'BOLETO', 'BO');
INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA) VALUES (10, 1, 700, 2);
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE) VALUES (100, 1, 5001, 10, 700);
INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, DATA, SEQUENCIAL_PEDIDO, OPERACAO, CODIGO_EMPRESA, CODIGO_CLIENTE, NOTA_ENTRADA) VALUES (1, DATE '2026-02-10', 10, 'I', 1, 700, 0);
INSERT INTO KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, QUEBRA_PESO) VALUES (1, 0);
INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PRODUTO, SEQUENCIAL_ITEM_PEDIDO, CODIGO_MOTIVO_DEVOLUCAO_VENDA, PESO, QUANTIDADE, VALOR_UNITARIO) VALUES (1, 1, 91, 501, 1, 10, 2, 12.5);
)");
    Abre();
    Novo(322);
    Set("SITUACAO", "A");
    Set("DEVOLUCAO", 1);
    if (F_Nota_Entrada_Detalhe_Novo) F_Nota_Entrada_Detalhe_Novo->HabilitaFornecedorOuCliente(1);
    Set("CODIGO_FORNECEDOR", rtl::Variant());
    Set("CGC_FORNECEDOR", rtl::Variant());
    Set("CODIGO_CLIENTE", 700);
    Set("CGC_CLIENTE", "44444444000144");
    ASSERT_TRUE(Grava()) << (ui().Texts().empty() ? "" : ui().Texts().back());
    nota_ = UltimaNota();
    Localiza();
    NaDetalhe([&](Tela& d) {
        const auto nome = [&]() {
            std::string r;
            ui().OnModal<Item>("TF_Nota_Entrada_Detalhe_Item_Novo", [&](Item& t) {
                db::TQuery& i = *t.MainTable;
                i.FieldByName("CODIGO_MATERIAL").SetValue(std::string("9"));
                t.DBEdit1Exit(t.DBEdit1);
                r = i.FieldByName("NOME_MATERIAL").AsString();
                ui().AnswerAlways("Dados alterados", vcl::mrNo);
                ui().Click(t.B_Sair);
            });
            d.b_add_itemClick(d.b_add_item);
            return r;
        };
        EXPECT_EQ(nome(), "SEMENTE");
        ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
            ASSERT_TRUE(p.Query->Locate(p.Query->Fields(0).FieldName(), rtl::Variant(1)));
            ui().Click(p.B_OK);
        });
        ui().Click(d.SpeedButton8);
        ASSERT_FALSE(d.Q_BO->IsEmpty()) << (ui().Texts().empty() ? "" : ui().Texts().back());
        EXPECT_EQ(nome(), "SEMENTE SELECIONADA");
        Exec("INSERT INTO KORVA_VEN.CONTAINER_PRODUTO (ID_CONTAINER_PRODUTO, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 501)");
        EXPECT_EQ(nome(), "SELECTED SEED");
        // the items tab lists the stored item under the same names, with
        // the material's average cost
        db::TQuery& i = *d.Q_Item_Entrada;
        i.Insert();
        i.FieldByName("CODIGO_MATERIAL").SetValue(std::string("9"));
        i.FieldByName("CODIGO_ALMOXARIFADO").SetValue(3);
        i.FieldByName("QUANTIDADE_UND").SetValue(10);
        i.FieldByName("QUANTIDADE_CONVERSAO").SetValue(10);
        i.FieldByName("VALOR_UNITARIO_ITEM").SetValue(2.5);
        i.FieldByName("VALOR_MERCADORIA").SetValue(25);
        i.FieldByName("VALOR_TOTAL").SetValue(25);
        i.FieldByName("VALOR_UNITARIO").SetValue(2.5);
        Fiscal(i);
        ui().ClearLog();
        i.Post();
        EXPECT_TRUE(ui().Texts().empty()) << ui().Texts().front();
        const auto lista = [&] {
            i.Close();
            i.Open();
            EXPECT_EQ(i.RecordCount(), 1);
            return i.FieldByName("NOME_MATERIAL").AsString();
        };
        EXPECT_EQ(lista(), "SELECTED SEED");
        EXPECT_EQ(i.FieldByName("CUSTO_MEDIO").DisplayText(), "2,500000");
        EXPECT_EQ(i.FieldByName("DESC_BOLETIM").AsString(), "Pedido: 10 - Integral");
        Exec("DELETE FROM KORVA_VEN.CONTAINER_PRODUTO");
        EXPECT_EQ(lista(), "SEMENTE SELECIONADA");
    });
}

// In a second-country company the material's IVA data go into the item and
// lock their fields; a material without all five is warned about and kept.
TEST_F(Quantidades, TheMaterialsIvaDataFillTheItem) {
    erp.Script(R"(
UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = 5860;
INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, NOME, OPERACAO) VALUES (1102, 'DE', 'COMPRA PARA COMERCIALIZACAO', 'E');
UPDATE KORVA_MAT.MATERIAL SET IVA_CODIGO_CFOP = 1102, IVA_RUBRO = '000', IVA_INCISO = 'A1', IVA_CAIXA = 14, IVA_ALIQUOTA = 10 WHERE CODIGO_MATERIAL = '9';
UPDATE KORVA_MAT.MATERIAL SET IVA_CODIGO_CFOP = 1102, IVA_RUBRO = '000', IVA_INCISO = 'A1', IVA_CAIXA = 14 WHERE CODIGO_MATERIAL = '10';
)");
    f->Q_ConfigKorva->Close();
    f->Q_ConfigKorva->Open();
    NoItem(
        [&](Item& t) {
            db::TQuery& i = *t.MainTable;
            i.FieldByName("CODIGO_MATERIAL").SetValue(std::string("9"));
            t.DBEdit1Exit(t.DBEdit1);
            EXPECT_EQ(i.FieldByName("CODIGO_NATUREZA_OPERACAO").AsInteger(), 1102);
            EXPECT_EQ(i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").AsString(), "000");
            EXPECT_EQ(i.FieldByName("IVA_INCISO").AsString(), "A1");
            EXPECT_DOUBLE_EQ(N(t, "IVA_CAIXA"), 14);
            EXPECT_DOUBLE_EQ(N(t, "ICMS"), 10);
            for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
                     t.DBEdit18, t.b_cfop, t.DBEditRubro, t.B_Rubro, t.DBEditInciso, t.DBEditCasilla, t.DBEditBaseIVA,
                     t.DBEditAliquotaIVA, t.DBEditImpostoIVA})
                EXPECT_FALSE(c->Enabled()) << c->Name();
            ui().ClearLog();
            ui().AnswerTo("não possui Parametros IVA", vcl::mrOk);
            i.FieldByName("CODIGO_MATERIAL").SetValue(std::string("10"));
            t.DBEdit1Exit(t.DBEdit1);
            EXPECT_TRUE(ui().Shown("ATENÇÃO! \rO Produto informado 10 - MANUTENCAO\r não possui Parametros IVA "
                                   "cadastrado para o mesmo! Por favor, verifique!"));
            EXPECT_EQ(i.FieldByName("CODIGO_MATERIAL").AsString(), "10");
            EXPECT_EQ(i.FieldByName("NOME_MATERIAL").AsString(), "MANUTENCAO");
            i.FieldByName("CODIGO_MATERIAL").SetValue(std::string("9"));
        },
        true);
}

}  // namespace
}  // namespace inbound_test
