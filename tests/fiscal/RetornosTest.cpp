// The tax services' answers read into the module's records: the published
// layouts' answers, the status table, dates and marked text.
#include <gtest/gtest.h>

#include <string>

#include "FusoDoProcesso.h"
#include "edoc/Events.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "rtl/DateTime.h"
#include "support/ErpFixture.h"

namespace {

using namespace U_ControleTipoDocumento;

constexpr const char* kChave = "35260312345678000190550010000001231000001230";

TEST(StatusSituacao, EachCodeGivesItsLetter) {
    const std::pair<int, const char*> casos[] = {{1, "A"},   {100, "A"}, {138, "A"}, {150, "A"}, {3, "C"},
                                                 {101, "C"}, {135, "C"}, {151, "C"}, {155, "C"}, {103, "P"},
                                                 {104, "P"}, {105, "P"}, {204, "P"}, {501, "P"}, {110, "G"},
                                                 {301, "G"}, {302, "G"}, {303, "G"}, {132, "E"}, {656, "X"},
                                                 {2, "D"},   {233, "D"}, {0, "D"}};
    for (const auto& [cstat, letra] : casos) EXPECT_EQ(converterStatusSituacao(cstat), letra) << cstat;
}

TEST(DatasSefaz, TheOffsetIsDroppedWithoutShiftingTheTime) {
    EXPECT_EQ(formatarDataHoraSefaz("2026-03-02T10:15:30-03:00"), "02/03/2026 10:15:30");
    EXPECT_EQ(formatarDataHoraSefaz("2026-12-31T23:59:59+01:00"), "31/12/2026 23:59:59");
    EXPECT_EQ(formatarDataHoraSefaz(""), "");
    EXPECT_EQ(formatarDataHoraUTC("", rtl::EncodeDateTime(2026, 3, 2, 8, 5, 9, 0)), "2026-03-02T08:05:09");
}

// The server's clock written with a state's offset names the instant the
// clock read, whatever zone the machine keeps.
TEST(DatasSefaz, TheServersClockWithAStatesOffsetIsTheInstantItRead) {
    struct Caso {
        const char* tz;
        std::time_t instante;
        const char* fuso;
        const char* esperado;
    };
    constexpr std::time_t k0305 = 1772449509;   // 2026-03-02 11:05:09 UTC
    constexpr std::time_t kVirada = 1798767000;  // 2027-01-01 01:30:00 UTC
    const Caso casos[] = {
        {"UTC", k0305, "-03:00", "2026-03-02T08:05:09-03:00"},
        {"America/Sao_Paulo", k0305, "-03:00", "2026-03-02T08:05:09-03:00"},
        {"UTC", k0305, "-04:00", "2026-03-02T07:05:09-04:00"},
        {"America/Sao_Paulo", k0305, "-05:00", "2026-03-02T06:05:09-05:00"},
        {"America/Manaus", k0305, "-03:00", "2026-03-02T08:05:09-03:00"},
        // The day and the year turn back with the hours.
        {"UTC", kVirada, "-03:00", "2026-12-31T22:30:00-03:00"},
    };
    for (const Caso& c : casos) {
        fiscaltest::FusoDoProcesso fuso(c.tz);
        const rtl::TDateTime leitura = fiscaltest::FusoDoProcesso::Leitura(c.instante);
        EXPECT_EQ(formatarDataHoraUTC(c.fuso, leitura), c.esperado) << c.tz << " " << c.fuso;
        // The same reading as the recipient's manifest takes it, already text.
        const std::string texto = rtl::FormatDateTime("yyyy-mm-dd", leitura) + "T" + rtl::FormatDateTime("hh:nn:ss", leitura);
        EXPECT_EQ(edoc::DataHoraNoFuso(texto, c.fuso) + c.fuso, c.esperado) << c.tz << " " << c.fuso;
        EXPECT_EQ(edoc::DataHoraNoFuso(texto, ""), texto);
    }
}

TEST(TextoEntre, SkipsTheCharacterAfterTheOpeningMarker) {
    EXPECT_EQ(extrairTextoEntre("<retorno><cStat>100</cStat></retorno>", "<cStat", "</cStat"), "100");
    EXPECT_EQ(extrairTextoEntre("<a><cStat>100</cStat>", "<xMotivo", "</xMotivo"), "");
    EXPECT_EQ(extrairTextoEntre("<cStat>100", "<cStat", "</cStat"), "");
    EXPECT_EQ(extrairTextoEntre("</cStat><cStat>1", "<cStat", "</cStat"), "");
}

TEST(RetornoSefaz, StatusAndReason) {
    auto r = lerRetornoSefaz(
        "<retConsStatServ versao=\"4.00\"><tpAmb>2</tpAmb><cStat>107</cStat><xMotivo>Servico em Operacao</xMotivo>"
        "</retConsStatServ>");
    EXPECT_EQ(r.situacao, "107");
    EXPECT_EQ(r.descricaoRetorno, "Servico em Operacao");
    EXPECT_GT(r.XML.Count(), 0);
}

TEST(RetornoLote, SynchronousAuthorisationTakesTheProtocolAsReceipt) {
    std::string xml = std::string("<retEnviNFe versao=\"4.00\"><tpAmb>2</tpAmb><cStat>104</cStat>"
                                  "<xMotivo>Lote processado</xMotivo><protNFe versao=\"4.00\"><infProt>"
                                  "<chNFe>") + kChave + "</chNFe><dhRecbto>2026-03-02T10:15:30-03:00</dhRecbto>"
                                  "<nProt>135260000000001</nProt><cStat>100</cStat>"
                                  "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></retEnviNFe>";
    auto r = lerRetornoLote(xml);
    EXPECT_EQ(r.chaveAcesso, kChave);
    EXPECT_EQ(r.protocolo, "135260000000001");
    EXPECT_EQ(r.recibo, "135260000000001");
    EXPECT_EQ(r.dataAutorizacao, "02/03/2026 10:15:30");
    EXPECT_EQ(r.situacao, "100");
    EXPECT_EQ(r.descricaoSituacao, "Autorizado o uso da NF-e");
}

TEST(RetornoLote, AReceiptBatchAndAnAnswerWithoutStatusFails) {
    auto r = lerRetornoLote("<retEnviNFe><cStat>103</cStat><xMotivo>Lote recebido</xMotivo>"
                            "<infRec><nRec>351000000000009</nRec><tMed>1</tMed></infRec></retEnviNFe>");
    EXPECT_EQ(r.recibo, "351000000000009");
    EXPECT_EQ(r.situacao, "103");
    EXPECT_THROW(lerRetornoLote("<retEnviNFe><xMotivo>sem status</xMotivo></retEnviNFe>"), rtl::Exception);
    EXPECT_THROW(lerRetornoLote("<retEnviNFe><cStat>103"), rtl::Exception);
}

TEST(RetornoRecibo, EachProtocolFillsTheNextElement) {
    auto r = lerRetornoRecibo(
        "<retConsReciNFe><nRec>351</nRec><cStat>104</cStat><xMotivo>Lote processado</xMotivo>"
        "<dhRecbto>2026-03-02T10:00:00-03:00</dhRecbto>"
        "<protNFe><infProt><chNFe>A1</chNFe><cStat>100</cStat><nProt>1</nProt><xMotivo>Autorizado</xMotivo></infProt></protNFe>"
        "<protNFe><infProt><chNFe>A2</chNFe><cStat>302</cStat><xMotivo>Denegado</xMotivo></infProt></protNFe>"
        "</retConsReciNFe>",
        2);
    EXPECT_EQ(r.nRec, "351");
    EXPECT_EQ(r.dhRecbto, "02/03/2026 10:00:00");
    ASSERT_EQ(r.protNFe.size(), 2u);
    EXPECT_EQ(r.protNFe[0].chaveAcesso, "A1");
    EXPECT_EQ(r.protNFe[0].protocolo, "1");
    EXPECT_EQ(r.protNFe[1].situacao, "302");
    EXPECT_EQ(r.protNFe[1].descricaoSituacao, "Denegado");
    EXPECT_TRUE(r.cUF.empty());
}

TEST(RetornoEvento, ReasonAndEventAreJoined) {
    std::string evento = std::string("<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><cStat>135</cStat>"
                                     "<xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>") +
                         kChave + "</chNFe><tpEvento>110111</tpEvento><xEvento>Cancelamento</xEvento>"
                                  "<dhRegEvento>2026-03-02T11:00:00-03:00</dhRegEvento><nProt>135260000000002</nProt>"
                                  "</infEvento></retEvento>";
    auto direto = lerRetornoEvento("<retEnvEvento><idLote>1</idLote><cStat>128</cStat>" + evento + "</retEnvEvento>");
    EXPECT_EQ(direto.situacao, "135");
    EXPECT_EQ(direto.descricaoRetorno, "Evento registrado e vinculado a NF-e. Cancelamento");
    EXPECT_EQ(direto.protocoloCancelamento, "135260000000002");
    EXPECT_EQ(direto.dataCancelamento, "02/03/2026 11:00:00");
    auto envelopado = lerRetornoEvento("<nfeResultMsg><retEnvEvento>" + evento + "</retEnvEvento></nfeResultMsg>");
    EXPECT_EQ(envelopado.codigoRetorno, "135");
    EXPECT_EQ(envelopado.descricaoRetorno, "Evento registrado e vinculado a NF-e. Cancelamento");
    EXPECT_EQ(envelopado.chaveAcesso, kChave);
    // A CT-e or MDF-e answer: the reason stands for the return text.
    auto cte = lerRetornoEvento("<retEventoCTe><infEvento><cStat>135</cStat><xMotivo>Registrado</xMotivo>"
                                "<chCTe>C1</chCTe><nProt>9</nProt></infEvento></retEventoCTe>");
    EXPECT_EQ(cte.chaveAcesso, "C1");
    EXPECT_EQ(cte.descricaoRetorno, "Registrado");
}

TEST(RetornoEventoCTe, OnlyACTeEventRootReadsItsGroup) {
    auto r = lerRetornoEventoCTe("<retEventoCTe><infEvento><chCTe>C1</chCTe><nProt>7</nProt><cStat>135</cStat>"
                                 "<dhRegEvento>2026-03-02T12:00:00-03:00</dhRegEvento></infEvento></retEventoCTe>");
    EXPECT_EQ(r.protocolo, "7");
    EXPECT_EQ(r.dataAutorizacao, "02/03/2026 12:00:00");
    auto outro = lerRetornoEventoCTe("<retEventoMDFe><infEvento><chCTe>C1</chCTe></infEvento></retEventoMDFe>");
    EXPECT_TRUE(outro.chaveAcesso.empty());
}

TEST(RetornoCancelamento, ClosingOfAnMDFeLeavesTheCancellationEmpty) {
    auto r = lerRetornoCancelamento(
        "<retorno><cStat>135</cStat><xMotivo>Evento registrado</xMotivo><procEventoMDFe>"
        "<eventoMDFe><infEvento><tpEvento>110112</tpEvento></infEvento></eventoMDFe>"
        "<retEventoMDFe><infEvento><tpEvento>110112</tpEvento><chMDFe>M1</chMDFe><nProt>88</nProt>"
        "<dhRegEvento>2026-03-02T13:00:00-03:00</dhRegEvento></infEvento></retEventoMDFe></procEventoMDFe></retorno>");
    EXPECT_EQ(r.chaveAcesso, "M1");
    EXPECT_EQ(r.protocoloEncerramento, "88");
    EXPECT_EQ(r.dataEncerramento, "02/03/2026 13:00:00");
    EXPECT_TRUE(r.protocoloCancelamento.empty());
    EXPECT_TRUE(r.dataCancelamento.empty());
    EXPECT_EQ(r.situacao, "135");

    auto canc = lerRetornoCancelamento(
        "<retorno><procEventoNFe><retEvento><infEvento><tpEvento>110111</tpEvento><chNFe>N1</chNFe>"
        "<nProt>5</nProt></infEvento></retEvento></procEventoNFe></retorno>");
    EXPECT_EQ(canc.protocoloCancelamento, "5");
    // The recipient's event answered as a batch: the event's own status.
    auto lote = lerRetornoCancelamento(
        "<retEnvEvento><idLote>1</idLote><cStat>128</cStat><xMotivo>Lote de Evento Processado</xMotivo><retEvento>"
        "<infEvento><cStat>573</cStat><xMotivo>Rejeicao: Duplicidade de Evento</xMotivo><chNFe>N2</chNFe>"
        "</infEvento></retEvento></retEnvEvento>");
    EXPECT_EQ(lote.situacao, "573");
    EXPECT_EQ(lote.descricaoSituacao, "Rejeicao: Duplicidade de Evento");
    EXPECT_EQ(lote.chaveAcesso, "N2");
    EXPECT_THROW(lerRetornoCancelamento("<retorno><procEventoNFe><retEvento><infEvento><chNFe>N1</chNFe>"
                                        "</infEvento></retEvento></procEventoNFe></retorno>"),
                 rtl::Exception);
}

// The recipient's manifest answer: the event's status, not the batch's.
TEST(RetornoCancelamento, AnEventAnswerGivesItsEventsStatus) {
    auto r = lerRetornoCancelamento(
        "<retEnvEvento><idLote>1</idLote><cStat>128</cStat><xMotivo>Lote de Evento Processado</xMotivo>"
        "<retEvento><infEvento><cStat>573</cStat><xMotivo>Duplicidade de Evento</xMotivo><chNFe>N2</chNFe>"
        "<nProt>7</nProt></infEvento></retEvento></retEnvEvento>");
    EXPECT_EQ(r.situacao, "573");
    EXPECT_EQ(r.descricaoSituacao, "Duplicidade de Evento");
    EXPECT_EQ(r.chaveAcesso, "N2");
    EXPECT_EQ(r.protocoloCancelamento, "7");
}

TEST(RetornoInutilizacaoEConsulta, TheirGroupsFillTheirFields) {
    auto i = lerRetornoInutilizacao("<retInutNFe><infInut><cStat>102</cStat><xMotivo>Inutilizacao homologada</xMotivo>"
                                    "<dhRecbto>2026-03-02T09:00:00-03:00</dhRecbto><nProt>77</nProt></infInut></retInutNFe>");
    EXPECT_EQ(i.codigoRetorno, "102");
    EXPECT_EQ(i.protocolo, "77");
    EXPECT_EQ(i.dataAutorizacao, "02/03/2026 09:00:00");
    auto c = lerRetornoConsultaSituacao(std::string("<retConsSitNFe><cStat>100</cStat><xMotivo>Autorizado</xMotivo>"
                                                    "<protNFe><infProt><chNFe>") + kChave +
                                        "</chNFe><nProt>3</nProt><cStat>100</cStat></infProt></protNFe></retConsSitNFe>");
    EXPECT_EQ(c.chaveAcesso, kChave);
    EXPECT_EQ(c.protocolo, "3");
    auto res = lerRetornoConsultaSituacao("<resumo><resNFe><chNFe>R1</chNFe><cSitNFe>1</cSitNFe></resNFe></resumo>");
    EXPECT_EQ(res.situacao, "1");
    EXPECT_EQ(res.chaveAcesso, "R1");
}

TEST(RetornoDistribuicao, TheFirstPackedDocument) {
    EXPECT_EQ(lerRetornoDistribuicaoDFe("<retDistDFeInt><cStat>138</cStat><loteDistDFeInt>"
                                        "<docZip NSU=\"1\">H4sIAAA1</docZip><docZip NSU=\"2\">H4sIAAA2</docZip>"
                                        "</loteDistDFeInt></retDistDFeInt>"),
              "H4sIAAA1");
    EXPECT_EQ(lerRetornoDistribuicaoDFe("<retDistDFeInt><cStat>137</cStat></retDistDFeInt>"), "");
}

class FusoHorario : public testsupport::ErpTest {};

TEST_F(FusoHorario, TheStatesOffsetOrNothing) {
    Exec("INSERT INTO KORVA_MAT.ESTADO (UF, NOME, FUSO_HORARIO) VALUES ('MT', 'MATO GROSSO', '-04:00')");
    EXPECT_EQ(retornaFusoHorario("MT"), "-04:00");
    EXPECT_EQ(retornaFusoHorario("SP"), "");
}

}  // namespace
