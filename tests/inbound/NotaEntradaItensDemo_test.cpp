// The demo's inbound items as a clerk stores them: through the items tab's
// grid and through the item screen's "&Grava", on the demo company's open
// notes.
#include <algorithm>
#include <functional>
#include <string>

#include "NotaEntradaFixture.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/taxrules/U_MsgRegraNaoLocalizada.h"
#include "inbound/taxrules/U_NotaEntradaRotinas.h"
#include "inbound/taxrules/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

namespace inbound_test {
namespace {

class ItensDemo : public WorkspaceDemo {
protected:
    // Invoice `nota` opened with "&Altera", `fn` acting on its detail, left
    // with "&Sair" (changes not stored by the clerk dropped).
    void NaNota(double nota, const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& fn) {
        ASSERT_TRUE(f->Q_Nota_Entrada->Locate("NOTA_ENTRADA", nota));
        bool viu = false;
        erp.Ui().OnModal<TF_Nota_Entrada_Detalhe_Novo>("TF_Nota_Entrada_Detalhe_Novo",
                                                       [&](TF_Nota_Entrada_Detalhe_Novo& d) {
                                                           viu = true;
                                                           fn(d);
                                                           erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
                                                           erp.Ui().Click(d.B_Sair);
                                                       });
        erp.Ui().Click(f->B_Altera);
        EXPECT_TRUE(viu);
    }
    // The item screen of invoice `nota`: item `item` through "Modifica",
    // or a new one through "Adiciona" when `item` is 0; `fn` acts on it,
    // then "&Sair" drops what the clerk did not store.
    void NoItem(double nota, double item, const std::function<void(TF_Nota_Entrada_Detalhe_Item_Novo&)>& fn) {
        NaNota(nota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            if (item != 0) {
                ASSERT_TRUE(d.Q_Item_Entrada->Locate("SEQUENCIAL_ITEM_ENTRADA", item));
            }
            bool viu = false;
            erp.Ui().OnModal<TF_Nota_Entrada_Detalhe_Item_Novo>(
                "TF_Nota_Entrada_Detalhe_Item_Novo", [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                    viu = true;
                    fn(t);
                    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
                    if (t.Visible()) erp.Ui().Click(t.B_Sair);
                });
            if (item != 0) {
                d.b_modifica_itemClick(d.b_modifica_item);
            } else {
                erp.Ui().ClearLog();
                EXPECT_TRUE(erp.Ui().Click(d.b_add_item));
            }
            EXPECT_TRUE(viu) << Mensagens();
        });
    }
    // "Adiciona" on the open detail `d`: 98301's diesel typed as the clerk
    // types it, `antes` looking at the row, then "&Grava"; the new item's key.
    double NovoDiesel(TF_Nota_Entrada_Detalhe_Novo& d, const char* quantidade, const char* preco,
                      const char* percentual, const std::function<void(db::TQuery&)>& antes = {}) {
        double item = 0;
        erp.Ui().OnModal<TF_Nota_Entrada_Detalhe_Item_Novo>(
            "TF_Nota_Entrada_Detalhe_Item_Novo", [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                db::TQuery& i = *t.MainTable;
                ASSERT_TRUE(erp.Ui().Type(t.DBEdit1, "9830001"));
                ASSERT_TRUE(erp.Ui().Press("Tab"));
                ASSERT_TRUE(erp.Ui().Type(t.DBEdit13, quantidade));
                ASSERT_TRUE(erp.Ui().Type(t.DBEdit3, preco));
                ASSERT_TRUE(erp.Ui().Type(t.DBEdit12, percentual));
                ASSERT_TRUE(erp.Ui().Press("Tab"));
                item = i.FieldByName("SEQUENCIAL_ITEM_ENTRADA").AsFloat();
                if (antes) antes(i);
                erp.Ui().ClearLog();
                EXPECT_TRUE(erp.Ui().Click(t.B_Grava));
                EXPECT_EQ(Mensagens(), "");
                if (t.Visible()) {
                    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
                    erp.Ui().Click(t.B_Sair);
                }
            });
        erp.Ui().ClearLog();
        EXPECT_TRUE(erp.Ui().Click(d.b_add_item));
        return item;
    }
    // Tax lines of open note 84001 meeting `condicao`.
    int LinhasImposto84001(const std::string& condicao) {
        return erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 84001 AND " +
                          condicao)
            .AsInteger();
    }
    std::string Mensagens() {
        std::string t;
        for (const auto& x : erp.Ui().Texts()) t += x + " | ";
        return t;
    }
    std::string Coluna(const char* coluna, double item) {
        return rtl::VarToStr(erp.Scalar(std::string("SELECT ") + coluna +
                                        " FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = " +
                                        std::to_string(int64_t(item))));
    }
};

// Each demo item the README's roads change is stored through the grid of the
// items tab with nothing refused, and the header is saved with it.
TEST_F(ItensDemo, EveryDemoItemIsStoredThroughTheItemsTab) {
    struct Caso {
        double nota, item;
    };
    for (const Caso& c : {Caso{66001, 9966001}, Caso{66001, 9966002}, Caso{84001, 9950001}, Caso{84001, 9950002}}) {
        SCOPED_TRACE(std::to_string(int64_t(c.nota)) + "/" + std::to_string(int64_t(c.item)));
        NaNota(c.nota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            db::TQuery& i = *d.Q_Item_Entrada;
            ASSERT_TRUE(i.Locate("SEQUENCIAL_ITEM_ENTRADA", c.item));
            erp.Ui().ClearLog();
            i.Edit();
            i.FieldByName("DETALHES").SetValue(std::string("CONFERIDO"));
            EXPECT_NO_THROW(i.Post()) << Mensagens();
            EXPECT_EQ(Coluna("DETALHES", c.item), "CONFERIDO") << Mensagens();
            EXPECT_EQ(f->Q_Nota_Entrada->State(), db::dsEdit);
        });
    }
}

