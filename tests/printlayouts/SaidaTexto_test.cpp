// The outbound frame's text routines, and one golden page per one-page form.
#include <gtest/gtest.h>

#include <algorithm>

#include "Devolucoes.h"
#include "SaidaNotas.h"
#include "foundation/U_Geral.h"
#include "boundary/U_Impressao.h"
#include "printlayouts/outbound/ImpressaoNotaSaida.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Holvar.h"
#include "db/Query.h"
#include "rdprint/RDprint.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace saida_test {

TEST(SaidaTexto, EspacosDireitaRightAlignsWithoutCutting) {
    using ImpressaoNotaSaida::EspacosDireita;
    EXPECT_EQ(EspacosDireita("12,50", 10), "     12,50");
    EXPECT_EQ(EspacosDireita("1.234.567,00", 10), "1.234.567,00");
    EXPECT_EQ(EspacosDireita("ação", 6), "  ação");  // characters, not bytes
    EXPECT_EQ(EspacosDireita("", 3), "   ");
}

// The screen's comma-separated list reaches the print query only as whole
// numbers separated by ","; an empty list selects nothing.
TEST(SaidaTexto, ListOfNotesIsCheckedBeforeAnySql) {
    using ImpressaoNotaSaida::LinhaLista;
    const char* const coluna = "NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA";
    EXPECT_EQ(LinhaLista(coluna, "1001,1002"), " AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (1001,1002)");
    EXPECT_EQ(LinhaLista(coluna, " 1001 , 7 "), " AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (1001,7)");
    EXPECT_EQ(LinhaLista(coluna, ""), "");
    EXPECT_EQ(LinhaLista(coluna, "  "), "");
    for (const char* ruim : {"1001,", ",1001", "1001,,1002", "1001) OR (1=1", "10.5", "-3", "1001;DROP TABLE X"}) {
        SCOPED_TRACE(ruim);
        try {
            LinhaLista(coluna, ruim);
            ADD_FAILURE() << "accepted";
        } catch (const rtl::Exception& e) {
            EXPECT_STREQ(e.what(), ImpressaoNotaSaida::MensagemLista);
        }
    }
}

// Numbering before the print: in the database-numbering mode a note not
// printed yet takes its company's next number and is recorded in one
// transaction; a reprint keeps its number; a failing record rolls back.
TEST_F(SaidaNotas, NumberingInATransaction) {
    Cria(Nota{.id = 1001, .numero = 0});
    Cria(Nota{.id = 1002, .situacao = "I", .numero = 815});
    ControlaFormulario(0);
    const double proxima = ImpressaoComum::ProximaNota(1);
    Tela().Q_Imprime_Nota->Database()->Commit();  // the lock of the look-up
    ImpressaoNotaSaida::AbreImpressao(Tela(), {" AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (1001,1002)",
                                               " ORDER BY NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA"});
    ImpressaoNotaSaida::Nota n(Tela(), *Tela().RDprint);
    ImpressaoNotaSaida::NumeraEmTransacao(n);
    EXPECT_FALSE(n.Dados.Database()->InTransaction());
    EXPECT_DOUBLE_EQ(Tela().numero_nota_inicial, proxima);
    EXPECT_DOUBLE_EQ(NumeroNota(1001), proxima);
    EXPECT_EQ(Situacao(1001), "I");
    n.Dados.Next();
    ImpressaoNotaSaida::NumeraEmTransacao(n);
    EXPECT_DOUBLE_EQ(Tela().numero_nota_inicial, 815);
    EXPECT_DOUBLE_EQ(NumeroNota(1002), 815);

    Limpa();
    Cria(Nota{.id = 1003, .numero = 0});
    ImpressaoNotaSaida::AbreImpressao(Tela(), {" AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (1003)"});
    Tela().Q_Atualiza_Nota->SQL().SetText("UPDATE KORVA_MAT.NAO_EXISTE SET X = :nota");
    ImpressaoNotaSaida::Nota falha(Tela(), *Tela().RDprint);
    EXPECT_ANY_THROW(ImpressaoNotaSaida::NumeraEmTransacao(falha));
    EXPECT_FALSE(falha.Dados.Database()->InTransaction());
    EXPECT_EQ(Situacao(1003), "G");
}

