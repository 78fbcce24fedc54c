// The taxpayer-registry query against a fake document-manager server on the
// loopback, and the two customer checks of a loading list that use it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "FakeHttpServer.h"
#include "cep/Cep.h"
#include "expedition/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "expedition/U_FaturamentoConsultaClienteSefaz.h"
#include "expedition/U_SEFAZ.h"
#include "integrations/postalcode/U_CEP.h"
#include "rtl/Base64.h"
#include "rtl/Exception.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

namespace {

std::string Cadastro(const std::string& cnpj, const std::string& ie, const std::string& cSit, const std::string& nome,
                     const std::string& mun = "S&atilde;o Paulo", const std::string& cMun = "3550308") {
    return "<infCad><IE>" + ie + "</IE><CNPJ>" + cnpj + "</CNPJ><UF>SP</UF><cSit>" + cSit + "</cSit><xNome>" + nome +
           "</xNome><xFant>FANT</xFant><xRegApur>NORMAL</xRegApur><CNAE>1011201</CNAE><ender><xLgr>RUA DAS "
           "PALMEIRAS</xLgr><nro>100</nro><xCpl>SALA 2</xCpl><xBairro>CENTRO</xBairro><cMun>" + cMun +
           "</cMun><xMun>" + mun + "</xMun><CEP>01310100</CEP></ender></infCad>";
}

std::string Resposta(const std::string& cStat, const std::string& cadastros) {
    return "<retConsCad versao=\"2.00\"><infCons><verAplic>SP</verAplic><cStat>" + cStat +
           "</cStat><xMotivo>Consulta cadastro com uma ocorrencia</xMotivo><UF>SP</UF>" + cadastros +
           "</infCons></retConsCad>";
}

class Registro : public testsupport::ErpTest {
protected:
    void SetUp() override {
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (1, 'FRIGORIFICO UM', "
             "'11222333000181', 'SP')");
        Exec("INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (1, 'SAO PAULO', "
             "'SP', 3550308)");
        server = std::make_unique<fake::FakeHttpServer>([this](const fake::Request& r) {
            for (const auto& [cnpj, corpo] : respostas)
                if (r.target.find("CNPJConsCad=" + cnpj) != std::string::npos)
                    return fake::Response{estados.count(cnpj) ? estados[cnpj] : 200, "text/xml", corpo};
            return fake::Response{200, "text/xml", "EXCEPTION|EspdManNFeException|Documento desconhecido;"};
        });
        Parametros("127.0.0.1", server->Port());
        // the postal-code service knows the registry's code of the customers
        cep = std::make_unique<cep::Cep>(
            peer::Settings(nlohmann::json{{"hash", "h"},
                                          {"ceps", {{{"cep", "01310100"}, {"cod_munic", "3550308"},
                                                     {"endereco", "AVENIDA PAULISTA"}, {"uf", "SP"},
                                                     {"nome_munic", "SAO PAULO"}, {"bairro", "BELA VISTA"}}}}}),
            ":memory:");
        cep->Start();
        ::setenv("FAT_CEP_ENDERECO", cep->Url("ws").c_str(), 1);
        ::setenv("FAT_CEP_HASH", "h", 1);
        vcl::CreateForm<TF_SEFAZ>(nullptr, F_SEFAZ);
    }
    void TearDown() override {
        delete F_SEFAZ;
        F_SEFAZ = nullptr;
        cep->Stop();
        ::unsetenv("FAT_CEP_ENDERECO");
        ::unsetenv("FAT_CEP_HASH");
        ErpTest::TearDown();
    }
    void Parametros(const std::string& host, int porta) {
        Exec("DELETE KORVA_NFE.PARAMETROS");
        Exec("INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, "
             "EDOC_USUARIO, EDOC_SENHA) VALUES (1, 'M', :HOST, :PORTA, 'GRUPO 1', 'api', 's3nh@&x')",
             {{"HOST", rtl::Variant(host)}, {"PORTA", rtl::Variant(std::to_string(porta))}});
    }
    size_t Pedidos() const { return server->Requests().size(); }
    std::map<std::string, std::string> respostas;
    std::map<std::string, int> estados;  // the HTTP status of an answer, 200 unless told
    std::unique_ptr<fake::FakeHttpServer> server;
    std::unique_ptr<cep::Cep> cep;
};

TEST_F(Registro, EnabledRegistrationIsParsedCachedAndAskedOncePerDay) {
    respostas["33444555000100"] = Resposta("111", Cadastro("33444555000100", "110042490114", "1",
                                                            "A&amp;B CARNES &#xC9;LITE", "-"));
    EXPECT_EQ(F_SEFAZ->ConsultaCNPJ(1, "33444555000100", "SP"), 0);
    const TXMLCadastro& c = F_SEFAZ->XMLCadastro;
    EXPECT_EQ(c.SituacaoRetorno, "111");
    EXPECT_EQ(c.Nome, "A&B CARNES ÉLITE");
    EXPECT_EQ(c.Endereco, "RUA DAS PALMEIRAS, SALA 2");
    EXPECT_EQ(c.Cidade, "SAO PAULO");  // "-" replaced by the town of the code
    EXPECT_EQ(c.CEP, "01310-100");
    EXPECT_EQ(c.IE, "110042490114");
    EXPECT_EQ(F_SEFAZ->R_endereco1->Caption(), "RUA DAS PALMEIRAS, SALA 2 100 CENTRO SAO PAULO-SP");
    EXPECT_EQ(F_SEFAZ->L_progresso->Caption(), "Retorno: 111 - Consulta cadastro com uma ocorrencia");

    ASSERT_EQ(Pedidos(), 1u);
    fake::Request r = server->Requests()[0];
    EXPECT_EQ(r.target,
              "/ManagerAPIWeb/nfe/conscad?grupo=GRUPO%201&cnpj=11222333000181&CNPJConsCad=33444555000100&UF=SP");
    const std::string credenciais = "api:s3nh@&x";
    EXPECT_EQ(r.Header("Authorization"),
              "Basic " + rtl::EncodeBase64({reinterpret_cast<const uint8_t*>(credenciais.data()), credenciais.size()}));
    EXPECT_EQ(r.Header("encode"), "true");
    EXPECT_EQ(r.Header("cnpj"), "11222333000181");
    EXPECT_EQ(r.Header("grupo"), "GRUPO 1");

    // Within the day the cached answer serves; the manager is not asked again.
    EXPECT_EQ(F_SEFAZ->ConsultaCNPJ(1, "33444555000100", "SP"), 0);
    EXPECT_EQ(Pedidos(), 1u);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CACHE_CADASTRO WHERE CNPJ = '33444555000100' AND DATA IS NOT NULL")
                  .AsInteger(), 1);
    // A day-old answer is asked again.
    Exec("UPDATE KORVA.CACHE_CADASTRO SET DATA = SYSDATE - 1.5");
    EXPECT_EQ(F_SEFAZ->ConsultaCNPJ(1, "33444555000100", "SP"), 0);
    EXPECT_EQ(Pedidos(), 2u);

