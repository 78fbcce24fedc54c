// The Nemtra Norte and Corvane manual invoices: one design, two forms. The
// screen's print dialog first, the company's next number without form
// control, the carry-over of 11 (14) item lines a page, the description's
// further lines counted towards the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <tuple>

#include "Devolucoes.h"
#include "NotasAvulsas.h"
#include "boundary/ChamadaImpressao.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Corvane.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Nemtra.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_NemtraNorte.h"
#include "vcl/ScriptedUi.h"

namespace notas_avulsas_test::nemtra_norte {
namespace {

const char* const Para = "A TRANSPORTAR....    ";
const char* const De = "DE TRANSPORTE .....  ";

struct Forma {
    const char* nome;
    void (*rotina)(rtl::TComponent*, rdprint::TRDprint*);
    int linhas;     // item lines of a first page
    int primeira;   // the first item's line
    int linhaNumero, colunaNumero;  // the number at the top
    int rodape;     // the number at the foot, column 86
    int totais;     // the first totals row; TOTAL_PRODUTOS at 82
    int observacao;
    int linhaInscricao;
};

const Forma Formas[] = {
    {"nemtranorte", &U_Impressao_Nota_Avulsa_NemtraNorte::ImpressaoNotaAvulsaNemtraNorte, 11, 22, 2, 88, 61, 40, 34, 14},
    {"corvane", &U_Impressao_Nota_Avulsa_Corvane::ImpressaoNotaAvulsaCorvane, 14, 20, 4, 86, 63, 42, 33, 16},
    {"nemtra", &U_Impressao_Nota_Avulsa_Nemtra::ImpressaoNotaAvulsaNemtra, 14, 19, 3, 86, 61, 41, 34, 15},
};

class NotaAvulsaNemtraNorte : public NotasAvulsas {
protected:
    bool RodaCom(const Forma& f, bool ok = true) {
        erp.Ui().AnswerPrint(ok);
        return Roda(f.rotina);
    }
    // One note, the company's sequence back at 100.
    void Uma(const Nota& n) {
        Limpa();
        Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 100 WHERE CODIGO_EMPRESA = 1");
        Cria(n);
        Chaves({n.id});
    }
    double Numero(int id) {
        return Scalar("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(id))
            .AsFloat();
    }
    double Sequencia() {
        return Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").AsFloat();
    }
};

TEST_F(NotaAvulsaNemtraNorte, CarryOverOfEachForm) {
    for (const Forma& f : Formas) {
        SCOPED_TRACE(f.nome);
        const int para = f.primeira + f.linhas;  // the line below the page's last item
        // The page's lines, one more, and a second page filled exactly.
        for (const auto& [itens, paginas] : {std::pair{f.linhas, 1}, {f.linhas + 1, 2}, {2 * f.linhas - 1, 3}}) {
            SCOPED_TRACE(itens);
            Uma(Nota{.itens = Itens(itens)});
            EXPECT_FALSE(RodaCom(f));
            ASSERT_EQ(Paginas(), paginas);
        }
        const std::string soma1 = Reais(f.linhas * 500.0), soma2 = Reais((2 * f.linhas - 1) * 500.0);
        EXPECT_EQ(Em(1, para - 1, 1), "  101");
        EXPECT_EQ(Em(1, para, 28), Para + soma1);
        EXPECT_EQ(Em(1, f.totais, 82), "******");
        EXPECT_EQ(Em(1, f.rodape, 86), "000101");
        EXPECT_EQ(Em(2, f.primeira, 10), De + soma1);
        EXPECT_EQ(Em(2, f.primeira + 1, 1), "  101");
        EXPECT_EQ(Em(2, para - 1, 1), "  101");
        EXPECT_EQ(Em(2, para, 28), Para + soma2);
        // The third page holds only the carried total and the closing blocks.
        EXPECT_EQ(Em(3, f.primeira, 10), De + soma2);
        EXPECT_EQ(Em(3, f.primeira + 1, 1), "");
        EXPECT_EQ(Em(3, f.totais, 82), soma2);
        EXPECT_EQ(Em(3, f.linhaNumero, f.colunaNumero), "000101");
        EXPECT_EQ(Em(3, f.linhaInscricao, 62), "110.042.490.114");
    }
}

TEST_F(NotaAvulsaNemtraNorte, DescriptionLinesCountTowardsThePage) {
    const Forma& f = Formas[0];
    const std::string d41 = std::string(40, 'A') + "B";
    std::string d200;
    for (int k = 0; k < 200; ++k) d200 += char('A' + k / 40);
    // Ten items, one of two lines: 11 lines on one page; one more item: two pages.
    for (const auto& [itens, paginas] : {std::pair{10, 1}, {11, 2}}) {
        std::vector<Item> v = Itens(itens);
        v[0].descricao = d41;
        Uma(Nota{.itens = v});
        EXPECT_FALSE(RodaCom(f));
        ASSERT_EQ(Paginas(), paginas) << itens;
        EXPECT_EQ(Em(1, 22, 7), std::string(40, 'A'));
        EXPECT_EQ(Em(1, 23, 7), "B");
        EXPECT_EQ(Em(1, 24, 1), "  101");
    }
    EXPECT_EQ(Em(1, 33, 28), Para + Reais(5000));
    // A description of 200 characters (the column's width): five lines; a missing
    // product code leaves its column empty.
    Uma(Nota{.itens = {Item{.produto = 0, .descricao = d200}}});
    EXPECT_FALSE(RodaCom(f));
    EXPECT_EQ(Em(1, 22, 1), "");
    EXPECT_EQ(Em(1, 22, 51), "000");
    EXPECT_EQ(Em(1, 22, 83), "    500,00");
    EXPECT_EQ(Em(1, 26, 7), d200.substr(160, 40));
    EXPECT_EQ(Em(1, 27, 7), "");
}

// A description line that breaks the page prints on the new page without
// counting: that page still holds its full number of items.
TEST_F(NotaAvulsaNemtraNorte, ADescriptionLineOpeningAPageDoesNotCount) {
    for (const Forma& f : Formas) {
        SCOPED_TRACE(f.nome);
        std::vector<Item> v = Itens(2 * f.linhas);
        v[f.linhas - 1].descricao = std::string(40, 'A') + "B";
        Uma(Nota{.itens = v});
        EXPECT_FALSE(RodaCom(f));
        ASSERT_EQ(Paginas(), 3);
        const std::string soma = Reais((2 * f.linhas - 1) * 500.0);
        EXPECT_EQ(Em(1, f.primeira + f.linhas, 28), Para + Reais(f.linhas * 500.0));
        EXPECT_EQ(Em(2, f.primeira, 10), De + Reais(f.linhas * 500.0));
        EXPECT_EQ(Em(2, f.primeira + 1, 7), "B");
        // Items on the lines below it, as many as a continued page holds.
        EXPECT_EQ(Em(2, f.primeira + 2, 1), "  101");
        EXPECT_EQ(Em(2, f.primeira + f.linhas, 1), "  101");
        EXPECT_EQ(Em(2, f.primeira + f.linhas + 1, 28), Para + soma);
        EXPECT_EQ(Em(3, f.primeira, 10), De + soma);
        EXPECT_EQ(Em(3, f.primeira + 1, 1), "  101");
        EXPECT_EQ(Em(3, f.primeira + 2, 1), "");
    }
}

TEST_F(NotaAvulsaNemtraNorte, NumbersTwoNotesAndPagesThemApart) {
    for (const Forma& f : Formas) {
        SCOPED_TRACE(f.nome);
        Limpa();
        Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 100 WHERE CODIGO_EMPRESA = 1");
        Cria(Nota{.id = 1, .itens = Itens(f.linhas + 1)});
        Cria(Nota{.id = 2, .itens = Itens(f.linhas)});
        Chaves({1, 2});
        EXPECT_FALSE(RodaCom(f));
        ASSERT_EQ(Paginas(), 3);
        EXPECT_EQ(Numero(1), 101);
        EXPECT_EQ(Numero(2), 102);
        EXPECT_EQ(Sequencia(), 102);
        EXPECT_EQ(Em(3, f.linhaNumero, f.colunaNumero), "000102");
        EXPECT_EQ(Em(3, f.primeira + f.linhas - 1, 1), "  101");
        EXPECT_EQ(Em(3, f.primeira + f.linhas, 28), "");
        EXPECT_EQ(Em(3, f.totais, 82), Reais(f.linhas * 500.0));
        EXPECT_EQ(Em(2, f.totais, 82), Reais((f.linhas + 1) * 500.0));
    }
    // A printed note prints its own number again and writes nothing.
    const Forma& f = Formas[0];
    Uma(Nota{.numero = 456, .situacao = "I"});
    EXPECT_FALSE(RodaCom(f));
    EXPECT_EQ(Em(1, 2, 88), "000456");
    EXPECT_EQ(Sequencia(), 100);
    // With form control the note's own number, the sequence set to it.
    Exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = 1");
    Uma(Nota{.numero = 456});
    EXPECT_FALSE(RodaCom(f));
    EXPECT_EQ(Em(1, 2, 88), "000456");
    EXPECT_EQ(Numero(1), 456);
    EXPECT_EQ(Sequencia(), 456);
    EXPECT_EQ(Situacao(1), "I");
}

TEST_F(NotaAvulsaNemtraNorte, NemtraSixDigitNumbersAndComp12Items) {
    const Forma& f = Formas[2];
    // 999999 drawn last: the next is 1000000, raised to 1000001, printed 000001.
    Uma(Nota{.observacoesAdicionais = "MANTER REFRIGERADO"});
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 999999 WHERE CODIGO_EMPRESA = 1");
    EXPECT_FALSE(RodaCom(f));
    EXPECT_EQ(Numero(1), 1000001);
    rdprint::TFonte estilo;
    EXPECT_EQ(Em(1, 3, 86, &estilo), "000001");
    EXPECT_TRUE(estilo.Empty());
    EXPECT_EQ(Em(1, 61, 86), "000001");
    EXPECT_EQ(Em(1, 19, 7, &estilo), "CONTRAFILE BOVINO RESFRIADO");
    EXPECT_TRUE(estilo.Contains(rdprint::comp12));
    EXPECT_EQ(Em(1, 53, 1, &estilo), "MANTER REFRIGERADO");
    EXPECT_TRUE(estilo.Contains(rdprint::comp12));
    EXPECT_EQ(Em(1, 8, 2), "5101-VENDA DE PRODUCAO DO");
    EXPECT_EQ(Em(1, 48, 48), "JUNDIAI");
    // Six digits print in `normal`.
    Uma(Nota{});
    EXPECT_FALSE(RodaCom(f));
    EXPECT_EQ(Em(1, 3, 86, &estilo), "000101");
    EXPECT_TRUE(estilo.Contains(rdprint::normal));
}

// A note numbered under the sequence's lock whose write-back fails rolls
// the lock's transaction back: no number kept, nothing left locked.
TEST_F(NotaAvulsaNemtraNorte, AFailedWriteBackReleasesTheSequence) {
    const Forma& f = Formas[0];
    Uma(Nota{});
    Exec("CREATE OR REPLACE TRIGGER KORVA_MAT.TRG_FALHA_SEQUENCIA BEFORE UPDATE ON KORVA_MAT.NOTA_SAIDA_SEQUENCIA "
         "FOR EACH ROW BEGIN RAISE_APPLICATION_ERROR(-20001, 'falha'); END;");
    EXPECT_ANY_THROW(RodaCom(f));
    EXPECT_FALSE(erp.Engine().InTransaction());
    EXPECT_FALSE(erp.Engine().HoldsLocks());
    EXPECT_EQ(Numero(1), 456);
    EXPECT_EQ(Situacao(1), "A");
    EXPECT_EQ(Sequencia(), 100);
}

// Nemtra's form prints its header, totals and carrier in `normal`; only the
// time, a number of more than six digits, the asterisks and the body
// observation keep the default font, and the items and additional data
// comp12. Nemtra Norte's own boxes stay in the default font.
TEST_F(NotaAvulsaNemtraNorte, NemtraBoxesInNormalTheRestInTheDefaultFont) {
    Uma(Nota{.itens = Itens(15), .observacaoCorpo = "PEDIDO 7781"});
    EXPECT_FALSE(RodaCom(Formas[2]));
    ASSERT_EQ(Paginas(), 2);
    enum Estilo { Normal, Padrao };
    const struct {
        int pagina, linha, coluna;
        Estilo estilo;
    } celulas[] = {
        {1, 3, 60, Normal},  {1, 3, 86, Normal},  {1, 8, 2, Normal},    {1, 8, 30, Normal},  {1, 11, 2, Normal},
        {1, 11, 62, Normal}, {1, 11, 85, Normal}, {1, 13, 2, Normal},   {1, 13, 73, Normal}, {1, 15, 57, Normal},
        {1, 15, 62, Normal}, {1, 61, 86, Normal}, {2, 41, 8, Normal},   {2, 41, 82, Normal}, {2, 43, 82, Normal},
        {2, 46, 2, Normal},  {2, 46, 59, Normal}, {2, 48, 48, Normal},  {2, 50, 67, Normal}, {1, 14, 86, Padrao},
        {1, 41, 82, Padrao}, {1, 46, 2, Padrao},  {2, 34, 7, Padrao},
    };
    for (const auto& c : celulas) {
        SCOPED_TRACE(std::to_string(c.pagina) + "/" + std::to_string(c.linha) + "/" + std::to_string(c.coluna));
        rdprint::TFonte estilo;
        EXPECT_NE(Em(c.pagina, c.linha, c.coluna, &estilo), "");
        if (c.estilo == Normal) {
            EXPECT_TRUE(estilo.Contains(rdprint::normal));
        } else {
            EXPECT_TRUE(estilo.Empty());
        }
    }
    Uma(Nota{});
    EXPECT_FALSE(RodaCom(Formas[0]));
    for (const auto& [linha, coluna] : {std::pair{2, 88}, {10, 2}, {40, 82}, {45, 4}}) {
        rdprint::TFonte estilo;
        EXPECT_NE(Em(1, linha, coluna, &estilo), "") << linha << "/" << coluna;
        EXPECT_TRUE(estilo.Empty()) << linha << "/" << coluna;
    }
}

TEST_F(NotaAvulsaNemtraNorte, CancelledDialogWritesNothing) {
    for (const Forma& f : Formas) {
        Uma(Nota{});
        EXPECT_FALSE(RodaCom(f, false));
        EXPECT_EQ(Job(), nullptr);
        EXPECT_EQ(Situacao(1), "A");
        EXPECT_EQ(Numero(1), 456);
        EXPECT_EQ(Sequencia(), 100);
    }
}

TEST_F(NotaAvulsaNemtraNorte, CorvanePropertyAndObservation) {
    const Forma& f = Formas[1];
    Exec("UPDATE KORVA_PEC.PROPRIEDADE_RURAL SET DESCRICAO = 'FAZENDA SANTA RITA - RETIRO 2' WHERE ID_PROPRIEDADE_RURAL = 7");
    Uma(Nota{.cliente = 2, .itens = Itens(14), .observacaoCorpo = std::string(90, 'O') + "P", .propriedade = true});
    EXPECT_FALSE(RodaCom(f));
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(Em(1, 14, 2), "FAZENDA SANTA RITA - RETIRO 2");
    EXPECT_EQ(Em(1, 14, 52), "RURAL");
    EXPECT_EQ(Em(1, 12, 62), "123.456.789-09");
    // The observation starts on 33 whatever the items took.
    EXPECT_EQ(Em(1, 33, 7), std::string(90, 'O'));
    EXPECT_EQ(Em(1, 34, 7), "P");
    // A property without a description: the entity's address.
    Exec("UPDATE KORVA_PEC.PROPRIEDADE_RURAL SET DESCRICAO = NULL, BAIRRO = NULL WHERE ID_PROPRIEDADE_RURAL = 7");
    Uma(Nota{.cliente = 2, .propriedade = true});
    EXPECT_FALSE(RodaCom(f));
    EXPECT_EQ(Em(1, 14, 2), "SITIO BOA VISTA S/N");
    EXPECT_EQ(Em(1, 14, 52), "ZONA RURAL");
}

TEST_F(NotaAvulsaNemtraNorte, GoldenPages) {
    for (const Forma& f : Formas) {
        SCOPED_TRACE(f.nome);
        Nota n;
        n.itens = Itens(f.linhas - 1);
        n.itens.push_back(Item{102, "COSTELA BOVINA CONGELADA EM PECAS DE TAMANHO VARIADO", 4, 12, 18.5, "CX", "051"});
        n.observacaoCorpo = "PEDIDO 7781 - ENTREGA NA DOCA 3";
        n.observacoesAdicionais = "MANTER REFRIGERADO ENTRE 0 E 4 GRAUS - CONFERIR LACRE NA CHEGADA";
        Uma(n);
        EXPECT_FALSE(RodaCom(f));
        ASSERT_EQ(Paginas(), 2);
        devolucoes_test::ComparaGolden(*Job(), 1, std::string("nota_avulsa_") + f.nome + "_1.txt");
        devolucoes_test::ComparaGolden(*Job(), 2, std::string("nota_avulsa_") + f.nome + "_2.txt");
    }
}

TEST_F(NotaAvulsaNemtraNorte, HostsPrintCallReachesTheExports) {
    for (const char* e :
         {"ex_impressao_nota_avulsa_nemtranorte", "ex_impressao_nota_avulsa_corvane", "ex_impressao_nota_avulsa_nemtra"}) {
        SCOPED_TRACE(e);
        Uma(Nota{.itens = Itens(20)});
        erp.Ui().AnswerPrint(true);
        std::ostringstream saida;
        std::string erro;
        ASSERT_EQ(ChamadaImpressao::Chama(e, {"1"}, false, saida, erro), 0) << erro;
        EXPECT_NE(saida.str().find(De), std::string::npos);
        EXPECT_EQ(Situacao(1), "I");
    }
}

}  // namespace
}  // namespace notas_avulsas_test::nemtra_norte

namespace notas_avulsas_test::nemtra_norte {
namespace {

// The demo's notes as the README walks them.
class NotaAvulsaNemtraNorteDemo : public testsupport::ErpTest {};

TEST_F(NotaAvulsaNemtraNorteDemo, ThirtyFiveItemsOnEachForm) {
    erp.LoadDemo();
    const double proxima =
        Scalar("SELECT SEQUENCIA_NOTA + 1 FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").AsFloat();
    // Rump (650,00) and ribs (402,50) by turns.
    for (const auto& [e, paginas, para] :
         {std::tuple{"ex_impressao_nota_avulsa_nemtranorte", 4, "A TRANSPORTAR....    5.912,50"},
          {"ex_impressao_nota_avulsa_corvane", 3, "A TRANSPORTAR....    7.367,50"},
          {"ex_impressao_nota_avulsa_nemtra", 3, "A TRANSPORTAR....    7.367,50"},
          {"ex_ImpressaoNotaAvulsaKelmorDrossel", 2, "A TRANSPORTAR....           16.840,00"}}) {
        SCOPED_TRACE(e);
        erp.Ui().AnswerPrint(true);
        std::ostringstream saida;
        std::string erro;
        ASSERT_EQ(ChamadaImpressao::Chama(e, {"9979001"}, false, saida, erro), 0) << erro;
        const std::string t = saida.str();
        EXPECT_EQ(std::count(t.begin(), t.end(), '\f'), paginas - 1);
        EXPECT_NE(t.find(para), std::string::npos);
        EXPECT_NE(t.find("18.542,50"), std::string::npos);
    }
    // The first print took company 1's next number; the titles follow it.
    EXPECT_EQ(Scalar("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9979001").AsFloat(), proxima);
    EXPECT_EQ(Scalar("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9979001").AsString(),
              ImpressaoComum::NumeroSimples(proxima) + "-1");
    // The property's description as the address on the Corvane form.
    erp.Ui().AnswerPrint(true);
    std::ostringstream saida;
    std::string erro;
    ASSERT_EQ(ChamadaImpressao::Chama("ex_impressao_nota_avulsa_corvane", {"9979002"}, false, saida, erro), 0) << erro;
    const std::string t = saida.str();
    EXPECT_NE(t.find("FAZENDA SAO JOAO - RETIRO DO CORREGO FUNDO"), std::string::npos);
    // The town and state of its postal code, the registration in the
    // state's mask, and the ICMS of its two items at 12 % in the totals.
    EXPECT_NE(t.find("ARACATUBA"), std::string::npos);
    EXPECT_NE(t.find("593.118.007.197"), std::string::npos);
    EXPECT_NE(t.find("1.052,50        126,30"), std::string::npos) << t;
}

}  // namespace
}  // namespace notas_avulsas_test::nemtra_norte
