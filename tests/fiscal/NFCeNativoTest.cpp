// The native screen's coupon routines under its own names, over the
// document-manager peer: what its resolve logs of the answer (the manager
// logs the reason) and the checks before a send, both told at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EdocTextos.h"
#include "ManagerFixture.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Programas.h"
#include "rtl/Files.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "vcl/DBCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/ScriptedUi.h"

namespace {

class NFCeNativo : public mgrtest::ManagerTest {
protected:
    void SetUp() override {
        rtl::SetClock({});
        ManagerTest::SetUp();
        const std::string url = peer->Url("api");
        erp.Script("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, CGC, UF) VALUES (1, '12.345.678/0001-90', 'SP');"
                   "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, CGC, UF) VALUES (2, '98.765.432/0001-10', 'SP');"
                   "INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_DELIMITADOR) VALUES (2, 'N', '|');"
                   "INSERT INTO KORVA_PDV.EMPRESA (CODIGO_EMPRESA, CGC, UF) VALUES (1, '12.345.678/0001-90', 'SP');"
                   "INSERT INTO KORVA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, FORMA_IMPRESSAO) "
                   "VALUES (3, 1, 1, 'L')");
        erp.Exec("INSERT INTO KORVA_PDV.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, EDOC_USUARIO, "
                 "EDOC_SENHA, EDOC_DELIMITADOR) VALUES (1, '127.0.0.1', '" + url.substr(url.rfind(':') + 1) + "', '" +
                 mgrtest::kGrupo + "', '" + mgrtest::kUsuario + "', '" + mgrtest::kSenha + "', '|')");
        erp.Exec(mgrtest::ParametrosDoManager(*peer, 1));
        f = dynamic_cast<TF_eDoc*>(U_ControleTipoDocumento::criarTelaEdoc(0, 1));
        n = dynamic_cast<TF_eDoc_Nativo*>(U_ControleTipoDocumento::criarTelaEdoc(0, 2));
        ASSERT_NE(f, nullptr);
        ASSERT_NE(n, nullptr);
        f->setarParametrosEDocNFCe(1, tcDBE, 3, oePDV);
        n->setarParametrosEDocNFCe(1, tcDBE, oePDV, 3);
    }
    void TearDown() override {
        if (n) n->Free();
        if (f) f->Free();
        for (const auto& failure : erp.Ui().Failures()) ADD_FAILURE() << failure;
        ManagerTest::TearDown();
    }
    void Cupom(double id, const std::string& situacao, const std::string& chave = "") {
        erp.Exec("INSERT INTO KORVA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, SITUACAO, NUMERO_CUPOM, "
                 "TIPO_EMISSAO_NFCE, CHAVE_ACESSO) VALUES (" + rtl::FloatToStr(id) + ", 1, 3, '" + situacao + "', " +
                 rtl::FloatToStr(id) + ", 1, '" + chave + "')");
    }
    std::string Valor(const std::string& sql) {
        db::TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add(sql);
        q.Open();
        return q.Fields(0).AsString();
    }
    // A coupon's document the server registered in contingency; its key.
    std::string Registrada(double id, long lote) {
        peer->SetModo("nfce", "FSDA");
        rtl::TStringList campos;
        campos.Add("arquivo=" + U_KORVA::CodificaURL(mgrtest::LoteNFe(lote, 800 + lote, "65")));
        n->validaException(n->Post("/ManagerAPIWeb/nfce/envia", campos));
        const std::string chave = rtl::Trim(
            n->Get("/ManagerAPIWeb/nfce/consulta?Campos=chave&Visao=TspdNFCe&Filtro=lote=" + std::to_string(lote)));
        peer->SetModo("nfce", "NORMAL");
        Cupom(id, "P", chave);
        return chave;
    }

