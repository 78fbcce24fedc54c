// The entry category's exit on the mapping screen (the mapping run once,
// the category's columns, panels and a CT-e's titles), the purchase-order
// memo, the titles and the advance dialog, the return reports, cattle
// orders and contracts, the drawing of a CT-e's related documents, and the
// demo's roads through the mapping.
#include <algorithm>
#include <string>
#include <vector>

#include "Mapeamento.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/NumEdit.h"
#include "inbound/xmlimport/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3.h"
#include "inbound/xmlimport/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"
#include "LarguraColunas.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "vcl/Graphics.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using namespace mapeamento_teste;

namespace {

// Fixture of the entry-category tests. It adds five categories to the base fixture's database and
// drives the screen through Sai. The screen is held in the inherited tela. Tests also take a
// reference to it from Carrega, so t and tela name the same object until tela is freed.
class Categoria : public Mapeamento {
protected:
    // The base runs first because erp is used straight after it. The rows are then in place before
    // a test body opens the screen and leaves the category field.
    void SetUp() override {
        Mapeamento::SetUp();
        // The flags are combined on purpose. Category 20 is a return that also asks for the
        // bulletin and for trip expenses, so one exit shows both the bulletin panel and the closed
        // distribution columns. Category 30 sets the bulletin and the cattle flag together, which
        // lets a test show which of them wins. Category 99 is left out so that it can serve as the
        // unknown one.
        erp.Script(
            "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, "
            "UTILIZA_QUANTIDADE_CAIXA, REALIZAR_APONTAMENTO_RET_REM) VALUES (10, 'COMPRA', 1, 1);"
            "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, DEVOLUCAO, "
            "SOLICITAR_BOLETIM_OCORRENCIA, UTILIZA_DESPESA_VIAGEM) VALUES (20, 'DEVOLUCAO', 1, 1, 1);"
            "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, "
            "SOLICITAR_BOLETIM_OCORRENCIA, EXIGE_ORDEM_COMPRA_ANIMAIS) VALUES (30, 'GADO', 1, 1);"
            "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, CONTRATO_DESPESA) "
            "VALUES (50, 'CONTRATO', 1);"
            "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, FRETE) "
            "VALUES (40, 'FRETE SOBRE COMPRAS', 1);");
    }
    // The user types the category and leaves the field.
    void Sai(const std::string& categoria) {
        // The entry date is fixed so that results don't depend on the day the tests run. Other
        // checks are built around it: the financial rule starting on 20/05/2024 or a day later,
        // and the contract's due date of 19/05/2024. Changing it here shifts all of them.
        tela->edt_Data->SetDate(rtl::StrToDate("20/05/2024"));
        tela->edt_CategoriaEntrada->SetText(categoria);
        // The handler is called directly with the field as its sender, so a test decides exactly
        // when the exit runs. An exception raised in it reaches the test.
        tela->edt_CategoriaEntradaExit(tela->edt_CategoriaEntrada);
    }
    // The distribution grid's columns open to typing: account code and
    // description, cost-object code, value.
    std::string ColunasDistribuicao() {
        // Gives one character per column in the order of the loop, X for open and a dash for
        // closed. "X---" thus means that the account code alone accepts typing. A change to the
        // loop's order changes the meaning of the expected strings.
        std::string r;
        for (vcl::TcxGridColumn* c : {tela->cxGrid5DBCodigoContaContabil, tela->cxGrid5DBContaContabil,
                                      tela->cxGrid5DBCodObjetoCusto, tela->cxGrid5DBValor})
            r += c->Options.Editing ? "X" : "-";
        return r;
    }
    // Works like ColunasDistribuicao, for the group boxes: purchase order, bulletin, financial
    // rule, expense contract, cattle orders. "-XX--" reads as bulletin and financial rule shown,
    // the other three hidden.
    std::string Paineis() {
        std::string r;
        for (vcl::TGroupBox* g : {tela->gbOrdemCompra, tela->gbBoletimOcorrencia, tela->GRB_RegraFinanceira,
                                  tela->gbContratoDespesas, tela->gbOrdemCompraAnimais})
            r += g->Visible() ? "X" : "-";
        return r;
    }
};

// The exits build on one another and must keep their order: empty, unknown, 10, 20, then 10 again.
// The first two must leave the screen unmapped, or the exit with 10 would no longer be the first
// mapping that the test wants to see.
TEST_F(Categoria, ExitMapsOnceAndAppliesTheCategory) {
    auto& t = Carrega(mapeamento_teste::NFe(), "NFE");
    // Nothing typed: nothing mapped, the hint shown.
    Sai("");
    EXPECT_EQ(t.lblCategoria->Caption(), "");
    // Zero marks a document that has not been mapped yet. The later tests rely on this when they
    // write another number here to pass the mapping by.
    EXPECT_EQ(t.old_Categoria, 0);
    EXPECT_TRUE(t.RxMemoryData->IsEmpty());
    EXPECT_FALSE(t.cxGrid1DBBandedTableView1NotaRemessa->Visible);
    EXPECT_TRUE(t.lbPreenchimento->Visible());
    // An unknown category.
    try {
        // A try block is used instead of EXPECT_THROW because the text of the message is compared
        // too. If Sai returns normally, ADD_FAILURE records the failure, and the test goes on.
        Sai("99");
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Categoria de entrada não cadastrada");
    }
    // The refusal comes before the mapping, so no rows are left behind and the next valid category
    // still finds an empty list to fill.
    EXPECT_TRUE(t.RxMemoryData->IsEmpty());
    // The first category maps the items and applies its options.
    Sai("10");
    EXPECT_EQ(t.lblCategoria->Caption(), "COMPRA");
    EXPECT_EQ(t.old_Categoria, 10);
    EXPECT_EQ(t.RxMemoryData->RecordCount(), 3);
    EXPECT_EQ(t.SeqCategoriaEntrada().AsFloat(), 10);
    // Category 10 has both the box quantity and the remittance flag set, and both columns appear
    // while the converted quantity is closed to typing. Category 20 has neither flag, and further
    // down the same three properties are expected the other way round.
    EXPECT_TRUE(t.cxGrid1DBBandedTableView1QtdeXCPC->Visible);
    EXPECT_TRUE(t.cxGrid1DBBandedTableView1NotaRemessa->Visible);
    EXPECT_FALSE(t.cxGrid1DBBandedTableView1QuantidadeConvertida->Options.Editing);
    EXPECT_FALSE(t.lbPreenchimento->Visible());
    EXPECT_EQ(Paineis(), "X----");
    EXPECT_EQ(ColunasDistribuicao(), "XXXX");
    // Another category afterwards: the items stay, its options apply.
    t.permiteAlterarAliqPISCOFINS = true;
    Sai("20");
    // The value stays at 10 although 20 is now in the field: it records the category under which
    // the items were mapped, not the current one. Together with the unchanged count of 3 it shows
    // that the second exit did not map again.
    EXPECT_EQ(t.old_Categoria, 10);
    EXPECT_EQ(t.RxMemoryData->RecordCount(), 3);
    // The flag was raised by hand just before the exit, so finding it lowered here proves that the
    // exit resets it. Without that step, a value that had been false all along would pass as well.
    EXPECT_FALSE(t.permiteAlterarAliqPISCOFINS);
    EXPECT_FALSE(t.cxGrid1DBBandedTableView1QtdeXCPC->Visible);
    EXPECT_FALSE(t.cxGrid1DBBandedTableView1NotaRemessa->Visible);
    EXPECT_TRUE(t.cxGrid1DBBandedTableView1QuantidadeConvertida->Options.Editing);
    EXPECT_TRUE(t.cxGrid1DBBandedTableView1QuantidadeCompra->Options.Editing);
    EXPECT_EQ(t.solicita_boletim_ocorrencia, 1);
    // Trip-expense categories fill the distribution in the cost-object
    // dialog; the account code stays open in the grid.
    EXPECT_EQ(ColunasDistribuicao(), "X---");
    // An ordinary category opens the grid again.
    Sai("10");
    // Going back to 10 must undo what 20 closed. The exit therefore has to set the columns in both
    // directions, not merely close them for trip expenses.
    EXPECT_EQ(ColunasDistribuicao(), "XXXX");
}

// The panels each category asks for.
TEST_F(Categoria, PanelsOfTheCategory) {
    auto& t = Carrega(mapeamento_teste::NFe(), "NFE");
    // One row per exit. The three counters at the end are compared with the screen's own flags, so
    // a case checks both what the user sees and the values that the screen keeps.
    struct Caso {
        const char* Categoria;
        const char* Inicio;  // start of the new financial rule of returns, "" for none
        const char* Paineis;
        int Boletim, Contrato, Animais;
    } casos[] = {
        {"10", "", "X----", 0, 0, 0},
        {"20", "", "-X---", 1, 0, 0},
        {"20", "20/05/2024", "-XX--", 1, 0, 0},  // on the start day
        {"20", "21/05/2024", "-X---", 1, 0, 0},
        {"50", "", "---X-", 0, 1, 0},
        {"30", "", "----X", 0, 0, 1},  // cattle orders override the bulletin
    };
    // All cases run on the same screen, so an exit must also hide what the previous case had
    // shown. The fourth case, for example, has to take away the financial-rule panel that the
    // third one opened.
    for (const Caso& c : casos) {
        // The configuration is emptied first, or the start date of one case would still hold in
        // the next. With the entry on 20/05/2024, a start on 20/05 shows the rule's panel and a
        // start on 21/05 does not: the start day itself counts.
        erp.Exec("DELETE FROM KORVA.CONFIG_KORVA");
        if (*c.Inicio)
            erp.Exec(std::string("INSERT INTO KORVA.CONFIG_KORVA (INICIO_NOVA_DEV_FINANCEIRA) VALUES (TO_DATE('") +
                     c.Inicio + "','DD/MM/YYYY'))");
        Sai(c.Categoria);
        EXPECT_EQ(Paineis(), c.Paineis) << c.Categoria << " " << c.Inicio;
        // Category 30 is the telling case. Its bulletin flag is 1 in the table, yet 0 is expected
        // here and 1 in ordem_compra_animais, so the screen's flag is not a plain copy of the
        // column.
        EXPECT_EQ(t.solicita_boletim_ocorrencia, c.Boletim) << c.Categoria;
        EXPECT_EQ(t.contrato_despesa, c.Contrato) << c.Categoria;
        EXPECT_EQ(t.ordem_compra_animais, c.Animais) << c.Categoria;
    }
}

// The memo of the document's purchase orders follows their list, and the
// refresh after the first mapping keeps each order once.
TEST_F(Categoria, PurchaseOrderMemo) {
    auto& t = Carrega(mapeamento_teste::NFe(), "NFE");
    // The test writes straight into the list behind the memo and calls no method of the screen
    // before its first check. The memo's text must therefore come from the list's own changes.
    db::TDataSet& oc = *t.RxMemoryOrdemCompra;
    for (const char* numero : {"15", "16"}) {
        oc.Append();
        oc.FieldByName("ANO_ORDEM_COMPRA").SetAsFloat(2024);
        oc.FieldByName("NUMERO_ORDEM_COMPRA").SetAsString(numero);
        oc.Post();
    }
    // A line is the year, a slash and the number, so 2024 and "15" give "2024/15". The last line
    // ends in a line break as well, which the expected text has to include.
    EXPECT_EQ(t.Memo_OrdemCompra->Lines.Text(), "2024/15\r\n2024/16\r\n");
    // Rebuilding the memo leaves the list past its last row. Code that wants a certain order
    // afterwards must position the list again, as the First before the Delete below does.
    EXPECT_TRUE(oc.Eof());
    // The duplicate is put in the memo alone, while the list still holds two orders. After the
    // refresh it must be gone, so what the list holds decides the memo's content.
    t.Memo_OrdemCompra->Lines.Add("2024/15");
    t.AtualizaOrdensCompraMapeadas();
    EXPECT_EQ(t.Memo_OrdemCompra->Lines.Text(), "2024/15\r\n2024/16\r\n");
    oc.First();
    oc.Delete();
    EXPECT_EQ(t.Memo_OrdemCompra->Lines.Text(), "2024/16\r\n");
}

// A CT-e's titles are rebuilt at each category: from its invoice, or from
// its carrier's instalment rule on a freight category.
TEST_F(Categoria, TitlesOfACTe) {
    // Carrier 31 is tied to rule 7 here, but the rule's instalments are left to the loop, which
    // writes a new set for each case.
    erp.Script(
        "INSERT INTO KORVA.CONFIG_KORVA (UTILIZA_FECHAMENTO_FIN_FRETE) VALUES (1);"
        "INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE, "
        "ID_TRANSP_PARAMETROS_REGRAS) VALUES (31, 'FRIO SUL TRANSPORTES', 510, 7);");
    // Due dates count from 14/05/2024: 10 days give 24/05, 20 days 03/06 and 30 days 13/06. The
    // last instalment takes what is left instead of its own percentage. For 100.01, 33.33% gives
    // 33.33 twice, and the rest is 100.01 - 66.66 = 33.35, where 33.34% would have given 33.34.
    struct Caso {
        const char* Total;
        std::vector<std::pair<const char*, int>> Regras;  // percentage, days
        std::vector<Titulo> Esperado;
    } casos[] = {
        {"100.00", {{"33.33", 10}, {"33.33", 20}, {"33.34", 30}},
         {{"33.33", "5678", "24/05/2024", 0, 1, 0}, {"33.33", "5678", "03/06/2024", 1, 0, 0},
          {"33.34", "5678", "13/06/2024", 2, 0, 0}}},
        {"100.01", {{"33.33", 10}, {"33.33", 20}, {"33.34", 30}},
         {{"33.33", "5678", "24/05/2024", 0, 1, 0}, {"33.33", "5678", "03/06/2024", 1, 0, 0},
          {"33.35", "5678", "13/06/2024", 2, 0, 0}}},
        // 0.125 rounds away from zero.
        {"1.00", {{"12.5", 0}, {"87.5", 5}}, {{"0.13", "5678", "14/05/2024", 0, 1, 0}, {"0.87", "5678", "19/05/2024", 1, 0, 0}}},
        // Early instalments that reach the total leave nothing to the last.
        {"10.00", {{"60", 0}, {"60", 1}, {"10", 2}},
         {{"6.00", "5678", "14/05/2024", 0, 1, 0}, {"6.00", "5678", "15/05/2024", 1, 0, 0}}},
        {"10.00", {{"100", 15}}, {{"10.00", "5678", "29/05/2024", 0, 0, 0}}},
    };
    for (const Caso& c : casos) {
        // The previous case's instalments must go first, since all cases use rule 7 and the
        // numbers start again at 1. Left in place, they would mix with the new ones and change the
        // titles.
        erp.Exec("DELETE FROM KORVA_VEN.TRANSP_PARAMETROS_PARCELAS");
        // Numbers the instalments in the order in which the case lists them. The order matters
        // because the last one takes the remainder: with 60, 60 and 10 percent of 10.00, the first
        // two already make 12.00 and no third title is expected.
        int numero = 1;
        for (auto [perc, dias] : c.Regras)
            erp.Exec("INSERT INTO KORVA_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS_REGRAS, NUMERO, "
                     "PERCENTUAL, DIAS_VENCIMENTO) VALUES (7, " +
                     std::to_string(numero++) + ", " + perc + ", " + std::to_string(dias) + ")");
        // The instalments are already stored when the document is loaded and the category is left.
        // Just the CT-e's total is replaced; its invoice keeps 1530.50, which the check after the
        // loop makes use of.
        Carrega(Troca(mapeamento_teste::CTe(), "<vTPrest>1530.50</vTPrest>", std::string("<vTPrest>") + c.Total + "</vTPrest>"),
                "CTE");
        tela->old_Categoria = 1;  // mapped before: only the titles are at stake here
        Sai("40");
        EXPECT_EQ(Titulos(), c.Esperado) << c.Total;
        // On a freight category the titles follow from the carrier's rule, so both ways of adding
        // one by hand, the button and the grid, are closed.
        EXPECT_FALSE(tela->sbInserirTitulo->Enabled());
        EXPECT_FALSE(tela->cxGrid2DBTableView1->OptionsData.Inserting);
    }
    // This is the name in the carrier's own record. The supplier with code 310 has a slightly
    // different one, which tells the two sources apart.
    EXPECT_EQ(tela->RxMTitulos->FieldByName("RazaoSocial").AsString(), "FRIO SUL TRANSPORTES");
    // Another category: the invoice's title (not its instalment), the
    // buttons back.
    Sai("10");
    // The document on the screen is still the last case's, with a total of 10.00. A title of
    // 1530.50 therefore comes from the invoice and not from the total, and the rule's titles have
    // been replaced rather than added to.
    EXPECT_EQ(Titulos(), (std::vector<Titulo>{{"1530.50", "5678", "14/05/2024", 0, 0, 0}}));
    EXPECT_TRUE(tela->sbInserirTitulo->Enabled());
    EXPECT_TRUE(tela->cxGrid2DBTableView1->OptionsData.Editing);
    // A CT-e without invoice: no title.
    tela->Free();
    // The pointer is emptied as soon as the form is freed, so that nothing later uses or frees it
    // again. Carrega then provides a new screen and sets tela anew.
    tela = nullptr;
    Carrega(Tira(mapeamento_teste::CTe(), "<fat>", "</fat>"), "CTE");
    tela->old_Categoria = 1;
    Sai("10");
    EXPECT_TRUE(Titulos().empty());
}

// Without the carrier's rule a CT-e's title is its invoice, by the
// document's number, emission date and issuer's code; the instalments after
// it in its cobr are no invoices (they have no original value) and give no
// title.
TEST_F(Categoria, CTeInvoiceTitlesAreTheInvoiceWithoutItsInstalments) {
    // The two variants differ in the original value alone; the net value is in both. The case
    // without it expects an empty amount, so the net value does not stand in for the missing one.
    const std::string fat = "<fat><nFat>5678</nFat><vOrig>1530.50</vOrig><vLiq>1530.50</vLiq></fat>";
    const std::string semValor = "<fat><nFat>5678</nFat><vLiq>1530.50</vLiq></fat>";
    auto dup = [](const char* n, const char* venc, const char* valor) {
        return std::string("<dup><nDup>") + n + "</nDup><dVenc>" + venc + "</dVenc><vDup>" + valor + "</vDup></dup>";
    };
    // The expected due date is 14/05/2024, the emission date, while the duplicates built by the
    // cases fall due in June and July. A title taken from a duplicate would show up by its date
    // and its number.
    const Titulo fatura{"1530.50", "5678", "14/05/2024", 0, 0, 0};
    struct Caso {
        const char* Nome;
        std::string Cobr;
        std::vector<Titulo> Esperado;
    } casos[] = {
        {"invoice alone", fat, {fatura}},
        {"invoice and two duplicates", fat + dup("001", "2024-06-13", "765.25") + dup("002", "2024-07-13", "765.25"),
         {fatura}},
        {"invoice without value", semValor + dup("001", "2024-06-13", "1530.50"), {{"", "5678", "14/05/2024", 0, 0, 0}}},
        {"duplicates without invoice", dup("001", "2024-06-13", "1530.50"), {}},
    };
    for (const Caso& c : casos) {
        std::string xml = mapeamento_teste::CTe();
        // Points just behind the opening tag, so the replacement swaps the content and keeps both
        // tags. If the tag began at position 100, a would be 106. The sample CT-e must contain the
        // opening and the closing tag.
        const size_t a = xml.find("<cobr>") + std::string("<cobr>").size();
        xml.replace(a, xml.find("</cobr>") - a, c.Cobr);
        // A new screen is opened for each case, so no title of the case before can be taken for a
        // result of this one. On the first round tela is still null and there is nothing to free.
        if (tela) tela->Free();
        tela = nullptr;
        Carrega(xml, "CTE");
        tela->old_Categoria = 1;  // mapped before: only the titles are at stake here
        Sai("10");
        EXPECT_EQ(Titulos(), c.Esperado) << c.Nome;
        // Checks the supplier on all rows, as Titulos does not compare it. In the case without an
        // invoice the list is empty and the body does not run.
        for (tela->RxMTitulos->First(); !tela->RxMTitulos->Eof(); tela->RxMTitulos->Next())
            EXPECT_EQ(tela->RxMTitulos->FieldByName("Fornecedor").AsFloat(), 310) << c.Nome;
    }
}

// F3 in the titles grid opens the supplier column's lookup, as its button
// does; on another column, or another key, nothing opens.
TEST_F(Categoria, F3OnTheTitlesSupplierColumnOpensItsLookup) {
    auto& t = Carrega(mapeamento_teste::CTe(), "CTE");
    t.old_Categoria = 1;
    Sai("10");
    int aberturas = 0;
    // The handler is registered before the keys that must open nothing. A lookup opened by mistake
    // would then be counted and would also change the supplier to 300, and both checks after the
    // three keys would notice.
    erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
        ++aberturas;
        EXPECT_TRUE(p.Query->Locate(p.Query->Fields(0).FieldName(), rtl::Variant(int64_t(300))));
        erp.Ui().Click(p.B_OK);
    });
    vcl::TcxGridDBTableView* v = t.cxGrid2DBTableView1;
    // Returns to the first title and sets the focused column before sending the key, because the
    // result depends on the column. The key goes to the grid view itself and not to a button's
    // handler.
    auto tecla = [&](vcl::TcxGridColumn* coluna, vcl::Word k) {
        t.RxMTitulos->First();
        v->SetFocusedColumn(coluna);
        v->SiteKeyDown(k, {});
    };
    tecla(t.cxGrid2DBTableView1Valor, vcl::VK_F3);
    tecla(t.cxGrid2DBTableView1RazaoSocial, vcl::VK_F3);
    tecla(t.cxGrid2DBTableView1Fornedeor, vcl::VK_F4);
    EXPECT_EQ(aberturas, 0);
    // The supplier is still the CT-e's issuer. The count above and this value together show that
    // the three keys neither opened the lookup nor touched the row.
    EXPECT_EQ(t.RxMTitulos->FieldByName("Fornecedor").AsFloat(), 310);
    tecla(t.cxGrid2DBTableView1Fornedeor, vcl::VK_F3);
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(t.RxMTitulos->FieldByName("Fornecedor").AsFloat(), 300);
    EXPECT_EQ(t.RxMTitulos->FieldByName("RazaoSocial").AsString(), "FRIGORIFICO BOM CORTE LTDA");
}

