#pragma once
// The module's shared routines. Plain routines grouped by topic; the sources
// are split by topic too (U_KORVA_*.cpp).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/DateTime.h"
#include "rtl/StringList.h"
#include "rtl/Variant.h"

namespace rtl {
class TComponent;
}
namespace db {
class TDataSet;
class TParams;
class TQuery;
}  // namespace db
namespace vcl {
class TPicture;
class TControl;
class TWinControl;
class IGridExport;
class TDBEdit;
}  // namespace vcl

namespace U_KORVA {

// An access key of 44 digits shown in its groups, stored without the literals.
inline constexpr const char* kMascaraChaveAcesso = "99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_";

// ---- text and numbers -------------------------------------------------------
// Each line trimmed and followed by one blank, the whole trimmed.
std::string JuntaLinhas(std::string_view Texto);
// Texto without its line breaks, split at every character of Delimitador.
std::vector<std::string> SeparaTexto(std::string_view Texto, std::string_view Delimitador);
std::string LimpaCMC7(std::string_view Texto);
std::string LimpaNomeArquivo(std::string_view Texto);
// Both write the formatted number back into their argument; a text without
// digits raises rtl::EConvertError.
std::string FormataCNPJ(std::string& CNPJ);
std::string FormataCPF(std::string& CPF);
// "" outside 1 to 12.
std::string NomeMes(uint8_t Mes);
// Valor is taken as currency (four decimal places).
int64_t ArredondaInteiro(double Valor);

// ---- document keys ------------------------------------------------------------
// Problems of an NF-e/CT-e access key against the data typed for the
// document, one per line; empty when there are none.
std::string ValidaChaveAcesso(std::string_view Chave, int UF, std::string_view CNPJ, rtl::TDateTime DataEmissao,
                              int Modelo, int Serie, int Numero, std::string_view CNPJAlternativo);

// Asks the database function KORVA_MAT.CNPJ; false when it answers "N" or the
// text is the empty mask "99.999.999/9999-99" (asked in both cases).
bool ValidaCNPJ(std::string_view CNPJ);

// ---- reversible text scrambler ---------------------------------------------------
// Modo "E" scrambles Texto into hexadecimal digits, "D" gives it back; any
// other mode gives "".
std::string CriptografaTexto(std::string_view Modo, std::string_view Texto, std::string_view Chave);
// The scrambler's fixed key, read once from the setting FAT_CHAVE_CRIPTOGRAFIA
// (environment) with the shared default; every installation that reads the
// same scrambled values must use the same key. May be replaced at start-up.
std::string& ChaveCriptografia();

// ---- URL encoding -----------------------------------------------------------------
// For the query strings and forms sent to outside servers.
std::string CodificaURL(std::string_view Texto);

// ---- configuration and single-value lookups --------------------------------------
// Every routine runs one statement on a query of its own bound to "Data_Base"
// and frees it; nothing is cached or committed. Table, column, key-column and
// condition texts go into the statement unchanged: pass only names written in
// the program, never what a user typed (values travel as parameters).

// Column Campo of the single row of KORVA.CONFIG_KORVA; Null without a row.
rtl::Variant RetornaConfiguracao(std::string_view Campo);
// First column of the first row of Tabela whose CampoChave equals Valor
// (sent as text), with "AND (Condicao)" when Condicao is not empty; Null
// when no row.
rtl::Variant RetornaCampo(std::string_view Tabela, std::string_view Campo, std::string_view CampoChave,
                          std::string_view Condicao, const rtl::Variant& Valor);
// The columns of Campos of that row as input-output parameters named like
// the fields (their text; "" for null); nullptr when no row.
std::unique_ptr<db::TParams> RetornaCampos(std::string_view Tabela, std::string_view Campos,
                                           std::string_view CampoChave, std::string_view Condicao,
                                           const rtl::Variant& Valor);
// A new ownerless query on "data_base" holding SQL, opened, stored in Query
// and returned; the caller frees it.
db::TQuery* AbreQuery(db::TQuery*& Query, std::string_view SQL);
rtl::TDateTime RetornaDataServidor();
// The same clock in UTC, the zone the card acquirer's moments are kept in:
// SYSDATE read at the session's offset, on the connection named Banco.
rtl::TDateTime RetornaDataServidorUtc(std::string_view Banco = "Data_Base");
std::string RetornaUsuario();
int64_t RetornaCodigoUsuario();
// The session's current company, as an integer.
rtl::Variant RetornaEmpresa();
// Next value of the sequence; any failure becomes "Sequence <name> não existe!".
double RetornaSequencia(std::string_view NomeSequencia, std::string_view Banco = "Data_Base");
// Locks both invoice tables until the caller's transaction ends, so that no
// other connection draws an invoice number meanwhile.
void TravaNumeracaoNotas();
// The same for the freight bills (KORVA_PEC.FRETE_CTRC), whose numbers the
// edit screens of several workstations draw.
void TravaNumeracaoFretes();
// Whether the company's pre-printed forms are out of form control
// (CONFIG_KORVA.CONTROLA_FORMULARIO 0). A plant that never set it (null)
// has them controlled, as with any other value.
bool FormularioSemControle();
// The customer (CODIGO_CLIENTE, the lowest of several) of the entity whose
// code a lookup listed, among the rows of that lookup's `Origem` (its
// " FROM ... WHERE ..." over KORVA_FIN.CLIENTE C and KORVA_VEN.ENTIDADE E):
// lookups list entities, whose codes are not their customers'. Null when
// none.
rtl::Variant ClienteDaEntidade(std::string_view Origem, const rtl::Variant& CodigoEntidade);
// Legal name in upper case; "<Todas>" for 0 or less, "" for an unknown company.
std::string RetornaNomeEmpresa(double CodigoEmpresa);
std::string RetornaNomeInstalacao();
// "FRIG", "SOAP", "AGRI", "OUTR"...; "" for an unknown company.
std::string RetornaRamoAtividade(double Empresa);
// The current company's logo (a Windows bitmap); nullptr when there is none
// or it cannot be read.
std::unique_ptr<vcl::TPicture> RetornaLogotipo();
// The terminal-server client's name, else this computer's; upper case.
std::string RetornaNomeMaquina();
// Whether the session's user may perform Acao ("print") on the screen Form.
bool PermiteAcao(std::string_view Acao, std::string_view Form);
// Reopens the dataset and goes back to the record it was on.
void AtualizaQuery(db::TDataSet* Query, std::string_view CampoChave = {});
// Closes every open query the form owns.
void FechaQueries(rtl::TComponent* Form);
// Whether the record being edited or inserted really differs from what it was;
// with `Campos` given, only in those fields (the others being no data of the
// record's own, such as a grid's mark or a figure shown and never saved).
bool RegistroAlterado(db::TDataSet* Query, const std::vector<std::string>& Campos = {});
rtl::Variant IIf(const rtl::Variant& Condicao, const rtl::Variant& SeVerdadeiro, const rtl::Variant& SeFalso);
rtl::Variant Nvl(const rtl::Variant& Valor, const rtl::Variant& Padrao);

// ---- list periods ------------------------------------------------------------------------
// The first and last day of a list period ("Hoje", "Ontem", "Esta Semana",
// "Semana Passada", "Este Mês", "Mês Passado") for the day `hoje`; weeks
// start on Monday. False for any other text (a period the user types).
bool DatasPeriodo(const std::string& Periodo, rtl::TDateTime hoje, rtl::TDateTime& Inicio, rtl::TDateTime& Fim);

// ---- error texts -----------------------------------------------------------------------
// The database's user text for an error message; the message itself when
// there is none.
std::string MensagemErroPkg(std::string_view Mensagem);

// ---- key lists, tagged SQL blocks and text substitution --------------------------------
// Rows of KORVA.CLAUSULA_IN under one key; nothing is committed.
void LimpaClausulaIn(int Chave);
// Numbers go to NUMERO, dates to DATA, texts to CARACTER; any other value
// raises "Tipo de dado inválido!" before anything is written.
void InsereClausulaIn(int Chave, const rtl::Variant& Valor);
// Switches on (Ativa) or off every block of each tag in Marcas:
// "/*T(I)*/ ... /*T(F)*/" is live SQL, "/*T(R) ... T(R)*/" a comment whose
// colons are doubled.
void AtivaBlocoSQL(db::TQuery& Query, const std::vector<std::string>& Marcas, bool Ativa);
// Marcador replaced by Texto in every line of the query's SQL.
void SubstituiTextoSQL(db::TQuery& Query, std::string_view Marcador, std::string_view Texto);
// Every occurrence of Antigo replaced by Novo, left to right, never
// searching the inserted text again; an empty Antigo changes nothing.
std::string SubstituiTexto(std::string_view Texto, std::string_view Antigo, std::string_view Novo);
// Texto with every occurrence of Segredo (a password or token a peer may
// echo back) shown as "********"; an empty Segredo changes nothing.
std::string OcultaSegredo(std::string_view Texto, std::string_view Segredo);

// ---- audit log -------------------------------------------------------------------------
// Off until the first browse screen is created; nothing is logged before.
extern bool LogAuditoriaHabilitado;
// One entry of KORVA.LOG_KORVA when auditing is on (ATIVA_LOG_AUDITORIA = 0)
// and the user is not the schema owner. The entry commits whatever is
// pending on the connection; a failing insert is dropped silently.
void GravaLogAuditoria(const std::string& Log, std::string_view Acao, std::string_view Form);

// ---- user preferences of check-box groups -------------------------------------------
// The ticks of every check box inside GroupBox (at any depth), per database
// user and screen Form, as an INI text in KORVA.PREFERENCIA_USUARIO. Saving
// commits nothing; loading leaves a box without a saved state as it is.
void GravaPreferenciaUsuario(std::string_view Form, vcl::TWinControl* GroupBox);
void CarregaPreferenciaUsuario(std::string_view Form, vcl::TWinControl* GroupBox);

// ---- grid export and file helpers -----------------------------------------------------
// Asks for a file and exports the grid's rows there: ".xlsx" as an Excel
// workbook, ".xls" as an Excel 2003 XML spreadsheet; any other extension
// raises "Extensão de arquivo não suportada!".
void ExportaGridExcel(const vcl::IGridExport* Grid);
// The file chosen in the export dialog; "" when cancelled or not replaced.
std::string EscolheArquivoExportacao();
// Hand an existing file to the desktop's opener (xdg-open) or to the print
// spooler (lp) without waiting; false when the file does not exist or the
// program cannot be started.
bool AbreArquivo(std::string_view Arquivo);
// Hands a web address ("http://" or "https://") to the desktop's opener,
// the workstation's browser; false for any other text.
bool AbreEndereco(std::string_view Endereco);
bool ImprimeArquivo(std::string_view Arquivo);
// The pages of every PDF of Arquivos, in list order, in one file named
// NomeArquivo in this process's own temporary folder (rtl::PrivateTempDir:
// the shared one would let another user or a second merge take the fixed
// name); returns its path. A file that cannot be read raises its error and
// writes nothing.
std::string MesclaPDFs(const rtl::TStringList& Arquivos, std::string_view NomeArquivo);
// The body an http or https address answers, written whole to Arquivo
// (replacing it); an answer outside 2xx or another scheme raises and
// writes nothing.
void BaixaArquivoURL(std::string_view Url, std::string_view Arquivo);
// Whether the shared library can be loaded (it is unloaded at once).
bool DLLCarregavel(std::string_view NomeDLL);
// The temporary folder, with its trailing delimiter.
std::string DiretorioTemporario();
// The folder for data the module's installation shares (the desktop's data
// folder, XDG_DATA_HOME or ~/.local/share), with its trailing delimiter.
std::string PastaDadosComuns();
// Copies "PDFSplitMerge.DLL" and "pdfkit.dll" from the host executable's
// folder into the module's folder under PastaDadosComuns (never replacing a
// copy) and checks that the copied library loads; with Mensagem a library
// that loads is reported. Nothing is raised: failures are silent.
void RegistraPDFSplitMerge(bool Mensagem);

// ---- control enabling and edit locking ---------------------------------------------------
// Enables or disables (edits: read-only) every input control inside Container.
void HabilitaControles(vcl::TWinControl* Container, bool Habilita);
// Locks Container as HabilitaControles(Container, false) does and returns
// the controls it found open, so that DestravaControles opens exactly those
// again and whatever was locked before stays locked.
std::vector<vcl::TControl*> TravaControles(vcl::TWinControl* Container);
void DestravaControles(const std::vector<vcl::TControl*>& Controles);
// The same, but disabling stamps the controls it found enabled with Marca
// (their Tag) and enabling only re-enables controls stamped so.
void HabilitaControlesMarcados(vcl::TWinControl* Container, bool Habilita, int Marca);
// Modo 1 unlocks the edit controls and enables the buttons, 0 locks them.
void HabilitaEdicaoControles(vcl::TWinControl* Container, int Modo);
// Unlocks (non-zero) or locks one edit control, greying it when locked.
void HabilitaEdicaoControle(vcl::TControl* Controle, int Habilita);
void HabilitaEdicao(vcl::TControl* Controle, bool Habilita);
// Enables the ICMS deferral edit only when deferral applies; Diferimento -1
// reads it from the tax situation. A locked edit's field is set to 0.
void HabilitaDiferimento(std::string_view CodigoSituacao, vcl::TDBEdit* Edit, int Diferimento);
// Lays the tool bar's controls out left to right by their tags 0, 1, 2 ...
void OrdenaBotoesToolBar(vcl::TWinControl* ToolBar);
// Brings the control's tab sheets forward and focuses the chain down to it.
void FocaControle(vcl::TControl* Controle);

// ---- ICMS base and tax lookups of inbound items -----------------------------------------
// Where a non-zero base passed to CalculaBaseICMS comes from, for the
// tax-inclusive mode: kept from an earlier computation (already net of the
// tax), the tax-inclusive amount itself (just typed, or a document's), or
// typed by hand before (net, never taken for the item's inclusive amount).
constexpr double kBaseGuardada = 0, kBaseComImposto = 1, kBaseDigitada = 2;
// The item's ICMS base and value and its shares of the invoice's discount
// and expenses; flags are 0 or 1.
void CalculaBaseICMS(double& Aliquota, double& PercentualReducao, double& BaseICMS, double DescontosNota,
                     double ValorItem, double TotalNota, double DespesasNota, double FreteItem, double IPIItem,
                     double CodigoTipoTributacao, double AjustaRateio, double& DescontoRateio,
                     double& AcrescimoRateio, double& ValorICMS, double Recalcula, double CalculaValor,
                     double SequencialNotaEntrada, double SequencialItemEntrada, double DesconsideraDesconto,
                     double OutraSituacao, double PercentualDiferimento, double DescontoItem,
                     double ModalidadeBase, double ValorPauta, double ValorTotalItem,
                     double OrigemBase = kBaseGuardada);
// The IPI an item's ICMS base takes: its IPI value when its material puts
// it in the base (DESTACA_IPI_BASE_CALCULO_ICMS 1), none otherwise.
inline double IPINaBaseICMS(double DestacaIPIBaseICMS, double ValorIPI) {
    return DestacaIPIBaseICMS == 1 ? ValorIPI : 0;
}
// What an inbound item's own row and its invoice's entry category give
// CalculaBaseICMS beyond the amounts. The item screen and the detail's
// recomputation of the items both take them from here, so that the
// recomputation charges what the item screen charged.
struct ICMSItemEntrada {
    double OutraSituacao = 0;          // situation "090" on a transfer or special-regime category
    double PercentualDiferimento = 0;  // ICMS_DIFERIDO
    double DescontoItem = 0;           // VALOR_DESCONTO_ITEM, or PERCENTUAL_DESCONTO_ITEM of the gross value
    double ModalidadeBase = 0;         // MODALIDADE_ICMS (1: list price)
    double ValorPauta = 0;             // the converted quantity at the list unit price, to the cent
};
// Categoria: the category's row with NOTA_TRANSFERENCIA_ICMS and
// POSSUI_REGIME_ESPECIAL (an empty one is neither).
bool OutraSituacaoICMS(const db::TDataSet& Item, const db::TDataSet& Categoria);
ICMSItemEntrada DadosICMSItemEntrada(const db::TDataSet& Item, const db::TDataSet& Categoria);
// Puts the apportionment's rounding difference on the invoice's largest
// item, the item itself ranked by ValorTotalItem, its current VALOR_TOTAL.
void AjustaRateioNota(double& ValorDesconto, double& ValorAcrescimo, double ValorItem, double DescontosNota,
                      double DespesasNota, double SequencialItemEntrada, double SequencialNotaEntrada,
                      double ValorTotalItem);
// Tipos: quoted codes written in the program ("'DE','FE'"), inserted as is.
rtl::Variant RetornaOperacaoSTDIEF(std::string_view Tipos, double CodigoNatureza, double ValorImposto);
bool SituacaoTributariaMonofasica(std::string_view CodigoSituacaoTributaria);
int ProdutoTributacaoMonofasica(std::string_view Tipo, double SequencialProduto);
std::string RetornaUnidadeTributavel(double SequencialProduto);
void RetornaDadosCombustivelANP(double& AdRemICMS, double& IndiceMistura, std::string_view CodigoMaterial,
                                rtl::TDateTime DataEntrada);
// The same for a material code held as a number.
void RetornaDadosCombustivelANP(double& AdRemICMS, double& IndiceMistura, double CodigoMaterial,
                                rtl::TDateTime DataEntrada);

// ---- shared business checks ----------------------------------------------------------------
bool VerificaHomologacaoBoleto(std::string_view Conta, bool Avisar, double SequencialContaCorrente,
                               double IdEspecieCobranca);
bool VerificaHomologacaoBoletoTitulo(std::string_view Tipo, double SequencialTituloReceber);
bool VerificaHomologacaoBoletoNota(double SequencialNotaSaida);
bool VerificaCategoriaPedidoAtiva(double SequencialCategoriaPedido);
// Stops the calling action (silent abort) when the user may not manifest a CT-e.
void VerificaPermissaoManifestarCTe();
// The problems of tying the weighing to the loading list, one per line; ""
// when there are none.
void ValidaPesagemRomaneio(std::string& Mensagem, double IdPesagem, double SequencialRomaneio);
int EntidadeAtiva(double IdEntidade);
bool EntidadeConsultaSefaz(double IdEntidade);
// Processo: "ENTIDADE", "PEDIDO", "ROMANEIO", "EXPEDICAO", "FATSAIDA",
// "OCORIGINACAO" or "FATORIGINACAO"; company 0 is the session's.
bool ConsultaSefazProcesso(std::string_view Processo, double CodigoEmpresa, double IdEntidade);
bool IntegracaoRecursoHabilitado(std::string_view NomeApi, std::string_view NomeRecurso);
std::string RetornaRegiaoCliente(double CodigoCliente);
int LiberacaoVencimentoPagar(std::string_view NumeroTitulo, std::string_view UsuarioLiberado, double CodigoEmpresa,
                             double CodigoFornecedor, rtl::TDateTime DataVencimento);
std::string FormataNumeroTituloReceber(std::string_view NumeroTitulo, std::string_view Separador,
                                       std::string_view Formato, double CodigoEmpresa, double Parcela);

// ---- fiscal-document answer records ---------------------------------------------------------
// One document's answer from a tax service or the document-manager server;
// dates are kept as the answer wrote them.
struct TRetornoManager {
    double id_documento = 0;
    // The send failed before the server's answer was read (a refused
    // connection, a refusal of the module's own): nothing was sent.
    bool semResposta = false;
    std::string recibo;
    std::string protocolo;
    std::string chaveAcesso;
    std::string digitoChaveAcesso;
    std::string formaEmissao;
    std::string modeloDocumento;
    std::string codigoRetorno;
    std::string descricaoRetorno;
    std::string situacao;
    std::string descricaoSituacao;
    std::string eMailEnviado;
    std::string destinatariosEmail;
    std::string descricaoFormaEmissao;
    std::string dataCancelamento;
    std::string dataAutorizacao;
    std::string numero_documento;
    std::string serie_documento;
    std::string protocoloCancelamento;
    std::string xmlDestinatario;
    std::string dataEncerramento;
    std::string protocoloEncerramento;
    std::string retorno_completo;
    bool EPEC = false;
    rtl::TStringList XML;  // the document's XML, one line per entry
};
// The answers of all documents of one batch.
using TArrayRetornoSefaz = std::vector<TRetornoManager>;
// The answer to a batch receipt query (the tax service's tag names).
struct TRetornoRecibo {
    std::string nRec;
    std::string cStat;
    std::string xMotivo;
    std::string cUF;
    std::string dhRecbto;
    TArrayRetornoSefaz protNFe;
};

}  // namespace U_KORVA

// ---- the customer's replicated credit ----------------------------------------
namespace db {
class TStoredProc;
}
namespace U_KORVA {

// Refreshes the customer's replicated credit history through the stored
// procedure given (KORVA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE: P_CODIGO_CLIENTE,
// P_EMPRESA_LOCAL, out P_ATUALIZOU): at most three attempts, until it answers
// 1. Each attempt runs in a transaction of the procedure's database (started
// when none is active) that is committed afterwards, also after a failed
// call; a failed call is swallowed and followed by a pause of PausaMs. True
// when the history was refreshed.
bool AtualizaHistoricoCreditoCliente(db::TStoredProc& Proc, const rtl::Variant& Cliente, const rtl::Variant& Empresa,
                                     int PausaMs);

}  // namespace U_KORVA
