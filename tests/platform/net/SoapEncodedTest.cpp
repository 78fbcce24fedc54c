/*
 * Checks SOAP calls in the RPC/encoded style and the XML form of document contracts.
 * RegisterEncoded fills the registries once, before the fixture's tests run. An RPC test sets the
 * canned answer first, calls a method of the proxy, and then inspects both the decoded result and
 * the last request the fake server recorded. The contract tests need no call at all: they
 * serialize objects to text and read text back, comparing whole strings so that namespaces, member
 * order and omitted members are covered too.
 */
#include <gtest/gtest.h>

#include "FakeHttpServer.h"
#include "net/SOAPHTTPClient.h"

// A postal-code service in the SOAP 1.1 RPC/encoded style, and contracts of
// document services with inheritance, small integers, nillable values,
// unqualified members and inline lists; all the tests' own.
namespace soapenc {

// The member names become the element names exactly as written, lower case and underscores
// included. They also form the accessors, hence Setcep and cod_munic_Specified.
#define SOAPENC_Cep(M)                        \
    M(Optional, std::string, cod_munic, 0)    \
    M(Optional, std::string, cep, 0)          \
    M(Optional, std::string, nome_munic, 0)
NET_REMOTABLE(CepStruct, SOAPENC_Cep)
NET_REMOTABLE_IMPL(CepStruct, SOAPENC_Cep)

using CepStructArray = net::List<net::Owned<CepStruct>>;

class ICep {
public:
    virtual ~ICep() = default;
    static const net::InterfaceTypeInfo& InterfaceInfo();
};

// Turns typed calls into calls by operation name. CallValue decodes the return value into the
// requested type, while CallVoid serves operations without one.
class ICepProxy : public ICep, public net::TRioProxy {
public:
    using TRioProxy::TRioProxy;
    // The arguments carry no names here. They are matched by position with the names listed in
    // InterfaceInfo, so the order must agree: hash goes out as pHashAut, and info as pInfo.
    CepStructArray ConsultaCep(const std::string& hash, const std::string& cep, const std::string& info) {
        return CallValue<CepStructArray>("ConsultaCep", {net::Arg(hash), net::Arg(cep), net::Arg(info)});
    }
    rtl::Variant AS_DataRequest(const std::string& provider, const rtl::Variant& data) {
        return CallValue<rtl::Variant>("AS_DataRequest", {net::Arg(provider), net::Arg(data)});
    }
    // Takes the struct by pointer and only reads it for the call; the caller keeps its ownership.
    void Registrar(const CepStruct* cep, const std::vector<int32_t>& codigos) {
        CallVoid("Registrar", {net::Arg(cep), net::Arg(codigos)});
    }
};

const net::InterfaceTypeInfo& ICep::InterfaceInfo() {
    // Built on the first call and kept for the rest of the process, so references to it stay
    // valid. The table pairs each operation with its parameter names in call order.
    static const net::InterfaceTypeInfo info{
        "ICep",
        {{"ConsultaCep", {"pHashAut", "cep", "pInfo"}},
         {"AS_DataRequest", {"ProviderName", "Data"}},
         {"Registrar", {"cepStruct", "codigos"}}},
        [](std::shared_ptr<net::THTTPRIO> rio) -> std::shared_ptr<void> {
            // The lambda runs only when a proxy is requested, by which time the static is
            // complete. The shared_ptr<void> hides the type but still destroys an ICepProxy
            // correctly.
            return std::make_shared<ICepProxy>(std::move(rio), InterfaceInfo());
        }};
    return info;
}

// ---- document contracts ---------------------------------------------------------
constexpr const char* NsRetorno = "urn:enc:Modelo.Retorno";
// The base contract and the derived one are registered in different namespaces, which is what
// makes the namespace of inherited members visible in the expected XML.
constexpr const char* NsIntegracao = "urn:enc:Integracao.Retorno";
constexpr const char* NsViagem = "urn:enc:viagem";

// Mensagem is nillable and Codigo is not. The class is registered under the XML name
// RetornoMensagem, which differs from its C++ name.
#define SOAPENC_Mensagem(M)                 \
    M(Optional, int32_t, Codigo, 0)         \
    M(Optional, std::string, Mensagem, net::Nillable)
NET_REMOTABLE(RetMensagem, SOAPENC_Mensagem)
NET_REMOTABLE_IMPL(RetMensagem, SOAPENC_Mensagem)

#define SOAPENC_RetornoModelo(M)                                              \
    M(Optional, net::List<net::Owned<RetMensagem>>, MensagensErro, net::Nillable) \
    M(Optional, bool, TransacaoOk, 0)
NET_REMOTABLE(RetornoModelo, SOAPENC_RetornoModelo)
NET_REMOTABLE_IMPL(RetornoModelo, SOAPENC_RetornoModelo)

#define SOAPENC_RetornoCancela(M)                              \
    M(Optional, int16_t, AnoSMP, 0)                            \
    M(Optional, std::optional<int32_t>, IdRota, net::Nillable) \
    M(Optional, uint8_t, IdTipo, 0)                            \
    M(Optional, bool, SMPCancelada, 0)
NET_REMOTABLE_DERIVED(RetornoCancela, RetornoModelo, SOAPENC_RetornoCancela)
NET_REMOTABLE_DERIVED_IMPL(RetornoCancela, RetornoModelo, SOAPENC_RetornoCancela)

#define SOAPENC_Entrega(M) M(Optional, int16_t, Sequencia, 0) M(Optional, std::string, Codigo, 0)
NET_REMOTABLE(Entrega, SOAPENC_Entrega)
NET_REMOTABLE_IMPL(Entrega, SOAPENC_Entrega)

#define SOAPENC_Viagem(M)                                     \
    M(Optional, std::string, Placa, 0)                        \
    M(Optional, net::List<net::Owned<Entrega>>, Entregas, 0)
NET_REMOTABLE(Viagem, SOAPENC_Viagem)
NET_REMOTABLE_IMPL(Viagem, SOAPENC_Viagem)

void RegisterEncoded() {
    // The registries belong to the whole process, so the flag keeps repeated calls from
    // registering the same types again.
    static bool done = false;
    if (done) return;
    done = true;
    auto& inv = net::InvRegistry();
    const auto& i = ICep::InterfaceInfo();
    // No invoke options: the RPC style with SOAP encoding.
    inv.RegisterInterface(i, "urn:U_SDM-ISDMCep", "utf-8");
    // The placeholder is replaced by the operation's name, so ConsultaCep is sent with the action
    // "urn:U_SDM-ISDMCep#ConsultaCep".
    inv.RegisterDefaultSOAPAction(i, "urn:U_SDM-ISDMCep#%operationName%");
    auto& reg = net::RemClassRegistry();
    reg.RegisterXSClass(CepStruct::ClassInfo(), "urn:ActionWebService", "CepStruct");
    reg.RegisterXSInfo(net::ListTypeOf<net::Owned<CepStruct>>(), "urn:ActionWebService", "CepStructArray");
    reg.RegisterXSClass(RetMensagem::ClassInfo(), NsRetorno, "RetornoMensagem");
    reg.RegisterXSClass(RetornoModelo::ClassInfo(), NsRetorno, "RetornoModelo");
    // The list's items appear as RetornoMensagem elements inside a MensagensErro element, as the
    // document read in the inheritance test shows.
    reg.RegisterExternalPropName(RetornoModelo::ClassInfo(), "MensagensErro", "RetornoMensagem");
    reg.RegisterXSClass(RetornoCancela::ClassInfo(), NsIntegracao, "RetornoCancelaSMP");
    reg.RegisterXSClass(Entrega::ClassInfo(), NsViagem, "Entrega");
    reg.RegisterXSClass(Viagem::ClassInfo(), NsViagem, "Viagem");
    // With inline arrays each item is written as its own Entregas element, with no element around
    // the whole list. Unqualified members are written in no namespace, which shows as xmlns="".
    reg.RegisterSerializeOptions(Viagem::ClassInfo(), net::xoInlineArrays | net::xoUnqualifiedMembers);
    // Options are registered per class, so the item type gets its own entry for its members to be
    // unqualified as well.
    reg.RegisterSerializeOptions(Entrega::ClassInfo(), net::xoUnqualifiedMembers);
}

}  // namespace soapenc

