#pragma once
// The inbound item screen: the record-edit screen of one line of an inbound
// invoice. Its record is the inbound detail's current item row (the
// detail's item query is MainTable; every data-aware control is bound to
// the detail's item data source); the invoice is the workspace's header.
// One source per topic (U_Nota_Entrada_Detalhe_Item_Novo_*.cpp).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/C_DetailGrid2.h"
#include "db/DataSet.h"
#include "foundation/aberturas/Entrada.h"
#include "rtl/Variant.h"
#include "vcl/DBGrids.h"
#include "vcl/Graphics.h"
#include "vcl/Keys.h"

namespace db {
class TDataSet;
class TQuery;
class TStoredProc;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TCheckBox;
class TColumn;
class TDBCheckBox;
class TDBComboBox;
class TDBDateEdit;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TDBMemo;
class TDBRadioGroup;
class TDBText;
class TEdit;
class TGroupBox;
class TLabel;
class TMenuItem;
class TPageControl;
class TPanel;
class TPopupMenu;
class TTabSheet;
class TcxDataSummaryItem;
class TcxGrid;
class TcxGridDBTableView;
}  // namespace vcl
class TNumEdit;

class TF_Nota_Entrada_Detalhe_Item_Novo : public TF_DetailGrid2, public INotaEntradaDetalheItem {
    VCL_CLASS(TF_Nota_Entrada_Detalhe_Item_Novo, TF_DetailGrid2)
public:
    explicit TF_Nota_Entrada_Detalhe_Item_Novo(rtl::TComponent* AOwner);

    // ---- state of the screen ---------------------------------------------------------------
    bool Novo_ = false;  // only while "&Novo" saves and inserts
    bool ClickAdiciona = false;
    db::TDataSetNotifyEvent eventoBefore, eventoAfter;
    bool validaBaseCiap = false;
    bool executaVerificaSituacao = false;
    bool vCalculaQtdeEstoque = true;
    int V_CodigoTipoTributacao = 0;
    int V_Diferimento = 0;
    int V_CodigoTipoReducao = 0;
    std::string V_CodigoSituacaoTributaria;
    bool V_TributacaoMonofasica = false, V_SituacaoTributariaIcmsOrigemMonofasica = false;
    double v_aliquota_adrem_icms = 0, v_indice_mistura = 0;
    bool V_CteDifal = false;
    int V_Categoria_CreditaICMS = 0, V_Categoria_CreditaIPI = 0;
    bool vImpostoEntradaAutomatico = false;
    int plano_contas_unificado = 0;
    int controle_patrimonial = 0;
    std::string vOperacaoControlePatrimonial;
    bool UtilizaDespesaViagem = false;
    rtl::Variant qtde_objeto;

    // The remembered pairs of the field-change handling (value on entry,
    // value on exit; null as 0).
    rtl::Variant valor_total_Old, valor_total_New, valor_frete_Old, valor_frete_New, quantidade_Old, quantidade_new,
        valor_unitario_Old, valor_unitario_new, valor_ipi_Old, valor_ipi_New, desconto_Old, desconto_New,
        qtde_caixas_Old, qtde_caixas_New, base_Old, base_New, aliq_Old, aliq_New, aliq_red_Old, aliq_red_New,
        sit_trib_Old, sit_trib_New, sit_trib_pis_cofins_old, sit_trib_pis_cofins_new, sitTribIPIOld, sitTribIPINew,
        valorDescontoOld, valorDescontoNew, valorBaseCiapOld, valorBaseCiapNew, Custo_medio_unit_old,
        Custo_medio_unit_new, aliq_Desoneracao_Old, aliq_Desoneracao_New, aliq_estado_origem_old,
        aliq_estado_origem_new, aliq_icms_interno_old, aliq_icms_interno_new, qBCMonoReten_Old, qBCMonoReten_New,
        adRemICMSReten_Old, adRemICMSReten_New, vICMSMonoReten_Old, vICMSMonoReten_New, qBCMonoRet_Old,
        qBCMonoRet_New, adRemICMSRet_Old, adRemICMSRet_New, vICMSMonoRet_Old, vICMSMonoRet_New, PercentualDestino_Old,
        PercentualDestino_New, qtd_compra_old, qtd_estoque_old, Cfop_Old, CFOP_new, codBemOld, codBemNew;

    // ---- datasets ---------------------------------------------------------------------------
    db::TQuery *Q_Adicao = nullptr, *Q_BaseCreditoCFOP = nullptr, *Q_Bens = nullptr, *Q_Bem = nullptr,
               *Q_CiapBem = nullptr, *Q_Localizacao_Bem = nullptr, *Q_SeriePlaca = nullptr, *Q_Categoria = nullptr,
               *Q_FormatoICMSSTRetido = nullptr, *Q_LoteValidade = nullptr, *Q_TotalLote = nullptr,
               *Q_NF_Complementar = nullptr, *Q_NF_Item = nullptr, *Q_NF_Origem = nullptr, *Q_Total_Custo = nullptr,
               *Q_Objeto_Custo_Empenho = nullptr, *Q_Viagem_Despesa = nullptr,
               *Q_VerificaOrdemServicoIndustrial = nullptr, *Q_Unidade = nullptr, *Q_ValidaNotaAlmoxarifado = nullptr;
    db::TUpdateSQL* Upd_LoteValidade = nullptr;

    // ---- tool bar and menus -----------------------------------------------------------------
    vcl::TMenuItem *MenuItem1 = nullptr, *MenuItem2 = nullptr;  // "Adiciona", "Exclui"
    vcl::TMenuItem* Despesa1 = nullptr;

    // ---- code and values --------------------------------------------------------------------
    vcl::TPanel *Panel1 = nullptr, *pnlCodigo = nullptr, *pnlValores = nullptr, *pnlCodigoProduto = nullptr,
                *pnlNotaSaida = nullptr, *pnlFabricante = nullptr, *pnlAplicacaoDireta = nullptr;
    vcl::TDBEdit* DBEdit1 = nullptr;  // CODIGO_MATERIAL
    vcl::TSpeedButton* b_fornecedor = nullptr;
    vcl::TDBText* DBText1 = nullptr;  // NOME_MATERIAL
    vcl::TDBEdit* edtNotaRemessa = nullptr;
    vcl::TSpeedButton* btnNotaRemessa = nullptr;
    vcl::TDBEdit* DBEdit11 = nullptr;  // CODIGO_ALMOXARIFADO
    vcl::TSpeedButton* b_almoxarifado = nullptr;
    vcl::TDBText* DBText2 = nullptr;  // NOME_ALMOXARIFADO
    vcl::TDBCheckBox* cbTipoAplicacao = nullptr;  // "Aplicação Direta"
    vcl::TDBLookupComboBox* DBLookupComboBox1 = nullptr;  // CODIGO_UNIDADE_MEDIDA
    vcl::TLabel* lblQtdeCaixas = nullptr;
    vcl::TDBEdit *DBEdit19 = nullptr, *DBEdit13 = nullptr;  // QUANTIDADE_CAIXA, QUANTIDADE_CONVERSAO
    vcl::TDBText* DBTxtDescUnidadeEntrada = nullptr;
    vcl::TDBEdit* DBTxtQdtEstoque = nullptr;  // QUANTIDADE_UND
    vcl::TDBEdit *DBEdit3 = nullptr, *DBEdit12 = nullptr, *DBEdit17 = nullptr, *DBEdit14 = nullptr,
                 *DBEdit15 = nullptr;  // unit price, discount %, discount, goods value, IPI value
    vcl::TGroupBox* gbEstoque = nullptr;  // "Estoque"
    vcl::TLabel* lblCustoMedio = nullptr;
    vcl::TDBEdit* DBEditCustoMedio = nullptr;  // VALOR_UNITARIO
    vcl::TDBMemo* DBMemo1 = nullptr;           // DETALHES
    vcl::TGroupBox* GroupBox1 = nullptr;       // "Tributação"
    vcl::TDBCheckBox *cbIcms = nullptr, *cbIpi = nullptr, *cbPis = nullptr,
                     *cbCofins = nullptr, *CBICMSST = nullptr, *cbxDifAliquota = nullptr;

