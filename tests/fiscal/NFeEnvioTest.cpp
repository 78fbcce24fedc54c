// The NF-e of a loading list sent by the native manager to the local tax
// services: the batch polled to its receipt, the single NF-e answered at
// once, the receipt still in processing resolved later, the EPEC event, the
// denied and the rejected NF-e; the answers' normalisation; the e-mail per
// billing address and the XML export.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "ManagerFixture.h"
#include "NFeEnvioFixture.h"
#include "Retransmissor.h"
#include "ServidorSmtp.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "Entregues.h"
#include "edoc/Components.h"
#include "edoc/Signature.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_Comum.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/U_KORVA.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace {

using fiscaltest::TNotaTeste;
using U_KORVA::TRetornoManager;

class NFeEnvio : public fiscaltest::NFeNativoTest {
protected:
    void SetUp() override {
        NFeNativoTest::SetUp();
        SemEspera();
    }
    // The customer's two billing addresses, in the order they are mailed.
    void EnderecosDeCobranca() {
        erp.Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
                 "(21001, 21002, 'compras@cliente.com.br', 'FA')");
        erp.Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
                 "(21002, 21002, 'financeiro@cliente.com.br', 'FA')");
    }
    // The NF-e of a loading list under the note in force, to be mailed
    // through `smtp` to the customer's billing addresses; their keys.
    std::vector<std::string> RomaneioComCorreio(edoc_test::TServidorSmtp& smtp,
                                                std::vector<fiscaltest::TNotaTeste> notas) {
        Vigente2025001();
        std::vector<std::string> chaves = Romaneio(std::move(notas));
        CorreioNoServidor(smtp);
        EnderecosDeCobranca();
        return chaves;
    }
    // The NF-e keeps its authorised document: the schema's nfeProc, with the
    // protocol it was given.
    void GuardaONFeProc(int id) {
        const std::string xml = Nfe(id, "ARQUIVO_NFE");
        EXPECT_NE(xml.find("<nProt>" + Nfe(id, "NUMERO_PROTOCOLO") + "</nProt>"), std::string::npos)
            << id << " " << xml.substr(0, 300);
        EXPECT_EQ(mgrtest::Validar(xml, "nfe_4.00/procNFe_v4.00.xsd"), "") << id;
    }
    // A denied NF-e keeps what the service keeps of it: the nfeProc with the
    // denial's protocol under `cStat`, and that protocol's number.
    void GuardaONFeProcDenegado(int id, const std::string& cStat) {
        EXPECT_EQ(Nfe(id, "LENGTH(NUMERO_PROTOCOLO)"), "15") << id;
        GuardaONFeProc(id);
        EXPECT_NE(Nfe(id, "ARQUIVO_NFE").find("<cStat>" + cStat + "</cStat>"), std::string::npos) << id;
    }
    // The contingency modes need their reason; the mode change is confirmed.
    void ComMotivoDeContingencia() {
        erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET EDOC_MOTIVOS_CONTINGENCIA = 'Sefaz fora do ar no estado'");
        erp.Ui().AnswerAlways("Deseja realmente mudar o Modo de Transmissão?", vcl::mrYes);
    }
    void NoModo(TF_eDoc_Nativo& t, const char* modo) {
        ASSERT_TRUE(erp.Ui().Select(t.comboModo, modo));
        ASSERT_TRUE(erp.Ui().Select(t.ComboBoxMotivoContingencia, "Sefaz fora do ar no estado"));
    }
    // Sent in EPEC: only the events went, the NF-e wait in processing.
    void EnviadasEmEpec(TF_eDoc_Nativo& t, std::initializer_list<int> ids) {
        NoModo(t, "EPEC");
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        EXPECT_NE(Log(t).find("Finalizada transmissao EPEC"), std::string::npos) << Log(t);
        for (int id : ids) {
            EXPECT_EQ(Nfe(id, "SITUACAO"), "P") << id;
            EXPECT_EQ(Nfe(id, "FORMA_EMISSAO"), "4") << id;
            EXPECT_EQ(Nfe(id, "CONTINGENCIA_JUSTIFICATIVA"), "Sefaz fora do ar no estado") << id;
            EXPECT_EQ(Nfe(id, "SUBSTR(CHAVE_ACESSO, 35, 1)"), "4") << "the key follows the emission form";
            EXPECT_EQ(Nfe(id, "NUMERO_RECIBO"), "") << id;
            // Its signed XML alone, valid, for the contingency DANFE.
            const std::string xml = Nfe(id, "ARQUIVO_NFE");
            EXPECT_EQ(xml.find("<nfeProc"), std::string::npos) << id;
            EXPECT_NE(xml.find("<Signature"), std::string::npos) << id;
            EXPECT_NE(xml.find("Id=\"NFe" + Nfe(id, "CHAVE_ACESSO") + "\""), std::string::npos) << id;
            EXPECT_EQ(mgrtest::Validar(xml, "nfe_4.00/nfe_v4.00.xsd"), "") << id;
        }
    }
    // Each case of the table on one more invoice, numbered from 21000, of a
    // loading list in contingency, the list handed to that case's manager.
    template <class Caso, size_t N, class Acao>
    void CadaCasoNaLista(const Caso (&casos)[N], Acao caso) {
        Romaneio({});
        ComMotivoDeContingencia();
        int id = 21000;
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.caso);
            NaLista(Numero(id));
            U_KORVA::LimpaClausulaIn(14);
            U_KORVA::InsereClausulaIn(14, 21100.0);
            caso(c, id++);
        }
    }
    // The program ended and was started again: a new manager whose
    // components know nothing of the sends before.
    void Reiniciar() {
        f->Free();
        f = dynamic_cast<TF_eDoc_Nativo*>(U_ControleTipoDocumento::criarTelaEdoc(0, 1));
        ASSERT_NE(f, nullptr);
        Preparar(*f->spdNFe);
        f->lblAmbiente->SetCaption("Homologação");
        SemEspera();
    }
    // The non-empty lines of the log in the failure colour.
    static std::vector<std::string> Vermelhas(TF_eDoc_Nativo& t) {
        std::vector<std::string> r;
        for (int i = 0; i < t.RichProgresso->Lines.Count(); ++i)
            if (t.RichProgresso->LineAttributes(i).Color == U_eDoc_Comum::kCorFalha && !t.RichProgresso->Lines[i].empty())
                r.push_back(t.RichProgresso->Lines[i]);
        return r;
    }
};

TEST_F(NFeEnvio, ABatchIsPolledToItsReceiptAndEachAnswerSettlesItsNFe) {
    // The note of 2025 in force: three NF-e still go as a batch.
    Vigente2025001();
    const std::vector<std::string> chaves = Romaneio({Numero(21000), Numero(21001), Numero(21002)});
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET CNPJ_CPF_DEST = '11222333000181' WHERE ID_NOTA_FISCAL = 21001");
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET CNPJ_CPF_DEST = '99888777000166' WHERE ID_NOTA_FISCAL = 21002");
    // Created a day before the others: the selection goes by creation before the number.
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET DATA_CRIACAO = DATA_CRIACAO - 1 WHERE ID_NOTA_FISCAL = 21002");
    peer_->Restringir("11222333000181", 110);
    peer_->Restringir("99888777000166", 233);
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        const std::string log = Log(t);
        for (const char* linha : {"Montando lote de envio NFe...", "NFe 21000 adicionado ao lote.",
                                  "NFe 21002 adicionado ao lote.", "Enviando Lote...aguardando retorno da SEFAZ",
                                  "Processando retorno...", "NFe: 000021000 : Autorizado o uso da NF-e",
                                  "NFe: 000021001 : Código 110  Uso Denegado",
                                  "NFe: 000021002 : Código 233  Rejeição: IE do destinatário não cadastrada"})
            EXPECT_NE(log.find(linha), std::string::npos) << linha << "\n" << log;
        EXPECT_LT(log.find("NFe 21002 adicionado ao lote."), log.find("NFe 21000 adicionado ao lote.")) << log;
        EXPECT_LT(log.find("NFe 21000 adicionado ao lote."), log.find("NFe 21001 adicionado ao lote.")) << log;
        EXPECT_TRUE(t.btnEnvia->Enabled());
        // The marks come back on the reopened list.
        EXPECT_TRUE(t.Q_Romaneio->Locate("ID_NOTA_FISCAL", rtl::Variant(21000.0)));
        EXPECT_EQ(t.Q_Romaneio->FieldByName("SEL").AsInteger(), 1);
    });
    EXPECT_EQ(Nfe(21000, "SITUACAO"), "A");
    EXPECT_EQ(Nfe(21000, "LENGTH(NUMERO_PROTOCOLO)"), "15");
    EXPECT_FALSE(Nfe(21000, "DATA_AUTORIZACAO").empty());
    EXPECT_EQ(Nfe(21000, "USUARIO_TRANSMISSAO"), Valor("SELECT USER FROM DUAL"));
    const std::string recibo = Nfe(21000, "NUMERO_RECIBO");
    EXPECT_EQ(recibo.size(), 15u);
    EXPECT_NE(recibo, Nfe(21000, "NUMERO_PROTOCOLO")) << "a batch receipt, not the protocol of a synchronous answer";
    EXPECT_NE(Nfe(21000, "ARQUIVO_NFE").find("<nfeProc"), std::string::npos);
    EXPECT_NE(Nfe(21000, "ARQUIVO_NFE").find(chaves[0]), std::string::npos);
    EXPECT_EQ(Nfe(21000, "ARQUIVO_TX2").rfind("INCLUIR", 0), 0u);
    // Denied: the database's denial of the NF-e and its outbound note.
    EXPECT_EQ(Nfe(21001, "SITUACAO"), "G");
    EXPECT_EQ(Valor("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 21001"), "R");
    EXPECT_EQ(Nfe(21001, "NUMERO_RECIBO"), recibo);
    GuardaONFeProcDenegado(21001, "110");
    // Rejected: back in typing, in normal emission, with no XML.
    EXPECT_EQ(Nfe(21002, "SITUACAO"), "D");
    EXPECT_EQ(Nfe(21002, "FORMA_EMISSAO"), "1");
    EXPECT_EQ(Nfe(21002, "ARQUIVO_NFE"), "");
}

TEST_F(NFeEnvio, OneNFeGoesSynchronouslyAndItsStatusSettlesIt) {
    Vigente2025001();
    const std::vector<std::string> chaves = Romaneio({Numero(21000)});
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        // The answer came with the batch; the NF-e was asked for its status.
        const std::string log = Log(t);
        EXPECT_NE(log.find("Consultando NFe ..."), std::string::npos) << log;
        EXPECT_NE(log.find("NFe: 000021000 : Autorizado o uso da NF-e"), std::string::npos) << log;
        EXPECT_EQ(Nfe(21000, "SITUACAO"), "A");
        EXPECT_EQ(Nfe(21000, "NUMERO_RECIBO"), Nfe(21000, "NUMERO_PROTOCOLO")) << "a synchronous answer has no receipt";
        EXPECT_NE(Nfe(21000, "ARQUIVO_NFE").find("<nfeProc"), std::string::npos);

        // Cancelled at the tax service while the record was left in processing:
        // the resolve records the cancellation.
        t.spdNFe->CancelarNFeEvento(chaves[0], Nfe(21000, "NUMERO_PROTOCOLO"), "Cancelamento por erro de digitacao",
                                    edoc_test::Agora(), 1, "-03:00");
        erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 21000");
        erp.Exec("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1");
        t.Q_Romaneio->Close();
        t.Q_Romaneio->Open();
        ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
    });
    EXPECT_EQ(Nfe(21000, "SITUACAO"), "C");
    EXPECT_EQ(Nfe(21000, "LENGTH(NUMERO_PROTOCOLO_CANCELAMENTO)"), "15");
    EXPECT_NE(Nfe(21000, "XML_CANCELAMENTO").find("<procEventoNFe"), std::string::npos);
    EXPECT_EQ(Valor("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 21000"), "C");
}

