// Meat traceability: the message text of a loading list and of one order,
// how the messages and the loading list's state are stored, the box data,
// and the sending through the client library to fat-safetrace.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "integrations/traceability/LeitorCarnesWS.h"
#include "integrations/traceability/U_SafeTrace_Dados.h"
#include "integrations/traceability/U_SafeTrace_Envio.h"
#include "integrations/traceability/U_SafeTrace_Mensagens.h"
#include "net/Registry.h"
#include "rtl/Files.h"
#include "safetrace/SafeTrace.h"
#include "support/ErpFixture.h"
#include "vcl/ScriptedUi.h"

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

// The version alone: the message goes to the library as 8-bit text.
const std::string kDeclaracao = "<?xml version=\"1.0\"?>\n";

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

TEST(SafeTraceMensagem, TheServiceInterfaceIsDocumentStyleWithoutAction) {
    LeitorCarnes::Registra();
    const auto& i = LeitorCarnes::LeitorCarnesWS::InterfaceInfo();
    net::InvRegistry().RegisterInterface(i, "http://ws.safetrace.test/", "UTF-8");
    const auto info = net::InvRegistry().GetInterfaceInfo(i);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->SOAPActionOf("xml"), "");
    const net::TMethodInfo* m = info->FindMethod("xml");
    ASSERT_TRUE(m);
    const std::string pedido = net::BuildSOAPRequest(
        *info, *m, {net::Arg(std::string("<pedido/>")), net::Arg(std::string("1")), net::Arg(std::string("x"))},
        net::TSOAPHeaders{});
    EXPECT_NE(pedido.find("<xml xmlns=\"http://ws.safetrace.test/\">"), std::string::npos) << pedido;
    EXPECT_NE(pedido.find("codigoEmpresa"), std::string::npos) << pedido;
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

// ---- sending through the client library and fat-safetrace ----------------

namespace {

class SafeTraceEnvio : public testsupport::ErpTest {
protected:
    void SetUp() override {
        ErpTest::SetUp();
        servico = std::make_unique<safetrace::SafeTrace>(
            peer::Settings(nlohmann::json{{"usuario", "frigo"}, {"senha", "s3nha"}}), ":memory:");
        servico->Start();
        rtl::SetApplicationDir(FAT_DLLSAFETRACE_DIR);
        // Company 1 integrates; clients 10 and 11 share a head office, only
        // 10 takes part itself; orders 501 (client 10) and 502 (client 11),
        // whose typed numbers 8801 and 8802 are not their sequential ones.
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, SIF) VALUES (1, '1234')");
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, INTEGRA_SAFE_TRACE, URL_SAFE_TRACE, USUARIO_SAFE_TRACE,"
             " SENHA_SAFE_TRACE, DESTINATARIO_SAFE_TRACE, ID_AUTO_TEXTO_SAFE_TRACE) VALUES (1, 1, :URL, ' frigo ',"
             " 's3nha ', 'rastreio@frigo.com.br', 0)",
             {{"URL", servico->Url("ws") + "/ws"}});
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, CGC, CGC_MATRIZ, ATIVO_SAFE_TRACE)"
             " VALUES (10, '12.345.678/0001-95', NULL, 1)");
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, CGC, CGC_MATRIZ, ATIVO_SAFE_TRACE)"
             " VALUES (11, '12.345.678/0002-76', '12.345.678/0001-95', 0)");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO, CODIGO_BARRA)"
             " VALUES (70, 'PICANHA BOVINA RESFRIADA EMBALADA A VACUO', '7890000000017')");
        for (int p : {501, 502}) {
            Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE,"
                 " SEQUENCIAL_ROMANEIO) VALUES (:P, :N, 1, :C, 900)",
                 {{"P", p}, {"N", p + 8300}, {"C", p == 501 ? 10 : 11}});
            Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO)"
                 " VALUES (:P, :P, 70)", {{"P", p}});
            Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO)"
                 " VALUES (:P, :P, 1234.5)", {{"P", p}});
            Exec("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, NUMERO_CAIXA, CODIGO_SIF,"
                 " ID_TABELA_PCP, DATA_PRODUCAO, DATA_ABATE) VALUES (:P, :P, 'CX0000000000000099', '4321', 5,"
                 " TO_DATE('2026-12-18 06:30:00', 'YYYY-MM-DD HH24:MI:SS'), TO_DATE('2026-12-15', 'YYYY-MM-DD'))",
                 {{"P", p}});
            Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SEQUENCIAL_PEDIDO)"
                 " VALUES (:P, :P, :P)", {{"P", p}});
        }
        // A slaughter plant: the boxes carry their own slaughter data.
        Exec("INSERT INTO KORVA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE) VALUES (1)");
    }
    void TearDown() override {
        servico->Stop();
        rtl::SetApplicationDir("");
        ErpTest::TearDown();
    }
    std::string Envia(bool gravar = true) {
        std::string xml = "x";
        try {
            EnviaRomaneioSafeTrace(xml, gravar, 900, 1);
        } catch (const std::exception& e) {
            return e.what();
        }
        EXPECT_TRUE(xml.empty());
        return "";
    }
    std::string Situacao() { return Scalar("SELECT SITUACAO FROM KORVA_VEN.SAFETRACE").AsString(); }
    int Notificacoes() { return static_cast<int>(Scalar("SELECT COUNT(*) FROM KORVA.NOTIFICACAO").AsInteger()); }
    void SemeiaAbate(const std::string& at, const std::string& frigorifico);
    void SemeiaTabela5();
    std::unique_ptr<safetrace::SafeTrace> servico;
};

