// FEBRABAN bar codes and digitable lines of slips, and the picture of the
// bars. Expected codes and lines from esperados.py (codigo_barras, linha).
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Apoio.h"
#include "finance/slips/gbCob.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "vcl/Graphics.h"

namespace {

// The Itaú slip of the examples: agency 57, account 12345, carteira 109,
// slip number 12345678 (free field 1091234567800057123457000).
void Itau(TgbTitulo& t, rtl::TDateTime vencimento, rtl::Currency valor) {
    // The free field reads 109, 12345678, the slip digit 0, agency 0057, account 12345, its digit
    // 7 and 000: agency 57 is filled up with zeros, and neither check digit is set here. Fields
    // not named here keep what they held, so a title reused from another bank brings its
    // DigitoConta along.
    t.Cedente.ContaBancaria.Banco.SetCodigo("341");
    t.Cedente.ContaBancaria.CodigoAgencia = "57";
    t.Cedente.ContaBancaria.NumeroConta = "12345";
    t.Carteira = "109";
    t.NossoNumero = "12345678";
    t.DataVencimento = vencimento;
    t.ValorDocumento = valor;
}

// Every call runs the bank's rule again, with its effect on ChaveASBACE, so a field changed
// between two calls shows in the second code.
std::string Codigo(TgbTitulo& t) { return t.CodigoBarra()->Codigo; }

}  // namespace

TEST(CodigoBarras, ItauSlipWholeCodeAndLine) {
    TgbTitulo t;
    Itau(t, rtl::EncodeDate(2025, 3, 1), 150);
    auto codigo = t.CodigoBarra();
    // Reads as bank 341, currency 9, general digit 6, factor 1007, 0000015000 cents and the 25
    // digits of the free field. Factor 1007 is seven days after 2025-02-22, which is 1000. The
    // weighted sum is 643 and 643 % 11 = 5, so the digit is 11 - 5 = 6.
    EXPECT_EQ(codigo->Codigo, "34196100700000150001091234567800057123457000");
    EXPECT_EQ(codigo->LinhaDigitavel(), "34191.09123 34567.800056 71234.570001 6 10070000015000");
}

TEST(CodigoBarras, FactorAndAmountFields) {
    struct Caso {
        rtl::TDateTime vencimento;
        rtl::Currency valor;
        std::string codigo;
    };
    // 2025-02-21 and 2025-02-22 stand on the two sides of the restart, 9999 and 1000. The 17:30
    // row must equal the midnight row, since the time of day does not count. In the last three
    // rows the weighted sums are 615, 627 and 628, which leave 10, 0 and 1 when divided by 11.
    const Caso casos[] = {
        {rtl::EncodeDate(2024, 12, 31), 1234.56, "34193994700001234561091234567800057123457000"},
        {rtl::EncodeDate(2025, 2, 21), 150, "34192999900000150001091234567800057123457000"},
        {rtl::EncodeDate(2025, 2, 22), 150, "34198100000000150001091234567800057123457000"},
        {rtl::EncodeDateTime(2025, 2, 22, 17, 30, 0, 0), 150, "34198100000000150001091234567800057123457000"},
        {rtl::EncodeDate(2049, 10, 14), 150, "34198100000000150001091234567800057123457000"},  // 1000 again
        {rtl::TDateTime(0), 150, "34195000000000150001091234567800057123457000"},              // no due date
        // Remainders 10, 0 and 1 of the general digit all give 1.
        {rtl::EncodeDate(2025, 3, 1), 0.03, "34191100700000000031091234567800057123457000"},
        {rtl::EncodeDate(2025, 3, 1), 0.07, "34191100700000000071091234567800057123457000"},
        {rtl::EncodeDate(2025, 3, 1), 0.16, "34191100700000000161091234567800057123457000"},
    };
    for (const Caso& c : casos) {
        TgbTitulo t;
        Itau(t, c.vencimento, c.valor);
        EXPECT_EQ(Codigo(t), c.codigo) << rtl::DateTimeToStr(c.vencimento);
    }
    TgbTitulo t;
    Itau(t, rtl::EncodeDate(2025, 3, 1), 99999999.99);
    // Index 9 comes after bank (3), currency (1), general digit (1) and factor (4). The next ten
    // digits are cents, so 99999999.99 fills the field with nines.
    EXPECT_EQ(Codigo(t).substr(9, 10), "9999999999");
    t.ValorDocumento = 0.005;  // half a cent rounds up
    EXPECT_EQ(Codigo(t).substr(9, 10), "0000000001");
}

