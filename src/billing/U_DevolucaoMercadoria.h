#pragma once
// "Devolução de Produtos": prepares a return of goods (company, invoice and
// order, kind and extent of the return, the returned products) and hands it
// to the goods-return wizard, which reads and writes this screen's state.
#include <string>
#include <vector>

#include "foundation/C_Form.h"
#include "rtl/Variant.h"

namespace db {
class TDataSource;
class TMemTable;
class TQuery;
}  // namespace db
namespace vcl {
class TButton;
class TCheckBox;
class TDBGrid;
class TDBLookupComboBox;
class TRadioGroup;
}  // namespace vcl
namespace oraemu {
class Decimal;
}

class TF_DevolucaoMercadoria : public TF_Single_Form {
    VCL_CLASS(TF_DevolucaoMercadoria, TF_Single_Form)
public:
    explicit TF_DevolucaoMercadoria(rtl::TComponent* AOwner);

    // Kind: 0 "Devolução" ... 8 "Devolução com Abatimento Outra Venda";
    // extent: 0 "Parcial", 1 "Integral".
    vcl::TRadioGroup* DedureRadioGroup1 = nullptr;
    vcl::TRadioGroup* DedureRadioGroup2 = nullptr;
    vcl::TCheckBox* CheckBox1 = nullptr;  // "Quebra de Peso"
    vcl::TDBLookupComboBox* DBLookupComboBox1 = nullptr;
    db::TQuery* Q_Empresa = nullptr;
    db::TDataSource* DS_Empresa = nullptr;
    // The returned products, one row each.
    db::TMemTable* Q_WorkItemPedido = nullptr;
    db::TDataSource* DS_WorkItemPedido = nullptr;
    vcl::TDBGrid* DBGrid1 = nullptr;
    vcl::TSpeedButton* SpeedButton4 = nullptr;  // takes the current product back out
    vcl::TButton* B_Assistente = nullptr;
    db::TQuery* Q_Parametros = nullptr;       // KORVA_FIN.PARAMETROS of the company
    // The open receivable titles of :SEQUENCIAL_PEDIDO under the names the
    // collection instructions screen lists; its text ends in a condition, so
    // that screen can add its own.
    db::TQuery* Q_InstrucaoTitulo = nullptr;

    double sequencial_pedido = 0;
    double sequencial_nota_saida = 0;
    int faturamento_agrupado = 0;  // 1: billed through an order distribution
    double codigo_cliente = 0;
    double codigo_fornecedor = 0;  // the returning customer as supplier
    double valor_devolucao = 0;  // the payable title's refund: the goods with their ICMS ST
    // The totals row of the returned products and the composition of the
    // order agent's commission type, which the collection instructions of a
    // return start from: the goods with their ICMS ST (TOTAL_GERAL), the
    // goods less their discounts (TOTAL_DESCONTO_2) and with their ST
    // (TOTAL_DESCONTO), the ST taken from the invoice's NF-e record.
    double TOTAL_GERAL = 0, TOTAL_DESCONTO = 0, TOTAL_DESCONTO_2 = 0, TOTAL_VALOR_ICMS_ST = 0, DESCONTO_SOBREPRECO = 0;
    std::string COMPOSICAO;
    std::string placa_veiculo;
    std::string numero_lacre;
    double sequencial_transportadora = 0;
    double ID_DEVOLUCAO_PEDIDO = 0;
    int concluido = 0;
    int assistente_ativo = 0;
    // The wizard's settlement and receivable steps kept something on the
    // customer's titles: settlements, or a new title.
    bool baixou_titulo_receber = false;
    bool gerou_titulo_receber = false;

    double Empresa() const;
    // The invoice being returned: its order, company, customer (also as
    // supplier) and whether it was billed through a distribution.
    void SelecionaNota(double SequencialNotaSaida);
    // One returned product of the invoice's order, at the order's prices.
    void AdicionaItem(double SequencialProduto, double Quantidade, double QuantidadeCaixas, double Desconto);

    void FormShow(rtl::TObject* Sender);
    void B_AssistenteClick(rtl::TObject* Sender);
    void SpeedButton4Click(rtl::TObject* Sender);
    // Taking the last product out cancels the recorded return with its
    // payable title, rebilling order and collection instructions; refused
    // (with the reason) when one of them can no longer be undone: the title
    // paid, the order billed, an instruction sent in a remittance, or a
    // settlement or receivable title kept by the wizard.
    void VerificaDesfazer() const;

private:
    void AtualizaValor();
    void DesfazDocumentos(const rtl::Variant& devolucao);
    oraemu::Decimal QuantidadeFaturada(double SequencialProduto) const;
    oraemu::Decimal QuantidadeListada(double SequencialProduto) const;
    std::vector<rtl::Variant> RegistrosDaLinha() const;
};

extern TF_DevolucaoMercadoria* F_DevolucaoMercadoria;
