// A point-of-sale coupon through the manager-server screen: its progress log
// by the caller's origin, its row and the situation writers, and (against
// the document-manager peer) the consult, send, resolve and re-send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unistd.h>

#include "DemonstracaoManager.h"
#include "EdocTextos.h"
#include "FakeHttpServer.h"
#include "ManagerFixture.h"
#include "MensagemDoErro.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Programas.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "vcl/DBCtrls.h"

namespace {

class CupomServidor : public mgrtest::ManagerTest {
protected:
    void SetUp() override {
        rtl::SetClock({});
        ManagerTest::SetUp();
        erp.Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, CGC, UF) VALUES (1, '12.345.678/0001-90', 'SP')");
        erp.Exec(mgrtest::ParametrosDoManager(*peer, 1));
        erp.Script("INSERT INTO KORVA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SITUACAO, NUMERO_CUPOM, TIPO_EMISSAO_NFCE, "
                   "SITUACAO_CUPOM_IGNORADO, LOG_OPERACAO_VENDA) VALUES (7001, 1, 'D', 41, 1, 'N', 'antes' || CHR(13) || CHR(10));"
                   "INSERT INTO KORVA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SITUACAO, NUMERO_CUPOM) VALUES (7002, 1, 'P', 42)");
        f = dynamic_cast<TF_eDoc*>(U_ControleTipoDocumento::criarTelaEdoc(0, 1));
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override {
        if (f) f->Free();
        for (const auto& failure : erp.Ui().Failures()) ADD_FAILURE() << failure;
        ManagerTest::TearDown();
    }
    std::string Cupom(double id, const std::string& coluna) {
        db::TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("SELECT " + coluna + " FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = :ID");
        q.ParamByName("ID").SetAsFloat(id);
        q.Open();
        return q.Fields(0).AsString();
    }

    testsupport::ErpDatabase erp;
    TF_eDoc* f = nullptr;
};

// The point of sale and the thread store the fita before each line; the
// e-Doc manager stores nothing until "Gravar", which adds its fita to the
// coupon's history and is never shown.
TEST_F(CupomServidor, TheLogReachesTheCouponByTheCallersOrigin) {
    vcl::TRxDBRichEdit fita(nullptr);
    f->fOrigemEnvioNota = oePDV;
    fita.SelAttributes.Color = U_eDoc_Comum::kCorSucesso;
    f->RegistrarLogNFCe("primeira", &fita, 7002);
    EXPECT_EQ(Cupom(7002, "LOG_OPERACAO_VENDA"), "") << "the fita as it stood before the line";
    f->RegistrarLogNFCe("segunda", &fita, 7002);
    EXPECT_EQ(Cupom(7002, "LOG_OPERACAO_VENDA"), "   primeira\r\n");
    EXPECT_EQ(fita.Lines.Text(), "   primeira\r\n   segunda\r\n");
    EXPECT_EQ(fita.LineAttributes(0).Color, U_eDoc_Comum::kCorSucesso) << "the caller's colour";

    f->fOrigemEnvioNota = oeThreadEnvio;
    f->RegistrarLogNFCe("sem fita", nullptr, 7002);
    EXPECT_EQ(Cupom(7002, "LOG_OPERACAO_ENVIO"), "sem fita");
    EXPECT_EQ(Cupom(7002, "LOG_OPERACAO_VENDA"), "   primeira\r\n");
    f->RegistrarLogNFCe("nenhum cupom", nullptr, 0);  // nothing to write to

    f->fOrigemEnvioNota = oeGerenciadoreDOC;
    vcl::TRxDBRichEdit gerenciador(nullptr);
    f->RegistrarLogNFCe("chamada 1", &gerenciador, 7001);
    EXPECT_EQ(Cupom(7001, "LOG_OPERACAO_VENDA"), "antes\r\n");
    f->RegistrarLogNFCe("Gravar", &gerenciador, 7001);
    EXPECT_EQ(Cupom(7001, "LOG_OPERACAO_VENDA"), "antes\r\n   chamada 1\r\n");
    EXPECT_EQ(gerenciador.Lines.Count(), 1) << "\"Gravar\" is not shown";
    f->RegistrarLogNFCe("Gravar", &gerenciador, 7001);
    EXPECT_EQ(Cupom(7001, "LOG_OPERACAO_VENDA"), "antes\r\n   chamada 1\r\n   chamada 1\r\n")
        << "each call's fita is added to the history";
}

TEST_F(CupomServidor, TheSettersWriteTheirLettersAndTheAuthorisation) {
    EXPECT_EQ(f->abrirQ_NFCe(7001).FieldByName("SITUACAO_CUPOM_IGNORADO").AsString(), "N");
    EXPECT_EQ(f->abrirQ_NFCe(7001).FieldByName("NUMERO_CUPOM").AsInteger(), 41);

    U_KORVA::TRetornoManager r;
    r.id_documento = 7001;
    r.protocolo = "135260000000001";
    r.chaveAcesso = std::string(43, '3') + "5";
    r.dataAutorizacao = "02/03/2026 10:15:30";
    f->setarCupomAutorizado(r);
    EXPECT_EQ(Cupom(7001, "SITUACAO") + "|" + Cupom(7001, "NUMERO_PROTOCOLO") + "|" + Cupom(7001, "CHAVE_ACESSO"),
              "A|135260000000001|" + r.chaveAcesso);
    EXPECT_EQ(Cupom(7001, "TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')"), "02/03/2026 10:15:30");
    f->setarCupomDenegado(7001);
    EXPECT_EQ(Cupom(7001, "SITUACAO") + Cupom(7001, "NUMERO_PROTOCOLO"), "G135260000000001") << "the protocol stays";

    // A date in another format fails as the writer does, and writes nothing.
    r.dataAutorizacao = "2026-03-02T10:15:30";
    try {
        f->setarCupomAutorizado(r);
        ADD_FAILURE() << "nothing raised";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message().rfind("Ocorreu o seguinte erro ao atualizar a NFCe com autorizada: ", 0), 0u)
            << e.Message();
    }
    EXPECT_EQ(Cupom(7001, "SITUACAO"), "G");

    // Without a date the authorisation takes the moment it is written.
    r.id_documento = 7002;
    r.dataAutorizacao.clear();
    f->setarCupomAutorizado(r);
    EXPECT_EQ(Cupom(7002, "TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY')"), rtl::FormatDateTime("dd/mm/yyyy", rtl::Now()));
    for (auto [setar, letra] : {std::pair{&TF_eDoc::setarCupomProcessamento, "P"},
                                std::pair{&TF_eDoc::setarCupomDigitacao, "D"},
                                std::pair{&TF_eDoc::setarCupomDenegado, "G"}}) {
        (f->*setar)(7002);
        EXPECT_EQ(Cupom(7002, "SITUACAO"), letra);
    }
}

