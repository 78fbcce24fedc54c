/*
 * Splits the goods of one order among customers, one distribution per saved header, either by
 * quantity or by weight as the porPeso_ flag says. The screen finds the order, the customer
 * accepted through AceitaCliente and the distribution number, then loads header and items into
 * cached-update queries. Adding, changing or removing an item first calls Grava, then hands the
 * item query to the dialog in Detalhe, which edits that same record, and afterwards recomputes
 * what is left. Screen and dialog share sequencial_distribuicao, the key given to new items, and
 * quantidade, which must be set before the dialog opens for a new or changed item.
 */
#include "billing/detail/DistribuicaoDovozeda.h"

#include <cmath>
#include <optional>
#include <string>

#include "billing/U_Faturamento.h"
#include "billing/detail/Campos.h"
#include "billing/detail/Dialogos.h"
#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/NumEdit.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "oraemu/Decimal.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

namespace billing_detail {

// A customer is blocked while the latest row of its block history (the
// highest id of its latest date) is a block.
constexpr const char* kNaoBloqueado[] = {
    "   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE H",
    "                    WHERE H.CODIGO_CLIENTE = C.CODIGO_CLIENTE",
    "                      AND TIPO = 'B' ",
    "                      AND H.ID_HISTORICO_BLOQUEIO = (SELECT MAX(ID_HISTORICO_BLOQUEIO) FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE ",
    "                                                      WHERE CODIGO_CLIENTE = H.CODIGO_CLIENTE",
    "                                                        AND DATA = (SELECT MAX(DATA) FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE ",
    "                                                                     WHERE CODIGO_CLIENTE = H.CODIGO_CLIENTE)))",
};

// Joins the condition into one text for SQL built as a string. The space after each line keeps the
// last word of one line apart from the first word of the next. The text starts with AND and refers
// to C.CODIGO_CLIENTE, so it must follow an existing WHERE condition in a query that gives the
// customer table the alias C.
std::string ClienteNaoBloqueado() {
    std::string s;
    for (const char* l : kNaoBloqueado) s += std::string(l) + " ";
    return s;
}

// Same condition for a query built line by line, with the same need for the alias C and an earlier
// WHERE. The order of the calls matters: the lines go to the end of the text that q holds at that
// moment.
void AdicionaClienteNaoBloqueado(db::TQuery& q) {
    for (const char* l : kNaoBloqueado) q.SQL().Add(l);
}

// Writes a code held in a double as a whole number for use inside SQL text. Passing the double
// itself to to_string would give "1234.000000"; rounding first gives "1234", and a value such as
// 1233.9999999 also becomes "1234" instead of being cut to 1233.
std::string LiteralCodigo(double Valor) {
    return std::to_string(static_cast<long long>(std::llround(Valor)));
}

// Builds the query for what is left of each product in the order. V gathers quantities per product
// and unit value, X adds these up per product and keeps the highest unit value, and the outer
// level subtracts what all distributions of the order already hold. With 10 units at 5.00, 4 units
// at 6.00 and 3 distributed, the row shows quantity 11 and value 6.00. NVL makes the subtraction 0
// when nothing was distributed; without it the result would be null. Products with nothing left
// are still returned, so callers filter them when needed.
std::vector<std::string> ProdutosADistribuir(bool SemComposicao) {
    std::vector<std::string> l = {
        "SELECT X.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.CODIGO_UNIDADE_MEDIDA UNID_MEDIDA,",
        "       PR.PESO_BRUTO PESO,",
        "       X.QUANTIDADE - NVL((SELECT SUM(ID.QUANTIDADE) FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM ID,",
        "                                 KORVA_VEN.DISTRIBUICAO_DOVOZEDA D",
        "                           WHERE ID.ID_DISTRIBUICAO_DOVOZEDA = D.ID_DISTRIBUICAO_DOVOZEDA",
        "                             AND D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
        "                             AND ID.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO), 0) QUANTIDADE,",
        "       X.VALOR_UNITARIO",
        "  FROM (SELECT V.SEQUENCIAL_PRODUTO, SUM(V.QUANTIDADE) QUANTIDADE, MAX(V.VALOR_UNITARIO) VALOR_UNITARIO",
        "          FROM (SELECT IP.SEQUENCIAL_PRODUTO, SUM(IP.QUANTIDADE_FATURAR) QUANTIDADE, IP.VALOR_UNITARIO",
        "                  FROM KORVA_VEN.ITEM_PEDIDO IP",
        "                 WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
    };
    // Unless SemComposicao is set, a product that has a composition is left out and its child
    // products take its place, carrying the unit value of the order line. A line with QUANTIDADE
    // 10 and one composition row of 2 gives 20 units of the child. UNION ALL keeps equal rows from
    // both halves, which a plain UNION would merge and so lose units. Children are not expanded
    // again.
    if (!SemComposicao) {
        for (const char* linha : {
                 "                   AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.COMPOSICAO C",
                 "                                    WHERE C.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO)",
                 "                 GROUP BY IP.SEQUENCIAL_PRODUTO, IP.VALOR_UNITARIO",
                 "                UNION ALL",
                 "                SELECT W.SEQUENCIAL_PRODUTO, SUM(W.QUANTIDADE) QUANTIDADE, W.VALOR_UNITARIO",
                 "                  FROM (SELECT C.SEQUENCIAL_PRODUTO_FILHO SEQUENCIAL_PRODUTO,",
                 "                               (SUM(IP.QUANTIDADE) * sum(c.quantidade)) QUANTIDADE, IP.VALOR_UNITARIO",
                 "                          FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.COMPOSICAO C",
                 "                         WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                 "                           AND C.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
                 "                         GROUP BY ip.sequencial_item_pedido, C.SEQUENCIAL_PRODUTO_FILHO, IP.VALOR_UNITARIO) W",
                 "                 GROUP BY W.SEQUENCIAL_PRODUTO, W.VALOR_UNITARIO) V"})
            l.push_back(linha);
    } else {
        // Both branches must close the subquery opened above and name it V, since the lines added
        // next group by V.SEQUENCIAL_PRODUTO.
        l.push_back("                 GROUP BY IP.SEQUENCIAL_PRODUTO, IP.VALOR_UNITARIO) V");
    }
    for (const char* linha : {"         GROUP BY V.SEQUENCIAL_PRODUTO) X, KORVA_VEN.PRODUTO PR",
                              " WHERE PR.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO"})
        l.push_back(linha);
    // The text still holds the named parameter :SEQUENCIAL_PEDIDO in more than one place, so a
    // caller either binds it by name or replaces all its occurrences.
    return l;
}

// A block of the distribution screens with its one parameter.
void ExecutaDistribuicao(std::initializer_list<const char*> linhas, const char* parametro, double valor) {
    db::TQuery q;
    Linhas(&q, linhas);
    // The parameter name must occur in the block's text. No transaction is opened here: the blocks
    // passed in by this file end with their own COMMIT.
    q.ParamByName(parametro).SetAsFloat(valor);
    q.ExecSQL();
}

}  // namespace billing_detail

// ---- the screen ------------------------------------------------------------------------------

