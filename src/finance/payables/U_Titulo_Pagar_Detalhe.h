#pragma once
// The edit screen of one payable title: the current row of the payables
// browse's query, to which its data controls are bound. The header and the
// "Documento" tab hold the title's commercial data; the other tabs its
// distribution, modalities, payee, origin, histories, occurrences and
// attachments. One source per topic (U_Titulo_Pagar_Detalhe_*.cpp).
#include <string>
#include <vector>

#include "rtl/Variant.h"

#include "foundation/C_DetailGrid2.h"
#include "vcl/DBGrids.h"
#include "vcl/Keys.h"

namespace db {
class TDatabase;
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace rpt {
class TppBDEPipeline;
class TppImage;
class TppLabel;
class TppReport;
}  // namespace rpt
namespace vcl {
class TDBComboBox;
class TMenuItem;
class TPopupMenu;
class TDBDateEdit;
class TDBEdit;
class TDBMemo;
class TDBRadioGroup;
class TDBText;
class TEdit;
class TLabel;
class TPageControl;
class TPanel;
class TTabSheet;
class TToolButton;
class TcxDBCalcEdit;
class TcxDBDateEdit;
}  // namespace vcl

class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2 {
    VCL_CLASS(TF_Titulo_Pagar_Detalhe, TF_DetailGrid2)
public:
    explicit TF_Titulo_Pagar_Detalhe(rtl::TComponent* AOwner);

    // ---- public fields (set by the browse and the inbound invoice detail) -----
    bool AtivaOuDesativa = true;          // false: view of an approved or seen title
    bool v_nota_entrada_fechado = false;  // the title's inbound note is closed
    int gerou_parcela = 0;                // 1 after instalments were generated
    bool altera_distribuicao = false;     // may change the distribution of approved titles
    int plano_contas_unificado = 0;
    bool nao_gravou = false;              // the user discarded the changes on close
    bool aprovacao = false;
    std::string tela_aprovacao_titulo_chamou;
    std::string numero;                   // the browse's search text after instalments
    bool AdiantamentoFornecedorDetalhe = false;
    std::string sql_baixa;                // the designed text of Q_Baixa

    // ---- tool bar ---------------------------------------------------------------------
    vcl::TToolButton* ToolButton1 = nullptr;
    vcl::TSpeedButton* b_parcela = nullptr;  // "G&erar Parcelas"

    // ---- header -------------------------------------------------------------------------
    vcl::TPanel* Panel1 = nullptr;
    vcl::TDBEdit* DBEdit5 = nullptr;   // SEQUENCIAL_TITULO_PAGAR, read only
    vcl::TDBEdit* DBEdit20 = nullptr;  // CODIGO_EMPRESA
    vcl::TSpeedButton* b_Empresa = nullptr;
    vcl::TDBText* DBText1 = nullptr;   // RAZAO_SOCIAL_EMPRESA
    vcl::TDBEdit* DBEdit15 = nullptr;  // CODIGO_ESPECIE
    vcl::TSpeedButton* B_Especie = nullptr;
    vcl::TDBText* DBText2 = nullptr;   // DESCRICAO_ESPECIE_TITULO
    vcl::TDBEdit* DBEdit1 = nullptr;   // NUMERO_TITULO
    vcl::TDBEdit* DBEdit2 = nullptr;   // CODIGO_FORNECEDOR
    vcl::TSpeedButton* b_Fornecedor = nullptr;
    vcl::TDBText* DBText3 = nullptr;   // RAZAO_SOCIAL_FORNECEDOR
    vcl::TDBEdit* DBEdit13 = nullptr;  // CODIGO_EMPRESA_LOCAL
    vcl::TSpeedButton* B_Local = nullptr;
    vcl::TDBText* DBText4 = nullptr;   // RAZAO_SOCIAL_LOCAL
    vcl::TLabel* Label18 = nullptr;    // "Contrato"
    vcl::TDBEdit* DBEdit18 = nullptr;  // ID_CONTRATO
    vcl::TSpeedButton* B_Contrato = nullptr;
    vcl::TLabel* lblDocumento = nullptr;  // "Documento"
    vcl::TDBEdit* dbdtDocumento = nullptr;  // DOCUMENTO (academic registration)
    vcl::TSpeedButton* b_Matricula = nullptr;
    vcl::TLabel* Label32 = nullptr;    // the inbound-note label of origins M, T and A
    vcl::TDBRadioGroup* RG_Origem = nullptr;

