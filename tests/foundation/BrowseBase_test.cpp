// The browse bases: rights on the buttons, row-dependent buttons, title
// clicks on the older and newer line, the filter and print buttons.
#include <string>
#include <utility>
#include <vector>

#include "BaseFormsScreens.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/BaseForms.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "vcl/Menus.h"
#include "vcl/ScriptedUi.h"

using namespace basetest;

namespace {

// The older base leaves the main query to the screen: this one builds Q, attaches its update
// statements and hands it over as MainTable. TF_Lista5 below fills in a MainTable and a
// DS_MainTable that its base already has.
class TF_Lista2 : public TF_EntryGrid2 {
    VCL_CLASS(TF_Lista2, TF_EntryGrid2)
public:
    explicit TF_Lista2(rtl::TComponent* AOwner) : TF_EntryGrid2(AOwner) {
        Q = vcl::Make<db::TQuery>(this, "Q");
        U = vcl::Make<db::TUpdateSQL>(this, "U");
        PreparaQuery(Q, U);
        DS = new db::TDataSource(Q);
        Grade = vcl::Make<vcl::TDBGrid>(this, this, "Grade").With([this](vcl::TDBGrid& g) { g.SetDataSource(DS); });
        Grade->OnTitleClick = rtl::Bind<TF_EntryGrid2>(this, &TF_EntryGrid2::OnCliqueTitulo);
        MainTable = Q;
    }
    // DS is created with plain new and no owner, unlike Q and U, so it is deleted by hand. This
    // body runs before the base destructors, so the source goes while the query it points to still
    // exists.
    ~TF_Lista2() override { delete DS; }
    db::TQuery* Q;
    db::TUpdateSQL* U;
    db::TDataSource* DS;
    vcl::TDBGrid* Grade;
};

class TF_Lista5 : public TF_EntryGrid5 {
    VCL_CLASS(TF_Lista5, TF_EntryGrid5)
public:
    explicit TF_Lista5(rtl::TComponent* AOwner) : TF_EntryGrid5(AOwner) {
        MainTable->SQL().Add("SELECT ID, NOME FROM KORVA.BASE_TESTE");
        Grade = vcl::Make<vcl::TDBGrid>(this, this, "Grade").With([this](vcl::TDBGrid& g) {
            g.SetDataSource(DS_MainTable);
        });
        // The title handler must be bound by the screen; a click on a title reaches the base's
        // sorting only through this event.
        Grade->OnTitleClick = rtl::Bind<TF_EntryGrid5>(this, &TF_EntryGrid5::CliqueTitulo);
    }
    vcl::TDBGrid* Grade;
};

// The names run against the keys: ID 1 is 'B' and ID 2 is 'A'. Sorting by NOME therefore changes
// the first row, and a test can tell a sorted result from the stored order.
class BrowseBaseTest : public testsupport::ErpTest {
protected:
    void SetUp() override {
        Exec(kCreate);
        Exec("INSERT INTO KORVA.BASE_TESTE (ID, NOME) VALUES (1, 'B')");
        Exec("INSERT INTO KORVA.BASE_TESTE (ID, NOME) VALUES (2, 'A')");
    }
};

TEST_F(BrowseBaseTest, OlderLineRightsCaptionAndDisable) {
    // Cleared first so that the check after CreateForm proves that creating a browse screen, even
    // before Show, turns the audit flag on.
    U_KORVA::LogAuditoriaHabilitado = false;
    erp.SetRights(false, true, true);
    auto* f = vcl::CreateForm<TF_Lista2>(nullptr);
    EXPECT_TRUE(U_KORVA::LogAuditoriaHabilitado);
    f->Show();
    // With these rights the older line keeps the edit button usable and changes its caption to a
    // view button, whereas the delete button and its menu item are disabled.
    EXPECT_EQ(f->B_Altera->Caption(), "&Visualiza");
    EXPECT_TRUE(f->B_Altera->Enabled());
    EXPECT_FALSE(f->B_Exclui->Enabled());
    EXPECT_FALSE(f->Exclui1->Enabled());
    EXPECT_TRUE(f->B_Novo->Enabled());
    EXPECT_TRUE(f->Q->Active());
    EXPECT_EQ(f->GetSQLPrincipal(), f->Q->SQL().Text());
    f->Free();
}

TEST_F(BrowseBaseTest, OlderLineTitleClickWrapsAndToggles) {
    auto* f = vcl::CreateForm<TF_Lista2>(nullptr);
    f->Show();
    const std::string original = f->Q->SQL().Text();
    // Columns count from 0 in the order of the SELECT, so 1 is NOME. The first click wraps the
    // statement as a subquery and sorts ascending, which brings 'A' to the front.
    erp.Ui().ClickGridTitle(f->Grade, 1);
    EXPECT_EQ(f->Q->SQL().Text(), "SELECT * FROM (" + original + ") X\r\n/* Clausula ORDER BY */\r\n"
                                  "ORDER BY \"NOME\" ASC /* ORDER ASC */\r\n");
    EXPECT_EQ(f->Q->FieldByName("NOME").AsString(), "A");
    EXPECT_EQ(f->ULTIMO_ORDER_BY_Filtro, "\"NOME\"");
    // The second click on the same title only turns ASC into DESC. The statement is already
    // wrapped, and the search for a doubled SELECT * FROM makes sure it is not wrapped again.
    erp.Ui().ClickGridTitle(f->Grade, 1);
    EXPECT_NE(f->Q->SQL().Text().find("ORDER BY \"NOME\" DESC /* ORDER DESC */"), std::string::npos);
    EXPECT_EQ(f->Q->FieldByName("NOME").AsString(), "B");
    EXPECT_EQ(f->Q->SQL().Text().find("SELECT * FROM (SELECT * FROM"), std::string::npos);
    erp.Ui().ClickGridTitle(f->Grade, 1);
    EXPECT_NE(f->Q->SQL().Text().find("ASC /* ORDER ASC */"), std::string::npos);
    f->Free();
}

TEST_F(BrowseBaseTest, NewerLineButtonsFollowRowsAndRights) {
    // An empty table is the starting point: edit and print are off for want of a row, whatever the
    // rights say.
    Exec("DELETE FROM KORVA.BASE_TESTE");
    erp.SetRights(false, false, true);
    auto* f = vcl::CreateForm<TF_Lista5>(nullptr);
    f->Show();
    EXPECT_FALSE(f->B_Altera->Enabled());
    EXPECT_FALSE(f->B_Print->Enabled());
    EXPECT_FALSE(f->Imprime1->Enabled());
    f->MainTable->Append();
    f->MainTable->FieldByName("ID").SetValue(5);
    f->MainTable->FieldByName("NOME").SetValue("X");
    // Posting a row in the open dataset is enough to enable the buttons; the test neither reopens
    // the query nor shows the screen again.
    f->MainTable->Post();
    EXPECT_TRUE(f->B_Altera->Enabled());
    EXPECT_TRUE(f->Altera1->Enabled());
    EXPECT_FALSE(f->B_Exclui->Enabled());  // no delete rights, rows or not
    f->Free();
}

TEST_F(BrowseBaseTest, NewerLineTitleClickKeepsOneWhereMarker) {
    auto* f = vcl::CreateForm<TF_Lista5>(nullptr);
    f->Show();
    // Three clicks must leave the same text as one. The newer line does not wrap the statement or
    // toggle the direction: it adds one WHERE marker and one ORDER BY section, and the order stays
    // ascending.
    for (int i = 0; i < 3; ++i) erp.Ui().ClickGridTitle(f->Grade, 1);
    EXPECT_EQ(f->MainTable->SQL().Text(), "SELECT ID, NOME FROM KORVA.BASE_TESTE\r\n/* Clausula WHERE */\r\n"
                                          "/* Clausula ORDER BY */\r\nORDER BY \"NOME\"\r\n");
    EXPECT_EQ(f->MainTable->FieldByName("NOME").AsString(), "A");
    f->Free();
}

// The filter dialog and the list report stand in for the real ones: the
// browse base decides what they get and what it does with the answer.
struct FiltroFalso {
    static inline std::vector<C_EntryGrid2::TPedidoFiltro> pedidos;
    static inline C_EntryGrid2::TResultadoFiltro resposta;
    static C_EntryGrid2::TResultadoFiltro Executa(const C_EntryGrid2::TPedidoFiltro& p, db::TQuery*) {
        pedidos.push_back(p);
        return resposta;
    }
};
struct ListagemFalsa {
    // These are static for the same reason. Every call is appended here, whereas grade keeps just
    // the grid of the latest one.
    static inline std::vector<std::pair<std::string, bool>> chamadas;  // title, older report
    static inline vcl::TDBGrid* grade = nullptr;
    static void Imprime(vcl::TDBGrid* g, vcl::TcxGridDBTableView*, vcl::TcxGridDBBandedTableView*,
                        const std::string& titulo, bool antigo) {
        grade = g;
        chamadas.emplace_back(titulo, antigo);
    }
};
template <class T>
struct Troca {
    T& alvo;
    T antes;
    Troca(T& a, T novo) : alvo(a), antes(a) { alvo = novo; }
    ~Troca() { alvo = antes; }
};

TEST_F(BrowseBaseTest, OlderLineFilterAppliesOnlyAChangedStatementAndRemembersItsCriteria) {
    Troca filtro(C_EntryGrid2::ExecutaFiltroGlobal, &FiltroFalso::Executa);
    FiltroFalso::pedidos.clear();
    auto* f = vcl::CreateForm<TF_Lista2>(nullptr);
    f->ULTIMA_CONDICAO_EXTRA = "ID > 0";
    f->Show();
    const std::string inicial = f->Q->SQL().Text();
    int aberturas = 0;
    // Attached after Show, so the first opening is not counted and aberturas holds only the
    // reopenings that a filter causes.
    f->Q->AfterOpen = [&](db::TDataSet&) { ++aberturas; };

    // Cancel answers the current text; a text that differs only in case is the same.
    for (std::string igual : {inicial, rtl::LowerCase(inicial)}) {
        // The answer carries a criterion and an order although its statement is unchanged. The
        // criterion must still be empty afterwards: what the dialog answers is remembered only
        // along with a new statement.
        FiltroFalso::resposta = {igual, {}, "NOME = 'X'", "\"ID\""};
        f->B_Filtro->Click();
        EXPECT_EQ(f->Q->SQL().Text(), inicial);
        EXPECT_EQ(aberturas, 0);
        EXPECT_EQ(f->ULTIMO_CRITERIO_Filtro, "");
    }

    // The changed statement brings its own parameter value. P_NOME is 'A', which matches only ID
    // 2, so one reopening leaves one record.
    FiltroFalso::resposta = {"SELECT * FROM (" + inicial + ") WHERE NOME = :P_NOME",
                             {{rtl::Variant("A"), "P_NOME", db::ftString}}, "NOME = 'A'", "\"NOME\""};
    f->Filtro1->Click();
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(f->Q->RecordCount(), 1);
    EXPECT_EQ(f->Q->FieldByName("ID").AsInteger(), 2);
    EXPECT_EQ(f->ULTIMO_CRITERIO_Filtro, "NOME = 'A'");
    EXPECT_EQ(f->ULTIMO_ORDER_BY_Filtro, "\"NOME\"");

    // The next run starts from the unfiltered statement and the remembered choices.
    FiltroFalso::resposta.ResultCommand = f->Q->SQL().Text();
    // Answering the current text makes this run change nothing; it is there only to record the
    // request that the base sends after a filter has been applied.
    f->B_Filtro->Click();
    // Two runs from the loop, one from the menu item and this last one make four.
    ASSERT_EQ(FiltroFalso::pedidos.size(), 4u);
    const C_EntryGrid2::TPedidoFiltro& ultimo = FiltroFalso::pedidos.back();
    // The request holds the statement from before the filter. Sending the filtered text instead
    // would nest each new filter inside the last one.
    EXPECT_EQ(ultimo.SQL_MAINTABLE, inicial);
    EXPECT_EQ(ultimo.Criterio, "NOME = 'A'");
    EXPECT_EQ(ultimo.CondicaoExtra, "ID > 0");
    EXPECT_EQ(ultimo.OrderBy, "\"NOME\"");
    EXPECT_EQ(vcl::Screen->Cursor(), vcl::crDefault);
    f->Free();
}

TEST_F(BrowseBaseTest, PrintListsTheRegisteredGridTitledWithTheCaption) {
    Troca listagem(C_EntryGrid2::ImprimeListagem, &ListagemFalsa::Imprime);
    ListagemFalsa::chamadas.clear();
    auto* antiga = vcl::CreateForm<TF_Lista2>(nullptr);
    antiga->SetCaption("Clientes");
    antiga->Show();
    antiga->B_PrintClick(antiga->B_Print);  // no grid registered: nothing
    EXPECT_TRUE(ListagemFalsa::chamadas.empty());
    // Grid is the property that the print button reads. The screen's own Grade is not found by
    // itself, as the call before this shows.
    antiga->Grid = antiga->Grade;
    antiga->B_PrintClick(antiga->B_Print);
    auto* nova = vcl::CreateForm<TF_Lista5>(nullptr);
    nova->SetCaption("Produtos");
    nova->Grid = nova->Grade;
    nova->Show();
    nova->Imprime1->Click();
    using Chamada = std::pair<std::string, bool>;
    // The title is "Listagem " plus the caption, and the flag tells the report which line asked:
    // true from the older base, false from the newer.
    EXPECT_EQ(ListagemFalsa::chamadas, (std::vector<Chamada>{{"Listagem Clientes", true}, {"Listagem Produtos", false}}));
    EXPECT_EQ(ListagemFalsa::grade, nova->Grade);
    antiga->Free();
    nova->Free();
}

TEST_F(BrowseBaseTest, NewerLineShowRecordsTheCurrentScreenUntilItIsDestroyed) {
    auto* f = vcl::CreateForm<TF_Lista5>(nullptr);
    f->SetName("F_Lista_Produtos");
    f->Show();
    EXPECT_EQ(foundation_detail::NomeFormAtual(), "F_Lista_Produtos");
    f->Free();
    // Destroying the current screen must clear the recorded name, so that it does not go on naming
    // a form that is gone.
    EXPECT_EQ(foundation_detail::NomeFormAtual(), "");
}

}  // namespace
