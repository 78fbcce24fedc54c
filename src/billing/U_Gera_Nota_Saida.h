#pragma once
// "Gera Nota Fiscal": the shipped goods of a meat-trader or distribution
// loading list split by hand into outbound notes, one customer and one
// order category a note, each note's items tied to the list's weighed boxes.
#include <map>
#include <string>

#include "foundation/C_Form.h"
#include "rtl/Variant.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TCheckBox;
class TDBGrid;
class TEdit;
class TLabel;
class TMenuItem;
class TPanel;
class TSpeedButton;
class TcxDateEdit;
}  // namespace vcl

class TF_Gera_Nota_Saida : public TF_Single_Form {
    VCL_CLASS(TF_Gera_Nota_Saida, TF_Single_Form)
public:
    explicit TF_Gera_Nota_Saida(rtl::TComponent* AOwner);

    vcl::TEdit* Edit2 = nullptr;  // customer
    vcl::TSpeedButton* b_cliente = nullptr;
    vcl::TLabel* Label4 = nullptr;
    vcl::TEdit* Edit3 = nullptr;  // order category
    vcl::TSpeedButton* b_categoria = nullptr;
    vcl::TLabel* Label7 = nullptr;
    vcl::TcxDateEdit* DedureDateTimeEdit2 = nullptr;  // "Emissão"
    vcl::TcxDateEdit* DedureDateTimeEdit1 = nullptr;  // "Saída"
    vcl::TCheckBox* CheckBox1 = nullptr;              // "Utiliza Pauta"
    vcl::TSpeedButton* b_executa = nullptr;           // "&Gerar Nota"
    vcl::TMenuItem* GerarNota1 = nullptr;
    vcl::TSpeedButton* SpeedButton1 = nullptr;  // "&Adiciona"
    vcl::TSpeedButton* SpeedButton2 = nullptr;  // "&Remove"
    vcl::TSpeedButton* SpeedButton3 = nullptr;  // "&Nova Nota"
    vcl::TSpeedButton* b_Detalhe = nullptr;     // "&Detalhes"
    vcl::TLabel* Label8 = nullptr;              // number of the last note created
    vcl::TLabel* Label_PesoRomaneio = nullptr;  // "Peso Total Distribuído"
    vcl::TDBGrid* DBGrid1 = nullptr;            // what is left to bill
    vcl::TDBGrid* DBGrid2 = nullptr;            // the current note's items

    db::TQuery* Q_Pedido = nullptr;
    db::TDataSource* DS_Pedido = nullptr;
    db::TQuery* Q_Item_Pedido = nullptr;
    db::TDataSource* DS_Item_Pedido = nullptr;
    db::TQuery* Q_ItemPedidoDistribuir = nullptr;
    db::TQuery* Q_Item_Saida = nullptr;
    db::TUpdateSQL* Upd_Item_Saida = nullptr;
    db::TDataSource* DS_Item_Saida = nullptr;
    db::TQuery* Q_Totais = nullptr;
    db::TQuery* Q_Peso_Romaneio = nullptr;
    db::TDataSource* DS_Peso_Romaneio = nullptr;
    db::TQuery* Q_Representante = nullptr;
    db::TQuery* Q_Parametros = nullptr;
    db::TQuery* Q_NumeroNFe = nullptr;
    db::TQuery* Q_CategoriaPedido = nullptr;
    db::TQuery* Q_GrupoIcms = nullptr;
    db::TQuery* Q_ExisteComposicao = nullptr;
    db::TQuery* Q_ExisteSimilar = nullptr;
    db::TQuery* Q_BkpItemPedidoLote = nullptr;
    db::TQuery* Q_ItemLoteDistribuir = nullptr;
    db::TQuery* Q_Composicao = nullptr;
    db::TQuery* Q_Item_Pedido_Lote = nullptr;

    // Set when leaving without any note undid the list's billing: the
    // billing that opened this screen must not go on as if it had billed.
    bool faturamentoDesfeito = false;
    // The note being filled (0 when none) and its weight accumulators.
    double sequencial_nota_saida = 0;
    double peso_liquido = 0;
    double peso_bruto = 0;
    // The list's company's NF-e switches, read at show.
    int utiliza_nfe = 0;
    int identificacao_ambiente_nfe = 0;

    void FormShow(rtl::TObject* Sender);
    void FormCloseQuery(rtl::TObject* Sender, bool& CanClose);
    void FormKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void Edit2Exit(rtl::TObject* Sender);
    void Edit3Exit(rtl::TObject* Sender);
    void b_clienteClick(rtl::TObject* Sender);
    void b_categoriaClick(rtl::TObject* Sender);
    void b_executaClick(rtl::TObject* Sender);
    void SpeedButton1Click(rtl::TObject* Sender);
    void SpeedButton2Click(rtl::TObject* Sender);
    void SpeedButton3Click(rtl::TObject* Sender);
    void b_DetalheClick(rtl::TObject* Sender);
    void Q_Item_SaidaNewRecord(db::TDataSet& DataSet);
    void Q_Item_SaidaBeforePost(db::TDataSet& DataSet);
    void Q_Item_PedidoAfterOpen(db::TDataSet& DataSet);
    void Q_Item_SaidaAfterOpen(db::TDataSet& DataSet);

    // The workspace's loading list and its fields.
    double Romaneio() const;
    rtl::Variant CampoRomaneio(const char* Campo) const;
    bool Distribuir() const;
    // The number, species and series the next note takes.
    struct Numeracao {
        rtl::Variant Numero, Especie, Serie;
    };
    Numeracao NumeraNota();
    // Numbers and inserts the new note under the numbering lock, inside the
    // caller's transaction; its SEQUENCIAL_NOTA_SAIDA.
    double InsereNota(double cliente, double categoria, double pedido);
    // Reopens both grids on the current product and note.
    void Atualiza();
    // The note's totals, and its weights and volumes, after an item was added or removed.
    void AtualizaTotais();
    void AtualizaPesos();
    // KORVA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO for the current note.
    void Tributa();
    // After a saved item: its weights join the note's, the balance grid moves on.
    void ItemGravado();

private:
    // The weights the item being saved takes from its boxes, kept until the
    // save succeeds; and the weights of this note's items, for a remove.
    double pesoLiquidoPendente_ = 0;
    double pesoBrutoPendente_ = 0;
    std::map<double, std::pair<double, double>> pesosItens_;
    void DatasFaturamento();
    void CategoriaDoPedido();
    void PesaItem(db::TDataSet& Item);
};

extern TF_Gera_Nota_Saida* F_Gera_Nota_Saida;

namespace U_Gera_Nota_Saida {
// The live order items of the list :SEQUENCIAL_ROMANEIO (IP) with their
// orders (P) and products (PR), as FROM and WHERE of a statement.
extern const char* const kItensDoRomaneio;
// The quantity (or another column of the note items, such as PESO) of a
// product (an SQL expression) already in live notes of the list
// :SEQUENCIAL_ROMANEIO; cancelled and denied notes bill nothing.
std::string JaEmNotas(const std::string& Produto, const std::string& Coluna = "QUANTIDADE");
}  // namespace U_Gera_Nota_Saida
