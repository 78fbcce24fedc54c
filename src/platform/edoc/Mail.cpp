// Mail of the documents over the module's SMTP client (net/Smtp.h) with the
// component's mail settings.
#include "edoc/Components.h"
#include "net/Smtp.h"

namespace edoc {

std::string TspdComponente::EnviarEmail(const std::vector<std::string>& anexos, const std::string& destinatario) {
    net::TMensagemSmtp m;
    m.Servidor = ServidorSmtp;
    m.Porta = Porta;
    m.Usuario = Usuario;
    m.Senha = Senha;
    m.Autoridades = AutoridadesSmtp;
    m.Remetente = EmailRemetente;
    m.Para = destinatario.empty() ? EmailDestinatario : destinatario;
    m.Copia = CC;
    m.CopiaOculta = CCo;
    m.Assunto = Assunto;
    m.Corpo = Mensagem;
    m.Anexos = anexos;
    try {
        return net::EnviaSmtp(m);
    } catch (const net::ESmtp& e) {
        throw EEmail(e.Message());
    }
}

}  // namespace edoc
