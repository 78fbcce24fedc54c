/*
 * Rebuilds the fixture invoice's items, prints them through the dialog and checks the pages read
 * back as text. A test calls Itens first, then Paginas, which configures the export, fills in the
 * dialog, clicks print and copies the job's pages together with some dialog state into the
 * fixture's members. The pages then go to Confere, which reads single cells through Em and Linha,
 * or to ComparaGolden, which compares a whole page with a file. Letras, Peso and Quantidade build
 * the expected texts.
 */
#include "CertificadoLayouts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "foundation/NumEdit.h"
#include "foundation/U_Geral.h"
#include "printlayouts/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "rdprint/RDprint.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

namespace certificados {

// Item 3, for example, becomes product 1003, "ITEM 03", quantity 3 and weight 103. The codes start
// above 1000 so that clearing an earlier call's products leaves the fixture's 101 and 102 alone.
void LayoutsTest::Itens(int n, int comestivel) {
    Exec("DELETE FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE CODIGO_PRODUTO IS NOT NULL");
    Exec("DELETE FROM KORVA_VEN.PRODUTO WHERE CODIGO_PRODUTO > 1000");
    // Also takes the item without a product, which the first delete spares; with n = 0 it stays as
    // the only one.
    if (n > 0) Exec("DELETE FROM KORVA_MAT.ITEM_NOTA_SERVICO");
    for (int i = 1; i <= n; ++i) {
        // The leading zero keeps the text order equal to the item order up to 99.
        const std::string d = std::string("ITEM ") + (i < 10 ? "0" : "") + std::to_string(i);
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ESPECIE_VOLUME, COMESTIVEL) "
             "VALUES (:P, :P, :D, 'CAIXAS', :C)",
             {{"P", 1000 + i}, {"D", d}, {"C", comestivel}});
        Exec("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, ID_ITEM_NOTA, SEQUENCIAL_NOTA_SAIDA, "
             "CODIGO_PRODUTO, CODIGO_UNIDADE_MEDIDA, DESCRICAO, QUANTIDADE, PESO) VALUES (:I, :I, 500, :P, 'CX', :D, :Q, :W)",
             {{"I", 1000 + i}, {"P", 1000 + i}, {"D", d}, {"Q", i}, {"W", 100 + i}});
    }
}

std::vector<std::string> LayoutsTest::Paginas(const std::string& exportacao, int tipo, const TEntrada& e) {
    Configura(tipo == 0 ? exportacao : "", tipo == 1 ? exportacao : "", e.calculo);
    std::vector<std::string> paginas;
    NoDialogo([&](TF& f) {
        f.Memo1->SetText(e.memo);
        f.edSerie->SetText(e.serie);
        f.edGrau1->SetText(e.grau1);
        f.DedureDateTimeEdit3->SetTime(rtl::EncodeTime(e.hora, e.minuto, 0, 0));
        f.EdtSif->SetText(e.sif);
        f.edMeioTransporte->SetText(e.meio);
        f.edPlaca->SetText(e.placa);
        f.edNumeroLacre->SetText("L-77");
        f.edVias->SetText(e.vias);
        if (e.diversos) f.ImprimeDiversos = f.ChecouDiversos = true;
        f.rgTipoDocumento->SetItemIndex(tipo);
        // A layout that sets the preview on shows it.
        erp.Ui().OnModal("RDprintPreview", [&](vcl::TCustomForm& p) { erp.Ui().CloseForm(&p); });
        // The click runs the whole print, so every field and the preview handler must be set
        // before it; the results are read after it, while the dialog is still open.
        EXPECT_TRUE(erp.Ui().Click(f.B_Imprime));
        consignatarioIni_ = f.Consignatario_Ini;
        totalPeso_ = f.Total_Peso;
        totalQuantidade_ = f.Total_Quantidade;
        preview_ = f.RDprint1->OpcoesPreview.Preview;
        // Without a job the result stays empty, and linhas_ and lpp_ keep what an earlier run left
        // in them.
        if (const rdprint::TJob* job = f.RDprint1->Job()) {
            linhas_ = job->Linhas;
            lpp_ = int(job->LPP);
            for (size_t p = 0; p < job->Paginas.size(); ++p) paginas.push_back(job->TextoSemCorte(int(p)));
        }
    });
    return paginas;
}

void LayoutsTest::ComparaGolden(const std::string& pagina, const std::string& arquivo) {
    const std::string caminho = std::string(FAT_TEST_DATA_DIR) + "/" + arquivo;
    const std::string texto = pagina + "\n";
    // Only the exact value "1" writes; the page is then stored without being compared.
    if (const char* g = std::getenv("FAT_GOLDEN"); g && std::string(g) == "1") {
        std::ofstream(caminho, std::ios::binary) << texto;
        return;
    }
    std::ifstream in(caminho, std::ios::binary);
    ASSERT_TRUE(in) << "missing golden page " << caminho;
    std::stringstream esperado;
    esperado << in.rdbuf();
    EXPECT_EQ(texto, esperado.str()) << "the page differs from " << arquivo;
}

// Pages count from 1. A cell with text compares just as many characters as that text has, so
// whatever follows it on the line is not checked.
void Confere(const std::vector<std::string>& paginas, const std::vector<TCelula>& celulas) {
    for (const TCelula& c : celulas) {
        if (c.pagina > int(paginas.size())) {
            ADD_FAILURE() << "no page " << c.pagina;
            continue;
        }
        const std::string& p = paginas[size_t(c.pagina - 1)];
        EXPECT_EQ(c.texto.empty() ? Em(p, c.linha, c.coluna) : Em(p, c.linha, c.coluna, rtl::Length(c.texto)), c.texto)
            << "page " << c.pagina << ", line " << c.linha << ", column " << c.coluna;
    }
}

std::string Em(const std::string& pagina, int linha, int coluna, int n) {
    const std::string l = Linha(pagina, linha);
    return n ? rtl::Copy(l, coluna, n) : rtl::Copy(l, coluna);
}

std::string Linha(const std::string& pagina, int linha) {
    size_t inicio = 0;
    for (int l = 1; l < linha; ++l) {
        inicio = pagina.find('\n', inicio);
        if (inicio == std::string::npos) return {};
        ++inicio;
    }
    return rtl::TrimRight(pagina.substr(inicio, pagina.find('\n', inicio) - inicio));
}

std::string Letras(int n) {
    std::string t;
    for (int i = 0; i < n; ++i) t += char('a' + i % 26);
    return t;
}

// The padding is part of the expected text: Peso(1278) is six blanks and "1.278,000", so a cell
// check proves the alignment too.
std::string Peso(double v, int largura) { return U_Geral::AlinhaDireita(rtl::FormatFloat(",0.000", v), largura); }
std::string Quantidade(double v, int largura) {
    return U_Geral::AlinhaDireita(rtl::FormatFloat(",0.00", v), largura);
}

}  // namespace certificados