    // ---- tabs ------------------------------------------------------------------------------
    vcl::TPageControl* PageControl1 = nullptr;
    vcl::TTabSheet* TabSheet1 = nullptr;  // "Documento"
    vcl::TPageControl* pgcObservacao = nullptr;
    vcl::TTabSheet* tbsObservacaoPagar = nullptr;
    vcl::TTabSheet* tbsObservacaoPagamentoEletronico = nullptr;
    vcl::TTabSheet* TabSheet2 = nullptr;  // "Distribuição Financeira"
    vcl::TTabSheet* tbFavorecido = nullptr;
    vcl::TTabSheet* TabSheet4 = nullptr;  // "Modalidade Pagamento"
    vcl::TTabSheet* TabSheet3 = nullptr;  // "Histórico Pagamento"
    vcl::TTabSheet* TabSheet5 = nullptr;  // "Ocorrências"
    vcl::TTabSheet* tabAnexos = nullptr;
    vcl::TTabSheet* TabSheet6 = nullptr;  // "Nota Entrada"
    vcl::TTabSheet* TabSheet7 = nullptr;  // "Histórico Cancelamento PagFor"
    vcl::TTabSheet* tbs_Conversao = nullptr;
    vcl::TTabSheet* tabTitulosAdiantamento = nullptr;
    vcl::TTabSheet* tbHistoricoCancelamentoBaixa = nullptr;
    vcl::TTabSheet* tbsHistoricoAprovacao = nullptr;

    // ---- the Documento tab ------------------------------------------------------------------
    vcl::TLabel* Label6 = nullptr;  // "Emissão" ("Movimento" under METODO_C)
    vcl::TDBDateEdit* DBDateEdit1 = nullptr;  // DATA_EMISSAO
    vcl::TDBDateEdit* DBDateEdit2 = nullptr;  // DATA_VENCIMENTO_ORIGINAL
    vcl::TDBDateEdit* DBDateEdit3 = nullptr;  // DATA_VENCIMENTO
    vcl::TDBEdit* DBEdit4 = nullptr;          // CODIGO_INDICE
    vcl::TSpeedButton* b_indice = nullptr;
    vcl::TDBText* DBText5 = nullptr;          // DESCRICAO_INDICE
    vcl::TDBEdit* DBEdit7 = nullptr;          // VALOR
    vcl::TDBEdit* DBEdit8 = nullptr;          // MULTA
    vcl::TDBEdit* dbMultaPerc = nullptr;      // JUROS_MULTA
    vcl::TDBEdit* DBEdit9 = nullptr;          // MORA_DIARIA
    vcl::TDBEdit* dbMoraPerc = nullptr;       // JUROS_MORA
    vcl::TDBEdit* DBEdit12 = nullptr;         // VALOR_JUROS
    vcl::TDBEdit* DBEdit14 = nullptr;         // DESPESAS
    vcl::TDBEdit* DBEdit11 = nullptr;         // NUMERO_TITULO_BANCO
    vcl::TDBEdit* DBEdit16 = nullptr;         // DESCONTO_DIARIO
    vcl::TDBEdit* DBEdit10 = nullptr;         // CODIGO_BANCO
    vcl::TSpeedButton* b_Banco = nullptr;
    vcl::TDBText* DBText6 = nullptr;          // NOME_BANCO
    vcl::TDBEdit* dbEdtTaxaBoleto = nullptr;  // TAXA_BOLETO
    vcl::TcxDBCalcEdit* DedureDBCalcEdit4 = nullptr;  // DESCONTO
    vcl::TDBComboBox* DBComboBox1 = nullptr;  // DESC_TIPO_DESCONTO "%" / "$"
    vcl::TDBDateEdit* DBDateEdit4 = nullptr;  // DATA_DESCONTO
    vcl::TDBText* DBText7 = nullptr;          // ABATIMENTO (shown only)
    vcl::TDBText* DBText8 = nullptr;          // VALOR_ATUALIZADO
    vcl::TDBText* DBText9 = nullptr;          // VALOR_LIQUIDO
    vcl::TDBMemo* edmObservacao = nullptr;               // OBSERVACAO
    vcl::TDBMemo* edmObservacaoPagEletronico = nullptr;  // OBSERVACAO_PAGFOR
    vcl::TLabel* Label45 = nullptr;  // "Cotação Dia"
    vcl::TDBText* DBText28 = nullptr;  // COTACAO_DIA
    vcl::TPanel* pnlFechamentoCambio = nullptr;
    vcl::TcxDBDateEdit* cxDBDateEdit1 = nullptr;  // DATA_FECHAMENTO_CAMBIO
    vcl::TDBEdit* DBEdit3 = nullptr;               // VALOR_FECHAMENTO_CAMBIO
    vcl::TPanel* pnlOrdemVenda = nullptr;
    vcl::TDBEdit* edtOrdemExp = nullptr;  // ID_ORDEM_VENDA
    vcl::TSpeedButton* btnOrdemVenda = nullptr;
    vcl::TLabel* lblOrdemVenda = nullptr;

