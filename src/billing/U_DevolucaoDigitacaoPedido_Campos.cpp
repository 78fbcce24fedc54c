// The return order's header fields when left, its buttons and its close.
#include <string>

#include "billing/U_AprovacaoTituloPagarDetalhe.h"
#include "billing/U_DevolucaoDigitacaoPedido.h"
#include "billing/U_DevolucaoMercadoria.h"
#include "billing/U_DevolucaoMercadoriaAssistente.h"
#include "billing/detail/Devolucao.h"
#include "billing/detail/Dialogos.h"
#include "billing/detail/NotaFaturada.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using namespace devolucao_detail;

namespace {

db::TField& F(db::TQuery* p, const char* nome) { return p->FieldByName(nome); }
double N(db::TQuery* p, const char* nome) { return Num(p->FieldByName(nome).Value()); }

void Foca(vcl::TWinControl* c) {
    if (c && c->CanFocus()) c->SetFocus();
}

}  // namespace

void TF_DevolucaoDigitacaoPedido::DBEditEmpresaExit(rtl::TObject*) {
    lblEmpresa->SetCaption(rtl::VarToStr(Valor({"SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :e"},
                                               {{"e", F(Pedido(), "CODIGO_EMPRESA").Value()}})));
}

void TF_DevolucaoDigitacaoPedido::DBEditRegiaoExit(rtl::TObject*) {
    db::TQuery* p = Pedido();
    if (N(p, "SEQUENCIAL_REGIAO_VENDA") == 0) return;
    const bool todas = VisualizarPedidos() != 0;
    const rtl::Variant nome =
        Valor({"SELECT R.NOME FROM KORVA_FIN.REGIAO_VENDA R WHERE R.SEQUENCIAL_REGIAO_VENDA = :r",
               todas ? "   AND 1 = 1"
                     : "   AND EXISTS (SELECT 1 FROM KORVA_FIN.REGIAO_USUARIO U WHERE U.SEQUENCIAL_REGIAO_VENDA = "
                       "R.SEQUENCIAL_REGIAO_VENDA AND U.USUARIO = USER)"},
              {{"r", F(p, "SEQUENCIAL_REGIAO_VENDA").Value()}});
    lblRegiao->SetCaption(rtl::VarToStr(nome));
    if (nome.IsNullOrEmpty() && !todas) Foca(DBEditRegiao);
}

void TF_DevolucaoDigitacaoPedido::DBEditRepresentanteExit(rtl::TObject*) {
    db::TQuery* p = Pedido();
    if (sair || N(p, "CODIGO_ENTIDADE_REPRESENTANTE") == 0 || !U_KORVA::RegistroAlterado(p)) return;
    const rtl::Variant entidade = F(p, "CODIGO_ENTIDADE_REPRESENTANTE").Value();
    if (vFiltro_digitacao_pedido == "E") {
        auto q = Consulta({"SELECT R.CODIGO_REPRESENTANTE, E.FANTASIA",
                           "  FROM KORVA_FIN.REPRESENTANTE R, KORVA_VEN.ENTIDADE E",
                           " WHERE E.CODIGO_ENTIDADE = :entidade AND R.ID_ENTIDADE = E.ID_ENTIDADE",
                           "   AND EXISTS (SELECT 1 FROM KORVA_VEN.EQUIPE_VENDA_MEMBRO M, KORVA_VEN.EQUIPE_VENDA_USUARIO U,",
                           "                      KORVA_VEN.EQUIPE_VENDA V",
                           "                WHERE M.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE",
                           "                  AND U.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA AND U.USERNAME = USER",
                           "                  AND V.ID_EQUIPE_VENDA = M.ID_EQUIPE_VENDA",
                           "                  AND (:equipe = '0' OR V.CODIGO_EQUIPE_VENDA = :equipe))"},
                          {{"entidade", entidade}, {"equipe", rtl::Variant(CodigoEquipe(F(p, "CODIGO_EQUIPE_VENDA").Value()))}});
        q->Open();
        if (q->IsEmpty()) {
            vcl::MessageDlg(std::string("Este representante não existe ou não está relacionado") + kCR +
                                "com a Equipe de Venda informada !",
                            vcl::mtWarning, {vcl::mbOK});
            if (!vRepresentanteDigitando) Foca(DBEditRepresentante);
            throw rtl::EAbort();
        }
        F(p, "CODIGO_REPRESENTANTE").SetValue(q->Fields(0).Value());
        F(p, "NOME_FANTASIA_REPRESENTANTE").SetValue(q->Fields(1).Value());
    } else {
        auto q = Consulta({"SELECT R.CODIGO_REPRESENTANTE, E.FANTASIA FROM KORVA_FIN.REPRESENTANTE R, KORVA_VEN.ENTIDADE E",
                           " WHERE E.CODIGO_ENTIDADE = :entidade AND R.ID_ENTIDADE = E.ID_ENTIDADE"},
                          {{"entidade", entidade}});
        q->Open();
        F(p, "CODIGO_REPRESENTANTE").SetValue(q->IsEmpty() ? rtl::Variant() : q->Fields(0).Value());
        F(p, "NOME_FANTASIA_REPRESENTANTE").SetValue(q->IsEmpty() ? rtl::Variant() : q->Fields(1).Value());
    }
    F(p, "FORMA_PEDIDO").SetValue(Valor({"SELECT VENDA_PADRAO FROM KORVA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :a"},
                                        {{"a", F(p, "CODIGO_REPRESENTANTE").Value()}}));
    AjustaDescontos();
}

