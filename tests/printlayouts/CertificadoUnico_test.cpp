// The single-layout certificates and guide: trailing observation lines
// (Nemtra, Nemtra Norte, Mirvak), the observation block (Corvane, the Nemtra
// guide), the sender rule, the note-number break, the product order.
#include <gtest/gtest.h>

#include "CertificadoLayouts.h"
#include "db/Query.h"
#include "printlayouts/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "rtl/Strings.h"
#include "vcl/ScriptedUi.h"

using namespace certificados;

namespace {

constexpr const char* kNemtra = "ex_impressao_certificado_sanitario_nemtra";
constexpr const char* kCorvane = "ex_impressao_certificado_sanitario_corvane";
// One whole line of filling: the observation block is 126 characters wide.
const std::string kX(126, 'X');

class Unico : public LayoutsTest {};

TEST_F(Unico, NemtraPagesClosingLineAndPageSums) {
    struct Caso {
        const char* nome;
        int itens;
        std::string memo;
        size_t paginas;
        std::vector<TCelula> celulas;
    } casos[] = {
        {"12 items, empty memo: one page, no closing line", 12, "", 1,
         {{1, 11, 9, "ITEM 01"}, {1, 22, 9, "ITEM 12"}, {1, 22, 124, ""}, {1, 23, 1, ""}, {1, 24, 76, Peso(1278)},
          {1, 24, 97, Quantidade(78)}, {1, 24, 116, "4 GRAUS"}}},
        {"13 items: the marker at 22/124, page 2 sums item 13 only", 13, "", 2,
         {{1, 22, 124, kContinua}, {1, 24, 76, Peso(1278)}, {2, 11, 9, "ITEM 13"}, {2, 12, 9, std::string(73, '*')},
          {2, 24, 76, Peso(113)}, {2, 24, 97, Quantidade(13)}}},
        {"12 items and a memo: page 2 opens with the observation, zero sums", 12, "abc", 2,
         {{1, 22, 124, kContinua}, {2, 11, 9, "abc"}, {2, 24, 76, Peso(0)}, {2, 24, 97, Quantidade(0)}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Itens(c.itens);
        const auto paginas = Certificado(kNemtra, {.memo = c.memo});
        ASSERT_EQ(paginas.size(), c.paginas);
        Confere(paginas, c.celulas);
        // Transport, town and year are expected on page 1 in every case, whatever the number of
        // items or the memo.
        Confere(paginas, {{1, 29, 29, "CAMINHAO - ABC1D23"}, {1, 29, 86, "CURITIBA - PR"}, {1, 34, 126, "26"}});
    }
}

TEST_F(Unico, ObservationLinesByLength) {
    Itens(1);
    const std::string t = Letras(400);
    // Pairs of memo length and printed lines around the 126-character width. A single character
    // prints nothing, and 253 = 2 * 126 + 1 prints two lines without its last character, while 127
    // does give a second line of one character. With 400, the three lines end at character 378.
    const std::pair<int, int> casos[] = {{1, 0}, {2, 1}, {126, 1}, {127, 2}, {253, 2}, {254, 3}, {400, 3}};
    for (const auto& [n, linhas] : casos) {
        SCOPED_TRACE(n);
        const auto paginas = Certificado(kNemtra, {.memo = t.substr(0, size_t(n))});
        ASSERT_EQ(paginas.size(), 1u);
        EXPECT_EQ(Em(paginas[0], 12, 9), std::string(73, '*'));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Em(paginas[0], 13 + i, 9),
                      i < linhas ? t.substr(size_t(126 * i), size_t(std::min(126, n - 126 * i))) : "")
                << i;
    }
    // A memo of two lines runs on, its line break blanked.
    const auto paginas = Certificado(kNemtra, {.memo = "linha um\r\nlinha dois"});
    // The carriage return and the line feed each turn into one blank, hence two between the words.
    EXPECT_EQ(Em(paginas[0], 13, 9), "linha um  linha dois");
}

TEST_F(Unico, NemtraNorteAndMirvak) {
    Itens(11);
    auto paginas = Certificado("ex_impressao_certificado_sanitario_nemtranorte");
    ASSERT_EQ(paginas.size(), 1u);
    Confere(paginas, {{1, 24, 22, "12002"}, {1, 24, 116, "4 GRAUS"}, {1, 26, 86, "NEMTRA NORTE DISTRIBUIDORA LTDA"},
                      {1, 28, 86, "FRIGORIFICO TESTE LTDA"}});
    // Columns 53 to 115, right up to the temperature at 116, take in the places where the page
    // sums stand in the test above.
    EXPECT_EQ(Em(paginas[0], 24, 53, 63), std::string(63, ' '));  // no page sums

    paginas = Certificado("ex_impressao_certificado_sanitario_mirvak", {.memo = "", .grau1 = "-2"});
    ASSERT_EQ(paginas.size(), 2u);
    Confere(paginas, {{1, 14, 6, "ITEM 01"}, {1, 14, 70, Peso(101)}, {1, 14, 85, Quantidade(1).substr(2)}, {1, 14, 102, "CAIXAS"},
                      {1, 23, 124, kContinua}, {1, 24, 110, "Temp.: -2 GRAUS"}, {1, 26, 90, "FRIGORIFICO TESTE LTDA"},
                      {1, 27, 35, " "}, {1, 29, 50, "ABC1D23"}, {1, 34, 55, "CHAPECO,"}, {1, 34, 129, "26"},
                      {2, 14, 6, "ITEM 11"}, {2, 15, 6, std::string(73, '*')}});
}

// The observation block: "*" line, "Obs:" and the text filled with "X", at
// the foot of every full page and after the items.
TEST_F(Unico, CorvaneObservationBlock) {
    const std::string t30 = Letras(30);
    // 4 + 30 + 92 = 126, one full line.
    const std::string linha2 = "Obs:" + t30 + std::string(92, 'X');
    {
        SCOPED_TRACE("a full page of 12 items: the block on 21 and 22");
        Itens(12);
        const auto paginas = Certificado(kCorvane, {.memo = t30});
        ASSERT_EQ(paginas.size(), 2u);
        Confere(paginas, {{1, 20, 9, "ITEM 10"}, {1, 21, 9, std::string(126, '*')}, {1, 22, 9, linha2},
                          {1, 23, 124, kContinua}, {1, 24, 76, Peso(1055)}, {2, 11, 9, "ITEM 11"},
                          {2, 13, 9, std::string(126, '*')}, {2, 14, 9, linha2}, {2, 15, 9, kX}, {2, 22, 9, kX},
                          {2, 23, 1, ""}});
        // Paginas never sets the preview option, so this is the state the run itself left.
        EXPECT_TRUE(preview_);
    }
    {
        SCOPED_TRACE("3 items: the text under them, X lines to 22");
        Itens(3);
        const auto paginas = Certificado(kCorvane, {.memo = t30});
        ASSERT_EQ(paginas.size(), 1u);
        Confere(paginas, {{1, 14, 9, std::string(126, '*')}, {1, 15, 9, linha2}, {1, 16, 9, kX}, {1, 22, 9, kX},
                          {1, 23, 1, ""}});
    }
    {
        SCOPED_TRACE("an empty memo and 5 items: the closing line alone");
        Itens(5);
        // The memo is empty by default; neither "Obs:" nor lines of "X" are expected then.
        const auto paginas = Certificado(kCorvane);
        Confere(paginas, {{1, 16, 9, std::string(126, '*')}, {1, 17, 1, ""}});
    }
    {
        SCOPED_TRACE("a text whose block ends one character into its last line keeps that character");
        Itens(12);
        const std::string t123 = Letras(123);  // 126 + 4 + 123 = 2 lines of 126 and one character
        // The 253 characters need three lines, 20 to 22, which leaves room for nine items. The
        // middle line holds "Obs:" and 122 letters, the last one the remaining letter and 125 "X".
        const auto paginas = Certificado(kCorvane, {.memo = t123});
        Confere(paginas, {{1, 19, 9, "ITEM 09"}, {1, 20, 9, std::string(126, '*')},
                          {1, 21, 9, "Obs:" + t123.substr(0, 122)}, {1, 22, 9, t123.substr(122) + std::string(125, 'X')},
                          {1, 23, 124, kContinua}, {2, 11, 9, "ITEM 10"}});
    }
}

// The fixture has a single invoice, so the query is rewritten to give items 3 and 4 the number
// 12003. The change of number must break the page although lines are free: no marker and no block
// on page 1, and sums of 101 + 102 = 203 and 103 + 104 = 207.
TEST_F(Unico, CorvaneStartsAPageForEachInvoiceNumber) {
    Itens(4);
    const auto paginas = [&] {
        Configura("", kCorvane);
        std::vector<std::string> ps;
        // Paginas has no step between opening the dialog and the click, and the query has to be
        // changed just there, so the dialog is driven directly.
        NoDialogo([&](TF& f) {
            // Rows of two invoices: the items after the second carry the next number.
            std::string sql = f.Q_Relatorio->SQL().Text();
            const std::string notas = "DECODE(NOTA_INI, NOTA_FIM, TO_CHAR(NOTA_INI), NOTA_INI||' a '||NOTA_FIM) NOTAS";
            // If the query no longer holds this expression, find returns npos and replace throws,
            // so the test cannot pass on an unchanged query.
            sql.replace(sql.find(notas), notas.size(),
                        "TO_CHAR(NOTA_SAIDA + CASE WHEN DESCRICAO > 'ITEM 02' THEN 1 ELSE 0 END) NOTAS");
            f.Q_Relatorio->SQL().SetText(sql);
            erp.Ui().OnModal("RDprintPreview", [&](vcl::TCustomForm& p) { erp.Ui().CloseForm(&p); });
            f.rgTipoDocumento->SetItemIndex(1);
            EXPECT_TRUE(erp.Ui().Click(f.B_Imprime));
            for (size_t p = 0; p < f.RDprint1->Job()->Paginas.size(); ++p)
                ps.push_back(f.RDprint1->Job()->TextoSemCorte(int(p)));
        });
        return ps;
    }();
    ASSERT_EQ(paginas.size(), 2u);
    Confere(paginas, {{1, 12, 9, "ITEM 02"}, {1, 12, 124, ""}, {1, 13, 9, ""}, {1, 24, 22, "12002 "},
                      {1, 24, 76, Peso(203)}, {2, 11, 9, "ITEM 03"}, {2, 12, 9, "ITEM 04"},
                      {2, 13, 9, std::string(126, '*')}, {2, 24, 22, "12003"}, {2, 24, 76, Peso(207)}});
}

TEST_F(Unico, NemtraGuideInProductOrder) {
    Itens(16);
    // By description the first product comes last.
    Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = 'Z' || DESCRICAO WHERE CODIGO_PRODUTO = 1001");
    Exec("UPDATE KORVA_FIS.EMPRESA SET ESTABELECIMENTO_ORIGEM = NULL WHERE CODIGO_EMPRESA = 1");
    const auto paginas = Guia("ex_impressao_guia_transito_nemtra", {.memo = "abc"});
    ASSERT_EQ(paginas.size(), 2u);
    Confere(paginas, {{1, 12, 5, "ZITEM 01"}, {1, 12, 76, Peso(101)}, {1, 12, 96, Quantidade(1, 9)},
                      {1, 12, 115, "CAIXAS"}, {1, 24, 5, "ITEM 13"}, {1, 25, 5, std::string(126, '*')},
                      {1, 26, 5, "Obs:abc" + std::string(119, 'X')}, {1, 27, 18, "12002"}, {1, 26, 131, ""},
                      {1, 27, 96, Quantidade(91, 9)}, {1, 31, 28, "CARIMBO OFICIAL"}, {1, 32, 35, "S.I.F 1234"},
                      {1, 35, 84, "L-77 / S.I.F 1234"}, {1, 39, 72, "CHAPECO"}, {1, 39, 128, "2026"},
                      {2, 12, 5, "ITEM 14"}, {2, 14, 5, "ITEM 16"}, {2, 15, 5, std::string(126, '*')},
                      {2, 16, 5, "Obs:abc"}, {2, 26, 5, kX}});
}

TEST_F(Unico, SenderOfAPlantWhoseSenderIsItsTown) {
    Itens(1);
    Exec("UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = 'VALE DO NEMTRA' WHERE CODIGO_EMPRESA = 1");
    auto paginas = Certificado(kNemtra);
    Confere(paginas, {{1, 26, 86, ""}, {1, 28, 86, "NEMTRA ALIMENTOS S.A."}});  // no company 3: empty
    Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE, UF) VALUES (3, 'NEMTRA MATRIZ LTDA', 'X', 'SC')");
    // The same rule has to hold in both layouts once company 3 exists.
    for (const char* e : {kNemtra, kCorvane}) {
        SCOPED_TRACE(e);
        paginas = Certificado(e);
        Confere(paginas, {{1, 26, 86, "NEMTRA MATRIZ LTDA"}, {1, 28, 86, "NEMTRA ALIMENTOS S.A."}});
    }
    // One more word and the special case no longer applies, even though company 3 still exists:
    // the company's own name stands on both lines. The whole name is matched, not its beginning.
    Exec("UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = 'VALE DO NEMTRA LTDA' WHERE CODIGO_EMPRESA = 1");
    paginas = Certificado(kNemtra);
    Confere(paginas, {{1, 26, 86, "VALE DO NEMTRA LTDA"}, {1, 28, 86, "VALE DO NEMTRA LTDA"}});
}

}  // namespace
