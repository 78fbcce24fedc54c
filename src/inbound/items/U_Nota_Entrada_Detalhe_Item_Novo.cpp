// The inbound item screen's frame: the form and its controls, the record it
// edits, saving, "new", leaving, the close step with its checks, the page
// changes and the window placement.
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"

#include <string>
#include <tuple>

#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/NumEdit.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "foundation/detail/EditBase.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "inbound/items/U_NotaEntradaDetalheItemAdicao_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem.h"
#include "inbound/items/detail/Item.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "inbound/xmlimport/detail/Workspace.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

using vcl::Make;
using namespace inbound_item;

// Handed to CreateForm by the screen's registration, and cleared by FormDestroy when it still
// points to the form being destroyed.
TF_Nota_Entrada_Detalhe_Item_Novo* F_Nota_Entrada_Detalhe_Item_Novo = nullptr;

namespace {

// The controls take this source while they are being built, so the invoice detail must exist
// before this screen is created. Without it the result is null and the fields are bound to
// nothing.
db::TDataSource* FonteDoItem() {
    return F_Nota_Entrada_Detalhe_Novo ? F_Nota_Entrada_Detalhe_Novo->DS_Item_Entrada : nullptr;
}

// Builds a caption at y and the data control 15 below it. DBEdit1, asked for at 2, therefore has
// its edit at 17, which is the y its search button is given. An empty caption creates no label,
// and callers that want the control itself at a given height pass that height minus 15. The label
// is named "lbl_" plus the control's name, which later code uses to find it.
template <class T>
T* Campo(rtl::TComponent* dono, vcl::TWinControl* pai, const char* nome, const char* rotulo, const char* campo, int x,
         int y, int largura) {
    if (rotulo && *rotulo) Make<vcl::TLabel>(dono, pai, std::string("lbl_") + nome).Caption(rotulo).Pos(x, y);
    T* e = Make<T>(dono, pai, nome).Bounds(x, y + 15, largura, 21);
    e->SetDataSource(FonteDoItem());
    e->SetDataField(campo);
    return e;
}

// The field stores 1 or 0, the values the numeric checks elsewhere in this screen compare with.
// There is no caption offset here: y is the box's own top.
vcl::TDBCheckBox* Caixa(rtl::TComponent* dono, vcl::TWinControl* pai, const char* nome, const char* texto,
                        const char* campo, int x, int y, int largura = 140) {
    vcl::TDBCheckBox* c = Make<vcl::TDBCheckBox>(dono, pai, nome).Caption(texto).Bounds(x, y, largura, 17);
    c->SetDataSource(FonteDoItem());
    c->SetDataField(campo);
    c->ValueChecked = "1";
    c->ValueUnchecked = "0";
    return c;
}

// Shows a field without letting it be edited. Unlike Campo it adds no 15 to y, so a text beside an
// edit asked for at 2 is placed at 20, not at 2.
vcl::TDBText* TextoDB(rtl::TComponent* dono, vcl::TWinControl* pai, const char* nome, const char* campo, int x, int y,
                    int largura) {
    vcl::TDBText* t = Make<vcl::TDBText>(dono, pai, nome).Bounds(x, y, largura, 17);
    t->SetDataSource(FonteDoItem());
    t->SetDataField(campo);
    return t;
}

// Takes the button's real top: 17 beside an edit that Campo was asked to place at 2.
vcl::TSpeedButton* Lupa(rtl::TComponent* dono, vcl::TWinControl* pai, const char* nome, int x, int y) {
    return Make<vcl::TSpeedButton>(dono, pai, nome).Caption("...").Hint("Pesquisa (F3)").Bounds(x, y, 22, 21);
}

// Sets a size but no position. A button that is to stand at a given place gets its Left and Top
// from the caller, as btnCalculoDifal does.
vcl::TSpeedButton* Botao(rtl::TComponent* dono, vcl::TWinControl* pai, const char* nome, const char* texto) {
    return Make<vcl::TSpeedButton>(dono, pai, nome).Caption(texto).Size(90, 24);
}

vcl::TTabSheet* Aba(rtl::TComponent* dono, vcl::TPageControl* pc, const char* nome, const char* texto) {
    return Make<vcl::TTabSheet>(dono, pc, nome).Caption(texto);
}

// With no lines the query is created without a statement, which must be set before it is opened.
db::TQuery* Q(rtl::TComponent* dono, const char* nome, std::initializer_list<const char*> linhas = {}) {
    return inbound_detail::ConsultaForm(dono, nome, linhas);
}

}  // namespace

// True while a row is being edited or inserted. A missing MainTable counts as not editing, so
// callers need no check of their own.
bool TF_Nota_Entrada_Detalhe_Item_Novo::MainEditando() const {
    return MainTable && (MainTable->State() == db::dsEdit || MainTable->State() == db::dsInsert);
}

// Takes a snapshot of the item as text: one entry per field in field order, then one entry for its
// distribution lines. ItemAlterado compares two such lists entry by entry, so the order must be
// the same on each call. A closed table gives an empty list. Each call runs a query, so it is not
// meant for frequent use.
std::vector<std::string> TF_Nota_Entrada_Detalhe_Item_Novo::ValoresDoItem() const {
    std::vector<std::string> v;
    if (!MainTable || !MainTable->Active()) return v;
    v.reserve(size_t(MainTable->FieldCount()));
    for (int k = 0; k < MainTable->FieldCount(); ++k) v.push_back(rtl::VarToStr(MainTable->Fields(k).Value()));
    // A distribution line stores the item and puts it back into edit, and a
    // deleted one is committed at once: the item's fields alone would hide
    // a distribution changed since the show.
    foundation_detail::Consulta d;
    d.Linha("SELECT /*PRG #1757*/ COUNT(*), NVL(SUM(VALOR), 0) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA")
        .Linha(" WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND CODIGO_MATERIAL = :CODIGO_MATERIAL")
        .Linha("   AND CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO");
    // These three columns together identify the item's distribution lines; Q_Objeto_Custo_Empenho
    // selects the lines by the same three.
    d.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    d.ParamByName("CODIGO_MATERIAL").SetAsString(MainTable->FieldByName("CODIGO_MATERIAL").AsString());
    d.ParamByName("CODIGO_ALMOXARIFADO").SetValue(MainTable->FieldByName("CODIGO_ALMOXARIFADO").Value());
    d.Open();
    // Count and sum share one entry. Two lines of 100 and 50 give "2/150"; after the second is
    // deleted the entry is "1/100" and the lists no longer match.
    v.push_back(rtl::VarToStr(d.Fields(0).Value()) + "/" + rtl::VarToStr(d.Fields(1).Value()));
    return v;
}

// The cheap tests come first. Pending updates or a new row count as changed without looking at any
// value. A row in edit is changed only if its snapshot differs from the one in valoresMostrados_,
// because the screen puts rows into edit by itself, for example after a save. A browsing row with
// nothing pending is unchanged.
bool TF_Nota_Entrada_Detalhe_Item_Novo::ItemAlterado() const {
    if (!MainTable || !MainTable->Active()) return false;
    if (MainTable->UpdatesPending() || MainTable->State() == db::dsInsert) return true;
    return MainTable->State() == db::dsEdit && ValoresDoItem() != valoresMostrados_;
}

