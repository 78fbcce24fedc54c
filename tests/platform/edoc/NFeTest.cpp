// NF-e and NFC-e: the module's TX2 through conversion, validation against
// the official schema and signature.
#include <gtest/gtest.h>

#include <cstdio>

#include "EdocFixtures.h"
#include "edoc/Components.h"
#include "edoc/Signature.h"
#include "edoc/Tx2.h"

using namespace edoc_test;

namespace {

const char* const kNs = "http://www.portalfiscal.inf.br/nfe";

struct NFeTest : ::testing::Test {
    void SetUp() override { Configurar(nfe); }
    std::string Assinada(const std::vector<std::string>& linhas) { return nfe.AssinarNota(nfe.ConverterLoteParaXml(Texto(linhas))); }
    edoc::TspdNFe nfe;
};

// One outbound sale and one inbound import in a batch, as the module sends
// them: every group of the builders lands where the schema puts it.
TEST_F(NFeTest, BatchOfTheModuleIsConvertedValidatedAndSigned) {
    std::vector<std::string> linhas = LinhasNFe();
    std::vector<std::string> entrada = LinhasNFe(TNFeTexto{.itens = 1, .numero = 124, .entrada = true});
    linhas.insert(linhas.begin(), {"Formato=tx2", "NumLote=77"});
    linhas.insert(linhas.end(), entrada.begin(), entrada.end());
    linhas.push_back("ignorarmodo=true");

    const std::string xml = Assinada(linhas);

    EXPECT_EQ(Valor(xml, "/n:enviNFe/n:idLote"), "77");
    ASSERT_EQ(Valores(xml, "//n:NFe").size(), 2u);
    EXPECT_EQ(Valores(xml, "//n:NFe/ds:Signature").size(), 2u);
    const std::string venda = "//n:NFe[1]/n:infNFe";
    EXPECT_EQ(Valor(xml, venda + "/@Id"), "NFe" + ChaveNFe());
    std::vector<std::string> grupos;
    for (int i = 1; i <= 6; ++i)
        grupos.push_back(Valor(xml, "local-name(" + venda + "/n:det[" + std::to_string(i) + "]/n:imposto/n:ICMS/*)"));
    EXPECT_EQ(grupos, (std::vector<std::string>{"ICMS00", "ICMS20", "ICMS51", "ICMS60", "ICMS40", "ICMS10"}));
    EXPECT_EQ(Valor(xml, venda + "/n:det[3]/n:imposto/n:ICMS/n:ICMS51/n:pDif"), "100.0000");
    EXPECT_EQ(Valor(xml, venda + "/n:det[2]/n:imposto/n:IPI/n:IPITrib/n:vIPI"), "125.00");
    EXPECT_EQ(Valor(xml, venda + "/n:det[3]/n:imposto/n:PIS/n:PISQtde/n:vAliqProd"), "0.1000");
    EXPECT_EQ(Valor(xml, venda + "/n:det[2]/n:prod/n:gCred/n:cCredPresumido"), "SP000001");
    EXPECT_EQ(Valor(xml, venda + "/n:det[1]/n:prod/n:detExport/n:exportInd/n:nRE"), "123456789012");
    EXPECT_EQ(Valores(xml, venda + "/n:det[6]/n:prod/n:comb/n:origComb").size(), 2u);
    EXPECT_EQ(Valores(xml, venda + "/n:cobr/n:dup").size(), 2u);
    EXPECT_EQ(Valor(xml, venda + "/n:cobr/n:fat/n:nFat"), "123");
    EXPECT_EQ(Valor(xml, venda + "/n:pag/n:detPag/n:card/n:tBand"), "01");
    EXPECT_EQ(Valor(xml, venda + "/n:pag/n:vTroco"), "0.00");
    EXPECT_EQ(Valor(xml, venda + "/n:infIntermed/n:idCadIntTran"), "LOJAVIRTUAL");
    EXPECT_EQ(Valor(xml, venda + "/n:infAdic/n:obsCont/@xCampo"), "Filial");
    EXPECT_EQ(Valor(xml, venda + "/n:transp/n:reboque/n:placa"), "XYZ9K87");
    EXPECT_EQ(Valor(xml, venda + "/n:ide/n:NFref/n:refNFe").size(), 44u);
    // Lines that are not layout fields leave no trace.
    EXPECT_EQ(Valores(xml, "//*[local-name()='impressora' or local-name()='Assunto']").size(), 0u);
    const std::string importacao = "//n:NFe[2]/n:infNFe";
    EXPECT_EQ(Valores(xml, importacao + "/n:dest/n:CNPJ").size(), 0u) << "empty CNPJ of a foreign recipient";
    EXPECT_EQ(Valor(xml, importacao + "/n:dest/n:idEstrangeiro"), "EXP001");
    EXPECT_EQ(Valores(xml, importacao + "/n:det/n:prod/n:DI/n:adi").size(), 2u);
    EXPECT_EQ(Valor(xml, importacao + "/n:det/n:imposto/n:II/n:vII"), "250.00");

    std::string motivo;
    EXPECT_TRUE(edoc::VerificarAssinatura(xml, &motivo, Ler(Certificados().autoridadePem))) << motivo;
    const std::string arquivo = PastaDosBinarios() + ChaveNFe() + "-nfe.xml";
    Gravar(arquivo, Extrair(xml, "//n:NFe[1]"));
    std::string saida;
    EXPECT_EQ(VerificarComXmlsec1(arquivo, kNs, "infNFe", &saida), 0) << saida;
}

TEST_F(NFeTest, TamperedDocumentFailsVerification) {
    const std::string xml = Assinada(LinhasNFe(TNFeTexto{.itens = 1}));
    const std::string alterado = [&] {
        std::string x = xml;
        auto p = x.find("<vNF>2500.00</vNF>");
        EXPECT_NE(p, std::string::npos);
        return x.replace(p, 18, "<vNF>1500.00</vNF>");
    }();
    std::string motivo;
    EXPECT_TRUE(edoc::VerificarAssinatura(xml, &motivo)) << motivo;
    EXPECT_FALSE(edoc::VerificarAssinatura(alterado, &motivo));
    EXPECT_NE(motivo.find("alterado"), std::string::npos) << motivo;
    const std::string arquivo = PastaDosBinarios() + "nfe-alterada.xml";
    Gravar(arquivo, Extrair(alterado, "//n:NFe"));
    EXPECT_NE(VerificarComXmlsec1(arquivo, kNs, "infNFe"), 0);
    std::remove(arquivo.c_str());  // only the signed samples stay beside the binaries
}

TEST_F(NFeTest, FieldNamesAreFoundWhateverTheirCase) {
    std::vector<std::string> linhas = LinhasNFe(TNFeTexto{.itens = 2});
    std::vector<std::string> maiusculas;
    for (const std::string& l : linhas) {
        auto eq = l.find('=');
        bool marcador = l.rfind("INCLUIR", 0) == 0 || l.rfind("SALVAR", 0) == 0;
        std::string nome = l.substr(0, eq);
        for (char& c : nome) c = char(std::toupper(static_cast<unsigned char>(c)));
        maiusculas.push_back(eq == std::string::npos || marcador ? l : nome + l.substr(eq));
    }
    EXPECT_EQ(nfe.ConverterLoteParaXml(Texto(maiusculas)), nfe.ConverterLoteParaXml(Texto(linhas)));
}

TEST_F(NFeTest, Layout310IsValidatedAgainstItsOwnSchema) {
    const std::string xml = Assinada(LinhasNFe(TNFeTexto{.versao = "3.10"}));
    EXPECT_EQ(Valor(xml, "//n:infNFe/@versao"), "3.10");
    EXPECT_EQ(Valores(xml, "//n:det/n:prod/n:cEAN").size(), 1u) << "an empty required value stays as an empty element";
    EXPECT_EQ(Valor(xml, "//n:det/n:prod/n:cEAN"), "");
    EXPECT_TRUE(edoc::VerificarAssinatura(xml));
}

// The recipient's document is a choice the schema requires: an empty foreign
// id, which its pattern takes, stands for a buyer abroad without one, and
// is left out beside any other document.
TEST_F(NFeTest, RecipientWithoutDocumentKeepsTheEmptyForeignId) {
    struct Caso {
        const char* nome;
        std::vector<std::string> documento;
        const char* cnpj;
        const char* cpf;
        const char* estrangeiro;
    };
    const char* const nada = "<ausente>";
    const Caso casos[] = {
        {"abroad without an id", {"CNPJ_E02=", "idEstrangeiro_E03a="}, nada, nada, ""},
        {"abroad with an id", {"CNPJ_E02=", "idEstrangeiro_E03a=EXP001"}, nada, nada, "EXP001"},
        {"a person at home", {"CNPJ_E02=", "CPF_E03=12345678909", "idEstrangeiro_E03a="}, nada, "12345678909", nada},
        {"a company at home", {"CNPJ_E02=98765432000198", "CPF_E03=", "idEstrangeiro_E03a="}, "98765432000198", nada, nada},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<std::string> linhas = LinhasNFe(TNFeTexto{.itens = 1, .numero = 124, .entrada = true});
        auto at = std::find(linhas.begin(), linhas.end(), "CNPJ_E02=");
        at = linhas.erase(at, at + 2);  // the import's CNPJ and foreign id
        linhas.insert(at, c.documento.begin(), c.documento.end());
        std::string xml;
        try {
            xml = Assinada(linhas);  // validated against the schema
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        EXPECT_EQ(Valor(xml, "//n:dest/n:CNPJ"), c.cnpj);
        EXPECT_EQ(Valor(xml, "//n:dest/n:CPF"), c.cpf);
        EXPECT_EQ(Valor(xml, "//n:dest/n:idEstrangeiro"), c.estrangeiro);
    }
}

// The ICMS group of an item follows from the values its fields take in the
// schema's enumerations (CST, CSOSN), and from the other fields written.
TEST_F(NFeTest, IcmsGroupIsChosenByTheSchema) {
    struct Caso {
        std::vector<std::string> icms;
        const char* grupo;
    };
    const Caso casos[] = {
        {{"orig_N11=0", "CST_N12=00", "modBC_N13=3", "vBC_N15=100.00", "pICMS_N16=18.0000", "vICMS_N17=18.00"}, "ICMS00"},
        {{"orig_N11=0", "CST_N12=30", "modBCST_N18=4", "vBCST_N21=100.00", "pICMSST_N22=18.0000", "vICMSST_N23=18.00"}, "ICMS30"},
        {{"orig_N11=1", "CST_N12=50"}, "ICMS40"},
        {{"orig_N11=0", "CST_N12=60", "vBCSTRet_N26=100.00", "pST_N26a=18.0000", "vICMSSTRet_N27=18.00",
          "vBCSTDest_N31=100.00", "vICMSSTDest_N32=12.00"},
         "ICMSST"},
        {{"orig_N11=0", "CST_N12=70", "modBC_N13=3", "pRedBC_N14=10.0000", "vBC_N15=90.00", "pICMS_N16=18.0000",
          "vICMS_N17=16.20", "modBCST_N18=4", "vBCST_N21=100.00", "pICMSST_N22=18.0000", "vICMSST_N23=1.80"},
         "ICMS70"},
        {{"orig_N11=0", "CST_N12=90", "modBC_N13=3", "vBC_N15=100.00", "pICMS_N16=18.0000", "vICMS_N17=18.00"}, "ICMS90"},
        {{"orig_N11=0", "CST_N12=90", "modBC_N13=3", "vBC_N15=100.00", "pICMS_N16=18.0000", "vICMS_N17=18.00",
          "modBCST_N18=4", "vBCST_N21=100.00", "pICMSST_N22=18.0000", "vICMSST_N23=0.00", "pBCOp_N25=100.0000", "UFST_N24=MG"},
         "ICMSPart"},
        {{"orig_N11=0", "CST_N12=02", "qBCMono_N37a=100.0000", "adRemICMS_N38=1.2000", "vICMSMono_N39=120.00"}, "ICMS02"},
        {{"orig_N11=0", "CSOSN_N12a=101", "pCredSN_N29=1.2500", "vCredICMSSN_N30=1.25"}, "ICMSSN101"},
        {{"orig_N11=0", "CSOSN_N12a=102"}, "ICMSSN102"},
        {{"orig_N11=0", "CSOSN_N12a=400"}, "ICMSSN102"},
        {{"orig_N11=0", "CSOSN_N12a=500"}, "ICMSSN500"},
        {{"orig_N11=0", "CSOSN_N12a=900", "modBC_N13=3", "vBC_N15=100.00", "pICMS_N16=18.0000", "vICMS_N17=18.00"},
         "ICMSSN900"},
    };
    for (const Caso& c : casos) {
        std::vector<std::string> linhas = LinhasNFe(TNFeTexto{.itens = 1});
        auto de = std::find(linhas.begin(), linhas.end(), "orig_N11=0");
        auto ate = std::find(de, linhas.end(), "cEnq_O06=999");
        de = linhas.erase(de, ate);
        linhas.insert(de, c.icms.begin(), c.icms.end());
        std::string xml;
        try {
            xml = Assinada(linhas);
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.grupo << ": " << e.what();
            continue;
        }
        EXPECT_EQ(Valor(xml, "local-name(//n:det/n:imposto/n:ICMS/*)"), c.grupo) << c.icms[1];
    }
}

TEST_F(NFeTest, FieldThatFitsNoChosenGroupIsRefusedNamingTheLine) {
    std::vector<std::string> linhas = LinhasNFe(TNFeTexto{.itens = 1});
    auto cst = std::find(linhas.begin(), linhas.end(), "CST_N12=00");
    linhas.insert(cst + 1, "pRedBC_N14=10.0000");  // a reduction with full taxation
    const int linha = int(std::find(linhas.begin(), linhas.end(), "pRedBC_N14=10.0000") - linhas.begin()) + 1;
    try {
        nfe.ConverterLoteParaXml(Texto(linhas));
        FAIL() << "accepted";
    } catch (const edoc::ETx2& e) {
        EXPECT_EQ(e.Linha(), linha);
        EXPECT_NE(e.Message().find("pRedBC_N14"), std::string::npos) << e.Message();
    }
}

TEST_F(NFeTest, WrongAccessKeyIsRefusedNamingTheLine) {
    const std::string chave = ChaveNFe();
    std::string errada = chave;
    errada[43] = char('0' + (chave[43] - '0' + 1) % 10);
    struct Caso {
        std::string campo, valor, motivo;
    };
    const Caso casos[] = {
        {"ID_A03=", "NFe" + errada, "dígito verificador"},
        {"ID_A03=", "NF" + chave, "inválido"},
        {"nNF_B08=", "124", "nNF"},
        {"cDV_B23=", std::string(1, errada[43]), "cDV"},
    };
    for (const Caso& c : casos) {
        std::vector<std::string> linhas = LinhasNFe(TNFeTexto{.itens = 1});
        Trocar(linhas, c.campo, c.campo + c.valor);
        try {
            nfe.ConverterLoteParaXml(Texto(linhas));
            ADD_FAILURE() << c.campo << c.valor << " accepted";
        } catch (const edoc::ETx2& e) {
            EXPECT_EQ(e.Linha(), 3) << e.Message();
            EXPECT_NE(e.Message().find(c.motivo), std::string::npos) << e.Message();
        }
    }
}

TEST_F(NFeTest, DocumentBreakingTheSchemaIsRefusedNamingTheElement) {
    struct Caso {
        const char* campo;
        std::string nova;
        const char* elemento;
    };
    const Caso casos[] = {
        {"cMunFG_B12=", "", "cMunFG"},               // a required element missing
        {"CEP_C13=", "CEP_C13=0100100", "CEP"},      // a value out of its pattern
        {"tpAmb_B24=", "tpAmb_B24=3", "tpAmb"},      // outside the enumeration
    };
    for (const Caso& c : casos) {
        std::vector<std::string> linhas = LinhasNFe(TNFeTexto{.itens = 1});
        Trocar(linhas, c.campo, c.nova);
        const std::string xml = nfe.ConverterLoteParaXml(Texto(linhas));
        try {
            nfe.AssinarNota(xml);
            ADD_FAILURE() << c.elemento << " accepted";
        } catch (const edoc::EEsquema& e) {
            EXPECT_NE(e.Message().find(c.elemento), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find("Rejeição"), std::string::npos) << e.Message();
        }
    }
}

TEST_F(NFeTest, NFCeCarriesTheConsumerQrCode) {
    edoc::TspdNFCe nfce;
    Configurar(nfce);
    const TNFeTexto o{.itens = 1, .numero = 501, .modelo = "65"};
    const std::string xml = nfce.ConverterLoteParaXml(Texto(LinhasNFe(o)));
    EXPECT_THROW(nfce.AssinarNota(xml), edoc::EConfiguracao) << "QR-code addresses are required";
    EXPECT_THROW(nfe.AssinarNota(xml), edoc::EConfiguracao) << "the NF-e component signs no NFC-e";

    nfce.UrlQrCode = "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode";
    nfce.UrlConsulta = "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta";
    const std::string assinado = nfce.AssinarNota(xml);
    EXPECT_EQ(Valor(assinado, "//n:NFe/n:infNFeSupl/n:qrCode"), nfce.UrlQrCode + "?p=" + ChaveNFe(o) + "|3|2");
    EXPECT_EQ(Valor(assinado, "local-name(//n:NFe/*[3])"), "Signature");
    EXPECT_TRUE(edoc::VerificarAssinatura(assinado));
}

// XML received as text brings no document type: no entity of it is expanded
// and nothing outside the text is read.
TEST_F(NFeTest, XmlWithDocumentTypeIsRefused) {
    const std::string xml = "<?xml version=\"1.0\"?><!DOCTYPE NFe [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                            "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">&x;</NFe>";
    try {
        nfe.AssinarNota(xml);
        FAIL() << "accepted";
    } catch (const edoc::EAssinatura& e) {
        EXPECT_NE(e.Message().find("DOCTYPE"), std::string::npos) << e.Message();
    }
    std::string motivo;
    EXPECT_FALSE(edoc::VerificarAssinatura(xml, &motivo));
    EXPECT_NE(motivo.find("DOCTYPE"), std::string::npos) << motivo;
}

}  // namespace
