#pragma once
// TRDprint: text-mode printing on a line and column grid (dot-matrix
// printers, pre-printed forms). Abrir opens a job, Setup asks for the
// printer, the Imp family writes, Novapagina starts a page and Fechar
// prints the job as ESC/P or shows it in the preview window.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "rdprint/Job.h"
#include "vcl/Classes.h"
#include "vcl/Graphics.h"

namespace rdprint {

enum TBotaoImprimir { Ativo, Inativo, Invisivel };
using TBotaoSetup = TBotaoImprimir;
// Personalizado sends the codes of ModeloPersonalizado.
enum TModeloImpressora { Epson, Generico, Personalizado };

struct TOpcoesPreview {
    bool Preview = false;
    TBotaoImprimir BotaoImprimir = Ativo;
    // The preview's set-up button: the printer dialog before printing from it.
    TBotaoSetup BotaoSetup = Ativo;
    std::string Titulo = "Visualização";
};

class TRDprint : public vcl::TComponent {
    VCL_CLASS(TRDprint, vcl::TComponent)
public:
    explicit TRDprint(vcl::TComponent* AOwner);

    // Page set-up, read when a job opens. Changed while a job is open, the
    // four apply to that whole job, every page (a form that sets its own
    // page after the caller opened the job); each text keeps the line
    // spacing it was written under.
    int TamanhoQteLinhas = 66;
    int TamanhoQteColunas = 80;
    TLinha TamanhoQteLPP = Seis;
    TSize FonteTamanhoPadrao = S10cpp;
    bool UsaGerenciadorImpr = false;
    // Where Fechar prints: a device or file path ("/dev/usb/lp0"), "LPTn"
    // (the n-th parallel port), or else the name of a raw print queue,
    // printed through lp.
    std::string PortaComunicacao = "LPT1";
    TModeloImpressora Impressora = Epson;
    TModeloPersonalizado ModeloPersonalizado;
    TAcentuacao Acentuacao = Normal;
    // The report's name in the preview window; the set-up dialog's caption.
    std::string TitulodoRelatorio;
    std::string CaptionSetup = "Configuração da Impressora";
    TOpcoesPreview OpcoesPreview;
    int Copias = 1;
    // Several copies of a job of several pages: whole sets one after the
    // other (1,2,1,2), or else each page its copies in a row (1,1,2,2).
    bool Intercalar = true;
    // Printers offered by the set-up dialog besides the port.
    std::vector<std::string> Impressoras;

    vcl::TNotifyEvent OnCancel;

    // Opens a job with one empty page; false (and an error box) when one is
    // already open.
    bool Abrir();
    // The set-up dialog (TRDprintSetup, modal). OK sets the port, model,
    // copies, collation, page range and preview option; cancel drops the
    // job and fires OnCancel.
    bool Setup();
    void Imp(int Linha, int Coluna, const std::string& texto, vcl::TColor Cor = vcl::clNone);
    void ImpF(int Linha, int Coluna, const std::string& texto, TFonte Fonte, vcl::TColor Cor = vcl::clNone);
    void ImpD(int Linha, int Coluna, const std::string& texto, TFonte Fonte, vcl::TColor Cor = vcl::clNone);
    void ImpC(int Linha, int Coluna, const std::string& texto, TFonte Fonte, vcl::TColor Cor = vcl::clNone);
    // Valor formatted by the FormatFloat mask, ending at the column.
    void ImpVal(int Linha, int Coluna, const std::string& mascara, double Valor, TFonte Fonte,
                vcl::TColor Cor = vcl::clNone);
    void Novapagina();
    // Drops the open job unprinted (a run that failed half-way); the next
    // Abrir opens a fresh one. Nothing happens without an open job.
    void Descarta();
    // Marks what the open job holds so far as finished (a note placed and
    // recorded): DescartaAposMarca keeps it. Abrir starts without a mark.
    void MarcaConcluido();
    // Drops what was placed after the last mark, the pages started after it
    // too, and leaves the job open on what it kept; without a mark the job
    // is dropped as Descarta does. A run that failed half-way can then
    // print the notes it finished and not the one it was on.
    void DescartaAposMarca();
    // Ends the job: the preview when OpcoesPreview.Preview, else printing.
    // A job nothing was written to closes with no pages: no blank sheet is
    // fed. Nothing after a cancelled set-up (false).
    bool Fechar();

    bool Aberto() const { return job_.has_value(); }
    int PaginaAtual() const { return job_ ? int(job_->Paginas.size()) : 0; }
    // The open job, else the last one closed (for the preview and tests).
    const TJob* Job() const;
    // Sends the job (or its pages from..to) to the port or queue, Copias
    // times in the order Intercalar says, in the codes of the model
    // Impressora names now; a job without pages sends nothing.
    void Imprimir(const TJob& job, int fromPage = 0, int toPage = 0) const;
    // The printer dialog alone: OK sets port, model, copies, collation,
    // page range and preview.
    bool EscolheImpressora();
    int PaginaInicial() const { return fromPage_; }
    int PaginaFinal() const { return toPage_; }

private:
    void Escreve(int linha, int coluna, const std::string& texto, TFonte fonte);
    // The page set-up and the model as they stand now, into the open job.
    void Sincroniza() const;
    std::optional<TModeloPersonalizado> Codigos() const;
    mutable std::optional<TJob> job_;
    // The job's pages at the last mark, and the texts of its last page then.
    struct Marca {
        size_t Paginas = 0;
        size_t Textos = 0;
    };
    std::optional<Marca> marca_;
    std::optional<TJob> ultimo_;
    int fromPage_ = 0, toPage_ = 0;
};

// Writes bytes to a port path ("PRN", "LPTn", "COMn" or a device or file
// path) or through `lp -d queue -o raw` (no shell).
void EnviaParaPorta(const std::string& porta, const std::string& bytes, int copias);

}  // namespace rdprint