    // ---- taxes ----------------------------------------------------------------------------------
    vcl::TPageControl* PageControl4 = nullptr;
    vcl::TTabSheet *tsICMS = nullptr, *tsICMSST = nullptr, *tsIPI = nullptr, *tsPISCOFINS = nullptr,
                   *tsISS = nullptr, *tsIVA = nullptr;
    vcl::TDBEdit *DBEdit18 = nullptr, *DBEdit20 = nullptr, *DBEdit4 = nullptr, *DBEdit43 = nullptr,
                 *DBEdit16 = nullptr, *DBEdit44 = nullptr, *edtIcmsDiferido = nullptr, *Edt_AliquotaDesoneracao = nullptr,
                 *Edt_ValorDesoneracao = nullptr, *Edt_ValorIcmsDestacadoNfe = nullptr;
    vcl::TDBCheckBox *chkLiberadaBaseICMS = nullptr, *chkLiberadoICMS = nullptr,
                     *chkLiberadaValorDesoneracao = nullptr, *ckbBaseICMSPauta = nullptr,
                     *ckbBaseICMSSTPauta = nullptr, *dbCheckImprimeObsLivros = nullptr;
    vcl::TDBEdit *DBEditObsAliq = nullptr, *DBEditCSTOBS = nullptr, *DBEditObsAliqRed = nullptr,
                 *DBEditObsBase = nullptr, *DBEditObsValor = nullptr;
    vcl::TSpeedButton* b_cst_obsicms = nullptr;
    vcl::TDBText* DBTxtDescCstObs = nullptr;  // DESC_CST_OBS_ICMS
    vcl::TDBCheckBox *CkB_Libera_qBCMonoReten = nullptr, *CkB_LiberavICMSMonoReten = nullptr,
                     *CkB_LiberaqBCMonoRet = nullptr, *CkB_LiberavICMSMonoRet = nullptr;
    vcl::TDBEdit *BEdt_qBCMonoReten = nullptr, *Edt_PercentualDestino = nullptr, *BEdt_adRemICMSReten = nullptr,
                 *Edt_vICMSMonoReten = nullptr, *Edt_qBCMonoRet = nullptr, *Edt_adRemICMSRet = nullptr,
                 *Edt_vICMSMonoRet = nullptr;
    vcl::TDBRadioGroup* RdG_MotivoReducaoAdRem = nullptr;
    vcl::TDBEdit *DbEdtBaseCalculoAproveitamentoICMSST = nullptr, *DbEdtAliquotaAproveitamentoICMSST = nullptr,
                 *DbEdtValorAproveitamentoICMSST = nullptr, *DbEdtValorSAproveitamentoICMSST = nullptr;
    vcl::TDBLookupComboBox* DBLCBFormatoICMSST = nullptr;
    vcl::TDBEdit *Edt_BaseFCPST = nullptr, *Edt_AliquotaFCPST = nullptr, *Edt_ValorFCPST = nullptr,
                 *Edt_BaseFCPSTRet = nullptr, *Edt_AliquotaFCPSTRet = nullptr, *Edt_ValorFCPSTRet = nullptr;
    vcl::TDBCheckBox* CKLIBERABASEDIF = nullptr;
    vcl::TDBEdit* Edt_ValorDiferencialAliquota = nullptr;
    vcl::TDBEdit* DBEdit38 = nullptr;  // SITUACAO_TRIBUTARIA_IPI
    vcl::TDBEdit *DBEdit5 = nullptr, *DBEdit47 = nullptr, *DBEdit48 = nullptr;  // IPI rate, base, value
    vcl::TDBCheckBox* chkLiberadoIPI = nullptr;
    vcl::TDBEdit* DBEdit51 = nullptr;  // SITUACAO_TRIBUTARIA_PIS
    // PIS and COFINS rates and values
    vcl::TDBEdit *DBEdit53 = nullptr, *DBEdit54 = nullptr, *DBEdit56 = nullptr, *DBEdit57 = nullptr;
    vcl::TDBCheckBox *chkLiberadoPIS = nullptr, *chkLiberadoCOFINS = nullptr;
    vcl::TDBEdit *DBEdit58 = nullptr, *DBEdit59 = nullptr, *DBEdit60 = nullptr;  // ISS base, rate, value
    vcl::TDBCheckBox* chkLiberadoISS = nullptr;
    vcl::TDBCheckBox *chkPossuiContribuicao = nullptr, *chkLiberaRetencaoPrincipal = nullptr,
                     *chkLiberaRetencaoAdicional = nullptr;
    vcl::TPageControl* pcRetencao = nullptr;
    vcl::TTabSheet *tsRetencaoPrincipal = nullptr, *tsRetencaoAdicional = nullptr;
    vcl::TLabel *lblPrevProcessoPrincipal = nullptr, *lblPrevProcessoAdicional = nullptr;
    // IVA: the heading and its lookup, rate, base, tax value, "Inciso", "Casilla"
    vcl::TDBEdit *DBEditRubro = nullptr, *DBEditAliquotaIVA = nullptr, *DBEditBaseIVA = nullptr,
                 *DBEditImpostoIVA = nullptr, *DBEditInciso = nullptr, *DBEditCasilla = nullptr;
    vcl::TSpeedButton* B_Rubro = nullptr;
    vcl::TDBText* DBTextRubro = nullptr;

    // ---- lower page control -----------------------------------------------------------------------
    vcl::TPageControl* PageControl1 = nullptr;
    vcl::TTabSheet *TabSheet2 = nullptr, *tsLoteValidade = nullptr, *tsPatrimonio = nullptr,
                   *TS_Importacao = nullptr;
    // distribution
    vcl::TPanel* Panel5 = nullptr;
    vcl::TDBGrid* cxGridDistribuicao = nullptr;
    vcl::TSpeedButton *b_add_obj_custo_empenho = nullptr, *b_mod_obj_custo_empenho = nullptr,
                      *b_exc_obj_custo_empenho = nullptr, *btnDespesa = nullptr;
    // batches
    vcl::TDBGrid* grdLote = nullptr;
    vcl::TSpeedButton *b_add_lote = nullptr, *b_mod_lote = nullptr, *b_exc_lote = nullptr;
    // assets
    vcl::TPageControl* pcPatrimonio = nullptr;
    vcl::TTabSheet *tsSeriePlaca = nullptr, *tsDepreciacao = nullptr, *tsLocalizacao = nullptr, *tsCIAP = nullptr,
                   *tsComplemento = nullptr, *tsAgregado = nullptr;
    vcl::TPageControl* pcLocalizacao = nullptr;
    vcl::TTabSheet* tsObjetoCusto = nullptr;
    vcl::TPanel *PnlPatrimonioGeral = nullptr, *pnlDepreciacao = nullptr, *PnlLocalizacaoObjetoGeral = nullptr,
                *pnlCiap = nullptr;
    vcl::TDBEdit *DBEdit34 = nullptr, *DBEdit29 = nullptr, *DBEdit21 = nullptr, *DBEdit32 = nullptr,
                 *DBEdit27 = nullptr, *DBEdit31 = nullptr, *DBEdit23 = nullptr;
    vcl::TSpeedButton *SpeedButton8 = nullptr, *SpeedButton7 = nullptr;
    vcl::TLabel* lblAcumulada = nullptr;
    vcl::TDBCheckBox* cbGerarCIAP = nullptr;
    vcl::TcxGrid* cxGrid1 = nullptr;  // the locations' cost objects, quantity summed in the footer
    vcl::TcxGridDBTableView* cxGrid1DBTableView1 = nullptr;
    // import and intermediary
    vcl::TDBRadioGroup *cxDBRadioGroup2 = nullptr, *rgViaTransporteIntermediador = nullptr,
                       *rgTipoIntermediador = nullptr;
    vcl::TLabel *lblValorAdicionalRenov = nullptr, *lbIntermediador = nullptr;
    vcl::TDBEdit *DBEditValorAdicionalRenov = nullptr, *DBIntermediador = nullptr;
    vcl::TSpeedButton* b_Intermediador = nullptr;
    vcl::TDBText* DBTxtIntermediador = nullptr;