TEST_F(Categoria, TitlesTypedByHandAndTheirSupplier) {
    auto& t = Carrega(mapeamento_teste::CTe(), "CTE");
    t.old_Categoria = 1;
    Sai("10");
    t.sbInserirTituloClick(t.sbInserirTitulo);
    // This is an assertion that ends the test because the next line reads the second title by
    // index and needs it to exist.
    ASSERT_EQ(t.RxMTitulos->RecordCount(), 2);  // after the invoice's
    // A title added by hand starts with zero as value and number and with the document's emission
    // date as due date. The supplier comes from the document too, so the user changes just what
    // differs.
    EXPECT_EQ(Titulos()[1], (Titulo{"0.00", "0", "14/05/2024", 0, 0, 0}));
    EXPECT_EQ(t.RxMTitulos->FieldByName("RazaoSocial").AsString(), "TRANSPORTADORA FRIO SUL LTDA");
    EXPECT_EQ(t.cxGrid2DBTableView1->FocusedColumn(), t.cxGrid2DBTableView1Fornedeor);
    // Another supplier's code brings its name; an unknown one is refused.
    t.RxMTitulos->Edit();
    // Writing to the field is enough to look up the supplier and fill in the name; no Post is
    // needed. The check therefore also applies to code that sets this field, and an unknown code
    // raises from within the assignment.
    t.RxMTitulosfornecedor->SetAsFloat(300);
    EXPECT_EQ(t.RxMTitulos->FieldByName("RazaoSocial").AsString(), "FRIGORIFICO BOM CORTE LTDA");
    try {
        t.RxMTitulosfornecedor->SetAsFloat(999);
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Fornecedor não existe!");
    }
    // The refused code leaves the row in edit mode, so the user could correct it. The Cancel that
    // follows drops the whole edit, supplier 300 included, before the next part begins.
    EXPECT_EQ(t.RxMTitulos->State(), db::dsEdit);
    t.RxMTitulos->Cancel();
    // An advance is shown, not edited; its text is blue.
    t.RxMTitulos->Edit();
    t.RxMTitulos->FieldByName("Adiantamento").SetAsInteger(1);
    t.RxMTitulos->Post();
    EXPECT_EQ(t.RxMTitulos->FieldByName("AdiantamentoDescricao").AsString(), "Adiantamento");
    vcl::TcxGridDBTableView* v = t.cxGrid2DBTableView1;
    v->SetFocusedColumn(t.cxGrid2DBTableView1Valor);
    v->ShowEditor();
    // ShowEditor is called on a column that holds a value, yet no editor opens. The marking as an
    // advance on the current row decides this, not the column.
    EXPECT_FALSE(v->IsEditing());
    // Record numbers start at 1 and grid rows at 0, hence the subtraction: the second title is
    // drawn as row 1.
    EXPECT_EQ(v->DrawCell(t.RxMTitulos->RecNo() - 1, t.cxGrid2DBTableView1Valor).FontColor, vcl::clBlue);
    // The deletion is not guarded.
    t.sbExcluirTituloClick(t.sbExcluirTitulo);
    EXPECT_EQ(t.RxMTitulos->RecordCount(), 1);
    // An NF-e's buttons do nothing.
    tela->Free();
    // From here on t refers to a form that no longer exists, so the NF-e's screen gets a reference
    // of its own, n.
    tela = nullptr;
    auto& n = Carrega(mapeamento_teste::NFe(), "NFE");
    // The number is taken from the loaded document because an NF-e may bring titles of its own.
    // What counts is that neither the button nor the menu entry changes it.
    const int antes = n.RxMTitulos->RecordCount();
    n.sbInserirTituloClick(n.sbInserirTitulo);
    n.Adiciona1Click(nullptr);
    EXPECT_EQ(n.RxMTitulos->RecordCount(), antes);
}

