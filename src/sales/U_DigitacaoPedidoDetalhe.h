#pragma once
// The order detail: the edit screen of one sales order on the order list's
// header row (customer, representative, team, section, terms, delivery,
// freight, export, remittance, distribution, commissions, credit and the
// registry situation of the customer), its items and its screen state.
// Topic sources: _Abertura (show), _Edicao (editing cycle and locks),
// _CamposCabecalho (header fields), _Padroes (defaults, freight, checks),
// _Situacao (status and screen state).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "foundation/C_DetailGrid5.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"
#include "vcl/Keys.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
class TStoredProc;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TCheckBox;
class TDBCheckBox;
class TDBDateEdit;
class TDBEdit;
class TDBLookupComboBox;
class TDBMemo;
class TDBText;
class TGroupBox;
class TLabel;
class TMenuItem;
class TPageControl;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class TTabSheet;
class TcxButton;
class TCanvas;
class TcxCustomGridTableView;
struct TcxGridTableDataCellViewInfo;
class TcxDBImage;
class TcxGrid;
class TcxGridDBBandedTableView;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TcxGridLevel;
class TcxHintStyleController;
}  // namespace vcl

class TF_DigitacaoPedido;
class TF_DigitacaoPedidoDetalhe;
namespace U_DigitacaoPedido {
class TDetalhe;
}

namespace U_DigitacaoPedidoDetalhe {

// The currency index of the order's price table (companies of country
// 5860), passed to the item query; 0 elsewhere.
extern double vIndiceMoedaPedido;

// The order list's opener of this screen (new and altered orders).
std::unique_ptr<U_DigitacaoPedido::TDetalhe> CriaDetalhe(TF_DigitacaoPedido& Owner);

// The screens this one opens that live in other units fill these hooks;
// while a hook is empty its button does nothing past its own checks.
// The release reason: true with the typed reason when confirmed.
using TMotivoSintegra = bool (*)(TF_DigitacaoPedidoDetalhe& Owner, std::string& Motivo);
extern TMotivoSintegra MotivoSintegra;
// A dialog shown modally over the order (cut list, cut of the focused item,
// credit request, payment history, price release).
using TDialogoPedido = void (*)(TF_DigitacaoPedidoDetalhe& Owner);
extern TDialogoPedido ListaCortesProdutos;
extern TDialogoPedido CortarProdutoPedido;
extern TDialogoPedido SolicitaCredito;
extern TDialogoPedido HistoricoTransacaoPagamento;
// The price release holder screen: created with the order screen, freed
// with it; Libera runs the release for the focused item.
using TLiberacaoPreco = void (*)(TF_DigitacaoPedidoDetalhe& Owner);
extern TLiberacaoPreco CriaLiberacaoPreco;
extern TLiberacaoPreco LiberaPrecoVenda;
extern TLiberacaoPreco DestroiLiberacaoPreco;

}  // namespace U_DigitacaoPedidoDetalhe

class TF_DigitacaoPedidoDetalhe : public TF_DetailGrid5 {
    VCL_CLASS(TF_DigitacaoPedidoDetalhe, TF_DetailGrid5)
public:
    // Customer, header lookups, representative, credit panel
    // (topic sources _Cliente, _CategoriaTabelaCondicao, _Representante,
    // _PainelCredito; their published handlers are declared below).
    vcl::TcxDBImage* imgFoto = nullptr;  // the outside credit analysis's logo
    // The handlers of these topics bound to their controls and datasets.
    void LigaEventosCliente();
    // Q_Cliente reopened for the order's customer entity, whose code, name
    // and state go into the order.
    void ReabreCliente();
    // The delivery place of the order's customer, as the opening shows it.
    void AbreLocalEntrega();
    // A header value written only when it differs (the row put into edit
    // first), so that an unchanged value leaves the row unchanged.
    void DefineCampo(const char* Campo, const rtl::Variant& Valor);
    // A new order whose nine header flags are set.
    bool CabecalhoCompleto() const;
    // The automatic first item of a new order whose header became complete,
    // at the end of the term exits (with the re-billing item buttons for the
    // origin "BO"); true when the item was opened.
    bool PrimeiroItemAutomatico();
    // The focus after the customer's exit left a header flag unset.
    void FocaCabecalhoIncompleto();
    // The categories of the order's filter mode: for the lookup (the
    // company's active categories), or with the link counts for the
    // customer's default and, with Codigo, the one category's validation.
    std::string SqlCategoriasPedido(bool Pesquisa, double Codigo);
    // The species copied with its description, type and minimum-instalment
    // text; false when the species does not exist.
    bool CopiaEspecieCobranca(double IdEspecie);
    // Refuses the customer whose entity or customer address cannot be
    // invoiced (postal code, its town, the town's IBGE code).
    void ValidaEnderecoCliente();
    // The representative's sales regions into key list 2 (0 when none).
    void RegioesRepresentanteClausulaIn(bool Distintas);

    explicit TF_DigitacaoPedidoDetalhe(rtl::TComponent* AOwner);

    // ---- toolbar ------------------------------------------------------------------
    vcl::TSpeedButton* B_FecharPedido = nullptr;

