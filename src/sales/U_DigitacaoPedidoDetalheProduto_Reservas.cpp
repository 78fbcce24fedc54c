// The item form's box and pallet reservations: the lists, what is still
// missing, and the reservations added or removed at once on the database.
#include <cmath>
#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedidoDetalheProduto.h"
#include "sales/U_DigitacaoPedidoDetalheReservaCaixa.h"
#include "sales/U_DigitacaoPedidoDetalheReservaPallet.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using namespace pedido_detalhe;
using vcl::Make;

// Builds the reservation controls of the item form and keeps them in step with the database.
// CriaReservas makes the queries, grids, buttons and labels and stores them in the form's
// pointers, so it has to run before the other methods, which use those pointers unchecked.
// AtualizaDadosReserva then reopens the three queries for the current item and recomputes the
// labels. The "+" buttons open a modal selection dialog, while the "-" buttons delete the current
// row of their list and refresh afterwards.
void TF_DigitacaoPedidoDetalheProduto::CriaReservas() {
    using namespace vcl;
    auto* grupo = Make<TGroupBox>(this, TabSheet2, "gbReservas").Caption(" Reservas ").Bounds(316, 96, 316, 230).Get();
    // The pointer comes in by reference, so the lambda fills the form's own field. The query is
    // not opened here, because its item parameter only gets a value in AbreReservas.
    auto consulta = [&](db::TQuery*& q, const char* nome, std::initializer_list<const char*> linhas) {
        q = Make<db::TQuery>(this, nome);
        Sql(*q, linhas);
    };
    // The address is the pallet's, or the box's when the pallet has none.
    consulta(Q_ReservaCaixa, "Q_ReservaCaixa",
             {"SELECT /*PRG# 271*/ R.ID_ITEM_RESERVA_CAIXA, R.ID_LOTE_ENTRADA, L.ID_PALLET,",
              "       C.DESCRICAO CAMARA_DESCRICAO, E.DESCRICAO ENDERECO_DESCRICAO",
              "  FROM KORVA_VEN.ITEM_RESERVA_CAIXA R",
              "  JOIN KORVA_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = R.ID_LOTE_ENTRADA",
              "  LEFT JOIN KORVA_PCP.PALLET PA ON PA.ID_PALLET = L.ID_PALLET",
              "  LEFT JOIN KORVA_MAT.ENDERECO_ALMOXARIFADO E",
              "    ON E.ID_ENDERECO_ALMOXARIFADO = NVL(PA.ID_ENDERECO_ALMOXARIFADO, L.ID_ENDERECO_ALMOXARIFADO)",
              "  LEFT JOIN KORVA_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA",
              " WHERE R.SEQUENCIAL_ITEM_PEDIDO = :sequencial_item_pedido",
              " ORDER BY R.ID_ITEM_RESERVA_CAIXA"});
    // QUANTIDADE is what the pallet holds of this item's product. Products moved as 'L' sum the
    // lot quantities, all others count 1 per lot: three lots of 20 give 60 for 'L' and 3
    // otherwise. The left joins keep a reservation listed when its pallet has no address.
    consulta(Q_ReservaPallet, "Q_ReservaPallet",
             {"SELECT /*PRG# 271*/ R.ID_ITEM_RESERVA_PALLET, R.ID_PALLET, C.DESCRICAO CAMARA_DESCRICAO,",
              "       E.DESCRICAO ENDERECO_DESCRICAO, R.QUANTIDADE_RESERVADA,",
              "       (SELECT NVL(SUM(DECODE(pr.forma_movimentacao , 'L',le.quantidade, 1)), 0)",
              "          FROM KORVA_PCP.LOTE_ENTRADA le, KORVA_VEN.PRODUTO pr",
              "         WHERE le.ID_PALLET = R.ID_PALLET",
              "           AND le.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
              "           AND pr.SEQUENCIAL_PRODUTO = le.SEQUENCIAL_PRODUTO) QUANTIDADE",
              "  FROM KORVA_VEN.ITEM_RESERVA_PALLET R",
              "  JOIN KORVA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = R.SEQUENCIAL_ITEM_PEDIDO",
              "  LEFT JOIN KORVA_PCP.PALLET PA ON PA.ID_PALLET = R.ID_PALLET",
              "  LEFT JOIN KORVA_MAT.ENDERECO_ALMOXARIFADO E ON E.ID_ENDERECO_ALMOXARIFADO = PA.ID_ENDERECO_ALMOXARIFADO",
              "  LEFT JOIN KORVA_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA",
              " WHERE R.SEQUENCIAL_ITEM_PEDIDO = :sequencial_item_pedido",
              " ORDER BY R.ID_ITEM_RESERVA_PALLET"});
    // Pallets add their reserved quantity and boxes count 1 each, so pallets with 10 and 5 plus
    // three boxes give 18. Without the NVL an item with no pallet reservation would get a null
    // total, since SUM over no rows is null and null plus a count stays null.
    consulta(Q_Reserva, "Q_Reserva",
             {"SELECT /*PRG# 271*/ NVL((SELECT SUM(P.QUANTIDADE_RESERVADA) FROM KORVA_VEN.ITEM_RESERVA_PALLET P",
              "                        WHERE P.SEQUENCIAL_ITEM_PEDIDO = :sequencial_item_pedido), 0)",
              "     + (SELECT COUNT(*) FROM KORVA_VEN.ITEM_RESERVA_CAIXA C",
              "         WHERE C.SEQUENCIAL_ITEM_PEDIDO = :sequencial_item_pedido) TOTAL_RESERVA",
              "  FROM DUAL"});

    auto grade = [&](TDBGrid*& g, const char* nome, db::TQuery* q, int y,
                     std::initializer_list<std::pair<const char*, const char*>> colunas) {
        auto* fonte = Make<db::TDataSource>(this, (std::string("DS") + q->Name()).c_str()).Get();
        fonte->SetDataSet(q);
        g = Make<TDBGrid>(this, grupo, nome).Bounds(8, y, 270, 80);
        g->SetDataSource(fonte);
        // Rows change through the buttons beside the grid, not by typing into the joined result.
        g->ReadOnly = true;
        for (const auto& [campo, titulo] : colunas) {
            TColumn* c = g->Columns.Add();
            c->FieldName = campo;
            c->Title.SetCaption(titulo);
        }
    };
    grade(DBGridReservaCaixas, "DBGridReservaCaixas", Q_ReservaCaixa, 18,
          {{"ID_LOTE_ENTRADA", "Número Caixa"}, {"ID_PALLET", "Pallet"}, {"CAMARA_DESCRICAO", "Câmara"},
           {"ENDERECO_DESCRICAO", "Endereço"}});
    grade(DBGridResrvaPallet, "DBGridResrvaPallet", Q_ReservaPallet, 104,
          {{"ID_PALLET", "Pallet"}, {"CAMARA_DESCRICAO", "Câmara"}, {"ENDERECO_DESCRICAO", "Endereço"},
           {"QUANTIDADE", "Qtde."}, {"QUANTIDADE_RESERVADA", "Reserva"}});
    // The grids end at 278 (8 + 270), so the buttons start at 282, and each "+" has the same top
    // as its grid.
    auto botao = [&](TSpeedButton*& b, const char* nome, const char* rotulo, const char* dica, int y) {
        b = Make<TSpeedButton>(this, grupo, nome).Caption(rotulo).Hint(dica).Bounds(282, y, 26, 26);
    };
    botao(btnReservaCaixa, "btnReservaCaixa", "+", "Inclui Itens Pedido", 18);
    botao(btnExcluiReservaCaixa, "btnExcluiReservaCaixa", "-", "Exclui Itens Pedido", 48);
    botao(btnReservaPallet, "btnReservaPallet", "+", "Inclui Itens Pedido", 104);
    botao(btnExcluiReservaPallet, "btnExcluiReservaPallet", "-", "Exclui Itens Pedido", 134);
    Make<TLabel>(this, grupo, "lblTotalDoITem").Caption("Total do Ítem:").Pos(8, 192);
    lblTotalDoITemValor = Make<TLabel>(this, grupo, "lblTotalDoITemValor").Caption("").Pos(90, 192);
    Make<TLabel>(this, grupo, "lblFaltam").Caption("Faltam:").Pos(150, 192);
    lblFaltamValor = Make<TLabel>(this, grupo, "lblFaltamValor").Caption("").Pos(200, 192);

    btnReservaCaixa->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::btnReservaCaixaClick);
    btnExcluiReservaCaixa->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaCaixaClick);
    btnReservaPallet->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::btnReservaPalletClick);
    btnExcluiReservaPallet->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaPalletClick);
}

