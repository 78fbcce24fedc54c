// The title slip dialog on an account that sends its slips through the
// service: the title numbered before the inclusion, then included, fetched
// and stored, and the detail's slip list reopened.
#include <gtest/gtest.h>

#include <functional>

#include "Apoio.h"
#include "finance/slipdialogs/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "vcl/StdCtrls.h"

namespace slipservice_test {
namespace {

struct Telas : U_Titulo_Receber_Novo_Detalhe_Boleto::TTelasTituloReceber {
    std::vector<std::string> inconsistencias;
    int reaberturas = 0;
    rtl::Variant VencimentoOriginal() override { return rtl::Null; }
    void RegistraRespostas(const std::string&, rtl::TDateTime, const std::string&, int) override {}
    void InsereInconsistencia(const std::string& m, double) override { inconsistencias.push_back(m); }
    void MostrouTelaImpressaoBoleto(bool) override {}
    void ErroHomologacao(bool) override {}
    void ReabreBoletosDetalhe() override { ++reaberturas; }
};

class DialogoServico : public Servico {
protected:
    void SetUp() override {
        Servico::SetUp();
        erp.Script(std::string(R"(
INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (1, 'MARINGA', 'PR');
INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('87098-765', 1);
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, CEP) VALUES (1, 'FRIGORIFICO BOI GORDO LTDA', ')") +
                   kPayee + R"(', 'PR', '87098-765');
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, CGC, TIPO_PESSOA, ENDERECO, NUMERO, BAIRRO, CEP)
  VALUES (101, 'JOAO DO ACOUGUE', 'PR', '284.361.616-61', 'F', 'RUA IPIRANGA', '987', 'CENTRO', '87098-765');
INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (7, 'BOLETO', 'CO');
INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE, NUMERO_BOLETO) VALUES (341, 'ITAU', 60, 500);
INSERT INTO KORVA_FIN.PARAMETROS_COBRANCA (CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA,
  TIPO_COBRANCA_CONTA) VALUES (1, 60, 7, 'P');
UPDATE KORVA_FIN.CONTA_CORRENTE SET TIPO_REMESSA = 'PA', CODIGO_EMPRESA = 1;
)");
    }
    // "Imprime" on the title's dialog, as the clerk gives a justification:
    // the inclusion the service received (`depois` sees the dialog before it
    // is freed).
    json Imprime(int titulo, Telas& telas,
                 const std::function<void(TF_Titulo_Receber_Novo_Detalhe_Boleto&)>& depois = {}) {
        auto* d = vcl::CreateForm<TF_Titulo_Receber_Novo_Detalhe_Boleto>(nullptr, telas);
        rtl::TFinally libera([d] { d->Free(); });
        d->setSequencialTitulo(titulo);
        d->Show();
        d->mmJustificativa->SetText("boleto pelo servico");
        Pedidos();
        const size_t antes = peerService->Requests().size();
        d->B_Imprime->Click();
        for (const auto& r : Ui().Log()) ADD_FAILURE() << "unexpected message: " << r.text;
        Ui().ClearLog();
        if (depois) depois(*d);
        const auto pedidos = Pedidos();
        if (pedidos.empty() || pedidos.front() != "POST /api/v1/boletos/lote") {
            ADD_FAILURE() << "no inclusion";
            return json::array({json::object()});
        }
        return json::parse(peerService->Requests().at(antes).Body);
    }
};

TEST_F(DialogoServico, TituloSemNumeroNumeradoAntesDaInclusao) {
    // A second account, of bank 1, which the service knows as "001".
    erp.Script(R"(
INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (61, 1, '1234');
INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, NUMERO_CONTA, DIGITO, TIPO_REMESSA,
  TIPO_IMPRESSAO_PLUGBOLETO, CODIGO_EMPRESA) VALUES (61, 61, '11223', '5', 'PA', 1, 1);
INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE, NUMERO_BOLETO) VALUES (1, 'BRASIL', 61, 700);
INSERT INTO KORVA_FIN.PARAMETROS_COBRANCA (CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA,
  TIPO_COBRANCA_CONTA) VALUES (1, 61, 7, 'P');
)");
    struct Caso {
        int titulo;
        const char* conta;  // of the title, when not account 60 of bank 341
        const char *nossoNumero, *banco;
    };
    for (const Caso& c : {Caso{1, "", "501", "341"}, Caso{2, ", CODIGO_BANCO = 1, SEQUENCIAL_CONTA_CORRENTE = 61", "701", "001"}}) {
        SCOPED_TRACE(c.banco);
        Titulo(c.titulo, std::string("NUMERO_TITULO_BANCO = '.'") + c.conta);
        EXPECT_EQ(TF_Titulo_Receber_Novo_Detalhe_Boleto::TipoParametrizacao(c.titulo), "PA");
        Telas telas;
        const json lote = Imprime(c.titulo, telas, [&](TF_Titulo_Receber_Novo_Detalhe_Boleto& d) {
            EXPECT_FALSE(d.getNovoBoletoGerado()) << "the service path leaves it";
        });
        EXPECT_EQ(rtl::VarToStr(Scalar("SELECT NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_RECEBER "
                                       "WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(c.titulo))),
                  c.nossoNumero);
        EXPECT_EQ(lote.at(0).value("CedenteContaCodigoBanco", ""), c.banco);
        EXPECT_FALSE(Id(c.titulo).empty());
        EXPECT_EQ(telas.reaberturas, 1);
    }
}

// The account's collection parameters through the service are kept per
// company: a second company's row must not send the title twice.
TEST_F(DialogoServico, ContaComParametrosDeDuasEmpresasEnviaUmBoleto) {
    Exec("INSERT INTO KORVA_FIN.PARAMETROS_COBRANCA (CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, "
         "TIPO_COBRANCA_CONTA) VALUES (2, 60, 7, 'P')");
    Titulo(1);
    Telas telas;
    const size_t antes = peerService->Requests().size();
    Imprime(1, telas);
    int inclusoes = 0;
    for (size_t i = antes; i < peerService->Requests().size(); ++i)
        inclusoes += peerService->Requests()[i].Target == "/api/v1/boletos/lote";
    EXPECT_EQ(inclusoes, 1);
    EXPECT_FALSE(Id(1).empty());
    EXPECT_EQ(Historico(1).size(), 2u);  // the inclusion and the print
}

// The inclusion sends the protest code and days of the title's wallet.
TEST_F(DialogoServico, InclusaoLevaCodigoEPrazoDeProtestoDaCarteira) {
    Exec("INSERT INTO KORVA_FIN.CARTEIRA (CODIGO_CARTEIRA, CARTEIRA_IMPRESSAO, ESPECIE_BOLETO) VALUES ('109', '109', 'DM')");
    Exec("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET CODIGO_CARTEIRA = '109' WHERE ID_ESPECIE_COBRANCA = 7");
    struct Caso {
        int titulo;
        const char *codigo, *dias;  // the wallet's, as SQL
        const char *codigoEnviado, *diasEnviados;
    };
    for (const Caso& c : {Caso{1, "'1'", "5", "1", "5"}, Caso{2, "'3'", "NULL", "3", ""}, Caso{3, "NULL", "30", "", "30"}}) {
        SCOPED_TRACE(c.titulo);
        Exec(std::string("UPDATE KORVA_FIN.CARTEIRA SET CODIGO_PROTESTO = ") + c.codigo + ", DIAS_PROTESTO = " + c.dias);
        Titulo(c.titulo);
        Telas telas;
        const json lote = Imprime(c.titulo, telas);
        EXPECT_EQ(lote.at(0).value("titulocodprotesto", "?"), c.codigoEnviado);
        EXPECT_EQ(lote.at(0).value("TituloPrazoProtesto", "?"), c.diasEnviados);
    }
}

// The payer's complement and e-mail are the customer's, not the payee's,
// and the messages go with every tag of the observation replaced; a title
// without discount keeps its discount sentence, with zero and no date.
TEST_F(DialogoServico, SacadoEMensagensDoTitulo) {
    erp.Script(R"(
INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (2, 'SAO PAULO', 'SP');
INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('01001-000', 2);
UPDATE KORVA_FIS.EMPRESA SET CEP = '01001-000', EMAIL_FINANCEIRO = 'financeiro@boigordo.com.br';
UPDATE KORVA_FIN.CLIENTE SET ID_ENTIDADE = 5101;
INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (1, 5101, 'compras@acougue.com.br', 'FA');
INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (2, 5101, 'pagar@acougue.com.br', 'FI');
INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (3, 5101, 'adm@acougue.com.br', 'FI');
UPDATE KORVA_FIN.ESPECIE_COBRANCA SET MULTA = 2, PERCENTUAL_MORA_DIARIA = 0.033;
UPDATE KORVA_FIN.BANCO SET OBSERVACAO_BOLETO = 'Cliente <codigo cliente>.<valor abatimento>. Multa de <multa>% e juros de <percentual mora diaria>% ao dia. Desconto de <valor desconto> até <data desconto>. Fim.';
)");
    struct Caso {
        int titulo;
        const char* desconto;  // the title's, as SQL
        std::vector<std::string> mensagens;
    };
    const std::string cliente = "Cliente 101.", multa = "Multa de 2,00% e juros de 0,03% ao dia.";
    for (const Caso& c : {Caso{1, "DESCONTO = 2, DATA_DESCONTO = TO_DATE('25/03/2026','DD/MM/YYYY')",
                               {cliente, multa, "Desconto de 24,69 ate 25/03/2026.", "Fim."}},
                          Caso{2, "DESCONTO = NULL", {cliente, multa, "Desconto de 0,00 ate .", "Fim."}}}) {
        SCOPED_TRACE(c.titulo);
        Titulo(c.titulo, c.desconto);
        Telas telas;
        const json slip = Imprime(c.titulo, telas).at(0);
        EXPECT_EQ(slip.value("SacadoEnderecoComplemento", "?"), "87098-765 MARINGA PR");
        EXPECT_EQ(slip.value("SacadoEmail", "?"), "pagar@acougue.com.br");
        std::vector<std::string> mensagens;
        for (int i = 1; i <= 8; ++i)
            if (const std::string k = "TituloMensagem0" + std::to_string(i); slip.contains(k)) mensagens.push_back(slip[k]);
        EXPECT_EQ(mensagens, c.mensagens);
    }
}

// The fine goes to the bank as the title's own MULTA, under the code the
// installation's method gives it (2 a percentage under "METODO_A", else 1 an
// amount), never the collection kind's percentage beside that code.
TEST_F(DialogoServico, MultaDoTituloComOCodigoDoMetodo) {
    Exec("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET MULTA = 2 WHERE ID_ESPECIE_COBRANCA = 7");
    Exec("INSERT INTO KORVA.CONFIG_KORVA (CALCULO_MULTA) VALUES (NULL)");
    struct Caso {
        int titulo;
        const char *metodo, *multa;  // the installation's, the title's (as SQL)
        const char *codigo, *valor;  // sent
        bool data;                   // a fine date sent
    };
    for (const Caso& c : {Caso{1, "METODO_C", "20", "1", "20", true}, Caso{2, "METODO_A", "2.5", "2", "2,5", true},
                          Caso{3, "METODO_C", "NULL", "0", "", false}}) {
        SCOPED_TRACE(c.titulo);
        Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CALCULO_MULTA = '") + c.metodo + "'");
        Titulo(c.titulo, std::string("VALOR = 1000, MULTA = ") + c.multa);
        Telas telas;
        const json slip = Imprime(c.titulo, telas).at(0);
        EXPECT_EQ(slip.value("TituloCodigoMulta", "?"), c.codigo);
        EXPECT_EQ(slip.value("TituloValorMultaTaxa", "?"), c.valor);
        EXPECT_EQ(!slip.value("TituloDataMulta", "").empty(), c.data) << slip.value("TituloDataMulta", "");
    }
}

// The title's daily interest goes to the bank as an amount per day (code
// 1) from its due date. Under "METODO_C" MORA_DIARIA is a percentage per
// day, which no interest code of the service takes: such a title, like one
// without interest, goes with none.
TEST_F(DialogoServico, JurosDoTituloComoValorPorDia) {
    Exec("INSERT INTO KORVA.CONFIG_KORVA (CALCULO_MORA) VALUES (NULL)");
    struct Caso {
        int titulo;
        const char *metodo, *mora;  // the installation's (as SQL), the title's (as SQL)
        const char *codigo, *valor;  // sent
        bool data;                   // the due date sent as the interest's
    };
    for (const Caso& c : {Caso{1, "NULL", "0.41", "1", "0,41", true}, Caso{2, "'METODO_A'", "0.41", "1", "0,41", true},
                          Caso{3, "'METODO_C'", "0.033", "", "", false}, Caso{4, "NULL", "NULL", "", "", false},
                          Caso{5, "NULL", "0", "", "", false}}) {
        SCOPED_TRACE(c.titulo);
        Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CALCULO_MORA = ") + c.metodo);
        Titulo(c.titulo, std::string("VALOR = 1234.56, DATA_VENCIMENTO = TO_DATE('10/02/2027','DD/MM/YYYY'), "
                                     "MORA_DIARIA = ") + c.mora);
        Telas telas;
        const json slip = Imprime(c.titulo, telas).at(0);
        EXPECT_EQ(slip.value("TituloCodigoJuros", "?"), c.codigo);
        EXPECT_EQ(slip.value("TituloValorJuros", "?"), c.valor);
        EXPECT_EQ(slip.value("TituloDataJuros", "?"), c.data ? slip.value("TituloDataVencimento", "?") : "");
        EXPECT_FALSE(slip.value("TituloDataVencimento", "").empty());
    }
}

// The service's slip, stored, but no viewer or spooler can be started:
// interactively the click ends with the error; in the receivable-title mode
// the title gets it as its inconsistency and the dialog closes.
TEST_F(DialogoServico, BoletoQueNaoSeAbreEhErroOuInconsistencia) {
    const std::string erro = "Erro Impressão de Boleto: não foi possível visualizar ou imprimir o boleto";
    foundation_detail::IniciaPrograma() = [](const std::vector<std::string>&) { return false; };
    for (const bool lote : {false, true}) {
        SCOPED_TRACE(lote ? "lote" : "interativo");
        const int titulo = lote ? 2 : 1;
        Titulo(titulo);
        Telas telas;
        auto* d = vcl::CreateForm<TF_Titulo_Receber_Novo_Detalhe_Boleto>(nullptr, telas);
        rtl::TFinally libera([d] { d->Free(); });
        d->setSequencialTitulo(titulo);
        d->ImpressaoBoletoPelaTelaTituloReceber = lote;
        d->Show();
        d->mmJustificativa->SetText("boleto pelo servico");
        Ui().ClearLog();
        bool parou = false;
        try {
            d->B_Imprime->Click();
        } catch (const rtl::EAbort&) {
            parou = true;
        }
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = " +
                         std::to_string(titulo))
                      .AsInteger(),
                  1)
            << "the service's slip is stored";
        EXPECT_EQ(parou, !lote);
        EXPECT_EQ(Ui().Texts(), lote ? std::vector<std::string>{} : std::vector<std::string>{erro});
        if (!lote && Ui().Last()) {
            EXPECT_EQ(Ui().Last()->type, vcl::mtError);
        }
        EXPECT_EQ(telas.inconsistencias, lote ? std::vector<std::string>{erro} : std::vector<std::string>{});
        EXPECT_EQ(d->Visible(), !lote);
    }
}

}  // namespace
}  // namespace slipservice_test
