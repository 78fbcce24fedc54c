// The factory of the manager screens, the components' set-up and the native
// manager's frame: creation and settings, the loading-list entry with its
// selection, the progress log, the answers' exceptions, the TX2 writer and
// the coupon work's small services.
#include <algorithm>
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "db/Query.h"
#include "edoc/Components.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/Aberturas.h"
#include "foundation/U_KORVA.h"
#include "foundation/aberturas/Edoc.h"
#include "misc/Spool.h"
#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "rtl/Finally.h"
#include "rtl/IniFile.h"
#include "rtl/StringList.h"
#include "NFeEnvioFixture.h"
#include "PastaDoTeste.h"
#include "support/ErpFixture.h"
#include "support/TmpdirDoTeste.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "inbound/LarguraColunas.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace {

namespace fs = std::filesystem;
using namespace U_ControleTipoDocumento;

// Base fixture for the manager screens: two companies, a settings folder of its own for each test,
// and two lists that take in the forms made through Criar so that TearDown can free them. A test
// that calls criarTelaEdoc directly has to see to the form itself.
class Gerenciadores : public testsupport::ErpTest {
protected:
    // Company 1 is in SP and company 2 in MT, so a value loaded for the wrong company shows up in
    // the state and the CNPJ. No KORVA_NFE.PARAMETROS row is written here: each test picks the
    // MENSAGEIRO that decides which screen it gets. Country 1058 keeps the log's message box out
    // of the way, which comes with 5860.
    void SetUp() override {
        dir = std::make_unique<fiscaltest::PastaDoTeste>("fat-fiscal-");
        pasta = dir->caminho;
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES "
             "(1, 'FRIGORIFICO UM', '12.345.678/0001-90', 'SP')");
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES "
             "(2, 'FRIGORIFICO DOIS', '98.765.432/0001-10', 'MT')");
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)");
        Exec("INSERT INTO KORVA.CONFIG_KORVA (CODIGO_PAIS_EMPRESA) VALUES (1058)");
    }
    // The forms go first, while the folder with their settings and the database are still there.
    // They have to be freed by hand because releasing the interface does not destroy them.
    void TearDown() override {
        for (TF_eDoc_Nativo* f : nativos) f->Free();
        for (TF_eDoc* f : servidor) f->Free();
        dir.reset();
        ErpTest::TearDown();
    }
    // Writes the company's e-document parameters. A null pointer becomes SQL NULL and other text
    // is put between quotes as it is, so an argument must not hold a quote. The password carries
    // the company's number ("senha-2" for company 2) to tell whose row was read. The reasons list
    // has a blank item in the middle on purpose: two of its three items are expected in the combo
    // box.
    void Parametros(int empresa, const char* mensageiro, const char* logo = "/logos/empresa.png") {
        auto t = [](const char* s) { return s ? "'" + std::string(s) + "'" : std::string("NULL"); };
        Exec("INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, CAMINHO_CERTIFICADO, SENHA_CERTIFICADO, "
             "ARQUIVO_LOGO, EDOC_DELIMITADOR, EDOC_MOTIVOS_CONTINGENCIA) VALUES (" +
             std::to_string(empresa) + ", " + t(mensageiro) + ", '/certificados/a1.pfx', 'senha-" +
             std::to_string(empresa) + "', " + t(logo) + ", '|', 'Falha na internet; ;Sefaz fora')");
    }
    // Creates the screen by the factory and records it by its real type for TearDown. When the
    // factory throws, nothing is recorded, as no form comes back.
    IImplementsEdoc* Criar(double empresa) {
        IImplementsEdoc* i = criarTelaEdoc(0, empresa);
        if (auto* n = dynamic_cast<TF_eDoc_Nativo*>(i)) nativos.push_back(n);
        if (auto* s = dynamic_cast<TF_eDoc*>(i)) servidor.push_back(s);
        return i;
    }
    // Gives a null pointer when the company's parameters lead to the manager-server screen, so the
    // caller must have set a MENSAGEIRO other than "M" or left the company without parameters.
    TF_eDoc_Nativo* Nativo(double empresa = 1) { return dynamic_cast<TF_eDoc_Nativo*>(Criar(empresa)); }
    // The native screen of company 1 and the manager-server screen of company 2:
    // the coupon services are one body that both must run.
    std::vector<TF_eDoc_Base*> AsDuasTelas() {
        // The parameters must be in the table before the screens are made, since the factory picks
        // the form by them. A test that uses both screens must not call Parametros for companies 1
        // and 2 again.
        Parametros(1, "N");
        Parametros(2, "M");
        // The items of a braced list are evaluated from left to right, so the native screen is
        // created first and the server one second, and they keep these places in the result. A
        // failed cast leaves a null pointer here, which is why the callers check each item before
        // they use it.
        std::vector<TF_eDoc_Base*> telas{Nativo(1), dynamic_cast<TF_eDoc*>(Criar(2))};
        EXPECT_NE(telas[0], nullptr);
        EXPECT_NE(telas[1], nullptr);
        return telas;
    }
    std::string Arquivo(const std::string& nome) { return (pasta / nome).string(); }

    std::unique_ptr<fiscaltest::PastaDoTeste> dir;
    fs::path pasta;
    std::vector<TF_eDoc_Nativo*> nativos;
    std::vector<TF_eDoc*> servidor;
};

TEST_F(Gerenciadores, OnlyAnExactMGoesThroughTheManagerServer) {
    // The comparison is exact: a small letter, a leading blank and NULL each lead to the native
    // screen. The cases run as companies 10 to 13, one row each, so that they do not collide with
    // the two of SetUp.
    const std::pair<const char*, bool> casos[] = {{"M", true}, {"m", false}, {" M", false}, {nullptr, false}};
    int empresa = 10;
    for (const auto& [mensageiro, servidorEsperado] : casos) {
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, CGC, UF) VALUES (" + std::to_string(empresa) +
             ", '1', 'SP')");
        Parametros(empresa, mensageiro);
        IImplementsEdoc* i = Criar(empresa);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(dynamic_cast<TF_eDoc*>(i) != nullptr, servidorEsperado) << (mensageiro ? mensageiro : "null");
        // The value comes back as stored, " M" with its blank included, and NULL comes back as an
        // empty text.
        EXPECT_EQ(retornaMensageiro(empresa), mensageiro ? mensageiro : "");
        ++empresa;
    }
    // A company without parameters gets the native screen and empty globals.
    EXPECT_NE(dynamic_cast<TF_eDoc_Nativo*>(Criar(99)), nullptr);
    // The rounds before this one ran for companies that do have parameters (company 13 with the
    // password "senha-13"), so empty globals mean that nothing of an earlier company stays behind.
    EXPECT_EQ(Mensageiro, "");
    EXPECT_EQ(CNPJEmpresa, "");
    EXPECT_EQ(SenhaCertificado, "");
}

// The document grids of a manager screen, one a tab.
std::vector<vcl::TcxGridDBTableView*> Grades(TF_eDoc_Base* t) {
    // The width tests below walk through this list, so a grid added to the screens is covered by
    // them once it is named here.
    return {t->cxGridNFeDBTableView1, t->DBTVRomaneio, t->DBTVOrdemCompra,
            t->cxGridDBTCTeAvulso, t->cxGridDBTViagem, t->cxGridNFSeDBTableView1,
            t->cxGridDBTVMDFe, t->cxGridDFeDBTableView1};
}

