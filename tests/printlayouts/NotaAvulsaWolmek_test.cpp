// The Wolmek manual invoice (products and services in two areas carried over
// to further pages, ISS and withheld income tax) and the Zendor, Tebrin and
// Velquin forms, which hand company 3 to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "Devolucoes.h"
#include "NotasAvulsas.h"
#include "boundary/ChamadaImpressao.h"
#include "foundation/U_Geral.h"
#include "printlayouts/manualinvoices/U_ImpressaoNotaAvulsaTebrin.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Velquin.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Wolmek.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Zendor.h"
#include "rtl/Strings.h"
#include "vcl/ScriptedUi.h"

namespace notas_avulsas_test::wolmek {
namespace {

const auto Wolmek = &U_Impressao_Nota_Avulsa_Wolmek::ImpressaoNotaAvulsaWolmek;
const auto Zendor = &U_Impressao_Nota_Avulsa_Zendor::ImpressaoNotaAvulsaZendor;
const auto Tebrin = &U_ImpressaoNotaAvulsaTebrin::ImpressaoNotaAvulsaTebrin;
const auto Velquin = &U_Impressao_Nota_Avulsa_Velquin::ImpressaoNotaAvulsaVelquin;
const char* const Limite = "A nota possui mais itens que o permitido!";

std::vector<Item> Produtos(int n) { return std::vector<Item>(size_t(n), Item{}); }  // 500,00 each
std::vector<Item> Servicos(int n, double valor = 10) {
    return std::vector<Item>(size_t(n), Item{.produto = 0, .descricao = "MANUTENCAO DE CAMARA FRIA", .quantidade = 1,
                                             .peso = 1, .valor = valor, .tipo = "S", .iss = 5});
}
std::vector<Item> Junta(std::vector<Item> a, const std::vector<Item>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::vector<Titulo> Titulos(int n) {
    std::vector<Titulo> t;
    for (int k = 1; k <= n; ++k) t.push_back({"456-" + std::to_string(k), "2026-04-0" + std::to_string(k), 100.0 * k});
    return t;
}
std::string Texto(int n, char c = 'A') {
    std::string s;
    for (int k = 0; k < n; ++k) s += char(c + k % 26);
    return s;
}

class NotaAvulsaWolmek : public NotasAvulsas {
protected:
    // Wolmek asks with the screen's print dialog first.
    bool RodaWolmek(bool ok = true) {
        erp.Ui().AnswerPrint(ok);
        return Roda(Wolmek);
    }
    void Uma(const Nota& n) {
        Limpa();
        Cria(n);
        Chaves({n.id});
    }
};

TEST_F(NotaAvulsaWolmek, ProductsCarryOverAfterTenLines) {
    Uma(Nota{.itens = Produtos(11)});
    EXPECT_FALSE(RodaWolmek());
    ASSERT_EQ(Paginas(), 2);
    for (int l = 30; l <= 39; ++l) EXPECT_EQ(Em(1, l, 7), "    101") << l;
    EXPECT_EQ(Em(1, 40, 28), "A TRANSPORTAR....    5.000,00");
    EXPECT_EQ(Em(2, 26, 8), "DE TRANSPORTE ..... 5.000,00");
    EXPECT_EQ(Em(2, 27, 7), "    101");
    EXPECT_EQ(Em(2, 28, 7), "");
    // The carried page shows the header again, with the server's time.
    EXPECT_EQ(Em(2, 15, 12), "11 - MERCADO CENTRAL LTDA");
    EXPECT_EQ(rtl::Length(Em(2, 19, 114)), 8);
    EXPECT_EQ(Em(1, 19, 114), "");
    // The voids of a page without services, and the number below them.
    EXPECT_EQ(Em(1, 52, 2), "********************");
    EXPECT_EQ(Em(1, 69, 71), "000456");
    EXPECT_EQ(Em(2, 66, 141), "5.500,00");
    EXPECT_EQ(Em(1, 56, 144), "");  // no services, no ISS
    EXPECT_EQ(Situacao(1), "I");
}

// A first page of goods worth 0,00 carries nothing: the next page still
// holds the rest together, not one product a page.
TEST_F(NotaAvulsaWolmek, NothingCarriedStillFillsTheNextPage) {
    std::vector<Item> itens(10, Item{.valor = 0});
    for (const Item& i : Produtos(3)) itens.push_back(i);
    Uma(Nota{.itens = itens});
    EXPECT_FALSE(RodaWolmek());
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Em(1, 40, 28), "");  // nothing to carry
    EXPECT_EQ(Em(2, 26, 8), "");
    for (int l = 26; l <= 28; ++l) EXPECT_EQ(Em(2, l, 7), "    101") << l;
}

TEST_F(NotaAvulsaWolmek, ServicesFiveToAPage) {
    Uma(Nota{.itens = Servicos(12)});
    EXPECT_FALSE(RodaWolmek());
    ASSERT_EQ(Paginas(), 3);
    for (int l = 52; l <= 56; ++l) EXPECT_EQ(Em(1, l, 20), "MANUTENCAO DE CAMARA FRIA") << l;
    EXPECT_EQ(Em(1, 57, 28), "A TRANSPORTAR....    50,00");
    EXPECT_EQ(Em(2, 52, 2), "DE TRANSPORTE ..... 50,00");
    for (int l = 53; l <= 57; ++l) EXPECT_EQ(Em(2, l, 20), "MANUTENCAO DE CAMARA FRIA") << l;
    EXPECT_EQ(Em(2, 58, 28), "A TRANSPORTAR....    100,00");
    EXPECT_EQ(Em(3, 52, 2), "DE TRANSPORTE ..... 100,00");
    EXPECT_NE(Em(3, 54, 20), "");
    EXPECT_EQ(Em(3, 55, 20), "");
    // No product sum, no product carry line; the voids keep off the services.
    EXPECT_EQ(Em(2, 26, 8), "");
    EXPECT_EQ(Em(1, 52, 2), "");
    EXPECT_EQ(Em(1, 42, 70), "******");
    // The ISS block on the last page: rate, ISS, services' total.
    EXPECT_EQ(Em(3, 56, 144), "       5,0");
    EXPECT_EQ(Em(3, 62, 144), "    120,00");
}

TEST_F(NotaAvulsaWolmek, LongServiceDescriptionAndWithheldIncomeTax) {
    const std::string d = "SERVICO DE DESOSSA " + Texto(181);  // 200 characters
    Nota n{.itens = {Item{.produto = 0, .descricao = d, .peso = 1, .valor = 100, .tipo = "S", .irrf = 1.5},
                     Item{.produto = 0, .descricao = "FRETE INTERNO", .peso = 1, .valor = 200, .tipo = "S", .irrf = 2}}};
    Uma(n);
    EXPECT_FALSE(RodaWolmek());
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(Em(1, 52, 20), d.substr(0, 80));
    EXPECT_EQ(Em(1, 53, 20), d.substr(80, 80));
    EXPECT_EQ(Em(1, 54, 20), d.substr(160));
    rdprint::TFonte estilo;
    EXPECT_EQ(Em(1, 55, 8, &estilo), "Imposto de Renda Retido na Fonte 1,5% : 1,50");
    EXPECT_TRUE(estilo.Contains(rdprint::comp12));
    EXPECT_EQ(Em(1, 56, 20), "FRETE INTERNO");
    EXPECT_EQ(Em(1, 57, 8), "Imposto de Renda Retido na Fonte 2% : 5,50");
    EXPECT_EQ(Em(1, 52, 125), "    100,00");
}

TEST_F(NotaAvulsaWolmek, TitlesClassificationsAndTheObservationLimit) {
    Nota n;
    n.itens.clear();
    for (int p = 101; p <= 109; ++p) n.itens.push_back(Item{.produto = p});
    n.titulos = Titulos(6);
    Uma(n);
    EXPECT_FALSE(RodaWolmek());
    const int colunas[] = {59, 85, 113, 139};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Em(1, 26, colunas[k]), U_Geral::AlinhaDireita("456-" + std::to_string(k + 1), 20));
        EXPECT_EQ(Em(1, 29, colunas[k]), U_Geral::AlinhaDireita(std::to_string((k + 1) * 100) + ",00", 20));
        EXPECT_NE(Em(1, 85, 91 + 16 * k), "");
        EXPECT_NE(Em(1, 86, 91 + 16 * k), "");
    }
    EXPECT_EQ(Em(1, 87, 91), "");
    EXPECT_EQ(Em(1, 78, 92), "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota");
    EXPECT_EQ(Em(1, 79, 93), "   5101");

