#pragma once
// The NF-e text file of the older pipe-separated tax layout: one record per
// line (group id, then each field followed by "|", then a carriage return),
// one batch file per run and one stored copy per note.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/DateTime.h"
#include "rtl/Variant.h"

namespace U_NFe {

// A source row: column name -> value as text, exactly as it is written. A
// column the row does not hold is written as one blank, as the sources do
// for every missing optional value.
using TCampos = std::map<std::string, std::string, std::less<>>;

// One note as the generator gathered it.
struct TNFeNota {
    TCampos Nota;                      // the note row (A to G, W to Z)
    bool ComReferencias = false;       // kinds that carry referenced documents
    std::vector<TCampos> Referencias;  // refNFe, or the paper note's cUF, AAMM, CNPJ, mod, serie, nNF
    bool ComEntrega = false;           // G: billing invoice whose order names a delivery place
    std::vector<TCampos> Itens;        // in the order of the item query
    bool ComLacre = false;             // X33: billing invoices
    bool ComFatura = false;            // Y, Y02, Y07: billing and manual invoices
    std::vector<TCampos> Titulos;      // Y07, in the order of the title query
};

// The records of one note, folded to plain characters. An ICMS, PIS or
// COFINS situation the layout has no record for is refused (rtl::Exception)
// before anything is written, as a half-written record would run into the
// next one.
std::string MontaNota(const TNFeNota& Nota);

// "NOTA FISCAL|<quantidade>|" and its carriage return.
std::string Cabecalho(int Quantidade);
// The stored copy of one note's text.
std::string CopiaArmazenada(std::string_view TextoNota);
// The batch file's content: the header, then the notes in their order.
std::string MontaLote(const std::vector<std::string>& TextosNotas);

// Outbound kinds ("F", "A", "DE") keep their copies by outbound note, the
// others by inbound note.
bool TipoSaida(std::string_view Tipo);

// Stores the note's copy (CopiaArmazenada of TextoNota) for the kind: the
// note's row is updated when it has one, else inserted, stamped with the
// database time and user, in one block of its own.
void GravaCopiaArmazenada(std::string_view Tipo, double Nota, std::string_view TextoNota);

// The invoice number of a note: in homologation (Ambiente 2) a billing
// invoice ("F") takes NumeroInicial when it is above -1, and NumeroInicial
// moves on to the next note; otherwise the note keeps its own number.
double NumeroDaNota(std::string_view Tipo, double& NumeroInicial, int Ambiente, double NumeroProprio);

// "NFe_<menor>-<maior>_<usuario>_<DDMMYYYYHHMMSS><romaneio>.txt", the
// characters a file name cannot hold removed from the user and the loading
// list part ("(Romaneio_77)" for billing invoices, else empty).
std::string NomeArquivoLote(double Menor, double Maior, std::string_view Usuario, rtl::TDateTime Data,
                            std::string_view ParteRomaneio);

// Writes the batch (MontaLote) anew as Pasta\Nome in the ANSI code page; a
// write that fails leaves what was there under that name.
void GravaArquivoLote(std::string_view Pasta, std::string_view Nome, const std::vector<std::string>& TextosNotas);

// A requested note as the list of notes without text names it.
struct TNotaEncontrada {
    std::string Chave;         // the note key as decimal text
    std::string Nota;          // 9 digits with leading zeros
    std::string Serie;         // left-padded with "0" to 3
    std::string Destinatario;  // code " - " name, cut to 40
};
// The note of the kind under its key with its recipient, the first by series
// and number; none when the key names no such note.
std::optional<TNotaEncontrada> BuscaNotaParaRelatorio(std::string_view Tipo, double Chave);

// The notes without text, one row each: key, "Nota: ", "Série: " and
// "Destinatário: " texts.
using TMnota = std::vector<std::array<std::string, 4>>;
// The found notes whose keys are not among the notes built, in their order.
TMnota NotasSemTexto(const std::vector<TNotaEncontrada>& Encontradas, const std::vector<double>& Geradas);

// A company's NF-e settings.
struct TConfiguracaoNFe {
    std::string Pasta;       // folder of the batch file
    int Ambiente = 0;        // 1 production, 2 homologation
    std::string Ip, Porta;   // the web emitter, trimmed
    int TipoEmissor = 0;     // 1 web emitter, 2 text file, other: nothing built
    bool Conferencia = false;
};
// The company of the requested notes of the kind (key list 1): the one of
// the lowest key when they belong to several; the session's when none is
// found. The notes are numbered and filed by their own company's settings,
// which the workspace may hold while the session stands on another.
rtl::Variant EmpresaDasNotas(std::string_view Tipo);
// The company's settings; all empty when it has no parameters.
TConfiguracaoNFe LeConfiguracao(const rtl::Variant& Empresa);

// The extra text cut to the most the Z record takes.
constexpr std::size_t kMaxTextoExtra = 4344;
std::string CortaTextoExtra(std::string_view Texto);
// The most the complementary information takes, the note's own parts and
// the extra text together.
constexpr std::size_t kMaxInfCpl = 5000;

// The introduction of the referenced documents' texts for the kind, by the
// first reference's TIPO ("D" return, "C" complement); empty for kinds
// without one.
std::string PrefixoReferencias(std::string_view Tipo, std::string_view PrimeiroTipo);
// The extra text with the references' prefix: both trimmed, joined by one
// blank, trimmed and cut.
std::string TextoComReferencias(std::string_view TextoExtra, std::string_view Prefixo);

// The bill of a note: NFAT, VOrig, VDesc, VLiq (added to Nota.Nota) and one
// Y07 row per receivable title of the note or of its order (titles linked
// to another note and those of meat-trader commissions stay off), the
// values in reais of the issue date.
void TitulosDaNota(double Nota, double NumeroFatura, TNFeNota& NF);

// The notes of one run as they are built: each note's copy is stored as it
// is added; the file follows once all are in.
class TLoteNFe {
public:
    explicit TLoteNFe(std::string Tipo) : tipo_(std::move(Tipo)) {}
    // Stores the note's copy and appends its text (folded, from MontaNota);
    // a billing invoice names the batch after its loading list.
    void Adiciona(double Nota, double NumeroFatura, double Romaneio, const std::string& TextoNota);
    int Quantidade() const { return static_cast<int>(textos_.size()); }
    const std::vector<double>& Geradas() const { return geradas_; }
    // Writes the batch file into Pasta and gives its name.
    std::string Grava(std::string_view Pasta, std::string_view Usuario, rtl::TDateTime Data) const;

private:
    std::string tipo_;
    std::vector<std::string> textos_;
    std::vector<double> geradas_;
    double menor_ = 999999999, maior_ = 0;
    std::string parteRomaneio_;
};

}  // namespace U_NFe