    // ---- the other tabs' controls the lifecycle switches ------------------------------
    // Distribution (Part of the distribution tab).
    vcl::TSpeedButton* b_adiciona = nullptr;
    vcl::TSpeedButton* b_modifica = nullptr;
    vcl::TSpeedButton* b_exclui = nullptr;
    vcl::TDBGrid* DBGrid2 = nullptr;
    vcl::TPanel* Panel12 = nullptr;  // the apportionment table bar
    vcl::TEdit* Edit2 = nullptr;
    vcl::TSpeedButton* SpeedButton4 = nullptr;
    vcl::TSpeedButton* SpeedButton5 = nullptr;
    vcl::TLabel* Label44 = nullptr;
    vcl::TDBText* DBText12 = nullptr;  // "A Distribuir"
    vcl::TDBText* DBText13 = nullptr;  // "Distribuído"
    vcl::TDBText* DBText14 = nullptr;  // "Valor Título"
    // Modalities and payee.
    vcl::TSpeedButton* SpeedButton1 = nullptr;  // "Ad&iciona"
    vcl::TSpeedButton* SpeedButton2 = nullptr;  // "&Modifica"
    vcl::TSpeedButton* SpeedButton3 = nullptr;  // "Excl&ui"
    vcl::TDBGrid* DBGrid3 = nullptr;
    vcl::TDBText* DBTextValorCarteira = nullptr;  // "Valor Carteira", read only
    // The grid's menu: the three buttons again (Ins, Enter, Ctrl+Del).
    vcl::TPopupMenu* PopupMenu3 = nullptr;
    vcl::TMenuItem* MenuItem1 = nullptr;
    vcl::TMenuItem* MenuItem2 = nullptr;
    vcl::TMenuItem* MenuItem3 = nullptr;
    vcl::TDBEdit* edtFavorecido = nullptr;  // CODIGO_FAVORECIDO
    vcl::TSpeedButton* btnFavorecido = nullptr;
    vcl::TLabel* lblCNPJ = nullptr;
    // Payment history.
    vcl::TDBGrid* DBGrid1 = nullptr;
    vcl::TSpeedButton* b_imprimir = nullptr;  // "Im&prime"
    vcl::TLabel* LbNacional = nullptr;
    vcl::TLabel* LbEstrangeira1 = nullptr;
    vcl::TLabel* LbEstrangeira2 = nullptr;
    vcl::TLabel* lbMoedaNacional = nullptr;
    vcl::TLabel* lbMoedaEstrangeira = nullptr;
    // Occurrences and attachments.
    vcl::TSpeedButton* b_add_ocorrencia = nullptr;
    vcl::TSpeedButton* b_del_ocorrencia = nullptr;
    vcl::TDBGrid* DBGrid4 = nullptr;
    vcl::TSpeedButton* B_AdicionaAnexos = nullptr;
    vcl::TSpeedButton* B_ModificaAnexos = nullptr;
    vcl::TSpeedButton* B_ExcluiAnexos = nullptr;
    vcl::TDBGrid* DBGridAnexos = nullptr;
    // Inbound note.
    vcl::TSpeedButton* SpeedButton6 = nullptr;  // "&Vencimentos"
    vcl::TSpeedButton* B_AnexosNotaEntrada = nullptr;
    vcl::TDBGrid* DBGrid5 = nullptr;