// A single NF-e sent synchronously whose protocol is no rejection is
// settled by the service's status, as an authorised one is: a duplicate
// (204: an earlier transmission of it got through) ends authorised, a denial
// of the recipient (302) denied, an authorisation out of time (150)
// authorised; none goes back to typing. An authorised one keeps the nfeProc
// the status query brings, the duplicate too.
TEST_F(NFeEnvio, ASynchronousProtocolThatIsNoRejectionIsSettledByTheServicesStatus) {
    Vigente2025001();
    const std::string autorizado = "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>";
    const std::string denegado = "<cStat>110</cStat><xMotivo>Uso Denegado</xMotivo>";
    const struct {
        const char* caso;
        int id;
        const char* destinatario;  // under the service's restriction 110
        bool duplicada;            // the send's answer without a protocol of its own
        std::string de, para;
        std::string situacao;
    } casos[] = {
        {"duplicate", 21000, nullptr, true, autorizado,
         "<cStat>204</cStat><xMotivo>Rejeição: Duplicidade de NF-e</xMotivo>", "A"},
        {"denied", 21001, "11222333000181", false, denegado,
         "<cStat>302</cStat><xMotivo>Uso Denegado: Irregularidade fiscal do destinatário</xMotivo>", "G"},
        {"out of time", 21002, nullptr, false, autorizado,
         "<cStat>150</cStat><xMotivo>Autorizado o uso da NF-e, autorização fora de prazo</xMotivo>", "A"},
    };
    Romaneio({});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        NaLista(Numero(c.id));
        if (c.destinatario) {
            erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET CNPJ_CPF_DEST = '" + std::string(c.destinatario) +
                     "' WHERE ID_NOTA_FISCAL = " + std::to_string(c.id));
            peer_->Restringir(c.destinatario, 110);
        }
        edoc_test::TRetransmissor sefaz(*peer_, Pasta(), [&](const std::string& caminho, std::string resposta) {
            if (c.duplicada) {
                if (caminho.find("NFeAutorizacao") == std::string::npos) return resposta;
                for (const std::string tag : {"nProt", "digVal"}) {
                    const size_t de = resposta.find("<" + tag + ">"), ate = resposta.find("</" + tag + ">");
                    if (de != std::string::npos && ate != std::string::npos)
                        resposta.erase(de, ate + tag.size() + 3 - de);
                }
            }
            return rtl::StringReplace(resposta, c.de, c.para, rtl::rfReplaceAll);
        });
        U_KORVA::LimpaClausulaIn(14);
        U_KORVA::InsereClausulaIn(14, 21100.0);
        Gerenciar([&](TF_eDoc_Nativo& t) {
            sefaz.Apontar(*t.spdNFe);
            ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
            EXPECT_NE(Log(t).find("Consultando NFe ..."), std::string::npos) << Log(t);
        });
        EXPECT_EQ(Nfe(c.id, "SITUACAO"), c.situacao);
        EXPECT_EQ(Nfe(c.id, "FORMA_EMISSAO"), "1");
        if (c.situacao == "A") {
            EXPECT_EQ(Nfe(c.id, "LENGTH(NUMERO_PROTOCOLO)"), "15");
            EXPECT_FALSE(Nfe(c.id, "DATA_AUTORIZACAO").empty());
            GuardaONFeProc(c.id);
        } else {
            EXPECT_EQ(Valor("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                            std::to_string(c.id)),
                      "R");
        }
    }
}

// Today's usual denials (301, 302, 303: the issuer's or the recipient's tax
// irregularity, a recipient not allowed in the state) are denials with their
// protocol, as 110 is: the NF-e ends denied with its number spent, and its
// status answers the same code.
TEST_F(NFeEnvio, AnNFeDeniedForTheRecipientsIrregularityEndsDeniedUnderThatCode) {
    Vigente2025001();
    const std::vector<std::string> chaves = Romaneio({Numero(21000)});
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET CNPJ_CPF_DEST = '11222333000181' WHERE ID_NOTA_FISCAL = 21000");
    peer_->Restringir("11222333000181", 302);
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        EXPECT_NE(Log(t).find("NFe: 000021000 : Código 302  Uso Denegado: Irregularidade fiscal do destinatário"),
                  std::string::npos)
            << Log(t);
        const std::string consulta = t.spdNFe->ConsultarNF(chaves[0]);
        EXPECT_NE(consulta.find("<cStat>302</cStat>"), std::string::npos) << consulta;
        EXPECT_NE(consulta.find("<nProt>"), std::string::npos) << consulta;
    });
    EXPECT_EQ(Nfe(21000, "SITUACAO"), "G");
    EXPECT_EQ(Valor("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 21000"), "R");
    GuardaONFeProcDenegado(21000, "302");
}

// The same denial on the manager-server screen keeps the same: the server's
// nfeProc and the denial's protocol number.
TEST_F(NFeEnvio, AnNFeTheServerScreenSendsAndTheServiceDeniesKeepsItsNFeProcAndProtocol) {
    Romaneio({Numero(21000)});
    fiscaltest::ServidorManager servidor;
    NoServidorManager(servidor);
    servidor.peer->RejeitarProximo("302", "Uso Denegado: Irregularidade fiscal do destinatário");
    NaTelaDoServidor(&TF_eDoc::gerenciarRomaneio, [&](TF_eDoc& t) { EXPECT_TRUE(erp.Ui().Click(t.btnEnvia)); });
    servidor.TearDown();
    EXPECT_EQ(Nfe(21000, "SITUACAO"), "G");
    GuardaONFeProcDenegado(21000, "302");
}

// The NF-e sent again stores the authorised file of its own key: a receipt
// answer naming another NF-e's key, or a key that climbs out of the folder,
// does not pick the file stored as this NF-e's XML.
TEST_F(NFeEnvio, TheResentNFeStoresTheFileOfItsOwnKeyWhateverKeyTheReceiptNames) {
    const std::vector<std::string> chaves = Romaneio({Numero(21000), Numero(21001), Numero(21002)});
    TRetornoManager r;
    f->enviarNFe(21000, r);
    ASSERT_NE(Nfe(21000, "ARQUIVO_NFE").find("<chNFe>" + chaves[0] + "</chNFe>"), std::string::npos) << Log(*f);
    rtl::WriteFileText(Pasta() + "fora-nfe.xml", rtl::ReadFileText(Arquivo(chaves[0] + "-nfe.xml")));
    const std::vector<std::pair<int, std::string>> casos = {{21001, chaves[0]}, {21002, "../fora"}};
    for (const auto& [id, chaveNaResposta] : casos) {
        SCOPED_TRACE(chaveNaResposta);
        const std::string propria = chaves[id - 21000];
        edoc_test::TRetransmissor sefaz(*peer_, Pasta(), [&](const std::string& caminho, std::string resposta) {
            if (caminho.find("NFeRetAutorizacao") == std::string::npos) return resposta;
            for (size_t i = resposta.find(propria); i != std::string::npos;
                 i = resposta.find(propria, i + chaveNaResposta.size()))
                resposta.replace(i, propria.size(), chaveNaResposta);
            return resposta;
        });
        sefaz.Apontar(*f->spdNFe);
        f->enviarNFe(id, r);
        EXPECT_EQ(Nfe(id, "ARQUIVO_NFE").find(chaves[0]), std::string::npos) << Log(*f);
    }
}

// The NF-e sent again is settled only by its own protocol of a processed
// receipt: a receipt still in processing, or one answering another NF-e's
// key, leaves it in processing and the other NF-e as it was.
TEST_F(NFeEnvio, TheResentNFeStaysInProcessingUntilAProcessedReceiptAnswersItsOwnKey) {
    const std::vector<std::string> chaves = Romaneio({Numero(21000), Numero(21001)});
    const struct {
        const char* caso;
        int enviada, outra;
        bool emProcessamento;
    } casos[] = {{"receipt in processing", 21000, 21001, true}, {"another NF-e's key", 21001, 21000, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        f->RichProgresso->Lines.Clear();
        const std::string situacaoDaOutra = Nfe(c.outra, "SITUACAO");
        peer_->SetPollsProcessamento(c.emProcessamento ? 1 : 0);
        edoc_test::TRetransmissor sefaz(*peer_, Pasta(), [&](const std::string& caminho, std::string resposta) {
            if (c.emProcessamento || caminho.find("NFeRetAutorizacao") == std::string::npos) return resposta;
            return rtl::StringReplace(resposta, chaves[c.enviada - 21000], chaves[c.outra - 21000], rtl::rfReplaceAll);
        });
        sefaz.Apontar(*f->spdNFe);
        TRetornoManager r;
        EXPECT_NO_THROW(f->enviarNFe(c.enviada, r)) << Log(*f);
        EXPECT_EQ(Nfe(c.enviada, "SITUACAO"), "P") << Log(*f);
        EXPECT_EQ(Nfe(c.enviada, "NUMERO_PROTOCOLO"), "") << Log(*f);
        EXPECT_EQ(Nfe(c.outra, "SITUACAO"), situacaoDaOutra) << Log(*f);
        EXPECT_EQ(Nfe(c.outra, "NUMERO_PROTOCOLO"), "") << Log(*f);
        if (c.emProcessamento) {
            EXPECT_NE(Log(*f).find("Lote em processamento"), std::string::npos) << Log(*f);
        }
    }
}

// The NF-e sent again, its receipt query failing: it keeps the batch's
// receipt number, the failure is its one red line, nothing is raised, and
// the resolve settles it by that receipt.
TEST_F(NFeEnvio, AResentNFeWhoseReceiptCannotBeReadKeepsTheReceiptNumberAndIsARedLine) {
    Romaneio({Numero(21000)});
    peer_->AddSwitch({"", "NFeRetAutorizacao", 500, 1, 0, "Erro interno do autorizador"});
    TRetornoManager r;
    EXPECT_NO_THROW(f->enviarNFe(21000, r)) << Log(*f);
    const std::string log = Log(*f);
    const std::vector<std::string> vermelhas = Vermelhas(*f);
    ASSERT_EQ(vermelhas.size(), 1u) << log;
    EXPECT_NE(vermelhas[0].find("Erro interno do autorizador"), std::string::npos) << vermelhas[0];
    EXPECT_LT(log.find("Processando retorno..."), log.find(vermelhas[0])) << log;
    EXPECT_EQ(Nfe(21000, "SITUACAO"), "P");
    EXPECT_EQ(Nfe(21000, "NUMERO_RECIBO").size(), 15u) << log;
    Gerenciar([&](TF_eDoc_Nativo& t) { ASSERT_TRUE(erp.Ui().Click(t.btnResolve)); });
    EXPECT_EQ(Nfe(21000, "SITUACAO"), "A");
    GuardaONFeProc(21000);
}

// A status answer naming another NF-e's key is refused by the resolve, in
// red with both keys; the NF-e queried stays in processing.
TEST_F(NFeEnvio, TheResolveRefusesAStatusAnswerOfAnotherKey) {
    const std::vector<std::string> chaves = Romaneio({Numero(21000), Numero(21001)});
    peer_->SetPollsProcessamento(1);
    TRetornoManager r;
    for (int id : {21000, 21001}) {
        f->enviarNFe(id, r);
        ASSERT_EQ(Nfe(id, "SITUACAO"), "P") << Log(*f);
    }
    edoc_test::TRetransmissor sefaz(*peer_, Pasta(), [&](const std::string& caminho, std::string resposta) {
        if (caminho.find("NFeConsultaProtocolo") == std::string::npos || resposta.find(chaves[1]) == std::string::npos)
            return resposta;
        return rtl::StringReplace(resposta, chaves[1], chaves[0], rtl::rfReplaceAll);
    });
    Gerenciar([&](TF_eDoc_Nativo& t) {
        sefaz.Apontar(*t.spdNFe);
        t.Q_Romaneio->Close();
        t.Q_Romaneio->Open();
        ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
        const std::string log = Log(t);
        const size_t recusa = log.find(chaves[0] + " e não da chave consultada " + chaves[1]);
        EXPECT_NE(recusa, std::string::npos) << log;
    });
    EXPECT_EQ(Nfe(21000, "SITUACAO"), "A");
    EXPECT_EQ(Nfe(21001, "SITUACAO"), "P");
    EXPECT_EQ(Nfe(21001, "NUMERO_PROTOCOLO"), "");
    EXPECT_EQ(Nfe(21001, "DATA_AUTORIZACAO"), "");
}

// The status answers that speak of the service or of the query, not of the
// NF-e (the service paused, its failure, the query's certificate refused),
// and those that find the number there under another key or numeric code
// (used, perhaps authorised): the NF-e sent stays in processing with its
// form and receipt, the answer is its red line, and a resolve once the
// service answers settles it.
TEST_F(NFeEnvio, AStatusAnswerAboutTheServiceLeavesTheSentNFeInProcessing) {
    Romaneio({Numero(21000)});
    peer_->SetPollsProcessamento(1);
    TRetornoManager r;
    f->enviarNFe(21000, r);
    ASSERT_EQ(Nfe(21000, "SITUACAO"), "P") << Log(*f);
    const std::string recibo = Nfe(21000, "NUMERO_RECIBO"), forma = Nfe(21000, "FORMA_EMISSAO");
    const struct {
        const char *cStat, *xMotivo;
    } casos[] = {{"108", "Serviço Paralisado Momentaneamente (curto prazo)"},
                 {"999", "Rejeição: Erro não catalogado"},
                 {"280", "Rejeição: Certificado Transmissor inválido"},
                 {"562", "Rejeição: Código Numérico informado na Chave de Acesso difere do Código Numérico da NF-e"},
                 {"613", "Rejeição: Chave de Acesso difere da existente em BD"}};
    Gerenciar([&](TF_eDoc_Nativo& t) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.cStat);
            t.Q_Romaneio->Close();
            t.Q_Romaneio->Open();
            edoc_test::TRetransmissor sefaz(*peer_, Pasta(), [&](const std::string& caminho, std::string resposta) {
                if (caminho.find("NFeConsultaProtocolo") == std::string::npos) return resposta;
                return edoc_test::SemODocumento(resposta, "protNFe", c.cStat, c.xMotivo);
            });
            sefaz.Durante(*t.spdNFe, [&] { EXPECT_TRUE(erp.Ui().Click(t.btnResolve)); });
            const std::vector<std::string> vermelhas = Vermelhas(t);
            EXPECT_TRUE(std::any_of(vermelhas.begin(), vermelhas.end(), [&](const std::string& l) {
                return l.find(c.cStat) != std::string::npos && l.find(c.xMotivo) != std::string::npos;
            })) << Log(t);
            EXPECT_EQ(Nfe(21000, "SITUACAO"), "P");
            EXPECT_EQ(Nfe(21000, "FORMA_EMISSAO"), forma);
            EXPECT_EQ(Nfe(21000, "NUMERO_RECIBO"), recibo);
            EXPECT_EQ(Nfe(21000, "NUMERO_PROTOCOLO"), "");
        }
        EXPECT_TRUE(erp.Ui().Click(t.btnResolve));
    });
    EXPECT_EQ(Nfe(21000, "SITUACAO"), "A");
    EXPECT_EQ(Nfe(21000, "LENGTH(NUMERO_PROTOCOLO)"), "15");
    GuardaONFeProc(21000);
}

