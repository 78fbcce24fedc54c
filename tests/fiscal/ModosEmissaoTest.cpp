// The emission modes the manager server and the points of sale keep: the
// NFC-e, NF-e, CT-e and MDF-e switches of the manager-server screen against
// the document-manager peer, the service status read into its parts, the
// mode combo's dispatcher, and the points of sale's emission type with its
// history on both connections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemonstracaoManager.h"
#include "ManagerFixture.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_Comum.h"
#include "foundation/U_KORVA.h"
#include "net/IdHTTP.h"
#include "rtl/DateTime.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace {

constexpr const char* kPergunta = "Deseja realmente mudar o Modo de Transmissão?";

class ModosServidor : public mgrtest::ManagerTest {
protected:
    void SetUp() override {
        rtl::SetClock({});  // the peer's certificate is checked against today
        ManagerTest::SetUp();
        erp.Script("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, CGC, UF) VALUES (1, '12.345.678/0001-90', 'SP');"
                   "INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1);"
                   "INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO) "
                   "VALUES (5, 1, 123, 'P')");
        erp.Exec(mgrtest::ParametrosDoManager(*peer, 1));
        f = dynamic_cast<TF_eDoc*>(U_ControleTipoDocumento::criarTelaEdoc(0, 1));
        ASSERT_NE(f, nullptr);
        // The company is the one of the screen's documents.
        f->Q_NFe->ParamByName("id_nota_fiscal").SetAsFloat(5);
        f->Q_NFe->Open();
    }
    void TearDown() override {
        if (f) f->Free();
        for (const auto& failure : erp.Ui().Failures()) ADD_FAILURE() << failure;
        ManagerTest::TearDown();
    }
    // The kind's mode as the server's configuration names it.
    std::string ModoNoServidor(const std::string& tipo) {
        rtl::TStringList l;
        l.SetText(f->Get("/ManagerAPIWeb/" + tipo + "/modo?GetConfig=1"));
        return l.Values("ModoOperacao");
    }
    // How many messages shown contain the text.
    int Mostradas(const std::string& parte) {
        int n = 0;
        for (const std::string& t : erp.Ui().Texts()) n += t.find(parte) != std::string::npos;
        return n;
    }
    void AbaMDFe() {
        f->TabSheetMDFe->SetTabVisible(true);
        f->PageControl1->SetActivePage(f->TabSheetMDFe);
        f->carregarModosMDFe();
    }

    testsupport::ErpDatabase erp;
    TF_eDoc* f = nullptr;
};

TEST_F(ModosServidor, TheNFCeAndNFeModesAreSwitchedAtTheServerByTheirVocabularies) {
    // No tab has connected the screen: the operations connect it themselves.
    EXPECT_TRUE(f->verificarManagerAtivoNFCe());
    const struct {
        const char* codigo;
        const char* noServidor;
    } nfce[] = {{"9", "OFFLINE"}, {"5", "FSDA"}, {"1", "NORMAL"}};
    for (const auto& c : nfce) {
        f->SetarModoManagerNFCe(c.codigo);
        EXPECT_NE(f->ConsultaFormaEmissaoNFCE().find(std::string("ModoOperacao=") + c.noServidor), std::string::npos)
            << c.codigo;
    }
    // An unknown code asks an empty mode: the server's refusal is not read.
    f->SetarModoManagerNFCe("5");
    f->SetarModoManagerNFCe("2");
    EXPECT_EQ(ModoNoServidor("nfce"), "FSDA");
    EXPECT_FALSE(erp.Ui().Shown("Problemas ao alterar Modo!"));

    f->AlterarModoNFeParametros("FS-DA");
    EXPECT_TRUE(erp.Ui().Shown("Modo de Emissão alterado com sucesso para Contingência FS-DA\r"));
    EXPECT_NE(f->ConsultaFormaEmissaoNFE().find("ModoOperacao=FSDA"), std::string::npos);
    f->AlterarModoNFeParametros("Normal");
    EXPECT_TRUE(erp.Ui().Shown("Modo de Emissão alterado com sucesso para Normal"));
    EXPECT_EQ(ModoNoServidor("nfe"), "NORMAL");
    const size_t mostradas = erp.Ui().Texts().size();
    f->AlterarModoNFeParametros("");
    EXPECT_EQ(erp.Ui().Texts().size(), mostradas);

    // The server gone: each switch shows its failure and raises nothing.
    peer.reset();
    f->SetarModoManagerNFCe("1");
    f->AlterarModoNFeParametros("EPEC");
    EXPECT_EQ(Mostradas("Problemas ao alterar Modo!\r"), 2);
    EXPECT_FALSE(erp.Ui().Shown("Modo de Emissão alterado com sucesso para Contingência EPEC\r"));
    EXPECT_ANY_THROW(f->ConsultarStatusNFeParametros());
}

