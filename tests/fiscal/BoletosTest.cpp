// The bank slips of a loading list's NF-e after their authorisation by the
// local tax services: through the slip form when the titles' account issues
// them here ("SM"), through the bank-slip service's peer when the account
// is the service's ("PG"); and the "Gerar Boleto" button for the slips an
// authorisation left pending.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "NFeEnvioFixture.h"
#include "ServidorSmtp.h"
#include "boletos/Boletos.h"
#include "db/Query.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "boundary/U_Impressao.h"
#include "finance/slipservice/U_ServicosPlugBoleto.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDocImpressaoDocumentos.h"
#include "fiscal/U_eDoc_MensagemBoleto.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "printlayouts/duplicatas/U_Impressao_Duplicata_Brastel.h"
#include "printlayouts/duplicatas/U_Impressao_Duplicata_Corvane.h"
#include "printlayouts/duplicatas/U_Impressao_Duplicata_Holvar.h"
#include "rtl/CodePage.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "support/PastaDeTrabalho.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Programas.h"
#include "lib/Pki.h"
#include "rtl/Files.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/cxControls.h"

namespace {

using fiscaltest::TNotaTeste;

class Boletos : public fiscaltest::NFeNativoTest {
protected:
    void SetUp() override {
        NFeNativoTest::SetUp();
        SemEspera();
        Vigente2025001();
        f->FEsperaInclusaoPlugBoleto = 0;
        f->FEsperaPlugBoleto = 0;
        f->spdNFe->DiretorioTemplates = FAT_TEMPLATES_DIR "/";
        // Slips open and print through the desktop; here they are only counted.
        foundation_detail::IniciaPrograma() = [](const std::vector<std::string>&) { return true; };
        // Bradesco's account with its wallet, the collection species of the
        // slips and the customer's address, as the ERP keeps them.
        erp.Script(R"(
INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_COMPROVANTE_ENTREGA, ENVIAR_EMAIL_BOLETO) VALUES (1, 0, 0);
INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE, NUMERO_DOCUMENTO_BOLETO, LOCAL_PAGAMENTO,
  TIPO_NUMERACAO_BOLETO, NUMERO_BOLETO) VALUES (237, 'BANCO BRADESCO S.A.', 9237, 'P',
  'PAGAVEL PREFERENCIALMENTE NA REDE BRADESCO', 'B', 52000);
INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO, POSTO_AGENCIA, NOME)
  VALUES (9237, 237, '3381', '2', '01', 'CENTRO');
INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO, NOME, SEQUENCIAL_AGENCIA,
  CODIGO_EMPRESA, ID_TIPO_CONTA, CODIGO_CEDENTE, DIGITO_CEDENTE, ACEITE_COBRANCA, NOSSO_NUMERO_INI, NOSSO_NUMERO_FIM,
  QUANTIDADE_RESTA_MSG, FLAG_MENSAGEM, UTILIZA_COBREBEMX, IMPRIME_ENDERECO_CEDENTE, UTILIZA_OBSERVACAO_BOLETO)
  VALUES (9237, '0098765', '4', 'FRIGORIFICO MODELO LTDA', 9237, 1, 'CC', '98765', '4', 'S', 50000, 59999999,
  0, 0, 0, 0, 0);
INSERT INTO KORVA_FIN.CARTEIRA (CODIGO_CARTEIRA, DESCRICAO, CARTEIRA_IMPRESSAO, ESPECIE_BOLETO, DIAS_PROTESTO, TIPO_COBRANCA)
  VALUES ('09', 'BRADESCO COM REGISTRO', '09', 'DMI', NULL, 0);
INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_CARTEIRA, MULTA, PERCENTUAL_MORA_DIARIA,
  NAO_EMITE_BOLETO_FATURAMENTO, COBRANCA_REGISTRADA) VALUES (9003, 'BOLETO BRADESCO', 'CO', '09', 1, 0.02, 0, 1);
INSERT INTO KORVA_FIN.PARAMETROS_COBRANCA (CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, QR_CODE_GERAR,
  IMPRIME_BOLETO) VALUES (1, 9237, 9003, 0, 0);
INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (2, 'BELO HORIZONTE', 'MG');
INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('30130-010', 2);
UPDATE KORVA_FIN.CLIENTE SET CGC = '98.765.432/0001-98', ENDERECO = 'AV AFONSO PENA', NUMERO = '1000', BAIRRO = 'CENTRO',
  CIDADE = 'BELO HORIZONTE', CEP = '30130-010', TIPO_PESSOA = 'J' WHERE CODIGO_CLIENTE = 21002;
)");
    }
    void TearDown() override {
        if (restaura) U_ServicosPlugBoleto::ConfiguracaoPlugBoleto() = salvo;
        if (servico) servico->Stop();
        foundation_detail::IniciaPrograma() = nullptr;
        NFeNativoTest::TearDown();
    }
    // The list's NF-e with their titles on the account as the billing leaves them.
    void Lista(int conta, std::vector<TNotaTeste> notas = {Numero(21000), Numero(21001)}) {
        Romaneio(std::move(notas));
        erp.Exec("UPDATE KORVA_FIN.TITULO_RECEBER T SET CODIGO_EMPRESA = 1, CODIGO_EMPRESA_LOCAL = 1, "
                 "NUMERO_TITULO = T.SEQUENCIAL_NOTA_SAIDA || '/' || T.PARCELA, CODIGO_BANCO = 237, "
                 "SEQUENCIAL_CONTA_CORRENTE = " + std::to_string(conta) + ", ID_ESPECIE_COBRANCA = 9003, "
                 "CODIGO_CLIENTE = 21002, DATA_EMISSAO = TRUNC(SYSDATE), SITUACAO = 'A', "
                 "VALOR_RECEBIDO = 0");
        erp.Exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
                 "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) SELECT SEQUENCIAL_TITULO_RECEBER, "
                 "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_NOTA_SAIDA FROM KORVA_FIN.TITULO_RECEBER");
    }
    // The bank-slip service's peer with the service's account at Bradesco
    // and its collection parameter going through the service.
    void ContaDoServico() {
        using nlohmann::json;
        const peer::pki::KeyAndCertificate ca = peer::pki::MakeCa("slip service test CA");
        const peer::pki::KeyAndCertificate servidor = peer::pki::Issue(ca, "127.0.0.1", peer::pki::TUsage::Server);
        const std::string certificado = (dir->caminho / "server.pem").string(), chave = (dir->caminho / "server.key").string();
        rtl::WriteFileText(certificado, servidor.CertificatePem);
        rtl::WriteFileText(chave, servidor.KeyPem);
        json settings = {{"software_house", {{"cnpj", "11222333000181"}, {"token", "0123456789abcdef"}}},
                         {"cedentes",
                          {{{"cnpj", "12345678000190"},
                            {"razao_social", "FRIGORIFICO MODELO LTDA"},
                            {"contas",
                             {{{"banco", "237"}, {"agencia", "3381"}, {"conta", "0021100"}, {"dv", "3"}, {"convenios", {"9003"}}}}}}}},
                         {"tls", {{"certificate", certificado}, {"key", chave}}}};
        servico = std::make_unique<boletos::Boletos>(peer::Settings(settings), ":memory:");
        servico->Start();
        auto& cfg = U_ServicosPlugBoleto::ConfiguracaoPlugBoleto();
        salvo = cfg;
        restaura = true;
        // A homologated slip account is the service's production side.
        cfg.ServicoHomologacao = cfg.ServicoSeguroHomologacao = cfg.ImpressaoHomologacao = "http://127.0.0.1:1";
        cfg.ServicoProducao = servico->Url("service");
        cfg.ServicoSeguroProducao = servico->Url("service-tls");
        cfg.ImpressaoProducao = servico->Url("print");
        cfg.CnpjSoftwareHouse = "11222333000181";
        cfg.TokenSoftwareHouse = "0123456789abcdef";
        cfg.ArquivoCA = (dir->caminho / "ca.pem").string();
        rtl::WriteFileText(cfg.ArquivoCA, ca.CertificatePem);
        // The service's account at Bradesco, its collection parameter going through the service.
        erp.Script(R"(
INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO, NOME, SEQUENCIAL_AGENCIA,
  CODIGO_EMPRESA, ID_TIPO_CONTA, CODIGO_CEDENTE, DIGITO_CEDENTE, ACEITE_COBRANCA, NOSSO_NUMERO_INI, NOSSO_NUMERO_FIM,
  QUANTIDADE_RESTA_MSG, FLAG_MENSAGEM, UTILIZA_COBREBEMX, IMPRIME_ENDERECO_CEDENTE, UTILIZA_OBSERVACAO_BOLETO,
  TIPO_REMESSA, ID_CONTA_PLUGBOLETO, TIPO_IMPRESSAO_PLUGBOLETO)
  VALUES (21100, '0021100', '3', 'FRIGORIFICO MODELO LTDA', 9237, 1, 'CC', '21100', '3', 'N', 60000, 69999,
  0, 0, 0, 0, 0, 'SM', '21100', 1);
INSERT INTO KORVA_FIN.PARAMETROS_COBRANCA (CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, QR_CODE_GERAR,
  IMPRIME_BOLETO, TIPO_COBRANCA_CONTA) VALUES (1, 21100, 9003, 0, 0, 'P');
INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, HOMOLOGADO)
  VALUES (2, 21100, 9003, 1);
)");
    }
    std::vector<std::string> Pedidos() {
        std::vector<std::string> r;
        for (const auto& p : servico->Requests()) r.push_back(p.Method + " " + p.Target);
        return r;
    }
    std::unique_ptr<boletos::Boletos> servico;
    U_ServicosPlugBoleto::TConfiguracaoPlugBoleto salvo;
    bool restaura = false;
    // The list on Bradesco's account, its first note billed by duplicata (its
    // order's collection kind a wallet, "CA"), under the duplicata layout
    // named (none: as configured).
    void PrimeiraPorDuplicata(const std::string& layout) {
        Lista(9237);
        erp.Script(R"(
INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (9004, 'CARTEIRA', 'CA');
UPDATE KORVA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 9004
 WHERE SEQUENCIAL_PEDIDO = (SELECT SEQUENCIAL_PEDIDO FROM KORVA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = 21000);
)");
        if (!layout.empty()) erp.Exec("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_DUPLICATA = '" + layout + "'");
    }
    // Bradesco's account homologated for the slips' collection kind.
    void Homologa() {
        erp.Exec("INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, SEQUENCIAL_CONTA_CORRENTE, "
                 "ID_ESPECIE_COBRANCA, HOMOLOGADO) VALUES (1, 9237, 9003, 1)");
    }
    // A list of NF-e 21000 alone on the account sent: `passo` of its slips stands once in the log.
    void EnviaUmaNota(int conta, const char* passo) {
        Lista(conta, {Numero(21000)});
        Gerenciar([&](TF_eDoc_Nativo& t) {
            ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
            ASSERT_EQ(Nfe(21000, "SITUACAO"), "A") << Log(t);
            EXPECT_EQ(VezesNoLog(t, passo), 1) << Log(t);
        });
    }
    int Guardados() { return std::stoi(Valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO")); }
    // The manager-server screen on its loading-list tab, the list's
    // invoices still in typing: this screen's titles query asks no situation.
    TF_eDoc* GerenciadorServidorNaLista() {
        auto* m = vcl::CreateForm<TF_eDoc>(vcl::Application);
        m->TabSheetRomaneio->SetTabVisible(true);
        m->TabSheetNFe->SetTabVisible(false);
        m->Q_Romaneio->Open();
        return m;
    }
    // Corvane's duplicata export registered, the list managed in a working
    // folder of its own with the previews closed, `acoes` on the screen once
    // NF-e `nfe` is authorised.
    void ComCorvaneAutorizada(int nfe, const std::function<void(TF_eDoc_Nativo&)>& acoes) {
        U_Impressao::RegistraExportacao("ex_impressao_duplicata_corvane",
                                        &U_Impressao_Duplicata_Corvane::ImpressaoDuplicataCorvane);
        testsupport::PastaDeTrabalho pasta;
        pasta.Entra("dup_gerenciador_");
        rtl::TFinally volta([&] { pasta.Sai(); });
        erp.Ui().OnModal("TF_Preview", [&](vcl::TCustomForm& p) { erp.Ui().CloseForm(&p); });
        Gerenciar([&](TF_eDoc_Nativo& t) {
            ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
            ASSERT_EQ(Nfe(nfe, "SITUACAO"), "A") << Log(t);
            acoes(t);
        });
    }
    // The key lists the slip flow filled are empty again, its form gone.
    void ChavesVazias(const char* momento, std::initializer_list<int> chaves = {7, 9}) {
        for (int chave : chaves)
            EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = " + std::to_string(chave)), "0")
                << "key " << chave << " " << momento;
        EXPECT_EQ(F_eDocImpressaoBoleto, nullptr) << momento;
    }
};

TEST_F(Boletos, OnTheManagersOwnAccountTheSlipFormMakesThemAndTheButtonMakesThePendingOnes) {
    Lista(9237);
    Gerenciar([&](TF_eDoc_Nativo& t) {
        // The account not homologated for slips yet: the authorisation warns and
        // leaves the four slips pending.
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Nfe(21000, "SITUACAO"), "A") << Log(t);
        EXPECT_TRUE(erp.Ui().Shown("Não está homologada a impressão de boleto para a conta 0098765-4")) << Log(t);
        EXPECT_EQ(Guardados(), 0);
        ChavesVazias("after the authorisation");

        // Homologated, the button makes the pending slips of each NF-e.
        Homologa();
        t.RichProgresso->Lines.Clear();
        ASSERT_TRUE(erp.Ui().Click(t.btnGerarBoleto));
        EXPECT_NE(Log(t).find("Iniciando geração e envio dos Boletos..."), std::string::npos) << Log(t);
        EXPECT_NE(Log(t).find("Geração dos Boletos Concluída..."), std::string::npos) << Log(t);
        EXPECT_EQ(Guardados(), 4);
        ChavesVazias("after the button");

        // Nothing pending any more.
        erp.Ui().ClearLog();
        ASSERT_TRUE(erp.Ui().Click(t.btnGerarBoleto));
        EXPECT_TRUE(erp.Ui().Shown("Operação permitida somente para notas que possuem Boletos Pendentes!"));
        EXPECT_EQ(Guardados(), 4);
    });
}

