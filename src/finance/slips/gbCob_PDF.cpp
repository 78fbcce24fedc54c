// The slip as a PDF file in the temporary folder and as pictures, the PDF
// printer of a report, and the small sum bank 399's slips use.
#include <cairo.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "finance/slips/gbBoleto5.h"
#include "finance/slips/gbCob.h"
#include "misc/Spool.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "vcl/ExtCtrls.h"

namespace {

struct TLiberar {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using TSuperficie = std::unique_ptr<cairo_surface_t, TLiberar>;

struct TLeitura {
    const std::vector<uint8_t>* dados;
    size_t pos = 0;
};

cairo_status_t Ler(void* origem, unsigned char* destino, unsigned int tamanho) {
    auto* l = static_cast<TLeitura*>(origem);
    if (l->pos + tamanho > l->dados->size()) return CAIRO_STATUS_READ_ERROR;
    std::copy(l->dados->begin() + long(l->pos), l->dados->begin() + long(l->pos + tamanho), destino);
    l->pos += tamanho;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t Gravar(void* destino, const unsigned char* dados, unsigned int tamanho) {
    auto* v = static_cast<std::vector<uint8_t>*>(destino);
    v->insert(v->end(), dados, dados + tamanho);
    return CAIRO_STATUS_SUCCESS;
}

TSuperficie LerPng(const std::vector<uint8_t>& png) {
    TLeitura l{&png};
    TSuperficie s(cairo_image_surface_create_from_png_stream(Ler, &l));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) throw rtl::Exception("Imagem do boleto inválida");
    return s;
}

std::unique_ptr<vcl::TImage> ImagemDe(cairo_surface_t* s) {
    auto img = std::make_unique<vcl::TImage>(nullptr);
    img->Picture.Width = cairo_image_surface_get_width(s);
    img->Picture.Height = cairo_image_surface_get_height(s);
    if (cairo_surface_write_to_png_stream(s, Gravar, &img->Picture.Data) != CAIRO_STATUS_SUCCESS)
        throw rtl::Exception("Não foi possível gerar a imagem do boleto");
    img->SetBounds(0, 0, img->Picture.Width, img->Picture.Height);
    return img;
}

}  // namespace

void TgbTitulo::SelecionarImpressoraPDF(rpt::TCustomReport& Report) {
    for (const std::string& nome : misc::InstalledPrinters())
        if (rtl::UpperCase(nome).find("PDF") != std::string::npos) {
            if (Report.PrinterName != nome) Report.PrinterName = nome;
            return;
        }
}

std::string TgbTitulo::GerarPDF(const std::string& Operacao, const std::string& OrigemGeracao,
                                rtl::TStringList& MensagemInstrucao) {
    std::string digitos;
    for (char c : rtl::DateTimeToStr(rtl::Now()))
        if (std::isdigit(static_cast<unsigned char>(c))) digitos += c;
    // Named by the title: kept out of the shared temporary folder.
    const std::string arquivo = rtl::PrivateTempDir() + "Tit" + NossoNumero + NumeroDocumento + digitos + ".pdf";
    auto form = FormularioPreenchido();
    MensagemInstrucao.Clear();
    const rpt::TMemoElement* memo = form->Memo("txtInstrucoes");
    for (int i = 0; i < memo->Lines.Count(); ++i) MensagemInstrucao.Add(memo->Lines[i]);
    if (OrigemGeracao != "A") SelecionarImpressoraPDF(*form);
    form->Generate();
    // Unlike a silent failed save, a file that cannot be written is an error.
    form->ExportToPdf(arquivo);
    const char op = Operacao.empty() ? ' ' : Operacao[0];
    if (op == 'I')
        form->PrintToPrinter(form->PrinterName);
    else if (op == 'V')
        form->Preview();
    return arquivo;
}

std::unique_ptr<vcl::TImage> TgbTitulo::ImagemBoleto() {
    // Always the general form, whatever the bank.
    TBoleto form;
    PreencherBoleto(form);
    form.Generate();
    const std::vector<uint8_t> png = form.PageAsPng(1, 1.0, true);
    TSuperficie s = LerPng(png);
    return ImagemDe(s.get());
}

std::unique_ptr<vcl::TImage> TgbTitulo::ImagemFichaCompensacao() {
    const auto boleto = ImagemBoleto();
    const int w = boleto->Picture.Width, h = boleto->Picture.Height;
    TSuperficie origem = LerPng(boleto->Picture.Data);
    TSuperficie destino(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, std::max(1, h - 719)));
    {
        std::unique_ptr<cairo_t, TLiberar> cr(cairo_create(destino.get()));
        cairo_set_source_rgb(cr.get(), 1, 1, 1);
        cairo_paint(cr.get());
        // The rectangle from (35, 720) to (762, H), stretched to the new picture.
        cairo_scale(cr.get(), double(w) / (762 - 35), double(h - 719) / (h - 720));
        cairo_set_source_surface(cr.get(), origem.get(), -35, -720);
        cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_NEAREST);
        cairo_paint(cr.get());
    }
    return ImagemDe(destino.get());
}

std::string TgbTitulo::ModuloHsbc(const std::string& Valor1, const std::string& Valor2, const std::string& Valor3) {
    return rtl::FloatToStr(rtl::StrToFloat(Valor1) + rtl::StrToFloat(Valor2) + rtl::StrToFloat(Valor3));
}
