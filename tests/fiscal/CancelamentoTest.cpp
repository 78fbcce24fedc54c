// The native manager's cancellation of an authorised NF-e at the local tax
// services (the event, the status query and its fallback, the one
// transaction committed only on a confirmed cancellation), its refusals, and
// the number voiding through the NF-e component and its dialog.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "AbaRomaneio.h"
#include "DatasCancelamento.h"
#include "EdocTextos.h"
#include "FusoDoProcesso.h"
#include "NFeEnvioFixture.h"
#include "Retransmissor.h"
#include "billing/edoc/U_eDocNFeCancelamento.h"
#include "db/Database.h"
#include "db/Query.h"
#include "edoc/Components.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "fiscal/U_eDoc_Comum.h"
#include "fiscal/U_Inutilizacao_CTe.h"
#include "fiscal/U_Inutilizacao_eDoc.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Finally.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Forms.h"
#include "vcl/GridCommon.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace {

constexpr int kId = 21250;

class Cancelamento : public fiscaltest::NFeNativoTest {
protected:
    // An NF-e authorised at the tax service, stored in "A" with its outbound
    // note printed and one open title.
    std::string Autorizada(int id, long numero) {
        const std::string resposta = f->spdNFe->EnviarNFSincrono("1", edoc_test::NFeAssinada(*f->spdNFe, numero));
        const U_KORVA::TRetornoManager r = U_ControleTipoDocumento::lerRetornoLote(resposta);
        EXPECT_FALSE(r.protocolo.empty()) << resposta;
        const std::string i = std::to_string(id);
        erp.Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, "
                 "CHAVE_ACESSO, NUMERO_PROTOCOLO, SITUACAO, FORMA_EMISSAO, TIPO_DOCUMENTO) VALUES (" + i + ", 1, " +
                 std::to_string(numero) + ", 1, '" + r.chaveAcesso + "', '" + r.protocolo + "', 'A', 1, 1)");
        erp.Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
                 "SITUACAO) VALUES (" + i + ", 1, " + std::to_string(numero) + ", " + i + ", 'I')");
        erp.Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, PARCELA, "
                 "VALOR, SITUACAO) VALUES (" + i + ", " + i + ", 1, 500, 'A')");
        return r.chaveAcesso;
    }
    std::string Campo(const std::string& coluna, int id = kId) {
        return Valor("SELECT " + coluna + " FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + std::to_string(id));
    }
    static std::string TextoEntre(const std::string& t, const std::string& a, const std::string& b) {
        const size_t i = t.find(a);
        if (i == std::string::npos) return {};
        const size_t j = t.find(b, i + a.size());
        return j == std::string::npos ? std::string() : t.substr(i + a.size(), j - i - a.size());
    }
    void Confirmada() { f->dadosCancelamento("Cliente desistiu da compra do lote", "D", 0, 0, 0, true); }
    // NF-e `id` cancelled at the service behind the manager's back while it
    // waits in processing, then found so by its status query.
    void CanceladaForaEAchada(int id, const std::string& chave) {
        f->spdNFe->CancelarNFeEvento(chave, Campo("NUMERO_PROTOCOLO", id), "Cancelada fora do gerenciador",
                                     edoc_test::Agora(), 1, "-03:00");
        erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = " + std::to_string(id));
        U_KORVA::TRetornoManager r;
        f->consultarSituacaoNFe(chave, r, id);
        ASSERT_EQ(r.situacao, "C");
        f->atualizarSituacaoNFe(r, true);
    }
    // The status query of the NF-e points at a closed port.
    void ConsultaFora() {
        std::string s = peer_->ServersFile(), saida;
        rtl::TStringList l;
        l.SetText(s);
        for (int i = 0; i < l.Count(); ++i) {
            std::string linha = l[i];
            if (linha.rfind("NFeConsultaProtocolo=", 0) == 0)
                linha = "NFeConsultaProtocolo=https://127.0.0.1:1/ws/NFeConsultaProtocolo";
            saida += linha + "\n";
        }
        const std::string arquivo = Pasta() + "servidores-sem-consulta.ini";
        rtl::WriteFileText(arquivo, saida);
        f->spdNFe->ArquivoServidores = arquivo;
    }
};

TEST_F(Cancelamento, ConfirmadaPeloEventoGravaProtocoloXmlENotaCancelada) {
    const std::string chave = Autorizada(kId, 21250);
    // an instalment received in part stays open with its receipt
    RecebidoEmParte(21260, kId);
    // a title added on the note's detail, tied to it by its link row alone
    erp.Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, PARCELA, VALOR, SITUACAO) "
             "VALUES (21261, 2, 500, 'A')");
    erp.Exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
             "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (21261, 21261, " + std::to_string(kId) + ")");
    Confirmada();
    // the folder as the settings may hold it, without its last separator
    std::string& pasta = f->spdNFe->DiretorioXmlDestinatario;
    while (!pasta.empty() && pasta.back() == '/') pasta.pop_back();
    f->cancelarNFe(kId);
    EXPECT_EQ(Campo("SITUACAO"), "C");
    EXPECT_EQ(Campo("NUMERO_PROTOCOLO_CANCELAMENTO").size(), 15u);
    EXPECT_NE(Campo("XML_CANCELAMENTO").find("procEventoNFe"), std::string::npos);
    EXPECT_FALSE(Campo("DATA_CANCELAMENTO").empty());
    EXPECT_EQ(Campo("JUSTIFICATIVA_CANCELAMENTO"), "Cliente desistiu da compra do lote");
    EXPECT_EQ(Valor("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 21250"), "C");
    EXPECT_EQ(Valor("SELECT SITUACAO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 21250"), "C");
    EXPECT_EQ(SituacaoERecebido(21260), "A/120");
    EXPECT_EQ(Valor("SELECT SITUACAO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 21261"), "C");
    EXPECT_TRUE(rtl::FileExists(Arquivo(chave + "-caneve.xml")));
    EXPECT_EQ(f->RichProgresso->Lines[f->RichProgresso->Lines.Count() - 1], "Cancelamento de NF-e homologado");
}

// The event's time is the server's clock in the company state's offset: the
// instant the clock read, whatever zone the machine keeps.
TEST_F(Cancelamento, OEventoLevaOInstanteDoRelogioNoFusoDoEstado) {
    struct Caso {
        const char* tz;
        const char* fuso;
        int minutos;
    };
    const Caso casos[] = {{"UTC", "-03:00", -180}, {"America/Sao_Paulo", "-03:00", -180}, {"UTC", "-04:00", -240}};
    int id = kId;
    for (const Caso& c : casos) {
        fiscaltest::FusoDoProcesso zona(c.tz);
        erp.Exec(std::string("UPDATE KORVA_MAT.ESTADO SET FUSO_HORARIO = '") + c.fuso + "'");
        Autorizada(id, id);
        const std::time_t agora = std::time(nullptr);
        fiscaltest::FusoDoProcesso::FixaRelogio(agora);
        Confirmada();
        f->cancelarNFe(id);
        ASSERT_EQ(Campo("SITUACAO", id), "C") << c.tz << " " << f->RichProgresso->Lines.Text();
        EXPECT_EQ(TextoEntre(Campo("XML_CANCELAMENTO", id), "<dhEvento>", "</dhEvento>"),
                  fiscaltest::FusoDoProcesso::NoFuso(agora, c.minutos))
            << c.tz << " " << c.fuso;
        ++id;
    }
}

