// The order list's frame: its controls and datasets, creation, show and
// destruction, the filter panel, the order grid with its marks, colours and
// button states, new and alter, print, and the services other screens call.
#include "sales/U_DigitacaoPedido.h"

#include <algorithm>
#include <set>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "expedition/U_SEFAZ.h"
#include "foundation/U_KORVA.h"
#include "foundation/U_Progresso.h"
#include "rtl/Exception.h"
#include "sales/U_Adiciona_Pedido_Romaneio.h"
#include "sales/U_DigitacaoPedidoParametroRelatorio.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

TF_DigitacaoPedido* F_DigitacaoPedido = nullptr;

namespace U_DigitacaoPedido {
TCriaDetalhe CriaDetalhe = U_DigitacaoPedidoDetalhe::CriaDetalhe;
TImprimePedidos ImprimePedidos = U_DigitacaoPedidoParametroRelatorio::Abre;
TAdicionaPedidoRomaneio AdicionaPedidoRomaneio = U_Adiciona_Pedido_Romaneio::Abre;
}  // namespace U_DigitacaoPedido

namespace {

// Colours given as red, green and blue.
using vcl::Rgb;
constexpr vcl::TColor kPendente = Rgb(0x1E, 0x90, 0xFF);
constexpr vcl::TColor kEmExpedicao = Rgb(0x3C, 0xB3, 0x71);
constexpr vcl::TColor kCancelado = Rgb(0x8C, 0x00, 0x8C);
constexpr vcl::TColor kReprovado = Rgb(0xFF, 0x6F, 0x28);
constexpr vcl::TColor kLinhaImpar = Rgb(0xF4, 0xF4, 0xF4);
constexpr vcl::TColor kSelecionado = Rgb(0x0A, 0x24, 0x6A);

db::TQuery* Consulta(rtl::TComponent* owner, const char* name, std::initializer_list<const char*> linhas) {
    db::TQuery* q = Make<db::TQuery>(owner, name);
    q->SetDatabaseName("Data_Base");
    for (const char* l : linhas) q->SQL().Add(l);
    return q;
}

vcl::TCheckBox* Caixa(rtl::TComponent* owner, vcl::TWinControl* parent, const char* name, const char* caption,
                      int left, int top, vcl::TColor cor = vcl::clBlack, int width = 110) {
    auto* c = Make<vcl::TCheckBox>(owner, parent, name)
                  .Caption(caption)
                  .Bounds(left, top, width, 17)
                  .FontStyle({vcl::fsBold})
                  .FontColor(cor)
                  .Get();
    c->SetChecked(true);
    return c;
}

// Dates and numbers shown in the column's format.
void Formata(vcl::TcxGridColumn* c, const char* formato) {
    if (!formato) return;
    if (std::string(formato).find("dd") != std::string::npos)
        c->SetPropertiesClass<vcl::TcxDateEditProperties>().DisplayFormat = formato;
    else
        c->SetPropertiesClass<vcl::TcxCurrencyEditProperties>().DisplayFormat = formato;
}

vcl::TcxGridDBBandedColumn* Coluna(rtl::TComponent* owner, vcl::TcxGridDBBandedTableView* view, int band,
                                   const char* caption, const char* field, const char* formato = nullptr,
                                   int width = 80) {
    auto* c = Make<vcl::TcxGridDBBandedColumn>(owner, view, std::string("view_Pedido") + field)
                  .Set(&vcl::TcxGridColumn::Caption, std::string(caption))
                  .Set(&vcl::TcxGridColumn::Width, width)
                  .Get();
    c->DataBinding.FieldName = field;
    c->Position.BandIndex = band;
    c->Options.Editing = false;
    Formata(c, formato);
    return c;
}

vcl::TSpeedButton* BotaoSelecao(rtl::TComponent* owner, vcl::TWinControl* parent, const char* name, const char* hint,
                                const char* caption, int left) {
    return Make<vcl::TSpeedButton>(owner, parent, name)
        .Caption(caption)
        .Hint(hint)
        .ShowHint(true)
        .Bounds(left, 2, 70, 22)
        .Get();
}


}  // namespace

TF_DigitacaoPedido::TF_DigitacaoPedido(rtl::TComponent* AOwner) : TF_EntryGrid5(AOwner) {
    using namespace vcl;
    SetName("F_DigitacaoPedido");
    SetCaption("Digitação Pedido Venda");
    ClientWidth = 1016;
    ClientHeight = 640;
    ClearOnFree(F_DigitacaoPedido);

    // The base toolbar: "&Novo" waits for the insert right, "&Exclui" is not
    // used, "Est&oque" is the stock balance.
    B_Novo->SetEnabled(false);
    B_Exclui->SetVisible(false);
    Exclui1->SetVisible(false);
    B_Pesquisa_Principal->SetCaption("Est&oque");
    B_Pesquisa_Principal->SetVisible(true);
    Localiza1 = Make<TMenuItem>(this, PopupMenu1, "Localiza1").Caption("Localiza");
    Estoque1 = Make<TMenuItem>(this, PopupMenu1, "Estoque1").Caption("Estoque");

    CriaDataSets();
    CriaFiltro();
    CriaBotoes();
    CriaGrade();

    // Event bindings.
    OnCreate = rtl::Bind(this, &TF_DigitacaoPedido::FormCreate);
    OnShow = rtl::Bind(this, &TF_DigitacaoPedido::FormShow);
    OnDestroy = rtl::Bind(this, &TF_DigitacaoPedido::FormDestroy);
    B_Localiza->OnClick = rtl::Bind(this, &TF_DigitacaoPedido::B_LocalizaClick);
    Localiza1->OnClick = rtl::Bind(this, &TF_DigitacaoPedido::Localiza1Click);
    B_Novo->OnClick = rtl::Bind(this, &TF_DigitacaoPedido::B_NovoClick);
    B_Altera->OnClick = rtl::Bind(this, &TF_DigitacaoPedido::B_AlteraClick);
    Altera1->OnClick = rtl::Bind(this, &TF_DigitacaoPedido::Altera1Click);
    B_Print->OnClick = rtl::Bind(this, &TF_DigitacaoPedido::B_PrintClick);
    ComboEmpresa->OnCloseUp = rtl::Bind(this, &TF_DigitacaoPedido::ComboEmpresaCloseUp);
    ComboPeriodo->OnCloseUp = rtl::Bind(this, &TF_DigitacaoPedido::ComboPeriodoCloseUp);
    ComboCampo->OnCloseUp = rtl::Bind(this, &TF_DigitacaoPedido::ComboCampoCloseUp);
    Word_Search->OnChange = rtl::Bind(this, &TF_DigitacaoPedido::Word_SearchChange);
    Word_Search->OnEnter = rtl::Bind(this, &TF_DigitacaoPedido::Word_SearchEnter);
    Word_Search->OnExit = rtl::Bind(this, &TF_DigitacaoPedido::Word_SearchExit);
    Word_Search->OnKeyDown = rtl::Bind(this, &TF_DigitacaoPedido::Word_SearchKeyDown);
    B_PesquisaCliente->OnClick = rtl::Bind(this, &TF_DigitacaoPedido::B_PesquisaClienteClick);
    B_PesquisaEqpVenda->OnClick = rtl::Bind(this, &TF_DigitacaoPedido::B_PesquisaEqpVendaClick);
    B_PesquisaRegiaoVenda->OnClick = rtl::Bind(this, &TF_DigitacaoPedido::B_PesquisaRegiaoVendaClick);
    for (TCheckBox* c : {cbIncompletos, cbPendentes, cbAprovados, cbEmExpedicao, cbFaturados, cbCancelados,
                         cbReprovados, cbExpedidos})
        c->OnClick = rtl::Bind(this, &TF_DigitacaoPedido::cbSituacaoClick);
    cbSituacoes->OnClick = rtl::Bind(this, &TF_DigitacaoPedido::cbSituacoesClick);
    ckbProducaoSobEncomenda->OnClick = rtl::Bind(this, &TF_DigitacaoPedido::ckbProducaoSobEncomendaClick);
    for (TCheckBox* c : {ckbPlanejamento, ckbProduzindo, ckbFinalizado, ckbEstoque})
        c->OnClick = rtl::Bind(this, &TF_DigitacaoPedido::ckbProducaoEncomendaClick);
    cb_somente_aguardando_liberacao->OnClick =
        rtl::Bind(this, &TF_DigitacaoPedido::cb_somente_aguardando_liberacaoClick);
    view_Pedido->OnCustomDrawCell = rtl::Bind(this, &TF_DigitacaoPedido::view_PedidoCustomDrawCell);
    view_Pedido->OnFocusedRecordChanged = rtl::Bind(this, &TF_DigitacaoPedido::view_PedidoFocusedRecordChanged);
    view_Pedido->OnCellDblClick = rtl::Bind(this, &TF_DigitacaoPedido::view_PedidoCellDblClick);
    // The grid posts the mark at once, after the box's OnChange and before
    // its OnEditValueChanged: the flag has to stand before that post.
    view_PedidoSELECIONA->PropertiesAs<TcxCheckBoxProperties>()->OnChange =
        rtl::Bind(this, &TF_DigitacaoPedido::view_PedidoSELECIONAPropertiesEditValueChanged);
    btnSelecionarTodos->OnClick = rtl::Bind(this, &TF_DigitacaoPedido::btnSelecionarTodosClick);
    btnDesmarcarTodos->OnClick = rtl::Bind(this, &TF_DigitacaoPedido::btnDesmarcarTodosClick);
    btnInverterSelecao->OnClick = rtl::Bind(this, &TF_DigitacaoPedido::btnInverterSelecaoClick);
    btnExportarExcel->OnClick = rtl::Bind(this, &TF_DigitacaoPedido::btnExportarExcelClick);
    btnExpandirItens->OnClick = rtl::Bind(this, &TF_DigitacaoPedido::btnExpandirItensClick);
    btnRetrairItens->OnClick = rtl::Bind(this, &TF_DigitacaoPedido::btnRetrairItensClick);
    MainTable->AfterOpen = rtl::Bind(this, &TF_DigitacaoPedido::MainTableAfterOpen);
    MainTable->AfterScroll = rtl::Bind(this, &TF_DigitacaoPedido::MainTableAfterScroll);
    MainTable->BeforeEdit = rtl::Bind(this, &TF_DigitacaoPedido::MainTableBeforeEdit);
    MainTable->OnNewRecord = rtl::Bind(this, &TF_DigitacaoPedido::MainTableNewRecord);
    MainTable->AfterCancel = rtl::Bind(this, &TF_DigitacaoPedido::MainTableAfterCancel);
    MainTable->AfterInsert = rtl::Bind(this, &TF_DigitacaoPedido::MainTableAfterInsert);
    MainTable->BeforeDelete = rtl::Bind(this, &TF_DigitacaoPedido::MainTableBeforeDelete);
    MainTable->BeforePost = rtl::Bind(this, &TF_DigitacaoPedido::MainTableBeforePost);
    MainTable->AfterPost = rtl::Bind(this, &TF_DigitacaoPedido::MainTableAfterPost);
    B_Carregamento->OnClick = rtl::Bind(this, &TF_DigitacaoPedido::B_CarregamentoClick);
    B_MoverPedido->OnClick = rtl::Bind(this, &TF_DigitacaoPedido::B_MoverPedidoClick);
    B_Cancela->OnClick = rtl::Bind(this, &TF_DigitacaoPedido::B_CancelaClick);
    B_Pesquisa_Principal->OnClick = rtl::Bind(this, &TF_DigitacaoPedido::B_Pesquisa_PrincipalClick);
    Estoque1->OnClick = rtl::Bind(this, &TF_DigitacaoPedido::B_Pesquisa_PrincipalClick);
    Q_Observacoes->AfterPost = rtl::Bind(this, &TF_DigitacaoPedido::Q_ObservacoesAfterPost);
    Q_Empresa->AfterOpen = rtl::Bind(this, &TF_DigitacaoPedido::Q_EmpresaAfterOpen);
    Q_Empresa->AfterScroll = rtl::Bind(this, &TF_DigitacaoPedido::Q_EmpresaAfterScroll);
    Q_ItemPedido->BeforeOpen = rtl::Bind(this, &TF_DigitacaoPedido::Q_ItemPedidoBeforeOpen);
}

