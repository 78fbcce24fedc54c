#pragma once
// Small reads of libxml2 trees shared by the component's sources.
#include <string>
#include <string_view>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace edoc::xml {

// Text as libxml2's character type.
inline const unsigned char* X(const char* s) { return reinterpret_cast<const unsigned char*>(s); }
inline const unsigned char* X(const std::string& s) { return X(s.c_str()); }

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
// The first element below n, at any depth, named `nome` (local name).
_xmlNode* Descendente(_xmlNode* n, const char* nome);
// The element as a document of its own, its namespaces declared on it.
std::string Isolar(_xmlNode* el);
// Text for an element's content or an attribute value.
std::string Escapar(std::string_view texto);

// A document owned for the length of a call.
struct Doc {
    explicit Doc(_xmlDoc* d = nullptr) : doc(d) {}
    ~Doc();
    Doc(const Doc&) = delete;
    Doc& operator=(const Doc&) = delete;
    _xmlNode* Raiz() const;
    _xmlDoc* doc;
};

}  // namespace edoc::xml
