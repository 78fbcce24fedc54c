#include "net/SendMail.h"

#include <cstdint>

#include "net/Smtp.h"
#include "rtl/Strings.h"

namespace net::sendmail {

namespace {

thread_local std::string ultimoErro;

std::string Curto(const std::string& s) { return rtl::Copy(s, 1, 255); }

bool FimDeEndereco(char c) { return static_cast<unsigned char>(c) <= ' ' || c == ',' || c == ';'; }

// A list of addresses as a short text: cut after the last address that fits
// whole, so that a cut never leaves a fragment (another domain, or a name the
// server refuses together with the whole message) as a recipient.
std::string ListaCurta(const std::string& s) {
    const std::string r = Curto(s);
    if (r.size() == s.size() || FimDeEndereco(s[r.size()])) return r;
    size_t fim = r.size();
    while (fim > 0 && !FimDeEndereco(r[fim - 1])) --fim;
    return r.substr(0, fim);
}

std::string Utf8(const std::wstring& w) {
    std::string r;
    for (wchar_t c : w) {
        const auto u = static_cast<uint32_t>(c);
        if (u < 0x80) {
            r += char(u);
        } else if (u < 0x800) {
            r += char(0xC0 | (u >> 6));
            r += char(0x80 | (u & 0x3F));
        } else if (u < 0x10000) {
            r += char(0xE0 | (u >> 12));
            r += char(0x80 | ((u >> 6) & 0x3F));
            r += char(0x80 | (u & 0x3F));
        } else {
            r += char(0xF0 | (u >> 18));
            r += char(0x80 | ((u >> 12) & 0x3F));
            r += char(0x80 | ((u >> 6) & 0x3F));
            r += char(0x80 | (u & 0x3F));
        }
    }
    return r;
}

}  // namespace

int Enviar(const std::string&, int, const std::string& Remetente, int, int, const std::string& TipoConteudo, int UsaSsl,
           int Autentica, const std::wstring& Corpo, const std::string& Anexos, const std::string& Assunto,
           const std::string& Destinatarios, const std::string& Copia, const std::string&, const std::string&,
           const std::string& Usuario, int PortaSmtp, const std::string& HostSmtp, const std::string& SenhaSmtp) {
    TMensagemSmtp m;
    const std::string host = rtl::Trim(Curto(HostSmtp));
    // SSL on a port other than 465 still means TLS from the start.
    m.Servidor = UsaSsl == 1 && PortaSmtp != 465 && !rtl::StartsText("smtp://", host) && !rtl::StartsText("smtps://", host) ? "smtps://" + host : host;
    m.Porta = PortaSmtp;
    if (Autentica == 1) {
        m.Usuario = Curto(Usuario);
        m.Senha = Curto(SenhaSmtp);
    }
    m.Remetente = Curto(Remetente);
    m.Para = ListaCurta(Destinatarios);
    m.Copia = ListaCurta(Copia);
    m.Assunto = Curto(Assunto);
    m.TipoConteudo = Curto(TipoConteudo);
    m.Corpo = Utf8(Corpo);
    if (!rtl::Trim(Anexos).empty()) m.Anexos.push_back(Curto(Anexos));
    try {
        EnviaSmtp(m);
        ultimoErro.clear();
        return 1;
    } catch (const std::exception& e) {
        ultimoErro = e.what();
        return 0;
    }
}

const std::string& UltimoErro() { return ultimoErro; }

}  // namespace net::sendmail