void TF_DevolucaoDigitacaoPedido::DBEditClienteExit(rtl::TObject*) {
    db::TQuery* p = Pedido();
    if (sair || N(p, "CODIGO_ENTIDADE_CLIENTE") == 0 || !U_KORVA::RegistroAlterado(p)) return;
    Reabre(*Q_Cliente, {{"CODIGO_ENTIDADE", F(p, "CODIGO_ENTIDADE_CLIENTE").Value()}});
    auto cli = Consulta({"SELECT C.CODIGO_CLIENTE, E.FANTASIA FROM KORVA_FIN.CLIENTE C, KORVA_VEN.ENTIDADE E",
                         " WHERE E.CODIGO_ENTIDADE = :entidade AND C.ID_ENTIDADE = E.ID_ENTIDADE"},
                        {{"entidade", F(p, "CODIGO_ENTIDADE_CLIENTE").Value()}});
    cli->Open();
    const rtl::Variant cliente = cli->IsEmpty() ? rtl::Variant() : cli->Fields(0).Value();
    if (Existe({"SELECT 1 FROM KORVA_VEN.PEDIDO WHERE CODIGO_CLIENTE = :c AND TRUNC(DATA_EMISSAO) = TRUNC(SYSDATE)",
                "   AND SEQUENCIAL_PEDIDO <> :p"},
               {{"c", cliente}, {"p", F(p, "SEQUENCIAL_PEDIDO").Value()}}) &&
        !Pergunta("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?"))
        throw rtl::EAbort();
    if (rtl::VarToStr(Valor({"SELECT H.TIPO FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE H WHERE H.CODIGO_CLIENTE = :c",
                             "   AND H.DATA = (SELECT MAX(H2.DATA) FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE H2",
                             "                  WHERE H2.CODIGO_CLIENTE = H.CODIGO_CLIENTE)",
                             " ORDER BY H.ID_HISTORICO_BLOQUEIO DESC"},
                            {{"c", cliente}})) == "B")
        billing_detail::Recusa("Não é possível realizar esta operação com um Cliente Bloqueado!");
    if (!Existe({"SELECT 1 FROM KORVA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = :c AND CODIGO_REPRESENTANTE = :a"},
                {{"c", cliente}, {"a", F(p, "CODIGO_REPRESENTANTE").Value()}}))
        billing_detail::Recusa("Esse Cliente não é desse Representante!");
    F(p, "CODIGO_CLIENTE").SetValue(cliente);
    F(p, "NOME_FANTASIA_CLIENTE").SetValue(cli->IsEmpty() ? rtl::Variant() : cli->Fields(1).Value());
    AjustaDescontos();
    ReabreCredito();
    const bool secoes = !Q_Cliente->IsEmpty() && Num(Q_Cliente->FieldByName("TEM_SECAO").Value()) > 0;
    pnlSecao->SetVisible(secoes);
    // The customer's own price table, when it has one in force.
    if (!secoes && N(p, "NUMERO_TABELA") == 0) {
        auto t = Consulta({"SELECT T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO",
                           "  FROM KORVA_FIN.CLIENTE C, KORVA_VEN.TABELA_PRECO T",
                           " WHERE C.CODIGO_CLIENTE = :c AND T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO",
                           "   AND NVL(T.CANCELADO, 0) <> 1"},
                          {{"c", cliente}});
        t->Open();
        if (!t->IsEmpty()) {
            F(p, "SEQUENCIAL_TABELA_PRECO").SetValue(t->Fields(0).Value());
            F(p, "NUMERO_TABELA").SetValue(t->Fields(1).Value());
            F(p, "DESCRICAO_TABELA_PRECO").SetValue(t->Fields(2).Value());
        }
        DBEditTabela->SetEnabled(t->IsEmpty());
        btNumeroTabela->SetEnabled(t->IsEmpty());
    }
    if (N(p, "CODIGO_CONDICAO_PAGAMENTO") == 0) {
        auto c = Consulta({"SELECT P.CODIGO_CONDICAO_PAGAMENTO, P.DESCRICAO",
                           "  FROM KORVA_VEN.CONDICAO_PAGAMENTO P, KORVA_FIN.CONDICAO_SITUACAO S, KORVA_FIN.CLIENTE C",
                           " WHERE C.CODIGO_CLIENTE = :c AND S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE",
                           "   AND P.SEQUENCIAL_CONDICAO_PAGAMENTO = S.SEQUENCIAL_CONDICAO_PAGAMENTO"},
                          {{"c", cliente}});
        c->Open();
        if (c->RecordCount() == 1) {
            F(p, "CODIGO_CONDICAO_PAGAMENTO").SetValue(c->Fields(0).Value());
            F(p, "DESCRICAO_CONDICAO_PAGAMENTO").SetValue(c->Fields(1).Value());
        }
    }
    if (N(p, "ID_ESPECIE_COBRANCA") == 0) {
        especie_pagamento_cliente =
            Existe({"SELECT 1 FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :c"}, {{"c", cliente}}) ? 1 : 0;
        if (especie_pagamento_cliente == 1) {
            auto e = Consulta({"SELECT X.ID_ESPECIE_COBRANCA, E.DESCRICAO",
                               "  FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE X, KORVA_FIN.ESPECIE_COBRANCA E",
                               " WHERE X.CODIGO_CLIENTE = :c AND X.PADRAO = 1",
                               "   AND E.ID_ESPECIE_COBRANCA = X.ID_ESPECIE_COBRANCA"},
                              {{"c", cliente}});
            e->Open();
            if (e->RecordCount() == 1) {
                F(p, "ID_ESPECIE_COBRANCA").SetValue(e->Fields(0).Value());
                F(p, "DESCRICAO_ESPECIE_COBRANCA").SetValue(e->Fields(1).Value());
            }
        }
    }
    if (pnlSecao->Visible() && DBEditSecao->Enabled()) Foca(DBEditSecao);
    else if (DBEditCategoria->Enabled()) Foca(DBEditCategoria);
}

