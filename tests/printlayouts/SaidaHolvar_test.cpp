// Holvar's invoice forms: the notes of the screen's list in one job, the
// numbering before each note prints, the rows that run over to further
// forms with their carried total, the title line and the footers.
#include <gtest/gtest.h>

#include <sstream>

#include "Devolucoes.h"
#include "SaidaNotas.h"
#include "boundary/ChamadaImpressao.h"
#include "db/Query.h"
#include "printlayouts/common/ImpressaoComum.h"
#include "printlayouts/outbound/ImpressaoNotaSaida.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Holvar.h"
#include "rdprint/RDprint.h"
#include "rtl/Exception.h"

namespace saida_test {
namespace {

class SaidaHolvar : public SaidaLista {
protected:
    void SetUp() override {
        SaidaLista::SetUp();
        Layout("ex_impressao_nota_saida_holvar");
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, CGC, TIPO_PESSOA, ENDERECO, CIDADE) "
             "VALUES (9, 'JOAO PECUARISTA', 'SP', '12345678909', 'F', 'SITIO BOA VISTA', 'BARRETOS')");
    }
    void Sequencia(double n) {
        Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = " + ImpressaoComum::NumeroSimples(n) +
             " WHERE CODIGO_EMPRESA = 1");
    }
};

// 45 rows on three forms: 20 on the first (19 to 38) and the carried total
// on 39 with asterisks over the boxes; the next forms open with it on 19 and
// hold 19 rows; the title line and the last footer only where they belong.
TEST_F(SaidaHolvar, RowsRunOverToFurtherForms) {
    Cria(Nota{.id = 1001, .itens = Itens(45)});
    ASSERT_TRUE(Imprime({1001}));
    ASSERT_EQ(Jobs.size(), 1u);
    ASSERT_EQ(Paginas(), 3u);
    EXPECT_EQ(Em(1, 16, 45).substr(0, 13), "Titulo : 701-");
    EXPECT_EQ(Em(2, 16, 45), "");
    EXPECT_EQ(Em(1, 19, 65), "PC");
    EXPECT_EQ(Em(1, 38, 65), "PC");
    EXPECT_EQ(Em(1, 39, 32), "A TRANSPORTAR....    40.000,00");
    EXPECT_EQ(Em(1, 41, 24), "******");
    EXPECT_EQ(Em(1, 50, 64), "DIVERSAS");
    EXPECT_EQ(Em(1, 53, 78), U_Impressao_Nota_Saida_Holvar::PostoFiscal);
    EXPECT_EQ(Em(1, 64, 124), "701");
    EXPECT_EQ(Em(2, 3, 130), "701");
    EXPECT_EQ(Em(2, 19, 32), "DE TRANSPORTE .....  40.000,00");
    EXPECT_EQ(Em(2, 20, 65), "PC");
    EXPECT_EQ(Em(2, 38, 65), "PC");
    EXPECT_EQ(Em(2, 39, 32), "A TRANSPORTAR....    78.000,00");
    EXPECT_EQ(Em(3, 19, 32), "DE TRANSPORTE .....  78.000,00");
    EXPECT_EQ(Em(3, 25, 65), "PC");
    EXPECT_EQ(Em(3, 26, 65), "");
    EXPECT_EQ(Em(3, 41, 24), "      90.000,00");  // the ICMS base, no asterisks
    EXPECT_EQ(Em(3, 41, 105), std::string(12, ' ') + "90.000,00");
    EXPECT_EQ(Situacao(1001), "I");
}

