// The order's items: the items query and its write statements, what its
// opening shows, the add and delete actions through the item form, the
// defaults of a new item, the work before an item is deleted and the
// order's gross weight.
#include <cmath>
#include <string>
#include <vector>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "sales/U_DigitacaoPedidoDetalheProduto.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "vcl/ExtCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using namespace pedido_detalhe;

TF_DigitacaoPedidoDetalhe::TCriaFormularioItem TF_DigitacaoPedidoDetalhe::CriaFormularioItem =
    U_DigitacaoPedidoDetalheProduto::CriaFormularioItem;

namespace {

// The columns both write statements of an item store (the modify one
// leaves out the keys, the original quantity, the commission and the
// campaign, and adds the shipped figures).
const char* const kColunasGravadas[] = {
    "VALOR_UNITARIO", "VALOR_UNITARIO_TABELA", "DESCONTO", "TIPO_UNIDADE_MEDIDA", "MODO_EMBARQUE", "PRECO_CUSTO",
    "PESO_MINIMO_EXPEDICAO", "PERMITE_CARREGAR_PRODUCAO_DIA", "PESO_BRUTO", "SEQUENCIAL_PRODUTO_FATURAMENTO",
    "UNIDADE_MEDIDA_FATURAMENTO", "QUANTIDADE_FATURAMENTO", "VALOR_UNITARIO_FATURAMENTO", "ID_ORDEM_VENDA",
    "LIMITE_CREDITO_CLIENTE", "ID_DESTINO_ABATE", "PESO_MINIMO_NEGOCIADO", "VALOR_UNITARIO_MINIMO",
    "CODIGO_ITEM_PEDIDO_CLIENTE", "CODIGO_PRODUTO_CLIENTE", "QUANTIDADE_AUXILIAR", "OBSERVACAO", "PESO_MEDIO_ESTOQUE",
    "NUMERO_DRAWNBACK", "SEQUENCIAL_TABELA_PRECO", "PRODUTO_ENCOMENDA"};

// The modify statement of an item, with the commission when asked.
std::string ModificaItem(bool comissao) {
    std::string s = "UPDATE /*PRG#270*/ KORVA_VEN.ITEM_PEDIDO\n   SET SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO,\n"
                    "       QUANTIDADE = :QUANTIDADE,\n       ACRESCIMO_FINANCEIRO = NVL(:ACRESCIMO_FINANCEIRO, 0),\n"
                    "       EXPEDIDO = :EXPEDIDO_ITEM,\n       DESATIVAR_CONTRATO = NVL(:DESATIVAR_CONTRATO, 0),\n"
                    "       QUANTIDADE_PESO_BRUTO = :QUANTIDADE_PESO_BRUTO,\n"
                    "       QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO,\n       QUANTIDADE_PESO = :QUANTIDADE_PESO,\n";
    if (comissao) s += "       COMISSAO = :COMISSAO,\n";
    for (const char* c : kColunasGravadas) s += std::string("       ") + c + " = :" + c + ",\n";
    s.erase(s.size() - 2);  // the last comma
    return s + "\n WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO";
}

std::string InsereItem() {
    std::string colunas = "SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, SEQUENCIAL_PEDIDO, QUANTIDADE, "
                          "QUANTIDADE_ORIGINAL, ACRESCIMO_FINANCEIRO, EXPEDIDO, COMISSAO, DESATIVAR_CONTRATO, "
                          "ID_CAMPANHA_FIFO";
    std::string valores = ":SEQUENCIAL_ITEM_PEDIDO, :SEQUENCIAL_PRODUTO, :SEQUENCIAL_PEDIDO, :QUANTIDADE, "
                          ":QUANTIDADE, NVL(:ACRESCIMO_FINANCEIRO, 0), :EXPEDIDO_ITEM, :COMISSAO, "
                          "NVL(:DESATIVAR_CONTRATO, 0), :ID_CAMPANHA_FIFO";
    for (const char* c : kColunasGravadas) {
        colunas += std::string(", ") + c;
        valores += std::string(", :") + c;
    }
    return "INSERT /*PRG#270*/ INTO KORVA_VEN.ITEM_PEDIDO\n  (" + colunas + ")\nVALUES\n  (" + valores + ")";
}

void Formato(db::TDataSet* ds, const char* campo, const char* mascara) {
    if (auto* f = dynamic_cast<db::TNumericField*>(ds->FindField(campo))) f->DisplayFormat = mascara;
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::CriaConsultasItens() {
    for (const char* l : {
             "SELECT /*PRG#270*/ X.*,",
             "       SUM(DECODE(X.ROTULO, 'CANCELADO', 0, X.VALOR_TOTAL)) OVER () VALOR_TOTAL_GERAL_PEDIDO,",
             "       SUM(DECODE(X.ROTULO, 'CANCELADO', 0, X.QUANTIDADE_ITEM_FATOR)) OVER () TOTAL_QUANTIDADE_ITEM,",
             "       SUM(DECODE(X.ROTULO, 'CANCELADO', 0, X.PRODUTO_ENCOMENDA)) OVER () TOTAL_PRODUTO_ENCOMENDA,",
             "       ROW_NUMBER() OVER (ORDER BY X.SEQUENCIAL_ITEM_PEDIDO) - 1 NUM_LINHA",
             "  FROM (SELECT I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO,",
             "               P.DESCRICAO NOME, P.SEQUENCIAL_LINHA, P.TIPO_CLASSIFICACAO, I.ROTULO,",
             "               NVL(I.ID_CAMPANHA_FIFO, 0) ID_CAMPANHA_FIFO, CF.DESCRICAO DESCRICAO_CAMPANHA,",
             "               ROUND(I.QUANTIDADE, 3) QUANTIDADE, ROUND(I.QUANTIDADE_ORIGINAL, 3) QUANTIDADE_ORIGINAL,",
             "               I.VALOR_UNITARIO, I.VALOR_UNITARIO_TABELA, I.VALOR_UNITARIO_MINIMO, I.DESCONTO,",
             "               I.ACRESCIMO_FINANCEIRO, I.COMISSAO, I.PRECO_CUSTO, I.TIPO_UNIDADE_MEDIDA,",
             "               DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'UNIDADE', 'P', 'QUILOS') DESC_UNIDADE,",
             "               UP.DESCRICAO DESC_UNIDADE_PRODUTO,",
             "               I.MODO_EMBARQUE, I.EXPEDIDO EXPEDIDO_ITEM,",
             "               (SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE L",
             "                 WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO) EXPEDIDO,",
             "               I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE_PESO, I.QUANTIDADE_PESO_BRUTO,",
             "               NVL(I.QUANTIDADE_CORTE, 0) QUANTIDADE_CORTE, NVL(I.PRODUTO_ENCOMENDA, 0) PRODUTO_ENCOMENDA,",
             "               NVL(I.SEQUENCIAL_TABELA_PRECO, PE.SEQUENCIAL_TABELA_PRECO) SEQUENCIAL_TABELA_PRECO,",
             "               T.NUMERO_TABELA, T.DESCRICAO DESCRICAO_TABELA,",
             "               NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,",
             "               P.QUANTIDADE_EMBALAGEM,",
             "               DECODE(NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA), 'KG', P.PESO_LIQUIDO,",
             "                      P.PESO_LIQUIDO / DECODE(NVL(P.QUANTIDADE_EMBALAGEM, 0), 0, 1, P.QUANTIDADE_EMBALAGEM))",
             "                 PESO_BRUTO,",
             "               I.SEQUENCIAL_PRODUTO_FATURAMENTO, PF.CODIGO_PRODUTO CODIGO_PRODUTO_FATURAMENTO,",
             "               PF.DESCRICAO NOME_PRODUTO_FATURAMENTO, I.UNIDADE_MEDIDA_FATURAMENTO,",
             "               UF.DESCRICAO DESC_UNIDADE_MEDIDA_FAT, I.QUANTIDADE_FATURAMENTO,",
             "               I.VALOR_UNITARIO_FATURAMENTO,",
             "               ROUND(I.QUANTIDADE_FATURAMENTO * I.VALOR_UNITARIO_FATURAMENTO, 2) VALOR_TOTAL_FATURAMENTO,",
             "               KORVA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(I.EXPEDIDO, I.TIPO_UNIDADE_MEDIDA,",
             "                 I.QUANTIDADE_PESO, I.VALOR_UNITARIO, I.QUANTIDADE_EXPEDIDO, I.QUANTIDADE,",
             "                 I.PESO_MEDIO_ESTOQUE, P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA, P.PESO_LIQUIDO,",
             "                 CS.CODIGO_PAIS_EMPRESA, :V_INDICE_DOLAR, CS.MOEDA_ESTRANGEIRA1, 2) VALOR_TOTAL,",
             "               CASE WHEN I.EXPEDIDO = 1 AND NVL(I.QUANTIDADE_PESO, 0) > 0 THEN I.QUANTIDADE_PESO",
             "                    WHEN I.TIPO_UNIDADE_MEDIDA = 'U'",
             "                    THEN NVL(I.QUANTIDADE, 0) * NVL(NVL(I.PESO_MEDIO_ESTOQUE, P.PESO_LIQUIDO), 0)",
             "                    ELSE NVL(I.QUANTIDADE, 0) END PESO_ITEM,",
             "               CASE WHEN I.EXPEDIDO = 1 THEN DECODE(NVL(I.QUANTIDADE_EXPEDIDO, 0), 0, I.QUANTIDADE,",
             "                                                    I.QUANTIDADE_EXPEDIDO)",
             "                    WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(I.QUANTIDADE, 1)",
             "                    ELSE GREATEST(ROUND(I.QUANTIDADE / DECODE(NVL(NVL(I.PESO_MEDIO_ESTOQUE, P.PESO_LIQUIDO), 0),",
             "                                  0, 1, NVL(I.PESO_MEDIO_ESTOQUE, P.PESO_LIQUIDO))), 1) END QUANTIDADE_ITEM,",
             "               KORVA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(NVL(I.SEQUENCIAL_TABELA_PRECO, PE.SEQUENCIAL_TABELA_PRECO),",
             "                 I.SEQUENCIAL_PRODUTO,",
             "                 CASE WHEN I.EXPEDIDO = 1 THEN I.QUANTIDADE_EXPEDIDO",
             "                      WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE",
             "                      ELSE I.QUANTIDADE / DECODE(NVL(NVL(I.PESO_MEDIO_ESTOQUE, P.PESO_LIQUIDO), 0), 0, 1,",
             "                                                 NVL(I.PESO_MEDIO_ESTOQUE, P.PESO_LIQUIDO)) END)",
             "                 QUANTIDADE_ITEM_FATOR,",
             "               '0.0000' PRECO_MINIMO, NVL(I.PESO_MEDIO_ESTOQUE, P.PESO_LIQUIDO) PESO_MEDIO,",
             "               I.PESO_MEDIO_ESTOQUE, I.CODIGO_ITEM_PEDIDO_CLIENTE, I.CODIGO_PRODUTO_CLIENTE,",
             "               I.QUANTIDADE_AUXILIAR, I.OBSERVACAO, I.NUMERO_DRAWNBACK, I.LIMITE_CREDITO_CLIENTE,",
             "               I.PESO_MINIMO_NEGOCIADO, I.PESO_MINIMO_EXPEDICAO, NVL(I.DESATIVAR_CONTRATO, 0) DESATIVAR_CONTRATO,",
             "               I.PERMITE_CARREGAR_PRODUCAO_DIA,",
             "               DECODE(I.PERMITE_CARREGAR_PRODUCAO_DIA, 1, 'Sim', 'Não') SITUACAO_PERMITE_CARREGAR,",
             "               NVL(I.TRAVA_QTDE_ITEM_REFATURADO, 0) TRAVA_QTDE_ITEM_REFATURADO, I.ID_ORDEM_VENDA,",
             "               OV.DESCRICAO DESC_ORDEM_VENDA, I.ID_DESTINO_ABATE, DA.DESCRICAO DESCRICAO_DESTINO_ABATE,",
             "               I.ID_CONTRATO, I.ID_TABELA_PCP, I.DATA_VALIDADE",
             "          FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PRODUTO P, KORVA_VEN.PRODUTO PF, KORVA_VEN.PEDIDO PE,",
             "               KORVA_VEN.TABELA_PRECO T, KORVA_VEN.CAMPANHA_FIFO CF, KORVA_MAT.UNIDADE_MEDIDA UF,",
             "               KORVA_MAT.UNIDADE_MEDIDA UP,",
             "               KORVA.CONFIG_KORVA CS, KORVA_VEN.ORDEM_VENDA OV, KORVA_PEC.DESTINO_ABATE DA",
             "         WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
             "           AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
             "           AND PF.SEQUENCIAL_PRODUTO(+) = I.SEQUENCIAL_PRODUTO_FATURAMENTO",
             "           AND PE.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO",
             "           AND T.SEQUENCIAL_TABELA_PRECO(+) = NVL(I.SEQUENCIAL_TABELA_PRECO, PE.SEQUENCIAL_TABELA_PRECO)",
             "           AND CF.ID_CAMPANHA_FIFO(+) = I.ID_CAMPANHA_FIFO",
             "           AND UF.CODIGO_UNIDADE_MEDIDA(+) = I.UNIDADE_MEDIDA_FATURAMENTO",
             "           AND UP.CODIGO_UNIDADE_MEDIDA(+) = P.CODIGO_UNIDADE_MEDIDA",
             "           AND OV.ID_ORDEM_VENDA(+) = I.ID_ORDEM_VENDA",
             "           AND DA.ID_DESTINO_ABATE(+) = I.ID_DESTINO_ABATE",
             "         ORDER BY I.SEQUENCIAL_ITEM_PEDIDO) X",
             // The window sums give the database no reason to keep the inner order.
             " ORDER BY X.SEQUENCIAL_ITEM_PEDIDO",
         })
        Q_Item_Pedido->SQL().Add(l);
    // The currency index stays 0 outside companies of country 5860.
    Q_Item_Pedido->ParamByName("V_INDICE_DOLAR").SetAsFloat(0);
    UpdQ_Item_Pedido->InsertSQL().SetText(InsereItem());
    UpdQ_Item_Pedido->ModifySQL().SetText(ModificaItem(false));
    UpdQ_Item_Pedido->DeleteSQL().SetText(
        "DELETE /*PRG#270*/ FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO");
    Q_UpdateItemPedido->SQL().SetText(ModificaItem(true));

    for (const char* l : {"select /*PRG#270*/ t.composicao", "  from KORVA_FIN.tipo_comissao t, KORVA_FIN.representante r",
                          " where t.id_tipo_comissao = r.id_tipo_comissao",
                          "   and r.codigo_representante = :codigo_representante"})
        Q_TipoComissao->SQL().Add(l);
    for (const char* l : {"SELECT /*PRG#270*/ 1 FROM KORVA_VEN.ITEM_PEDIDO_LOTE",
                          " WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"})
        Q_VerificaExpedicao->SQL().Add(l);
    Q_CALCULA_FATOR->SQL().Add(
        "select /*PRG#270*/ korva_ven.pkg_item_preco.calcula_fator(:sequencial_tabela_preco, :sequencial_produto, "
        ":quantidade) quantidade_fator from dual");
    for (const char* l : {"SELECT PPL.* ",
                          "  FROM TABLE(KORVA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(:SEQ_TABELA_PRECO,",
                          "       :SEQ_PRODUTO, :CODIGO_EMPRESA, :CODIGO_CLIENTE, :SEQ_CONDICAO_PAGAMENTO, :DATA,",
                          "       :SEQUENCIAL_LINHA, :SEQUENCIAL_REGIAO_VENDA, :CODIGO_REPRESENTANTE,",
                          "       :SEQ_ESPECIE_COBRANCA, :ID_SECAO_COMERCIAL, :PESO, :QUANTIDADE_PREVISTA,",
                          "       :SEQUENCIAL_ITEM_PEDIDO, :ID_CAMPANHA_FIFO)) PPL"})
        Q_PPL_TABELA_PRECO->SQL().Add(l);
}

void TF_DigitacaoPedidoDetalhe::LigaEventosItens() {
    B_Adiciona->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::B_AdicionaClick);
    Adiciona2->OnClick = [this](rtl::TObject* s) { B_Adiciona->Click(); (void)s; };
    B_Exclui->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::B_ExcluiClick);
    Exclui2->OnClick = [this](rtl::TObject* s) { B_Exclui->Click(); (void)s; };
    btnCalcular->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::btnCalcularClick);
    edtQuantidadePrevista->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::edtQuantidadePrevistaExit);
    cxGridItensDBTV->OnDblClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::cxGridItensDBTVDblClick);
    cxGridItensDBTV->OnCustomDrawCell = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::cxGridItensDBTVCustomDrawCell);
    cxGridItensDBTV->OnMouseMove = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::cxGridItensDBTVMouseMove);
    cxGridItensDBTV->OnMouseLeave = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::cxGridItensDBTVMouseLeave);
    Q_Item_Pedido->AfterOpen = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterOpen);
    Q_Item_Pedido->AfterScroll = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterScroll);
    Q_Item_Pedido->BeforeInsert = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeInsert);
    Q_Item_Pedido->AfterInsert = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterInsert);
    Q_Item_Pedido->BeforePost = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforePost);
    Q_Item_Pedido->AfterPost = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterPost);
    Q_Item_Pedido->BeforeDelete = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeDelete);
    Q_Item_Pedido->AfterDelete = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterDelete);
    Q_Peso->AfterOpen = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::Q_PesoAfterOpen);
}

