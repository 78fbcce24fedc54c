// The loading-list detail: the form, its queries, what happens when it is
// shown, saved and closed, and the lock of a sealed load.
#include "billing/U_Faturamento_Detalhe_Romaneio.h"

#include <string>

#include "billing/U_Faturamento.h"
#include "db/DataSource.h"
#include "db/Database.h"
#include "billing/detail/Campos.h"
#include "billing/detail/PedidoFrete.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxDBEdit.h"
#include "vcl/cxGrid.h"

TF_Faturamento_Detalhe_Romaneio* F_Faturamento_Detalhe_Romaneio = nullptr;

using vcl::Make;


TF_Faturamento_Detalhe_Romaneio::TF_Faturamento_Detalhe_Romaneio(rtl::TComponent* AOwner) : TF_DetailGrid2(AOwner) {
    using namespace vcl;
    SetName("F_Faturamento_Detalhe_Romaneio");
    SetCaption("Detalhes Romaneio");
    SetWindowState(wsMaximized);
    Width = 1024;
    Height = 770;
    ClearOnFree(F_Faturamento_Detalhe_Romaneio);
    // The base's "&Novo": a load is never created here.
    B_Novo->SetVisible(false);
    B_Novo->SetEnabled(false);
    Novo1->SetVisible(false);
    Novo1->SetEnabled(false);

    auto botao = [this](TSpeedButton*& b, const char* nome, const char* texto, const char* dica, int tag) {
        b = Make<TSpeedButton>(this, ToolBar1, nome).Caption(texto).Hint(dica).ShowHint(true).Tag(tag).Size(110, 26);
    };
    botao(b_ImportaPesos, "b_ImportaPesos", "Importar Pesos", "Importar Pesos", 3);
    botao(b_CalcularFrete, "b_CalcularFrete", "Calcular Frete", "Calcular Frete", 4);
    botao(b_FecharFrete, "b_FecharFrete", "Fechar Frete", "Fechar Frete", 5);
    botao(btnEncerrar, "btnEncerrar", "&Fechar Romaneio", "Encerrar / Reabrir Encerramento do Frete", 6);
    botao(btnControlePallet, "btnControlePallet", "&Controle Pallet", "Controle Pallet", 7);
    U_KORVA::OrdenaBotoesToolBar(ToolBar1);

    CriaConsultas();
    CriaConsultasItens();
    CriaConsultasRemessa();
    CriaCabecalho();
    CriaItens();
    CriaCertificados();
    CriaFretePedido();
    CriaFrete();
    CriaTransporte();
    CriaPesos();
    CriaSemLeitor();
    CriaPagamentos();
    CriaValePedagio();
    CriaArmazem();
    CriaFormacaoLote();

    OnShow = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::FormShow);
    OnClose = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::FormClose);
    OnKeyPress = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::FormKeyPress);
    B_Grava->OnClick = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::B_GravaClick);
    btnEncerrar->OnClick = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::btnEncerrarClick);
    btnControlePallet->OnClick = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::btnControlePalletClick);
    PageControl1->OnChange = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::PageControl1Change);
}

TF_Faturamento_Detalhe_Romaneio::~TF_Faturamento_Detalhe_Romaneio() { delete cPedidoFrete; }