    // ---- header -------------------------------------------------------------------
    vcl::TPanel* Panel_Abaixo_DbEdits = nullptr;
    vcl::TPanel* Panel7 = nullptr;
    vcl::TDBText* DBTextNumeroPedido = nullptr;
    vcl::TDBText* txtSituacaoPedido = nullptr;
    vcl::TPanel* Panel_Agente_Cliente = nullptr;
    vcl::TDBText* DBTextEmpresa = nullptr;
    vcl::TDBText* DBTextData = nullptr;
    vcl::TDBText* DBTextRegiaoVenda = nullptr;
    vcl::TDBText* DBTextCriacao = nullptr;
    vcl::TPanel* Panel_AgenteCliente = nullptr;
    vcl::TDBEdit* DBEdit4 = nullptr;  // customer entity code
    vcl::TSpeedButton* B_Cliente = nullptr;
    vcl::TDBText* DBTextNomeCliente = nullptr;
    vcl::TDBEdit* DBEdit1 = nullptr;  // representative entity code
    vcl::TSpeedButton* b_representante = nullptr;
    vcl::TDBText* DBTextNomeRepresentante = nullptr;
    vcl::TPanel* Panel_EquipeVenda = nullptr;
    vcl::TDBEdit* dbEquipeVenda = nullptr;
    vcl::TSpeedButton* b_EquipeVenda = nullptr;
    vcl::TDBText* DBTextEquipeVenda = nullptr;
    vcl::TPanel* Panel_Secao = nullptr;
    vcl::TDBEdit* DBEdit9 = nullptr;  // commercial section
    vcl::TSpeedButton* b_secao = nullptr;
    vcl::TDBText* DBTextSecao = nullptr;
    vcl::TPanel* Panel_Categoria_Tabela_Condi_Esp = nullptr;
    vcl::TPanel* Panel4 = nullptr;
    vcl::TDBEdit* DBEdit3 = nullptr;  // category
    vcl::TSpeedButton* B_Categoria = nullptr;
    vcl::TDBEdit* DBEdit5 = nullptr;  // price table
    vcl::TSpeedButton* B_TabelaPreco = nullptr;
    vcl::TDBEdit* DBEdit6 = nullptr;  // payment condition
    vcl::TSpeedButton* B_CondicaoPagamento = nullptr;
    vcl::TDBEdit* DBEdit11 = nullptr;  // payment species
    vcl::TSpeedButton* B_EspeciePagamento = nullptr;
    vcl::TPanel* pnlNotaDevolucao = nullptr;
    vcl::TDBEdit* DBNotaDevolucao = nullptr;
    vcl::TSpeedButton* b_nota_dev = nullptr;
    vcl::TDBText* DBTextNotaDevolucao = nullptr;
    vcl::TPanel* pnlDataEntrega = nullptr;
    vcl::TCheckBox* CheckBox1 = nullptr;  // "Data Entrega"
    vcl::TDBDateEdit* DedureDBDateTimeEdit1 = nullptr;

    // ---- customer situation and registry check -----------------------------------------
    vcl::TGroupBox* gbSituacaoCliente = nullptr;
    vcl::TLabel* Label20 = nullptr;
    vcl::TDBText* dbSaldoC = nullptr;
    vcl::TDBText* dbSaldoR = nullptr;
    vcl::TSpeedButton* btnAtualizaLimiteCredito = nullptr;
    vcl::TPanel* pnlVencimentos = nullptr;
    vcl::TcxButton* B_SolicitaCredito = nullptr;
    vcl::TDBText* DBTextMinimoParcela = nullptr;
    vcl::TPanel* pnlSituacaoPagamento = nullptr;
    vcl::TDBText* DBTextSituacaoPagamento = nullptr;
    vcl::TSpeedButton* btnSituacaoPagamento = nullptr;
    vcl::TPanel* pnlLogoAnaliseCredito = nullptr;
    vcl::TDBMemo* dbObsAtualizacaoLimiteCredito = nullptr;
    vcl::TGroupBox* gbConsultaSefaz = nullptr;
    vcl::TLabel* txtSituacaoConsultaSefaz = nullptr;
    vcl::TcxButton* btnHabilitaPedido = nullptr;

    // ---- tabs ---------------------------------------------------------------------------
    vcl::TPageControl* PageControl1 = nullptr;
    vcl::TTabSheet* Tab_Produto = nullptr;
    vcl::TTabSheet* TabSheet1 = nullptr;  // "&Descontos"
    vcl::TTabSheet* Tab_LocalEntrega = nullptr;
    vcl::TTabSheet* TabFretes = nullptr;
    vcl::TTabSheet* Tab_Exp = nullptr;
    vcl::TTabSheet* tabRemessaContaOrdem = nullptr;
    vcl::TTabSheet* tabDistribuicaoRede = nullptr;
    vcl::TTabSheet* tabComissao = nullptr;

    // products
    vcl::TDBDateEdit* DBDataEmbarque = nullptr;
    vcl::TGroupBox* gbQtdeNegociadaMixProduto = nullptr;
    vcl::TDBEdit* edtQuantidadePrevista = nullptr;
    vcl::TDBText* DBTextRestante = nullptr;
    vcl::TcxButton* btnCalcular = nullptr;
    vcl::TCheckBox* ckbDistribuicaoRede = nullptr;
    vcl::TcxGrid* cxGridItens = nullptr;
    vcl::TcxGridDBTableView* cxGridItensDBTV = nullptr;
    vcl::TcxGridLevel* cxGridItensLevel = nullptr;
    vcl::TcxGridDBColumn* cxGridItensDBTVNUMERO_TABELA = nullptr;
    vcl::TcxGridDBColumn* cxGridItensDBTVDESCRICAO_TABELA = nullptr;
    vcl::TcxGridDBColumn* cxGridItensDBTVUNIDADES_VENDIDAS = nullptr;
    vcl::TcxGridDBColumn* cxGridItensDBTVPRECO_MINIMO = nullptr;
    vcl::TcxGridDBColumn* cxGridItensDBTVQUANTIDADE_EXPEDIDO = nullptr;
    vcl::TSpeedButton* B_Adiciona = nullptr;
    vcl::TSpeedButton* B_Altera = nullptr;
    vcl::TSpeedButton* B_Exclui = nullptr;
    vcl::TSpeedButton* btnListaCortesProdutos = nullptr;
    vcl::TSpeedButton* btnCortarProdutoPedido = nullptr;
    vcl::TSpeedButton* btnLiberarPrecoVenda = nullptr;
    vcl::TGroupBox* gbAdicionaItensBO = nullptr;
    vcl::TSpeedButton* b_Composicao = nullptr;
    vcl::TSpeedButton* B_AdicionaItens = nullptr;
    vcl::TPanel* pnlMensagemGrid = nullptr;
    vcl::TcxHintStyleController* cxHintStyleController = nullptr;  // the "Nº Itens" hint
    vcl::TPopupMenu* PopupMenu5 = nullptr;  // the items grid's menu, in this order:
    vcl::TMenuItem* Adiciona2 = nullptr;
    vcl::TMenuItem* Modifica2 = nullptr;
    vcl::TMenuItem* Exclui2 = nullptr;
    vcl::TMenuItem* N2 = nullptr;
    vcl::TMenuItem* ListadeCortesdeProdutos1 = nullptr;
    vcl::TMenuItem* CortarProduto1 = nullptr;
    vcl::TMenuItem* N3 = nullptr;
    vcl::TMenuItem* IncluirProdutoBoletim1 = nullptr;
    vcl::TMenuItem* IncluirProdutoComposicao1 = nullptr;