void TF_DigitacaoPedido::CriaDataSets() {
    CriaMainTable();
    CriaUpdMainTable();

    Q_ItemPedido = Make<db::TQuery>(this, "Q_ItemPedido").With([](db::TQuery& q) {
        q.SetDatabaseName("Data_Base");
        q.SetCachedUpdates(true);
    });
    CriaItemPedido();
    DS_ItemPedido = Make<db::TDataSource>(this, "DS_ItemPedido");
    DS_ItemPedido->SetDataSet(Q_ItemPedido);

    Q_Empresa = Consulta(this, "Q_Empresa", {
        "SELECT /*PRG# 0263*/ E.CODIGO_EMPRESA,",
        "       '(' || LPAD(E.CODIGO_EMPRESA, 2, '0') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL,",
        "       P.UTILIZA_PROXY, P.PROXY, P.PORTA_INTERNET, P.USUARIO_SINTEGRA, P.SENHA_SINTEGRA, P.HOST,",
        "       P.FRETE_PADRAO CODIGO_MODALIDADE_FRETE, P.TIPO_NOME_CLIENTE,",
        "       DECODE(P.TIPO_NOME_CLIENTE, 'R', 'Razão Social', 'Nome Fantasia') DESC_NOME_CLIENTE,",
        "       NVL(P.EXPEDICAO_MANUAL_SIMPLIFICADA, 0) EXPEDICAO_MANUAL_SIMPLIFICADA,",
        "       NVL(PCP.UTILIZA_PRODUCAO_ENCOMENDA, 0) UTILIZA_PRODUCAO_ENCOMENDA",
        "  FROM KORVA_FIS.EMPRESA E",
        "  JOIN KORVA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = E.CODIGO_EMPRESA",
        "  LEFT JOIN KORVA_PCP.PARAMETROS PCP ON PCP.CODIGO_EMPRESA = E.CODIGO_EMPRESA",
        " WHERE E.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS)",
        " ORDER BY RAZAO_SOCIAL",
    });
    DsQ_Empresa = Make<db::TDataSource>(this, "DsQ_Empresa");
    DsQ_Empresa->SetDataSet(Q_Empresa);

    Q_VerificaPermissao = Consulta(this, "Q_VerificaPermissao", {
        "SELECT /*PRG# 0263*/ NVL(F.VISUALIZAR_PEDIDOS, 0) VISUALIZAR_PEDIDOS,",
        "       NVL(F.VISUALIZA_PEDIDOS_USUARIO, 0) VISUALIZA_PEDIDOS_USUARIO,",
        "       NVL(F.ALTERAR_PEDIDOS, 0) ALTERAR_PEDIDOS,",
        "       NVL(F.ALTERA_PEDIDO_APROVADO, 0) ALTERA_PEDIDO_APROVADO,",
        "       NVL(F.CANCELAR_PEDIDO, 0) CANCELAR_PEDIDO,",
        "       NVL(F.VISUALIZAR_REGIOES, 0) VISUALIZAR_REGIOES",
        "  FROM KORVA_RH.FUNCIONARIO F",
        // The user's own row: as a pattern, the "_" of a name like JOAO_SILVA
        // would also match JOAOXSILVA's rights.
        " WHERE F.USERNAME = :USUARIO",
    });

    Q_Parametros = Consulta(this, "Q_Parametros", {
        "SELECT /*PRG# 0263*/ P.UTILIZA_ORDEM_CARREGAMENTO, P.UTILIZA_LIMITE_CREDITO_RPL, P.CONSULTA_SINTEGRA,",
        "       P.CONSULTA_SINTEGRA_DOVOZEDA, P.UTILIZA_FRETE_PEDIDO, P.DIAS_MAXIMO_ENTREGA,",
        "       P.TABELA_PRECO_DESCENTRALIZADA, P.FILTRO_DIGITACAO_PEDIDO, P.VALIDAR_TIPO_FRETE_ROMANEIO,",
        "       P.ALTERA_COMISSAO_ITEM_PEDIDO,",
        "       NVL(P.CORTE_AUTOMATICO_PEDIDO, 0) CORTE_AUTOMATICO_PEDIDO,",
        "       NVL(P.LAYOUT_EXPORTACAO_DADOS, 0) LAYOUT_EXPORTACAO_DADOS,",
        "       NVL(P.EMITIR_ALERTA_PEDIDO_PENDENTE, 0) EMITIR_ALERTA_PEDIDO_PENDENTE,",
        "       NVL(P.EMITIR_ALERT_PEDIDO_DT_FUTURA, 0) EMITIR_ALERT_PEDIDO_DT_FUTURA,",
        "       NVL(P.CANCELAR_AUT_PEDIDOS, 0) CANCELAR_AUT_PEDIDOS,",
        "       NVL(P.BUSCA_ESPECIE_COBRANCA_VENDA, 0) BUSCA_ESPECIE_COBRANCA_VENDA,",
        "       P.ID_ESPECIE_COBRANCA_PADRAO, P.ITEM_PEDIDO_ABAIXO_TABELA,",
        "       NVL(P.TIPO_DIAS_MAXIMO_ENTREGA, 'C') TIPO_DIAS_MAXIMO_ENTREGA,",
        "       P.PED_EXIBIR_OBS_CORPO, P.UTILIZA_ESTOQUE_RESERVADO,",
        "       NVL(P.PED_EXIBIR_OBS_FATURAMENTO, 0) PED_EXIBIR_OBS_FATURAMENTO,",
        "       P.VALIDAR_DUPLICIDADE_PEDIDO",
        "  FROM KORVA_VEN.PARAMETROS P",
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
    });

    Q_Funcionario = Consulta(this, "Q_Funcionario", {
        "SELECT /*PRG# 0263*/ PERMITE_LIBERAR_PRECO_VENDA",
        "  FROM KORVA_RH.FUNCIONARIO",
        " WHERE USERNAME = USER",
    });

    Q_Observacoes = Consulta(this, "Q_Observacoes", {
        "SELECT /*PRG# 0263*/ OBSERVACAO, OBSERVACAO_NOTA, OBSERVACAO_CORPO_NOTA, OBSERVACAO_CERTIFICADO,",
        "       OBSERVACAO_FRETE, OBSERVACAO_PEDIDO, OBSERVACAO_NOTA_REMESSA, SEQUENCIAL_PEDIDO",
        "  FROM KORVA_VEN.PEDIDO",
        " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
        "UNION ALL",
        "SELECT ' ', ' ', ' ', ' ', ' ', ' ', ' ', :SEQUENCIAL_PEDIDO",
        "  FROM DUAL",
        " WHERE NOT EXISTS (SELECT 1 FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)",
    });
    Q_Observacoes->SetCachedUpdates(true);
    UPD_Observacoes = Make<db::TUpdateSQL>(this, "UPD_Observacoes");
    for (const char* l : {"UPDATE /*PRG# 0263*/ KORVA_VEN.PEDIDO",
                          "   SET OBSERVACAO = :OBSERVACAO,",
                          "       OBSERVACAO_NOTA = :OBSERVACAO_NOTA,",
                          "       OBSERVACAO_CORPO_NOTA = :OBSERVACAO_CORPO_NOTA,",
                          "       OBSERVACAO_CERTIFICADO = :OBSERVACAO_CERTIFICADO,",
                          "       OBSERVACAO_FRETE = :OBSERVACAO_FRETE,",
                          "       OBSERVACAO_PEDIDO = :OBSERVACAO_PEDIDO,",
                          "       OBSERVACAO_NOTA_REMESSA = :OBSERVACAO_NOTA_REMESSA",
                          " WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"})
        UPD_Observacoes->ModifySQL().Add(l);
    Q_Observacoes->SetUpdateObject(UPD_Observacoes);
    DS_Observacoes = Make<db::TDataSource>(this, "DS_Observacoes");
    DS_Observacoes->SetDataSet(Q_Observacoes);

    // The cancellation's queries take their statements with the cancellation.
    Q_Nota_Saida = Consulta(this, "Q_Nota_Saida", {});
    Q_VerificaBoletimOcorrencia = Consulta(this, "Q_VerificaBoletimOcorrencia", {});
    // The charge species a sales region allows (species 0: any of them).
    Q_EspecieCobranca = Consulta(this, "Q_EspecieCobranca", {
        "SELECT /*PRG# 0263*/ r.id_especie_cobranca",
        "  FROM korva_fin.regiao_especie_cobranca r",
        " WHERE r.sequencial_regiao_venda = :sequencial_regiao_venda",
        "   AND r.id_especie_cobranca = decode(:id_especie_cobranca, 0, r.id_especie_cobranca, :id_especie_cobranca)",
    });
    for (const char* p : {"sequencial_regiao_venda", "id_especie_cobranca"})
        Q_EspecieCobranca->ParamByName(p).DataType = db::ftFloat;
    // The commercial agreement's discount: the order's own terms first, then
    // those granted to its head office's chain; a null key matches any value.
    Q_AcordoComercial = Consulta(this, "Q_AcordoComercial", {
        "SELECT /*DB# 1325*/ tmp.* FROM (",
        "SELECT 0 rede,",
        "       CASE WHEN nvl(d.desconto_financeiro, 0) > 0 THEN nvl(d.desconto_financeiro, 0)",
        "            ELSE nvl(d.desconto_instrucao, 0) END condicao_desconto_valor,",
        "       CASE WHEN nvl(d.desconto_financeiro, 0) > 0 THEN nvl(d.desconto_financeiro_acrescido, 0)",
        "            ELSE nvl(d.desconto_instrucao_acrescido, 0) END condicao_desconto_acrescer,",
        "       d.codigo_empresa, d.codigo_cliente, d.codigo_representante,",
        "       d.id_especie_cobranca sequencial_especie_cobranca, d.sequencial_condicao_pagamento",
        "  FROM korva_ven.condicao_desconto d",
        " WHERE decode(d.codigo_empresa,               NULL,:codigo_empresa,               d.codigo_empresa)         = :codigo_empresa",
        "   AND decode(d.codigo_cliente,               NULL,:codigo_cliente,               d.codigo_cliente)         = :codigo_cliente",
        "   AND decode(d.codigo_representante,         NULL,:codigo_representante,         d.codigo_representante)   = :codigo_representante",
        "   AND decode(d.id_especie_cobranca,          NULL,:seq_especie_cobranca,         d.id_especie_cobranca)    = :seq_especie_cobranca",
        "   AND decode(d.sequencial_condicao_pagamento,NULL,:seq_condicao_pagamento,       d.sequencial_condicao_pagamento) = :seq_condicao_pagamento",
        "   AND nvl(d.id_secao_comercial,0) = decode(:id_secao_comercial,0,NVL(d.id_secao_comercial,0),:id_secao_comercial)",
        "UNION ALL",
        "SELECT 1 rede,",
        "       CASE WHEN nvl(d.desconto_financeiro, 0) > 0 THEN nvl(d.desconto_financeiro, 0)",
        "            ELSE nvl(d.desconto_instrucao, 0) END condicao_desconto_valor,",
        "       CASE WHEN nvl(d.desconto_financeiro, 0) > 0 THEN nvl(d.desconto_financeiro_acrescido, 0)",
        "            ELSE nvl(d.desconto_instrucao_acrescido, 0) END condicao_desconto_acrescer,",
        "       d.codigo_empresa, d.codigo_cliente, d.codigo_representante,",
        "       d.id_especie_cobranca sequencial_especie_cobranca, d.sequencial_condicao_pagamento",
        "  FROM korva_ven.condicao_desconto d, korva_fin.cliente c, korva_fin.cliente ci",
        " WHERE d.incluir_rede              = 1",
        "   AND d.codigo_cliente = c.codigo_cliente",
        "   AND ci.cgc_matriz     = c.cgc",
        "   AND ci.codigo_cliente = :codigo_cliente",
        "   AND decode(d.codigo_empresa,               NULL,:codigo_empresa,               d.codigo_empresa)         = :codigo_empresa",
        "   AND decode(d.codigo_representante,         NULL,:codigo_representante,         d.codigo_representante)   = :codigo_representante",
        "   AND decode(d.id_especie_cobranca,          NULL,:seq_especie_cobranca,         d.id_especie_cobranca)    = :seq_especie_cobranca",
        "   AND decode(d.sequencial_condicao_pagamento,NULL,:seq_condicao_pagamento,       d.sequencial_condicao_pagamento) = :seq_condicao_pagamento",
        "   AND nvl(d.id_secao_comercial,0) = decode(:id_secao_comercial,0,NVL(d.id_secao_comercial,0),:id_secao_comercial)",
        ") tmp",
        " ORDER BY tmp.rede ASC ,",
        "          tmp.codigo_empresa DESC, tmp.codigo_cliente DESC, tmp.codigo_representante DESC,",
        "          tmp.sequencial_especie_cobranca DESC, tmp.sequencial_condicao_pagamento DESC",
    });
}