// ---- the form -------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::CriaCabecalho() {
    using namespace vcl;
    pgc_dados_gerais = Make<TPageControl>(this, this, "pgc_dados_gerais").Align(alClient);
    tbsDadosGerais = Make<TTabSheet>(this, pgc_dados_gerais, "tbsDadosGerais").Caption("Dados Gerais");
    TBS_frete = Make<TTabSheet>(this, pgc_dados_gerais, "TBS_frete").Caption("Frete");
    pnlValoresFrete = Make<TPanel>(this, TBS_frete, "pnlValoresFrete").Align(alTop).Height(120);

    PanelNumeroRomaneio = Make<TPanel>(this, tbsDadosGerais, "PanelNumeroRomaneio").Align(alTop).Height(28);
    lblRomaneio = Make<TLabel>(this, PanelNumeroRomaneio, "lblRomaneio").Caption("Romaneio").Pos(8, 7);
    txtSequencialRomaneio = Make<TDBText>(this, PanelNumeroRomaneio, "txtSequencialRomaneio").Bounds(70, 7, 100, 15);
    gbSituacaoCliente =
        Make<TGroupBox>(this, tbsDadosGerais, "gbSituacaoCliente").Caption("Situação do Cliente ").Align(alRight).Width(260);
    pnlDadosEsquerda = Make<TPanel>(this, tbsDadosGerais, "pnlDadosEsquerda").Align(alTop).Height(60);
    Panel1 = Make<TPanel>(this, tbsDadosGerais, "Panel1").Align(alTop).Height(190);
    Panel2 = Make<TPanel>(this, tbsDadosGerais, "Panel2").Align(alTop).Height(30);
    Panel5 = Make<TPanel>(this, tbsDadosGerais, "Panel5").Align(alTop).Height(30);
    pnlSetorEntrega = Make<TPanel>(this, tbsDadosGerais, "pnlSetorEntrega").Align(alTop).Height(28);
    pnlFiller = Make<TPanel>(this, pnlDadosEsquerda, "pnlFiller").Align(alRight).Width(120);

    auto rotulo = [this](TWinControl* pai, const char* nome, const char* texto, int x, int y) {
        return Make<TLabel>(this, pai, nome).Caption(texto).Pos(x, y).Get();
    };
    auto edit = [this](TDBEdit*& e, TWinControl* pai, const char* nome, const char* campo, int x, int y, int w) {
        e = Make<TDBEdit>(this, pai, nome).Bounds(x, y, w, 21).TabStop(true);
        e->SetDataField(campo);
    };
    auto codigo = [&](TDBEdit*& e, TSpeedButton*& b, TDBText*& t, TWinControl* pai, const char* nome,
                      const char* nomeBotao, const char* nomeTexto, const char* campo, const char* campoNome, int x,
                      int y) {
        edit(e, pai, nome, campo, x, y, 60);
        b = Make<TSpeedButton>(this, pai, nomeBotao).Caption("...").Bounds(x + 62, y, 22, 21);
        t = Make<TDBText>(this, pai, nomeTexto).Bounds(x + 88, y + 3, 230, 15);
        t->SetDataField(campoNome);
        e->OnKeyDown = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::CodigoKeyDown);
    };

    // Carrier, CT-e order, freight modality, operation type and loading number.
    lblTransportadora = rotulo(pnlDadosEsquerda, "lblTransportadora", "Transportadora", 8, 4);
    codigo(DBEdit2, b_transportadora, lblNomeTransportadora, pnlDadosEsquerda, "DBEdit2", "b_transportadora",
           "lblNomeTransportadora", "SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL", 8, 20);
    lblPedidoCTe = rotulo(pnlDadosEsquerda, "lblPedidoCTe", "Pedido CT-e", 410, 4);
    edit(edtPedidoCTe, pnlDadosEsquerda, "edtPedidoCTe", "ID_CTE_PEDIDO", 410, 20, 70);
    btnPesquisaPedidoCTe = Make<TSpeedButton>(this, pnlDadosEsquerda, "btnPesquisaPedidoCTe").Caption("...").Bounds(482, 20, 22, 21);
    lblModalidadeFrete = rotulo(pnlDadosEsquerda, "lblModalidadeFrete", "Modalidade Frete", 510, 4);
    cmbModalidadeFrete = Make<TcxDBLookupComboBox>(this, pnlDadosEsquerda, "cmbModalidadeFrete").Bounds(510, 20, 230, 21).TabStop(true);
    cmbModalidadeFrete->Properties.ListSource = DS_ModalidadePadrao;
    cmbModalidadeFrete->Properties.KeyFieldNames = "CODIGO_MODALIDADE_FRETE";
    cmbModalidadeFrete->Properties.ListFieldNames = "DESCRICAO";
    cmbModalidadeFrete->DataBinding.SetDataField("CODIGO_MODALIDADE_FRETE");
    lblTipoOperacao = rotulo(pnlDadosEsquerda, "lblTipoOperacao", "Tipo Operação", 746, 4);
    cmbTipoOperacaoTransportadora =
        Make<TcxDBLookupComboBox>(this, pnlDadosEsquerda, "cmbTipoOperacaoTransportadora").Bounds(746, 20, 160, 21).TabStop(true);
    cmbTipoOperacaoTransportadora->Properties.ListSource = DS_TIpoOperacaoTransportadora;
    cmbTipoOperacaoTransportadora->Properties.KeyFieldNames = "ID_TIPO_OPERACAO_TRANSP";
    cmbTipoOperacaoTransportadora->Properties.ListFieldNames = "DESCRICAO";
    cmbTipoOperacaoTransportadora->DataBinding.SetDataField("ID_TIPO_OPERACAO_TRANSP");
    lblCarregamento = rotulo(pnlDadosEsquerda, "lblCarregamento", "Carregamento", 8, 44);
    edit(DBEdit12, pnlDadosEsquerda, "DBEdit12", "CARREGAMENTO", 90, 40, 100);

    // Seal, certificate, vehicle, crew, plates, weighing and fiscal seal.
    rotulo(Panel1, "lblLacre", "Lacre", 8, 4);
    edit(DBEdit6, Panel1, "DBEdit6", "NUMERO_LACRE", 8, 20, 120);
    rotulo(Panel1, "lblHorarioLacre", "Horário Lacre", 134, 4);
    edit(DBEdit10, Panel1, "DBEdit10", "HORARIO_LACRE", 134, 20, 60);
    rotulo(Panel1, "lblNumeroCertificado", "Número Certificado", 200, 4);
    edit(DBEdit11, Panel1, "DBEdit11", "NUMERO_CERTIFICADO", 200, 20, 120);
    struct Tripulante {
        TDBEdit*& Edit;
        TSpeedButton*& Botao;
        TDBText*& Nome;
        const char* NomeEdit;
        const char* NomeBotao;
        const char* NomeTexto;
        const char* Rotulo;
        const char* CampoCodigo;
        const char* CampoNome;
    };
    const Tripulante tripulacao[] = {
        {DBEdit7, b_veiculo, lblNomeVeiculo, "DBEdit7", "b_veiculo", "lblNomeVeiculo", "Veículo", "CODIGO_VEICULO",
         "VEICULO_DESCRICAO"},
        {DBEdit8, b_motorista, lblNomeMotorista, "DBEdit8", "b_motorista", "lblNomeMotorista", "Motorista",
         "CODIGO_MOTORISTA", "MOTORISTA_NOME"},
        {DBEdit9, b_entregador, lblNomeEntregador, "DBEdit9", "b_entregador", "lblNomeEntregador", "Entregador 1",
         "CODIGO_ENTREGADOR", "ENTREGADOR_NOME"},
        {DBE_Entregador2, b_entregador2, lblNomeEntregador2, "DBE_Entregador2", "b_entregador2", "lblNomeEntregador2",
         "Entregador 2", "CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2"},
    };
    int y = 46;
    for (const Tripulante& t : tripulacao) {
        rotulo(Panel1, (std::string("lbl") + t.NomeEdit).c_str(), t.Rotulo, 8, y + 3);
        codigo(t.Edit, t.Botao, t.Nome, Panel1, t.NomeEdit, t.NomeBotao, t.NomeTexto, t.CampoCodigo, t.CampoNome, 90, y);
        y += 26;
    }
    pnlPlacaVeiculo = Make<TPanel>(this, Panel1, "pnlPlacaVeiculo").Bounds(430, 40, 300, 110);
    rotulo(pnlPlacaVeiculo, "lblPlacaVeiculo", "Placa Veículo / UF", 4, 6);
    edit(DBEdit1, pnlPlacaVeiculo, "DBEdit1", "PLACA_VEICULO", 110, 2, 80);
    DBEdit1->CharCase = ecUpperCase;
    cmbUF = Make<TcxDBLookupComboBox>(this, pnlPlacaVeiculo, "cmbUF").Bounds(194, 2, 56, 21).TabStop(true);
    cmbUF->Properties.ListSource = DS_UF;
    cmbUF->Properties.KeyFieldNames = "UF";
    cmbUF->Properties.ListFieldNames = "UF";
    cmbUF->DataBinding.SetDataField("UF_PLACA");
    rotulo(pnlPlacaVeiculo, "lblPlacaCarreta", "Placa Carreta", 4, 32);
    edit(DBEdit3, pnlPlacaVeiculo, "DBEdit3", "PLACA_CARRETA", 110, 28, 80);
    DBEdit3->CharCase = ecUpperCase;
    rotulo(pnlPlacaVeiculo, "lblPlacaCarreta2", "Placa Carreta 2", 4, 58);
    edit(DBEdit4, pnlPlacaVeiculo, "DBEdit4", "PLACA_CARRETA2", 110, 54, 80);
    DBEdit4->CharCase = ecUpperCase;
    lblPesagem = rotulo(pnlPlacaVeiculo, "lblPesagem", "Pesagem", 4, 84);
    edit(DBEdit13, pnlPlacaVeiculo, "DBEdit13", "ID_PESAGEM", 110, 80, 80);
    btn_pesagem = Make<TSpeedButton>(this, pnlPlacaVeiculo, "btn_pesagem").Caption("...").Bounds(192, 80, 22, 21);
    lblSeloFiscal = rotulo(Panel1, "lblSeloFiscal", "Selo Fiscal", 8, 154);
    edit(edtSeloFiscalNumero, Panel1, "edtSeloFiscalNumero", "SELO_FISCAL_NUMERO", 90, 150, 100);
    edit(edtSeloFiscalDigito, Panel1, "edtSeloFiscalDigito", "SELO_FISCAL_DIGITO", 194, 150, 30);
    edit(edtSeloFiscalSerie, Panel1, "edtSeloFiscalSerie", "SELO_FISCAL_SERIE", 228, 150, 50);
    for (TDBEdit* e : {edtSeloFiscalNumero, edtSeloFiscalDigito, edtSeloFiscalSerie}) e->CharCase = ecUpperCase;

    // Hooks and pallets, the export panel and the delivery sector.
    rotulo(Panel2, "lblQtdeGanchos", "Qtde. Ganchos", 8, 8);
    edit(DBEdit14, Panel2, "DBEdit14", "QUANTIDADE_GANCHO", 90, 4, 60);
    rotulo(Panel2, "lblQtdePallet", "Qtde. Pallet", 160, 8);
    edit(DBEdit5, Panel2, "DBEdit5", "QUANTIDADE_PALLET", 230, 4, 60);
    DBEdit5->OnKeyPress = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::DBEdit5KeyPress);
    rotulo(Panel5, "lblContainer", "Container", 8, 8);
    edit(edtNumeroContainer, Panel5, "edtNumeroContainer", "NUMERO_CONTAINER", 70, 4, 110);
    rotulo(Panel5, "lblLacreAgencia", "Lacre Agência", 190, 8);
    edit(edtLacreAgencia, Panel5, "edtLacreAgencia", "NUMERO_LACRE_AGENCIA", 270, 4, 100);
    rotulo(Panel5, "lblLacreNavio", "Lacre Navio", 380, 8);
    edit(edtLacreNavio, Panel5, "edtLacreNavio", "LACRE_NAVIO", 450, 4, 100);
    rotulo(Panel5, "lblLacreInspecao", "Lacre Inspeção", 560, 8);
    edit(edtLacreInspecao, Panel5, "edtLacreInspecao", "LACRE_INSPECAO", 640, 4, 100);
    rotulo(pnlSetorEntrega, "lblSetorEntrega", "Setor Entrega", 8, 7);
    codigo(DBEdit15, b_setor_entrega, lblNomeSetorEntrega, pnlSetorEntrega, "DBEdit15", "b_setor_entrega",
           "lblNomeSetorEntrega", "CODIGO_SETOR_ENTREGA", "DESCRICAO_SETOR_ENTREGA", 90, 3);

    FirstTabField = DBEdit2;
    DBEdit2->OnExit = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::DBEdit2Exit);
    DBEdit7->OnExit = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::DBEdit7Exit);
    DBEdit8->OnExit = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::DBEdit8Exit);
    DBEdit9->OnExit = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::DBEdit9Exit);
    DBE_Entregador2->OnExit = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::DBE_Entregador2Exit);
    DBEdit15->OnExit = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::DBEdit15Exit);
    b_transportadora->OnClick = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::b_transportadoraClick);
    b_veiculo->OnClick = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::b_veiculoClick);
    b_motorista->OnClick = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::b_motoristaClick);
    b_entregador->OnClick = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::b_entregadorClick);
    b_entregador2->OnClick = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::b_entregador2Click);
    b_setor_entrega->OnClick = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::b_setor_entregaClick);

    // The inner pages, in their order.
    PageControl1 = Make<TPageControl>(this, tbsDadosGerais, "PageControl1").Align(alClient);
    auto pagina = [this](TTabSheet*& t, const char* nome, const char* texto) {
        t = Make<TTabSheet>(this, PageControl1, nome).Caption(texto);
    };
    pagina(TabPedidoSemLeitor, "TabPedidoSemLeitor", "Pedidos Sem Leitor");
    pagina(TabPedidoSemLeitorHolvar, "TabPedidoSemLeitorHolvar", "Pedido Sem Leitor");
    pagina(TabSheet2, "TabSheet2", "Fretes por Pedido");
    pagina(TabSheet3, "TabSheet3", "Certificado Sanitário Nacional");
    pagina(TabFreteAutomatico, "TabFreteAutomatico", "Fretes por Pedido");
    pagina(TabExpedicaoArmazem, "TabExpedicaoArmazem", "Expedição Armazém");
    pagina(tbsTransporte, "tbsTransporte", "Transporte");
    pagina(tabRemessaFormacaoLote, "tabRemessaFormacaoLote", "Remessa Formação Lote");
    pagina(tabRemessaContaOrdem, "tabRemessaContaOrdem", "Remessa por Conta e Ordem");
    pgcExpedicaoArmazem = Make<TPageControl>(this, TabExpedicaoArmazem, "pgcExpedicaoArmazem").Align(alClient);
    TabPedidosArmazem = Make<TTabSheet>(this, pgcExpedicaoArmazem, "TabPedidosArmazem").Caption("Pedidos");
    TabInconsistencias = Make<TTabSheet>(this, pgcExpedicaoArmazem, "TabInconsistencias").Caption("Inconsistências");
    auto* topoArmazem = Make<TPanel>(this, TabExpedicaoArmazem, "pnlArmazem").Align(alTop).Height(30).Get();
    rotulo(topoArmazem, "lblNotaRetorno", "Nota Retorno", 8, 8);
    edit(DBEditNotaRetorno, topoArmazem, "DBEditNotaRetorno", "SEQUENCIAL_NOTA_ENTRADA", 90, 4, 80);
    SpeedButton1 = Make<TSpeedButton>(this, topoArmazem, "SpeedButton1").Caption("...").Bounds(172, 4, 22, 21);
    B_importar = Make<TSpeedButton>(this, topoArmazem, "B_importar").Caption("&Importar").Bounds(400, 2, 120, 25);
    B_Detalhes = Make<TSpeedButton>(this, topoArmazem, "B_Detalhes").Caption("&Detalhes").Bounds(524, 2, 90, 25);
    pgcTransporte = Make<TPageControl>(this, tbsTransporte, "pgcTransporte").Align(alClient);
    tbsProdutoPredominante = Make<TTabSheet>(this, pgcTransporte, "tbsProdutoPredominante").Caption("Produto Predominante");
    tbsValePedagio = Make<TTabSheet>(this, pgcTransporte, "tbsValePedagio").Caption("Vale Pedágio");
    tbsPagamentoFrete = Make<TTabSheet>(this, pgcTransporte, "tbsPagamentoFrete").Caption("Pagamento Frete");
    // The product's NCM and GTIN, beside their titles.
    lblNCM = rotulo(tbsProdutoPredominante, "lblNCM", "-", 80, 56);
    lblGTIN = rotulo(tbsProdutoPredominante, "lblGTIN", "", 240, 56);

    // The data-aware header controls show the workspace's load record.
    if (F_Faturamento)
        for (int i = 0; i < ComponentCount(); ++i) {
            if (auto* e = dynamic_cast<TDBEdit*>(Components(i))) e->SetDataSource(F_Faturamento->DS_Romaneio);
            if (auto* t = dynamic_cast<TDBText*>(Components(i)); t && !t->DataField().empty())
                if (!t->DataSource()) t->SetDataSource(F_Faturamento->DS_Romaneio);
        }
    txtSequencialRomaneio->SetDataField("SEQUENCIAL_ROMANEIO");
    if (F_Faturamento) {
        txtSequencialRomaneio->SetDataSource(F_Faturamento->DS_Romaneio);
        for (TcxDBLookupComboBox* c : {cmbModalidadeFrete, cmbTipoOperacaoTransportadora, cmbUF})
            c->DataBinding.SetDataSource(F_Faturamento->DS_Romaneio);
    }
}

