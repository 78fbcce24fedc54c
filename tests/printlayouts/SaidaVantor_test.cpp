// The Vantor forms through the invoiced-notes screen's print command: the
// numbers and the printed state, the plant hand-over, the blocks placed as
// the field maps give them, the body limit, the refusals and failures.
#include <gtest/gtest.h>

#include <cmath>

#include "SaidaNotas.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "misc/Extenso.h"
#include "rdprint/RDprint.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/ScriptedUi.h"

namespace saida_test {

// ---- numbers and the printed state ----------------------------------------------------

TEST_F(SaidaNotas, FormSequenceNumbersEachRecordedNoteAndPreviewRecordsNothing) {
    for (int id : {1001, 1002, 1003}) Cria(Nota{.id = id});
    // Preview: every note shows the next number, none is recorded.
    ASSERT_TRUE(Imprime({1001, 1002, 1003}));
    ASSERT_EQ(Jobs.size(), 3u);
    for (size_t j = 0; j < 3; ++j) EXPECT_EQ(Em(j, 4, 98), "000701") << j;
    for (int id : {1001, 1002, 1003}) EXPECT_EQ(Situacao(id), "G");
    EXPECT_EQ(Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").AsFloat(), 700);
    // The titles carry the number shown, also in preview.
    EXPECT_EQ(Titulos(1003), (std::vector<std::string>{"701-1", "701-2"}));

    ASSERT_TRUE(Imprime({1001, 1002, 1003}, false));
    EXPECT_TRUE(Jobs.empty());  // printed, not previewed
    for (int id : {1001, 1002, 1003}) EXPECT_EQ(Situacao(id), "I");
    EXPECT_EQ(NumeroNota(1001), 701);
    EXPECT_EQ(NumeroNota(1002), 702);
    EXPECT_EQ(NumeroNota(1003), 703);
    EXPECT_EQ(Titulos(1002), (std::vector<std::string>{"702-1", "702-2"}));
    EXPECT_EQ(Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").AsFloat(), 703);
    EXPECT_NE(Scalar("SELECT DATA_IMPRESSAO_NOTA FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002"), rtl::Variant());
}

TEST_F(SaidaNotas, NotePrintedBeforeKeepsItsNumberUnderTheSequence) {
    Cria(Nota{.id = 1001});
    ASSERT_TRUE(Imprime({1001}, false));
    ASSERT_EQ(NumeroNota(1001), 701);
    // Shown again and printed again, it shows its own number; neither it
    // nor its titles take the next one, which the next note gets.
    Cria(Nota{.id = 1002});
    for (bool previa : {true, false}) {
        SCOPED_TRACE(previa ? "preview" : "print");
        ASSERT_TRUE(Imprime({1001}, previa));
        if (previa) {
            ASSERT_EQ(Jobs.size(), 1u);
            EXPECT_EQ(Em(0, 4, 98), "000701");
        } else {
            EXPECT_NE(Impresso().find("000701"), std::string::npos);
        }
        EXPECT_EQ(NumeroNota(1001), 701);
        EXPECT_EQ(Titulos(1001), (std::vector<std::string>{"701-1", "701-2"}));
        EXPECT_EQ(Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").AsFloat(), 701);
    }
    ASSERT_TRUE(Imprime({1002}, false));
    EXPECT_EQ(NumeroNota(1002), 702);
}

TEST_F(SaidaNotas, TypedFirstNumberCountsOnOverRecordedNotesOnly) {
    ControlaFormulario(1);
    Cria(Nota{.id = 1001});
    Cria(Nota{.id = 1002, .situacao = "I", .numero = 650});
    Cria(Nota{.id = 1003});
    ASSERT_TRUE(Imprime({1001, 1002, 1003}, false, 900));
    EXPECT_EQ(NumeroNota(1001), 900);
    // A note printed before keeps its data and does not take a number.
    EXPECT_EQ(NumeroNota(1002), 650);
    EXPECT_EQ(Situacao(1002), "I");
    EXPECT_EQ(NumeroNota(1003), 901);
    EXPECT_EQ(Tela().numero_nota_inicial, 902);
    // Its titles carry its own number; 901 is the next note's alone.
    EXPECT_EQ(Titulos(1002), (std::vector<std::string>{"650-1", "650-2"}));
    EXPECT_EQ(Titulos(1003), (std::vector<std::string>{"901-1", "901-2"}));
    // Previewed, each shows the typed number, the printed one included.
    ASSERT_TRUE(Imprime({1001, 1002, 1003}, true, 950));
    ASSERT_EQ(Jobs.size(), 3u);
    for (size_t j = 0; j < 3; ++j) EXPECT_EQ(Em(j, 4, 98), "000950") << j;
    EXPECT_EQ(Titulos(1002), (std::vector<std::string>{"650-1", "650-2"}));
}

// A number typed below the company's last one, once confirmed, leaves the
// sequence where it stood: the next note numbered from it takes the number
// after the highest printed, never one printed already.
TEST_F(SaidaNotas, TypedNumberBelowTheSequenceLeavesItWhereItStands) {
    struct Caso {
        const char* layout;
        bool previa;  // Nemtra records every note placed, previewed or not
    };
    for (const Caso& c : {Caso{"ex_impressao_nota_saida_vantor", false},    // Q_Atualiza_NotaC
                          Caso{"ex_impressao_nota_saida_nemtra", true}}) {  // Q_Atualiza_Nota
        SCOPED_TRACE(c.layout);
        Limpa();
        Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 700 WHERE CODIGO_EMPRESA = 1");
        Layout(c.layout);
        auto imprime = [&](int nota, double controla, double primeiro = 0) {
            ControlaFormulario(controla);
            Cria(Nota{.id = nota});
            if (c.previa) erp.Ui().AnswerPrint(true);
            ASSERT_TRUE(Imprime({nota}, c.previa, primeiro));
            EXPECT_EQ(Situacao(nota), "I");
        };
        imprime(1001, 0);
        imprime(1002, 1, 650);
        EXPECT_EQ(NumeroNota(1002), 650);
        EXPECT_EQ(Titulos(1002), (std::vector<std::string>{"650-1", "650-2"}));
        EXPECT_EQ(Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").AsFloat(), 701);
        imprime(1003, 0);
        EXPECT_EQ(NumeroNota(1001), 701);
        EXPECT_EQ(NumeroNota(1003), 702);
        EXPECT_EQ(Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").AsFloat(), 702);
    }
}

TEST_F(SaidaNotas, RefusalsAndFailures) {
    // Nothing selectable: no job.
    Cria(Nota{.id = 1001, .situacao = "C"});
    EXPECT_TRUE(Imprime({1001}));
    EXPECT_TRUE(Jobs.empty());
    EXPECT_FALSE(Tela().RDprint->Aberto());

    // A cancelled set-up ends the call silently, nothing recorded.
    Cria(Nota{.id = 1002});
    CancelaSetup = true;
    EXPECT_FALSE(Imprime({1002}, false));
    CancelaSetup = false;
    EXPECT_FALSE(Tela().RDprint->Aberto());
    EXPECT_EQ(Situacao(1002), "G");
    EXPECT_EQ(Titulos(1002), (std::vector<std::string>{"0-1", "0-2"}));

    // A database error on the second note: its job closed, the error passed
    // on, the first note recorded.
    Cria(Nota{.id = 1003});
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '0-' || RPAD('X', 28, 'X') "
         "WHERE SEQUENCIAL_TITULO_RECEBER = 10031");
    EXPECT_THROW(Imprime({1002, 1003}, false), std::exception);
    EXPECT_FALSE(Tela().RDprint->Aberto());
    EXPECT_EQ(Situacao(1002), "I");
    EXPECT_EQ(NumeroNota(1002), 701);
    EXPECT_EQ(Situacao(1003), "G");
    // Each note its own job: the first one printed, the failing one dropped.
    EXPECT_NE(Impresso().find("000701"), std::string::npos);
    EXPECT_EQ(Impresso().find("000702"), std::string::npos);
    ASSERT_NE(Tela().RDprint->Job(), nullptr);
    EXPECT_EQ(Impresso(), Tela().RDprint->Job()->EscP());
}

// ---- the body limit -------------------------------------------------------------------

TEST_F(SaidaNotas, BodyOfTwentyLinesFitsTwentyOneRefuses) {
    // The rows: products, the load's seal, then one observation slice.
    Cria(Nota{.id = 1001, .itens = Itens(18)});
    ASSERT_TRUE(Imprime({1001}, false));
    EXPECT_FALSE(erp.Ui().Shown("A nota possui mais itens que o permitido!"));
    EXPECT_EQ(Situacao(1001), "I");

    Cria(Nota{.id = 1002, .itens = Itens(19)});
    Cria(Nota{.id = 1003});
    EXPECT_FALSE(Imprime({1002, 1003}));
    EXPECT_TRUE(erp.Ui().Shown("A nota possui mais itens que o permitido!"));
    // The page shows what was placed; nothing recorded, no later note
    // printed, the titles already renumbered.
    ASSERT_EQ(Jobs.size(), 1u);
    EXPECT_EQ(Em(0, 4, 98), "000702");
    EXPECT_EQ(Em(0, 53, 11), "ICMS CONFORME RICMS/SP ART. 52");
    EXPECT_EQ(Em(0, 56, 145), "");
    EXPECT_EQ(Situacao(1002), "G");
    EXPECT_EQ(Situacao(1003), "G");
    EXPECT_EQ(Titulos(1002), (std::vector<std::string>{"702-1", "702-2"}));
    EXPECT_EQ(Titulos(1003), (std::vector<std::string>{"0-1", "0-2"}));

    // Printed, the refused note leaves no paper and no record, but its
    // titles took its number, and so did the sequence: the number is used
    // up, the next note printed takes the one after it.
    Cria(Nota{.id = 1004, .itens = Itens(19)});
    EXPECT_FALSE(Imprime({1004}, false));
    EXPECT_TRUE(Impresso().empty());
    EXPECT_EQ(Situacao(1004), "G");
    EXPECT_EQ(Titulos(1004), (std::vector<std::string>{"702-1", "702-2"}));
    EXPECT_EQ(Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").AsFloat(), 702);
    ASSERT_TRUE(Imprime({1003}, false));
    EXPECT_EQ(NumeroNota(1003), 703);
}

// ---- the plant hand-over --------------------------------------------------------------

TEST_F(SaidaNotas, PlantsPrintTheWholeSelectionOnTheirForm) {
    struct Caso {
        int empresa;
        int linhas;
        int linhaNumero;
        int sequencia;
    } casos[] = {{4, 96, 3, 401}, {5, 96, 2, 501}, {1, 86, 4, 701}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.empresa);
        Limpa();
        Cria(Nota{.id = 2001, .empresa = c.empresa});
        Cria(Nota{.id = 2002, .empresa = 1});
        // The current note's company decides; the call then ends silently.
        EXPECT_EQ(Imprime({2001, 2002}), c.empresa == 1);
        ASSERT_EQ(Jobs.size(), 2u);
        for (size_t j = 0; j < 2; ++j) EXPECT_EQ(Jobs[j].Linhas, c.linhas);
        // Each note numbered from its own company's sequence.
        EXPECT_EQ(Em(0, c.linhaNumero, c.empresa == 1 ? 98 : 120), rtl::FormatFloat("000000", c.sequencia));
        EXPECT_EQ(Em(1, c.linhaNumero, c.empresa == 1 ? 98 : 120), "000701");
    }
}

namespace {

// The texts a page of ESC/P bytes puts on paper: line by line feed, column
// by absolute position (1/60 inch at the job's pitch), the control codes
// left out; the double-width ones marked expandido.
rdprint::TPagina Papel(const std::string& pagina, int cpi) {
    rdprint::TPagina p;
    int linha = 1;
    bool largo = false;
    rdprint::TTexto* atual = nullptr;
    for (size_t i = 0; i < pagina.size(); ++i) {
        const char ch = pagina[i];
        if (ch == '\r') continue;
        if (ch == '\n') {
            ++linha;
            atual = nullptr;
        } else if (ch == '\x1b' && i + 1 < pagina.size()) {
            const char cmd = pagina[++i];
            if (cmd == '$' && i + 2 < pagina.size()) {
                const int pos = (unsigned char)pagina[i + 1] + 256 * (unsigned char)pagina[i + 2];
                i += 2;
                p.Textos.push_back({linha, pos * cpi / 60 + 1, "", {}});
                atual = &p.Textos.back();
            } else if (cmd == 'W' || cmd == 'C' || cmd == '-') {
                if (cmd == 'W') largo = pagina[i + 1] == '1';
                ++i;
            }
        } else if (ch == '\x0f' || ch == '\x12') {
        } else if (atual) {
            if (largo) atual->Fonte = rdprint::TFonte{rdprint::expandido};
            atual->Texto += ch;
        }
    }
    return p;
}

}  // namespace

// The printer file of each Vantor form places every text on the form line
// and column the job holds it at: one feed per line whatever its font, the
// double-width number included.
TEST_F(SaidaNotas, PrinterFilePutsEveryTextOnItsFormLineAndColumn) {
    struct Caso {
        int empresa;
        int linhaNumero, colunaNumero;
        char pagina;  // ESC C: lines per page
    } casos[] = {{1, 4, 98, 86}, {4, 3, 120, 96}, {5, 2, 120, 96}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.empresa);
        Limpa();
        Cria(Nota{.id = 2001, .empresa = c.empresa});
        EXPECT_EQ(Imprime({2001}, false), c.empresa == 1);
        const std::string bytes = Impresso();
        const rdprint::TJob* job = Tela().RDprint->Job();
        ASSERT_NE(job, nullptr);
        ASSERT_EQ(bytes, job->EscP());
        ASSERT_EQ(bytes.substr(0, 7), std::string("\x1b@\x1b" "0\x1b" "C") + c.pagina);
        ASSERT_EQ(bytes.back(), '\x0c');
        rdprint::TJob papel = *job;
        papel.Paginas = {Papel(bytes.substr(7, bytes.size() - 8), 20)};
        EXPECT_EQ(papel.Texto(0, true), job->Texto(0, true));
        // The number goes double width into its box.
        const std::string numero = rtl::FormatFloat("000000", NumeroNota(2001));
        size_t achados = 0;
        for (const rdprint::TTexto& t : papel.Paginas[0].Textos)
            if (t.Texto == numero && t.Linha == c.linhaNumero && t.Coluna == c.colunaNumero) {
                EXPECT_TRUE(t.Fonte.Contains(rdprint::expandido));
                ++achados;
            }
        EXPECT_EQ(achados, 1u) << job->Texto(0, true);
    }
}

// ---- the blocks ---------------------------------------------------------------------

TEST_F(SaidaNotas, AmountInWordsMovesTheInstalments) {
    // One, two and three slices of 80 characters.
    const std::pair<double, int> casos[] = {{20.0, 1}, {123456.78, 2}, {777777777777.77, 3}};
    for (const auto& [total, fatias] : casos) {
        SCOPED_TRACE(total);
        Limpa();
        Cria(Nota{.id = 1001, .itens = {Item{1, 1, 10, total / 10}}, .titulos = 1});
        ASSERT_TRUE(Imprime({1001}));
        misc::TExtenso e(nullptr);
        e.SetValue(total);
        const std::string palavras = rtl::AnsiUpperCase(e.Text());
        ASSERT_EQ((rtl::Length(palavras) + 79) / 80, fatias) << palavras;
        EXPECT_EQ(Tela().extenso, palavras);
        for (int i = 0; i < fatias; ++i)
            EXPECT_EQ(Em(0, 25 + i, 14), U_Geral::TrocaCaracteresEspeciais(rtl::Copy(palavras, 80 * i + 1, 80))) << i;
        EXPECT_EQ(Em(0, 25 + fatias, 14), "");
        EXPECT_EQ(Em(0, 25 + fatias - 1, 101), "701-1");
        EXPECT_EQ(Em(0, 25 + fatias - 1, 145), U_Geral::AlinhaDireita(rtl::FormatFloat("###,###,##0.00", total), 10));
    }
}

TEST_F(SaidaNotas, InstalmentsPerForm) {
    Cria(Nota{.id = 1001, .titulos = 6});
    Cria(Nota{.id = 1002, .empresa = 4, .titulos = 6});
    Cria(Nota{.id = 1003, .empresa = 5, .titulos = 6});
    ASSERT_TRUE(Imprime({1001}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Em(0, 25 + i, 101), "701-" + std::to_string(i + 1)) << i;
    EXPECT_EQ(Em(0, 30, 101), "");
    Layout("ex_impressao_nota_saida_vantor_selvor");
    ASSERT_TRUE(Imprime({1002}));
    const std::pair<int, int> selvor[] = {{17, 12}, {17, 79}, {18, 12}, {18, 79}, {19, 79}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Em(0, selvor[i].first, selvor[i].second), "401-" + std::to_string(i + 1)) << i;
    EXPECT_EQ(Em(0, 19, 12), "");
    EXPECT_EQ(Em(0, 17, 123), "    333,33");
    Layout("ex_impressao_nota_saida_vantor_dovrak");
    ASSERT_TRUE(Imprime({1003}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Em(0, selvor[i].first, selvor[i].second), "501-" + std::to_string(i + 1)) << i;
    EXPECT_EQ(Em(0, 19, 79), "");
}

TEST_F(SaidaNotas, ProductRowsAndTheCustomer) {
    // A row by weight with quantity 0, a row in a billing unit, two discounts.
    Cria(Nota{.id = 1001, .cliente = 2, .itens = {Item{1, 0, 55.5, 20}, Item{20, 4, 40, 90}}, .descontos = {12.5, 3}});
    ASSERT_TRUE(Imprime({1001}));
    EXPECT_EQ(Em(0, 16, 96), "00.000.000/0000-00");
    EXPECT_EQ(Em(0, 21, 96), "ISENTO");
    EXPECT_EQ(Em(0, 33, 1), "    101");
    EXPECT_EQ(Em(0, 33, 60), "");
    EXPECT_EQ(Em(0, 33, 97), "  55,50");
    EXPECT_EQ(Em(0, 33, 135), "  1.110,00");
    EXPECT_EQ(Em(0, 33, 149), "12,0");
    EXPECT_EQ(Em(0, 34, 1), "    120");
    EXPECT_EQ(Em(0, 34, 60), "    004");
    EXPECT_EQ(Em(0, 34, 97), "");  // the billing unit leaves the weight empty
    EXPECT_EQ(Em(0, 34, 135), "    360,00");
    EXPECT_EQ(Em(0, 35, 11), "DESCONTO PROMOCIONAL.....:  5.00%");
    EXPECT_EQ(Em(0, 35, 135), "     12,50");
    EXPECT_EQ(Em(0, 36, 135), "      3,00");
    EXPECT_EQ(Em(0, 37, 11), "NUMERO DO LACRE..........:  LCR-900");
    EXPECT_EQ(Em(0, 37, 135), "");

    Cria(Nota{.id = 1002, .empresa = 4, .itens = {Item{20, 4, 40, 90}}});
    Layout("ex_impressao_nota_saida_vantor_selvor");
    ASSERT_TRUE(Imprime({1002}));
    // The plants print the billing unit's quantity in the weight column.
    EXPECT_EQ(Em(0, 22, 68), "    004");
    EXPECT_EQ(Em(0, 22, 91), "    004");
}

TEST_F(SaidaNotas, SuframaLeavesTheRateOutAndPrintsTheRegistration) {
    Cria(Nota{.id = 1001, .cliente = 3});
    ASSERT_TRUE(Imprime({1001}));
    EXPECT_EQ(Em(0, 33, 149), "");
    EXPECT_EQ(Em(0, 73, 2), "CADASTRO SUFRAMA Nº 200123456");
    EXPECT_EQ(Em(0, 72, 81), "");  // no ICMS summary
    // Expired on the issue day: an ordinary note.
    Exec("UPDATE KORVA_FIN.CLIENTE SET DATA_VALIDADE_SUFRAMA = DATE '2026-03-01' WHERE CODIGO_CLIENTE = 3");
    ASSERT_TRUE(Imprime({1001}));
    EXPECT_EQ(Em(0, 33, 149), "12,0");
    EXPECT_EQ(Em(0, 73, 2), "");
    EXPECT_EQ(Em(0, 72, 81), "   5101");
}

TEST_F(SaidaNotas, FiscalPricesAndClassificationsAreCut) {
    Cria(Nota{.id = 1001, .itens = Itens(13, 10)});
    ASSERT_TRUE(Imprime({1001}));
    EXPECT_EQ(Em(0, 72, 2), "Pauta Fiscal:");
    EXPECT_EQ(Em(0, 73, 2), "Produto   Valor Pauta");
    EXPECT_EQ(Em(0, 74, 2), "    101");
    EXPECT_EQ(Em(0, 74, 11), "       15,00");
    EXPECT_EQ(Em(0, 73, 26), "Produto   Valor Pauta");
    EXPECT_EQ(Em(0, 74, 26), "    105");  // the fifth starts the second column
    EXPECT_EQ(Em(0, 77, 50), "    112");
    EXPECT_EQ(Em(0, 74, 74), "");  // the thirteenth is left out
    // Nine classifications: four, four, and the ninth left out.
    EXPECT_EQ(Em(0, 77, 84), "11-02013001");
    EXPECT_EQ(Em(0, 77, 132), "14-02013004");
    EXPECT_EQ(Em(0, 78, 84), "15-02013005");
    EXPECT_EQ(Em(0, 78, 132), "18-02013008");
    EXPECT_EQ(Linha(0, 78).find("19-"), std::string::npos);
    EXPECT_EQ(Em(0, 78, 2), "Motorista: JOSE APARECIDO DA SILVA");
}

TEST_F(SaidaNotas, DovrakFiscalPricesTakeAColumnEachAndItsTotals) {
    // Five cuts under one classification, sold below their fiscal price.
    std::vector<Item> itens;
    for (int p : {1, 10, 11, 12, 13}) itens.push_back(Item{p, 10, 100, 10});
    Cria(Nota{.id = 1001, .empresa = 5, .itens = itens, .descontos = {4}});
    Layout("ex_impressao_nota_saida_vantor_dovrak");
    ASSERT_TRUE(Imprime({1001}));
    EXPECT_EQ(Em(0, 59, 5), "Pauta Fiscal:");
    const int colunas[] = {5, 32, 59, 86, 113};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Em(0, 60, colunas[i]), "Produto   Valor Pauta") << i;
        EXPECT_EQ(Em(0, 61, colunas[i] + 9), "       15,00") << i;
    }
    EXPECT_EQ(Em(0, 61, 140), "");
    // The driver's line shares the first price line.
    EXPECT_EQ(Em(0, 61, 5), "Motorista: JOSE APARECIDO DA SILVA");
    // Product totals at 118, the discount's at 122.
    EXPECT_EQ(Em(0, 21, 118), "  1.000,00");
    EXPECT_EQ(Em(0, 26, 122), "      4,00");
}

TEST_F(SaidaNotas, SelvorStubListsTheProductsAndLeavesTextRowsEmpty) {
    Cria(Nota{.id = 1001, .empresa = 4, .itens = Itens(10), .descontos = {10, 5}});
    Layout("ex_impressao_nota_saida_vantor_selvor");
    ASSERT_TRUE(Imprime({1001}));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Em(0, 72 + i, 9), "    " + std::to_string(101 + i)) << i;
    for (int l = 82; l <= 84; ++l) EXPECT_EQ(Linha(0, l), "") << l;  // two discounts, the seal
    EXPECT_EQ(Em(0, 66, 118), "000401");
    EXPECT_EQ(Em(0, 70, 75), "900/000401");
    // The producing-firm sentence in slices of 48 from line 55.
    const std::string frase = "MERCADORIA PRODUZIDA POR FRIGORIFICO VANTOR SELVOR LTDA SIF 2204";
    EXPECT_EQ(Em(0, 55, 5), rtl::Copy(frase, 1, 48));
    EXPECT_EQ(Em(0, 56, 5), rtl::Copy(frase, 49, 48));
}

TEST_F(SaidaNotas, FreightSentenceAndBox) {
    Cria(Nota{.id = 1001, .frete = 150});
    ASSERT_TRUE(Imprime({1001}));
    // Two rows and a slice, then a blank line: the sentence on line 37.
    EXPECT_EQ(Em(0, 37, 11), "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 150,00");
    EXPECT_EQ(Em(0, 59, 19), "0,00");
    EXPECT_EQ(Em(0, 59, 50), "0,00");
    Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_FRETE_NOTA = 1 WHERE CODIGO_EMPRESA = 1");
    ASSERT_TRUE(Imprime({1001}));
    EXPECT_EQ(Em(0, 59, 19), "150,00");
}

}  // namespace saida_test
