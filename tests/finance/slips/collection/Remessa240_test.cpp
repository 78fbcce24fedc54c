// Caixa's CNAB 240 remittance: the six kinds of records against the
// layout written out field by field.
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

// The base title of these tests, at bank 104. The expected records further down are worked out
// from these values, so a change here must be carried over to them. Names are in mixed case with
// accents, and the records must show them in plain capitals.
void Preenche(TgbTitulo& t) {
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = "12345678000195";
    t.Cedente.Nome = "Frigorífico Boi Gordo Ltda";
    t.Cedente.CodigoCedente = "123456";
    TgbContaBancaria& c = t.Cedente.ContaBancaria;
    c.Banco.SetCodigo("104");
    // Source of the digits in kConta: the agency padded to 5 places and the account to 12. With
    // weights 2 to 9 from the right, 01234000012345678 adds up to 226; the remainder by 11 is 6,
    // and 11 - 6 gives the last digit, 5. The agency's own digit is also 5, but it is given here
    // and not computed.
    c.CodigoAgencia = "1234";
    c.DigitoAgencia = "5";
    c.NumeroConta = "12345678";
    c.DigitoConta = "9";
    // Seventeen digits, the full length. The 240 layout has room for eleven, so the leading zeros
    // must go.
    t.NossoNumero = "00000000000000123";
    // Digits alone, because segment P carries this value twice: zero-filled on the left in a
    // numeric field at 63 and blank-filled on the right in a text field at 196.
    t.SeuNumero = "4567";
    t.DataVencimento = EncodeDate(2024, 5, 10);
    t.DataDocumento = EncodeDate(2024, 5, 2);
    t.ValorDocumento = 1234.56;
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

// The account's check digit is 5: modulo 11 of 01234 000012345678.
const char* const kConta =
    "01234"
    "5"
    "000012345678"
    "9"
    "5";

// Gives each test its own temporary folder and collection, as gtest builds a new fixture for each
// one. Within a test both are shared: the file and the titles of one remittance are still there
// when the next one starts.
class Remessa240 : public ::testing::Test {
protected:
    PastaTemporaria pasta;
    TgbCobranca cobranca;
    void SetUp() override {
        cobranca.NomeArquivo = pasta.Arquivo("remessa.txt");
        // A fixed date and time, since both go into the file header: 02052024 at 144 and 143015 at
        // 152.
        cobranca.DataArquivo = rtl::EncodeDateTime(2024, 5, 2, 14, 30, 15, 0);
        cobranca.NumeroArquivo = 27;
        cobranca.LayoutArquivo = laCNAB240;
    }
    // Writes a remittance of `quantos` equal titles and returns its records as read back from
    // disk. `muda` may change the base title before it is copied into the collection. Calls
    // replace the titles and the file of the call before.
    rtl::TStringList Gera(const std::function<void(TgbTitulo&)>& muda = {}, int quantos = 1) {
        TgbTitulo t;
        Preenche(t);
        // The default argument is an empty function, and calling one would throw
        // std::bad_function_call.
        if (muda) muda(t);
        // Without this the titles of an earlier call would go into the file too and move the
        // records the tests look up by index.
        cobranca.Titulos().Clear();
        for (int i = 0; i < quantos; ++i) cobranca.Titulos().Add(t);
        // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and
        // do not compile in a function that returns one.
        EXPECT_TRUE(cobranca.GerarRemessa());
        rtl::TStringList l;
        l.SetText(rtl::FromAnsi(LeBytes(cobranca.NomeArquivo)));
        return l;
    }
};

}  // namespace