// A CT-e's related documents are drawn by the list's current row.
TEST_F(Categoria, RelatedDocumentsDrawing) {
    auto& t = Carrega(mapeamento_teste::CTe(), "CTE");
    db::TDataSet& d = *t.RxMemoryDocRelacionados;
    ASSERT_FALSE(d.IsEmpty());
    vcl::TcxGridDBTableView* v = t.cxGridDBTableView1;
    // Entrada and Saida are the two warning panels expected after the drawing. The window-text
    // colour stands for "no special colour". Red goes with the first panel and a text, blue with
    // the second panel and an empty text. The two red cases differ in their wording: one document
    // was found but not usable, the other was not found.
    struct Caso {
        int NaoEncontrada;
        const char* Tipo;
        const char* Situacao;
        vcl::TColor Cor;
        bool Entrada, Saida;
        const char* Texto;
    } casos[] = {
        {0, "Saida", "I", vcl::clWindowText, false, false, ""},
        {0, "Entrada", "A", vcl::clRed, true, false,
         "Documento referenciado não encontrado em Notas Entrada ou a Nota de Entrada não está fechada"},
        {1, "Não Encon.", "", vcl::clRed, true, false, "Documento Referenciado não encontrado"},
        {0, "Saida", "C", vcl::clBlue, false, true, ""},
    };
    for (const Caso& c : casos) {
        // Panels and text are reset before each case. Otherwise the red case's panel would still
        // be showing when the next row is checked, and a drawing that sets nothing would go
        // unnoticed.
        t.pnlDocRefNaoEncontrado->SetVisible(false);
        t.pnlDocRefNaoEncontradoSaida->SetVisible(false);
        t.lbDocRefNaoEncontrado->SetCaption("");
        d.First();
        d.Edit();
        d.FieldByName("NotaNaoEncontrada").SetAsInteger(c.NaoEncontrada);
        d.FieldByName("tipo_doc").SetAsString(c.Tipo);
        d.FieldByName("situacao").SetAsString(c.Situacao);
        d.Post();
        // The record is posted before it is drawn, so the drawing sees the case's values. Row 0 is
        // the record just edited, because the list was moved to its first row.
        const vcl::TColor cor = v->DrawCell(0, v->VisibleColumns()[0]).FontColor;
        // The grid's real default colour need not equal the constant, so this case just rules out
        // the two warning colours instead of comparing for equality.
        if (c.Cor == vcl::clWindowText) {  // the grid's own colour
            EXPECT_NE(cor, vcl::clRed) << c.Tipo << c.Situacao;
            EXPECT_NE(cor, vcl::clBlue) << c.Tipo << c.Situacao;
        } else {
            EXPECT_EQ(cor, c.Cor) << c.Tipo << c.Situacao;
        }
        EXPECT_EQ(t.pnlDocRefNaoEncontrado->Visible(), c.Entrada) << c.Tipo;
        EXPECT_EQ(t.pnlDocRefNaoEncontradoSaida->Visible(), c.Saida) << c.Tipo;
        EXPECT_EQ(t.lbDocRefNaoEncontrado->Caption(), c.Texto) << c.Tipo;
    }
}

