// The Brastel group's manual invoices: numbered under the sequence's lock
// before the page (Brastel only with form control off), the items carried
// over by the count made before printing, the packaging declaration for
// lot-controlled products, marked printed after the page; a selection of
// company 3 or 7 on Pelodra's or Bromvik's form.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "Devolucoes.h"
#include "NotasAvulsas.h"
#include "boundary/ChamadaImpressao.h"
#include "printlayouts/common/ImpressaoComum.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Brastel.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Brastel.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"
#include "vcl/ScriptedUi.h"

namespace notas_avulsas_test::brastel {
namespace {

using U_Impressao_Nota_Avulsa_Brastel::ImpressaoNotaAvulsaBrastel;

class NotaAvulsaBrastel : public NotasAvulsas {
protected:
    bool Roda(bool setup = true) { return NotasAvulsas::Roda(&ImpressaoNotaAvulsaBrastel, setup); }
    void Uma(const Nota& n) {
        Limpa();
        Cria(n);
        Chaves({n.id});
    }
    double Numero(int id) {
        return Scalar("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(id))
            .AsFloat();
    }
    double Sequencia(int empresa) {
        return Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " +
                      std::to_string(empresa))
            .AsFloat();
    }
    // Product 101 under lot and validity control, with an observation.
    void Lote(const std::string& observacao = "") {
        Exec("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, UTILIZA_LOTE_VALIDADE) "
             "VALUES ('M101', 'DEFENSIVO', 'KG', 'S')");
        Exec("UPDATE KORVA_VEN.PRODUTO SET CODIGO_MATERIAL = 'M101'" +
             (observacao.empty() ? std::string() : ", OBSERVACAO = '" + observacao + "'") + " WHERE CODIGO_PRODUTO = 101");
    }
    std::string At(int pagina, int linha, int coluna) { return rtl::TrimRight(Em(pagina, linha, coluna)); }
};

// A note printed for the first time takes the company's next number, its
// state and its titles renumbered, and is marked printed; one printed
// before keeps its number and writes nothing; a number ending in six zeros
// is skipped.
TEST_F(NotaAvulsaBrastel, NumberingUnderTheLock) {
    struct Caso {
        double sequencia, numero;
    };
    for (const Caso& c : {Caso{100, 101}, Caso{999999, 1000001}, Caso{1999999, 2000001}, Caso{999998, 999999}}) {
        SCOPED_TRACE(c.sequencia);
        Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = " + std::to_string(int64_t(c.sequencia)) +
             " WHERE CODIGO_EMPRESA = 1");
        Uma(Nota{.titulos = {Titulo{.numero = "456-1"}}});
        EXPECT_FALSE(Roda());
        EXPECT_EQ(Numero(1), c.numero);
        EXPECT_EQ(Sequencia(1), c.numero);
        EXPECT_EQ(Situacao(1), "I");
        EXPECT_EQ(Scalar("SELECT UF FROM KORVA_MAT.NOTA_SAIDA").AsString(), "SP");
        EXPECT_EQ(Scalar("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER").AsString(),
                  rtl::FloatToStr(c.numero) + "-1");
    }
    Uma(Nota{.situacao = "I"});
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 100 WHERE CODIGO_EMPRESA = 1");
    Roda();
    EXPECT_EQ(Numero(1), 456);
    EXPECT_EQ(Sequencia(1), 100);
}

// The form's tag goes on the number's select; the lock's block is untagged.
TEST_F(NotaAvulsaBrastel, TagOnTheNumbersSelectNotOnTheLock) {
    Uma(Nota{});
    const devolucoes_test::RegistroSql sql(erp);
    EXPECT_FALSE(Roda());
    EXPECT_TRUE(sql.Tem("Begin \nlock table korva_mat.nota_saida_sequencia in exclusive mode; "));
    EXPECT_TRUE(sql.Tem("Select /*PRG #6418*/ Max(sequencia_nota) + 1 proxima_nota "));
    EXPECT_FALSE(sql.Tem("Begin /*PRG"));
}

// A numbering that fails on the second note (its title's new number too
// long for the column) is rolled back and raised: the first note stays
// numbered and marked and its page prints, the second stays as it was and
// gets no page.
TEST_F(NotaAvulsaBrastel, NumberingErrorOnTheSecondNote) {
    Limpa();
    Cria(Nota{.id = 1, .titulos = {Titulo{.numero = "456-1"}}});
    Cria(Nota{.id = 2, .titulos = {Titulo{.numero = "4-" + std::string(28, 'X')}}});
    Chaves({1, 2});
    EXPECT_ANY_THROW(Roda());
    EXPECT_EQ(Paginas(), 1);
    EXPECT_EQ(Situacao(1), "I");
    EXPECT_EQ(Numero(1), 101);
    EXPECT_EQ(Situacao(2), "A");
    EXPECT_EQ(Numero(2), 456);
    EXPECT_EQ(Sequencia(1), 101);
}

// With form control on no number is taken and nothing renamed, yet the note
// is marked printed; a refused set-up ends the run silently with nothing
// written.
TEST_F(NotaAvulsaBrastel, FormControlAndRefusedSetup) {
    Uma(Nota{.titulos = {Titulo{.numero = "456-1"}}});
    EXPECT_TRUE(Roda(false));
    EXPECT_EQ(Situacao(1), "A");
    EXPECT_EQ(Sequencia(1), 100);
    Exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = 1");
    Roda();
    EXPECT_EQ(Numero(1), 456);
    EXPECT_EQ(Sequencia(1), 100);
    EXPECT_EQ(Situacao(1), "I");
    EXPECT_EQ(Scalar("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER").AsString(), "456-1");
}

// The header, four of five titles, the item line and the closing blocks at
// their places.
TEST_F(NotaAvulsaBrastel, HeaderTitlesItemAndTotals) {
    std::vector<Titulo> titulos;
    for (int t = 1; t <= 5; ++t)
        titulos.push_back(Titulo{.numero = "456-" + std::to_string(t), .vencimento = "2026-04-0" + std::to_string(t)});
    Uma(Nota{.titulos = titulos, .observacaoCorpo = "ENTREGAR NA DOCA 2", .observacoesAdicionais = std::string(42, 'A')});
    Roda();
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(Em(1, 2, 63), "XX");
    EXPECT_EQ(Em(1, 2, 86), "");  // the first page bears no number
    EXPECT_EQ(Em(1, 7, 1), "VENDA DE PRODUCAO DO ESTA");
    EXPECT_EQ(Em(1, 10, 63), "12.345.678/0001-95");
    EXPECT_EQ(Em(1, 14, 63), "110.042.490.114");
    EXPECT_EQ(Em(1, 17, 2), "101-1");
    EXPECT_EQ(Em(1, 18, 17), "02/04/2026");
    EXPECT_EQ(Em(1, 17, 78), "         250,00");
    EXPECT_EQ(Em(1, 18, 50), "101-4");
    EXPECT_EQ(Linha(1, 19), "");
    EXPECT_EQ(Em(1, 22, 1), "  101");
    EXPECT_EQ(Em(1, 22, 7), "CONTRAFILE BOVINO RESFRIADO");
    EXPECT_EQ(Em(1, 22, 79), "    500,00");
    EXPECT_EQ(Em(1, 36, 7), "ENTREGAR NA DOCA 2");
    EXPECT_EQ(Em(1, 42, 82), "500,00");
    EXPECT_EQ(Em(1, 44, 82), "500,00");
    EXPECT_EQ(Em(1, 47, 4), "FRIO NORTE TRANSPORTES LTDA");
    EXPECT_EQ(Em(1, 51, 72), "210,000");
    rdprint::TFonte estilo;
    EXPECT_EQ(Em(1, 54, 1, &estilo), std::string(42, 'A'));
    EXPECT_TRUE(estilo.Empty());
    Uma(Nota{.observacoesAdicionais = std::string(43, 'B')});
    Roda();
    EXPECT_EQ(Em(1, 54, 1, &estilo), std::string(42, 'B'));
    EXPECT_TRUE(estilo.Contains(rdprint::comp12));
    EXPECT_EQ(Em(1, 55, 1), "B");
}

// Thirteen one-line items fit a page; the fourteenth carries over after
// the thirteenth: the sum at (35, 28), the boxes, the number on the stub,
// the continued header with its number, "DE TRANSPORTE" at (22, 1).
TEST_F(NotaAvulsaBrastel, FourteenthItemCarriesOver) {
    Uma(Nota{.itens = Itens(13)});
    Roda();
    EXPECT_EQ(Paginas(), 1);
    Uma(Nota{.itens = Itens(14)});
    Roda();
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Em(1, 35, 28), "A TRANSPORTAR....    6.500,00");
    EXPECT_EQ(Em(1, 42, 8), "******");
    EXPECT_EQ(Em(1, 51, 85), "*******");
    EXPECT_EQ(Em(1, 63, 5), "102");  // the thirteen items' note took 101
    EXPECT_EQ(Em(2, 2, 86), "000102");
    EXPECT_EQ(Em(2, 7, 1), "5101-VENDA DE PRODUCAO DO");
    EXPECT_EQ(Em(2, 14, 63), "");  // no registration on a continued page
    EXPECT_EQ(Em(2, 22, 1), "DE TRANSPORTE ..... 6.500,00");
    EXPECT_EQ(Em(2, 23, 7), "CONTRAFILE BOVINO RESFRIADO");
    EXPECT_EQ(Em(2, 44, 82), "7.000,00");
}

