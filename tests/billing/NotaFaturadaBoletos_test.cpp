// Bank slips of the invoiced notes: the proposed first number, the range
// warnings, the bank a slip prints as, the bank number committed per title,
// the bank observation's placeholders, the text-printer routine of the
// list's last bank, and the dialog reached from the invoiced-notes screen.
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "finance/slips/generation/U_MensagemNossoNumero.h"
#include "billing/U_Nota_Faturada_Detalhe_Impressao.h"
#include "billing/U_nota_faturada.h"
#include "billing/U_nota_faturada_Impressao.h"
#include "boundary/U_Impressao.h"
#include "cobrebemx/ContaCorrente.h"
#include "db/Query.h"
#include "finance/slips/detail/FormBoleto.h"
#include "finance/slips/gbCob.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "foundation/NumEdit.h"
#include "platform/report/TestFiles.h"
#include "rdprint/RDprint.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"
#include "vcl/Forms.h"
#include "vcl/GridCommon.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace nota_faturada_boletos_test {

namespace fs = std::filesystem;

// What the text-printer routine of the test bank was handed.
std::vector<std::string> g_impressos;
std::string g_primeiro;
bool g_impressora = false;
void ex_imprime_boletos_nota_saida_teste(db::TQuery** Boletos, rdprint::TRDprint** Impressora) {
    db::TQuery& q = **Boletos;
    q.Open();
    g_impressora = *Impressora != nullptr;
    for (q.First(); !q.Eof(); q.Next()) {
        g_primeiro = q.FieldByName("NUMERO_PRIMEIRO_BOLETO").AsString();
        g_impressos.push_back(q.FieldByName("NUMERO_TITULO").AsString());
    }
}

class Boletos : public testsupport::ErpTest {
protected:
    void SetUp() override {
        pasta_ = fs::temp_directory_path() / ("fat-nfboletos-" + std::to_string(::getpid()));
        fs::remove_all(pasta_);
        lp_ = std::make_unique<testfiles::FakeLp>(pasta_);
        cobrebemx::SetSpooler([this](const std::vector<std::string>& p) { paginas_.insert(paginas_.end(), p.begin(), p.end()); });
        Exec("BEGIN KORVA.SET_NLS_PARAMETERS; END;");  // as every connection does
        erp.Script(R"(
INSERT INTO KORVA.CONFIG_KORVA (CALCULO_FATURAMENTO, CALCULO_MORA, CALCULO_MULTA) VALUES (NULL, 'METODO_C', 'METODO_A');
INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (1, 'CAMPINAS', 'SP');
INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('13010-000', 1);
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, CEP, CIDADE, ENDERECO, NUMERO, BAIRRO, RAMO_ATIVIDADE)
  VALUES (1, 'FRIGORIFICO BOI GORDO LTDA', '60.701.190/0001-04', 'SP', '13010-000', 'CAMPINAS', 'ROD. BANDEIRANTES', '100',
  'DISTRITO', 'OUTR');
INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, DESCONTO_ABATIMENTO_BOLETO) VALUES (1, 1);
INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_COMPROVANTE_ENTREGA, CAMINHO_IMAGENS_COBREBEMX, IMPRIME_BOLETO_LASER)
  VALUES (1, 1, 'C:\CobreBemX', 1);
INSERT INTO KORVA_FIN.CARTEIRA (CODIGO_CARTEIRA, CARTEIRA_IMPRESSAO, ESPECIE_BOLETO, TIPO_COBRANCA) VALUES ('09', '09', 'DM', 0);
INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_CARTEIRA, MULTA, PERCENTUAL_MORA_DIARIA)
  VALUES (1, 'BOLETO', 'CO', '09', 2, 3);
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, CGC, TIPO_PESSOA, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE)
  VALUES (101, 'ACOUGUE BOA CARNE LTDA', 'SP', '11.222.333/0001-81', 'J', 'RUA DAS PALMEIRAS', '120', 'CENTRO',
  '13010-000', 'CAMPINAS');
INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (900, 1);
INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, TIPO_COMPLEMENTO)
  VALUES (5, 'ABATIMENTO', 'A', 'N');
)");
    }
    void TearDown() override {
        if (form_) form_->Free();
        cobrebemx::SetSpooler(nullptr);
        lp_.reset();
        fs::remove_all(pasta_);
        ErpTest::TearDown();
    }

    // A bank with its default account (key = bank * 10) and its range.
    void Banco(int banco, double numero, double fim, const std::string& extraConta = "") {
        const std::string b = std::to_string(banco), c = std::to_string(banco * 10);
        Exec("INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO) VALUES (" + c +
             ", " + b + ", '1234', '5')");
        Exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO, "
             "SEQUENCIAL_AGENCIA, CODIGO_EMPRESA, CODIGO_CEDENTE, DIGITO_CEDENTE, NOME, NOSSO_NUMERO_FIM, "
             "FLAG_MENSAGEM, QUANTIDADE_RESTA_MSG) VALUES (" + c + ", '67890', '1', " + c +
             ", 1, '123456', '7', 'CONTA " + b + "', " + std::to_string(fim) + ", 1, 10)");
        Exec("INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE, NUMERO_BOLETO) VALUES (" + b +
             ", 'BANCO " + b + "', " + c + ", " + std::to_string(numero) + ")");
        if (!extraConta.empty())
            Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET " + extraConta + " WHERE SEQUENCIAL_CONTA_CORRENTE = " + c);
        Exec("INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, SEQUENCIAL_CONTA_CORRENTE, "
             "ID_ESPECIE_COBRANCA, HOMOLOGADO) VALUES (" + c + ", " + c + ", 1, 1)");
    }
    // Note `nota` of list 900 through order nota + 1000, with one open title
    // per entry of `titulos` (its key, its bank).
    void Nota(int nota, std::vector<std::pair<int, int>> titulos) {
        const std::string n = std::to_string(nota), p = std::to_string(nota + 1000);
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, SEQUENCIAL_ROMANEIO) VALUES (" + p + ", " + p +
             ", 1, 101, 201, 1, 900)");
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, "
             "SEQUENCIAL_ROMANEIO, VALOR_TOTAL, CODIGO_CLIENTE, DATA_EMISSAO) VALUES (" + n + ", 1, " + n + ", " + p +
             ", 900, 1000, 101, TO_DATE('02/03/2026','DD/MM/YYYY'))");
        for (auto [t, banco] : titulos) {
            const std::string s = std::to_string(t);
            Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
                 "NUMERO_TITULO, PARCELA, CODIGO_BANCO, ID_ESPECIE_COBRANCA, CODIGO_CLIENTE, DATA_EMISSAO, "
                 "DATA_VENCIMENTO, VALOR, DESCONTO, MULTA, MORA_DIARIA, CODIGO_REPRESENTANTE) VALUES (" + s +
                 ", 1, 1, 'T" + s + "', 1, " + std::to_string(banco) +
                 ", 1, 101, TO_DATE('02/03/2026','DD/MM/YYYY'), TO_DATE('01/04/2026','DD/MM/YYYY'), 1000, 0, 2, 1.5, 201)");
            Exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
                 "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (" + s + ", " + s + ", " +
                 p + ", " + n + ")");
        }
    }
    // The dialog on list 900, shown (FormShow run) as the caller leaves it.
    TF_Nota_Faturada_Detalhe_Impressao& Tela() {
        if (form_) form_->Free();
        return Mostra(form_);
    }
    static TF_Nota_Faturada_Detalhe_Impressao& Mostra(TF_Nota_Faturada_Detalhe_Impressao*& f) {
        vcl::CreateForm<TF_Nota_Faturada_Detalhe_Impressao>(nullptr, f);
        f->Empresa = 1;
        f->Q_Nota->ParamByName("romaneio").SetAsFloat(900);
        f->Q_Nota->Open();
        f->FormShow(nullptr);
        return *f;
    }
    bool Laser() {
        try {
            form_->B_ImpressaoLaserClick(nullptr);
            return true;
        } catch (const rtl::EAbort&) {
            return false;
        }
    }
    std::string NossoNumero(int titulo) {
        return rtl::VarToStr(Scalar("SELECT NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_RECEBER "
                                    "WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(titulo)));
    }
    std::vector<std::string> Mensagens() {
        std::vector<std::string> m;
        for (const auto& x : erp.Ui().Log())
            if (x.kind == vcl::DialogKind::MessageDlg || x.kind == vcl::DialogKind::MessageBox ||
                x.kind == vcl::DialogKind::ShowMessage)
                m.push_back(x.text);
        return m;
    }

    fs::path pasta_;
    std::unique_ptr<testfiles::FakeLp> lp_;
    std::vector<std::string> paginas_;
    TF_Nota_Faturada_Detalhe_Impressao* form_ = nullptr;
};

// Laser companies never type a number; text-printer ones get the one after
// the latest eleven-digit bank number, or type it without one.
TEST_F(Boletos, ProposedFirstSlipNumber) {
    Banco(341, 100, 1000);
    Nota(601, {{1, 341}});
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO_BANCO) "
         "VALUES (7, 1, '00000012345')");
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO_BANCO) "
         "VALUES (8, 1, '99999')");
    const struct {
        int laser;
        bool semNumero;
        bool imprimir, botaoLaser, campos;
        double proposto;
    } casos[] = {
        {1, false, false, true, false, 0},
        {0, false, true, false, true, 12346},
        {0, true, true, false, true, 0},  // nothing to propose: typed by the user
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.laser * 10 + c.semNumero);
        Exec("UPDATE KORVA_FIN.PARAMETROS SET IMPRIME_BOLETO_LASER = " + std::to_string(c.laser));
        if (c.semNumero) Exec("DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 7");
        TF_Nota_Faturada_Detalhe_Impressao& f = Tela();
        EXPECT_EQ(f.B_Imprimir->Enabled(), c.imprimir);
        EXPECT_EQ(f.B_ImpressaoLaser->Visible(), c.botaoLaser);
        EXPECT_EQ(f.boleto_1->Enabled(), c.campos);
        EXPECT_EQ(double(f.boleto_1->Value()), c.proposto);
        EXPECT_EQ(double(f.boleto_2->Value()), c.proposto);
        EXPECT_EQ(double(f.CurrencyEdit1->Value()), 341);  // the first row's bank
        EXPECT_EQ(f.Label_Banco->Caption(), "BANCO 341");
        EXPECT_EQ(f.DBGrid1->SelectedRows.Count(), 1);
    }
}

// The range check of this dialog: the warnings of the range's end, and a
// failure while warning answers false even for a used-up range.
TEST_F(Boletos, RangeWarningsAndFailures) {
    const struct {
        double numero, fim;
        int flag;
        bool acabou;
        const char* inicio;  // "" for no warning
    } casos[] = {
        {99, 100, 1, false, "A faixa de nosso-número acabou!\rNosso-Número: \r Atual  -> 100\r Limite -> 100"},
        {100, 100, 1, true, "A faixa de nosso-número acabou!\rNosso-Número: \r Atual  -> 101\r Limite -> 100"},
        {90, 100, 1, false, "A faixa de nosso-número atual está acabando!!"},
        {90, 100, 0, false, ""},
        {89, 100, 1, false, ""},
    };
    std::vector<std::string> avisos;
    std::vector<std::string> contas;
    erp.Ui().OnModal<TF_MensagemNossoNumero>("TF_MensagemNossoNumero", [&](TF_MensagemNossoNumero& m) {
        avisos.push_back(m.lblMensagem->Caption());
        contas.push_back(rtl::VarToStr(m.SeqNumeroConta));
        m.Close();
    });
    TF_Nota_Faturada_Detalhe_Impressao& f = Tela();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        Exec("DELETE FROM KORVA_FIN.BANCO");
        Exec("DELETE FROM KORVA_FIN.AGENCIA");
        Exec("DELETE FROM KORVA_FIN.CONTA_CORRENTE");
        Exec("DELETE FROM KORVA_FIN.HOMOLOGACAO_BOLETO");
        Banco(341, c.numero, c.fim, "FLAG_MENSAGEM = " + std::to_string(c.flag));
        avisos.clear();
        f.sequencial_conta = rtl::Variant(3410.0);
        EXPECT_EQ(f.AcabouFaixaNN(rtl::Variant(341.0), rtl::Variant(3410.0)), c.acabou);
        if (*c.inicio) {
            ASSERT_EQ(avisos.size(), 1u);
            EXPECT_EQ(avisos[0].rfind(c.inicio, 0), 0u) << avisos[0];
            EXPECT_NE(avisos[0].find("Entre em contato com o Banco BANCO 341, para obter uma nova faixa."),
                      std::string::npos);
            EXPECT_EQ(contas.back(), "3410");
        } else {
            EXPECT_TRUE(avisos.empty());
        }
    }
    erp.Ui().OnModal<TF_MensagemNossoNumero>("TF_MensagemNossoNumero",
                                              [](TF_MensagemNossoNumero&) { throw rtl::Exception("sem tela"); });
    EXPECT_FALSE(f.AcabouFaixaNN(rtl::Variant(341.0), rtl::Variant(3410.0)));  // used up, but the warning failed
    EXPECT_FALSE(f.AcabouFaixaNN(rtl::Variant(999.0), rtl::Variant(1.0)));     // no such range
}

