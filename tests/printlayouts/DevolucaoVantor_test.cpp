// The Vantor firm's return layouts: the choice of the plant's form by the
// company of the current return, the skeleton's rows and limit, the Selvor,
// Dovrak and general forms, and the Trondel and Bexlun forms that continue
// over further pages.
#include <gtest/gtest.h>

#include "Devolucoes.h"
#include "db/Query.h"
#include "printlayouts/returns/EsqueletoVantor.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Vantor.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Vantor_Bexlun.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Vantor_Continuo.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Vantor_Dovrak.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Vantor_Selvor.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Vantor_Trondel.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"

namespace devolucoes_test {
namespace {

using Rotina = void (*)(rtl::TComponent*, rdprint::TRDprint*);
const Rotina Geral = U_Impressao_Nota_Devolucao_Vantor::ImpressaoNotaDevolucaoVantor;
const Rotina Continuo = U_Impressao_Nota_Devolucao_Vantor_Continuo::ImpressaoNotaDevolucaoVantorContinuo;
const Rotina Trondel = U_Impressao_Nota_Devolucao_Vantor_Trondel::ImpressaoNotaDevolucaoVantorTrondel;
const Rotina Bexlun = U_Impressao_Nota_Devolucao_Vantor_Bexlun::ImpressaoNotaDevolucaoVantorBexlun;
const Rotina Selvor = U_Impressao_Nota_Devolucao_Vantor_Selvor::ImpressaoNotaDevolucaoVantorSelvor;
const Rotina Dovrak = U_Impressao_Nota_Devolucao_Vantor_Dovrak::ImpressaoNotaDevolucaoVantorDovrak;

std::vector<Item> Repete(int n, int produto = 1) {
    std::vector<Item> v;
    for (int i = 0; i < n; ++i) v.push_back({produto, 1, 2, 10});
    return v;
}

class Vantor : public Devolucoes {
protected:
    void SetUp() override {
        Devolucoes::SetUp();
        erp.Ui().OnModal("TRDprintSetup", [](vcl::TCustomForm& f) { f.SetModalResult(vcl::mrOk); });
    }
    // Runs a routine with return `atual` current on the screen; true when
    // the call ended with the silent abort.
    bool Roda(Rotina r, int atual) {
        Tela()->MostraDevolucao(atual);
        try {
            r(Tela(), Rd());
        } catch (const rtl::EAbort&) {
            return true;
        }
        return false;
    }
    // The screen's current row no longer carries its return's id, so the
    // company lookup fails; Restaura puts the screen's query back.
    void QuebraTela() {
        db::TQuery* q = Tela()->Q_Devolucao;
        sql_ = q->SQL().Text();
        q->Close();
        q->SQL().SetText("SELECT 1 X FROM DUAL");
        q->Open();
    }
    void Restaura() {
        if (sql_.empty()) return;
        Tela()->Q_Devolucao->Close();
        Tela()->Q_Devolucao->SQL().SetText(sql_);
        sql_.clear();
    }
    std::string sql_;
    std::string Situacao(int id) {
        return Scalar("SELECT SITUACAO FROM KORVA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = " + std::to_string(id))
            .AsString();
    }
    // The form a page was printed on, by its size and where the number stands.
    std::string Formulario() {
        const rdprint::TJob& j = Job();
        if (j.Linhas == 96 && Em(1, 3, 120) != "") return "Selvor";
        if (j.Linhas == 96 && Em(1, 2, 120) != "") return "Dovrak";
        if (j.Linhas == 86) return "Geral";
        if (j.Linhas == 88 && Em(1, 1, 147) != "") return "Trondel";
        if (j.Linhas == 88 && Em(1, 3, 147) != "") return "Bexlun";
        return "?";
    }
};

TEST_F(Vantor, TheCompanyOfTheCurrentReturnChoosesTheFormForTheWholeSelection) {
    struct Caso {
        const char* rotina;
        Rotina r;
        int empresa;  // of the current return; 0: no returned invoice; -1: the lookup fails
        const char* formulario;
        bool aborta;
        bool aviso;
    };
    const std::vector<Caso> casos = {
        {"geral", Geral, 4, "Selvor", true, false},      {"geral", Geral, 5, "Dovrak", true, false},
        {"geral", Geral, 7, "Geral", false, false},      {"geral", Geral, 0, "Geral", false, false},
        {"continuo", Continuo, 4, "Selvor", false, false}, {"continuo", Continuo, 5, "Dovrak", false, false},
        {"continuo", Continuo, 7, "Dovrak", false, false}, {"continuo", Continuo, 0, "Dovrak", false, false},
        {"continuo", Continuo, -1, "Dovrak", false, true}, {"trondel", Trondel, 4, "Selvor", true, false},
        {"trondel", Trondel, 5, "Dovrak", true, false},  {"trondel", Trondel, 7, "Trondel", false, false},
        {"trondel", Trondel, 0, "Trondel", false, false}, {"trondel", Trondel, -1, "Trondel", false, true},
        {"bexlun", Bexlun, 4, "Selvor", true, false},    {"bexlun", Bexlun, 5, "Dovrak", true, false},
        {"bexlun", Bexlun, 7, "Bexlun", false, false},   {"bexlun", Bexlun, -1, "Bexlun", false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.rotina) + " company " + std::to_string(c.empresa));
        Limpa();
        erp.Ui().ClearLog();
        // The current return decides; the other one, of company 7, follows it.
        Cria({.id = 1, .notaEntrada = 4001, .notasDevolvidas = c.empresa == 0 ? 0 : 1,
              .empresa = c.empresa > 0 ? c.empresa : 7});
        Cria({.id = 2, .notaEntrada = 4002, .empresa = 7});
        Chaves({1, 2});
        Tela()->MostraDevolucao(1);
        if (c.empresa == -1) QuebraTela();
        bool abortou = false;
        try {
            c.r(Tela(), Rd());
        } catch (const rtl::EAbort&) {
            abortou = true;
        }
        EXPECT_EQ(abortou, c.aborta);
        EXPECT_EQ(Formulario(), c.formulario);
        EXPECT_EQ(Paginas(), 2);  // every selected return
        EXPECT_EQ(Situacao(2), "I");
        EXPECT_EQ(erp.Ui().Shown(EsqueletoVantor::AvisoSemNota), c.aviso);
        if (c.aviso) {
            bool achou = false;
            for (const auto& d : erp.Ui().Log())
                if (d.text == EsqueletoVantor::AvisoSemNota) {
                    achou = true;
                    EXPECT_EQ(d.caption, ".:: Advertência ::.");
                    EXPECT_EQ(d.type, vcl::mtWarning);
                }
            EXPECT_TRUE(achou);
        }
        Restaura();
    }
}

TEST_F(Vantor, TheGeneralFormLetsAFailingLookupReachItsCaller) {
    Cria({.id = 1, .empresa = 4});
    Chaves({1});
    Tela()->MostraDevolucao(1);
    QuebraTela();
    EXPECT_THROW(Geral(Tela(), Rd()), rtl::Exception);
    EXPECT_EQ(Rd()->Job(), nullptr);
    EXPECT_EQ(Situacao(1), "A");
}

TEST_F(Vantor, SelvorRowsDiscountsObservationsAndReturnedInvoices) {
    // Products by code, then the rows without code: the discounts (PR with
    // its value, CO of value 0, never ES) and an item observation on two lines.
    Cria({.id = 1, .notaEntrada = 4001, .observacoesNota = std::string(244, 'o') + "fim123",
          .itens = {{2, 3, 9, 98}, {1, 1, 2, 10}, {4, 1, 1, 1}}, .notasDevolvidas = 6, .descontoPromocional = 12.5,
          .empresa = 4, .descontos = {{"CO", 3, 0}}});
    Chaves({1});
    EXPECT_FALSE(Roda(Selvor, 1));
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(Job().Colunas, 150);
    EXPECT_EQ(Rd()->TamanhoQteLPP, rdprint::Oito);
    rdprint::TFonte estilo;
    EXPECT_EQ(Em(1, 3, 120, &estilo), "004001");
    EXPECT_TRUE(estilo.Contains(rdprint::expandido));
    EXPECT_EQ(rtl::Length(Em(1, 15, 123)), 8);  // the time of the run, hh:mm:ss
    EXPECT_EQ(Em(1, 22, 6), "    101");
    EXPECT_EQ(Em(1, 22, 91), "  2,000");
    EXPECT_EQ(Em(1, 22, 122), "     20,00");
    EXPECT_EQ(Em(1, 22, 134), "12,0");
    EXPECT_EQ(Em(1, 23, 6), "    102");
    EXPECT_EQ(Em(1, 23, 68), "    003");
    EXPECT_EQ(Em(1, 24, 16), "DESCONTO PROMOCIONAL.....:  5.00%");
    EXPECT_EQ(Em(1, 24, 122), "     12,50");
    EXPECT_EQ(Em(1, 25, 16), "DESCONTO CONCEDIDO.......:  3.00%");
    EXPECT_EQ(Em(1, 25, 122), "");  // value 0: the text alone
    EXPECT_EQ(Em(1, 26, 16), "PRODUTO SEM CODIGO");
    EXPECT_EQ(Em(1, 27, 16), "SEGUNDA LINHA");
    // After one empty line, the inbound invoice's observation in pieces of 122.
    EXPECT_EQ(Linha(1, 28), "");
    EXPECT_EQ(Em(1, 29, 16), std::string(122, 'o'));
    EXPECT_EQ(Em(1, 30, 16), std::string(122, 'o'));
    EXPECT_EQ(Em(1, 31, 16), "fim123");
    EXPECT_EQ(Em(1, 45, 21), "10,00");  // the inbound invoice's freight
    EXPECT_EQ(Em(1, 45, 46), "0,00");
    EXPECT_EQ(Em(1, 52, 11), "5");      // the returned quantities summed
    EXPECT_EQ(Em(1, 52, 100), "   25,500");
    // Five of the six returned invoices.
    EXPECT_EQ(Em(1, 55, 5), "ENTRADA DEVOLUCAO REFERENTE A:");
    EXPECT_EQ(Em(1, 56, 5), "NOTA FISCAL Nro. 90011 EMITIDA EM: 21/02/2026");
    EXPECT_EQ(Em(1, 60, 5), "NOTA FISCAL Nro. 90015 EMITIDA EM: 25/02/2026");
    EXPECT_EQ(Linha(1, 61).find("90016"), std::string::npos);
    EXPECT_EQ(Em(1, 66, 118), "004001");
    // The products again in the lower part.
    EXPECT_EQ(Em(1, 72, 9), "    101");
    EXPECT_EQ(Em(1, 73, 9), "    102");
    EXPECT_EQ(Em(1, 73, 122), "    294,00");
    EXPECT_EQ(Linha(1, 74), "");
    EXPECT_EQ(Situacao(1), "I");
    EXPECT_DOUBLE_EQ(Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA").AsFloat(), 4001);
    ComparaGolden(Job(), 1, "vantor_selvor.txt");
}

TEST_F(Vantor, DovrakAndTheGeneralFormListTheirReturnedInvoices) {
    Cria({.id = 1, .notaEntrada = 4001, .observacoesNota = "Devolvido por avaria.", .notasDevolvidas = 6,
          .descontoPromocional = 12.5, .empresa = 7});
    Chaves({1});
    EXPECT_FALSE(Roda(Dovrak, 1));
    EXPECT_EQ(Em(1, 2, 120), "004001");
    EXPECT_EQ(Em(1, 21, 6), "    101");
    EXPECT_EQ(Em(1, 22, 16), "DESCONTO PROMOCIONAL.....:  5.00%");
    EXPECT_EQ(Em(1, 24, 16), "Devolvido por avaria.");
    EXPECT_EQ(Em(1, 39, 75), "0,00");  // no substitution columns
    EXPECT_EQ(Em(1, 51, 5), "ENTRADA DEVOLUCAO REFERENTE A:");
    EXPECT_EQ(Em(1, 57, 5), "NOTA FISCAL Nro. 90016 EMITIDA EM: 26/02/2026");  // all six
    EXPECT_EQ(Em(1, 66, 118), "004001");
    ComparaGolden(Job(), 1, "vantor_dovrak.txt");

    Limpa();
    Cria({.id = 2, .notaEntrada = 4002, .observacoesNota = std::string(150, 'g'), .notasDevolvidas = 6, .empresa = 7});
    Chaves({2});
    EXPECT_FALSE(Roda(Geral, 2));
    EXPECT_EQ(Job().Linhas, 86);
    EXPECT_EQ(Em(1, 4, 117), "004002");
    EXPECT_EQ(Em(1, 33, 1), "    101");
    EXPECT_EQ(Em(1, 33, 69), "02013");  // the fiscal classification's first five
    EXPECT_EQ(Em(1, 35, 11), std::string(141, 'g'));
    EXPECT_EQ(Em(1, 36, 11), std::string(9, 'g'));
    EXPECT_EQ(Em(1, 72, 2), "ENTRADA DEVOLUCAO REFERENTE A:");
    EXPECT_EQ(Em(1, 78, 2), "NOTA FISCAL Nro. 90026 EMITIDA EM: 26/02/2026");  // six
    EXPECT_EQ(Em(1, 66, 118), "");  // no second number
    ComparaGolden(Job(), 1, "vantor_geral.txt");
}

TEST_F(Vantor, MoreThanTwentyRowsStopTheRunAndPrintedOrCancelledReturnsStayAsTheyAre) {
    // 18 rows and an observation of three pieces: 21 rows.
    Cria({.id = 1, .notaEntrada = 4001, .empresa = 4});
    Cria({.id = 2, .notaEntrada = 4002, .observacoesNota = std::string(250, 'x'), .itens = Repete(18), .empresa = 4});
    Chaves({1, 2});
    EXPECT_TRUE(Roda(Selvor, 1));
    EXPECT_TRUE(erp.Ui().Shown("A nota possui mais itens que o permitido!"));
    EXPECT_EQ(Paginas(), 1);  // the return printed before the stop, not the refused one
    EXPECT_EQ(Situacao(1), "I");
    EXPECT_EQ(Situacao(2), "A");
    // 17 rows and three pieces: 20, on the form.
    Limpa();
    Cria({.id = 3, .notaEntrada = 4003, .observacoesNota = std::string(250, 'x'), .itens = Repete(17), .empresa = 4});
    Chaves({3});
    EXPECT_FALSE(Roda(Selvor, 3));
    EXPECT_EQ(Paginas(), 1);
    EXPECT_EQ(Situacao(3), "I");

    // A cancelled or printed return prints its own number and writes nothing.
    Limpa();
    Cria({.id = 4, .notaEntrada = 4004, .situacaoDevolucao = "C", .empresa = 4});
    Cria({.id = 5, .notaEntrada = 4005, .situacaoDevolucao = "I", .empresa = 4});
    Chaves({4, 5});
    EXPECT_FALSE(Roda(Selvor, 4));
    EXPECT_EQ(Em(1, 3, 120), "004004");
    EXPECT_EQ(Em(2, 3, 120), "004005");
    EXPECT_EQ(Situacao(4), "C");
    EXPECT_TRUE(Scalar("SELECT NUMERO_NOTA_ENTRADA FROM KORVA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = 5").IsNull());
    EXPECT_DOUBLE_EQ(Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA").AsFloat(), 4003);  // from return 3
}

TEST_F(Vantor, TrondelAndBexlunCarryTheTotalOverTheirPages) {
    // 30 rows of 20,00 and no observation.
    Cria({.id = 1, .notaEntrada = 4101, .itens = Repete(30), .empresa = 7});
    Chaves({1});
    EXPECT_FALSE(Roda(Trondel, 1));
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Em(1, 28, 1), "    101");
    EXPECT_EQ(Em(1, 51, 1), "    101");
    EXPECT_EQ(Em(1, 52, 10), "A TRANSPORTAR....           480,00");
    EXPECT_EQ(Em(1, 53, 18), "********");
    EXPECT_EQ(Em(1, 60, 92), "*");
    EXPECT_EQ(Em(1, 81, 147), "004101");
    EXPECT_EQ(Em(2, 13, 3), "11 - MERCADO CENTRAL LTDA");  // the page header again
    EXPECT_EQ(Em(2, 28, 10), "DE TRANSPORTE....           480,00");
    EXPECT_EQ(Em(2, 29, 1), "    101");
    EXPECT_EQ(Em(2, 34, 1), "    101");
    EXPECT_EQ(Linha(2, 35), "");
    EXPECT_EQ(Em(2, 53, 145), "600,00");
    EXPECT_EQ(Em(2, 68, 3), "ENTRADA DEVOLUCAO REFERENTE A:");
    EXPECT_EQ(Situacao(1), "I");
    ComparaGolden(Job(), 1, "vantor_trondel.txt");

    EXPECT_FALSE(Roda(Bexlun, 1));
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Em(1, 27, 2), "    101");
    EXPECT_EQ(Em(1, 51, 2), "    101");
    EXPECT_EQ(Em(1, 52, 10), "A TRANSPORTAR....           500,00");
    EXPECT_EQ(Em(1, 52, 19), "********");
    EXPECT_EQ(Em(2, 27, 10), "DE TRANSPORTE....           500,00");
    EXPECT_EQ(Em(2, 69, 108), "004101");
    EXPECT_EQ(Em(2, 64, 3), "ENTRADA DEVOLUCAO REFERENTE A:");
    ComparaGolden(Job(), 2, "vantor_bexlun.txt");
}

// The plants' break always opens the next page with the carried total, a
// total of 0,00 too; the row that caused the break prints below it.
TEST_F(Vantor, TrondelCarriesAZeroTotalToo) {
    std::vector<Item> itens(24, Item{1, 1, 2, 0});  // 0,00 each, sorted first
    itens.insert(itens.end(), 6, Item{2, 1, 1, 10});
    Cria({.id = 1, .notaEntrada = 4101, .itens = itens, .empresa = 7});
    Chaves({1});
    EXPECT_FALSE(Roda(Trondel, 1));
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Em(1, 52, 10), "A TRANSPORTAR....           0,00");
    EXPECT_EQ(Em(2, 28, 10), "DE TRANSPORTE....           0,00");
    EXPECT_EQ(Em(2, 29, 1), "    102");
    EXPECT_EQ(Em(2, 34, 1), "    102");
    for (int linha = 29; linha <= 88; ++linha)
        EXPECT_EQ(Linha(2, linha).find("DE TRANSPORTE"), std::string::npos) << linha;
}