void TF_DevolucaoDigitacaoPedido::DBEditSecaoExit(rtl::TObject*) {
    db::TQuery* p = Pedido();
    if (N(p, "ID_SECAO_COMERCIAL") == 0 || !U_KORVA::RegistroAlterado(p)) return;
    auto q = Consulta({"SELECT S.DESCRICAO, T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO",
                       "  FROM KORVA_VEN.SECAO_COMERCIAL S, KORVA_VEN.SECAO_COMERCIAL_CLIENTE SC, KORVA_VEN.TABELA_PRECO T",
                       " WHERE SC.ID_SECAO_COMERCIAL = :s AND SC.CODIGO_CLIENTE = :c",
                       "   AND S.ID_SECAO_COMERCIAL = SC.ID_SECAO_COMERCIAL",
                       "   AND T.SEQUENCIAL_TABELA_PRECO(+) = SC.SEQUENCIAL_TABELA_PRECO"},
                      {{"s", F(p, "ID_SECAO_COMERCIAL").Value()}, {"c", F(p, "CODIGO_CLIENTE").Value()}});
    q->Open();
    if (q->IsEmpty()) return;
    F(p, "DESCRICAO_SECAO_COMERCIAL").SetValue(q->Fields(0).Value());
    if (q->Fields(1).IsNull()) return;
    F(p, "SEQUENCIAL_TABELA_PRECO").SetValue(q->Fields(1).Value());
    F(p, "NUMERO_TABELA").SetValue(q->Fields(2).Value());
    F(p, "DESCRICAO_TABELA_PRECO").SetValue(q->Fields(3).Value());
}

