/*
 * Declares the dialog that issues a complementary or substitute slip for the title open in the
 * detail, and a read-only form for looking at the title it generated. The user fills in account,
 * collection species, bank, current account, due date and value. Most code edits have a button and
 * an exit handler, so a value can be picked or typed. The two private show helpers and the reopen
 * helper are shared by those handlers. The opener sets the origin letter first, then shows the
 * dialog modally, then frees it.
 */
#pragma once
// "Título a Receber Detalhe - Boleto Complementar" (or "... Substituto"):
// once the bank was told to withdraw a title's slip, a new title for what is
// still due, made by the database package from the detail's title, and its
// slip printed. It reads the browse's current title and the detail's record,
// so it lives beside them.
#include <string>

#include "foundation/C_Consult_Form5.h"
#include "rtl/Variant.h"

namespace db {
class TDataSet;
class TQuery;
class TDataSource;
}  // namespace db
namespace vcl {
class TcxDateEdit;
class TEdit;
class TLabel;
class TRadioGroup;
class TSpeedButton;
class TDBText;
}  // namespace vcl

// The detail's BoletoComplementar creates, shows and frees one of these per run. By then it has
// checked that the bank withdrawal flag is 1 and the updated value is above zero.
class TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar : public TF_Consult_Form5 {
    VCL_CLASS(TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar, TF_Consult_Form5)
public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(rtl::TComponent* AOwner);

    // Controls and queries are raw pointers that start null, so no handler may touch one before it
    // has been assigned.
    vcl::TLabel* lblCliente = nullptr;
    vcl::TEdit* edtCliente = nullptr;
    vcl::TEdit* edtTitulo = nullptr;
    vcl::TEdit* edtContaContabil = nullptr;
    vcl::TSpeedButton* btnContaContabil = nullptr;
    vcl::TEdit* edtDescricaoContaContabil = nullptr;
    vcl::TEdit* edtEspecieCobranca = nullptr;
    vcl::TSpeedButton* btnEspecieCobranca = nullptr;
    vcl::TEdit* edtDescricaoEspecieCobranca = nullptr;
    vcl::TEdit* edtBanco = nullptr;
    vcl::TSpeedButton* btnBanco = nullptr;
    vcl::TEdit* edtDescricaoBanco = nullptr;
    vcl::TEdit* edtContaCorrente = nullptr;
    vcl::TSpeedButton* btnContaCorrente = nullptr;
    vcl::TEdit* edtDescricaoContaCorrente = nullptr;
    vcl::TcxDateEdit* edtDataVencimento = nullptr;
    vcl::TRadioGroup* cxRadioGroupValor = nullptr;  // "Aberto" / "Atualizado"
    vcl::TEdit* edtValor = nullptr;
    vcl::TSpeedButton* B_Gravar = nullptr;

    db::TQuery* Q_NumeroTitulo = nullptr;
    db::TQuery* Q_LocalizaTitulo = nullptr;
    db::TQuery* Q_TituloReceberGerado = nullptr;
    db::TDataSource* DS_TituloReceberGerado = nullptr;
    db::TQuery* Q_VerificaBoleto = nullptr;
    db::TQuery* Q_ParametrosPlugBoleto = nullptr;
    db::TQuery* Q_Obs_Banco = nullptr;
    db::TQuery* Q_SolicitaPlugBoleto = nullptr;

    // Assigned after construction and before ShowModal, so code in the constructor still finds it
    // empty.
    std::string v_origem_processo;  // "C" complementary, "S" substitute
    std::string v_numero_titulo;
    // Keys travel as double throughout this screen; whole numbers stay exact up to
    // 9007199254740992.
    double v_sequencial_conta_corrente = 0;
    double NewCodBanco = 0, OldCodBanco = 0;
    double mora = 0, multa = 0;
    std::string FSQLPlugBoleto;

    void FormShow(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender);
    void btnContaContabilClick(rtl::TObject* Sender);
    void edtContaContabilExit(rtl::TObject* Sender);
    void btnEspecieCobrancaClick(rtl::TObject* Sender);
    void edtEspecieCobrancaExit(rtl::TObject* Sender);
    void btnBancoClick(rtl::TObject* Sender);
    void edtBancoEnter(rtl::TObject* Sender);
    void edtBancoExit(rtl::TObject* Sender);
    void btnContaCorrenteClick(rtl::TObject* Sender);
    void edtContaCorrenteEnter(rtl::TObject* Sender);
    void edtContaCorrenteExit(rtl::TObject* Sender);
    void cxRadioGroupValorClick(rtl::TObject* Sender);
    void B_GravarClick(rtl::TObject* Sender);
    void b_detalheClick(rtl::TObject* Sender);
    void b_imprimeClick(rtl::TObject* Sender);
    void Q_TituloReceberGeradoAfterOpen(db::TDataSet& DataSet);

    rtl::Variant pesquisaContaCorrente(int colunaRetorno);
    // Static, so it works from the title key alone and can be called without a dialog instance.
    static std::string TipoParametrizacao(double ATituloReceber);
    std::string ProximoNumeroTitulo(double Titulo);
    void fechaQueriesPlugBoleto();
    void habilitaQueriesPlugBoleto();

private:
    bool Atualizado() const;
    void MostraValor();
    void ReabreGerados();
    void Gerado(bool gerado);
    double Numero(vcl::TEdit* e) const;
    void MostraConta(const rtl::Variant& chave);
    void ContasDoBanco(db::TQuery& q, const char* colunas);
};

// The generated title's read-only view, "Detalhes Título Receber".
class TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza : public TF_Single_Form5 {
    VCL_CLASS(TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza, TF_Single_Form5)
public:
    // The caller hands in the data source, so the view shows whatever row that source stands on.
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(rtl::TComponent* AOwner, db::TDataSource* Fonte);
};

// Points at the dialog while it is shown. The opener sets it back to null just before freeing the
// form, so code that reads it at other times must be ready for null.
extern TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar* F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar;
