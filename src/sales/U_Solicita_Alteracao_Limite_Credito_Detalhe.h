#pragma once
// "Detalhes Solicitação de Limite de Crédito": one new credit-limit request
// of a customer, with the customer's credit situation beside it.
#include <string>

#include "foundation/C_DetailGrid5.h"

namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TDBEdit;
class TDBMemo;
class TDBText;
class TGroupBox;
class TLabel;
}  // namespace vcl

class TF_Solicita_Alteracao_Limite_Credito_Detalhe : public TF_DetailGrid5 {
    VCL_CLASS(TF_Solicita_Alteracao_Limite_Credito_Detalhe, TF_DetailGrid5)
public:
    explicit TF_Solicita_Alteracao_Limite_Credito_Detalhe(rtl::TComponent* AOwner);

    // The request row, the holder's by form name.
    static constexpr const char* kFonteSolicitacao = "F_Solicita_Alteracao_Limite_Credito.DS_MainTable";

    vcl::TLabel* lblCodigo = nullptr;
    vcl::TDBEdit* DBE_Codigo = nullptr;
    vcl::TSpeedButton* B_ProcuraCliente = nullptr;
    vcl::TLabel* lblDocumento = nullptr;  // "CNPJ " or "CPF "
    vcl::TDBEdit* DBE_Documento = nullptr;
    vcl::TLabel* lblNome = nullptr;  // "Razão Social " or "Nome "
    vcl::TDBEdit* DBE_RazaoSocial = nullptr;
    vcl::TDBEdit* DBE_NomeFantasia = nullptr;
    vcl::TDBEdit* DBE_LimiteSolicitado = nullptr;
    vcl::TDBMemo* DBM_Motivo = nullptr;

    vcl::TGroupBox* gbSituacaoCliente = nullptr;
    vcl::TLabel* lblRede = nullptr;
    vcl::TDBText* dbLimiteCreditoC = nullptr;
    vcl::TDBText* dbLimiteCreditoR = nullptr;
    vcl::TDBText* dbToleranciaC = nullptr;
    vcl::TDBText* dbToleranciaR = nullptr;
    vcl::TDBText* dbDebitoC = nullptr;
    vcl::TDBText* dbDebitoR = nullptr;
    vcl::TDBText* dbPedidosPendentesC = nullptr;
    vcl::TDBText* dbPedidosPendentesR = nullptr;
    vcl::TDBText* dbSaldoC = nullptr;
    vcl::TDBText* dbSaldoR = nullptr;
    vcl::TDBText* dbLimitePedidoC = nullptr;
    vcl::TDBText* dbLimitePedidoR = nullptr;
    vcl::TDBText* dbDescricaoSituacao = nullptr;

    vcl::TGroupBox* gbEstaSolicitacao = nullptr;
    vcl::TDBText* dbInfoSituacao = nullptr;
    vcl::TDBText* dbUsuario = nullptr;
    vcl::TDBText* dbDataSituacao = nullptr;
    vcl::TDBText* dbUsuarioAprovacao = nullptr;
    vcl::TDBText* dbOrigem = nullptr;

    db::TQuery* Q_Situacao_Cliente = nullptr;
    db::TDataSource* DS_Situacao_Cliente = nullptr;

    // A new request of the customer with the origin, shown modally.
    void DadosCliente(const std::string& AOrigem, double ACodigoCliente);

    void FormShow(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
    void DBE_CodigoExit(rtl::TObject* Sender);
    void ConfiguraTipoPessoa(const std::string& TipoPessoa);
    void ExibeColunasRede();
    void ConfiguraMascaraValorSolicitado();
    void Q_Situacao_ClienteAfterOpen(db::TDataSet& DataSet);

private:
    // The data source the request's controls are bound to.
    static db::TDataSource* FonteSolicitacao();
};

extern TF_Solicita_Alteracao_Limite_Credito_Detalhe* F_Solicita_Alteracao_Limite_Credito_Detalhe;
