/*
 * Collects one message per document key whose XML is blank, for an export to report.
 */
#include "foundation/XmlParaExportar.h"

#include "rtl/Strings.h"

namespace U_XmlParaExportar {

bool TSemXml::Falta(const std::string& tipo, const std::string& numero, const std::string& chave,
                    const std::string& xml, bool* novo) {
    if (novo) *novo = false;
    if (!rtl::Trim(xml).empty()) return false;
    // A repeated key adds no second line and leaves `novo` false, yet the call still returns true.
    if (chaves_.insert(chave).second) {
        linhas_.push_back("Problemas ao exportar XML! " + tipo + " " + (numero.empty() ? "" : numero + " ") + "chave " +
                          chave + " sem XML gravado.");
        if (novo) *novo = true;
    }
    return true;
}

void TSemXml::Limpa() {
    chaves_.clear();
    linhas_.clear();
}

}  // namespace U_XmlParaExportar