TF_DistribuicaoDovozedaComum::TF_DistribuicaoDovozedaComum(rtl::TComponent* AOwner, bool PorPeso)
    : TF_Single_Form(AOwner), porPeso_(PorPeso) {
    using namespace vcl;
    SetCaption("Distribuição");
    Position = poScreenCenter;
    ClientWidth = 760;
    ClientHeight = 520;

    // The undo button has no picture: the bar shows its caption.
    ToolBar1->ShowCaptions = true;
    b_desfaz = Make<TToolButton>(this, ToolBar1, "b_desfaz").Caption("&Desfazer Distribuição").Size(140, 26);

    // Created without text. FormShow sets SEQUENCIAL_ROMANEIO on it, so its SQL must be in place
    // before the screen is shown, and it must return SEQUENCIAL_PEDIDO, NUMERO_PEDIDO and
    // DESCRICAO, which the screen reads.
    Q_Pedido = billing_detail::ConsultaNomeada(this, "Q_Pedido", {});
    DS_Pedido = Make<db::TDataSource>(this, "DS_Pedido");
    DS_Pedido->SetDataSet(Q_Pedido);

    // All three keys must match for a header to appear. A null in one of them matches no row,
    // which FormShow uses to open the query empty.
    Q_Distribuicao = billing_detail::ConsultaNomeada(this, "Q_Distribuicao", {
        "SELECT D.*",
        "  FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA D",
        " WHERE D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
        "   AND D.CODIGO_CLIENTE = :CODIGO_CLIENTE",
        "   AND D.ID_DISTRIBUICAO_DOVOZEDA = :ID_DISTRIBUICAO_DOVOZEDA",
    });
    // With cached updates a Post stays in memory; the header reaches the database when
    // GravaCabecalho calls ApplyUpdates, and Cancela can still drop it before that.
    Q_Distribuicao->SetCachedUpdates(true);
    Upd_Distribuicao = Make<db::TUpdateSQL>(this, "Upd_Distribuicao");
    Q_Distribuicao->SetUpdateObject(Upd_Distribuicao);
    DS_Distribuicao = Make<db::TDataSource>(this, "DS_Distribuicao");
    DS_Distribuicao->SetDataSet(Q_Distribuicao);

    // The product columns are joined in for display and for the dialog's fields. They are not
    // columns of the item table, so the statements below are written by hand and leave them out.
    Q_ItemDistribuicao = billing_detail::ConsultaNomeada(this, "Q_ItemDistribuicao", {
        "SELECT I.*, P.CODIGO_PRODUTO, P.DESCRICAO, P.CODIGO_UNIDADE_MEDIDA",
        "  FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM I, KORVA_VEN.PRODUTO P",
        " WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
        "   AND I.ID_DISTRIBUICAO_DOVOZEDA = :ID_DISTRIBUICAO_DOVOZEDA",
        " ORDER BY I.ID_DISTRIBUICAO_DOVOZEDA_ITEM",
    });
    Q_ItemDistribuicao->SetCachedUpdates(true);
    Upd_ItemDistribuicao = Make<db::TUpdateSQL>(this, "Upd_ItemDistribuicao");
    Q_ItemDistribuicao->SetUpdateObject(Upd_ItemDistribuicao);
    DS_ItemDistribuicao = Make<db::TDataSource>(this, "DS_ItemDistribuicao");
    DS_ItemDistribuicao->SetDataSet(Q_ItemDistribuicao);
    // Emptied first because the lines below are appended: text already present would end up in the
    // same statement.
    for (auto kind : {db::ukInsert, db::ukModify, db::ukDelete}) Upd_ItemDistribuicao->SQL(kind).Clear();
    // PESO_DOVOZEDA is written by weight only. The column list and the VALUES line test the same
    // flag and must stay in the same order; a column added to one has to be added to the other.
    Upd_ItemDistribuicao->InsertSQL().Add(
        porPeso_ ? "INSERT INTO KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM (ID_DISTRIBUICAO_DOVOZEDA_ITEM, "
                   "ID_DISTRIBUICAO_DOVOZEDA, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, PESO_DOVOZEDA)"
                 : "INSERT INTO KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM (ID_DISTRIBUICAO_DOVOZEDA_ITEM, "
                   "ID_DISTRIBUICAO_DOVOZEDA, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO)");
    Upd_ItemDistribuicao->InsertSQL().Add(
        porPeso_ ? "VALUES (:ID_DISTRIBUICAO_DOVOZEDA_ITEM, :ID_DISTRIBUICAO_DOVOZEDA, :SEQUENCIAL_PRODUTO, "
                   ":QUANTIDADE, :VALOR_UNITARIO, :PESO_DOVOZEDA)"
                 : "VALUES (:ID_DISTRIBUICAO_DOVOZEDA_ITEM, :ID_DISTRIBUICAO_DOVOZEDA, :SEQUENCIAL_PRODUTO, "
                   ":QUANTIDADE, :VALOR_UNITARIO)");
    // A change does not touch the item's own key or its distribution, so an item cannot be moved
    // to another header this way. The OLD_ parameter carries the key as it was when the record was
    // read.
    Upd_ItemDistribuicao->ModifySQL().Add("UPDATE KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM");
    Upd_ItemDistribuicao->ModifySQL().Add(
        porPeso_ ? "   SET SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO, QUANTIDADE = :QUANTIDADE, "
                   "VALOR_UNITARIO = :VALOR_UNITARIO, PESO_DOVOZEDA = :PESO_DOVOZEDA"
                 : "   SET SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO, QUANTIDADE = :QUANTIDADE, "
                   "VALOR_UNITARIO = :VALOR_UNITARIO");
    Upd_ItemDistribuicao->ModifySQL().Add(" WHERE ID_DISTRIBUICAO_DOVOZEDA_ITEM = :OLD_ID_DISTRIBUICAO_DOVOZEDA_ITEM");
    Upd_ItemDistribuicao->DeleteSQL().Add("DELETE FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM");
    Upd_ItemDistribuicao->DeleteSQL().Add(" WHERE ID_DISTRIBUICAO_DOVOZEDA_ITEM = :OLD_ID_DISTRIBUICAO_DOVOZEDA_ITEM");
    // The delete also demands the distribution the item was read with, so it takes out a row only
    // while that row still belongs to that header.
    Upd_ItemDistribuicao->DeleteSQL().Add("   AND ID_DISTRIBUICAO_DOVOZEDA = :OLD_ID_DISTRIBUICAO_DOVOZEDA");

    // Also created without text; Atualiza has SqlProdutos fill it on first use.
    Q_Produto = billing_detail::ConsultaNomeada(this, "Q_Produto", {});
    DS_Produto = Make<db::TDataSource>(this, "DS_Produto");
    DS_Produto->SetDataSet(Q_Produto);

    Panel_Cabecalho = Make<TPanel>(this, this, "Panel_Cabecalho").Align(alTop).Height(112);
    Make<TLabel>(this, Panel_Cabecalho, "Label_Pedido").Caption("Pedido").Pos(8, 8);
    DBText_Pedido = Make<TDBText>(this, Panel_Cabecalho, "DBText_Pedido").Bounds(8, 24, 90, 17);
    DBText_Pedido->SetDataSource(DS_Pedido);
    DBText_Pedido->SetDataField("NUMERO_PEDIDO");
    Make<TLabel>(this, Panel_Cabecalho, "Label_CondicaoPedido").Caption("Cond. Pagamento").Pos(110, 8);
    DBText_Condicao = Make<TDBText>(this, Panel_Cabecalho, "DBText_Condicao").Bounds(110, 24, 200, 17);
    DBText_Condicao->SetDataSource(DS_Pedido);
    DBText_Condicao->SetDataField("DESCRICAO");

    Make<TLabel>(this, Panel_Cabecalho, "Label_CaptionCliente").Caption("Cliente").Pos(8, 48);
    Edit_Cliente = Make<TNumEdit>(this, Panel_Cabecalho, "Edit_Cliente").Bounds(8, 64, 80, 21).TabOrder(0);
    // The field takes whole numbers without a thousands separator, because it holds a code and not
    // an amount.
    Edit_Cliente->SetDecimals(0);
    Edit_Cliente->SetShowSeparator(false);
    b_cliente = Make<TSpeedButton>(this, Panel_Cabecalho, "b_cliente").Caption("...").Bounds(90, 64, 22, 21);
    Label_Cliente = Make<TLabel>(this, Panel_Cabecalho, "Label_Cliente").Pos(116, 68);
    Make<TLabel>(this, Panel_Cabecalho, "Label_CaptionCondicao").Caption("Cond. Pagamento").Pos(330, 48);
    Edit_Condicao = Make<TEdit>(this, Panel_Cabecalho, "Edit_Condicao").Text("0").Bounds(330, 64, 60, 21).TabOrder(1);
    b_Condicao = Make<TSpeedButton>(this, Panel_Cabecalho, "b_Condicao").Caption("...").Bounds(392, 64, 22, 21);
    Label_Condicao = Make<TLabel>(this, Panel_Cabecalho, "Label_Condicao").Pos(418, 68);
    Label_Distribuicao = Make<TLabel>(this, Panel_Cabecalho, "Label_Distribuicao").Caption("Distribuição").Pos(600, 48);
    Edit_Distribuicao =
        Make<TNumEdit>(this, Panel_Cabecalho, "Edit_Distribuicao").Bounds(600, 64, 80, 21).TabOrder(3);
    Edit_Distribuicao->SetDecimals(0);
    Edit_Distribuicao->SetShowSeparator(false);
    b_distribuicao = Make<TSpeedButton>(this, Panel_Cabecalho, "b_distribuicao").Caption("...").Bounds(682, 64, 22, 21);
    b_executa = Make<TSpeedButton>(this, Panel_Cabecalho, "b_executa").Hint("Carregar (F9)").Bounds(710, 64, 24, 21);

    auto* botoes = Make<TPanel>(this, this, "Panel_Botoes").Align(alRight).Width(100).Get();
    // Starts disabled: until Q_Produto has been opened nothing is known to be left.
    // Q_ProdutoAfterOpen sets it from then on.
    b_adiciona = Make<TBitBtn>(this, botoes, "b_adiciona").Caption("&Adiciona").Bounds(8, 8, 84, 25).Enabled(false);
    b_modifica = Make<TBitBtn>(this, botoes, "b_modifica").Caption("&Modifica").Bounds(8, 40, 84, 25);
    b_excluir = Make<TBitBtn>(this, botoes, "b_excluir").Caption("&Exclui").Bounds(8, 72, 84, 25);

    DBGrid_Distribuicao = Make<TDBGrid>(this, this, "DBGrid_Distribuicao").Align(alBottom).Height(180);
    DBGrid_Distribuicao->SetDataSource(DS_ItemDistribuicao);
    // Items are not edited in the grid; changes go through the dialog, whose checks and capping
    // would otherwise be passed by.
    DBGrid_Distribuicao->ReadOnly = true;
    DBGrid_Distribuicao->SetOptions({dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgRowSelect});

    OnCreate = rtl::Bind(this, &TF_DistribuicaoDovozedaComum::FormCreate);
    OnShow = rtl::Bind(this, &TF_DistribuicaoDovozedaComum::FormShow);
    OnDestroy = rtl::Bind(this, &TF_DistribuicaoDovozedaComum::FormDestroy);
    OnClose = rtl::Bind(this, &TF_DistribuicaoDovozedaComum::FormClose);
    OnKeyDown = rtl::Bind(this, &TF_DistribuicaoDovozedaComum::FormKeyDown);
    OnKeyPress = rtl::Bind(this, &TF_DistribuicaoDovozedaComum::FormKeyPress);
    B_Sair->OnClick = rtl::Bind(this, &TF_DistribuicaoDovozedaComum::B_SairClick);
    b_executa->OnClick = rtl::Bind(this, &TF_DistribuicaoDovozedaComum::b_executaClick);
    b_desfaz->OnClick = rtl::Bind(this, &TF_DistribuicaoDovozedaComum::b_desfazClick);
    b_adiciona->OnClick = rtl::Bind(this, &TF_DistribuicaoDovozedaComum::b_adicionaClick);
    b_modifica->OnClick = rtl::Bind(this, &TF_DistribuicaoDovozedaComum::b_modificaClick);
    b_excluir->OnClick = rtl::Bind(this, &TF_DistribuicaoDovozedaComum::b_excluirClick);
    b_cliente->OnClick = rtl::Bind(this, &TF_DistribuicaoDovozedaComum::b_clienteClick);
    b_Condicao->OnClick = rtl::Bind(this, &TF_DistribuicaoDovozedaComum::b_CondicaoClick);
    b_distribuicao->OnClick = rtl::Bind(this, &TF_DistribuicaoDovozedaComum::b_distribuicaoClick);
    Edit_Cliente->OnExit = [this](rtl::TObject* s) { Edit_ClienteExit(s); };
    Edit_Condicao->OnExit = rtl::Bind(this, &TF_DistribuicaoDovozedaComum::Edit_CondicaoExit);
    Edit_Distribuicao->OnExit = [this](rtl::TObject* s) { Edit_DistribuicaoExit(s); };
    DBGrid_Distribuicao->OnDblClick = rtl::Bind(this, &TF_DistribuicaoDovozedaComum::DBGrid_DistribuicaoDblClick);
    // The rules for items hang on the data set's events and not on the buttons, so they apply
    // however a record is created or posted.
    Q_Produto->AfterOpen = rtl::Bind(this, &TF_DistribuicaoDovozedaComum::Q_ProdutoAfterOpen);
    Q_ItemDistribuicao->OnNewRecord = rtl::Bind(this, &TF_DistribuicaoDovozedaComum::Q_ItemDistribuicaoNewRecord);
    Q_ItemDistribuicao->BeforePost = rtl::Bind(this, &TF_DistribuicaoDovozedaComum::Q_ItemDistribuicaoBeforePost);
    Q_ItemDistribuicao->AfterPost = rtl::Bind(this, &TF_DistribuicaoDovozedaComum::Q_ItemDistribuicaoAfterPost);
}

