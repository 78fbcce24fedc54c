// The order item's product: the lookup, the checks and defaults when the
// product edit is left, and the two stock boxes (commercial stock and sales
// quota) with their refresh buttons.
#include <cmath>
#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalheProduto.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using namespace pedido_detalhe;
using vcl::Make;

namespace {

// A key written into a lookup statement: its whole number.


// The stock figures of a box shown as ",0.000".
void FormatoEstoque(db::TDataSet* ds, std::initializer_list<const char*> campos) {
    for (const char* c : campos)
        if (auto* f = dynamic_cast<db::TNumericField*>(ds->FindField(c))) f->DisplayFormat = ",0.000";
}

// "Volumes", "Quantidade" and "Unidade" of a stock box, and its refresh button.
vcl::TSpeedButton* CaixaEstoque(TF_DigitacaoPedidoDetalheProduto* form, vcl::TGroupBox* caixa, db::TDataSource* fonte,
                                const char* volumes, const char* botao) {
    using namespace vcl;
    const std::string prefixo = caixa->Name();
    int x = 6;
    for (const auto& [titulo, campo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Volumes", volumes}, {"Quantidade", "DISPONIVEL_PESO"}, {"Unidade", "UNIDADE_MEDIDA"}}) {
        Make<TLabel>(form, caixa, (prefixo + "lbl" + campo).c_str()).Caption(titulo).Pos(x, 14);
        auto* t = Make<TDBText>(form, caixa, (prefixo + campo).c_str()).Bounds(x, 30, 80, 15).Get();
        t->SetDataSource(fonte);
        t->SetDataField(campo);
        x += 90;
    }
    return Make<TSpeedButton>(form, caixa, botao).Hint("Atualizar Situação do Cliente").Bounds(274, 14, 22, 22);
}

}  // namespace

void TF_DigitacaoPedidoDetalheProduto::CriaControlesProduto() {
    using namespace vcl;
    lblDBEdit1 = dynamic_cast<TLabel*>(FindComponent("lblDBEdit1"));
    lblPercentualComissao = Make<TLabel>(this, TabSheet1, "lblPercentualComissao").Caption("%").Pos(252, 222);
    lblPercentualComissao->SetVisible(false);

    // Commercial stock: of the two selects only the one of the plant's stock
    // version returns rows.
    const char* const linhasEstoque[] = {
        "SELECT /*PRG# 271*/ S.QTDE_DISPONIVEL_PRODUCAO DISPONIVEL_CAIXA, S.PESO_DISPONIVEL_PRODUCAO DISPONIVEL_PESO,",
        "       NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) UNIDADE_MEDIDA",
        "  FROM KORVA_VEN.PRODUTO PR,",
        "       TABLE(KORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL(:CODIGO_EMPRESA, :CODIGO_ALMOXARIFADO,",
        "             PR.CODIGO_MATERIAL, TRUNC(SYSDATE))) S",
        " WHERE PR.CODIGO_PRODUTO = :CODIGO_PRODUTO",
        "   AND S.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO",
        "   AND (SELECT C.VERSAO_ESTOQUE_COMERCIAL FROM KORVA.CONFIG_KORVA C WHERE ROWNUM = 1) = 1",
        "UNION ALL",
        "SELECT /*PRG# 271*/ S.QUANTIDADE_DISPONIVEL, S.PESO_DISPONIVEL,",
        "       NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) UNIDADE_MEDIDA",
        "  FROM KORVA_VEN.PRODUTO PR,",
        "       TABLE(KORVA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_COMERCIAL_DISPONIVEL(:CODIGO_ALMOXARIFADO,",
        "             PR.CODIGO_MATERIAL, TRUNC(SYSDATE), :DATA_EMBARQUE)) S",
        " WHERE PR.CODIGO_PRODUTO = :CODIGO_PRODUTO",
        "   AND S.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO",
        "   AND (SELECT C.VERSAO_ESTOQUE_COMERCIAL FROM KORVA.CONFIG_KORVA C WHERE ROWNUM = 1) = 2"};
    for (const char* l : linhasEstoque) Q_Estoque_venda->SQL().Add(l);
    DS_Estoque_venda = Make<db::TDataSource>(this, "DS_Estoque_venda");
    DS_Estoque_venda->SetDataSet(Q_Estoque_venda);
    btnAtualizaEstoque = CaixaEstoque(this, gbEstoqueVirtual, DS_Estoque_venda, "DISPONIVEL_CAIXA", "btnAtualizaEstoque");

    Q_Disponibilidade = Make<db::TQuery>(this, "Q_Disponibilidade");
    Sql(*Q_Disponibilidade,
        {"SELECT /*PRG# 271*/ X.DISPONIVEL, X.DISPONIVEL * X.PESO_LIQUIDO DISPONIVEL_PESO, X.UNIDADE_MEDIDA",
         "  FROM (SELECT KORVA_VEN.PKG_DISPONIBILIDADE_PRODUTO.ESTOQUE_DISPONIVEL_COTA(:p_codigo_empresa,",
         "                 :p_sequencial_produto, :p_sequencial_regiao_venda, :p_sequencial_setor_venda, :p_data,",
         "                 :p_id_campanha_fifo) DISPONIVEL,",
         "               NVL(PR.PESO_LIQUIDO, 0) PESO_LIQUIDO,",
         "               NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) UNIDADE_MEDIDA",
         "          FROM KORVA_VEN.PRODUTO PR",
         "         WHERE PR.SEQUENCIAL_PRODUTO = :p_sequencial_produto) X"});
    DS_Disponibilidade = Make<db::TDataSource>(this, "DS_Disponibilidade");
    DS_Disponibilidade->SetDataSet(Q_Disponibilidade);
    SpeedButton1 = CaixaEstoque(this, gbEstoqueDisponibilidade, DS_Disponibilidade, "DISPONIVEL", "SpeedButton1");

    // The latest block or release of the material decides; only its own
    // events count.
    Q_Verifica = Make<db::TQuery>(this, "Q_Verifica");
    Sql(*Q_Verifica, {"SELECT /*PRG# 271*/ TIPO FROM KORVA_MAT.HISTORICO_BLOQUEIO_MATERIAL",
                      " WHERE CODIGO_MATERIAL = :codigo_material",
                      "   AND DATA = (SELECT MAX(DATA) FROM KORVA_MAT.HISTORICO_BLOQUEIO_MATERIAL",
                      "                WHERE CODIGO_MATERIAL = :codigo_material)"});
    Q_Linha = Make<db::TQuery>(this, "Q_Linha");
    Sql(*Q_Linha, {"select /*PRG# 271*/ sequencial_linha from korva_ven.produto", "where codigo_produto = :codigo_produto"});
    Q_CodigoProdutoClienteAnterior = Make<db::TQuery>(this, "Q_CodigoProdutoClienteAnterior");
    Sql(*Q_CodigoProdutoClienteAnterior,
        {"SELECT /*PRG# 271*/ I.CODIGO_PRODUTO_CLIENTE",
         "  FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PEDIDO P, KORVA_VEN.PRODUTO PR",
         " WHERE P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO",
         "   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
         "   AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO",
         "   AND P.CODIGO_CLIENTE = :CODIGO_CLIENTE",
         "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
         "   AND P.SEQUENCIAL_PEDIDO <> :SEQUENCIAL_PEDIDO",
         "   AND I.CODIGO_PRODUTO_CLIENTE IS NOT NULL",
         " ORDER BY P.SEQUENCIAL_PEDIDO DESC, I.SEQUENCIAL_ITEM_PEDIDO DESC"});

    Q_Comissao = Make<db::TQuery>(this, "Q_Comissao");
    Sql(*Q_Comissao,
        {"SELECT /*PRG# 271*/ s.utiliza_comissao_pedido, r.id_tipo_comissao, t.composicao,",
         "       pv.altera_comissao_item_pedido",
         "  FROM korva.config_korva s, korva_ven.categoria_pedido c, korva_fin.tipo_comissao t,",
         "       korva_fin.representante r, korva_ven.pedido p, korva_ven.parametros pv",
         " WHERE c.sequencial_categoria_pedido = p.sequencial_categoria_pedido",
         "   AND r.id_tipo_comissao = t.id_tipo_comissao (+)",
         "   AND r.codigo_representante = p.codigo_representante",
         "   AND P.codigo_empresa = pv.codigo_empresa",
         "   AND P.sequencial_pedido = :sequencial_pedido"});

    Q_TabelaPreco = Make<db::TQuery>(this, "Q_TabelaPreco");
    Sql(*Q_TabelaPreco, {"SELECT * FROM KORVA_VEN.Tabela_Preco T"});
    DS_TabelaPreco = Make<db::TDataSource>(this, "DS_TabelaPreco");
    DS_TabelaPreco->SetDataSet(Q_TabelaPreco);
    cmbTabelaPreco = Make<TDBLookupComboBox>(this, pnlTabelaPreco, "cmbTabelaPreco").Bounds(4, 18, 290, 21);
    cmbTabelaPreco->SetDataSource(Detalhe.DSQ_Item_Pedido);
    cmbTabelaPreco->SetDataField("SEQUENCIAL_TABELA_PRECO");
    cmbTabelaPreco->SetListSource(DS_TabelaPreco);
    cmbTabelaPreco->KeyField = "SEQUENCIAL_TABELA_PRECO";
    cmbTabelaPreco->ListField = "DESCRICAO";

    Codigo_Produto->OnEnter = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoEnter);
    Codigo_Produto->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoExit);
    B_Produto->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::B_ProdutoClick);
    btnAtualizaEstoque->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::btnAtualizaEstoqueClick);
    SpeedButton1->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::SpeedButton1Click);
    cmbTabelaPreco->OnCloseUp = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoCloseUp);
    cmbTabelaPreco->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoExit);
    B_Campanha->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::B_CampanhaClick);
    edtI_CamanhaFIFO->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalheProduto::edtI_CamanhaFIFOExit);
}

