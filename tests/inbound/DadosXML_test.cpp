// The XML import dialog on the ERP fixture: the XML store's set-up and
// request against a server of the test's own on 127.0.0.1, its error
// answers, the routing by layout version, the NF-e checks, the CT-e file and
// folder paths and the move to the backup folder. The mapping screens are
// stand-ins here: their own tests cover the load.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sys/fsuid.h>
#include <unistd.h>

#include "foundation/Aberturas.h"
#include "foundation/aberturas/MapeamentoXML.h"
#include "inbound/xmlimport/dados/U_Dados_XML_Novo.h"
#include "net/IdHTTP.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Finally.h"
#include "rtl/Registry.h"
#include "support/ErpFixture.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

namespace dados_xml_teste {

namespace fs = std::filesystem;

const char* const Chave = "35240312345678000190550010000045671000045673";

// A mapping screen that records what the dialog did to it.
class TelaFalsa : public vcl::TForm, public IMapeamentoXML {
public:
    TelaFalsa(rtl::TComponent* o, std::string versao) : vcl::TForm(o), versao_(std::move(versao)) {
        SetName("TelaFalsa");
    }
    vcl::TForm* Form() override { return this; }
    void CarregaXML(const std::string& t) override { texto = t; }
    void DefineDestino(double e, const std::string& uf) override { empresa = e, this->uf = uf; }
    void DefineChave(const std::string& c) override { chave = c; }
    void DefineEspecie(const std::string&) override {}
    void DefineFornecedor(double f) override { fornecedor = f; }
    void ExecutaWS(const std::string& e) override { especie = e; }
    std::string Emitente() override { return "12345678000190"; }
    std::string Destinatario() override { return destinatario; }
    void HabilitaDesabilitaImpostoEntradaAutomatico() override {}
    void CarregaDadosNotaFiscal() override {}

    std::string versao_, texto, uf, chave, especie;
    std::string destinatario = "99888777000166";
    double empresa = 0, fornecedor = 0;
};

struct Criadas {
    std::vector<std::string> versoes;  // "V2" / "V3" in creation order
    TelaFalsa* ultima = nullptr;
    std::string destinatario = "99888777000166";
};

std::string NFe(const char* versao) {
    return std::string("<?xml version=\"1.0\"?><nfeProc versao=\"") + versao +
           "\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe/></nfeProc>";
}
// A CT-e whose taker is the sender (`toma` "0") or the recipient ("3"), of
// these tax numbers; by default the company sends and takes it.
std::string CTe(const char* versao, const char* toma = "0", const std::string& remetente = "99888777000166",
                const std::string& destinatario = "11222333000144") {
    return std::string("<?xml version=\"1.0\"?><cteProc versao=\"") + versao +
           "\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><CTe><infCte><ide><toma3><toma>" + toma +
           "</toma></toma3></ide><rem><CNPJ>" + remetente + "</CNPJ></rem><dest><CNPJ>" + destinatario +
           "</CNPJ></dest></infCte></CTe><protCTe><infProt><chCTe>" + Chave + "</chCTe></infProt></protCTe></cteProc>";
}

class DadosXML : public testsupport::ErpTest {
protected:
    httplib::Server srv;
    std::thread servidor;
    int porta = 0;
    std::string resposta = NFe("4.00");
    std::vector<httplib::Request> pedidos;
    Criadas criadas;
    TF_Dados_XML_Novo* d = nullptr;
    fs::path pasta;
    std::string xdgAntes;