// The status query after the event fails (no answer, or one that cannot be
// read): an event that registered the cancellation, in time (135) or out of
// it (155), records it with the event's own protocol, date and text.
TEST_F(Cancelamento, ConsultaQueFalhaDepoisDoEventoRegistradoUsaProtocoloEDataDoEvento) {
    const std::string registrado = "<cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo>";
    const std::string foraDePrazo = "<cStat>155</cStat><xMotivo>Cancelamento homologado fora de prazo</xMotivo>";
    const struct {
        const char* caso;
        int id;
        bool foraDePrazo;  // through a relay whose status answers come cut short
        const char* motivo;
    } casos[] = {{"registered, query unreachable", kId, false, "Evento registrado e vinculado a NF-e"},
                 {"out of time, query unreadable", kId + 1, true, "Cancelamento homologado fora de prazo"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Autorizada(c.id, c.id);
        std::string evento;
        std::optional<edoc_test::TRetransmissor> sefaz;
        if (c.foraDePrazo) {
            sefaz.emplace(*peer_, Pasta(), [&](const std::string& caminho, std::string resposta) {
                if (caminho.find("NFeConsultaProtocolo") != std::string::npos) return resposta.substr(0, resposta.size() / 2);
                if (caminho.find("NFeRecepcaoEvento") == std::string::npos) return resposta;
                // An authoriser whose protocols do not begin with 135, as this
                // state's own do: the answer holds that number nowhere.
                resposta = rtl::StringReplace(resposta, registrado, foraDePrazo, rtl::rfReplaceAll);
                evento = rtl::StringReplace(resposta, "<nProt>135", "<nProt>151", rtl::rfReplaceAll);
                return evento;
            });
            sefaz->Apontar(*f->spdNFe);
        } else {
            ConsultaFora();
        }
        Confirmada();
        f->cancelarNFe(c.id);
        if (c.foraDePrazo) {
            ASSERT_NE(evento.find("<cStat>155</cStat>"), std::string::npos) << evento;
            ASSERT_EQ(evento.find("135"), std::string::npos) << evento;
        }
        EXPECT_EQ(Campo("SITUACAO", c.id), "C") << f->RichProgresso->Lines.Text();
        EXPECT_EQ(Campo("NUMERO_PROTOCOLO_CANCELAMENTO", c.id).size(), 15u);
        EXPECT_EQ(Campo("TO_CHAR(DATA_CANCELAMENTO, 'YYYY')", c.id),
                  edoc_test::Agora().substr(0, 4));  // the event's own date, at the service's -03:00
        EXPECT_EQ(Valor("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                        std::to_string(c.id)),
                  "C");
        EXPECT_EQ(f->RichProgresso->Lines[f->RichProgresso->Lines.Count() - 1], c.motivo);
    }
}

// The status query after a registered event answers, but not with the
// cancellation (excessive use, or the authorisation alone): the event the
// service registered stands, with its own protocol, and the database
// cancellation is kept.
TEST_F(Cancelamento, ConsultaQueNaoDizCanceladaDepoisDoEventoRegistradoFicaComOEvento) {
    const struct {
        const char* caso;
        int id;
        const char* situacao;  // the query's status in place of the cancellation
        const char* corte;     // where the groups the query leaves out begin
    } casos[] = {{"excessive use", kId, "<cStat>656</cStat><xMotivo>Rejeição: Consumo Indevido</xMotivo>", "<protNFe"},
                 {"still authorised", kId + 1, "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>",
                  "<procEventoNFe"}};
    for (const auto& c : casos) Autorizada(c.id, c.id);
    const auto* atual = &casos[0];
    std::string evento;
    edoc_test::TRetransmissor sefaz(*peer_, Pasta(), [&](const std::string& caminho, std::string resposta) {
        if (caminho.find("NFeRecepcaoEvento") != std::string::npos) evento = resposta;
        if (caminho.find("NFeConsultaProtocolo") == std::string::npos) return resposta;
        resposta = rtl::StringReplace(resposta, "<cStat>101</cStat><xMotivo>Cancelamento de NF-e homologado</xMotivo>",
                                      atual->situacao, rtl::rfNone);
        const size_t de = resposta.find(atual->corte), ate = resposta.find("</retConsSitNFe>");
        if (de < ate && ate != std::string::npos) resposta.erase(de, ate - de);
        return resposta;
    });
    sefaz.Apontar(*f->spdNFe);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        atual = &c;
        Confirmada();
        f->cancelarNFe(c.id);
        ASSERT_NE(evento.find("<cStat>135</cStat>"), std::string::npos) << evento;
        EXPECT_EQ(Campo("SITUACAO", c.id), "C") << f->RichProgresso->Lines.Text();
        EXPECT_EQ(Campo("NUMERO_PROTOCOLO_CANCELAMENTO", c.id), TextoEntre(evento, "<nProt>", "</nProt>"));
        EXPECT_FALSE(Campo("DATA_CANCELAMENTO", c.id).empty());
        EXPECT_NE(Campo("XML_CANCELAMENTO", c.id).find("procEventoNFe"), std::string::npos);
        EXPECT_EQ(Valor("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                        std::to_string(c.id)),
                  "C");
        EXPECT_EQ(Valor("SELECT SITUACAO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                        std::to_string(c.id)),
                  "C");
    }
}

TEST_F(Cancelamento, EventoRecusadoDesfazACancelamentoDoBancoEDeixaEmProcessamento) {
    Autorizada(kId, 21252);
    // The stored protocol is not the one the service gave: the event is refused.
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET NUMERO_PROTOCOLO = '135000000000000' WHERE ID_NOTA_FISCAL = 21250");
    Confirmada();
    f->cancelarNFe(kId);
    EXPECT_EQ(Campo("SITUACAO"), "P");
    EXPECT_TRUE(Campo("NUMERO_PROTOCOLO_CANCELAMENTO").empty());
    EXPECT_TRUE(Campo("DATA_CANCELAMENTO").empty());
    EXPECT_EQ(Valor("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 21250"), "I");
    EXPECT_EQ(Valor("SELECT SITUACAO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 21250"), "A");
    EXPECT_NE(f->RichProgresso->Lines.Text().find("Rejeição"), std::string::npos) << f->RichProgresso->Lines.Text();
}

// The event batch refused as a whole (its schema, a paused service) carries
// no event answer: the batch's own code and reason are the red line, and the
// database cancellation is undone as for a refused event.
TEST_F(Cancelamento, UmLoteDeEventosRecusadoMostraOCodigoEOMotivoDoLote) {
    Autorizada(kId, 21252);
    // The service refuses the event; the relay makes it a refusal of the whole batch.
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET NUMERO_PROTOCOLO = '135000000000000' WHERE ID_NOTA_FISCAL = 21250");
    const std::string motivo = "Rejeição: Falha no schema XML";
    edoc_test::TRetransmissor sefaz(*peer_, Pasta(), [&](const std::string& caminho, std::string resposta) {
        const size_t de = resposta.find("<retEnvEvento"), ate = resposta.find("</retEnvEvento>");
        if (caminho.find("NFeRecepcaoEvento") == std::string::npos || de == std::string::npos ||
            ate == std::string::npos)
            return resposta;
        return resposta.replace(de, ate + 15 - de,
                                "<retEnvEvento versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                                "<idLote>1</idLote><tpAmb>2</tpAmb><verAplic>X</verAplic><cOrgao>35</cOrgao>"
                                "<cStat>215</cStat><xMotivo>" + motivo + "</xMotivo></retEnvEvento>");
    });
    sefaz.Apontar(*f->spdNFe);
    Confirmada();
    f->cancelarNFe(kId);
    const rtl::TStringList& linhas = f->RichProgresso->Lines;
    ASSERT_GT(linhas.Count(), 0);
    EXPECT_EQ(linhas[linhas.Count() - 1], "215 - " + motivo) << linhas.Text();
    EXPECT_EQ(f->RichProgresso->LineAttributes(linhas.Count() - 1).Color, U_eDoc_Comum::kCorFalha);
    EXPECT_NE(Campo("SITUACAO"), "C");
    EXPECT_TRUE(Campo("NUMERO_PROTOCOLO_CANCELAMENTO").empty());
    EXPECT_EQ(Valor("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 21250"), "I");
}

TEST_F(Cancelamento, UmCancelamentoAchadoPelaConsultaFicaGravadoComoCancelada) {
    const std::string chave = Autorizada(kId, 21257);
    // Cancelled at the service behind the manager's back; the NF-e waits in processing.
    const std::string protocolo = Campo("NUMERO_PROTOCOLO");
    f->spdNFe->CancelarNFeEvento(chave, protocolo, "Cancelada fora do gerenciador", edoc_test::Agora(), 1, "-03:00");
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 21250");
    U_KORVA::TRetornoManager r;
    f->consultarSituacaoNFe(chave, r, kId);
    ASSERT_EQ(r.situacao, "C");
    f->atualizarSituacaoNFe(r, true);
    EXPECT_EQ(Campo("SITUACAO"), "C");
    EXPECT_EQ(Campo("NUMERO_PROTOCOLO_CANCELAMENTO"), r.protocoloCancelamento);
    EXPECT_FALSE(Campo("DATA_CANCELAMENTO").empty());
    EXPECT_EQ(Valor("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 21250"), "C");
}

// A cancellation found by the status query after the screen cancelled
// another NF-e: the database cancellation takes this NF-e's own date, not
// the one the screen read for the earlier NF-e.
TEST_F(Cancelamento, UmCancelamentoAchadoDepoisDeOutroFeitoPelaTelaTomaSuaPropriaData) {
    std::map<int, std::string> datas;
    rtl::TFinally restaura(fiscaltest::RestauraRelogioERotinas);
    fiscaltest::RegistraDatasDoCancelamento(datas);
    const rtl::TDateTime agora = rtl::Now();
    const auto relogio = [&](int minutos) { return fiscaltest::RelogioFixo(agora, minutos); };
    Autorizada(kId, 21258);
    const std::string chave = Autorizada(kId + 1, 21259);
    Confirmada();
    const std::string dataDaPrimeira = relogio(0);
    f->cancelarNFe(kId);
    ASSERT_EQ(Campo("SITUACAO"), "C") << f->RichProgresso->Lines.Text();
    EXPECT_EQ(datas[kId], dataDaPrimeira);

    // The second is cancelled at the service later and found by its status query.
    const std::string dataDaSegunda = relogio(7);
    CanceladaForaEAchada(kId + 1, chave);
    EXPECT_EQ(Campo("SITUACAO", kId + 1), "C");
    EXPECT_EQ(datas[kId + 1], dataDaSegunda);
}

TEST_F(Cancelamento, RecusasSemEnviarEvento) {
    erp.Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO) VALUES "
             "(21253, 1, 21253, 'P')");
    Confirmada();
    f->cancelarNFe(21253);
    EXPECT_TRUE(erp.Ui().Shown("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação \"Autorizada\"!"));

    erp.Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO) VALUES "
             "(21254, 1, 21254, 'A')");
    // Its first manifest was cancelled and the load re-issued on another,
    // authorised: that one holds the note.
    erp.Exec("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, SITUACAO_MDFE) VALUES (21249, 'C')");
    erp.Exec("INSERT INTO KORVA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_NOTA_FISCAL, ID_CTE) VALUES "
             "(21249, 21249, 21254, 0)");
    erp.Exec("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, SITUACAO_MDFE) VALUES (21250, 'A')");
    erp.Exec("INSERT INTO KORVA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_NOTA_FISCAL, ID_CTE) VALUES "
             "(21250, 21250, 21254, 0)");
    auto recusadoPeloMDFe = [&](const std::string& documento) {
        EXPECT_TRUE(erp.Ui().Shown("Atenção! " + documento + " um MDFe que está com a situação \"Autorizada\"!"))
            << erp.Ui().Texts().back();
    };
    f->cancelarNFe(21254);
    recusadoPeloMDFe("A Nota Fiscal não poderá ser cancelada pois está ligada a");
    EXPECT_EQ(Campo("SITUACAO", 21254), "A");
    // A CT-e in a live manifest is refused alike.
    erp.Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO) VALUES "
             "(21257, 1, 21257, 'A')");
    erp.Exec("INSERT INTO KORVA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_NOTA_FISCAL, ID_CTE) VALUES "
             "(21251, 21250, 0, 21257)");
    f->cancelarCTe(21257);
    recusadoPeloMDFe("O CTe não poderá ser cancelado pois está ligado a");
    EXPECT_EQ(Valor("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = 21257"), "A");

    // Not confirmed in the dialog: nothing is sent, but the NF-e went to processing.
    erp.Exec("UPDATE KORVA_FIS.MDFE SET SITUACAO_MDFE = 'C' WHERE ID_MDFE = 21250");
    f->dadosCancelamento("", "D", 0, 0, 0, false);
    f->cancelarNFe(21254);
    EXPECT_EQ(Campo("SITUACAO", 21254), "P");
    EXPECT_EQ(f->RichProgresso->Lines.Count(), 0);
}

