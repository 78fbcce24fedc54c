// The Osmira manual invoice: the print dialog first, a preview on the
// host's page; numbered (form control off) from the company's sequence and
// written back after the page; fourteen item lines on the first page and
// thirteen after; the company's parameters choosing the exit mark, the IPI
// columns and the freight-service block.
#include <gtest/gtest.h>

#include <sstream>

#include "Devolucoes.h"
#include "NotasAvulsas.h"
#include "boundary/ChamadaImpressao.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Osmira.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"
#include "vcl/ScriptedUi.h"

namespace notas_avulsas_test::osmira {
namespace {

using U_Impressao_Nota_Avulsa_Osmira::ImpressaoNotaAvulsaOsmira;

class NotaAvulsaOsmira : public NotasAvulsas {
protected:
    void SetUp() override {
        NotasAvulsas::SetUp();
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_TIPO_NOTA, IMPRIME_IPI_NOTA, PERCENTUAL_BASE, "
             "IMPRIME_FRETE_NOTA) VALUES (1, 1, 0, 0, 0)");
    }
    void Roda(bool ok = true) {
        erp.Ui().AnswerPrint(ok);
        NotasAvulsas::Roda(&ImpressaoNotaAvulsaOsmira);
    }
    void Uma(const Nota& n) {
        Limpa();
        Cria(n);
        Chaves({n.id});
    }
    std::string At(int pagina, int linha, int coluna) { return rtl::TrimRight(Em(pagina, linha, coluna)); }
    void Parametros(const std::string& sets) { Exec("UPDATE KORVA_VEN.PARAMETROS SET " + sets); }
};

// A cancelled dialog opens nothing and writes nothing; a first print takes
// the company's next number and stores it with the titles and the
// sequence, previewed; a reprint keeps the number and writes nothing.
TEST_F(NotaAvulsaOsmira, DialogNumberingAndReprint) {
    Uma(Nota{.titulos = {Titulo{.numero = "456-1"}}});
    Roda(false);
    EXPECT_EQ(Job(), nullptr);
    EXPECT_EQ(Situacao(1), "A");
    Roda();
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(Scalar("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA").AsFloat(), 101);
    EXPECT_EQ(Situacao(1), "I");
    EXPECT_EQ(Scalar("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER").AsString(), "101-1");
    EXPECT_EQ(Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").AsFloat(), 101);
    EXPECT_EQ(Em(1, 7, 148), "000101");
    EXPECT_EQ(Em(1, 68, 107), "000101");
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 300");
    Roda();
    EXPECT_EQ(Em(1, 7, 148), "000101");
    EXPECT_EQ(Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").AsFloat(), 300);
}

// The form's tag goes on the number's select; the lock's block is untagged.
TEST_F(NotaAvulsaOsmira, TagOnTheNumbersSelectNotOnTheLock) {
    Uma(Nota{});
    const devolucoes_test::RegistroSql sql(erp);
    Roda();
    EXPECT_TRUE(sql.Tem("Begin \nlock table korva_mat.nota_saida_sequencia in exclusive mode; "));
    EXPECT_TRUE(sql.Tem("Select /*PRG# 4453*/ Max(sequencia_nota) + 1 proxima_nota "));
    EXPECT_FALSE(sql.Tem("Begin /*PRG"));
}

// Fifteen items: fourteen on lines 28 to 41, "A TRANSPORTAR" on 42, the
// boxes filled, the header again and "DE TRANSPORTE" on 27; twenty-seven
// break again after the last, leaving the third page the closing blocks.
TEST_F(NotaAvulsaOsmira, CarryOver) {
    Uma(Nota{.itens = Itens(15)});
    Roda();
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(At(1, 41, 15), "CONTRAFILE BOVINO RESFRIADO");
    EXPECT_EQ(Em(1, 42, 28), "A TRANSPORTAR....    7.000,00");
    EXPECT_EQ(Em(1, 45, 26), "******");
    EXPECT_EQ(Em(1, 68, 107), "000101");
    EXPECT_EQ(Em(2, 8, 105), "XX");
    EXPECT_EQ(Em(2, 27, 10), "DE TRANSPORTE .....  7.000,00");
    EXPECT_EQ(At(2, 28, 15), "CONTRAFILE BOVINO RESFRIADO");
    EXPECT_EQ(Em(2, 47, 148), "7.500,00");
    Uma(Nota{.itens = Itens(27)});
    Roda();
    ASSERT_EQ(Paginas(), 3);
    EXPECT_EQ(Em(2, 41, 28), "A TRANSPORTAR....    13.500,00");
    EXPECT_EQ(Em(3, 27, 10), "DE TRANSPORTE .....  13.500,00");
    EXPECT_EQ(Em(3, 28, 15), "");
    EXPECT_EQ(Em(3, 62, 10), "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.");
}

// The company's parameters: the exit mark for types 1 and 3 only; the IPI
// columns move the item's and the totals' columns.
TEST_F(NotaAvulsaOsmira, PrintParameters) {
    struct Caso {
        int tipo, ipi;
        bool xx;
        int total, st;
    };
    for (const Caso& c : {Caso{1, 0, true, 147, 120}, Caso{2, 1, false, 127, 116}, Caso{3, 1, true, 127, 116}}) {
        SCOPED_TRACE(c.tipo);
        Parametros("IMPRIME_TIPO_NOTA = " + std::to_string(c.tipo) + ", IMPRIME_IPI_NOTA = " + std::to_string(c.ipi));
        Uma(Nota{});
        Roda();
        EXPECT_EQ(Em(1, 8, 105), c.xx ? "XX" : "");
        EXPECT_EQ(Em(1, 28, c.total), "    500,00");
        EXPECT_EQ(Em(1, 47, c.st), "0,00");
        EXPECT_EQ(Em(1, 28, 148), c.ipi ? "0,00" : "");
    }
}

// With substitution the own ICMS boxes show 0,00 unless the company's line
// of business is soap; the tax table below the carrier otherwise; the
// freight-service block when the parameters ask for it.
TEST_F(NotaAvulsaOsmira, IcmsBoxesTaxTableAndFreightService) {
    Uma(Nota{.frete = 100, .observacoesAdicionais = std::string(80, 'A') + std::string(20, 'B')});
    Roda();
    EXPECT_EQ(Em(1, 45, 26), "600,00");
    EXPECT_EQ(Em(1, 57, 10), "Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota");
    EXPECT_EQ(Em(1, 58, 10), "   5101");
    EXPECT_EQ(Em(1, 58, 19), "      600,00");
    EXPECT_EQ(Em(1, 61, 1), std::string(80, 'A'));
    EXPECT_EQ(Em(1, 62, 1), std::string(20, 'B'));
    EXPECT_EQ(Em(1, 63, 10), "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.");

    Exec("INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
         "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (1, 1, 5, '5101', 700, 18, 54)");
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'A', ALIQUOTA_FRETE = 12");
    Parametros("PERCENTUAL_BASE = 40, IMPRIME_FRETE_NOTA = 1");
    Roda();
    EXPECT_EQ(Em(1, 45, 26), "0,00");
    EXPECT_EQ(Em(1, 45, 60), "0,00");
    EXPECT_EQ(Em(1, 45, 85), "700,00");
    EXPECT_EQ(Em(1, 57, 10), "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)");
    EXPECT_EQ(Em(1, 58, 10), "VALOR DA PRESTACAO R$              100,00");
    EXPECT_EQ(Em(1, 59, 10), "BASE DE CALCULO    R$               40,00");
    EXPECT_EQ(Em(1, 60, 10), "ICMS A SER RETIDO  R$                4,80");
    EXPECT_EQ(Em(1, 61, 10).rfind("RESPONSAVEL PELO ICMS - ", 0), 0u);

    Exec("UPDATE KORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'SOAP' WHERE CODIGO_EMPRESA = 1");
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'A'");
    Roda();
    EXPECT_EQ(Em(1, 45, 26), "600,00");
}

class NotaAvulsaOsmiraDemo : public testsupport::ErpTest {};

// The host's print call on the demo's Osmira note: the dialog answered, the
// preview shown, the freight service stated, the note numbered.
TEST_F(NotaAvulsaOsmiraDemo, TheDemoNote) {
    erp.LoadDemo();
    erp.Ui().AnswerPrint(true);
    std::ostringstream saida;
    std::string erro;
    ASSERT_EQ(ChamadaImpressao::Chama("ex_impressao_nota_avulsa_osmira", {"9948401"}, false, saida, erro), 0) << erro;
    for (const std::string& s : {std::string("SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)"),
                                 std::string("A TRANSPORTAR....    "), std::string("DE TRANSPORTE .....  ")})
        EXPECT_NE(saida.str().find(s), std::string::npos) << s;
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9948401").AsString(), "I");
}

}  // namespace
}  // namespace notas_avulsas_test::osmira
