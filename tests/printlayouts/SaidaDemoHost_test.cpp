// The demo's note 6590 of the second plant as the host prints it (fat-host
// --print): its cuts with their unit and NCM on every form, the loading
// list's driver on Velquin's, the customer's town on the duplicatas, and
// the bank slips of a note whose titles are of a bank-slip kind.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "billing/U_Faturamento_Nota_Saida.h"
#include "billing/U_Faturamento_Nota_Saida_Item.h"
#include "billing/U_Nota_Faturada_Volumes.h"
#include "billing/U_Receituarios.h"
#include "billing/U_nota_faturada.h"
#include "billing/WorkspaceNoRomaneio.h"
#include "boundary/ChamadaImpressao.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "rtl/Files.h"
#include "support/ErpFixture.h"
#include "support/PastaDeTrabalho.h"
#include "vcl/ScriptedUi.h"

namespace saida_demo_host_test {
namespace {

class SaidaDemoHost : public testsupport::ErpTest {
protected:
    void SetUp() override {
        testsupport::ErpTest::SetUp();
        pasta_.Entra("saida_demo_host_");
        porta_ = (std::filesystem::current_path() / "lpt1.prn").string();
        ::setenv("FAT_PORTA_LPT1", porta_.c_str(), 1);
        erp.LoadDemo();
        erp.Ui().AnswerPrint(true);
    }
    void TearDown() override {
        ::unsetenv("FAT_PORTA_LPT1");
        pasta_.Sai();
        testsupport::ErpTest::TearDown();
    }
    // The pages the export prints for the keys, as text.
    std::string Imprime(const std::string& exportacao, const std::vector<std::string>& args) {
        std::ostringstream saida;
        std::string erro;
        EXPECT_EQ(ChamadaImpressao::Chama(exportacao, args, false, saida, erro), 0) << erro;
        return saida.str();
    }
    static std::string Arquivo(const std::string& caminho) {
        std::ifstream f(caminho, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
    static size_t Conta(const std::string& texto, const std::string& parte) {
        size_t n = 0;
        for (size_t p = texto.find(parte); p != std::string::npos; p = texto.find(parte, p + 1)) ++n;
        return n;
    }
    testsupport::PastaDeTrabalho pasta_;
    std::string porta_;
};

// Each form's item line of the fraldinha: the cut sold by the kilogram, its
// NCM (or the classification's code) and its weight where the form shows it.
TEST_F(SaidaDemoHost, FormsPrintTheCutsUnitClassificationAndWeight) {
    const struct {
        const char* exportacao;
        const char* linha;  // the item line, as a pattern
    } casos[] = {
        {"ex_impressao_nota_saida_osmira", "FRALDINHA BOVINA CX 18KG +02013000 +120,400 +000 +KG +006"},
        {"ex_impressao_nota_saida_grevik", "FRALDINHA BOVINA CX 18KG - 006 +23 +000 +KG +120,400"},
        {"ex_impressao_nota_saida_mirvak", "FRALDINHA BOVINA CX 18KG +120,40 +23 +000 +KG +006"},
        {"ex_impressao_nota_saida_velquin", "FRALDINHA BOVINA CX 18KG +006 +000 +KG +120,40"},
    };
    for (const auto& c : casos) {
        const std::string pagina = Imprime(c.exportacao, {"6590"});
        EXPECT_TRUE(std::regex_search(pagina, std::regex(c.linha))) << c.exportacao << "\n" << pagina;
    }
    EXPECT_NE(Imprime("ex_impressao_nota_saida_oskel", {"6590"}).find("NCM: 02013000"), std::string::npos);
}

// Velquin's carrier box names list 6501's driver and his CPF.
TEST_F(SaidaDemoHost, VelquinNamesTheListsDriver) {
    const std::string pagina = Imprime("ex_impressao_nota_saida_velquin", {"6590"});
    EXPECT_TRUE(std::regex_search(pagina, std::regex("JOAO CARLOS PEREIRA +1 +KRV6C03 +286\\.755\\.430-69"))) << pagina;
}

// The note travels with its list: Vantor's carrier box names the list's
// carrier beside the list's truck.
TEST_F(SaidaDemoHost, VantorNamesTheListsCarrierAndTruck) {
    const std::string pagina = Imprime("ex_impressao_nota_saida_vantor", {"6590"});
    EXPECT_TRUE(std::regex_search(pagina, std::regex("TRANSPORTES RAPIDO SUL LTDA[^\\n]*KRV6C03"))) << pagina;
}

// Quendral's duplicata takes the town and state from the city table; Holvar's
// joins the customer through the title and, with the rate's box cancelled,
// keeps the proposed rate: one page a title.
TEST_F(SaidaDemoHost, DuplicatasNameTheCustomerAndHisTown) {
    const std::string arquivo = rtl::PrivateTempDir() + "Dup.txt";
    std::remove(arquivo.c_str());
    Imprime("ex_impressao_duplicata_quendral", {"6590"});
    const std::string dup = Arquivo(arquivo);
    std::remove(arquivo.c_str());
    EXPECT_EQ(Conta(dup, "CASCAVEL - PR"), 5u) << dup;
    EXPECT_TRUE(std::regex_search(dup, std::regex("CASCAVEL +PR +85801000"))) << dup;

    erp.Ui().CancelInput();
    const std::string holvar = Imprime("ex_impressao_duplicata_holvar", {"6590"});
    EXPECT_EQ(Conta(holvar, "CASA DE CARNES PRIMAVERA LTDA"), 5u) << holvar;
    EXPECT_EQ(Conta(holvar, "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO MES"), 5u) << holvar;
}

// The host's Bradesco slips of company 1's invoice 12001 (its order of the
// bank-slip kind, one Bradesco title) numbered from the typed number; note
// 6590's CARTEIRA titles get no slip and no page.
TEST_F(SaidaDemoHost, BradescoSlipsOfANoteWithBankSlipTitles) {
    const std::string slip = Imprime("ex_imprime_boletos_nota_saida_bradesco", {"8001", "numero=100"});
    EXPECT_NE(slip.find("12001/1"), std::string::npos) << slip;
    EXPECT_NE(slip.find("18.850,00"), std::string::npos) << slip;
    EXPECT_EQ(erp.Scalar("SELECT NUMERO_TITULO_BANCO || '/' || SITUACAO FROM KORVA_FIN.TITULO_RECEBER "
                         "WHERE SEQUENCIAL_TITULO_RECEBER = 9004")
                  .AsString(),
              "100/I");
    // With no slip to print the job stays empty: no blank page in the file.
    const std::string texto = (std::filesystem::current_path() / "boletos.txt").string();
    Imprime("ex_imprime_boletos_nota_saida_bradesco", {"6590", "numero=200", "texto=" + texto});
    EXPECT_EQ(Arquivo(texto), "");
    EXPECT_FALSE(std::filesystem::exists(porta_));
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 65901 AND "
                         "65905 AND NUMERO_TITULO_BANCO IS NOT NULL")
                  .AsFloat(),
              0.0);
}

// The form's nature-of-operation line: each form puts it at its own columns.
const char* const kVantor = "\nVENDA DE PRODUCAO DO ESTABELECIMENTO {14}5\\.101";
const char* const kVantorContinuo = "\n  VENDA DE PRODUCAO DO ESTABELECIMENTO {16}5\\.101";
const char* const kTrondel = "\n VENDA DE PRODUCAO DO ESTABELECIMENTO {10}5\\.101";
const char* const kSelvor = "\n {4}VENDA DE PRODUCAO DO ESTABELECIMENTO {7}5\\.101";
const char* const kDovrak = "\n {4}VENDA DE PRODUCAO DO ESTABELECIMENTO {6}5\\.101";
const char* const kMirvak = "\n VENDA DE PRODUCAO DO ESTABELECIMENTO {11}5\\.101";
const char* const kMirvakEmpresa6 = "\n {4}VENDA DE PRODUCAO DO ESTABELECIMENTO {9}5\\.101";

// Note 6590 printed with the caller's current note: a note of company 4, 5
// or 6 on its loading list (list 6502) hands the selection to that plant's
// form; a manual note or one on no list is no note of the screen's list and
// the export's own form prints it.
TEST_F(SaidaDemoHost, CurrentNoteDecidesThePlantsForm) {
    const struct {
        const char* exportacao;
        const char* atual;
        const char* forma;
    } casos[] = {
        {"ex_impressao_nota_saida_vantor", "6591", kSelvor},
        {"ex_impressao_nota_saida_vantor_continuo", "6592", kDovrak},
        {"ex_impressao_nota_saida_trondel", "6591", kSelvor},
        {"ex_impressao_nota_saida_vantor_bexlun", "6592", kDovrak},
        {"ex_impressao_nota_saida_mirvak", "6596", kMirvakEmpresa6},
        {"ex_impressao_nota_saida_mirvak", "6591", kMirvak},
        {"ex_impressao_nota_saida_vantor", "6596", kVantor},
        {"ex_impressao_nota_saida_vantor", "97502", kVantor},
        {"ex_impressao_nota_saida_vantor_continuo", "97503", kVantorContinuo},
        {"ex_impressao_nota_saida_trondel", "97502", kTrondel},
        {"ex_impressao_nota_saida_mirvak", "9997006", kMirvak},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.exportacao) + " atual=" + c.atual);
        const std::string pagina = Imprime(c.exportacao, {"6590", std::string("atual=") + c.atual});
        EXPECT_TRUE(std::regex_search(pagina, std::regex(c.forma))) << pagina;
    }
}

