#pragma once
// One line of the document-manager server's query answer, read into the
// document's answer record: the fields between the company's delimiters,
// the EPEC mark and the situation letter. The description of the situation
// comes from the database and is the caller's.
#include <string>

#include "foundation/U_KORVA.h"

namespace U_eDoc_LinhaManager {

// The tab whose documents the line describes: an MDF-e line carries the
// closing date and protocol, the others the destination XML (a CT-e's
// closed by "</cteProc>", any other by "</nfeProc>").
enum class TAbaManager { NFe, CTe, MDFe };

// The stored document after the first nine characters of the text, up to
// and including its closing tag. Without the tag only as many characters of
// that rest remain as the tag has less one: the cut's length counts from
// the tag's position, 0 when it is absent.
std::string ExtrairProcDocumento(const std::string& texto, const std::string& fechamento);
// The same cut, but without the tag the whole rest stays, less the end of
// its "<![CDATA[" wrapper ("]]>"), which is no part of the document.
std::string ExtrairProcDocumentoOuResto(const std::string& texto, const std::string& fechamento);
// The cancellation XML of a consult field: cut after the older cancellation
// root's end tag `antigo` or, without it, after the event root's `evento`;
// "" when the answer is no XML (a consult that finds nothing answers in words).
std::string XmlDoCancelamento(const std::string& resposta, const std::string& antigo, const std::string& evento);
// Whether the text is a document (it opens with a tag) rather than one of
// the server's plain answers, such as "Nenhum registro foi encontrado".
bool EhXml(const std::string& texto);

// The record of the line; id is the document's id. The fields a short line
// lacks are empty.
U_KORVA::TRetornoManager LerLinhaManager(const std::string& linha, const std::string& delimitador, TAbaManager aba,
                                         double id);

}  // namespace U_eDoc_LinhaManager
