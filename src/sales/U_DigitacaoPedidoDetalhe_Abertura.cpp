// The order detail's opening: the company's switches, the form's queries
// on the order, the state fields, and which tabs, panels, columns, buttons
// and editors a new, altered or viewed order shows. Later steps override
// earlier ones where they touch the same control.
#include <memory>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using namespace pedido_detalhe;

// Prepares the order form each time it is shown, from the order's state, the company's parameters
// and the connected user. FormShow runs numbered steps in a fixed order: it loads parameters and
// queries, resets the state fields, then sets tabs, panels and buttons. The order matters, because
// later steps read what earlier ones stored and may reverse what they enabled. The helpers below
// it set the item buttons, the customer and representative editors and the delivery place from the
// order's current data. New, altered and merely viewed orders are told apart by the state of
// MainTable.
void TF_DigitacaoPedidoDetalhe::FormShow(rtl::TObject* Sender) {
    using U_KORVA::RetornaConfiguracao;
    TF_DigitacaoPedido* lista = Lista();
    db::TQuery* par = lista->Q_Parametros;
    // Many steps below read this query, so it must be open first. If it is already open it is used
    // as it stands, without binding the company again.
    if (!par->Active()) {
        par->ParamByName("CODIGO_EMPRESA").SetAsFloat(Campo(MainTable, "CODIGO_EMPRESA"));
        par->Open();
    }
    // Read once so that the steps of this method agree on the mode. When both are false the order
    // is only being browsed, and steps that test just one of them treat it with their other case.
    const bool novo = MainTable->State() == db::dsInsert;
    const bool alterado = MainTable->State() == db::dsEdit;
    const std::string origem = lista->origem;

    // 1-2.
    TF_DetailGrid5::FormShow(Sender);
    OnCommit = &TF_DigitacaoPedidoDetalhe::GravaObservacoesPedido;
    // The company query may be closed or empty here, and either case counts as not producing to
    // order.
    vProducaoSobEncomenda = lista->Q_Empresa->Active() && !lista->Q_Empresa->IsEmpty() &&
                            Campo(lista->Q_Empresa, "UTILIZA_PRODUCAO_ENCOMENDA") == 1;

    // 3. Price-table columns of the items.
    const bool multiTabela = Numero(RetornaConfiguracao("MULTI_TABELA_APP_PEDIDO")) == 1;
    cxGridItensDBTVNUMERO_TABELA->Visible = multiTabela;
    cxGridItensDBTVDESCRICAO_TABELA->Visible = multiTabela;
    // With the two price-table columns shown, the columns keep their own widths instead of being
    // squeezed into the grid.
    cxGridItensDBTV->OptionsView.ColumnAutoWidth = !multiTabela;

    // 4. The credit query starts with the customer's statement.
    Q_Credito_Cliente->Close();
    // Two queries with nearly the same name: Q_CreditoCliente only supplies the text, and
    // Q_Credito_Cliente is the one that receives it.
    Q_Credito_Cliente->SQL().SetText(Q_CreditoCliente->SQL().Text());

    // 5. Observations, kept in edit with the order.
    db::TQuery* obs = lista->Q_Observacoes;
    obs->Close();
    obs->ParamByName("SEQUENCIAL_PEDIDO").SetValue(MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value());
    obs->Open();
    if (obs->State() != db::dsEdit) obs->Edit();

    // 6-8.
    ValidaIndiceDolar();
    vExigeInfPedidoCompraXML = 0;
    vExigeInfQtdeAuxiliar = 0;
    GravandoPedido = false;
    permiteFechar = true;
    exibeMensagem = true;
    const std::string tipoQtde = Texto(MainTable, "TIPO_QTDE_NEGOCIADA");
    const bool variacao = Campo(MainTable, "VARIACAO_UNIDADE_VENDIDA") == 1;
    // At most one of the two modes is on, as the type is either "P" or "I". Unless
    // VARIACAO_UNIDADE_VENDIDA is exactly 1, both are off. They are kept in the list form, so they
    // are set again on each showing.
    lista->vExibirQtdeNegociadaMixProduto = tipoQtde == "P" && variacao;
    lista->vQtdeNegociadaPorItem = tipoQtde == "I" && variacao;

    // 9. The customer's state of a stored order; an empty box does not
    // convert, and the form does not finish opening. The box shows the
    // entity's code, the customers are keyed by their own: the order's
    // customer is looked up, or an export customer's order would lose its
    // export tab and its port (and another customer's state be taken).
    if (!novo) {
        (void)rtl::StrToFloat(DBEdit4->Text());
        db::TQuery q(nullptr);
        Sql(q, {"Select c.uf from korva_fin.cliente c", "where c.codigo_cliente = :p_codigo_cliente"});
        q.ParamByName("p_codigo_cliente").SetValue(MainTable->FieldByName("CODIGO_CLIENTE").Value());
        q.Open();
        // A customer that is not found gives an empty state, which also hides the export tab.
        vUf_Cliente = q.IsEmpty() ? "" : q.FieldByName("uf").AsString();
        Tab_Exp->SetVisible(vUf_Cliente == "EX");
    } else {
        vUf_Cliente.clear();  // the customer is yet to be chosen (its exit sets the state)
    }

    // 10-11.
    ConfiguraAbasCategoria();
    // The statement the form was built with is kept, so that it can be put back when item
    // commissions may not be altered. Otherwise the text of Q_UpdateItemPedido takes its place.
    vUpdateItemPedido = UpdQ_Item_Pedido->ModifySQL().Text();
    UpdQ_Item_Pedido->ModifySQL().Clear();
    if (Campo(par, "ALTERA_COMISSAO_ITEM_PEDIDO") != 0)
        UpdQ_Item_Pedido->ModifySQL().SetText(Q_UpdateItemPedido->SQL().Text());
    else
        UpdQ_Item_Pedido->ModifySQL().SetText(vUpdateItemPedido);

    // 12. Product cuts.
    const bool cortes = Campo(par, "CORTE_AUTOMATICO_PEDIDO") != 0;
    // The speed buttons and the menu entries lead to the same functions, so both sets follow the
    // one switch.
    for (vcl::TSpeedButton* b : {btnListaCortesProdutos, btnCortarProdutoPedido}) {
        b->SetEnabled(cortes);
        b->SetVisible(cortes);
    }
    ListadeCortesdeProdutos1->SetVisible(cortes);
    CortarProduto1->SetVisible(cortes);

    // 13. Observation boxes share the panel's width.
    const int corpo = static_cast<int>(Campo(par, "PED_EXIBIR_OBS_CORPO"));
    const int faturamento = static_cast<int>(Campo(par, "PED_EXIBIR_OBS_FATURAMENTO"));
    gbObservacaoCorpoNota->SetVisible(corpo == 1);
    gbObservacaoFaturamento->SetVisible(faturamento == 1);
    // The 2 stands for the order and shipping boxes, which this step does not hide; each flag adds
    // one more. With the body box on and the billing box off, a panel 900 wide gives 900 / (1 + 0
    // + 2) = 300 per box.
    const int largura = pnObervacao->Width / (corpo + faturamento + 2);
    for (vcl::TGroupBox* g : {gbObservacaoPedido, gbObservacaoCorpoNota, gbObservacaoExpedicao, gbObservacaoFaturamento})
        g->Width = largura;

    // 14-15. The company's order-entry filters.
    const rtl::Variant empresa = MainTable->FieldByName("CODIGO_EMPRESA").Value();
    // The three filters are read from the order's company, and vFiltro_digitacao_pedido decides
    // further down who may choose the representative. They must be set before the representative
    // step.
    vFiltroCategoriaVenda = static_cast<int>(
        Numero(U_KORVA::RetornaCampo("KORVA_VEN.PARAMETROS", "FILTRO_CATEGORIA_PEDIDO", "CODIGO_EMPRESA", "", empresa)));
    vFiltro_digitacao_pedido = rtl::VarToStr(
        U_KORVA::RetornaCampo("KORVA_VEN.PARAMETROS", "FILTRO_DIGITACAO_PEDIDO", "CODIGO_EMPRESA", "", empresa));
    vCota_Estoque_Segmentar = rtl::VarToStr(
        U_KORVA::RetornaCampo("KORVA_VEN.PARAMETROS", "COTA_ESTOQUE_SEGMENTAR", "CODIGO_EMPRESA", "", empresa));
    Panel_EquipeVenda->SetVisible(vFiltro_digitacao_pedido == "E");
    // Focus starts on the sales team when its panel is shown, otherwise on DBEdit1. The cast gives
    // both branches of the conditional a common pointer type.
    SetActiveControl(Panel_EquipeVenda->Visible() ? static_cast<vcl::TWinControl*>(dbEquipeVenda) : DBEdit1);

    // 16-19.
    limite_itens_pedido = static_cast<int>(Numero(RetornaConfiguracao("limite_itens_pedido")));
    pnlNumeroReservado->SetVisible(false);
    vUtilizaReplicacaoDados = rtl::Variant(Numero(RetornaConfiguracao("utiliza_replicacao_dados")));
    vUtilizaLimiteCreditoRpl = par->FieldByName("UTILIZA_LIMITE_CREDITO_RPL").Value();
    // The customer as it was when the form opened, before the user can change it.
    vcodClienteAntigo = Campo(MainTable, "CODIGO_ENTIDADE_CLIENTE");
    v_UF_Cliente = Texto(MainTable, "UF");
    pnlOrdem->SetVisible(!lista->vGerarRomaneioPedido);

    // 20. Completeness flags.
    modifica_item = inseriu = Agente_OK = Cliente_OK = Categoria_OK = TabelaPreco_OK = CondicaoPagamento_OK =
        EspeciePagamento_OK = Secao_OK = false;
    // These start as satisfied. The return note is put back to false further down when an altered
    // order carries one.
    NotaDevolucao_Ok = true;
    QuantidadePrevista_OK = true;
    DataEntrega_OK = Texto(par, "LAYOUT_EXPORTACAO_DADOS") != "3";

    // 21-22. The category is fixed once billed and on child orders.
    const bool categoria =
        Texto(MainTable, "SITUACAO") != "F" && MainTable->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull();
    DBEdit3->SetEnabled(categoria);
    B_Categoria->SetEnabled(categoria);
    Colore(DBEdit3, categoria);
    Panel_Secao->SetVisible(false);

    // 23. Discounts, the customer of an altered order and the credit
    // panel's column.
    if (alterado) {
        Visualiza_Descontos();
        vExigeInfQtdeAuxiliar = static_cast<int>(Campo(MainTable, "INFORMAR_QTDE_AUX_MOV_ESTOQUE"));
        ExibeNumeroNotaReservada();
        Q_Cliente->Close();
        Q_Cliente->ParamByName("CODIGO_ENTIDADE").SetValue(MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE").Value());
        Q_Cliente->ParamByName("CODIGO_EMPRESA").SetValue(empresa);
        Q_Cliente->Open();
        // The caption says per day only when the customer was found and its limit type is "D"; a
        // missing customer falls back to the limit per order.
        Label20->SetCaption(!Q_Cliente->IsEmpty() && Texto(Q_Cliente, "TIPO_LIMITE_PEDIDO") == "D" ? "Limite p/ Dia"
                                                                                                   : "Limite p/ Pedido");
        ExibeLimiteRede();
    } else {
        TabSheet1->SetTabVisible(false);
        tabRemessaContaOrdem->SetTabVisible(false);
    }

    // 24. Delivery place.
    AbreLocalEntrega();

    // 25-26.
    vExecutouAtualizacaoLimiteCredCliente = false;
    atualizaCreditoCliente();
    // The items must be open before the item buttons are set further down, because those look at
    // the shipped quantity of the current item.
    Q_Item_Pedido->Close();
    Q_Item_Pedido->ParamByName("SEQUENCIAL_PEDIDO").SetValue(MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value());
    Q_Item_Pedido->Open();
    Q_Peso->Close();
    Q_Peso->ParamByName("SEQUENCIAL_PEDIDO").SetValue(MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value());
    Q_Peso->Open();
    sair = false;

    // 27. Whether the customer may use any species with the condition.
    if (alterado) {
        db::TQuery q(nullptr);
        Sql(q, {"SELECT /*PRG#270*/ E.ID_ESPECIE_COBRANCA, E.DESCRICAO", "  FROM KORVA_FIN.ESPECIE_COBRANCA E",
                "     , KORVA_FIN.ESPECIE_COBRANCA_CLIENTE EC", " WHERE EC.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA",
                "   AND EC.CODIGO_CLIENTE = :CLIENTE",
                "   AND KORVA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(E.ID_ESPECIE_COBRANCA, "
                ":SEQUENCIAL_CONDICAO_PAGAMENTO) = 1"});
        q.ParamByName("CLIENTE").SetValue(MainTable->FieldByName("CODIGO_CLIENTE").Value());
        q.ParamByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
            .SetValue(MainTable->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value());
        q.Open();
        // One permitted species is enough for 1. The query asks for species that are both linked
        // to the customer and allowed with the order's payment condition.
        especie_pagamento_cliente = q.IsEmpty() ? 0 : 1;
    }

    // 28-29. Delivery date and the registry situation.
    CheckBox1->SetChecked(!MainTable->FieldByName("DATA_ENTREGA").IsNull());
    HabilitaDataEntrega();
    btnHabilitaPedido->SetEnabled(Texto(MainTable, "SITUACAO_SINTEGRA") == "N");
    txtSituacaoConsultaSefaz->SetCaption(Texto(MainTable, "DESCRICAO_SITUACAO_SINTEGRA"));

    // 30. Freight fields only for users who see freight.
    chkCobrarFrete->SetVisible(false);
    lblValorFrete->SetVisible(false);
    edtValorFrete->SetVisible(false);
    if (Campo(par, "UTILIZA_FRETE_PEDIDO") == 1) {
        db::TQuery q(nullptr);
        Sql(q, {" SELECT /*PRG#270*/ visualiza_frete_pedido ", "   FROM korva_rh.funcionario ",
                "  WHERE username = USER "});
        q.Open();
        const bool ve = !q.IsEmpty() && Campo(&q, "visualiza_frete_pedido") == 1;
        chkCobrarFrete->SetVisible(ve);
        lblValorFrete->SetVisible(ve);
        edtValorFrete->SetVisible(ve);
    }

    // 31. Item buttons by the billing method and the origin.
    const std::string situacaoPed = Texto(MainTable, "SITUACAO_PED");
    const std::string condicao = Texto(MainTable, "CONDICAO_PEDIDO");
    const bool refaturado = Campo(MainTable, "PEDIDO_REFATURADO") == 1;
    EstadoBotoesItens();

    // 32. The user as representative.
    {
        db::TQuery q(nullptr);
        Sql(q, {"SELECT e.codigo_entidade,        r.codigo_representante,        r.tipo_agente,        e.fantasia,"
                "        r.venda_padrao   FROM korva_fin.representante r       ,korva_ven.entidade e       "
                ",korva_rh.funcionario f  WHERE r.id_entidade = e.id_entidade    AND e.id_entidade = f.id_entidade    "
                "AND f.username = USER"});
        q.Open();
        // The user counts as a representative when the employee's entity also has a representative
        // record.
        vRepresentanteDigitando = !q.IsEmpty();
        vCodigoRepresentanteConectado = 0;
        vTipoRepresentante = "";
        // An order that is billed, cancelled or re-billed does not get its representative field
        // opened by this step.
        const bool editavel = condicao != "FATURADO" && condicao != "CANCELADO" && !refaturado;
        if (vRepresentanteDigitando) {
            vCodigoRepresentanteConectado = Campo(&q, "codigo_entidade");
            vTipoRepresentante = Texto(&q, "tipo_agente");
            // A new order starts with the connected representative and that person's usual form of
            // sale.
            if (novo) {
                MainTable->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").SetValue(q.FieldByName("codigo_entidade").Value());
                MainTable->FieldByName("CODIGO_REPRESENTANTE").SetValue(q.FieldByName("codigo_representante").Value());
                MainTable->FieldByName("NOME_FANTASIA_REPRESENTANTE").SetAsString(Texto(&q, "fantasia"));
                MainTable->FieldByName("Forma_Pedido").SetAsString(Texto(&q, "venda_padrao"));
                // A team already present is kept. The lookup uses the representative code written
                // just above, so it has to come after it.
                if (Texto(MainTable, "CODIGO_EQUIPE_VENDA").empty() && vFiltro_digitacao_pedido == "E") {
                    MainTable->FieldByName("CODIGO_EQUIPE_VENDA")
                        .SetAsString(buscaEquipeVendaUsuario(Campo(MainTable, "CODIGO_REPRESENTANTE")));
                    // Called by hand, because setting the field from code does not make the focus
                    // leave the editor.
                    dbEquipeVendaExit(dbEquipeVenda);
                }
            }
            if (vFiltro_digitacao_pedido == "E" && editavel) {
                // With filter "E", only representatives of type "S" or "G" may enter someone else;
                // others keep the field read-only.
                const bool escolhe = vTipoRepresentante == "S" || vTipoRepresentante == "G";
                DBEdit1->ReadOnly = !escolhe;
                Colore(DBEdit1, escolhe);
                b_representante->SetEnabled(escolhe);
            }
        } else {
            // The user is no representative, so a new order starts with these fields empty and the
            // user has to choose one.
            if (novo) {
                MainTable->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").Clear();
                MainTable->FieldByName("NOME_FANTASIA_REPRESENTANTE").SetAsString("");
                MainTable->FieldByName("CODIGO_REPRESENTANTE").Clear();
                MainTable->FieldByName("Forma_Pedido").SetAsString("");
            }
            if (editavel) {
                DBEdit1->ReadOnly = false;
                Colore(DBEdit1, true);
                b_representante->SetEnabled(true);
            }
        }
    }

    // 33-35. Customer and representative of a stored order stay.
    TabFretes->SetTabVisible(true);
    // Must follow the representative step, since it reads vRepresentanteDigitando and
    // vTipoRepresentante. On an altered order it disables DBEdit1 and its button even where that
    // step has just opened them.
    EstadoClienteRepresentante();
    // Overrides the item-button step, which may have left this button disabled.
    B_Altera->SetEnabled(true);

    // 36. Occurrence-report items only for re-billing.
    const bool bo = origem == "BO";
    gbAdicionaItensBO->SetVisible(bo);
    IncluirProdutoBoletim1->SetVisible(bo);
    IncluirProdutoComposicao1->SetVisible(bo);
    cxGridItensDBTVQUANTIDADE_EXPEDIDO->Visible = bo;
    // The group is usable only on a new or altered order that is not yet billed; on a viewed order
    // it shows but stays disabled.
    U_KORVA::HabilitaControles(gbAdicionaItensBO, bo && (novo || alterado) && situacaoPed != "Faturado");

    // 37. The registry box; a failing switch hides it.
    try {
        gbConsultaSefaz->SetVisible(ativaConsultaSEFAZ(Campo(MainTable, "SEQUENCIAL_CATEGORIA_PEDIDO")));
    } catch (const rtl::Exception&) {
        gbConsultaSefaz->SetVisible(false);
    }

    // 38-40.
    AjustaPainelSituacaoCliente();
    Q_Item_Pedido->First();
    v_codigo_pais_empresa = Numero(RetornaConfiguracao("codigo_pais_empresa"));
    v_total_itens_nota = Numero(RetornaConfiguracao("total_itens_nota"));
    // An altered order that carries a return note shows the note's panel, and its flag goes back
    // to false, which overrides the default set with the other flags.
    const bool devolucao = alterado && !MainTable->FieldByName("NOTA_DEVOLUCAO").IsNull();
    pnlNotaDevolucao->SetVisible(devolucao);
    NotaDevolucao_Ok = !devolucao;

    // 41. View only.
    if (lista->vVisualizaPedido || origem == "CO") {
        B_Sair->SetEnabled(true);
        Novo1->SetEnabled(false);
        Grava1->SetEnabled(false);
        Adiciona2->SetEnabled(false);
        Exclui2->SetEnabled(false);
    }

    // 42-43.
    verificaOrdemTransferencia();
    bloqueiaPedidoOrdemTransferencia();
    atualizaPainelMixProduto();
    // The column argument is an SQL expression, so a null permission is read as 0 and refused.
    vPERMITE_LIBERAR_PRECO_VENDA =
        Numero(U_KORVA::RetornaCampo("KORVA_RH.FUNCIONARIO", "NVL(PERMITE_LIBERAR_PRECO_VENDA,0)", "USERNAME", "",
                                     rtl::Variant(U_KORVA::RetornaUsuario()))) == 1;

    // 44-46. Columns of price variation by units sold, and the minimum prices.
    const bool porUnidade = Campo(MainTable, "VARIACAO_UNIDADE_VENDIDA") > 0;
    cxGridItensDBTVUNIDADES_VENDIDAS->Visible = porUnidade;
    cxGridItensDBTVPRECO_MINIMO->Visible = porUnidade;
    atualizaPrecoMinimo();
    // The caption of the closing button serves as a state here: the price release is enabled only
    // while it reads "&Fechar", so changing that text changes this rule. Child orders never get it
    // enabled. Visibility depends on the user's permission alone.
    btnLiberarPrecoVenda->SetEnabled(B_FecharPedido->Caption() == "&Fechar" &&
                                     MainTable->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM").IsNull());
    btnLiberarPrecoVenda->SetVisible(vPERMITE_LIBERAR_PRECO_VENDA);

    // 47. Distribution: the tab shows, with its query reopened, when either
    // flag is set.
    {
        // The click handlers are taken off while the boxes are set, so that showing stored values
        // does not act like a user's click, and are put back straight afterwards.
        auto c1 = ckbDistribuicaoRede->OnClick;
        auto c2 = ckbDistribuirPedidoFilho->OnClick;
        ckbDistribuicaoRede->OnClick = nullptr;
        ckbDistribuirPedidoFilho->OnClick = nullptr;
        ckbDistribuicaoRede->SetChecked(Campo(MainTable, "DISTRIBUICAO_REDE") == 1);
        ckbDistribuirPedidoFilho->SetChecked(Campo(MainTable, "DISTRIBUIR_PEDIDO_FILHO") == 1);
        ckbDistribuicaoRede->OnClick = c1;
        ckbDistribuirPedidoFilho->OnClick = c2;
    }
    // The boxes were ticked without their handlers: the tab's caption by the mode here.
    tabDistribuicaoRede->SetCaption(ckbDistribuirPedidoFilho->Checked() ? "Distribuição Pedido" : "Distribuição Rede");
    tabDistribuicaoRede->SetTabVisible(ckbDistribuicaoRede->Checked() || ckbDistribuirPedidoFilho->Checked());
    // The query is opened only when its tab can be seen.
    if (tabDistribuicaoRede->TabVisible()) AbreItemDistribuicaoRede();
    // The child-order option follows the chain box just set.
    ExibeDistribuirPedidoFilho();

    // 48-49.
    AplicaBloqueioSituacaoPedido();
    atualizaCorSituacaoPedido();
    // Runs before the combo is filled, so the combo shows whatever freight mode the order holds
    // after this call.
    buscaModalidadeFretePadrao();
    chkCobrarFrete->Alignment = vcl::taLeftJustify;
    dblkModalidadeFrete->SetKeyValue(MainTable->FieldByName("CODIGO_MODALIDADE_FRETE").Value());
    // Setting the key from code does not drop the list down and close it, so the handler for
    // closing is called directly.
    dblkModalidadeFreteCloseUp(dblkModalidadeFrete);
    AjustaAlturaPaineisCabecalho();

    // 50. Credit request.
    Q_ValidaBotaoSolicitaCredito->Close();
    Q_ValidaBotaoSolicitaCredito->ParamByName("CODIGO_EMPRESA").SetValue(U_KORVA::RetornaEmpresa());
    Q_ValidaBotaoSolicitaCredito->Open();
    const bool vazio = Q_ValidaBotaoSolicitaCredito->IsEmpty();
    B_SolicitaCredito->ShowHint = true;
    // Two separate settings: the first decides whether the button is seen, the second whether it
    // can be used. A user without the permission still sees it, disabled, with a hint that says
    // why. No row at all hides and disables it.
    B_SolicitaCredito->SetVisible(!vazio && Campo(Q_ValidaBotaoSolicitaCredito, "ATIVAR_CONTROLE_ANALI_CREDITO") == 1);
    const bool solicita = !vazio && Campo(Q_ValidaBotaoSolicitaCredito, "SOLICITAR_CREDITO") == 1;
    B_SolicitaCredito->SetEnabled(solicita);
    B_SolicitaCredito->Hint = solicita ? "Criar Solicitação de Crédito" : "Você não possui permissão para Solicitar Crédito!";

    // 51-52.
    if (Campo(par, "BUSCA_ESPECIE_COBRANCA_VENDA") == 1) {
        DBEdit11->SetEnabled(false);
        Colore(DBEdit11, false);
        B_EspeciePagamento->SetEnabled(false);
    }
    // Also placed after AplicaBloqueioSituacaoPedido, so DBEdit12 ends up open for such a child
    // order even if that call closed it.
    if (pedidoFilhoSemNotaAutorizada()) {
        DBEdit12->ReadOnly = false;
        DBEdit12->SetEnabled(true);
    }

    // 53-54. Pages.
    if (Tab_LocalEntrega->TabVisible()) PageControl1->SetActivePage(Tab_LocalEntrega);
    // The last activation wins, so the form opens on the products page even when there is a
    // delivery page.
    PageControl1->SetActivePage(Tab_Produto);
    pnlSituacaoPagamento->SetVisible(Texto(MainTable, "TIPO_ESPECIE_COBRANCA") == "CT");
    // Run a second time because the payment panel has just been shown or hidden.
    AjustaPainelSituacaoCliente();

    // 55-57.
    vValidarCotaEstoqueComercial = Campo(MainTable, "UTILIZA_COTA_ESTOQUE") == 1;
    PgC_LocalEntrega->SetActivePage(TbS_Local);
    // Hidden by default, and shown only for a re-delivery order whose history has at least one
    // row.
    TbS_HistoricoReentrega->SetTabVisible(false);
    if (Campo(MainTable, "REENTREGA") == 1) {
        Q_HistoricoReentrega->Close();
        Q_HistoricoReentrega->Open();
        if (!Q_HistoricoReentrega->IsEmpty()) {
            TbS_HistoricoReentrega->SetTabVisible(true);
            cxGridHistoricoReentrega->SetEnabled(true);
        }
    }
    habilitaObservacoesPedidoFilho();
}

// Sets the add, alter and delete buttons from the billing method, the origin and the order's
// situation. With METODO_C it returns at once and leaves the three as they were. In the branches
// that lock the items, adding and deleting are switched off and the alter button keeps its present
// state.
void TF_DigitacaoPedidoDetalhe::EstadoBotoesItens() {
    using U_KORVA::RetornaConfiguracao;
    if (rtl::VarToStr(RetornaConfiguracao("CALCULO_FATURAMENTO")) == "METODO_C") return;
    const std::string origem = Lista()->origem;
    const std::string situacaoPed = Texto(MainTable, "SITUACAO_PED");
    const bool refaturado = Campo(MainTable, "PEDIDO_REFATURADO") == 1;
    // Looks at the current item only, not at the whole order. With the query closed or empty,
    // nothing counts as shipped and deleting is not held back.
    const bool itemExpedido =
        Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty() && Campo(Q_Item_Pedido, "EXPEDIDO") > 0;
    auto botoes = [&](bool adiciona, bool altera, bool exclui) {
        B_Adiciona->SetEnabled(adiciona);
        B_Altera->SetEnabled(altera);
        B_Exclui->SetEnabled(exclui);
    };
    // Read before any change, so that the locking branches can hand the button its own state back.
    const bool altera = B_Altera->Enabled();
    // Under method "R" the tests run from special to general. A re-billing order, origin "BO",
    // that is not billed may alter and delete but not add. After that, either an order of origin
    // "CA" without a seal number, or one with a shipping mode that is neither billed nor
    // re-billed, may also add.
    if (rtl::VarToStr(RetornaConfiguracao("forma_faturamento")) == "R") {
        if (origem == "BO" && situacaoPed != "Faturado")
            botoes(false, true, true);
        else if ((MainTable->FieldByName("NUMERO_LACRE").IsNull() && origem == "CA") ||
                 (Campo(MainTable, "MODO_EMBARQUE") > 0 && situacaoPed != "Faturado" && !refaturado))
            botoes(true, true, !itemExpedido);
        else
            botoes(false, altera, false);
    } else if (Texto(MainTable, "CONDICAO_PEDIDO") == "FATURADO" || (refaturado && origem != "BO")) {
        botoes(false, altera, false);
    } else if (origem == "CA") {
        botoes(true, true, !itemExpedido);
    } else if (origem == "BO") {
        botoes(false, true, true);
    } else {
        botoes(false, altera, false);
    }
}

// On an order in edit, the customer and representative editors and both of their buttons are
// closed. Otherwise they are open, except that with filter "E" a connected representative gets the
// search button only when of type "S" or "G". The fields this rule reads must be set before the
// call.
void TF_DigitacaoPedidoDetalhe::EstadoClienteRepresentante() {
    const bool alterado = MainTable->State() == db::dsEdit;
    for (vcl::TDBEdit* e : {DBEdit1, DBEdit4}) {
        e->SetEnabled(!alterado);
        Colore(e, !alterado);
    }
    B_Cliente->SetEnabled(!alterado);
    if (alterado)
        b_representante->SetEnabled(false);
    else
        b_representante->SetEnabled(!(vFiltro_digitacao_pedido == "E" && vRepresentanteDigitando) ||
                                    vTipoRepresentante == "S" || vTipoRepresentante == "G");
}

// Opens the order's delivery place and sets the two address boxes to match. An order without a
// stored place uses the main address: LOCAL_ENTREGA is 0 and the first box is ticked. With a
// stored place the parameter is 1 and the other box is ticked. The customer must already be in
// MainTable, since the query is bound to it.
void TF_DigitacaoPedidoDetalhe::AbreLocalEntrega() {
    Q_LocalEntrega->Close();
    Q_LocalEntrega->ParamByName("CODIGO_CLIENTE").SetValue(MainTable->FieldByName("CODIGO_CLIENTE").Value());
    Q_LocalEntrega->ParamByName("SEQUENCIAL_LOCAL_ENTREGA").SetAsFloat(0);
    const bool principal = MainTable->FieldByName("SEQUENCIAL_LOCAL_ENTREGA").IsNull();
    Q_LocalEntrega->ParamByName("LOCAL_ENTREGA").SetAsFloat(principal ? 0 : 1);
    Q_LocalEntrega->Open();
    // As with the distribution boxes, the handlers are off while the boxes are set.
    auto c1 = check_enderecoprincipal->OnClick;
    auto c2 = check_outro->OnClick;
    check_enderecoprincipal->OnClick = nullptr;
    check_outro->OnClick = nullptr;
    check_enderecoprincipal->SetChecked(principal);
    check_outro->SetChecked(!principal);
    check_enderecoprincipal->OnClick = c1;
    check_outro->OnClick = c2;
    // With the handlers off, nothing else in this method would show the place, so it is shown by a
    // direct call.
    MostraLocalEntrega();
}