// Two titles give eight records: file header, lot header, segments P and Q for each title, lot
// trailer and file trailer. The second title's segments are compared in full, which shows that the
// record number runs on through the lot and does not restart with a title.
TEST_F(Remessa240, TwoTitlesGiveEightRecords) {
    const rtl::TStringList l = Gera({}, 2);
    // Stops the test here if the count is wrong, as the lines below index up to l[7].
    ASSERT_EQ(l.Count(), 8);
    // Positions count from 1 and the fields follow one another without a gap: the last starts at
    // 212, is 29 long and so ends at 240, the record length passed at the end.
    ConfereRegistro(l[0],
                    {{1, "104", "bank"},
                     {4, "0000", "lot"},
                     {8, "0", "type"},
                     {9, Brancos(9), "blanks"},
                     {18, "2", "registration"},
                     {19, "12345678000195", "CNPJ"},
                     {33, "0000000000123456", "beneficiary code"},
                     {49, Brancos(4), "blanks"},
                     {53, kConta, "account"},
                     {73, "FRIGORIFICO BOI GORDO LTDA    ", "beneficiary"},
                     {103, "CAIXA ECONOMICA FEDERAL       ", "bank name"},
                     {133, Brancos(10), "blanks"},
                     {143, "1", "remittance"},
                     {144, "02052024", "file date"},
                     {152, "143015", "file time"},
                     {158, "000027", "file number"},
                     {164, "030", "layout"},
                     {167, "00000", "density"},
                     {172, Brancos(20), "blanks"},
                     {192, Brancos(20), "test mark"},
                     {212, Brancos(29), "blanks"}},
                    240);
    // Up to the CNPJ the positions match those of the file header, but the CNPJ has 15 places here
    // against 14 there, so the beneficiary code, account and name all start one place later.
    ConfereRegistro(l[1],
                    {{1, "104", "bank"},
                     {4, "0001", "lot"},
                     {8, "1", "type"},
                     {9, "R", "operation"},
                     {10, "01", "service"},
                     {12, "00", "zeros"},
                     {14, "020", "layout"},
                     {17, " ", "blank"},
                     {18, "2", "registration"},
                     {19, "012345678000195", "CNPJ"},
                     {34, "0000000000123456", "beneficiary code"},
                     {50, Brancos(4), "blanks"},
                     {54, kConta, "account"},
                     {74, "FRIGORIFICO BOI GORDO LTDA    ", "beneficiary"},
                     {104, Brancos(80), "messages"},
                     {184, "00000027", "file number"},
                     {192, "02052024", "file date"},
                     {200, Brancos(41), "blanks"}},
                    240);
    // Amounts are in cents without a separator: 1234.56 becomes 123456 in 15 places. Codes stand
    // before their values: interest 4, discount 0, protest 3 and write-off 2 are what a title
    // without any of these gets, followed by zeros.
    const Campos p = {{1, "104", "bank"},
                      {4, "0001", "lot"},
                      {8, "3", "type"},
                      {9, "00003", "record"},
                      {14, "P", "segment"},
                      {15, " ", "blank"},
                      {16, "01", "occurrence"},
                      {18, kConta, "account"},
                      {38, Brancos(9), "blanks"},
                      {47, "00000000123", "nosso numero"},
                      {58, "111", "constants"},
                      {61, "22", "slip issue"},
                      {63, "00000004567", "seu numero"},
                      {74, Brancos(4), "blanks"},
                      {78, "10052024", "due date"},
                      {86, "000000000123456", "amount"},
                      {101, "00000", "zeros"},
                      {106, " ", "blank"},
                      {107, "02", "kind"},
                      {109, "N", "acceptance"},
                      {110, "02052024", "document date"},
                      {118, "4" + Zeros(23), "interest"},
                      {142, "0" + Zeros(23), "discount"},
                      {166, Zeros(15), "IOF"},
                      {181, Zeros(15), "rebate"},
                      {196, "4567" + Brancos(21), "seu numero"},
                      {221, "300", "protest"},
                      {224, "2000", "write-off"},
                      {228, "09", "currency"},
                      {230, Brancos(11), "blanks"}};
    ConfereRegistro(l[4], p, 240);
    // The payer's record follows its segment P directly and takes the next number, 00004. The
    // 11-digit CPF is zero-filled to the 15 places of the field.
    ConfereRegistro(l[5],
                    {{1, "104", "bank"},
                     {4, "0001", "lot"},
                     {8, "3", "type"},
                     {9, "00004", "record"},
                     {14, "Q", "segment"},
                     {15, " ", "blank"},
                     {16, "01", "occurrence"},
                     {18, "1", "payer registration"},
                     {19, "000011144477735", "payer CPF"},
                     {34, "JOSE DA SILVA ACOUGUE" + Brancos(19), "payer"},
                     {74, "RUA DAS FLORES 100 SALA 2" + Brancos(15), "address"},
                     {114, "CENTRO         ", "district"},
                     {129, "13101000", "postal code"},
                     {137, "SAO PAULO      ", "city"},
                     {152, "SP", "state"},
                     {154, "0", "zero"},
                     {155, Zeros(15), "zeros"},
                     {170, Brancos(71), "blanks"}},
                    240);
    // The first title equals the second, so its two records are checked by number and segment
    // letter alone.
    EXPECT_EQ(rtl::Copy(l[2], 9, 6), "00001P");
    EXPECT_EQ(rtl::Copy(l[3], 9, 6), "00002Q");
    // The count of 6 takes in the lot header, the four segments and this trailer itself, but not
    // the file's own header and trailer.
    ConfereRegistro(l[6],
                    {{1, "104", "bank"},
                     {4, "0001", "lot"},
                     {8, "5", "type"},
                     {9, Brancos(9), "blanks"},
                     {18, "000006", "records of the lot"},
                     {24, Zeros(23), "zeros"},
                     {47, Brancos(23), "blanks"},
                     {70, Zeros(23), "zeros"},
                     {93, Brancos(148), "blanks"}},
                    240);
    // Here the count covers the whole file, 8 records with this one, next to the number of lots,
    // 1.
    ConfereRegistro(l[7],
                    {{1, "104", "bank"},
                     {4, "9999", "lot"},
                     {8, "9", "type"},
                     {9, Brancos(9), "blanks"},
                     {18, "000001", "lots"},
                     {24, "000008", "records of the file"},
                     {30, Brancos(211), "blanks"}},
                    240);
    const std::string bytes = LeBytes(cobranca.NomeArquivo);
    // A record takes 240 bytes and its CRLF 2, so eight of them make 1936 bytes.
    EXPECT_EQ(bytes.size(), 8u * 242u);
    // The last record has its line end too.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

// Changes one thing at a time in the base title and checks the part of segment P that depends on
// it. A new rule for a field can be covered by adding a row to the table.
TEST_F(Remessa240, SegmentPFieldsOfTheTitle) {
    // `de` is the position in the record, counted from 1, and the length of `esperado` decides how
    // many places are compared, so one row can span neighbouring fields.
    struct Caso {
        const char* nome;
        std::function<void(TgbTitulo&)> muda;
        int de;
        std::string esperado;
    };
    // Days count from the due date, 10/05/2024. Protest on 20/05 is 10 days, code 1 and 10; 17/08
    // is 99 days, the most two places hold. Write-off on 09/08 is 91 days, 1 and 091; 03/02/2027
    // is 999. Protest on the due date itself and write-off before it count as none. For interest
    // and discount the amount decides: interest without a date is still charged, with zeros for
    // the date, while a discount date without an amount is dropped.
    const Caso casos[] = {
        {"interest from a date",
         [](TgbTitulo& t) {
             t.ValorMoraJuros = 0.5;
             t.DataMoraJuros = EncodeDate(2024, 5, 10);
         },
         118,
         "1"
         "10052024"
         "000000000000050"},
        {"interest without a date", [](TgbTitulo& t) { t.ValorMoraJuros = 0.5; }, 118,
         "1"
         "00000000"
         "000000000000050"},
        {"discount until a date",
         [](TgbTitulo& t) {
             t.ValorDesconto = 12.3;
             t.DataDesconto = EncodeDate(2024, 5, 5);
         },
         142,
         "1"
         "05052024"
         "000000000001230"},
        {"a date without a discount", [](TgbTitulo& t) { t.DataDesconto = EncodeDate(2024, 5, 5); }, 142,
         "0" + Zeros(23)},
        {"protest", [](TgbTitulo& t) { t.DataProtesto = EncodeDate(2024, 5, 20); }, 221, "110"},
        {"protest on the due date", [](TgbTitulo& t) { t.DataProtesto = EncodeDate(2024, 5, 10); }, 221, "300"},
        {"protest after 99 days", [](TgbTitulo& t) { t.DataProtesto = EncodeDate(2024, 8, 17); }, 221, "199"},
        {"write-off", [](TgbTitulo& t) { t.DataBaixa = EncodeDate(2024, 8, 9); }, 224, "1091"},
        {"write-off before the due date", [](TgbTitulo& t) { t.DataBaixa = EncodeDate(2024, 5, 1); }, 224, "2000"},
        {"write-off after 999 days", [](TgbTitulo& t) { t.DataBaixa = EncodeDate(2027, 2, 3); }, 224, "1999"},
        {"eleven-digit nosso numero", [](TgbTitulo& t) { t.NossoNumero = "00000012345678901"; }, 47, "12345678901"},
        {"nosso numero with its markers", [](TgbTitulo& t) { t.NossoNumero = "14000000000000123"; }, 47, "00000000123"},
        {"nosso numero with its markers unpadded", [](TgbTitulo& t) { t.NossoNumero = "4000000000000123"; }, 47,
         "00000000123"},
        {"bank issues", [](TgbTitulo& t) { t.EmissaoBoleto = ebBancoEmite; }, 61, "11"},
        {"bank reissues", [](TgbTitulo& t) { t.EmissaoBoleto = ebBancoReemite; }, 61, "41"},
        {"bank does not reissue", [](TgbTitulo& t) { t.EmissaoBoleto = ebBancoNaoReemite; }, 61, "52"},
        {"accepted", [](TgbTitulo& t) { t.AceiteDocumento = adSim; }, 109, "A"},
        {"receipt", [](TgbTitulo& t) { t.EspecieDocumento = edRecibo; }, 107, "17"},
        {"consortium", [](TgbTitulo& t) { t.EspecieDocumento = edParcelaConsorcio; }, 107, "22"},
        {"other kind", [](TgbTitulo& t) { t.EspecieDocumento = edWarrant; }, 107, "99"},
        {"grant discount", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaConcederDesconto; }, 16, "07"},
        {"cancel protest", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaCancelarInstrucaoProtesto; }, 16, "10"},
        {"change payer", [](TgbTitulo& t) { t.TipoOcorrencia = toRemessaAlterarNomeEnderecoSacado; }, 16, "31"},
        {"rebate and IOF",
         [](TgbTitulo& t) {
             // The two fields are neighbours, so one string of 30 places checks both: 1.25 is 125
             // cents at 166, and 10 is 1000 cents at 181.
             t.ValorIOF = 1.25;
             t.ValorAbatimento = 10;
         },
         166,
         "000000000000125"
         "000000000001000"},
    };
    for (const Caso& c : casos) {
        const rtl::TStringList l = Gera(c.muda);
        // One title gives six records: two headers, segments P and Q, two trailers.
        ASSERT_EQ(l.Count(), 6) << c.nome;
        // l[2] is segment P of that title, after the file and lot headers.
        EXPECT_EQ(rtl::Copy(l[2], c.de, rtl::Length(c.esperado)), c.esperado) << c.nome;
        // A value too long or too short for its field would change the length of the record.
        EXPECT_EQ(rtl::Length(l[2]), 240) << c.nome;
    }
    // Segment Q carries the occurrence of segment P and the payer's kind.
    const rtl::TStringList l = Gera([](TgbTitulo& t) {
        t.TipoOcorrencia = toRemessaProtestar;
        t.Sacado.TipoInscricao = tiOutro;
    });
    // Three places cover two fields: 09 is the occurrence, the same as in segment P, and the 9
    // after it is the payer's registration kind for tiOutro.
    EXPECT_EQ(rtl::Copy(l[3], 16, 3), "099");
    EXPECT_EQ(rtl::Copy(l[2], 16, 2), "09");
}

