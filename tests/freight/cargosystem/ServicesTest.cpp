/*
 * Drives the NFe, CTe and MDFe service clients against a local fake HTTP server and compares the
 * SOAP text they send, and the objects they read back, with expected values. A fixture test queues
 * a reply with Answer, makes the call, then looks at the request through ExpectPosted and Body and
 * at the reply through the result's getters. The order matters: the server sends whatever answer_
 * holds when the request arrives, and Body reads the newest request. The plain tests need no
 * server; they cover the base64 encoder, the addresses the factories set and the contents of the
 * registries.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "FakeHttpServer.h"
#include "freight/cargosystem/CTe.h"
#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"
#include "freight/cargosystem/MDFe.h"
#include "freight/cargosystem/NFe.h"

namespace {

using namespace cargosystem;

// Namespace of the operations and their parameters, and also the front part of the SOAPAction
// value.
const std::string kTempuri = "http://tempuri.org/";
// Ends in a slash because the tests append the dotted contract namespace directly, as in kBase +
// "SGT.WebService".
const std::string kBase = "http://schemas.datacontract.org/2004/07/";
// Namespace of the string and int items inside lists of plain values, on requests and replies
// alike.
const std::string kArrays = ns::SerializationArrays;
// Answer binds this to the prefix i, so a queued i:nil="true" counts as a real nil mark.
const std::string kNil = "http://www.w3.org/2001/XMLSchema-instance";

// A decoder separate from the encoder under test, so a round trip proves something. It skips
// characters outside the alphabet, including "=" and line breaks, so padding and breaks need
// checks of their own. For "TQ==", T is 19 and Q is 16: 19 * 64 + 16 = 1232 in 12 bits, and 1232
// >> 4 = 77, which is "M"; the four bits left over are dropped.
std::vector<uint8_t> Decode64(const std::string& text) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<uint8_t> out;
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        // strchr also finds the terminating zero of the alphabet, so without the test on c a zero
        // character would count as index 64.
        const char* p = c ? std::strchr(alphabet, c) : nullptr;
        if (!p) continue;
        acc = acc << 6 | uint32_t(p - alphabet);
        // The bits not yet output go 6, 4, 2, 0 over a group of four characters. acc is never
        // cleared: the cast keeps the low eight bits, and older ones shift out of the unsigned
        // value harmlessly.
        if ((bits += 6) >= 8) out.push_back(uint8_t(acc >> (bits -= 8)));
    }
    return out;
}

// The request of a load's documents a page at a time, as the cargo-system screen sends it.
std::string LoadDocumentsRequest(const std::string& op, const std::string& tipo, int limite) {
    // The load number 4711 and the start 0 are fixed, so a caller has to pass these same values to
    // the operation. The enumeration declares a namespace of its own, while the numbers inherit
    // that of the operation element.
    return "<" + op + " xmlns=\"" + kTempuri + "\"><protocoloIntegracaoCarga>4711</protocoloIntegracaoCarga>"
           "<tipoDocumentoRetorno xmlns=\"" + kBase + "Dominio.ObjetosDeValor.Embarcador.Enumeradores\">" + tipo +
           "</tipoDocumentoRetorno><inicio>0</inicio><limite>" + std::to_string(limite) + "</limite></" + op + ">";
}

// The three document services behind one fake on 127.0.0.1, answering with
// whatever result element the test queued for the operation.
class DocumentServices : public testing::Test {
protected:
    // Runs once for the suite. This one call serves the NFe and CTe tests too: the registry test
    // at the end finds all three interfaces after it.
    static void SetUpTestSuite() { InitializeMDFe(); }
    static void TearDownTestSuite() { FinalizeMDFe(); }

    void SetUp() override {
        // A new object for each test keeps the address and headers of one test out of the next.
        // The token travels in the SOAP header, which Body cuts away, so the expected bodies do
        // not show it.
        rio_ = net::THTTPRIO::Create();
        rio_->SOAPHeaders.Send({"Token", ns::DefaultService, "token-da-empresa", false});
    }

    // The result goes in as raw XML, so text in it must already be escaped. It may use the
    // prefixes a and i declared here and has to declare others itself. The reply stays queued
    // until the next Answer, so a second call to the same operation can reuse it.
    void Answer(const std::string& op, const std::string& result) {
        answer_ = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><" + op +
                  "Response xmlns=\"" + kTempuri + "\"><" + op + "Result xmlns:a=\"" + kBase +
                  "SGT.WebService\" xmlns:i=\"" + kNil + "\">" + result + "</" + op + "Result></" + op +
                  "Response></s:Body></s:Envelope>";
    }
    // Needs at least one received request, as back() on an empty list is undefined.
    fake::Request Last() const { return server_.Requests().back(); }
    // The last request went to the service's file with the operation's SOAP action.
    void ExpectPosted(const std::string& file, const std::string& action) const {
        EXPECT_EQ(Last().target, "/SGT.WebService/" + file);
        // The quotes around the action are part of the header value and are compared too.
        EXPECT_EQ(Last().Header("SOAPAction"), "\"" + kTempuri + action + "\"");
    }
    std::string Body() const {
        std::string r = Last().body;
        // 8 is the length of "<s:Body>", so the cut starts right behind the tag. This ties the
        // tests to the prefix s in the client's envelope.
        auto b = r.find("<s:Body>") + 8;
        return r.substr(b, r.find("</s:Body>") - b);
    }
    std::string Url(const char* file) const { return server_.Url(std::string("/SGT.WebService/") + file); }

    // Declared before server_, whose handler reads it: members are destroyed in reverse order, so
    // the string outlives the server.
    std::string answer_;
    // Reads answer_ at request time through this, which is why a test can change the reply between
    // two calls. Only the body is set; the other fields keep the defaults of Response.
    fake::FakeHttpServer server_{[this](const fake::Request&) {
        fake::Response r;
        r.body = answer_;
        return r;
    }};
    std::shared_ptr<net::THTTPRIO> rio_;
};

TEST_F(DocumentServices, EnviarArquivoXMLNFeSendsTheFileAsBase64LinesAndReadsTheToken) {
    auto nfe = GetINFe(false, Url("NFe.svc"), rio_);
    // 100 characters as UTF-16 code units, low byte first: 200 bytes.
    std::string xml = "<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe3524\">" + std::string(50, 'x') + "</NFe>";
    // The text built above has 105 characters, so this cuts off the last five. The broken XML does
    // not matter, because the operation sends the file as bytes.
    xml.resize(100, ' ');
    StreamBody file;
    // A zero high byte is right here because the text is plain ASCII.
    for (char c : xml) file.Bytes.insert(file.Bytes.end(), {uint8_t(c), 0});
    ASSERT_EQ(file.Bytes.size(), 200u);

    Answer("EnviarArquivoXMLNFe", "<a:CodigoMensagem>200</a:CodigoMensagem><a:Mensagem>Arquivo recebido</a:Mensagem>"
                                  "<a:Objeto>tok-123</a:Objeto><a:Status>true</a:Status>");
    auto r = nfe->EnviarArquivoXMLNFe(file);

    ExpectPosted("NFe.svc", "INFe/EnviarArquivoXMLNFe");
    const std::string open = "<EnviarArquivoXMLNFe xmlns=\"" + kTempuri + "\"><arquivo>";
    const std::string close = "</arquivo></EnviarArquivoXMLNFe>";
    std::string body = Body();
    // These two checks must stop the test on failure: the lengths subtracted below would wrap
    // round if the body were shorter than its wrapper.
    ASSERT_EQ(body.substr(0, open.size()), open) << body;
    ASSERT_EQ(body.substr(body.size() - close.size()), close) << body;
    std::string text = body.substr(open.size(), body.size() - open.size() - close.size());
    // Four lines joined by CR LF (the CR as a character reference): 76, 76, 76 and 40 characters.
    std::vector<size_t> lines;
    std::string joined;
    for (size_t from = 0;;) {
        // The writer turns the CR into a character reference, so the separator is six characters
        // long in the body, and the search goes on at + 6.
        size_t at = text.find("&#13;\n", from);
        std::string line = text.substr(from, at == std::string::npos ? std::string::npos : at - from);
        lines.push_back(line.size());
        joined += line;
        // Tested after the line is stored, so that the last line, which has no break behind it, is
        // counted as well.
        if (at == std::string::npos) break;
        from = at + 6;
    }
    EXPECT_EQ(lines, (std::vector<size_t>{76, 76, 76, 40}));
    // 200 bytes make 66 full groups of three and one of two, so 67 * 4 = 268 characters, which is
    // 3 * 76 + 40.
    EXPECT_EQ(joined.size(), 268u);
    EXPECT_EQ(Decode64(joined), file.Bytes);

    EXPECT_EQ(r->CodigoMensagem(), 200);
    EXPECT_EQ(r->Mensagem(), "Arquivo recebido");
    EXPECT_EQ(r->Objeto(), "tok-123");
    EXPECT_TRUE(r->Status());

    // A body without bytes is written as nil, not as an empty element. The reply queued above
    // answers this call too.
    nfe->EnviarArquivoXMLNFe(StreamBody{});
    EXPECT_EQ(Body(), "<EnviarArquivoXMLNFe xmlns=\"" + kTempuri + "\"><arquivo i:nil=\"true\"/></EnviarArquivoXMLNFe>");
}

// Checks the encoder before any XML is written, so the break is a bare CR LF here and not a
// character reference.
TEST(StreamBodyEncoding, PaddingAndLineBreaks) {
    std::string line;  // 57 bytes "aaa...": one full line of 76 characters
    // "YWFh" is the encoding of "aaa", so 19 repeats stand for 57 bytes and give 19 * 4 = 76
    // characters.
    for (int k = 0; k < 19; ++k) line += "YWFh";
    // The case with a zero byte passes its length of 4, since a string built from the literal
    // alone would end at that byte. Its first three bytes, ff fe 00, split into the six-bit values
    // 63, 63, 56 and 0, which give "//4A" and so reach the last character of the alphabet.
    struct Case {
        std::string bytes, text;
    } cases[] = {
        {"M", "TQ=="},
        {"Ma", "TWE="},
        {"Man", "TWFu"},
        {std::string("\xff\xfe\x00\x01", 4), "//4AAQ=="},
        {std::string(57, 'a'), line},  // no break after a full last line
        {std::string(58, 'a'), line + "\r\nYQ=="},
    };
    // The message shows the size because the bytes themselves may not be printable.
    for (const auto& c : cases)
        EXPECT_EQ(EncodeStreamBody(std::vector<uint8_t>(c.bytes.begin(), c.bytes.end())), c.text) << c.bytes.size();
}

TEST_F(DocumentServices, IntegrarNotasFiscaisWritesTheProtocolsAndOneToken) {
    auto nfe = GetINFe(false, Url("NFe.svc"), rio_);
    Protocolos protocolo;
    protocolo.SetprotocoloIntegracaoCarga(4711);
    protocolo.SetprotocoloIntegracaoPedido(815);
    net::List<net::Owned<TokenNF>> tokens;
    tokens.push_back(net::MakeOwned<TokenNF>());
    tokens[0]->SetToken("tok-123");
    // Being set decides whether a member is written, not whether it differs from the default.
    tokens[0]->SetTipoNotaFiscalIntegrada(TipoNotaFiscalIntegrada::Faturamento);  // the first value, but set

    Answer("IntegrarNotasFiscais", "<a:CodigoMensagem>0</a:CodigoMensagem><a:Mensagem>Nota ja integrada</a:Mensagem>"
                                   "<a:Objeto>false</a:Objeto>");
    auto r = nfe->IntegrarNotasFiscais(&protocolo, tokens);

    const std::string carga = kBase + "Dominio.ObjetosDeValor.WebService.Carga";
    ExpectPosted("NFe.svc", "INFe/IntegrarNotasFiscais");
    // Token was set first but is written second: the output follows the member order of the
    // contract, not the order of the setter calls. The children of protocolo each declare the
    // contract namespace because their parent belongs to the operation's, whereas the children of
    // TokenNF inherit it from the item.
    EXPECT_EQ(Body(), "<IntegrarNotasFiscais xmlns=\"" + kTempuri + "\"><protocolo><protocoloIntegracaoCarga xmlns=\"" +
                          carga + "\">4711</protocoloIntegracaoCarga><protocoloIntegracaoPedido xmlns=\"" + carga +
                          "\">815</protocoloIntegracaoPedido></protocolo><TokensXMLNotasFiscais><TokenNF xmlns=\"" +
                          kBase + "Dominio.ObjetosDeValor.Embarcador.NFe\"><TipoNotaFiscalIntegrada>Faturamento"
                          "</TipoNotaFiscalIntegrada><Token>tok-123</Token></TokenNF></TokensXMLNotasFiscais>"
                          "</IntegrarNotasFiscais>");
    EXPECT_EQ(r->CodigoMensagem(), 0);
    EXPECT_TRUE(r->CodigoMensagem_Specified());
    EXPECT_EQ(r->Mensagem(), "Nota ja integrada");
    // Objeto came as false and Status did not come at all. A getter alone could not tell these
    // apart, so the _Specified flags are checked as well.
    EXPECT_FALSE(r->Objeto());
    EXPECT_TRUE(r->Objeto_Specified());
    EXPECT_FALSE(r->Status_Specified());
}

TEST_F(DocumentServices, NFeParametersKeepTheirCapitalsNamespacesAndNilForms) {
    auto nfe = GetINFe(false, Url("NFe.svc"), rio_);
    Answer("IntegrarNotasFiscaisComAverbacaoeValePedagio", "<a:CodigoMensagem>200</a:CodigoMensagem>");
    ValePedagio2 vale;
    // Zero still has to appear in the request, because the member was set.
    vale.SetQuantidadeEixos(0);
    auto valor = net::MakeOwned<net::TXSDecimal>();
    // The trailing zero must survive: the request below has 12.50, not 12.5.
    valor->SetAsBcd("12.50");
    vale.SetValorValePedagio(std::move(valor));
    // Covers the two empty forms side by side: a null object becomes an element with i:nil, an
    // empty list becomes an empty element without it.
    nfe->IntegrarNotasFiscaisComAverbacaoeValePedagio(nullptr, {}, nullptr, &vale);
    EXPECT_EQ(Body(), "<IntegrarNotasFiscaisComAverbacaoeValePedagio xmlns=\"" + kTempuri +
                          "\"><protocolo i:nil=\"true\"/><TokensXMLNotasFiscais/><Averbacao i:nil=\"true\"/>"
                          "<ValePedagio><QuantidadeEixos xmlns=\"" + kBase + "Dominio.ObjetosDeValor.MDFe\">0"
                          "</QuantidadeEixos><ValorValePedagio xmlns=\"" + kBase + "Dominio.ObjetosDeValor.MDFe\">12.50"
                          "</ValorValePedagio></ValePedagio></IntegrarNotasFiscaisComAverbacaoeValePedagio>");

    // An empty result element is a valid reply here; the test looks at the request alone.
    Answer("EnvioNFeColeta", "");
    net::TXSDecimal tara;
    tara.SetAsBcd("2200");
    // The seals show how a list of plain strings is written: each item is a string element in the
    // arrays namespace. The empty key list still leaves its element.
    nfe->EnvioNFeColeta("OS-1", "MSCU1234567", &tara, {"L1", "L2"}, {});
    EXPECT_EQ(Body(), "<EnvioNFeColeta xmlns=\"" + kTempuri + "\"><numeroOS>OS-1</numeroOS><numeroContainer>MSCU1234567"
                          "</numeroContainer><taraContainer>2200</taraContainer><listaLacres><string xmlns=\"" + kArrays +
                          "\">L1</string><string xmlns=\"" + kArrays + "\">L2</string></listaLacres><listaChaves/>"
                          "</EnvioNFeColeta>");

    Answer("EnviarImagemCanhoto", "");
    net::TXSDateTime entrega;
    entrega.XSToNative("2024-03-05T14:30:00");
    nfe->EnviarImagemCanhoto("-23.5", "-46.6", 7, 9, "", &entrega, "3524", 1, 2, "");
    // Compares a middle section of the body. The empty image token is an empty element, not nil,
    // and the date is written as it was read, with no zone added.
    EXPECT_NE(Body().find("<tokenImagem/><dataEntregaNotaCliente>2024-03-05T14:30:00</dataEntregaNotaCliente>"
                          "<chaveNFe>3524</chaveNFe><numeroNota>1</numeroNota>"),
              std::string::npos)
        << Body();
}

TEST_F(DocumentServices, BuscarCTesPorCargaAsksForAllDocumentsAndReadsThePage) {
    auto cte = GetICTe(false, Url("CTe.svc"), rio_);
    const std::string ws = kBase + "Dominio.ObjetosDeValor.WebService.CTe";
    // The reply holds one filled CTe with an element the contract does not know, Novidade, and a
    // second CTe with nothing in it. The unknown element must not disturb the reading, and the
    // empty one must still count as an item.
    Answer("BuscarCTesPorCarga",
           "<a:CodigoMensagem>299</a:CodigoMensagem><a:Mensagem/><a:Objeto><a:Itens xmlns:b=\"" + ws + "\">"
           "<b:CTe><b:Chave>35240312345678000190570010000000011000000010</b:Chave><b:DataEmissao>05/03/2024 14:30:00"
           "</b:DataEmissao><b:Numero>1</b:Numero><b:PDF>JVBERi0=</b:PDF><b:ProtocolosDePedidos xmlns:c=\"" + kArrays +
           "\"><c:int>815</c:int></b:ProtocolosDePedidos><b:Serie>1</b:Serie><b:SituacaoCTeSefaz>Autorizada"
           "</b:SituacaoCTeSefaz><b:XML>&lt;cteProc/&gt;</b:XML><b:Novidade>x</b:Novidade></b:CTe><b:CTe/></a:Itens>"
           "<a:NumeroTotalDeRegistro>2</a:NumeroTotalDeRegistro></a:Objeto><a:Status>true</a:Status>");
    // The limit of 3 is above the two documents returned, so the item count below comes from the
    // reply and not from the request.
    auto r = cte->BuscarCTesPorCarga(4711, TipoDocumentoRetorno::Todos, 0, 3);

    ExpectPosted("CTe.svc", "ICTe/BuscarCTesPorCarga");
    EXPECT_EQ(Body(), LoadDocumentsRequest("BuscarCTesPorCarga", "Todos", 3));
    EXPECT_EQ(r->CodigoMensagem(), 299);
    EXPECT_EQ(r->Mensagem(), "");
    // Stops the test here if the page is missing, since the next lines dereference it.
    ASSERT_NE(r->Objeto(), nullptr);
    EXPECT_EQ(r->Objeto()->NumeroTotalDeRegistro(), 2);
    const auto& itens = r->Objeto()->Itens();
    ASSERT_EQ(itens.size(), 2u);
    // The key has 44 digits, far beyond a 64-bit integer, and is therefore compared as text.
    EXPECT_EQ(itens[0]->Chave(), "35240312345678000190570010000000011000000010");
    EXPECT_EQ(itens[0]->DataEmissao(), "05/03/2024 14:30:00");
    EXPECT_EQ(itens[0]->Numero(), 1);
    EXPECT_EQ(itens[0]->Serie(), 1);
    EXPECT_EQ(itens[0]->SituacaoCTeSefaz(), SituacaoCTeSefaz::Autorizada);
    // The entities are resolved on reading, while the PDF below stays base64 text and is not
    // decoded.
    EXPECT_EQ(itens[0]->XML(), "<cteProc/>");
    EXPECT_EQ(itens[0]->PDF(), "JVBERi0=");
    EXPECT_EQ(itens[0]->ProtocolosDePedidos(), (std::vector<int32_t>{815}));
    EXPECT_FALSE(itens[1]->Chave_Specified());
    EXPECT_TRUE(itens[1]->ProtocolosDePedidos().empty());

    Answer("VerificarSituacaoCTe", "<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto xmlns:b=\"" + ws +
                                       "\"><b:SituacaoCTe><b:ChaveCTe>K2</b:ChaveCTe><b:ProtocoloCTe>9</b:ProtocoloCTe>"
                                       "</b:SituacaoCTe></a:Objeto>");
    // Two keys are asked for and one is answered, so the list must follow the reply and cannot be
    // matched to the request by position.
    auto s = cte->VerificarSituacaoCTe({"K1", "K2"});
    EXPECT_EQ(Body(), "<VerificarSituacaoCTe xmlns=\"" + kTempuri + "\"><chavesCTe><string xmlns=\"" + kArrays +
                          "\">K1</string><string xmlns=\"" + kArrays + "\">K2</string></chavesCTe></VerificarSituacaoCTe>");
    ASSERT_EQ(s->Objeto().size(), 1u);
    EXPECT_EQ(s->Objeto()[0]->ChaveCTe(), "K2");
    EXPECT_EQ(s->Objeto()[0]->ProtocoloCTe(), 9);
    EXPECT_FALSE(s->Objeto()[0]->SituacaoDocumento_Specified());
}

TEST_F(DocumentServices, CTeContractsWriteOnlyTheirSetMembersAndReadTheirLists) {
    auto cte = GetICTe(false, Url("CTe.svc"), rio_);
    const std::string embarcador = kBase + "Dominio.ObjetosDeValor.Embarcador.CTe";
    const std::string ws = kBase + "Dominio.ObjetosDeValor.WebService.CTe";

    Answer("EnviarDadosAverbacao", "<a:CodigoMensagem>200</a:CodigoMensagem>");
    DadosAverbacao dados;
    dados.SetChaveCTe("K1");
    dados.SetAverbacao("AV-9");
    // The empty booking number is a parameter and gives an empty element, whereas members of dados
    // that were not set are left out altogether.
    cte->EnviarDadosAverbacao(&dados, "C-1", "", "OS-2");
    EXPECT_EQ(Body(), "<EnviarDadosAverbacao xmlns=\"" + kTempuri + "\"><dadosAverbacao><Averbacao xmlns=\"" + embarcador +
                          "\">AV-9</Averbacao><ChaveCTe xmlns=\"" + embarcador + "\">K1</ChaveCTe></dadosAverbacao>"
                          "<numeroCarga>C-1</numeroCarga><numeroBooking/><numeroOS>OS-2</numeroOS></EnviarDadosAverbacao>");

    // Two corrected fields: one CampoCCe element holding two CampoCCe items.
    Answer("EnviarCCe", "<a:CodigoMensagem>200</a:CodigoMensagem>");
    net::List<net::Owned<CampoCCe>> campos;
    campos.push_back(net::MakeOwned<CampoCCe>());
    campos[0]->SetGrupoCampo("ide");
    campos[0]->SetNomeCampo("CFOP");
    campos[0]->SetTipoCampo(TipoCampoCCe::Inteiro);
    campos[0]->SetValorAlterado("5353");
    campos.push_back(net::MakeOwned<CampoCCe>());
    // Set to false on purpose: the element must appear for this item and be missing from the
    // first, where it was never set.
    campos[1]->SetIndicadorRepeticao(false);
    campos[1]->SetNomeCampo("xObs");
    CCe carta;
    // Moves the items into carta, so campos must not be used for them afterwards.
    carta.SetCampoCCe(std::move(campos));
    carta.SetChaveCTe("K1");
    cte->EnviarCCe(&carta);
    EXPECT_EQ(Body(), "<EnviarCCe xmlns=\"" + kTempuri + "\"><cce><CampoCCe xmlns=\"" + ws + "\"><CampoCCe><GrupoCampo>ide"
                          "</GrupoCampo><NomeCampo>CFOP</NomeCampo><TipoCampo>Inteiro</TipoCampo><ValorAlterado>5353"
                          "</ValorAlterado></CampoCCe><CampoCCe><IndicadorRepeticao>false</IndicadorRepeticao><NomeCampo>"
                          "xObs</NomeCampo></CampoCCe></CampoCCe><ChaveCTe xmlns=\"" + ws + "\">K1</ChaveCTe></cce>"
                          "</EnviarCCe>");

    // The three invoices have different shapes: a number with a value, a date alone, and a nil
    // state. As with CampoCCe, the list element and its items share one name, so the reader has to
    // tell the two levels apart.
    Answer("BuscarFaturasCTePorProtocolo",
           "<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto xmlns:b=\"" + ws + "\"><b:Chave>K1</b:Chave><b:Faturas>"
           "<b:Faturas><b:NumeroFaturaAgrupado>1</b:NumeroFaturaAgrupado><b:ValorAgrupado>10.5</b:ValorAgrupado>"
           "</b:Faturas><b:Faturas><b:DataEmissaoFatura>2024-03-05T00:00:00</b:DataEmissaoFatura></b:Faturas>"
           "<b:Faturas><b:SituacaoFatura i:nil=\"true\"/></b:Faturas></b:Faturas><b:Protocolo>77</b:Protocolo></a:Objeto>");
    auto f = cte->BuscarFaturasCTePorProtocolo(77);
    EXPECT_EQ(Body(), "<BuscarFaturasCTePorProtocolo xmlns=\"" + kTempuri + "\"><protocoloCTe>77</protocoloCTe>"
                          "</BuscarFaturasCTePorProtocolo>");
    ASSERT_NE(f->Objeto(), nullptr);
    EXPECT_EQ(f->Objeto()->Protocolo(), 77);
    const auto& faturas = f->Objeto()->Faturas();
    ASSERT_EQ(faturas.size(), 3u);
    EXPECT_EQ(faturas[0]->NumeroFaturaAgrupado(), 1);
    ASSERT_NE(faturas[0]->ValorAgrupado(), nullptr);
    EXPECT_EQ(faturas[0]->ValorAgrupado()->AsBcd(), "10.5");
    // A date that did not come is a null pointer, so callers must test it before use; numbers and
    // enumerations have a _Specified flag instead.
    EXPECT_EQ(faturas[0]->DataEmissaoFatura(), nullptr);
    ASSERT_NE(faturas[1]->DataEmissaoFatura(), nullptr);
    EXPECT_EQ(faturas[1]->DataEmissaoFatura()->NativeToXS(), "2024-03-05T00:00:00");
    // A nil element counts as not specified, the same as a missing one.
    EXPECT_FALSE(faturas[2]->SituacaoFatura_Specified());
}

TEST_F(DocumentServices, BuscarMDFesPorCargaAsksForThePdfsAndReadsTheManifests) {
    auto mdfe = GetIMDFe(false, Url("MDFe.svc"), rio_);
    const std::string ws = kBase + "Dominio.ObjetosDeValor.WebService.MDFe";
    Answer("BuscarMDFesPorCarga",
           "<a:CodigoMensagem>0</a:CodigoMensagem><a:Mensagem>ok</a:Mensagem><a:Objeto><a:Itens xmlns:b=\"" + ws +
           "\"><b:MDFe><b:Chave>35240312345678000190580010000000121000000120</b:Chave><b:ChavesDeCTe xmlns:c=\"" +
           kArrays + "\"><c:string>K1</c:string><c:string>K2</c:string></b:ChavesDeCTe><b:DataAutorizacao>"
           "2024-03-05T15:00:00-03:00</b:DataAutorizacao><b:DataEmissao>05/03/2024 14:30:00</b:DataEmissao>"
           "<b:Numero>12</b:Numero><b:PDF>JVBERi0=</b:PDF><b:ProtocolosDeCTe xmlns:c=\"" + kArrays +
           "\"><c:int>7</c:int></b:ProtocolosDeCTe><b:Serie>3</b:Serie><b:StatusMDFe>Autorizado</b:StatusMDFe>"
           "<b:TransportadoraEmitente xmlns:d=\"" + kBase + "Dominio.ObjetosDeValor.Embarcador.Pessoas\"><d:CNPJ>"
           "12345678000190</d:CNPJ></b:TransportadoraEmitente><b:UFDestino i:nil=\"true\"/></b:MDFe></a:Itens>"
           "<a:NumeroTotalDeRegistro>1</a:NumeroTotalDeRegistro></a:Objeto>");
    auto r = mdfe->BuscarMDFesPorCarga(4711, TipoDocumentoRetorno::PDF, 0, 2);

    ExpectPosted("MDFe.svc", "IMDFe/BuscarMDFesPorCarga");
    EXPECT_EQ(Body(), LoadDocumentsRequest("BuscarMDFesPorCarga", "PDF", 2));
    EXPECT_EQ(r->CodigoMensagem(), 0);
    EXPECT_EQ(r->Mensagem(), "ok");
    ASSERT_NE(r->Objeto(), nullptr);
    ASSERT_EQ(r->Objeto()->Itens().size(), 1u);
    // Refers into the result, so r has to stay alive while m is used.
    const MDFe& m = *r->Objeto()->Itens()[0];
    EXPECT_EQ(m.Chave(), "35240312345678000190580010000000121000000120");
    EXPECT_EQ(m.ChavesDeCTe(), (std::vector<std::string>{"K1", "K2"}));
    EXPECT_EQ(m.ProtocolosDeCTe(), (std::vector<int32_t>{7}));
    ASSERT_NE(m.DataAutorizacao(), nullptr);
    // The offset is kept as it was sent, not converted to local time.
    EXPECT_EQ(m.DataAutorizacao()->Zone(), "-03:00");
    // Unlike DataAutorizacao, this date is plain text in day/month/year form and is handed on
    // unparsed.
    EXPECT_EQ(m.DataEmissao(), "05/03/2024 14:30:00");
    EXPECT_EQ(m.Numero(), 12);
    EXPECT_EQ(m.Serie(), 3);
    EXPECT_EQ(m.StatusMDFe(), StatusMDFe::Autorizado);
    EXPECT_EQ(m.PDF(), "JVBERi0=");
    ASSERT_NE(m.TransportadoraEmitente(), nullptr);
    EXPECT_EQ(m.TransportadoraEmitente()->CNPJ(), "12345678000190");
    // UFDestino came as nil and XML did not come at all; both must read as not specified.
    EXPECT_FALSE(m.UFDestino_Specified());
    EXPECT_FALSE(m.XML_Specified());

    Answer("AtualizarSituacaoMDFeAquaviario", "<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto>true</a:Objeto>");
    net::TXSDateTime evento;
    evento.XSToNative("2024-03-05T16:00:00");
    // The status is written in the namespace Dominio.Enumeradores, not in the Embarcador one that
    // the document type uses, so the two enumerations cannot share a namespace constant.
    auto u = mdfe->AtualizarSituacaoMDFeAquaviario("K", StatusMDFe::Encerrado, "P1", &evento, "", "fim");
    EXPECT_EQ(Body(), "<AtualizarSituacaoMDFeAquaviario xmlns=\"" + kTempuri + "\"><chaveMDFe>K</chaveMDFe><statusMDFe "
                          "xmlns=\"" + kBase + "Dominio.Enumeradores\">Encerrado</statusMDFe><protocolo>P1</protocolo>"
                          "<dataEvento>2024-03-05T16:00:00</dataEvento><mensagemRetornoSefaz/><motivo>fim</motivo>"
                          "</AtualizarSituacaoMDFeAquaviario>");
    EXPECT_TRUE(u->Objeto());
}

TEST_F(DocumentServices, SolicitarEmissaoMDFeWritesItsListsInTheirNamespaces) {
    auto mdfe = GetIMDFe(false, Url("MDFe.svc"), rio_);
    const std::string ws = kBase + "Dominio.ObjetosDeValor.WebService.MDFe";
    Answer("SolicitarEmissaoMDFe", "<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto xmlns:b=\"" + ws +
                                       "\"><b:protocoloMDFeManual>55</b:protocoloMDFeManual></a:Objeto>");
    MDFeManual manual;
    manual.SetProtocolosDasCargas({1, 2});
    net::List<net::Owned<ValePedagio2>> vales;
    vales.push_back(net::MakeOwned<ValePedagio2>());
    vales[0]->SetNumeroComprovante("VP-1");
    manual.SetListaValePedagio(std::move(vales));
    // Setting an empty list differs from not setting it: ListaCIOT appears as an empty element.
    manual.SetListaCIOT({});
    auto r = mdfe->SolicitarEmissaoMDFe(&manual);
    // The items are named ValePedagio although the class is ValePedagio2, and they declare the
    // namespace of their own contract inside the list, which belongs to another. ListaCIOT comes
    // first although it was set last.
    EXPECT_EQ(Body(), "<SolicitarEmissaoMDFe xmlns=\"" + kTempuri + "\"><mdfeManual><ListaCIOT xmlns=\"" + ws +
                          "\"/><ListaValePedagio xmlns=\"" + ws + "\"><ValePedagio xmlns=\"" + kBase +
                          "Dominio.ObjetosDeValor.MDFe\"><NumeroComprovante>VP-1</NumeroComprovante></ValePedagio>"
                          "</ListaValePedagio><ProtocolosDasCargas xmlns=\"" + ws + "\"><int xmlns=\"" + kArrays +
                          "\">1</int><int xmlns=\"" + kArrays + "\">2</int></ProtocolosDasCargas></mdfeManual>"
                          "</SolicitarEmissaoMDFe>");
    ASSERT_NE(r->Objeto(), nullptr);
    EXPECT_EQ(r->Objeto()->protocoloMDFeManual(), 55);
}

TEST(DocumentServiceFactories, DefaultAndGivenAddresses) {
    using Get = std::function<void(bool, const std::string&, std::shared_ptr<net::THTTPRIO>)>;
    // The lambdas drop the interface they receive at once and take rio by value, so no reference
    // from a call should remain after it.
    struct Case {
        std::string file, service, port;
        Get get;
    } cases[] = {
        {"NFe.svc", "NFe", "BasicHttpBinding_INFe", [](bool w, const std::string& a, auto rio) { GetINFe(w, a, rio); }},
        {"CTe.svc", "CTe", "BasicHttpBinding_ICTe", [](bool w, const std::string& a, auto rio) { GetICTe(w, a, rio); }},
        {"MDFe.svc", "MDFe", "BasicHttpBinding_IMDFe", [](bool w, const std::string& a, auto rio) { GetIMDFe(w, a, rio); }},
    };
    // The host is shared by the three factories and applies when no address is given.
    SetDefaultHost("https://multi.example:8443");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.service);
        auto rio = net::THTTPRIO::Create();
        // With the WSDL flag set, the factory fills in location, service and port and leaves the
        // URL empty.
        c.get(true, "", rio);
        EXPECT_EQ(rio->WSDLLocation(), "https://multi.example:8443/SGT.WebService/" + c.file + "?wsdl");
        EXPECT_EQ(rio->Service(), c.service);
        EXPECT_EQ(rio->Port(), c.port);
        EXPECT_EQ(rio->URL(), "");
        // Uses the same object again, so this also shows that switching to a direct address clears
        // the WSDL location.
        c.get(false, "", rio);
        EXPECT_EQ(rio->URL(), "https://multi.example:8443/SGT.WebService/" + c.file);
        EXPECT_EQ(rio->WSDLLocation(), "");
        c.get(false, "http://outro/servico", rio);
        EXPECT_EQ(rio->URL(), "http://outro/servico");  // used unchanged
        EXPECT_EQ(rio.use_count(), 1);                   // the caller's object stays the caller's
    }
    // Takes the test host out of the shared setting, so that it does not carry over into later
    // tests.
    SetDefaultHost("");
}

TEST(DocumentServiceRegistry, InterfacesParametersAndTypes) {
    // This test has no fixture, so it registers the types itself and undoes that with FinalizeMDFe
    // at the end.
    InitializeMDFe();
    // The numbers are the exact operation counts, so adding or removing an operation means
    // changing them here.
    struct {
        const net::InterfaceTypeInfo& type;
        size_t operations;
    } interfaces[] = {{INFe::InterfaceInfo(), 34}, {ICTe::InterfaceInfo(), 42}, {IMDFe::InterfaceInfo(), 11}};
    // Checks the rules common to all operations: document style, a result named after the
    // operation, such as EnvioNFeColetaResult, and a result type in the SGT.WebService namespace.
    for (const auto& i : interfaces) {
        auto info = net::InvRegistry().GetInterfaceInfo(i.type);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->methods.size(), i.operations);
        EXPECT_EQ(info->ns, kTempuri);
        EXPECT_EQ(info->encoding, "utf-8");
        EXPECT_TRUE(info->options & net::ioDocument);
        for (const auto& m : info->methods) {
            EXPECT_EQ(m.resultName, m.name + "Result");
            EXPECT_EQ(m.result.ns, kBase + "SGT.WebService") << m.name;
        }
    }
    auto nfe = net::InvRegistry().GetInterfaceInfo(INFe::InterfaceInfo());
    const auto& coleta = nfe->FindMethod("EnvioNFeColeta")->params;
    EXPECT_FALSE(coleta[2].registered);  // taraContainer: a plain value
    EXPECT_EQ(coleta[3].ns, kArrays);
    EXPECT_EQ(coleta[3].itemName, "string");
    // The cast is there to compare the flag with the unsigned field without mixing types.
    EXPECT_EQ(coleta[3].flags, unsigned(net::pfNillable));
    const auto& arquivo = nfe->FindMethod("EnviarArquivoXMLNFe")->params[0];
    EXPECT_TRUE(arquivo.registered);
    EXPECT_EQ(arquivo.ns, ns::Message);
    EXPECT_EQ(arquivo.flags, unsigned(net::pfNone));
    auto mdfe = net::InvRegistry().GetInterfaceInfo(IMDFe::InterfaceInfo());
    EXPECT_FALSE(mdfe->FindMethod("AtualizarSituacaoMDFeAquaviario")->params[3].registered);  // dataEvento

    auto& types = net::RemClassRegistry();
    EXPECT_EQ(types.XSDToTypeInfo(ns::Message, "StreamBody"), &StreamBodyInfo());
    // Compares addresses, so it must be the very same type record. The XML name can differ from
    // the class name: ValePedagio maps to ValePedagio2 and Pedido to Pedido5, and the namespace is
    // part of the lookup.
    EXPECT_EQ(types.XSDToTypeInfo(kBase + "Dominio.ObjetosDeValor.MDFe", "ValePedagio"), &ValePedagio2::ClassInfo());
    EXPECT_EQ(types.XSDToTypeInfo(kBase + "Dominio.ObjetosDeValor.WebService.Ocorrencia", "Pedido"), &Pedido5::ClassInfo());
    EXPECT_EQ(types.XSDToTypeInfo(kBase + "Dominio.ObjetosDeValor.WebService.CTe", "CTeComplementar"),
              &CTeComplementar2::ClassInfo());
    EXPECT_EQ(types.XSDToTypeInfo(kBase + "Dominio.ObjetosDeValor.MDFe", "ArrayOfCIOT"), &net::ListTypeOf<net::Owned<CIOT>>());
    // For a list member the external name is that of its items. ListaValePedagio gives
    // ValePedagio, the item name seen in the SolicitarEmissaoMDFe request.
    EXPECT_EQ(types.GetExternalPropName(FaturasCTe::ClassInfo(), "Faturas"), "Faturas");
    EXPECT_EQ(types.GetExternalPropName(Ocorrencia::ClassInfo(), "Pedidos"), "Pedido");
    EXPECT_EQ(types.GetExternalPropName(MDFeManual::ClassInfo(), "ListaValePedagio"), "ValePedagio");
    FinalizeMDFe();
}

}  // namespace
