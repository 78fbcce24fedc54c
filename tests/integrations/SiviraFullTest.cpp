// The delivery-scheduling service's contract on the wire: a trip's optional
// texts written only when assigned, its always-written values, nil decimals
// and dates, 16- and 8-bit values, entry names, the SOAP action, a Retorno2
// answer read and the factory's default endpoint.
#include <string>

#include <gtest/gtest.h>

#include "integrations/delivery/SiviraFullWebService.h"
#include "net/Registry.h"
#include "net/SOAPHTTPClient.h"

namespace {

// The expected SOAP action and the namespaces of the hand-written answers are built from this one
// value, so the registry and the answers cannot drift apart.
constexpr const char* kNs = "http://agendamento.test/sivirafull/Service.asmx";

class SiviraFullContrato : public testing::Test {
protected:
    // The interface must be registered before it gets a namespace and an action, and info is
    // fetched after both. A fatal failure here keeps the test body from running, so the tests may
    // use info without checking it.
    void SetUp() override {
        SiviraFull::Registra();
        // The target namespace is the installation's; the test gives one.
        const auto& i = SiviraFull::SiviraFullWebServiceSoap::InterfaceInfo();
        net::InvRegistry().RegisterInterface(i, kNs, "utf-8");
        // The placeholder gives way to the operation's name: ImportarViagem ends up with kNs
        // followed by "/ImportarViagem", which the first test checks.
        net::InvRegistry().RegisterDefaultSOAPAction(i, std::string(kNs) + "/%operationName%");
        info = net::InvRegistry().GetInterfaceInfo(i);
        ASSERT_TRUE(info);
    }
    std::shared_ptr<const net::TInterfaceInfo> info;
};

TEST_F(SiviraFullContrato, TheTripsMembersOnTheWire) {
    SiviraFull::Viagem v;
    v.SetIdentificador("9946002");
    // Dates and decimals are owned objects. EstimativaFim and Valor are left unset on purpose, to
    // show that a missing one is written as a nil element and not dropped.
    auto inicio = net::MakeOwned<net::TXSDateTime>();
    inicio->XSToNative("2026-12-20T01:30:00Z");
    v.EstimativaInicio = std::move(inicio);
    // IdEmbarcador stays untouched, so the output must show 12 beside a plain 0: these integers
    // have no unassigned state.
    v.IdCliente = 12;
    auto peso = net::MakeOwned<net::TXSDecimal>();
    peso->SetAsBcd(std::string_view("30.5"));
    v.Peso = std::move(peso);
    SiviraFull::Lista<SiviraFull::Entrega> entregas;
    auto e = net::MakeOwned<SiviraFull::Entrega>();
    e->Sequencia = -2;
    e->SetCodigo("C501");
    SiviraFull::Lista<SiviraFull::NotaFiscal> notas;
    auto nf = net::MakeOwned<SiviraFull::NotaFiscal>();
    nf->SetNumero("994601");
    SiviraFull::Lista<SiviraFull::Item> itens;
    auto it = net::MakeOwned<SiviraFull::Item>();
    // 255 is the top of an unsigned 8-bit range. Taken as signed it would come out as -1, and
    // taken as a character it would not come out as digits.
    it->Sequencia = 255;
    // The tree is built from the inside out. Each object is moved into its list and each list into
    // its parent, so a child has to be filled in before its move.
    itens.push_back(std::move(it));
    nf->SetItens(std::move(itens));
    notas.push_back(std::move(nf));
    e->SetNotasFiscais(std::move(notas));
    entregas.push_back(std::move(e));
    v.SetEntregas(std::move(entregas));
    // This text has to be taken before SetPlaca, because the check for an absent Placa and the
    // fragments below are run against it.
    const std::string xml = net::SerializeContract(v, "Viagem");
    // Never assigned: no Placa; assigned "": an empty element.
    EXPECT_EQ(xml.find("<Placa"), std::string::npos);
    v.SetPlaca("");
    const std::string vazio = net::SerializeContract(v, "Viagem");
    EXPECT_NE(vazio.find("<Placa/>"), std::string::npos);
    // Most fragments span neighbouring elements, so they pin the order of the members as well as
    // their values. Those that cross from a list into its first entry also pin the entry's element
    // name.
    for (const char* parte :
         {"<Identificador>9946002</Identificador>",
          "<EstimativaInicio>2026-12-20T01:30:00Z</EstimativaInicio><EstimativaFim i:nil=\"true\"/>",
          "<IdCliente>12</IdCliente><IdEmbarcador>0</IdEmbarcador>", "<Peso>30.5</Peso><Valor i:nil=\"true\"/>",
          "<ViagemPrioritaria>0</ViagemPrioritaria><Entregas><Entrega><Sequencia>-2</Sequencia><Codigo>C501</Codigo>",
          "<NotasFiscais><NotaFiscal><Sequencia>0</Sequencia><Numero>994601</Numero>",
          "<Itens><Item><Sequencia>255</Sequencia><Quantidade i:nil=\"true\"/>",
          "<QtdCaixas>0</QtdCaixas><PossuiOrdemEspecial>false</PossuiOrdemEspecial><InicioCarregamento i:nil=\"true\"/>"})
        EXPECT_NE(xml.find(parte), std::string::npos) << parte << "\n" << xml;
    EXPECT_EQ(info->SOAPActionOf("ImportarViagem"), std::string(kNs) + "/ImportarViagem");
    ASSERT_EQ(SiviraFull::SiviraFullWebServiceSoap::InterfaceInfo().methods.size(), 27u);
    EXPECT_EQ(SiviraFull::SiviraFullWebServiceHttpGet::InterfaceInfo().methods.size(), 11u);
}

TEST_F(SiviraFullContrato, ARetorno2AnswerAndTheDefaultEndpoint) {
    const net::TMethodInfo* m = info->FindMethod("ImportarViagem");
    ASSERT_TRUE(m);
    SiviraFull::Retorno2 r;
    net::ReadSOAPResponse(std::string("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                                      "<ImportarViagemResponse xmlns=\"") + kNs +
                              "\"><ImportarViagemResult><Id>17</Id><Mensagem>Viagem importada</Mensagem>"
                              "</ImportarViagemResult></ImportarViagemResponse></soap:Body></soap:Envelope>",
                          *m, r);
    EXPECT_EQ(r.Id, 17);
    EXPECT_EQ(r.Mensagem(), "Viagem importada");
    // The answer has no Identificador element, and that must stay distinguishable from an empty
    // one.
    EXPECT_FALSE(r.Identificador_Specified());
    // Both names of a pair are one XML type.
    std::string ns, nome;
    ASSERT_TRUE(net::RemClassRegistry().TypeInfoToXSD(SiviraFull::Retorno::ClassInfo(), ns, nome));
    EXPECT_EQ(nome, "Retorno");

    // A programme's answer carries its data set's schema as the XML Schema
    // element itself, kept whole.
    const net::TMethodInfo* prog = info->FindMethod("sgrImportarProgramacao");
    ASSERT_TRUE(prog);
    SiviraFull::sgrAdicionarProgramacaoResult pr;
    net::ReadSOAPResponse(std::string("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\""
                                      " xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><soap:Body>"
                                      "<sgrImportarProgramacaoResponse xmlns=\"") + kNs +
                              "\"><sgrImportarProgramacaoResult><ReturnID>5</ReturnID><ReturnDataset>"
                              "<xs:schema id=\"NewDataSet\"><xs:element name=\"Table\"/></xs:schema>"
                              "</ReturnDataset></sgrImportarProgramacaoResult></sgrImportarProgramacaoResponse>"
                              "</soap:Body></soap:Envelope>",
                          *prog, pr);
    EXPECT_EQ(pr.ReturnID, 5);
    ASSERT_NE(pr.ReturnDataset, nullptr);
    // The xs prefix is declared on the envelope, outside the part that is kept. The expected text
    // carries the declaration on xs:schema itself, so the kept element can be parsed on its own.
    EXPECT_EQ(pr.ReturnDataset->schema().XML,
              "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" id=\"NewDataSet\">"
              "<xs:element name=\"Table\"/></xs:schema>");

    // The variable must be set before the factory is called with an empty address. It ends in a
    // slash, yet the expected URL has a single one before the path.
    setenv("FAT_AGENDAMENTO_HOST", "http://127.0.0.1:9/", 1);
    auto rio = net::THTTPRIO::Create();
    ASSERT_TRUE(SiviraFull::GetSiviraFullWebServiceSoap(false, "", rio));
    EXPECT_EQ(rio->URL(), "http://127.0.0.1:9/sivirafull/Service.asmx");
    // With true the same rio gets a WSDL location and a port instead of a plain URL; the port
    // expected is the SOAP 1.2 one.
    SiviraFull::GetSiviraFullWebServiceSoap(true, "", rio);
    EXPECT_EQ(rio->WSDLLocation(), "http://127.0.0.1:9/sivirafull/Service.asmx?WSDL");
    EXPECT_EQ(rio->Port(), "SiviraFullWebServiceSoap12");
    unsetenv("FAT_AGENDAMENTO_HOST");
    // Asking this rio for the HTTP GET interface has to throw; a null result would not satisfy the
    // check.
    EXPECT_THROW(rio->As<SiviraFull::SiviraFullWebServiceHttpGet>(), net::EIntfCastError);
}

}  // namespace
