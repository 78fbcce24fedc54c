#pragma once
// The slip-generation form: a working form that callers create, set, fill
// the key list for, call and release; never shown as a dialog. It holds the
// queries of a title's slip, the slip object it fills per title, the
// instruction-text tags, the slip numbers and stored slips, the path through
// the outside slip component and the duplicata report the fiscal-document
// managers print. The header holds the whole form; its areas live in topic
// sources (U_EdocImpressaoBoleto_<Area>.cpp).
#include <memory>
#include <string>

#include "boundary/U_Impressao.h"  // ErroCarregandoDll, raised by this form's callers
#include "foundation/C_Filter.h"
#include "rtl/DateTime.h"
#include "rtl/StringList.h"
#include "rtl/Variant.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
}  // namespace db
namespace rpt {
class TppBDEPipeline;
class TppReport;
}  // namespace rpt
namespace vcl {
class TSpeedButton;
}
namespace cobrebemx {
class TContaCorrente;
}
class TgbTitulo;
class TgbCedente;

enum TOperacaoBoleto : int { opEnviar, opReenviar, opVisualizar };

class TF_eDocImpressaoBoleto : public TFilter {
    // Laser printing
public:
    // The filling of the current title; Laser gives the laser print's own
    // payee code, instruction lines and PIX data.
    void PreencheBoleto(int OpcaoValor, bool Laser);
    void PreencheEmissaoQrCode(bool Laser);
    // The slip query's text for the laser print: the second variant while a
    // fiscal-document manager shows its NF-e tab.
    std::string SqlBoletoLaser() const;
    // Once per run, from the first title: the PDF-merge libraries registered
    // when they cannot be loaded, and the company's parameter and payee queries.
    void PreparaEmpresa();
    // Per title of the row q stands on (the run's or the laser print's
    // query): the form fields, the agency, the nosso número, the owner of
    // the number range and the collection parameters.
    void PreparaTitulo(db::TQuery& q);

private:
    VCL_CLASS(TF_eDocImpressaoBoleto, TFilter)
public:
    explicit TF_eDocImpressaoBoleto(rtl::TComponent* AOwner);
    ~TF_eDocImpressaoBoleto() override;

    // ---- components ---------------------------------------------------------------
    vcl::TSpeedButton* b_Sair = nullptr;
    vcl::TSpeedButton* B_ImpressaoLaser = nullptr;
    db::TQuery* Q_Impressao_Boleto_Laser = nullptr;
    db::TQuery* Q_Impressao_Boleto_Avulsa_Laser = nullptr;
    db::TQuery* Q_Parametros = nullptr;
    db::TQuery* Q_ParametrosFinanceiro = nullptr;
    db::TQuery* Q_DadosCedente = nullptr;
    db::TQuery* Q_AgenciaBoleto = nullptr;
    db::TQuery* Q_Observacao_Banco = nullptr;
    db::TQuery* Q_ParametrosCobranca = nullptr;
    db::TQuery* qryDadosEmail = nullptr;
    db::TQuery* qryEntidade = nullptr;
    db::TQuery* Q_Duplicata = nullptr;
    db::TDataSource* DS_Duplicata = nullptr;
    rpt::TppBDEPipeline* ppBDEPpDuplicata = nullptr;
    rpt::TppReport* ppRpDuplicata = nullptr;
    TgbTitulo* gbBoleto = nullptr;

    // ---- public fields ------------------------------------------------------------
    std::string sql_boleto_laser;
    std::string sql_boleto_avulso;
    rtl::Variant Banco_Correspondente;
    rtl::Variant conta_correspondente;
    double banco_NN = 0;
    double sequencial_conta = 0;
    double Empresa = 0;
    int Imprimir = 1;
    int Faturamento = 0;
    int NotaDevolucao = 0;
    double ID_SERASA_PEFIN_ITEM = 0;
    std::string V_PostoAgencia;
    std::string V_DadosAgenciaBoleto;
    std::string V_ObservacaoBoleto;
    bool VDivergenciaHomologacao = false;
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    // Set by the last GerarBoleto: it stored slips that no viewer or printer
    // took (ImprimeBoletoGerado can hand them over without a new run).
    bool SemEntrega = false;