// The answer follows a chain: entry note, bulletin, sales order, kind of payment. Note 5001 leads
// through bulletin 91 and order 81 to a kind of type CT and gives true. Note 5002 ends at type BL,
// and note 5003 has no bulletin at all; both give false.
TEST_F(Categoria, CardPaidReturnsBulletin) {
    erp.Script(
        "INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'CARTAO', 'CT');"
        "INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (2, 'BOLETO', 'BL');"
        "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, ID_ESPECIE_COBRANCA) VALUES (81, 1);"
        "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, ID_ESPECIE_COBRANCA) VALUES (82, 2);"
        "INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_NOTA_ENTRADA) VALUES (91, 81, 5001);"
        "INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_NOTA_ENTRADA) VALUES (92, 82, 5002);");
    auto& t = Abre(mapeamento_teste::NFe(), "NFE");
    EXPECT_TRUE(t.BoletimPedidoCartao(5001));
    EXPECT_FALSE(t.BoletimPedidoCartao(5002));
    EXPECT_FALSE(t.BoletimPedidoCartao(5003));
}

}  // namespace

namespace {

// The advances the user picks in the advance-title dialog.
TEST_F(Categoria, AdvanceTitleDialog) {
    // Writes one approved advance for supplier 300. The last argument decides whether it has a
    // settlement date, which is what the dialog later demands. The amounts are chosen around a
    // total of 1000: one above it, two of 600 that exceed it together, and an unsettled one of
    // 400.
    auto adiantamento = [&](int seq, const char* valor, const char* numero, bool liquidado) {
        erp.Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                 "NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ORIGEM, SITUACAO_APROVACAO, DATA_BAIXA) "
                 "VALUES (" + std::to_string(seq) + ", 1, 300, '" + numero +
                 "', TO_DATE('01/04/2024','DD/MM/YYYY'), TO_DATE('30/04/2024','DD/MM/YYYY'), " + valor +
                 ", 'A', 'A', " + (liquidado ? "TO_DATE('02/04/2024','DD/MM/YYYY')" : "NULL") + ")");
    };
    adiantamento(9001, "1500", "ADT-1", true);
    adiantamento(9002, "600", "ADT-2", true);
    adiantamento(9003, "600", "ADT-3", true);
    adiantamento(9004, "400", "ADT-4", false);
    // Loading the document finds these advances and asks about them. The refusal is scripted
    // before the load, so the document starts without advance titles and the ones that appear
    // later come from the dialog.
    erp.Ui().AnswerTo("Foram localizados adiantamentos", vcl::mrNo);
    auto& t = Carrega(mapeamento_teste::NFe(), "NFE");
    const int titulosDaNota = t.RxMTitulos->RecordCount();
    // This local hides the fixture's tela for the rest of the test. The screen is reached through
    // t instead, and Carrega still works with the fixture's member.
    largura_teste::FonteDaTela tela;
    // The dialog is created without an owner, so the test has to free it itself at the end.
    auto* d = vcl::CreateForm<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3>(
        nullptr, F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3);
    // The total is set before the form is shown. It is the ceiling that the selected advances are
    // measured against in all the clicks below.
    d->rVALOR_TOTAL = 1000;
    d->FormShow(d);
    EXPECT_EQ(d->Caption(), "Titulo Adiantamento");
    EXPECT_FALSE(d->DBGrid1->Columns[3]->Visible);  // no advance of a purchase order
    // every caption shows whole, measured as on screen
    for (int i = 0; i < d->DBGrid1->Columns.Count(); ++i) {
        const vcl::TColumn* c = d->DBGrid1->Columns[i];
        EXPECT_GE(c->Width, vcl::GridBestFitWidth(d->DBGrid1, c->Title.Caption(), {})) << c->Title.Caption();
    }
    // The list in the dialog is a query that belongs to the mapping screen. Positioning q here
    // moves the row that the dialog's grid treats as current.
    db::TDataSet& q = *t.Q_Titulo_Adiantamento;
    // Selects as a user would with several rows: go to the row, then mark it. The old marks are
    // cleared first, so a click sees exactly the advances named. An advance that is missing from
    // the query fails here instead of being left out silently.
    auto seleciona = [&](std::vector<int> seqs) {
        d->DBGrid1->SelectedRows.Clear();
        for (int s : seqs) {
            ASSERT_TRUE(q.Locate("SEQUENCIAL_TITULO_PAGAR", rtl::Variant(int64_t(s))));
            d->DBGrid1->SelectedRows.SetCurrentRowSelected(true);
        }
    };
    auto ultima = [&] { return erp.Ui().Last() ? erp.Ui().Last()->text : std::string(); };
    // Reads the numbers stored under key 1. They follow the latest click: after 9001 is taken the
    // list holds 9001, and after a click that takes nothing it is empty. The advances stored there
    // are missing from q.
    auto lista1 = [&] {
        std::vector<int> r;
        for (const auto& l : Rows("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1 ORDER BY NUMERO"))
            r.push_back(int(l[0].AsFloat()));
        return r;
    };
    const std::string excede =
        "Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor total da nota!";
    auto valor = [&](int seq) {
        EXPECT_TRUE(t.RxMTitulos->Locate("SequencialTitulo", rtl::Variant(int64_t(seq))));
        return t.RxMTitulos->FieldByName("Valor").AsFloat();
    };
    // Loaded again, the document starts without advance titles.
    auto recarrega = [&] {
        // The answer is scripted again before each load because the question comes up again. The
        // reference t stays in use afterwards, so the document must be loaded into the same
        // screen.
        erp.Ui().AnswerTo("Foram localizados adiantamentos", vcl::mrNo);
        Carrega(mapeamento_teste::NFe(), "NFE");
        ASSERT_EQ(t.RxMTitulos->RecordCount(), titulosDaNota);
    };
    // Nothing selected; two advances above the total.
    seleciona({});
    d->btnAdicionaVencimentoClick(d->btnAdicionaVencimento);
    EXPECT_EQ(ultima(), "ATENÇÃO: É necessário selecionar o(s) Titulo(s) !");
    seleciona({9002, 9003});
    // Two advances of 600 make 1200 against a total of 1000. Several at once are refused as a
    // whole: the count below shows that not even the first one was added.
    EXPECT_EQ(d->SomaValorAbertoSelecionados(), 1200);
    d->btnAdicionaVencimentoClick(d->btnAdicionaVencimento);
    EXPECT_EQ(ultima(), excede);
    EXPECT_EQ(t.RxMTitulos->RecordCount(), titulosDaNota);
    // Click after click, each takes what the advances taken before leave of
    // the total.
    seleciona({9002});
    d->btnAdicionaVencimentoClick(d->btnAdicionaVencimento);
    EXPECT_EQ(valor(9002), 600);
    seleciona({9003});
    d->btnAdicionaVencimentoClick(d->btnAdicionaVencimento);
    // The advance is worth 600, but the one taken before left 1000 - 600 = 400, and a single
    // advance is cut down to what remains instead of being refused.
    EXPECT_EQ(valor(9003), 400);
    // Back in the list after another click, an advance already taken is
    // skipped and weighs nothing.
    EXPECT_FALSE(q.Locate("SEQUENCIAL_TITULO_PAGAR", rtl::Variant(int64_t(9003))));
    // Finding 9002 in the list again is itself part of the check, since the last click left out
    // just 9003. The title already taken must then be recognised by the screen's titles, or it
    // would be added twice.
    seleciona({9002});
    EXPECT_EQ(d->SomaValorAbertoSelecionados(), 0);
    // The log is emptied so that the check below can tell "no message at all" from an earlier
    // message still standing in it.
    erp.Ui().ClearLog();
    d->btnAdicionaVencimentoClick(d->btnAdicionaVencimento);
    EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{});
    EXPECT_EQ(t.RxMTitulos->RecordCount(), titulosDaNota + 2);
    EXPECT_TRUE(lista1().empty());
    // The total covered, one more advance is refused.
    seleciona({9001});
    d->btnAdicionaVencimentoClick(d->btnAdicionaVencimento);
    // Nothing is left of the total, 1000 - 600 - 400 = 0, so even a single advance is refused now
    // instead of being entered with a value of zero.
    EXPECT_EQ(ultima(), excede);
    EXPECT_EQ(t.RxMTitulos->RecordCount(), titulosDaNota + 2);
    // One advance alone is capped at the total; it leaves the list.
    recarrega();
    seleciona({9001});
    d->btnAdicionaVencimentoClick(d->btnAdicionaVencimento);
    ASSERT_EQ(t.RxMTitulos->RecordCount(), titulosDaNota + 1);
    ASSERT_TRUE(t.RxMTitulos->Locate("SequencialTitulo", rtl::Variant(int64_t(9001))));
    // The advance is worth 1500 and goes in at the document's total. This is the same cut as for
    // 9003, here with the whole total still free.
    EXPECT_EQ(t.RxMTitulos->FieldByName("Valor").AsFloat(), 1000);
    EXPECT_EQ(t.RxMTitulos->FieldByName("Adiantamento").AsInteger(), 1);
    EXPECT_EQ(t.RxMTitulos->FieldByName("Aprovado").AsInteger(), 1);
    EXPECT_EQ(t.RxMTitulos->FieldByName("NumeroDuplicata").AsString(), "ADT-1");
    EXPECT_EQ(lista1(), std::vector<int>{9001});
    EXPECT_FALSE(q.Locate("SEQUENCIAL_TITULO_PAGAR", rtl::Variant(int64_t(9001))));
    // An unsettled advance stops the walk; the ones before it stay.
    recarrega();
    // The order of the query is noted before the click, because the click may take 9002 out of it.
    // The walk over the selected rows follows this order, not the order in which they were marked.
    std::vector<int> ordem;
    for (q.First(); !q.Eof(); q.Next()) ordem.push_back(int(q.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsInteger()));
    seleciona({9002, 9004});
    d->btnAdicionaVencimentoClick(d->btnAdicionaVencimento);
    EXPECT_EQ(ultima(), "O adiantamento não está liquidado! Efetue a liquidação deste título (ADT-4) para poder "
                        "inclui-lo nos Vencimentos desta Nota!");
    // The selection adds up to 600 + 400 = 1000, exactly the total, so the refusal is due to the
    // missing settlement alone. If 9002 comes before 9004 it has already been added and stays;
    // otherwise the walk stops before reaching it.
    const bool antes = std::find(ordem.begin(), ordem.end(), 9002) < std::find(ordem.begin(), ordem.end(), 9004);
    EXPECT_EQ(t.RxMTitulos->RecordCount(), titulosDaNota + (antes ? 1 : 0));
    d->Free();
}

}  // namespace

