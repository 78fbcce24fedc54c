#pragma once
// Small reads of libxml2 trees shared by the component's sources.
#include <string>
#include <vector>

struct _xmlNode;

namespace edoc::xml {

// The first element child named `nome` (local name), null when none or n is null.
_xmlNode* Filho(_xmlNode* n, const char* nome);
// Every element child named `nome`.
std::vector<_xmlNode*> Filhos(_xmlNode* n, const char* nome);
// The text of an element, "" for null.
std::string Texto(_xmlNode* n);
// An attribute's value, "" when absent.
std::string Atributo(_xmlNode* n, const char* nome);
// The first element child, whatever its name.
_xmlNode* PrimeiroElemento(_xmlNode* n);

}  // namespace edoc::xml