namespace {

// The check digits as the FEBRABAN standard defines them, written here
// apart from the slip model: modulo 11 with weights 2 to 9 from the right
// (remainders 0, 1 and 10 give 1) and modulo 10 with weights 2 and 1 (the
// digits of each product summed).
char DigitoGeral(const std::string& semDigito) {
    int soma = 0, peso = 2;
    for (auto c = semDigito.rbegin(); c != semDigito.rend(); ++c) {
        soma += (*c - '0') * peso;
        // After 9 the weight goes back to 2, so the weights repeat every eight digits, starting
        // from the last digit of the code.
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit one digit, so they are replaced by
    // 1. Remainder 10 gives 11 - 10 = 1 anyway.
    return r == 0 || r == 1 || r == 10 ? '1' : char('0' + 11 - r);
}
char DigitoCampo(const std::string& campo) {
    int soma = 0, peso = 2;
    for (auto c = campo.rbegin(); c != campo.rend(); ++c) {
        const int p = (*c - '0') * peso;
        // A product has at most two digits: 9 * 2 = 18 counts as 1 + 8 = 9. For 341910912 the sum
        // is 37, and the digit 3.
        soma += p / 10 + p % 10;
        peso = peso == 2 ? 1 : 2;
    }
    // The outer % 10 turns a sum that is a multiple of ten into '0'; without it 10 - 0 would give
    // the character after '9'.
    return char('0' + (10 - soma % 10) % 10);
}
std::string LinhaDoCodigo(const std::string& c) {
    // The line does not follow the order of the code: the free field, from index 19, is cut into
    // 5, 10 and 10 digits and comes first, the bank and currency joined to its first part. The
    // general digit, then factor and amount, close the line without a digit of their own.
    const std::string g1 = c.substr(0, 4) + c.substr(19, 5), g2 = c.substr(24, 10), g3 = c.substr(34, 10);
    return g1.substr(0, 5) + "." + g1.substr(5) + DigitoCampo(g1) + " " + g2.substr(0, 5) + "." + g2.substr(5) +
           DigitoCampo(g2) + " " + g3.substr(0, 5) + "." + g3.substr(5) + DigitoCampo(g3) + " " + c.substr(4, 1) + " " +
           c.substr(5, 14);
}

}  // namespace

// Dates inside a cycle count up from its first day: 2037-01-01 is 4 331 days after 2025-02-22,
// hence 1000 + 4331 = 5331. Each pair of neighbouring dates checks the last day of one cycle and
// the first of the next.
TEST(CodigoBarras, DueFactorCyclesOfTheStandard) {
    // The factor restarts at 1000 every 9 000 days; 0000 is a slip without a due date.
    const std::pair<rtl::TDateTime, std::string> casos[] = {
        {rtl::EncodeDate(2000, 7, 3), "1000"},   {rtl::EncodeDate(2025, 2, 21), "9999"},
        {rtl::EncodeDate(2025, 2, 22), "1000"},  {rtl::EncodeDate(2049, 10, 13), "9999"},
        {rtl::EncodeDate(2049, 10, 14), "1000"}, {rtl::EncodeDate(2074, 6, 5), "1000"},
        {rtl::EncodeDate(2037, 1, 1), "5331"},   {rtl::TDateTime(0), "0000"},
    };
    for (const auto& [vencimento, fator] : casos) {
        SCOPED_TRACE(rtl::DateToStr(vencimento));
        TgbTitulo t;
        Itau(t, vencimento, 150);
        auto codigo = t.CodigoBarra();
        const std::string& c = codigo->Codigo;
        // Stops here on a wrong length, because the substr calls and c[4] below rely on all 44
        // positions.
        ASSERT_EQ(c.size(), 44u);
        EXPECT_EQ(c.substr(5, 4), fator);
        // The digit at index 4 is left out of its own sum, so the code is joined again around it.
        EXPECT_EQ(c[4], DigitoGeral(c.substr(0, 4) + c.substr(5)));
        EXPECT_EQ(codigo->LinhaDigitavel(), LinhaDoCodigo(c));
    }
}

TEST(CodigoBarras, PublishedBradescoLineFromItsSlip) {
    // "23793.38128 60007.827136 95000.063305 9 75520000370000": agency 3381,
    // carteira 26, slip number 00078271395, account 0000633, factor 7552.
    TgbTitulo t;
    // These fields give the free field 3381 26 00078271395 0000633 0, and 3700 gives 0000370000
    // cents.
    t.Cedente.ContaBancaria.Banco.SetCodigo("237");
    t.Cedente.ContaBancaria.CodigoAgencia = "3381";
    t.Cedente.ContaBancaria.NumeroConta = "0000633";
    t.Carteira = "26";
    t.NossoNumero = "00078271395";
    t.DataVencimento = rtl::EncodeDate(2018, 6, 11);
    t.ValorDocumento = 3700;
    auto codigo = t.CodigoBarra();
    EXPECT_EQ(codigo->Codigo, "23799755200003700003381260007827139500006330");
    EXPECT_EQ(codigo->LinhaDigitavel(), "23793.38128 60007.827136 95000.063305 9 75520000370000");
    // With nothing but Codigo set, the line still comes out whole: it is worked out from the 44
    // digits alone, without a title.
    TgbCobCodBar lido;
    lido.Codigo = "23799755200003700003381260007827139500006330";
    EXPECT_EQ(lido.LinhaDigitavel(), "23793.38128 60007.827136 95000.063305 9 75520000370000");
}

TEST(CodigoBarras, LineLayout) {
    for (const char* c :
         {"34196100700000150001091234567800057123457000", "23799755200003700003381260007827139500006330",
          "00000000000000000000000000000000000000000000"}) {
        TgbCobCodBar codigo;
        codigo.Codigo = c;
        const std::string linha = codigo.LinhaDigitavel();
        ASSERT_EQ(linha.size(), 54u) << linha;
        int digitos = 0;
        for (size_t i = 0; i < linha.size(); ++i) {
            // Positions count from 1, as in a printed layout. Three dots, four blanks and 47
            // digits make the 54 characters.
            const size_t p = i + 1;
            if (p == 6 || p == 18 || p == 31)
                EXPECT_EQ(linha[i], '.') << linha << " at " << p;
            else if (p == 12 || p == 25 || p == 38 || p == 40)
                EXPECT_EQ(linha[i], ' ') << linha << " at " << p;
            else
                digitos += std::isdigit(static_cast<unsigned char>(linha[i])) != 0;
        }
        EXPECT_EQ(digitos, 47) << linha;
    }
    // No length check: a short code gives short groups.
    TgbCobCodBar curto;
    curto.Codigo = "3419";
    // "3419" takes its digit 9 (9 + 1 + 8 + 3 = 21). The two empty groups sum to 0 and show only a
    // digit 0, and the general digit and the last field are empty between their blanks.
    EXPECT_EQ(curto.LinhaDigitavel(), "34199. 0. 0.  ");
}

TEST(CodigoBarras, AsbaceKeyOfBank021) {
    TgbTitulo t;
    t.Cedente.ContaBancaria.Banco.SetCodigo("021");
    t.Cedente.ContaBancaria.NumeroConta = "1234567";
    t.Cedente.ContaBancaria.DigitoConta = "8";
    t.NossoNumero = "00012345";
    t.DataVencimento = rtl::EncodeDate(2025, 3, 1);
    t.ValorDocumento = 100;
    // The free field is the key itself: slip number 00012345, account with its digit filled up to
    // 00012345678, then 4, bank 021 and 39.
    EXPECT_EQ(Codigo(t), "02197100700000100000001234500012345678402139");
    EXPECT_EQ(t.ChaveASBACE, "0001234500012345678402139");
    Itau(t, rtl::EncodeDate(2025, 3, 1), 150);
    // Called only for its effect: a rule without such a key must empty the one left by bank 021.
    Codigo(t);
    EXPECT_EQ(t.ChaveASBACE, "");
}

TEST(CodigoBarras, RefusalsLeaveTheKeyAlone) {
    TgbTitulo t;
    Itau(t, rtl::EncodeDate(2025, 3, 1), 150);
    // A marker no rule would write, so a refusal that touches the key before failing is seen.
    t.ChaveASBACE = "ANTES";
    t.Cedente.ContaBancaria.Banco.SetCodigo("041");
    EXPECT_EQ(Mensagem([&] { t.CodigoBarra(); }), "Os boletos para o banco 041 não estão disponíveis");
    EXPECT_EQ(t.ChaveASBACE, "ANTES");

    // A due date from 1995-01-12 to 1997-10-06 keeps the factor's minus sign.
    t.Cedente.ContaBancaria.Banco.SetCodigo("021");
    // Day 0 is 1997-10-07, 1 000 days before 2000-07-03. This date is 645 days earlier, and "-645"
    // has just the four characters of the factor, so its length alone would not give it away.
    t.DataVencimento = rtl::EncodeDate(1996, 1, 1);
    EXPECT_THROW(t.CodigoBarra(), rtl::EConvertError);
    // Day -999, the earliest that still takes four characters with its sign.
    t.DataVencimento = rtl::EncodeDate(1995, 1, 12);
    EXPECT_THROW(t.CodigoBarra(), rtl::EConvertError);
    EXPECT_EQ(t.ChaveASBACE, "ANTES");
    // Earlier dates keep the sign too: no bank reads them as a date of the next cycle.
    for (rtl::TDateTime d : {rtl::EncodeDate(1995, 1, 11), rtl::EncodeDate(1990, 5, 2), rtl::TDateTime(1)}) {
        // 1995-01-11 is day -1000, five characters long, the first of the dates past that width.
        t.DataVencimento = d;
        EXPECT_THROW(t.CodigoBarra(), rtl::EConvertError) << rtl::DateToStr(d);
    }

    // Ten digits of cents hold no more than 99 999 999,99.
    t.ChaveASBACE = "ANTES";
    t.DataVencimento = rtl::EncodeDate(2025, 3, 1);
    t.ValorDocumento = 100000000;
    EXPECT_EQ(Mensagem([&] { t.CodigoBarra(); }),
              "O valor do documento (100.000.000,00) excede o máximo de 99.999.999,99 que o código de barras comporta");
    // Half a cent above the limit is refused too; rounded up as 0.005 is, it would need eleven
    // digits.
    t.ValorDocumento = 99999999.995;
    EXPECT_THROW(t.CodigoBarra(), rtl::Exception);
    EXPECT_EQ(t.ChaveASBACE, "ANTES");

    // A non-digit in the account stops the rule with the conversion error.
    Itau(t, rtl::EncodeDate(2025, 3, 1), 150);
    // The second character is the letter O, not a zero.
    t.Cedente.ContaBancaria.CodigoAgencia = "0O57";
    EXPECT_THROW(t.CodigoBarra(), rtl::EConvertError);
}

TEST(CodigoBarras, Bank229IssuesAs237) {
    TgbTitulo t;
    Itau(t, rtl::EncodeDate(2025, 3, 1), 150);
    t.Cedente.ContaBancaria.Banco.SetCodigo("229");
    // The message names 237, the code 229 is issued under, although 237 has a rule of its own.
    // Both the slip digit and the bar code must refuse.
    EXPECT_EQ(Mensagem([&] { t.DigitoNossoNumero(); }), "Os boletos para o banco 237 não estão disponíveis");
    EXPECT_EQ(Mensagem([&] { t.CodigoBarra(); }), "Os boletos para o banco 237 não estão disponíveis");
}

// The registry never forgets a class, so the class of 229 lives in a child process.
TEST(CodigoBarrasDeathTest, Bank229WithAClassOfItsOwnStillWrites237) {
    // The child registers the rule of 341 under the name for 229, so the code can be issued. It
    // must start with 2379, not 2299, and have 4 + 39 + 1 = 44 digits; the 0 after the blank is
    // the slip digit. The parent's registry stays as it was, and _Exit ends the child without
    // running exit handlers.
    EXPECT_EXIT(
        {
            gbCob::RegistroBancos().Registrar("TgbBanco229", gbCob::RegistroBancos().Procurar("TgbBanco341"));
            TgbTitulo t;
            Itau(t, rtl::EncodeDate(2025, 3, 1), 150);
            t.Cedente.ContaBancaria.Banco.SetCodigo("229");
            const std::string codigo = Codigo(t);
            std::fprintf(stderr, "%s %s", codigo.c_str(), t.DigitoNossoNumero().c_str());
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "^2379[0-9]{39}[0-9] 0$");
}

namespace {

// Interleaved 2 of 5, written apart from the code under test: narrow 0,
// wide 1, five elements a digit.
const char* const kPadroes[10] = {"00110", "10001", "01001", "11000", "00101",
                                  "10100", "01100", "00011", "10010", "01010"};

// Black (true) or white per pixel column.
std::vector<bool> ColunasEsperadas(const std::string& digitos) {
    // The start is four narrow elements. Being an even number, and each pair of digits adding ten,
    // it keeps bars at even indexes and spaces at odd ones to the end.
    std::string elementos = "0000";
    // Digits go in pairs, and an odd last digit would be dropped, so callers pass an even number.
    for (size_t i = 0; i + 1 < digitos.size(); i += 2)
        for (int j = 0; j < 5; ++j) {
            // The first digit of the pair gives the bars and the second the spaces between them:
            // "34" interleaves 11000 and 00101 into 1010010001.
            elementos += kPadroes[digitos[i] - '0'][j];
            elementos += kPadroes[digitos[i + 1] - '0'][j];
        }
    elementos += "100";
    std::vector<bool> colunas;
    for (size_t i = 0; i < elementos.size(); ++i)
        colunas.insert(colunas.end(), elementos[i] == '1' ? 3 : 1, i % 2 == 0);
    return colunas;
}

struct Png {
    cairo_surface_t* s = nullptr;
    ~Png() {
        if (s) cairo_surface_destroy(s);
    }
    bool Preto(int x, int y) const {
        // Rows are found by the stride, since cairo may pad them beyond the width; each pixel
        // takes four bytes.
        const auto* linha =
            reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s));
        // The mask drops the top byte, which is alpha or unused, so only the colour is compared
        // with middle grey.
        return (linha[x] & 0xFFFFFF) < 0x808080;
    }
};

Png Decodifica(const vcl::TPicture& p) {
    // A cairo callback is a plain function pointer, so the lambda captures nothing and keeps its
    // reading position here.
    struct Leitor {
        const std::vector<uint8_t>* dados;
        size_t pos = 0;
    } leitor{&p.Data};
    Png png;
    png.s = cairo_image_surface_create_from_png_stream(
        [](void* l, unsigned char* out, unsigned int n) {
            auto* r = static_cast<Leitor*>(l);
            // A read beyond the data fails instead of copying past the end. cairo then returns a
            // surface in error, which is why callers check its status before reading pixels.
            if (r->pos + n > r->dados->size()) return CAIRO_STATUS_READ_ERROR;
            std::copy_n(r->dados->data() + r->pos, n, out);
            r->pos += n;
            return CAIRO_STATUS_SUCCESS;
        },
        &leitor);
    return png;
}

}  // namespace