// Reopening is what fetches the rows again: the query is closed, given the key of the item's
// current record, then opened. The item must therefore already stand on the right record.
void TF_DigitacaoPedidoDetalheProduto::AbreReservas(db::TQuery* Q) {
    Q->Close();
    Q->ParamByName("sequencial_item_pedido").SetValue(Item()->FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value());
    Q->Open();
}

// Needs to run after each change to the reservations, since the lists and labels hold only what
// was last read.
void TF_DigitacaoPedidoDetalheProduto::AtualizaDadosReserva() {
    for (db::TQuery* q : {Q_ReservaPallet, Q_ReservaCaixa, Q_Reserva}) AbreReservas(q);
    const double quantidade = std::trunc(Campo(Item(), "QUANTIDADE"));
    // Both figures lose their decimals before the subtraction: a quantity of 10.7 with 3.9
    // reserved gives 10 - 3 = 7, shown as "07".
    const double faltam = quantidade - std::trunc(Campo(Q_Reserva, "TOTAL_RESERVA"));
    // Both operands are whole, so below 1 means nothing is missing or too much is reserved: 5
    // ordered and 8 reserved gives -3 and shows "0".
    lblFaltamValor->SetCaption(faltam < 1 ? "0" : rtl::FormatFloat("00", faltam));
    lblTotalDoITemValor->SetCaption(rtl::FormatFloat("00", quantidade));
}