    // ---- sub-queries, keyed by the title -------------------------------------------------
    db::TQuery* Q_Total = nullptr;
    db::TQuery* Q_TipoBaixa = nullptr;
    db::TQuery* Q_NotaEntrada = nullptr;
    db::TDataSource* DS_NotaEntrada = nullptr;
    db::TQuery* Q_TitulosAdiantamento = nullptr;
    db::TQuery* Q_ConversaoOrigem = nullptr;
    db::TQuery* Q_ConversaoDestino = nullptr;
    db::TQuery* Q_Baixa = nullptr;
    db::TDataSource* DS_Baixa = nullptr;
    db::TQuery* Q_ConfigKorva = nullptr;
    db::TQuery* Q_Resumo = nullptr;
    db::TQuery* Q_Cotacao = nullptr;
    db::TQuery* Q_HistoricoCancelamentoPagFor = nullptr;
    db::TQuery* Q_HistoricoCancelamento = nullptr;
    db::TQuery* Q_HistoricoAprovacao = nullptr;
    db::TQuery* Q_Custo_Titulo_Pagar = nullptr;
    db::TUpdateSQL* Upd_Custo_Titulo_Pagar = nullptr;
    db::TDataSource* DS_Custo_Titulo_Pagar = nullptr;
    db::TQuery* Q_Total_Custo = nullptr;
    db::TDataSource* DS_Total_Custo = nullptr;
    db::TQuery* Q_Titulo_Modalidade = nullptr;
    db::TUpdateSQL* Upd_Titulo_Modalidade = nullptr;
    db::TDataSource* DS_Titulo_Modalidade = nullptr;
    db::TQuery* Q_Total_Modalidade = nullptr;
    db::TQuery* Q_HistoricoOcorrencia = nullptr;
    db::TUpdateSQL* Upd_HistoricoOcorrencia = nullptr;
    db::TDataSource* DS_HistoricoOcorrencia = nullptr;
    db::TQuery* Q_TituloPagarAnexos = nullptr;
    db::TUpdateSQL* UPD_TituloPagarAnexos = nullptr;
    db::TDataSource* DS_TituloPagarAnexos = nullptr;
    db::TQuery* Q_Parametros = nullptr;
    db::TQuery* Q_Conversao = nullptr;
    db::TQuery* Q_ValorAtualizado = nullptr;
    db::TQuery* Q_Aux = nullptr;
    rpt::TppReport* RB_Relatorio = nullptr;  // the payment history's print

    // ---- lifecycle and save ---------------------------------------------------------------
    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
    void FormDestroy(rtl::TObject* Sender);
    void B_NovoClick(rtl::TObject* Sender);
    void B_GravaClick(rtl::TObject* Sender);
    // The base's save ("&Novo", Yes on leaving, "&Grava" and the tabs'
    // outside returns), after the checks of ConfereGravacao.
    void Grava() override;
    // What every save first takes and checks: the focused editor's text, a
    // discount typed and not left, the number, the species and the due date;
    // a refusal raises the silent abort after its message.
    void ConfereGravacao();
    void PageControl1Change(rtl::TObject* Sender);
    // Applies AtivaOuDesativa to the controls.
    void AtivaDesativaControle();
    // The tabs' intermediate save in return mode: post, apply, commit the
    // cache, back to edit; no transaction of its own.
    void Gravar(db::TQuery* MainTable);

    // ---- document data and values ----------------------------------------------------------
    // The title's value payable today, computed on the screen.
    double calculaValorLiquidoTitulo();
    // Refreshes VALOR_ATUALIZADO and VALOR_LIQUIDO.
    void Calcula_Valor_Liquido();
    // The currency's rate on the server's day; 1 when there is none.
    double retornaValorIndice(double Indice);
    void retornaCifraMoeda(std::string& Cifra, double Moeda);
    // Raises "Empresa não permitida!" (focus on `Controle`) for a company
    // the user may not use.
    void validaEmpresaPermitida(int Empresa, vcl::TWinControl* Controle);
    void carregaLocalCobranca();
    void verificaFechamentoCambio();
    void atualizaDataEmissao();
    void verificaTitulosCompensados();

