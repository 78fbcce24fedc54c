// Trips sent to and cancelled at the delivery-scheduling service (the local
// peer fat-agendamento): the company's switch and settings, the trip built
// from the loading list, its deliveries, invoices and items, the stored
// copies, and what the loading list keeps of each outcome.
#include <cstdlib>
#include <ctime>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "agendamento/Agendamento.h"
#include "integrations/delivery/SiviraFullWebService.h"
#include "integrations/delivery/U_IntegracaoRavex.h"
#include "integrations/traceability/U_SafeTrace_Envio.h"
#include "net/Registry.h"
#include "rtl/FormatSettings.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"

namespace ravex_viagem_test {

constexpr const char* kNs = "http://agendamento.test/sivirafull/Service.asmx";
constexpr const char* kSenha = "segredo-ag-5521";
constexpr double kRomaneio = 9948051;
constexpr double kMestre = 9948060;
constexpr double kTransbordo = 9948061;

class RavexViagem : public testsupport::ErpTest {
protected:
    void SetUp() override {
        SiviraFull::Registra();
        const auto& i = SiviraFull::SiviraFullWebServiceSoap::InterfaceInfo();
        net::InvRegistry().RegisterInterface(i, kNs, "utf-8");
        net::InvRegistry().RegisterDefaultSOAPAction(i, std::string(kNs) + "/%operationName%");
        peer = std::make_unique<agendamento::Agendamento>(
            peer::Settings(nlohmann::json{{"namespace", kNs}, {"usuario", "korva-ag"}, {"senha", kSenha}}),
            ":memory:");
        peer->Start();
        url = peer->Url("ws") + "/sivirafull/Service.asmx";
        Exec("INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
             "VALUES (41, 41, 'CHAPECO', 'SC', 4204202)");
        Exec("INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('89800000', 41)");
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, CGC, CEP) VALUES (1, '11222333000181', '89800000')");
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_MONITORAMENTO_VIAGEM, LAYOUT_INTEGRACAO, "
             "WEB_SERVICE_URL, WEB_SERVICE_USUARIO, WEB_SERVICE_SENHA, CODIGO_CANCELAMENTO, TEMPERATURA_MINIMA, "
             "TEMPERATURA_MAXIMA, TIPO_MONITORAMENTO) VALUES (1, 1, 'R', :U, 'korva-ag', :S, '12', -18, -12, 'CONG')",
             {{"U", url}, {"S", std::string(kSenha)}});
        Exec("INSERT INTO KORVA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (5, 'OESTE')");
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, ENDERECO, NUMERO, BAIRRO, CIDADE) "
             "VALUES (300, 'MERCADO BOM', '99888777000166', 'RUA A', '10', 'CENTRO', 'XANXERE')");
        Exec("INSERT INTO KORVA_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, CODIGO_LOCAL, ENDERECO, "
             "NUMERO, BAIRRO, CIDADE, LATITUDE, LONGITUDE) VALUES (7, 300, 'LJ7', 'AV B', '700', 'SUL', 'JOACABA', "
             "'-27.17', '-51.5')");
        Exec("INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, RAZAO_SOCIAL, FONE, E_MAIL) "
             "VALUES (8, 'VENDEDOR OITO', '4933330000', 'oito@korva.test')");
        Exec("INSERT INTO KORVA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'QUILO')");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA) "
             "VALUES (60, 6001, 'COSTELA', 'KG')");
        Romaneio(kRomaneio, 0);
        // Two orders of one client: one for place 7, one for its own address.
        Pedido(1001, kRomaneio, 7, 2, 5001, 10);
        Pedido(1002, kRomaneio, 0, 1, 5002, 20.5);
        Exec("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
             "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (1, 5001, 60, 2, 12.5, 4.25)");
    }
    void TearDown() override {
        peer->Stop();
        ErpTest::TearDown();
    }
    void Romaneio(double seq, int transbordo, double mestre = 0, int carga = 0) {
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO, "
             "SEQUENCIAL_REGIAO_VENDA, STATUS_MONITORAMENTO, POSSUI_ROMANEIO_TRANSBORDO, SEQUENCIAL_ROMANEIO_MESTRE, "
             "TRANSBORDO_CARGA) VALUES (:R, 1, 'ABC1D23', 5, 'P', :T, :M, :C)",
             {{"R", seq}, {"T", int64_t(transbordo)}, {"M", mestre ? rtl::Variant(mestre) : rtl::Variant()},
              {"C", int64_t(carga)}});
    }
    void Pedido(int pedido, double romaneio, int local, int ordem, int nota, double valor) {
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE, "
             "SEQUENCIAL_LOCAL_ENTREGA, ORDEM_CARREGAMENTO, CODIGO_REPRESENTANTE, DATA_ENTREGA) "
             "VALUES (:P, :R, 300, :L, :O, 8, TO_DATE('2026-12-21 08:00', 'YYYY-MM-DD HH24:MI'))",
             {{"P", int64_t(pedido)}, {"R", romaneio}, {"L", local ? rtl::Variant(int64_t(local)) : rtl::Variant()},
              {"O", int64_t(ordem)}});
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, "
             "NOTA_SAIDA, SERIE, SITUACAO, VALOR_TOTAL, PESO_BRUTO, PESO_LIQUIDO, OBSERVACOES_CORPO, "
             "OBSERVACOES_ADICIONAIS) VALUES (:N, :P, :R, :N, 1, 'I', :V, 30, 25, 'OBS', 'ADIC')",
             {{"N", int64_t(nota)}, {"P", int64_t(pedido)}, {"R", romaneio}, {"V", valor}});
    }
    struct Envio {
        std::string XmlEnvio, XmlRetorno, Mensagem;
        int Codigo = 99;
    };
    Envio Envia(double romaneio = kRomaneio) {
        Envio e;
        EnviaViagemRavex(e.XmlEnvio, e.XmlRetorno, e.Codigo, e.Mensagem, true, romaneio, 1);
        return e;
    }
    rtl::Variant Coluna(const char* coluna, double romaneio = kRomaneio) {
        return Scalar(std::string("SELECT ") + coluna + " FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R",
                      {{"R", romaneio}});
    }
    nlohmann::json Viagem(double romaneio = kRomaneio) {
        return peer->Viagem(std::to_string(int64_t(romaneio)));
    }
    std::unique_ptr<agendamento::Agendamento> peer;
    std::string url;
};

