#pragma once
// What the auxiliary documents (DANFE, DANFCE, DACTE, DAMDFE) share: the
// authorised XML read through the XML layer, the values written as the
// published layouts print them, and the report drawn from the project's
// template file, exported whole to PDF or spooled to a printer.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "edoc/Components.h"
#include "xmldom/XMLIntf.h"

namespace rpt {
class TBand;
class TElement;
class TppReport;
struct TPage;
}  // namespace rpt

namespace edoc {

// ---- reading ------------------------------------------------------------------------------

// A read-only element of the document, or none: asking a missing element for
// its children or text gives empty answers, as the layouts make most groups
// optional.
class TNo {
public:
    TNo() = default;
    explicit TNo(xmldom::IXMLNodePtr n) : n_(std::move(n)) {}
    explicit operator bool() const { return bool(n_); }
    // The first child element of that local name; "a/b/c" walks down.
    TNo operator[](std::string_view caminho) const;
    // The text of the element at the path below this one.
    std::string operator()(std::string_view caminho) const { return (*this)[caminho].Texto(); }
    std::vector<TNo> Filhos(std::string_view nome) const;
    std::vector<TNo> Elementos() const;  // every child element
    std::string Texto() const;
    std::string Atributo(std::string_view nome) const;
    std::string Nome() const;

private:
    xmldom::IXMLNodePtr n_;
};

// One kind's authorised document: its wrapper, the document, the signed
// group and the protocol, and the emission forms that print without one.
struct TTipoAutorizado {
    const char* documento;    // "NF-e"
    const char* proc;         // "nfeProc"
    const char* raiz;         // "NFe"
    const char* inf;          // "infNFe"
    const char* prot;         // "protNFe"
    const char* prefixoId;    // "NFe"
    const char* campoChave;   // "chNFe"
    std::vector<std::string> contingencias;  // tpEmis values issued without the authoriser
};

struct TAutorizado {
    xmldom::IXMLDocumentPtr xml;  // keeps the nodes alive
    TNo documento;                // NFe, CTe, MDFe
    TNo inf;                      // infNFe, infCte, infMDFe
    TNo protocolo;                // infProt; empty in contingency
    std::string chave;
    bool contingencia = false;  // printed without a protocol
    // The contingency notice prints: without a protocol, or, for the forms
    // printed before the authorisation (FS, FS-DA, the MDF-e's
    // contingency), on a copy printed after it as on the first one. EPEC's
    // notice gives way to the protocol.
    bool avisoDeContingencia = false;
};

// The authorised document of the text: the wrapper with the document and a
// protocol of authorisation (cStat 100 or 150) of the same key, or the
// signed document alone when its emission form is a contingency one.
// EImpressao naming what is wrong otherwise; a document type is refused.
TAutorizado LerAutorizado(const std::string& texto, const TTipoAutorizado& tipo);

// ---- values as printed ------------------------------------------------------------------

namespace impresso {

// A decimal of the XML ("15000.5") with `casas` places, rounded half up,
// thousands by '.' and decimals by ',' ("15.000,50"); "" stays "".
std::string Valor(std::string_view decimal, int casas = 2);
// As Valor, "0,00" when the element is absent.
std::string ValorOuZero(std::string_view decimal, int casas = 2);
std::string Cnpj(std::string_view digitos);
std::string Cpf(std::string_view digitos);
// The CNPJ when there is one, else the CPF.
std::string CnpjCpf(const TNo& grupo);
std::string Cep(std::string_view digitos);
std::string Fone(std::string_view digitos);
// "2024-01-15T08:30:00-03:00" as "15/01/2024", "08:30:00", both; a date alone too.
std::string Data(std::string_view dataHora);
std::string Hora(std::string_view dataHora);
std::string DataHora(std::string_view dataHora);
// The key in groups of four digits.
std::string Chave(std::string_view chave);
// A document number as nine digits in groups of three ("000.000.123").
std::string Numero(std::string_view numero);
// A series as three digits.
std::string Serie(std::string_view serie);
// Parts joined by `sep`, empty ones left out.
std::string Juntar(const std::vector<std::string>& partes, std::string_view sep);
// The exact sum of XML decimals, with `casas` places ("1234.500").
std::string Somar(const std::vector<std::string>& decimais, int casas);
// Street, number and complement of an address group.
std::string Endereco(const TNo& ender);
// The contingency line of a document printed before its authorisation,
// or issued in a form that prints so ("DANFE em contingência - ...");
// `epec` says who received the EPEC; "" otherwise.
std::string MensagemContingencia(const TAutorizado& a, const char* documento, const char* epec);
// "nProt - dd/mm/yyyy hh:nn:ss" of the authorisation, or the contingency line.
std::string Protocolo(const TAutorizado& a, const char* documento, const char* epec);
// The name of an NF-e payment form (tPag "03": "Cartão de Crédito").
std::string FormaDePagamento(const std::string& tPag);
// The taxpayer's observation fields ("xCampo: xTexto; ...").
std::string Observacoes(const TNo& grupo, const char* nome = "obsCont");
// The NF-e's additional data as its DANFE prints them: the tax
// authority's after "Inf. Fisco: ", then the taxpayer's on the next line.
std::string InformacoesAdicionais(const std::string& infAdFisco, const std::string& infCpl);

}  // namespace impresso

// ---- the report ---------------------------------------------------------------------------

// Field name and value of one record of a pipeline.
using TRegistro = std::vector<std::pair<std::string, std::string>>;

// The folder's default template of a kind ("Danfe\retrato.rtm") when
// `informado` is empty, else `informado`; separators of either system are
// read as the folder separator.
std::string CaminhoModelo(const std::string& informado, const std::string& pasta, const char* padrao);

class TImpresso {
public:
    TImpresso();
    ~TImpresso();
    TImpresso(const TImpresso&) = delete;
    TImpresso& operator=(const TImpresso&) = delete;