// A lot-controlled product: its observation in comp17 below it, and the
// packaging declaration in place of the additional observation, one text
// the printer breaks into lines of 60 from (54, 2).
TEST_F(NotaAvulsaBrastel, LotProductsTakeTheDeclaration) {
    Lote("APLICAR SOMENTE COM EPI");
    Uma(Nota{.observacoesAdicionais = "NAO IMPRESSA"});
    Roda();
    rdprint::TFonte estilo;
    EXPECT_EQ(Em(1, 23, 7, &estilo), "APLICAR SOMENTE COM EPI");
    EXPECT_TRUE(estilo.Contains(rdprint::comp17));
    const std::string d = ImpressaoComum::DeclaracaoEmbalagem(U_Impressao_Nota_Saida_Brastel::EnderecoEmbalagem);
    EXPECT_EQ(rtl::Copy(d, 1, 62), rtl::Copy(d, 1, 60) + "\r\n");
    EXPECT_EQ(Em(1, 54, 2), rtl::Copy(d, 1, 60));
    const std::string texto = "Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e acondicionado(s) para suportar "
                              "os riscos de carregamento";
    EXPECT_EQ(Em(1, 55, 1), " " + rtl::Copy(texto, 61, 60));
    for (int l = 56; l <= 60; ++l) EXPECT_EQ(rtl::Copy(Em(1, l, 1), 1, 1), " ") << l;
    EXPECT_EQ(rtl::Length(Em(1, 60, 1)), 1 + 374 - 360);
    EXPECT_EQ(Linha(1, 61), "");
    EXPECT_EQ(Linha(1, 54).find("NAO IMPRESSA"), std::string::npos);
}