TEST_F(RavexViagem, TheSwitchAndTheSettingsComeBeforeAnyCall) {
    struct Caso {
        const char* sql;
        const char* mensagem;
    } casos[] = {
        {"UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 0", ""},
        {"UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_MONITORAMENTO_VIAGEM = 1, LAYOUT_INTEGRACAO = 'X'", ""},
        {"UPDATE KORVA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'R', WEB_SERVICE_URL = NULL, WEB_SERVICE_USUARIO = NULL",
         "URL do webservice não está parametrizado!"},
        {"UPDATE KORVA_VEN.PARAMETROS SET WEB_SERVICE_URL = 'x', WEB_SERVICE_SENHA = NULL",
         "O Usuário do webservice não está parametrizado!"},
        {"UPDATE KORVA_VEN.PARAMETROS SET WEB_SERVICE_USUARIO = 'korva-ag'",
         "A Senha do webservice não está parametrizado!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        Exec(c.sql);
        Envio e = Envia();
        EXPECT_EQ(e.Codigo, -1);
        EXPECT_EQ(e.Mensagem, c.mensagem);
        EXPECT_EQ(e.XmlEnvio, "");
        EXPECT_EQ(e.XmlRetorno, "");
        std::string msg, ret;
        int codigo = 99;
        CancelaViagemRavex(1, "9948051", "", msg, true, codigo, ret, 1);
        EXPECT_EQ(codigo, -1);
        EXPECT_EQ(msg, c.mensagem);
    }
    EXPECT_TRUE(Viagem().is_null());
    EXPECT_EQ(Coluna("STATUS_MONITORAMENTO").AsString(), "P");
}

TEST_F(RavexViagem, AnAcceptedTripCarriesItsDeliveriesAndIsRecorded) {
    for (char separador : {',', '.'}) {
        rtl::FormatSettings.DecimalSeparator = separador;
        Envio e = Envia();
        EXPECT_EQ(rtl::FormatSettings.DecimalSeparator, separador);
        ASSERT_GE(e.Codigo, 1) << e.Mensagem;
        EXPECT_EQ(e.Mensagem, std::to_string(e.Codigo) + " - Viagem importada");
        EXPECT_EQ(Coluna("STATUS_MONITORAMENTO").AsString(), "A");
        EXPECT_EQ(Coluna("PROTOCOLO_ENVIO_MONI").AsInteger(), e.Codigo);
        EXPECT_FALSE(Coluna("USUARIO_ENVIO_MONITORAMENTO").AsString().empty());
        EXPECT_FALSE(Coluna("DATA_ENVIO_MONITORAMENTO").IsNull());
        EXPECT_EQ(Coluna("XML_ENVIO_MONITORAMENTO").AsString(), e.XmlEnvio);
        EXPECT_EQ(Coluna("XML_RETORNO_MONITORAMENTO").AsString(), e.XmlRetorno);
        // The stored request names the user, never the password.
        EXPECT_NE(e.XmlEnvio.find("<Login>korva-ag</Login><Senha></Senha>"), std::string::npos);
        EXPECT_EQ(e.XmlEnvio.find(kSenha), std::string::npos);
        EXPECT_NE(e.XmlRetorno.find("<ImportarViagemResponse xmlns=\"" + url + "\"><ImportarViagemResponse><Id>"),
                  std::string::npos);
    }
    rtl::FormatSettings.DecimalSeparator = ',';
    const nlohmann::json v = Viagem()["viagem"];
    EXPECT_EQ(v["Identificador"], "9948051");
    EXPECT_EQ(v["CNPJUnidade"], "11222333000181");
    EXPECT_EQ(v["CodigoOrigem"], "4204202");
    EXPECT_EQ(v["Destino"], "OESTE");
    EXPECT_EQ(v["TemperaturaMinima"], "-18");
    EXPECT_EQ(v["Valor"], "30.5");
    EXPECT_EQ(v["Origem"], " ");
    ASSERT_EQ(v["Entregas"].size(), 2u);
    // Ordered by loading order: the client's own address (order 1) first.
    const nlohmann::json& propria = v["Entregas"][0];
    const nlohmann::json& local7 = v["Entregas"][1];
    EXPECT_EQ(propria["Codigo"], "99888777000166");
    EXPECT_EQ(propria["Endereco"], "RUA A 10");
    EXPECT_EQ(propria["Latitude"], "0");
    EXPECT_EQ(propria["Valor"], "20.5");
    ASSERT_EQ(propria["NotasFiscais"].size(), 1u);
    EXPECT_EQ(propria["NotasFiscais"][0]["Numero"], "5002");
    // An invoice without lines has its own empty list, not the one before.
    EXPECT_TRUE(propria["NotasFiscais"][0]["Itens"].empty());
    EXPECT_EQ(local7["Codigo"], "LJ7");
    EXPECT_EQ(local7["Endereco"], "AV B 700");
    EXPECT_EQ(local7["Cidade"], "JOACABA");
    EXPECT_EQ(local7["Latitude"], "-27.17");
    ASSERT_EQ(local7["NotasFiscais"].size(), 1u);
    const nlohmann::json& nf = local7["NotasFiscais"][0];
    EXPECT_EQ(nf["Numero"], "5001");
    EXPECT_EQ(nf["TipoOperacao"], "E");
    EXPECT_EQ(nf["Observacoes"], "OBS ADIC");
    EXPECT_EQ(nf["EmailVendedor"], "oito@korva.test");
    EXPECT_EQ(nf["DivisaoEmpresarial"], "1");
    ASSERT_EQ(nf["Itens"].size(), 1u);
    EXPECT_EQ(nf["Itens"][0]["Sequencia"], "1");
    EXPECT_EQ(nf["Itens"][0]["Unidade"], "QUILO");
    EXPECT_EQ(nf["Itens"][0]["PesoTotalLiquido"], "12.5");
    // A line without batches: the zero date-time.
    EXPECT_EQ(nf["Itens"][0]["FabricadoEm"], "1899-12-30T00:00:00Z");
    // Every delivery and the trip carry the trip's latest delivery date.
    EXPECT_EQ(v["EstimativaInicio"], "2026-12-21T08:00:00Z");
    EXPECT_EQ(v["EstimativaFim"], v["EstimativaInicio"]);
    EXPECT_EQ(propria["EstimativaInicio"], v["EstimativaInicio"]);
}

TEST_F(RavexViagem, RefusedSendsAndFailuresLeaveTheListPending) {
    peer->Recusar("Placa sem cadastro");
    Envio e = Envia();
    EXPECT_EQ(e.Codigo, 0);
    EXPECT_EQ(e.Mensagem, "0 - Placa sem cadastro");
    EXPECT_EQ(Coluna("STATUS_MONITORAMENTO").AsString(), "P");
    EXPECT_TRUE(Coluna("PROTOCOLO_ENVIO_MONI").IsNull());
    EXPECT_TRUE(Coluna("DATA_ENVIO_MONITORAMENTO").IsNull());
    EXPECT_FALSE(Coluna("XML_RETORNO_MONITORAMENTO").IsNull());

    // An unreachable service: a failure, the request copy kept.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET WEB_SERVICE_URL = 'http://127.0.0.1:9/sivirafull/Service.asmx'");
    e = Envia();
    EXPECT_EQ(e.Codigo, -1);
    EXPECT_EQ(e.Mensagem.rfind("Falha no envio do XML. Erro: ", 0), 0u) << e.Mensagem;
    EXPECT_EQ(e.Mensagem.find(kSenha), std::string::npos);
    EXPECT_FALSE(e.XmlEnvio.empty());
    EXPECT_EQ(e.XmlRetorno, "");
}

// A fault that echoes the service password shows it masked, whatever the
// password; a password made of the mask's own characters must not be masked
// again and again.
TEST_F(RavexViagem, AFaultEchoingThePasswordShowsItMasked) {
    struct Caso {
        const char *senha, *falha, *mensagem;
    };
    const Caso casos[] = {
        {"**", "Senha ** recusada", "Falha no envio do XML. Erro: Senha ******** recusada"},
        {"**", "Senha *** recusada", "Falha no envio do XML. Erro: Senha ********* recusada"},
        {"abc", "Login abc: senha abcabc", "Falha no envio do XML. Erro: Login ********: senha ****************"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.falha);
        Exec("UPDATE KORVA_VEN.PARAMETROS SET WEB_SERVICE_SENHA = :S", {{"S", std::string(c.senha)}});
        peer->AddSwitch({"POST", "/sivirafull/", 500, 1, 0, c.falha});
        Envio e = Envia();
        EXPECT_EQ(e.Codigo, -1);
        EXPECT_EQ(e.Mensagem, c.mensagem);
        EXPECT_EQ(Coluna("STATUS_MONITORAMENTO").AsString(), "P");

        peer->AddSwitch({"POST", "/sivirafull/", 500, 1, 0, c.falha});
        std::string msg, ret;
        int codigo = 99;
        CancelaViagemRavex(1, "9948051", "", msg, true, codigo, ret, 1);
        EXPECT_EQ(codigo, -1);
        EXPECT_EQ(msg, c.mensagem);
    }
}

TEST_F(RavexViagem, ATripTheHeaderDoesNotFindIsSentEmpty) {
    Exec("UPDATE KORVA_VEN.ROMANEIO SET SEQUENCIAL_REGIAO_VENDA = NULL");
    Envio e = Envia();
    ASSERT_GE(e.Codigo, 1) << e.Mensagem;
    const nlohmann::json v = peer->Viagem("")["viagem"];
    EXPECT_FALSE(v.contains("Entregas"));
    EXPECT_FALSE(v.contains("Placa"));
    EXPECT_TRUE(v["Valor"].is_null());
}

TEST_F(RavexViagem, AMasterListSendsItsTransshipmentsInvoices) {
    Romaneio(kMestre, 1);
    Romaneio(kTransbordo, 0, kMestre, 1);
    Pedido(1003, kMestre, 0, 1, 5003, 99);
    Pedido(1004, kTransbordo, 7, 1, 5004, 42);
    Envio e = Envia(kMestre);
    ASSERT_GE(e.Codigo, 1) << e.Mensagem;
    const nlohmann::json v = Viagem(kMestre)["viagem"];
    ASSERT_EQ(v["Entregas"].size(), 1u);
    ASSERT_EQ(v["Entregas"][0]["NotasFiscais"].size(), 1u);
    EXPECT_EQ(v["Entregas"][0]["NotasFiscais"][0]["Numero"], "5004");
    EXPECT_EQ(v["Valor"], "42.0");
}

// The line's gross weight: the shipped gross weight without batches, else
// the batches' weight plus their tare (the packs' tare when none is kept).
TEST_F(RavexViagem, TheGrossWeightOfALineFromItsBatches) {
    Exec("UPDATE KORVA_VEN.PRODUTO SET EMBALAGEM_INDIVIDUAL = 0.2 WHERE SEQUENCIAL_PRODUTO = 60");
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
         "MODO_EMBARQUE, QUANTIDADE_PESO_BRUTO) VALUES (1, 1001, 60, 'B', 14)");
    struct Caso {
        const char* lote;  // nullptr: no batch
        const char* bruto;
        const char* fabricado;
    } casos[] = {
        {nullptr, "14", "1899-12-30T00:00:00Z"},
        {"INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, TARA_TOTAL, QUANTIDADE, DATA_PRODUCAO, "
         "DATA_VALIDADE) VALUES (1, 1, 1.5, 10, DATE '2026-12-01', DATE '2027-03-01')",
         "13.5", "2026-12-01T00:00:00Z"},
        {"UPDATE KORVA_PCP.LOTE_ENTRADA SET TARA_TOTAL = NULL", "14", "2026-12-01T00:00:00Z"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.bruto);
        if (c.lote) Exec(c.lote);
        if (c.lote && std::string(c.lote).rfind("INSERT", 0) == 0)
            Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
                 "SEQUENCIAL_PRODUTO, PESO) VALUES (1, 1, 60, 12)");
        ASSERT_GE(Envia().Codigo, 1);
        const nlohmann::json item = Viagem()["viagem"]["Entregas"][1]["NotasFiscais"][0]["Itens"][0];
        EXPECT_EQ(item["PesoTotalBruto"], c.bruto);
        EXPECT_EQ(item["FabricadoEm"], c.fabricado);
    }
}

