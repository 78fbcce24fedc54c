// The NF-e text records of one note, compared record by record.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "billing/U_NFe.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "support/DiscoCheio.h"
#include "support/ErpFixture.h"

using U_NFe::TCampos;
using U_NFe::TNFeNota;

namespace {

// Splits the text at each carriage return and returns the records without it, so "A|1|\rB|\r"
// gives "A|1|" and "B|". Both checks are non-fatal: a line feed is reported but kept in its
// record, and text left after the last return is reported but not returned, so the caller still
// gets a list to compare.
std::vector<std::string> NFeRegistros(const std::string& Texto) {
    std::vector<std::string> r;
    std::string atual;
    for (char c : Texto) {
        EXPECT_NE(c, '\n') << "records end in a carriage return only";
        if (c == '\r') {
            r.push_back(atual);
            atual.clear();
        } else {
            atual += c;
        }
    }
    EXPECT_EQ(atual, "") << "text after the last carriage return";
    return r;
}

// Builds a fresh note on each call, so a test can change its copy freely. The other tests look
// records up by position (r[12], r[15]), which depends on the fields and flags set here; changing
// this note moves those positions. ComReferencias is left at its default, so a test that wants
// reference records must set it.
TNFeNota NFeNotaBase() {
    TNFeNota N;
    // Some values choose a record and do not just fill one. TAG_E02_03 decides whether CNPJdest
    // goes out as E02 or E03, and CPF_CNPJ_TRANS brings its own record id and bar. The accents and
    // quotes in the two names are there to be replaced in the output.
    N.Nota = {{"versao", "2.00"}, {"id", "NFe35261212345678000195550010000012341000004321"},
              {"cUF", "35"}, {"cNF", "000004321"}, {"natOp", "5101"}, {"indPag", "1"}, {"mod", "55"},
              {"serie", "1"}, {"nNF", "1234"}, {"dEmi", "2026-12-17"}, {"dSaiEnt", "2026-12-17"}, {"tpNF", "1"},
              {"cMunFG", "3550308"}, {"tpImp", "1"}, {"tpEmis", "1"}, {"cDV", "1"}, {"tpAmb", "2"},
              {"finNFe", "1"}, {"procEmi", "0"}, {"verProc", "1.0"},
              {"xNome", "Frigorífico São João"}, {"CNPJ", "12345678000195"}, {"TAG_E02_03", "03"},
              {"CNPJdest", "12345678909"}, {"xNomedest", "José \"Zé\" Açougue"},
              {"IE_TRANS", "ISENTO"}, {"xNome_TRANS", "Trans Ltda"}, {"UF_TRANS", "SP"},
              {"CPF_CNPJ_TRANS", "X04|11222333000181"}, {"vNF", "150.00"}, {"modFrete", "0"},
              {"NFAT", "1234"}, {"VOrig", "150.00"}, {"VLiq", "150.00"}, {"infCpl", "Romaneio: 77. "},
              {"nLacre", "L9"}};
    // TAG_N, TAG_Q and TAG_S name the ICMS, PIS and COFINS records the item gets: 02 in all three
    // leads to N02, Q02 and S02. CRIA_TAG_O at SIM adds the IPI records. The COFINS situation is
    // keyed CST_CONFINS while its amounts use COFINS, and a test must use these exact spellings to
    // reach the fields.
    TCampos I1{{"cProd", "10"}, {"xProd", "Picanha (2)"}, {"NCM", "02013000"}, {"CFOP", "5101"},
               {"qCom", "10.5000"}, {"TAG_N", "02"}, {"CST", "00"}, {"orig", "0"}, {"modBC", "3"},
               {"vBC", "100.00"}, {"pICMS", "12.00"}, {"vICMS", "12.00"}, {"CRIA_TAG_O", "SIM"},
               {"cEnq", "999"}, {"CST_IPI", "52"}, {"TAG_Q", "02"}, {"CST_PIS", "01"}, {"vBC_PIS", "100.00"},
               {"pPIS", "1.65"}, {"vPIS", "1.65"}, {"TAG_S", "02"}, {"CST_CONFINS", "01"},
               {"vBC_COFINS", "100.00"}, {"pCOFINS", "7.60"}, {"vCOFINS", "7.60"}};
    // The sparse item: CRIA_TAG_O at NAO leaves out O and what follows it, PIS situation 07 writes
    // no R or R02, and COFINS situation 99 spreads its amounts over S05 and S07. Fields not set
    // here, such as the product name, come out as a single space.
    TCampos I2{{"cProd", "11"}, {"TAG_N", "06"}, {"CST", "41"}, {"orig", "0"}, {"CRIA_TAG_O", "NAO"},
               {"TAG_Q", "04"}, {"CST_PIS", "07"}, {"TAG_S", "05"}, {"CST_CONFINS", "99"},
               {"vCOFINS", "0.00"}, {"vBC_COFINS", "0.00"}, {"pCOFINS", "0.00"}};
    N.Itens = {I1, I2};
    N.ComLacre = true;
    N.ComFatura = true;
    N.Titulos = {{{"NDup", "1234/1"}, {"DVenc", "2027-01-16"}, {"VDup", "75.00"}},
                 {{"NDup", "1234/2"}, {"DVenc", "2027-02-15"}, {"VDup", "75.00"}}};
    return N;
}

}  // namespace

