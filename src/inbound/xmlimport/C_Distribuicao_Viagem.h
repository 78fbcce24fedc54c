#pragma once
// "Detalhes da Distribuição Financeira" of a trip-expense line: the frame
// both trip dialogs share (the mapping screen's memory line and the inbound
// item's stored line). It holds the value, the trip of the freight system,
// a vehicle of that trip as the asset, an account with fleet cost, the cost
// object, a quantity and the two trip deductions, with their lookups, their
// checks and the driver's-commission rule; each dialog states its line, its
// company and where it differs.
#include <string>
#include <vector>

#include "foundation/C_DetailGrid2.h"
#include "rtl/Variant.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TControl;
class TDBCheckBox;
class TDBEdit;
class TDBText;
class TGroupBox;
class TLabel;
class TSpeedButton;
}  // namespace vcl

class TF_Distribuicao_Viagem : public TF_DetailGrid2 {
    VCL_CLASS(TF_Distribuicao_Viagem, TF_DetailGrid2)
public:
    // `campoValor` is the line's amount.
    TF_Distribuicao_Viagem(rtl::TComponent* AOwner, const char* campoValor);

    vcl::TLabel *lblDistribuido = nullptr, *lblADistribuir = nullptr, *lblValor = nullptr, *lblViagemTitulo = nullptr,
                *lblBem = nullptr, *lblConta = nullptr, *lblObjetoCusto = nullptr, *lblQuantidade = nullptr;
    vcl::TDBText *DBText3 = nullptr, *DBText4 = nullptr, *DBText5 = nullptr, *DBText2 = nullptr, *DBText1 = nullptr;
    vcl::TDBEdit *DBEdit3 = nullptr, *dbeIdViagem = nullptr, *DBEdit4 = nullptr, *DBEdit2 = nullptr,
                 *DBEdit1 = nullptr, *dbeQuantidade = nullptr;
    vcl::TLabel* lblViagem = nullptr;  // the trip's dates
    vcl::TSpeedButton *btnViagem = nullptr, *b_equipamento = nullptr, *b_empenho = nullptr, *b_objeto_custo = nullptr;
    vcl::TGroupBox* GroupBox1 = nullptr;  // " Despesa de Viagem "
    vcl::TDBCheckBox *DBCheckBox1 = nullptr, *DBCheckBox2 = nullptr;
    db::TQuery* Q_Parametros = nullptr;
    // The account for which the commission rule last ran; kept from one
    // line to the next while the dialog lives.
    double v_codigo_conta_contabil_old = 0;

    void btnViagemClick(rtl::TObject* Sender);
    void dbeIdViagemExit(rtl::TObject* Sender);
    void b_equipamentoClick(rtl::TObject* Sender);
    void DBEdit4Exit(rtl::TObject* Sender);
    void b_empenhoClick(rtl::TObject* Sender);
    void DBEdit2Exit(rtl::TObject* Sender);
    void b_objeto_custoClick(rtl::TObject* Sender);
    void DBEdit1Exit(rtl::TObject* Sender);
    void Q_ParametrosBeforeOpen(db::TDataSet& DataSet);

    bool UsuarioDeducaoAutomatica(double codigo_empresa);
    bool ContaDeducaoAutomatica(double codigo_conta_contabil);
    // The vehicle's cost object for a line with asset and account and no
    // cost object yet.
    void PreencheObjetoCustoEquipamento();

protected:
    virtual db::TDataSet& Linha() = 0;
    virtual double Empresa() = 0;
    // The account the cost-object proposal demands.
    virtual double ContaDaLinha();
    // What an accepted account writes beyond its code and description
    // (`conta`: E.DESCRICAO, POSSUI_CENTRO_CUSTO, CODIGO_CONTA_CONTABIL,
    // CONTA).
    virtual void ContaAceita(const db::TDataSet& conta);
    // The trip lookup: the shared word-search lookup unless a dialog uses
    // another.
    virtual rtl::Variant PesquisaViagem(const std::string& sql);

    // What a refused trip disables and a valid one enables again.
    std::vector<vcl::TControl*> ControlesDaViagem;
    // The asset check's warning, and whether it empties the refused code.
    std::string AvisoBemInvalido = "Bem inválido ou não cadastrado.";
    bool LimpaBemRecusado = true;

    // `linha` feeds the line's controls, `totais` the distributed and
    // remaining amounts.
    void Fontes(db::TDataSource* linha, db::TDataSource* totais);
    void HabilitaObjetoCusto(bool Habilita);
    static void Foca(vcl::TWinControl* c);
    // After a refusal's message: the field keeps the focus and the event
    // ends silently, so that a save that ran the exit stores nothing.
    [[noreturn]] static void Recusa(vcl::TWinControl* c);
    static void FocaOuQuantidade(vcl::TWinControl* c, vcl::TWinControl* quantidade);
};
