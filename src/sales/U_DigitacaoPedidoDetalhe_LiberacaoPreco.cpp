// The order detail's price release: the hidden release holder created and
// freed with the order screen, and the release of the focused item's price,
// opening the stored release of the item or a new one filled from the order.
#include <cmath>

#include "db/Fields.h"
#include "db/Query.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "sales/U_LiberacaoPreco.h"
#include "sales/U_LiberacaoPrecoDetalhe.h"
#include "vcl/DBCtrls.h"
#include "vcl/Forms.h"

namespace {

using pedido_detalhe::Campo;

void CriaLiberacao(TF_DigitacaoPedidoDetalhe& Owner) {
    if (!F_LiberacaoPreco) vcl::CreateForm<TF_LiberacaoPreco>(&Owner, F_LiberacaoPreco);
}

void DestroiLiberacao(TF_DigitacaoPedidoDetalhe&) {
    if (F_LiberacaoPreco) F_LiberacaoPreco->Free();  // clears the global as it goes
}

// What the order hands to a new release of its focused item.
TLiberacaoTelaPedido DadosDoPedido(db::TDataSet* pedido, db::TDataSet* item) {
    TLiberacaoTelaPedido r;
    r.CODIGO_CLIENTE = Campo(pedido, "CODIGO_ENTIDADE_CLIENTE");
    r.CODIGO_EMPRESA = Campo(pedido, "CODIGO_EMPRESA");
    r.CODIGO_REPRESENTANTE = Campo(pedido, "CODIGO_ENTIDADE_REPRESENTANTE");
    r.SEQUENCIAL_TABELA_PRECO = Campo(pedido, "SEQUENCIAL_TABELA_PRECO");
    r.NUMERO_TABELA = pedido->FieldByName("NUMERO_TABELA").AsString();
    r.CODIGO_PRODUTO = Campo(item, "CODIGO_PRODUTO");
    r.PRECO_LIBERADO = Campo(item, "VALOR_UNITARIO");
    r.DATA = pedido->FieldByName("DATA_EMISSAO").AsDateTime();
    const std::string tipo = pedido->FieldByName("TIPO_QTDE_NEGOCIADA").AsString();
    r.PESO_MINIMO_LIBERACAO = tipo == "P"   ? Campo(pedido, "QUANTIDADE_PREVISTA")
                              : tipo == "I" ? Campo(item, "QUANTIDADE_ITEM_FATOR")
                                            : 0;
    r.SEQUENCIAL_CONDICAO_PAGAMENTO = Campo(pedido, "SEQUENCIAL_CONDICAO_PAGAMENTO");
    r.CODIGO_CONDICAO_PAGAMENTO = pedido->FieldByName("CODIGO_CONDICAO_PAGAMENTO").AsString();
    r.SEQUENCIAL_ITEM_PEDIDO = Campo(item, "SEQUENCIAL_ITEM_PEDIDO");
    return r;
}

void LiberaPreco(TF_DigitacaoPedidoDetalhe& Owner) {
    TF_LiberacaoPreco* holder = F_LiberacaoPreco;
    if (!holder || !holder->F_LiberacaoPrecoDetalhe) return;
    TF_LiberacaoPrecoDetalhe& dialogo = *holder->F_LiberacaoPrecoDetalhe;
    // The hand-over lasts while the dialog is open; a dialog that failed to
    // open leaves no release row half entered.
    struct Esvazia {
        std::vector<TLiberacaoTelaPedido>& v;
        db::TDataSet& liberacao;
        ~Esvazia() {
            v.clear();
            if (liberacao.State() == db::dsInsert || liberacao.State() == db::dsEdit) liberacao.Cancel();
        }
    } esvazia{dialogo.vLiberacaoTelaPedido, *holder->MainTable};
    db::TDataSet* pedido = Owner.MainTable;
    db::TDataSet* item = Owner.Q_Item_Pedido;
    holder->DBLookupComboBox1->SetKeyValue(pedido->FieldByName("CODIGO_EMPRESA").Value());
    dialogo.vLiberacaoTelaPedido.assign(1, TLiberacaoTelaPedido{});
    holder->B_LocalizaClick(holder->B_Localiza);
    // The item's own release (or one for any item) is changed at the item's
    // current price; a release the list does not show is never stood in for
    // by whatever row the list is on.
    if (!Owner.Q_LiberacaoPreco->IsEmpty() &&
        holder->MainTable->Locate("ID_LIBERACAO_PRECO",
                                  Owner.Q_LiberacaoPreco->FieldByName("ID_LIBERACAO_PRECO").Value())) {
        dialogo.vLiberacaoTelaPedido[0].PRECO_LIBERADO = Campo(item, "VALOR_UNITARIO");
        holder->B_NovoClick(holder->B_Altera);
        return;
    }
    dialogo.vLiberacaoTelaPedido[0] = DadosDoPedido(pedido, item);
    holder->B_NovoClick(holder->B_Novo);
}

}  // namespace

namespace U_DigitacaoPedidoDetalhe {
TLiberacaoPreco CriaLiberacaoPreco = CriaLiberacao;
TLiberacaoPreco LiberaPrecoVenda = LiberaPreco;
TLiberacaoPreco DestroiLiberacaoPreco = DestroiLiberacao;
}  // namespace U_DigitacaoPedidoDetalhe