    void SetUp() override {
        pasta = fs::temp_directory_path() / ("dados_xml_" + std::to_string(::getpid()));
        fs::remove_all(pasta);
        fs::create_directories(pasta / "config");
        if (const char* x = std::getenv("XDG_CONFIG_HOME")) xdgAntes = x;
        setenv("XDG_CONFIG_HOME", (pasta / "config").c_str(), 1);

        porta = srv.bind_to_any_port("127.0.0.1");
        srv.Get("/ManagerAPIWeb/nfe/xml", [this](const httplib::Request& r, httplib::Response& res) {
            pedidos.push_back(r);
            res.set_content(resposta, "text/xml");
        });
        servidor = std::thread([this] { srv.listen_after_bind(); });
        while (!srv.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

        erp.Script(
            "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, CGC) "
            "VALUES (1, 'FRIGORIFICO DESTINO LTDA', 'SP', '99888777000166');"
            "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF, ATIVA) "
            "VALUES (500, 'FRIGORIFICO VALE DO BOI LTDA', '12345678000190', 'SP', 1);"
            "INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF) "
            "VALUES (300, 500, '12345678000190', 'FRIGORIFICO VALE DO BOI LTDA', 'SP');");
        erp.Exec(
            "INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, XML_HOST, XML_PORTA, XML_GRUPO, XML_USUARIO, XML_SENHA, "
            "EDOC_DELIMITADOR, IDENTIFICACAO_AMBIENTE_NFE) VALUES (1, '127.0.0.1', '" +
            std::to_string(porta) + "', 'GRP A', 'korva', 's3nha', ';', 1)");

        for (bool v3 : {false, true}) {
            auto fabrica = [this, v3](rtl::TComponent* o) -> IMapeamentoXML* {
                criadas.versoes.push_back(v3 ? "V3" : "V2");
                criadas.ultima = new TelaFalsa(o, v3 ? "V3" : "V2");
                criadas.ultima->destinatario = criadas.destinatario;
                return criadas.ultima;
            };
            if (v3)
                Aberturas::Registra<Aberturas::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(fabrica);
            else
                Aberturas::Registra<Aberturas::TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(fabrica);
        }
        erp.Ui().OnModal("TForm", [](vcl::TCustomForm& f) { f.Close(); });
        d = vcl::CreateForm<TF_Dados_XML_Novo>(vcl::Application, F_Dados_XML_Novo);
        // Opened for company 1, as the workspace does.
        d->codEmpresa = rtl::Variant(1.0);
    }

    void TearDown() override {
        if (F_Dados_XML_Novo) F_Dados_XML_Novo->Free();
        srv.stop();
        servidor.join();
        if (xdgAntes.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", xdgAntes.c_str(), 1);
        fs::remove_all(pasta);
    }

    // ImportaXML without the modal run: the set-up the dialog does first.
    void Prepara() {
        erp.Ui().OnModal("F_Dados_XML_Novo", [](vcl::TCustomForm& f) { f.Close(); });
        d->ImportaXML(nullptr, rtl::Variant(1.0));
    }
    void Escreve(const fs::path& p, const std::string& t) { rtl::WriteFileText(p.string(), t); }
};

// The six parameters are checked in order; each missing one has its text.
TEST_F(DadosXML, MissingParametersInOrder) {
    const char* colunas[] = {"XML_HOST", "XML_PORTA", "XML_GRUPO", "XML_USUARIO", "XML_SENHA", "EDOC_DELIMITADOR"};
    const char* textos[] = {"Atenção! Host não configurado!",    "Atenção! Porta não configurada!",
                            "Atenção! Grupo não configurado!",   "Atenção! Usuario não configurado!",
                            "Atenção! Senha não configurada!",   "Atenção! Delimitador não configurado!"};
    for (int i = 5; i >= 0; --i) {
        erp.Exec(std::string("UPDATE KORVA_NFE.PARAMETROS SET ") + colunas[i] + " = NULL");
        try {
            d->ImportaXML(nullptr, rtl::Variant(1.0));
            ADD_FAILURE() << "no exception for " << colunas[i];
        } catch (const rtl::Exception& e) {
            EXPECT_STREQ(e.what(), textos[i]);
        }
    }
    // A company without a parameter row is a missing host.
    EXPECT_THROW(d->ImportaXML(nullptr, rtl::Variant(2.0)), rtl::Exception);
}

TEST_F(DadosXML, ServerAddressKeepsAConfiguredScheme) {
    Prepara();
    EXPECT_EQ(d->ServerURL, "http://127.0.0.1:" + std::to_string(porta));
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET XML_HOST = '  http://127.0.0.1'");
    Prepara();
    EXPECT_EQ(d->ServerURL, "  http://127.0.0.1:" + std::to_string(porta));
    EXPECT_EQ(d->RGPTIPO->ItemIndex(), 0);
    d->FNotaEntradaNovo = true;
    Prepara();
    EXPECT_EQ(d->RGPTIPO->ItemIndex(), 1);
    EXPECT_FALSE(d->RGPTIPO->Enabled());
}

// The fetch: the key encoded into the query, the three headers and basic
// authentication; an answer with 3.10 and 4.00 goes to the newer screen,
// which gets the company, its state, the key and the supplier.
TEST_F(DadosXML, FetchesAndRoutesAnNFe) {
    Prepara();
    resposta = "|" + NFe("3.10") + "<x versao=\"4.00\"/>";
    d->edt_ChaveAcesso->SetText(std::string(Chave) + "&x=1");
    d->B_ImportaClick(d->B_Importa);
    ASSERT_EQ(pedidos.size(), 1u);
    const httplib::Request& r = pedidos[0];
    EXPECT_EQ(r.get_param_value("ChaveNota"), std::string(Chave) + "&x=1");
    EXPECT_FALSE(r.has_param("x"));
    EXPECT_EQ(r.get_param_value("grupo"), "GRP A");
    EXPECT_EQ(r.get_param_value("encode"), "true");
    EXPECT_EQ(r.get_header_value("encode"), "true");
    EXPECT_EQ(r.get_header_value("cnpj"), "99888777000166");
    EXPECT_EQ(r.get_header_value("grupo"), "GRP A");
    EXPECT_EQ(r.get_header_value("Authorization"), "Basic a29ydmE6czNuaGE=");  // korva:s3nha
    EXPECT_EQ(r.version, "HTTP/1.0");
    ASSERT_EQ(criadas.versoes, std::vector<std::string>{"V3"});
    EXPECT_EQ(d->TelaCriada(), nullptr);  // released after its modal run
}

TEST_F(DadosXML, VersionsAndChecksOfAnNFe) {
    Prepara();
    d->edt_ChaveAcesso->SetText(Chave);
    resposta = NFe("3.10");
    TelaFalsa* tela = nullptr;
    erp.Ui().OnModal("TForm", [&](vcl::TCustomForm& f) {
        tela = dynamic_cast<TelaFalsa*>(&f);
        EXPECT_EQ(tela->fornecedor, 300);
        EXPECT_EQ(tela->empresa, 1);
        EXPECT_EQ(tela->uf, "SP");
        EXPECT_EQ(tela->chave, Chave);
        EXPECT_EQ(tela->especie, "NFE");
        f.Close();
    });
    d->B_ImportaClick(d->B_Importa);
    EXPECT_EQ(criadas.versoes, std::vector<std::string>{"V2"});
    ASSERT_NE(tela, nullptr);

    // Another recipient: refused in production, accepted elsewhere.
    criadas.destinatario = "11111111000111";
    erp.Ui().ClearLog();
    d->B_ImportaClick(d->B_Importa);
    EXPECT_TRUE(erp.Ui().Shown("CNPJ do Destinatário da Nota não confere com a Empresa selecionada."));
    EXPECT_EQ(d->TelaCriada(), nullptr);
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 2");
    Prepara();
    erp.Ui().ClearLog();
    d->edt_ChaveAcesso->SetText(Chave);
    d->B_ImportaClick(d->B_Importa);
    EXPECT_FALSE(erp.Ui().Shown("CNPJ do Destinatário"));
    EXPECT_EQ(criadas.versoes.size(), 3u);

    // An unknown supplier.
    erp.Exec("DELETE FROM KORVA_MAT.FORNECEDOR");
    erp.Ui().ClearLog();
    d->B_ImportaClick(d->B_Importa);
    EXPECT_TRUE(erp.Ui().Shown("Fornecedor não cadastrado"));

    // The unsupported version: the warning, then the box with the abort.
    resposta = NFe("1.10");
    erp.Ui().ClearLog();
    EXPECT_THROW(d->B_ImportaClick(d->B_Importa), rtl::EAbort);
    ASSERT_GE(erp.Ui().Log().size(), 2u);
    EXPECT_NE(erp.Ui().Log()[0].text.find("Versão de XML não suportada!"), std::string::npos);
    EXPECT_EQ(erp.Ui().Log()[1].caption, "Erro ao importar XML");
    EXPECT_EQ(erp.Ui().Log()[1].text, "Operation aborted");
}

// In production the recipient is the company by its digits: the plant's
// CGC is stored punctuated, the document's is digits only.
TEST_F(DadosXML, TheRecipientIsTheCompanyWhateverItsPunctuation) {
    struct Caso {
        const char* Cgc;           // as KORVA_FIS.EMPRESA stores it
        const char* Destinatario;  // as the document writes it
        bool Aceita;
    } casos[] = {
        {"99.888.777/0001-66", "99888777000166", true},
        {"99888777000166", "99888777000166", true},
        {"99.888.777/0001-66", "99888777000167", false},
    };
    for (const Caso& c : casos) {
        erp.Exec(std::string("UPDATE KORVA_FIS.EMPRESA SET CGC = '") + c.Cgc + "'");
        criadas.destinatario = c.Destinatario;
        Prepara();
        d->edt_ChaveAcesso->SetText(Chave);
        bool mostrou = false;
        erp.Ui().OnModal("TForm", [&](vcl::TCustomForm& f) {
            mostrou = true;
            f.Close();
        });
        erp.Ui().ClearLog();
        d->B_ImportaClick(d->B_Importa);
        EXPECT_EQ(mostrou, c.Aceita) << c.Cgc << " / " << c.Destinatario;
        EXPECT_EQ(erp.Ui().Shown("CNPJ do Destinatário da Nota não confere com a Empresa selecionada."), !c.Aceita)
            << c.Cgc << " / " << c.Destinatario;
        EXPECT_EQ(d->TelaCriada(), nullptr);
    }
}

// An NF-e 2.00 goes to the oldest screen, which reads the dialog's company,
// kind and key and leaves the recipient with it.
TEST_F(DadosXML, AnNFe200OpensTheOldestScreen) {
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 2");
    Prepara();
    resposta = rtl::ReadFileText(std::string(FAT_SOURCE_DIR) + "/tests/xmlbinding/nfe_v200/data/nfe200_autorizada.xml");
    d->edt_ChaveAcesso->SetText(std::string(" ") + Chave + " ");
    int mostradas = 0;
    erp.Ui().OnModal("TF_Nota_Entrada_DE_PARA_Produtos", [&](vcl::TCustomForm& f) {
        auto& t = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos&>(f);
        ++mostradas;
        EXPECT_EQ(t.ChaveNFe(), Chave);
        EXPECT_EQ(t.codigo_fornecedor, 300);
        f.Close();
    });
    d->B_ImportaClick(d->B_Importa);
    EXPECT_EQ(mostradas, 1);
    EXPECT_FALSE(d->CNPJDestinatario.empty());
    EXPECT_TRUE(criadas.versoes.empty());
    EXPECT_EQ(d->TelaCriada(), nullptr);
}

TEST_F(DadosXML, ExistingNoteStopsTheImport) {
    erp.Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
             "CHAVE_ACESSO_NFE) VALUES (1, 1, 4567, '" + std::string(Chave) + "')");
    Prepara();
    d->edt_ChaveAcesso->SetText(Chave);
    d->B_ImportaClick(d->B_Importa);
    ASSERT_NE(erp.Ui().Last(), nullptr);
    EXPECT_EQ(erp.Ui().Last()->text.rfind(
                  "Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\rDocumento: 4567\r",
                  0),
              0u);
    EXPECT_EQ(d->TelaCriada(), nullptr);
}

// The store's error answers: handle-not-found as the eleven-line warning and
// raised; otherwise what follows the first two delimited fields.
TEST_F(DadosXML, ErrorAnswersOfTheStore) {
    Prepara();
    d->edt_ChaveAcesso->SetText(Chave);
    resposta = "Erro|EspdManNFeHandleNotFoundException|nada";
    erp.Ui().ClearLog();
    try {
        d->B_ImportaClick(d->B_Importa);
        ADD_FAILURE();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Nota Fiscal não encontrada! \r\nPor favor, verifique estes passos:", 0),
                  0u);
    }
    ASSERT_EQ(erp.Ui().Log().size(), 2u);
    EXPECT_EQ(erp.Ui().Log()[0].type, vcl::mtWarning);
    EXPECT_NE(erp.Ui().Log()[0].text.find("5) Tente novamente."), std::string::npos);
    resposta = "java.lang.Exception;500;Grupo GRP A sem acesso;fim";
    erp.Ui().ClearLog();
    try {
        d->B_ImportaClick(d->B_Importa);
        ADD_FAILURE();
    } catch (const rtl::Exception& e) {
        EXPECT_STREQ(e.what(), "Grupo GRP A sem acesso;fim");
    }
    EXPECT_TRUE(criadas.versoes.empty());
}

// A CT-e from a file: ".xml" added, a missing file refused, a DTD refused,
// a broken one refused with the reason, the line and its text.
TEST_F(DadosXML, CTeFromAFile) {
    d->RGPTIPO->SetItemIndex(1);
    d->rdgTipoDocumentoClick(d->RGPTIPO);
    Escreve(pasta / "cte.xml", CTe("3.00"));
    d->edt_ChaveAcesso->SetText((pasta / "cte").string());
    d->B_ImportaClick(d->B_Importa);
    EXPECT_EQ(d->edt_ChaveAcesso->Text(), (pasta / "cte.xml").string());
    EXPECT_EQ(criadas.versoes, std::vector<std::string>{"V3"});
    Escreve(pasta / "cte.xml", CTe("2.00"));
    d->B_ImportaClick(d->B_Importa);
    EXPECT_EQ(criadas.versoes.back(), "V2");

    d->edt_ChaveAcesso->SetText((pasta / "outro.xml").string());
    erp.Ui().ClearLog();
    d->B_ImportaClick(d->B_Importa);
    ASSERT_NE(erp.Ui().Last(), nullptr);
    EXPECT_EQ(erp.Ui().Last()->text, "Arquivo Inexistente !");

    Escreve(pasta / "dtd.xml", "<?xml version=\"1.0\"?><!DOCTYPE cteProc [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                               "<cteProc versao=\"&e;\" xmlns=\"http://www.portalfiscal.inf.br/cte\"/>");
    d->edt_ChaveAcesso->SetText((pasta / "dtd.xml").string());
    erp.Ui().ClearLog();
    EXPECT_THROW(d->B_ImportaClick(d->B_Importa), std::exception);
    ASSERT_NE(erp.Ui().Last(), nullptr);
    EXPECT_EQ(erp.Ui().Last()->caption, "Erro ao Recuperar XML do Cte! ");
    EXPECT_EQ(criadas.versoes.size(), 2u);

    Escreve(pasta / "quebrado.xml", "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\">\n<CTe>\n</cteProc>");
    d->edt_ChaveAcesso->SetText((pasta / "quebrado.xml").string());
    erp.Ui().ClearLog();
    EXPECT_THROW(d->B_ImportaClick(d->B_Importa), std::exception);
    ASSERT_NE(erp.Ui().Last(), nullptr);
    EXPECT_EQ(erp.Ui().Last()->caption, "Erro ao Recuperar XML do Cte! ");
    EXPECT_EQ(erp.Ui().Last()->text,
              "Opening and ending tag mismatch: CTe line 2 and cteProc\r\nLine: 3\r\n</cteProc>");
    EXPECT_EQ(criadas.versoes.size(), 2u);
}

// Only the CT-e the company takes is its freight: one the customer takes,
// the company only its sender, is refused from a file and from a folder
// before any screen is made.
TEST_F(DadosXML, ACTeTheCompanyDoesNotTakeIsRefused) {
    const fs::path origem = pasta / "tomador";
    fs::create_directories(origem);
    const std::string arquivo = (origem / ("cte_" + std::string(Chave) + ".xml")).string();
    const std::string recusa =
        "Não é permitido importar a chave " + std::string(Chave) + " Tomador diferente da empresa selecionada";
    for (int importacao : {0, 1}) {
        d->RGPTIPO->SetItemIndex(1);
        d->RGTipoImportacao->SetItemIndex(importacao);
        d->rdgTipoDocumentoClick(d->RGPTIPO);
        d->edtCaminhoBackup->SetText((pasta / "backup").string());
        d->edtChaveAcesso->SetText(Chave);
        Escreve(arquivo, CTe("3.00", "3", "99888777000166", "11222333000144"));
        d->edt_ChaveAcesso->SetText(importacao == 0 ? arquivo : origem.string());
        erp.Ui().ClearLog();
        d->B_ImportaClick(d->B_Importa);
        EXPECT_TRUE(criadas.versoes.empty()) << importacao;
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{recusa}) << importacao;
        EXPECT_TRUE(fs::exists(arquivo)) << importacao;
        // Taken by the company as its recipient, it goes to its screen.
        Escreve(arquivo, CTe("3.00", "3", "11222333000144", "99888777000166"));
        erp.Ui().OnModal("TForm", [](vcl::TCustomForm& f) { f.Close(); });
        erp.Ui().ClearLog();
        d->B_ImportaClick(d->B_Importa);
        EXPECT_EQ(criadas.versoes, std::vector<std::string>{"V3"}) << importacao;
        for (const std::string& t : erp.Ui().Texts()) ADD_FAILURE() << t;
        criadas.versoes.clear();
    }
}