double TF_DigitacaoPedidoDetalheProduto::AlmoxarifadoPadrao() {
    Leitura a({"SELECT /*PRG# 271*/ P.ALMOXARIFADO_PADRAO FROM KORVA_VEN.PARAMETROS P",
               " WHERE EXISTS (SELECT 1 FROM KORVA_MAT.V_ALMOXARIFADO A",
               "                WHERE A.CODIGO_ALMOXARIFADO = P.ALMOXARIFADO_PADRAO",
               "                  AND CODIGO_EMPRESA = :CODIGO_EMPRESA)"},
              {{"CODIGO_EMPRESA", Lista()->MainTable->FieldByName("CODIGO_EMPRESA").Value()}});
    return a.Existe() ? a["ALMOXARIFADO_PADRAO"] : 0;
}

void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoEnter(rtl::TObject*) {
    Old_produto = Texto(Item(), "CODIGO_PRODUTO");
    DBEdit3->SetEnabled(!PrecoTravado);
}

void TF_DigitacaoPedidoDetalheProduto::B_ProdutoClick(rtl::TObject* Sender) {
    if (!B_Produto->Enabled()) return;
    if (Codigo_Produto->CanFocus()) Codigo_Produto->SetFocus();
    db::TQuery* pedido = Lista()->MainTable;
    // Keys of the order written into the statement: numbers only.
    auto numero = [&](const char* campo) { return Inteiro(Campo(pedido, campo)); };
    std::string sql = "SELECT /*PRG# 271*/ substr(P.descricao, 0, 70) \"Descrição\", P.Codigo_Produto \"Código\"\n"
                      "  FROM KORVA_VEN.PRODUTO P, KORVA_VEN.LINHA_REPRESENTANTE L, KORVA_VEN.ITEM_PRECO I\n"
                      " WHERE L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA\n"
                      "   AND L.CODIGO_REPRESENTANTE = " + numero("CODIGO_REPRESENTANTE") + "\n"
                      "   AND I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
                      "   AND I.SEQUENCIAL_TABELA_PRECO = " + Inteiro(vSequencialTabelaPreco) + "\n";
    if (Texto(pedido, "TIPO_PRECO") == "CO")
        sql += "   AND I.SEQUENCIAL_CONDICAO_PAGAMENTO = " + numero("SEQUENCIAL_CONDICAO_PAGAMENTO") + "\n";
    if (Campo(pedido, "NOTA_DEVOLUCAO") > 0)
        sql += "   AND P.CODIGO_MATERIAL IN (SELECT E.CODIGO_MATERIAL FROM KORVA_MAT.ITEM_ENTRADA E\n"
               "                              WHERE E.SEQUENCIAL_NOTA_ENTRADA = " + numero("NOTA_DEVOLUCAO") + ")\n";
    sql += " GROUP BY P.DESCRICAO, P.CODIGO_PRODUTO\n ORDER BY P.DESCRICAO";
    const rtl::Variant codigo = PesquisaGlobal5()->Open(sql, 2, 1, 3, pgWordSearch);
    if (codigo.IsNullOrEmpty()) return;
    if (!Editando(Item())) Item()->Edit();
    Item()->FieldByName("CODIGO_PRODUTO").SetValue(codigo);
    Codigo_ProdutoExit(Sender);
}

