// The title slip query: value options, account choice, abatement
// instructions by variant, protest date and the selection blocks; the
// duplicata query and the e-mail addresses of an entity.
#include "Apoio.h"
#include "finance/slips/generation/U_MensagemNossoNumero.h"
#include "finance/slips/gbCob.h"
#include "platform/report/TextFit.h"
#include "report/Roles.h"
#include "rtl/DateTime.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

namespace slipgen_test {
namespace {

using Consultas = Geracao;

TEST_F(Consultas, OpcoesDeValorEVencimento) {
    Banco(341);
    Titulo(9001, 341, "DATA_VENCIMENTO = TO_DATE('20/02/2026','DD/MM/YYYY')");
    for (const char* r : {"1, 9001, TO_DATE('25/02/2026','DD/MM/YYYY'), 300, 300", "2, 9001, TO_DATE('05/03/2026','DD/MM/YYYY'), 100, 100"})
        Exec(std::string("INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (ID_RECEBIMENTO_TITULO, SEQUENCIAL_TITULO_RECEBER, DATA, "
                         "VALOR_BRUTO, VALOR_LIQUIDO) VALUES (") + r + ")");
    const double base = rtl::EncodeDate(2026, 3, 1);
    struct Caso {
        int opcao;
        double valor;
        double vencimento;
    } casos[] = {
        {0, 1000, rtl::EncodeDate(2026, 2, 20)},
        // open on the server's day (the fixed clock, 2026-03-02): 1000 - 300
        {1, 700, rtl::EncodeDate(2026, 2, 20)},
        // open 700 at the base date; the payment of 25/02, past the due
        // date, took the fine, so only interest on what it left open runs
        // from it: 4 days of 1.5 % of 700 (the daily interest a percent,
        // METODO_C)
        {2, 700 + 4 * 10.5, base},
    };
    for (const Caso& c : casos) {
        db::TQuery& q = Abre({9001}, false, c.opcao, base);
        ASSERT_FALSE(q.IsEmpty()) << c.opcao;
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR").AsFloat(), c.valor) << c.opcao;
        EXPECT_DOUBLE_EQ(q.FieldByName("DATA_VENCIMENTO").AsDateTime(), c.vencimento) << c.opcao;
        EXPECT_EQ(q.FieldByName("DATA_VENCIMENTO_HSBC").AsString(), "200226") << c.opcao;
    }
}

TEST_F(Consultas, ContaDoTituloOuContaPadraoDoBanco) {
    Banco(341);
    Exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, NUMERO_CONTA, DIGITO, "
         "NOME, CODIGO_CEDENTE, DIGITO_CEDENTE, CIP) VALUES (3411, 3410, '55555', '9', 'CONTA PROPRIA', '000777', '3', '123')");
    Titulo(9001, 341);
    Titulo(9002, 341, "SEQUENCIAL_CONTA_CORRENTE = 3411");
    db::TQuery& q = Abre({9001, 9002});
    EXPECT_EQ(q.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").AsInteger(), 3410);
    EXPECT_EQ(q.FieldByName("CONTA_CORRENTE_DEFAULT").AsString(), "67890");
    EXPECT_EQ(q.FieldByName("NOME_CEDENTE").AsString(), "CONTA 341");
    EXPECT_EQ(q.FieldByName("CIP").AsString(), "000");
    EXPECT_EQ(q.FieldByName("CODIGO_CEDENTE_FORMATADO").AsString(), "123456-7");
    q.Next();
    EXPECT_EQ(q.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").AsInteger(), 3411);
    EXPECT_EQ(q.FieldByName("CONTA_CORRENTE_DEFAULT").AsString(), "55555");
    EXPECT_EQ(q.FieldByName("NOME_CEDENTE").AsString(), "CONTA PROPRIA");
    EXPECT_EQ(q.FieldByName("CIP").AsString(), "123");
    EXPECT_EQ(q.FieldByName("CODIGO_CEDENTE").AsString(), "000777");
    EXPECT_EQ(q.FieldByName("CODIGO_CEDENTE_FORMATADO").AsString(), "777-3");
}

TEST_F(Consultas, AbatimentoDeInstrucaoNaoEnviadaSoNaSegundaVariante) {
    Banco(341);
    Titulo(9001, 341);
    Nota(9100, 4512, 9001);
    for (const char* i : {"1, 'ABATIMENTO', 'A', 'N', 'A'", "2, 'CANCELA ABATIMENTO', 'A', 'N', 'S'"})
        Exec(std::string("INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, "
                         "TIPO_COMPLEMENTO, TIPO_MODIFICACAO) VALUES (") + i + ")");
    Exec("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO) "
         "VALUES (9001, 1, ' 25.50')");
    Exec("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO) "
         "VALUES (9001, 2, '5')");
    EXPECT_DOUBLE_EQ(Abre({9001}).FieldByName("DESCONTO_ABATIMENTO").AsFloat(), 20.5);
    Exec("INSERT INTO KORVA_FIN.INSTRUCAO_BANCO VALUES (341, 1, 1)");
    EXPECT_DOUBLE_EQ(Abre({9001}).FieldByName("DESCONTO_ABATIMENTO").AsFloat(), -5);
    EXPECT_DOUBLE_EQ(Abre({9100}, true, 0, 0, true).FieldByName("DESCONTO_ABATIMENTO").AsFloat(), 20.5);
}

// A rebate complement reads as typed ("10,5"), as stored with a point
// (" 25.50") and as a return's preset writes it, thousands separated
// ("1.234,56").
TEST_F(Consultas, AbatimentoLeOComplementoComSeparadorDeMilhar) {
    Banco(341);
    Titulo(9001, 341);
    Exec("INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, "
         "TIPO_COMPLEMENTO, TIPO_MODIFICACAO) VALUES (1, 'ABATIMENTO', 'A', 'N', 'A')");
    for (const char* complemento : {"1.234,56", " 25.50", "10,5"})
        Exec(std::string("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, "
                         "COMPLEMENTO) VALUES (9001, 1, '") + complemento + "')");
    EXPECT_DOUBLE_EQ(Abre({9001}).FieldByName("DESCONTO_ABATIMENTO").AsFloat(), 1270.56);
}

// The payer's address by the customer's billing columns: the second variant
// picks street and district by the billing street alone, the postal code
// in both variants by the billing street and number.
TEST_F(Consultas, EnderecoDeCobrancaNasDuasVariantes) {
    struct Endereco {
        const char *endereco, *bairro, *cep;
    };
    struct Caso {
        const char* nome;
        const char* cobranca;
        Endereco laser, avulso;
    };
    const Endereco comum{"RUA DAS PALMEIRAS 120", "CENTRO", "13010000"};
    auto cobranca = [](const char* rua, const char* numero, const char* bairro, const char* cep) {
        return std::string("ENDERECO_COBRANCA = ") + rua + ", NUMERO_COBRANCA = " + numero + ", BAIRRO_COBRANCA = " +
               bairro + ", CEP_COBRANCA = " + cep;
    };
    const std::string sem = cobranca("NULL", "NULL", "NULL", "NULL"), branco = cobranca("' '", "NULL", "NULL", "NULL"),
                      numero = cobranca("NULL", "'50'", "'JARDIM'", "'80000-000'"),
                      completa = cobranca("'AV BRASIL'", "'50'", "'JARDIM'", "'80000-000'");
    const Caso casos[] = {
        {"sem cobranca", sem.c_str(), comum, comum},
        {"rua em branco", branco.c_str(), comum, {"  ", "", "13010000"}},
        {"so numero", numero.c_str(), {" 50", "JARDIM", "80000000"}, {comum.endereco, comum.bairro, "80000000"}},
        {"cobranca completa", completa.c_str(), {"AV BRASIL 50", "JARDIM", "80000000"}, {"AV BRASIL 50", "JARDIM", "80000000"}},
    };
    Banco(341);
    Titulo(9001, 341);
    Nota(9100, 4512, 9001);
    for (const Caso& c : casos) {
        Exec(std::string("UPDATE KORVA_FIN.CLIENTE SET ") + c.cobranca);
        for (bool avulso : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (avulso ? " / avulso" : " / laser"));
            const Endereco& e = avulso ? c.avulso : c.laser;
            db::TQuery& q = avulso ? Abre({9100}, true, 0, 0, true) : Abre({9001});
            ASSERT_FALSE(q.IsEmpty());
            EXPECT_EQ(q.FieldByName("ENDERECO").AsString(), e.endereco);
            EXPECT_EQ(q.FieldByName("BAIRRO").AsString(), e.bairro);
            EXPECT_EQ(q.FieldByName("CEP").AsString(), e.cep);
        }
    }
}

TEST_F(Consultas, DataDeProtestoJulianoEParcela) {
    Banco(341);
    Titulo(9001, 341);
    Titulo(9002, 341, "ID_ESPECIE_COBRANCA = 2");
    Titulo(9003, 341, "DATA_VENCIMENTO = TO_DATE('20/03/2026','DD/MM/YYYY')");
    Nota(9100, 4512, 9001);
    Exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
         "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (9003, 9003, 9100)");
    db::TQuery& q = Abre({9001, 9002, 9003});
    EXPECT_EQ(q.FieldByName("DATA_PROTESTO").AsString(), "15/03/2026");
    EXPECT_EQ(q.FieldByName("VENCIMENTO_JULIANO").AsString(), "0696");
    EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_DESCONTO").AsFloat(), 10);
    EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_MULTA").AsFloat(), 20);
    EXPECT_EQ(q.FieldByName("PARCELA").AsString(), "001");
    EXPECT_EQ(q.FieldByName("NOTA_SAIDA").AsInteger(), 4512);
    q.Next();
    EXPECT_TRUE(q.FieldByName("DATA_PROTESTO").IsNull());
    EXPECT_EQ(q.FieldByName("COBRANCA_REGISTRADA").AsInteger(), 0);
    q.Next();
    EXPECT_EQ(q.FieldByName("PARCELA").AsString(), "002");
}

TEST_F(Consultas, SelecaoPorNotaOuPorTituloSoDeTitulosAbertosDeBoleto) {
    Banco(341);
    Titulo(9001, 341);
    Titulo(9002, 341, "DATA_BAIXA = TO_DATE('01/03/2026','DD/MM/YYYY')");
    Titulo(9003, 341, "ID_ESPECIE_COBRANCA = 3");
    Titulo(9004, 341);
    Nota(9100, 4512, 9001);
    Nota(9110, 4513, 9004);
    EXPECT_EQ(Abre({9001, 9002, 9003}).RecordCount(), 1);
    db::TQuery& q = Abre({9110}, true);
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsInteger(), 9004);
    EXPECT_TRUE(Abre({}, true).IsEmpty());
}

