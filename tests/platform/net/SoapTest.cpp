/*
 * Exercises the SOAP client library from two sides: contract objects turned to XML and back, and
 * calls through a proxy to an HTTP server running in the same process. Macros declare the
 * contracts and the enumeration, and Register() ties them and ITeste to element names and
 * namespaces, which the expected XML depends on. A call starts at THTTPRIO::As, goes through
 * ITesteProxy to Call, and ends in the Retorno read from the canned answer. The tests then compare
 * the request the server recorded, the objects read back or the exception raised.
 */
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include "FakeHttpServer.h"
#include "net/SOAPHTTPClient.h"

// A small service of the tests' own, registered as a generated binding would be.
namespace soaptest {

constexpr const char* NsA = "urn:test:a";
constexpr const char* NsB = "urn:test:b";
constexpr const char* NsSvc = "http://tempuri.org/";
constexpr const char* NsArrays = "urn:test:arrays";

// V entries travel under their identifier; a W entry gives its own text, because Laranja-ç could
// not be a C++ identifier. Order counts: the first entry, Azul, is what an unset Cor member reads
// as.
#define SOAPTEST_COR(V, W) V(Azul) V(Verde) W(Laranja, "Laranja-ç")
NET_ENUM(Cor, SOAPTEST_COR)
NET_ENUM_IMPL(Cor, SOAPTEST_COR)

class Interno;

// Each row is kind, type, name and flag. An Optional member is reached through Nome(), SetNome()
// and Nome_Specified(), and is written once it has been set.
#define SOAPTEST_Interno(M)                              \
    M(Optional, std::string, Nome, net::Nillable)        \
    M(Optional, net::Owned<net::TXSDecimal>, Valor, 0)   \
    M(Optional, net::List<std::string>, Rotulos, net::Nillable)
NET_REMOTABLE(Interno, SOAPTEST_Interno)
NET_REMOTABLE_IMPL(Interno, SOAPTEST_Interno)

int instances = 0;
struct Counted {};

// Row order is the order of the elements on the wire, whatever order a caller sets them in, so
// moving a row changes the XML. Required members are plain fields, such as e.Codigo, with no
// record of having been set: they are written every time.
#define SOAPTEST_Externo(M)                                   \
    M(Required, int32_t, Codigo, 0)                           \
    M(Required, std::string, Texto, 0)                        \
    M(Required, net::Owned<net::TXSDateTime>, Quando, 0)      \
    M(Optional, net::Owned<Interno>, Filho, net::Nillable)    \
    M(Optional, net::List<net::Owned<Interno>>, Filhos, net::Nillable) \
    M(Optional, Cor, Tom, 0)                                  \
    M(Optional, net::List<Cor>, Cores, 0)                     \
    M(Optional, rtl::Variant, Qualquer, net::Nillable)        \
    M(Optional, bool, Ativo, 0)                               \
    M(Optional, int64_t, Grande, 0)                           \
    M(Optional, double, Taxa, 0)
NET_REMOTABLE(Externo, SOAPTEST_Externo)
NET_REMOTABLE_IMPL(Externo, SOAPTEST_Externo)

#define SOAPTEST_Retorno(M)                                  \
    M(Optional, int32_t, CodigoMensagem, 0)                  \
    M(Optional, std::string, Mensagem, net::Nillable)        \
    M(Optional, net::Owned<Externo>, Objeto, net::Nillable)
NET_REMOTABLE(Retorno, SOAPTEST_Retorno)
NET_REMOTABLE_IMPL(Retorno, SOAPTEST_Retorno)

// A data set's answer: its schema travels as the XML Schema element itself.
#define SOAPTEST_ComEsquema(M)                \
    M(Optional, std::string, Nome, 0)         \
    M(Optional, net::TXMLData, schema, 0)     \
    M(Optional, int32_t, Linhas, 0)
NET_REMOTABLE(ComEsquema, SOAPTEST_ComEsquema)
NET_REMOTABLE_IMPL(ComEsquema, SOAPTEST_ComEsquema)

class ITeste {
public:
    virtual ~ITeste() = default;
    // Returns the same object on each call, so Register() and the proxies work with one
    // description of the interface.
    static const net::InterfaceTypeInfo& InterfaceInfo();
    virtual std::unique_ptr<Retorno> Enviar(const Externo* externo, int32_t numero, const std::string& texto) = 0;
    virtual std::unique_ptr<Retorno> Listar(const std::vector<int32_t>& codigos, Cor cor) = 0;
};

// Each method hands Call the operation name and its arguments by position. The arguments carry no
// names here, so their order must match the parameter names listed in ITeste::InterfaceInfo(), or
// values would go out under the wrong elements.
class ITesteProxy : public ITeste, public net::TRioProxy {
public:
    using TRioProxy::TRioProxy;
    std::unique_ptr<Retorno> Enviar(const Externo* externo, int32_t numero, const std::string& texto) override {
        return Call<Retorno>("Enviar", {net::Arg(externo), net::Arg(numero), net::Arg(texto)});
    }
    std::unique_ptr<Retorno> Listar(const std::vector<int32_t>& codigos, Cor cor) override {
        return Call<Retorno>("Listar", {net::Arg(codigos), net::Arg(cor)});
    }
};

const net::InterfaceTypeInfo& ITeste::InterfaceInfo() {
    // Built on the first call: the interface name, each operation with its parameter names in
    // order, and a factory for the proxy.
    static const net::InterfaceTypeInfo info{
        "ITeste",
        {{"Enviar", {"externo", "numero", "texto"}}, {"Listar", {"codigos", "cor"}}},
        [](std::shared_ptr<net::THTTPRIO> rio) -> std::shared_ptr<void> {
            // Runs when a proxy is wanted, not while info is being initialised, so calling
            // InterfaceInfo() here does not re-enter that initialisation. The shared_ptr<void>
            // still destroys an ITesteProxy, since the deleter comes along from make_shared.
            return std::make_shared<ITesteProxy>(std::move(rio), InterfaceInfo());
        }};
    return info;
}

// Declared but never registered: asking for it must fail.
class INaoRegistrada {
public:
    static const net::InterfaceTypeInfo& InterfaceInfo() {
        static const net::InterfaceTypeInfo info{"INaoRegistrada", {}, nullptr};
        return info;
    }
};

// Fills the registries for all tests. The flag turns a second call into a no-op, as when the suite
// is run again in one process.
void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& inv = net::InvRegistry();
    const auto& i = ITeste::InterfaceInfo();
    inv.RegisterInterface(i, NsSvc, "utf-8");
    inv.RegisterDefaultSOAPAction(i, std::string(NsSvc) + "ITeste/%operationName%");
    inv.RegisterInvokeOptions(i, net::ioDocument);
    // Names the element that holds the return value. The same name serves as a parameter name
    // further down, to give the result its namespace.
    inv.RegisterMethodInfo(i, "Enviar", "EnviarResult");
    // For a contract the namespace goes to its members: externo itself stays in the service's
    // namespace, while Codigo and Texto inside it are in NsB. The numero parameter has no entry
    // and goes out plain.
    inv.RegisterParamInfo(i, "Enviar", "externo", NsB, "", net::pfNillable);
    inv.RegisterParamInfo(i, "Enviar", "texto", "", "", net::pfNillable);
    inv.RegisterParamInfo(i, "Enviar", "EnviarResult", NsB, "", net::pfNillable);
    inv.RegisterMethodInfo(i, "Listar", "ListarResult");
    // Names the items as well as their namespace: the list 3, 4 becomes two int elements in
    // NsArrays inside codigos.
    inv.RegisterParamInfo(i, "Listar", "codigos", NsArrays, "int", net::pfNillable);
    // For an enumeration the parameter element itself moves to the namespace, unlike a contract's,
    // whose members do.
    inv.RegisterParamInfo(i, "Listar", "cor", NsA);
    auto& reg = net::RemClassRegistry();
    reg.RegisterXSInfo(NetEnumInfo(Cor{}), NsA, "Cor");
    reg.RegisterXSClass(Interno::ClassInfo(), NsA, "Interno2", "Interno");
    // Gives the name of one item, not of the member: Rotulos stays the outer element and holds
    // string elements.
    reg.RegisterExternalPropName(Interno::ClassInfo(), "Rotulos", "string");
    // Puts those string items in NsArrays, while the Rotulos element around them is in NsA with
    // the other members of Interno.
    reg.RegisterXSInfo(net::ListTypeOf<std::string>(), NsArrays, "ArrayOfstring");
    reg.RegisterXSClass(Externo::ClassInfo(), NsB, "Externo");
    // Without an item name here, the Interno elements expected inside Filhos, and the Cor elements
    // inside Cores, would have no source.
    reg.RegisterExternalPropName(Externo::ClassInfo(), "Filhos", "Interno");
    reg.RegisterExternalPropName(Externo::ClassInfo(), "Cores", "Cor");
    reg.RegisterXSClass(Retorno::ClassInfo(), NsB, "Retorno");
    reg.RegisterXSClass(ComEsquema::ClassInfo(), NsB, "ComEsquema");
}

}  // namespace soaptest

