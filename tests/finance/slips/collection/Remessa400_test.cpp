// CNAB 400 remittances of banks 341, 653 and 104: every record against
// the layout written out field by field.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../Apoio.h"
#include "Registros.h"
#include "finance/slips/gbCob.h"
#include "rtl/CodePage.h"
#include "rtl/DateTime.h"
#include "rtl/Files.h"

namespace {

using rtl::EncodeDate;

// A beneficiary company with its account at `banco`, and a payer person.
void Preenche(TgbTitulo& t, const char* banco) {
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = "12345678000195";
    t.Cedente.Nome = "Frigorífico Boi Gordo Ltda";
    TgbContaBancaria& c = t.Cedente.ContaBancaria;
    // The bank code is the one thing that differs between callers, so the same data can be tried
    // against banks with their own layout, a shared one or none.
    c.Banco.SetCodigo(banco);
    c.CodigoAgencia = "0057";
    c.NumeroConta = "12345";
    c.DigitoConta = "6";
    t.SeuNumero = "NF 1234/1";
    // Eight digits, exactly the width of the field at 63 in the layout of 341. Caixa has ten
    // places and a digit there, so its tests set another number.
    t.NossoNumero = "12345678";
    t.Carteira = "109";
    t.NumeroDocumento = "1234/1";
    t.DataVencimento = EncodeDate(2024, 3, 20);
    t.DataDocumento = EncodeDate(2024, 3, 1);
    t.ValorDocumento = 1234.56;
    t.ValorMoraJuros = 0.41;
    // Earlier than the due date. The amount below goes out as 500 cents, next to this date, in the
    // records of 341 and 653.
    t.DataDesconto = EncodeDate(2024, 3, 15);
    t.ValorDesconto = 5;
    t.EspecieDocumento = edDuplicataMercantil;
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = "11144477735";
    t.Sacado.Nome = "José da Silva Açougue";
    t.Sacado.Endereco.Rua = "Rua das Flores";
    t.Sacado.Endereco.Numero = "100";
    t.Sacado.Endereco.Complemento = "Sala 2";
    t.Sacado.Endereco.Bairro = "Centro";
    t.Sacado.Endereco.SetCEP("1310100");
    t.Sacado.Endereco.Cidade = "São Paulo";
    t.Sacado.Endereco.SetEstado("SP");
}

// Expected header for banks 341 and 653, which share the layout and differ in code and name.
// `nome` must come padded to 15 places, since the file date follows at 95. The date has a
// two-digit year: 01/03/2024 is 010324.
Campos HeaderItau(const char* codigo, const char* nome) {
    return {{1, "01REMESSA01", "constant"}, {12, "COBRANCA       ", "service"},
            {27, "0057", "agency"},         {31, "00", "zeros"},
            {33, "12345", "account"},       {38, "6", "account digit"},
            {39, Brancos(8), "blanks"},     {47, "FRIGORIFICO BOI GORDO LTDA    ", "beneficiary"},
            {77, codigo, "bank"},           {80, nome, "bank name"},
            {95, "010324", "file date"},    {101, Brancos(294), "blanks"},
            {395, "000001", "sequence"}};
}

// Expected detail for the title Preenche builds, so the two must change together. `sequencia` is
// the record's number in the file and not the title's: the header is 000001, so the first title
// has 000002. Amounts are cents in 13 places, 0.41 as 0000000000041.
Campos DetalheItau(const char* codigo, const std::string& sequencia) {
    return {{1, "1", "type"},
            {2, "02", "beneficiary registration"},
            {4, "12345678000195", "beneficiary CNPJ"},
            {18, "0057", "agency"},
            {22, "00", "zeros"},
            {24, "12345", "account"},
            {29, "6", "account digit"},
            {30, Brancos(8), "blanks"},
            {38, "NF 1234/1" + Brancos(16), "seu numero"},
            {63, "12345678", "nosso numero"},
            {71, Zeros(13), "zeros"},
            {84, "109", "carteira"},
            {87, Brancos(21), "blanks"},
            {108, "I", "constant"},
            {109, "01", "occurrence"},
            {111, "1234/1    ", "document number"},
            {121, "200324", "due date"},
            {127, "0000000123456", "amount"},
            {140, codigo, "bank"},
            {143, "00000", "zeros"},
            {148, "01", "kind"},
            {150, "N", "acceptance"},
            {151, "010324", "document date"},
            {157, Brancos(4), "blanks"},
            {161, "0000000000041", "interest"},
            {174, "150324", "discount date"},
            {180, "0000000000500", "discount"},
            {193, Zeros(13), "IOF"},
            {206, Zeros(13), "rebate"},
            {219, "01", "payer registration"},
            {221, "00011144477735", "payer CPF"},
            {235, "JOSE DA SILVA ACOUGUE" + Brancos(9), "payer"},
            {265, Brancos(10), "blanks"},
            {275, "RUA DAS FLORES 100 SALA 2" + Brancos(15), "address"},
            {315, "CENTRO      ", "district"},
            {327, "13101000", "postal code"},
            {335, "SAO PAULO      ", "city"},
            {350, "SP", "state"},
            {352, Brancos(43), "blanks"},
            {395, sequencia, "sequence"}};
}

// The trailer is the same for the three banks. As the last record, its number equals the count of
// records in the file.
Campos Trailer400(const std::string& sequencia) {
    return {{1, "9", "type"}, {2, Brancos(393), "blanks"}, {395, sequencia, "sequence"}};
}

// Gives each test an empty collection and a folder of its own. LayoutArquivo is not set, as the
// collection's initial value already leads to records of 400 places.
class Remessa400 : public ::testing::Test {
protected:
    PastaTemporaria pasta;
    TgbCobranca cobranca;
    void SetUp() override {
        cobranca.NomeArquivo = pasta.Arquivo("remessa.txt");
        cobranca.DataArquivo = EncodeDate(2024, 3, 1);
        cobranca.NumeroArquivo = 27;
    }
    // Adds to the titles already there and does not clear them, so two calls with different banks
    // make a mixed collection. Tests that start over have to call Clear first.
    void Adiciona(const char* banco, int quantos = 1) {
        TgbTitulo t;
        Preenche(t, banco);
        for (int i = 0; i < quantos; ++i) cobranca.Titulos().Add(t);
    }
    // Reads the file afresh on each call, so it shows the latest remittance that was written, and
    // it must come after GerarRemessa.
    rtl::TStringList Linhas() {
        rtl::TStringList l;
        l.SetText(rtl::FromAnsi(LeBytes(cobranca.NomeArquivo)));
        return l;
    }
};

}  // namespace

