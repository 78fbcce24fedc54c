// The totals blocks: each run inside the dialog's job on the fixture invoice
// and a fixed print state, the page read back uncut and its cells compared
// with the forms' positions.
#include <fstream>
#include <sstream>

#include "CertificadoFixture.h"
#include "foundation/NumEdit.h"
#include "printlayouts/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "rdprint/RDprint.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"

using namespace certificados;
namespace U = U_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace {

// The same layout name serves all the runs. The block under test is chosen by what CorpoDoLayout
// calls, not by this name.
constexpr const char* kGuia = "ex_impressao_guia_transito_teste";

// An expected text and where it starts on the page. The text's own length sets how much of the
// line is read, so padding and trailing blanks in it are part of the check, and a text of blanks
// asserts that nothing is printed there.
struct Celula_ {
    int linha, coluna;
    std::string texto;
};

// What varies between runs. The cases fill it by position, as in {"METODO_C", 1, true, 8, 30}, so
// reordering or inserting fields silently changes their meaning. An empty {} means no calculation
// method, no company data, one consignee and a seal time of 00:00.
struct Entrada {
    const char* calculo = nullptr;  // calculo_faturamento
    int dados = 0;                  // IMPRIME_DADOS_CERTIFICADO
    bool diversos = false;
    int hora = 0, minuto = 0;       // seal time
    std::string meio = "CAMINHAO", placa = "ABC1D23";
};

class Totais : public CertificadoTest {
protected:
    void SetUp() override {
        CertificadoTest::SetUp();
        Registra(kGuia);
    }
    // Runs `bloco` as the layout of a guide with the dialog filled in; the
    // page as printed, uncut.
    std::string Pagina(const Entrada& e, const std::function<void(TF&)>& bloco) {
        Configura(kGuia, kGuia, e.calculo);
        // Written on each run, 0 included, because the cases of a loop share one database and a 1
        // from an earlier case would otherwise carry over. There is no WHERE, so all rows of the
        // table get the value.
        Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = :D", {{"D", e.dados}});
        std::string pagina;
        // Assigned before the dialog is opened, since the print started from there runs it. The
        // totals are set on the form right before the block that reads them.
        CorpoDoLayout = [&](TF& f) {
            // These sums differ on purpose from the page sums in Estado (10.5 and 3), as does the
            // consignee below, so a cell shows whether a block read the form or the layout's
            // state.
            f.Total_Peso = 1234.5;
            f.Total_Quantidade = 17;
            f.Consignatario_Ini = "MERCADO BOM PRECO";
            f.ImprimeDiversos = e.diversos;
            bloco(f);
        };
        NoDialogo([&](TF& f) {
            f.edNumeroLacre->SetText("L-77");
            f.edMeioTransporte->SetText(e.meio);
            f.edPlaca->SetText(e.placa);
            f.DedureDateTimeEdit3->SetTime(rtl::EncodeTime(e.hora, e.minuto, 0, 0));
            // Filled through the reference capture while the dialog is open; the return below
            // relies on NoDialogo having run this function by then.
            pagina = Imprime(f, 0);
        });
        return pagina;
    }
    void Confere(const std::string& pagina, const std::vector<Celula_>& celulas) {
        // A failed cell doesn't stop the loop, so one run reports all the wrong positions of a
        // page.
        for (const Celula_& c : celulas)
            EXPECT_EQ(Celula(pagina, c.linha, c.coluna, int(rtl::Length(c.texto))), c.texto)
                << "line " << c.linha << ", column " << c.coluna;
    }
    // The state handed to the blocks that print from a current line. They write to it, so a case
    // needs a fresh one. Comestivel and DeslocamentoValor keep their defaults unless a test sets
    // them.
    static U::TEstadoLayout Estado(int linha, int deslocamento = 0) {
        U::TEstadoLayout e;
        e.Linha = linha;
        e.Deslocamento = deslocamento;
        e.ConsignatarioIni = "PRIMEIRO CLIENTE";
        e.PesoPagina = 10.5;
        e.QuantidadePagina = 3;
        return e;
    }
};

// Right-aligned, with the padding compared too: a cell given at column 76 has six blanks first and
// its digit 1 at column 82. Cells therefore name the start of the field, not of the number.
const std::string kPeso = "      1.234,500";  // ",0.000" in 15
const std::string kQtde = "     17,00";       // ",0.00" in 10

TEST_F(Totais, CertificateBlockOfTheDialogInBothVariants) {
    struct Caso {
        const char* nome;
        Entrada e;
        std::vector<Celula_> celulas;
    } casos[] = {
        {"other method, no company data, one consignee, seal 00:00",
         {},
         {{23, 32, "12002"}, {23, 60, "2"}, {23, 76, kPeso}, {23, 97, kQtde}, {23, 113, "4 GRAUS"},
          {27, 33, "TELVAN"}, {26, 95, "MERCADO BOM PRECO"}, {29, 35, "CAMINHAO"}, {29, 96, "CURITIBA - PR"},
          {30, 47, "00:00:00"}, {30, 100, "L-77"}, {31, 87, "02"}, {34, 94, "02"}, {34, 106, "Março"},
          {34, 135, "2026"}, {26, 37, "            "}}},
        {"METODO_C, company data, several consignees, seal 08:30",
         {"METODO_C", 1, true, 8, 30},
         // At line 26 the company's name is printed over the consignee's,
         // which shows through its blanks, as on paper.
         {{23, 24, "12002"}, {23, 44, "2"}, {23, 66, kPeso}, {23, 87, kQtde}, {23, 103, "4 GRAUS"},
          {26, 31, "CHAPEC"}, {26, 37, "CHAPECO - SC"}, {26, 95, "FRIGORIF"}, {26, 103, "FRIGORIFICO"},
          {27, 25, "TELVAN"}, {27, 89, "DIVERSOS"}, {28, 47, "S.I.F. 1234"}, {28, 97, "FRIGOR"},
          {28, 103, "FRIGORIFICO TESTE LTDA"}, {29, 39, "Rodoviário - CAMINHAO"}, {29, 96, "DIVERSOS"},
          {30, 38, "08:30:00"}, {30, 89, "L-77"}, {31, 79, "02"}, {34, 87, "02"}, {34, 97, "Março"},
          {34, 122, "2026"}}},
        {"a value that is not exactly METODO_C", {"metodo_c"}, {{23, 32, "12002"}, {27, 33, "TELVAN"}}},
    };
    for (const Caso& c : casos) {
        // The checks fail inside Confere, which knows just line and column; the trace adds which
        // case was running.
        SCOPED_TRACE(c.nome);
        Confere(Pagina(c.e, [](TF& f) { f.ImprimeTotaisCertificadoSanitario(); }), c.celulas);
    }
}

// Compares the whole page, so it also catches stray text between the cells that the test above
// looks at.
TEST_F(Totais, OsmiraPageMatchesTheForm) {
    const std::string pagina = Pagina({}, [](TF& f) { f.ImprimeTotaisCertificadoSanitario(); });
    // Opened as binary so that line ends are compared as stored. If the file can't be opened the
    // expected text is empty, and a printed page then fails the comparison.
    std::ifstream in(std::string(FAT_TEST_DATA_DIR) + "/osmira_variante2.txt", std::ios::binary);
    std::stringstream esperado;
    esperado << in.rdbuf();
    EXPECT_EQ(pagina, esperado.str());
}

TEST_F(Totais, TelvanHalvicAndPintharBlocksOfTheDialog) {
    struct Caso {
        const char* nome;
        Entrada e;
        void (TF::*bloco)();
        std::vector<Celula_> celulas;
    } casos[] = {
        {"Telvan, METODO_C", {"METODO_C"}, &TF::ImprimeTotaisGuiaTransitoTelvan,
         {{23, 25, "12002"}, {24, 31, "CHAPECO - SC"}, {24, 95, "FRIGORIFICO TESTE LTDA"}, {26, 41, "PLANTA 1- S.I.F 1234"},
          {25, 28, "TELVAN"}, {25, 98, "MERCADO BOM PRECO"}, {27, 30, "CAMINHAO"}, {27, 92, "CURITIBA - PR"},
          {28, 40, "00:00:00"}, {29, 80, "02"}, {32, 25, "                 CHAPECO,"}, {32, 126, "2026"}}},
        {"Telvan, other method, several consignees", {nullptr, 0, true}, &TF::ImprimeTotaisGuiaTransitoTelvan,
         {{23, 32, "12002"}, {27, 33, "TELVAN"}, {27, 92, "DIVERSOS"}, {27, 103, "DIVERSOS"}, {28, 35, "CAMINHAO"},
          {34, 135, "2026"}}},
        {"Halvic: dated by the invoice", {}, &TF::ImprimeTotaisGuiaTransitoHalvic,
         {{24, 25, "12002"}, {24, 89, kQtde}, {27, 28, "CHAPECO - SC"}, {28, 26, "HALVIC - S.I.F.: 1234"},
          {28, 90, "MERCADO BOM PRECO"}, {29, 36, "PLANTA 1- S.I.F 1234"}, {30, 27, "CAMINHAO"},
          {30, 87, "CURITIBA - PR"}, {35, 28, "                 CHAPECO,"}, {35, 73, "27"}, {35, 96, "Fevereiro"},
          {35, 121, "2026"}}},
        {"Pinthar with company data: the name covers the SIF text", {nullptr, 1}, &TF::ImprimeTotaisGuiaTransitoPinthar,
         {{38, 25, "12002"}, {38, 135, "4 GRAUS"}, {42, 103, "MERCADO BOM PRECO"}, {43, 41, "FRIGORIFICO TESTE LTDA"},
          {43, 100, "FRIGORIFICO TESTE LTDA"}, {44, 33, "Rodoviário - CAMINHAO"}, {47, 99, "02"},
          {51, 68, "                 CHAPECO,"}, {51, 151, "2026"}}},
        {"Pinthar certificate without company data", {}, &TF::ImprimeTotaisCertificadoSanitarioPinthar,
         {{43, 41, "PLANTA 1- S.I.F 1234"}, {44, 33, "CAMINHAO"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Confere(Pagina(c.e, [&](TF& f) { (f.*c.bloco)(); }), c.celulas);
    }
}

// Doesn't use Pagina, because the establishment has to be typed in the dialog before printing
// starts.
TEST_F(Totais, HalvicPrintsTheTypedEstablishment) {
    Configura(kGuia, kGuia);
    std::string pagina;
    CorpoDoLayout = [](TF& f) { f.ImprimeTotaisGuiaTransitoHalvic(); };
    NoDialogo([&](TF& f) {
        f.edtEstabelecimentoOrigem->SetText("FAZENDA BOA");
        pagina = Imprime(f, 0);
    });
    // The same cell holds "PLANTA 1- S.I.F 1234" when nothing is typed. Reading 12 columns for an
    // 11-letter name takes in the next one, where a leftover of that text would show a full stop.
    EXPECT_EQ(Celula(pagina, 29, 36, 12), "FAZENDA BOA ");
}

TEST_F(Totais, RunningBlocksMoveTheCurrentLine) {
    struct Caso {
        const char* nome;
        void (*bloco)(TF&, U::TEstadoLayout&);
        int comestivel;
        int move;
    } casos[] = {
        {"Telvan Morvith", U::ImprimeTotaisGuiaTransitoAvulsoTelvanMorvith, 0, 0},
        {"Xendra certificate, inedible", U::ImprimeTotaisCertificadoAvulsoXendra, 0, 1},
        {"Xendra certificate, edible", U::ImprimeTotaisCertificadoAvulsoXendra, 1, 0},
        {"Xendra guide", U::ImprimeTotaisGuiaTransitoAvulsoXendra, 0, 1},
        {"Calvera certificate", U::ImprimeTotaisCertificadoAvulsoCalvera, 0, 3},
        {"Calvera guide", U::ImprimeTotaisGuiaTransitoAvulsoCalvera, 0, 3},
        {"Trusmel certificate", U::ImprimeTotaisCertificadoAvulsoTrusmel, 0, 1},
        {"Trusmel guide, inedible", U::ImprimeTotaisGuiaTransitoAvulsoTrusmelNaoComestivel, 0, 3},
        {"Trusmel guide, edible", U::ImprimeTotaisGuiaTransitoAvulsoTrusmelComestivel, 1, 2},
        {"Pelvano certificate", U::ImprimeTotaisCertificadoAvulsoPelvano, 0, 2},
        {"Pelvano guide", U::ImprimeTotaisGuiaTransitoAvulsoPelvanoNaoComestivel, 0, 0},
        {"Pelvano guide, edible", U::ImprimeTotaisGuiaTransitoAvulsoPelvanoComestivel, 1, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        U::TEstadoLayout e = Estado(20);
        e.Comestivel = c.comestivel;
        // The page is dropped here. The state is captured by reference, so what the block did to
        // Linha is still there for the check below.
        Pagina({}, [&](TF& f) { c.bloco(f, e); });
        EXPECT_EQ(e.Linha, 20 + c.move);
    }
}

TEST_F(Totais, CalveraGuideFromTheCurrentLine) {
    struct Caso {
        const char* nome;
        Entrada e;
        std::vector<Celula_> celulas;
    } casos[] = {
        {"no mark, no company data, seal 00:00 left out",
         {},
         {{21, 22, "12002"}, {21, 76, kPeso}, {21, 97, kQtde}, {21, 110, "4 GRAUS"}, {24, 34, "CHAPECO - SC"},
          {24, 90, "FRIGORIFICO TESTE LTDA"}, {25, 34, "SIF 1234"}, {25, 90, "PRIMEIRO CLIENTE"},
          {26, 34, "PLANTA 1- S.I.F 1234"}, {28, 34, "CAMINHAO - ABC1D23"}, {28, 90, "CURITIBA - PR"},
          {29, 34, "        "}, {29, 90, "L-77"}, {30, 61, "02"}, {34, 39, "                 CHAPECO,"},
          {34, 84, "02"}, {34, 105, "Março"}, {34, 130, "26"}}},
        {"company data and seal 08:30",
         {nullptr, 1, false, 8, 30},
         {{26, 34, "  - S.I.F 1234"}, {29, 34, "08:30:00"}, {28, 34, "RODOVIARIO - CAMINHAO - ABC1D23"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        U::TEstadoLayout e = Estado(20);
        Confere(Pagina(c.e, [&](TF& f) { U::ImprimeTotaisGuiaTransitoAvulsoCalvera(f, e); }), c.celulas);
    }
}

// With company data the text starts with RODOVIARIO, followed by whatever was typed. Without it,
// RODOVIARIO stands in for an empty vehicle that has a plate, a typed vehicle is printed as it is,
// and blanks with no plate give nothing.
TEST_F(Totais, TransportTextOfTheRunningBlocks) {
    struct Caso {
        int dados;
        const char* meio;
        const char* placa;
        const char* texto;
    } casos[] = {
        {0, "", "ABC1D23", "RODOVIARIO - ABC1D23"}, {0, "  ", "", ""},
        {0, "CAMINHAO", "", "CAMINHAO"},             {1, "", "", "RODOVIARIO"},
        {1, "CAMINHAO", "ABC1D23", "RODOVIARIO - CAMINHAO - ABC1D23"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.meio) + "/" + c.placa);
        Entrada en;
        en.dados = c.dados;
        en.meio = c.meio;
        en.placa = c.placa;
        U::TEstadoLayout e = Estado(20);
        const std::string pagina = Pagina(en, [&](TF& f) { U::ImprimeTotaisGuiaTransitoAvulsoCalvera(f, e); });
        // Reads 40 columns and trims the right side, so text printed after the expected one is
        // noticed, and an empty expectation means that the whole stretch is blank.
        EXPECT_EQ(rtl::TrimRight(Celula(pagina, 28, 34, 40)), c.texto);
    }
}

TEST_F(Totais, XendraCertificateVariantsAndValueShift) {
    {
        SCOPED_TRACE("edible: from L, value columns shifted, place and copies");
        U::TEstadoLayout e = Estado(20, -1);
        // Moves the value columns alone: the weight lands at 76 - 4 = 72, while the invoice number
        // stays at column 22 as in the inedible variant below.
        e.DeslocamentoValor = -4;
        e.Comestivel = 1;
        Confere(Pagina({}, [&](TF& f) { U::ImprimeTotaisCertificadoAvulsoXendra(f, e); }),
                {{20, 22, "12002"}, {20, 72, kPeso}, {20, 92, "   17,000"}, {20, 109, "4 GRAUS"},
                 {22, 33, "CHAPECO - SC"}, {23, 33, "SIF 1234"}, {28, 71, "02"},
                 {30, 62, "                      CHAPECO,"}, {30, 94, "02"}, {30, 107, "Março"}, {30, 130, "26"}});
    }
    {
        SCOPED_TRACE("inedible: one line lower, no shipping point, place or copies");
        U::TEstadoLayout e = Estado(20, -1);
        e.Comestivel = 0;
        Confere(Pagina({}, [&](TF& f) { U::ImprimeTotaisCertificadoAvulsoXendra(f, e); }),
                {{21, 22, "12002"}, {21, 76, kPeso}, {23, 33, "            "}, {23, 89, "FRIGORIFICO TESTE LTDA"},
                 {31, 75, "02"}, {31, 103, "Março"}, {31, 121, "26"}});
    }
}

// The three certificates must show the state's 10,500 and 3,000, while the Pelvano guide must show
// the form's sums although it receives the same state. Mixing the two up would still print a
// plausible page.
TEST_F(Totais, CertificateBlocksOfTheLayoutsPrintTheLayoutsPageSums) {
    struct Caso {
        const char* nome;
        void (*bloco)(TF&, U::TEstadoLayout&);
        std::vector<Celula_> celulas;
    } casos[] = {
        {"Calvera", U::ImprimeTotaisCertificadoAvulsoCalvera,
         {{21, 76, "         10,500"}, {21, 97, "    3,000"}, {34, 76, "02"}, {34, 100, "Março"}, {34, 120, "26"}}},
        {"Trusmel", U::ImprimeTotaisCertificadoAvulsoTrusmel,
         {{20, 78, "         10,500"}, {20, 95, "    3,000"}, {23, 24, " "}, {23, 94, "PRIMEIRO CLIENTE"}, {29, 134, "26"}}},
        {"Pelvano", U::ImprimeTotaisCertificadoAvulsoPelvano,
         {{21, 75, "         10,500"}, {21, 95, "    3,000"}, {26, 25, "CAMINHAO - ABC1D23"}, {31, 132, "26"}}},
        {"Pelvano guide: the dialog's sums", U::ImprimeTotaisGuiaTransitoAvulsoPelvanoComestivel,
         {{20, 75, kPeso}, {20, 95, kQtde}, {29, 38, "                 CHAPECO,"}}},
        {"Telvan Morvith: fixed lines, shifted", U::ImprimeTotaisGuiaTransitoAvulsoTelvanMorvith,
         {{24, 20, "12002"}, {27, 20, "TELVAN"}, {28, 84, "FRIGORIFICO TESTE LTDA"}, {29, 21, "CAMINHAO"},
          {34, 115, "26"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        U::TEstadoLayout e = Estado(20, c.bloco == U::ImprimeTotaisGuiaTransitoAvulsoTelvanMorvith ? -5 : 0);
        Confere(Pagina({}, [&](TF& f) { c.bloco(f, e); }), c.celulas);
    }
}

}  // namespace