void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoExit(rtl::TObject* Sender) {
    // A locked product edit was not typed in: the form moving the focus on
    // (opening a stored item) leaves its product, campaign and commission be.
    if (Sender == Codigo_Produto && !Codigo_Produto->Enabled()) return;
    db::TQuery* item = Item();
    db::TQuery* pedido = Lista()->MainTable;
    Q_Disponibilidade->Close();
    const rtl::Variant representante = pedido->FieldByName("CODIGO_REPRESENTANTE").Value();
    if (!rtl::Trim(Codigo_Produto->Text()).empty()) {
        if (!Editando(item)) item->Edit();
        New_produto = Texto(item, "CODIGO_PRODUTO");
        const rtl::Variant codigo = item->FieldByName("CODIGO_PRODUTO").Value();
        const bool devolucao = Campo(pedido, "NOTA_DEVOLUCAO") > 0;

        // The product must be priced by the item's table (for the order's
        // condition on tables by condition) and, on a return, be on the
        // returned invoice.
        {
            db::TQuery q(this);
            Sql(q, {"SELECT /*PRG# 271*/ 1 FROM KORVA_VEN.ITEM_PRECO I, KORVA_VEN.PRODUTO P",
                    " WHERE I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO",
                    "   AND I.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO",
                    "   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO"});
            if (Texto(pedido, "TIPO_PRECO") == "CO")
                q.SQL().Add("   AND I.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO");
            if (devolucao)
                q.SQL().Add("   AND P.CODIGO_MATERIAL IN (SELECT E.CODIGO_MATERIAL FROM KORVA_MAT.ITEM_ENTRADA E"
                            " WHERE E.SEQUENCIAL_NOTA_ENTRADA = :NOTA_DEVOLUCAO)");
            q.ParamByName("SEQUENCIAL_TABELA_PRECO").SetAsFloat(vSequencialTabelaPreco);
            q.ParamByName("CODIGO_PRODUTO").SetValue(codigo);
            if (Texto(pedido, "TIPO_PRECO") == "CO")
                q.ParamByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
                    .SetValue(pedido->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value());
            if (devolucao) q.ParamByName("NOTA_DEVOLUCAO").SetValue(pedido->FieldByName("NOTA_DEVOLUCAO").Value());
            q.Open();
            if (q.IsEmpty()) {
                item->FieldByName("CODIGO_PRODUTO").Clear();
                item->FieldByName("NOME").Clear();
                if (Codigo_Produto->CanFocus()) Codigo_Produto->SetFocus();
                vcl::MessageDlg("Este produto não pertence à tabela de preço selecionada ! ", vcl::mtWarning,
                                {vcl::mbOK}, 0);
                throw rtl::EAbort();
            }
        }

        Leitura produto({"SELECT /*PRG# 271*/ P.SEQUENCIAL_PRODUTO, P.TIPO_UNIDADE_EXPEDICAO, U.DESCRICAO DESC_UNIDADE,",
                         "       P.FORMA_EXPEDICAO_PADRAO,",
                         "       NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) UNIDADE_PESO_VENDA,",
                         "       M.TIPO_MATERIAL, NVL(P.PERMITE_PRODUCAO_ENCOMENDA, 0) PERMITE_PRODUCAO_ENCOMENDA,",
                         "       P.PERMITE_CARREGAR_PRODUCAO_DIA, P.TIPO_CLASSIFICACAO, P.CODIGO_MATERIAL",
                         "  FROM KORVA_VEN.PRODUTO P, KORVA_MAT.UNIDADE_MEDIDA U, KORVA_MAT.MATERIAL M",
                         " WHERE U.CODIGO_UNIDADE_MEDIDA(+) = P.CODIGO_UNIDADE_MEDIDA",
                         "   AND M.CODIGO_MATERIAL(+) = P.CODIGO_MATERIAL",
                         "   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO"},
                        {{"CODIGO_PRODUTO", codigo}});

        // The defaults a newly chosen product brings to a new item.
        if (Inserindo() && New_produto != Old_produto && pedido->FieldByName("NOTA_DEVOLUCAO").IsNull() &&
            produto.Existe()) {
            std::string modo;
            if (produto.Texto("TIPO_MATERIAL") == "S" || ProcessoSimplificado()) {
                DedureDBRadioGroup2->SetEnabled(false);
                modo = "B";
            } else if (ExportacaoIndireta()) {
                modo = "B";
            } else {
                modo = produto.Texto("FORMA_EXPEDICAO_PADRAO") == "L" ? "L" : "B";
            }
            item->FieldByName("MODO_EMBARQUE").SetAsString(modo);
            item->FieldByName("PRODUTO_ENCOMENDA")
                .SetAsFloat(Detalhe.vProducaoSobEncomenda ? produto["PERMITE_PRODUCAO_ENCOMENDA"] : 0);
            item->FieldByName("DESC_UNIDADE_PRODUTO").SetValue(produto.Valor("DESC_UNIDADE"));
            item->FieldByName("TIPO_UNIDADE_MEDIDA").SetValue(produto.Valor("TIPO_UNIDADE_EXPEDICAO"));
            item->FieldByName("CODIGO_UNIDADE_MEDIDA").SetValue(produto.Valor("UNIDADE_PESO_VENDA"));
        }

        // A product of a line the agent may not sell is taken back.
        if (!Leitura({"SELECT /*PRG# 271*/ 1 FROM KORVA_VEN.LINHA_REPRESENTANTE L, KORVA_VEN.PRODUTO P",
                      " WHERE L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA AND L.CODIGO_REPRESENTANTE = :REPRESENTANTE",
                      "   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO"},
                     {{"REPRESENTANTE", representante}, {"CODIGO_PRODUTO", codigo}})
                 .Existe()) {
            vcl::MessageDlg("Este produto pertence a uma linha que não está liberada para o agente.\rVerifique as "
                            "preferências do cadastro do agente.",
                            vcl::mtWarning, {vcl::mbOK}, 0);
            item->FieldByName("CODIGO_PRODUTO").Clear();
            if (Codigo_Produto->CanFocus()) Codigo_Produto->SetFocus();
            return;
        }

        if (Old_produto != Texto(item, "CODIGO_PRODUTO")) {
            item->FieldByName("PERMITE_CARREGAR_PRODUCAO_DIA").SetValue(produto.Valor("PERMITE_CARREGAR_PRODUCAO_DIA"));
            const bool cco = produto.Texto("TIPO_CLASSIFICACAO") == "CCO";
            for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{Label28, dbedtDestinoAbate, btnDestinoAbate,
                                                                           DBText15})
                c->SetVisible(cco);
            if (!cco)
                for (const char* c : {"ID_DESTINO_ABATE", "DESCRICAO_DESTINO_ABATE"})
                    if (db::TField* f = item->FindField(c)) f->Clear();
        }

        item->FieldByName("NOME").SetValue(
            U_KORVA::RetornaCampo("KORVA_VEN.Produto", "Descricao", "Codigo_Produto", "", codigo));

        Q_Verifica->Close();
        Q_Verifica->ParamByName("codigo_material").SetValue(produto.Existe() ? produto.Valor("CODIGO_MATERIAL")
                                                                              : rtl::Variant());
        Q_Verifica->Open();
        if (!Q_Verifica->IsEmpty() && Texto(Q_Verifica, "TIPO") == "B") {
            vcl::Application->MessageBox("Não é possível realizar esta operação com um material bloqueado",
                                         "Material bloqueado", vcl::MB_ICONEXCLAMATION);
            if (Codigo_Produto->CanFocus()) Codigo_Produto->SetFocus();
            throw rtl::EAbort();
        }

        // The discount is the agent's to give only on lines that allow one.
        const bool desconto =
            Leitura({"SELECT /*PRG# 271*/ 1 FROM KORVA_VEN.LINHA_REPRESENTANTE L, KORVA_VEN.PRODUTO P",
                     " WHERE L.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA AND L.CODIGO_REPRESENTANTE = :REPRESENTANTE",
                     "   AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO AND NVL(L.DESCONTO, 0) <> 0"},
                    {{"REPRESENTANTE", representante}, {"CODIGO_PRODUTO", codigo}})
                .Existe();
        DBEdit5->SetEnabled(desconto);
        DBEdit5->Color = desconto ? vcl::clWindow : Rgb(192, 192, 192);

        Q_Linha->Close();
        Q_Linha->ParamByName("codigo_produto").SetValue(codigo);
        Q_Linha->Open();
        Detalhe.sequencial_linha = Q_Linha->IsEmpty() ? 0 : Campo(Q_Linha, "SEQUENCIAL_LINHA");

        rtl::Variant unidade;
        if (!item->FieldByName("CODIGO_PRODUTO").IsNull()) {
            sequencial_produto = produto.Existe() ? produto["SEQUENCIAL_PRODUTO"] : 0;
            if (produto.Existe()) {
                AbreDisponibilidade();
                unidade = produto.Valor("UNIDADE_PESO_VENDA");
            }
        }
        if (Inserindo() && Detalhe.vExigeInfQtdeAuxiliar == 1)
            item->FieldByName("CODIGO_UNIDADE_MEDIDA").SetValue(unidade);
        // The price: always for a quantity negotiated per item; for a new item
        // unless the typed price stands; for a changed item when its product
        // changed, or when it has no price and a typed one would not stand.
        const db::TField& codigoProduto = item->FieldByName("CODIGO_PRODUTO");
        bool preenche;
        if (Lista()->vQtdeNegociadaPorItem)
            preenche = true;
        else if (Inserindo())
            preenche = !PrecoDigitadoProtegido();
        else
            preenche = rtl::VarToStr(codigoProduto.OldValue()) != rtl::VarToStr(codigoProduto.Value()) ||
                       (item->FieldByName("VALOR_UNITARIO").IsNull() && !PrecoDigitadoProtegido());
        if (preenche) item->FieldByName("VALOR_UNITARIO").SetAsFloat(RetornaPrecoTabela(New_produto));
    }

    RegraComissao();

    const std::string digitado = rtl::Trim(Codigo_Produto->Text());
    if (!digitado.empty()) Estoque_Vendas(Campo(item, "CODIGO_PRODUTO"));

    // The customer's own code of the product, as its earlier orders carry it.
    if (Detalhe.vExigeInfPedidoCompraXML == 1 && !digitado.empty() && rtl::Trim(edtCodigoProdutoCliente->Text()).empty()) {
        Q_CodigoProdutoClienteAnterior->Close();
        for (const char* p : {"CODIGO_EMPRESA", "CODIGO_CLIENTE", "SEQUENCIAL_PEDIDO"})
            Q_CodigoProdutoClienteAnterior->ParamByName(p).SetValue(pedido->FieldByName(p).Value());
        Q_CodigoProdutoClienteAnterior->ParamByName("CODIGO_PRODUTO").SetValue(item->FieldByName("CODIGO_PRODUTO").Value());
        Q_CodigoProdutoClienteAnterior->Open();
        if (!Q_CodigoProdutoClienteAnterior->IsEmpty())
            item->FieldByName("CODIGO_PRODUTO_CLIENTE")
                .SetValue(Q_CodigoProdutoClienteAnterior->FieldByName("CODIGO_PRODUTO_CLIENTE").Value());
    }

    OfereceCampanha();
    HabilitaFormaExpedicao();
    // Indirectly exported goods leave by hand: a product does not reopen the choice.
    if (ExportacaoIndireta()) DedureDBRadioGroup2->SetEnabled(false);
    vcl::Application->ProcessMessages();
}

