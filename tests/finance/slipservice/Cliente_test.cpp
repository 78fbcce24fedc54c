// The client's endpoints, its text routines, its answer readers and the
// request bodies built from the field map.
#include <gtest/gtest.h>

#include <cstdio>

#include "Apoio.h"
#include "db/MemTable.h"
#include "finance/slipservice/U_DeDadosParaJSON.h"
#include "net/IdHTTP.h"
#include "rtl/CodePage.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace slipservice_test {
namespace {

using U_ServicosPlugBoleto::ConfiguracaoPlugBoleto;

TEST(ServicosPlugBoleto, OnlyTheFiveSwitchedEndpointsGoToProductionAndOnlyForExactlyOne) {
    auto& cfg = ConfiguracaoPlugBoleto();
    const auto salvo = cfg;
    cfg.ServicoProducao = "http://prod";
    cfg.ServicoHomologacao = "http://homolog";
    cfg.ServicoSeguroProducao = "https://prod";
    cfg.ServicoSeguroHomologacao = "https://homolog";
    cfg.ImpressaoProducao = "http://print-prod";
    cfg.ImpressaoHomologacao = "http://print-homolog";
    using M = std::string (TServicosPlugBoleto::*)() const;
    const std::vector<std::tuple<M, std::string, std::string>> casos = {
        {&TServicosPlugBoleto::ConsultaBoleto, "http://prod/api/v1/boletos", "http://homolog/api/v1/boletos"},
        {&TServicosPlugBoleto::IncluiServicoBoleto, "http://prod/api/v1/boletos/lote", "http://homolog/api/v1/boletos/lote"},
        {&TServicosPlugBoleto::SolicitandoPDF, "http://prod/api/v1/boletos/impressao/lote",
         "http://homolog/api/v1/boletos/impressao/lote"},
        {&TServicosPlugBoleto::ProtocoloPDF, "http://print-prod/api/v1/boletos/impressao/lote/",
         "http://print-homolog/api/v1/boletos/impressao/lote/"},
        {&TServicosPlugBoleto::DescartaServicoBoleto, "https://prod/api/v1/boletos/descarta/lote",
         "https://homolog/api/v1/boletos/descarta/lote"},
        {&TServicosPlugBoleto::GeraArquivoRemessa, "http://homolog/api/v1/remessas/lote", ""},
        {&TServicosPlugBoleto::ConsultaRemessaBaixa, "http://homolog/api/v1/boletos/baixa/lote/", ""},
        {&TServicosPlugBoleto::IncluiConvenioConta, "http://homolog/api/v1/cedentes/contas/convenios", ""},
        {&TServicosPlugBoleto::AlteraConvenioConta, "http://print-homolog/api/v1/cedentes/contas/convenios/", ""},
        {&TServicosPlugBoleto::ConsultaArquivoRetornoRemessa, "http://homolog/api/v1/retornos/", ""},
    };
    for (const auto& [metodo, producao, homologacao] : casos) {
        const std::string esperadoFora = homologacao.empty() ? producao : homologacao;
        TServicosPlugBoleto s;
        s.SetProducao("1");
        EXPECT_EQ((s.*metodo)(), producao);
        for (const char* outro : {"0", "", "01", "true", " 1"}) {
            s.SetProducao(outro);
            EXPECT_EQ((s.*metodo)(), esperadoFora) << "Producao '" << outro << "'";
        }
    }
    // Without the column the environment is homologation.
    db::TFDMemTable sem;
    sem.FieldDefs().Add("CNPJ", db::ftString, 14);
    sem.CreateDataSet();
    TServicosPlugBoleto s;
    s.SetProducao("1");
    U_ServicosPlugBoleto::DefinirAmbientePlugBoleto(&sem, s);
    EXPECT_EQ(s.Producao(), "0");
    cfg = salvo;
}

// The identification headers: the software house's settings, and the payee
// from the caller's CNPJ column or the fixed setting; empty basic
// authentication switched on.
TEST(ServicosPlugBoleto, ClientHeadersTakeThePayeeFromTheDataOrTheSetting) {
    auto& cfg = ConfiguracaoPlugBoleto();
    const auto salvo = cfg;
    cfg.CnpjSoftwareHouse = kHouse;
    cfg.TokenSoftwareHouse = kToken;
    cfg.CnpjCedente = kPayee;
    db::TFDMemTable com, sem;
    com.FieldDefs().Add("CNPJ", db::ftString, 14);
    com.CreateDataSet();
    com.Append();
    com.FieldByName("CNPJ").SetAsString("11444777000161");
    com.Post();
    sem.FieldDefs().Add("OUTRA", db::ftString, 5);
    sem.CreateDataSet();
    for (const auto& [dados, cedente] : {std::pair{static_cast<db::TDataSet*>(&com), "11444777000161"},
                                         std::pair{static_cast<db::TDataSet*>(&sem), kPayee},
                                         std::pair{static_cast<db::TDataSet*>(nullptr), kPayee}}) {
        auto http = U_ServicosPlugBoleto::CriarClienteHTTPPlugBoleto(dados);
        EXPECT_EQ(http->Request.ContentType, "application/json");
        EXPECT_TRUE(http->Request.BasicAuthentication);
        EXPECT_EQ(http->Request.Username, "");
        EXPECT_EQ(http->Request.Password, "");
        ASSERT_EQ(http->Request.CustomHeaders.Count(), 3);
        EXPECT_EQ(http->Request.CustomHeaders[0], std::string("cnpj-sh: ") + kHouse);
        EXPECT_EQ(http->Request.CustomHeaders[1], std::string("token-sh: ") + kToken);
        EXPECT_EQ(http->Request.CustomHeaders[2], std::string("cnpj-cedente: ") + cedente);
    }
    cfg = salvo;
}

// An answer of 16 000 distinct escapes, decoded in one pass: each escape
// becomes, character by character, what the JSON library decodes it to cut
// to its low byte (the service's rule for escapes above \u00ff), unless
// that low byte would break the JSON text (a control character or a quote):
// such an escape stays, for the reader to decode.
TEST(ServicosPlugBoleto, ManyDistinctEscapesDecodeAsTheJsonLibraryReadsThem) {
    std::string resposta, esperado;
    for (unsigned c = 0x0100; c < 0x0100 + 16000; ++c) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", c);
        resposta += std::string("<") + escape;
        const std::u32string lido = rtl::ToU32(json::parse(std::string("\"") + escape + "\"").get<std::string>());
        ASSERT_EQ(lido.size(), 1u);
        const char32_t baixo = lido[0] & 0xFF;
        esperado += "<" + (baixo < 0x20 || baixo == '"' ? std::string(escape) : rtl::FromU32(std::u32string(1, baixo)));
    }
    EXPECT_EQ(resposta.size(), 16000u * 7);
    EXPECT_EQ(TFMXUtils::ReplaceHexToString(resposta), esperado);
}