namespace {

// The expense contract's fields and the two lists' removal.
TEST_F(Categoria, ContractInstalmentAndDueDate) {
    // Contract 70 has one open and one settled instalment, contract 71 a settled one alone. This
    // separates "the contract exists" from "the contract still has something to pay", which is
    // what the screen asks for.
    erp.Script(
        "INSERT INTO KORVA_FIN.CONTRATO (ID_CONTRATO, CODIGO_EMPRESA, CODIGO_FORNECEDOR, DESCRICAO) "
        "VALUES (70, 1, 300, 'MANUTENCAO DE CAMARAS');"
        "INSERT INTO KORVA_FIN.CONTRATO (ID_CONTRATO, CODIGO_EMPRESA, CODIGO_FORNECEDOR, DESCRICAO) "
        "VALUES (71, 1, 300, 'CONTRATO QUITADO');"
        "INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, "
        "DATA_VENCIMENTO, VALOR, ID_CONTRATO) VALUES (7001, 1, 300, 'CT70-1', TO_DATE('20/05/2024','DD/MM/YYYY'), "
        "1250.5, 70);"
        "INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, "
        "DATA_VENCIMENTO, VALOR, ID_CONTRATO, DATA_BAIXA) VALUES (7002, 1, 300, 'CT70-2', "
        "TO_DATE('20/04/2024','DD/MM/YYYY'), 1250.5, 70, TO_DATE('20/04/2024','DD/MM/YYYY'));"
        "INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, "
        "DATA_VENCIMENTO, VALOR, ID_CONTRATO, DATA_BAIXA) VALUES (7101, 1, 300, 'CT71-1', "
        "TO_DATE('20/04/2024','DD/MM/YYYY'), 900, 71, TO_DATE('20/04/2024','DD/MM/YYYY'));");
    auto& t = Carrega(mapeamento_teste::NFe(), "NFE");
    Sai("50");
    ASSERT_EQ(t.contrato_despesa, 1);
    // A contract with open titles shows its description; one without, none.
    t.edtContrato->SetText("70");
    t.edtContratoExit(t.edtContrato);
    EXPECT_EQ(t.txtContrato->Caption(), "MANUTENCAO DE CAMARAS");
    t.edtContrato->SetText("71");
    t.edtContratoExit(t.edtContrato);
    EXPECT_EQ(t.txtContrato->Caption(), "");
    // The open instalment fills its due date and value; a settled one nothing.
    t.edtContrato->SetText("70");
    // The blanks around the number are deliberate. The instalment is found all the same, and
    // NumeroTitulo is expected without them.
    t.edtParcela->SetText(" CT70-1 ");
    t.edtParcelaExit(t.edtParcela);
    EXPECT_EQ(t.txtValor->Caption(), "1.250,50");
    EXPECT_EQ(t.NumeroTitulo, "CT70-1");
    EXPECT_EQ(rtl::FormatDateTime("dd/mm/yyyy", t.edtDataVencimento->Date()), "20/05/2024");
    t.edtParcela->SetText("CT70-2");
    t.edtParcelaExit(t.edtParcela);
    // The settled instalment is not accepted, but it does not empty the fields either: value and
    // number still belong to CT70-1, entered before.
    EXPECT_EQ(t.txtValor->Caption(), "1.250,50");
    EXPECT_EQ(t.NumeroTitulo, "CT70-1");
    // A due date on the entry day is accepted, one day earlier refused.
    EXPECT_NO_THROW(t.edtDataVencimentoExit(t.edtDataVencimento));
    t.edtDataVencimento->SetDate(rtl::StrToDate("19/05/2024"));
    // The screen shows its message first and then raises EAbort, which carries no text for the
    // user. That is why the refusals here are checked in two steps, the exception and the last
    // message shown.
    EXPECT_THROW(t.edtDataVencimentoExit(t.edtDataVencimento), rtl::EAbort);
    EXPECT_EQ(erp.Ui().Last()->text, "Atenção! A data de entrada da nota não pode ser maior que a data de "
                                     "vencimento da parcela do título do contrato!");
    // Without a contract the instalment is refused; without a number all is emptied.
    t.edtContrato->SetText("");
    EXPECT_THROW(t.edtParcelaExit(t.edtParcela), rtl::EAbort);
    EXPECT_EQ(erp.Ui().Last()->text, "É necessário informar o contrato!");
    EXPECT_EQ(t.txtValor->Caption(), "");
    // With an empty contract number this exit does not refuse anything. It clears the instalment
    // and its due date, so no data of the former contract stays behind.
    t.edtContratoExit(t.edtContrato);
    EXPECT_EQ(t.edtParcela->Text(), "");
    EXPECT_TRUE(t.edtDataVencimento->EditValue().IsNullOrEmpty());
    // Without a supplier a contract is refused.
    t.codFornec = 0;
    t.edtContrato->SetText("70");
    EXPECT_THROW(t.edtContratoExit(t.edtContrato), rtl::EAbort);
    EXPECT_EQ(erp.Ui().Last()->text, "É necessário informar o fornecedor!");
    EXPECT_EQ(t.edtContrato->Text(), "");
    // Removing a return report asks first.
    for (int i = 0; i < 2; ++i) {
        // The same report is entered twice, so the removals below must work on one row at a time.
        // A deletion by report number would empty the list at the first confirmation.
        t.RxMemoryBO->Append();
        t.RxMemoryBO->FieldByName("ID_BOLETIM_OCORRENCIA_DEV").SetAsFloat(40);
        t.RxMemoryBO->Post();
    }
    erp.Ui().AnswerTo("Confirma exclusão", vcl::mrNo);
    t.btnExcluiBOClick(t.btnExcluiBO);
    EXPECT_EQ(t.RxMemoryBO->RecordCount(), 2);
    erp.Ui().AnswerTo("Confirma exclusão", vcl::mrYes);
    t.btnExcluiBOClick(t.btnExcluiBO);
    EXPECT_EQ(t.RxMemoryBO->RecordCount(), 1);
    erp.Ui().AnswerTo("Confirma exclusão", vcl::mrYes);
    t.btnExcluiBOClick(t.btnExcluiBO);
    EXPECT_TRUE(t.RxMemoryBO->IsEmpty());
    // On an empty list there is nothing to remove: no question, no error.
    erp.Ui().ClearLog();
    // The log was emptied just before, and it is read after both lists have been tried. A question
    // from either button would show up there.
    EXPECT_NO_THROW(t.btnExcluiBOClick(t.btnExcluiBO));
    ASSERT_TRUE(t.RxMemoryOcAnimais->IsEmpty());
    EXPECT_NO_THROW(t.btnExcluiOcAnimaisClick(t.btnExcluiOcAnimais));
    EXPECT_TRUE(erp.Ui().Log().empty());
}

}  // namespace