    // discounts
    vcl::TLabel* lblDescontoPromocional = nullptr;
    vcl::TDBEdit* DBDescontoPromocional = nullptr;
    vcl::TLabel* lblPercPromocional = nullptr;
    vcl::TLabel* lblDescontoEspecial = nullptr;
    vcl::TDBEdit* DBDescontoEspecial = nullptr;
    vcl::TLabel* lblPercEspecial = nullptr;
    vcl::TLabel* lblDescontoFinanceiro = nullptr;
    vcl::TDBEdit* DBDescontoFinanceiro = nullptr;
    vcl::TLabel* lblPercFinanceiro = nullptr;
    vcl::TLabel* lblSuframa = nullptr;

    // delivery
    vcl::TPanel* pnlOrdem = nullptr;
    vcl::TDBEdit* DBOrdemCarregamento = nullptr;
    vcl::TDBEdit* DBEdit12 = nullptr;  // customer order number
    vcl::TDBEdit* DBFilialCliente = nullptr;
    vcl::TPanel* pnlNumeroReservado = nullptr;
    vcl::TDBEdit* DBNumeroReservado = nullptr;
    vcl::TDBEdit* DBSerieReservado = nullptr;
    vcl::TPageControl* PgC_LocalEntrega = nullptr;
    vcl::TTabSheet* TbS_Local = nullptr;
    vcl::TTabSheet* TbS_HistoricoReentrega = nullptr;
    vcl::TDBText* DBEnderecoCliente = nullptr;
    vcl::TDBText* DBBairroCliente = nullptr;
    vcl::TDBText* DBCidadeCliente = nullptr;
    vcl::TDBText* DBCepCliente = nullptr;
    vcl::TDBText* DBUfCliente = nullptr;
    vcl::TDBLookupComboBox* DBLookupComboBox2 = nullptr;
    vcl::TSpeedButton* B_Local_Entrega = nullptr;
    vcl::TCheckBox* check_enderecoprincipal = nullptr;
    vcl::TCheckBox* check_outro = nullptr;
    vcl::TLabel* lb_bairro_local_entrega = nullptr;
    vcl::TLabel* lb_cidade_local_entrega = nullptr;
    vcl::TLabel* lb_cep_local_entrega = nullptr;
    vcl::TLabel* lb_uf_local_entrega = nullptr;
    vcl::TcxGrid* cxGridHistoricoReentrega = nullptr;
    vcl::TcxGridDBTableView* cxGridHistoricoReentregaDBTV = nullptr;
    vcl::TPanel* pnlDistribuirPedidoFilho = nullptr;
    vcl::TCheckBox* ckbDistribuirPedidoFilho = nullptr;

    // freight
    vcl::TLabel* lblValorFrete = nullptr;
    vcl::TDBEdit* edtValorFrete = nullptr;
    vcl::TDBLookupComboBox* dblkModalidadeFrete = nullptr;
    vcl::TDBCheckBox* chkCobrarFrete = nullptr;

    // export
    vcl::TDBEdit* DBEdit14 = nullptr;  // port
    vcl::TSpeedButton* b_porto = nullptr;
    vcl::TDBText* DBTextPorto = nullptr;

    // remittance on behalf of a third party
    vcl::TDBEdit* DBEdit15 = nullptr;  // remittance customer
    vcl::TSpeedButton* SpeedButton4 = nullptr;
    vcl::TDBText* DBTextClienteRemessa = nullptr;
    vcl::TPanel* tabRemessaContaOrdemPanelSituacaoSEFAZ = nullptr;
    vcl::TDBMemo* DBMemoRemessa = nullptr;

    // distribution and commission
    vcl::TcxButton* btnDestinos = nullptr;
    vcl::TcxButton* btnEntregas = nullptr;
    vcl::TcxGrid* cxGridDistribuicaoRede = nullptr;
    vcl::TcxGridDBBandedTableView* cxGridDistribuicaoRedeDBBTV = nullptr;
    vcl::TcxGrid* cxGridComissao = nullptr;
    vcl::TcxGridDBTableView* cxGridComissaoDBTV = nullptr;

    // observations
    vcl::TPanel* pnObervacao = nullptr;
    vcl::TGroupBox* gbObservacaoPedido = nullptr;
    vcl::TGroupBox* gbObservacaoCorpoNota = nullptr;
    vcl::TGroupBox* gbObservacaoExpedicao = nullptr;
    vcl::TGroupBox* gbObservacaoFaturamento = nullptr;
    vcl::TDBMemo* DBMemo5 = nullptr;  // OBSERVACAO_PEDIDO
    vcl::TDBMemo* DBMemo2 = nullptr;  // OBSERVACAO_CORPO_NOTA
    vcl::TDBMemo* DBMemo1 = nullptr;  // OBSERVACAO
    vcl::TDBMemo* DBMemo3 = nullptr;  // OBSERVACAO_NOTA

