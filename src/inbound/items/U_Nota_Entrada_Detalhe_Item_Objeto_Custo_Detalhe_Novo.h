#pragma once
// "Detalhes da Distribuição Financeira": one financial distribution line of
// an inbound item (account, cost object, asset, fleet fuel data and the
// service order the category demands), edited on the item screen's lines.
#include <string>

#include "foundation/C_DetailGrid2.h"

namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TDBEdit;
class TDBText;
class TGroupBox;
class TLabel;
class TPanel;
}  // namespace vcl
class TF_Nota_Entrada_Detalhe_Item_Novo;

class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo : public TF_DetailGrid2 {
    VCL_CLASS(TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo, TF_DetailGrid2)
public:
    TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo(rtl::TComponent* AOwner, TF_Nota_Entrada_Detalhe_Item_Novo* item);

    vcl::TPanel* Panel1 = nullptr;
    vcl::TDBText *DBText3 = nullptr, *DBText4 = nullptr;  // distributed, to distribute
    vcl::TDBEdit* DBEdit3 = nullptr;                        // VALOR
    vcl::TGroupBox* GroupBox1 = nullptr;                    // "Destino"
    vcl::TLabel *Label1 = nullptr, *Label2 = nullptr, *Label5 = nullptr;  // account, cost object, asset
    vcl::TDBEdit *DBEdit2 = nullptr, *DBEdit1 = nullptr, *DBEdit4 = nullptr;
    vcl::TDBText *DBText2 = nullptr, *DBText1 = nullptr, *DBText5 = nullptr;
    vcl::TSpeedButton *b_empenho = nullptr, *b_objeto_custo = nullptr, *b_equipamento = nullptr;
    vcl::TGroupBox* gpbFrotas = nullptr;
    vcl::TDBEdit *edtQuantidadeComb = nullptr, *edtKMAtual = nullptr;
    vcl::TGroupBox* grpManutencaoIndustrial = nullptr;
    vcl::TDBEdit *DBEditNROS = nullptr, *DBEditQTOS = nullptr;
    vcl::TDBText* DBTextDescOS = nullptr;
    vcl::TSpeedButton* b_pesquisaOrdemServicoFrotas = nullptr;
    vcl::TGroupBox* gpOrdemServicoFrotas = nullptr;
    vcl::TDBEdit *DBEdit6 = nullptr, *DBEdit5 = nullptr;
    vcl::TDBText* DBText6 = nullptr;
    vcl::TSpeedButton* b_OrdemServicoFrotas = nullptr;
    db::TQuery *Q_INFORMAR_EQUIPAMENTO = nullptr, *Q_ObjCusto = nullptr, *Q_ContaContabil = nullptr;

    int plano_contas_unificado = 0;

    void FormShow(rtl::TObject* Sender);
    void B_NovoClick(rtl::TObject* Sender);
    void b_empenhoClick(rtl::TObject* Sender);
    void DBEdit2Exit(rtl::TObject* Sender);
    void b_objeto_custoClick(rtl::TObject* Sender);
    void DBEdit1Exit(rtl::TObject* Sender);
    void b_equipamentoClick(rtl::TObject* Sender);
    void DBEdit4Exit(rtl::TObject* Sender);
    void b_pesquisaOrdemServicoFrotasClick(rtl::TObject* Sender);
    void DBEditNROSExit(rtl::TObject* Sender);
    void b_OrdemServicoFrotasClick(rtl::TObject* Sender);
    void DBEdit6Exit(rtl::TObject* Sender);
    void DBEdit3Exit(rtl::TObject* Sender);
    void Atualiza_Valores();
    // Storing a line refreshes the totals, so that the next line proposes
    // what remains.
    void Grava() override;
    // The account's accounting data and, from it, the cost object's state.
    void verifica_conta_contabil(double codigo_empenho);

private:
    TF_Nota_Entrada_Detalhe_Item_Novo* item_;
    db::TQuery& Linha() const { return *MainTable; }
    // The accounts the line may take in the form that applies; with
    // `validacao` the line's own code is sought (:empenho), else the
    // typed words (:wordsearch).
    std::string SqlContas(bool validacao) const;
    std::string SqlObjetos(bool validacao) const;
    // The assets of the fleet and of the plant; `validacao` seeks the
    // line's code within the invoice company's group.
    std::string SqlBens(bool validacao) const;
    // Binds every parameter the statements above may carry.
    void Vincula(db::TQuery& q) const;
    rtl::Variant Pesquisa(const std::string& sql, int resultado);
};

namespace db {
class TDataSet;
}
namespace inbound_item {
// " AND <conta> IN (...)" narrowing an accounting account by the invoice's
// referenced-invoice indicator (1: the related invoices' cost rows; 2: the
// stock-expense account of the item's material group), or empty;
// `empresaPropria` asks the indicator 2 account of the company itself.
std::string CondicaoReferenciadas(int referenciada, const char* conta, bool empresaPropria);
// " FROM ... WHERE ..." of the accounts a financial line may take in the
// unified chart (E the account, C its accounting account).
std::string SqlContaFinanceira(int referenciada, bool empresaPropria);
// The invoice's referenced-invoice indicator as the detail read it.
int ReferenciadaDaNota();
// The account's accounting data into `cc` (Q_ContaContabil) and, from it,
// the line's cost object and whether `botao` and `campo` may change it.
void VerificaContaContabil(db::TQuery& cc, double codigo_empenho, db::TDataSet& l, vcl::TSpeedButton* botao,
                           vcl::TDBEdit* campo);
// Nothing left to distribute on the item although something is: `aviso`
// shown, true.
bool SaldoEsgotado(db::TQuery* totais, const char* aviso);
// Q_ContaContabil of the distribution dialogs, owned by `dono`.
db::TQuery* NovaConsultaContaContabil(rtl::TComponent* dono);
// :empresa, :nota, :material and the line's :empenho, :objeto_custo, :bem.
void VinculaLinha(db::TQuery& q, const db::TDataSet& item, const db::TDataSet* linha);
}  // namespace inbound_item

extern TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo* F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;