// The button's slips are made and stored, but neither viewer nor spooler
// can be started: the run ends in the red failure line, not in success.
TEST_F(Boletos, SlipsThatReachNoViewerOrPrinterEndTheRunInFailure) {
    Lista(9237);
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Nfe(21000, "SITUACAO"), "A") << Log(t);
        Homologa();
        int entregas = 0;
        foundation_detail::IniciaPrograma() = [&entregas](const std::vector<std::string>&) {
            ++entregas;
            return false;
        };
        t.RichProgresso->Lines.Clear();
        ASSERT_TRUE(erp.Ui().Click(t.btnGerarBoleto));
        EXPECT_GT(entregas, 0);
        EXPECT_EQ(VezesNoLog(t, "Falha no Envio dos Boletos!"), 2) << Log(t);  // a run per invoice
        EXPECT_EQ(Log(t).find("Geração dos Boletos Concluída..."), std::string::npos) << Log(t);
        EXPECT_EQ(Guardados(), 4);
    });
}

// A list of one NF-e goes synchronously and its answer is resolved inside the
// send: its slips are made on the manager's own account, or handed to the
// service on the service's, once.
TEST_F(Boletos, AListOfOneInvoiceHasItsSlipsMadeOnce) {
    Homologa();
    EnviaUmaNota(9237, "Iniciando geração e envio dos Boletos...");
    EXPECT_EQ(Guardados(), 2);
}

TEST_F(Boletos, AListOfOneInvoiceHandsItsSlipsToTheServiceOnce) {
    ContaDoServico();
    EnviaUmaNota(21100, "Integração PlugBoleto. Incluindo boletos, Aguarde...");
    const std::vector<std::string> pedidos = Pedidos();
    EXPECT_EQ(std::count(pedidos.begin(), pedidos.end(), "POST /api/v1/boletos/impressao/lote"), 2) << "one per title";
}

// The first NF-e of the list is authorised, but its authorised file cannot
// be left (a folder stands in its place), so no XML is stored to draw its
// DANFE from: that mail is a red line, and the second NF-e's mail and both
// NF-e's slips still follow the authorisation.
TEST_F(Boletos, AMailThatCannotBeMadeAfterTheAuthorisationStillLeavesTheSlipsAndTheOtherMails) {
    Homologa();
    Lista(9237);
    edoc_test::TServidorSmtp smtp{edoc_test::TServidorSmtp::TOpcoes()};
    CorreioNoServidor(smtp);
    erp.Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
             "(21001, 21002, 'compras@cliente.com.br', 'FA')");
    const std::string primeira = Nfe(21000, "CHAVE_ACESSO"), segunda = Nfe(21001, "CHAVE_ACESSO");
    std::filesystem::create_directories(rtl::IncludeTrailingPathDelimiter(f->spdNFe->DiretorioXmlDestinatario) +
                                        primeira + "-nfe.xml");
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Nfe(21000, "SITUACAO") + Nfe(21001, "SITUACAO"), "AA") << Log(t);
        ASSERT_EQ(Nfe(21000, "ARQUIVO_NFE"), "");
        EXPECT_EQ(VezesNoLog(t, "Iniciando geração e envio dos Boletos..."), 1) << Log(t);
        const auto mensagens = smtp.Mensagens();
        ASSERT_EQ(mensagens.size(), 1u) << Log(t);
        EXPECT_NE(mensagens[0].dados.find(segunda + ".pdf"), std::string::npos);
        EXPECT_EQ(mensagens[0].dados.find(primeira), std::string::npos);
    });
    EXPECT_EQ(Guardados(), 4) << "both NF-e's slips";
}

