// Laser printing of the titles of the invoices under key 9: invoice order,
// the laser print's own payee code and PIX data, preview by Imprimir, the
// outside component ending the click.
#include <map>

#include "Apoio.h"
#include "cobrebemx/ContaCorrente.h"
#include "finance/slips/gbCob.h"
#include "rtl/Exception.h"

namespace slipgen_test {
namespace {

class Laser : public Geracao {
protected:
    void SetUp() override {
        Geracao::SetUp();
        cobrebemx::SetSpooler([this](const std::vector<std::string>& p) { paginas = p; });
        erp.Ui().OnModal("TReportPreviewForm", [this](vcl::TCustomForm& f) {
            const TgbTitulo& b = *form->gbBoleto;
            vistos.push_back(b.NumeroDocumento + " " + b.Cedente.CodigoCedente + "-" + b.Cedente.DigitoCodigoCedente +
                             " pix " + std::to_string(b.EmissaoQrCode.Gerar));
            std::string linhas;
            for (int i = 0; i < b.Instrucoes.Count(); ++i) linhas += (i ? "|" : "") + b.Instrucoes[i];
            instrucoes.push_back(linhas + (b.EspecieDocumento == edFatura ? " #fatura" : ""));
            digitaveis[b.NumeroDocumento] = form->gbBoleto->CodigoBarra()->LinhaDigitavel();
            f.Close();
        });
    }
    void TearDown() override {
        cobrebemx::SetSpooler(nullptr);
        Geracao::TearDown();
    }
    // The click; false when it ended with a silent abort.
    bool Clica() {
        Exec("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 9");
        for (int n : notas) Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (9, " + std::to_string(n) + ")");
        Form().Imprimir = 0;
        try {
            Form().B_ImpressaoLaserClick(nullptr);
            return true;
        } catch (const rtl::EAbort&) {
            return false;
        }
    }
    std::vector<int> notas;
    std::vector<std::string> vistos, instrucoes;
    std::map<std::string, std::string> digitaveis;  // the previewed slips' lines by document number
    std::vector<std::string> paginas;
};

TEST_F(Laser, PreviewsEveryTitleInInvoiceOrderWithItsOwnNumber) {
    Banco(341);
    Banco(707, "", "CODIGO_CEDENTE = '4321'");
    Exec("INSERT INTO KORVA_FIN.PARAMETROS_COBRANCA (CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, "
         "QR_CODE_GERAR) VALUES (1, 3410, 1, 0)");
    Titulo(9001, 341);
    Titulo(9002, 707);
    Titulo(9003, 341);
    Nota(9101, 503, 9001);
    Nota(9102, 501, 9002);
    Nota(9103, 502, 9003);
    notas = {9101, 9102, 9103};
    EXPECT_TRUE(Clica());
    EXPECT_EQ(vistos, (std::vector<std::string>{"T9002 000004321-7 pix 0", "T9003 000123456-7 pix 0",
                                               "T9001 000123456-7 pix 0"}));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO_BANCO IS NOT NULL").AsInteger(), 3);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO").AsInteger(), 0);
}

// A title's bar code is the same whether the laser print or the generation
// run makes it, in either order on one form: the Caixa payee's seven-digit
// code, the Daycoval operation and the ABC and Pine payment agreement are
// each title's own, never what the form's previous slip left.
TEST_F(Laser, SameDigitableLineAsTheGenerationInBothOrders) {
    for (const bool laserPrimeiro : {true, false}) {
        SCOPED_TRACE(laserPrimeiro ? "laser first" : "generation first");
        Recomeca();
        digitaveis.clear();
        // Caixa numbers by account: a six-digit payee code with its digit
        // (account 1040) and a seven-digit one (account 1041).
        Banco(104, "TIPO_NUMERACAO_BOLETO = 'C'", "NUMERO_BOLETO = 500");
        Exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO, SEQUENCIAL_AGENCIA, "
             "CODIGO_EMPRESA, CODIGO_CEDENTE, DIGITO_CEDENTE, NOME, CODIGO_EMPRESA_BANCO, NUMERO_BOLETO) VALUES "
             "(1041, '67891', '2', 1040, 1, '1234567', '8', 'CONTA CAIXA 7', '999', 14000000000000122)");
        // Daycoval and Fibra take the operation of the title's own account.
        Banco(707, "", "CODIGO_OPERACAO = '7654321'");
        Banco(224, "", "CODIGO_OPERACAO = '1112223'");
        Titulo(8001, 707, "SEQUENCIAL_CONTA_CORRENTE = 7070");
        Titulo(8002, 224, "SEQUENCIAL_CONTA_CORRENTE = 2240");
        // ABC and Pine take the payment agreement of the title's own account.
        Banco(246, "", "CODIGO_CONVENIO_PAGAMENTO = '2462462'");
        Banco(643, "", "CODIGO_CONVENIO_PAGAMENTO = '6436436'");
        Titulo(8003, 246, "SEQUENCIAL_CONTA_CORRENTE = 2460");
        Titulo(8004, 643, "SEQUENCIAL_CONTA_CORRENTE = 6430");
        Titulo(9001, 104);
        // Last in the generation's order, so its seven digits are what the
        // run leaves on the form.
        Titulo(9002, 104, "SEQUENCIAL_CONTA_CORRENTE = 1041, VALOR = 1234.56, DESCONTO = 0, "
                          "DATA_VENCIMENTO = TO_DATE('10/02/2027','DD/MM/YYYY')");
        // The laser print goes by invoice number: the six-digit title right
        // after the seven-digit one.
        Nota(9101, 502, 9001);
        Nota(9102, 501, 9002);
        Nota(8101, 503, 8001);
        Nota(8102, 504, 8002);
        Nota(8103, 505, 8003);
        Nota(8104, 506, 8004);
        notas = {9101, 9102, 8101, 8102, 8103, 8104};
        auto gera = [&] {
            Exec("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 10");
            for (int t : {8001, 8002, 8003, 8004, 9001, 9002})
                Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (10, " + std::to_string(t) + ")");
            EXPECT_TRUE(Form().GerarBoleto("M", "I", 0, testsupport::FixedNow(), "teste", false, false, false, false));
        };
        if (laserPrimeiro) {
            EXPECT_TRUE(Clica());
            gera();
        } else {
            gera();
            EXPECT_TRUE(Clica());
        }
        auto gerados = Rows("SELECT NUMERO_TITULO, LINHA_DIGITAVEL_BOLETO FROM KORVA_FIN.TITULO_RECEBER "
                            "ORDER BY SEQUENCIAL_TITULO_RECEBER");
        ASSERT_EQ(gerados.size(), 6u);
        for (const auto& g : gerados) EXPECT_EQ(digitaveis[g[0].AsString()], g[1].AsString()) << g[0].AsString();
        // Daycoval: agency 1234, portfolio 109, operation 7654321, slip number 101.
        EXPECT_EQ(gerados[0][1].AsString(), "70791.23415 09765.432100 00000.010116 1 13810000100000");
        // ABC: the same with agreement 2462462.
        EXPECT_EQ(gerados[2][1].AsString().substr(0, 24), "24691.23414 09246.246202");
        // Payee 1234567, slip number 14000000000000123.
        EXPECT_EQ(gerados.back()[1].AsString(), "10491.23456 67000.100049 00000.012310 4 17180000123456");
    }
}