TEST_F(Cancelamento, PeloBotaoODialogoSemConfirmarNadaCancelaEConfirmadoCancela) {
    Autorizada(kId, 21255);
    int mostrado = 0;
    erp.Ui().AnswerAlways("Deseja realmente Cancelar esta(s) NFe(s)?", vcl::mrYes);
    erp.Ui().OnModal<TF_eDocNFeCancelamento>("TF_eDocNFeCancelamento", [&](TF_eDocNFeCancelamento& d) {
        if (++mostrado == 1) {
            erp.Ui().CloseForm(&d);  // left without confirming
            return;
        }
        erp.Ui().Type(d.MemoJustificativaCancelamento, "Erro no preço do produto faturado");
        erp.Ui().Click(d.B_OK);
    });
    erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& t) {
        erp.Ui().Click(t.btnCancela);
        EXPECT_EQ(Campo("SITUACAO"), "A");
        EXPECT_FALSE(t.GroupCancelamento->Visible());
        erp.Ui().Click(t.btnCancela);
        EXPECT_EQ(Campo("SITUACAO"), "C");
        EXPECT_EQ(Campo("JUSTIFICATIVA_CANCELAMENTO"), "Erro no preço do produto faturado");
        EXPECT_TRUE(t.GroupCancelamento->Visible());
        EXPECT_TRUE(t.btnCancela->Enabled());
        erp.Ui().CloseForm(&t);
    });
    f->gerenciarNFe(kId);
    EXPECT_EQ(mostrado, 2);
}

// The justification is counted as the event carries it, its line breaks
// folded into one blank: what the dialog lets through the schema takes, and
// what it refuses leaves the NF-e authorised.
TEST_F(Cancelamento, AJustificativaContaComoOEventoALeva) {
    struct Caso {
        const char* digitado;
        const char* xJust;  // null: the dialog refuses it
    };
    const Caso casos[] = {
        {"Erro no\npedido", nullptr},       // 15 in the memo, 14 in the event
        {"Erro no\n\npedido", nullptr},     // two Enters fold into one blank
        {"Erro no \npedido", nullptr},      // a blank before the Enter stays alone
        {"Erro no\npedido!", "Erro no pedido!"},
        {"Erro no pedido!\n ", "Erro no pedido!"},  // the blank and Enter that end it
    };
    erp.Ui().AnswerAlways("Deseja realmente Cancelar esta(s) NFe(s)?", vcl::mrYes);
    int id = kId;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        Autorizada(id, id);
        erp.Ui().ClearLog();
        erp.Ui().OnModal<TF_eDocNFeCancelamento>("TF_eDocNFeCancelamento", [&](TF_eDocNFeCancelamento& d) {
            erp.Ui().Type(d.MemoJustificativaCancelamento, c.digitado);
            erp.Ui().Click(d.B_OK);
            EXPECT_EQ(erp.Ui().Shown("A justificativa deve conter mais de 15 caracteres!"), c.xJust == nullptr);
            if (c.xJust == nullptr) erp.Ui().CloseForm(&d);
        });
        erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& t) {
            erp.Ui().Click(t.btnCancela);
            erp.Ui().CloseForm(&t);
        });
        f->gerenciarNFe(id);
        if (c.xJust == nullptr) {
            EXPECT_EQ(Campo("SITUACAO", id), "A");
            EXPECT_EQ(Campo("XML_CANCELAMENTO", id), "");
        } else {
            EXPECT_EQ(Campo("SITUACAO", id), "C") << f->RichProgresso->Lines.Text();
            EXPECT_EQ(TextoEntre(Campo("XML_CANCELAMENTO", id), "<xJust>", "</xJust>"), c.xJust);
        }
        ++id;
    }
}

