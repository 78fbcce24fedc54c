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
// related notes' lines; 2: the stock-expense accounts of its items' material
// groups, set for the company `empresa` or, with `matriz`, also for its head
// company), or empty.
std::string RestricaoReferenciadas(int referenciada, const rtl::Variant& nota, const rtl::Variant& empresa,
                                   const char* alias, bool matriz = false);
// The stock-expense account keys of the material groups of the items of
// `nota` (of material `material` alone unless empty), the groups' row GC
// chosen by the condition `empresa`; the three are SQL text.
std::string SqlContasDespesaEstoque(const std::string& nota, const std::string& material, const std::string& empresa);
// A flag of the connected user's employee row; Null without a row.
rtl::Variant PermissaoFuncionario(const char* coluna);
// True when the query of these lines (numbers as literals) finds a row.
bool Existe(const std::string& sql);

}  // namespace inbound_detalhe
