// The DACTE, the DAMDFE and the DANFCE of authorised documents: their key
// texts, the key's bar code and the QR code read back, the contingency
// print of a CT-e, and the kinds each component refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "ImpressaoFixtures.h"
#include "edoc/Components.h"
#include "rtl/Strings.h"

using namespace edoc_test;

namespace {

// The test's folder; a case of a table gets one of its own.
std::string Pasta(const std::string& caso = "") {
    return PastaDoTeste(::testing::UnitTest::GetInstance()->current_test_info()->name() + caso);
}

void Guardar(const std::string& png, const std::string& nome) {
    std::filesystem::copy_file(png, PastaDosBinarios() + nome, std::filesystem::copy_options::overwrite_existing);
}

// The one page's picture holds the key's bar code and the QR code; it is
// kept beside the binaries as `imagem`.
void LerCodigos(const std::string& pdf, const std::string& prefixo, const std::string& chave, const std::string& qr,
                const std::string& imagem) {
    const std::vector<std::string> png = Imagens(pdf, prefixo, 200);
    ASSERT_EQ(png.size(), 1u);
    std::vector<std::string> simbolos = Simbolos(png[0]);
    std::sort(simbolos.begin(), simbolos.end());
    EXPECT_EQ(simbolos, (std::vector<std::string>{"CODE-128:" + chave, "QR-Code:" + qr}));
    Guardar(png[0], imagem);
}

void Contem(const std::string& texto, const std::vector<std::string>& trechos) {
    for (const std::string& s : trechos) EXPECT_NE(texto.find(s), std::string::npos) << s;
}

// A box of the first page, in the report's units from the page's corner.
struct TCaixa {
    const char* nome;
    double x0, y0, x1, y1;
};

// The homologation mark crosses the page under everything.
bool DaMarcaDagua(const std::string& p) {
    static const std::set<std::string> marca = {"SEM", "VALOR", "FISCAL", "AMBIENTE", "DE", "HOMOLOGAÇÃO"};
    return marca.count(p) > 0;
}

// The words a box of the first page prints: each must lie whole inside it
// (nothing cut off or running over the next block) and clear of the others.
std::vector<std::string> NaCaixa(const std::vector<TPalavra>& palavras, const TCaixa& c) {
    constexpr double kFolga = 0.75;
    std::vector<const TPalavra*> dentro;
    for (const TPalavra& p : palavras) {
        const double cx = (p.x0 + p.x1) / 2, cy = (p.y0 + p.y1) / 2;
        if (p.pagina != 1 || DaMarcaDagua(p.texto) || cx < c.x0 || cx > c.x1 || cy < c.y0 || cy > c.y1) continue;
        EXPECT_TRUE(p.x0 >= c.x0 - kFolga && p.x1 <= c.x1 + kFolga && p.y0 >= c.y0 - kFolga && p.y1 <= c.y1 + kFolga)
            << c.nome << ": " << p.texto << " out of its box";
        for (const TPalavra* q : dentro)
            EXPECT_FALSE(std::min(p.x1, q->x1) - std::max(p.x0, q->x0) > kFolga &&
                         std::min(p.y1, q->y1) - std::max(p.y0, q->y0) > kFolga)
                << c.nome << ": " << p.texto << " over " << q->texto;
        dentro.push_back(&p);
    }
    std::vector<std::string> r;
    for (const TPalavra* p : dentro) r.push_back(p->texto);
    return r;
}

// The items a box shows and those its continuation in the observations
// carries ("TITLE (CONTINUAÇÃO): a, b"): together every item once, and the
// box's "… +n" counts exactly the continued ones.
void TodosOsItens(const std::vector<TPalavra>& palavras, const std::string& pdf, const TCaixa& caixa,
                  const std::string& titulo, const std::regex& item, const std::vector<std::string>& esperados) {
    // The observations wrap anywhere between words.
    const std::string texto = std::regex_replace(pdf, std::regex("\\s+"), " ");
    std::vector<std::string> vistos, continuados;
    size_t mais = 0;
    for (std::string p : NaCaixa(palavras, caixa)) {
        if (!p.empty() && (p.back() == ':' || p.back() == ',')) p.pop_back();
        if (std::regex_match(p, item)) vistos.push_back(p);
        if (p.size() > 1 && p[0] == '+') mais = std::stoul(p.substr(1));
    }
    const size_t inicio = texto.find(titulo + " (CONTINUAÇÃO):");
    if (inicio != std::string::npos) {
        const size_t corpo = inicio + titulo.size() + 16;
        const std::string resto = texto.substr(corpo, texto.find("(CONTINUAÇÃO)", corpo) - corpo);
        const std::regex palavra("[^\\s,]+");
        for (std::sregex_token_iterator t(resto.begin(), resto.end(), palavra), fim; t != fim; ++t)
            if (std::regex_match(t->str(), item)) continuados.push_back(*t);
    }
    EXPECT_EQ(mais, continuados.size()) << caixa.nome;
    EXPECT_EQ(mais > 0, inicio != std::string::npos) << caixa.nome;
    std::vector<std::string> todos = vistos;
    todos.insert(todos.end(), continuados.begin(), continuados.end());
    std::sort(todos.begin(), todos.end());
    std::vector<std::string> e = esperados;
    std::sort(e.begin(), e.end());
    EXPECT_EQ(todos, e) << caixa.nome;
}

// Replaces every group `grupo` of the text by `novos`, where the first was.
void TrocarGrupos(std::vector<std::string>& linhas, const std::string& grupo, const std::vector<std::string>& novos) {
    auto primeiro = std::find(linhas.begin(), linhas.end(), "incluir" + grupo);
    ASSERT_NE(primeiro, linhas.end()) << grupo;
    const size_t pos = size_t(primeiro - linhas.begin());
    for (auto i = primeiro; i != linhas.end();) {
        if (*i != "incluir" + grupo) {
            ++i;
            continue;
        }
        auto f = std::find(i, linhas.end(), "salvar" + grupo);
        i = linhas.erase(i, f + 1);
    }
    linhas.insert(linhas.begin() + std::ptrdiff_t(pos), novos.begin(), novos.end());
}

std::string Dois(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }

// The DACTE of the CT-e text, authorised and valid, exported into the folder.
std::string DactePdf(const std::vector<std::string>& linhas, const std::string& pasta) {
    edoc::TspdCTe cte;
    Configurar(cte);
    cte.DiretorioTemplates = PastaModelos();
    const std::string xml = CTeAutorizado(cte, linhas);
    ValidarNoEsquema(xml, "cte_4.00/procCTe_v4.00.xsd");
    const std::string pdf = pasta + "dacte.pdf";
    cte.ExportarDACTEParaPDF(xml, "", pdf, 1);
    return pdf;
}

TEST(DacteTest, CTeShowsItsPartiesValuesDocumentsAndCodes) {
    edoc::TspdCTe cte;
    Configurar(cte);
    cte.DiretorioTemplates = PastaModelos();
    const std::string pasta = Pasta();
    cte.DacteSettings.LogotipoEmitente = Logotipo(pasta + "logo.png");
    const std::string xml = CTeAutorizado(cte);
    ValidarNoEsquema(xml, "cte_4.00/procCTe_v4.00.xsd");

    const std::string pdf = pasta + "dacte.pdf";
    cte.ExportarDACTEParaPDF(xml, "", pdf, 1);

    Contem(TextoPdf(pdf), {"3524 0112 3456 7800 0190 5700 1000 0045 6710 0084 5677", "FRIGORIFICO MODELO LTDA",
                           "SUPERMERCADOS BH LTDA", "6352 - PRESTACAO DE SERVICO DE TRANSPORTE", "SAO PAULO - SP",
                           "BELO HORIZONTE - MG", "135240000012345 - 15/01/2024 08:31:02", "FRETE PESO", "1.300,00", "PEDAGIO",
                           "1.500,00", "15.000,00", "00 - TRIBUTAÇÃO NORMAL DO ICMS", "180,00",
                           "3524 0112 3456 7800 0190 5500 1000 0001 2311 0000 1231", "12345678", "CARGA REFRIGERADA -18C",
                           "PESO BRUTO: 2.520,0000 KG", "SEM VALOR FISCAL"});
    LerCodigos(pdf, pasta + "dacte", ChaveCTe(), cte.UrlQrCode + "?chCTe=" + ChaveCTe() + "&tpAmb=2", "dacte.png");
}

// The tax authority's text longer than its box: what does not fit goes on
// after the observations, every word readable.
TEST(DacteTest, LongTaxAuthorityTextIsReadWhole) {
    std::vector<std::string> palavras;
    std::string fisco;
    for (int i = 1; fisco.size() < 590; ++i) {
        palavras.push_back("FISCO" + std::to_string(1000 + i));
        fisco += (fisco.empty() ? "" : " ") + palavras.back();
    }
    std::vector<std::string> linhas = LinhasCTe();
    Trocar(linhas, "infAdFisco_267=", "infAdFisco_267=" + fisco);

    const std::string pdf = DactePdf(linhas, Pasta());

    const std::string texto = TextoPdf(pdf);
    for (const std::string& p : palavras) EXPECT_NE(texto.find(p), std::string::npos) << p;
    Contem(texto, {"CARGA REFRIGERADA -18C", "RESERVADO AO FISCO"});
}

// A CT-e issued in FS-DA prints from the signed document; one in normal
// emission without its answer does not.
TEST(DacteTest, FsdaCTePrintsBeforeTheAuthorisation) {
    edoc::TspdCTe cte;
    Configurar(cte);
    cte.DiretorioTemplates = PastaModelos();
    const std::string pasta = Pasta();
    std::vector<std::string> linhas = LinhasCTe();
    const std::string chave = EmitirEm(linhas, 5, ChaveCTe(), "id_3", "tpEmis_15", "cDV_16", "CTe");

    cte.ExportarDACTEParaPDF(CTeAssinado(cte, linhas), "", pasta + "fsda.pdf", 1);

    EXPECT_NE(TextoPdf(pasta + "fsda.pdf").find("DACTE em contingência"), std::string::npos);
    EXPECT_NE(Simbolos(Imagens(pasta + "fsda.pdf", pasta + "fsda", 200)[0])[0].find(chave), std::string::npos);
    EXPECT_THROW(cte.ExportarDACTEParaPDF(CTeAssinado(cte, LinhasCTe()), "", pasta + "normal.pdf", 1), edoc::EImpressao);
}

// A CT-e issued in FS-DA and a manifest issued in contingency, printed again
// from the service's answer: the protocol, and the contingency notice the
// first copy had.
TEST(DacteTest, ContingencyDocumentsReprintedAfterTheirAuthorisationKeepTheirNotice) {
    const std::string pasta = Pasta();
    edoc::TspdCTe cte;
    Configurar(cte);
    cte.DiretorioTemplates = PastaModelos();
    std::vector<std::string> linhasCTe = LinhasCTe();
    const std::string chaveCTe = EmitirEm(linhasCTe, 5, ChaveCTe(), "id_3", "tpEmis_15", "cDV_16", "CTe");
    const std::string xmlCTe = Trocado(CTeAutorizado(cte, linhasCTe), "<chCTe>" + ChaveCTe(), "<chCTe>" + chaveCTe);
    ValidarNoEsquema(xmlCTe, "cte_4.00/procCTe_v4.00.xsd");
    cte.ExportarDACTEParaPDF(xmlCTe, "", pasta + "dacte.pdf", 1);

    edoc::TspdMDFe mdfe;
    Configurar(mdfe);
    mdfe.DiretorioTemplates = PastaModelos();
    std::vector<std::string> linhasMDFe = LinhasMDFe();
    const std::string chaveMDFe = EmitirEm(linhasMDFe, 2, ChaveMDFe(), "id_3", "tpEmis_15", "cDV_12", "MDFe");
    const std::string xmlMDFe =
        Trocado(MDFeAutorizado(mdfe, linhasMDFe), "<chMDFe>" + ChaveMDFe(), "<chMDFe>" + chaveMDFe);
    ValidarNoEsquema(xmlMDFe, "mdfe_3.00/procMDFe_v3.00.xsd");
    mdfe.ExportarMDFe(xmlMDFe, "", pasta + "damdfe.pdf");

    Contem(TextoPdf(pasta + "dacte.pdf"),
           {"DACTE em contingência - impresso em decorrência de problemas técnicos", "135240000012345 - 15/01/2024 08:31:02"});
    Contem(TextoPdf(pasta + "damdfe.pdf"),
           {"DAMDFE em contingência - impresso em decorrência de problemas técnicos", "135240000012345"});
}

// However many measures the cargo has, each is on the page: in its box,
// one after the other as far as it holds them, and the rest in the
// observations, counted in the box.
TEST(DacteTest, CargoQuantitiesStayInTheirBox) {
    // The box and its text of the first page (title band under the margins).
    const TCaixa caixa{"QUANTIDADE DA CARGA", 22.68 + 3.02, 18.9 + 527.24, 22.68 + 745.32, 18.9 + 545.38};
    const struct {
        int quantidades;
        bool longas;
    } casos[] = {{1, false}, {3, true}, {14, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.quantidades);
        std::vector<std::string> grupos, ids;
        for (int i = 1; i <= c.quantidades; ++i) {
            ids.push_back("MEDIDA" + Dois(i));
            grupos.insert(grupos.end(), {"incluirinfQ", "cUnid_274=03",
                                         "tpMed_275=" + ids.back() + (c.longas ? " EMBALAGENS" : ""),
                                         std::string("qCarga_276=") + (c.longas ? "12345678901.1234" : "120.0000"),
                                         "salvarinfQ"});
        }
        std::vector<std::string> linhas = LinhasCTe();
        TrocarGrupos(linhas, "infQ", grupos);

        const std::string pdf = DactePdf(linhas, Pasta("-" + std::to_string(c.quantidades)));

        TodosOsItens(PalavrasPdf(pdf), TextoPdf(pdf), caixa, "QUANTIDADE DA CARGA", std::regex("MEDIDA[0-9]+"), ids);
        if (c.longas) {
            EXPECT_NE(TextoPdf(pdf).find("12.345.678.901,1234 UNIDADE"), std::string::npos);
        }
    }
}

// A CT-e whose documents run onto a second page: every sheet names the CT-e
// and carries its sheet number out of the pages there are.
TEST(DacteTest, FurtherPagesCarryTheCTeAndTheirSheetNumber) {
    std::vector<std::string> grupos;
    for (int n = 1; n <= 70; ++n)
        grupos.insert(grupos.end(), {"incluirInfNFe", "chave_156=" + ChaveNFe(TNFeTexto{.numero = 200 + n}), "salvarInfNFe"});
    std::vector<std::string> linhas = LinhasCTe();
    TrocarGrupos(linhas, "InfNFe", grupos);

    const std::string pdf = DactePdf(linhas, Pasta());

    const int paginas = PaginasPdf(pdf);
    ASSERT_GE(paginas, 2);
    for (int p = 1; p <= paginas; ++p) {
        SCOPED_TRACE("página " + std::to_string(p));
        const std::string t = TextoPdf(pdf, p);
        Contem(t, {"FL", std::to_string(p) + "/" + std::to_string(paginas), "000.004.567", "DATA E HORA DE EMISSÃO"});
    }
}

// The loading towns, the route's states and the seals, few or many, are all
// on the page within their boxes (the rest in the observations, counted in
// the box), and a long unloading town wraps in its column.
TEST(DamdfeTest, TownsRouteAndSealsStayInTheirBoxes) {
    const double x = 22.68, y = 18.9;
    const TCaixa carregamento{"MUNICÍPIOS DE CARREGAMENTO", x + 3.02, y + 297.83, x + 518.55, y + 311.44};
    const TCaixa percurso{"PERCURSO (UF)", x + 524.6, y + 297.83, x + 745.32, y + 311.44};
    const TCaixa lacres{"LACRES", x + 524.6, y + 324.28, x + 745.32, y + 337.89};
    const std::vector<std::string> ufs = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MS", "MT", "PA",
                                          "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "TO"};
    const struct {
        int municipios, estados, selos;
        bool longos;
        size_t selo;  // each seal's length, the schema's longest 60
    } casos[] = {{1, 1, 2, false, 7}, {4, 10, 6, false, 7}, {50, 25, 80, true, 7}, {1, 1, 3, false, 60}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.municipios) + " towns, seals of " + std::to_string(c.selo));
        edoc::TspdMDFe mdfe;
        Configurar(mdfe);
        mdfe.DiretorioTemplates = PastaModelos();
        const std::string pasta = Pasta("-" + std::to_string(c.municipios) + "-" + std::to_string(c.selo));
        std::vector<std::string> linhas = LinhasMDFe(), grupos, municipios, estados, selos;
        for (int i = 1; i <= c.municipios; ++i) {
            municipios.push_back("MUNC" + Dois(i));
            const std::string nome = (municipios.back() + " DO VALE DO RIO GRANDE DA SERRA ALTA PARANAENSE DO NORTE").substr(0, c.longos ? 60 : 20);
            grupos.insert(grupos.end(), {"incluirinfMunCarrega", "cMunCarrega_21=35503" + Dois(i), "xMunCarrega_22=" + rtl::Trim(nome), "salvarinfMunCarrega"});
        }
        TrocarGrupos(linhas, "infMunCarrega", grupos);
        grupos.clear();
        for (int i = 0; i < c.estados; ++i) {
            estados.push_back(ufs[size_t(i)]);
            grupos.insert(grupos.end(), {"incluirinfPercurso", "UFPer_24=" + estados.back(), "salvarinfPercurso"});
        }
        TrocarGrupos(linhas, "infPercurso", grupos);
        grupos.clear();
        for (int i = 1; i <= c.selos; ++i) {
            selos.push_back("LAC" + std::to_string(1000 + i));
            while (selos.back().size() < c.selo) selos.back() += std::to_string(selos.back().size() % 10);
            grupos.insert(grupos.end(), {"incluirlacres", "nLacre_77=" + selos.back(), "salvarlacres"});
        }
        TrocarGrupos(linhas, "lacres", grupos);
        const std::string descarga = "DESCARGA VILA NOVA SENHORA APARECIDA GRANDES CAMPOS GERAIS";
        if (c.longos) Trocar(linhas, "xMunDescarga_47=", "xMunDescarga_47=" + descarga);
        const std::string xml = MDFeAutorizado(mdfe, linhas);
        ValidarNoEsquema(xml, "mdfe_3.00/procMDFe_v3.00.xsd");