TEST(NFeTexto, NotaFaturadaRegistroARegistro) {
    TNFeNota N = NFeNotaBase();
    N.ComReferencias = true;
    // The two references cover both forms. A refNFe of blanks counts as no key, so the note is
    // described field by field in B14; a filled one goes out alone in B13.
    N.Referencias = {{{"refNFe", "   "}, {"cUF", "35"}, {"AAMM", "2611"}, {"CNPJ", "12345678000195"},
                      {"mod", "01"}, {"serie", "1"}, {"nNF", "55"}},
                     {{"refNFe", "35261112345678000195550010000000551000000552"}}};
    // The order is part of the expectation. H numbers the items by their position in Itens, from
    // 1, and a field the note lacks is written as one space between bars, so the number of bars
    // per record stays fixed. Quotes turn into spaces, which is why Jose and Ze stand two spaces
    // apart.
    const std::vector<std::string> esperado = {
        "A|2.00|NFe35261212345678000195550010000012341000004321|",
        "B|35|000004321|5101|1|55|1|1234|2026-12-17|2026-12-17|1|3550308|1|1|1|2|1|0|1.0|",
        "B14|35|2611|12345678000195|01|1|55|",
        "B13|35261112345678000195550010000000551000000552|",
        "C|Frigorifico Sao Joao| | | | | |",
        "C02|12345678000195|",
        "C05| | | | | | | | | | | |",
        "E|Jose  Ze  Acougue| | |",
        "E03|12345678909|",
        "E05| | | | | | | | | | | |",
        "H|1| |",
        "I|10| |Picanha (2)|02013000| | |5101| |10.5000| | | | | | | | | |",
        "M|",
        "N|",
        "N02|0|00|3|100.00|12.00|12.00|",
        "O| | | | |999|",
        "O08|52|",
        "Q|",
        "Q02|01|100.00|1.65|1.65|",
        "R|1.65|",
        "R02|100.00|1.65|",
        "S|",
        "S02|01|100.00|7.60|7.60|",
        "H|2| |",
        "I|11| | | | | | | | | | | | | | | | | |",
        "M|",
        "N|",
        "N06|0|41|",
        "Q|",
        "Q04|07|",
        "S|",
        "S05|99|0.00|",
        "S07|0.00|0.00|",
        "W|",
        "W02| | | | | | | | | | | | | |150.00|",
        "X|0|",
        "X03|Trans Ltda| | |SP| |",
        "X04|11222333000181|",
        "X18| | | |",
        "X26| | | | | | |",
        "X33|L9|",
        "Y|",
        "Y02|1234|150.00| |150.00|",
        "Y07|1234/1|2027-01-16|75.00|",
        "Y07|1234/2|2027-02-15|75.00|",
        "Z| |Romaneio: 77. |",
    };
    EXPECT_EQ(NFeRegistros(U_NFe::MontaNota(N)), esperado);
}

TEST(NFeTexto, CondicoesDosRegistros) {
    // A note without items keeps W and every later record; no reference,
    // seal or bill records when the kind carries none; an empty carrier
    // registration is kept as it is.
    TNFeNota N = NFeNotaBase();
    // With no items there is no H to S block, so W directly follows E05 in the list of ids below.
    N.Itens.clear();
    N.ComLacre = N.ComFatura = false;
    N.Referencias = {{{"refNFe", " "}}};  // ignored: the kind carries no references
    // An empty value is not the same as a missing key: this one is written as "||", whereas a
    // missing field gives "| |". The X03 check below depends on that difference.
    N.Nota["IE_TRANS"] = "";
    // Switches the recipient's document from E03 to E02; the number itself is still read from
    // CNPJdest.
    N.Nota["TAG_E02_03"] = "02";
    N.Nota["CNPJdest"] = "11222333000181";
    const auto r = NFeRegistros(U_NFe::MontaNota(N));
    std::vector<std::string> ids;
    // Keeps only the text before the first bar, so this comparison covers which records appear and
    // in what order, not their contents.
    for (const auto& s : r) ids.push_back(s.substr(0, s.find('|')));
    const std::vector<std::string> esperado = {"A", "B", "C", "C02", "C05", "E", "E02", "E05", "W", "W02",
                                               "X", "X03", "X04", "X18", "X26", "Z"};
    EXPECT_EQ(ids, esperado);
    EXPECT_EQ(r[11], "X03|Trans Ltda||" " |SP| |");
    EXPECT_EQ(r[6], "E02|11222333000181|");
}

