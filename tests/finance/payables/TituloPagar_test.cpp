// The payables browse: its list by status, search and viewing right, the
// record rules of a title and the prints.
#include <string>
#include <vector>

#include "TituloPagarFixture.h"
#include "db/Query.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace payables_test {
namespace {

TEST_F(TituloPagar, ListOpensAndATitleIsSavedThroughTheBrowse) {
    const double k = Cria();
    EXPECT_GT(k, 0);
    Pesquisa(true, false, false);
    EXPECT_EQ(Chaves(), std::vector<double>{k});
    EXPECT_EQ(Titulo(k, "NUMERO_TITULO_BANCO").AsString(), ".");
}

}  // namespace
}  // namespace payables_test

namespace payables_test {
namespace {

// A stand-in for the payment routine, which settles titles.
void Liquida(testsupport::ErpDatabase& erp, double chave, int dia) {
    erp.Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_BAIXA = :D, VALOR_PAGO = VALOR WHERE SEQUENCIAL_TITULO_PAGAR = :K",
             {{"D", rtl::Variant(Dia(dia)), false}, {"K", rtl::Variant(chave), false}});
}

TEST_F(TituloPagar, StatusBoxesChooseTheStatesListed) {
    const double aVencer = Cria("A", 10);
    const double vencido = Cria("B", -5);
    const double pagoVencido = Cria("C", -20);
    const double pagoAVencer = Cria("D", 5);
    Liquida(erp, pagoVencido, -19);
    Liquida(erp, pagoAVencer, -1);
    const std::vector<double> todos = {pagoVencido, vencido, pagoAVencer, aVencer};
    struct Caso {
        bool aberto, liquidado, vencido;
        std::vector<double> chaves;
    } casos[] = {
        {true, false, false, {aVencer}},
        {true, true, false, {pagoVencido, pagoAVencer, aVencer}},
        {true, false, true, {vencido, aVencer}},
        {false, true, false, {pagoVencido, pagoAVencer}},
        {false, true, true, {pagoVencido, vencido}},
        {false, false, true, {vencido}},
        {true, true, true, todos},
        {false, false, false, todos},
    };
    for (const Caso& c : casos) {
        Pesquisa(c.aberto, c.liquidado, c.vencido);
        EXPECT_EQ(Chaves(), c.chaves) << c.aberto << c.liquidado << c.vencido;
    }
    // A key opens the title whatever the boxes say.
    Browse().AbreTitulo(pagoVencido);
    EXPECT_EQ(Chaves(), std::vector<double>{pagoVencido});
}

TEST_F(TituloPagar, SearchReplacesTheOperatorAndPreparesTheText) {
    const double maiusculo = Cria("NF-ABC-1", 10, 50);
    const double minusculo = Cria("nf-abc-2", 10, 100);
    const double outro = Cria("XYZ-3", 12, 150);
    struct Caso {
        int campo;
        const char* operador;
        const char* texto;
        int caixa;  // 0 upper, 1 lower, 2 as typed
        const char* parametro;
        const char* valor;
        std::vector<double> chaves;
    } casos[] = {
        {0, "Contendo", "abc", 0, "NUMERO_TITULO", "%ABC%", {maiusculo}},
        {0, "Contendo", "ABC", 1, "NUMERO_TITULO", "%abc%", {minusculo}},
        {0, "Iniciado", " nf ", 2, "NUMERO_TITULO", "nf%", {minusculo}},
        {0, "Finalizado", "-3", 0, "NUMERO_TITULO", "%-3", {outro}},
        {0, "=", "xyz-3", 0, "NUMERO_TITULO", "XYZ-3", {outro}},
        {9, ">=", "100", 0, "VALOR", nullptr, {minusculo, outro}},
        {9, "<", "100", 0, "VALOR", nullptr, {maiusculo}},
        {7, "=", "14/03/2026", 0, "DATA_VENCIMENTO", nullptr, {outro}},
        {4, "Contendo", "setenta", 0, "FAVORECIDO", "%SETENTA%", {maiusculo, minusculo, outro}},
    };
    for (const Caso& c : casos) {
        Browse().RadioGroup1->SetItemIndex(c.caixa);
        Pesquisa(true, false, false, c.campo, c.operador, c.texto);
        EXPECT_EQ(Chaves(), c.chaves) << c.campo << " " << c.operador << " " << c.texto;
        if (c.valor) {
            EXPECT_EQ(Q().ParamByName(c.parametro).AsString(), c.valor);
        }
        // Only the chosen field's line compares, with the operator chosen.
        const std::string sql = Q().SQL().Text();
        const std::string op = std::string(c.operador).size() > 2 ? "LIKE" : c.operador;
        EXPECT_NE(sql.find(std::string(" ") + op + " :" + c.parametro), std::string::npos) << sql;
    }
    // Every search starts from the designed text: the last one left its
    // operator in the text only until the next one.
    Pesquisa(true, false, false, 9, "<", "100");
    Pesquisa(true, false, false, 9, ">=", "100");
    EXPECT_EQ(Chaves(), (std::vector<double>{minusculo, outro}));
}

TEST_F(TituloPagar, ASearchTextThatIsNoNumberOrDateLeavesTheListClosed) {
    Cria();
    for (int campo : {9, 6, 1}) {
        EXPECT_THROW(Pesquisa(true, false, false, campo, "=", "abc"), rtl::EConvertError) << campo;
        EXPECT_FALSE(Q().Active());
    }
}

TEST_F(TituloPagar, WithoutTheViewingRightAUserSeesTheTitlesHeCreated) {
    const double dele = Cria("KORVA-1");
    erp.SetUser("ANA");
    const double dela = Cria("ANA-1");
    erp.SetUser("KORVA");
    Pesquisa(true, true, true);
    EXPECT_EQ(Chaves(), (std::vector<double>{dele, dela}));
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET VISUALIZAR_TITULO_PAGAR = 0 WHERE USERNAME = 'KORVA'");
    Pesquisa(true, true, true);
    EXPECT_EQ(Chaves(), std::vector<double>{dele});
    // No employee row counts as no right.
    erp.SetUser("ANA");
    Pesquisa(true, true, true);
    EXPECT_EQ(Chaves(), std::vector<double>{dela});
    // Only titles of species the user may work with are listed.
    Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, VISUALIZAR_TITULO_PAGAR) VALUES (3, 'BRUNO', 'BRUNO', 1)");
    erp.SetUser("BRUNO");
    Pesquisa(true, true, true);
    EXPECT_TRUE(Chaves().empty());
}

}  // namespace
}  // namespace payables_test