TEST_F(SafeTraceEnvio, BoxColumnsFromTheOrdersOfTheGroup) {
    auto r = GeraDadosSafeTrace(0, 900);
    ASSERT_EQ(r->pedidos.size(), 2u);  // 502's own client is not active, its group is
    const pedido& p = *r->pedidos[0];
    EXPECT_EQ(p.numeroPedido, "501");
    EXPECT_EQ(p.emailRetorno, "rastreio@frigo.com.br");
    EXPECT_EQ(p.sifFrigorifico, "1234");
    ASSERT_EQ(p.caixas.size(), 1u);
    const caixa& c = *p.caixas[0];
    EXPECT_EQ(c.numeroPedido, "501");  // its order's number, not the typed 8801
    EXPECT_EQ(r->pedidos[1]->caixas[0]->numeroPedido, "502");
    EXPECT_EQ(c.codigoProduto, 7890000000017);
    EXPECT_EQ(c.nomeProduto, "PICANHA BOVINA RESFRIADA ");  // 25 characters
    EXPECT_EQ(c.pesoLiquidoProduto, "1,234.500");
    EXPECT_EQ(c.idCaixa, "CX0000000000000");  // 15
    EXPECT_EQ(c.dataDesossa, "2026-12-18 06:30:00 UTC");
    EXPECT_EQ(c.loteDesossa->inter, "2026-12-15 UTC");
    EXPECT_EQ(c.sifFrigorifico, "4321");
    EXPECT_EQ(c.cnpjDestino, 12345678000195);
    EXPECT_EQ(r->pedidos[1]->caixas[0]->cnpjDestino, 12345678000276);

    // The company's standard EAN-13 wins over the bar code; a plant without
    // slaughter takes the origin from the received item, empty without one.
    Exec("INSERT INTO KORVA_VEN.PRODUTO_EAN (SEQUENCIAL_PRODUTO, CODIGO_EMPRESA, CODIGO_EAN, PADRAO)"
         " VALUES (70, 1, '78912345678950000', '13')");
    Exec("DELETE FROM KORVA_PEC.REGISTRO_ABATE");
    Exec("INSERT INTO KORVA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, DATA_ABATE, SIF)"
         " VALUES (8, 8, TO_DATE('2026-11-30', 'YYYY-MM-DD'), '999')");
    Exec("UPDATE KORVA_PCP.LOTE_ENTRADA SET ID_ITEM_RECEPCAO_PRODUTO = 8, DATA_ABATE = NULL WHERE ID_LOTE_ENTRADA = 501");
    r = GeraDadosSafeTrace(501, 900);
    ASSERT_EQ(r->pedidos.size(), 1u);
    EXPECT_EQ(r->pedidos[0]->caixas[0]->codigoProduto, 7891234567895);
    EXPECT_EQ(r->pedidos[0]->caixas[0]->loteDesossa->inter, "2026-11-30 UTC");
    EXPECT_EQ(r->pedidos[0]->caixas[0]->sifFrigorifico, "999");
    r = GeraDadosSafeTrace(502, 900);
    EXPECT_EQ(r->pedidos[0]->caixas[0]->loteDesossa->inter, "");
    EXPECT_EQ(r->pedidos[0]->caixas[0]->sifFrigorifico, "");

    // A product without any code cannot be read as a number.
    Exec("DELETE FROM KORVA_VEN.PRODUTO_EAN");
    Exec("UPDATE KORVA_VEN.PRODUTO SET CODIGO_BARRA = NULL");
    EXPECT_THROW(
        {
            try {
                GeraDadosSafeTrace(501, 900);
            } catch (const std::exception& e) {
                EXPECT_EQ(std::string(e.what()).rfind("Erro na geração dos dados de Integração Safe Trace: ", 0), 0u);
                throw;
            }
        },
        std::exception);
}

