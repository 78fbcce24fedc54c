// The collection return reader: each input becomes a return file of one
// layout (CNAB 240, CNAB 400 or lines as they come) for one of the banks the
// module has rules for, with the header the reader keys on forced in place
// so the bank's own reader is reached. Only rtl exceptions may come out.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Fuzz.h"
#include "finance/slips/gbCob.h"
#include "rtl/Exception.h"

namespace {

const char* const kBancos[] = {"001", "004", "021", "033", "094", "104", "133", "212", "224", "237", "246",
                               "274", "275", "329", "336", "341", "347", "356", "399", "409", "422", "453",
                               "457", "479", "594", "604", "643", "653", "707", "745", "748", "756"};

// Splits the text into lines and holds each to the layout's width.
std::vector<std::string> Linhas(const std::string& texto, size_t largura) {
    std::vector<std::string> linhas;
    size_t inicio = 0;
    while (inicio <= texto.size()) {
        size_t fim = texto.find('\n', inicio);
        if (fim == std::string::npos) fim = texto.size();
        std::string l = texto.substr(inicio, fim - inicio);
        if (largura) l.resize(largura, ' ');
        linhas.push_back(std::move(l));
        inicio = fim + 1;
    }
    while (linhas.size() < 3) linhas.push_back(std::string(largura, ' '));
    return linhas;
}

void Poe(std::string& linha, size_t posicao, const std::string& texto) {
    if (linha.size() < posicao - 1 + texto.size()) linha.resize(posicao - 1 + texto.size(), ' ');
    linha.replace(posicao - 1, texto.size(), texto);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    unsigned layout = in.Pick(3);
    std::string banco = kBancos[in.Pick(sizeof kBancos / sizeof *kBancos)];
    std::vector<std::string> linhas = Linhas(in.Rest(), layout == 0 ? 240 : layout == 1 ? 400 : 0);
    if (layout == 0) {
        Poe(linhas[0], 1, banco);
        Poe(linhas[0], 143, "2");
    } else if (layout == 1) {
        Poe(linhas[0], 1, "02RETORNO01COBRANCA");
        Poe(linhas[0], 77, banco);
    }
    std::string texto;
    for (const std::string& l : linhas) texto += l + "\r\n";

    static const std::string arquivo = "/tmp/fuzz_cnab_" + std::to_string(getpid()) + ".ret";
    if (FILE* f = std::fopen(arquivo.c_str(), "wb")) {
        std::fwrite(texto.data(), 1, texto.size(), f);
        std::fclose(f);
    } else {
        return 0;
    }
    try {
        TgbCobranca cobranca;
        cobranca.NomeArquivo = arquivo;
        cobranca.LerRetorno();
        for (int i = 0; i < cobranca.Titulos().Count(); ++i) (void)cobranca.Titulos().Items(i)->NossoNumero;
    } catch (const rtl::Exception&) {
    }
    return 0;
}
