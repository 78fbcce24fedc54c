/*
 * Builds and runs a dialog in which the clerk ticks the stores of a customer's chain that share an
 * order's distribution. Each chosen store holds one numbered column pair, CODIGO_CLIENTE_n and
 * QUANTIDADE_n, in the PEDIDO_DISTRIBUICAO_REDE rows of the order's items. Showing the form loads
 * the chain's stores and counts the columns in use; ticking only changes the loaded rows and that
 * count. Confirming compares each row's tick with its state at loading and writes the differences,
 * one committed statement at a time. The order itself comes from the order detail form, which must
 * exist with its main table before this dialog is shown.
 */
#include "sales/U_DigitacaoPedidoDetalhesRedeLojas.h"

#include <set>
#include <string>
#include <vector>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

TF_DigitacaoPedidoDetalhesRedeLojas* F_DigitacaoPedidoDetalhesRedeLojas = nullptr;

namespace U_DigitacaoPedidoDetalhesRedeLojas {

// Starts with a space because it is glued directly to the end of a DELETE or UPDATE; it makes that
// statement reach the rows of all the order's items at once.
const char* const kItensDoPedido =
    " WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT IP.SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO IP WHERE "
    "IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)";

// Turns the numbered columns into rows of (CODIGO_CLIENTE, COLUNA), with one UNION ALL branch per
// column. For n = 2 the branch selects PDR.CODIGO_CLIENTE_2 and the constant 2. Each branch reads
// only the lowest-keyed row of the order where its column is filled, so a column yields at most
// one row however many items the order has. For an empty column MIN gives NULL, the comparison
// fails and the branch returns nothing. The text is meant to be wrapped in parentheses as a
// subquery, and needs SEQUENCIAL_PEDIDO bound.
std::string ColunasDistribuicaoSql() {
    std::string sql;
    for (int n = 1; n <= kColunasDistribuicao; ++n) {
        const std::string c = "CODIGO_CLIENTE_" + std::to_string(n);
        if (n > 1) sql += " UNION ALL ";
        sql += "SELECT PDR." + c + " CODIGO_CLIENTE, " + std::to_string(n) +
               " COLUNA FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE PDR WHERE PDR.ID_PEDIDO_DISTRIBUICAO_REDE = "
               "(SELECT MIN(X.ID_PEDIDO_DISTRIBUICAO_REDE) FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE X, "
               "KORVA_VEN.ITEM_PEDIDO IT WHERE IT.SEQUENCIAL_ITEM_PEDIDO = X.SEQUENCIAL_ITEM_PEDIDO AND "
               "IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND X." + c + " IS NOT NULL)";
    }
    return sql;
}

}  // namespace U_DigitacaoPedidoDetalhesRedeLojas

namespace {

using namespace U_DigitacaoPedidoDetalhesRedeLojas;

// One statement as an anonymous block that commits itself, on a query of
// its own.
void ExecutaComCommit(const std::string& comando, const rtl::Variant& pedido, const rtl::Variant* cliente = nullptr) {
    // The command comes without its semicolon, which is added below, and must use
    // :SEQUENCIAL_PEDIDO; cliente is passed only when the command also has :CODIGO_CLIENTE.
    // Because of the COMMIT in the block, a later failure does not undo what earlier calls wrote.
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("BEGIN");
    q.SQL().Add(comando + ";");
    q.SQL().Add("COMMIT;");
    q.SQL().Add("END;");
    q.ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido);
    if (cliente) q.ParamByName("CODIGO_CLIENTE").SetValue(*cliente);
    q.ExecSQL();
}

// Used both when ticking and when saving. The 50 is written into the text rather than built from
// kColunasDistribuicao, so the two have to change together.
const char* const kLimiteLojas =
    "ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique.";

// The columns the order's stores hold now, listed in the dialog or not.
std::set<int> ColunasOcupadas(const rtl::Variant& pedido) {
    std::set<int> ocupadas;
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT CLA.COLUNA FROM (" + ColunasDistribuicaoSql() + ") CLA");
    q.ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido);
    q.Open();
    for (; !q.Eof(); q.Next()) ocupadas.insert(static_cast<int>(q.FieldByName("COLUNA").AsFloat()));
    return ocupadas;
}

}  // namespace