// "Cancela" with the dialog's answers on one NF-e; another, cancelled at the
// tax service from elsewhere, is then found by its status query: its
// database cancellation carries none of the first one's answers.
TEST_F(Cancelamento, UmCancelamentoAchadoDepoisDoBotaoNaoLevaAsRespostasDoDialogo) {
    Autorizada(kId, 21261);
    const std::string chave = Autorizada(kId + 1, 21262);
    erp.Ui().AnswerAlways("Deseja realmente Cancelar esta(s) NFe(s)?", vcl::mrYes);
    erp.Ui().OnModal<TF_eDocNFeCancelamento>("TF_eDocNFeCancelamento", [&](TF_eDocNFeCancelamento& d) {
        erp.Ui().Type(d.MemoJustificativaCancelamento, "Erro no preço do produto faturado");
        erp.Ui().Click(d.B_OK);
    });
    erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& t) {
        erp.Ui().Click(t.btnCancela);
        erp.Ui().CloseForm(&t);
    });
    f->gerenciarNFe(kId);

    CanceladaForaEAchada(kId + 1, chave);
    const std::string respostas = "SITUACAO || '|' || JUSTIFICATIVA_CANCELAMENTO || '|' || MOTIVO_CANCELAMENTO || '|' "
                                  "|| REIMPRIME_NOTA || '|' || ID_RECEPCAO_FISICA || '|' || SEQUENCIAL_PEDIDO_DESTINO";
    EXPECT_EQ(Campo(respostas), "C|Erro no preço do produto faturado|D|0||");
    // No answers at all: the invoice keeps its empty reprint, reception and order.
    EXPECT_EQ(Campo(respostas, kId + 1), "C|Erro na Digitação da Nota Fiscal||||");
}

// "Cancela" on two authorised invoices of the loading list, one of them on an
// order with a return occurrence: the user is told that one cannot be
// cancelled, and it stays authorised at the tax service too.
TEST_F(Cancelamento, PeloBotaoANotaComOcorrenciaDeDevolucaoFicaAutorizada) {
    SemEspera();
    const std::vector<std::string> chaves = Romaneio({Numero(21000), Numero(21001)});
    erp.Ui().AnswerAlways("Deseja realmente Cancelar esta(s) NFe(s)?", vcl::mrYes);
    erp.Ui().OnModal<TF_eDocNFeCancelamento>("TF_eDocNFeCancelamento", [&](TF_eDocNFeCancelamento& d) {
        erp.Ui().Type(d.MemoJustificativaCancelamento, "Erro no preço do produto faturado");
        erp.Ui().Click(d.B_OK);
    });
    const std::string saida = "SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 21001";
    std::string saidaAntes;
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Nfe(21000, "SITUACAO") + Nfe(21001, "SITUACAO"), "AA") << Log(t);
        saidaAntes = Valor(saida);
        erp.Exec("INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, "
                 "SEQUENCIAL_PEDIDO) VALUES (21001, 21001)");
        ASSERT_TRUE(erp.Ui().Click(t.btnCancela));
    });
    EXPECT_TRUE(erp.Ui().Shown("Nota fiscal [00021001] \rcontem Ocorrencia de Devolução não podendo ser cancelada!"));
    EXPECT_EQ(Nfe(21000, "SITUACAO"), "C");
    EXPECT_EQ(Nfe(21001, "SITUACAO"), "A");
    EXPECT_EQ(Valor(saida), saidaAntes);
    EXPECT_EQ(U_ControleTipoDocumento::lerRetornoCancelamento(f->spdNFe->ConsultarNF(chaves[1])).situacao, "100");
}

// "Novo Faturamento" of a note of the loading list shipped with the reader:
// "Transferir Expedição" moves its box to the new order at once. When the
// confirmed cancellation does not end with the note cancelled (refused for
// its live MDF-e, or not confirmed by the tax service) the note is still
// billed with that box, and the box goes back to its order; a cancelled
// note's box stays on the order that bills it again.
TEST_F(Cancelamento, ACaixaTransferidaVoltaQuandoANotaNaoTerminaCancelada) {
    erp.Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (21300, 21300, "
             "'PICANHA')");
    erp.Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, EXPEDIDO) VALUES (21390, 1, 0)");
    erp.Ui().AnswerAlways("Deseja realmente Cancelar esta(s) NFe(s)?", vcl::mrYes);
    erp.Ui().OnModal("TF_ExportacaoProdutosExpedidos", [](vcl::TCustomForm& t) { t.Close(); });
    const struct {
        const char* caso;
        std::function<void(const std::string& id)> preparo;
        const char* situacao;
        bool volta;
    } casos[] = {
        {"MDF-e autorizado",
         [&](const std::string& id) {
             erp.Exec("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, SITUACAO_MDFE) VALUES (" + id + ", 'A')");
             erp.Exec("INSERT INTO KORVA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_NOTA_FISCAL, ID_CTE) "
                      "VALUES (" + id + ", " + id + ", " + id + ", 0)");
         },
         "A", true},
        {"evento recusado",
         [&](const std::string& id) {
             erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET NUMERO_PROTOCOLO = '135000000000000' WHERE ID_NOTA_FISCAL = " +
                      id);
         },
         "P", true},
        {"cancelada", [](const std::string&) {}, "C", false},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const int nota = kId + n, destino = 21391 + n;
        const std::string id = std::to_string(nota), d = std::to_string(destino), lista = std::to_string(21380 + n);
        ++n;
        Autorizada(nota, 21270 + n);
        // Its order, billed on its own loading list, with the box read into it.
        erp.Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SITUACAO) VALUES (" + lista +
                 ", 1, 'F')");
        erp.Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                 "SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (" + id + ", " + id + ", 1, 21002, " + lista + ", 'F')");
        erp.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = " + lista + ", SEQUENCIAL_PEDIDO = " + id +
                 " WHERE SEQUENCIAL_NOTA_SAIDA = " + id);
        erp.Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                 "MODO_EMBARQUE, TIPO_UNIDADE_MEDIDA) VALUES (" + id + ", " + id + ", 21300, 'L', 'P')");
        erp.Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, "
                 "QUANTIDADE, PESO) VALUES (" + id + ", " + id + ", 'CX" + id + "', 1, 25)");
        // The order that is to bill the goods again, approved on another list.
        erp.Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                 "SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (" + d + ", " + d + ", 1, 21002, 21390, 'A')");
        erp.Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                 "TIPO_UNIDADE_MEDIDA) VALUES (" + d + ", " + d + ", 21300, 'P')");
        c.preparo(id);
        U_KORVA::LimpaClausulaIn(14);
        U_KORVA::InsereClausulaIn(14, double(21380 + n - 1));
        bool transferiu = false;
        erp.Ui().OnModal<TF_eDocNFeCancelamento>("TF_eDocNFeCancelamento", [&](TF_eDocNFeCancelamento& dlg) {
            erp.Ui().Click(dlg.rbNovoFaturamento);
            erp.Ui().Type(dlg.edtPedidoDestino, d);
            erp.Ui().Click(dlg.btnTransferirExpedicao);
            transferiu = dlg.chkRealizouTransferencia->Checked();
            erp.Ui().Type(dlg.MemoJustificativaCancelamento, "Pedido refaturado para outro cliente");
            erp.Ui().Click(dlg.B_OK);
        });
        Gerenciar([&](TF_eDoc_Nativo& t) {
            fiscaltest::AbreAbaRomaneio(t, 21380 + n - 1);  // the authorised note ticked
            ASSERT_TRUE(erp.Ui().Click(t.btnCancela));
        });
        EXPECT_TRUE(transferiu);
        EXPECT_EQ(Campo("SITUACAO", nota), c.situacao) << Log(*f);
        const std::string caixa = Valor("SELECT SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE "
                                        "ID_ITEM_PEDIDO_LOTE = " + id);
        EXPECT_EQ(caixa, c.volta ? id : d);
        // The new order invoices only a box it holds.
        EXPECT_EQ(Valor("SELECT NVL(QUANTIDADE_FATURAR, 0) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = " + d),
                  c.volta ? "0" : "25");
    }
}

