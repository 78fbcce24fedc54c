#pragma once
// The 44-digit access key of NF-e, CT-e and MDF-e: its check digit (modulo
// 11 with weights 2 to 9 from the right) and its agreement with the
// document's own fields.
#include <string>
#include <string_view>

#include "edoc/Layout.h"

struct _xmlNode;

namespace edoc {

// Check digit of the first 43 digits of a key.
int DigitoChave(std::string_view chave43);
bool ChaveValida(std::string_view chave44);
// 44 digits, whatever the check digit: the only text a file, archive member
// or request address is named from when the key comes from outside.
bool ChaveDeAcesso(std::string_view chave);
// Whether a key a tax service's answer names is the expected one: 44 digits
// and the same. Only such a key may name a document's file.
bool ChaveConfere(std::string_view chave, std::string_view esperada);

// Checks, below the document's root element (NFe, CTe, enviMDFe), the Id
// attribute of its inf group ("NFe" + key ...), the
// key's digit, and that the key's parts agree with cUF, the month of issue,
// the issuer, model, series, number, emission form, code and cDV. ETx2 on the
// line given, naming the part that disagrees.
void VerificarChave(_xmlNode* raiz, TTipoDocumento tipo, int linha);

}  // namespace edoc