// A status answer that refuses the key itself as one the service never
// authorised (its check digit wrong) sends the NF-e sent under it back to
// typing in the normal form, as a key the service does not know does.
TEST_F(NFeEnvio, AStatusAnswerRefusingTheKeyItselfSendsTheSentNFeBackToTyping) {
    const struct {
        int id;
        const char *cStat, *xMotivo;
    } casos[] = {{21000, "236", "Rejeição: Chave de Acesso com dígito verificador inválido"}};
    Romaneio({Numero(21000)});
    for (const auto& c : casos) {
        peer_->SetPollsProcessamento(1);
        TRetornoManager r;
        f->enviarNFe(c.id, r);
        ASSERT_EQ(Nfe(c.id, "SITUACAO"), "P") << Log(*f);
    }
    Gerenciar([&](TF_eDoc_Nativo& t) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.cStat);
            t.Q_Romaneio->Close();
            t.Q_Romaneio->Open();
            for (const auto& outro : casos)
                if (outro.id != c.id) DesmarcaNaLista(t, outro.id);
            edoc_test::TRetransmissor sefaz(*peer_, Pasta(), [&](const std::string& caminho, std::string resposta) {
                if (caminho.find("NFeConsultaProtocolo") == std::string::npos) return resposta;
                return edoc_test::SemODocumento(resposta, "protNFe", c.cStat, c.xMotivo);
            });
            sefaz.Durante(*t.spdNFe, [&] { EXPECT_TRUE(erp.Ui().Click(t.btnResolve)); });
            EXPECT_EQ(Nfe(c.id, "SITUACAO"), "D");
            EXPECT_EQ(Nfe(c.id, "FORMA_EMISSAO"), "1");
            EXPECT_EQ(Nfe(c.id, "NUMERO_PROTOCOLO"), "");
        }
    });
}

// The authorised file cannot be left in the XML folder (its parent is a
// file): the NF-e is authorised with its protocol all the same and the
// failed copy is a red line.
TEST_F(NFeEnvio, AnAuthorisedFileThatCannotBeWrittenLeavesTheProtocolRecordedAndIsARedLine) {
    Romaneio({Numero(21000)});
    rtl::WriteFileText(Pasta() + "arquivo", "");
    f->spdNFe->DiretorioXmlDestinatario = Pasta() + "arquivo/xml";
    TRetornoManager r;
    EXPECT_NO_THROW(f->enviarNFe(21000, r)) << Log(*f);
    EXPECT_EQ(Nfe(21000, "SITUACAO"), "A") << Log(*f);
    EXPECT_EQ(Nfe(21000, "LENGTH(NUMERO_PROTOCOLO)"), "15") << Log(*f);
    const std::vector<std::string> vermelhas = Vermelhas(*f);
    ASSERT_EQ(vermelhas.size(), 1u) << Log(*f);
    EXPECT_NE(vermelhas[0].find(Pasta() + "arquivo/xml"), std::string::npos) << vermelhas[0];
}

TEST_F(NFeEnvio, ABatchStillInProcessingStaysInPAndIsResolvedByItsReceipt) {
    // One receipt query only: the first one is answered "105".
    f->FNumeroTentativas = 0;
    peer_->SetPollsProcessamento(1);
    Romaneio({Numero(21000), Numero(21001)});
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        EXPECT_NE(Log(t).find("Lote em processamento"), std::string::npos) << Log(t);
        for (int id : {21000, 21001}) {
            EXPECT_EQ(Nfe(id, "SITUACAO"), "P");
            EXPECT_EQ(Nfe(id, "NUMERO_RECIBO").size(), 15u);
            EXPECT_EQ(Nfe(id, "ARQUIVO_NFE"), "");
        }
        erp.Ui().AnswerTo("Deseja resolver todos os documentos em \"Processamento\" deste mesmo Lote/Recibo?",
                          vcl::mrYes);
        ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
        EXPECT_TRUE(erp.Ui().Unused().empty());
        EXPECT_EQ(Log(t).find("Consultando NFe ..."), std::string::npos) << "settled by the receipt, not one by one";
    });
    for (int id : {21000, 21001}) {
        EXPECT_EQ(Nfe(id, "SITUACAO"), "A");
        EXPECT_NE(Nfe(id, "ARQUIVO_NFE").find("<nfeProc"), std::string::npos);
    }
}

// One NF-e of a batch of two is cancelled at the tax service, the event's
// answer lost on the way: it waits in processing. The batch's receipt holds
// only its authorisation; the resolve by the receipt takes that NF-e's
// state from its status query, cancelled, with the database cancellation,
// and leaves the other one authorised.
TEST_F(NFeEnvio, ACancellationLeftInProcessingIsNotAuthorisedAgainByItsBatchReceipt) {
    Romaneio({Numero(21000), Numero(21001)});
    Gerenciar([&](TF_eDoc_Nativo& t) { ASSERT_TRUE(erp.Ui().Click(t.btnEnvia)); });
    for (int id : {21000, 21001}) ASSERT_EQ(Nfe(id, "SITUACAO"), "A") << Log(*f);
    ASSERT_EQ(Nfe(21000, "NUMERO_RECIBO"), Nfe(21001, "NUMERO_RECIBO"));
    bool perdeEvento = true;
    edoc_test::TRetransmissor sefaz(*peer_, Pasta(), [&](const std::string& caminho, std::string resposta) {
        return perdeEvento && caminho.find("NFeRecepcaoEvento") != std::string::npos ? std::string() : resposta;
    });
    sefaz.Apontar(*f->spdNFe);
    f->dadosCancelamento("Cliente desistiu da compra do lote", "D", 0, 0, 0, true);
    EXPECT_ANY_THROW(f->cancelarNFe(21000));
    perdeEvento = false;
    ASSERT_EQ(Nfe(21000, "SITUACAO"), "P") << Log(*f);
    ASSERT_EQ(Valor("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = 21000"), "I");
    U_KORVA::LimpaClausulaIn(14);
    U_KORVA::InsereClausulaIn(14, 21100.0);
    Gerenciar([&](TF_eDoc_Nativo& t) {
        DesmarcaNaLista(t, 21001);
        erp.Ui().AnswerTo("Deseja resolver todos os documentos em \"Processamento\" deste mesmo Lote/Recibo?",
                          vcl::mrYes);
        ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
        EXPECT_TRUE(erp.Ui().Unused().empty());
    });
    EXPECT_EQ(Nfe(21000, "SITUACAO"), "C") << Log(*f);
    EXPECT_EQ(Nfe(21000, "LENGTH(NUMERO_PROTOCOLO_CANCELAMENTO)"), "15");
    EXPECT_FALSE(Nfe(21000, "DATA_CANCELAMENTO").empty());
    EXPECT_EQ(Valor("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = 21000"), "C");
    EXPECT_EQ(Nfe(21001, "SITUACAO"), "A");
}

// The tax service authorises out of time (150, as for an NF-e of a
// contingency transmitted late): the NF-e is authorised, with its protocol,
// date and authorised XML, whether a batch's receipt or the resolve's status
// query says so.
TEST_F(NFeEnvio, AnNFeAuthorisedOutOfTimeIsAuthorised) {
    edoc_test::TRetransmissor sefaz(*peer_, Pasta(), [](const std::string&, const std::string& resposta) {
        return rtl::StringReplace(resposta, "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>",
                                  "<cStat>150</cStat><xMotivo>Autorizado o uso da NF-e, autorização fora de "
                                  "prazo</xMotivo>",
                                  rtl::rfReplaceAll);
    });
    sefaz.Apontar(*f->spdNFe);
    auto autorizada = [&](int id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Nfe(id, "SITUACAO"), "A");
        EXPECT_EQ(Nfe(id, "LENGTH(NUMERO_PROTOCOLO)"), "15");
        EXPECT_FALSE(Nfe(id, "DATA_AUTORIZACAO").empty());
        EXPECT_EQ(Nfe(id, "FORMA_EMISSAO"), "1");
        EXPECT_NE(Nfe(id, "ARQUIVO_NFE").find("<cStat>150</cStat>"), std::string::npos);
    };
    Romaneio({Numero(21000), Numero(21001)});
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        EXPECT_NE(Log(t).find("autorização fora de prazo"), std::string::npos) << Log(t);
    });
    for (int id : {21000, 21001}) autorizada(id);

    // Sent again by itself, its receipt query failing: the resolve's query answers.
    NaLista(Numero(21002));
    peer_->AddSwitch({"", "NFeRetAutorizacao", 500, 1, 0, "Erro interno do autorizador"});
    TRetornoManager r;
    f->enviarNFe(21002, r);
    ASSERT_EQ(Nfe(21002, "SITUACAO"), "P") << Log(*f);
    U_KORVA::LimpaClausulaIn(14);
    U_KORVA::InsereClausulaIn(14, 21100.0);
    Gerenciar([&](TF_eDoc_Nativo& t) { ASSERT_TRUE(erp.Ui().Click(t.btnResolve)); });
    autorizada(21002);
}

// An NF-e whose nature of operation has no description fails the schema
// before it goes out: the batch is never received, so its NF-e go back to
// typing (not "Em Processamento") with the schema's message in red, and go
// out once the description is there.
TEST_F(NFeEnvio, ABatchTheSchemaRefusesBeforeSendingLeavesItsNFeInTyping) {
    Romaneio({Numero(21000), Numero(21001)});
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET NATUREZA_OPERACAO = NULL WHERE ID_NOTA_FISCAL = 21001");
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        const std::string log = Log(t);
        EXPECT_NE(log.find("Rejeição: falha no esquema XML"), std::string::npos) << log;
        EXPECT_NE(log.find("natOp"), std::string::npos) << log;
        for (int id : {21000, 21001}) {
            SCOPED_TRACE(id);
            EXPECT_EQ(Nfe(id, "SITUACAO"), "D");
            EXPECT_EQ(Nfe(id, "NUMERO_RECIBO"), "");
        }
        erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET NATUREZA_OPERACAO = 'VENDA DE PRODUCAO DO ESTABELECIMENTO' "
                 "WHERE ID_NOTA_FISCAL = 21001");
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
    });
    for (int id : {21000, 21001}) EXPECT_EQ(Nfe(id, "SITUACAO"), "A") << id;
}

// The tax service fails every receipt query after taking the batch: the
// NF-e keep the batch's receipt number, the failure is a red line with its
// text, and the resolve settles the batch by that receipt.
TEST_F(NFeEnvio, AReceiptThatCannotBeReadKeepsTheReceiptNumberAndIsARedLine) {
    f->FNumeroTentativas = 1;
    peer_->AddSwitch({"", "NFeRetAutorizacao", 500, 2, 0, "Erro interno do autorizador"});
    Romaneio({Numero(21000), Numero(21001)});
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        const std::string log = Log(t);
        const std::vector<std::string> vermelhas = Vermelhas(t);
        ASSERT_EQ(vermelhas.size(), 1u) << log;
        EXPECT_NE(vermelhas[0].find("Erro interno do autorizador"), std::string::npos) << vermelhas[0];
        EXPECT_LT(log.find("Processando retorno..."), log.find(vermelhas[0])) << log;
        const std::string recibo = Nfe(21000, "NUMERO_RECIBO");
        EXPECT_EQ(recibo.size(), 15u) << log;
        for (int id : {21000, 21001}) {
            EXPECT_EQ(Nfe(id, "SITUACAO"), "P");
            EXPECT_EQ(Nfe(id, "NUMERO_RECIBO"), recibo);
        }
        erp.Ui().AnswerTo("Deseja resolver todos os documentos em \"Processamento\" deste mesmo Lote/Recibo?",
                          vcl::mrYes);
        ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
        EXPECT_TRUE(erp.Ui().Unused().empty());
    });
    for (int id : {21000, 21001}) EXPECT_EQ(Nfe(id, "SITUACAO"), "A");
}

