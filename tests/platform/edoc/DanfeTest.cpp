// The DANFE of authorised NF-e as the truck carries it: what the PDF says,
// the access key read back from its bar code, continuation pages, the
// contingency print, and the documents, files and printers refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>

#include "ImpressaoFixtures.h"
#include "edoc/Components.h"
#include "edoc/Impressao.h"
#include "rtl/Files.h"

using namespace edoc_test;

namespace {

struct DanfeTest : ::testing::Test {
    void SetUp() override {
        Configurar(nfe);
        nfe.DiretorioTemplates = PastaModelos();
        pasta = PastaDoTeste(::testing::UnitTest::GetInstance()->current_test_info()->name());
        nfe.DanfeSettings.LogotipoEmitente = Logotipo(pasta + "logo.png");
    }
    std::string Exportar(const std::string& xml) {
        const std::string pdf = pasta + "danfe.pdf";
        nfe.ExportarDanfe("1", xml, "", 1, pdf);
        return pdf;
    }
    edoc::TspdNFe nfe;
    std::string pasta;
};

int Vezes(const std::string& texto, const std::string& s) {
    int n = 0;
    for (size_t p = texto.find(s); p != std::string::npos; p = texto.find(s, p + 1)) ++n;
    return n;
}

// Blank-separated words of the text equal to `palavra`.
int Palavras(const std::string& texto, const std::string& palavra) {
    int n = 0;
    std::istringstream in(texto);
    for (std::string w; in >> w;) n += w == palavra;
    return n;
}

TEST_F(DanfeTest, OneItemNFeShowsTheAuthorisedDocument) {
    const std::string xml = NFeAutorizada(nfe, TNFeTexto{.itens = 1});
    ValidarNoEsquema(xml, "nfe_4.00/procNFe_v4.00.xsd");

    const std::string pdf = Exportar(xml);

    EXPECT_EQ(PaginasPdf(pdf), 1);
    const std::string t = TextoPdf(pdf);
    for (const char* s : {"3524 0112 3456 7800 0190 5500 1000 0001 2311 0000 1231", "FRIGORIFICO MODELO LTDA",
                          "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL", "98.765.432/0001-98",
                          "135240000012345 - 15/01/2024 08:31:02", "Nº 000.000.123", "SÉRIE 001", "FOLHA 1/1",
                          "VENDA DE PRODUCAO DO ESTABELECIMENTO", "TRANSPORTES RAPIDO LTDA", "ABC1D23", "2.520,000",
                          "Nº 001", "Venc. 15/03/2024", "7.500,00", "CARNE BOVINA DESOSSADA RESFRIADA CORTE 1", "LOTE 1 SIF 1234",
                          "Inf. Fisco: ICMS DIFERIDO CONFORME RICMS", "PEDIDO 4521", "SEM VALOR FISCAL"})
        EXPECT_NE(t.find(s), std::string::npos) << s;
    EXPECT_GE(Vezes(t, "2.500,00"), 2) << "products and note totals";
    EXPECT_GE(Vezes(t, "15.000,00"), 1) << "the invoice";
    const std::vector<std::string> png = Imagens(pdf, pasta + "danfe", 200);
    ASSERT_EQ(png.size(), 1u);
    EXPECT_EQ(Simbolos(png[0]), std::vector<std::string>{"CODE-128:" + ChaveNFe()});
    std::filesystem::copy_file(png[0], PastaDosBinarios() + "danfe.png", std::filesystem::copy_options::overwrite_existing);
}

// The items that do not fit go on to further pages, each with the issuer's
// block, the key's bar code and the items' header; the first page alone
// has the stub and the additional data.
TEST_F(DanfeTest, SixtyItemsContinueOnFurtherPages) {
    const std::string pdf = Exportar(NFeAutorizada(nfe, TNFeTexto{.itens = 60}));

    const int paginas = PaginasPdf(pdf);
    ASSERT_GE(paginas, 2);
    const std::string todas = TextoPdf(pdf);
    for (int i = 1001; i <= 1060; ++i) EXPECT_EQ(Palavras(todas, std::to_string(i)), 1) << "item " << i;
    const std::vector<std::string> png = Imagens(pdf, pasta + "danfe", 200);
    for (int p = 1; p <= paginas; ++p) {
        SCOPED_TRACE("página " + std::to_string(p));
        const std::string t = TextoPdf(pdf, p);
        EXPECT_NE(t.find("FOLHA " + std::to_string(p) + "/" + std::to_string(paginas)), std::string::npos);
        EXPECT_NE(t.find("DESCRIÇÃO DO PRODUTO / SERVIÇO"), std::string::npos);
        EXPECT_EQ(t.find("RECEBEMOS DE") != std::string::npos, p == 1);
        EXPECT_EQ(t.find("DADOS ADICIONAIS") != std::string::npos, p == 1);
        EXPECT_EQ(Simbolos(png[size_t(p - 1)]), std::vector<std::string>{"CODE-128:" + ChaveNFe()});
    }
    EXPECT_EQ(Palavras(TextoPdf(pdf, paginas), "1060"), 1);
    std::filesystem::copy_file(png[1], PastaDosBinarios() + "danfe-continuacao.png",
                               std::filesystem::copy_options::overwrite_existing);
}

TEST_F(DanfeTest, LongAdditionalDataContinuesAfterTheItems) {
    std::vector<std::string> linhas = LinhasNFe(TNFeTexto{.itens = 2});
    std::string longo = "INICIO";
    for (int i = 0; i < 100; ++i) longo += " ROMANEIO 555 PEDIDO 4521 CARGA REFRIGERADA";
    longo += " FIM-DO-TEXTO";
    Trocar(linhas, "infCpl_Z03=", "infCpl_Z03=" + longo);

    const std::string t = TextoPdf(Exportar(NFeAutorizada(nfe, linhas, ChaveNFe())));

    EXPECT_EQ(Vezes(t, "DADOS ADICIONAIS (CONTINUAÇÃO)"), 1);
    EXPECT_EQ(Palavras(t, "INICIO"), 1);
    EXPECT_EQ(Palavras(t, "FIM-DO-TEXTO"), 1);
    EXPECT_EQ(Palavras(t, "REFRIGERADA"), 100) << "every word once, in the first page's box or in the continuation";
}

// Who the freight is for, as the layout of the NF-e means its code: from
// 4.00 code 0 is the sender's (CIF) and 3 and 4 own transport; an older
// NF-e's 0 was the issuer's.
TEST_F(DanfeTest, FreightModeReadsAsTheNotesLayoutMeansIt) {
    const std::string xml = NFeAutorizada(nfe, TNFeTexto{.itens = 1});
    ASSERT_NE(xml.find("<modFrete>0</modFrete>"), std::string::npos);
    const std::regex versao("(<infNFe[^>]*versao=\")4\\.00\"");
    ASSERT_TRUE(std::regex_search(xml, versao));
    struct Caso {
        const char* versao;
        const char* modFrete;
        const char* texto;
    } casos[] = {
        {"4.00", "0", "0-Por conta do Rem"},
        {"4.00", "1", "1-Por conta do Dest"},
        {"4.00", "2", "2-Por conta de Terceiros"},
        {"4.00", "3", "3-Próprio por conta do Rem"},
        {"4.00", "4", "4-Próprio por conta do Dest"},
        {"4.00", "9", "9-Sem Ocorrência de Transporte"},
        {"3.10", "0", "0-Por conta do Emit"},
        {"3.10", "1", "1-Por conta do Dest"},
    };
    for (const Caso& c : casos) {
        std::smatch m;
        std::regex_search(xml, m, versao);
        const std::string doc = Trocado(m.prefix().str() + m[1].str() + c.versao + "\"" + m.suffix().str(),
                                        "<modFrete>0</modFrete>", std::string("<modFrete>") + c.modFrete + "</modFrete>");
        const std::string t = TextoPdf(Exportar(doc));
        EXPECT_NE(t.find(c.texto), std::string::npos) << c.versao << " " << c.modFrete;
    }
}

// Amounts of twelve to fourteen characters print whole inside their cells
// (a smaller font, never a figure cut at the border): the items' value
// columns, the tax block and the weights.
TEST_F(DanfeTest, LongFiguresPrintWholeInsideTheirCells) {
    std::vector<std::string> linhas = LinhasNFe(TNFeTexto{.itens = 2});
    // The item's line of that field, after the item's own first line.
    auto trocarNoItem = [&](int item, const std::string& campo, const std::string& valor) {
        auto i = std::find(linhas.begin(), linhas.end(), "nItem_H02=" + std::to_string(item));
        ASSERT_NE(i, linhas.end());
        i = std::find_if(i, linhas.end(), [&](const std::string& l) { return l.rfind(campo + "=", 0) == 0; });
        ASSERT_NE(i, linhas.end()) << campo;
        *i = campo + "=" + valor;
    };
    for (auto [campo, valor] : {std::pair{"qCom_I10", "28000.1250"}, {"vUnCom_I10a", "380.0400000000"},
                                {"vProd_I11", "10641167.51"}, {"vBC_N15", "10641167.51"}, {"vICMS_N17", "1276940.10"}})
        trocarNoItem(1, campo, valor);
    for (auto [campo, valor] : {std::pair{"qCom_I10", "1234.5670"}, {"vUnCom_I10a", "81004.3216000000"},
                                {"vProd_I11", "100003527.60"}, {"vBC_N15", "100003527.60"}, {"vICMS_N17", "12000423.31"},
                                {"vIPI_O14", "5000176.38"}})
        trocarNoItem(2, campo, valor);
    for (auto [campo, valor] : {std::pair{"vBC_W03", "110644695.11"}, {"vICMS_W04", "13277363.41"},
                                {"vProd_W07", "110644695.11"}, {"vIPI_W12", "5000176.38"}, {"vNF_W16", "115644871.49"},
                                {"pesoL_X31", "28000.125"}, {"pesoB_X32", "29234.692"}})
        Trocar(linhas, std::string(campo) + "=", std::string(campo) + "=" + valor);

    const std::vector<TPalavra> palavras = PalavrasPdf(Exportar(NFeAutorizada(nfe, linhas, ChaveNFe())));

    // The cell's text box as the template places it, from the left margin.
    constexpr double kMargem = 22.68;
    struct Caso {
        const char* figura;
        double esquerda, largura;
    };
    const Caso casos[] = {
        {"28.000,1250", 394.58, 49.89},    {"380,0400", 447.50, 49.89},        {"10.641.167,51", 500.41, 53.67},
        {"1.276.940,10", 610.02, 42.33},   {"1.234,5670", 394.58, 49.89},      {"81.004,3216", 447.50, 49.89},
        {"100.003.527,60", 500.41, 53.67}, {"100.003.527,60", 557.10, 49.89}, {"12.000.423,31", 610.02, 42.33},
        {"5.000.176,38", 655.37, 38.55},   {"110.644.695,11", 3.02, 77.10},   {"13.277.363,41", 86.17, 77.10},
        {"110.644.695,11", 668.22, 77.10}, {"115.644.871,49", 668.22, 77.10}, {"28.000,125", 626.65, 118.68},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.figura) + " at " + std::to_string(c.esquerda));
        const double x0 = kMargem + c.esquerda, x1 = x0 + c.largura;
        EXPECT_TRUE(std::any_of(palavras.begin(), palavras.end(), [&](const TPalavra& p) {
            return p.pagina == 1 && p.texto == c.figura && p.x0 >= x0 - 0.5 && p.x1 <= x1 + 0.5;
        }));
    }
}