void TF_DistribuicaoDovozedaComum::FormCreate(rtl::TObject* Sender) {
    TF_Single_Form::FormCreate(Sender);
    // The dialog's constructor reads this screen's DS_ItemDistribuicao, so it is created here,
    // once the screen's own constructor has made its data sources.
    Detalhe = CriaDetalhe();
}

void TF_DistribuicaoDovozedaComum::FormDestroy(rtl::TObject* Sender) {
    if (Detalhe) {
        Detalhe->Free();
        // Q_ItemDistribuicaoBeforePost tests this pointer before it calls the dialog, so it must
        // not keep the address of the freed object.
        Detalhe = nullptr;
    }
    TF_Single_Form::FormDestroy(Sender);
}

// Brings the screen to its starting point: labels empty, undo off, the order looked up from the
// SEQUENCIAL_ROMANEIO current in F_Faturamento, and the header query open without a row. The order
// must be opened before the header query, which takes its SEQUENCIAL_PEDIDO.
void TF_DistribuicaoDovozedaComum::FormShow(rtl::TObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    if (Edit_Cliente->CanFocus()) Edit_Cliente->SetFocus();
    Label_Cliente->SetCaption("");
    Label_Condicao->SetCaption("");
    b_desfaz->SetEnabled(false);
    Q_Pedido->Close();
    Q_Pedido->ParamByName("SEQUENCIAL_ROMANEIO")
        .SetValue(F_Faturamento ? F_Faturamento->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").Value() : rtl::Null);
    Q_Pedido->Open();
    Q_Distribuicao->Close();
    Q_Distribuicao->ParamByName("SEQUENCIAL_PEDIDO").SetValue(Q_Pedido->FieldByName("SEQUENCIAL_PEDIDO").Value());
    // Cleared parameters are null, and a comparison with null is never true in SQL, so the query
    // opens with its fields but without a row until a customer and a distribution are chosen.
    Q_Distribuicao->ParamByName("CODIGO_CLIENTE").Clear();
    Q_Distribuicao->ParamByName("ID_DISTRIBUICAO_DOVOZEDA").Clear();
    Q_Distribuicao->Open();
}

// Gives 0 when the order query is closed or has no row, so callers can bind the result without
// testing the query first.
double TF_DistribuicaoDovozedaComum::Pedido() const {
    return Q_Pedido->Active() && !Q_Pedido->IsEmpty() ? billing_detail::Numero(Q_Pedido->FieldByName("SEQUENCIAL_PEDIDO")) : 0;
}
// This is the code last stored by AceitaCliente, while Entidade is the number now in the field. A
// number that has been typed but not accepted does not change what Cliente returns, and the
// queries for headers and conditions use Cliente.
double TF_DistribuicaoDovozedaComum::Cliente() const { return codigoCliente_; }
double TF_DistribuicaoDovozedaComum::Entidade() const { return double(Edit_Cliente->Value()); }
// The typed number and the customer code belonging to it are stored together, so that one is not
// renewed without the other.
void TF_DistribuicaoDovozedaComum::AceitaCliente(double Entidade, double Cliente) {
    clienteAceito_ = Entidade;
    codigoCliente_ = Cliente;
}
double TF_DistribuicaoDovozedaComum::NumeroDistribuicao() const { return double(Edit_Distribuicao->Value()); }

// False both when the item query is closed and when it is open without rows; the closed state is
// tested first because IsEmpty needs an open query.
bool TF_DistribuicaoDovozedaComum::ItensInformados() const {
    return Q_ItemDistribuicao->Active() && !Q_ItemDistribuicao->IsEmpty();
}

void TF_DistribuicaoDovozedaComum::Mensagem(const std::string& Texto, bool Aviso) {
    if (Aviso) vcl::MessageDlg(Texto, vcl::mtWarning, {vcl::mbOK}, 0);
    else vcl::ShowMessage(Texto);
}

void TF_DistribuicaoDovozedaComum::FocaCliente() {
    if (Edit_Cliente->CanFocus()) Edit_Cliente->SetFocus();
}

// Does not return: Abort raises the silent exception that ends the current action. Callers rely on
// this and have no return after the call.
void TF_DistribuicaoDovozedaComum::ExigeCliente() {
    Mensagem("Por favor Informe um cliente!", true);
    FocaCliente();
    rtl::Abort();
}

// ---- queries ---------------------------------------------------------------------------------

void TF_DistribuicaoDovozedaComum::Atualiza() {
    // Reopening is what recomputes the quantities left, since the query subtracts the stored
    // distributions. The text is built once, on the first call, and later calls change just the
    // order. Opening also fires Q_ProdutoAfterOpen, so the state of b_adiciona follows from each
    // call.
    Q_Produto->Close();
    if (Q_Produto->SQL().Count() == 0) SqlProdutos();
    Q_Produto->ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(Pedido());
    Q_Produto->Open();
}

// Closes, binds the three keys and opens again. Changes to the header that are still pending must
// be saved or cancelled beforehand, since the data set is replaced by what the database holds.
void TF_DistribuicaoDovozedaComum::AbreDistribuicao(double IdDistribuicao, double Cliente, double Pedido) {
    Q_Distribuicao->Close();
    Q_Distribuicao->ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(Pedido);
    Q_Distribuicao->ParamByName("CODIGO_CLIENTE").SetAsFloat(Cliente);
    Q_Distribuicao->ParamByName("ID_DISTRIBUICAO_DOVOZEDA").SetAsFloat(IdDistribuicao);
    Q_Distribuicao->Open();
}

// Needs the id of a header; for an id that has no items the query stays open and empty, which
// ItensInformados reports as no items.
void TF_DistribuicaoDovozedaComum::AbreItensDistribuicao(double IdDistribuicao) {
    Q_ItemDistribuicao->Close();
    Q_ItemDistribuicao->ParamByName("ID_DISTRIBUICAO_DOVOZEDA").SetAsFloat(IdDistribuicao);
    Q_ItemDistribuicao->Open();
}

void TF_DistribuicaoDovozedaComum::Q_ProdutoAfterOpen(db::TDataSet& DataSet) {
    b_adiciona->SetEnabled(!DataSet.IsEmpty());
}

// Drops the cached changes before closing, then reads the header again with the parameters it
// already had, so the screen shows the stored state.
void TF_DistribuicaoDovozedaComum::Cancela() {
    Q_Distribuicao->CancelUpdates();
    Q_Distribuicao->Close();
    Q_Distribuicao->Open();
}

// Saves the header in one transaction. sequencial_distribuicao must already hold its id, because
// the header is read back by that id before the commit. A transaction that is already open is
// joined, and it too is ended here, by Commit or by Rollback.
void TF_DistribuicaoDovozedaComum::GravaCabecalho() {
    db::TDatabase* banco = Q_Distribuicao->Database();
    if (!banco->InTransaction()) banco->StartTransaction();
    try {
        // Post is valid only while a record is being edited or inserted; in browse state there may
        // still be cached changes, so ApplyUpdates runs in either case.
        if (Q_Distribuicao->State() == db::dsEdit || Q_Distribuicao->State() == db::dsInsert) Q_Distribuicao->Post();
        Q_Distribuicao->ApplyUpdates();
        Q_Distribuicao->CommitUpdates();
        AbreDistribuicao(sequencial_distribuicao, Cliente(), Pedido());
        banco->Commit();
    } catch (...) {
        if (banco->InTransaction()) banco->Rollback();
        // After a failure the cached header is dropped as well, so a later save does not send it
        // again. The exception goes on to the caller, which keeps the item dialog from opening on
        // a header that was not stored.
        Q_Distribuicao->CancelUpdates();
        throw;
    }
}

// ---- items -----------------------------------------------------------------------------------

void TF_DistribuicaoDovozedaComum::Q_ItemDistribuicaoNewRecord(db::TDataSet& DataSet) {
    // The key comes from a sequence, so two workstations adding items at once get different keys.
    // A number drawn for an item that is then cancelled is not used again.
    DataSet.FieldByName("ID_DISTRIBUICAO_DOVOZEDA_ITEM")
        .SetAsFloat(U_KORVA::RetornaSequencia("KORVA_VEN.SQ_DISTRIBUICAO_DOVOZEDA_ITEM"));
    // Ties the item to the current header, so sequencial_distribuicao has to be set before a
    // record is inserted; b_adicionaClick calls Grava first.
    DataSet.FieldByName("ID_DISTRIBUICAO_DOVOZEDA").SetAsFloat(sequencial_distribuicao);
    if (porPeso_) DataSet.FieldByName("PESO_DOVOZEDA").SetAsFloat(0);
}

// Last check before an item is accepted. Abort stops the post, so the record stays open for
// correction.
void TF_DistribuicaoDovozedaComum::Q_ItemDistribuicaoBeforePost(db::TDataSet& DataSet) {
    // By weight a quantity of 0 is kept: the weight is what is billed.
    if (!porPeso_ && !(billing_detail::Numero(DataSet.FieldByName("QUANTIDADE")) > 0)) {
        Mensagem("Quantidade Informada deve ser maior que zero!", true);
        rtl::Abort();
    }
    // The dialog's save posts inside its transaction, which holds the write
    // lock: no other workstation distributes between this check and the write.
    if (Detalhe) Detalhe->ConfereDisponivel();
}

void TF_DistribuicaoDovozedaComum::Q_ItemDistribuicaoAfterPost(db::TDataSet&) {
    // By weight the product list is reopened after each post; by quantity it waits for the
    // Atualiza that the button handlers call after the dialog.
    if (porPeso_) Atualiza();
}

// Works in two ways. With Todas false it looks at one distribution and, if that has no items,
// warns, reloads the screen and aborts, so the caller's remaining steps are skipped. With Todas
// true it ignores IdDistribuicao and deletes the headers without items from the whole order.
void TF_DistribuicaoDovozedaComum::VerificaItensDistribuicao(bool Todas, double IdDistribuicao) {
    if (!Todas) {
        db::TQuery q;
        billing_detail::Linhas(&q, {"SELECT COUNT(id_distribuicao_dovozeda) qtde_item",
                    "  FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM",
                    " WHERE id_distribuicao_dovozeda = :id_distribuicao_dovozeda"});
        q.ParamByName("id_distribuicao_dovozeda").SetAsFloat(IdDistribuicao);
        q.Open();
        if (q.FieldByName("qtde_item").AsFloat() > 0) return;
        vcl::MessageDlg("A distribuição de código " + rtl::FloatToStr(IdDistribuicao) + " não possue itens. Verifique.",
                        vcl::mtInformation, {vcl::mbOK}, 0);
        // The distribution field can be hidden, and then the focus goes to the customer field
        // instead.
        if (Edit_Distribuicao->Visible() && Edit_Distribuicao->CanFocus()) Edit_Distribuicao->SetFocus();
        else FocaCliente();
        // The reload comes before Abort, which would otherwise leave the screen with the data from
        // before the check.
        b_executaClick(this);
        rtl::Abort();
    }
    // The outer join gives one row per item and also one row, with a null item side, per header
    // without items. COUNT skips nulls, so the second count falls short of the first by the number
    // of empty headers.
    db::TQuery q;
    billing_detail::Linhas(&q, {"SELECT count(d.id_distribuicao_dovozeda) qtde_distribuicao,",
                "       COUNT(i.id_distribuicao_dovozeda) qtde_item",
                "  FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA d, KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM i",
                " WHERE i.id_distribuicao_dovozeda (+) = d.id_distribuicao_dovozeda",
                "   AND d.sequencial_pedido = :sequencial_pedido"});
    q.ParamByName("sequencial_pedido").SetAsFloat(Pedido());
    q.Open();
    // With one distribution of 3 items and another of none the counts are 4 and 3, and the
    // deletion goes ahead. With both filled, or with no distribution at all, they are equal and
    // nothing is done.
    if (!(q.FieldByName("qtde_distribuicao").AsFloat() > q.FieldByName("qtde_item").AsFloat())) return;
    vcl::MessageDlg("Não é permitido distribuição sem itens. As distribuições sem itens serão excluídas.",
                    vcl::mtInformation, {vcl::mbOK}, 0);
    // The same outer join picks the headers whose item side is null. The block commits by itself,
    // so a rollback afterwards does not bring them back.
    billing_detail::ExecutaDistribuicao({"BEGIN",
          "  DELETE FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA",
          "   WHERE id_distribuicao_dovozeda IN ( SELECT d.id_distribuicao_dovozeda",
          "                                         FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA d,",
          "                                              KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM i",
          "                                        WHERE i.id_distribuicao_dovozeda (+) = d.id_distribuicao_dovozeda",
          "                                          AND d.sequencial_pedido = :sequencial_pedido",
          "                                          AND i.id_distribuicao_dovozeda   IS NULL );",
          "  COMMIT;",
          "END;"},
         "sequencial_pedido", Pedido());
}

// Grava comes first because the items need a stored header and its id. The check for an empty
// distribution comes last, since it may abort and anything after it would not run; it also catches
// a dialog that was closed without adding an item.
void TF_DistribuicaoDovozedaComum::b_adicionaClick(rtl::TObject*) {
    Grava();
    // Zero marks a new item: the dialog then starts at the product field and adds nothing of the
    // item's own to the quantity allowed.
    quantidade = 0;
    if (!Q_ItemDistribuicao->Active()) AbreItensDistribuicao(sequencial_distribuicao);
    Detalhe->NovoRegistro(Q_ItemDistribuicao);
    Atualiza();
    // A new header has just received its id, so the field is set here for NumeroDistribuicao to
    // return it in the check below.
    Edit_Distribuicao->SetValue(sequencial_distribuicao);
    DepoisDeAdicionar();
    FocaCliente();
    VerificaItensDistribuicao(false, NumeroDistribuicao());
}

void TF_DistribuicaoDovozedaComum::b_modificaClick(rtl::TObject*) {
    Grava();
    // Keeps the item's quantity from before the change. The dialog adds it to what is left,
    // because those units were already subtracted. It must be read before the dialog edits the
    // record.
    quantidade = Q_ItemDistribuicao->Active() ? billing_detail::Numero(Q_ItemDistribuicao->FieldByName("QUANTIDADE")) : 0;
    Detalhe->AlteraRegistro(Q_ItemDistribuicao);
    Atualiza();
    VerificaItensDistribuicao(false, NumeroDistribuicao());
}

// After the removal Atualiza returns the units to the product list. When the last item has gone,
// the check reports the distribution as empty and reloads the screen.
void TF_DistribuicaoDovozedaComum::b_excluirClick(rtl::TObject*) {
    Grava();
    Detalhe->ExcluiRegistro(Q_ItemDistribuicao);
    Atualiza();
    VerificaItensDistribuicao(false, NumeroDistribuicao());
}

void TF_DistribuicaoDovozedaComum::DBGrid_DistribuicaoDblClick(rtl::TObject*) { b_modifica->Click(); }

// ---- load, undo, leave -----------------------------------------------------------------------

void TF_DistribuicaoDovozedaComum::b_executaClick(rtl::TObject*) {
    // Nothing is loaded without an accepted customer. The number typed in the field is not enough,
    // since Cliente changes only through AceitaCliente.
    if (Cliente() == 0) {
        SemClienteNaCarga();
        return;
    }
    Atualiza();
    AbreDistribuicao(NumeroDistribuicao(), Cliente(), Pedido());
    AbreItensDistribuicao(NumeroDistribuicao());
    // Undo is offered only for a loaded distribution that has items.
    b_desfaz->SetEnabled(!Q_ItemDistribuicao->IsEmpty());
}

void TF_DistribuicaoDovozedaComum::b_desfazClick(rtl::TObject*) {
    // Read once, so the number the user confirms is the one that is deleted.
    const double numero = NumeroDistribuicao();
    if (vcl::MessageDlg("Deseja desfazer a Distribuição " + rtl::FloatToStr(numero) + " ?", vcl::mtConfirmation,
                        vcl::mbYesNo, 0) != vcl::mrYes)
        return;
    // Items go before their header, so at no point does an item refer to a header that is gone.
    // Both deletions are committed together by the block.
    billing_detail::ExecutaDistribuicao({"BEGIN ",
          "  DELETE FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM ",
          "   WHERE ID_DISTRIBUICAO_DOVOZEDA = :ID_DISTRIBUICAO_DOVOZEDA; ",
          "  DELETE FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA ",
          "   WHERE ID_DISTRIBUICAO_DOVOZEDA = :ID_DISTRIBUICAO_DOVOZEDA; ",
          "  COMMIT; ",
          "END; "},
         "ID_DISTRIBUICAO_DOVOZEDA", numero);
    // With the number still in the field, the reload would ask for the distribution just deleted.
    Edit_Distribuicao->SetValue(0);
    b_executaClick(this);
}

void TF_DistribuicaoDovozedaComum::B_SairClick(rtl::TObject* Sender) {
    // What is left is computed again before the question, so the answer does not rest on a list
    // opened earlier.
    Atualiza();
    if (!Q_Produto->IsEmpty() &&
        vcl::MessageDlg("Não foram distribuídos todos os itens deste Pedido. Deseja sair? ", vcl::mtInformation,
                        vcl::mbYesNo, 0) != vcl::mrYes) {
        FocaCliente();
        return;
    }
    // Runs after the user has agreed to leave and before the screen closes, so headers without
    // items do not stay in the order. The 0 is not used when all are checked.
    VerificaItensDistribuicao(true, 0);
    TF_Single_Form::B_SairClick(Sender);
}

void TF_DistribuicaoDovozedaComum::FormClose(rtl::TObject*, vcl::TCloseAction&) {
    if (!Q_Distribuicao->Active()) return;
    // An edited header is saved on closing only if its payment condition differs from the one
    // chosen on the screen: a header holding 12 with 15 chosen is saved, one holding 15 has its
    // edit dropped. A header still being inserted is dropped too. In browse state neither branch
    // applies.
    if (Q_Distribuicao->State() == db::dsEdit &&
        billing_detail::Numero(Q_Distribuicao->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")) != sequencial_condicao)
        Grava();
    else if (Q_Distribuicao->State() == db::dsEdit || Q_Distribuicao->State() == db::dsInsert)
        Cancela();
}

void TF_DistribuicaoDovozedaComum::FormKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F9) {
        // Clearing the key marks it as handled, so the focused control does not act on it as well.
        Key = 0;
        b_executa->Click();
        return;
    }
    if (Key != vcl::VK_F3) return;
    vcl::TWinControl* ativo = ActiveControl();
    // F3 opens the search that belongs to the focused field. On another control, or when that
    // button is hidden or disabled, the key is left untouched for normal handling.
    vcl::TSpeedButton* botao = ativo == Edit_Cliente       ? b_cliente
                               : ativo == Edit_Condicao     ? b_Condicao
                               : ativo == Edit_Distribuicao ? b_distribuicao
                                                            : nullptr;
    if (!botao || !botao->Visible() || !botao->Enabled()) return;
    Key = 0;
    botao->Click();
}

void TF_DistribuicaoDovozedaComum::FormKeyPress(rtl::TObject* Sender, char32_t& Key) {
    if (Key == 13 && !porPeso_ && ActiveControl() == Edit_Distribuicao) {
        Key = 0;
        // Enter loads the typed distribution, as leaving the field does,
        // and goes on to add an item to it.
        Edit_Distribuicao->UpdateRecord();
        // The focus has not moved, so the exit event has not fired and its handler is called
        // directly. It must run before b_adiciona, which works on the distribution it loads.
        Edit_DistribuicaoExit(Edit_Distribuicao);
        b_adiciona->Click();
        return;
    }
    TF_Single_Form::FormKeyPress(Sender, Key);
}

// ---- condition and lookups -------------------------------------------------------------------

void TF_DistribuicaoDovozedaComum::Edit_CondicaoExit(rtl::TObject*) {
    const std::string codigo = Edit_Condicao->Text();
    // "0" is the field's starting text and means that no condition was given, so there is nothing
    // to look up.
    if (codigo == "0") return;
    if (ItensInformados()) {
        // By weight the condition of a distribution with items is not
        // changed here.
        if (porPeso_) {
            Mensagem("Informe uma Condição de Pagamento! ", false);
            if (Edit_Condicao->CanFocus()) Edit_Condicao->SetFocus();
        }
        return;
    }
    // The typed code is turned into the internal key, which is what the header stores and
    // FormClose compares.
    sequencial_condicao = U_KORVA::RetornaCampo("KORVA_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                                "CODIGO_CONDICAO_PAGAMENTO", "", rtl::Variant(codigo))
                              .AsFloat();
    // Which conditions are allowed depends on the customer, so by quantity the customer must come
    // first; ExigeCliente ends the handler here.
    if (!porPeso_ && Cliente() == 0) ExigeCliente();
    db::TQuery q;
    // A customer's conditions come through its situation: CLIENTE gives the situation,
    // CONDICAO_SITUACAO the conditions allowed for it. An empty result therefore covers both an
    // unknown code and one that exists but is not allowed for this customer.
    billing_detail::Linhas(&q, {" SELECT P.SEQUENCIAL_CONDICAO_PAGAMENTO, P.DESCRICAO ",
                "   FROM KORVA_VEN.CONDICAO_PAGAMENTO P, KORVA_FIN.CONDICAO_SITUACAO S, KORVA_FIN.CLIENTE C ",
                " WHERE C.CODIGO_CLIENTE = :CLIENTE ",
                "  AND C.SEQUENCIAL_SITUACAO_CLIENTE = S.SEQUENCIAL_SITUACAO_CLIENTE ",
                "  AND S.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO ",
                "  AND P.CODIGO_CONDICAO_PAGAMENTO = :CODIGO_CONDICAO_PAGAMENTO "});
    q.ParamByName("CLIENTE").SetAsFloat(Cliente());
    q.ParamByName("CODIGO_CONDICAO_PAGAMENTO").SetAsString(codigo);
    q.Open();
    if (!q.IsEmpty()) {
        Label_Condicao->SetCaption(q.FieldByName("DESCRICAO").AsString());
        return;
    }
    // The label names only a condition the customer may have; the typed
    // text stays for the user to correct.
    Label_Condicao->SetCaption("");
    Mensagem("Condição de Pagamento inexistente ou não permitida para este cliente ! ", !porPeso_);
}

void TF_DistribuicaoDovozedaComum::b_clienteClick(rtl::TObject* Sender) {
    const rtl::Variant v = F_PesquisaGlobal2->Open(SqlPesquisaCliente(), 1, 2, 1, pgWordSearch);
    // No choice was made in the search, so the field keeps its value.
    if (v.IsNullOrEmpty()) return;
    Edit_Cliente->SetValue(v.AsFloat());
    // Setting the value from code does not fire the exit event, so the handler is called here and
    // a customer picked from the list passes through the same steps as a typed one.
    Edit_ClienteExit(Sender);
}

void TF_DistribuicaoDovozedaComum::b_CondicaoClick(rtl::TObject* Sender) {
    if (!porPeso_ && Cliente() == 0) ExigeCliente();
    // The search receives plain SQL text without parameters, so the customer code is written into
    // it as a whole number. The joins are those of Edit_CondicaoExit; if one changes the other
    // must follow, or the list would offer conditions that the field then refuses.
    const std::string sql =
        "SELECT P.CODIGO_CONDICAO_PAGAMENTO \"Código\", P.DESCRICAO \"Descrição\" "
        "FROM KORVA_VEN.CONDICAO_PAGAMENTO P, KORVA_FIN.CONDICAO_SITUACAO S, KORVA_FIN.CLIENTE C "
        "WHERE C.CODIGO_CLIENTE = " + billing_detail::LiteralCodigo(Cliente()) +
        " AND C.SEQUENCIAL_SITUACAO_CLIENTE = S.SEQUENCIAL_SITUACAO_CLIENTE "
        "AND S.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO";
    const rtl::Variant v = F_PesquisaGlobal2->Open(sql, 1, 2, 1, pgWordSearch);
    if (v.IsNullOrEmpty()) return;
    Edit_Condicao->SetText(v.AsString());
    // Checks the chosen code and fills the label and sequencial_condicao, as typing it would.
    Edit_CondicaoExit(Sender);
}

void TF_DistribuicaoDovozedaComum::b_distribuicaoClick(rtl::TObject* Sender) {
    const rtl::Variant v = F_PesquisaGlobal2->Open(SqlPesquisaDistribuicao(), 1, 3, 1, pgWordSearch);
    if (v.IsNullOrEmpty()) return;
    Edit_Distribuicao->SetValue(v.AsFloat());
    // Loads the chosen distribution through the handler that also serves a typed number.
    Edit_DistribuicaoExit(Sender);
}

// ---- the item dialog -------------------------------------------------------------------------

TF_DistribuicaoDovozedaDetalheComum::TF_DistribuicaoDovozedaDetalheComum(rtl::TComponent* AOwner,
                                                                         TF_DistribuicaoDovozedaComum* Tela,
                                                                         bool PorPeso)
    : TF_DetailGrid2(AOwner), tela_(Tela), porPeso_(PorPeso) {
    using namespace vcl;
    SetName("F_DistribuicaoDovozedaDetalhe");
    SetCaption("Detalhes Distribuição");
    ClientWidth = 560;
    ClientHeight = 150;
    // The fields are bound to the screen's own item query, so the dialog edits that record in
    // place and there is no copy to carry back.
    db::TDataSource* fonte = tela_->DS_ItemDistribuicao;
    auto campo = [&](const char* nome, const char* rotulo, const char* coluna, int x, int w) {
        return billing_detail::CampoRotulado(this, fonte, nome, rotulo, coluna, x, w);
    };
    DBEdit_Produto = campo("DBEdit_Produto", "Código", "CODIGO_PRODUTO", 8, 70);
    b_produto = Make<TSpeedButton>(this, this, "b_produto").Caption("...").Bounds(80, 64, 22, 21);
    DBEdit_Descricao = campo("DBEdit_Descricao", "Produto", "DESCRICAO", 106, 220);
    // The description belongs to the product and follows from the code, so it is shown but neither
    // typed nor reached with Tab.
    DBEdit_Descricao->ReadOnly = true;
    DBEdit_Descricao->TabStop = false;
    DBEdit_Descricao->Color = clBtnFace;
    DBEdit_Quantidade = campo("DBEdit_Quantidade", "Quantidade", "QUANTIDADE", 330, 90);
    DBEdit_Valor = campo("DBEdit_Valor", "Vlr Unit.", "VALOR_UNITARIO", 424, 90);
    if (!porPeso_) {
        // The unit value comes from the order; it is not typed.
        DBEdit_Valor->SetEnabled(false);
        DBEdit_Valor->Color = clBtnFace;
    }
    // A query apart from the screen's Q_Produto: this one is narrowed to a single product, and
    // opening it leaves the screen's list as it was.
    Q_Produto = billing_detail::ConsultaNomeada(this, "Q_Produto", {});

    OnShow = rtl::Bind(this, &TF_DistribuicaoDovozedaDetalheComum::FormShow);
    OnKeyDown = rtl::Bind(this, &TF_DistribuicaoDovozedaDetalheComum::FormKeyDown);
    OnKeyPress = rtl::Bind(this, &TF_DistribuicaoDovozedaDetalheComum::FormKeyPressDetalhe);
    b_produto->OnClick = rtl::Bind(this, &TF_DistribuicaoDovozedaDetalheComum::b_produtoClick);
    DBEdit_Produto->OnExit = [this](rtl::TObject* s) { DBEdit_ProdutoExit(s); };
    DBEdit_Quantidade->OnExit = [this](rtl::TObject* s) { DBEdit_QuantidadeExit(s); };
}

// Gives the live field of the current item, so writing to it changes the record; the item query
// must be open and, for writing, in edit or insert state.
db::TField& TF_DistribuicaoDovozedaDetalheComum::Item(const char* Campo) const {
    return tela_->Q_ItemDistribuicao->FieldByName(Campo);
}

// An item being changed starts at the quantity, a new one at the product. FirstTabField is set
// before the base handler runs.
void TF_DistribuicaoDovozedaDetalheComum::FormShow(rtl::TObject* Sender) {
    FirstTabField = tela_->quantidade != 0 ? DBEdit_Quantidade : DBEdit_Produto;
    TF_DetailGrid2::FormShow(Sender);
    // For a changed item the code is already known and its field may never be left, so the product
    // row is loaded here; LimitaQuantidade would otherwise take what is left as 0.
    if (tela_->quantidade > 0) AbreProduto(Item("CODIGO_PRODUTO").Value());
}

void TF_DistribuicaoDovozedaDetalheComum::FormKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key != vcl::VK_F3 || ActiveControl() != DBEdit_Produto) return;
    Key = 0;
    b_produto->Click();
}