    // ---- the form's datasets ---------------------------------------------------------------
    db::TQuery* Q_Item_Pedido = nullptr;
    db::TUpdateSQL* UpdQ_Item_Pedido = nullptr;
    db::TDataSource* DSQ_Item_Pedido = nullptr;
    db::TQuery* Q_UpdateItemPedido = nullptr;
    db::TQuery* Q_Peso = nullptr;
    db::TDataSource* DSQ_Peso = nullptr;
    db::TQuery* Q_Cliente = nullptr;
    db::TQuery* Q_Entidade = nullptr;
    db::TQuery* Q_Categoria = nullptr;
    db::TQuery* Q_Credito_Cliente = nullptr;
    db::TDataSource* DsQ_Credito_Cliente = nullptr;
    db::TQuery* Q_CreditoCliente = nullptr;
    db::TQuery* Q_CreditoClienteRPL = nullptr;
    db::TQuery* Q_LocalEntrega = nullptr;
    db::TDataSource* DS_LocalEntrega = nullptr;
    db::TQuery* Q_ItemDistribuicaoRede = nullptr;
    db::TUpdateSQL* UPD_ItemDistribuicaoRede = nullptr;
    db::TDataSource* DS_ItemDistribuicaoRede = nullptr;
    db::TQuery* Q_Entregas = nullptr;
    db::TQuery* Q_ValidaBotaoSolicitaCredito = nullptr;
    db::TQuery* Q_LogoAnaliseCredito = nullptr;
    db::TDataSource* DsLogoAnaliseCredito = nullptr;
    db::TQuery* Q_ModalidadePadrao = nullptr;
    db::TDataSource* DS_ModalidadePadrao = nullptr;
    db::TQuery* Q_HistoricoReentrega = nullptr;
    db::TDataSource* DS_HistoricoReentrega = nullptr;
    db::TQuery* Q_ItemComissao = nullptr;
    db::TDataSource* DS_ItemComissao = nullptr;
    db::TQuery* Q_ExcluirPedido = nullptr;
    db::TStoredProc* prcAtualizaHistCreditoCliente = nullptr;
    db::TQuery* Q_Valor = nullptr;
    db::TQuery* Q_PercentualAgente = nullptr;
    db::TQuery* Q_TipoComissao = nullptr;
    db::TQuery* Q_VerificaExpedicao = nullptr;
    db::TQuery* Q_CALCULA_FATOR = nullptr;
    db::TQuery* Q_PPL_TABELA_PRECO = nullptr;
    db::TQuery* Q_LiberacaoPreco = nullptr;
    db::TQuery* Q_CondicaoDesconto = nullptr;
    db::TQuery* Q_VerificaTabelaPrecoCliente = nullptr;
    db::TQuery* Q_EspecieCobranca = nullptr;
    db::TQuery* Q_BuscaSituacao = nullptr;
    db::TQuery* Q_Pedidos_Dia = nullptr;
    db::TQuery* Q_LocalizaColuna = nullptr;
    db::TQuery* Q_boletim_ocorrencia_dev_item = nullptr;
    db::TQuery* Q_Composicao = nullptr;
    db::TQuery* Q_IncluirItemRefaturamento = nullptr;
    db::TUpdateSQL* UpdQ_Item_Refaturado = nullptr;
    db::TStoredProc* spQuantidadeRefaturar = nullptr;

    // ---- state ------------------------------------------------------------------------------
    bool sair = false;
    bool Agente_OK = false, Cliente_OK = false, Secao_OK = false, Categoria_OK = false, TabelaPreco_OK = false,
         CondicaoPagamento_OK = false, EspeciePagamento_OK = false, NotaDevolucao_Ok = true, DataEntrega_OK = false,
         QuantidadePrevista_OK = true;
    bool vRepresentanteDigitando = false;
    double vCodigoRepresentanteConectado = 0;
    std::string vTipoRepresentante;
    std::string v_UF_Cliente;
    std::string vUf_Cliente;
    std::string vUpdateItemPedido;
    double v_codigo_pais_empresa = 0;
    double v_total_itens_nota = 0;
    bool GravandoPedido = false, FechandoPedido = false, permiteFechar = true, exibeMensagem = true;
    int limite_itens_pedido = 0;
    int especie_pagamento_cliente = 0;
    int especie_pagamento_cliente_padrao = 0;
    int qtd_item_expedido = 0;
    double vcodClienteAntigo = 0, vcodClienteNovo = 0;
    bool inseriu = false, modifica_item = false, validouQtde = false, FValoresDivergentes = false;
    bool vExecutouAtualizacaoLimiteCredCliente = false;
    int realiza_consulta = 1;
    bool FConsultaRomaneio = false, FEdicaoDoRomaneio = false;
    int vFiltroCategoriaVenda = 0;
    std::string vFiltro_digitacao_pedido;
    std::string vCota_Estoque_Segmentar;
    rtl::Variant vUtilizaReplicacaoDados;
    rtl::Variant vUtilizaLimiteCreditoRpl;
    int vExigeInfPedidoCompraXML = 0;
    int vExigeInfQtdeAuxiliar = 0;
    bool v_gerado_automatico_ordem_transferencia = false;
    bool vPERMITE_LIBERAR_PRECO_VENDA = false;
    bool vValidarCotaEstoqueComercial = false;
    bool vProducaoSobEncomenda = false;
    double sequencial_linha = 0;
    double old_sequencial_produto = 0;
    double promocional_ate = 0, especial_ate = 0, financeiro_ate = 0;
    double acrescimoMaximoPermitido = 0;
    bool necessitaAprovacao = false;

