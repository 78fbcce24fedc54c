// The DACTE, the DAMDFE and the DANFCE of authorised documents: their key
// texts, the key's bar code and the QR code read back, the contingency
// print of a CT-e, and the kinds each component refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ImpressaoFixtures.h"
#include "edoc/Components.h"

using namespace edoc_test;

namespace {

std::string Pasta() { return PastaDoTeste(::testing::UnitTest::GetInstance()->current_test_info()->name()); }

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
    edoc::TspdCTe cte;
    Configurar(cte);
    cte.DiretorioTemplates = PastaModelos();
    const std::string pasta = Pasta();
    std::vector<std::string> palavras;
    std::string fisco;
    for (int i = 1; fisco.size() < 590; ++i) {
        palavras.push_back("FISCO" + std::to_string(1000 + i));
        fisco += (fisco.empty() ? "" : " ") + palavras.back();
    }
    std::vector<std::string> linhas = LinhasCTe();
    Trocar(linhas, "infAdFisco_267=", "infAdFisco_267=" + fisco);
    const std::string xml = CTeAutorizado(cte, linhas);
    ValidarNoEsquema(xml, "cte_4.00/procCTe_v4.00.xsd");

    const std::string pdf = pasta + "dacte.pdf";
    cte.ExportarDACTEParaPDF(xml, "", pdf, 1);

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
                           "33.444.555/0001-66", "85,50", "SAO PAULO", "RJ", "LAC0001, LAC0002",
                           "3524 0112 3456 7800 0190 5700 1000 0045 6710 0084 5677",
                           "3524 0112 3456 7800 0190 5500 1000 0001 2411 0000 1247", "ROMANEIO 555",
                           "135240000012345 - 15/01/2024 08:31:02"});
    LerCodigos(pdf, pasta + "damdfe", ChaveMDFe(), mdfe.UrlQrCode + "?chMDFe=" + ChaveMDFe() + "&tpAmb=2", "damdfe.png");
}

TEST(DanfceTest, ReceiptIsAsLongAsItsItemsAndCarriesTheConsumerQrCode) {
    edoc::TspdNFCe nfce;
    Configurar(nfce);
    nfce.DiretorioTemplates = PastaModelos();
    nfce.UrlQrCode = "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode";
    nfce.UrlConsulta = "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta";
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

}  // namespace
