// The cargo-risk service's contract on the wire: only assigned members
// written, member order and namespaces, nillable values, list item names,
// SOAP actions, and answers read with the inherited members first.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "integrations/monitoring/ApisulLog.SMP.h"
#include "net/Registry.h"
#include "net/SOAPHTTPClient.h"

namespace {

using namespace ApisulLog;

// The operation element and its parameters sit in tempuri.org while the members of the cancel
// record sit here, so the expected request declares this namespace again on AnoSMP and on
// NumeroSMP.
const std::string kChamada = "http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Chamada";
const std::string kModelo = "http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo";

// Nothing here goes over HTTP. Requests are built as text from the registered interface
// description, answers are read from literal envelopes, and the factory test looks at the settings
// of the client without calling an operation.
class ApisulSMP : public testing::Test {
protected:
    void SetUp() override {
        // Registration comes first because the next statement looks ISMP up in the registry and
        // stops the test if it gets nothing.
        Registra();
        info = net::InvRegistry().GetInterfaceInfo(ISMP::InterfaceInfo());
        ASSERT_TRUE(info);
    }
    // The arguments carry no names. The elements token and cancelaSMPModeloIntegracao come from
    // the method description, so args must follow the parameter order of the contract.
    std::string Pedido(const char* operacao, const std::vector<net::TInvokeArg>& args) {
        const net::TMethodInfo* m = info->FindMethod(operacao);
        EXPECT_TRUE(m) << operacao;
        return net::BuildSOAPRequest(*info, *m, args, net::TSOAPHeaders{});
    }
    std::shared_ptr<const net::TInterfaceInfo> info;
};

TEST_F(ApisulSMP, ARecordWithNumberAndYearOnlyAndTheActions) {
    CancelaSMPModeloIntegracao c;
    // The number is set before the year, yet the request below has AnoSMP first: the order written
    // is that of the contract and not that of the assignments.
    c.SetNumeroSMP(4512);
    c.SetAnoSMP(2024);
    const int32_t token = 7788;
    EXPECT_EQ(Pedido("CancelaSMP", {net::Arg(token), net::Arg(&c)}),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
              "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><s:Body><CancelaSMP xmlns=\"http://tempuri.org/\">"
              "<token>7788</token><cancelaSMPModeloIntegracao><AnoSMP xmlns=\"" + kChamada + "\">2024</AnoSMP>"
              "<NumeroSMP xmlns=\"" + kChamada + "\">4512</NumeroSMP></cancelaSMPModeloIntegracao></CancelaSMP>"
              "</s:Body></s:Envelope>");
    // Twelve operations in contract order, each with its action.
    const std::vector<std::string> ops{"InsereSMP", "BuscaSMP", "BuscaListaSMP", "CancelaSMP", "InserePontoSMP",
                                       "FinalizaSMP", "BuscaTiposCarga", "BuscaTipoCarga", "BuscaSMPPlanoViagem",
                                       "AtualizaPreSMPCarregamento", "ReprogramaSMP", "InserePreSMP"};
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(ISMP::InterfaceInfo().methods.size(), ops.size());
    for (size_t i = 0; i < ops.size(); ++i) {
        EXPECT_EQ(ISMP::InterfaceInfo().methods[i].name, ops[i]);
        EXPECT_EQ(ISMP::InterfaceInfo().methods[i].params.front(), "token");
        EXPECT_EQ(info->SOAPActionOf(ops[i]), "http://tempuri.org/ISMP/" + ops[i]);
    }
}

TEST_F(ApisulSMP, MemberOrderNillableValuesAndListItems) {
    SMPModeloIntegracao smp;
    // Ownership moves twice, from v into the list and from the list into smp, so neither v nor
    // veiculos may be used after its move.
    net::List<net::Owned<VeiculoModeloIntegracao>> veiculos;
    auto v = net::MakeOwned<VeiculoModeloIntegracao>();
    v->SetPlaca("ABC1D23");
    v->SetAltura(std::nullopt);  // assigned empty: nil
    v->SetANTT("");               // an empty text is an empty element
    // The value is a single byte and has to come out as the digit 2, not as the character with
    // that code.
    v->SetIdTipoFaturamento(uint8_t(2));
    v->SetIdTipoClassificacao(1);
    veiculos.push_back(std::move(v));
    smp.SetVeiculos(std::move(veiculos));
    // Set after the vehicles but expected before them, which checks the member order on the outer
    // record as well.
    smp.SetIdTipoOperacao(12);
    const std::string xml = net::SerializeContract(smp, "smp");
    // Three states are told apart: a member not set leaves no element, Altura set to nullopt gives
    // i:nil, and ANTT set to an empty text gives a bare element. The names run in byte order, so
    // ANTT precedes Altura because a capital N sorts before a small l.
    EXPECT_EQ(xml,
              "<smp xmlns=\"" + kModelo + "\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">"
              "<IdTipoOperacao>12</IdTipoOperacao><Veiculos><VeiculoModeloIntegracao><ANTT/><Altura i:nil=\"true\"/>"
              "<IdTipoClassificacao>1</IdTipoClassificacao><IdTipoFaturamento>2</IdTipoFaturamento>"
              "<Placa>ABC1D23</Placa></VeiculoModeloIntegracao></Veiculos></smp>");
    EXPECT_EQ(net::ListTypeOf<net::Owned<VeiculoModeloIntegracao>>().name, "ArrayOfVeiculoModeloIntegracao");
    std::string ns, nome;
    // ns and nome are overwritten by each lookup, so each namespace has to be compared before the
    // next call.
    ASSERT_TRUE(net::RemClassRegistry().TypeInfoToXSD(RetornoInsereSMP::ClassInfo(), ns, nome));
    EXPECT_EQ(ns, "http://schemas.datacontract.org/2004/07/ApisulLog.Integracao.Modelo.Retorno");
    ASSERT_TRUE(net::RemClassRegistry().TypeInfoToXSD(PreSMPModeloIntegracao::ClassInfo(), ns, nome));
    EXPECT_EQ(ns, "http://schemas.datacontract.org/2004/07/ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP");
    // The writer's message items and the reader's.
    std::vector<std::string> membros;
    for (const auto& m : RetornoInsereSMP::ClassInfo().members) membros.push_back(m.name);
    // The seven names form three runs, each alphabetical in itself, with the inherited ones in
    // front. A single sort over all of them would put AnoSMP first and no longer match the order
    // in which answers arrive.
    EXPECT_EQ(membros, (std::vector<std::string>{"MensagensErro", "TransacaoOk", "MensagensAviso", "MensagensSucesso",
                                                 "AnoSMP", "IdSMP", "NumeroSMP"}));
}

TEST_F(ApisulSMP, AnswersWithoutTransacaoOkOrErrorsAndWithInheritedMembers) {
    const net::TMethodInfo* m = info->FindMethod("InsereSMP");
    ASSERT_TRUE(m);
    // Wraps the given members in InsereSMPResponse and InsereSMPResult, the elements that belong
    // to the method description handed to the reader.
    auto envelope = [](const std::string& resultado) {
        return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><InsereSMPResponse "
               "xmlns=\"http://tempuri.org/\"><InsereSMPResult>" + resultado +
               "</InsereSMPResult></InsereSMPResponse></s:Body></s:Envelope>";
    };
    RetornoInsereSMP vazio;
    net::ReadSOAPResponse(envelope("<NumeroSMP>7</NumeroSMP>"), *m, vazio);
    EXPECT_FALSE(vazio.TransacaoOk());
    // The value alone cannot tell an absent member from one sent as false; the _Specified query
    // can.
    EXPECT_FALSE(vazio.TransacaoOk_Specified());
    EXPECT_TRUE(vazio.MensagensErro().empty());
    EXPECT_EQ(vazio.NumeroSMP(), 7);
    EXPECT_FALSE(vazio.AnoSMP_Specified());

    RetornoInsereSMP r;
    net::ReadSOAPResponse(
        envelope("<MensagensErro/><TransacaoOk>true</TransacaoOk><MensagensAviso><RetornoMensagem><Codigo>2</Codigo>"
                 "<Mensagem>Rota longa</Mensagem></RetornoMensagem></MensagensAviso><MensagensSucesso>"
                 "<RetornoMensagem><Codigo>1</Codigo><Mensagem>SMP inserida</Mensagem></RetornoMensagem>"
                 "<RetornoMensagem><Codigo>3</Codigo></RetornoMensagem></MensagensSucesso><AnoSMP>2024</AnoSMP>"
                 "<IdSMP>9000000001</IdSMP><NumeroSMP>4512</NumeroSMP>"),
        *m, r);
    EXPECT_TRUE(r.TransacaoOk());
    ASSERT_EQ(r.MensagensAviso().size(), 1u);
    EXPECT_EQ(r.MensagensAviso()[0]->Mensagem(), "Rota longa");
    ASSERT_EQ(r.MensagensSucesso().size(), 2u);
    EXPECT_EQ(r.MensagensSucesso()[1]->Codigo(), 3);
    // The second message arrived without a Mensagem element, and reading it yields an empty text
    // instead of an error.
    EXPECT_EQ(r.MensagensSucesso()[1]->Mensagem(), "");
    EXPECT_EQ(r.AnoSMP(), 2024);
    // 9000000001 is above 2147483647, the largest 32-bit signed value, so this fails if the
    // identifier is narrowed on the way.
    EXPECT_EQ(r.IdSMP(), 9000000001LL);
    EXPECT_EQ(r.NumeroSMP(), 4512);
}

TEST_F(ApisulSMP, TheFactoryPostsToTheServiceAddressSetting) {
    setenv("FAT_APISUL_ENDERECO", "http://127.0.0.1:9/", 1);
    auto rio = net::THTTPRIO::Create();
    ASSERT_TRUE(GetISMP(false, "", rio));
    // The service name is joined straight onto the setting, which therefore ends in a slash.
    EXPECT_EQ(rio->URL(), "http://127.0.0.1:9/ApisulLog.Integracao.SMP.svc");
    // With true the same client receives the WSDL location, the service and the port, the three
    // values checked next.
    GetISMP(true, "", rio);
    EXPECT_EQ(rio->WSDLLocation(), "http://127.0.0.1:9/ApisulLog.Integracao.SMP.svc?singleWsdl");
    EXPECT_EQ(rio->Service(), "SMP");
    EXPECT_EQ(rio->Port(), "BasicHttpBinding_ISMP");
    // Without a client one is made and goes with the contract.
    EXPECT_TRUE(GetISMP());
    // The variable belongs to the whole process, so it is removed before other tests run.
    unsetenv("FAT_APISUL_ENDERECO");
}

}  // namespace