    int EnviaBoletoApenasSeNaoExistir() const { return FEnviaBoletoApenasSeNaoExistir; }
    void SetEnviaBoletoApenasSeNaoExistir(int Valor);

    // ---- handlers -------------------------------------------------------------------
    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void b_SairClick(rtl::TObject* Sender);
    // The laser printing of the invoices under key 9 (its own source).
    void B_ImpressaoLaserClick(rtl::TObject* Sender);

    // ---- public operations ----------------------------------------------------------
    // Origin and operation of the run by the caller's operation and by the
    // fiscal-document manager on screen; the run's result.
    bool GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel,
                                bool SomenteGerado);
    // The generation run (its own source).
    bool GerarBoleto(const std::string& Origem, const std::string& Operacao, int OpcaoValor, rtl::TDateTime DataBase,
                     const std::string& Justificativa, bool regerar, bool Enviar, bool SomenteLinhaDigitavel,
                     bool SomenteGerado);
    // The newest stored slip of a title written to the temporary folder; ""
    // when there is none or it cannot be written.
    std::string carregarBoleto(double SequencialTitulo);
    // Shows (Visualizar) or prints a title's newest stored slip; never raises.
    bool ImprimeBoletoGerado(double SequencialTitulo, bool Visualizar);
    // Merges the files into "Merge.pdf" and shows or prints it; false when
    // the viewer or spooler could not be started. Never raises.
    bool ImprimeBoletosGerados(const rtl::TStringList& Boletos);
    // The slip's e-mail notification (its own source).
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, bool Enviar);
    bool GerarNotificacaoEnvioBoleto(double SequencialTitulo, const std::string& Caminho, bool Enviar);
    // The entity's financial e-mail addresses joined by ";"; "" for none.
    std::string EmailsEntidade(double IdEntidade);

    // ---- routines of the run and of the laser printing --------------------------------
    // Switches the selection blocks and appends the order: CRITERIO-01 (the
    // invoices under key 9) when PorNota, else CRITERIO-00 (titles under key 10).
    void SelecionaCriterio(bool PorNota, const std::string& Ordem);
    // The query text a run loads: the second variant while a fiscal-document
    // manager shows its NF-e or NFS-e tab.
    std::string SqlBoletoDaTela() const;
    // The filling of gbBoleto from the current row of the title slip query.
    void PreencheBoleto(int OpcaoValor);
    // The PIX charge data of gbBoleto, from Q_ParametrosCobranca.
    void PreencheEmissaoQrCode();
    std::string NumerosDocumento(const std::string& Texto);
    std::string SubstituiTagsObservacao(const std::string& Texto, int PadraoVariaveis, int OpcaoValor);
    std::string SubstituiNumeroNota(const std::string& Texto, double SequencialTitulo);
    std::string SubstituiNumeroPedido(const std::string& Texto, double SequencialTitulo);
    std::string SubstituiCodigoClienteAgente(const std::string& Texto, double SequencialTitulo);
    std::string SubstituiValorAbatimento(const std::string& Texto, int PadraoVariaveis, double Valor, int OpcaoValor);
    std::string SubstituiValorMultaFormatado(const std::string& Texto, double Valor);
    std::string SubstituiDiasProtesto(const std::string& Texto, int PadraoVariaveis, double Dias);
    std::string SubstituiMulta(const std::string& Texto, double Valor, double Percentual);
    std::string SubstituiMoraDiaria(const std::string& Texto, double Valor, double Percentual);
    std::string SubstituiDesconto(const std::string& Texto, double Valor, double Percentual);
    std::string SubstituiDataDesconto(const std::string& Texto, const std::string& Data);
    std::string SubstituiDataProtesto(const std::string& Texto, const std::string& Data);
    std::string GeraNossoNumero();
    bool ExisteBoletoGerado(double SequencialTitulo);
    std::string NomeArquivoPadrao(double SequencialTitulo);
    bool GravaBoletoGerado(const std::string& Caminho, const std::string& Origem, const std::string& QrCodeCopiaCola,
                           const std::string& QrCodeIdLocation, const std::string& QrCodeLocation,
                           const std::string& QrCodeIdTx, const std::string& QrCodeChavePix,
                           const rtl::TStringList& MensagemInstrucao, const std::string& LocalPagamento,
                           const std::string (&LinhaInstrucao)[8], const std::string& LinhaDigitavel,
                           const std::string& Justificativa, double Valor, double SequencialTitulo);
    void ImprimeBoletoCobreBemX();
    void ConfiguraContaCobreBemX();
    void AdicionaDocumentoCobreBemX();
    std::string RetornaHTMLBoletoCobreBemX(const rtl::Variant& CodigoBanco);
    // A validation failure: raised in receivable-title mode, else shown in an
    // error box and ended with a silent abort.
    [[noreturn]] void Falha(const std::string& Mensagem, const std::string& MensagemTela = {});

    // Read by the filling and the outside component path; set by the tags.
    int ObservacaoValorAbatimento = 0;
    int ObservacaoDiasProtesto = 0;
    // Whether the last filling added a bank observation text.
    bool ObservacaoAdicionada = false;
    // The bank observation text after its tags, as the filling built it.
    std::string ObservacaoBanco;

    std::string Calculo_Mora;
    std::string Calculo_Multa;
    std::string NumeroBoletoTitulo;
    std::string Metodo_Faturamento;
    double Seq_Titulo = 0;
    double Codigo_Banco = 0;
    rtl::Variant CaminhoExe;
    std::shared_ptr<cobrebemx::TContaCorrente> CobreBemX;