    // 21 observation lines stop the run; 20 print; products never count.
    for (int k = 1; k <= 7; ++k)
        Exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
             "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, OBSERVACAO) VALUES (1, 1, 2, '06" + std::to_string(k) + "', 7, '" +
             Texto(399, char('A' + k)) + "')");
    struct Caso {
        int observacoes;  // ICMS observations of three lines
        bool corpo;       // a body observation of two lines
        int produtos;
        bool para;
    };
    for (const Caso& c : {Caso{7, false, 1, true}, Caso{6, true, 1, false}, Caso{0, false, 50, false}}) {
        SCOPED_TRACE(c.observacoes * 100 + c.produtos);
        Nota o{.itens = Produtos(c.produtos)};
        for (int k = 1; k <= c.observacoes; ++k) o.itens.push_back(Item{.cst = "06" + std::to_string(k)});
        if (c.corpo) o.observacaoCorpo = Texto(266);
        Uma(o);
        if (c.para) erp.Ui().AnswerTo(Limite, vcl::mrOk);
        EXPECT_EQ(RodaWolmek(), c.para);
        EXPECT_EQ(Situacao(1), c.para ? "A" : "I");
    }
    EXPECT_EQ(Paginas(), 6);  // 50 products: 10, then 9 a page
}

TEST_F(NotaAvulsaWolmek, TwoNotesHeldProductAndCancelledDialog) {
    Limpa();
    Cria(Nota{.itens = Produtos(11)});
    Cria(Nota{.id = 2, .numero = 457, .itens = Junta(Produtos(11), {Item{.peso = 1, .valor = 3}})});
    Chaves({1, 2});
    EXPECT_FALSE(RodaWolmek());
    ASSERT_EQ(Paginas(), 4);
    EXPECT_EQ(Em(3, 40, 28), "A TRANSPORTAR....    5.000,00");
    EXPECT_EQ(Em(4, 26, 8), "DE TRANSPORTE ..... 5.000,00");
    EXPECT_EQ(Em(4, 28, 125), "      3,00");
    EXPECT_EQ(Em(3, 5, 100), "000457");

    // One product and thirteen services: the product prints at once rather
    // than wait for a page that never fills.
    Uma(Nota{.itens = Junta(Produtos(1), Servicos(13))});
    EXPECT_FALSE(RodaWolmek());
    EXPECT_EQ(Em(1, 30, 7), "    101");
    EXPECT_EQ(Situacao(1), "I");

    // A cancelled dialog: no job, nothing written.
    Uma(Nota{});
    EXPECT_FALSE(RodaWolmek(false));
    EXPECT_EQ(Job(), nullptr);
    EXPECT_EQ(Situacao(1), "A");
}