// A bar typed in a name, a product or the complementary text stays inside
// its field; the carrier's document keeps the record id its source holds.
TEST(NFeTexto, BarraDigitadaNaoDivideOCampo) {
    TNFeNota N = NFeNotaBase();
    // The bar is replaced by one space and the spaces around it stay, hence the three spaces
    // expected between CARNES and FILIAL.
    N.Nota["xNomedest"] = "CASA DE CARNES | FILIAL 2";
    N.Nota["infCpl"] = "Pedido 12|13";
    N.Itens[0]["xProd"] = "Picanha|Maturada";
    const auto r = NFeRegistros(U_NFe::MontaNota(N));
    // Returns the first record with that id. The bar is part of the searched prefix, so "E" does
    // not match E03 or E05, and "I" finds the first item. An id that is absent gives an empty
    // string, which then fails the comparison.
    auto registro = [&](const std::string& id) {
        for (const auto& s : r)
            if (s.rfind(id + "|", 0) == 0) return s;
        return std::string();
    };
    EXPECT_EQ(registro("E"), "E|CASA DE CARNES   FILIAL 2| | |");
    EXPECT_EQ(registro("I"), "I|10| |Picanha Maturada|02013000| | |5101| |10.5000| | | | | | | | | |");
    EXPECT_EQ(registro("Z"), "Z| |Pedido 12 13|");
    // Here the bar must survive, because it separates the record id from the document number
    // inside the one source value.
    EXPECT_EQ(registro("X04"), "X04|11222333000181|");
}

TEST(NFeTexto, IcmsEIpiPorSituacao) {
    // One row per ICMS situation: the codes put into the first item, the ICMS record expected for
    // them and the IPI records that follow O.
    struct Caso {
        std::string Cst, Tag, CstIpi, Icms;
        std::vector<std::string> Ipi;
    };
    // The short values mark which field lands in which place. In N03 the run 3|1|2|3 is modBC,
    // vBC, pICMS and vICMS, and a to f are the substitution fields; N08 takes only d and f, that
    // is vBCST and vICMSST. IPI situations 00, 49, 50 and 99 give O07 with the amount plus O10
    // with base and rate, while 01 and 52 give O08 alone.
    const std::vector<Caso> casos = {
        {"10", "03", "50", "N03|0|10|3|1|2|3|a|b|c|d|e|f|", {"O07|50|9|", "O10|8|7|"}},
        {"20", "04", "99", "N04|0|20|3|r|1|2|3|", {"O07|99|9|", "O10|8|7|"}},
        {"30", "05", "01", "N05|0|30|a|b|c|d|e|f|", {"O08|01|"}},
        {"51", "07", "00", "N07|0|51|3|r|1|2|3|", {"O07|00|9|", "O10|8|7|"}},
        {"60", "08", "49", "N08|0|60|d|f|", {"O07|49|9|", "O10|8|7|"}},
        {"70", "09", "52", "N09|0|70|3|r|1|2|3|a|b|c|d|e|f|", {"O08|52|"}},
        {"90", "10", "52", "N10|0|90|3|r|1|2|3|a|b|c|d|e|f|", {"O08|52|"}},
        {"040", "06", "52", "N06|0|040|", {"O08|52|"}},  // 40, 41 and 50 compare as numbers
        {"50", "06", "52", "N06|0|50|", {"O08|52|"}},
    };
    for (const auto& c : casos) {
        TNFeNota N = NFeNotaBase();
        // A reference into the note, so the assignments below change what MontaNota receives. The
        // note is rebuilt for each row, and no value carries over from the row before.
        TCampos& I = N.Itens[0];
        I["CST"] = c.Cst;
        I["TAG_N"] = c.Tag;
        I["CST_IPI"] = c.CstIpi;
        I["pRedBC"] = "r";
        I["vBC"] = "1";
        I["pICMS"] = "2";
        I["vICMS"] = "3";
        for (auto [k, v] : {std::pair{"modBCST", "a"}, {"pMVast", "b"}, {"pRedBCST", "c"}, {"vBCST", "d"},
                            {"pICMSST", "e"}, {"vICMSST", "f"}, {"vIPI", "9"}, {"vBCIPI", "8"}, {"pIPI", "7"}})
            I[k] = v;
        const auto r = NFeRegistros(U_NFe::MontaNota(N));
        // A B C C02 C05 E E03 E05 H I M N, then the ICMS record
        EXPECT_EQ(r[12], c.Icms) << c.Cst;
        EXPECT_EQ(r[13], "O| | | | |999|") << c.Cst;
        // The number of IPI records varies, so the position of Q is worked out from it: index 15
        // after a single O08, index 16 after O07 and O10.
        for (size_t k = 0; k < c.Ipi.size(); ++k) EXPECT_EQ(r[14 + k], c.Ipi[k]) << c.Cst;
        EXPECT_EQ(r[14 + c.Ipi.size()], "Q|") << c.Cst;
    }
}