// Every tab of both manager screens shows a 44-digit access key whole in
// the screen's font.
TEST_F(Gerenciadores, EveryTabShowsAnAccessKeyWhole) {
    // Held to the end of the test, because each width below is to be measured in the screen's
    // font.
    largura_teste::FonteDaTela tela;
    const std::string chave = "35260312345678000190550020000740011000740010";
    for (TF_eDoc_Base* t : AsDuasTelas()) {
        ASSERT_NE(t, nullptr);
        for (vcl::TcxGridDBTableView* v : Grades(t)) {
            // The grids do not agree on the field's name: where CHAVE_ACESSO is not found, the key
            // is looked for under CHAVE_ACESSO_NFE. A grid with neither stops the test with its
            // name.
            vcl::TcxGridColumn* c = v->GetColumnByFieldName("CHAVE_ACESSO");
            if (!c) c = v->GetColumnByFieldName("CHAVE_ACESSO_NFE");
            ASSERT_NE(c, nullptr) << v->Name();
            EXPECT_EQ(largura_teste::Cortados(*v, c, {chave}), std::vector<std::string>{}) << v->Name();
        }
    }
}

// Every document column of both screens shows its header whole: "Modelo",
// "Duplicata", "Boletos Pendentes" (the native screen's only), "Documento".
TEST_F(Gerenciadores, EveryColumnShowsItsCaptionWhole) {
    largura_teste::FonteDaTela tela;
    for (TF_eDoc_Base* t : AsDuasTelas()) {
        ASSERT_NE(t, nullptr);
        std::vector<std::string> romaneio;
        for (vcl::TcxGridColumn* c : t->DBTVRomaneio->VisibleColumns())
            romaneio.push_back(c->DisplayCaption());
        // The caption must be there on the native screen and absent on the server one. Without
        // this check the width test would pass just as well if the column were missing or hidden.
        const bool boletos = std::find(romaneio.begin(), romaneio.end(), "Boletos Pendentes") != romaneio.end();
        EXPECT_EQ(boletos, dynamic_cast<TF_eDoc_Nativo*>(t) != nullptr) << t->Name();
        for (vcl::TcxGridDBTableView* v : Grades(t)) {
            std::vector<std::string> cortados;
            for (vcl::TcxGridColumn* c : v->VisibleColumns())
                if (c->DisplayCaption() != "SEL")  // the mark column's check box
                    for (std::string& x : largura_teste::Cortados(*v, c)) cortados.push_back(x);
            EXPECT_EQ(cortados, std::vector<std::string>{}) << v->Name();
        }
    }
}

// The contingency reason box of both screens shows the longest reason of
// the company's list whole, inside the window and its panel and clear of
// the mode box, the status lines, the e-Doc group and the cancellation
// group; a short list keeps it beside the mode box.
TEST_F(Gerenciadores, TheReasonBoxHoldsTheLongestReasonClearOfItsNeighbours) {
    largura_teste::FonteDaTela tela;
    // The order of the cases matters. The long list comes first and makes the box grow; the short
    // one comes last, so the two checks after the loop see whether the layout goes back to where
    // it started.
    const struct {
        const char* motivos;
        const char* maior;
    } casos[] = {{"Falha de comunicação com a SEFAZ;Serviço da SEFAZ paralisado", "Falha de comunicação com a SEFAZ"},
                 {"Sefaz fora;Sem internet", "Sem internet"}};
    for (TF_eDoc_Base* t : AsDuasTelas()) {
        ASSERT_NE(t, nullptr);
        // Taken before the first list is loaded, as the long reasons may change the panel's
        // height.
        const int painel = t->Panel1->Height;
        for (const auto& c : casos) {
            t->carregarMotivosContingencia(c.motivos);
            const vcl::TControl* caixa = t->GroupBoxMotivoContingencia;
            const vcl::TControl* combo = t->ComboBoxMotivoContingencia;
            // The platform's drop-down box: its text beside the arrow.
            EXPECT_GE(combo->Width, vcl::ScreenTextWidth(combo, c.maior) + 34) << c.maior;
            EXPECT_LE(combo->Left + combo->Width, caixa->Width) << c.maior;
            EXPECT_LE(caixa->Left + caixa->Width, t->ClientArea().Width()) << c.maior;
            EXPECT_LE(caixa->Top + caixa->Height, t->Panel1->Height) << c.maior;
            // Two rectangles overlap when they do so on both axes. The comparisons are strict, so
            // edges that touch count as clear: a box from 100 to 150 and a neighbour that starts
            // at 150 give 150 < 150, which is false. Left and Top are compared as they stand,
            // without conversion between parents.
            const auto cobre = [caixa](const vcl::TControl* o) {
                return caixa->Left < o->Left + o->Width && o->Left < caixa->Left + caixa->Width &&
                       caixa->Top < o->Top + o->Height && o->Top < caixa->Top + caixa->Height;
            };
            for (const vcl::TControl* o : std::initializer_list<const vcl::TControl*>{
                     t->comboModo, t->GroupBoxEdoc, t->GroupCancelamento, t->btnAtualizaStatus, t->lblAmbiente,
                     t->lblSefaz, t->lblScan})
                EXPECT_FALSE(cobre(o)) << c.maior << " / " << o->Name();
        }
        // Back to the short list: the box beside the mode box, the panel as designed.
        EXPECT_EQ(t->Panel1->Height, painel);
        EXPECT_GE(t->GroupBoxMotivoContingencia->Left, t->comboModo->Left + t->comboModo->Width);
    }
}

// The emitter's id column of the MDF-e tab has an empty header on both
// screens, not its field's name, also with the manifests open.
TEST_F(Gerenciadores, TheMDFeEmittersIdColumnHasNoCaption) {
    for (TF_eDoc_Base* t : AsDuasTelas()) {
        ASSERT_NE(t, nullptr);
        // Closed and opened again so that the captions are read with the dataset open, the state
        // in which a column without a caption could show its field's name.
        t->Q_MDFe->Close();
        t->Q_MDFe->Open();
        const std::vector<std::string> titulos = t->cxGridDBTVMDFe->ExportTable().Captions;
        const auto emitente = std::find(titulos.begin(), titulos.end(), "Emitente");
        ASSERT_NE(emitente, titulos.end()) << testing::PrintToString(titulos);
        // An empty header cannot be searched for, so the id column is found by its place, just
        // before "Emitente". The next check covers the rest of the grid: the field's name must not
        // turn up as a caption anywhere.
        EXPECT_EQ(*std::prev(emitente), "") << testing::PrintToString(titulos);
        EXPECT_EQ(std::find(titulos.begin(), titulos.end(), "EMITENTE_ID_ENTIDADE"), titulos.end());
    }
}

