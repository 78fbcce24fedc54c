// The documents that ordered what an inbound note delivers: purchase orders
// of the note's supplier group (with the items they generate and the values
// they carry into the note), cattle purchase orders and fuel supply orders
// of freight trips, and an item's purchase-order history.
#include <string>

#include "db/Database.h"
#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "foundation/detail/EditBase.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_OC_Novo.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Ordem_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "inbound/xmlimport/detail/Workspace.h"
#include "rtl/Classes.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using namespace inbound_detalhe;
using foundation_detail::Consulta;

namespace {

// Shared by b_add_ordemClick, which refuses before the dialog opens, and by
// Q_Ordem_Compra_EntregueBeforePost, which refuses at the moment a link is posted, so that the
// user reads the same words in both places.
const char* const kVariasOrdens =
    "Operação não permitida! Está configurado nos Parâmetros Nota Entrada que não permite Várias Ordens de Compra "
    "para a mesma nota fiscal. Por favor verifique.";

// Reads through the view V_ORDEM_COMPRA_ENTREGUE, while Upd_Ordem_Compra_Entregue writes to the
// table ORDEM_COMPRA_ENTREGUE. The quotation joins are left joins, so an order bought without a
// purchase process stays in the list and shows its payment forms instead, cut to 40 characters.
const char* const kLinks[] = {
    "SELECT /*PRG #1754*/ OC.*,",
    "       SUBSTR(NVL(CP.DESCRICAO, KORVA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO(OC.NUMERO_ORDEM_COMPRA,",
    "              OC.ANO_ORDEM_COMPRA)), 1, 40) PRAZO_PAGAMENTO",
    "  FROM KORVA_MAT.V_ORDEM_COMPRA_ENTREGUE OC",
    "  JOIN KORVA_MAT.ORDEM_COMPRA O ON O.ANO_ORDEM_COMPRA = OC.ANO_ORDEM_COMPRA",
    "                               AND O.NUMERO_ORDEM_COMPRA = OC.NUMERO_ORDEM_COMPRA",
    "  LEFT JOIN KORVA_MAT.COTACAO_COMPRA CC ON CC.ANO_PROCESSO_COMPRA = O.ANO_PROCESSO_COMPRA",
    "                                      AND CC.NUMERO_PROCESSO_COMPRA = O.NUMERO_PROCESSO_COMPRA",
    "  LEFT JOIN KORVA_MAT.COTACAO_COMPRA_FORNECEDOR CF ON CF.ID_COTACAO_COMPRA = CC.ID_COTACAO_COMPRA",
    "                                                 AND CF.CODIGO_FORNECEDOR = O.CODIGO_FORNECEDOR",
    "  LEFT JOIN KORVA_MAT.CONDICAO_PAGAMENTO_COMPRA CP ON CP.CODIGO_CONDICAO_PAGAMENTO = CF.CODIGO_CONDICAO_PAGAMENTO",
    " WHERE OC.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
    " ORDER BY OC.ANO_ORDEM_COMPRA, OC.NUMERO_ORDEM_COMPRA"};

// Starts from the note's links, so an order item appears here once its order is tied to the note.
// QUANTIDADE_SALDO treats a null quantity as zero: 100 ordered and 30 received gives 70, and 100
// ordered with a null receipt gives 100. More received than ordered gives a negative balance.
const char* const kItensOrdem[] = {
    "SELECT /*PRG #1754*/ I.ANO_ORDEM_COMPRA, I.NUMERO_ORDEM_COMPRA, I.ID_ITEM_COMPRA, I.CODIGO_MATERIAL,",
    "       M.NOME NOME_MATERIAL, I.QUANTIDADE, I.QUANTIDADE_RECEBIDA, I.CODIGO_UNIDADE_MEDIDA, I.VALOR_UNITARIO,",
    "       I.FRETE, NVL(I.VALOR_ICMS_ST, 0) + NVL(I.VALOR_IPI, 0) VALOR_IMPOSTOS, I.DESCONTO_VALOR,",
    "       I.ACRESCIMO_VALOR, I.VALOR_TOTAL, I.ANO_ORDEM_COMPRA || '/' || I.NUMERO_ORDEM_COMPRA ANO_NUMERO_ORDEM_COMPRA,",
    "       NVL(I.QUANTIDADE, 0) - NVL(I.QUANTIDADE_RECEBIDA, 0) QUANTIDADE_SALDO,",
    "       I.CODIGO_MATERIAL || ' - ' || M.NOME CODIGO_DESCRICAO_MATERIAL",
    "  FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE OE",
    "  JOIN KORVA_MAT.ITEM_COMPRA I ON I.ANO_ORDEM_COMPRA = OE.ANO_ORDEM_COMPRA",
    "                              AND I.NUMERO_ORDEM_COMPRA = OE.NUMERO_ORDEM_COMPRA",
    "  LEFT JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL",
    " WHERE OE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL",
    " ORDER BY I.ANO_ORDEM_COMPRA, I.NUMERO_ORDEM_COMPRA, I.ID_ITEM_COMPRA"};

// The left joins keep a link visible, and so removable, even when its cattle order, rancher or
// farm finds no row. The key of the link itself is selected because the update and delete
// statements locate the row by it.
const char* const kGado[] = {
    "SELECT /*PRG #1754*/ L.ID_NOTA_ENTRADA_ORD_COMP_GADO, L.SEQUENCIAL_NOTA_ENTRADA, L.ID_ORDEM_COMPRA_GADO,",
    "       E.NOME PECUARISTA, PR.DESCRICAO PROPRIEDADE, O.VALOR_TOTAL",
    "  FROM KORVA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO L",
    "  LEFT JOIN KORVA_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO",
    "  LEFT JOIN KORVA_PEC.PECUARISTA P ON P.ID_PECUARISTA = O.ID_PECUARISTA",
    "  LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE",
    "  LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL",
    " WHERE L.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
    " ORDER BY L.ID_NOTA_ENTRADA_ORD_COMP_GADO"};

// There is no link table here: the supply order holds the note's number in its own row. That is
// why this query gets no update object, and orders are attached and detached by direct UPDATE
// statements.
const char* const kAbastecimento[] = {
    "SELECT /*PRG #1754*/ A.ID_CTE_VIAGEM_ABASTECIMENTO, A.CODIGO_ORDEM_ABASTECIMENTO, A.ID_CTE_VIAGEM,",
    "       V.DATA_EMISSAO",
    "  FROM KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO A, KORVA_FIS.CTE_VIAGEM V",
    " WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND V.ID_CTE_VIAGEM = A.ID_CTE_VIAGEM",
    " ORDER BY A.CODIGO_ORDEM_ABASTECIMENTO"};

// The payment condition of the order's winning quotation, else its payment
// forms; `O` is the order.
const char* const kJuntaCotacao =
    "  LEFT JOIN KORVA_MAT.COTACAO_COMPRA CC ON CC.ANO_PROCESSO_COMPRA = O.ANO_PROCESSO_COMPRA"
    "                                      AND CC.NUMERO_PROCESSO_COMPRA = O.NUMERO_PROCESSO_COMPRA"
    "  LEFT JOIN KORVA_MAT.COTACAO_COMPRA_FORNECEDOR CF ON CF.ID_COTACAO_COMPRA = CC.ID_COTACAO_COMPRA"
    "                                                 AND CF.CODIGO_FORNECEDOR = O.CODIGO_FORNECEDOR"
    "  LEFT JOIN KORVA_MAT.CONDICAO_PAGAMENTO_COMPRA CP ON CP.CODIGO_CONDICAO_PAGAMENTO = CF.CODIGO_CONDICAO_PAGAMENTO";
// Refers to the aliases O and CP, so a statement that uses it must also include kJuntaCotacao.
const char* const kPrazo =
    "SUBSTR(NVL(CP.DESCRICAO, KORVA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO(O.NUMERO_ORDEM_COMPRA,"
    " O.ANO_ORDEM_COMPRA)), 1, 40)";
// The order's index at the note's emission; 1 when the index has no value.
const char* const kFator =
    "DECODE(NVL(KORVA_FIN.VALOR_INDICE(O.CODIGO_INDICE, :EMISSAO), 0), 0, 1, "
    "KORVA_FIN.VALOR_INDICE(O.CODIGO_INDICE, :EMISSAO))";
// Needs the alias P of the purchase process. Year 2024 and number 145 give "2024/145". The DECODE
// is there for orders without a process: Oracle concatenates nulls as empty text, which would
// otherwise leave a lone "/" in the column.
const char* const kProcesso =
    "DECODE(P.ANO_PROCESSO_COMPRA, NULL, NULL, SUBSTR(P.ANO_PROCESSO_COMPRA || '/' || P.NUMERO_PROCESSO_COMPRA, 1, 12))";

// The orders still open for delivery (sent, approved, not closed by hand,
// with an approved item not fully received, in an index that exists) of
// the note's supplier group.
std::string OrdensAbertas() {
    // Returns the tail of a statement, from FROM to an open WHERE, so callers add their conditions
    // with AND. The join yields one row per open item, not per order, and callers must fold them
    // with GROUP BY or DISTINCT. An item with 100 ordered and 100 received drops out; one with
    // nothing received counts as 0 and stays. The caller binds CHAVE_GRUPO.
    return std::string("  FROM KORVA_MAT.ORDEM_COMPRA O"
                       "  JOIN KORVA_MAT.ITEM_COMPRA I ON I.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA"
                       "                              AND I.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA"
                       "  JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL"
                       "  JOIN KORVA_FIN.INDICE D ON D.CODIGO_INDICE = O.CODIGO_INDICE"
                       "  LEFT JOIN KORVA_MAT.PROCESSO_COMPRA P ON P.ANO_PROCESSO_COMPRA = O.ANO_PROCESSO_COMPRA"
                       "                                       AND P.NUMERO_PROCESSO_COMPRA = O.NUMERO_PROCESSO_COMPRA") +
           kJuntaCotacao +
           " WHERE NVL(I.QUANTIDADE_RECEBIDA, 0) < I.QUANTIDADE AND O.ENVIADA = 1 AND I.APROVADO = 1"
           "   AND O.DATA_BAIXA IS NULL AND O.APROVADO = 'S'"
           "   AND " + TF_Nota_Entrada_Detalhe_Novo::CondicaoGrupoFornecedor("O.CODIGO_FORNECEDOR");
}

// The array length is deduced from the argument, so a line can be added to a statement without
// keeping a count or an end marker. The old text is cleared first, since Add would otherwise
// append to it.
template <size_t N>
void Statement(db::TQuery* q, const char* const (&linhas)[N]) {
    q->SQL().Clear();
    for (const char* l : linhas) q->SQL().Add(l);
}

// A PL/SQL block run and committed with its parameters bound.
void Executa(const std::string& comando, std::initializer_list<Parametro> parametros) {
    // The command must bring its own closing semicolon, because it is placed as a statement inside
    // the block. If it raises, the commit is not reached and the exception goes to the caller.
    // When it succeeds, the commit covers whatever is pending in that database session, not just
    // this command.
    Consulta b;
    b.Linha("begin").Linha("  " + comando).Linha("  commit;").Linha("end;");
    for (const auto& [nome, valor] : parametros) b.ParamByName(nome).SetValue(valor);
    b.ExecSQL();
}

}  // namespace