void TF_DigitacaoPedido::CriaFiltro() {
    using namespace vcl;
    pnlFiltro = Make<TPanel>(this, this, "pnlFiltro").Align(alTop).Height(136).Set(&TPanel::BevelOuter, bvNone);
    lblEmpresa = Make<TLabel>(this, pnlFiltro, "lblEmpresa").Caption("Empresa").Pos(8, 6);
    ComboEmpresa = Make<TDBLookupComboBox>(this, pnlFiltro, "ComboEmpresa").Bounds(8, 22, 300, 21);
    ComboEmpresa->SetListSource(DsQ_Empresa);
    ComboEmpresa->KeyField = "CODIGO_EMPRESA";
    ComboEmpresa->ListField = "RAZAO_SOCIAL";
    ComboEmpresa->DropDownRows = 5;

    lblPeriodo = Make<TLabel>(this, pnlFiltro, "lblPeriodo").Caption("Período").Pos(316, 6);
    ComboTipoData = Make<TComboBox>(this, pnlFiltro, "ComboTipoData").Bounds(316, 22, 90, 21);
    ComboTipoData->Items.Add("Emitidos");
    ComboTipoData->Items.Add("Faturados");
    ComboTipoData->Style = csDropDownList;
    ComboTipoData->SetItemIndex(0);
    ComboPeriodo = Make<TComboBox>(this, pnlFiltro, "ComboPeriodo").Bounds(410, 22, 130, 21);
    for (const char* p : {"Hoje", "Ontem", "Esta Semana", "Semana Passada", "Este Mês", "Mês Passado",
                          "Periodo Personalizado"})
        ComboPeriodo->Items.Add(p);
    ComboPeriodo->Style = csDropDownList;
    ComboPeriodo->SetItemIndex(0);
    pnData = Make<TPanel>(this, pnlFiltro, "pnData").Bounds(8, 92, 220, 28).Visible(false)
                 .Set(&TPanel::BevelOuter, bvNone);
    Data = Make<TcxDateEdit>(this, pnData, "Data").Bounds(0, 4, 95, 21);
    lblA = Make<TLabel>(this, pnData, "lblA").Caption("a").Pos(100, 8);
    DataFinal = Make<TcxDateEdit>(this, pnData, "DataFinal").Bounds(112, 4, 95, 21);

    lblPesquisa = Make<TLabel>(this, pnlFiltro, "lblPesquisa").Caption("Pesquisar por").Pos(8, 50);
    ComboCampo = Make<TComboBox>(this, pnlFiltro, "ComboCampo").Bounds(8, 66, 130, 21);
    for (const char* c : {"Número Pedido", "Categoria", "Romaneio", "Cliente", "CNPJ/CPF Cliente", "Equipe de Venda",
                          "Região de Venda"})
        ComboCampo->Items.Add(c);
    ComboCampo->Style = csDropDownList;
    ComboCampo->SetItemIndex(0);
    ComboOperador = Make<TComboBox>(this, pnlFiltro, "ComboOperador").Bounds(142, 66, 90, 21);
    for (const char* o : {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"})
        ComboOperador->Items.Add(o);
    ComboOperador->Style = csDropDownList;
    ComboOperador->SetItemIndex(3);
    Word_Search = Make<TEdit>(this, pnlFiltro, "Word_Search").Bounds(236, 66, 150, 21);
    Word_Search->CharCase = ecUpperCase;
    auto pesquisa = [this](const char* painel, const char* botao, const char* rotulo, TPanel*& p, TSpeedButton*& b,
                           TLabel*& l) {
        p = Make<TPanel>(this, pnlFiltro, painel).Bounds(388, 64, 156, 25).Visible(false)
                .Set(&TPanel::BevelOuter, bvNone);
        b = Make<TSpeedButton>(this, p, botao).Bounds(0, 1, 23, 22).Hint("Pesquisar").ShowHint(true);
        l = Make<TLabel>(this, p, rotulo).Caption("").Pos(28, 5).FontStyle({fsBold});
    };
    pesquisa("pnlCliente", "B_PesquisaCliente", "lblCliente", pnlCliente, B_PesquisaCliente, lblCliente);
    pesquisa("pnlEqpVenda", "B_PesquisaEqpVenda", "lblEqpVenda", pnlEqpVenda, B_PesquisaEqpVenda, lblEqpVenda);
    pesquisa("pnlRegiaoVenda", "B_PesquisaRegiaoVenda", "lbRegiaoVenda", pnlRegiaoVenda, B_PesquisaRegiaoVenda,
             lbRegiaoVenda);

    gbSituacao = Make<TGroupBox>(this, pnlFiltro, "gbSituacao").Caption(" Situação ").Bounds(548, 2, 462, 62);
    cbIncompletos = Caixa(this, gbSituacao, "cbIncompletos", " Incompletos", 8, 16, clRed);
    cbPendentes = Caixa(this, gbSituacao, "cbPendentes", " Pendentes", 120, 16, kPendente, 100);
    cbAprovados = Caixa(this, gbSituacao, "cbAprovados", " Aprovados", 222, 16, clBlue, 104);
    cbEmExpedicao = Caixa(this, gbSituacao, "cbEmExpedicao", " Em Expedição", 328, 16, kEmExpedicao, 128);
    cbFaturados = Caixa(this, gbSituacao, "cbFaturados", " Faturados", 8, 38, clGray);
    cbCancelados = Caixa(this, gbSituacao, "cbCancelados", " Cancelados", 120, 38, kCancelado, 100);
    cbReprovados = Caixa(this, gbSituacao, "cbReprovados", " Reprovados", 222, 38, kReprovado, 104);
    cbExpedidos = Caixa(this, gbSituacao, "cbExpedidos", " Expedidos", 328, 38, clGreen, 128);
    cbSituacoes = Caixa(this, pnlFiltro, "cbSituacoes", " &Todas Situações ", 556, 68, clBlack, 160);

    pnlProducaoEncomenda = Make<TPanel>(this, pnlFiltro, "pnlProducaoEncomenda").Bounds(548, 88, 462, 44)
                               .Visible(false).Set(&TPanel::BevelOuter, bvNone);
    ckbProducaoSobEncomenda = Caixa(this, pnlProducaoEncomenda, "ckbProducaoSobEncomenda", "&Produção sob Encomenda",
                                    8, 2, clBlack, 220);
    ckbPlanejamento = Caixa(this, pnlProducaoEncomenda, "ckbPlanejamento", "Planejamento", 8, 22, clBlack, 114);
    ckbProduzindo = Caixa(this, pnlProducaoEncomenda, "ckbProduzindo", "Produzindo", 124, 22, clBlack, 104);
    ckbFinalizado = Caixa(this, pnlProducaoEncomenda, "ckbFinalizado", " Finalizado", 230, 22, clBlack, 104);
    ckbEstoque = Caixa(this, pnlProducaoEncomenda, "ckbEstoque", " Estoque", 336, 22, clBlack, 100);

    pnlLiberacaoPreco = Make<TPanel>(this, pnlFiltro, "pnlLiberacaoPreco").Bounds(222, 96, 324, 20).Visible(false)
                            .Set(&TPanel::BevelOuter, bvNone);
    cb_somente_aguardando_liberacao =
        Make<TCheckBox>(this, pnlLiberacaoPreco, "cb_somente_aguardando_liberacao")
            .Caption("Somente Pedidos aguardando li&beração de preço")
            .Bounds(0, 2, 322, 17);
}

void TF_DigitacaoPedido::CriaBotoes() {
    using namespace vcl;
    pnlAcoes = Make<TPanel>(this, this, "pnlAcoes").Align(alBottom).Height(36).Set(&TPanel::BevelOuter, bvNone);
    B_Carregamento = Make<TcxButton>(this, pnlAcoes, "B_Carregamento")
                         .Caption("&Gerar Romaneio")
                         .Hint("Gerar Romaneio")
                         .ShowHint(true)
                         .Bounds(8, 5, 120, 26);
    B_Cancela = Make<TcxButton>(this, pnlAcoes, "B_Cancela")
                    .Caption("&Cancela")
                    .Hint("Cancelar Pedido")
                    .ShowHint(true)
                    .Bounds(132, 5, 100, 26);
    B_MoverPedido = Make<TcxButton>(this, pnlAcoes, "B_MoverPedido")
                        .Caption("&Mover")
                        .Hint("Mover o pedido para outra Empresa")
                        .ShowHint(true)
                        .Bounds(236, 5, 120, 26);
    pnlSelecao = Make<TPanel>(this, this, "pnlSelecao").Align(alTop).Height(26).Set(&TPanel::BevelOuter, bvNone);
    btnSelecionarTodos = BotaoSelecao(this, pnlSelecao, "btnSelecionarTodos", "Selecionar Todos", "Todos", 4);
    btnDesmarcarTodos = BotaoSelecao(this, pnlSelecao, "btnDesmarcarTodos", "Desmarcar Todos", "Nenhum", 76);
    btnInverterSelecao = BotaoSelecao(this, pnlSelecao, "btnInverterSelecao", "Inverter Seleção", "Inverter", 148);
    btnExportarExcel = BotaoSelecao(this, pnlSelecao, "btnExportarExcel", "Exportar para Excel", "Excel", 228);
    btnExpandirItens = BotaoSelecao(this, pnlSelecao, "btnExpandirItens", "Expandir Ítens", "Expandir", 308);
    btnRetrairItens = BotaoSelecao(this, pnlSelecao, "btnRetrairItens", "Retrair Ítens", "Retrair", 380);
}

void TF_DigitacaoPedido::CriaGrade() {
    using namespace vcl;
    grd_Pedido = Make<TcxGrid>(this, this, "grd_Pedido").Align(alClient);
    view_Pedido = Make<TcxGridDBBandedTableView>(this, grd_Pedido, "view_Pedido");
    view_Pedido->DataController.SetDataSource(DS_MainTable);
    view_Pedido->DataController.KeyFieldNames = "SEQUENCIAL_PEDIDO";
    view_Pedido->OptionsData.Inserting = false;
    view_Pedido->OptionsData.Deleting = false;
    view_Pedido->OptionsView.Footer = true;
    view_Pedido->OptionsView.GroupByBox = false;
    for (const char* b : {"", "Pedido", "Condições Comerciais", "Cliente", "Faturamento", "Criação", "Alteração",
                          "Cancelamento", "", ""}) {
        TcxGridBand* band = view_Pedido->Bands.Add();
        band->Caption = b;
    }
    view_Pedido->Bands[0]->FixedLeft = true;
    view_Pedido->Bands[9]->Visible = false;  // the other columns of the row
    view_PedidoCODIGO_EMPRESA = Coluna(this, view_Pedido, 0, "Emp.", "CODIGO_EMPRESA", nullptr, 40);
    view_PedidoNUMERO_PEDIDO = Coluna(this, view_Pedido, 0, "Nº Pedido", "NUMERO_PEDIDO");
    view_PedidoSITUACAO_PED = Coluna(this, view_Pedido, 0, "Situação", "SITUACAO_PED", nullptr, 100);
    view_PedidoDESCRICAO_SITUACAO_PRODUCAO = Coluna(this, view_Pedido, 0, "Encomenda", "DESCRICAO_SITUACAO_PRODUCAO");
    view_PedidoDESCRICAO_SITUACAO_PRODUCAO->Visible = false;
    Coluna(this, view_Pedido, 1, "Categoria", "SEQUENCIAL_CATEGORIA_PEDIDO");
    Coluna(this, view_Pedido, 1, "Romaneio", "SEQUENCIAL_ROMANEIO");
    Coluna(this, view_Pedido, 1, "Data Entrega", "DATA_ENTREGA", "dd/mm/yyyy");
    Coluna(this, view_Pedido, 1, "Cliente", "CODIGO_CLIENTE");
    view_PedidoNOME_CLIENTE = Coluna(this, view_Pedido, 1, "Nome", "NOME_CLIENTE", nullptr, 200);
    view_PedidoPESO = Coluna(this, view_Pedido, 1, "Peso Total", "PESO", ",0.000");
    view_PedidoTOTAL_DESCONTOS = Coluna(this, view_Pedido, 1, "Desconto", "TOTAL_DESCONTOS", ",0.00");
    view_PedidoVALOR_TOTAL_GRID = Coluna(this, view_Pedido, 1, "Valor Total", "VALOR_TOTAL_GRID", ",0.00");
    Coluna(this, view_Pedido, 2, "Agente Vendas", "CODIGO_REPRESENTANTE");
    Coluna(this, view_Pedido, 2, "Nome", "NOME_FANTASIA_REPRESENTANTE", nullptr, 150);
    Coluna(this, view_Pedido, 2, "Tabela de Preço", "DESCRICAO_TABELA_PRECO", nullptr, 150);
    Coluna(this, view_Pedido, 2, "Condição Pagamento", "DESCRICAO_CONDICAO_PAGAMENTO", nullptr, 150);
    Coluna(this, view_Pedido, 2, "Espécie Cobrança", "DESCRICAO_ESPECIE_COBRANCA", nullptr, 150);
    Coluna(this, view_Pedido, 3, "Tipo Pessoa", "TIPO_PESSOA");
    Coluna(this, view_Pedido, 3, "CNPJ/CPF", "CGC_CLIENTE", nullptr, 120);
    Coluna(this, view_Pedido, 3, "CEP", "CLIENTE_CEP");
    Coluna(this, view_Pedido, 3, "Cidade", "CLIENTE_CIDADE", nullptr, 120);
    Coluna(this, view_Pedido, 3, "UF", "CLIENTE_UF", nullptr, 30);
    Coluna(this, view_Pedido, 3, "Região de Venda", "REGIAO_VENDA", nullptr, 120);
    Coluna(this, view_Pedido, 4, "Modelo", "MODELO_NF", nullptr, 50);
    Coluna(this, view_Pedido, 4, "Espécie", "ESPECIE", nullptr, 50);
    Coluna(this, view_Pedido, 4, "Nota Fiscal", "NR_NF");
    Coluna(this, view_Pedido, 4, "Série", "SERIE", nullptr, 40);
    Coluna(this, view_Pedido, 4, "Data", "DATA_FATURAMENTO", "dd/mm/yyyy");
    Coluna(this, view_Pedido, 4, "Situação", "SITUACAO_NF");
    Coluna(this, view_Pedido, 5, "Usuário", "USUARIO_CRIACAO");
    Coluna(this, view_Pedido, 5, "Data", "DATA_CRIACAO_TRATADA", "dd/mm/yyyy hh:mm", 110);
    Coluna(this, view_Pedido, 6, "Usuário", "USUARIO_ALTERACAO");
    Coluna(this, view_Pedido, 6, "Data", "DATA_ALTERACAO", "dd/mm/yyyy hh:mm", 110);
    Coluna(this, view_Pedido, 7, "Usuário", "USUARIO_CANCELAMENTO");
    Coluna(this, view_Pedido, 7, "Data", "DATA_CANCELAMENTO");
    view_Pedido->Bands[8]->Caption = "";
    view_PedidoSELECIONA = Coluna(this, view_Pedido, 8, "Imprime", "SELECIONA", nullptr, 50);
    view_PedidoSELECIONA->Options.Editing = true;
    auto& marca = view_PedidoSELECIONA->SetPropertiesClass<TcxCheckBoxProperties>();
    marca.ValueChecked = "1";
    marca.ValueUnchecked = 0;
    marca.ImmediatePost = true;
    Coluna(this, view_Pedido, 9, "Valor Total", "VALOR_TOTAL", ",0.00");
    Coluna(this, view_Pedido, 9, "Pedidos", "QTD_PEDIDOS", ",0");

    auto& rodape = view_Pedido->DataController.Summary.FooterSummaryItems;
    rodape.Add(view_PedidoPESO, skSum, ",0.000");
    rodape.Add(view_PedidoTOTAL_DESCONTOS, skSum, ",0.00");
    rodape.Add(view_PedidoVALOR_TOTAL_GRID, skSum, ",0.00");  // VALOR_TOTAL_GRID is VALOR_TOTAL
    // QTD_PEDIDOS is 1 on every row: its sum is the number of rows listed.
    TcxDataSummaryItem* pedidos = rodape.Add(view_PedidoNUMERO_PEDIDO, skCount, ",0");
    pedidos->OnGetText = [](TcxDataSummaryItem*, const rtl::Variant&, bool, std::string& AText) {
        AText = AText == "0" || AText.empty() ? "" : AText + " Pedidos";
    };
    lvl_Pedido = Make<TcxGridLevel>(this, grd_Pedido, "lvl_Pedido");
    lvl_Pedido->SetGridView(view_Pedido);

    // The item level: the items of an expanded order.
    view_ItemPedido = Make<TcxGridDBTableView>(this, grd_Pedido, "view_ItemPedido");
    view_ItemPedido->DataController.SetDataSource(DS_ItemPedido);
    view_ItemPedido->OptionsData.Editing = false;
    view_ItemPedido->OptionsData.Inserting = false;
    view_ItemPedido->OptionsData.Deleting = false;
    view_ItemPedido->OptionsView.Footer = true;
    auto item = [this](const char* caption, const char* field, const char* formato, bool soma) {
        auto* c = Make<TcxGridDBColumn>(this, view_ItemPedido, std::string("view_ItemPedido") + field)
                      .Set(&TcxGridColumn::Caption, std::string(caption))
                      .Get();
        c->DataBinding.FieldName = field;
        Formata(c, formato);
        if (soma) view_ItemPedido->DataController.Summary.FooterSummaryItems.Add(c, skSum, formato);
    };
    item("Produto", "CODIGO_PRODUTO", nullptr, false);
    item("Descrição", "NOME", nullptr, false);
    item("Quantidade", "QUANTIDADE", ",0.000", true);
    item("Peso", "PESO_LIQUIDO", ",0.000", true);
    item("Und.", "TIPO_UNIDADE", nullptr, false);
    item("Unitário", "VALOR_UNITARIO", ",0.00", false);
    item("Total", "VALOR_TOTAL", ",0.00", true);
    item("Qtde Original", "QUANTIDADE_ORIGINAL", ",0.000", true);
    lvl_ItemPedido = lvl_Pedido->Add();
    lvl_ItemPedido->SetName("lvl_ItemPedido");
    lvl_ItemPedido->SetGridView(view_ItemPedido);
    cxGridBandTV = view_Pedido;
}

// ---- creation, show, destruction ------------------------------------------------------

void TF_DigitacaoPedido::FormCreate(rtl::TObject* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    SqlItemPedido = Q_ItemPedido->SQL().Text();
    Q_Empresa->Open();
    ComboEmpresa->SetKeyValue(U_KORVA::RetornaEmpresa());
    Q_EmpresaAfterScroll(*Q_Empresa);
    MainTableOriginal = MainTable->SQL().Text();
    // The registry query of the remittance-customer check.
    sefaz_ = vcl::CreateForm<TF_SEFAZ>(this, F_SEFAZ);
    validarGravacaoPedido = true;
    BuscaPermissaoUsuario();
    B_Cancela->SetEnabled(Q_VerificaPermissao->FieldByName("CANCELAR_PEDIDO").AsInteger() == 1);
    AbreParametros();
    vFiltro_digitacao_pedido = Q_Parametros->IsEmpty() ? "" : Q_Parametros->FieldByName("FILTRO_DIGITACAO_PEDIDO").AsString();
    const rtl::Variant gerar = U_KORVA::RetornaConfiguracao("gerar_romaneio_pedido");
    vGerarRomaneioPedido = gerar.IsNullOrEmpty() ? 0 : static_cast<int>(gerar.AsInteger());
    B_Carregamento->SetVisible(vGerarRomaneioPedido != 0);
}

void TF_DigitacaoPedido::FormShow(rtl::TObject* Sender) {
    SqlItemPedido = Q_ItemPedido->SQL().Text();
    origem = "CA";
    const rtl::TDateTime hoje = rtl::DateOf(U_KORVA::RetornaDataServidor());
    Data->SetDate(hoje);
    DataFinal->SetDate(hoje);
    TF_EntryGrid5::FormShow(Sender);
    MainTable->ParamByName("CODIGO_EMPRESA").SetValue(ComboEmpresa->KeyValue());
    db::TQuery* config = nullptr;
    U_KORVA::AbreQuery(config, " select /*PRG# 0263*/ controla_numeracao_pedido, calculo_faturamento from korva.config_korva");
    std::unique_ptr<db::TQuery> guarda(config);
    if (!config->IsEmpty()) {
        v_controla_numeracao_pedido = static_cast<int>(config->FieldByName("controla_numeracao_pedido").AsInteger());
        vCalculoFaturamento = config->FieldByName("calculo_faturamento").AsString();
    }
    Q_Funcionario->Close();
    Q_Funcionario->Open();
    cb_somente_aguardando_liberacao->OnClick = nullptr;
    cb_somente_aguardando_liberacao->SetChecked(false);
    cb_somente_aguardando_liberacao->OnClick =
        rtl::Bind(this, &TF_DigitacaoPedido::cb_somente_aguardando_liberacaoClick);
    pnlLiberacaoPreco->SetVisible(!Q_Funcionario->IsEmpty() &&
                                  Q_Funcionario->FieldByName("PERMITE_LIBERAR_PRECO_VENDA").AsInteger() == 1);
    ChamadaTelaDetalhe = false;
    try {
        U_KORVA::CarregaPreferenciaUsuario(Name(), gbSituacao);
    } catch (const std::exception&) {
        // Preferences that cannot be read leave the boxes as they are.
    }
}

void TF_DigitacaoPedido::FormDestroy(rtl::TObject* Sender) {
    TF_EntryGrid5::FormDestroy(Sender);
    if (F_SEFAZ == sefaz_) F_SEFAZ = nullptr;
    if (sefaz_) sefaz_->Free();
    sefaz_ = nullptr;
}

void TF_DigitacaoPedido::AbreParametros() {
    Q_Parametros->Close();
    Q_Parametros->ParamByName("CODIGO_EMPRESA").SetAsFloat(
        Q_Empresa->Active() && !Q_Empresa->IsEmpty() ? Q_Empresa->FieldByName("CODIGO_EMPRESA").AsFloat() : 0);
    Q_Parametros->Open();
}

double TF_DigitacaoPedido::EmpresaSelecionada() const {
    const rtl::Variant v = ComboEmpresa->KeyValue();
    return v.IsNullOrEmpty() ? 0.0 : v.AsFloat();
}

// ---- filter panel ---------------------------------------------------------------------------

void TF_DigitacaoPedido::ComboEmpresaCloseUp(rtl::TObject*) {
    B_LocalizaClick(B_Localiza);
    AbreParametros();
}

void TF_DigitacaoPedido::ComboPeriodoCloseUp(rtl::TObject*) {
    const bool personalizado = ComboPeriodo->Text() == "Periodo Personalizado";
    pnData->SetVisible(personalizado);
    if (personalizado) {
        if (Data->CanFocus()) Data->SetFocus();
    } else if (ComboPeriodo->CanFocus()) {
        ComboPeriodo->SetFocus();
    }
}

void TF_DigitacaoPedido::ComboCampoCloseUp(rtl::TObject*) {
    const auto onChange = Word_Search->OnChange;
    Word_Search->OnChange = nullptr;
    Word_Search->SetText("");
    Word_Search->OnChange = onChange;
    lblCliente->SetCaption("");
    lblEqpVenda->SetCaption("");
    lbRegiaoVenda->SetCaption("");
    const std::string campo = ComboCampo->Text();
    pnlCliente->SetVisible(campo == "Cliente");
    pnlEqpVenda->SetVisible(campo == "Equipe de Venda");
    pnlRegiaoVenda->SetVisible(campo == "Região de Venda");
    Word_SearchChange(Word_Search);
    ComboOperador->SetItemIndex(ComboOperador->Items.IndexOf("="));
    if (Word_Search->CanFocus()) Word_Search->SetFocus();
}

// Searching one order or one loading list by its number ignores the
// period and the status boxes, so they are disabled meanwhile.
void TF_DigitacaoPedido::Word_SearchChange(rtl::TObject*) {
    const std::string campo = ComboCampo->Text();
    const bool porChave = (campo == "Número Pedido" || campo == "Romaneio") && !rtl::Trim(Word_Search->Text()).empty();
    habilitaFiltrosPeriodoSituacao(!porChave);
}

void TF_DigitacaoPedido::Word_SearchEnter(rtl::TObject*) {
    const std::string campo = ComboCampo->Text();
    if (campo == "Equipe de Venda" || campo == "Região de Venda") BuscaPermissaoUsuario();
}

void TF_DigitacaoPedido::Word_SearchExit(rtl::TObject*) {
    const std::string campo = ComboCampo->Text();
    const std::string texto = rtl::Trim(Word_Search->Text());
    if (campo == "Cliente") {
        if (texto.empty()) {
            lblCliente->SetCaption("");
            return;
        }
        const bool razao = Q_Empresa->Active() && !Q_Empresa->IsEmpty() &&
                           Q_Empresa->FieldByName("TIPO_NOME_CLIENTE").AsString() == "R";
        const rtl::Variant nome =
            U_KORVA::RetornaCampo("KORVA_FIN.CLIENTE", razao ? "RAZAO_SOCIAL" : "NOME_FANTAZIA", "CODIGO_CLIENTE", "",
                                  texto);
        lblCliente->SetCaption(rtl::VarToStr(nome));
    } else if (campo == "Equipe de Venda") {
        db::TQuery q(nullptr);
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("SELECT /*PRG# 0263*/ EV.DESCRICAO");
        q.SQL().Add("  FROM KORVA_VEN.EQUIPE_VENDA EV, KORVA_VEN.EQUIPE_VENDA_USUARIO EVU");
        q.SQL().Add(" WHERE EVU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA");
        q.SQL().Add("   AND EVU.USERNAME = USER");
        q.SQL().Add("   AND EV.CODIGO_EQUIPE_VENDA = :CODIGO");
        q.ParamByName("CODIGO").SetAsString(texto);
        q.Open();
        lblEqpVenda->SetCaption(q.IsEmpty() ? "" : q.Fields(0).AsString());
    } else if (campo == "Região de Venda") {
        BuscaPermissaoUsuario();
        if (Q_VerificaPermissao->IsEmpty() || Q_VerificaPermissao->FieldByName("VISUALIZAR_PEDIDOS").AsInteger() != 0) {
            lbRegiaoVenda->SetCaption(rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_FIN.REGIAO_VENDA", "NOME",
                                                                           "SEQUENCIAL_REGIAO_VENDA", "", texto)));
            return;
        }
        if (texto.empty()) {
            lbRegiaoVenda->SetCaption("");
            return;
        }
        db::TQuery q(nullptr);
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("SELECT /*PRG# 0263*/ RV.NOME");
        q.SQL().Add("  FROM KORVA_FIN.REGIAO_VENDA RV, KORVA_FIN.REGIAO_USUARIO RU");
        q.SQL().Add(" WHERE RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA");
        q.SQL().Add("   AND RU.USUARIO = USER");
        q.SQL().Add("   AND RV.SEQUENCIAL_REGIAO_VENDA = :CODIGO");
        q.ParamByName("CODIGO").SetAsString(RegVenda());
        q.Open();
        lbRegiaoVenda->SetCaption(q.IsEmpty() ? "" : q.Fields(0).AsString());
    }
}