// The slaughter side of quarter 90's animal (record 1 of batch 12, farm 20
// of owner 15, city 8, receipt 25), in the database `at` reaches ("" or
// "@" + link); the slaughtering company is 1 named `frigorifico`.
void SafeTraceEnvio::SemeiaAbate(const std::string& at, const std::string& frigorifico) {
    if (at.empty()) {
        Exec("UPDATE KORVA_FIS.EMPRESA SET CGC = '11.222.333/0001-81', RAZAO_SOCIAL = :R, UF = 'MT', CIDADE = 'CUIABA'",
               {{"R", frigorifico}});
        Exec("UPDATE KORVA_PEC.REGISTRO_ABATE SET CODIGO_EMPRESA = 1, ID_LOTE_ABATE = 40, SEQUENCIA_ABATE = 7,"
               " SEXO = 'M', NUMERO_DENTES = 4, ID_CARCACA_PESAGEM = 50");
    } else {
        Exec("INSERT INTO KORVA_FIS.EMPRESA" + at + " (CODIGO_EMPRESA, SIF, CGC, RAZAO_SOCIAL, UF, CIDADE)"
               " VALUES (1, '777', '11.222.333/0001-81', :R, 'MT', 'CUIABA')", {{"R", frigorifico}});
        Exec("INSERT INTO KORVA_PEC.REGISTRO_ABATE" + at + " (ID_REGISTRO_ABATE, CODIGO_EMPRESA, ID_LOTE_ABATE,"
               " SEQUENCIA_ABATE, SEXO, NUMERO_DENTES, ID_CARCACA_PESAGEM) VALUES (1, 1, 40, 7, 'M', 4, 50)");
    }
    const std::vector<std::string> linhas = {
        "INSERT INTO KORVA_PEC.QUALIDADE_CARCACA@ (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (2, 'MEDIANA')",
        "INSERT INTO KORVA_PEC.CARCACA_PESAGEM@ (ID_CARCACA_PESAGEM, ID_QUALIDADE_CARCACA, PESO1, PESO2)"
        " VALUES (50, 2, 1234.5, 99)",
        "INSERT INTO KORVA_PEC.LOTE_ABATE@ (ID_LOTE_ABATE, DATA, SEQUENCIA, ID_ORDEM_COMPRA_GADO)"
        " VALUES (40, TO_DATE('2026-12-15 04:10:00', 'YYYY-MM-DD HH24:MI:SS'), 12, 30)",
        "INSERT INTO KORVA_PEC.ORDEM_COMPRA_GADO@ (ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL, ID_ENTIDADE_PROPRIETARIO)"
        " VALUES (30, 20, 15)",
        "INSERT INTO KORVA_VEN.ENTIDADE@ (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (15, 'JOAO PECUARISTA', '123.456.789-09')",
        "INSERT INTO KORVA_PEC.PROPRIEDADE_RURAL@ (ID_PROPRIEDADE_RURAL, DESCRICAO, ID_ENTIDADE, CEP, NIRF, NUMERO_CAR)"
        " VALUES (20, 'FAZENDA BOA VISTA', 15, '78000000', '1234567', 'MT-510')",
        "INSERT INTO KORVA_FIN.CIDADE@ (ID_CIDADE, CODIGO, DESCRICAO, UF, LATITUDE, LONGITUDE)"
        " VALUES (8, 8, 'CUIABA', 'MT', '-15.6', '-56.1')",
        "INSERT INTO KORVA_FIN.CEP@ (CEP, CODIGO_CIDADE) VALUES ('78000000', 8)",
        "INSERT INTO KORVA_PEC.RECEBIMENTO_GADO@ (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO) VALUES (25, 30)",
        "INSERT INTO KORVA_PEC.GTA@ (ID_GTA, ID_RECEBIMENTO_GADO, NUMERO_GTA) VALUES (1, 25, '998877')",
        "INSERT INTO KORVA_PEC.NOTA_FISCAL_PRODUTOR@ (ID_NOTA_FISCAL_PRODUTOR, ID_RECEBIMENTO_GADO,"
        " NUMERO_NOTA_FISCAL_PRODUTOR) VALUES (1, 25, 4455)",
        "INSERT INTO KORVA_PEC.GRUPO_ESPECIE@ (ID_GRUPO_ESPECIE, DESCRICAO) VALUES (1, 'BOVINO')",
        "INSERT INTO KORVA_PEC.ESPECIE_GADO@ (ID_ESPECIE_GADO, ID_GRUPO_ESPECIE) VALUES (1, 1)",
        "INSERT INTO KORVA_PEC.ITEM_RECEBIMENTO_GADO@ (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, ID_ESPECIE_GADO)"
        " VALUES (1, 25, 1)"};
    for (std::string l : linhas) Exec(l.replace(l.find("@ ("), 1, at));
}

