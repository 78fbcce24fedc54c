// One golden page per customer certificate and guide layout: three items and
// a short observation through the dialog, the first page as printed (uncut).
// FAT_GOLDEN=1 writes them anew under data/.
#include <gtest/gtest.h>

#include "CertificadoLayouts.h"

using namespace certificados;

namespace {

// The kind decides which configured name Paginas gives the export to: with 0 it is set as the
// guide and the certificate stays blank, with 1 the other way round. The dialog is then switched
// to that same kind, so a row with the wrong kind no longer matches its golden page's form.
struct Layout {
    const char* exportacao;
    int tipo;  // 0 guide, 1 certificate
    const char* golden;
    // Goes to the products Itens creates. Rows that leave it out print edible items; the one guide
    // row that ends in 0 prints the same three items as inedible.
    int comestivel = 1;
};

// Each row needs a golden name of its own: when the pages are written anew, two rows sharing a
// file would leave only the later page in it.
const Layout kLayouts[] = {
    {"ex_impressao_certificado_sanitario_osmira", 1, "certificado_osmira.txt"},
    {"ex_impressaoGuiaTransitoTelvan", 0, "certificado_guia_telvan.txt"},
    {"ex_impressao_guia_transito_telvan_morvith", 0, "certificado_guia_telvan_morvith.txt"},
    {"ex_impressao_guia_transito_halvic", 0, "certificado_guia_halvic.txt"},
    {"ex_impressao_certificado_sanitario_pinthar", 1, "certificado_pinthar.txt"},
    {"ex_impressao_guia_transito_pinthar", 0, "certificado_guia_pinthar.txt"},
    {"ex_impressao_certificado_sanitario_xendra", 1, "certificado_xendra.txt"},
    {"ex_ImpressaoGuiaTransitoXendra", 0, "certificado_guia_xendra.txt"},
    {"ex_impressao_certificado_sanitario_calvera", 1, "certificado_calvera.txt"},
    {"ex_impressao_guia_transito_calvera", 0, "certificado_guia_calvera.txt"},
    {"ex_impressao_certificado_sanitario_avulso_trusmel", 1, "certificado_trusmel.txt"},
    {"ex_impressao_guia_transito_avulso_trusmel", 0, "certificado_guia_trusmel.txt"},
    {"ex_impressao_certificado_sanitario_pelvano", 1, "certificado_pelvano.txt"},
    {"ex_impressao_guia_transito_pelvano", 0, "certificado_guia_pelvano.txt"},
    {"ex_impressao_certificado_sanitario_parvel", 1, "certificado_parvel.txt"},
    {"ex_impressao_certificado_sanitario_nemtra", 1, "certificado_nemtra.txt"},
    {"ex_impressao_certificado_sanitario_nemtranorte", 1, "certificado_nemtranorte.txt"},
    {"ex_impressao_certificado_sanitario_corvane", 1, "certificado_corvane.txt"},
    {"ex_impressao_certificado_sanitario_mirvak", 1, "certificado_mirvak.txt"},
    {"ex_impressao_guia_transito_nemtra", 0, "certificado_guia_nemtra.txt"},
    {"ex_impressao_certificado_sanitario_vantor", 1, "certificado_vantor.txt"},
    {"ex_impressao_certificado_sanitario_quarel", 1, "certificado_quarel.txt"},
    {"ex_impressao_certificado_sanitario_vantor_trondel", 1, "certificado_vantor_trondel.txt"},
    {"ex_impressao_certificado_sanitario_vantor_bexlun", 1, "certificado_vantor_bexlun.txt"},
    {"ex_ImpressaoCertificadoSanitarioVantorRavost", 1, "certificado_vantor_ravost.txt"},
    {"ex_impressao_guia_transito_vantor", 0, "certificado_guia_vantor.txt", 0},
    {"ex_impressao_guia_transito_vantor_trondel", 0, "certificado_guia_vantor_trondel.txt"},
    {"ex_ImpressaoGuiaTransitoVantorRavost", 0, "certificado_guia_vantor_ravost.txt"},
    {"ex_impressao_guia_transito_pardune", 0, "certificado_guia_pardune.txt"},
    {"ex_impressao_guia_transito_ravost", 0, "certificado_guia_ravost.txt"},
};

class Golden : public LayoutsTest {};

TEST_F(Golden, EveryLayoutsFirstPage) {
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(l.exportacao);
        // Rebuilt for every row, because the edible flag belongs to the products and may differ
        // from the row before.
        Itens(3, l.comestivel);
        const auto paginas = Paginas(l.exportacao, l.tipo, {.memo = "Carga inspecionada;\r\nlacre conferido."});
        // Guards the index below. It ends the whole test, so the rows after a layout that printed
        // nothing are not compared, whereas a failed comparison lets the loop go on.
        ASSERT_FALSE(paginas.empty());
        ComparaGolden(paginas[0], l.golden);
    }
}

}  // namespace