// Without the coupon table every writer fails with its own text.
TEST_F(CupomServidor, AFailingWriterRaisesItsOwnText) {
    erp.Exec("DROP TABLE KORVA_PDV.CUPOM");
    U_KORVA::TRetornoManager r;
    r.id_documento = 7001;
    const std::pair<std::function<void()>, std::string> casos[] = {
        {[&] { f->setarCupomAutorizado(r); }, "Ocorreu o seguinte erro ao atualizar a NFCe com autorizada: "},
        {[&] { f->setarCupomDenegado(7001); }, "Problemas ao setar a situação da NFCe para Denegada!\r"},
        {[&] { f->setarCupomDigitacao(7001); }, "Problemas ao setar a situação da NFCe para Digitação\r"},
        {[&] { f->setarCupomProcessamento(7001); }, "Problemas ao setar a situação da NFCe para Em Processamento!\r"},
        {[&] { f->RegistrarLogNFCe("linha", nullptr, 7001); },
         "Ocorreu o seguinte erro ao tentar gerar o log no banco de dados: "},
    };
    for (const auto& [passo, prefixo] : casos) {
        const std::string m = fiscaltest::MensagemDoErro(passo);
        EXPECT_EQ(m.rfind(prefixo, 0), 0u) << m;
        EXPECT_GT(m.size(), prefixo.size()) << "the database's message follows";
    }
}

// The consult answer: its fields in request order, the situation words as
// letters and the motives that keep a document in processing.
TEST_F(CupomServidor, TheConsultAnswerGivesTheLetterAndTheProcessingMotives) {
    f->configurarManagerEdoc(rtl::Variant::Null());
    const std::string chave = std::string(43, '3') + "7";
    auto ler = [&](const std::string& situacao, const std::string& motivo) {
        U_KORVA::TRetornoManager r;
        f->lerRetornoConsultaNFCe("135|" + chave + "|100|" + motivo + "|" + situacao +
                                      "|Sim|a@b.com|| 02/03/2026 10:15:30|41|1||<![CDATA[<x>a|b</x>]]>",
                                  r, 7001);
        return r;
    };
    const struct {
        const char* situacao;
        const char* motivo;
        const char* letra;
    } casos[] = {
        {"AUTORIZADA", "Autorizado o uso da NF-e", "A"},
        {"autorizada", "Rejeição: Duplicidade de NF-e", "P"},
        {"DENEGADA", "Uso Denegado", "G"},
        {"CANCELADA", "Cancelamento homologado", "C"},
        {"REJEITADA", "Rejeição: IE não cadastrada", "D"},
        {"INUTILIZADA", "Inutilizada", "D"},
        {"REGISTRADA", "Documento emitido em contingência", "REGISTRADA"},
        {"REJEITADA", "Não consta na base de dados da SEFAZ", "P"},
        {"RECEBIDA", "Lote enviado", "P"},
        {"REJEITADA", "motivo NULL", "P"},
        {"AUTORIZADA", "motivo NULL", "A"},
        {"AUTORIZADO", "motivo null", "AUTORIZADO"},
    };
    for (const auto& c : casos) EXPECT_EQ(ler(c.situacao, c.motivo).situacao, c.letra) << c.situacao << " " << c.motivo;
    const U_KORVA::TRetornoManager r = ler("AUTORIZADA", "Autorizado");
    EXPECT_EQ(r.protocolo + "|" + r.chaveAcesso + "|" + r.digitoChaveAcesso + "|" + r.codigoRetorno, "135|" + chave + "|7|100");
    EXPECT_EQ(r.eMailEnviado + r.destinatariosEmail + r.numero_documento + r.serie_documento, "Sima@b.com411");
    EXPECT_EQ(r.xmlDestinatario, "<![CDATA[<x>a|b</x>]]>") << "the XML keeps the delimiter it holds";
    EXPECT_EQ(r.id_documento, 7001);
    EXPECT_FALSE(r.descricaoSituacao.empty());

    // The NF-e consult asks without cstat: its fields are read by their names.
    std::vector<std::string> semCstat = TF_eDoc::CamposConsultaNFCe();
    semCstat.erase(semCstat.begin() + 2);
    U_KORVA::TRetornoManager nfe;
    f->lerRetornoConsultaNFCe("135|" + chave + "|Autorizado o uso da NF-e|AUTORIZADA|Não", nfe, 7001, semCstat);
    EXPECT_EQ(nfe.situacao + "|" + nfe.descricaoRetorno + "|" + nfe.codigoRetorno, "A|Autorizado o uso da NF-e|");
}

TEST_F(CupomServidor, TheContingencyFormsMarkTheAnswer) {
    f->configurarManagerEdoc(rtl::Variant::Null());
    auto interpretar = [&](const std::string& forma, const std::string& resposta, TTipoEnvioNFCe tipo = teNFCE) {
        U_KORVA::TRetornoManager r;
        f->interpretarRetornoNFCe("", resposta, r, forma, tipo, 7001);
        return r.codigoRetorno + "|" + r.situacao + "|" + r.descricaoRetorno + "|" + r.descricaoFormaEmissao;
    };
    const std::string registrada = "|K|999|Documento emitido em contingência|REGISTRADA";
    EXPECT_EQ(interpretar("FS-DA", registrada), "999|REGISTRADA|NFCe emitida em Contingência FS-DA|FS-DA");
    EXPECT_EQ(interpretar("OFFLINE", registrada), "999|R|NFCe emitida em Contingência OFFLINE|OFFLINE");
    EXPECT_EQ(interpretar("OFFLINE", "|K|100|Autorizado|AUTORIZADA"), "100|A|Autorizado|") << "no mark";
    EXPECT_EQ(interpretar("FSDA", registrada, TeNFE), "999|REGISTRADA|NFe emitida em Contingência FSDA|FSDA");
    EXPECT_EQ(interpretar("Contingencia Offline", "|K|100|Autorizado|AUTORIZADA"),
              "100|P|NFCe emitida em Contingência Contingencia Offline|Contingencia Offline");
    EXPECT_EQ(interpretar("DPEC", "|K|124|Evento DPEC recebido|RECEBIDA"),
              "124|RECEBIDA|NFCe emitida em Contingência DPEC|DPEC");
}

