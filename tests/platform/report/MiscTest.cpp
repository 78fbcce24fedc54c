#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "misc/CheckDoc.h"
#include "misc/Extenso.h"
#include "misc/Spool.h"

namespace {

TEST(TExtensoTest, AmountsInWords) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.01, "um centavo"},
        {0.5, "cinquenta centavos"},
        {1.00, "um real"},
        {1.01, "um real e um centavo"},
        {2.00, "dois reais"},
        {101.00, "cento e um reais"},
        {100.00, "cem reais"},
        {1200.00, "mil e duzentos reais"},
        {1234.00, "mil, duzentos e trinta e quatro reais"},
        {15016.00, "quinze mil e dezesseis reais"},
        {1000000.00, "um milhão de reais"},
        {2000000000.00, "dois bilhões de reais"},
        {1001000.00, "um milhão e mil reais"},
        {2500000.00, "dois milhões e quinhentos mil reais"},
        {1234567.89, "um milhão, duzentos e trinta e quatro mil, quinhentos e sessenta e sete reais e oitenta e "
                     "nove centavos"},
        {999999999999.99, "novecentos e noventa e nove bilhões, novecentos e noventa e nove milhões, novecentos e "
                          "noventa e nove mil, novecentos e noventa e nove reais e noventa e nove centavos"},
        {0.0, "zero reais"},
        // A computed amount reads its cents as the printed figure rounds them.
        {1000.03 * 2.5, "dois mil e quinhentos reais e oito centavos"},
        {1.19 * 2.5, "dois reais e noventa e oito centavos"},
        {1.63 * 1.5, "dois reais e quarenta e cinco centavos"},
    };
    misc::TExtenso ext(nullptr);
    for (const Case& c : cases) {
        ext.SetValue(c.value);
        EXPECT_EQ(ext.Text(), c.text) << c.value;
    }
}

TEST(TExtensoTest, TextFollowsChangesOfTheValueOnly) {
    // A new component holds 0 and no text; 0 after another value has words;
    // one trillion and more have none.
    misc::TExtenso ext(nullptr);
    ext.SetValue(0);
    EXPECT_EQ(ext.Text(), "");
    ext.SetValue(1e12);
    EXPECT_EQ(ext.Text(), "");
    ext.SetValue(3);
    ext.MoedaPlural = "pesos";
    EXPECT_EQ(ext.Text(), "três reais");
    ext.SetValue(0);
    EXPECT_EQ(ext.Text(), "zero pesos");
    EXPECT_EQ(misc::ValorPorExtenso(2e12, "real", "reais", "centavo", "centavos"), "dois trilhões de reais");
    // The database's words go on past the trillions.
    EXPECT_EQ(misc::ValorPorExtenso(1e15, "real", "reais", "centavo", "centavos"), "um quatrilhão de reais");
    EXPECT_EQ(misc::NumeroPorExtenso(1234000000000000LL), "um quatrilhão, duzentos e trinta e quatro trilhões");
    EXPECT_EQ(misc::NumeroPorExtenso(2000000000000000001LL), "dois quintilhões e um");
}

TEST(TExtensoTest, BlankCurrencyWordsSpellPlainNumbers) {
    misc::TExtenso ext(nullptr);
    ext.MoedaSingular = ext.MoedaPlural = ext.CentavoSingular = ext.CentavoPlural = " ";
    ext.SetValue(2024);
    EXPECT_EQ(ext.Text(), "dois mil e vinte e quatro  ");
}

TEST(TExtensoTest, SpanishWordsShortenOneBeforeNouns) {
    const std::pair<int64_t, const char*> numeros[] = {
        {0, "cero"},
        {1, "uno"},
        {16, "dieciséis"},
        {21, "veintiuno"},
        {31, "treinta y uno"},
        {100, "cien"},
        {101, "ciento uno"},
        {515, "quinientos quince"},
        {1000, "mil"},
        {1001, "mil uno"},
        {21000, "veintiún mil"},
        {101000, "ciento un mil"},
        {1000000, "un millón"},
        {2500000, "dos millones quinientos mil"},
        {1000000000, "mil millones"},
        {31000000000000LL, "treinta y un billones"},
    };
    for (const auto& [n, texto] : numeros) EXPECT_EQ(misc::NumeroPorExtensoEspanhol(n), texto) << n;

    const std::pair<double, const char*> valores[] = {
        {1, "un dólar"},
        {21, "veintiún dólares"},
        {1000000, "un millón de dólares"},
        {1200000.05, "un millón doscientos mil dólares con cinco centavos"},
        {0.01, "un centavo"},
        {-3.5, "tres dólares con cincuenta centavos"},
        {0, "cero dólares"},
    };
    for (const auto& [v, texto] : valores)
        EXPECT_EQ(misc::ValorPorExtensoEspanhol(v, "dólar", "dólares", "centavo", "centavos"), texto) << v;
}

// English words: the short scale, hyphenated tens, no "and" inside the
// number, "and" before the cents.
TEST(TExtensoTest, EnglishWordsUseTheShortScale) {
    const std::pair<int64_t, const char*> numeros[] = {
        {0, "zero"},
        {7, "seven"},
        {15, "fifteen"},
        {21, "twenty-one"},
        {90, "ninety"},
        {100, "one hundred"},
        {115, "one hundred fifteen"},
        {1001, "one thousand one"},
        {21000, "twenty-one thousand"},
        {1000000, "one million"},
        {2500000000LL, "two billion five hundred million"},
        {31000000000000LL, "thirty-one trillion"},
    };
    for (const auto& [n, texto] : numeros) EXPECT_EQ(misc::NumeroPorExtensoIngles(n), texto) << n;

    const std::pair<double, const char*> valores[] = {
        {1, "one dollar"},
        {1200000.05, "one million two hundred thousand dollars and five cents"},
        {0.01, "one cent"},
        {-3.5, "three dollars and fifty cents"},
        {0, "zero dollars"},
    };
    for (const auto& [v, texto] : valores)
        EXPECT_EQ(misc::ValorPorExtensoIngles(v, "dollar", "dollars", "cent", "cents"), texto) << v;
    // The Portuguese and Spanish amounts keep their "de" before the currency.
    EXPECT_EQ(misc::ValorPorExtenso(2000000, "real", "reais", "centavo", "centavos"), "dois milhões de reais");
    EXPECT_EQ(misc::ValorPorExtensoEspanhol(0.5, "dólar", "dólares", "centavo", "centavos"), "cincuenta centavos");
}

