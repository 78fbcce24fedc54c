// The price rules of an order item when it is posted: the quantity it is
// priced at, the price row of its table, the FIFO campaign floor, the floors
// that bind by the order's terms, the ceiling, the table price kept on the
// item, and the final unit price.
#include <cmath>
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "vcl/Dialogs.h"

using namespace pedido_detalhe;

namespace {

double R4(double v) { return TF_DigitacaoPedidoDetalhe::arredondaValor(4, v); }
double T4(double v) { return TF_DigitacaoPedidoDetalhe::truncaValor(4, v); }

}  // namespace

void TF_DigitacaoPedidoDetalhe::consultaPrecoTabela(double SeqTabelaPreco, double SeqProduto, double CodigoEmpresa,
                                                    double CodigoCliente, double SeqCondicaoPagamento,
                                                    rtl::TDateTime Data, double SequencialLinha,
                                                    double SequencialRegiaoVenda, double CodigoRepresentante,
                                                    double SeqEspecieCobranca, double IdSecaoComercial, double Peso,
                                                    double QuantidadePrevista, double SequencialItemPedido,
                                                    double IdCampanhaFifo) {
    Q_PPL_TABELA_PRECO->Close();
    const std::pair<const char*, double> valores[] = {
        {"SEQ_TABELA_PRECO", SeqTabelaPreco},         {"SEQ_PRODUTO", SeqProduto},
        {"CODIGO_EMPRESA", CodigoEmpresa},            {"CODIGO_CLIENTE", CodigoCliente},
        {"SEQ_CONDICAO_PAGAMENTO", SeqCondicaoPagamento}, {"SEQUENCIAL_LINHA", SequencialLinha},
        {"SEQUENCIAL_REGIAO_VENDA", SequencialRegiaoVenda}, {"CODIGO_REPRESENTANTE", CodigoRepresentante},
        {"SEQ_ESPECIE_COBRANCA", SeqEspecieCobranca}, {"ID_SECAO_COMERCIAL", IdSecaoComercial},
        {"PESO", Peso},                               {"QUANTIDADE_PREVISTA", QuantidadePrevista},
        {"SEQUENCIAL_ITEM_PEDIDO", SequencialItemPedido}, {"ID_CAMPANHA_FIFO", IdCampanhaFifo}};
    for (const auto& [nome, valor] : valores) Q_PPL_TABELA_PRECO->ParamByName(nome).SetAsFloat(valor);
    Q_PPL_TABELA_PRECO->ParamByName("DATA").SetAsDateTime(Data);
    Q_PPL_TABELA_PRECO->Open();
}

void TF_DigitacaoPedidoDetalhe::validaPrecoMaximo(double PrecoMaximo, double PrecoLiberado, double ValorUnitario) {
    Q_Categoria->Close();
    Q_Categoria->ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO")
        .SetValue(MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value());
    Q_Categoria->Open();
    necessitaAprovacao = !Q_Categoria->IsEmpty() && Texto(Q_Categoria, "NECESSITA_APROVACAO") == "S";
    if (ValorUnitario == 0 || R4(ValorUnitario) <= R4(PrecoMaximo)) return;
    if (Campo(Q_Item_Pedido, "ID_CAMPANHA_FIFO") != 0) return;
    // A released price is the ceiling; without one the table's maximum is,
    // and a table without a maximum (0) sets none.
    const double teto = PrecoLiberado > 0 ? PrecoLiberado : PrecoMaximo;
    if (teto <= 0 || R4(ValorUnitario) <= R4(teto)) return;
    const std::string texto = "O valor máximo permitido é de " + rtl::Format("%.4m", {rtl::Variant(teto)});
    if (necessitaAprovacao && rtl::VarToStr(U_KORVA::RetornaConfiguracao("CALCULO_FATURAMENTO")) == "METODO_O") {
        vcl::MessageDlg(texto + ". O Pedido será enviado para Aprovação!", vcl::mtWarning, {vcl::mbOK}, 0);
        return;
    }
    vcl::MessageDlg(texto, vcl::mtWarning, {vcl::mbOK}, 0);
    throw rtl::EAbort();
}

void TF_DigitacaoPedidoDetalhe::RecusaPreco(double Piso) {
    vcl::MessageDlg(rtl::Format("Valor unitário não pode ser menor que %.4F !", {rtl::Variant(Piso)}), vcl::mtWarning,
                    {vcl::mbOK}, 0);
    if (FormularioItem) FormularioItem->Foca("DBEdit3");
    throw rtl::EAbort();
}