TEST_F(CupomServidor, TheEmissionDateTheReturnedXMLAndThePreSendChecks) {
    erp.Exec("UPDATE KORVA_PDV.CUPOM SET DATA_EMISSAO = TRUNC(SYSDATE, 'MM') WHERE ID_CUPOM = 7001");
    erp.Exec("UPDATE KORVA_PDV.CUPOM SET DATA_EMISSAO = ADD_MONTHS(TRUNC(SYSDATE, 'MM'), -1) WHERE ID_CUPOM = 7002");
    f->atualizarDataEmissaoCupom(7001);
    f->atualizarDataEmissaoCupom(7002);
    EXPECT_EQ(Cupom(7001, "TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY')"), rtl::FormatDateTime("dd/mm/yyyy", rtl::Now()));
    EXPECT_EQ(Cupom(7002, "TO_CHAR(DATA_EMISSAO, 'DD')"), "01") << "last month's coupon keeps its date";
    erp.Exec("UPDATE KORVA_PDV.CUPOM SET DATA_EMISSAO = TRUNC(SYSDATE, 'MM'), DATA_AUTORIZACAO = SYSDATE "
             "WHERE ID_CUPOM = 7001");
    f->atualizarDataEmissaoCupom(7001);
    EXPECT_EQ(Cupom(7001, "TO_CHAR(DATA_EMISSAO, 'DD')"), "01") << "an authorised coupon keeps its date";

    f->GravarXMLRetornoSefaz("<![CDATA[<nfeProc>x</nfeProc>]]>", "resposta crua", 7001);
    EXPECT_EQ(Cupom(7001, "XML_SEFAZ") + "|" + Cupom(7001, "RETORNO_SEFAZ"), "<nfeProc>x</nfeProc>|resposta crua");

    erp.Ui().ClearLog();
    TFormaEmissao normal, semMotivo;
    semMotivo.codigo = 9;
    EXPECT_TRUE(f->validarEnvioNFCe(f->abrirQ_NFCe(7001), "E", normal));  // the fixture's 'D'
    EXPECT_FALSE(f->validarEnvioNFCe(f->abrirQ_NFCe(7001), "E", semMotivo));
    EXPECT_FALSE(f->validarEnvioNFCe(f->abrirQ_NFCe(7002), "E", normal));
    EXPECT_TRUE(f->validarEnvioNFCe(f->abrirQ_NFCe(7002), "R", normal));
    EXPECT_FALSE(f->validarEnvioNFCe(f->abrirQ_NFCe(7001), "R", normal));
    const std::vector<std::string> avisos = erp.Ui().Texts();
    ASSERT_EQ(avisos.size(), 3u);
    EXPECT_EQ(avisos[0], "Atenção! Informe o motivo da Contingência para prosseguir! ");
    EXPECT_EQ(avisos[1], "Atenção! Somente é permitido enviar NFCe em Digitação!\r"
                         "Utilize o botão resolver caso tenha NFCe em Processamento.");
    EXPECT_EQ(avisos[2], "Atenção! Somente é permitido resolver NFCe em Processamento!\r"
                         "Utilize o botão enviar caso tenha NFCe em Digitação.");
}

// Coupons whose documents the peer holds.
class CupomNoServidor : public CupomServidor {
protected:
    void SetUp() override {
        CupomServidor::SetUp();
        // The company's server as the screen reaches it for its open rows.
        erp.Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO) VALUES (5, 1, 'D')");
        f->Q_NFe->ParamByName("id_nota_fiscal").SetAsFloat(5);
        f->Q_NFe->Open();
        f->configurarManagerEdoc(rtl::Variant::Null());
    }
    // A document of the coupon sent to the server as the send does; its key
    // goes into the coupon.
    std::string Enviar(double idCupom, long lote) {
        rtl::TStringList campos;
        campos.Add("arquivo=" + U_KORVA::CodificaURL(mgrtest::LoteNFe(lote, 800 + lote, "65")));
        f->validaException(f->Post("/ManagerAPIWeb/nfce/envia", campos));
        const std::string chave = rtl::Trim(
            f->Get("/ManagerAPIWeb/nfce/consulta?Campos=chave&Visao=TspdNFCe&Filtro=lote=" + std::to_string(lote)));
        erp.Exec("UPDATE KORVA_PDV.CUPOM SET CHAVE_ACESSO = '" + chave + "' WHERE ID_CUPOM = " +
                 rtl::FloatToStr(idCupom));
        return chave;
    }
    std::string NoServidor(const std::string& chave) {
        return rtl::Trim(
            f->Get("/ManagerAPIWeb/nfce/consulta?limite=1&Campos=situacao&Visao=TspdNFCe&Filtro=chave=" + chave));
    }
};

// A stand-by refusal and a lost handle keep the document at the server; a
// rejection discards it; each failure puts the coupon back to typing.
TEST_F(CupomNoServidor, AResolveWritesTheOutcomeOrPutsTheCouponBackToTyping) {
    peer->SetModo("nfce", "FSDA");
    const std::string chave = Enviar(7002, 91);
    ASSERT_EQ(NoServidor(chave), "REGISTRADA");
    vcl::TRxDBRichEdit fita(nullptr);
    // The answer comes back with plain letters, the refusal too.
    EXPECT_EQ(f->ResolverNFCe(7002, chave, &fita, teNFCE),
              "EXCEPTION|EspdManNFCeStandByException|O ManagerEdoc esta em modo de contingencia: o documento sera "
              "transmitido quando o modo Normal voltar");
    EXPECT_TRUE(f->exceptionStandBy);
    EXPECT_EQ(Cupom(7002, "SITUACAO"), "D");
    EXPECT_EQ(NoServidor(chave), "REGISTRADA") << "not discarded in stand-by";
    EXPECT_EQ(fita.Lines[0], "   " + std::string(40, '-'));
    EXPECT_EQ(fita.Lines[1], "   Consultando a NFCe...");

    // Back in normal mode with a lost handle: kept at the server too.
    peer->SetModo("nfce", "NORMAL");
    f->setarCupomProcessamento(7002);
    peer->PerderProximoHandle();
    f->ResolverNFCe(7002, chave, nullptr, teNFCE);
    EXPECT_FALSE(f->exceptionStandBy);
    EXPECT_EQ(Cupom(7002, "SITUACAO"), "D");
    EXPECT_EQ(NoServidor(chave), "REGISTRADA");

    // Resolved: authorised with the server's protocol, date and key.
    f->setarCupomProcessamento(7002);
    vcl::TRxDBRichEdit resolvida(nullptr);
    EXPECT_NE(f->ResolverNFCe(7002, chave, &resolvida, teNFCE), "");
    EXPECT_EQ(Cupom(7002, "SITUACAO") + Cupom(7002, "CHAVE_ACESSO"), "A" + chave);
    EXPECT_FALSE(Cupom(7002, "NUMERO_PROTOCOLO").empty());
    EXPECT_FALSE(Cupom(7002, "DATA_AUTORIZACAO").empty());
    EXPECT_NE(resolvida.Lines.Text().find("   Autorizado o uso da NFCe\r\n"), std::string::npos)
        << resolvida.Lines.Text();

    // Authorised at the server: nothing to resolve.
    vcl::TRxDBRichEdit nada(nullptr);
    EXPECT_EQ(f->ResolverNFCe(7002, chave, &nada, teNFCE), "");
    EXPECT_NE(nada.Lines.Text().find("Somente os Cupons com a situação em: Processamento, Registrado, Enviado ou "
                                     "Recebido podem ser resolvidos!"),
              std::string::npos);

    // Rejected on the resolve: discarded at the server, back to typing.
    peer->SetParalisado(true);
    const std::string enviada = Enviar(7001, 92);
    ASSERT_EQ(NoServidor(enviada), "ENVIADA");
    peer->SetParalisado(false);
    peer->RejeitarProximo();
    f->setarCupomProcessamento(7001);
    vcl::TRxDBRichEdit rejeitada(nullptr);
    f->ResolverNFCe(7001, enviada, &rejeitada, teNFCE);
    EXPECT_EQ(Cupom(7001, "SITUACAO"), "D");
    EXPECT_EQ(NoServidor(enviada), "Nenhum registro foi encontrado");
    EXPECT_NE(rejeitada.Lines.Text().find("      Descartando NFCe..."), std::string::npos) << rejeitada.Lines.Text();
}