void TF_DigitacaoPedido::Word_SearchKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if ((Key != 13 && Key != 9) || rtl::Trim(Word_Search->Text()).empty()) return;
    B_LocalizaClick(B_Localiza);
    if (!ChamadaTelaDetalhe && ComboCampo->Text() == "Número Pedido" && ComboOperador->Text() == "=" &&
        MainTable->Active() && UmSoPedido())
        B_AlteraClick(B_Altera);
}

// One order found: every row is the same order (one with two invoices is
// listed twice); the cursor is left on its first row.
bool TF_DigitacaoPedido::UmSoPedido() {
    db::TQuery& q = *MainTable;
    if (q.IsEmpty()) return false;
    q.DisableControls();
    q.First();
    const std::string pedido = q.FieldByName("SEQUENCIAL_PEDIDO").AsString();
    bool um = true;
    for (q.Next(); um && !q.Eof(); q.Next()) um = q.FieldByName("SEQUENCIAL_PEDIDO").AsString() == pedido;
    q.First();
    q.EnableControls();
    return um;
}

void TF_DigitacaoPedido::B_PesquisaClienteClick(rtl::TObject*) {
    const bool razao = Q_Empresa->Active() && !Q_Empresa->IsEmpty() &&
                       Q_Empresa->FieldByName("TIPO_NOME_CLIENTE").AsString() == "R";
    const std::string sql = razao ? "SELECT DISTINCT CODIGO_CLIENTE \"Código\", RAZAO_SOCIAL \"Razão Social\" "
                                    "FROM KORVA_FIN.CLIENTE"
                                  : "SELECT DISTINCT CODIGO_CLIENTE \"Código\", NOME_FANTAZIA \"Nome Fantasia\" "
                                    "FROM KORVA_FIN.CLIENTE";
    const rtl::Variant v = PesquisaGlobal5()->Open(sql, 1, 2, 1, pgWordSearch);
    if (v.IsNullOrEmpty()) return;
    Word_Search->SetText(v.AsString());
    Word_SearchExit(Word_Search);
}