void TF_DevolucaoDigitacaoPedido::DBEditCategoriaExit(rtl::TObject*) {
    db::TQuery* p = Pedido();
    if (N(p, "SEQUENCIAL_CATEGORIA_PEDIDO") == 0 || !U_KORVA::RegistroAlterado(p)) return;
    const std::string agente = "EXISTS (SELECT 1 FROM KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE X WHERE "
                               "X.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO AND X.CODIGO_REPRESENTANTE = :a)";
    const std::string cliente = "EXISTS (SELECT 1 FROM KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE X WHERE "
                                "X.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO AND X.CODIGO_CLIENTE = :c)";
    const std::string cond = vFiltroCategoriaVenda == 0   ? agente + " AND :c = :c"
                             : vFiltroCategoriaVenda == 1 ? cliente + " AND :a = :a"
                                                          : "(" + agente + " OR " + cliente + ")";
    const rtl::Variant descricao =
        Valor({"SELECT C.DESCRICAO FROM KORVA_VEN.CATEGORIA_PEDIDO C WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :cat",
               "   AND " + cond},
              {{"cat", F(p, "SEQUENCIAL_CATEGORIA_PEDIDO").Value()},
               {"a", F(p, "CODIGO_REPRESENTANTE").Value()},
               {"c", F(p, "CODIGO_CLIENTE").Value()}});
    if (descricao.IsNullOrEmpty()) {
        vcl::MessageDlg("Essa Categoria não pertence a este Cliente ou Representante!", vcl::mtWarning, {vcl::mbOK});
        Foca(DBEditCategoria);
        throw rtl::EAbort();
    }
    F(p, "DESCRICAO_CATEGORIA").SetValue(descricao);
}

void TF_DevolucaoDigitacaoPedido::DBEditTabelaExit(rtl::TObject*) {
    db::TQuery* p = Pedido();
    if (N(p, "NUMERO_TABELA") == 0 || !U_KORVA::RegistroAlterado(p)) return;
    const std::string daEmpresa = tabela_preco_descentralizada == 1 ? "   AND T.CODIGO_EMPRESA = :e" : "   AND :e = :e";
    if (!Existe({"SELECT 1 FROM KORVA_VEN.TABELA_PRECO T, KORVA_VEN.TABELA_PRECO_REPRESENTANTE TR",
                 " WHERE T.NUMERO_TABELA = :n AND TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO",
                 "   AND TR.CODIGO_REPRESENTANTE = :a", daEmpresa},
                {{"n", F(p, "NUMERO_TABELA").Value()},
                 {"a", F(p, "CODIGO_REPRESENTANTE").Value()},
                 {"e", F(p, "CODIGO_EMPRESA").Value()}}))
        billing_detail::Recusa("Essa Tabela de Preço não pertence a este Representante!");
    auto t = Consulta({"SELECT T.DESCRICAO, T.SEQUENCIAL_TABELA_PRECO FROM KORVA_VEN.TABELA_PRECO T",
                       " WHERE T.NUMERO_TABELA = :n AND NVL(T.CODIGO_EMPRESA, :e) = :e"},
                      {{"n", F(p, "NUMERO_TABELA").Value()}, {"e", F(p, "CODIGO_EMPRESA").Value()}});
    t->Open();
    F(p, "DESCRICAO_TABELA_PRECO").SetValue(t->IsEmpty() ? rtl::Variant() : t->Fields(0).Value());
    if (!t->IsEmpty()) F(p, "SEQUENCIAL_TABELA_PRECO").SetValue(t->Fields(1).Value());
}

void TF_DevolucaoDigitacaoPedido::DBEditCondicaoExit(rtl::TObject*) {
    db::TQuery* p = Pedido();
    if (N(p, "CODIGO_CONDICAO_PAGAMENTO") == 0) return;
    const rtl::Variant descricao =
        Valor({"SELECT P.DESCRICAO FROM KORVA_VEN.CONDICAO_PAGAMENTO P, KORVA_FIN.CONDICAO_SITUACAO S, KORVA_FIN.CLIENTE C",
               " WHERE P.CODIGO_CONDICAO_PAGAMENTO = :codigo AND C.CODIGO_CLIENTE = :c",
               "   AND S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE",
               "   AND S.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO"},
              {{"codigo", F(p, "CODIGO_CONDICAO_PAGAMENTO").Value()}, {"c", F(p, "CODIGO_CLIENTE").Value()}});
    if (descricao.IsNullOrEmpty()) billing_detail::Recusa("Esta Condição de Pagamento não é autorizada para este Cliente!");
    F(p, "DESCRICAO_CONDICAO_PAGAMENTO").SetValue(descricao);
}