// The MDF-e tab of both screens shows the issuer kinds, a date with its
// time, a nine-digit number and a cargo value whole in the screen's font:
// a cut text is drawn condensed.
TEST_F(Gerenciadores, TheMDFeColumnsShowTheirTextsWhole) {
    largura_teste::FonteDaTela tela;
    // Midnight, for which Delphi's "c" format gives the date without a time; the next value has a
    // time and gives the longer text. Both date columns must have room for either.
    const std::string data = rtl::FormatDateTime("c", rtl::EncodeDateTime(2027, 1, 1, 0, 0, 0, 0));
    const std::string dataHora = rtl::FormatDateTime("c", rtl::EncodeDateTime(2026, 12, 28, 18, 45, 30, 0));
    const std::pair<const char*, std::vector<std::string>> casos[] = {
        {"DESCRICAO_TIPO_EMITENTE",
         {"TRANSPORTADOR DE CARGA PRÓPRIA", "PRESTADOR DE SERVIÇO DE TRANSPORTE",
          "PRESTADOR DE SERVIÇO DE TRANSPORTE CT-E GLOBALIZADO"}},
        {"DATA_EMISSAO", {data, dataHora}},
        {"DATA_CANCELAMENTO", {data, dataHora}},
        {"NUMERO_MDFE", {"999999999"}},
        {"TOTAL_VALOR_MERCADORIA_TRANSP", {"1.234.567,89"}},
    };
    for (TF_eDoc_Base* t : AsDuasTelas()) {
        ASSERT_NE(t, nullptr);
        vcl::TcxGridDBTableView* v = t->cxGridDBTVMDFe;
        for (const auto& [campo, textos] : casos) {
            vcl::TcxGridColumn* c = v->GetColumnByFieldName(campo);
            ASSERT_NE(c, nullptr) << campo;
            EXPECT_EQ(largura_teste::Cortados(*v, c, textos), std::vector<std::string>{}) << campo;
        }
    }
}

TEST_F(Gerenciadores, EachCallMakesANewFormThatReleasingDoesNotFree) {
    Parametros(1, "N");
    IImplementsEdoc* a = Criar(1);
    // The global points to the form made last, so the first one has to be kept here before the
    // second call replaces it.
    TF_eDoc_Nativo* primeiro = F_eDoc_Nativo;
    IImplementsEdoc* b = Criar(1);
    EXPECT_NE(a, b);
    EXPECT_EQ(F_eDoc_Nativo, dynamic_cast<TF_eDoc_Nativo*>(b));
    // The answer -1 says that references are not counted. The form therefore outlives the release,
    // and the calls on it further down are valid.
    EXPECT_EQ(a->_Release(), -1);
    void* obj = nullptr;
    // The answer 0 is success, and the pointer written must be the very interface that was asked,
    // not another object's.
    EXPECT_EQ(a->QueryInterface(IImplementsEdoc::IID, &obj), 0);
    EXPECT_EQ(obj, a);
    EXPECT_EQ(primeiro->Name(), "F_eDoc_Nativo");
    EXPECT_EQ(primeiro->Owner(), static_cast<rtl::TComponent*>(vcl::Application));
}

TEST_F(Gerenciadores, AFreshInstallationGetsTheConfigurationDefaultsThatTheSetUpThenReads) {
    Parametros(1, "N");
    TF_eDoc_Nativo* f = Nativo();
    // The test wrote no settings file, so what is read here was put there by the creation itself.
    // The form's two fields are then checked as numbers against the same defaults.
    rtl::TIniFile ini(Arquivo("nfeConfig.ini"));
    EXPECT_EQ(ini.ReadString("NFe", "IntervaloConsulta", ""), "5000");
    EXPECT_EQ(ini.ReadString("NFe", "NumeroTentativas", ""), "2");
    EXPECT_EQ(f->FIntervaloConsultaSefaz, 5000);
    EXPECT_EQ(f->FNumeroTentativas, 2);
    // The factory's set-up ran after the creation and found the new file.
    EXPECT_EQ(f->spdNFe->CNPJ, "12345678000190");
    // The state, like the CNPJ above, comes from the company's row; the CNPJ loses its punctuation
    // on the way, from "12.345.678/0001-90" to "12345678000190".
    EXPECT_EQ(f->spdNFe->UF, "SP");
    EXPECT_EQ(f->spdNFe->SenhaCertificado, "senha-1");
    EXPECT_FALSE(f->spdNFe->AtualizarArquivoServidores);
    EXPECT_EQ(f->spdNFe->DanfeSettings.LogotipoEmitente, "/logos/empresa.png");
    // No CT-e or MDF-e file: those components stay as they were made.
    EXPECT_EQ(f->spdCTe->CNPJ, "");
    EXPECT_TRUE(f->spdMDFe->AtualizarArquivoServidores);
    // No printer: the list stays empty, without the blank entry.
    EXPECT_EQ(f->cmbImpressoras->Items.Count(), 0);
}

TEST_F(Gerenciadores, TheSettingsFileKeepsItsValuesAndABadNumberStopsTheCreation) {
    Parametros(1, "N");
    // One setting has a value and the other is present but empty. The value is kept at 750 and the
    // empty one counts as missing, which gives the default of 2. The file is read again below to
    // see that the defaults did not overwrite the 750.
    rtl::WriteFileText(Arquivo("nfeConfig.ini"), "[NFe]\r\nIntervaloConsulta=750\r\nNumeroTentativas=\r\n");
    TF_eDoc_Nativo* f = Nativo();
    EXPECT_EQ(f->FIntervaloConsultaSefaz, 750);
    EXPECT_EQ(f->FNumeroTentativas, 2);
    EXPECT_EQ(rtl::TIniFile(Arquivo("nfeConfig.ini")).ReadString("NFe", "IntervaloConsulta", ""), "750");
    rtl::WriteFileText(Arquivo("nfeConfig.ini"), "[NFe]\r\nIntervaloConsulta=cinco\r\n");
    // Called without the helper because no form is to come back. The wrong value is named in a
    // message, the creation ends with a silent abort, and the global is left null even though the
    // first form of this test still exists.
    EXPECT_THROW(criarTelaEdoc(0, 1), rtl::EAbort);
    EXPECT_TRUE(erp.Ui().Shown("cinco"));
    EXPECT_EQ(F_eDoc_Nativo, nullptr);
}

TEST_F(Gerenciadores, PrintersComeWithABlankEntryAndTheSavedOneIsChosen) {
    Parametros(1, "N");
    // One name is repeated on purpose. With the blank entry added at the end the list has four
    // items: Expedicao 0, Faturamento 1, Expedicao 2, blank 3.
    misc::SetInstalledPrinters([] { return std::vector<std::string>{"Expedicao", "Faturamento", "Expedicao"}; });
    // The stored choice is read during the creation, so this must be written before the form is
    // made.
    rtl::WriteFileText((pasta / "tmp" / "eDOC.ini").string(), "[NFe]\r\nPrinter=Expedicao\r\n");
    TF_eDoc_Nativo* f = Nativo();
    ASSERT_EQ(f->cmbImpressoras->Items.Count(), 4);
    EXPECT_EQ(f->cmbImpressoras->Items[3], "");
    EXPECT_EQ(f->cmbImpressoras->ItemIndex(), 2);  // the last of the same name
    // A printer chosen is kept when the list closes, not while it is scrolled.
    f->cmbImpressoras->SetItemIndex(1);
    // With no change handler, moving through the items saves nothing. The choice is written by the
    // close-up handler, which the test calls by hand after setting the index.
    ASSERT_TRUE(f->cmbImpressoras->OnChange == nullptr);
    f->cmbImpressoras->OnCloseUp(f->cmbImpressoras);
    EXPECT_NE(rtl::ReadFileText((pasta / "tmp" / "eDOC.ini").string()).find("Printer=Faturamento"), std::string::npos);
    rtl::WriteFileText((pasta / "tmp" / "eDOC.ini").string(), "[NFe]\r\nPrinter=Removida\r\n");
    // A stored name that is not installed any more selects nothing at all, index -1. That differs
    // from having no stored choice, which selects the blank entry.
    EXPECT_EQ(Nativo()->cmbImpressoras->ItemIndex(), -1);
}