// Banks 107 and 741 issue through bank 237; each title prints on the slip
// object with its own committed number, and the laser print goes on past an
// exhausted range after warning.
TEST_F(Boletos, SlipObjectBanksAndNumbers) {
    const struct {
        int banco;
        const char* impresso;
        const char* carteira;
    } casos[] = {{107, "237", "09"}, {741, "237", "19"}, {341, "341", "09"}};
    int avisos = 0;
    erp.Ui().OnModal("TF_MensagemNossoNumero", [&](vcl::TCustomForm& m) {
        ++avisos;
        m.Close();
    });
    for (const auto& c : casos) {
        SCOPED_TRACE(c.banco);
        const int nota = 600 + c.banco;
        Banco(c.banco, 1000, 1000);  // the next number lies beyond the range
        Nota(nota, {{nota, c.banco}});
        TF_Nota_Faturada_Detalhe_Impressao& f = Tela();
        f.DBGrid1->SelectedRows.Clear();
        ASSERT_TRUE(f.Q_Nota->Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(double(nota))));
        f.DBGrid1->SelectedRows.SetCurrentRowSelected(true);
        f.CurrencyEdit1->SetValue(c.banco);
        avisos = 0;
        EXPECT_TRUE(Laser());
        EXPECT_EQ(f.gbBoleto->Cedente.ContaBancaria.Banco.Codigo(), c.impresso);
        EXPECT_EQ(f.gbBoleto->Carteira, c.carteira);
        EXPECT_EQ(f.gbBoleto->NossoNumero, "1001");
        EXPECT_EQ(NossoNumero(nota), "1001");
        EXPECT_EQ(avisos, 1);
    }
}

// A title's laser slip carries the bar code the slip generation gives it,
// whichever of the two comes first: Caixa's seven-digit payee code is each
// title's own, the six-digit one printed after it keeps its digit,
// Daycoval and Fibra carry the operation of the title's account and ABC and
// Pine its payment agreement.
TEST_F(Boletos, LaserLineIsTheGenerationsInBothOrders) {
    // Caixa numbers by account: account 1040 has a six-digit payee code and
    // its digit, account 1041 a seven-digit one.
    Banco(104, 0, 0, "NOSSO_NUMERO_FIM = NULL, NUMERO_BOLETO = 500");
    Exec("UPDATE KORVA_FIN.BANCO SET TIPO_NUMERACAO_BOLETO = 'C'");
    Exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO, SEQUENCIAL_AGENCIA, "
         "CODIGO_EMPRESA, CODIGO_CEDENTE, DIGITO_CEDENTE, NOME, NUMERO_BOLETO) VALUES "
         "(1041, '67891', '2', 1040, 1, '1234567', '8', 'CONTA CAIXA 7', 14000000000000122)");
    Exec("INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, SEQUENCIAL_CONTA_CORRENTE, "
         "ID_ESPECIE_COBRANCA, HOMOLOGADO) VALUES (1041, 1041, 1, 1)");
    Banco(707, 0, 0, "NOSSO_NUMERO_FIM = NULL, CODIGO_OPERACAO = '7654321'");
    Banco(224, 0, 0, "NOSSO_NUMERO_FIM = NULL, CODIGO_OPERACAO = '1112223'");
    Banco(246, 0, 0, "NOSSO_NUMERO_FIM = NULL, CODIGO_CONVENIO_PAGAMENTO = '2462462'");
    Banco(643, 0, 0, "NOSSO_NUMERO_FIM = NULL, CODIGO_CONVENIO_PAGAMENTO = '6436436'");
    for (int t : {1, 2, 3, 4}) Nota(600 + t, {{t, 104}});
    Nota(605, {{5, 707}});
    Nota(606, {{6, 224}});
    Nota(607, {{7, 246}});
    Nota(608, {{8, 643}});
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = CODIGO_BANCO * 10 "
         "WHERE SEQUENCIAL_TITULO_RECEBER IN (5, 6, 7, 8)");
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 1041, VALOR = 1234.56, "
         "DATA_VENCIMENTO = TO_DATE('10/02/2027','DD/MM/YYYY') WHERE SEQUENCIAL_TITULO_RECEBER IN (2, 4)");

    std::map<int, std::string> impressos;
    auto laser = [&](TF_Nota_Faturada_Detalhe_Impressao& f, int titulo, int banco = 104) {
        f.DBGrid1->SelectedRows.Clear();
        ASSERT_TRUE(f.Q_Nota->Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(double(600 + titulo))));
        f.DBGrid1->SelectedRows.SetCurrentRowSelected(true);
        f.CurrencyEdit1->SetValue(banco);
        ASSERT_TRUE(Laser());
        impressos[titulo] = f.gbBoleto->CodigoBarra()->LinhaDigitavel();
    };
    auto gera = [&](std::vector<int> titulos) {
        TF_eDocImpressaoBoleto* g = nullptr;
        vcl::CreateForm<TF_eDocImpressaoBoleto>(nullptr, g);
        rtl::TFreeOnExit<TF_eDocImpressaoBoleto> livre(g);
        Exec("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 10");
        for (int t : titulos)
            Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (10, " + std::to_string(t) + ")");
        EXPECT_TRUE(g->GerarBoleto("M", "I", 0, testsupport::FixedNow(), "teste", false, false, false, false));
    };
    // Titles 1, 2, 5 and 7 printed first, 3, 4, 6 and 8 generated first; on
    // one dialog each time, the seven-digit title before the six-digit one.
    TF_Nota_Faturada_Detalhe_Impressao& f = Tela();
    laser(f, 2);
    laser(f, 1);
    laser(f, 5, 707);
    laser(f, 7, 246);
    gera({1, 2, 3, 4, 5, 6, 7, 8});
    laser(f, 4);
    laser(f, 3);
    laser(f, 6, 224);
    laser(f, 8, 643);
    for (int t : {1, 2, 3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(impressos[t], rtl::VarToStr(Scalar("SELECT LINHA_DIGITAVEL_BOLETO FROM KORVA_FIN.TITULO_RECEBER "
                                                      "WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(t))));
    }
    // Payee 1234567, slip number 14000000000000123.
    EXPECT_EQ(impressos[2], "10491.23456 67000.100049 00000.012310 4 17180000123456");
    // Agency 1234, portfolio 09, operation 7654321, slip number 1.
    EXPECT_EQ(impressos[5].substr(0, 24), "70791.23407 09765.432100");
    // Agency 1234, portfolio 09, agreement 2462462, slip number 1.
    EXPECT_EQ(impressos[7].substr(0, 24), "24691.23406 09246.246202");
}

// The payer's number prints under its own mask: a person's CPF as its 11
// digits, a company's CNPJ as its 14.
TEST_F(Boletos, PayerNumberPrintsAsCpfOrCnpj) {
    const struct {
        const char* cgc;
        const char* tipo;
        const char* numero;
        const char* impresso;
    } casos[] = {
        {"012.345.678-90", "F", "01234567890", "CPF: 012.345.678-90"},
        {"11.222.333/0001-81", "J", "11222333000181", "CNPJ: 11.222.333/0001-81"},
    };
    erp.Ui().OnModal("TF_MensagemNossoNumero", [&](vcl::TCustomForm& m) { m.Close(); });
    Banco(341, 1000, 100000);
    int nota = 650;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cgc);
        Exec(std::string("UPDATE KORVA_FIN.CLIENTE SET CGC = '") + c.cgc + "', TIPO_PESSOA = '" + c.tipo +
             "' WHERE CODIGO_CLIENTE = 101");
        ++nota;
        Nota(nota, {{nota, 341}});
        TF_Nota_Faturada_Detalhe_Impressao& f = Tela();
        f.DBGrid1->SelectedRows.Clear();
        ASSERT_TRUE(f.Q_Nota->Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(double(nota))));
        f.DBGrid1->SelectedRows.SetCurrentRowSelected(true);
        f.CurrencyEdit1->SetValue(341);
        ASSERT_TRUE(Laser());
        EXPECT_EQ(f.gbBoleto->Sacado.NumeroCPFCGC, c.numero);
        EXPECT_EQ(f.gbBoleto->FormularioPreenchido()->Rotulo("txtSacadoCPFCGC")->Caption(), c.impresso);
    }
}

