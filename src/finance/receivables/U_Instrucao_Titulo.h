#pragma once
// "Instruções": records collection instructions for open receivable titles.
// The clerk picks an instruction, selects one or many titles, adds one
// pending instruction per title and confirms; the confirmation writes them
// all in one transaction. The return-of-goods wizard opens it in return mode
// on the titles of the order being returned, inside its own transaction.
#include <string>

#include "rtl/Variant.h"

#include "foundation/C_Filter.h"
#include "foundation/C_Form.h"

namespace db {
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TCheckBox;
class TColumn;
class TComboBox;
class TDBGrid;
class TDBMemo;
class TDateTimePicker;
class TEdit;
class TLabel;
class TMaskEdit;
class TMemo;
class TPanel;
class TRadioButton;
class TSpeedButton;
}  // namespace vcl

// The bank account chosen for a species-changing instruction.
class TContaCorrente : public rtl::TObject {
public:
    double sequencialContaCorrente = 0;
    double numeroConta = 0;
    double codigoBanco = 0;
    std::string descricaoConta;
    std::string nomeBanco;
    std::string codigoAgencia;
    std::string nomeAgencia;
    // Reads the account with its agency and bank; all cleared without one.
    void carregaDados(double sequencial_conta_corrente);
    void limpaDados();
    double getSequencialContaCorrente() const { return sequencialContaCorrente; }
};

// "Detalhes Instrução": the complement, date and observation of the
// instructions being added.
class TF_Instrucao_Titulo_Detalhe : public TFilter {
    VCL_CLASS(TF_Instrucao_Titulo_Detalhe, TFilter)
public:
    explicit TF_Instrucao_Titulo_Detalhe(rtl::TComponent* AOwner);

    vcl::TDateTimePicker* Data = nullptr;  // the server's date, not editable
    vcl::TMaskEdit* Complemento = nullptr;
    vcl::TMemo* Observacao = nullptr;
    // The instruction whose complement kind the OK checks.
    std::string CodigoInstrucao;

    void FormShow(rtl::TObject* Sender);
    void B_OKClick(rtl::TObject* Sender);
};

namespace U_Instrucao_Titulo {
// The return's figures that preset the complement and check the closing.
struct TTotaisDevolucao {
    double Empresa = 0;
    double TotalGeral = 0, TotalDesconto = 0, TotalDesconto2 = 0, TotalValorIcmsSt = 0, DescontoSobrepreco = 0;
    std::string Composicao;  // of the agent's commission type; "O" over the table price
    int Agrupado = 0;        // 1: the order belongs to a grouped distribution
};
}  // namespace U_Instrucao_Titulo

class TF_Instrucao_Titulo : public TF_Single_Form {
    VCL_CLASS(TF_Instrucao_Titulo, TF_Single_Form)
public:
    explicit TF_Instrucao_Titulo(rtl::TComponent* AOwner);

    // Return mode: the wizard's titles, its transaction.
    bool devolucao = false;
    double IdDevolucao = 0;  // the return that recorded instructions are related to
    int TipoDevolucao = -1, ExtensaoDevolucao = -1;
    bool QuebraPesoDevolucao = false;
    double PedidoDevolucao = 0;
    U_Instrucao_Titulo::TTotaisDevolucao TotaisDevolucao;

    db::TQuery* Q_Titulo = nullptr;
    db::TDataSource* DS_Titulo = nullptr;
    db::TQuery* Q_Instrucao = nullptr;
    db::TDataSource* DS_Instrucao = nullptr;
    db::TUpdateSQL* Upd_Instrucao = nullptr;
    db::TQuery* Q_Empresa = nullptr;
    db::TQuery* Q_Parametro = nullptr;
    db::TQuery* Q_Titulo_Altera = nullptr;
    db::TQuery* Q_Atualiza_Titulo = nullptr;
    db::TQuery* Q_VerificaInstrucao = nullptr;  // return mode: the order's integral instructions

