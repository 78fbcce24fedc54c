// The Sarvik manual invoice: the print dialog first, the Parvel areas at
// Sarvik's places (products from 31, services from 45), the ICMS
// observations as empty rows among the products and in full after the body
// observation, two titles a line, the stub on every page.
#include <gtest/gtest.h>

#include <sstream>

#include "Devolucoes.h"
#include "NotasAvulsas.h"
#include "boundary/ChamadaImpressao.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Sarvik.h"
#include "rdprint/RDprintForms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

namespace notas_avulsas_test::sarvik {
namespace {

using U_Impressao_Nota_Avulsa_Sarvik::ImpressaoNotaAvulsaSarvik;

class NotaAvulsaSarvik : public NotasAvulsas {
protected:
    bool previa_ = true;
    bool botaoAtivo_ = true;
    bool mostrouPrevia_ = false;
    void SetUp() override {
        NotasAvulsas::SetUp();
        erp.Ui().OnModal("TRDprintSetup", [this](vcl::TCustomForm& f) {
            static_cast<rdprint::TRDprintSetup&>(f).ckPreview->SetChecked(previa_);
            f.SetModalResult(vcl::mrOk);
        });
        erp.Ui().OnModal("TRDprintPreview", [this](vcl::TCustomForm& f) {
            mostrouPrevia_ = true;
            botaoAtivo_ = static_cast<rdprint::TRDprintPreview&>(f).btImprimir->Enabled();
            f.SetModalResult(vcl::mrCancel);
        });
    }
    // The print dialog answered, then the layout.
    void Roda(bool ok = true) {
        erp.Ui().AnswerPrint(ok);
        NotasAvulsas::Roda(&ImpressaoNotaAvulsaSarvik);
    }
    void Uma(const Nota& n) {
        Limpa();
        Cria(n);
        Chaves({n.id});
    }
};

// A note that fails while composed in the preview: the job ends, its
// composed page shows without the print button, and the error passes on.
TEST_F(NotaAvulsaSarvik, AFailureEndsThePreviewBeforeTheErrorPassesOn) {
    Uma(Nota{});
    Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET CGC = 'ABC'");
    EXPECT_THROW(Roda(), rtl::Exception);
    EXPECT_TRUE(mostrouPrevia_);
    EXPECT_FALSE(botaoAtivo_);
    ASSERT_EQ(Paginas(), 1);
    EXPECT_FALSE(Job()->Paginas[0].Textos.empty());
    EXPECT_EQ(Situacao(1), "A");
}

// A cancelled dialog opens nothing and writes nothing; the preview left on
// keeps the print button inactive and writes nothing; switched off, the
// note is marked printed.
TEST_F(NotaAvulsaSarvik, DialogPreviewAndWriteBack) {
    Uma(Nota{});
    Roda(false);
    EXPECT_EQ(Job(), nullptr);
    EXPECT_EQ(Situacao(1), "A");
    Roda();
    ASSERT_EQ(Paginas(), 1);
    EXPECT_FALSE(botaoAtivo_);
    EXPECT_EQ(Situacao(1), "A");
    EXPECT_EQ(Em(1, 4, 155), "000456");
    EXPECT_EQ(Em(1, 90, 151), "000456");
    previa_ = false;
    Roda();
    EXPECT_EQ(Situacao(1), "I");
}

// Three products and the ICMS observation: the products on 31 to 33, the
// observation's row leaves 34 empty, the body observation follows in
// pieces of 150 and the ICMS observation after it; five titles two a line.
TEST_F(NotaAvulsaSarvik, ObservationRowsTitlesAndPieces) {
    std::vector<Item> itens(3, Item{});
    itens[2].cst = "051";
    std::string corpo;
    for (int i = 0; i < 40; ++i) corpo += "OBSERVACAO" ;  // 400 characters
    std::vector<Titulo> titulos;
    for (int t = 1; t <= 5; ++t)
        titulos.push_back(Titulo{.numero = "456-" + std::to_string(t), .vencimento = "2026-04-0" + std::to_string(t)});
    Uma(Nota{.itens = itens, .titulos = titulos, .observacaoCorpo = corpo, .observacoesAdicionais = std::string(100, 'X')});
    Exec("UPDATE KORVA_FIN.CLIENTE SET NOME_FANTAZIA = 'MERCADO CENTRAL' WHERE CODIGO_CLIENTE = 1");
    Roda();
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(Em(1, 31, 11), "CONTRAFILE BOVINO RESFRIADO");
    EXPECT_EQ(Em(1, 33, 11), "CONTRAFILE BOVINO RESFRIADO");
    EXPECT_EQ(Linha(1, 34), "");
    EXPECT_EQ(Em(1, 35, 1), corpo.substr(0, 150));
    EXPECT_EQ(Em(1, 36, 1), corpo.substr(150, 150));
    EXPECT_EQ(Em(1, 37, 1), corpo.substr(300, 100));
    EXPECT_NE(Em(1, 38, 1), "");  // the ICMS observation
    EXPECT_EQ(Em(1, 25, 90), "01/04/2026");
    EXPECT_EQ(Em(1, 25, 52), "    250,00");
    EXPECT_EQ(Em(1, 25, 149), "02/04/2026");
    EXPECT_EQ(Em(1, 26, 90), "03/04/2026");
    EXPECT_EQ(Em(1, 27, 90), "05/04/2026");
    EXPECT_EQ(Em(1, 27, 149), "");
    EXPECT_EQ(Em(1, 82, 26), std::string(60, 'X'));
    EXPECT_EQ(Em(1, 83, 26), std::string(40, 'X'));
    EXPECT_EQ(Em(1, 60, 145), "  1.500,00");
    EXPECT_EQ(Em(1, 90, 80), "MERCADO CENTRAL");
}

// The eleventh product line breaks the page: the carry at 28 of the item
// line, asterisks and the stub; the header with the server's time, "DE
// TRANSPORTE" on 31 and the next product on 32.
TEST_F(NotaAvulsaSarvik, EleventhProductLineBreaks) {
    Uma(Nota{.itens = Itens(11), .observacoesAdicionais = std::string(150, 'Y')});
    Roda();
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Em(1, 41, 28), "A TRANSPORTAR....    5.000,00");
    EXPECT_EQ(Em(1, 60, 3), "**********");
    EXPECT_EQ(Em(1, 72, 3), "**");
    EXPECT_EQ(Em(1, 90, 151), "000456");
    EXPECT_EQ(Em(1, 20, 152), "");
    EXPECT_EQ(Em(2, 20, 152).size(), 8u);
    EXPECT_EQ(Em(2, 31, 8), "DE TRANSPORTE ..... 5.000,00");
    EXPECT_EQ(Em(2, 32, 11), "CONTRAFILE BOVINO RESFRIADO");
    EXPECT_NE(Em(2, 60, 3), "**********");
    EXPECT_EQ(Em(2, 83, 26), std::string(60, 'Y'));  // the last 30 are lost
}

TEST_F(NotaAvulsaSarvik, GoldenPage) {
    std::vector<Item> itens{Item{}, Item{.produto = 102, .descricao = "COSTELA BOVINA RESFRIADA EM PECAS INTEIRAS DE FRIGORIFICO", .cst = "051"},
                            Item{.produto = 0, .descricao = "FRETE DE ENTREGA REFRIGERADA", .tipo = "S", .irrf = 1.5}};
    Uma(Nota{.itens = itens, .titulos = {Titulo{}, Titulo{.numero = "123-2", .vencimento = "2026-04-20"}},
             .observacaoCorpo = "ENTREGAR NA DOCA 2"});
    Roda();
    ASSERT_EQ(Paginas(), 1);
    devolucoes_test::ComparaGolden(*Job(), 1, "nota_avulsa_sarvik_1.txt");
}

class NotaAvulsaSarvikDemo : public testsupport::ErpTest {};

// The host's print call on the demo's Parvel note: the dialog answered, the
// preview shown, the note left unprinted.
TEST_F(NotaAvulsaSarvikDemo, TheParvelNoteOnSarviksForm) {
    erp.LoadDemo();
    erp.Ui().AnswerPrint(true);
    std::ostringstream saida;
    std::string erro;
    ASSERT_EQ(ChamadaImpressao::Chama("ex_impressao_nota_avulsa_sarvik", {"9999504"}, false, saida, erro), 0) << erro;
    const std::string t = saida.str();
    for (const std::string& s : {std::string("Imposto de Renda Retido na Fonte 1,50"), std::string("A TRANSPORTAR....    "),
                                 std::string("DE TRANSPORTE ..... "), std::string("008004")})
        EXPECT_NE(t.find(s), std::string::npos) << s;
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9999504").AsString(), "A");
}

}  // namespace
}  // namespace notas_avulsas_test::sarvik