// The tax service authorised, but the program ended before its receipt's
// answer was read. After a restart the Resolve, by the whole receipt and by
// one NF-e's status, stores each NF-e as it was signed and sent with its
// protocol, in the form a clean send stores, and the preview draws it.
TEST_F(NFeEnvio, AnNFeAuthorisedWhileTheProgramWasEndingIsStoredWhole) {
    Romaneio({Numero(21000)});
    TRetornoManager r;
    f->enviarNFe(21000, r);
    const std::string limpa = Nfe(21000, "ARQUIVO_NFE");
    ASSERT_NE(limpa.find("<nfeProc"), std::string::npos) << Log(*f);
    NaLista(Numero(21001));
    NaLista(Numero(21002));
    {
        // Every receipt's answer lost on the way.
        edoc_test::TRetransmissor sefaz(*peer_, Pasta(), [](const std::string& caminho, std::string resposta) {
            return caminho.find("NFeRetAutorizacao") == std::string::npos ? resposta : std::string();
        });
        sefaz.Apontar(*f->spdNFe);
        Gerenciar([&](TF_eDoc_Nativo& t) { ASSERT_TRUE(erp.Ui().Click(t.btnEnvia)); });
        NaLista(Numero(21003));
        f->enviarNFe(21003, r);
    }
    for (int id : {21001, 21002, 21003}) {
        ASSERT_EQ(Nfe(id, "SITUACAO"), "P") << id << Log(*f);
        ASSERT_EQ(Nfe(id, "NUMERO_RECIBO").size(), 15u) << id;
        ASSERT_EQ(Nfe(id, "ARQUIVO_NFE"), "") << id;
    }
    ASSERT_EQ(Nfe(21001, "NUMERO_RECIBO"), Nfe(21002, "NUMERO_RECIBO"));
    ASSERT_NE(Nfe(21001, "NUMERO_RECIBO"), Nfe(21003, "NUMERO_RECIBO"));

    Reiniciar();
    // The loading list handed to the new run's manager.
    U_KORVA::LimpaClausulaIn(14);
    U_KORVA::InsereClausulaIn(14, 21100.0);
    f->spdNFe->DiretorioTemplates = FAT_TEMPLATES_DIR "/";
    std::string danfe;
    Gerenciar([&](TF_eDoc_Nativo& t) {
        // The first row in processing is 21001: the receipt of two NF-e.
        erp.Ui().AnswerTo("Deseja resolver todos os documentos em \"Processamento\" deste mesmo Lote/Recibo?",
                          vcl::mrYes);
        ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
        EXPECT_TRUE(erp.Ui().Unused().empty());
        for (int id : {21001, 21002}) ASSERT_EQ(Nfe(id, "SITUACAO"), "A") << id << Log(t);
        // 21003 alone on its receipt: settled by its status.
        t.Q_Romaneio->Close();
        t.Q_Romaneio->Open();
        t.RichProgresso->Lines.Clear();
        ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
        EXPECT_NE(Log(t).find("Consultando NFe ..."), std::string::npos) << Log(t);
        ASSERT_EQ(Nfe(21003, "SITUACAO"), "A") << Log(t);

        ASSERT_TRUE(erp.Ui().Click(t.b_SelecionarTodos));
        t.RichProgresso->Lines.Clear();
        fiscaltest::Entregues abertos(Pasta());
        ASSERT_TRUE(erp.Ui().Click(t.btnPreview));
        EXPECT_TRUE(Vermelhas(t).empty()) << Log(t);
        ASSERT_EQ(abertos.arquivos.size(), 1u) << Log(t);
        danfe = abertos.arquivos[0].second;
    });
    const std::string cabecalho = limpa.substr(0, limpa.find("<NFe"));
    for (int id : {21001, 21002, 21003}) {
        SCOPED_TRACE(id);
        const std::string chave = Nfe(id, "CHAVE_ACESSO");
        const std::string xml = Nfe(id, "ARQUIVO_NFE");
        ASSERT_EQ(xml.substr(0, xml.find("<NFe")), cabecalho) << xml.substr(0, 300);
        EXPECT_EQ(xml, rtl::ReadFileText(Arquivo(chave + "-nfe.xml")));
        EXPECT_EQ(mgrtest::Validar(xml, "nfe_4.00/procNFe_v4.00.xsd"), "");
        EXPECT_NE(xml.find("<chNFe>" + chave + "</chNFe>"), std::string::npos);
        EXPECT_NE(xml.find("<nProt>" + Nfe(id, "NUMERO_PROTOCOLO") + "</nProt>"), std::string::npos);
        // The very NF-e signed and sent: its signature holds, and its digest
        // is the one the service's protocol names.
        std::string motivo;
        EXPECT_TRUE(edoc::VerificarAssinatura(xml, &motivo)) << motivo;
        const auto entre = [&](const std::string& a, const std::string& b) {
            const size_t i = xml.find(a);
            return i == std::string::npos ? std::string() : xml.substr(i + a.size(), xml.find(b, i) - i - a.size());
        };
        EXPECT_EQ(entre("<DigestValue>", "</DigestValue>"), entre("<digVal>", "</digVal>"));
        EXPECT_FALSE(entre("<digVal>", "</digVal>").empty());
    }
    // The DANFE of each NF-e, from its stored XML.
    const std::string danfes = edoc_test::TextoPdf(danfe);
    for (int id : {21001, 21002, 21003})
        EXPECT_NE(danfes.find(Nfe(id, "NUMERO_PROTOCOLO")), std::string::npos) << id << danfes.substr(0, 500);
}

// "Exporta XML" of an authorised NF-e and of one whose XML is not stored
// (its authorised file could not be left): the first is written, the other
// is no file but a red line naming it, and no success is said.
TEST_F(NFeEnvio, TheExportWritesNoEmptyFileOfAnNFeWithoutItsXmlAndSaysNoSuccess) {
    const std::vector<std::string> chaves = Romaneio({Numero(21000), Numero(21001)});
    TRetornoManager r;
    f->enviarNFe(21000, r);
    const std::string pastaXml = f->spdNFe->DiretorioXmlDestinatario;
    rtl::WriteFileText(Pasta() + "arquivo", "");
    f->spdNFe->DiretorioXmlDestinatario = Pasta() + "arquivo/xml";
    f->enviarNFe(21001, r);
    f->spdNFe->DiretorioXmlDestinatario = pastaXml;
    ASSERT_EQ(Nfe(21001, "SITUACAO"), "A") << Log(*f);
    ASSERT_EQ(Nfe(21001, "ARQUIVO_NFE"), "");
    const std::filesystem::path pasta = dir->caminho / "exportados";
    std::filesystem::create_directories(pasta);
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.b_SelecionarTodos));
        erp.Ui().AnswerAlways("Deseja realmente Exportar o XML?", vcl::mrYes);
        erp.Ui().AnswerDirectory(pasta.string());
        ASSERT_TRUE(erp.Ui().Click(t.btnExporta));
        const std::vector<std::string> vermelhas = Vermelhas(t);
        ASSERT_EQ(vermelhas.size(), 1u) << Log(t);
        EXPECT_NE(vermelhas[0].find(chaves[1]), std::string::npos) << vermelhas[0];
        EXPECT_EQ(Log(t).find("Xml gerado com Sucesso"), std::string::npos) << Log(t);
        EXPECT_TRUE(t.btnExporta->Enabled());
    });
    EXPECT_EQ(rtl::ReadFileText((pasta / (chaves[0] + ".xml")).string()), Nfe(21000, "ARQUIVO_NFE"));
    EXPECT_FALSE(std::filesystem::exists(pasta / (chaves[1] + ".xml")));
}

// "Exporta XML" of three authorised NF-e, the second naming the customer
// "Exceptional Carnes Ltda" in its remarks, on both screens: each file is
// its document as authorised, and the export ends in success.
TEST_F(NFeEnvio, AnNFeWhoseOwnTextsSayExceptionIsExportedOnBothScreens) {
    Romaneio({Numero(21000), Numero(21001), Numero(21002)});
    for (int id : {21003, 21004, 21005}) NaLista(Numero(id));
    for (int id : {21001, 21004})
        erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET INFORMACOES_COMPLEMENTARES = 'Entrega para Exceptional Carnes "
                 "Ltda' WHERE ID_NOTA_FISCAL = " + std::to_string(id));
    const auto documento = [&](int id) {
        EXPECT_EQ(Nfe(id, "SITUACAO"), "A") << id;
        return TDocumentoExportado{Nfe(id, "CHAVE_ACESSO"), Nfe(id, "ARQUIVO_NFE")};
    };
    const auto marca = [](TF_eDoc_Base& t, const std::vector<int>& ids) {
        for (t.Q_Romaneio->First(); !t.Q_Romaneio->Eof(); t.Q_Romaneio->Next()) {
            const int id = int(t.Q_Romaneio->FieldByName("ID_NOTA_FISCAL").AsInteger());
            t.Q_Romaneio->Edit();
            t.Q_Romaneio->FieldByName("SEL").SetAsInteger(std::find(ids.begin(), ids.end(), id) != ids.end() ? 1 : 0);
            t.Q_Romaneio->Post();
        }
    };
    const std::string texto = "<infCpl>Entrega para Exceptional Carnes Ltda</infCpl>";
    Gerenciar([&](TF_eDoc_Nativo& t) { EnviaEExporta(t, {21000, 21001, 21002}, marca, documento, texto); });

    // The manager-server screen writes what the server hands back for each key.
    fiscaltest::ServidorManager servidor;
    NoServidorManager(servidor);
    U_KORVA::LimpaClausulaIn(14);
    U_KORVA::InsereClausulaIn(14, 21100.0);
    NaTelaDoServidor(&TF_eDoc::gerenciarRomaneio,
                     [&](TF_eDoc& t) { EnviaEExporta(t, {21003, 21004, 21005}, marca, documento, texto); });
    servidor.TearDown();
}

TEST_F(NFeEnvio, InEpecOnlyTheEventGoesAndTheResolveSendsTheNFeLater) {
    Romaneio({Numero(21000)});
    ComMotivoDeContingencia();
    Gerenciar([&](TF_eDoc_Nativo& t) {
        EnviadasEmEpec(t, {21000});
        // Resolve refuses a contingency mode, then in Normal transmits the NF-e.
        ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
        EXPECT_TRUE(erp.Ui().Shown("Atenção! Somente é possível utilizar o Resolve no modo Normal!"));
        ASSERT_TRUE(erp.Ui().Select(t.comboModo, "Normal"));
        ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
    });
    EXPECT_EQ(Nfe(21000, "SITUACAO"), "A");
    EXPECT_EQ(Nfe(21000, "FORMA_EMISSAO"), "4");
    // The authorised XML replaced the signed one.
    EXPECT_NE(Nfe(21000, "ARQUIVO_NFE").find("<nfeProc"), std::string::npos);
    EXPECT_NE(Nfe(21000, "ARQUIVO_NFE").find("<tpEmis>4</tpEmis>"), std::string::npos);
}

// The resolve transmits an NF-e registered in EPEC; its synchronous answer
// settles it inside the resolve, whose own steps then bill it at Supplier
// Pay once.
TEST_F(NFeEnvio, AnEpecNFeTheResolveTransmitsIsBilledAtSupplierPayOnce) {
    Vigente2025001();
    f->spdNFe->DiretorioTemplates = FAT_TEMPLATES_DIR "/";
    Romaneio({Numero(21000)});
    PeloSupplierPay(21000);
    ComMotivoDeContingencia();
    Gerenciar([&](TF_eDoc_Nativo& t) {
        EnviadasEmEpec(t, {21000});
        ASSERT_TRUE(erp.Ui().Select(t.comboModo, "Normal"));
        ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
        ASSERT_EQ(Nfe(21000, "SITUACAO"), "A") << Log(t);
        for (const char* linha : {"Supplier Pay - Enviando Faturamento ...", "Supplier Pay - Solicitando Boletos ..."})
            EXPECT_EQ(VezesNoLog(t, linha), 1) << linha << "\n" << Log(t);
    });
}