// The rural-property print query: a note of a property shows the
// property's address and registrations, a note without one the customer's,
// a foreign customer no registrations; every other column as the screen's
// own query gives it. A text without the customer's table is refused.
TEST_F(SaidaNotas, PrintQueryTakesTheRuralProperty) {
    Exec("INSERT INTO KORVA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ENDERECO, BAIRRO, CIDADE, CEP, UF, "
         "INSCRICAO_ESTADUAL, CNPJ, TELEFONE) VALUES (61, 'ESTRADA DO GADO KM 4', 'ZONA RURAL', 'BEBEDOURO', "
         "'14700000', 'MG', '0012345670088', '11222333000181', '(17) 3342-1100')");
    Cria(Nota{.id = 1001});
    Cria(Nota{.id = 1002});
    Cria(Nota{.id = 1003, .cliente = 2});
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 61 WHERE SEQUENCIAL_NOTA_SAIDA = 1001");
    const std::vector<std::string> selecao{" AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (1001,1002,1003)",
                                           " ORDER BY NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA"};
    const std::vector<std::string> trocados{"ENDERECO_CLIENTE", "BAIRRO_CLIENTE", "CGC_CLIENTE",
                                            "INSCRICAO_ESTADUAL_CLIENTE", "FONE_CLIENTE", "CIDADE_CLIENTE",
                                            "CEP_CLIENTE", "UF_CLIENTE"};
    db::TQuery& q = *Tela().Q_Imprime_Nota;
    auto linhas = [&](const std::string& sql) {
        q.Close();
        q.SQL().SetText(sql);
        for (const std::string& l : selecao) q.SQL().Add(l);
        q.Open();
        std::vector<std::vector<std::string>> r;
        for (q.First(); !q.Eof(); q.Next()) {
            r.emplace_back();
            for (int i = 0; i < q.FieldCount(); ++i) r.back().push_back(q.Fields(i).AsString());
        }
        return r;
    };
    const auto base = linhas(Tela().sql_impressao);
    const auto nomes = [&] {
        std::vector<std::string> n;
        for (int i = 0; i < q.FieldCount(); ++i) n.push_back(rtl::UpperCase(q.Fields(i).FieldName()));
        return n;
    }();
    const auto holvar = linhas(U_Impressao_Nota_Saida_Holvar::SqlImpressao(Tela().sql_impressao));
    ASSERT_EQ(holvar.size(), 3u);
    ASSERT_EQ(q.FieldCount(), static_cast<int>(nomes.size()));
    auto campo = [&](size_t nota, const std::string& nome) { return holvar[nota][q.FieldByName(nome).Index()]; };
    const std::vector<std::string> propriedade{"ESTRADA DO GADO KM 4", "ZONA RURAL", "11222333000181",
                                               "0012345670088", "(17) 3342-1100", "BEBEDOURO", "14700000", "MG"};
    const std::vector<std::string> cliente{"RUA DAS FLORES 12", "CENTRO", "12345678000195", "110042490114",
                                           "(19) 3232-0000", "CAMPINAS", "13010000", "SP"};
    for (size_t i = 0; i < trocados.size(); ++i) {
        SCOPED_TRACE(trocados[i]);
        EXPECT_EQ(campo(0, trocados[i]), propriedade[i]);
        EXPECT_EQ(campo(1, trocados[i]), cliente[i]);
    }
    for (const char* nome : {"CGC_CLIENTE", "INSCRICAO_ESTADUAL_CLIENTE", "FONE_CLIENTE", "CEP_CLIENTE", "UF_CLIENTE"})
        EXPECT_EQ(campo(2, nome), "") << nome;
    EXPECT_EQ(campo(2, "CIDADE_CLIENTE"), "NEW YORK");
    for (size_t n = 0; n < 3; ++n)
        for (size_t i = 0; i < nomes.size(); ++i) {
            if (std::find(trocados.begin(), trocados.end(), nomes[i]) != trocados.end()) continue;
            EXPECT_EQ(holvar[n][q.FieldByName(nomes[i]).Index()], base[n][i]) << nomes[i];
        }
    q.Close();

    EXPECT_THROW(U_Impressao_Nota_Saida_Holvar::SqlImpressao("SELECT X ENDERECO_CLIENTE FROM DUAL"), rtl::Exception);
}

