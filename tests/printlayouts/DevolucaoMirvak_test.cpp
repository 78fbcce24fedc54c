// The Mirvak (and its company-6 form), Oskel and Zendor return layouts:
// the company choice, pages of 14 and 13 rows with their page texts, body
// observations and discounts among the items, Oskel's own number, Zendor's
// 20-row form.
#include <gtest/gtest.h>

#include "Devolucoes.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Mirvak.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Oskel.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Zendor.h"
#include "rtl/Exception.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"

namespace devolucoes_test {
namespace {

using U_Impressao_Nota_Devolucao_Mirvak::ImpressaoNotaDevolucaoMirvak;
using U_Impressao_Nota_Devolucao_Oskel::ImpressaoNotaDevolucaoOskel;
using U_Impressao_Nota_Devolucao_Zendor::ImpressaoNotaDevolucaoZendor;

std::vector<Item> Quilos(int n) {
    std::vector<Item> v;
    for (int i = 0; i < n; ++i) v.push_back({1, 1, 2, 10});
    return v;
}

class Mirvak : public Devolucoes {
protected:
    void SetUp() override {
        Devolucoes::SetUp();
        erp.Ui().OnModal("TRDprintSetup", [](vcl::TCustomForm& f) { f.SetModalResult(vcl::mrOk); });
    }
    // Mirvak with return `atual` current; true when it ended with the silent abort.
    bool RodaMirvak(int atual) {
        Tela()->MostraDevolucao(atual);
        erp.Ui().AnswerPrint(true);
        try {
            ImpressaoNotaDevolucaoMirvak(Tela(), Rd());
        } catch (const rtl::EAbort&) {
            return true;
        }
        return false;
    }
    std::string Situacao(int id) {
        return Scalar("SELECT SITUACAO FROM KORVA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = " + std::to_string(id))
            .AsString();
    }
    double NumeroGravado(int id) {
        return Scalar("SELECT NUMERO_NOTA_ENTRADA FROM KORVA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = " +
                      std::to_string(id))
            .AsFloat();
    }
};

TEST_F(Mirvak, TheCurrentReturnsCompanyChoosesTheFormForTheWholeSelection) {
    Cria({.id = 1, .notaEntrada = 6001, .empresa = 6});
    Cria({.id = 2, .notaEntrada = 6002, .empresa = 2});
    Chaves({1, 2});
    EXPECT_TRUE(RodaMirvak(1));
    ASSERT_EQ(Paginas(), 2);
    // The company-6 form: the IPI rate and value per item, no weight, the brand at 48/52.
    EXPECT_EQ(Em(1, 4, 108), "XX");
    EXPECT_EQ(Em(1, 20, 6), "    101");
    EXPECT_EQ(Em(1, 20, 150), "1,50");
    EXPECT_EQ(Em(1, 20, 135), "12");
    EXPECT_EQ(Em(1, 20, 55), "");
    EXPECT_EQ(Em(2, 48, 52), "MIRVAK");
    EXPECT_EQ(Em(2, 4, 144), "006002");
    EXPECT_EQ(Situacao(2), "I");
    ComparaGolden(Job(), 1, "mirvak_empresa6.txt");

    Limpa();
    Cria({.id = 3, .notaEntrada = 6003, .empresa = 2});
    Cria({.id = 4, .notaEntrada = 6004, .empresa = 6});
    Chaves({3, 4});
    EXPECT_FALSE(RodaMirvak(3));
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Em(2, 4, 123), "XX");  // the company-6 return follows the current one
    EXPECT_EQ(Em(2, 20, 55), "       1,000");
    EXPECT_EQ(Em(2, 48, 50), "MIRVAK");
}

TEST_F(Mirvak, PagesOf14And13RowsWithTheirPageTexts) {
    struct Caso {
        int linhas;
        int paginas;
    };
    for (const Caso& c : {Caso{13, 1}, Caso{14, 1}, Caso{15, 2}, Caso{28, 3}}) {
        SCOPED_TRACE(c.linhas);
        Limpa();
        Cria({.id = 1, .notaEntrada = 6001, .itens = Quilos(c.linhas), .notasDevolvidas = 6, .empresa = 2});
        Chaves({1});
        EXPECT_FALSE(RodaMirvak(1));
        ASSERT_EQ(Paginas(), c.paginas);
        EXPECT_EQ(Em(1, 20, 2), "    101");
        if (c.paginas == 1) {
            // 14 rows fill the page, which keeps its totals: no page of the
            // carried total alone.
            EXPECT_EQ(Em(1, 19 + c.linhas, 2), "    101");
            EXPECT_EQ(Linha(1, 20 + c.linhas), "");
            EXPECT_EQ(Em(1, 56, 2), "");
            EXPECT_EQ(Em(1, 39, 138), c.linhas == 13 ? "260,00" : "280,00");
            continue;
        }
        EXPECT_EQ(Em(1, 33, 2), "    101");
        EXPECT_EQ(Em(1, 34, 28), "A TRANSPORTAR....    280,00");
        EXPECT_EQ(Em(1, 36, 12), "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
        EXPECT_EQ(Em(1, 39, 138), "******");
        EXPECT_EQ(Em(1, 48, 142), "*******");
        EXPECT_EQ(Em(1, 56, 2), "Folha 01 / " + std::string(c.paginas == 2 ? "02" : "03") + " - Continua...");
        EXPECT_EQ(Em(1, 62, 144), "006001");
        EXPECT_EQ(Em(2, 12, 2), "11 - MERCADO CENTRAL LTDA");
        if (c.paginas == 2) {
            EXPECT_EQ(Em(2, 21, 10), "DE TRANSPORTE .....  280,00");
            EXPECT_EQ(Em(2, 22, 2), "    101");
            EXPECT_EQ(Linha(2, 23), "");
            EXPECT_EQ(Em(2, 39, 138), "300,00");
            EXPECT_EQ(Em(2, 56, 2), "Folha 02 / 02");
        } else {
            EXPECT_EQ(Em(2, 21, 10), "DE TRANSPORTE .....  280,00");
            EXPECT_EQ(Em(2, 22, 2), "    101");
            EXPECT_EQ(Em(2, 34, 2), "    101");
            EXPECT_EQ(Em(2, 35, 28), "A TRANSPORTAR....    540,00");
            EXPECT_EQ(Em(2, 56, 2), "Folha 02 / 03 - Continua...");
            EXPECT_EQ(Em(3, 21, 10), "DE TRANSPORTE .....  540,00");
            EXPECT_EQ(Em(3, 22, 2), "    101");
            EXPECT_EQ(Em(3, 39, 138), "560,00");
            EXPECT_EQ(Em(3, 56, 2), "Folha 03 / 03");
            // Four of the six returned invoices.
            EXPECT_EQ(Em(3, 53, 23), "ENTRADA DEVOLUCAO REFERENTE A:");
            EXPECT_EQ(Em(3, 57, 23), "NOTA FISCAL Nro. 90014 EMITIDA EM: 24/02/2026");
            EXPECT_EQ(Linha(3, 58).find("90015"), std::string::npos);
            ComparaGolden(Job(), 2, "mirvak.txt");
        }
    }
}

TEST_F(Mirvak, BodyObservationsAndDiscountsAreRowsOfTheItemArea) {
    // A body observation of 300 characters: rows of 130, 130 and 40; a
    // discount of 5 % and one "ES".
    Cria({.id = 1, .notaEntrada = 6001, .itens = Quilos(1), .descontoPromocional = 12.5, .empresa = 2,
          .observacaoCorpo = std::string(130, 'a') + std::string(130, 'b') + std::string(40, 'c')});
    // Three lines in one observation row.
    Cria({.id = 2, .notaEntrada = 6002, .itens = Quilos(1), .empresa = 2,
          .observacaoCorpo = "LINHA UM\r\nLINHA DOIS\r\nLINHA TRES"});
    Chaves({1, 2});
    EXPECT_FALSE(RodaMirvak(1));
    EXPECT_EQ(Em(1, 20, 2), "    101");
    // The rows without code follow the products in the database's order.
    std::vector<std::string> linhas;
    for (int l = 21; l <= 24; ++l) linhas.push_back(Linha(1, l));
    auto tem = [&](const std::string& inicio) {
        for (const std::string& l : linhas)
            if (l.rfind(inicio, 0) == 0) return true;
        return false;
    };
    EXPECT_TRUE(tem(" " + std::string(130, 'a')));
    EXPECT_TRUE(tem(" " + std::string(130, 'b')));
    EXPECT_TRUE(tem(" " + std::string(40, 'c')));
    EXPECT_TRUE(tem(std::string(11, ' ') + "DESCONTO PROMOCIONAL.....:  5.00%"));
    EXPECT_EQ(Linha(1, 25), "");
    EXPECT_EQ(Em(2, 21, 2), "LINHA UM");
    EXPECT_EQ(Em(2, 22, 2), "LINHA DOIS");
    EXPECT_EQ(Em(2, 23, 2), "LINHA TRES");
    EXPECT_EQ(Linha(2, 24), "");
}

TEST_F(Mirvak, OskelNumbersFromTheGreatestSeries6Invoice) {
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE, "
         "CODIGO_CLIENTE) VALUES (900, 1, 700, '6', 'NF', 1)");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, CODIGO_CLIENTE) "
         "VALUES (900, 1, 650, '6', 'NF', 1)");
    Cria({.id = 1, .notaEntrada = 5001});
    Cria({.id = 2, .notaEntrada = 5002});
    Cria({.id = 3, .notaEntrada = 5003, .situacaoNota = "C"});
    Cria({.id = 4, .notaEntrada = 5004, .situacaoDevolucao = "I"});
    Chaves({1, 2, 3, 4});
    Roda(ImpressaoNotaDevolucaoOskel, true);
    ASSERT_EQ(Paginas(), 4);
    EXPECT_EQ(Job().Colunas, 166);
    EXPECT_EQ(Em(1, 4, 144), "000701");
    EXPECT_EQ(Em(2, 4, 144), "000702");  // never the number the run gave before
    EXPECT_EQ(Em(3, 4, 144), "000703");
    EXPECT_EQ(Em(4, 4, 144), "005004");  // printed before: its own
    EXPECT_EQ(Em(1, 25, 2), "    101");
    EXPECT_EQ(Em(1, 51, 50), "MIRVAK");
    EXPECT_DOUBLE_EQ(NumeroGravado(1), 701);
    EXPECT_DOUBLE_EQ(NumeroGravado(2), 702);
    EXPECT_EQ(Situacao(3), "A");  // a cancelled inbound invoice writes nothing
    ComparaGolden(Job(), 1, "oskel.txt");

    ControlaFormulario("1");
    Limpa();
    Cria({.id = 5, .notaEntrada = 5005});
    Chaves({5});
    Roda(ImpressaoNotaDevolucaoOskel, true);
    EXPECT_EQ(Em(1, 4, 144), "005005");
}