// ---- the load record ------------------------------------------------------------------------

db::TDataSet& TF_Faturamento_Detalhe_Romaneio::Romaneio() const { return *MainTable; }

db::TField& TF_Faturamento_Detalhe_Romaneio::Campo(const char* Nome) const { return MainTable->FieldByName(Nome); }

double TF_Faturamento_Detalhe_Romaneio::ParametroNumero(const char* Nome) const {
    if (!Q_Parametros->Active() || Q_Parametros->IsEmpty()) return 0;
    const db::TField& f = Q_Parametros->FieldByName(Nome);
    return f.IsNull() ? 0 : f.AsFloat();
}

std::string TF_Faturamento_Detalhe_Romaneio::ParametroTexto(const char* Nome) const {
    if (!Q_Parametros->Active() || Q_Parametros->IsEmpty()) return "";
    return Q_Parametros->FieldByName(Nome).AsString();
}

void TF_Faturamento_Detalhe_Romaneio::EditaRomaneio() {
    if (MainTable->State() != db::dsEdit && MainTable->State() != db::dsInsert) MainTable->Edit();
}

// The base's save (post, apply and commit in one transaction, back to edit
// on error) followed by the edit state the screen keeps. A user without
// update rights only sees the load: the tab change, the edits' exits and
// the grid events that save it along the way store nothing of his.
void TF_Faturamento_Detalhe_Romaneio::GravaRomaneio() {
    if (!NO_Update) Grava();
    EditaRomaneio();
}

