// The Saphen manual invoice: products from line 26 and services from 42,
// each area with the note's discounts and its own carried sum; six titles in
// three pairs; the ICMS groups' (or the additional) observation and the tax
// observations at the foot; written back whether previewed or printed.
#include <gtest/gtest.h>

#include <sstream>

#include "Devolucoes.h"
#include "NotasAvulsas.h"
#include "boundary/ChamadaImpressao.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Saphen.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"
#include "vcl/ScriptedUi.h"

namespace notas_avulsas_test::saphen {
namespace {

using U_Impressao_Nota_Avulsa_Saphen::CompletaEspacos;
using U_Impressao_Nota_Avulsa_Saphen::ImpressaoNotaAvulsaSaphen;

class NotaAvulsaSaphen : public NotasAvulsas {
protected:
    void Roda(bool ok = true) {
        erp.Ui().AnswerPrint(ok);
        NotasAvulsas::Roda(&ImpressaoNotaAvulsaSaphen);
    }
    void Uma(const Nota& n) {
        Limpa();
        Cria(n);
        Chaves({n.id});
    }
    // What stands at a place, without the blanks the form pads it with.
    std::string At(int pagina, int linha, int coluna) { return rtl::TrimRight(Em(pagina, linha, coluna)); }
    void Observacao(const std::string& texto) {
        Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = '" + texto + "'");
    }
};

Item Servico(std::string descricao = "FRETE DE ENTREGA REFRIGERADA") {
    return Item{.produto = 0, .descricao = std::move(descricao), .quantidade = 1, .peso = 1, .valor = 120, .tipo = "S"};
}

TEST(CompletaEspacosSaphen, PadsOnEitherSideAndNeverCuts) {
    EXPECT_EQ(CompletaEspacos("12", 5, "D"), "   12");
    EXPECT_EQ(CompletaEspacos("12", 5, "E"), "12   ");
    EXPECT_EQ(CompletaEspacos("123456", 5, "D"), "123456");
}

// A cancelled dialog opens nothing and writes nothing; the previewed job
// marks the note printed and renumbers its titles after the note, without
// the company's sequence; a printed note prints again and writes nothing.
TEST_F(NotaAvulsaSaphen, DialogWriteBackAndReprint) {
    Uma(Nota{.numero = 789, .titulos = {Titulo{.numero = "777-1"}}});
    Roda(false);
    EXPECT_EQ(Job(), nullptr);
    EXPECT_EQ(Situacao(1), "A");
    Roda();
    ASSERT_EQ(Paginas(), 1);
    EXPECT_TRUE(Job() != nullptr);
    EXPECT_EQ(Situacao(1), "I");
    EXPECT_EQ(Scalar("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER").AsString(), "789-1");
    EXPECT_EQ(Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").AsFloat(), 100);
    EXPECT_EQ(Em(1, 3, 86), "000789");
    EXPECT_EQ(Em(1, 84, 87), "000789");
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '1-1'");
    Roda();
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(Scalar("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER").AsString(), "1-1");
}

// Three products and two services on one page: the products from 26, the
// services from 42 with their values on their first line, the body
// observation below the products; the totals, the condition and six of
// eight titles in three pairs; the header's cut tax number.
TEST_F(NotaAvulsaSaphen, BothAreasTitlesAndTotals) {
    std::vector<Item> itens(3, Item{});
    itens.push_back(Servico());
    itens.push_back(Servico("MANUTENCAO DE CAMARA FRIA"));
    std::vector<Titulo> titulos;
    for (int t = 1; t <= 8; ++t)
        titulos.push_back(Titulo{.numero = "456-" + std::to_string(t), .vencimento = "2026-04-0" + std::to_string(t)});
    Uma(Nota{.itens = itens, .titulos = titulos, .observacaoCorpo = "ENTREGAR NA DOCA 2"});
    Exec("INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
         "VALUES (3, '30', '30/60/90 DDL')");
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_CONDICAO_PAGAMENTO = 3");
    Roda();
    ASSERT_EQ(Paginas(), 1);
    for (int l : {26, 27, 28}) {
        EXPECT_EQ(At(1, l, 1), "   101");
        EXPECT_EQ(At(1, l, 8), "CONTRAFILE BOVINO RESFRIADO");
        EXPECT_EQ(Em(1, l, 65), "    002");
        EXPECT_EQ(Em(1, l, 74), "   25,0000");
        EXPECT_EQ(Em(1, l, 84), "    500,00");
        EXPECT_EQ(Em(1, l, 95), "12");
    }
    EXPECT_EQ(Em(1, 30, 7), "ENTREGAR NA DOCA 2");
    EXPECT_EQ(At(1, 42, 5), "FRETE DE ENTREGA REFRIGERADA");
    EXPECT_EQ(Em(1, 42, 74), "    120,00");
    EXPECT_EQ(At(1, 43, 5), "MANUTENCAO DE CAMARA FRIA");
    EXPECT_EQ(Em(1, 53, 84), "    240,00");
    EXPECT_EQ(Em(1, 48, 84), "      0,00");
    EXPECT_EQ(Em(1, 58, 82), "1.500,00");
    EXPECT_EQ(Em(1, 60, 82), "1.740,00");
    EXPECT_EQ(Em(1, 21, 1), "Condicao.:30/60/90 DDL");
    EXPECT_EQ(Em(1, 21, 28), "01/04/2026");
    EXPECT_EQ(Em(1, 22, 28), "02/04/2026");
    EXPECT_EQ(Em(1, 21, 51), "03/04/2026");
    EXPECT_EQ(Em(1, 22, 82), "       250,00");
    EXPECT_EQ(Linha(1, 23), "");  // titles 7 and 8 are read, not printed
    EXPECT_EQ(Em(1, 14, 63), "12.345.678/0001-95");
    EXPECT_EQ(Em(1, 11, 1), "5101-VENDA DE PRODUCAO DO ESTA");
    EXPECT_EQ(Em(1, 63, 4), "FRIO NORTE TRANSPORTES LTDA");
    EXPECT_EQ(Em(1, 67, 72), "210,000");
}

// Descriptions in pieces of 45: a product's three lines in its area, a
// service's two lines in one pass and the rest in the next, even in the
// pass that fills the page; a note of services only prints its body
// observation below them.
TEST_F(NotaAvulsaSaphen, DescriptionPiecesAndServicesOnly) {
    std::string cem;
    for (int i = 0; i < 10; ++i) cem += "ABCDEFGHI" + std::to_string(i);
    Uma(Nota{.itens = {Item{.descricao = cem}}});
    Roda();
    EXPECT_EQ(At(1, 26, 8), cem.substr(0, 45));
    EXPECT_EQ(At(1, 27, 8), cem.substr(45, 45));
    EXPECT_EQ(At(1, 28, 8), cem.substr(90));
    EXPECT_EQ(Em(1, 27, 84), "");

    Uma(Nota{.itens = {Servico(cem)}, .observacaoCorpo = "SERVICO PRESTADO NA PLANTA"});
    Roda();
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(At(1, 42, 5), cem.substr(0, 45));
    EXPECT_EQ(At(1, 43, 5), cem.substr(45, 45));
    EXPECT_EQ(At(1, 44, 5), cem.substr(90));
    EXPECT_EQ(Em(1, 42, 74), "    120,00");
    EXPECT_EQ(Em(1, 43, 74), "");
    EXPECT_EQ(Em(1, 46, 7), "SERVICO PRESTADO NA PLANTA");
    EXPECT_EQ(Linha(1, 26), "");

    // Six two-line services fill twelve lines: the seventh pass still
    // prints both pieces on the page (lines 54 and 55) and only then ends
    // the block; the carry goes below the (empty) body observation's line
    // and the eighth follows it on the next page.
    const std::string sessenta = std::string(45, 'L') + std::string(15, 'M');
    Uma(Nota{.itens = std::vector<Item>(8, Servico(sessenta))});
    Roda();
    ASSERT_EQ(Paginas(), 2);
    for (int l = 42; l <= 54; l += 2) {
        EXPECT_EQ(At(1, l, 5), sessenta.substr(0, 45)) << l;
        EXPECT_EQ(At(1, l + 1, 5), sessenta.substr(45)) << l;
    }
    EXPECT_EQ(Em(1, 57, 28), "A TRANSPORTAR....    840,00");
    EXPECT_EQ(Em(2, 42, 2), "DE TRANSPORTE ..... 840,00");
    EXPECT_EQ(At(2, 43, 5), sessenta.substr(0, 45));
    EXPECT_EQ(At(2, 44, 5), sessenta.substr(45));
}

// Items go by their key's number (the tenth after the ninth), the
// discounts after them.
TEST_F(NotaAvulsaSaphen, ItemsNineAndTenInOrder) {
    std::vector<Item> itens;
    for (int k = 1; k <= 10; ++k) itens.push_back(Item{.descricao = "ITEM " + std::to_string(k)});
    Uma(Nota{.itens = itens, .descontos = {Desconto{}}});
    Roda();
    EXPECT_EQ(At(1, 34, 8), "ITEM 9");
    EXPECT_EQ(At(1, 35, 8), "ITEM 10");
    EXPECT_EQ(Em(1, 36, 8), "DESCONTO PROMOCIONAL");
}

// A discount prints in the services area below the line that follows the
// last service; in the products area only on a note without services.
TEST_F(NotaAvulsaSaphen, DiscountsByArea) {
    const Desconto d{.tipo = "ES", .percentual = 5, .valor = 75};
    Uma(Nota{.itens = {Item{}, Servico()}, .descontos = {d}});
    Roda();
    EXPECT_EQ(Linha(1, 27), "");  // the products' discount takes its line and shows nothing
    EXPECT_EQ(Linha(1, 43), "");
    EXPECT_EQ(At(1, 44, 8), "(#) DESCONTO ESPECIAL");
    EXPECT_EQ(Em(1, 44, 65), "     5,00%");
    EXPECT_EQ(Em(1, 44, 74), "     75,00");

    Uma(Nota{.itens = {Item{}}, .descontos = {Desconto{.tipo = "CO", .percentual = 2.5, .valor = 12.5}}});
    Roda();
    EXPECT_EQ(Em(1, 27, 8), "DESCONTO CONCEDIDO");
    EXPECT_EQ(Em(1, 27, 74), "     2,50%");
    EXPECT_EQ(Em(1, 27, 84), "     12,50");
}

// The thirteenth product breaks the page: "A TRANSPORTAR" with the twelve's
// sum at 38, the boxes filled, the number on the stub; the next page's
// header with the shorter operation text, "DE TRANSPORTE" at 26 and the
// thirteenth at 27; the totals on the last page only.
TEST_F(NotaAvulsaSaphen, ThirteenthProductCarriesOver) {
    Uma(Nota{.itens = Itens(13)});
    Roda();
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(At(1, 37, 8), "CONTRAFILE BOVINO RESFRIADO");
    EXPECT_EQ(Em(1, 38, 28), "A TRANSPORTAR....    6.000,00");
    EXPECT_EQ(Em(1, 58, 8), "******");
    EXPECT_EQ(Em(1, 67, 85), "*******");
    EXPECT_EQ(Em(1, 84, 87), "456");
    EXPECT_EQ(Em(1, 48, 86), "");  // no services
    EXPECT_EQ(Em(2, 11, 1), "5101-VENDA DE PRODUCAO DO");
    EXPECT_EQ(Em(2, 26, 2), "DE TRANSPORTE ..... 6.000,00");
    EXPECT_EQ(At(2, 27, 8), "CONTRAFILE BOVINO RESFRIADO");
    EXPECT_EQ(Em(2, 60, 82), "6.500,00");
    EXPECT_EQ(Em(2, 84, 87), "000456");
}

// The foot: a text of up to 48 characters whole in the default style, a
// longer one in comp12 pieces; the additional observation when the category
// has none; the tax observations below in pieces of 46.
TEST_F(NotaAvulsaSaphen, FootObservations) {
    struct Caso {
        std::string icms, adicional;
        std::vector<std::string> linhas;  // 70, 71, ...
        bool comp12;
    };
    const std::string sessenta(60, 'S');
    std::string cento50;
    for (int k = 0; k < 15; ++k) cento50 += std::string(9, char('A' + k)) + "|";
    for (const Caso& c : {Caso{std::string(40, 'Q'), "", {std::string(40, 'Q')}, false},
                          Caso{sessenta, "", {std::string(45, 'S'), std::string(15, 'S')}, true},
                          Caso{cento50, "", {cento50.substr(0, 45), cento50.substr(45, 45), cento50.substr(90, 45),
                                             cento50.substr(135)}, true},
                          Caso{"", "ENTREGA AGENDADA", {"ENTREGA AGENDADA"}, false}}) {
        SCOPED_TRACE(c.icms + c.adicional);
        if (c.icms.empty())
            Exec("DELETE FROM KORVA_VEN.ITEM_GRUPO_ICMS");
        else
            Observacao(c.icms);
        Uma(Nota{.observacoesAdicionais = c.adicional});
        Roda();
        rdprint::TFonte estilo;
        for (size_t k = 0; k < c.linhas.size(); ++k) EXPECT_EQ(Em(1, 70 + int(k), 7, &estilo), c.linhas[k]);
        EXPECT_EQ(estilo.Contains(rdprint::comp12), c.comp12);
    }
    Exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
         "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, OBSERVACAO) VALUES (1, 1, 2, '051', 7, 'ICMS DIFERIDO')");
    Exec("INSERT INTO KORVA_MAT.OBSERVACAO_IMPOSTO (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, OBSERVACAO) "
         "VALUES (5101, 1, '" + std::string(46, 'A') + std::string(46, 'B') + std::string(8, 'C') + "')");
    Exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
         "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, OBSERVACAO) VALUES (1, 1, 3, '000', 7, 'BASE REDUZIDA')");
    Uma(Nota{});
    Roda();
    const std::string juntas = Em(1, 70, 7);
    EXPECT_TRUE(juntas == "ICMS DIFERIDO/BASE REDUZIDA" || juntas == "BASE REDUZIDA/ICMS DIFERIDO") << juntas;
    EXPECT_EQ(Em(1, 71, 7), std::string(46, 'A'));
    EXPECT_EQ(Em(1, 72, 7), std::string(46, 'B'));
    EXPECT_EQ(Em(1, 73, 7), std::string(8, 'C'));
}

// Two notes: each on its own page with its own sums and foot.
TEST_F(NotaAvulsaSaphen, TwoNotesTwoPages) {
    Limpa();
    Cria(Nota{.id = 1, .numero = 11});
    Cria(Nota{.id = 2, .numero = 12, .itens = Itens(2)});
    Chaves({1, 2});
    Roda();
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Em(1, 3, 86) + Em(2, 3, 86), Em(1, 3, 86) == "000011" ? "000011000012" : "000012000011");
    const int dois = Em(1, 3, 86) == "000012" ? 1 : 2;
    EXPECT_EQ(Em(dois, 58, 82), "1.000,00");
    EXPECT_EQ(Em(3 - dois, 58, 82), "500,00");
    EXPECT_EQ(Situacao(1), "I");
    EXPECT_EQ(Situacao(2), "I");
}