    void DBEdit20Exit(rtl::TObject* Sender);
    void DBEdit13Exit(rtl::TObject* Sender);
    void DBEdit15Exit(rtl::TObject* Sender);
    void DBEdit1Exit(rtl::TObject* Sender);
    void DBEdit2Enter(rtl::TObject* Sender);
    void DBEdit2Exit(rtl::TObject* Sender);
    void DBEdit10Exit(rtl::TObject* Sender);
    void DBEdit4Exit(rtl::TObject* Sender);
    void DBDateEdit2Exit(rtl::TObject* Sender);
    void DBDateEdit3Exit(rtl::TObject* Sender);
    // A title without a due date stops here, on the due-date editor.
    void ExigeVencimento();
    void DBEdit8Exit(rtl::TObject* Sender);  // also the discount date's exit
    void dbMultaPercExit(rtl::TObject* Sender);
    void dbMoraPercExit(rtl::TObject* Sender);
    void DBEdit12Exit(rtl::TObject* Sender);
    void DBEdit9Exit(rtl::TObject* Sender);
    void DBEdit16Exit(rtl::TObject* Sender);
    void DedureDBCalcEdit4Exit(rtl::TObject* Sender);
    void DBComboBox1Exit(rtl::TObject* Sender);
    void dbEdtTaxaBoletoExit(rtl::TObject* Sender);
    void DBEdit7Exit(rtl::TObject* Sender);  // also the exchange-closing value's exit
    void DBEdit18Exit(rtl::TObject* Sender);
    void edtOrdemExpExit(rtl::TObject* Sender);
    void b_EmpresaClick(rtl::TObject* Sender);
    void B_LocalClick(rtl::TObject* Sender);
    void B_EspecieClick(rtl::TObject* Sender);
    void b_FornecedorClick(rtl::TObject* Sender);
    void b_indiceClick(rtl::TObject* Sender);
    void b_BancoClick(rtl::TObject* Sender);
    void B_ContratoClick(rtl::TObject* Sender);
    void b_MatriculaClick(rtl::TObject* Sender);
    void btnOrdemVendaClick(rtl::TObject* Sender);

    // ---- origin, conversion, payment history and linked documents ---------------------
    void RG_OrigemEnter(rtl::TObject* Sender);
    void RG_OrigemChange(rtl::TObject* Sender);
    void RG_OrigemClick(rtl::TObject* Sender);
    void RG_OrigemExit(rtl::TObject* Sender);
    // The title has an exchange contract (the browse's count of them).
    bool TemContratoCambio();
    // The items of the origin group, by the configuration's academic use.
    void PreencheOrigens();
    // The index of an origin letter in the group ("" and unknown: -1).
    int IndiceOrigem(const std::string& Origem) const;
    void desabilita_origem_avulso();
    void habilita_origem_previsao();
    void exibePaineisMoeda(bool MoedaEstrangeira);
    double totalPagoSemModalidade();
    // Re-reads the title row after an occurrence changed it on the server.
    void recarregaTitulo();
    // The currency panels of the payment history and the "Cotação Dia" label.
    void LayoutPaineisMoeda();
    // The "Nota Entrada"/"Compensação" tab by the title's origin.
    void LayoutAbaNotaEntrada();
    // The conversion and advance-titles tabs, visible only with rows.
    void LayoutAbaConversao();
    void LayoutAbaTitulosAdiantamento();
    void DBGrid1DrawColumnCell(rtl::TObject* Sender, const vcl::TRect& Rect, int DataCol, vcl::TColumn* Column,
                               vcl::TGridDrawState State);
    void b_imprimirClick(rtl::TObject* Sender);
    // "&Vencimentos": the due dates of the selected note.
    void SpeedButton6Click(rtl::TObject* Sender);
    // The payment history's totals and the tabs' own controls.
    vcl::TDBText* DBText11 = nullptr;  // "Em Aberto"
    vcl::TDBText* DBTextNacional = nullptr;
    vcl::TDBText* DBText27 = nullptr;
    vcl::TDBText* DBText41 = nullptr;
    vcl::TDBText* DBText15 = nullptr;
    vcl::TDBText* DBText43 = nullptr;
    vcl::TMenuItem* MenuItem6 = nullptr;
    vcl::TMenuItem* Vencimentos1 = nullptr;
    vcl::TPanel* gbTipoBaixa = nullptr;
    vcl::TDBGrid* DBGrid6 = nullptr;
    vcl::TPanel* p_Total = nullptr;
    vcl::TDBGrid* DBGridConversaoOrigem = nullptr;
    vcl::TDBGrid* DBGridConversaoDestino = nullptr;
    db::TDataSource* DS_Resumo = nullptr;
    db::TDataSource* DS_TipoBaixa = nullptr;
    db::TDataSource* DS_Total = nullptr;
    db::TDataSource* DS_ConversaoOrigem = nullptr;
    db::TDataSource* DS_ConversaoDestino = nullptr;
    db::TDataSource* DS_TitulosAdiantamento = nullptr;

