// The members told by their differences: Nemtra Norte, Fentira, Grevik and
// the two Holvar layouts; one golden page each.
#include <sstream>

#include <gtest/gtest.h>

#include "Devolucoes.h"
#include "printlayouts/returns/ImpressaoNotaDevolucao.h"
#include "printlayouts/returns/U_ImpressaoNotaDevolucaoFentira.h"
#include "printlayouts/returns/U_ImpressaoNotaDevolucaoHolvarNovo.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Grevik.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Holvar.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_NemtraNorte.h"
#include "rtl/Exception.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"

namespace devolucoes_test {
namespace {

using U_ImpressaoNotaDevolucaoFentira::ImpressaoNotaDevolucaoFentira;
using U_ImpressaoNotaDevolucaoHolvarNovo::ImpressaoNotaDevolucaoHolvarNovo;
using U_Impressao_Nota_Devolucao_Grevik::ImpressaoNotaDevolucaoGrevik;
using U_Impressao_Nota_Devolucao_Holvar::ImpressaoNotaDevolucaoHolvar;
using U_Impressao_Nota_Devolucao_NemtraNorte::ImpressaoNotaDevolucaoNemtraNorte;

std::vector<Item> Itens(int n, int produto = 1) {
    std::vector<Item> v;
    for (int i = 0; i < n; ++i) v.push_back({produto, 1, 2, 10});
    return v;
}

class Membros : public Devolucoes {
protected:
    // Fentira's printer set-up, answered OK or Cancel.
    void Setup(bool ok) {
        erp.Ui().OnModal("TRDprintSetup", [ok](vcl::TCustomForm& f) { f.SetModalResult(ok ? vcl::mrOk : vcl::mrCancel); });
    }
    std::string Situacao(int id) {
        return Scalar("SELECT SITUACAO FROM KORVA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = " + std::to_string(id))
            .AsString();
    }
};

TEST_F(Membros, NemtraNorteLeadsWithTheCodeAndSkipsCancelledInvoices) {
    Cria({.id = 1, .observacao = "Avaria.", .itens = {{1, 2, 20.5, 40}}});
    Cria({.id = 2, .situacaoNota = "C"});
    Chaves({1, 2});
    Roda(ImpressaoNotaDevolucaoNemtraNorte, true);
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Job().Linhas, 66);
    EXPECT_EQ(Job().Colunas, 166);
    EXPECT_EQ(Em(1, 2, 145), "101");
    EXPECT_EQ(Em(1, 22, 2), "    101");
    EXPECT_EQ(Em(1, 22, 157), "12,0");
    EXPECT_EQ(Em(1, 36, 11), "Avaria.");
    EXPECT_EQ(Em(1, 40, 80), "0,00");  // no substitution columns
    EXPECT_EQ(Em(1, 52, 4), "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
    EXPECT_EQ(Em(1, 53, 4), "   1202");
    EXPECT_EQ(Em(1, 61, 142), "101");
    // The cancelled inbound invoice prints its drawn number but stays unwritten.
    EXPECT_EQ(Em(2, 2, 145), "102");
    EXPECT_EQ(Situacao(1), "I");
    EXPECT_EQ(Situacao(2), "A");
    EXPECT_DOUBLE_EQ(Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA").AsFloat(), 101);
    ComparaGolden(Job(), 1, "nemtranorte.txt");
}

// The header's ICMS figures are the own operation's: a substitution line
// at a higher rate changes neither the rate beside the base nor the base.
TEST_F(Membros, TheHeadersIcmsRateIsTheOwnOperationsNotTheSubstitutions) {
    Cria({.id = 1, .itens = {{1, 1, 10, 12}}});
    Exec("INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
         "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO) VALUES (1, 1, 5, 1202, 160, 18, 14.4)");
    Chaves({1});
    std::string sql;
    for (const std::string& l : ImpressaoNotaDevolucao::SQLCabecalho(ImpressaoNotaDevolucao::Layout{}, false))
        sql += l + "\n";
    const auto r = Rows(sql);
    ASSERT_EQ(r.size(), 1u);
    const auto coluna = [&](const char* nome) { return Scalar("SELECT " + std::string(nome) + " FROM (" + sql + ")"); };
    EXPECT_DOUBLE_EQ(coluna("ALIQUOTA_ICMS").AsFloat(), 12);
    EXPECT_DOUBLE_EQ(coluna("BASE_ICMS").AsFloat(), 120);
    EXPECT_DOUBLE_EQ(coluna("BASE_ICMS_SUBSTITUICAO").AsFloat(), 160);
}

TEST_F(Membros, FentiraRowsDiscountsAndTheFormLimit) {
    Setup(true);
    // 11 items and a two-piece observation: 13 rows, the limit.
    Cria({.id = 1, .notaEntrada = 7001, .observacoesNota = std::string(141, 'o') + "fim", .itens = Itens(11)});
    Chaves({1});
    Roda(ImpressaoNotaDevolucaoFentira, false);
    ASSERT_EQ(Paginas(), 1);
    EXPECT_TRUE(Rd()->UsaGerenciadorImpr);
    EXPECT_EQ(Em(1, 4, 128), "007001");
    EXPECT_EQ(Em(1, 22, 1), "  101");
    EXPECT_EQ(Em(1, 32, 9), "CONTRAFILE BOVINO RESFRIADO");
    EXPECT_EQ(Linha(1, 33), "");
    EXPECT_EQ(Em(1, 34, 11), std::string(141, 'o'));
    EXPECT_EQ(Em(1, 35, 11), "fim");
    EXPECT_EQ(Em(1, 50, 11), "11");  // the items' quantities summed
    EXPECT_EQ(Em(1, 43, 19), "10,00");
    EXPECT_EQ(Situacao(1), "I");
    EXPECT_DOUBLE_EQ(Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA").AsFloat(), 7001);
    ComparaGolden(Job(), 1, "fentira.txt");

    // A discount of 5 % worth 12.50 follows the products; "ES" never prints.
    Limpa();
    Cria({.id = 2, .itens = {{2, 3, 9, 98}}, .descontoPromocional = 12.5});
    Chaves({2});
    Roda(ImpressaoNotaDevolucaoFentira, false);
    EXPECT_EQ(Em(1, 23, 11), "DESCONTO PROMOCIONAL.....:  5.00%");
    EXPECT_EQ(Em(1, 23, 135), "     12,50");
    EXPECT_EQ(Linha(1, 24), "");

    // One more row: the message after composing, nothing written, no job.
    Limpa();
    Cria({.id = 3, .observacoesNota = std::string(150, 'o'), .itens = Itens(12)});
    Chaves({3});
    EXPECT_THROW(Roda(ImpressaoNotaDevolucaoFentira, false), rtl::EAbort);
    EXPECT_TRUE(erp.Ui().Shown("A nota possui mais itens que o permitido!"));
    EXPECT_EQ(Situacao(3), "A");
    EXPECT_FALSE(Rd()->Aberto());
}

TEST_F(Membros, FentiraCancelledSetUpWritesNothing) {
    Setup(false);
    Cria({.id = 1});
    Chaves({1});
    Roda(ImpressaoNotaDevolucaoFentira, false);
    EXPECT_FALSE(Rd()->Aberto());
    EXPECT_EQ(Rd()->Job(), nullptr);
    EXPECT_EQ(Situacao(1), "A");
}

TEST_F(Membros, GrevikContinuesLongReturnsOnNumberedPages) {
    // 40 rows: pages of 17, 16 and 7 rows.
    Cria({.id = 1, .notaEntrada = 8001, .observacao = "Ver anexo.", .itens = Itens(40), .notasDevolvidas = 5});
    Cria({.id = 2, .notaEntrada = 8002, .itens = Itens(17)});
    Chaves({1, 2});
    Roda(ImpressaoNotaDevolucaoGrevik, true);
    ASSERT_EQ(Paginas(), 4);
    EXPECT_EQ(Em(1, 35, 14), "CONTRAFILE BOVINO RESFRIADO - 001");  // KG: the quantity after the description
    EXPECT_EQ(Em(1, 35, 91), "       2,000");
    EXPECT_EQ(Em(1, 36, 28), "A TRANSPORTAR....    340,00");
    EXPECT_EQ(Em(1, 39, 12), "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
    EXPECT_EQ(Em(1, 42, 12), "******");
    EXPECT_EQ(Em(1, 59, 2), "Folha 01 / 03 - Continua...");
    EXPECT_EQ(Em(1, 63, 144), "008001");
    EXPECT_EQ(Em(2, 11, 148), "01/03/2026");  // the continued page's issue date
    EXPECT_EQ(Em(2, 19, 10), "DE TRANSPORTE .....  340,00");
    EXPECT_EQ(Em(2, 35, 14), "CONTRAFILE BOVINO RESFRIADO - 001");
    EXPECT_EQ(Em(2, 36, 28), "A TRANSPORTAR....    660,00");
    EXPECT_EQ(Em(2, 59, 2), "Folha 02 / 03 - Continua...");
    EXPECT_EQ(Em(3, 19, 10), "DE TRANSPORTE .....  660,00");
    EXPECT_EQ(Em(3, 26, 14), "CONTRAFILE BOVINO RESFRIADO - 001");
    EXPECT_EQ(Linha(3, 27), "");
    EXPECT_EQ(Em(3, 37, 1), "Ver anexo.");
    EXPECT_EQ(Em(3, 59, 2), "Folha 03 / 03");
    EXPECT_EQ(Em(3, 54, 23), "ENTRADA DEVOLUCAO REFERENTE A:");
    EXPECT_EQ(Em(3, 55, 23), "NOTA FISCAL Nro. 90011 EMITIDA EM: 21/02/2026");
    EXPECT_EQ(Em(3, 58, 23), "NOTA FISCAL Nro. 90014 EMITIDA EM: 24/02/2026");
    EXPECT_EQ(Linha(3, 59).find("90015"), std::string::npos);
    EXPECT_EQ(Em(3, 47, 128), "45.997.418/0001-53");  // by the carrier's entity
    // The second return counts only its own 17 rows: one page, no page text.
    EXPECT_EQ(Em(4, 35, 14), "CONTRAFILE BOVINO RESFRIADO - 001");
    EXPECT_EQ(Em(4, 36, 28), "");
    EXPECT_EQ(Em(4, 59, 2), "");
    EXPECT_EQ(Situacao(1), "I");
    EXPECT_DOUBLE_EQ(Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA").AsFloat(), 8002);
    ComparaGolden(Job(), 3, "grevik.txt");
}

TEST_F(Membros, GrevikBoxesAndDiscountRows) {
    Cria({.id = 1, .itens = {{2, 0, 9, 98}, {2, 3, 9, 98}}, .descontoPromocional = 12.5});
    Chaves({1});
    Roda(ImpressaoNotaDevolucaoGrevik, true);
    EXPECT_EQ(Em(1, 19, 14), "HAMBURGUER BOVINO CAIXA 36");
    EXPECT_EQ(Em(1, 19, 91), "");
    EXPECT_EQ(Em(1, 19, 94), "");  // a box row of quantity 0
    EXPECT_EQ(Em(1, 20, 94), "    003");
    EXPECT_EQ(Em(1, 21, 14), "DESCONTO PROMOCIONAL.....:  5.00%");
    EXPECT_EQ(Em(1, 21, 126), "     12,50");
}

class Holvar : public Membros {};

TEST_F(Holvar, NumberDrawnBeforeThePageSkipsSixZeros) {
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 999999");
    Cria({.id = 1, .observacao = "Retorno parcial.", .propriedadeNota = 7});
    Cria({.id = 2, .notaEntrada = 6002, .situacaoDevolucao = "I"});
    Cria({.id = 3, .notaEntrada = 6003, .situacaoNota = "C"});
    Chaves({1, 2, 3});
    Roda(ImpressaoNotaDevolucaoHolvar, false);
    ASSERT_EQ(Paginas(), 3);
    EXPECT_EQ(Job().Colunas, 80);
    EXPECT_EQ(Rd()->FonteTamanhoPadrao, rdprint::S17cpp);
    // 1000000 prints as 000001 and is stored 1000001.
    EXPECT_EQ(Em(1, 3, 130), "000001");
    EXPECT_EQ(Em(1, 64, 124), "000001");
    EXPECT_EQ(Scalar("SELECT NUMERO_NOTA_ENTRADA FROM KORVA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = 1").AsFloat(),
              1000001);
    // The property of the inbound invoice, its tax number and telephone.
    EXPECT_EQ(Em(1, 13, 24), "ESTRADA DA BOIADA KM 12");
    EXPECT_EQ(Em(1, 13, 81), "CENTRO");
    EXPECT_EQ(Em(1, 11, 101), "98765432000110");
    EXPECT_EQ(Em(1, 15, 75), "(18) 3621-0101");
    EXPECT_EQ(Em(1, 15, 102), "593118007113");
    EXPECT_EQ(Em(1, 11, 24), "1- MERCADO CENTRAL LTDA");
    EXPECT_EQ(Em(1, 13, 126), "02/03/2026");
    EXPECT_EQ(Em(1, 15, 126), " 08:30:00");
    EXPECT_EQ(Em(1, 36, 33), "Retorno parcial.");
    EXPECT_EQ(Em(1, 53, 78), std::string("CODIGO DO POSTO FISCAL: ") + U_Impressao_Nota_Devolucao_Holvar::PadraoPostoFiscal);
    EXPECT_EQ(Em(1, 19, 133), "  12%");
    // Printed before: its own number, nothing written.
    EXPECT_EQ(Em(2, 3, 130), "6002");
    // A cancelled inbound invoice draws a number but is not written back.
    EXPECT_EQ(Em(3, 3, 130), "000002");
    EXPECT_EQ(Situacao(3), "A");
    EXPECT_DOUBLE_EQ(Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA").AsFloat(), 1000001);
    EXPECT_FALSE(erp.Engine().InTransaction());
    ComparaGolden(Job(), 1, "holvar.txt");
}

// The fiscal post's code is the plant's one setting, the manual invoice's
// too: CodigoPostoFiscal of section Holvar, on every page.
TEST_F(Holvar, FiscalPostCodeIsThePlantsSetting) {
    const AjustesDaPlanta ajustes("[Holvar]\r\nCodigoPostoFiscal=0457\r\n");
    Cria({.id = 1, .itens = Itens(30)});
    Chaves({1});
    for (auto rotina : {&ImpressaoNotaDevolucaoHolvar, &ImpressaoNotaDevolucaoHolvarNovo}) {
        Exec("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'A'");
        Roda(rotina, false);
        ASSERT_EQ(Paginas(), 2);
        EXPECT_EQ(Em(1, 53, 78), "CODIGO DO POSTO FISCAL: 0457");
        EXPECT_EQ(Em(2, 53, 78), "CODIGO DO POSTO FISCAL: 0457");
    }
}

TEST_F(Holvar, ThirtyItemsWithObservationsContinueOnASecondPage) {
    std::vector<Item> itens;
    for (int i = 0; i < 30; ++i) itens.push_back({i % 6 == 0 ? 3 : 1, 2, 2, 10});  // five carry an observation
    Cria({.id = 1, .itens = itens});
    Chaves({1});
    Roda(ImpressaoNotaDevolucaoHolvar, false);
    ASSERT_EQ(Paginas(), 2);
    // Rows 1-19 (item 1 and its observation first): the page ends after the
    // item that brings it to 19 or more.
    EXPECT_EQ(Em(1, 19, 33), "FIGADO BOVINO CONGELADO");
    EXPECT_EQ(Em(1, 20, 33), "ICMS DIFERIDO CONFORME RICMS");
    EXPECT_EQ(Em(1, 38, 32), "A TRANSPORTAR....    320,00");
    EXPECT_EQ(Em(1, 41, 24), "******");
    EXPECT_EQ(Em(1, 50, 64), "DIVERSAS");
    EXPECT_EQ(Em(1, 64, 124), "101");
    EXPECT_EQ(Em(1, 13, 109), "13010000");
    EXPECT_EQ(Em(2, 13, 109), "13010-000");  // the continued page's postal code
    EXPECT_EQ(Em(2, 19, 32), "DE TRANSPORTE .....  320,00");
    EXPECT_EQ(Em(2, 41, 105), "               600,00");
}

TEST_F(Holvar, BreaksWhenThePageIsFullEvenPastItsCount) {
    // 220 items count as 11 pages of 20, but at 19 rows and then 18 after
    // each carried total they take 13: the twelfth page still breaks instead
    // of running over the blocks below the item area.
    Cria({.id = 1, .itens = Itens(220)});
    Chaves({1});
    Roda(ImpressaoNotaDevolucaoHolvar, false);
    ASSERT_EQ(Paginas(), 13);
    for (int p = 1; p <= 12; ++p) EXPECT_EQ(Em(p, 38, 32).substr(0, 13), "A TRANSPORTAR") << p;
    EXPECT_EQ(Em(13, 19, 32).substr(0, 13), "DE TRANSPORTE");
    EXPECT_EQ(Linha(12, 39), "");
}

// The observation prints on lines 36 to 38 of the return's last page: rows
// that would reach it go on to a next page after the carried total, on both
// layouts, one page or many; a return above line 36 keeps its one page, and
// so does one without an observation.
TEST_F(Holvar, ItemRowsStopAboveTheObservation) {
    const std::string obs = std::string(80, 'a') + std::string(80, 'b') + "fim";
    const struct {
        int itens, paginas;
        int ultimaPagina, ultimaLinha;  // where the last row prints
    } casos[] = {{17, 1, 1, 35}, {18, 2, 2, 20}, {20, 2, 2, 22}, {35, 2, 2, 35}, {36, 3, 3, 20}};
    for (auto rotina : {&ImpressaoNotaDevolucaoHolvar, &ImpressaoNotaDevolucaoHolvarNovo}) {
        Limpa();
        Cria({.id = 1, .itens = Itens(20)});
        Chaves({1});
        Roda(rotina, false);
        ASSERT_EQ(Paginas(), 1);
        EXPECT_EQ(Em(1, 38, 33).substr(0, 10), "CONTRAFILE");
    }
    // An item whose own observation line would reach line 36 goes on whole.
    for (auto rotina : {&ImpressaoNotaDevolucaoHolvar, &ImpressaoNotaDevolucaoHolvarNovo}) {
        Limpa();
        std::vector<Item> itens = Itens(16);
        itens.push_back({3, 2, 2, 10});
        Cria({.id = 1, .observacao = obs, .itens = itens});
        Chaves({1});
        Roda(rotina, false);
        ASSERT_EQ(Paginas(), 2);
        EXPECT_EQ(Em(1, 35, 24), "");
        EXPECT_EQ(Em(2, 20, 33), "FIGADO BOVINO CONGELADO");
        EXPECT_EQ(Em(2, 21, 33), "ICMS DIFERIDO CONFORME RICMS");
        EXPECT_EQ(Em(2, 36, 33), std::string(80, 'a'));
    }
    for (auto rotina : {&ImpressaoNotaDevolucaoHolvar, &ImpressaoNotaDevolucaoHolvarNovo}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.itens);
            Limpa();
            Cria({.id = 1, .observacao = obs, .itens = Itens(c.itens)});
            Chaves({1});
            Roda(rotina, false);
            ASSERT_EQ(Paginas(), c.paginas);
            const int p = c.paginas;
            EXPECT_EQ(Em(p, 36, 33), std::string(80, 'a'));
            EXPECT_EQ(Em(p, 37, 33), std::string(80, 'b'));
            EXPECT_EQ(Em(p, 38, 33), "fim");
            EXPECT_EQ(Em(c.ultimaPagina, c.ultimaLinha, 33).substr(0, 10), "CONTRAFILE");
            EXPECT_EQ(Em(c.ultimaPagina, c.ultimaLinha + 1, 24), "");  // no code: no row below
            if (p > 1) {
                EXPECT_EQ(Em(p, 19, 32).substr(0, 13), "DE TRANSPORTE");
            }
            // Every row printed once, all of them in the total.
            EXPECT_EQ(Em(p, 41, 105), ImpressaoComum::CompletaEsquerda(ImpressaoComum::Mascara("###,###,##0.00", 20.0 * c.itens), 21));
        }
    }
}

// A weighed item bills its weight: its quantity box shows the weight and
// its total is weight times price, so the lines add up to the products
// total the note prints; a box item bills its quantity.
TEST_F(Holvar, WeighedItemsBillTheirWeightOnBothLayouts) {
    const struct {
        const char* nome;
        void (*rotina)(rtl::TComponent*, rdprint::TRDprint*);
        int quantidade, total;  // the item line's columns
    } casos[] = {{"Holvar", ImpressaoNotaDevolucaoHolvar, 95, 122}, {"new", ImpressaoNotaDevolucaoHolvarNovo, 88, 111}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Limpa();
        Cria({.id = 1, .itens = {{1, 8, 8.5, 44.90}, {2, 3, 9, 98}}});
        Chaves({1});
        Roda(c.rotina, false);
        EXPECT_EQ(Em(1, 19, c.quantidade), "     8,500");
        EXPECT_EQ(Em(1, 19, c.total), "     381,65");
        EXPECT_EQ(Em(1, 20, c.quantidade), "     3,000");
        EXPECT_EQ(Em(1, 20, c.total), "     294,00");
        EXPECT_EQ(Em(1, 41, 105), "               675,65");
    }
}

TEST_F(Holvar, NewLayoutDiffersOnlyInTheItemLine) {
    Cria({.id = 1, .itens = {{1, 2, 2, 10}, {2, 3, 9, 98}}});
    Chaves({1});
    Roda(ImpressaoNotaDevolucaoHolvar, false);
    const rdprint::TJob antigo = Job();
    Limpa();
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 100");
    Cria({.id = 1, .itens = {{1, 2, 2, 10}, {2, 3, 9, 98}}});
    Chaves({1});
    Roda(ImpressaoNotaDevolucaoHolvarNovo, false);
    std::istringstream a(antigo.Texto(0, true)), b(Job().Texto(0, true));
    std::string la, lb;
    for (int linha = 1; std::getline(a, la) && std::getline(b, lb); ++linha) {
        if (linha == 19 || linha == 20) continue;
        EXPECT_EQ(la, lb) << linha;
    }
    EXPECT_EQ(Em(1, 19, 80), "000");
    EXPECT_EQ(Em(1, 19, 123), "12%");
    EXPECT_EQ(Em(1, 19, 127), " 5%");
    EXPECT_EQ(Em(1, 19, 129), "     1,50");
    EXPECT_EQ(Em(1, 20, 127), "  %");  // a box item's rate is Null: "##%"
    ComparaGolden(Job(), 1, "holvarnovo.txt");
}

}  // namespace
}  // namespace devolucoes_test