TEST(ServicosPlugBoleto, TextRoutines) {
    EXPECT_EQ(TFMXUtils::HexToString("00e7"), "ç");
    EXPECT_EQ(TFMXUtils::HexToString("20ac"), "¬");  // the low byte only
    EXPECT_EQ(TFMXUtils::ReplaceHexToString(R"({"n":"Jo\u00e3o \u00e3 \u00c1","e":"\u20ac"})"),
              R"({"n":"João ã Á","e":"¬"})");
    EXPECT_EQ(TFMXUtils::ReplaceHexToString("sem escapes"), "sem escapes");
    EXPECT_THROW(TFMXUtils::ReplaceHexToString("\\uZZZZ"), rtl::EConvertError);
    // A short escape at the end yields nothing; what a replacement yields is
    // not read again (an escaped backslash starts no second escape).
    EXPECT_EQ(TFMXUtils::ReplaceHexToString("fim\\u00"), "fim");
    EXPECT_EQ(TFMXUtils::ReplaceHexToString("a\\u005cu00e9"), "a\\u00e9");
    // A backslash typed in a slip's text reaches the body escaped ("\\"):
    // the "u" after it is text, not an escape that would stop the run.
    const std::string corpo = json::object({{"e", "Sala C:\\users \u00e9"}}).dump();
    EXPECT_EQ(TFMXUtils::ReplaceHexToString(corpo), R"({"e":"Sala C:\\users é"})");
    EXPECT_EQ(json::parse(TFMXUtils::ReplaceHexToString(corpo))["e"], "Sala C:\\users é");
    // a typographic dash, quote or bullet stays escaped in the JSON text
    EXPECT_EQ(json::parse(TFMXUtils::ReplaceHexToString(R"(["\u2013\u2019\u201c\u2022\u00c1"])")).at(0), "–’“•Á");
    EXPECT_EQ(TFMXUtils::RemoveAcento("Ação Ünica çé€"), "Acao Unica ce?");
    EXPECT_EQ(TFMXUtils::RemoveAcento("nº 1ª – ’Ø“”"), "no 1a - 'O\"\"");
    EXPECT_EQ(rtl::Length(TFMXUtils::RemoveAcento("ãé€ß")), 4);
    EXPECT_EQ(TFMXUtils::StringToHex("Aé"), "41E9");
    EXPECT_EQ(TFMXUtils::ReplaceCommaText(R"("a","b")"), "a,b");
}