// The first title's account prints its guarantor and its address, the
// second title's account of the same bank neither: printed together, the
// second slip shows no guarantor and no address under its beneficiary.
TEST_F(Boletos, GuarantorAndPayeeAddressAreEachTitlesOwn) {
    erp.Ui().OnModal("TF_MensagemNossoNumero", [&](vcl::TCustomForm& m) { m.Close(); });
    Banco(341, 1000, 100000, "IMPRIME_SACADOR_AVALISTA = 1, SACADOR_AVALISTA = 'FACTORING X LTDA', "
                             "IMPRIME_ENDERECO_CEDENTE = 1, ENDERECO = 'RUA DO FOMENTO', NUMERO = '9', BAIRRO = 'CENTRO'");
    Exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO, SEQUENCIAL_AGENCIA, "
         "CODIGO_EMPRESA, CODIGO_CEDENTE, DIGITO_CEDENTE, NOME, NOSSO_NUMERO_FIM, IMPRIME_SACADOR_AVALISTA, "
         "IMPRIME_ENDERECO_CEDENTE) VALUES (3411, '67891', '2', 3410, 1, '654321', '8', 'CONTA B', 100000, 0, 0)");
    Exec("INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, SEQUENCIAL_CONTA_CORRENTE, "
         "ID_ESPECIE_COBRANCA, HOMOLOGADO) VALUES (3411, 3411, 1, 1)");
    Nota(601, {{1, 341}});
    Nota(602, {{2, 341}});
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 3411 WHERE SEQUENCIAL_TITULO_RECEBER = 2");
    const struct {
        std::vector<int> notas;
        const char *avalista, *numero, *endereco;  // of the last slip printed
    } casos[] = {
        {{601}, "FACTORING X LTDA", "60701190000104", "RUA DO FOMENTO, 9 - CENTRO"},
        {{601, 602}, "", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.notas.size());
        TF_Nota_Faturada_Detalhe_Impressao& f = Tela();
        f.DBGrid1->SelectedRows.Clear();
        for (int n : c.notas) {
            ASSERT_TRUE(f.Q_Nota->Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(double(n))));
            f.DBGrid1->SelectedRows.SetCurrentRowSelected(true);
        }
        f.CurrencyEdit1->SetValue(341);
        ASSERT_TRUE(Laser());
        TgbTitulo& b = *f.gbBoleto;
        EXPECT_EQ(b.Cedente.Nome, c.notas.size() == 1 ? "CONTA 341" : "CONTA B");
        EXPECT_EQ(b.SacadoAvalista.Nome, c.avalista);
        EXPECT_EQ(b.SacadoAvalista.NumeroCPFCGC, c.numero);
        EXPECT_EQ(b.Cedente.EnderecoCedente, c.endereco);
        EXPECT_EQ(b.FormularioPreenchido()->Rotulo("txtSacadoAvalistaNome")->Caption(), c.avalista);
        EXPECT_EQ(b.FormularioPreenchido()->Rotulo("txtEnderecoCedente")->Caption(), c.endereco);
    }
}