namespace {

using soapenc::CepStructArray;
using soapenc::CepStruct;
using soapenc::ICep;
using soapenc::ICepProxy;
using soapenc::RetornoCancela;
using soapenc::Viagem;
using soapenc::Entrega;
using soapenc::RegisterEncoded;

// Used for the expected requests as well as for the canned answers, so the fragments in the tests
// can rely on the prefixes xsd, xsi and SOAP-ENC declared here. A change to the envelope that the
// client writes has to be repeated in this text.
const std::string kEnv =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope "
    "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body "
    "SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">";
const std::string kEnvEnd = "</SOAP-ENV:Body></SOAP-ENV:Envelope>";

class SoapEncoded : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterEncoded(); }
    // Read anew for each request, so a test can change it between calls. It is declared before the
    // server, and so outlives the handler that reads it.
    std::string answer;
    fake::FakeHttpServer server{[this](const fake::Request&) {
        fake::Response r;
        r.body = answer;
        return r;
    }};
    // The operations are declared on the proxy class and not on ICep, so the interface pointer is
    // cast back to the type that the factory created.
    std::shared_ptr<ICepProxy> Proxy() {
        auto rio = net::THTTPRIO::Create();
        rio->SetURL(server.Url("/WS/ConsultaCepWS.dll/soap/ISDMCep"));
        return std::static_pointer_cast<ICepProxy>(rio->As<ICep>());
    }
};