// A server that cannot be reached on the first query: the failure is logged
// in red and the run closed, the coupon left as it was for a later resolve.
TEST_F(CupomNoServidor, AnUnreachableServerOnTheFirstQueryIsLoggedAndKeepsTheCoupon) {
    const std::string chave = Enviar(7002, 93);
    const std::string servidor = f->ServerURL;
    f->ServerURL = "http://127.0.0.1:1";
    vcl::TRxDBRichEdit fita(nullptr);
    std::string resultado = "antes";
    EXPECT_NO_THROW(resultado = f->ResolverNFCe(7002, chave, &fita, teNFCE));
    EXPECT_EQ(resultado, "");
    const std::string tracos = "   " + std::string(40, '-');
    ASSERT_EQ(fita.Lines.Count(), 4) << fita.Lines.Text();
    EXPECT_EQ(fita.Lines[1], "   Consultando a NFCe...");
    EXPECT_EQ(fita.Lines[2].rfind("      ", 0), 0u);
    EXPECT_GT(fita.Lines[2].size(), 6u);
    EXPECT_EQ(fita.LineAttributes(2).Color, U_eDoc_Comum::kCorFalha);
    EXPECT_EQ(fita.Lines[3], tracos);
    EXPECT_EQ(fita.LineAttributes(3).Color, vcl::clBlack);
    EXPECT_EQ(Cupom(7002, "SITUACAO"), "P");
    f->ServerURL = servidor;
    EXPECT_EQ(NoServidor(chave), "AUTORIZADA") << "still at the server, not discarded";
}

// The screen with a coupon's text of its own: an NFC-e of the emitting
// company whose key the coupon holds, its id in the coupon text's dialect
// ("NFCE" before the key).
void TextoDoCupom(TNFCe& nfce, long numero);

class TelaCupom : public TF_eDoc {
public:
    using TF_eDoc::TF_eDoc;
    void montarTX2NFCe(TNFCe& nfce, vcl::TRxDBRichEdit*) override { TextoDoCupom(nfce, numero); }
    static edoc_test::TNFeTexto Texto(long n) {
        edoc_test::TNFeTexto o;
        o.numero = n;
        o.modelo = "65";
        o.itens = 2;
        return o;
    }
    long numero = 501;
};

// The native screen over the same coupon text.
class NativoCupom : public TF_eDoc_Nativo {
public:
    using TF_eDoc_Nativo::TF_eDoc_Nativo;
    void montarTX2NFCe(TNFCe& nfce, vcl::TRxDBRichEdit*) override { TextoDoCupom(nfce, 501); }
};

void TextoDoCupom(TNFCe& nfce, long numero) {
    nfce.NFCe = std::make_shared<rtl::TStringList>();
    for (const std::string& l : edoc_test::LinhasNFe(TelaCupom::Texto(numero)))
        nfce.NFCe->Add(l.rfind("ID_A03=NFe", 0) == 0 ? "ID_A03=NFCE" + l.substr(10) : l);
    nfce.chave_acesso = edoc_test::ChaveNFe(TelaCupom::Texto(numero));
}

class EnvioCupom : public CupomServidor {
protected:
    nlohmann::json Configuracao() override {
        nlohmann::json c = CupomServidor::Configuracao();
        if (automatica) c["grupos"][0]["empresas"][0]["numeracao_automatica"] = {"nfce"};
        return c;
    }
    void SetUp() override {
        CupomServidor::SetUp();
        f->Free();
        f = nullptr;
        vcl::CreateForm<TelaCupom>(vcl::Application, t);
        f = t;
        erp.Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO) VALUES (5, 1, 'D')");
        f->Q_NFe->ParamByName("id_nota_fiscal").SetAsFloat(5);
        f->Q_NFe->Open();
        f->configurarManagerEdoc(rtl::Variant::Null());
        // The caller's status check is the client's first request to the server.
        f->Get("/ManagerAPIWeb/nfce/status");
        ChaveDoCupom(7001, 501);
    }
    void ChaveDoCupom(double id, long numero) {
        erp.Exec("UPDATE KORVA_PDV.CUPOM SET CHAVE_ACESSO = '" + edoc_test::ChaveNFe(TelaCupom::Texto(numero)) +
                 "' WHERE ID_CUPOM = " + rtl::FloatToStr(id));
    }
    std::string NoServidor(const std::string& chave) {
        return rtl::Trim(
            f->Get("/ManagerAPIWeb/nfce/consulta?limite=1&Campos=situacao&Visao=TspdNFCe&Filtro=chave=" + chave));
    }
    // Point of sale 3 of company 1, printing as `forma` says, its settings
    // pointing at the peer.
    void PontoDeVenda(const std::string& forma) {
        const std::string url = peer->Url("api");
        erp.Exec("INSERT INTO KORVA_PDV.EMPRESA (CODIGO_EMPRESA, CGC, UF) VALUES (1, '12.345.678/0001-90', 'SP')");
        erp.Exec("INSERT INTO KORVA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, FORMA_IMPRESSAO) VALUES (3, 1, 1, '" +
                 forma + "')");
        erp.Exec("INSERT INTO KORVA_PDV.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, EDOC_USUARIO, "
                 "EDOC_SENHA, EDOC_DELIMITADOR) VALUES (1, '127.0.0.1', '" + url.substr(url.rfind(':') + 1) + "', '" +
                 mgrtest::kGrupo + "', '" + mgrtest::kUsuario + "', '" + mgrtest::kSenha + "', '|')");
    }
    static TFormaEmissao Forma(short codigo, const std::string& descricao = "Normal", const std::string& motivo = "") {
        TFormaEmissao forma;
        forma.codigo = codigo;
        forma.descricao = descricao;
        forma.MotivoContingencia = motivo;
        return forma;
    }
    bool automatica = false;
    TelaCupom* t = nullptr;
};