// The slip object's instruction lines by billing method, after the bank
// observation when there is one.
TEST_F(Boletos, InstructionLinesByBillingMethod) {
    const struct {
        const char* metodo;
        int banco;
        const char* observacao;
        std::string linhas;
    } casos[] = {
        {"METODO_B", 341, nullptr,
         "  |PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO|  |C.N.P.J./CEDENTE - 60.701.190/0001-04|  |  |  |"
         "(101/201) (NF: 601)"},
        {"METODO_B", 237, "NF <numero nota>",
         "  |NF 601|  |PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO|  |C.N.P.J./CEDENTE - 60.701.190/0001-04|  |"
         "(101/201) (NF: 601)"},
        {"METODO_E", 341, nullptr,
         "Apos o vencimento cobrar 2%|Sujeito a protesto apos 03 dias do vencimento|"
         "***Ordem de pagamento nao quita o boleto*** #fatura"},
        {"METODO_E", 237, "Pagavel em qualquer banco", "  |Pagavel em qualquer banco"},  // instead of the method's
        {"METODO_H", 107, nullptr,
         "Após o vencimento cobrar R$2.000,00 diários, referentes a mora.|"
         "Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto. #fatura"},
    };
    int nota = 600;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.metodo) + " " + std::to_string(c.banco));
        ++nota;
        Exec("DELETE FROM KORVA_FIN.BANCO");
        Exec("DELETE FROM KORVA_FIN.AGENCIA");
        Exec("DELETE FROM KORVA_FIN.CONTA_CORRENTE");
        Exec("DELETE FROM KORVA_FIN.HOMOLOGACAO_BOLETO");
        Exec("DELETE FROM KORVA_FIN.TITULO_RECEBER");
        Exec("DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER");
        Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA");
        Exec("DELETE FROM KORVA_VEN.PEDIDO");
        Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = '") + c.metodo + "'");
        Banco(c.banco, 10, 1000);
        if (c.observacao)
            Exec(std::string("UPDATE KORVA_FIN.BANCO SET OBSERVACAO_BOLETO = '") + c.observacao + "'");
        Nota(601, {{1, c.banco}});
        TF_Nota_Faturada_Detalhe_Impressao& f = Tela();
        f.CurrencyEdit1->SetValue(c.banco);
        ASSERT_TRUE(Laser());
        const TgbTitulo& b = *f.gbBoleto;
        std::string linhas;
        for (int i = 0; i < b.Instrucoes.Count(); ++i) linhas += (i ? "|" : "") + b.Instrucoes[i];
        EXPECT_EQ(linhas + (b.EspecieDocumento == edFatura ? " #fatura" : ""), c.linhas);
    }
}

// Each title's number is committed before its slip: a later title's failure
// keeps the earlier ones' numbers and gives the failing one none.
TEST_F(Boletos, NumberCommittedPerTitleAndNotOnFailure) {
    Banco(237, 50, 1000, "UTILIZA_COBREBEMX = 1");
    Nota(601, {{1, 237}});
    Nota(602, {{2, 237}});
    Nota(603, {{3, 237}});
    // Title 2's numbering goes to a bank nobody registered.
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET BANCO_CORRESPONDENTE = 999 WHERE SEQUENCIAL_TITULO_RECEBER = 2");
    TF_Nota_Faturada_Detalhe_Impressao& f = Tela();
    f.CurrencyEdit1->SetValue(237);
    EXPECT_THROW(f.B_ImpressaoLaserClick(nullptr), std::exception);
    EXPECT_EQ(NossoNumero(1), "51");
    EXPECT_EQ(NossoNumero(2), "");
    EXPECT_EQ(NossoNumero(3), "");
    EXPECT_EQ(Scalar("SELECT NUMERO_BOLETO FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 237").AsFloat(), 51);
    EXPECT_EQ(paginas_.size(), 1u);  // title 1 printed through the outside component

    // Without the component's image folder the run stops at its first title,
    // which keeps the number it got in the first run: the bank holds it.
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET BANCO_CORRESPONDENTE = NULL");
    Exec("UPDATE KORVA_FIN.PARAMETROS SET CAMINHO_IMAGENS_COBREBEMX = NULL");
    Tela().CurrencyEdit1->SetValue(237);
    erp.Ui().ClearLog();
    EXPECT_FALSE(Laser());
    EXPECT_EQ(Mensagens(), std::vector<std::string>{"É necessário informar o caminho das imagens nos Parâmetros Financeiro! "});
    EXPECT_EQ(NossoNumero(1), "51");
    EXPECT_EQ(NossoNumero(2), "");
    EXPECT_EQ(Scalar("SELECT NUMERO_BOLETO FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 237").AsFloat(), 51);
}

// A title linked to the order without a note is met through each chosen
// note of that order: it gets one bank number and one slip, with the first
// chosen note; titles of a named note keep theirs.
TEST_F(Boletos, OrderTitleOfSeveralNotesPrintsOnce) {
    Banco(237, 50, 1000, "UTILIZA_COBREBEMX = 1");
    Nota(601, {{1, 237}, {5, 237}});
    Nota(602, {{2, 237}});
    // Note 602 is the order's second note; title 5 names the order only.
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 1601 WHERE SEQUENCIAL_NOTA_SAIDA = 602");
    Exec("UPDATE KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_PEDIDO = 1601 WHERE SEQUENCIAL_TITULO_RECEBER = 2");
    Exec("UPDATE KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = NULL "
         "WHERE SEQUENCIAL_TITULO_RECEBER = 5");
    Exec("DELETE FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1602");
    const struct {
        const char* ramo;
        std::vector<double> notas;  // the chosen ones
        std::vector<std::string> linhas;  // title/note of each slip
    } casos[] = {
        {"OUTR", {601, 602}, {"1/601", "2/602", "5/601"}},
        {"OUTR", {602}, {"2/602", "5/602"}},
        {"FRIG", {601, 602}, {"1/601", "2/602", "5/601"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.ramo) + " " + std::to_string(c.notas.size()));
        Exec(std::string("UPDATE KORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = '") + c.ramo + "'");
        Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL");
        Exec("UPDATE KORVA_FIN.BANCO SET NUMERO_BOLETO = 50");
        TF_Nota_Faturada_Detalhe_Impressao& f = Tela();
        f.DBGrid1->SelectedRows.Clear();
        for (double n : c.notas) {
            ASSERT_TRUE(f.Q_Nota->Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(n)));
            f.DBGrid1->SelectedRows.SetCurrentRowSelected(true);
        }
        f.CurrencyEdit1->SetValue(237);
        paginas_.clear();
        ASSERT_TRUE(Laser());
        db::TQuery& q = *f.Q_Impressao_Boleto_Laser;
        std::vector<std::string> linhas, numeros, esperados;
        for (q.First(); !q.Eof(); q.Next()) {
            const std::string titulo = q.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsString();
            linhas.push_back(titulo + "/" + q.FieldByName("NOTA_SAIDA").AsString());
            numeros.push_back(NossoNumero(std::stoi(titulo)));
        }
        std::sort(linhas.begin(), linhas.end());
        EXPECT_EQ(linhas, c.linhas);
        EXPECT_EQ(paginas_.size(), c.linhas.size());
        // Each slip's number is the one its title holds: the bank gave no more.
        for (size_t i = 1; i <= c.linhas.size(); ++i) esperados.push_back(std::to_string(50 + i));
        std::sort(numeros.begin(), numeros.end());
        EXPECT_EQ(numeros, esperados);
        EXPECT_EQ(Scalar("SELECT NUMERO_BOLETO FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 237").AsFloat(),
                  50 + c.linhas.size());
    }
}