// Without TMPDIR the choice is the user's own: kept in a folder of his under
// /tmp that only he can reach, never in the shared /tmp, where another
// user's file would give him her printer and refuse his own choice.
TEST_F(Gerenciadores, WithoutTmpdirThePrinterChoiceIsKeptInTheUsersOwnFolder) {
    Parametros(1, "N");
    misc::SetInstalledPrinters([] { return std::vector<std::string>{"Expedicao", "Faturamento"}; });
    const fs::path propria = "/tmp/faturamento-usuario-" + std::to_string(::geteuid());
    const fs::path arquivo = propria / "eDOC.ini", compartilhado = "/tmp/eDOC.ini";
    // An empty optional means that the file does not exist, which keeps that case apart from an
    // empty file. The comparison of the shared file at the end thus also notices one that was
    // newly created.
    auto conteudo = [](const fs::path& p) {
        return fs::exists(p) ? std::optional<std::string>(rtl::ReadFileText(p.string())) : std::nullopt;
    };
    // This user's real folder: what was in it before is given back.
    const std::optional<std::string> doUsuario = conteudo(arquivo), deTodos = conteudo(compartilhado);
    const bool havia = fs::exists(propria);
    // Runs however the test ends, also when an ASSERT leaves it early. It is declared before the
    // TMPDIR guard, so it is destroyed after it, and after the values it captures by reference
    // were declared, so they are still alive when it runs. The error code keeps the removals from
    // throwing inside a destructor.
    const rtl::TFinally devolve([&] {
        std::error_code ec;
        if (doUsuario) rtl::WriteFileText(arquivo.string(), *doUsuario);
        else fs::remove(arquivo, ec);
        // Removing a folder this way works on an empty one alone, so other files in it are left in
        // place.
        if (!havia) fs::remove(propria, ec);
        if (!deTodos) fs::remove(compartilhado, ec);
    });
    std::error_code ec;
    // Starts from a user without a stored choice; otherwise the real one would decide the index
    // expected below.
    fs::remove(arquivo, ec);
    testsupport::TmpdirDoTeste semTmpdir;
    semTmpdir.Tira();

    TF_eDoc_Nativo* f = Nativo();
    EXPECT_EQ(f->cmbImpressoras->ItemIndex(), 2);  // the blank entry: nothing chosen yet
    f->cmbImpressoras->SetItemIndex(1);
    f->cmbImpressoras->OnCloseUp(f->cmbImpressoras);
    ASSERT_TRUE(fs::exists(arquivo));
    EXPECT_EQ(rtl::TIniFile(arquivo.string()).ReadString("NFe", "Printer", ""), "Faturamento");
    // The mask drops the bits outside the permission range, and what is left must be exactly 0700:
    // full access for the owner and none for group or others.
    EXPECT_EQ(fs::status(propria).permissions() & fs::perms::all, fs::perms::owner_all);
    // A second form reads the choice back from the same place, which shows that saving and loading
    // agree on the folder.
    EXPECT_EQ(Nativo()->cmbImpressoras->ItemIndex(), 1);
    EXPECT_EQ(conteudo(compartilhado), deTodos);
}

// A folder under the user's name that is refused (here open to others, as
// another user could leave one) costs only the stored choice: the screen
// opens with no printer chosen and a red line saying why; saving a choice
// there is still refused.
TEST_F(Gerenciadores, ARefusedUserFolderOpensTheScreenWithNoPrinterChosen) {
    Parametros(1, "N");
    misc::SetInstalledPrinters([] { return std::vector<std::string>{"Expedicao", "Faturamento"}; });
    const fs::path propria = pasta / "compartilhada" / ("faturamento-usuario-" + std::to_string(::geteuid()));
    fs::create_directories(propria);
    rtl::WriteFileText((propria / "eDOC.ini").string(), "[NFe]\r\nPrinter=Expedicao\r\n");
    // Mode 0755: others can read and enter the folder but not write to it, and that is enough for
    // it to be refused.
    fs::permissions(propria, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    testsupport::TmpdirDoTeste semTmpdir;
    semTmpdir.Tira();
    // Moves the parent of the user folders from /tmp into the test's folder, so the refused folder
    // can be set up without touching the user's real one. The guard on the next line puts the
    // default back for the tests that follow.
    rtl::SetUserTempParent((pasta / "compartilhada").string());
    const rtl::TFinally devolve([] { rtl::SetUserTempParent(""); });

    TF_eDoc_Nativo* f = nullptr;
    ASSERT_NO_THROW(f = Nativo());
    ASSERT_NE(f, nullptr);
    // The file in the refused folder names Expedicao, which would be index 0. Index 2 therefore
    // shows that its content was not taken over.
    EXPECT_EQ(f->cmbImpressoras->ItemIndex(), 2);  // the blank entry: nothing chosen
    EXPECT_NE(f->RichProgresso->Lines.Text().find("outros usuários têm acesso a ela"), std::string::npos)
        << f->RichProgresso->Lines.Text();
    f->cmbImpressoras->SetItemIndex(1);
    EXPECT_THROW(f->cmbImpressoras->OnCloseUp(f->cmbImpressoras), rtl::EFCreateError);
}

TEST_F(Gerenciadores, CreatorsLoadTheCompanyAndAMissingFileLeavesTheComponentBare) {
    // Company 1 has no logo in the table and company 2 has one. That difference decides below
    // whether the logo of the settings file stays.
    Parametros(1, "N", nullptr);
    Parametros(2, "N");
    // Without nfeConfig.ini the creator still returns a component, but one that holds nothing of
    // the company, not even the CNPJ or the certificate that the table does have.
    auto semArquivo = criarComponenteNFe(1);
    ASSERT_NE(semArquivo, nullptr);
    EXPECT_EQ(semArquivo->CNPJ, "");
    EXPECT_EQ(semArquivo->CaminhoCertificado, "");
    rtl::WriteFileText(Arquivo("cteConfig.ini"), "[CTe]\r\nLogotipoEmitente=/logos/do-arquivo.png\r\n");
    auto cte = criarComponenteCTe(1);
    EXPECT_EQ(cte->CNPJ, "12345678000190");
    EXPECT_EQ(cte->DacteSettings.LogotipoEmitente, "/logos/do-arquivo.png");  // no ARQUIVO_LOGO: untouched
    auto outra = criarComponenteCTe(2);
    EXPECT_EQ(outra->UF, "MT");
    // The same file is read as for company 1, but here the table has a logo and it wins over the
    // file's.
    EXPECT_EQ(outra->DacteSettings.LogotipoEmitente, "/logos/empresa.png");
    // The global follows the company loaded last, so code that reads it after working with two
    // companies gets the second one's state.
    EXPECT_EQ(UFEmpresa, "MT");
}

TEST_F(Gerenciadores, TheCompanysCertificateWinsAndWithoutOneTheSettingsFilesStays) {
    // Company 1 names its certificate, company 2 leaves it to the file.
    Parametros(1, "N");
    Parametros(2, "N");
    Exec("UPDATE KORVA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = NULL WHERE CODIGO_EMPRESA = 2");
    rtl::WriteFileText(Arquivo("nfeConfig.ini"), "[NFe]\r\nCaminhoCertificado=/certificados/do-arquivo.pfx\r\n");
    rtl::WriteFileText(Arquivo("mdfeConfig.ini"), "[MDFe]\r\nCaminhoCertificado=/certificados/do-arquivo.pfx\r\n");
    EXPECT_EQ(criarComponenteNFe(1)->CaminhoCertificado, "/certificados/a1.pfx");
    auto doArquivo = criarComponenteNFe(2);
    EXPECT_EQ(doArquivo->CaminhoCertificado, "/certificados/do-arquivo.pfx");
    // The two certificate values are settled apart: the path falls back to the file while the
    // password still comes from the company's row.
    EXPECT_EQ(doArquivo->SenhaCertificado, "senha-2");
    // The manager's components are set up the same way.
    TF_eDoc_Nativo* f = Nativo(2);
    EXPECT_EQ(f->spdNFe->CaminhoCertificado, "/certificados/do-arquivo.pfx");
    EXPECT_EQ(f->spdMDFe->CaminhoCertificado, "/certificados/do-arquivo.pfx");
}

// ---- the loading-list entry ----------------------------------------------------------

class Romaneio : public Gerenciadores {
protected:
    // The base set-up goes first because it makes the company and the folder. The parameters of
    // company 1 are written here, so the tests of this class change them with an UPDATE and do not
    // insert them again.
    void SetUp() override {
        Gerenciadores::SetUp();
        Parametros(1, "N");
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (700, 1)");
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) "
             "VALUES (1, 1, 1, 700)");
    }
    // Writes the given number of notes and puts the loading list under key 14, from which the
    // screen takes what to show. Numbers run from 1000 to 1999: the first note gets 37 + 1000 =
    // 1037, the 27th 999 + 1000 = 1999 and the 28th 36 + 1000 = 1036. As 37 and 1000 share no
    // factor, up to 1000 notes get different numbers; more would repeat them. Call it once in a
    // test, since it starts at the first number again.
    void Notas(int quantas, const char* situacao = "D") {
        for (int i = 1; i <= quantas; ++i) {
            // Inserted out of number order: the grid shows them by number.
            int n = (i * 37) % 1000 + 1000;
            Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, "
                 "FORMA_EMISSAO) VALUES (" + std::to_string(n) + ", 1, " + std::to_string(n) + ", '" + situacao + "', 1)");
            Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, "
                 "SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO) VALUES (" + std::to_string(n) + ", 1, " + std::to_string(n) +
                 ", 1, 700)");
        }
        U_KORVA::InsereClausulaIn(14, 700.0);
    }
    // Counts the rows under a key: 14 holds the loading lists to open, 1 the documents selected on
    // the screen.
    double Chave(int chave) {
        return Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = " + std::to_string(chave)).AsFloat();
    }
};

