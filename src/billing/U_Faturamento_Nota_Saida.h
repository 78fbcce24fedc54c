#pragma once
// "Detalhes Nota Fiscal": the edit form of one outbound invoice of a billed
// loading list. The header, transport, volume and observation controls edit
// the invoiced-notes screen's current note in place; the form owns the
// note's items, discounts, tax lines, totals and receivable titles.
#include <functional>
#include <string>
#include <utility>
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
class TColumn;
class TDBDateEdit;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TDBRadioGroup;
class TDBText;
class TEdit;
class TGroupBox;
class TLabel;
class TPageControl;
class TPanel;
class TSpeedButton;
class TTabSheet;
}  // namespace vcl

class TF_Faturamento_Nota_Saida_Item;
class TF_Faturamento_Nota_Saida;

namespace U_Faturamento_Nota_Saida {
// A new receivable title's fields and values, filled from the note.
using TDadosTitulo = std::vector<std::pair<std::string, rtl::Variant>>;
}  // namespace U_Faturamento_Nota_Saida

class TF_Faturamento_Nota_Saida : public TF_DetailGrid2 {
    VCL_CLASS(TF_Faturamento_Nota_Saida, TF_DetailGrid2)
public:
    explicit TF_Faturamento_Nota_Saida(rtl::TComponent* AOwner);
    ~TF_Faturamento_Nota_Saida() override;

    // ---- header panel ------------------------------------------------------------
    vcl::TPanel* Panel_Cabecalho = nullptr;
    vcl::TDBEdit* edtNotaSaida = nullptr;  // NOTA_SAIDA
    vcl::TDBEdit* edtEspecie = nullptr;    // ESPECIE
    vcl::TDBEdit* edtSerie = nullptr;      // SERIE
    vcl::TDBEdit* edtPedido = nullptr;     // NUMERO_PEDIDO
    vcl::TSpeedButton* b_pedido = nullptr;
    vcl::TDBEdit* edtCliente = nullptr;    // CODIGO_CLIENTE
    vcl::TSpeedButton* b_cliente = nullptr;
    vcl::TDBText* lblRazaoSocial = nullptr;
    vcl::TDBEdit* edtCategoria = nullptr;  // SEQUENCIAL_CATEGORIA_PEDIDO
    vcl::TSpeedButton* b_categoria = nullptr;
    vcl::TDBText* lblDescricaoCategoria = nullptr;
    vcl::TDBDateEdit* edtDataEmissao = nullptr;
    vcl::TDBDateEdit* edtDataSaida = nullptr;
    vcl::TLabel* lblSeloFiscal = nullptr;
    vcl::TLabel* lblSeloFiscalSerie = nullptr;
    vcl::TDBEdit* edtSeloFiscalNumero = nullptr;
    vcl::TDBEdit* edtSeloFiscalDigito = nullptr;
    vcl::TDBEdit* edtSeloFiscalSerie = nullptr;

    // ---- pages -------------------------------------------------------------------
    vcl::TPageControl* PageControl1 = nullptr;
    vcl::TTabSheet* tsItens = nullptr;
    vcl::TTabSheet* tsTransporte = nullptr;
    vcl::TTabSheet* tsValores = nullptr;
    vcl::TTabSheet* tsTitulos = nullptr;

    // ---- "&Itens" ----------------------------------------------------------------
    db::TQuery* Q_Item_Saida = nullptr;
    db::TUpdateSQL* Upd_Item_Saida = nullptr;
    db::TDataSource* DS_Item_Saida = nullptr;
    vcl::TDBGrid* DBGrid_Itens = nullptr;
    vcl::TPanel* Panel_Botoes_Itens = nullptr;
    vcl::TSpeedButton* b_adiciona = nullptr;
    vcl::TSpeedButton* b_modifica = nullptr;
    vcl::TSpeedButton* b_exclui = nullptr;
    vcl::TPopupMenu* PopupMenu_Itens = nullptr;
    vcl::TGroupBox* gbVolumes = nullptr;
    vcl::TDBEdit* edtEspecieVolumes = nullptr;
    vcl::TDBEdit* edtQuantidadeVolumes = nullptr;
    vcl::TDBEdit* edtMarca = nullptr;
    vcl::TDBEdit* edtPesoLiquido = nullptr;
    vcl::TDBEdit* edtPesoBruto = nullptr;
    vcl::TDBEdit* edtTotalProdutos = nullptr;
    vcl::TDBMemo* mmoObservacoesCorpo = nullptr;