// "Modifica" on the item screen, a change, then "&Sair" answered Sim (66001's
// road) or "&Grava" (84001's): the item is stored as shown, its quantity,
// rate and value kept, the header saved with it.
TEST_F(ItensDemo, TheItemScreenStoresTheDemoItems) {
    struct Caso {
        double nota, item;
        bool pelaSaida;
        const char* guardado;  // QUANTIDADE_UND/ICMS/VALOR_ICMS_NFE once stored
    };
    for (const Caso& c : {Caso{66001, 9966001, true, "20/0/0"}, Caso{84001, 9950001, false, "1000/12/900"},
                          Caso{70001, 9970001, false, "10/12/11.6"}, Caso{77001, 9977001, false, "20/12/24"}}) {
        SCOPED_TRACE(std::to_string(int64_t(c.nota)) + "/" + std::to_string(int64_t(c.item)));
        NaNota(c.nota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            ASSERT_TRUE(d.Q_Item_Entrada->Locate("SEQUENCIAL_ITEM_ENTRADA", c.item));
            bool viu = false;
            erp.Ui().OnModal<TF_Nota_Entrada_Detalhe_Item_Novo>(
                "TF_Nota_Entrada_Detalhe_Item_Novo", [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                    viu = true;
                    t.MainTable->FieldByName("DETALHES").SetValue(std::string("CONFERIDO"));
                    erp.Ui().ClearLog();
                    if (c.pelaSaida) {
                        erp.Ui().AnswerTo("Dados alterados. Deseja gravar o registro?", vcl::mrYes);
                        EXPECT_TRUE(erp.Ui().Click(t.B_Sair));
                        EXPECT_TRUE(erp.Ui().Shown("Dados alterados. Deseja gravar o registro?"));
                        erp.Ui().ClearLog();
                    } else {
                        EXPECT_TRUE(erp.Ui().Click(t.B_Grava));
                    }
                    EXPECT_EQ(Coluna("DETALHES", c.item), "CONFERIDO") << Mensagens();
                    EXPECT_EQ(Coluna("QUANTIDADE_UND || '/' || ICMS || '/' || VALOR_ICMS_NFE", c.item), c.guardado);
                    EXPECT_EQ(Mensagens(), "");
                    if (t.Visible()) {
                        erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
                        erp.Ui().Click(t.B_Sair);
                    }
                });
            d.b_modifica_itemClick(d.b_modifica_item);
            EXPECT_TRUE(viu);
        });
    }
}

// "Modifica" and at once "&Sair": an item the clerk did not touch leaves
// without "Dados alterados" (whatever defaults the screen set up on it);
// one he changed still asks.
TEST_F(ItensDemo, OnlyAChangedItemAsksOnLeaving) {
    struct Caso {
        double nota, item;
        bool muda;
    };
    for (const Caso& c : {Caso{84001, 9950001, false}, Caso{84001, 9950002, false}, Caso{66001, 9966001, false},
                          Caso{84001, 9950001, true}}) {
        SCOPED_TRACE(std::to_string(int64_t(c.item)) + (c.muda ? " changed" : " untouched"));
        NoItem(c.nota, c.item, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
            if (c.muda) t.MainTable->FieldByName("DETALHES").SetValue(std::string("CONFERIDO"));
            erp.Ui().ClearLog();
            erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
            EXPECT_TRUE(erp.Ui().Click(t.B_Sair));
            EXPECT_EQ(erp.Ui().Shown("Dados alterados. Deseja gravar o registro?"), c.muda) << Mensagens();
            EXPECT_FALSE(t.Visible());
            EXPECT_NE(t.MainTable->State(), db::dsEdit) << "the item is not left in edit behind the screen";
        });
        EXPECT_NE(Coluna("NVL(DETALHES, '-')", c.item), "CONFERIDO");
    }
}

// Every open demo item on a CFOP with PIS/COFINS credit bases carries a
// base and a type that CFOP allows, as the CFOP's entry stores them, so its
// posting is not refused for them.
TEST_F(ItensDemo, TheOpenDemoItemsCarryACreditTheirCfopAllows) {
    const auto itens = erp.Rows(
        "SELECT I.SEQUENCIAL_ITEM_ENTRADA, I.CODIGO_NATUREZA_OPERACAO, NVL(I.CODIGO_BASE_CREDITO, 0),"
        "       NVL(I.CODIGO_TIPO_CREDITO, 0)"
        "  FROM KORVA_MAT.ITEM_ENTRADA I, KORVA_MAT.NOTA_ENTRADA N"
        " WHERE N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA AND N.SITUACAO = 'A'"
        "   AND I.CODIGO_MATERIAL IS NOT NULL"
        "   AND EXISTS (SELECT 1 FROM KORVA_FIS.BASE_CREDITO_CFOP B"
        "                WHERE B.CODIGO_NATUREZA_OPERACAO = I.CODIGO_NATUREZA_OPERACAO)"
        " ORDER BY 1");
    ASSERT_GE(itens.size(), 12u);  // 70001's, 70002's, 77001's and 83002's among them
    vcl::TDBText descricao(nullptr);
    for (const auto& l : itens) {
        SCOPED_TRACE(rtl::VarToStr(l[0]));
        erp.Ui().ClearLog();
        const double cfop = l[1].AsFloat();
        EXPECT_TRUE(U_NotaEntradaRotinas::validaBaseCreditoPisCofins(descricao, cfop, l[2].AsFloat()))
            << Mensagens();
        EXPECT_TRUE(U_NotaEntradaRotinas::validaTipoCreditoPisCofins(descricao, cfop, l[3].AsFloat()))
            << Mensagens();
    }
}