namespace {

// The searches of the return reports, contracts and instalments: what each
// offers, and what a choice brings.
TEST_F(Categoria, SearchesOfReportsContractsAndInstalments) {
    // The rows set up what the search must tell apart. Report 41 belongs to the issuer and 42 to a
    // customer whose head office is the issuer. Report 43 is already tied to an entry note and 44
    // has no operation, so neither may be offered. Report 41 has an item, 42 has none.
    erp.Script(
        "INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, CGC, RAZAO_SOCIAL) "
        "VALUES (77, 500, '12345678000190', 'FRIGORIFICO BOM CORTE LTDA');"
        "INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, CGC, CGC_MATRIZ, RAZAO_SOCIAL) "
        "VALUES (78, 501, '12345678000271', '12345678000190', 'BOM CORTE FILIAL');"
        "INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, CODIGO_EMPRESA, CODIGO_CLIENTE, "
        "DATA, SEQUENCIAL_PEDIDO, OPERACAO, GERA_RECEPCAO_FISICA, NOTA_ENTRADA) "
        "VALUES (41, 1, 77, TO_DATE('10/05/2024','DD/MM/YYYY'), 601, 'I', 1, 0);"
        "INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, CODIGO_EMPRESA, CODIGO_CLIENTE, "
        "DATA, SEQUENCIAL_PEDIDO, OPERACAO, NOTA_ENTRADA) VALUES (42, 1, 78, TO_DATE('11/05/2024','DD/MM/YYYY'), 602, "
        "'P', 0);"
        "INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, CODIGO_EMPRESA, CODIGO_CLIENTE, "
        "DATA, SEQUENCIAL_PEDIDO, OPERACAO, NOTA_ENTRADA) VALUES (43, 1, 77, TO_DATE('11/05/2024','DD/MM/YYYY'), 603, "
        "'I', 9);"
        // No operation: the posting's link (OPERACAO <> 'R') would never take it.
        "INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, CODIGO_EMPRESA, CODIGO_CLIENTE, "
        "DATA, SEQUENCIAL_PEDIDO, NOTA_ENTRADA) VALUES (44, 1, 77, TO_DATE('12/05/2024','DD/MM/YYYY'), 604, 0);"
        "INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV, "
        "SEQUENCIAL_PRODUTO) VALUES (1, 41, 1);"
        "INSERT INTO KORVA_FIN.CONTRATO (ID_CONTRATO, CODIGO_EMPRESA, CODIGO_FORNECEDOR, DESCRICAO, ID_TIPO_CONTRATO) "
        "VALUES (70, 1, 300, 'MANUTENCAO DE CAMARAS', 5);"
        "INSERT INTO KORVA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO) VALUES (5, 'SERVICOS');"
        "INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, "
        "DATA_VENCIMENTO, VALOR, ID_CONTRATO) VALUES (7001, 1, 300, 'CT70-1', TO_DATE('20/05/2024','DD/MM/YYYY'), "
        "1250.5, 70);"
        "INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, "
        "DATA_VENCIMENTO, VALOR, ID_CONTRATO) VALUES (7003, 1, 300, 'CT70-3', TO_DATE('20/06/2024','DD/MM/YYYY'), "
        "1250.5, 70);");
    auto& t = Carrega(mapeamento_teste::NFe(), "NFE");
    // Picks the row whose first column is `escolha`, listing the offered ones.
    auto escolhe = [&](const std::string& escolha, std::vector<std::string>& oferecidos) {
        // The choice is captured by copy because the handler runs later, when the dialog opens and
        // the lambda's parameter is gone. The list of offered rows is captured by reference and
        // belongs to the test, so it outlives the handler.
        erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&, escolha](TF_PesquisaGlobal5& p) {
            oferecidos.clear();
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) oferecidos.push_back(p.Query->Fields(0).AsString());
            ASSERT_TRUE(p.Query->Locate(p.Query->Fields(0).FieldName(), rtl::Variant(escolha)));
            erp.Ui().Click(p.B_OK);
        });
    };
    std::vector<std::string> oferecidos;
    // The issuer's open reports and its branch's; the same report twice.
    for (int i = 0; i < 2; ++i) {
        escolhe("41", oferecidos);
        t.btnAdicionaBOClick(t.btnAdicionaBO);
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"41", "42"}));
    }
    // Choosing the same report again adds a second row; the list does not refuse it.
    ASSERT_EQ(t.RxMemoryBO->RecordCount(), 2);
    EXPECT_EQ(t.RxMemoryBO->FieldByName("TIPO_DEVOLUCAO").AsString(), "Integral");
    EXPECT_EQ(t.RxMemoryBO->FieldByName("DESC_RECEPCAO_FISICA").AsString(), "Sim");
    EXPECT_EQ(t.ClienteBOCodigo, 77);
    // A report without items.
    escolhe("42", oferecidos);
    // The branch's report can be chosen, but having no items it is turned down after the choice.
    // The list keeps its two rows.
    EXPECT_THROW(t.btnAdicionaBOClick(t.btnAdicionaBO), rtl::EAbort);
    EXPECT_EQ(erp.Ui().Last()->text, "Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. ");
    EXPECT_EQ(t.RxMemoryBO->RecordCount(), 2);
    // The supplier's contracts with open titles, then the contract's instalments.
    escolhe("70", oferecidos);
    // The choice goes on as if the number had been typed: the description appears without a
    // separate call of the field's exit.
    t.btnContratoClick(t.btnContrato);
    EXPECT_EQ(oferecidos, std::vector<std::string>{"70"});
    EXPECT_EQ(t.edtContrato->Text(), "70");
    EXPECT_EQ(t.txtContrato->Caption(), "MANUTENCAO DE CAMARAS");
    escolhe("7003", oferecidos);
    t.btnParcelaClick(t.btnParcela);
    // Both instalments are open, and their order is part of the check. 7003 comes first, having
    // both the later due date and the higher number.
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"7003", "7001"}));
    EXPECT_EQ(t.SeqTituloPagar, 7003);
    EXPECT_EQ(t.edtParcela->Text(), "CT70-3");
    EXPECT_EQ(rtl::FormatDateTime("dd/mm/yyyy", t.edtDataVencimento->Date()), "20/06/2024");
    // The instalment button without a contract.
    t.edtContrato->SetText("");
    EXPECT_THROW(t.btnParcelaClick(t.btnParcela), rtl::EAbort);
    // The instalment chosen before is forgotten when the search is refused, so its number cannot
    // stay attached to a document without a contract.
    EXPECT_EQ(t.SeqTituloPagar, 0);
    EXPECT_EQ(erp.Ui().Last()->text, "É necessário informar o contrato antes de pesquisar a parcela!");
    // The issuer as no customer.
    erp.Exec("DELETE FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 77");
    // The branch 78 is still a customer, but that is not enough: the issuer itself has to be one.
    // The refusal also resets the customer's code, which was 77 until now.
    EXPECT_THROW(t.btnAdicionaBOClick(t.btnAdicionaBO), rtl::EAbort);
    EXPECT_EQ(erp.Ui().Last()->text, "Cliente não encontrado! ");
    EXPECT_EQ(t.ClienteBOCodigo, 0);
}

}  // namespace

