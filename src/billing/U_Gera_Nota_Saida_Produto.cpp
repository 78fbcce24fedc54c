#include "billing/U_Gera_Nota_Saida_Produto.h"

#include <string>

#include "billing/U_Gera_Nota_Saida.h"
#include "billing/detail/Campos.h"
#include "billing/detail/Dialogos.h"
#include "billing/detail/DistribuicaoDovozeda.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "oraemu/Decimal.h"
#include "rtl/Exception.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"

TF_Gera_Nota_Saida_Produto* F_Gera_Nota_Saida_Produto = nullptr;

using vcl::Make;

namespace U_Gera_Nota_Saida_Produto {

double TotalItem(double Unitario, double Desconto, double Quantidade, double Peso, const std::string& Unidade) {
    // In exact decimal: a total whose third decimal is 5 goes to the even cent.
    const oraemu::Decimal bruto = U_Geral::Exato(Unitario) * U_Geral::Exato(Unidade != "U" ? Peso : Quantidade);
    return U_Geral::Arredonda(bruto - U_Geral::Percentual(bruto, U_Geral::Exato(Desconto)), 2);
}

}  // namespace U_Gera_Nota_Saida_Produto

TF_Gera_Nota_Saida_Produto::TF_Gera_Nota_Saida_Produto(rtl::TComponent* AOwner)
    : TF_DetailGrid2(AOwner), tela(dynamic_cast<TF_Gera_Nota_Saida*>(AOwner)) {
    using namespace vcl;
    ClearOnFree(F_Gera_Nota_Saida_Produto);
    SetName("F_Gera_Nota_Saida_Produto");
    SetCaption("Detalhes do Produto");
    Position = poScreenCenter;
    ClientWidth = 620;
    ClientHeight = 150;
    KeyPreview = true;
    db::TDataSource* fonte = tela ? tela->DS_Item_Saida : nullptr;
    auto campo = [&](const char* nome, const char* rotulo, const char* coluna, int x, int w) {
        return billing_detail::CampoRotulado(this, fonte, nome, rotulo, coluna, x, w);
    };
    DBEdit_Produto = campo("DBEdit_Produto", "Produto", "CODIGO_PRODUTO", 8, 70);
    b_cliente = Make<TSpeedButton>(this, this, "b_cliente").Caption("...").Bounds(80, 64, 22, 21);
    DBEdit_Descricao = campo("DBEdit_Descricao", "Descrição", "DESCRICAO_PRODUTO", 106, 200);
    DBEdit_Quantidade = campo("DBEdit_Quantidade", "Quantidade", "QUANTIDADE", 310, 70);
    DBEdit_Valor = campo("DBEdit_Valor", "Vlr. Unitário", "VALOR_UNITARIO", 384, 80);
    DBEdit_Desconto = campo("DBEdit_Desconto", "Desconto", "DESCONTO", 468, 60);
    DBEdit_Total = campo("DBEdit_Total", "Vlr. Total", "VALOR_TOTAL", 532, 80);
    for (TDBEdit* e : {DBEdit_Descricao, DBEdit_Total}) {
        e->ReadOnly = true;
        e->TabStop = false;
        e->Color = clBtnFace;
    }
    FirstTabField = DBEdit_Produto;

    // The item is billed by the unit type the automatic billing gives its
    // order item (TIPO_UNIDADE): by the unit only when the order sells it by
    // the unit and the product is not weighed in kilos (its weight unit
    // rules, else its unit); in the distribution, which takes a product's
    // items together, by weight when any of them is.
    const std::string tipo =
        "MIN(CASE WHEN NVL(IP.TIPO_UNIDADE_MEDIDA, 'P') = 'U' AND "
        "NVL(NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA), ' ') <> 'KG' THEN 'U' ELSE 'P' END) TIPO_UNIDADE";
    Q_Produto = billing_detail::ConsultaNomeada(this, "Q_Produto", {
        "SELECT X.*, SUM(X.QUANTIDADE) OVER () TOTAL_QUANTIDADE",
        "  FROM (SELECT IP.SEQUENCIAL_PRODUTO, IP.SEQUENCIAL_ITEM_PEDIDO, PR.CODIGO_UNIDADE_MEDIDA,",
        "               SUM(NVL(IP.QUANTIDADE_FATURAR, 0)) QUANTIDADE, NVL(IP.VALOR_UNITARIO, 0) VALOR,",
        "               NVL(IP.DESCONTO, 0) DESCONTO, PR.DESCRICAO NOME,",
        tipo.c_str(),
        U_Gera_Nota_Saida::kItensDoRomaneio,
        "           AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO",
        "           AND EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO_LOTE L",
        "                        WHERE L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO)",
        "         GROUP BY IP.SEQUENCIAL_PRODUTO, IP.SEQUENCIAL_ITEM_PEDIDO, PR.CODIGO_UNIDADE_MEDIDA,",
        "                  IP.VALOR_UNITARIO, IP.DESCONTO, PR.DESCRICAO) X",
        " ORDER BY X.NOME, X.SEQUENCIAL_ITEM_PEDIDO",
    });
    Q_ProdutoDistribuir = billing_detail::ConsultaNomeada(this, "Q_ProdutoDistribuir", {
        "SELECT X.*, SUM(X.QUANTIDADE) OVER () TOTAL_QUANTIDADE",
        "  FROM (SELECT IP.SEQUENCIAL_PRODUTO, 0 SEQUENCIAL_ITEM_PEDIDO, PR.CODIGO_UNIDADE_MEDIDA,",
        "               SUM(NVL(IP.QUANTIDADE_EXPEDIDO, 0)) QUANTIDADE, 0 VALOR, 0 DESCONTO, PR.DESCRICAO NOME,",
        tipo.c_str(),
        U_Gera_Nota_Saida::kItensDoRomaneio,
        "           AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO",
        "         GROUP BY IP.SEQUENCIAL_PRODUTO, PR.CODIGO_UNIDADE_MEDIDA, PR.DESCRICAO) X",
    });
    Q_Produto_Nota = billing_detail::ConsultaNomeada(this, "Q_Produto_Nota", {});
    Q_Produto_Nota->SQL().Add("SELECT " + U_Gera_Nota_Saida::JaEmNotas(":SEQUENCIAL_PRODUTO") + " QUANTIDADE FROM DUAL");
    Q_ValorPauta = billing_detail::ConsultaNomeada(this, "Q_ValorPauta", {
        "SELECT I.PRECO FROM KORVA_VEN.ITEM_PRECO I, KORVA_VEN.PRODUTO PR",
        " WHERE I.SEQUENCIAL_TABELA_PRECO = :numero_tabela",
        "   AND I.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO",
        "   AND PR.CODIGO_PRODUTO = :codigo_produto",
    });

    // The boxes follow the item on every save and delete.
    OnCreate = [this](rtl::TObject* Sender) {
        TF_DetailGrid2::FormCreate(Sender);
        OnCommit = &TF_Gera_Nota_Saida_Produto::MarcaCaixas;
    };
    OnShow = rtl::Bind(this, &TF_Gera_Nota_Saida_Produto::FormShow);
    OnKeyDown = rtl::Bind(this, &TF_Gera_Nota_Saida_Produto::FormKeyDown);
    B_Sair->OnClick = rtl::Bind(this, &TF_Gera_Nota_Saida_Produto::B_SairClick);
    b_cliente->OnClick = rtl::Bind(this, &TF_Gera_Nota_Saida_Produto::b_clienteClick);
    DBEdit_Produto->OnExit = rtl::Bind(this, &TF_Gera_Nota_Saida_Produto::DBEdit_ProdutoExit);
}