// Builds the whole screen in code. The order is fixed by what each part needs: queries first,
// since the data sources and grids refer to them; then the controls; then the Configura methods;
// and the event links last, so that no handler runs while controls are still missing. Components
// are owned by the form, so the local pointers used on the way may go out of scope.
TF_Nota_Entrada_Detalhe_Item_Novo::TF_Nota_Entrada_Detalhe_Item_Novo(rtl::TComponent* AOwner)
    : TF_DetailGrid2(AOwner) {
    using namespace vcl;
    using Self = TF_Nota_Entrada_Detalhe_Item_Novo;
    SetName("F_Nota_Entrada_Detalhe_Item_Novo");
    SetCaption("Detalhes Item Entrada");
    Width = 1180;
    Height = 742;

    // ---- datasets
    Q_Categoria = Q(this, "Q_Categoria",
                    {"SELECT /*PRG# 1757*/ controle_patrimonial, operacao_controle_patrimonial, solicitar_boletim_ocorrencia,",
                     "       nota_complemento, importacao, NOTA_TRANSFERENCIA_ICMS,",
                     "       NVL(POSSUI_REGIME_ESPECIAL,0) POSSUI_REGIME_ESPECIAL",
                     "  FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA",
                     " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :sequencial_categoria_entrada"});
    // The first half of the union gives one empty row, so that the lookup offers a blank choice
    // and a format once chosen can be taken back. The CAST gives the empty code the type of a
    // number, like the codes of the view below it.
    Q_FormatoICMSSTRetido = Q(this, "Q_FormatoICMSSTRetido",
                              {"SELECT /*PRG #1757*/ CAST(NULL AS NUMBER) CODIGO, '' DESCRICAO FROM DUAL",
                               "UNION ALL",
                               "SELECT CODIGO, DESCRICAO FROM KORVA_FIS.VW_FORMATO_ICMS_ST_RETIDO"});
    // Joins two kinds of batch: those stored for the item itself, and those that reach it through
    // a transfer, which show the transferred quantity. The NOT EXISTS keeps a batch found in both
    // from being listed twice. A batch of 100 with a transfer of 40 to the same item shows once,
    // with 40.
    Q_LoteValidade = Q(this, "Q_LoteValidade",
                       {"SELECT /*PRG #1757*/ L.ID_LOTE_VALIDADE, L.SEQUENCIAL_ITEM_ENTRADA, L.SEQUENCIAL_PRODUTO,",
                        "       L.QUANTIDADE, L.DATA_VALIDADE, L.NUMERO_LOTE_FABRICA, L.DOCUMENTO, L.REFERENCIA,",
                        "       L.REFERENCIA2, L.ID_ITEM_COMPRA, L.ID_DEVOLUCAO_CLIENTE_ITEM, L.ETIQUETA_IMPRESSA,",
                        "       P.CODIGO_PRODUTO, P.DESCRICAO, U.DESCRICAO DESCRICAO_UNIDADE_MEDIDA",
                        "  FROM KORVA_MAT.LOTE_VALIDADE L, KORVA_VEN.PRODUTO P, KORVA_MAT.UNIDADE_MEDIDA U",
                        " WHERE L.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA",
                        "   AND P.SEQUENCIAL_PRODUTO(+) = L.SEQUENCIAL_PRODUTO",
                        "   AND U.CODIGO_UNIDADE_MEDIDA(+) = P.CODIGO_UNIDADE_MEDIDA",
                        "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.LOTE_VALIDADE_TRANSFERENCIA T",
                        "                    WHERE T.ID_LOTE_VALIDADE = L.ID_LOTE_VALIDADE",
                        "                      AND T.SEQUENCIAL_ITEM_ENTRADA = L.SEQUENCIAL_ITEM_ENTRADA)",
                        "UNION ALL",
                        "SELECT L.ID_LOTE_VALIDADE, NVL(L.SEQUENCIAL_ITEM_ENTRADA, T.SEQUENCIAL_ITEM_ENTRADA),",
                        "       L.SEQUENCIAL_PRODUTO, T.QUANTIDADE, L.DATA_VALIDADE, L.NUMERO_LOTE_FABRICA, L.DOCUMENTO,",
                        "       L.REFERENCIA, L.REFERENCIA2, L.ID_ITEM_COMPRA, L.ID_DEVOLUCAO_CLIENTE_ITEM,",
                        "       L.ETIQUETA_IMPRESSA, P.CODIGO_PRODUTO, P.DESCRICAO, U.DESCRICAO",
                        "  FROM KORVA_MAT.LOTE_VALIDADE_TRANSFERENCIA T, KORVA_MAT.LOTE_VALIDADE L, KORVA_VEN.PRODUTO P,",
                        "       KORVA_MAT.UNIDADE_MEDIDA U",
                        " WHERE T.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA",
                        "   AND L.ID_LOTE_VALIDADE = T.ID_LOTE_VALIDADE",
                        "   AND P.SEQUENCIAL_PRODUTO(+) = L.SEQUENCIAL_PRODUTO",
                        "   AND U.CODIGO_UNIDADE_MEDIDA(+) = P.CODIGO_UNIDADE_MEDIDA"});
    Upd_LoteValidade = Make<db::TUpdateSQL>(this, "Upd_LoteValidade");
    // Only columns of LOTE_VALIDADE are written. The product's code, description and unit in the
    // grid come from joined tables and are for display.
    Upd_LoteValidade->InsertSQL().SetText(
        "INSERT /*PRG #1757*/ INTO KORVA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, "
        "SEQUENCIAL_PRODUTO, QUANTIDADE, DATA_VALIDADE, NUMERO_LOTE_FABRICA, DOCUMENTO, REFERENCIA, REFERENCIA2) "
        "VALUES (:ID_LOTE_VALIDADE, :SEQUENCIAL_ITEM_ENTRADA, :SEQUENCIAL_PRODUTO, :QUANTIDADE, :DATA_VALIDADE, "
        ":NUMERO_LOTE_FABRICA, :DOCUMENTO, :REFERENCIA, :REFERENCIA2)");
    // The OLD_ prefix takes the key as it was read, so the row is found whatever the current value
    // of the field is.
    Upd_LoteValidade->DeleteSQL().SetText(
        "DELETE /*PRG #1757*/ FROM KORVA_MAT.LOTE_VALIDADE WHERE ID_LOTE_VALIDADE = :OLD_ID_LOTE_VALIDADE");
    // Rows edited in the grid stay in memory until the updates are applied, and then go through
    // the statements above instead of the joined SELECT, which could not be updated directly.
    Q_LoteValidade->SetCachedUpdates(true);
    Q_LoteValidade->SetUpdateObject(Upd_LoteValidade);
    // Each quantity is converted for its product before it is added, so batches kept in different
    // units can be summed. The outer NVL makes the total 0 for an item with no batches, not null.
    Q_TotalLote = Q(this, "Q_TotalLote",
                    {"SELECT /*PRG #1757*/ NVL(SUM(QUANTIDADE), 0) QUANTIDADE FROM (",
                     "  SELECT KORVA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(L.SEQUENCIAL_PRODUTO,",
                     "         L.QUANTIDADE) QUANTIDADE",
                     "    FROM KORVA_MAT.LOTE_VALIDADE L WHERE L.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA",
                     "  UNION ALL",
                     "  SELECT KORVA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(L.SEQUENCIAL_PRODUTO,",
                     "         T.QUANTIDADE)",
                     "    FROM KORVA_MAT.LOTE_VALIDADE_TRANSFERENCIA T, KORVA_MAT.LOTE_VALIDADE L",
                     "   WHERE T.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA",
                     "     AND L.ID_LOTE_VALIDADE = T.ID_LOTE_VALIDADE)"});
    // The ORDER BY matters here and in Q_Bens below: DistribuiObjetosCusto walks both lists side
    // by side, and a fixed order makes the same assets go to the same location each time.
    Q_Localizacao_Bem = Q(this, "Q_Localizacao_Bem",
                          {"SELECT /*PRG #1757*/ L.*, O.DESCRICAO FROM KORVA_FIS.LOCALIZACAO_BEM L, KORVA_GER.OBJETO_CUSTO O",
                           " WHERE L.SEQUENCIAL_ITEM_ENTRADA = :sequencial_item_entrada",
                           "   AND O.CODIGO_OBJETO_CUSTO = L.CODIGO_OBJETO_CUSTO",
                           " ORDER BY L.ID_LOCALIZACAO_BEM"});
    Q_Bens = Q(this, "Q_Bens",
               {"SELECT /*PRG #1757*/ ID_BEM FROM KORVA_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :sequencial_item_entrada",
                " ORDER BY ID_BEM"});
    // Lists the distribution lines by note, material and warehouse, not by the item's own sequence
    // number. The item must have these three values before the query can find anything.
    Q_Objeto_Custo_Empenho =
        Q(this, "Q_Objeto_Custo_Empenho",
          {"SELECT /*PRG #1757*/ O.* FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O",
           " WHERE O.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND O.CODIGO_MATERIAL = :CODIGO_MATERIAL",
           "   AND O.CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO"});
    // Follows the invoice to its product reception and returns rows only where a reception
    // warehouse is also the warehouse of an item of that invoice. The warehouse name is outer
    // joined, so a row without a registered name is still returned.
    Q_ValidaNotaAlmoxarifado =
        Q(this, "Q_ValidaNotaAlmoxarifado",
          {"SELECT /*PRG #1757*/ IRP.ALMOXARIFADO_RECEPCAO, A.DESCRICAO NOME_ALMOXARIFADO, NE.NOTA_ENTRADA, NE.SERIE,",
           "       NE.DATA_EMISSAO, IE.CODIGO_MATERIAL",
           "  FROM KORVA_MAT.NOTA_ENTRADA NE, KORVA_MAT.ITEM_ENTRADA IE, KORVA_VEN.RECEPCAO_PRODUTO RP,",
           "       KORVA_VEN.ITEM_RECEPCAO_PRODUTO IRP, KORVA_MAT.ALMOXARIFADO A",
           " WHERE NE.CODIGO_EMPRESA = :CODIGO_EMPRESA AND NE.CODIGO_FORNECEDOR = :ENTIDADE",
           "   AND NE.NOTA_ENTRADA = :NOTA_ENTRADA AND NE.SERIE = :SERIE",
           "   AND IE.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA",
           "   AND RP.ID_RECEPCAO_PRODUTO = NE.ID_RECEPCAO_PRODUTO",
           "   AND IRP.ID_RECEPCAO_PRODUTO = RP.ID_RECEPCAO_PRODUTO",
           "   AND IRP.ALMOXARIFADO_RECEPCAO = IE.CODIGO_ALMOXARIFADO",
           "   AND A.ID_ALMOXARIFADO(+) = IRP.ALMOXARIFADO_RECEPCAO"});
    // The sub-record queries of the later tabs: their statements come with
    // each tab's source.
    for (auto [q, nome] : std::initializer_list<std::pair<db::TQuery**, const char*>>{
             {&Q_Adicao, "Q_Adicao"}, {&Q_Bem, "Q_Bem"},
             {&Q_CiapBem, "Q_CiapBem"}, {&Q_SeriePlaca, "Q_SeriePlaca"}, {&Q_Viagem_Despesa, "Q_Viagem_Despesa"},
             {&Q_VerificaOrdemServicoIndustrial, "Q_VerificaOrdemServicoIndustrial"}})
        *q = Q(this, nome);
    // The purchase units the material converts from.
    Q_Unidade = Q(this, "Q_Unidade",
                  {"SELECT /*PRG #1757*/ U.CODIGO_UNIDADE_MEDIDA, U.DESCRICAO",
                   "  FROM KORVA_MAT.UNIDADE_MEDIDA U, KORVA_MAT.CONVERSAO_UNIDADE C",
                   " WHERE C.UNIDADE_MEDIDA_CONVERSAO = U.CODIGO_UNIDADE_MEDIDA",
                   "   AND C.CODIGO_MATERIAL = :material",
                   " ORDER BY U.CODIGO_UNIDADE_MEDIDA"});
    // The CFOP's smallest credit base and type, with their descriptions.
    Q_BaseCreditoCFOP =
        Q(this, "Q_BaseCreditoCFOP",
          {"SELECT /*PRG# 6775*/ B.CODIGO_BASE_CREDITO, BC.DESCRICAO DESCRICAO_BASE_CREDITO,",
           "       T.CODIGO_TIPO_CREDITO, TC.DESCRICAO DESCRICAO_TIPO_CREDITO",
           "  FROM (SELECT MIN(CODIGO_BASE_CREDITO) CODIGO_BASE_CREDITO FROM KORVA_FIS.BASE_CREDITO_CFOP",
           "         WHERE CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO) B,",
           "       (SELECT MIN(CODIGO_TIPO_CREDITO) CODIGO_TIPO_CREDITO FROM KORVA_FIS.TIPO_CREDITO_CFOP",
           "         WHERE CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO) T,",
           "       KORVA_FIS.BASE_CREDITO_PIS_COFINS BC, KORVA_FIS.TIPO_CREDITO_PIS_COFINS TC",
           " WHERE BC.CODIGO_CREDITO(+) = B.CODIGO_BASE_CREDITO",
           "   AND TC.CODIGO_CREDITO(+) = T.CODIGO_TIPO_CREDITO",
           "   AND (B.CODIGO_BASE_CREDITO IS NOT NULL OR T.CODIGO_TIPO_CREDITO IS NOT NULL)"});
    CriaConsultasValores();

    PopupMenuLote = Make<TPopupMenu>(this, "PopupMenuLote");
    MenuItem1 = Make<TMenuItem>(this, PopupMenuLote, "MenuItem1").Caption("Adiciona").ShortCut("Ins");
    MenuItem2 = Make<TMenuItem>(this, PopupMenuLote, "MenuItem2").Caption("Exclui").ShortCut("Ctrl+Del");
    // Joins PopupMenu2, which becomes the distribution grid's popup further down, next to the add,
    // modify and delete entries linked there.
    Despesa1 = Make<TMenuItem>(this, PopupMenu2, "Despesa1").Caption("Despesa");

    // ---- code: material, remittance, manufacturer, direct application
    TPanel* pnlTopo = Make<TPanel>(this, this, "pnlTopo").Align(alTop).Height(410);
    pnlCodigo = Make<TPanel>(this, pnlTopo, "pnlCodigo").Align(alTop).Height(44);
    pnlCodigoProduto = Make<TPanel>(this, pnlCodigo, "pnlCodigoProduto").Bounds(0, 0, 420, 44);
    DBEdit1 = Campo<TDBEdit>(this, pnlCodigoProduto, "DBEdit1", "Código Produto", "CODIGO_MATERIAL", 4, 2, 70);
    b_fornecedor = Lupa(this, pnlCodigoProduto, "b_fornecedor", 76, 17);
    DBText1 = TextoDB(this, pnlCodigoProduto, "DBText1", "NOME_MATERIAL", 102, 20, 310);
    // Starts at 420, the same place as pnlFabricante below, and is therefore created hidden.
    // Showing both at once would put one panel over the other.
    pnlNotaSaida = Make<TPanel>(this, pnlCodigo, "pnlNotaSaida").Bounds(420, 0, 130, 44).Visible(false);
    edtNotaRemessa = Campo<TDBEdit>(this, pnlNotaSaida, "edtNotaRemessa", "Nota Remessa", "NOTA_REMESSA", 4, 2, 90);
    btnNotaRemessa = Lupa(this, pnlNotaSaida, "btnNotaRemessa", 96, 17);
    pnlFabricante = Make<TPanel>(this, pnlCodigo, "pnlFabricante").Bounds(420, 0, 150, 44);
    Make<TLabel>(this, pnlFabricante, "lbl_Edit1").Caption("Código Fabricante").Pos(4, 2);
    Edit1 = Make<TEdit>(this, pnlFabricante, "Edit1").Bounds(4, 17, 140, 21);
    pnlAplicacaoDireta = Make<TPanel>(this, pnlCodigo, "pnlAplicacaoDireta").Bounds(570, 0, 150, 44);
    cbTipoAplicacao = Caixa(this, pnlAplicacaoDireta, "cbTipoAplicacao", "Aplicação Direta", "APLICACAO_DIRETA", 4, 18);

    // ---- values: warehouse, unit, quantities, prices
    pnlValores = Make<TPanel>(this, pnlTopo, "pnlValores").Align(alTop).Height(96);
    DBEdit11 = Campo<TDBEdit>(this, pnlValores, "DBEdit11", "Almoxarifado", "CODIGO_ALMOXARIFADO", 4, 2, 56);
    b_almoxarifado = Lupa(this, pnlValores, "b_almoxarifado", 62, 17);
    DBText2 = TextoDB(this, pnlValores, "DBText2", "NOME_ALMOXARIFADO", 88, 20, 156);
    Make<TLabel>(this, pnlValores, "lbl_DBLookupComboBox1").Caption("Unidade").Pos(250, 2);
    DBLookupComboBox1 = Make<TDBLookupComboBox>(this, pnlValores, "DBLookupComboBox1").Bounds(250, 17, 60, 21);
    DBLookupComboBox1->SetDataSource(FonteDoItem());
    DBLookupComboBox1->SetDataField("CODIGO_UNIDADE_MEDIDA");
    {
        // The item stores the unit's code while the list shows its description. The choices come
        // from Q_Unidade, which depends on the material, so it has to be reopened when the
        // material changes.
        db::TDataSource* ds = Make<db::TDataSource>(this, "DS_Unidade");
        ds->SetDataSet(Q_Unidade);
        DBLookupComboBox1->SetListSource(ds);
        DBLookupComboBox1->KeyField = "CODIGO_UNIDADE_MEDIDA";
        DBLookupComboBox1->ListField = "DESCRICAO";
    }
    // Created apart from its edit, which gets an empty caption in the next line, so that the label
    // is kept in a member and can be changed or hidden later.
    lblQtdeCaixas = Make<TLabel>(this, pnlValores, "lblQtdeCaixas").Caption("Quantidade Caixas / Peças").Pos(316, 2);
    DBEdit19 = Campo<TDBEdit>(this, pnlValores, "DBEdit19", "", "QUANTIDADE_CAIXA", 316, 2, 80);
    DBEdit13 = Campo<TDBEdit>(this, pnlValores, "DBEdit13", "Quantidade Compra", "QUANTIDADE_CONVERSAO", 450, 2, 90);
    DBTxtDescUnidadeEntrada = TextoDB(this, pnlValores, "DBTxtDescUnidadeEntrada", "DESC_UNIDADE_ENTRADA", 546, 20, 80);
    // An edit like its neighbours, in spite of the prefix in its name.
    DBTxtQdtEstoque = Campo<TDBEdit>(this, pnlValores, "DBTxtQdtEstoque", "Quantidade Estoque", "QUANTIDADE_UND", 630,
                                     2, 90);
    DBEdit3 = Campo<TDBEdit>(this, pnlValores, "DBEdit3", "Valor Unitário", "VALOR_UNITARIO_ITEM", 4, 44, 100);
    DBEdit12 = Campo<TDBEdit>(this, pnlValores, "DBEdit12", "%", "PERCENTUAL_DESCONTO_ITEM", 108, 44, 60);
    DBEdit17 = Campo<TDBEdit>(this, pnlValores, "DBEdit17", "Desconto", "VALOR_DESCONTO_ITEM", 172, 44, 80);
    DBEdit14 = Campo<TDBEdit>(this, pnlValores, "DBEdit14", "Valor Produtos", "VALOR_MERCADORIA", 256, 44, 90);
    DBEdit15 = Campo<TDBEdit>(this, pnlValores, "DBEdit15", "Valor IPI", "VALOR_IPI", 350, 44, 80);
    DBEdit46 = Campo<TDBEdit>(this, pnlValores, "DBEdit46", "Frete", "VALOR_FRETE", 434, 44, 80);
    // This field and the next are not kept in members. Code that needs them has to look them up by
    // component name.
    Campo<TDBEdit>(this, pnlValores, "DBEdit9", "Despesas Acessórias", "DESPESAS_ACESSORIAS", 518, 44, 90);
    Campo<TDBEdit>(this, pnlValores, "DBEdit10", "Valor Total", "VALOR_TOTAL", 612, 44, 90);
    cbNaoConsideraDesconto = Caixa(this, pnlValores, "cbNaoConsideraDesconto", "Não Considerar Desconto nos Impostos",
                                   "NAO_CONSIDERA_DESCONTO", 706, 62, 240);
    // Left of the taxes, the stock credits over the details memo.
    TPanel* pnlEstoque = Make<TPanel>(this, pnlTopo, "pnlEstoque").Align(alLeft).Width(300);
    pnlEstoque->BevelOuter = bvNone;
    gbEstoque = Make<TGroupBox>(this, pnlEstoque, "gbEstoque").Caption("Estoque").Align(alTop).Height(89);
    lblCustoMedio = Make<TLabel>(this, gbEstoque, "lblCustoMedio").Caption("Custo Médio Unitário").Pos(8, 68);
    // The caption stands to the left of this edit, so it is built by hand instead of through
    // Campo, which puts captions above. Its column, VALOR_UNITARIO, is the stock cost and not the
    // typed price, which is VALOR_UNITARIO_ITEM in DBEdit3.
    DBEditCustoMedio = Make<TDBEdit>(this, gbEstoque, "DBEditCustoMedio").Bounds(120, 64, 100, 21);
    DBEditCustoMedio->SetDataSource(FonteDoItem());
    DBEditCustoMedio->SetDataField("VALOR_UNITARIO");
    // The sign in each caption tells which way the tax moves the stock cost: ICMS, IPI, PIS and
    // COFINS are taken off, ICMS ST and the rate difference are added.
    cbIcms = Caixa(this, gbEstoque, "cbIcms", "ICMS (-)", "CREDITA_ICMS", 8, 18, 80);
    cbIpi = Caixa(this, gbEstoque, "cbIpi", "IPI (-)", "CREDITA_IPI", 96, 18, 80);
    cbPis = Caixa(this, gbEstoque, "cbPis", "PIS (-)", "CREDITA_PIS", 184, 18, 80);
    cbCofins = Caixa(this, gbEstoque, "cbCofins", "COFINS (-)", "CREDITA_COFINS", 8, 40, 80);
    CBICMSST = Caixa(this, gbEstoque, "CBICMSST", "ICMS ST (+)", "CREDITA_ICMS_ST", 96, 40, 80);
    cbxDifAliquota = Caixa(this, gbEstoque, "cbxDifAliquota", "DIF (+)", "CREDITA_DIFERENCIAL_ALIQUOTA", 184, 40, 80);
    Make<TLabel>(this, pnlEstoque, "lbl_DBMemo1").Caption("Detalhes").Pos(4, 95);
    DBMemo1 = Make<TDBMemo>(this, pnlEstoque, "DBMemo1").Bounds(4, 110, 292, 60);
    DBMemo1->SetDataSource(FonteDoItem());
    DBMemo1->SetDataField("DETALHES");

    // ---- taxes
    GroupBox1 = Make<TGroupBox>(this, pnlTopo, "GroupBox1").Caption("Tributação").Align(alClient);
    PageControl4 = Make<TPageControl>(this, GroupBox1, "PageControl4").Align(alClient);
    btnVisualizaRegrasImpostos = Make<TSpeedButton>(this, GroupBox1, "btnVisualizaRegrasImpostos")
                                     .Caption("Regras")
                                     .Hint("Visualizar Regras de Impostos")
                                     .Bounds(600, 0, 60, 20)
                                     .Visible(false);
    btnVisualizaRegrasImpostos->ShowHint = true;
    // Tabs appear in the order of creation. Handlers compare the page pointers and not the index,
    // so a tab can be moved without touching them.
    tsICMS = Aba(this, PageControl4, "tsICMS", "ICMS");
    tsICMSST = Aba(this, PageControl4, "tsICMSST", "ICMS ST");
    tsIPI = Aba(this, PageControl4, "tsIPI", "IPI");
    tsPISCOFINS = Aba(this, PageControl4, "tsPISCOFINS", "PIS/COFINS");
    tsISS = Aba(this, PageControl4, "tsISS", "ISS");
    tsIVA = Aba(this, PageControl4, "tsIVA", "IVA");
    tsFCP = Aba(this, PageControl4, "tsFCP", "FCP");
    TbS_TributacaoMonofasica = Aba(this, PageControl4, "TbS_TributacaoMonofasica", "Tributação Monofásica");
    // Hidden from the start; the fields on it are built and bound all the same.
    TbS_TributacaoMonofasica->SetTabVisible(false);
    // ICMS
    DBEdit18 = Campo<TDBEdit>(this, tsICMS, "DBEdit18", "CFOP", "CODIGO_NATUREZA_OPERACAO", 4, 2, 50);
    b_cfop = Lupa(this, tsICMS, "b_cfop", 56, 17);
    DBEdit20 = Campo<TDBEdit>(this, tsICMS, "DBEdit20", "CST ICMS", "CODIGO_SITUACAO_TRIBUTARIA", 82, 2, 40);
    b_STributaria = Lupa(this, tsICMS, "b_STributaria", 124, 17);
    DBEdit43 = Campo<TDBEdit>(this, tsICMS, "DBEdit43", "Base Cálculo", "BASE_CALCULO_ICMS", 152, 2, 80);
    // Ticking a "Liberar" box hands the value beside it over to the user: AplicaAlteracao passes
    // the box negated, so a ticked one tells verifica_situacao not to recompute that value.
    chkLiberadaBaseICMS = Caixa(this, tsICMS, "chkLiberadaBaseICMS", "Liberar", "TRIBUTACAO_ALTERADA_MANUAL", 152, 42, 70);
    DBEdit4 = Campo<TDBEdit>(this, tsICMS, "DBEdit4", "Alíquota", "ICMS", 236, 2, 52);
    // The percent sign stands beside the rate, clear of the next caption.
    lblPercentualICMS = Make<TLabel>(this, tsICMS, "lblPercentualICMS").Caption("%").Pos(289, 20);
    DBEdit16 = Campo<TDBEdit>(this, tsICMS, "DBEdit16", "% Redução", "REDUCAO_ICMS", 298, 2, 50);
    DBEdit44 = Campo<TDBEdit>(this, tsICMS, "DBEdit44", "Valor Imposto", "VALOR_ICMS_NFE", 352, 2, 80);
    chkLiberadoICMS = Caixa(this, tsICMS, "chkLiberadoICMS", "Liberar", "LIBERADO_VALOR_ICMS_NFE1", 352, 42, 70);
    chkLiberadoICMS->Hint = "Alterar o valor do imposto";
    chkLiberadaBaseICMS->Hint = "Alterar o valor da base de cálculo";
    edtIcmsDiferido = Campo<TDBEdit>(this, tsICMS, "edtIcmsDiferido", "% Diferido", "ICMS_DIFERIDO", 436, 2, 50);
    Edt_AliquotaDesoneracao =
        Campo<TDBEdit>(this, tsICMS, "Edt_AliquotaDesoneracao", "% Desoneração", "ALIQUOTA_DESONERACAO", 490, 2, 60);
    Edt_ValorDesoneracao =
        Campo<TDBEdit>(this, tsICMS, "Edt_ValorDesoneracao", "Valor Desoneração", "VALOR_DESONERACAO", 554, 2, 80);
    chkLiberadaValorDesoneracao =
        Caixa(this, tsICMS, "chkLiberadaValorDesoneracao", "Liberar", "LIBERA_VALOR_DESONERACAO1", 554, 42, 70);
    chkLiberadaValorDesoneracao->Hint = "Alterar o valor da Desoneração";
    Edt_ValorIcmsDestacadoNfe = Campo<TDBEdit>(this, tsICMS, "Edt_ValorIcmsDestacadoNfe", "ICMS Destacado NF-e",
                                               "VALOR_ICMS_DESTACADO_NFE", 638, 2, 90);
    // A plain box over MODALIDADE_ICMS, so the column receives only 1 or 0 from this screen. The
    // next box does the same for the ST base.
    ckbBaseICMSPauta = Caixa(this, tsICMS, "ckbBaseICMSPauta", "Base ICMS Calculada com Pauta", "MODALIDADE_ICMS", 4, 62,
                             200);
    ckbBaseICMSSTPauta = Caixa(this, tsICMS, "ckbBaseICMSSTPauta", "Base ICMS ST Calculada com Pauta",
                               "MODALIDADE_ICMS_ST", 210, 62, 220);
    dbCheckImprimeObsLivros =
        Caixa(this, tsICMS, "dbCheckImprimeObsLivros", "Imprime na OBS. dos Livros", "IMPRIME_OBS_LIVROS", 4, 84, 200);
    // This row of fields holds what is printed in the tax books' remarks. It has columns of its
    // own, separate from the item's real CST, base, rate and value above.
    DBEditCSTOBS = Campo<TDBEdit>(this, tsICMS, "DBEditCSTOBS", "CST", "IMPRIME_OBS_CST_ICMS_NOTA", 4, 102, 40);
    b_cst_obsicms = Lupa(this, tsICMS, "b_cst_obsicms", 46, 117);
    DBTxtDescCstObs = TextoDB(this, tsICMS, "DBTxtDescCstObs", "DESC_CST_OBS_ICMS", 4, 142, 200);
    DBEditObsBase = Campo<TDBEdit>(this, tsICMS, "DBEditObsBase", "Base", "IMPRIME_OBS_BASE_CALCULO_ICMS", 72, 102, 80);
    DBEditObsAliq = Campo<TDBEdit>(this, tsICMS, "DBEditObsAliq", "Alíquota", "IMPRIME_OBS_ALIQUOTA_ICMS", 156, 102, 50);
    DBEditObsAliqRed =
        Campo<TDBEdit>(this, tsICMS, "DBEditObsAliqRed", "% Redução", "IMPRIME_OBS_ALIQUOTA_REDUCAO", 210, 102, 50);
    DBEditObsValor = Campo<TDBEdit>(this, tsICMS, "DBEditObsValor", "Valor", "IMPRIME_OBS_VALOR_ICMS", 264, 102, 80);
    // the monophasic fuel ICMS: withheld here, and retained before
    gbICMSRetencao = Make<TGroupBox>(this, TbS_TributacaoMonofasica, "gbICMSRetencao")
                         .Caption("ICMS sujeito a Retenção")
                         .Bounds(2, 0, 300, 100);
    BEdt_qBCMonoReten =
        Campo<TDBEdit>(this, gbICMSRetencao, "BEdt_qBCMonoReten", "Qtde. Retenção", "QBCMONORETEN", 4, 14, 70);
    CkB_Libera_qBCMonoReten =
        Caixa(this, gbICMSRetencao, "CkB_Libera_qBCMonoReten", "Liberar", "LIBERA_QBCMONORETEN", 4, 58, 60);
    Edt_PercentualDestino =
        Campo<TDBEdit>(this, gbICMSRetencao, "Edt_PercentualDestino", "% Destino", "PERCENTUAL_DESTINO", 78, 14, 60);
    BEdt_adRemICMSReten =
        Campo<TDBEdit>(this, gbICMSRetencao, "BEdt_adRemICMSReten", "Ad Rem Retenção", "ADREMICMSRETEN", 142, 14, 70);
    Edt_vICMSMonoReten =
        Campo<TDBEdit>(this, gbICMSRetencao, "Edt_vICMSMonoReten", "ICMS Retenção", "VICMSMONORETEN", 216, 14, 70);
    CkB_LiberavICMSMonoReten =
        Caixa(this, gbICMSRetencao, "CkB_LiberavICMSMonoReten", "Liberar", "LIBERA_VICMSMONORETEN", 216, 58, 60);
    gbICMSRetidoAnteriormente = Make<TGroupBox>(this, TbS_TributacaoMonofasica, "gbICMSRetidoAnteriormente")
                                    .Caption("ICMS Retido Anteriormente")
                                    .Bounds(306, 0, 230, 100);
    Edt_qBCMonoRet =
        Campo<TDBEdit>(this, gbICMSRetidoAnteriormente, "Edt_qBCMonoRet", "Qtde. Retido", "QBCMONORET", 4, 14, 70);
    CkB_LiberaqBCMonoRet =
        Caixa(this, gbICMSRetidoAnteriormente, "CkB_LiberaqBCMonoRet", "Liberar", "LIBERA_QBCMONORET", 4, 58, 60);
    Edt_adRemICMSRet = Campo<TDBEdit>(this, gbICMSRetidoAnteriormente, "Edt_adRemICMSRet", "Ad Rem Retido",
                                      "ADREMICMSRET", 78, 14, 70);
    Edt_vICMSMonoRet = Campo<TDBEdit>(this, gbICMSRetidoAnteriormente, "Edt_vICMSMonoRet", "ICMS Retido",
                                      "VICMSMONORET", 152, 14, 70);
    CkB_LiberavICMSMonoRet =
        Caixa(this, gbICMSRetidoAnteriormente, "CkB_LiberavICMSMonoRet", "Liberar", "LIBERA_VICMSMONORET", 152, 58, 60);
    for (TDBCheckBox* c : {CkB_Libera_qBCMonoReten, CkB_LiberaqBCMonoRet}) c->Hint = "Alterar o valor da base de cálculo";
    for (TDBCheckBox* c : {CkB_LiberavICMSMonoReten, CkB_LiberavICMSMonoRet}) c->Hint = "Alterar o valor do imposto";
    // The values are computed until their box releases them.
    Edt_vICMSMonoReten->SetEnabled(false);
    // Same rule as the value before it: both of these start disabled, while the quantity and rate
    // fields beside them stay open.
    Edt_vICMSMonoRet->SetEnabled(false);
    RdG_MotivoReducaoAdRem = Make<TDBRadioGroup>(this, TbS_TributacaoMonofasica, "RdG_MotivoReducaoAdRem")
                                 .Caption("Motivo Redução Ad Rem").Bounds(540, 0, 150, 100);
    // Items holds the visible text and Values what is stored. The two lists are matched by
    // position, so an entry added to one needs its partner at the same place in the other.
    RdG_MotivoReducaoAdRem->Items.Add("1");
    RdG_MotivoReducaoAdRem->Items.Add("9");
    RdG_MotivoReducaoAdRem->Values.Add("1");
    RdG_MotivoReducaoAdRem->Values.Add("9");
    RdG_MotivoReducaoAdRem->SetDataSource(FonteDoItem());
    RdG_MotivoReducaoAdRem->SetDataField("MOTREDADREM");
    // ICMS ST (with and without credit), FCP ST and DIFAL rates
    gbAproveitamentoICMSST =
        Make<TGroupBox>(this, tsICMSST, "gbAproveitamentoICMSST").Caption("Aproveitamento de Crédito").Bounds(2, 0, 280, 58);
    // This group and the next hold the same four figures in different columns: here the ST that is
    // taken as credit, there the ST retained earlier, with columns ending in RETIDO. A value typed
    // in the wrong group lands in another column.
    DbEdtBaseCalculoAproveitamentoICMSST = Campo<TDBEdit>(this, gbAproveitamentoICMSST, "DbEdtBaseCalculoAproveitamentoICMSST",
                                                          "Base ICMS ST", "BASE_CALCULO_ICMS_ST", 4, 14, 80);
    DbEdtAliquotaAproveitamentoICMSST = Campo<TDBEdit>(this, gbAproveitamentoICMSST, "DbEdtAliquotaAproveitamentoICMSST",
                                                       "% ICMS ST", "ALIQUOTA_ICMS_ST", 88, 14, 50);
    DbEdtAliquotaRedAproveitamentoICMSST = Campo<TDBEdit>(this, gbAproveitamentoICMSST,
                                                          "DbEdtAliquotaRedAproveitamentoICMSST", "% Redução ST",
                                                          "ALIQUOTA_REDUCAO_ICMS_ST", 142, 14, 50);
    DbEdtValorAproveitamentoICMSST = Campo<TDBEdit>(this, gbAproveitamentoICMSST, "DbEdtValorAproveitamentoICMSST",
                                                    "Valor ICMS ST", "VALOR_ICMS_ST", 196, 14, 80);
    gbSemAproveitamentoICMSST = Make<TGroupBox>(this, tsICMSST, "gbSemAproveitamentoICMSST")
                                    .Caption("Sem Aproveitamento de Crédito").Bounds(286, 0, 560, 58);
    Make<TLabel>(this, gbSemAproveitamentoICMSST, "lbl_DBLCBFormatoICMSST").Caption("Formato ST Retido").Pos(4, 14);
    DBLCBFormatoICMSST = Make<TDBLookupComboBox>(this, gbSemAproveitamentoICMSST, "DBLCBFormatoICMSST").Bounds(4, 29, 200, 21);
    DBLCBFormatoICMSST->SetDataSource(FonteDoItem());
    DBLCBFormatoICMSST->SetDataField("FORMATO_ICMS_ST_RETIDO");
    {
        // Q_FormatoICMSSTRetido feeds the list, its empty first row included. The item keeps
        // CODIGO, and DESCRICAO is what the user sees.
        db::TDataSource* ds = Make<db::TDataSource>(this, "DS_FormatoICMSSTRetido");
        ds->SetDataSet(Q_FormatoICMSSTRetido);
        DBLCBFormatoICMSST->SetListSource(ds);
        DBLCBFormatoICMSST->KeyField = "CODIGO";
        DBLCBFormatoICMSST->ListField = "DESCRICAO";
    }
    DbEdtBaseCalculoSAproveitamentoICMSST =
        Campo<TDBEdit>(this, gbSemAproveitamentoICMSST, "DbEdtBaseCalculoSAproveitamentoICMSST", "Base ST Retido",
                       "BASE_CALCULO_ICMS_ST_RETIDO", 208, 14, 80);
    DbEdtAliquotaSAproveitamentoICMSST = Campo<TDBEdit>(this, gbSemAproveitamentoICMSST, "DbEdtAliquotaSAproveitamentoICMSST",
                                                        "% ST Retido", "ALIQUOTA_ICMS_ST_RETIDO", 292, 14, 60);
    DbEdtAliquotaRedSAproveitamentoICMSST =
        Campo<TDBEdit>(this, gbSemAproveitamentoICMSST, "DbEdtAliquotaRedSAproveitamentoICMSST", "% Red. ST Retido",
                       "ALIQUOTA_RED_ICMS_ST_RETIDO", 356, 14, 80);
    DbEdtValorSAproveitamentoICMSST = Campo<TDBEdit>(this, gbSemAproveitamentoICMSST, "DbEdtValorSAproveitamentoICMSST",
                                                     "Valor ST Retido", "VALOR_ICMS_ST_RETIDO", 440, 14, 80);
    // Two sets of base, rate and value share this tab: FCP ST of this note, and FCP ST retained
    // before, whose columns end in RET. Only the bases and rates get the enter and exit handlers
    // linked further down.
    Edt_BaseFCPST = Campo<TDBEdit>(this, tsFCP, "Edt_BaseFCPST", "Base FCP ST", "BASE_CALCULO_FCP_ST", 4, 2, 80);
    Edt_AliquotaFCPST =
        Campo<TDBEdit>(this, tsFCP, "Edt_AliquotaFCPST", "% FCP ST", "ALIQUOTA_CALCULO_FCP_ST", 88, 2, 50);
    Edt_ValorFCPST = Campo<TDBEdit>(this, tsFCP, "Edt_ValorFCPST", "Valor FCP ST", "VALOR_FCP_ST", 142, 2, 80);
    Edt_BaseFCPSTRet =
        Campo<TDBEdit>(this, tsFCP, "Edt_BaseFCPSTRet", "Base FCP ST Ret.", "BASE_CALCULO_FCP_ST_RET", 226, 2, 80);
    Edt_AliquotaFCPSTRet = Campo<TDBEdit>(this, tsFCP, "Edt_AliquotaFCPSTRet", "% FCP ST Ret.",
                                          "ALIQUOTA_CALCULO_FCP_ST_RET", 310, 2, 50);
    Edt_ValorFCPSTRet =
        Campo<TDBEdit>(this, tsFCP, "Edt_ValorFCPSTRet", "Valor FCP ST Ret.", "VALOR_FCP_ST_RET", 364, 2, 80);
    // the rate difference of a purchase from another state
    gbDiferencialAliquota = Make<TGroupBox>(this, tsICMS, "gbDiferencialAliquota")
                                .Caption("Diferencial de Alíquota")
                                .Bounds(352, 84, 470, 100);
    DBEdit37 = Campo<TDBEdit>(this, gbDiferencialAliquota, "DBEdit37", "Aliq. ICMS Interno", "ALIQUOTA_ICMS_INTERNO", 4,
                              14, 90);
    Edt_AliquotaEstadoOrigem = Campo<TDBEdit>(this, gbDiferencialAliquota, "Edt_AliquotaEstadoOrigem",
                                              "Alíquota Origem", "ALIQUOTA_ESTADO_ORIGEM", 98, 14, 90);
    DBEdit45 = Campo<TDBEdit>(this, gbDiferencialAliquota, "DBEdit45", "Diferencial Aliquota", "DIFERENCIAL_ALIQUOTA",
                              192, 14, 90);
    // Closed to typing here; the two rates to its left are the ones the user can fill in.
    DBEdit45->SetEnabled(false);
    DBEditBASEDIFERENCIAL = Campo<TDBEdit>(this, gbDiferencialAliquota, "DBEditBASEDIFERENCIAL", "Base Cálculo",
                                           "BASE_DIFERENCIAL_ALIQUOTA", 286, 14, 80);
    CKLIBERABASEDIF =
        Caixa(this, gbDiferencialAliquota, "CKLIBERABASEDIF", "Liberar", "LIBERA_BASE_DIF_ALIQUOTA", 286, 54, 70);
    CKLIBERABASEDIF->Hint = "Alterar o valor da base de cálculo diferencial aliquota";
    Edt_ValorDiferencialAliquota = Campo<TDBEdit>(this, gbDiferencialAliquota, "Edt_ValorDiferencialAliquota",
                                                  "Valor Dif. Alíquota", "VALOR_DIFERENCIAL_ALIQUOTA", 370, 14, 90);
    // IPI, PIS/COFINS, ISS and retentions, IVA
    DBEdit38 = Campo<TDBEdit>(this, tsIPI, "DBEdit38", "CST IPI", "SITUACAO_TRIBUTARIA_IPI", 4, 2, 40);
    SpeedButton11 = Lupa(this, tsIPI, "SpeedButton11", 46, 17);
    DBText13 = TextoDB(this, tsIPI, "DBText13", "DESCRICAO_SITUACAO_IPI", 72, 20, 300);
    DBEdit47 = Campo<TDBEdit>(this, tsIPI, "DBEdit47", "Base IPI", "BASE_CALCULO_IPI", 4, 44, 80);
    DBEdit5 = Campo<TDBEdit>(this, tsIPI, "DBEdit5", "% IPI", "IPI", 88, 44, 50);
    DBEdit48 = Campo<TDBEdit>(this, tsIPI, "DBEdit48", "Valor IPI", "VALOR_IPI_NFE", 142, 44, 80);
    chkLiberadoIPI = Caixa(this, tsIPI, "chkLiberadoIPI", "Liberar", "LIBERADO_VALOR_IPI_NFE1", 142, 84, 70);
    // One code serves both taxes: the caption says PIS/COFINS, but the value lives in the PIS
    // column alone.
    DBEdit51 = Campo<TDBEdit>(this, tsPISCOFINS, "DBEdit51", "CST PIS/COFINS", "SITUACAO_TRIBUTARIA_PIS", 4, 2, 40);
    b_sit_pis_cofins = Lupa(this, tsPISCOFINS, "b_sit_pis_cofins", 46, 17);
    DBTextSituacaoPisCofins =
        TextoDB(this, tsPISCOFINS, "DBTextSituacaoPisCofins", "DESCRICAO_SITUACAO_PIS_COFINS", 72, 20, 300);
    DBEdit49 = Campo<TDBEdit>(this, tsPISCOFINS, "DBEdit49", "Base Crédito", "CODIGO_BASE_CREDITO", 4, 40, 50);
    b_base_credito = Lupa(this, tsPISCOFINS, "b_base_credito", 56, 55);
    DBText14 = TextoDB(this, tsPISCOFINS, "DBText14", "DESCRICAO_BASE_CREDITO", 82, 58, 220);
    DBEdit50 = Campo<TDBEdit>(this, tsPISCOFINS, "DBEdit50", "Tipo Crédito", "CODIGO_TIPO_CREDITO", 310, 40, 50);
    b_tipo_credito = Lupa(this, tsPISCOFINS, "b_tipo_credito", 362, 55);
    DBText15 = TextoDB(this, tsPISCOFINS, "DBText15", "DESCRICAO_TIPO_CREDITO", 388, 58, 220);
    DBEdit52 = Campo<TDBEdit>(this, tsPISCOFINS, "DBEdit52", "Base PIS", "BASE_CALCULO_PIS", 4, 78, 80);
    DBEdit53 = Campo<TDBEdit>(this, tsPISCOFINS, "DBEdit53", "% PIS", "ALIQUOTA_PERCENTUAL_PIS", 88, 78, 50);
    DBEdit56 = Campo<TDBEdit>(this, tsPISCOFINS, "DBEdit56", "Valor PIS", "VALOR_PIS_NFE", 142, 78, 80);
    chkLiberadoPIS = Caixa(this, tsPISCOFINS, "chkLiberadoPIS", "Liberar", "LIBERADO_VALOR_PIS_NFE1", 142, 118, 70);
    Edt_BaseCalculoCofins =
        Campo<TDBEdit>(this, tsPISCOFINS, "Edt_BaseCalculoCofins", "Base COFINS", "BASE_CALCULO_COFINS", 226, 78, 80);
    DBEdit54 = Campo<TDBEdit>(this, tsPISCOFINS, "DBEdit54", "% COFINS", "ALIQUOTA_PERCENTUAL_COFINS", 310, 78, 50);
    DBEdit57 = Campo<TDBEdit>(this, tsPISCOFINS, "DBEdit57", "Valor COFINS", "VALOR_COFINS_NFE", 364, 78, 80);
    chkLiberadoCOFINS =
        Caixa(this, tsPISCOFINS, "chkLiberadoCOFINS", "Liberar", "LIBERADO_VALOR_COFINS_NFE1", 364, 118, 70);
    DBEdit55 = Campo<TDBEdit>(this, tsPISCOFINS, "DBEdit55", "% Crédito Presumido", "CREDITO_PRESUMIDO_PIS_COFINS",
                              450, 78, 60);
    DBEdit58 = Campo<TDBEdit>(this, tsISS, "DBEdit58", "Base ISS", "BASE_CALCULO_ISS", 4, 2, 80);
    DBEdit59 = Campo<TDBEdit>(this, tsISS, "DBEdit59", "% ISS", "ALIQUOTA_ISS", 88, 2, 50);
    DBEdit60 = Campo<TDBEdit>(this, tsISS, "DBEdit60", "Valor ISS", "VALOR_ISS", 142, 2, 80);
    chkLiberadoISS = Caixa(this, tsISS, "chkLiberadoISS", "Liberar", "LIBERADO_VALOR_ISS1", 142, 42, 70);
    // the social-security retentions
    tbPrevidencia = Aba(this, PageControl4, "tbPrevidencia", "Previdência");
    pnlPrevidencia = Make<TPanel>(this, tbPrevidencia, "pnlPrevidencia").Align(alClient);
    pnlTotalPrevidencia = Make<TPanel>(this, tbPrevidencia, "pnlTotalPrevidencia").Align(alBottom).Height(30);
    // While this box is ticked, B_GravaClick refuses the save until both the tax type and the
    // service type below are given.
    chkPossuiContribuicao = Caixa(this, pnlPrevidencia, "chkPossuiContribuicao",
                                  "Possui Retenção da Contribuição Previdenciária", "PREV_POSSUI_CONTRIBUICAO", 4, 4, 300);
    edtTipoImposto = Campo<TDBEdit>(this, pnlPrevidencia, "edtTipoImposto", "Tipo Imposto", "CODIGO_TIPO_IMPOSTO", 4, 24, 56);
    btnTipoImposto = Lupa(this, pnlPrevidencia, "btnTipoImposto", 62, 39);
    txtTipoImposto = TextoDB(this, pnlPrevidencia, "txtTipoImposto", "DESCRICAO_TIPO_IMPOSTO", 88, 42, 214);
    edtTipoServico = Campo<TDBEdit>(this, pnlPrevidencia, "edtTipoServico", "Tipo Serviço", "CODIGO_TIPO_SERVICO", 310, 24,
                                    80);
    btnTipoServico = Lupa(this, pnlPrevidencia, "btnTipoServico", 392, 39);
    txtTipoServico = TextoDB(this, pnlPrevidencia, "txtTipoServico", "DESCRICAO_TIPO_SERVICO", 418, 42, 300);
    pcRetencao = Make<TPageControl>(this, pnlPrevidencia, "pcRetencao").Bounds(4, 66, 720, 110);
    tsRetencaoPrincipal = Aba(this, pcRetencao, "tsRetencaoPrincipal", "Retenção Principal");
    tsRetencaoAdicional = Aba(this, pcRetencao, "tsRetencaoAdicional", "Retenção Adicional");
    edtPrevBaseCalculo = Campo<TDBEdit>(this, tsRetencaoPrincipal, "edtPrevBaseCalculo", "Base Retenção",
                                        "PREV_BASE_CALCULO", 4, 2, 90);
    edtPrincipalAliq = Campo<TDBEdit>(this, tsRetencaoPrincipal, "edtPrincipalAliq", "", "PREV_ALIQUOTA", 98, 2, 60);
    edtPrincipalRetApurada = Campo<TDBEdit>(this, tsRetencaoPrincipal, "edtPrincipalRetApurada", "Retenção Apurada (+)",
                                            "PREV_RETENCAO_PRINCIPAL", 162, 2, 90);
    chkLiberaRetencaoPrincipal = Caixa(this, tsRetencaoPrincipal, "chkLiberaRetencaoPrincipal", "Liberar",
                                       "LIBERA_RETENCAO_PRINCIPAL", 162, 42, 70);
    edtPrincipalSub = Campo<TDBEdit>(this, tsRetencaoPrincipal, "edtPrincipalSub", "Ret. Subcontratados (-)",
                                     "PREV_RETENCAO_SUBCONTRATADO", 256, 2, 90);
    edtPrincipalRetido = Campo<TDBEdit>(this, tsRetencaoPrincipal, "edtPrincipalRetido", "Não Retidos por Processos (-)",
                                        "PREV_VALOR_PROCESSO_PRINCIPAL", 380, 2, 90);
    lblPrevProcessoPrincipal =
        Make<TLabel>(this, tsRetencaoPrincipal, "lblPrevProcessoPrincipal").Caption("Detalhes").Pos(380, 42);
    edtPrincipalTotal = Campo<TDBEdit>(this, tsRetencaoPrincipal, "edtPrincipalTotal", "TOTAL   = ",
                                       "PREV_TOTAL_PRINCIPAL", 560, 2, 90);
    // Holds the addresses of the member pointers, so that the loop below can both create each pair
    // of edits and store it in the right member.
    struct Adicional {
        TDBEdit** base;
        const char* nomeBase;
        const char* campoBase;
        TDBEdit** aliquota;
        const char* nomeAliquota;
        const char* campoAliquota;
        const char* rotulo;
        int y;
    };
    for (const Adicional& a :
         {Adicional{&edt15Anos, "edt15Anos", "PREV_BASE_15_ANOS", &edtAliq15Anos, "edtAliq15Anos",
                    "PREV_ALIQUOTA_15_ANOS", "15 anos", 2},
          Adicional{&edt20anos, "edt20anos", "PREV_BASE_20_ANOS", &edtAliq20Anos, "edtAliq20Anos",
                    "PREV_ALIQUOTA_20_ANOS", "20 anos", 26},
          Adicional{&edt25Anos, "edt25Anos", "PREV_BASE_25_ANOS", &edtAliq25Anos, "edtAliq25Anos",
                    "PREV_ALIQUOTA_25_ANOS", "25 anos", 50}}) {
        // The label is placed beside the edits and not above, so y is lowered by 15 to cancel
        // Campo's offset. For the row at 26 the edits go in at 11 and end up at 26, with the label
        // at 29.
        Make<TLabel>(this, tsRetencaoAdicional, std::string("lbl_") + a.nomeBase).Caption(a.rotulo).Pos(4, a.y + 3);
        *a.base = Campo<TDBEdit>(this, tsRetencaoAdicional, a.nomeBase, "", a.campoBase, 54, a.y - 15, 90);
        *a.aliquota = Campo<TDBEdit>(this, tsRetencaoAdicional, a.nomeAliquota, "", a.campoAliquota, 148, a.y - 15, 60);
    }
    edtAdicionalApurada = Campo<TDBEdit>(this, tsRetencaoAdicional, "edtAdicionalApurada", "Retenção Apurada (+)",
                                         "PREV_RETENCAO_ADICIONAL", 230, 2, 90);
    chkLiberaRetencaoAdicional = Caixa(this, tsRetencaoAdicional, "chkLiberaRetencaoAdicional", "Liberar",
                                       "LIBERA_RETENCAO_ADICIONAL", 230, 42, 70);
    edtValorProcessoAdicional = Campo<TDBEdit>(this, tsRetencaoAdicional, "edtValorProcessoAdicional",
                                               "Não Retido por Processo (-)", "PREV_VALOR_PROCESSO_ADICIONAL", 340, 2, 90);
    lblPrevProcessoAdicional =
        Make<TLabel>(this, tsRetencaoAdicional, "lblPrevProcessoAdicional").Caption("Detalhes").Pos(340, 42);
    edtAdicionalTotal = Campo<TDBEdit>(this, tsRetencaoAdicional, "edtAdicionalTotal", "TOTAL    =",
                                       "PREV_TOTAL_ADICIONAL", 560, 2, 90);
    Make<TLabel>(this, pnlTotalPrevidencia, "lbl_edtTotalGeralPrevidencia").Caption("Total Retenção").Pos(460, 8);
    // A y of -11 puts the edit at 4 after Campo's offset of 15, level with the caption at 8 in a
    // panel 30 high.
    edtTotalGeralPrevidencia = Campo<TDBEdit>(this, pnlTotalPrevidencia, "edtTotalGeralPrevidencia", "",
                                              "PREV_TOTAL_GERAL", 560, -11, 90);
    // the sharing of the rate difference between the states
    tbDifal = Aba(this, PageControl4, "tbDifal", "DIFAL");
    edtDifalBaseDestino = Campo<TDBEdit>(this, tbDifal, "edtDifalBaseDestino", "Base Calc. UF Término",
                                         "DIFAL_BASE_ICMS_DESTINO", 4, 2, 90);
    edtDifalAliquotaDestino = Campo<TDBEdit>(this, tbDifal, "edtDifalAliquotaDestino", "Alíquota UF Término",
                                             "DIFAL_ALIQUOTA_ICMS_DESTINO", 130, 2, 60);
    edtDifalPartilha = Campo<TDBEdit>(this, tbDifal, "edtDifalPartilha", "Percentual Partilha",
                                      "DIFAL_PERCENTUAL_PARTILHA", 240, 2, 60);
    edtDifalReducaoDestino = Campo<TDBEdit>(this, tbDifal, "edtDifalReducaoDestino", "Alíq. Redução UF Término",
                                            "DIFAL_ALIQUOTA_REDUCAO_DESTINO", 350, 2, 60);
    edtDifalAliquotaInterestadual = Campo<TDBEdit>(this, tbDifal, "edtDifalAliquotaInterestadual",
                                                   "Alíquota InterEstadual", "DIFAL_ALIQUOTA_INTERESTADUAL", 4, 44, 60);
    edtDifalValorInicio = Campo<TDBEdit>(this, tbDifal, "edtDifalValorInicio", "Valor ICMS Início",
                                         "DIFAL_VALOR_ICMS_INICIO", 130, 44, 90);
    edtDifalValorDestino = Campo<TDBEdit>(this, tbDifal, "edtDifalValorDestino", "Valor ICMS Término",
                                          "DIFAL_VALOR_ICMS_DESTINO", 240, 44, 90);
    edtDifalPobreza = Campo<TDBEdit>(this, tbDifal, "edtDifalPobreza", "% Combate Pobreza",
                                     "DIFAL_PERCENTUAL_POBREZA", 350, 44, 60);
    edtDifaValorCombatePobreza = Campo<TDBEdit>(this, tbDifal, "edtDifaValorCombatePobreza", "Valor Combate Pobreza",
                                                "DIFAL_VALOR_COMBATE_POBREZA", 460, 44, 90);
    btnCalculoDifal = Botao(this, tbDifal, "btnCalculoDifal", "Calcular");
    // Botao leaves the position open, so the button is placed here, above the poverty fund value
    // in the same column.
    btnCalculoDifal->Left = 460;
    btnCalculoDifal->Top = 15;
    // The IVA tab has no columns of its own for code, rate, base and tax: it edits
    // CODIGO_SITUACAO_TRIBUTARIA, ICMS, BASE_CALCULO_ICMS and VALOR_ICMS_NFE, the same ones the
    // ICMS tab shows. A change on one tab is therefore a change on the other. Only the last two
    // fields below are particular to it.
    DBEditRubro = Campo<TDBEdit>(this, tsIVA, "DBEditRubro", "Rubro", "CODIGO_SITUACAO_TRIBUTARIA", 4, 2, 40);
    B_Rubro = Lupa(this, tsIVA, "B_Rubro", 46, 17);
    DBTextRubro = TextoDB(this, tsIVA, "DBTextRubro", "DESCRICAO_SITUACAO_TRIBUTARIA", 72, 20, 300);
    DBEditAliquotaIVA = Campo<TDBEdit>(this, tsIVA, "DBEditAliquotaIVA", "Alíquota", "ICMS", 4, 44, 50);
    Make<TLabel>(this, tsIVA, "lblPercentualIVA").Caption("%").Pos(56, 60);
    DBEditBaseIVA = Campo<TDBEdit>(this, tsIVA, "DBEditBaseIVA", "Base Cálculo", "BASE_CALCULO_ICMS", 70, 44, 80);
    DBEditImpostoIVA =
        Campo<TDBEdit>(this, tsIVA, "DBEditImpostoIVA", "Valor Imposto", "VALOR_ICMS_NFE", 154, 44, 80);
    DBEditInciso = Campo<TDBEdit>(this, tsIVA, "DBEditInciso", "Inciso", "IVA_INCISO", 4, 86, 60);
    DBEditCasilla = Campo<TDBEdit>(this, tsIVA, "DBEditCasilla", "Casilla", "IVA_CAIXA", 68, 86, 60);

    // ---- lower page control
    PageControl1 = Make<TPageControl>(this, this, "PageControl1").Align(alClient);
    TabSheet2 = Aba(this, PageControl1, "TabSheet2", "Distribuição Financeira");
    tsLoteValidade = Aba(this, PageControl1, "tsLoteValidade", "Lote Validade");
    tsPatrimonio = Aba(this, PageControl1, "tsPatrimonio", "Patrimônio");
    TS_Importacao = Aba(this, PageControl1, "TS_Importacao", "Importação");
    // distribution
    Panel5 = Make<TPanel>(this, TabSheet2, "Panel5").Align(alTop).Height(30);
    Make<TLabel>(this, Panel5, "lbl_Edit2").Caption("Tabela").Pos(4, 8);
    Edit2 = Make<TEdit>(this, Panel5, "Edit2").Bounds(44, 4, 60, 21);
    SpeedButton1 = Lupa(this, Panel5, "SpeedButton1", 106, 4);
    Label29 = Make<TLabel>(this, Panel5, "Label29").Caption("").Pos(132, 8);
    SpeedButton2 = Make<TSpeedButton>(this, Panel5, "SpeedButton2")
                       .Caption("Aplicar")
                       .Hint("Inclui a distribuição financeira pela tabela")
                       .Bounds(400, 3, 70, 24);
    // The distribution's buttons.
    Panel1 = Make<TPanel>(this, TabSheet2, "Panel1").Align(alRight).Width(100);
    b_add_obj_custo_empenho = Botao(this, Panel1, "b_add_obj_custo_empenho", "Adiciona");
    b_mod_obj_custo_empenho = Botao(this, Panel1, "b_mod_obj_custo_empenho", "Modifica");
    b_exc_obj_custo_empenho = Botao(this, Panel1, "b_exc_obj_custo_empenho", "Exclui");
    btnDespesa = Botao(this, Panel1, "btnDespesa", "Despesa");
    btnDespesa->Hint = "Incluir despesas de viagem";
    btnDespesa->ShowHint = true;
    cxGridDistribuicao = Make<TDBGrid>(this, TabSheet2, "cxGridDistribuicao").Align(alClient);
    {
        // The local pointer ends with the block but the data source does not: the form owns it,
        // and its name allows it to be found later. The same holds for the other sources built
        // this way.
        db::TDataSource* ds = Make<db::TDataSource>(this, "DS_Objeto_Custo_Empenho");
        ds->SetDataSet(Q_Objeto_Custo_Empenho);
        cxGridDistribuicao->SetDataSource(ds);
    }
    // Local description of a grid column, used again for the batch, serial number, location,
    // instalment and addition grids below.
    struct Coluna {
        const char* titulo;
        const char* campo;
        int largura;
    };
    for (const Coluna& c : {Coluna{"Objeto Custo", "CODIGO_OBJETO_CUSTO", 80},
                            Coluna{"Descrição", "DESCRICAO_OBJETO_CUSTO", 180}, Coluna{"Empenho", "CODIGO_EMPENHO", 90},
                            Coluna{"Descrição", "DESCRICAO_EMPENHO", 180}, Coluna{"Bem", "CODIGO_BEM", 70},
                            Coluna{"Valor", "VALOR", 90}, Coluna{"Qtde. Comb", "QUANTIDADE_COMBUSTIVEL", 80},
                            Coluna{"Km Atual", "KM_ATUAL", 70}, Coluna{"OS", "NUM_OS_SERVICO", 70},
                            Coluna{"Qtde. OS", "QUANTIDADE_OS_MANUTENCAO", 70}}) {
        TColumn* col = cxGridDistribuicao->Columns.Add();
        col->FieldName = c.campo;
        col->Title.SetCaption(c.titulo);
        col->Width = c.largura;
        // Marks the value column for a sum; the footer row set after the loop is what makes it
        // visible.
        if (std::string(c.campo) == "VALOR") col->Footer.ValueType = fvtSum;
    }
    cxGridDistribuicao->FooterRowCount = 1;
    // batches
    TPanel* pnlBotoesLote = Make<TPanel>(this, tsLoteValidade, "Panel9").Align(alRight).Width(100);
    // The component names differ from the member names here, for example "b_AdicionaLote" for
    // b_add_lote. A search by name needs the text, not the member.
    b_add_lote = Botao(this, pnlBotoesLote, "b_AdicionaLote", "Adiciona");
    b_mod_lote = Botao(this, pnlBotoesLote, "b_ModificaLote", "Modifica");
    b_exc_lote = Botao(this, pnlBotoesLote, "b_ExcluiLote", "Exclui");
    TPanel* pnlTotalLote = Make<TPanel>(this, tsLoteValidade, "pnlTotalLote").Align(alBottom).Height(24);
    lblTotalLote = Make<TLabel>(this, pnlTotalLote, "lblTotalLote").Caption("Total do Lote").Pos(4, 5);
    // The total comes from its own query and not from the grid, since it adds converted
    // quantities. It must be reopened when the batches change.
    DBTextTotalLote = Make<TDBText>(this, pnlTotalLote, "DBTextTotalLote").Bounds(90, 5, 100, 17);
    {
        db::TDataSource* ds = Make<db::TDataSource>(this, "DS_TotalLote");
        ds->SetDataSet(Q_TotalLote);
        DBTextTotalLote->SetDataSource(ds);
        DBTextTotalLote->SetDataField("QUANTIDADE");
    }
    DBTextUnidadeLote = TextoDB(this, pnlTotalLote, "DBTextUnidadeLote", "CODIGO_UNIDADE_MEDIDA", 194, 5, 40);
    grdLote = Make<TDBGrid>(this, tsLoteValidade, "DBGrid2").Align(alClient);
    grdLote->PopupMenu = PopupMenuLote;
    {
        // The addition dialog finds its source by the name "DS_Adicao" in a similar block further
        // down; these names are part of how the forms work together, so keep them when changing a
        // block.
        db::TDataSource* ds = Make<db::TDataSource>(this, "DS_LoteValidade");
        ds->SetDataSet(Q_LoteValidade);
        grdLote->SetDataSource(ds);
    }
    for (const Coluna& c :
         {Coluna{"Nº Lote", "ID_LOTE_VALIDADE", 60}, Coluna{"Código", "CODIGO_PRODUTO", 60},
          Coluna{"Produto", "DESCRICAO", 200}, Coluna{"Unidade", "DESCRICAO_UNIDADE_MEDIDA", 70},
          Coluna{"Qtde", "QUANTIDADE", 70}, Coluna{"Validade", "DATA_VALIDADE", 80},
          Coluna{"N° Lote Fábrica", "NUMERO_LOTE_FABRICA", 100}, Coluna{"At./Cert.", "DOCUMENTO", 80},
          Coluna{"Pureza", "REFERENCIA", 70}, Coluna{"Germinação", "REFERENCIA2", 70}}) {
        TColumn* col = grdLote->Columns.Add();
        col->FieldName = c.campo;
        col->Title.SetCaption(c.titulo);
        col->Width = c.largura;
    }
    // assets
    pcPatrimonio = Make<TPageControl>(this, tsPatrimonio, "pcPatrimonio").Align(alClient);
    tsSeriePlaca = Aba(this, pcPatrimonio, "tsSeriePlaca", "Série e Placa (Registro)");
    tsDepreciacao = Aba(this, pcPatrimonio, "tsDepreciacao", "Depreciação");
    tsLocalizacao = Aba(this, pcPatrimonio, "tsLocalizacao", "Localização");
    tsCIAP = Aba(this, pcPatrimonio, "tsCIAP", "CIAP");
    tsComplemento = Aba(this, pcPatrimonio, "tsComplemento", "Complemento");
    tsAgregado = Aba(this, pcPatrimonio, "tsAgregado", "Agregado");
    // The codes and the description stand above the pages for every operation.
    PnlPatrimonioBem = Make<TPanel>(this, tsPatrimonio, "PnlPatrimonioBem").Align(alTop).Height(44);
    // Shares its place with DBEdit29 below, which is bound to CODIGO_BEM instead of
    // CODIGO_BEM_INICIAL. Only one of the two should be visible at a time, and the caption created
    // here serves both.
    DBEdit34 = Campo<TDBEdit>(this, PnlPatrimonioBem, "DBEdit34", "Código do Bem", "CODIGO_BEM_INICIAL", 4, 2, 80);
    DBEdit29 = Campo<TDBEdit>(this, PnlPatrimonioBem, "DBEdit29", "", "CODIGO_BEM", 4, 2, 80);
    SpeedButton8 = Lupa(this, PnlPatrimonioBem, "SpeedButton8", 86, 17);
    DBEdit21 = Campo<TDBEdit>(this, PnlPatrimonioBem, "DBEdit21", "Descrição", "DESCRICAO_BEM", 112, 2, 300);
    DBEdit21->CharCase = ecUpperCase;
    PnlPatrimonioGeral = Make<TPanel>(this, tsPatrimonio, "PnlPatrimonioGeral").Align(alTop).Height(44);
    DBEdit22 = Campo<TDBEdit>(this, PnlPatrimonioGeral, "DBEdit22", "Categoria do Bem", "ID_CATEGORIA_BEM", 4, 2, 60);
    SpeedButton3 = Lupa(this, PnlPatrimonioGeral, "SpeedButton3", 66, 17);
    DBTextCategoriaBem = TextoDB(this, PnlPatrimonioGeral, "DBTextCategoriaBem", "DESC_CATEGORIA", 92, 20, 150);
    DBEdit25 = Campo<TDBEdit>(this, PnlPatrimonioGeral, "DBEdit25", "Marca", "CODIGO_MARCA_BEM", 246, 2, 60);
    B_Marca = Lupa(this, PnlPatrimonioGeral, "B_Marca", 308, 17);
    DBTextMarcaBem = TextoDB(this, PnlPatrimonioGeral, "DBTextMarcaBem", "DESC_MARCA_BEM", 334, 20, 120);
    DBEdit24 = Campo<TDBEdit>(this, PnlPatrimonioGeral, "DBEdit24", "Modelo", "CODIGO_MODELO_BEM", 458, 2, 60);
    SpeedButton4 = Lupa(this, PnlPatrimonioGeral, "SpeedButton4", 520, 17);
    DBTextModeloBem = TextoDB(this, PnlPatrimonioGeral, "DBTextModeloBem", "DESC_MODELO_BEM", 546, 20, 120);
    dbgSeriePlaca = Make<TDBGrid>(this, tsSeriePlaca, "dbgSeriePlaca").Align(alClient);
    {
        db::TDataSource* ds = Make<db::TDataSource>(this, "DS_SeriePlaca");
        ds->SetDataSet(Q_SeriePlaca);
        dbgSeriePlaca->SetDataSource(ds);
    }
    for (const Coluna& c : {Coluna{"Seq", "SEQ", 40}, Coluna{"Código Bem", "CODIGO_BEM", 80},
                            Coluna{"Número de Série", "NUMERO_SERIE", 160},
                            Coluna{"Número Placa (Registro)", "NUMERO_PLACA_REGISTRO", 160}}) {
        TColumn* col = dbgSeriePlaca->Columns.Add();
        col->FieldName = c.campo;
        col->Title.SetCaption(c.titulo);
        col->Width = c.largura;
        // The sequence and the asset code only identify the row; the serial number and the plate
        // are what the user types.
        col->ReadOnly = std::string(c.campo) == "SEQ" || std::string(c.campo) == "CODIGO_BEM";
    }
    pnlDepreciacao = Make<TPanel>(this, tsDepreciacao, "pnlDepreciacao").Align(alClient);
    DBEdit30 = Campo<TDBEdit>(this, pnlDepreciacao, "DBEdit30", "Valor Base Depreciação", "VALOR_BASE_DEPRECIACAO_BEM",
                              4, 2, 110);
    DBEdit31 = Campo<TDBEdit>(this, pnlDepreciacao, "DBEdit31", "Taxa Anual", "TAXA_DEPRECIACAO_BEM", 118, 2, 60);
    DBEdit27 = Campo<TDBEdit>(this, pnlDepreciacao, "DBEdit27", "Vida Útil", "VIDA_UTIL_BEM", 182, 2, 60);
    lblAcumulada = Make<TLabel>(this, pnlDepreciacao, "lblAcumulada").Caption("Acumulada").Pos(246, 2);
    DBEdit32 = Campo<TDBEdit>(this, pnlDepreciacao, "DBEdit32", "", "VALOR_DEPRECIACAO_ACUMULADA", 246, 2, 90);
    DBMemo2 = Make<TDBMemo>(this, tsComplemento, "DBMemo2").Align(alClient);
    DBMemo2->SetDataSource(FonteDoItem());
    DBMemo2->SetDataField("COMPLEMENTO_BEM");
    DBEdit35 = Campo<TDBEdit>(this, tsAgregado, "DBEdit35", "Bem a ser Agregado", "CODIGO_AGREGADO", 4, 2, 80);
    SpeedButton9 = Lupa(this, tsAgregado, "SpeedButton9", 86, 17);
    DBTextAgregado = TextoDB(this, tsAgregado, "DBTextAgregado", "DESC_AGREGADO", 112, 20, 300);
    pcLocalizacao = Make<TPageControl>(this, tsLocalizacao, "pcLocalizacao").Align(alClient);
    tsLocalizacaoGeral = Aba(this, pcLocalizacao, "tsLocalizacaoGeral", "Geral");
    tsObjetoCusto = Aba(this, pcLocalizacao, "tsObjetoCusto", "Objeto Custo");
    {
        TPanel* botoes = Make<TPanel>(this, tsObjetoCusto, "pnlBotoesHistorico").Align(alRight).Width(100);
        b_AdicionaHistorico = Botao(this, botoes, "b_AdicionaHistorico", "Adiciona");
        b_ExcluiHistorico = Botao(this, botoes, "b_ExcluiHistorico", "Exclui");
        // The cost object grid opens this menu, which offers the same two actions as the buttons
        // beside the grid.
        PopupMenuHistorico = Make<TPopupMenu>(this, "PopupMenuHistorico");
        AdicionaHistorico1 =
            Make<TMenuItem>(this, PopupMenuHistorico, "AdicionaHistorico1").Caption("Adiciona").ShortCut("Ins");
        ExcluiHistorico1 =
            Make<TMenuItem>(this, PopupMenuHistorico, "ExcluiHistorico1").Caption("Exclui").ShortCut("Ctrl+Del");
    }
    cxGrid1 = Make<TcxGrid>(this, tsObjetoCusto, "cxGrid1").Align(alClient);
    cxGrid1->PopupMenu = PopupMenuHistorico;
    cxGrid1DBTableView1 = Make<TcxGridDBTableView>(this, cxGrid1, "cxGrid1DBTableView1");
    {
        db::TDataSource* ds = Make<db::TDataSource>(this, "DS_Localizacao_Bem");
        ds->SetDataSet(Q_Localizacao_Bem);
        cxGrid1DBTableView1->DataController.SetDataSource(ds);
    }
    cxGrid1DBTableView1->OptionsView.Footer = true;
    // Filled in by the loop when it reaches QUANTIDADE, because the footer sum below needs the
    // column object and not its name. If that column is renamed in the list, this stays null.
    TcxGridDBColumn* quantidadeLocal = nullptr;
    for (const Coluna& c : {Coluna{"Objeto Custo", "CODIGO_OBJETO_CUSTO", 90}, Coluna{"Descrição", "DESCRICAO", 250},
                            Coluna{"Quantidade", "QUANTIDADE", 90}}) {
        auto* col = Make<TcxGridDBColumn>(this, cxGrid1DBTableView1, std::string("cxGrid1DBTableView1") + c.campo)
                        .Set(&TcxGridColumn::Caption, std::string(c.titulo))
                        .Get();
        col->DataBinding.FieldName = c.campo;
        col->Width = c.largura;
        if (std::string(c.campo) == "QUANTIDADE") quantidadeLocal = col;
    }
    TcxDataSummaryItem* somaLocal =
        cxGrid1DBTableView1->DataController.Summary.FooterSummaryItems.Add(quantidadeLocal, skSum);
    // Passes the footer's text on to a method of the form, so the text shown for the sum can be
    // changed there and the sum itself stays as the grid computed it.
    somaLocal->OnGetText = [this](TcxDataSummaryItem* Sender, const rtl::Variant& AValue, bool AIsFooter,
                                  std::string& AText) {
        cxGrid1DBTableView1TcxGridDBDataControllerTcxDataSummaryFooterSummaryItems0GetText(Sender, AValue, AIsFooter,
                                                                                            AText);
    };
    Make<TcxGridLevel>(this, cxGrid1, "cxGrid1Level1")->SetGridView(cxGrid1DBTableView1);
    PnlLocalizacaoObjetoGeral =
        Make<TPanel>(this, tsLocalizacaoGeral, "PnlLocalizacaoObjetoGeral").Align(alTop).Height(44);
    DBEdit23 = Campo<TDBEdit>(this, PnlLocalizacaoObjetoGeral, "DBEdit23", "Objeto Custo", "CODIGO_OBJETO_CUSTO_BEM", 4,
                              2, 80);
    SpeedButton7 = Lupa(this, PnlLocalizacaoObjetoGeral, "SpeedButton7", 86, 17);
    DBTextObjetoCustoBem = TextoDB(this, PnlLocalizacaoObjetoGeral, "DBTextObjetoCustoBem", "DESC_OBJETO_CUSTO", 112,
                                   20, 300);
    {
        TPanel* local = Make<TPanel>(this, tsLocalizacaoGeral, "PnlLocalizacaoLocal").Align(alClient);
        DBEdit28 = Campo<TDBEdit>(this, local, "DBEdit28", "Local", "ID_LOCAL_BEM", 4, 2, 60);
        SpeedButton5 = Lupa(this, local, "SpeedButton5", 66, 17);
        DBTextLocalBem = TextoDB(this, local, "DBTextLocalBem", "DESC_LOCAL", 92, 20, 200);
        DBEdit33 = Campo<TDBEdit>(this, local, "DBEdit33", "Responsável", "RESPONSAVEL_BEM", 296, 2, 220);
        SpeedButton6 = Lupa(this, local, "SpeedButton6", 518, 17);
        Make<TLabel>(this, local, "lbl_DBMemo3").Caption("Observações").Pos(4, 42);
        DBMemo3 = Make<TDBMemo>(this, local, "DBMemo3").Bounds(4, 57, 536, 60);
        DBMemo3->SetDataSource(FonteDoItem());
        DBMemo3->SetDataField("OBSERVACAO_LOCAL_BEM");
    }
    pnlCiap = Make<TPanel>(this, tsCIAP, "pnlCiap").Align(alTop).Height(44);
    cbGerarCIAP = Caixa(this, pnlCiap, "cbGerarCIAP", "Gerar CIAP", "GERAR_CIAP_BEM", 4, 4, 100);
    DBValorCredito = Campo<TDBEdit>(this, pnlCiap, "DBValorCredito", "Valor ICMS Unitário", "VALOR_BASE_CIAP_BEM", 110,
                                    2, 90);
    // Campo returns only the edit, so its label is fetched by the name Campo gave it. Renaming the
    // edit without changing this text would leave the member null.
    lblValorCredito = dynamic_cast<TLabel*>(FindComponent("lbl_DBValorCredito"));
    lblNumeroParcela = Make<TLabel>(this, pnlCiap, "lblNumeroParcela").Caption("Número Parcela(s)").Pos(204, 2);
    cbNumeroParcela = Make<TDBComboBox>(this, pnlCiap, "cbNumeroParcela").Bounds(204, 17, 60, 21);
    cbNumeroParcela->SetDataSource(FonteDoItem());
    cbNumeroParcela->SetDataField("NUMERO_PARCELA_CIAP_BEM");
    cbNumeroParcela->Style = csDropDownList;
    // The blank entry comes first, so that the number of instalments can be left open. After it
    // the position in the list equals the number: index 12 is "12". The drop-down style allows
    // nothing beyond 48.
    cbNumeroParcela->Items.Add("");
    for (int k = 1; k <= 48; ++k) cbNumeroParcela->Items.Add(std::to_string(k));
    lblValorParcela = Make<TLabel>(this, pnlCiap, "lblValorParcela").Caption("Valor Parcela").Pos(270, 2);
    edtValorParcela = Make<TNumEdit>(this, pnlCiap, "edtValorParcela").Bounds(270, 17, 80, 21);
    // Three decimals, as in the VALOR column and the footer of the instalment grid.
    edtValorParcela->SetDecimals(3);
    dbeValorOriginalCiap = Campo<TDBEdit>(this, pnlCiap, "dbeValorOriginalCiap", "Valor Original CIAP",
                                          "VALOR_ORIGINAL_CIAP_BEM", 356, 2, 90);
    lblValorOriginalCiap = dynamic_cast<TLabel*>(FindComponent("lbl_dbeValorOriginalCiap"));
    bGerarParcelas = Make<TSpeedButton>(this, pnlCiap, "bGerarParcelas").Caption("Gerar Parcelas").Bounds(452, 15, 100, 24);
    Upd_CiapBem = Make<db::TUpdateSQL>(this, "Upd_CiapBem");
    // Of an instalment only the value can be changed; number, year and month are not written. The
    // row is found by the key it was read with.
    Upd_CiapBem->ModifySQL().SetText("UPDATE /*PRG #1757*/ KORVA_MAT.ITEM_ENTRADA_BEM_CIAP SET VALOR = :VALOR"
                                     " WHERE ID_ITEM_ENTRADA_BEM_CIAP = :OLD_ID_ITEM_ENTRADA_BEM_CIAP");
    // Gives each instalment its year and month by counting rows from the acquisition date. The
    // inner SELECT sorts first, because ROWNUM is given out before an ORDER BY at the same level
    // would take effect. Row 1 falls in the month of acquisition itself: an asset bought in
    // November has its third instalment in January of the next year. TOTAL_PARCELAS repeats the
    // stored sum on each row.
    Q_CiapBem->SQL().SetText(
        "SELECT /*PRG #1757*/ C.ID_ITEM_ENTRADA_BEM_CIAP, C.SEQUENCIAL_ITEM_ENTRADA, C.NUMERO_PARCELA,"
        " TO_CHAR(ADD_MONTHS(:DATA_AQUISICAO, ROWNUM - 1), 'YYYY') ANO,"
        " TO_CHAR(ADD_MONTHS(:DATA_AQUISICAO, ROWNUM - 1), 'MM') MES, C.VALOR,"
        " (SELECT SUM(T.VALOR) FROM KORVA_MAT.ITEM_ENTRADA_BEM_CIAP T"
        "   WHERE T.SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA) TOTAL_PARCELAS"
        " FROM (SELECT * FROM KORVA_MAT.ITEM_ENTRADA_BEM_CIAP"
        "        WHERE SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA ORDER BY NUMERO_PARCELA) C");
    // Edited instalments are held in memory until the updates are applied, so several values can
    // be changed before any is stored.
    Q_CiapBem->SetCachedUpdates(true);
    Q_CiapBem->SetUpdateObject(Upd_CiapBem);
    cxgCiap = Make<TcxGrid>(this, tsCIAP, "cxgCiap").Align(alClient);
    cxgCiapDBTableView1 = Make<TcxGridDBTableView>(this, cxgCiap, "cxgCiapDBTableView1");
    {
        db::TDataSource* ds = Make<db::TDataSource>(this, "DS_CiapBem");
        ds->SetDataSet(Q_CiapBem);
        cxgCiapDBTableView1->DataController.SetDataSource(ds);
    }
    cxgCiapDBTableView1->OptionsView.Footer = true;
    // Same need as in the location grid: the footer takes the column object, which the loop picks
    // out by its field name.
    TcxGridDBColumn* valorCiap = nullptr;
    for (const Coluna& c : {Coluna{"Parcela", "NUMERO_PARCELA", 60}, Coluna{"Ano", "ANO", 50},
                            Coluna{"Mês", "MES", 40}, Coluna{"Valor", "VALOR", 100}}) {
        auto* col = Make<TcxGridDBColumn>(this, cxgCiapDBTableView1, std::string("cxgCiapDBTableView1") + c.campo)
                        .Set(&TcxGridColumn::Caption, std::string(c.titulo))
                        .Get();
        col->DataBinding.FieldName = c.campo;
        col->Width = c.largura;
        if (std::string(c.campo) == "VALOR") valorCiap = col;
    }
    cxgCiapDBTableView1->DataController.Summary.FooterSummaryItems.Add(valorCiap, skSum)->Format =
        "R$ ,0.000;-R$ ,0.000";
    Make<TcxGridLevel>(this, cxgCiap, "cxgCiapLevel1")->SetGridView(cxgCiapDBTableView1);
    // import and intermediary
    PageControl2 = Make<TPageControl>(this, TS_Importacao, "PageControl2").Align(alClient);
    TabSheet3 = Aba(this, PageControl2, "TabSheet3", "Declaração de Importação");
    TabSheet11 = Aba(this, PageControl2, "TabSheet11", "Valores");
    tsIntermediador = Aba(this, PageControl2, "tsIntermediador", "Intermediador");
    tsAdicao = Aba(this, PageControl2, "tsAdicao", "Adição");
    cxDBRadioGroup2 = Make<TDBRadioGroup>(this, TabSheet3, "cxDBRadioGroup2").Caption("Tipo DI").Bounds(4, 4, 260, 60);
    cxDBRadioGroup2->Items.Add("Declaração de Importação");
    cxDBRadioGroup2->Items.Add("Declaração Simplificada de Importação");
    // The stored value is 0 or 1, matched by position with the two captions above.
    cxDBRadioGroup2->Values.Add("0");
    cxDBRadioGroup2->Values.Add("1");
    cxDBRadioGroup2->SetDataSource(FonteDoItem());
    cxDBRadioGroup2->SetDataField("TIPO_DI");
    DBEdit62 = Campo<TDBEdit>(this, TabSheet3, "DBEdit62", "Número DI", "NUMERO_DI", 272, 4, 110);
    DBEdit63 = Campo<TDBEdit>(this, TabSheet3, "DBEdit63", "Ato Concessório Drawback", "NUMERO_ACDRAW", 386, 4, 140);
    // Campo is a template, so the date edits get the same caption, placing and binding as the
    // plain ones.
    cxDBDateEdit1 = Campo<TDBDateEdit>(this, TabSheet3, "cxDBDateEdit1", "Data Registro DI", "DATA_REGISTRO_DI", 530, 4,
                                       90);
    DBEdit66 = Campo<TDBEdit>(this, TabSheet3, "DBEdit66", "UF Desembaraço", "UF_DESEMBARACO", 4, 68, 40);
    DBEdit66->CharCase = ecUpperCase;
    B_UF_Desembaracao = Lupa(this, TabSheet3, "B_UF_Desembaracao", 46, 83);
    DBTextUFDesembaraco = TextoDB(this, TabSheet3, "DBTextUFDesembaraco", "UF_DESEMBARACO_DESCRICAO", 72, 86, 150);
    DBEdit67 = Campo<TDBEdit>(this, TabSheet3, "DBEdit67", "Local Desembaraço", "LOCAL_DESEMBARACO", 230, 68, 200);
    cxDBDateEdit2 = Campo<TDBDateEdit>(this, TabSheet3, "cxDBDateEdit2", "Data Desembaraço", "DATA_DESEMBARACO", 434, 68,
                                       90);
    DBEdtExportador = Campo<TDBEdit>(this, TabSheet3, "DBEdtExportador", "Exportador", "CODIGO_FORNECEDOR_EXPORTADOR", 4,
                                     108, 70);
    B_exportador = Lupa(this, TabSheet3, "B_exportador", 76, 123);
    DBTextExportador = TextoDB(this, TabSheet3, "DBTextExportador", "RAZAO_FORNECEDOR_EXPORTADOR", 102, 126, 300);
    DBEdit26 = Campo<TDBEdit>(this, TabSheet11, "DBEdit26", "Base Cálculo Imposto", "BASE_CALCULO_IMPORTACAO", 4, 4, 100);
    DBEdit36 = Campo<TDBEdit>(this, TabSheet11, "DBEdit36", "Despesas Aduaneiras", "DESPESAS_ADUANEIRAS", 110, 4, 100);
    DBEdit65 = Campo<TDBEdit>(this, TabSheet11, "DBEdit65", "Valor Imposto Importação", "VALOR_IMPOSTO_IMPORTACAO", 216,
                              4, 120);
    DBEdit64 = Campo<TDBEdit>(this, TabSheet11, "DBEdit64", "Valor IOF", "IOF", 342, 4, 100);
    rgTipoIntermediador = Make<TDBRadioGroup>(this, tsIntermediador, "rgTipoIntermediador")
                              .Caption("Tipo Intermediador")
                              .Bounds(4, 4, 240, 76);
    for (const char* v : {"Importação por conta própria", "Importação por conta e ordem", "Importação por encomenda"})
        rgTipoIntermediador->Items.Add(v);
    // Stores 1 to 3 by the position of the captions above. A caption put in between would shift
    // the meaning of the codes already stored.
    for (int k = 1; k <= 3; ++k) rgTipoIntermediador->Values.Add(std::to_string(k));
    rgTipoIntermediador->SetDataSource(FonteDoItem());
    rgTipoIntermediador->SetDataField("IMPORT_TIPO_INTERMEDIADOR");
    lbIntermediador = Make<TLabel>(this, tsIntermediador, "lbIntermediador").Caption("Intermediador").Pos(4, 86);
    DBIntermediador = Campo<TDBEdit>(this, tsIntermediador, "DBIntermediador", "", "IMPORT_ID_ENTIDADE_INTER", 4, 86, 70);
    b_Intermediador = Lupa(this, tsIntermediador, "b_Intermediador", 76, 101);
    DBTxtIntermediador = TextoDB(this, tsIntermediador, "DBTxtIntermediador", "NOME_INTERMEDIADOR", 102, 104, 200);
    rgViaTransporteIntermediador = Make<TDBRadioGroup>(this, tsIntermediador, "rgViaTransporteIntermediador")
                                       .Caption("Via Transporte Intermediador")
                                       .Bounds(250, 4, 330, 150);
    rgViaTransporteIntermediador->Columns = 2;
    for (const char* v : {"Marítima", "Fluvial", "Lacustre", "Aérea", "Postar", "Ferroviária", "Rodoviária",
                          "Conduto / Rede Transmissão", "Meios Próprios", "Entrada / Saída Ficta", "Courier",
                          "Em mãos", "Por reboque"})
        rgViaTransporteIntermediador->Items.Add(v);
    // Thirteen values for the thirteen captions, again by position: "Aérea" is the fourth and is
    // stored as 4, "Por reboque" as 13. Keep both lists the same length.
    for (int k = 1; k <= 13; ++k) rgViaTransporteIntermediador->Values.Add(std::to_string(k));
    rgViaTransporteIntermediador->SetDataSource(FonteDoItem());
    rgViaTransporteIntermediador->SetDataField("TPVIA_TRANSPORTE_INTERMEDIARIO");
    // The label and its edit are both created hidden and have to be shown together, since the edit
    // has no caption of its own.
    lblValorAdicionalRenov = Make<TLabel>(this, tsIntermediador, "lblValorAdicionalRenov")
                                 .Caption("Valor Adicional Renovação M. Mercante")
                                 .Pos(586, 4)
                                 .Visible(false);
    DBEditValorAdicionalRenov = Campo<TDBEdit>(this, tsIntermediador, "DBEditValorAdicionalRenov", "",
                                               "IMPORT_VALOR_ADICIONAL_RENOV", 586, 4, 100);
    DBEditValorAdicionalRenov->SetVisible(false);
    // the additions
    PopupMenuAdicao = Make<TPopupMenu>(this, "PopupMenuAdicao");
    Adiciona2 = Make<TMenuItem>(this, PopupMenuAdicao, "Adiciona2").Caption("Adiciona").ShortCut("Ins");
    Modifica2 = Make<TMenuItem>(this, PopupMenuAdicao, "Modifica2").Caption("Modifica").ShortCut("Enter");
    Exclui2 = Make<TMenuItem>(this, PopupMenuAdicao, "Exclui2").Caption("Exclui").ShortCut("Ctrl+Del");
    {
        TPanel* botoes = Make<TPanel>(this, tsAdicao, "pnlBotoesAdicao").Align(alRight).Width(100);
        SpeedButton12 = Botao(this, botoes, "SpeedButton12", "Adiciona");
        SpeedButton13 = Botao(this, botoes, "SpeedButton13", "Modifica");
        SpeedButton14 = Botao(this, botoes, "SpeedButton14", "Exclui");
        TGroupBox* grupo = Make<TGroupBox>(this, tsAdicao, "gbAdicao").Caption("Adição").Align(alClient);
        grdAdicao = Make<TDBGrid>(this, grupo, "grdAdicao").Align(alClient);
        grdAdicao->PopupMenu = PopupMenuAdicao;
        db::TDataSource* ds = Make<db::TDataSource>(this, "DS_Adicao");
        // The dialog for one addition edits this same dataset through DS_Adicao, so what is typed
        // there shows in this grid row without being copied.
        ds->SetDataSet(Q_Adicao);
        grdAdicao->SetDataSource(ds);
        for (const Coluna& c : {Coluna{"Número Adição", "NUMERO_ADICAO", 90},
                                Coluna{"Código Fabricante", "CODIGO_FABRICANTE", 110}, Coluna{"Desconto", "DESCONTO", 100}}) {
            TColumn* col = grdAdicao->Columns.Add();
            col->FieldName = c.campo;
            col->Title.SetCaption(c.titulo);
            col->Width = c.largura;
        }
    }
    // Called only now because the controls and queries of the tabs exist from here on; the same
    // goes for the next call.
    ConfiguraImportacao();
    ConfiguraPrevidencia();

    // ---- events
    OnCreate = rtl::Bind(this, &Self::FormCreate);
    OnDestroy = rtl::Bind(this, &Self::FormDestroy);
    OnShow = rtl::Bind(this, &Self::FormShow);
    OnClose = rtl::Bind(this, &Self::FormClose);
    // Wrapped in a lambda because WMMove takes no sender.
    OnMove = [this](rtl::TObject*) { WMMove(); };
    B_Grava->OnClick = rtl::Bind(this, &Self::B_GravaClick);
    B_Novo->OnClick = rtl::Bind(this, &Self::B_NovoClick);
    B_Sair->OnClick = rtl::Bind(this, &Self::B_SairClick);
    PageControl1->OnChange = rtl::Bind(this, &Self::PageControl1Change);
    PageControl4->OnChange = rtl::Bind(this, &Self::PageControl4Change);
    DBLookupComboBox1->OnKeyUp = rtl::Bind(this, &Self::DBLookupComboBox1KeyUp);
    Edit1->OnExit = rtl::Bind(this, &Self::Edit1Exit);
    b_almoxarifado->OnClick = rtl::Bind(this, &Self::b_almoxarifadoClick);
    DBEdit11->OnExit = rtl::Bind(this, &Self::DBEdit11Exit);
    DBEdit11->OnKeyDown = rtl::Bind(this, &Self::DBEdit11KeyDown);
    b_fornecedor->OnClick = rtl::Bind(this, &Self::b_fornecedorClick);
    DBEdit1->OnKeyDown = rtl::Bind(this, &Self::DBEdit1KeyDown);
    SpeedButton1->OnClick = rtl::Bind(this, &Self::SpeedButton1Click);
    SpeedButton2->OnClick = rtl::Bind(this, &Self::SpeedButton2Click);
    Edit2->OnExit = rtl::Bind(this, &Self::Edit2Exit);
    Edit2->OnKeyDown = rtl::Bind(this, &Self::Edit2KeyDown);
    cbTipoAplicacao->OnClick = rtl::Bind(this, &Self::cbTipoAplicacaoClick);
    // Choosing another unit changes what the quantity means, so closing the list, leaving the
    // field and, through DBLookupComboBox1KeyUp, moving with the keys all run the exit handler of
    // the purchase quantity.
    DBLookupComboBox1->OnCloseUp = rtl::Bind(this, &Self::DBEdit13Exit);
    DBLookupComboBox1->OnExit = rtl::Bind(this, &Self::DBEdit13Exit);
    TabSheet2->OnShow = rtl::Bind(this, &Self::TabSheet2Show);
    cxGridDistribuicao->OnDblClick = rtl::Bind(this, &Self::cxGridDistribuicaoDBTableView1DblClick);
    btnDespesa->OnClick = rtl::Bind(this, &Self::btnDespesaClick);
    Despesa1->OnClick = rtl::Bind(this, &Self::Despesa1Click);
    btnNotaRemessa->OnClick = rtl::Bind(this, &Self::btnNotaRemessaClick);
    edtNotaRemessa->OnExit = rtl::Bind(this, &Self::edtNotaRemessaExit);
    edtNotaRemessa->OnKeyDown = rtl::Bind(this, &Self::edtNotaRemessaKeyDown);
    // Lists the fields whose change matters for the calculation, each with its enter and exit
    // handler. Both are needed: entering keeps the value as it was, and leaving compares it with
    // the new one. A field added here with only one of them could not tell whether it was changed.
    for (auto [e, entra, sai] : std::initializer_list<std::tuple<TDBEdit*, void (Self::*)(rtl::TObject*),
                                                                 void (Self::*)(rtl::TObject*)>>{
             {DBEdit3, &Self::DBEdit3Enter, &Self::DBEdit3Exit},
             {DBEdit12, &Self::DBEdit12Enter, &Self::DBEdit12Exit},
             {DBEdit14, &Self::DBEdit14Enter, &Self::DBEdit14Exit},
             {DBEdit15, &Self::DBEdit15Enter, &Self::DBEdit15Exit},
             {DBEdit17, &Self::DBEdit17Enter, &Self::DBEdit17Exit},
             {DBEdit46, &Self::DBEdit46Enter, &Self::DBEdit46Exit},
             {DBEdit13, &Self::DBEdit13Enter, &Self::DBEdit13Exit},
             {DBEdit19, &Self::DBEdit19Enter, &Self::DBEdit19Exit},
             {DBEdit4, &Self::DBEdit4Enter, &Self::DBEdit4Exit},
             {DBEdit16, &Self::DBEdit16Enter, &Self::DBEdit16Exit},
             {DBEdit43, &Self::DBEdit43Enter, &Self::DBEdit43Exit},
             {DBEdit44, &Self::DBEdit44Enter, &Self::DBEdit44Exit},
             {Edt_AliquotaDesoneracao, &Self::Edt_AliquotaDesoneracaoEnter, &Self::Edt_AliquotaDesoneracaoExit},
             {Edt_ValorIcmsDestacadoNfe, &Self::Edt_ValorIcmsDestacadoNfeEnter, &Self::Edt_ValorIcmsDestacadoNfeExit},
             {DBEditRubro, &Self::DBEditRubroEnter, &Self::DBEditRubroExit},
             {DBEditBaseIVA, &Self::DBEditBaseIVAEnter, &Self::DBEditBaseIVAExit},
             {DBEditAliquotaIVA, &Self::DBEditAliquotaIVAEnter, &Self::DBEditAliquotaIVAExit},
             {DBEditImpostoIVA, &Self::DBEditImpostoIVAEnter, &Self::DBEditImpostoIVAExit}}) {
        e->OnEnter = rtl::Bind(this, entra);
        e->OnExit = rtl::Bind(this, sai);
    }
    // Set outside the table above because these code fields also need key handlers for their
    // searches.
    DBEdit18->OnEnter = rtl::Bind(this, &Self::DBEdit18Enter);
    DBEdit18->OnExit = rtl::Bind(this, &Self::DBEdit18Exit);
    DBEdit18->OnKeyDown = rtl::Bind(this, &Self::DBEdit18KeyDown);
    b_cfop->OnClick = rtl::Bind(this, &Self::b_cfopClick);
    DBEdit20->OnEnter = rtl::Bind(this, &Self::DBEdit20Enter);
    DBEdit20->OnExit = rtl::Bind(this, &Self::DBEdit20Exit);
    DBEdit20->OnKeyDown = rtl::Bind(this, &Self::DBEdit20KeyDown);
    DBEdit20->OnKeyPress = rtl::Bind(this, &Self::DBEdit20KeyPress);
    b_STributaria->OnClick = rtl::Bind(this, &Self::b_STributariaClick);
    DBEditRubro->OnKeyDown = rtl::Bind(this, &Self::DBEditRubroKeyDown);
    B_Rubro->OnClick = rtl::Bind(this, &Self::B_RubroClick);
    Edt_AliquotaEstadoOrigem->OnEnter = rtl::Bind(this, &Self::Edt_AliquotaEstadoOrigemEnter);
    Edt_AliquotaEstadoOrigem->OnExit = rtl::Bind(this, &Self::Edt_AliquotaEstadoOrigemExit);
    DBEdit37->OnEnter = rtl::Bind(this, &Self::DBEdit37Enter);
    DBEdit37->OnExit = rtl::Bind(this, &Self::DBEdit37Exit);
    DBEditBASEDIFERENCIAL->OnExit = rtl::Bind(this, &Self::DBEditBASEDIFERENCIALExit);
    DBEdit45->OnExit = rtl::Bind(this, &Self::DBEdit45Exit);
    cbxDifAliquota->OnClick = rtl::Bind(this, &Self::cbxDifAliquotaClick);
    CKLIBERABASEDIF->OnClick = rtl::Bind(this, &Self::CKLIBERABASEDIFClick);
    tbDifal->OnShow = rtl::Bind(this, &Self::tbDifalShow);
    btnCalculoDifal->OnClick = rtl::Bind(this, &Self::btnCalculoDifalClick);
    edtDifaValorCombatePobreza->OnExit = rtl::Bind(this, &Self::edtDifaValorCombatePobrezaExit);
    DBEdit44->OnChange = rtl::Bind(this, &Self::DBEdit44Change);
    edtIcmsDiferido->OnExit = rtl::Bind(this, &Self::edtIcmsDiferidoExit);
    DBLCBFormatoICMSST->OnCloseUp = rtl::Bind(this, &Self::DBLCBFormatoICMSSTCloseUp);
    // The seven boxes share one handler; they are the same seven that ResetaLiberacoes passes on.
    // A new release box has to be added in both places.
    for (TDBCheckBox* c : {chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadaValorDesoneracao, chkLiberadoIPI,
                           chkLiberadoPIS, chkLiberadoCOFINS, chkLiberadoISS})
        c->OnClick = rtl::Bind(this, &Self::chkLiberadoICMSClick);
    for (TDBCheckBox* c : {dbCheckImprimeObsLivros, ckbBaseICMSPauta, ckbBaseICMSSTPauta})
        c->OnClick = rtl::Bind(this, &Self::dbCheckImprimeObsLivrosClick);
    b_cst_obsicms->OnClick = rtl::Bind(this, &Self::b_cst_obsicmsClick);
    DBEditCSTOBS->OnExit = rtl::Bind(this, &Self::DBEditCSTOBSExit);
    cbIcms->OnClick = rtl::Bind(this, &Self::cbIcmsClick);
    cbIpi->OnClick = rtl::Bind(this, &Self::cbIpiClick);
    cbPis->OnClick = rtl::Bind(this, &Self::cbPisClick);
    cbCofins->OnClick = rtl::Bind(this, &Self::cbCofinsClick);
    CBICMSST->OnClick = rtl::Bind(this, &Self::CBICMSSTClick);
    cbNaoConsideraDesconto->OnClick = rtl::Bind(this, &Self::cbNaoConsideraDescontoClick);
    // Both ST values, with and without credit, use the one exit handler, although it carries the
    // name of the second.
    DbEdtValorAproveitamentoICMSST->OnExit = rtl::Bind(this, &Self::DbEdtValorSAproveitamentoICMSSTExit);
    DbEdtValorSAproveitamentoICMSST->OnExit = rtl::Bind(this, &Self::DbEdtValorSAproveitamentoICMSSTExit);
    // CIAP
    cbGerarCIAP->OnClick = rtl::Bind(this, &Self::cbGerarCIAPClick);
    bGerarParcelas->OnClick = rtl::Bind(this, &Self::bGerarParcelasClick);
    cbNumeroParcela->OnChange = rtl::Bind(this, &Self::cbNumeroParcelaChange);
    cbNumeroParcela->OnExit = rtl::Bind(this, &Self::cbNumeroParcelaExit);
    DBValorCredito->OnEnter = rtl::Bind(this, &Self::DBValorCreditoEnter);
    DBValorCredito->OnExit = rtl::Bind(this, &Self::DBValorCreditoExit);
    Q_CiapBem->BeforeOpen = rtl::Bind(this, &Self::Q_CiapBemBeforeOpen);
    Q_CiapBem->AfterPost = rtl::Bind(this, &Self::Q_CiapBemAfterPost);
    // Set on the AfterOpen event so that the format is in place each time the instalments are read
    // again.
    Q_CiapBem->AfterOpen = [this](db::TDataSet&) {
        inbound_detalhe::FormataCampo(Q_CiapBem, "VALOR", "R$ ,0.000;-R$ ,0.000");
    };
    ConfiguraPatrimonio();
    ConfiguraDistribuicao();
    b_add_obj_custo_empenho->OnClick = rtl::Bind(this, &Self::b_add_obj_custo_empenhoClick);
    b_mod_obj_custo_empenho->OnClick = rtl::Bind(this, &Self::b_modify_obj_custo_empenhoClick);
    b_exc_obj_custo_empenho->OnClick = rtl::Bind(this, &Self::b_exc_obj_custo_empenhoClick);
    b_add_obj_custo_empenho->Hint = "Adiciona um novo registro";
    b_mod_obj_custo_empenho->Hint = "Edita o registro corrente";
    b_exc_obj_custo_empenho->Hint = "Exclui o registro corrente";
    cxGridDistribuicao->PopupMenu = PopupMenu2;
    // The menu entries press the buttons instead of calling the handlers, so menu and button
    // cannot drift apart.
    Adiciona1->OnClick = [this](rtl::TObject*) { b_add_obj_custo_empenho->Click(); };
    Modifica1->OnClick = [this](rtl::TObject*) { b_mod_obj_custo_empenho->Click(); };
    Exclui1->OnClick = [this](rtl::TObject*) { b_exc_obj_custo_empenho->Click(); };
    // batches
    b_add_lote->OnClick = rtl::Bind(this, &Self::b_AdicionaLoteClick);
    b_mod_lote->OnClick = rtl::Bind(this, &Self::b_ModificaLoteClick);
    b_exc_lote->OnClick = rtl::Bind(this, &Self::b_ExcluiLoteClick);
    MenuItem1->OnClick = [this](rtl::TObject*) {
        // The buttons are switched on and off with the state of the invoice. The menu has to ask,
        // otherwise the Ins key would add a batch while its button is disabled. The delete entry
        // below does the same.
        if (b_add_lote->Enabled()) b_AdicionaLoteClick(b_add_lote);
    };
    MenuItem2->OnClick = [this](rtl::TObject*) {
        if (b_exc_lote->Enabled()) b_ExcluiLoteClick(b_exc_lote);
    };
    grdLote->OnColExit = rtl::Bind(this, &Self::DBGrid2ColExit);
    // Escape in the batch grid drops the batch row being edited, as in any
    // grid, before it means "&Sair": a refused expiry never locks the clerk in.
    Sair1->OnClick = [this](rtl::TObject* Sender) {
        db::TQuery& l = *Q_LoteValidade;
        // All three conditions must hold: the focus is in the batch grid, the query is open and a
        // row is being edited. In any other case the base handler runs.
        if (ActiveControl() == grdLote && l.Active() && (l.State() == db::dsEdit || l.State() == db::dsInsert)) {
            l.Cancel();
            return;
        }
        TF_DetailGrid2::Sair1Click(Sender);
    };
    Q_LoteValidade->BeforeInsert = rtl::Bind(this, &Self::Q_LoteValidadeBeforeInsert);
    Q_LoteValidade->AfterOpen = rtl::Bind(this, &Self::Q_LoteValidadeAfterOpen);
    // A new row goes through the same preparation as a fresh open.
    Q_LoteValidade->AfterInsert = rtl::Bind(this, &Self::Q_LoteValidadeAfterOpen);
    Q_LoteValidade->BeforePost = rtl::Bind(this, &Self::Q_LoteValidadeBeforePost);
    Q_LoteValidade->AfterPost = rtl::Bind(this, &Self::Q_LoteValidadeAfterPost);
    Q_LoteValidade->AfterDelete = rtl::Bind(this, &Self::Q_LoteValidadeAfterDelete);
    Q_TotalLote->AfterOpen = [this](db::TDataSet&) {
        inbound_detalhe::FormataCampo(Q_TotalLote, "QUANTIDADE", "###,###,##0.000");
    };
    // material entry and the automatic tax rules
    DBEdit1->OnExit = rtl::Bind(this, &Self::DBEdit1Exit);
    btnVisualizaRegrasImpostos->OnClick = rtl::Bind(this, &Self::btnVisualizaRegrasImpostosClick);
    // FCP ST and the monophasic fuel ICMS
    for (TDBEdit* e : {Edt_BaseFCPST, Edt_AliquotaFCPST, Edt_BaseFCPSTRet, Edt_AliquotaFCPSTRet, BEdt_qBCMonoReten,
                       BEdt_adRemICMSReten, Edt_vICMSMonoReten, Edt_PercentualDestino, Edt_qBCMonoRet,
                       Edt_adRemICMSRet, Edt_vICMSMonoRet}) {
        e->OnEnter = rtl::Bind(this, &Self::CampoMonofasicoEnter);
        e->OnExit = rtl::Bind(this, &Self::CampoMonofasicoExit);
    }
    for (TDBCheckBox* c : {CkB_Libera_qBCMonoReten, CkB_LiberavICMSMonoReten, CkB_LiberaqBCMonoRet,
                           CkB_LiberavICMSMonoRet})
        c->OnClick = rtl::Bind(this, &Self::CkB_Libera_qBCMonoRetenClick);
    // IPI, PIS/COFINS and ISS
    for (auto [e, entra, sai] : std::initializer_list<std::tuple<TDBEdit*, void (Self::*)(rtl::TObject*),
                                                                 void (Self::*)(rtl::TObject*)>>{
             {DBEdit38, &Self::DBEdit38Enter, &Self::DBEdit38Exit},
             {DBEdit5, &Self::DBEdit5Enter, &Self::DBEdit5Exit},
             {DBEdit47, &Self::DBEdit47Enter, &Self::DBEdit47Exit},
             {DBEdit51, &Self::DBEdit51Enter, &Self::DBEdit51Exit},
             {DBEdit52, &Self::DBEdit52Enter, &Self::DBEdit52Exit},
             {Edt_BaseCalculoCofins, &Self::Edt_BaseCalculoCofinsEnter, &Self::Edt_BaseCalculoCofinsExit},
             {DBEdit53, &Self::DBEdit53Enter, &Self::DBEdit53Exit},
             {DBEdit54, &Self::DBEdit54Enter, &Self::DBEdit54Exit},
             {DBEdit58, &Self::DBEdit58Enter, &Self::DBEdit58Exit},
             {DBEdit59, &Self::DBEdit59Enter, &Self::DBEdit59Exit}}) {
        e->OnEnter = rtl::Bind(this, entra);
        e->OnExit = rtl::Bind(this, sai);
    }
    DBEdit38->OnKeyDown = rtl::Bind(this, &Self::DBEdit38KeyDown);
    DBEdit51->OnKeyDown = rtl::Bind(this, &Self::DBEdit51KeyDown);
    DBEdit49->OnKeyDown = rtl::Bind(this, &Self::DBEdit49KeyDown);
    DBEdit50->OnKeyDown = rtl::Bind(this, &Self::DBEdit50KeyDown);
    DBEdit49->OnExit = rtl::Bind(this, &Self::DBEdit49Exit);
    DBEdit50->OnExit = rtl::Bind(this, &Self::DBEdit50Exit);
    SpeedButton11->OnClick = rtl::Bind(this, &Self::SpeedButton11Click);
    b_sit_pis_cofins->OnClick = rtl::Bind(this, &Self::b_sit_pis_cofinsClick);
    b_base_credito->OnClick = rtl::Bind(this, &Self::b_base_creditoClick);
    b_tipo_credito->OnClick = rtl::Bind(this, &Self::b_tipo_creditoClick);
    // This query belongs to the item screen. The invoice detail has one of the same name, which
    // B_GravaClick reopens; the two must not be confused.
    Q_Total_Custo->BeforeOpen = rtl::Bind(this, &Self::Q_Total_CustoBeforeOpen);
    Q_Total_Custo->AfterOpen = rtl::Bind(this, &Self::Q_Total_CustoAfterOpen);

    // Hands over the addresses of two flags, not their values, so whoever reads them through
    // membros_ sees their current state. The control pointers are copied, so this must stay after
    // the controls are created.
    membros_.ClickAdiciona = &ClickAdiciona;
    membros_.controle_patrimonial = &controle_patrimonial;
    membros_.DBEdit1 = DBEdit1;
    membros_.DBEdit11 = DBEdit11;
    membros_.b_almoxarifado = b_almoxarifado;
    membros_.b_fornecedor = b_fornecedor;
}