// The service's slips merged into one document: a merge that fails (the
// merged file's place taken) leaves a red line in the log, not silence.
TEST_F(Boletos, AFailedMergeOfTheServicesSlipsIsLoggedInRed) {
    ContaDoServico();
    const std::filesystem::path mesclado = std::filesystem::path(rtl::PrivateTempDir()) / "Merge.pdf";
    std::filesystem::create_directories(mesclado / "aberto");
    rtl::TFinally libera([&] { std::filesystem::remove_all(mesclado); });
    Lista(21100, {Numero(21000)});
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Nfe(21000, "SITUACAO"), "A") << Log(t);
        int vermelhas = 0;
        for (int i = 0; i < t.RichProgresso->Lines.Count(); ++i)
            vermelhas += t.RichProgresso->Lines[i] == "Erro Geração de Boleto: não foi possível imprimir os boletos" &&
                         t.RichProgresso->LineAttributes(i).Color == U_eDoc_Comum::kCorFalha;
        EXPECT_EQ(vermelhas, 1) << Log(t);
    });
    EXPECT_EQ(Guardados(), 2) << "the service's slips are stored all the same";
}

// "Gerar Boleto" on the list once its titles are moved to the service's
// account: the service takes every open title of the list at once, so both
// pending invoices make one inclusion and one print of the merged slips.
TEST_F(Boletos, GerarBoletoOnTheServicesAccountIncludesAndPrintsTheListOnce) {
    ContaDoServico();
    Lista(9237);
    Gerenciar([&](TF_eDoc_Nativo& t) {
        // Bradesco's own account not homologated: the send leaves the slips pending.
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Nfe(21000, "SITUACAO") + Nfe(21001, "SITUACAO"), "AA") << Log(t);
        ASSERT_EQ(Guardados(), 0);
        erp.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 21100");
        t.RichProgresso->Lines.Clear();
        ASSERT_TRUE(erp.Ui().Click(t.btnGerarBoleto));
        EXPECT_EQ(VezesNoLog(t, "Integração PlugBoleto. Incluindo boletos, Aguarde..."), 1) << Log(t);
        EXPECT_EQ(VezesNoLog(t, "Iniciando geração e envio dos Boletos..."), 0) << Log(t);
    });
    const std::vector<std::string> pedidos = Pedidos();
    EXPECT_EQ(std::count(pedidos.begin(), pedidos.end(), "POST /api/v1/boletos/lote"), 4) << "one per title";
    EXPECT_EQ(std::count(pedidos.begin(), pedidos.end(), "POST /api/v1/boletos/impressao/lote"), 4);
    EXPECT_EQ(Guardados(), 4);
}

// "Documentos" on the list after its authorisation: the first note billed
// by duplicata, the second by slips whose account is homologated only now.
TEST_F(Boletos, DocumentosStopsAtAnUnknownDuplicataLayoutOrSettledTitlesElseMakesTheSlipsAndEmptiesItsKeys) {
    PrimeiraPorDuplicata("modelo_x");
    int perguntas = 0;
    vcl::TButton* TF_eDoc_MensagemBoleto::*resposta = &TF_eDoc_MensagemBoleto::btnCancela;
    erp.Ui().OnModal<TF_eDoc_MensagemBoleto>("TF_eDoc_MensagemBoleto", [&](TF_eDoc_MensagemBoleto& d) {
        ++perguntas;
        erp.Ui().Click(d.*resposta);
    });
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Nfe(21001, "SITUACAO"), "A") << Log(t);
        Homologa();
        struct Caso {
            const char *nome, *preparo, *aviso;
        };
        for (const Caso& c : {
                 Caso{"unknown duplicata layout", "UPDATE KORVA.CONFIG_KORVA SET IMPRIME_DUPLICATA = 'modelo_x'",
                      "Layout de Duplicata (MODELO_X) não homologado para o eDoc! Verifique os parametros de "
                      "configuração do sistema."},
                 Caso{"titles settled",
                      "UPDATE KORVA.CONFIG_KORVA SET IMPRIME_DUPLICATA = NULL; "
                      "UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = TRUNC(SYSDATE)",
                      "Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser feito direto no "
                      "programa de Títulos a Receber."},
                 // The pending-slips question cancelled: nothing made.
                 Caso{"question cancelled", "UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL", nullptr},
             }) {
            erp.Script(c.preparo);
            erp.Ui().ClearLog();
            ASSERT_TRUE(erp.Ui().Click(t.btnDocumentos)) << c.nome;
            if (c.aviso) {
                EXPECT_TRUE(erp.Ui().Shown(c.aviso)) << c.nome;
            }
            EXPECT_EQ(perguntas, c.aviso ? 0 : 1) << c.nome;
            EXPECT_EQ(Guardados(), 0) << c.nome;
            ChavesVazias(c.nome, {7, 8, 9});
            EXPECT_TRUE(t.btnDocumentos->Enabled()) << c.nome;
        }
        // Answered yes: the slips of the note billed by slips are made.
        resposta = &TF_eDoc_MensagemBoleto::btnSim;
        ASSERT_TRUE(erp.Ui().Click(t.btnDocumentos));
        EXPECT_EQ(perguntas, 2);
        EXPECT_EQ(Guardados(), 2) << Log(t);
        ChavesVazias("after the slips", {7, 8, 9});
    });
}

// "Documentos" when its key lists cannot be emptied at the end (the stand-in
// refuses the delete of the selected invoices' key): the refusal reaches the
// user as an error after the button's own warning, the slip form is freed
// and the buttons come back; the program goes on.
TEST_F(Boletos, DocumentosWhoseKeysCannotBeEmptiedShowsTheErrorAndEndsClean) {
    Lista(9237);
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Nfe(21001, "SITUACAO"), "A") << Log(t);
        erp.Script(R"(
UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = TRUNC(SYSDATE);
CREATE TRIGGER KORVA.TRG_LISTA_7 BEFORE DELETE ON KORVA.CLAUSULA_IN FOR EACH ROW
BEGIN
  IF :OLD.CHAVE = 7 THEN RAISE_APPLICATION_ERROR(-20007, 'Lista 7 em uso'); END IF;
END;
/
)");
        erp.Ui().ClearLog();
        ASSERT_TRUE(erp.Ui().Click(t.btnDocumentos));
        const std::vector<std::string> textos = erp.Ui().Texts();
        ASSERT_EQ(textos.size(), 2u) << (textos.empty() ? "" : textos.back());
        EXPECT_EQ(textos[0].rfind("Os Títulos a Receber estão baixados!", 0), 0u) << textos[0];
        EXPECT_NE(textos[1].find("Lista 7 em uso"), std::string::npos) << textos[1];
        EXPECT_NE(Valor("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 7"), "0");
        EXPECT_EQ(F_eDocImpressaoBoleto, nullptr);
        EXPECT_TRUE(t.btnDocumentos->Enabled());
    });
}

