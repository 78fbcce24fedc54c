// The forms that take a note's number from the company's sequence as they
// print it: the sequence's lock lasts from the number to the note's
// write-back, and no longer. Another workstation (a second connection)
// takes it at once after the run, whether the run failed half-way, was
// previewed (no write-back) or printed.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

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

}  // namespace
}  // namespace saida_test