TEST_F(Romaneio, SelectingAllOf51AndKeepingTheFirst50MarksThemInGridOrder) {
    Notas(51);
    erp.Ui().AnswerTo("Deseja selecionar apenas as 50 primeiras NFe´s ?", vcl::mrYes);
    double selecionadas = 0;
    std::vector<double> foraDaSelecao;
    // The steps given here run while the screen is open, inside gerenciarRomaneio, so they have to
    // be set before that call. Results go out through the captured variables and are checked after
    // it returns.
    erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& f) {
        EXPECT_TRUE(f.TabSheetRomaneio->TabVisible());
        EXPECT_FALSE(f.TabSheetNFe->TabVisible());
        EXPECT_EQ(f.Q_Romaneio->RecordCount(), 51);
        // Unmarking first gives a known start, whatever marks the screen opened with.
        erp.Ui().Click(f.b_DesmarcarTodos);
        erp.Ui().Click(f.b_SelecionarTodos);
        f.selecionarNFe();
        // selecionarNFe writes the marked documents under key 1. The count is taken while the
        // screen is still open.
        selecionadas = Chave(1);
        for (f.Q_Romaneio->First(); !f.Q_Romaneio->Eof(); f.Q_Romaneio->Next())
            if (f.Q_Romaneio->FieldByName("SEL").AsInteger() == 0)
                foraDaSelecao.push_back(f.Q_Romaneio->FieldByName("NUMERO_DOCUMENTO").AsFloat());
        erp.Ui().CloseForm(&f);
    });
    Nativo()->gerenciarRomaneio();
    EXPECT_EQ(selecionadas, 50);
    ASSERT_EQ(foraDaSelecao.size(), 1u);
    // The document left out must have the highest number, 1999. It was inserted 27th of 51, so a
    // cut made in the order of insertion would have left out another one.
    EXPECT_EQ(foraDaSelecao[0], Scalar("SELECT MAX(NUMERO_DOCUMENTO) FROM KORVA_NFE.NOTA_FISCAL").AsFloat());
    EXPECT_EQ(Chave(14), 0);
}

TEST_F(Romaneio, InvertingTurnsOnlyWhatWasMarked) {
    Notas(3, "A");
    erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& f) {
        // The notes were made with situation 'A' and come without a mark, so one inversion has to
        // mark all three. Had they come marked, the sum would be 0.
        erp.Ui().Click(f.b_InverterSelecao);
        int marcadas = 0;
        for (f.Q_Romaneio->First(); !f.Q_Romaneio->Eof(); f.Q_Romaneio->Next())
            marcadas += int(f.Q_Romaneio->FieldByName("SEL").AsInteger());
        EXPECT_EQ(marcadas, 3);  // authorised ones come unmarked
        erp.Ui().CloseForm(&f);
    });
    Nativo()->gerenciarRomaneio();
}

TEST_F(Romaneio, KeyFourteenIsEmptiedAfterAnErrorAndWithNothingToManage) {
    Notas(2);
    erp.Ui().ExpectRaise("falha no meio");
    erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& f) {
        // The form is closed before the exception so that it does not stay open as the error
        // passes through the manager's call.
        erp.Ui().CloseForm(&f);
        throw rtl::Exception("falha no meio");
    });
    EXPECT_THROW(Nativo()->gerenciarRomaneio(), rtl::Exception);
    EXPECT_EQ(Chave(14), 0);
    // The first call emptied key 14 although it failed, so this one finds no loading list and ends
    // with the message instead of a screen.
    Nativo()->gerenciarRomaneio();
    EXPECT_TRUE(erp.Ui().Shown("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
    EXPECT_EQ(Chave(14), 0);
}

TEST_F(Romaneio, AnNFeOfTheNFeTabComesBackWithItsSituation) {
    Notas(1, "A");
    erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& f) {
        // The parameters hold three items between semicolons, "Falha na internet", a blank and
        // "Sefaz fora". The blank one is dropped, which makes "Sefaz fora" the second entry.
        EXPECT_EQ(f.ComboBoxMotivoContingencia->Items.Count(), 2);
        EXPECT_EQ(f.ComboBoxMotivoContingencia->Items[1], "Sefaz fora");
        EXPECT_EQ(f.queryAtiva(), f.Q_NFe);
        EXPECT_EQ(f.Height, 605);
        EXPECT_EQ(fiscaltest::BotoesSobrepostos(f), std::vector<std::string>{});
        erp.Ui().CloseForm(&f);
    });
    // 1037 is the id that Notas gives to its first note.
    TNFe r = Nativo()->gerenciarNFe(1037);
    EXPECT_EQ(r.id_nota, 1037);
    EXPECT_EQ(r.situacao, "A");
    EXPECT_EQ(r.descricao_situacao, "Autorizada");
    EXPECT_EQ(r.NFe, nullptr);
    // An id that does not exist gives back a record left at its defaults, together with a message,
    // and not an exception. Callers can tell the case by id_nota being 0.
    TNFe vazio = Nativo()->gerenciarNFe(4242);
    EXPECT_EQ(vazio.id_nota, 0);
    EXPECT_TRUE(vazio.situacao.empty());
    EXPECT_TRUE(erp.Ui().Shown("Não foi encontrado nenhum documento eletrônico a ser gerenciado"));
}

