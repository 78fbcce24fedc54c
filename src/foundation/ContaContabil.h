#pragma once
// The account data of a commitment in the unified chart of accounts, which
// the title and note screens read to set up a cost object: the account whose
// CONTA is the commitment (:codigo_empenho) of the company (:codigo_empresa)
// or of a company it is a branch of; POSSUI_CENTRO_CUSTO (1 when the account
// requires a cost object), POSSUI_OBJETO_CUSTO (how many cost objects it has),
// CODIGO_OBJETO_CUSTO with its DESCRICAO when it has exactly one.
#include <string>

namespace U_ContaContabil {

// The statement, `marca` being the screen's change tag after SELECT.
std::string SqlContaEmpenho(const std::string& marca);

}  // namespace U_ContaContabil
