#include "foundation/detail/JuntaPdfs.h"

#include <memory>

// The qpdf API without its old smart-pointer shim.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace foundation_detail {

void JuntaPdfs(const std::vector<std::string>& fontes, const std::string& destino) {
    QPDF saida;
    saida.emptyPDF();
    QPDFPageDocumentHelper paginas(saida);
    // The sources must outlive the write: their pages are copied then.
    std::vector<std::unique_ptr<QPDF>> abertas;
    for (const std::string& arquivo : fontes) {
        auto fonte = std::make_unique<QPDF>();
        fonte->setSuppressWarnings(true);  // a damaged file raises; its repairs need no log
        fonte->processFile(arquivo.c_str());
        for (QPDFPageObjectHelper& pagina : QPDFPageDocumentHelper(*fonte).getAllPages())
            paginas.addPage(pagina, false);
        abertas.push_back(std::move(fonte));
    }
    QPDFWriter escritor(saida, destino.c_str());
    escritor.write();
}

}  // namespace foundation_detail