void TF_DistribuicaoDovozedaDetalheComum::FormKeyPressDetalhe(rtl::TObject* Sender, char32_t& Key) {
    // The constructor leaves this field enabled only by weight, so that is where Enter on the unit
    // value goes straight to B_Novo.
    if (Key == 13 && ActiveControl() == DBEdit_Valor) {
        Key = 0;
        B_Novo->Click();
        return;
    }
    TF_DetailGrid2::FormKeyPress(Sender, Key);
}

// Loads the row of one product and tells whether the order still has some of it to distribute.
// False means either that the order does not list the product or that nothing is left of it.
bool TF_DistribuicaoDovozedaDetalheComum::AbreProduto(const rtl::Variant& Codigo) {
    Q_Produto->Close();
    if (Q_Produto->SQL().Count() == 0) {
        // QUANTIDADE is a computed column, which a WHERE at the same level cannot name, so the
        // product query is wrapped and filtered from outside. The lines must return CODIGO_PRODUTO
        // and QUANTIDADE and contain :SEQUENCIAL_PEDIDO.
        Q_Produto->SQL().Add("SELECT * FROM (");
        for (const std::string& linha : LinhasProduto()) Q_Produto->SQL().Add(linha);
        Q_Produto->SQL().Add(")");
        Q_Produto->SQL().Add(" WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO");
        Q_Produto->SQL().Add("   AND QUANTIDADE <> 0");
    }
    Q_Produto->ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(tela_->Pedido());
    Q_Produto->ParamByName("CODIGO_PRODUTO").SetValue(Codigo);
    Q_Produto->Open();
    return !Q_Produto->IsEmpty();
}