// The bank observation (the account's, else the bank's) with its
// placeholders, as the outside component's cashier instructions.
TEST_F(Boletos, ObservationPlaceholders) {
    Banco(237, 10, 1000, "UTILIZA_COBREBEMX = 1");
    Nota(601, {{1, 237}});
    const struct {
        const char* conta;
        const char* banco;
        double abatimento;
        const char* esperado;
    } casos[] = {
        {nullptr, "PAGAR ATE O VENCIMENTO", 0, "PAGAR ATE O VENCIMENTO"},
        {" \r\n ", "NF <numero nota> PED <numero pedido> CLI <codigo cliente>/<codigo agente> MULTA <valor_multa>", 0,
         "NF 601 PED 1601 CLI 101/201 MULTA 20"},
        {"DESCONTO:<valor abatimento>.", "IGNORADA", 0, "DESCONTO:."},
        {"DESCONTO:<valor abatimento>.", nullptr, 1250.5,
         "DESCONTO: Conceder Abatimento de R$1.250,50 sobre o Valor do Título."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.esperado);
        Exec(std::string("UPDATE KORVA_FIN.CONTA_CORRENTE SET OBSERVACAO_BOLETO = ") +
             (c.conta ? "'" + std::string(c.conta) + "'" : "NULL"));
        Exec(std::string("UPDATE KORVA_FIN.BANCO SET OBSERVACAO_BOLETO = ") +
             (c.banco ? "'" + std::string(c.banco) + "'" : "NULL"));
        Exec("DELETE FROM KORVA_FIN.INSTRUCAO_TITULO");
        if (c.abatimento > 0)
            Exec("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, "
                 "COMPLEMENTO) VALUES (1, 5, '" + rtl::FloatToStr(c.abatimento) + "')");
        Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL");
        Tela().CurrencyEdit1->SetValue(237);
        EXPECT_TRUE(Laser());
        auto cb = cobrebemx::UltimoObjetoCriado();
        ASSERT_TRUE(cb && cb->DocumentosCobranca.Count() == 1);
        EXPECT_EQ(cb->DocumentosCobranca[0].PadroesBoleto.InstrucoesCaixa, c.esperado);
    }
}

// The fine's amount follows the installation's method: the title's MULTA
// is a percentage of its value under METODO_A and the amount itself
// otherwise (1.000,00 at 2% is stored as 20,00).
TEST_F(Boletos, FineAmountByTheInstallationsMethod) {
    Banco(237, 10, 1000, "UTILIZA_COBREBEMX = 1");
    Nota(601, {{1, 237}});
    Exec("UPDATE KORVA_FIN.BANCO SET OBSERVACAO_BOLETO = 'Multa de R$ <valor_multa>'");
    const struct {
        const char* metodo;
        double multa;
    } casos[] = {{"'METODO_A'", 2}, {"'METODO_B'", 20}, {"NULL", 20}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.metodo);
        Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CALCULO_MULTA = ") + c.metodo);
        Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL, MULTA = " + std::to_string(c.multa));
        Tela().CurrencyEdit1->SetValue(237);
        ASSERT_TRUE(Laser());
        auto cb = cobrebemx::UltimoObjetoCriado();
        ASSERT_TRUE(cb && cb->DocumentosCobranca.Count() == 1);
        EXPECT_EQ(cb->DocumentosCobranca[0].PadroesBoleto.InstrucoesCaixa, "Multa de R$ 20");
    }
}

// The rebate is the one the slip generation sends the bank: a cancelling
// instruction counts against, one the bank is not sent is left out.
TEST_F(Boletos, RebateAsSentToTheBank) {
    Banco(237, 10, 1000, "UTILIZA_COBREBEMX = 1");
    Nota(601, {{1, 237}});
    Exec("UPDATE KORVA_FIN.BANCO SET OBSERVACAO_BOLETO = 'DESCONTO:<valor abatimento>.'");
    Exec("INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, "
         "TIPO_COMPLEMENTO, TIPO_MODIFICACAO) VALUES (6, 'CONCEDE ABATIMENTO', 'A', 'N', 'A')");
    Exec("INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, "
         "TIPO_COMPLEMENTO, TIPO_MODIFICACAO) VALUES (7, 'CANCELA ABATIMENTO', 'A', 'N', 'S')");
    Exec("INSERT INTO KORVA_FIN.INSTRUCAO_BANCO (CODIGO_BANCO, CODIGO_INSTRUCAO_COBRANCA, NAO_ENVIAR) VALUES (237, 5, 1)");
    for (const char* l : {"6, '50,00'", "7, '20,00'", "5, '100,00'"})
        Exec(std::string("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, "
                         "COMPLEMENTO) VALUES (1, ") + l + ")");
    Tela().CurrencyEdit1->SetValue(237);
    ASSERT_TRUE(Laser());
    auto cb = cobrebemx::UltimoObjetoCriado();
    ASSERT_TRUE(cb && cb->DocumentosCobranca.Count() == 1);
    EXPECT_EQ(cb->DocumentosCobranca[0].PadroesBoleto.InstrucoesCaixa,
              "DESCONTO: Conceder Abatimento de R$30,00 sobre o Valor do Título.");
    EXPECT_DOUBLE_EQ(cb->DocumentosCobranca[0].ValorDesconto, 30.0);
}