// A return numbered but not written back (its inbound invoice cancelled)
// leaves neither a transaction nor a lock behind.
TEST_F(Mirvak, OskelReleasesTheSequenceOfAReturnItDoesNotWriteBack) {
    Cria({.id = 3, .notaEntrada = 5003, .situacaoNota = "C"});
    Chaves({3});
    Roda(ImpressaoNotaDevolucaoOskel, true);
    EXPECT_EQ(Em(1, 4, 144), "000101");  // no series-6 invoice: after the sequence's 100
    EXPECT_EQ(Situacao(3), "A");
    EXPECT_FALSE(erp.Engine().InTransaction());
    EXPECT_FALSE(erp.Engine().HoldsLocks());
}

// Oskel's number is the company's greatest series-6 invoice plus one, read
// without lock, but never one given before: its write-back moves neither
// maximum, so the company's form sequence, which it moves, keeps two runs
// apart, and a sequence past the maxima lifts the number. A company
// without a sequence row still prints.
TEST_F(Mirvak, OskelNeverGivesANumberTwice) {
    auto serie6 = [this] {
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
             "CODIGO_CLIENTE) VALUES (900, 1, 120, '6', 'NF', 1)");
    };
    serie6();
    Cria({.id = 1, .notaEntrada = 5001});
    Cria({.id = 2, .notaEntrada = 5002});
    Cria({.id = 3, .notaEntrada = 5003});
    {
        RegistroSql sql(erp);
        Chaves({1});
        Roda(ImpressaoNotaDevolucaoOskel, true);  // the sequence at 100, below the maxima
        EXPECT_FALSE(sql.Tem("lock table korva_mat.nota_saida_sequencia"));
    }
    EXPECT_EQ(Em(1, 4, 144), "000121");
    EXPECT_DOUBLE_EQ(NumeroGravado(1), 121);
    Chaves({2});
    Roda(ImpressaoNotaDevolucaoOskel, true);  // a later run, the maxima still at 120
    EXPECT_EQ(Em(1, 4, 144), "000122");
    EXPECT_DOUBLE_EQ(NumeroGravado(2), 122);
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 5000");
    Chaves({3});
    Roda(ImpressaoNotaDevolucaoOskel, true);
    EXPECT_EQ(Em(1, 4, 144), "005001");

    Limpa();
    serie6();
    Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA");
    Cria({.id = 4, .notaEntrada = 5004});
    Chaves({4});
    Roda(ImpressaoNotaDevolucaoOskel, true);
    EXPECT_EQ(Em(1, 4, 144), "000121");
    EXPECT_DOUBLE_EQ(NumeroGravado(4), 121);
}

