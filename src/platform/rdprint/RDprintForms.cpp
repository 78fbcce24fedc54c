#include "rdprint/RDprintForms.h"

#include "rdprint/RDprint.h"
#include "rtl/Strings.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace rdprint {

namespace {

template <class T>
T* Make(vcl::TForm* form, vcl::TWinControl* parent, const char* name, int left, int top, int width, int height) {
    T* c = new T(form);
    c->SetName(name);
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    return c;
}

template <class T>
T* Make(vcl::TForm* form, const char* name, int left, int top, int width, int height) {
    return Make<T>(form, form, name, left, top, width, height);
}

vcl::TLabel* Rotulo(vcl::TForm* form, const char* name, const char* caption, int left, int top,
                    vcl::TWinControl* focus) {
    auto* l = Make<vcl::TLabel>(form, name, left, top, 75, 13);
    l->SetCaption(caption);
    l->FocusControl = focus;
    return l;
}

}  // namespace

TRDprintSetup::TRDprintSetup(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
    SetName("RDprintSetup");
    SetCaption("Configurar impressão");
    BorderStyle = vcl::bsDialog;
    Position = vcl::poScreenCenter;
    ClientWidth = 360;
    ClientHeight = 230;
    cbImpressora = Make<vcl::TComboBox>(this, "cbImpressora", 90, 10, 260, 21);
    cbImpressora->TabStop = true;
    lbImpressora = Rotulo(this, "lbImpressora", "Impressora:", 10, 14, cbImpressora);
    cbModelo = Make<vcl::TComboBox>(this, "cbModelo", 90, 40, 160, 21);
    cbModelo->Style = vcl::csDropDownList;
    cbModelo->TabStop = true;
    cbModelo->Items.Add("Epson");
    cbModelo->Items.Add("Genérico");
    cbModelo->Items.Add("Personalizado");
    cbModelo->SetItemIndex(Epson);
    lbModelo = Rotulo(this, "lbModelo", "Modelo:", 10, 44, cbModelo);
    edCopias = Make<vcl::TEdit>(this, "edCopias", 90, 70, 50, 21);
    edCopias->TabStop = true;
    lbCopias = Rotulo(this, "lbCopias", "Cópias:", 10, 74, edCopias);
    ckIntercalar = Make<vcl::TCheckBox>(this, "ckIntercalar", 160, 72, 150, 17);
    ckIntercalar->SetCaption("Intercalar");
    ckIntercalar->TabStop = true;
    edPaginaInicial = Make<vcl::TEdit>(this, "edPaginaInicial", 90, 100, 50, 21);
    edPaginaInicial->TabStop = true;
    lbPaginas = Rotulo(this, "lbPaginas", "Páginas:", 10, 104, edPaginaInicial);
    lbPaginasAte = Make<vcl::TLabel>(this, "lbPaginasAte", 146, 104, 10, 13);
    lbPaginasAte->SetCaption("a");
    edPaginaFinal = Make<vcl::TEdit>(this, "edPaginaFinal", 160, 100, 50, 21);
    edPaginaFinal->TabStop = true;
    ckPreview = Make<vcl::TCheckBox>(this, "ckPreview", 90, 135, 150, 17);
    ckPreview->SetCaption("Visualizar");
    ckPreview->TabStop = true;
    btOk = Make<vcl::TButton>(this, "btOk", 190, 195, 75, 25);
    btOk->SetCaption("OK");
    btOk->Default = true;
    btOk->ModalResult = vcl::mrOk;
    btOk->TabStop = true;
    btCancelar = Make<vcl::TButton>(this, "btCancelar", 275, 195, 75, 25);
    btCancelar->SetCaption("Cancelar");
    btCancelar->Cancel = true;
    btCancelar->ModalResult = vcl::mrCancel;
    btCancelar->TabStop = true;
}

TRDprintPreview::TRDprintPreview(vcl::TComponent* AOwner, TRDprint& printer, const TJob& job,
                                 std::function<void()> imprimir)
    : vcl::TForm(AOwner), printer_(printer), job_(job) {
    if (!imprimir) imprimir = [this] { printer_.Imprimir(job_, printer_.PaginaInicial(), printer_.PaginaFinal()); };
    SetName("RDprintPreview");
    SetCaption(printer.TitulodoRelatorio.empty() ? printer.OpcoesPreview.Titulo
                                                 : printer.OpcoesPreview.Titulo + " - " + printer.TitulodoRelatorio);
    Position = vcl::poScreenCenter;
    SetWindowState(vcl::wsMaximized);
    // The buttons on a strip of their own: the page fills what is left below.
    pnBotoes = Make<vcl::TPanel>(this, "pnBotoes", 0, 0, 800, 35);
    pnBotoes->Align = vcl::alTop;
    pnBotoes->BevelOuter = vcl::bvNone;
    btAnterior = Make<vcl::TButton>(this, pnBotoes, "btAnterior", 5, 5, 75, 25);
    btAnterior->SetCaption("Anterior");
    btAnterior->OnClick = [this](vcl::TObject*) { MostraPagina(pagina_ - 1); };
    btProxima = Make<vcl::TButton>(this, pnBotoes, "btProxima", 85, 5, 75, 25);
    btProxima->SetCaption("Próxima");
    btProxima->OnClick = [this](vcl::TObject*) { MostraPagina(pagina_ + 1); };
    btImprimir = Make<vcl::TButton>(this, pnBotoes, "btImprimir", 165, 5, 75, 25);
    btImprimir->SetCaption("Imprimir");
    btImprimir->SetEnabled(printer.OpcoesPreview.BotaoImprimir == Ativo);
    btImprimir->SetVisible(printer.OpcoesPreview.BotaoImprimir != Invisivel);
    btImprimir->OnClick = [imprimir](vcl::TObject*) { imprimir(); };
    btSetup = Make<vcl::TButton>(this, pnBotoes, "btSetup", 245, 5, 75, 25);
    btSetup->SetCaption("Configurar");
    btSetup->SetEnabled(printer.OpcoesPreview.BotaoSetup == Ativo);
    btSetup->SetVisible(printer.OpcoesPreview.BotaoSetup != Invisivel);
    btSetup->OnClick = [this](vcl::TObject*) { printer_.EscolheImpressora(); };
    btFechar = Make<vcl::TButton>(this, pnBotoes, "btFechar", 325, 5, 75, 25);
    btFechar->SetCaption("Fechar");
    btFechar->Cancel = true;
    btFechar->ModalResult = vcl::mrCancel;
    lbStatus = Make<vcl::TLabel>(this, pnBotoes, "lbStatus", 410, 10, 150, 13);
    mmPagina = Make<vcl::TMemo>(this, "mmPagina", 0, 35, 800, 600);
    mmPagina->Align = vcl::alClient;
    mmPagina->ReadOnly = true;
    mmPagina->WordWrap = false;
    mmPagina->Font.Name = "Courier New";  // a grid of character cells: a fixed-pitch face keeps the columns
    mmPagina->ScrollBars = vcl::ssBoth;
    MostraPagina(1);
}

void TRDprintPreview::MostraPagina(int pagina) {
    int total = int(job_.Paginas.size());
    pagina_ = std::clamp(pagina, 1, std::max(total, 1));
    // As the printer prints it: texts past the declared width are not cut.
    mmPagina->SetText(total ? job_.TextoVisualizado(pagina_ - 1) : "");
    lbStatus->SetCaption("Página " + rtl::IntToStr(pagina_) + " de " + rtl::IntToStr(total));
    btAnterior->SetEnabled(pagina_ > 1);
    btProxima->SetEnabled(pagina_ < total);
}

}  // namespace rdprint
