#pragma once
// Drawing generated pages with cairo and pango: PDF files, PNG images, and
// any cairo context a renderer hands in.
#include <cstdint>
#include <string>
#include <vector>

#include "report/Page.h"

typedef struct _cairo cairo_t;
typedef struct _PangoFontMap PangoFontMap;

namespace rpt {

// Draws the page in page units (the caller scales the context).
void RenderPage(cairo_t* cr, const TPage& page);
void RenderPdf(const std::vector<TPage>& pages, const std::string& fileName, int fromPage = 0, int toPage = 0);
// The pages as a PDF to the printer (empty: the system's default), on paper
// the size of the first page printed, whatever form the printer was given.
void PrintPages(const std::vector<TPage>& pages, const std::string& printer, int copies = 1, int fromPage = 0,
                int toPage = 0);
// scale 1 = 96 dots per inch.
void RenderPng(const TPage& page, const std::string& fileName, double scale = 1.0);
// The PNG bytes; Monochrome turns every pixel black or white.
std::vector<uint8_t> RenderPngData(const TPage& page, double scale = 1.0, bool Monochrome = false);
// Layout height of a text at a width, in page units. Unwrapped text is one
// line unless keepLines, when each of its line breaks starts a line.
double MeasureTextHeight(const std::string& text, const vcl::TFont& font, double width, bool wordWrap,
                         bool keepLines = false);
// Width of a text laid out on one line (keepLines: of its widest line), in page units.
double MeasureTextWidth(const std::string& text, const vcl::TFont& font, bool keepLines = false);
// Drops the caller's reference to a font map, the last one but pango's own:
// first waits (up to two seconds) until pango's font-matching thread is done
// with the map. True when the map is gone then.
bool ReleaseFontMap(PangoFontMap* map);
// Tells the renderer that another library of the program (the window
// toolkit) holds fontconfig's fonts until its own teardown: the exit then
// leaves fontconfig's caches in place, since finalising them under a live
// font aborts the program.
void ShareFontConfig();

}  // namespace rpt
