#pragma once
// Meat traceability: sending a loading list's stored order messages through
// the outside library beside the host program, the loading list's state
// after each run and the failure notice for the company's contact.
#include <string>

#include "vcl/Graphics.h"

namespace vcl {
class TRichEdit;
}

namespace U_SafeTrace {

// Sends every qualifying order of the loading list; with Gravar the
// messages are generated and stored first, without it the stored ones go
// as they are. Returns on success; on failure marks the list "P", files a
// notification and raises "Falha no envio do XML. Erro: " + the reason.
// Xml is at most cleared.
void EnviaRomaneioSafeTrace(std::string& Xml, bool Gravar, double SequencialRomaneio, double CodigoEmpresa);

// Sends the stored messages of one order over a connection of its own (it
// reads what the module's connection has committed); answers of several
// messages are joined with ", ", empty when none is stored.
void EnviaXMLPedidoSafeTrace(const std::string& Url, const std::string& Usuario, const std::string& Senha,
                             std::string& Resposta, double SequencialPedido, double SequencialRomaneio);

// One call of the library's "envioXML" with 8-bit texts; the library is
// loaded for the call and unloaded after it.
void ChamaEnvioXMLSafeTrace(const std::string& Url, const std::string& Xml, const std::string& Usuario,
                            const std::string& Senha, std::string& Resposta);

// Files the failure notification of a loading list (committed with it).
void NotificaFalhaSafeTrace(const std::string& Destinatario, const std::string& Resposta, double CodigoEmpresa,
                            double IdAutoTexto, double SequencialRomaneio);

// One line of the managers' progress log: bold in its colour unless black,
// shown at once.
void ExibeLogSafeTrace(vcl::TRichEdit* Editor, const std::string& Texto, vcl::TColor Cor);

// The library's file name, looked for in the host program's folder.
inline constexpr const char* kBibliotecaSafeTrace = "DLLSafeTrace.dll";

}  // namespace U_SafeTrace