// NF-e registered in EPEC whose own transmission the tax service rejects,
// each by its protocol: their DANFE went with the goods under the key the
// event registered, so they stay in processing in EPEC with that key and
// their reason, the rejection in red, instead of going back to typing under
// a new key; once its cause is gone the resolve sends each again under that
// key and stores its authorised document over the signed XML the EPEC send
// kept for its DANFE.
TEST_F(NFeEnvio, EpecNFeRejectedAtTheirTransmissionKeepTheirKeyAndGetTheirAuthorisedXmlWhenSentAgain) {
    Romaneio({Numero(21000), Numero(21001)});
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET CNPJ_CPF_DEST = '99888777000166' WHERE ID_NOTA_FISCAL IN (21000, 21001)");
    ComMotivoDeContingencia();
    // The authorised NF-e's DANFE goes with its mail.
    f->spdNFe->DiretorioTemplates = FAT_TEMPLATES_DIR "/";
    std::map<int, std::string> chaves;
    Gerenciar([&](TF_eDoc_Nativo& t) {
        EnviadasEmEpec(t, {21000, 21001});
        for (int id : {21000, 21001}) chaves[id] = Nfe(id, "CHAVE_ACESSO");
        ASSERT_TRUE(erp.Ui().Select(t.comboModo, "Normal"));
        peer_->Restringir("99888777000166", 233);
        ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
        const std::vector<std::string> vermelhas = Vermelhas(t);
        for (int id : {21000, 21001}) {
            SCOPED_TRACE(id);
            EXPECT_NE(std::find(vermelhas.begin(), vermelhas.end(),
                                "NFe: 0000" + std::to_string(id) + " : Código 233  Rejeição: IE do destinatário não cadastrada"),
                      vermelhas.end())
                << Log(t);
            ASSERT_EQ(Nfe(id, "SITUACAO"), "P") << Log(t);
            EXPECT_EQ(Nfe(id, "FORMA_EMISSAO"), "4");
            EXPECT_EQ(Nfe(id, "CHAVE_ACESSO"), chaves[id]);
            EXPECT_EQ(Nfe(id, "CONTINGENCIA_JUSTIFICATIVA"), "Sefaz fora do ar no estado");
            // Still the signed XML of its contingency DANFE.
            EXPECT_NE(Nfe(id, "ARQUIVO_NFE").find("<tpEmis>4</tpEmis>"), std::string::npos);
            ASSERT_EQ(Nfe(id, "ARQUIVO_NFE").find("<protNFe"), std::string::npos);
        }
        peer_->Restringir("99888777000166", 0);
        ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
        EXPECT_TRUE(erp.Ui().Unused().empty());
    });
    for (int id : {21000, 21001}) {
        EXPECT_EQ(Nfe(id, "SITUACAO"), "A") << id;
        EXPECT_EQ(Nfe(id, "CHAVE_ACESSO"), chaves[id]) << id;
        GuardaONFeProc(id);
    }
}

// An EPEC send whose events are not registered, refused by the national
// environment or never answered: its NF-e, with no event to print a
// contingency DANFE under, go back to typing in the normal form with no
// XML stored, as those of a batch never received; a refusal is a red line
// of its NF-e with its code, and the transmission is not said finished.
TEST_F(NFeEnvio, AnEpecSendWhoseEventsAreNotRegisteredLeavesItsNFeInTypingWithoutXml) {
    const struct {
        const char* caso;
        bool foraDoAr;
    } casos[] = {{"refused by the service", false}, {"the national environment out of service", true}};
    CadaCasoNaLista(casos, [&](const auto& c, int id) {
        const std::string chave = Nfe(id, "CHAVE_ACESSO");
        if (c.foraDoAr) peer_->Paralisar("AN", 109);
        else peer_->RecusarEpec(213);
        Gerenciar([&](TF_eDoc_Nativo& t) {
            NoModo(t, "EPEC");
            ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
            EXPECT_EQ(Log(t).find("Finalizada transmissao EPEC"), std::string::npos) << Log(t);
            const std::vector<std::string> vermelhas = Vermelhas(t);
            if (!c.foraDoAr)
                EXPECT_EQ(vermelhas, std::vector<std::string>{"NFe: " + std::to_string(id) +
                                                              " : EPEC Código 213  Rejeição: CNPJ-Base do Emitente "
                                                              "difere do CNPJ-Base do Certificado Digital"})
                    << Log(t);
            else
                EXPECT_TRUE(std::any_of(vermelhas.begin(), vermelhas.end(),
                                        [](const std::string& l) { return l.find("Serviço paralisado") != std::string::npos; }))
                    << Log(t);
            EXPECT_TRUE(t.btnEnvia->Enabled());
        });
        if (c.foraDoAr) peer_->Paralisar("AN", 107);
        else peer_->RecusarEpec(0);
        EXPECT_EQ(Nfe(id, "SITUACAO"), "D");
        EXPECT_EQ(Nfe(id, "FORMA_EMISSAO"), "1");
        EXPECT_EQ(Nfe(id, "CHAVE_ACESSO"), chave) << "the key of the normal form";
        EXPECT_EQ(Nfe(id, "NVL(CONTINGENCIA_JUSTIFICATIVA, '-')"), "-");
        EXPECT_EQ(Nfe(id, "NVL(LENGTH(ARQUIVO_NFE), 0)"), "0");
    });
}

// An EPEC send whose answer was lost though the national environment
// registered its event: its NF-e went back to typing. Sent again in EPEC it
// goes under the same key, whose event the service answers as a duplicate
// (573): the service holds it, so the NF-e stays in processing in EPEC with
// its signed XML for its contingency DANFE.
TEST_F(NFeEnvio, AnEpecSentAgainAfterItsAnswerWasLostIsRegisteredByTheDuplicateOfItsEvent) {
    Romaneio({Numero(21000)});
    ComMotivoDeContingencia();
    std::atomic<bool> perder = true;
    std::string primeira, segunda;
    edoc_test::TRetransmissor sefaz(*peer_, Pasta(), [&](const std::string& caminho, const std::string& resposta) {
        if (caminho.find("NFeRecepcaoEvento") == std::string::npos) return resposta;
        (perder ? primeira : segunda) = resposta;
        return perder ? std::string() : resposta;
    });
    Gerenciar([&](TF_eDoc_Nativo& t) {
        sefaz.Apontar(*t.spdNFe);
        NoModo(t, "EPEC");
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Nfe(21000, "SITUACAO"), "D") << Log(t);
        perder = false;
        EnviadasEmEpec(t, {21000});
        EXPECT_EQ(Log(t).find("EPEC Código"), std::string::npos) << Log(t);
    });
    // The service registered the event of this key at the first send and
    // answered the second as its duplicate.
    const std::string chave = Nfe(21000, "CHAVE_ACESSO");
    EXPECT_NE(primeira.find("<cStat>136</cStat>"), std::string::npos) << primeira;
    EXPECT_NE(primeira.find("<chNFe>" + chave + "</chNFe>"), std::string::npos) << primeira;
    EXPECT_NE(segunda.find("<cStat>573</cStat>"), std::string::npos) << segunda;
}

// An NF-e registered in EPEC whose transmission the tax service authorised
// but whose answer was lost: with the receipt's answer lost it has its
// receipt, and the next resolve settles it by its status without sending it
// again; with the send's own answer lost it is sent once more, and the
// service's duplicate is settled by its status in that same resolve. Either
// way it is authorised under its key with its authorised document stored.
TEST_F(NFeEnvio, AnEpecNFeWhoseTransmissionAnswerWasLostIsSettledByItsStatus) {
    const struct {
        const char* caso;
        const char* perdido;
        int envios;
    } casos[] = {{"the receipt's answer lost", "NFeRetAutorizacao", 1},
                 {"the send's answer lost", "NFeAutorizacao", 2}};
    CadaCasoNaLista(casos, [&](const auto& c, int id) {
        std::atomic<bool> perder = true;
        std::atomic<int> envios = 0;
        edoc_test::TRetransmissor sefaz(*peer_, Pasta(), [&](const std::string& caminho, const std::string& resposta) {
            if (caminho.find("NFeAutorizacao") != std::string::npos) ++envios;
            return perder && caminho.find(c.perdido) != std::string::npos ? std::string() : resposta;
        });
        Gerenciar([&](TF_eDoc_Nativo& t) {
            sefaz.Apontar(*t.spdNFe);
            EnviadasEmEpec(t, {id});
            const std::string chave = Nfe(id, "CHAVE_ACESSO");
            ASSERT_TRUE(erp.Ui().Select(t.comboModo, "Normal"));
            ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
            ASSERT_EQ(Nfe(id, "SITUACAO"), "P") << Log(t);
            ASSERT_EQ(envios, 1);
            perder = false;
            ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
            EXPECT_EQ(Nfe(id, "SITUACAO"), "A") << Log(t);
            EXPECT_EQ(envios, c.envios) << Log(t);
            EXPECT_EQ(Nfe(id, "FORMA_EMISSAO"), "4");
            EXPECT_EQ(Nfe(id, "CHAVE_ACESSO"), chave);
        });
        GuardaONFeProc(id);
    });
}

// An EPEC batch carries at most 20 events: 21 ticked NF-e are refused
// before any of them is touched.
TEST_F(NFeEnvio, MoreThanTwentyNFeInEpecAreRefusedBeforeAnyIsTouched) {
    std::vector<TNotaTeste> notas;
    for (int id = 21000; id <= 21020; ++id) notas.push_back(Numero(id));
    const std::vector<std::string> chaves = Romaneio(notas);
    ComMotivoDeContingencia();
    Gerenciar([&](TF_eDoc_Nativo& t) {
        NoModo(t, "EPEC");
        ASSERT_TRUE(erp.Ui().Click(t.b_SelecionarTodos));
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        EXPECT_TRUE(erp.Ui().Shown("Atenção! Envio em EPEC não permitido, selecione no máximo 20 NFe´s"));
        EXPECT_EQ(Log(t).find("Montando lote de envio NFe..."), std::string::npos) << Log(t);
    });
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL BETWEEN 21000 AND 21020 "
                    "AND SITUACAO = 'D' AND FORMA_EMISSAO = 1 AND ARQUIVO_NFE IS NULL"),
              "21");
    for (size_t i = 0; i < chaves.size(); ++i) EXPECT_EQ(Nfe(21000 + int(i), "CHAVE_ACESSO"), chaves[i]);
}

// The DANFE of an NF-e registered in EPEC went with the goods under its
// key: when the NF-e's own transmission is refused, by the service at
// reception or by the schema before it goes, the NF-e stays in processing
// in EPEC with that key and its reason, the refusal in red; once the
// schema's cause is mended, the resolve authorises it under that key.
TEST_F(NFeEnvio, AnEpecNFeWhoseTransmissionIsRefusedKeepsItsKeyForTheNextResolve) {
    Vigente2025001();
    const struct {
        const char* caso;
        bool naRecepcao;
        const char* recusa;
    } casos[] = {{"refused by the schema", false, "Rejeição: falha no esquema XML"},
                 {"refused at reception", true, "Serviço Paralisado Momentaneamente (curto prazo)"}};
    CadaCasoNaLista(casos, [&](const auto& c, int id) {
        Gerenciar([&](TF_eDoc_Nativo& t) {
            EnviadasEmEpec(t, {id});
            const std::string chave = Nfe(id, "CHAVE_ACESSO");
            ASSERT_TRUE(erp.Ui().Select(t.comboModo, "Normal"));
            // The service stopped: the batch answered without a protocol.
            std::optional<edoc_test::TRetransmissor> parado;
            if (c.naRecepcao) {
                parado.emplace(*peer_, Pasta(), [](const std::string& caminho, std::string resposta) {
                    if (caminho.find("NFeAutorizacao") == std::string::npos) return resposta;
                    const size_t de = resposta.find("<protNFe"), ate = resposta.rfind("</protNFe>");
                    if (de != std::string::npos && ate != std::string::npos)
                        resposta.erase(de, ate + std::string("</protNFe>").size() - de);
                    return rtl::StringReplace(resposta, "<cStat>104</cStat><xMotivo>Lote processado</xMotivo>",
                                              "<cStat>108</cStat><xMotivo>Serviço Paralisado Momentaneamente (curto "
                                              "prazo)</xMotivo>",
                                              rtl::rfReplaceAll);
                });
                parado->Apontar(*t.spdNFe);
            } else {
                erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET NATUREZA_OPERACAO = NULL WHERE ID_NOTA_FISCAL = " +
                         std::to_string(id));
            }
            ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
            const std::vector<std::string> vermelhas = Vermelhas(t);
            EXPECT_TRUE(std::any_of(vermelhas.begin(), vermelhas.end(),
                                    [&](const std::string& l) { return l.find(c.recusa) != std::string::npos; }))
                << Log(t);
            EXPECT_EQ(Nfe(id, "SITUACAO"), "P");
            EXPECT_EQ(Nfe(id, "FORMA_EMISSAO"), "4");
            EXPECT_EQ(Nfe(id, "CHAVE_ACESSO"), chave);
            EXPECT_EQ(Nfe(id, "CONTINGENCIA_JUSTIFICATIVA"), "Sefaz fora do ar no estado");
            if (c.naRecepcao) return;

            // The description back, the same NF-e goes out under its key.
            erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET NATUREZA_OPERACAO = 'VENDA DE PRODUCAO DO ESTABELECIMENTO' "
                     "WHERE ID_NOTA_FISCAL = " + std::to_string(id));
            ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
            EXPECT_EQ(Nfe(id, "SITUACAO"), "A") << Log(t);
            EXPECT_EQ(Nfe(id, "CHAVE_ACESSO"), chave);
        });
    });
}

