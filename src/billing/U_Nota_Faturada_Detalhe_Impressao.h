#pragma once
// The bank slips of the open receivable titles of one loading list's notes:
// through the bank's own text-printer routine (the titles as one dataset) or
// one laser slip per title, by the slip object or the outside slip
// component, each title getting its bank number (nosso número) first.
#include <memory>
#include <optional>
#include <string>

#include "foundation/C_Filter.h"
#include "rtl/Variant.h"

class TNumEdit;
class TgbTitulo;
namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace rdprint {
class TRDprint;
}
namespace cobrebemx {
class TContaCorrente;
}
namespace vcl {
class TCheckBox;
class TDBGrid;
class TLabel;
class TcxDateEdit;
}  // namespace vcl

class TF_Nota_Faturada_Detalhe_Impressao : public TFilter {
    VCL_CLASS(TF_Nota_Faturada_Detalhe_Impressao, TFilter)
public:
    explicit TF_Nota_Faturada_Detalhe_Impressao(rtl::TComponent* AOwner);
    ~TF_Nota_Faturada_Detalhe_Impressao() override;

    // ---- components ---------------------------------------------------------------
    vcl::TSpeedButton* B_Sair = nullptr;
    vcl::TSpeedButton* B_Imprimir = nullptr;
    vcl::TSpeedButton* B_ImpressaoLaser = nullptr;
    vcl::TDBGrid* DBGrid1 = nullptr;
    vcl::TCheckBox* CheckBox1 = nullptr;  // "Selecionar Todos"
    vcl::TLabel* Label1 = nullptr;        // "Banco"
    TNumEdit* CurrencyEdit1 = nullptr;
    vcl::TSpeedButton* b_banco = nullptr;  // "Pesquisa Bancos"
    vcl::TLabel* Label_Banco = nullptr;    // the bank's name, "<Todos>" for none
    vcl::TLabel* Label2 = nullptr;         // "Data Base"
    vcl::TcxDateEdit* DedureDateTimeEdit1 = nullptr;
    vcl::TLabel* Label3 = nullptr;  // "Nro. 1º Boleto"
    TNumEdit* boleto_1 = nullptr;
    vcl::TLabel* Label4 = nullptr;  // "Confirme Nro. 1º Boleto"
    TNumEdit* boleto_2 = nullptr;
    db::TQuery* Q_Nota = nullptr;
    db::TQuery* Q_NotaDovozeda = nullptr;
    db::TDataSource* DS_Nota = nullptr;
    db::TQuery* Q_Impressao_Boleto = nullptr;
    db::TQuery* Q_Impressao_Boleto_Laser = nullptr;
    db::TQuery* Q_Parametros = nullptr;
    db::TQuery* Q_ParametrosFinanceiro = nullptr;
    db::TQuery* Q_DadosCedente = nullptr;
    db::TQuery* Q_AgenciaBoleto = nullptr;
    db::TQuery* Q_Observacao_Banco = nullptr;
    db::TQuery* Q_Indice = nullptr;
    db::TQuery* Q_SequenciaBoleto = nullptr;
    rdprint::TRDprint* RDprint = nullptr;
    TgbTitulo* gbBoleto = nullptr;

    // ---- form state -----------------------------------------------------------------
    double Empresa = 0;  // 0: the session's company
    std::string RamoAtividade;
    std::string Metodo_Faturamento;
    std::string Calculo_Mora;
    std::string Calculo_Multa;
    double banco = 0;  // the bank whose text-printer routine prints
    std::string clausula_in;
    std::string sql_impressao_boleto;
    std::string sql_boleto_laser;
    double Seq_Titulo = 0;
    double Codigo_Banco = 0;
    std::string NumeroBoletoTitulo;
    rtl::Variant Banco_Correspondente;
    rtl::Variant conta_correspondente;
    rtl::Variant banco_NN;
    rtl::Variant sequencial_conta;
    rtl::Variant CaminhoExe;
    std::shared_ptr<cobrebemx::TContaCorrente> CobreBemX;

    // ---- handlers -------------------------------------------------------------------
    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void CurrencyEdit1Exit(rtl::TObject* Sender);
    void CurrencyEdit1KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void b_bancoClick(rtl::TObject* Sender);
    void CheckBox1Click(rtl::TObject* Sender);
    void B_SairClick(rtl::TObject* Sender);
    void B_ImprimirClick(rtl::TObject* Sender);
    void B_ImpressaoLaserClick(rtl::TObject* Sender);

    // ---- routines ---------------------------------------------------------------------
    // Whether the account's range of bank numbers is used up, warning when it
    // is ending or ended; false on any error.
    bool AcabouFaixaNN(const rtl::Variant& CodigoBanco, const rtl::Variant& SeqContaCorrente);
    // The current laser title's bank number, given and committed by the database.
    std::string GeraNossoNumero();
    void MostraMensagemNossoNumero(const std::string& Mensagem);
    // The bank observation's placeholders; a database error leaves the text.
    std::string SubstituiNumeroNota(const std::string& Texto, double SequencialTitulo);
    std::string SubstituiNumeroPedido(const std::string& Texto, double SequencialTitulo);
    std::string SubstituiCodigoClienteAgente(const std::string& Texto, double SequencialTitulo);
    std::string SubstituiValorAbatimento(const std::string& Texto, double Valor);
    std::string SubstituiValorMulta(const std::string& Texto, double Valor);
    // The bank's own slip HTML for the outside component; "" for none.
    std::string RetornaHTMLBoleto(const rtl::Variant& CodigoBanco);
    void ImprimeBoletoCobreBemX();
    void ConfiguraCobreBemX();
    void PreencheDocumentoCobreBemX();
    // The slip object filled from the current laser title.
    void PreencheBoleto();
    // The current laser title's bank observation after its placeholders;
    // none when neither the account nor the bank has one.
    std::optional<std::string> ObservacaoBanco();

private:
    void CriaConsultas();
    void CriaConsultaLaser();
    // Key list 0 (meat plants) or clausula_in from the selected rows; every
    // row sets `banco`. The SQL condition that names the chosen notes.
    std::string SelecionaNotas(const std::string& Coluna);
    // What an "in (...)" of the chosen notes holds, once they are selected.
    std::string ListaNotas() const;
    // Sets `sql` into `q` with the chosen notes (`juncao` + their condition on
    // `Coluna`) and `ordem`, and binds the bank field and the base date.
    void PreparaConsulta(db::TQuery& q, const std::string& sql, const std::string& juncao, const std::string& Coluna,
                         const std::string& ordem);
};

extern TF_Nota_Faturada_Detalhe_Impressao* F_Nota_Faturada_Detalhe_Impressao;