// Issued in FS-DA while the tax service is out of reach: printed from the
// signed NF-e, with the contingency line instead of a protocol.
TEST_F(DanfeTest, ContingencyNFePrintsWithoutProtocol) {
    std::vector<std::string> linhas = LinhasNFe(TNFeTexto{.itens = 1});
    const std::string chave = EmitirEm(linhas, 5, ChaveNFe(), "ID_A03", "tpEmis_B22", "cDV_B23", "NFe");
    linhas.insert(linhas.begin() + 20, {"dhCont_B28=2024-01-15T08:00:00-03:00", "xJust_B29=SEFAZ SEM COMUNICACAO DESDE AS 07H"});

    const std::string pdf = Exportar(NFeAssinada(nfe, linhas));

    const std::string t = TextoPdf(pdf);
    EXPECT_NE(t.find("DANFE em contingência - impresso em decorrência de problemas técnicos"), std::string::npos) << t;
    EXPECT_NE(t.find("SEFAZ SEM COMUNICACAO DESDE AS 07H"), std::string::npos);
    // The key's bar code, and the note's data beside it.
    std::vector<std::string> simbolos = Simbolos(Imagens(pdf, pasta + "danfe", 200)[0]);
    std::sort(simbolos.begin(), simbolos.end());
    EXPECT_EQ(simbolos, (std::vector<std::string>{"CODE-128:315987654320001980000000025000012156", "CODE-128:" + chave}));
}

