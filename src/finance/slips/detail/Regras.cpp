#include "finance/slips/detail/Regras.h"

#include <algorithm>

#include "foundation/U_Geral.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "rtl/Variant.h"

namespace slips_detail {

TBancoDoTitulo::TBancoDoTitulo(const TgbTitulo& t)
    : Classe(N(t.Cedente.ContaBancaria.Banco.Codigo(), 3)), Mensagem(Classe == "229" ? "237" : Classe) {}

std::string Inicio(std::string_view v, int n) { return N(rtl::Copy(v, 1, n), n); }

std::string RegraP(std::string_view s) {
    return U_Geral::DigitoBradesco(rtl::StrToInt(gbCob::Modulo11(s, 7, true)));
}

int LarguraCedente(const TgbTitulo& t) { return std::max(7, rtl::Length(t.Cedente.CodigoCedente)); }

void UsoBancoSete(const TgbTitulo& t, std::string& AUsoBanco) {
    if (!rtl::Trim(Conta(t).UsoBanco).empty()) AUsoBanco = N(Conta(t).UsoBanco, 7);
}

std::string UsoBancoAparado(const TgbTitulo& t) { return rtl::Trim(Conta(t).UsoBanco); }

std::string DigitoGrupoA(const TgbTitulo& t) {
    return M10(N(Conta(t).CodigoAgencia, 4) + N(t.Carteira, 3) + N(t.NossoNumero, 10));
}

std::string CampoLivreGrupoA(const TgbTitulo& t) {
    return N(Conta(t).CodigoAgencia, 4) + N(t.Carteira, 3) + N(t.Cedente.CodigoConvenio, 7) + N(t.NossoNumero, 10) +
           DigitoGrupoA(t);
}

std::string DigitoGrupoP(const TgbTitulo& t) { return RegraP(N(t.Carteira, 2) + N(t.NossoNumero, 11)); }

std::string CampoLivreGrupoP(const TgbTitulo& t) {
    return N(Conta(t).CodigoAgencia, 4) + N(t.Carteira, 2) + N(t.NossoNumero, 11) + N(Conta(t).NumeroConta, 7) + "0";
}

std::string AgenciaCedenteComDigitos(const TgbTitulo& t) {
    return N(Conta(t).CodigoAgencia, 4) + "-" + Conta(t).DigitoAgencia + "/" +
           N(t.Cedente.CodigoCedente, LarguraCedente(t)) + "-" + t.Cedente.DigitoCodigoCedente;
}

void TextosCarteiraDois(const TgbTitulo& t, const std::string& Digito, std::string& AAgenciaCodigoCedente,
                        std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                        std::string& AUsoBanco) {
    AAgenciaCodigoCedente = AgenciaCedenteComDigitos(t);
    ANossoNumero = N(t.Carteira, 2) + "/" + N(t.NossoNumero, 11) + "-" + Digito;
    ACarteira = N(t.Carteira, 2);
    AEspecieDocumento = "DM";
    AUsoBanco = Conta(t).UsoBanco;
}

void TextosAgenciaCinco(const TgbTitulo& t, const std::string& Digito, std::string& AAgenciaCodigoCedente,
                        std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                        std::string& AUsoBanco) {
    const TgbContaBancaria& conta = Conta(t);
    AAgenciaCodigoCedente =
        N(conta.CodigoAgencia, 5) + "/" + N(t.Cedente.CodigoCedente, 8) + t.Cedente.DigitoCodigoCedente;
    ANossoNumero = N(conta.CodigoAgencia, 4) + N(conta.DigitoAgencia, 1) + "/" + N(t.Carteira, 3) + "/" +
                   N(t.NossoNumero, 10) + "-" + Digito;
    ACarteira = N(t.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = UsoBancoAparado(t);
}

void TextosOnzeDigitos(const TgbTitulo& t, const std::string& Digito, std::string& AAgenciaCodigoCedente,
                       std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                       std::string& AUsoBanco) {
    AAgenciaCodigoCedente = N(Conta(t).CodigoAgencia, 4) + "/" + N(t.Cedente.CodigoCedente, LarguraCedente(t)) + "-" +
                            t.Cedente.DigitoCodigoCedente;
    ANossoNumero = Inicio(t.NossoNumero, 11) + "-" + Digito;
    ACarteira = N(t.Carteira, 3);
    AEspecieDocumento = "DM";
    UsoBancoSete(t, AUsoBanco);
}

void RemessaIndisponivel(std::string_view Codigo, std::string_view Nome) {
    throw rtl::Exception(rtl::Format("Geração de arquivo remessa não está disponível para o banco %s - %s",
                                     {rtl::Variant(Codigo), rtl::Variant(Nome)}));
}

void RetornoIndisponivel(std::string_view Codigo, std::string_view Nome, std::string_view Arquivo) {
    throw rtl::Exception(rtl::Format("Processamento de arquivo %s não está disponível para o banco %s - %s",
                                     {rtl::Variant(Arquivo), rtl::Variant(Codigo), rtl::Variant(Nome)}));
}

}  // namespace slips_detail