namespace {

using namespace soaptest;

class Soap : public testing::Test {
protected:
    // Runs before the first test of the suite, so no test depends on another having registered the
    // types.
    static void SetUpTestSuite() { Register(); }
};

// Splices the body in unescaped, so it must be well-formed XML. A body may use the prefix s
// declared here, as the fault answer does.
std::string Envelope(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope "
           "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>" +
           body + "</s:Body></s:Envelope>";
}

TEST_F(Soap, WritesOnlySetOptionalsInMemberOrder) {
    Externo e;
    // Untouched required members still appear: Codigo as 0, Texto as an empty element and the null
    // Quando as nil. None of the optional ones does.
    EXPECT_EQ(net::SerializeContract(e, "x"),
              "<x xmlns=\"urn:test:b\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">"
              "<Codigo>0</Codigo><Texto/><Quando i:nil=\"true\"/></x>");

    // Set in another order than declared; first enum value, false and an
    // empty list are written because they were set.
    e.SetAtivo(false);
    e.SetTom(Cor::Azul);
    e.SetFilhos({});
    auto f = std::make_unique<Interno>();
    // In element text the less-than sign and the ampersand must come out escaped; the quotation
    // marks may stay as they are.
    f->SetNome("a<b & \"c\"");
    f->SetRotulos({"um", "dois"});
    auto d = net::MakeOwned<net::TXSDecimal>();
    // Taken with a decimal comma but written with a point, as XML Schema wants: 1234,50 becomes
    // 1234.50, trailing zero kept.
    d->SetAsBcd("1234,50");
    f->SetValor(std::move(d));
    e.SetFilho(std::move(f));
    e.SetCores({Cor::Verde, Cor::Laranja});
    // A variant has no fixed type, so the element must name it: 42 goes out with an i:type of int
    // from the XML Schema namespace.
    e.SetQualquer(rtl::Variant(42));
    e.Codigo = -7;
    e.Quando = net::MakeOwned<net::TXSDateTime>();
    // A leap day with zero milliseconds: the text has no fraction and no zone offset.
    e.Quando->SetAsDateTime(rtl::EncodeDateTime(2024, 2, 29, 13, 5, 9, 0));
    // Ativo was set first yet comes last, after Qualquer. Grande and Taxa were never set and are
    // missing. Members of Interno redeclare the default namespace because theirs is NsA inside a
    // parent in NsB.
    EXPECT_EQ(net::SerializeContract(e, "x"),
              "<x xmlns=\"urn:test:b\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">"
              "<Codigo>-7</Codigo><Texto/><Quando>2024-02-29T13:05:09</Quando>"
              "<Filho><Nome xmlns=\"urn:test:a\">a&lt;b &amp; \"c\"</Nome><Valor xmlns=\"urn:test:a\">1234.50</Valor>"
              "<Rotulos xmlns=\"urn:test:a\"><string xmlns=\"urn:test:arrays\">um</string>"
              "<string xmlns=\"urn:test:arrays\">dois</string></Rotulos></Filho>"
              "<Filhos/><Tom>Azul</Tom>"
              "<Cores><Cor xmlns=\"urn:test:a\">Verde</Cor><Cor xmlns=\"urn:test:a\">Laranja-ç</Cor></Cores>"
              "<Qualquer i:type=\"d:int\" xmlns:d=\"http://www.w3.org/2001/XMLSchema\">42</Qualquer>"
              "<Ativo>false</Ativo></x>");
}

TEST_F(Soap, ReadsSetMembersAndLeavesTheRestUnset) {
    Externo e;
    // The input strays from the contract on purpose: Desconhecido is no member and must be
    // skipped, the members come in another order than declared, and Valor sits in NsB although
    // Interno belongs to NsA, so a strict namespace match would lose it.
    net::DeserializeContract(
        "<x xmlns='urn:test:b' xmlns:i='http://www.w3.org/2001/XMLSchema-instance'>"
        "<Desconhecido><a/></Desconhecido>"
        "<Filhos><Interno><Nome xmlns='urn:test:a'>p</Nome></Interno><Interno i:nil='true'/>"
        "<Interno><Valor>-0.5</Valor><Rotulos><string>x</string></Rotulos></Interno></Filhos>"
        "<Filho i:nil='true'/><Tom>Laranja-ç</Tom><Cores><Cor>Verde</Cor></Cores>"
        "<Grande>9007199254740993</Grande><Taxa>1.5E3</Taxa><Ativo>1</Ativo>"
        "<Quando>2023-12-31T23:59:58.250-03:00</Quando>"
        "<Qualquer i:type='q:string' xmlns:q='http://www.w3.org/2001/XMLSchema'>t</Qualquer></x>",
        e);
    // Codigo is not in the input and keeps its initial 0; a missing required member is no error.
    EXPECT_EQ(e.Codigo, 0);
    EXPECT_FALSE(e.Filho_Specified());  // nil leaves it unset, with no object
    EXPECT_EQ(e.Filho(), nullptr);
    ASSERT_TRUE(e.Filhos_Specified());
    ASSERT_EQ(e.Filhos().size(), 2u);  // the nil entry is dropped
    EXPECT_EQ(e.Filhos()[0]->Nome(), "p");
    EXPECT_FALSE(e.Filhos()[0]->Valor_Specified());
    // Index 1 is the third Interno element of the input, since the nil one between them left no
    // gap.
    EXPECT_EQ(e.Filhos()[1]->Valor()->AsBcd(), "-0.5");
    EXPECT_EQ(e.Filhos()[1]->Rotulos(), std::vector<std::string>{"x"});
    EXPECT_EQ(e.Tom(), Cor::Laranja);
    EXPECT_EQ(e.Cores(), std::vector<Cor>{Cor::Verde});
    // This is 2^53 + 1, which a double cannot hold: a detour through floating point would give
    // 9007199254740992.
    EXPECT_EQ(e.Grande(), 9007199254740993LL);
    EXPECT_DOUBLE_EQ(e.Taxa(), 1500.0);
    // The input says 1, which XML Schema allows for true besides the word itself.
    EXPECT_TRUE(e.Ativo());
    ASSERT_NE(e.Quando, nullptr);
    // Fraction and offset must survive unchanged, with no conversion to local time or UTC.
    EXPECT_EQ(e.Quando->NativeToXS(), "2023-12-31T23:59:58.250-03:00");
    EXPECT_EQ(e.Qualquer().AsString(), "t");

    Externo bad;
    // Roxo is no value of Cor. An unknown enumeration name raises the SOAP conversion error,
    // whereas text that is no valid number raises the run-time library's own.
    EXPECT_THROW(net::DeserializeContract("<x><Tom>Roxo</Tom></x>", bad), net::ESOAPDomConvertError);
    EXPECT_THROW(net::DeserializeContract("<x><Codigo>12a</Codigo></x>", bad), rtl::EConvertError);
    // Beyond the int32_t maximum of 2147483647: it must fail, not wrap round.
    EXPECT_THROW(net::DeserializeContract("<x><Codigo>3000000000</Codigo></x>", bad), rtl::EConvertError);
}

TEST_F(Soap, AnElementMemberTravelsAsTheElementItself) {
    // Read: the schema element whose prefixes its parent declared comes out
    // declaring it itself; the members around it read as usual.
    ComEsquema lido;
    // Both prefixes are declared on x, outside the schema element, so copying the element's text
    // alone would leave them undeclared.
    net::DeserializeContract(
        "<x xmlns='urn:test:b' xmlns:xs='http://www.w3.org/2001/XMLSchema'"
        " xmlns:msdata='urn:schemas-microsoft-com:xml-msdata'><Nome>d</Nome><xs:schema id='NewDataSet'>"
        "<xs:element name='T' msdata:IsDataSet='true'/></xs:schema><Linhas>2</Linhas></x>",
        lido);
    ASSERT_TRUE(lido.schema_Specified());
    EXPECT_EQ(lido.Nome(), "d");
    EXPECT_EQ(lido.Linhas(), 2);
    const std::string esquema = lido.schema().XML;
    // Looks for the pieces one by one, so the order of the namespace declarations does not matter.
    EXPECT_NE(esquema.find("<xs:schema"), std::string::npos) << esquema;
    EXPECT_NE(esquema.find("xmlns:xs=\"http://www.w3.org/2001/XMLSchema\""), std::string::npos) << esquema;
    EXPECT_NE(esquema.find("xmlns:msdata=\"urn:schemas-microsoft-com:xml-msdata\""), std::string::npos) << esquema;
    EXPECT_NE(esquema.find("<xs:element name=\"T\" msdata:IsDataSet=\"true\"/>"), std::string::npos) << esquema;

    // Written back in place of the member's element, between its neighbours.
    ComEsquema e;
    e.SetNome("d");
    // Starts with an XML declaration, which may stand only at the start of a document. It must be
    // dropped when the element goes inside another; the quotes come out double.
    e.Setschema({"<?xml version='1.0'?>\n<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'><xs:element name='T'/>"
                 "</xs:schema>"});
    e.SetLinhas(2);
    EXPECT_EQ(net::SerializeContract(e, "x"),
              "<x xmlns=\"urn:test:b\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><Nome>d</Nome>"
              "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"T\"/></xs:schema>"
              "<Linhas>2</Linhas></x>");
    ComEsquema ida;
    net::DeserializeContract(net::SerializeContract(e, "x"), ida);
    EXPECT_EQ(ida.schema().XML, "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"T\"/></xs:schema>");

    // Set but empty writes nothing; anything but one element of the
    // member's name never reaches the envelope.
    e.Setschema({});
    // The search is case-sensitive, so XMLSchema in the instance namespace on the root does not
    // count as a hit.
    EXPECT_EQ(net::SerializeContract(e, "x").find("schema"), std::string::npos);
    // In turn: an element never closed, text that would end the current element and smuggle in its
    // own Linhas, an element of another name, two elements, and bare text.
    for (const char* ruim : {"<xs:schema xmlns:xs='a'>", "</Nome><Linhas>9</Linhas><Nome>", "<outro/>",
                             "<schema/><schema/>", "texto"}) {
        e.Setschema({ruim});
        EXPECT_THROW(net::SerializeContract(e, "x"), net::ESOAPDomConvertError) << ruim;
    }
}

// A control character XML does not allow is left out, so the peer's parser
// takes the request; tab, line feed and carriage return stay.
TEST_F(Soap, LeavesOutTheControlCharactersXmlDoesNotAllow) {
    Interno i;
    // The literal is split after 0B because a hex escape takes every hex digit that follows, and
    // would swallow the B. Three characters must vanish: 0B, 01 and 1F.
    i.SetNome("A\x0B" "B\x01\x1F\tC\nD\rE");
    const std::string xml = net::SerializeContract(i, "x");
    // A real parser is the judge: it returns null for a document that is not well-formed. It also
    // turns a raw carriage return into a line feed, so getting the carriage return back below
    // shows that it was written as a character reference.
    xmlDocPtr doc = xmlReadMemory(xml.data(), int(xml.size()), nullptr, nullptr, XML_PARSE_NONET);
    ASSERT_NE(doc, nullptr) << xml;
    xmlChar* texto = xmlNodeGetContent(xmlDocGetRootElement(doc));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(texto)), "AB\tC\nD\rE");
    // xmlNodeGetContent returns a copy the caller owns, separate from the document freed next.
    xmlFree(texto);
    xmlFreeDoc(doc);
}

