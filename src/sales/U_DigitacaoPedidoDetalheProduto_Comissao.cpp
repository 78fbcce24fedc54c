// The agent's commission of an order item: proposed by the database when a
// product is chosen, shown only to employees who may see commissions, and
// changed only in the direction the employee's permission allows.
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalheProduto.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

using namespace pedido_detalhe;

namespace {

// The commission the database proposes for the item's product on its table;
// null without a percentage.
rtl::Variant Proposta(db::TDataSet* pedido, db::TDataSet* item) {
    Leitura c({"Select /*PRG# 271*/ korva_ven.pkg_pedido.comissao(:sequencial_pedido,p.sequencial_produto, "
               ":sequencial_tabela_preco) Comissao ",
               "  from KORVA_VEN.PRODUTO p where p.codigo_produto = :codigo_produto"},
              {{"sequencial_pedido", pedido->FieldByName("SEQUENCIAL_PEDIDO").Value()},
               {"sequencial_tabela_preco", item->FieldByName("SEQUENCIAL_TABELA_PRECO").Value()},
               {"codigo_produto", item->FieldByName("CODIGO_PRODUTO").Value()}});
    return c.Existe() ? c.Valor("COMISSAO") : rtl::Variant();
}

}  // namespace

bool TF_DigitacaoPedidoDetalheProduto::ComissaoVisivel() {
    Q_Comissao->Close();
    Q_Comissao->ParamByName("sequencial_pedido").SetValue(Lista()->MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value());
    Q_Comissao->Open();
    return Campo(Q_Comissao, "ALTERA_COMISSAO_ITEM_PEDIDO") == 1 &&
           Campo(Q_Parametro_Funcionario, "PERMITE_VISUALIZAR_COMISSAO") == 1;
}

void TF_DigitacaoPedidoDetalheProduto::MostraComissao(bool Mostra) {
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{DBEdit1, lblDBEdit1, lblPercentualComissao})
        c->SetVisible(Mostra);
    if (!Mostra) return;
    // Under the unit price, a line lower when the discount is asked too.
    const int linha = DBEdit3->Top + (DBEdit5->Visible() ? 84 : 42);
    lblDBEdit1->Top = linha - 16;
    lblDBEdit1->Left = DBEdit3->Left;
    DBEdit1->Top = linha;
    DBEdit1->Left = DBEdit3->Left;
    lblPercentualComissao->Top = linha + 3;
    lblPercentualComissao->Left = DBEdit1->Left + DBEdit1->Width + 4;
}

void TF_DigitacaoPedidoDetalheProduto::MostraComissaoAoAbrir() {
    // A stored item is changed from the commission it was saved with, until
    // its product is left again and the database proposes one; a new item
    // starts from its own (empty) commission, never from the item typed
    // before it in this form.
    OldComissao = Campo(Item(), "COMISSAO");
    ComissaoPropostaPara.clear();
    if (EmEdicao() && ComissaoVisivel()) MostraComissao(true);
}

void TF_DigitacaoPedidoDetalheProduto::RegraComissao() {
    if (!ComissaoVisivel()) return;
    db::TQuery* item = Item();
    const bool comProduto = !item->FieldByName("CODIGO_PRODUTO").IsNull();
    const rtl::Variant proposta = comProduto ? Proposta(Lista()->MainTable, item) : rtl::Variant();
    // An agent paid by a commission type must find a percentage for the
    // product; with no product there is nothing to propose yet.
    if (comProduto && proposta.IsNullOrEmpty() && Campo(Q_Comissao, "UTILIZA_COMISSAO_PEDIDO") == 0 &&
        !Q_Comissao->FieldByName("ID_TIPO_COMISSAO").IsNull() && Texto(Q_Comissao, "COMPOSICAO") != "R") {
        vcl::MessageDlg("Verifique a configuração do Tipo de Comissão do Agente: !", vcl::mtWarning, {vcl::mbOK}, 0);
        throw rtl::EAbort();
    }
    if (item->State() != db::dsEdit && item->State() != db::dsInsert) item->Edit();
    const double valor = proposta.IsNullOrEmpty() ? 0 : proposta.AsFloat();
    // A new item takes the proposal of each product or table it is given;
    // the same product left again keeps the commission typed for it.
    const std::string propostaPara = Texto(item, "CODIGO_PRODUTO") + "/" + Texto(item, "SEQUENCIAL_TABELA_PRECO");
    if ((Inserindo() && propostaPara != ComissaoPropostaPara) || item->FieldByName("COMISSAO").IsNull())
        item->FieldByName("COMISSAO").SetValue(proposta);
    if (Inserindo()) ComissaoPropostaPara = propostaPara;
    OldComissao = valor;
    MostraComissao(true);
}

bool TF_DigitacaoPedidoDetalheProduto::ValidaPermissaoUsuario(double Comissao) {
    if (Campo(Q_Parametro_Funcionario, "PERMITE_VISUALIZAR_COMISSAO") != 1) return true;
    // a mode never recorded counts as 0, as every code read from the database
    std::string modo = rtl::Trim(Texto(Q_Parametro_Funcionario, "MODO_ALTERACAO_COMISSAO"));
    if (modo.empty()) modo = "0";
    if (modo == "0" && Comissao < OldComissao) {
        vcl::MessageDlg("Usuário não possui permissão para reduzir o percentual de comissão!", vcl::mtInformation,
                        {vcl::mbOK}, 0);
        return false;
    }
    if (modo == "1" && Comissao > OldComissao) {
        vcl::MessageDlg("Usuário não possui permissão para aumentar o percentual de comissão!", vcl::mtInformation,
                        {vcl::mbOK}, 0);
        return false;
    }
    return true;
}
