#include "report/Render.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <jpeglib.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstring>
#include <memory>

#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace rpt {

namespace {

struct CairoDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using CairoPtr = std::unique_ptr<cairo_t, CairoDeleter>;
using SurfacePtr = std::unique_ptr<cairo_surface_t, CairoDeleter>;

void SetColor(cairo_t* cr, vcl::TColor c) {
    uint32_t rgb = uint32_t(vcl::ColorToRGB(c));
    cairo_set_source_rgb(cr, (rgb & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, ((rgb >> 16) & 0xFF) / 255.0);
}

// Windows font names of the reports map to the DejaVu families installed;
// narrow ones ("Arial Narrow") to the condensed faces.
std::string FamilyOf(const std::string& name) {
    std::string n = rtl::LowerCase(name);
    if (n.find("courier") != std::string::npos || n.find("mono") != std::string::npos ||
        n.find("consol") != std::string::npos)
        return "DejaVu Sans Mono";
    const bool narrow = n.find("narrow") != std::string::npos || n.find("condensed") != std::string::npos;
    if (n.find("times") != std::string::npos || (n.find("serif") != std::string::npos && n.find("sans") == std::string::npos))
        return narrow ? "DejaVu Serif Condensed" : "DejaVu Serif";
    return narrow ? "DejaVu Sans Condensed" : "DejaVu Sans";
}

// Pixels of the character height at 96 dots per inch.
double PixelSize(const vcl::TFont& f) {
    if (f.Height() < 0) return -f.Height();
    return f.Size() * 96.0 / 72.0;
}

struct LayoutDeleter {
    void operator()(PangoLayout* l) const { g_object_unref(l); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

LayoutPtr MakeLayout(cairo_t* cr, const std::string& text, const vcl::TFont& font, double width, bool wordWrap,
                     vcl::TAlignment align, bool keepLines = false, double linePitch = 0) {
    LayoutPtr layout(pango_cairo_create_layout(cr));
    PangoContext* ctx = pango_layout_get_context(layout.get());
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(ctx, opts);
    cairo_font_options_destroy(opts);
    pango_cairo_context_set_resolution(ctx, 96.0);
    pango_layout_context_changed(layout.get());

    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, FamilyOf(font.Name).c_str());
    pango_font_description_set_absolute_size(desc, PixelSize(font) * PANGO_SCALE);
    pango_font_description_set_weight(desc, font.Style.Contains(vcl::fsBold) ? PANGO_WEIGHT_BOLD
                                                                             : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, font.Style.Contains(vcl::fsItalic) ? PANGO_STYLE_ITALIC
                                                                              : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout.get(), desc);
    pango_font_description_free(desc);

    PangoAttrList* attrs = pango_attr_list_new();
    if (font.Style.Contains(vcl::fsUnderline)) pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (font.Style.Contains(vcl::fsStrikeOut)) pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(layout.get(), attrs);
    pango_attr_list_unref(attrs);

    std::string t = rtl::StringReplace(text, "\r\n", "\n", rtl::rfReplaceAll);
    if (!wordWrap && !keepLines) {
        // One line: a single-line label shows no line breaks.
        for (char& c : t)
            if (c == '\n' || c == '\r') c = ' ';
    }
    if (keepLines && linePitch > 0) {
        // The rows stand linePitch apart whatever the font's own line.
        pango_layout_set_text(layout.get(), "Xg", 2);
        PangoRectangle ink, logical;
        pango_layout_get_extents(layout.get(), &ink, &logical);
        pango_layout_set_spacing(layout.get(), int(linePitch * PANGO_SCALE) - logical.height);
    }
    pango_layout_set_text(layout.get(), t.c_str(), int(t.size()));
    if (width > 0) pango_layout_set_width(layout.get(), int(width * PANGO_SCALE));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    if (!wordWrap) pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_NONE);
    pango_layout_set_alignment(layout.get(), align == vcl::taRightJustify ? PANGO_ALIGN_RIGHT
                                             : align == vcl::taCenter     ? PANGO_ALIGN_CENTER
                                                                          : PANGO_ALIGN_LEFT);
    if (!wordWrap) pango_layout_set_width(layout.get(), -1);
    return layout;
}

void DrawText(cairo_t* cr, const TPageItem& it) {
    cairo_save(cr);
    if (it.BackColor != vcl::clNone) {
        SetColor(cr, it.BackColor);
        cairo_rectangle(cr, it.X, it.Y, it.W, it.H);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, it.X, it.Y, it.W, it.H);
    cairo_clip(cr);
    LayoutPtr layout = MakeLayout(cr, it.Text, it.Font, it.W, it.WordWrap, it.Alignment, it.KeepLines, it.LinePitch);
    double x = it.X;
    if (!it.WordWrap) {
        // Single lines align inside the element's box themselves.
        PangoRectangle ink, logical;
        pango_layout_get_extents(layout.get(), &ink, &logical);
        double w = double(logical.width) / PANGO_SCALE;
        if (it.Alignment == vcl::taRightJustify)
            x = std::max(it.X, it.X + it.W - w);  // too wide even so: its start shows, not its end
        else if (it.Alignment == vcl::taCenter)
            x = it.X + (it.W - w) / 2;
    }
    SetColor(cr, it.Font.Color);
    cairo_move_to(cr, x, it.Y);
    pango_cairo_show_layout(cr, layout.get());
    cairo_restore(cr);
}

struct PngReader {
    const std::vector<uint8_t>* data;
    size_t pos = 0;
};

cairo_status_t ReadPng(void* closure, unsigned char* out, unsigned int length) {
    auto* r = static_cast<PngReader*>(closure);
    if (r->pos + length > r->data->size()) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, r->data->data() + r->pos, length);
    r->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void JpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

// Decoded without longjmp crossing C++ objects: everything it owns is C.
cairo_surface_t* DecodeJpeg(const std::vector<uint8_t>& data) {
    jpeg_decompress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    cairo_surface_t* surface = nullptr;
    unsigned char* row = nullptr;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        if (surface) cairo_surface_destroy(surface);
        std::free(row);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), (unsigned long)data.size());
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(info.output_width), int(info.output_height));
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    row = static_cast<unsigned char*>(std::malloc(size_t(info.output_width) * 3));
    while (info.output_scanline < info.output_height) {
        unsigned y = info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
        auto* dst = reinterpret_cast<uint32_t*>(pixels + size_t(y) * size_t(stride));
        for (unsigned x = 0; x < info.output_width; ++x)
            dst[x] = (uint32_t(row[x * 3]) << 16) | (uint32_t(row[x * 3 + 1]) << 8) | row[x * 3 + 2];
    }
    std::free(row);
    row = nullptr;
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    cairo_surface_mark_dirty(surface);
    return surface;
}

