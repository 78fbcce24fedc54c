// The order detail's customer credit: the two credit statements and which
// of them the panel shows, the refresh of the replicated history, the
// credit and per-order limits the item and save rules test, the minimum
// order value of the payment species, the panel's layout, and the small
// rules next to them (stored items, the payment-condition lock, whether
// price tables apply).
#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

using namespace pedido_detalhe;

namespace {

bool UsaHistoricoReplicado(const rtl::Variant& v) { return Numero(v) == 1; }

}  // namespace

std::string TF_DigitacaoPedidoDetalhe::ValorItemSql(const std::string& item, const std::string& produto,
                                                    bool arredonda) {
    const std::string i = item + ".", p = produto + ".";
    const std::string kg = "NVL(" + p + "CODIGO_UNIDADE_PESO, " + p + "CODIGO_UNIDADE_MEDIDA) = 'KG'";
    const std::string vu = " * NVL(" + i + "VALOR_UNITARIO, 0)";
    const std::string valor =
        "CASE WHEN " + i + "EXPEDIDO = 1 AND " + i + "TIPO_UNIDADE_MEDIDA = 'U' AND " + kg +
        " THEN DECODE(NVL(" + i + "QUANTIDADE_PESO, 0), 0, NVL(" + i + "QUANTIDADE, 0) * NVL(" + p +
        "PESO_LIQUIDO, 0), " + i + "QUANTIDADE_PESO)" + vu +
        " WHEN " + i + "EXPEDIDO = 1 AND " + i + "TIPO_UNIDADE_MEDIDA = 'U' THEN DECODE(NVL(" + i +
        "QUANTIDADE_EXPEDIDO, 0), 0, NVL(" + i + "QUANTIDADE, 0), " + i + "QUANTIDADE_EXPEDIDO)" + vu +
        " WHEN " + i + "EXPEDIDO = 1 THEN DECODE(NVL(" + i + "QUANTIDADE_PESO, 0), 0, NVL(" + i +
        "QUANTIDADE, 0), " + i + "QUANTIDADE_PESO)" + vu +
        " WHEN " + i + "TIPO_UNIDADE_MEDIDA = 'U' AND " + kg + " THEN NVL(" + i + "QUANTIDADE, 0) * NVL(" + p +
        "PESO_LIQUIDO, 0)" + vu +
        " ELSE NVL(" + i + "QUANTIDADE, 0)" + vu + " END";
    return arredonda ? "ROUND(" + valor + ", 2)" : valor;
}