// ---- creation -------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::FormCreate(rtl::TObject* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    // The cost-object detail, import-addition and trip cost-object dialogs.
    rtl::TComponent::FreeAndNil(F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo);
    F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo =
        vcl::CreateForm<TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo>(vcl::Application, this);
    rtl::TComponent::FreeAndNil(F_NotaEntradaDetalheItemAdicao_Novo);
    // This dialog is owned by the screen and not by the application as the other two are: its
    // constructor looks for DS_Adicao in its owner. It is also why FormDestroy does not free it.
    F_NotaEntradaDetalheItemAdicao_Novo = vcl::CreateForm<TF_NotaEntradaDetalheItemAdicao_Novo>(this);
    rtl::TComponent::FreeAndNil(F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem);
    F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem =
        vcl::CreateForm<TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem>(vcl::Application, this);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::FormDestroy(rtl::TObject*) {
    // The two cost object dialogs belong to the application and would outlive the screen, so they
    // are freed by hand.
    rtl::TComponent::FreeAndNil(F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo);
    rtl::TComponent::FreeAndNil(F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Viagem);
    F_NotaEntradaDetalheItemAdicao_Novo = nullptr;  // owned by the screen
    // Cleared only if the pointer still means this form, so that destroying an old screen does not
    // wipe out the pointer to a newer one.
    if (F_Nota_Entrada_Detalhe_Item_Novo == this) F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
}