TEST_F(RavexViagem, TheLine256IsNumberedZero) {
    for (int i = 2; i <= 256; ++i)
        Exec("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
             "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO) VALUES (:I, 5001, 60, 1, 1, 1)",
             {{"I", int64_t(i)}});
    ASSERT_GE(Envia().Codigo, 1);
    const nlohmann::json itens = Viagem()["viagem"]["Entregas"][1]["NotasFiscais"][0]["Itens"];
    ASSERT_EQ(itens.size(), 256u);
    EXPECT_EQ(itens[254]["Sequencia"], "255");
    EXPECT_EQ(itens[255]["Sequencia"], "0");
}

TEST_F(RavexViagem, CancellationsAcceptedRefusedAndUnreadable) {
    Envio e = Envia();
    ASSERT_GE(e.Codigo, 1) << e.Mensagem;
    std::string msg, ret;
    int codigo = 99;
    // An unknown trip: refused, nothing written.
    CancelaViagemRavex(e.Codigo + 50, "9948051", "", msg, true, codigo, ret, 1);
    EXPECT_EQ(codigo, 0);
    EXPECT_EQ(msg, "0 - Viagem não encontrada");
    EXPECT_EQ(Coluna("STATUS_MONITORAMENTO").AsString(), "A");
    // A key that is no number: done at the service, reported as a failure.
    CancelaViagemRavex(e.Codigo, "R9948051", "", msg, true, codigo, ret, 1);
    EXPECT_EQ(codigo, e.Codigo);
    EXPECT_EQ(msg.rfind("Falha no envio do XML. Erro: ", 0), 0u) << msg;
    EXPECT_TRUE(Viagem()["cancelada"].get<bool>());
    EXPECT_EQ(Coluna("STATUS_MONITORAMENTO").AsString(), "A");
    EXPECT_TRUE(Coluna("DATA_CANCELAMENTO_MONI").IsNull());

    Envio outra = Envia();
    ASSERT_GE(outra.Codigo, 1);
    CancelaViagemRavex(outra.Codigo, "9948051", "", msg, true, codigo, ret, 1);
    EXPECT_EQ(codigo, outra.Codigo);
    EXPECT_EQ(msg, std::to_string(outra.Codigo) + " - Viagem cancelada");
    EXPECT_EQ(Viagem()["anomalia"], "12");
    EXPECT_EQ(Coluna("STATUS_MONITORAMENTO").AsString(), "C");
    EXPECT_FALSE(Coluna("DATA_CANCELAMENTO_MONI").IsNull());
    EXPECT_FALSE(Coluna("USUARIO_CANCELAMENTO_MONI").AsString().empty());
    EXPECT_NE(ret.find("<CancelarViagemResponse xmlns=\"" + url + "\"><CancelarViagemResponse><Id>"),
              std::string::npos);
}