// Discount and observation rows count twice, observations take two lines;
// a note of at most 20 rows never breaks; a note of discounts only carries
// no "DE TRANSPORTE"; rows that need more forms than counted still get them.
TEST_F(SaidaHolvar, DiscountAndObservationRowsCountTwice) {
    struct Caso {
        const char* nome;
        int produtos, descontos;
        bool observacao;
        size_t paginas;
    };
    for (const Caso& c : {Caso{"18 products and 2 discounts", 18, 2, false, 1},
                          Caso{"21 discounts", 0, 21, false, 3},
                          Caso{"10 products and 14 discounts", 10, 14, false, 2},
                          Caso{"a product and an observation", 1, 0, true, 1}}) {
        SCOPED_TRACE(c.nome);
        Limpa();
        Exec(std::string("UPDATE KORVA_VEN.GRUPO_ICMS SET OBSERVACAO = ") +
             (c.observacao ? "'ICMS DIFERIDO\r\nCONFORME RICMS'" : "NULL"));
        Cria(Nota{.id = 1001, .itens = Itens(c.produtos), .descontos = std::vector<double>(c.descontos, 10)});
        ASSERT_TRUE(Imprime({1001}));
        ASSERT_EQ(Paginas(), c.paginas);
        if (c.produtos == 18) {
            EXPECT_EQ(Em(1, 36, 65), "PC");
            EXPECT_EQ(Em(1, 37, 33).substr(0, 20), "DESCONTO PROMOCIONAL");
            EXPECT_EQ(Em(1, 38, 101), "      10,00");
        } else if (c.produtos == 0) {
            EXPECT_EQ(Em(1, 29, 32), "A TRANSPORTAR....    0,00");
            EXPECT_EQ(Em(2, 19, 32), "");
            EXPECT_EQ(Em(2, 19, 33).substr(0, 8), "DESCONTO");
            EXPECT_EQ(Em(3, 19, 33).substr(0, 8), "DESCONTO");
        } else if (c.produtos == 10) {
            // 10 products and 5 discounts reach 20: the carry at 34, the
            // rest after "DE TRANSPORTE".
            EXPECT_EQ(Em(1, 34, 32), "A TRANSPORTAR....    20.000,00");
            EXPECT_EQ(Em(2, 19, 32), "DE TRANSPORTE .....  20.000,00");
            EXPECT_EQ(Em(2, 20, 33).substr(0, 8), "DESCONTO");
        } else {
            EXPECT_EQ(Em(1, 19, 65), "PC");
            EXPECT_EQ(Em(1, 20, 24), "ICMS DIFERIDO CONFORME RICMS");
        }
    }
}

// The note's own observation below the rows; the footer's conditional
// cells: own transport, the customer's order reference, the freight ICMS.
TEST_F(SaidaHolvar, FooterConditions) {
    Cria(Nota{.id = 1001, .itens = Itens(2), .frete = 500});
    Exec("UPDATE KORVA_VEN.PEDIDO SET OBSERVACAO_NOTA = 'ENTREGAR NA DOCA 2', PEDIDO_CLIENTE = 'PC-77'");
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ALIQUOTA_FRETE = 12");
    Exec("UPDATE KORVA_VEN.ROMANEIO SET TIPO_TRANSPORTE = 'PR'");
    ASSERT_TRUE(Imprime({1001}));
    EXPECT_EQ(Em(1, 21, 24), "ENTREGAR NA DOCA 2");
    EXPECT_EQ(Em(1, 44, 65), "CARGA PROPRIA");
    EXPECT_EQ(Em(1, 46, 91), "");
    EXPECT_EQ(Em(1, 51, 55), "Ref. Pedido Nº PC-77");
    EXPECT_EQ(Em(1, 58, 24), "ICMS do Frete R$ 60,00 , a ser recolhido em conta");
    EXPECT_EQ(Em(1, 59, 24), " grafica.");

    Limpa();
    Cria(Nota{.id = 1002, .itens = Itens(2)});
    Exec("UPDATE KORVA_VEN.PEDIDO SET PEDIDO_CLIENTE = 'S/N'");
    Exec("UPDATE KORVA_VEN.ROMANEIO SET TIPO_TRANSPORTE = 'TE'");
    ASSERT_TRUE(Imprime({1002}));
    EXPECT_EQ(Em(1, 44, 65), "");
    EXPECT_EQ(Em(1, 46, 91), "1");
    EXPECT_EQ(Em(1, 51, 55), "");
    EXPECT_EQ(Em(1, 58, 24), "");
}