// The company dispatch: the highest company of the selection chooses the
// form, and a dispatched run ends silently.
TEST_F(NotaAvulsaBrastel, CompanyDispatch) {
    struct Caso {
        std::vector<int> empresas;
        bool abortou;
        int linhaXX;  // 0: no "XX"
        std::string forma;
    };
    for (const Caso& c : {Caso{{1, 3}, true, 1, "Pelodra"}, Caso{{3, 7}, true, 0, "Bromvik"},
                          Caso{{1}, false, 2, "Brastel"}, Caso{{}, false, 0, "empty"}}) {
        SCOPED_TRACE(c.forma);
        Limpa();
        std::vector<int> ids;
        for (size_t k = 0; k < c.empresas.size(); ++k) {
            Cria(Nota{.id = int(k) + 1, .empresa = c.empresas[k]});
            ids.push_back(int(k) + 1);
        }
        Chaves(ids);
        EXPECT_EQ(Roda(), c.abortou);
        ASSERT_NE(Job(), nullptr);
        EXPECT_EQ(Paginas(), int(c.empresas.size()));  // an empty run feeds no sheet
        if (c.linhaXX) {
            EXPECT_EQ(Em(1, c.linhaXX, 63), "XX");
        }
        if (c.forma == "Bromvik") {
            EXPECT_EQ(At(1, 18, 14), "CONTRAFILE BOVINO RESFRIADO");
        }
        if (c.forma == "empty") {
            EXPECT_TRUE(Job()->Paginas.empty());
        }
    }
}