// The taxes tab of 84001 as the clerk reaches it: the ICMS/IPI grid's menu
// (its buttons are hidden on the tab) adds an exempt base typed by hand, the
// other taxes' menu adds the IRRF withheld at its fixed rate, and
// "Processar" rebuilds the generated lines keeping both.
TEST_F(ItensDemo, TheTaxGridsMenusAddLinesThatProcessarKeeps) {
    auto linhas = [&](const char* condicao) { return LinhasImposto84001(condicao); };
    NaNota(84001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(erp.Ui().SelectPage(d.PageControl1, d.TabSheetImpostos));
        EXPECT_FALSE(erp.Ui().Reachable(d.b_adiciona_tributacao));
        ASSERT_EQ(d.grd_Tributacao->PopupMenu, d.PopupMenuTributacao);
        ASSERT_EQ(d.grd_Outra_Tributacao->PopupMenu, d.PopupMenuOutrosImpostos);
        EXPECT_EQ(d.MenuItem1->Caption(), "Adiciona");
        EXPECT_EQ(d.MenuItem3->Caption(), "Exclui");
        EXPECT_EQ(d.Modifica5->Caption(), "Modifica");
        EXPECT_EQ(linhas("ORIGEM = 'A' AND CODIGO_TIPO_IMPOSTO = 1 AND IMPOSTO_CREDITADO = 900"), 1);

        bool manual = false;
        erp.Ui().OnModal<TF_Nota_Entrada_Detalhe_Tributacao_Novo>(
            "TF_Nota_Entrada_Detalhe_Tributacao_Novo", [&](TF_Nota_Entrada_Detalhe_Tributacao_Novo& t) {
                manual = true;
                t.MainTable->FieldByName("BASE_CALCULO").SetValue(250);
                erp.Ui().Click(t.B_Grava);
            });
        ASSERT_TRUE(erp.Ui().Focus(d.grd_Tributacao));
        ASSERT_TRUE(erp.Ui().Press("Ins"));
        EXPECT_TRUE(manual);

        bool irrf = false;
        erp.Ui().OnModal<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo>(
            "TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo", [&](TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo& o) {
                irrf = true;
                erp.Ui().Type(o.DBEdit4, "9965001");
                erp.Ui().Focus(o.DBEdit1);
                EXPECT_FALSE(o.DBEdit2->Enabled());  // the fixed 1,5 %
                erp.Ui().Type(o.DBEdit5, "1708");
                erp.Ui().Type(o.DBEdit1, "1000");
                erp.Ui().Focus(o.DBEdit3);
                EXPECT_DOUBLE_EQ(o.MainTable->FieldByName("IMPOSTO_CREDITADO").AsFloat(), 15);
                erp.Ui().Click(o.B_Grava);
                erp.Ui().AnswerTo("Dados alterados", vcl::mrNo);
                if (o.Visible()) o.Close();
            });
        ASSERT_TRUE(erp.Ui().ClickMenu(d.Adiciona5));
        EXPECT_TRUE(irrf);
        EXPECT_EQ(linhas("ORIGEM = 'M' AND CODIGO_TIPO_TRIBUTACAO = 2 AND BASE_CALCULO = 250"), 1) << Mensagens();
        EXPECT_EQ(linhas("ORIGEM = 'M' AND CODIGO_TIPO_IMPOSTO = 9965001 AND IMPOSTO_CREDITADO = 15"), 1) << Mensagens();

        ASSERT_TRUE(erp.Ui().Click(d.b_gera_tributacao));
        EXPECT_EQ(linhas("ORIGEM = 'M'"), 2);
        EXPECT_EQ(linhas("ORIGEM = 'A' AND CODIGO_TIPO_IMPOSTO = 1 AND IMPOSTO_CREDITADO = 900"), 1);
        EXPECT_EQ(d.Q_Outra_Tributacao->RecordCount(), 1);
    });
}

// "&Novo" of the ICMS/IPI line dialog stores and commits the exempt line
// typed so far and opens the next one with the dialog's defaults (ICMS,
// "Isentas"); "Sair" then drops only that empty new line.
TEST_F(ItensDemo, TheTaxLineDialogsNovoStoresTheLineTypedAndOpensTheNext) {
    auto linhas = [&](const std::string& condicao) { return LinhasImposto84001("ORIGEM = 'M' AND " + condicao); };
    NaNota(84001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(erp.Ui().SelectPage(d.PageControl1, d.TabSheetImpostos));
        bool viu = false;
        erp.Ui().OnModal<TF_Nota_Entrada_Detalhe_Tributacao_Novo>(
            "TF_Nota_Entrada_Detalhe_Tributacao_Novo", [&](TF_Nota_Entrada_Detalhe_Tributacao_Novo& t) {
                viu = true;
                db::TQuery& q = *t.MainTable;
                ASSERT_TRUE(erp.Ui().Type(t.DBEdit1, "250"));
                ASSERT_TRUE(erp.Ui().Type(t.DBEdit5, "PRIMEIRA"));
                const double primeira = q.FieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").AsFloat();
                erp.Ui().ClearLog();
                ASSERT_TRUE(erp.Ui().Click(t.B_Novo));
                EXPECT_EQ(Mensagens(), "");
                // stored and committed: another session's rollback keeps it
                erp.Database().StartTransaction();
                erp.Database().Rollback();
                EXPECT_EQ(linhas("CODIGO_TIPO_IMPOSTO = 1 AND CODIGO_TIPO_TRIBUTACAO = 2 AND BASE_CALCULO = 250 AND "
                                 "OBSERVACOES = 'PRIMEIRA'"),
                          1);
                EXPECT_EQ(q.State(), db::dsInsert);
                EXPECT_NE(q.FieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA").AsFloat(), primeira);
                EXPECT_EQ(q.FieldByName("CODIGO_TIPO_IMPOSTO").AsInteger(), 1);
                EXPECT_EQ(q.FieldByName("CODIGO_TIPO_TRIBUTACAO").AsInteger(), 2);
                EXPECT_DOUBLE_EQ(q.FieldByName("BASE_CALCULO").AsFloat(), 0);
                EXPECT_TRUE(t.rtipoimposto->Enabled());
                EXPECT_TRUE(t.DBEdit1->Enabled());
                erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
                erp.Ui().Click(t.B_Sair);
            });
        ASSERT_TRUE(erp.Ui().Focus(d.grd_Tributacao));
        ASSERT_TRUE(erp.Ui().Press("Ins"));
        EXPECT_TRUE(viu);
        EXPECT_EQ(linhas("1 = 1"), 1) << Mensagens();
    });
    // the line outlives the detail left without saving
    EXPECT_EQ(linhas("BASE_CALCULO = 250"), 1);
}