// Checks the file first as bytes, then as records. Three titles make five records, numbered in one
// run from the header to the trailer.
TEST_F(Remessa400, ItauHeaderDetailAndTrailerInTheFile) {
    Adiciona("341", 3);
    // Generating must replace a movement that is no remittance by tmRemessa.
    cobranca.TipoMovimento = tmOutro;
    ASSERT_TRUE(cobranca.GerarRemessa());
    EXPECT_EQ(cobranca.TipoMovimento, tmRemessa);
    const std::string bytes = LeBytes(cobranca.NomeArquivo);
    // Five records of 400 bytes with a CRLF each make 2010 bytes. The loops below rely on this
    // size, so the test stops if it is wrong.
    ASSERT_EQ(bytes.size(), 5u * 402u);
    // The line ends stand at 400, 802, 1204 and so on, one record and its two bytes apart.
    for (size_t i = 400; i < bytes.size(); i += 402) EXPECT_EQ(bytes.substr(i, 2), "\r\n") << i;
    for (char b : bytes) ASSERT_LT(static_cast<unsigned char>(b), 0x80u);  // accents folded, no UTF-8
    const rtl::TStringList l = Linhas();
    ASSERT_EQ(l.Count(), 5);
    ConfereRegistro(l[0], HeaderItau("341", "BANCO ITAU S.A."), 400);
    ConfereRegistro(l[1], DetalheItau("341", "000002"), 400);
    // The third title is equal to the first, so its record differs in the sequence alone: 000004
    // after the header and two details.
    ConfereRegistro(l[3], DetalheItau("341", "000004"), 400);
    ConfereRegistro(l[4], Trailer400("000005"), 400);
}