TEST(NFeTexto, PisSituacoes) {
    // Situation 03 writes quantity and rate; every PIS situation but 07
    // writes R and R02.
    TNFeNota N = NFeNotaBase();
    // Leaves only the first item, whose Q record falls at index 15, after A, B, C, C02, C05, E,
    // E03, E05, H, I, M, N, N02, O and O08.
    N.Itens.resize(1);
    TCampos& I = N.Itens[0];
    I["CST_PIS"] = "03";
    I["TAG_Q"] = "03";
    I["qBCProd"] = "10.000";
    I["vAliqProd"] = "1.6500";
    const auto r = NFeRegistros(U_NFe::MontaNota(N));
    EXPECT_EQ(r[15], "Q|");
    EXPECT_EQ(r[16], "Q03|03|10.000|1.6500|1.65|");
    EXPECT_EQ(r[17], "R|1.65|");
    EXPECT_EQ(r[18], "R02|100.00|1.65|");
    // The same note is built a second time with another situation. The quantity and rate set above
    // are still in the item, but Q04 writes the situation code alone.
    I["CST_PIS"] = "08";
    I["TAG_Q"] = "04";
    const auto r2 = NFeRegistros(U_NFe::MontaNota(N));
    EXPECT_EQ(r2[16], "Q04|08|");
    EXPECT_EQ(r2[17], "R|1.65|");
}

// A situation code with no record of its own must stop the build with an exception, so that no
// note goes out lacking that tax record.
TEST(NFeTexto, SituacaoSemRegistroRecusada) {
    for (auto [campo, valor] : {std::pair{"CST", "80"}, {"CST_PIS", "05"}, {"CST_CONFINS", "49"}}) {
        TNFeNota N = NFeNotaBase();
        // Only the situation code changes; the TAG_ fields still name valid records. The refusal
        // therefore has to come from the code itself.
        N.Itens[0][campo] = valor;
        EXPECT_THROW(U_NFe::MontaNota(N), rtl::Exception) << campo << " " << valor;
    }
}

TEST(NFeTexto, LoteECopiaArmazenada) {
    const std::string nota = U_NFe::MontaNota(NFeNotaBase());
    const std::string lote = U_NFe::MontaLote({nota, nota, nota});
    // The header is 15 characters long while the count has a single digit: 11 for NOTA FISCAL, two
    // bars, the digit and the carriage return.
    EXPECT_EQ(lote.substr(0, 15), "NOTA FISCAL|3|\r");
    // The size shows that the notes follow one another with nothing between them and that the
    // header appears once.
    EXPECT_EQ(lote.size(), 15 + 3 * nota.size());
    EXPECT_EQ(U_NFe::CopiaArmazenada(nota), "NOTA FISCAL|1|\r" + nota);
}

TEST(NFeTexto, NumeracaoEmHomologacao) {
    // Three billing invoices in homologation from 1000 get 1000, 1001, 1002;
    // production, other kinds and no starting number keep the note's own.
    double inicial = 1000;
    std::vector<double> numeros;
    // NumeroDaNota moves the starting number on in the caller's variable, which is how three calls
    // with the same variable give consecutive numbers. The notes' own numbers 501 to 503 are
    // ignored here.
    for (double proprio : {501.0, 502.0, 503.0}) numeros.push_back(U_NFe::NumeroDaNota("F", inicial, 2, proprio));
    EXPECT_EQ(numeros, (std::vector<double>{1000, 1001, 1002}));
    // A start of -1 means none was given. The second variable goes through the production and "ES"
    // calls, and must still be 1000 afterwards: a note that keeps its own number uses none from
    // the sequence.
    double nenhum = -1, outro = 1000;
    EXPECT_EQ(U_NFe::NumeroDaNota("F", nenhum, 2, 501), 501);
    EXPECT_EQ(U_NFe::NumeroDaNota("F", outro, 1, 501), 501);
    EXPECT_EQ(U_NFe::NumeroDaNota("ES", outro, 2, 501), 501);
    EXPECT_EQ(outro, 1000);
}