TEST_F(ModosServidor, TheStatusAnswerIsReadIntoItsParts) {
    f->AlterarModoNFeParametros("EPEC");
    TStatusNFCe s = f->ValidarStatusNFeParametros(f->ConsultarStatusNFeParametros());
    EXPECT_EQ(s.Ambiente, "Homologação");
    EXPECT_EQ(s.Modo, 4);
    // The services' texts whole, without their heads.
    EXPECT_EQ(s.SitScan, "Serviço de contingência em Operação");
    EXPECT_EQ(s.SitSefaz, "Serviço em Operação");

    // Each text is read from 13 characters after its marker, the head's
    // bars and blanks trimmed away; a bare code takes the text's start with it.
    const struct {
        const char* cabeca;
        const char* texto;
    } cabecas[] = {{"Cod:107 Msg: ", "Em operacao normal"},
                   {"107|         ", "Em operacao normal"},
                   {"107|", "ao normal"}};
    for (const auto& c : cabecas) {
        s = f->ValidarStatusNFeParametros(std::string("AMBIENTE=Produção|MODOATUAL=Normal|SCAN=") + c.cabeca +
                                          "Em operacao normal|NORMAL=" + c.cabeca +
                                          "Em operacao normal|[Estatística]");
        EXPECT_EQ(s.SitScan, c.texto) << c.cabeca;
        EXPECT_EQ(s.SitSefaz, c.texto) << c.cabeca;
    }

    const struct {
        const char* palavra;
        int modo;
    } palavras[] = {{"Normal", 0}, {"FS", 1}, {"FSDA", 1}, {"DPEC", 2}, {"SCAN", 3},
                    {"SVCAN", 4},  {"EPEC", 4}, {"SVCRS", 5}, {"Contingencia", 0}, {"normal", 0}, {"svcrs", 0}};
    for (const auto& p : palavras) {
        const std::string texto = std::string("AMBIENTE=Produção|\r\nMODOATUAL=") + p.palavra +
                                  "|\r\nSCAN=Cod:107 Msg: Serviço SVC em Operação|\r\n"
                                  "NORMAL=Cod:108 Msg: Serviço Paralisado|\r\n[Estatística]\r\nP=2";
        s = f->ValidarStatusNFeParametros(texto);
        EXPECT_EQ(s.Modo, p.modo) << p.palavra;
        EXPECT_EQ(s.Ambiente, "Produção");
        EXPECT_EQ(s.SitScan, "Serviço SVC em Operação");
        EXPECT_EQ(s.SitSefaz, "Serviço Paralisado");
    }
    // Without its markers the answer loses its first characters and gives nothing.
    s = f->ValidarStatusNFeParametros("Sem marcadores nesta resposta");
    EXPECT_EQ(s.Ambiente, "");
    EXPECT_EQ(s.Modo, 0);
}

TEST_F(ModosServidor, TheCTeModeAtTheServerSetsTheScreenOnlyInContingency) {
    f->configurarManagerEdoc(rtl::Variant::Null());
    f->carregarModosCTe();
    f->lblAmbiente->SetCaption("");
    EXPECT_EQ(f->retornaModoCTe(), "NORMAL");
    EXPECT_EQ(f->lblAmbiente->Caption(), "");
    EXPECT_EQ(f->comboModo->ItemIndex(), 0);
    peer->SetModo("cte", "FSDA");
    EXPECT_EQ(f->retornaModoCTe(), "CONTINGENCIA");
    EXPECT_EQ(f->lblAmbiente->Caption(), "Homologação");
    EXPECT_EQ(f->comboModo->ItemIndex(), 1);
    EXPECT_TRUE(f->GroupBoxMotivoContingencia->Visible());
}