    // A name that holds the marker's letters in another case is a registration like any other.
    respostas["66777888000122"] = Resposta("111", Cadastro("66777888000122", "1", "1", "Exceptional Carnes Ltda"));
    EXPECT_EQ(F_SEFAZ->ConsultaCNPJ(1, "66777888000122", "SP"), 0);
    EXPECT_EQ(F_SEFAZ->XMLCadastro.Nome, "Exceptional Carnes Ltda");
}

TEST_F(Registro, AnswersThatGiveNoRegistrationReturnMinusOneWithTheirReason) {
    // The manager's exception marker, bars and semicolons leave the reason.
    EXPECT_EQ(F_SEFAZ->ConsultaCNPJ(1, "99888777000166", "SP"), -1);
    EXPECT_EQ(F_SEFAZ->XMLCadastro.MotivoRetorno, "Documento desconhecido");
    EXPECT_EQ(F_SEFAZ->XMLCadastro.SituacaoRetorno, "");
    // Another status is no registration either, and an answer without cStat is never cached.
    respostas["55666777000188"] = Resposta("259", "");
    EXPECT_EQ(F_SEFAZ->ConsultaCNPJ(1, "55666777000188", "SP"), -1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CACHE_CADASTRO WHERE CNPJ = '99888777000166'").AsInteger(), 0);

    // The manager's fault under an error status is read as its answer, and not kept.
    const struct {
        const char* cnpj;
        int estado;
        std::string corpo, motivo;
    } recusadas[] = {
        {"21212121000121", 500, "EspdManNFeException|Certificado vencido;", "Certificado vencido"},
        {"31313131000131", 400, "EXCEPTION|" + Resposta("999", "") + ";", Resposta("999", "")},
    };
    for (const auto& c : recusadas) {
        respostas[c.cnpj] = c.corpo;
        estados[c.cnpj] = c.estado;
        EXPECT_EQ(F_SEFAZ->ConsultaCNPJ(1, c.cnpj, "SP"), -1) << c.cnpj;
        EXPECT_EQ(F_SEFAZ->XMLCadastro.MotivoRetorno, c.motivo);
        EXPECT_EQ(F_SEFAZ->XMLCadastro.SituacaoRetorno, "");
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CACHE_CADASTRO WHERE CNPJ = :C", {{"C", rtl::Variant(c.cnpj)}})
                      .AsInteger(), 0);
    }

    // An answer over 4000 characters is used but not kept.
    std::string longo = Resposta("111", Cadastro("44555666000199", "1", "1", std::string(4100, 'X')));
    respostas["44555666000199"] = longo;
    EXPECT_EQ(F_SEFAZ->ConsultaCNPJ(1, "44555666000199", "SP"), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CACHE_CADASTRO WHERE CNPJ = '44555666000199'").AsInteger(), 0);

    // No fiscal-document parameters for the company: nobody could be asked.
    Exec("DELETE KORVA_NFE.PARAMETROS");
    EXPECT_EQ(F_SEFAZ->ConsultaCNPJ(1, "12121212000112", "SP"), 9);
    EXPECT_EQ(F_SEFAZ->XMLCadastro.MotivoRetorno, "Parametros NFE não configurado para a empresa");
    EXPECT_TRUE(F_SEFAZ->XMLCadastro.FalhaComunicacao);
}

// The tax service saying it is paused read no registration: the customer is
// not consulted, and the pause is not kept for the day.
TEST_F(Registro, TheTaxServicePausedIsCodeNineAndNotKept) {
    for (const char* cStat : {"108", "109"}) {
        respostas["33444555000100"] = Resposta(cStat, "");
        EXPECT_EQ(F_SEFAZ->ConsultaCNPJ(1, "33444555000100", "SP"), 9) << cStat;
        EXPECT_TRUE(F_SEFAZ->XMLCadastro.FalhaComunicacao);
        EXPECT_EQ(F_SEFAZ->XMLCadastro.SituacaoRetorno, cStat);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CACHE_CADASTRO").AsInteger(), 0);
    }
    // The service back: the registry is asked again and answers.
    respostas["33444555000100"] = Resposta("111", Cadastro("33444555000100", "1", "1", "CARNES"));
    EXPECT_EQ(F_SEFAZ->ConsultaCNPJ(1, "33444555000100", "SP"), 0);
    EXPECT_EQ(Pedidos(), 3u);
}

// The manager down, or an error status with no fault of its own in the body:
// the registry was never asked, so the customer is "not consulted" (9), as
// when the native component fails, with the transport's reason; nothing is
// raised or kept.
TEST_F(Registro, TheManagerNotAnsweringIsCodeNineWithTheTransportsReason) {
    respostas["41414141000141"] = "Servico indisponivel";
    estados["41414141000141"] = 503;
    EXPECT_EQ(F_SEFAZ->ConsultaCNPJ(1, "41414141000141", "SP"), 9);
    EXPECT_TRUE(F_SEFAZ->XMLCadastro.FalhaComunicacao);
    EXPECT_EQ(F_SEFAZ->XMLCadastro.MotivoRetorno, "HTTP 503 Servico indisponivel");
    EXPECT_EQ(F_SEFAZ->XMLCadastro.SituacaoRetorno, "");
    EXPECT_EQ(F_SEFAZ->L_progresso->Caption(), "Retorno:  - HTTP 503 Servico indisponivel");

    Parametros("127.0.0.1", fake::FakeHttpServer::ClosedPort());
    EXPECT_EQ(F_SEFAZ->ConsultaCNPJ(1, "12121212000112", "SP"), 9);
    EXPECT_TRUE(F_SEFAZ->XMLCadastro.FalhaComunicacao);
    EXPECT_FALSE(F_SEFAZ->XMLCadastro.MotivoRetorno.empty());
    EXPECT_EQ(F_SEFAZ->L_progresso->Caption(), "Retorno:  - " + F_SEFAZ->XMLCadastro.MotivoRetorno);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CACHE_CADASTRO").AsInteger(), 0);

    // The manager back: the next query is a plain answer again.
    Parametros("127.0.0.1", server->Port());
    respostas["33444555000100"] = Resposta("111", Cadastro("33444555000100", "1", "1", "CARNES"));
    EXPECT_EQ(F_SEFAZ->ConsultaCNPJ(1, "33444555000100", "SP"), 0);
    EXPECT_FALSE(F_SEFAZ->XMLCadastro.FalhaComunicacao);
}

TEST_F(Registro, SeveralRegistrationsStopAtTheCustomersOwnOrTheFirstEnabled) {
    Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, INSCRICAO_ESTADUAL) "
         "VALUES (7, 'REDE SUL', '77.888.999/0001-11', '222.333.444')");
    respostas["77888999000111"] = Resposta("112", Cadastro("77888999000111", "111111111", "0", "FILIAL UM") +
                                                      Cadastro("77888999000111", "222333444", "0", "FILIAL DOIS") +
                                                      Cadastro("77888999000111", "333333333", "1", "FILIAL TRES"));
    EXPECT_EQ(F_SEFAZ->ConsultaCNPJ(1, "77888999000111", "SP"), 1);
    EXPECT_EQ(F_SEFAZ->XMLCadastro.Nome, "FILIAL DOIS");
    EXPECT_EQ(F_SEFAZ->XMLCadastro.IE, "222333444");
    EXPECT_EQ(F_SEFAZ->L_nome->Caption(), "FILIAL DOIS");

    // Without the customer's registration the first enabled block is taken.
    Exec("UPDATE KORVA_FIN.CLIENTE SET INSCRICAO_ESTADUAL = NULL");
    Exec("DELETE KORVA.CACHE_CADASTRO");
    EXPECT_EQ(F_SEFAZ->ConsultaCNPJ(1, "77888999000111", "SP"), 0);
    EXPECT_EQ(F_SEFAZ->XMLCadastro.Nome, "FILIAL TRES");
    EXPECT_EQ(F_SEFAZ->XMLCadastro.CEP, "01310-100");

    // No blocks at all: 0.
    respostas["10101010000110"] = Resposta("112", "");
    EXPECT_EQ(F_SEFAZ->ConsultaCNPJ(1, "10101010000110", "SP"), 0);
}