TEST_F(Mirvak, ZendorHoldsTwentyRows) {
    const std::string obs = std::string(133, 'z') + std::string(133, 'y') + std::string(34, 'x');
    Cria({.id = 1, .notaEntrada = 6101, .observacoesNota = obs, .itens = Quilos(17), .notasDevolvidas = 6,
          .descontoPromocional = 0});
    Cria({.id = 2, .notaEntrada = 6102, .observacoesNota = obs, .itens = Quilos(18)});
    Chaves({1});
    Roda(ImpressaoNotaDevolucaoZendor, false);
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(Em(1, 6, 113), "006101");
    EXPECT_EQ(Em(1, 29, 12), "    101");
    EXPECT_EQ(Em(1, 45, 12), "    101");
    EXPECT_EQ(Linha(1, 46), "");
    EXPECT_EQ(Em(1, 47, 22), std::string(133, 'z'));
    EXPECT_EQ(Em(1, 49, 22), std::string(34, 'x'));
    EXPECT_EQ(Em(1, 72, 12), "ENTRADA DEVOLUCAO REFERENTE A:");
    EXPECT_EQ(Em(1, 78, 12), "NOTA FISCAL Nro. 90016 EMITIDA EM: 26/02/2026");  // six
    EXPECT_EQ(Situacao(1), "I");
    ComparaGolden(Job(), 1, "zendor.txt");

    // 18 rows and three pieces: the message, nothing printed, the earlier return kept.
    Exec("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'A' WHERE ID_DEVOLUCAO_CLIENTE = 1");
    Chaves({1, 2});
    EXPECT_THROW(Roda(ImpressaoNotaDevolucaoZendor, false), rtl::EAbort);
    EXPECT_TRUE(erp.Ui().Shown("A nota possui mais itens que o permitido!"));
    EXPECT_FALSE(Rd()->Aberto());
    EXPECT_EQ(Situacao(1), "I");
    EXPECT_EQ(Situacao(2), "A");
}

}  // namespace
}  // namespace devolucoes_test
