#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <atomic>
#include <string>

#include "report/Render.h"

namespace {

// The font caches are released at exit only once the font map is gone;
// pango's matching thread keeps the map alive for a moment after every font
// looked up for the first time, and a release that does not wait for it
// left cairo fonts behind, which aborted some programs at exit.
TEST(FontMapRelease, TheMapIsGoneWhenTheReleaseReturnsRightAfterNewFonts) {
    for (int round = 0; round < 5; ++round) {
        PangoFontMap* map = pango_cairo_font_map_new();
        std::atomic<bool> gone{false};
        g_object_weak_ref(
            G_OBJECT(map), [](gpointer flag, GObject*) { static_cast<std::atomic<bool>*>(flag)->store(true); },
            &gone);
        PangoContext* ctx = pango_font_map_create_context(map);
        for (int size = 8; size < 12; ++size) {
            PangoLayout* layout = pango_layout_new(ctx);
            PangoFontDescription* desc = pango_font_description_new();
            pango_font_description_set_family(desc, size % 2 ? "DejaVu Sans" : "DejaVu Serif Condensed");
            pango_font_description_set_absolute_size(desc, (size + round) * PANGO_SCALE);
            pango_layout_set_font_description(layout, desc);
            pango_font_description_free(desc);
            pango_layout_set_text(layout, "Nota fiscal nº 1", -1);
            PangoRectangle ink, logical;
            pango_layout_get_extents(layout, &ink, &logical);
            EXPECT_GT(logical.width, 0);
            g_object_unref(layout);
        }
        g_object_unref(ctx);
        EXPECT_TRUE(rpt::ReleaseFontMap(map));
        EXPECT_TRUE(gone.load()) << "round " << round;
    }
}

}  // namespace
