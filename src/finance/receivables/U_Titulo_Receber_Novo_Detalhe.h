#pragma once
// "Detalhes do Título a Receber": the edit screen of one receivable title.
// Its data controls are bound to F_Titulo_Receber_Novo->DS_Titulo_Receber
// and it saves through the browse's Q_Titulo_Receber, so the title's posting
// rules run inside its save. The browse creates it and releases it.
//
// Sources: U_Titulo_Receber_Novo_Detalhe.cpp (the screen: creation, show,
// locks, buttons, close), _Campos.cpp (field exits and lookups), _Gravacao.cpp
// (save, account checks, title refresh); the tabs keep their own sources
// (_Instrucoes, _Historico, _Observacoes, _Boletos, _Aprovacao).
#include <string>
#include <vector>

#include "foundation/C_DetailGrid2.h"
#include "rtl/Variant.h"

namespace db {
class TDataSet;
class TDataSource;
class TField;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TCustomEdit;
class TDBCheckBox;
class TDBDateEdit;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TDBMemo;
class TDBRadioGroup;
class TDBText;
class TGroupBox;
class TLabel;
class TMenuItem;
class TPageControl;
class TPanel;
class TRadioButton;
class TSpeedButton;
class TTabSheet;
class TCheckBox;
class TcxGrid;
class TcxGridDBTableView;
class TcxGridLevel;
}  // namespace vcl

class TF_Titulo_Receber_Novo_Detalhe_Instrucao;
class TF_GerarParcelasContasReceber;

namespace U_Titulo_Receber_Novo_Detalhe {
// The return-of-goods wizard is a screen of a room above: this hook answers
// whether its title step is running (the wizard's `titulo_devolucao`), which
// puts the detail in return mode. Unset, there is no wizard: False.
using TTituloDevolucao = bool (*)();
extern TTituloDevolucao TituloDevolucao;
// The commit hook of the instruction dialog: re-reads the shown title into
// the browse row and marks it stored, inside the dialog's transaction.
void RecarregaTituloReceber(bool Exclusao);
}  // namespace U_Titulo_Receber_Novo_Detalhe

namespace U_Titulo_Receber_Novo_Detalhe_Boleto {
class TTelasTituloReceber;
}

class TF_Titulo_Receber_Novo_Detalhe : public TF_DetailGrid2 {
    VCL_CLASS(TF_Titulo_Receber_Novo_Detalhe, TF_DetailGrid2)
public:
    explicit TF_Titulo_Receber_Novo_Detalhe(rtl::TComponent* AOwner);