TEST(NFeTexto, NomeEConteudoDoArquivoDoLote) {
    const auto data = rtl::EncodeDateTime(2026, 3, 2, 7, 5, 9, 0);
    // The slash and the colon are dropped from the company name, since neither may stand in a
    // Windows file name. The moment is written as day, month, year, hour, minute and second, and
    // the suffix goes in unchanged before the extension.
    EXPECT_EQ(U_NFe::NomeArquivoLote(1000, 1002, "KOR/VA:1", data, "(Romaneio_77)"),
              "NFe_1000-1002_KORVA1_02032026070509(Romaneio_77).txt");
    EXPECT_EQ(U_NFe::NomeArquivoLote(5, 5, "KORVA", data, ""), "NFe_5-5_KORVA_02032026070509.txt");

    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto pasta = std::filesystem::temp_directory_path() / ("nfetexto_lote-" + std::to_string(::getpid()));
    std::filesystem::create_directories(pasta);
    const auto arquivo = pasta / "NFe_1-2.txt";
    {
        // The old content is longer than the new batch, so a write that failed to truncate would
        // leave a visible tail. The inner block closes the stream before the batch is written.
        std::ofstream antigo(arquivo);
        antigo << "conteudo antigo que deve sumir, mais longo que o novo lote";
    }
    // The literal is UTF-8, where each accented letter takes two bytes; the file must hold one
    // byte for each, E7 and E3.
    U_NFe::GravaArquivoLote(pasta.string(), "NFe_1-2.txt", {"A|Ação|\r", "A|x|\r"});
    std::ifstream f(arquivo, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "NOTA FISCAL|2|\rA|A\xE7\xE3o|\rA|x|\r");  // ANSI, no line feeds
    f.close();

    // A disk that fills up halfway reports the failure and leaves the
    // folder the emitter reads as it was: the earlier batch, no part of the
    // new one under any name.
    {
        // The full disk lasts only as long as this object, so the block has to end before the
        // folder is read again.
        testsupport::DiscoCheio cheio(8);
        EXPECT_THROW(U_NFe::GravaArquivoLote(pasta.string(), "NFe_1-2.txt", {"A|outro lote|\r"}), rtl::Exception);
    }
    std::ifstream g(arquivo, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(g)), std::istreambuf_iterator<char>()), bytes);
    // Exactly one entry may remain, so a temporary file left by the failed write would be caught
    // too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta), std::filesystem::directory_iterator()), 1);
    std::filesystem::remove_all(pasta);
}

// An empty fixture that gives the database tests a suite of their own. GoogleTest requires all
// tests of one suite to share a fixture class, so they cannot join the plain NFeTexto tests.
class NFeCopia : public testsupport::ErpTest {};

// Storing a copy inserts a row the first time and overwrites it the next. Note 12 is stored
// between the two writes of note 11 to show that the update touches its own row only.
TEST_F(NFeCopia, SegundaGeracaoAtualizaACopia) {
    U_NFe::GravaCopiaArmazenada("F", 11, "A|1|\r");
    U_NFe::GravaCopiaArmazenada("F", 12, "A|outra|\r");
    U_NFe::GravaCopiaArmazenada("F", 11, "A|2|\r");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 11").AsInteger(), 1);
    EXPECT_EQ(Scalar("SELECT NFE FROM KORVA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 11").AsString(),
              "NOTA FISCAL|1|\rA|2|\r");
    EXPECT_EQ(Scalar("SELECT USUARIO_CRIACAO FROM KORVA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 11")
                  .AsString(),
              Scalar("SELECT USER FROM DUAL").AsString());
    EXPECT_FALSE(Scalar("SELECT DATA_CRIACAO FROM KORVA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 11").IsNull());
    // Inbound kinds keep theirs apart.
    U_NFe::GravaCopiaArmazenada("ES", 11, "A|e|\r");
    // The kind selects both the table and the key column, so inbound note 11 and outbound note 11
    // exist side by side. The outbound table still has its two rows.
    EXPECT_EQ(Scalar("SELECT NFE FROM KORVA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 11").AsString(),
              "NOTA FISCAL|1|\rA|e|\r");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.ARQUIVO_TEXTO_NFE").AsInteger(), 2);
}