TEST_F(ModosServidor, TheComboChangesTheManifestsModeAndARefusalRefreshesItsStatus) {
    f->configurarManagerEdoc(rtl::Variant::Null());
    AbaMDFe();
    f->GroupBoxMotivoContingencia->SetVisible(false);
    erp.Ui().AnswerTo(kPergunta, vcl::mrYes);
    f->comboModo->SetItemIndex(1);
    f->comboModoCloseUpServidor(f->comboModo);
    EXPECT_TRUE(erp.Ui().Shown("Modo de Emissão alterado com sucesso para Contingência \rInforme o Motivo da "
                               "Contingência."));
    EXPECT_TRUE(f->GroupBoxMotivoContingencia->Visible());
    EXPECT_EQ(ModoNoServidor("mdfe"), "CONTINGENCIA");

    // Any case of "Normal" is the normal mode.
    f->alterarModoMDFe("nOrMaL");
    EXPECT_TRUE(erp.Ui().Shown("Modo de Emissão alterado com sucesso para Normal"));
    EXPECT_FALSE(f->GroupBoxMotivoContingencia->Visible());
    EXPECT_EQ(ModoNoServidor("mdfe"), "NORMAL");

    // The server refuses: the error, the service status asked again, the
    // reason group as it was and the mode unchanged.
    peer->RecusarModo(true);
    f->btnAtualizaStatus->SetEnabled(true);
    f->lblSefaz->SetCaption("");
    f->alterarModoMDFe("CONTINGENCIA");
    EXPECT_TRUE(erp.Ui().Shown("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r"
                               "EspdManMDFeException Não foi possível alterar o modo de operação do documento"));
    EXPECT_EQ(f->lblSefaz->Caption(), "Serviço em Operação");
    EXPECT_FALSE(f->GroupBoxMotivoContingencia->Visible());
    EXPECT_EQ(ModoNoServidor("mdfe"), "NORMAL");

    // On the CT-e tab the same refusal keeps the CT-e's mode.
    f->TabSheetMDFe->SetTabVisible(false);
    f->TabSheetCTe->SetTabVisible(true);
    f->PageControl1->SetActivePage(f->TabSheetCTe);
    f->carregarModosCTe();
    erp.Ui().AnswerTo(kPergunta, vcl::mrYes);
    f->comboModo->SetItemIndex(2);
    f->comboModoCloseUpServidor(f->comboModo);
    EXPECT_EQ(Mostradas("Problemas ao alterar Modo! Verifique a mensagem em vermelho"), 2);
    EXPECT_EQ(ModoNoServidor("cte"), "NORMAL");
}

TEST_F(ModosServidor, AnEmptyEnvironmentLabelIsTakenFromTheServersNFCeStatus) {
    // Not connected yet: nothing to ask.
    EXPECT_EQ(f->AmbienteServicoNFCe(), "");
    f->configurarManagerEdoc(rtl::Variant::Null());
    EXPECT_EQ(f->AmbienteServicoNFCe(), "Homologação");
}

// The demo's road: list 9912001's trip tab switches the server's CT-e mode
// to FS-DA from the mode box after its question, and back to Normal.
TEST_F(DemonstracaoManager, TheTripTabOfList9912001SwitchesTheCTeModeAtTheServer) {
    IImplementsEdoc* tela = U_ControleTipoDocumento::criarTelaEdoc(0, 9960001);
    auto* f = dynamic_cast<TF_eDoc*>(tela);
    ASSERT_NE(f, nullptr);
    U_KORVA::LimpaClausulaIn(14);
    U_KORVA::InsereClausulaIn(14, 9912001.0);
    auto modoCTe = [&](TF_eDoc& t) {
        rtl::TStringList l;
        l.SetText(t.Get("/ManagerAPIWeb/cte/modo?GetConfig=1"));
        return l.Values("ModoOperacao");
    };
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        mostrou = true;
        ASSERT_TRUE(t.TabSheetViagem->TabVisible());
        ASSERT_TRUE(erp.Ui().SelectPage(t.PageControl1, t.TabSheetViagem));
        EXPECT_EQ(t.Q_Viagem->FieldByName("ID_CTE").AsInteger(), 9912001);
        ASSERT_EQ(t.comboModo->Items.Count(), 4);
        erp.Ui().AnswerTo(kPergunta, vcl::mrNo);
        erp.Ui().Select(t.comboModo, 1);
        EXPECT_EQ(modoCTe(t), "NORMAL");
        // No leaves the box on the mode in force, not on the one refused.
        EXPECT_EQ(t.comboModo->Text(), "Normal");
        EXPECT_FALSE(t.GroupBoxMotivoContingencia->Visible());
        erp.Ui().AnswerTo(kPergunta, vcl::mrYes);
        erp.Ui().Select(t.comboModo, 1);
        EXPECT_TRUE(erp.Ui().Shown("Modo de Emissão alterado com sucesso para Contingência FS-DA\rInforme o Motivo "
                                   "da Contingência."));
        EXPECT_TRUE(t.GroupBoxMotivoContingencia->Visible());
        EXPECT_EQ(modoCTe(t), "FSDA");
        erp.Ui().AnswerTo(kPergunta, vcl::mrYes);
        erp.Ui().Select(t.comboModo, 0);
        EXPECT_TRUE(erp.Ui().Shown("Modo de Emissão alterado com sucesso para Normal"));
        EXPECT_FALSE(t.GroupBoxMotivoContingencia->Visible());
        EXPECT_EQ(modoCTe(t), "NORMAL");
        erp.Ui().CloseForm(&t);
    });
    tela->gerenciarRomaneio();
    EXPECT_TRUE(mostrou);
    f->Free();
}