    // ---- queries of the screen ----------------------------------------------------------
    db::TQuery* Q_Documento = nullptr;        // the title's related document numbers
    db::TDataSource* DS_Documento = nullptr;
    db::TQuery* Q_Parametros = nullptr;       // species, interest and approval switches of the company
    db::TQuery* Q_Parametro = nullptr;        // KORVA_FIN.PARAMETROS of :codigo_empresa
    db::TQuery* Q_ParametrosVenda = nullptr;  // the company's slip discount and cancel instruction
    db::TQuery* Q_ConfigKorva = nullptr;      // the foreign currencies the title was received in
    db::TQuery* Q_Resumo = nullptr;           // settled totals by currency
    db::TDataSource* DS_Resumo = nullptr;
    db::TQuery* Q_ContaContabil = nullptr;    // the accounting account of a commitment
    db::TQuery* Q_Cotacao = nullptr;          // the title's exchange figures
    // Tabs: settlement history, bordero, conversions, cancel history.
    db::TQuery* Q_Baixa = nullptr;
    db::TDataSource* DS_Baixa = nullptr;
    db::TQuery* Q_Bordero = nullptr;
    db::TDataSource* DS_Bordero = nullptr;
    db::TQuery* Q_Conversao = nullptr;
    db::TQuery* Q_Origem = nullptr;
    db::TDataSource* DS_Origem = nullptr;
    db::TQuery* Q_Destino = nullptr;
    db::TDataSource* DS_Destino = nullptr;
    // The commission and cancel-history tabs' queries follow the browse row;
    // the browse reopens them after its own query.
    db::TQuery* Q_HistCancelamentoBaixa = nullptr;
    db::TDataSource* DS_HistCancelamentoBaixa = nullptr;
    // Tabs: instructions, observations, comments, commissions.
    db::TQuery* Q_Instrucao = nullptr;
    db::TDataSource* DSQ_Instrucao_Titulo = nullptr;
    db::TUpdateSQL* Upd_Instrucao = nullptr;
    db::TQuery* Q_Observacao = nullptr;
    db::TDataSource* DS_Observacao = nullptr;
    db::TUpdateSQL* Upd_Observacao = nullptr;
    db::TQuery* Q_Comentario = nullptr;
    db::TDataSource* DS_Comentario = nullptr;
    db::TUpdateSQL* Upd_Comentario = nullptr;
    db::TQuery* QParametroVenda = nullptr;
    db::TQuery* Q_Comissao = nullptr;
    db::TDataSource* DS_Comissao = nullptr;
    db::TQuery* Q_Comissao_Transferida = nullptr;
    // Tabs: bank slips and the credit-bureau slip.
    db::TQuery* qryTituloReceberBoleto = nullptr;
    db::TDataSource* dsTituloReceberBoleto = nullptr;
    db::TUpdateSQL* updTituloReceberBoleto = nullptr;
    db::TQuery* Q_InstrucaoValor = nullptr;
    db::TQuery* Q_VerficaConversao = nullptr;
    db::TQuery* Q_RetiradaBanco = nullptr;
    db::TQuery* Q_OrigemSerasa = nullptr;
    db::TDataSource* DS_OrigemSerasa = nullptr;
    db::TQuery* Q_BoletoSerasa = nullptr;
    db::TDataSource* DS_BoletoSerasa = nullptr;
    db::TUpdateSQL* Upd_BoletoSerasa = nullptr;
    // The indices the gain and loss tab offers.
    db::TQuery* Q_IndiceLucroPerda = nullptr;
    db::TDataSource* DS_IndiceLucroPerda = nullptr;

    // ---- toolbar ------------------------------------------------------------------------
    vcl::TSpeedButton* b_parcela = nullptr;          // "G&erar Parcelas"
    vcl::TSpeedButton* B_EnviarAprovacao = nullptr;  // "Enviar Aprovação"