// Leaving the product code empty counts as giving up the item: the pending record is cancelled and
// the dialog closed. True tells the caller to stop, as the record is no longer there to work on.
bool TF_DistribuicaoDovozedaDetalheComum::CodigoVazio() {
    if (!billing_detail::Vazio(Item("CODIGO_PRODUTO"))) return false;
    tela_->Q_ItemDistribuicao->Cancel();
    Close();
    return true;
}

void TF_DistribuicaoDovozedaDetalheComum::ProdutoNaoConsta() {
    vcl::MessageDlg("Este produto não consta na lista de produtos ou já foi distribuído ! ", vcl::mtWarning,
                    {vcl::mbOK}, 0);
    if (DBEdit_Produto->CanFocus()) DBEdit_Produto->SetFocus();
    // Ends the action under way, so the caller does not go on to fill the item from an empty
    // product row.
    rtl::Abort();
}

// Caps the typed quantity at what is left plus what the item had when the dialog was opened. With
// 4 left and 3 of its own, a typed 9 brings the warning and becomes 7, while 7 passes. If the item
// holds all 10 units of the order, the product row is filtered out, what is left counts as 0, and
// the limit is still 10.
void TF_DistribuicaoDovozedaDetalheComum::LimitaQuantidade() {
    const double restante =
        Q_Produto->Active() && !Q_Produto->IsEmpty() ? billing_detail::Numero(Q_Produto->FieldByName("QUANTIDADE")) : 0;
    if (const std::optional<double> permitida = AvisaExcesso(restante, tela_->quantidade))
        Item("QUANTIDADE").SetAsFloat(*permitida);
}