// Creates the controls, queries and grid in code and connects the events last. No query is opened
// here, since the order is only read in FormShow.
TF_DigitacaoPedidoDetalhesRedeLojas::TF_DigitacaoPedidoDetalhesRedeLojas(rtl::TComponent* AOwner)
    : TF_Single_Form5(AOwner) {
    using namespace vcl;
    SetName("F_DigitacaoPedidoDetalhesRedeLojas");
    SetCaption("Redes Lojas");
    Position = poScreenCenter;
    ClientWidth = 820;
    ClientHeight = 460;
    ClearOnFree(F_DigitacaoPedidoDetalhesRedeLojas);

    ToolButton1 = Make<TToolButton>(this, ToolBar1, "ToolButton1").Size(8, 26);
    ToolButton1->Style = tbsSeparator;
    B_Adicionar = Make<TSpeedButton>(this, ToolBar1, "B_Adicionar").Caption("&Confirmar")
                      .Hint("Adicionar Lojas Selecionadas").ShowHint(true).Size(75, 26);
    ToolButton1->Tag = 0;
    B_Adicionar->Tag = 1;
    B_Sair->Tag = 2;

    // Stores holding a column come first, in column order; the blocking
    // situation is the latest history row (the highest key among the rows
    // of the latest date).
    Q_RedesLojas = Make<db::TQuery>(this, "Q_RedesLojas");
    Q_RedesLojas->SetDatabaseName("Data_Base");
    // SELECIONADO and OLD_SELECAO start equal; the grid edits the first, while the second keeps
    // the loaded state for the comparison on saving. The chain is found through CGC_MATRIZ, or
    // through the order customer's own CGC when that customer has none. A store without history
    // counts as 'D', unblocked. The ordering matters beyond display: 9999 puts stores without a
    // column last, so saving meets the removals before the additions.
    for (const std::string& l : std::vector<std::string>{
             "SELECT /*PRG#270*/ DECODE(CLA.COLUNA, NULL, 0, 1) SELECIONADO,",
             "       DECODE(CLA.COLUNA, NULL, 0, 1) OLD_SELECAO,",
             "       COUNT(CLA.COLUNA) OVER () QTDE_ADICIONADA,",
             "       CLA.COLUNA, CL.CODIGO_CLIENTE, CL.CGC, CL.NOME_FANTAZIA, CL.RAZAO_SOCIAL,",
             "       NVL(HB.TIPO, 'D') SITUACAO_CLIENTE,",
             "       DECODE(HB.TIPO, 'B', 'Bloqueado', 'Desbloqueado') DESCRICAO_SIT_CLIENTE",
             "  FROM KORVA_FIN.CLIENTE CL",
             "  JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
             "  JOIN KORVA_FIN.CLIENTE CLM ON CLM.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
             "  LEFT JOIN (" + ColunasDistribuicaoSql() + ") CLA ON CLA.CODIGO_CLIENTE = CL.CODIGO_CLIENTE",
             "  LEFT JOIN (SELECT H.CODIGO_CLIENTE, H.TIPO,",
             "                    ROW_NUMBER() OVER (PARTITION BY H.CODIGO_CLIENTE",
             "                                       ORDER BY H.DATA DESC NULLS LAST, H.ID_HISTORICO_BLOQUEIO DESC) ORDEM",
             "               FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE H) HB",
             "    ON HB.CODIGO_CLIENTE = CL.CODIGO_CLIENTE AND HB.ORDEM = 1",
             " WHERE CL.CGC_MATRIZ = NVL(CLM.CGC_MATRIZ, CLM.CGC)",
             " ORDER BY NVL(CLA.COLUNA, 9999), CL.RAZAO_SOCIAL, CL.CODIGO_CLIENTE"})
        Q_RedesLojas->SQL().Add(l);
    // Ticks stay in the dataset's cache; the database is written by the statements in
    // GravaLojasSelecionadas, not by posting these rows.
    Q_RedesLojas->SetCachedUpdates(true);
    UPD_RedesLojas = Make<db::TUpdateSQL>(this, "UPD_RedesLojas");
    Q_RedesLojas->SetUpdateObject(UPD_RedesLojas);
    DS_RedesLojas = Make<db::TDataSource>(this, "DS_RedesLojas");
    DS_RedesLojas->SetDataSet(Q_RedesLojas);

    // Finds the column of a single store; it is closed, rebound and reopened for each store being
    // removed.
    Q_LocalizaColuna = Make<db::TQuery>(this, "Q_LocalizaColuna");
    Q_LocalizaColuna->SetDatabaseName("Data_Base");
    Q_LocalizaColuna->SQL().Add("SELECT CLA.COLUNA FROM (" + ColunasDistribuicaoSql() + ") CLA");
    Q_LocalizaColuna->SQL().Add(" WHERE CLA.CODIGO_CLIENTE = :CODIGO_CLIENTE");

    cxGridRedesLojas = Make<TcxGrid>(this, this, "cxGridRedesLojas").Align(alClient);
    cxGridRedesLojasDBTV = Make<TcxGridDBTableView>(this, cxGridRedesLojas, "cxGridRedesLojasDBTV");
    Make<TcxGridLevel>(this, cxGridRedesLojas, "cxGridRedesLojasLevel1")->SetGridView(cxGridRedesLojasDBTV);
    cxGridRedesLojasDBTV->DataController.SetDataSource(DS_RedesLojas);
    cxGridRedesLojasDBTV->OptionsData.Inserting = false;
    cxGridRedesLojasDBTV->OptionsData.Deleting = false;
    cxGridRedesLojasDBTV->OptionsView.GroupByBox = false;
    // Hidden columns still carry data: SITUACAO_CLIENTE is invisible, yet the cell drawing reads
    // its value from the grid record.
    const struct {
        const char* Campo;
        const char* Titulo;
        int Largura;
        bool Visivel;
    } colunas[] = {{"SELECIONADO", "", 24, true},       {"OLD_SELECAO", "", 24, false},
                   {"COLUNA", "", 40, false},           {"SITUACAO_CLIENTE", "", 40, false},
                   {"CODIGO_CLIENTE", "Código", 60, true}, {"CGC", "CNPJ", 130, true},
                   {"NOME_FANTAZIA", "Fantasia", 180, true}, {"RAZAO_SOCIAL", "Razão Social", 260, true},
                   {"DESCRICAO_SIT_CLIENTE", "Situação", 90, true}};
    for (const auto& c : colunas) {
        auto* col = Make<TcxGridDBColumn>(this, cxGridRedesLojasDBTV, std::string("cxGridRedesLojasDBTV") + c.Campo)
                        .Set(&TcxGridColumn::Caption, std::string(c.Titulo))
                        .Set(&TcxGridColumn::Width, c.Largura)
                        .Get();
        col->DataBinding.FieldName = c.Campo;
        col->Visible = c.Visivel;
        // Every column starts read-only; only the tick column is opened for editing after the
        // loop.
        col->Options.Editing = false;
        if (std::string(c.Campo) == "SELECIONADO") cxGridRedesLojasDBTVSELECIONADO = col;
        if (std::string(c.Campo) == "SITUACAO_CLIENTE") cxGridRedesLojasDBTVSITUACAO_CLIENTE = col;
    }
    auto& marca = cxGridRedesLojasDBTVSELECIONADO->SetPropertiesClass<TcxCheckBoxProperties>();
    // These values match the 1 and 0 that the query's DECODE returns and that the handlers compare
    // against.
    marca.ValueChecked = 1.0;
    marca.ValueUnchecked = 0.0;
    marca.OnChange = rtl::Bind(this, &TF_DigitacaoPedidoDetalhesRedeLojas::cxGridRedesLojasDBTVSELECIONADOPropertiesChange);
    cxGridRedesLojasDBTVSELECIONADO->Options.Editing = true;

    OnShow = rtl::Bind(this, &TF_DigitacaoPedidoDetalhesRedeLojas::FormShow);
    B_Adicionar->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhesRedeLojas::B_AdicionarClick);
    cxGridRedesLojasDBTV->OnCustomDrawCell =
        rtl::Bind(this, &TF_DigitacaoPedidoDetalhesRedeLojas::cxGridRedesLojasDBTVCustomDrawCell);
}

