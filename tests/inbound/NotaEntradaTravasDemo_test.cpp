// The demo's inbound notes opened in their situations: what a locked screen
// lets the clerk type and what leaving it untouched asks.
#include <functional>
#include <string>

#include "LarguraColunas.h"
#include "NotaEntradaFixture.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Keys.h"

namespace inbound_test {
namespace {

class TravasDemo : public WorkspaceDemo {
protected:
    void SetUp() override {
        WorkspaceDemo::SetUp();
        for (vcl::TCheckBox* c : {f->CkbAbertas, f->CkbAdvertencia, f->CkbDivergentes, f->CkbCanceladas,
                                  f->CkbDenegadas, f->CkbFechadas, f->ChkAgAnalise, f->ChkAnalisado})
            c->SetChecked(true);
        erp.Ui().Click(f->btnLocaliza);
    }
    // The note of key `senha` ("Senha"), found in the list or, dated out of
    // its period, by its access key `chave`.
    void NaNota(double senha, const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& fn,
                const std::string& chave = "") {
        if (!chave.empty()) {
            erp.Ui().Select(f->ComboCampo, "Chave de Acesso");
            f->Word_Search->SetText(chave);
            erp.Ui().Click(f->btnLocaliza);
        }
        ASSERT_TRUE(f->Q_Nota_Entrada->Locate("SEQUENCIAL_NOTA_ENTRADA", senha));
        bool viu = false;
        erp.Ui().OnModal<TF_Nota_Entrada_Detalhe_Novo>("TF_Nota_Entrada_Detalhe_Novo",
                                                       [&](TF_Nota_Entrada_Detalhe_Novo& d) {
                                                           viu = true;
                                                           fn(d);
                                                           if (!d.ModalDone()) {
                                                               erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
                                                               erp.Ui().AnswerAlways("Ainda possue", vcl::mrYes);
                                                               erp.Ui().Click(d.B_Sair);
                                                           }
                                                       });
        erp.Ui().Click(f->B_Altera);
        EXPECT_TRUE(viu);
    }
};

// The closed CT-e and then the note awaiting analysis, as the clerk opens
// them one after the other: the locked totals and weights are only looked
// at, nothing of the header changes and leaving asks nothing.
TEST_F(TravasDemo, ALockedNoteIsOnlyLookedAtAndLeftWithoutQuestion) {
    struct Caso {
        double nota;
        const char *situacao, *categoria;
        double total;
    };
    for (const Caso& c : {Caso{84006, "F", "FRETE SOBRE COMPRAS", 640}, Caso{84004, "O", "COMPRA DE INSUMOS", 450}}) {
        SCOPED_TRACE(c.situacao);
        NaNota(c.nota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            db::TQuery& n = d.Nota();
            ASSERT_EQ(n.FieldByName("SITUACAO").AsString(), c.situacao);
            EXPECT_EQ(n.FieldByName("NOME_CATEGORIA").AsString(), c.categoria);
            erp.Ui().ClearLog();
            for (const char* nome : {"DBEdit7", "DBEdit27", "DBEdit29", "DBEdit8", "DBEdit9", "DBEdit10", "DBEdit34"}) {
                SCOPED_TRACE(nome);
                auto* e = dynamic_cast<vcl::TDBEdit*>(d.FindComponent(nome));
                ASSERT_TRUE(e);
                EXPECT_TRUE(e->ReadOnly);
                erp.Ui().Type(e, "9");
                erp.Ui().Focus(d.DBEdit10);
            }
            d.ExecutaOnExit();
            EXPECT_DOUBLE_EQ(n.FieldByName("VALOR_TOTAL").AsFloat(), c.total);
            EXPECT_TRUE(n.FieldByName("PESO_BRUTO").IsNull());
            erp.Ui().AnswerTo("Dados alterados", vcl::mrNo);
            erp.Ui().Click(d.B_Sair);
            EXPECT_TRUE(d.ModalDone());
            EXPECT_FALSE(erp.Ui().Shown("Dados alterados"));
        });
    }
}

// The denied NF-e 84003 of series 2, opened and left at once: its series is
// the one it was saved with, on the screen too, and leaving asks nothing
// (its model's default series is 1).
TEST_F(TravasDemo, ADeniedNoteKeepsItsSeriesAndIsLeftWithoutQuestion) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Sair");
        NaNota(
            84008,
            [&](TF_Nota_Entrada_Detalhe_Novo& d) {
                db::TQuery& n = d.Nota();
                ASSERT_EQ(n.FieldByName("SITUACAO").AsString(), "R");
                EXPECT_EQ(n.FieldByName("SERIE").AsString(), "2");
                EXPECT_EQ(d.DBEdit3->Text(), "2");
                EXPECT_EQ(n.FieldByName("ESPECIE").AsString(), "NFE");
                erp.Ui().ClearLog();
                erp.Ui().AnswerTo("Dados alterados", vcl::mrYes);
                if (escape)
                    erp.Ui().Press(&d, vcl::VK_ESCAPE);
                else
                    erp.Ui().Click(d.B_Sair);
                EXPECT_TRUE(d.ModalDone());
                EXPECT_FALSE(erp.Ui().Shown("Dados alterados"));
            },
            "35260212345678000195550020000840031840000001");
        EXPECT_EQ(erp.Scalar("SELECT SERIE FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 84008").AsString(),
                  "2");
    }
}