    // ---- INotaEntradaDetalheItem (the detail) -----------------------------------------------------
    vcl::TForm* Form() override { return this; }
    TNotaEntradaDetalheItemMembros& Membros() override { return membros_; }
    void NovoRegistro(db::TQuery* MTable) override { TF_DetailGrid2::NovoRegistro(MTable); }
    void AlteraRegistro(db::TQuery* MTable) override { TF_DetailGrid2::AlteraRegistro(MTable); }
    void ValorUnitario(db::TQuery* MTable) override {
        MainTable = MTable;
        Valor_Unitario();
    }
    void SaidaCFOP(db::TQuery* MTable) override;
    void DescontoDosItens(double SequencialItemEntrada, double DescontoItem, bool Grava) override {
        configurarCampoDesconto(SequencialItemEntrada, DescontoItem, Grava ? "S" : "N");
    }
    double AliquotaPisCofins(db::TDataSet& QueryItem, int Imposto) override {
        return BuscaAliquotaPisCofins(QueryItem, Imposto);
    }
    bool ParcelasCiapConferem(db::TQuery* MTable) override {
        MainTable = MTable;
        return validaSomaParcelaCIAPBem();
    }
    void GravaBensItem(db::TQuery* MTable) override;
    void ResolveAgregado(db::TQuery* MTable) override {
        MainTable = MTable;
        ResolveAgregado();
    }
    void VerificaSituacao(db::TQuery* MTable) override;
    bool LoteConfere(db::TDataSet& Item) override;