// The server refuses every mode change: on list 9960002's NF-e and list
// 9912001's trip CT-e alike, FS-DA chosen gives the error dialog, the
// refusal it points to in red, and the box back on the server's Normal with
// no reason group, so the send asks for no reason.
TEST_F(DemonstracaoManager, ARefusedModeChangeIsARedLineAndTheBoxStaysOnTheServersMode) {
    peer->RecusarModo(true);
    const struct {
        double lista;
        const char* tipo;
    } casos[] = {{9960002, "nfe"}, {9912001, "cte"}, {9960002, "mdfe"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        IImplementsEdoc* tela = U_ControleTipoDocumento::criarTelaEdoc(0, 9960001);
        auto* f = dynamic_cast<TF_eDoc*>(tela);
        ASSERT_NE(f, nullptr);
        U_KORVA::LimpaClausulaIn(14);
        U_KORVA::InsereClausulaIn(14, c.lista);
        bool mostrou = false;
        erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
            mostrou = true;
            if (std::string(c.tipo) == "cte") {
                ASSERT_TRUE(erp.Ui().SelectPage(t.PageControl1, t.TabSheetViagem));
            } else if (std::string(c.tipo) == "mdfe") {
                ASSERT_TRUE(erp.Ui().SelectPage(t.PageControl1, t.TabSheetMDFe));
            }
            ASSERT_EQ(t.comboModo->Text(), "Normal");
            erp.Ui().AnswerTo(kPergunta, vcl::mrYes);
            ASSERT_TRUE(erp.Ui().Select(t.comboModo, std::string(c.tipo) == "mdfe" ? "Contingência" : "FS-DA"));
            EXPECT_TRUE(erp.Ui().Shown("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo "
                                       "Progresso!\r"));
            std::vector<std::string> vermelhas;
            for (int i = 0; i < t.RichProgresso->Lines.Count(); ++i)
                if (t.RichProgresso->LineAttributes(i).Color == U_eDoc_Comum::kCorFalha)
                    vermelhas.push_back(t.RichProgresso->Lines[i]);
            ASSERT_EQ(vermelhas.size(), 1u) << t.RichProgresso->Lines.Text();
            EXPECT_NE(vermelhas[0].find("Não foi possível alterar o modo de operação do documento"),
                      std::string::npos)
                << vermelhas[0];
            EXPECT_EQ(t.comboModo->Text(), "Normal");
            EXPECT_FALSE(t.GroupBoxMotivoContingencia->Visible());
            rtl::TStringList l;
            l.SetText(t.Get(std::string("/ManagerAPIWeb/") + c.tipo + "/modo?GetConfig=1"));
            EXPECT_EQ(l.Values("ModoOperacao"), "NORMAL");
            erp.Ui().CloseForm(&t);
        });
        tela->gerenciarRomaneio();
        EXPECT_TRUE(mostrou);
        f->Free();
    }
}

// ---- the points of sale ----------------------------------------------------------------------------