// Only the vehicle's plate follows the state's pattern; trailer plates are
// typed freely (upper case), so no mask ever reaches them.
void TF_Faturamento_Detalhe_Romaneio::MascaraPlacas(const std::string& Mascara) {
    DBEdit1->EditMask = Mascara;
}

// ---- showing --------------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::FormShow(rtl::TObject* Sender) {
    db::TDataSet& r = Romaneio();
    const double romaneio = Campo("SEQUENCIAL_ROMANEIO").AsFloat();
    const double empresa = Campo("CODIGO_EMPRESA").AsFloat();
    const bool modoFrete = F_Faturamento && F_Faturamento->frete;

    // 1. The plate's mask by its state.
    {
        std::string mascara;
        retornaMascaraPlaca(Campo("UF_PLACA").AsString(), mascara);
        MascaraPlacas(mascara);
    }
    // 2.
    pgc_dados_gerais->SetActivePage(tbsDadosGerais);
    PageControl1->SetActivePageIndex(0);
    vCodigoModalidadeFrete =
        Campo("CODIGO_MODALIDADE_FRETE").IsNull() ? 0 : static_cast<int>(Campo("CODIGO_MODALIDADE_FRETE").AsFloat());
    FirstTabField = DBEdit2;
    vCodigoVeiculoOld = Campo("CODIGO_VEICULO").IsNull() ? 0 : Campo("CODIGO_VEICULO").AsFloat();
    TF_DetailGrid2::FormShow(Sender);
    // 3. A load with invoices keeps its header.
    const bool semNotas = !(Campo("NOTAS_FISCAIS").AsFloat() > 0);
    for (vcl::TPanel* p : {Panel1, Panel2, Panel5}) p->SetEnabled(semNotas);
    // 4.
    B_importar->SetEnabled(F_Faturamento && F_Faturamento->cbPendentes->Checked());
    vExecutouAtualizacaoLimiteCredCliente = false;
    // 5.
    Q_Parametros->Close();
    Q_Parametros->ParamByName("codigo_empresa").SetAsFloat(empresa);
    Q_Parametros->ParamByName("p_sequencial_romaneio").SetAsFloat(romaneio);
    Q_Parametros->Open();
    Q_ParametrosExportacao->Close();
    Q_ParametrosExportacao->ParamByName("codigo_empresa").SetAsFloat(F_Faturamento ? F_Faturamento->empresa : empresa);
    Q_ParametrosExportacao->Open();
    Q_Funcionario->Close();
    Q_Funcionario->Open();
    Q_Certificado->Close();
    Q_Certificado->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
    Q_Certificado->Open();
    for (db::TQuery* q : {Q_PedidoFrete, Q_PesoBruto}) {
        q->Close();
        q->Open();
    }
    Q_Pesagem->Close();
    Q_Pesagem->ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
    Q_Pesagem->ParamByName("PLACA").SetAsString(Campo("PLACA_VEICULO").AsString());
    Q_Pesagem->ParamByName("DATA_SAIDA").SetAsDateTime(Campo("DATA_SAIDA").IsNull() ? rtl::TDateTime(0)
                                                                                 : Campo("DATA_SAIDA").AsDateTime());
    Q_Pesagem->Open();
    rtl::Variant mascara = U_KORVA::RetornaConfiguracao("MASCARA_CNPJ");
    MASK_CNPJ = mascara.IsNullOrEmpty() ? "" : mascara.AsString();
    for (db::TQuery* q : {Q_CteValePedagio, Q_PagamentoFrete}) {
        q->Close();
        q->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
        q->Open();
    }
    // 6. A company abroad types plates of its own.
    v_pedido_exportacao = false;
    if (ParametroNumero("codigo_pais") != 55) {
        MascaraPlacas("");
        v_pedido_exportacao = true;
    }
    // 7.
    configuraTipoOperacaoTransportadora();
    // 8. The customers: the limit kind and foreign entities.
    Q_Cliente->Close();
    Q_Cliente->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
    Q_Cliente->Open();
    if (!Q_Cliente->IsEmpty()) {
        Q_Cliente->First();
        const std::string tipo = Q_Cliente->FieldByName("TIPO_LIMITE_PEDIDO").AsString();
        if (tipo == "P") lblLimitePedido->SetCaption("Limite p/ Pedido");
        if (tipo == "D") lblLimitePedido->SetCaption("Limite p/ Dia");
    }
    for (Q_Cliente->First(); !Q_Cliente->Eof(); Q_Cliente->Next())
        if (Q_Cliente->FieldByName("tipo_entidade").AsString() == "E") {
            MascaraPlacas("");
            v_pedido_exportacao = true;
            grdFamiliaGrupoDBTableView1NUMERO_LOTE_PRODUTO->Options.Editing = true;
        }
    // 9.
    const std::string mascaraContainer =
        Q_ParametrosExportacao->IsEmpty() ? "" : Q_ParametrosExportacao->FieldByName("mascara_numero_container").AsString();
    if (!mascaraContainer.empty()) edtNumeroContainer->EditMask = mascaraContainer;
    // 10. A weighing fixes the plate, and fills it when it is still empty.
    const bool semPesagem = Campo("ID_PESAGEM").IsNull();
    DBEdit1->SetEnabled(semPesagem);
    cmbUF->SetEnabled(semPesagem);
    if (!semPesagem && billing_detail::Vazio(Campo("PLACA_VEICULO"))) DBEdit13Exit(DBEdit13);
    // 11 and 12. Freight or closing mode.
    CheckBox1->SetVisible(!modoFrete);
    b_ImportaPesos->SetVisible(!modoFrete);
    Panel2->SetVisible(!modoFrete);
    gbSituacaoCliente->SetVisible(!modoFrete);
    TBS_frete->SetTabVisible(modoFrete);
    if (modoFrete) {
        for (db::TQuery* q : {Qr_TipoTabelaFrete, Q_Distancia_km, Q_TabelaPreco, Q_ValorFrete}) {
            q->Close();
            q->Open();
        }
        const bool automatico = ParametroNumero("calcula_frete_automatico") != 0;
        if (automatico) {
            Q_FretePedidoAutomatico->Close();
            Q_FretePedidoAutomatico->Open();
        }
        // The table value and the expenses come from the carrier's table
        // with automatic freight; by hand they are typed.
        for (vcl::TDBEdit* e : {DBEdit101, edtValorDescarga, edtValorPedagio, edtValorSeguro}) {
            e->ReadOnly = automatico;
            e->Color = automatico ? vcl::clBtnFace : vcl::clWindow;
        }
        b_AlterarFrete->SetVisible(automatico);
        TabSheet2->SetTabVisible(!automatico);
        TabFreteAutomatico->SetTabVisible(automatico);
        b_CalcularFrete->SetVisible(automatico);
        b_FecharFrete->SetVisible(ParametroNumero("validar_frete_prev_realizado") != 1);
        pnlSetorEntrega->SetVisible(automatico);
        if (automatico) {
            AtualizaValoresTela();
            HabilitaBotoesFrete();
            atualizaFretePedidos();
        } else {
            atualizaFretePedidos();
            HabilitaBotoesFrete();
        }
        const char primeiro = std::to_string(vCodigoModalidadeFrete)[0];
        pnlFiller->SetVisible(primeiro == '0' || primeiro == '3');
        if (!automatico) DBEdit101->SetEnabled(primeiro == '0' || primeiro == '3');
    } else {
        if (ParametroNumero("importa_pesos_pedido") == 1) ImportaPesosPadrao();
        TabSheet2->SetTabVisible(false);
        TabFreteAutomatico->SetTabVisible(false);
        b_CalcularFrete->SetVisible(false);
        b_FecharFrete->SetVisible(false);
        pnlSetorEntrega->SetVisible(false);
        vRamoAtividade = U_KORVA::RetornaRamoAtividade(empresa);
    }
    if (modoFrete) vRamoAtividade.clear();
    // 13.
    try {
        db::TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("SELECT /*PRG#4407*/ NVL(P.UTILIZA_LIMITE_CREDITO_RPL, 0) UTILIZA_LIMITE_CREDITO_RPL");
        q.SQL().Add("  FROM KORVA_VEN.PARAMETROS P");
        q.SQL().Add(" WHERE P.CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA");
        q.Open();
        vUtilizaLimiteCreditoRpl = q.IsEmpty() ? rtl::Variant(0) : q.Fields(0).Value();
    } catch (const rtl::Exception&) {
        vUtilizaLimiteCreditoRpl = 0;
    }
    // 14.
    MontaVerificaItensSemLeitor();
    // 15. The items.
    Q_Item_Pedido->Close();
    Q_Item_Pedido->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
    Q_Item_Pedido->Open();
    const bool comItens = !Q_Item_Pedido->IsEmpty() && !modoFrete;
    CheckBox1->SetVisible(comItens);
    b_ImportaPesos->SetVisible(comItens);
    CheckBox1->SetChecked(false);
    CheckBox1Click(CheckBox1);
    // 16. Containers of the load's orders.
    Q_Container->Close();
    Q_Container->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
    Q_Container->Open();
    rtl::Variant pais = U_KORVA::RetornaConfiguracao("CODIGO_PAIS_EMPRESA");
    const bool paisExportacao = !pais.IsNullOrEmpty() && pais.AsString() == "5860";
    if (!Q_Container->IsEmpty() || paisExportacao) {
        Panel5->SetVisible(true);
        if (!Q_Container->IsEmpty()) {
            Q_Container->First();
            EditaRomaneio();
            Campo("NUMERO_CONTAINER").SetValue(Q_Container->FieldByName("NUMERO_CONTAINER").Value());
        }
    } else {
        Panel5->SetVisible(false);
    }
    // 17 and 18.
    const bool csn = ParametroNumero("UTILIZA_CONTROLE_CSN") == 1 && !modoFrete;
    TabSheet3->SetTabVisible(csn);
    lblCarregamento->SetVisible(csn);
    DBEdit12->SetVisible(csn);
    const bool selo = ParametroNumero("UTILIZA_SELO_FISCAL") == 1;
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{lblSeloFiscal, edtSeloFiscalNumero, edtSeloFiscalDigito,
                                                                  edtSeloFiscalSerie})
        c->SetVisible(selo);
    // The seal row sits below the crew: the panel keeps room for it only
    // while it shows, or its edits would be cut at the panel's foot.
    Panel1->Height = selo ? 190 : 168;
    // 19.
    atualizaCreditoCliente();
    DBEdit2Exit(DBEdit2);
    // 20 and 21. The warehouse shipment.
    const std::string local = Campo("LOCAL_EXPEDICAO").AsString();
    TabExpedicaoArmazem->SetTabVisible(local == "A" || local == "M");
    if (TabExpedicaoArmazem->TabVisible()) pgcExpedicaoArmazem->SetActivePage(TabPedidosArmazem);
    estadoArquivoImportado();
    // 22.
    if (F_Faturamento && F_Faturamento->Q_Parametros->Active() && !F_Faturamento->Q_Parametros->IsEmpty() &&
        F_Faturamento->Q_Parametros->FieldByName("SOLICITA_PLACA_EXPEDICAO").AsFloat() == 1 && !semPesagem) {
        for (vcl::TWinControl* c : std::initializer_list<vcl::TWinControl*>{DBEdit13, DBEdit1}) {
            c->SetEnabled(false);
            c->Color = vcl::clMenu;
        }
        btn_pesagem->SetEnabled(false);
        cmbUF->SetEnabled(false);
    }
    // 23. Who may type hooks and pallets.
    usuario = U_KORVA::RetornaUsuario();
    Q_PermissaoFuncionario->Close();
    Q_PermissaoFuncionario->ParamByName("usuario").SetAsString(usuario);
    Q_PermissaoFuncionario->Open();
    auto permite = [this](const char* c) {
        return !Q_PermissaoFuncionario->IsEmpty() && Q_PermissaoFuncionario->FieldByName(c).AsFloat() != 0;
    };
    DBEdit14->SetEnabled(permite("PERMITE_INF_QTDE_GANCHOS_ROMAN"));
    DBEdit14->Color = DBEdit14->Enabled() ? vcl::clWindow : vcl::clBtnFace;
    DBEdit5->SetEnabled(permite("PERMITE_INF_QTDE_PALLET_ROMAN"));
    DBEdit5->Color = DBEdit5->Enabled() ? vcl::clWindow : vcl::clBtnFace;
    // 24.
    Q_UF->Close();
    Q_UF->Open();
    grdFamiliaGrupoDBTableView1QUANTIDADE_PESO_BRUTO->Options.Editing =
        !Q_Item_Pedido->IsEmpty() && Q_Item_Pedido->FieldByName("inf_peso_bruto_fecha_romaneio").AsFloat() != 0;
    // 25. The withholding of the freight ICMS: manual freight paid by the
    // issuer with interstate orders, where the company withholds.
    vReterICMSFrete = ParametroNumero("calcula_frete_automatico") == 0 && Q_PedidoFrete->Active() &&
                      !Q_PedidoFrete->IsEmpty() &&
                      billing_detail::Numero(Q_PedidoFrete->FieldByName("POSSUI_PEDIDO_INTERESTADUAL")) >= 1 &&
                      ParametroNumero("retencao_icms_frete") == 1 && Campo("FRETE").AsString() == "E";
    for (vcl::TcxGridDBColumn* c : {cxGrid1DBTableView1FRETE_BASE_ICMS_RETENCAO, cxGrid1DBTableView1FRETE_ALIQUOTA_ICMS_RETENCAO,
                                    cxGrid1DBTableView1FRETE_VALOR_ICMS_RETENCAO, cxGrid1DBTableView1FRETE_CFOP_RETENCAO})
        if (c) c->Visible = vReterICMSFrete;
    // 26.
    delete cPedidoFrete;
    cPedidoFrete = new TPedidoFrete;
    grdFamiliaGrupoDBTableView1NUMERO_LOTE_PRODUTO->Visible = ParametroNumero("inf_numero_lote_produto") == 1;
    // 27. The modalities of the company's NF-e layout.
    Q_ModalidadePadrao->Close();
    Q_ModalidadePadrao->ParamByName("versao_xml_nfe").SetAsString(ParametroTexto("versao_xml_nfe"));
    Q_ModalidadePadrao->Open();
    if (Campo("CODIGO_MODALIDADE_FRETE").IsNull() && !Q_ModalidadePadrao->IsEmpty()) {
        Q_ModalidadePadrao->First();
        EditaRomaneio();
        Campo("CODIGO_MODALIDADE_FRETE").SetValue(Q_ModalidadePadrao->FieldByName("CODIGO_MODALIDADE_FRETE").Value());
    }
    // 28. The items-without-reader page.
    TabPedidoSemLeitor->SetTabVisible(false);
    TabPedidoSemLeitorHolvar->SetTabVisible(false);
    vcl::TTabSheet* paginaItens = nullptr;
    {
        db::TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("SELECT /*PRG#4407*/ COUNT(*) FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO IP");
        q.SQL().Add(" WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
        q.SQL().Add("   AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND IP.MODO_EMBARQUE = 'B'");
        q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
        q.Open();
        if (q.Fields(0).AsFloat() > 0) {
            paginaItens = vRamoAtividade == "OUTR" ? TabPedidoSemLeitorHolvar : TabPedidoSemLeitor;
            paginaItens->SetTabVisible(true);
            if (paginaItens == TabPedidoSemLeitorHolvar) {
                reabreItensSemLeitorHolvar();
                Q_TotalItensHolvar->Close();
                Q_TotalItensHolvar->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
                Q_TotalItensHolvar->Open();
            }
            gbSituacaoCliente->SetVisible(!modoFrete);
        }
    }
    // 29. The cargo manifest's data.
    if (tbsTransporte->TabVisible()) {
        if (!Q_TipoCarga->Active()) Q_TipoCarga->Open();
        if (!billing_detail::Vazio(Campo("CODIGO_PRODUTO"))) {
            const double produto = rtl::StrToFloatDef(rtl::Trim(Campo("CODIGO_PRODUTO").AsString()), 0);
            lblNCM->SetCaption(retornaNCMProduto(produto));
            lblGTIN->SetCaption(retornaGTINProduto(produto, F_Faturamento ? F_Faturamento->empresa : empresa));
        }
        carregaProdutoPredominante();
        PageControl1->SetActivePage(tbsTransporte);
    }
    // 30.
    configuraRemessaFormacaoLote();
    if (paginaItens) PageControl1->SetActivePage(paginaItens);
    habilitaControlesDadosGerais();
    DBEdit2Exit(DBEdit2);
    if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
    if (paginaItens) PageControl1->SetActivePage(paginaItens);
    // 31.
    btnEncerrar->SetEnabled(Campo("DATA_FATURAMENTO").IsNull());
    atualizaEstadoEncerramento(Campo("NUMERO_LACRE").AsString());
    // 32.
    {
        bool editavel = btnEncerrar->Caption() != "&Reabrir Romaneio";
        if (!Q_Item_Pedido->IsEmpty() && Q_Item_Pedido->FieldByName("venda_exportacao_indireta").AsFloat() == 1) {
            rtl::Variant exportado = U_KORVA::RetornaCampo("KORVA_VEN.ITEM_PEDIDO_EXPORTACAO", "SEQUENCIAL_ITEM_PEDIDO",
                                                           "SEQUENCIAL_ITEM_PEDIDO", "",
                                                           Q_Item_Pedido->FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value());
            if (!exportado.IsNullOrEmpty()) editavel = false;
        }
        EditabilidadeItens(editavel);
    }
    // 33.
    btnControlePallet->SetVisible(Campo("ATIVAR_CONTROLE_PALLET").AsFloat() == 1);
    // 34. The remittance on behalf of a buyer.
    {
        db::TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("SELECT /*PRG#4407*/ COUNT(*) FROM KORVA_VEN.PEDIDO P, KORVA_VEN.CATEGORIA_PEDIDO C");
        q.SQL().Add(" WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND P.SITUACAO NOT IN ('C', 'R')");
        q.SQL().Add("   AND C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO");
        q.SQL().Add("   AND NVL(C.EXIGIR_CHAVE_ADIQUIRENTE_ROMAN, 0) = 1");
        q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
        q.Open();
        tabRemessaContaOrdem->SetTabVisible(q.Fields(0).AsFloat() > 0);
    }
    if (tabRemessaContaOrdem->TabVisible() && Campo("DATA_FECHAMENTO_REMESSA").IsNull()) InsereNotasAdquirente();
    Q_NotaVendaAdquirente->Close();
    Q_NotaVendaAdquirente->Open();
    configuraRemessaContaOrdem();
    // The inner page control shows when one of its pages does.
    bool algumaPagina = false;
    for (int i = 0; i < PageControl1->PageCount(); ++i) algumaPagina = algumaPagina || PageControl1->Pages(i)->TabVisible();
    PageControl1->SetVisible(algumaPagina);
    (void)r;
}

