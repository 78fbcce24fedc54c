#pragma once
// Mail over SMTP through libcurl: TLS from the start on port 465 (or an
// "smtps://" server), STARTTLS otherwise, required whenever a user logs in
// so that no password travels in the clear; MIME with the message as text
// and the files as Base64 attachments.
#include <string>
#include <vector>

#include "rtl/Exception.h"

namespace net {

// Mail the server did not take (connection, TLS, login, sender, recipient),
// or settings it cannot be sent with.
using rtl::Exception;
RTL_EXCEPTION_CLASS(ESmtp, Exception);

struct TMensagemSmtp {
    std::string Servidor;  // host, "smtp://host" or "smtps://host"
    int Porta = 587;
    std::string Usuario;  // empty: no login
    std::string Senha;    // never logged nor shown in a message
    std::string Autoridades;  // PEM file trusted besides the system's
    std::string Remetente;
    // Addresses separated by "," or ";".
    std::string Para, Copia, CopiaOculta;
    std::string Assunto;
    std::string TipoConteudo = "text/plain";
    std::string Corpo;
    std::vector<std::string> Anexos;  // files, also ";"-separated lists
};

// Sends the message; "OK,E-mail enviado com sucesso" once the server took
// it, ESmtp naming the cause otherwise.
std::string EnviaSmtp(const TMensagemSmtp& m);

}  // namespace net