TEST_F(Romaneio, ThreePendingEpecDocumentsRaiseTheAlertOnlyInNormalMode) {
    Exec("UPDATE KORVA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 5");
    // Notes 61 to 64 are all issued in form 4; the first three are pending and the last is
    // authorised, hence the 3 in the alert's text. They do not belong to the loading list, so
    // Notas(1) is needed as well for the screen to open.
    for (int i = 1; i <= 4; ++i)
        Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, FORMA_EMISSAO, CHAVE_ACESSO) "
             "VALUES (" + std::to_string(60 + i) + ", 1, '" + (i == 4 ? "A" : "P") +
             "', 4, '3526031234567800019055001000000" + std::to_string(60 + i) + "4000000001')");
    Notas(1);
    erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& f) {
        // The show refreshes the indicator once in the Normal mode it starts in.
        EXPECT_TRUE(f.pnlAlerta->Visible());
        EXPECT_EQ(f.lblTextoDocumentosPendentes->Caption(), "Documentos em Contingência não Autorizados: 3 (Transmitir)");
        // Nothing is pending from here on, yet the call with form 4 leaves the bar up. It takes
        // the call with form 1 to count again and hide it.
        Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE FORMA_EMISSAO = 4");
        TFormaEmissao forma;
        forma.codigo = 4;
        f.TrataIndicadoresContingencia(forma);
        EXPECT_TRUE(f.pnlAlerta->Visible());  // outside Normal the bar keeps its state
        forma.codigo = 1;
        f.TrataIndicadoresContingencia(forma);
        EXPECT_FALSE(f.pnlAlerta->Visible());
        // A count that fails shows none and hides the bar before the error goes on.
        Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE FORMA_EMISSAO = 4");
        f.TrataIndicadoresContingencia(forma);
        EXPECT_TRUE(f.pnlAlerta->Visible());
        // Makes the count itself fail. It comes last because the table is gone for the rest of the
        // test.
        Exec("DROP TABLE KORVA_NFE.NOTA_FISCAL");
        EXPECT_ANY_THROW(f.TrataIndicadoresContingencia(forma));
        EXPECT_FALSE(f.pnlAlerta->Visible());
        EXPECT_EQ(f.lblTextoDocumentosPendentes->Caption(), "Documentos em Contingência não Autorizados: 0 (Transmitir)");
        erp.Ui().CloseForm(&f);
    });
    Nativo()->gerenciarRomaneio();
}

TEST_F(Romaneio, WithoutFSDAPermittedItsChoiceFallsBackToNormalWithoutTheQuestion) {
    Notas(1);
    // The refusal is set in advance for the EPEC pick. The FS-DA pick must not reach the question
    // at all.
    erp.Ui().AnswerTo("Deseja realmente mudar o Modo de Transmissão?", vcl::mrNo);
    erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& f) {
        // The list is replaced so that the positions are fixed: 1 is FS-DA and 3 is EPEC, whatever
        // the screen offered before.
        f.comboModo->Items.Clear();
        for (const char* m : {"Normal", "FS-DA", "SVC-AN", "EPEC"}) f.comboModo->Items.Add(m);
        f.comboModo->SetItemIndex(0);
        f.vPermiteContigenciaFSDA = false;
        // A pick from the list closes it up before the change, as on screen.
        auto escolhe = [&](int i) { erp.Ui().Select(f.comboModo, i); };
        escolhe(1);
        EXPECT_EQ(f.comboModo->ItemIndex(), 0);
        EXPECT_TRUE(erp.Ui().Shown("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais."));
        // This check has to stand before the second pick, which does bring up the question and
        // would make it fail.
        EXPECT_FALSE(erp.Ui().Shown("Deseja realmente mudar o Modo de Transmissão?"));
        escolhe(3);
        EXPECT_TRUE(erp.Ui().Shown("Deseja realmente mudar o Modo de Transmissão?"));
        erp.Ui().CloseForm(&f);
    });
    Nativo()->gerenciarRomaneio();
}

// Works on the demo data alone, without the companies and the form lists of the other fixture. Its
// tests free their screens themselves or let them end with the action.
class Demonstracao : public testsupport::ErpTest {};

TEST_F(Demonstracao, TheDemoLoadingListsOpenInTheNativeManager) {
    erp.LoadDemo();
    // Key 14 is emptied first so that just the three lists named below are opened.
    U_KORVA::LimpaClausulaIn(14);
    for (double r : {1000.0, 1003.0, 1004.0}) U_KORVA::InsereClausulaIn(14, r);
    std::string situacoes;
    erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& f) {
        // Joins the situations in the order of the grid, so the text compared below checks the
        // number of documents (five), their situations and their order at once.
        for (f.Q_Romaneio->First(); !f.Q_Romaneio->Eof(); f.Q_Romaneio->Next())
            situacoes += f.Q_Romaneio->FieldByName("SITUACAO").AsString();
        // The demo installation has no country code: the log only logs.
        f.exibirLog("Consultando Status do Serviço...", 0);
        EXPECT_EQ(f.RichProgresso->Lines.Count(), 1);
        erp.Ui().CloseForm(&f);
    });
    IImplementsEdoc* tela = criarTelaEdoc(0, 1);
    auto* nativo = dynamic_cast<TF_eDoc_Nativo*>(tela);
    ASSERT_NE(nativo, nullptr);
    tela->gerenciarRomaneio();
    EXPECT_EQ(situacoes, "CDPAA");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14").AsInteger(), 0);
    // This fixture keeps no list of forms, so the screen is freed here.
    nativo->Free();
}

// The billing workspace's button opens the company's manager for one action:
// closing it ends the form (its global cleared), and the next press gets a
// new one that opens and closes the same way.
TEST_F(Demonstracao, EachPressOpensANewManagerThatEndsWithTheAction) {
    erp.LoadDemo();
    // The second round shows that the first left nothing behind that would stop a new form from
    // being made and shown.
    for (int vez = 0; vez < 2; ++vez) {
        U_KORVA::LimpaClausulaIn(14);
        U_KORVA::InsereClausulaIn(14, 1000.0);
        TF_eDoc_Nativo* mostrado = nullptr;
        rtl::TAliveToken vivo;
        erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& f) {
            mostrado = &f;
            // The token is taken while the form lives and turns false once it is destroyed. The
            // plain pointer is of no use for that: after the action it is compared with null and
            // must not be followed.
            vivo = f.Alive();
            f.exibirLog("Enviando...", 0);
            erp.Ui().CloseForm(&f);
        });
        vcl::Application->Dispatch([] {
            // The holder lives for the length of the action, and the screen is used through it. By
            // the time Dispatch has returned, the form must be gone and its global cleared.
            Aberturas::TelaEdoc tela(0, 1);
            tela->gerenciarRomaneio();
        });
        ASSERT_NE(mostrado, nullptr) << vez;
        EXPECT_FALSE(vivo) << vez;
        EXPECT_EQ(F_eDoc_Nativo, nullptr) << vez;
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14").AsInteger(), 0);
    }
}