    // ---- the order list's objects this screen works on ---------------------------------------
    // The opener's order list (the owner of MainTable).
    TF_DigitacaoPedido* Lista() const;
    // The company chosen on the list (the order's while the list has none).
    rtl::Variant EmpresaLista() const;

    // ---- creation, show, close, destruction -------------------------------------------------
    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormActivate(rtl::TObject* Sender);
    void FormCloseQuery(rtl::TObject* Sender, bool& CanClose);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
    void FormDestroy(rtl::TObject* Sender);

    // ---- editing cycle -------------------------------------------------------------------------
    void B_NovoClick(rtl::TObject* Sender);
    void B_GravaClick(rtl::TObject* Sender);
    void B_SairClick(rtl::TObject* Sender);
    void PageControl1Change(rtl::TObject* Sender);
    void btnHabilitaPedidoClick(rtl::TObject* Sender);
    bool alterarPedido();
    // The customer's purchase-order number; refuses by aborting.
    void validaPedidoCliente();
    void registraOcorrenciaCliente(const std::string& Historico, double CodigoCliente);
    void verificaOrdemTransferencia(double SequencialPedido);
    void verificaOrdemTransferencia();  // the current order
    void bloqueiaPedidoOrdemTransferencia();
    // The order only looked at: every control locked but "&Sair".
    void travaPedidoOrdemTransferencia();
    // The commit hook: posts the order's observations inside the save.
    static void GravaObservacoesPedido(bool Exclusao);

    // ---- header fields ---------------------------------------------------------------------------
    void HabilitaDataEntrega();
    void CheckBox1Click(rtl::TObject* Sender);
    void DedureDBDateTimeEdit1Enter(rtl::TObject* Sender);
    void DedureDBDateTimeEdit1Exit(rtl::TObject* Sender);
    void DedureDBDateTimeEdit1PropertiesChange(rtl::TObject* Sender);
    void check_enderecoprincipalClick(rtl::TObject* Sender);
    void check_outroClick(rtl::TObject* Sender);
    void DBLookupComboBox2CloseUp(rtl::TObject* Sender);
    void DBLookupComboBox2Exit(rtl::TObject* Sender);
    void B_Local_EntregaClick(rtl::TObject* Sender);
    void b_secaoClick(rtl::TObject* Sender);
    void DBEdit9Exit(rtl::TObject* Sender);
    void DBEdit9KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void b_EquipeVendaClick(rtl::TObject* Sender);
    void dbEquipeVendaExit(rtl::TObject* Sender);
    void dbEquipeVendaKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void b_portoClick(rtl::TObject* Sender);
    void DBEdit14Exit(rtl::TObject* Sender);
    void DBEdit14KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void SpeedButton4Click(rtl::TObject* Sender);
    void DBEdit15Exit(rtl::TObject* Sender);
    void DBEdit15KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void b_nota_devClick(rtl::TObject* Sender);
    void DBNotaDevolucaoExit(rtl::TObject* Sender);
    void DBNotaDevolucaoKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void DBEdit4Enter(rtl::TObject* Sender);
    void Q_ClienteAfterOpen(db::TDataSet& DataSet);
    void Q_CategoriaAfterOpen(db::TDataSet& DataSet);
    void Q_Item_PedidoBeforeOpen(db::TDataSet& DataSet);
    void Q_HistoricoReentregaBeforeOpen(db::TDataSet& DataSet);
    void btnAtualizaLimiteCreditoClick(rtl::TObject* Sender);
    void btnSituacaoPagamentoClick(rtl::TObject* Sender);
    void BuscaRepresentanteCliente();
    void ConfiguraAbasCategoria();
    void ExibeNumeroNotaReservada();
    void ValidaIndiceDolar();
    // Header complete on a new order: the first item is added at once.
    void AvancaCabecalhoCompleto();

    // Customer, representative, category, table, condition and species
    // fields, and the close (the customer, credit and closing topic).
    void B_ClienteClick(rtl::TObject* Sender);
    void DBEdit4Exit(rtl::TObject* Sender);
    void DBEdit4KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void b_representanteClick(rtl::TObject* Sender);
    void DBEdit1Exit(rtl::TObject* Sender);
    void DBEdit1KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void DBEdit12Exit(rtl::TObject* Sender);
    void B_CategoriaClick(rtl::TObject* Sender);
    void DBEdit3Exit(rtl::TObject* Sender);
    void DBEdit3KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void B_TabelaPrecoClick(rtl::TObject* Sender);
    void DBEdit5Exit(rtl::TObject* Sender);
    void DBEdit5KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void B_CondicaoPagamentoClick(rtl::TObject* Sender);
    void DBEdit6Exit(rtl::TObject* Sender);
    void DBEdit6KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void B_EspeciePagamentoClick(rtl::TObject* Sender);
    void DBEdit11Exit(rtl::TObject* Sender);
    void DBEdit11KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void atualizaCreditoCliente();
    bool UltrapassouLimiteCredito(bool atualizaItem, double valorPendente);
    bool UltrapassouLimitePedido(double valorPendente);
    bool ValidaPedidoMinimo();
    void AjustaPainelSituacaoCliente();
    void ExibeLimiteRede();
    double QuantidadeItensPedido(double SequencialPedido);
    void HabilitaCondicaoPagamento();
    bool ValidaTabelaPreco();
    void Q_Credito_ClienteAfterOpen(db::TDataSet& DataSet);
    void B_FecharPedidoClick(rtl::TObject* Sender);
    void fecharPedido();
    // What the screen itself needs before an open order may close (the
    // remittance customer, the items, the negotiated mix reached); a gap
    // refuses with its message.
    void validaFechamentoPedido();
    void reabrirPedido();
    bool possuiPedidoFilho();
    // The order is only looked at: closed, billed, cancelled without child
    // orders, or re-billed outside the re-billing.
    bool pedidoTravado();
    void ValidaFecharAutomatico();
    bool GeraSuperLinkCartao();
    bool ExcluiSuperLinkCartao();