cairo_surface_t* DecodeImage(const std::vector<uint8_t>& data) {
    static const uint8_t kPng[] = {0x89, 'P', 'N', 'G'};
    if (data.size() > 4 && std::memcmp(data.data(), kPng, 4) == 0) {
        PngReader r{&data};
        cairo_surface_t* s = cairo_image_surface_create_from_png_stream(ReadPng, &r);
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) return s;
        cairo_surface_destroy(s);
        return nullptr;
    }
    if (data.size() > 2 && data[0] == 0xFF && data[1] == 0xD8) return DecodeJpeg(data);
    return nullptr;
}

void DrawImage(cairo_t* cr, const TPageItem& it) {
    if (!it.Image || it.Image->empty()) return;
    SurfacePtr img(DecodeImage(*it.Image));
    if (!img) return;  // an unreadable picture prints nothing
    double iw = cairo_image_surface_get_width(img.get()), ih = cairo_image_surface_get_height(img.get());
    if (iw <= 0 || ih <= 0) return;
    double sx = 1, sy = 1;
    if (it.Stretch) {
        sx = it.W / iw;
        sy = it.H / ih;
        if (it.KeepAspect) sx = sy = std::min(sx, sy);
    }
    double dw = iw * sx, dh = ih * sy;
    double x = it.X, y = it.Y;
    if (it.Center) {
        x += (it.W - dw) / 2;
        y += (it.H - dh) / 2;
    }
    cairo_save(cr);
    cairo_rectangle(cr, it.X, it.Y, it.W, it.H);
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, sx, sy);
    cairo_set_source_surface(cr, img.get(), 0, 0);
    // Enlarged pictures (bar codes, QR codes, logos) keep their hard edges.
    if (sx > 1 || sy > 1) cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
}

