/*
 * Runs the loads client against an in-process fake HTTP server and checks both directions of each
 * call: the SOAP text that goes out and the objects read back from a canned reply. A fixture test
 * puts a reply in the shared answer, calls the service, then inspects the recorded request and the
 * returned object. The plain tests at the end send no request: they check how the factory fills in
 * addresses, what the registry holds after initialization, and the names of the catalogued
 * enumerations. Registration has to come before the calls, and the reply has to be set before the
 * call that reads it.
 */
#include <gtest/gtest.h>

#include "FakeHttpServer.h"
#include "freight/cargosystem/Cargas.h"
#include "freight/cargosystem/Catalogue.h"
#include "freight/cargosystem/Contracts.h"

namespace {

using namespace cargosystem;

// In the canned replies this namespace is bound to prefix b, for the members of the load objects,
// and kSgt to prefix a, for the result wrapper around them.
const std::string kCarga = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga";
const std::string kSgt = "http://schemas.datacontract.org/2004/07/SGT.WebService";

// Declares the prefix s, which the fault reply further down relies on for its own s:Fault element.
std::string Envelope(const std::string& body) {
    return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>" + body +
           "</s:Body></s:Envelope>";
}

// The body of the request between the SOAP Body tags.
std::string BodyOf(const std::string& request) {
    // 8 is the length of "<s:Body>", so b points just past the tag. For "<s:Body>X</s:Body>" b is
    // 8, the closing tag is at 9, and one character is returned. Both tags must be present, as
    // neither search result is checked.
    auto b = request.find("<s:Body>") + 8;
    return request.substr(b, request.find("</s:Body>") - b);
}

// A fake loads service: answers with whatever the test queued.
class LoadsService : public testing::Test {
protected:
    // Runs once for the whole suite, before the first client is made; the matching finalize
    // follows the last test.
    static void SetUpTestSuite() { InitializeCargas(); }
    static void TearDownTestSuite() { FinalizeCargas(); }

    // Each test gets a new HTTP object and client. The server is a member, so it is already
    // running and its address known when this runs.
    void SetUp() override {
        rio_ = net::THTTPRIO::Create();
        // Queued once here, before any call, and expected in the SOAP header of the AdicionarCarga
        // request.
        rio_->SOAPHeaders.Send({"Token", ns::DefaultService, "token-da-empresa", false});
        service_ = GetICargas(false, server_.Url("/SGT.WebService/Cargas.svc"), rio_);
    }

    // Needs at least one request already received, because back() on an empty list is undefined.
    fake::Request Last() const { return server_.Requests().back(); }