// Pelodra: eight product lines a page (the ninth carries over from line
// 21), services from line 33 in their own area, the page breaking when
// they reach line 38 and going on from 35 below "DE TRANSPORTE".
TEST_F(NotaAvulsaBrastel, PelodraAreas) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = 1");  // Pelodra numbers whatever it says
    Uma(Nota{.empresa = 3, .itens = Itens(9)});
    EXPECT_TRUE(Roda());
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Numero(1), 101);
    EXPECT_EQ(Em(1, 28, 7), "CONTRAFILE BOVINO RESFRIADO");
    EXPECT_EQ(Em(1, 29, 28), "A TRANSPORTAR....    4.000,00");
    EXPECT_EQ(Em(1, 62, 5), "101");
    EXPECT_EQ(Em(1, 35, 82), "*****");
    EXPECT_EQ(Em(2, 1, 86), "000101");
    EXPECT_EQ(Em(2, 21, 1), "DE TRANSPORTE ..... 4.000,00");
    EXPECT_EQ(Em(2, 22, 7), "CONTRAFILE BOVINO RESFRIADO");
    EXPECT_EQ(Em(2, 41, 82), "4.500,00");

    std::vector<Item> itens{Item{}};
    for (int k = 1; k <= 6; ++k)
        itens.push_back(Item{.produto = 0, .descricao = "SERVICO " + std::to_string(k), .peso = 1, .valor = 100, .tipo = "S"});
    Uma(Nota{.empresa = 3, .itens = itens});
    Roda();
    ASSERT_EQ(Paginas(), 2);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(Em(1, 32 + k, 2), "SERVICO " + std::to_string(k));
    EXPECT_EQ(Em(1, 22, 28), "A TRANSPORTAR....    1.000,00");
    EXPECT_EQ(Em(2, 21, 1), "DE TRANSPORTE ..... 1.000,00");
    EXPECT_EQ(Em(2, 35, 2), "SERVICO 6");
    EXPECT_EQ(Em(2, 38, 82), "600,00");    // the services' total
    EXPECT_EQ(Em(2, 41, 82), "500,00");    // the products' box: product items only
    EXPECT_EQ(Em(2, 43, 82), "1.100,00");  // the note's TOTAL_PRODUTOS

    // Over 68 characters a service takes three lines, the last even empty.
    Uma(Nota{.empresa = 3,
             .itens = {Item{.produto = 0, .descricao = std::string(68, 'L') + "M", .peso = 1, .valor = 100, .tipo = "S"},
                       Item{.produto = 0, .descricao = "SERVICO SEGUINTE", .peso = 1, .valor = 100, .tipo = "S"}}});
    Roda();
    EXPECT_EQ(Em(1, 33, 2), std::string(68, 'L'));
    EXPECT_EQ(Em(1, 34, 2), "M");
    EXPECT_EQ(Em(1, 36, 2), "SERVICO SEGUINTE");
}

// Pelodra's retentions table lists the withheld taxes by rate; a note with
// none prints no heading.
TEST_F(NotaAvulsaBrastel, PelodraRetentions) {
    Uma(Nota{.empresa = 3});
    Roda();
    EXPECT_EQ(Em(1, 53, 2), "");
    Exec("INSERT INTO KORVA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO) VALUES (5, 'PIS RETIDO')");
    Exec("INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
         "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (1, 5, 1, '5101', 500, 0.65, 3.25)");
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'A'");
    Roda();
    EXPECT_EQ(Em(1, 53, 2), "RETENCAO CONFORME LEI 10833/2003");
    EXPECT_EQ(Em(1, 54, 2), "PIS RETIDO");
    EXPECT_EQ(Em(1, 54, 14), "0,65%");
    EXPECT_EQ(Em(1, 54, 22), "      3,25");
}