TEST_F(EnvioCupom, AnAuthorisedCouponKeepsTheServersProtocolXMLAndTheFitaInColour) {
    vcl::TRxDBRichEdit fita(nullptr);
    ASSERT_TRUE(f->EnviarNFCe(7001, &fita, Forma(1), teNFCE)) << fita.Lines.Text();
    EXPECT_EQ(Cupom(7001, "SITUACAO") + Cupom(7001, "CHAVE_ACESSO"), "A" + edoc_test::ChaveNFe(TelaCupom::Texto(501)));
    EXPECT_FALSE(Cupom(7001, "NUMERO_PROTOCOLO").empty());
    EXPECT_FALSE(Cupom(7001, "DATA_AUTORIZACAO").empty());
    EXPECT_EQ(Cupom(7001, "XML_SEFAZ").rfind("<", 0), 0u) << "the XML without its CDATA wrapper";
    EXPECT_NE(Cupom(7001, "XML_SEFAZ").find("nfeProc"), std::string::npos);
    EXPECT_NE(Cupom(7001, "RETORNO_SEFAZ").find("AUTORIZADA"), std::string::npos);
    EXPECT_EQ(Cupom(7001, "TXT2").rfind("Formato=tx2\r\nNumLote=1\r\n", 0), 0u);
    const std::string tracos = "   " + std::string(40, '-');
    ASSERT_GE(fita.Lines.Count(), 8);
    EXPECT_EQ(fita.Lines[0], "   ");
    EXPECT_EQ(fita.Lines[1], tracos);
    EXPECT_EQ(fita.Lines[2], "   Início do Envio da NFCe a SEFAZ");
    EXPECT_EQ(fita.Lines[fita.Lines.Count() - 2], "   Término do Envio da NFCe a SEFAZ");
    EXPECT_EQ(fita.Lines[fita.Lines.Count() - 1], tracos);
    const int autorizado = fita.Lines.IndexOf("      Autorizado o uso da NFCe");
    ASSERT_GE(autorizado, 0) << fita.Lines.Text();
    EXPECT_EQ(fita.LineAttributes(autorizado).Color, U_eDoc_Comum::kCorSucesso);
    EXPECT_TRUE(fita.LineAttributes(autorizado).Style.Contains(vcl::fsBold));
    EXPECT_EQ(fita.LineAttributes(fita.Lines.Count() - 1).Color, vcl::clBlack);
    EXPECT_EQ(Cupom(7001, "LOG_OPERACAO_VENDA").find("antes"), std::string::npos)
        << "the point of sale's fita replaces the stored log";

    // Sent again: not in typing any more.
    erp.Ui().ClearLog();
    EXPECT_FALSE(f->EnviarNFCe(7001, &fita, Forma(1), teNFCE));
    EXPECT_TRUE(erp.Ui().Shown("Somente é permitido enviar NFCe em Digitação!"));
}

TEST_F(EnvioCupom, TheNativeScreenSendsInItsOwnArgumentOrder) {
    erp.Script("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, CGC, UF) VALUES (2, '98.765.432/0001-10', 'SP');"
               "INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_DELIMITADOR) VALUES (2, 'N', '|')");
    PontoDeVenda("L");
    // The authorised coupon is printed: the hand-over to the spooler is kept, never run.
    std::vector<std::string> entregas;
    const foundation_detail::TIniciaPrograma anterior = foundation_detail::IniciaPrograma();
    foundation_detail::IniciaPrograma() = [&entregas](const std::vector<std::string>& a) {
        entregas.push_back(a.front());
        return true;
    };
    NativoCupom* n = nullptr;
    vcl::CreateForm<NativoCupom>(vcl::Application, n);
    n->setarParametrosEDocNFCe(1, tcDBE, oePDV, 3);
    // The point of sale checks the service before it sends.
    vcl::TRxDBRichEdit status(nullptr);
    TStatusNFCe situacao;
    n->ConsultarStatusNFCe(&status, situacao);
    vcl::TRxDBRichEdit fita(nullptr);
    EXPECT_TRUE(n->EnviarNFCe(&fita, Forma(1), teNFCE, 7001)) << fita.Lines.Text();
    EXPECT_EQ(Cupom(7001, "SITUACAO"), "A") << fita.Lines.Text();
    EXPECT_GE(fita.Lines.IndexOf("      Autorizado o uso da NFCe"), 0) << fita.Lines.Text();
    // A point of sale printing "L": the PDF goes to the printer once.
    EXPECT_EQ(entregas, std::vector<std::string>{"lp"}) << fita.Lines.Text();
    foundation_detail::IniciaPrograma() = anterior;
    n->Free();
}

