#include "ImpressaoFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include <unistd.h>

#include "edoc/AccessKey.h"
#include "edoc/Components.h"
#include "report/Render.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"

namespace edoc_test {

std::string PastaModelos() { return FAT_TEMPLATES_DIR "/"; }

std::string PastaDoTeste(const std::string& nome) {
    std::string p = PastaDosBinarios() + "edoc-impressao/" + nome + "/";
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

namespace {

std::string SemDeclaracao(const std::string& xml) {
    if (xml.compare(0, 5, "<?xml") != 0) return xml;
    return xml.substr(xml.find("?>") + 2);
}

// The answer of the tax service: the document with its protocol.
std::string Proc(const std::string& documento, const char* proc, const char* ns, const char* versao, const char* prot,
                 const char* campoChave, const std::string& chave, const char* motivo) {
    const std::string digVal = Valor(documento, "//ds:DigestValue");
    std::ostringstream s;
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" << proc << " xmlns=\"" << ns << "\" versao=\"" << versao << "\">"
      << SemDeclaracao(documento) << "<" << prot << " versao=\"" << versao << "\"><infProt><tpAmb>2</tpAmb>"
      << "<verAplic>SP_HOMOLOG_4.00</verAplic><" << campoChave << ">" << chave << "</" << campoChave << ">"
      << "<dhRecbto>2024-01-15T08:31:02-03:00</dhRecbto><nProt>135240000012345</nProt><digVal>" << digVal
      << "</digVal><cStat>100</cStat><xMotivo>" << motivo << "</xMotivo></infProt></" << prot << "></" << proc << ">";
    return s.str();
}

}  // namespace

std::string NFeAssinada(edoc::TspdNFe& nfe, const std::vector<std::string>& linhas) {
    return Extrair(nfe.AssinarNota(nfe.ConverterLoteParaXml(Texto(linhas))), "//n:NFe[1]");
}

std::string NFeAutorizada(edoc::TspdNFe& nfe, const std::vector<std::string>& linhas, const std::string& chave) {
    return Proc(NFeAssinada(nfe, linhas), "nfeProc", "http://www.portalfiscal.inf.br/nfe", "4.00", "protNFe", "chNFe", chave,
                "Autorizado o uso da NF-e");
}

std::string NFeAutorizada(edoc::TspdNFe& nfe, const TNFeTexto& o) { return NFeAutorizada(nfe, LinhasNFe(o), ChaveNFe(o)); }

std::string CTeAssinado(edoc::TspdCTe& cte, const std::vector<std::string>& linhas) {
    return cte.AssinarCT(cte.GerarXMLporTX2(Texto(linhas)));
}

std::string EmitirEm(std::vector<std::string>& linhas, int tpEmis, const std::string& chave, const char* campoId,
                     const char* campoTpEmis, const char* campoDv, const char* prefixo) {
    std::string nova = chave.substr(0, 34) + std::to_string(tpEmis) + chave.substr(35, 8);
    nova += std::to_string(edoc::DigitoChave(nova));
    Trocar(linhas, std::string(campoId) + "=", std::string(campoId) + "=" + prefixo + nova);
    Trocar(linhas, std::string(campoTpEmis) + "=", std::string(campoTpEmis) + "=" + std::to_string(tpEmis));
    Trocar(linhas, std::string(campoDv) + "=", std::string(campoDv) + "=" + nova.substr(43));
    return nova;
}

std::string Trocado(std::string texto, const std::string& de, const std::string& para) {
    size_t p = texto.find(de);
    EXPECT_NE(p, std::string::npos) << de;
    return p == std::string::npos ? texto : texto.replace(p, de.size(), para);
}

TFilaDeImpressao::TFilaDeImpressao(const std::string& pasta) : pasta_(pasta) {
    rtl::ForceDirectories(pasta + "bin");
    Gravar(pasta + "bin/lp",
           "#!/bin/sh\n"
           "case \" $* \" in *\" -d INEXISTENTE \"*) echo 'lp: The printer or class does not exist.' >&2; exit 1;; esac\n"
           "for a in \"$@\"; do printf '%s\\n' \"$a\"; f=\"$a\"; done > '" + pasta + "args'\n"
           "cp \"$f\" '" + pasta + "job'\n");
    std::filesystem::permissions(pasta + "bin/lp", std::filesystem::perms::owner_all);
    path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (pasta + "bin:" + path_).c_str(), 1);
}

TFilaDeImpressao::~TFilaDeImpressao() { ::setenv("PATH", path_.c_str(), 1); }
std::string TFilaDeImpressao::Argumentos() const { return Ler(pasta_ + "args"); }
std::string TFilaDeImpressao::Trabalho() const { return Ler(pasta_ + "job"); }

std::string CTeAutorizado(edoc::TspdCTe& cte, const std::vector<std::string>& linhas) {
    return Proc(CTeAssinado(cte, linhas), "cteProc", "http://www.portalfiscal.inf.br/cte", "4.00", "protCTe", "chCTe",
                ChaveCTe(), "Autorizado o uso do CT-e");
}

std::string CTeAutorizado(edoc::TspdCTe& cte) { return CTeAutorizado(cte, LinhasCTe()); }

std::string MDFeAutorizado(edoc::TspdMDFe& mdfe, const std::vector<std::string>& linhas) {
    const std::string env = mdfe.AssinarMDFe(mdfe.ConverterTx2ParaXml(Texto(linhas)));
    return Proc(Extrair(env, "//m:MDFe"), "mdfeProc", "http://www.portalfiscal.inf.br/mdfe", "3.00", "protMDFe", "chMDFe",
                ChaveMDFe(), "Autorizado o uso do MDF-e");
}

std::string MDFeAutorizado(edoc::TspdMDFe& mdfe) { return MDFeAutorizado(mdfe, LinhasMDFe()); }

std::string Logotipo(const std::string& arquivo) {
    rpt::TPage p;
    p.Width = p.Height = 120;
    rpt::TPageItem fundo;
    fundo.Kind = rpt::TItemKind::Ellipse;
    fundo.X = fundo.Y = 4;
    fundo.W = fundo.H = 112;
    fundo.BrushColor = vcl::TColor(0x2F6B1F);
    fundo.PenColor = vcl::TColor(0x2F6B1F);
    rpt::TPageItem texto;
    texto.Text = "FM";
    texto.Font.Name = "Arial";
    texto.Font.SetHeight(-54);
    texto.Font.Style.Include(vcl::fsBold);
    texto.Font.Color = vcl::clWhite;
    texto.Alignment = vcl::taCenter;
    texto.X = 0;
    texto.Y = 27;
    texto.W = 120;
    texto.H = 70;
    p.Items = {fundo, texto};
    rpt::RenderPng(p, arquivo, 2.0);
    return arquivo;
}

void ValidarNoEsquema(const std::string& xml, const std::string& esquema) {
    const std::string arquivo = PastaDosBinarios() + "edoc-impressao/validar-" + std::to_string(::getpid()) + ".xml";
    Gravar(arquivo, xml);
    std::string saida;
    EXPECT_EQ(Executar("xmllint --noout --schema '" + Esquemas() + "/" + esquema + "' '" + arquivo + "'", &saida), 0) << saida;
    std::filesystem::remove(arquivo);
}

std::string TextoPdf(const std::string& pdf, int pagina) {
    std::string paginas = pagina > 0 ? " -f " + std::to_string(pagina) + " -l " + std::to_string(pagina) : "";
    std::string saida;
    EXPECT_EQ(Executar("pdftotext -layout" + paginas + " '" + pdf + "' -", &saida), 0) << saida;
    return saida;
}

int PaginasPdf(const std::string& pdf) {
    std::string saida;
    EXPECT_EQ(Executar("pdfinfo '" + pdf + "'", &saida), 0) << saida;
    size_t p = saida.find("Pages:");
    return p == std::string::npos ? 0 : std::stoi(saida.substr(p + 6));
}

std::vector<TPalavra> PalavrasPdf(const std::string& pdf) {
    std::string saida;
    EXPECT_EQ(Executar("pdftotext -bbox '" + pdf + "' -", &saida), 0) << saida;
    // Points of the PDF to the report's 96 units an inch.
    constexpr double kUnidade = 96.0 / 72.0;
    auto atributo = [](const std::string& tag, const char* nome) {
        const size_t p = tag.find(std::string(nome) + "=\"");
        return p == std::string::npos ? 0.0 : std::atof(tag.c_str() + p + std::strlen(nome) + 2);
    };
    auto texto = [](std::string t) {
        for (auto [de, para] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}})
            for (size_t p; (p = t.find(de)) != std::string::npos;) t.replace(p, std::strlen(de), para);
        return t;
    };
    std::vector<TPalavra> r;
    int pagina = 0;
    for (size_t p = 0; (p = saida.find('<', p)) != std::string::npos; ++p) {
        const size_t fim = saida.find('>', p);
        const std::string tag = saida.substr(p, fim - p);
        if (tag.rfind("<page ", 0) == 0) ++pagina;
        if (tag.rfind("<word ", 0) != 0) continue;
        const size_t fecha = saida.find("</word>", fim);
        r.push_back({texto(saida.substr(fim + 1, fecha - fim - 1)), pagina, atributo(tag, "xMin") * kUnidade,
                     atributo(tag, "yMin") * kUnidade, atributo(tag, "xMax") * kUnidade, atributo(tag, "yMax") * kUnidade});
    }
    return r;
}

std::vector<std::string> Imagens(const std::string& pdf, const std::string& prefixo, int dpi) {
    std::string saida;
    EXPECT_EQ(Executar("pdftoppm -png -r " + std::to_string(dpi) + " '" + pdf + "' '" + prefixo + "'", &saida), 0) << saida;
    std::vector<std::string> r;
    for (int n = 1; n <= PaginasPdf(pdf); ++n) {
        // pdftoppm pads the page number to the width of the page count.
        for (const std::string& f : {prefixo + "-" + std::to_string(n) + ".png", prefixo + "-0" + std::to_string(n) + ".png"})
            if (rtl::FileExists(f)) r.push_back(f);
    }
    return r;
}

std::vector<std::string> Simbolos(const std::string& png) {
    std::string saida;
    // The documents' symbologies only; zbarimg also talks about the desktop
    // bus it does not need.
    Executar("zbarimg -q -Sdisable -Scode128.enable -Sqrcode.enable '" + png + "'", &saida);
    std::vector<std::string> r;
    std::istringstream in(saida);
    for (std::string l; std::getline(in, l);)
        if (l.rfind("CODE-128:", 0) == 0 || l.rfind("QR-Code:", 0) == 0) r.push_back(l);
    return r;
}

}  // namespace edoc_test
