#pragma once
// "Detalhes do Título a Receber": the edit screen of one receivable title.
// Its data controls are bound to F_Titulo_Receber_Novo->DS_Titulo_Receber
// and it saves through the browse's Q_Titulo_Receber, so the title's posting
// rules run inside its save. The browse creates it and releases it.
#include <string>

#include "foundation/C_DetailGrid2.h"

namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TDBEdit;
class TDBRadioGroup;
class TDBDateEdit;
class TLabel;
class TPanel;
class TSpeedButton;
}  // namespace vcl

class TF_Titulo_Receber_Novo_Detalhe : public TF_DetailGrid2 {
    VCL_CLASS(TF_Titulo_Receber_Novo_Detalhe, TF_DetailGrid2)
public:
    explicit TF_Titulo_Receber_Novo_Detalhe(rtl::TComponent* AOwner);

    // ---- queries the posting rules read ----------------------------------------------
    db::TQuery* Q_Parametro = nullptr;      // KORVA_FIN.PARAMETROS of :codigo_empresa
    db::TQuery* Q_ContaContabil = nullptr;  // the accounting account of a commitment
    // The commission and cancel-history tabs' queries, which follow the
    // browse row; the browse reopens them after its own query.
    db::TQuery* Q_Comissao = nullptr;
    db::TQuery* Q_HistCancelamentoBaixa = nullptr;

    // ---- header -----------------------------------------------------------------------
    vcl::TPanel* Panel2 = nullptr;
    vcl::TDBRadioGroup* DedureDBRadioGroup1 = nullptr;  // "Origem"
    vcl::TLabel* Label_Local = nullptr;
    vcl::TDBEdit* DBEdit11 = nullptr;                   // CODIGO_EMPRESA_LOCAL
    vcl::TSpeedButton* b_Local = nullptr;
    vcl::TLabel* Label_Empresa = nullptr;
    vcl::TDBEdit* DBEdit30 = nullptr;                   // CODIGO_EMPRESA
    vcl::TSpeedButton* b_empresa = nullptr;
    vcl::TLabel* Label_ObjetoCusto = nullptr;           // "Objeto Custo"
    vcl::TDBEdit* DBEdit15 = nullptr;                   // CODIGO_OBJETO_CUSTO
    vcl::TSpeedButton* b_objeto_custo = nullptr;
    vcl::TLabel* Label_Conta = nullptr;                 // "Conta Corrente"
    vcl::TDBEdit* DBEdit17 = nullptr;                   // NUMERO_CONTA
    vcl::TPanel* Panel8 = nullptr;                      // the correspondent bank and account
    // Tab "Documento".
    vcl::TLabel* Label_Emissao = nullptr;               // "Emissão"
    vcl::TDBDateEdit* DedureDBDateTimeEdit1 = nullptr;  // DATA_EMISSAO
    // Toolbar.
    vcl::TSpeedButton* b_parcela = nullptr;             // "G&erar Parcelas"

    // ---- state ------------------------------------------------------------------------
    bool PesquisarConta = false;
    double old_banco = 0, new_banco = 0, old_conta = 0, new_conta = 0;
    int plano_contas_unificado = 0;
    int nUtilizaEmpresaLocal = 0;
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    bool vErroHomologacao = false;
    bool vMostrouTelaImpressaoBoleto = false;

    void FormCreate(rtl::TObject* Sender);

    // The local company's name (RAZAO_SOCIAL_EMPRESA_ORIGEM).
    void DBEdit11Exit(rtl::TObject* Sender);
    // Checks the title's current account against its bank and moves a
    // correspondent bank's title to the account it works through; raises
    // the silent abort after its message.
    void ValidaContaCorrente();
    // Loads the commitment's accounting account into Q_ContaContabil and
    // fills, opens or clears the cost object from it.
    void verifica_conta_contabil(double codigo_empenho);

private:
    // Refuses an account: the message, the key and name cleared, the
    // account number focused to be resolved again, the save aborted.
    [[noreturn]] void RecusaConta(const std::string& Mensagem);
};

extern TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe;
