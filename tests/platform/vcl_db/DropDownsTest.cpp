// A memo cell's always-shown ellipsis, a lookup cell's button and the date
// editor's drop-down calendar, as a person uses them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "db/db.h"
#include "rtl/DateTime.h"
#include "support/ErpFixture.h"
#include "vcl/Builder.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/GridCommon.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"
#include "vcl/cxMemoPopup.h"

using namespace vcl;

namespace {

class DropDowns : public testsupport::ErpTest {
protected:
    void SetUp() override {
        Exec("CREATE TABLE T_OCORRENCIA (CODIGO NUMBER(3), ERRO VARCHAR2(400))");
        Exec("INSERT INTO T_OCORRENCIA VALUES (1, 'Importação não realizada!' || CHR(13) || 'Operation aborted')");
        Exec("INSERT INTO T_OCORRENCIA VALUES (2, NULL)");
        form = CreateForm<TForm>(nullptr);
        q = Make<db::TQuery>(form, "Q_Ocorrencia").Get();
        q->SetDatabaseName("Data_Base");
        q->SQL().SetText("select * from T_OCORRENCIA order by CODIGO");
        auto* ds = Make<db::TDataSource>(form, "DS_Ocorrencia").Get();
        ds->SetDataSet(q);
        auto* g = Make<TcxGrid>(form, form, "cxGrid1").Get();
        view = Make<TcxGridDBTableView>(form, g, "view_Ocorrencia").Get();
        Make<TcxGridLevel>(form, g, "lvOcorrencia")->SetGridView(view);
        view->DataController.SetDataSource(ds);
        TcxGridDBColumn* codigo = view->CreateColumn();
        codigo->DataBinding.FieldName = "CODIGO";
        erro = view->CreateColumn();
        erro->DataBinding.FieldName = "ERRO";
        erro->Caption = "Erro";
        erro->SetPropertiesClass<TcxMemoProperties>();
        q->Open();
    }
    void TearDown() override {
        form->Free();
        ErpTest::TearDown();
    }
    // The ellipsis of a row's cell pressed; what the drop-down showed.
    struct Mostrado {
        bool aberto = false;
        std::string titulo, texto;
        bool somenteLeitura = false;
        std::vector<std::string> botoes;
    };
    Mostrado Clica(int linha, const std::function<void(TcxMemoPopup&)>& usuario = nullptr) {
        Mostrado m;
        erp.Ui().OnModal<TcxMemoPopup>("TcxMemoPopup", [&](TcxMemoPopup& p) {
            m.aberto = true;
            m.titulo = p.Caption();
            m.texto = p.Memo->Text();
            m.somenteLeitura = p.Memo->ReadOnly();
            if (p.btnOk) m.botoes.push_back(p.btnOk->Caption());
            m.botoes.push_back(p.btnFechar->Caption());
            if (usuario) usuario(p);
            else erp.Ui().Click(p.btnFechar);
        });
        EXPECT_TRUE(view->UserClickCellButton(linha, erro));
        return m;
    }
    TForm* form = nullptr;
    db::TQuery* q = nullptr;
    TcxGridDBTableView* view = nullptr;
    TcxGridDBColumn* erro = nullptr;
};

TEST_F(DropDowns, AMemoCellShownAlwaysDropsItsWholeTextDown) {
    // Without the column's option the memo cell has no button.
    EXPECT_FALSE(view->CellShowsMemoButton(0, erro));
    EXPECT_FALSE(view->UserClickCellButton(0, erro));
    view->ApplyBestFit();
    const int semBotao = erro->Width;
    erro->Options.ShowEditButtons = isebAlways;
    EXPECT_TRUE(view->CellShowsMemoButton(0, erro));
    // The best fit leaves the text beside the button, not under it.
    view->ApplyBestFit();
    EXPECT_EQ(erro->Width, semBotao + TcxCustomGridTableView::EditButtonWidth);
    EXPECT_FALSE(view->CellShowsMemoButton(0, view->Columns(0))) << "not a memo";

    // On a grid that edits nothing: the row focused, the text to read.
    view->OptionsData.Editing = false;
    Mostrado m = Clica(0);
    EXPECT_TRUE(m.aberto);
    EXPECT_EQ(m.titulo, "Erro");
    EXPECT_EQ(m.texto, "Importação não realizada!\rOperation aborted");
    EXPECT_TRUE(m.somenteLeitura);
    EXPECT_EQ(m.botoes, (std::vector<std::string>{"Fechar"}));
    EXPECT_EQ(view->FocusedColumn(), erro);
    // An empty cell drops down empty; the dataset follows the row.
    m = Clica(1);
    EXPECT_EQ(m.texto, "");
    EXPECT_EQ(q->FieldByName("CODIGO").AsInteger(), 2);
    EXPECT_EQ(q->State(), db::dsBrowse);
}

// A lookup cell draws its button after its text: the best fit leaves the
// text of every row that shows the button whole beside it.
TEST_F(DropDowns, TheBestFitHoldsALookupCellsTextBesideItsButton) {
    Exec("UPDATE T_OCORRENCIA SET ERRO = 'Ciência da Operação' WHERE CODIGO = 1");
    Exec("INSERT INTO T_OCORRENCIA VALUES (3, 'Confirmação da Operação')");
    q->Close();
    q->Open();
    auto* item = Make<TcxEditRepositoryButtonItem>(form, "cxEditRepository1ButtonItem1").Get();
    std::vector<int> comBotao;  // the codes whose rows show the button
    erro->OnGetProperties = [&](TcxGridColumn*, TcxCustomGridRecord* r, TcxCustomEditProperties*& p) {
        if (std::ranges::find(comBotao, r->Values(0).AsInteger()) != comBotao.end()) p = &item->Properties;
    };
    const TControl* grade = view->Site() ? static_cast<const TControl*>(view->Site()) : view->Grid();
    const int botao = TcxCustomGridTableView::EditButtonWidth;
    auto mede = [&](const std::string& t, bool b) { return GridBestFitWidth(grade, "", {t}, b ? botao : 0); };
    const std::string curto = "Ciência da Operação", longo = "Confirmação da Operação";
    struct Caso {
        std::vector<int> comBotao;
        int largura;
    } casos[] = {
        {{}, mede(longo, false)},
        {{3}, mede(longo, true)},
        // the shorter text beside the button against the longer one alone
        {{1}, std::max(mede(curto, true), mede(longo, false))},
        {{1, 3}, mede(longo, true)},
    };
    ASSERT_GT(mede(longo, false), GridBestFitWidth(grade, "Erro", {}, botao)) << "the texts set the width";
    for (const Caso& c : casos) {
        comBotao = c.comBotao;
        view->ApplyBestFit();
        EXPECT_EQ(erro->Width, c.largura) << c.comBotao.size() << " rows with the button";
        for (int codigo : c.comBotao)
            EXPECT_GE(erro->Width, mede(codigo == 1 ? curto : longo, true)) << "row " << codigo;
    }
    // A column whose own properties are a lookup's shows the button on every row.
    erro->OnGetProperties = nullptr;
    erro->SetPropertiesClass<TcxButtonEditProperties>();
    view->ApplyBestFit();
    EXPECT_EQ(erro->Width, mede(longo, true));
}

TEST_F(DropDowns, AnEditableMemoCellTakesTheDroppedDownTextOnlyWithOK) {
    erro->Options.ShowEditButtons = isebAlways;
    q->Close();
    q->RequestLive = true;
    q->Open();
    struct Caso {
        bool ok;
        const char* esperado;
    };
    for (const Caso& c : {Caso{false, "Importação não realizada!\rOperation aborted"}, Caso{true, "revisto\r\nà mão"}}) {
        Mostrado m = Clica(0, [&](TcxMemoPopup& p) {
            p.Memo->SetEditValue(rtl::Variant(std::string("revisto\r\nà mão")));
            erp.Ui().Click(c.ok ? p.btnOk : p.btnFechar);
        });
        EXPECT_FALSE(m.somenteLeitura);
        EXPECT_EQ(m.botoes, (std::vector<std::string>{"OK", "Cancelar"}));
        EXPECT_EQ(q->FieldByName("ERRO").AsString(), c.esperado) << c.ok;
    }
    EXPECT_EQ(q->State(), db::dsEdit) << "left for the row's post, as typed text";
    q->Post();
    EXPECT_EQ(Scalar("SELECT ERRO FROM T_OCORRENCIA WHERE CODIGO = 1").AsString(), "revisto\r\nà mão");
}

TEST_F(DropDowns, TheCalendarsPickAndCloseUpRunTheirHandlersInOrder) {
    auto* data = Make<TcxDateEdit>(form, form, "cxData").Get();
    data->SetDate(rtl::EncodeDate(2024, 1, 31) + 0.5);  // noon
    std::vector<std::string> eventos;
    data->Properties.OnEditValueChanged = [&](rtl::TObject*) {
        eventos.push_back("valor " + rtl::FormatDateTime("dd/mm/yyyy hh:nn", data->Date()));
    };
    data->Properties.OnCloseUp = [&](rtl::TObject*) {
        eventos.push_back("fecha " + rtl::FormatDateTime("dd/mm/yyyy", data->Date()));
    };
    // A pick: the day is the value (its time kept), then the close-up sees it.
    EXPECT_TRUE(data->UserPickDate(rtl::EncodeDate(2024, 2, 29)));
    EXPECT_EQ(eventos, (std::vector<std::string>{"valor 29/02/2024 12:00", "fecha 29/02/2024"}));
    // The same day again, or no pick: only the close-up.
    eventos.clear();
    EXPECT_TRUE(data->UserPickDate(rtl::EncodeDate(2024, 2, 29)));
    EXPECT_TRUE(data->UserCloseUp());
    EXPECT_EQ(eventos, (std::vector<std::string>{"fecha 29/02/2024", "fecha 29/02/2024"}));
    // Without the time, the day alone.
    data->Properties.SaveTime = false;
    data->UserPickDate(rtl::EncodeDate(2024, 3, 1) + 0.75);
    EXPECT_EQ(data->Date(), rtl::EncodeDate(2024, 3, 1));
    // A read-only or disabled editor opens no calendar.
    eventos.clear();
    data->Properties.ReadOnly = true;
    EXPECT_FALSE(data->UserPickDate(rtl::EncodeDate(2024, 4, 1)));
    data->Properties.ReadOnly = false;
    data->SetEnabled(false);
    EXPECT_FALSE(data->UserCloseUp());
    EXPECT_TRUE(eventos.empty());
    EXPECT_EQ(data->Date(), rtl::EncodeDate(2024, 3, 1));
}

}  // namespace