TEST_F(Soap, RefusesDocumentTypeDeclarations) {
    Externo e;
    // Texto is a real member, so an entity that was expanded would end up in e. The document must
    // be refused for its declaration.
    EXPECT_THROW(net::DeserializeContract("<!DOCTYPE x [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><x><Texto>&e;</Texto></x>", e),
                 net::ESOAPDomConvertError);
    // Input cut off in the middle raises the same exception.
    EXPECT_THROW(net::DeserializeContract("<x><Texto>", e), net::ESOAPDomConvertError);
}

TEST_F(Soap, EnumerationsByName) {
    EXPECT_EQ(net::EnumName(Cor::Laranja), "Laranja-ç");
    Cor c = Cor::Azul;
    EXPECT_TRUE(net::TryEnumValue("Verde", c));
    EXPECT_EQ(c, Cor::Verde);
    EXPECT_FALSE(net::TryEnumValue("verde", c));  // case counts
    EXPECT_EQ(Externo().Tom(), Cor::Azul);         // unset holds the first value
}

// A server whose answer a test can change between calls: set the fields first, then make the call.
struct SoapServer {
    std::string answer;
    int status = 200;
    int delayMs = 0;
    // Reads the fields through this at each request. The server must stay the last member: it is
    // then built after the fields, and destroyed before them, which joins its thread while they
    // still exist.
    fake::FakeHttpServer server{[this](const fake::Request&) {
        fake::Response r;
        r.status = status;
        r.body = answer;
        r.delayMs = delayMs;
        return r;
    }};
};