TEST_F(NotaAvulsaWolmek, GoldenFirstAndCarriedPage) {
    Nota n{.itens = Junta(Produtos(11), Servicos(6))};
    n.itens[11].irrf = 1.5;
    n.itens[3].descricao = "CONTRAFILE BOVINO RESFRIADO EMBALADO A VACUO EM PECAS INTEIRAS";
    n.titulos = Titulos(2);
    n.observacaoCorpo = "PEDIDO 7781 - ENTREGA NA DOCA 3";
    n.observacoesAdicionais = "MANTER REFRIGERADO ENTRE 0 E 4 GRAUS";
    Uma(n);
    EXPECT_FALSE(RodaWolmek());
    ASSERT_EQ(Paginas(), 2);
    devolucoes_test::ComparaGolden(*Job(), 1, "nota_avulsa_wolmek_1.txt");
    devolucoes_test::ComparaGolden(*Job(), 2, "nota_avulsa_wolmek_2.txt");
}

// ---- Zendor, Tebrin, Velquin ----------------------------------------------------

struct Forma {
    const char* nome;
    void (*rotina)(rtl::TComponent*, rdprint::TRDprint*);
    int linhaNumero, colunaNumero;
    int linhaNome;     // NOME_CLIENTE, CGC (110) and DATA_EMISSAO
    int linhaItens;    // the first item line
    int linhaTotais;   // BASE_ICMS at 23, the freight box 3 lines below
    int linhaTransp;   // the carrier's name at 12
    int linhaAdicional;
    int linhaTributos;  // 0: none
    const char* golden;
};