// Returns nothing when the quantity fits, otherwise warns and returns the highest quantity
// allowed. It does not change the item: LimitaQuantidade writes the returned value,
// ConfereDisponivel refuses the post.
std::optional<double> TF_DistribuicaoDovozedaDetalheComum::AvisaExcesso(double Restante, double Propria) {
    // Summed and compared in exact decimal at the column's three decimals:
    // in binary 0.6 + 0.3 falls short of a typed 0.9.
    const oraemu::Decimal permitida = U_Geral::Exato(Restante) + U_Geral::Exato(Propria);
    const oraemu::Decimal digitada = U_Geral::Exato(billing_detail::Numero(Item("QUANTIDADE")));
    // Digits past the third decimal do not count: with 0.9 allowed, 0.9004 passes as 0.900, while
    // 0.901 is too much.
    if (U_Geral::ComparaArredondados(digitada, permitida, 3, U_Geral::TDesempate::AfastaDoZero) <= 0)
        return std::nullopt;
    const std::string texto = "Quantidade Informada maior que disponível ! Qtde a ser inserida: " +
                              rtl::FloatToStr(permitida.ToDouble());
    if (porPeso_) vcl::ShowMessage(texto);
    else vcl::MessageDlg(texto, vcl::mtWarning, {vcl::mbOK}, 0);
    return permitida.ToDouble();
}