TEST_F(Soap, CallPostsTheEnvelopeAndReadsTheResult) {
    SoapServer fake;
    fake.answer = Envelope(
        "<EnviarResponse xmlns='http://tempuri.org/'><EnviarResult xmlns:a='urn:test:b'>"
        "<a:CodigoMensagem>200</a:CodigoMensagem><a:Mensagem>ok</a:Mensagem>"
        "<a:Objeto><a:Texto>volta</a:Texto><a:Filhos><a:Interno/></a:Filhos></a:Objeto>"
        "</EnviarResult></EnviarResponse>");
    auto rio = net::THTTPRIO::Create();
    rio->SetURL(fake.server.Url("/svc"));
    rio->SOAPHeaders.Send({"Token", "http://tempuri.org/", "segredo", false});
    std::string seenRequest, seenAnswer;
    // Both hooks write to the locals above, so the test can compare what they saw with what the
    // server received and sent.
    rio->OnBeforeExecute = [&](const std::string& m, std::string& req) { seenRequest = m + ":" + req; };
    rio->OnAfterExecute = [&](const std::string&, std::string& resp) { seenAnswer = resp; };
    auto svc = rio->As<ITeste>();

    Externo e;
    e.Texto = "ida";
    auto r = svc->Enviar(&e, 0, "");
    ASSERT_EQ(fake.server.Requests().size(), 1u);
    // Requests() returns a copy of the list, so the element is copied too, not bound to a
    // temporary.
    const fake::Request req = fake.server.Requests()[0];
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.target, "/svc");
    EXPECT_EQ(req.Header("SOAPAction"), "\"http://tempuri.org/ITeste/Enviar\"");
    EXPECT_EQ(req.Header("Content-Type"), "text/xml; charset=\"utf-8\"");
    // Compared whole, to pin down where namespaces are declared: the prefix i once on the
    // envelope, so the nil Quando needs no declaration of its own, and the default namespace again
    // on each member of externo.
    EXPECT_EQ(req.body,
              "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
              "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><s:Header><Token xmlns=\"http://tempuri.org/\">segredo</Token>"
              "</s:Header><s:Body><Enviar xmlns=\"http://tempuri.org/\"><externo><Codigo xmlns=\"urn:test:b\">0</Codigo>"
              "<Texto xmlns=\"urn:test:b\">ida</Texto><Quando xmlns=\"urn:test:b\" i:nil=\"true\"/></externo>"
              "<numero>0</numero><texto/></Enviar></s:Body></s:Envelope>");
    // The hook must see the final text, byte for byte what reached the server.
    EXPECT_EQ(seenRequest, "Enviar:" + req.body);
    EXPECT_EQ(seenAnswer, fake.answer);
    EXPECT_EQ(r->CodigoMensagem(), 200);
    EXPECT_EQ(r->Mensagem(), "ok");
    ASSERT_NE(r->Objeto(), nullptr);
    EXPECT_EQ(r->Objeto()->Texto, "volta");
    // An empty Interno element counts as an item, unlike one marked nil, which is dropped.
    EXPECT_EQ(r->Objeto()->Filhos().size(), 1u);

    // A null contract goes as nil; a list parameter's items in its namespace;
    // an enumeration parameter in the enumeration's namespace.
    fake.answer = Envelope("<ListarResponse xmlns='http://tempuri.org/'/>");
    // Also gets the ListarResponse as its answer; the return value is ignored, as only the request
    // matters here.
    svc->Enviar(nullptr, 5, "x");
    auto empty = svc->Listar({3, 4}, Cor::Verde);
    auto reqs = fake.server.Requests();
    // The list has all three calls in order: index 0 is the first Enviar, 1 the one with a null
    // contract, 2 Listar.
    EXPECT_NE(reqs[1].body.find("<externo i:nil=\"true\"/><numero>5</numero><texto>x</texto>"), std::string::npos);
    EXPECT_NE(reqs[2].body.find("<Listar xmlns=\"http://tempuri.org/\"><codigos><int xmlns=\"urn:test:arrays\">3</int>"
                                "<int xmlns=\"urn:test:arrays\">4</int></codigos><cor xmlns=\"urn:test:a\">Verde</cor></Listar>"),
              std::string::npos)
        << reqs[2].body;
    EXPECT_FALSE(empty->CodigoMensagem_Specified());  // no result element: nothing set
}