// The rows of the buyers' invoices of the orders that ask for one, each
// once per load; written at once, outside the load's save.
void TF_Faturamento_Detalhe_Romaneio::InsereNotasAdquirente() {
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    for (const char* l : {
             "BEGIN",
             "  FOR R IN (SELECT P.SEQUENCIAL_PEDIDO",
             "              FROM KORVA_VEN.PEDIDO P, KORVA_VEN.CATEGORIA_PEDIDO C",
             "             WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
             "               AND P.SITUACAO NOT IN ('C', 'R')",
             "               AND C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO",
             "               AND NVL(C.EXIGIR_CHAVE_ADIQUIRENTE_ROMAN, 0) = 1",
             "               and not exists (select 1 from korva_ven.nota_venda_adquirente n",
             "                                where n.sequencial_romaneio = p.sequencial_romaneio",
             "                                  and n.sequencial_pedido = p.sequencial_pedido)",
             "             ORDER BY P.SEQUENCIAL_PEDIDO) LOOP",
             "    INSERT INTO KORVA_VEN.NOTA_VENDA_ADQUIRENTE (ID_NOTA_VENDA_ADQUIRENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO)",
             "    VALUES (korva_ven.sq_nota_venda_adquirente.nextval, :SEQUENCIAL_ROMANEIO, R.SEQUENCIAL_PEDIDO);",
             "  END LOOP;",
             "END;",
         })
        q.SQL().Add(l);
    q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Campo("SEQUENCIAL_ROMANEIO").AsFloat());
    q.ExecSQL();
}

