// TX2 to the layout's XML: each input a TX2 text of one kind (NF-e, CT-e or
// MDF-e, picked by the first byte), each of its documents placed by the
// official schema as the components convert it. Only ETx2 (a malformed
// text, a field the layout lacks or that fits nowhere, a wrong key) and
// EEsquema (a version without schema) may come out.
#include <libxml/tree.h>

#include "Fuzz.h"
#include "edoc/Converter.h"
#include "edoc/Schema.h"
#include "edoc/Tx2.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    static const char* const kVersoes[] = {"4.00", "4.00", "3.00"};
    const unsigned tipo = in.Pick(3);
    try {
        const edoc::TTextoTx2 t = edoc::LerTx2(in.Rest(), static_cast<edoc::TTipoDocumento>(tipo));
        for (const edoc::TDocumentoTx2& d : t.documentos) {
            const edoc::TLeiaute& l = edoc::LeiauteDoDocumento(d, t.tipo, kVersoes[tipo]);
            xmlFreeDoc(edoc::ConverterDocumento(d, l, FAT_SCHEMAS_DIR));
        }
    } catch (const edoc::ETx2&) {
    } catch (const edoc::EEsquema&) {
    }
    return 0;
}