// ---- the field-change pattern -------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::LembraValor(const char* coluna, rtl::Variant& old) {
    // First half of the pattern, for entering a field. An empty field is kept as zero, so going
    // from empty to 0 does not count as a change later.
    old = ValorOuZero(*MainTable, coluna);
}

// Second half, for leaving a field: reads the value the same way LembraValor did and passes both
// on. novo is returned to the caller as well. caixas names the release boxes concerned and Custo
// asks for the unit cost to be taken again.
void TF_Nota_Entrada_Detalhe_Item_Novo::AlteraValor(const char* coluna, const rtl::Variant& old, rtl::Variant& novo,
                                                    std::initializer_list<vcl::TDBCheckBox*> caixas, bool Custo) {
    novo = ValorOuZero(*MainTable, coluna);
    AplicaAlteracao(old, novo, caixas, Custo);
}

// Passes the caller's boxes on together with the screen's seven release boxes, so that handlers
// name only those that concern their own field.
void TF_Nota_Entrada_Detalhe_Item_Novo::ResetaLiberacoes(std::initializer_list<vcl::TDBCheckBox*> caixas) {
    ResetaCaixas(caixas, {chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadoIPI, chkLiberadoCOFINS, chkLiberadoPIS,
                          chkLiberadoISS, chkLiberadaValorDesoneracao});
}