    // ---- the frame: record, saving and closing ------------------------------------------------------
    void FormCreate(rtl::TObject* Sender);
    void FormDestroy(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
    // Every save of the item stores the batch still being typed first.
    void Grava() override;
    void B_GravaClick(rtl::TObject* Sender);
    void B_NovoClick(rtl::TObject* Sender);
    void B_SairClick(rtl::TObject* Sender);
    void PageControl1Change(rtl::TObject* Sender);
    void PageControl4Change(rtl::TObject* Sender);
    void DBLookupComboBox1KeyUp(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void gravaItemSemEventos();
    void AjustaForm();
    // The window moved (by the user or the system): it is kept on the screen.
    void WMMove();
    // The field-change pattern: the value on entry, and on exit the boxes
    // reset when it changed, the full tax re-check and the unit cost again.
    void LembraValor(const char* coluna, rtl::Variant& old);
    // A field whose exit leaves the unit cost alone (Custo false) keeps it.
    void AlteraValor(const char* coluna, const rtl::Variant& old, rtl::Variant& novo,
                     std::initializer_list<vcl::TDBCheckBox*> caixas, bool Custo = true);
    // The same with the new value already read.
    void AplicaAlteracao(const rtl::Variant& old, const rtl::Variant& novo,
                         std::initializer_list<vcl::TDBCheckBox*> caixas, bool Custo = true);
    // The liberation boxes named, reset in the screen's fixed order.
    void ResetaLiberacoes(std::initializer_list<vcl::TDBCheckBox*> caixas);
    // A column of the invoice's entry category (0 while none is read).
    double Categoria(const char* campo) const;

    // ---- the show step ------------------------------------------------------------------------------
    void FormShow(rtl::TObject* Sender);
    bool verificaDifalCTe();
    void carregaCreditoCategoria(int& CreditaICMS, int& CreditaIPI);
    void posicionaPaineisNotaRemessa();
    void bloqueiaColunasLote(bool Bloqueia);

    // ---- field states, distribution tab and remittance link ------------------------------------------
    void verificaBoletimNotaEntrada();
    bool ValidaNotaAlmoxarifado();
    void habilitaIcmsDestacado(int TipoTributacao);
    void habilitaCamposMonofasicos(const std::string& Codigo);
    void habilitaObsLivros(bool Habilita);
    // The material lookup's cell colours (set on the lookup's grid while it
    // is open); the cell is then drawn the default way.
    void CorGridPesquisa(rtl::TObject* Sender, const vcl::TRect& Rect, int DataCol, vcl::TColumn* Column,
                         vcl::TGridDrawState State);
    void TabSheet2Show(rtl::TObject* Sender);
    void cxGridDistribuicaoDBTableView1DblClick(rtl::TObject* Sender);
    void btnDespesaClick(rtl::TObject* Sender);
    void Despesa1Click(rtl::TObject* Sender);
    void btnNotaRemessaClick(rtl::TObject* Sender);
    void edtNotaRemessaExit(rtl::TObject* Sender);
    void edtNotaRemessaKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);

    // ---- values and totals (_Valores.cpp) ------------------------------------------------------------
    // Rounded by the database (halves away from zero).
    double Redonda(double VR, int casasDecimais);
    // Rounded here, halves to the even neighbour.
    double RedondaValores(double Vr, uint8_t Casas);
    void Valor_Total_Item();
    void Valor_Total();
    void Valor_Unitario_Item();
    // The unit cost over the invoice and its chain of complements; works on
    // MainTable in edit without the screen being shown.
    void Valor_Unitario();
    void configurarCampoDesconto(double sequencial_item_entrada, double desconto_item,
                                 const std::string& gravar_valor);
    void DBEdit3Enter(rtl::TObject* Sender);
    void DBEdit3Exit(rtl::TObject* Sender);
    void DBEdit12Enter(rtl::TObject* Sender);
    void DBEdit12Exit(rtl::TObject* Sender);
    void DBEdit14Enter(rtl::TObject* Sender);
    void DBEdit14Exit(rtl::TObject* Sender);
    void DBEdit15Enter(rtl::TObject* Sender);
    void DBEdit15Exit(rtl::TObject* Sender);
    void DBEdit17Enter(rtl::TObject* Sender);
    void DBEdit17Exit(rtl::TObject* Sender);
    void DBEdit46Enter(rtl::TObject* Sender);
    void DBEdit46Exit(rtl::TObject* Sender);
    // "ICMS (-)", "IPI (-)", "PIS (-)", "COFINS (-)", "ICMS ST (+)"
    void cbIcmsClick(rtl::TObject* Sender);
    void cbIpiClick(rtl::TObject* Sender);
    void cbPisClick(rtl::TObject* Sender);
    void cbCofinsClick(rtl::TObject* Sender);
    void CBICMSSTClick(rtl::TObject* Sender);
    void DbEdtValorSAproveitamentoICMSSTExit(rtl::TObject* Sender);
    void cbNaoConsideraDescontoClick(rtl::TObject* Sender);
    void Q_Total_CustoBeforeOpen(db::TDataSet& DataSet);
    void Q_Total_CustoAfterOpen(db::TDataSet& DataSet);
    vcl::TDBEdit* DBEdit46 = nullptr;  // VALOR_FRETE
    vcl::TDBCheckBox* cbNaoConsideraDesconto = nullptr;

    // ---- the ICMS computation and the tax re-check (_ICMS.cpp) ---------------------------------------
    // Brings the item's taxes in line with its three situation codes: the
    // edits each code opens, the ICMS base and value with the item's shares
    // of the invoice's discount and expenses, the IPI, PIS/COFINS and ISS the
    // caller's switches ask for, the credit boxes after a code changed and
    // the special regime's exempted ICMS. Inert until the show step ends and
    // on a closed invoice.
    void verifica_situacao(const std::string& situacao_icms, const std::string& situacao_ipi,
                           const std::string& situacao_pis_cofins, bool pergunta, bool atualiza_base,
                           bool atualiza_valor_imposto, bool atualiza_base_ipi, bool atualiza_valor_ipi,
                           bool atualiza_base_pis_cofins, bool atualiza_base_iss, bool atualiza_valor_pis,
                           bool atualiza_valor_cofins, bool atualiza_valor_iss, bool atualiza_valor_desoneracao);
    // The invoice's category lets the ICMS base be rebuilt (neither an
    // import nor a complement); false for an invoice not stored yet.
    bool BuscaBaseICMS();
    // The exempted ICMS, its reason and adjustment code by the configured
    // billing calculation method.
    void calculaDesoneracaoICMS();
    bool possuiBeneficioFiscalICMS(const std::string& CodigoSituacaoTributaria, double CodigoEmpresa);
    std::string buscaCodigoAjusteDesoneracao(const std::string& UF, double SequencialCategoriaEntrada);
    int exigeBeneficioFiscalICMS(double CodigoEmpresa);
    void marcaCreditosImpostos(int TipoTributacaoICMS, int SubstituicaoTributaria, int TipoTributacaoIPI,
                               int TipoTributacaoPisCofins, int IncideCustoMedio);
    void calculaBasePisCofinsSemICMS(double ValorMercadoria, double DespesasAcessorias, double DescontoNota,
                                     double ValorFrete);
    int fornecedorExcluiICMSBasePis(double CodigoFornecedor);
    // DIFAL and ICMS ST controls the re-check opens and locks.
    vcl::TDBEdit *DBEdit45 = nullptr, *DBEdit37 = nullptr, *Edt_AliquotaEstadoOrigem = nullptr,
                 *DBEditBASEDIFERENCIAL = nullptr;  // DIFAL rate, internal rate, origin rate, DIFAL base
    vcl::TGroupBox *gbAproveitamentoICMSST = nullptr, *gbSemAproveitamentoICMSST = nullptr,
                   *gbDiferencialAliquota = nullptr;
    vcl::TDBEdit *DbEdtAliquotaRedAproveitamentoICMSST = nullptr, *DbEdtBaseCalculoSAproveitamentoICMSST = nullptr,
                 *DbEdtAliquotaSAproveitamentoICMSST = nullptr, *DbEdtAliquotaRedSAproveitamentoICMSST = nullptr;

    // ---- financial distribution lines (_Distribuicao.cpp) --------------------------------------------------
    db::TUpdateSQL* UPD_Objeto_Custo_Empenho = nullptr;
    // The lines' statements and events, the buttons and their menu.
    void ConfiguraDistribuicao();
    void Q_Objeto_Custo_EmpenhoBeforeOpen(db::TDataSet& DataSet);
    void Q_Objeto_Custo_EmpenhoAfterOpen(db::TDataSet& DataSet);
    void Q_Objeto_Custo_EmpenhoAfterInsert(db::TDataSet& DataSet);
    // The checks of a line being stored; the first that fails shows why and
    // aborts, the line staying in edit.
    void Q_Objeto_Custo_EmpenhoBeforePost(db::TDataSet& DataSet);
    // Frees the trip expense of the deleted line.
    void Q_Objeto_Custo_EmpenhoAfterDelete(db::TDataSet& DataSet);
    void b_add_obj_custo_empenhoClick(rtl::TObject* Sender);
    void b_modify_obj_custo_empenhoClick(rtl::TObject* Sender);
    void b_exc_obj_custo_empenhoClick(rtl::TObject* Sender);
    // Stores the item with the detail's item checks but without the item
    // query's own BeforePost (restored whatever happens), back in edit.
    void GravaItemAntesDaLinha();
    // Add's checks and the item stored: false when a line may not be added.
    bool PreparaNovaLinha();
    // The material is changeable only while the item has no lines.
    void LiberaMaterialPelasLinhas();
    // The supplier's untaken trip expenses, to be taken as lines of the
    // item; the dialog is released afterwards, also after an error.
    void AbreDespesas();
    // The line in its dialog: the trip dialog in trip mode (a stored line
    // read-only), else the cost-object dialog; `existente` the current line.
    void AbreLinha(bool existente);
    rtl::Variant despesaLinhaExcluida_;

    // ---- fixed assets (_Patrimonio.cpp) ------------------------------------------------------------------
    vcl::TPanel* PnlPatrimonioBem = nullptr;  // the codes and the description, above the pages
    vcl::TDBEdit *DBEdit22 = nullptr, *DBEdit25 = nullptr, *DBEdit24 = nullptr;  // category, brand, model
    vcl::TDBEdit* DBEdit30 = nullptr;                                             // VALOR_BASE_DEPRECIACAO_BEM
    vcl::TDBEdit *DBEdit28 = nullptr, *DBEdit33 = nullptr, *DBEdit35 = nullptr;  // place, responsible, aggregate
    vcl::TSpeedButton *SpeedButton3 = nullptr, *B_Marca = nullptr, *SpeedButton4 = nullptr, *SpeedButton5 = nullptr,
                      *SpeedButton6 = nullptr, *SpeedButton9 = nullptr;
    vcl::TDBText *DBTextCategoriaBem = nullptr, *DBTextMarcaBem = nullptr, *DBTextModeloBem = nullptr,
                 *DBTextObjetoCustoBem = nullptr, *DBTextLocalBem = nullptr, *DBTextAgregado = nullptr;
    vcl::TDBMemo *DBMemo2 = nullptr, *DBMemo3 = nullptr;  // COMPLEMENTO_BEM, OBSERVACAO_LOCAL_BEM
    vcl::TTabSheet* tsLocalizacaoGeral = nullptr;          // "Geral"
    vcl::TDBGrid* dbgSeriePlaca = nullptr;
    db::TUpdateSQL *Upd_SeriePlaca = nullptr, *Upd_Localizacao_Bem = nullptr;
    vcl::TSpeedButton *b_AdicionaHistorico = nullptr, *b_ExcluiHistorico = nullptr;
    vcl::TPopupMenu* PopupMenuHistorico = nullptr;
    vcl::TMenuItem *AdicionaHistorico1 = nullptr, *ExcluiHistorico1 = nullptr;  // "Adiciona", "Exclui"
    // The statements of the asset queries and the events of the asset tab.
    void ConfiguraPatrimonio();
    void TabSheet1Enter(rtl::TObject* Sender);
    void DBEdit34Enter(rtl::TObject* Sender);
    void DBEdit34Exit(rtl::TObject* Sender);
    void DBEdit29Exit(rtl::TObject* Sender);
    void DBEdit22Exit(rtl::TObject* Sender);
    void DBEdit31Exit(rtl::TObject* Sender);
    void DBEdit25Exit(rtl::TObject* Sender);
    void DBEdit24Exit(rtl::TObject* Sender);
    void DBEdit23Exit(rtl::TObject* Sender);
    void DBEdit28Exit(rtl::TObject* Sender);
    void DBEdit35Exit(rtl::TObject* Sender);
    void SpeedButton8Click(rtl::TObject* Sender);
    void SpeedButton9Click(rtl::TObject* Sender);
    void SpeedButton3Click(rtl::TObject* Sender);
    void B_MarcaClick(rtl::TObject* Sender);
    void SpeedButton4Click(rtl::TObject* Sender);
    void SpeedButton7Click(rtl::TObject* Sender);
    void SpeedButton5Click(rtl::TObject* Sender);
    void SpeedButton6Click(rtl::TObject* Sender);
    void pcPatrimonioChange(rtl::TObject* Sender);
    void b_AdicionaHistoricoClick(rtl::TObject* Sender);
    void b_ExcluiHistoricoClick(rtl::TObject* Sender);
    // The location grid's cost-object column: its lookup button and a typed
    // code, each with the cost object's description.
    void cxGrid1DBTableView1CODIGO_OBJETO_CUSTOPropertiesButtonClick(rtl::TObject* Sender, int AButtonIndex);
    void cxGrid1DBTableView1CODIGO_OBJETO_CUSTOPropertiesValidate(rtl::TObject* Sender, rtl::Variant& DisplayValue,
                                                                  std::string& ErrorText, bool& Error);
    // Creates the assets of an inserted item (always true; failures raise).
    bool GerarBem();
    // Writes an edited item's asset data back to the register.
    void atualizaDadosBemPatrimonio();
    // The depreciation base after a new unit cost, quantity or CIAP credit.
    void Base_Depreciacao_Bem();
    // ID_BEM of the company's asset of that code, 0 when none.
    double retornaIdBem(double CodigoBem, double CodigoEmpresa);
    // The asset to which the item is added, from the typed code.
    void ResolveAgregado();
    // The next asset code over all companies (1 on an empty register).
    std::string ProximoCodigoBem();

    // ---- the import declaration, its additions and the intermediary (_Importacao.cpp) ------------------
    vcl::TPageControl* PageControl2 = nullptr;
    vcl::TTabSheet *TabSheet3 = nullptr, *TabSheet11 = nullptr, *tsIntermediador = nullptr, *tsAdicao = nullptr;
    // NUMERO_DI, NUMERO_ACDRAW, UF_DESEMBARACO, LOCAL_DESEMBARACO, the exporter's supplier code
    vcl::TDBEdit *DBEdit62 = nullptr, *DBEdit63 = nullptr, *DBEdit66 = nullptr, *DBEdit67 = nullptr,
                 *DBEdtExportador = nullptr;
    // BASE_CALCULO_IMPORTACAO, DESPESAS_ADUANEIRAS, VALOR_IMPOSTO_IMPORTACAO, IOF
    vcl::TDBEdit *DBEdit26 = nullptr, *DBEdit36 = nullptr, *DBEdit65 = nullptr, *DBEdit64 = nullptr;
    vcl::TDBDateEdit *cxDBDateEdit1 = nullptr, *cxDBDateEdit2 = nullptr;  // registration and clearance dates
    vcl::TSpeedButton *B_UF_Desembaracao = nullptr, *B_exportador = nullptr;
    vcl::TDBText *DBTextUFDesembaraco = nullptr, *DBTextExportador = nullptr;
    db::TUpdateSQL* Upd_Adicao = nullptr;
    vcl::TDBGrid* grdAdicao = nullptr;
    vcl::TSpeedButton *SpeedButton12 = nullptr, *SpeedButton13 = nullptr, *SpeedButton14 = nullptr;
    vcl::TPopupMenu* PopupMenuAdicao = nullptr;
    vcl::TMenuItem *Adiciona2 = nullptr, *Modifica2 = nullptr, *Exclui2 = nullptr;
    // The additions' statements and the tab's events.
    void ConfiguraImportacao();
    void DBEdit66Exit(rtl::TObject* Sender);
    void B_UF_DesembaracaoClick(rtl::TObject* Sender);
    void DBEdtExportadorExit(rtl::TObject* Sender);
    void B_exportadorClick(rtl::TObject* Sender);
    void DBIntermediadorExit(rtl::TObject* Sender);
    void b_IntermediadorClick(rtl::TObject* Sender);
    void rgTipoIntermediadorClick(rtl::TObject* Sender);
    void rgViaTransporteIntermediadorClick(rtl::TObject* Sender);
    void Q_AdicaoAfterInsert(db::TDataSet& DataSet);
    // Refuses (warning, focus back on the dialog, abort) an addition without
    // number or manufacturer.
    void Q_AdicaoBeforePost(db::TDataSet& DataSet);
    // "Adiciona" stores the item first, so that the addition refers to it.
    void SpeedButton12Click(rtl::TObject* Sender);
    void SpeedButton13Click(rtl::TObject* Sender);
    void SpeedButton14Click(rtl::TObject* Sender);

    // ---- the social-security retentions (_Previdencia.cpp) ---------------------------------------------
    vcl::TTabSheet* tbPrevidencia = nullptr;
    vcl::TPanel *pnlPrevidencia = nullptr, *pnlTotalPrevidencia = nullptr;
    vcl::TDBEdit *edtTipoImposto = nullptr, *edtTipoServico = nullptr;
    vcl::TSpeedButton *btnTipoImposto = nullptr, *btnTipoServico = nullptr;
    vcl::TDBText *txtTipoImposto = nullptr, *txtTipoServico = nullptr;
    vcl::TDBEdit *edtPrevBaseCalculo = nullptr, *edtPrincipalAliq = nullptr, *edtPrincipalRetApurada = nullptr,
                 *edtPrincipalSub = nullptr, *edtPrincipalRetido = nullptr, *edtPrincipalTotal = nullptr;
    vcl::TDBEdit *edt15Anos = nullptr, *edt20anos = nullptr, *edt25Anos = nullptr, *edtAliq15Anos = nullptr,
                 *edtAliq20Anos = nullptr, *edtAliq25Anos = nullptr, *edtAdicionalApurada = nullptr,
                 *edtValorProcessoAdicional = nullptr, *edtAdicionalTotal = nullptr,
                 *edtTotalGeralPrevidencia = nullptr;
    db::TStoredProc* SP_CalcularImpostosPrevidencia = nullptr;
    bool revertendoContribuicao_ = false;  // a closed invoice's switch being put back
    void ConfiguraPrevidencia();
    // The procedure's principal and additional retentions written unless
    // released by hand, then the totals (edit or insert only).
    void calculaRetencaoPrevidencia();
    // The three totals in exact decimal, unrounded.
    void totalizaRetencaoPrevidencia();
    void habilitaCamposPrevidencia(bool Habilita);
    // The processes of one kind (0 principal, 1 additional) for the item,
    // their sum written into `Campo`; the item is stored first.
    void abreProcessosRetencao(int Tipo, const char* Campo, double CodigoEmpresa, double SequencialItemEntrada);
    void chkPossuiContribuicaoClick(rtl::TObject* Sender);
    void chkLiberaRetencaoPrincipalClick(rtl::TObject* Sender);
    void chkLiberaRetencaoAdicionalClick(rtl::TObject* Sender);
    void btnTipoImpostoClick(rtl::TObject* Sender);
    void edtTipoImpostoExit(rtl::TObject* Sender);
    void btnTipoServicoClick(rtl::TObject* Sender);
    void edtTipoServicoExit(rtl::TObject* Sender);
    void edtPrincipalAliqExit(rtl::TObject* Sender);
    void edtPrevBaseCalculoExit(rtl::TObject* Sender);
    void edtPrincipalRetApuradaExit(rtl::TObject* Sender);
    void edtAdicionalApuradaExit(rtl::TObject* Sender);
    void lblPrevProcessoPrincipalClick(rtl::TObject* Sender);
    void lblPrevProcessoAdicionalClick(rtl::TObject* Sender);
    void tbPrevidenciaShow(rtl::TObject* Sender);
    // The four rate edits editable or locked.
    void LiberaAliquotasPrevidencia(bool Libera);
    // A computed retention's edit as its release box says.
    void PintaRetencaoLiberada(vcl::TDBEdit* Edit, bool Liberada);

    // ---- CIAP credit instalments (_Ciap.cpp) -------------------------------------------------------------
    vcl::TDBEdit *DBValorCredito = nullptr, *dbeValorOriginalCiap = nullptr;  // "Valor ICMS Unitário", "Valor Original CIAP"
    vcl::TLabel *lblValorCredito = nullptr, *lblNumeroParcela = nullptr, *lblValorOriginalCiap = nullptr,
                *lblValorParcela = nullptr;
    vcl::TDBComboBox* cbNumeroParcela = nullptr;  // "Número Parcela(s)": "", "1" to "48"
    TNumEdit* edtValorParcela = nullptr;           // "Valor Parcela" of operation "T", 3 decimals
    vcl::TSpeedButton* bGerarParcelas = nullptr;   // "Gerar Parcelas"
    vcl::TcxGrid* cxgCiap = nullptr;
    vcl::TcxGridDBTableView* cxgCiapDBTableView1 = nullptr;
    db::TUpdateSQL* Upd_CiapBem = nullptr;
    // The instalments against the count and the credit (asset control with
    // operation "A" or "T" only); shows why before returning false.
    bool validaSomaParcelaCIAPBem();
    // Deletes the item's instalments and commits the connection's work.
    void excluirCiapItem(double sequencialItemEntrada);
    void cbGerarCIAPClick(rtl::TObject* Sender);
    void bGerarParcelasClick(rtl::TObject* Sender);
    void cbNumeroParcelaChange(rtl::TObject* Sender);
    void cbNumeroParcelaExit(rtl::TObject* Sender);
    void DBValorCreditoEnter(rtl::TObject* Sender);
    void DBValorCreditoExit(rtl::TObject* Sender);
    void Q_CiapBemBeforeOpen(db::TDataSet& DataSet);
    void Q_CiapBemAfterPost(db::TDataSet& DataSet);
    // The instalment value of the edit (0 when empty or not a number).
    double ValorParcela() const;

    // ---- batches and validity (_Lote.cpp) --------------------------------------------------------------
    vcl::TPopupMenu* PopupMenuLote = nullptr;  // the batch grid's "Adiciona" and "Exclui"
    vcl::TLabel* lblTotalLote = nullptr;       // "Total do Lote"
    vcl::TDBText *DBTextTotalLote = nullptr, *DBTextUnidadeLote = nullptr;
    // A refused batch moves the grid to its column: that move posts nothing.
    bool movendoGradeLote_ = false;
    void b_AdicionaLoteClick(rtl::TObject* Sender);
    void b_ModificaLoteClick(rtl::TObject* Sender);
    void b_ExcluiLoteClick(rtl::TObject* Sender);
    void DBGrid2ColExit(rtl::TObject* Sender);
    void Q_LoteValidadeBeforeInsert(db::TDataSet& DataSet);
    void Q_LoteValidadeAfterOpen(db::TDataSet& DataSet);
    void Q_LoteValidadeBeforePost(db::TDataSet& DataSet);
    void Q_LoteValidadeAfterPost(db::TDataSet& DataSet);
    void Q_LoteValidadeAfterDelete(db::TDataSet& DataSet);
    // The batch row in edit or insert posted, with its checks and store.
    void GravaLoteDigitado();
    // The stored batches' total in the stock unit against Item's
    // QUANTIDADE_UND: -1 below, 0 matching, 1 above.
    int ComparaTotalLote(db::TDataSet& Item);
    // The material's products times those of them in its own unit with box
    // quantity 1: at most 1 offers every product to a new batch.
    double contaProdutosMaterial();

    // ---- FCP ST and the monophasic fuel ICMS (_Monofasico.cpp) ---------------------------------------
    vcl::TTabSheet *tsFCP = nullptr, *TbS_TributacaoMonofasica = nullptr;
    vcl::TGroupBox *gbICMSRetencao = nullptr, *gbICMSRetidoAnteriormente = nullptr;
    rtl::Variant Base_FCP_ST_Old, Base_FCP_ST_New, Aliq_FCP_ST_Old, Aliq_FCP_ST_New, Base_FCP_ST_Ret_Old,
        Base_FCP_ST_Ret_New, Aliq_FCP_ST_Ret_Old, Aliq_FCP_ST_Ret_New;
    // The monophasic tab shown for a fuel product; the flag, captions and
    // field states by the item's CST.
    void ConfiguraTributacaoMonofasica(bool Value);
    // The monophasic defaults (the product's ICMS group for a return, else
    // the fuel table) written by the item's CST, in edit only.
    void AplicaTributacaoMonofasica();
    // The monophasic quantities and values, and the item's own ICMS base and
    // value, by the CST's last two digits; ticked boxes keep their figures.
    void CalculaICMSMonofasico();
    // The item's quantity in the taxable unit of the material's product.
    double QuantidadeUnidadeTributavel(double CodigoMaterial);
    // Valor := Base x Aliquota / 100, to the cent by the database.
    void CalculaValorFCP(db::TField& Valor, double Base, double Aliquota);
    // The Enter and Exit of the FCP and monophasic edits (one table of
    // column, remembered pair and action).
    void CampoMonofasicoEnter(rtl::TObject* Sender);
    void CampoMonofasicoExit(rtl::TObject* Sender);
    // The click of the monophasic tab's four liberation boxes.
    void CkB_Libera_qBCMonoRetenClick(rtl::TObject* Sender);

    // ---- IPI, PIS/COFINS and ISS (_IPIPisCofins.cpp) --------------------------------------------------
    vcl::TSpeedButton *SpeedButton11 = nullptr, *b_sit_pis_cofins = nullptr, *b_base_credito = nullptr,
                      *b_tipo_credito = nullptr;
    vcl::TDBEdit *DBEdit49 = nullptr, *DBEdit50 = nullptr;  // credit base, credit type
    vcl::TDBEdit *DBEdit52 = nullptr, *Edt_BaseCalculoCofins = nullptr;  // PIS and COFINS bases
    vcl::TDBEdit* DBEdit55 = nullptr;  // CREDITO_PRESUMIDO_PIS_COFINS
    vcl::TDBText *DBText13 = nullptr, *DBText14 = nullptr, *DBText15 = nullptr,
                 *DBTextSituacaoPisCofins = nullptr;  // IPI CST, credit base, credit type, PIS/COFINS CST
    rtl::Variant aliq_IPI_Old, aliq_IPI_New, base_ipi_old, base_ipi_New, base_pis_cofins_old, base_pis_cofins_new,
        Base_Calculo_Cofins_old, Base_Calculo_Cofins_new, aliq_pis_old, aliq_pis_new, aliq_cofins_old,
        aliq_cofins_new, base_iss_old, base_iss_new, aliq_iss_old, aliq_iss_new;
    void SpeedButton11Click(rtl::TObject* Sender);
    void DBEdit38Enter(rtl::TObject* Sender);
    void DBEdit38Exit(rtl::TObject* Sender);
    void DBEdit38KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void DBEdit5Enter(rtl::TObject* Sender);
    void DBEdit5Exit(rtl::TObject* Sender);
    void DBEdit47Enter(rtl::TObject* Sender);
    void DBEdit47Exit(rtl::TObject* Sender);
    void b_sit_pis_cofinsClick(rtl::TObject* Sender);
    void DBEdit51Enter(rtl::TObject* Sender);
    void DBEdit51Exit(rtl::TObject* Sender);
    void DBEdit51KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void b_base_creditoClick(rtl::TObject* Sender);
    void DBEdit49Exit(rtl::TObject* Sender);
    void DBEdit49KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void b_tipo_creditoClick(rtl::TObject* Sender);
    void DBEdit50Exit(rtl::TObject* Sender);
    void DBEdit50KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void DBEdit52Enter(rtl::TObject* Sender);
    void DBEdit52Exit(rtl::TObject* Sender);
    void Edt_BaseCalculoCofinsEnter(rtl::TObject* Sender);
    void Edt_BaseCalculoCofinsExit(rtl::TObject* Sender);
    void DBEdit53Enter(rtl::TObject* Sender);
    void DBEdit53Exit(rtl::TObject* Sender);
    void DBEdit54Enter(rtl::TObject* Sender);
    void DBEdit54Exit(rtl::TObject* Sender);
    void DBEdit58Enter(rtl::TObject* Sender);
    void DBEdit58Exit(rtl::TObject* Sender);
    void DBEdit59Enter(rtl::TObject* Sender);
    void DBEdit59Exit(rtl::TObject* Sender);
    // The presumed-credit PIS (Imposto 3) or COFINS (4) rate of the item, as
    // a fraction; database errors count as 0.
    double BuscaAliquotaPisCofins(db::TDataSet& QueryItem, int Imposto);
    // KORVA_MAT.OBSERVACAO_IMPOSTO's rate of the tax on the CFOP for the
    // company (a row without company serves all); 0 when none or on error.
    double BuscaAliquotaObservacaoImposto(int Imposto, double CodigoNaturezaOperacao, double CodigoEmpresa);

    // ---- the automatic tax rules applied to the item (_Regras.cpp) ------------------------------------
    vcl::TSpeedButton* btnVisualizaRegrasImpostos = nullptr;  // "Visualizar Regras de Impostos"
    // Inside the rule step: the switch is decided, and the field handlers it
    // runs do not lock again what the rules leave open.
    bool aplicandoRegras_ = false;
    // The rules apply to this invoice (not a return category, entry date
    // on or after the start date): the rules button shown, the tax fields
    // locked.
    void VerificaImpostoEntradaAutomatico();
    // Every tax field the rules fill: cleared, disabled and painted.
    void LimpaCamposImpostos();
    // The tax fields (not the FCP ones) and the six credit boxes disabled
    // and painted.
    void BloqueiaCamposImpostos();
    void CorCamposImpostos(vcl::TColor Color);
    // The screen serves item after item: the tax fields, their buttons, the
    // credit boxes and the books' observation box start each show as the
    // screen was built, whatever the rules or a "090" left on the last item.
    void RestauraCamposImpostos();
    // The rule step of the material entry: the three rules written into
    // the item through the fields' own handlers. False when a rule is
    // missing (fields cleared and locked, focus on the material code);
    // an error applying a rule is shown and aborts.
    bool AplicaRegrasImpostos(double IdEntidade);
    // The invoice's partner entity (supplier, else customer), 0 when none.
    double EntidadeParceiro();
    // The material entry's master data: the material checked, its data,
    // IVA defaults, purchase unit, warehouse, fuel, cost discount, batch and
    // application copied into the item; the partner entity for the rules.
    double DadosMaterial();
    // The purchase unit proposed for the material when the item has none,
    // and the unit list reopened for it.
    void UnidadeCompra(const rtl::Variant& material);
    // The stock unit as the item's entry unit, with its description.
    void UnidadeEntrada(const rtl::Variant& unidade);
    // Leaving the material code: its master data, the rule step, the tail.
    void DBEdit1Exit(rtl::TObject* Sender);
    void btnVisualizaRegrasImpostosClick(rtl::TObject* Sender);

    // ---- purchase unit and quantities (_Quantidades.cpp) ---------------------------------------------
    rtl::Variant qtd_compra_new, qtd_estoque_new;
    double Qtde_Conv = 0;  // the stock quantity just derived
    void DBEdit13Enter(rtl::TObject* Sender);
    // Also the unit combo's close-up and exit: the stock quantity by the
    // purchase unit's factor, the values and the taxes again.
    void DBEdit13Exit(rtl::TObject* Sender);
    void DBEdit19Enter(rtl::TObject* Sender);
    void DBEdit19Exit(rtl::TObject* Sender);
    // The supplier's own code finds the material, its units and warehouse
    // (without the material entry's steps).
    vcl::TEdit* Edit1 = nullptr;
    void Edit1Exit(rtl::TObject* Sender);
    // The item's material is of the company's fleet-fuel group and family.
    bool MaterialFamiliaCombustivel();

    // ---- material lookup and routines (_Material.cpp) -------------------------------------------------
    void b_fornecedorClick(rtl::TObject* Sender);
    void DBEdit1KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    // SITUACAO of the material, empty for an unknown code.
    void RetornaSituacaoMaterial(const std::string& CodigoMaterial, std::string& Situacao);
    // The material's product, 0 when it has none.
    double SequencialProdutoMaterial(double CodigoMaterial);
    // Ticks "DIF (+)" when the company marks a positive rate difference itself.
    void MarcaDiferencialAliquota();
    bool MarcarAutoNotaEntradaDifal(double CodigoEmpresa);

    // ---- warehouse and direct application (_Almoxarifado.cpp) ---------------------------------------
    void b_almoxarifadoClick(rtl::TObject* Sender);
    void DBEdit11Exit(rtl::TObject* Sender);
    void DBEdit11KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void cbTipoAplicacaoClick(rtl::TObject* Sender);
    // Refuses direct application on a product; a material's own flag forces
    // it unless the material came through an approved purchase order.
    void VerificaAplicacaoDireta();
    bool MaterialEmOrdemCompraEntregue(double CodigoMaterial, double SequencialNotaEntrada);
    // The apportionment table ("Tabela") the distribution can be made from.
    vcl::TEdit* Edit2 = nullptr;
    vcl::TLabel* Label29 = nullptr;
    vcl::TSpeedButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;
    void SpeedButton1Click(rtl::TObject* Sender);
    void Edit2Exit(rtl::TObject* Sender);
    void Edit2KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    // Saves the item and rebuilds its distribution from the table.
    void SpeedButton2Click(rtl::TObject* Sender);
    // Saves the item through the detail's completions without the dataset's
    // BeforePost (restored also on an error), leaving it in edit again.
    void GravaSemEventoBefore();

    // ---- ICMS field handlers and the liberation boxes (_ICMSCampos.cpp) --------------------------------
    rtl::Variant valor_icms_old, valor_icms_new, Valor_Icms_Destacado_Nfe_Old, Valor_Icms_Destacado_Nfe_New;
    void DBEdit4Enter(rtl::TObject* Sender);
    void DBEdit4Exit(rtl::TObject* Sender);
    void DBEdit16Enter(rtl::TObject* Sender);
    void DBEdit16Exit(rtl::TObject* Sender);
    void DBEdit43Enter(rtl::TObject* Sender);
    void DBEdit43Exit(rtl::TObject* Sender);
    void DBEdit44Enter(rtl::TObject* Sender);
    void DBEdit44Exit(rtl::TObject* Sender);
    void DBEdit44Change(rtl::TObject* Sender);
    void Edt_AliquotaDesoneracaoEnter(rtl::TObject* Sender);
    void Edt_AliquotaDesoneracaoExit(rtl::TObject* Sender);
    void Edt_ValorIcmsDestacadoNfeEnter(rtl::TObject* Sender);
    void Edt_ValorIcmsDestacadoNfeExit(rtl::TObject* Sender);
    void edtIcmsDiferidoExit(rtl::TObject* Sender);
    void DBLCBFormatoICMSSTCloseUp(rtl::TObject* Sender);
    // The highlighted ICMS of a taxed item follows its ICMS value.
    void atualizaICMSDestacado();
    // The click of every liberation box: the amount typed (ticked) or
    // computed, a release the item's codes do not allow refused.
    void chkLiberadoICMSClick(rtl::TObject* Sender);
    void b_cst_obsicmsClick(rtl::TObject* Sender);
    void DBEditCSTOBSExit(rtl::TObject* Sender);
    // Also the click of both price-list boxes.
    void dbCheckImprimeObsLivrosClick(rtl::TObject* Sender);
    // The asset locations' quantity sum, kept for the close step.
    void cxGrid1DBTableView1TcxGridDBDataControllerTcxDataSummaryFooterSummaryItems0GetText(
        vcl::TcxDataSummaryItem* Sender, const rtl::Variant& AValue, bool AIsFooter, std::string& AText);

    // ---- CFOP and ICMS situation (_CFOP.cpp) ---------------------------------------------------------
    vcl::TSpeedButton *b_cfop = nullptr, *b_STributaria = nullptr;
    vcl::TLabel* lblPercentualICMS = nullptr;  // the "%" beside the rate
    void DBEdit18Enter(rtl::TObject* Sender);
    // Refuses (message, focus kept, aborted) a CFOP that is empty, not
    // inbound, without credit base and type, unknown or of the wrong kind
    // for the two states; the DIFAL tab follows the CFOP however it ends.
    // Works on the record alone when the screen is not shown.
    void DBEdit18Exit(rtl::TObject* Sender);
    void DBEdit18KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void b_cfopClick(rtl::TObject* Sender);
    void DBEdit20Enter(rtl::TObject* Sender);
    void DBEdit20Exit(rtl::TObject* Sender);
    void DBEdit20KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void DBEdit20KeyPress(rtl::TObject* Sender, char32_t& Key);
    void b_STributariaClick(rtl::TObject* Sender);
    void habilitaAbaDifal();
    // Aborts a change across the monophasic line while the item is edited.
    void validaTrocaSituacaoMonofasica();
    void habilitaCamposDesoneracao(vcl::TDBEdit* EditAliquota, vcl::TDBEdit* EditValor, vcl::TDBCheckBox* Liberacao,
                                   int PossuiRegimeEspecial);
    void ajustaRotulosMonofasico(bool Monofasico);
    // "Imprime na OBS. dos Livros" after the heading left: locked on a
    // closed invoice, else enabled by `habilita`; a new code with none before
    // runs the box's click, a change into taxation type "1" ticks it by
    // `habilita`, a change out of it runs the click.
    void ImprimeObsPelaTroca(const std::string& anterior, const std::string& novo, bool mudou, bool habilita,
                             bool comparaTipos);

    // ---- the IVA tab (_IVA.cpp): the item's ICMS columns as the value-added tax ---------------------------
    // These exits act whether their edit is enabled or not, reset no
    // liberation box and pass only their own switches.
    void B_RubroClick(rtl::TObject* Sender);
    void DBEditRubroEnter(rtl::TObject* Sender);
    void DBEditRubroExit(rtl::TObject* Sender);
    void DBEditRubroKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void DBEditBaseIVAEnter(rtl::TObject* Sender);
    void DBEditBaseIVAExit(rtl::TObject* Sender);
    void DBEditAliquotaIVAEnter(rtl::TObject* Sender);
    void DBEditAliquotaIVAExit(rtl::TObject* Sender);
    void DBEditImpostoIVAEnter(rtl::TObject* Sender);
    void DBEditImpostoIVAExit(rtl::TObject* Sender);
    // True while a transfer or special-regime "090" opens the rate and base.
    bool vHabilitaCheck = false;

private:
    TNotaEntradaDetalheItemMembros membros_;
    bool verificando_ = false;           // inside the tax re-check
    // The re-check wrote the ICMS value: its highlighted PIS/COFINS step runs
    // once the outermost re-check has finished the row.
    bool icmsDestacadoPendente_ = false;
    bool reaplicandoDestacado_ = false;  // that step is running
    // The outermost re-check took the tax out of a typed inclusive base: the
    // passes after it in the same call keep that base as net.
    bool baseLiquida_ = false;
    void verificaSituacaoCorpo(const std::string& situacao_icms, const std::string& situacao_ipi,
                               const std::string& situacao_pis_cofins, bool pergunta, bool atualiza_base,
                               bool atualiza_valor_imposto, bool atualiza_base_ipi, bool atualiza_valor_ipi,
                               bool atualiza_base_pis_cofins, bool atualiza_base_iss, bool atualiza_valor_pis,
                               bool atualiza_valor_cofins, bool atualiza_valor_iss, bool atualiza_valor_desoneracao);
    // The next ICMS step takes the base as the tax-inclusive amount just
    // typed in the VAT tab, to be split once.
    bool baseComImposto_ = false;
    struct EstadoCampo {
        vcl::TControl* controle;
        bool habilitado;
        vcl::TColor cor;
    };
    std::vector<EstadoCampo> camposImpostosIniciais_;  // taken at the first show
    bool semPergunta_ = false;  // a read-only screen leaving through "&Sair"
    // The invoice's discount and its field's state before this item's
    // discount first rewrote them.
    struct DescontoNota {
        rtl::Variant Valor;
        bool Livre = false;
    };
    std::optional<DescontoNota> descontoNotaAntes_;
    DescontoNota DescontoNotaAtual();
    void VoltaDescontoNota(const DescontoNota& d);
    void DescontoNotaSemOItem();
    bool MainEditando() const;
    // The item as its screen showed it once set up (its fields and its
    // stored distribution), and whether the clerk changed it since: the
    // set-up's own defaults are no change of his.
    std::vector<std::string> valoresMostrados_;
    std::vector<std::string> ValoresDoItem() const;
    bool ItemAlterado() const;
    // The statements of the cost chain and the distributable value.
    void CriaConsultasValores();

public:
    // ---- rate difference and the DIFAL sharing between the states ---------------------------------------
    vcl::TTabSheet* tbDifal = nullptr;
    vcl::TDBEdit *edtDifalBaseDestino = nullptr, *edtDifalAliquotaDestino = nullptr, *edtDifalPartilha = nullptr,
                 *edtDifalReducaoDestino = nullptr, *edtDifalAliquotaInterestadual = nullptr,
                 *edtDifalValorInicio = nullptr, *edtDifalValorDestino = nullptr, *edtDifalPobreza = nullptr,
                 *edtDifaValorCombatePobreza = nullptr;
    vcl::TSpeedButton* btnCalculoDifal = nullptr;
    // The item's DIFAL form ("U" single base, "D" double base), stored on the item.
    std::string FormaDifal();
    // The rate difference's base and value through the database, in the item's form.
    void CalculaDiferencialAliquota();
    void AtualizaDiferencialAliquota();
    void RecalculaDiferencaAliquota();
    // The sharing between the starting and the ending state ("Calcular"),
    // the item's form written back on every exit.
    void CalculaDifal();
    void Edt_AliquotaEstadoOrigemEnter(rtl::TObject* Sender);
    void Edt_AliquotaEstadoOrigemExit(rtl::TObject* Sender);
    void DBEdit37Enter(rtl::TObject* Sender);
    void DBEdit37Exit(rtl::TObject* Sender);
    void DBEditBASEDIFERENCIALExit(rtl::TObject* Sender);
    void DBEdit45Exit(rtl::TObject* Sender);
    void cbxDifAliquotaClick(rtl::TObject* Sender);
    void CKLIBERABASEDIFClick(rtl::TObject* Sender);
    void tbDifalShow(rtl::TObject* Sender);
    void btnCalculoDifalClick(rtl::TObject* Sender);
    void edtDifaValorCombatePobrezaExit(rtl::TObject* Sender);
    void RecalculaPisCofinsLiminar();

private:
    // The DIFAL sharing's computation in the given form, without the
    // write-back.
    void PartilhaDifal(const std::string& forma);
    // The close step's hand-out of the item's locations' cost objects to its
    // assets.
    void DistribuiObjetosCusto();
    void FechaDatasets();
    // The asset tab's controls for the category's operation (A, T or R).
    void ConfiguraOperacaoPatrimonio(const std::string& op);
};

extern TF_Nota_Entrada_Detalhe_Item_Novo* F_Nota_Entrada_Detalhe_Item_Novo;