void TF_Faturamento_Detalhe_Romaneio::atualizaEstadoEncerramento(const std::string& Lacre) {
    const bool fechado = !rtl::Trim(Lacre).empty();
    for (vcl::TWinControl* c : std::initializer_list<vcl::TWinControl*>{
             Panel1, TabSheet2, TabFreteAutomatico, TabSheet3, TabExpedicaoArmazem, TabPedidosArmazem,
             TabInconsistencias, tabRemessaFormacaoLote, pnlValoresFrete})
        U_KORVA::HabilitaControlesMarcados(c, !fechado, 99);
    btnEncerrar->SetCaption(fechado ? "&Reabrir Romaneio" : "&Fechar Romaneio");
    // Reopening the load gives "Fechar Frete" back only where the freight
    // rules let this user close freights.
    b_FecharFrete->SetEnabled(!fechado && !fecharFreteBloqueado());
    btnControlePallet->SetEnabled(!fechado);
}

// ---- saving and closing ---------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::B_GravaClick(rtl::TObject* Sender) {
    // 1. The trip monitoring needs the carrier and the driver.
    if (ParametroTexto("layout_integracao") == "T" && !rtl::Trim(Campo("POLYLINE_ROTEIRIZADOR").AsString()).empty()) {
        if (rtl::Trim(DBEdit2->Text()).empty()) {
            vcl::MessageDlg("Atenção! É Necessário selecionar a Transportadora para a utilização do Monitoramento de "
                            "Viagens Trafegus!",
                            vcl::mtWarning, {vcl::mbOK}, 0);
            rtl::Abort();
        }
        if (rtl::Trim(DBEdit8->Text()).empty()) {
            vcl::MessageDlg("Atenção! É Necessário selecionar o Motorista para a utilização do Monitoramento de "
                            "Viagens Trafegus!",
                            vcl::mtWarning, {vcl::mbOK}, 0);
            rtl::Abort();
        }
    }
    // 2. A freight by the issuer needs the whole crew, by the modality the
    // load had when the screen was shown.
    const char modalidade = std::to_string(vCodigoModalidadeFrete)[0];
    if (ParametroNumero("VALIDAR_TIPO_FRETE_ROMANEIO") == 1 && (modalidade == '0' || modalidade == '3')) {
        auto vazio = [this](const char* c) {
            const db::TField& f = Campo(c);
            return f.IsNull() || rtl::Trim(f.AsString()).empty() || f.AsFloat() == 0;
        };
        if (vazio("CODIGO_MOTORISTA") || vazio("CODIGO_VEICULO") || vazio("SEQUENCIAL_TRANSPORTADORA")) {
            vcl::Application->MessageBox("Atenção!\rO Frete deste Romaneio está configurado como \"Emitente \"\r"
                                         "Neste caso, os campos, Motorista, Veículo e Transportadora são Obrigatórios. "
                                         "Verifique!",
                                         "Atenção", vcl::MB_OK | vcl::MB_ICONEXCLAMATION);
            rtl::Abort();
        }
    }
    // 3.
    if (F_Faturamento) F_Faturamento->grava_romaneio = true;
    // 4. Certificates: an empty row goes, a pending one is written.
    if (Q_Certificado->Active()) {
        if (!Q_Certificado->IsEmpty() && rtl::Trim(Q_Certificado->FieldByName("CERTIFICADO_SANITARIO_NACIONAL").AsString()).empty()) {
            if (Q_Certificado->State() == db::dsInsert)
                Q_Certificado->Cancel();
            else
                Q_Certificado->Delete();
        }
        if (Q_Certificado->State() == db::dsEdit || Q_Certificado->State() == db::dsInsert) Q_Certificado->Post();
    }
    // 5. Pending rows of the visible pages.
    auto posta = [](db::TDataSet* ds) {
        if (ds && ds->Active() && (ds->State() == db::dsEdit || ds->State() == db::dsInsert)) ds->Post();
    };
    if (TabPedidoSemLeitor->TabVisible()) posta(Q_Item_Pedido);
    if (TabPedidoSemLeitorHolvar->TabVisible()) posta(Q_ItensSemLeitorHolvar);
    if (tabRemessaContaOrdem->TabVisible()) posta(Q_NotaVendaAdquirente);
    regravaItensSemLeitorHolvar();
    // 6. The base's save, which closes the screen.
    TF_DetailGrid2::B_GravaClick(Sender);
}