    testsupport::ErpDatabase erp;
    TF_eDoc* f = nullptr;
    TF_eDoc_Nativo* n = nullptr;
};

// After the outcome is applied the native screen logs the situation's text,
// the manager the server's reason; both authorise the coupon alike.
TEST_F(NFCeNativo, TheResolveLogsTheSituationsTextOnTheNativeScreen) {
    const std::string autorizada = Valor("SELECT KORVA_PDV.DESCRICAO_SITUACAO('A') FROM DUAL");
    ASSERT_FALSE(autorizada.empty());
    const std::string chaveNativa = Registrada(9101, 61);
    const std::string chaveManager = Registrada(9102, 62);

    vcl::TRxDBRichEdit nativa(nullptr), manager(nullptr);
    std::string resposta;
    n->ResolverNFCe(chaveNativa, &nativa, resposta, teNFCE, 9101);
    EXPECT_NE(resposta, "");
    EXPECT_NE(f->ResolverNFCe(9102, chaveManager, &manager, teNFCE), "");
    for (double id : {9101.0, 9102.0})
        EXPECT_EQ(Valor("SELECT SITUACAO FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = " + rtl::FloatToStr(id)), "A") << id;

    // The line before the closing dashes.
    auto outcome = [](const vcl::TRxDBRichEdit& fita) {
        return fita.Lines.Count() >= 2 ? fita.Lines[fita.Lines.Count() - 2] : std::string();
    };
    EXPECT_EQ(outcome(nativa), "   " + autorizada) << nativa.Lines.Text();
    EXPECT_EQ(outcome(manager), "   Autorizado o uso da NFCe") << manager.Lines.Text();
}

// Each screen names the coupon's kind in the fita its own way: the native
// one says "NFe" only for the NF-e of a coupon, the manager "NFCe" only for
// the NFC-e; resolving, discarding and cancelling alike.
TEST_F(NFCeNativo, EachScreenNamesTheCouponsKindInItsFita) {
    Cupom(9301, "D");
    const struct {
        bool nativa;
        TTipoEnvioNFCe tipo;
        const char* palavra;
    } casos[] = {{true, teNFCE, "NFCe"},  {true, TeNFE, "NFe"},  {true, TeCFE, "NFCe"},
                 {false, teNFCE, "NFCe"}, {false, TeNFE, "NFe"}, {false, TeCFE, "NFe"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.nativa ? "native " : "manager ") + c.palavra + " " + std::to_string(int(c.tipo)));
        vcl::TRxDBRichEdit resolve(nullptr), descarte(nullptr), cancela(nullptr);
        std::string resposta;
        // Only the lines before the server's answer are read here.
        try {
            c.nativa ? n->ResolverNFCe("K", &resolve, resposta, c.tipo, 9301) : (void)f->ResolverNFCe(9301, "K", &resolve, c.tipo);
        } catch (const std::exception&) {}
        try {
            c.nativa ? n->DescartarNFCe("K", &descarte, c.tipo, 9301) : f->DescartarNFCe(9301, "K", &descarte, c.tipo);
        } catch (const std::exception&) {}
        c.nativa ? n->CancelarNFCe("K", "Cliente desistiu da compra", c.tipo, "CAIXA1", &cancela, 9301)
                 : f->CancelarNFCe(9301, "K", "Cliente desistiu da compra", &cancela, "CAIXA1", c.tipo);
        ASSERT_GE(resolve.Lines.Count(), 2);
        ASSERT_GE(descarte.Lines.Count(), 2);
        ASSERT_GE(cancela.Lines.Count(), 2);
        EXPECT_EQ(resolve.Lines[1], std::string("   Consultando a ") + c.palavra + "...");
        EXPECT_EQ(descarte.Lines[1], std::string("      Descartando ") + c.palavra + "...");
        EXPECT_EQ(cancela.Lines[1], std::string("   Cancelando ") + c.palavra + "...");
    }
}

// The situation refusal and the missing contingency reason are each told;
// any of them stops the send before a request.
TEST_F(NFCeNativo, TheChecksBeforeASendAreEachTold) {
    Cupom(9201, "D");
    Cupom(9202, "P");
    const std::string enviar = "Atenção! Somente é permitido enviar NFCe em Digitação!\r"
                               "Utilize o botão resolver caso tenha NFCe em Processamento.";
    const std::string resolver = "Atenção! Somente é permitido resolver NFCe em Processamento!\r"
                                 "Utilize o botão enviar caso tenha NFCe em Digitação.";
    const std::string motivo = "Atenção! Informe o motivo da Contingência para prosseguir! ";
    const struct {
        double cupom;
        const char* operacao;
        short codigo;
        const char* motivoContingencia;
        bool valido;
        std::vector<std::string> avisos;
    } casos[] = {
        {9201, "E", 1, "", true, {}},
        {9201, "E", 9, "Sem internet", true, {}},
        {9201, "E", 9, "  ", false, {motivo}},
        {9202, "E", 1, "", false, {enviar}},
        {9202, "E", 9, "", false, {enviar, motivo}},
        {9202, "R", 9, "", true, {}},
        {9201, "R", 1, "", false, {resolver}},
    };
    for (const auto& c : casos) {
        erp.Ui().ClearLog();
        TFormaEmissao forma;
        forma.codigo = c.codigo;
        forma.MotivoContingencia = c.motivoContingencia;
        EXPECT_EQ(n->ValidarSituacaoNFCe(n->abrirQ_NFCe(c.cupom), c.operacao, forma), c.valido)
            << c.cupom << c.operacao << c.codigo;
        EXPECT_EQ(erp.Ui().Texts(), c.avisos) << c.cupom << c.operacao << c.codigo;
    }

    // The send of a coupon in processing, in contingency without a reason.
    erp.Ui().ClearLog();
    const size_t antes = peer->Pedidos().size();
    TFormaEmissao offline;
    offline.codigo = 9;
    offline.descricao = "OFFLINE";
    vcl::TRxDBRichEdit fita(nullptr);
    EXPECT_FALSE(n->EnviarNFCe(&fita, offline, teNFCE, 9202));
    EXPECT_EQ(erp.Ui().Texts(), (std::vector<std::string>{enviar, motivo}));
    EXPECT_EQ(peer->Pedidos().size(), antes) << "nothing was sent";
    EXPECT_EQ(Valor("SELECT SITUACAO FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = 9202"), "P");
}

