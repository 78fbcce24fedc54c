// The workspace's launchers: the loading lists and MDF-e handed to the
// fiscal-document manager through the key lists, the MDF-e tab's rows and
// colours, the MDF-e generation, and the trip-monitoring and cargo-system
// screens of one authorised loading list.
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Lancadores.h"
#include "db/Query.h"
#include "foundation/Aberturas.h"
#include "foundation/aberturas/MultiCTe.h"
#include "integrations/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "rtl/DateTime.h"
#include "fiscal/PastaDoTeste.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "support/ErpFixture.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace lancadores_test {

namespace L = U_Faturamento_Lancadores;

// An SQL expression, not a quoted literal: it is spliced into the statement text, whole for a
// list's DATA and inside TRUNC for an invoice's DATA_SAIDA, which drops the 08:00.
constexpr const char* kHoje = "TO_DATE('02/03/2026 08:00','DD/MM/YYYY HH24:MI')";

// Takes a double so that ids of either type fit; the callers pass whole numbers, which print
// without a decimal part and can go straight into SQL.
std::string N(double v) { return rtl::FloatToStr(v); }

// Fixture for the launcher tests. A test inserts its loading lists, opens the workspace, marks
// rows and clicks a button, then looks at what the launched screen was given. The two launchers
// are copied while the fixture is being constructed, so before a test body can replace them.
class Lancadores : public testsupport::ErpTest {
protected:
    // The cargo-system screen as the module registers it, put back after a
    // test that stood in for it.
    std::function<Aberturas::TF_MultiCTe::Fabrica> multiCTeDoModulo = Aberturas::Fabrica<Aberturas::TF_MultiCTe>();
    // The trip-monitoring launcher as the module installs it, the same way.
    L::TAbreMonitoramentoViagens monitoramentoDoModulo = L::AbreMonitoramentoViagens.Atual();

