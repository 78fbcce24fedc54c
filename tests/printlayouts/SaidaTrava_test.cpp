// The forms that take a note's number from the company's sequence as they
// print it: the sequence's lock lasts from the number to the note's first
// commit (its write-back, or on the Vantor blocks its titles' renumbering,
// which records the number taken), and no longer. Another workstation (a
// second connection) takes it at once after the run, whether the run failed
// half-way, was previewed (no write-back) or printed, and never takes a
// number a printed note's titles carry.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "SaidaNotas.h"
#include "oraemu/Engine.h"
#include "vcl/ScriptedUi.h"

namespace saida_test {
namespace {

using namespace std::chrono_literals;

class SaidaTrava : public SaidaNotas {
protected:
    // Whether another connection can lock the sequence now.
    bool OutraSessaoTrava() {
        try {
            auto outra = oraemu::Engine::Open(erp.Engine().ServerName(), "KORVA");
            outra->SetLockWait(50ms);
            outra->Execute("LOCK TABLE KORVA_MAT.NOTA_SAIDA_SEQUENCIA IN EXCLUSIVE MODE NOWAIT");
            outra->Execute("ROLLBACK");
            return true;
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            return false;
        }
    }
    // Company 1's next number as another connection reads it now, the
    // one its numbering step takes once it has the lock; -1 when it cannot
    // read.
    double ProximaDeOutraSessao() {
        try {
            auto outra = oraemu::Engine::Open(erp.Engine().ServerName(), "KORVA");
            outra->SetLockWait(50ms);
            const oraemu::ExecResult r = outra->Execute(
                "SELECT MAX(SEQUENCIA_NOTA) + 1 FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1");
            return r.Rows.at(0).at(0).AsFloat();
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            return -1;
        }
    }
};

TEST_F(SaidaTrava, TheSequenceIsFreeAfterEveryRun) {
    struct Caso {
        const char* exportacao;
        bool dialogo;  // the form asks with the print dialog first
        bool previa;
        bool falha;  // the second note's write-back fails (its title's number too long)
    };
    for (const Caso& c : {Caso{"ex_impressao_nota_saida_nemtra", true, false, true},
                          Caso{"ex_impressao_nota_saida_osmira", true, false, true},
                          Caso{"ex_impressao_nota_saida_vantor", false, false, true},
                          Caso{"ex_impressao_nota_saida_vantor", false, true, false},
                          Caso{"ex_impressao_nota_saida_vantor", false, false, false}}) {
        SCOPED_TRACE(std::string(c.exportacao) + (c.previa ? " preview" : "") + (c.falha ? " failing" : ""));
        if (erp.Engine().InTransaction()) erp.Engine().Rollback();  // what a case before left
        Layout(c.exportacao);
        Limpa();
        Cria(Nota{.id = 1001});
        Cria(Nota{.id = 1002});
        if (c.falha)
            Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '0-' || RPAD('X', 28, 'X') "
                 "WHERE SEQUENCIAL_TITULO_RECEBER = 10021");
        if (c.dialogo) erp.Ui().AnswerPrint(true);
        if (c.falha) {
            EXPECT_THROW(Imprime({1001, 1002}, c.previa), std::exception);
        } else {
            EXPECT_TRUE(Imprime({1001, 1002}, c.previa));
        }
        EXPECT_FALSE(erp.Engine().InTransaction());
        EXPECT_FALSE(erp.Engine().HoldsLocks());
        EXPECT_TRUE(OutraSessaoTrava());
        // The note finished before the failure keeps its number.
        EXPECT_EQ(Situacao(1001), c.previa ? "G" : "I");
        EXPECT_EQ(Situacao(1002), c.previa || c.falha ? "G" : "I");
    }
}

// Every form of the Vantor blocks, printed: once the note's titles carry
// its number (its items are read after the header and the titles), the run
// holds the sequence's lock no longer, and another workstation numbering a
// note then takes the next number, not this one. The instalments print the
// titles under the note's number.
TEST_F(SaidaTrava, ANumberOnTheTitlesIsTakenForEveryWorkstation) {
    for (const char* exportacao :
         {"ex_impressao_nota_saida_vantor", "ex_impressao_nota_saida_vantor_selvor",
          "ex_impressao_nota_saida_vantor_dovrak", "ex_impressao_nota_saida_vantor_continuo",
          "ex_impressao_nota_saida_trondel", "ex_impressao_nota_saida_vantor_bexlun", "ex_ImpressaoNotaSaidaFentira",
          "ex_impressao_nota_saida_zendor", "ex_ImpressaoNotaSaidaTebrin", "ex_impressao_nota_saida_velquin"}) {
        SCOPED_TRACE(exportacao);
        Layout(exportacao);
        Limpa();
        Cria(Nota{.id = 1001});
        Cria(Nota{.id = 1002});
        struct Passo {
            double numero;
            bool trava;
            double outra;
        };
        std::vector<Passo> passos;
        Tela().Q_Item_Nota->AfterOpen = [&](db::TDataSet&) {
            Passo p{Tela().numero_nota_inicial, erp.Engine().HoldsLocks(), 0};
            // The engine goes on in a transaction after a block's COMMIT,
            // where Oracle opens none before the next change; without a
            // lock it holds nothing of the run, and ending it lets the
            // other connection in as on Oracle.
            if (!p.trava && erp.Engine().InTransaction()) erp.Engine().Rollback();
            p.outra = ProximaDeOutraSessao();
            passos.push_back(p);
        };
        EXPECT_TRUE(Imprime({1001, 1002}, false));
        Tela().Q_Item_Nota->AfterOpen = nullptr;
        ASSERT_EQ(passos.size(), 2u);
        for (const Passo& p : passos) {
            EXPECT_FALSE(p.trava);
            EXPECT_EQ(p.outra, p.numero + 1);
        }
        for (int id : {1001, 1002}) {
            const std::string n = std::to_string(int(NumeroNota(id)));
            EXPECT_EQ(Titulos(id), (std::vector<std::string>{n + "-1", n + "-2"}));
            EXPECT_NE(Impresso().find(n + "-1"), std::string::npos) << n;
        }
        EXPECT_EQ(NumeroNota(1002), NumeroNota(1001) + 1);
        EXPECT_TRUE(OutraSessaoTrava());
    }
}

// A company new to the pre-printed forms has no row in the sequence: its
// notes are refused before anything prints, none is numbered 0 or marked
// printed, its titles keep their numbers and the sequence is free again.
TEST_F(SaidaTrava, ACompanyWithoutASequenceIsRefused) {
    for (const auto& [exportacao, dialogo] :
         {std::pair{"ex_impressao_nota_saida_nemtra", true}, std::pair{"ex_impressao_nota_saida_vantor", false}}) {
        SCOPED_TRACE(exportacao);
        Layout(exportacao);
        Limpa();
        Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1");
        for (const auto& [id, numero] : {std::pair{1001, 55}, std::pair{1002, 56}}) {
            Cria(Nota{.id = id, .numero = double(numero)});
            // The titles under the note's number, as the billing numbered them.
            Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '" + std::to_string(numero) +
                 "' || SUBSTR(NUMERO_TITULO, 2) WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN " + std::to_string(id * 10) +
                 " AND " + std::to_string(id * 10 + 9));
        }
        if (dialogo) erp.Ui().AnswerPrint(true);
        try {
            Imprime({1001, 1002}, false);
            ADD_FAILURE() << "printed without a sequence";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Sequência de notas da empresa 1 não cadastrada em KORVA_MAT.NOTA_SAIDA_SEQUENCIA!");
        }
        EXPECT_EQ(Impresso(), "");
        for (const auto& [id, numero] : {std::pair{1001, 55}, std::pair{1002, 56}}) {
            EXPECT_EQ(Situacao(id), "G");
            EXPECT_EQ(NumeroNota(id), numero);
            const std::string n = std::to_string(numero);
            EXPECT_EQ(Titulos(id), (std::vector<std::string>{n + "-1", n + "-2"}));
        }
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").AsFloat(), 0);
        EXPECT_FALSE(erp.Engine().InTransaction());
        EXPECT_FALSE(erp.Engine().HoldsLocks());
        EXPECT_TRUE(OutraSessaoTrava());
    }
}

}  // namespace
}  // namespace saida_test