// ---- set-up ---------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraOrdens() {
    using namespace vcl;
    using Self = TF_Nota_Entrada_Detalhe_Novo;
    // purchase-order links, written at once
    Statement(Q_Ordem_Compra_Entregue, kLinks);
    Upd_Ordem_Compra_Entregue = Make<db::TUpdateSQL>(this, "Upd_Ordem_Compra_Entregue");
    // Three columns are stored: the note and the two parts of the order's key. The account and
    // payment term that the list also shows are copied into the row by
    // Q_Ordem_Compra_EntregueBeforePost for display and are not written.
    Upd_Ordem_Compra_Entregue->InsertSQL().SetText(
        "INSERT /*PRG #1754*/ INTO KORVA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA,"
        " NUMERO_ORDEM_COMPRA) VALUES (:SEQUENCIAL_NOTA_ENTRADA, :ANO_ORDEM_COMPRA, :NUMERO_ORDEM_COMPRA)");
    // The key itself changes when a link is moved to another order, so the row has to be found by
    // its OLD_ values. With the new values in the WHERE, changing order 10 to 15 would look for a
    // row 15 that is not there yet.
    Upd_Ordem_Compra_Entregue->ModifySQL().SetText(
        "UPDATE /*PRG #1754*/ KORVA_MAT.ORDEM_COMPRA_ENTREGUE SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA,"
        " ANO_ORDEM_COMPRA = :ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA = :NUMERO_ORDEM_COMPRA"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :OLD_SEQUENCIAL_NOTA_ENTRADA AND ANO_ORDEM_COMPRA = :OLD_ANO_ORDEM_COMPRA"
        " AND NUMERO_ORDEM_COMPRA = :OLD_NUMERO_ORDEM_COMPRA");
    Upd_Ordem_Compra_Entregue->DeleteSQL().SetText(
        "DELETE /*PRG #1754*/ FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA ="
        " :OLD_SEQUENCIAL_NOTA_ENTRADA AND ANO_ORDEM_COMPRA = :OLD_ANO_ORDEM_COMPRA"
        " AND NUMERO_ORDEM_COMPRA = :OLD_NUMERO_ORDEM_COMPRA");
    // With cached updates a Post or Delete touches just the local cache. The rows reach the
    // database because AfterPost and AfterDelete below both run Q_Ordem_Compra_EntregueGravaCache;
    // without those two bindings a change would stay on the screen and be lost on reopening.
    Q_Ordem_Compra_Entregue->SetCachedUpdates(true);
    Q_Ordem_Compra_Entregue->SetUpdateObject(Upd_Ordem_Compra_Entregue);
    Q_Ordem_Compra_Entregue->AfterOpen = rtl::Bind(this, &Self::Q_Ordem_Compra_EntregueAfterOpen);
    Q_Ordem_Compra_Entregue->AfterInsert = rtl::Bind(this, &Self::Q_Ordem_Compra_EntregueAfterInsert);
    Q_Ordem_Compra_Entregue->BeforePost = rtl::Bind(this, &Self::Q_Ordem_Compra_EntregueBeforePost);
    Q_Ordem_Compra_Entregue->AfterPost = rtl::Bind(this, &Self::Q_Ordem_Compra_EntregueGravaCache);
    Q_Ordem_Compra_Entregue->AfterDelete = rtl::Bind(this, &Self::Q_Ordem_Compra_EntregueGravaCache);
    Statement(Q_ItensOrdemCompra, kItensOrdem);
    // The visibility of the history button depends on the current item and the note's links, so it
    // is worked out again whenever this list moves, which includes its opening with rows.
    Q_ItensOrdemCompra->AfterScroll = [this](db::TDataSet&) { atualizaBotaoHistoricoOC(); };
    // cattle-order links
    Statement(qryOrdCompAnimais, kGado);
    updOrdCompAnimais = Make<db::TUpdateSQL>(this, "updOrdCompAnimais");
    updOrdCompAnimais->InsertSQL().SetText(
        "INSERT /*PRG #1754*/ INTO KORVA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO (ID_NOTA_ENTRADA_ORD_COMP_GADO,"
        " SEQUENCIAL_NOTA_ENTRADA, ID_ORDEM_COMPRA_GADO) VALUES (:ID_NOTA_ENTRADA_ORD_COMP_GADO,"
        " :SEQUENCIAL_NOTA_ENTRADA, :ID_ORDEM_COMPRA_GADO)");
    // Unlike the purchase-order link, this one has a key of its own, so changing the cattle order
    // leaves the WHERE column untouched.
    updOrdCompAnimais->ModifySQL().SetText(
        "UPDATE /*PRG #1754*/ KORVA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO SET ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"
        " WHERE ID_NOTA_ENTRADA_ORD_COMP_GADO = :OLD_ID_NOTA_ENTRADA_ORD_COMP_GADO");
    updOrdCompAnimais->DeleteSQL().SetText(
        "DELETE /*PRG #1754*/ FROM KORVA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO"
        " WHERE ID_NOTA_ENTRADA_ORD_COMP_GADO = :OLD_ID_NOTA_ENTRADA_ORD_COMP_GADO");
    // The cache of this query has no AfterPost or AfterDelete handler to apply it.
    // btnAdicionaOcClick and btnExcluiOcClick call GravaTransacao themselves, and new code that
    // changes these rows has to do the same.
    qryOrdCompAnimais->SetCachedUpdates(true);
    qryOrdCompAnimais->SetUpdateObject(updOrdCompAnimais);
    qryOrdCompAnimais->AfterOpen = rtl::Bind(this, &Self::qryOrdCompAnimaisAfterOpen);
    qryOrdCompAnimais->AfterInsert = rtl::Bind(this, &Self::qryOrdCompAnimaisAfterInsert);
    // supply orders, tied by their own column
    Statement(Q_OrdemAbastecimento, kAbastecimento);
    Q_OrdemAbastecimento->AfterOpen = rtl::Bind(this, &Self::Q_OrdemAbastecimentoAfterOpen);

    // Takes the member pointer by reference and fills it in, so a data source is created, named
    // and connected to its query in one call. The query must exist already.
    auto fonte = [&](db::TDataSource*& ds, const char* nome, db::TQuery* q) {
        ds = Make<db::TDataSource>(this, nome);
        ds->SetDataSet(q);
    };
    fonte(DS_Ordem_Compra_Entregue, "DS_Ordem_Compra_Entregue", Q_Ordem_Compra_Entregue);
    fonte(DS_ItensOrdemCompra, "DS_ItensOrdemCompra", Q_ItensOrdemCompra);
    // Under each item, the order items of its material; the list follows the
    // current item (the item list collapses its rows before each scroll), so
    // every item offers its button and a click on it moves there first.
    view_ItensOrdemCompra = inbound_detalhe::ListaSomenteLeitura(
        this, grd_Itens, "view_ItensOrdemCompra", DS_ItensOrdemCompra,
        {{"Ano/OC", "ANO_NUMERO_ORDEM_COMPRA", 80, nullptr}, {"Ítem OC", "ID_ITEM_COMPRA", 60, nullptr},
         {"Material", "CODIGO_MATERIAL", 70, nullptr}, {"Nome", "NOME_MATERIAL", 200, nullptr},
         {"Qtd. Solicitada", "QUANTIDADE", 100, nullptr}, {"Qtd. Recebida", "QUANTIDADE_RECEBIDA", 100, nullptr},
         {"Und.", "CODIGO_UNIDADE_MEDIDA", 40, nullptr}, {"Vl. Unitário", "VALOR_UNITARIO", 90, nullptr},
         {"Frete", "FRETE", 80, nullptr}, {"Impostos", "VALOR_IMPOSTOS", 80, nullptr},
         {"Desconto", "DESCONTO_VALOR", 80, nullptr}, {"Acréscimo", "ACRESCIMO_VALOR", 80, nullptr},
         {"Total", "VALOR_TOTAL", 90, nullptr}},
        grd_Itens->Levels(0));
    // Both levels are matched on the material. The detail query holds the order items of a single
    // material at a time, that of the current item, which AbreItensOrdemCompra loads.
    view_ItensOrdemCompra->DataController.MasterKeyFieldNames = "CODIGO_MATERIAL";
    view_ItensOrdemCompra->DataController.DetailKeyFieldNames = "CODIGO_MATERIAL";
    view_ItensEntrada->OptionsView.ExpandButtonsForEmptyDetails = true;
    // Collapsing hides the button without a query. It comes back the next time
    // atualizaBotaoHistoricoOC runs and finds an order item for the material.
    view_ItensEntrada->DataController.OnDetailCollapsed = [this](vcl::TcxGridDBDataController*, int) {
        b_Historico_OC->SetVisible(false);
    };
    fonte(DS_OrdCompAnimais, "DS_OrdCompAnimais", qryOrdCompAnimais);
    fonte(DS_OrdemAbastecimento, "DS_OrdemAbastecimento", Q_OrdemAbastecimento);
    // The sizes fit together with those set below: buttons start at 16 and are 24 high, ending at
    // 40; the list starts at 44 and is 80 high, ending at 124, inside a group of height 130.
    // Changing one of them means checking the others.
    auto lista = [&](TDBGrid*& g, TWinControl* pai, const char* nome, db::TDataSource* ds) {
        g = Make<TDBGrid>(this, pai, nome).Bounds(4, 44, 370, 80);
        g->SetDataSource(ds);
        g->ReadOnly = true;
    };
    lista(view_OC, GroupBox1, "view_OC", DS_Ordem_Compra_Entregue);
    Colunas(view_OC, {{"Ano", "ANO_ORDEM_COMPRA", 40}, {"Número", "NUMERO_ORDEM_COMPRA", 60},
                      {"Conta Contábil", "CODIGO_EMPENHO", 96}, {"Prazo Pagamento", "PRAZO_PAGAMENTO", 120}});
    lista(view_OrdCompAnimais, groupOrdemCompraAnimais, "view_OrdCompAnimais", DS_OrdCompAnimais);
    // A farm's name and a value in the ten thousands show whole, every
    // column inside the list.
    Colunas(view_OrdCompAnimais, {{"Núumero", "ID_ORDEM_COMPRA_GADO", 60}, {"Pecuarista", "PECUARISTA", 90},
                                  {"Propriedade", "PROPRIEDADE", 118}, {"Valor Total", "VALOR_TOTAL", 80}});
    auto botao = [&](TWinControl* pai, const char* nome, const char* texto) {
        return Make<TSpeedButton>(this, pai, nome).Caption(texto).Size(90, 24).Get();
    };
    btnAdicionaOrdemAbastecimento = botao(gbOrdemAbastecimento, "btnAdicionaOrdemAbastecimento", "Adiciona");
    btnExcluiOrdemAbastecimento = botao(gbOrdemAbastecimento, "btnExcluiOrdemAbastecimento", "Exclui");
    // The add button is 90 wide, so the delete button beside it starts at 94.
    btnExcluiOrdemAbastecimento->Left = 94;
    btnExcluiOc->Left = 94;
    lista(view_OrdemAbastecimento, gbOrdemAbastecimento, "view_OrdemAbastecimento", DS_OrdemAbastecimento);
    Colunas(view_OrdemAbastecimento, {{"Abastecimento", "CODIGO_ORDEM_ABASTECIMENTO", 100},
                                      {"Viagem", "ID_CTE_VIAGEM", 80}, {"Data Emissão", "DATA_EMISSAO", 90}});
    b_Historico_OC = botao(Panel7, "b_Historico_OC", "Histórico OC");
    for (TWinControl* g : {static_cast<TWinControl*>(GroupBox1), static_cast<TWinControl*>(groupOrdemCompraAnimais),
                           static_cast<TWinControl*>(gbOrdemAbastecimento)})
        g->Height = 130;
    // the buttons sit under the group's caption, the list under them
    for (TControl* c : {static_cast<TControl*>(b_add_ordem), static_cast<TControl*>(b_exclui_ordem),
                        static_cast<TControl*>(btnAdicionaOc), static_cast<TControl*>(btnExcluiOc),
                        static_cast<TControl*>(btnAdicionaOrdemAbastecimento),
                        static_cast<TControl*>(btnExcluiOrdemAbastecimento)})
        c->Top = 16;
    // Stays hidden until atualizaBotaoHistoricoOC confirms that the current item's material is on
    // one of the note's orders.
    b_Historico_OC->SetVisible(false);

    // the lists' menus: the order list uses the screen's own list menu
    view_OC->PopupMenu = PopupMenu2;
    // Hidden and disabled because this list's menu offers adding and deleting links, with no
    // handler bound here for changing one.
    Modifica1->SetVisible(false);
    Modifica1->SetEnabled(false);
    // The menu entries call the button handlers directly, without passing through the button. That
    // is why each handler begins by testing its own button's Enabled: otherwise the menu or its
    // shortcut would still work while the button is disabled.
    Adiciona1->OnClick = rtl::Bind(this, &Self::b_add_ordemClick);
    Exclui1->OnClick = rtl::Bind(this, &Self::b_exclui_ordemClick);
    PopupMenu15 = Make<TPopupMenu>(this, "PopupMenu15");
    MenuItemOcAdiciona = Make<TMenuItem>(this, PopupMenu15, "MenuItemOcAdiciona").Caption("Adiciona").ShortCut("Ins");
    MenuItemOcModifica = Make<TMenuItem>(this, PopupMenu15, "MenuItemOcModifica").Caption("Modifica");
    MenuItemOcExclui = Make<TMenuItem>(this, PopupMenu15, "MenuItemOcExclui").Caption("Exclui").ShortCut("Ctrl+Del");
    MenuItemOcModifica->SetVisible(false);
    MenuItemOcModifica->SetEnabled(false);
    MenuItemOcAdiciona->OnClick = rtl::Bind(this, &Self::btnAdicionaOcClick);
    MenuItemOcExclui->OnClick = rtl::Bind(this, &Self::btnExcluiOcClick);
    view_OrdCompAnimais->PopupMenu = PopupMenu15;
    PopupMenu12 = Make<TPopupMenu>(this, "PopupMenu12");
    MenuItem14 = Make<TMenuItem>(this, PopupMenu12, "MenuItem14").Caption("Adiciona").ShortCut("Ins");
    MenuItem15 = Make<TMenuItem>(this, PopupMenu12, "MenuItem15").Caption("Exclui").ShortCut("Ctrl+Del");
    MenuItem14->OnClick = rtl::Bind(this, &Self::btnAdicionaOrdemAbastecimentoClick);
    // Goes through the button's Click instead of the handler, so this entry follows whatever
    // handler the button has at that moment.
    MenuItem15->OnClick = [this](rtl::TObject*) { btnExcluiOrdemAbastecimento->Click(); };
    view_OrdemAbastecimento->PopupMenu = PopupMenu12;

    // The four handlers are held in members and the buttons take them from there, so the binding
    // stays at hand apart from the button's current OnClick. The menu entries above have bindings
    // of their own and do not follow a change to these members.
    cliqueAddOrdem_ = rtl::Bind(this, &Self::b_add_ordemClick);
    cliqueExcluiOrdem_ = rtl::Bind(this, &Self::b_exclui_ordemClick);
    cliqueAddOc_ = rtl::Bind(this, &Self::btnAdicionaOcClick);
    cliqueExcluiOc_ = rtl::Bind(this, &Self::btnExcluiOcClick);
    b_add_ordem->OnClick = cliqueAddOrdem_;
    b_exclui_ordem->OnClick = cliqueExcluiOrdem_;
    btnAdicionaOc->OnClick = cliqueAddOc_;
    btnExcluiOc->OnClick = cliqueExcluiOc_;
    btnAdicionaOrdemAbastecimento->OnClick = rtl::Bind(this, &Self::btnAdicionaOrdemAbastecimentoClick);
    btnExcluiOrdemAbastecimento->OnClick = rtl::Bind(this, &Self::btnExcluiOrdemAbastecimentoClick);
    b_Historico_OC->OnClick = rtl::Bind(this, &Self::b_Historico_OCClick);

    // Created once with the screen and used again for each link added or deleted. b_add_ordemClick
    // and b_exclui_ordemClick use the pointer without testing it, so ConfiguraOrdens has to run
    // before either can be clicked.
    F_Nota_Entrada_Detalhe_Ordem_Novo = vcl::CreateForm<TF_Nota_Entrada_Detalhe_Ordem_Novo>(this, this);
}