void TF_DigitacaoPedidoDetalhe::CriaCreditoFechamento() {
    using namespace vcl;
    // The direct statement: the customer's financial figures as the credit
    // functions give them now.
    for (const char* l : {
             "SELECT /*PRG#270*/ X.*,",
             "       NVL(X.VALOR_DEBITO_FINANCEIRO, 0) + NVL(X.VALOR_DEBITO_PEDIDOS_PENDENTES, 0) VALOR_DEBITO_TOTAL,",
             "       NVL(X.VALOR_CREDITO_TOTAL, 0) + X.VALOR_TOLERANCIA_CTG - NVL(X.VALOR_DEBITO_FINANCEIRO, 0)",
             "         - NVL(X.VALOR_DEBITO_PEDIDOS_PENDENTES, 0) VALOR_DISPONIVEL,",
             "       NVL(X.VALOR_CREDITO_TOTAL, 0) + X.VALOR_TOLERANCIA_CTG - NVL(X.VALOR_DEBITO_FINANCEIRO, 0)",
             "         - NVL(X.VALOR_DEBITO_PED_EXIBICAO, 0) VALOR_DISPONIVEL_EXIBICAO,",
             "       SUBSTR(KORVA_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS(:data_entrega, :sequencial_condicao_pagamento,",
             "              :codigo_empresa), 1, 100) VENCIMENTOS,",
             "       ' ' OBSERVACAO_ATUALIZACAO, 1 SITUACAO_ATUALIZACAO",
             "  FROM (SELECT TRIM(UPPER(REPLACE(REPLACE(REPLACE(C.INSCRICAO_ESTADUAL, '.', ''), '-', ''), '/', '')))",
             "                 INSCRICAO_ESTADUAL,",
             "               C.UF, C.TIPO_PESSOA, S.DESCRICAO DESCRICAO_SITUACAO,",
             "               C.BLOQUEIO_LIMITE BLOQUEIO_LIMITE_CLIENTE,",
             "               NVL(C.LIMITE_PEDIDO, 0) VALOR_LIMITE_PEDIDO,",
             "               NVL(KORVA_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE), 0)",
             "                 * NVL((SELECT CP.TOLERANCIA / 100 FROM KORVA_VEN.CATEGORIA_PEDIDO CP",
             "                         WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = :sequencial_categoria_pedido), 0)",
             "                 VALOR_TOLERANCIA_CTG,",
             "               NVL((SELECT MAX(M.LIMITE_PEDIDO) FROM KORVA_FIN.CLIENTE M WHERE M.CGC = C.CGC_MATRIZ), 0)",
             "                 VALOR_LIMITE_PEDIDO_REDE,",
             "               KORVA_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE) VALOR_CREDITO_TOTAL,",
             "               KORVA_FIN.PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE, 0, 0) VALOR_DEBITO_FINANCEIRO,",
             "               KORVA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0) VALOR_DEBITO_PEDIDOS_PENDENTES,",
             "               KORVA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0) VALOR_DEBITO_PED_EXIBICAO,",
             "               C.FORMA_ANALISE_CREDITO, C.CODIGO_CLIENTE",
             "          FROM KORVA_FIN.CLIENTE C, KORVA_FIN.SITUACAO_CLIENTE S",
             "         WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE",
             "           AND S.SEQUENCIAL_SITUACAO_CLIENTE(+) = C.SEQUENCIAL_SITUACAO_CLIENTE) X",
         })
        Q_CreditoCliente->SQL().Add(l);
    // The replicated statement: the newest history row of the customer, its
    // figures as the head office computed them; its debit shown without the
    // order being viewed, which the history counts among the pending orders.
    const std::string valor = ValorItemSql("IP", "PR", false);
    for (const std::string& l : std::initializer_list<std::string>{
             "SELECT /*PRG#270*/ X.*,",
             "       X.VALOR_DEBITO_TOTAL_HISTORICO - X.VALOR_PEDIDO VALOR_DEBITO_TOTAL,",
             "       NVL(X.VALOR_DISPONIVEL_HISTORICO, 0) + NVL(X.VALOR_TOLERANCIA_CTG, 0) VALOR_DISPONIVEL,",
             "       NVL(X.VALOR_DISPONIVEL_HISTORICO, 0) + NVL(X.VALOR_TOLERANCIA_CTG, 0) VALOR_DISPONIVEL_EXIBICAO,",
             "       SUBSTR(KORVA_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS(:data_entrega, :sequencial_condicao_pagamento,",
             "              :codigo_empresa), 1, 100) VENCIMENTOS",
             "  FROM (SELECT TRIM(UPPER(REPLACE(REPLACE(REPLACE(C.INSCRICAO_ESTADUAL, '.', ''), '-', ''), '/', '')))",
             "                 INSCRICAO_ESTADUAL,",
             "               C.UF, C.TIPO_PESSOA, S.DESCRICAO DESCRICAO_SITUACAO,",
             "               C.BLOQUEIO_LIMITE BLOQUEIO_LIMITE_CLIENTE,",
             "               NVL(C.LIMITE_PEDIDO, 0) VALOR_LIMITE_PEDIDO,",
             "               NVL(H.VALOR_CREDITO_TOTAL, 0)",
             "                 * NVL((SELECT CP.TOLERANCIA / 100 FROM KORVA_VEN.CATEGORIA_PEDIDO CP",
             "                         WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = :sequencial_categoria_pedido), 0)",
             "                 VALOR_TOLERANCIA_CTG,",
             "               NVL((SELECT MAX(M.LIMITE_PEDIDO) FROM KORVA_FIN.CLIENTE M WHERE M.CGC = C.CGC_MATRIZ), 0)",
             "                 VALOR_LIMITE_PEDIDO_REDE,",
             "               NVL(H.VALOR_CREDITO_TOTAL, 0) VALOR_CREDITO_TOTAL,",
             "               NVL(H.VALOR_DEBITO_FINANCEIRO, 0) VALOR_DEBITO_FINANCEIRO,",
             "               NVL(H.VALOR_DEBITO_PEDIDOS_PENDENTES, 0) VALOR_DEBITO_PEDIDOS_PENDENTES,",
             "               NVL(H.VALOR_DEBITO_PEDIDOS_PENDENTES, 0) VALOR_DEBITO_PED_EXIBICAO,",
             "               H.VALOR_DEBITO_TOTAL VALOR_DEBITO_TOTAL_HISTORICO,",
             "               NVL(H.VALOR_DISPONIVEL, 0) VALOR_DISPONIVEL_HISTORICO,",
             "               NVL(H.OBSERVACAO_ATUALIZACAO, 'LIMITE DESATUALIZADO!!!') OBSERVACAO_ATUALIZACAO,",
             "               NVL(H.SITUACAO_ATUALIZACAO, 0) SITUACAO_ATUALIZACAO,",
             "               C.FORMA_ANALISE_CREDITO, C.CODIGO_CLIENTE,",
             "               NVL((SELECT SUM(" + valor + ")",
             "                      FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PRODUTO PR, KORVA_VEN.PEDIDO PE",
             "                     WHERE PE.SEQUENCIAL_PEDIDO = :sequencial_pedido",
             "                       AND PE.CODIGO_CLIENTE = C.CODIGO_CLIENTE",
             "                       AND IP.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO",
             "                       AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO), 0) VALOR_PEDIDO",
             // Joins of their own: Oracle outer-joins no column to a
             // subquery with (+) (ORA-01799) nor mixes (+) with them.
             "          FROM KORVA_FIN.CLIENTE C",
             "          LEFT JOIN KORVA_FIN.SITUACAO_CLIENTE S ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE",
             "          LEFT JOIN KORVA_VEN.HISTORICO_LIMITE_CREDITO_RPL H ON H.ID_HISTORICO_LIMITE_CREDITO = (",
             "               SELECT MAX(H2.ID_HISTORICO_LIMITE_CREDITO) FROM KORVA_VEN.HISTORICO_LIMITE_CREDITO_RPL H2",
             "                WHERE H2.CODIGO_CLIENTE = C.CODIGO_CLIENTE",
             "                  AND H2.DATA_ATUALIZACAO = (SELECT MAX(H3.DATA_ATUALIZACAO)",
             "                                               FROM KORVA_VEN.HISTORICO_LIMITE_CREDITO_RPL H3",
             "                                              WHERE H3.CODIGO_CLIENTE = C.CODIGO_CLIENTE))",
             "         WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE) X",
         })
        Q_CreditoClienteRPL->SQL().Add(l);
    prcAtualizaHistCreditoCliente->Params().CreateParam(db::ftFloat, "P_CODIGO_CLIENTE", db::ptInput);
    prcAtualizaHistCreditoCliente->Params().CreateParam(db::ftFloat, "P_EMPRESA_LOCAL", db::ptInput);
    prcAtualizaHistCreditoCliente->Params().CreateParam(db::ftFloat, "P_ATUALIZOU", db::ptOutput);
    // The day's other orders of the customer, or of its whole chain when
    // the head office's limit applies; cancelled orders do not count.
    const std::string dia = ValorItemSql("I", "P", true);
    for (const std::string& l : std::initializer_list<std::string>{
             "SELECT /*PRG#270*/ NVL(SUM(" + dia + "), 0) VALOR",
             "  FROM KORVA_VEN.PEDIDO PE, KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PRODUTO P",
             " WHERE I.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO",
             "   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
             "   AND NVL(PE.SITUACAO, ' ') <> 'C'",
             "   AND PE.SEQUENCIAL_PEDIDO <> :P_SEQUENCIAL_PEDIDO",
             "   AND TRUNC(PE.DATA_EMISSAO) = :P_DATA_EMISSAO",
             "   AND (  (NVL(:LIMITE_REDE, 0) = 0 AND PE.CODIGO_CLIENTE = :P_CODIGO_CLIENTE)",
             "       OR (NVL(:LIMITE_REDE, 0) > 0 AND PE.CODIGO_CLIENTE IN (",
             "             SELECT G.CODIGO_CLIENTE FROM KORVA_FIN.CLIENTE G, KORVA_FIN.CLIENTE X",
             "              WHERE X.CODIGO_CLIENTE = :P_CODIGO_CLIENTE",
             "                AND (   (G.CGC_MATRIZ = X.CGC_MATRIZ AND NVL(G.CGC, ' ') <> X.CGC_MATRIZ)",
             "                     OR G.CGC = X.CGC_MATRIZ))))"})
        Q_Pedidos_Dia->SQL().Add(l);
    for (const char* l : {"SELECT E.TIPO", ",E.ID_INTEGRACAO_API", ",E.TIPO_INTEGRACAO_API", ",E.ID_AUTO_TEXTO_INTEGRACAO",
                          "FROM KORVA_FIN.ESPECIE_COBRANCA E", "WHERE E.ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA"})
        Q_EspecieCobranca->SQL().Add(l);

    // The panel's two columns of figures; the balance texts and the limit
    // caption of the frame join them.
    pnlSituacao = Make<TPanel>(this, gbSituacaoCliente, "pnlSituacao").Bounds(2, 52, 226, 116);
    pnlSituacao->BevelOuter = bvNone;
    auto texto = [&](const char* nome, const char* campo, int left, int top) {
        auto* t = Make<TDBText>(this, pnlSituacao, nome).Bounds(left, top, 60, 15).Get();
        t->SetDataSource(DsQ_Credito_Cliente);
        t->SetDataField(campo);
        t->Alignment = taRightJustify;
        return t;
    };
    Make<TLabel>(this, pnlSituacao, "").Caption("Situação Cliente").Pos(6, 0);
    DBTextSituacaoCliente = texto("DBTextSituacaoCliente", "DESCRICAO_SITUACAO", 98, 0);
    DBTextSituacaoCliente->Width = 125;
    DBTextSituacaoCliente->Alignment = taLeftJustify;
    struct Linha {
        const char* rotulo;
        const char* campoC;
        const char* campoR;
        vcl::TDBText** c;
        vcl::TDBText** r;
        const char* nomeC;
        const char* nomeR;
    };
    const Linha linhas[] = {
        {"Limite Crédito", "VALOR_CREDITO_TOTAL", "VALOR_CREDITO_TOTAL", &dbLimiteCreditoC, &dbLimiteCreditoR,
         "dbLimiteCreditoC", "dbLimiteCreditoR"},
        {"Tolerância Categ.", "VALOR_TOLERANCIA_CTG", "VALOR_TOLERANCIA_CTG", &dbToleranciaC, &dbToleranciaR,
         "dbToleranciaC", "dbToleranciaR"},
        {"Débito", "VALOR_DEBITO_FINANCEIRO", "VALOR_DEBITO_FINANCEIRO", &dbDebitoC, &dbDebitoR, "dbDebitoC",
         "dbDebitoR"},
        {"Pedidos Pendentes", "VALOR_DEBITO_PED_EXIBICAO", "VALOR_DEBITO_PED_EXIBICAO", &dbPedidosPendentesC,
         &dbPedidosPendentesR, "dbPedidosPendentesC", "dbPedidosPendentesR"},
    };
    int top = 16;
    for (const Linha& l : linhas) {
        Make<TLabel>(this, pnlSituacao, "").Caption(l.rotulo).Pos(6, top);
        *l.c = texto(l.nomeC, l.campoC, 98, top);
        *l.r = texto(l.nomeR, l.campoR, 162, top);
        top += 16;
    }
    for (int i = gbSituacaoCliente->ControlCount() - 1; i >= 0; --i) {
        auto* rotulo = dynamic_cast<TLabel*>(gbSituacaoCliente->Controls(i));
        if (rotulo && rotulo != Label20 && rotulo->Caption() == "Saldo") {
            rotulo->SetParent(pnlSituacao);
            rotulo->Left = 6;
            rotulo->Top = top;
        }
    }
    for (auto [t, left] : {std::pair{dbSaldoC, 98}, {dbSaldoR, 162}}) {
        t->SetParent(pnlSituacao);
        t->SetBounds(left, top, 60, 15);
        t->Alignment = taRightJustify;
    }
    top += 16;
    Label20->SetParent(pnlSituacao);
    Label20->Left = 6;
    Label20->Top = top;
    dbLimitePedidoC = texto("dbLimitePedidoC", "VALOR_LIMITE_PEDIDO", 98, top);
    dbLimitePedidoR = texto("dbLimitePedidoR", "VALOR_LIMITE_PEDIDO_REDE", 162, top);
    DBTextVencimentos = Make<TDBText>(this, pnlVencimentos, "DBTextVencimentos").Bounds(66, 0, 156, 13).Get();
    DBTextVencimentos->SetDataSource(DsQ_Credito_Cliente);
    DBTextVencimentos->SetDataField("VENCIMENTOS");
    B_FecharPedido->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::B_FecharPedidoClick);
    // Before a customer is known the panel shows the customer's column.
    for (vcl::TDBText* t : {dbLimiteCreditoR, dbToleranciaR, dbDebitoR, dbPedidosPendentesR, dbSaldoR, dbLimitePedidoR})
        t->SetVisible(false);
}