TEST_F(NotaAvulsaSaphen, GoldenPage) {
    std::vector<Item> itens{Item{}, Item{.produto = 102, .descricao = "COSTELA BOVINA RESFRIADA EM PECAS INTEIRAS DE FRIGORIFICO"},
                            Servico()};
    Uma(Nota{.itens = itens, .titulos = {Titulo{}, Titulo{.numero = "123-2", .vencimento = "2026-04-20"}},
             .observacaoCorpo = "ENTREGAR NA DOCA 2", .descontos = {Desconto{}}});
    Roda();
    ASSERT_EQ(Paginas(), 1);
    devolucoes_test::ComparaGolden(*Job(), 1, "nota_avulsa_saphen_1.txt");
}

class NotaAvulsaSaphenDemo : public testsupport::ErpTest {};

// The host's print call on the demo's Saphen note: the dialog answered, the
// preview shown, the note marked printed with its discount in the services.
TEST_F(NotaAvulsaSaphenDemo, TheDemoNoteCarriesOverAndIsMarkedPrinted) {
    erp.LoadDemo();
    erp.Ui().AnswerPrint(true);
    std::ostringstream saida;
    std::string erro;
    ASSERT_EQ(ChamadaImpressao::Chama("ex_impressao_nota_avulsa_saphen", {"9948001"}, false, saida, erro), 0) << erro;
    const std::string t = saida.str();
    for (const std::string& s : {std::string("DESCONTO PROMOCIONAL"), std::string("A TRANSPORTAR....    "),
                                 std::string("DE TRANSPORTE ..... "), std::string("008108")})
        EXPECT_NE(t.find(s), std::string::npos) << s;
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9948001").AsString(), "I");
}

}  // namespace
}  // namespace notas_avulsas_test::saphen