// The FS-DA note printed again once the tax service has authorised it: the
// copy from the service's answer carries the same contingency notice, entry
// time and reason as the first one, beside the note's data.
TEST_F(DanfeTest, ContingencyNFeReprintedAfterItsAuthorisationKeepsItsNotice) {
    std::vector<std::string> linhas = LinhasNFe(TNFeTexto{.itens = 1});
    const std::string chave = EmitirEm(linhas, 5, ChaveNFe(), "ID_A03", "tpEmis_B22", "cDV_B23", "NFe");
    linhas.insert(linhas.begin() + 20, {"dhCont_B28=2024-01-15T08:00:00-03:00", "xJust_B29=SEFAZ SEM COMUNICACAO DESDE AS 07H"});
    const std::string autorizada = NFeAutorizada(nfe, linhas, chave);
    ValidarNoEsquema(autorizada, "nfe_4.00/procNFe_v4.00.xsd");

    for (const std::string& xml : {NFeAssinada(nfe, linhas), autorizada}) {
        SCOPED_TRACE(xml.substr(0, 60));
        const std::string pdf = Exportar(xml);

        const std::string t = TextoPdf(pdf);
        EXPECT_NE(t.find("DANFE em contingência - impresso em decorrência de problemas técnicos"), std::string::npos) << t;
        EXPECT_NE(t.find("15/01/2024 08:00:00 - SEFAZ SEM COMUNICACAO DESDE AS 07H"), std::string::npos) << t;
        EXPECT_NE(t.find("DADOS DA NF-E"), std::string::npos);
        std::vector<std::string> simbolos = Simbolos(Imagens(pdf, pasta + "danfe", 200)[0]);
        std::sort(simbolos.begin(), simbolos.end());
        EXPECT_EQ(simbolos, (std::vector<std::string>{"CODE-128:315987654320001980000000025000012156", "CODE-128:" + chave}));
    }
}