    // ---- defaults, freight and checks -----------------------------------------------------------
    double buscaEspecieCobrancaPadrao(double sequencialCondicaoPagamento, double codigoCategoria,
                                      double codigoCliente, double codigoEmpresa);
    void buscaModalidadeFretePadrao();
    void dblkModalidadeFreteCloseUp(rtl::TObject* Sender);
    void cxDBCheckBox1PropertiesChange(rtl::TObject* Sender);
    bool ativaConsultaSEFAZ(double categoriaPedido);
    std::string buscaEquipeVendaUsuario(double codigoRepresentante);
    void B_SolicitaCreditoClick(rtl::TObject* Sender);
    void Q_ItemComissaoAfterOpen(db::TDataSet& DataSet);
    bool pedidoFilhoSemNotaAutorizada();

    // ---- status and screen state -----------------------------------------------------------------
    void atualizaSituacao();
    void atualizaCorSituacaoPedido();
    void AplicaBloqueioSituacaoPedido();
    bool pedidoOrigemDistribuido();
    void habilitaObservacoesPedidoFilho();
    void AjustaAlturaPaineisCabecalho();
    // The header's height: its visible panels, and at least the boxes at its
    // right; the form grows by what the boxes add.
    void AjustaAlturaCabecalho();
    int vExcessoCabecalho = 0;  // the header's height beyond its panels, added to the form

    // ---- discounts, daily limit, cuts, price release ------------------------------------------------
    void Visualiza_Descontos();
    bool UltrapassouLimiteDia(double valorPendente);
    void btnListaCortesProdutosClick(rtl::TObject* Sender);
    void btnCortarProdutoPedidoClick(rtl::TObject* Sender);
    void btnLiberarPrecoVendaClick(rtl::TObject* Sender);

