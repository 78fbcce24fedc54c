#pragma once
// Pieces the bank-rule units build their fields from; not part of the
// slip model's interface.
#include <string>
#include <string_view>

#include "finance/slips/gbCob.h"

namespace slips_detail {

// X(n): right-aligned, zeros on the left, the rightmost n characters.
inline std::string N(std::string_view v, int n) { return gbCob::FormatarCampo(v, n, false, '0'); }
// X(n, blank): right-aligned among blanks.
inline std::string NBranco(std::string_view v, int n) { return gbCob::FormatarCampo(v, n, false, ' '); }
// X(n, left, blank) and X(n, left): the first n characters.
inline std::string EsqBranco(std::string_view v, int n) { return gbCob::FormatarCampo(v, n, true, ' '); }
inline std::string EsqZeros(std::string_view v, int n) { return gbCob::FormatarCampo(v, n, true, '0'); }
// The first n characters of v, zero-filled on the left to n.
std::string Inicio(std::string_view v, int n);

inline std::string M10(std::string_view s) { return gbCob::Modulo10(s); }
inline std::string M11(std::string_view s, int base) { return gbCob::Modulo11(s, base, false); }
inline std::string A11(std::string_view s, int base) { return gbCob::Modulo11Alternativo(s, base, false); }
// Remainder by 11 with weights 2 to 7: 0 gives "0", 1 gives "P", r gives 11 - r.
std::string RegraP(std::string_view s);

// The bank code of a slip's account as three characters (the class sought)
// and as the slip operations write it (bank 229 issues as 237).
struct TBancoDoTitulo {
    explicit TBancoDoTitulo(const TgbTitulo& t);
    std::string Classe;
    std::string Mensagem;
};

// The issuer's account of a slip.
inline const TgbContaBancaria& Conta(const TgbTitulo& t) { return t.Cedente.ContaBancaria; }
// w(CodigoCedente): 7, or its length when longer.
int LarguraCedente(const TgbTitulo& t);

// AUsoBanco := UsoBanco(7) when the trimmed UsoBanco is filled, else kept.
void UsoBancoSete(const TgbTitulo& t, std::string& AUsoBanco);
std::string UsoBancoAparado(const TgbTitulo& t);

// Check digit and free field of the banks that share the agency,
// carteira, agreement and slip-number layout (707, 246, 212, 643, 224, 604, 594).
std::string DigitoGrupoA(const TgbTitulo& t);
std::string CampoLivreGrupoA(const TgbTitulo& t);
// Check digit and free field of 329, 457, 274 and 133, and of 237 without
// a correspondent bank.
std::string DigitoGrupoP(const TgbTitulo& t);
std::string CampoLivreGrupoP(const TgbTitulo& t);

// CodigoAgencia(4) + "-" + DigitoAgencia + "/" + CodigoCedente(w) + "-" + DigitoCodigoCedente.
std::string AgenciaCedenteComDigitos(const TgbTitulo& t);
// The printed texts banks share, given the slip-number digit: those of
// 457, 274 and 133; of 246 and 212; of 594 and 329.
void TextosCarteiraDois(const TgbTitulo& t, const std::string& Digito, std::string& AAgenciaCodigoCedente,
                        std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                        std::string& AUsoBanco);
void TextosAgenciaCinco(const TgbTitulo& t, const std::string& Digito, std::string& AAgenciaCodigoCedente,
                        std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                        std::string& AUsoBanco);
void TextosOnzeDigitos(const TgbTitulo& t, const std::string& Digito, std::string& AAgenciaCodigoCedente,
                       std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                       std::string& AUsoBanco);

// The file operations of banks that take no collection files.
[[noreturn]] void RemessaIndisponivel(std::string_view Codigo, std::string_view Nome);
// `Arquivo` is the word the bank's message names ("retorno", or "remessa").
[[noreturn]] void RetornoIndisponivel(std::string_view Codigo, std::string_view Nome,
                                      std::string_view Arquivo = "retorno");

}  // namespace slips_detail
