// Every bank rule: slip-number digit, bar-code free field and printed
// texts, one row per bank and rows for the branches of the rules. The
// expected values come from esperados.py beside this file, which works them
// out on its own from the banks' layouts.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "finance/slips/gbCob.h"
#include "finance/slips/gbCob399.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"

namespace {

struct Entrada {
    std::string ag = "1234", dag = "5", posto = "02", conta = "67890", dconta = "1", codced = "123456", dcodced = "7",
                conv = "1234567", empresa = "87654321", tipoconta = "01", tipocontrato = "12", numcontrato = "3456789",
                digcontrato = "0", uso = "", cart = "109", nn = "12345678";
    rtl::TDateTime venc = rtl::EncodeDate(2025, 3, 1);
    std::string parcela = "001", juliana = "0605";
    TEspecieDocumento especie = edDuplicataMercantil;
    int cobreg = 1, tipoimp = 0, imprdig = 0, nnregra = 0;
    std::string bc = "", agcorr = "";
    bool c7 = false;
};

struct Caso {
    std::string banco;
    Entrada e;
    std::string digito, campoLivre;
    std::string textos[5];  // agency/beneficiary, slip number, carteira, espécie, uso do banco
};

const Caso kCasos[] = {
    {"707",
     {.ag = "1", .conv = "1234567", .cart = "121", .nn = "1"},
     "1",
     "0001121123456700000000011",
     {"0001-5/0123456-7", "00015/121/0000000001-1", "121", "DM", ""}},
    {"237",
     {.ag = "1234", .conta = "7654321", .cart = "9", .nn = "1"},
     "1",
     "1234090000000000176543210",
     {"1234-5/0123456-7", "09/00000000001-1", "09", "DM", ""}},
    {"001",
     {.conv = "1234567", .cart = "18", .nn = "12345678901", .imprdig = 1},
     "0",
     "0000000000001234567890118",
     {"1234-5/00123456-7", "00000012345678901-0", "18", "DM", ""}},
    {"004",
     {.cart = "21", .nn = "1234567"},
     "9",
     "1234006789011234567921000",
     {"1234-5/0123456-7", "1234567-9", "21", "DM", ""}},
    {"275",
     {.cart = "2", .nn = "123456789012345"},
     "2",
     "1234006789013456789012345",
     {"1234/0067890-1", "123456789012345-2", "2", "", ""}},
    {"356",
     {.cart = "20", .nn = "1234567"},
     "9",
     "1234006789090000001234567",
     {"1234/0067890-9", "1234567", "20", "DM", ""}},
    {"033",
     {.codced = "1234567", .cart = "101", .nn = "123456789012"},
     "3",
     "9123456712345678901230101",
     {"1234/1234567", "123456789012-3", "101", "DM", ""}},
    {"341",
     {.ag = "57", .conta = "12345", .codced = "12345", .cart = "109", .nn = "12345678"},
     "0",
     "1091234567800057123457000",
     {"0057/12345-7", "109/12345678-0", "109", "DM", ""}},
    {"453",
     {.tipoconta = "03", .nn = "1234567"},
     "2",
     "0234123456789012345672000",
     {"1234 03.0067890-1", "1234567-2", "CV", "DM", "0000000000"}},
    {"422",
     {.ag = "12345", .conta = "12345678", .cart = "02", .nn = "12345678"},
     "9",
     "7123451234567871234567892",
     {"12345/00123456-7", "12345678-9", "02", "DM", ""}},
    {"399",
     {.codced = "1234567", .nn = "1234567890123456", .juliana = "0645", .cobreg = 0},
     "5",
     "1234567123456789012306452",
     {"AG", "NN", "CART", "", "USO"}},
    {"479",
     {.ag = "0123", .codced = "123456789", .cart = "1", .nn = "12345678", .especie = edDuplicataMercantil},
     "9",
     "1234567890000001234567898",
     {"0123/123456789", "      12345678-9", "1  ", "DM", ""}},
    {"409",
     {.cart = "5", .nn = "1234567890"},
     "0",
     "0425030112345123456789007",
     {"1234-5/123456-7", "1/12345678900/7", "5  ", "DM", ""}},
    {"347",
     {.codced = "1234567", .cart = "1", .nn = "1234567890123", .especie = edRecibo},
     "9",
     "1234123456751234567890123",
     {"1234.1234567.5", "1234567890123", "1 ", "05", ""}},
    {"653",
     {.codced = "123456789", .nn = "12345678"},
     "2",
     "3000012345678876543210000",
     {"1234/123456789-7", "12345678", "109", "DM", ""}},
    {"745",
     {.conv = " 123456789 ", .cart = "112", .nn = "12345678901", .especie = edDuplicataMercantialIndicacao},
     "0",
     "3112123456789123456789010",
     {"1234/123456789", "2345678901-0", "CART", "DMI", ""}},
    {"748",
     {.posto = "03", .conta = "54321", .codced = "00000", .cart = "1", .nn = "25123456"},
     "8",
     "1125123456812340354321108",
     {"1234.03.00000", "25/123456-8", "001", "DM", "USO"}},
    {"756",
     {.ag = "4321", .codced = "0000123456", .dcodced = "7", .cart = "1", .nn = "1", .parcela = "001", .imprdig = 1},
     "0",
     "1432101123456700000010001",
     {"4321/1234567", "0000001-0", "1", "DM", ""}},
    {"104",
     {.codced = "123456", .dcodced = "7", .cart = "RG", .nn = "14000000000000123", .especie = edRecibo},
     "1",
     "1234567000100040000001231",
     {"1234/123456-7", "14000000000000123-1", "RG", "RC", ""}},
    {"246",
     {.cart = "110", .nn = "123456789012"},
     "6",
     "1234110123456734567890126",
     {"01234/001234567", "12345/110/3456789012-6", "110", "DM", ""}},
    {"212",
     {.uso = " CIP ", .cart = "109", .nn = "9876543210"},
     "8",
     "1234109123456798765432108",
     {"01234/001234567", "12345/109/9876543210-8", "109", "DM", "CIP"}},
    {"643",
     {.uso = "X", .cart = "121", .nn = "1"},
     "8",
     "1234121123456700000000018",
     {"1234/0123456", "1234/121/00000000018", "121", "DM", "X"}},
    {"224",
     {.cart = "112", .nn = "55"},
     "3",
     "1234112123456700000000553",
     {"1234/0001234567", "1234/112/0000000055-3", "112", "DM", ""}},
    {"021",
     {.conta = "1234567", .dconta = "8", .codced = "12345678901", .cart = "11", .nn = "00012345"},
     "52",
     "0001234500012345678402139",
     {"1234/12345678901-7", "00012345-52", "11", "DM", ""}},
    {"604",
     {.cart = "121", .nn = "4444"},
     "6",
     "1234121123456700000044446",
     {"12345/001234567", "12345/121/0000004444-6", "121", "DM", ""}},
    {"329",
     {.codced = "123456789", .uso = "12", .cart = "01", .nn = "123"},
     "P",
     "1234010000000012300678900",
     {"1234/123456789-7", "00000000123-P", "001", "DM", "0000012"}},
    {"457",
     {.cart = "09", .nn = "2"},
     "P",
     "1234090000000000200678900",
     {"1234-5/0123456-7", "09/00000000002-P", "09", "DM", ""}},
    {"094",
     {.codced = "123456789012", .uso = "0001", .cart = "09", .nn = "12345678901"},
     "4",
     "1234567890122345678901093",
     {"1234-5/123456789012-7", "1234567890-4", "09", "DM", "0000001"}},
    {"274",
     {.cart = "09", .nn = "7"},
     "0",
     "1234090000000000700678900",
     {"1234-5/0123456-7", "09/00000000007-0", "09", "DM", ""}},
    {"594",
     {.cart = "112", .nn = "123456789012"},
     "2",
     "1234112123456734567890122",
     {"1234/0123456-7", "12345678901-2", "112", "DM", "USO"}},
    {"133",
     {.cart = "12", .nn = "99999999999"},
     "1",
     "1234129999999999900678900",
     {"1234-5/0123456-7", "12/99999999999-1", "12", "DM", ""}},
    {"336",
     {.codced = "123456789012", .cart = "110", .nn = "1234567890", .tipoimp = 2},
     "5",
     "1234567890121234567890104",
     {"1234-5/123456789012-7", "11012345678905", "110", "DM", ""}},
    {"237",
     {.ag = "1234", .conta = "7654321", .codced = "7777777", .cart = "9", .nn = "1", .bc = "707"},
     "1",
     "1234090000000000177777770",
     {"1234-5/7777777-7", "09/00000000001-1", "09", "DM", ""}},
    {"237",
     {.ag = "1234", .conta = "7654321", .codced = "7777777", .cart = "9", .nn = "1", .bc = "229"},
     "1",
     "1234090000000000177777770",
     {"1234-5/7777777-7", "09/00000000001-1", "09", "DM", ""}},
    {"237",
     {.cart = "09", .nn = "123456789", .bc = "320", .agcorr = "45"},
     "0",
     "1234090012345678900678900",
     {"1234-5/0123456-7", "09/00123456789-0", "09", "DM", ""}},
    {"237",
     {.uso = "", .cart = "09", .nn = "12345678", .bc = "422"},
     "7",
     "1234092612345678900678900",
     {"1234-5/0123456-7", "09/26123456789-7", "09", "DM", "CIP130"}},
    {"237",
     {.uso = " 55 ", .cart = "09", .nn = "123456789", .bc = "422"},
     "6",
     "1234092623456789900678900",
     {"1234-5/0123456-7", "09/26234567897-6", "09", "DM", "55"}},
    {"237",
     {.uso = "1", .cart = "09", .nn = "12345678901", .nnregra = 1},
     "0",
     "1234091234567890100678900",
     {"1234-5/0123456-7", "009/1234/5678901-0", "009", "DM", "0000001"}},
    {"399",
     {.ag = "1234", .conta = "12345", .dconta = "67", .uso = " U ", .nn = "1234567890", .cobreg = 1},
     "3",
     "1234567890312341234567001",
     {"1234/12345-67", "1234567890-3", "CART", "", "U"}},
    {"399",
     {.conta = "123456", .dconta = "7", .nn = "1234567890", .cobreg = 1, .bc = "637"},
     "3",
     "1234567890312341234567001",
     {"1234/123456-7", "1234567890-3", "CART", "", ""}},
    {"399",
     {.conta = "12345", .dconta = "67", .nn = "1234567890", .cobreg = 1, .bc = "637"},
     "3",
     "1234567890312341234567001",
     {"1234/12345-67", "1234567890-3", "CART", "", ""}},
    {"399", {.nn = "1234567890", .cobreg = 2}, "3", "1234567890312346789001001", {"AG", "NN", "CART", "", "USO"}},
    {"399",
     {.codced = "1234567", .nn = "123", .juliana = "0645", .cobreg = 0},
     "6",
     "1234567000000000000006452",
     {"AG", "NN", "CART", "", "USO"}},
    {"001",
     {.conv = "123456", .cart = "18", .nn = "12345678901"},
     "0",
     "1234567890112340012345618",
     {"1234-5/00123456-7", "12345678901", "18", "DM", ""}},
    {"001",
     {.conv = "12345678", .cart = "18", .nn = "12345678901", .imprdig = 1},
     "0",
     "1234567890112340012345618",
     {"1234-5/00123456-7", "12345678901-0", "18", "DM", ""}},
    {"033",
     {.codced = "12345678", .cart = "101", .nn = "1234567"},
     "9",
     "9234567800000123456790101",
     {"1234/012345678", "1234567-9", "101", "DM", ""}},
    {"336",
     {.codced = "123456789012", .cart = "110", .nn = "1234567890", .tipoimp = 0},
     "5",
     "1234567890121234567890103",
     {"1234-5/123456789012-7", "11012345678905", "110", "DM", ""}},
    {"336",
     {.codced = "123456789012", .cart = "110", .nn = "1234567890", .tipoimp = 1},
     "5",
     "1234567890121234567890104",
     {"1234-5/123456789012-7", "11012345678905", "110", "DM", ""}},
    {"104",
     {.codced = "1234567", .dcodced = "8", .nn = "123", .especie = edOutros, .c7 = true},
     "6",
     "1234567000000000000001239",
     {"1234/1234567-8", "00000000000000123-6", "10", "", ""}},
    {"748",
     {.codced = "12345", .uso = "77", .cart = "3", .nn = "25000001", .cobreg = 0},
     "0",
     "3325000001012340212345109",
     {"1234.02.12345", "25/000001-0", "003", "DM", "0000077"}},
    {"756",
     {.ag = "4321", .codced = "0000123456", .dcodced = "7", .cart = "02", .nn = "1", .parcela = "2", .imprdig = 0},
     "0",
     "2432102123456700000010200",
     {"4321/1234567", "0000001", "2", "DM", ""}},
    {"707",
     {.ag = "", .cart = "", .nn = ""},
     "0",
     "0000000123456700000000000",
     {"0000-5/0123456-7", "00005/000/0000000000-0", "000", "DM", ""}},
    {"004", {.nn = ""}, "0", "1234006789010000000009000", {"1234-5/0123456-7", "0000000-0", "09", "DM", ""}},
    {"422", {.nn = ""}, "1", "7012340006789070000000012", {"01234/00123456-7", "00000000-1", "09", "DM", ""}},
    {"457",
     {.cart = "", .nn = ""},
     "0",
     "1234000000000000000678900",
     {"1234-5/0123456-7", "00/00000000000-0", "00", "DM", ""}},
};

void Preenche(TgbTitulo& t, const std::string& banco, const Entrada& e) {
    TgbContaBancaria& c = t.Cedente.ContaBancaria;
    c.Banco.SetCodigo(banco);
    c.CodigoAgencia = e.ag;
    c.DigitoAgencia = e.dag;
    c.PostoAgencia = e.posto;
    c.NumeroConta = e.conta;
    c.DigitoConta = e.dconta;
    c.TipoConta = e.tipoconta;
    c.TipoContrato = e.tipocontrato;
    c.NumeroContrato = e.numcontrato;
    c.DigitoContrato = e.digcontrato;
    c.UsoBanco = e.uso;
    c.ImprimirDigitoBoleto = e.imprdig;
    c.NossoNumeroRegraPadrao = e.nnregra;
    c.BancoCorrespondente = e.bc;
    c.CodigoAgenciaCorrespondente = e.agcorr;
    t.Cedente.CodigoCedente = e.codced;
    t.Cedente.DigitoCodigoCedente = e.dcodced;
    t.Cedente.CodigoConvenio = e.conv;
    t.Cedente.CodigoEmpresaBanco = e.empresa;
    t.Cedente.Cedente7posicoes = e.c7;
    t.Carteira = e.cart;
    t.NossoNumero = e.nn;
    t.DataVencimento = e.venc;
    t.Parcela = e.parcela;
    t.DataJuliana = e.juliana;
    t.EspecieDocumento = e.especie;
    t.CobrancaRegistrada = e.cobreg;
    t.TipoImpressaoBoleto = e.tipoimp;
}

std::unique_ptr<RegraBanco> Regra(const std::string& banco) {
    const auto criar = gbCob::RegistroBancos().Procurar("TgbBanco" + banco);
    return criar ? criar() : nullptr;
}

class RegrasBancos : public ::testing::Test {
protected:
    // Bradesco through Safra writes the year the rule runs in: 2026 here.
    void SetUp() override { rtl::FixClock(rtl::EncodeDateTime(2026, 3, 2, 10, 0, 0, 0)); }
    void TearDown() override { rtl::SetClock({}); }
};

}  // namespace