const Forma Formas[] = {
    {"zendor", Zendor, 4, 106, 18, 35, 61, 68, 79, 79, "nota_avulsa_zendor.txt"},
    {"tebrin", Tebrin, 1, 127, 15, 32, 58, 65, 76, 76, "nota_avulsa_tebrin.txt"},
    {"velquin", Velquin, 7, 106, 17, 34, 60, 67, 79, 0, "nota_avulsa_velquin.txt"},
};

class NotaAvulsaZendor : public NotasAvulsas {
protected:
    void Uma(const Nota& n) {
        Limpa();
        Cria(n);
        Chaves({n.id});
    }
};

TEST_F(NotaAvulsaZendor, CompanyThreeGoesToWolmek) {
    for (const Forma& f : Formas) {
        for (const auto& [segunda, wolmek] : {std::pair{3, true}, std::pair{4, false}}) {
            SCOPED_TRACE(std::string(f.nome) + " " + std::to_string(segunda));
            Limpa();
            Cria(Nota{.empresa = segunda == 3 ? 1 : 3});
            Cria(Nota{.id = 2, .empresa = segunda, .numero = 457});
            Chaves({1, 2});
            if (wolmek) erp.Ui().AnswerPrint(true);
            EXPECT_EQ(Roda(f.rotina), wolmek);
            ASSERT_EQ(Paginas(), 2);
            // Wolmek's number at 5/100; the form's own elsewhere.
            EXPECT_EQ(Em(1, 5, 100) == "000456", wolmek);
            EXPECT_EQ(Em(1, f.linhaNumero, f.colunaNumero) == "000456", !wolmek);
            EXPECT_EQ(Situacao(2), "I");
        }
    }
}

