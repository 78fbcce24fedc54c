// The freight-payment service's contract on the wire: the operation in the
// service's namespace, "arg0" and every member unqualified, the fields
// inline, and the answer's "return" read as its list of fields.
#include <string>

#include <gtest/gtest.h>

#include "integrations/freightpayment/WSTransacional.h"
#include "net/Registry.h"
#include "net/SOAPHTTPClient.h"

namespace {

TEST(WSTransacional, ARequestWithTwoFieldsAndItsAnswer) {
    using WSTransacional::fieldTO;
    using WSTransacional::requestTO;
    using WSTransacional::responseTO;
    WSTransacional::Registra();
    const auto& i = WSTransacional::WSTransacional::InterfaceInfo();
    // The target namespace is the installation's; the test gives one.
    net::InvRegistry().RegisterInterface(i, "http://ws.frete.test/", "utf-8");
    const auto info = net::InvRegistry().GetInterfaceInfo(i);
    ASSERT_TRUE(info);
    // No default action is registered in this test, and the action expected for the operation is
    // the empty string.
    EXPECT_EQ(info->SOAPActionOf("execute"), "");

    requestTO r;
    r.Setcontext("FindCard");
    net::List<net::Owned<fieldTO>> campos;
    // Two fields are the least that shows the repetition: each becomes its own fields element
    // directly under arg0, with no element wrapped around the list.
    for (const auto& [k, v] : {std::pair{"viagem.cartao.numero", "5021"}, std::pair{"viagem.contratante", "KORVA"}}) {
        auto f = net::MakeOwned<fieldTO>();
        f->Setkey(k);
        f->Setvalue(v);
        campos.push_back(std::move(f));
    }
    r.Setfields(std::move(campos));
    const net::TMethodInfo* m = info->FindMethod("execute");
    ASSERT_TRUE(m);
    // The whole text is compared, so a change in prefixes, order or spacing fails here. The empty
    // xmlns on arg0 cancels the default namespace set by execute, which leaves arg0 and its
    // descendants unqualified. The empty header collection adds no header element.
    EXPECT_EQ(net::BuildSOAPRequest(*info, *m, {net::Arg(&r)}, net::TSOAPHeaders{}),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
              "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><s:Body><execute xmlns=\"http://ws.frete.test/\">"
              "<arg0 xmlns=\"\"><context>FindCard</context><fields><key>viagem.cartao.numero</key><value>5021</value>"
              "</fields><fields><key>viagem.contratante</key><value>KORVA</value></fields></arg0></execute></s:Body>"
              "</s:Envelope>");

    responseTO resposta;
    // The answer's wrapper is qualified through a prefix while return and its children are not.
    // The result is a list, so it is passed through ResultInto.
    net::ReadSOAPResponse(
        "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body><ns2:executeResponse "
        "xmlns:ns2=\"http://ws.frete.test/\"><return><fields><key>mensagem.codigo</key><value>0</value></fields>"
        "<fields><key>mensagem.descricao</key></fields></return></ns2:executeResponse></S:Body></S:Envelope>",
        *m, net::ResultInto(resposta), false);
    // This check is fatal because the lines below index both entries.
    ASSERT_EQ(resposta.size(), 2u);
    EXPECT_EQ(resposta[0]->key(), "mensagem.codigo");
    EXPECT_EQ(resposta[0]->value(), "0");
    EXPECT_TRUE(resposta[1]->key_Specified());
    // The second field arrives with a key and no value element, so value must read as unspecified.
    EXPECT_FALSE(resposta[1]->value_Specified());
    // The types as registered.
    std::string ns, nome;
    // The name responseTO belongs to the list of fields itself, so the lookup goes through the
    // list type and not through a class.
    ASSERT_TRUE(net::RemClassRegistry().TypeInfoToXSD(net::ListTypeOf<net::Owned<fieldTO>>(), ns, nome));
    EXPECT_EQ(nome, "responseTO");
    ASSERT_TRUE(net::RemClassRegistry().TypeInfoToXSD(requestTO::ClassInfo(), ns, nome));
    EXPECT_EQ(nome, "requestTO");
}

}  // namespace