void TF_DigitacaoPedido::B_PesquisaEqpVendaClick(rtl::TObject*) {
    const rtl::Variant v = PesquisaGlobal5()->Open(
        "SELECT DISTINCT EV.CODIGO_EQUIPE_VENDA \"Código\", EV.DESCRICAO \"Descrição\" "
        "FROM KORVA_VEN.EQUIPE_VENDA EV, KORVA_VEN.EQUIPE_VENDA_USUARIO EVU "
        "WHERE EVU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA AND EVU.USERNAME = USER ORDER BY 2",
        1, 2, 1, pgWordSearch);
    if (v.IsNullOrEmpty()) return;
    Word_Search->SetText(v.AsString());
    Word_SearchExit(Word_Search);
}

void TF_DigitacaoPedido::B_PesquisaRegiaoVendaClick(rtl::TObject*) {
    BuscaPermissaoUsuario();
    const bool todas =
        Q_VerificaPermissao->IsEmpty() || Q_VerificaPermissao->FieldByName("VISUALIZAR_PEDIDOS").AsInteger() != 0;
    const std::string sql =
        std::string("SELECT 0 \"Código\", '< Todas >' \"Nome\" FROM DUAL UNION ALL "
                    "SELECT DISTINCT RV.SEQUENCIAL_REGIAO_VENDA, RV.NOME FROM KORVA_FIN.REGIAO_VENDA RV") +
        (todas ? "" : ", KORVA_FIN.REGIAO_USUARIO RU WHERE RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA "
                      "AND RU.USUARIO = USER");
    const rtl::Variant v = PesquisaGlobal5()->Open(sql, 1, 2, 1, pgWordSearch);
    if (v.IsNullOrEmpty()) return;
    Word_Search->SetText(v.AsString());
    Word_SearchExit(Word_Search);
}