// The stored copy under a fixed zone: dates shown in local time, decimals
// shortest, Booleans capitalised, unset members empty, foreign lists empty.
TEST(RavexCopia, AnItemAndAnAnswerAsStored) {
    const char* antes = std::getenv("TZ");
    const std::string tz = antes ? antes : "";
    setenv("TZ", "<-03>3", 1);
    tzset();
    SiviraFull::Item i;
    i.Sequencia = 3;
    i.SetCodigo("6001");
    i.SetLote("");
    i.Quantidade = net::MakeOwned<net::TXSDecimal>();
    i.Quantidade->SetAsBcd("2.500");
    auto d = net::MakeOwned<net::TXSDateTime>();
    d->SetAsDateTime(rtl::EncodeDate(2026, 12, 21) + rtl::EncodeTime(8, 0, 0, 0));
    d->SetZone("Z");
    i.ValidoAte = std::move(d);
    i.DiasValidade = 2;
    EXPECT_EQ(ravex_detail::GeraXMLViagem(i, TServico::ImportarViagem, false, "korva-ag", "http://ns"),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"schemas.xmlsoap.org/soap/envelope/\""
              " xmlns:xsd=\"w3.org/2001/XMLSchema\" xmlns:xsi=\"w3.org/2001/XMLSchema-instance\"><Body>"
              "<ImportarViagem xmlns=\"http://ns\"><Login>korva-ag</Login><Senha></Senha><Item><Sequencia>3</Sequencia>"
              "<Codigo>6001</Codigo><Descricao></Descricao><Unidade></Unidade><Quantidade>2.5</Quantidade>"
              "<ValorUnitario></ValorUnitario><PesoUnitario></PesoUnitario><PesoTotalBruto></PesoTotalBruto>"
              "<PesoTotalLiquido></PesoTotalLiquido><PesoLiquidoUnitario></PesoLiquidoUnitario>"
              "<CubagemUnitaria></CubagemUnitaria><Lote></Lote><ValidoAte>2026-12-21 05:00:00</ValidoAte>"
              "<FabricadoEm></FabricadoEm><DiasValidade>2</DiasValidade></Item></ImportarViagem></Body>"
              "</soap:Envelope>");
    SiviraFull::Viagem v;
    v.PossuiOrdemEspecial = true;
    const std::string copia = ravex_detail::GeraXMLViagem(v, TServico::CancelarViagem, true, "", "http://ns");
    EXPECT_NE(copia.find("<CancelarViagemResponse xmlns=\"http://ns\"><CancelarViagemResponse><Identificador>"),
              std::string::npos);
    EXPECT_NE(copia.find("<PossuiOrdemEspecial>True</PossuiOrdemEspecial>"), std::string::npos);
    EXPECT_NE(copia.find("<ViagemPrioritaria>0</ViagemPrioritaria>"), std::string::npos);
    EXPECT_EQ(copia.find("<Login>"), std::string::npos);
    if (antes) setenv("TZ", tz.c_str(), 1); else unsetenv("TZ");
    tzset();
}

TEST(RavexLog, ALineInItsColourBoldUnlessBlack) {
    // Both providers' progress lines are the managers' one line.
    for (auto* exibe : {&ExibeLogRavex, &U_SafeTrace::ExibeLogSafeTrace}) {
        vcl::TRichEdit editor(nullptr);
        exibe(&editor, "Iniciando", 0);
        exibe(&editor, "17 - Viagem importada", 0x8000);
        ASSERT_EQ(editor.Lines.Count(), 2);
        EXPECT_EQ(editor.Lines[1], "17 - Viagem importada");
        EXPECT_EQ(editor.LineAttributes(0).Color, 0);
        EXPECT_FALSE(editor.LineAttributes(0).Style.Contains(vcl::fsBold));
        EXPECT_EQ(editor.LineAttributes(1).Color, 0x8000);
        EXPECT_TRUE(editor.LineAttributes(1).Style.Contains(vcl::fsBold));
    }
}

}  // namespace ravex_viagem_test