    // ---- financial distribution -------------------------------------------------------------
    // "Distribuído" and "A Distribuir" read again for the title.
    void ReabreTotalCusto();
    void Verifica_Rateio();
    void GeraCustoTituloPagar();
    // Returns true or aborts with the permission's message; Acao 0 adds,
    // 1 changes, 2 deletes.
    bool VerificaPermissaoDistribuicao(int Acao);
    void b_adicionaClick(rtl::TObject* Sender);
    void b_modificaClick(rtl::TObject* Sender);
    void b_excluiClick(rtl::TObject* Sender);
    void Q_Custo_Titulo_PagarAfterInsert(db::TDataSet& DataSet);
    void Q_Custo_Titulo_PagarBeforePost(db::TDataSet& DataSet);
    void Q_Custo_Titulo_PagarBeforeDelete(db::TDataSet& DataSet);
    void Q_Total_CustoAfterOpen();
    void Edit2KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void SpeedButton4Click(rtl::TObject* Sender);
    void SpeedButton5Click(rtl::TObject* Sender);
    // The bar "Tabela" and the commitment column by plano_contas_unificado.
    void LayoutDistribuicao();

    // ---- payment modalities and payee ------------------------------------------------------
    void Q_Titulo_ModalidadeAfterOpen(db::TDataSet& DataSet);
    void Q_Titulo_ModalidadeAfterInsert(db::TDataSet& DataSet);
    void Q_Titulo_ModalidadeBeforePost(db::TDataSet& DataSet);
    void validaCnpjCpfFavorecido(db::TDataSet& Modalidade);
    void SpeedButton1Click(rtl::TObject* Sender);
    void SpeedButton2Click(rtl::TObject* Sender);
    void SpeedButton3Click(rtl::TObject* Sender);
    void edtFavorecidoExit(rtl::TObject* Sender);
    void btnFavorecidoClick(rtl::TObject* Sender);
    // The payee's CNPJ/CPF label and mask for a person type.
    void ExibeTipoFavorecido(const std::string& TipoPessoa);
    // The payee's shown texts emptied; with `conta`, also its code and the
    // account taken from it, so that no modality copies them.
    void LimpaFavorecido(bool conta);

    // ---- occurrences ------------------------------------------------------------------------
    vcl::TMenuItem* Adiciona2 = nullptr;
    vcl::TMenuItem* Exclui2 = nullptr;
    void b_add_ocorrenciaClick(rtl::TObject* Sender);
    void b_del_ocorrenciaClick(rtl::TObject* Sender);
    // The fifth column ("Descrição") shows the observation.
    void DBGrid4CellClick(vcl::TColumn* Column);
    void Q_HistoricoOcorrenciaAfterInsert(db::TDataSet& DataSet);
    void Q_HistoricoOcorrenciaBeforePost(db::TDataSet& DataSet);
    void Q_HistoricoOcorrenciaBeforeDelete(db::TDataSet& DataSet);

    // ---- attachments ------------------------------------------------------------------------
    vcl::TMenuItem* AdicionaAnexo = nullptr;
    vcl::TMenuItem* ModificaAnexo = nullptr;
    vcl::TMenuItem* ExcluiAnexo = nullptr;
    // "Data_Anexos": connected only while one attached file is read.
    db::TDatabase* DB_Anexos = nullptr;
    void tabAnexosShow(rtl::TObject* Sender);
    void B_AdicionaAnexosClick(rtl::TObject* Sender);
    void B_ModificaAnexosClick(rtl::TObject* Sender);
    void B_ExcluiAnexosClick(rtl::TObject* Sender);
    // The "Arquivo" link: the file written to the attachments' folder and
    // handed to the desktop's opener.
    void cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(rtl::TObject* Sender);
    void cxGridAnexosDBTVDblClick(rtl::TObject* Sender);
    void B_AnexosNotaEntradaClick(rtl::TObject* Sender);
    void DB_AnexosAfterConnect(db::TDatabase& Sender);

    // ---- instalments -----------------------------------------------------------------------
    // "G&erar Parcelas": the instalment dialog over the title, then the
    // browse reopened on the last instalment made.
    void b_parcelaClick(rtl::TObject* Sender);
    // Saves the title before instalments are made when the screen may
    // change it, it is not paid and the browse's row is being edited; a
    // return of goods saves through `Gravar`, committing nothing.
    void SalvaParaParcelas();
    // Opened by the returns wizard, whose open transaction decides on all
    // that the screen writes.
    bool Devolucao() const;