// The demo's CT-e 1.04 is taken by the demo company (toma4), so the walk
// through "Dados XML" reaches its screen and is not refused as another's.
TEST_F(DadosXML, TheDemoCTeIsTakenByTheDemoCompany) {
    erp.Exec("UPDATE KORVA_FIS.EMPRESA SET CGC = '60.701.190/0001-04' WHERE CODIGO_EMPRESA = 1");
    erp.Script("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF, ATIVA) "
               "VALUES (501, 'TRANSPORTES DO FRIGORIFICO LTDA', '44990011000155', 'SP', 1);"
               "INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF) "
               "VALUES (301, 501, '44990011000155', 'TRANSPORTES DO FRIGORIFICO LTDA', 'SP');");
    d->RGPTIPO->SetItemIndex(1);
    d->RGTipoImportacao->SetItemIndex(0);
    d->rdgTipoDocumentoClick(d->RGPTIPO);
    d->edtCaminhoBackup->SetText((pasta / "backup").string());
    d->edt_ChaveAcesso->SetText(std::string(FAT_SOURCE_DIR) + "/src/erpdb/demo/99zze_cte104_transportadora.xml");
    int mostradas = 0;
    erp.Ui().OnModal("TF_Nota_Entrada_DE_PARA_Produtos", [&](vcl::TCustomForm& f) {
        ++mostradas;
        f.Close();
    });
    erp.Ui().ClearLog();
    d->B_ImportaClick(d->B_Importa);
    EXPECT_EQ(mostradas, 1);
    for (const std::string& t : erp.Ui().Texts()) ADD_FAILURE() << t;
}

