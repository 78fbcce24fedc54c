#include "sales/U_DigitacaoPedidoListaCortesProdutos.h"

#include <string>
#include <vector>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "rtl/Classes.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "sales/U_DigitacaoPedidoCorteProduto.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

TF_DigitacaoPedidoListaCortesProdutos* F_DigitacaoPedidoListaCortesProdutos = nullptr;

namespace U_DigitacaoPedidoListaCortesProdutos {

const char* const kPesoCorte =
    "DECODE(IP.TIPO_UNIDADE_MEDIDA, 'P', IP.QUANTIDADE_CORTE, ROUND(IP.QUANTIDADE_CORTE * IP.PESO_MEDIO_ESTOQUE,3))";
const char* const kQtdeCorte =
    "DECODE(IP.TIPO_UNIDADE_MEDIDA, 'U', IP.QUANTIDADE_CORTE, ROUND((IP.QUANTIDADE_CORTE / NULLIF(IP.PESO_MEDIO_ESTOQUE, 0))+ "
    "0.499))";

}  // namespace U_DigitacaoPedidoListaCortesProdutos

namespace {

using namespace U_DigitacaoPedidoListaCortesProdutos;

double NumeroLista(const db::TField& f) { return f.IsNull() ? 0.0 : f.AsFloat(); }

// The available stock of the cut item's product, in its order's company.
const char* const kEstoqueCorte =
    "TABLE(KORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL(PD.CODIGO_EMPRESA, 0, PR.CODIGO_MATERIAL, "
    "TRUNC(SYSDATE))) T";

// The cuts of key list 19 with what a recovery brings back of each now:
// the units still pending (the cut in units less what earlier recoveries
// took), as far as the stock's boxes go (QTDE_RESGATAR); the matching
// share of the cut's kilograms (PESO_RESGATAR), taken as the difference of
// the rounded running shares so that the recoveries of one cut add up to
// its weight exactly; the quantity the order item receives, in the cut
// item's unit (QUANTIDADE_RESGATAR); and its value, priced as the list
// prices the cut (VALOR_RESGATAR). A weight cut without an average weight
// counts its kilograms as units, as the pending list does.
std::string CortesARecuperar() {
    return std::string(
               "SELECT Z.*, DECODE(Z.TIPO_UNIDADE_MEDIDA, 'P', Z.PESO_RESGATAR, Z.QTDE_RESGATAR) QUANTIDADE_RESGATAR,"
               "       DECODE(Z.UNIDADE_MEDIDA_PRODUTO, 'KG', ROUND(Z.PESO_RESGATAR * Z.VALOR_UNITARIO,2),"
               "              ROUND(Z.QTDE_RESGATAR * Z.VALOR_UNITARIO,2)) VALOR_RESGATAR"
               "  FROM (SELECT Y.*,"
               "               ROUND(Y.PESO_CORTE * (Y.QTDE_JA_RESGATADA + Y.QTDE_RESGATAR) / Y.UNIDADES_CORTE,3) -"
               "               ROUND(Y.PESO_CORTE * Y.QTDE_JA_RESGATADA / Y.UNIDADES_CORTE,3) PESO_RESGATAR"
               "          FROM (SELECT X.*,"
               "                       GREATEST(LEAST(X.UNIDADES_CORTE - X.QTDE_JA_RESGATADA, X.DISPONIVEL_CAIXA), 0)"
               "                       QTDE_RESGATAR"
               "                  FROM (SELECT IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PRODUTO, IP.QUANTIDADE_CORTE,"
               "                               IP.VALOR_UNITARIO, IP.MODO_EMBARQUE, IP.VALOR_UNITARIO_TABELA,"
               "                               IP.TIPO_UNIDADE_MEDIDA, ") +
           kPesoCorte + " PESO_CORTE, " + kQtdeCorte + " QTDE_CORTE, NULLIF(NVL(" + kQtdeCorte +
           ", IP.QUANTIDADE_CORTE), 0) UNIDADES_CORTE,"
           "                               NVL(IP.QUANTIDADE_RESGATADA, 0) QTDE_JA_RESGATADA,"
           "                               PR.CODIGO_UNIDADE_MEDIDA UNIDADE_MEDIDA_PRODUTO,"
           "                               T.QTDE_DISPONIVEL_PRODUCAO DISPONIVEL_CAIXA,"
           "                               T.PESO_DISPONIVEL_PRODUCAO DISPONIVEL_PESO"
           "                          FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PEDIDO PD, KORVA_VEN.PRODUTO PR, " +
           kEstoqueCorte +
           "                         WHERE IP.SEQUENCIAL_ITEM_PEDIDO IN"
           "                               (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 19)"
           "                           AND PD.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
           "                           AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
           "                           AND T.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO) X) Y) Z";
}

// The cuts of the customer (of the order alone with "Meu Pedido").
const char* const kFiltroClienteCortes =
    "   AND PD.CODIGO_CLIENTE = DECODE(:CODIGO_CLIENTE, 0, PD.CODIGO_CLIENTE, :CODIGO_CLIENTE)"
    "   AND ((:LISTA_PEDIDOS = 0) OR (:LISTA_PEDIDOS = 1 AND PD.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO))";

// A pending cut: something cut and not all of it recovered, not discarded.
// The recovered part is counted in units, so the cut is compared in units
// too: a weight item's kilograms would never match its recovered boxes
// (without an average weight, or with one of 0, the cut is taken as it
// stands: a zero in any customer's row must not stop every list opening).
std::string CortePendente() {
    return std::string("   AND NVL(IP.QUANTIDADE_CORTE, 0) > 0") +
           "   AND ABS(NVL(" + kQtdeCorte + ", IP.QUANTIDADE_CORTE) - NVL(IP.QUANTIDADE_RESGATADA, 0)) > 0" +
           "   AND IP.DATA_DESCARTE IS NULL AND IP.USUARIO_DESCARTE IS NULL";
}

void FormataCortes(db::TDataSet& ds, std::initializer_list<std::pair<const char*, const char*>> formatos) {
    for (const auto& [campo, formato] : formatos)
        if (auto* f = dynamic_cast<db::TNumericField*>(ds.FindField(campo))) f->DisplayFormat = formato;
}

// A view's column over a field, read-only unless told.
template <class Coluna, class Visao>
Coluna* ColunaCortes(rtl::TComponent* owner, Visao* v, const std::string& prefixo, const char* campo, const char* titulo,
                   int largura) {
    auto* c = Make<Coluna>(owner, v, prefixo + campo)
                  .Set(&vcl::TcxGridColumn::Caption, std::string(titulo))
                  .Set(&vcl::TcxGridColumn::Width, largura)
                  .Get();
    c->DataBinding.FieldName = campo;
    c->Options.Editing = false;
    return c;
}

}  // namespace