void TF_DigitacaoPedido::habilitaFiltrosPeriodoSituacao(bool Habilita) {
    periodoSituacaoHabilitados_ = Habilita;
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
             lblPeriodo, ComboTipoData, ComboPeriodo, Data, DataFinal, lblA, cb_somente_aguardando_liberacao,
             gbSituacao, cbSituacoes, cbIncompletos, cbPendentes, cbAprovados, cbEmExpedicao, cbFaturados,
             cbCancelados, cbReprovados, cbExpedidos})
        c->SetEnabled(Habilita);
}

void TF_DigitacaoPedido::MarcaSemEvento(vcl::TCheckBox* Caixa, bool Marcado) {
    const auto onClick = Caixa->OnClick;
    Caixa->OnClick = nullptr;
    Caixa->SetChecked(Marcado);
    Caixa->OnClick = onClick;
}

void TF_DigitacaoPedido::cbSituacaoClick(rtl::TObject* Sender) {
    auto* caixa = dynamic_cast<vcl::TCheckBox*>(Sender);
    if (caixa && !caixa->Checked()) MarcaSemEvento(cbSituacoes, false);
    verificaTodasSituacoes();
}

void TF_DigitacaoPedido::verificaTodasSituacoes() {
    for (vcl::TCheckBox* c : {cbIncompletos, cbPendentes, cbAprovados, cbEmExpedicao, cbFaturados, cbCancelados,
                              cbReprovados, cbExpedidos})
        if (!c->Checked()) return;
    MarcaSemEvento(cbSituacoes, true);
}

void TF_DigitacaoPedido::cbSituacoesClick(rtl::TObject*) {
    for (vcl::TCheckBox* c : {cbIncompletos, cbPendentes, cbAprovados, cbEmExpedicao, cbFaturados, cbCancelados,
                              cbReprovados, cbExpedidos})
        MarcaSemEvento(c, cbSituacoes->Checked());
}

void TF_DigitacaoPedido::ckbProducaoSobEncomendaClick(rtl::TObject*) {
    for (vcl::TCheckBox* c : {ckbPlanejamento, ckbProduzindo, ckbFinalizado, ckbEstoque})
        MarcaSemEvento(c, ckbProducaoSobEncomenda->Checked());
}

void TF_DigitacaoPedido::ckbProducaoEncomendaClick(rtl::TObject* Sender) { verificaTodasProducaoEncomenda(Sender); }

// At least one production state stays chosen: unchecking the last one
// checks the next (Estoque wraps to Planejamento).
void TF_DigitacaoPedido::verificaTodasProducaoEncomenda(rtl::TObject* Sender) {
    try {
        vcl::TCheckBox* caixas[] = {ckbPlanejamento, ckbProduzindo, ckbFinalizado, ckbEstoque};
        for (vcl::TCheckBox* c : caixas)
            if (c->Checked()) return;
        vcl::TControl* focado = ActiveControl();
        if (!focado) focado = dynamic_cast<vcl::TControl*>(Sender);
        for (int i = 0; i < 4; ++i)
            if (caixas[i] == focado) {
                MarcaSemEvento(caixas[(i + 1) % 4], true);
                return;
            }
    } catch (const std::exception&) {
        // Nothing to do when the focus cannot be told.
    }
}

void TF_DigitacaoPedido::cb_somente_aguardando_liberacaoClick(rtl::TObject*) { B_LocalizaClick(B_Localiza); }

// ---- grid --------------------------------------------------------------------------------------

vcl::TCheckBox* TF_DigitacaoPedido::CaixaSituacao(const std::string& Situacao) const {
    const std::pair<const char*, vcl::TCheckBox*> caixas[] = {
        {"Pendente", cbPendentes},   {"Incompleto", cbIncompletos}, {"Em Expedição", cbEmExpedicao},
        {"Expedido", cbExpedidos},   {"Aprovado", cbAprovados},     {"Cancelado", cbCancelados},
        {"Faturado", cbFaturados},   {"Reprovado", cbReprovados},
    };
    for (const auto& [s, c] : caixas)
        if (Situacao == s) return c;
    return nullptr;
}

void TF_DigitacaoPedido::view_PedidoCustomDrawCell(vcl::TcxCustomGridTableView*, vcl::TCanvas* ACanvas,
                                                   vcl::TcxGridTableDataCellViewInfo* AViewInfo, bool&) {
    const std::string situacao = rtl::VarToStr(AViewInfo->GridRecord->Values(view_PedidoSITUACAO_PED->Index()));
    if (AViewInfo->Selected) {
        ACanvas->Brush.Color = kSelecionado;
        ACanvas->Font.Color = vcl::clWhite;
    } else {
        if (AViewInfo->GridRecord->Index() % 2 == 1) ACanvas->Brush.Color = kLinhaImpar;
        if (vcl::TCheckBox* c = CaixaSituacao(situacao)) ACanvas->Font.Color = c->Font.Color;
    }
    ACanvas->FillRect(AViewInfo->Bounds);
}

void TF_DigitacaoPedido::view_PedidoFocusedRecordChanged(vcl::TcxCustomGridTableView*, vcl::TcxCustomGridRecord*,
                                                         vcl::TcxCustomGridRecord*, bool) {
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    BuscaPermissaoUsuario();
    const bool emRomaneioExpedido = !MainTable->FieldByName("SEQUENCIAL_ROMANEIO").IsNull() &&
                                    MainTable->FieldByName("ROM_EXPEDIDO").AsFloat() != 0;
    B_Carregamento->SetEnabled(!emRomaneioExpedido);
    const bool cancelado = MainTable->FieldByName("SITUACAO").AsString() == "C" &&
                           MainTable->FieldByName("SITUACAO_PEDIDO").AsString() == "CA" &&
                           MainTable->FieldByName("CONDICAO_PEDIDO").AsString() == "CANCELADO";
    if (cancelado) {
        B_Cancela->SetEnabled(false);
        B_Carregamento->SetEnabled(false);
    } else {
        B_Cancela->SetEnabled(!Q_VerificaPermissao->IsEmpty() &&
                              Q_VerificaPermissao->FieldByName("CANCELAR_PEDIDO").AsInteger() == 1);
    }
    B_Altera->SetEnabled(MainTable->FieldByName("ID_CONTRATO").IsNull());
    Altera1->SetEnabled(B_Altera->Enabled());
}