// A caller's note on a loading list the screen's list leaves out (a manual
// note) is no current note: the list's first note (6591 or 6592, of the
// Vantor plants) does not take its place.
TEST_F(SaidaDemoHost, CurrentNoteOutsideTheScreensListHandsNothingOver) {
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 6502 WHERE SEQUENCIAL_NOTA_SAIDA = 9997006");
    const std::string pagina = Imprime("ex_impressao_nota_saida_vantor", {"6590", "atual=9997006"});
    EXPECT_TRUE(std::regex_search(pagina, std::regex(kVantor))) << pagina;
}

// A cancelled or denied note of the selection is left out as "&Nota Fiscal"
// leaves it: 6591 first (of the Selvor plant) neither takes the current
// note's place nor is printed, numbered or recorded; the note after it
// prints on the export's own form.
TEST_F(SaidaDemoHost, ACancelledOrDeniedNoteOfTheSelectionIsLeftOut) {
    const std::string antes =
        Scalar("SELECT NVL(TO_CHAR(NOTA_SAIDA), '-') FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 6591").AsString();
    for (const char* situacao : {"C", "R"}) {
        SCOPED_TRACE(situacao);
        Exec(std::string("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = '") + situacao +
             "' WHERE SEQUENCIAL_NOTA_SAIDA = 6591");
        const std::string pagina = Imprime("ex_impressao_nota_saida_vantor", {"6591", "6590"});
        EXPECT_TRUE(std::regex_search(pagina, std::regex(kVantor))) << pagina;
        EXPECT_FALSE(std::regex_search(pagina, std::regex(kSelvor))) << pagina;
        EXPECT_EQ(Scalar("SELECT SITUACAO || '/' || NVL(TO_CHAR(NOTA_SAIDA), '-') FROM KORVA_MAT.NOTA_SAIDA "
                         "WHERE SEQUENCIAL_NOTA_SAIDA = 6591")
                      .AsString(),
                  std::string(situacao) + "/" + antes);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = 6591").AsFloat(), 0.0);
    }
}

