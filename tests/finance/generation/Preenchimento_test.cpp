// The slip object as the filling leaves it, one title per rule family.
#include <functional>

#include "Apoio.h"
#include "finance/slips/detail/FormBoleto.h"
#include "finance/slips/gbCob.h"
#include "rtl/DateTime.h"

namespace slipgen_test {
namespace {

// Fills the form's slip object from seeded rows and compares it with what each bank, option and
// billing method should produce. Preenche does the whole run: it inserts the rows, opens the
// queries, prepares, fills and returns the form's own gbBoleto, not a copy. Its keys 9001 and 9100
// are fixed, so a test that calls it again goes through Recomeca first. Changes to other seeded
// data belong between those two calls, before the queries are opened.
class Preenchimento : public Geracao {
protected:
    // titulo and conta are "COLUMN = value" fragments for the title's and the account's rows. An
    // empty metodo leaves the configured billing method as it is. The rows and the method must be
    // in place before Abre, and Prepara must run before PreencheBoleto.
    TgbTitulo& Preenche(int banco, const std::string& titulo = "", const std::string& conta = "", int opcao = 0,
                        const std::string& metodo = "", bool avulso = false) {
        Banco(banco, "", conta);
        Titulo(9001, banco, titulo);
        Nota(9100, 4512, 9001);
        if (!metodo.empty()) Exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = '" + metodo + "'");
        TF_eDocImpressaoBoleto& f = Form();
        // The same opcao goes to the opening and to the filling. The date passed here becomes the
        // slip's due date under option 2.
        Abre({9001}, false, opcao, rtl::EncodeDate(2026, 3, 20), avulso);
        Prepara();
        f.PreencheBoleto(opcao);
        return *f.gbBoleto;
    }
    // Copies the instructions into a vector, so one comparison covers their number, order and
    // text, blank lines included.
    std::vector<std::string> Linhas(const TgbTitulo& b) {
        std::vector<std::string> l;
        for (int i = 0; i < b.Instrucoes.Count(); ++i) l.push_back(b.Instrucoes[i]);
        return l;
    }
};

// The bank printed may differ from the bank registered: 741 and 107 both come out as 237, yet only
// 741 changes the wallet to 19. For bank 33 a seven-digit CODIGO_CEDENTE stays as typed and an
// eight-digit one is padded to nine; bank 104 pads its seven digits to nine and sets a flag.
TEST_F(Preenchimento, BancoCedenteECarteiraPorBanco) {
    struct Caso {
        int banco;
        std::string conta;
        std::string titulo;
        std::string codigoBanco, codigoCedente, carteira;
        // Extra checks for the banks that fill fields of their own; left empty for the others.
        std::function<void(TgbTitulo&)> mais;
    } casos[] = {
        {341, "", "", "341", "000123456", "109", {}},
        {741, "", "", "237", "000123456", "19", {}},
        {107, "", "", "237", "000123456", "109", {}},
        {33, "CODIGO_CEDENTE = '1234567'", "", "033", "1234567", "109", {}},
        {33, "CODIGO_CEDENTE = '12345678'", "", "033", "012345678", "109", {}},
        {104, "CODIGO_CEDENTE = '1234567'", "", "104", "001234567", "109",
         [](TgbTitulo& b) { EXPECT_TRUE(b.Cedente.Cedente7posicoes); }},
        {453, "IDENTIFICACAO_EMPRESA_COBRANCA = '123456789012345'", "", "453", "000123456", "109",
         [](TgbTitulo& b) {
             // The contract is cut out of 123456789012345 by position: digits 5 and 6 give "56", 7
             // to 13 give "7890123" and digit 14 gives "4".
             EXPECT_EQ(b.Cedente.ContaBancaria.TipoContrato, "56");
             EXPECT_EQ(b.Cedente.ContaBancaria.NumeroContrato, "7890123");
             EXPECT_EQ(b.Cedente.ContaBancaria.DigitoContrato, "4");
         }},
        {707, "CODIGO_OPERACAO = '55'", "SEQUENCIAL_CONTA_CORRENTE = 7070", "707", "000123456", "109",
         [](TgbTitulo& b) { EXPECT_EQ(b.Cedente.CodigoConvenio, "55"); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco);
        Recomeca();
        TgbTitulo& b = Preenche(c.banco, c.titulo, c.conta);
        EXPECT_EQ(b.Cedente.ContaBancaria.Banco.Codigo(), c.codigoBanco);
        EXPECT_EQ(b.Cedente.CodigoCedente, c.codigoCedente);
        EXPECT_EQ(b.Carteira, c.carteira);
        EXPECT_EQ(b.Cedente.ContaBancaria.CodigoAgencia, "1234");
        EXPECT_EQ(Form().V_DadosAgenciaBoleto, "1234|5||||");
        EXPECT_EQ(Form().V_PostoAgencia, "02");
        // Calling an empty std::function throws, hence the test first.
        if (c.mais) c.mais(b);
    }
}

// The account has its own address, AV. BRASIL, but IMPRIME_ENDERECO_CEDENTE is 0, so another
// address must be printed. ID_ESPECIE_COBRANCA = 2 on the title goes with the CNR wallet.
TEST_F(Preenchimento, HsbcSemRegistroLevaEnderecoDoCedenteECarteiraCNR) {
    TgbTitulo& b = Preenche(399, "ID_ESPECIE_COBRANCA = 2", "ENDERECO = 'AV. BRASIL', NUMERO = '10', IMPRIME_ENDERECO_CEDENTE = 0");
    EXPECT_EQ(b.Carteira, "CNR");
    EXPECT_EQ(b.Cedente.Endereco.Rua, "ROD. DOS BANDEIRANTES, 100 DISTRITO INDUSTRIAL");
    EXPECT_EQ(b.Cedente.Endereco.Complemento, "13010-000 CAMPINAS SP");
    EXPECT_EQ(b.EspecieDocumento, edDuplicataMercantialIndicacao);
}

TEST_F(Preenchimento, ValoresSacadoEAvalista) {
    TgbTitulo& b = Preenche(341, "", "IMPRIME_SACADOR_AVALISTA = 1, SACADOR_AVALISTA = 'BOI GORDO', "
                                     "CPF_CNPJ_AVALISTA = '123.456.789-09'");
    EXPECT_DOUBLE_EQ(double(b.ValorDocumento), 1000);
    EXPECT_DOUBLE_EQ(double(b.ValorDesconto), 10);
    // A discount without a date keeps its amount and leaves the date at zero.
    EXPECT_DOUBLE_EQ(double(b.DataDesconto), 0);
    EXPECT_DOUBLE_EQ(double(b.ValorMoraJuros), 15);  // METODO_C: 1000 x 1.5%
    EXPECT_EQ(b.NumeroDocumento, "T9001");
    EXPECT_EQ(b.NossoNumero, "12345678");
    EXPECT_EQ(b.Sacado.NumeroCPFCGC, "11222333000181");
    EXPECT_EQ(b.Sacado.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(b.Sacado.Endereco.CEP(), "13010000");
    EXPECT_EQ(b.Sacado.Endereco.Cidade, "CAMPINAS");
    EXPECT_EQ(b.SacadoAvalista.Nome, "BOI GORDO");
    // The guarantor's eleven digits are padded to fourteen, so 123.456.789-09 gains three leading
    // zeros. The payer's CPF, checked in the next test, keeps eleven.
    EXPECT_EQ(b.SacadoAvalista.NumeroCPFCGC, "00012345678909");
    EXPECT_EQ(b.ImprimeComprovanteEntrega, aSim);
    EXPECT_EQ(b.EspecieDocumento, edDuplicataMercantil);
    EXPECT_EQ(b.LocalPagamento, "APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ");
}

// The payer's number goes to the slip as digits whatever way the register
// keeps it (the managers' query reads it as stored), and prints under its mask.
TEST_F(Preenchimento, DocumentoDoSacadoEmDigitosNasDuasConsultas) {
    struct Caso {
        const char* cgc;
        const char* tipo;
        bool avulso;
        const char* numero;
        const char* impresso;
    } casos[] = {
        {"012.345.678-90", "F", false, "01234567890", "CPF: 012.345.678-90"},
        {"012.345.678-90", "F", true, "01234567890", "CPF: 012.345.678-90"},
        // registered without its leading zero: the billed note's laser slip
        // prints it in its eleven digits too
        {"12345678-90", "F", false, "01234567890", "CPF: 012.345.678-90"},
        {"12345678-90", "F", true, "01234567890", "CPF: 012.345.678-90"},
        {"11.222.333/0001-81", "J", false, "11222333000181", "CNPJ: 11.222.333/0001-81"},
        {"11.222.333/0001-81", "J", true, "11222333000181", "CNPJ: 11.222.333/0001-81"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cgc) + (c.avulso ? " avulso" : " laser"));
        Recomeca();
        // Number and person type change together so that they agree, and before Preenche, which
        // reads the customer.
        Exec(std::string("UPDATE KORVA_FIN.CLIENTE SET CGC = '") + c.cgc + "', TIPO_PESSOA = '" + c.tipo +
             "' WHERE CODIGO_CLIENTE = 101");
        TgbTitulo& b = Preenche(341, "", "", 0, "", c.avulso);
        EXPECT_EQ(b.Sacado.NumeroCPFCGC, c.numero);
        EXPECT_EQ(b.FormularioPreenchido()->Rotulo("txtSacadoCPFCGC")->Caption(), c.impresso);
    }
}

// Option 2 drops discount, abatement and interest but keeps the protest line, and the two closing
// lines come after it.
TEST_F(Preenchimento, OpcaoDoisDeixaDescontoEJurosForaETerminaComAsDuasLinhas) {
    TgbTitulo& b = Preenche(453, "", "", 2, "METODO_E");
    EXPECT_DOUBLE_EQ(double(b.ValorDesconto), 0);
    EXPECT_DOUBLE_EQ(double(b.ValorAbatimento), 0);
    EXPECT_DOUBLE_EQ(double(b.ValorMoraJuros), 0);
    EXPECT_EQ(Linhas(b), (std::vector<std::string>{
                             "Sujeito a protesto apos 05 dias do vencimento",
                             "ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.",
                             "VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS."}));
    // The date handed to Abre replaces the title's own due date.
    EXPECT_DOUBLE_EQ(double(b.DataVencimento), rtl::EncodeDate(2026, 3, 20));
}

// Fills the same slip twice, first with option 0 and then with option 2. Values left over from the
// first run would print a discount or interest that the second must not have.
TEST_F(Preenchimento, OpcaoDoisNaoHerdaDescontoNemJurosDoTituloAnterior) {
    TgbTitulo& b = Preenche(341, "DATA_DESCONTO = TO_DATE('05/03/2026','DD/MM/YYYY')");
    // Asserts, because the zeros expected at the end prove nothing unless these values were set
    // first.
    ASSERT_DOUBLE_EQ(double(b.ValorDesconto), 10);
    ASSERT_GT(double(b.DataDesconto), 0);
    ASSERT_DOUBLE_EQ(double(b.ValorMoraJuros), 15);
    TF_eDocImpressaoBoleto& f = Form();
    // No Recomeca here: the form and its slip must live on for leftovers to show. b still refers
    // to that slip and sees the second filling.
    Abre({9001}, false, 2, rtl::EncodeDate(2026, 3, 20));
    Prepara();
    f.PreencheBoleto(2);
    EXPECT_DOUBLE_EQ(double(b.ValorDesconto), 0);
    EXPECT_DOUBLE_EQ(double(b.DataDesconto), 0);
    EXPECT_DOUBLE_EQ(double(b.ValorMoraJuros), 0);
}

// The limit is inclusive: 300 still gets 20 days, one cent more gets 05. The values are text
// because they go straight into the SQL.
TEST_F(Preenchimento, MetodoBProtestoPeloValor) {
    struct Caso {
        const char* texto;
        const char* linha;
    } casos[] = {{"300", "PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO"},
                 {"300.01", "PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO"}};
    for (const Caso& c : casos) {
        Recomeca();
        TgbTitulo& b = Preenche(341, std::string("VALOR = ") + c.texto, "", 0,
                                "METODO_B");
        EXPECT_EQ(Linhas(b), (std::vector<std::string>{"  ", c.linha, "  ", "C.N.P.J./CEDENTE - 60.701.190/0001-04",
                                                       "  ", "  ", "  ", "(101/) (NF: 4512)"}))
            << c.texto;
    }
}

// Placeholders in the bank's note are replaced on the slip only: <multa> becomes 2,00 and <dias
// protesto> a whole sentence, while V_ObservacaoBoleto keeps the template.
TEST_F(Preenchimento, MetodoEComObservacaoDoBancoEMetodoHDoBBM) {
    TgbTitulo& b = Preenche(237, "", "UTILIZA_OBSERVACAO_BOLETO = 1, GERAR_OBS_PADRAO_VARIAVEIS = 1, "
                                     "OBSERVACAO_BOLETO = 'Multa de <multa>%. <dias protesto>.'",
                            0, "METODO_E");
    EXPECT_EQ(Linhas(b), (std::vector<std::string>{"  ", "Multa de 2,00%. Sujeito a Protesto após 5 dias do Vencimento."}));
    EXPECT_EQ(Form().V_ObservacaoBoleto, "Multa de <multa>%. <dias protesto>.");
    // The 10 arrives as an abatement here, where the bank 341 tests find it in ValorDesconto.
    EXPECT_DOUBLE_EQ(double(b.ValorAbatimento), 10);
    EXPECT_EQ(b.GeraObsevacaoPadraoVariaveis, 1);

    Recomeca();
    TgbTitulo& h = Preenche(107, "", "", 0, "METODO_H");
    EXPECT_EQ(Linhas(h), (std::vector<std::string>{
                             "Após o vencimento cobrar R$2.000,00 diários, referentes a mora.",
                             "Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto."}));
    EXPECT_EQ(h.EspecieDocumento, edDuplicataMercantil);  // the species' DM comes after the rule
}

// Expiration comes in whole days of 86400 seconds. Due today or tomorrow gives two days, one day
// overdue gives one, and 28/02, two days overdue, gives zero.
TEST_F(Preenchimento, ExpiracaoPixPeloRelogioDoServidor) {
    // the fixed server clock is 2026-03-02 10:00
    struct Caso {
        const char* vencimento;
        int segundos;
    } casos[] = {{"02/03/2026", 172800}, {"03/03/2026", 172800}, {"01/03/2026", 86400}, {"28/02/2026", 0}};
    for (const Caso& c : casos) {
        Recomeca();
        Exec("INSERT INTO KORVA_FIN.PARAMETROS_COBRANCA (CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, "
             "QR_CODE_GERAR, QR_CODE_CHAVE_PIX, QR_CODE_CLIENT_ID) VALUES (1, 3410, 1, 1, 'pix@boigordo.com.br', 'cli')");
        TgbTitulo& b =
            Preenche(341, std::string("DATA_VENCIMENTO = TO_DATE('") + c.vencimento + "','DD/MM/YYYY')");
        TF_eDocImpressaoBoleto& f = Form();
        // The three parameters must match the row inserted above, company 1, account 3410 and
        // species 1, and the query must be open before PreencheEmissaoQrCode runs.
        f.Q_ParametrosCobranca->ParamByName("CODIGO_EMPRESA").SetAsFloat(1);
        f.Q_ParametrosCobranca->ParamByName("SEQUENCIAL_CONTA").SetAsFloat(3410);
        f.Q_ParametrosCobranca->ParamByName("ID_ESPECIE_COBRANCA").SetAsFloat(1);
        f.Q_ParametrosCobranca->Open();
        f.PreencheEmissaoQrCode();
        // b was returned before the QR code step, but it is the form's own slip, so the values
        // filled afterwards show in it.
        EXPECT_EQ(b.EmissaoQrCode.TempoExpiracao, c.segundos) << c.vencimento;
        EXPECT_EQ(b.EmissaoQrCode.Gerar, 1);
        EXPECT_EQ(b.EmissaoQrCode.ChavePIX, "pix@boigordo.com.br");
        EXPECT_EQ(b.EmissaoQrCode.CompradorDocumento, "11222333000181");
        EXPECT_DOUBLE_EQ(b.EmissaoQrCode.ValorOriginal, 1000);
        EXPECT_EQ(b.EmissaoQrCode.TimeOut, 90000);
    }
}

}  // namespace
}  // namespace slipgen_test