// ---- shared routines --------------------------------------------------------------------

TEST_F(Gerenciadores, TheLogColoursItsLinesAndWarnsForCountry5860) {
    Parametros(1, "N");
    TF_eDoc_Nativo* f = Nativo();
    f->exibirLog("Enviando...", 0);
    f->exibirLog("Autorizada", 32768);
    f->exibirLog("", 0);
    // The empty text counts as a line too. Colour 0 gives a plain line, while 32768 gives a bold
    // one in that colour.
    ASSERT_EQ(f->RichProgresso->Lines.Count(), 3);
    EXPECT_FALSE(f->RichProgresso->LineAttributes(0).Style.Contains(vcl::fsBold));
    EXPECT_TRUE(f->RichProgresso->LineAttributes(1).Style.Contains(vcl::fsBold));
    EXPECT_EQ(f->RichProgresso->LineAttributes(1).Color, 32768);
    EXPECT_TRUE(erp.Ui().Texts().empty());
    // The country is changed with the screen already open, and the next calls follow it, so it is
    // not a value fixed at creation. An empty text brings no message box even then.
    Exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = 5860");
    f->exibirLog("", 0);
    EXPECT_TRUE(erp.Ui().Texts().empty());
    f->exibirLog("Rejeitada", 255);
    EXPECT_TRUE(erp.Ui().Shown("Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro "
                               "retornado.\r\nRejeitada"));
}

TEST_F(Gerenciadores, AnExceptionAnswerRaisesItsNameAndMessage) {
    Parametros(1, "N");
    TF_eDoc_Nativo* f = Nativo();
    f->delimitador = "|";
    try {
        f->validaException("EXCEPTION|EspdManNFeHandleNotFoundException|Handle não encontrado");
        FAIL();
    } catch (const rtl::Exception& e) {
        // The first part of the answer is dropped, and the name and the text are joined by one
        // blank.
        EXPECT_EQ(e.Message(), "EspdManNFeHandleNotFoundException Handle não encontrado");
    }
    f->delimitador = ";";
    try {
        // The word is recognised in small letters too, and the parts are split at whatever
        // delimiter the form holds at that moment, here a semicolon.
        f->validaException("exception;EspdAPIWebAuthenticationException;Senha inválida");
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "EspdAPIWebAuthenticationException Senha inválida");
    }
    EXPECT_NO_THROW(f->validaException(""));
    EXPECT_NO_THROW(f->validaException("OK,destino@cliente.com.br"));
    // The variant that does not raise looks for the word anywhere in the text and in small
    // letters, without needing a delimiter around it.
    EXPECT_TRUE(f->validaExceptionSemRetornarExcecao("xxexceptionxx"));
}

TEST_F(Gerenciadores, TheTX2WriterSkipsNullsAndTheKeyAndJoinsLines) {
    Parametros(1, "N");
    TF_eDoc_Nativo* f = Nativo();
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    // The quoted aliases keep their mixed case, as they become the tag names. Of the six columns
    // the NULL one and CHAVE are left out, so four lines remain. A blank is not NULL: its tag is
    // written with an empty value. A line break and the blanks around it shrink to a single blank.
    q.SQL().Add("SELECT 'Venda de mercadoria' \"natOp_B04\", NULL \"indPag_B05\", ' ' \"xCpl_C08\",");
    q.SQL().Add("  'Primeira linha' || CHR(13) || CHR(10) || '   segunda  ' \"infCpl_Z03\", 1 \"mod_B06\", 77 chave FROM DUAL");
    q.Open();
    rtl::TStringList l;
    f->gerarTags(l, q);
    ASSERT_EQ(l.Count(), 4);
    EXPECT_EQ(l[0], "natOp_B04=Venda de mercadoria");
    EXPECT_EQ(l[1], "xCpl_C08=");
    EXPECT_EQ(l[2], "infCpl_Z03=Primeira linha segunda");
    EXPECT_EQ(l[3], "mod_B06=1");
    db::TQuery uma;
    uma.SetDatabaseName("Data_Base");
    // A query with a single column writes no line at all here, although its value is not NULL.
    uma.SQL().Add("SELECT 'x' \"natOp_B04\" FROM DUAL");
    uma.Open();
    rtl::TStringList vazia;
    f->adicionarCamposTX2NFCe(vazia, uma);
    EXPECT_EQ(vazia.Count(), 0);
}

TEST_F(Gerenciadores, BothScreensWriteTheCouponTagLinesAlike) {
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT 'NFC-e' \"natOp_B04\", NULL \"indPag_B05\",");
    q.SQL().Add("  'a' || CHR(13) || CHR(10) || '  b ' \"infCpl_Z03\", 9 chave FROM DUAL");
    q.Open();
    // Both screens read the same open record, so the writer must neither move the query nor close
    // it for the second one to get the same lines.
    for (TF_eDoc_Base* f : AsDuasTelas()) {
        rtl::TStringList l;
        f->adicionarCamposTX2NFCe(l, q);
        ASSERT_EQ(l.Count(), 2);
        EXPECT_EQ(l[0], "natOp_B04=NFC-e");
        EXPECT_EQ(l[1], "infCpl_Z03=a b");
    }
}

TEST_F(Gerenciadores, CouponAnswersAreSplitAtTheDelimiter) {
    for (TF_eDoc_Base* f : AsDuasTelas()) {
        SCOPED_TRACE(dynamic_cast<TF_eDoc*>(f) ? "servidor" : "nativo");
        f->delimitador = "|";
        auto c = f->lerRetornoCancelamentoNFCe("135260000000009|135|Evento registrado");
        EXPECT_EQ(c.protocoloCancelamento, "135260000000009");
        EXPECT_EQ(c.codigoRetorno, "135");
        EXPECT_EQ(c.descricaoRetorno, "Evento registrado");
        // The text is split at the first two delimiters and the rest stays in the description, so
        // a message that holds the delimiter itself is not cut. Without a delimiter the whole
        // answer becomes the description.
        EXPECT_EQ(f->lerRetornoCancelamentoNFCe("1|2|tres|quatro").descricaoRetorno, "tres|quatro");
        EXPECT_EQ(f->lerRetornoCancelamentoNFCe("sem delimitador").descricaoRetorno, "sem delimitador");
        U_KORVA::TRetornoManager r;
        // Set beforehand to show that the reader fills in the protocol and the code of the
        // caller's record and leaves the access key alone.
        r.chaveAcesso = "mantida";
        f->lerRetornoInutilizacaoNFCe("77|102|Inutilizacao de numero homologado", r);
        EXPECT_EQ(r.protocolo, "77");
        EXPECT_EQ(r.codigoRetorno, "102");
        EXPECT_EQ(r.chaveAcesso, "mantida");

        // Each answer must raise with its third part alone as the message, without the name or the
        // code. Code 563, a repeated request, is refused like the others.
        const std::pair<const char*, const char*> erros[] = {
            {"77|241|Rejeicao: Um numero da faixa ja foi utilizado", "Rejeicao: Um numero da faixa ja foi utilizado"},
            {"EXCEPTION|EspdManNFCeException|Falha", "Falha"},
            {"77|563|Duplicidade de pedido", "Duplicidade de pedido"}};
        for (const auto& [resposta, texto] : erros) {
            try {
                f->validarRetornoInutilizacaoNFCe(resposta);
                // Notes the failure and goes on, so the remaining answers are still tried; FAIL
                // would leave the test at this point.
                ADD_FAILURE() << resposta;
            } catch (const rtl::Exception& e) {
                EXPECT_EQ(e.Message(), texto);
            }
        }
        EXPECT_NO_THROW(f->validarRetornoInutilizacaoNFCe("77|102|Inutilizacao homologada"));
        // The exception test is case-sensitive; without "|102|" it still fails.
        EXPECT_THROW(f->validarRetornoInutilizacaoNFCe("exception|Nome|texto"), rtl::Exception);
    }
}