TEST_F(SoapEncoded, RequestAndAnswerOfTheRpcStyle) {
    // The answer as such servers send it: an array whose items are sent by
    // reference (multiRef elements after the return value) or inline.
    answer = kEnv +
             "<NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\" xmlns:NS2=\"urn:ActionWebService\">"
             "<return xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS2:CepStruct[2]\">"
             "<item href=\"#1\"/>"
             "<item xsi:type=\"NS2:CepStruct\"><cep xsi:type=\"xsd:string\">20040002</cep></item></return>"
             "<NS2:CepStruct id=\"1\" xsi:type=\"NS2:CepStruct\"><cod_munic xsi:type=\"xsd:string\">3550308</cod_munic>"
             "<cep xsi:type=\"xsd:string\">01001000</cep><nome_munic xsi:type=\"xsd:string\">São Paulo</nome_munic>"
             "</NS2:CepStruct></NS1:ConsultaCepResponse>" +
             kEnvEnd;
    auto svc = Proxy();
    // The first item is only a reference: href "#1" leads to the element with id 1 after the
    // return value. The second is inline. The result must keep the array's order, with the
    // referenced struct first, although its content comes later in the document.
    CepStructArray hits = svc->ConsultaCep("h&1", "01001000", "SR:db CL:x");
    const fake::Request req = server.Requests().back();
    EXPECT_EQ(req.Header("SOAPAction"), "\"urn:U_SDM-ISDMCep#ConsultaCep\"");
    // Each parameter carries its xsi:type, and the ampersand in the hash is sent as an entity.
    EXPECT_EQ(req.body, kEnv +
                            "<ns1:ConsultaCep xmlns:ns1=\"urn:U_SDM-ISDMCep\">"
                            "<pHashAut xsi:type=\"xsd:string\">h&amp;1</pHashAut>"
                            "<cep xsi:type=\"xsd:string\">01001000</cep>"
                            "<pInfo xsi:type=\"xsd:string\">SR:db CL:x</pInfo></ns1:ConsultaCep>" +
                            kEnvEnd);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->cod_munic(), "3550308");
    EXPECT_EQ(hits[0]->nome_munic(), "São Paulo");
    EXPECT_EQ(hits[1]->cep(), "20040002");
    // The inline item had only a cep, and a member whose element is missing must stay unspecified.
    EXPECT_FALSE(hits[1]->cod_munic_Specified());

    // Structs and arrays as parameters, each value typed.
    answer = kEnv + "<NS1:RegistrarResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\"/>" + kEnvEnd;
    CepStruct c;
    c.Setcep("01001000");
    // Only cep was set, so the struct is sent with that single member. The vector of two integers
    // becomes an array typed xsd:int[2].
    svc->Registrar(&c, {3, 4});
    EXPECT_EQ(server.Requests().back().body,
              kEnv +
                  "<ns1:Registrar xmlns:ns1=\"urn:U_SDM-ISDMCep\">"
                  "<cepStruct xmlns:ns2=\"urn:ActionWebService\" xsi:type=\"ns2:CepStruct\">"
                  "<cep xsi:type=\"xsd:string\">01001000</cep></cepStruct>"
                  "<codigos xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"xsd:int[2]\">"
                  "<item xsi:type=\"xsd:int\">3</item><item xsi:type=\"xsd:int\">4</item></codigos>"
                  "</ns1:Registrar>" +
                  kEnvEnd);

    // Variant parameters and results carry their own type; null goes as nil.
    answer = kEnv +
             "<NS1:AS_DataRequestResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\"><return xsi:type=\"xsd:int\">42</return>"
             "</NS1:AS_DataRequestResponse>" +
             kEnvEnd;
    // The variant holds a 64-bit integer, yet it is sent as xsd:int. The result is decoded by the
    // type written in the answer, not by one the caller states.
    EXPECT_EQ(svc->AS_DataRequest("p", rtl::Variant(int64_t(7))).AsInteger(), 42);
    EXPECT_NE(server.Requests().back().body.find("<Data xsi:type=\"xsd:int\">7</Data>"), std::string::npos);
    // The answer is still the one set above and the result is ignored; only the nil element in the
    // request matters here.
    svc->AS_DataRequest("p", rtl::Variant());
    EXPECT_NE(server.Requests().back().body.find("<Data xsi:nil=\"true\"/>"), std::string::npos);

    // A reference to nowhere is a malformed answer.
    answer = kEnv +
             "<NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\"><return><item href=\"#9\"/></return>"
             "</NS1:ConsultaCepResponse>" +
             kEnvEnd;
    // No element has the id 9. The call must throw rather than return a list with an empty item.
    EXPECT_THROW(svc->ConsultaCep("h", "1", "i"), net::ESOAPDomConvertError);
}