    // ---- header -------------------------------------------------------------------------
    vcl::TPanel* Panel2 = nullptr;
    vcl::TDBRadioGroup* DedureDBRadioGroup1 = nullptr;  // "Origem"
    vcl::TLabel* Label_Local = nullptr;
    vcl::TDBEdit* DBEdit11 = nullptr;                   // CODIGO_EMPRESA_LOCAL
    vcl::TSpeedButton* b_Local = nullptr;
    vcl::TDBText* DBText_Local = nullptr;               // RAZAO_SOCIAL_EMPRESA_ORIGEM
    vcl::TLabel* Label_Empresa = nullptr;
    vcl::TDBEdit* DBEdit30 = nullptr;                   // CODIGO_EMPRESA
    vcl::TSpeedButton* b_empresa = nullptr;
    vcl::TDBText* DBText_Empresa = nullptr;             // RAZAO_SOCIAL_EMPRESA
    vcl::TLabel* Label_Especie = nullptr;
    vcl::TDBEdit* DBEdit12 = nullptr;                   // CODIGO_ESPECIE
    vcl::TSpeedButton* B_Especie = nullptr;
    vcl::TDBText* DBText_Especie = nullptr;             // DESCRICAO_ESPECIE_TITULO
    vcl::TLabel* Label_Numero = nullptr;
    vcl::TDBEdit* DBEdit1 = nullptr;                    // NUMERO_TITULO
    vcl::TLabel* Label_Cliente = nullptr;
    vcl::TDBEdit* DBEdit2 = nullptr;                    // CODIGO_CLIENTE
    vcl::TSpeedButton* b_cliente = nullptr;
    vcl::TDBText* DBText_Cliente = nullptr;             // RAZAO_SOCIAL_CLIENTE
    vcl::TLabel* Label_CNPJ = nullptr;                  // "CNPJ"
    vcl::TLabel* Label32 = nullptr;                     // the customer's CGC
    vcl::TLabel* Label_Cedente = nullptr;
    vcl::TDBEdit* edtCedente = nullptr;                 // CODIGO_CEDENTE
    vcl::TSpeedButton* btnCedente = nullptr;
    vcl::TDBText* DBText_Cedente = nullptr;             // RAZAO_SOCIAL_CEDENTE
    vcl::TLabel* Label_Emitente = nullptr;
    vcl::TDBEdit* DBEdit14 = nullptr;                   // CODIGO_CLIENTE_EMITENTE
    vcl::TSpeedButton* b_emitente = nullptr;
    vcl::TDBText* DBText_Emitente = nullptr;            // EMITENTE
    vcl::TLabel* Label_Agente = nullptr;
    vcl::TDBEdit* DBEdit16 = nullptr;                   // CODIGO_REPRESENTANTE
    vcl::TSpeedButton* b_representante = nullptr;
    vcl::TDBText* DBText_Agente = nullptr;              // RAZAO_SOCIAL_REPRESENTANTE
    vcl::TLabel* Label_Empenho = nullptr;               // "Empenho" or "Conta Contábil"
    vcl::TDBEdit* DBEdit3 = nullptr;                    // CODIGO_EMPENHO
    vcl::TSpeedButton* b_empenho = nullptr;
    vcl::TDBText* DBText_Empenho = nullptr;             // DESCRICAO_EMPENHO
    vcl::TLabel* Label_ObjetoCusto = nullptr;           // "Objeto Custo"
    vcl::TDBEdit* DBEdit15 = nullptr;                   // CODIGO_OBJETO_CUSTO
    vcl::TSpeedButton* b_objeto_custo = nullptr;
    vcl::TDBText* DBText_ObjetoCusto = nullptr;         // DESCRICAO_OBJETO_CUSTO
    vcl::TLabel* Label_EspecieCobranca = nullptr;
    vcl::TDBEdit* DBEdit8 = nullptr;                    // ID_ESPECIE_COBRANCA
    vcl::TSpeedButton* b_Especie_Cobranca = nullptr;
    vcl::TDBText* DBText_EspecieCobranca = nullptr;     // DESCRICAO_ESPECIE_COBRANCA
    vcl::TLabel* Label_Banco = nullptr;
    vcl::TDBEdit* DBEdit27 = nullptr;                   // CODIGO_BANCO
    vcl::TSpeedButton* b_banco = nullptr;
    vcl::TDBText* DBText_Banco = nullptr;               // NOME_BANCO
    vcl::TLabel* Label_Conta = nullptr;                 // "Conta Corrente"
    vcl::TDBEdit* DBEdit17 = nullptr;                   // NUMERO_CONTA
    vcl::TSpeedButton* b_conta_corrente = nullptr;
    vcl::TDBText* DBText27 = nullptr;                   // NOME_CONTA_CORRENTE
    // Key, users, approval situation, correspondent bank.
    vcl::TLabel* Label_Chave = nullptr;                 // "Chave"
    vcl::TDBText* DBText_Chave = nullptr;
    vcl::TGroupBox* GroupBox_Usuarios = nullptr;        // "Usuários"
    vcl::TDBText* DBText_UsuarioCriacao = nullptr;
    vcl::TDBText* DBText_DataCriacao = nullptr;
    vcl::TDBText* DBText_UsuarioAprova = nullptr;
    vcl::TDBText* DBText_DataAprova = nullptr;
    vcl::TPanel* pnlSituacaoAprovacao = nullptr;
    vcl::TLabel* Label36 = nullptr;                     // "Aprovação" / "Reprovação"
    vcl::TDBText* DBText_DESCRICAO_SITUACAO = nullptr;
    vcl::TPanel* Panel8 = nullptr;                      // the correspondent bank and account
    vcl::TDBEdit* DBEdit_BancoCorrespondente = nullptr;
    vcl::TDBText* DBText_BancoCorrespondente = nullptr;
    vcl::TDBEdit* DBEdit_ContaCorrespondente = nullptr;
    vcl::TDBText* DBText_ContaCorrespondente = nullptr;