// Raises an exception when the detail form or its table is absent, so no query or write runs
// without an order key.
rtl::Variant TF_DigitacaoPedidoDetalhesRedeLojas::Pedido() const {
    if (!F_DigitacaoPedidoDetalhe || !F_DigitacaoPedidoDetalhe->MainTable)
        throw rtl::Exception("Redes Lojas sem o pedido");
    return F_DigitacaoPedidoDetalhe->MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value();
}

void TF_DigitacaoPedidoDetalhesRedeLojas::FormShow(rtl::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    U_KORVA::OrdenaBotoesToolBar(ToolBar1);
    // Reopened on each showing, so the list follows the current order and ticks left from an
    // earlier showing are dropped.
    Q_RedesLojas->Close();
    Q_RedesLojas->ParamByName("SEQUENCIAL_PEDIDO").SetValue(Pedido());
    Q_RedesLojas->Open();
    // Every held column counts, also that of a store that left the chain: it
    // is not listed (not in QTDE_ADICIONADA) yet no new store can take it.
    qtdeAdicionada = static_cast<int>(ColunasOcupadas(Pedido()).size());
}

// Keeps qtdeAdicionada in step with the ticks. Unticking lowers it with no further check, so a
// blocked store can still be removed; ticking must pass both checks before the count rises.
void TF_DigitacaoPedidoDetalhesRedeLojas::cxGridRedesLojasDBTVSELECIONADOPropertiesChange(rtl::TObject*) {
    db::TField& marca = Q_RedesLojas->FieldByName("SELECIONADO");
    if (marca.AsFloat() != 1) {
        --qtdeAdicionada;
        return;
    }
    // Clears the tick first, so that saving does not see it, then raises EAbort, which the VCL
    // treats as a silent exception. The throw also keeps the increment at the end from being
    // reached.
    auto recusa = [&](const char* mensagem) {
        vcl::MessageDlg(mensagem, vcl::mtError, {vcl::mbOK}, 0);
        marca.SetAsFloat(0);
        throw rtl::EAbort();
    };
    if (Q_RedesLojas->FieldByName("SITUACAO_CLIENTE").AsString() == "B")
        recusa("ATENÇÃO! O Cliente está Bloqueado. Por favor verifique.");
    // With a limit of 50 and 49 columns counted, 49 + 1 passes and the count becomes 50; the next
    // tick gives 51 and is refused.
    if (qtdeAdicionada + 1 > kColunasDistribuicao)
        recusa(kLimiteLojas);
    ++qtdeAdicionada;
}