// "Documentos" takes the duplicata text by the company's business line and
// the list's trader orders (an order whose representative is the customer
// itself with a commission of composition 'R'), or the list's orders under a
// commission of kind 3, or a list distributed by customer.
TEST_F(Boletos, TheDuplicataTextFollowsTheBusinessLineAndTheListsTraderOrders) {
    Lista(9237);
    erp.Script(R"(
INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (9004, 'CARTEIRA', 'CA');
UPDATE KORVA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 9004;
INSERT INTO KORVA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (3, 'DOVOZEDA', 'N');
INSERT INTO KORVA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (21800, 'REVENDA', 'R');
INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_ENTIDADE, ID_TIPO_COMISSAO)
  VALUES (21801, 'CASA DE CARNES BH', 21002, 21800);
INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_TIPO_COMISSAO) VALUES (21802, 'REPRESENTANTE', 3);
INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_ENTIDADE, ID_TIPO_COMISSAO)
  VALUES (21803, 'OUTRO CLIENTE', 21999, 21800);
)");
    Gerenciar([&](TF_eDoc_Nativo& t) {
        struct Caso {
            const char *ramo, *representante, *distribuir;
            db::TQuery* TF_eDoc_Base::*texto;
        };
        for (const Caso& c : {
                 Caso{"OUTR", "NULL", "NULL", &TF_eDoc_Base::Q_Impressao_Duplicata},
                 Caso{"FRIG", "NULL", "NULL", &TF_eDoc_Base::Q_Impressao_Duplicata_MetodoC},
                 // Another customer's representative is no trader order.
                 Caso{"FRIG", "21803", "NULL", &TF_eDoc_Base::Q_Impressao_Duplicata_MetodoC},
                 Caso{"FRIG", "21802", "NULL", &TF_eDoc_Base::Q_DuplicataSemTitulo},
                 Caso{"SOAP", "21801", "NULL", &TF_eDoc_Base::Q_Duplicata_Dovozeda},
                 Caso{"FRIG", "NULL", "'C'", &TF_eDoc_Base::Q_Duplicata_Dovozeda},
             }) {
            const std::string caso = std::string(c.ramo) + " " + c.representante + " " + c.distribuir;
            erp.Script(std::string("UPDATE KORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = '") + c.ramo +
                       "' WHERE CODIGO_EMPRESA = 1; UPDATE KORVA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = " +
                       c.representante + "; UPDATE KORVA_VEN.ROMANEIO SET DISTRIBUIR = " + c.distribuir);
            t.sql_impressao_duplicata.clear();
            // The typed invoices are then refused: the text is chosen before.
            ASSERT_TRUE(erp.Ui().Click(t.btnDocumentos)) << caso;
            EXPECT_EQ(t.sql_impressao_duplicata, (t.*c.texto)->SQL().Text()) << caso;
            ChavesVazias(caso.c_str(), {7, 8, 9});
        }
    });
}

// The manager-server screen's "Documentos" on the same authorised list: the
// duplicata layout by "imprime_duplicata" (upper-cased; the export called
// with the screen's global form), the slips previewed without the
// pending-slips question, and its keys emptied on every path.
rtl::TComponent* formularioDaExportacao = nullptr;
int chamadasDaExportacao = 0;
void ExportacaoDuplicata(rtl::TComponent** formulario) {
    formularioDaExportacao = *formulario;
    ++chamadasDaExportacao;
}

TEST_F(Boletos, TheManagerServerDocumentsTakeTheDuplicataLayoutByNameAndPreviewTheSlipsUnasked) {
    PrimeiraPorDuplicata("");
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Nfe(21001, "SITUACAO"), "A") << Log(t);
    });
    Homologa();
    U_Impressao::RegistraExportacao("ex_impressao_duplicata_corvane", &ExportacaoDuplicata);
    int perguntas = 0, duplicatas = 0;
    erp.Ui().OnModal<TF_eDoc_MensagemBoleto>("TF_eDoc_MensagemBoleto", [&](TF_eDoc_MensagemBoleto& d) {
        ++perguntas;
        erp.Ui().Click(d.btnSim);
    });
    erp.Ui().OnModal("TF_Preview", [&](vcl::TCustomForm& p) {
        if (F_eDocImpressaoBoleto && F_eDocImpressaoBoleto->Q_Duplicata->Active()) ++duplicatas;
        erp.Ui().CloseForm(&p);
    });
    U_KORVA::InsereClausulaIn(14, 21100.0);  // the list the ERP hands over again
    // The screen reads the server's emission mode when it shows.
    fiscaltest::ServidorManager servidor;
    NoServidorManager(servidor);
    auto* m = vcl::CreateForm<TF_eDoc>(vcl::Application);
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        mostrou = true;
        ASSERT_TRUE(erp.Ui().Click(t.b_SelecionarTodos));
        struct Caso {
            const char *layout, *aviso;
            int duplicatas, exportacoes, slips;
        };
        for (const Caso& c : {
                 Caso{"ex_impressao_duplicata_holvar",
                      "Layout de Duplicata (EX_IMPRESSAO_DUPLICATA_HOLVAR) não homologado para o eDoc! Verifique os "
                      "parametros de configuração do sistema.",
                      0, 0, 0},
                 Caso{"padrao", nullptr, 1, 0, 2},
                 Caso{"ex_impressao_duplicata_corvane", nullptr, 1, 1, 2},
                 Caso{"", nullptr, 1, 1, 2},
             }) {
            erp.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_DUPLICATA = ") +
                     (*c.layout ? "'" + std::string(c.layout) + "'" : std::string("NULL")));
            erp.Ui().ClearLog();
            ASSERT_TRUE(erp.Ui().Click(t.btnDocumentos)) << c.layout;
            if (c.aviso) {
                EXPECT_TRUE(erp.Ui().Shown(c.aviso)) << c.layout;
            }
            EXPECT_EQ(duplicatas, c.duplicatas) << c.layout;
            EXPECT_EQ(chamadasDaExportacao, c.exportacoes) << c.layout;
            EXPECT_EQ(Guardados(), c.slips) << c.layout << " " << t.RichProgresso->Lines.Text();
            ChavesVazias(c.layout, {7, 8, 9});
            EXPECT_TRUE(t.btnDocumentos->Enabled()) << c.layout;
        }
        erp.Ui().CloseForm(&t);
    });
    m->gerenciarRomaneio();
    EXPECT_TRUE(mostrou);
    EXPECT_EQ(formularioDaExportacao, static_cast<rtl::TComponent*>(F_eDoc));
    EXPECT_EQ(perguntas, 0) << "this screen asks nothing before the slips";
    m->Free();
}

