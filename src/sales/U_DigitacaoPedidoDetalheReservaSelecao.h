#pragma once
// What the box and pallet reservation dialogs of an order item share: the
// stock of the item's product that may still be reserved, listed with a
// mark per row, searched by number, marked or unmarked as the grid lists
// it; the marks live only in the dialog.
#include <string>

#include "foundation/C_DetailGrid5.h"

namespace db {
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TEdit;
class TcxGrid;
class TcxGridDBTableView;
}  // namespace vcl

class TF_DigitacaoPedidoDetalheProduto;

class TF_DigitacaoPedidoDetalheReservaSelecao : public TF_DetailGrid5 {
    VCL_CLASS(TF_DigitacaoPedidoDetalheReservaSelecao, TF_DetailGrid5)
public:
    vcl::TEdit* Word_Search = nullptr;
    vcl::TSpeedButton* B_Pesquisa = nullptr;
    vcl::TSpeedButton* b_SelecionarTodos = nullptr;
    vcl::TSpeedButton* b_DesmarcarTodos = nullptr;
    vcl::TcxGrid* cxGridSelecao = nullptr;
    vcl::TcxGridDBTableView* cxGridSelecaoDBTV = nullptr;
    db::TQuery* Q_Selecao = nullptr;
    db::TUpdateSQL* UpdQ_Selecao = nullptr;
    db::TDataSource* DSQ_Selecao = nullptr;

    void FormCreate(rtl::TObject* Sender);
    void B_PesquisaClick(rtl::TObject* Sender);
    void Word_SearchKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void b_SelecionarTodosClick(rtl::TObject* Sender);
    void b_DesmarcarTodosClick(rtl::TObject* Sender);
    void MarcaTodos(int Valor);
    // Binds the item's product and opens the list.
    void Abre();

protected:
    struct Coluna {
        const char* Campo;
        const char* Titulo;
    };
    // Owner: the item form. Chave names the key of a row, Busca the column
    // the search line matches.
    TF_DigitacaoPedidoDetalheReservaSelecao(rtl::TComponent* AOwner, const char* Nome, const char* Titulo,
                                            const char* TituloBusca, const char* Chave, const char* Busca,
                                            const std::string& Selecao, std::initializer_list<Coluna> Colunas);
    // The boxes of the product that may be reserved: not shipped, rested,
    // on a stored pallet in a chamber for sale and held by nobody.
    static std::string CaixasDisponiveis();
    // The reservation question; true on Yes.
    bool Confirma(const char* Pergunta);

    TF_DigitacaoPedidoDetalheProduto& Item;
    std::string SQL_Original;

private:
    std::string chave_, busca_;
};