TEST_F(NFeCopia, NotasSemTextoListamAsEncontradasNaoGeradas) {
    // The name is deliberately too long for the report: the recipient comes out at 40 characters,
    // "7 - " included, and ends in the middle of DERIVADOS.
    Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES "
         "(7, 'ACOUGUE SETE COMERCIO DE CARNES E DERIVADOS LTDA')");
    for (auto [seq, numero] : {std::pair{11, 501}, {12, 502}})
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, CODIGO_CLIENTE) VALUES (" +
             std::to_string(seq) + ", " + std::to_string(numero) + ", '1', 7)");
    // Runs through each kind with a key that no note has; the answer must be an empty optional and
    // not a blank row.
    for (const char* tipo : {"F", "A", "DE", "DS", "FE", "ES", "EC"})  // unknown keys are not listed
        EXPECT_FALSE(U_NFe::BuscaNotaParaRelatorio(tipo, 99).has_value()) << tipo;
    // An inbound note reaches its name through the supplier and then the entity. The two codes
    // differ so that the result shows which is printed: the entity's 30, not the supplier's 3.
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (30, 'FAZENDA BOA VISTA')");
    Exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) VALUES (3, 30)");
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, SERIE, CODIGO_FORNECEDOR) "
         "VALUES (40, 77, '2', 3)");
    auto entrada = U_NFe::BuscaNotaParaRelatorio("ES", 40);
    ASSERT_TRUE(entrada);
    // The note number is padded with zeros to nine digits and the series to three, so 77 and 2
    // become 000000077 and 002.
    EXPECT_EQ(entrada->Nota + "|" + entrada->Serie + "|" + entrada->Destinatario, "000000077|002|30 - FAZENDA BOA VISTA");
    auto n11 = U_NFe::BuscaNotaParaRelatorio("F", 11);
    auto n12 = U_NFe::BuscaNotaParaRelatorio("F", 12);
    ASSERT_TRUE(n11 && n12);
    EXPECT_EQ(n11->Nota, "000000501");
    EXPECT_EQ(n11->Serie, "001");
    EXPECT_EQ(n11->Destinatario, "7 - ACOUGUE SETE COMERCIO DE CARNES E DE");
    // The second argument holds the keys whose text was built. Note 12 is in it, so only note 11
    // is left to report.
    const auto lista = U_NFe::NotasSemTexto({*n11, *n12}, {12});
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0], (std::array<std::string, 4>{"11", "Nota: 000000501", "Série: 001",
                                                    "Destinatário: 7 - ACOUGUE SETE COMERCIO DE CARNES E DE"}));
    EXPECT_EQ(U_NFe::NotasSemTexto({*n11, *n12}, {}).size(), 2u);  // none built: all of them
}

TEST(NFeTexto, TextoExtraEReferencias) {
    // Cut to 4344 characters (not bytes), before and after the prefix joins.
    const std::string longo = std::string(4340, 'x') + "ééééé";
    // The input is 4345 characters but 4350 bytes. Cutting by characters keeps four of the five
    // accented letters; cutting at 4344 bytes would keep only two.
    EXPECT_EQ(U_NFe::CortaTextoExtra(longo), std::string(4340, 'x') + "éééé");
    // The text already fills the limit, so nothing of the appended prefix remains.
    EXPECT_EQ(U_NFe::TextoComReferencias(std::string(4344, 'y'), "Nota Complementar referente a:"),
              std::string(4344, 'y'));
    // Both parts are trimmed and then joined by one space; when both are blank the result is
    // empty, without a stray space.
    EXPECT_EQ(U_NFe::TextoComReferencias("  obs. ", " Saída devolução referente a: Nota 1 "),
              "obs. Saída devolução referente a: Nota 1");
    EXPECT_EQ(U_NFe::TextoComReferencias(" ", ""), "");
    struct Caso {
        const char *Tipo, *PrimeiroTipo, *Prefixo;
    };
    // The prefix depends on the note's kind together with the kind of its first reference. D reads
    // as an inbound return for DS and an outbound one for A, C gives the complementary wording for
    // A and DE, and the remaining pairs give no prefix.
    for (const Caso& c : {Caso{"DS", "D", "Entrada devolução referente a:"}, {"A", "D", "Saída devolução referente a:"},
                          {"A", "C", "Nota Complementar referente a:"}, {"DE", "C", "Nota Complementar referente a:"},
                          {"DE", "D", ""}, {"A", "X", ""}, {"F", "C", ""}})
        EXPECT_EQ(U_NFe::PrefixoReferencias(c.Tipo, c.PrimeiroTipo), c.Prefixo) << c.Tipo << c.PrimeiroTipo;
}

TEST_F(NFeCopia, ConfiguracaoDaEmpresa) {
    // Without a requested note the session's company is the one read.
    EXPECT_EQ(U_NFe::EmpresaDasNotas("F").AsString(), U_KORVA::RetornaEmpresa().AsString());
    // Has to run before the insert below, while the company still has no parameter row.
    EXPECT_EQ(U_NFe::LeConfiguracao(U_KORVA::RetornaEmpresa()).TipoEmissor, 0);  // no parameters: nothing is built
    // The address is stored with blanks around it and must be read back trimmed; the numeric port
    // comes back as text and the 1 of the last column as true.
    Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, PASTA_DESTINO_NFE, IDENTIFICACAO_AMBIENTE_NFE, IP_NFE, "
         "PORTA_NFE, TIPO_EMISSOR, IMPRIME_DANFE_CONFERENCIA) VALUES (" +
         U_KORVA::RetornaEmpresa().AsString() + ", 'C:\\NFE', 2, ' 127.0.0.1 ', 8080, 2, 1)");
    const auto c = U_NFe::LeConfiguracao(U_KORVA::RetornaEmpresa());
    EXPECT_EQ(c.Pasta, "C:\\NFE");
    EXPECT_EQ(c.Ambiente, 2);
    EXPECT_EQ(c.Ip, "127.0.0.1");
    EXPECT_EQ(c.Porta, "8080");
    EXPECT_EQ(c.TipoEmissor, 2);
    EXPECT_TRUE(c.Conferencia);
}

