// The outside slip component: the account set up on it, the one document
// of the current title, its layout and the checks before printing.
#include "Apoio.h"

#include <cstdlib>
#include <fstream>
#include "cobrebemx/ContaCorrente.h"
#include "fiscal/U_eDoc.h"
#include "rtl/Exception.h"
#include "support/DiscoCheio.h"
#include "vcl/ComCtrls.h"

namespace slipgen_test {
namespace {

class CobreBemX : public Geracao {
protected:
    void SetUp() override {
        Geracao::SetUp();
        cobrebemx::SetSpooler([this](const std::vector<std::string>& p) { paginas = p; });
    }
    void TearDown() override {
        cobrebemx::SetSpooler(nullptr);
        Geracao::TearDown();
    }
    cobrebemx::TContaCorrente& Imprime(const std::string& banco = "", const std::string& conta = "") {
        Banco(237, banco, "UTILIZA_COBREBEMX = 1" + (conta.empty() ? "" : ", " + conta));
        Titulo(9001, 237, "NUMERO_TITULO = 'NF/4512-1'");
        Abre({9001});
        Prepara();
        Form().ImprimeBoletoCobreBemX();
        return *Form().CobreBemX;
    }
    std::vector<std::string> paginas;
};

TEST_F(CobreBemX, ContaDocumentoEImpressaoSemPreview) {
    cobrebemx::TContaCorrente& cb = Imprime();
    EXPECT_EQ(cb.CodigoAgencia, "1234-5");
    EXPECT_EQ(cb.NumeroContaCorrente, "67890-1");
    EXPECT_EQ(cb.CodigoCedente, "123456-7");
    EXPECT_EQ(cb.InicioNossoNumero + cb.FimNossoNumero + cb.ProximoNossoNumero, "142");
    EXPECT_EQ(cb.PadroesBoleto.PadroesBoletoEmail.SMTP.Porta, 25);
    EXPECT_EQ(cb.PadroesBoleto.PadroesBoletoEmail.PadroesEmail.Assunto, "Boleto de Cobrança");
    EXPECT_EQ(cb.PadroesBoleto.PadroesBoletoEmail.PadroesEmail.EmailFrom.Endereco, "financeiro@boigordo.com.br");
    // the folder without a final backslash gets exactly one
    EXPECT_EQ(cb.PadroesBoleto.PadroesBoletoImpresso.CaminhoImagensCodigoBarras, "C:\\CobreBemX\\Imagens\\");
    EXPECT_EQ(cb.PadroesBoleto.PadroesBoletoImpresso.ArquivoLogotipo, "C:\\CobreBemX\\Imagens\\BannerCBX.gif");
    EXPECT_EQ(cb.PadroesBoleto.PadroesBoletoImpresso.MargemSuperior, 3);
    EXPECT_EQ(cb.PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto, "CarnetReciboTopo");
    ASSERT_EQ(cb.DocumentosCobranca.Count(), 1);
    const cobrebemx::TDocumentoCobranca& d = cb.DocumentosCobranca[0];
    EXPECT_EQ(d.NumeroDocumento, "NF-4512-1");
    EXPECT_EQ(d.CNPJSacado, "11222333000181");
    EXPECT_EQ(d.CPFSacado, "");
    EXPECT_EQ(d.DataVencimento, "10/03/2026");
    EXPECT_EQ(d.DataDocumento, "02/03/2026");
    EXPECT_DOUBLE_EQ(d.ValorDocumento, 1000);
    EXPECT_DOUBLE_EQ(d.PercentualJurosDiaAtraso, 1.5);  // METODO_C
    EXPECT_DOUBLE_EQ(d.PercentualMultaAtraso, 2);       // METODO_A, the species' fine
    EXPECT_EQ(d.NossoNumero, "12345678");
    EXPECT_TRUE(d.CalculaDacNossoNumero);
    ASSERT_EQ(d.EnderecosEmailSacado.Count(), 1);
    EXPECT_EQ(d.EnderecosEmailSacado[0].Nome, "ACOUGUE BOA CARNE LTDA");
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_NE(paginas[0].find("Nosso número: 12345678"), std::string::npos);
    EXPECT_EQ(cobrebemx::UltimoObjetoCriado().get(), &cb);
    // nothing is stored on this path
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO").AsInteger(), 0);
}

TEST_F(CobreBemX, LayoutDoBancoEAgenciaSemDigito) {
    Exec("UPDATE KORVA_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = 'D:\\Imagens\\'");
    Exec("INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_AGENCIA, DIGITO) VALUES (1, '0001', ' ')");
    cobrebemx::TContaCorrente& cb =
        Imprime("HTML_BOLETO_COBREBEMX = '<html>recibo</html>', OBSERVACAO_BOLETO = 'NF <numero nota>.'",
                "SEQUENCIAL_AGENCIA = 1");
    EXPECT_EQ(cb.PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto, "PadraoReciboPersonalizado");
    EXPECT_EQ(cb.PadroesBoleto.PadroesBoletoImpresso.HTMLReciboPersonalizado, "<html>recibo</html>");
    EXPECT_EQ(cb.PadroesBoleto.PadroesBoletoImpresso.ArquivoLogotipo, "D:\\Imagens\\BannerCBX.gif");
    EXPECT_EQ(cb.CodigoAgencia, "0001");
    EXPECT_EQ(cb.DocumentosCobranca[0].PadroesBoleto.InstrucoesCaixa, "NF .");
}

// The abatement written in this slip's text is not also sent as an amount:
// the text is read before the amount is decided, also on a form that has
// filled no slip yet.
TEST_F(CobreBemX, AbatimentoNoTextoNaoVaiTambemComoValor) {
    Exec("INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, "
         "TIPO_COMPLEMENTO, TIPO_MODIFICACAO) VALUES (1, 'ABATIMENTO', 'A', 'N', 'A')");
    Exec("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO) "
         "VALUES (9001, 1, '25,5')");
    cobrebemx::TContaCorrente& cb = Imprime("OBSERVACAO_BOLETO = 'Abat.<valor abatimento>'");
    ASSERT_EQ(cb.DocumentosCobranca.Count(), 1);
    EXPECT_EQ(cb.DocumentosCobranca[0].PadroesBoleto.InstrucoesCaixa, "Abat.25,50");
    EXPECT_DOUBLE_EQ(cb.DocumentosCobranca[0].ValorDesconto, 0);
}

// While a manager shows its NF-e tab the run reads the slip text that has
// no company e-mail: the component still gets the title, with the sender's
// address empty, and prints it.
TEST_F(CobreBemX, RunComAbaNFeDoGerenciadorImprimeSemEmailDaEmpresa) {
    Banco(237, "", "UTILIZA_COBREBEMX = 1");
    Titulo(9001, 237);
    Nota(9100, 4512, 9001);
    Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (10, 9001)");
    struct Gerenciador {
        TF_eDoc* f = new TF_eDoc(nullptr);
        Gerenciador() {
            F_eDoc = f;
            f->OnShow = nullptr;  // the screen as it stands, without its own opening
            f->SetVisible(true);
            f->TabSheetNFe->PageControl()->SetActivePage(f->TabSheetNFe);
        }
        ~Gerenciador() {
            F_eDoc = nullptr;
            f->Free();
        }
    } gerenciador;
    TF_eDocImpressaoBoleto& f = Form();
    ASSERT_EQ(f.SqlBoletoDaTela(), f.sql_boleto_avulso);
    bool abortou = false;
    try {
        f.GerarBoleto("M", "I", 0, testsupport::FixedNow(), "", false, false, false, false);
    } catch (const rtl::EAbort&) {
        abortou = true;  // this path ends the run once the title is printed
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
    EXPECT_TRUE(abortou);
    EXPECT_TRUE(erp.Ui().Texts().empty());
    ASSERT_EQ(paginas.size(), 1u);
    ASSERT_TRUE(f.CobreBemX);
    const auto& de = f.CobreBemX->PadroesBoleto.PadroesBoletoEmail.PadroesEmail.EmailFrom;
    EXPECT_EQ(de.Endereco, "");
    EXPECT_EQ(de.Nome, "FRIGORIFICO BOI GORDO LTDA");
    ASSERT_EQ(f.CobreBemX->DocumentosCobranca.Count(), 1);
    EXPECT_EQ(f.CobreBemX->DocumentosCobranca[0].CNPJSacado, "11.222.333/0001-81") << "the second text's CGC as stored";
}

TEST_F(CobreBemX, SemEspacoParaOBoletoNadaVaiAImpressora) {
    // The default spooler, an `lp` that only notes it was called, and a
    // disk that fills up before the slip is written whole.
    cobrebemx::SetSpooler(nullptr);
    const fs::path bin = pasta / "bin", chamado = pasta / "lp-chamado";
    fs::create_directories(bin);
    std::ofstream(bin / "lp") << "#!/bin/sh\n: > '" << chamado.string() << "'\n";
    fs::permissions(bin / "lp", fs::perms::owner_all);
    const std::string path = std::getenv("PATH");
    ::setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
    Banco(237, "", "UTILIZA_COBREBEMX = 1");
    Titulo(9001, 237, "NUMERO_TITULO = 'NF/4512-1'");
    Abre({9001});
    Prepara();
    {
        testsupport::DiscoCheio cheio(16);
        EXPECT_THROW(Form().ImprimeBoletoCobreBemX(), rtl::EInOutError);
    }
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_FALSE(fs::exists(chamado));
}

TEST_F(CobreBemX, FalhasAntesDeImprimir) {
    Banco(237, "", "UTILIZA_COBREBEMX = 1");
    Titulo(9001, 237);
    Abre({9001});
    Prepara();
    TF_eDocImpressaoBoleto& f = Form();
    f.NumeroBoletoTitulo = "0000";
    EXPECT_THROW(f.ImprimeBoletoCobreBemX(), rtl::EAbort);
    EXPECT_EQ(erp.Ui().Texts(), (std::vector<std::string>{"Nosso Número em branco ou Inválido (0000)"}));
    EXPECT_TRUE(paginas.empty());

    f.ImpressaoBoletoPelaTelaTituloReceber = true;
    Exec("UPDATE KORVA_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = NULL");
    Prepara();
    try {
        f.ImprimeBoletoCobreBemX();
        FAIL();
    } catch (const rtl::EAbort&) {
        FAIL() << "raised in receivable-title mode";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "É necessário informar o caminho das imagens nos Parâmetros Financeiro!");
    }
    f.ImpressaoBoletoPelaTelaTituloReceber = false;
    erp.Ui().ClearLog();
    EXPECT_THROW(f.ImprimeBoletoCobreBemX(), rtl::EAbort);
    EXPECT_EQ(erp.Ui().Texts(), (std::vector<std::string>{"É necessário informar o caminho das imagens nos Parâmetros Financeiro! "}));
}

}  // namespace
}  // namespace slipgen_test
