#pragma once
// The module's shared routines. Plain routines grouped by topic; the sources
// are split by topic too (U_KORVA_*.cpp).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/DateTime.h"

namespace U_KORVA {

// ---- text and numbers -------------------------------------------------------
// Each line trimmed and followed by one blank, the whole trimmed.
std::string JuntaLinhas(std::string_view Texto);
// Texto without its line breaks, split at every character of Delimitador.
std::vector<std::string> SeparaTexto(std::string_view Texto, std::string_view Delimitador);
std::string LimpaCMC7(std::string_view Texto);
std::string LimpaNomeArquivo(std::string_view Texto);
// Both write the formatted number back into their argument; a text without
// digits raises rtl::EConvertError.
std::string FormataCNPJ(std::string& CNPJ);
std::string FormataCPF(std::string& CPF);
// "" outside 1 to 12.
std::string NomeMes(uint8_t Mes);
// Valor is taken as currency (four decimal places).
int64_t ArredondaInteiro(double Valor);

// ---- document keys ------------------------------------------------------------
// Problems of an NF-e/CT-e access key against the data typed for the
// document, one per line; empty when there are none.
std::string ValidaChaveAcesso(std::string_view Chave, int UF, std::string_view CNPJ, rtl::TDateTime DataEmissao,
                              int Modelo, int Serie, int Numero, std::string_view CNPJAlternativo);

// ---- reversible text scrambler ---------------------------------------------------
// Modo "E" scrambles Texto into hexadecimal digits, "D" gives it back; any
// other mode gives "".
std::string CriptografaTexto(std::string_view Modo, std::string_view Texto, std::string_view Chave);
// The scrambler's fixed key, read once from the setting FAT_CHAVE_CRIPTOGRAFIA
// (environment) with the shared default; every installation that reads the
// same scrambled values must use the same key. May be replaced at start-up.
std::string& ChaveCriptografia();

// ---- URL encoding -----------------------------------------------------------------
// For the query strings and forms sent to outside servers.
std::string CodificaURL(std::string_view Texto);

}  // namespace U_KORVA
