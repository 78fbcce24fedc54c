#pragma once
// "Digitação Pedido": the header and items of the order that a return of
// goods generates for the returned products (the wizard's order record);
// saved, it goes on a new loading list with the other orders of the return.
#include <string>

#include "foundation/C_DetailGrid2.h"
#include "vcl/Keys.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TButton;
class TCheckBox;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TDBText;
class TDateTimePicker;
class TLabel;
class TMemo;
class TPageControl;
class TPanel;
class TTabSheet;
}  // namespace vcl

class TF_DevolucaoDigitacaoPedido : public TF_DetailGrid2 {
    VCL_CLASS(TF_DevolucaoDigitacaoPedido, TF_DetailGrid2)
public:
    explicit TF_DevolucaoDigitacaoPedido(rtl::TComponent* AOwner);

    // Header fields, each code field with its lookup button.
    vcl::TDBEdit* DBEditEmpresa = nullptr;
    vcl::TDBEdit* DBEditSecao = nullptr;
    vcl::TDBEdit* DBEditCategoria = nullptr;
    vcl::TDBEdit* DBEditTabela = nullptr;
    vcl::TDBEdit* DBEditCondicao = nullptr;
    vcl::TDBEdit* DBEditEspecie = nullptr;
    vcl::TDBEdit* DBEditCliente = nullptr;
    vcl::TDBEdit* DBEditRepresentante = nullptr;
    vcl::TDBEdit* DBEditEquipe = nullptr;
    vcl::TDBEdit* DBEditRegiao = nullptr;
    vcl::TDBEdit* DBEditDataEntrega = nullptr;
    vcl::TSpeedButton* btEmpresa = nullptr;
    vcl::TSpeedButton* btSecao = nullptr;
    vcl::TSpeedButton* btCategoria = nullptr;
    vcl::TSpeedButton* btNumeroTabela = nullptr;
    vcl::TSpeedButton* btCondicao = nullptr;
    vcl::TSpeedButton* btEspecie = nullptr;
    vcl::TSpeedButton* btCliente = nullptr;
    vcl::TSpeedButton* btRepresentante = nullptr;
    vcl::TSpeedButton* btEquipe = nullptr;
    vcl::TSpeedButton* btRegiao = nullptr;
    vcl::TLabel* lblEmpresa = nullptr;
    vcl::TLabel* lblRegiao = nullptr;
    vcl::TCheckBox* cbDataEntrega = nullptr;  // "Data Entrega"
    vcl::TPanel* pnlSecao = nullptr;
    vcl::TPanel* pnlEquipe = nullptr;
    vcl::TPanel* pnlRegiao = nullptr;
    vcl::TPageControl* PageControl1 = nullptr;
    vcl::TTabSheet* tsProdutos = nullptr;     // "&Produtos"
    vcl::TTabSheet* tsObservacoes = nullptr;  // "&Observações"
    vcl::TTabSheet* tsDescontos = nullptr;    // "Descontos"
    vcl::TDBMemo* DBMemoObservacao = nullptr;
    vcl::TDBMemo* DBMemoObservacaoNota = nullptr;
    vcl::TMemo* MemoRomaneio = nullptr;       // loading-list notes
    vcl::TDBEdit* DBEditDescontoPromocional = nullptr;
    vcl::TDBEdit* DBEditDescontoEspecial = nullptr;
    vcl::TDBEdit* DBEditDescontoDuplicata = nullptr;
    vcl::TButton* B_AdicionaItens = nullptr;  // "&Adiciona Itens"
    vcl::TButton* B_Composicao = nullptr;     // "&Composição"
    vcl::TButton* B_Devolucao = nullptr;      // "&Devolução"
    vcl::TSpeedButton* B_ExcluiItem = nullptr;
    vcl::TDBGrid* DBGridItens = nullptr;
    vcl::TDBText* txtValorTotal = nullptr;    // "Valor Total Pedido"
    vcl::TDBText* txtPesoTotal = nullptr;     // "Peso Total Pedido"

    db::TQuery* Q_VerificaPermissao = nullptr;
    db::TQuery* Q_Cliente = nullptr;
    db::TQuery* Q_Credito_Cliente = nullptr;
    db::TQuery* Q_Peso = nullptr;
    db::TQuery* Q_Item_Pedido = nullptr;
    db::TUpdateSQL* UPD_Item_Pedido = nullptr;
    db::TDataSource* DS_Item_Pedido = nullptr;
    db::TDataSource* DS_Credito_Cliente = nullptr;
    db::TDataSource* DS_Peso = nullptr;
    db::TQuery* Q_PPL_TABELA_PRECO = nullptr;

    int vFiltroCategoriaVenda = 0;
    std::string vFiltro_digitacao_pedido;
    int especie_pagamento_cliente = 0;
    int tabela_preco_descentralizada = 0;
    int LimiteItensPedido = 0;
    int sequencial_linha = 0;
    bool efetivado = false;
    bool Historico_Pedido = false;
    // The customer-history screen that sets Historico_Pedido also names the
    // title whose return "&Devolução" details.
    double sequencial_titulo_receber = 0;

    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
    void B_NovoClick(rtl::TObject* Sender);
    void B_GravaClick(rtl::TObject* Sender);
    void cbDataEntregaClick(rtl::TObject* Sender);
    void CampoKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void PesquisaClick(rtl::TObject* Sender);  // every lookup button
    void DBEditEmpresaExit(rtl::TObject* Sender);
    void DBEditRegiaoExit(rtl::TObject* Sender);
    void DBEditRepresentanteExit(rtl::TObject* Sender);
    void DBEditClienteExit(rtl::TObject* Sender);
    void DBEditSecaoExit(rtl::TObject* Sender);
    void DBEditCategoriaExit(rtl::TObject* Sender);
    void DBEditTabelaExit(rtl::TObject* Sender);
    void DBEditCondicaoExit(rtl::TObject* Sender);
    void DBEditEspecieExit(rtl::TObject* Sender);
    void DBEditEquipeExit(rtl::TObject* Sender);
    void B_DevolucaoClick(rtl::TObject* Sender);
    void AjustaDescontos();

    // The items.
    void B_AdicionaItensClick(rtl::TObject* Sender);
    void B_ComposicaoClick(rtl::TObject* Sender);
    void B_ExcluiItemClick(rtl::TObject* Sender);
    void Q_Item_PedidoBeforePost(db::TDataSet& DataSet);
    void Q_Item_PedidoAfterPost(db::TDataSet& DataSet);
    void Q_Item_PedidoAfterDelete(db::TDataSet& DataSet);
    void Q_Item_PedidoBeforeInsert(db::TDataSet& DataSet);
    void DBGridItensKeyPress(rtl::TObject* Sender, char32_t& Key);
    void DBGridItensColExit(rtl::TObject* Sender);
    void AbreItens();
    // Whether the price tables are checked (UTILIZA_TABELA_PRECO 1).
    static bool ValidaTabelaPreco();

private:
    bool vRepresentanteDigitando = false;
    double vCodigoRepresentanteConectado = 0;
    std::string vTipoRepresentante;
    bool sair = false;
    int VisualizarPedidos() const;
    void CriaCabecalho();
    void CriaItens();
    void Gravar();
    void ReabreCredito();
    db::TQuery* Pedido() const;
};

extern TF_DevolucaoDigitacaoPedido* F_DevolucaoDigitacaoPedido;