    rpt::TppReport& Relatorio() { return *report_; }
    // A pipeline of records the template refers to by name; made before
    // the template is loaded. The fields are those of the first record.
    void Dados(const std::string& nome, const std::vector<TRegistro>& registros);
    // A field of a one-record pipeline, read and changed after loading.
    std::string Valor(const std::string& pipeline, const std::string& campo) const;
    void Definir(const std::string& pipeline, const std::string& campo, const std::string& valor);
    // Loads the template; EImpressao naming the file when it is missing or
    // is no report description.
    void Carregar(const std::string& arquivo);
    // The template's element or band of that name; EImpressao when absent.
    rpt::TElement& Elemento(const std::string& nome);
    rpt::TBand& Banda(const std::string& nome);
    bool Tem(const std::string& nome) const;
    // Appends "titulo (CONTINUAÇÃO): texto" on a line of its own to a field
    // that prints in a growing box.
    void Continuar(const std::string& pipeline, const std::string& campo, const std::string& titulo,
                   const std::string& texto);
    // The field becomes the items joined by `separador`, as many as the
    // named memo of fixed height holds; its last place then reads "… +n",
    // and the n items left out go on in the field `continuacao` under the
    // box's `titulo`, so that none is lost. A template without that memo
    // prints the field as it stands.
    void Listar(const std::string& memo, const std::string& pipeline, const std::string& campo,
                const std::vector<std::string>& itens, const std::string& separador, const std::string& continuacao,
                const std::string& titulo);
    // The picture of the elements named "Logotipo..." from the file; none
    // for an empty name. EImpressao when the file is missing.
    void Logotipo(const std::string& arquivo);
    // A large grey text across every page, first line large and the others
    // smaller, below everything the page prints and clear of it where the
    // page leaves room (PosicaoDaMarca).
    void MarcaDagua(const std::string& texto);
    // The homologation mark when the document was issued there (tpAmb 2).
    void Homologacao(const TAutorizado& a);
    // The bands shown from the second page on, and those only on the first.
    void PaginasSeguintes(const std::vector<std::string>& seguintes, const std::vector<std::string>& primeira = {});
    // Pages as long as what they print (a receipt roll), not the paper's.
    void AjustarAltura() { ajustar_ = true; }
    const std::vector<rpt::TPage>& Paginas();
    // The PDF whole or not at all: written beside the target and moved over it.
    void ExportarPdf(const std::string& arquivo);
    // The pages to the printer (empty: the system's default).
    void Imprimir(const std::string& impressora);

private:
    std::unique_ptr<rtl::TComponent> dono_;
    rpt::TppReport* report_;
    std::string marca_;
    bool ajustar_ = false;
    std::vector<rpt::TPage> paginas_;
    bool gerado_ = false;
};

// The top of a watermark block `altura` high on the page: across its middle
// when nothing prints there, else centred in the tallest stretch between the
// margins that nothing prints across (the middle when none holds it).
double PosicaoDaMarca(const rpt::TPage& p, double altura, double margemTopo, double margemBase);

// Checks the export format (1: PDF) and the target file name.
void VerificarExportacao(int formato, const std::string& arquivo);

}  // namespace edoc