// ---- the credit query ---------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::atualizaCreditoCliente() {
    AjustaPainelSituacaoCliente();
    Q_Credito_Cliente->Close();
    Q_Cliente->Close();
    Q_Cliente->ParamByName("CODIGO_ENTIDADE").SetValue(MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE").Value());
    Q_Cliente->ParamByName("CODIGO_EMPRESA").SetValue(MainTable->FieldByName("CODIGO_EMPRESA").Value());
    {
        // Reopening the customer only refreshes its figures: the price-table
        // lock the customer's exit chose must survive the query's after-open.
        const bool tabela = DBEdit5->Enabled(), botao = B_TabelaPreco->Enabled();
        const auto cor = DBEdit5->Color;
        Q_Cliente->Open();
        DBEdit5->SetEnabled(tabela);
        B_TabelaPreco->SetEnabled(botao);
        DBEdit5->Color = cor;
    }
    if (Q_Cliente->IsEmpty()) return;

    // The statement is opened whatever the refresh did; its own failure
    // still reaches the caller afterwards.
    auto abre = [&] {
        db::TQuery* pedido = MainTable;
        Q_Credito_Cliente->ParamByName("CODIGO_CLIENTE").SetValue(Q_Cliente->FieldByName("CODIGO_CLIENTE").Value());
        if (db::TParam* p = Q_Credito_Cliente->Params().FindParam("sequencial_pedido"))
            p->SetAsFloat(Campo(pedido, "SEQUENCIAL_PEDIDO"));
        Q_Credito_Cliente->ParamByName("data_entrega").SetValue(pedido->FieldByName("DATA_ENTREGA").Value());
        for (const char* p : {"sequencial_condicao_pagamento", "codigo_empresa", "sequencial_categoria_pedido"})
            Q_Credito_Cliente->ParamByName(p).SetValue(pedido->FieldByName(p).Value());
        Q_Credito_Cliente->Open();
    };
    try {
        if (!UsaHistoricoReplicado(vUtilizaLimiteCreditoRpl)) {
            Q_Credito_Cliente->SQL().SetText(Q_CreditoCliente->SQL().Text());
        } else {
            Q_Credito_Cliente->SQL().SetText(Q_CreditoClienteRPL->SQL().Text());
            if (!vExecutouAtualizacaoLimiteCredCliente &&
                !rtl::Trim(MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE").AsString()).empty()) {
                U_KORVA::AtualizaHistoricoCreditoCliente(*prcAtualizaHistCreditoCliente,
                                                         Q_Cliente->FieldByName("CODIGO_CLIENTE").Value(),
                                                         MainTable->FieldByName("CODIGO_EMPRESA").Value(),
                                                         PausaAtualizacaoCredito);
                vExecutouAtualizacaoLimiteCredCliente = true;
            }
        }
    } catch (...) {
        abre();
        throw;
    }
    abre();
}

// ---- the limits ---------------------------------------------------------------------------------------------

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteCredito(bool atualizaItem, double valorPendente) {
    if (Texto(MainTable, "TIPO_ESPECIE_COBRANCA") == "CT") return false;
    // The replicated figures already shown stand until the user refreshes
    // them; the direct ones are read again.
    const bool direto = !vUtilizaLimiteCreditoRpl.IsNullOrEmpty() && Numero(vUtilizaLimiteCreditoRpl) == 0;
    if (!Q_Credito_Cliente->Active() || direto) atualizaCreditoCliente();
    // Without a customer there are no figures, and nothing to exceed.
    if (!Q_Credito_Cliente->Active() || Q_Credito_Cliente->IsEmpty()) return false;
    const double disponivel = Campo(Q_Credito_Cliente, "VALOR_DISPONIVEL");
    if (atualizaItem && Q_Item_Pedido->Active()) {
        if (Q_Item_Pedido->State() != db::dsEdit && Q_Item_Pedido->State() != db::dsInsert) Q_Item_Pedido->Edit();
        if (db::TField* f = Q_Item_Pedido->FindField("LIMITE_CREDITO_CLIENTE")) f->SetAsFloat(disponivel);
    }
    Q_Categoria->Close();
    Q_Categoria->ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO")
        .SetValue(MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value());
    Q_Categoria->Open();
    return !Q_Categoria->IsEmpty() && Campo(Q_Categoria, "BLOQUEIO_POR_LIMITE") == 1 &&
           Campo(Q_Credito_Cliente, "BLOQUEIO_LIMITE_CLIENTE") == 1 &&
           U_Geral::ComparaCentavos(valorPendente, disponivel) > 0;
}

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimitePedido(double valorPendente) {
    if (Texto(MainTable, "TIPO_ESPECIE_COBRANCA") == "CT") return false;
    double limite = 0;
    try {
        if (!Q_Credito_Cliente->Active()) atualizaCreditoCliente();
        const double doCliente = Campo(Q_Credito_Cliente, "VALOR_LIMITE_PEDIDO");
        const double daRede = Campo(Q_Credito_Cliente, "VALOR_LIMITE_PEDIDO_REDE");
        if (doCliente > 0)
            limite = doCliente;
        else if (doCliente == 0 && daRede > 0)
            limite = daRede;
    } catch (const rtl::Exception&) {
        limite = 0;  // an unreadable limit is no limit
    }
    // the order's total and the pending value summed exactly: at the limit to
    // the cent is not over it
    return limite > 0 && U_Geral::ComparaCentavos(U_Geral::Exato(limite), U_Geral::Exato(Campo(MainTable, "VALOR_TOTAL")) +
                                                                          U_Geral::Exato(valorPendente)) < 0;
}

// ---- the minimum order value --------------------------------------------------------------------------------

bool TF_DigitacaoPedidoDetalhe::ValidaPedidoMinimo() {
    qtd_item_expedido = 0;
    exibeMensagem = true;
    // Customers with payment species of their own are not held to the
    // representative's minimum.
    if (especie_pagamento_cliente != 0) return permiteFechar;
    const rtl::Variant pedido = MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value();
    {
        db::TQuery q(nullptr);
        Sql(q, {"SELECT COUNT(*)QTD_ITEM_EXPEDIDO", "  FROM KORVA_VEN.ITEM_PEDIDO", " WHERE EXPEDIDO = 1",
                "   AND QUANTIDADE_EXPEDIDO = 0", "   AND SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"});
        q.ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido);
        q.Open();
        qtd_item_expedido = static_cast<int>(Campo(&q, "QTD_ITEM_EXPEDIDO"));
    }
    db::TQuery especie(nullptr);
    Sql(especie, {"SELECT /*PRG# 0263*/ * FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES",
                  " WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA", "   AND CODIGO_REPRESENTANTE = :REPRESENTANTE"});
    especie.ParamByName("ID_ESPECIE_COBRANCA").SetValue(MainTable->FieldByName("ID_ESPECIE_COBRANCA").Value());
    especie.ParamByName("REPRESENTANTE").SetValue(MainTable->FieldByName("CODIGO_REPRESENTANTE").Value());
    especie.Open();
    const bool semItens = !Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty();
    if ((especie.IsEmpty() || semItens) && qtd_item_expedido == 0) {
        exibeMensagem = true;
        return permiteFechar;
    }
    const double minimo = especie.IsEmpty() ? 0 : Campo(&especie, "PEDIDO_MINIMO");
    const double total = semItens ? 0 : Campo(Q_Item_Pedido, "VALOR_TOTAL_GERAL_PEDIDO");
    if (minimo > total && qtd_item_expedido == 0 && (GravandoPedido || FechandoPedido)) {
        const std::string texto = "O Valor do pedido está abaixo do valor mínimo ( " +
                                  rtl::FormatFloat("##,###,##0.00", minimo) + " ) para a Espécie Pagamento ( " +
                                  Texto(MainTable, "ID_ESPECIE_COBRANCA") + " )!";
        if (!sair) {
            vcl::MessageDlg(texto, vcl::mtError, {vcl::mbOK}, 0);
            GravandoPedido = permiteFechar = FechandoPedido = false;
            exibeMensagem = false;
            throw rtl::EAbort();
        }
        if (vcl::MessageDlg(texto + "\nDeseja continuar digitando o pedido?", vcl::mtError, {vcl::mbOK, vcl::mbCancel},
                            0) == vcl::mrOk) {
            GravandoPedido = sair = permiteFechar = FechandoPedido = false;
            exibeMensagem = false;
            throw rtl::EAbort();
        }
        // Leaving without the minimum: the order keeps no items.
        Q_ExcluirPedido->ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido);
        Q_ExcluirPedido->ExecSQL();
        permiteFechar = true;
        FechandoPedido = false;
    } else {
        if (Editando() && !sair) {
            Grava();
            EditaCabecalho();
        }
        permiteFechar = true;
    }
    exibeMensagem = false;
    return permiteFechar;
}