TEST_F(RegrasBancos, DigitFreeFieldAndPrintedTextsOfEveryBank) {
    std::set<std::string> bancos;
    for (const Caso& c : kCasos) {
        SCOPED_TRACE("bank " + c.banco + " slip number \"" + c.e.nn + "\"");
        bancos.insert(c.banco);
        TgbTitulo t;
        Preenche(t, c.banco, c.e);
        auto regra = Regra(c.banco);
        ASSERT_TRUE(regra);
        EXPECT_EQ(regra->CalcularDigitoNossoNumero(t), c.digito);
        EXPECT_EQ(t.DigitoNossoNumero(), c.digito);
        EXPECT_EQ(regra->GetCampoLivreCodigoBarra(t), c.campoLivre);
        std::string textos[5] = {"AG", "NN", "CART", "ESP", "USO"};
        regra->FormatarBoleto(t, textos[0], textos[1], textos[2], textos[3], textos[4]);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(textos[i], c.textos[i]) << "printed text " << i;
    }
    EXPECT_EQ(bancos.size(), 32u);
}

TEST(RegistroBancos, The32ClassesInTheirOrderWithTheirNames) {
    struct Banco {
        const char* codigo;
        const char* nome;
    };
    const Banco bancos[] = {
        {"707", "DAYCOVAL"},
        {"237", "BRADESCO S.A."},
        {"001", "Banco do Brasil SA"},
        {"004", "BANCO DO NORDESTE"},
        {"275", "Banco Real S.A."},
        {"356", "Banco Real ABN AMRO"},
        {"033", "Santander"},
        {"341", "Banco Itaú S.A."},
        {"453", "BANCO RURAL"},
        {"422", "Banco Safra"},
        {"399", "HSBC"},
        {"479", "Bank Boston"},
        {"409", "UNIBANCO"},
        {"347", "SUDAMERIS"},
        {"653", "Banco Indusval S. A. - Voiter"},
        {"745", "CITIBANK"},
        {"748", "SICREDI"},
        {"756", "SICOOB"},
        {"104", "Caixa Econ. Federal"},
        {"246", "ABC do Brasil"},
        {"212", " Banco Original S/A"},
        {"643", "Banco Pine S/A"},
        {"224", "BANCO FIBRA"},
        {"021", "BANESTES"},
        {"604", "BANCO INDUSTRIAL DO BRASIL"},
        {"329", "QI SCD"},
        {"457", "UY3"},
        {"094", "Banco FINAXIS"},
        {"274", "Banco BMP"},
        {"594", "ASA SCD."},
        {"133", "CRESOL"},
        {"336", "C6 BANK"},
    };
    const std::vector<std::string> nomes = gbCob::RegistroBancos().Nomes();
    ASSERT_GE(nomes.size(), 32u);
    for (size_t i = 0; i < 32; ++i) {
        EXPECT_EQ(nomes[i], std::string("TgbBanco") + bancos[i].codigo);
        auto regra = Regra(bancos[i].codigo);
        ASSERT_TRUE(regra);
        EXPECT_EQ(regra->ClassName(), nomes[i]);
        EXPECT_EQ(regra->GetNomeBanco(), bancos[i].nome);
        TgbBanco b;
        b.SetCodigo(bancos[i].codigo);
        EXPECT_EQ(b.Nome(), bancos[i].nome);
    }
}