// On security paper (FS, FS-DA) the note's data go beside its key: a second
// bar code of the recipient's state and CNPJ (99 and zeros abroad), the
// total, ICMS and ST and the day, their digits in the protocol's box under
// "DADOS DA NF-E". EPEC and the normal emission keep the protocol's box.
TEST_F(DanfeTest, SecurityPaperNFeCarriesTheNotesDataInASecondBarCode) {
    struct Caso {
        int tpEmis;
        bool entrada;
        const char* dados;
    } casos[] = {
        // MG, FS-DA, the customer's CNPJ, 2.500,00, ICMS, no ST, the 15th.
        {5, false, "315987654320001980000000025000012156"},
        // The import's sender abroad, FS, 2.750,00.
        {2, true, "992000000000000000000000027500012157"},
        {4, false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tpEmis);
        const TNFeTexto o{.itens = 1, .entrada = c.entrada};
        std::vector<std::string> linhas = LinhasNFe(o);
        const std::string chave = EmitirEm(linhas, c.tpEmis, ChaveNFe(o), "ID_A03", "tpEmis_B22", "cDV_B23", "NFe");
        linhas.insert(linhas.begin() + 20, {"dhCont_B28=2024-01-15T08:00:00-03:00", "xJust_B29=SEFAZ SEM COMUNICACAO DESDE AS 07H"});

        const std::string pdf = Exportar(NFeAssinada(nfe, linhas));

        const std::string t = TextoPdf(pdf);
        std::vector<std::string> simbolos = Simbolos(Imagens(pdf, pasta + "danfe", 200)[0]);
        std::sort(simbolos.begin(), simbolos.end());
        if (*c.dados) {
            EXPECT_NE(t.find("DADOS DA NF-E"), std::string::npos);
            EXPECT_EQ(t.find("PROTOCOLO DE AUTORIZAÇÃO DE USO"), std::string::npos);
            EXPECT_EQ(t.find("Consulta de autenticidade"), std::string::npos);
            std::string grupos;
            for (size_t i = 0; i < 36; i += 4) grupos += (i ? " " : "") + std::string(c.dados + i, 4);
            EXPECT_NE(t.find(grupos), std::string::npos) << t;
            std::vector<std::string> esperados{"CODE-128:" + chave, std::string("CODE-128:") + c.dados};
            std::sort(esperados.begin(), esperados.end());
            EXPECT_EQ(simbolos, esperados);
        } else {
            EXPECT_NE(t.find("PROTOCOLO DE AUTORIZAÇÃO DE USO"), std::string::npos);
            EXPECT_EQ(t.find("DADOS DA NF-E"), std::string::npos);
            EXPECT_EQ(simbolos, std::vector<std::string>{"CODE-128:" + chave});
        }
    }
}