// One title gives header 000001, detail 000002 and trailer 000003. The bank code appears in the
// header at 77 and in the detail at 140, and both must be 653.
TEST_F(Remessa400, IndusvalWritesTheSameLayoutWithItsCodeAndName) {
    Adiciona("653");
    ASSERT_TRUE(cobranca.GerarRemessa());
    const rtl::TStringList l = Linhas();
    ASSERT_EQ(l.Count(), 3);
    ConfereRegistro(l[0], HeaderItau("653", "BANCO INDUSVAL "), 400);
    ConfereRegistro(l[1], DetalheItau("653", "000002"), 400);
    ConfereRegistro(l[2], Trailer400("000003"), 400);
}

// Changes one thing at a time in the base title and compares the field that depends on it, in the
// same way as the table for the 240 layout.
TEST_F(Remessa400, ItauFieldsOfTheTitle) {
    struct Caso {
        const char* nome;
        std::function<void(TgbTitulo&)> muda;
        int de;
        std::string esperado;
    };
    // The codes belong to this layout and cannot be taken from the 240 one. An invoice has no code
    // of its own and gets the general 99. A state of one letter is filled with a blank on the
    // left. Half a cent, 0.005, rounds up to one cent.
    const Caso casos[] = {
        {"no discount date", [](TgbTitulo& t) { t.DataDesconto = 0; }, 174, "000000"},
        {"accepted", [](TgbTitulo& t) { t.AceiteDocumento = adSim; }, 150, "A"},
        {"write-off", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaBaixar; }, 109, "02"},
        {"interest waived", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaDispensarJuros; }, 109, "47"},
        {"control number", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaAlterarNumeroControle; }, 109, "08"},
        {"service duplicata", [](TgbTitulo& t) { t.EspecieDocumento = edDuplicataServicoIndicacao; }, 148, "08"},
        {"debit note", [](TgbTitulo& t) { t.EspecieDocumento = edNotaDebito; }, 148, "13"},
        {"other kind", [](TgbTitulo& t) { t.EspecieDocumento = edFatura; }, 148, "99"},
        {"other registration", [](TgbTitulo& t) { t.Sacado.TipoInscricao = tiOutro; }, 219, "03"},
        {"one-letter state", [](TgbTitulo& t) { t.Sacado.Endereco.SetEstado("S"); }, 350, " S"},
        {"cents rounded", [](TgbTitulo& t) { t.ValorDocumento = 0.005; }, 127, "0000000000001"},
    };
    for (const Caso& c : casos) {
        TgbTitulo t;
        Preenche(t, "341");
        c.muda(t);
        // Keeps one title in the collection, so that record 1 of the file is its detail.
        cobranca.Titulos().Clear();
        cobranca.Titulos().Add(t);
        ASSERT_TRUE(cobranca.GerarRemessa()) << c.nome;
        const std::string detalhe = Linhas()[1];
        EXPECT_EQ(rtl::Copy(detalhe, c.de, rtl::Length(c.esperado)), c.esperado) << c.nome;
    }
    // An amount too large for its 13 digits is not cut.
    TgbTitulo t;
    Preenche(t, "341");
    t.ValorDocumento = 123456789012.34;
    cobranca.Titulos().Clear();
    cobranca.Titulos().Add(t);
    ASSERT_TRUE(cobranca.GerarRemessa());
    EXPECT_EQ(rtl::Copy(Linhas()[1], 127, 14), "12345678901234");
    // The amount has 14 digits in cents, 12345678901234, one more than the field, so the record
    // grows from 400 to 401 places.
    EXPECT_EQ(rtl::Length(Linhas()[1]), 401);
}