// Shows how the movement marks the header, then that a title which cannot be sent stops the whole
// remittance with an error and leaves no file.
TEST_F(Remessa240, TestMarkAndRefusals) {
    cobranca.TipoMovimento = tmRemessaTeste;
    EXPECT_EQ(rtl::Copy(Gera()[0], 192, 20), "REMESSA-TESTE       ");
    cobranca.TipoMovimento = tmRetorno;
    EXPECT_EQ(rtl::Copy(Gera()[0], 192, 20), Brancos(20));
    // Generating turned tmRetorno into tmRemessa, so the collection itself changes and not just
    // the file. tmRemessaTeste is a remittance already and gets the test mark.
    EXPECT_EQ(cobranca.TipoMovimento, tmRemessa);

    // The calls to Gera left a file at this path, and the last check of this test would find it.
    rtl::DeleteFile(cobranca.NomeArquivo);
    TgbTitulo t;
    Preenche(t);
    t.NossoNumero = "55";
    t.SeuNumero = "S1";
    // This occurrence has no code in the layout. The message names the title by both its numbers,
    // so that it can be found in a large collection.
    t.TipoOcorrencia = toRemessaDebitarEmConta;
    cobranca.Titulos().Clear();
    cobranca.Titulos().Add(t);
    EXPECT_EQ(Mensagem([&] { cobranca.GerarRemessa(); }),
              "Ocorrência inválida em remessa - Nosso número: 55 / Seu número: S1");
    // Preenche does not touch TipoOcorrencia, so it is put back by hand; otherwise the occurrence
    // would be refused again before the bank is looked at.
    t.TipoOcorrencia = toRemessaRegistrar;
    t.Cedente.ContaBancaria.Banco.SetCodigo("341");
    cobranca.Titulos().Clear();
    Preenche(t);
    cobranca.Titulos().Add(t);
    t.Cedente.ContaBancaria.Banco.SetCodigo("341");
    // The first title, at 104, sets the bank of the file, and this one at 341 does not match it.
    cobranca.Titulos().Add(t);
    EXPECT_EQ(Mensagem([&] { cobranca.GerarRemessa(); }),
              "O título (Nosso Número: 00000000000000123) não pertence ao banco 104 (Caixa Econ. Federal)");
    EXPECT_FALSE(rtl::FileExists(cobranca.NomeArquivo));
}