TF_DigitacaoPedidoListaCortesProdutos::TF_DigitacaoPedidoListaCortesProdutos(rtl::TComponent* AOwner)
    : TF_Single_Form5(AOwner) {
    using namespace vcl;
    SetName("F_DigitacaoPedidoListaCortesProdutos");
    SetCaption("Lista de Cortes de Produtos");
    Position = poScreenCenter;
    ClientWidth = 980;
    ClientHeight = 520;
    ClearOnFree(F_DigitacaoPedidoListaCortesProdutos);

    btnRecuperar = Make<TSpeedButton>(this, ToolBar1, "btnRecuperar").Caption("&Recuperar")
                       .Hint("Recuperar os cortes selecionados no pedido").ShowHint(true).Size(70, 26);
    btnDescartar = Make<TSpeedButton>(this, ToolBar1, "btnDescartar").Caption("&Descartar")
                       .Hint("Descartar os cortes selecionados").ShowHint(true).Size(70, 26);
    btnRecuperar->Tag = 0;
    btnDescartar->Tag = 1;
    B_Sair->Tag = 2;
    U_KORVA::OrdenaBotoesToolBar(ToolBar1);
    Recuperar1 = Make<TMenuItem>(this, PopupMenu3, "Recuperar1").Caption("Recuperar ");
    Descartar1 = Make<TMenuItem>(this, PopupMenu3, "Descartar1").Caption("Descartar");

    rdgTipoFiltro = Make<TRadioGroup>(this, this, "rdgTipoFiltro").Caption("Filtro").Align(alTop).Height(44);
    rdgTipoFiltro->Columns = 2;
    rdgTipoFiltro->Items.Add("Todos");
    rdgTipoFiltro->Items.Add("Meu Pedido");
    rdgTipoFiltro->SetItemIndex(0);

    pgcCortes = Make<TPageControl>(this, this, "pgcCortes").Align(alClient);
    tabPendentes = Make<TTabSheet>(this, pgcCortes, "tabPendentes").Caption("Pendentes").Get();
    tabPendentes->SetPageControl(pgcCortes);
    tabDescartados = Make<TTabSheet>(this, pgcCortes, "tabDescartados").Caption("Descartados").Get();
    tabDescartados->SetPageControl(pgcCortes);

    // ---- pending cuts ----
    Q_Pendentes = Make<db::TQuery>(this, "Q_Pendentes");
    Q_Pendentes->SetDatabaseName("Data_Base");
    for (const std::string& l : std::vector<std::string>{
             "SELECT /*PRG #8959*/ X.*,",
             "       DECODE(X.UNIDADE_MEDIDA_PRODUTO, 'KG', ROUND(X.PESO_CORTE * X.VALOR_UNITARIO,2),",
             "              ROUND(X.QTDE_CORTE * X.VALOR_UNITARIO,2)) VALOR_TOTAL_ITEM",
             "  FROM (SELECT 0 FLAG, PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO,",
             "               PR.CODIGO_UNIDADE_MEDIDA UNIDADE_MEDIDA_PRODUTO, PD.NUMERO_PEDIDO,",
             std::string("               ") + kPesoCorte + " PESO_CORTE,",
             std::string("               ") + kQtdeCorte + " QTDE_CORTE,",
             "               DECODE(IP.TIPO_UNIDADE_MEDIDA, 'P', 'KG', 'UN') CODIGO_UNIDADE_MEDIDO,",
             "               IP.VALOR_UNITARIO, T.QTDE_DISPONIVEL_PRODUCAO DISPONIVEL_CAIXA,",
             "               T.PESO_DISPONIVEL_PRODUCAO DISPONIVEL_PESO, IP.DATA_CORTE, IP.USUARIO_CORTE,",
             "               IP.JUSTIFICATIVA_CORTE, IP.DATA_DESCARTE, IP.USUARIO_DESCARTE, IP.SEQUENCIAL_ITEM_PEDIDO",
             std::string("          FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PEDIDO PD, KORVA_VEN.PRODUTO PR, ") + kEstoqueCorte,
             "         WHERE PD.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO",
             "           AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
             "           AND T.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO",
             CortePendente(),
             kFiltroClienteCortes,
             "       ) X",
             " ORDER BY TO_NUMBER(X.CODIGO_PRODUTO), X.DATA_CORTE"})
        Q_Pendentes->SQL().Add(l);
    Q_Pendentes->SetCachedUpdates(true);
    UPD_Pendentes = Make<db::TUpdateSQL>(this, "UPD_Pendentes");
    Q_Pendentes->SetUpdateObject(UPD_Pendentes);
    DS_Pendentes = Make<db::TDataSource>(this, "DS_Pendentes");
    DS_Pendentes->SetDataSet(Q_Pendentes);

    pnlSelecao = Make<TPanel>(this, tabPendentes, "pnlSelecao").Align(alRight).Width(120);
    btnSelecionarTodos = Make<TcxButton>(this, pnlSelecao, "btnSelecionarTodos").Caption("Selecionar Todos").Bounds(4, 8, 112, 25);
    btnDesmarcarTodos = Make<TcxButton>(this, pnlSelecao, "btnDesmarcarTodos").Caption("Desmarcar Todos").Bounds(4, 38, 112, 25);
    btnInverterSelecao = Make<TcxButton>(this, pnlSelecao, "btnInverterSelecao").Caption("Inverter Seleção").Bounds(4, 68, 112, 25);

    cxGridPendentes = Make<TcxGrid>(this, tabPendentes, "cxGridPendentes").Align(alClient);
    cxGridPendentesDBBTV = Make<TcxGridDBBandedTableView>(this, cxGridPendentes, "cxGridPendentesDBBTV");
    Make<TcxGridLevel>(this, cxGridPendentes, "cxGridPendentesLevel1")->SetGridView(cxGridPendentesDBBTV);
    cxGridPendentesDBBTV->DataController.SetDataSource(DS_Pendentes);
    cxGridPendentesDBBTV->DataController.KeyFieldNames = "SEQUENCIAL_ITEM_PEDIDO";
    cxGridPendentesDBBTV->OptionsData.Inserting = false;
    cxGridPendentesDBBTV->OptionsData.Deleting = false;
    cxGridPendentesDBBTV->OptionsView.Footer = true;
    for (const char* b : {"", "Corte", "Estoque Diponível"}) cxGridPendentesDBBTV->Bands.Add()->Caption = b;
    const struct {
        const char* Campo;
        const char* Titulo;
        int Largura;
        int Banda;
        bool Soma;
    } pendentes[] = {{"FLAG", "...", 24, 0, false},
                     {"CODIGO_PRODUTO", "Código", 60, 0, false},
                     {"DESCRICAO_PRODUTO", "Produto", 200, 0, false},
                     {"NUMERO_PEDIDO", "Pedido", 60, 0, false},
                     {"QTDE_CORTE", "Qtde", 60, 1, true},
                     {"PESO_CORTE", "Peso", 70, 1, true},
                     {"CODIGO_UNIDADE_MEDIDO", "Und", 36, 1, false},
                     {"VALOR_UNITARIO", "Valor Unitário", 80, 1, false},
                     {"VALOR_TOTAL_ITEM", "Valor Total", 80, 1, false},
                     {"DATA_CORTE", "Data", 110, 1, false},
                     {"USUARIO_CORTE", "Usuário", 80, 1, false},
                     {"JUSTIFICATIVA_CORTE", "Justificativa", 200, 1, false},
                     {"DISPONIVEL_CAIXA", "Caixas", 60, 2, true},
                     {"DISPONIVEL_PESO", "Peso", 70, 2, true},
                     {"SEQUENCIAL_ITEM_PEDIDO", "", 0, 0, false}};
    for (const auto& c : pendentes) {
        auto* col = ColunaCortes<TcxGridDBBandedColumn>(this, cxGridPendentesDBBTV, "cxGridPendentesDBBTV", c.Campo,
                                                      c.Titulo, c.Largura);
        col->Position.BandIndex = c.Banda;
        col->Visible = c.Largura > 0;  // the key: for the selection buttons only
        if (c.Soma) col->Summary.FooterKind = skSum;
        if (std::string(c.Campo) == "FLAG") {
            auto& marca = col->SetPropertiesClass<TcxCheckBoxProperties>();
            marca.ValueChecked = 1.0;
            marca.ValueUnchecked = 0.0;
            col->Options.Editing = true;
        }
    }

    // ---- discarded cuts ----
    Q_Descartados = Make<db::TQuery>(this, "Q_Descartados");
    Q_Descartados->SetDatabaseName("Data_Base");
    for (const std::string& l : std::vector<std::string>{
             "SELECT /*PRG #8959*/ PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO,",
             "       PR.CODIGO_UNIDADE_MEDIDA UNIDADE_MEDIDA_PRODUTO, PD.NUMERO_PEDIDO,",
             std::string("       ") + kPesoCorte + " PESO_CORTE,",
             std::string("       ") + kQtdeCorte + " QTDE_CORTE,",
             "       DECODE(IP.TIPO_UNIDADE_MEDIDA, 'P', 'KG', 'UN') CODIGO_UNIDADE_MEDIDO,",
             "       IP.VALOR_UNITARIO, IP.DATA_DESCARTE, IP.USUARIO_DESCARTE, IP.SEQUENCIAL_ITEM_PEDIDO",
             "  FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PEDIDO PD, KORVA_VEN.PRODUTO PR",
             " WHERE PD.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO",
             "   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
             "   AND IP.DATA_DESCARTE IS NOT NULL AND IP.USUARIO_DESCARTE IS NOT NULL",
             kFiltroClienteCortes,
             " ORDER BY TO_NUMBER(PR.CODIGO_PRODUTO) ASC, IP.DATA_DESCARTE DESC"})
        Q_Descartados->SQL().Add(l);
    DS_Descartados = Make<db::TDataSource>(this, "DS_Descartados");
    DS_Descartados->SetDataSet(Q_Descartados);
    cxGridDescartados = Make<TcxGrid>(this, tabDescartados, "cxGridDescartados").Align(alClient);
    cxGridDescartadosDBTV = Make<TcxGridDBTableView>(this, cxGridDescartados, "cxGridDescartadosDBTV");
    Make<TcxGridLevel>(this, cxGridDescartados, "cxGridDescartadosLevel1")->SetGridView(cxGridDescartadosDBTV);
    cxGridDescartadosDBTV->DataController.SetDataSource(DS_Descartados);
    cxGridDescartadosDBTV->OptionsData.Inserting = false;
    cxGridDescartadosDBTV->OptionsData.Deleting = false;
    cxGridDescartadosDBTV->OptionsView.Footer = true;
    const struct {
        const char* Campo;
        const char* Titulo;
        int Largura;
        bool Soma;
    } descartados[] = {{"CODIGO_PRODUTO", "Código", 60, false},   {"DESCRICAO_PRODUTO", "Produto", 220, false},
                       {"NUMERO_PEDIDO", "Pedido", 60, false},    {"QTDE_CORTE", "Qtde", 60, true},
                       {"PESO_CORTE", "Peso", 70, true},          {"CODIGO_UNIDADE_MEDIDO", "Und", 36, false},
                       {"VALOR_UNITARIO", "Valor Unitário", 80, false}, {"DATA_DESCARTE", "Data Descarte", 110, false},
                       {"USUARIO_DESCARTE", "Usuário Descarte", 100, false}};
    for (const auto& c : descartados) {
        auto* col = ColunaCortes<TcxGridDBColumn>(this, cxGridDescartadosDBTV, "cxGridDescartadosDBTV", c.Campo, c.Titulo,
                                                c.Largura);
        if (c.Soma) col->Summary.FooterKind = skSum;
    }

    OnShow = rtl::Bind(this, &TF_DigitacaoPedidoListaCortesProdutos::FormShow);
    rdgTipoFiltro->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoListaCortesProdutos::rdgTipoFiltroClick);
    Q_Pendentes->AfterOpen = rtl::Bind(this, &TF_DigitacaoPedidoListaCortesProdutos::Q_PendentesAfterOpen);
    Q_Descartados->AfterOpen = rtl::Bind(this, &TF_DigitacaoPedidoListaCortesProdutos::Q_DescartadosAfterOpen);
    btnSelecionarTodos->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoListaCortesProdutos::btnSelecionarTodosClick);
    btnDesmarcarTodos->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoListaCortesProdutos::btnDesmarcarTodosClick);
    btnInverterSelecao->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoListaCortesProdutos::btnInverterSelecaoClick);
    btnDescartar->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoListaCortesProdutos::btnDescartarClick);
    btnRecuperar->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoListaCortesProdutos::btnRecuperarClick);
    Descartar1->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoListaCortesProdutos::btnDescartarClick);
    Recuperar1->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoListaCortesProdutos::btnRecuperarClick);
}