namespace {

// The demo's roads through the mapping: company 1 receives an NF-e of
// supplier 8401 (category 9967001) and a CT-e of carrier 8402 (freight
// category 9967002).
class DemoMapeamento : public testsupport::ErpTest {
protected:
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* tela = nullptr;
    // The form is freed before the base fixture is torn down, so it is never left behind when a
    // test ends early. Tests that free it themselves must set tela to null.
    void TearDown() override {
        if (tela) tela->Free();
        testsupport::ErpTest::TearDown();
    }
    // Walks through the screen's steps in the order it needs: company and state, document, kind,
    // supplier, data, and finally the category, whose exit does the mapping. It overwrites tela
    // without freeing an earlier screen, so a test that calls it twice has to free the first one
    // in between.
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& Mapeia(const std::string& xml, const std::string& especie,
                                                    double fornecedor, const char* categoria) {
        tela = vcl::CreateForm<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(nullptr,
                                                                         F_Nota_Entrada_DE_PARA_Produtos_V3_Novo);
        tela->DefineDestino(1, "SP");
        tela->CarregaXML(xml);
        tela->ExecutaWS(especie);
        tela->DefineEspecie(especie);
        tela->DefineFornecedor(fornecedor);
        tela->CarregaDadosNotaFiscal();
        tela->edt_Data->SetDate(rtl::StrToDate("20/05/2024"));
        tela->edt_CategoriaEntrada->SetText(categoria);
        tela->edt_CategoriaEntradaExit(tela->edt_CategoriaEntrada);
        return *tela;
    }
};

TEST_F(DemoMapeamento, SupplierCodesAndCarrierRuleOfTheDemo) {
    erp.LoadDemo();
    erp.Ui().AnswerAlways("adiantamento", vcl::mrNo);
    // The sample document is turned into one from the demo's supplier by replacing its tax number
    // and product codes. Without these the demo's links from the supplier's codes to its own
    // products would not apply.
    std::string nfe = Troca(mapeamento_teste::NFe(), "<CNPJ>12345678000190</CNPJ>", "<CNPJ>12345678000195</CNPJ>");
    nfe = Troca(nfe, "<cProd>1001</cProd>", "<cProd>FB-100</cProd>");
    nfe = Troca(nfe, "<cProd>2002</cProd>", "<cProd>FB-200</cProd>");
    auto& t = Mapeia(nfe, "NFE", 8401, "9967001");
    db::TDataSet& d = *t.RxMemoryData;
    ASSERT_EQ(d.RecordCount(), 3);
    // The items are found by their number in the document, so the checks don't depend on the order
    // of the rows.
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(2))));
    EXPECT_EQ(d.FieldByName("ProdutoPara").AsString(), "9967002");
    EXPECT_EQ(d.FieldByName("UnidadeMaterial").AsString(), "CX");
    EXPECT_EQ(d.FieldByName("QuantidadeConvertida").AsFloat(), 480);
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(1))));
    EXPECT_EQ(d.FieldByName("ProdutoPara").AsString(), "9967001");
    EXPECT_EQ(d.FieldByName("IcmsPara").AsString(), "000");
    EXPECT_EQ(d.FieldByName("IpiPara").AsString(), "49");
    EXPECT_EQ(d.FieldByName("CofinsPara").AsString(), "50");
    EXPECT_EQ(d.FieldByName("CodigoAlmoxarifado").AsFloat(), 9967001);
    t.Free();
    tela = nullptr;
    auto& c = Mapeia(Troca(mapeamento_teste::CTe(), "<CNPJ>98765432000110</CNPJ>", "<CNPJ>98765432000198</CNPJ>"),
                     "CTE", 8402, "9967002");
    EXPECT_EQ(c.RxMemoryData->FieldByName("ProdutoPara").AsString(), "9967003");
    std::vector<double> parcelas;
    for (c.RxMTitulos->First(); !c.RxMTitulos->Eof(); c.RxMTitulos->Next())
        parcelas.push_back(c.RxMTitulos->FieldByName("Valor").AsFloat());
    // The first two values fit 33.33% of 1530.50, which is 510.1157 and rounds to 510.12. The last
    // one takes the rest: 1530.50 - 1020.24 = 510.26, so the three add up to the document's total.
    EXPECT_EQ(parcelas, (std::vector<double>{510.12, 510.12, 510.26}));
}

}  // namespace

namespace {

// The category search, the cattle orders and the reduction column of the
// current item's ICMS situation.
TEST_F(Categoria, CategorySearchCattleOrdersAndReductionColumn) {
    // Order 64 has a total of zero and must not be offered, unlike 63. Among the tax situations,
    // 060 has the reduction flag set like 020 but another type of taxation, so the flag alone
    // cannot decide whether the column shows.
    erp.Script(
        "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (600, 'JOSE PECUARISTA');"
        "INSERT INTO KORVA_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE) VALUES (61, 600);"
        "INSERT INTO KORVA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ID_PECUARISTA) "
        "VALUES (62, 'FAZENDA BOA VISTA', 61);"
        "INSERT INTO KORVA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, ID_PECUARISTA, "
        "ID_PROPRIEDADE_RURAL, DATA_EMISSAO, VALOR_TOTAL) VALUES (63, 1, 61, 62, TO_DATE('01/05/2024','DD/MM/YYYY'), "
        "185000.5);"
        "INSERT INTO KORVA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, ID_PECUARISTA, "
        "ID_PROPRIEDADE_RURAL, DATA_EMISSAO, VALOR_TOTAL) VALUES (64, 1, 61, 62, TO_DATE('02/05/2024','DD/MM/YYYY'), 0);"
        "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
        "CODIGO_TIPO_REDUCAO) VALUES ('020', 'COM REDUCAO', 1, 1);"
        "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
        "CODIGO_TIPO_REDUCAO) VALUES ('000', 'TRIBUTADA', 1, 0);"
        "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, "
        "CODIGO_TIPO_REDUCAO) VALUES ('060', 'COBRADO ANTERIORMENTE POR ST', 4, 1);");
    auto& t = Carrega(mapeamento_teste::NFe(), "NFE");
    std::vector<std::string> oferecidos;
    auto escolhe = [&](const std::string& escolha) {
        erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&, escolha](TF_PesquisaGlobal5& p) {
            oferecidos.clear();
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) oferecidos.push_back(p.Query->Fields(0).AsString());
            ASSERT_TRUE(p.Query->Locate(p.Query->Fields(0).FieldName(), rtl::Variant(escolha)));
            erp.Ui().Click(p.B_OK);
        });
    };
    // The search acts only as its own button; the choice runs the exit.
    t.b_PesquisaClick(nullptr);
    EXPECT_TRUE(t.RxMemoryData->IsEmpty());
    // The date is set here by hand because the exit is run by the search and not through Sai,
    // which would otherwise do it.
    t.edt_Data->SetDate(rtl::StrToDate("20/05/2024"));
    escolhe("10");
    t.b_PesquisaClick(t.b_Pesquisa);
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"10", "50", "20", "40", "30"}));  // by description
    EXPECT_EQ(t.old_Categoria, 10);
    EXPECT_EQ(t.RxMemoryData->RecordCount(), 3);
    // The current item's ICMS situation decides "% Redução" at every exit,
    // read as a number: a CT-e's bare CST finds the three-digit code.
    db::TDataSet& d = *t.RxMemoryData;
    // "20" finds the row "020" and "00" finds "000" because both are compared as numbers. The
    // visible and hidden cases alternate, so each exit has to change the column's state, not just
    // keep it.
    for (const auto& [icms, visivel] :
         std::vector<std::pair<const char*, bool>>{{"000", false}, {"20", true}, {"060", false}, {"020", true}, {"00", false}}) {
        ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(1))));
        d.Edit();
        d.FieldByName("IcmsDe").SetAsString(icms);
        d.Post();
        // The category was mapped before, so this exit does not rebuild the items, and the
        // situation typed into item 1 is still there when the exit reads it.
        Sai("10");
        EXPECT_EQ(t.cxGrid1DBBandedTableView1ReducaoIcms->Visible, visivel) << icms;
    }
    // Any rancher's order with a total.
    escolhe("63");
    t.btnAdicionaOcAnimaisClick(t.btnAdicionaOcAnimais);
    EXPECT_EQ(oferecidos, std::vector<std::string>{"63"});
    ASSERT_EQ(t.RxMemoryOcAnimais->RecordCount(), 1);
    EXPECT_EQ(t.RxMemoryOcAnimais->FieldByName("PECUARISTA").AsString(), "JOSE PECUARISTA");
    EXPECT_EQ(t.RxMemoryOcAnimais->FieldByName("PROPRIEDADE").AsString(), "FAZENDA BOA VISTA");
    EXPECT_EQ(t.RxMemoryOcAnimais->FieldByName("VALOR_TOTAL").AsFloat(), 185000.5);
}