TEST_F(Laser, InstructionLinesByBillingMethod) {
    struct Caso {
        const char* metodo;
        int banco;
        std::string linhas;
    };
    const std::vector<Caso> casos = {
        // The fine line for bank 1 too, the protest line before the order line, the invoice species standing.
        {"METODO_E", 1,
         "Apos o vencimento cobrar 2%|Sujeito a protesto apos 03 dias do vencimento|"
         "***Ordem de pagamento nao quita o boleto*** #fatura"},
        // No protest line, whatever the value.
        {"METODO_B", 341, "  |C.N.P.J./CEDENTE - 60.701.190/0001-04|  |  |  |(101/) (NF: 501)"},
    };
    for (const Caso& c : casos) {
        Recomeca();
        instrucoes.clear();
        Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = '") + c.metodo + "'");
        Banco(c.banco);
        Titulo(9001, c.banco);
        Nota(9101, 501, 9001);
        notas = {9101};
        EXPECT_TRUE(Clica());
        EXPECT_EQ(instrucoes, std::vector<std::string>{c.linhas}) << c.metodo;
    }
}

TEST_F(Laser, TheOutsideComponentPrintsOneTitleAndEndsTheClick) {
    Banco(237, "", "UTILIZA_COBREBEMX = 1");
    Titulo(9001, 237);
    Titulo(9002, 237);
    Nota(9101, 501, 9001);
    Nota(9102, 502, 9002);
    notas = {9101, 9102};
    EXPECT_FALSE(Clica());
    EXPECT_EQ(paginas.size(), 1u);
    EXPECT_TRUE(vistos.empty());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO_BANCO IS NOT NULL").AsInteger(), 1);
}

// The first title's bank and account checks: shown and stopped, or raised
// in the receivable-title mode; no title gets its number.
TEST_F(Laser, FirstTitleWithoutBankOrAccountIsShownOrRaised) {
    const struct {
        const char* banco;   // extra of bank 341
        const char* titulo;  // extra of title 9001
        const char* texto;
    } casos[] = {
        {"", "CODIGO_BANCO = NULL", "O título referente a nota 501 não esta relacionado a nenhum banco!"},
        {"SEQUENCIAL_CONTA_CORRENTE = NULL", "",
         "Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        Recomeca();
        Banco(341, c.banco);
        Titulo(9001, 341, c.titulo);
        Titulo(9002, 341);
        Nota(9101, 501, 9001);
        Nota(9102, 502, 9002);
        Nota(8101, 503, 8001);
        Nota(8102, 504, 8002);
        notas = {9101, 9102, 8101, 8102};
        erp.Ui().ClearLog();
        EXPECT_FALSE(Clica());
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{c.texto});
        Form().ImpressaoBoletoPelaTelaTituloReceber = true;
        erp.Ui().ClearLog();
        try {
            Form().B_ImpressaoLaserClick(nullptr);
            ADD_FAILURE() << "no exception";
        } catch (const rtl::EAbort&) {
            ADD_FAILURE() << "silent abort in the receivable-title mode";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(std::string(e.what()), c.texto);
        }
        EXPECT_TRUE(erp.Ui().Texts().empty());
        EXPECT_TRUE(vistos.empty());
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO_BANCO IS NOT NULL").AsInteger(),
                  0);
    }
}

TEST_F(Laser, NoTitlesIsShownAndStops) {
    notas = {9999};
    EXPECT_FALSE(Clica());
    EXPECT_TRUE(erp.Ui().Shown("Não há boletos a serem impressos!"));
    Form().ImpressaoBoletoPelaTelaTituloReceber = true;
    EXPECT_THROW(Form().B_ImpressaoLaserClick(nullptr), rtl::Exception);
}

}  // namespace
}  // namespace slipgen_test