    // Both integrations are switched on here, and the tests of b_Monitoramento and b_MultiCTe need
    // that. LAYOUT_INTEGRACAO starts as 'X', the layout with the screen adjustments; tests that
    // need 'T' update the row themselves.
    void SetUp() override {
        pasta = std::make_unique<fiscaltest::PastaDoTeste>("fat-lanc-");
        // The CGC matters to the MDF-e generation test: list 50 is refused until a carrier with
        // this same number exists.
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CGC) "
             "VALUES (1, 'FRIGORIFICO UM', 'FRIG', '12.345.678/0001-90')");
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO, "
             "ATIVAR_CONTROLE_DT_FATURAMENTO, EXPEDICAO_MANUAL_SIMPLIFICADA, TIPO_NOME_CLIENTE, "
             "ATIVAR_INTEGRACAO_MULTI_CTE, UTILIZA_MONITORAMENTO_VIAGEM, LAYOUT_INTEGRACAO) "
             "VALUES (1, 0, 0, 0, 'R', 1, 1, 'X')");
        Exec("INSERT INTO KORVA.CONFIG_KORVA (FORMA_FATURAMENTO) VALUES ('ROMANEIO')");
        Exec("INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO) VALUES (1, 'N')");
    }
    // The order matters. The form goes first, while the base fixture is still up. The launchers
    // are put back because they outlive the test: the lambdas that tests install capture local
    // variables by reference, and a later call through them would use dead objects. The folder is
    // released last.
    void TearDown() override {
        if (f) f->Free();
        L::AbreMonitoramentoViagens = monitoramentoDoModulo;
        Aberturas::Registra<Aberturas::TF_MultiCTe>(multiCTeDoModulo);
        ErpTest::TearDown();
        pasta.reset();
    }

    // A loading list of today with an order to bill; `nota` gives the order
    // an invoice of that situation ("I" authorised, "P" still processing).
    void Romaneio(int seq, const char* nota = nullptr, int mestre = 0, int transportadora = 0) {
        // Every id is derived from `seq`, so expected values can be worked out by hand: list 51
        // has order 510 and invoice 5100. A zero `mestre` or `transportadora` is stored as NULL.
        // STATUS_MONITORAMENTO starts as 'P', the value the monitoring test watches.
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, PLACA_VEICULO, "
             "UF_PLACA, NUMERO_LACRE, CODIGO_MODALIDADE_FRETE, SEQUENCIAL_ROMANEIO_MESTRE, SEQUENCIAL_TRANSPORTADORA, "
             "STATUS_MONITORAMENTO) VALUES (" +
             N(seq) + ", 1, " + kHoje + ", 'A', 'ABC1234', 'SP', 'L" + N(seq) + "', 0, " +
             (mestre ? N(mestre) : "NULL") + ", " + (transportadora ? N(transportadora) : "NULL") + ", 'P')");
        const int pedido = seq * 10;
        // The order's situation follows the invoice: 'F' when `nota` is given, 'A' when it is
        // null.
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO, "
             "SEQUENCIAL_ROMANEIO) VALUES (" +
             N(pedido) + ", " + N(pedido) + ", 1, '" + (nota ? "F" : "A") + "', " + N(seq) + ")");
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, QUANTIDADE_FATURAR) "
             "VALUES (" + N(pedido) + ", " + N(pedido) + ", 1)");
        // Without an invoice the list ends here with an open order, which is the case the
        // billing-tab launchers refuse.
        if (!nota) return;
        const int id = seq * 100;
        // This record is 'A' whatever `nota` says. The letter passed in goes to
        // NOTA_SAIDA.SITUACAO below, so a list made with "P" differs from one made with "I" in
        // that column alone.
        Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, FORMA_EMISSAO, "
             "NUMERO_DOCUMENTO) VALUES (" + N(id) + ", 1, 'A', 1, " + N(id) + ")");
        // One number serves as sequence, invoice number and ID_NOTA_FISCAL, the last one tying the
        // row to the record above. The total 1500.5 and the weight 2000.25 are the figures the
        // MDF-e tab test expects back.
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
             "SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, ORIGEM, SITUACAO, DATA_SAIDA, VALOR_TOTAL, PESO_BRUTO) VALUES (" +
             N(id) + ", 1, " + N(id) + ", " + N(id) + ", " + N(pedido) + ", " + N(seq) + ", 'A', '" + nota +
             "', TRUNC(" + kHoje + "), 1500.5, 2000.25)");
    }

    // Insert the rows first: a list added after this call needs a new search, as the colour test
    // does with B_Localiza. The form is kept in `f` so that TearDown can free it even when an
    // assertion ends the test early.
    void Abre() {
        vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
        f = F_Faturamento;
        f->Show();
        for (vcl::TcxCheckBox* cb : {f->cbPendentes, f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados})
            erp.Ui().Act([&] { cb->SetChecked(true); });
    }
    // Marks the loading lists in a grid's dataset.
    static void MarcaEm(db::TDataSet* ds, const char* marca, std::initializer_list<int> romaneios) {
        // Sets the mark through the dataset, not through a grid click, and posts each row before
        // Locate moves to the next. It never clears a mark, so marks add up between calls unless
        // the test unmarks first. A failed ASSERT leaves this helper but not the calling test.
        for (int r : romaneios) {
            ASSERT_TRUE(ds->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(double(r)))) << r;
            ds->Edit();
            ds->FieldByName(marca).SetAsInteger(1);
            ds->Post();
        }
    }
    void Marca(std::initializer_list<int> romaneios) { MarcaEm(f->Q_Romaneio, "SELECAO_EDOC", romaneios); }
    // Ticks the six situation boxes so that no manifest situation is filtered out; the colour test
    // later unticks them one against another.
    void AbaMDFe() {
        erp.Ui().SelectPage(f->pgcPrincipal, f->tbsMDFe);
        for (vcl::TcxCheckBox* cb : {f->cbMDFeAbertos, f->cbMDFeEmitidos, f->cbMDFeDenegados, f->cbMDFeEncerrados,
                                     f->cbSemMDFe, f->cbMDFeCancelados})
            erp.Ui().Act([&] { cb->SetChecked(true); });
    }
    // This tab's dataset keeps its mark in SELECAO, where the billing tab's uses SELECAO_EDOC.
    void MarcaMDFe(std::initializer_list<int> romaneios) { MarcaEm(f->Q_MDFe, "SELECAO", romaneios); }
    // Reads one key list in ascending order, so comparisons do not depend on the order of
    // insertion. Duplicates are kept and would show. List 14 holds loading list numbers and list
    // 16 holds manifest ids.
    std::vector<double> Chave(int chave) {
        std::vector<double> r;
        for (const auto& linha : Rows("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = " + N(chave) + " ORDER BY 1"))
            r.push_back(linha[0].AsFloat());
        return r;
    }

    std::unique_ptr<fiscaltest::PastaDoTeste> pasta;
    // Null means there is no form to free. A test that frees the form itself must set this back to
    // null, or TearDown would free it a second time.
    TF_Faturamento* f = nullptr;
};