// Days of protest or write-off that their field cannot hold refuse the
// title: their last digits would have the bank act far earlier. So does a
// nosso número longer than its field: its last digits are another title's.
TEST_F(Remessa240, ValuesLongerThanTheirFieldsAreRefused) {
    // The message is compared in full, since it states the value found and the largest one
    // allowed.
    struct Caso {
        const char* nome;
        std::function<void(TgbTitulo&)> muda;
        std::string mensagem;
    };
    const std::string titulo = " - Nosso número: 00000000000000123 / Seu número: 4567";
    // The smallest refused values are one past the largest accepted in the test of segment P: 100
    // days against 99, and 1000 against 999. In the last two rows the leading zeros do not count,
    // nor does the 14 in front: 000123456789012 has 12 digits that matter, one more than the field
    // holds.
    const Caso casos[] = {
        {"protest after 100 days", [](TgbTitulo& t) { t.DataProtesto = t.DataVencimento + 100; },
         "Prazo de protesto de 100 dias inválido em remessa (máximo 99)" + titulo},
        {"protest after 120 days", [](TgbTitulo& t) { t.DataProtesto = EncodeDate(2024, 9, 7); },
         "Prazo de protesto de 120 dias inválido em remessa (máximo 99)" + titulo},
        {"write-off after 1000 days", [](TgbTitulo& t) { t.DataBaixa = t.DataVencimento + 1000; },
         "Prazo de baixa de 1000 dias inválido em remessa (máximo 999)" + titulo},
        {"write-off after 1100 days", [](TgbTitulo& t) { t.DataBaixa = t.DataVencimento + 1100; },
         "Prazo de baixa de 1100 dias inválido em remessa (máximo 999)" + titulo},
        {"nosso numero of twelve digits after its markers", [](TgbTitulo& t) { t.NossoNumero = "14000123456789012"; },
         "Nosso número de 12 dígitos inválido em remessa (máximo 11) - Nosso número: 14000123456789012 / Seu número: "
         "4567"},
        {"nosso numero of twelve digits", [](TgbTitulo& t) { t.NossoNumero = "00000123456789012"; },
         "Nosso número de 12 dígitos inválido em remessa (máximo 11) - Nosso número: 00000123456789012 / Seu número: "
         "4567"},
    };
    for (const Caso& c : casos) {
        TgbTitulo registro;
        Preenche(registro);
        TgbTitulo t;
        Preenche(t);
        c.muda(t);
        cobranca.Titulos().Clear();
        // A title that could be sent goes first, so the check for a missing file shows that
        // nothing was written before the second title was refused.
        cobranca.Titulos().Add(registro);
        cobranca.Titulos().Add(t);
        EXPECT_EQ(Mensagem([&] { cobranca.GerarRemessa(); }), c.mensagem) << c.nome;
        // No deletion is needed between the rows, because no call in this test is expected to
        // write the file.
        EXPECT_FALSE(rtl::FileExists(cobranca.NomeArquivo)) << c.nome;
    }
}
