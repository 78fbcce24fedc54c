#pragma once
// The mail library the billing notices go through ("sendmail.dll"): one
// call sends one plain message over the module's SMTP client. Texts other
// than the body are short texts (at most 255 characters; longer ones are
// cut, as the library's length-prefixed texts are, the recipient lists
// after their last address that fits whole); the body is whole.
#include <string>

namespace net::sendmail {

// In the library's argument order. The POP host, POP port, priority, read
// receipt and the POP password only serve servers that want a POP login
// before SMTP, which this client does not do; the reply-to is not written
// either (the notice gives its sender, to whom replies go without it).
// Returns 1 when the server took the message, 0 otherwise (the failure is
// not raised: the library's callers do not read it).
int Enviar(const std::string& HostPop, int PortaPop, const std::string& Remetente, int Prioridade,
           int ConfirmaLeitura, const std::string& TipoConteudo, int UsaSsl, int Autentica, const std::wstring& Corpo,
           const std::string& Anexos, const std::string& Assunto, const std::string& Destinatarios,
           const std::string& Copia, const std::string& ResponderPara, const std::string& SenhaPop,
           const std::string& Usuario, int PortaSmtp, const std::string& HostSmtp, const std::string& SenhaSmtp);

// The last failure of Enviar in this thread, for diagnostics ("" after a
// success).
const std::string& UltimoErro();

}  // namespace net::sendmail