    // Declared before server_, as is status_, so both exist before the handler can run and are
    // destroyed after the server.
    std::string answer_;
    int status_ = 200;
    // The handler reads answer_ and status_ when a request arrives, not when it is built, so a
    // test can change the reply between two calls on the same client.
    fake::FakeHttpServer server_{[this](const fake::Request&) {
        fake::Response r;
        r.status = status_;
        r.body = answer_;
        return r;
    }};
    std::shared_ptr<net::THTTPRIO> rio_;
    std::shared_ptr<ICargas> service_;
};

TEST_F(LoadsService, AdicionarCargaSendsTheLoadWithTheTokenAndReadsItsProtocols) {
    // The reply mixes the cases the reader must tell apart: a nil Mensagem, a nil object, an
    // element the contract doesn't declare, and a Status that is false yet present. The 500 is a
    // message code inside an HTTP 200 reply, so it comes back as data and nothing is thrown.
    answer_ = Envelope(
        "<AdicionarCargaResponse xmlns=\"http://tempuri.org/\"><AdicionarCargaResult xmlns:a=\"" + kSgt +
        "\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><a:CodigoMensagem>500</a:CodigoMensagem>"
        "<a:DataRetorno>01/02/2024 10:00:00</a:DataRetorno><a:Mensagem i:nil=\"true\"/>"
        "<a:Objeto xmlns:b=\"" + kCarga + "\"><b:Destinatario i:nil=\"true\"/><b:NaoDeclarado>x</b:NaoDeclarado>"
        "<b:protocoloIntegracaoCarga>4711</b:protocoloIntegracaoCarga>"
        "<b:protocoloIntegracaoPedido>815</b:protocoloIntegracaoPedido></a:Objeto>"
        "<a:Status>false</a:Status></AdicionarCargaResult></AdicionarCargaResponse>");
    CargaIntegracao carga;
    auto r = service_->AdicionarCarga(&carga);

    fake::Request req = Last();
    EXPECT_EQ(req.target, "/SGT.WebService/Cargas.svc");
    EXPECT_EQ(req.Header("SOAPAction"), "\"http://tempuri.org/ICargas/AdicionarCarga\"");
    EXPECT_NE(req.body.find("<s:Header><Token xmlns=\"http://tempuri.org/\">token-da-empresa</Token></s:Header>"),
              std::string::npos);
    // No property of carga was set, so the parameter is sent as an empty element and not left out.
    EXPECT_EQ(BodyOf(req.body), "<AdicionarCarga xmlns=\"http://tempuri.org/\"><cargaIntegracao/></AdicionarCarga>");

    EXPECT_EQ(r->CodigoMensagem(), 500);
    EXPECT_EQ(r->DataRetorno(), "01/02/2024 10:00:00");
    EXPECT_FALSE(r->Mensagem_Specified());
    // Specified tells that the element was there, whatever its value; Status is false in this
    // reply.
    EXPECT_TRUE(r->Status_Specified());
    ASSERT_NE(r->Objeto(), nullptr);
    EXPECT_EQ(r->Objeto()->protocoloIntegracaoCarga(), 4711);
    EXPECT_EQ(r->Objeto()->protocoloIntegracaoPedido(), 815);
    EXPECT_EQ(r->Objeto()->Destinatario(), nullptr);
    EXPECT_FALSE(r->Objeto()->RastreamentoPedido_Specified());
}

TEST_F(LoadsService, BuscarSituacaoCargaSendsOnlyTheSetProtocol) {
    // The second CargaSituacao is empty but must still count as an item, with its members unset.
    answer_ = Envelope(
        "<BuscarSituacaoCargaResponse xmlns=\"http://tempuri.org/\"><BuscarSituacaoCargaResult xmlns:a=\"" + kSgt +
        "\"><a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto xmlns:b=\"" + kCarga +
        "\"><b:CargaSituacao><b:NumeroCarga>77</b:NumeroCarga><b:SituacaoCarga>EmTransporte</b:SituacaoCarga>"
        "</b:CargaSituacao><b:CargaSituacao/></a:Objeto></BuscarSituacaoCargaResult></BuscarSituacaoCargaResponse>");
    Protocolos p;
    p.SetprotocoloIntegracaoCarga(4711);
    auto r = service_->BuscarSituacaoCarga(&p);
    // The parameter element is in the service namespace, while the member inside it redeclares its
    // own contract's namespace.
    EXPECT_EQ(BodyOf(Last().body),
              "<BuscarSituacaoCarga xmlns=\"http://tempuri.org/\"><protocolo><protocoloIntegracaoCarga xmlns=\"" + kCarga +
                  "\">4711</protocoloIntegracaoCarga></protocolo></BuscarSituacaoCarga>");
    ASSERT_EQ(r->Objeto().size(), 2u);
    EXPECT_EQ(r->Objeto()[0]->SituacaoCarga(), SituacaoCarga::EmTransporte);
    EXPECT_EQ(net::EnumName(r->Objeto()[0]->SituacaoCarga()), "EmTransporte");
    EXPECT_EQ(r->Objeto()[0]->NumeroCarga(), "77");
    EXPECT_FALSE(r->Objeto()[1]->SituacaoCarga_Specified());
    EXPECT_EQ(r->Objeto()[1]->SituacaoCarga(), SituacaoCarga::NaLogistica);  // unset: the first value
}

TEST_F(LoadsService, CancellationRequestAndDetails) {
    answer_ = Envelope(
        "<SolicitarCancelamentoDaCargaResponse xmlns=\"http://tempuri.org/\"><SolicitarCancelamentoDaCargaResult "
        "xmlns:a=\"" + kSgt + "\"><a:CodigoMensagem>200</a:CodigoMensagem><a:Mensagem>Solicitado</a:Mensagem>"
        "<a:Objeto>CancelamentoRejeitado</a:Objeto></SolicitarCancelamentoDaCargaResult>"
        "</SolicitarCancelamentoDaCargaResponse>");
    // Plain parameters have no unset state: the 0 and the empty string are both sent, the latter
    // as an empty element. The ampersand must come out escaped.
    auto r = service_->SolicitarCancelamentoDaCarga(0, "Cliente desistiu & pronto", "");
    EXPECT_EQ(BodyOf(Last().body),
              "<SolicitarCancelamentoDaCarga xmlns=\"http://tempuri.org/\"><protocoloIntegracaoCarga>0"
              "</protocoloIntegracaoCarga><motivoDoCancelamento>Cliente desistiu &amp; pronto</motivoDoCancelamento>"
              "<usuarioERPSolicitouCancelamento/></SolicitarCancelamentoDaCarga>");
    EXPECT_EQ(Last().Header("SOAPAction"), "\"http://tempuri.org/ICargas/SolicitarCancelamentoDaCarga\"");
    EXPECT_EQ(r->Mensagem(), "Solicitado");
    // Here Objeto is the enumeration value itself; in the details reply below it is an object that
    // holds one.
    EXPECT_EQ(r->Objeto(), RetornoSolicitacaoCancelamento::CancelamentoRejeitado);

    answer_ = Envelope(
        "<ConsultarDetalhesCancelamentoDaCargaResponse xmlns=\"http://tempuri.org/\">"
        "<ConsultarDetalhesCancelamentoDaCargaResult xmlns:a=\"" + kSgt + "\"><a:CodigoMensagem>200</a:CodigoMensagem>"
        "<a:Objeto xmlns:b=\"" + kCarga + "\"><b:DataCancelamento>05/03/2024 14:30:00</b:DataCancelamento>"
        "<b:MotivoRejeicaoCancelamento>CT-e autorizado</b:MotivoRejeicaoCancelamento>"
        "<b:SituacaoCancelamento>CancelamentoRejeitado</b:SituacaoCancelamento><b:UsuarioERP>JOAO</b:UsuarioERP>"
        "</a:Objeto></ConsultarDetalhesCancelamentoDaCargaResult></ConsultarDetalhesCancelamentoDaCargaResponse>");
    auto d = service_->ConsultarDetalhesCancelamentoDaCarga(4711);
    ASSERT_NE(d->Objeto(), nullptr);
    EXPECT_EQ(d->Objeto()->DataCancelamento(), "05/03/2024 14:30:00");
    EXPECT_EQ(d->Objeto()->UsuarioERP(), "JOAO");
    EXPECT_EQ(d->Objeto()->SituacaoCancelamento(), RetornoSolicitacaoCancelamento::CancelamentoRejeitado);
    EXPECT_EQ(d->Objeto()->MotivoRejeicaoCancelamento(), "CT-e autorizado");
    EXPECT_FALSE(d->Objeto()->MotivoCancelamento_Specified());
}

TEST_F(LoadsService, PagedFetchListsAndEnumerationParameters) {
    // The items are int elements in the serialization arrays namespace, not in that of the wrapper
    // around them.
    answer_ = Envelope(
        "<BuscarCargasAguardandoConfirmacaoCancelamentoResponse xmlns=\"http://tempuri.org/\">"
        "<BuscarCargasAguardandoConfirmacaoCancelamentoResult xmlns:a=\"" + kSgt + "\">"
        "<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto><a:Itens xmlns:c=\"" + std::string(ns::SerializationArrays) +
        "\"><c:int>11</c:int><c:int>12</c:int></a:Itens><a:NumeroTotalDeRegistro>40</a:NumeroTotalDeRegistro>"
        "</a:Objeto></BuscarCargasAguardandoConfirmacaoCancelamentoResult>"
        "</BuscarCargasAguardandoConfirmacaoCancelamentoResponse>");
    auto page = service_->BuscarCargasAguardandoConfirmacaoCancelamento(0, 2);
    EXPECT_EQ(BodyOf(Last().body),
              "<BuscarCargasAguardandoConfirmacaoCancelamento xmlns=\"http://tempuri.org/\"><inicio>0</inicio>"
              "<limite>2</limite></BuscarCargasAguardandoConfirmacaoCancelamento>");
    ASSERT_NE(page->Objeto(), nullptr);
    EXPECT_EQ(page->Objeto()->Itens(), (std::vector<int32_t>{11, 12}));
    // The total is independent of the page: two items were returned out of 40.
    EXPECT_EQ(page->Objeto()->NumeroTotalDeRegistro(), 40);

    // A missing Objeto of RetornoOfboolean reads false and unset.
    answer_ = Envelope("<AgruparCargasResponse xmlns=\"http://tempuri.org/\"><AgruparCargasResult/></AgruparCargasResponse>");
    auto g = service_->AgruparCargas({1, 2});
    // Every list item carries its own namespace declaration.
    EXPECT_EQ(BodyOf(Last().body),
              "<AgruparCargas xmlns=\"http://tempuri.org/\"><ProtocoloCargas><int xmlns=\"" +
                  std::string(ns::SerializationArrays) + "\">1</int><int xmlns=\"" + std::string(ns::SerializationArrays) +
                  "\">2</int></ProtocoloCargas></AgruparCargas>");
    EXPECT_FALSE(g->Objeto_Specified());
    EXPECT_EQ(g->Objeto(), 0);

    // Only the request matters here; answer_ still holds the AgruparCargas reply, which the call
    // has to accept without throwing. A null last argument is sent as an explicit i:nil element,
    // unlike the empty strings.
    service_->AverbarCarga(1, 0, "BK", 0, "", FormaAverbacaoCTE::Provisoria, nullptr);
    EXPECT_NE(BodyOf(Last().body)
                  .find("<forma xmlns=\"http://schemas.datacontract.org/2004/07/Dominio.Enumeradores\">Provisoria</forma>"
                        "<novoValorMercadoria i:nil=\"true\"/>"),
              std::string::npos)
        << Last().body;

    // An operation without parameters still sends its own element, empty.
    service_->BuscarCargasPorTransportador();
    EXPECT_EQ(BodyOf(Last().body), "<BuscarCargasPorTransportador xmlns=\"http://tempuri.org/\"/>");
}

TEST_F(LoadsService, FaultsAndRefusedConnectionsRaise) {
    // A fault body sent with HTTP 500 must surface as the remote fault, not as an HTTP error.
    status_ = 500;
    answer_ = Envelope(
        "<s:Fault><faultcode xmlns:a=\"http://schemas.microsoft.com/net/2005/12/windowscommunicationfoundation/dispatcher\">"
        "a:InternalServiceFault</faultcode><faultstring>Token inválido</faultstring></s:Fault>");
    try {
        service_->FecharCarga(1);
        // Without this the test would pass if the call returned normally.
        FAIL() << "no fault";
    } catch (const net::ERemotableException& e) {
        EXPECT_EQ(e.Message(), "Token inválido");
        // The code keeps its prefix as written in the reply.
        EXPECT_EQ(e.FaultCode(), "a:InternalServiceFault");
    }

    // Nothing listens on this port, so there is no reply to parse and the HTTP exception is
    // expected instead of the fault one.
    auto closed = GetICargas(false, "http://127.0.0.1:" + std::to_string(fake::FakeHttpServer::ClosedPort()) + "/x");
    EXPECT_THROW(closed->FecharCarga(1), net::ESOAPHTTPException);
}

TEST(CargasFactory, DefaultAndGivenAddresses) {
    // The trailing slash must not be doubled: the addresses expected below have a single slash
    // before SGT.WebService.
    SetDefaultHost("https://multi.example:8443/");
    auto rio = net::THTTPRIO::Create();
    // The returned client is dropped, since the checks read what the factory wrote into rio. With
    // true, the WSDL location, service and port are filled and the URL stays empty.
    GetICargas(true, "", rio);
    EXPECT_EQ(rio->WSDLLocation(), "https://multi.example:8443/SGT.WebService/Cargas.svc?wsdl");
    EXPECT_EQ(rio->Service(), "Cargas");
    EXPECT_EQ(rio->Port(), "BasicHttpBinding_ICargas");
    EXPECT_EQ(rio->URL(), "");
    // The same rio is reused on purpose: switching to a direct address must also clear the WSDL
    // location left by the call above.
    GetICargas(false, "", rio);
    EXPECT_EQ(rio->URL(), "https://multi.example:8443/SGT.WebService/Cargas.svc");
    EXPECT_EQ(rio->WSDLLocation(), "");
    GetICargas(false, "http://outro/servico", rio);
    EXPECT_EQ(rio->URL(), "http://outro/servico");  // used unchanged
    SetDefaultHost("");

    // A client made without an HTTP object owns the one it creates.
    std::weak_ptr<net::THTTPRIO> made;
    {
        auto c = GetICargas(false, "http://x/");
        // A weak pointer watches the HTTP object without keeping it alive, so its expiry after the
        // block shows that the client was the last owner.
        made = dynamic_cast<net::TRioProxy&>(*c).RIO().shared_from_this();
        EXPECT_FALSE(made.expired());
    }
    EXPECT_TRUE(made.expired());
}

TEST(CargasRegistry, OperationsTypesAndNames) {
    // This test doesn't use the fixture, so it registers and finalizes by itself.
    InitializeCargas();
    auto info = net::InvRegistry().GetInterfaceInfo(ICargas::InterfaceInfo());
    ASSERT_NE(info, nullptr);
    // Adding or removing an operation changes this count.
    EXPECT_EQ(info->methods.size(), 101u);
    EXPECT_EQ(info->SOAPActionOf("AtualizarPLPeObejtoPostalCorreios"),
              "http://tempuri.org/ICargas/AtualizarPLPeObejtoPostalCorreios");
    const net::TMethodInfo* m = info->FindMethod("AtualizarPrevisaoEntrega");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->resultName, "AtualizarPrevisaoEntregaResult");
    EXPECT_EQ(m->result.ns, kSgt);