// Each refusal must give exactly one message and open no screen. The cases share one open
// workspace, so marks and log are reset in every round.
TEST_F(Lancadores, RefusalsOfTheBillingTabLaunchers) {
    Romaneio(10);        // ready to bill
    Romaneio(11, "P");   // billed, its document still in processing
    Romaneio(12, "I");   // authorised
    Romaneio(13, "I");
    Abre();
    struct Caso {
        const char* botao;
        std::initializer_list<int> marcados;
        const char* aviso;
    };
    // Each selection leaves one reason to refuse. For example, {12, 13} are both authorised, so
    // their count is what b_MultiCTe objects to, while {11} is a single list whose invoice is
    // still "P".
    const Caso casos[] = {
        {"b_eDoc", {}, "Selecione um romaneio para continuar."},
        {"b_eDoc", {11, 10}, "devem estar na situação \"Faturado\" ou \"Autorizado\"."},
        {"b_Monitoramento", {}, "Não foi selecionado um romaneio para realizar o monitoramento."},
        {"b_Monitoramento", {12, 11}, "Para continuar todas as NFes devem estar na situação \"Autorizado\"."},
        {"b_MultiCTe", {}, "Não foi selecionado um romaneio para realizar a integração Multi CTe."},
        {"b_MultiCTe", {12, 13}, "É permitido selecionar apenas 1 romaneio para realizar a integração Multi CTe."},
        {"b_MultiCTe", {11}, "Para continuar todas as NFes devem estar na situação \"Autorizado\"."},
    };
    // Both launchers are replaced by ones that fail the test, so a refusal that shows its message
    // and still opens the screen is caught.
    L::AbreMonitoramentoViagens = [](const L::TMonitoramentoViagens&) { ADD_FAILURE() << "opened"; };
    Aberturas::Registra<Aberturas::TF_MultiCTe>([](rtl::TComponent*, double) { ADD_FAILURE() << "opened"; });
    for (const Caso& c : casos) {
        // Marca only adds marks; without this click the lists of the previous case would still be
        // selected.
        erp.Ui().Click(f->b_DesmarcarTodos);
        Marca(c.marcados);
        // Cleared after the marking, so the count of one text below covers the click alone.
        erp.Ui().ClearLog();
        EXPECT_TRUE(erp.Ui().Click(dynamic_cast<vcl::TControl*>(f->FindComponent(c.botao)))) << c.botao;
        EXPECT_TRUE(erp.Ui().Shown(c.aviso)) << c.botao << ": " << c.aviso;
        EXPECT_EQ(erp.Ui().Texts().size(), 1u) << c.botao;
    }
    // The fiscal-document button listed the billed list before it met the
    // one not billed, and left it there.
    EXPECT_EQ(Chave(14), std::vector<double>{11});
}

// Checks which lists reach the manager: billed and authorised ones, plus the child of a marked
// master, though the child has no row of its own in the workspace.
TEST_F(Lancadores, TheManagerGetsTheBilledAndAuthorisedListsWithTheirChildren) {
    Romaneio(20, "P");
    Romaneio(21, "I");
    Romaneio(22, "I", 21);  // a child list: it counts for its master and is not listed
    Romaneio(23, "I");      // not marked
    Abre();
    // Guards the premise: list 22 cannot be marked here, so its presence in the manager can come
    // only through its master 21.
    ASSERT_FALSE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(22.0)));
    Marca({20, 21});
    // Set to a nonzero value so that the zero expected after the launch shows a real reset.
    f->SetexibindoNotasPaineis(1);
    std::set<double> noGerenciador;
    // The handler must be in place before the click, because a modal form holds the click until it
    // is closed. It closes the form itself, and it serves the second launch below too, which is
    // why the set is cleared in between.
    erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& m) {
        for (m.Q_Romaneio->First(); !m.Q_Romaneio->Eof(); m.Q_Romaneio->Next())
            noGerenciador.insert(m.Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat());
        erp.Ui().CloseForm(&m);
    });
    ASSERT_TRUE(erp.Ui().Click(f->b_eDoc));
    EXPECT_EQ(noGerenciador, (std::set<double>{20, 21, 22}));
    EXPECT_EQ(f->exibindoNotasPaineis(), 0);
    EXPECT_EQ(F_eDoc_Nativo, nullptr) << "the manager ends with its launch";
    EXPECT_TRUE(f->Q_Romaneio->Active());
    noGerenciador.clear();
    // Marking everything adds list 23, which the first launch left out; child 22 still arrives
    // with its master.
    ASSERT_TRUE(erp.Ui().Click(f->b_SelecionarTodos));
    ASSERT_TRUE(erp.Ui().Press(f, "Ctrl+D"));  // the menu's e&Doc clicks the same button
    EXPECT_EQ(noGerenciador, (std::set<double>{20, 21, 22, 23}));
}

