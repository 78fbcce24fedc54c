// The Holvar manual invoices (the form and the new form): the screen's rural
// property as the address, the note numbered and written back before its
// page, items and ICMS-group observations carried over at 14 rows a page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "Devolucoes.h"
#include "NotasAvulsas.h"
#include "boundary/ChamadaImpressao.h"
#include "boundary/U_TelasHost.h"
#include "printlayouts/manualinvoices/U_ImpressaoNotaAvulsaHolvarNovo.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Holvar.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "vcl/ScriptedUi.h"

namespace notas_avulsas_test::holvar {
namespace {

using U_Impressao_Nota_Avulsa_Holvar::ImpressaoNotaAvulsaHolvar;
using U_ImpressaoNotaAvulsaHolvarNovo::ImpressaoNotaAvulsaHolvarNovo;

const char* const Para = "A TRANSPORTAR....    ";
const char* const De = "DE TRANSPORTE .....  ";

class NotaAvulsaHolvar : public NotasAvulsas {
protected:
    void SetUp() override {
        NotasAvulsas::SetUp();
        Exec("UPDATE KORVA_FIN.CLIENTE SET ENDERECO = 'RUA DAS FLORES', NUMERO = '12', BAIRRO = 'CENTRO', "
             "CIDADE = 'CAMPINAS', CEP = '13010000', INSCRICAO_ESTADUAL = '110042490114', FONE = '1932320000' "
             "WHERE CODIGO_CLIENTE = 1");
        Exec("INSERT INTO KORVA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ENDERECO, BAIRRO, CIDADE, CEP, UF, "
             "INSCRICAO_PRODUTOR, INSCRICAO_ESTADUAL, CNPJ) VALUES (31, 'ESTRADA DO O''BRIEN KM 4', 'RETIRO', 'BIRIGUI', "
             "'16200000', 'MS', '28300111', '283001119', '11222333000181')");
        Exec("INSERT INTO KORVA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ENDERECO, CEP, INSCRICAO_PRODUTOR) "
             "VALUES (32, 'SITIO SEM NOME', '16300000', '28300222')");
    }
    void Uma(const Nota& n) {
        Limpa();
        Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 100 WHERE CODIGO_EMPRESA = 1");
        Cria(n);
        Chaves({n.id});
    }
    void Propriedade(double id) { F_Nota_Avulsa->propriedade = id; }
    std::string Da(int id, const char* coluna) {
        return Scalar(std::string("SELECT ") + coluna + " FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                      std::to_string(id))
            .AsString();
    }
};

TEST_F(NotaAvulsaHolvar, PropertyAddressesEveryNote) {
    struct Caso {
        double propriedade;
        const char *endereco, *bairro, *cidade, *cep, *uf, *inscricao, *cgc;
    };
    for (const Caso& c : {Caso{0, "RUA DAS FLORES 12", "CENTRO", "CAMPINAS", "13010000", "SP", "110042490114", "12345678000195"},
                          Caso{31, "ESTRADA DO O'BRIEN KM 4", "RETIRO", "BIRIGUI", "16200000", "MS", "283001119", "11222333000181"},
                          Caso{32, "SITIO SEM NOME", ".", ".", "16300000", ".", "28300222", "12345678000195"}}) {
        SCOPED_TRACE(c.propriedade);
        Limpa();
        Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 100 WHERE CODIGO_EMPRESA = 1");
        Cria(Nota{.id = 1});
        Cria(Nota{.id = 2});
        Chaves({1, 2});
        Propriedade(c.propriedade);
        EXPECT_FALSE(Roda(&ImpressaoNotaAvulsaHolvar, false));  // no set-up asked
        ASSERT_EQ(Paginas(), 2);
        for (int p = 1; p <= 2; ++p) {
            EXPECT_EQ(Em(p, 13, 24), c.endereco);
            EXPECT_EQ(Em(p, 13, 81), c.bairro);
            EXPECT_EQ(Em(p, 13, 109), c.cep);
            EXPECT_EQ(Em(p, 15, 24), c.cidade);
            EXPECT_EQ(Em(p, 15, 92), c.uf);
            EXPECT_EQ(Em(p, 15, 102), c.inscricao);
            EXPECT_EQ(Em(p, 11, 101), c.cgc);
            EXPECT_EQ(Em(p, 11, 24), "1- MERCADO CENTRAL LTDA");
            EXPECT_EQ(Da(p, "UF"), c.uf);
        }
        // Consecutive numbers, written before each page.
        EXPECT_EQ(Em(1, 3, 130), "101");
        EXPECT_EQ(Em(2, 3, 130), "102");
        EXPECT_EQ(Em(2, 64, 124), "102");
    }
}

TEST_F(NotaAvulsaHolvar, NumberingCases) {
    // Any origin prints; a note printed before keeps its number and is not
    // written again; with form control on the note's own number, nothing written.
    Uma(Nota{.itens = Itens(2)});
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ORIGEM = 'P'");
    Roda(&ImpressaoNotaAvulsaHolvar);
    EXPECT_EQ(Paginas(), 1);
    EXPECT_EQ(Da(1, "NOTA_SAIDA"), "101");
    EXPECT_EQ(Situacao(1), "I");
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 555");
    Roda(&ImpressaoNotaAvulsaHolvar);
    EXPECT_EQ(Em(1, 3, 130), "555");
    EXPECT_EQ(Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").AsFloat(), 101);

    Uma(Nota{.numero = 777});
    Exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = 1");
    Roda(&ImpressaoNotaAvulsaHolvar);
    EXPECT_EQ(Em(1, 3, 130), "777");
    EXPECT_EQ(Situacao(1), "A");
    Exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = 0");

    // A million would print as 000000: the next one is taken.
    Uma(Nota{.titulos = {Titulo{"456-1", "2026-03-20", 250}, Titulo{"456-2", "2026-04-20", 250}}});
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 999999 WHERE CODIGO_EMPRESA = 1");
    Roda(&ImpressaoNotaAvulsaHolvar);
    EXPECT_EQ(Da(1, "NOTA_SAIDA"), "1000001");
    EXPECT_EQ(Em(1, 3, 130), "000001");
    // One title line, the first title's, under the note's whole number.
    EXPECT_EQ(Em(1, 16, 45), "Titulo : 1000001-1  VENC : 20/03/2026 Valor : 250");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE '1000001-%'").AsFloat(), 2);
}

TEST_F(NotaAvulsaHolvar, FailedNumberingRollsBackAndPrintsNothing) {
    // The renumbered title no longer fits its column.
    Uma(Nota{.titulos = {Titulo{"1-" + std::string(28, '9')}}});
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 999999 WHERE CODIGO_EMPRESA = 1");
    EXPECT_THROW(Roda(&ImpressaoNotaAvulsaHolvar), rtl::Exception);
    EXPECT_EQ(Job(), nullptr);
    EXPECT_EQ(Situacao(1), "A");
    EXPECT_EQ(Da(1, "NOTA_SAIDA"), "456");
    EXPECT_EQ(Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").AsFloat(), 999999);
}

// The continued page cuts the postal code's digits: one stored with its
// dash prints as on the first page, not with a second dash.
TEST_F(NotaAvulsaHolvar, ContinuedPagePostalCodeBareOrDashed) {
    struct Caso {
        const char* guardado;
        const char* primeira;
    } casos[] = {{"13010000", "13010000"}, {"13010-000", "13010-000"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.guardado);
        Exec(std::string("UPDATE KORVA_FIN.CLIENTE SET CEP = '") + c.guardado + "' WHERE CODIGO_CLIENTE = 1");
        Uma(Nota{.itens = Itens(15)});
        Roda(&ImpressaoNotaAvulsaHolvar);
        ASSERT_EQ(Paginas(), 2);
        EXPECT_EQ(Em(1, 13, 109), c.primeira);
        EXPECT_EQ(Em(2, 13, 109), "13010-000");
    }
}

TEST_F(NotaAvulsaHolvar, FourteenRowsAPage) {
    for (int itens : {14, 15, 28}) {
        SCOPED_TRACE(itens);
        Uma(Nota{.itens = Itens(itens)});
        Roda(&ImpressaoNotaAvulsaHolvar);
        ASSERT_EQ(Paginas(), itens == 14 ? 1 : itens == 15 ? 2 : 3);
        EXPECT_NE(Em(1, 32, 120), "");
        EXPECT_EQ(Em(1, 33, 120), "");
        if (itens == 14) {
            EXPECT_EQ(Em(1, 34, 32), "");
            EXPECT_EQ(Em(1, 41, 105), "             7.000,00");
            continue;
        }
        EXPECT_EQ(Em(1, 34, 32), Para + std::string("7.000,00"));
        EXPECT_EQ(Em(1, 41, 24), "******");
        EXPECT_EQ(Em(1, 53, 78), "CODIGO DO POSTO FISCAL: 0000");
        EXPECT_EQ(Em(1, 64, 124), "101");
        EXPECT_EQ(Em(2, 18, 32), De + std::string("7.000,00"));
        EXPECT_NE(Em(2, 19, 120), "");
        // The continued page's postal code formatted.
        EXPECT_EQ(Em(2, 13, 109), "13010-000");
        EXPECT_EQ(Em(1, 13, 109), "13010000");
        if (itens == 28) {  // 14, then 13 and the carry line, then one
            EXPECT_NE(Em(2, 31, 120), "");
            EXPECT_EQ(Em(2, 33, 32), Para + std::string("13.500,00"));
            EXPECT_EQ(Em(3, 18, 32), De + std::string("13.500,00"));
            EXPECT_EQ(Em(3, 41, 105), "            14.000,00");
        }
    }
}

// A description line that breaks the page prints below "DE TRANSPORTE"
// without counting: the continued page still holds 13 items.
TEST_F(NotaAvulsaHolvar, ADescriptionLineOpeningAPageDoesNotCount) {
    for (auto rotina : {&ImpressaoNotaAvulsaHolvar, &ImpressaoNotaAvulsaHolvarNovo}) {
        std::vector<Item> v = Itens(28);
        v[13].descricao = std::string(40, 'A') + "B";
        Uma(Nota{.itens = v});
        Roda(rotina);
        ASSERT_EQ(Paginas(), 3);
        EXPECT_EQ(Em(1, 34, 32), Para + std::string("7.000,00"));
        EXPECT_EQ(Em(2, 18, 32), De + std::string("7.000,00"));
        EXPECT_EQ(Em(2, 19, 33), "B");
        EXPECT_EQ(Em(2, 20, 33), "CONTRAFILE BOVINO RESFRIADO");
        EXPECT_EQ(Em(2, 32, 33), "CONTRAFILE BOVINO RESFRIADO");
        EXPECT_EQ(Em(2, 34, 32), Para + std::string("13.500,00"));
        EXPECT_EQ(Em(3, 18, 32), De + std::string("13.500,00"));
        EXPECT_EQ(Em(3, 19, 33), "CONTRAFILE BOVINO RESFRIADO");
        EXPECT_EQ(Em(3, 20, 33), "");
    }
}

// The fiscal post's code is the plant's one setting, the return form's too:
// CodigoPostoFiscal of section Holvar, on the last and the continued page.
TEST_F(NotaAvulsaHolvar, FiscalPostCodeIsThePlantsSetting) {
    const devolucoes_test::AjustesDaPlanta ajustes("[Holvar]\r\nCodigoPostoFiscal=0457\r\n");
    Uma(Nota{.itens = Itens(15)});
    for (auto rotina : {&ImpressaoNotaAvulsaHolvar, &ImpressaoNotaAvulsaHolvarNovo}) {
        Roda(rotina);
        ASSERT_EQ(Paginas(), 2);
        EXPECT_EQ(Em(1, 53, 78), "CODIGO DO POSTO FISCAL: 0457");
        EXPECT_EQ(Em(2, 53, 78), "CODIGO DO POSTO FISCAL: 0457");
    }
}

TEST_F(NotaAvulsaHolvar, ObservationRowsAndBodyObservation) {
    const std::string obs = "ICMS DIFERIDO CONFORME ARTIGO 348 DO REGULAMENTO DO ICMS DO ESTADO";  // 66
    Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = '" + obs + "'");
    Nota n{.itens = {Item{.cst = "051"}, Item{}}};
    n.observacaoCorpo = std::string(80, 'A') + std::string(80, 'B') + "CCC";
    Uma(n);
    Roda(&ImpressaoNotaAvulsaHolvar);
    rdprint::TFonte estilo;
    // Two items, a blank line, the observation in two pieces.
    EXPECT_EQ(Em(1, 19, 33), "CONTRAFILE BOVINO RESFRIADO");
    EXPECT_EQ(Em(1, 20, 33), "CONTRAFILE BOVINO RESFRIADO");
    EXPECT_EQ(Linha(1, 21), "");
    EXPECT_EQ(Em(1, 22, 24, &estilo), obs.substr(0, 55));
    EXPECT_TRUE(estilo.Contains(rdprint::comp17));
    EXPECT_EQ(Em(1, 23, 24), obs.substr(55));
    EXPECT_EQ(Em(1, 35, 33), std::string(80, 'A'));
    EXPECT_EQ(Em(1, 36, 33), std::string(80, 'B'));
    EXPECT_EQ(Em(1, 37, 33), "CCC");
}

TEST_F(NotaAvulsaHolvar, RatesOfBothItemLines) {
    Uma(Nota{.itens = Itens(2)});
    Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET ICMS = NULL, IPI = NULL WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = "
         "(SELECT MIN(SEQUENCIAL_ITEM_NOTA_SERVICO) FROM KORVA_MAT.ITEM_NOTA_SERVICO)");
    Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET ICMS = 0, IPI = 5, IPI_VALOR = 25 WHERE ICMS IS NOT NULL");
    Roda(&ImpressaoNotaAvulsaHolvar);
    EXPECT_EQ(Em(1, 19, 133), "    %");
    EXPECT_EQ(Em(1, 20, 133), "   0%");
    EXPECT_EQ(Em(1, 19, 95), "      2,00");
    EXPECT_EQ(Em(1, 19, 105), "       25,00");
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'A'");
    Roda(&ImpressaoNotaAvulsaHolvarNovo);
    EXPECT_EQ(Em(1, 19, 123), "  %");
    EXPECT_EQ(Em(1, 19, 127), "  %");
    EXPECT_EQ(Em(1, 20, 123), " 0%");
    EXPECT_EQ(Em(1, 20, 127), " 5%");
    EXPECT_EQ(Em(1, 20, 129), "    25,00");
    EXPECT_EQ(Em(1, 19, 88), "      2,00");  // over the unit
}

TEST_F(NotaAvulsaHolvar, GoldenPages) {
    Nota n{.tipoFrete = "C", .frete = 80, .itens = Itens(13)};
    n.itens.push_back(Item{102, "COSTELA BOVINA CONGELADA EM PECAS DE TAMANHO VARIADO", 4, 12, 18.5, "CX", "051"});
    n.titulos = {Titulo{"456-1", "2026-03-20", 3000}, Titulo{"456-2", "2026-04-20", 3802}};
    n.observacaoCorpo = "PEDIDO 7781 - ENTREGA NA DOCA 3";
    Uma(n);
    Propriedade(31);
    Roda(&ImpressaoNotaAvulsaHolvar);
    ASSERT_EQ(Paginas(), 2);
    devolucoes_test::ComparaGolden(*Job(), 1, "nota_avulsa_holvar_1.txt");
    devolucoes_test::ComparaGolden(*Job(), 2, "nota_avulsa_holvar_2.txt");
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'A'");
    Roda(&ImpressaoNotaAvulsaHolvarNovo);
    devolucoes_test::ComparaGolden(*Job(), 1, "nota_avulsa_holvarnovo_1.txt");
}

TEST_F(NotaAvulsaHolvar, HostsPrintCallReachesTheExports) {
    for (const char* e : {"ex_impressao_nota_avulsa_holvar", "ex_ImpressaoNotaAvulsaHolvarNovo"}) {
        SCOPED_TRACE(e);
        Uma(Nota{.itens = Itens(20)});
        std::ostringstream saida;
        std::string erro;
        ASSERT_EQ(ChamadaImpressao::Chama(e, {"1", "propriedade=31"}, false, saida, erro), 0) << erro;
        EXPECT_NE(saida.str().find(De), std::string::npos);
        EXPECT_NE(saida.str().find("ESTRADA DO O'BRIEN KM 4"), std::string::npos);
        EXPECT_EQ(Situacao(1), "I");
    }
}

}  // namespace
}  // namespace notas_avulsas_test::holvar

namespace notas_avulsas_test::holvar {
namespace {

// The demo's notes as the README walks them.
class NotaAvulsaUlviraHolvarDemo : public testsupport::ErpTest {};

TEST_F(NotaAvulsaUlviraHolvarDemo, UlviraFileAndHolvarProperty) {
    erp.LoadDemo();
    const std::string porta = (std::filesystem::temp_directory_path() / ("demo_ulvira_" + std::to_string(::getpid()))).string();
    std::remove(porta.c_str());
    ::setenv("FAT_PORTA_LPT1", porta.c_str(), 1);
    std::ostringstream saida;
    std::string erro;
    ASSERT_EQ(ChamadaImpressao::Chama("ex_impressao_nota_avulsa_ulvira", {"9997001"}, false, saida, erro), 0) << erro;
    ::unsetenv("FAT_PORTA_LPT1");
    std::ifstream f(porta, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::remove(porta.c_str());
    std::remove((rtl::PrivateTempDir() + "Nota.txt").c_str());
    for (const char* t : {"CASA DE CARNES PRIMAVERA", "DESCONTO PROMOCIONAL (  6,36% )", "VENCIMENTO(s):", "C/APRES  -",
                          "PEDIDO 8120", "736,00"})
        EXPECT_NE(bytes.find(t), std::string::npos) << t;

    saida.str("");
    ASSERT_EQ(ChamadaImpressao::Chama("ex_impressao_nota_avulsa_holvar", {"9997002", "propriedade=9997001"}, false, saida,
                                      erro), 0) << erro;
    const std::string t = saida.str();
    for (const char* s : {"ESTRADA DA INVERNADA KM 14", "RETIRO SANTA LUZIA", "76543210000198",
                          "A TRANSPORTAR....    7.367,50", "DE TRANSPORTE .....  7.367,50", "10.525,00"})
        EXPECT_NE(t.find(s), std::string::npos) << s;
    EXPECT_EQ(Scalar("SELECT UF FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9997002").AsString(), "PR");

    // Grevik: 18 items on two pages; Oskel: 34 on four (10, 9, 9, 6); Mirvak:
    // 12 lots, then the 13th and the text line about the pallets.
    for (const auto& [e, chave, paginas, para] :
         {std::tuple{"ex_impressao_nota_avulsa_grevik", "9997003", 2, "A TRANSPORTAR....    9.070,00"},
          {"ex_impressao_nota_avulsa_oskel", "9997004", 4, "A TRANSPORTAR....    5.262,50"},
          {"ex_impressao_nota_avulsa_mirvak", "9997005", 2, "A TRANSPORTAR....    7.800,00"}}) {
        SCOPED_TRACE(e);
        erp.Ui().AnswerPrint(true);
        saida.str("");
        ASSERT_EQ(ChamadaImpressao::Chama(e, {chave}, false, saida, erro), 0) << erro;
        const std::string s = saida.str();
        EXPECT_EQ(std::count(s.begin(), s.end(), '\f'), paginas - 1);
        EXPECT_NE(s.find(para), std::string::npos);
    }
    EXPECT_NE(saida.str().find("SEGUEM 14 PALETES PBR"), std::string::npos);
    // Company 6 through the Mirvak export: the Quimica form (the host takes the
    // silent abort that follows as the end of the run).
    erp.Ui().AnswerPrint(true);
    saida.str("");
    ASSERT_EQ(ChamadaImpressao::Chama("ex_impressao_nota_avulsa_mirvak", {"9997006"}, false, saida, erro), 0) << erro;
    EXPECT_NE(saida.str().find("    DETERGENTE ALCALINO CLORADO PARA SALA"), std::string::npos);
    EXPECT_NE(saida.str().find("Data Vencimento:  / "), std::string::npos);
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9997006").AsString(), "I");
}

}  // namespace
}  // namespace notas_avulsas_test::holvar
