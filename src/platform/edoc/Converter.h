#pragma once
// TX2 document to the layout's XML: each field lands where the official
// schema puts it, under the XML group that its field id names, in the
// schema's document order; a group chosen among alternatives (the ICMS group
// of an item, the PIS group, the taker of a CT-e) is the one whose
// enumerated fields accept the values written.
#include <string>
#include <string_view>

#include "edoc/Layout.h"
#include "edoc/Tx2.h"

struct _xmlDoc;
struct _xmlNode;

namespace edoc {

// The folder of a layout's schemas under the schema folder (the folder that
// holds "nfe_4.00", "cte_4.00", "mdfe_3.00"; a folder holding the layout's
// files directly is taken too). EEsquema when neither holds the schema.
std::string PastaDoLeiaute(const std::string& pastaEsquemas, const TLeiaute& leiaute);

// The layout of a document: the version it writes (versao_A02, versao_2),
// or `versaoPadrao` when it writes none. ETx2 for a version without layout.
const TLeiaute& LeiauteDoDocumento(const TDocumentoTx2& doc, TTipoDocumento tipo, std::string_view versaoPadrao);

// Converts one document; the caller frees the result with xmlFreeDoc. ETx2
// names the line of a field the layout does not have or that fits nowhere,
// and a wrong access key.
_xmlDoc* ConverterDocumento(const TDocumentoTx2& doc, const TLeiaute& leiaute, const std::string& pastaEsquemas);
// The same, the document's root element added as the last child of `pai`
// (a batch envelope); on failure the element may stay there.
void ConverterDocumento(const TDocumentoTx2& doc, const TLeiaute& leiaute, const std::string& pastaEsquemas, _xmlNode* pai);

// Schema files of a layout (full paths).
std::string EsquemaDocumento(const TLeiaute& leiaute, const std::string& pastaEsquemas);
std::string EsquemaLote(const TLeiaute& leiaute, const std::string& pastaEsquemas);
std::string EsquemaModal(const TLeiaute& leiaute, const std::string& pastaEsquemas);

}  // namespace edoc
