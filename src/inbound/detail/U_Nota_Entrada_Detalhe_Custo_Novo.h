#pragma once
// "Detalhes Distribuição Financeira": one distribution line of an inbound
// note (commitment or account, cost object, account, value), bound to the
// detail's distribution grid.
#include "foundation/C_DetailGrid2.h"
#include "vcl/Keys.h"

namespace db {
class TQuery;
}
namespace vcl {
class TDBEdit;
class TDBText;
class TGroupBox;
class TLabel;
class TPanel;
}  // namespace vcl
class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Detalhe_Custo_Novo : public TF_DetailGrid2 {
    VCL_CLASS(TF_Nota_Entrada_Detalhe_Custo_Novo, TF_DetailGrid2)
public:
    TF_Nota_Entrada_Detalhe_Custo_Novo(rtl::TComponent* AOwner, TF_Nota_Entrada_Detalhe_Novo* nota);

    vcl::TGroupBox* GroupBox1 = nullptr;  // "Destino"
    vcl::TLabel* Label1 = nullptr;        // "Empenho" / "Conta Contábil"
    vcl::TDBEdit *DBEdit2 = nullptr, *DBEdit1 = nullptr, *DBEdit3 = nullptr, *DBEdit4 = nullptr;
    vcl::TSpeedButton *b_empenho = nullptr, *b_ObjetoCusto = nullptr, *b_ContaContabil = nullptr;
    vcl::TDBText *DBTextEmpenho = nullptr, *DBTextObjeto = nullptr, *DBTextConta = nullptr,
                 *DBTextDistribuido = nullptr, *DBTextADistribuir = nullptr;
    vcl::TPanel *Panel1 = nullptr, *Panel2 = nullptr;
    db::TQuery* Q_ContaContabil = nullptr;  // the line's account data
    db::TQuery* Q_Conta = nullptr;          // the account of a commitment (commitment mode)
    int plano_contas_unificado = 0;
    double new_conta = 0, old_conta = 0;
    std::string v_ConsultaConta;
    bool vchecaFormShow = false;

    void FormShow(rtl::TObject* Sender);
    void DBEdit2Enter(rtl::TObject* Sender);
    void DBEdit2Exit(rtl::TObject* Sender);
    void DBEdit1Exit(rtl::TObject* Sender);
    void DBEdit3Exit(rtl::TObject* Sender);
    void b_empenhoClick(rtl::TObject* Sender);
    void b_ObjetoCustoClick(rtl::TObject* Sender);
    void b_ContaContabilClick(rtl::TObject* Sender);
    void verifica_conta_contabil(double codigo_empenho);

private:
    TF_Nota_Entrada_Detalhe_Novo* nota_;
    // The related-notes restriction the detail read for the note.
    int Referenciada() const;
    // That restriction on the account `alias` (see RestricaoReferenciadas).
    std::string Restricao(const char* alias, bool matriz = false) const;
    std::string Empresa() const;
    // The commitments of the line's mode that the clerk may use (the
    // lookup's rows and the exit's check).
    std::string SqlEmpenhos() const;
    // Commitment mode: the line's account from the commitment's own account,
    // else its KORVA_GER.EMPENHO_CONTA account for the company and the line's
    // cost object, else the account numbered as the commitment (while the
    // related-documents tab lists documents, only one those notes allow);
    // found, it becomes the line's account and the account exit runs.
    void ContaDoEmpenho();
};

extern TF_Nota_Entrada_Detalhe_Custo_Novo* F_Nota_Entrada_Detalhe_Custo_Novo;