TEST_F(Vantor, TrondelMovesTheLastRowWhenTheObservationWouldNotFit) {
    struct Caso {
        int linhasObs;
        int paginas;
    };
    for (const Caso& c : {Caso{5, 2}, Caso{4, 1}}) {
        SCOPED_TRACE(c.linhasObs);
        Limpa();
        Cria({.id = 1, .notaEntrada = 4101, .observacoesNota = std::string(size_t(141 * (c.linhasObs - 1) + 1), 'o'),
              .itens = Repete(20), .empresa = 7});
        Chaves({1});
        EXPECT_FALSE(Roda(Trondel, 1));
        ASSERT_EQ(Paginas(), c.paginas);
        if (c.paginas == 2) {
            EXPECT_EQ(Em(1, 46, 1), "    101");  // row 19
            EXPECT_EQ(Em(1, 47, 10), "A TRANSPORTAR....           380,00");
            EXPECT_EQ(Em(2, 28, 10), "DE TRANSPORTE....           380,00");
            EXPECT_EQ(Em(2, 29, 1), "    101");  // row 20
            EXPECT_EQ(Em(2, 30, 10), std::string(141, 'o'));  // no empty line before it
            EXPECT_EQ(Em(2, 34, 10), "o");
        } else {
            EXPECT_EQ(Em(1, 47, 1), "    101");
            EXPECT_EQ(Em(1, 51, 10), "o");
        }
    }
    // A continued page holds its brought-forward line and 23 rows.
    Limpa();
    Cria({.id = 2, .notaEntrada = 4102, .itens = Repete(50), .empresa = 7});
    Chaves({2});
    EXPECT_FALSE(Roda(Trondel, 2));
    ASSERT_EQ(Paginas(), 3);
    EXPECT_EQ(Em(2, 51, 1), "    101");
    EXPECT_EQ(Em(2, 52, 10), "A TRANSPORTAR....           940,00");
    EXPECT_EQ(Em(3, 28, 10), "DE TRANSPORTE....           940,00");
    EXPECT_EQ(Em(3, 31, 1), "    101");
    EXPECT_EQ(Linha(3, 32), "");
}

}  // namespace
}  // namespace devolucoes_test