// The parameter is changed before the workspace is opened, and each round uses a new workspace, so
// neither round can see the other's setting.
TEST_F(Lancadores, TheManagerIsToldTheBillingDateOnlyUnderTheDateControl) {
    Romaneio(25, "I");
    for (int controle : {0, 1}) {
        Exec("UPDATE KORVA_VEN.PARAMETROS SET ATIVAR_CONTROLE_DT_FATURAMENTO = " + N(controle));
        Abre();
        Marca({25});
        // Starts at -1, which is neither expected value, so a manager that never opened fails the
        // comparison.
        int modo = -1;
        std::string data;
        erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& m) {
            modo = m.vParametroDataFaturamento;
            data = m.vDataFaturamento;
            erp.Ui().CloseForm(&m);
        });
        ASSERT_TRUE(erp.Ui().Click(f->b_eDoc));
        EXPECT_EQ(modo, controle);
        EXPECT_EQ(data, controle ? rtl::DateToStr(f->DedureDateTimeEdit3_new->Date()) : "");
        // Freed inside the loop to make room for the next workspace, and nulled so that TearDown
        // leaves it alone.
        f->Free();
        f = nullptr;
    }
}

// Goes through the launchers in turn: a recorder for layout "X", a launcher that throws and then
// the recorder again for layout "T", a recorder for the cargo-system screen, and finally the
// module's own monitoring screen under both layouts.
TEST_F(Lancadores, MonitoringAndMultiCTeOpenTheirScreenForTheAuthorisedList) {
    Romaneio(30, "I");
    Romaneio(31, "I");
    Abre();
    ASSERT_TRUE(f->b_Monitoramento->Visible());
    ASSERT_TRUE(f->b_MultiCTe->Visible());

    std::vector<L::TMonitoramentoViagens> telas;
    // A screen that opens: created, then what it asks for before showing.
    L::AbreMonitoramentoViagens = [&](const L::TMonitoramentoViagens& t) {
        telas.push_back(t);
        // The callback may be empty. Calling it here imitates the moment when the screen has been
        // created but is not yet shown.
        if (t.AoCriar) t.AoCriar();
    };
    Marca({30, 31});  // several are accepted: the last one in view order goes
    ASSERT_TRUE(erp.Ui().Click(f->b_Monitoramento));
    ASSERT_EQ(telas.size(), 1u);
    EXPECT_EQ(telas[0].vCodigoEmpresa, 1);
    EXPECT_EQ(telas[0].vSequencialRomaneio, 30);  // the grid lists the newest first
    EXPECT_EQ(telas[0].vForm, "Faturamento");
    EXPECT_TRUE(telas[0].OcultaCorrige);
    EXPECT_EQ(telas[0].LeftCancela, 81);
    // Layout "X" leaves the status alone: it is still the 'P' that Romaneio stored.
    EXPECT_EQ(Scalar("SELECT STATUS_MONITORAMENTO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 30").AsString(),
              "P");

    // Layout "T" clears the pending status once the screen exists and leaves
    // the screen as it is; a screen that cannot be created leaves the status.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'T'");
    // The open dataset keeps the row it read before the UPDATE. Closing and reopening it is what
    // makes the new layout visible to the workspace.
    f->Q_Parametros->Close();
    f->Q_Parametros->Open();
    erp.Ui().Click(f->b_DesmarcarTodos);
    Marca({31});
    // Keeps the recording launcher so it can return after the throwing one; `telas` then goes on
    // from one entry to two.
    const L::TAbreMonitoramentoViagens abre = L::AbreMonitoramentoViagens.Atual();
    L::AbreMonitoramentoViagens = [](const L::TMonitoramentoViagens&) {
        throw rtl::Exception("Sem memória para a tela");
    };
    // The handler is called directly, not through a scripted click, so that the exception reaches
    // EXPECT_THROW.
    EXPECT_THROW(f->b_MonitoramentoClick(f->b_Monitoramento), rtl::Exception);
    EXPECT_EQ(Scalar("SELECT STATUS_MONITORAMENTO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 31").AsString(),
              "P");
    L::AbreMonitoramentoViagens = abre;
    ASSERT_TRUE(erp.Ui().Click(f->b_Monitoramento));
    ASSERT_EQ(telas.size(), 2u);
    EXPECT_EQ(telas[1].vSequencialRomaneio, 31);
    EXPECT_EQ(telas[1].vForm, "");
    EXPECT_FALSE(telas[1].OcultaCorrige);
    // With layout "T" the request carries no adjustments: an empty form name, nothing to hide, and
    // -1 where layout "X" gives a position of 81.
    EXPECT_EQ(telas[1].LeftCancela, -1);
    EXPECT_EQ(Scalar("SELECT STATUS_MONITORAMENTO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 31").AsString(),
              "0");

    // The module registers the cargo-system screen; a stand-in takes its place here.
    EXPECT_TRUE(Aberturas::Registrada<Aberturas::TF_MultiCTe>());
    std::vector<std::pair<rtl::TComponent*, double>> multi;
    // The recorder captures a local by reference, so it must not outlive this test; TearDown
    // registers the module's factory again.
    Aberturas::Registra<Aberturas::TF_MultiCTe>([&](rtl::TComponent* dono, double r) { multi.emplace_back(dono, r); });
    erp.Ui().Click(f->b_DesmarcarTodos);
    Marca({31});
    ASSERT_TRUE(erp.Ui().Click(f->b_MultiCTe));
    ASSERT_EQ(multi.size(), 1u);
    // The workspace itself is handed over as the owner, together with the marked list's number.
    EXPECT_EQ(multi[0].first, f);
    EXPECT_EQ(multi[0].second, 31);

    // The module's own launcher: the trip-monitoring screen, modal, with
    // the list and the layout's adjustments.
    L::AbreMonitoramentoViagens = monitoramentoDoModulo;
    // Stops here if the module had installed no launcher when the fixture was built; the checks
    // below would otherwise run against nothing.
    ASSERT_TRUE(L::AbreMonitoramentoViagens);
    Exec("UPDATE KORVA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'X'");
    f->Q_Parametros->Close();
    f->Q_Parametros->Open();
    // The expectations inside the handler check nothing if the screen never opens, so this flag is
    // tested after the click.
    bool aberta = false;
    erp.Ui().OnModal<TF_IntegracaoMonitoramentoViagens>(
        "TF_IntegracaoMonitoramentoViagens", [&](TF_IntegracaoMonitoramentoViagens& m) {
            aberta = true;
            EXPECT_EQ(m.Caption(), "Integração Monioramento de Viagem - Ravex");
            EXPECT_EQ(m.vSequencialRomaneio, 31);
            EXPECT_EQ(m.vForm, "Faturamento");
            EXPECT_FALSE(m.btnCorrige->Visible());
            EXPECT_EQ(m.btnCancela->Left, 81);
            // "Cancela" takes the place of the hidden "Resolve", beside "Envia".
            EXPECT_TRUE(m.btn_Envia->Visible());
            EXPECT_TRUE(m.btnCancela->Visible());
            // The right edge of btn_Envia must not pass the new left edge of btnCancela, 81, or
            // the two buttons would overlap.
            EXPECT_LE(m.btn_Envia->Left + m.btn_Envia->Width, m.btnCancela->Left);
            m.Close();
        });
    erp.Ui().Click(f->b_DesmarcarTodos);
    Marca({31});
    ASSERT_TRUE(erp.Ui().Click(f->b_Monitoramento));
    EXPECT_TRUE(aberta);
    EXPECT_EQ(F_IntegracaoMonitoramentoViagens, nullptr);  // released

    // Layout "T" through the module's launcher: the screen opens on the cleared status.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'T'");
    // The earlier layout "T" launch left this list at "0". Back at 'P', the value read inside the
    // screen can prove that this launch cleared it.
    Exec("UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'P' WHERE SEQUENCIAL_ROMANEIO = 31");
    f->Q_Parametros->Close();
    f->Q_Parametros->Open();
    std::string statusNaTela;
    erp.Ui().OnModal<TF_IntegracaoMonitoramentoViagens>(
        "TF_IntegracaoMonitoramentoViagens", [&](TF_IntegracaoMonitoramentoViagens& m) {
            // Read while the modal screen is open, so "0" shows that the clearing comes before the
            // screen is shown and not after it closes.
            statusNaTela =
                Scalar("SELECT STATUS_MONITORAMENTO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 31").AsString();
            m.Close();
        });
    erp.Ui().Click(f->b_DesmarcarTodos);
    Marca({31});
    ASSERT_TRUE(erp.Ui().Click(f->b_Monitoramento));
    EXPECT_EQ(statusNaTela, "0");
}