// The numbering before each note prints, by mode and number.
TEST_F(SaidaHolvar, NumbersByMode) {
    // A reprint shows its own number and its first title's suffix behind it.
    Cria(Nota{.id = 1001, .situacao = "I", .numero = 815});
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '4711-2' WHERE SEQUENCIAL_TITULO_RECEBER = 10011");
    ASSERT_TRUE(Imprime({1001}));
    EXPECT_EQ(Em(1, 16, 45), "Titulo : 815-2  VENC : 01/04/2026 Valor : 1000");
    EXPECT_EQ(Em(1, 3, 130), "815");
    EXPECT_DOUBLE_EQ(Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").AsFloat(),
                     700);

    struct Caso {
        double sequencia;
        const char* impresso;
        double gravado;
    };
    for (const Caso& c : {Caso{1233, "1234", 1234}, Caso{1234566, "234567", 1234567},
                          Caso{1999999, "000001", 2000001}}) {
        SCOPED_TRACE(c.impresso);
        Limpa();
        Sequencia(c.sequencia);
        Cria(Nota{.id = 1002});
        ASSERT_TRUE(Imprime({1002}));
        EXPECT_EQ(Em(1, 3, 130), c.impresso);
        EXPECT_EQ(Em(1, 64, 124), c.impresso);
        EXPECT_DOUBLE_EQ(NumeroNota(1002), c.gravado);
        EXPECT_EQ(Situacao(1002), "I");
        EXPECT_EQ(Titulos(1002).front(), ImpressaoComum::NumeroSimples(c.gravado) + "-1");
    }

    // The user's number in the form-control mode: every note shows it,
    // nothing is recorded.
    Limpa();
    ControlaFormulario(1);
    Cria(Nota{.id = 1003});
    Cria(Nota{.id = 1004});
    ASSERT_TRUE(Imprime({1003, 1004}, true, 5000));
    ASSERT_EQ(Paginas(), 2u);
    EXPECT_EQ(Em(1, 3, 130), "5000");
    EXPECT_EQ(Em(2, 3, 130), "5000");
    EXPECT_EQ(Situacao(1003), "G");
    EXPECT_EQ(Situacao(1004), "G");
}

// A refused record of the second note: rolled back and passed on, the
// first one stays recorded, the job is closed.
TEST_F(SaidaHolvar, NumberingFailureRollsBack) {
    Cria(Nota{.id = 1001});
    Cria(Nota{.id = 1002});
    erp.Script("CREATE OR REPLACE TRIGGER KORVA_MAT.TRG_TESTE_HOLVAR\n"
               "BEFORE UPDATE ON KORVA_MAT.NOTA_SAIDA FOR EACH ROW\n"
               "BEGIN\n"
               "  IF :NEW.SEQUENCIAL_NOTA_SAIDA = 1002 THEN\n"
               "    RAISE_APPLICATION_ERROR(-20010, 'Nota recusada');\n"
               "  END IF;\n"
               "END;\n"
               "/\n");
    EXPECT_ANY_THROW(Imprime({1001, 1002}));
    EXPECT_FALSE(Tela().RDprint1->Aberto());
    EXPECT_EQ(Situacao(1001), "I");
    EXPECT_DOUBLE_EQ(NumeroNota(1001), 701);
    EXPECT_EQ(Situacao(1002), "G");
    EXPECT_DOUBLE_EQ(Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").AsFloat(),
                     701);
}

// A person's tax number in its pattern on every form; the ICMS rate with
// its sign, a null rate the sign alone.
TEST_F(SaidaHolvar, PersonAndRates) {
    Cria(Nota{.id = 1001, .cliente = 9, .itens = Itens(21)});
    Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET ALIQUOTA_ICMS = NULL WHERE ID_ITEM_SAIDA_PRODUTO = 100101");
    ASSERT_TRUE(Imprime({1001}));
    ASSERT_EQ(Paginas(), 2u);
    EXPECT_EQ(Em(1, 11, 101), "123.456.789-09");
    EXPECT_EQ(Em(2, 11, 101), "123.456.789-09");
    EXPECT_EQ(Em(1, 11, 24), "9- JOAO PECUARISTA");
    // Item 100101 (product 101) sorts first.
    EXPECT_EQ(Em(1, 19, 133), "    %");
    EXPECT_EQ(Em(1, 20, 133), "  12%");
}