// The screen gets the access key only where the dialog knows it: the NF-e's
// field, the key a folder was searched for; a CT-e's file gives none.
TEST_F(DadosXML, TheScreenGetsTheKeyOnlyWhereItIsKnown) {
    const fs::path origem = pasta / "entrada";
    fs::create_directories(origem);
    Escreve(origem / ("cte_" + std::string(Chave) + ".xml"), CTe("3.00"));
    struct Caso {
        int Tipo, Importacao;  // RGPTIPO, RGTipoImportacao
        std::string Campo, ChaveCampo, Esperada;
    } casos[] = {
        {0, 0, std::string(" ") + Chave + " ", "", Chave},
        {1, 1, origem.string(), Chave, Chave},
        {1, 0, (origem / ("cte_" + std::string(Chave) + ".xml")).string(), "", ""},
    };
    for (const Caso& c : casos) {
        if (c.Tipo == 0) Prepara();
        d->RGPTIPO->SetItemIndex(c.Tipo);
        d->RGTipoImportacao->SetItemIndex(c.Importacao);
        d->edt_ChaveAcesso->SetText(c.Campo);
        d->edtChaveAcesso->SetText(c.ChaveCampo);
        d->edtCaminhoBackup->SetText((pasta / "backup").string());
        std::string chave = "(not shown)";
        erp.Ui().OnModal("TForm", [&](vcl::TCustomForm& f) {
            chave = dynamic_cast<TelaFalsa&>(f).chave;
            f.Close();
        });
        erp.Ui().ClearLog();
        d->B_ImportaClick(d->B_Importa);
        EXPECT_EQ(chave, c.Esperada) << c.Campo;
        for (const std::string& t : erp.Ui().Texts()) ADD_FAILURE() << t;
    }
}