TEST(RegistroBancos, FileOperationsOfTheBanksWithoutCollectionFiles) {
    // Empty: the bank answers False; else its messages.
    struct Caso {
        const char* codigo;
        const char* remessa;
        const char* retorno;
    };
    const Caso casos[] = {
        {"707", "", ""},
        {"237", "", ""},
        {"748", "", ""},
        {"756", "", ""},
        {"224", "", ""},
        {"329", "", ""},
        {"457", "", ""},
        {"094", "", ""},
        {"274", "", ""},
        {"133", "", ""},
        {"336", "", ""},
        {"001", "Geração de arquivo remessa não está disponível para o banco 001 - Banco do Brasil SA",
         "Processamento de arquivo retorno não está disponível para o banco 001 - Banco do Brasil SA"},
        {"004", "Geração de arquivo remessa não está disponível para o banco 004 - BANCO DO NORDESTE",
         "Processamento de arquivo retorno não está disponível para o banco 004 - BANCO DO NORDESTE"},
        {"275", "Geração de arquivo remessa não está disponível para o banco 356 - Banco Real S.A.",
         "Processamento de arquivo retorno não está disponível para o banco 356 - Banco Real S.A."},
        {"356", "Geração de arquivo remessa não está disponível para o banco 356 - Banco Real ABN AMRO",
         "Processamento de arquivo retorno não está disponível para o banco 356 - Banco Real ABN AMRO"},
        {"033", "Geração de arquivo remessa não está disponível para o banco 033 - Santander",
         "Processamento de arquivo retorno não está disponível para o banco 033 - Santander"},
        {"453", "Geração de arquivo remessa não está disponível para o banco 453 - BANCO RURAL",
         "Processamento de arquivo retorno não está disponível para o banco 453 - BANCO RURAL"},
        {"422", "Geração de arquivo remessa não está disponível para o banco 422 - Banco Safra",
         "Processamento de arquivo retorno não está disponível para o banco 422 - Banco Safra"},
        {"399", "Geração de arquivo remessa não está disponível para o banco 399 - HSBC",
         "Processamento de arquivo retorno não está disponível para o banco 399 - HSBC"},
        {"479", "Geração de arquivo remessa não está disponível para o banco 479 - Bank Boston",
         "Processamento de arquivo retorno não está disponível para o banco 479 - Bank Boston"},
        {"409", "Geração de arquivo remessa não está disponível para o banco 409 - UNIBANCO",
         "Processamento de arquivo retorno não está disponível para o banco 409 - UNIBANCO"},
        {"347", "Geração de arquivo remessa não está disponível para o banco 347 - SUDAMERIS",
         "Processamento de arquivo remessa não está disponível para o banco 347 - SUDAMERIS"},
        {"745", "Geração de arquivo remessa não está disponível para o banco 745 - CITIBANK",
         "Processamento de arquivo retorno não está disponível para o banco 745 - CITIBANK"},
        {"246", "Geração de arquivo remessa não está disponível para o banco 246 - ABC do Brasil",
         "Processamento de arquivo retorno não está disponível para o banco 246 - ABC do Brasil"},
        {"212", "Geração de arquivo remessa não está disponível para o banco 212 -  Banco Original S/A",
         "Processamento de arquivo retorno não está disponível para o banco 212 -  Banco Original S/A"},
        {"643", "Geração de arquivo remessa não está disponível para o banco 643 - Banco Pine S/A",
         "Processamento de arquivo retorno não está disponível para o banco 643 - Banco Pine S/A"},
        {"021", "Geração de arquivo remessa não está disponível para o banco 021 - BANESTES",
         "Processamento de arquivo retorno não está disponível para o banco 021 - BANESTES"},
        {"604", "Geração de arquivo remessa não está disponível para o banco 604 - BANCO INDUSTRIAL DO BRASIL",
         "Processamento de arquivo remessa não está disponível para o banco 604 - BANCO INDUSTRIAL DO BRASIL"},
        {"594", "Geração de arquivo remessa não está disponível para o banco 594 - ASA SCD.",
         "Processamento de arquivo retorno não está disponível para o banco 594 - ASA SCD."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        auto regra = Regra(c.codigo);
        ASSERT_TRUE(regra);
        TgbCobranca cobranca;
        rtl::TStringList linhas{"linha"};
        if (*c.remessa == '\0') {
            EXPECT_FALSE(regra->GerarRemessa(cobranca, linhas));
            EXPECT_FALSE(regra->LerRetorno(cobranca, linhas));
            EXPECT_EQ(linhas.Count(), 1);
            continue;
        }
        try {
            regra->GerarRemessa(cobranca, linhas);
            ADD_FAILURE() << "remittance accepted";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), c.remessa);
        }
        try {
            regra->LerRetorno(cobranca, linhas);
            ADD_FAILURE() << "return accepted";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), c.retorno);
        }
    }
}