// One proxy makes every call. Each step changes the server's answer or the client's settings and
// expects its own kind of failure, and the proxy must remain usable after each.
TEST_F(Soap, FaultsAndTransportFailuresRaise) {
    SoapServer fake;
    auto rio = net::THTTPRIO::Create();
    rio->SetURL(fake.server.Url("/svc"));
    auto svc = rio->As<ITeste>();
    Externo e;

    fake.status = 500;
    // Although the status is 500, a readable fault takes precedence and reaches the caller as
    // ERemotableException. The code keeps its prefix, and the detail includes its own element.
    fake.answer = Envelope(
        "<s:Fault><faultcode>s:Client</faultcode><faultstring xml:lang='pt-BR'>Token inválido</faultstring>"
        "<detail><x>1</x></detail></s:Fault>");
    try {
        svc->Enviar(&e, 1, "");
        FAIL() << "no fault";
    } catch (const net::ERemotableException& f) {
        EXPECT_EQ(f.Message(), "Token inválido");
        EXPECT_EQ(f.FaultCode(), "s:Client");
        EXPECT_EQ(f.FaultDetail(), "<detail><x>1</x></detail>");
    }

    // The status is still 500, but this body holds no fault, so the HTTP status is what gets
    // reported.
    fake.answer = "<html>erro</html>";
    try {
        svc->Enviar(&e, 1, "");
        FAIL() << "no failure";
    } catch (const net::ESOAPHTTPException& f) {
        EXPECT_EQ(f.StatusCode(), 500);
    }

    fake.status = 200;
    // With status 200 there is no HTTP error to report; the body that is not XML becomes a
    // conversion error.
    fake.answer = "nada";
    EXPECT_THROW(svc->Enviar(&e, 1, ""), net::ESOAPDomConvertError);

    // A valid answer, so the delay is the one thing that can fail: 1500 ms against a receive limit
    // of 200.
    fake.answer = Envelope("<EnviarResponse xmlns='http://tempuri.org/'/>");
    fake.delayMs = 1500;
    rio->HTTPWebNode.ReceiveTimeout = 200;
    try {
        svc->Enviar(&e, 1, "");
        FAIL() << "no time-out";
    } catch (const net::ESOAPHTTPException& f) {
        EXPECT_TRUE(f.IsTimeout());
    }

    // The proxy shares rio, so the new address applies to the existing svc. Nothing listens on
    // that port, and a failed connection raises the same type as an HTTP error.
    rio->SetURL("http://127.0.0.1:" + std::to_string(fake::FakeHttpServer::ClosedPort()) + "/svc");
    EXPECT_THROW(svc->Enviar(&e, 1, ""), net::ESOAPHTTPException);
}