        const std::string pdf = pasta + "damdfe.pdf";
        mdfe.ExportarMDFe(xml, "", pdf);

        const std::vector<TPalavra> palavras = PalavrasPdf(pdf);
        const std::string texto = TextoPdf(pdf);
        TodosOsItens(palavras, texto, carregamento, "MUNICÍPIOS DE CARREGAMENTO", std::regex("MUNC[0-9]+"), municipios);
        TodosOsItens(palavras, texto, percurso, "PERCURSO (UF)", std::regex("[A-Z]{2}"), estados);
        TodosOsItens(palavras, texto, lacres, "LACRES", std::regex("LAC[0-9]+"), selos);
        // The unloading town's column of the documents' rows on the first
        // page: under its heading, above the observations when they are there.
        double topo = 0, fundo = 1122.52 - 18.9;
        for (const TPalavra& p : palavras) {
            if (p.pagina == 1 && p.texto == "DESCARREGAMENTO") topo = std::max(topo, p.y1 + 2);
            if (p.pagina == 1 && p.texto == "OBSERVAÇÕES") fundo = p.y0 - 2;
        }
        const TCaixa coluna{"MUNICÍPIO DE DESCARREGAMENTO", x + 3.78, topo, x + 260.79, fundo};
        const std::vector<std::string> naColuna = NaCaixa(palavras, coluna);
        if (c.longos) {
            for (const char* p : {"DESCARGA", "CAMPOS", "GERAIS"})
                EXPECT_NE(std::find(naColuna.begin(), naColuna.end(), p), naColuna.end()) << p;
        }
    }
}