    // ---- items, expected quantity, minimum prices ------------------------------------------------------
    void B_AdicionaClick(rtl::TObject* Sender);
    void B_AlteraClick(rtl::TObject* Sender);
    void B_ExcluiClick(rtl::TObject* Sender);
    void atualizaPainelMixProduto();
    void edtQuantidadePrevistaExit(rtl::TObject* Sender);
    void consultaPrecoTabela(double SeqTabelaPreco, double SeqProduto, double CodigoEmpresa, double CodigoCliente,
                             double SeqCondicaoPagamento, rtl::TDateTime Data, double SequencialLinha,
                             double SequencialRegiaoVenda, double CodigoRepresentante, double SeqEspecieCobranca,
                             double IdSecaoComercial, double Peso, double QuantidadePrevista,
                             double SequencialItemPedido, double IdCampanhaFifo);
    void atualizaPrecoMinimo();
    // The items query's current row: its own price table, the order's when it
    // has none; and its price rules at `Tabela`, `SequencialLinha` and
    // `QuantidadePrevista`, the rest from the row and the order.
    double tabelaPrecoItem();
    void consultaPrecoItem(double Tabela, double SequencialLinha, double QuantidadePrevista);
    void cxGridItensDBTVMouseMove(rtl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void cxGridItensDBTVMouseLeave(rtl::TObject* Sender);
    static double arredondaValor(unsigned char casas, double valor);
    static double truncaValor(unsigned char casas, double valor);
    void validaPrecoMaximo(double PrecoMaximo, double PrecoLiberado, double ValorUnitario);
    void alimentaSqlTabelaPreco(const std::string& pTipo, std::string& Sql);
    void sincronizaDistribuicaoRede();
    void Q_Item_PedidoAfterOpen(db::TDataSet& DataSet);
    void Q_Item_PedidoAfterScroll(db::TDataSet& DataSet);
    void Q_Item_PedidoBeforeInsert(db::TDataSet& DataSet);
    void Q_Item_PedidoAfterInsert(db::TDataSet& DataSet);
    void Q_Item_PedidoBeforePost(db::TDataSet& DataSet);
    void Q_Item_PedidoAfterPost(db::TDataSet& DataSet);
    void Q_Item_PedidoBeforeDelete(db::TDataSet& DataSet);
    void Q_Item_PedidoAfterDelete(db::TDataSet& DataSet);
    void Q_PesoAfterOpen(db::TDataSet& DataSet);
    void cxGridItensDBTVDblClick(rtl::TObject* Sender);
    void btnCalcularClick(rtl::TObject* Sender);

    // ---- store-chain distribution --------------------------------------------------------------------
    void ckbDistribuicaoRedeClick(rtl::TObject* Sender);
    void ckbDistribuirPedidoFilhoClick(rtl::TObject* Sender);
    void ExibeDistribuirPedidoFilho();
    void AtualizaGradeDistribuicao();
    void btnDestinosClick(rtl::TObject* Sender);
    void btnEntregasClick(rtl::TObject* Sender);
    void Q_ItemDistribuicaoRedeBeforePost(db::TDataSet& DataSet);
    void Q_ItemDistribuicaoRedeAfterPost(db::TDataSet& DataSet);
    void Q_ItemDistribuicaoRedeAfterOpen(db::TDataSet& DataSet);
    void cxGridDistribuicaoRedeExit(rtl::TObject* Sender);
    double calculaTotalDistribuido(const rtl::Variant& NovoValor, int Coluna);
    // The 50 cell validators of the quantity columns, identical but for the
    // column they pass on.
#define FAT_VALIDA_QUANTIDADE(n)                                                                              \
    void cxGridDistribuicaoRedeDBBTVQUANTIDADE_##n##PropertiesValidate(rtl::TObject* Sender, rtl::Variant& DisplayValue, \
                                                                      std::string& ErrorText, bool& Error);
    FAT_VALIDA_QUANTIDADE(1) FAT_VALIDA_QUANTIDADE(2) FAT_VALIDA_QUANTIDADE(3) FAT_VALIDA_QUANTIDADE(4)
    FAT_VALIDA_QUANTIDADE(5) FAT_VALIDA_QUANTIDADE(6) FAT_VALIDA_QUANTIDADE(7) FAT_VALIDA_QUANTIDADE(8)
    FAT_VALIDA_QUANTIDADE(9) FAT_VALIDA_QUANTIDADE(10) FAT_VALIDA_QUANTIDADE(11) FAT_VALIDA_QUANTIDADE(12)
    FAT_VALIDA_QUANTIDADE(13) FAT_VALIDA_QUANTIDADE(14) FAT_VALIDA_QUANTIDADE(15) FAT_VALIDA_QUANTIDADE(16)
    FAT_VALIDA_QUANTIDADE(17) FAT_VALIDA_QUANTIDADE(18) FAT_VALIDA_QUANTIDADE(19) FAT_VALIDA_QUANTIDADE(20)
    FAT_VALIDA_QUANTIDADE(21) FAT_VALIDA_QUANTIDADE(22) FAT_VALIDA_QUANTIDADE(23) FAT_VALIDA_QUANTIDADE(24)
    FAT_VALIDA_QUANTIDADE(25) FAT_VALIDA_QUANTIDADE(26) FAT_VALIDA_QUANTIDADE(27) FAT_VALIDA_QUANTIDADE(28)
    FAT_VALIDA_QUANTIDADE(29) FAT_VALIDA_QUANTIDADE(30) FAT_VALIDA_QUANTIDADE(31) FAT_VALIDA_QUANTIDADE(32)
    FAT_VALIDA_QUANTIDADE(33) FAT_VALIDA_QUANTIDADE(34) FAT_VALIDA_QUANTIDADE(35) FAT_VALIDA_QUANTIDADE(36)
    FAT_VALIDA_QUANTIDADE(37) FAT_VALIDA_QUANTIDADE(38) FAT_VALIDA_QUANTIDADE(39) FAT_VALIDA_QUANTIDADE(40)
    FAT_VALIDA_QUANTIDADE(41) FAT_VALIDA_QUANTIDADE(42) FAT_VALIDA_QUANTIDADE(43) FAT_VALIDA_QUANTIDADE(44)
    FAT_VALIDA_QUANTIDADE(45) FAT_VALIDA_QUANTIDADE(46) FAT_VALIDA_QUANTIDADE(47) FAT_VALIDA_QUANTIDADE(48)
    FAT_VALIDA_QUANTIDADE(49) FAT_VALIDA_QUANTIDADE(50)
#undef FAT_VALIDA_QUANTIDADE

private:
    void CriaCabecalho();
    void CriaSituacaoCliente();
    void CriaAbas();
    void CriaObservacoes();
    void CriaDataSets();
    // The lookup button's dialog in word-search style: the chosen column, or
    // Null after Cancel.
    rtl::Variant Pesquisa(const std::string& Sql, int ResultField, int DefaultField, int DefaultOperator);
    // The delivery place's four labels from Q_LocalEntrega's current row.
    void MostraLocalEntrega();
    // One of the two delivery-address states.
    void EstadoLocalEntrega(bool Principal);
    // Enabled (window colour) or locked (menu colour).
    static void Colore(vcl::TControl* Edit, bool Habilitado);
    bool Inserindo() const;
    bool Editando() const;  // edit or insert
    // The header row in edit state (from browse).
    void EditaCabecalho();
    // The add, change and delete item buttons by the billing method and the
    // list's origin (the opening sets them, a screen unlock restores them).
    void EstadoBotoesItens();
    // Customer and representative locked on a stored order, open on a new
    // one (the representative by the user's order view).
    void EstadoClienteRepresentante();
    TF_DigitacaoPedido* lista_ = nullptr;

    // Credit, discounts, closing and card link
public:
    // The figures of the credit panel: the customer's column (C) and the
    // chain's (R), the customer situation and the due dates.
    vcl::TPanel* pnlSituacao = nullptr;
    vcl::TDBText* dbLimiteCreditoC = nullptr;
    vcl::TDBText* dbLimiteCreditoR = nullptr;
    vcl::TDBText* dbToleranciaC = nullptr;
    vcl::TDBText* dbToleranciaR = nullptr;
    vcl::TDBText* dbDebitoC = nullptr;
    vcl::TDBText* dbDebitoR = nullptr;
    vcl::TDBText* dbPedidosPendentesC = nullptr;
    vcl::TDBText* dbPedidosPendentesR = nullptr;
    vcl::TDBText* dbLimitePedidoC = nullptr;
    vcl::TDBText* dbLimitePedidoR = nullptr;
    vcl::TDBText* DBTextSituacaoCliente = nullptr;
    vcl::TDBText* DBTextVencimentos = nullptr;
    // The pause between two attempts of the credit-history refresh (ms).
    int PausaAtualizacaoCredito = 1000;
    // The card checkout's link creation, update and deletion: "OK" or the
    // error text, the service's answer in the second argument. The card
    // checkout's by default (a test may put its own in place).
    using TLinkPagamento = std::string (*)(const std::string& AIdPedido, std::string& AJsonRetorno);
    static TLinkPagamento CriarLinkPagamento;
    static TLinkPagamento AtualizarLinkPagamento;
    static TLinkPagamento ExcluirLinkPagamento;

private:
    void CriaCreditoFechamento();
    // The value of an order item (aliases of ITEM_PEDIDO and PRODUTO), shipped
    // or not, rounded to 2 decimals when asked.
    static std::string ValorItemSql(const std::string& item, const std::string& produto, bool arredonda);
    // The order's charge species (Q_EspecieCobranca reopened).
    void AbreEspecieCobranca();
    // The checkout call with its error wrapping.
    static void ChamaCheckout(TLinkPagamento chamada, const rtl::Variant& pedido);
    // Save and New: "Fechar o pedido?" for an order outside a loading list;
    // Yes closes it, with its card link first.
    void PerguntaFecharPedido();