// Reads a flag of the invoice's category. A query that is closed or has no row gives 0, so callers
// see "not set" and need no check of their own.
double TF_Nota_Entrada_Detalhe_Item_Novo::Categoria(const char* campo) const {
    return Q_Categoria->Active() && !Q_Categoria->IsEmpty() ? Numero(*Q_Categoria, campo) : 0;
}

// Does the work after a field was left. The boxes are reset first, because the re-check reads them
// to decide which values it may compute. With a base going from 100 to 120, mudou is true, the
// boxes involved are reset and the values not released are computed again. Without a change
// nothing is reset, but the re-check still runs, with mudou false.
void TF_Nota_Entrada_Detalhe_Item_Novo::AplicaAlteracao(const rtl::Variant& old, const rtl::Variant& novo,
                                                        std::initializer_list<vcl::TDBCheckBox*> caixas, bool Custo) {
    const bool mudou = !Iguais(old, novo);
    if (mudou) ResetaLiberacoes(caixas);
    // A box that is null counts as not ticked, so its value stays under the automatic calculation.
    auto marcada = [](vcl::TDBCheckBox* c) { return c && c->Checked(); };
    const db::TDataSet& i = *MainTable;
    // A release box goes in negated: true means "may be computed". The other arguments carry the
    // change flag or a fixed false. They are plain booleans in a row, so the compiler will not
    // notice two that are swapped.
    verifica_situacao(Texto(i, "CODIGO_SITUACAO_TRIBUTARIA"), Texto(i, "SITUACAO_TRIBUTARIA_IPI"),
                      Texto(i, "SITUACAO_TRIBUTARIA_PIS"), false, !marcada(chkLiberadaBaseICMS),
                      !marcada(chkLiberadoICMS), mudou, !marcada(chkLiberadoIPI), mudou, mudou, !marcada(chkLiberadoPIS),
                      !marcada(chkLiberadoCOFINS), !marcada(chkLiberadoISS), false);
    // The cost taken before the re-check saw the taxes of the previous
    // values; the credits just recomputed must leave it too.
    if (Custo) Valor_Unitario();
}