void SetPen(cairo_t* cr, const TPageItem& it) {
    SetColor(cr, it.PenColor);
    cairo_set_line_width(cr, it.PenWidth);
    const double w = std::max(1.0, it.PenWidth);
    if (it.PenStyle == psDot) {
        const double d[] = {w, 2 * w};
        cairo_set_dash(cr, d, 2, 0);
    } else if (it.PenStyle == psDash) {
        const double d[] = {6 * w, 3 * w};
        cairo_set_dash(cr, d, 2, 0);
    }
}

void DrawShape(cairo_t* cr, const TPageItem& it) {
    cairo_save(cr);
    cairo_new_path(cr);
    switch (it.Kind) {
        case TItemKind::Rect: cairo_rectangle(cr, it.X, it.Y, it.W, it.H); break;
        case TItemKind::RoundRect: {
            double r = std::min({it.W, it.H}) / 8;
            cairo_new_sub_path(cr);
            cairo_arc(cr, it.X + it.W - r, it.Y + r, r, -G_PI / 2, 0);
            cairo_arc(cr, it.X + it.W - r, it.Y + it.H - r, r, 0, G_PI / 2);
            cairo_arc(cr, it.X + r, it.Y + it.H - r, r, G_PI / 2, G_PI);
            cairo_arc(cr, it.X + r, it.Y + r, r, G_PI, 3 * G_PI / 2);
            cairo_close_path(cr);
            break;
        }
        case TItemKind::Ellipse:
            if (it.W > 0 && it.H > 0) {
                // The path outlives the restore; only the transform is undone.
                cairo_save(cr);
                cairo_translate(cr, it.X + it.W / 2, it.Y + it.H / 2);
                cairo_scale(cr, it.W / 2, it.H / 2);
                cairo_arc(cr, 0, 0, 1, 0, 2 * G_PI);
                cairo_restore(cr);
            }
            break;
        default: break;
    }
    if (it.BrushColor != vcl::clNone) {
        SetColor(cr, it.BrushColor);
        cairo_fill_preserve(cr);
    }
    SetPen(cr, it);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void DrawLine(cairo_t* cr, const TPageItem& it) {
    cairo_save(cr);
    SetPen(cr, it);
    cairo_move_to(cr, it.X, it.Y);
    cairo_line_to(cr, it.X + it.W, it.Y + it.H);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

namespace {

std::atomic<bool> g_fontConfigShared{false};

// The measuring context, and at exit the font caches of pango, cairo and
// fontconfig released, so leak checks see only the program's own memory.
// The caches are reset only when no font is left: cairo aborts on a reset
// under a live font, and fontconfig under a font another library still holds.
struct Measurer {
    SurfacePtr surface{cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1)};
    CairoPtr cr{cairo_create(surface.get())};
    ~Measurer() {
        cr.reset();
        surface.reset();
        PangoFontMap* map = pango_cairo_font_map_get_default();
        g_object_ref(map);
        pango_cairo_font_map_set_default(nullptr);
        if (!ReleaseFontMap(map)) return;
        cairo_debug_reset_static_data();
        if (!g_fontConfigShared.load()) FcFini();
    }
};

Measurer& TheMeasurer() {
    static Measurer m;
    return m;
}

}  // namespace

// Pango matches fonts on a thread of its own, which holds a reference to the
// map for each match still to finish and drops it after its last fontconfig
// call: until then the map and the cairo fonts it holds outlive the caller's
// release.
void ShareFontConfig() { g_fontConfigShared.store(true); }

bool ReleaseFontMap(PangoFontMap* map) {
    auto* count = reinterpret_cast<gint*>(&G_OBJECT(map)->ref_count);
    for (int waited = 0; waited < 2000 && g_atomic_int_get(count) > 1; ++waited) g_usleep(1000);
    const bool last = g_atomic_int_get(count) == 1;
    g_object_unref(map);
    return last;
}

void RenderPage(cairo_t* cr, const TPage& page) {
    TheMeasurer();  // registers the release of the font caches
    for (const TPageItem& it : page.Items) {
        switch (it.Kind) {
            case TItemKind::Text: DrawText(cr, it); break;
            case TItemKind::Line: DrawLine(cr, it); break;
            case TItemKind::Image: DrawImage(cr, it); break;
            default: DrawShape(cr, it); break;
        }
    }
}

void RenderPdf(const std::vector<TPage>& pages, const std::string& fileName, int fromPage, int toPage) {
    int first = fromPage > 0 ? fromPage : 1;
    int last = toPage > 0 ? std::min(toPage, int(pages.size())) : int(pages.size());
    if (pages.empty() || first > last) throw rtl::Exception("Nenhuma página para exportar.");
    const double k = 72.0 / 96.0;  // PDF points per unit
    const TPage& p0 = pages[size_t(first - 1)];
    SurfacePtr surface(cairo_pdf_surface_create(fileName.c_str(), p0.Width * k, p0.Height * k));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw rtl::EFCreateError("Não foi possível criar o arquivo " + fileName);
    CairoPtr cr(cairo_create(surface.get()));
    for (int i = first; i <= last; ++i) {
        const TPage& p = pages[size_t(i - 1)];
        cairo_pdf_surface_set_size(surface.get(), p.Width * k, p.Height * k);
        cairo_save(cr.get());
        cairo_scale(cr.get(), k, k);
        RenderPage(cr.get(), p);
        cairo_restore(cr.get());
        cairo_show_page(cr.get());
    }
    cr.reset();
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        throw rtl::EInOutError("Falha ao gravar o arquivo " + fileName);
}

namespace {

SurfacePtr PageSurface(const TPage& page, double scale) {
    int w = std::max(1, int(page.Width * scale + 0.5)), h = std::max(1, int(page.Height * scale + 0.5));
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
    CairoPtr cr(cairo_create(surface.get()));
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_scale(cr.get(), scale, scale);
    RenderPage(cr.get(), page);
    return surface;
}

cairo_status_t AppendPng(void* out, const unsigned char* data, unsigned int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(out);
    bytes->insert(bytes->end(), data, data + size);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void RenderPng(const TPage& page, const std::string& fileName, double scale) {
    SurfacePtr surface = PageSurface(page, scale);
    if (cairo_surface_write_to_png(surface.get(), fileName.c_str()) != CAIRO_STATUS_SUCCESS)
        throw rtl::EFCreateError("Não foi possível criar o arquivo " + fileName);
}

std::vector<uint8_t> RenderPngData(const TPage& page, double scale, bool Monochrome) {
    SurfacePtr surface = PageSurface(page, scale);
    if (Monochrome) {
        cairo_surface_flush(surface.get());
        unsigned char* px = cairo_image_surface_get_data(surface.get());
        const int w = cairo_image_surface_get_width(surface.get()), h = cairo_image_surface_get_height(surface.get());
        const int stride = cairo_image_surface_get_stride(surface.get());
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(px + y * stride);
            for (int x = 0; x < w; ++x) {
                const uint32_t c = row[x];
                const unsigned lum = (((c >> 16) & 0xFF) * 299 + ((c >> 8) & 0xFF) * 587 + (c & 0xFF) * 114) / 1000;
                row[x] = lum < 128 ? 0x000000 : 0xFFFFFF;
            }
        }
        cairo_surface_mark_dirty(surface.get());
    }
    std::vector<uint8_t> bytes;
    if (cairo_surface_write_to_png_stream(surface.get(), AppendPng, &bytes) != CAIRO_STATUS_SUCCESS)
        throw rtl::Exception("Não foi possível gerar a imagem da página");
    return bytes;
}

double MeasureTextHeight(const std::string& text, const vcl::TFont& font, double width, bool wordWrap, bool keepLines) {
    LayoutPtr layout = MakeLayout(TheMeasurer().cr.get(), text, font, width, wordWrap, vcl::taLeftJustify, keepLines);
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout.get(), &ink, &logical);
    return double(logical.height) / PANGO_SCALE;
}

double MeasureTextWidth(const std::string& text, const vcl::TFont& font, bool keepLines) {
    LayoutPtr layout = MakeLayout(TheMeasurer().cr.get(), text, font, 0, false, vcl::taLeftJustify, keepLines);
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout.get(), &ink, &logical);
    return double(logical.width) / PANGO_SCALE;
}

}  // namespace rpt