// Supplier 8401's open orders, the 70/30 distribution of the detergent
// bought through requests, the storage remittance and the trip expense of
// the demo.
TEST_F(DemoMapeamento, OrdersDistributionRemittanceAndTripOfTheDemo) {
    erp.LoadDemo();
    erp.Ui().AnswerAlways("adiantamento", vcl::mrNo);
    std::string nfe = Troca(mapeamento_teste::NFe(), "<CNPJ>12345678000190</CNPJ>", "<CNPJ>12345678000195</CNPJ>");
    nfe = Troca(nfe, "<cProd>1001</cProd>", "<cProd>FB-100</cProd>");
    nfe = Troca(nfe, "<cProd>2002</cProd>", "<cProd>FB-200</cProd>");
    auto& t = Mapeia(nfe, "NFE", 8401, "9967001");
    std::vector<std::string> oferecidos;
    // The orders are searched in the other dialog class, so the handler is registered for that
    // one. It notes the number and the total of each row offered before it picks the second order.
    erp.Ui().OnModal<TF_PesquisaGlobal>("TF_PesquisaGlobal", [&](TF_PesquisaGlobal& p) {
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
            oferecidos.push_back(p.Query->Fields(0).AsString() + "|" + rtl::Trim(p.Query->Fields(6).AsString()));
        EXPECT_TRUE(p.Query->Locate(p.Query->Fields(0).FieldName(), rtl::Variant("2024/9975002")));
        erp.Ui().Click(p.B_OK);
    });
    t.b_add_ordemClick(t.b_add_ordem);
    // Sorted so that the check covers which orders are offered and with what total, but not the
    // order in which the search lists them.
    std::sort(oferecidos.begin(), oferecidos.end());
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"2024/9975001|500.00", "2024/9975002|1,000.00"}));
    EXPECT_EQ(rtl::Trim(t.Memo_OrdemCompra->Lines.Text()), "2024/9975002");
    // The detergent on item 2: direct application, shared 70/30.
    db::TDataSet& d = *t.RxMemoryData;
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(2))));
    erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
        EXPECT_TRUE(p.Query->Locate(p.Query->Fields(0).FieldName(), rtl::Variant("9975001")));
        erp.Ui().Click(p.B_OK);
    });
    // The search for the request opens from the button in this column, and the handler above must
    // already be registered by then. The choice acts on the current item, so the row was located
    // first.
    t.cxGrid1DBBandedTableView1Column2PropertiesButtonClick(&t, 0);
    EXPECT_EQ(d.FieldByName("AplicacaoDireta").AsInteger(), 1);
    db::TDataSet& l = *t.RxMDistribuicaoCusto;
    std::vector<std::string> contas;
    double soma = 0;
    for (l.First(); !l.Eof(); l.Next()) {
        contas.push_back(l.FieldByName("CodigoContaContabil").AsString() + "|" + l.FieldByName("ContaContabil").AsString() +
                         "|" + l.FieldByName("ObjetoCusto").AsString());
        soma += l.FieldByName("Valor").AsFloat();
    }
    EXPECT_EQ(contas, (std::vector<std::string>{"9975001|MANUTENCAO DE EQUIPAMENTOS|SALA DE ABATE",
                                                "9975002|LIMPEZA E HIGIENE|"}));
    // The value to distribute is the item's net cost: product value less discount, plus accessory
    // expenses, freight, IPI and retained ICMS-ST. It is computed here from the item's own fields,
    // so the test holds for whatever amounts the sample carries.
    const double liquido = d.FieldByName("ProdutoValor").AsFloat() - d.FieldByName("DescontoItem").AsFloat() +
                           d.FieldByName("DespesasAcessorias").AsFloat() + d.FieldByName("ValorFrete").AsFloat() +
                           d.FieldByName("ValorIPI").AsFloat() + d.FieldByName("VALOR_ICMS_ST_RETIDO").AsFloat();
    // The tolerance allows for one cent of rounding between the shares plus a little
    // floating-point error.
    EXPECT_NEAR(soma, liquido, 0.011);
    // The loop above left the list at its end, so it has to go back to the first row, the 70%
    // share, before the value is read.
    l.First();
    EXPECT_NEAR(l.FieldByName("Valor").AsFloat(), liquido * 0.7, 0.011);
    // The storage remittance of FB-200's material.
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(2))));
    d.Edit();
    d.FieldByName("ProdutoPara").SetAsString("9967002");
    // Entering the product may leave the list in browse mode. Edit is called again just in that
    // case, because the next assignment needs an open row.
    if (d.State() == db::dsBrowse) d.Edit();
    d.FieldByName("NotaRemessa").SetAsInteger(75001);
    // The outgoing note's internal number is filled in by entering the remittance's number, with
    // no further call. It depends on the product, which is why that is set first.
    EXPECT_EQ(d.FieldByName("SequencialNotaSaida").AsInteger(), 9975001);
    d.Post();
    // The trip-expense category: a line entered for trip 9975001.
    t.edt_CategoriaEntrada->SetText("9975001");
    t.edt_CategoriaEntradaExit(t.edt_CategoriaEntrada);
    using Dialogo = TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3;
    // The dialog works on the same distribution list as the grid. The handler therefore writes the
    // codes into the list's fields and then calls the exits by hand, since assigning a field does
    // not make the user leave an edit.
    erp.Ui().OnModal<Dialogo>("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3", [&](Dialogo& f) {
        db::TDataSet& x = *t.RxMDistribuicaoCusto;
        x.FieldByName("VALOR_DESPESA").SetAsFloat(150);
        f.DBEdit3->SetText("150");
        x.FieldByName("ID_VIAGEM").SetAsInteger(9975001);
        f.dbeIdViagemExit(f.dbeIdViagem);
        x.FieldByName("CODIGO_EMPENHO").SetAsInteger(9975003);
        f.DBEdit2Exit(f.DBEdit2);
        x.FieldByName("CODIGO_BEM").SetAsInteger(9975001);
        f.DBEdit4Exit(f.DBEdit4);
        // The description is never typed: it comes from the exits that follow the trip, account
        // and asset codes. The commission flag is checked the same way.
        EXPECT_EQ(x.FieldByName("DESCRICAO_OBJETO_CUSTO").AsString(), "FROTA PROPRIA");
        EXPECT_EQ(x.FieldByName("VIAGEM_DESCONTAR_COMISSAO").AsInteger(), 1);
        f.DBEdit2->SetText("9975003");
        f.B_GravaClick(f.B_Grava);
    });
    t.BIncluirDistribuicaoClick(t.BIncluirDistribuicao);
    // The filter is lifted so that the search covers all rows of the list and not just those of
    // the item currently shown.
    l.SetFiltered(false);
    ASSERT_TRUE(l.Locate("CodigoContaContabil", rtl::Variant(9975003.0)));
    EXPECT_EQ(l.FieldByName("Valor").AsFloat(), 150);
    EXPECT_EQ(l.FieldByName("ObjetoCusto").AsString(), "FROTA PROPRIA");
    EXPECT_EQ(l.FieldByName("ID_VIAGEM").AsInteger(), 9975001);
}

}  // namespace