void TF_DevolucaoDigitacaoPedido::DBEditEspecieExit(rtl::TObject*) {
    db::TQuery* p = Pedido();
    if (N(p, "ID_ESPECIE_COBRANCA") == 0 || !U_KORVA::RegistroAlterado(p)) return;
    const bool doCliente = especie_pagamento_cliente == 1;
    const bool permitida =
        doCliente ? Existe({"SELECT 1 FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE WHERE CODIGO_CLIENTE = :x",
                            "   AND ID_ESPECIE_COBRANCA = :e"},
                           {{"x", F(p, "CODIGO_CLIENTE").Value()}, {"e", F(p, "ID_ESPECIE_COBRANCA").Value()}})
                  : Existe({"SELECT 1 FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES WHERE CODIGO_REPRESENTANTE = :x",
                            "   AND ID_ESPECIE_COBRANCA = :e"},
                           {{"x", F(p, "CODIGO_REPRESENTANTE").Value()}, {"e", F(p, "ID_ESPECIE_COBRANCA").Value()}});
    if (!permitida)
        billing_detail::Recusa(doCliente ? "Essa Espécie de Pagamento não é autorizada para este Cliente!"
                                         : "Essa Espécie de Pagamento não é desse Representante!");
    F(p, "DESCRICAO_ESPECIE_COBRANCA")
        .SetValue(Valor({"SELECT DESCRICAO FROM KORVA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :e"},
                        {{"e", F(p, "ID_ESPECIE_COBRANCA").Value()}}));
}

void TF_DevolucaoDigitacaoPedido::DBEditEquipeExit(rtl::TObject*) {
    db::TQuery* p = Pedido();
    const std::string codigo = CodigoEquipe(F(p, "CODIGO_EQUIPE_VENDA").Value());
    if (codigo == "0" || !U_KORVA::RegistroAlterado(p)) return;
    auto q = Consulta({"SELECT V.ID_EQUIPE_VENDA, V.DESCRICAO FROM KORVA_VEN.EQUIPE_VENDA V, KORVA_VEN.EQUIPE_VENDA_USUARIO U",
                       " WHERE V.CODIGO_EQUIPE_VENDA = :codigo AND U.ID_EQUIPE_VENDA = V.ID_EQUIPE_VENDA",
                       "   AND U.USERNAME = USER"},
                      {{"codigo", rtl::Variant(codigo)}});
    q->Open();
    F(p, "ID_EQUIPE_VENDA").SetValue(q->IsEmpty() ? rtl::Variant() : q->Fields(0).Value());
    F(p, "DESCRICAO_EQUIPE_VENDA").SetValue(q->IsEmpty() ? rtl::Variant() : q->Fields(1).Value());
}

// ---- buttons and close ------------------------------------------------------------------------

void TF_DevolucaoDigitacaoPedido::Gravar() {
    // The item rows stay in edit between saves, and a button takes a typed
    // cell only into the field: a changed row is saved here, through its
    // checks, or it would be cancelled with the screen.
    const db::TDataSetState itens = Q_Item_Pedido->State();
    if ((itens == db::dsEdit || itens == db::dsInsert) && Q_Item_Pedido->Modified()) Q_Item_Pedido->Post();
    db::TQuery* p = Pedido();
    if (p->State() == db::dsBrowse) p->Edit();
    Grava();
}

void TF_DevolucaoDigitacaoPedido::B_NovoClick(rtl::TObject* Sender) {
    Gravar();
    Novo();
    if (OnShow) OnShow(Sender);
    B_AdicionaItens->SetEnabled(true);
}

void TF_DevolucaoDigitacaoPedido::B_GravaClick(rtl::TObject*) {
    // Saved only once the save went through: a refused one leaves the close
    // without a loading list for the orders.
    Gravar();
    efetivado = true;
    Close();
}

void TF_DevolucaoDigitacaoPedido::B_DevolucaoClick(rtl::TObject*) {
    billing_detail::ExecutaDialogo(this, F_AprovacaoTituloPagarDetalhe, [&](TF_AprovacaoTituloPagarDetalhe& f) {
        f.titulo_historico = true;
        f.sequencial_titulo_receber = sequencial_titulo_receber;
        f.ShowModal();
    });
}