// A cancelled or denied note named current is no current note either: the
// first note left takes its place, so 6591 (of the Selvor plant) does not
// pick the form that 6590 prints on, whether it is a key or only atual=.
TEST_F(SaidaDemoHost, ACancelledOrDeniedCurrentNoteGivesWayToTheFirstNoteLeft) {
    for (const char* situacao : {"C", "R"}) {
        Exec(std::string("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = '") + situacao +
             "' WHERE SEQUENCIAL_NOTA_SAIDA = 6591");
        for (const std::vector<std::string>& args : {std::vector<std::string>{"6590", "6591", "atual=6591"},
                                                     std::vector<std::string>{"6590", "atual=6591"}}) {
            SCOPED_TRACE(std::string(situacao) + " " + args[1]);
            const std::string pagina = Imprime("ex_impressao_nota_saida_vantor", args);
            EXPECT_TRUE(std::regex_search(pagina, std::regex(kVantor))) << pagina;
            EXPECT_FALSE(std::regex_search(pagina, std::regex(kSelvor))) << pagina;
        }
    }
}

// The host prints while the clerk's workspace stays open: the call's own
// screen leaves the workspace's invoiced-notes screen and the screens it made
// where they were, so "&Detalhes" of "Gera Nota Fiscal" still opens it and
// the workspace still frees it when it closes.
TEST_F(SaidaDemoHost, PrintCallsLeaveTheOpenWorkspacesScreens) {
    vcl::CreateForm<TF_PesquisaGlobal2>(nullptr, F_PesquisaGlobal2);
    TF_Faturamento* f = nullptr;
    billing_test::WorkspaceNoRomaneio(f, 6501);
    f->Show();
    auto globais = [] {
        return std::vector<const void*>{F_Nota_Faturada, F_Faturamento_Nota_Saida, F_Faturamento_Nota_Saida_Item,
                                        F_Nota_Faturada_Volumes, F_Receituarios};
    };
    const std::vector<const void*> doWorkspace = globais();
    ASSERT_NE(F_Nota_Faturada, nullptr);
    for (const char* exportacao : {"ex_impressao_nota_saida_osmira", "ex_impressao_duplicata_osmira"}) {
        SCOPED_TRACE(exportacao);
        Imprime(exportacao, {"6590"});
        EXPECT_EQ(globais(), doWorkspace);
    }
    const void* aberta = nullptr;
    billing_test::FaturaNaSegundaPlanta(erp.Ui(), f, [&](TF_Nota_Faturada& n) { aberta = &n; });
    EXPECT_EQ(aberta, doWorkspace[0]);
    f->Free();
    EXPECT_EQ(F_Nota_Faturada, nullptr);
    rtl::TComponent::FreeAndNil(F_PesquisaGlobal2);
}

}  // namespace
}  // namespace saida_demo_host_test