    // ---- tabs ---------------------------------------------------------------------------
    vcl::TPageControl* PageControl1 = nullptr;
    // "Documento".
    vcl::TTabSheet* TabSheet1 = nullptr;
    vcl::TLabel* Label_Emissao = nullptr;               // "Emissão" or "Movimento"
    vcl::TDBDateEdit* DedureDBDateTimeEdit1 = nullptr;  // DATA_EMISSAO
    vcl::TDBDateEdit* DedureDBDateTimeEdit2 = nullptr;  // DATA_VENCIMENTO_ORIGINAL
    vcl::TDBDateEdit* DedureDBDateTimeEdit3 = nullptr;  // DATA_VENCIMENTO
    vcl::TLabel* Label_Moeda = nullptr;                 // "Moeda"
    vcl::TDBEdit* DBEdit13 = nullptr;                   // CODIGO_INDICE
    vcl::TSpeedButton* b_indice = nullptr;
    vcl::TDBText* DBText_Indice = nullptr;              // DESCRICAO_INDICE
    vcl::TDBEdit* DBEdit4 = nullptr;                    // VALOR
    vcl::TDBEdit* DBEdit5 = nullptr;                    // MULTA
    vcl::TDBEdit* DBEdit6 = nullptr;                    // MORA_DIARIA
    vcl::TDBEdit* DBEdit7 = nullptr;                    // DESCONTO
    vcl::TDBDateEdit* DBDateEdit4 = nullptr;            // DATA_DESCONTO ("%  até")
    vcl::TDBText* DBText_Abatimento = nullptr;          // ABATIMENTO
    vcl::TDBText* DBText_Atualizado = nullptr;          // VALOR_ATUALIZADO
    vcl::TDBText* DBTextMoeda1 = nullptr;               // CIFRA_MOEDA_NACIONAL beside the rebate
    vcl::TDBText* DBTextMoeda2 = nullptr;               // ... and beside the updated value
    vcl::TDBEdit* DBEdit10 = nullptr;                   // NUMERO_TITULO_BANCO
    vcl::TDBEdit* DBEdit24 = nullptr;                   // NOSSO_NUMERO_BCOCORRESPONDENTE
    vcl::TDBMemo* DBMemo1 = nullptr;                    // OBSERVACAO
    vcl::TLabel* Label_DocumentoOrigem = nullptr;       // "Documento Origem"
    vcl::TDBText* DBText26 = nullptr;                   // NUMERO_DOCUMENTO of Q_Documento
    // The notes side panel.
    vcl::TPanel* pnNotas = nullptr;
    vcl::TDBEdit* DBEdit_NotaSaida = nullptr;           // NOTA_SAIDA
    vcl::TDBEdit* DBEdit_EspecieNota = nullptr;         // ESPECIE_NOTA
    vcl::TDBEdit* DBEdit_SerieNota = nullptr;           // SERIE_NOTA
    vcl::TPanel* pnNotaEntrada = nullptr;
    vcl::TDBText* DBText_NotaEntrada = nullptr;         // NOTA_ENTRADA, ESPECIE, SERIE
    vcl::TDBText* DBText_EspecieEntrada = nullptr;
    vcl::TDBText* DBText_SerieEntrada = nullptr;
    vcl::TDBText* DBText_BaixaPerda = nullptr;          // DATA_BAIXA_PERDA
    vcl::TDBDateEdit* DBDateEdit_FechamentoCambio = nullptr;  // DATA_FECHAMENTO_CAMBIO
    vcl::TDBEdit* DBEdit_ValorFechamentoCambio = nullptr;     // VALOR_FECHAMENTO_CAMBIO
    vcl::TPanel* pnCotacaoDia = nullptr;
    vcl::TLabel* Label_CotacaoDia = nullptr;
    vcl::TDBText* DBText_CotacaoDia = nullptr;          // COTACAO_DIA
    vcl::TDBText* DBText_CotacaoEmissao = nullptr;      // COTACAO_EMISSAO
    vcl::TDBEdit* DBEdit_Despesas = nullptr;            // DESPESAS
    // The value summary.
    vcl::TPanel* Panel4 = nullptr;
    vcl::TGroupBox* pMoedaNacional = nullptr;           // "Moeda Nacional"
    vcl::TLabel* LbNacional = nullptr;                  // "Liquidado" in the national currency
    vcl::TLabel* LbEstrangeira1 = nullptr;              // "Liquidado" in the first foreign currency
    vcl::TLabel* LbEstrangeira2 = nullptr;              // ... and the second
    vcl::TLabel* LbEmAberto = nullptr;                  // "Em Aberto"
    vcl::TDBText* DBText_ValorConvertido = nullptr;
    vcl::TDBText* DBText_ValorAtualizado = nullptr;
    vcl::TDBText* DBText_LiquidoN = nullptr;
    vcl::TDBText* DBText_LiquidoE1 = nullptr;
    vcl::TDBText* DBText_LiquidoE2 = nullptr;
    vcl::TDBText* DBText_ValorAberto = nullptr;
    vcl::TGroupBox* pCotacao = nullptr;                 // "Cotação"
    vcl::TDBText* DBText_ValorCambio = nullptr;
    vcl::TDBText* DBText_CotacaoHoje = nullptr;
    vcl::TDBText* DBText_CotacaoHojeAberto = nullptr;
    vcl::TGroupBox* pMoedaEstrangeira = nullptr;        // the title's currency symbol
    vcl::TDBText* DBText_TotalConvertido = nullptr;
    vcl::TDBText* DBText_AtualizadoDolar = nullptr;
    vcl::TDBText* DBText_LiquidoDolar = nullptr;
    vcl::TDBText* DBText_LiquidoDolarE1 = nullptr;
    vcl::TDBText* DBText_LiquidoDolarE2 = nullptr;
    vcl::TDBText* DBText_AbertoDolar = nullptr;
    // "Lucros e Perdas".
    vcl::TTabSheet* TabSheet7 = nullptr;
    vcl::TDBDateEdit* DBDateEdit_LucroPerda = nullptr;  // DATA_LUCRO_PERDA
    vcl::TDBLookupComboBox* DBLookupComboBox3 = nullptr;  // CODIGO_INDICE_LUCRO_PERDA
    vcl::TDBEdit* DBEdit_ValorLucroPerda = nullptr;     // VALOR_LUCRO_PERDA
    // "Instruções".
    vcl::TTabSheet* TabSheet5 = nullptr;
    vcl::TDBGrid* DBGrid2 = nullptr;
    vcl::TSpeedButton* b_add_instrucao = nullptr;       // "Adiciona"
    vcl::TSpeedButton* b_mod_Instrucao = nullptr;       // "Modifica"
    vcl::TSpeedButton* b_del_instrucao = nullptr;       // "Exclui"
    // "Histórico Recebimento".
    vcl::TTabSheet* TabSheet2 = nullptr;
    vcl::TDBGrid* DBGrid1 = nullptr;
    // "Negociação".
    vcl::TTabSheet* TabSheet4 = nullptr;
    vcl::TRadioButton* RB_Banco = nullptr;              // "Banco"
    vcl::TRadioButton* RB_Factoring = nullptr;          // "Factoring"
    vcl::TCheckBox* CB_RetornadoCarteira = nullptr;     // "Título retornado para a Carteira de Cobrança"
    // "Conversão".
    vcl::TTabSheet* TabConversao = nullptr;
    vcl::TDBGrid* DBGrid_Origem = nullptr;
    vcl::TDBGrid* DBGrid_Destino = nullptr;
    // "Hist. Cancelamento Baixa".
    vcl::TTabSheet* TabSheet9 = nullptr;
    vcl::TDBGrid* DBGrid_HistCancelamento = nullptr;
    // "Observações".
    vcl::TTabSheet* TabSheet3 = nullptr;
    vcl::TDBGrid* DBGrid3 = nullptr;
    vcl::TSpeedButton* b_add_observacao = nullptr;
    vcl::TSpeedButton* b_mod_observacao = nullptr;
    vcl::TSpeedButton* b_del_observacao = nullptr;
    // "Comentários".
    vcl::TTabSheet* TabSheet6 = nullptr;
    vcl::TDBGrid* DBGrid4 = nullptr;
    vcl::TSpeedButton* b_add_comentario = nullptr;
    vcl::TSpeedButton* b_mod_comentario = nullptr;
    vcl::TSpeedButton* b_del_comentario = nullptr;
    // "Comissão".
    vcl::TTabSheet* TabSheet8 = nullptr;
    vcl::TDBGrid* Grd_Comissao = nullptr;
    vcl::TPanel* Pnl_ComissaoConversao = nullptr;
    vcl::TLabel* Lbl_TituloConversao = nullptr;
    // "Boleto".
    vcl::TTabSheet* TabBoleto = nullptr;
    vcl::TcxGrid* grdBoleto = nullptr;
    vcl::TcxGridDBTableView* grdBoletoDBTableView1 = nullptr;
    vcl::TcxGridLevel* grdBoletoLevel1 = nullptr;
    vcl::TPanel* pnlBoletoBotao = nullptr;
    vcl::TSpeedButton* btnVisualizaBoleto = nullptr;    // "Visualiza"
    vcl::TSpeedButton* btnEnvia = nullptr;              // "Envia"
    vcl::TSpeedButton* btnNovoBoleto = nullptr;         // "Atualizar"
    vcl::TSpeedButton* btnComplementar = nullptr;       // "Complementar"
    vcl::TSpeedButton* btnSubstituirBoleto = nullptr;   // "Substituir"
    // "Serasa/PEFIN".
    vcl::TTabSheet* TabSerasa = nullptr;
    vcl::TDBGrid* DBGrid_OrigemSerasa = nullptr;
    vcl::TDBGrid* DBGrid_BoletoSerasa = nullptr;
    vcl::TSpeedButton* btnVisualizaBoletoSerasa = nullptr;