// Covers the tab's row content, the font colour per situation, the look of the focused row and the
// filter boxes. Lists 40 to 46 carry one case each, and list 1 is added later to hold the focus.
TEST_F(Lancadores, TheMdfeTabShowsEachSituationInItsBoxColour) {
    struct Caso {
        int romaneio;
        const char* situacao;  // nullptr: no MDF-e
        const char* descricao;
        vcl::TColor cor;
    };
    // A manifest's id is its list number plus 900, so list 46 has manifest 946. List 40 gets none.
    const Caso casos[] = {
        {40, nullptr, "Sem MDFe", vcl::clRed},
        {41, "D", "Em Digitação", vcl::clWindowText},
        {42, "P", "Em Processamento", vcl::clWindowText},  // still open
        {43, "A", "Autorizada", vcl::clHighlight},
        {44, "G", "Denegada", vcl::clGray},
        {45, "C", "Cancelada", vcl::TColor(0x2492FF)},
        {46, "E", "Encerrada", vcl::clGreen},
    };
    for (const Caso& c : casos) {
        Romaneio(c.romaneio, "I");
        if (c.situacao)
            Exec("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, SEQUENCIAL_ROMANEIO, SITUACAO_MDFE, NUMERO_MDFE, SERIE, "
                 "FORMA_EMISSAO, MODELO_CODIGO_DOCUMENTO) VALUES (" +
                 N(c.romaneio + 900) + ", " + N(c.romaneio) + ", '" + c.situacao + "', " + N(c.romaneio) +
                 ", 1, 1, '58')");
    }
    // An older manifest of the list gives way to its latest one.
    Exec("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, SEQUENCIAL_ROMANEIO, SITUACAO_MDFE) VALUES (1, 46, 'C')");
    Abre();
    AbaMDFe();
    // Seven cases must give seven rows: the second manifest of list 46, id 1, must not add an
    // eighth.
    ASSERT_EQ(f->Q_MDFe->RecordCount(), int(std::size(casos)));
    auto* v = f->grdMDFeDBTableView1;
    // The focus on a row of its own, so the rows looked at are not selected.
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO) VALUES (1, 1, " +
         std::string(kHoje) + ", 'A')");
    // A new search is needed for list 1 to appear. The click below then focuses the last row,
    // where list 1 stands, being the lowest number in a grid that starts with the newest.
    erp.Ui().Click(f->B_Localiza);
    erp.Ui().ClickGridCell(v, v->DataController.RowCount() - 1, f->DBTVSequencialRomaneio);
    // Stops one row short to leave out the focused row, whose colours are those of the focus and
    // are checked separately.
    for (int linha = 0; linha + 1 < v->DataController.RowCount(); ++linha) {
        // Position in the view and index of the record are different numbers: DrawCell takes the
        // former, GetDisplayText the latter.
        const int rec = v->DataController.GetRowRecordIndex(linha);
        const double romaneio = rtl::StrToFloat(v->DataController.GetDisplayText(rec, f->DBTVSequencialRomaneio->Index()));
        for (const Caso& c : casos)
            if (c.romaneio == romaneio) {
                EXPECT_EQ(v->DrawCell(linha, f->DBTVSequencialRomaneio).FontColor, c.cor) << romaneio;
                EXPECT_EQ(v->DataController.GetDisplayText(rec, v->GetColumnByFieldName("SITUACAO_DESCRICAO")->Index()),
                          c.descricao)
                    << romaneio;
            }
    }
    ASSERT_TRUE(f->Q_MDFe->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(46.0)));
    // List 46 has manifests 1 and 946, and the row must carry 946. The total and weight below are
    // those of the list's single invoice, 1500.5 and 2000.25.
    EXPECT_EQ(f->Q_MDFe->FieldByName("ID_MDFE").AsFloat(), 946);
    EXPECT_EQ(f->Q_MDFe->FieldByName("ESPECIE").AsString(), "MDF");
    EXPECT_EQ(f->Q_MDFe->FieldByName("MODO").AsString(), "NORMAL");
    EXPECT_EQ(f->Q_MDFe->FieldByName("VALOR_TOTAL").AsFloat(), 1500.5);
    EXPECT_EQ(f->Q_MDFe->FieldByName("PESO_TOTAL").AsFloat(), 2000.25);
    // A letter no box lists is painted black; without a manifest, red.
    for (auto [letra, id, cor] : {std::tuple{"X", 943, vcl::clBlack}, std::tuple{"X", 0, vcl::clRed}}) {
        // Both rounds edit list 43 in the dataset. The letter X with id 943 gives black; the same
        // letter with the id cleared gives red, so a missing manifest outweighs the letter.
        ASSERT_TRUE(f->Q_MDFe->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(43.0)));
        f->Q_MDFe->Edit();
        f->Q_MDFe->FieldByName("SITUACAO_MDFE").SetAsString(letra);
        if (id)
            f->Q_MDFe->FieldByName("ID_MDFE").SetAsInteger(id);
        else
            f->Q_MDFe->FieldByName("ID_MDFE").Clear();
        f->Q_MDFe->Post();
        ASSERT_TRUE(f->Q_MDFe->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(1.0)));  // the focus back on its row
        // The scan has no upper bound: it relies on list 43 being in the view, as the Locate above
        // found it in the dataset.
        int linha = 0;
        while (v->DataController.GetDisplayText(v->DataController.GetRowRecordIndex(linha),
                                                f->DBTVSequencialRomaneio->Index()) != "43")
            ++linha;
        EXPECT_EQ(v->DrawCell(linha, f->DBTVSequencialRomaneio).FontColor, cor) << id;
    }
    // List 1 has no manifest and would be red by its situation; as the focused row it is white on
    // the focus colour instead.
    const vcl::TGridCellLook focada = v->DrawCell(v->DataController.RowCount() - 1, f->DBTVSequencialRomaneio);
    EXPECT_EQ(focada.FontColor, vcl::clWhite);
    EXPECT_EQ(focada.Color, vcl::TColor(0x6A240A));

    // Each box keeps its own situations.
    struct Filtro {
        vcl::TcxCheckBox* caixa;
        std::set<double> romaneios;
    };
    // The expected sets are disjoint and together hold the eight lists. List 1 joins 40 for want
    // of a manifest, 41 and 42 share the open box, and 43 counts by its stored 'A', not by the
    // letter written into the dataset above.
    const Filtro filtros[] = {{f->cbSemMDFe, {1, 40}}, {f->cbMDFeAbertos, {41, 42}}, {f->cbMDFeEmitidos, {43}},
                              {f->cbMDFeDenegados, {44}}, {f->cbMDFeCancelados, {45}}, {f->cbMDFeEncerrados, {46}}};
    for (const Filtro& x : filtros) {
        // Leaves exactly one box ticked. The combinations passed through on the way are not looked
        // at; the rows are read once the last box is set.
        for (const Filtro& y : filtros) erp.Ui().Act([&] { y.caixa->SetChecked(y.caixa == x.caixa); });
        std::set<double> listados;
        for (f->Q_MDFe->First(); !f->Q_MDFe->Eof(); f->Q_MDFe->Next())
            listados.insert(f->Q_MDFe->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat());
        EXPECT_EQ(listados, x.romaneios) << x.caixa->Caption();
    }
}