TEST_F(SoapEncoded, InheritedMembersSmallIntegersAndNillableValues) {
    RetornoCancela r;
    // Assigning false counts as setting the member, so the element is written. MensagensErro and
    // SMPCancelada are never assigned and stay out of the XML.
    r.SetTransacaoOk(false);
    r.SetAnoSMP(2024);
    // An optional member has three states: never assigned gives no element, assigned empty gives a
    // nil element, and assigned a value gives that value.
    r.SetIdRota(std::nullopt);  // assigned empty: written as nil
    // The highest value of the 8-bit type; it must be written as the number 255 and not as a
    // character.
    r.SetIdTipo(255);
    // The base's members come first, each in the namespace of its declarer.
    EXPECT_EQ(net::SerializeContract(r, "CancelaSMPResult"),
              "<CancelaSMPResult xmlns=\"urn:enc:Integracao.Retorno\" "
              "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">"
              "<TransacaoOk xmlns=\"urn:enc:Modelo.Retorno\">false</TransacaoOk>"
              "<AnoSMP>2024</AnoSMP><IdRota i:nil=\"true\"/><IdTipo>255</IdTipo></CancelaSMPResult>");

    RetornoCancela lido;
    // The prefixes and the name of the root differ from what the serializer writes, so reading has
    // to go by namespace and member name. The year is the lowest 16-bit value, the edge that must
    // still be accepted.
    net::DeserializeContract(
        "<r xmlns:a='urn:enc:Modelo.Retorno' xmlns:b='urn:enc:Integracao.Retorno' "
        "xmlns:i='http://www.w3.org/2001/XMLSchema-instance'>"
        "<a:MensagensErro><a:RetornoMensagem><a:Codigo>12</a:Codigo><a:Mensagem>SMP inexistente</a:Mensagem>"
        "</a:RetornoMensagem></a:MensagensErro><a:TransacaoOk>false</a:TransacaoOk>"
        "<b:AnoSMP>-32768</b:AnoSMP><b:IdRota i:nil='true'/><b:IdTipo>0</b:IdTipo></r>",
        lido);
    ASSERT_EQ(lido.MensagensErro().size(), 1u);
    EXPECT_EQ(lido.MensagensErro()[0]->Mensagem(), "SMP inexistente");
    EXPECT_EQ(lido.AnoSMP(), -32768);
    EXPECT_TRUE(lido.IdRota_Specified());  // the element was there, nil
    EXPECT_FALSE(lido.IdRota().has_value());
    EXPECT_FALSE(lido.SMPCancelada_Specified());

    // Each value is one step outside its type's range: 32768 for int16_t, 256 and -1 for uint8_t.
    // Wrapping would turn them into -32768, 0 and 255 unnoticed, so an error is required.
    for (const char* fora : {"<r><AnoSMP>32768</AnoSMP></r>", "<r><IdTipo>256</IdTipo></r>", "<r><IdTipo>-1</IdTipo></r>"}) {
        RetornoCancela x;
        EXPECT_THROW(net::DeserializeContract(fora, x), rtl::EConvertError) << fora;
    }
}

TEST_F(SoapEncoded, UnqualifiedMembersAndInlineLists) {
    Viagem v;
    v.SetPlaca("ABC1D23");
    net::List<net::Owned<Entrega>> entregas;
    // Only Sequencia is set, so Codigo must not show up in the items.
    for (int16_t s : {1, 2}) {
        auto e = net::MakeOwned<Entrega>();
        e->SetSequencia(s);
        entregas.push_back(std::move(e));
    }
    v.SetEntregas(std::move(entregas));
    const std::string xml = net::SerializeContract(v, "Viagem");
    // The two items stand side by side as repeated Entregas elements. The members inside need no
    // further xmlns="", because they inherit it from their item.
    EXPECT_EQ(xml,
              "<Viagem xmlns=\"urn:enc:viagem\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">"
              "<Placa xmlns=\"\">ABC1D23</Placa>"
              "<Entregas xmlns=\"\"><Sequencia>1</Sequencia></Entregas>"
              "<Entregas xmlns=\"\"><Sequencia>2</Sequencia></Entregas></Viagem>");
    Viagem lida;
    // Reading must gather the repeated elements into one list again and keep their order.
    net::DeserializeContract(xml, lida);
    ASSERT_EQ(lida.Entregas().size(), 2u);
    EXPECT_EQ(lida.Entregas()[1]->Sequencia(), 2);
    Viagem vazia;  // a list never assigned has no element at all
    EXPECT_EQ(net::SerializeContract(vazia, "Viagem").find("Entregas"), std::string::npos);
}

}  // namespace
