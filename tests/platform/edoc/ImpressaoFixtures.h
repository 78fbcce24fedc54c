#pragma once
// Fixtures of the auxiliary-document tests: authorised documents made the
// way a tax service answers (the signed document wrapped with its protocol),
// and what a person or a reader at the road sees of a PDF: its text
// (pdftotext), its pages as pictures (pdftoppm) and its bar codes (zbarimg).
#include <string>
#include <vector>

#include "EdocFixtures.h"

namespace edoc {
class TspdNFe;
class TspdCTe;
class TspdMDFe;
}  // namespace edoc

namespace edoc_test {

// The project's templates folder, with its trailing separator.
std::string PastaModelos();
// A fresh folder for one test's files, below the binaries' folder.
std::string PastaDoTeste(const std::string& nome);

// Signed document wrapped as the tax service's answer: nfeProc, cteProc,
// mdfeProc with the protocol of authorisation (cStat 100) of its key.
std::string NFeAutorizada(edoc::TspdNFe& nfe, const TNFeTexto& o = {});
std::string NFeAutorizada(edoc::TspdNFe& nfe, const std::vector<std::string>& linhas, const std::string& chave);
std::string CTeAutorizado(edoc::TspdCTe& cte);
std::string CTeAutorizado(edoc::TspdCTe& cte, const std::vector<std::string>& linhas);
std::string MDFeAutorizado(edoc::TspdMDFe& mdfe);
std::string MDFeAutorizado(edoc::TspdMDFe& mdfe, const std::vector<std::string>& linhas);
// The signed document alone, as kept before the answer.
std::string NFeAssinada(edoc::TspdNFe& nfe, const std::vector<std::string>& linhas);
std::string CTeAssinado(edoc::TspdCTe& cte, const std::vector<std::string>& linhas);
// The text changed to the emission form `tpEmis`, with its key; the new key.
std::string EmitirEm(std::vector<std::string>& linhas, int tpEmis, const std::string& chave, const char* campoId,
                     const char* campoTpEmis, const char* campoDv, const char* prefixo);
// Replaces the first `de` of the text.
std::string Trocado(std::string texto, const std::string& de, const std::string& para);

// While it lives, `lp` first on PATH records its arguments and the file it
// is handed, and refuses the printer named "INEXISTENTE" as CUPS does.
class TFilaDeImpressao {
public:
    explicit TFilaDeImpressao(const std::string& pasta);
    ~TFilaDeImpressao();
    TFilaDeImpressao(const TFilaDeImpressao&) = delete;
    TFilaDeImpressao& operator=(const TFilaDeImpressao&) = delete;
    std::string Argumentos() const;
    std::string Trabalho() const;

private:
    std::string pasta_, path_;
};

// A small PNG logo drawn with the report library.
std::string Logotipo(const std::string& arquivo);

// Fails the test unless the XML validates against the official schema
// (its path below the schemas' folder, "nfe_4.00/procNFe_v4.00.xsd").
void ValidarNoEsquema(const std::string& xml, const std::string& esquema);

// The text of a PDF page (0: all), laid out as on the page.
std::string TextoPdf(const std::string& pdf, int pagina = 0);
int PaginasPdf(const std::string& pdf);
// The words of a PDF with their boxes in the report's units (a 96th of an
// inch from the page's top left corner), as pdftotext places them: clipped
// text is there too, where it would have printed.
struct TPalavra {
    std::string texto;
    int pagina;
    double x0, y0, x1, y1;
};
std::vector<TPalavra> PalavrasPdf(const std::string& pdf);
// The pages as PNG files named prefixo-N.png, at `dpi`.
std::vector<std::string> Imagens(const std::string& pdf, const std::string& prefixo, int dpi = 150);
// Every symbol zbarimg reads in a picture, as "KIND:text".
std::vector<std::string> Simbolos(const std::string& png);

}  // namespace edoc_test