// A key in the server's answer that is not 44 digits names no file and no
// request: the authorisation is recorded under the key the coupon was sent
// with, the fita tells why the answer's key was not kept, and the print is
// refused before the server is asked.
TEST_F(EnvioCupom, AnAnswersKeyThatIsNotFortyFourDigitsIsNeitherStoredNorPrinted) {
    PontoDeVenda("L");
    f->setarParametrosEDocNFCe(1, tcDBE, 3, oePDV);
    std::vector<std::string> entregas;
    const foundation_detail::TIniciaPrograma anterior = foundation_detail::IniciaPrograma();
    foundation_detail::IniciaPrograma() = [&entregas](const std::vector<std::string>& a) {
        entregas.push_back(a.front() + " " + a.back());
        return true;
    };
    const std::string chave = edoc_test::ChaveNFe(TelaCupom::Texto(501));
    std::string falsa = "../../../../tmp/fat_cupom_" + std::to_string(::getpid());
    // The server's own answers, but for the key its consults give.
    fake::FakeHttpServer servidor([&](const fake::Request& q) {
        const net::THttpResponse r =
            q.method == "POST" ? Post(q.target, q.body, q.Header("Cookie")) : Get(q.target, q.Header("Cookie"));
        std::string corpo = r.Body;
        const size_t p = corpo.find('|');
        if (q.target.find("/nfce/consulta") != std::string::npos && p != std::string::npos)
            corpo.replace(p + 1, corpo.find('|', p + 1) - p - 1, falsa);
        return fake::Response{int(r.StatusCode), "text/plain", corpo};
    });
    f->ServerURL = servidor.Url("");
    auto linhaVermelha = [](const vcl::TRxDBRichEdit& fita, const std::string& linha) {
        const int i = fita.Lines.IndexOf(linha);
        return i >= 0 && fita.LineAttributes(i).Color == U_eDoc_Comum::kCorFalha;
    };

    vcl::TRxDBRichEdit fita(nullptr);
    EXPECT_TRUE(f->EnviarNFCe(7001, &fita, Forma(1), teNFCE)) << fita.Lines.Text();
    EXPECT_EQ(Cupom(7001, "SITUACAO") + "|" + Cupom(7001, "CHAVE_ACESSO"), "A|" + chave);
    EXPECT_FALSE(Cupom(7001, "NUMERO_PROTOCOLO").empty());
    EXPECT_TRUE(linhaVermelha(fita, "      Problema ao gravar a chave de acesso da NFCe: chave de acesso inválida \"" +
                                        falsa + "\""))
        << fita.Lines.Text();
    EXPECT_TRUE(linhaVermelha(fita, "      Problema ao Imprimir NFCe: chave de acesso inválida \"" + falsa + "\""))
        << fita.Lines.Text();
    EXPECT_TRUE(entregas.empty());

    // Found authorised at the server again: the key of the answer adds a
    // field to no request and does not replace the coupon's.
    falsa = chave + "&cnpj=98765432000110";
    f->setarCupomProcessamento(7001);
    vcl::TRxDBRichEdit reenvio(nullptr);
    EXPECT_TRUE(f->ReenviarNFCe(7001, &reenvio, Forma(1), "CAIXA1", teNFCE, 0)) << reenvio.Lines.Text();
    EXPECT_EQ(Cupom(7001, "SITUACAO") + "|" + Cupom(7001, "CHAVE_ACESSO"), "A|" + chave);
    EXPECT_EQ(Cupom(7001, "LOG_OPERACAO_ENVIO"),
              "   Problema ao gravar a chave de acesso da NFCe: chave de acesso inválida \"" + falsa + "\"");
    for (const fake::Request& q : servidor.Requests())
        EXPECT_EQ(q.target.find("imprime"), std::string::npos) << q.target;
    EXPECT_TRUE(entregas.empty());
    foundation_detail::IniciaPrograma() = anterior;
}

TEST_F(EnvioCupom, DeniedRejectedAndOfflineAnswersGiveTheirSituations) {
    erp.Exec("INSERT INTO KORVA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SITUACAO, TIPO_EMISSAO_NFCE) VALUES (7003, 1, 'D', 1)");
    ChaveDoCupom(7002, 502);
    ChaveDoCupom(7003, 503);
    erp.Exec("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'D' WHERE ID_CUPOM = 7002");

    peer->RejeitarProximo("301", "Uso Denegado: Irregularidade fiscal do emitente");
    EXPECT_TRUE(f->EnviarNFCe(7001, nullptr, Forma(1), teNFCE));
    EXPECT_EQ(Cupom(7001, "SITUACAO"), "G");
    EXPECT_FALSE(Cupom(7001, "NUMERO_PROTOCOLO").empty()) << "a denial keeps its protocol";

    peer->RejeitarProximo();
    t->numero = 502;
    vcl::TRxDBRichEdit rejeitada(nullptr);
    EXPECT_FALSE(f->EnviarNFCe(7002, &rejeitada, Forma(1), teNFCE));
    EXPECT_EQ(Cupom(7002, "SITUACAO"), "D");
    EXPECT_EQ(NoServidor(edoc_test::ChaveNFe(TelaCupom::Texto(502))), "Nenhum registro foi encontrado");
    const int motivo = rejeitada.Lines.IndexOf("      Rejeição: IE do destinatário não cadastrada");
    ASSERT_GE(motivo, 0) << rejeitada.Lines.Text();
    EXPECT_EQ(rejeitada.LineAttributes(motivo).Color, U_eDoc_Comum::kCorFalha);

    // Registered offline: back to typing, a success of the contingency.
    peer->SetModo("nfce", "OFFLINE");
    t->numero = 503;
    vcl::TRxDBRichEdit offline(nullptr);
    EXPECT_TRUE(f->EnviarNFCe(7003, &offline, Forma(9, "OFFLINE", "Sem internet"), teNFCE)) << offline.Lines.Text();
    EXPECT_EQ(Cupom(7003, "SITUACAO") + Cupom(7003, "TIPO_EMISSAO_NFCE"), "D9");
    const int contingencia = offline.Lines.IndexOf("      NFCe emitida em Contingência OFFLINE");
    ASSERT_GE(contingencia, 0) << offline.Lines.Text();
    EXPECT_EQ(offline.LineAttributes(contingencia).Color, U_eDoc_Comum::kCorSucesso);
}

TEST_F(EnvioCupom, TheChecksBeforeSendingAndTheEmissionType) {
    erp.Ui().ClearLog();
    // A contingency without reason: refused, yet the type follows the choice.
    EXPECT_FALSE(f->EnviarNFCe(7001, nullptr, Forma(9, "OFFLINE"), teNFCE));
    EXPECT_TRUE(erp.Ui().Shown("Atenção! Informe o motivo da Contingência para prosseguir! "));
    EXPECT_EQ(Cupom(7001, "TIPO_EMISSAO_NFCE") + Cupom(7001, "SITUACAO"), "9D");
    // A transmitted coupon keeps its type.
    erp.Exec("UPDATE KORVA_PDV.CUPOM SET ID_TRANSMITIDO = 1, TIPO_EMISSAO_NFCE = 1 WHERE ID_CUPOM = 7002");
    EXPECT_FALSE(f->EnviarNFCe(7002, nullptr, Forma(9, "OFFLINE", "Sem internet"), teNFCE));
    EXPECT_EQ(Cupom(7002, "TIPO_EMISSAO_NFCE") + Cupom(7002, "SITUACAO"), "1P");
    EXPECT_EQ(NoServidor(edoc_test::ChaveNFe(TelaCupom::Texto(501))), "Nenhum registro foi encontrado");

    // A stored key of offline contingency sent in normal mode tells the
    // server to ignore its mode; sent in that contingency it does not.
    std::string chave = edoc_test::ChaveNFe(TelaCupom::Texto(501));
    chave[34] = '9';
    for (short codigo : {1, 9}) {
        erp.Exec("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'D', CHAVE_ACESSO = '" + chave + "' WHERE ID_CUPOM = 7001");
        f->EnviarNFCe(7001, nullptr, Forma(codigo, codigo == 1 ? "Normal" : "OFFLINE", "Sem internet"), teNFCE);
        const std::string txt2 = Cupom(7001, "TXT2");
        EXPECT_EQ(txt2.find("\r\nignorarmodo=true\r\n") != std::string::npos, codigo == 1) << codigo;
    }
}