TEST_F(NFeCopia, FaturaDaNotaEmReaisDaEmissao) {
    Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, IMPRESSAO_VENCIMENTO_FAT) "
         "VALUES (1, 'DUPLICATA', 'CA', 'O')");
    Exec("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'DOLAR', 'US$')");
    Exec("INSERT INTO KORVA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (2, DATE '2026-03-02', 5.5)");
    Exec("INSERT INTO KORVA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, COMPOSICAO) VALUES (9, 'R')");
    Exec("INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE) VALUES (1)");
    Exec("INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_TIPO_COMISSAO) VALUES (2, 9)");
    // The issue date is the day of the dollar rate above, and that rate is the one used to convert
    // title 2.
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, DATA_EMISSAO) "
         "VALUES (12, 502, 120, DATE '2026-03-02')");
    // 1: on the note, in reais; 2: on the order, in dollars, 10% off;
    // 3: a meat-trader commission; 4: on the order but another note's.
    struct T { int id; const char* indice; double valor; int rep; const char* nota; double desconto; };
    // Four titles of order 120, of which only the first two may reach the invoice. Title 2 has no
    // note of its own and comes in through the order, title 3 is left out for its representative's
    // commission type, and title 4 because it names note 13.
    for (const T& t : {T{1, "NULL", 100.005, 1, "12", 0}, T{2, "2", 10, 1, "NULL", 10}, T{3, "NULL", 50, 2, "12", 0},
                       T{4, "NULL", 70, 1, "13", 0}}) {
        // The two due dates differ so that the result tells them apart: the invoice is expected to
        // carry the original one, 2026-03-20 for title 1 and not 2026-04-01.
        Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, ID_ESPECIE_COBRANCA, "
             "DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, CODIGO_INDICE, CODIGO_REPRESENTANTE, DESCONTO) VALUES (" +
             std::to_string(t.id) + ", '502-" + std::to_string(t.id) + "', 1, DATE '2026-04-0" + std::to_string(t.id) +
             "', DATE '2026-03-2" + std::to_string(t.id - 1) + "', " + std::to_string(t.valor) + ", " + t.indice +
             ", " + std::to_string(t.rep) + ", " + std::to_string(t.desconto) + ")");
        Exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
             "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (" +
             std::to_string(t.id) + ", " + std::to_string(t.id) + ", 120, " + t.nota + ")");
    }
    TNFeNota nf;
    U_NFe::TitulosDaNota(12, 1000, nf);
    ASSERT_EQ(nf.Titulos.size(), 2u);
    // 100.005 rounds its half cent up to 100.01. Title 2 is 10 dollars at 5.5, that is 55.00.
    EXPECT_EQ(nf.Titulos[0], (TCampos{{"NDup", "502-1"}, {"DVenc", "2026-03-20"}, {"VDup", "100.01"}}));
    EXPECT_EQ(nf.Titulos[1], (TCampos{{"NDup", "502-2"}, {"DVenc", "2026-03-21"}, {"VDup", "55.00"}}));
    // The invoice number is the one passed in, not the 502 stored with the note, so a renumbered
    // note carries its new number here as well.
    EXPECT_EQ(nf.Nota["NFAT"], "1000");
    EXPECT_EQ(nf.Nota["VOrig"], "155.01");
    // the 10 % is the second title's only
    EXPECT_EQ(nf.Nota["VDesc"], "5.50");
    // 155.01 less 5.50, the 10% of title 2's 55.00.
    EXPECT_EQ(nf.Nota["VLiq"], "149.51");
}

// Two titles of US$ 41.250,00 at 5,4321 are R$ 224.074,125 each: the first
// is rounded, the last takes what is left of the exact 448.148,25, so that
// the duplicatas make up the invoice's value.
TEST_F(NFeCopia, FaturaEmDolarSomaAsDuplicatas) {
    Exec("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'DOLAR', 'US$')");
    Exec("INSERT INTO KORVA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (2, DATE '2026-03-02', 5.4321)");
    Exec("INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE) VALUES (1)");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, DATA_EMISSAO) "
         "VALUES (12, 502, DATE '2026-03-02')");
    // The titles hang on the note alone, with no order. They fall due 30 and 60 days after the
    // issue, and their sequence matters because the last one absorbs the rounding.
    for (const std::string t : {"1", "2"}) {
        Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, PARCELA, "
             "DATA_VENCIMENTO, VALOR, CODIGO_INDICE, CODIGO_REPRESENTANTE) VALUES (" + t + ", '502-" + t + "', " + t +
             ", DATE '2026-03-02' + 30 * " + t + ", 41250, 2, 1)");
        Exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
             "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (" + t + ", " + t + ", 12)");
    }
    TNFeNota nf;
    U_NFe::TitulosDaNota(12, 502, nf);
    ASSERT_EQ(nf.Titulos.size(), 2u);
    EXPECT_EQ(nf.Titulos[0].at("VDup"), "224074.13");
    // 448148.25 less the 224074.13 already given to the first title. Rounding both up would add to
    // 448148.26, a cent more than the invoice.
    EXPECT_EQ(nf.Titulos[1].at("VDup"), "224074.12");
    EXPECT_EQ(nf.Nota["VOrig"], "448148.25");
    EXPECT_EQ(nf.Nota["VLiq"], "448148.25");
}