void TF_DigitacaoPedidoDetalhe::ReabreItens() {
    Q_Item_Pedido->Close();
    Q_Item_Pedido->ParamByName("SEQUENCIAL_PEDIDO").SetValue(MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value());
    Q_Item_Pedido->Open();
}

void TF_DigitacaoPedidoDetalhe::ReabrePeso() {
    Q_Peso->Close();
    Q_Peso->ParamByName("SEQUENCIAL_PEDIDO").SetValue(MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value());
    Q_Peso->Open();
}

void TF_DigitacaoPedidoDetalhe::AtualizaValorTotal() {
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT /*PRG#270*/");
    const std::vector<std::string> total = U_DigitacaoPedido::ValorTotalPedidoSql("TABELA_PRECO.CODIGO_INDICE");
    for (size_t i = 0; i < total.size(); ++i) q.SQL().Add(total[i] + (i + 1 == total.size() ? " VALOR_TOTAL" : ""));
    for (const char* l : {"  FROM KORVA_VEN.PEDIDO PEDIDO",
                          "  JOIN KORVA_VEN.TABELA_PRECO TABELA_PRECO",
                          "    ON TABELA_PRECO.SEQUENCIAL_TABELA_PRECO = PEDIDO.SEQUENCIAL_TABELA_PRECO",
                          "  JOIN KORVA.CONFIG_KORVA CS ON 1 = 1",
                          " WHERE PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"})
        q.SQL().Add(l);
    q.ParamByName("SEQUENCIAL_PEDIDO").SetValue(MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value());
    q.Open();
    if (q.IsEmpty()) return;  // not stored yet: its total is the screen's own
    const double valor = Campo(&q, "VALOR_TOTAL");
    // An unchanged total leaves the order as it was, not in edit.
    if (U_Geral::ComparaCentavos(valor, Campo(MainTable, "VALOR_TOTAL")) == 0) return;
    EditaCabecalho();
    MainTable->FieldByName("VALOR_TOTAL").SetAsFloat(valor);
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterOpen(db::TDataSet& DataSet) {
    db::TDataSet* q = &DataSet;
    for (auto [campo, mascara] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Desconto", "#,###,###,##0.00"}, {"VALOR_UNITARIO", "###,##0.0000"}, {"PRECO_CUSTO", "###,##0.00"},
             {"PESO_MINIMO_EXPEDICAO", "###,##0.00"}, {"QUANTIDADE_FATURAMENTO", "###,###0.000"},
             {"QUANTIDADE_AUXILIAR", "###,###0.000"}, {"VALOR_UNITARIO_FATURAMENTO", "###,##0.0000"},
             {"VALOR_TOTAL_FATURAMENTO", "###,##0.00"}, {"QUANTIDADE_EXPEDIDO", "###,###0.000"},
             {"QUANTIDADE_ITEM", "###,##0.#"}, {"PESO_ITEM", "###,###0.000"}})
        Formato(q, campo, mascara);
    // Totals in the foreign currency of country 5860 carry three decimals.
    const bool moedaEstrangeira =
        Numero(U_KORVA::RetornaConfiguracao("CODIGO_PAIS_EMPRESA")) == 5860 &&
        Numero(U_KORVA::RetornaConfiguracao("MOEDA_ESTRANGEIRA1")) == U_DigitacaoPedidoDetalhe::vIndiceMoedaPedido;
    Formato(q, "Valor_Total", moedaEstrangeira ? "###,###0.000" : "#,###,###,##0.00");
    Formato(q, "VALOR_TOTAL_GERAL_PEDIDO", moedaEstrangeira ? "###,##0.000" : "###,##0.00");
    // The grid's "Und" shows the stored unit type as "UN" or "KG"; the item
    // form's radio and the write keep reading the stored "U" or "P".
    if (db::TField* f = q->FindField("TIPO_UNIDADE_MEDIDA"))
        f->OnGetText = [](db::TField& campo, std::string& texto, bool exibicao) {
            texto = campo.AsString();
            if (exibicao && texto == "U") texto = "UN";
            else if (exibicao && texto == "P") texto = "KG";
        };
    // The minimum price column shows what atualizaPrecoMinimo found per row.
    if (db::TField* f = q->FindField("PRECO_MINIMO"))
        f->OnGetText = [this](db::TField& campo, std::string& texto, bool) {
            const double item = Campo(campo.DataSet(), "SEQUENCIAL_ITEM_PEDIDO");
            auto it = vPrecoMinimoItem.find(item);
            texto = rtl::FormatFloat("###,##0.0000", it == vPrecoMinimoItem.end() ? 0.0 : it->second);
        };
    TF_DigitacaoPedido* lista = Lista();
    if (lista->vExibirQtdeNegociadaMixProduto) {
        const double restante =
            Campo(MainTable, "QUANTIDADE_PREVISTA") - std::nearbyint(Campo(q, "TOTAL_QUANTIDADE_ITEM"));
        EditaCabecalho();
        MainTable->FieldByName("RESTANTE_MIX_PRODUTO").SetAsFloat(restante < 0 ? 0 : restante);
    }
    atualizaPrecoMinimo();
}