// The text printer: the number checks, then the routine of the bank of the
// list's last row (whichever rows are chosen) with the chosen notes' titles;
// a bank without a routine gets the print error box.
TEST_F(Boletos, TextPrinterRoutineOfTheLastRowsBank) {
    U_Impressao::RegistraExportacao("ex_imprime_boletos_nota_saida_teste", &ex_imprime_boletos_nota_saida_teste);
    Exec("UPDATE KORVA_FIN.PARAMETROS SET IMPRIME_BOLETO_LASER = 0");
    Banco(1, 0, 0);
    Banco(341, 0, 0);
    Exec("UPDATE KORVA_FIN.BANCO SET PROCEDURE_IMPRIME_BOLETO = ' ex_imprime_boletos_nota_saida_teste' "
         "WHERE CODIGO_BANCO = 341");
    Nota(601, {{1, 1}});
    Nota(602, {{2, 341}, {3, 341}});
    TF_Nota_Faturada_Detalhe_Impressao& f = Tela();

    const struct {
        double primeiro, confirma;
        const char* mensagem;
    } recusas[] = {{0, 0, "Digite o número do primeiro boleto!"},
                   {15, 16, "Número do boleto não confere! Digite novamente!"}};
    for (const auto& r : recusas) {
        erp.Ui().ClearLog();
        f.boleto_1->SetValue(r.primeiro);
        f.boleto_2->SetValue(r.confirma);
        EXPECT_THROW(f.B_ImprimirClick(nullptr), rtl::EAbort);
        EXPECT_EQ(Mensagens(), std::vector<std::string>{r.mensagem});
    }
    EXPECT_EQ(double(f.boleto_1->Value()), 0);  // both cleared after a mismatch
    EXPECT_EQ(double(f.boleto_2->Value()), 0);

    // Only note 601 (bank 1) chosen; the last row is bank 341's.
    f.DBGrid1->SelectedRows.Clear();
    ASSERT_TRUE(f.Q_Nota->Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(601.0)));
    f.DBGrid1->SelectedRows.SetCurrentRowSelected(true);
    f.CurrencyEdit1->SetValue(0);
    f.boleto_1->SetValue(77);
    f.boleto_2->SetValue(77);
    g_impressos.clear();
    f.B_ImprimirClick(nullptr);
    EXPECT_EQ(g_impressos, std::vector<std::string>{"T1"});
    EXPECT_EQ(g_primeiro, "77");
    EXPECT_TRUE(g_impressora);
    EXPECT_EQ(f.clausula_in, "601");

    // With bank 1 last, no routine is configured.
    Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO = 1602");
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 602");
    f.Q_Nota->Close();
    f.Q_Nota->Open();
    f.DBGrid1->SelectedRows.SelectAll();
    erp.Ui().ClearLog();
    g_impressos.clear();
    f.B_ImprimirClick(nullptr);
    EXPECT_TRUE(g_impressos.empty());
    EXPECT_EQ(Mensagens(), std::vector<std::string>{"Não foi possível executar a impressão de boletos do banco"});
    ASSERT_NE(erp.Ui().Last(), nullptr);
    EXPECT_EQ(erp.Ui().Last()->caption, "Erro na impressão");
}

// A meat plant names its notes through key list 0 and takes only
// eleven-digit first numbers.
TEST_F(Boletos, MeatPlantsChooseByKeyListZero) {
    U_Impressao::RegistraExportacao("ex_imprime_boletos_nota_saida_teste", &ex_imprime_boletos_nota_saida_teste);
    Exec("UPDATE KORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'FRIG'");
    Exec("UPDATE KORVA_FIN.PARAMETROS SET IMPRIME_BOLETO_LASER = 0");
    Banco(341, 0, 0);
    Exec("UPDATE KORVA_FIN.BANCO SET PROCEDURE_IMPRIME_BOLETO = 'ex_imprime_boletos_nota_saida_teste'");
    Exec("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET CODIGO_BANCO = 341 WHERE ID_ESPECIE_COBRANCA = 1");
    Nota(601, {{1, 341}});
    Nota(602, {{2, 341}});
    TF_Nota_Faturada_Detalhe_Impressao& f = Tela();
    f.boleto_1->SetValue(123456789012.0L);
    f.boleto_2->SetValue(123456789012.0L);
    erp.Ui().ClearLog();
    EXPECT_THROW(f.B_ImprimirClick(nullptr), rtl::EAbort);
    EXPECT_EQ(Mensagens(), std::vector<std::string>{"Número de Boleto inválido!"});

    f.boleto_1->SetValue(12345678901.0L);
    f.boleto_2->SetValue(12345678901.0L);
    g_impressos.clear();
    f.B_ImprimirClick(nullptr);
    EXPECT_EQ(g_impressos, (std::vector<std::string>{"T1", "T2"}));
    EXPECT_EQ(g_primeiro, "12345678901");
    EXPECT_EQ(f.clausula_in, "");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0").AsInteger(), 2);
}

// The text printer's bank is the one of the order's collection kind, not
// the one the title names.
TEST_F(Boletos, TextPrinterTakesTheCollectionKindsBank) {
    U_Impressao::RegistraExportacao("ex_imprime_boletos_nota_saida_teste", &ex_imprime_boletos_nota_saida_teste);
    Exec("UPDATE KORVA_FIN.PARAMETROS SET IMPRIME_BOLETO_LASER = 0");
    Banco(341, 0, 0);
    Exec("UPDATE KORVA_FIN.BANCO SET PROCEDURE_IMPRIME_BOLETO = 'ex_imprime_boletos_nota_saida_teste'");
    Exec("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET CODIGO_BANCO = 237 WHERE ID_ESPECIE_COBRANCA = 1");
    Nota(601, {{1, 341}});
    TF_Nota_Faturada_Detalhe_Impressao& f = Tela();
    const struct {
        double banco;
        std::vector<std::string> impressos;
    } casos[] = {{237, {"T1"}}, {341, {}}, {0, {"T1"}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.banco);
        f.DBGrid1->SelectedRows.SelectAll();
        f.CurrencyEdit1->SetValue(c.banco);
        f.boleto_1->SetValue(77);
        f.boleto_2->SetValue(77);
        g_impressos.clear();
        f.B_ImprimirClick(nullptr);
        EXPECT_EQ(g_impressos, c.impressos);
    }
}