class PontosDeVenda : public ModosServidor {
protected:
    void SetUp() override {
        ModosServidor::SetUp();
        erp.Script(
            "INSERT INTO KORVA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO, TIPO_EMISSAO) "
            "VALUES (11, 1, 1, 'ONLINE', 1);"
            "INSERT INTO KORVA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO, TIPO_EMISSAO) "
            "VALUES (12, 1, 1, 'ONLINE', 1);"
            "INSERT INTO KORVA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO, TIPO_EMISSAO) "
            "VALUES (13, 1, 1, 'OFFLINE', 1);"
            "INSERT INTO KORVA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO, TIPO_EMISSAO) "
            "VALUES (14, 1, 0, 'ONLINE', 1);"
            "INSERT INTO KORVA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO, TIPO_EMISSAO) "
            "VALUES (21, 2, 1, 'ONLINE', 1)");
    }
    std::string Pdv(int sequencial, const char* coluna) {
        db::TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add(std::string("SELECT ") + coluna + " FROM KORVA_PDV.PDV WHERE SEQUENCIAL_PDV = " +
                    std::to_string(sequencial));
        q.Open();
        return q.Fields(0).IsNull() ? std::string("<null>") : q.Fields(0).AsString();
    }
};

TEST_F(PontosDeVenda, TheActivePointsOfSaleTakeTheTypeOnEitherConnection) {
    const rtl::TDateTime quando = rtl::EncodeDateTime(2026, 12, 20, 9, 45, 30, 0);
    f->AtualizarTipoEmissaoPDVs("9", tcBDE, 1, "Queda d'energia", quando);
    for (int pdv : {11, 12, 13}) {
        EXPECT_EQ(Pdv(pdv, "TIPO_EMISSAO"), "9") << pdv;
        EXPECT_EQ(Pdv(pdv, "CONTINGENCIA_MOTIVO"), "Queda d'energia") << pdv;
        EXPECT_EQ(Pdv(pdv, "TO_CHAR(CONTINGENCIA_DATA, 'DD/MM/YYYY HH24:MI:SS')"), "20/12/2026 09:45:30") << pdv;
    }
    // Inactive ones and another company's are never changed.
    EXPECT_EQ(Pdv(14, "TIPO_EMISSAO"), "1");
    EXPECT_EQ(Pdv(21, "TIPO_EMISSAO"), "1");
    EXPECT_EQ(Pdv(14, "CONTINGENCIA_DATA"), "<null>");

    // Back to normal on the second connection: a date of 0 clears the entry.
    f->AtualizarTipoEmissaoPDVs("1", tcDBE, 1, "", rtl::TDateTime(0));
    EXPECT_EQ(Pdv(11, "TIPO_EMISSAO"), "1");
    EXPECT_EQ(Pdv(11, "CONTINGENCIA_DATA"), "<null>");
    EXPECT_EQ(Pdv(12, "CONTINGENCIA_MOTIVO"), "<null>");
}