TEST_F(NFeEnvio, EpecNFeTheResolveSendsSynchronouslyAreSettledByTheirAnswersAndNotSentAgain) {
    Vigente2025001();
    Romaneio({Numero(21000), Numero(21001)});
    ComMotivoDeContingencia();
    edoc_test::TServidorSmtp::TOpcoes opcoes;
    edoc_test::TServidorSmtp smtp(opcoes);
    CorreioNoServidor(smtp);
    EnderecosDeCobranca();
    Gerenciar([&](TF_eDoc_Nativo& t) {
        EnviadasEmEpec(t, {21000, 21001});
        ASSERT_TRUE(erp.Ui().Select(t.comboModo, "Normal"));
        // One by one: each NF-e goes alone, so synchronously.
        ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
        // A second transmission of a key is the tax service's duplicate.
        const std::string log = Log(t);
        EXPECT_EQ(log.find("Duplicidade"), std::string::npos) << log;
        EXPECT_NE(log.find("NFe: 000021001 : Autorizado o uso da NF-e"), std::string::npos) << log;
        // The second one's settle does not trip over the first, already authorised.
        EXPECT_FALSE(erp.Ui().Shown("Atenção! Somente é permitido resolver NFe em Processamento!"));
        for (int id : {21000, 21001}) EXPECT_EQ(Nfe(id, "SITUACAO"), "A") << id;
        // Each authorised once: mailed once to each of the two billing addresses.
        EXPECT_EQ(smtp.Mensagens().size(), 4u) << log;

        // Settled: a later resolve finds nothing in processing to send.
        ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
        EXPECT_TRUE(erp.Ui().Shown("Atenção! Somente é permitido resolver NFe em Processamento!"));
        EXPECT_EQ(Log(t).find("Duplicidade"), std::string::npos) << Log(t);
    });
    for (int id : {21000, 21001}) {
        EXPECT_EQ(Nfe(id, "SITUACAO"), "A") << id;
        EXPECT_EQ(Nfe(id, "LENGTH(NUMERO_PROTOCOLO)"), "15") << id;
        EXPECT_FALSE(Nfe(id, "DATA_AUTORIZACAO").empty()) << id;
        EXPECT_EQ(Nfe(id, "FORMA_EMISSAO"), "4") << id;
        EXPECT_NE(Nfe(id, "ARQUIVO_NFE").find("<nfeProc"), std::string::npos) << id;
        EXPECT_NE(Nfe(id, "ARQUIVO_NFE").find("<tpEmis>4</tpEmis>"), std::string::npos) << id;
    }
}

TEST_F(NFeEnvio, ASynchronousAnswerInTheVirtualContingencySettlesTheNFeThere) {
    Vigente2025001();
    Romaneio({Numero(21000)});
    ComMotivoDeContingencia();
    Gerenciar([&](TF_eDoc_Nativo& t) {
        NoModo(t, "SVC-AN");
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        // The refusal belongs to the user's Resolve button, not to the send.
        EXPECT_FALSE(erp.Ui().Shown("Atenção! Somente é possível utilizar o Resolve no modo Normal!"));
        EXPECT_NE(Log(t).find("NFe: 000021000 : Autorizado o uso da NF-e"), std::string::npos) << Log(t);
        EXPECT_TRUE(t.btnEnvia->Enabled());
    });
    EXPECT_EQ(Nfe(21000, "SITUACAO"), "A");
    EXPECT_EQ(Nfe(21000, "FORMA_EMISSAO"), "6");
    EXPECT_EQ(Nfe(21000, "LENGTH(NUMERO_PROTOCOLO)"), "15");
    EXPECT_FALSE(Nfe(21000, "DATA_AUTORIZACAO").empty());
    EXPECT_NE(Nfe(21000, "ARQUIVO_NFE").find("<tpEmis>6</tpEmis>"), std::string::npos);
}

TEST_F(NFeEnvio, TheAnswersAreNormalisedAndTheContingencyMarksMakeThemPending) {
    const std::string chave = "35260312345678000190550010000212344100002345";
    TRetornoManager entrada;
    entrada.chaveAcesso = chave;
    entrada.situacao = "100";
    entrada.descricaoSituacao = "Autorizado o uso da NF-e";
    entrada.protocolo = "135260000000001";
    entrada.dataAutorizacao = "02/03/2026 10:15:30";
    entrada.XML.SetText("<protNFe/>");
    TRetornoManager r;
    f->montarRetornoNFe(entrada, r, 7);
    EXPECT_EQ(r.id_documento, 7);
    EXPECT_EQ(r.numero_documento, "000021234");
    EXPECT_EQ(r.serie_documento, "001");
    EXPECT_EQ(r.modeloDocumento, "55");
    EXPECT_EQ(r.formaEmissao, "4");
    EXPECT_TRUE(r.EPEC);
    EXPECT_EQ(r.digitoChaveAcesso, "5");
    EXPECT_EQ(r.codigoRetorno, "100");
    EXPECT_EQ(r.situacao, "A");
    EXPECT_EQ(r.descricaoSituacao, Valor("SELECT SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO('A'), 1, 100) FROM DUAL"));
    EXPECT_EQ(r.xmlDestinatario, "<protNFe/>\r\n");

    struct Caso {
        const char* modo;
        const char* descricao;
        const char* codigo;
        const char* situacao;
    };
    const Caso casos[] = {
        {"FS-DA", "NFe Registrada 999", "999", "P"},
        {"FS-DA", "NFe Registrada", "100", "A"},
        {"CONTINGENCIA", "registrada em contingencia", "999", "P"},
        {"DPEC", "DPEC 124 recebido", "124", "P"},
        {"EPEC", "EPEC 124 enviado", "124", "P"},
        {"EPEC", "EPEC 124", "100", "A"},
        {"Normal", "EPEC 124 recebido", "100", "A"},
    };
    for (const Caso& c : casos) {
        entrada.descricaoSituacao = c.descricao;
        TRetornoManager t;
        f->tratarRetornoNFe(7, entrada, t, c.modo);
        EXPECT_EQ(t.codigoRetorno, c.codigo) << c.modo << " " << c.descricao;
        EXPECT_EQ(t.situacao, c.situacao) << c.modo << " " << c.descricao;
        EXPECT_FALSE(t.EPEC) << "the treatment does not carry the flag";
        if (std::string(c.situacao) == "P") {
            EXPECT_EQ(t.descricaoSituacao, "Processamento");
            EXPECT_EQ(t.descricaoFormaEmissao, c.modo);
            EXPECT_EQ(t.descricaoRetorno, std::string(c.modo) == "CONTINGENCIA" ? std::string("MDFe emitido em Contingência")
                                                                                   : "NFe emitida em Contingência " +
                                                                                         std::string(c.modo));
        }
    }
    entrada.situacao = "P";  // already a letter: not a status code
    TRetornoManager t;
    EXPECT_THROW(f->tratarRetornoNFe(7, entrada, t, ""), rtl::Exception);
}

TEST_F(NFeEnvio, TheAuthorisedNFeIsMailedToEachBillingAddressAndExported) {
    edoc_test::TServidorSmtp smtp{edoc_test::TServidorSmtp::TOpcoes()};
    const std::vector<std::string> chaves = RomaneioComCorreio(smtp, {Numero(21000)});
    erp.Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
             "(21003, 21002, 'diretoria@cliente.com.br', 'FI')");
    // The customer's expedition layout is switched off: a red line, and the walk goes on.
    erp.Exec("INSERT INTO KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, FORMATO, ATIVO, "
             "EXPEDICAO) VALUES (5, 'EXPEDICAO CLIENTE', 'T', 0, 1)");
    erp.Exec("UPDATE KORVA_FIN.CLIENTE SET ENVIAR_ARQUIVO_EXPEDICAO_EMAIL = 0, ID_LAYOUT_ARQUIVO_EXP_REC = 5 "
             "WHERE ID_ENTIDADE = 21002");
    const std::filesystem::path pasta = dir->caminho / "exportados";
    std::filesystem::create_directories(pasta);
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Nfe(21000, "SITUACAO"), "A");
        // The authorisation mails the NF-e at once, once per billing address, with its XML and DANFE.
        const std::vector<edoc_test::TServidorSmtp::TMensagem> aposEnvio = smtp.Mensagens();
        ASSERT_EQ(aposEnvio.size(), 2u) << Log(t);
        EXPECT_EQ(aposEnvio[0].destinatarios, std::vector<std::string>{"compras@cliente.com.br"});
        EXPECT_EQ(aposEnvio[1].destinatarios, std::vector<std::string>{"financeiro@cliente.com.br"});
        for (const auto& m : aposEnvio) {
            EXPECT_TRUE(m.tls) << "the password travels under STARTTLS only";
            EXPECT_NE(m.dados.find(chaves[0] + ".pdf"), std::string::npos);
            EXPECT_NE(m.dados.find(chaves[0] + ".xml"), std::string::npos);
        }
        EXPECT_NE(Log(t).find("Arquivo Expedição não enviado porque o Layout 5 parametrizado nas Preferências do "
                              "Cliente 21002 não está Ativo."),
                  std::string::npos)
            << Log(t);
        rtl::TStringList xml;
        xml.SetText(Nfe(21000, "ARQUIVO_NFE"));
        t.RichProgresso->Lines.Clear();
        t.enviarEmailNFe(chaves[0], true, xml, 1, "CASA DE CARNES BH", "21000", 21002);
        EXPECT_NE(Log(t).find("! Nota: 21000 ! Destinatário :CASA DE CARNES BH"), std::string::npos) << Log(t);
        // Without the log nothing at all is written, not even a blank line per address.
        t.RichProgresso->Lines.Clear();
        t.enviarEmailNFe(chaves[0], false, xml, 1, "CASA DE CARNES BH", "21000", 21002);
        EXPECT_EQ(t.RichProgresso->Lines.Count(), 0) << Log(t);
        // Nobody to mail: a red line on a resend only.
        t.RichProgresso->Lines.Clear();
        t.enviarEmailNFe(chaves[0], false, xml, 1, "CASA DE CARNES BH", "21000", 21001);
        EXPECT_EQ(Log(t), "");
        t.enviarEmailNFe(chaves[0], true, xml, 1, "TRANSPORTES RAPIDO LTDA", "21000", 21001);
        EXPECT_NE(Log(t).find("Não  existe email cadastrado para destinatário: TRANSPORTES RAPIDO LTDA, nota :21000"),
                  std::string::npos)
            << Log(t);

        t.exportarXML("", pasta.string(), 0);
    });
    const std::vector<edoc_test::TServidorSmtp::TMensagem> mensagens = smtp.Mensagens();
    ASSERT_EQ(mensagens.size(), 6u) << "two after the authorisation, two from each resend";
    EXPECT_EQ(mensagens[2].destinatarios, std::vector<std::string>{"compras@cliente.com.br"});
    EXPECT_EQ(mensagens[3].destinatarios, std::vector<std::string>{"financeiro@cliente.com.br"});
    for (const auto& m : mensagens) {
        EXPECT_NE(m.dados.find(chaves[0] + ".pdf"), std::string::npos);
        EXPECT_NE(m.dados.find(chaves[0] + ".xml"), std::string::npos);
    }
    const std::string exportado = (pasta / (chaves[0] + ".xml")).string();
    ASSERT_TRUE(rtl::FileExists(exportado));
    EXPECT_EQ(rtl::ReadFileText(exportado), Nfe(21000, "ARQUIVO_NFE"));
}

// Two NF-e of one customer whose second billing address the mail server
// refuses, mailed after their authorisation and again by "Reenvia Email";
// then "Exporta XML" through its question and folder dialog.
TEST_F(NFeEnvio, ARefusedAddressIsARedLineOfItsNFeAndTheExportButtonWritesIntoTheChosenFolder) {
    edoc_test::TServidorSmtp::TOpcoes opcoes;
    opcoes.recusados = {"financeiro@cliente.com.br"};
    edoc_test::TServidorSmtp smtp(opcoes);
    const std::vector<std::string> chaves = RomaneioComCorreio(smtp, {Numero(21000), Numero(21001)});
    const std::filesystem::path pasta = dir->caminho / "exportados";
    std::filesystem::create_directories(pasta);
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Nfe(21000, "SITUACAO"), "A");
        ASSERT_EQ(Nfe(21001, "SITUACAO"), "A");
        // After the authorisation the mail runs without progress lines.
        ASSERT_EQ(smtp.Mensagens().size(), 2u) << Log(t);
        EXPECT_EQ(Log(t).find("financeiro@cliente.com.br"), std::string::npos) << Log(t);

        // The resend of both says, in red per NF-e, whom the server refused.
        ASSERT_TRUE(erp.Ui().Click(t.b_SelecionarTodos));
        erp.Ui().AnswerAlways("Deseja reenviar o email da nota Fiscal eletrônica?", vcl::mrYes);
        erp.Ui().AnswerAlways("Deseja reenviar o email dos boletos", vcl::mrNo);
        t.RichProgresso->Lines.Clear();
        ASSERT_TRUE(erp.Ui().Click(t.btnReenvia));
        const auto mensagens = smtp.Mensagens();
        ASSERT_EQ(mensagens.size(), 4u) << Log(t);
        for (const auto& m : mensagens)
            EXPECT_EQ(m.destinatarios, std::vector<std::string>{"compras@cliente.com.br"});
        const std::vector<std::string> vermelhas = Vermelhas(t);
        ASSERT_EQ(vermelhas.size(), 2u) << Log(t);
        for (const std::string& linha : vermelhas) EXPECT_NE(linha.find("financeiro@cliente.com.br"), std::string::npos) << linha;

        // The folder dialog cancelled: nothing written, the log as it was.
        const std::string antes = Log(t);
        erp.Ui().AnswerAlways("Deseja realmente Exportar o XML?", vcl::mrYes);
        erp.Ui().CancelDirectory();
        ASSERT_TRUE(erp.Ui().Click(t.btnExporta));
        EXPECT_TRUE(std::filesystem::is_empty(pasta));
        EXPECT_EQ(Log(t), antes);
        EXPECT_TRUE(t.btnExporta->Enabled());

        erp.Ui().AnswerDirectory(pasta.string());
        ASSERT_TRUE(erp.Ui().Click(t.btnExporta));
        EXPECT_NE(Log(t).find("Xml gerado com Sucesso no caminho: " + pasta.string()), std::string::npos) << Log(t);
    });
    for (size_t i = 0; i < chaves.size(); ++i) {
        const std::string exportado = (pasta / (chaves[i] + ".xml")).string();
        ASSERT_TRUE(rtl::FileExists(exportado)) << exportado;
        EXPECT_EQ(rtl::ReadFileText(exportado), Nfe(int(21000 + i), "ARQUIVO_NFE"));
    }
}