    // ---- "Trans&porte" -----------------------------------------------------------
    vcl::TDBEdit* edtTransportadora = nullptr;  // SEQUENCIAL_TRANSPORTADORA
    vcl::TSpeedButton* b_transportadora = nullptr;
    vcl::TDBText* lblRazaoSocialTransportadora = nullptr;
    vcl::TDBEdit* edtFrete = nullptr;          // FRETE
    vcl::TDBEdit* edtAliquotaFrete = nullptr;  // ALIQUOTA_FRETE
    vcl::TDBRadioGroup* rgTipoFrete = nullptr;  // TIPO_FRETE: C = CIF, F = FOB

    // ---- "&Valores" --------------------------------------------------------------
    db::TQuery* Q_Totais = nullptr;
    db::TQuery* Q_Total_Desconto = nullptr;
    db::TDataSource* DS_Total_Desconto = nullptr;
    vcl::TDBEdit* edtValorTotal = nullptr;
    vcl::TDBText* lblTotalDesconto = nullptr;  // "Descontos" of "Totais Nota"
    db::TQuery* Q_Desconto_Nota = nullptr;
    db::TUpdateSQL* Upd_Desconto_Nota = nullptr;
    db::TDataSource* DS_Desconto_Nota = nullptr;
    vcl::TDBGrid* DBGrid_Descontos = nullptr;
    vcl::TPanel* Panel_Botoes_Descontos = nullptr;
    vcl::TSpeedButton* b_adiciona_desconto = nullptr;
    vcl::TSpeedButton* b_modifica_desconto = nullptr;
    vcl::TSpeedButton* b_exclui_desconto = nullptr;
    vcl::TPopupMenu* PopupMenu_Descontos = nullptr;
    db::TQuery* Q_Tributacao_Saida = nullptr;
    db::TDataSource* DS_Tributacao_Saida = nullptr;
    vcl::TDBGrid* DBGrid_Tributacao = nullptr;
    vcl::TSpeedButton* b_gerar = nullptr;
    vcl::TDBEdit* edtNaturezaOperacao = nullptr;
    vcl::TDBText* lblDescricaoNatureza = nullptr;
    vcl::TDBMemo* mmoObservacoes = nullptr;

    // ---- "Tít&ulos" --------------------------------------------------------------
    db::TQuery* Q_Titulos = nullptr;
    db::TDataSource* DS_Titulos = nullptr;
    vcl::TDBGrid* DBGrid_Titulos = nullptr;
    vcl::TEdit* Edit1 = nullptr;  // collection kind
    vcl::TSpeedButton* b_especie_cobranca = nullptr;
    vcl::TLabel* lblEspecieCobranca = nullptr;
    vcl::TEdit* Edit2 = nullptr;  // agent
    vcl::TSpeedButton* b_agente = nullptr;
    vcl::TLabel* lblAgente = nullptr;
    vcl::TEdit* Edit3 = nullptr;  // payment-condition code
    vcl::TSpeedButton* b_condicao = nullptr;
    vcl::TLabel* lblCondicao = nullptr;
    vcl::TSpeedButton* b_gerar_titulos = nullptr;
    vcl::TSpeedButton* b_adicionar_titulos = nullptr;
    vcl::TSpeedButton* b_modificar_titulos = nullptr;
    vcl::TPopupMenu* PopupMenu_Titulos = nullptr;

    // ---- state -------------------------------------------------------------------
    std::string numero_pedido;
    double item_saida = 0;
    int plano_contas_unificado = 0;
    std::string log_auditoria;