// The discount typed on 84001, whose two items are both of material
// 9950001: each item keeps its own unit cost less its share (7.500,00 and
// 5.000,00 share the 100,00 as 60,00 and 40,00), the CST 090 item takes its
// base too and the generation adds its "Diferença" line; the note stored.
TEST_F(ItensDemo, TheDiscountSpreadKeepsEachItemsCost) {
    auto item = [&](const char* coluna, int seq) {
        return erp.Scalar(std::string("SELECT NVL(") + coluna + ", 0) FROM KORVA_MAT.ITEM_ENTRADA"
                          " WHERE SEQUENCIAL_ITEM_ENTRADA = " + std::to_string(seq))
            .AsFloat();
    };
    auto linhas = [&](const std::string& condicao) {
        return erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 84001"
                          " AND ORIGEM = 'A' AND " + condicao)
            .AsInteger();
    };
    struct Estado {
        double descontos, desconto1, desconto2, custo1, custo2, baseTributada;
        int diferencas;
    };
    auto confere = [&](const Estado& e) {
        EXPECT_DOUBLE_EQ(item("DESCONTO_NOTA", 9950001), e.desconto1);
        EXPECT_DOUBLE_EQ(item("DESCONTO_NOTA", 9950002), e.desconto2);
        EXPECT_NEAR(item("VALOR_UNITARIO", 9950001), e.custo1, 1e-9);
        EXPECT_NEAR(item("VALOR_UNITARIO", 9950002), e.custo2, 1e-9);
        EXPECT_EQ(linhas("CODIGO_TIPO_IMPOSTO = 1 AND CODIGO_TIPO_TRIBUTACAO = 1 AND BASE_CALCULO = " +
                         std::to_string(int(e.baseTributada))),
                  1);
        EXPECT_EQ(linhas("CODIGO_TIPO_IMPOSTO = 1 AND CODIGO_TIPO_TRIBUTACAO = 4 AND BASE_CALCULO = 4960"), e.diferencas);
    };
    const Estado antes{0, 0, 0, 7.5, 10, 7500, 0}, depois{100, 60, 40, 7.44, 9.92, 7440, 1};
    {
        ASSERT_TRUE(f->Q_Nota_Entrada->Locate("NOTA_ENTRADA", 84001));
        bool viu = false;
        erp.Ui().OnModal<TF_Nota_Entrada_Detalhe_Novo>("TF_Nota_Entrada_Detalhe_Novo", [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            viu = true;
            ASSERT_TRUE(erp.Ui().SelectPage(d.PageControl1, d.TabSheetImpostos));
            confere(antes);
            erp.Ui().Type(d.DBEdit8, "100");
            erp.Ui().Focus(d.DBEdit10);
            EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_TOTAL").AsFloat(), 12400);
            confere(depois);
            erp.Ui().AnswerTo("Dados alterados", vcl::mrYes);
            erp.Ui().Click(d.B_Sair);
        });
        erp.Ui().Click(f->B_Altera);
        EXPECT_TRUE(viu) << Mensagens();
        const Estado& e = depois;
        EXPECT_DOUBLE_EQ(erp.Scalar("SELECT NVL(DESCONTOS, 0) FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 84001")
                             .AsFloat(),
                         e.descontos);
        confere(e);
    }
}

// A nature its field refused stays refused for the grid's menu, which adds
// a line without leaving the field: 2102 (from outside the state) on 84001,
// whose supplier and company are both in SP, never reaches a line.
TEST_F(ItensDemo, ARefusedNatureNeverReachesALineTypedByHand) {
    NaNota(84001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(erp.Ui().SelectPage(d.PageControl1, d.TabSheetImpostos));
        erp.Ui().ClearLog();
        d.Edit1->SetText("");  // the clerk types over the 1102 shown
        erp.Ui().Type(d.Edit1, "2102");
        erp.Ui().Focus(d.grd_Tributacao);
        EXPECT_TRUE(erp.Ui().Shown("não é de Dentro do Estado!")) << Mensagens();
        bool abriu = false;
        erp.Ui().OnModal<TF_Nota_Entrada_Detalhe_Tributacao_Novo>(
            "TF_Nota_Entrada_Detalhe_Tributacao_Novo", [&](TF_Nota_Entrada_Detalhe_Tributacao_Novo& t) {
                abriu = true;
                t.MainTable->FieldByName("BASE_CALCULO").SetValue(1000);
                erp.Ui().Click(t.B_Grava);
            });
        erp.Ui().ClearLog();
        erp.Ui().ClickMenu(d.MenuItem1);
        EXPECT_FALSE(abriu);
        EXPECT_TRUE(erp.Ui().Shown("não é de Dentro do Estado!")) << Mensagens();
        EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 84001"
                             " AND CODIGO_NATUREZA_OPERACAO = 2102")
                      .AsInteger(),
                  0);
    });
}