// A CT-e from a folder: the key of 44, the last matching file, and the move
// after posting (nothing in file mode or once the file is gone).
TEST_F(DadosXML, CTeFromAFolderAndItsMove) {
    d->RGPTIPO->SetItemIndex(1);
    d->rdgTipoDocumentoClick(d->RGPTIPO);
    d->RGTipoImportacao->SetItemIndex(1);
    d->RGTipoImportacaoClick(d->RGTipoImportacao);
    const fs::path origem = pasta / "entrada", backup = pasta / "backup" / "cte";
    fs::create_directories(origem);
    d->edt_ChaveAcesso->SetText(origem.string());
    d->edtCaminhoBackup->SetText(backup.string());
    for (const std::string& chave : {std::string(Chave).substr(1), std::string(Chave) + "1"}) {
        d->edtChaveAcesso->SetText(chave);
        erp.Ui().ClearLog();
        d->B_ImportaClick(d->B_Importa);
        ASSERT_NE(erp.Ui().Last(), nullptr);
        EXPECT_EQ(erp.Ui().Last()->text, "Informe uma chave válida! Por favor Verifique!");
    }
    d->edtChaveAcesso->SetText(Chave);
    erp.Ui().ClearLog();
    d->B_ImportaClick(d->B_Importa);
    EXPECT_EQ(erp.Ui().Last()->text, "Arquivo xml não encontrado!");

    Escreve(origem / ("a_" + std::string(Chave) + ".xml"), CTe("3.00"));
    Escreve(origem / ("b_" + std::string(Chave) + ".xml"), CTe("2.00"));
    Escreve(origem / "c.xml", CTe("3.00"));
    const std::vector<std::string> ordem = rtl::ListFolder((origem / "*.xml").string());
    std::string ultima;
    for (const std::string& n : ordem)
        if (n.find(Chave) != std::string::npos) ultima = n;
    // The screen cancelled: its file stays for the next import, and a later
    // posting elsewhere does not move it.
    d->B_ImportaClick(d->B_Importa);
    EXPECT_EQ(criadas.versoes.back(), ultima[0] == 'b' ? "V2" : "V3");
    EXPECT_TRUE(fs::is_directory(backup));
    d->moverXML();
    EXPECT_TRUE(fs::exists(origem / ultima));
    EXPECT_FALSE(fs::exists(backup / ultima));

    // Posted: the screen's posting moves the file while it runs.
    std::string importado;
    erp.Ui().OnModal("TForm", [&](vcl::TCustomForm& f) {
        importado = d->ArquivoImportadoPasta;
        d->moverXML();
        f.Close();
    });
    d->B_ImportaClick(d->B_Importa);
    EXPECT_EQ(importado, ultima);
    EXPECT_FALSE(fs::exists(origem / ultima));
    EXPECT_EQ(rtl::ReadFileText((backup / ultima).string()), ultima[0] == 'b' ? CTe("2.00") : CTe("3.00"));
    EXPECT_TRUE(fs::exists(origem / "c.xml"));
    EXPECT_EQ(fs::exists(origem / ("a_" + std::string(Chave) + ".xml")), ultima[0] == 'b');
    // Gone from the source: nothing more to do.
    EXPECT_NO_THROW(d->moverXML());
    // The folders were remembered for the next time; leaving the key field
    // remembers the source folder too, never the key.
    d->edt_ChaveAcessoExit(d->edt_ChaveAcesso);
    d->edtCaminhoBackupExit(d->edtCaminhoBackup);
    d->edtChaveAcesso->OnExit(d->edtChaveAcesso);
    rtl::TRegistry r;
    ASSERT_TRUE(r.OpenKey("Software\\Quivelor\\preferencias\\NotaEntradaImportacaoXML", false));
    EXPECT_EQ(r.ReadString("caminho"), origem.string());
    EXPECT_EQ(r.ReadString("caminhoBackup"), backup.string());

    // File mode leaves a file in its place.
    Escreve(origem / ("b_" + std::string(Chave) + ".xml"), CTe("2.00"));
    erp.Ui().OnModal("TForm", [&](vcl::TCustomForm& f) {
        importado = d->ArquivoImportadoPasta;
        d->RGTipoImportacao->SetItemIndex(0);
        d->moverXML();
        f.Close();
    });
    d->B_ImportaClick(d->B_Importa);
    ASSERT_FALSE(importado.empty());
    EXPECT_TRUE(fs::exists(origem / importado));

    // A file that does not load is not left for a later move either.
    const fs::path outra = pasta / "outra";
    fs::create_directories(outra);
    const std::string quebrado = "q_" + std::string(Chave) + ".xml";
    Escreve(outra / quebrado, "<?xml version=\"1.0\"?><cteProc versao=");
    d->RGTipoImportacao->SetItemIndex(1);
    d->edt_ChaveAcesso->SetText(outra.string());
    d->edtChaveAcesso->SetText(Chave);
    EXPECT_THROW(d->B_ImportaClick(d->B_Importa), std::exception);
    d->moverXML();
    EXPECT_TRUE(fs::exists(outra / quebrado));
}

