// A point-of-sale coupon through the manager-server screen: its progress log
// by the caller's origin, its row and the situation writers, and (against
// the document-manager peer) the consult, send, resolve and re-send.
#include <gtest/gtest.h>

#include <string>

#include "ManagerFixture.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "fiscal/U_eDoc.h"
#include "foundation/U_KORVA.h"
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
    auto mensagem = [](const std::function<void()>& passo) {
        try {
            passo();
        } catch (const rtl::Exception& e) {
            return e.Message();
        }
        return std::string("(nothing raised)");
    };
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
        const std::string m = mensagem(passo);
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
    EXPECT_EQ(avisos[1], "Atenção! Somente é permitido enviar NFCe em Digitação!\r\n"
                         "Utilize o botão resolver caso tenha NFCe em Processamento.");
    EXPECT_EQ(avisos[2], "Atenção! Somente é permitido resolver NFCe em Processamento!\r\n"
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

}  // namespace