// ---- the supplier group ---------------------------------------------------------------------

std::string TF_Nota_Entrada_Detalhe_Novo::CondicaoGrupoFornecedor(const char* coluna) {
    // Matches the whole group from any member's number. Take head office A with branches B and C,
    // whose CGC_MATRIZ is A. Key A finds A by CGC, and B and C by CGC_MATRIZ. Key B finds B by
    // CGC, B and C through B's head office, and A by the last condition. The parameter appears
    // several times under one name, CHAVE_GRUPO. The column is pasted in as text, so it must be a
    // valid column of the outer query.
    return std::string(coluna) +
           " IN (SELECT F.CODIGO_FORNECEDOR FROM KORVA_MAT.FORNECEDOR F"
           " WHERE F.CGC = :CHAVE_GRUPO OR F.CGC_MATRIZ = :CHAVE_GRUPO"
           "    OR F.CGC_MATRIZ IN (SELECT F2.CGC_MATRIZ FROM KORVA_MAT.FORNECEDOR F2 WHERE F2.CGC = :CHAVE_GRUPO)"
           "    OR F.CGC IN (SELECT F2.CGC_MATRIZ FROM KORVA_MAT.FORNECEDOR F2 WHERE F2.CGC = :CHAVE_GRUPO))";
}

// Gives the value for CHAVE_GRUPO: the head office's number when the note has one, else the
// supplier's own. A head-office field holding just blanks counts as empty because it is trimmed
// before the test.
std::string TF_Nota_Entrada_Detalhe_Novo::ChaveGrupoFornecedor() {
    db::TQuery& n = Nota();
    const std::string matriz = rtl::Trim(n.FieldByName("CGC_MATRIZ").AsString());
    return matriz.empty() ? n.FieldByName("CGC_FORNECEDOR").AsString() : matriz;
}