void TF_Gera_Nota_Saida_Produto::FormShow(rtl::TObject* Sender) {
    saindo = false;
    TF_DetailGrid2::FormShow(Sender);
}

void TF_Gera_Nota_Saida_Produto::FormKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key != vcl::VK_F3 || ActiveControl() != DBEdit_Produto) return;
    Key = 0;
    b_cliente->Click();
}

void TF_Gera_Nota_Saida_Produto::B_SairClick(rtl::TObject* Sender) {
    saindo = true;
    TF_DetailGrid2::B_SairClick(Sender);
}

bool TF_Gera_Nota_Saida_Produto::AbreProduto(const rtl::Variant& Codigo) {
    db::TQuery* origem = tela->Distribuir() ? Q_ProdutoDistribuir : Q_Produto;
    if (origem != Q_Produto) {
        Q_Produto->Close();
        Q_Produto->SQL().Assign(origem->SQL());
    }
    Q_Produto->Close();
    Q_Produto->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(tela->Romaneio());
    Q_Produto->ParamByName("CODIGO_PRODUTO").SetValue(Codigo);
    Q_Produto->Open();
    return !Q_Produto->IsEmpty();
}

double TF_Gera_Nota_Saida_Produto::QuantidadeEmNotas(double SequencialProduto) {
    Q_Produto_Nota->Close();
    Q_Produto_Nota->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(tela->Romaneio());
    Q_Produto_Nota->ParamByName("SEQUENCIAL_PRODUTO").SetAsFloat(SequencialProduto);
    Q_Produto_Nota->Open();
    return billing_detail::Numero(Q_Produto_Nota->FieldByName("QUANTIDADE"));
}

double TF_Gera_Nota_Saida_Produto::ItemSeguinte(double EmNotas) {
    // In exact decimal, as the balance is checked.
    const oraemu::Decimal emNotas = U_Geral::Exato(EmNotas);
    oraemu::Decimal acumulado;
    for (Q_Produto->First(); !Q_Produto->Eof(); Q_Produto->Next()) {
        acumulado = acumulado + U_Geral::Exato(billing_detail::Numero(Q_Produto->FieldByName("QUANTIDADE")));
        if (Compare(acumulado, emNotas) > 0) return (acumulado - emNotas).ToDouble();
    }
    Q_Produto->Last();
    return (acumulado - emNotas).ToDouble();
}

