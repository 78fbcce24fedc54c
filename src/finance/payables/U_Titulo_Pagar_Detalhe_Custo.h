#pragma once
// "Distribuição Financeira": one line of a payable title's financial
// distribution (commitment or, in the unified chart, ledger account; cost
// object; observation; accounting history), edited on the payable detail's
// distribution rows.
#include "foundation/C_DetailGrid2.h"
#include "vcl/Keys.h"

namespace db {
class TQuery;
}
namespace vcl {
class TDBEdit;
class TDBMemo;
class TDBText;
class TGroupBox;
class TLabel;
class TPanel;
}  // namespace vcl
class TF_Titulo_Pagar_Detalhe;

class TF_Titulo_Pagar_Detalhe_Custo : public TF_DetailGrid2 {
    VCL_CLASS(TF_Titulo_Pagar_Detalhe_Custo, TF_DetailGrid2)
public:
    TF_Titulo_Pagar_Detalhe_Custo(rtl::TComponent* AOwner, TF_Titulo_Pagar_Detalhe* titulo);

    vcl::TDBEdit* DBEdit1 = nullptr;  // "Valor"
    vcl::TGroupBox* GroupBox1 = nullptr;  // "Destino"
    vcl::TLabel* Label2 = nullptr;        // "Empenho" / "Conta Contábil"
    vcl::TDBEdit* DBEdit3 = nullptr;      // commitment
    vcl::TSpeedButton* b_empenho = nullptr;
    vcl::TDBText* DBText2 = nullptr;  // DESCRICAO_EMPENHO
    vcl::TDBEdit* DBEdit2 = nullptr;  // cost object
    vcl::TSpeedButton* b_objeto = nullptr;
    vcl::TDBText* DBText1 = nullptr;  // DESCRICAO_OBJETO_CUSTO
    vcl::TLabel* L_Conta_Contabil = nullptr;
    vcl::TDBMemo* DBMemo1 = nullptr;  // "Observaçâo"
    vcl::TPanel* Panelhistorico = nullptr;
    vcl::TDBEdit* DBEdit4 = nullptr;  // CODIGO_HISTORICO
    vcl::TSpeedButton* btn_historico = nullptr;
    vcl::TDBText* DBText4 = nullptr;   // DESCRICAO_HISTORICO
    vcl::TDBText* DBText12 = nullptr;  // "A Distribuir"
    vcl::TDBText* DBText13 = nullptr;  // "Distribuído"
    db::TQuery* Q_ContaContabil = nullptr;

    int plano_contas_unificado = 0;

    // The line's cost object as its ledger account allows it (unified chart).
    void verifica_conta_contabil(double codigo_empenho);

    void FormShow(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
    void DBEdit3Exit(rtl::TObject* Sender);
    void DBEdit2Exit(rtl::TObject* Sender);
    void DBEdit4Exit(rtl::TObject* Sender);
    void b_empenhoClick(rtl::TObject* Sender);
    void b_objetoClick(rtl::TObject* Sender);
    void btn_historicoClick(rtl::TObject* Sender);
    void B_GravaClick(rtl::TObject* Sender);

private:
    TF_Titulo_Pagar_Detalhe* titulo_;
    db::TQuery& Linha() const;
    rtl::Variant Empresa() const;
    bool Unificado() const { return plano_contas_unificado == 1; }
    // The commitments (or accounts) the line may take; with `codigo` only
    // that one.
    std::string SqlEmpenhos(bool codigo) const;
    // The cost objects the line may take; with `codigo` only the line's.
    std::string SqlObjetos(bool codigo) const;
    // The ledger account the commitment and cost object lead to, on the label.
    void MostraContaContabil(bool exigeEmpenhoConta);
    void PoeObjetoLivre(bool livre);
};

extern TF_Titulo_Pagar_Detalhe_Custo* F_Titulo_Pagar_Detalhe_Custo;