TEST_F(Registro, AHostWithItsSchemeIsUsedAsItIs) {
    respostas["33444555000100"] = Resposta("111", Cadastro("33444555000100", "1", "1", "CARNES"));
    Parametros("http://127.0.0.1", server->Port());
    EXPECT_EQ(F_SEFAZ->ConsultaCNPJ(1, "33444555000100", "SP"), 0);
    EXPECT_EQ(Pedidos(), 1u);
    // A scheme the client does not speak is no address: the reason, not a
    // request, and the customer not consulted.
    Exec("DELETE KORVA.CACHE_CADASTRO");
    Parametros("httpx://127.0.0.1", server->Port());
    EXPECT_EQ(F_SEFAZ->ConsultaCNPJ(1, "33444555000100", "SP"), 9);
    EXPECT_EQ(Pedidos(), 1u);
}

TEST_F(Registro, TheNativeComponentsFailureIsCodeNineWithItsText) {
    Exec("UPDATE KORVA_NFE.PARAMETROS SET MENSAGEIRO = 'N'");
    EXPECT_EQ(F_SEFAZ->ConsultaCNPJ(1, "33444555000100", "SP"), 9);
    EXPECT_TRUE(F_SEFAZ->XMLCadastro.FalhaComunicacao);
    EXPECT_EQ(F_SEFAZ->XMLCadastro.MotivoRetorno.rfind("Falha ao Consultar Cliente ", 0), 0u);
    EXPECT_EQ(Pedidos(), 0u);
}