void TF_Gera_Nota_Saida_Produto::DBEdit_ProdutoExit(rtl::TObject*) {
    db::TQuery* item = tela->Q_Item_Saida;
    const db::TField& codigo = item->FieldByName("CODIGO_PRODUTO");
    if (saindo || billing_detail::Vazio(codigo) || billing_detail::Numero(codigo) == 0 || billing_detail::Numero(item->FieldByName("QUANTIDADE")) != 0) return;
    if (!AbreProduto(codigo.Value())) {
        vcl::MessageDlg("Este produto não pertence a este pedido! ", vcl::mtError, {vcl::mbOK}, 0);
        if (DBEdit_Produto->CanFocus()) DBEdit_Produto->SetFocus();
        rtl::Abort();
    }
    if (item->State() == db::dsBrowse) item->Edit();
    const double produto = billing_detail::Numero(Q_Produto->FieldByName("SEQUENCIAL_PRODUTO"));
    // The item is offered what is left of the order item the notes take next,
    // at that item's price and discount.
    const double resta = ItemSeguinte(QuantidadeEmNotas(produto));
    item->FieldByName("DESCRICAO_PRODUTO").SetValue(Q_Produto->FieldByName("NOME").Value());
    item->FieldByName("SEQUENCIAL_PRODUTO").SetAsFloat(produto);
    const std::string unidade = Q_Produto->FieldByName("TIPO_UNIDADE").AsString();
    item->FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString(unidade);
    item->FieldByName("QUANTIDADE").SetAsFloat(resta);
    rtl::Variant valor = Q_Produto->FieldByName("VALOR").Value();
    const rtl::Variant tabela = U_KORVA::RetornaConfiguracao("TABELA_PAUTA");
    if (tela->CheckBox1->Checked() && !tabela.IsNullOrEmpty() && tabela.AsFloat() != 0) {
        Q_ValorPauta->Close();
        Q_ValorPauta->ParamByName("numero_tabela").SetValue(tabela);
        Q_ValorPauta->ParamByName("codigo_produto").SetValue(codigo.Value());
        Q_ValorPauta->Open();
        if (!Q_ValorPauta->IsEmpty()) valor = Q_ValorPauta->FieldByName("PRECO").Value();
    }
    item->FieldByName("VALOR_UNITARIO").SetValue(valor);
    item->FieldByName("DESCONTO").SetValue(Q_Produto->FieldByName("DESCONTO").Value());
    item->FieldByName("VALOR_TOTAL")
        .SetAsFloat(U_Gera_Nota_Saida_Produto::TotalItem(billing_detail::Numero(item->FieldByName("VALOR_UNITARIO")),
                                                         billing_detail::Numero(item->FieldByName("DESCONTO")),
                                                         billing_detail::Numero(item->FieldByName("QUANTIDADE")),
                                                         billing_detail::Numero(item->FieldByName("PESO")), unidade));
}

void TF_Gera_Nota_Saida_Produto::b_clienteClick(rtl::TObject* Sender) {
    const std::string sql =
        " select distinct pr.codigo_produto \"Código\", pr.descricao \"Descrição\", sum(quantidade_faturar) "
        "\"Quantidade\" "
        " from KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PEDIDO P, KORVA_VEN.PRODUTO PR "
        " where P.SEQUENCIAL_ROMANEIO = " + billing_detail::LiteralCodigo(tela->Romaneio()) +
        " and IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO and PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO "
        " group by pr.codigo_produto, pr.descricao";
    const rtl::Variant v = F_PesquisaGlobal2->Open(sql, 1, 2, 1, pgWordSearch);
    if (v.IsNullOrEmpty()) return;
    db::TQuery* item = tela->Q_Item_Saida;
    if (item->State() == db::dsBrowse) item->Edit();
    item->FieldByName("CODIGO_PRODUTO").SetValue(v);
    DBEdit_ProdutoExit(Sender);
}

void TF_Gera_Nota_Saida_Produto::Grava() {
    TF_DetailGrid2::Grava();
    tela->ItemGravado();
}

void TF_Gera_Nota_Saida_Produto::MarcaCaixas(bool Exclusao) {
    TF_Gera_Nota_Saida_Produto* d = F_Gera_Nota_Saida_Produto;
    if (!d) return;
    db::TQuery q;
    if (Exclusao) {
        // A removed item gives its boxes back to the list.
        billing_detail::Linhas(&q, {"UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL",
                                    " WHERE ID_ITEM_SAIDA_PRODUTO = :ID_ITEM_SAIDA_PRODUTO AND DISTRIBUIDO = 1"});
        q.ParamByName("ID_ITEM_SAIDA_PRODUTO").SetValue(d->id_item_excluido);
        q.ExecSQL();
        return;
    }
    billing_detail::Linhas(&q, {"UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 1,",
                                "       ID_ITEM_SAIDA_PRODUTO = :ID_ITEM_SAIDA_PRODUTO",
                                " WHERE ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE"});
    for (const rtl::Variant& caixa : d->caixas) {
        q.ParamByName("ID_ITEM_SAIDA_PRODUTO").SetValue(d->id_item);
        q.ParamByName("ID_ITEM_PEDIDO_LOTE").SetValue(caixa);
        q.ExecSQL();
    }
}