namespace {

// The columns the load's save writes: the fields its update statement takes
// as new values. Empty without such a statement, and then every field counts.
std::vector<std::string> ColunasGravadas(db::TDataSet* ds) {
    std::vector<std::string> colunas;
    auto* upd = dynamic_cast<db::TUpdateSQL*>(ds->UpdateObject());
    if (!upd) return colunas;
    db::TParams& p = upd->Query(db::ukModify).Params();
    for (int i = 0; i < p.Count(); ++i)
        if (!rtl::StartsText("OLD_", p[i].Name)) colunas.push_back(p[i].Name);
    return colunas;
}

}  // namespace

void TF_Faturamento_Detalhe_Romaneio::FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action) {
    // The workspace's tick of the list sits in the same cache as the load's
    // data, and the freight shown is put into the record on show; neither is
    // written by the save. A load whose saved columns are as read closes
    // without the question.
    const bool inalterado = MainTable && MainTable->State() == db::dsEdit &&
                            !U_KORVA::RegistroAlterado(MainTable, ColunasGravadas(MainTable));
    if (!inalterado) TF_DetailGrid2::FormClose(Sender, Action);
    if (Action == vcl::caNone) return;
    for (db::TDataSet* ds : {static_cast<db::TDataSet*>(Q_Item_Pedido), static_cast<db::TDataSet*>(Q_PedidoFrete)})
        if (ds && ds->Active() && (ds->State() == db::dsEdit || ds->State() == db::dsInsert)) ds->Post();
    delete cPedidoFrete;
    cPedidoFrete = nullptr;
    MascaraPlacas("");
}

void TF_Faturamento_Detalhe_Romaneio::FormKeyPress(rtl::TObject* Sender, char32_t& Key) {
    TF_DetailGrid2::FormKeyPress(Sender, Key);
}

void TF_Faturamento_Detalhe_Romaneio::PageControl1Change(rtl::TObject*) {
    // The transport page opens on its first page with fresh cargo types.
    if (PageControl1->ActivePage() == tbsTransporte) {
        pgcTransporte->SetActivePage(tbsProdutoPredominante);
        Q_TipoCarga->Close();
        Q_TipoCarga->Open();
        return;
    }
    if (PageControl1->ActivePage() != tabRemessaContaOrdem || !tabRemessaContaOrdem->TabVisible()) return;
    if (Campo("DATA_FECHAMENTO_REMESSA").IsNull()) InsereNotasAdquirente();
    Q_NotaVendaAdquirente->Close();
    Q_NotaVendaAdquirente->Open();
    configuraRemessaContaOrdem();
    if (grdNotaVendaAdquirente->CanFocus()) grdNotaVendaAdquirente->SetFocus();
    view_NotaVendaAdquirente->SetFocusedColumn(view_NotaVendaAdquirenteCHAVE);
}

// ---- the screen's own queries ----------------------------------------------------------------

namespace {

db::TQuery* ConsultaDetalhe(rtl::TComponent* dono, const char* nome, std::initializer_list<const char*> linhas) {
    auto* q = Make<db::TQuery>(dono, nome).Get();
    q->SetDatabaseName("Data_Base");
    for (const char* l : linhas) q->SQL().Add(l);
    return q;
}

db::TDataSource* FonteDetalhe(rtl::TComponent* dono, const char* nome, db::TDataSet* ds) {
    auto* s = Make<db::TDataSource>(dono, nome).Get();
    s->SetDataSet(ds);
    return s;
}

}  // namespace