// The duplicata exports handed the manager's form variable: Corvane's,
// through "Documentos", fills the manager's own duplicata query from the
// text the button chose, with the notes' key and order; the layouts that
// print on the invoiced-notes screen's component refuse the manager.
TEST_F(Boletos, TheDuplicataExportsReadTheManagersOwnQueriesOrRefuseIt) {
    PrimeiraPorDuplicata("ex_impressao_duplicata_corvane");
    using Rotina = void (*)(rtl::TComponent**);
    ComCorvaneAutorizada(21001, [&](TF_eDoc_Nativo& t) {
        Homologa();
        t.sql_impressao_duplicata.clear();
        ASSERT_TRUE(erp.Ui().Click(t.btnDocumentos));
        ASSERT_FALSE(t.sql_impressao_duplicata.empty());
        EXPECT_EQ(t.Q_Impressao_Duplicata->SQL().Text(),
                  t.sql_impressao_duplicata +
                      "and nf.sequencial_nota_saida in ( SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0) \r\n"
                      "order by nf.nota_saida\r\n");
        ChavesVazias("after the duplicatas", {7, 8, 9});
        EXPECT_TRUE(t.btnDocumentos->Enabled());

        struct Caso {
            const char* firma;
            Rotina rotina;
        };
        for (const Caso& c : {Caso{"Holvar", &U_Impressao_Duplicata_Holvar::ImpressaoDuplicataHolvar},
                              Caso{"Brastel", &U_Impressao_Duplicata_Brastel::ImpressaoDuplicataBrastel}}) {
            try {
                rtl::TComponent* formulario = t.formularioGlobal();
                c.rotina(&formulario);
                ADD_FAILURE() << c.firma << " printed from the manager";
            } catch (const rtl::Exception& e) {
                EXPECT_EQ(std::string(e.what()), std::string("A duplicata ") + c.firma +
                                                     " é impressa somente pela tela de notas faturadas.");
            }
        }
    });
}

// The manager's Corvane duplicata of a list billed on two instalments of a
// wallet ("CA"): "Documentos" writes Dup.txt with one block per title, the
// note's number, the title's amount and due date, the customer's city from
// the city table; the notes' keys are empty again afterwards.
TEST_F(Boletos, TheManagersCorvaneDuplicataPrintsABlockPerTitleOfTheBilledNote) {
    VendaEmSaoPaulo();
    erp.Script(R"(
INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (9004, 'CARTEIRA', 'CA');
INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (21900, '30/60');
INSERT INTO KORVA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS, PERCENTUAL)
  VALUES (21900, 1, 30, 50);
INSERT INTO KORVA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS, PERCENTUAL)
  VALUES (21900, 2, 60, 50);
INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, DESCRICAO) VALUES (5101, 'S', 'VENDA DE PRODUCAO');
INSERT INTO KORVA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM) VALUES (23, '0201.30.00');
UPDATE KORVA_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = 23 WHERE SEQUENCIAL_PRODUTO = 1;
INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (3, 'SAO PAULO', 'SP', 3550308);
INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('01305-000', 3);
UPDATE KORVA_FIN.CLIENTE SET ENDERECO = 'RUA AUGUSTA', NUMERO = '10', BAIRRO = 'CONSOLACAO', CIDADE = 'S PAULO', CEP = '01305-000',
  CGC = '45.678.901/0001-23', INSCRICAO_ESTADUAL = '110042490114', TIPO_PESSOA = 'J' WHERE CODIGO_CLIENTE = 21003;