TEST(DamdfeTest, MDFeShowsItsModalDocumentsAndQrCode) {
    edoc::TspdMDFe mdfe;
    Configurar(mdfe);
    mdfe.DiretorioTemplates = PastaModelos();
    const std::string pasta = Pasta();
    mdfe.DamdfeSettings.LogotipoEmitente = Logotipo(pasta + "logo.png");
    const std::string xml = MDFeAutorizado(mdfe);
    ValidarNoEsquema(xml, "mdfe_3.00/procMDFe_v3.00.xsd");

    const std::string pdf = pasta + "damdfe.pdf";
    mdfe.ExportarMDFe(xml, "", pdf);

    Contem(TextoPdf(pdf), {"3524 0112 3456 7800 0190 5800 1000 0003 2110 0000 3213", "000.000.321", "SP", "MG",
                           "000123456789", "2.520,0001", "15.000,00", "ABC1D23", "XYZ9K87", "987.654.321-00", "JOSE DA SILVA",
                           "33.444.555/0001-66", "85,50", "SAO PAULO", "RJ", "LAC0001", "LAC0002",
                           "3524 0112 3456 7800 0190 5700 1000 0045 6710 0084 5677",
                           "3524 0112 3456 7800 0190 5500 1000 0001 2411 0000 1247", "ROMANEIO 555",
                           "135240000012345 - 15/01/2024 08:31:02"});
    LerCodigos(pdf, pasta + "damdfe", ChaveMDFe(), mdfe.UrlQrCode + "?chMDFe=" + ChaveMDFe() + "&tpAmb=2", "damdfe.png");
}