// The item screen serves every item of the session: what one item leaves in
// it (a supplier code typed and dropped, the credit boxes the automatic
// rules locked on 98301's diesel) must not reach the next one, 70001's salt,
// whose invoice predates the rules; only the salt's own PIS/COFINS code
// ("70") keeps "PIS (-)" and "COFINS (-)" locked.
TEST_F(ItensDemo, TheNextItemOpensFreeOfThePreviousOnesState) {
    NoItem(98301, 9830001, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
        ASSERT_TRUE(t.vImpostoEntradaAutomatico);
        EXPECT_FALSE(t.cbIcms->Enabled());
    });
    NoItem(66001, 9966001, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) { t.Edit1->SetText("ABC"); });
    NoItem(70001, 9970001, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
        EXPECT_EQ(t.Edit1->Text(), "");
        ASSERT_FALSE(t.vImpostoEntradaAutomatico);
        for (vcl::TDBCheckBox* c : {t.cbIcms, t.CBICMSST, t.cbxDifAliquota, t.cbIpi})
            EXPECT_TRUE(c->Enabled()) << c->Name();
        for (vcl::TDBCheckBox* c : {t.cbPis, t.cbCofins}) EXPECT_FALSE(c->Enabled()) << c->Name();
        db::TQuery& i = *t.MainTable;
        const double comIcms = i.FieldByName("VALOR_UNITARIO").AsFloat();
        EXPECT_TRUE(erp.Ui().Click(t.cbIcms));
        EXPECT_EQ(i.FieldByName("CREDITA_ICMS").AsInteger(), 0);
        EXPECT_GT(i.FieldByName("VALOR_UNITARIO").AsFloat(), comIcms);
    });
}

// 98301's stored diesel, bought by the litre it is stocked in: the unit
// combo shows its litre; the row stores situation 015 without a blend
// index, so the monophasic base is the whole quantity.
TEST_F(ItensDemo, TheStoredDieselShowsItsLitre) {
    NoItem(98301, 9830001, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
        EXPECT_EQ(t.DBLookupComboBox1->Text(), "LITRO");
        EXPECT_DOUBLE_EQ(t.MainTable->FieldByName("BASE_CALCULO_ICMS").AsFloat(), 1000);
    });
}

// Captions of the fuel road show whole: the rate's percent sign clear of
// "% Redução" and of the rate's edit, the ad-rem reason's group, the
// conference tab's side buttons and the items' "Selecionar Todos" and
// "Desmarcar Todos".
TEST_F(ItensDemo, TheFuelRoadsCaptionsShowWhole) {
    auto cabe = [](const vcl::TControl* c, const std::string& texto, int margem) {
        EXPECT_GE(c->Width, vcl::ScreenTextWidth(c, rtl::StringReplace(texto, "&", "", rtl::rfReplaceAll)) + margem)
            << texto;
    };
    // A control's drawn extent: a label reaches as far as its text.
    struct Area {
        int x, y, w, h;
    };
    auto area = [](const vcl::TControl* c) {
        const auto* l = dynamic_cast<const vcl::TLabel*>(c);
        return Area{c->Left, c->Top, l ? std::max(c->Width, vcl::ScreenTextWidth(c, l->Caption())) : c->Width,
                    std::max(c->Height, 13)};
    };
    auto separados = [&](const vcl::TControl* a, const vcl::TControl* b) {
        ASSERT_TRUE(a && b);
        const Area p = area(a), q = area(b);
        EXPECT_TRUE(p.x + p.w <= q.x || q.x + q.w <= p.x || p.y + p.h <= q.y || q.y + q.h <= p.y)
            << a->Name() << " " << b->Name();
    };
    NoItem(98301, 9830001, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
        const vcl::TControl* pct = t.lblPercentualICMS;
        separados(pct, dynamic_cast<vcl::TControl*>(t.FindComponent("lbl_DBEdit16")));
        separados(pct, t.DBEdit4);
        separados(pct, t.DBEdit16);
        // beside the rate, on its row
        EXPECT_GE(pct->Left, t.DBEdit4->Left + t.DBEdit4->Width);
        EXPECT_GE(pct->Top, t.DBEdit4->Top);
        EXPECT_LE(pct->Top, t.DBEdit4->Top + t.DBEdit4->Height);
        cabe(t.RdG_MotivoReducaoAdRem, t.RdG_MotivoReducaoAdRem->Caption(), 16);
    });
    NaNota(98301, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        for (vcl::TSpeedButton* b : {d.b_baixar, d.b_reabrir, d.b_EnviarAnalise}) {
            cabe(b, b->Caption(), 8);
            EXPECT_LE(b->Left + b->Width, d.Panel_Conferencia->Width) << b->Caption();
        }
        // the items' side buttons, stacked within the flow's margins
        for (vcl::TSpeedButton* b : {d.b_MarcarTodos, d.b_DesmarcarTodos}) {
            cabe(b, b->Caption(), 8);
            EXPECT_LE(b->Width + 16, d.Panel7->Width) << b->Caption();
        }
    });
}

