#pragma once
// The fixed-width fields of the CNAB collection files, written and read
// by characters; not part of the slip model's interface.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "finance/slips/detail/Regras.h"
#include "finance/slips/gbCob.h"

namespace cnab {

// ---- writing --------------------------------------------------------------------
// X(n): the first n characters, blanks on the right.
std::string X(std::string_view v, int n);
// 9(n): the last n characters, zeros on the left.
std::string N9(std::string_view v, int n);
// X(n) right: the last n characters among blanks on the left.
std::string XDireita(std::string_view v, int n);
// 9(n) left: the first n characters, zeros on the right (postal codes).
std::string N9Esquerda(std::string_view v, int n);
std::string Brancos(int n);
std::string Zeros(int n);
// V(n): whole cents with at least n digits; a larger amount is not cut.
std::string V(rtl::Currency valor, int n);
std::string D6(rtl::TDateTime d);  // ddmmyy
std::string D8(rtl::TDateTime d);  // ddmmyyyy
std::string T6(rtl::TDateTime d);  // hhmmss
// "01", "02", "03" of the beneficiary and the payer in CNAB 400.
std::string Inscricao400(TTipoInscricao t);

// ---- reading: positions from 1, as they stand ----------------------------------------
std::string Campo(const std::string& linha, int de, int ate);
std::string CampoAparado(const std::string& linha, int de, int ate);
// The number the field holds; a blank or other text raises the conversion error.
int Inteiro(const std::string& campo);
// The number the field holds divided by 100.
rtl::Currency Valor(const std::string& campo);
// ddmmyy with 19yy above 69, else 20yy; ddmmyyyy. An invalid date raises.
rtl::TDateTime Data6(const std::string& campo);
rtl::TDateTime Data8(const std::string& campo);
// "01"/"1" tiPessoaFisica, "02"/"2" tiPessoaJuridica, anything else tiOutro.
TTipoInscricao LeInscricao(const std::string& campo, std::string_view fisica, std::string_view juridica);

// ---- the code tables of the layouts ------------------------------------------------------
// What a remittance writes for a value; nullptr when the table has no code for it.
template <class E>
struct CodigoDe {
    E valor;
    const char* codigo;
};
template <class E, size_t N>
const char* Procura(const CodigoDe<E> (&tabela)[N], E valor) {
    for (const CodigoDe<E>& c : tabela)
        if (c.valor == valor) return c.codigo;
    return nullptr;
}
// What a return's code reads as; `outro` for a code the table lacks.
template <class E>
struct ValorDe {
    int codigo;
    E valor;
};
template <class E, size_t N>
E Le(const ValorDe<E> (&tabela)[N], int codigo, E outro) {
    for (const ValorDe<E>& v : tabela)
        if (v.codigo == codigo) return v.valor;
    return outro;
}

// ---- the record checks and messages the layouts share ------------------------------------
// The account of a slip's issuer (the bank rules' own) and its bank code as 9(3).
using slips_detail::Conta;
std::string CodigoBanco(const TgbTitulo& t);
// Sacado.Endereco as one line: Rua, Numero and Complemento.
std::string EnderecoSacado(const TgbTitulo& t);
[[noreturn]] void OcorrenciaInvalida(const TgbTitulo& t);
// The layout's code for the title's occurrence; an occurrence the layout
// has no code for refuses the title rather than send the bank another one.
template <size_t N>
std::string CodigoOcorrencia(const CodigoDe<TTipoOcorrencia> (&tabela)[N], const TgbTitulo& t) {
    const char* codigo = Procura(tabela, t.TipoOcorrencia);
    if (!codigo) OcorrenciaInvalida(t);
    return codigo;
}
// A term of days (`Prazo`, "Prazo de protesto") longer than the `Maximo`
// its field holds.
[[noreturn]] void PrazoInvalido(const TgbTitulo& t, std::string_view Prazo, int64_t Dias, int Maximo);
// The title's NossoNumero as 9(n), a full seventeen-digit number without its
// two leading portfolio and issuer markers. A number with more significant
// digits than n besides them refuses the title: its last digits are another
// title's number at the bank, not the one on the payer's slip.
std::string NossoNumero(const TgbTitulo& t, int n);
[[noreturn]] void TituloDeOutroBanco(std::string_view Codigo, std::string_view Nome);
[[noreturn]] void RetornoVazio();
[[noreturn]] void RetornoDeOutroBanco(std::string_view Codigo, std::string_view Nome);
[[noreturn]] void NaoERetorno(const TgbCobranca& c, std::string_view Layout);

// ---- what the CNAB 400 layouts of 341, 653 and 104 share -----------------------------------
// The remittance: header, one detail per title of bank `Codigo` (others
// refused with its name) numbered from 2, and the trailer.
bool GerarRemessa400(const TgbCobranca& ACobranca, rtl::TStringList& Remessa, std::string_view Codigo,
                     std::string_view Nome, const std::function<std::string(const TgbCobranca&)>& Cabecalho,
                     const std::function<std::string(const TgbTitulo&, int)>& Detalhe);
// The return: clears Titulos, checks the header (its start, then the bank
// in 77-79), takes the beneficiary's name, the bank, the file date and the
// file number (NumeroDe to NumeroAte), then adds a copy of the work title
// for every detail record between the header and the last line, filled
// by Detalhe. `Layout` ends the message of a header that is not a return.
bool LerRetorno400(TgbCobranca& ACobranca, const rtl::TStringList& Retorno, std::string_view Codigo,
                   std::string_view Nome, std::string_view Layout, int NumeroDe, int NumeroAte,
                   const std::function<void(TgbTitulo&, const std::string&)>& Detalhe);
// The amounts of a return detail both layouts keep in the same places.
void LeValores400(TgbTitulo& titulo, const std::string& linha);

}  // namespace cnab
