#include "rdprint/RDprintForms.h"

#include <algorithm>
#include <cmath>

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
    sbPagina = Make<vcl::TScrollBox>(this, "sbPagina", 0, 35, 800, 600);
    sbPagina->Align = vcl::alClient;
    sbPagina->Color = vcl::clAppWorkSpace;
    pbPagina = Make<vcl::TPaintBox>(this, sbPagina, "pbPagina", 0, 0, 0, 0);
    pbPagina->Font.Name = "Courier New";  // a fixed-pitch face: characters of one pitch line up in columns
    pbPagina->Font.SetHeight(-12);
    pbPagina->Font.Color = vcl::clBlack;
    pbPagina->Color = vcl::clWhite;
    pbPagina->OnPaint = [this](vcl::TObject*) { DesenhaPagina(); };
    MostraPagina(1);
}

int TRDprintPreview::LarguraCelula() const {
    vcl::TCanvas medida;
    medida.Font = pbPagina->Font;
    return medida.TextWidth("M");
}

int TRDprintPreview::AlturaLinha() const {
    vcl::TCanvas medida;
    medida.Font = pbPagina->Font;
    return medida.TextHeight("M");
}

void TRDprintPreview::DesenhaPagina() {
    vcl::TCanvas& c = pbPagina->Canvas;
    c.FillRect(vcl::TRect{0, 0, pbPagina->Width, pbPagina->Height});
    if (job_.Paginas.empty()) return;
    const int celula = LarguraCelula(), linha = AlturaLinha();
    for (const TTexto& t : job_.Paginas[size_t(pagina_ - 1)].Textos) {
        if (t.Linha < 1 || t.Texto.empty()) continue;
        const std::string texto = job_.Acentuacao == Normal ? t.Texto : rtl::RemoveAccents(t.Texto);
        // The printer moves to the column in the default pitch (a column
        // before the first one prints at the margin) and prints from there
        // in the text's own pitch.
        const int x = (std::max(t.Coluna, 1) - 1) * celula, y = (t.Linha - 1) * linha;
        const int largura = int(std::lround(rtl::Length(texto) * celula * job_.LarguraCaractere(t)));
        vcl::TFontStyles estilo;
        if (t.Fonte.Contains(negrito)) estilo.Include(vcl::fsBold);
        if (t.Fonte.Contains(italico)) estilo.Include(vcl::fsItalic);
        if (t.Fonte.Contains(sublinhado)) estilo.Include(vcl::fsUnderline);
        c.Font.Style = estilo;
        c.StretchTextOut(vcl::TRect{x, y, x + largura, y + linha}, texto);
    }
}

void TRDprintPreview::MostraPagina(int pagina) {
    int total = int(job_.Paginas.size());
    // A job without pages has no page 1 to show.
    pagina_ = total ? std::clamp(pagina, 1, total) : 0;
    // The whole sheet, and what the printer prints past its declared width
    // and below its last line.
    int colunas = job_.Colunas, linhas = job_.Linhas;
    double direita = 0;
    if (total)
        for (const TTexto& t : job_.Paginas[size_t(pagina_ - 1)].Textos) {
            if (t.Linha < 1) continue;
            linhas = std::max(linhas, t.Linha);
            direita = std::max(direita, std::max(t.Coluna, 1) - 1 + rtl::Length(t.Texto) * job_.LarguraCaractere(t));
        }
    const int celula = LarguraCelula();
    pbPagina->SetBounds(0, 0, std::max(colunas * celula, int(std::ceil(direita * celula))), linhas * AlturaLinha());
    pbPagina->Repaint();
    lbStatus->SetCaption("Página " + rtl::IntToStr(pagina_) + " de " + rtl::IntToStr(total));
    btAnterior->SetEnabled(pagina_ > 1);
    btProxima->SetEnabled(pagina_ < total);
}

}  // namespace rdprint
