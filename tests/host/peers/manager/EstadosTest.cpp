// The tax services' states the features react to: contingency modes, the
// stopped service, rejection and denial, a lost handle; the status and mode
// answers; texts the components refuse; number voiding; MDF-e closing.
#include "EdocTextos.h"
#include "ManagerFixture.h"
#include "edoc/Certificate.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

namespace {

using namespace mgrtest;

// Key of the default sample note. Batches built with note number 123 produce this same key, which
// is why tests send 123 and then look up kNFe.
const std::string kNFe = edoc_test::ChaveNFe();
// Thirteen columns, read by position: 0 is the protocol, 1 the key, 2 the code, 4 the situation, 9
// the number and 12 the XML. The XML stays last so that a split limited to 13 fields keeps it
// whole. The text ends at "lote=" for the caller to append the batch number.
const std::string kLote =
    "Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nnf,serie,nprotcanc,"
    "xmldestinatario&Visao=TspdNFe&Filtro=lote=";
// Here the reason and number columns are called motivo and numero, where the batch view has
// xmotivo and nnf. The situation is at position 4 in both, so a new column must go after it or the
// indexes in the tests move.
const std::string kPorChave =
    "limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,numero,serie,"
    "nprotcanc&Filtro=chave=";

class EstadoTest : public ManagerTest {
protected:
    // The document must exist when a caller indexes the result: the answer for no record is one
    // sentence without separators, so it splits into a single field. Tests that expect no record
    // compare the text from Ok instead.
    std::vector<std::string> PorChave(const std::string& chave) {
        return Campos(Ok(Get("/ManagerAPIWeb/nfe/consulta?" + kPorChave + chave)));
    }
    // Returns the raw body without checking it, because the tests expect both a result line and an
    // EXCEPTION line from this route.
    std::string Resolver(const std::string& tipo, const std::string& chave) {
        return Post("/ManagerAPIWeb/" + tipo + "/resolve", "chaveNota=" + Codificar(chave)).Body;
    }
    // Drives the simulated server through its control routes, which take JSON and the token set as
    // control_token in the settings. The status comes back as text, so callers compare it with
    // "204".
    std::string Controle(const std::string& rota, const std::string& corpo) {
        peertest::Call c("POST", Url("/_peer/" + rota), corpo, "application/json", {{"x-peer-control", kControle}});
        return std::to_string(peertest::Send(c).StatusCode);
    }
};

TEST_F(EstadoTest, BatchOfSeveralIsReadBackByBatchAndOneCTeByItsKey) {
    std::string lote = LoteNFe(5, 123);
    std::string segunda = LoteNFe(5, 124);
    // Cuts the second text at its first INCLUIR, dropping its NumLote and Formato lines. What
    // remains is one batch, number 5, holding two notes; with the second header left in, the text
    // would name batch 124's own header again.
    lote += segunda.substr(segunda.find("INCLUIR\r\n"));
    auto envio = Linhas(Enviar("nfe", lote));
    ASSERT_EQ(envio.size(), 2u);
    auto linhas = Linhas(Ok(Get("/ManagerAPIWeb/nfe/consulta?" + kLote + "5")));
    ASSERT_EQ(linhas.size(), 2u);
    edoc_test::TNFeTexto o;
    // Changing just the number and leaving the other defaults gives the key LoteNFe(5, 124) must
    // have produced.
    o.numero = 124;
    EXPECT_EQ(Campos(linhas[0])[1], kNFe);
    EXPECT_EQ(Campos(linhas[1])[1], edoc_test::ChaveNFe(o));
    EXPECT_EQ(Campos(linhas[1])[9], "124");

    // A CT-e of layout 4.00 goes alone, without a batch header, and is read by its key.
    Enviar("cte", TextoCTe());
    // This list has emailtomador and no nprotcanc, hence 11 columns; situation and number still
    // fall at 4 and 9.
    auto d = Campos(Ok(Get("/ManagerAPIWeb/cte/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,"
                           "emailtomador,dtCancelamento,dtAutorizacao,numero,serie&Filtro=chave=" + edoc_test::ChaveCTe())));
    ASSERT_EQ(d.size(), 11u);
    EXPECT_EQ(d[4], "AUTORIZADA");
    EXPECT_EQ(d[9], "4567");
}

TEST_F(EstadoTest, PrintManagerXmlStoreAndInboundSynchronisation) {
    Enviar("nfe", LoteNFe(8, 123));
    const std::string fila = "chave=" + kNFe + "&Visao=TspdNFe&sincronizadopm=0&cnpj=" + edoc_test::kCnpjEmitente +
                             "&grupo=" + kGrupo;
    EXPECT_EQ(Ok(Post("/ManagerAPIWeb/printmanager", fila)), "OK|Documento enviado ao Print Manager");
    // The key "1" belongs to no document, so the queue request must fail with the NF-e exception
    // class instead of the OK line.
    EXPECT_EQ(Excecao(Post("/ManagerAPIWeb/printmanager", "chave=1&Visao=TspdNFe")).first,
              "EspdManNFeHandleNotFoundException");
    // The inbound-invoice screens' XML store.
    std::string xml = Ok(Get("/ManagerAPIWeb/nfe/xml?ChaveNota=" + kNFe + "&encode=true&grupo=" + kGrupo + "&cnpj=" +
                             edoc_test::kCnpjEmitente));
    // Validar returns the validation message, or an empty string when the XML fits the schema, so
    // a failure here prints the reason.
    EXPECT_EQ(Validar(xml, "nfe_4.00/procNFe_v4.00.xsd"), "");
}

// The XML store the server starts with: a document of the settings, its
// text or a file, answered to the addressee's login by its key; an entry
// without a key of 44 digits or without XML stops the start.
class RecebidosTest : public EstadoTest {
protected:
    static constexpr const char* kRecebida = "35261211444777000161550010099160011099160014";
    // Abrir calls this virtual method to build the server's settings, so the two documents are in
    // the store before the first request.
    nlohmann::json Configuracao() override {
        nlohmann::json c = EstadoTest::Configuracao();
        // The order matters to the test below, which spoils entry 0 through its key and entry 1
        // through its XML. Entry 0 gives its content as a file in the fixture's directory, entry 1
        // as inline text.
        c["recebidos"] = nlohmann::json::array(
            {{{"cnpj", edoc_test::kCnpjEmitente}, {"chave", kRecebida}, {"arquivo", dir.Write("recebida.xml", "<NFe/>")}},
             {{"cnpj", edoc_test::kCnpjEmitente}, {"chave", kNFe}, {"xml", "<nfeProc/>"}}});
        return c;
    }
};

TEST_F(RecebidosTest, TheStoreStartsWithTheDocumentsOfItsSettings) {
    auto xml = [&](const std::string& chave) {
        return Get("/ManagerAPIWeb/nfe/xml?ChaveNota=" + chave + "&encode=true&grupo=" + kGrupo + "&cnpj=" +
                   edoc_test::kCnpjEmitente);
    };
    EXPECT_EQ(Ok(xml(kRecebida)), "<NFe/>");
    EXPECT_EQ(Ok(xml(kNFe)), "<nfeProc/>");
    nlohmann::json c = Configuracao();
    // Four digits instead of 44. The exception must come from the constructor, as Start is never
    // called on this second server, which has its own in-memory database.
    c["recebidos"][0]["chave"] = "3526";
    EXPECT_THROW(manager::Manager(peer::Settings(c), ":memory:"), std::runtime_error);
    // Settings are built afresh so that the empty XML is the one wrong value; otherwise the short
    // key from the previous case could cause the throw.
    c = Configuracao();
    c["recebidos"][1]["xml"] = "";
    EXPECT_THROW(manager::Manager(peer::Settings(c), ":memory:"), std::runtime_error);
}

// The received documents: synchronised one a batch here (138 while more
// remain, 137 when none), refused for excessive use (656), then answered by
// the repository service in the period, by key.
class DfeTest : public EstadoTest {
protected:
    // With one document a batch, two waiting documents need two successful calls, which lets the
    // test see both the 138 and the 137 answers.
    nlohmann::json Configuracao() override {
        nlohmann::json c = EstadoTest::Configuracao();
        c["dfe_lote"] = 1;
        return c;
    }
    // The login is a parameter because the test also sends a wrong password. The request uses the
    // same route as sending a note, told apart by the text Documento=dfe.
    net::THttpResponse Sincroniza(const std::string& cookie) {
        return Post("/ManagerAPIWeb/nfe/envia", "arquivo=" + Codificar("Documento=dfe"), cookie);
    }
    // Asks the repository service, which has its own base address, for documents issued from
    // inicio to 15/03/2024. The filter is pasted into the XML as it is, so it must not contain
    // markup characters such as < or &.
    net::THttpResponse Repositorio(const std::string& customwhere, const std::string& inicio = "01/03/2024") {
        const std::string corpo =
            "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
            "<SOAP-ENV:Body><ns1:ConsultaNotasDestinadas xmlns:ns1=\"urn:U_SDM-ISDM\"><grupo>" + std::string(kGrupo) +
            "</grupo><cnpj>" + edoc_test::kCnpjEmitente + "</cnpj><datainicial>" + inicio +
            "</datainicial><datafinal>15/03/2024</datafinal><limit>50</limit><customwhere>" + customwhere +
            "</customwhere></ns1:ConsultaNotasDestinadas></SOAP-ENV:Body></SOAP-ENV:Envelope>";
        return peertest::Send(peertest::Call("POST", peer->Url("isdm") + "/XmlDbWS.dll/soap/ISDM", corpo,
                                             "text/xml; charset=utf-8",
                                             {{"SOAPAction", "\"urn:U_SDM-ISDM#ConsultaNotasDestinadas\""}}));
    }
};

TEST_F(DfeTest, InboundSynchronisationFetchesBatchesThatTheRepositoryAnswers) {
    EXPECT_EQ(Ok(Sincroniza(Cookie())), "137|Nenhum documento localizado|0");
    // Two keys of 44 digits that differ in the last one, so a filter on one must not bring the
    // other.
    const std::string chave = std::string(43, '3') + "5", outra = std::string(43, '3') + "6";
    // Both documents are placed as waiting on the tax service's side, dated 10/03/2024, inside the
    // default period. The differing situations let the later check tell that the right one was
    // returned.
    for (const std::string& c : {chave, outra})
        EXPECT_EQ(Controle("destinada", nlohmann::json{{"cnpj", edoc_test::kCnpjEmitente}, {"chave", c},
                                                       {"situacao", c == chave ? "AUTORIZADA" : "CANCELADA"},
                                                       {"dtemissao", "10/03/2024"}}.dump()), "204");
    const std::string filtro = " chave like '" + chave + "'";
    // Not fetched yet: the repository does not know it.
    auto vazio = Repositorio(filtro);
    EXPECT_EQ(vazio.StatusCode, 200);
    // An unknown key is a normal answer with an array of size 0, not a fault.
    EXPECT_NE(vazio.Body.find("NS2:NFeStruct[0]"), std::string::npos) << vazio.Body;

    // A bad password: the authentication error form, nothing fetched.
    EXPECT_EQ(Excecao(Sincroniza(Cookie("errada"))).first, "EspdAPIWebAuthenticationException");
    // Two documents wait: this call takes the first and answers 138 with a count of 1, since
    // another remains.
    EXPECT_EQ(Ok(Sincroniza(Cookie())), "138|Documento localizado|1");
    EXPECT_EQ(Controle("consumo-indevido", R"({"ativo": true})"), "204");
    // The refusal must not use up a document: once the switch is off, the next call still brings
    // the second one.
    EXPECT_EQ(Ok(Sincroniza(Cookie())), "656|Rejeição: Consumo Indevido");
    EXPECT_EQ(Controle("consumo-indevido", R"({"ativo": false})"), "204");
    // The count is 1 although the text says none was found: the code tells that nothing remains
    // after this batch, while the last field counts what the batch brought.
    EXPECT_EQ(Ok(Sincroniza(Cookie())), "137|Nenhum documento localizado|1");
    // Counted calls: the empty one, the 138, the 656 and the last 137. The refusal for excessive
    // use is counted because it reached the service.
    EXPECT_EQ(peer->Sincronizacoes(), 4);  // the refused login asks for nothing

    auto achado = Repositorio(filtro);
    ASSERT_EQ(achado.StatusCode, 200) << achado.Body;
    EXPECT_NE(achado.Body.find("NS2:NFeStruct[1]"), std::string::npos) << achado.Body;
    EXPECT_NE(achado.Body.find("<chave xsi:type=\"xsd:string\">" + chave + "</chave>"), std::string::npos);
    EXPECT_NE(achado.Body.find(">AUTORIZADA</situacao>"), std::string::npos);
    // An empty filter is accepted and lists both documents of the period, the authorised and the
    // cancelled one.
    EXPECT_NE(Repositorio("").Body.find("NS2:NFeStruct[2]"), std::string::npos);
    // Outside the period: not answered.
    EXPECT_NE(Repositorio(filtro, "11/03/2024").Body.find("NS2:NFeStruct[0]"), std::string::npos);
    // Any filter but the key's is refused.
    for (const std::string& w : {std::string(" chave like '%'"), filtro + " or 1=1", std::string(" chave like '123'")}) {
        auto r = Repositorio(w);
        EXPECT_EQ(r.StatusCode, 500) << w;
        EXPECT_NE(r.Body.find("customwhere inválido"), std::string::npos) << r.Body;
    }
}

TEST_F(EstadoTest, FsdaContingencyRegistersAndResolvesOnlyBackInNormal) {
    // The mode is state of the server and holds for the following requests until the change to
    // NORMAL further down.
    EXPECT_EQ(Ok(Get("/ManagerAPIWeb/nfe/modo?Modo=FSDA")), "OK|Modo de operação alterado para FSDA");
    EXPECT_NE(Ok(Get("/ManagerAPIWeb/nfe/modo?GetConfig=1")).find("ModoOperacao=FSDA"), std::string::npos);
    EXPECT_NE(Ok(Get("/ManagerAPIWeb/nfe/status")).find("MODOATUAL=FSDA|"), std::string::npos);

    // A document registered in contingency is answered by its key first.
    EXPECT_EQ(Enviar("nfe", LoteNFe(10, 123)), kNFe + "|999|Documento emitido em contingência FS-DA");
    // The limit of 13 makes Campos report a short line as a test failure and pad it, so the
    // indexes below stay in range.
    auto d = Campos(Ok(Get("/ManagerAPIWeb/nfe/consulta?" + kLote + "10")), '|', 13);
    EXPECT_EQ(d[4], "REGISTRADA");
    EXPECT_EQ(d[2], "999");
    EXPECT_EQ(d[12], "") << "no authorised XML yet";
    // rfind with position 0 can match at the very start and nowhere else, so a result of 0 means
    // "begins with".
    EXPECT_EQ(Ok(Get("/ManagerAPIWeb/nfe/imprime?ChaveNota=" + kNFe + "&url=1")).rfind("http://127.0.0.1:", 0), 0u)
        << "its DANFE travels with the goods";

    // A resolve during contingency must answer the stand-by exception and leave the document
    // REGISTRADA. Sent after the return to NORMAL, the same request authorises it.
    auto standBy = Campos(Resolver("nfe", kNFe));
    EXPECT_EQ(standBy[1], "EspdManNFeStandByException");
    EXPECT_NE(standBy[2].find("O ManagerEdoc está em modo de contingência"), std::string::npos);

    Ok(Get("/ManagerAPIWeb/nfe/modo?Modo=NORMAL"));
    EXPECT_EQ(Campos(Resolver("nfe", kNFe))[2], "AUTORIZADA");
    // Read again after the resolve: column 12, empty while in contingency, now carries the
    // authorised XML inside a CDATA section.
    d = Campos(Ok(Get("/ManagerAPIWeb/nfe/consulta?" + kLote + "10")), '|', 13);
    EXPECT_EQ(d[4], "AUTORIZADA");
    EXPECT_EQ(Validar(Cdata(d[12]), "nfe_4.00/procNFe_v4.00.xsd"), "");
}

TEST_F(EstadoTest, EpecAnswerIsDiscardedAndSentAgainIgnoringTheMode) {
    // Sets the mode through the control route, for NF-e. Nothing in this test sets it back, so the
    // second sending still meets EPEC and succeeds through ignorarmodo.
    EXPECT_EQ(Controle("modo", R"({"tipo": "nfe", "modo": "EPEC"})"), "204");
    std::string linha = Enviar("nfe", LoteNFe(11, 123));
    // What the screen takes for an EPEC answer: " EPEC ", "124" and "RECEBIDO" in the line.
    auto d = Campos(linha);
    // In a sending answer the situation is field 2 and the code field 3, unlike the query columns,
    // where they are 4 and 2.
    EXPECT_EQ(d[2], "RECEBIDA");
    EXPECT_EQ(d[3], "124");
    EXPECT_NE(linha.find(" EPEC "), std::string::npos);
    EXPECT_NE(rtl::UpperCase(linha).find("RECEBIDO"), std::string::npos);

    // The same note goes out again below under batch 12, so the record of the first sending is
    // removed beforehand.
    EXPECT_EQ(Ok(Post("/ManagerAPIWeb/nfe/descarta", "chaveNota=" + Codificar(kNFe))), "OK|Documento descartado");
    d = Campos(Enviar("nfe", LoteNFe(12, 123, "55", /*ignorarModo=*/true)));
    EXPECT_EQ(d[2], "AUTORIZADA");
    EXPECT_EQ(PorChave(kNFe)[4], "AUTORIZADA");
}

TEST_F(EstadoTest, StoppedServiceHoldsDocumentsAndRefusesEvents) {
    peer->SetParalisado(true);
    std::string status = Ok(Get("/ManagerAPIWeb/nfe/status"));
    // The whole line is compared, with its inner spaces, because the layout of the status text is
    // part of the answer.
    EXPECT_NE(status.find("NORMAL=108|         Serviço Paralisado Momentaneamente (curto prazo)|"), std::string::npos);

    // With the service stopped the note is neither refused nor authorised: it stays ENVIADA until
    // a resolve succeeds.
    EXPECT_EQ(Campos(Enviar("nfe", LoteNFe(20, 123)))[2], "ENVIADA");
    // What the CT-e resolve takes for a stopped service: 108 and PARALISADO.
    std::string r = Resolver("nfe", kNFe);
    EXPECT_EQ(r.rfind("EXCEPTION|EspdManNFeException|108", 0), 0u) << r;
    EXPECT_NE(rtl::UpperCase(r).find("PARALISADO"), std::string::npos);
    // The failed resolve must not change the record, or the resolve after the service returns
    // would have nothing pending to finish.
    EXPECT_EQ(PorChave(kNFe)[4], "ENVIADA");

    // The service runs again just long enough to authorise the note, since the cancellation that
    // follows needs an authorised one.
    peer->SetParalisado(false);
    EXPECT_EQ(Campos(Resolver("nfe", kNFe))[2], "AUTORIZADA");
    peer->SetParalisado(true);
    auto canc = Excecao(Post("/ManagerAPIWeb/nfe/cancela",
                             "ChaveNota=" + kNFe + "&Justificativa=Cancelamento durante a parada&CNPJ=" +
                                 edoc_test::kCnpjEmitente + "&Grupo=" + kGrupo));
    EXPECT_EQ(canc.second.rfind("108", 0), 0u);
    // The refused cancellation leaves the note AUTORIZADA; unlike a sending, an event is not kept
    // for later.
    EXPECT_EQ(PorChave(kNFe)[4], "AUTORIZADA");
}

TEST_F(EstadoTest, RejectedDocumentIsDiscardedAndSentAgainDeniedOneKeepsItsProtocol) {
    // Applies to the next document alone: after the discard, the same note is authorised without
    // any switch being reset.
    peer->RejeitarProximo();
    auto d = Campos(Enviar("nfe", LoteNFe(30, 123)));
    EXPECT_EQ(d[2], "REJEITADA");
    EXPECT_EQ(d[3], "233");
    EXPECT_EQ(d[4], "Rejeição: IE do destinatário não cadastrada");
    EXPECT_EQ(PorChave(kNFe)[4], "REJEITADA");
    Ok(Post("/ManagerAPIWeb/nfe/descarta", "chaveNota=" + Codificar(kNFe)));
    // The discard deletes the record, so the query answers its no-record sentence, which is an
    // ordinary answer and not an EXCEPTION line.
    EXPECT_EQ(Ok(Get("/ManagerAPIWeb/nfe/consulta?" + kPorChave + kNFe)), "Nenhum registro foi encontrado");
    EXPECT_EQ(Campos(Enviar("nfe", LoteNFe(31, 123)))[2], "AUTORIZADA");

    // A key the server holds authorised is not taken again.
    auto dup = Excecao(Post("/ManagerAPIWeb/nfe/envia", "arquivo=" + Codificar(LoteNFe(32, 123))));
    EXPECT_NE(dup.second.find("Duplicidade"), std::string::npos);

    // The code chosen here decides the outcome: the 233 above gave REJEITADA, while 301 gives
    // DENEGADA.
    EXPECT_EQ(Controle("rejeitar", R"({"cstat": "301", "motivo": "Uso Denegado: Irregularidade fiscal do emitente"})"),
              "204");
    d = Campos(Enviar("nfe", LoteNFe(33, 124)));
    EXPECT_EQ(d[2], "DENEGADA");
    auto lote = Campos(Ok(Get("/ManagerAPIWeb/nfe/consulta?" + kLote + "33")), '|', 13);
    // A denied note still has a protocol of 15 digits and a complete processed XML, in which the
    // denial code takes the place of the authorisation code.
    EXPECT_EQ(lote[0].size(), 15u);
    std::string proc = Cdata(lote[12]);
    EXPECT_EQ(Validar(proc, "nfe_4.00/procNFe_v4.00.xsd"), "");
    EXPECT_NE(proc.find("<cStat>301</cStat>"), std::string::npos);
}

TEST_F(EstadoTest, LostHandleAndUnknownKeysAnswerHandleNotFound) {
    Enviar("nfe", LoteNFe(40, 123));
    // The first resolve fails although the note is stored, and the second finds it, so the record
    // itself is untouched.
    peer->PerderProximoHandle();
    EXPECT_EQ(Campos(Resolver("nfe", kNFe))[1], "EspdManNFeHandleNotFoundException");
    EXPECT_EQ(Campos(Resolver("nfe", kNFe))[2], "AUTORIZADA") << "only the next look-up";

    // The CT-e discard ignores a failure that says the server holds no such CT-e.
    auto e = Excecao(Post("/ManagerAPIWeb/cte/descarta", "chaveNota=" + Codificar(edoc_test::ChaveCTe())));
    EXPECT_EQ(e.first, "EspdManCTeHandleNotFoundException");
    // The word is cut before its last letters so that encontrado and encontrada both match.
    EXPECT_NE(e.second.find("não foi encontrad"), std::string::npos);
    EXPECT_EQ(Excecao(Post("/ManagerAPIWeb/mdfe/resolve", "chaveNota=" + Codificar(edoc_test::ChaveMDFe()))).first,
              "EspdManMDFeHandleNotFoundException");
}

TEST_F(EstadoTest, TextsTheComponentsRefuseGetTheirMessage) {
    std::string ruim = LoteNFe(50, 123);
    ruim.insert(ruim.find("INCLUIR\r\n") + 9, "campo sem sinal de igual\r\n");
    auto e = Excecao(Post("/ManagerAPIWeb/nfe/envia", "arquivo=" + Codificar(ruim)));
    EXPECT_EQ(e.first, "EspdManNFeException");
    EXPECT_EQ(e.second.rfind("Linha 4:", 0), 0u) << e.second;

    // An NFC-e posted as an NF-e, and an empty batch.
    EXPECT_NE(Excecao(Post("/ManagerAPIWeb/nfe/envia", "arquivo=" + Codificar(LoteNFe(51, 124, "65")))).second.find("modelo 65"),
              std::string::npos);
    // An empty batch is refused at the HTTP level. The status is read directly because Ok and
    // Excecao both expect 200.
    EXPECT_EQ(Post("/ManagerAPIWeb/nfe/envia", "arquivo=").StatusCode, 400);
    // The batch with the bad line must leave nothing behind, not even the note whose other lines
    // were correct.
    EXPECT_EQ(Ok(Get("/ManagerAPIWeb/nfe/consulta?" + kLote + "50")), "Nenhum registro foi encontrado");
}

TEST_F(EstadoTest, VoidingIsAuthorisedWith102AndRangesAreChecked) {
    // Note 123 must be in use before the check of the range 120 to 125 further down.
    Enviar("nfe", LoteNFe(60, 123));
    auto inutilizar = [&](const std::string& ini, const std::string& fim, const std::string& just) {
        return Post("/ManagerAPIWeb/nfe/inutiliza", "Ano=24&Serie=1&NFIni=" + ini + "&NFFin=" + fim + "&CNPJ=" +
                                                        edoc_test::kCnpjEmitente + "&Justificativa=" + just +
                                                        "&Grupo=" + kGrupo);
    };
    const std::string just = "Numeração pulada pelo sistema";
    std::string ok = Ok(inutilizar("200", "205", just));
    EXPECT_NE(ok.find("|102|"), std::string::npos);
    auto c = Campos(ok);
    EXPECT_EQ(c[0].size(), 15u);
    EXPECT_EQ(c[2], "Inutilização de número homologado, série 1, números 200 a 205");
    // 205 to 210 shares number 205 with the range voided above, and one shared number is enough
    // for the refusal.
    EXPECT_NE(Excecao(inutilizar("205", "210", just)).second.find("mesma faixa"), std::string::npos);
    // 120 to 125 contains 123, the note sent at the start of the test.
    EXPECT_NE(Excecao(inutilizar("120", "125", just)).second.find("já foi utilizado"), std::string::npos);
    // "curta" has 5 characters, under the minimum of 15 that the message states.
    EXPECT_NE(Excecao(inutilizar("300", "301", "curta")).second.find("15 caracteres"), std::string::npos);

    // The CT-e voiding dialog: its fields, and the same six lines encoded in "arquivo".
    std::string linhas = "Ano=24\r\ncnpj=" + std::string(edoc_test::kCnpjEmitente) + "\r\nSerie=1\r\nCTIni=10\r\nCTFin=12\r\n" +
                         "Justificativa=" + just + "\r\n";
    std::string corpo = "Ano=24&cnpj=" + std::string(edoc_test::kCnpjEmitente) + "&Serie=1&CTIni=10&CTFin=12&Justificativa=" +
                        just + "&arquivo=" + Codificar(linhas);
    EXPECT_NE(Ok(Post("/ManagerAPIWeb/cte/inutiliza", corpo, Cookie(kSenha, edoc_test::kCnpjEmitente))).find("|102|"),
              std::string::npos);
}

TEST_F(EstadoTest, ManifestIsClosedAndTakesADriver) {
    const std::string chave = edoc_test::ChaveMDFe();
    auto d = Campos(Enviar("mdfe", TextoMDFe()));
    ASSERT_EQ(d[2], "AUTORIZADA");
    // Fourteen columns: the closing adds its date at 12 and its protocol at 13. The same query is
    // read before and after the closing.
    const std::string consulta =
        "/ManagerAPIWeb/mdfe/consulta?limite=1&Campos=nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,"
        "dtAutorizacao,nmdf,serie,nprotcanc,dtencerramento,nprotenc&Filtro=chave=" + chave;
    std::string prot = Campos(Ok(Get(consulta)))[0];
    // The closing must quote the protocol that authorised the manifest, read from column 0; the
    // first call passes another number and is refused without closing anything.
    auto encerrar = [&](const std::string& protocolo) {
        return Post("/ManagerAPIWeb/mdfe/encerra", "ChaveNota=" + chave + "&DHEvento=21/01/2024 18:00:00&NumProtocolo=" +
                                                       protocolo + "&SequenciaEvento=1&DataEncerramento=21/01/2024" +
                                                       "&CodUfEncerramento=31&CodMunicipioEncerramento=3106200");
    };
    EXPECT_NE(Excecao(encerrar("135240000009999")).second.find("Protocolo"), std::string::npos);

    auto cond = [&](const std::string& cpf) {
        return Post("/ManagerAPIWeb/mdfe/inccond", "ChaveNota=" + chave + "&xNome=JOSE DA SILVA&CPF=" + cpf);
    };
    // A driver is added while the manifest is still open. The first nine digits of this CPF give
    // 25 as check digits; with 00 at the end, the next call must be refused.
    EXPECT_EQ(Campos(Ok(cond("52998224725")))[1], "135");
    EXPECT_NE(Excecao(cond("52998224700")).second.find("CPF"), std::string::npos);

    auto e = Campos(Ok(encerrar(prot)));
    EXPECT_EQ(e[1], "135");
    auto r = Campos(Ok(Get(consulta)));
    EXPECT_EQ(r[4], "ENCERRADA");
    // The closing's own protocol, field 0 of its answer, must be the one stored with the manifest.
    EXPECT_EQ(r[13], e[0]);
    // 19 characters is the length of a date with its time, such as 21/01/2024 18:00:00.
    EXPECT_EQ(r[12].size(), 19u);
    std::string xml = Cdata(Ok(Get("/ManagerAPIWeb/mdfe/consulta?limite=1&Campos=xmlencerramento&Filtro=chave=" + chave)));
    EXPECT_EQ(Validar(xml, "mdfe_3.00/procEventoMDFe_v3.00.xsd"), "");
    EXPECT_NE(xml.find("<tpEvento>110112</tpEvento>"), std::string::npos);
    // A closed manifest can no longer be cancelled, and the message names the state that prevents
    // it.
    EXPECT_NE(Excecao(Post("/ManagerAPIWeb/mdfe/cancela", "ChaveNota=" + chave + "&Justificativa=Cancelamento depois do fim")).second
                  .find("ENCERRADA"),
              std::string::npos);
}

TEST_F(EstadoTest, StatusModeAndSettingsAnswers) {
    std::string status = Ok(Get("/ManagerAPIWeb/cte/status"));
    // Keeps the text up to and including the heading and drops the statistics after it. The
    // heading has 13 characters but 14 bytes in UTF-8, as í takes two.
    EXPECT_EQ(status.substr(0, status.find("[Estatística]") + 14),
              "AMBIENTE=Homologação|\r\nMODOATUAL=Normal|\r\nSCAN=107|         Serviço de contingência em Operação|\r\n"
              "NORMAL=107|         Serviço em Operação|\r\n[Estatística]");
    EXPECT_EQ(Ok(Get("/ManagerAPIWeb/nfe/modo?GetConfig=1")), "NumeroAutomatico=0\r\nModoOperacao=NORMAL\r\nAmbiente=2");
    // The option is accepted in lower case and without a value, with the same answer as
    // GetConfig=1.
    EXPECT_EQ(Ok(Get("/ManagerAPIWeb/cte/modo?getconfig")), "NumeroAutomatico=0\r\nModoOperacao=NORMAL\r\nAmbiente=2");
    EXPECT_EQ(Ok(Get("/ManagerAPIWeb/nfe/modo?ImprimirUnidadeTributada=1")), "OK|ImprimirUnidadeTributada=1");
    EXPECT_EQ(Excecao(Get("/ManagerAPIWeb/nfce/modo?modo=")).first, "EspdManNFCeException");
    EXPECT_EQ(Ok(Get("/ManagerAPIWeb/nfce/modo?modo=10")), "OK|Modo de operação alterado para OFFLINE");
    // A refused mode change keeps the mode; reading it still answers.
    EXPECT_EQ(Controle("recusar-modo", R"({"ativo": true})"), "204");
    EXPECT_EQ(Excecao(Get("/ManagerAPIWeb/cte/modo?Modo=FSDA")).first, "EspdManCTeException");
    // The NFC-e mode was changed to OFFLINE above and CT-e still reads NORMAL: each change
    // concerns the document type in the route.
    EXPECT_NE(Ok(Get("/ManagerAPIWeb/cte/modo?getconfig")).find("ModoOperacao=NORMAL"), std::string::npos);
    // The refusal stays on until switched off, and the MDF-e change below must succeed.
    EXPECT_EQ(Controle("recusar-modo", R"({"ativo": false})"), "204");
    EXPECT_EQ(Ok(Get("/ManagerAPIWeb/mdfe/modo?Modo=CONTINGENCIA")), "OK|Modo de operação alterado para CONTINGENCIA");

    // The expected date is read from the test certificate itself, so the check still holds when
    // that certificate is generated again.
    auto venc = edoc::TCertificado::Carregar(edoc_test::Certificados().valido, edoc_test::kSenha)->Vencimento();
    EXPECT_EQ(Ok(Get(std::string("/ManagerAPIWeb/nfe/modo?GETVENCIMENTOCERTIFICADO&Grupo=") + kGrupo + "&CNPJ=" +
                     edoc_test::kCnpjEmitente)),
              rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", venc));
}

// One company with an expired certificate and server-side numbering for CT-e alone. The changes
// are made to the base settings, so the certificate password stays as it was.
class AutomaticoVencidoTest : public EstadoTest {
protected:
    nlohmann::json Configuracao() override {
        nlohmann::json c = ManagerTest::Configuracao();
        auto& e = c["grupos"][0]["empresas"][0];
        e["certificado"] = edoc_test::Certificados().vencido;
        e["numeracao_automatica"] = {"cte"};
        return c;
    }
};

TEST_F(AutomaticoVencidoTest, NumberingByTheServerAndAnExpiredCertificateAreReported) {
    EXPECT_EQ(Ok(Get("/ManagerAPIWeb/cte/modo?GetConfig=1")).rfind("NumeroAutomatico=1", 0), 0u);
    EXPECT_EQ(Ok(Get("/ManagerAPIWeb/nfe/modo?GetConfig=1")).rfind("NumeroAutomatico=0", 0), 0u);
    // Numbering is set per document type, so the types left out of the list must still report 0.
    for (const char* tipo : {"nfce", "mdfe"})
        EXPECT_EQ(Ok(Get(std::string("/ManagerAPIWeb/") + tipo + "/modo?GetConfig=1")).rfind("NumeroAutomatico=0", 0), 0u)
            << tipo;
    std::string status = Ok(Get("/ManagerAPIWeb/nfe/status"));
    // The expiry warning comes before the rest of the status text; it is compared in upper case so
    // that its capitals do not matter.
    EXPECT_EQ(rtl::UpperCase(status).rfind("CERTIFICADO VENCIDO EM ", 0), 0u) << status;
    // The components refuse to sign with it.
    EXPECT_NE(Excecao(Post("/ManagerAPIWeb/nfe/envia", "arquivo=" + Codificar(LoteNFe(70, 123)))).second.find("ertificado"),
              std::string::npos);
}

}  // namespace

namespace mgrtest {

// The XML store of received documents: a document placed for a company is
// answered to that company's login; another company's and an unknown key
// are the handle-not-found answer.
TEST_F(EstadoTest, ReceivedDocumentsAreServedToTheirCompanyOnly) {
    const std::string nossa = "35240312345678000190550010000045671000045673";
    const std::string alheia = "35240312345678000190550010000045681000045688";
    const std::string xml = "<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"/>";
    EXPECT_EQ(Controle("recebido", nlohmann::json{{"cnpj", edoc_test::kCnpjEmitente}, {"chave", nossa}, {"xml", xml}}.dump()),
              "204");
    // Placed under another CNPJ with the same XML, so the later refusals can come from the owner
    // and not from the content.
    EXPECT_EQ(Controle("recebido", nlohmann::json{{"cnpj", "11111111000111"}, {"chave", alheia}, {"xml", xml}}.dump()),
              "204");
    auto busca = [&](const std::string& chave) {
        return Get("/ManagerAPIWeb/nfe/xml?ChaveNota=" + chave + "&encode=true&grupo=" + kGrupo + "&cnpj=" +
                   edoc_test::kCnpjEmitente);
    };
    EXPECT_EQ(Ok(busca(nossa)), xml);
    // Another company's key and an unknown key give the same exception class.
    EXPECT_EQ(Excecao(busca(alheia)).first, "EspdManNFeHandleNotFoundException");
    EXPECT_EQ(Excecao(busca("1")).first, "EspdManNFeHandleNotFoundException");
    // Its DANFE, as an address on the server, to that company only.
    auto danfe = [&](const std::string& chave) {
        // Url=1 asks for an address of the DANFE; the printing request below sends Url=0 and an
        // empty printer name, which selects the default printer.
        return Get("/ManagerAPIWeb/nfe/imprime?ChaveNota=" + chave + "&Url=1&grupo=" + kGrupo + "&cnpj=" +
                   edoc_test::kCnpjEmitente);
    };
    const std::string url = Ok(danfe(nossa));
    EXPECT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;
    EXPECT_EQ(Excecao(danfe(alheia)).first, "EspdManNFeHandleNotFoundException");
    // And printed on the server's default printer, again to that company only.
    auto imprime = [&](const std::string& chave) {
        return Get("/ManagerAPIWeb/nfe/imprime?ChaveNota=" + chave +
                   "&Impressora=&ModoImpressao=Impressora&quantidade=1&Url=0&grupo=" + kGrupo + "&cnpj=" +
                   edoc_test::kCnpjEmitente);
    };
    EXPECT_NE(Ok(imprime(nossa)).find("Documento enviado para a impressora padrão do Manager eDoc"), std::string::npos);
    EXPECT_EQ(Excecao(imprime(alheia)).first, "EspdManNFeHandleNotFoundException");
}

}  // namespace mgrtest