// The print panel's cancellation: freeing the dialog reports it once more,
// unconfirmed, and the confirmed answer must still show the group.
TEST_F(Cancelamento, OCancelamentoIntegralConfirmadoMostraOGrupoDoCancelamento) {
    Autorizada(kId, 21258);
    erp.Ui().AnswerAlways("Deseja realmente Cancelar esta(s) Nota(s)?", vcl::mrYes);
    erp.Ui().AnswerAlways("Deseja realmente Cancelar esta(s) NFe(s)?", vcl::mrYes);
    erp.Ui().OnModal<TF_eDocNFeCancelamento>("TF_eDocNFeCancelamento", [&](TF_eDocNFeCancelamento& d) {
        erp.Ui().Type(d.MemoJustificativaCancelamento, "Erro no preço do produto faturado");
        erp.Ui().Click(d.B_OK);
    });
    erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& t) {
        EXPECT_FALSE(t.GroupCancelamento->Visible());
        t.BtnCancelaIntegralClick(nullptr);
        EXPECT_EQ(Campo("SITUACAO"), "C");
        EXPECT_TRUE(t.GroupCancelamento->Visible());
        EXPECT_EQ(t.GroupCancelamento->Height, 50);
        EXPECT_FALSE(t.PnlProtocolo->Visible());
        erp.Ui().CloseForm(&t);
    });
    f->gerenciarNFe(kId);
}

TEST_F(Cancelamento, CTeCanceladoPeloEventoConfirmaOCancelamentoDoBanco) {
    Preparar(*f->spdCTe);
    const std::string chave = edoc_test::ChaveCTe();
    const std::string resposta = f->spdCTe->EnviarCTSincrono(
        f->spdCTe->AssinarCT(f->spdCTe->GerarXMLporTX2(edoc_test::Texto(edoc_test::LinhasCTe()))));
    const std::string protocolo = TextoEntre(resposta, "<nProt>", "</nProt>");
    ASSERT_FALSE(protocolo.empty()) << resposta;
    erp.Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, CHAVE_ACESSO, NUMERO_PROTOCOLO) "
             "VALUES (21256, 1, 21256, 'A', '" + chave + "', '" + protocolo + "')");
    erp.Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, PARCELA, VALOR, SITUACAO) VALUES "
             "(21256, 1, 800, 'A')");
    erp.Exec("INSERT INTO KORVA_FIS.CTE_TITULO_RECEBER (ID_CTE, SEQUENCIAL_TITULO_RECEBER) VALUES (21256, 21256)");
    Confirmada();
    // A machine kept in UTC: the event still names the instant of its clock.
    fiscaltest::FusoDoProcesso zona("UTC");
    const std::time_t agora = std::time(nullptr);
    fiscaltest::FusoDoProcesso::FixaRelogio(agora);
    f->cancelarCTe(21256);
    EXPECT_EQ(TextoEntre(rtl::ReadFileText(Arquivo(chave + "-caneve.xml")), "<dhEvento>", "</dhEvento>"),
              fiscaltest::FusoDoProcesso::NoFuso(agora, -180));
    EXPECT_FALSE(Valor("SELECT DATA_CANCELAMENTO FROM KORVA_FIS.CTE WHERE ID_CTE = 21256").empty());
    EXPECT_EQ(Valor("SELECT SITUACAO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 21256"), "C");
    // The answer stored and the CT-e marked cancelled.
    EXPECT_EQ(Valor("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = 21256"), "C");
    EXPECT_FALSE(Valor("SELECT NUMERO_PROTOCOLO_CANCELAMENTO FROM KORVA_FIS.CTE WHERE ID_CTE = 21256").empty());
    EXPECT_NE(Valor("SELECT XML_CANCELAMENTO FROM KORVA_FIS.CTE WHERE ID_CTE = 21256").find("110111"), std::string::npos);

    // Cancelled already though the database says otherwise: the service
    // refuses the second event, its answer is raised and nothing changes.
    erp.Exec("UPDATE KORVA_FIS.CTE SET SITUACAO = 'A', DATA_CANCELAMENTO = NULL "
             "WHERE ID_CTE = 21256");
    erp.Ui().AnswerAlways("Ocorreu um erro durante o cancelamento da CTe", vcl::mrOk);
    EXPECT_THROW(f->cancelarCTe(21256), std::exception);
    EXPECT_TRUE(Valor("SELECT DATA_CANCELAMENTO FROM KORVA_FIS.CTE WHERE ID_CTE = 21256").empty());
    EXPECT_NE(f->RichProgresso->Lines.Text().find("Rejeição"), std::string::npos) << f->RichProgresso->Lines.Text();
}

// ---- voiding ----------------------------------------------------------------------------------

class Inutilizacao : public fiscaltest::NFeNativoTest {
protected:
    void SetUp() override {
        NFeNativoTest::SetUp();
        F_eDoc_Nativo = f;
        d = vcl::CreateForm<TF_Inutilizacao_eDoc>(f, F_Inutilizacao_eDoc);
        d->setarTipoInutilizacao(0);
    }
    void TearDown() override {
        if (F_Inutilizacao_eDoc) F_Inutilizacao_eDoc->Free();
        NFeNativoTest::TearDown();
    }
    // Types the entry as a person would and asks for the voiding.
    void Digitar(const std::string& serie, const std::string& ini, const std::string& fim, const std::string& motivo) {
        erp.Ui().Type(d->edtSerie, serie);
        erp.Ui().Type(d->edtFaixaInicial, ini);
        erp.Ui().Type(d->edtFaixaFinal, fim);
        erp.Ui().Type(d->memoMotivo, motivo);
        erp.Ui().AnswerTo("Deseja realmente Inutilizar", vcl::mrYes);
        erp.Ui().Click(d->B_Grava);
    }
    TF_Inutilizacao_eDoc* d = nullptr;
};