// The homologation mark of each auxiliary document crosses no word the page
// prints: a short DACTE fills the page's middle with its tax box and
// originating documents, so its mark goes to the empty space below them.
TEST(MarcaDaguaTest, HomologationMarkLiesClearOfThePrintedText) {
    const std::string pasta = Pasta();
    edoc::TspdCTe cte;
    Configurar(cte);
    cte.DiretorioTemplates = PastaModelos();
    cte.ExportarDACTEParaPDF(CTeAutorizado(cte), "", pasta + "dacte.pdf", 1);
    edoc::TspdMDFe mdfe;
    Configurar(mdfe);
    mdfe.DiretorioTemplates = PastaModelos();
    mdfe.ExportarMDFe(MDFeAutorizado(mdfe), "", pasta + "damdfe.pdf");
    edoc::TspdNFe nfe;
    Configurar(nfe);
    nfe.DiretorioTemplates = PastaModelos();
    nfe.ExportarDanfe("1", NFeAutorizada(nfe, TNFeTexto{.itens = 1}), "", 1, pasta + "danfe.pdf");

    for (const char* doc : {"dacte", "damdfe", "danfe"}) {
        SCOPED_TRACE(doc);
        const std::vector<TPalavra> palavras = PalavrasPdf(pasta + doc + ".pdf");
        // The mark's words are the page's only ones of that size.
        std::vector<const TPalavra*> marca, resto;
        for (const TPalavra& p : palavras)
            if (p.pagina == 1) (DaMarcaDagua(p.texto) && p.y1 - p.y0 > 20 ? marca : resto).push_back(&p);
        ASSERT_EQ(marca.size(), 6u);
        for (const TPalavra* m : marca)
            for (const TPalavra* p : resto)
                EXPECT_FALSE(std::min(m->x1, p->x1) > std::max(m->x0, p->x0) &&
                             std::min(m->y1, p->y1) > std::max(m->y0, p->y0))
                    << m->texto << " over " << p->texto;
    }
}