// A title cancelled with its invoice's NF-e is not open: neither its key
// nor its invoice selects it, in either variant.
TEST_F(Consultas, TituloCanceladoComANotaNaoEntra) {
    Banco(341);
    Titulo(9001, 341);
    Nota(9100, 4512, 9001);
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO) VALUES (9100, 1, 'I')");
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 9100 WHERE SEQUENCIAL_NOTA_SAIDA = 9100");
    auto quantos = [&] {
        return std::vector<int>{Abre({9001}).RecordCount(), Abre({9100}, true).RecordCount(),
                                Abre({9001}, false, 0, 0, true).RecordCount()};
    };
    EXPECT_EQ(quantos(), (std::vector<int>{1, 1, 1}));
    Exec("BEGIN KORVA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(9100, 0, 'CLIENTE DESISTIU DA COMPRA'); END;");
    EXPECT_EQ(quantos(), (std::vector<int>{0, 0, 0}));
}

TEST_F(Consultas, DuplicataDeTituloLigadoPeloPedidoMostraTotalDaNota) {
    Banco(341);
    Titulo(9001, 341);
    Titulo(9002, 341, "VALOR = 400");
    Nota(9100, 4512, 9001, 1800);
    // 9002 was made for the order before billing: its relation row names no invoice
    Exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
         "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (9002, 9002, 9101)");
    TF_eDocImpressaoBoleto& f = Form();
    f.Q_Duplicata->Open();
    EXPECT_TRUE(f.Q_Duplicata->IsEmpty());
    f.Q_Duplicata->Close();
    Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (8, 9100)");
    f.Q_Duplicata->Open();
    ASSERT_EQ(f.Q_Duplicata->RecordCount(), 2);
    for (f.Q_Duplicata->First(); !f.Q_Duplicata->Eof(); f.Q_Duplicata->Next()) {
        const bool peloPedido = f.Q_Duplicata->FieldByName("SEQUENCIAL_TITULO_RECEBER").AsInteger() == 9002;
        EXPECT_DOUBLE_EQ(f.Q_Duplicata->FieldByName("VALOR_DUPLICATA").AsFloat(), peloPedido ? 1800 : 1000);
        EXPECT_DOUBLE_EQ(f.Q_Duplicata->FieldByName("VALOR_FATURA").AsFloat(), 1800);
    }
    f.Q_Duplicata->First();
    EXPECT_EQ(f.Q_Duplicata->FieldByName("CNPJ").AsString(), "11.222.333/0001-81");
    EXPECT_EQ(f.Q_Duplicata->FieldByName("VALOR_EXTENSO").AsString(), "**mil reais**");
    EXPECT_EQ(f.Q_Duplicata->FieldByName("CNPJ_INSC_EMPRESA").AsString(),
              "Insc. CNPJ: 60.701.190/0001-04             Insc. Est.: 244.123.456.789");
    EXPECT_NE(f.Q_Duplicata->FieldByName("MENSAGEM").AsString().find(
                  "que pagarei à FRIGORIFICO BOI GORDO LTDA., ou à sua ordem"),
              std::string::npos);
    // the report lays both copies out on one page per title
    EXPECT_EQ(f.ppRpDuplicata->PageCount(), 2);
}