UPDATE KORVA.CONFIG_KORVA SET IMPRIME_DUPLICATA = 'ex_impressao_duplicata_corvane';
)");
    // Billed under the NF-e numbering of series 1, sent to the homologation services.
    erp.Exec("UPDATE KORVA_VEN.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 1, ESPECIE = 'NFE', SERIE = 1");
    const int id =
        Fatura(21100, {}, {", ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO, TIPO_FRETE", ", 9004, 21900, '9'"});
    ASSERT_NE(id, 0);
    erp.Exec("UPDATE KORVA_VEN.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 2");
    U_KORVA::InsereClausulaIn(14, 21100.0);
    ComCorvaneAutorizada(id, [&](TF_eDoc_Nativo& t) {
        // Written in the process's own folder.
        const std::string arquivo = rtl::PrivateTempDir() + "Dup.txt";
        std::filesystem::remove(arquivo);
        erp.Ui().ClearLog();
        ASSERT_TRUE(erp.Ui().Click(t.btnDocumentos));
        EXPECT_TRUE(erp.Ui().Texts().empty()) << erp.Ui().Texts().front();
        ChavesVazias("after the duplicatas", {0, 7, 8, 9});
        ASSERT_TRUE(std::filesystem::exists(arquivo));
        const std::string dup = rtl::ReadFileText(arquivo);
        std::vector<std::string> l;
        for (size_t i = 0, fim; (fim = dup.find("\r\n", i)) != std::string::npos; i = fim + 2)
            l.push_back(dup.substr(i, fim - i));
        ASSERT_EQ(l.size(), 2u * 36 + 1) << dup;
        EXPECT_EQ(l[72], "\x1B\x12");
        const std::string nota = rtl::FormatFloat(
            "000000",
            std::stod(Valor("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = " + std::to_string(id))));
        auto col = [](int coluna, const std::string& texto) { return std::string(size_t(coluna - 1), ' ') + texto; };
        for (int parcela = 1; parcela <= 2; ++parcela) {
            const size_t b = size_t(parcela - 1) * 36;
            auto doTitulo = [&](const std::string& coluna) {
                return Valor("SELECT " + coluna + " FROM KORVA_FIN.TITULO_RECEBER WHERE PARCELA = " +
                             std::to_string(parcela) +
                             " AND SEQUENCIAL_NOTA_SAIDA = (SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA"
                             " WHERE ID_NOTA_FISCAL = " + std::to_string(id) + ")");
            };
            EXPECT_EQ(l[b], "\x1B\x0F");
            EXPECT_EQ(l[b + 5], col(91, doTitulo("TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY')")));
            EXPECT_EQ(l[b + 9], col(39, nota + std::string(17, ' ') + "150,00" + std::string(17, ' ') +
                                            doTitulo("NUMERO_TITULO") + std::string(9, ' ') +
                                            doTitulo("TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY')")))
                << parcela;
            EXPECT_EQ(l[b + 16], col(48, "ACOUGUE PAULISTA"));
            EXPECT_EQ(l[b + 17], col(48, "RUA AUGUSTA, 10"));
            EXPECT_EQ(l[b + 19], col(48, "SAO PAULO - SP" + std::string(43, ' ') + "01305-000"));
            EXPECT_EQ(l[b + 21], col(48, "45.678.901/0001-23" + std::string(43, ' ') + "110042490114"));
        }
    });
}

TEST_F(Boletos, OnTheServicesAccountTheSlipsGoToTheServiceNeverThroughTheFormNorFromACTeSession) {
    ContaDoServico();
    // A second company keeps its own parameter row on the same account: each
    // title still goes to the service once.
    erp.Exec("INSERT INTO KORVA_FIN.PARAMETROS_COBRANCA (CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, "
             "ID_ESPECIE_COBRANCA, QR_CODE_GERAR, IMPRIME_BOLETO, TIPO_COBRANCA_CONTA) VALUES (2, 21100, 9003, 0, 0, 'P')");
    Lista(21100);
    // A "." stands for a bank number not given yet.
    erp.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '.' WHERE PARCELA = 1");
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Nfe(21001, "SITUACAO"), "A") << Log(t);
        EXPECT_NE(Log(t).find("Integração PlugBoleto. Incluindo boletos, Aguarde..."), std::string::npos) << Log(t);
        EXPECT_EQ(Log(t).find("Iniciando geração e envio dos Boletos..."), std::string::npos) << "not the slip form's run";
        ChavesVazias("after the service", {7, 9, 10, 12, 13});
    });
    const std::vector<std::string> pedidos = Pedidos();
    ASSERT_FALSE(pedidos.empty());
    EXPECT_EQ(pedidos.front(), "POST /api/v1/boletos/lote");
    EXPECT_EQ(std::count(pedidos.begin(), pedidos.end(), "POST /api/v1/boletos/lote"), 4) << "one per title";
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE ID_INTEGRACAO_PLUGBOLETO IS NOT NULL"), "4");
    EXPECT_EQ(Valor("SELECT COUNT(DISTINCT NUMERO_TITULO_BANCO) FROM KORVA_FIN.TITULO_RECEBER "
                    "WHERE NVL(NUMERO_TITULO_BANCO, '.') <> '.'"),
              "4");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_PLUGBOLETO WHERE RESULTADO = 'Sucesso' "
                    "AND MENSAGEM LIKE 'Boleto com título nosso número % foi incluído.'"),
              "4");
    // Then their PDFs, asked of the service and printed.
    EXPECT_NE(std::find(pedidos.begin(), pedidos.end(), "POST /api/v1/boletos/impressao/lote"), pedidos.end());

    // The service's PDFs become the titles' stored slips (one each, the
    // earlier ones replaced), which the print after sending reads.
    EXPECT_EQ(Guardados(), 4) << "the service's slips are stored";

    // A CT-e session afterwards: its "Documentos" are the CT-e documents,
    // the list's open titles are none of its slips.
    Preparar(*f->spdCTe);
    erp.Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, FORMA_EMISSAO, "
             "FECHADO, TOMADOR_PAPEL, TIPO_CTE) VALUES (21500, 1, 21500, 1, 'A', 1, 1, 0, 0)");
    U_KORVA::InsereClausulaIn(15, 21500.0);
    const size_t feitos = servico->Requests().size();
    bool documentosCTe = false, mostrou = false;
    erp.Ui().OnModal<TF_eDocImpressaoDocumentos>("TF_eDocImpressaoDocumentos", [&](TF_eDocImpressaoDocumentos& d) {
        documentosCTe = true;
        erp.Ui().Click(d.B_Sair);
    });
    erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& t) {
        mostrou = true;
        t.RichProgresso->Lines.Clear();
        ASSERT_TRUE(erp.Ui().Click(t.btnDocumentos));
        EXPECT_EQ(Log(t).find("Integração PlugBoleto"), std::string::npos) << Log(t);
        erp.Ui().CloseForm(&t);
    });
    f->gerenciarCTe();
    ASSERT_TRUE(mostrou);
    EXPECT_TRUE(documentosCTe);
    EXPECT_EQ(servico->Requests().size(), feitos) << "nothing more asked of the slip service";
}