void TF_DigitacaoPedidoDetalhesRedeLojas::cxGridRedesLojasDBTVCustomDrawCell(vcl::TcxCustomGridTableView*,
                                                                              vcl::TCanvas* ACanvas,
                                                                              vcl::TcxGridTableDataCellViewInfo* AViewInfo,
                                                                              bool& ADone) {
    // Taken from the record being painted, because the dataset's current row is the focused one,
    // not necessarily this one.
    const rtl::Variant situacao =
        AViewInfo->GridRecord->Values(cxGridRedesLojasDBTVSITUACAO_CLIENTE->Index());
    // TColor keeps red in its lowest byte, so 255 is pure red, marking blocked stores.
    ACanvas->Font.Color = rtl::VarToStr(situacao) == "B" ? vcl::TColor(255) : vcl::clBlack;
    // Tested after the blocked colour, so a selected row is white on dark blue even for a blocked
    // store.
    if (AViewInfo->Selected) {
        ACanvas->Brush.Color = vcl::TColor(10 | (36 << 8) | (106 << 16));
        ACanvas->Font.Color = vcl::clWhite;
    }
    ACanvas->FillRect(AViewInfo->Bounds);
    // Leaves the grid to draw the cell's content itself, with the colours set above.
    ADone = false;
}

void TF_DigitacaoPedidoDetalhesRedeLojas::B_AdicionarClick(rtl::TObject* Sender) {
    // Saving comes first: if it throws, the exit step is not reached.
    GravaLojasSelecionadas();
    B_SairClick(Sender);
}