TEST_F(Registro, TheDialogAsksForTheStateAndOffersAnotherTryWhenNothingCameBack) {
    respostas["33444555000100"] = Resposta("111", Cadastro("33444555000100", "1", "1", "BOI GORDO"));
    erp.Ui().OnModal<TF_SEFAZ>("TF_SEFAZ", [&](TF_SEFAZ& f) {
        EXPECT_FALSE(f.P_resultado->Visible());
        EXPECT_EQ(f.E_documento->Text(), "33444555000100");
        EXPECT_EQ(f.cmbUF->Items.Count(), 27);
        erp.Ui().Select(f.cmbUF, "SP");
        EXPECT_TRUE(erp.Ui().Click(f.cxButton1));
        EXPECT_TRUE(f.P_resultado->Visible());
        EXPECT_EQ(f.L_nome->Caption(), "BOI GORDO");
        EXPECT_TRUE(erp.Ui().Click(f.b_confirmar));
    });
    EXPECT_EQ(F_SEFAZ->ConsultaNovoCNPJ(1, "33444555000100"), 0);

    // Nothing usable: another try is offered; No closes the dialog.
    erp.Ui().AnswerTo("Deseja efetuar nova consulta?", vcl::mrNo);
    erp.Ui().OnModal<TF_SEFAZ>("TF_SEFAZ", [&](TF_SEFAZ& f) {
        erp.Ui().Select(f.cmbUF, "RJ");
        EXPECT_TRUE(erp.Ui().Click(f.cxButton1));
    });
    EXPECT_EQ(F_SEFAZ->ConsultaNovoCNPJ(1, "99999999000199"), -1);
    EXPECT_EQ(F_SEFAZ->ModalResult(), vcl::mrCancel);
}