// Order 501's boxes (and a second one, 503) come from production table 5,
// made by production order 60.
void SafeTraceEnvio::SemeiaTabela5() {
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO)"
           " VALUES (503, 501, 10)");
    Exec("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, NUMERO_CAIXA, ID_TABELA_PCP,"
           " DATA_PRODUCAO) VALUES (503, 503, 'CX2', 5, SYSDATE)");
    Exec("INSERT INTO KORVA_PCP.FAMILIA (ID_FAMILIA, DESCRICAO) VALUES (3, 'DIANTEIRO')");
    Exec("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_FAMILIA) VALUES (5, 1, 3)");
    Exec("INSERT INTO KORVA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP) VALUES (60, 5)");
}

TEST_F(SafeTraceEnvio, EntriesOfTheQuartersBehindTheBoxes) {
    // Order 501's two boxes come from production table 5, whose deboning
    // took one quarter of an animal of slaughter batch 12 from a farm whose
    // owner is a person (no farm CNPJ).
    SemeiaTabela5();
    SemeiaAbate("", "FRIGO ANA");
    Exec("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, CODIGO_SIF) VALUES (80, '4321')");
    Exec("INSERT INTO KORVA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, ID_LOTE_ENTRADA, DATA_MOVIMENTO)"
         " VALUES (70, 60, 80, TO_DATE('2026-12-17 05:00:00', 'YYYY-MM-DD HH24:MI:SS'))");
    Exec("INSERT INTO KORVA_PCP.QUARTEIO (ID_QUARTEIO, ID_REGISTRO_ABATE, ID_LOTE_ENTRADA, BANDA) VALUES (90, 1, 80, 1)");

    auto r = GeraDadosSafeTrace(501, 900);
    ASSERT_EQ(r->pedidos.size(), 1u);
    const pedido& p = *r->pedidos[0];
    EXPECT_EQ(p.caixas.size(), 2u);
    ASSERT_EQ(p.entradas.size(), 1u);  // table 5 listed twice, one entry
    EXPECT_EQ(p.tipoProteina, "BOVINO");
    const entrada& e = *p.entradas[0];
    EXPECT_EQ(e.codigoArquivo, 1);
    EXPECT_EQ(e.numeroPedido, "5");
    EXPECT_EQ(e.dataAbate, "2026-12-15 04:10:00 UTC");
    EXPECT_EQ(e.loteAbate, "12");
    EXPECT_EQ(e.sequencialAbateLote, "7");
    EXPECT_EQ(e.qtdeDentes, 4);
    EXPECT_EQ(e.acabamento, "MEDIANA");
    EXPECT_EQ(e.pesoCarcacaQuente, "1,234.500");  // side 1
    EXPECT_EQ(e.dataDesossa, "2026-12-17 05:00:00 UTC");
    EXPECT_EQ(e.loteDesossa, "70");
    EXPECT_EQ(e.nomeQuarto, "DIANTEIRO");
    EXPECT_EQ(e.cnpjFrigorifico, 11222333000181);
    EXPECT_EQ(e.razaoSocialPropriedade, "JOAO PECUARISTA");
    EXPECT_EQ(e.cnpjPropriedade, 12345678909);
    EXPECT_EQ(e.municipioPropriedade, "CUIABA");
    EXPECT_EQ(e.latitudePropriedade, "-15.6");
    EXPECT_EQ(e.CAR, "MT-510");
    EXPECT_EQ(e.nfPropriedade, "4455");
    EXPECT_EQ(e.GTA, "998877");
    EXPECT_EQ(e.sifDesossa, "4321");

    // An owner without CPF or CNPJ cannot be read as a number.
    Exec("UPDATE KORVA_VEN.ENTIDADE SET CPF_CNPJ = NULL");
    EXPECT_THROW(GeraDadosSafeTrace(501, 900), std::exception);
}