// Repeats the limit against the database at the moment of posting, because another workstation may
// have distributed the same product since the quantity field was left.
void TF_DistribuicaoDovozedaDetalheComum::ConfereDisponivel() {
    const double digitada = billing_detail::Numero(Item("QUANTIDADE"));
    // A line without units takes nothing from what is left.
    if (!(digitada > 0)) return;
    // The dialog's own product query, opened again: the next time the
    // quantity is left it is capped by what is left now.
    const bool consta = AbreProduto(Item("CODIGO_PRODUTO").Value());
    // A product with nothing left does not come back from the query, so a missing row is read as
    // 0; the item's own stored units may still cover the quantity.
    const double restante = consta ? billing_detail::Numero(Q_Produto->FieldByName("QUANTIDADE")) : 0;
    // The item's own key serves when the product query has no row, so the stored units can still
    // be looked up.
    const rtl::Variant produto =
        consta ? Q_Produto->FieldByName("SEQUENCIAL_PRODUTO").Value() : Item("SEQUENCIAL_PRODUTO").Value();
    // What is left already discounts the item's stored units of the same
    // product: a changed item may take them again.
    db::TQuery gravada;
    // The product is part of the condition because stored units count only if the item keeps its
    // product. An item stored with 3 of one product and changed to another gets nothing added for
    // the new one.
    billing_detail::Linhas(&gravada, {"SELECT QUANTIDADE FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM",
                                      " WHERE ID_DISTRIBUICAO_DOVOZEDA_ITEM = :ID_DISTRIBUICAO_DOVOZEDA_ITEM",
                                      "   AND SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"});
    gravada.ParamByName("ID_DISTRIBUICAO_DOVOZEDA_ITEM").SetValue(Item("ID_DISTRIBUICAO_DOVOZEDA_ITEM").Value());
    gravada.ParamByName("SEQUENCIAL_PRODUTO").SetValue(produto);
    gravada.Open();
    // A new item is not stored yet and has 0 of its own. A stored 3 with 4 left allows 7.
    const double propria = gravada.IsEmpty() ? 0 : billing_detail::Numero(gravada.FieldByName("QUANTIDADE"));
    // The typed quantity is kept and the post is stopped, so the user decides on a new one after
    // the warning.
    if (AvisaExcesso(restante, propria)) rtl::Abort();
}