// "Adiciona" on the demo's NF-e stores the header first, which asks for its
// access key: 83001 and 98301 open a new item. On 98301 the automatic rules
// are reached as a clerk reaches them, by typing the material and leaving
// the code: the diesel takes CFOP, situations and the monophasic ICMS of
// the 1.000 l and 6,00 typed after it, its unit cost net of the credits it
// carries; the lubricant, without a PIS/COFINS
// rule, gets the message with that group alone.
TEST_F(ItensDemo, AdicionaOnTheDemoNFeReachesTheAutomaticRules) {
    NoItem(83001, 0, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
        EXPECT_EQ(t.MainTable->State(), db::dsInsert);
        EXPECT_TRUE(t.b_fornecedor->Enabled());
    });
    NoItem(98301, 0, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
        db::TQuery& i = *t.MainTable;
        ASSERT_TRUE(t.vImpostoEntradaAutomatico);
        ASSERT_TRUE(erp.Ui().Type(t.DBEdit1, "9830001"));
        ASSERT_TRUE(erp.Ui().Press("Tab"));
        EXPECT_EQ(i.FieldByName("CODIGO_NATUREZA_OPERACAO").AsInteger(), 1102);
        EXPECT_EQ(i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").AsString(), "015");
        EXPECT_EQ(i.FieldByName("SITUACAO_TRIBUTARIA_IPI").AsString(), "49");
        EXPECT_EQ(i.FieldByName("SITUACAO_TRIBUTARIA_PIS").AsString(), "50");
        EXPECT_DOUBLE_EQ(i.FieldByName("ALIQUOTA_PERCENTUAL_PIS").AsFloat(), 1.65);
        EXPECT_DOUBLE_EQ(i.FieldByName("ALIQUOTA_PERCENTUAL_COFINS").AsFloat(), 7.6);
        EXPECT_EQ(i.FieldByName("CREDITA_ICMS").AsInteger(), 1);
        EXPECT_FALSE(t.DBEdit18->Enabled());
        EXPECT_FALSE(t.DBEdit20->Enabled());
        EXPECT_TRUE(t.TbS_TributacaoMonofasica->TabVisible());
        ASSERT_TRUE(erp.Ui().Type(t.DBEdit13, "1000"));
        ASSERT_TRUE(erp.Ui().Type(t.DBEdit3, "6"));
        ASSERT_TRUE(erp.Ui().Press("Tab"));
        EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_MERCADORIA").AsFloat(), 6000);
        EXPECT_DOUBLE_EQ(i.FieldByName("ICMS").AsFloat(), 1.122);
        EXPECT_DOUBLE_EQ(i.FieldByName("BASE_CALCULO_ICMS").AsFloat(), 860);  // 1.000 l less the 14 % blend
        EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_ICMS_NFE").AsFloat(), 964.92);
        EXPECT_DOUBLE_EQ(i.FieldByName("QBCMONORETEN").AsFloat(), 140);
        EXPECT_DOUBLE_EQ(i.FieldByName("ADREMICMSRETEN").AsFloat(), 1.122);
        EXPECT_DOUBLE_EQ(i.FieldByName("VICMSMONORETEN").AsFloat(), 157.08);
        // The cost leaves out the credits the diesel carries: its ICMS of
        // 964,92 (not the 1,122 per litre read as a percentage) and the PIS
        // and COFINS the re-check computed on the price just typed.
        EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_PIS_NFE").AsFloat(), 99);
        EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_COFINS_NFE").AsFloat(), 456);
        EXPECT_EQ(i.FieldByName("CREDITA_PIS").AsInteger(), 1);
        EXPECT_EQ(i.FieldByName("CREDITA_COFINS").AsInteger(), 1);
        EXPECT_NEAR(i.FieldByName("VALOR_UNITARIO").AsFloat(), (6000 - 964.92 - 99 - 456) / 1000.0, 1e-9);
        bool regras = false;
        erp.Ui().OnModal<TF_Nota_Entrada_Detalhe_Item_RegrasImposto>(
            "TF_Nota_Entrada_Detalhe_Item_RegrasImposto", [&](TF_Nota_Entrada_Detalhe_Item_RegrasImposto& r) {
                regras = true;
                EXPECT_EQ(r.Q_ICMS->FieldByName("CODIGO_SITUACAO_TRIBUTARIA").AsString(), "015");
                EXPECT_EQ(r.Q_PISCOFINS->FieldByName("CODIGO_SITUACAO_TRIBUTARIA").AsString(), "50");
                erp.Ui().Click(r.B_Sair);
            });
        EXPECT_TRUE(erp.Ui().Click(t.btnVisualizaRegrasImpostos));
        EXPECT_TRUE(regras);
        EXPECT_EQ(Mensagens(), "");
    });
    NoItem(98301, 0, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
        bool mostrou = false;
        erp.Ui().OnModal<TF_MsgRegraNaoLocalizada>("TF_MsgRegraNaoLocalizada", [&](TF_MsgRegraNaoLocalizada& m) {
            mostrou = true;
            EXPECT_EQ(m.Caption(), "ATENÇÃO");
            EXPECT_FALSE(m.gbICMS->Visible());
            EXPECT_FALSE(m.gbIPI->Visible());
            EXPECT_TRUE(m.gbPISCOFINS->Visible());
            erp.Ui().Click(m.btnOK);
        });
        ASSERT_TRUE(erp.Ui().Type(t.DBEdit1, "9830002"));
        ASSERT_TRUE(erp.Ui().Press("Tab"));
        EXPECT_TRUE(mostrou);
        EXPECT_TRUE(t.MainTable->FieldByName("CODIGO_NATUREZA_OPERACAO").IsNull());
        EXPECT_FALSE(t.DBEdit18->Enabled());
        EXPECT_EQ(vcl::Screen->ActiveControl(), t.DBEdit1);
    });
}

// A diesel item added on 98301 and stored with "&Grava": the unit cost
// keeps every decimal the screen computed (the grid's "Custo Médio" shows
// the same seven), and a discount "%" of 12,3456 leaves a total that agrees
// with its stored merchandise value to the cent.
TEST_F(ItensDemo, GravaStoresTheFiguresTheItemScreenShows) {
    struct Caso {
        const char *quantidade, *preco, *percentual;
        double mercadoria;
        const char* custo;  // "Custo Médio" on the screen and in the grid
    };
    const Caso casos[] = {
        {"1000", "6", "0", 6000, "4,4800800"},
        {"1000", "6", "12,3456", 5259.26, "3,8078600"},
        {"1234,5678", "12,3456", "0", 15241.48, "10,2387167"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.quantidade) + " x " + c.preco + " less " + c.percentual + " %");
        NaNota(98301, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            double custo = 0;
            const double item = NovoDiesel(d, c.quantidade, c.preco, c.percentual, [&](db::TQuery& i) {
                custo = i.FieldByName("VALOR_UNITARIO").AsFloat();
                EXPECT_EQ(i.FieldByName("VALOR_UNITARIO").DisplayText(), c.custo);
            });
            ASSERT_NE(item, 0);
            EXPECT_EQ(Coluna("VALOR_UNITARIO", item), rtl::VarToStr(rtl::Variant(custo)));
            EXPECT_EQ(Coluna("VALOR_MERCADORIA", item), rtl::VarToStr(rtl::Variant(c.mercadoria)));
            EXPECT_EQ(Coluna("VALOR_TOTAL", item), rtl::VarToStr(rtl::Variant(c.mercadoria)));
            ASSERT_TRUE(d.Q_Item_Entrada->Locate("SEQUENCIAL_ITEM_ENTRADA", item));
            EXPECT_EQ(d.Q_Item_Entrada->FieldByName("VALOR_UNITARIO").DisplayText(), c.custo);
        });
    }
}