TEST_F(Inutilizacao, Codigo102GuardaProtocoloEXmlOutroCodigoNadaGuarda) {
    d->Show();
    Digitar("1", "21300", "21302", "Numeracao pulada na emissao");
    EXPECT_TRUE(erp.Ui().Shown("102 - Inutilização de número homologado")) << erp.Ui().Texts().back();
    auto linhas = erp.Rows("SELECT SERIE, NUMERO_INICIAL, NUMERO_FINAL, NUMERO_PROTOCOLO, INDICADOR_OPERACAO, XML, "
                           "USUARIO_CRIACAO FROM KORVA_MAT.INUTILIZACAO_NFE");
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0][0].AsString(), "1");
    EXPECT_EQ(linhas[0][1].AsInteger(), 21300);
    EXPECT_EQ(linhas[0][3].AsString().size(), 15u);
    EXPECT_EQ(linhas[0][4].AsInteger(), 1);
    EXPECT_NE(linhas[0][5].AsString().find("retInutNFe"), std::string::npos);
    EXPECT_EQ(d->Q_Inutilizacoes->RecordCount(), 1);

    // The same range again: the service refuses it with another code.
    erp.Ui().ClearLog();
    Digitar("1", "21301", "21301", "Numeracao pulada na emissao");
    EXPECT_TRUE(erp.Ui().Texts().back().rfind("256 - ", 0) == 0) << erp.Ui().Texts().back();
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.INUTILIZACAO_NFE").AsInteger(), 1);
}

TEST_F(Inutilizacao, ConferenciasDaEntrada) {
    d->Show();
    struct Caso {
        const char *serie, *ini, *fim, *motivo, *mensagem;
    };
    const Caso casos[] = {
        {"1", "", "5", "Motivo com mais de quinze", "O Campo faixa inicial deve ser preenchido!"},
        {"1", "5", "", "Motivo com mais de quinze", "O Campo faixa final deve ser preenchido!"},
        {"", "5", "6", "Motivo com mais de quinze", "O Campo Série deve ser preenchido!"},
        {"1", "7", "6", "Motivo com mais de quinze", "O campo faixa inicial não pode ser maior que o campo faixa final!"},
        {"1", "6", "6", "Quatorze letra", "O Campo motivo deve ser preenchido e ter mais de 15 caracteres!"},
        // the Enter that ends it is no character of the reason the service takes
        {"1", "6", "6", "Quatorze letra\n", "O Campo motivo deve ser preenchido e ter mais de 15 caracteres!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        d->FormShow(d);
        erp.Ui().ClearLog();
        Digitar(c.serie, c.ini, c.fim, c.motivo);
        EXPECT_TRUE(erp.Ui().Shown(c.mensagem)) << (erp.Ui().Texts().empty() ? "" : erp.Ui().Texts().back());
    }
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.INUTILIZACAO_NFE").AsInteger(), 0);
    // Exactly fifteen characters pass, and one number alone is voided.
    d->FormShow(d);
    Digitar("1", "21310", "21310", "Quinze letras!!");
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.INUTILIZACAO_NFE WHERE NUMERO_INICIAL = 21310 AND "
                         "NUMERO_FINAL = 21310").AsInteger(),
              1);
}

// The reason is counted as the voiding carries it, its line breaks folded
// into one blank: 14 so counted is the dialog's refusal, 15 go.
TEST_F(Inutilizacao, OMotivoContaComoAInutilizacaoOLeva) {
    d->Show();
    struct Caso {
        const char *ini, *digitado;
        bool vai;
    };
    const Caso casos[] = {
        {"21330", "Erro no\npedido", false},  // 15 in the memo, 14 sent
        {"21331", "Erro no\n\npedido", false},
        {"21332", "Erro no pedido \n", false},
        {"21333", "Erro no\npedido!", true},
        {"21334", "Erro no pedido!\n ", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        d->FormShow(d);
        erp.Ui().ClearLog();
        Digitar("1", c.ini, c.ini, c.digitado);
        EXPECT_EQ(erp.Ui().Shown("O Campo motivo deve ser preenchido e ter mais de 15 caracteres!"), !c.vai);
        EXPECT_EQ(erp.Ui().Shown("102 - Inutilização de número homologado"), c.vai)
            << ::testing::PrintToString(erp.Ui().Texts());
        EXPECT_EQ(Valor(std::string("SELECT COUNT(*) FROM KORVA_MAT.INUTILIZACAO_NFE WHERE NUMERO_INICIAL = ") + c.ini),
                  c.vai ? "1" : "0");
    }
}

// The reason is kept as typed up to 60 characters, the first 60 of a longer one.
TEST_F(Inutilizacao, OMotivoGuardaAte60Caracteres) {
    d->Show();
    const std::string sessenta = "Numeracao pulada por falha no sistema de emissao da filial 1";
    ASSERT_EQ(sessenta.size(), 60u);
    struct Caso {
        const char *ini, *digitado;
        std::string guardado;
    };
    const Caso casos[] = {
        {"21400", "Numeracao pulada por falha no sistema", "Numeracao pulada por falha no sistema"},
        {"21410", "Numeracao pulada por falha no sistema de emissao da filial 1 em janeiro", sessenta},
        // the Enter that ends it is no part of the reason
        {"21420", "Numeracao pulada por falha\n", "Numeracao pulada por falha"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        d->FormShow(d);
        erp.Ui().ClearLog();
        Digitar("1", c.ini, c.ini, c.digitado);
        EXPECT_TRUE(erp.Ui().Shown("102 - Inutilização de número homologado")) << erp.Ui().Texts().back();
        EXPECT_EQ(Valor(std::string("SELECT MOTIVO FROM KORVA_MAT.INUTILIZACAO_NFE WHERE NUMERO_INICIAL = ") + c.ini),
                  c.guardado);
    }
    // the list shows each value whole beside the reason
    d->FormShow(d);
    ASSERT_EQ(d->Q_Inutilizacoes->RecordCount(), 3);
    vcl::TDBGrid* g = d->DBGridInutilizacoes;
    int soma = 0;
    for (int i = 0; i < g->Columns.Count(); ++i) {
        vcl::TColumn* col = g->Columns[i];
        SCOPED_TRACE(col->FieldName);
        soma += col->Width;
        const std::string texto = d->Q_Inutilizacoes->FieldByName(col->FieldName).DisplayText();
        if (col->FieldName != "MOTIVO_FORMATADO") {
            EXPECT_GE(col->Width, vcl::GridBestFitWidth(g, col->Title.Caption(), {texto}));
        }
    }
    EXPECT_LE(soma, g->Width);
    EXPECT_GE(soma, g->Width - 60);
}

TEST_F(Inutilizacao, RespostasDoGerenciador) {
    // An accepted answer: the protocol before the first bar, the text after the first comma.
    d->Show();
    d->Q_inutilizacaoEdoc->Insert();
    d->Q_inutilizacaoEdoc->FieldByName("SERIE").SetAsString("1");
    d->Q_inutilizacaoEdoc->FieldByName("NUMERO_INICIAL").SetAsInteger(8);
    d->Q_inutilizacaoEdoc->FieldByName("NUMERO_FINAL").SetAsInteger(9);
    d->Q_inutilizacaoEdoc->FieldByName("MOTIVO").SetAsString("Numeracao pulada na emissao");
    d->Q_inutilizacaoEdoc->FieldByName("CODIGO_EMPRESA").SetAsInteger(1);
    d->validaRetornoInutilizacao("135260000012345|102|Inutilização de número homologado, série 1, números 8 a 9");
    EXPECT_EQ(U_Inutilizacao_eDoc::vProtocolo, "135260000012345");
    EXPECT_EQ(U_Inutilizacao_eDoc::vRetorno, " série 1, números 8 a 9");
    EXPECT_EQ(Valor("SELECT NUMERO_PROTOCOLO FROM KORVA_MAT.INUTILIZACAO_NFE"), "135260000012345");

    struct Caso {
        const char* resposta;
        const char* erro;  // nullptr: passes
    };
    const Caso casos[] = {
        {"1|102|Inutilização de número homologado", nullptr},
        {"EXCEPTION,EspdManNFeException,Rejeição: faixa já inutilizada |102|", "Rejeição: faixa já inutilizada |102|"},
        {"1|102|REJEICAO: serie invalida", "1|102|REJEICAO: serie invalida"},
        {"1|102|REJEIÇÃO: faixa já inutilizada", "1|102|REJEIÇÃO: faixa já inutilizada"},
        {"1|241|Um número da faixa já foi utilizado, série 1, números 5 a 6", " números 5 a 6"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        if (!c.erro) {
            EXPECT_NO_THROW(d->validaException(c.resposta));
            continue;
        }
        try {
            d->validaException(c.resposta);
            ADD_FAILURE() << "passou";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), c.erro);
        }
    }
}

}  // namespace