// O nome e o endereço do sacado, o que a duplicata tem de essencial, saem inteiros.
TEST_F(Consultas, DuplicataImprimeNomeEEnderecoLongosDoSacadoInteiros) {
    Banco(341);
    Titulo(9001, 341);
    Nota(9100, 4512, 9001, 1000);
    Exec("UPDATE KORVA_FIN.CLIENTE SET RAZAO_SOCIAL = 'FRIGORIFICO E DISTRIBUIDORA DE CARNES BOI GORDO LTDA', "
         "ENDERECO = 'AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIRA', NUMERO = '15000'");
    Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (8, 9100)");
    TF_eDocImpressaoBoleto& f = Form();
    f.Q_Duplicata->Open();
    ASSERT_EQ(f.ppRpDuplicata->PageCount(), 1);
    const rpt::TPage& pagina = f.ppRpDuplicata->Pages()[0];
    std::vector<std::string> textos;
    for (const rpt::TPageItem& i : pagina.Items) textos.push_back(i.Text);
    EXPECT_NE(std::find(textos.begin(), textos.end(), "FRIGORIFICO E DISTRIBUIDORA DE CARNES BOI GORDO LTDA"),
              textos.end());
    EXPECT_EQ(textfit::CutTexts(pagina), std::vector<std::string>{});
}