// ---- saving, new, leaving ------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::Grava() {
    // Stored on its own, before the item's transaction, as every batch row
    // is: a refusal of the item does not take it back, and the item's batch
    // check compares the total with it.
    GravaLoteDigitado();
    // Reached only when the batch row was stored. If its checks refuse it, the exception leaves
    // the item unsaved.
    TF_DetailGrid2::Grava();
}

// Refreshes the totals, checks the social security data and only then saves. The numbered steps
// depend on this order: the base handler stores what the fields hold at that moment.
void TF_Nota_Entrada_Detalhe_Item_Novo::B_GravaClick(rtl::TObject* Sender) {
    // 1
    Valor_Total();
    // Taken again just before the save, so that the row is stored with a cost that fits its
    // current taxes and credits.
    Valor_Unitario();
    // 2
    if (TF_Nota_Entrada_Detalhe_Novo* d = F_Nota_Entrada_Detalhe_Novo) {
        // The invoice detail's own cost total is read again for this note. Without an open detail
        // form the step is skipped.
        d->Q_Total_Custo->Close();
        inbound_detalhe::Reabre(d->Q_Total_Custo, {{"sequencial_nota_entrada", Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()}});
    }
    // 3
    if (chkPossuiContribuicao->Checked() &&
        (Numero(*MainTable, "CODIGO_TIPO_IMPOSTO") == 0 || Numero(*MainTable, "CODIGO_TIPO_SERVICO") == 0)) {
        vcl::MessageDlg("Atenção! Esta Nota exige que seja informado o Tipo Imposto e Tipo Serviço do item da Nota de "
                        "Entrada!",
                        vcl::mtWarning, {vcl::mbOK});
        // Ends the click before anything is stored. A code of 0 counts as not given, and one of
        // the two missing is enough.
        rtl::Abort();
    }
    // 4
    TF_DetailGrid2::B_GravaClick(Sender);
}