// The screen's list: empty prints nothing, anything but numbers is refused
// before any SQL, and nothing is written.
TEST_F(SaidaHolvar, TheScreensList) {
    Cria(Nota{.id = 1001});
    TF_Nota_Faturada* f = &Tela();
    Tela().clausula_in = "";
    U_Impressao_Nota_Saida_Holvar::ImpressaoNotaSaidaHolvar(&f);
    EXPECT_FALSE(Tela().RDprint1->Aberto());
    EXPECT_TRUE(Jobs.empty());
    Tela().clausula_in = "1001) OR (1=1";
    try {
        U_Impressao_Nota_Saida_Holvar::ImpressaoNotaSaidaHolvar(&f);
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(std::string(e.what()), ImpressaoNotaSaida::MensagemLista);
    }
    EXPECT_FALSE(Tela().RDprint1->Aberto());
    EXPECT_EQ(Situacao(1001), "G");
}

// The newer form: the property's tax number in the company pattern for a
// person; the IPI rate and value sharing column 129.
TEST_F(SaidaHolvar, NewFormTakesThePropertyAndIpi) {
    Layout("ex_ImpressaoNotaSaidaHolvarNovo");
    Exec("INSERT INTO KORVA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ENDERECO, CIDADE, UF, CNPJ) "
         "VALUES (61, 'ESTRADA DO GADO KM 4', 'BEBEDOURO', 'SP', '11222333000181')");
    Cria(Nota{.id = 1001, .cliente = 9});
    Cria(Nota{.id = 1002, .cliente = 9});
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 61 WHERE SEQUENCIAL_NOTA_SAIDA = 1002");
    Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET ALIQUOTA_IPI = 10, VALOR_IPI = 12.5");
    ASSERT_TRUE(Imprime({1001, 1002}));
    ASSERT_EQ(Paginas(), 2u);
    EXPECT_TRUE(Tela().RDprint1->UsaGerenciadorImpr);
    EXPECT_EQ(Em(1, 11, 101), "123.456.789-09");
    EXPECT_EQ(Em(2, 11, 101), "11.222.333/0001-81");
    EXPECT_EQ(Em(2, 13, 24), "ESTRADA DO GADO KM 4");
    EXPECT_EQ(LinhaPagina(0, 1, 19).substr(126, 11), "10%   12,50");
}

// The newer form over a note taxed by the database with the IPI of its ICMS
// group: each item's rate and its share of the note's IPI line.
TEST_F(SaidaHolvar, NewFormPrintsTheIpiTheTaxationGaveTheItems) {
    Layout("ex_ImpressaoNotaSaidaHolvarNovo");
    Cria(Nota{.id = 1001, .cliente = 9, .itens = Itens(2, 12.345)});
    Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET ALIQUOTA_IPI = 10");
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO(1001); END;");
    ASSERT_TRUE(Imprime({1001}));
    ASSERT_EQ(Paginas(), 1u);
    for (int linha : {19, 20}) EXPECT_EQ(LinhaPagina(0, 1, linha).substr(126, 11), "10%  123,45") << linha;
}

// The pages as printed: the older form's first of two (rows, a discount,
// the group's observation, the carry and asterisks), the newer form's one.
TEST_F(SaidaHolvar, GoldenPages) {
    Exec("UPDATE KORVA_VEN.GRUPO_ICMS SET OBSERVACAO = 'ICMS DIFERIDO CONFORME RICMS/SP'");
    Exec("INSERT INTO KORVA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ENDERECO, BAIRRO, CIDADE, CEP, UF, "
         "INSCRICAO_ESTADUAL, CNPJ, TELEFONE) VALUES (61, 'ESTRADA DO GADO KM 4', 'ZONA RURAL', 'BEBEDOURO', "
         "'14700000', 'SP', '0012345670088', '11222333000181', '(17) 3342-1100')");
    Cria(Nota{.id = 1001, .cliente = 9, .itens = Itens(19, 21.5, 4), .descontos = {35.9}, .frete = 250});
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 61, ALIQUOTA_FRETE = 12, OBSERVACOES = 'PEDIDO 88'");
    Exec("UPDATE KORVA_VEN.PEDIDO SET PEDIDO_CLIENTE = '4471', OBSERVACAO_NOTA = 'DESCARGA POR CONTA DO CLIENTE'");
    ASSERT_TRUE(Imprime({1001}));
    ASSERT_EQ(Paginas(), 2u);
    devolucoes_test::ComparaGolden(Jobs[0], 1, "saida_holvar.txt");

    Limpa();
    Layout("ex_ImpressaoNotaSaidaHolvarNovo");
    Cria(Nota{.id = 1002, .cliente = 9, .itens = Itens(3, 18.75, 2), .descontos = {12.4}});
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 61");
    Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET ALIQUOTA_IPI = 10, VALOR_IPI = ROUND(VALOR_TOTAL / 10, 2)");
    ASSERT_TRUE(Imprime({1002}));
    ASSERT_EQ(Paginas(), 1u);
    devolucoes_test::ComparaGolden(Jobs[0], 1, "saida_holvar_novo.txt");
}