TEST_F(Consultas, EmailsFinanceirosDaEntidade) {
    EXPECT_EQ(Form().EmailsEntidade(101), "");
    Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (1, 101, 'a@boacarne.com.br', 'FI')");
    Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (2, 101, 'vendas@boacarne.com.br', 'CO')");
    Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (3, 101, 'b@boacarne.com.br', 'FI')");
    Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (4, 101, 'c@boacarne.com.br', 'FI')");
    EXPECT_EQ(Form().EmailsEntidade(101), "a@boacarne.com.br;b@boacarne.com.br;c@boacarne.com.br");
}

}  // namespace
}  // namespace slipgen_test

namespace slipgen_test {
namespace {

// The demo database: the titles of its invoices come out of the slip query
// with their bank's account, and each one's slip is drawn into a PDF.
class Demo : public testsupport::ErpTest {
protected:
    void SetUp() override {
        pasta = fs::temp_directory_path() / ("fat-slipgen-demo-" + std::to_string(::getpid()));
        fs::create_directories(pasta);
        tmpdir.Aponta(pasta.string());
        erp.LoadDemo();
        Exec("BEGIN KORVA.SET_NLS_PARAMETERS; END;");
    }
    void TearDown() override {
        if (form) form->Free();
        tmpdir.Restaura();
        fs::remove_all(pasta);
        ErpTest::TearDown();
    }
    // The slip query over the titles of `notas` (key 9), with the company's
    // parameters open.
    db::TQuery& AbreTitulos(std::initializer_list<int> notas, double empresa) {
        vcl::CreateForm<TF_eDocImpressaoBoleto>(nullptr, form);
        for (int nota : notas) Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (9, " + std::to_string(nota) + ")");
        db::TQuery& q = *form->Q_Impressao_Boleto_Laser;
        q.SQL().SetText(form->sql_boleto_laser);
        form->SelecionaCriterio(true, " ORDER BY t.nota_saida, t.sequencial_titulo_receber ");
        q.ParamByName("DATA_BASE").SetAsDateTime(testsupport::FixedNow());
        q.ParamByName("OPCAO_VALOR").SetAsInteger(0);
        q.Open();
        for (auto* p : {form->Q_ParametrosFinanceiro, form->Q_Parametros, form->Q_DadosCedente}) {
            p->Params()[0].SetAsFloat(empresa);
            p->Open();
        }
        return q;
    }
    // The slip of the query's current title, filled.
    void PreencheBoletoDaLinha(db::TQuery& q) {
        form->Seq_Titulo = q.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat();
        form->Codigo_Banco = q.FieldByName("CODIGO_BANCO").AsFloat();
        form->Q_AgenciaBoleto->Close();
        form->Q_AgenciaBoleto->ParamByName("SEQUENCIAL_CONTA_CORRENTE").SetAsVariant(
            q.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").AsVariant());
        form->Q_AgenciaBoleto->ParamByName("SEQ_CONTA_CORRESPONDENTE").SetAsVariant(rtl::Variant::Null());
        form->Q_AgenciaBoleto->Open();
        form->NumeroBoletoTitulo = form->GeraNossoNumero();
        form->PreencheBoleto(0);
    }
    fs::path pasta;
    testsupport::TmpdirDoTeste tmpdir;
    TF_eDocImpressaoBoleto* form = nullptr;
};

TEST_F(Demo, TitulosDasNotasDeDemonstracaoGeramSeusBoletos) {
    db::TQuery& q = AbreTitulos({8001, 8002, 8004}, 1);
    std::vector<std::string> bancos;
    for (q.First(); !q.Eof(); q.Next()) {
        PreencheBoletoDaLinha(q);
        rtl::TStringList mensagem;
        const std::string pdf = form->gbBoleto->GerarPDF("X", "A", mensagem);
        EXPECT_TRUE(fs::exists(pdf)) << q.FieldByName("NUMERO_TITULO").AsString();
        EXPECT_EQ(form->gbBoleto->CodigoBarra()->LinhaDigitavel().size(), 54u);
        bancos.push_back(q.FieldByName("CODIGO_BANCO").AsString() + ":" + form->NumeroBoletoTitulo);
    }
    EXPECT_EQ(bancos, (std::vector<std::string>{"237:52001", "341:12001", "341:12002", "104:140000001"}));
}

// The manager-server company's Bradesco slips: the beneficiary code on the
// face is the account the bar code carries, at the same agency.
TEST_F(Demo, OsBoletosBradescoDaEmpresaDoServidorConcordamConsigo) {
    db::TQuery& q = AbreTitulos({9914001}, 9960001);
    int boletos = 0;
    for (q.First(); !q.Eof(); q.Next(), ++boletos) {
        PreencheBoletoDaLinha(q);
        TgbTitulo& b = *form->gbBoleto;
        EXPECT_EQ(q.FieldByName("CODIGO_BANCO").AsString(), "237");
        const std::string livre = b.CodigoBarra()->Codigo.substr(19);
        EXPECT_EQ(livre.substr(0, 4), "3382");
        EXPECT_EQ(livre.substr(17, 7), b.Cedente.CodigoCedente.substr(b.Cedente.CodigoCedente.size() - 7))
            << b.Cedente.CodigoCedente << " on the face, " << livre << " in the bar code";
    }
    EXPECT_EQ(boletos, 2);
}

TEST_F(Demo, ExecucaoDoFaturamentoGuardaBoletosENotifica) {
    vcl::CreateForm<TF_eDocImpressaoBoleto>(nullptr, form);
    form->Faturamento = 1;
    for (int nota : {8001, 8002, 8004}) Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (9, " + std::to_string(nota) + ")");
    // Bradesco's range is near its end: its slip warns, and the run goes on.
    std::vector<std::string> avisos;
    erp.Ui().OnModal<TF_MensagemNossoNumero>("F_MensagemNossoNumero", [&](TF_MensagemNossoNumero& m) {
        avisos.push_back(m.lblMensagem->Caption().substr(0, m.lblMensagem->Caption().find('\r')));
        erp.Ui().Click(m.B_Sair);
    });
    // The demo's receivables already hold stored slips of their own.
    const int64_t antes = Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO").AsInteger();
    EXPECT_TRUE(form->GerarBoleto("A", "N", 0, testsupport::FixedNow(), "", false, true, true, false));
    EXPECT_EQ(avisos, std::vector<std::string>{"A faixa de nosso-número atual está acabando!!"});
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO").AsInteger(), antes + 4);
    // every customer of the demo invoices has a financial address
    auto n = Rows("SELECT N.DESTINATARIO, N.ASSUNTO, A.NOME_ARQUIVO FROM KORVA.NOTIFICACAO N "
                  "JOIN KORVA.NOTIFICACAO_ANEXO A ON A.ID_NOTIFICACAO = N.ID_NOTIFICACAO ORDER BY N.CHAVE");
    ASSERT_EQ(n.size(), 4u);
    for (const auto& r : n) {
        EXPECT_FALSE(r[0].AsString().empty());
        EXPECT_EQ(r[1].AsString().find('<'), std::string::npos) << r[1].AsString();
    }
    // Bradesco's account is under homologation only for title-screen runs
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_HOMOLOGACAO").AsInteger(), 0);
}

}  // namespace
}  // namespace slipgen_test
