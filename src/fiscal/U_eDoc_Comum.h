#pragma once
// What the two manager screens share: the progress log, the manager's error
// answers, the grid queries both screens show, the selection marks and the
// contingency indicator.
#include <string>

#include "foundation/FoneNFe.h"
#include "foundation/SqlAte60.h"
#include "foundation/SqlNumeroEndereco.h"
#include "foundation/U_Progresso.h"
#include "vcl/Graphics.h"

namespace rtl {
class TStringList;
}
namespace db {
class TDataSet;
class TQuery;
}  // namespace db
namespace net {
class TIdHTTP;
}
namespace vcl {
class TRichEdit;
class TcxGridDBTableView;
class TLabel;
class TPanel;
}  // namespace vcl

// The emission mode chosen on a manager screen.
struct TFormaEmissao {
    short codigo = 1;
    std::string descricao;
    std::string MotivoContingencia;
};

namespace U_eDoc_Comum {

// The log's colours: steps, successes and failures.
constexpr vcl::TColor kCorPasso = 0;
constexpr vcl::TColor kCorSucesso = 32768;
constexpr vcl::TColor kCorFalha = 255;

// Whether the installation's country code (CODIGO_PAIS_EMPRESA) is 5860; a
// null code is not.
bool PaisEmpresa5860();

// A refusal: the warning shown, then the action aborted silently.
[[noreturn]] void Recusa(const std::string& texto);

// One line of the progress log, bold unless black, shown at once; with the
// country code 5860 a non-empty line is also shown as a warning.
void ExibeLog(vcl::TRichEdit* log, const std::string& texto, vcl::TColor cor);

// An answer holding "EXCEPTION" (in any case) raises the error name after the
// first delimiter, a blank and the rest after the next one.
void ValidaException(const std::string& retorno, const std::string& delimitador);
bool ValidaExceptionSemRetornarExcecao(const std::string& retorno);
// A document's text, stored or served for an XML fetch: the server's error
// answer is a plain text holding "EXCEPTION"; an XML document is the
// document, whatever its own texts say (a customer "Exceptional Carnes", a
// remark).
bool RespostaDeErroAoDocumento(const std::string& texto);
// Raises that error answer as ValidaException does; a document passes.
void ValidaExceptionDocumento(const std::string& texto, const std::string& delimitador);

// The SQL of the grid and parameter queries both screens read.
void SqlNFe(db::TQuery& q);
void SqlRomaneio(db::TQuery& q);
void SqlOrdemCompra(db::TQuery& q);
void SqlNotasDestinadas(db::TQuery& q);
void SqlParametros(db::TQuery& q);
void SqlParametrosVendas(db::TQuery& q);
void SqlNFeSelecionada(db::TQuery& q);
// The invoice (":id_nota_fiscal") and the CT-e (":id_cte") a cancellation
// reads: situation, key, justification, cancellation date (now when none),
// the issuer's tax number and time zone; the CT-e's issuer from the copy on
// the CT-e or, `pelaEntidadeEmitente`, from its emitter entity.
void SqlCancelamento(db::TQuery& q);
void SqlCancelamentoCTe(db::TQuery& q, bool pelaEntidadeEmitente = false);
// The billing addresses (kind 'FA') of a manifest's parties (":ID_MDFE"):
// the recipients of its documents and its issuer, one row per address; with
// `comEnvio`, the sending settings of the company (":CODIGO_EMPRESA").
void SqlMDFeEmail(db::TQuery& q, bool comEnvio);

// The billing-date check of one invoice against the control table; an error
// dialog and a silent abort when it does not pass.
void validarDataFaturamento(const std::string& dataFaturamento, const std::string& dataSaida, double codigoEmpresa);

// Closes the query on every path out of the scope.
struct FechaAoSair {
    db::TQuery& q;
    ~FechaAoSair();
};

// Reopens the query for the company (parameter codigo_empresa, any case).
void ReabreParaEmpresa(db::TQuery& q, double codigoEmpresa);

// The SQL of a plate as the NF-e and MDF-e plate type takes it: upper case,
// without the registry's "-" nor the blanks and dots a typing mask keeps.
#define SQL_PLACA_DO_LEIAUTE(coluna) "UPPER(REPLACE(REPLACE(REPLACE(" coluna ", '-', ''), ' ', ''), '.', ''))"

// The SQL of whether the digits `g` sit under a prefix GS1 gives out for
// trade items: none is a code of zeros, nor one GS1 keeps for restricted
// circulation (a shop's own codes and the scale labels of weighed goods:
// GTIN-8 under 0 or 2, GTIN-12 under 2 or 4, GTIN-13 under 2, 02 or 04) or
// for coupons (GTIN-13 under 981 to 984 or 99). A GTIN-14 under 0 is its
// GTIN-13 written in 14 digits. The tax service refuses those as a GTIN
// (882, 884), however sound their check digit.
#define SQL_PREFIXO_DE_ITEM(g)                                                                                    \
    "(LTRIM(" g ", '0') IS NOT NULL AND NOT ("                                                                  \
    "(LENGTH(" g ") = 8 AND SUBSTR(" g ", 1, 1) IN ('0', '2'))"                                                 \
    " OR (LENGTH(" g ") = 12 AND SUBSTR(" g ", 1, 1) IN ('2', '4'))"                                           \
    " OR ((LENGTH(" g ") = 13 OR (LENGTH(" g ") = 14 AND SUBSTR(" g ", 1, 1) = '0'))"                          \
    " AND (SUBSTR(" g ", LENGTH(" g ") - 12, 1) = '2' OR SUBSTR(" g ", LENGTH(" g ") - 12, 2) IN ('02', '04', '99')" \
    " OR SUBSTR(" g ", LENGTH(" g ") - 12, 3) BETWEEN '981' AND '984'))))"

// The SQL of a bar code as a GTIN: trimmed when its check digit holds
// (KORVA.VALIDA_GTIN) under a trade item's prefix, else null. The tax
// service refuses a note whose GTIN has a wrong digit or such a prefix.
#define SQL_GTIN_VALIDO(coluna)                                                                     \
    "CASE WHEN KORVA.VALIDA_GTIN(TRIM(" coluna ")) = 1 AND " SQL_PREFIXO_DE_ITEM("TRIM(" coluna ")") \
    " THEN TRIM(" coluna ") END"

// The SQL of the technical responsible's CSRT id with the digits its layout
// takes (two in the NF-e, three in the CT-e and MDF-e): one stored id serves
// every document.
inline std::string SqlIdCsrt(int digitos) {
    return "LPAD(NVL(LTRIM(TRIM(P.ID_CSRT_RESP_TECNICO), '0'), '0'), " + std::to_string(digitos) + ", '0')";
}

// The SQL of a phone as the layouts take it: its digits (`digitos`, an SQL
// of the digits alone) only when they are `minimo` to `maximo` long (6 to 14
// in the NF-e and CT-e, 7 to 12 in the MDF-e), else none. The phone is
// optional there, and one of other length gets the whole document refused
// by the schema.
inline std::string SqlFoneDoLeiaute(const std::string& digitos, int minimo = foundation::kFoneMinimoNFe,
                                    int maximo = foundation::kFoneMaximoNFe) {
    return "CASE WHEN LENGTH(" + digitos + ") BETWEEN " + std::to_string(minimo) + " AND " + std::to_string(maximo) +
           " THEN " + digitos + " END";
}

// Trip monitoring of loading lists: a transhipment load (TRANSBORDO_CARGA = 1)
// travels on its master list's trip, on its own while it names no master.
// The master's trip is sent only once, so its counts take in the notes of its
// transhipment loads: sent while one of theirs is pending, that note would
// stay out of the trip for good; cancelled while one of theirs is approved,
// that note would lose its trip.
// The lists standing for the loads the SELECT `cargas` gives (one column of
// SEQUENCIAL_ROMANEIO), as a SELECT of SEQUENCIAL_ROMANEIO.
std::string SqlRomaneiosMonitorados(const std::string& cargas);
// The columns POSSUI_ROMANEIO_TRANSBORDO, POSSUI_NOTA_PENDENTES (a null
// situation read as G) and POSSUI_NOTA_APROVADAS of the list `romaneio` (an
// alias of KORVA_VEN.ROMANEIO), comma-separated.
std::string SqlContagensMonitoramento(const std::string& romaneio);

// The first 100 characters of the description of a situation letter
// (KORVA_NFE.DESCRICAO_SITUACAO).
std::string DescricaoSituacaoNFe(const std::string& situacao);

// The document-manager server of the company's open parameters: its address
// ("http://host:port") returned, and the client's login cookie set with the
// tax number `cnpj`.
std::string ConfiguraClienteManager(net::TIdHTTP& http, db::TQuery& parametros, const std::string& cnpj);

// The "nome=valor" lines posted as an URL-encoded form: each value encoded
// (CodificaURL), so "&", "+", "%" and accents reach the server as typed.
// Returns the answer's text.
std::string PostaFormulario(net::TIdHTTP& http, const std::string& url, const rtl::TStringList& linhas);

// The selection marks (SEL) over the grid's rows: foundation's, shared with
// the cargo-system screen.
using U_Progresso::TMarca;
using U_Progresso::MarcaSelecao;

// Delete(s, 1, Pos(c, s)): the text through the first c; nothing without one.
void ApagaAte(std::string& s, char c);

// The cached entry row posted, applied and committed in one transaction
// (rolled back on failure), its updates then committed.
void GravaEntradaCacheada(db::TQuery& q);

// The markers that open and close one TX2 group.
struct TGrupoTX2 {
    const char* abre;
    const char* fecha;
};

// The TX2 field lines of the dataset's current row: every column but the
// last (the key), null ones skipped, each value made one trimmed line.
void adicionarCamposTX2(rtl::TStringList& lista, db::TDataSet& consulta);

// An NF-e or NFC-e item row (nItem_H02, vICMSDeson_N28a, motDesICMS_N28):
// raises the text naming the item when it carries a relieved ICMS without
// its reason, which no ICMS group of the layout takes.
void exigeMotivoDesoneracao(db::TDataSet& item);

// The pending EPEC documents of the company: with the mode Normal (codigo 1)
// and the EPEC watch on, the count of its NF-e with a key of model 55 in
// situation P and emission form 4 goes into the label and the panel shows
// exactly when it is above 0. Closed, the parameters are opened for
// `codigoEmpresa`.
void TrataIndicadoresContingencia(int codigoModo, db::TQuery& parametros, double codigoEmpresa, vcl::TLabel* rotulo,
                                  vcl::TPanel* alerta);

}  // namespace U_eDoc_Comum

// The replication-mode bracket of an update, opening a PL/SQL block: the
// update is committed before the mode goes off, and the disable call runs
// also before an error is raised again.
#define U_EDOC_REPLICACAO(atualizacao)                                                                       \
    "BEGIN", "  BEGIN", "    korva.pkg_rpl.enable_replication_mode;", atualizacao, "    COMMIT;",            \
        "    korva.pkg_rpl.disable_replication_mode;", "  EXCEPTION", "    WHEN OTHERS THEN",                 \
        "      korva.pkg_rpl.disable_replication_mode;", "      RAISE;", "  END;"