// A body text of three lines (the last without a break) prints on three
// lines, folded, and leaves the counters two lines on: the ICMS group's
// observation follows on the next line.
TEST_F(SaidaNotas, BodyObservationLineByLine) {
    Cria(Nota{.id = 1001, .observacaoCorpo = "ENTREGA NA DOCA 3\r\nNÃO EMPILHAR\r\nTEMPERATURA -18 ºC"});
    ASSERT_TRUE(Imprime({1001}));
    EXPECT_EQ(Em(0, 33, 1), "    101");
    EXPECT_EQ(Em(0, 34, 11), "NUMERO DO LACRE..........:  LCR-900");
    EXPECT_EQ(Em(0, 35, 11), "ENTREGA NA DOCA 3");
    EXPECT_EQ(Em(0, 36, 11), "NAO EMPILHAR");
    EXPECT_EQ(Linha(0, 37).substr(10), "TEMPERATURA -18 " + U_Geral::TrocaCaracteresEspeciais("º") + "C");
    EXPECT_EQ(Em(0, 38, 11), "ICMS CONFORME RICMS/SP ART. 52");
    // No line break reaches the printer.
    for (const auto& t : Jobs[0].Paginas[0].Textos) EXPECT_EQ(t.Texto.find_first_of("\r\n"), std::string::npos);
}

// A layout with one job for the whole selection: a page per note, the
// numbers and the write-back as with a job per note.
void ex_teste_saida_por_chamada(TF_Nota_Faturada** f) {
    TF_Nota_Faturada& t = **f;
    ImpressaoNotaSaida::ConfiguraPagina(*t.RDprint, {66, 96, rdprint::Seis, rdprint::S12cpp, true});
    ImpressaoNotaSaida::AbreImpressao(t);
    ImpressaoNotaSaida::PorChamada(t, *t.RDprint, [](ImpressaoNotaSaida::Nota& n) {
        ImpressaoNotaSaida::Numera(n);
        n.RDprint.Imp(2, 5, rtl::FormatFloat("000000", n.Tela.numero_nota_inicial) + " " + n.Texto("NOME_CLIENTE"),
                      vcl::clNone);
        ImpressaoNotaSaida::GravaImpressao(n, ImpressaoNotaSaida::Gravacao::Nota);
    });
}

TEST_F(SaidaNotas, OneJobForTheWholeSelection) {
    U_Impressao::RegistraExportacao("ex_teste_saida_por_chamada", &ex_teste_saida_por_chamada);
    Layout("ex_teste_saida_por_chamada");
    Cria(Nota{.id = 1001});
    Cria(Nota{.id = 1002, .cliente = 3});
    ASSERT_TRUE(Imprime({1001, 1002}));
    ASSERT_EQ(Jobs.size(), 1u);
    ASSERT_EQ(Jobs[0].Paginas.size(), 2u);
    EXPECT_EQ(Jobs[0].Linhas, 66);
    EXPECT_EQ(Jobs[0].Paginas[1].Textos.at(0).Texto, "000701 AMAZONIA CARNES LTDA");
    ASSERT_TRUE(Imprime({1001, 1002}, false));
    EXPECT_EQ(NumeroNota(1001), 701);
    EXPECT_EQ(NumeroNota(1002), 702);
    EXPECT_EQ(Scalar("SELECT SERIE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1002").AsString(), "1");
}

// The forms on the same note: five instalments, a discount, a body
// observation and freight.
TEST_F(SaidaNotas, GoldenPages) {
    const struct {
        int empresa;
        const char* exportacao;
        const char* arquivo;
    } formas[] = {{1, "ex_impressao_nota_saida_vantor", "saida_vantor.txt"},
                  {4, "ex_impressao_nota_saida_vantor_selvor", "saida_vantor_selvor.txt"},
                  {5, "ex_impressao_nota_saida_vantor_dovrak", "saida_vantor_dovrak.txt"},
                  {1, "ex_ImpressaoNotaSaidaFentira", "saida_fentira.txt"},
                  {1, "ex_impressao_nota_saida_zendor", "saida_zendor.txt"},
                  {1, "ex_ImpressaoNotaSaidaTebrin", "saida_tebrin.txt"},
                  {1, "ex_impressao_nota_saida_velquin", "saida_velquin.txt"}};
    for (const auto& f : formas) {
        SCOPED_TRACE(f.arquivo);
        Limpa();
        Cria(Nota{.id = 3001,
                  .empresa = f.empresa,
                  .itens = {Item{1, 12, 240.5, 21.9}, Item{2, 0, 98.2, 32.5}, Item{20, 6, 60, 88}},
                  .titulos = 5,
                  .descontos = {45.8},
                  .observacaoCorpo = "PEDIDO DO CLIENTE 4471",
                  .frete = 180});
        Layout(f.exportacao);
        ASSERT_TRUE(Imprime({3001}));
        ASSERT_EQ(Jobs.size(), 1u);
        devolucoes_test::ComparaGolden(Jobs[0], 1, f.arquivo);
    }
}

}  // namespace saida_test