// Company 1's point-of-sale coupons of the demo through the native screen,
// against a document-manager peer that holds company 1 with a certificate
// of its own: the road the demo walks.
class CuponsNativosDemo : public mgrtest::ManagerTest {
protected:
    nlohmann::json Configuracao() override {
        nlohmann::json c = ManagerTest::Configuracao();
        nlohmann::json empresa = c["grupos"][0]["empresas"][0];
        empresa["cnpj"] = edoc_test::kCnpjDemonstracao;
        empresa["certificado"] = edoc_test::Certificados().demonstracao;
        c["grupos"][0]["empresas"].push_back(empresa);
        return c;
    }
    void SetUp() override {
        // Keys of today's month, signed by a certificate valid today.
        rtl::SetClock({});
        ManagerTest::SetUp();
        erp.LoadDemo();
        const std::string url = peer->Url("api");
        erp.Exec("UPDATE KORVA_PDV.PARAMETROS SET EDOC_PORTA = '" + url.substr(url.rfind(':') + 1) + "', EDOC_GRUPO = '" +
                 mgrtest::kGrupo + "', EDOC_USUARIO = '" + mgrtest::kUsuario + "', EDOC_SENHA = '" + mgrtest::kSenha +
                 "' WHERE CODIGO_EMPRESA = 1");
        // The printed coupon is handed to the spooler: kept, never run.
        foundation_detail::IniciaPrograma() = [this](const std::vector<std::string>& a) {
            entregas.push_back(a.front());
            return true;
        };
        n = dynamic_cast<TF_eDoc_Nativo*>(U_ControleTipoDocumento::criarTelaEdoc(0, 1));
        ASSERT_NE(n, nullptr);
    }
    void TearDown() override {
        foundation_detail::IniciaPrograma() = nullptr;
        if (n) n->Free();
        for (const auto& failure : erp.Ui().Failures()) ADD_FAILURE() << failure;
        ManagerTest::TearDown();
    }
    std::string Coluna(double id, const std::string& coluna) {
        rtl::Variant v = erp.Scalar("SELECT " + coluna + " FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = " + rtl::FloatToStr(id));
        return v.IsNull() ? std::string() : v.AsString();
    }
    testsupport::ErpDatabase erp;
    TF_eDoc_Nativo* n = nullptr;
    std::vector<std::string> entregas;
};