// An address that happens to contain "exception" is a recipient like any
// other: its mail is accepted, so it is a green line and the addresses after
// it are mailed too, after the authorisation and on "Reenvia Email" alike.
TEST_F(NFeEnvio, AnAddressContainingExceptionIsMailedAndTheNextOnesToo) {
    edoc_test::TServidorSmtp smtp{edoc_test::TServidorSmtp::TOpcoes()};
    RomaneioComCorreio(smtp, {Numero(21000)});
    erp.Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
             "(21003, 21002, 'exception.nfe@cliente.com.br', 'FA')");
    const std::vector<std::string> enderecos = {"compras@cliente.com.br", "exception.nfe@cliente.com.br",
                                                "financeiro@cliente.com.br"};
    auto Destinos = [&] {
        std::vector<std::string> r;
        for (const auto& m : smtp.Mensagens()) r.insert(r.end(), m.destinatarios.begin(), m.destinatarios.end());
        return r;
    };
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Nfe(21000, "SITUACAO"), "A");
        EXPECT_EQ(Destinos(), enderecos) << Log(t);

        erp.Ui().AnswerAlways("Deseja reenviar o email da nota Fiscal eletrônica?", vcl::mrYes);
        erp.Ui().AnswerAlways("Deseja reenviar o email dos boletos", vcl::mrNo);
        t.RichProgresso->Lines.Clear();
        ASSERT_TRUE(erp.Ui().Click(t.btnReenvia));
        std::vector<std::string> duasVezes = enderecos;
        duasVezes.insert(duasVezes.end(), enderecos.begin(), enderecos.end());
        EXPECT_EQ(Destinos(), duasVezes) << Log(t);
        EXPECT_EQ(Vermelhas(t), std::vector<std::string>{}) << Log(t);
        const std::string verde = "E-mail enviado com sucesso! Nota: 21000 ! Destinatário :CASA DE CARNES BH";
        int verdes = 0;
        for (int i = 0; i < t.RichProgresso->Lines.Count(); ++i)
            if (t.RichProgresso->LineAttributes(i).Color == U_eDoc_Comum::kCorSucesso && t.RichProgresso->Lines[i] == verde)
                ++verdes;
        EXPECT_EQ(verdes, 3) << Log(t);
    });
}

}  // namespace

// ---- the NFS-e XML from the document-manager server ------------------------------------------

namespace {

class ExportacaoNFSe : public mgrtest::ManagerTest {
protected:
    void SetUp() override {
        rtl::SetClock({});
        ManagerTest::SetUp();
        dir = std::make_unique<fiscaltest::PastaDoTeste>("fat-nfse-xml-");
        const std::string url = peer->Url("api");
        erp.Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, CGC, UF) VALUES (1, '12.345.678/0001-90', 'SP')");
        erp.Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)");
        erp.Exec("INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, "
                 "EDOC_USUARIO, EDOC_SENHA, EDOC_DELIMITADOR) VALUES (1, 'N', '127.0.0.1', '" +
                 url.substr(url.rfind(':') + 1) + "', '" + mgrtest::kGrupo + "', '" + mgrtest::kUsuario + "', '" +
                 mgrtest::kSenha + "', '|')");
        erp.Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, "
                 "DATA_EMISSAO) VALUES (5, 1, 123, 'A', TRUNC(SYSDATE))");
        f = dynamic_cast<TF_eDoc_Nativo*>(U_ControleTipoDocumento::criarTelaEdoc(0, 1));
        ASSERT_NE(f, nullptr);
        f->Q_NFe->ParamByName("id_nota_fiscal").SetAsFloat(5);
        f->Q_NFe->Open();
    }
    void TearDown() override {
        if (f) f->Free();
        dir.reset();
        ManagerTest::TearDown();
    }
    testsupport::ErpDatabase erp;
    std::unique_ptr<fiscaltest::PastaDoTeste> dir;
    TF_eDoc_Nativo* f = nullptr;
};

TEST_F(ExportacaoNFSe, TheServersExportOfTheDayIsDownloadedUnderTheNotesNumber) {
    ASSERT_TRUE(f->TabSheetNFSe->TabVisible());
    // the folder as the folder dialog gives it, without its last separator
    const std::string pasta = dir->caminho.string();
    // A refusal of the server is shown and raised.
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET EDOC_SENHA = 'errada'");
    EXPECT_THROW(f->exportarXML("", pasta, 5), rtl::Exception);
    EXPECT_TRUE(erp.Ui().Shown("Problemas ao exportar XML!"));
    EXPECT_FALSE(rtl::FileExists(pasta + "/123.xml"));

    erp.Exec(std::string("UPDATE KORVA_NFE.PARAMETROS SET EDOC_SENHA = '") + mgrtest::kSenha + "'");
    f->exportarXML("", pasta, 5);
    const std::string arquivo = pasta + "/123.xml";
    ASSERT_TRUE(rtl::FileExists(arquivo));
    const std::string xml = rtl::ReadFileText(arquivo);
    EXPECT_NE(xml.find("<ListaNfse cnpj=\"12345678000190\""), std::string::npos) << xml;
}

}  // namespace

// ---- a remittance on behalf of a buyer ------------------------------------------------------

namespace {

class RemessaPorContaEOrdem : public fiscaltest::NFeNativoTest {
protected:
    void SetUp() override {
        NFeNativoTest::SetUp();
        SemEspera();
        Vigente2025001();
    }
};

TEST_F(RemessaPorContaEOrdem, TheListSendsOnlyWithTheBuyersKeyTypedAndTheRemittanceClosed) {
    Romaneio({Numero(21000)});
    erp.Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, "
             "EXIGIR_CHAVE_ADIQUIRENTE_ROMAN) VALUES (21100, 'REMESSA POR CONTA E ORDEM', 1, 1)");
    erp.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 21100 WHERE SEQUENCIAL_PEDIDO = 21000");
    erp.Exec("UPDATE KORVA_VEN.ROMANEIO SET DATA_FECHAMENTO_REMESSA = SYSDATE WHERE SEQUENCIAL_ROMANEIO = 21100");
    Gerenciar([&](TF_eDoc_Nativo& t) {
        auto recusado = [&](const char* caso) {
            erp.Ui().ClearLog();
            ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
            EXPECT_NE(Log(t).find("Não foi possível transmitir a nota. Para faturamentos do tipo Remessa por Conta e Ordem"),
                      std::string::npos)
                << caso << Log(t);
            EXPECT_EQ(Nfe(21000, "SITUACAO"), "D") << caso;
            EXPECT_EQ(Nfe(21000, "NUMERO_RECIBO"), "") << "nothing reached the tax service: " << caso;
        };
        recusado("no buyer's invoice recorded");
        // The loading list's closing records the buyer's invoice, its key not typed yet.
        erp.Exec("INSERT INTO KORVA_VEN.NOTA_VENDA_ADQUIRENTE (ID_NOTA_VENDA_ADQUIRENTE, SEQUENCIAL_ROMANEIO, "
                 "SEQUENCIAL_PEDIDO) VALUES (21000, 21100, 21000)");
        recusado("its key not typed");

        erp.Exec("UPDATE KORVA_VEN.NOTA_VENDA_ADQUIRENTE SET CHAVE_ACESSO_NOTA_VENDA = "
                 "'35260360701190000104550010000120021000120020'");
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        EXPECT_EQ(Nfe(21000, "SITUACAO"), "A") << Log(t);
    });
}

}  // namespace

// The loading list's carrier wants the e-mail of its lists: after the send
// the native screen queues it to the carrier's address with the invoice's
// XML and DANFE attached.
TEST_F(NFeEnvio, TheCarriersMailGoesWithTheInvoicesXmlAndDanfe) {
    Vigente2025001();
    const std::vector<std::string> chaves = Romaneio({Numero(21000)});
    TransportadoraQuerEmail();
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Nfe(21000, "SITUACAO"), "A") << Log(t);
        EXPECT_NE(Log(t).find("E-mail do Romaneio (21100) enviado para Transportadora (21900)."), std::string::npos)
            << Log(t);
    });
    EXPECT_EQ(erp.Scalar("SELECT DESTINATARIO FROM KORVA.NOTIFICACAO WHERE ID_PROCESSO_NOTIFICACAO = 21900").AsString(),
              "cargas@transportesdoteste.com.br");
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT A.NOME_ARQUIVO, A.ANEXO FROM KORVA.NOTIFICACAO_ANEXO A, KORVA.NOTIFICACAO N "
                "WHERE A.ID_NOTIFICACAO = N.ID_NOTIFICACAO AND N.ID_PROCESSO_NOTIFICACAO = 21900 ORDER BY A.NOME_ARQUIVO");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName("NOME_ARQUIVO").AsString(), chaves[0] + ".pdf");
    EXPECT_EQ(q.FieldByName("ANEXO").AsString().rfind("%PDF", 0), 0u);
    q.Next();
    EXPECT_EQ(q.FieldByName("NOME_ARQUIVO").AsString(), chaves[0] + ".xml");
    EXPECT_EQ(q.FieldByName("ANEXO").AsString(), Nfe(21000, "ARQUIVO_NFE"));
}

// "Envia" again over the list's invoice, now authorised: the send is refused,
// so nothing is sent and the carrier gets no new mail, its attachments none.
TEST_F(NFeEnvio, ARefusedSendQueuesNoCarrierMail) {
    Vigente2025001();
    Romaneio({Numero(21000)});
    TransportadoraQuerEmail();
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Nfe(21000, "SITUACAO"), "A") << Log(t);
        ASSERT_EQ(Valor("SELECT COUNT(*) FROM KORVA.NOTIFICACAO_ANEXO"), "2") << Log(t);
        fiscaltest::EnvioRecusadoNadaAvisa(erp, t);
    });
}

// Only contracted freight (modes 0 to 2) needs a carrier: NF-e carried by
// the seller's or the buyer's own transport (3, 4) go without one, while
// one of mode 1 without a carrier stops the send with the check's message.
class FreteSemTransportadora : public NFeEnvio {
protected:
    // The list's NF-e without a carrier, each under its freight mode; sent.
    void Envia(std::vector<std::pair<int, int>> modalidades, const std::function<void(TF_eDoc_Nativo&)>& confere) {
        Vigente2025001();
        std::vector<fiscaltest::TNotaTeste> notas;
        for (auto [id, modalidade] : modalidades) notas.push_back(Numero(id));
        Romaneio(notas);
        for (auto [id, modalidade] : modalidades)
            erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET ID_ENTIDADE_TRANSP = NULL, NOME_TRANSP = NULL, "
                     "MODALIDADE_FRETE = " + std::to_string(modalidade) + " WHERE ID_NOTA_FISCAL = " + std::to_string(id));
        Gerenciar([&](TF_eDoc_Nativo& t) {
            ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
            confere(t);
        });
    }
};

TEST_F(FreteSemTransportadora, OwnTransportGoesWithoutACarrier) {
    Envia({{21000, 3}, {21001, 4}}, [&](TF_eDoc_Nativo& t) {
        EXPECT_EQ(Log(t).find("Problemas na Validação"), std::string::npos) << Log(t);
        for (int id : {21000, 21001}) EXPECT_EQ(Nfe(id, "SITUACAO"), "A") << id << "\n" << Log(t);
    });
    EXPECT_NE(Nfe(21000, "ARQUIVO_NFE").find("<modFrete>3</modFrete>"), std::string::npos);
    EXPECT_NE(Nfe(21001, "ARQUIVO_NFE").find("<modFrete>4</modFrete>"), std::string::npos);
}

TEST_F(FreteSemTransportadora, ContractedFreightStillNeedsTheCarrier) {
    Envia({{21000, 1}}, [&](TF_eDoc_Nativo& t) {
        const std::string log = Log(t);
        EXPECT_NE(log.find("Problemas na Validação"), std::string::npos) << log;
        EXPECT_NE(log.find("NFe 21000: a modalidade de frete 1 exige a transportadora. Informe a transportadora ou a "
                           "modalidade 9 (Sem Frete)."),
                  std::string::npos)
            << log;
        EXPECT_EQ(log.find("Autorizado o uso da NF-e"), std::string::npos) << log;
        EXPECT_NE(Nfe(21000, "SITUACAO"), "A");
    });
}