void TF_DigitacaoPedidoDetalhe::RegrasPrecoItem(db::TDataSet& Item, double TabelaEfetiva, bool QuantidadeNova) {
    TF_DigitacaoPedido* lista = Lista();
    const double produto = Campo(&Item, "SEQUENCIAL_PRODUTO");
    const double valorUnitario = Campo(&Item, "VALOR_UNITARIO");
    const bool semCampanha = Campo(&Item, "ID_CAMPANHA_FIFO") == 0;

    // P1. The quantity the table prices.
    double quantidade;
    if (lista->vExibirQtdeNegociadaMixProduto) {
        quantidade = std::max(Campo(&Item, "QUANTIDADE"), Campo(MainTable, "QUANTIDADE_PREVISTA"));
    } else if (QuantidadeNova) {
        const std::string unidade = Texto(&Item, "TIPO_UNIDADE_MEDIDA");
        double base = Campo(&Item, "QUANTIDADE");
        if ((unidade == "KG" || unidade == "P") && FormularioItem)
            base = rtl::StrToFloatDef(rtl::Trim(FormularioItem->lbMedia()), 0);
        Q_CALCULA_FATOR->Close();
        Q_CALCULA_FATOR->ParamByName("sequencial_tabela_preco").SetAsFloat(TabelaEfetiva);
        Q_CALCULA_FATOR->ParamByName("sequencial_produto").SetAsFloat(produto);
        Q_CALCULA_FATOR->ParamByName("quantidade").SetAsFloat(base);
        Q_CALCULA_FATOR->Open();
        quantidade = Campo(Q_CALCULA_FATOR, "quantidade_fator");
    } else {
        quantidade = Campo(&Item, "QUANTIDADE_ITEM_FATOR");
    }

    // P2. The price row; a product the table does not sell stops here.
    consultaPrecoTabela(TabelaEfetiva, produto, Campo(lista->Q_Empresa, "CODIGO_EMPRESA"),
                        Campo(MainTable, "CODIGO_CLIENTE"), Campo(MainTable, "SEQUENCIAL_CONDICAO_PAGAMENTO"),
                        MainTable->FieldByName("DATA_EMISSAO").AsDateTime(), sequencial_linha,
                        Campo(MainTable, "SEQUENCIAL_REGIAO_VENDA"), Campo(MainTable, "CODIGO_REPRESENTANTE"),
                        Campo(MainTable, "ID_ESPECIE_COBRANCA"), Campo(MainTable, "ID_SECAO_COMERCIAL"), 0, quantidade,
                        Campo(&Item, "SEQUENCIAL_ITEM_PEDIDO"), Campo(&Item, "ID_CAMPANHA_FIFO"));
    db::TQuery* ppl = Q_PPL_TABELA_PRECO;
    const bool temLinha = !ppl->IsEmpty();
    auto preco = [&](const char* coluna) { return temLinha ? Campo(ppl, coluna) : 0.0; };
    if (preco("VENDA_LIBERADA") != 1) {
        if (FormularioItem && FormularioItem->Visivel()) FormularioItem->FocaEditAposMensagem();
        vcl::MessageDlg("Este produto não está liberado na tabela de preço ! ", vcl::mtWarning, {vcl::mbOK}, 0);
        throw rtl::EAbort();
    }

    // P3. A campaign item is held to the campaign's price.
    vPrecoCampanhaFifo = 0;
    if (Campo(&Item, "CODIGO_PRODUTO") > 0 && !semCampanha) vPrecoCampanhaFifo = preco("PRECO_FIFO");
    if (vPrecoCampanhaFifo > 0 && R4(vPrecoCampanhaFifo) > R4(valorUnitario)) {
        vcl::MessageDlg(rtl::Format("Valor unitário não pode ser menor que o valor cadastrado na Campanha Fifo (R$ %.4F ) !",
                                    {rtl::Variant(vPrecoCampanhaFifo)}),
                        vcl::mtWarning, {vcl::mbOK}, 0);
        Item.FieldByName("QUANTIDADE").Clear();
        Item.FieldByName("VALOR_UNITARIO").Clear();
        if (FormularioItem && FormularioItem->Visivel()) FormularioItem->FocaEditAposMensagem();
        throw rtl::EAbort();
    }

    // P4. The floors by the order's terms.
    const double liberado = preco("PRECO_LIBERADO");
    const double truncado = R4(T4(valorUnitario));
    bool checaMaximo = true;
    if (Campo(lista->Q_Parametros, "item_pedido_abaixo_tabela") != 0) {
        Item.FieldByName("VALOR_UNITARIO_TABELA").SetAsFloat(preco("PRECO_MINIMO_TABELA"));
        checaMaximo = false;
    } else if (Campo(MainTable, "CONDICAO_DESCONTO_ACRESCER") == 1) {
        if (liberado > 0) {
            Item.FieldByName("PESO_MINIMO_NEGOCIADO").SetAsFloat(preco("PESO_MINIMO_NEGOCIADO"));
            if (R4(liberado) > truncado && semCampanha) RecusaPreco(R4(liberado));
        } else if (R4(preco("PRECO_ACORDO")) > truncado && semCampanha) {
            RecusaPreco(R4(preco("PRECO_ACORDO")));
        }
    } else if (ValidaTabelaPreco()) {
        if (preco("TABELA_PRECO_BASE") != 0) {
            if (ppl->FieldByName("SEQUENCIAL_PRODUTO_BASE").IsNull()) {
                vcl::MessageDlg("O Produto " + Texto(&Item, "CODIGO_PRODUTO") + " não está informado na Tabela Base " +
                                    Texto(ppl, "NUMERO_TABELA_BASE") + " .Verifique!",
                                vcl::mtWarning, {vcl::mbOK}, 0);
                if (FormularioItem) FormularioItem->Foca("Codigo_Produto");
                throw rtl::EAbort();
            }
            // Below the base table's price only a release or the promotion sells.
            if (R4(preco("PRECO_BASE")) > truncado) {
                if (liberado > 0) {
                    Item.FieldByName("PESO_MINIMO_NEGOCIADO").SetAsFloat(preco("PESO_MINIMO_NEGOCIADO"));
                    if (R4(T4(liberado)) > truncado && semCampanha) RecusaPreco(R4(T4(liberado)));
                } else {
                    const double promocao = preco("PRECO_PROMOCAO");
                    if (promocao > 0 && R4(promocao) > R4(valorUnitario) && semCampanha) RecusaPreco(R4(promocao));
                    if (R4(preco("PRECO_TABELA")) > truncado && semCampanha) RecusaPreco(R4(preco("PRECO_TABELA")));
                }
            }
        } else if (R4(preco("PRECO_MINIMO")) > R4(valorUnitario) && semCampanha) {
            RecusaPreco(R4(preco("PRECO_MINIMO")));
        }
        Item.FieldByName("PESO_MINIMO_NEGOCIADO").SetAsFloat(preco("PESO_MINIMO_NEGOCIADO"));
        Item.FieldByName("VALOR_UNITARIO_TABELA").SetAsFloat(preco("PRECO_MINIMO_TABELA"));
        Item.FieldByName("VALOR_UNITARIO_MINIMO").SetAsFloat(preco("PRECO_MINIMO"));
    } else {
        checaMaximo = false;
    }

    // P5. The ceiling (its check reads the item's campaign itself).
    if (checaMaximo) validaPrecoMaximo(R4(preco("PRECO_MAXIMO")), R4(liberado), R4(valorUnitario));

    // P6. A commission composed on the table price keeps that price on the
    // item: the table's unit price, or the table minimum the floors read.
    Q_TipoComissao->Close();
    Q_TipoComissao->ParamByName("codigo_representante").SetValue(MainTable->FieldByName("CODIGO_REPRESENTANTE").Value());
    Q_TipoComissao->Open();
    if (!Q_TipoComissao->IsEmpty() && Texto(Q_TipoComissao, "composicao") == "O") {
        if (rtl::VarToStr(U_KORVA::RetornaConfiguracao("valor_unitario_tabela_preco")) == "T") {
            db::TQuery q(nullptr);
            Sql(q, {"SELECT /*PRG#270*/ KORVA_VEN.PKG_TABELA_PRECO.valor_unitario_tabela(:SEQUENCIAL_TABELA_PRECO,",
                    "       :SEQUENCIAL_PRODUTO, :SEQUENCIAL_LINHA, :SEQUENCIAL_CONDICAO_PAGAMENTO, :CODIGO_CLIENTE,",
                    "       :SEQUENCIAL_REGIAO_VENDA) VALOR FROM DUAL"});
            q.ParamByName("SEQUENCIAL_TABELA_PRECO").SetAsFloat(TabelaEfetiva);
            q.ParamByName("SEQUENCIAL_PRODUTO").SetAsFloat(produto);
            q.ParamByName("SEQUENCIAL_LINHA").SetAsFloat(sequencial_linha);
            for (const char* p : {"SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_CLIENTE", "SEQUENCIAL_REGIAO_VENDA"})
                q.ParamByName(p).SetValue(MainTable->FieldByName(p).Value());
            q.Open();
            Item.FieldByName("VALOR_UNITARIO_TABELA").SetAsFloat(Campo(&q, "VALOR"));
        } else {
            // Also where the floors did not read it (items below the table,
            // agreements, no table control): the row's table minimum, not 0.
            Item.FieldByName("VALOR_UNITARIO_TABELA").SetAsFloat(preco("PRECO_MINIMO_TABELA"));
        }
    }
}

void TF_DigitacaoPedidoDetalhe::PrecoFinalItem(db::TDataSet& Item) {
    const double valorUnitario = Campo(&Item, "VALOR_UNITARIO");
    if (valorUnitario < vPrecoCampanhaFifo && Campo(&Item, "ID_CAMPANHA_FIFO") > 0) {
        Item.FieldByName("VALOR_UNITARIO").SetAsFloat(vPrecoCampanhaFifo);
        return;
    }
    Q_Valor->Close();
    Q_Valor->ParamByName("valor").SetValue(Item.FieldByName("VALOR_UNITARIO").Value());
    Q_Valor->Open();
    Item.FieldByName("VALOR_UNITARIO").SetValue(Q_Valor->FieldByName("valor").Value());
}