// Refusals for an occurrence without a code and for a title of another bank. In both cases the
// unsuitable title is the second, so a good one before it must not reach the disk either.
TEST_F(Remessa400, RefusedTitlesLeaveNoFile) {
    TgbTitulo t;
    Preenche(t, "341");
    t.NossoNumero = "777";
    t.SeuNumero = "SEU 9";
    // Bank 341 has no code for this occurrence here, although the 240 layout of Caixa writes it as
    // 07.
    t.TipoOcorrencia = toRemessaConcederDesconto;
    // The valid title goes in first; `t` follows it.
    Adiciona("341");
    cobranca.Titulos().Add(t);
    EXPECT_EQ(Mensagem([&] { cobranca.GerarRemessa(); }),
              "Ocorrência inválida em remessa - Nosso número: 777 / Seu número: SEU 9");
    EXPECT_FALSE(rtl::FileExists(cobranca.NomeArquivo));

    cobranca.Titulos().Clear();
    Adiciona("341");
    // The first title sets the bank for the remittance, here 341, and a later one at 104 is
    // refused.
    Adiciona("104");
    EXPECT_EQ(Mensagem([&] { cobranca.GerarRemessa(); }), "Titulo não pertence ao banco 341 - Banco Itaú S.A.");
    EXPECT_FALSE(rtl::FileExists(cobranca.NomeArquivo));
}

// Goes through the ways in which no file comes out. Some raise an error and one returns false, so
// a caller has to look at the result as well as catch exceptions.
TEST_F(Remessa400, BanksWithoutFilesAndTheCollectionsOwnChecks) {
    EXPECT_EQ(Mensagem([&] { cobranca.GerarRemessa(); }),
              "Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia");
    // Bank 422 is known by name but has no remittance, which is a different message from that of a
    // bank without any file processing, 041 below.
    Adiciona("422");
    EXPECT_EQ(Mensagem([&] { cobranca.GerarRemessa(); }),
              "Geração de arquivo remessa não está disponível para o banco 422 - Banco Safra");
    // Without this the 422 title would stay first and decide the bank again.
    cobranca.Titulos().Clear();
    Adiciona("237");
    // Bank 237 raises no error here: false is the whole answer.
    EXPECT_FALSE(cobranca.GerarRemessa());
    cobranca.Titulos().Clear();
    // The code is padded to three digits in the message, 41 as 041.
    Adiciona("41");
    EXPECT_EQ(Mensagem([&] { cobranca.GerarRemessa(); }),
              "Processamento de arquivos remessa / retorno para o banco 041 não está disponível");
    EXPECT_FALSE(rtl::FileExists(cobranca.NomeArquivo));
    // A test remittance stays one.
    cobranca.Titulos().Clear();
    Adiciona("341");
    cobranca.TipoMovimento = tmRemessaTeste;
    ASSERT_TRUE(cobranca.GerarRemessa());
    EXPECT_EQ(cobranca.TipoMovimento, tmRemessaTeste);
    // A path that cannot be written passes the file system's error on.
    cobranca.NomeArquivo = pasta.Arquivo("nao/existe/remessa.txt");
    // The title of bank 341 is still in the collection and was written without trouble just above,
    // so the error can come from the missing folder alone.
    EXPECT_THROW(cobranca.GerarRemessa(), rtl::Exception);
}

// ---- Caixa, CNAB 400 ------------------------------------------------------------------

namespace {

// Adapts the base title to Caixa: an agency of its own, an account of eight digits and a nosso
// número that is shorter than its field.
void PreencheCaixa(TgbTitulo& t) {
    Preenche(t, "104");
    t.Cedente.ContaBancaria.CodigoAgencia = "1234";
    t.Cedente.ContaBancaria.NumeroConta = "12345678";
    t.Cedente.ContaBancaria.DigitoConta = "9";
    t.NossoNumero = "123";  // digit 6: modulo 11 of its 17 digits
    // One digit, which the detail must fill to 01 at 107.
    t.Carteira = "1";
    // The two instructions end up side by side in one field of 30 places at 77.
    t.Instrucoes.Add("PROTESTAR");
    t.Instrucoes.Add("5 DIAS");
    // The expected detail has N at 150 all the same, where the layout of 341 writes A for this
    // setting.
    t.AceiteDocumento = adSim;
    // A receipt is 09 in this layout, against 17 in Caixa's 240 one.
    t.EspecieDocumento = edRecibo;
}

}  // namespace