void TF_DigitacaoPedidoDetalheProduto::AbreDisponibilidade() {
    db::TQuery* pedido = Lista()->MainTable;
    Q_Disponibilidade->Close();
    Q_Disponibilidade->ParamByName("p_codigo_empresa").SetValue(pedido->FieldByName("CODIGO_EMPRESA").Value());
    Q_Disponibilidade->ParamByName("p_sequencial_produto").SetAsFloat(sequencial_produto);
    Q_Disponibilidade->ParamByName("p_sequencial_regiao_venda")
        .SetValue(pedido->FieldByName("SEQUENCIAL_REGIAO_VENDA").Value());
    Q_Disponibilidade->ParamByName("p_sequencial_setor_venda")
        .SetValue(pedido->FieldByName("SEQUENCIAL_SETOR_VENDA").Value());
    Q_Disponibilidade->ParamByName("p_data").SetValue(pedido->FieldByName("DATA_EMISSAO").Value());
    Q_Disponibilidade->ParamByName("p_id_campanha_fifo").SetAsFloat(Campo(Item(), "ID_CAMPANHA_FIFO"));
    Q_Disponibilidade->Open();
    FormatoEstoque(Q_Disponibilidade, {"DISPONIVEL", "DISPONIVEL_PESO"});
}

void TF_DigitacaoPedidoDetalheProduto::Estoque_Vendas(double Produto) {
    if (!gbEstoqueVirtual->Visible()) return;
    db::TQuery* pedido = Lista()->MainTable;
    Q_Estoque_venda->Close();
    Q_Estoque_venda->ParamByName("CODIGO_EMPRESA").SetValue(pedido->FieldByName("CODIGO_EMPRESA").Value());
    Q_Estoque_venda->ParamByName("CODIGO_ALMOXARIFADO").SetAsFloat(Codigo_Almoxarifado);
    Q_Estoque_venda->ParamByName("CODIGO_PRODUTO").SetAsFloat(Produto);
    // The day the goods leave: shipping, else delivery, else today.
    rtl::Variant embarque = pedido->FieldByName("DATA_EMBARQUE").Value();
    if (embarque.IsNullOrEmpty()) embarque = pedido->FieldByName("DATA_ENTREGA").Value();
    db::TParam& data = Q_Estoque_venda->ParamByName("DATA_EMBARQUE");
    if (embarque.IsNullOrEmpty())
        data.SetAsDateTime(rtl::DateOf(U_KORVA::RetornaDataServidor()));
    else
        data.SetValue(embarque);
    Q_Estoque_venda->Open();
    FormatoEstoque(Q_Estoque_venda, {"DISPONIVEL_CAIXA", "DISPONIVEL_PESO"});
}