TEST_F(SafeTraceEnvio, EntriesOfQuartersDebonedThroughAnIntermediateBatch) {
    // Table 5's order 60 deboned batch 80 (no slaughter record), a batch of
    // table 6 whose order 61 had deboned quarter 90's batch 81; the farm is
    // registered to a tenant, the purchase to owner 15.
    SemeiaTabela5();
    SemeiaAbate("", "FRIGO ANA");
    Exec("UPDATE KORVA_PCP.LOTE_ENTRADA SET CODIGO_SIF = '4321' WHERE ID_LOTE_ENTRADA = 503");
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (16, 'ARRENDATARIO')");
    Exec("UPDATE KORVA_PEC.PROPRIEDADE_RURAL SET ID_ENTIDADE = 16");
    Exec("INSERT INTO KORVA_PCP.TABELA_PCP (ID_TABELA_PCP, CODIGO_EMPRESA, ID_FAMILIA) VALUES (6, 1, 3)");
    Exec("INSERT INTO KORVA_PCP.ORDEM_PRODUCAO (ID_ORDEM_PRODUCAO, ID_TABELA_PCP) VALUES (61, 6)");
    Exec("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_TABELA_PCP, SEQUENCIAL_PRODUTO) VALUES (80, 6, 70)");
    Exec("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_RECEPCAO_PRODUTO) VALUES (81, 8)");
    Exec("INSERT INTO KORVA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, ID_LOTE_ENTRADA, DATA_MOVIMENTO)"
         " VALUES (70, 60, 80, TO_DATE('2026-12-17 05:00:00', 'YYYY-MM-DD HH24:MI:SS'))");
    Exec("INSERT INTO KORVA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, ID_LOTE_ENTRADA, DATA_MOVIMENTO)"
         " VALUES (71, 61, 81, TO_DATE('2026-12-16 05:00:00', 'YYYY-MM-DD HH24:MI:SS'))");
    Exec("INSERT INTO KORVA_PCP.QUARTEIO (ID_QUARTEIO, ID_REGISTRO_ABATE, ID_LOTE_ENTRADA, BANDA) VALUES (90, 1, 81, 2)");

    auto r = GeraDadosSafeTrace(501, 900);
    const pedido& p = *r->pedidos.at(0);
    ASSERT_EQ(p.entradas.size(), 1u);
    EXPECT_EQ(p.tipoProteina, "BOVINO");
    const entrada& e = *p.entradas[0];
    EXPECT_EQ(e.numeroPedido, "6");  // the intermediate batch's table
    EXPECT_EQ(e.dataDesossa, "2026-12-16 05:00:00 UTC");
    EXPECT_EQ(e.loteDesossa, "71");
    EXPECT_EQ(e.pesoCarcacaQuente, "99.000");  // side 2
    EXPECT_EQ(e.razaoSocialPropriedade, "JOAO PECUARISTA");
    EXPECT_EQ(e.cnpjPropriedade, 12345678909);
    EXPECT_EQ(e.municipioPropriedade, "CUIABA");
    EXPECT_EQ(e.sifDesossa, "4321");
    EXPECT_EQ(e.dataAbate, "2026-12-15 04:10:00 UTC");

    // This way the farm's town is required: an unknown postal code drops it.
    Exec("UPDATE KORVA_PEC.PROPRIEDADE_RURAL SET CEP = '99999999'");
    r = GeraDadosSafeTrace(501, 900);
    EXPECT_TRUE(r->pedidos.at(0)->entradas.empty());
    EXPECT_EQ(r->pedidos.at(0)->tipoProteina, "");
}