class NumeracaoAutomatica : public EnvioCupom {
protected:
    void SetUp() override {
        automatica = true;
        EnvioCupom::SetUp();
    }
};

TEST_F(NumeracaoAutomatica, TheServersOwnNumberingRefusesTheSend) {
    vcl::TRxDBRichEdit fita(nullptr);
    EXPECT_FALSE(f->EnviarNFCe(7001, &fita, Forma(1), teNFCE));
    EXPECT_EQ(Cupom(7001, "SITUACAO"), "D") << "stopped before processing";
    EXPECT_NE(fita.Lines.Text().find("   Atenção! Operação não permitida!\r    O ducumento NFC-e está com "
                                     "numeração\r      automática ativa no ManagerEdoc."),
              std::string::npos)
        << fita.Lines.Text();
    // In contingency the refusal is no success either: nothing was sent.
    EXPECT_FALSE(f->EnviarNFCe(7001, nullptr, Forma(9, "OFFLINE", "Sem internet"), teNFCE));
    EXPECT_EQ(Cupom(7001, "SITUACAO"), "D");
}

// What the server knows of the key decides: brought in line, resolved, left
// alone, or sent again.
TEST_F(EnvioCupom, TheResendFollowsTheServersSituation) {
    const std::string chave = edoc_test::ChaveNFe(TelaCupom::Texto(501));
    vcl::TRxDBRichEdit fita(nullptr);
    erp.Exec("UPDATE KORVA_PDV.CUPOM SET CHAVE_ACESSO = NULL WHERE ID_CUPOM = 7002");
    EXPECT_FALSE(f->ReenviarNFCe(7002, &fita, Forma(1), "CAIXA1", teNFCE, 0));
    EXPECT_EQ(fita.Lines.Count(), 0) << "no key: nothing consulted";

    // Unknown to the server, in processing: back to typing and sent.
    erp.Exec("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 7001");
    EXPECT_TRUE(f->ReenviarNFCe(7001, &fita, Forma(1), "CAIXA1", teNFCE, 0)) << fita.Lines.Text();
    EXPECT_EQ(Cupom(7001, "SITUACAO"), "A");

    // Authorised there, not here: brought in line.
    erp.Exec("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'D', NUMERO_PROTOCOLO = NULL WHERE ID_CUPOM = 7001");
    vcl::TRxDBRichEdit autorizado(nullptr);
    EXPECT_TRUE(f->ReenviarNFCe(7001, &autorizado, Forma(1), "CAIXA1", teNFCE, 0));
    EXPECT_EQ(Cupom(7001, "SITUACAO"), "A");
    EXPECT_FALSE(Cupom(7001, "NUMERO_PROTOCOLO").empty());
    EXPECT_EQ(autorizado.Lines.Text(),
              "   O Cupom está AUTORIZADO na SEFAZ e no sistema não. Será feita a atualização da situação no sistema.\r\n"
              "   Atualização realizada!\r\n   Autorizado o uso da NFCe\r\n");

    // Cancelled there: the coupon is cancelled with the server's date and the user.
    rtl::TStringList campos;
    campos.Add("ChaveNota=" + chave);
    campos.Add("Justificativa=" + U_KORVA::CodificaURL("Cancelamento do cupom a pedido do cliente"));
    f->validaException(f->Post("/ManagerAPIWeb/nfce/cancela", campos));
    vcl::TRxDBRichEdit cancelado(nullptr);
    EXPECT_FALSE(f->ReenviarNFCe(7001, &cancelado, Forma(1), "CAIXA1", teNFCE, 0));
    EXPECT_EQ(Cupom(7001, "SITUACAO") + Cupom(7001, "CANCELAMENTO_USER") + "|" + Cupom(7001, "CANCELAMENTO_MOTIVO"),
              "CCAIXA1|Cancelamento da NFCe");
    EXPECT_FALSE(Cupom(7001, "CANCELAMENTO_DATA").empty());
    vcl::TRxDBRichEdit denovo(nullptr);
    EXPECT_FALSE(f->ReenviarNFCe(7001, &denovo, Forma(1), "CAIXA1", teNFCE, 0));
    EXPECT_EQ(denovo.Lines.Count(), 1) << "only the line: already cancelled here";

    // Registered in contingency there: resolved once the server is normal;
    // a pending document's late date clears the offline-resolve flag.
    peer->SetModo("nfce", "FSDA");
    t->numero = 502;
    ChaveDoCupom(7002, 502);
    erp.Exec("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'D', RESOLVER_CONTINGENCIA_OFFLINE = 1 WHERE ID_CUPOM = 7002");
    EXPECT_TRUE(f->EnviarNFCe(7002, nullptr, Forma(5, "FSDA", "Sem internet"), teNFCE));
    ASSERT_EQ(NoServidor(edoc_test::ChaveNFe(TelaCupom::Texto(502))), "REGISTRADA");
    vcl::TRxDBRichEdit pendente(nullptr);
    EXPECT_FALSE(f->ReenviarNFCe(7002, &pendente, Forma(1), "CAIXA1", teNFCE, 1)) << "stand-by at the server";
    EXPECT_EQ(Cupom(7002, "RESOLVER_CONTINGENCIA_OFFLINE"), "0");
    EXPECT_EQ(Cupom(7002, "SITUACAO"), "D");
    peer->SetModo("nfce", "NORMAL");
    EXPECT_TRUE(f->ReenviarNFCe(7002, &pendente, Forma(1), "CAIXA1", teNFCE, 0)) << pendente.Lines.Text();
    EXPECT_EQ(Cupom(7002, "SITUACAO"), "A");

    // Refused there (rejected or denied): a coupon of that number in `situacao` here.
    const auto recusado = [&](double id, long numero, const char* situacao) {
        std::vector<std::string> lote{"Formato=tx2"};
        for (const std::string& l : edoc_test::LinhasNFe(TelaCupom::Texto(numero))) lote.push_back(l);
        rtl::TStringList envio;
        envio.Add("arquivo=" + U_KORVA::CodificaURL(edoc_test::Texto(lote)));
        f->validaException(f->Post("/ManagerAPIWeb/nfce/envia", envio));
        erp.Exec("INSERT INTO KORVA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SITUACAO, CHAVE_ACESSO) VALUES (" +
                 rtl::FloatToStr(id) + ", 1, '" + situacao + "', '" + edoc_test::ChaveNFe(TelaCupom::Texto(numero)) +
                 "')");
        return NoServidor(edoc_test::ChaveNFe(TelaCupom::Texto(numero)));
    };
    // Rejected there: its motive is logged and the re-send is no success.
    peer->RejeitarProximo();
    ASSERT_EQ(recusado(7005, 505, "D"), "REJEITADA");
    vcl::TRxDBRichEdit outra(nullptr);
    EXPECT_FALSE(f->ReenviarNFCe(7005, &outra, Forma(1), "CAIXA1", teNFCE, 0));
    EXPECT_EQ(outra.Lines.Text(), "   Rejeição: IE do destinatário não cadastrada\r\n");
    EXPECT_EQ(Cupom(7005, "SITUACAO"), "D");

    // Rejected there after the send left it in processing here (the consult
    // that followed the send still saw the batch in processing): discarded
    // there and back to typing, by the re-send as by the resolve.
    for (const bool reenvio : {true, false}) {
        SCOPED_TRACE(reenvio ? "re-send" : "resolve");
        const double id = reenvio ? 7007 : 7008;
        const long numero = reenvio ? 507 : 508;
        peer->RejeitarProximo();
        ASSERT_EQ(recusado(id, numero, "P"), "REJEITADA");
        const std::string chaveRejeitada = edoc_test::ChaveNFe(TelaCupom::Texto(numero));
        vcl::TRxDBRichEdit rejeitado(nullptr);
        if (reenvio)
            EXPECT_FALSE(f->ReenviarNFCe(id, &rejeitado, Forma(1), "CAIXA1", teNFCE, 0)) << rejeitado.Lines.Text();
        else
            f->ResolverNFCe(id, chaveRejeitada, &rejeitado, teNFCE);
        EXPECT_EQ(Cupom(id, "SITUACAO"), "D") << rejeitado.Lines.Text();
        EXPECT_EQ(NoServidor(chaveRejeitada), "Nenhum registro foi encontrado") << rejeitado.Lines.Text();
    }

    // Denied there, in processing here: no success, and the denial is booked.
    peer->RejeitarProximo("301", "Uso Denegado: Irregularidade fiscal do emitente");
    ASSERT_EQ(recusado(7006, 506, "P"), "DENEGADA");
    vcl::TRxDBRichEdit denegado(nullptr);
    EXPECT_FALSE(f->ReenviarNFCe(7006, &denegado, Forma(1), "CAIXA1", teNFCE, 0)) << denegado.Lines.Text();
    EXPECT_EQ(Cupom(7006, "SITUACAO"), "G");

    // Unknown to the server and set aside by the point of sale: annulled.
    erp.Exec("INSERT INTO KORVA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SITUACAO, SITUACAO_CUPOM_IGNORADO, CHAVE_ACESSO) "
             "VALUES (7004, 1, 'I', 'N', '" + edoc_test::ChaveNFe(TelaCupom::Texto(504)) + "')");
    vcl::TRxDBRichEdit anulado(nullptr);
    EXPECT_FALSE(f->ReenviarNFCe(7004, &anulado, Forma(1), "CAIXA1", teNFCE, 0));
    EXPECT_EQ(Cupom(7004, "SITUACAO"), "B");
    EXPECT_EQ(anulado.Lines.Text(), "   Documento Não encontrado. Cupom foi ANULADA\r\n");
}