// The registry's postal code checked at the postal-code service: found, the
// service's address offered and taken by "C&onfirmar"; unknown, result 3
// with the registry's address only; the service down, 9 and another try.
TEST_F(Registro, TheDialogOffersThePostalCodeServicesAddress) {
    respostas["33444555000100"] = Resposta("111", Cadastro("33444555000100", "1", "1", "BOI GORDO"));
    auto& ui = erp.Ui();
    ui.OnModal<TF_SEFAZ>("TF_SEFAZ", [&](TF_SEFAZ& f) {
        ui.Select(f.cmbUF, "SP");
        EXPECT_TRUE(ui.Click(f.cxButton1));
        EXPECT_EQ(f.L_progresso->Caption(), "Escolha o endereço e clique em \"Confirmar\".");
        EXPECT_TRUE(f.R_endereco2->Enabled());
        EXPECT_EQ(f.R_endereco2->Caption(), "AVENIDA PAULISTA BELA VISTA SAO PAULO-SP");
        EXPECT_TRUE(ui.Click(f.R_endereco2));
        EXPECT_TRUE(ui.Click(f.b_confirmar));
    });
    EXPECT_EQ(F_SEFAZ->ConsultaNovoCNPJ(1, "33444555000100"), 0);
    EXPECT_EQ(F_SEFAZ->XMLCadastro.Endereco, "AVENIDA PAULISTA");
    EXPECT_EQ(F_SEFAZ->XMLCadastro.Bairro, "BELA VISTA");
    EXPECT_EQ(F_SEFAZ->XMLCadastro.Cidade, "SAO PAULO");
    EXPECT_EQ(F_SEFAZ->XMLCadastro.Numero, "");
    EXPECT_EQ(Scalar("SELECT CODIGO_CIDADE FROM KORVA_FIN.CEP WHERE CEP = '01310-100'").AsFloat(), 1);

    // a code the service does not know
    std::string cadastro = Cadastro("55666777000188", "2", "1", "ACOUGUE");
    cadastro.replace(cadastro.find("01310100"), 8, "69999000");
    respostas["55666777000188"] = Resposta("111", cadastro);
    ui.OnModal<TF_SEFAZ>("TF_SEFAZ", [&](TF_SEFAZ& f) {
        ui.Select(f.cmbUF, "SP");
        EXPECT_TRUE(ui.Click(f.cxButton1));
        EXPECT_EQ(f.L_progresso->Caption(), "CEP não encontrado!");
        EXPECT_FALSE(f.R_endereco2->Enabled());
        EXPECT_TRUE(f.P_resultado->Visible());
        EXPECT_TRUE(ui.Click(f.b_confirmar));
    });
    EXPECT_EQ(F_SEFAZ->ConsultaNovoCNPJ(1, "55666777000188"), 3);
    EXPECT_EQ(F_SEFAZ->XMLCadastro.Endereco.rfind("RUA DAS PALMEIRAS", 0), 0u);

    // the service down
    cep->Stop();
    ui.AnswerTo("Deseja efetuar nova consulta?", vcl::mrNo);
    ui.OnModal<TF_SEFAZ>("TF_SEFAZ", [&](TF_SEFAZ& f) {
        ui.Select(f.cmbUF, "SP");
        EXPECT_TRUE(ui.Click(f.cxButton1));
        EXPECT_EQ(f.L_progresso->Caption(), "Problema de comunicação com WebService CEP. Verifique sua conexão com a "
                                             "Internet e tente consultar novamente.");
    });
    EXPECT_EQ(F_SEFAZ->ConsultaNovoCNPJ(1, "33444555000100"), 9);
    EXPECT_TRUE(ui.Shown("Deseja efetuar nova consulta?"));
}

// ---- the customers' checks of a loading list -------------------------------