TF_DigitacaoPedidoDetalhe& TF_DigitacaoPedidoListaCortesProdutos::Pedido() const {
    if (!F_DigitacaoPedidoDetalhe) throw rtl::Exception("Lista de Cortes de Produtos sem o pedido");
    return *F_DigitacaoPedidoDetalhe;
}

void TF_DigitacaoPedidoListaCortesProdutos::FormShow(rtl::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    pgcCortes->SetActivePage(tabPendentes);
    AbreListas();
}

void TF_DigitacaoPedidoListaCortesProdutos::AbreListas() {
    db::TQuery* pedido = Pedido().MainTable;
    for (db::TQuery* q : {Q_Pendentes, Q_Descartados}) {
        q->Close();
        q->ParamByName("CODIGO_CLIENTE").SetValue(pedido->FieldByName("CODIGO_CLIENTE").Value());
        q->ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido->FieldByName("SEQUENCIAL_PEDIDO").Value());
        q->ParamByName("LISTA_PEDIDOS").SetAsInteger(rdgTipoFiltro->ItemIndex() == 1 ? 1 : 0);
        q->Open();
    }
}

void TF_DigitacaoPedidoListaCortesProdutos::rdgTipoFiltroClick(rtl::TObject*) { AbreListas(); }

void TF_DigitacaoPedidoListaCortesProdutos::Q_PendentesAfterOpen(db::TDataSet& DataSet) {
    FormataCortes(DataSet, {{"VALOR_UNITARIO", "###,##0.0000"},
                      {"VALOR_TOTAL_ITEM", "###,##0.00"},
                      {"PESO_CORTE", "###,##0.000"},
                      {"DISPONIVEL_PESO", "###,##0.000"}});
    const bool linhas = !DataSet.IsEmpty();
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{btnRecuperar, btnDescartar, btnSelecionarTodos,
                                                                  btnDesmarcarTodos, btnInverterSelecao})
        c->SetEnabled(linhas);
}