// The demo's coupons of the manager-server company, re-sent as the point of
// sale does: the server does not know them yet, so each is sent with its own
// text and comes back authorised. The transmitted one keeps its off-line
// emission type (which the peer's components do not sign).
TEST_F(DemonstracaoManager, TheDemoCouponsAreResentAndAuthorised) {
    auto* f = dynamic_cast<TF_eDoc*>(U_ControleTipoDocumento::criarTelaEdoc(0, 9960001));
    ASSERT_NE(f, nullptr);
    f->Q_NFe->ParamByName("id_nota_fiscal").SetAsFloat(
        erp.Scalar("SELECT MIN(ID_NOTA_FISCAL) FROM KORVA_NFE.NOTA_FISCAL WHERE CODIGO_EMPRESA = 9960001").AsFloat());
    f->Q_NFe->Open();
    f->configurarManagerEdoc(rtl::Variant::Null());
    f->Get("/ManagerAPIWeb/nfce/status");  // the caller's status check
    f->abrirParametrosNFCe(9960001, 9927001);
    f->lblAmbiente->SetCaption("Homologação");
    TFormaEmissao normal;
    normal.descricao = "Normal";
    for (double cupom : {9927001.0, 9927002.0}) {
        vcl::TRxDBRichEdit fita(nullptr);
        const std::string tipo = erp.Scalar("SELECT TIPO_EMISSAO_NFCE FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = " +
                                            rtl::FloatToStr(cupom)).AsString();
        EXPECT_TRUE(f->ReenviarNFCe(cupom, &fita, normal, "CAIXA-01", teNFCE, 0)) << cupom << "\n" << fita.Lines.Text();
        EXPECT_GE(fita.Lines.IndexOf("      Autorizado o uso da NFCe"), 0) << fita.Lines.Text();
        const std::string where = " FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = " + rtl::FloatToStr(cupom);
        EXPECT_EQ(erp.Scalar("SELECT SITUACAO" + where).AsString(), "A") << cupom;
        EXPECT_EQ(erp.Scalar("SELECT TIPO_EMISSAO_NFCE" + where).AsString(), tipo) << cupom;
    }
    f->ReenviarNFCe(9927003, nullptr, normal, "CAIXA-01", teNFCE, 0);
    EXPECT_EQ(erp.Scalar("SELECT TIPO_EMISSAO_NFCE FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = 9927003").AsString(), "9");
    f->Free();
}

}  // namespace