// ---- the generator's form ---------------------------------------------------------------
#include "vcl/Forms.h"

namespace db {
class TQuery;
class TDataSource;
}
namespace vcl {
class TLabel;
class TProgressBar;
}
namespace rpt {
class TppReport;
class TppBDEPipeline;
class TMemoElement;
class TImageElement;
}

// The note keys of one call, in entries 1 to count (index 0 unused).
using TNronf = std::array<int, 201>;

// " Nota Fiscal Eletrônica": turns a batch of stored notes into NF-e text
// (or, for the web emitter, lists their fiscal documents for conference).
class TF_NFe : public vcl::TForm {
    VCL_CLASS(TF_NFe, vcl::TForm)
public:
    explicit TF_NFe(rtl::TComponent* AOwner);

    // The kinds' queries; their texts go into Q_NF, Q_NFItem and
    // Q_NF_Referenciadas before use.
    db::TQuery* Q_NF_Faturamento = nullptr;
    db::TQuery* Q_NFItem_Faturamento = nullptr;
    db::TQuery* Q_NF_EntradaSuprimento = nullptr;
    db::TQuery* Q_NFItem_EntradaSuprimento = nullptr;
    db::TQuery* Q_NF_Avulsa = nullptr;
    db::TQuery* Q_NFItem_Avulsa = nullptr;
    db::TQuery* Q_NF_ReferenciadasAvulsa = nullptr;
    db::TQuery* Q_NF_Cooperados = nullptr;
    db::TQuery* Q_NFItem_Cooperados = nullptr;
    db::TQuery* Q_NF_DevolucaoSaida = nullptr;
    db::TQuery* Q_NFItem_DevolucaoSaida = nullptr;
    db::TQuery* Q_NF_ReferenciadasDevSaida = nullptr;
    db::TQuery* Q_NF_DevolucaoEntrada = nullptr;
    db::TQuery* Q_NFItem_DevolucaoEntrada = nullptr;
    db::TQuery* Q_NF_ReferenciadasDevEntrada = nullptr;
    db::TQuery* Q_NF = nullptr;
    db::TQuery* Q_NFItem = nullptr;
    db::TQuery* Q_NF_Referenciadas = nullptr;
    db::TQuery* Q_Relatorio = nullptr;
    db::TQuery* Q_RelatorioItens = nullptr;
    db::TQuery* Q_RelatorioFatura = nullptr;
    db::TDataSource* DS_Relatorio = nullptr;
    rpt::TppBDEPipeline* ppDB_Relatorio = nullptr;
    vcl::TLabel* lblBuscandoNFs = nullptr;
    vcl::TLabel* lblMontandoNFe = nullptr;
    vcl::TLabel* lblGravandoNFe = nullptr;
    vcl::TProgressBar* GaugeProgressao = nullptr;
    rpt::TppReport* Relatorio = nullptr;

    // nronf[1..count] note keys of kind tpnf; nfini the first homologation
    // number of billing invoices (-1 none); funcaoEmissor 1 interactive.
    // Closes the form before it returns.
    void gerarNFe(const TNronf& nronf, int count, const std::string& tpnf, double nfini, int funcaoEmissor);

    // After a call: the notes whose text was built, in their order.
    const std::vector<double>& NotasGeradas() const { return geradas_; }
    // The homologation number the next note would take (nfini moved on by
    // the notes numbered).
    double NumeroSeguinte() const { return nfini_; }

private:
    void CriaRelatorio();
    void RelatorioDetalheBeforePrint(rtl::TObject* Sender);
    std::vector<double> geradas_;
    double nfini_ = -1;
    rpt::TImageElement* logotipo_ = nullptr;
    std::vector<rpt::TMemoElement*> memosItens_, memosFatura_;
    rpt::TMemoElement* memoAdicionais_ = nullptr;
};

extern TF_NFe* F_NFe;
