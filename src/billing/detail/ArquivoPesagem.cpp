#include "billing/detail/ArquivoPesagem.h"

#include "rtl/Strings.h"

namespace detalhe_pesos {

namespace {

// Positions are 1-based and inclusive; the field is trimmed.
std::string Campo(const std::string& linha, int de, int ate) { return rtl::Trim(rtl::Copy(linha, de, ate - de + 1)); }

int Inteiro(const std::string& texto) { return rtl::StrToInt(texto); }

}  // namespace

std::string NomeArquivo(double pedido) { return rtl::FormatFloat("000000", pedido) + ".EXP"; }

rtl::TFormatSettings Separadores() {
    rtl::TFormatSettings fs = rtl::FormatSettings;
    fs.DecimalSeparator = ',';
    fs.ThousandSeparator = '.';
    return fs;
}

Caixa LeLinha(const std::string& linha) {
    Caixa c;
    c.Pedido = Campo(linha, 1, 6);
    c.Caixa1 = Campo(linha, 8, 15);
    c.Caixa2 = Campo(linha, 17, 19);
    c.Produto = Campo(linha, 29, 32);
    c.Peso = Campo(linha, 39, 46);
    c.PesoEmbalagem = Campo(linha, 48, 54);
    c.Quantidade = Campo(linha, 56, 58);
    c.Ano = Campo(linha, 63, 66);
    c.Mes = Campo(linha, 67, 68);
    c.Dia = Campo(linha, 69, 70);
    c.Hora = Campo(linha, 72, 73);
    c.Minuto = Campo(linha, 74, 75);
    return c;
}

Lote MontaLote(const Caixa& c, const rtl::TFormatSettings& fs) {
    Lote l;
    l.Peso = rtl::StrToFloat(c.Peso, fs);
    l.NumeroCaixa = c.Caixa1 + c.Caixa2;
    // A box without its own number takes one made of the product and the weight.
    if (c.Caixa1 == "00000000")
        l.NumeroCaixa = "9" + rtl::FormatFloat("0000", rtl::StrToFloat(c.Produto, fs)) +
                        rtl::Copy(rtl::FormatFloat("0000000", l.Peso * 1000), 1, 6);
    l.IdLote = l.NumeroCaixa + "000000000" + c.Produto + rtl::Copy(c.Peso, 1, 4) + rtl::Copy(c.Peso, 6) + "0" +
               rtl::Copy(c.Ano, 3, 2) + c.Mes + c.Dia;
    l.PesoEmbalagem = rtl::StrToFloat(c.PesoEmbalagem, fs);
    l.Quantidade = rtl::StrToFloat(c.Quantidade, fs);
    l.DataProducao =
        rtl::EncodeDateTime(Inteiro(c.Ano), Inteiro(c.Mes), Inteiro(c.Dia), Inteiro(c.Hora), Inteiro(c.Minuto), 0, 0);
    return l;
}

}  // namespace detalhe_pesos