TEST_F(PontosDeVenda, TheHistoryHasOneRowPerOnlinePointOfSaleNamingTheOneThatChanged) {
    f->AtualizarTipoEmissaoPDVs("9", tcBDE, 1, "Link caiu", rtl::EncodeDateTime(2026, 12, 20, 8, 0, 0, 0));
    f->InserirLogTipoEmissao(12, 9, 77, 1, "Link d'operadora caiu", "CAIXA2", "OFFLINE", tcDBE);
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT SEQUENCIAL_PDV, MOTIVO, TIPO_EMISSAO, USUARIO, ID_USUARIO, CONTINGENCIA_FORMA, "
                "TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI') DATA, ID_PDV_LOG_TIPO_EMISSAO "
                "FROM KORVA_PDV.PDV_LOG_TIPO_EMISSAO ORDER BY SEQUENCIAL_PDV");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName("SEQUENCIAL_PDV").AsInteger(), 11);
    EXPECT_EQ(q.FieldByName("MOTIVO").AsString(), "Tipo Emissão Alterado pelo PDV:  12 Motivo: Link d'operadora caiu");
    EXPECT_EQ(q.FieldByName("DATA").AsString(), "20/12/2026 08:00");
    const double primeiro = q.FieldByName("ID_PDV_LOG_TIPO_EMISSAO").AsFloat();
    q.Next();
    EXPECT_EQ(q.FieldByName("SEQUENCIAL_PDV").AsInteger(), 12);
    EXPECT_EQ(q.FieldByName("MOTIVO").AsString(), "Link d'operadora caiu");
    EXPECT_EQ(q.FieldByName("TIPO_EMISSAO").AsInteger(), 9);
    EXPECT_EQ(q.FieldByName("USUARIO").AsString(), "CAIXA2");
    EXPECT_EQ(q.FieldByName("ID_USUARIO").AsInteger(), 77);
    EXPECT_EQ(q.FieldByName("CONTINGENCIA_FORMA").AsString(), "OFFLINE");
    EXPECT_NE(q.FieldByName("ID_PDV_LOG_TIPO_EMISSAO").AsFloat(), primeiro);

    // A long reason is cut for the others; a company without on-line points of sale writes nothing.
    f->InserirLogTipoEmissao(99, 9, 77, 2, std::string(300, 'x'), "CAIXA9", "OFFLINE", tcBDE);
    f->InserirLogTipoEmissao(11, 9, 77, 3, "Sem PDV", "CAIXA1", "OFFLINE", tcBDE);
    db::TQuery n;
    n.SetDatabaseName("Data_Base");
    n.SQL().Add("SELECT COUNT(*), MAX(LENGTH(MOTIVO)) FROM KORVA_PDV.PDV_LOG_TIPO_EMISSAO WHERE SEQUENCIAL_PDV = 21");
    n.Open();
    EXPECT_EQ(n.Fields(0).AsInteger(), 1);
    EXPECT_EQ(n.Fields(1).AsInteger(), 256);
    n.Close();
    n.SQL().Clear();
    n.SQL().Add("SELECT COUNT(*) FROM KORVA_PDV.PDV_LOG_TIPO_EMISSAO");
    n.Open();
    EXPECT_EQ(n.Fields(0).AsInteger(), 3);
}

}  // namespace

// The demo's list 9960002 opens on its load tab with the NF-e modes in the
// box and the server's own selected; a mode picked asks once, a box closed
// with no mode in it asks nothing.
TEST_F(DemonstracaoManager, TheListTabOpensOnTheServersNFeModeAndAsksOnlyForAModeChosen) {
    IImplementsEdoc* tela = U_ControleTipoDocumento::criarTelaEdoc(0, 9960001);
    auto* f = dynamic_cast<TF_eDoc*>(tela);
    ASSERT_NE(f, nullptr);
    U_KORVA::LimpaClausulaIn(14);
    U_KORVA::InsereClausulaIn(14, 9960002.0);
    peer->SetModo("nfe", "EPEC");
    auto perguntas = [&] {
        int n = 0;
        for (const std::string& t : erp.Ui().Texts()) n += t == kPergunta;
        return n;
    };
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        mostrou = true;
        ASSERT_EQ(t.PageControl1->ActivePage(), t.TabSheetRomaneio);
        // Opened on the list's tab as switching back to it shows it: no
        // manifest closing, the tab's own print label.
        EXPECT_FALSE(t.btnEncerra->Visible());
        EXPECT_EQ(t.LblDanfeDacte->Caption(), "DANFE");
        EXPECT_TRUE(t.btnComprovante->Visible() && t.btnTermoCompromisso->Visible() && t.btnInutiliza->Visible());
        ASSERT_EQ(t.comboModo->Items.Count(), 4);
        EXPECT_EQ(t.comboModo->Text(), "EPEC");
        EXPECT_TRUE(t.GroupBoxMotivoContingencia->Visible());
        erp.Ui().AnswerAlways(kPergunta, vcl::mrNo);
        ASSERT_TRUE(erp.Ui().Select(t.comboModo, "Normal"));
        EXPECT_EQ(perguntas(), 1);
        EXPECT_EQ(t.comboModo->Text(), "EPEC");
        // An empty box, opened and closed by the keys and by leaving it.
        t.comboModo->Items.Clear();
        ASSERT_TRUE(erp.Ui().Focus(t.comboModo));
        erp.Ui().Press("Alt+Down");
        erp.Ui().Press("Esc");
        erp.Ui().Press("F4");
        erp.Ui().Focus(t.btnAtualizaStatus);
        EXPECT_EQ(perguntas(), 1);
        erp.Ui().CloseForm(&t);
    });
    tela->gerenciarRomaneio();
    EXPECT_TRUE(mostrou);
    f->Free();
}