TEST(ServicosPlugBoleto, AnswerReaders) {
    using namespace U_ServicosPlugBoleto;
    const std::string vazio = R"({"_dados":{"_sucesso":[],"_falha":[]}})";
    EXPECT_EQ(LerResultadoInclusao(vazio), "ERRO");
    EXPECT_EQ(LerResultadoInclusao(R"({"_dados":{"_sucesso":[{"idintegracao":"AB1"}],"_falha":[]}})"), "SUCESSO");
    EXPECT_EQ(LerIdIntegracaoSucesso(R"({"_dados":{"_sucesso":[{"idintegracao":"AB1"}]}})"), "AB1");
    EXPECT_EQ(LerIdIntegracaoSucesso(""), "");
    EXPECT_EQ(LerIdIntegracaoFalha(""), "");
    const std::string falha =
        R"({"_dados":{"_sucesso":[],"_falha":[{"_dados":{"idintegracao":"F9"},"_erro":{"erros":{"SacadoCPFCNPJ":"CPF inv\u00e1lido."}}}]}})";
    EXPECT_EQ(LerIdIntegracaoFalha(falha), "F9");
    EXPECT_EQ(LerErrosFalha(falha), R"("SacadoCPFCNPJ":"CPF inválido.")");
    // The fields as the service listed them, not sorted.
    EXPECT_EQ(LerErrosFalha(R"({"_dados":{"_falha":[{"_erro":{"erros":{"TituloValor":"Valor inválido","SacadoCPFCNPJ":"CPF inválido"}}}]}})"),
              R"("TituloValor":"Valor inválido","SacadoCPFCNPJ":"CPF inválido")");
    EXPECT_EQ(LerProtocoloImpressao(R"({"_dados":{"situacao":"PROCESSANDO","protocolo":"a1b2"}})"), "a1b2");
    try {
        LerProtocoloImpressao(R"({"_status":"erro","_mensagem":"x"})");
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_STREQ(e.what(), "Atenção boleto não processado! Objeto _dados não encontrado");
    }
    // Every situation goes to printing.
    for (const char* s : {"SALVO", "FALHA", "REJEITADO", "EMITIDO", "falha", ""}) EXPECT_TRUE(SituacaoPermiteImpressao(s)) << s;
}

TEST(DeDadosParaJSON, ARowWithoutMappedColumnsGivesEveryPropertyAtItsDefault) {
    ASSERT_EQ(U_DeDadosParaJSON::MapaCamposBoleto->size(), 59u);
    EXPECT_EQ(U_DeDadosParaJSON::MapaCamposBoleto->front().second->NomeColunaAPI(), "TituloLocalPagamento");
    EXPECT_EQ((*U_DeDadosParaJSON::MapaCamposBoleto)[22].first, "VALOR");
    EXPECT_EQ(U_DeDadosParaJSON::MapaCamposBoleto->back().second->TipoDoCampoJSON(), tpBoolean);
    db::TFDMemTable m;
    m.FieldDefs().Add("OUTRA", db::ftString, 10);
    m.FieldDefs().Add("VALOR", db::ftInteger);  // a whole amount read as an integer column
    m.FieldDefs().Add("NOME_CLIENTE", db::ftString, 40);
    m.CreateDataSet();
    m.Append();
    m.FieldByName("VALOR").SetAsInteger(10);
    m.FieldByName("NOME_CLIENTE").SetAsString("ÁGUA ÉGUA ã");
    m.Post();
    const json a = json::parse(TFMXUtils::ReplaceHexToString(
        U_DeDadosParaJSON::MontarJSONBoletos(&m, *U_DeDadosParaJSON::MapaCamposBoleto, nullptr)));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].size(), 59u);
    EXPECT_EQ(a[0]["TituloValor"], "10,00") << "still an amount: without it the service refuses the slip";
    EXPECT_EQ(a[0]["hibrido"], false);
    EXPECT_EQ(a[0]["TituloCodDesconto"], "");
    EXPECT_EQ(a[0]["SacadoNome"], "AGUA ÉGUA ã");  // only the capital A with acute
    EXPECT_EQ(U_DeDadosParaJSON::MontarJSONBoletos(nullptr, *U_DeDadosParaJSON::MapaCamposBoleto, nullptr), "");

    // The print request: the type as an integer (0 without the column), the ids as strings or numbers.
    rtl::TStringList ids;
    EXPECT_EQ(json::parse(U_DeDadosParaJSON::MontarJSONImpressao(&m, *U_DeDadosParaJSON::MapaCamposImpressao, ids)),
              json::parse(R"({"TipoImpressao":0,"Boletos":[]})"));
    ids.Add("\"AB12\"");
    ids.Add("345");
    EXPECT_EQ(json::parse(U_DeDadosParaJSON::MontarJSONImpressao(&m, *U_DeDadosParaJSON::MapaCamposImpressao, ids)),
              json::parse(R"({"TipoImpressao":0,"Boletos":["AB12",345]})"));
}

}  // namespace
}  // namespace slipservice_test