TEST_F(SafeTraceEnvio, EntriesOfQuartersSlaughteredAtAnotherPlantOfTheGroup) {
    // Quarter 90 arrived in box CXQ from company 2, deboned here into table
    // 5; its slaughter and farm data live only in that plant's database.
    struct Banco {
        std::string caminho = testsupport::CriaBancoMaster("safetrace_planta2");
        ~Banco() { testsupport::ApagaBancoMaster(caminho); }
    } planta2;
    erp.Engine().AttachLink("PLANTA2", planta2.caminho);
    SemeiaTabela5();
    SemeiaAbate("@PLANTA2", "FRIGO BETA");
    Exec("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, CODIGO_SIF) VALUES (80, 'CXQ', '4321')");
    Exec("INSERT INTO KORVA_PEC.PESAGEM_DESOSSA (ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, ID_LOTE_ENTRADA,"
         " ID_REGISTRO_ABATE, DATA_MOVIMENTO) VALUES (70, 60, 80, 1, TO_DATE('2026-12-17', 'YYYY-MM-DD'))");
    Exec("INSERT INTO KORVA_PCP.QUARTEIO (ID_QUARTEIO, ID_REGISTRO_ABATE, ID_LOTE_ENTRADA, BANDA) VALUES (90, 1, 80, 1)");
    Exec("INSERT INTO KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, NUMERO_CAIXA,"
         " CODIGO_EMPRESA_ORIGEM) VALUES (1, 'CXQ', 2)");

    // Without the plant's link nothing is read there.
    EXPECT_TRUE(GeraDadosSafeTrace(501, 900)->pedidos.at(0)->entradas.empty());
    Exec("INSERT INTO KORVA.UNIDADE (CODIGO_EMPRESA, DBLINK) VALUES (2, NULL)");
    EXPECT_TRUE(GeraDadosSafeTrace(501, 900)->pedidos.at(0)->entradas.empty());

    Exec("UPDATE KORVA.UNIDADE SET DBLINK = 'PLANTA2'");
    auto r = GeraDadosSafeTrace(501, 900);
    const pedido& p = *r->pedidos.at(0);
    ASSERT_EQ(p.entradas.size(), 1u);
    EXPECT_EQ(p.tipoProteina, "BOVINO");
    const entrada& e = *p.entradas[0];
    EXPECT_EQ(e.numeroPedido, "5");
    EXPECT_EQ(e.razaosocialFrigorifico, "FRIGO BETA");
    EXPECT_EQ(e.sifFrigorifico, "777");
    EXPECT_EQ(e.nomePropriedade, "FAZENDA BOA VISTA");
    EXPECT_EQ(e.nfPropriedade, "4455");
    EXPECT_EQ(e.GTA, "998877");
    EXPECT_EQ(e.loteDesossa, "70");
    EXPECT_EQ(e.sifDesossa, "4321");

    // A link name is written into the statement: anything but a plain
    // identifier stops the build before it runs.
    for (const char* nome : {"PLANTA2 X", "PLANTA2,KORVA_FIN.CLIENTE", "PLANTA2--", ".PLANTA2", "2PLANTA"}) {
        Exec("UPDATE KORVA.UNIDADE SET DBLINK = :D", {{"D", std::string(nome)}});
        try {
            GeraDadosSafeTrace(501, 900);
            ADD_FAILURE() << nome;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("Nome de database link inválido na unidade: "), std::string::npos)
                << e.what();
        }
    }
}