    vcl::TPanel* Panel1 = nullptr;
    vcl::TComboBox* cbEmpresa = nullptr;
    vcl::TEdit* Edit_Instrucao = nullptr;
    vcl::TSpeedButton* b_instrucao = nullptr;
    vcl::TLabel* Lb_Instrucao = nullptr;
    vcl::TEdit* Edit_Especie = nullptr;
    vcl::TSpeedButton* b_especie = nullptr;
    vcl::TLabel* Lb_Especie = nullptr;
    vcl::TPanel* pnlMultaJuros = nullptr;
    vcl::TLabel* Lb_Mora = nullptr;
    vcl::TLabel* Lb_Multa = nullptr;
    vcl::TPanel* pnlConta = nullptr;
    vcl::TEdit* Edit_EmpresaLocal = nullptr;
    vcl::TSpeedButton* b_empresa_local = nullptr;
    vcl::TLabel* Lb_EmpresaLocal = nullptr;
    vcl::TEdit* Edit_Conta = nullptr;
    vcl::TSpeedButton* b_conta = nullptr;
    vcl::TLabel* Lb_Conta = nullptr;
    vcl::TLabel* Lb_Banco = nullptr;
    vcl::TLabel* Lb_Agencia = nullptr;
    vcl::TComboBox* cbCampo = nullptr;     // the filter column
    vcl::TComboBox* cbOperador = nullptr;
    vcl::TEdit* Edit_Filtro = nullptr;
    vcl::TRadioButton* rbMaiusculas = nullptr;   // "&Maiúsculas"
    vcl::TRadioButton* rbMinusculas = nullptr;   // "Mi&núsculas"
    vcl::TRadioButton* rbIdentico = nullptr;     // "&Idêntico"
    vcl::TCheckBox* cbPeriodo = nullptr;         // "Período"
    vcl::TDateTimePicker* DataInicial = nullptr;
    vcl::TDateTimePicker* DataFinal = nullptr;
    vcl::TRadioButton* rbVencimento = nullptr;
    vcl::TRadioButton* rbEmissao = nullptr;
    vcl::TCheckBox* cbPastasFechadas = nullptr;  // "Todos os Títulos de Pastas Fechadas"
    vcl::TCheckBox* cbEspeciePasta = nullptr;    // "Espécie"
    vcl::TEdit* Edit_EspeciePasta = nullptr;
    vcl::TSpeedButton* b_especie_pasta = nullptr;
    vcl::TLabel* Lb_EspeciePasta = nullptr;
    vcl::TSpeedButton* b_pesquisar = nullptr;    // "&Pesquisar"
    vcl::TSpeedButton* b_pesquisar_incluir = nullptr;  // "Pesquisar e &Incluir"
    vcl::TSpeedButton* b_todos = nullptr;        // "Selecionar &Todos"
    vcl::TDBGrid* DBGrid1 = nullptr;             // titles
    vcl::TSpeedButton* b_adiciona = nullptr;     // "&Adiciona"
    vcl::TSpeedButton* b_remove = nullptr;       // "&Remove"
    vcl::TSpeedButton* b_confirmar = nullptr;    // "&Confirmar"
    vcl::TDBGrid* DBGrid2 = nullptr;             // pending instructions
    vcl::TLabel* Lb_Total = nullptr;

    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormDestroy(rtl::TObject* Sender);
    void Edit_InstrucaoExit(rtl::TObject* Sender);
    void b_instrucaoClick(rtl::TObject* Sender);
    void Edit_EspecieExit(rtl::TObject* Sender);
    void b_especieClick(rtl::TObject* Sender);
    void Edit_EmpresaLocalExit(rtl::TObject* Sender);
    void b_empresa_localClick(rtl::TObject* Sender);
    void Edit_ContaExit(rtl::TObject* Sender);
    void b_contaClick(rtl::TObject* Sender);
    void CampoKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void b_pesquisarClick(rtl::TObject* Sender);
    void b_todosClick(rtl::TObject* Sender);
    void cbPeriodoClick(rtl::TObject* Sender);
    void cbPastasFechadasClick(rtl::TObject* Sender);
    void cbEspeciePastaClick(rtl::TObject* Sender);
    void b_especie_pastaClick(rtl::TObject* Sender);
    void Edit_EspeciePastaExit(rtl::TObject* Sender);
    void b_pesquisar_incluirClick(rtl::TObject* Sender);
    // Orders the titles list by the clicked column.
    void DBGrid1TitleClick(vcl::TColumn* Column);
    void b_adicionaClick(rtl::TObject* Sender);
    void b_removeClick(rtl::TObject* Sender);
    void b_confirmarClick(rtl::TObject* Sender);