// Bradesco numbers its slips by the order: a title the billing related to no
// order goes to the service under its invoice's number, not its own.
TEST_F(Boletos, ATitleWithoutAnOrderGoesToTheServiceUnderItsInvoicesNumber) {
    ContaDoServico();
    Lista(21100);
    erp.Exec("UPDATE KORVA_VEN.PEDIDO SET NUMERO_PEDIDO = SEQUENCIAL_PEDIDO - 17000");
    erp.Exec("UPDATE KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_PEDIDO = NULL "
             "WHERE SEQUENCIAL_NOTA_SAIDA = 21000");
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Nfe(21000, "SITUACAO"), "A") << Log(t);
        ASSERT_EQ(Nfe(21001, "SITUACAO"), "A") << Log(t);
    });
    std::vector<std::string> documentos;
    for (const auto& p : servico->Requests())
        if (p.Method == "POST" && p.Target == "/api/v1/boletos/lote")
            for (const auto& boleto : nlohmann::json::parse(rtl::FromAnsi(p.Body)))
                documentos.push_back(boleto.at("TituloNumeroDocumento").get<std::string>());
    std::sort(documentos.begin(), documentos.end());
    EXPECT_EQ(documentos, (std::vector<std::string>{"21000", "21000", "4001", "4001"}));
}

// A title's daily interest goes to the service as an amount per day (code
// 1) from its due date; a title without interest goes with none.
TEST_F(Boletos, TheTitlesDailyInterestGoesToTheServiceAsAnAmountPerDay) {
    ContaDoServico();
    Lista(21100);
    erp.Exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_MORA = NULL");
    erp.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET MORA_DIARIA = DECODE(SEQUENCIAL_NOTA_SAIDA, 21000, 0.41, NULL)");
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Nfe(21000, "SITUACAO") + Nfe(21001, "SITUACAO"), "AA") << Log(t);
    });
    std::vector<std::string> juros;
    for (const auto& p : servico->Requests())
        if (p.Method == "POST" && p.Target == "/api/v1/boletos/lote")
            for (const auto& b : nlohmann::json::parse(rtl::FromAnsi(p.Body))) {
                const std::string data = b.value("TituloDataJuros", "?");
                juros.push_back(b.value("TituloCodigoJuros", "?") + " " + b.value("TituloValorJuros", "?") + " " +
                                (data.empty() ? "-" : data == b.value("TituloDataVencimento", "") ? "vencimento" : data));
            }
    std::sort(juros.begin(), juros.end());
    EXPECT_EQ(juros, (std::vector<std::string>{"  -", "  -", "1 0,41 vencimento", "1 0,41 vencimento"}));
}

// The manager-server screen's first slip that cannot be shown (no opener
// starts) leaves a red line in the log, not silence.
TEST_F(Boletos, TheManagerServerScreensSlipThatCannotBeShownIsLoggedInRed) {
    ContaDoServico();
    Lista(21100);
    foundation_detail::IniciaPrograma() = [](const std::vector<std::string>&) { return false; };
    auto* m = GerenciadorServidorNaLista();
    m->IncluirBoletosPlugBoleto();
    int vermelhas = 0;
    for (int i = 0; i < m->RichProgresso->Lines.Count(); ++i)
        vermelhas += m->RichProgresso->Lines[i] == "Erro Geração de Boleto: não foi possível imprimir os boletos" &&
                     m->RichProgresso->LineAttributes(i).Color == U_eDoc_Comum::kCorFalha;
    EXPECT_EQ(vermelhas, 1) << m->RichProgresso->Lines.Text();
    EXPECT_EQ(Guardados(), 4) << "the service's slips are stored all the same";
    m->Free();
}

TEST_F(Boletos, TheManagerServerScreenIncludesEveryOpenTitleOfTheListAndPreviewsTheFirstSlip) {
    ContaDoServico();
    Lista(21100);
    // The titles keep the bank numbers they were given; the run numbers none.
    erp.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '600' || SEQUENCIAL_TITULO_RECEBER");
    std::vector<std::string> abertos;
    foundation_detail::IniciaPrograma() = [&](const std::vector<std::string>& a) {
        abertos.push_back(a.empty() ? std::string() : a.back());
        return true;
    };
    auto* m = GerenciadorServidorNaLista();
    ASSERT_FALSE(m->Q_Romaneio->IsEmpty());
    // The certificate is the service's row's: an expired one stops the run,
    // whatever another kind of collection on the account records.
    erp.Script(R"(
UPDATE KORVA_FIN.PARAMETROS_COBRANCA SET CERTIFICADO_BOLETO_VENCIMENTO = TO_DATE('01/12/2026', 'DD/MM/YYYY');
INSERT INTO KORVA_FIN.PARAMETROS_COBRANCA (CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, QR_CODE_GERAR,
  IMPRIME_BOLETO, TIPO_COBRANCA_CONTA, CERTIFICADO_BOLETO_VENCIMENTO) VALUES (2, 21100, 9003, 0, 0, 'B', TO_DATE('01/12/2030', 'DD/MM/YYYY'));
)");
    std::string erro;
    try {
        m->IncluirBoletosPlugBoleto();
    } catch (const rtl::Exception& e) {
        erro = e.Message();
    }
    EXPECT_TRUE(erro.starts_with("O Certificado está Vencido desde 01/12/2026!")) << erro;
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE ID_INTEGRACAO_PLUGBOLETO IS NOT NULL"), "0");
    erp.Exec("UPDATE KORVA_FIN.PARAMETROS_COBRANCA SET CERTIFICADO_BOLETO_VENCIMENTO = NULL");
    m->RichProgresso->Lines.Clear();
    m->IncluirBoletosPlugBoleto();
    const std::string log = m->RichProgresso->Lines.Text();
    EXPECT_NE(log.find("Incluindo Boletos no PlugBoleto. Por Favor, Aguarde..."), std::string::npos) << log;
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER "
                    "WHERE NUMERO_TITULO_BANCO = '600' || SEQUENCIAL_TITULO_RECEBER"),
              "4")
        << "titles with bank numbers are not numbered again";
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE ID_INTEGRACAO_PLUGBOLETO IS NOT NULL"), "4")
        << log;
    const std::vector<std::string> pedidos = Pedidos();
    EXPECT_NE(std::find(pedidos.begin(), pedidos.end(), "POST /api/v1/boletos/impressao/lote"), pedidos.end());
    EXPECT_EQ(abertos.size(), 1u) << "only the first title's slip is shown";
    EXPECT_EQ(Guardados(), 4) << "the others are stored for later";
    ChavesVazias("after the manager's run", {9, 10, 12, 13});
    m->Free();
}

}  // namespace