TEST_F(SafeTraceEnvio, SendsEachOrderAndKeepsTheListState) {
    EXPECT_EQ(Envia(), "");
    // Both stored; only the active client's order went out, with the
    // trimmed credentials.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.SAFETRACE_PEDIDO").AsInteger(), 2);
    const auto enviadas = servico->Mensagens();
    ASSERT_EQ(enviadas.size(), 1u);
    EXPECT_EQ(enviadas[0].Corpo.rfind("<?xml version=\"1.0\"?>\n<pedido>", 0), 0u) << enviadas[0].Corpo;
    EXPECT_NE(enviadas[0].Corpo.find("<numeroPedido>501</numeroPedido>"), std::string::npos);
    EXPECT_EQ(Situacao(), "E");
    EXPECT_EQ(Notificacoes(), 0);

    // Without Gravar the stored message goes again unchanged.
    Exec("UPDATE KORVA_VEN.PRODUTO SET DESCRICAO = 'ACEM'");
    EXPECT_EQ(Envia(false), "");
    ASSERT_EQ(servico->Mensagens().size(), 2u);
    EXPECT_EQ(servico->Mensagens()[1].Corpo, enviadas[0].Corpo);

    // A failing answer (any case): "P", one notification ending with it.
    Exec("INSERT INTO KORVA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, REMETENTE_DEFAULT)"
         " VALUES (4, 'erp@frigo.com.br')");
    Exec("INSERT INTO KORVA.AUTO_TEXTO (ID_AUTO_TEXTO, ASSUNTO, MENSAGEM, ID_PROCESSO_NOTIFICACAO)"
         " VALUES (3, '', 'Romaneio <sequencial_romaneio>: ', 4)");
    Exec("UPDATE KORVA_VEN.PARAMETROS SET ID_AUTO_TEXTO_SAFE_TRACE = 3");
    servico->Falhar("Falha de estrutura");
    EXPECT_EQ(Envia(), "Falha no envio do XML. Erro: Falha de estrutura Pedido: 501");
    EXPECT_EQ(Situacao(), "P");
    const auto n = Rows("SELECT MENSAGEM, ASSUNTO, REMETENTE, DESTINATARIO, TABELA, ENVIADO, TIPO,"
                        " ID_PROCESSO_NOTIFICACAO, CODIGO_EMPRESA FROM KORVA.NOTIFICACAO");
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0][0].AsString(), "Romaneio 900: Falha de estrutura");
    EXPECT_EQ(n[0][1].AsString(), "Falha envio/estrutura Integração Safe Trace");
    EXPECT_EQ(n[0][2].AsString(), "erp@frigo.com.br");
    EXPECT_EQ(n[0][3].AsString(), "rastreio@frigo.com.br");
    EXPECT_EQ(n[0][4].AsString(), "KORVA_VEN.SAFETRACE");
    EXPECT_EQ(n[0][5].AsInteger(), 0);
    EXPECT_EQ(n[0][6].AsString(), "E");
    EXPECT_EQ(n[0][7].AsInteger(), 4);
    EXPECT_EQ(n[0][8].AsInteger(), 1);
    for (const auto& linha : Rows("SELECT MENSAGEM FROM KORVA.NOTIFICACAO"))
        EXPECT_EQ(linha[0].AsString().find("s3nha"), std::string::npos);
}

TEST_F(SafeTraceEnvio, BadInput) {
    // Integration off: nothing at all.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET INTEGRA_SAFE_TRACE = 0");
    EXPECT_EQ(Envia(), "");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.SAFETRACE").AsInteger(), 0);
    Exec("UPDATE KORVA_VEN.PARAMETROS SET INTEGRA_SAFE_TRACE = 1");

    // Each missing parameter: its message, nothing written, nobody notified.
    const std::vector<std::pair<std::string, std::string>> faltas = {
        {"URL_SAFE_TRACE", "URL do webservice não está parametrizado!"},
        {"USUARIO_SAFE_TRACE", "O Usuário do webservice não está parametrizado!"},
        {"SENHA_SAFE_TRACE", "A Senha do webservice não está parametrizado!"},
        {"DESTINATARIO_SAFE_TRACE",
         "O email do destinatário de Notificação em caso de falha de envio/estrutura não está parametrizado!"},
    };
    for (const auto& [coluna, mensagem] : faltas) {
        const auto antes = Scalar("SELECT " + coluna + " FROM KORVA_VEN.PARAMETROS");
        Exec("UPDATE KORVA_VEN.PARAMETROS SET " + coluna + " = NULL");
        EXPECT_EQ(Envia(), mensagem);
        Exec("UPDATE KORVA_VEN.PARAMETROS SET " + coluna + " = :V", {{"V", antes}});
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.SAFETRACE").AsInteger(), 0);
    EXPECT_EQ(Notificacoes(), 0);

    // Wrong credentials: the service's own refusal, with the default text.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET SENHA_SAFE_TRACE = 'outra'");
    EXPECT_EQ(Envia(), "Falha no envio do XML. Erro: FALHA: usuário ou senha inválidos Pedido: 501");
    EXPECT_EQ(Scalar("SELECT MENSAGEM FROM KORVA.NOTIFICACAO").AsString(),
              "Falha ao enviar o XML de Integração Safe Trace para o romanenio 900.FALHA: usuário ou senha inválidos");
    EXPECT_EQ(Situacao(), "P");

    // The library absent: the notification carries no answer.
    rtl::SetApplicationDir(::testing::TempDir());
    EXPECT_EQ(Envia(), "Falha no envio do XML. Erro: DLLSafeTrace não localizada na raiz da aplicação! Por favor "
                       "verifique.");
    EXPECT_EQ(Scalar("SELECT MENSAGEM FROM KORVA.NOTIFICACAO WHERE ID_NOTIFICACAO = (SELECT MAX(ID_NOTIFICACAO)"
                     " FROM KORVA.NOTIFICACAO)").AsString(),
              "Falha ao enviar o XML de Integração Safe Trace para o romanenio 900.");

    // A file that is no library: the loader's own text.
    const std::string pasta = ::testing::TempDir() + "safetrace-falsa/";
    std::filesystem::create_directories(pasta);
    { std::ofstream(pasta + "DLLSafeTrace.dll") << "nada"; }
    rtl::SetApplicationDir(pasta);
    const std::string erro = Envia();
    EXPECT_EQ(erro.rfind("Falha no envio do XML. Erro: ", 0), 0u);
    EXPECT_NE(erro.find("DLLSafeTrace.dll"), std::string::npos) << erro;
    EXPECT_EQ(Notificacoes(), 3);
}

// A notification that cannot be prepared: the user sees why in a box and
// the send's own failure is still raised.
TEST_F(SafeTraceEnvio, AFailingNotificationIsShownAndTheSendStillFails) {
    Exec("DROP TABLE KORVA.AUTO_TEXTO");
    servico->Falhar("Falha de estrutura");
    EXPECT_EQ(Envia(), "Falha no envio do XML. Erro: Falha de estrutura Pedido: 501");
    EXPECT_EQ(Situacao(), "P");
    EXPECT_EQ(Notificacoes(), 0);
    std::vector<std::string> caixas;
    for (const auto& d : erp.Ui().Log())
        if (d.kind == vcl::DialogKind::MessageDlg) caixas.push_back(d.text);
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].rfind("Erro ao gerar Notificação. Erro: ", 0), 0u) << caixas[0];
}