// ---- voiding through the document-manager server ---------------------------------------------------

#include "InutilizacoesDoServidor.h"
#include "ManagerFixture.h"

namespace {

class InutilizacaoManager : public mgrtest::ManagerTest {
protected:
    void SetUp() override {
        rtl::SetClock({});
        ManagerTest::SetUp();
        const std::string url = peer->Url("api");  // http://127.0.0.1:port
        const std::string porta = url.substr(url.rfind(':') + 1);
        erp.Exec(std::string("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, CGC, UF) VALUES (1, '") +
                 edoc_test::kCnpjEmitente + "', 'SP')");
        erp.Exec("INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, "
                 "EDOC_USUARIO, EDOC_SENHA) VALUES (1, 'M', '127.0.0.1', '" + porta + "', '" + mgrtest::kGrupo + "', '" +
                 mgrtest::kUsuario + "', '" + mgrtest::kSenha + "')");
        // An earlier voiding through the server: the list's row chooses the path.
        erp.Exec("INSERT INTO KORVA_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, CODIGO_EMPRESA, SERIE, NUMERO_INICIAL, "
                 "NUMERO_FINAL, MOTIVO, NUMERO_PROTOCOLO, DATA_CRIACAO) VALUES (21260, 1, '1', 21200, 21201, "
                 "'Numeracao pulada antes', '135260000000001', SYSDATE - 1)");
        d = vcl::CreateForm<TF_Inutilizacao_eDoc>(vcl::Application, F_Inutilizacao_eDoc);
        d->setarTipoInutilizacao(0);
        d->Show();
    }
    void TearDown() override {
        if (F_Inutilizacao_eDoc) F_Inutilizacao_eDoc->Free();
        ManagerTest::TearDown();
    }
    void Inutilizar(const std::string& ini, const std::string& fim, const std::string& motivo) {
        erp.Ui().Type(d->edtSerie, "1");
        erp.Ui().Type(d->edtFaixaInicial, ini);
        erp.Ui().Type(d->edtFaixaFinal, fim);
        erp.Ui().Type(d->memoMotivo, motivo);
        erp.Ui().AnswerTo("Deseja realmente Inutilizar", vcl::mrYes);
        erp.Ui().Click(d->B_Grava);
    }
    testsupport::ErpDatabase erp;
    TF_Inutilizacao_eDoc* d = nullptr;
};

TEST_F(InutilizacaoManager, AceitaSo102GuardandoOProtocoloDaResposta) {
    Inutilizar("21300", "21301", "Numeracao pulada & refeita");
    EXPECT_TRUE(erp.Ui().Shown(" números 21300 a 21301")) << erp.Ui().Texts().back();
    EXPECT_EQ(d->ServerURL, peer->Url("api"));
    const std::string protocolo =
        erp.Scalar("SELECT NUMERO_PROTOCOLO FROM KORVA_MAT.INUTILIZACAO_NFE WHERE NUMERO_INICIAL = 21300").AsString();
    EXPECT_EQ(protocolo.size(), 15u);
    EXPECT_EQ(protocolo, U_Inutilizacao_eDoc::vProtocolo);
    EXPECT_EQ(d->Q_Inutilizacoes->RecordCount(), 2);

    // The server refuses a range that overlaps: nothing is stored.
    Inutilizar("21301", "21302", "Numeracao pulada de novo");
    EXPECT_TRUE(erp.Ui().Shown("Problemas ao inutilizar faixa de numeração!\r")) << erp.Ui().Texts().back();
    EXPECT_NE(erp.Ui().Texts().back().find("Rejeição: Já existe pedido de inutilização"), std::string::npos);
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.INUTILIZACAO_NFE").AsInteger(), 2);
}


// The CT-e voiding dialog of a carrier whose CNPJ is the company's own.
class InutilizacaoCTe : public mgrtest::ManagerTest {
protected:
    // The server also serves a second carrier of the group.
    nlohmann::json Configuracao() override { return mgrtest::ComOutraEmpresa(ManagerTest::Configuracao(), kCnpjOutro); }
    static constexpr const char* kCnpjOutro = "11222333000181";
    void SetUp() override {
        rtl::SetClock({});
        // The server's database in a file, so the test can read what it took.
        Abrir(dir.Path() + "/manager.db");
        erp.Exec(std::string("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (1, "
                             "'FRIGORIFICO MODELO LTDA', '") + edoc_test::kCnpjEmitente + "', 'SP')");
        erp.Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (2, 'FILIAL NORTE', "
                 "'11222333000181', 'SP')");
        erp.Exec(mgrtest::ParametrosDoManager(*peer, 1));
        erp.Exec("INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO) VALUES (2, 'N')");
        erp.Exec(std::string("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ) VALUES "
                             "(21270, 2127, 'FRIGORIFICO MODELO LTDA', '") + edoc_test::kCnpjEmitente + "')");
        erp.Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, "
                 "GERAR_CONHECIMENTO_TRANSPORTE) VALUES (21270, 21270, 1)");
        d = vcl::CreateForm<TF_Inutilizacao_CTe>(vcl::Application, F_Inutilizacao_CTe);
        d->Show();
    }
    void TearDown() override {
        if (F_Inutilizacao_CTe) F_Inutilizacao_CTe->Free();
        ManagerTest::TearDown();
    }
    // The carrier's code, when given, is typed last and never left.
    void Inutilizar(const std::string& ini, const std::string& fim, const std::string& motivo,
                    const char* emitente = nullptr, const char* serie = "1") {
        erp.Ui().ClearLog();
        for (vcl::TCustomEdit* c : std::initializer_list<vcl::TCustomEdit*>{d->edtSerie, d->edtFaixaInicial,
                                                                            d->edtFaixaFinal, d->memoMotivo})
            c->SetText("");
        erp.Ui().Type(d->edtSerie, serie);
        erp.Ui().Type(d->edtFaixaInicial, ini);
        erp.Ui().Type(d->edtFaixaFinal, fim);
        erp.Ui().Type(d->memoMotivo, motivo);
        if (emitente) {
            d->edtEmitente->SetText("");
            erp.Ui().Type(d->edtEmitente, emitente);
        }
        erp.Ui().AnswerTo("Deseja realmente Inutilizar", vcl::mrYes);
        erp.Ui().Click(d->B_Grava);
    }
    int64_t Guardadas() { return erp.Scalar("SELECT COUNT(*) FROM KORVA_FIS.CTE_INUTILIZACAO").AsInteger(); }
    // The server's voidings, one "series/first/last/reason" line each.
    std::vector<std::string> NoServidor() {
        return fiscaltest::InutilizacoesDoServidor(dir.Path() + "/manager.db",
                                                   "serie || '/' || inicio || '/' || fim || '/' || justificativa");
    }
    testsupport::ErpDatabase erp;
    TF_Inutilizacao_CTe* d = nullptr;
};