void TF_DigitacaoPedidoListaCortesProdutos::Q_DescartadosAfterOpen(db::TDataSet& DataSet) {
    FormataCortes(DataSet, {{"VALOR_UNITARIO", "###,##0.0000"}, {"PESO_CORTE", "###,##0.000"}});
}

void TF_DigitacaoPedidoListaCortesProdutos::Seleciona(int Valor) {
    vcl::TcxGridDBBandedTableView* v = cxGridPendentesDBBTV;
    const int chave = v->GetColumnByFieldName("SEQUENCIAL_ITEM_PEDIDO")->Index();
    std::vector<rtl::Variant> itens;
    for (int registro : v->RowRecords()) itens.push_back(v->DataController.Values(registro, chave));
    for (const rtl::Variant& item : itens) {
        if (!Q_Pendentes->Locate("SEQUENCIAL_ITEM_PEDIDO", item)) continue;
        const double atual = NumeroLista(Q_Pendentes->FieldByName("FLAG"));
        Q_Pendentes->Edit();
        Q_Pendentes->FieldByName("FLAG").SetAsInteger(Valor < 0 ? (atual == 1 ? 0 : 1) : Valor);
        Q_Pendentes->Post();
    }
}

void TF_DigitacaoPedidoListaCortesProdutos::btnSelecionarTodosClick(rtl::TObject*) { Seleciona(1); }
void TF_DigitacaoPedidoListaCortesProdutos::btnDesmarcarTodosClick(rtl::TObject*) { Seleciona(0); }
void TF_DigitacaoPedidoListaCortesProdutos::btnInverterSelecaoClick(rtl::TObject*) { Seleciona(-1); }