void TF_DevolucaoDigitacaoPedido::FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action == vcl::caNone) return;
    TF_DevolucaoMercadoriaAssistente* a = F_DevolucaoMercadoriaAssistente;
    const double pedido = a ? a->pedido : 0;
    const double devolucao = F_DevolucaoMercadoria ? F_DevolucaoMercadoria->ID_DEVOLUCAO_PEDIDO : 0;
    // An order left without items is not kept.
    if (!Existe({"SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :p"}, {{"p", rtl::Variant(pedido)}})) {
        Executa({"BEGIN /*PRG #5122*/",
                 "  DELETE KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                 "     AND ID_DEVOLUCAO_PEDIDO = :ID_DEVOLUCAO_PEDIDO;",
                 "  DELETE KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;", "END;"},
                {{"SEQUENCIAL_PEDIDO", rtl::Variant(pedido)}, {"ID_DEVOLUCAO_PEDIDO", rtl::Variant(devolucao)}});
    } else if (Existe({"SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :p AND NVL(VALOR_UNITARIO, 0) <= 0"},
                      {{"p", rtl::Variant(pedido)}})) {
        if (!Pergunta("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. "
                      "Deseja continuar?")) {
            Action = vcl::caNone;
            return;
        }
        // The order's link to the return goes with it, as for an order left
        // without items: no rebilling row may name an order that is gone.
        Executa({"BEGIN", "  DELETE KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;",
                 "  DELETE KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                 "     AND ID_DEVOLUCAO_PEDIDO = :ID_DEVOLUCAO_PEDIDO;",
                 "  DELETE KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;", "END;"},
                {{"SEQUENCIAL_PEDIDO", rtl::Variant(pedido)}, {"ID_DEVOLUCAO_PEDIDO", rtl::Variant(devolucao)}});
    }
    // The orders of the return leave on one new loading list, also when the
    // last one was dropped: those saved before it with "&Novo" still go. A
    // return whose every order was dropped gets no empty loading list.
    if (!efetivado ||
        !Existe({"SELECT 1 FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN",
                 "  (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)"},
                {}))
        return;
    db::TQuery* p = Pedido();
    const double romaneio = U_KORVA::RetornaSequencia("Korva_Ven.SQ_Romaneio");
    TF_DevolucaoMercadoria* d = F_DevolucaoMercadoria;
    // The list and the orders put on it go together: a refused update leaves
    // no empty released list behind.
    notafaturada_detail::EmTransacao(db::TDatabase::Find("Data_Base"), [&] {
        Executa({"Insert Into /*PRG #5122*/ Korva_Ven.Romaneio (Sequencial_Romaneio, Codigo_Empresa,",
                 "       Sequencial_Regiao_Venda, Data, Data_Saida, Usuario_visto, Observacoes, placa_veiculo,",
                 "       numero_lacre, sequencial_transportadora, liberado)",
                 "Values (:sequencial_romaneio, :codigo_empresa, :sequencial_regiao_venda, SYSDATE, :data_saida,",
                 "        :usuario_visto, :observacoes, :placa_veiculo, :numero_lacre, :sequencial_transportadora, 1)"},
                {{"sequencial_romaneio", rtl::Variant(romaneio)},
                 {"codigo_empresa", p->FieldByName("CODIGO_EMPRESA").Value()},
                 {"sequencial_regiao_venda", p->FieldByName("SEQUENCIAL_REGIAO_VENDA").Value()},
                 {"data_saida", p->FieldByName("DATA_EMISSAO").Value()},
                 {"usuario_visto", rtl::Variant(U_KORVA::RetornaUsuario())},
                 {"observacoes", rtl::Variant(MemoRomaneio->Lines.Text())},
                 {"placa_veiculo", rtl::Variant(d ? d->placa_veiculo : std::string())},
                 {"numero_lacre", rtl::Variant(d ? d->numero_lacre : std::string())},
                 {"sequencial_transportadora", d && d->sequencial_transportadora != 0
                                                   ? rtl::Variant(d->sequencial_transportadora)
                                                   : rtl::Variant()}});
        Executa({"update /*PRG #5122*/ korva_ven.pedido set ordem_carregamento = :ordem_carregamento,",
                 "       sequencial_romaneio = :sequencial_romaneio",
                 " where sequencial_pedido in (select numero from korva.clausula_in where chave = 0)"},
                {{"ordem_carregamento", rtl::Variant(0.0)}, {"sequencial_romaneio", rtl::Variant(romaneio)}});
    });
}