TEST(CodigoBarras, PictureOfTheBars) {
    TgbCobCodBar codigo;
    codigo.Codigo = "34196100700000150001091234567800057123457000";
    auto figura = codigo.Imagem();
    // Each digit has two wide and three narrow elements, 2 * 3 + 3 = 9 columns. So 44 * 9 = 396,
    // plus 4 for the start and 5 for the stop, is 405.
    EXPECT_EQ(figura->Width, 405);
    EXPECT_EQ(figura->Height, 50);
    Png png = Decodifica(*figura);
    ASSERT_EQ(cairo_surface_status(png.s), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(png.s), 405);
    ASSERT_EQ(cairo_image_surface_get_height(png.s), 50);
    const std::vector<bool> esperadas = ColunasEsperadas(codigo.Codigo);
    ASSERT_EQ(esperadas.size(), 405u);
    // The top, middle and bottom rows must agree with the same column, which shows that the bars
    // run the full height.
    for (int x = 0; x < 405; ++x)
        for (int y : {0, 25, 49}) ASSERT_EQ(png.Preto(x, y), esperadas[size_t(x)]) << "column " << x << " row " << y;

    // An odd number of digits takes a leading zero.
    codigo.Codigo = "123";
    figura = codigo.Imagem();
    // "0123" takes 4 * 9 + 9 = 45 columns.
    EXPECT_EQ(figura->Width, int(ColunasEsperadas("0123").size()));
}