    // ---- state --------------------------------------------------------------------------
    bool PesquisarConta = false;
    double NewCodBanco = 0, OldCodBanco = 0;
    int gerou_parcela = 0;
    int gerou_abatimento_integral = 0;
    double mora = 0, multa = 0;
    double old_banco = 0, new_banco = 0, old_conta = 0, new_conta = 0;
    int plano_contas_unificado = 0;
    int nUtilizaEmpresaLocal = 0;
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    bool vErroHomologacao = false;
    bool vMostrouTelaImpressaoBoleto = false;

    // ---- creation, show, close (U_Titulo_Receber_Novo_Detalhe.cpp) ------------------------
    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormActivate(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
    void B_NovoClick(rtl::TObject* Sender);
    void B_SairClick(rtl::TObject* Sender);
    void DedureDBRadioGroup1Change(rtl::TObject* Sender);
    // True while the return wizard drives the screen.
    bool ModoDevolucao() const;

    // ---- field exits and lookups (U_Titulo_Receber_Novo_Detalhe_Campos.cpp) ---------------
    void b_clienteClick(rtl::TObject* Sender);
    void b_representanteClick(rtl::TObject* Sender);
    void b_empenhoClick(rtl::TObject* Sender);
    void b_bancoClick(rtl::TObject* Sender);
    void b_empresaClick(rtl::TObject* Sender);
    void b_LocalClick(rtl::TObject* Sender);
    void B_EspecieClick(rtl::TObject* Sender);
    void b_Especie_CobrancaClick(rtl::TObject* Sender);
    void b_indiceClick(rtl::TObject* Sender);
    void b_emitenteClick(rtl::TObject* Sender);
    void b_objeto_custoClick(rtl::TObject* Sender);
    void b_conta_correnteClick(rtl::TObject* Sender);
    void btnCedenteClick(rtl::TObject* Sender);
    // "Atualizar" of the "Boleto" tab: the title slip dialog for the shown title.
    void btnNovoBoletoClick(rtl::TObject* Sender);
    void btnVisualizaBoletoClick(rtl::TObject* Sender);
    // "Envia": the newest slip attached to a notification for the title's customer.
    void btnEnviaClick(rtl::TObject* Sender);
    void B_EnviarAprovacaoClick(rtl::TObject* Sender);
    void b_parcelaClick(rtl::TObject* Sender);
    // The approval situation's colours and label.
    void ExibeSituacaoAprovacao();
    void btnVisualizaBoletoSerasaClick(rtl::TObject* Sender);
    void btnComplementarClick(rtl::TObject* Sender);
    void btnSubstituirBoletoClick(rtl::TObject* Sender);
    // The browse and this screen as the slip dialogs see them.
    U_Titulo_Receber_Novo_Detalhe_Boleto::TTelasTituloReceber& TelasBoleto();
    // F3 in a code field presses its lookup button.
    void CampoKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void DBEdit2Exit(rtl::TObject* Sender);    // customer
    void edtCedenteExit(rtl::TObject* Sender);
    void DBEdit16Exit(rtl::TObject* Sender);   // representative
    void DBEdit14Exit(rtl::TObject* Sender);   // emitter
    void DBEdit11Exit(rtl::TObject* Sender);   // local company
    void DBEdit30Exit(rtl::TObject* Sender);   // company
    void DBEdit12Exit(rtl::TObject* Sender);   // species
    void DBEdit3Exit(rtl::TObject* Sender);    // commitment
    void DBEdit15Exit(rtl::TObject* Sender);   // cost object
    void DBEdit27Enter(rtl::TObject* Sender);  // bank
    void DBEdit27Exit(rtl::TObject* Sender);
    void DBEdit17Change(rtl::TObject* Sender);  // account number
    void DBEdit17Exit(rtl::TObject* Sender);
    void DBEdit8Exit(rtl::TObject* Sender);    // collection species
    void DBEdit13Exit(rtl::TObject* Sender);   // currency
    void DBEdit4Exit(rtl::TObject* Sender);    // value
    void DBEdit7Enter(rtl::TObject* Sender);   // discount
    void DBEdit7Exit(rtl::TObject* Sender);
    void DedureDBDateTimeEdit2Exit(rtl::TObject* Sender);  // original due date
    void DBLookupComboBox3Exit(rtl::TObject* Sender);      // gain and loss index
    // The lookup of the title's bank accounts; Null when cancelled.
    rtl::Variant pesquisaContaCorrente(int colunaRetorno);
    // The index's value today; 1 when the index has no row.
    double RetornaValorIndice(const rtl::Variant& Indice);
    void RetornaCifraMoeda(std::string& Cifra, const rtl::Variant& CodigoMoeda);
    void LimpaContaCorrente();

    // ---- save, checks and refresh (U_Titulo_Receber_Novo_Detalhe_Gravacao.cpp) ------------
    void B_GravaClick(rtl::TObject* Sender);
    // Checks the title's current account against its bank and moves a
    // correspondent bank's title to the account it works through; raises
    // the silent abort after its message.
    void ValidaContaCorrente();
    // Loads the commitment's accounting account into Q_ContaContabil and
    // fills, opens or clears the cost object from it.
    void verifica_conta_contabil(double codigo_empenho);
    bool BuscarDadosConta(double sequencial_conta_corrente);
    void AtualizaTituloReceber();
    // Refuses, while the title's NF-e is not authorised, the slip actions.
    void VerificaSituacaoNota(double p_sequencial_titulo_receber);

    // Saves the shown title as "&Grava" does; `Fecha` false keeps the screen
    // open (the tabs save before they act).
    void GravaTitulo(bool Fecha);
    // Every save of the title ("&Grava", "&Novo", Yes on closing, the tabs'):
    // the focused box's exit, the observation lines, then the title.
    void Grava() override;

    // ---- instructions tab (U_Titulo_Receber_Novo_Detalhe_Instrucoes.cpp) -------------------
    vcl::TPopupMenu* PopupInstrucao = nullptr;
    vcl::TMenuItem* AdicionaInstrucao1 = nullptr;   // Insert
    vcl::TMenuItem* ExcluiInstrucao1 = nullptr;     // Ctrl+Del
    void b_add_instrucaoClick(rtl::TObject* Sender);
    void b_mod_InstrucaoClick(rtl::TObject* Sender);
    void b_del_instrucaoClick(rtl::TObject* Sender);
    void DBGrid2DblClick(rtl::TObject* Sender);
    void Q_InstrucaoAfterInsert(db::TDataSet& DataSet);
    void Q_InstrucaoBeforePost(db::TDataSet& DataSet);
    void Q_InstrucaoAfterPost(db::TDataSet& DataSet);
    void Q_InstrucaoBeforeDelete(db::TDataSet& DataSet);
    // "Exclui" and "Modifica" by the current instruction.
    void AjustaBotoesInstrucao();

    // ---- history tabs (U_Titulo_Receber_Novo_Detalhe_Historico.cpp) ------------------------
    // The title's total received (valor_recebido of every Q_Baixa row).
    double ValorRecebido();
    // Rebuilds the conversion lists: origins of every conversion of the
    // title, destinations of the last one.
    void AbreConversoes();

    // ---- observation lines, comments, tab changes (U_Titulo_Receber_Novo_Detalhe_Observacoes.cpp)
    void Q_ObservacaoAfterInsert(db::TDataSet& DataSet);
    // A line without day or value is dropped at once.
    void Q_ObservacaoAfterPost(db::TDataSet& DataSet);
    void b_add_observacaoClick(rtl::TObject* Sender);
    void b_mod_observacaoClick(rtl::TObject* Sender);
    void b_del_observacaoClick(rtl::TObject* Sender);
    void Q_ComentarioAfterInsert(db::TDataSet& DataSet);
    void b_add_comentarioClick(rtl::TObject* Sender);
    void b_mod_comentarioClick(rtl::TObject* Sender);
    void b_del_comentarioClick(rtl::TObject* Sender);
    void PageControl1Change(rtl::TObject* Sender);
    void FormDestroy(rtl::TObject* Sender);

    // ---- the screen's own routines --------------------------------------------------------
    bool InstrucaoAlteraCampo(const std::string& Campo);
    void HabilitaDesconto(bool Habilita);
    void HabilitaLocal(bool Habilita);
    void AjustaDataDesconto();
    void AjustaDataEmissao();
    void ExibeMoedaEstrangeira(bool Exibe);
    void LiberaEdicaoTitulo(bool Libera);
    void ConfiguraEnvioAprovacao();
    void PosicionaPrimeiroCampo();
    void AjustaBotoesBoleto();
    void DesabilitaControles();

private:
    // The show of a loading list's title disabled its origin, customer and
    // company; the next show or the close enables them again.
    bool travadoPorRomaneio_ = false;
    // The loading-list locks and the value summary's captions back as a
    // fresh screen has them; run by the close and at the start of each show.
    void RestauraEstadoExibicao();
    // Refuses an account: the message, the key and name cleared, the
    // account number focused to be resolved again, the save aborted.
    [[noreturn]] void RecusaConta(const std::string& Mensagem, bool Aviso = false, bool LimpaNome = true);
    void CriaConsultas();
    void CriaCabecalho();
    void CriaDocumento();
    void CriaAbas();
    void LigaEventos();
    void LigaInstrucoes();
    void CriaConsultasHistorico();
    // Q_Baixa's columns as its fields, and the calculated valor_recebido.
    void DeclaraCamposBaixa();
    void LigaHistorico();
    void CriaConsultasNotas();
    void LigaNotas();
    void LigaBoletos();
    // "Complementar" and "Substituir": origin "C" or "S" of the new title.
    void BoletoComplementar(const std::string& Origem);
    void AtualizarLote();
    void LigaSerasa();
    void LigaAprovacao();
    bool RecusaAtualizacao(double chave);
    // "Visualiza" and "Envia" without a slip: the offer to generate one.
    void OfereceGerarBoleto();
    void PreparaDialogoInstrucao();
    // The local-company and discount locks after an instruction changed;
    // the title back in edit.
    void TravasInstrucoes();
    // The field locks of the title's situation.
    void AplicaTravas();
    // The company field by "utiliza_replicacao_dados".
    void RegraEmpresa();
    // The value writable only while the outbound-invoice detail is open.
    void RegraValor();
    // The CODIGO_ESPECIE_COBRANCA 0 rule of billing and monthly titles.
    void RegraEspecieCobranca();
    void AjustaResumo();
    // The currency symbols beside rebate and updated value.
    void AjustaCifras();
    void ReabreTitulo(db::TQuery* q, const char* parametro, const rtl::Variant& valor);
    // Runs a field's exit handler as leaving the field would.
    void SaiDoCampo(vcl::TWinControl* campo);
    // The lookup dialog over `linhas`; the chosen column or Null.
    // :CODIGO_EMPRESA takes `empresa`, :CODIGO_BANCO and :cliente the title's.
    rtl::Variant Pesquisa(vcl::TWinControl* campo, const std::vector<std::string>& linhas, int coluna, bool palavra,
                          const rtl::Variant& empresa = rtl::Variant());
    // Stores a lookup's result in the field and runs its exit.
    void GuardaPesquisa(vcl::TDBEdit* campo, const char* nome, const rtl::Variant& valor);
    // An active entity of `tabela` by its code; the error and abort otherwise.
    void VerificaEntidade(const char* tabela, const char* chave, const rtl::Variant& codigo,
                          const std::string& mensagem);
};

extern TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe;