TEST_F(Gerenciadores, ACancelledCouponAsksForItsReceiptsAgain) {
    Exec("INSERT INTO KORVA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, CODIGO_FORMA_PGTO_SEFAZ, ATIVO) VALUES (1, '01', 1)");
    Exec("INSERT INTO KORVA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, CODIGO_FORMA_PGTO_SEFAZ, ATIVO) VALUES (2, '05', 1)");
    Exec("INSERT INTO KORVA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SITUACAO) VALUES (31, 1, 'A')");
    Exec("INSERT INTO KORVA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, "
         "RECEBIMENTO_ENVIADO) VALUES (1, 31, 1, 1)");
    Exec("INSERT INTO KORVA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, "
         "RECEBIMENTO_ENVIADO) VALUES (2, 31, 2, 1)");
    for (TF_eDoc_Base* f : AsDuasTelas()) {
        SCOPED_TRACE(dynamic_cast<TF_eDoc*>(f) ? "servidor" : "nativo");
        // Puts the coupon and its receipts back, because the second screen runs on the same rows
        // that the first one has just cancelled.
        Exec("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'A', CANCELAMENTO_MOTIVO = NULL WHERE ID_CUPOM = 31");
        Exec("UPDATE KORVA_PDV.CUPOM_RECEBIMENTO SET RECEBIMENTO_ENVIADO = 1");
        // inside the cancellation's transaction: refused, it is undone with it
        db::TDatabase& banco = *db::TDatabase::Find("Data_Base");
        // The rollback must take the cancellation back, so setarCupomCancelado may not commit on
        // its own. The same call is then made again outside the transaction to check what it
        // writes.
        banco.StartTransaction();
        f->setarCupomCancelado("02/03/2026 10:30:00", "Cliente desistiu", "ANA", 31);
        banco.Rollback();
        EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = 31").AsString(), "A");
        f->setarCupomCancelado("02/03/2026 10:30:00", "Cliente desistiu", "ANA", 31);
        auto linha = erp.Rows("SELECT SITUACAO, TO_CHAR(CANCELAMENTO_DATA, 'DD/MM/YYYY HH24:MI:SS'), "
                              "CANCELAMENTO_MOTIVO, CANCELAMENTO_USER, SITUACAO_WS_OFFLINE FROM KORVA_PDV.CUPOM "
                              "WHERE ID_CUPOM = 31");
        ASSERT_EQ(linha.size(), 1u);
        EXPECT_EQ(linha[0][0].AsString(), "C");
        EXPECT_EQ(linha[0][1].AsString(), "02/03/2026 10:30:00");
        EXPECT_EQ(linha[0][2].AsString(), "Cliente desistiu");
        EXPECT_EQ(linha[0][3].AsString(), "ANA");
        EXPECT_EQ(linha[0][4].AsString(), "P");
        // An active form of code '05' exists: every receipt goes again, the
        // cash one too; without one, none does.
        const std::string enviados =
            "SELECT COUNT(*) FROM KORVA_PDV.CUPOM_RECEBIMENTO WHERE ID_CUPOM = 31 AND RECEBIMENTO_ENVIADO = 1";
        EXPECT_EQ(Scalar(enviados).AsInteger(), 0);
        // With the '05' form inactive both receipts stay marked as sent, which gives the count of
        // 2. The form is made active again further down, as the next steps and the second screen
        // need it.
        Exec("UPDATE KORVA_PDV.FORMA_PAGAMENTO SET ATIVO = 0 WHERE ID_FORMA_PAGAMENTO = 2");
        Exec("UPDATE KORVA_PDV.CUPOM_RECEBIMENTO SET RECEBIMENTO_ENVIADO = 1");
        f->setarCupomCancelado("02/03/2026 10:30:00", "Cliente desistiu", "ANA", 31);
        EXPECT_EQ(Scalar(enviados).AsInteger(), 2);
        Exec("UPDATE KORVA_PDV.FORMA_PAGAMENTO SET ATIVO = 1 WHERE ID_FORMA_PAGAMENTO = 2");
        // The native screen's own cancellations send again only the receipt
        // paid in the '05' form; its coupon cancellation is that one, the
        // server screen's the one above.
        auto reenviados = [&] {
            // Lists the ids of the receipts waiting to be sent again, in order and joined by
            // commas, so "1,2" means both and "2" the one paid in the '05' form.
            std::string ids;
            for (const auto& r : erp.Rows("SELECT ID_CUPOM_RECEBIMENTO FROM KORVA_PDV.CUPOM_RECEBIMENTO WHERE ID_CUPOM = 31 "
                                          "AND RECEBIMENTO_ENVIADO = 0 ORDER BY ID_CUPOM_RECEBIMENTO"))
                ids += (ids.empty() ? "" : ",") + r[0].AsString();
            return ids;
        };
        // The earlier steps changed these marks. Setting them all to sent before each cancellation
        // makes the list show the effect of that call alone.
        Exec("UPDATE KORVA_PDV.CUPOM_RECEBIMENTO SET RECEBIMENTO_ENVIADO = 1");
        f->GravarCancelamentoNFCe("02/03/2026 10:30:00", "Cliente desistiu", "ANA", 31);
        EXPECT_EQ(reenviados(), "2");
        Exec("UPDATE KORVA_PDV.CUPOM_RECEBIMENTO SET RECEBIMENTO_ENVIADO = 1");
        f->gravarCancelamentoCupom("02/03/2026 10:30:00", "Cliente desistiu", "ANA", 31);
        EXPECT_EQ(reenviados(), dynamic_cast<TF_eDoc*>(f) ? "1,2" : "2");
        // Starts with another text to show that the routine really replaces it.
        std::string descricao = "antes";
        f->buscarDescricaoSituacaoNFCe("C", descricao);
        EXPECT_EQ(descricao, "Cancelada");
        // Both ways of asking for the server's date must give the test's fixed instant, so they
        // read the same clock.
        EXPECT_DOUBLE_EQ(f->fDataServidor().Value, testsupport::FixedNow().Value);
        EXPECT_DOUBLE_EQ(f->ServerDate().Value, testsupport::FixedNow().Value);
    }
}

}  // namespace
