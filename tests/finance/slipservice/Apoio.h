/*
 * Gives each test a slip service of its own and puts the process back afterwards. SetUp makes a
 * folder, issues certificates into it, starts the peer and then points the client's global
 * settings at the peer's addresses; TearDown undoes this. A test adds rows with Titulo, sends them
 * with Incluir or a query from Parametros, and checks the database through Id and Historico and
 * the peer through Pedidos. The client's settings and the program launcher are shared by the whole
 * process, so two of these tests must not run at once in one process.
 */
#pragma once
// The fixture of the bank-slip service tests: the service's peer started
// in-process (HTTP, HTTPS and the print host), the client's settings pointed
// at it, one account registered there and titles added per test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

#include "boletos/Boletos.h"
#include "db/Query.h"
#include "finance/slipservice/U_ServicosPlugBoleto.h"
#include "foundation/detail/Programas.h"
#include "lib/Pki.h"
#include "rtl/Files.h"
#include "support/ErpFixture.h"
#include "support/TmpdirDoTeste.h"
#include "vcl/ComCtrls.h"
#include "vcl/ScriptedUi.h"

namespace slipservice_test {

namespace fs = std::filesystem;
using nlohmann::json;

// These three values go into both the peer's settings and the client's, and kPayee also into the
// CNPJ column of Parametros. Changing one here keeps the two sides in step.
inline const char* kHouse = "11222333000181";
inline const char* kToken = "0123456789abcdef0123456789abcdef";
inline const char* kPayee = "60701190000104";

class Servico : public testsupport::ErpTest {
protected:
    void SetUp() override {
        // The process number and the test's name keep the folders of parallel runs apart. A folder
        // left by an earlier process with the same number is removed before the new one is made.
        pasta = fs::temp_directory_path() / ("fat-slipsvc-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(pasta);
        fs::create_directories(pasta);
        tmpdir.Aponta(pasta.string() + "/");
        // Stands in for starting a program: the arguments are recorded in programas and true
        // reports success. The lambda holds this, so TearDown has to clear it before the fixture
        // is destroyed.
        foundation_detail::IniciaPrograma() = [this](const std::vector<std::string>& a) {
            programas.push_back(a);
            return true;
        };
        using namespace peer::pki;
        const KeyAndCertificate ca = MakeCa("slip service test CA");
        const KeyAndCertificate servidor = Issue(ca, "127.0.0.1", TUsage::Server);
        const std::string caFile = Escreve("ca.pem", ca.CertificatePem);
        // The peer knows two accounts of the payee, 54321-0 at bank 341 and 11223-5 at bank 001.
        // The database row inserted below as account 60 has the number and digit of the first, and
        // Titulo uses bank 341 to match.
        json settings = {
            {"software_house", {{"cnpj", kHouse}, {"token", kToken}}},
            {"cedentes",
             {{{"cnpj", kPayee},
               {"razao_social", "FRIGORIFICO BOI GORDO LTDA"},
               {"contas", {{{"banco", "341"}, {"agencia", "1234"}, {"conta", "54321"}, {"dv", "0"}, {"convenios", {"7"}}},
                           {{"banco", "001"}, {"agencia", "4321"}, {"conta", "11223"}, {"dv", "5"}, {"convenios", {"7"}}}}}}}},
            {"tls", {{"certificate", Escreve("server.pem", servidor.CertificatePem)},
                     {"key", Escreve("server.key", servidor.KeyPem)}}}};
        peerService = std::make_unique<boletos::Boletos>(peer::Settings(settings), ":memory:");
        peerService->Start();
        auto& cfg = U_ServicosPlugBoleto::ConfiguracaoPlugBoleto();
        // cfg refers to the global settings themselves, so this copy has to be taken before the
        // first change.
        salvo = cfg;
        // Production points nowhere: a request that reaches it fails.
        cfg.ServicoProducao = cfg.ServicoSeguroProducao = cfg.ImpressaoProducao = "http://127.0.0.1:1";
        cfg.ServicoHomologacao = peerService->Url("service");
        cfg.ServicoSeguroHomologacao = peerService->Url("service-tls");
        cfg.ImpressaoHomologacao = peerService->Url("print");
        cfg.CnpjSoftwareHouse = kHouse;
        cfg.TokenSoftwareHouse = kToken;
        cfg.CnpjCedente = kPayee;
        cfg.ArquivoCA = caFile;

        Exec("BEGIN KORVA.SET_NLS_PARAMETERS; END;");
        Exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO, "
             "TIPO_REMESSA, TIPO_IMPRESSAO_PLUGBOLETO, OBSERVACAO_BOLETO) VALUES (60, '54321', '0', 'PM', 1, NULL)");
    }
    void TearDown() override {
        // The peer stops first, while its certificate files still exist. The folder is deleted
        // only after the temporary directory setting no longer points to it.
        peerService->Stop();
        U_ServicosPlugBoleto::ConfiguracaoPlugBoleto() = salvo;
        foundation_detail::IniciaPrograma() = nullptr;
        tmpdir.Restaura();
        fs::remove_all(pasta);
        ErpTest::TearDown();
    }

    std::string Escreve(const std::string& nome, const std::string& texto) {
        const std::string caminho = (pasta / nome).string();
        rtl::WriteFileText(caminho, texto);
        return caminho;
    }