// The carrier rule refuses the second NF-e of the batch while it is made:
// nothing goes out, on either screen, so the NF-e the send had put in
// processing are back in typing in the normal form with the rule's message.
class RegraRecusadaNoLote : public FreteSemTransportadora {
protected:
    void SetUp() override {
        FreteSemTransportadora::SetUp();
        Romaneio({Numero(21000), Numero(21001)});
        erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET ID_ENTIDADE_TRANSP = NULL, NOME_TRANSP = NULL, "
                 "MODALIDADE_FRETE = 1 WHERE ID_NOTA_FISCAL = 21001");
    }
    // The first NF-e went into the batch before the refusal.
    void EmDigitacao(const std::string& log) {
        for (const char* trecho : {"adicionado ao lote.", "Problemas na Validação",
                                   "NFe 21001: a modalidade de frete 1 exige a transportadora."})
            EXPECT_NE(log.find(trecho), std::string::npos) << trecho << "\n" << log;
        for (int id : {21000, 21001}) EXPECT_EQ(Nfe(id, "SITUACAO") + Nfe(id, "FORMA_EMISSAO"), "D1") << id;
    }
};

TEST_F(RegraRecusadaNoLote, OnTheNativeScreen) {
    std::atomic<int> autorizacoes{0};
    edoc_test::TRetransmissor sefaz(*peer_, Pasta(), [&](const std::string& caminho, std::string resposta) {
        if (caminho.find("Autorizacao") != std::string::npos) ++autorizacoes;
        return resposta;
    });
    Gerenciar([&](TF_eDoc_Nativo& t) {
        sefaz.Durante(*t.spdNFe, [&] { ASSERT_TRUE(erp.Ui().Click(t.btnEnvia)); });
        EmDigitacao(Log(t));
    });
    EXPECT_EQ(autorizacoes, 0);
}

TEST_F(RegraRecusadaNoLote, OnTheServerScreen) {
    fiscaltest::ServidorManager servidor;
    NoServidorManager(servidor);
    NaTelaDoServidor(&TF_eDoc::gerenciarRomaneio, [&](TF_eDoc& t) {
        EXPECT_TRUE(erp.Ui().Click(t.btnEnvia));
        EmDigitacao(t.RichProgresso->Lines.Text());
    });
    const std::vector<std::string> pedidos = servidor.peer->Pedidos();
    EXPECT_TRUE(std::none_of(pedidos.begin(), pedidos.end(), [](const std::string& p) {
        return p.find("/nfe/envia") != std::string::npos;
    })) << testing::PrintToString(pedidos);
    servidor.TearDown();
}

// The clerk leaves NF-e 21000 unticked in typing and sends 21001. The send
// ticks the list's typed rows again and the carrier's mail lists both, yet
// only the authorised invoice goes attached: 21000 has no XML to attach, and
// its failure does not cost 21001 its attachments.
TEST_F(NFeEnvio, TheCarrierGetsOnlyTheAuthorisedInvoicesAttached) {
    Vigente2025001();
    const std::vector<std::string> chaves = Romaneio({Numero(21000), Numero(21001)});
    TransportadoraQuerEmail();
    Gerenciar([&](TF_eDoc_Nativo& t) {
        DesmarcaNaLista(t, 21000);
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Nfe(21001, "SITUACAO"), "A") << Log(t);
        ASSERT_EQ(Nfe(21000, "SITUACAO"), "D") << Log(t);
        EXPECT_NE(Log(t).find("E-mail do Romaneio (21100) enviado para Transportadora (21900)."), std::string::npos)
            << Log(t);
        EXPECT_EQ(Log(t).find("Erro ao enviar email"), std::string::npos) << Log(t);
    });
    const std::string mensagem =
        erp.Scalar("SELECT MENSAGEM FROM KORVA.NOTIFICACAO WHERE ID_PROCESSO_NOTIFICACAO = 21900").AsString();
    for (const std::string& chave : chaves)
        EXPECT_NE(mensagem.find("     Chave de Acesso: " + chave), std::string::npos) << mensagem;
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT A.NOME_ARQUIVO FROM KORVA.NOTIFICACAO_ANEXO A, KORVA.NOTIFICACAO N "
                "WHERE A.ID_NOTIFICACAO = N.ID_NOTIFICACAO AND N.ID_PROCESSO_NOTIFICACAO = 21900 ORDER BY A.NOME_ARQUIVO");
    q.Open();
    std::vector<std::string> anexos;
    for (; !q.Eof(); q.Next()) anexos.push_back(q.Fields(0).AsString());
    EXPECT_EQ(anexos, (std::vector<std::string>{chaves[1] + ".pdf", chaves[1] + ".xml"}));
}

// Two invoices of the list for a customer who wants its expedition file; the
// clerk leaves NF-e 21001 unticked in typing and sends 21000. The send ticks
// the list's typed rows again, yet only the authorised invoice's file goes,
// to each billing address: 21001 was never sent.
TEST_F(NFeEnvio, OnlyTheAuthorisedInvoicesExpeditionFileIsQueued) {
    Vigente2025001();
    Romaneio({Numero(21000), Numero(21001)});
    edoc_test::TServidorSmtp::TOpcoes opcoes;
    edoc_test::TServidorSmtp smtp(opcoes);
    CorreioNoServidor(smtp);
    EnderecosDeCobranca();
    erp.Script(
        "INSERT INTO KORVA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, REMETENTE_DEFAULT) "
        "VALUES (7, 'expedicao@frigomodelo.com.br');"
        "INSERT INTO KORVA.AUTO_TEXTO (ID_AUTO_TEXTO, ASSUNTO, MENSAGEM, ID_PROCESSO_NOTIFICACAO) "
        "VALUES (21901, 'Expedicao', 'Segue o arquivo.', 7);"
        "UPDATE KORVA_VEN.PARAMETROS SET ID_AUTO_TEXTO_EXPED_FAT_EMAIL = 21901 WHERE CODIGO_EMPRESA = 1;"
        "INSERT INTO KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, FORMATO, ATIVO, "
        "EXPEDICAO) VALUES (21900, 'EXPEDICAO CLIENTE', 'T', 1, 1);"
        "INSERT INTO KORVA_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_ARQUIVO_EXP_REC, CAMPO, FORMATO, ORDEM) "
        "VALUES (21900, 'NUMERO_NOTA', '000000', 1);"
        "UPDATE KORVA_FIN.CLIENTE SET ENVIAR_ARQUIVO_EXPEDICAO_EMAIL = 1, ID_LAYOUT_ARQUIVO_EXP_REC = 21900 "
        "WHERE ID_ENTIDADE = 21002;"
        "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (21900, 1001, "
        "'CARNE BOVINA DESOSSADA RESFRIADA')");
    // One box read at the expedition for each invoice's order.
    for (int pedido : {21000, 21001}) {
        const std::string p = std::to_string(pedido);
        erp.Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) "
                 "VALUES (" + p + ", " + p + ", 21900)");
        erp.Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO) "
                 "VALUES (" + p + ", " + p + ", 20)");
    }
    Gerenciar([&](TF_eDoc_Nativo& t) {
        DesmarcaNaLista(t, 21001);
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Nfe(21000, "SITUACAO"), "A") << Log(t);
        ASSERT_EQ(Nfe(21001, "SITUACAO"), "D") << Log(t);
        db::TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("SELECT N.DESTINATARIO || ' ' || A.NOME_ARQUIVO FROM KORVA.NOTIFICACAO N, KORVA.NOTIFICACAO_ANEXO A "
                    "WHERE A.ID_NOTIFICACAO = N.ID_NOTIFICACAO AND N.ID_PROCESSO_NOTIFICACAO = 7 "
                    "ORDER BY N.ID_NOTIFICACAO");
        q.Open();
        std::vector<std::string> arquivos;
        for (; !q.Eof(); q.Next()) arquivos.push_back(q.Fields(0).AsString());
        EXPECT_EQ(arquivos, (std::vector<std::string>{"compras@cliente.com.br EXPEDICAO_NF21000.txt",
                                                      "financeiro@cliente.com.br EXPEDICAO_NF21000.txt"}))
            << Log(t);
        EXPECT_NE(Log(t).find("Envio de email com o Layout da Expedição finalizado."), std::string::npos) << Log(t);
    });
}

TEST_F(NFeEnvio, PendingBankSlipsDrawnAsACounterBesideTheMark) {
    Romaneio({Numero(21000), Numero(21001)});
    // The first invoice's two titles are collected by bank slips none of which is issued yet.
    erp.Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (21900, 'BOLETO', 'CO')");
    erp.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 21900 WHERE SEQUENCIAL_NOTA_SAIDA = 21000");
    // The second invoice's order is billed by duplicata.
    erp.Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (21901, 'CARTEIRA', 'CA')");
    erp.Exec("UPDATE KORVA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 21901 WHERE SEQUENCIAL_PEDIDO = "
             "(SELECT SEQUENCIAL_PEDIDO FROM KORVA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = 21001)");
    Gerenciar([&](TF_eDoc_Nativo& t) {
        vcl::TcxGridDBTableView* v = t.DBTVRomaneio;
        ASSERT_EQ(t.cxImageList1->Count(), 1);
        const int marca = t.cxImageList1->Width;
        const struct Caso {
            int nota;
            const char* texto;
            bool comMarca;
        } casos[] = {{21000, "2", true}, {21001, "0", false}};
        // A screen font wider than the room the layout leaves for a digit
        // (9 pixels against 6) must not push the count under the mark.
        struct SemMedida {
            ~SemMedida() { vcl::SetScreenTextMeasure(nullptr); }
        } semMedida;
        for (const int porLetra : {0, 9}) {
            if (porLetra)
                vcl::SetScreenTextMeasure([porLetra](const vcl::TControl*, const std::string& s) {
                    return porLetra * int(s.size());
                });
            const int largo = porLetra ? porLetra : 6;
            for (const Caso& c : casos) {
                int linha = -1;
                for (int i = 0; i < v->DataController.RowCount(); ++i)
                    if (v->DataController.GetDisplayText(v->RowRecords()[size_t(i)],
                                                         v->GetColumnByFieldName("NUMERO_DOCUMENTO")->Index()) ==
                        std::to_string(c.nota))
                        linha = i;
                ASSERT_GE(linha, 0) << c.nota;
                // Drawn once off the selection and once on it, whose blue
                // the count must stay readable on.
                for (const bool selecionada : {false, true}) {
                    const int focada = selecionada ? c.nota : c.nota == 21000 ? 21001 : 21000;
                    ASSERT_TRUE(t.Q_Romaneio->Locate("NUMERO_DOCUMENTO", rtl::Variant(double(focada)), {}));
                    ASSERT_EQ(v->RowSelected(linha), selecionada) << c.nota;
                    std::optional<vcl::TcxGridCellPainting> pintura;
                    v->DrawCell(linha, t.DBTVRomaneioBoletosPendentes, &pintura);
                    ASSERT_TRUE(pintura) << c.nota;
                    const vcl::TRect r = pintura->Bounds;
                    const auto& ops = pintura->Operations;
                    ASSERT_EQ(ops.size(), c.comMarca ? 3u : 2u) << c.nota;
                    EXPECT_EQ(ops[0].Kind, vcl::TCanvasOpKind::Fill);
                    if (c.comMarca) {
                        EXPECT_EQ(ops[1].Kind, vcl::TCanvasOpKind::Image);
                        EXPECT_EQ(ops[1].Rect.Left, r.Right - marca - 2);
                        EXPECT_EQ(ops[1].Rect.Top, r.Top + 2);
                    }
                    const vcl::TCanvasOp& numero = ops.back();
                    EXPECT_EQ(numero.Kind, vcl::TCanvasOpKind::Text);
                    EXPECT_EQ(numero.Text, c.texto);
                    if (!porLetra) {
                        EXPECT_EQ(numero.Rect.Left, r.Right - marca - 10);
                    }
                    EXPECT_LE(numero.Rect.Left + largo, r.Right - marca - 2 - 2) << porLetra;
                    EXPECT_EQ(numero.Color == vcl::clRed, c.comMarca && !selecionada) << c.nota;
                    if (selecionada) {
                        EXPECT_EQ(numero.Color, vcl::clHighlightText) << c.nota;
                    }
                    EXPECT_EQ(numero.FontStyle.Contains(vcl::fsBold), c.comMarca && selecionada) << c.nota;
                }
            }
        }
        // Every other column is the grid's own.
        std::optional<vcl::TcxGridCellPainting> outra;
        v->DrawCell(0, v->GetColumnByFieldName("NOME_DEST"), &outra);
        EXPECT_FALSE(outra);
        for (const auto& [nota, duplicata] : {std::pair{21000, "N"}, std::pair{21001, "S"}}) {
            ASSERT_TRUE(t.Q_Romaneio->Locate("NUMERO_DOCUMENTO", rtl::Variant(double(nota)), {})) << nota;
            EXPECT_EQ(t.Q_Romaneio->FieldByName("DUPLICATA").AsString(), duplicata) << nota;
        }
    });
}