// Novo_ is true only while the base handler runs, so that whatever that handler sets off can tell
// a new item from an ordinary change of record. Afterwards the fields that identify an item are
// opened again, as they may have been locked for the one shown before.
void TF_Nota_Entrada_Detalhe_Item_Novo::B_NovoClick(rtl::TObject* Sender) {
    Novo_ = true;
    // Set back before the new record is made, as FechaDatasets does on closing, so that the tag of
    // the previous item does not carry over.
    cbGerarCIAP->Tag = 0;
    try {
        TF_DetailGrid2::B_NovoClick(Sender);
    } catch (...) {
        // The flag is cleared on this way out too; left true, it would make later actions look
        // like part of a new item.
        Novo_ = false;
        throw;
    }
    Novo_ = false;
    DBEdit11->SetEnabled(true);
    b_almoxarifado->SetEnabled(true);
    // The field itself has to be writable as well as the button enabled, or the picked material
    // could not be stored. The lookup by name allows for a dataset without this column.
    if (db::TField* f = MainTable->FindField("CODIGO_MATERIAL")) f->ReadOnly = false;
    b_fornecedor->SetEnabled(true);
}

// An enabled save button means the item can be edited, and the base handler takes over. Otherwise
// the screen was only being looked at and is closed without the questions in FormClose.
void TF_Nota_Entrada_Detalhe_Item_Novo::B_SairClick(rtl::TObject* Sender) {
    if (B_Grava->Enabled()) {
        TF_DetailGrid2::B_SairClick(Sender);
        return;
    }
    // A read-only screen drops what the fields may have touched, unasked.
    if (TF_Nota_Entrada_Detalhe_Novo* d = F_Nota_Entrada_Detalhe_Novo) d->Q_Item_Entrada->CancelUpdates();
    // Cancels the row still being edited; the line before it drops the updates already posted to
    // the cache.
    if (MainTable && MainEditando()) MainTable->Cancel();
    // The close step reads the flag when the modal loop closes the screen.
    semPergunta_ = true;
    // The flag has to be set before this call, since FormClose reads it and sets it back to false.
    Close();
}

