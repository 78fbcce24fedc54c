// The weighing station's file of an order: each non-blank line read into a
// box and, as the import does once the product and item are known, into its
// lot row. Only rtl::EConvertError (a number or a date that is none) may
// come out.
#include "Fuzz.h"
#include "billing/detail/ArquivoPesagem.h"
#include "rtl/CodePage.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const rtl::TFormatSettings fs = detalhe_pesos::Separadores();
    rtl::TStringList linhas;
    linhas.SetText(rtl::FromAnsi(in.Rest()));  // the station writes in the Windows code page
    for (int i = 0; i < linhas.Count(); ++i) {
        if (rtl::Trim(linhas[i]).empty()) continue;
        const detalhe_pesos::Caixa c = detalhe_pesos::LeLinha(linhas[i]);
        try {
            (void)rtl::StrToFloat(c.Produto, fs);
            (void)rtl::StrToFloat(c.Pedido, fs);
            const detalhe_pesos::Lote l = detalhe_pesos::MontaLote(c, fs);
            (void)l;
        } catch (const rtl::EConvertError&) {
        }
    }
    return 0;
}
