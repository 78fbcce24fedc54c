// Check digits of documents, bank slips and bank accounts, and the access
// keys of NF-e and CT-e.
#include <gtest/gtest.h>

#include <string>

#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"

using namespace U_Geral;

namespace {

// CNPJ: both digits modulo 11 with weights 2 to 9. CPF: weights 2 to 10 and
// 2 to 11, which never wrap on 9 and 10 digits.
bool CNPJConfere(const std::string& cnpj) {
    std::string d1 = CalculaDigitoModulo11(cnpj.substr(0, 12), 9, false);
    std::string d2 = CalculaDigitoModulo11(cnpj.substr(0, 12) + d1, 9, false);
    return cnpj.substr(12) == d1 + d2 &&
           CalculaDigitoModulo(cnpj.substr(0, 12), 11) == std::stoi(d1);
}

bool CPFConfere(const std::string& cpf) {
    std::string d1 = CalculaDigitoModulo11(cpf.substr(0, 9), 10, false);
    std::string d2 = CalculaDigitoModulo11(cpf.substr(0, 9) + d1, 11, false);
    return cpf.substr(9) == d1 + d2;
}

TEST(DigitosDocumentos, RealCNPJAndCPF) {
    const std::pair<std::string, bool> cnpjs[] = {
        {"11222333000181", true},   // the usual example
        {"33000167000101", true},   // a listed company
        {"00000000000191", true},   // a state bank
        {"60401742000150", true},
        {"11222333000182", false},  // second digit wrong
        {"11222333000191", false},  // first digit wrong
        {"33000167000110", false},  // digits swapped
    };
    for (const auto& [cnpj, valido] : cnpjs) EXPECT_EQ(CNPJConfere(cnpj), valido) << cnpj;

    const std::pair<std::string, bool> cpfs[] = {
        {"11144477735", true},
        {"52998224725", true},
        {"52998224726", false},
        {"11144477753", false},
    };
    for (const auto& [cpf, valido] : cpfs) EXPECT_EQ(CPFConfere(cpf), valido) << cpf;
}

TEST(DigitosModulo, CalculaDigitoModuloSkipsPunctuation) {
    struct Caso {
        std::string numero;
        int modulo;
        int esperado;
    };
    const Caso casos[] = {
        {"112223330001", 11, 8},
        {"11.222.333/0001", 11, 8},
        {"12345678", 10, 2},
        {"1234-5678", 10, 2},
        {"12.345.678", 10, 2},
        {"001900000", 10, 9},
        {"000000199", 10, 0},  // weighted sum 20: a multiple of ten
        {"", 10, 0},
        {"", 11, 0},
        {"abc", 11, 0},
        {"12345678", 7, 0},  // any other modulus
        {"12345678", 0, 0},
        {"12345678", -11, 0},
        {"ç1ç2", 10, CalculaDigitoModulo("12", 10)},
    };
    for (const auto& c : casos) EXPECT_EQ(CalculaDigitoModulo(c.numero, c.modulo), c.esperado) << c.numero;
    EXPECT_EQ(CalculaDigitoModulo("11", 11), 6);      // 1·2 + 1·3 = 5, 11 - 5
    EXPECT_EQ(CalculaDigitoModulo("000006", 11), 0);  // 6·2 = 12, remainder 1
}

TEST(DigitosModulo, CalculaDigitoModulo11WeightsAndRemainder) {
    EXPECT_EQ(CalculaDigitoModulo11("12345678", 9, true), "2");
    EXPECT_EQ(CalculaDigitoModulo11("12345678", 9, false), "9");
    EXPECT_EQ(CalculaDigitoModulo11("1234567890", 4, true), "6");  // weights 2, 3, 4, 2, 3, 4 ...
    EXPECT_EQ(CalculaDigitoModulo11("1234567890", 4, false), "5");
    EXPECT_EQ(CalculaDigitoModulo11("", 9, false), "0");
    EXPECT_EQ(CalculaDigitoModulo11("000006", 9, false), "0");  // remainder 1
    EXPECT_EQ(CalculaDigitoModulo11("5", 9, false), "1");       // remainder 10 gives 1
    for (const char* ruim : {"12.3", "12a", " 12", "ção", "1-"})
        EXPECT_THROW(CalculaDigitoModulo11(ruim, 9, false), rtl::EConvertError) << ruim;
    // A very long number: no overflow of the sum's remainder.
    EXPECT_NO_THROW(CalculaDigitoModulo11(std::string(100000, '9'), 9, false));
}

TEST(DigitosBancarios, CodigoDeBarras) {
    const std::pair<std::string, bool> casos[] = {
        {"00191100000000123450000002812345678900000017", true},   // remainder 0: digit 1
        {"23791960000000100000000000000000000000039595", true},   // remainder 1: digit 1
        {"23791960000000100000000000000000000000079190", true},   // remainder 10: digit 1
        {"23791960000000100000000000000000000000055433", true},   // remainder 0: digit 1
        {"00192100000000123450000002812345678900000017", false},  // general digit wrong
        {"00191100000000123450000002812345678900000018", false},  // other digit changed
        {"001911000000001234500000028123456789000000170", false}, // 45 digits
        {"", false},
        {"0019", false},
    };
    for (const auto& [codigo, valido] : casos) EXPECT_EQ(ValidaCodigoBarras(codigo), valido) << codigo;
    EXPECT_THROW(ValidaCodigoBarras("0019110000000012345000000281234567890000001X"), rtl::EConvertError);
    EXPECT_THROW(ValidaCodigoBarras("00191.10000000012345000000281234567890000001"), rtl::EConvertError);
}

TEST(DigitosBancarios, LinhaDigitavel) {
    // Field 1: bank, currency and free field 1-5; field 2: free field 6-15;
    // field 3: free field 16-25; then the general digit, factor and value.
    const std::string linha = "00190000090281234567289000000177110000000012345";
    const std::pair<std::string, bool> casos[] = {
        {linha, true},
        {"00190000010281234567289000000177110000000012345", false},  // field 1 digit
        {"00190000090281234567389000000177110000000012345", false},  // field 2 digit
        {"00190000090281234567289000000178110000000012345", false},  // field 3 digit
        {"00190000090281234567289000000177910000000099999", true},   // the rest is not checked
        {"00000019900281234567289000000177110000000012345", true},   // field 1 sums to 20: digit 0
        {linha.substr(0, 46), false},
        {linha + "0", false},
        {"", false},
    };
    for (const auto& [l, valido] : casos) EXPECT_EQ(ValidaLinhaDigitavel(l), valido) << l;
    EXPECT_THROW(ValidaLinhaDigitavel("0019000009 281234567289000000177110000000012345"), rtl::EConvertError);
}

TEST(DigitosBancarios, ContaBradesco) {
    const std::pair<std::string, std::string> casos[] = {
        {"0238069", "2"}, {"238069", "2"}, {"1234567", "4"}, {"1", "9"}, {"7654321", "6"},
        {"0000011", "6"}, {"", "0"}, {"0000000", "0"}, {"506511", "9"}, {"620688", "3"},
        {"6", "P"}, {"0000006", "P"},  // 6 x 2 = 12, remainder 1: Bradesco writes P, not 0
        {"12345678", ""},  // longer than an account number: refused
    };
    for (const auto& [conta, digito] : casos) EXPECT_EQ(DigitoContaBradesco(conta), digito) << conta;
    EXPECT_THROW(DigitoContaBradesco("12a"), rtl::EConvertError);
    EXPECT_THROW(DigitoContaBradesco("123-4"), rtl::EConvertError);
}

// ---- access keys ------------------------------------------------------------

// NF-e of state 35, March 2024, CNPJ 33000167000101, model 55, series 1,
// number 12345.
const std::string kChaveNFe = "35240333000167000101550010000123451234567899";
const rtl::TDateTime kEmissao = rtl::EncodeDate(2024, 3, 15);
const std::string kCabecalho = "Divergencia entre Chave de Acesso e Informação Digitada na Nota: \r\n";
const std::string kFecho = "Por Favor Corrija a Informação e Tente Novamente!";

std::string Divergencias(const std::string& linhas) { return kCabecalho + linhas + kFecho; }

TEST(ChaveAcesso, CheckDigitOfRealKeys) {
    EXPECT_EQ(CalculaDigitoModulo11(kChaveNFe.substr(0, 43), 9, false), "9");
    EXPECT_EQ(U_KORVA::ValidaChaveAcesso(kChaveNFe, 35, "33000167000101", kEmissao, 55, 1, 12345, ""), "");
    // CT-e, model 57.
    EXPECT_EQ(U_KORVA::ValidaChaveAcesso("41240359448871000183570010000001231000001234", 41, "59448871000183",
                                         rtl::EncodeDate(2024, 3, 1), 57, 1, 123, ""),
              "");
    // The CNPJ is compared with leading zeros.
    EXPECT_EQ(U_KORVA::ValidaChaveAcesso("35240300000000000191550010000007771000000771", 35, "191", kEmissao, 55, 1,
                                         777, ""),
              "");
}

TEST(ChaveAcesso, LengthAndCheckDigitStopEverything) {
    const std::string tamanho = "Chave de Acesso deve possuir 44 dígitos\r\n";
    const std::string invalida = "Chave de Acesso Inválida!\r\n";
    struct Caso {
        std::string chave;
        std::string esperado;
    };
    const Caso casos[] = {
        {"", tamanho},
        {kChaveNFe.substr(0, 43), tamanho},
        {kChaveNFe + "1", tamanho},
        {"35240333000167000101550010000123451234567898", invalida},  // wrong check digit
        {"35240333000167000101550010000123461234567899", invalida},  // a typed digit changed
        {"3524033300016700010155001000012345123456789X", invalida},
    };
    // Wrong data besides: the first problem found is the only one reported.
    for (const auto& c : casos) EXPECT_EQ(U_KORVA::ValidaChaveAcesso(c.chave, 1, "1", 0, 1, 1, 1, "1"), c.esperado);
    // 44 characters, one of them accented: the conversion error, not a crash.
    EXPECT_THROW(U_KORVA::ValidaChaveAcesso("ç" + kChaveNFe.substr(1), 35, "", kEmissao, 55, 1, 12345, ""),
                 rtl::EConvertError);
    EXPECT_THROW(U_KORVA::ValidaChaveAcesso("35240333000167000101550010000123451234567 99", 35, "", kEmissao, 55, 1,
                                            12345, ""),
                 rtl::EConvertError);
}

TEST(ChaveAcesso, EmptyCNPJChecksOnlyLengthAndDigit) {
    EXPECT_EQ(U_KORVA::ValidaChaveAcesso(kChaveNFe, 0, "", 0, 0, 0, 0, ""), "");
    EXPECT_EQ(U_KORVA::ValidaChaveAcesso(kChaveNFe, 0, "", rtl::EncodeDate(2030, 1, 1), 57, 0, 0, "99"), "");
}

TEST(ChaveAcesso, DivergencesAreListedInOrder) {
    EXPECT_EQ(U_KORVA::ValidaChaveAcesso(kChaveNFe, 41, "33000167000101", kEmissao, 55, 1, 999, ""),
              Divergencias("   Estado inválido\r\n   Número inválido\r\n"));
    EXPECT_EQ(U_KORVA::ValidaChaveAcesso(kChaveNFe, 35, "33000167000101", rtl::EncodeDate(2023, 4, 30), 55, 1,
                                         12345, ""),
              Divergencias("   Mês Inválido\r\n   Ano Inválido\r\n"));
    EXPECT_EQ(U_KORVA::ValidaChaveAcesso(kChaveNFe, 35, "33000167000101", kEmissao, 57, 2, 12345, ""),
              Divergencias("   Modelo inválido\r\n   Série inválida\r\n"));
    EXPECT_EQ(U_KORVA::ValidaChaveAcesso(kChaveNFe, 11, "11222333000181", rtl::EncodeDate(2025, 12, 1), 65, 9, 1,
                                         "60401742000150"),
              Divergencias("   Estado inválido\r\n   Mês Inválido\r\n   Ano Inválido\r\n   CNPJ/CPF inválido\r\n"
                           "   Modelo inválido\r\n   Série inválida\r\n   Número inválido\r\n"));
}

TEST(ChaveAcesso, IssuerNumberAgainstDocumentAndAlternative) {
    // The same note issued under CPF 123.456.789-09.
    const std::string chaveCPF = "35240300012345678909550010000123451234567892";
    struct Caso {
        std::string chave, cnpj, alternativo;
        bool aceita;
    };
    // The registries keep the numbers masked as typed: only their digits count.
    const Caso casos[] = {
        {kChaveNFe, "33000167000101", "", true},
        {kChaveNFe, "11222333000181", "33000167000101", true},  // the alternative matches
        {kChaveNFe, "33000167000101", "11222333000181", true},
        {kChaveNFe, "11222333000181", "60401742000150", false},
        {kChaveNFe, "11222333000181", "", false},  // a different number is reported without an alternative too
        {kChaveNFe, "33.000.167/0001-01", "", true},
        {kChaveNFe, "11.222.333/0001-81", "33.000.167/0001-01", true},
        {kChaveNFe, "33.000.167/0001-02", "", false},
        {kChaveNFe, "11.222.333/0001-81", "60.401.742/0001-50", false},
        {chaveCPF, "123.456.789-09", "", true},
        {chaveCPF, "12345678909", "", true},
        {chaveCPF, "11222333000181", "123.456.789-09", true},
        {chaveCPF, "123.456.789-08", "", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(U_KORVA::ValidaChaveAcesso(c.chave, 35, c.cnpj, kEmissao, 55, 1, 12345, c.alternativo),
                  c.aceita ? "" : Divergencias("   CNPJ/CPF inválido\r\n"))
            << c.chave << " " << c.cnpj << "/" << c.alternativo;

    // Series 890 to 899 are issued under another party's number: not compared.
    const std::string avulsa = "35240311222333000181558900000001231000000122";
    EXPECT_EQ(U_KORVA::ValidaChaveAcesso(avulsa, 35, "33000167000101", kEmissao, 55, 890, 123, ""), "");
    EXPECT_EQ(U_KORVA::ValidaChaveAcesso(avulsa, 35, "33000167000101", kEmissao, 55, 890, 123, "60401742000150"), "");
}

}  // namespace