// The demo's list 9958001, sent as the managers will send it, against the
// local service with the credentials scripts/peers gives it.
TEST(SafeTraceDemo, List9958001StoresBothOrdersOfTheGroupAndSendsTheActiveClients) {
    testsupport::ErpDatabase erp;
    erp.LoadDemo();
    safetrace::SafeTrace servico(
        peer::Settings(nlohmann::json{{"usuario", "rastro-certo"}, {"senha", "demo-rastro-9958000"}}), ":memory:");
    servico.Start();
    rtl::SetApplicationDir(FAT_DLLSAFETRACE_DIR);
    erp.Exec("UPDATE KORVA_VEN.PARAMETROS SET URL_SAFE_TRACE = :U WHERE CODIGO_EMPRESA = 9958000",
             {{"U", servico.Url("ws") + "/ws"}});
    std::string xml;
    EXPECT_NO_THROW(EnviaRomaneioSafeTrace(xml, true, 9958001, 9958000));
    rtl::SetApplicationDir("");
    servico.Stop();
    EXPECT_EQ(erp.Scalar("SELECT SITUACAO FROM KORVA_VEN.SAFETRACE WHERE SEQUENCIAL_ROMANEIO = 9958001").AsString(), "E");
    const auto enviadas = servico.Mensagens();
    // The branch takes no part itself but its head office does: its order's
    // message is built and stored with the list, and only the active client's goes out.
    EXPECT_NE(erp.Scalar("SELECT XML_REMESSA FROM KORVA_VEN.SAFETRACE_PEDIDO WHERE SEQUENCIAL_PEDIDO = 9958031")
                  .AsString()
                  .find("<pesoLiquidoProduto>17.900</pesoLiquidoProduto>"),
              std::string::npos);
    ASSERT_EQ(enviadas.size(), 1u);
    for (const char* parte : {"<tipoProteina>BOVINO</tipoProteina><numeroPedido>9958002</numeroPedido>",
                              "<nomePropriedade>FAZENDA RASTRO VERDE</nomePropriedade>",
                              "<pesoCarcacaQuente>142.600</pesoCarcacaQuente>",
                              "<codigoProduto>7899958000046</codigoProduto>",
                              "<pesoLiquidoProduto>18.350</pesoLiquidoProduto>", "<GTA>510995824</GTA>"})
        EXPECT_NE(enviadas[0].Corpo.find(parte), std::string::npos) << parte << "\n" << enviadas[0].Corpo;
}

}  // namespace
