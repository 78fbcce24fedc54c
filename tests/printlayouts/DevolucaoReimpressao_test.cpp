// A return printed again: the layouts that number from the form sequence
// or write the return back on print keep a printed return's number, its
// NUMERO_NOTA_ENTRADA and the company's sequence; the next return not yet
// printed still takes the next number.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Devolucoes.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Grevik.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Mirvak.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_NemtraNorte.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Oskel.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Osmira.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Parvel.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Sarvik.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"

namespace devolucoes_test {
namespace {

using Rotina = void (*)(rtl::TComponent*, rdprint::TRDprint*);

class Reimpressao : public Devolucoes {
protected:
    void SetUp() override {
        Devolucoes::SetUp();
        erp.Ui().OnModal("TRDprintSetup", [](vcl::TCustomForm& f) { f.SetModalResult(vcl::mrOk); });
    }
    // Prints return `id` alone, current on the screen; the number printed.
    std::string Imprime(Rotina rotina, bool dialogo, int id, int linha, int coluna) {
        Chaves({id});
        Tela()->MostraDevolucao(id);
        Roda(rotina, dialogo);
        return Em(1, linha, coluna);
    }
    std::string Coluna(int id, const char* coluna) {
        return Scalar(std::string("SELECT ") + coluna + " FROM KORVA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = " +
                      std::to_string(id))
            .AsString();
    }
    double Sequencia() { return Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA").AsFloat(); }
};

TEST_F(Reimpressao, APrintedReturnKeepsItsNumberAndTheSequence) {
    struct Caso {
        const char* nome;
        Rotina rotina;
        bool dialogo;
        const char* controla;
        int linha, coluna;  // the number's place on the form
        const char* primeira;    // return 1 printed
        const char* reimpressa;  // return 1 printed again
        const char* seguinte;    // return 2, not printed yet
        // Before the reprint: controla_formulario set to this (none: kept),
        // and return 1's inbound invoice printed.
        const char* controlaDepois = nullptr;
        bool notaImpressaDepois = false;
    };
    for (const Caso& c : std::vector<Caso>{
             {"Osmira", U_Impressao_Nota_Devolucao_Osmira::ImpressaoNotaDevolucaoOsmira, true, "0", 7, 144, "101",
              "101", "102"},
             {"Osmira own numbers", U_Impressao_Nota_Devolucao_Osmira::ImpressaoNotaDevolucaoOsmira, true, "1", 7, 144,
              "5001", "5001", "5002"},
             {"Nemtra Norte", U_Impressao_Nota_Devolucao_NemtraNorte::ImpressaoNotaDevolucaoNemtraNorte, true, "0", 2,
              145, "101", "101", "102"},
             {"Osmira reprinted under own numbers", U_Impressao_Nota_Devolucao_Osmira::ImpressaoNotaDevolucaoOsmira,
              true, "0", 7, 144, "101", "101", "5002", "1"},
             {"Osmira, its inbound invoice printed since", U_Impressao_Nota_Devolucao_Osmira::ImpressaoNotaDevolucaoOsmira,
              true, "0", 7, 144, "101", "101", "102", nullptr, true},
             {"Nemtra Norte reprinted under own numbers",
              U_Impressao_Nota_Devolucao_NemtraNorte::ImpressaoNotaDevolucaoNemtraNorte, true, "0", 2, 145, "101", "101",
              "5002", "1"},
             // no series-6 invoice of the company: the number after the
             // sequence's, and return 2 of a later run the one after that
             {"Oskel", U_Impressao_Nota_Devolucao_Oskel::ImpressaoNotaDevolucaoOskel, true, "0", 4, 144, "000101",
              "000101", "000102"},
             {"Oskel reprinted under own numbers", U_Impressao_Nota_Devolucao_Oskel::ImpressaoNotaDevolucaoOskel, true,
              "0", 4, 144, "000101", "000101", "005002", "1"},
             {"Oskel, its inbound invoice printed since", U_Impressao_Nota_Devolucao_Oskel::ImpressaoNotaDevolucaoOskel,
              true, "0", 4, 144, "000101", "000101", "000102", nullptr, true},
             {"Grevik", U_Impressao_Nota_Devolucao_Grevik::ImpressaoNotaDevolucaoGrevik, true, "0", 3, 144, "005001",
              "005001", "005002"},
             {"Mirvak", U_Impressao_Nota_Devolucao_Mirvak::ImpressaoNotaDevolucaoMirvak, true, "0", 4, 144, "005001",
              "005001", "005002"},
             {"Parvel", U_Impressao_Nota_Devolucao_Parvel::ImpressaoNotaDevolucaoParvel, true, "0", 6, 70, "005001",
              "005001", "005002"},
             {"Sarvik", U_Impressao_Nota_Devolucao_Sarvik::ImpressaoNotaDevolucaoSarvik, false, "0", 4, 155, "005001",
              "005001", "005002"},
         }) {
        SCOPED_TRACE(c.nome);
        Limpa();
        Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 100");
        ControlaFormulario(c.controla);
        Cria({.id = 1, .notaEntrada = 5001});
        Cria({.id = 2, .notaEntrada = 5002});

        EXPECT_EQ(Imprime(c.rotina, c.dialogo, 1, c.linha, c.coluna), c.primeira);
        ASSERT_EQ(Coluna(1, "SITUACAO"), "I");
        const std::string numero = Coluna(1, "NUMERO_NOTA_ENTRADA");
        EXPECT_DOUBLE_EQ(std::stod(numero), std::stod(c.primeira));
        const double sequencia = Sequencia();
        if (c.controlaDepois) ControlaFormulario(c.controlaDepois);
        if (c.notaImpressaDepois)
            Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = 'I' WHERE NOTA_ENTRADA = 5001");
        {
            RegistroSql sql(erp);
            EXPECT_EQ(Imprime(c.rotina, c.dialogo, 1, c.linha, c.coluna), c.reimpressa);
            EXPECT_FALSE(sql.Tem("SET SITUACAO = 'I'"));  // nothing written back
        }
        EXPECT_EQ(Coluna(1, "NUMERO_NOTA_ENTRADA"), numero);
        EXPECT_DOUBLE_EQ(Sequencia(), sequencia);

        EXPECT_EQ(Imprime(c.rotina, c.dialogo, 2, c.linha, c.coluna), c.seguinte);
        EXPECT_EQ(Coluna(2, "SITUACAO"), "I");
        EXPECT_DOUBLE_EQ(std::stod(Coluna(2, "NUMERO_NOTA_ENTRADA")), std::stod(c.seguinte));
    }
}

// Under the form sequence, an inbound invoice already printed ("I") gives
// the return its own number and writes nothing; the layouts that also skip
// a cancelled one ("C") print the number they found and write nothing.
TEST_F(Reimpressao, AnInboundInvoicePrintedOrCancelledWritesNothing) {
    struct Caso {
        const char* nome;
        Rotina rotina;
        bool dialogo;
        int linha, coluna;  // the number's place on the form
        const char* situacaoNota;
        const char* numero;  // printed
        bool grava;          // written back, the sequence at the number
    };
    using namespace U_Impressao_Nota_Devolucao_Osmira;
    using namespace U_Impressao_Nota_Devolucao_NemtraNorte;
    using namespace U_Impressao_Nota_Devolucao_Grevik;
    using namespace U_Impressao_Nota_Devolucao_Mirvak;
    using namespace U_Impressao_Nota_Devolucao_Parvel;
    using namespace U_Impressao_Nota_Devolucao_Sarvik;
    for (const Caso& c : std::vector<Caso>{
             {"Osmira", ImpressaoNotaDevolucaoOsmira, true, 7, 144, "I", "5001", false},
             {"Osmira", ImpressaoNotaDevolucaoOsmira, true, 7, 144, "C", "101", true},
             {"Nemtra Norte", ImpressaoNotaDevolucaoNemtraNorte, true, 2, 145, "I", "5001", false},
             {"Nemtra Norte", ImpressaoNotaDevolucaoNemtraNorte, true, 2, 145, "C", "101", false},
             {"Grevik", ImpressaoNotaDevolucaoGrevik, true, 3, 144, "I", "005001", false},
             {"Grevik", ImpressaoNotaDevolucaoGrevik, true, 3, 144, "C", "005001", false},
             {"Mirvak", ImpressaoNotaDevolucaoMirvak, true, 4, 144, "I", "005001", false},
             {"Parvel", ImpressaoNotaDevolucaoParvel, true, 6, 70, "I", "005001", false},
             {"Parvel", ImpressaoNotaDevolucaoParvel, true, 6, 70, "C", "005001", false},
             {"Parvel", ImpressaoNotaDevolucaoParvel, true, 6, 70, "A", "005001", true},
             {"Sarvik", ImpressaoNotaDevolucaoSarvik, false, 4, 155, "I", "005001", false},
         }) {
        SCOPED_TRACE(std::string(c.nome) + " " + c.situacaoNota);
        Limpa();
        Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 100");
        ControlaFormulario("0");
        Cria({.id = 1, .notaEntrada = 5001, .situacaoNota = c.situacaoNota});
        EXPECT_EQ(Imprime(c.rotina, c.dialogo, 1, c.linha, c.coluna), c.numero);
        EXPECT_EQ(Coluna(1, "SITUACAO"), c.grava ? "I" : "A");
        EXPECT_EQ(Coluna(1, "NVL(NUMERO_NOTA_ENTRADA, 0)"), c.grava ? std::to_string(std::stoi(c.numero)) : "0");
        EXPECT_DOUBLE_EQ(Sequencia(), c.grava ? std::stod(c.numero) : 100);
    }
}

}  // namespace
}  // namespace devolucoes_test
