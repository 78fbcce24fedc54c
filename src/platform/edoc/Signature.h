#pragma once
// Enveloped XML signatures as the tax services require them, through
// xmlsec1 on OpenSSL: RSA with SHA-1, canonical XML 1.0, one Reference to
// the Id of the signed group, the signer's X.509 certificate in KeyInfo.
#include <string>
#include <string_view>

#include "edoc/Certificate.h"

struct _xmlDoc;
struct _xmlNode;

namespace edoc {

RTL_EXCEPTION_CLASS(EAssinatura, Exception);

// Reads an XML text the components receive: no network, no entity
// expansion, no document type. EAssinatura for text that is not well-formed.
_xmlDoc* LerXml(std::string_view xml);
// The document as text, UTF-8, without added blanks.
std::string GravarXml(_xmlDoc* doc);

// Adds the signature template for `elemento` (a group with an Id attribute)
// as the last child of its parent. The template validates against the
// schemas as it stands, so the document can be checked before it is signed.
_xmlNode* PrepararAssinatura(_xmlNode* elemento);
// Computes the signatures whose templates PrepararAssinatura added.
void Assinar(_xmlDoc* doc, const TCertificado& certificado);

// Checks every signature of the document with the certificate it carries;
// when `confiaveisPem` holds certificates (PEM), the signer's certificate
// must chain to one of them. Each signature must reference the Id of the
// group beside it. False, with the reason, on the first that fails.
bool VerificarAssinatura(std::string_view xml, std::string* motivo = nullptr, std::string_view confiaveisPem = {});

// RSA-SHA1 of text with the certificate's key, Base64 (the QR code's sign).
std::string AssinarTexto(std::string_view texto, const TCertificado& certificado);

}  // namespace edoc