void TF_Faturamento_Detalhe_Romaneio::CriaConsultas() {
    Q_Parametros = ConsultaDetalhe(this, "Q_Parametros", {
        "SELECT /*PRG#4407*/ NVL(P.IMPORTA_PESOS_PEDIDO, 0) importa_pesos_pedido,",
        "       NVL(P.FECHAMENTO_FRETE_FATURAMENTO, 0) fechamento_frete_faturamento,",
        "       NVL(P.CALCULA_FRETE_AUTOMATICO, 0) calcula_frete_automatico,",
        "       NVL(P.VALIDAR_TIPO_FRETE_ROMANEIO, 0) validar_tipo_frete_romaneio,",
        "       NVL(P.UTILIZA_CONTROLE_CSN, 0) utiliza_controle_csn,",
        "       PA.CODIGO_PAIS codigo_pais,",
        "       NVL(P.UTILIZA_SELO_FISCAL, 0) UTILIZA_SELO_FISCAL,",
        "       NVL(P.DESABILITAR_PESAGEM_BALANCAO, 0) desabilitar_pesagem_balancao,",
        "       NVL(P.RETENCAO_ICMS_FRETE, 0) retencao_icms_frete,",
        "       P.RETENCAO_ICMS_FRETE_ALIQUOTA retencao_icms_frete_aliquota,",
        "       P.RETENCAO_ICMS_FRETE_CFOP retencao_icms_frete_cfop,",
        "       NVL(P.INF_NUMERO_LOTE_PRODUTO, 0) inf_numero_lote_produto,",
        "       NVL(P.VERSAO_XML_NFE, '3.10') versao_xml_nfe,",
        "       NVL(P.ATIVAR_INTEGRACAO_MULTI_CTE, 0) ativar_integracao_multi_cte,",
        "       P.LAYOUT_INTEGRACAO layout_integracao,",
        "       NVL(P.VALIDAR_FRETE_PREV_REALIZADO, 0) validar_frete_prev_realizado,",
        "       CASE WHEN NVL(P.FRETE_ROMANEIO_MESTRE, 0) = 1",
        "             AND korva_ven.pkg_romaneio.romaneio_frete@master(:p_sequencial_romaneio) = 1",
        "            THEN 1 ELSE 0 END frete_romaneio_mestre",
        "  FROM KORVA_FIS.EMPRESA E, KORVA_VEN.PARAMETROS P, KORVA_FIS.PAIS PA",
        " WHERE E.CODIGO_EMPRESA = :codigo_empresa",
        "   AND P.CODIGO_EMPRESA (+) = E.CODIGO_EMPRESA",
        "   AND PA.ID_PAIS (+) = E.ID_PAIS",
    });
    Q_ParametrosExportacao = ConsultaDetalhe(this, "Q_ParametrosExportacao", {
        "SELECT /*PRG#4407*/ mascara_certificado_sanitario, mascara_numero_container",
        "  FROM KORVA_VEN.PARAMETRO_EXPORTACAO",
        " WHERE codigo_empresa = :codigo_empresa",
    });
    Q_Funcionario = ConsultaDetalhe(this, "Q_Funcionario", {
        "SELECT /*PRG#4407*/ NVL(permite_fechamento_frete_venda, 0) permite_fechamento_frete_venda",
        "  FROM KORVA_RH.FUNCIONARIO",
        " WHERE username = user",
    });
    Q_Pesagem = ConsultaDetalhe(this, "Q_Pesagem", {
        "SELECT /*PRG#4407*/ PS.ID_PESAGEM, PS.PESO_LIQUIDO",
        "  FROM KORVA_PEC.PESAGEM PS",
        " WHERE PS.ID_PESAGEM = (SELECT MAX(X.ID_PESAGEM) FROM KORVA_PEC.PESAGEM X",
        "                         WHERE REPLACE(REPLACE(X.PLACA, '-', ''), ' ', '') = REPLACE(REPLACE(:PLACA, '-', ''), ' ', '')",
        "                           AND X.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        "                           AND X.PESO_BRUTO > 0",
        "                           AND TRUNC(X.DATA_PESO_BRUTO) BETWEEN :DATA_SAIDA - 1 AND :DATA_SAIDA)",
    });
    Q_Pesagem->ParamByName("DATA_SAIDA").DataType = db::ftDateTime;
    Q_Pesagem->AfterOpen = [](db::TDataSet& ds) { billing_detail::Formato(ds, {"PESO_LIQUIDO"}, "#,###,###,##0.00"); };
    DS_Pesagem = FonteDetalhe(this, "DS_Pesagem", Q_Pesagem);
    Q_Container = ConsultaDetalhe(this, "Q_Container", {
        "SELECT /*PRG#4407*/ C.NUMERO_CONTAINER",
        "  FROM KORVA_VEN.CONTAINER C, KORVA_VEN.PEDIDO P",
        " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        "   AND C.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
        " ORDER BY C.ID_CONTAINER",
    });
    Q_Romaneio = ConsultaDetalhe(this, "Q_Romaneio", {
        "SELECT /*PRG#4407*/ R.ARQUIVO_IMPORTADO FROM KORVA_VEN.ROMANEIO R",
        " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
    });
    Q_Inconsistencias = ConsultaDetalhe(this, "Q_Inconsistencias", {
        "SELECT /*PRG#4407*/ D.* FROM KORVA_VEN.ROMANEIO_DIVERGENCIA D",
        " WHERE D.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ORDER BY D.ID_ROMANEIO_DIVERGENCIA",
    });
    DS_Inconsistencias = FonteDetalhe(this, "DS_Inconsistencias", Q_Inconsistencias);
    Q_InconsistenciasObrigatorias = ConsultaDetalhe(this, "Q_InconsistenciasObrigatorias", {
        "SELECT /*PRG#4407*/ D.* FROM KORVA_VEN.ROMANEIO_DIVERGENCIA D",
        " WHERE D.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND D.TIPO = 'O' ORDER BY D.ID_ROMANEIO_DIVERGENCIA",
    });
    Q_PermissaoFuncionario = ConsultaDetalhe(this, "Q_PermissaoFuncionario", {
        "SELECT /*PRG#4407*/ NVL(t.PERMITE_INF_QTDE_GANCHOS_ROMAN, 0) PERMITE_INF_QTDE_GANCHOS_ROMAN,",
        "       NVL(t.PERMITE_INF_QTDE_PALLET_ROMAN, 0) PERMITE_INF_QTDE_PALLET_ROMAN",
        "  FROM KORVA_RH.FUNCIONARIO t",
        " WHERE trim(t.username) =  trim(:usuario)",
    });
    Q_UF = ConsultaDetalhe(this, "Q_UF", {
        "SELECT /*PRG#4407*/ ' ' UF FROM DUAL",
        "UNION ALL",
        "SELECT * FROM (SELECT UF FROM KORVA_MAT.ESTADO WHERE UF <> '.' ORDER BY UF)",
    });
    DS_UF = FonteDetalhe(this, "DS_UF", Q_UF);
    // Layouts up to 3.x offer the modalities of that time only.
    Q_ModalidadePadrao = ConsultaDetalhe(this, "Q_ModalidadePadrao", {
        "SELECT /*PRG#4407*/ M.CODIGO_MODALIDADE_FRETE,",
        "       M.CODIGO_MODALIDADE_FRETE || ' - ' || SUBSTR(M.DESCRICAO, 1, 120) DESCRICAO",
        "  FROM KORVA_FIS.MODALIDADE_FRETE_NFE M",
        " WHERE (TO_NUMBER(SUBSTR(NVL(:versao_xml_nfe, '3.10'), 1, 1)) > 3",
        "        OR M.CODIGO_MODALIDADE_FRETE IN (0, 1, 2, 3, 4, 9))",
        " ORDER BY M.CODIGO_MODALIDADE_FRETE",
    });
    DS_ModalidadePadrao = FonteDetalhe(this, "DS_ModalidadePadrao", Q_ModalidadePadrao);
    Q_TIpoOperacaoTransportadora = ConsultaDetalhe(this, "Q_TIpoOperacaoTransportadora", {
        "SELECT /*PRG#4407*/ ID_TIPO_OPERACAO_TRANSP, CODIGO_INTEGRACAO_MULTICTE || ' - ' || DESCRICAO DESCRICAO",
        "  FROM KORVA_VEN.TIPO_OPERACAO_TRANSP",
        " ORDER BY ID_TIPO_OPERACAO_TRANSP",
    });
    DS_TIpoOperacaoTransportadora = FonteDetalhe(this, "DS_TIpoOperacaoTransportadora", Q_TIpoOperacaoTransportadora);
    Q_TipoCarga = ConsultaDetalhe(this, "Q_TipoCarga", {"SELECT * FROM KORVA_FIS.V_TIPO_CARGA"});
    DS_TipoCarga = FonteDetalhe(this, "DS_TipoCarga", Q_TipoCarga);
}