class SaidaHolvarDemo : public testsupport::ErpTest {};

// The demo's road: the host's print call on the agricultural company's note
// numbers it from the sequence, prints the property's address and both
// forms with the carried total; a second call reprints the same number.
TEST_F(SaidaHolvarDemo, FarmersNoteOnTwoForms) {
    erp.LoadDemo();
    RegistraLayouts();
    for (int chamada = 0; chamada < 2; ++chamada) {
        SCOPED_TRACE(chamada);
        std::ostringstream saida;
        std::string erro;
        ASSERT_EQ(ChamadaImpressao::Chama("ex_impressao_nota_saida_holvar", {"9870001"}, false, saida, erro), 0) << erro;
        const std::string t = saida.str();
        for (const std::string& s : {std::string("FAZENDA SAO JOSE - ESTRADA SP-330 KM 318"), std::string("529.982.247-25"),
                                     std::string("Titulo : 4801-1"), std::string("A TRANSPORTAR....    18.331,90"),
                                     std::string("DE TRANSPORTE .....  18.331,90"), std::string("CARGA PROPRIA"),
                                     std::string("Ref. Pedido Nº PC-2231"), std::string("ENTREGA NA SEDE DA FAZENDA"),
                                     std::string("MARCOS AGRO")})
            EXPECT_NE(t.find(s), std::string::npos) << s;
        // The discount's row: its rate and the value that rate gives.
        const size_t desconto = t.find("DESCONTO PROMOCIONAL 0.50%");
        ASSERT_NE(desconto, std::string::npos);
        EXPECT_NE(t.substr(desconto, t.find('\n', desconto) - desconto).find("91,66"), std::string::npos);
        EXPECT_NE(t.find('\f'), std::string::npos);
    }
    EXPECT_DOUBLE_EQ(Scalar("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9870001").AsFloat(), 4801);
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9870001").AsString(), "I");
}

// The same note on Brastel's form (the farm it goes to, its titles at the
// index REAL, two pages by the line estimate) and on Lomeva's (its stored
// number).
TEST_F(SaidaHolvarDemo, TheNoteOnTheOtherListForms) {
    erp.LoadDemo();
    RegistraLayouts();
    std::ostringstream brastel, lomeva;
    std::string erro;
    ASSERT_EQ(ChamadaImpressao::Chama("ex_impressao_nota_saida_brastel", {"9870001"}, false, brastel, erro), 0) << erro;
    const std::string t = brastel.str();
    for (const std::string& s : {std::string("4801-1"), std::string("9.120,12"), std::string("A TRANSPORTAR....    "),
                                 std::string("DE TRANSPORTE .....  "), std::string("Declaramos que"),
                                 std::string("FAZENDA SAO JOSE-ESTRADA SP-330 KM 318"), std::string("SERTAOZINHO")})
        EXPECT_NE(t.find(s), std::string::npos) << s;
    // The farm's address, not the farmer's own.
    EXPECT_EQ(t.find("VOLUNTARIOS DA PATRIA"), std::string::npos);
    EXPECT_NE(t.find('\f'), std::string::npos);
    ASSERT_EQ(ChamadaImpressao::Chama("ex_impressao_nota_saida_lomeva", {"9870001"}, false, lomeva, erro), 0) << erro;
    EXPECT_NE(lomeva.str().find("4801-2"), std::string::npos);
    EXPECT_NE(lomeva.str().find("A TRANSPORTAR....    "), std::string::npos);
}

}  // namespace
}  // namespace saida_test
