#pragma once
// The set-up dialog and the preview window of TRDprint.
#include <functional>

#include "rdprint/Job.h"
#include "vcl/Forms.h"

namespace vcl {
class TComboBox;
class TEdit;
class TCheckBox;
class TButton;
class TLabel;
class TPanel;
class TScrollBox;
class TPaintBox;
}  // namespace vcl

namespace rdprint {

class TRDprint;

class TRDprintSetup : public vcl::TForm {
    VCL_CLASS(TRDprintSetup, vcl::TForm)
public:
    explicit TRDprintSetup(vcl::TComponent* AOwner);
    vcl::TComboBox* cbImpressora;   // text: port or queue
    vcl::TComboBox* cbModelo;       // items in TModeloImpressora order
    vcl::TEdit* edCopias;
    vcl::TCheckBox* ckIntercalar;   // copies as whole sets (1,2,1,2) or page by page (1,1,2,2)
    vcl::TEdit* edPaginaInicial;    // empty: from the first page
    vcl::TEdit* edPaginaFinal;      // empty: to the last page
    vcl::TCheckBox* ckPreview;
    vcl::TLabel* lbImpressora;
    vcl::TLabel* lbModelo;
    vcl::TLabel* lbCopias;
    vcl::TLabel* lbPaginas;
    vcl::TLabel* lbPaginasAte;
    vcl::TButton* btOk;
    vcl::TButton* btCancelar;
};

class TRDprintPreview : public vcl::TForm {
    VCL_CLASS(TRDprintPreview, vcl::TForm)
public:
    // `imprimir` replaces what "Imprimir" does (by default the job goes to
    // the printer's port as ESC/P).
    TRDprintPreview(vcl::TComponent* AOwner, TRDprint& printer, const TJob& job,
                    std::function<void()> imprimir = {});
    vcl::TPanel* pnBotoes;      // the strip above the page
    vcl::TScrollBox* sbPagina;  // the rest of the window, scrolling over the page
    // The page as the printer prints it: each text at its column in the
    // job's default pitch, as wide as its own pitch makes it.
    vcl::TPaintBox* pbPagina;
    vcl::TLabel* lbStatus;      // "Página n de m"
    vcl::TButton* btAnterior;
    vcl::TButton* btProxima;
    vcl::TButton* btImprimir;
    vcl::TButton* btSetup;  // the printer dialog, as OpcoesPreview.BotaoSetup says
    vcl::TButton* btFechar;
    int Pagina() const { return pagina_; }
    void MostraPagina(int pagina);  // 1-based, clamped; 0 on a job without pages
    const TJob& Job() const { return job_; }  // the job shown
    // A character cell of the default pitch on the page drawn, in pixels.
    int LarguraCelula() const;
    int AlturaLinha() const;

private:
    void DesenhaPagina();
    TRDprint& printer_;
    const TJob& job_;
    int pagina_ = 1;
};

}  // namespace rdprint