// The paper of a job is the one given with it, else none (the queue's
// default): a form made a printer's own stays out of the jobs that follow,
// whatever their printer. Forms are kept per printer.
TEST(SpoolTest, JobsCarryTheirOwnPaperNotThePrintersForm) {
    const std::string pasta = std::filesystem::temp_directory_path().string() + "/spool_test_" +
                              std::to_string(::getpid()) + "/";
    std::filesystem::create_directories(pasta);
    {
        std::ofstream lp(pasta + "lp");
        lp << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" << pasta << "args'\necho == >> '"
           << pasta << "args'\n";
    }
    std::filesystem::permissions(pasta + "lp", std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (pasta + ":" + path).c_str(), 1);
    std::ofstream(pasta + "job") << "x";
    auto trabalhos = [&] {
        std::ifstream in(pasta + "args");
        std::stringstream ss;
        ss << in.rdbuf();
        std::filesystem::remove(pasta + "args");
        return ss.str();
    };

    misc::ClearPaperForms();
    misc::DefinePaperForm("", "Custom", 180, 180);
    misc::DefinePaperForm("LX300", "Custom", 180, 180);
    misc::DefinePaperForm("LASER", "Carta", 216, 279);
    for (const char* impressora : {"", "LX300", "LASER"}) {
        misc::SpoolFile(impressora, pasta + "job", 1, false);
        misc::SpoolTempFile(impressora, 1, true, [](const std::string& f) { std::ofstream(f) << "y"; });
        EXPECT_EQ(trabalhos().find("media="), std::string::npos) << impressora;
    }
    misc::SpoolFile("LX300", pasta + "job", 1, false, "A4");
    misc::SpoolTempFile("", 2, false, [](const std::string& f) { std::ofstream(f) << "y"; }, "Custom.180x180mm");
    const std::string dois = trabalhos();
    const size_t segundo = dois.find("==\n");
    ASSERT_NE(segundo, std::string::npos) << dois;
    EXPECT_NE(dois.substr(0, segundo).find("-o\nmedia=A4\n"), std::string::npos) << dois;
    EXPECT_NE(dois.substr(segundo).find("-n\n2\n-o\nmedia=Custom.180x180mm\n"), std::string::npos) << dois;

    // Defining a form again replaces it; selecting one needs it defined on
    // that printer.
    misc::DefinePaperForm("LX300", "Custom", 240, 140);
    EXPECT_EQ(misc::PaperMedia("LX300"), "Custom.240x140mm");
    EXPECT_FALSE(misc::SelectPaperForm("LX300", "Carta"));
    EXPECT_TRUE(misc::SelectPaperForm("LASER", "Carta"));
    EXPECT_EQ(misc::PaperMedia("LASER"), "Custom.216x279mm");
    EXPECT_EQ(misc::PaperMedia("OUTRA"), "");

    misc::ClearPaperForms();
    ::setenv("PATH", path.c_str(), 1);
    std::filesystem::remove_all(pasta);
}

// The media option of a sheet: the common names either way round, to the
// nearest millimetre, else a custom size as it stands.
TEST(SpoolTest, MediaOfSizeNamesTheCommonPapers) {
    struct Case {
        double w, h;
        const char* media;
    };
    const Case cases[] = {
        {210, 297, "A4"},         {297, 210, "A4"},         {209.9, 297.2, "A4"},    {297, 420, "A3"},
        {148, 210, "A5"},         {215.9, 279.4, "Letter"}, {279.4, 215.9, "Letter"}, {215.9, 355.6, "Legal"},
        {180, 180, "Custom.180x180mm"}, {240, 140, "Custom.240x140mm"}, {80, 297, "Custom.80x297mm"},
    };
    for (const Case& c : cases) EXPECT_EQ(misc::MediaOfSize(c.w, c.h), c.media) << c.w << "x" << c.h;
}

TEST(CheckDocTest, CpfAndCnpjCheckDigits) {
    misc::TCheckCPF cpf(nullptr);
    misc::TCheckCGC cgc(nullptr);
    struct Case {
        misc::TCheckDocument* checker;
        const char* number;
        bool valid;
    };
    const Case cases[] = {
        {&cpf, "529.982.247-25", true}, {&cpf, "52998224725", true},   {&cpf, "529.982.247-24", false},
        {&cpf, "111.111.111-11", false}, {&cpf, "5299822472", false},  {&cpf, "52998224725x", false},
        {&cgc, "11.222.333/0001-81", true}, {&cgc, "11222333000181", true}, {&cgc, "11.222.333/0001-82", false},
        {&cgc, "00000000000000", false}, {&cgc, "", false},
    };
    for (const Case& c : cases) {
        c.checker->SetNumero(c.number);
        EXPECT_EQ(c.checker->Valid(), c.valid) << c.number;
    }
    EXPECT_STREQ(cpf.ClassName(), "TCheckCPF");
    EXPECT_STREQ(cgc.ClassName(), "TCheckCGC");
}

}  // namespace