void TF_DigitacaoPedidoDetalheProduto::btnAtualizaEstoqueClick(rtl::TObject*) {
    Q_Estoque_venda->Close();
    if (!rtl::Trim(Codigo_Produto->Text()).empty()) Estoque_Vendas(Campo(Item(), "CODIGO_PRODUTO"));
    if (!Q_Estoque_venda->Active()) Q_Estoque_venda->Open();
}

void TF_DigitacaoPedidoDetalheProduto::SpeedButton1Click(rtl::TObject*) {
    Q_Disponibilidade->Close();
    Q_Disponibilidade->Open();
    FormatoEstoque(Q_Disponibilidade, {"DISPONIVEL", "DISPONIVEL_PESO"});
}

double TF_DigitacaoPedidoDetalheProduto::PesoMedioReservado() {
    db::TQuery* parametros = Lista()->Q_Parametros;
    if (!parametros->Active() || Campo(parametros, "UTILIZA_ESTOQUE_RESERVADO") != 1) return 0;
    Leitura m({"SELECT /*PRG# 271*/ KORVA_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO(:sequencial_produto, :codigo_empresa,",
               "       :data_emissao, :codigo_almoxarifado) PESO FROM DUAL"},
              {{"sequencial_produto", rtl::Variant(sequencial_produto)},
               {"codigo_empresa", Lista()->MainTable->FieldByName("CODIGO_EMPRESA").Value()},
               {"data_emissao", rtl::Variant(U_KORVA::RetornaDataServidor())},
               {"codigo_almoxarifado", rtl::Variant(Codigo_Almoxarifado)}});
    return m.Existe() ? m["PESO"] : 0;
}