    // An open title on account 60 of value 1234.50, nosso número = key * 11.
    void Titulo(int seq, const std::string& extra = "") {
        // With seq 5 the row gets the number NF5/1 and the bank number 55, so a test can work out
        // both from the key.
        const std::string s = std::to_string(seq);
        Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, PARCELA, "
             "CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, NUMERO_TITULO_BANCO, DATA_EMISSAO, "
             "DATA_VENCIMENTO, VALOR, CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (" +
             s + ", 1, 'NF" + s + "/1', 1, 341, 60, 7, '" + std::to_string(seq * 11) +
             "', TO_DATE('02/03/2026','DD/MM/YYYY'), TO_DATE('02/04/2026','DD/MM/YYYY'), 1234.5, 101, 201)");
        // The text of extra is an SQL SET list, such as VALOR = 10, and is applied to this one row
        // after the insert.
        if (!extra.empty()) Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET " + extra + " WHERE SEQUENCIAL_TITULO_RECEBER = " + s);
    }

    // The parameters query a calling screen keeps: one row per title.
    std::unique_ptr<db::TQuery> Parametros(const std::string& chaves, const std::string& extra = "",
                                           const std::string& certificado = "0 certificado_boleto_vencimento, "
                                                                            "0 certificado_boleto_dias_aviso") {
        auto q = std::make_unique<db::TQuery>();
        q->SetDatabaseName("Data_Base");
        // chaves goes unchanged into the IN list, so it needs at least one key, with commas
        // between several. extra follows certificado directly and must therefore begin with a
        // comma. LPAD turns a bank stored as 1 into 001, and the ORDER BY fixes the row order
        // whatever the order of the keys.
        q->SQL().SetText(
            "SELECT t.SEQUENCIAL_TITULO_RECEBER, t.ID_INTEGRACAO_PLUGBOLETO, t.NUMERO_TITULO_BANCO, t.NUMERO_TITULO,\n"
            "       t.VALOR, t.DATA_EMISSAO, t.DATA_VENCIMENTO, t.SEQUENCIAL_CONTA_CORRENTE SEQ_CONTA_CORRENTE_DEFAULT,\n"
            "       c.NUMERO_CONTA CONTA_CORRENTE_DEFAULT, c.DIGITO DIGITO_CONTA_CORRENTE_DEFAULT,\n"
            "       t.ID_ESPECIE_COBRANCA, LPAD(t.CODIGO_BANCO, 3, '0') CODIGO_BANCO, c.TIPO_IMPRESSAO_PLUGBOLETO,\n"
            "       '28436161661' CNPJ_CLIENTE, 'João do Açougue' NOME_CLIENTE, 'Rua Ipiranga' ENDERECO,\n"
            "       '987' ENDERECO_NUMERO_PLUGBOLETO, 'Maringá' CIDADE, 'PR' UF, '87098-765' CEP, 'true' hibrido,\n"
            "       '" + std::string(kPayee) + "' CNPJ, 1234.56 DESCONTO_ABATIMENTO, 2 VALOR_MULTA, 5 DIAS_PROTESTO,\n"
            "       " + certificado + extra + "\n"
            "  FROM KORVA_FIN.TITULO_RECEBER t, KORVA_FIN.CONTA_CORRENTE c\n"
            " WHERE c.SEQUENCIAL_CONTA_CORRENTE = t.SEQUENCIAL_CONTA_CORRENTE\n"
            "   AND t.SEQUENCIAL_TITULO_RECEBER IN (" + chaves + ")\n"
            " ORDER BY t.SEQUENCIAL_TITULO_RECEBER");
        q->Open();
        return q;
    }
    // The account's slip observation, by the row's account.
    std::unique_ptr<db::TQuery> Observacao() {
        auto q = std::make_unique<db::TQuery>();
        q->SetDatabaseName("Data_Base");
        // The parameter has the name of a column in Parametros, and the query is handed over
        // unopened.
        q->SQL().SetText("SELECT OBSERVACAO_BOLETO FROM KORVA_FIN.CONTA_CORRENTE "
                         "WHERE SEQUENCIAL_CONTA_CORRENTE = :SEQ_CONTA_CORRENTE_DEFAULT");
        return q;
    }
    // Both queries are built anew on each call, so a second call for the same title sees the
    // integration id that the first one stored.
    void Incluir(const std::string& chaves, vcl::TRichEdit* log = nullptr) {
        auto p = Parametros(chaves);
        auto o = Observacao();
        U_ServicosPlugBoleto::IncluirBoletoPlugBoleto(*p, *o, log);
    }
    std::string Id(int seq) {
        // Reads the table and not the calling screen's query, so it shows what was really stored.
        return rtl::VarToStr(Scalar("SELECT ID_INTEGRACAO_PLUGBOLETO FROM KORVA_FIN.TITULO_RECEBER "
                                    "WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(seq)));
    }
    // The log rows of a title: result and message.
    testsupport::RowSet Historico(int seq) {
        return Rows("SELECT RESULTADO, MENSAGEM, JSON_ENVIO, JSON_RETORNO FROM KORVA_FIN.HISTORICO_PLUGBOLETO "
                    "WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(seq) + " ORDER BY ID_HISTORICO_PLUGBOLETO");
    }
    // The requests the peer received since the last call, as "METHOD target".
    std::vector<std::string> Pedidos() {
        std::vector<std::string> r;
        auto todos = peerService->Requests();
        // The peer's list keeps growing, and vistos marks where the last call ended: with 3 seen
        // and 5 received, entries 3 and 4 are returned. A call whose result is ignored skips the
        // requests made so far.
        for (size_t i = vistos; i < todos.size(); ++i) r.push_back(todos[i].Method + " " + todos[i].Target);
        vistos = todos.size();
        return r;
    }
    vcl::ScriptedUi& Ui() { return erp.Ui(); }

    fs::path pasta;
    testsupport::TmpdirDoTeste tmpdir;
    std::unique_ptr<boletos::Boletos> peerService;
    U_ServicosPlugBoleto::TConfiguracaoPlugBoleto salvo;
    std::vector<std::vector<std::string>> programas;
    size_t vistos = 0;
};

}  // namespace slipservice_test