    auto& reg = net::RemClassRegistry();
    // Like-named contracts of different namespaces are different types.
    const net::TypeInfo* a = reg.XSDToTypeInfo(kSgt, "RetornoOfCargaVQbIXuKl");
    const net::TypeInfo* b = reg.XSDToTypeInfo(kSgt, "RetornoOfCargapqvO6z3K");
    // Checked first because a single failed lookup would give null, which also differs from the
    // other pointer and would let the next check pass wrongly.
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Compares addresses: the registry must return the very descriptor the class exposes. The same
    // name under the Documentos namespace leads to Protocolos2.
    EXPECT_EQ(reg.XSDToTypeInfo(kCarga, "Protocolos"), &Protocolos::ClassInfo());
    EXPECT_EQ(reg.XSDToTypeInfo("http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Documentos",
                                "Protocolos"),
              &Protocolos2::ClassInfo());
    // The enumeration UnidadeMedida travels under its own name, apart from the contract.
    EXPECT_EQ(reg.XSDToTypeInfo("http://schemas.datacontract.org/2004/07/Dominio.Enumeradores", "UnidadeMedida"),
              &NetEnumInfo(UnidadeMedida2{}));
    // Only the loads service's enumerations are registered by the loads client.
    EXPECT_EQ(reg.XSDToTypeInfo("http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores",
                                "TipoDocumentoRetorno"),
              nullptr);
    // Envelope list members name their items.
    EXPECT_EQ(reg.GetExternalPropName(RetornoOfArrayOfCargaSituacaoVQbIXuKl::ClassInfo(), "Objeto"), "CargaSituacao");
    FinalizeCargas();
}