// Each title's discount is taken as its slip takes it, in exact decimal with
// the half cent up: 15,00 at 2,3 % is 0,345 (0,34499... in binary).
TEST_F(NFeCopia, DescontoDaFaturaComMeioCentavo) {
    Exec("INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE) VALUES (1)");
    struct C { double valor, desconto; const char *vDesc, *vLiq; };
    int n = 0;
    // Four rows land exactly on a half cent: 30 at 1.15% is 0.345, 55 at 0.7% is 0.385 and 35 at
    // 4.1% is 1.435, each rounded up. The last, 20 at 2.5%, is a plain 0.50 as a control.
    for (const C& c : {C{15, 2.3, "0.35", "14.65"}, C{30, 1.15, "0.35", "29.65"}, C{55, 0.7, "0.39", "54.61"},
                       C{35, 4.1, "1.44", "33.56"}, C{20, 2.5, "0.50", "19.50"}}) {
        ++n;
        const std::string id = std::to_string(n);
        // Each round has a note, an order and a title of its own, so the titles of earlier rounds
        // do not enter the current invoice.
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, DATA_EMISSAO) "
             "VALUES (" + id + ", 70" + id + ", 30" + id + ", DATE '2026-03-02')");
        Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO, "
             "VALOR, CODIGO_REPRESENTANTE, DESCONTO) VALUES (" + id + ", '70" + id + "-1', DATE '2026-04-01', " +
             std::to_string(c.valor) + ", 1, " + std::to_string(c.desconto) + ")");
        Exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
             "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (" + id + ", " + id + ", " + id + ")");
        TNFeNota nf;
        U_NFe::TitulosDaNota(n, 1000, nf);
        SCOPED_TRACE(std::to_string(c.valor) + " at " + std::to_string(c.desconto));
        ASSERT_EQ(nf.Titulos.size(), 1u);
        EXPECT_EQ(nf.Nota["VDesc"], c.vDesc);
        EXPECT_EQ(nf.Nota["VLiq"], c.vLiq);
    }
}

TEST_F(NFeCopia, LoteDeTresNotasEmHomologacao) {
    // Three billing invoices numbered from 1000, the last of loading list 77.
    U_NFe::TLoteNFe lote("F");
    double inicial = 1000;
    // Each entry is a note key and its loading list. The list changes at the last note, to show
    // which of them the file name takes.
    for (auto [seq, romaneio] : {std::pair{11.0, 76.0}, {12.0, 76.0}, {13.0, 77.0}}) {
        TNFeNota nf = NFeNotaBase();
        const double numero = U_NFe::NumeroDaNota("F", inicial, 2, 500 + seq);
        // The number must be in the note before the text is built, since the B record carries it.
        // The cast keeps std::to_string from writing decimals, as in 1000.000000.
        nf.Nota["nNF"] = std::to_string(static_cast<int>(numero));
        lote.Adiciona(seq, numero, romaneio, U_NFe::MontaNota(nf));
    }
    EXPECT_EQ(lote.Geradas(), (std::vector<double>{11, 12, 13}));
    const auto pasta = std::filesystem::temp_directory_path() / ("nfetexto_lote3-" + std::to_string(::getpid()));
    std::filesystem::create_directories(pasta);
    const std::string nome = lote.Grava(pasta.string(), "KORVA", rtl::EncodeDateTime(2026, 3, 2, 23, 59, 1, 0));
    // The name spans the first and the last number given out and ends with the loading list of the
    // last note added, 77 and not 76.
    EXPECT_EQ(nome, "NFe_1000-1002_KORVA_02032026235901(Romaneio_77).txt");
    std::ifstream f(pasta / nome, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.substr(0, 15), "NOTA FISCAL|3|\r");
    // Looks for the number next to the issue date, as they stand in the B record, which shows that
    // the new number reached the text and not only the file name.
    EXPECT_NE(bytes.find("|1002|2026-12-17|"), std::string::npos);
    std::filesystem::remove_all(pasta);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.ARQUIVO_TEXTO_NFE").AsInteger(), 3);
    // Each note is stored under a header of its own that counts one note, unlike the batch file,
    // whose header counts three.
    EXPECT_EQ(Scalar("SELECT SUBSTR(NFE, 1, 15) FROM KORVA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 13")
                  .AsString(),
              "NOTA FISCAL|1|\r");
}