TEST_F(NotaAvulsaZendor, TwentyLinesAndDescriptions) {
    const std::string d200 = Texto(200);
    for (const Forma& f : Formas) {
        SCOPED_TRACE(f.nome);
        // 20 counted lines print: 17 items, one of 46 characters (2 lines)
        // and a body observation.
        std::vector<Item> itens = Produtos(17);
        itens.push_back(Item{.descricao = Texto(46)});
        Nota n{.itens = itens, .observacaoCorpo = "ENTREGA NA DOCA 3"};
        Uma(n);
        EXPECT_FALSE(Roda(f.rotina));
        EXPECT_EQ(Em(1, f.linhaItens + 17, 20), Texto(45));
        EXPECT_EQ(Em(1, f.linhaItens + 18, 20), Texto(46).substr(45));
        EXPECT_EQ(Em(1, f.linhaItens + 19, 20), "ENTREGA NA DOCA 3");
        EXPECT_EQ(Situacao(1), "I");
        // One more: the message, nothing printed or written.
        n.itens.push_back(Item{});
        Uma(n);
        erp.Ui().AnswerTo(Limite, vcl::mrOk);
        EXPECT_TRUE(Roda(f.rotina));
        EXPECT_EQ(Job(), nullptr);
        EXPECT_EQ(Situacao(1), "A");
        // A cancelled set-up prints and writes nothing.
        Uma(Nota{});
        EXPECT_FALSE(Roda(f.rotina, false));
        EXPECT_EQ(Situacao(1), "A");
        // 200 characters: four lines, the last 20 lost.
        Uma(Nota{.itens = {Item{.descricao = d200, .unidade = "0"}}});
        EXPECT_FALSE(Roda(f.rotina));
        for (int k = 0; k < 4; ++k) EXPECT_EQ(Em(1, f.linhaItens + k, 20), d200.substr(size_t(45 * k), 45)) << k;
        EXPECT_EQ(Em(1, f.linhaItens + 4, 20), "");
        // Unit "0": quantity and unit price print as zeros.
        EXPECT_EQ(Em(1, f.linhaItens, 79), "    000");
        EXPECT_EQ(Em(1, f.linhaItens, 124), "    0,0000");
    }
}

TEST_F(NotaAvulsaZendor, TaxIdsFreightAdditionalDataAndVelquinsBlanks) {
    for (const Forma& f : Formas) {
        SCOPED_TRACE(f.nome);
        struct Caso {
            int cliente;
            const char* cgc;
            const char* inscricao;
        };
        for (const Caso& c : {Caso{3, "00.000.000/0000-00", "ISENTO"}, Caso{2, "123.456.789-09", "593118007100"}}) {
            Uma(Nota{.cliente = c.cliente});
            EXPECT_FALSE(Roda(f.rotina));
            EXPECT_EQ(Em(1, f.linhaNome, 110), c.cgc);
            EXPECT_EQ(Em(1, f.linhaNome + 5, 104), c.inscricao);
        }
        // CIF: "0,00" in the freight box; FOB: the freight.
        for (const auto& [tipo, caixa] : {std::pair{"C", "0,00"}, std::pair{"F", "80,00"}}) {
            Uma(Nota{.tipoFrete = tipo, .frete = 80});
            EXPECT_FALSE(Roda(f.rotina));
            EXPECT_EQ(Em(1, f.linhaTotais + 3, 23), caixa);
        }
        // 500 characters of additional data: six lines of 70.
        const std::string a = Texto(500);
        Uma(Nota{.observacoesAdicionais = a});
        EXPECT_FALSE(Roda(f.rotina));
        for (int k = 0; k < 6; ++k) EXPECT_EQ(Em(1, f.linhaAdicional + k, 12), a.substr(size_t(70 * k), 70)) << k;
        EXPECT_EQ(Em(1, f.linhaAdicional + 6, 12), "");
        if (f.linhaTributos) {
            EXPECT_EQ(Em(1, f.linhaTributos, 98), "   5101");
            EXPECT_EQ(Em(1, f.linhaTributos - 1, 97), "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota");
        } else {
            EXPECT_EQ(Linha(1, 78).find("Nat. Op."), std::string::npos);
            EXPECT_EQ(Linha(1, 85).find("11-"), std::string::npos);
        }
        // Without a carrier or ICMS: Velquin leaves the name blank and the base 0.
        Uma(Nota{.tributos = false});
        Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_TRANSPORTADORA = NULL");
        EXPECT_FALSE(Roda(f.rotina));
        EXPECT_EQ(Em(1, f.linhaTransp, 12), f.linhaTributos ? "O PROPRIO" : " ");
        EXPECT_EQ(Em(1, f.linhaTotais, 23), "0,00");
    }
    // Velquin: a computed base beside a zero ICMS prints 0.
    Uma(Nota{});
    Exec("UPDATE KORVA_FIS.TRIBUTACAO_SAIDA SET IMPOSTO_DEBITADO = 0");
    EXPECT_FALSE(Roda(Velquin));
    EXPECT_EQ(Em(1, 60, 23), "0,00");
    EXPECT_FALSE(Roda(Zendor));
    EXPECT_EQ(Em(1, 61, 23), "500,00");
    // Tebrin: the number expanded on the first line, no "XX".
    rdprint::TFonte estilo;
    EXPECT_FALSE(Roda(Tebrin));
    EXPECT_EQ(Em(1, 1, 127, &estilo), "000456");
    EXPECT_TRUE(estilo.Contains(rdprint::expandido));
    EXPECT_EQ(Linha(1, 6).find("XX"), std::string::npos);
}