// A posted CT-e whose file cannot leave a read-only source folder: it is
// copied to the backup folder all the same, and the clerk is told that it
// stays where the next folder import would find it again.
TEST_F(DadosXML, AMoveThatCannotRemoveTheSourceWarns) {
    d->RGPTIPO->SetItemIndex(1);
    d->rdgTipoDocumentoClick(d->RGPTIPO);
    d->RGTipoImportacao->SetItemIndex(1);
    d->RGTipoImportacaoClick(d->RGTipoImportacao);
    const fs::path origem = pasta / "somente_leitura", backup = pasta / "backup";
    const std::string nome = "a_" + std::string(Chave) + ".xml";
    fs::create_directories(origem);
    Escreve(origem / nome, CTe("3.00"));
    d->edt_ChaveAcesso->SetText(origem.string());
    d->edtCaminhoBackup->SetText(backup.string());
    d->edtChaveAcesso->SetText(Chave);
    erp.Ui().OnModal("TForm", [&](vcl::TCustomForm& f) {
        fs::permissions(origem, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        fs::permissions(backup, fs::perms::all);
        // Root ignores the folder's mode: the move runs as an ordinary user.
        const bool raiz = ::geteuid() == 0;
        if (raiz) ::setfsuid(65534), ::setfsgid(65534);
        rtl::TFinally volta([&] {
            if (raiz) ::setfsuid(0), ::setfsgid(0);
            fs::permissions(origem, fs::perms::all);
        });
        d->moverXML();
        f.Close();
    });
    erp.Ui().ClearLog();
    d->B_ImportaClick(d->B_Importa);
    EXPECT_TRUE(fs::exists(origem / nome));
    EXPECT_EQ(rtl::ReadFileText((backup / nome).string()), CTe("3.00"));
    std::vector<vcl::DialogRecord> avisos;
    for (const vcl::DialogRecord& r : erp.Ui().Log())
        if (r.kind != vcl::DialogKind::ModalForm) avisos.push_back(r);
    ASSERT_EQ(avisos.size(), 1u) << ::testing::PrintToString(erp.Ui().Texts());
    EXPECT_EQ(avisos[0].type, vcl::mtWarning);
    EXPECT_EQ(avisos[0].text, "Não foi possível remover o arquivo " + (origem / nome).string() +
                                  " da pasta de origem! Por favor Verifique!");
}

TEST_F(DadosXML, DeveloperModeAndTextCleaning) {
    vcl::Word k = 77;
    d->FormKeyDown(d, k, {vcl::ssShift, vcl::ssCtrl});
    EXPECT_TRUE(d->vAtivaModoDesenvolvedor);
    EXPECT_EQ(d->Caption(), "Dados XML - Modo Desenvolvedor Ativado");
    d->FormKeyDown(d, k, {vcl::ssShift, vcl::ssCtrl, vcl::ssAlt});
    EXPECT_TRUE(d->vAtivaModoDesenvolvedor);
    d->FormKeyDown(d, k, {vcl::ssShift, vcl::ssCtrl});
    EXPECT_EQ(d->Caption(), "Dados XML");
    EXPECT_EQ(TF_Dados_XML_Novo::retiraCaracteres("  Ação & Preço° 50% #1 @casa*  "), "Acao e Preco 50e e1 acasa");
}

}  // namespace dados_xml_teste