TEST(RegrasBanco, NonDigitsRaiseTheConversionErrorAndValuesAreCut) {
    TgbTitulo t;
    Preenche(t, "341", Entrada{.ag = "57", .conta = "12A45", .cart = "109", .nn = "12345678"});
    EXPECT_THROW(t.DigitoNossoNumero(), rtl::EConvertError);
    // A slip number longer than the width keeps its last digits.
    Preenche(t, "707", Entrada{.ag = "1", .cart = "121", .nn = "990000000001"});
    auto regra = Regra("707");
    EXPECT_EQ(regra->GetCampoLivreCodigoBarra(t), "0001121123456700000000011");
    EXPECT_EQ(regra->CalcularDigitoNossoNumero(t), "1");
    // Bank 021's check digit routine is fed the slip number only.
    Preenche(t, "021", Entrada{.nn = "0001234X"});
    EXPECT_THROW(t.DigitoNossoNumero(), rtl::EConvertError);
}

TEST(RegrasBanco, HsbcJulianDate) {
    TgbBanco399 hsbc;
    EXPECT_EQ(hsbc.DataJuliano(rtl::EncodeDate(2025, 3, 1)), 605);
    EXPECT_EQ(hsbc.DataJuliano(rtl::EncodeDate(2024, 12, 31)), 3664);
    EXPECT_EQ(hsbc.DataJuliano(rtl::EncodeDateTime(2030, 1, 1, 23, 0, 0, 0)), 10);
}

TEST_F(RegrasBancos, BradescoThroughSafraFollowsTheCalendarYear) {
    TgbTitulo t;
    Preenche(t, "237", Entrada{.cart = "09", .nn = "12345678", .bc = "422"});
    EXPECT_EQ(Regra("237")->GetCampoLivreCodigoBarra(t), "1234092612345678900678900");
    rtl::FixClock(rtl::EncodeDate(2027, 1, 1));
    EXPECT_EQ(Regra("237")->GetCampoLivreCodigoBarra(t), "1234092712345678900678900");
    EXPECT_EQ(t.DigitoNossoNumero(), "2");
}