// A seven-digit category code shows whole in its locked box, its look-up
// button and name beside it.
TEST_F(TravasDemo, ASevenDigitCategoryShowsWhole) {
    largura_teste::FonteDaTela tela;
    NaNota(
        9934004,
        [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            vcl::TDBEdit* e = d.DBEdit28;
            EXPECT_FALSE(e->Enabled());
            ASSERT_EQ(e->Text(), "9934002");
            EXPECT_GE(e->Width, vcl::ScreenTextWidth(e, e->Text()) + 8);
            EXPECT_GE(d.b_categoria->Left, e->Left + e->Width);
            EXPECT_GE(d.DBText9->Left, d.b_categoria->Left + d.b_categoria->Width);
            EXPECT_GE(d.DBText9->Width, vcl::ScreenTextWidth(d.DBText9, d.DBText9->Caption()));
        },
        "35261041222333000110570010099340041099340041");
}

// The imported note keeps its access key: read-only, typing changes nothing.
TEST_F(TravasDemo, TheImportedNoteKeepsItsAccessKey) {
    NaNota(84002, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        const std::string chave = d.Nota().FieldByName("CHAVE_ACESSO_NFE").AsString();
        EXPECT_TRUE(d.DBEdit_ChaveAcessoNFe->ReadOnly);
        erp.Ui().Type(d.DBEdit_ChaveAcessoNFe, "1");
        erp.Ui().Focus(d.DBEdit10);
        EXPECT_EQ(d.Nota().FieldByName("CHAVE_ACESSO_NFE").AsString(), chave);
    });
}

// The closed note and then the open one, on the one detail screen: the
// model and the contract boxes are drawn white exactly when they take typing.
TEST_F(TravasDemo, TheHeaderBoxesLookAsEditableAsTheyAre) {
    for (double nota : {84006.0, 84001.0, 84006.0}) {
        NaNota(nota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            SCOPED_TRACE(d.Nota().FieldByName("SITUACAO").AsString());
            for (vcl::TCustomEdit* e : {static_cast<vcl::TCustomEdit*>(d.DBEdtModeloDocumento),
                                        static_cast<vcl::TCustomEdit*>(d.edtContrato),
                                        static_cast<vcl::TCustomEdit*>(d.edtParcela)})
                EXPECT_EQ(e->Color == vcl::clWindow, e->Enabled() && !e->ReadOnly) << e->Name();
        });
    }
}

// The carrier's bill made from a freight letter counts the letter's value
// once: leaving "Valor Produtos" for "Valor Total" recomputes the total
// from its parts and it stays the letter's value.
TEST_F(TravasDemo, AFreightLettersNoteKeepsTheLettersValueWhenItsTotalIsRecomputed) {
    db::TQuery gera(nullptr);
    gera.SetDatabaseName("Data_Base");
    for (const char* l : {"BEGIN", "  KORVA_FIS.PKG_CTE.gerar_nota_entrada_carta_frete(:id_cte);", "END;"})
        gera.SQL().Add(l);
    gera.ParamByName("id_cte").SetAsFloat(9961001);
    gera.ExecSQL();
    const double nota =
        erp.Scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE = 9984021")
            .AsFloat();
    // The workspace lists notes by their origin, which the database's own
    // routine gives them and its stand-in leaves empty.
    erp.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET ORIGEM = 'M' WHERE SEQUENCIAL_CARTA_FRETE = 9984021");
    erp.Ui().Click(f->btnLocaliza);
    NaNota(nota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        db::TQuery& n = d.Nota();
        ASSERT_DOUBLE_EQ(n.FieldByName("VALOR_TOTAL").AsFloat(), 1200);
        ASSERT_TRUE(erp.Ui().SelectPage(d.PageControl1, d.TabSheetImpostos));
        erp.Ui().Focus(d.DBEdit7);
        erp.Ui().Focus(d.DBEdit10);
        EXPECT_DOUBLE_EQ(n.FieldByName("VALOR_TOTAL").AsFloat(), 1200);
        EXPECT_DOUBLE_EQ(n.FieldByName("TOTAL_PRODUTOS").AsFloat() + n.FieldByName("VALOR_SERVICO").AsFloat(), 1200);
        // Without a category nothing hides the invoices tab, and it has none.
        erp.Ui().AnswerAlways("A soma das despesas por Invoices", vcl::mrYes);
    });
}

}  // namespace
}  // namespace inbound_test