// Runs the refusals first, then generates for list 51, opens the manager on the result, and at
// last generates for list 50, which was refused before. The order is needed because each
// generation changes what the later steps find.
TEST_F(Lancadores, MdfeGenerationChecksTheListAndTheCarrier) {
    Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, "
         "GERAR_CONHECIMENTO_TRANSPORTE) VALUES (7, 'TRANSPORTES SETE', 0)");
    Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, "
         "GERAR_CONHECIMENTO_TRANSPORTE) VALUES (8, 'TRANSPORTES OITO', 1)");
    Romaneio(50, "I", 0, 7);  // the company issues the manifest for this carrier
    Romaneio(51, "I", 0, 8);  // the carrier issues its own transport document
    Romaneio(52, "I", 0, 7);
    Exec("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, SEQUENCIAL_ROMANEIO, SITUACAO_MDFE) VALUES (5, 52, 'A')");
    Abre();
    AbaMDFe();
    struct Caso {
        std::initializer_list<int> marcados;
        const char* aviso;
    };
    // The last case passes the checks on count and situation: list 50 is alone and has no
    // manifest. What stops it is carrier 7, whose flag is 0, while no carrier yet has the
    // company's CNPJ.
    const Caso recusas[] = {
        {{}, "Não foi selecionado um Romaneio para gerar o MDFe."},
        {{50, 51}, "É permitido selecionar apenas 1 romaneio para gerar o MDFe."},
        {{52}, "Para gerar o MDFe o Romaneio deve estar com a situação \"Sem MDFe\"."},
        {{50},
         "Não é possível gerar o MDFe porque a transportadora \"7 - TRANSPORTES SETE\" está configurada para gerar "
         "o MDFe em nome da Empresa do Romaneio e não foi encontrada uma transportadora com o mesmo CNPJ cadastrado."},
    };
    for (const Caso& c : recusas) {
        // Clears this tab's marks, which would otherwise carry over from the previous case.
        erp.Ui().Click(f->SpeedButton10);
        MarcaMDFe(c.marcados);
        erp.Ui().ClearLog();
        ASSERT_TRUE(erp.Ui().Click(f->btnGerarMDFe));
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{c.aviso});
    }
    // The one manifest is the row inserted for list 52, so no refusal created anything. The next
    // check shows that the refusals also left the dataset's controls enabled.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIS.MDFE").AsInteger(), 1);
    EXPECT_EQ(f->Q_MDFe->ControlsDisabled(), false);

    // A carrier with its own transport document needs no company carrier.
    erp.Ui().Click(f->SpeedButton10);
    MarcaMDFe({51});
    erp.Ui().ClearLog();
    ASSERT_TRUE(erp.Ui().Click(f->btnGerarMDFe));
    EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Operação concluída."});
    // The manifest starts in situation 'D' and has one document, invoice 5100, which is list 51
    // times 100.
    EXPECT_EQ(Rows("SELECT M.SITUACAO_MDFE, D.ID_NOTA_FISCAL FROM KORVA_FIS.MDFE M, KORVA_FIS.MDFE_DOCUMENTO D "
                   " WHERE D.ID_MDFE = M.ID_MDFE AND M.SEQUENCIAL_ROMANEIO = 51"),
              (testsupport::RowSet{{rtl::Variant(std::string("D")), rtl::Variant(int64_t(5100))}}));
    ASSERT_TRUE(f->Q_MDFe->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(51.0)));  // the tab searched again
    EXPECT_EQ(f->Q_MDFe->FieldByName("SITUACAO_MDFE").AsString(), "D");
    // The generated manifest is the manager's at once: "e&Doc" opens its MDF-e tab on it.
    const double gerado = Scalar("SELECT ID_MDFE FROM KORVA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = 51").AsFloat();
    erp.Ui().Click(f->SpeedButton10);
    MarcaMDFe({51});
    erp.Ui().ClearLog();
    std::vector<double> noGerenciador;
    erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& m) {
        for (m.Q_MDFe->First(); !m.Q_MDFe->Eof(); m.Q_MDFe->Next())
            noGerenciador.push_back(m.Q_MDFe->FieldByName("ID_MDFE").AsFloat());
        erp.Ui().CloseForm(&m);
    });
    ASSERT_TRUE(erp.Ui().Click(f->b_eDocMDFe));
    EXPECT_FALSE(erp.Ui().Shown("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
    // Exactly one manifest is expected: the one of list 52 exists too but was not marked.
    EXPECT_EQ(noGerenciador, std::vector<double>{gerado});

    // Once the company is a carrier of the same CNPJ, its lists get theirs.
    Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC) "
         "VALUES (9, 'FRIGORIFICO UM', '12.345.678/0001-90')");
    // The same list that was refused above; the new carrier 9, with the company's CNPJ, is what
    // has changed.
    erp.Ui().Click(f->SpeedButton10);
    MarcaMDFe({50});
    ASSERT_TRUE(erp.Ui().Click(f->btnGerarMDFe));
    EXPECT_EQ(Scalar("SELECT SITUACAO_MDFE FROM KORVA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = 50").AsString(), "D");
}