    // Order items, validation, post and price rules
public:
    // The item detail form, while an add, change or delete of an item runs:
    // what the item checks read of it, where they put the focus back, and
    // its edit protocols on the items query. Its unit provides it through
    // CriaFormularioItem (the item detail form unless replaced); without
    // one, the item buttons open nothing.
    struct TFormularioItem {
        virtual ~TFormularioItem() = default;
        virtual bool Visivel() = 0;
        virtual std::string lbMedia() = 0;  // the text beside "Peso Médio"
        virtual void DefineLbMedia(const std::string& Texto) = 0;
        virtual double MediaQuantidade() = 0;
        virtual double MediaPeso() = 0;
        virtual double Quantidade() = 0;  // the quantity of an item opened for change
        virtual double xPeso() = 0;       // the stock average weight
        virtual int vVisualizaCriterioFat() = 0;
        virtual std::string vUnidadeMedida() = 0;
        virtual void FocaEditAposMensagem() = 0;
        // Focus to one of its edits (DBEdit3, Codigo_Produto, DBEdit6,
        // DBEdit10, edtItemPedidoCliente, edtCodigoProdutoCliente) when it can.
        virtual void Foca(const std::string& Edit) = 0;
        virtual void validaTabelaPrecoItem() = 0;
        virtual void VerificaExpedicao() = 0;
        virtual bool ValidaPermissaoUsuario(double Comissao) = 0;
        virtual db::TDataSet* Q_Estoque_venda() = 0;  // DISPONIVEL_CAIXA, DISPONIVEL_PESO
        virtual void NovoRegistro(db::TQuery* Itens) = 0;
        virtual void AlteraRegistro(db::TQuery* Itens) = 0;
        virtual void ExcluiRegistro(db::TQuery* Itens) = 0;
        virtual void Libera() = 0;  // frees the form
    };
    using TCriaFormularioItem = TFormularioItem* (*)(TF_DigitacaoPedidoDetalhe& Owner);
    static TCriaFormularioItem CriaFormularioItem;
    TFormularioItem* FormularioItem = nullptr;  // set only while an item action runs

    // The minimum price of each item row by SEQUENCIAL_ITEM_PEDIDO, shown in
    // "Preço Mínimo" (atualizaPrecoMinimo).
    std::map<double, double> vPrecoMinimoItem;
    // The record whose "Nº Itens" hint is shown, -1 for none.
    int vRegistroHintItens = -1;
    void cxGridItensDBTVCustomDrawCell(vcl::TcxCustomGridTableView* Sender, vcl::TCanvas* ACanvas,
                                       vcl::TcxGridTableDataCellViewInfo* AViewInfo, bool& ADone);
    // The items query reopened for the order, and the order's weight.
    void ReabreItens();
    void ReabrePeso();
    // The order's VALOR_TOTAL read again from its stored items, as the order
    // list computes it: after a cut, a recovery or Calcular changed them in
    // the database, the limits weigh the order as it stands.
    void AtualizaValorTotal();

private:
    void CriaConsultasItens();
    void LigaEventosItens();
    // Representative and customer locked while the order has items.
    void BloqueiaCabecalhoPorItens();
    // The item action with its button detached and the item form created:
    // `acao` runs only while the button is enabled; the handler comes back,
    // the form is freed and the items reopened also after an error.
    void AcaoItem(vcl::TSpeedButton* Botao, const std::function<void()>& Acao);
    // Whether there is an item to change or delete; none asks for a search.
    bool HaItemSelecionado();
    // The order in edit or insert saved (with SoAlteravel, only when it may
    // still be altered, its changes dropped otherwise) and back in edit,
    // before the items change.
    void GravaAntesItem(bool SoAlteravel);
    // The price rules of a posted item, before its credit check and at the
    // end of the post.
    void RegrasPrecoItem(db::TDataSet& Item, double TabelaEfetiva, bool QuantidadeNova);
    void PrecoFinalItem(db::TDataSet& Item);
    // The floor refusal: the warning, the focus in the unit price, abort.
    [[noreturn]] void RecusaPreco(double Piso);
    double vPrecoCampanhaFifo = 0;   // the campaign price of the item being posted
    double vVariacaoValorItem = 0;   // the change to the order total, applied once the item is written
    double vQuantidadeItemExibicao = 0, vPesoItemExibicao = 0;

    // Store-chain distribution
public:
    // The grid's bands and quantity columns, the texts of its queries and
    // the handlers of the distribution controls (from the constructor).
    void CriaDistribuicao();
    // Q_ItemDistribuicaoRede reopened for the order.
    void AbreItemDistribuicaoRede();
    // The 50 quantity columns editable or read-only.
    void HabilitaColunasDistribuicao(bool Editavel);
    // The check every quantity column runs on its typed value.
    void validaQuantidadeDistribuida(int Coluna, rtl::Variant& DisplayValue, std::string& ErrorText, bool& Error);

private:
    // A mode's box ticked or unticked: refused while the other one is
    // ticked, else the flag written and the tab shown or hidden.
    void alternaDistribuicao(vcl::TCheckBox* Caixa, vcl::TCheckBox* Outra, const char* Campo, const char* Titulo,
                             const char* Aviso);

    // Product cuts (topic source _Cortes)
private:
    // Whether the item may be cut: not while it has loading lots (the
    // message names the product as the item's row has it). Descricao, the
    // grid's name, is not used.
    bool validaCorteItemExpedicao(const std::string& Descricao, double SequencialItemPedido);
};

extern TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe;