// The diesel stored on 98301 with the credits the rules tick reopens with
// them: every credit box as stored, the cost net of the credits, and an
// unchanged "&Grava" keeps both.
TEST_F(ItensDemo, AStoredDieselReopensWithItsCredits) {
    double item = 0;
    NaNota(98301, [&](TF_Nota_Entrada_Detalhe_Novo& d) { item = NovoDiesel(d, "1000", "6", "0"); });
    ASSERT_NE(item, 0);
    const char* const creditos[] = {"CREDITA_ICMS", "CREDITA_IPI", "CREDITA_PIS", "CREDITA_COFINS"};
    std::string gravados[4];
    for (int k = 0; k < 4; ++k) gravados[k] = Coluna(creditos[k], item);
    ASSERT_EQ(Coluna("CREDITA_PIS", item), "1");
    ASSERT_EQ(Coluna("CREDITA_COFINS", item), "1");
    ASSERT_EQ(Coluna("VALOR_UNITARIO", item), rtl::VarToStr(rtl::Variant(4.48008)));
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez == 0 ? "reopened" : "reopened after an unchanged \"&Grava\"");
        NoItem(98301, item, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
            db::TQuery& i = *t.MainTable;
            vcl::TDBCheckBox* const caixas[] = {t.cbIcms, t.cbIpi, t.cbPis, t.cbCofins};
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(i.FieldByName(creditos[k]).AsString(), gravados[k]) << creditos[k];
                EXPECT_EQ(caixas[k]->Checked(), gravados[k] == "1") << creditos[k];
            }
            EXPECT_EQ(i.FieldByName("VALOR_UNITARIO").DisplayText(), "4,4800800");
            erp.Ui().ClearLog();
            EXPECT_TRUE(erp.Ui().Click(t.B_Grava));
            EXPECT_EQ(Mensagens(), "");
        });
        for (int k = 0; k < 4; ++k) EXPECT_EQ(Coluna(creditos[k], item), gravados[k]) << creditos[k];
        EXPECT_EQ(Coluna("VALOR_UNITARIO", item), rtl::VarToStr(rtl::Variant(4.48008)));
    }
}

// 84001's first item, once the largest, cut to a few reais after the
// header's discount was spread by the old size: the remainder of the spread
// no longer lands on it (its base stays positive) and "&Grava" stores it.
TEST_F(ItensDemo, AnItemCutBelowTheOthersTakesNoDiscountRemainder) {
    auto coluna = [&](const char* c, double item) { return erp.Scalar(std::string("SELECT ") + c +
        " FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = " + std::to_string(int64_t(item))).AsFloat(); };
    // 1.000 x 100,00 makes it 100.000,00 beside the other item's 5.000,00;
    // the header takes their 105.000,00 and a discount of 10.000,00, which
    // is spread, and the note is saved.
    ASSERT_TRUE(f->Q_Nota_Entrada->Locate("NOTA_ENTRADA", 84001));
    erp.Ui().OnModal<TF_Nota_Entrada_Detalhe_Novo>("TF_Nota_Entrada_Detalhe_Novo", [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.Q_Item_Entrada->Locate("SEQUENCIAL_ITEM_ENTRADA", 9950001));
        erp.Ui().OnModal<TF_Nota_Entrada_Detalhe_Item_Novo>(
            "TF_Nota_Entrada_Detalhe_Item_Novo", [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                ASSERT_TRUE(erp.Ui().Type(t.DBEdit3, "100"));
                ASSERT_TRUE(erp.Ui().Press("Tab"));
                erp.Ui().ClearLog();
                EXPECT_TRUE(erp.Ui().Click(t.B_Grava));
                EXPECT_EQ(Mensagens(), "");
            });
        d.b_modifica_itemClick(d.b_modifica_item);
        ASSERT_TRUE(erp.Ui().SelectPage(d.PageControl1, d.TabSheetImpostos));
        erp.Ui().Type(d.DBEdit7, "105000");
        erp.Ui().Type(d.DBEdit8, "10000");
        erp.Ui().Focus(d.DBEdit10);
        erp.Ui().AnswerTo("Dados alterados", vcl::mrYes);
        erp.Ui().Click(d.B_Sair);
    });
    erp.Ui().Click(f->B_Altera);
    ASSERT_DOUBLE_EQ(coluna("VALOR_TOTAL", 9950001), 100000);
    const double outro = coluna("DESCONTO_NOTA", 9950002);
    ASSERT_NEAR(coluna("DESCONTO_NOTA", 9950001) + outro, 10000, 1e-9);
    // 10 x 12,3456: 123,46, far below the other item.
    NoItem(84001, 9950001, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
        db::TQuery& i = *t.MainTable;
        ASSERT_TRUE(erp.Ui().Type(t.DBEdit13, "10"));
        ASSERT_TRUE(erp.Ui().Type(t.DBEdit3, "12,3456"));
        ASSERT_TRUE(erp.Ui().Press("Tab"));
        EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_MERCADORIA").AsFloat(), 123.46);
        const double parte = i.FieldByName("DESCONTO_NOTA").AsFloat();
        EXPECT_GE(parte, 0);
        EXPECT_LT(parte, 123.46);
        EXPECT_NEAR(i.FieldByName("BASE_CALCULO_ICMS").AsFloat(), 123.46 - parte, 1e-9);
        EXPECT_GT(i.FieldByName("VALOR_ICMS_NFE").AsFloat(), 0);
        erp.Ui().ClearLog();
        EXPECT_TRUE(erp.Ui().Click(t.B_Grava));
        EXPECT_EQ(Mensagens(), "");
    });
    EXPECT_DOUBLE_EQ(coluna("VALOR_TOTAL", 9950001), 123.46);
    EXPECT_GT(coluna("BASE_CALCULO_ICMS", 9950001), 0);
}