// ---- the panel ----------------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::ExibeLimiteRede() {
    const bool rede = Q_Cliente->Active() && !Q_Cliente->IsEmpty() && !Texto(Q_Cliente, "CGC_MATRIZ").empty() &&
                      Campo(Q_Cliente, "IGNORAR_LIMITE_CREDITO_MATRIZ") != 1;
    for (vcl::TDBText* t : {dbLimitePedidoR, dbLimiteCreditoR, dbToleranciaR, dbDebitoR, dbSaldoR, dbPedidosPendentesR})
        t->SetVisible(rede);
    for (vcl::TDBText* t : {dbLimiteCreditoC, dbToleranciaC, dbSaldoC, dbLimitePedidoC, dbPedidosPendentesC})
        t->SetVisible(!rede);
    dbDebitoC->SetVisible(true);
    if (rede) {
        ckbDistribuicaoRede->SetEnabled(MainTable->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull());
    } else {
        ckbDistribuicaoRede->SetChecked(false);
        ckbDistribuicaoRede->SetEnabled(false);
    }
}

void TF_DigitacaoPedidoDetalhe::AjustaPainelSituacaoCliente() {
    pnlVencimentos->Height = B_SolicitaCredito->Visible() ? 35 : 35 - B_SolicitaCredito->Height;
    pnlSituacao->Height = 116;
    int altura = 168;
    pnlVencimentos->Top = altura;
    if (pnlVencimentos->Visible()) altura += pnlVencimentos->Height;
    pnlSituacaoPagamento->Top = altura;
    if (pnlSituacaoPagamento->Visible()) altura += pnlSituacaoPagamento->Height;
    // The frame's lower edge takes the box's last pixels: the last panel
    // stands above it, or the credit-request button is cut off.
    gbSituacaoCliente->Height = altura + (gbSituacaoCliente->Height - gbSituacaoCliente->ClientArea().Bottom);
    gbConsultaSefaz->Top = gbSituacaoCliente->Top + gbSituacaoCliente->Height;
    AjustaAlturaCabecalho();
}