void TF_DigitacaoPedidoDetalhesRedeLojas::GravaLojasSelecionadas() {
    // Posts a tick still being edited, so that the passes below read it.
    if (Q_RedesLojas->State() == db::dsEdit) Q_RedesLojas->Post();
    const rtl::Variant pedido = Pedido();
    const std::string itens = kItensDoPedido;
    Q_RedesLojas->DisableControls();
    // Turns the controls back on at every way out, including the early return and an exception.
    rtl::TFinally reativa([q = Q_RedesLojas] { q->EnableControls(); });
    // The count also holds the columns of stores no longer listed; whether
    // the order keeps a distribution follows the ticks the clerk sees.
    bool algumaMarcada = false;
    for (Q_RedesLojas->First(); !Q_RedesLojas->Eof() && !algumaMarcada; Q_RedesLojas->Next())
        algumaMarcada = Q_RedesLojas->FieldByName("SELECIONADO").AsFloat() == 1;
    if (!algumaMarcada) {
        // With no listed store ticked, the order's distribution rows go entirely, along with
        // columns held by unlisted stores.
        ExecutaComCommit("DELETE FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE" + itens, pedido);
        return;
    }
    // The updates below reach only existing rows, so each item without a distribution row gets one
    // first. For rows already there, setting CODIGO_CLIENTE_1 to itself changes no value.
    ExecutaComCommit(
        "MERGE INTO KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE PDR USING (SELECT IP.SEQUENCIAL_ITEM_PEDIDO FROM "
        "KORVA_VEN.ITEM_PEDIDO IP WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) IT "
        "ON (PDR.SEQUENCIAL_ITEM_PEDIDO = IT.SEQUENCIAL_ITEM_PEDIDO) "
        "WHEN MATCHED THEN UPDATE SET PDR.CODIGO_CLIENTE_1 = PDR.CODIGO_CLIENTE_1 "
        "DELETE WHERE PDR.SEQUENCIAL_ITEM_PEDIDO NOT IN (SELECT IP2.SEQUENCIAL_ITEM_PEDIDO FROM "
        "KORVA_VEN.ITEM_PEDIDO IP2 WHERE IP2.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) "
        "WHEN NOT MATCHED THEN INSERT (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO) "
        "VALUES (KORVA_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, IT.SEQUENCIAL_ITEM_PEDIDO)",
        pedido);
    // The columns stores hold now; a removed store frees its column.
    std::set<int> ocupadas = ColunasOcupadas(pedido);
    // Rows whose tick did not change match neither branch, so their columns and quantities stay as
    // they are.
    for (Q_RedesLojas->First(); !Q_RedesLojas->Eof(); Q_RedesLojas->Next()) {
        const double antes = Q_RedesLojas->FieldByName("OLD_SELECAO").AsFloat();
        const double agora = Q_RedesLojas->FieldByName("SELECIONADO").AsFloat();
        const rtl::Variant loja = Q_RedesLojas->FieldByName("CODIGO_CLIENTE").Value();
        // With columns 1, 2 and 4 occupied, the first new store gets 3 and the next one 5.
        if (antes == 0 && agora == 1) {
            // Each new store takes the lowest free column of its own; what a
            // removed store left in that column is not the new store's.
            int coluna = 1;
            while (ocupadas.count(coluna)) ++coluna;
            // Columns taken meanwhile elsewhere: say so rather than drop the store.
            if (coluna > kColunasDistribuicao)
                throw rtl::Exception(kLimiteLojas);
            // Recorded at once, so the next new store in this pass does not pick the same column.
            ocupadas.insert(coluna);
            const std::string n = std::to_string(coluna);
            ExecutaComCommit("UPDATE KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE SET CODIGO_CLIENTE_" + n +
                                 " = :CODIGO_CLIENTE, QUANTIDADE_" + n + " = NULL" + itens,
                             pedido, &loja);
        } else if (antes == 1 && agora == 0) {
            // The column is looked up afresh instead of using the loaded COLUNA, which may have
            // changed since the dialog was shown.
            Q_LocalizaColuna->Close();
            Q_LocalizaColuna->ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido);
            Q_LocalizaColuna->ParamByName("CODIGO_CLIENTE").SetValue(loja);
            Q_LocalizaColuna->Open();
            // The store no longer holds a column, so there is nothing to clear.
            if (Q_LocalizaColuna->IsEmpty()) continue;
            const int coluna = static_cast<int>(Q_LocalizaColuna->FieldByName("COLUNA").AsFloat());
            ExecutaComCommit("UPDATE KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE SET CODIGO_CLIENTE_" +
                                 std::to_string(coluna) + " = NULL" + itens,
                             pedido);
            // Makes the column available to new stores later in the pass: removing the store in 2
            // from columns 1 to 3 lets the first addition take 2.
            ocupadas.erase(coluna);
        }
    }
}