// Compares the three records of a remittance with one title in full.
TEST_F(Remessa400, CaixaHeaderDetailAndTrailer) {
    TgbTitulo t;
    PreencheCaixa(t);
    cobranca.Titulos().Add(t);
    ASSERT_TRUE(cobranca.GerarRemessa());
    const rtl::TStringList l = Linhas();
    ASSERT_EQ(l.Count(), 3);
    // Unlike the header of 341, the account takes 11 places from 31 without zeros of its own
    // before it, and the file number 27 stands at 390 in five places.
    ConfereRegistro(l[0],
                    {{1, "01REMESSA01", "constant"},
                     {12, "COBRANCA       ", "service"},
                     {27, "1234", "agency"},
                     {31, "00012345678", "account"},
                     {42, "9", "account digit"},
                     {43, Brancos(4), "blanks"},
                     {47, "FRIGORIFICO BOI GORDO LTDA    ", "beneficiary"},
                     {77, "104", "bank"},
                     {80, "C ECON FEDERAL ", "bank name"},
                     {95, "010324", "file date"},
                     {101, Brancos(289), "blanks"},
                     {390, "00027", "file number"},
                     {395, "000001", "sequence"}},
                    400);
    // The nosso número fills ten places and its digit the next: 123 gives 3 x 2 + 2 x 3 + 1 x 4 =
    // 16, remainder 5 by 11, and 11 - 5 is 6. The seu número stands twice, in 25 places at 38 and
    // in 10 at 111, and the payer's name has 40 places against 30 for 341. The run of 58 zeros
    // from 161 covers interest, discount, IOF and rebate, whatever the title holds.
    ConfereRegistro(l[1],
                    {{1, "1", "type"},
                     {2, "02", "beneficiary registration"},
                     {4, "12345678000195", "beneficiary CNPJ"},
                     {18, "1234", "agency"},
                     {22, "00012345678", "account"},
                     {33, "9", "account digit"},
                     {34, Brancos(2), "blanks"},
                     {36, "00", "zeros"},
                     {38, "NF 1234/1" + Brancos(16), "seu numero"},
                     {63, "0000000123", "nosso numero"},
                     {73, "6", "nosso numero digit"},
                     {74, Brancos(3), "blanks"},
                     {77, "PROTESTAR  5 DIAS" + Brancos(13), "instructions"},
                     {107, "01", "carteira"},
                     {109, "01", "occurrence"},
                     {111, "NF 1234/1 ", "seu numero"},
                     {121, "200324", "due date"},
                     {127, "0000000123456", "amount"},
                     {140, "104", "bank"},
                     {143, "00000", "zeros"},
                     {148, "09", "kind"},
                     {150, "N", "acceptance"},
                     {151, "010324", "document date"},
                     {157, Brancos(4), "blanks"},
                     {161, Zeros(58), "zeros"},
                     {219, "01", "payer registration"},
                     {221, "00011144477735", "payer CPF"},
                     {235, "JOSE DA SILVA ACOUGUE" + Brancos(19), "payer"},
                     {275, "RUA DAS FLORES 100 SALA 2" + Brancos(15), "address"},
                     {315, "CENTRO      ", "district"},
                     {327, "13101000", "postal code"},
                     {335, "SAO PAULO      ", "city"},
                     {350, "SP", "state"},
                     {352, Zeros(16), "zeros"},
                     {368, Brancos(22), "blanks"},
                     {390, "00001", "constants"},
                     {395, "000002", "sequence"}},
                    400);
    ConfereRegistro(l[2], Trailer400("000003"), 400);
}

// A title of another bank raises an error, while a layout that Caixa does not have here makes
// GerarRemessa return false.
TEST_F(Remessa400, CaixaRefusesOtherBanksAndOtherLayouts) {
    TgbTitulo t;
    PreencheCaixa(t);
    cobranca.Titulos().Add(t);
    Adiciona("341");
    EXPECT_EQ(Mensagem([&] { cobranca.GerarRemessa(); }), "Titulo não pertence ao banco 104 - Caixa Econ. Federal");
    cobranca.Titulos().Clear();
    // Back to the single Caixa title, so that the layout is what decides the next result.
    cobranca.Titulos().Add(t);
    cobranca.LayoutArquivo = laOutro;
    EXPECT_FALSE(cobranca.GerarRemessa());
    EXPECT_FALSE(rtl::FileExists(cobranca.NomeArquivo));
}