TEST(CargoEnumerations, EveryValueRoundTripsByItsName) {
    size_t count = 0;
    for (const auto& e : EnumerationCatalogue()) {
        const auto& info = static_cast<const net::EnumTypeInfo&>(e.info());
        // Values are ordinals from 0 without gaps. Two values sharing a name would fail, as the
        // name can map back to only one of them.
        for (size_t v = 0; v < info.values.size(); ++v) EXPECT_EQ(info.ValueOf(info.NameOf(int(v))), int(v));
        ++count;
    }
    // Also guards against an empty catalogue, for which the loop would check nothing.
    EXPECT_EQ(count, 105u);
    // The name sent can hold characters that the C++ identifier leaves out, so the two may differ.
    EXPECT_EQ(net::EnumName(TipoContaBanco::Poupanca), "Poupança");
    EXPECT_EQ(net::EnumName(TipoEmbarcacao::LancamentoDeLinhas), "LançamentoDeLinhas");
    EXPECT_EQ(net::EnumName(ParametroRateioFormula::todos), "todos");
    EXPECT_EQ(net::EnumName(TipoComponenteFrete::TODOS), "TODOS");
    EXPECT_EQ(NetEnumInfo(TipoIntegracao{}).values.size(), 117u);
    EXPECT_EQ(NetEnumInfo(TipoEmbarcacao{}).values.size(), 56u);
    TipoPessoa p;
    // p has no value until the lookup succeeds, so a failure must stop the test before p is read.
    ASSERT_TRUE(net::TryEnumValue("Juridica", p));
    EXPECT_EQ(p, TipoPessoa::Juridica);
}

}  // namespace