TEST_F(InutilizacaoCTe, TheReasonReachesTheServerAsTyped) {
    // The marks a form would otherwise split, join or decode.
    const std::string motivo = "Numeracao pulada & falha: 50% + ação=fim";
    Inutilizar("21320", "21321", motivo);
    EXPECT_TRUE(erp.Ui().Shown("números 21320 a 21321")) << ::testing::PrintToString(erp.Ui().Texts());
    EXPECT_EQ(NoServidor(), std::vector<std::string>{"1/21320/21321/" + motivo});
    EXPECT_EQ(erp.Scalar("SELECT MOTIVO FROM KORVA_FIS.CTE_INUTILIZACAO").AsString(), motivo);
}

TEST_F(InutilizacaoCTe, VoidsARangeOfTheCompanysCarrierThroughTheServer) {
    EXPECT_EQ(d->Caption(), "Inutilização CTe");
    EXPECT_EQ(d->edtEmitente->Text(), "2127");
    EXPECT_EQ(d->lblEmitente->Caption(), "FRIGORIFICO MODELO LTDA");

    struct Caso {
        const char* ini;
        const char* fim;
        const char* motivo;
        const char* mensagem;
    };
    for (const Caso& c : {Caso{"", "10", "Numeracao pulada ok", "O Campo faixa inicial deve ser preenchido!"},
                          Caso{"10", "9", "Numeracao pulada ok", "O campo faixa inicial não pode ser maior"},
                          Caso{"10", "10", "Numeracao pula", "O Campo motivo deve ser preenchido e ter mais de 15"}}) {
        Inutilizar(c.ini, c.fim, c.motivo);
        EXPECT_TRUE(erp.Ui().Shown(c.mensagem)) << c.mensagem << ": " << ::testing::PrintToString(erp.Ui().Texts());
    }
    EXPECT_EQ(Guardadas(), 0);

    // Fifteen characters pass, equal numbers pass.
    Inutilizar("21300", "21300", "Numeracao pulad");
    EXPECT_TRUE(erp.Ui().Shown("Inutilização de número homologado, série 1, números 21300 a 21300"))
        << ::testing::PrintToString(erp.Ui().Texts());
    EXPECT_EQ(d->ServerURL, peer->Url("api"));
    EXPECT_EQ(U_Inutilizacao_CTe::vProtocolo.size(), 15u);
    EXPECT_EQ(erp.Scalar("SELECT NUMERO_PROTOCOLO || '/' || ID_ENTIDADE_EMIT || '/' || CODIGO_EMPRESA || '/' || MOTIVO "
                         "FROM KORVA_FIS.CTE_INUTILIZACAO")
                  .AsString(),
              U_Inutilizacao_CTe::vProtocolo + "/21270/1/Numeracao pulad");
    EXPECT_EQ(d->Q_Inutilizacoes->RecordCount(), 1);

    // The same range again: the server's text, nothing stored.
    d->edtEmitente->SetText("2127");
    d->edtEmitenteExit(d->edtEmitente);
    Inutilizar("21300", "21300", "Numeracao pulada de novo");
    ASSERT_EQ(erp.Ui().Texts().size(), 2u);
    EXPECT_EQ(erp.Ui().Texts()[1].rfind("Problemas ao inutilizar faixa de numeração!\r", 0), 0u);
    EXPECT_TRUE(erp.Ui().Shown("Rejeição: Já existe pedido de inutilização")) << erp.Ui().Texts()[1];
    EXPECT_EQ(Guardadas(), 1);

    // Without a carrier the voiding is refused.
    d->edtEmitente->SetText("");
    d->edtEmitenteExit(d->edtEmitente);
    Inutilizar("21301", "21301", "Numeracao pulada de novo");
    EXPECT_TRUE(erp.Ui().Shown("O Emitente deve ser preenchido!"));
}

// A voided range is taken: a new CT-e of the company's series is numbered
// after it, as the tax authority refuses a voided number; a range voided in
// another series leaves that numbering alone.
TEST_F(InutilizacaoCTe, TheNextCteOfTheSeriesIsNumberedAfterItsVoidedRanges) {
    erp.Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_CTE, IDENTIFICACAO_AMBIENTE_CTE, SERIE_CTE) "
             "VALUES (1, 1, 1, '1')");
    auto proximo = [&] { return erp.Scalar("SELECT KORVA_MAT.GERAR_NUMERO_CTE(1) FROM DUAL").AsInteger(); };
    ASSERT_EQ(proximo(), 1);
    Inutilizar("101", "105", "Numeracao pulada ok");
    ASSERT_EQ(Guardadas(), 1) << ::testing::PrintToString(erp.Ui().Texts());
    EXPECT_EQ(proximo(), 106);
    Inutilizar("200", "210", "Numeracao pulada ok", "2127", "2");
    ASSERT_EQ(Guardadas(), 2) << ::testing::PrintToString(erp.Ui().Texts());
    EXPECT_EQ(proximo(), 106);
}

// The carrier typed over the preset one and never left (the toolbar takes no
// focus): the range is voided for the carrier the box shows; an unknown code
// is refused as leaving the box would leave it, and nothing goes out.
TEST_F(InutilizacaoCTe, ACarrierTypedWithoutLeavingItsBoxIsTheOneVoided) {
    erp.Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ) VALUES "
             "(30500, 3050, 'TRANSPORTES OUTRO LTDA', '11.222.333/0001-81')");
    erp.Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, "
             "GERAR_CONHECIMENTO_TRANSPORTE) VALUES (30500, 30500, 1)");
    ASSERT_EQ(d->edtEmitente->Text(), "2127");
    Inutilizar("21330", "21331", "Numeracao pulada ok", "9999");
    EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>({"Deseja realmente Inutilizar essa faixa de numeração?",
                                                          "O Emitente deve ser preenchido!"}));
    Inutilizar("21330", "21331", "Numeracao pulada ok", "3050");
    EXPECT_TRUE(erp.Ui().Shown("números 21330 a 21331")) << ::testing::PrintToString(erp.Ui().Texts());
    EXPECT_EQ(d->lblEmitente->Caption(), "TRANSPORTES OUTRO LTDA");
    EXPECT_EQ(fiscaltest::InutilizacoesDoServidor(dir.Path() + "/manager.db", "cnpj || '/' || inicio"),
              std::vector<std::string>{std::string(kCnpjOutro) + "/21330"});
    EXPECT_EQ(erp.Scalar("SELECT ID_ENTIDADE_EMIT FROM KORVA_FIS.CTE_INUTILIZACAO").AsInteger(), 30500);
}

// Its notice alone, after the question: no "Problemas ao inutilizar" around it.
TEST_F(InutilizacaoCTe, CompanyOutsideTheServerOrWithoutParametersGetsItsNoticeAloneAndNoDefaultCarrier) {
    d->DBLookupComboBox1->SetKeyValue(rtl::Variant(2));
    d->DBLookupComboBox1CloseUp(d->DBLookupComboBox1);
    EXPECT_EQ(U_Inutilizacao_CTe::vEmitenteDefault, 0);
    struct Caso {
        const char* antes;  // what the company lacks besides the server
        const char* aviso;
    };
    for (const Caso& c :
         {Caso{nullptr,
               "A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para ambientes de produção o "
               "serviço de Inutilização de CT-e será desativado pela SEFAZ conforme Norma Técnica 2023.001"},
          Caso{"DELETE FROM KORVA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 2",
               "Parâmetros não cadastrados para empresa 2! Por Favor verifique!"}}) {
        if (c.antes) erp.Exec(c.antes);
        Inutilizar("21310", "21311", "Numeracao pulada ok");
        ASSERT_EQ(erp.Ui().Texts().size(), 2u) << ::testing::PrintToString(erp.Ui().Texts());
        EXPECT_EQ(erp.Ui().Texts()[1], c.aviso);
    }
    EXPECT_EQ(Guardadas(), 0);
}

}  // namespace