namespace {

// Shared by both "+" buttons. The holder frees the dialog on leaving the function, also when Abre
// or ShowModal throws. Abre has to come first, because ShowModal returns only once the dialog is
// closed.
template <class Dialogo>
void AbreDialogoReserva(TF_DigitacaoPedidoDetalheProduto* form) {
    rtl::TFreeOnExit<Dialogo> dialogo(vcl::CreateForm<Dialogo>(form));
    dialogo->Abre();
    dialogo->ShowModal();
}

// The current reservation of the list removed at once, after the question.
void ExcluiReserva(db::TQuery* lista, const char* pergunta, const char* tabela, const char* chave) {
    // A closed or empty list has no current row to delete, so the user isn't even asked.
    if (!lista->Active() || lista->IsEmpty()) return;
    // Only an explicit Yes goes on; closing the question any other way keeps the reservation.
    if (vcl::MessageDlg(pergunta, vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, 0) != vcl::mrYes) return;
    db::TQuery exclui(lista->Owner());
    Sql(exclui, {});
    exclui.SQL().Add(std::string("delete ") + tabela + " ");
    // The one name serves as table column, parameter and field of the list, so the list's SELECT
    // must return that column. Table and key names are joined into the text because they can't be
    // bound as parameters; they come from literals in the two callers, and only the row's value is
    // bound.
    exclui.SQL().Add(std::string("  where ") + chave + " = :" + chave + " ");
    exclui.ParamByName(chave).SetValue(lista->FieldByName(chave).Value());
    exclui.ExecSQL();
}

}  // namespace

void TF_DigitacaoPedidoDetalheProduto::btnReservaCaixaClick(rtl::TObject*) {
    AbreDialogoReserva<TF_DigitacaoPedidoDetalheReservaCaixa>(this);
}

void TF_DigitacaoPedidoDetalheProduto::btnReservaPalletClick(rtl::TObject*) {
    AbreDialogoReserva<TF_DigitacaoPedidoDetalheReservaPallet>(this);
}

void TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaCaixaClick(rtl::TObject*) {
    ExcluiReserva(Q_ReservaCaixa, "Deseja excluir a Caixa da reserva?", "korva_ven.item_reserva_caixa",
                  "id_item_reserva_caixa");
    // ExcluiReserva doesn't report whether it deleted anything, so the refresh also runs after a
    // No or on an empty list, where it merely rereads the same data. An exception from the delete
    // skips it.
    AtualizaDadosReserva();
}

void TF_DigitacaoPedidoDetalheProduto::btnExcluiReservaPalletClick(rtl::TObject*) {
    ExcluiReserva(Q_ReservaPallet, "Deseja excluir o Pallet da reserva?", "korva_ven.item_reserva_pallet",
                  "id_item_reserva_pallet");
    // Removing a pallet gives back its whole reserved quantity, not 1: with 2 missing, deleting a
    // pallet that reserved 10 brings the label to 12.
    AtualizaDadosReserva();
}