void ConfigurarDanfce(edoc::TspdNFCe& nfce) {
    Configurar(nfce);
    nfce.DiretorioTemplates = PastaModelos();
    nfce.UrlQrCode = "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode";
    nfce.UrlConsulta = "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta";
}

TEST(DanfceTest, ReceiptIsAsLongAsItsItemsAndCarriesTheConsumerQrCode) {
    edoc::TspdNFCe nfce;
    ConfigurarDanfce(nfce);
    const std::string pasta = Pasta();
    nfce.DanfceSettings.LogotipoEmitente = Logotipo(pasta + "logo.png");
    const TNFeTexto o{.itens = 3, .numero = 501, .modelo = "65"};

    auto altura = [&](int itens) {
        TNFeTexto n = o;
        n.itens = itens;
        const std::string pdf = pasta + "danfce" + std::to_string(itens) + ".pdf";
        nfce.ExportarDanfce("1", NFeAutorizada(nfce, n), "", 1, pdf);
        std::string info;
        Executar("pdfinfo '" + pdf + "'", &info);
        std::string tamanho = info.substr(info.find("Page size:") + 10);
        EXPECT_EQ(std::stod(tamanho), 226.77) << "80 mm wide";
        return std::stod(tamanho.substr(tamanho.find('x') + 1));
    };
    EXPECT_GT(altura(6), altura(3));

    const std::string pdf = pasta + "danfce3.pdf";
    Contem(TextoPdf(pdf), {"FRIGORIFICO MODELO LTDA", "DANFE NFC-e", "QTD. TOTAL DE ITENS", "15.000,00", "Cartão de Crédito",
                           "CONSUMIDOR NÃO IDENTIFICADO", "100,0000 KG x 25,00", "NFC-e nº 000000501 Série 001 15/01/2024 08:30:00",
                           "Protocolo de autorização: 135240000012345", nfce.UrlConsulta,
                           "3524 0112 3456 7800 0190 6500 1000 0005 0111 0000 5013",
                           "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR"});
    const std::vector<std::string> png = Imagens(pdf, pasta + "danfce", 200);
    EXPECT_EQ(Simbolos(png[0]), std::vector<std::string>{"QR-Code:" + nfce.UrlQrCode + "?p=" + ChaveNFe(o) + "|3|2"});
    Guardar(png[0], "danfce.png");

    // Each kind with its own component.
    edoc::TspdNFe nfe;
    Configurar(nfe);
    nfe.DiretorioTemplates = PastaModelos();
    EXPECT_THROW(nfce.ExportarDanfce("1", NFeAutorizada(nfe, TNFeTexto{.itens = 1}), "", 1, pasta + "x.pdf"), edoc::EImpressao);
    EXPECT_THROW(nfe.ExportarDanfe("1", NFeAutorizada(nfce, o), "", 1, pasta + "x.pdf"), edoc::EImpressao);
}