// Saves the item while its BeforePost and AfterPost events are taken off. The preparation of
// BeforePost is called directly, so its checks are not lost. On success and on failure the events
// are put back and the row is left in edit, ready for the caller to go on.
void TF_Nota_Entrada_Detalhe_Item_Novo::gravaItemSemEventos() {
    db::TQuery& i = *MainTable;
    // 1
    if (Numero(i, "VALOR_BASE_CIAP_BEM") >= Numero(i, "VALOR_UNITARIO_ITEM")) {
        // Full precision: an asset of millions shows the amounts the clerk typed, to the cent.
        vcl::MessageDlg("ATENÇÃO! O valor ICMS unitário do CIAP " +
                            rtl::FloatToStrF(Numero(i, "VALOR_BASE_CIAP_BEM"), rtl::TFloatFormat::ffNumber, 15, 2) +
                            " (Aba Patrimônio) deve ser menor que o valor unitário do item " +
                            rtl::FloatToStrF(Numero(i, "VALOR_UNITARIO_ITEM"), rtl::TFloatFormat::ffNumber, 15, 2),
                        vcl::mtError, {vcl::mbOK});
        // The credit must be strictly smaller than the price: 12 on a price of 100 passes, 100 on
        // 100 is refused. The abort comes before the events are touched, so there is nothing to
        // restore.
        rtl::Abort();
    }
    // 2
    eventoBefore = i.BeforePost;
    // Both handlers are kept before they are set to null below; devolve has no other place to get
    // them from.
    eventoAfter = i.AfterPost;
    i.BeforePost = nullptr;
    i.AfterPost = nullptr;
    // 3, 4
    auto devolve = [&] {
        // Used on both ways out. If it were missed on one of them, the dataset would go on without
        // its events and later posts would skip their checks. The row is put into edit only if the
        // save left it browsing.
        i.BeforePost = eventoBefore;
        i.AfterPost = eventoAfter;
        if (i.State() == db::dsBrowse) i.Edit();
    };
    try {
        // The item's own completions and checks still run; only the
        // dataset's events are held back.
        if (F_Nota_Entrada_Detalhe_Novo) F_Nota_Entrada_Detalhe_Novo->BeforePostItemEntrada();
        // Runs after the item's own preparation, which may still throw; in that case no
        // transaction has been started by this call.
        foundation_detail::GravaTransacao(&i, OnCommit, false, [] {});
    } catch (...) {
        // Restores first and then passes the same exception on, so the caller sees the failure
        // with the dataset back in order.
        devolve();
        throw;
    }
    devolve();
}

// ---- closing ------------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::FormClose(rtl::TObject*, vcl::TCloseAction& Action) {
    // Set by B_SairClick for a screen that cannot be edited.
    if (semPergunta_) {
        // A finished invoice's screen could not mend what the checks below
        // refuse (its batch and asset tabs are locked) and writes nothing:
        // it just closes.
        semPergunta_ = false;
        FechaDatasets();
        // Action is left as it came in, so the form closes.
        return;
    }
    db::TQuery& i = *MainTable;
    db::TQuery& n = Nota();
    // Setting caNone is what keeps the form open. Each refused check below uses it and then
    // returns, so the datasets stay open for the user to go on working.
    auto recusa = [&] { Action = vcl::caNone; };
    // 1
    if (!validaSomaParcelaCIAPBem()) return recusa();
    // 2
    if (tsObjetoCusto->TabVisible()) {
        // With 10 units bought and 8 given to cost objects the user is asked. No keeps the screen
        // open; Yes goes on with the difference. When the purchase quantity is empty there is
        // nothing to compare and no question.
        const db::TField& compra = i.FieldByName("QUANTIDADE_CONVERSAO");
        if (!compra.IsNull() && Numero(qtde_objeto) != compra.AsFloat() &&
            vcl::MessageDlg("A soma das quantidades informada na aba Patrimônio->Localização->Objeto Custo deverá ser "
                            "igual a quantidade Compra do Item da Nota! Deseja continuar?",
                            vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
            return recusa();
        // Writes to the assets at once, before the question whether to save the item. Cancelling
        // that question later does not take it back.
        DistribuiObjetosCusto();
    }
    // 3
    if (Texto(i, "UTILIZA_LOTE_VALIDADE") == "S" && Numero(n, "TRANSFERENCIA") == 0 &&
        !SituacaoEm(n, {"C", "R"})) {
        const rtl::Variant item = i.FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value();
        // A batch row its checks refuse keeps the screen open on it.
        bool confere = false;
        try {
            confere = LoteConfere(i);
        } catch (...) {
            // An exception alone would not keep the form open, so Action is set before it is
            // passed on.
            recusa();
            throw;
        }
        if (!confere) {
            vcl::MessageDlg("Quantidade da Nota divergente da Quantidade do Lote!", vcl::mtError, {vcl::mbOK});
            // The check may have left the row browsing. It goes back into edit so that the user
            // can correct the quantity right away.
            if (i.State() == db::dsBrowse) i.Edit();
            return recusa();
        }
        foundation_detail::Consulta z;
        // Reached only when the totals agree. Batches of quantity 0 add nothing to the sum, so
        // removing them cannot upset the comparison just made.
        z.Linha("DELETE /*PRG #1757*/ FROM KORVA_MAT.LOTE_VALIDADE")
            .Linha(" WHERE SEQUENCIAL_ITEM_ENTRADA = :SEQUENCIAL_ITEM_ENTRADA AND QUANTIDADE = 0");
        z.ParamByName("SEQUENCIAL_ITEM_ENTRADA").SetValue(item);
        z.ExecSQL();
    }
    // 4
    if (!ItemAlterado()) {
        // The set-up's own defaults are not left behind in the note's item.
        if (MainEditando()) Cancela();
        // Leaving without a change is also a way of dropping the item's edit, so the note's
        // discount is settled here just as it is after a refused save.
        DescontoNotaSemOItem();
    } else {
        const int r = vcl::MessageDlg("Dados alterados. Deseja gravar o registro?", vcl::mtConfirmation,
                                      {vcl::mbYes, vcl::mbNo, vcl::mbCancel});
        // Cancel returns to the screen. The asset locations and the removal of empty batches have
        // already been carried out by then.
        if (r == vcl::mrCancel) return recusa();
        if (r == vcl::mrYes) {
            try {
                Grava();
            } catch (...) {
                // A failed save must not close the screen, or the typed data would be lost. The
                // exception goes on so that its message is still shown.
                recusa();
                throw;
            }
        } else {
            // The answer was No. An item that already exists comes in here; one still being
            // inserted goes to the other branch.
            if (i.UpdatesPending() || i.State() == db::dsEdit) {
                const double exige = Numero(U_KORVA::RetornaCampo("KORVA_MAT.CATEGORIA_NOTA_ENTRADA /*PRG #1757*/",
                                                                  "OBJETO_CUSTO_ITEM_NOTA_ENTRADA",
                                                                  "SEQUENCIAL_CATEGORIA_ENTRADA", "",
                                                                  n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value()));
                // Distribution lines are stored apart from the item, so dropping its changes does
                // not undo them. When the category or direct application demands a distribution,
                // it must be right even though the item is not saved.
                if ((exige == 1 || Numero(i, "APLICACAO_DIRETA") == 1) && F_Nota_Entrada_Detalhe_Novo &&
                    !F_Nota_Entrada_Detalhe_Novo->Verifica_RateioItem()) {
                    // Back into edit, so that the user can mend the distribution on the screen
                    // that stays open.
                    if (i.State() == db::dsBrowse) i.Edit();
                    return recusa();
                }
            } else {
                // A new item has no stored lines to check. Its material is emptied and the row is
                // then cancelled below.
                i.FieldByName("CODIGO_MATERIAL").Clear();
            }
            Cancela();
            // Comes after the cancel, when the item's values are no longer in the dataset.
            DescontoNotaSemOItem();
        }
    }
    // 5
    FechaDatasets();
}

// Gives the item's assets to its cost objects in order, as many to each as its quantity says. With
// locations A of 2 and B of 3 and four assets, the first two go to A and the other two to B; the
// walk stops when the assets run out. Assets beyond the total of the quantities keep the cost
// object they had.
void TF_Nota_Entrada_Detalhe_Item_Novo::DistribuiObjetosCusto() {
    const rtl::Variant item = MainTable->FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value();
    for (db::TQuery* q : {Q_Localizacao_Bem, Q_Bens}) {
        // Both lists are read anew, so the distribution works on what is stored now and not on
        // rows loaded earlier.
        q->Close();
        inbound_detalhe::Reabre(q, {{"sequencial_item_entrada", item}});
    }
    // Moved to the first asset once, outside the loop. Each location goes on where the one before
    // it stopped; a First inside the loop would give the same assets to every location.
    Q_Bens->First();
    for (Q_Localizacao_Bem->First(); !Q_Localizacao_Bem->Eof(); Q_Localizacao_Bem->Next()) {
        const double quantidade = Numero(*Q_Localizacao_Bem, "QUANTIDADE");
        // Starts again from 0 for each location, as it counts the assets given to that one only.
        int dados = 0;
        // The count is compared only after each asset written: a location of
        // quantity 0 takes every asset left.
        while (!Q_Bens->Eof()) {
            foundation_detail::Consulta u;
            u.Linha("UPDATE /*PRG #1757*/ KORVA_FIS.BEM SET CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO")
                .Linha(" WHERE ID_BEM = :ID_BEM");
            u.ParamByName("CODIGO_OBJETO_CUSTO").SetValue(Q_Localizacao_Bem->FieldByName("CODIGO_OBJETO_CUSTO").Value());
            u.ParamByName("ID_BEM").SetValue(Q_Bens->FieldByName("ID_BEM").Value());
            u.ExecSQL();
            Q_Bens->Next();
            // Counted after the update and after moving on, so the next location begins with an
            // asset not yet given. The loop ends on an exact match with the quantity.
            if (++dados == quantidade) break;
        }
    }
}

// Common end of both ways of closing. Besides the queries it drops the remembered note discount
// and the tag of the CIAP box, so that the next item shown starts without traces of this one.
void TF_Nota_Entrada_Detalhe_Item_Novo::FechaDatasets() {
    descontoNotaAntes_.reset();
    cbGerarCIAP->Tag = 0;
    for (db::TQuery* q : {Q_Adicao, Q_BaseCreditoCFOP, Q_Bens, Q_CiapBem, Q_Localizacao_Bem, Q_SeriePlaca, Q_Categoria,
                          Q_FormatoICMSSTRetido, Q_LoteValidade, Q_TotalLote, Q_NF_Complementar, Q_NF_Item,
                          Q_NF_Origem, Q_Total_Custo, Q_Objeto_Custo_Empenho, Q_Viagem_Despesa,
                          Q_VerificaOrdemServicoIndustrial, Q_Unidade, Q_ValidaNotaAlmoxarifado})
        q->Close();
}

// ---- page changes -----------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::PageControl1Change(rtl::TObject*) {
    // Runs after the page has changed. It makes sure that a new item is stored before any page
    // works on records that hang on it, and it fills the batch page when that is the one opened.
    db::TQuery& i = *MainTable;
    db::TQuery& n = Nota();
    if (PageControl1->ActivePage() == tsPatrimonio) TabSheet1Enter(tsPatrimonio);
    // 1
    if (i.State() == db::dsInsert) {
        // The records on the lower pages refer to the item's key, so a new item is saved first and
        // then put back into edit. If the save is refused, the exception ends the handler and
        // nothing further is loaded.
        Grava();
        i.Edit();
        Q_LoteValidade->Tag = 1;
    }
    // 2
    if (PageControl1->ActivePage() != tsLoteValidade || Texto(i, "UTILIZA_LOTE_VALIDADE") != "S" ||
        Numero(n, "TRANSFERENCIA") != 0 || SituacaoEm(n, {"C", "R"}))
        return;
    // Reached only on the batch page, for a material that uses batches, on a note that is no
    // transfer and not in situation C or R. These are the conditions under which FormClose
    // compares the batch total.
    grdLote->SetEnabled(true);
    // On a note of origin R the grid is enabled but the three buttons are left as they are.
    if (Texto(n, "ORIGEM") != "R")
        for (vcl::TSpeedButton* b : {b_add_lote, b_mod_lote, b_exc_lote}) b->SetEnabled(true);
    const rtl::Variant item = i.FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value();
    // Read again at each visit. If batches are found the handler stops here, so existing rows are
    // not generated a second time.
    Q_LoteValidade->Close();
    inbound_detalhe::Reabre(Q_LoteValidade, {{"SEQUENCIAL_ITEM_ENTRADA", item}});
    if (!Q_LoteValidade->IsEmpty()) return;
    foundation_detail::Consulta g;
    // Lets the package create the batches for an item that has none. The block commits by itself,
    // so the new rows stay even if the item's changes are dropped later.
    g.Linha("begin /*PRG #1757*/")
        .Linha("  KORVA_MAT.PKG_LOTE_VALIDADE.GERA_LOTE_VALIDADE(:sequencial_item, :codigo_material);")
        .Linha("  commit;")
        .Linha("end;");
    g.ParamByName("sequencial_item").SetValue(item);
    g.ParamByName("codigo_material").SetValue(i.FieldByName("CODIGO_MATERIAL").Value());
    g.ExecSQL();
    // The list and the total are both opened again, as the procedure wrote behind their backs.
    for (db::TQuery* q : {Q_LoteValidade, Q_TotalLote}) {
        q->Close();
        inbound_detalhe::Reabre(q, {{"SEQUENCIAL_ITEM_ENTRADA", item}});
    }
    // The package may have created nothing, and a grid that is hidden or disabled cannot take the
    // focus; in both cases the focus stays where it is.
    if (!Q_LoteValidade->IsEmpty() && grdLote->CanFocus()) {
        grdLote->SetFocus();
        grdLote->SetSelectedIndex(0);
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::PageControl4Change(rtl::TObject*) {
    vcl::TCustomTabSheet* p = PageControl4->ActivePage();
    // Picks the first field to work on for the chosen tax page. Pages not named here give null and
    // leave the focus alone.
    vcl::TWinControl* primeiro = p == tsICMS                   ? DBEdit20
                                 : p == tsICMSST               ? DbEdtAliquotaAproveitamentoICMSST
                                 : p == tsIPI                  ? DBEdit38
                                 : p == tsPISCOFINS            ? DBEdit51
                                 : p == tsISS || p == tsIVA    ? DBEdit58
                                                               : nullptr;
    // Setting the focus on a control that is hidden or disabled raises an exception in the VCL, so
    // it is asked first.
    if (primeiro && primeiro->CanFocus()) primeiro->SetFocus();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBLookupComboBox1KeyUp(rtl::TObject*, vcl::Word&, vcl::TShiftState) {
    // Passes the quantity edit as the sender, as if the user had just left that field.
    DBEdit13Exit(DBEdit13);
}

// ---- window placement ------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::AjustaForm() {
    // One visible page in the lower part is enough for the full height. When all four are hidden
    // the form shrinks to the upper panels. Call it again after changing the visibility of a page,
    // since nothing here follows it.
    Height = (TabSheet2->TabVisible() || tsLoteValidade->TabVisible() || tsPatrimonio->TabVisible() ||
              TS_Importacao->TabVisible())
                 ? 742
                 : 515;
    // Comes after the height is set, because the placement has to work with the final size.
    NaTela(*this, 30);
}

// Linked to OnMove in the constructor, so it runs at each move of the window, not only when the
// screen is shown.
void TF_Nota_Entrada_Detalhe_Item_Novo::WMMove() { NaTela(*this, 0); }