    // F3 in a lookup edit clicks its button.
    void LookupKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);

private:
    int oldOrigem = -1;
    // The payment history's print.
    rpt::TppBDEPipeline* ppBaixa = nullptr;
    rpt::TppImage* ppLogoBaixa = nullptr;
    rpt::TppLabel* ppCabecalhoBaixa[5] = {};
    rpt::TppLabel *ppRotuloOriginal = nullptr, *ppValorOriginal = nullptr, *ppRotuloAtualizado = nullptr,
                  *ppValorAtualizado = nullptr, *ppRotuloLiqNacional = nullptr, *ppValorLiqNacional = nullptr,
                  *ppRotuloLiqEstrangeiro = nullptr, *ppValorLiqEstrangeiro = nullptr, *ppRotuloEmAberto = nullptr,
                  *ppValorEmAberto = nullptr;
    // The queries and controls of the origin and history tabs.
    void MontaAbasOrigem();
    void MontaAbaDistribuicao();
    void MontaAbaModalidade();
    void MontaAbaOcorrencias();
    void ReabreOcorrencias();
    void MontaAbaAnexos();
    void ReabreAnexos();
    // The attachments' actions by the approval mode and the list's rows.
    void HabilitaAnexos();
    // After an attachment row is posted: the row applied, then the chosen
    // file written into it.
    void GravaArquivoAnexo(db::TDataSet& ds);
    // Opened by a title-approval screen: the attachments are read only.
    bool ModoAprovacao() const;
    void GravaAntesDaOcorrencia();
    void ReabreModalidades();
    // What the modalities may place in all: the net value payable today less
    // what was paid outside them; the payment history is listed in full again.
    double liquidoParaModalidades();
    // The PIX rules of modalities 45 and 47 at banks 237 and 341.
    void RegrasPix(db::TDataSet& m, int banco);
    // The account data of a commitment in the unified chart of accounts.
    struct ContaContabil {
        int possui_centro_custo = 0;
        int possui_objeto_custo = 0;
        rtl::Variant codigo_objeto_custo;
        rtl::Variant codigo_conta_contabil;
    };
    ContaContabil LeContaContabil(const rtl::Variant& Empenho);
    // What is left to distribute (the title's value without lines).
    double ADistribuir();
    // The title's value differs from its value before the edit.
    bool ValorAlterado() const;
    // A title of an inbound note whose cost period is open.
    bool CondicaoNotaEntrada();
    void MostraTabelaRateio();
    void MontaRelatorioBaixa();
    // The current title's row in navy bold in the conversion grids.
    void DesenhaConversao(vcl::TDBGrid& g, const vcl::TRect& Rect, int DataCol, vcl::TColumn* Column,
                          vcl::TGridDrawState State);
    // The close of a return applied the title: it counts as pending for the
    // due-date term until the screen is shown again.
    bool aplicadoNoFechamento_ = false;
    // What the lock of a closed note's or tax-entry title's opening turned
    // off; the close turns exactly these on again for the next title.
    std::vector<vcl::TControl*> travadosNaAbertura_;
    // The supplier the title had when its box was entered or last left: a
    // payee stands only for the supplier it was chosen under.
    rtl::Variant fornecedorDoFavorecido_;
    // Binds the header's and the Documento tab's events.
    void LigaDocumento();
    // The discount's exits: `comTipo` from the discount itself.
    void AjustaDesconto(bool comTipo);
    // The sub-queries the show sequence reopens for the title.
    void ReabreSubQueries();
    // Colours of an edit by its state: window when enabled, button face when not.
    void Cores();
    // The editing state of the browse's query.
    bool Editando() const;
    bool Inserindo() const;
    // The origin group's click is a user's pick; the notes on screen are
    // this title's.
    bool EscolhaDeOrigem() const;
    bool NotasDoTitulo() const;
    // The conversion and payroll items (and the group of a conversion title)
    // by the title's origin and state.
    void LimitaItensOrigem();
    // The browse's current row.
    db::TQuery& Titulo() const;
};

extern TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe;

namespace U_Titulo_Pagar_Detalhe {
// The title number as the number's exit leaves it: "$", "@", "^", "`", "~",
// "ª", "´" and "º" become ".", accented vowels plain ones; Ç and ç stay.
std::string LimpaNumeroTitulo(const std::string& numero);
}  // namespace U_Titulo_Pagar_Detalhe
