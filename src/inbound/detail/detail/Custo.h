#pragma once
// What the note's distribution tab and its line dialog share: the company
// (or its head company) of an account, the related-notes restriction of the
// accounts, the user's cost objects and the employee row's permission flags.
#include <string>

#include "rtl/Variant.h"

namespace inbound_detalhe {

// The user's cost objects (the employee row of the database user).
extern const char* const kObjetosDoUsuario;
// "(<alias>.CODIGO_EMPRESA = e OR the company of which e is a branch)".
std::string EmpresaOuMatriz(const char* alias, const rtl::Variant& empresa);
// " AND ..." restricting the account `alias` by what
// verificanotareferenciada gave for the note (1: the accounts of the
// related notes' lines), or empty.
std::string RestricaoReferenciadas(int referenciada, const rtl::Variant& nota, const char* alias);
// A flag of the connected user's employee row; Null without a row.
rtl::Variant PermissaoFuncionario(const char* coluna);
// True when the query of these lines (numbers as literals) finds a row.
bool Existe(const std::string& sql);

}  // namespace inbound_detalhe