class Verificacao : public Registro {
protected:
    void SetUp() override {
        Registro::SetUp();
        delete F_SEFAZ;  // the dialogs make their own
        F_SEFAZ = nullptr;
        Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, CONSULTA_SIT_CLIENTE_SEFAZ) "
             "VALUES (1, 'VENDA', 1)");
        Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, CONSULTA_SIT_CLIENTE_SEFAZ) "
             "VALUES (2, 'BONIFICACAO', 0)");
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, IGNORAR_CONSULTA_SEFAZ) VALUES (5, 'ISENTA', 1)");
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (1000, 1)");
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (2000, 1)");
        // 1 enabled, 2 inactive at the registry, 3 a person, 4 blocked before,
        // 5 set to skip the check, 6 an answer without registration.
        struct C { int codigo; const char* cgc; const char* tipo; const char* fantasia; int entidade; };
        for (C c : {C{1, "33.444.555/0001-00", "J", "CASA DE CARNES BOI GORDO LTDA", 0}, C{2, "66777888000122", "J", "ACOUGUE", 0},
                    C{3, "12345678909", "F", "", 0}, C{4, "99888777000166", "J", "BLOQUEADO", 0},
                    C{5, "55666777000188", "J", "ISENTA", 5}, C{6, "44555666000199", "J", "ODD", 0}}) {
            Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, UF, TIPO_PESSOA, NOME_FANTAZIA, "
                 "ID_ENTIDADE) VALUES (:C, 'CLIENTE', :CGC, 'SP', :T, :F, :E)",
                 {{"C", rtl::Variant(int64_t(c.codigo))}, {"CGC", rtl::Variant(std::string(c.cgc))},
                  {"T", rtl::Variant(std::string(c.tipo))}, {"F", rtl::Variant(std::string(c.fantasia))},
                  {"E", c.entidade ? rtl::Variant(int64_t(c.entidade)) : rtl::Variant()}});
            Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                 "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_ROMANEIO) VALUES (:P, 1, :C, 1, 1000)",
                 {{"P", rtl::Variant(int64_t(100 + c.codigo))}, {"C", rtl::Variant(int64_t(c.codigo))}});
        }
        Exec("INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
             "VALUES (90, 4, SYSDATE - 10, 'L')");
        Exec("INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
             "VALUES (91, 4, SYSDATE - 2, 'B')");
        // An undated row is not the latest, whatever its key.
        Exec("INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
             "VALUES (92, 4, NULL, 'L')");
        respostas["33.444.555%2F0001-00"] = Resposta("111", Cadastro("33444555000100", "1", "1", "BOI GORDO"));
        respostas["66777888000122"] = Resposta("111", Cadastro("66777888000122", "2", "0", "ACOUGUE"));
        respostas["44555666000199"] = Resposta("259", "");
    }
    // Runs the check the way the callers do and closes the dialog.
    template <class Dialogo>
    Dialogo* Verifica(double romaneio) {
        auto* d = vcl::CreateForm<Dialogo>(nullptr);
        erp.Ui().OnModal<Dialogo>(Dialogo::StaticClassName(), [](Dialogo& f) { f.Close(); });
        d->gerenciaConsultaClienteSefaz(romaneio);
        return d;
    }
    // Rows as text, columns separated by "|", for readable comparisons.
    std::vector<std::string> Texto(std::string_view sql) {
        std::vector<std::string> r;
        for (const auto& linha : Rows(sql)) {
            std::string t;
            for (const auto& v : linha) t += (t.empty() ? "" : "|") + rtl::VarToStr(v);
            r.push_back(t);
        }
        return r;
    }
    std::vector<std::string> Linhas(TF_ConsultaClienteSefaz* d) {
        std::vector<std::string> r;
        for (int i = 0; i < d->redtResultado->Lines.Count(); ++i) r.push_back(d->redtResultado->Lines[i]);
        return r;
    }
};