// A nosso número of up to ten significant digits besides the two markers a
// full number opens with is written with the digit of its seventeen; a
// longer one refuses the title after one that fits, as its last ten digits
// and the digit of the whole number are another title's.
TEST_F(Remessa400, CaixaNossoNumeroFitsItsFieldOrIsRefused) {
    TgbTitulo t;
    PreencheCaixa(t);
    t.NossoNumero = "00000001234567891";  // digit 9
    cobranca.Titulos().Add(t);
    ASSERT_TRUE(cobranca.GerarRemessa());
    // Ten digits fill the field and the digit 9 follows. With weights 2 to 9 from the right the
    // sum is 233, the remainder by 11 is 2, and 11 - 2 is 9.
    EXPECT_EQ(rtl::Copy(Linhas()[1], 63, 11), "12345678919");
    t.NossoNumero = "14000000000000123";  // digit 1
    cobranca.Titulos().Clear();
    cobranca.Titulos().Add(t);
    ASSERT_TRUE(cobranca.GerarRemessa());
    // The 14 in front is not written but does count for the digit: it adds 4 x 9 + 1 x 2 = 38 to
    // the 16 of 123. The sum 54 leaves 10, so the digit is 1, where the plain 123 has 6.
    EXPECT_EQ(rtl::Copy(Linhas()[1], 63, 11), "00000001231");
    // A number that fits again, because `t` serves as the accepted first title in the loop.
    t.NossoNumero = "00000001234567891";

    // Both numbers come down to 12345678901, once with the 14 in front and once without. Eleven
    // digits fit the 240 layout but are one too many for this field.
    const struct {
        const char* numero;
        const char* mensagem;
    } casos[] = {
        {"14000012345678901",
         "Nosso número de 11 dígitos inválido em remessa (máximo 10) - Nosso número: 14000012345678901 / Seu "
         "número: SEU 9"},
        {"12345678901",
         "Nosso número de 11 dígitos inválido em remessa (máximo 10) - Nosso número: 12345678901 / Seu número: SEU 9"},
    };
    for (const auto& c : casos) {
        // The remittances accepted above left a file here, which would make the check at the end
        // of the loop fail.
        rtl::DeleteFile(cobranca.NomeArquivo);
        TgbTitulo longo;
        PreencheCaixa(longo);
        longo.NossoNumero = c.numero;
        longo.SeuNumero = "SEU 9";
        cobranca.Titulos().Clear();
        cobranca.Titulos().Add(t);
        // The long number comes second, so the title before it has already been accepted when this
        // one is refused.
        cobranca.Titulos().Add(longo);
        EXPECT_EQ(Mensagem([&] { cobranca.GerarRemessa(); }), c.mensagem) << c.numero;
        EXPECT_FALSE(rtl::FileExists(cobranca.NomeArquivo)) << c.numero;
    }
}

// The layout has a code for registration only: every other occurrence, a
// write-off, a due-date change or a rebate among them, is refused after a
// title that registers, never sent to the bank as a new registration.
TEST_F(Remessa400, CaixaRefusesEveryOccurrenceButRegistration) {
    TgbTitulo registro;
    PreencheCaixa(registro);
    // Walks the enumeration by value, so it depends on the order of its declaration: registration
    // must stay outside this range, and an occurrence placed after the last one named here would
    // not be tried. The counter is an int because an enumeration has no ++ of its own.
    for (int o = toRemessaBaixar; o <= toRetornoOutrasOcorrencias; ++o) {
        TgbTitulo t;
        PreencheCaixa(t);
        // Numbers unlike those of the first title, so that the message shows which of the two was
        // refused.
        t.NossoNumero = "777";
        t.SeuNumero = "SEU 9";
        t.TipoOcorrencia = TTipoOcorrencia(o);
        cobranca.Titulos().Clear();
        cobranca.Titulos().Add(registro);
        cobranca.Titulos().Add(t);
        // The value of the occurrence is added to a failure, as the message itself is the same for
        // the whole loop.
        EXPECT_EQ(Mensagem([&] { cobranca.GerarRemessa(); }),
                  "Ocorrência inválida em remessa - Nosso número: 777 / Seu número: SEU 9")
            << o;
        // The title that registers must not have been written before the refusal.
        EXPECT_FALSE(rtl::FileExists(cobranca.NomeArquivo)) << o;
    }
}
