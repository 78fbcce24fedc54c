#pragma once
// "Detalhes da Distribuição Financeira": the trip-expense line of the
// mapping screen's cost distribution. It edits the line the screen has just
// inserted (value, trip, vehicle asset, account, cost object, quantity and
// the two trip flags) and copies account, cost object and value into the
// line's distribution columns on saving; the screen posts the line.
#include "foundation/C_DetailGrid2.h"

namespace db {
class TQuery;
class TDataSet;
}  // namespace db
namespace vcl {
class TCheckBox;
class TDBCheckBox;
class TDBEdit;
class TDBText;
class TGroupBox;
class TLabel;
class TSpeedButton;
}  // namespace vcl

class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3 : public TF_DetailGrid2 {
    VCL_CLASS(TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3, TF_DetailGrid2)
public:
    explicit TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3(rtl::TComponent* AOwner);

    vcl::TLabel *lblDistribuido = nullptr, *lblADistribuir = nullptr, *lblValor = nullptr, *lblViagemTitulo = nullptr,
                *lblBem = nullptr, *lblConta = nullptr, *lblObjetoCusto = nullptr, *lblQuantidade = nullptr;
    vcl::TDBText *DBText3 = nullptr, *DBText4 = nullptr, *DBText5 = nullptr, *DBText2 = nullptr, *DBText1 = nullptr;
    vcl::TDBEdit *DBEdit3 = nullptr, *dbeIdViagem = nullptr, *DBEdit4 = nullptr, *DBEdit2 = nullptr,
                 *DBEdit1 = nullptr, *dbeQuantidade = nullptr;
    vcl::TLabel* lblViagem = nullptr;
    vcl::TSpeedButton *btnViagem = nullptr, *b_equipamento = nullptr, *b_empenho = nullptr, *b_objeto_custo = nullptr;
    vcl::TGroupBox* GroupBox1 = nullptr;  // " Despesa de Viagem "
    vcl::TDBCheckBox *DBCheckBox1 = nullptr, *DBCheckBox2 = nullptr;
    db::TQuery* Q_Parametros = nullptr;
    // The account for which the commission rule last ran.
    double v_codigo_conta_contabil_old = 0;

    void FormShow(rtl::TObject* Sender);
    void dbeIdViagemExit(rtl::TObject* Sender);
    void dbeIdViagemKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void btnViagemClick(rtl::TObject* Sender);
    void DBEdit4Exit(rtl::TObject* Sender);
    void DBEdit4KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void b_equipamentoClick(rtl::TObject* Sender);
    void DBEdit2Exit(rtl::TObject* Sender);
    void DBEdit2KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void b_empenhoClick(rtl::TObject* Sender);
    void DBEdit1Exit(rtl::TObject* Sender);
    void DBEdit1KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void b_objeto_custoClick(rtl::TObject* Sender);
    void DBEdit3Exit(rtl::TObject* Sender);
    void Q_ParametrosBeforeOpen(db::TDataSet& DataSet);
    void B_GravaClick(rtl::TObject* Sender);
    void B_SairClick(rtl::TObject* Sender);
    void B_NovoClick(rtl::TObject* Sender);

    void SugereObjetoCustoEquipamento();
    bool UsuarioDeducaoAutomatica(double Empresa);
    bool ContaDeducaoAutomatica(double Conta);

private:
    db::TDataSet& Linha();
    double Empresa();
    // The controls a valid trip opens: asset, account, cost object,
    // quantity and the two flags.
    void HabilitaDetalhes(bool Habilita);
    void HabilitaObjetoCusto(bool Habilita);
    static void Foca(vcl::TWinControl* c);
};
