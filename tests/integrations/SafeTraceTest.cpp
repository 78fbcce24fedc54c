// Meat traceability: the message text of a loading list and of one order,
// and how the messages and the loading list's state are stored.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "integrations/traceability/U_SafeTrace_Mensagens.h"
#include "support/ErpFixture.h"

namespace {

using namespace U_SafeTrace;

std::unique_ptr<pedido> Pedido(const std::string& numero, bool comCaixa) {
    auto p = std::make_unique<pedido>();
    p->numeroPedido = numero;
    p->emailRetorno = "rastreio@frigo.com.br";
    p->sifFrigorifico = "1234";
    p->siglaWebService = "SAFETRACE";
    if (!comCaixa) return p;
    p->tipoProteina = "BOVINO";
    auto e = std::make_unique<entrada>();
    e->codigoArquivo = 1;
    e->numeroPedido = "77";
    e->sexo = "M";
    e->qtdeDentes = 4;
    e->cnpjFrigorifico = 12345678000195;
    e->cnpjPropriedade = 98765432100;
    e->razaoSocialPropriedade = "Faz. Boa & Cia";
    p->entradas.push_back(std::move(e));
    auto c = std::make_unique<caixa>();
    c->codigoArquivo = 2;
    c->numeroPedido = numero;
    c->codigoProduto = 7891234567895;
    c->nomeProduto = "PICANHA";
    c->pesoLiquidoProduto = "1,234.500";
    c->loteDesossa = std::make_unique<loteDesossa>();
    c->loteDesossa->inter = "2026-12-01 UTC";
    c->cnpjDestino = 0;
    p->caixas.push_back(std::move(c));
    return p;
}

const std::string kDeclaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

const std::string kPedidoSemCaixas =
    "<pedido><tipoProteina/><numeroPedido>501</numeroPedido><emailRetorno>rastreio@frigo.com.br</emailRetorno>"
    "<sifFrigorifico>1234</sifFrigorifico><siglaWebService>SAFETRACE</siglaWebService><entradas/><caixas/></pedido>";

TEST(SafeTraceMensagem, TextsOfAnOrderAndOfTheRoot) {
    // An order without boxes: every member written, the empty lists as
    // empty elements, no envelope left.
    std::string xml;
    GeraXMLSafeTrace(*Pedido("501", false), xml);
    EXPECT_EQ(xml, kDeclaracao + kPedidoSemCaixas + "\n");

    // An order with one entry and one box: members in order, integers in
    // digits (0 included), the box's deboning batch as an object, text escaped.
    GeraXMLSafeTrace(*Pedido("502", true), xml);
    EXPECT_EQ(xml,
              kDeclaracao +
                  "<pedido><tipoProteina>BOVINO</tipoProteina><numeroPedido>502</numeroPedido>"
                  "<emailRetorno>rastreio@frigo.com.br</emailRetorno><sifFrigorifico>1234</sifFrigorifico>"
                  "<siglaWebService>SAFETRACE</siglaWebService><entradas><entrada><codigoArquivo>1</codigoArquivo>"
                  "<numeroPedido>77</numeroPedido><dataAbate/><loteAbate/><sequencialAbateLote/><sexo>M</sexo>"
                  "<idBanda/><qtdeDentes>4</qtdeDentes><acabamento/><pesoCarcacaQuente/><dataDesossa/>"
                  "<loteDesossa/><nomeQuarto/><sifFrigorifico/><razaosocialFrigorifico/>"
                  "<cnpjFrigorifico>12345678000195</cnpjFrigorifico><ufFrigorifico/><municipioFrigorifico/>"
                  "<nomePropriedade/><razaoSocialPropriedade>Faz. Boa &amp; Cia</razaoSocialPropriedade>"
                  "<cnpjPropriedade>98765432100</cnpjPropriedade><ufPropriedade/><nirfPropriedade/>"
                  "<municipioPropriedade/><latitudePropriedade/><longitudePropriedade/><CAR/><codPropriedade/>"
                  "<nfPropriedade/><GTA/><sifDesossa/></entrada></entradas><caixas><caixa>"
                  "<codigoArquivo>2</codigoArquivo><numeroPedido>502</numeroPedido>"
                  "<codigoProduto>7891234567895</codigoProduto><nomeProduto>PICANHA</nomeProduto>"
                  "<pesoLiquidoProduto>1,234.500</pesoLiquidoProduto><idCaixa/><dataDesossa/>"
                  "<loteDesossa><inter>2026-12-01 UTC</inter></loteDesossa><sifFrigorifico/><numeroNota/>"
                  "<palete/><cnpjDestino>0</cnpjDestino></caixa></caixas></pedido>\n");

    // The root: its "pedidos" element alone after the declaration; an empty
    // root keeps the element.
    romaneio r;
    GeraXMLSafeTrace(r, xml);
    EXPECT_EQ(xml, kDeclaracao + "<pedidos/>\n");
    r.pedidos.push_back(Pedido("501", false));
    GeraXMLSafeTrace(r, xml);
    EXPECT_EQ(xml, kDeclaracao + "<pedidos>" + kPedidoSemCaixas + "</pedidos>\n");
}

class SafeTraceGravacao : public testsupport::ErpTest {};

TEST_F(SafeTraceGravacao, StoresPerListAndPerOrderThenUpdatesInPlace) {
    erp.SetUser("ana");
    romaneio r;
    r.pedidos.push_back(Pedido("501", false));
    r.pedidos.push_back(Pedido("502", true));
    GravaXMLSafeTrace(r, 900);

    std::string textoRaiz, textoPedido;
    GeraXMLSafeTrace(r, textoRaiz);
    GeraXMLSafeTrace(*r.pedidos[1], textoPedido);
    const auto lista = Rows("SELECT ID_SAFETRACE, XML_REMESSA, USUARIO_GERACAO, SITUACAO, ENVIADO_MANUAL, DATA_ENVIO "
                            "FROM KORVA_VEN.SAFETRACE");
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0][1].AsString(), textoRaiz);
    EXPECT_EQ(lista[0][2].AsString(), "ANA");
    EXPECT_EQ(lista[0][3].AsString(), "E");
    EXPECT_EQ(lista[0][4].AsInteger(), 0);
    EXPECT_TRUE(lista[0][5].IsNull());
    EXPECT_EQ(Scalar("SELECT XML_REMESSA FROM KORVA_VEN.SAFETRACE_PEDIDO WHERE SEQUENCIAL_PEDIDO = 502").AsString(),
              textoPedido);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.SAFETRACE_PEDIDO WHERE SITUACAO = 'E' AND ENVIADO_MANUAL = 0")
                  .AsInteger(),
              2);

    // A failed run leaves "P" without a send date; a later generation updates
    // the same rows and keeps their state.
    AtualizaSituacaoSafeTrace("P", 900);
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_VEN.SAFETRACE").AsString(), "P");
    EXPECT_TRUE(Scalar("SELECT DATA_ENVIO FROM KORVA_VEN.SAFETRACE").IsNull());
    r.pedidos[0]->tipoProteina = "SUINO";
    GravaXMLSafeTrace(r, 900);
    GeraXMLSafeTrace(r, textoRaiz);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.SAFETRACE").AsInteger(), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.SAFETRACE_PEDIDO").AsInteger(), 2);
    EXPECT_EQ(Scalar("SELECT XML_REMESSA FROM KORVA_VEN.SAFETRACE").AsString(), textoRaiz);
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_VEN.SAFETRACE").AsString(), "P");
    EXPECT_EQ(Scalar("SELECT ID_SAFETRACE FROM KORVA_VEN.SAFETRACE").AsInteger(), lista[0][0].AsInteger());

    // A send stamps the date and user with the state; "E" through the state
    // write does the same.
    AtualizaEnvioSafeTrace("E", 900);
    EXPECT_EQ(Scalar("SELECT SITUACAO || USUARIO_ENVIO FROM KORVA_VEN.SAFETRACE").AsString(), "EANA");
    EXPECT_FALSE(Scalar("SELECT DATA_ENVIO FROM KORVA_VEN.SAFETRACE").IsNull());
    Exec("UPDATE KORVA_VEN.SAFETRACE SET DATA_ENVIO = NULL, USUARIO_ENVIO = NULL");
    AtualizaSituacaoSafeTrace("E", 900);
    EXPECT_EQ(Scalar("SELECT USUARIO_ENVIO FROM KORVA_VEN.SAFETRACE").AsString(), "ANA");
}

TEST_F(SafeTraceGravacao, AStorageErrorCarriesItsPrefix) {
    Exec("DROP TABLE KORVA_VEN.SAFETRACE_PEDIDO");
    romaneio r;
    r.pedidos.push_back(Pedido("501", false));
    try {
        GravaXMLSafeTrace(r, 900);
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Erro na gravação do XML de Integração Safe Trace ", 0), 0u) << e.what();
        EXPECT_EQ(std::string(e.what()).find("Serialização"), std::string::npos);
    }
}

}  // namespace