void TF_DigitacaoPedidoDetalhe::Q_PesoAfterOpen(db::TDataSet& DataSet) { Formato(&DataSet, "PESO_BRUTO", "#,###,###,##0.000"); }

void TF_DigitacaoPedidoDetalhe::GravaAntesItem(bool SoAlteravel) {
    if (!Editando()) return;
    if (!SoAlteravel || alterarPedido())
        Grava();
    else
        MainTable->Cancel();
    EditaCabecalho();
}

void TF_DigitacaoPedidoDetalhe::AcaoItem(vcl::TSpeedButton* Botao, const std::function<void()>& Acao) {
    // A second click while the item form is up does nothing.
    rtl::TNotifyEvent handler = Botao->OnClick;
    Botao->OnClick = nullptr;
    TFormularioItem* form = CriaFormularioItem ? CriaFormularioItem(*this) : nullptr;
    FormularioItem = form;
    auto fim = [&] {
        Botao->OnClick = handler;
        FormularioItem = nullptr;
        if (form) form->Libera();
    };
    try {
        if (Botao->Enabled() && form) Acao();
        ReabrePeso();
    } catch (...) {
        fim();
        ReabreItens();
        throw;
    }
    fim();
}

void TF_DigitacaoPedidoDetalhe::BloqueiaCabecalhoPorItens() {
    const bool semItens = Q_Item_Pedido->IsEmpty();
    for (vcl::TDBEdit* e : {DBEdit1, DBEdit4}) {
        e->SetEnabled(semItens);
        Colore(e, semItens);
    }
    B_Cliente->SetEnabled(semItens);
    if (!semItens) {
        b_representante->SetEnabled(false);
        realiza_consulta = 0;
    } else if (vFiltro_digitacao_pedido == "E" && vRepresentanteDigitando) {
        b_representante->SetEnabled(vTipoRepresentante == "S" || vTipoRepresentante == "G");
    } else {
        b_representante->SetEnabled(true);
    }
}