TEST(CodigoBarras, PictureOfACodeWithALetterSaysErro) {
    TgbCobCodBar codigo;
    codigo.Codigo = "3419610070000015000109123456780005712345700A";
    auto figura = codigo.Imagem();
    EXPECT_EQ(figura->Height, 50);
    ASSERT_GT(figura->Width, 10);
    Png png = Decodifica(*figura);
    ASSERT_EQ(cairo_surface_status(png.s), CAIRO_STATUS_SUCCESS);
    // The text at the top left, no bar running the height of the picture.
    int pretosNoTopo = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < figura->Width; ++x) pretosNoTopo += png.Preto(x, y);
    // Only shows that something is written there; the words themselves are not read.
    EXPECT_GT(pretosNoTopo, 20);
    // Bars would reach the last row, so a single black pixel there means that some were drawn.
    for (int x = 0; x < figura->Width; ++x) EXPECT_FALSE(png.Preto(x, 49)) << x;
    // The line still cuts the groups where the letter does not enter a digit.
    codigo.Codigo = "3419X100700000150001091234567800057123457000";
    // The X stands at the general digit, which no field digit covers: it is copied as it is, and
    // the three groups equal those of the numeric code.
    EXPECT_EQ(codigo.LinhaDigitavel(), "34191.09123 34567.800056 71234.570001 X 10070000015000");
}