private:
    void CriaConsultas();
    void CriaDuplicata();
    int FEnviaBoletoApenasSeNaoExistir = 0;
};

extern TF_eDocImpressaoBoleto* F_eDocImpressaoBoleto;

namespace U_EdocImpressaoBoleto {

// The notification warning: set once the missing-address warnings reached a
// manager's log, cleared by every new slip-generation form.
extern bool AvisoNotificacao;

// The text in red in the log of the fiscal-document manager that is open;
// false when none is.
bool RegistraNoLog(const std::string& Texto);

// The origin ("M" titles under key 10, "A" invoices under key 9) and the
// operation letter ("I" print or view, "N" send) of a managed run.
struct TEscolhaGeracao {
    std::string Origem;
    std::string Operacao;
};
TEscolhaGeracao EscolheGeracao(TOperacaoBoleto Operacao);

// The text of the title slip query (first variant) with its selection
// blocks CRITERIO-00 and CRITERIO-01, for the queries that add to it the
// columns of their own service, with the bank code as three digits and the
// payer's address complement and e-mail (SacadoEnderecoComplemento,
// SacadoEmail); parameters :OPCAO_VALOR and :DATA_BASE. With FaturaSemPedido
// a bank numbering by the order ("P") gives a title without an order the
// number of its invoice (NUMERO_TITULO, NUMERO_DOCUMENTO).
std::string TextoBoletoTitulos(bool FaturaSemPedido = false);

// The protest code of the wallet of a row of the slip text (alias T), as the
// slip-service queries send it; the protest days come in the text itself.
inline constexpr const char* kCodigoProtestoCarteira =
    "(SELECT MAX(CTR.CODIGO_PROTESTO) FROM KORVA_FIN.CARTEIRA CTR WHERE CTR.CODIGO_CARTEIRA = T.CARTEIRA) CODIGO_PROTESTO";

// What the slip-service queries read of KORVA_FIN.PARAMETROS_COBRANCA for one
// title: its collection kind and account (SQL expressions) with the service
// ('P'). The table holds a row per company, so the certificate columns are
// read per title, as subqueries, and `existe` is the condition that the
// title has such a row; a join would bring the title once per company.
struct TCobrancaServico {
    std::string vencimento, diasAviso, existe;
};
TCobrancaServico CobrancaServico(const std::string& Especie, const std::string& Conta);

// The installation's fine method reads a title's MULTA as a percentage of
// its value (CALCULO_MULTA "METODO_A"); any other method stores it as an
// amount. An SQL condition.
inline constexpr const char* kMultaPercentual = "(SELECT MAX(C.CALCULO_MULTA) FROM KORVA.CONFIG_KORVA C) = 'METODO_A'";
// The fine's amount of the title TR, rounded to 2 decimals, as the slips
// print it: VALOR x MULTA / 100 under a percentage method, MULTA otherwise.
inline std::string SqlValorMulta() {
    return std::string("CASE WHEN ") + kMultaPercentual +
           " THEN ROUND(TR.VALOR * TR.MULTA / 100, 2) ELSE ROUND(TR.MULTA, 2) END";
}

// A title's daily interest (alias TR) as the slip-service queries send it:
// the columns TituloValorJuros, TituloCodigoJuros and TituloDataJuros, from
// the due date Vencimento (an SQL expression). The service takes an amount
// per day (code 1) or a monthly rate; under CALCULO_MORA "METODO_C" the
// title's MORA_DIARIA is a percentage per day, which neither is, so such a
// title, like one without interest, sends all three empty.
std::string JurosServico(const std::string& Vencimento);

// A title's newest stored slip shown or printed by a slip form made for it
// (owned by Dono, of the company Empresa) and freed afterwards.
bool ImprimeBoletoGuardado(rtl::TComponent* Dono, double Empresa, double SequencialTitulo, bool Visualizar,
                           bool PelaTelaTituloReceber);

// For the callers whose failures take their own error or inconsistency path:
// raises "Erro Impressão de Boleto: não foi possível visualizar ou imprimir o
// boleto" unless the stored slip was handed on (Entregue, the result of
// ImprimeBoletoGerado or ImprimeBoletoGuardado).
void ExigeBoletoEntregue(bool Entregue);

// The eight stored instruction lines of a slip: the bank observation cut
// into sentences (each up to and including its ".", trimmed, at most 70
// characters), or, without an observation, the slip's instruction lines.
void LinhasObservacao(const std::string& Observacao, const rtl::TStringList& Instrucoes, std::string (&Linhas)[8]);

// The title's bank number given by the database in a transaction of its own
// (committed; rolled back and raised again on failure), as the title holds it.
std::string GeraNossoNumero(double SequencialTitulo);

// The bank observation's title placeholders ("<numero nota>", "<numero
// pedido>", "<codigo cliente>" and "<codigo agente>") by the title's first
// link, empty when it has none; a database error leaves the text as it was.
std::string SubstituiNumeroNota(const std::string& Texto, double SequencialTitulo);
std::string SubstituiNumeroPedido(const std::string& Texto, double SequencialTitulo);
std::string SubstituiCodigoClienteAgente(const std::string& Texto, double SequencialTitulo);

// The other tags of the bank observation, each of every occurrence: the
// abatement and protest wording (standard with PadraoVariaveis 1), the fine,
// daily interest and discount amounts and percentages ("####0.00") and the
// discount and protest dates ("dd/mm/yyyy", "" for none).
std::string SubstituiValorAbatimento(const std::string& Texto, int PadraoVariaveis, double Valor, int OpcaoValor);
std::string SubstituiValorMultaFormatado(const std::string& Texto, double Valor);
std::string SubstituiDiasProtesto(const std::string& Texto, int PadraoVariaveis, double Dias);
std::string SubstituiMulta(const std::string& Texto, double Valor, double Percentual);
std::string SubstituiMoraDiaria(const std::string& Texto, double Valor, double Percentual);
std::string SubstituiDesconto(const std::string& Texto, double Valor, double Percentual);
std::string SubstituiDataDesconto(const std::string& Texto, const std::string& Data);
std::string SubstituiDataProtesto(const std::string& Texto, const std::string& Data);

// Whether the observation held the abatement and the protest-days tags.
struct TMarcasObservacao {
    bool ValorAbatimento = false;
    bool DiasProtesto = false;
};
// The whole chain of the observation's tags for a title, read from a row of
// a title slip query (a column the row lacks reads as 0 or empty), as the
// printed slips and the bank-slip service both send it. A title without
// discount keeps every sentence: its discount tags read as zero and no date.
std::string SubstituiTagsObservacao(const std::string& Texto, const db::TDataSet& Titulo, int PadraoVariaveis,
                                    int OpcaoValor, TMarcasObservacao* Marcas = nullptr);

// The portfolio a slip prints: the print code of the collection kind's
// portfolio (CarteiraImpressao) with the fixed codes of banks 741 and 399,
// or without one the bank's fixed code, else the kind's own portfolio.
std::string Carteira(int Banco, const rtl::Variant& CarteiraImpressao, int CobrancaRegistrada, int TipoCobranca,
                     const std::string& MetodoFaturamento, const std::string& CarteiraEspecie);

// The slip object as the slip forms design it (registering remittance,
// the common place of payment, no acceptance, receipt or register form,
// the receipt species, issued by the customer), owned by Dono.
TgbTitulo* NovoBoleto(rtl::TComponent* Dono);
// The guarantor and the payee's address line cleared: the slip object
// serves every title of a print, and only a title whose account prints
// them sets them again.
void LimpaAvalistaEEnderecoCedente(TgbTitulo& Boleto);
// The head of a slip from its row: place of payment (bank 341's own text
// or the city without one), due dates, instalment, identifier and
// registration, and the bank it prints as (237 for banks 107 and 741).
void PreencheCabecalhoBoleto(TgbTitulo& Boleto, db::TQuery& Linha, int Banco);
// The payee's codes from its row, by bank: the beneficiary code and its
// digit (the laser prints take the general ones for every bank), the
// agreement (Daycoval's operation for banks 707 and 224, the account's
// payment agreement for banks 246 and 643) and Caixa's seven-digit flag.
// The agreement and the flag enter the bar code, so every print of a title
// sets them alike.
void PreencheCodigoCedente(TgbCedente& Cedente, db::TQuery& Linha, int Banco, bool Laser);
// The account part of a laser slip from its row: account, correspondent
// bank, acceptance, bank 453's contract, the payee's own address for banks
// 320 and unregistered 399, and the agency data of the open agency query.
void PreencheContaBoleto(TgbTitulo& Boleto, db::TQuery& Linha, db::TQuery& DadosCedente, db::TQuery& Agencia,
                         const rtl::Variant& BancoCorrespondente);
// The agency query reopened for the row's default and correspondent accounts.
void AbreAgencia(db::TQuery& Agencia, db::TQuery& Linha);
// The order parameters of the row's company and the payee data of its local
// company, reopened.
void AbreEmpresa(db::TQuery& Parametros, db::TQuery& DadosCedente, db::TQuery& Linha);

// What the outside component's one document takes beyond the slip row.
struct TDocumentoCobreBemX {
    std::string NumeroDocumento;
    std::string Calculo_Mora;   // "METODO_C": the daily interest is a percentage
    std::string Calculo_Multa;  // "METODO_A": the fine is a percentage
    double ValorDesconto = 0;
    std::string InstrucoesCaixa;
    std::string NossoNumero;
};
// The component's documents replaced by the row's slip (layout by the bank's
// own HTML, payer, server's day, amounts); false when the nosso número is
// blank or not a number other than 0.
bool PreencheDocumentoCobreBemX(cobrebemx::TContaCorrente& Conta, db::TQuery& Linha, const TDocumentoCobreBemX& Dados);

// The outside slip component's account from a laser slip row (default and
// correspondent accounts, payee code, issuer e-mail), its agency query
// reopened for the row's accounts and the image folder (ending in "\").
void ConfiguraContaCobreBemX(cobrebemx::TContaCorrente& Conta, db::TQuery& Linha, db::TQuery& Agencia,
                             const std::string& Pasta);
// The bank's own slip HTML for the outside component; "" for none.
std::string RetornaHTMLBoletoCobreBemX(const rtl::Variant& CodigoBanco);
// The SQL that reads an instruction's numeric complement `Coluna` as a
// number, blanks removed and empty as 0: a text with a "," decimal has its
// "." as thousands separators ("1.234,56", as a return's preset writes it);
// one without reads its "." as the decimal point ("25.50").
std::string SqlComplementoNumerico(const std::string& Coluna);
// The SQL of the rebate the bank is sent for the title whose key is the
// column `Titulo`: the numeric complements of its instructions that change
// field "A", an instruction that cancels ('S') counting against, 0 for none.
// With `Banco` (the title's bank column) the instructions that bank is set
// not to be sent are left out.
std::string SqlDescontoAbatimento(const std::string& Titulo, const std::string& Banco);
// The same reading of a complement in the program, for what must agree with
// the slip; false when the text holds nothing (the slip counts 0) or what
// the slip's conversion would refuse ("1.234.567", "1,2").
bool LeComplementoNumerico(const std::string& Texto, double& Valor);

}  // namespace U_EdocImpressaoBoleto