TEST_F(DanfeTest, DocumentsThatAreNotAuthorisedAreRefused) {
    const std::string proc = NFeAutorizada(nfe, TNFeTexto{.itens = 1});
    edoc::TspdCTe cte;
    Configurar(cte);
    struct Caso {
        const char* nome;
        std::string xml, espera;
    };
    const std::vector<Caso> casos = {
        {"signed in normal emission, no answer", NFeAssinada(nfe, LinhasNFe(TNFeTexto{.itens = 1})),
         "não tem o protocolo de autorização"},
        {"denied", Trocado(proc, "<cStat>100</cStat>", "<cStat>302</cStat>"), "não está autorizada: 302"},
        {"protocol of another key", Trocado(proc, "<chNFe>" + ChaveNFe(), "<chNFe>" + ChaveNFe(TNFeTexto{.numero = 9})),
         "é de outra chave"},
        {"a CT-e", CTeAutorizado(cte), "elemento cteProc em vez de nfeProc"},
        {"not XML", "<nfeProc><NFe>", "mal formado"},
        {"document type", "<?xml version=\"1.0\"?><!DOCTYPE nfeProc [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><nfeProc>&x;</nfeProc>",
         "DOCTYPE"},
    };
    const std::string pdf = pasta + "existente.pdf";
    Gravar(pdf, "o arquivo de antes");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            nfe.ExportarDanfe("1", c.xml, "", 1, pdf);
            ADD_FAILURE() << "exported";
        } catch (const edoc::EImpressao& e) {
            EXPECT_NE(e.Message().find(c.espera), std::string::npos) << e.Message();
        }
        EXPECT_EQ(Ler(pdf), "o arquivo de antes");
    }
}

