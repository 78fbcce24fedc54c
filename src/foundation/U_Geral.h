#pragma once
// General routines of the module: padding, trimming, character folding,
// number parsing, dates, check digits and the SHA-1 digest. Plain routines,
// no database, no state.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "oraemu/Decimal.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

// Parts of a date-time as DecodificaDataHora fills them.
struct TDataHoraDecodificada {
    uint16_t Ano = 0;
    uint16_t Mes = 0;
    uint16_t Dia = 0;
    uint16_t Hora = 0;
    uint16_t Minuto = 0;
    uint16_t Segundo = 0;
    uint16_t Milissegundo = 0;
};

namespace U_Geral {

// ---- text -------------------------------------------------------------------
std::string SomenteNumeros(std::string_view Texto);
// Only the blank character is removed; tabs and line breaks stay.
std::string TiraEspacos(std::string_view Texto);
std::string TiraEspacosEsquerda(std::string_view Texto);
std::string TiraEspacosDireita(std::string_view Texto);
// The fill is computed from the untrimmed length; the text is never cut.
std::string AlinhaDireita(std::string_view Texto, int Tamanho);
std::string AlinhaEsquerda(std::string_view Texto, int Tamanho);
std::string ZerosEsquerda(std::string_view Texto, int Tamanho);
std::string ReplicaCaractere(char32_t C, int Quantidade);
std::string ReplicaTexto(std::string_view Texto, int Quantidade);
std::string Espacos(int Quantidade);
std::string TrocaCaracteresEspeciais(std::string_view Texto);
std::string RemoveAcentos(std::string_view Texto);
// The fold of the point-of-sale texts: only the fixed list of accented
// letters (Portuguese ones plus ë, ü and their capitals) becomes its base
// letter, º and ª become a full stop; everything else stays.
std::string ReplaceCaracteres(std::string_view Texto);
std::string TrocaCaractere(std::string_view Texto, char32_t De, char32_t Para);
// Inicio is 1-based; positions are characters.
std::string RemoveTrecho(std::string_view Texto, int Inicio, int Quantidade);
std::string CNPJ14Digitos(std::string_view Texto);
std::string CPF11Digitos(std::string_view Texto);

// ---- numbers ----------------------------------------------------------------
double TextoParaValor(std::string_view Texto, double Padrao);
// Ties to the even neighbour, on the decimal the value reads as (1.015 is a
// tie, whatever its binary neighbour): money is rounded in exact decimal.
double Arredonda(double Valor, uint8_t Decimais);
double Arredonda(const oraemu::Decimal& Valor, uint8_t Decimais);
// A number as the decimal it was written as (a field's NUMBER), for money
// computed exactly; Valor must be finite.
inline oraemu::Decimal Exato(double Valor) { return oraemu::Decimal::Of(Valor); }
// Valor × Percentual / 100, exactly.
oraemu::Decimal Percentual(const oraemu::Decimal& Valor, const oraemu::Decimal& Percentual);
// Total (of Casas decimals) shared by Pesos by the largest remainder: each
// share its exact part cut to Casas decimals, the units the cut left going
// one each to the shares it cut most (the first of equals), so that each
// share is within one unit of its exact part and the shares add up to
// Total. Without weights to go by, the last share takes it all.
std::vector<oraemu::Decimal> RateiaPorMaioresRestos(const oraemu::Decimal& Total,
                                                    const std::vector<oraemu::Decimal>& Pesos, int Casas);
// How a tie is rounded: to the even neighbour (money), or away from zero, as
// a NUMBER column of that scale keeps it (quantities, weights).
enum class TDesempate { Par, AfastaDoZero };
// Two numbers compared at Decimais decimals: each side rounded there in exact
// decimal, so a sum taken in binary (0.6 + 0.3 reads 0.8999999999999999)
// compares as the figure it stands for. Negative, zero or positive as A is
// below, at or above B.
int ComparaArredondados(const oraemu::Decimal& A, const oraemu::Decimal& B, uint8_t Decimais, TDesempate Desempate);
// The doubles read as the decimals they were written as; NaN or infinity is
// ordered as doubles are (NaN neither below nor above).
int ComparaArredondados(double A, double B, uint8_t Decimais, TDesempate Desempate);
// Two amounts compared at the cent, ties to even (1000.2 + 2000.4, read
// 3000.6000000000004 in binary, is at 3000.60).
int ComparaCentavos(const oraemu::Decimal& A, const oraemu::Decimal& B);
// The doubles read as the decimals they were written as; NaN or infinity is
// ordered as doubles are (NaN neither below nor above).
int ComparaCentavos(double A, double B);
// An exact amount as Currency, at its four decimals (a fifth one rounds with
// ties to even); outside Currency's range raises rtl::EInvalidOp.
rtl::Currency Moeda(const oraemu::Decimal& Valor);

// ---- dates ------------------------------------------------------------------
// "" outside 1 to 12.
std::string MesExtenso(uint8_t Mes);
void DecodificaDataHora(TDataHoraDecodificada& Partes, rtl::TDateTime Data);
rtl::TDateTime PrimeiroDiaMes(rtl::TDateTime Data);

// ---- check digits -------------------------------------------------------------
// Non-digit characters raise rtl::EConvertError, except in CalculaDigitoModulo,
// which skips them.
bool ValidaCodigoBarras(std::string_view CodigoBarras);
bool ValidaLinhaDigitavel(std::string_view Linha);
int CalculaDigitoModulo(std::string_view Numero, int Modulo);
std::string CalculaDigitoModulo11(std::string_view Numero, int PesoMaximo, bool RetornaResto);
// Bradesco's check digit of a remainder by 11: 11 - r, "0" for 0 and "P" for 1.
std::string DigitoBradesco(int Resto);
// Of an agency or account; "" for more than 7 digits.
std::string DigitoContaBradesco(std::string_view Numero);

// ---- SHA-1 and the 6-bit encoding ------------------------------------------
using TSHA1Digest = std::array<uint8_t, 20>;

// Context of one digest, kept by the caller.
struct TSHA1Context {
    uint32_t Estado[5];
    uint32_t BitsBaixo;  // count of bits hashed, low and high halves
    uint32_t BitsAlto;
    uint8_t Bloco[64];
    uint32_t BytesNoBloco;
};

void SHA1Inicia(TSHA1Context& Contexto);
void SHA1Atualiza(TSHA1Context& Contexto, const uint8_t* Dados, std::size_t Tamanho);
// Writes the digest and clears the context.
void SHA1Finaliza(TSHA1Context& Contexto, TSHA1Digest& Digest);

// Hashes the text's characters one byte each, in the ANSI code page.
void CalculaSHA1(std::string_view Texto, TSHA1Digest& Digest);
std::string SHA1ParaHex(const TSHA1Digest& Digest);
std::string CodificaTexto64(std::string_view Texto);

}  // namespace U_Geral