// Lists 60 and 61 have manifests 600 and 610, list 62 has none. An empty selection and a mixed one
// are refused before the launch that succeeds.
TEST_F(Lancadores, TheMdfeManagerGetsTheMarkedManifests) {
    Romaneio(60, "I");
    Romaneio(61, "I");
    Romaneio(62, "I");
    Exec("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, SEQUENCIAL_ROMANEIO, SITUACAO_MDFE) VALUES (600, 60, 'D')");
    Exec("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, SEQUENCIAL_ROMANEIO, SITUACAO_MDFE) VALUES (610, 61, 'A')");
    Abre();
    AbaMDFe();
    erp.Ui().ClearLog();
    ASSERT_TRUE(erp.Ui().Click(f->b_eDocMDFe));
    EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Selecione um romaneio para continuar!"});

    // One list without a manifest is enough to refuse the whole selection, although list 60 alone
    // would pass.
    MarcaMDFe({60, 62});
    erp.Ui().ClearLog();
    ASSERT_TRUE(erp.Ui().Click(f->b_eDocMDFe));
    EXPECT_TRUE(erp.Ui().Shown("devem estar com situação diferente de \"Sem MDFe\"."));
    EXPECT_EQ(F_eDoc_Nativo, nullptr) << "no manager for a refused selection";

    erp.Ui().Click(f->SpeedButton10);
    MarcaMDFe({60, 61});
    // Set to nonzero first, so that the zero checked after the launch comes from the launch.
    f->SetexibindoNotasPaineis(1);
    ASSERT_TRUE(erp.Ui().Click(f->b_eDocMDFe));
    // The key list carries manifest ids, not loading list numbers. As duplicates are not filtered
    // out, a 600 left over from the refused attempt would show here as a second entry.
    EXPECT_EQ(Chave(16), (std::vector<double>{600, 610}));  // the workspace leaves the list as it filled it
    EXPECT_EQ(f->exibindoNotasPaineis(), 0);
    EXPECT_EQ(F_eDoc_Nativo, nullptr);
}

}  // namespace lancadores_test