void TF_DistribuicaoDovozedaDetalheComum::DBEdit_QuantidadeExit(rtl::TObject*) { LimitaQuantidade(); }

void TF_DistribuicaoDovozedaDetalheComum::b_produtoClick(rtl::TObject* Sender) {
    std::string sql = "SELECT CODIGO_PRODUTO \"Código\", DESCRICAO \"Descrição\", QUANTIDADE \"Quantidade\" FROM (";
    // The space added to each line takes the place of the line break, since the search takes one
    // single text.
    for (const std::string& linha : LinhasProduto()) sql += linha + " ";
    sql += ") WHERE QUANTIDADE <> 0 ORDER BY CODIGO_PRODUTO";
    // Replaced everywhere, not just the first time, because the product query names the order in
    // more than one place and the search has no step for binding parameters.
    sql = rtl::StringReplace(sql, ":SEQUENCIAL_PEDIDO", billing_detail::LiteralCodigo(tela_->Pedido()),
                             {rtl::rfReplaceAll});
    const rtl::Variant v = F_PesquisaGlobal2->Open(sql, 1, 2, 1, pgWordSearch);
    if (v.IsNullOrEmpty()) return;
    // A field can be written only in edit or insert state; a record just being looked at is put
    // into edit first, while a new one is already in insert.
    if (tela_->Q_ItemDistribuicao->State() == db::dsBrowse) tela_->Q_ItemDistribuicao->Edit();
    Item("CODIGO_PRODUTO").SetValue(v);
    // Carries on as if the code had been typed and the field left.
    DBEdit_ProdutoExit(Sender);
}

// Finds the distribution the customer already has in this order and puts its number and payment
// condition on the screen. When there is none it returns false and leaves the fields,
// sequencial_condicao and sequencial_distribuicao as they were, so the caller must deal with old
// values.
bool TF_DistribuicaoDovozedaComum::LeDistribuicaoCliente(double Cliente) {
    db::TQuery d;
    billing_detail::Linhas(&d, {"SELECT D.ID_DISTRIBUICAO_DOVOZEDA, P.CODIGO_CONDICAO_PAGAMENTO, P.DESCRICAO,",
                "       P.SEQUENCIAL_CONDICAO_PAGAMENTO",
                "  FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA D, KORVA_VEN.CONDICAO_PAGAMENTO P",
                " WHERE P.SEQUENCIAL_CONDICAO_PAGAMENTO = D.SEQUENCIAL_CONDICAO_PAGAMENTO",
                "   AND D.CODIGO_CLIENTE = :CLIENTE",
                "   AND D.SEQUENCIAL_PEDIDO = :PEDIDO"});
    d.ParamByName("CLIENTE").SetAsFloat(Cliente);
    d.ParamByName("PEDIDO").SetAsFloat(Pedido());
    d.Open();
    if (d.IsEmpty()) return false;
    if (!d.FieldByName("CODIGO_CONDICAO_PAGAMENTO").IsNull()) {
        Edit_Condicao->SetText(d.FieldByName("CODIGO_CONDICAO_PAGAMENTO").AsString());
        Label_Condicao->SetCaption(d.FieldByName("DESCRICAO").AsString());
        // Kept in step with the header, because FormClose saves an edited header when the two
        // differ.
        sequencial_condicao = billing_detail::Numero(d.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO"));
    }
    // From here on new items are tied to this distribution, and GravaCabecalho reads the header
    // back by this id.
    sequencial_distribuicao = billing_detail::Numero(d.FieldByName("ID_DISTRIBUICAO_DOVOZEDA"));
    Edit_Distribuicao->SetValue(sequencial_distribuicao);
    return true;
}
