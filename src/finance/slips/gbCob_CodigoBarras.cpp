// The FEBRABAN collection bar code of a slip, its digitable line and the
// picture of its bars (Interleaved 2 of 5).
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "finance/slips/detail/Regras.h"
#include "finance/slips/gbCob.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "rtl/Variant.h"
#include "vcl/Graphics.h"

std::unique_ptr<TgbCobCodBar> TgbTitulo::CodigoBarra() {
    const slips_detail::TBancoDoTitulo banco(*this);
    // A factor below zero (a date before the base date) keeps its minus sign
    // within the four places, so the check digit refuses the code.
    const std::string fatorCalculado = gbCob::CalcularFatorVencimento(DataVencimento);
    const std::string fator = !fatorCalculado.empty() && fatorCalculado[0] == '-'
                                  ? "-" + gbCob::FormatarCampo(rtl::Copy(fatorCalculado, 2), 3, false, '0')
                                  : gbCob::FormatarCampo(fatorCalculado, 4, false, '0');
    const std::string valor = rtl::FormatFloat("0000000000", (ValorDocumento * 100).ToDouble());
    // Ten digits of cents hold up to 99 999 999,99.
    if (rtl::Length(valor) > 10 && valor[0] != '-')
        throw rtl::Exception(
            rtl::Format("O valor do documento (%s) excede o máximo de 99.999.999,99 que o código de barras comporta",
                        {rtl::Variant(rtl::FormatCurr("#,##0.00", ValorDocumento))}));

    std::string livre;
    gbCob::UsarRegraBanco(banco.Classe, banco.Mensagem, "Os boletos para o banco %s não estão disponíveis",
                          "A geração de código de barras para títulos do banco %s não está disponível",
                          [&](RegraBanco& regra) { livre = regra.GetCampoLivreCodigoBarra(*this); });

    const std::string semDigito = banco.Mensagem + "9" + fator + valor + livre;
    std::string digito = gbCob::Modulo11(semDigito, 9, false);
    if (digito == "0") digito = "1";
    auto codigo = std::make_unique<TgbCobCodBar>();
    codigo->Codigo = rtl::Copy(semDigito, 1, 4) + digito + rtl::Copy(semDigito, 5);
    // Only a finished code changes the key: a refused one leaves it as it was.
    ChaveASBACE = banco.Classe == "021" ? livre : std::string();
    return codigo;
}

std::string TgbCobCodBar::LinhaDigitavel() const {
    auto campo = [](std::string digitos, int antesDoPonto) {
        digitos += gbCob::Modulo10(digitos);
        return rtl::Copy(digitos, 1, antesDoPonto) + "." + rtl::Copy(digitos, antesDoPonto + 1);
    };
    return campo(rtl::Copy(Codigo, 1, 4) + rtl::Copy(Codigo, 20, 5), 5) + " " + campo(rtl::Copy(Codigo, 25, 10), 5) +
           " " + campo(rtl::Copy(Codigo, 35, 10), 5) + " " + rtl::Copy(Codigo, 5, 1) + " " + rtl::Copy(Codigo, 6, 14);
}

std::string TgbCobCodBar::GerarPadraoBarras() const {
    // Two wide and three narrow elements per digit.
    static constexpr const char* kDigitos[10] = {"00110", "10001", "01001", "11000", "00101",
                                                 "10100", "01100", "00011", "10010", "01010"};
    for (char c : Codigo)
        if (c < '0' || c > '9') return "Erro";
    const std::string digitos = Codigo.size() % 2 ? "0" + Codigo : Codigo;
    std::string padrao = "0000";
    for (size_t i = 0; i < digitos.size(); i += 2) {
        const char* barras = kDigitos[digitos[i] - '0'];
        const char* espacos = kDigitos[digitos[i + 1] - '0'];
        for (int j = 0; j < 5; ++j) {
            padrao += barras[j];
            padrao += espacos[j];
        }
    }
    return padrao + "100";
}

namespace {

constexpr int kAltura = 50;

struct SuperficieCairo {
    cairo_surface_t* s;
    ~SuperficieCairo() { cairo_surface_destroy(s); }
};
struct ContextoCairo {
    cairo_t* c;
    ~ContextoCairo() { cairo_destroy(c); }
};

cairo_status_t GravaPng(void* destino, const unsigned char* dados, unsigned int tamanho) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(destino);
    bytes->insert(bytes->end(), dados, dados + tamanho);
    return CAIRO_STATUS_SUCCESS;
}

constexpr const char* kErro = "Erro";

// "Erro" in a small pixel font of its own (5 x 7 cells, drawn twice the
// size), so the picture looks the same wherever it is made.
constexpr int kEscala = 2;
constexpr const char* kGlifos[3][7] = {
    {"#####", "#....", "#....", "####.", "#....", "#....", "#####"},  // E
    {".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."},  // r
    {".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."},  // o
};
constexpr int kGlifosErro[4] = {0, 1, 1, 2};
constexpr int kLarguraErro = 4 * 6 * kEscala + 2;

void EscreveErro(cairo_t* cr) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (int letra = 0; letra < 4; ++letra)
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 5; ++x)
                if (kGlifos[kGlifosErro[letra]][y][x] == '#')
                    cairo_rectangle(cr, 1 + (letra * 6 + x) * kEscala, 1 + y * kEscala, kEscala, kEscala);
    cairo_fill(cr);
}

}  // namespace

std::unique_ptr<vcl::TPicture> TgbCobCodBar::Imagem() const {
    const std::string padrao = GerarPadraoBarras();
    const bool erro = padrao == kErro;
    int largura = 0;
    for (char e : padrao) largura += e == '1' ? 3 : e == '0' ? 1 : 0;
    // A picture as wide as its bars would leave no room for the text.
    if (erro) largura = kLarguraErro;

    SuperficieCairo superficie{cairo_image_surface_create(CAIRO_FORMAT_RGB24, largura, kAltura)};
    {
        ContextoCairo cr{cairo_create(superficie.s)};
        cairo_set_antialias(cr.c, CAIRO_ANTIALIAS_NONE);
        cairo_set_source_rgb(cr.c, 1, 1, 1);
        cairo_paint(cr.c);
        if (erro) {
            EscreveErro(cr.c);
        } else {
            cairo_set_source_rgb(cr.c, 0, 0, 0);
            int x = 0;
            for (size_t i = 0; i < padrao.size(); ++i) {
                const int w = padrao[i] == '1' ? 3 : 1;
                if (i % 2 == 0) cairo_rectangle(cr.c, x, 0, w, kAltura);
                x += w;
            }
            cairo_fill(cr.c);
        }
    }
    auto figura = std::make_unique<vcl::TPicture>();
    if (cairo_surface_write_to_png_stream(superficie.s, GravaPng, &figura->Data) != CAIRO_STATUS_SUCCESS)
        throw rtl::Exception("Não foi possível gerar a imagem do código de barras");
    figura->Width = largura;
    figura->Height = kAltura;
    return figura;
}
