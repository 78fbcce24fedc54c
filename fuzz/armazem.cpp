// The warehouse's reception file: the layout (which fields it has, where
// and how wide) from the first bytes, the file from the rest, each line cut
// and read as the import reads it. Only rtl::EConvertError (a product or an
// order that is no number) may come out.
#include "Fuzz.h"
#include "billing/detail/ArquivoArmazem.h"
#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    static const char* const kCampos[] = {"SEQUENCIAL_PEDIDO", "CODIGO_PRODUTO", "QUANTIDADE", "PESO",
                                          "CODIGO_BARRA",      "UNIDADE",        "CARGA",      "LINHA_ENTREGA"};
    detalhe_armazem::TLayoutArmazem layout;
    for (const char* campo : kCampos) {
        const unsigned tem = in.Pick(4);
        if (tem == 0) continue;
        // Columns and widths as a register may hold them: 0, negative or past the line.
        const int posicao = int(in.Pick(256)) - 8;
        const int tamanho = int(in.Pick(256)) - 8;
        layout[campo] = {posicao, tamanho};
    }
    rtl::FormatSettings.DecimalSeparator = '.';
    rtl::TStringList linhas;
    linhas.SetText(in.Rest());
    for (int i = 0; i < linhas.Count(); ++i) {
        try {
            const detalhe_armazem::LinhaArmazem l = detalhe_armazem::LeLinhaArmazem(layout, linhas[i]);
            if (l.Pedido.has_value() == l.PedidoNumero.IsNull()) __builtin_trap();
        } catch (const rtl::EConvertError&) {
        }
    }
    rtl::FormatSettings.DecimalSeparator = ',';
    return 0;
}