// Each figure of the item screen shows whole in its box, first digit
// included: the rates of 12 %, the truck scale's unit value and the 7-digit
// codes of the warehouse and the retention's tax type.
TEST_F(ItensDemo, TheItemScreensFiguresFitTheirBoxes) {
    struct Caso {
        double nota, item;
        const char* controle;
        const char* texto;
    };
    const Caso casos[] = {
        {84001, 9950001, "DBEdit4", "12,0000"},         {70001, 9970001, "DBEdit4", "12,0000"},
        {83001, 9983001, "DBEdit4", "12,0000"},         {98302, 9830003, "DBEdit3", "60.000,0000000"},
        {99812, 9981002, "DBEdit11", "9966001"},        {99812, 9981002, "edtTipoImposto", "9981001"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(int64_t(c.nota)) + " " + c.controle);
        // the scale's asset locations are not the point here
        erp.Ui().AnswerAlways("A soma das quantidades", vcl::mrYes);
        NoItem(c.nota, c.item, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
            if (std::string(c.controle) == "edtTipoImposto") {
                t.MainTable->FieldByName("CODIGO_TIPO_IMPOSTO").SetValue(9981001);
            }
            auto* e = dynamic_cast<vcl::TDBEdit*>(t.FindComponent(c.controle));
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->Text(), c.texto);
            // the frame and the edit's inner margins take 8 pixels
            EXPECT_LE(vcl::ScreenTextWidth(e, c.texto) + 8, e->Width) << e->Width;
        });
    }
}


// An item stored on the way ("Detalhes" of the retention, unticking "Gerar
// CIAP") keeps the CFOP it has not got as none, also when the clerk then
// drops the screen's changes: the next "Adiciona" opens the new item
// without a CFOP refused.
TEST_F(ItensDemo, AnItemStoredOnTheWayKeepsItsMissingCfop) {
    ASSERT_EQ(Coluna("NVL(TO_CHAR(CODIGO_NATUREZA_OPERACAO), 'NULO')", 9981002), "NULO");
    NoItem(99812, 9981002, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
        ASSERT_TRUE(erp.Ui().SelectPage(t.PageControl4, t.tbPrevidencia));
        ASSERT_TRUE(erp.Ui().Click(t.chkPossuiContribuicao));
        t.MainTable->FieldByName("CODIGO_TIPO_IMPOSTO").SetValue(9981001);
        t.edtTipoImpostoExit(t.edtTipoImposto);
        erp.Ui().OnModal<TF_Nota_Entrada_Detalhe_Item_Processos>(
            "TF_Nota_Entrada_Detalhe_Item_Processos",
            [&](TF_Nota_Entrada_Detalhe_Item_Processos& p) { erp.Ui().Click(p.B_Sair); });
        ASSERT_TRUE(erp.Ui().SelectPage(t.pcRetencao, t.tsRetencaoPrincipal));
        ASSERT_TRUE(erp.Ui().Click(t.lblPrevProcessoPrincipal));
    });
    EXPECT_EQ(Coluna("NVL(TO_CHAR(CODIGO_NATUREZA_OPERACAO), 'NULO')", 9981002), "NULO");
    // Nor does it tie the item to an outbound note 0.
    EXPECT_EQ(Coluna("NVL(TO_CHAR(SEQUENCIAL_NOTA_SAIDA), 'NULO')", 9981002), "NULO");
    NoItem(99812, 0, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
        EXPECT_EQ(t.MainTable->State(), db::dsInsert);
        EXPECT_FALSE(erp.Ui().Shown("É necessário informar um CFOP válido! Por favor verifique!")) << Mensagens();
    });
    ASSERT_EQ(Coluna("NVL(TO_CHAR(CODIGO_NATUREZA_OPERACAO), 'NULO')", 9830003), "NULO");
    erp.Ui().AnswerAlways("A soma das quantidades", vcl::mrYes);
    NoItem(98302, 9830003, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
        ASSERT_TRUE(erp.Ui().SelectPage(t.PageControl1, t.tsPatrimonio));
        ASSERT_TRUE(erp.Ui().SelectPage(t.pcPatrimonio, t.tsCIAP));
        ASSERT_TRUE(erp.Ui().Click(t.cbGerarCIAP));
        ASSERT_TRUE(erp.Ui().Click(t.cbGerarCIAP));
    });
    EXPECT_EQ(Coluna("NVL(TO_CHAR(CODIGO_NATUREZA_OPERACAO), 'NULO')", 9830003), "NULO");
}

// A batch whose expiry is refused is not a trap: Esc drops the cell's
// change and the row's edit, and "&Sair" then leaves.
TEST_F(ItensDemo, EscDropsARefusedBatchExpiry) {
    NoItem(66001, 9966001, [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
        ASSERT_TRUE(erp.Ui().SelectPage(t.PageControl1, t.tsLoteValidade));
        db::TQuery& l = *t.Q_LoteValidade;
        ASSERT_FALSE(l.IsEmpty());
        const std::string antes = l.FieldByName("DATA_VALIDADE").AsString();
        ASSERT_TRUE(erp.Ui().Click(t.b_mod_lote));
        ASSERT_TRUE(erp.Ui().Focus(t.grdLote));
        t.grdLote->SetSelectedIndex(5);
        erp.Ui().ClearLog();
        ASSERT_TRUE(erp.Ui().Type(t.grdLote, "01/01/2020"));
        ASSERT_TRUE(erp.Ui().Press("Tab"));
        EXPECT_TRUE(erp.Ui().Shown("Data de Validade tem que ser maior que a Data Atual !")) << Mensagens();
        ASSERT_TRUE(erp.Ui().Press("Escape"));
        EXPECT_EQ(l.State(), db::dsBrowse);
        EXPECT_EQ(l.FieldByName("DATA_VALIDADE").AsString(), antes);
        EXPECT_TRUE(t.Visible());
        erp.Ui().ClearLog();
        erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
        ASSERT_TRUE(erp.Ui().Click(t.B_Sair));
        EXPECT_FALSE(t.Visible()) << Mensagens();
    });
}


}  // namespace
}  // namespace inbound_test