// Decides by the note's entry category whether an order's emission date must be checked against
// the note's. Without a MainTable the question is asked with a null category.
bool TF_Nota_Entrada_Detalhe_Novo::validar_emissao_compra() {
    return inbound_detail::ValidaEmissaoCompra(MainTable ? MainTable->FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value()
                                                         : rtl::Variant());
}

// ---- purchase orders ------------------------------------------------------------------------

namespace {

// PERMITE_VARIAS_ORDENS_COMPRA of the workspace's parameters set to 0.
bool UmaOrdemSo() {
    // Several orders are the default: a missing workspace, a missing parameter query, no parameter
    // row or a null value all return false. The restriction applies when the parameter is
    // explicitly 0.
    TF_Nota_Entrada_Novo* ws = F_Nota_Entrada_Novo;
    db::TQuery* p = ws ? ws->Q_NotaEntradaParametro : nullptr;
    if (!p || !Tem(p)) return false;
    db::TField& f = p->FieldByName("PERMITE_VARIAS_ORDENS_COMPRA");
    return !f.IsNull() && f.AsInteger() == 0;
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::b_add_ordemClick(rtl::TObject*) {
    if (!b_add_ordem->Enabled()) return;
    db::TQuery& n = Nota();
    // Used just for the count of existing items. A note not saved yet has no number and can have
    // no items in the database, so the question is skipped. After the save the number is read from
    // the field again, as this copy may still be empty.
    const rtl::Variant chave = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    // 1
    if (!chave.IsNullOrEmpty()) {
        Consulta i;
        i.Linha("SELECT /*PRG #1754*/ COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA");
        i.ParamByName("NOTA").SetValue(chave);
        i.Open();
        if (i.Fields(0).AsInteger() > 0 &&
            vcl::MessageDlg("Atencão! Existem itens lançados na Nota de Entrada. Confirmar a Operação ?",
                            vcl::mtConfirmation, vcl::mbYesNo) != vcl::mrYes)
            return;
    }
    // 2
    if (!NotaEditando()) n.Edit();
    // The note is saved first because the link row refers to it by number. The edit state is asked
    // for before the save and again after it, since the save may end it and later steps write to
    // the note's fields.
    Grava();
    if (!NotaEditando()) n.Edit();
    // 3
    if (UmaOrdemSo() && Tem(Q_Ordem_Compra_Entregue)) Recusa(kVariasOrdens, vcl::mtError, nullptr);
    // 4
    Reabre(Q_Ordem_Compra_Entregue, n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    // Receives the link query just reopened for the saved note. A row inserted there gets the
    // note's number from the AfterInsert handler and has its order number resolved by the
    // BeforePost handler.
    F_Nota_Entrada_Detalhe_Ordem_Novo->NovoRegistro(Q_Ordem_Compra_Entregue);
    // 5
    PesoNota();
    // Calls the exit handlers as if the user had left the fields, so that what normally follows
    // typing also follows values brought in by the order. DBEdit29 is reached through its event
    // property and may have no handler, hence the test.
    DBEdit7Exit(DBEdit7);
    if (DBEdit29->OnExit) DBEdit29->OnExit(DBEdit29);
    if (!NotaEditando()) n.Edit();
    // A second save, because the steps above may have changed the header after the first one. The
    // note is then left in edit state for the user to continue.
    Grava();
    if (!NotaEditando()) n.Edit();
    atualizaBotaoHistoricoOC();
}

void TF_Nota_Entrada_Detalhe_Novo::b_exclui_ordemClick(rtl::TObject*) {
    // Without a link row there is nothing to hand to the dialog.
    if (!b_exclui_ordem->Enabled() || !Tem(Q_Ordem_Compra_Entregue)) return;
    F_Nota_Entrada_Detalhe_Ordem_Novo->ExcluiRegistro(Q_Ordem_Compra_Entregue);
    // The deleted link may have been the one that contained the current item's material, so the
    // history button is checked again.
    atualizaBotaoHistoricoOC();
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Ordem_Compra_EntregueAfterOpen(db::TDataSet&) {
    // Set in AfterOpen so that the format is applied again each time Reabre opens the query.
    FormataCampo(Q_Ordem_Compra_Entregue, "VALOR_TOTAL", "###,###,##0.00");
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Ordem_Compra_EntregueAfterInsert(db::TDataSet& d) {
    // Ties the new row to the current note, so the dialog has to supply just the order's number.
    // The note must already be saved, or the link would carry an empty key.
    d.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Ordem_Compra_EntregueBeforePost(db::TDataSet& d) {
    db::TQuery& n = Nota();
    const rtl::Variant chave = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    // NUMERO_ORDEM is the document number the user types; it is not the key. The steps below turn
    // it into ANO_ORDEM_COMPRA and NUMERO_ORDEM_COMPRA, which are what is stored. A null number
    // ends in rtl::Abort, which stops the post without a message.
    db::TField& numero = d.FieldByName("NUMERO_ORDEM");
    // 1: another link of the note already in the database (the row's own
    // stored link does not count when it is changed)
    if (UmaOrdemSo() && !numero.IsNull()) {
        // Counts in the database and not in the list, since the list already holds the row being
        // posted. With one stored link, inserting a second finds 1 and is refused. Changing that
        // single link from order 10 to 15 leaves out the stored 10, finds 0 and passes.
        Consulta v;
        v.Linha("SELECT /*PRG #1754*/ COUNT(*) FROM KORVA_MAT.V_ORDEM_COMPRA_ENTREGUE OC")
            .Linha(" WHERE OC.SEQUENCIAL_NOTA_ENTRADA = :NOTA");
        if (d.State() == db::dsEdit)
            v.Linha("   AND NOT (OC.ANO_ORDEM_COMPRA = :ANO AND OC.NUMERO_ORDEM_COMPRA = :ORDEM)");
        v.ParamByName("NOTA").SetValue(chave);
        // Repeats the state test above because ANO and ORDEM exist as parameters only when their
        // clause was added. OldValue is used since the row may already hold another order.
        if (d.State() == db::dsEdit) {
            v.ParamByName("ANO").SetValue(d.FieldByName("ANO_ORDEM_COMPRA").OldValue());
            v.ParamByName("ORDEM").SetValue(d.FieldByName("NUMERO_ORDEM_COMPRA").OldValue());
        }
        v.Open();
        if (v.Fields(0).AsInteger() > 0) Recusa(kVariasOrdens, vcl::mtError, nullptr);
    }
    // 2
    if (numero.IsNull()) rtl::Abort();
    // 3
    Consulta o;
    // Finds the order by its document number, ignoring blanks at both ends, within the supplier
    // group. If the number exists in more than one order, the first by year and number is taken:
    // 77 in 2023 and 2024 gives the 2023 order. Whether the order is still open is not tested
    // here; that condition belongs to SqlPesquisaOrdens and SqlOrdemDigitada.
    o.Linha(std::string("SELECT /*PRG #1754*/ O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA, O.CODIGO_EMPENHO, O.DATA_EMISSAO, ") +
            kPrazo + " PRAZO_PAGAMENTO")
        .Linha("  FROM KORVA_MAT.ORDEM_COMPRA O")
        .Linha(kJuntaCotacao)
        .Linha(" WHERE RTRIM(LTRIM(O.NUMERO_ORDEM)) = RTRIM(LTRIM(:NUMERO_ORDEM))")
        .Linha("   AND " + CondicaoGrupoFornecedor("O.CODIGO_FORNECEDOR"))
        .Linha(" ORDER BY O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA");
    o.ParamByName("NUMERO_ORDEM").SetAsString(numero.AsString());
    o.ParamByName("CHAVE_GRUPO").SetAsString(ChaveGrupoFornecedor());
    o.Open();
    // The steps after this read the query's first row, so they depend on Recusa leaving the method
    // by an exception.
    if (o.IsEmpty()) Recusa("Ordem compra inexistente ou não pertence ao mesmo fornecedor da nota !", vcl::mtError, nullptr);
    // 4
    for (const char* c : {"NUMERO_ORDEM_COMPRA", "ANO_ORDEM_COMPRA", "CODIGO_EMPENHO", "PRAZO_PAGAMENTO"})
        d.FieldByName(c).SetValue(o.FieldByName(c).Value());
    // 5
    db::TField& emissaoNota = n.FieldByName("DATA_EMISSAO");
    db::TField& emissaoOrdem = o.FieldByName("DATA_EMISSAO");
    // Compares whole days, since Trunc drops the time: an order issued on the 10th at 15:00 is
    // accepted for a note of the 10th at 08:00, while one of the 11th is refused. If either date
    // is null, or the category does not ask for the check, the link passes. Raising here stops the
    // post, so nothing reaches the cache.
    if (validar_emissao_compra() && !emissaoOrdem.IsNull() && !emissaoNota.IsNull() &&
        rtl::Trunc(emissaoOrdem.AsDateTime()) > rtl::Trunc(emissaoNota.AsDateTime()))
        Recusa("A emissão da ordem compra (" + rtl::DateToStr(emissaoOrdem.AsDateTime()) +
                   ") não pode ser maior que a emissão da nota (" + rtl::DateToStr(emissaoNota.AsDateTime()) + ") !",
               vcl::mtError, nullptr);
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Ordem_Compra_EntregueGravaCache(db::TDataSet&) {
    // The row has already been posted or deleted in the cache when this runs, so the third
    // argument is false, unlike the call in btnExcluiOcClick. The callback lets GravaTransacao
    // discard the cached change, so that a failed one need not remain in the list.
    foundation_detail::GravaTransacao(Q_Ordem_Compra_Entregue, nullptr, false,
                                      [this] { Q_Ordem_Compra_Entregue->CancelUpdates(); });
}

void TF_Nota_Entrada_Detalhe_Novo::GeraItensDaOrdem(const rtl::Variant& nota, const rtl::Variant& ano,
                                                     const rtl::Variant& ordem) {
    // Taken before the call so that the catch block can undo a transaction still open on the
    // links' database. The handler rethrows after the rollback, so the caller still learns that
    // the items were not generated.
    db::TDatabase* banco = Q_Ordem_Compra_Entregue->Database();
    try {
        // The placeholders are in lower case and the parameters are bound in upper case, so this
        // relies on names being matched without regard to case. Executa commits on success, so the
        // generated items cannot be undone by a later rollback.
        Executa("korva_mat.pkg_item_entrada.gera_item_entrada(:sequencial_nota, :ano, :ordem);",
                {{"SEQUENCIAL_NOTA", nota}, {"ANO", ano}, {"ORDEM", ordem}});
    } catch (...) {
        if (banco && banco->InTransaction()) banco->Rollback();
        throw;
    }
}

void TF_Nota_Entrada_Detalhe_Novo::atualizaDados() {
    // With no linked order the note's values are left as they are, instead of being overwritten
    // with zeros.
    if (!Tem(Q_Ordem_Compra_Entregue)) return;
    double total = 0, servico = 0, ipi = 0, desconto = 0, acrescimo = 0;
    Consulta o;
    // Splits each order's items into products and services. The NVL on TIPO_MATERIAL matters: a
    // null compared with 'S' is neither true nor false, and the item would be missing from both
    // sums. Items of 100 with no type and 50 of type 'S' give VALOR_TOTAL 100 and VALOR_SERVICO
    // 50. The discount counts when the company's CONSIDERA_DESC_OC_NE is 1; a null or absent
    // parameter gives 0.
    o.Linha("SELECT /*PRG #1754*/ DECODE(NVL(P.CONSIDERA_DESC_OC_NE, 0), 1, NVL(N.VALOR_DESCONTOS, 0), 0) DESCONTO,")
        .Linha("       NVL(N.IPI, 0) VALOR_IPI, NVL(N.VALOR_ACRESCIMOS, 0) ACRESCIMO,")
        .Linha("       (SELECT NVL(SUM(I.VALOR_TOTAL), 0) FROM KORVA_MAT.ITEM_COMPRA I, KORVA_MAT.MATERIAL M")
        .Linha("         WHERE I.ANO_ORDEM_COMPRA = N.ANO_ORDEM_COMPRA AND I.NUMERO_ORDEM_COMPRA = N.NUMERO_ORDEM_COMPRA")
        .Linha("           AND M.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND NVL(M.TIPO_MATERIAL, ' ') <> 'S') VALOR_TOTAL,")
        .Linha("       (SELECT NVL(SUM(I.VALOR_TOTAL), 0) FROM KORVA_MAT.ITEM_COMPRA I, KORVA_MAT.MATERIAL M")
        .Linha("         WHERE I.ANO_ORDEM_COMPRA = N.ANO_ORDEM_COMPRA AND I.NUMERO_ORDEM_COMPRA = N.NUMERO_ORDEM_COMPRA")
        .Linha("           AND M.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND M.TIPO_MATERIAL = 'S') VALOR_SERVICO")
        .Linha("  FROM KORVA_MAT.ORDEM_COMPRA N")
        .Linha("  LEFT JOIN KORVA_MAT.PARAMETRO_MATERIAIS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA")
        .Linha(" WHERE N.ANO_ORDEM_COMPRA = :ANO AND N.NUMERO_ORDEM_COMPRA = :ORDEM");
    db::TQuery& l = *Q_Ordem_Compra_Entregue;
    // Walks the link list itself, so its cursor ends on the last row. The totals query is closed
    // on each turn so that the new year and number take effect when it opens again.
    for (l.First(); !l.Eof(); l.Next()) {
        o.Close();
        o.ParamByName("ANO").SetValue(l.FieldByName("ANO_ORDEM_COMPRA").Value());
        o.ParamByName("ORDEM").SetValue(l.FieldByName("NUMERO_ORDEM_COMPRA").Value());
        o.Open();
        // A link whose order is not found adds nothing, and the remaining orders are still summed.
        if (o.IsEmpty()) continue;
        total += Num(o, "VALOR_TOTAL");
        servico += Num(o, "VALOR_SERVICO");
        ipi += Num(o, "VALOR_IPI");
        desconto += Num(o, "DESCONTO");
        acrescimo += Num(o, "ACRESCIMO");
    }
    db::TQuery& n = Nota();
    if (!NotaEditando()) n.Edit();
    // The totals replace the header's values and are not added to them, so running this again over
    // the same links gives the same figures.
    n.FieldByName("TOTAL_PRODUTOS").SetValue(total);
    n.FieldByName("VALOR_SERVICO").SetValue(servico);
    n.FieldByName("VALOR_IPI").SetValue(ipi);
    // Reads the amounts back from the note's fields, so the decision rests on what the fields hold
    // after the assignment and not on the running sums.
    const bool produtos = Centavos(Num(n, "TOTAL_PRODUTOS")) > 0, servicos = Centavos(Num(n, "VALOR_SERVICO")) > 0;
    if ((Centavos(desconto) > 0 && produtos) || servicos) {
        // The value must be in the field before DBEdit8Exit is called, because that handler stands
        // in for the user leaving the edit after typing it. The surcharge below follows the same
        // order with DBEdit9Exit.
        n.FieldByName("DESCONTOS").SetValue(desconto);
        DBEdit8Exit(DBEdit8);
    }
    if ((Centavos(acrescimo) > 0 && produtos) || servicos) {
        n.FieldByName("DESPESAS_ACESSORIAS").SetValue(acrescimo);
        DBEdit9Exit(DBEdit9);
    }
}

// ---- an item's purchase-order history -------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::atualizaBotaoHistoricoOC() {
    // ConfiguraOrdens binds this method to the scrolling of Q_ItensOrdemCompra before it creates
    // the button, so a call can come while the button does not exist.
    if (!b_Historico_OC) return;
    bool mostra = false;
    if (Tem(Q_Ordem_Compra_Entregue) && Tem(Q_Item_Entrada)) {
        Consulta c;
        // Asks the database directly and does not look at Q_ItensOrdemCompra, so the answer does
        // not depend on whether the detail list is open or which item it was last loaded for.
        c.Linha("SELECT /*PRG #1754*/ COUNT(*) FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE OE, KORVA_MAT.ITEM_COMPRA I")
            .Linha(" WHERE OE.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND I.ANO_ORDEM_COMPRA = OE.ANO_ORDEM_COMPRA")
            .Linha("   AND I.NUMERO_ORDEM_COMPRA = OE.NUMERO_ORDEM_COMPRA AND I.CODIGO_MATERIAL = :MATERIAL");
        c.ParamByName("NOTA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
        c.ParamByName("MATERIAL").SetAsString(Q_Item_Entrada->FieldByName("CODIGO_MATERIAL").AsString());
        c.Open();
        mostra = c.Fields(0).AsInteger() > 0;
    }
    b_Historico_OC->SetVisible(mostra);
}

// The order items of the current item's material: the item grid's detail
// level shows them and the history starts from them.
void TF_Nota_Entrada_Detalhe_Novo::AbreItensOrdemCompra() {
    // Closing the list, and not just returning, keeps the order items of a previous item from
    // staying under a note that has no current item.
    if (!MainTable || !Tem(Q_Item_Entrada)) {
        Q_ItensOrdemCompra->Close();
        return;
    }
    // The material is half of the filter, so the list has to be loaded again when the current item
    // changes, not just when the note does.
    Reabre(Q_ItensOrdemCompra, {{"SEQUENCIAL_NOTA_ENTRADA", Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()},
                                {"CODIGO_MATERIAL", Q_Item_Entrada->FieldByName("CODIGO_MATERIAL").Value()}});
    for (const char* c : {"VALOR_UNITARIO", "FRETE", "VALOR_IMPOSTOS", "DESCONTO_VALOR", "ACRESCIMO_VALOR", "VALOR_TOTAL"})
        FormataCampo(Q_ItensOrdemCompra, c, "#,###,###,##0.00");
    for (const char* c : {"QUANTIDADE", "QUANTIDADE_RECEBIDA", "QUANTIDADE_SALDO"})
        FormataCampo(Q_ItensOrdemCompra, c, "#,###,###,##0.0000 UN");
}

void TF_Nota_Entrada_Detalhe_Novo::b_Historico_OCClick(rtl::TObject*) {
    if (!Tem(Q_Item_Entrada)) return;
    // Loads the list again instead of trusting what is open, so that the history starts from the
    // material of the current item. If none of the note's orders has that material, nothing is
    // shown.
    AbreItensOrdemCompra();
    if (!Tem(Q_ItensOrdemCompra)) return;
    Q_ItensOrdemCompra->First();
    // The holder frees the form when the method ends, including by an exception. The form works on
    // DS_ItensOrdemCompra, which belongs to this screen and outlives it.
    rtl::TFreeOnExit<TF_Nota_Entrada_Detalhe_OC_Novo> historico(
        vcl::CreateForm<TF_Nota_Entrada_Detalhe_OC_Novo>(this, DS_ItensOrdemCompra));
    // Starts from the first order item, which by the query's order is the one with the lowest
    // year, then number, then item.
    historico->Mostra(Q_ItensOrdemCompra->FieldByName("ANO_ORDEM_COMPRA").Value(),
                      Q_ItensOrdemCompra->FieldByName("NUMERO_ORDEM_COMPRA").Value(),
                      Q_ItensOrdemCompra->FieldByName("CODIGO_MATERIAL").Value(),
                      Q_ItensOrdemCompra->FieldByName("CODIGO_DESCRICAO_MATERIAL").AsString());
}

// ---- cattle purchase orders -----------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::qryOrdCompAnimaisAfterOpen(db::TDataSet&) {
    FormataCampo(qryOrdCompAnimais, "VALOR_TOTAL", "###,###,##0.00");
}

void TF_Nota_Entrada_Detalhe_Novo::qryOrdCompAnimaisAfterInsert(db::TDataSet& d) {
    // InsertSQL writes this key explicitly, so it has to be filled before the row is applied. A
    // number taken for a row that is then cancelled is not used again, so gaps in the keys are
    // normal.
    d.FieldByName("ID_NOTA_ENTRADA_ORD_COMP_GADO")
        .SetValue(U_KORVA::RetornaSequencia("KORVA_MAT.SQ_NOTA_ENTRADA_ORD_COMP_GADO"));
    d.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
}

void TF_Nota_Entrada_Detalhe_Novo::btnAdicionaOcClick(rtl::TObject*) {
    if (!btnAdicionaOc->Enabled()) return;
    db::TQuery& n = Nota();
    // The header check that demands a cattle order must not stop the save
    // that comes before the first one.
    valida_ordem_compra_animais = false;
    // The flag has to return to true on both ways out. Without the catch, a refused save would
    // leave the cattle-order check off for later saves of the note.
    try {
        if (!NotaEditando()) n.Edit();
        Grava();
        if (!NotaEditando()) n.Edit();
    } catch (...) {
        valida_ordem_compra_animais = true;
        throw;
    }
    valida_ordem_compra_animais = true;
    FocaPrimeiro({view_OrdCompAnimais});
    // Read after the save, when a new note has its number.
    const rtl::Variant chave = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    // Offers orders with a value above zero that are not yet on this note; an order on another
    // note is still listed. The lookup receives finished text without parameters, so the note's
    // number goes in through Numero.
    const rtl::Variant escolha = Pesquisa5(
        "SELECT /*PRG #1754*/ O.ID_ORDEM_COMPRA_GADO \"Número\", TO_CHAR(O.VALOR_TOTAL, 'FM999G999G999D90') \"Valor\","
        " P.ID_PECUARISTA \"Código\", E.NOME \"Pecuarista\", PR.DESCRICAO \"Propriedade\""
        "  FROM KORVA_PEC.ORDEM_COMPRA_GADO O"
        "  LEFT JOIN KORVA_PEC.PECUARISTA P ON P.ID_PECUARISTA = O.ID_PECUARISTA"
        "  LEFT JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE"
        "  LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL"
        " WHERE NVL(O.VALOR_TOTAL, 0) > 0"
        "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO L"
        "                    WHERE L.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO"
        "                      AND L.SEQUENCIAL_NOTA_ENTRADA = " + Numero(chave) + ")"
        " ORDER BY O.DATA_EMISSAO DESC",
        1, 4, 1);
    // Giving up the lookup adds no link, but the note has already been saved by then.
    if (escolha.IsNullOrEmpty()) return;
    Reabre(qryOrdCompAnimais, chave);
    // Insert fires qryOrdCompAnimaisAfterInsert, which fills the link's key and the note's number,
    // so just the chosen order is missing. The query was reopened right before, so the row joins
    // the list of the right note.
    qryOrdCompAnimais->Insert();
    qryOrdCompAnimais->FieldByName("ID_ORDEM_COMPRA_GADO").SetValue(escolha);
    foundation_detail::GravaTransacao(qryOrdCompAnimais, nullptr, false, [this] { qryOrdCompAnimais->CancelUpdates(); });
    // The new row has no rancher, farm or value, since those come from the joins; reading the list
    // again brings them in.
    Reabre(qryOrdCompAnimais, chave);
}

void TF_Nota_Entrada_Detalhe_Novo::btnExcluiOcClick(rtl::TObject*) {
    if (!btnExcluiOc->Enabled() || !Tem(qryOrdCompAnimais)) return;
    if (vcl::MessageDlg("Deseja excluir registro?", vcl::mtConfirmation, vcl::mbYesNo) != vcl::mrYes) return;
    // No Delete is called here: the third argument, true, is what sets this call apart from the
    // ones that save a row already changed by the caller.
    foundation_detail::GravaTransacao(qryOrdCompAnimais, nullptr, true, [this] { qryOrdCompAnimais->CancelUpdates(); });
}

// ---- supply orders --------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::Q_OrdemAbastecimentoAfterOpen(db::TDataSet&) {
    // Pads the code to five digits: 42 is shown as 00042, while a longer code such as 123456 is
    // shown whole.
    FormataCampo(Q_OrdemAbastecimento, "CODIGO_ORDEM_ABASTECIMENTO", "#00000");
}

void TF_Nota_Entrada_Detalhe_Novo::btnAdicionaOrdemAbastecimentoClick(rtl::TObject*) {
    if (!btnAdicionaOrdemAbastecimento->Enabled()) return;
    db::TQuery& n = Nota();
    FocaPrimeiro({view_OrdemAbastecimento});
    if (!NotaEditando()) n.Edit();
    // The note needs its number before an order can point to it, as the UPDATE below writes that
    // number into the supply order's row.
    Grava();
    if (!NotaEditando()) n.Edit();
    const rtl::Variant chave = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    // Free orders of the note's supplier: not cancelled, on no note.
    const std::string livres = " FROM KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO A, KORVA_FIS.CTE_VIAGEM V"
                               " WHERE V.ID_CTE_VIAGEM = A.ID_CTE_VIAGEM AND A.DATA_CANCELAMENTO IS NULL"
                               "   AND A.SEQUENCIAL_NOTA_ENTRADA IS NULL AND A.CODIGO_FORNECEDOR = " +
                               Numero(n.FieldByName("CODIGO_FORNECEDOR").Value());
    // The order's code comes first in the list and is the value used to find the row in the update
    // below. An empty answer means that the user gave up.
    const rtl::Variant escolha = Pesquisa5("SELECT /*PRG #1754*/ A.CODIGO_ORDEM_ABASTECIMENTO \"Abastecimento\","
                                           " A.ID_CTE_VIAGEM \"Viagem\", V.DATA_EMISSAO \"Data Emissão\"" +
                                               livres + " ORDER BY A.CODIGO_ORDEM_ABASTECIMENTO",
                                           1, 1, 1);
    if (escolha.IsNullOrEmpty()) return;
    // Repeats the conditions of the lookup because another user may have cancelled the order or
    // tied it to a note while the list was open. In that case no row matches, no error is raised,
    // and the reopened list simply does not show the order.
    Executa("UPDATE /*PRG #1754*/ KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO SET SEQUENCIAL_NOTA_ENTRADA = :NOTA"
            " WHERE CODIGO_ORDEM_ABASTECIMENTO = :CODIGO AND DATA_CANCELAMENTO IS NULL"
            "   AND SEQUENCIAL_NOTA_ENTRADA IS NULL AND CODIGO_FORNECEDOR = :FORNECEDOR;",
            {{"NOTA", chave}, {"CODIGO", escolha}, {"FORNECEDOR", n.FieldByName("CODIGO_FORNECEDOR").Value()}});
    Reabre(Q_OrdemAbastecimento, chave);
}

void TF_Nota_Entrada_Detalhe_Novo::btnExcluiOrdemAbastecimentoClick(rtl::TObject*) {
    if (!btnExcluiOrdemAbastecimento->Enabled() || !Tem(Q_OrdemAbastecimento)) return;
    if (vcl::MessageDlg("Deseja remover a Ordem de Abastecimento selecionada?", vcl::mtConfirmation, vcl::mbYesNo) !=
        vcl::mrYes)
        return;
    // The supply order is not deleted, just released: with the note's number set to null it meets
    // the lookup's conditions again and can be tied to another note. The row is found by its own
    // key, not by the order's code used when adding.
    Executa("UPDATE /*PRG #1754*/ KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO SET SEQUENCIAL_NOTA_ENTRADA = NULL"
            " WHERE ID_CTE_VIAGEM_ABASTECIMENTO = :ID;",
            {{"ID", Q_OrdemAbastecimento->FieldByName("ID_CTE_VIAGEM_ABASTECIMENTO").Value()}});
    Reabre(Q_OrdemAbastecimento, Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
}

// The lookup's and the dialog's columns over the open orders of the group.
std::string TF_Nota_Entrada_Detalhe_Novo::SqlPesquisaOrdens() const {
    // The mask begins with a comma and ends with the closing parenthesis, so each use below
    // completes a TO_CHAR that was opened before the amount. The caller binds EMISSAO, CHAVE_GRUPO
    // and CODIGO_EMPRESA.
    const std::string fator = kFator, mascara = ", '999G999G999G999D99')";
    // Atraso is the days past the expected delivery: 3 days ago gives 3, while a future or null
    // date gives 0. Vr.Pendente sums the open items: 100 ordered, 40 received at 2.50 with index 5
    // gives 60 * 2.50 * 5 = 750. An order on a note whose SITUACAO is not 'F', null included, is
    // hidden; once its notes are all 'F' it is offered again for the balance. A new plain column
    // must also go into the GROUP BY.
    return std::string("SELECT /*PRG #1754*/ SUBSTR(O.ANO_ORDEM_COMPRA || '/' || O.NUMERO_ORDEM_COMPRA, 1, 12) "
                       "\"Ordem Compra\", O.NUMERO_ORDEM \"Documento\", O.DATA_EMISSAO \"Data\","
                       " O.ID_INTEGRACAO \"Cód. NIMBI\", ") +
           kProcesso + " \"Processo Compra\", O.PREVISAO_ENTREGA \"Previsão Entrega\"," +
           " GREATEST(NVL(TRUNC(SYSDATE) - O.PREVISAO_ENTREGA, 0), 0) \"Atraso\"," +
           " TO_CHAR(O.VALOR_TOTAL * " + fator + mascara + " \"Valor\"," +
           " TO_CHAR(SUM((NVL(I.QUANTIDADE, 0) - NVL(I.QUANTIDADE_RECEBIDA, 0)) * NVL(I.VALOR_UNITARIO, 0) * " +
           fator + ")" + mascara + " \"Vr.Pendente\"," + " D.DESCRICAO \"Índice\", TO_CHAR(O.VALOR_TOTAL" + mascara +
           " \"Valor Índice\", " + kPrazo + " \"Prazo Pagamento\"" + OrdensAbertas() +
           "   AND O.CODIGO_EMPRESA = :CODIGO_EMPRESA"
           "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE OE, KORVA_MAT.NOTA_ENTRADA NE"
           "                    WHERE OE.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA"
           "                      AND OE.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA"
           "                      AND NE.SEQUENCIAL_NOTA_ENTRADA = OE.SEQUENCIAL_NOTA_ENTRADA"
           "                      AND NVL(NE.SITUACAO, ' ') <> 'F')"
           " GROUP BY O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA, O.NUMERO_ORDEM, O.DATA_EMISSAO, O.ID_INTEGRACAO,"
           "          P.ANO_PROCESSO_COMPRA, P.NUMERO_PROCESSO_COMPRA, O.PREVISAO_ENTREGA, O.VALOR_TOTAL,"
           "          O.CODIGO_INDICE, D.DESCRICAO, CP.DESCRICAO"
           " ORDER BY O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA";
}

std::string TF_Nota_Entrada_Detalhe_Novo::SqlOrdemDigitada() const {
    // DISTINCT folds the one row per open item that OrdensAbertas yields: an order with three open
    // items would otherwise come back three times. Unlike SqlPesquisaOrdens, it filters neither by
    // company nor by the order's presence on other notes. The caller binds NUMERO_ORDEM, EMISSAO
    // and CHAVE_GRUPO; more than one row means that the typed number belongs to several orders.
    return std::string("SELECT DISTINCT O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA, O.DATA_EMISSAO, ") + kProcesso +
           " PROCESSO_COMPRA, O.VALOR_TOTAL * " + kFator + " VALOR" + OrdensAbertas() +
           "   AND RTRIM(LTRIM(O.NUMERO_ORDEM)) = RTRIM(LTRIM(:NUMERO_ORDEM))"
           " ORDER BY O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA";
}