namespace {

// The grid frozen and the pending list's cursor kept while the ticked rows
// are walked; `linha` sees each ticked row.
template <class F>
void PercorreCortesMarcados(TF_DigitacaoPedidoListaCortesProdutos& f, F&& linha) {
    db::TQuery* q = f.Q_Pendentes;
    const db::TBookmark atual = q->GetBookmark();
    q->DisableControls();
    try {
        for (q->First(); !q->Eof(); q->Next())
            if (NumeroLista(q->FieldByName("FLAG")) == 1) linha(*q);
        if (q->BookmarkValid(atual)) q->GotoBookmark(atual);
    } catch (...) {
        q->EnableControls();
        throw;
    }
    q->EnableControls();
}

// The pending grid frozen while a selection is handed over, through a
// key list emptied first.
struct GradeCongelada {
    explicit GradeCongelada(vcl::TcxGridDBBandedTableView* v)
        : fim((v->DataController.BeginUpdate(), [v] { v->DataController.EndUpdate(); })) {
        U_KORVA::LimpaClausulaIn(kChaveCortes);
    }
    rtl::TFinally fim;
};

}  // namespace

void TF_DigitacaoPedidoListaCortesProdutos::btnDescartarClick(rtl::TObject*) {
    if (!btnDescartar->Enabled()) return;
    const GradeCongelada congelada(cxGridPendentesDBBTV);
    int selecionados = 0;
    PercorreCortesMarcados(*this, [&](db::TQuery& q) {
        U_KORVA::InsereClausulaIn(kChaveCortes, q.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value());
        ++selecionados;
    });
    if (selecionados == 0) {
        vcl::MessageDlg("Não há itens selecionados para realizar o descarte!", vcl::mtWarning, {vcl::mbOK}, 0);
        return;
    }
    if (vcl::MessageDlg("Os itens selecionados serão descartados e não aparecerão mais como corte a ser resgatado. "
                        "Confirma Operação?",
                        vcl::mtConfirmation, vcl::mbYesNo, 0) != vcl::mrYes)
        return;
    foundation_detail::Consulta bloco;
    bloco.Linha("BEGIN /*PRG #8959*/")
        .Linha("  UPDATE KORVA_VEN.ITEM_PEDIDO")
        .Linha("     SET DATA_DESCARTE = SYSDATE,")
        .Linha("         USUARIO_DESCARTE = USER")
        .Linha("   WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 19);")
        .Linha("  COMMIT;")
        .Linha("END;");
    bloco.ExecSQL();
    AbreListas();
}