    // Entry points the screens around call.
    void Atualiza_Totais();
    void DesabilitaAlteracoes();
    bool ClienteBloqueado();

    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
    void FormDestroy(rtl::TObject* Sender);
    void PageControl1Change(rtl::TObject* Sender);
    void CodigoKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);

    // Header lookups and exits.
    void b_pedidoClick(rtl::TObject* Sender);
    void b_clienteClick(rtl::TObject* Sender);
    void b_categoriaClick(rtl::TObject* Sender);
    void b_transportadoraClick(rtl::TObject* Sender);
    void b_especie_cobrancaClick(rtl::TObject* Sender);
    void b_agenteClick(rtl::TObject* Sender);
    void b_condicaoClick(rtl::TObject* Sender);
    void edtPedidoExit(rtl::TObject* Sender);
    void edtClienteExit(rtl::TObject* Sender);
    void edtCategoriaExit(rtl::TObject* Sender);
    void edtTransportadoraExit(rtl::TObject* Sender);
    void Edit1Exit(rtl::TObject* Sender);
    void Edit2Exit(rtl::TObject* Sender);
    void Edit3Exit(rtl::TObject* Sender);

    // Items.
    void b_adicionaClick(rtl::TObject* Sender);
    void b_modificaClick(rtl::TObject* Sender);
    void b_excluiClick(rtl::TObject* Sender);
    void DBGrid_ItensTitleClick(vcl::TColumn* Column);
    void Q_Item_SaidaNewRecord(db::TDataSet& DataSet);
    void Q_Item_SaidaBeforePost(db::TDataSet& DataSet);
    void Q_Item_SaidaAfterPost(db::TDataSet& DataSet);
    void Q_Item_SaidaAfterDelete(db::TDataSet& DataSet);

    // Discounts and taxes.
    void b_adiciona_descontoClick(rtl::TObject* Sender);
    void b_modifica_descontoClick(rtl::TObject* Sender);
    void b_exclui_descontoClick(rtl::TObject* Sender);
    void Q_Desconto_NotaBeforePost(db::TDataSet& DataSet);
    void Q_Desconto_NotaAfterPost(db::TDataSet& DataSet);
    void b_gerarClick(rtl::TObject* Sender);

    // Titles.
    void b_gerar_titulosClick(rtl::TObject* Sender);
    void b_adicionar_titulosClick(rtl::TObject* Sender);
    void b_modificar_titulosClick(rtl::TObject* Sender);
    void Q_TitulosAfterOpen(db::TDataSet& DataSet);
    void Q_TitulosVALORGetText(db::TField& Sender, std::string& Text, bool DisplayText);

    // The note's weights from its stored items (METODO_B); the item form's
    // commit hook runs it after an item is saved.
    void RecalculaPesoB();
    static void PesoAposGravarItem(bool Exclusao);

    // The values a title added by hand starts with, by field name.
    std::vector<std::pair<std::string, rtl::Variant>> DadosNovoTitulo();

private:
    bool FrigOuSoap();
    bool RomaneioDovozeda();
    rtl::Variant CampoRomaneio(const char* campo);  // of the workspace's list; Null without one
    // The item list; with QuantidadeDoItem a weighed item carries its own
    // quantity instead of its weighed kilos, as the item form edits and
    // stores it. Ordem: the list's order clause, by default the items' keys.
    void AbreItens(bool QuantidadeDoItem = false, const std::string& Ordem = "");
    void AbreTitulos();
    // The totals into the note; with ComVolumes also its volume count from
    // the item list.
    void GravaTotais(bool ComVolumes);
    // Runs a title hook; the note's dataset and its titles come back after it.
    void MostraTitulo(const std::function<void()>& mostra);
    // The note saved when it is being edited, and back in edit.
    void GravaNota();
    void GravaAuditoria(const std::string& Texto, const char* Acao);
    std::string TextoItem(const std::string& Inicio) const;
    void CriaConsultasItens();
    void ExigeAgenteEspecie();
    // The description columns of the grids take the room the others leave.
    void AjustaDescricoes();
    std::vector<vcl::TColumn*> descricoes_;
};

extern TF_Faturamento_Nota_Saida* F_Faturamento_Nota_Saida;