TEST_F(Verificacao, BillingCheckWritesEachOrderAndCustomerAndBlocksTheInactive) {
    auto* d = Verifica<TF_FaturamentoConsultaClienteSefaz>(1000);
    EXPECT_TRUE(d->bloqueado);
    EXPECT_EQ(d->sMsg, "2\r4");
    EXPECT_EQ(d->qtdeNaoConsultado, 1);
    std::vector<std::string> esperado = {
        "+--------+-------------------------------+-----------------+------------+",
        "| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |",
        "+--------+-------------------------------+-----------------+------------+",
        "|     101|       1-CASA DE CARNES BOI GOR| HABILITADO      |     NÃO    |",
        "|     102|       2-ACOUGUE               | BLOQUEADO       |     SIM    |",
        "|     103|       3-                      | HABILITADO      |     NAO    |",
        "|     104|       4-BLOQUEADO             | NAO CONSULTADO  |     SIM    |",
        "|     105|       5-ISENTA                | NAO CONSULTADO  |     NÃO    |",
        "|     106|       6-ODD                   | ISENTO          |     NÃO    |",
        "+--------+-------------------------------+-----------------+------------+",
    };
    EXPECT_EQ(Linhas(d), esperado);
    const vcl::TColor cores[] = {vcl::clGreen, vcl::clRed, vcl::clGreen, vcl::clRed, vcl::clBlack, vcl::clGreen};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(d->redtResultado->LineAttributes(3 + i).Color, cores[i]) << i;
    EXPECT_EQ(d->lblConsultandoRomaneio->Caption(), "Consultando o Romaneio... 1000");
    EXPECT_EQ(d->barraProgressoConsulta->Position(), 6);

    EXPECT_EQ(Texto("SELECT SEQUENCIAL_PEDIDO, SITUACAO_SEFAZ_FATURAMENTO FROM KORVA_VEN.PEDIDO ORDER BY 1"),
              (std::vector<std::string>{"101|H", "102|B", "103|H", "104|", "105|N", "106|H"}));
    // Occurrences: a file only with the customer asked in that step.
    EXPECT_EQ(Texto("SELECT CODIGO_CLIENTE, HISTORICO, NOME_ARQUIVO, NVL2(ARQUIVO, 1, 0), TIPO_CONSULTA, USUARIO "
                    "FROM KORVA_FIN.OCORRENCIA_CLIENTE ORDER BY SEQUENCIAL_OCORRENCIA_CLIENTE"),
              (std::vector<std::string>{
                  "1|Consulta Automática Sefaz|3344455500010002032026.xml|1|Z|KORVA",
                  "2|Consulta Automática Sefaz|6677788800012202032026.xml|1|Z|KORVA",
                  "5|Consulta Sefaz Destativada para este Cliente nos Parâmetros Comerciais.||0|Z|KORVA",
                  "6|Consulta Automática Sefaz|4455566600019902032026.xml|1|Z|KORVA"}));
    EXPECT_EQ(Texto("SELECT CODIGO_CLIENTE, MOTIVO, TIPO, TIPO_MOTIVO, USUARIO FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE "
                    "WHERE ID_HISTORICO_BLOQUEIO < 90"),
              (std::vector<std::string>{"2|NEGATIVADO - INATIVO NA SEFAZ|B|7|KORVA"}));
    d->Free();
}

// Billing a master loading list bills its child lists too, so their orders
// ask for the check even when the master's own orders do not, or it has none.
TEST_F(Verificacao, BillingCheckOfAMasterListCoversTheOrdersOfItsChildLists) {
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (500, 1)");
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO_MESTRE) "
         "VALUES (501, 1, 500)");
    Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 501 WHERE SEQUENCIAL_PEDIDO = 104");
    for (const char* mestre : {"without orders", "with an order that asks for no check"}) {
        SCOPED_TRACE(mestre);
        if (std::string(mestre) != "without orders")
            Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 500, SEQUENCIAL_CATEGORIA_PEDIDO = 2 "
                 "WHERE SEQUENCIAL_PEDIDO = 101");
        auto* d = Verifica<TF_FaturamentoConsultaClienteSefaz>(500);
        EXPECT_TRUE(d->bloqueado);
        EXPECT_EQ(d->sMsg, "4");
        const std::vector<std::string> linhas = Linhas(d);
        ASSERT_EQ(linhas.size(), 5u);
        EXPECT_EQ(linhas[3], "|     104|       4-BLOQUEADO             | NAO CONSULTADO  |     SIM    |");
        d->Free();
    }
    // The expedition ships the master list alone: nothing there to check.
    auto* d = vcl::CreateForm<TF_ExpedicaoNovoConsultaClienteSefaz>(nullptr);
    d->bloqueado = true;
    d->gerenciaConsultaClienteSefaz(500);  // no dialog is scripted: none may open
    EXPECT_FALSE(d->bloqueado);
    d->Free();
}

TEST_F(Verificacao, ExpeditionCheckLeavesSkippedCustomersOutAndWritesItsOwnColumn) {
    Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, UF, TIPO_PESSOA) "
         "VALUES (8, 'REMESSA', '33.444.555/0001-00', 'SP', 'J')");
    Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET GERAR_NOTA_REMESSA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_CLIENTE_REMESSA = 8 WHERE SEQUENCIAL_PEDIDO = 103");
    auto* d = Verifica<TF_ExpedicaoNovoConsultaClienteSefaz>(1000);
    std::vector<std::string> linhas = Linhas(d);
    ASSERT_EQ(linhas.size(), 10u);
    EXPECT_EQ(linhas[5], "|     103|       3-                      | HABILITADO      |     NÃO    |");
    EXPECT_EQ(linhas[6], "|     103|       8-                      | HABILITADO      |     NÃO    |");
    for (const auto& l : linhas) EXPECT_EQ(l.find("       5-"), std::string::npos);
    EXPECT_EQ(d->qtdeNaoConsultado, 0);
    EXPECT_EQ(Texto("SELECT SITUACAO_SEFAZ_EXPEDICAO, SITUACAO_SEFAZ_REMESSA, SITUACAO_SEFAZ_FATURAMENTO "
                    "FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 103"),
              (std::vector<std::string>{"H|H|"}));
    d->Free();
}