TEST_F(NotaAvulsaZendor, GoldenPagePerLayoutAndTheExports) {
    for (const Forma& f : Formas) {
        SCOPED_TRACE(f.nome);
        Nota n;
        n.itens = {Item{.cst = "051"}, Item{102, "HAMBURGUER BOVINO CAIXA 36 UNIDADES", 4, 12, 18.5, "CX"}};
        n.titulos = Titulos(2);
        n.observacaoCorpo = "PEDIDO 7781 - ENTREGA NA DOCA 3";
        n.observacoesAdicionais = "MANTER REFRIGERADO ENTRE 0 E 4 GRAUS";
        Uma(n);
        EXPECT_FALSE(Roda(f.rotina));
        ASSERT_EQ(Paginas(), 1);
        devolucoes_test::ComparaGolden(*Job(), 1, f.golden);
    }
    for (const char* e : {"ex_impressao_nota_avulsa_zendor", "ex_ImpressaoNotaAvulsaTebrin",
                          "ex_impressao_nota_avulsa_velquin", "ex_impressao_nota_avulsa_wolmek"}) {
        SCOPED_TRACE(e);
        Uma(Nota{});
        std::ostringstream saida;
        std::string erro;
        ASSERT_EQ(ChamadaImpressao::Chama(e, {"1"}, false, saida, erro), 0) << erro;
        EXPECT_NE(saida.str().find("VENDA DE PRODUCAO DO ESTABELECIMENTO"), std::string::npos);
        EXPECT_EQ(Situacao(1), "I");
    }
}

// The demo's notes as the README walks them.
class NotaAvulsaWolmekDemo : public testsupport::ErpTest {};

TEST_F(NotaAvulsaWolmekDemo, CompanyThreeThroughZendorAndCompanyOneOnTheThreeForms) {
    erp.LoadDemo();
    std::ostringstream saida;
    std::string erro;
    erp.Ui().AnswerPrint(true);
    ASSERT_EQ(ChamadaImpressao::Chama("ex_impressao_nota_avulsa_zendor", {"9972002"}, false, saida, erro), 0) << erro;
    const std::string t = saida.str();
    EXPECT_EQ(std::count(t.begin(), t.end(), '\f'), 1);  // six services: four (five lines), then two
    EXPECT_NE(t.find("Imposto de Renda Retido na Fonte 1,5% : 12,75"), std::string::npos) << t;
    EXPECT_NE(t.find("DE TRANSPORTE ..... 1.800,00"), std::string::npos);
    EXPECT_NE(t.find("97,50"), std::string::npos);  // the ISS
    EXPECT_EQ(Scalar("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9972003").AsString(),
              "7202-1");
    for (const char* e : {"ex_impressao_nota_avulsa_zendor", "ex_ImpressaoNotaAvulsaTebrin", "ex_impressao_nota_avulsa_velquin"}) {
        SCOPED_TRACE(e);
        std::ostringstream s;
        ASSERT_EQ(ChamadaImpressao::Chama(e, {"9972003"}, false, s, erro), 0) << erro;
        EXPECT_NE(s.str().find("97501 - ACOUGUE PRIMAVERA LTDA"), std::string::npos);
        EXPECT_NE(s.str().find("1.518,00"), std::string::npos);
    }
}

}  // namespace
}  // namespace notas_avulsas_test::wolmek