// A note whose NF-e is cancelled takes its title with it: the dialog no
// longer lists the note, and dialogs opened before the cancellation, with
// both notes ticked, neither print the title's slip nor give it a bank
// number.
TEST_F(Boletos, ATitleCancelledWithItsNoteGetsNoSlip) {
    U_Impressao::RegistraExportacao("ex_imprime_boletos_nota_saida_teste", &ex_imprime_boletos_nota_saida_teste);
    erp.Ui().OnModal("TF_MensagemNossoNumero", [&](vcl::TCustomForm& m) { m.Close(); });
    Banco(237, 50, 1000, "UTILIZA_COBREBEMX = 1");
    Exec("UPDATE KORVA_FIN.BANCO SET PROCEDURE_IMPRIME_BOLETO = 'ex_imprime_boletos_nota_saida_teste'");
    Nota(601, {{1, 237}});
    Nota(602, {{2, 237}});
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO) VALUES (9602, 1, 'I')");
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 9602 WHERE SEQUENCIAL_NOTA_SAIDA = 602");
    TF_Nota_Faturada_Detalhe_Impressao& laser = Tela();
    TF_Nota_Faturada_Detalhe_Impressao* texto = nullptr;
    Mostra(texto);
    rtl::TFreeOnExit<TF_Nota_Faturada_Detalhe_Impressao> livre(texto);
    ASSERT_EQ(texto->DBGrid1->SelectedRows.Count(), 2);
    Exec("BEGIN KORVA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(9602, 0, 'CLIENTE DESISTIU DA COMPRA'); END;");
    ASSERT_EQ(Scalar("SELECT SITUACAO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2").AsString(), "C");

    texto->CurrencyEdit1->SetValue(0);
    texto->boleto_1->SetValue(77);
    texto->boleto_2->SetValue(77);
    g_impressos.clear();
    texto->B_ImprimirClick(nullptr);
    EXPECT_EQ(g_impressos, std::vector<std::string>{"T1"});
    // The list read again after the print.
    EXPECT_EQ(texto->Q_Nota->RecordCount(), 1);
    EXPECT_EQ(texto->Q_Nota->FieldByName("NOTA_SAIDA").AsInteger(), 601);

    laser.CurrencyEdit1->SetValue(237);
    ASSERT_TRUE(Laser());
    EXPECT_EQ(NossoNumero(1), "51");
    EXPECT_EQ(NossoNumero(2), "");
    EXPECT_EQ(paginas_.size(), 1u);
}

// The laser print's refusals stop it before any title gets a number.
TEST_F(Boletos, LaserRefusals) {
    Banco(341, 0, 0);
    Banco(1, 0, 0);
    Exec("UPDATE KORVA_FIN.BANCO SET SEQUENCIAL_CONTA_CORRENTE = NULL WHERE CODIGO_BANCO = 1");
    Nota(601, {{1, 341}});
    Nota(602, {{2, 1}});
    const struct {
        double banco;
        bool selecionadas;
        const char* mensagem;
    } casos[] = {
        {0, true, "Não é possível imprimir os boletos para o banco 000!!!"},
        {341, false, "Selecione alguma Nota para poder imprimir o boleto!!!"},
        {237, true, "Não há boletos a serem impressos para este banco!"},
        {1, true, "Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        TF_Nota_Faturada_Detalhe_Impressao& f = Tela();
        if (!c.selecionadas) f.DBGrid1->SelectedRows.Clear();
        f.CurrencyEdit1->SetValue(c.banco);
        erp.Ui().ClearLog();
        EXPECT_FALSE(Laser());
        EXPECT_EQ(Mensagens(), std::vector<std::string>{c.mensagem});
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO_BANCO IS NOT NULL").AsInteger(), 0);
}

// "&Boleto" of the invoiced-notes screen opens this dialog on the screen's
// list, for the note's company, with the base date only for orders priced
// in an index.
TEST_F(Boletos, ReachedFromTheInvoicedNotesScreen) {
    Banco(341, 0, 0);
    Nota(601, {{1, 341}});
    Exec("INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, CODIGO_INDICE) VALUES (1, 1, 2)");
    Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME) VALUES (1, 'FATURISTA', 'KORVA')");
    TF_Nota_Faturada* tela = vcl::CreateForm<TF_Nota_Faturada>(nullptr, F_Nota_Faturada);
    rtl::TFreeOnExit<TF_Nota_Faturada> libera(tela);
    tela->Ativa_Query(900);
    for (bool indexado : {false, true}) {
        SCOPED_TRACE(indexado);
        Exec(std::string("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_TABELA_PRECO = ") + (indexado ? "1" : "NULL"));
        int mostrado = 0;
        erp.Ui().OnModal<TF_Nota_Faturada_Detalhe_Impressao>(
            "TF_Nota_Faturada_Detalhe_Impressao", [&](TF_Nota_Faturada_Detalhe_Impressao& d) {
                ++mostrado;
                EXPECT_EQ(d.Empresa, 1);
                EXPECT_EQ(d.Q_Nota->RecordCount(), 1);
                EXPECT_EQ(d.Q_Nota->FieldByName("NOTA_SAIDA").AsInteger(), 601);
                EXPECT_EQ(d.DedureDateTimeEdit1->Enabled(), indexado);
                // The grid and "Selecionar Todos" whole inside the window,
                // the caption beside its box within the control.
                EXPECT_LE(d.DBGrid1->Left + d.DBGrid1->Width, d.ClientArea().Right);
                EXPECT_LE(d.CheckBox1->Left + d.CheckBox1->Width, d.ClientArea().Right);
                EXPECT_LE(vcl::ScreenTextWidth(d.CheckBox1, d.CheckBox1->Caption()) + 20, d.CheckBox1->Width);
                EXPECT_LE(d.boleto_2->Left + d.boleto_2->Width, d.CheckBox1->Left);
                // Every title, the issue date and a customer's masked CNPJ
                // whole, every column inside the grid.
                int soma = 0;
                for (int i = 0; i < d.DBGrid1->Columns.Count(); ++i) {
                    vcl::TColumn* c = d.DBGrid1->Columns[i];
                    soma += c->Width;
                    const std::vector<std::string> textos =
                        c->FieldName == "CGC"            ? std::vector<std::string>{"12.345.678/0001-90"}
                        : c->FieldName == "DATA_EMISSAO" ? std::vector<std::string>{"28/09/2026"}
                                                         : std::vector<std::string>{};
                    EXPECT_GE(c->Width, vcl::GridBestFitWidth(d.DBGrid1, c->Title.Caption(), textos)) << c->FieldName;
                }
                EXPECT_LE(soma + 16, d.DBGrid1->Width);
                d.Close();
            });
        ASSERT_NE(U_nota_faturada::ImprimeBoletos, nullptr);
        tela->b_imprime_boletoClick(nullptr);
        EXPECT_EQ(mostrado, 1);
    }
    // A meat-trader list: the notes by the note's customer, with the category.
    bool categoria = false;
    erp.Ui().OnModal<TF_Nota_Faturada_Detalhe_Impressao>(
        "TF_Nota_Faturada_Detalhe_Impressao", [&](TF_Nota_Faturada_Detalhe_Impressao& d) {
            categoria = d.Q_Nota->FindField("SEQUENCIAL_CATEGORIA_PEDIDO") != nullptr && d.Q_Nota->RecordCount() == 1;
            d.Close();
        });
    U_nota_faturada::ImprimeBoletos(*tela, 1, true, 900, testsupport::FixedNow());
    EXPECT_TRUE(categoria);
}

}  // namespace nota_faturada_boletos_test