// Templates by the path the callers write (Windows separators), the logo,
// the target file and the export format; a PDF is whole or not there.
TEST_F(DanfeTest, TemplateLogoAndTargetFile) {
    const std::string xml = NFeAutorizada(nfe, TNFeTexto{.itens = 1});
    const std::string pdf = pasta + "danfe.pdf";
    nfe.DiretorioTemplates.clear();
    nfe.ExportarDanfe("1", xml, PastaModelos() + "Danfe\\retrato.rtm", 1, pdf);
    EXPECT_EQ(Ler(pdf).substr(0, 5), "%PDF-");
    std::filesystem::remove(pdf);
    nfe.ExportarDanfe("1", xml, false, pdf, 1, PastaModelos() + "Danfe\\retrato.rtm");
    EXPECT_TRUE(rtl::FileExists(pdf)) << "the other order of the arguments";

    struct Caso {
        const char* nome;
        std::string modelo, logo, destino;
        int formato;
        std::string espera;
    };
    const std::string modelo = PastaModelos() + "Danfe/retrato.rtm";
    const std::vector<Caso> casos = {
        {"no templates folder", "", "", pasta + "a.pdf", 1, "DiretorioTemplates"},
        {"missing template", pasta + "Danfe\\paisagem.rtm", "", pasta + "a.pdf", 1, pasta + "Danfe/paisagem.rtm"},
        {"no report description", pasta + "logo.png", "", pasta + "a.pdf", 1, "inválido"},
        {"missing logo", modelo, pasta + "sem-logo.png", pasta + "a.pdf", 1, "Logotipo do emitente não encontrado: " + pasta},
        {"folder that does not exist", modelo, "", pasta + "nao/existe/a.pdf", 1, "nao/existe/a.pdf"},
        {"format", modelo, "", pasta + "a.pdf", 2, "Formato de exportação não suportado: 2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        nfe.DanfeSettings.LogotipoEmitente = c.logo;
        try {
            nfe.ExportarDanfe("1", xml, c.modelo, c.formato, c.destino);
            ADD_FAILURE() << "exported";
        } catch (const edoc::EImpressao& e) {
            EXPECT_NE(e.Message().find(c.espera), std::string::npos) << e.Message();
        }
    }
    std::vector<std::string> sobras;
    for (const auto& f : std::filesystem::directory_iterator(pasta))
        if (f.path().filename().string()[0] == '.') sobras.push_back(f.path().string());
    EXPECT_TRUE(sobras.empty()) << sobras.front();
    EXPECT_FALSE(rtl::FileExists(pasta + "a.pdf"));
}

// The printing calls of the manager hand the document to the print system
// as a PDF, on the printer chosen; a printer that does not exist is named.
TEST_F(DanfeTest, PrintingSpoolsTheDocumentToThePrinterChosen) {
    TFilaDeImpressao fila(pasta);
    const std::string xml = NFeAutorizada(nfe, TNFeTexto{.itens = 1});
    nfe.ImprimirDanfe("1", xml, "", "DANFE_EXPEDICAO");
    EXPECT_NE(fila.Argumentos().find("-d\nDANFE_EXPEDICAO\n"), std::string::npos) << fila.Argumentos();
    EXPECT_EQ(fila.Trabalho().substr(0, 5), "%PDF-");

    edoc::TspdCTe cte;
    Configurar(cte);
    cte.DiretorioTemplates = PastaModelos();
    cte.ImprimirDACTE(CTeAutorizado(cte), "", "");
    EXPECT_EQ(fila.Argumentos().find("-d\n"), std::string::npos) << "an empty printer is the system's default";
    edoc::TspdMDFe mdfe;
    Configurar(mdfe);
    mdfe.DiretorioTemplates = PastaModelos();
    mdfe.ImprimirMDFe(MDFeAutorizado(mdfe), "", "DAMDFE");
    EXPECT_NE(fila.Trabalho().find("/Type /Page"), std::string::npos);

    try {
        nfe.ImprimirDanfe("1", xml, "", "INEXISTENTE");
        ADD_FAILURE() << "printed";
    } catch (const edoc::EImpressao& e) {
        EXPECT_NE(e.Message().find("INEXISTENTE"), std::string::npos) << e.Message();
    }
}

}  // namespace

// Phones as the parties' records hold them, printed as a Brazilian reads them.
TEST(FoneImpressoTest, AreaCodeTrunkPrefixAndServiceNumbers) {
    const std::pair<const char*, const char*> casos[] = {
        {"4133338800", "(41) 3333-8800"},        {"41999998888", "(41) 99999-8888"},
        {"04133338800", "(41) 3333-8800"},       {"041999998888", "(41) 99999-8888"},
        {"08007071234", "0800 707 1234"},        {"03003131234", "0300 313 1234"},
        {"33338800", "33338800"},                {"", ""},
    };
    for (const auto& [xml, visto] : casos) EXPECT_EQ(edoc::impresso::Fone(xml), visto) << xml;
}