// Each payment's value stands on its own payment's line, also after a name
// long enough to wrap.
TEST(DanfceTest, EachPaymentValueStandsOnItsPaymentLine) {
    edoc::TspdNFCe nfce;
    ConfigurarDanfce(nfce);
    const TNFeTexto o{.itens = 1, .numero = 502, .modelo = "65"};
    std::vector<std::string> linhas = LinhasNFe(o);
    const auto tpag = std::find(linhas.begin(), linhas.end(), "TPAG_YA02=03");
    ASSERT_NE(tpag, linhas.end());
    const auto inicio = std::prev(tpag), fim = std::find(tpag, linhas.end(), "SALVARPARTE=YA");
    ASSERT_EQ(*inicio, "INCLUIRPARTE=YA");
    const std::vector<std::array<std::string, 4>> pagamentos = {
        {"18", "1200.00", "Transferência", "1.200,00"},
        {"19", "800.00", "Programa", "800,00"},
        {"01", "500.00", "Dinheiro", "500,00"},
    };
    std::vector<std::string> pag;
    for (const auto& p : pagamentos)
        pag.insert(pag.end(), {"INCLUIRPARTE=YA", "TPAG_YA02=" + p[0], "VPAG_YA03=" + p[1], "SALVARPARTE=YA"});
    linhas.insert(linhas.erase(inicio, std::next(fim)), pag.begin(), pag.end());
    const std::string pdf = Pasta() + "danfce_pagamentos.pdf";
    nfce.ExportarDanfce("1", NFeAutorizada(nfce, linhas, ChaveNFe(o)), "", 1, pdf);

    std::istringstream texto(TextoPdf(pdf));
    std::map<std::string, std::string> linhaDe;
    for (std::string l; std::getline(texto, l);)
        for (const auto& p : pagamentos)
            if (l.find(p[2]) != std::string::npos) linhaDe[p[2]] = l;
    for (const auto& p : pagamentos) {
        SCOPED_TRACE(p[0]);
        ASSERT_TRUE(linhaDe.count(p[2]));
        EXPECT_NE(linhaDe[p[2]].find(p[3]), std::string::npos) << linhaDe[p[2]];
    }
}

}  // namespace