// Bromvik: nineteen lines a page under the full header, no number or "XX"
// anywhere; the ISS boxes at 0,00 without an ISS row; the additional
// observation whole up to 41 characters.
TEST_F(NotaAvulsaBrastel, BromvikPages) {
    Uma(Nota{.empresa = 7, .itens = Itens(20), .observacoesAdicionais = std::string(41, 'C')});
    EXPECT_TRUE(Roda());
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Numero(1), 101);
    EXPECT_EQ(At(1, 36, 14), "CONTRAFILE BOVINO RESFRIADO");
    EXPECT_EQ(Em(1, 37, 28), "A TRANSPORTAR....    9.500,00");
    EXPECT_EQ(Em(2, 15, 63), "110.042.490.114");
    EXPECT_EQ(Em(2, 18, 28), "DE TRANSPORTE ..... 9.500,00");
    EXPECT_EQ(At(2, 19, 14), "CONTRAFILE BOVINO RESFRIADO");
    for (int p : {1, 2})
        for (const auto& t : Job()->Paginas[size_t(p - 1)].Textos) {
            EXPECT_EQ(t.Texto.find("XX"), std::string::npos);
            EXPECT_TRUE(t.Texto != "101" && t.Texto != "000101") << t.Linha << "/" << t.Coluna;
        }
    EXPECT_EQ(Em(2, 43, 6), "0,00");
    EXPECT_EQ(Em(2, 43, 21), "0,00");
    EXPECT_EQ(Em(2, 43, 75), "10.000,00");
    rdprint::TFonte estilo;
    EXPECT_EQ(Em(2, 52, 2, &estilo), std::string(41, 'C'));
    EXPECT_TRUE(estilo.Empty());
}

TEST_F(NotaAvulsaBrastel, GoldenPages) {
    for (const auto& [empresa, arquivo] : {std::pair{1, "nota_avulsa_brastel_1.txt"}, {3, "nota_avulsa_pelodra_1.txt"},
                                           {7, "nota_avulsa_bromvik_1.txt"}}) {
        SCOPED_TRACE(arquivo);
        Uma(Nota{.empresa = empresa,
                 .itens = {Item{}, Item{.produto = 102, .descricao = "COSTELA BOVINA RESFRIADA EM PECAS INTEIRAS DE FRIGORIFICO"},
                           Item{.produto = 0, .descricao = "FRETE DE ENTREGA", .peso = 1, .valor = 120, .tipo = "S"}},
                 .titulos = {Titulo{}, Titulo{.numero = "123-2", .vencimento = "2026-04-20"}},
                 .observacaoCorpo = "ENTREGAR NA DOCA 2",
                 .observacoesAdicionais = "PEDIDO 5521"});
        Roda();
        ASSERT_EQ(Paginas(), 1);
        // The workstation's time of the run, the one text that changes.
        const std::string pagina = std::regex_replace(Job()->Texto(0, true), std::regex("\\d\\d:\\d\\d:\\d\\d"), "hh:mm:ss");
        devolucoes_test::ComparaArquivoGolden(pagina + "\n", arquivo);
    }
}

class NotaAvulsaBrastelDemo : public testsupport::ErpTest {};

// The host's print call on the demo's three notes: each company's form,
// each note numbered from its company's sequence and marked printed.
TEST_F(NotaAvulsaBrastelDemo, EachCompanyOnItsForm) {
    erp.LoadDemo();
    struct Caso {
        const char* chave;
        std::vector<std::string> textos;
    };
    for (const Caso& c : {Caso{"9948101", {"A TRANSPORTAR....    3.900,00", "DE TRANSPORTE ..... 3.900,00",
                                           "PRODUTO TRATADO - MANUSEAR COM LUVAS E MASCARA", "Declaramos que o(s) produto(s)"}},
                          Caso{"9948201", {"RETENCAO CONFORME LEI 10833/2003", "DESOSSA E EMBALAGEM A VACUO",
                                           "SERVICO DE CONGELAMENTO - LOTE 4"}},
                          Caso{"9948301", {"A TRANSPORTAR....    3.800,00", "DE TRANSPORTE ..... 3.800,00", "CARGA PALETIZADA"}}}) {
        SCOPED_TRACE(c.chave);
        std::ostringstream saida;
        std::string erro;
        ASSERT_EQ(ChamadaImpressao::Chama("ex_impressao_nota_avulsa_brastel", {c.chave}, false, saida, erro), 0) << erro;
        for (const std::string& t : c.textos) EXPECT_NE(saida.str().find(t), std::string::npos) << t;
        const std::string onde = std::string(" WHERE SEQUENCIAL_NOTA_SAIDA = ") + c.chave;
        EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA" + onde).AsString(), "I");
        EXPECT_GT(Scalar("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA" + onde).AsFloat(), 0);
    }
}

}  // namespace
}  // namespace notas_avulsas_test::brastel
