// The one-job frames that record each document as they place it (manual
// invoices, returns, bank slips): the second document fails, so on paper the
// first one, recorded and numbered, still reaches the printer and the
// second one's page does not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Devolucoes.h"
#include "NotasAvulsas.h"
#include "SaidaNotas.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Vantor_Selvor.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_NemtraNorte.h"
#include "rdprint/RDprint.h"

namespace {

// The file behind port LPT1 while it lives.
class PortaLPT1 {
public:
    // The process id in the name keeps test processes that run at the same time off each other's
    // port file. The path must be built before the body runs, because both the removal and the
    // variable use it.
    PortaLPT1() : caminho_(testing::TempDir() + "falha_segundo_porta_" + std::to_string(::getpid())) {
        // A file left behind under the same name would otherwise be read by Impresso as output of
        // this run.
        std::remove(caminho_.c_str());
        ::setenv("FAT_PORTA_LPT1", caminho_.c_str(), 1);
    }
    // Later tests in the same process must not inherit the port redirection.
    ~PortaLPT1() {
        ::unsetenv("FAT_PORTA_LPT1");
        std::remove(caminho_.c_str());
    }
    // A copy's destructor would unset the variable and delete the file while the original still
    // needs both.
    PortaLPT1(const PortaLPT1&) = delete;
    PortaLPT1& operator=(const PortaLPT1&) = delete;
    std::string Impresso() const { return devolucoes_test::LeArquivo(caminho_); }

private:
    std::string caminho_;
};

// Each frame states: two documents, the second's write-back refused (its page
// composed first where the frame composes before recording); the run; the
// texts that tell the two pages apart; whether only the first is recorded.

class NotaAvulsaSelvor : public notas_avulsas_test::NotasAvulsas {
protected:
    void Prepara() {
        Cria({.id = 1, .observacaoCorpo = "PRIMEIRA NOTA DA CORRIDA"});
        Cria({.id = 2, .observacaoCorpo = "SEGUNDA NOTA DA CORRIDA"});
        Chaves({1, 2});
        // The trigger fires on updates only and per row: the write-back of note 1 passes, while
        // that of note 2 raises an error and its row keeps the state it had.
        Exec("CREATE OR REPLACE TRIGGER KORVA_MAT.TRG_TESTE_RECUSA BEFORE UPDATE ON KORVA_MAT.NOTA_SAIDA FOR EACH ROW "
             "BEGIN IF :NEW.SEQUENCIAL_NOTA_SAIDA = 2 THEN RAISE_APPLICATION_ERROR(-20010, 'Nota recusada'); END IF; END;");
    }
    void Corre() { Roda(&U_Impressao_Nota_Avulsa_Vantor_Selvor::ImpressaoNotaAvulsaVantorSelvor); }
    std::string Impresso() { return porta_.Impresso(); }
    const rdprint::TJob* Ultimo() { return Job(); }
    bool SoOPrimeiroGravado() { return Situacao(1) == "I" && Situacao(2) == "A"; }
    static constexpr const char* Primeiro = "PRIMEIRA NOTA DA CORRIDA";
    static constexpr const char* Segundo = "SEGUNDA NOTA DA CORRIDA";

private:
    // As a member it is constructed with the fixture, so the port is already redirected when Corre
    // prints, and it lasts until Impresso has been read.
    PortaLPT1 porta_;
};

class DevolucaoNemtraNorte : public devolucoes_test::Devolucoes {
protected:
    void Prepara() {
        Cria({.id = 1, .observacao = "PRIMEIRA DEVOLUCAO"});
        Cria({.id = 2, .observacao = "SEGUNDA DEVOLUCAO"});
        Chaves({1, 2});
        Exec("CREATE OR REPLACE TRIGGER KORVA_VEN.TRG_TESTE_RECUSA BEFORE UPDATE ON KORVA_VEN.DEVOLUCAO_CLIENTE "
             "FOR EACH ROW BEGIN IF :NEW.ID_DEVOLUCAO_CLIENTE = 2 THEN "
             "RAISE_APPLICATION_ERROR(-20010, 'Devolucao recusada'); END IF; END;");
    }
    void Corre() { Roda(U_Impressao_Nota_Devolucao_NemtraNorte::ImpressaoNotaDevolucaoNemtraNorte, true); }
    std::string Impresso() { return porta_.Impresso(); }
    const rdprint::TJob* Ultimo() { return Rd()->Job(); }
    bool SoOPrimeiroGravado() { return Situacao(1) == "I" && Situacao(2) == "A"; }
    static constexpr const char* Primeiro = "PRIMEIRA DEVOLUCAO";
    static constexpr const char* Segundo = "SEGUNDA DEVOLUCAO";

private:
    // Reads the state back from the table, so the check rests on what was stored and not on what
    // the routine holds in memory.
    std::string Situacao(int id) {
        return Scalar("SELECT SITUACAO FROM KORVA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = " + std::to_string(id))
            .AsString();
    }
    PortaLPT1 porta_;
};

// Here the two documents are two titles of a single invoice, and the trigger refuses title 10012.
// Impresso comes from the base class, so this frame holds no port of its own.
class BoletosBradesco : public saida_test::Boletos {
protected:
    void Prepara() {
        Cria(saida_test::Nota{.id = 1001, .numero = 4321, .titulos = 2});
        Exec("CREATE OR REPLACE TRIGGER KORVA_FIN.TRG_TESTE_BOLETO BEFORE UPDATE ON KORVA_FIN.TITULO_RECEBER "
             "FOR EACH ROW BEGIN IF :NEW.SEQUENCIAL_TITULO_RECEBER = 10012 THEN "
             "RAISE_APPLICATION_ERROR(-20001, 'RECUSADO'); END IF; END;");
    }
    void Corre() { Imprime("ex_imprime_boletos_nota_saida_bradesco", 7700, false); }
    const rdprint::TJob* Ultimo() { return Tela().RDprint->Job(); }
    // The first title holds number 7700 and state I. The second has neither, which leaves just the
    // separator.
    bool SoOPrimeiroGravado() { return Numeros() == std::vector<std::string>{"7700/I", "/"}; }
    // Numbering starts at the 7700 given to Imprime, so the second slip would be 7701; the page
    // shows both with a thousands point.
    static constexpr const char* Primeiro = "7.700";
    static constexpr const char* Segundo = "7.701";
};

// Deriving from the frame lets one test body reach the protected members of each. Since the base
// depends on the template parameter, the body has to call them through this->.
template <class Frame>
class SegundoDocumentoFalha : public Frame {};

using Frames = ::testing::Types<NotaAvulsaSelvor, DevolucaoNemtraNorte, BoletosBradesco>;
TYPED_TEST_SUITE(SegundoDocumentoFalha, Frames);

TYPED_TEST(SegundoDocumentoFalha, TheFirstPrintsTheSecondDoesNot) {
    this->Prepara();
    // The refusal must reach the caller. As an EXPECT, a missing exception still lets the record
    // and paper checks below run.
    EXPECT_ANY_THROW(this->Corre());
    EXPECT_TRUE(this->SoOPrimeiroGravado());
    const rdprint::TJob* job = this->Ultimo();
    ASSERT_NE(job, nullptr);
    // One page means the refused document left none in the job. It is an ASSERT because page index
    // 0 is read next.
    ASSERT_EQ(job->Paginas.size(), 1u);
    EXPECT_NE(job->Texto(0, true).find(TypeParam::Primeiro), std::string::npos) << job->Texto(0, true);
    const std::string impresso = this->Impresso();
    // Equality with the whole job's printer stream also rules out a page sent twice or stray
    // output, which the text searches below would miss.
    EXPECT_EQ(impresso, job->EscP());
    EXPECT_NE(impresso.find(TypeParam::Primeiro), std::string::npos);
    EXPECT_EQ(impresso.find(TypeParam::Segundo), std::string::npos);
}

}  // namespace