    // The comparison of the text filter: the operator's text with the bound
    // parameter :VALOR_FILTRO; `Valor` is what the parameter takes.
    static std::string Predicado(const std::string& Operador, const std::string& Digitado, std::string& Valor);
    void Montar_SQL_Titulo();
    void Atualiza_Dados();
    // Rounds to cents, half a cent up.
    static double Truncar(double Valor);
    // The account check of species-changing instructions.
    bool VerificaContaCorrente(bool PeloBotao);
    void AtualizaMultaJuros();

private:
    std::string sql_anterior_titulo;
    std::string sql_apos_pesquisa;
    std::string valor_filtro;
    double valor_total = 0;
    TContaCorrente* contaCorrenteSelecionada = nullptr;
    TF_Instrucao_Titulo_Detalhe* detalhe = nullptr;
    std::string CampoModificacao(const std::string& codigo);
    void AbreTitulos(const std::string& sql);
    // The search's base text and its filter lines.
    std::string TextoBase();
    std::string LinhaFiltro();
    void MostraTotal();
    // Fills the pending row from the current title.
    void PreencheLinha();
    void PresetDevolucao();
    void FormCloseQuery(rtl::TObject* Sender, bool& CanClose);
};

extern TF_Instrucao_Titulo* F_Instrucao_Titulo;

namespace U_Instrucao_Titulo {
// What the return wizard opens the screen with: the return screen's
// open-titles statement for the order, the instruction it presets, the
// return, and the return's kind (0-8), extent (0 "Parcial", 1 "Integral")
// and weight-loss flag.
struct TDevolucao {
    std::string SQLTitulos;
    double SequencialPedido = 0;
    rtl::Variant CodigoInstrucao;
    std::string DescricaoInstrucao;
    double IdDevolucao = 0;
    int Tipo = -1;
    int Extensao = -1;
    bool QuebraPeso = false;
    TTotaisDevolucao Totais;
};
// The standalone screen, shown modally and released.
void InstrucoesTitulos();
// Return mode, inside the caller's transaction.
void InstrucoesDevolucao(rtl::TComponent* Owner, const TDevolucao& Dados);
// The instruction column of KORVA_FIN.PARAMETROS a return presets on leaving
// the species, by kind, extent, weight loss and electronic collection; null
// when the kind presets none.
const char* ColunaInstrucaoDevolucao(int Tipo, int Extensao, bool QuebraPeso, bool Eletronica);
// The complement a return presets for a title of that value, abatement and
// open value.
std::string ComplementoDevolucao(const TTotaisDevolucao& Totais, int Tipo, int Extensao, double Valor,
                                 double Abatimento, double ValorAberto);
// A recorded complement as the number the slip reads in it; 0 when it
// holds none.
double ValorComplemento(const std::string& Texto);
// Why a numeric complement cannot be recorded, "" when it can: a text the
// slip could not read ("'12 reais' não é um valor numérico válido.", which
// would fail the slips of the whole batch) or a negative number ("Não são
// permitidos valores negativos!", which would raise the amount charged).
std::string RecusaComplementoNumerico(const std::string& Texto);
}  // namespace U_Instrucao_Titulo