// The native component failing, the manager down, the manager answering an
// error status without its own fault, no fiscal-document parameters, the
// query's own tables unreadable or the tax service paused: no registration
// was read, so the customers are not consulted, never "ISENTO".
TEST_F(Verificacao, CustomersTheRegistryCouldNotBeAskedForAreLeftUnverified) {
    const struct {
        const char* caso;
        std::function<void()> prepara;
    } casos[] = {
        {"native", [&] { Exec("UPDATE KORVA_NFE.PARAMETROS SET MENSAGEIRO = 'N'"); }},
        {"manager down", [&] { Parametros("127.0.0.1", fake::FakeHttpServer::ClosedPort()); }},
        {"manager 503",
         [&] {
             for (auto& [cnpj, corpo] : respostas) {
                 corpo = "Servico indisponivel";
                 estados[cnpj] = 503;
             }
         }},
        {"no NF-e parameters", [&] { Exec("DELETE KORVA_NFE.PARAMETROS"); }},
        {"cStat 109",
         [&] {
             for (auto& [cnpj, corpo] : respostas) corpo = Resposta("109", "");
         }},
        // last: the table stays gone
        {"cache table unreadable", [&] { Exec("DROP TABLE KORVA.CACHE_CADASTRO"); }},
    };
    const auto respostasOriginais = respostas;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Exec("DELETE KORVA_FIN.OCORRENCIA_CLIENTE");
        Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO_SEFAZ_EXPEDICAO = NULL");
        Parametros("127.0.0.1", server->Port());
        respostas = respostasOriginais;
        estados.clear();
        c.prepara();
        auto* d = Verifica<TF_ExpedicaoNovoConsultaClienteSefaz>(1000);
        const std::vector<std::string> linhas = Linhas(d);
        ASSERT_GE(linhas.size(), 8u);
        EXPECT_EQ(linhas[3], "|     101|       1-CASA DE CARNES BOI GOR| NAO CONSULTADO  |     NÃO    |");
        EXPECT_EQ(linhas[7], "|     106|       6-ODD                   | NAO CONSULTADO  |     NÃO    |");
        EXPECT_EQ(d->redtResultado->LineAttributes(3).Color, vcl::clBlack);
        EXPECT_EQ(d->qtdeNaoConsultado, 3);  // customers 1, 2 and 6; 5 is not listed here
        EXPECT_EQ(d->sMsg, "4");
        EXPECT_EQ(Texto("SELECT DISTINCT HISTORICO FROM KORVA_FIN.OCORRENCIA_CLIENTE"),
                  (std::vector<std::string>{"Não foi possível efetuar a consulta na Sefaz no momento da Expedição por "
                                            "problemas com conexão na Internet."}));
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SITUACAO_SEFAZ_EXPEDICAO = 'N'").AsInteger(), 3);
        d->Free();
    }
}

TEST_F(Verificacao, ListsWithoutTheCheckShowNothingAndReleaseNeedsTheRight) {
    Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 2, SEQUENCIAL_ROMANEIO = 2000 WHERE SEQUENCIAL_PEDIDO = 101");
    auto* d = vcl::CreateForm<TF_FaturamentoConsultaClienteSefaz>(nullptr);
    d->bloqueado = true;
    d->gerenciaConsultaClienteSefaz(2000);  // no dialog is scripted: none may open
    EXPECT_FALSE(d->bloqueado);
    EXPECT_EQ(d->qtdeNaoConsultado, 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.OCORRENCIA_CLIENTE").AsInteger(), 0);

    erp.Ui().AnswerTo("Usuário sem permissão para Liberar Romaneio", vcl::mrOk);
    EXPECT_THROW(d->validarPedidosSemConsulta(), rtl::EAbort);
    Exec("CREATE USER KORVA IDENTIFIED BY korva9");
    Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, LIBERA_PEDIDO_SEM_SINTEGRA) VALUES (1, 'KORVA', 1)");
    erp.Ui().OnModal<vcl::TCustomForm>("TF_ExpedicaoLogin", [&](vcl::TCustomForm& f) {
        auto* senha = dynamic_cast<vcl::TEdit*>(f.FindComponent("Senha"));
        erp.Ui().Type(senha, "korva9");
        erp.Ui().Press("Enter");
    });
    EXPECT_TRUE(d->validarPedidosSemConsulta());
    d->Free();
}

}  // namespace