void TF_DigitacaoPedidoDetalhe::B_AdicionaClick(rtl::TObject*) {
    if (Lista()->vExibirQtdeNegociadaMixProduto) {
        const std::string prevista = rtl::Trim(edtQuantidadePrevista->Text());
        if (prevista.empty() || prevista == "0") {
            vcl::MessageDlg("Por favor Informe a Quantidade Prevista, não pode ser 0", vcl::mtInformation, {vcl::mbOK}, 0);
            throw rtl::EAbort();
        }
    }
    Visualiza_Descontos();
    try {
        AcaoItem(B_Adiciona, [this] {
            if (Editando()) modifica_item = false;
            GravaAntesItem(false);
            Q_Item_Pedido->CancelUpdates();
            FormularioItem->NovoRegistro(Q_Item_Pedido);
        });
    } catch (...) {
        BloqueiaCabecalhoPorItens();
        throw;
    }
    ReabreItens();
    BloqueiaCabecalhoPorItens();
}

bool TF_DigitacaoPedidoDetalhe::HaItemSelecionado() {
    const bool ha = Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty();
    realiza_consulta = ha ? 0 : 1;
    return ha;
}

void TF_DigitacaoPedidoDetalhe::B_ExcluiClick(rtl::TObject*) {
    if (!HaItemSelecionado()) return;
    AcaoItem(B_Exclui, [this] {
        GravaAntesItem(false);
        // The deletion lowers the order's total before its save; when the
        // deletion fails and the rollback keeps the item in the database, the
        // order gets its total back and a retry lowers it once.
        const rtl::Variant total = MainTable->FieldByName("Valor_Total").Value();
        const rtl::Variant item = Q_Item_Pedido->FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value();
        bool excluiu = false;
        rtl::TFinally devolve([&] {
            if (excluiu || !MainTable->Active() ||
                rtl::VarToStr(MainTable->FieldByName("Valor_Total").Value()) == rtl::VarToStr(total))
                return;
            if (!Leitura({"SELECT /*PRG#270*/ 1 FROM KORVA_VEN.ITEM_PEDIDO",
                          " WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO"},
                         {{"SEQUENCIAL_ITEM_PEDIDO", item}})
                     .Existe())
                return;
            EditaCabecalho();
            MainTable->FieldByName("Valor_Total").SetValue(total);
        });
        FormularioItem->ExcluiRegistro(Q_Item_Pedido);
        excluiu = true;
        ReabreItens();
    });
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterInsert(db::TDataSet& DataSet) {
    db::TDataSet& item = DataSet;
    item.FieldByName("sequencial_item_pedido").SetAsFloat(U_KORVA::RetornaSequencia("KORVA_VEN.SQ_ITEM_PEDIDO"));
    item.FieldByName("sequencial_pedido").SetValue(MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value());
    item.FieldByName("Tipo_Unidade_Medida").SetAsString("U");
    item.FieldByName("desconto").SetAsFloat(0);
    item.FieldByName("PRODUTO_ENCOMENDA").SetAsFloat(0);
    const bool manual = Lista()->ProcessoSimplificadoExpedicaoManual != 0 || pnlNotaDevolucao->Visible();
    item.FieldByName("modo_embarque").SetAsString(manual ? "B" : "L");
    item.FieldByName("PRECO_CUSTO").SetAsFloat(0);
    item.FieldByName("DESATIVAR_CONTRATO").SetAsFloat(0);
    item.FieldByName("permite_carregar_producao_dia")
        .SetAsFloat(rtl::VarToStr(U_KORVA::RetornaConfiguracao("CALCULO_FATURAMENTO")) == "METODO_J" ? 1 : 0);
    Q_Credito_Cliente->Close();
    Q_Credito_Cliente->Open();
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeDelete(db::TDataSet& DataSet) {
    db::TDataSet& item = DataSet;
    const rtl::Variant seq = item.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value();
    old_sequencial_produto = Campo(&item, "SEQUENCIAL_PRODUTO");
    EditaCabecalho();
    MainTable->FieldByName("Valor_Total").SetAsFloat(Campo(MainTable, "Valor_Total") - Campo(&item, "Valor_Total"));
    // The order is saved before the item's dependants go, inside the item
    // deletion's own transaction: the item form's save commits or rolls back
    // the order, the item and its dependants together.
    if (Editando()) {
        MainTable->Post();
        MainTable->ApplyUpdates();
        if (OnCommit) OnCommit(false);
        MainTable->CommitUpdates();
        EditaCabecalho();
    }
    db::TQuery q(nullptr);
    Sql(q, {"delete /*PRG#270*/ from korva_ven.item_pedido_exportacao where sequencial_item_pedido = :sequencial_item_pedido"});
    q.ParamByName("sequencial_item_pedido").SetValue(seq);
    q.ExecSQL();
    db::TQuery d(nullptr);
    Sql(d, {"BEGIN", "  DELETE FROM KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO;",
            "END;"});
    d.ParamByName("SEQUENCIAL_ITEM_PEDIDO").SetValue(seq);
    d.ExecSQL();
}