// ---- items, payment condition, price tables -----------------------------------------------------------------

double TF_DigitacaoPedidoDetalhe::QuantidadeItensPedido(double SequencialPedido) {
    db::TQuery q(nullptr);
    Sql(q, {"select /*PRG#4189*/ count(1) QTD_ITENS", "from   KORVA_VEN.ITEM_PEDIDO", "where  SEQUENCIAL_PEDIDO = :PEDIDO"});
    q.ParamByName("PEDIDO").SetAsFloat(SequencialPedido);
    q.Open();
    return q.IsEmpty() ? 0 : Campo(&q, "QTD_ITENS");
}

void TF_DigitacaoPedidoDetalhe::HabilitaCondicaoPagamento() {
    // The payment condition is frozen once the order has stored items.
    const bool livre = QuantidadeItensPedido(Campo(MainTable, "SEQUENCIAL_PEDIDO")) <= 0;
    DBEdit6->SetEnabled(livre);
    B_CondicaoPagamento->SetEnabled(livre);
    Colore(DBEdit6, livre);
}

bool TF_DigitacaoPedidoDetalhe::ValidaTabelaPreco() {
    const rtl::Variant v = U_KORVA::RetornaConfiguracao("UTILIZA_TABELA_PRECO");
    if (v.IsNullOrEmpty()) return false;
    try {
        return v.AsFloat() == 1;
    } catch (const rtl::Exception&) {
        return false;
    }
}
