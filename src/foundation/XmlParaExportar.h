#pragma once
// The documents of one XML export that have no XML to write: one never
// authorised (a denied NF-e), or whose authorised XML was never stored or
// could not be fetched (the blanks a failed fetch leaves), is no empty file
// but a line naming it, and the export does not end in success.
#include <set>
#include <string>
#include <vector>

namespace U_XmlParaExportar {

class TSemXml {
public:
    // Whether `xml` holds no document to write. The document is then named
    // once per export: "Problemas ao exportar XML! " + tipo + " " + number
    // (when known) + " chave " + key + " sem XML gravado."; `novo` tells
    // whether this call named it.
    bool Falta(const std::string& tipo, const std::string& numero, const std::string& chave, const std::string& xml,
               bool* novo = nullptr);
    bool Vazio() const { return linhas_.empty(); }
    // The lines, in the order the documents came.
    const std::vector<std::string>& Linhas() const { return linhas_; }
    void Limpa();

private:
    std::set<std::string> chaves_;
    std::vector<std::string> linhas_;
};

}  // namespace U_XmlParaExportar