namespace slipservice_test {
namespace {

// The same map entries convert differently in the slip body and in the
// print request: dates, the two date-time patterns, floating numbers,
// amounts, texts.
TEST(DeDadosParaJSON, TheSlipAndThePrintRequestConvertByTheirOwnRules) {
    db::TFDMemTable m;
    m.FieldDefs().Add("DATA", db::ftDateTime);
    m.FieldDefs().Add("VAZIA", db::ftDateTime);
    m.FieldDefs().Add("REAL", db::ftFloat);
    m.FieldDefs().Add("INTEIRO", db::ftInteger);
    m.FieldDefs().Add("TEXTO", db::ftString, 20);
    m.FieldDefs().Add("SIM", db::ftString, 5);
    m.CreateDataSet();
    m.Append();
    m.FieldByName("DATA").SetAsDateTime(rtl::EncodeDateTime(2026, 3, 2, 14, 5, 6, 789));
    m.FieldByName("REAL").SetAsFloat(1234.5);
    m.FieldByName("INTEIRO").SetAsInteger(7);
    m.FieldByName("TEXTO").SetAsString("ÁGUA");
    m.FieldByName("SIM").SetAsString("yes");
    m.Post();
    TMapaCampos mapa;
    const struct {
        const char* coluna;
        const char* propriedade;
        TJSONTipoCampo tipo;
    } entradas[] = {{"DATA", "data", tpDate},        {"DATA", "momento", tpDateTime}, {"VAZIA", "vazia", tpDate},
                    {"REAL", "real", tpNumeric},     {"INTEIRO", "inteiro", tpNumeric}, {"TEXTO", "numero", tpNumeric},
                    {"REAL", "valor", tpMoney},      {"INTEIRO", "valorInteiro", tpMoney}, {"", "semColuna", tpMoney},
                    {"TEXTO", "texto", tpString},    {"SIM", "sim", tpBoolean}};
    for (const auto& e : entradas)
        mapa.emplace_back(e.coluna, std::make_unique<TDeDadosParaJSON>(e.coluna, e.propriedade, e.tipo));

    const json boleto = json::parse(TFMXUtils::ReplaceHexToString(U_DeDadosParaJSON::MontarJSONBoletos(&m, mapa, nullptr)))
                            .at(0);
    EXPECT_EQ(boleto, json::parse(R"({"data":"02-03-2026","momento":"02-03-2026T14:05:06.789","vazia":null,
        "real":")" + m.FieldByName("REAL").DisplayText() + R"(","inteiro":7,"valor":"1.234,50","valorInteiro":"7,00","semColuna":0,
        "texto":"AGUA","sim":true})"));

    m.First();
    rtl::TStringList ids;
    ids.Add("X1");
    const json pedido =
        json::parse(TFMXUtils::ReplaceHexToString(U_DeDadosParaJSON::MontarJSONImpressao(&m, mapa, ids)));
    EXPECT_EQ(pedido, json::parse(R"({"data":"02-03-2026","momento":"02-03-2026T14:05:06:789","vazia":null,
        "real":1234.5,"inteiro":7,"texto":"ÁGUA","sim":true,"Boletos":["X1"]})"));
}

}  // namespace
}  // namespace slipservice_test