// Set up for point of sale 9929001 and the service asked, as the point of
// sale does; each coupon re-sent is unknown to the server, so it goes with
// its own text and comes back authorised, printed on the workstation; the
// named consumer's is e-mailed by the server and its XML recovered.
TEST_F(CuponsNativosDemo, TheDemoCouponsAreSentAuthorisedPrintedAndTheirXmlRecovered) {
    n->setarParametrosEDocNFCe(1, tcDBE, oePDV, 9929001);
    vcl::TRxDBRichEdit status(nullptr);
    TStatusNFCe situacao;
    n->ConsultarStatusNFCe(&status, situacao);
    TFormaEmissao normal;
    normal.codigo = 1;
    normal.descricao = "Normal";
    for (double cupom : {9929001.0, 9929002.0}) {
        entregas.clear();
        vcl::TRxDBRichEdit fita(nullptr);
        EXPECT_TRUE(n->ReenviarNFCe(cupom, &fita, normal, "CAIXA1", teNFCE, 0)) << cupom << "\n" << fita.Lines.Text();
        EXPECT_GE(fita.Lines.IndexOf("      Autorizado o uso da NFCe"), 0) << fita.Lines.Text();
        EXPECT_EQ(Coluna(cupom, "SITUACAO"), "A") << cupom;
        const std::string autorizado = Coluna(cupom, "XML_SEFAZ");
        EXPECT_NE(autorizado.find("<nfeProc"), std::string::npos) << cupom;
        // A company of the normal regime: the exempt beef and the sausage
        // taxed by substitution carry CSTs, no simplified-regime group.
        EXPECT_NE(autorizado.find("<CRT>3</CRT>"), std::string::npos) << cupom;
        EXPECT_NE(autorizado.find("<ICMS40><orig>0</orig><CST>40</CST></ICMS40>"), std::string::npos) << autorizado;
        EXPECT_EQ(autorizado.find("<CSOSN>"), std::string::npos) << autorizado;
        EXPECT_EQ(entregas, std::vector<std::string>{"lp"}) << "printed on the workstation";
    }
    const std::string chave = Coluna(9929001, "CHAVE_ACESSO");
    U_KORVA::TRetornoManager r;
    n->ConsultarNFCe(chave, nullptr, r, teNFCE, 9929001);
    EXPECT_EQ(rtl::Trim(r.eMailEnviado) + " " + r.destinatariosEmail, "Sim maria.souza@exemplo.com.br");
    // The homologation recipient is named as that of an NF-e.
    EXPECT_NE(Coluna(9929001, "TXT2").find("\r\nXNOME_E04=NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO"), std::string::npos);

    erp.Ui().AnswerTo("Deseja visualizar o arquivo XML referente ao cupom nº 9929001?", vcl::mrNo);
    vcl::TRxDBRichEdit xml(nullptr);
    n->RecuperarXMLNFCe(chave, &xml, teNFCE, 9929001);
    const std::string texto = rtl::ReadFileText(n->GetNomeDiretorioTemp() + chave + ".xml");
    EXPECT_EQ(texto.rfind("<", 0), 0u) << texto.substr(0, 40);
    EXPECT_NE(texto.find(chave), std::string::npos);
    EXPECT_EQ(texto.find("CDATA"), std::string::npos);
}

// The consumer note the ERP keeps of a coupon holds no XML of its own: the
// manager's selection takes the coupon's authorised one, so "Exporta XML"
// on the note writes it, and carries the company's name and town.
TEST_F(CuponsNativosDemo, AConsumerNotesSelectionTakesItsCouponsXml) {
    n->setarParametrosEDocNFCe(1, tcDBE, oePDV, 9929001);
    vcl::TRxDBRichEdit status(nullptr);
    TStatusNFCe situacao;
    n->ConsultarStatusNFCe(&status, situacao);
    TFormaEmissao normal;
    normal.codigo = 1;
    normal.descricao = "Normal";
    vcl::TRxDBRichEdit fita(nullptr);
    ASSERT_TRUE(n->ReenviarNFCe(9929002, &fita, normal, "CAIXA1", teNFCE, 0)) << fita.Lines.Text();
    const std::string xml = Coluna(9929002, "XML_SEFAZ");
    ASSERT_NE(xml.find("<nfeProc"), std::string::npos);
    const std::string chave = Coluna(9929002, "CHAVE_ACESSO");
    erp.Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, CHAVE_ACESSO, "
             "SITUACAO, FORMA_EMISSAO, TIPO_DOCUMENTO, ORIGEM, ID_MODELO_DOCUMENTO_EFD, DATA_EMISSAO, DATA_CRIACAO) "
             "VALUES (9929902, 1, 9929002, 1, '" + chave + "', 'A', 1, 1, 'F', 65, SYSDATE, SYSDATE)");
    const std::string empresa =
        erp.Scalar("SELECT RAZAO_SOCIAL || '|' || CIDADE || ' - ' || UF FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1")
            .AsString();

    const std::string pasta = n->GetNomeDiretorioTemp() + "exportados";
    std::filesystem::create_directories(pasta);
    erp.Ui().AnswerAlways("Deseja realmente Exportar o XML?", vcl::mrYes);
    erp.Ui().AnswerDirectory(pasta);
    auto* tela = dynamic_cast<TF_eDoc_Nativo*>(U_ControleTipoDocumento::criarTelaEdoc(0, 1));
    ASSERT_NE(tela, nullptr);
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& t) {
        mostrou = true;
        EXPECT_TRUE(erp.Ui().Click(t.btnExporta));
        EXPECT_EQ(rtl::ReadFileText(pasta + "/" + chave + ".xml"), xml);
        db::TQuery* selecao = t.selecionarNFe();
        EXPECT_EQ(selecao->RecordCount(), 1);
        const db::TField* nome = selecao->FindField("NOME_EMPRESA");
        const db::TField* cidade = selecao->FindField("CIDADE");
        EXPECT_TRUE(nome && cidade);
        if (nome && cidade) {
            EXPECT_EQ(nome->AsString() + "|" + cidade->AsString(), empresa);
        }
        erp.Ui().CloseForm(&t);
    });
    tela->gerenciarNFe(9929902);
    EXPECT_TRUE(mostrou);
    tela->Free();
}

}  // namespace