void TF_DigitacaoPedidoListaCortesProdutos::btnRecuperarClick(rtl::TObject*) {
    if (!btnRecuperar->Enabled()) return;
    const GradeCongelada congelada(cxGridPendentesDBBTV);
    int selecionados = 0;
    double valorPendente = 0;
    PercorreCortesMarcados(*this, [&](db::TQuery& q) {
        ++selecionados;
        // Only what the plant has in stock can come back into the order.
        if (NumeroLista(q.FieldByName("DISPONIVEL_PESO")) > 0 && NumeroLista(q.FieldByName("DISPONIVEL_CAIXA")) > 0)
            U_KORVA::InsereClausulaIn(kChaveCortes, q.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value());
    });
    // The limits weigh what the recovery will add: the pending part of each
    // cut, as far as the stock goes, not the whole cut the list shows.
    {
        foundation_detail::Consulta valor;
        valor.Linha("SELECT /*PRG #8959*/ NVL(SUM(VALOR_RESGATAR), 0) VALOR_PENDENTE")
            .Linha("  FROM (" + CortesARecuperar() + ")");
        valor.Open();
        valorPendente = NumeroLista(valor.FieldByName("VALOR_PENDENTE"));
    }

    TF_DigitacaoPedidoDetalhe& pedido = Pedido();
    pedido.Q_Cliente->Close();
    pedido.Q_Cliente->ParamByName("CODIGO_ENTIDADE").SetValue(pedido.MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE").Value());
    pedido.Q_Cliente->ParamByName("CODIGO_EMPRESA").SetValue(pedido.MainTable->FieldByName("CODIGO_EMPRESA").Value());
    pedido.Q_Cliente->Open();
    auto recusa = [](const char* texto) {
        vcl::Application->MessageBox(texto, ".:: Advertência ::.", vcl::MB_OK | vcl::MB_ICONWARNING);
    };
    if (pedido.UltrapassouLimiteCredito(true, valorPendente)) {
        recusa("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
        return;
    }
    if (pedido.Q_Cliente->FieldByName("TIPO_LIMITE_PEDIDO").AsString() != "D") {
        if (pedido.UltrapassouLimitePedido(valorPendente)) {
            recusa("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !");
            return;
        }
    } else if (pedido.UltrapassouLimiteDia(valorPendente)) {
        recusa("Valor do Pedido Ultrapassou o limite por Dia do Cliente !");
        return;
    }
    if (selecionados == 0) {
        vcl::MessageDlg("Não há itens selecionados para recuperar!", vcl::mtWarning, {vcl::mbOK}, 0);
        return;
    }

    // Each cut's pending part in stock goes back into the open order's item
    // of its product, its first when it has several (a new item when there
    // is none, its original quantity the one it starts with, so that it can
    // be cut as any item, and not expedited, so that the expedition still
    // has to ship it); the cut item adds the same units to what it has
    // recovered, in replication mode. What is added and what is recorded
    // are one figure, so a cut is never ordered twice.
    foundation_detail::Consulta bloco;
    bloco.Linha("DECLARE /*PRG #8959*/")
        .Linha("  V_ITENS NUMBER;")
        .Linha("BEGIN")
        .Linha("  FOR C IN (" + CortesARecuperar() + ") LOOP")
        .Linha("    IF C.QTDE_RESGATAR > 0 THEN")
        .Linha("      SELECT COUNT(*) INTO V_ITENS FROM KORVA_VEN.ITEM_PEDIDO")
        .Linha("       WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO;")
        .Linha("      IF V_ITENS > 0 THEN")
        .Linha("        UPDATE KORVA_VEN.ITEM_PEDIDO")
        .Linha("           SET QUANTIDADE = QUANTIDADE + C.QUANTIDADE_RESGATAR,")
        .Linha("               EXPEDIDO = DECODE(QUANTIDADE + C.QUANTIDADE_RESGATAR, 0, 1, 0)")
        .Linha("         WHERE SEQUENCIAL_ITEM_PEDIDO = (SELECT MIN(I.SEQUENCIAL_ITEM_PEDIDO) FROM KORVA_VEN.ITEM_PEDIDO I")
        .Linha("                                          WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO")
        .Linha("                                            AND I.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO);")
        .Linha("      ELSE")
        .Linha("        INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, SEQUENCIAL_PEDIDO,")
        .Linha("                                             QUANTIDADE, QUANTIDADE_ORIGINAL, VALOR_UNITARIO, MODO_EMBARQUE,")
        .Linha("                                             VALOR_UNITARIO_TABELA, TIPO_UNIDADE_MEDIDA, EXPEDIDO)")
        .Linha("        VALUES (KORVA_VEN.SQ_ITEM_PEDIDO.NEXTVAL, C.SEQUENCIAL_PRODUTO, :SEQUENCIAL_PEDIDO, C.QUANTIDADE_RESGATAR,")
        .Linha("                C.QUANTIDADE_RESGATAR, C.VALOR_UNITARIO, C.MODO_EMBARQUE, C.VALOR_UNITARIO_TABELA,")
        .Linha("                C.TIPO_UNIDADE_MEDIDA, 0);")
        .Linha("      END IF;");
    U_DigitacaoPedidoCorteProduto::AdicionaEmReplicacao(
        bloco, "      ",
        {"UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_RESGATADA = NVL(QUANTIDADE_RESGATADA, 0) + C.QTDE_RESGATAR",
         " WHERE SEQUENCIAL_ITEM_PEDIDO = C.SEQUENCIAL_ITEM_PEDIDO;"});
    bloco.Linha("    END IF;").Linha("  END LOOP;").Linha("  COMMIT;").Linha("END;");
    bloco.ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido.MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value());
    bloco.ExecSQL();
    Q_Pendentes->Close();
    Q_Pendentes->Open();
    Close();
}

namespace U_DigitacaoPedidoListaCortesProdutos {

void MostraLista(TF_DigitacaoPedidoDetalhe& Owner) {
    rtl::TFreeOnExit<TF_DigitacaoPedidoListaCortesProdutos> dialogo(
        vcl::CreateForm<TF_DigitacaoPedidoListaCortesProdutos>(&Owner, F_DigitacaoPedidoListaCortesProdutos));
    dialogo->ShowModal();
}

}  // namespace U_DigitacaoPedidoListaCortesProdutos