void TF_DigitacaoPedido::view_PedidoCellDblClick(vcl::TcxCustomGridTableView*, vcl::TcxGridTableDataCellViewInfo*,
                                                 vcl::TMouseButton, vcl::TShiftState, bool&) {
    B_AlteraClick(B_Altera);
}

void TF_DigitacaoPedido::view_PedidoSELECIONAPropertiesEditValueChanged(rtl::TObject*) { vSelecao = true; }

void TF_DigitacaoPedido::Altera1Click(rtl::TObject*) {
    if (B_Altera->Enabled()) B_AlteraClick(B_Altera);
}

void TF_DigitacaoPedido::btnSelecionarTodosClick(rtl::TObject*) { marcaTodosPedidos(1); }
void TF_DigitacaoPedido::btnDesmarcarTodosClick(rtl::TObject*) { marcaTodosPedidos(0); }
void TF_DigitacaoPedido::btnInverterSelecaoClick(rtl::TObject*) { inverteSelecaoPedidos(); }

void TF_DigitacaoPedido::btnExportarExcelClick(rtl::TObject*) {
    if (!MainTableOriginal.empty()) U_KORVA::ExportaGridExcel(grd_Pedido);
}

void TF_DigitacaoPedido::btnExpandirItensClick(rtl::TObject*) {
    expandidos_.clear();
    if (MainTable->Active()) {
        const db::TBookmark b = MainTable->GetBookmark();
        MainTable->DisableControls();
        MainTable->First();
        while (!MainTable->Eof()) {
            expandidos_.push_back(MainTable->FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
            MainTable->Next();
        }
        MainTable->GotoBookmark(b);
        MainTable->EnableControls();
    }
    recarregaItensPedido();
}

void TF_DigitacaoPedido::btnRetrairItensClick(rtl::TObject*) {
    expandidos_.clear();
    Q_ItemPedido->Close();
}

bool TF_DigitacaoPedido::PedidoExpandido(double SequencialPedido) const {
    return std::find(expandidos_.begin(), expandidos_.end(), SequencialPedido) != expandidos_.end();
}

// A mark change is a cached change of the row only: the header's save
// rules stand aside while vSelecao is set.
void TF_DigitacaoPedido::GravaMarca(const rtl::Variant& Valor) {
    MainTable->Edit();
    MainTable->FieldByName("SELECIONA").SetValue(Valor);
    vSelecao = true;
    MainTable->Post();
}

// Modo 0 or 1 sets that mark, 2 inverts; over the records the grid lists
// after its own column filters.
void TF_DigitacaoPedido::MarcaPedidos(int Modo) {
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    // By row, not by order: an order is listed once per outbound invoice and
    // each of its rows carries its own mark.
    const std::vector<db::TBookmark> linhas = U_Progresso::LinhasListadas(view_Pedido, MainTable);
    const int linha = MainTable->RecNo();
    MainTable->DisableControls();
    try {
        for (const db::TBookmark& b : linhas) {
            if (!MainTable->BookmarkValid(b)) continue;
            MainTable->GotoBookmark(b);
            const std::string atual = MainTable->FieldByName("SELECIONA").AsString();
            if (Modo == 2)
                GravaMarca(atual == "1" ? rtl::Variant(0) : rtl::Variant("1"));
            else if (atual != std::to_string(Modo))
                GravaMarca(Modo == 1 ? rtl::Variant("1") : rtl::Variant(0));
        }
    } catch (...) {
        vSelecao = false;
        MainTable->EnableControls();
        throw;
    }
    vSelecao = false;
    MainTable->SetRecNo(linha);
    MainTable->EnableControls();
}

void TF_DigitacaoPedido::marcaTodosPedidos(int Valor) { MarcaPedidos(Valor); }
void TF_DigitacaoPedido::inverteSelecaoPedidos() { MarcaPedidos(2); }

int TF_DigitacaoPedido::contaPedidosSelecionados() {
    int n = 0;
    const int coluna = view_PedidoSELECIONA->Index();
    for (int r : view_Pedido->RowRecords())
        if (rtl::VarToStr(view_Pedido->DataController.Values(r, coluna)) == "1") ++n;
    return n;
}

// ---- order actions ----------------------------------------------------------------------------------

void TF_DigitacaoPedido::AbreDetalhe(bool Novo) {
    bool recusado = false;
    std::unique_ptr<U_DigitacaoPedido::TDetalhe> detalhe;
    if (U_DigitacaoPedido::CriaDetalhe) detalhe = U_DigitacaoPedido::CriaDetalhe(*this);
    Detalhe = detalhe.get();
    struct Solta {
        TF_DigitacaoPedido* f;
        ~Solta() { f->Detalhe = nullptr; }
    } solta{this};
    if (Novo) {
        novo = true;
        altera = false;
        if (detalhe) detalhe->NovoRegistro(MainTable);
    } else if (detalhe) {
        const std::string campo = MainTable->IsEmpty() ? "" : MainTable->FieldByName("CONDICAO_PEDIDO").AsString();
        auto permite = [&](const char* direito, const char* aviso) {
            if (!Q_VerificaPermissao->IsEmpty() && Q_VerificaPermissao->FieldByName(direito).AsInteger() == 1) {
                altera = true;
                novo = false;
                detalhe->AlteraRegistro(MainTable);
            } else {
                vcl::MessageDlg(aviso, vcl::mtWarning, {vcl::mbOK}, 0);
                recusado = true;
            }
        };
        if (origem != "CA") {
            detalhe->AlteraRegistro(MainTable);
        } else if (campo == "EXPEDIDO" || MainTable->FieldByName("MODO_EMBARQUE").AsFloat() > 0) {
            permite("ALTERAR_PEDIDOS",
                    "ATENÇÃO! Usuário sem permissão para alterar pedido Expedido! Verifique as permissões do "
                    "funcionário!");
        } else if (MainTable->FieldByName("CATG_NECESSITA_APROVACAO").AsString() == "S" &&
                   MainTable->FieldByName("SITUACAO").AsString() == "A" &&
                   MainTable->FieldByName("SITUACAO_PED").AsString() == "Aprovado") {
            permite("ALTERA_PEDIDO_APROVADO",
                    "ATENÇÃO! Usuário sem permissão para alterar pedido Aprovado! Verifique as permissões do "
                    "funcionário!");
        } else {
            altera = true;
            novo = false;
            detalhe->AlteraRegistro(MainTable);
        }
    }
    const rtl::Variant pedido = MainTable->Active() && !MainTable->IsEmpty()
                                    ? MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value()
                                    : rtl::Variant();
    ChamadaTelaDetalhe = true;
    try {
        B_Localiza->Click();
    } catch (...) {
        ChamadaTelaDetalhe = false;
        throw;
    }
    ChamadaTelaDetalhe = false;
    if (!pedido.IsNullOrEmpty()) MainTable->Locate("SEQUENCIAL_PEDIDO", pedido);
    // A refused alteration keeps "&Altera" off until another order is focused.
    if (recusado) {
        B_Altera->SetEnabled(false);
        Altera1->SetEnabled(false);
    }
}

void TF_DigitacaoPedido::B_NovoClick(rtl::TObject*) { AbreDetalhe(true); }

void TF_DigitacaoPedido::B_AlteraClick(rtl::TObject* Sender) {
    TF_EntryGrid5::B_AlteraClick(Sender);
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    // The pending audit text of the alteration, kept on the list screen.
    auto campo = [this](const char* nome) { return MainTable->FieldByName(nome).AsString(); };
    Log = "(Alteração): Pedido: " + campo("NUMERO_PEDIDO") + " Usuário: " + U_KORVA::RetornaUsuario() +
          " Data: " + rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", U_KORVA::RetornaDataServidor()) +
          " Cliente: " + campo("CODIGO_CLIENTE") + " Representante: " + campo("CODIGO_REPRESENTANTE") +
          " Total: " + rtl::FormatFloat(",0.00", MainTable->FieldByName("VALOR_TOTAL").AsFloat()) +
          " Condição Pagamento: " + campo("CODIGO_CONDICAO_PAGAMENTO");
    BuscaPermissaoUsuario();
    AbreDetalhe(false);
}

void TF_DigitacaoPedido::B_PrintClick(rtl::TObject* Sender) {
    TF_EntryGrid5::B_PrintClick(Sender);
    if (!MainTable->Active() || MainTable->IsEmpty()) return;
    MainTable->DisableControls();
    try {
        U_KORVA::LimpaClausulaIn(2);
        btnRetrairItensClick(btnRetrairItens);
        // The grid's own filter holds on the query while the print screen
        // reads it.
        std::set<double> listados;
        const int chave = view_Pedido->GetColumnByFieldName("SEQUENCIAL_PEDIDO")
                              ? view_Pedido->GetColumnByFieldName("SEQUENCIAL_PEDIDO")->Index()
                              : -1;
        for (int r : view_Pedido->RowRecords())
            listados.insert((chave >= 0 ? view_Pedido->DataController.Values(r, chave)
                                        : view_Pedido->DataController.GetRecordId(r))
                                .AsFloat());
        if (contaPedidosSelecionados() > 0) {
            const int marca = view_PedidoSELECIONA->Index();
            for (int r : view_Pedido->RowRecords())
                if (rtl::VarToStr(view_Pedido->DataController.Values(r, marca)) == "1")
                    U_KORVA::InsereClausulaIn(2, (chave >= 0 ? view_Pedido->DataController.Values(r, chave)
                                                             : view_Pedido->DataController.GetRecordId(r))
                                                     .AsFloat());
        } else {
            U_KORVA::InsereClausulaIn(2, MainTable->FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
        }
        MainTable->OnFilterRecord = [listados](db::TDataSet& ds, bool& accept) {
            accept = listados.count(ds.FieldByName("SEQUENCIAL_PEDIDO").AsFloat()) > 0;
        };
        MainTable->SetFiltered(true);
        if (U_DigitacaoPedido::ImprimePedidos)
            U_DigitacaoPedido::ImprimePedidos(
                *this, " AND EXISTS (SELECT 1 FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = PEDIDO.SEQUENCIAL_PEDIDO) ");
    } catch (...) {
        MainTable->SetFiltered(false);
        MainTable->OnFilterRecord = nullptr;
        MainTable->EnableControls();
        throw;
    }
    MainTable->SetFiltered(false);
    MainTable->OnFilterRecord = nullptr;
    MainTable->EnableControls();
}

// ---- record events --------------------------------------------------------------------------------

void TF_DigitacaoPedido::MainTableAfterOpen(db::TDataSet& DataSet) {
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    // The grid focused the first order before the base enabled its buttons;
    // that order's own rules (a contract order is not altered) come last.
    view_PedidoFocusedRecordChanged(view_Pedido, nullptr, nullptr, false);
    auto formato = [&](const char* campo, const char* f) {
        if (auto* c = dynamic_cast<db::TNumericField*>(DataSet.FindField(campo))) c->DisplayFormat = f;
    };
    formato("DESCONTO_PROMOCIONAL", ",0.000000");
    formato("DESCONTO_ESPECIAL", ",0.00");
    formato("DESCONTO_DUPLICATA", ",0.00");
    formato("VALOR_FRETE", ",0.00");
    recarregaItensPedido();
}

void TF_DigitacaoPedido::MainTableAfterScroll(db::TDataSet& DataSet) {
    if (DataSet.IsEmpty()) return;
    const bool cancelado = DataSet.FieldByName("CONDICAO_PEDIDO").AsString() == "CANCELADO";
    B_MoverPedido->SetCaption(!cancelado && !DataSet.FieldByName("CODIGO_EMPRESA_MOVIDO").IsNull() ? "Desfazer &Mover"
                                                                                                  : "&Mover");
    // The item level follows the focused order while it is expanded.
    if (DataSet.State() == db::dsBrowse && PedidoExpandido(DataSet.FieldByName("SEQUENCIAL_PEDIDO").AsFloat()) &&
        !DataSet.ControlsDisabled())
        recarregaItensPedido();
}

void TF_DigitacaoPedido::MainTableBeforeEdit(db::TDataSet&) { vSelecao = false; }

void TF_DigitacaoPedido::MainTableNewRecord(db::TDataSet&) {
    if (Detalhe) Detalhe->HabilitaAgente();
}

void TF_DigitacaoPedido::MainTableAfterCancel(db::TDataSet&) {
    if (Q_Observacoes->Active()) Q_Observacoes->CancelUpdates();
}

void TF_DigitacaoPedido::Q_ObservacoesAfterPost(db::TDataSet&) { Q_Observacoes->ApplyUpdates(); }

void TF_DigitacaoPedido::Q_EmpresaAfterOpen(db::TDataSet& DataSet) {
    if (DataSet.IsEmpty()) return;
    view_PedidoNOME_CLIENTE->Caption =
        DataSet.FieldByName("TIPO_NOME_CLIENTE").AsString() == "R" ? "Razão Social" : "Nome Fantasia";
    ProcessoSimplificadoExpedicaoManual = static_cast<int>(DataSet.FieldByName("EXPEDICAO_MANUAL_SIMPLIFICADA").AsInteger());
}

void TF_DigitacaoPedido::Q_EmpresaAfterScroll(db::TDataSet& DataSet) {
    if (DataSet.IsEmpty()) return;
    ProcessoSimplificadoExpedicaoManual = static_cast<int>(DataSet.FieldByName("EXPEDICAO_MANUAL_SIMPLIFICADA").AsInteger());
    const bool encomenda = DataSet.FieldByName("UTILIZA_PRODUCAO_ENCOMENDA").AsInteger() == 1;
    view_PedidoDESCRICAO_SITUACAO_PRODUCAO->Visible = encomenda;
    pnlProducaoEncomenda->SetVisible(encomenda);
}

void TF_DigitacaoPedido::Q_ItemPedidoBeforeOpen(db::TDataSet&) {
    for (const char* p : {"SEQUENCIAL_PEDIDO", "CODIGO_INDICE", "CODIGO_EMPRESA"})
        Q_ItemPedido->ParamByName(p).DataType = db::ftFloat;
    const bool linha = MainTable->Active() && !MainTable->IsEmpty();
    Q_ItemPedido->ParamByName("CODIGO_EMPRESA").SetValue(linha ? MainTable->FieldByName("CODIGO_EMPRESA").Value()
                                                               : rtl::Variant(rtl::Null));
    Q_ItemPedido->ParamByName("CODIGO_INDICE").SetValue(linha ? MainTable->FieldByName("CODIGO_INDICE").Value()
                                                              : rtl::Variant(rtl::Null));
    Q_ItemPedido->ParamByName("SEQUENCIAL_PEDIDO")
        .SetValue(linha ? MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value() : rtl::Variant(rtl::Null));
}

// ---- services ---------------------------------------------------------------------------------------------

void TF_DigitacaoPedido::BuscaPermissaoUsuario() {
    Q_VerificaPermissao->Close();
    Q_VerificaPermissao->ParamByName("USUARIO").SetAsString(U_KORVA::RetornaUsuario());
    Q_VerificaPermissao->Open();
}

std::string TF_DigitacaoPedido::EqpVenda() {
    return ComboCampo->Text() == "Equipe de Venda" ? rtl::Trim(Word_Search->Text()) : "0";
}

std::string TF_DigitacaoPedido::RegVenda() {
    return ComboCampo->Text() == "Região de Venda" && !Word_Search->Text().empty() ? rtl::Trim(Word_Search->Text())
                                                                                  : "0";
}

void TF_DigitacaoPedido::marcaOrigemRefaturamento(db::TDataSet& DataSet) {
    if (origem == "BO") DataSet.FieldByName("origem").SetAsString("R");
}

void TF_DigitacaoPedido::atualizaListaPedidos() {
    const rtl::Variant pedido = MainTable->Active() && !MainTable->IsEmpty()
                                    ? MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value()
                                    : rtl::Variant();
    MainTable->Close();
    MainTable->Open();
    if (!pedido.IsNullOrEmpty()) MainTable->Locate("SEQUENCIAL_PEDIDO", pedido);
}

void TF_DigitacaoPedido::recarregaItensPedido() {
    if (!MainTable->Active() || MainTable->IsEmpty()) {
        Q_ItemPedido->Close();
        return;
    }
    MainTable->DisableControls();
    try {
        Q_ItemPedido->Close();
        Q_ItemPedido->SQL().SetText(SqlItemPedido);
        if (PedidoExpandido(MainTable->FieldByName("SEQUENCIAL_PEDIDO").AsFloat())) Q_ItemPedido->Open();
    } catch (...) {
        MainTable->EnableControls();
        throw;
    }
    MainTable->EnableControls();
}

void TF_DigitacaoPedido::visualizaPedido(bool ativa) { vVisualizaPedido = ativa; }

namespace {

// The company's open orders without loading list of the sales agent tied
// to the user's employee entity, with the columns and conditions given.
void PedidosDoAgente(db::TQuery& q, const char* Colunas, std::initializer_list<const char*> Condicoes,
                     bool ComParametros, double Empresa) {
    q.SetDatabaseName("Data_Base");
    q.SQL().Add(std::string("SELECT /*PRG# 0263*/ ") + Colunas);
    for (const char* l : {
             "  FROM KORVA_VEN.PEDIDO P",
             "  JOIN KORVA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE",
             "  JOIN KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE",
             "  JOIN KORVA_RH.FUNCIONARIO F ON F.ID_ENTIDADE = E.ID_ENTIDADE AND F.USERNAME = USER",
         })
        q.SQL().Add(l);
    if (ComParametros) {
        q.SQL().Add("  JOIN KORVA_VEN.PARAMETROS PR ON PR.CODIGO_EMPRESA = P.CODIGO_EMPRESA");
        q.SQL().Add("  LEFT JOIN KORVA_VEN.PARAMETROS_EXCECAO_AGENTE_CAN PE");
        q.SQL().Add("    ON PE.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND PE.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE");
    }
    q.SQL().Add(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    q.SQL().Add("   AND P.SITUACAO IN ('E', 'A')");
    q.SQL().Add("   AND P.SEQUENCIAL_ROMANEIO IS NULL");
    for (const char* l : Condicoes) q.SQL().Add(l);
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(Empresa);
    q.Open();
}

}  // namespace

void TF_DigitacaoPedido::verificaPedidoPedentes() {
    if (!Q_Parametros->Active()) AbreParametros();
    if (Q_Parametros->IsEmpty() || Q_Parametros->FieldByName("EMITIR_ALERTA_PEDIDO_PENDENTE").AsInteger() != 1) return;
    db::TQuery q(nullptr);
    PedidosDoAgente(q,
                    "GREATEST(NVL(P.DATA_ENTREGA, P.DATA_EMISSAO) + "
                    "NVL(NVL(PE.DIAS_CANCELAMENTO, PR.DIAS_CANCELAMENTO_PEDIDO), 0) - TRUNC(SYSDATE), 0) DIAS",
                    {"   AND P.DATA_EMISSAO < TRUNC(SYSDATE)"}, true,
                    Q_Empresa->FieldByName("CODIGO_EMPRESA").AsFloat());
    if (q.IsEmpty()) return;
    const std::string aviso =
        "Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para atualizar as infromações.";
    if (Q_Parametros->FieldByName("CANCELAR_AUT_PEDIDOS").AsInteger() != 1)
        vcl::MessageDlg(aviso, vcl::mtWarning, {vcl::mbOK}, 0);
    else
        vcl::MessageDlg(aviso + " Não havendo atualizações o pedido será cancelado em " +
                            std::to_string(q.FieldByName("DIAS").AsInteger()) + " dias!",
                        vcl::mtWarning, {vcl::mbOK}, 0);
}

void TF_DigitacaoPedido::verificaPedidoEntregaFutura() {
    if (!Q_Parametros->Active()) AbreParametros();
    if (Q_Parametros->IsEmpty() || Q_Parametros->FieldByName("EMITIR_ALERT_PEDIDO_DT_FUTURA").AsInteger() != 1) return;
    db::TQuery q(nullptr);
    PedidosDoAgente(q, "1",
                    {"   AND TRUNC(P.DATA_CRIACAO) < TRUNC(SYSDATE)", "   AND TRUNC(P.DATA_ENTREGA) > TRUNC(SYSDATE)"},
                    false, Q_Empresa->FieldByName("CODIGO_EMPRESA").AsFloat());
    if (!q.IsEmpty())
        vcl::MessageDlg("Atenção! Existem pedidos digitados em dias anteriores com data entrega futura, verifique os "
                        "pedidos para evitar futuros problemas!",
                        vcl::mtWarning, {vcl::mbOK}, 0);
}