TEST_F(Soap, InterfacesAndAddresses) {
    auto rio = net::THTTPRIO::Create();
    EXPECT_THROW(rio->As<INaoRegistrada>(), net::EIntfCastError);

    // The proxy keeps the object alive after the caller lets it go.
    std::weak_ptr<net::THTTPRIO> weak = rio;
    auto svc = rio->As<ITeste>();
    rio.reset();
    EXPECT_FALSE(weak.expired());
    // Releases the last owner. If the proxy and the object held each other, weak would not expire.
    svc.reset();
    EXPECT_TRUE(weak.expired());

    fake::FakeHttpServer wsdl([](const fake::Request&) {
        fake::Response r;
        r.body =
            "<definitions xmlns='http://schemas.xmlsoap.org/wsdl/' xmlns:soap='http://schemas.xmlsoap.org/wsdl/soap/'>"
            "<service name='Outro'><port name='P'><soap:address location='http://wrong/'/></port></service>"
            "<service name='Teste'><port name='Http_ITeste'><soap:address location='http://127.0.0.1:1/real'/></port>"
            "</service></definitions>";
        return r;
    });
    auto r2 = net::THTTPRIO::Create();
    r2->SetURL("http://x/");
    r2->SetWSDLLocation(wsdl.Url("/svc?wsdl"));
    // An address and a WSDL location exclude each other: setting either clears the other, here and
    // in reverse below.
    EXPECT_EQ(r2->URL(), "");
    r2->SetService("Teste");
    r2->SetPort("Http_ITeste");
    EXPECT_EQ(r2->ResolveEndpoint(), "http://127.0.0.1:1/real");
    r2->SetURL("http://y/");
    EXPECT_EQ(r2->WSDLLocation(), "");
    EXPECT_EQ(r2->ResolveEndpoint(), "http://y/");
}

}  // namespace
