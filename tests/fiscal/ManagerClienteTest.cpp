// The manager-server screen's client against the document-manager peer: the
// company's connection and cookie, the document query by key, the status
// answer, the error form; and the reading of query lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "EdocTextos.h"
#include "Entregues.h"
#include "InutilizacoesDoServidor.h"
#include "FakeHttpServer.h"
#include "DatasCancelamento.h"
#include "NFeEnvioFixture.h"
#include "DemonstracaoManager.h"
#include "ManagerFixture.h"
#include "NFeEnvioFixture.h"
#include "billing/edoc/U_eDocCancelamento.h"
#include "billing/edoc/U_eDocObservacao.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "erpdb/ErpDb.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "fiscal/U_Inutilizacao_eDoc.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_LinhaManager.h"
#include "fiscal/U_eDocContingenciaEPEC.h"
#include "fiscal/U_eDoc_Impressao_Comprovantes.h"
#include "foundation/U_KORVA.h"
#include "integrations/U_CieloCheckout.h"
#include "net/IdHTTP.h"
#include "oraemu/Engine.h"
#include "report/Roles.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Finally.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "webhooks/Webhooks.h"

namespace {

class Cliente : public mgrtest::ManagerTest, public ::testing::WithParamInterface<const char*> {
protected:
    nlohmann::json Configuracao() override {
        nlohmann::json c = ManagerTest::Configuracao();
        c["delimitador"] = Delimitador();
        return c;
    }
    virtual std::string Delimitador() { return "|"; }
    void SetUp() override {
        // The peer checks its certificate against today's date, not the fixture's day.
        rtl::SetClock({});
        ManagerTest::SetUp();
        erp.Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, CGC, UF) VALUES (1, '12.345.678/0001-90', 'SP')");
        erp.Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)");
        erp.Exec(mgrtest::ParametrosDoManager(*peer, 1, Delimitador()));
        erp.Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO) "
                 "VALUES (5, 1, 123, 'P')");
        f = dynamic_cast<TF_eDoc*>(U_ControleTipoDocumento::criarTelaEdoc(0, 1));
        ASSERT_NE(f, nullptr);
        f->Q_NFe->ParamByName("id_nota_fiscal").SetAsFloat(5);
        f->Q_NFe->Open();
    }
    void TearDown() override {
        if (f) f->Free();
        for (const auto& failure : erp.Ui().Failures()) ADD_FAILURE() << failure;
        ManagerTest::TearDown();
    }
    // Invoice 5 with its outbound note, the screen's selection.
    void SelecionaNota5() {
        erp.Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL) VALUES (5, 1, 5)");
        U_KORVA::LimpaClausulaIn(1);
        U_KORVA::InsereClausulaIn(1, 5.0);
        f->Q_NFeSelecionada->Close();
        f->Q_NFeSelecionada->Open();
        ASSERT_FALSE(f->Q_NFeSelecionada->IsEmpty());
    }
    // Sends one NF-e and returns its key as the server keeps it.
    std::string EnviarNFe(long lote, long numero) {
        rtl::TStringList campos;
        campos.Add("arquivo=" + U_KORVA::CodificaURL(mgrtest::LoteNFe(lote, numero)));
        f->validaException(f->Post("/ManagerAPIWeb/nfe/envia", campos));
        std::string r = f->Get("/ManagerAPIWeb/nfe/consulta?Campos=chave&Visao=TspdNFe&Filtro=lote=" + std::to_string(lote));
        f->validaException(r);
        return rtl::Trim(r);
    }

    // The server cancels the NF-e of the key by itself, as another station would.
    void CanceladaNoServidor(const std::string& chave) {
        rtl::TStringList campos;
        campos.Add("ChaveNota=" + chave + "&Justificativa=Pedido duplicado");
        campos.Add("CNPJ=" + f->Q_Parametros->FieldByName("CNPJ").AsString());
        campos.Add("Grupo=" + f->Q_Parametros->FieldByName("EDOC_GRUPO").AsString());
        f->validaException(f->Post("/ManagerAPIWeb/nfe/cancela", campos));
    }

    // CT-e 71, closed and in typing, of trip 81: the trip's issuer as the
    // trip keeps it, the CT-e's as the CT-e does.
    void CTeDaViagem(const std::string& emitenteViagem, const std::string& emitenteCTe) {
        erp.Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, EMITENTE_CPF_CNPJ) "
                 "VALUES (81, 1, '" + emitenteViagem + "')");
        erp.Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, FECHADO, "
                 "EMITENTE_CNPJ, ID_CTE_VIAGEM) VALUES (71, 1, 71, 1, 'D', 1, '" + emitenteCTe + "', 81)");
    }

    testsupport::ErpDatabase erp;
    TF_eDoc* f = nullptr;
};

TEST_F(Cliente, TheCookieIsOneUnencodedLineAndTheStatusIsShown) {
    f->configurarManagerEdoc(rtl::Variant::Null());
    ASSERT_EQ(f->IdHTTP1->Request.CustomHeaders.Count(), 1);
    EXPECT_EQ(f->IdHTTP1->Request.CustomHeaders[0],
              std::string("Cookie: ManagerAPIWeb=cnpj=12345678000190&grupo=") + mgrtest::kGrupo +
                  "&usuario=" + mgrtest::kUsuario + "&senha=" + mgrtest::kSenha + ";");
    EXPECT_EQ(f->ServerURL.rfind("http://127.0.0.1:", 0), 0u);
    EXPECT_EQ(f->delimitador, "|");
    for (const char* m : {"Normal", "FS-DA", "SVC-AN", "EPEC"}) f->comboModo->Items.Add(m);
    EXPECT_EQ(f->validarStatus(f->Get("/ManagerAPIWeb/nfe/status")), "Normal");
    EXPECT_EQ(f->lblAmbiente->Caption(), "Homologação");
    EXPECT_EQ(f->lblSefaz->Caption(), "Serviço em Operação");
    EXPECT_EQ(f->lblScan->Caption(), "Serviço de contingência em Operação");
    // Each status line reads whole inside the window.
    for (vcl::TLabel* l : {f->lblAmbiente, f->lblSefaz, f->lblScan})
        EXPECT_LE(l->Left + vcl::ScreenTextWidth(l, l->Caption()), f->ClientWidth) << l->Caption();
    EXPECT_LE(f->btnAtualizaStatus->Left + f->btnAtualizaStatus->Width, f->lblScan->Left);
    EXPECT_EQ(f->comboModo->ItemIndex(), 0);
    // The numbering question names only its path: it goes to the same server.
    EXPECT_NE(f->IdHTTP1->Get("/ManagerAPIWeb/nfe/modo?GetConfig=1").find("NumeroAutomatico="), std::string::npos);
}

TEST_F(Cliente, AWrongPasswordComesBackAsTheAuthenticationError) {
    f->configurarManagerEdoc("99999999000199");
    EXPECT_NE(f->IdHTTP1->Request.CustomHeaders[0].find("cnpj=99999999000199&"), std::string::npos);
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET EDOC_SENHA = 'errada'");
    f->configurarManagerEdoc(rtl::Variant::Null());
    try {
        f->validaException(f->Get("/ManagerAPIWeb/nfe/status"));
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message().rfind("EspdAPIWebAuthenticationException ", 0), 0u) << e.Message();
    }
}

TEST_F(Cliente, MissingSettingsAreRefusedInOrderAndShown) {
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET EDOC_SENHA = NULL, EDOC_DELIMITADOR = NULL");
    f->configurarManagerEdoc(rtl::Variant::Null());
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET EDOC_HOST = NULL");
    f->configurarManagerEdoc(rtl::Variant::Null());
    auto textos = erp.Ui().Texts();
    ASSERT_EQ(textos.size(), 2u);
    EXPECT_EQ(textos[0], "Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro retornado.\r\n"
                         "Atenção! Senha não configurada!");
    EXPECT_NE(textos[1].find("Atenção! Host não configurado!"), std::string::npos);
}

TEST_F(Cliente, AnUnknownDocumentGetsTheErrorForm) {
    f->configurarManagerEdoc(rtl::Variant::Null());
    rtl::TStringList campos;
    campos.Add("chaveNota=" + edoc_test::ChaveNFe());
    try {
        f->validaException(f->Post("/ManagerAPIWeb/nfe/resolve", campos));
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message().rfind("EspdManNFeHandleNotFoundException ", 0), 0u) << e.Message();
    }
}

class ClienteDelimitado : public Cliente {
protected:
    std::string Delimitador() override { return GetParam(); }
};

TEST_P(ClienteDelimitado, TheDocumentOfAKeyIsReadWithItsSituation) {
    f->configurarManagerEdoc(rtl::Variant::Null());
    const std::string chave = EnviarNFe(41, 321);
    ASSERT_EQ(chave.size(), 44u) << chave;
    U_KORVA::TRetornoManager r;
    f->consultarNFePorChave(chave, r, 5);
    EXPECT_EQ(r.id_documento, 5);
    EXPECT_EQ(r.chaveAcesso, chave);
    EXPECT_EQ(r.situacao, "A");
    EXPECT_EQ(r.descricaoSituacao, "Autorizada");
    EXPECT_EQ(r.codigoRetorno, "100");
    EXPECT_EQ(r.numero_documento, "321");
    EXPECT_FALSE(r.protocolo.empty());
    EXPECT_EQ(r.modeloDocumento, "55");
    EXPECT_TRUE(r.xmlDestinatario.empty());  // twelve fields: no XML asked
    // With the recipient's XML: the proc document without its wrapper.
    std::string linha = rtl::Trim(f->Get(
        "/ManagerAPIWeb/nfe/consulta?limite=1&Campos=nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,"
        "dtCancelamento,dtAutorizacao,nnf,serie,nprotcanc,xmldestinatario&Filtro=chave=" + chave));
    f->lerRetornoManager(linha, r, 5);
    EXPECT_EQ(r.xmlDestinatario.rfind("<?xml", 0) == 0 || r.xmlDestinatario.rfind("<nfeProc", 0) == 0, true)
        << r.xmlDestinatario.substr(0, 40);
    EXPECT_EQ(r.xmlDestinatario.substr(r.xmlDestinatario.size() - 10), "</nfeProc>");
    EXPECT_EQ(mgrtest::Validar(r.xmlDestinatario, "nfe_4.00/procNFe_v4.00.xsd"), "");
}

INSTANTIATE_TEST_SUITE_P(Delimitadores, ClienteDelimitado, ::testing::Values("|", ";"));

TEST_F(Cliente, StatusWordsAndReasonsGiveTheSituationLetters) {
    f->delimitador = "|";
    const std::string chave55 = "35260312345678000190550010000001231000001230";
    const std::string chaveEpec = "35260312345678000190550010000001234000001230";
    struct Caso {
        std::string linha;
        const char* letra;
    };
    const Caso casos[] = {
        {"1|" + chave55 + "|100|Autorizado o uso|AUTORIZADA|S|a@b|||123|1|", "A"},
        {"1|" + chave55 + "|101|Cancelamento|Cancelada|S|a@b|||123|1|9", "C"},
        {"1|" + chave55 + "|302|Uso denegado|DENEGADA||||||1|", "G"},
        {"1|" + chave55 + "|233|IE nao cadastrada|REJEITADA||||||1|", "D"},
        {"1|" + chave55 + "|204|Rejeicao: Duplicidade de NF-e|rejeitada||||||1|", "P"},
        {"1|" + chave55 + "|100|Autorizado o uso|REJEITADA||||||1|", "P"},
        {"1|" + chaveEpec + "|233|Rejeicao|REJEITADA||||||1|", "P"},
        {"1|" + chave55 + "|103|Lote recebido|RECEBIDA||||||1|", "RECEBIDA"},
        {"1|" + chave55 + "|999|Contingencia|REGISTRADA||||||1|", "REGISTRADA"},
        {"1|" + chave55 + "|105|Lote em processamento|ENVIADA||||||1|", "P"},
        {"1|" + chave55 + "|132|Encerrado|ENCERRADA||||||1|", "E"},
    };
    for (const Caso& c : casos) {
        U_KORVA::TRetornoManager r;
        f->lerRetornoManager(c.linha, r, 1);
        EXPECT_EQ(r.situacao, c.letra) << c.linha;
    }
    U_KORVA::TRetornoManager epec;
    f->lerRetornoManager("1|" + chaveEpec + "|100|ok|AUTORIZADA||||||1|", epec, 1);
    EXPECT_TRUE(epec.EPEC);
    EXPECT_EQ(epec.formaEmissao, "4");
    EXPECT_EQ(epec.digitoChaveAcesso, "0");
    U_KORVA::TRetornoManager marca;
    f->lerRetornoManager("1|" + chave55 + "|136|Evento EPEC vinculado| EPEC ||||||1|77", marca, 1);
    EXPECT_TRUE(marca.EPEC);
    EXPECT_EQ(marca.protocoloCancelamento, "77");  // the last field takes the rest
    EXPECT_EQ(marca.situacao, " EPEC ");
}

TEST_F(Cliente, EntryPointsWarnOpenInPrintingModeAndEmptyKeyFourteen) {
    TNFe vazio = f->gerenciarNFe(4242);
    EXPECT_EQ(vazio.id_nota, 0);
    EXPECT_TRUE(erp.Ui().Shown("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
    erp.Ui().ClearLog();
    U_KORVA::InsereClausulaIn(14, 999.0);
    f->gerenciarRomaneio();
    EXPECT_TRUE(erp.Ui().Texts().empty());
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14").AsInteger(), 0);
    // A company without electronic documents: the printing panel, no server connection.
    erp.Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = 0");
    f->IdHTTP1->Request.CustomHeaders.Clear();
    bool impressao = false;
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        impressao = t.Pnl_Impressao->Visible() && !t.Panel1->Visible() && !t.pnlVerificaCertificado->Visible() &&
                    !t.BtnCancelaFormulario->Enabled();
        erp.Ui().CloseForm(&t);
    });
    TNFe r = f->gerenciarNFe(5);
    EXPECT_TRUE(impressao);
    EXPECT_EQ(f->IdHTTP1->Request.CustomHeaders.Count(), 0);
    EXPECT_EQ(r.id_nota, 5);
    EXPECT_EQ(r.descricao_situacao, "Em Processamento");
}

// The CT-e and trip entries log in as the emitter of their first CT-e, not
// as the company, and open with the company's reasons and the CT-e modes.
TEST_F(Cliente, TheCTeAndTripEntriesLogInAsTheEmitterWithTheReasonsAndTheCTeModes) {
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET EDOC_MOTIVOS_CONTINGENCIA = 'Sefaz fora;Sem internet'");
    CTeDaViagem("98765432000110", "98.765.432/0001-10");
    U_KORVA::InsereClausulaIn(15, 71.0);
    U_KORVA::InsereClausulaIn(14, 81.0);
    // The trip's closed manifest: the trip entry shows its tab.
    erp.Exec("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, ID_CTE_VIAGEM, SITUACAO_MDFE, NUMERO_MDFE, SITUACAO_FECHAMENTO) "
             "VALUES (91, 81, 'A', 31, 'F')");
    const struct {
        const char* entrada;
        std::function<void()> abrir;
    } casos[] = {{"gerenciarCTe", [&] { f->gerenciarCTe(); }}, {"gerenciarViagem", [&] { f->gerenciarViagem(); }}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada);
        f->LblDanfeDacte->SetCaption("DANFE");
        f->comboModo->Items.Clear();
        f->TabSheetMDFe->SetTabVisible(false);
        bool manifestos = false;
        std::string cookie, rotulo;
        std::vector<std::string> modos, motivos, sobrepostos{"not shown"};
        erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
            cookie = t.IdHTTP1->Request.CustomHeaders.Text();
            rotulo = t.LblDanfeDacte->Caption();
            sobrepostos = fiscaltest::BotoesSobrepostos(t);
            manifestos = t.TabSheetMDFe->TabVisible();
            for (int i = 0; i < t.comboModo->Items.Count(); ++i) modos.push_back(t.comboModo->Items[i]);
            for (int i = 0; i < t.ComboBoxMotivoContingencia->Items.Count(); ++i)
                motivos.push_back(t.ComboBoxMotivoContingencia->Items[i]);
            erp.Ui().CloseForm(&t);
        });
        c.abrir();
        EXPECT_NE(cookie.find("ManagerAPIWeb=cnpj=98765432000110&"), std::string::npos) << cookie;
        EXPECT_EQ(rotulo, "DACTE");
        EXPECT_EQ(sobrepostos, std::vector<std::string>{});
        EXPECT_EQ(modos, (std::vector<std::string>{"Normal", "FS-DA", "SVC-RS", "SVC-SP"}));
        EXPECT_EQ(motivos, (std::vector<std::string>{"Sefaz fora", "Sem internet"}));
        if (std::string(c.entrada) == "gerenciarViagem") {
            EXPECT_TRUE(manifestos);
        }
    }
}

// Every entry but the single invoice opens with the tick bar over its grid,
// and on it the buttons of that grid's rows only: the loading list's
// observations and billing undo, the purchase order's observations, the
// CT-e's billing undo on the CT-e and trip grids. "Comprovantes" prints
// invoices' delivery receipts: the single invoice's and the loading list's.
TEST_F(Cliente, EachEntryOpensWithTheTickBarAndTheButtonsOfItsGrid) {
    // A loading list's invoice, also handed over as a service invoice under key 20.
    erp.Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (700, 1)");
    erp.Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) "
             "VALUES (1, 1, 1, 700)");
    erp.Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, "
             "FORMA_EMISSAO) VALUES (1001, 1, 1001, 'D', 1)");
    erp.Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, "
             "SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, NOTA_SAIDA) VALUES (1001, 1, 1001, 1, 700, 1001)");
    // Invoice 5 is the own note of the closed settlement of cattle order 60.
    erp.Exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, ENCERRADO) "
             "VALUES (61, 60, 1, 1)");
    erp.Exec("INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, TIPO, ID_NOTA_FISCAL) "
             "VALUES (62, 61, 'P', 5)");
    CTeDaViagem("12345678000190", "12.345.678/0001-90");
    erp.Exec("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SITUACAO_MDFE, NUMERO_MDFE, SITUACAO_FECHAMENTO, "
             "EMITENTE_CNPJ) VALUES (91, 1, 'D', 31, 'F', '12345678000190')");
    U_KORVA::InsereClausulaIn(15, 71.0);
    U_KORVA::InsereClausulaIn(16, 91.0);
    U_KORVA::InsereClausulaIn(20, 1001.0);
    const std::vector<std::string> marcas{"b_DesmarcarTodos", "b_InverterSelecao", "b_SelecionarTodos"};
    auto com = [&](std::initializer_list<const char*> botoes) {
        std::vector<std::string> r = marcas;
        r.insert(r.end(), botoes.begin(), botoes.end());
        std::sort(r.begin(), r.end());
        return r;
    };
    const struct {
        const char* entrada;
        std::function<void(TF_eDoc&)> abrir;
        std::vector<std::string> naBarra;
        bool comprovantes;
    } casos[] = {
        {"gerenciarNFe", [](TF_eDoc& t) { t.gerenciarNFe(5); }, {}, true},
        {"gerenciarRomaneio",
         [](TF_eDoc& t) {
             U_KORVA::InsereClausulaIn(14, 700.0);
             t.gerenciarRomaneio();
         },
         com({"btnDesfazer", "btnObservacoesRomaneio"}), true},
        {"gerenciarOrdemCompra", [](TF_eDoc& t) { t.gerenciarOrdemCompra(60); }, com({"btnObservacoesCompraGado"}),
         false},
        {"gerenciarCTe", [](TF_eDoc& t) { t.gerenciarCTe(); }, com({"btnDesfazerFaturamentoCTe"}), false},
        {"gerenciarViagem",
         [](TF_eDoc& t) {
             U_KORVA::LimpaClausulaIn(14);
             U_KORVA::InsereClausulaIn(14, 81.0);
             t.gerenciarViagem();
         },
         com({"btnDesfazerFaturamentoCTe"}), false},
        {"gerenciarNFSe", [](TF_eDoc& t) { t.gerenciarNFSe(20); }, marcas, false},
        {"gerenciarMDFe", [](TF_eDoc& t) { t.gerenciarMDFe(); }, marcas, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada);
        // Each call of a calling screen gets a new manager.
        auto* tela = dynamic_cast<TF_eDoc*>(U_ControleTipoDocumento::criarTelaEdoc(0, 1));
        ASSERT_NE(tela, nullptr);
        rtl::TFinally libera([tela] { tela->Free(); });
        bool mostrou = false, comprovantes = false;
        std::vector<std::string> naBarra;
        erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
            mostrou = true;
            comprovantes = vcl::ScriptedUi::Reachable(t.btnComprovante);
            for (int i = 0; i < t.Panel4->ControlCount(); ++i)
                if (vcl::ScriptedUi::Reachable(t.Panel4->Controls(i))) naBarra.push_back(t.Panel4->Controls(i)->Name());
            std::sort(naBarra.begin(), naBarra.end());
            erp.Ui().CloseForm(&t);
        });
        c.abrir(*tela);
        ASSERT_TRUE(mostrou);
        EXPECT_EQ(naBarra, c.naBarra);
        EXPECT_EQ(comprovantes, c.comprovantes);
    }
}

// The CT-e tab's service and cargo values read with thousands and two decimals.
TEST_F(Cliente, TheCTeTabShowsItsValuesWithThousandsAndTwoDecimals) {
    erp.Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, FECHADO, "
             "EMITENTE_CNPJ, VALOR_PREST_SERVICO_TOTAL, VALOR_PRESTACAO_SERVICO_TOTAL, VALOR_TOTAL_CARGA) "
             "VALUES (71, 1, 71, 1, 'D', 1, '12.345.678/0001-90', 17351.46, 1200.5, 950)");
    U_KORVA::InsereClausulaIn(15, 71.0);
    const struct {
        const char* campo;
        const char* texto;
    } casos[] = {{"VALOR_PREST_SERVICO_TOTAL", "17.351,46"},
                 {"VALOR_PRESTACAO_SERVICO_TOTAL", "1.200,50"},
                 {"VALOR_TOTAL_CARGA", "950,00"}};
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        mostrou = true;
        db::TDataSet* grade = t.cxGridDBTCTeAvulso->DataController.DataSet();
        EXPECT_EQ(grade, t.Q_Cte);
        for (const auto& c : casos) EXPECT_EQ(grade->FieldByName(c.campo).DisplayText(), c.texto) << c.campo;
        erp.Ui().CloseForm(&t);
    });
    f->gerenciarCTe();
    EXPECT_TRUE(mostrou);
}

// The server stopped: "Atualiza" shows the refusal in red and comes back
// after its interval like after an answer, on each kind's tab.
TEST_F(Cliente, AFailedStatusQueryBringsTheButtonBackAfterItsInterval) {
    f->configurarManagerEdoc(rtl::Variant::Null());
    const std::string servidor = f->ServerURL;
    vcl::TTabSheet* abas[] = {f->TabSheetNFe, f->TabSheetCTe, f->TabSheetMDFe};
    for (vcl::TTabSheet* aba : abas) {
        SCOPED_TRACE(aba->Name());
        aba->SetTabVisible(true);
        f->PageControl1->SetActivePage(aba);
        f->ServerURL = "http://127.0.0.1:1";
        f->btnAtualizaStatus->SetEnabled(true);
        f->RichProgresso->Lines.Clear();
        f->btnAtualizaStatusClick(f->btnAtualizaStatus);
        EXPECT_NE(f->RichProgresso->Lines.Text().find("Connection refused."), std::string::npos)
            << f->RichProgresso->Lines.Text();
        EXPECT_FALSE(f->btnAtualizaStatus->Enabled());
        erp.Ui().AdvanceTimers(179000);
        EXPECT_FALSE(f->btnAtualizaStatus->Enabled());
        erp.Ui().AdvanceTimers(1000);
        ASSERT_TRUE(f->btnAtualizaStatus->Enabled());
        // The server back: the next click reads its status.
        f->ServerURL = servidor;
        f->lblAmbiente->SetCaption("");
        f->btnAtualizaStatusClick(f->btnAtualizaStatus);
        EXPECT_EQ(f->lblAmbiente->Caption(), "Homologação");
        erp.Ui().AdvanceTimers(180000);
    }
    // A failed mode change then asks the status again, which fails in its turn.
    f->PageControl1->SetActivePage(f->TabSheetNFe);
    f->carregarModosNFe();
    f->ServerURL = "http://127.0.0.1:1";
    EXPECT_THROW(f->alterarModoEmissao("SVC-AN"), std::exception);
    EXPECT_TRUE(erp.Ui().Shown("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r"));
    EXPECT_NE(f->RichProgresso->Lines.Text().find("Consultando Status do Serviço..."), std::string::npos);
    EXPECT_TRUE(f->TimerAtualizaStatus->Enabled());
}

// The visible controls of the form drawn over the control: those standing
// where it is, outside its ancestors and above it (a sibling of it or of an
// ancestor put on the parent before it lies beneath); by name.
std::vector<std::string> ControlesSobre(const vcl::TControl& alvo) {
    auto naForma = [](const vcl::TControl* c) {
        vcl::TRect r{c->Left, c->Top, c->Left + c->Width, c->Top + c->Height};
        for (const vcl::TControl* p = c->Parent(); p && p->Parent(); p = p->Parent()) {
            r.Left += p->Left, r.Right += p->Left;
            r.Top += p->Top, r.Bottom += p->Top;
        }
        return r;
    };
    const vcl::TRect a = naForma(&alvo);
    std::vector<const vcl::TControl*> linha{&alvo};
    while (linha.back()->Parent()) linha.push_back(linha.back()->Parent());
    std::vector<std::string> sobre;
    std::function<void(const vcl::TWinControl&, bool)> percorre = [&](const vcl::TWinControl& w, bool naLinha) {
        bool abaixo = naLinha;
        for (int i = 0; i < w.ControlCount(); ++i) {
            const vcl::TControl* c = w.Controls(i);
            const bool ancestral = naLinha && std::find(linha.begin(), linha.end(), c) != linha.end();
            if (ancestral) {
                abaixo = false;
                if (c != &alvo) percorre(dynamic_cast<const vcl::TWinControl&>(*c), true);
                continue;
            }
            if (abaixo || !c->Showing()) continue;
            const vcl::TRect r = naForma(c);
            if (r.Left < a.Right && a.Left < r.Right && r.Top < a.Bottom && a.Top < r.Bottom) sobre.push_back(c->Name());
            if (auto* filho = dynamic_cast<const vcl::TWinControl*>(c)) percorre(*filho, false);
        }
    };
    percorre(dynamic_cast<const vcl::TWinControl&>(*linha.back()), true);
    return sobre;
}

// A received invoice opened with the server stopped: the failure's panel
// stands alone where the print group was; with the server back the print
// group returns, without the operations group of the sending tabs.
TEST_F(Cliente, TheReceivedDocumentsFailurePanelStandsAloneOverTheWorkingArea) {
    f->configurarManagerEdoc(rtl::Variant::Null());
    const std::string servidor = f->ServerURL;
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET EDOC_PORTA = '1'");
    erp.Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ID_NOTA_FISCAL, "
             "IMPORTADA, ESPECIE, CHAVE_ACESSO_NFE, SITUACAO) VALUES (45210, 1, 45210, 45210, 1, 'NFE', "
             "'35260312345678000190550010000452101000452100', 'F')");
    f->fncSetIdentificador(TF_eDoc::kIdentificadorEntrada);
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        mostrou = true;
        t.Realign();
        ASSERT_TRUE(t.MemoMensagemFalhaComunicacao->Showing());
        EXPECT_NE(t.MemoMensagemFalhaComunicacao->Text().find("Connection refused."), std::string::npos);
        EXPECT_EQ(ControlesSobre(*t.MemoMensagemFalhaComunicacao), std::vector<std::string>{});
        t.ServerURL = servidor;
        t.btnAtualizaStatus->SetEnabled(true);
        ASSERT_TRUE(erp.Ui().Click(t.btnAtualizaStatus));
        t.Realign();
        EXPECT_FALSE(t.pnlStatusComunicacaoManager->Visible());
        for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{t.LblDanfeDacte, t.btnImprime, t.btnPreview,
                                                                     t.btnExporta})
            EXPECT_TRUE(c->Showing()) << c->Name();
        EXPECT_FALSE(t.GroupBoxEdoc->Visible());
        EXPECT_EQ(ControlesSobre(*t.btnImprime), std::vector<std::string>{});
        erp.Ui().CloseForm(&t);
    });
    f->gerenciarNFe(45210);
    EXPECT_TRUE(mostrou);
}

// The alert's button over the pending EPEC invoices: refused while the
// screen is in another mode, the EPEC documents' list in Normal.
TEST_F(Cliente, TheAlertsButtonOpensTheEpecDocumentsOnlyInNormalMode) {
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 5");
    erp.Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (77, 'CASA DE CARNES BH')");
    erp.Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, "
             "FORMA_EMISSAO, CHAVE_ACESSO, ID_ENTIDADE_DEST) VALUES (61, 1, 61, 'P', 4, "
             "'35260312345678000190550010000000614000000001', 77)");
    const struct {
        const char* modo;
        bool lista;
    } casos[] = {{"EPEC", false}, {"FS-DA", false}, {"Normal", true}};
    std::string recebedor;
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        mostrou = true;
        ASSERT_TRUE(t.pnlAlerta->Visible());
        auto* botao = t.Find<vcl::TSpeedButton>("btnContingencia");
        ASSERT_NE(botao, nullptr);
        EXPECT_EQ(botao->Parent(), t.pnlAlerta);
        EXPECT_EQ(botao->Hint, "Visualizar e Transmitir Documentos EPEC não Autorizados");
        // The status asked fills the mode box.
        ASSERT_TRUE(erp.Ui().Click(t.btnAtualizaStatus));
        for (const auto& c : casos) {
            SCOPED_TRACE(c.modo);
            const int item = t.comboModo->Items.IndexOf(c.modo);
            ASSERT_GE(item, 0);
            t.comboModo->SetItemIndex(item);
            int notas = -1;
            erp.Ui().ClearLog();
            if (c.lista)
                erp.Ui().OnModal<TF_eDocContingenciaEPEC>("TF_eDocContingenciaEPEC", [&](TF_eDocContingenciaEPEC& d) {
                    notas = d.Q_Nota->RecordCount();
                    recebedor = d.Q_Nota->FieldByName("RAZAO").AsString();
                    // Transmitting runs this screen's resolve and shows its log.
                    d.processar(false);
                    const std::string log = t.RichProgresso->Lines.Text();
                    EXPECT_FALSE(log.empty());
                    EXPECT_NE(d.RichProgresso->Lines.Text().find(log), std::string::npos) << d.RichProgresso->Lines.Text();
                    EXPECT_EQ(d.RichProgresso->Lines.Text().find("Aguarde o processamento"), std::string::npos);
                    erp.Ui().CloseForm(&d);
                });
            ASSERT_TRUE(erp.Ui().Click(botao));
            EXPECT_EQ(erp.Ui().Shown("A forma de emissão deve estar no Modo Normal para realizar as transmissões. "
                                     "Por Favor Verifique"),
                      !c.lista);
            EXPECT_EQ(notas, c.lista ? 1 : -1);
            EXPECT_EQ(recebedor, c.lista ? "CASA DE CARNES BH" : "");
        }
        erp.Ui().CloseForm(&t);
    });
    f->gerenciarNFe(5);
    EXPECT_TRUE(mostrou);
}

// The server's printer only with the box ticked and an entry past the
// first (the server's default) chosen.
TEST_F(Cliente, ThePrinterChosenForTheServersPrints) {
    f->ComboBoxImpressoras->Items.Clear();
    for (const char* p : {"Impressora padrão do Manager", "EXPEDICAO 2", "FATURAMENTO"}) f->ComboBoxImpressoras->Items.Add(p);
    const struct {
        bool marcada;
        int item;
        const char* impressora;
    } casos[] = {{false, 2, ""}, {true, 0, ""}, {true, -1, ""}, {true, 1, "EXPEDICAO 2"}, {true, 2, "FATURAMENTO"}};
    for (const auto& c : casos) {
        f->CheckUtilizaImpressaoEdoc->SetChecked(c.marcada);
        f->ComboBoxImpressoras->SetItemIndex(c.item);
        EXPECT_EQ(f->impressoraSelecionada(), c.impressora) << c.marcada << " " << c.item;
    }
}

TEST_F(Cliente, TheModeComboGivesTheEmissionForm) {
    for (const char* m : {"Normal", "FS-DA", "SVC-RS", "EPEC"}) f->comboModo->Items.Add(m);
    const std::tuple<int, short, const char*> casos[] = {{0, 1, "Normal"}, {1, 5, "FS-DA"}, {2, 7, "SVC-RS"},
                                                         {3, 4, "EPEC"}, {-1, 1, "Normal"}};
    for (const auto& [item, codigo, descricao] : casos) {
        f->comboModo->SetItemIndex(item);
        TFormaEmissao forma;
        f->formaEmissaoAtual(forma);
        EXPECT_EQ(forma.codigo, codigo) << item;
        EXPECT_EQ(forma.descricao, descricao) << item;
    }
}

TEST_F(Cliente, TheStatusAnswerOfAVirtualContingency) {
    for (const char* m : {"Normal", "FS-DA", "SVC-AN", "EPEC"}) f->comboModo->Items.Add(m);
    std::string modo = f->validarStatus(
        "AMBIENTE=Homologação|\r\nMODOATUAL=SVCAN\r\nSCAN=107|Serviço SVC-AN em Operação|\r\n"
        "NORMAL=108|Serviço Paralisado Momentaneamente|\r\n[Estatística]\r\nAUTORIZADA=3");
    EXPECT_EQ(modo, "SVCAN");
    EXPECT_EQ(f->lblAmbiente->Caption(), "Homologação");
    EXPECT_EQ(f->comboModo->ItemIndex(), 2);
    EXPECT_TRUE(f->GroupBoxMotivoContingencia->Visible());
    EXPECT_EQ(f->lblScan->Caption(), "Serviço SVC-AN em Operação");
    EXPECT_EQ(f->lblSefaz->Caption(), "Serviço Paralisado Momentaneamente");
}


TEST_F(Cliente, TheTaxableUnitSettingFollowsTheItemsOfTheSelection) {
    f->IdHTTP1->Request.CustomHeaders.Add("Cookie: " + Cookie());
    f->IdHTTP1->Get(Url("/ManagerAPIWeb/nfe/status"));
    erp.Exec("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, UNIDADE_MEDIDA, UNIDADE_TRIBUTAVEL) "
             "VALUES (51, 5, 'KG', 'KG')");
    U_KORVA::LimpaClausulaIn(1);
    U_KORVA::InsereClausulaIn(1, 5.0);
    auto enviado = [&] {
        f->ConfiguraImpressaoUnidadeTributada();
        const std::string url = f->IdHTTP1->URL();
        EXPECT_NE(url.find(Url("/ManagerAPIWeb/nfe/modo")), std::string::npos) << "the previous server: " << url;
        return url.substr(url.rfind('=') + 1);
    };
    EXPECT_EQ(enviado(), "0");
    erp.Exec("INSERT INTO KORVA.PARAMETERS (NAME) VALUES ('Trusmel')");
    EXPECT_EQ(enviado(), "1") << "that installation prints it always";
    erp.Exec("DELETE FROM KORVA.PARAMETERS");
    erp.Exec("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, UNIDADE_MEDIDA, UNIDADE_TRIBUTAVEL) "
             "VALUES (52, 5, 'CX', 'KG')");
    EXPECT_EQ(enviado(), "1");

    // Return invoices in the company's slips.
    EXPECT_FALSE(f->DevolucaoEntradaBoleto(1));
    erp.Exec("INSERT INTO KORVA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, DEVOLUCAO_ENTRADA_BOLETO) VALUES (1, 1)");
    EXPECT_TRUE(f->DevolucaoEntradaBoleto(1));
    EXPECT_FALSE(f->DevolucaoEntradaBoleto(2));
}

TEST_F(Cliente, AnAnswerIsLoggedCutAndEachEntryStandsAlone) {
    std::string resposta = "  " + std::string(1795, 'x') + "çãoé" + std::string(200, 'y');
    const std::string texto = TF_eDoc::TextoLogRetorno("Retorno MDFE - 12 - ", resposta);
    EXPECT_EQ(texto, "Retorno MDFE - 12 - " + std::string(1795, 'x') + "ção");
    f->Registra_Log_Retorno("F_eDoc", "insert", texto);
    f->Registra_Log_Retorno("F_eDoc", "insert", "Consulta MDFE - 12 - d'água");
    EXPECT_EQ(rtl::VarToStr(erp.Scalar("SELECT COUNT(*) FROM KORVA.LOG_KORVA WHERE FORM = 'F_eDoc'")), "2");
    EXPECT_EQ(rtl::VarToStr(erp.Scalar("SELECT MAX(LENGTH(OBSERVACAO)) FROM KORVA.LOG_KORVA WHERE FORM = 'F_eDoc'")),
              std::to_string(20 + 1795 + 3));
    // A failing insert (a form name too long for its column) is silent.
    EXPECT_NO_THROW(f->Registra_Log_Retorno(std::string(300, 'F'), "insert", "x"));
}

TEST_F(Cliente, TheLookupsOfTheCancellationReceiptAndManifestFlows) {
    // A CT-e whose only title received nothing may be cancelled; once paid, not.
    erp.Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SITUACAO) VALUES (9500, 1, 'A')");
    erp.Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA) VALUES (9500, 1)");
    erp.Exec("INSERT INTO KORVA_FIS.CTE_TITULO_RECEBER (ID_CTE, SEQUENCIAL_TITULO_RECEBER) VALUES (9500, 9500)");
    EXPECT_FALSE(f->possuiTituloRecebidoCTe(9500));
    erp.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = 0.01");
    EXPECT_TRUE(f->possuiTituloRecebidoCTe(9500));
    // A manifest without a model is a "58"; a missing one gives nothing,
    // whatever the outputs held before.
    erp.Exec("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA) VALUES (9500, 2)");
    double empresa = 0;
    std::string modelo;
    EXPECT_TRUE(f->consultarEmpresaModeloMDFe(9500, empresa, modelo));
    EXPECT_EQ(empresa, 2);
    EXPECT_EQ(modelo, "58");
    EXPECT_FALSE(f->consultarEmpresaModeloMDFe(9501, empresa, modelo));
    EXPECT_EQ(empresa, 0);
    EXPECT_EQ(modelo, "");
    // The category flag of the invoice's outbound note, not of its order
    // (the order's category is another), and the return bulletin.
    erp.Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, GERA_DOC_SEM_VALIDADE_FISCAL) "
             "VALUES (9500, 1)");
    erp.Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, GERA_DOC_SEM_VALIDADE_FISCAL) "
             "VALUES (9501, 0)");
    erp.Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
             "SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (9500, 9500, 1, 9501)");
    erp.Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, "
             "SEQUENCIAL_PEDIDO, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (9500, 1, 5, 9500, 9500)");
    EXPECT_EQ(f->geraDocumentoSemValidadeFiscal(5), 1);
    erp.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 9501");
    erp.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 9500");
    EXPECT_EQ(f->geraDocumentoSemValidadeFiscal(5), 0);
    EXPECT_EQ(f->geraDocumentoSemValidadeFiscal(6), 0);
    EXPECT_FALSE(f->VerificaBO(5));
    erp.Exec("INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, SEQUENCIAL_PEDIDO) "
             "VALUES (9500, 9500)");
    EXPECT_TRUE(f->VerificaBO(5));
}

// A manual invoice has no order: typed in normal emission, it gets its
// delivery receipt when its own category issues papers without fiscal
// validity, and is refused by number otherwise.
TEST_F(Cliente, TheReceiptOfATypedManualInvoiceFollowsTheNotesOwnCategory) {
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 1 WHERE ID_NOTA_FISCAL = 5");
    erp.Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, GERA_DOC_SEM_VALIDADE_FISCAL) "
             "VALUES (9600, 1)");
    erp.Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, GERA_DOC_SEM_VALIDADE_FISCAL) "
             "VALUES (9601, 0)");
    erp.Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, ORIGEM, "
             "SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (9600, 1, 5, 'M', 9600)");
    int dialogos = 0;
    erp.Ui().OnModal<TF_eDoc_Impressao_Comprovantes>(
        "TF_eDoc_Impressao_Comprovantes", [&](TF_eDoc_Impressao_Comprovantes& d) {
            ++dialogos;
            erp.Ui().CloseForm(&d);
        });
    const std::string recusa = "Os Documentos 123 não serão impressos pois não se encontram Autorizados, Cancelados "
                               "ou Denegados!";
    const std::pair<int, bool> casos[] = {{9600, true}, {9601, false}};
    for (const auto& [categoria, recibo] : casos) {
        erp.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = " + std::to_string(categoria));
        erp.Ui().ClearLog();
        dialogos = 0;
        f->btnComprovanteClick(nullptr);
        EXPECT_EQ(dialogos, recibo ? 1 : 0) << categoria;
        EXPECT_EQ(erp.Ui().Shown(recusa), !recibo) << categoria;
    }
}

TEST_F(Cliente, TheBatchNumberLineAndTheEmissionFormStampOfTheNFeText) {
    erp.Exec("DROP SEQUENCE KORVA_NFE.SQ_NUMERO_LOTE");
    erp.Exec("CREATE SEQUENCE KORVA_NFE.SQ_NUMERO_LOTE START WITH 1234 INCREMENT BY 1");
    rtl::TStringList lote;
    EXPECT_EQ(f->gerarNumeroLoteNFe(lote), 1234);
    ASSERT_EQ(lote.Count(), 1);
    EXPECT_EQ(lote[0], "NumLote=1234");
    // The mode box's FS-DA with its reason goes onto the invoice.
    f->carregarMotivosContingencia("Falha de comunicação com a SEFAZ;Serviço paralisado");
    for (const char* m : {"Normal", "FS-DA", "SVC-AN", "EPEC"}) f->comboModo->Items.Add(m);
    f->comboModo->SetItemIndex(1);
    f->ComboBoxMotivoContingencia->SetItemIndex(0);
    TNFe nfe;
    nfe.id_nota = 5;
    f->aplicarFormaEmissaoNota(nfe);
    EXPECT_EQ(nfe.descricaoFormaEmissao, "FS-DA");
    EXPECT_EQ(erp.Scalar("SELECT FORMA_EMISSAO || ' ' || CONTINGENCIA_JUSTIFICATIVA FROM KORVA_NFE.NOTA_FISCAL "
                         "WHERE ID_NOTA_FISCAL = 5").AsString(),
              "5 " + f->motivoContingencia());
    EXPECT_EQ(f->modeloDocumentoNota(5), "55");
    EXPECT_EQ(f->modeloDocumentoCupom(5), "");
    try {
        f->setarFormaEmissaoNota(99, 1, "");
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Problemas ao setar a forma de Emissão para Contingência! ", 0), 0u);
    }
}

// ---- the selection marks of the loading-list tab ---------------------------------------------

class Selecao : public Cliente {
protected:
    void SetUp() override {
        Cliente::SetUp();
        erp.Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (700, 1)");
        // Order 2 is a redelivery.
        erp.Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                 "REENTREGA) VALUES (1, 1, 1, 700, 0)");
        erp.Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                 "REENTREGA) VALUES (2, 2, 1, 700, 1)");
        // Its delivery on the list is closed, so its notes are the list's.
        erp.Exec("INSERT INTO KORVA_VEN.CONTROLE_PEDIDO_ENTREGAS (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO) "
                 "VALUES (2, 700, 'F')");
        // Only the loading list holds rows, so it is the active query.
        f->Q_NFe->Close();
    }
    // Notes 1001.. of the list; those of `reentregas` on the redelivery order.
    void Notas(int quantas, const char* situacao, std::vector<int> reentregas = {}) {
        for (int i = 1; i <= quantas; ++i) {
            const std::string n = std::to_string(1000 + i);
            const int pedido = std::count(reentregas.begin(), reentregas.end(), 1000 + i) ? 2 : 1;
            erp.Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, "
                     "FORMA_EMISSAO) VALUES (" + n + ", 1, " + n + ", '" + situacao + "', 1)");
            erp.Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, "
                     "SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO) VALUES (" + n + ", 1, " + n + ", " +
                     std::to_string(pedido) + ", 700)");
        }
    }
    // The screen on the loading list, `acao` run on it while it shows.
    void NaTela(const std::function<void(TF_eDoc&)>& acao) {
        bool mostrou = false;
        U_KORVA::InsereClausulaIn(14, 700.0);  // the entry empties it on the way out
        erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
            mostrou = true;
            acao(t);
            erp.Ui().CloseForm(&t);
        });
        f->gerenciarRomaneio();
        EXPECT_TRUE(mostrou);
    }
    static std::vector<int> Marcadas(TF_eDoc& t) {
        std::vector<int> r;
        for (t.Q_Romaneio->First(); !t.Q_Romaneio->Eof(); t.Q_Romaneio->Next())
            if (t.Q_Romaneio->FieldByName("SEL").AsInteger() == 1)
                r.push_back(int(t.Q_Romaneio->FieldByName("ID_NOTA_FISCAL").AsInteger()));
        return r;
    }
    double Chave1() { return erp.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1").AsFloat(); }
    // "Cancela" confirmed, the dialog answered with a sale given up.
    void RespondeCancelamento() {
        erp.Ui().AnswerTo("Deseja realmente Cancelar esta(s) NFe(s)?", vcl::mrYes);
        erp.Ui().OnModal("TF_eDocCancelamento", [&](vcl::TCustomForm&) {
            erp.Ui().Click(F_eDocCancelamento->rdbDesistenciaVenda);
            erp.Ui().Type(F_eDocCancelamento->MemoJustificativaCancelamento, "Cliente desistiu da carga");
            erp.Ui().Click(F_eDocCancelamento->B_OK);
        });
    }
    // Invoice `id` authorised at the server under the key it keeps, ticked
    // on the list when `marca`; the key.
    std::string AutorizadaNoServidor(TF_eDoc& t, int id, bool marca) {
        const std::string chave = EnviarNFe(9300 + id, id);
        erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '" + chave + "' WHERE ID_NOTA_FISCAL = " +
                 std::to_string(id));
        if (marca && t.Q_Romaneio->Locate("ID_NOTA_FISCAL", rtl::Variant(double(id)))) {
            t.Q_Romaneio->Edit();
            t.Q_Romaneio->FieldByName("SEL").SetAsInteger(1);
            t.Q_Romaneio->Post();
        }
        return chave;
    }
};

TEST_F(Selecao, SelectingAllOf51AsksAndYesKeepsTheFirst50OfTheGridsOrder) {
    Notas(51, "A", {1001, 1030});  // authorised: none preselected
    const struct {
        int resposta;
        size_t marcadas;
        double reentregas;
    } casos[] = {{vcl::mrYes, 50, 1}, {vcl::mrNo, 51, 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        erp.Ui().ClearLog();
        erp.Ui().AnswerTo("Deseja selecionar apenas as 50 primeiras NFe´s ?", c.resposta);
        NaTela([&](TF_eDoc& t) {
            // Shown from the highest number down: the grid's first 50 are not the query's.
            t.DBTVRomaneio->GetColumnByFieldName("NUMERO_DOCUMENTO")->SetSortOrder(vcl::soDescending);
            erp.Ui().Click(t.b_SelecionarTodos);
            std::vector<int> m = Marcadas(t);
            EXPECT_EQ(m.size(), c.marcadas);
            if (c.marcadas == 50) {
                EXPECT_EQ(std::count(m.begin(), m.end(), 1001), 0);
            }
            t.selecionarNFe();
            EXPECT_EQ(Chave1(), double(c.marcadas));
            EXPECT_EQ(t.V_QtdeReentradaSelecionado, c.reentregas);
            // The load's manifests in front: the selection is still the load's NF-e.
            t.TabSheetMDFe->SetTabVisible(true);
            t.PageControl1->SetActivePage(t.TabSheetMDFe);
            t.selecionarNFe();
            EXPECT_EQ(Chave1(), double(c.marcadas));
            t.PageControl1->SetActivePage(t.TabSheetRomaneio);
            t.TabSheetMDFe->SetTabVisible(false);
            erp.Ui().Click(t.b_DesmarcarTodos);
            EXPECT_TRUE(Marcadas(t).empty());
        });
        EXPECT_TRUE(erp.Ui().Shown("Deseja selecionar apenas as 50 primeiras NFe´s ?"));
    }
}

TEST_F(Selecao, FiftyRowsAreMarkedWithoutTheQuestionAndInvertingTwiceGivesTheMarksBack) {
    Notas(50, "D");
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL IN (1003, 1040)");
    NaTela([&](TF_eDoc& t) {
        const std::vector<int> antes = Marcadas(t);  // preselected: the 48 in typing
        EXPECT_EQ(antes.size(), 48u);
        erp.Ui().Click(t.b_InverterSelecao);
        EXPECT_EQ(Marcadas(t), (std::vector<int>{1003, 1040}));
        erp.Ui().Click(t.b_InverterSelecao);
        EXPECT_EQ(Marcadas(t), antes);
        erp.Ui().Click(t.b_SelecionarTodos);
        EXPECT_EQ(Marcadas(t).size(), 50u);
    });
    EXPECT_FALSE(erp.Ui().Shown("Deseja selecionar apenas as 50 primeiras NFe´s ?"));
}

TEST_F(Selecao, MarkingAgainSkipsAVanishedDocumentAndTheButtonsKeepTheAuxiliaries) {
    Notas(4, "A");
    NaTela([&](TF_eDoc& t) {
        for (int id : {1001, 1002, 1004}) {
            ASSERT_TRUE(t.Q_Romaneio->Locate("ID_NOTA_FISCAL", rtl::Variant(double(id))));
            t.Q_Romaneio->Edit();
            t.Q_Romaneio->FieldByName("SEL").SetAsInteger(1);
            t.Q_Romaneio->Post();
        }
        db::TQuery* selecao = t.selecionarNFe();
        // 1002 leaves the list before the grid reloads.
        erp.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = NULL WHERE ID_NOTA_FISCAL = 1002");
        t.remarcarSelecao(*selecao);
        EXPECT_EQ(t.Q_Romaneio->RecordCount(), 3);
        EXPECT_EQ(Marcadas(t), (std::vector<int>{1001, 1004}));
        EXPECT_TRUE(t.RichProgresso->Lines.Text().empty());

        t.habilitarBotoes(false, false);
        for (vcl::TcxButton* b : {t.btnEnvia, t.btnEncerra, t.btnDocumentos, t.btnComprovante, t.btnObservacoesRomaneio})
            EXPECT_FALSE(b->Enabled()) << b->Name();
        t.habilitarBotoes(false, true);
        EXPECT_FALSE(t.btnEnvia->Enabled());
        EXPECT_FALSE(t.btnCancela->Enabled());
        for (vcl::TcxButton* b : {t.btnObservacoesRomaneio, t.btnDocumentos, t.btnTermoCompromisso,
                                  t.btnObservacoesCompraGado, t.btnComprovante})
            EXPECT_TRUE(b->Enabled()) << b->Name();
        t.habilitarBotoes(true, false);
        EXPECT_TRUE(t.btnEnvia->Enabled());
        EXPECT_TRUE(t.btnEncerra->Enabled());
    });
}

// "Cancela" on two authorised invoices of the list, one of them on an order
// with a return occurrence: the user is told that one cannot be cancelled,
// and only the other reaches the server.
TEST_F(Selecao, TheCancellationLeavesAnInvoiceWithAReturnOccurrenceAuthorised) {
    Notas(2, "A", {1002});
    erp.Exec("INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, SEQUENCIAL_PEDIDO) "
             "VALUES (9800, 2)");
    auto cancelamentos = [this] {
        const std::vector<std::string> pedidos = peer->Pedidos();
        return std::count_if(pedidos.begin(), pedidos.end(), [](const std::string& p) {
            return p.find("/ManagerAPIWeb/nfe/cancela") != std::string::npos;
        });
    };
    const auto antes = cancelamentos();
    RespondeCancelamento();
    NaTela([&](TF_eDoc& t) {
        for (int id : {1001, 1002}) AutorizadaNoServidor(t, id, true);
        EXPECT_EQ(Marcadas(t), (std::vector<int>{1001, 1002}));
        EXPECT_TRUE(erp.Ui().Click(t.btnCancela));
    });
    EXPECT_TRUE(erp.Ui().Shown("Nota fiscal [00001002] \rcontem Ocorrencia de Devolução não podendo ser cancelada!"));
    auto situacao = [&](int id) {
        return erp.Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + std::to_string(id))
            .AsString();
    };
    EXPECT_EQ(situacao(1001), "C");
    EXPECT_EQ(situacao(1002), "A");
    EXPECT_EQ(cancelamentos() - antes, 1);
}

// "Novo Faturamento" with the box of the invoice's order transferred to
// another order of the company: an invoice the run leaves authorised (its
// live MDF-e) or in processing (refused at the server) is still billed with
// the box, which goes back to its order; a cancelled one's box stays on the
// order that bills it again.
TEST_F(Selecao, ABoxTransferredForAnInvoiceThatIsNotCancelledGoesBack) {
    Notas(1, "A");
    erp.Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (700, 'CASA DE CARNES')");
    erp.Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (700, 700, 'ACEM')");
    erp.Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_CLIENTE = 700, SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 1");
    erp.Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "MODO_EMBARQUE, TIPO_UNIDADE_MEDIDA) VALUES (1, 1, 700, 'L', 'P')");
    erp.Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, "
             "QUANTIDADE, PESO) VALUES (1, 1, 'CX1', 1, 25)");
    // The order to bill the goods again, approved on a list not shipped.
    erp.Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, EXPEDIDO) VALUES (701, 1, 0)");
    erp.Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (3, 3, 1, 700, 701, 'A')");
    erp.Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "TIPO_UNIDADE_MEDIDA) VALUES (3, 3, 700, 'P')");
    erp.Ui().AnswerAlways("Deseja realmente Cancelar esta(s) NFe(s)?", vcl::mrYes);
    erp.Ui().OnModal("TF_ExportacaoProdutosExpedidos", [](vcl::TCustomForm& t) { t.Close(); });
    bool transferiu = false;
    erp.Ui().OnModal("TF_eDocCancelamento", [&](vcl::TCustomForm&) {
        TF_eDocCancelamento& d = *F_eDocCancelamento;
        erp.Ui().Click(d.rdbNovoFaturamento);
        erp.Ui().Type(d.edtPedidoDestino, "3");
        erp.Ui().Click(d.btnTranferenciaExpedicao);
        transferiu = d.ckbRealizaTransferencia->Checked();
        erp.Ui().Type(d.MemoJustificativaCancelamento, "Pedido refaturado para outro cliente");
        erp.Ui().Click(d.B_OK);
    });
    auto valor = [&](const std::string& sql) { return erp.Scalar(sql).AsString(); };
    const struct {
        const char* caso;
        const char* preparo;
        const char* situacao;
        bool volta;
    } casos[] = {
        {"MDF-e autorizado", "INSERT INTO KORVA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_NOTA_FISCAL, ID_CTE) "
                             "VALUES (9700, 9700, 1001, 0)",
         "A", true},
        {"recusada no servidor", "UPDATE KORVA_FIS.MDFE SET SITUACAO_MDFE = 'C' WHERE ID_MDFE = 9700", "P", true},
        {"cancelada", "UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 1001", "C", false},
    };
    erp.Exec("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, SITUACAO_MDFE) VALUES (9700, 'A')");
    NaTela([&](TF_eDoc& t) {
        AutorizadaNoServidor(t, 1001, false);
        for (const auto& c : casos) {
            SCOPED_TRACE(c.caso);
            erp.Exec(c.preparo);
            if (c.situacao == std::string("P")) peer->RejeitarProximo("573", "Rejeição: Duplicidade de evento");
            t.Q_Romaneio->Close();
            t.Q_Romaneio->Open();
            t.Q_Romaneio->Edit();
            t.Q_Romaneio->FieldByName("SEL").SetAsInteger(1);
            t.Q_Romaneio->Post();
            transferiu = false;
            EXPECT_TRUE(erp.Ui().Click(t.btnCancela));
            EXPECT_TRUE(transferiu);
            EXPECT_EQ(valor("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1001"), c.situacao);
            EXPECT_EQ(valor("SELECT SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE = 1"),
                      c.volta ? "1" : "3");
            // The new order invoices only a box it holds.
            EXPECT_EQ(valor("SELECT NVL(QUANTIDADE_FATURAR, 0) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 3"),
                      c.volta ? "0" : "25");
        }
    });
}

// "Cancela" with the dialog's answers on one invoice of the list; another,
// cancelled at the server from elsewhere, is then resolved: its database
// cancellation carries none of the first one's answers.
TEST_F(Selecao, AnInvoiceResolvedAfterACancellationRunTakesNoneOfItsAnswers) {
    Notas(2, "A");
    RespondeCancelamento();
    NaTela([&](TF_eDoc& t) {
        std::map<int, std::string> chaves{{1001, AutorizadaNoServidor(t, 1001, true)},
                                          {1002, AutorizadaNoServidor(t, 1002, false)}};
        EXPECT_EQ(Marcadas(t), std::vector<int>{1001});
        EXPECT_TRUE(erp.Ui().Click(t.btnCancela));

        // Another station cancels 1002 while this one holds it in processing.
        ASSERT_EQ(&t, f);
        CanceladaNoServidor(chaves[1002]);
        erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 1002");
        U_KORVA::TRetornoManager r;
        t.resolverNFe(1002, chaves[1002], r);
    });
    auto cancelamento = [&](int id) {
        return erp.Scalar("SELECT SITUACAO || '|' || JUSTIFICATIVA_CANCELAMENTO || '|' || MOTIVO_CANCELAMENTO || '|' || "
                          "REIMPRIME_NOTA || '|' || ID_RECEPCAO_FISICA || '|' || SEQUENCIAL_PEDIDO_DESTINO "
                          "FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + std::to_string(id))
            .AsString();
    };
    EXPECT_EQ(cancelamento(1001), "C|Cliente desistiu da carga|D|0||");
    // No answers at all: the invoice keeps its empty reprint, reception and order.
    EXPECT_EQ(cancelamento(1002), "C|Erro na Digitação da Nota Fiscal||||");
}


// ---- the database side of a cancellation, the slip run's titles, the CT-e's e-mail line ---------

// The dialog's answers recorded with the cancellation; the resolve records
// it again once they are forgotten, the selected row holding another
// reception and order: the invoice keeps motive, reprint, reception and order.
TEST_F(Cliente, ACancellationRecordedAgainAfterTheAnswersAreForgottenKeepsThem) {
    ASSERT_NO_FATAL_FAILURE(SelecionaNota5());
    const std::string respostas = "SELECT MOTIVO_CANCELAMENTO || '/' || REIMPRIME_NOTA || '/' || ID_RECEPCAO_FISICA || "
                                  "'/' || SEQUENCIAL_PEDIDO_DESTINO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 5";
    U_eDoc::dadosCancelamento("Cliente desistiu da compra", "D", 1, 55, 73, true);
    f->registrarNotaCancelada(5, "", "1", "19/12/2026 10:30:00");
    ASSERT_EQ(erp.Scalar(respostas).AsString(), "D/1/55/73");
    f->Q_NFeSelecionada->Edit();
    f->Q_NFeSelecionada->FieldByName("ID_RECEPCAO_PRODUTO").SetAsInteger(12);
    f->Q_NFeSelecionada->FieldByName("SEQUENCIAL_PEDIDO_DESTINO").SetAsInteger(12);
    f->Q_NFeSelecionada->Post();
    U_eDoc::esquecerRespostasCancelamento();
    f->registrarNotaCancelada(5, "", "1", "19/12/2026 10:30:00");
    EXPECT_EQ(erp.Scalar(respostas).AsString(), "D/1/55/73");
}

TEST_F(Cliente, TheCancellationBlockPassesTheDialogsAnswersAndCommitsNothing) {
    // The dialog writes its per-invoice answers into the selected invoice's row.
    ASSERT_NO_FATAL_FAILURE(SelecionaNota5());
    db::TDatabase& banco = *f->Q_NFe->Database();
    const rtl::TDateTime data = rtl::EncodeDateTime(2026, 12, 19, 10, 30, 0, 0);
    const struct {
        int dialogo, linha;
        bool porDocumento;
        const char* guardado;  // ID_RECEPCAO_FISICA / SEQUENCIAL_PEDIDO_DESTINO stored, "" for null
    } casos[] = {{0, 0, false, ""}, {0, 12, false, "0"}, {0, 12, true, "12"}, {7, 0, false, "7"}, {7, 12, true, "12"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.dialogo) + "/" + std::to_string(c.linha) + (c.porDocumento ? " per document" : ""));
        f->Q_NFeSelecionada->Edit();
        f->Q_NFeSelecionada->FieldByName("ID_RECEPCAO_PRODUTO").SetAsInteger(c.linha);
        f->Q_NFeSelecionada->FieldByName("SEQUENCIAL_PEDIDO_DESTINO").SetAsInteger(c.linha);
        f->Q_NFeSelecionada->Post();
        U_eDoc::dadosCancelamento("Cliente desistiu da compra", "D", 1, c.dialogo, c.dialogo, true);
        U_eDoc::DadosCancelamento.vVariosDocumentosComLeitor = c.porDocumento;
        banco.StartTransaction();
        f->cancelarNotaBanco(5, data);
        banco.Commit();
        EXPECT_EQ(erp.Scalar("SELECT NVL(TO_CHAR(ID_RECEPCAO_FISICA), '') || '|' || "
                             "NVL(TO_CHAR(SEQUENCIAL_PEDIDO_DESTINO), '') FROM KORVA_NFE.NOTA_FISCAL WHERE "
                             "ID_NOTA_FISCAL = 5").AsString(),
                  std::string(c.guardado) + "|" + c.guardado);
        EXPECT_EQ(erp.Scalar("SELECT JUSTIFICATIVA_CANCELAMENTO || '|' || MOTIVO_CANCELAMENTO || '|' || REIMPRIME_NOTA "
                             "FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 5").AsString(),
                  "Cliente desistiu da compra|D|1");
    }
    // An empty justification with none on the invoice: the typing-error text,
    // kept for the server request that follows; rolled back by the caller.
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET JUSTIFICATIVA_CANCELAMENTO = NULL, DATA_CANCELAMENTO = NULL");
    U_eDoc::dadosCancelamento("  ", "D", 0, 0, 0, true);
    banco.StartTransaction();
    f->cancelarNotaBanco(5, data);
    banco.Rollback();
    EXPECT_EQ(U_eDoc::DadosCancelamento.justificativa, "Erro na Digitação da Nota Fiscal");
    EXPECT_TRUE(erp.Scalar("SELECT DATA_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 5").IsNull());
    // The package's own text, without the database's prefix.
    try {
        f->cancelarNotaBanco(99, data);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Nota fiscal não encontrada para cancelamento");
    }

    // The CT-e: the date text as it stands, the kind 'C' as its situation, the same fallback.
    erp.Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SITUACAO) VALUES (9500, 1, 'A')");
    U_eDoc::dadosCancelamento("", "", 0, 0, 0, true);
    f->cancelarCTeBanco(9500, "19/12/2026 10:30:00");
    EXPECT_EQ(U_eDoc::DadosCancelamento.justificativa, "Erro na Digitação da Nota Fiscal");
    EXPECT_EQ(erp.Scalar("SELECT TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS') || SITUACAO FROM "
                         "KORVA_FIS.CTE WHERE ID_CTE = 9500").AsString(),
              "19/12/2026 10:30:00C");
}

// ---- cancellation through the server ------------------------------------------------------------

class CancelamentoServidor : public Cliente {
protected:
    void SetUp() override {
        Cliente::SetUp();
        f->configurarManagerEdoc(rtl::Variant::Null());
    }
    std::string Nota(int id, const char* coluna) {
        rtl::Variant v = erp.Scalar(std::string("SELECT ") + coluna + " FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " +
                                    std::to_string(id));
        return v.IsNull() ? std::string() : v.AsString();
    }
    std::string Cte(int id, const char* coluna) {
        rtl::Variant v =
            erp.Scalar(std::string("SELECT ") + coluna + " FROM KORVA_FIS.CTE WHERE ID_CTE = " + std::to_string(id));
        return v.IsNull() ? std::string() : v.AsString();
    }
    // An authorised invoice of the company with its outbound note.
    void Autorizada(int id, long numero, const std::string& chave) {
        erp.Exec("DELETE FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + std::to_string(id));
        erp.Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, "
                 "CHAVE_ACESSO) VALUES (" + std::to_string(id) + ", 1, " + std::to_string(numero) + ", '1', 'A', '" +
                 chave + "')");
        erp.Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL) VALUES (" +
                 std::to_string(id) + ", 1, " + std::to_string(id) + ")");
    }
    std::string UltimaLinha(vcl::TColor* cor = nullptr) {
        const int n = f->RichProgresso->Lines.Count();
        if (n == 0) return {};
        if (cor) *cor = f->RichProgresso->LineAttributes(n - 1).Color;
        return f->RichProgresso->Lines[n - 1];
    }
    // Invoice 5's resolve against a server whose consult answers the status
    // `consulta` of `chave` and whose resolve answers `resolve`, the log
    // cleared first; whether a discard was asked for.
    bool ResolveDaNota(const std::string& chave, const std::string& consulta, const std::string& resolve) {
        bool descartou = false;
        fake::FakeHttpServer servidor([&](const fake::Request& q) {
            descartou = descartou || q.target.find("/nfe/descarta") != std::string::npos;
            if (q.target.find("/nfe/consulta") != std::string::npos)
                return fake::Response{200, "text/plain", "1|" + chave + "|" + consulta + "||||||1|"};
            if (q.target.find("/nfe/resolve") != std::string::npos)
                return fake::Response{200, "text/plain", resolve};
            return fake::Response{200, "text/plain", "OK|Documento descartado"};
        });
        f->ServerURL = servidor.Url("");
        f->RichProgresso->Lines.Clear();
        U_KORVA::TRetornoManager r;
        f->resolverNFe(5, chave, r);
        return descartou;
    }
};

TEST_F(CancelamentoServidor, AnNFeIsCancelledOnlyWhenTheServerConfirms) {
    const std::string chave = EnviarNFe(9101, 123);
    Autorizada(5, 123, chave);
    U_eDoc::dadosCancelamento("Cliente desistiu & voltou atrás", "D", 0, 0, 0, true);

    // In an authorised MDF-e: told, nothing changed.
    erp.Exec("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, SITUACAO_MDFE) VALUES (9500, 'A')");
    erp.Exec("INSERT INTO KORVA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_NOTA_FISCAL, ID_CTE) VALUES "
             "(9500, 9500, 5, 0)");
    f->cancelarNFeManager(chave, 5);
    EXPECT_TRUE(erp.Ui().Shown("Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está com "
                               "a situação \"Autorizada\"!"));
    EXPECT_EQ(Nota(5, "SITUACAO"), "A");

    // The MDF-e cancelled; the tax service refuses: rolled back, left in processing.
    erp.Exec("UPDATE KORVA_FIS.MDFE SET SITUACAO_MDFE = 'C'");
    peer->RejeitarProximo("573", "Rejeição: Duplicidade de evento");
    f->cancelarNFeManager(chave, 5);
    EXPECT_EQ(Nota(5, "SITUACAO"), "P");
    EXPECT_EQ(Nota(5, "NVL(MOTIVO_CANCELAMENTO, '-')"), "-");
    EXPECT_EQ(UltimaLinha(), "Rejeição: Duplicidade de evento");

    // Confirmed: cancelled with the protocol, the date and the recipient's XML;
    // the justification reached the server whole.
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 5");
    f->RichProgresso->Lines.Clear();
    f->cancelarNFeManager(chave, 5);
    EXPECT_EQ(Nota(5, "SITUACAO"), "C");
    EXPECT_FALSE(Nota(5, "NUMERO_PROTOCOLO_CANCELAMENTO").empty());
    EXPECT_FALSE(Nota(5, "DATA_CANCELAMENTO").empty());
    EXPECT_EQ(Nota(5, "MOTIVO_CANCELAMENTO"), "D");
    const std::string xml = Nota(5, "XML_CANCELAMENTO");
    EXPECT_NE(xml.find("<procEventoNFe"), std::string::npos) << xml.substr(0, 60);
    EXPECT_EQ(xml.substr(xml.size() - 16), "</procEventoNFe>");
    EXPECT_NE(xml.find("<xJust>Cliente desistiu &amp; voltou atrás</xJust>"), std::string::npos);
    vcl::TColor cor = 0;
    EXPECT_EQ(UltimaLinha(&cor), "Evento registrado e vinculado a NF-e");
    EXPECT_EQ(cor, U_eDoc_Comum::kCorSucesso);

    // A key the server does not hold: the error box, rolled back, raised.
    const std::string outra = chave.substr(0, 25) + "999999999" + chave.substr(34);
    Autorizada(6, 124, outra);
    EXPECT_THROW(f->cancelarNFeManager(outra, 6), std::exception);
    EXPECT_TRUE(erp.Ui().Shown("Ocorreu um erro durante o cancelamento da NFe.\rVerifique a mensagem destacada em "
                               "vermelho no campo \"Progresso\" !"));
    EXPECT_EQ(Nota(6, "SITUACAO"), "P");
    EXPECT_EQ(Nota(6, "NVL(MOTIVO_CANCELAMENTO, '-')"), "-");
}

// An address the recipient keeps on two rows is mailed once; each other
// billing address once more, and no other kind of address.
TEST_F(CancelamentoServidor, EachBillingAddressOfTheRecipientGetsOneEmail) {
    const std::string chave = EnviarNFe(9111, 131);
    int linha = 0;
    for (const auto& [email, tipo, contato] : std::vector<std::tuple<const char*, const char*, int>>{
             {"compras@cliente.com.br", "FA", 1}, {"compras@cliente.com.br", "FA", 2},
             {"fiscal@cliente.com.br", "FA", 1}, {"cobranca@cliente.com.br", "CO", 1}})
        erp.Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL, "
                 "ID_CLIENTE_MAIL) VALUES (" + std::to_string(++linha) + ", 60, '" + email + "', '" + tipo + "', " +
                 std::to_string(contato) + ")");
    auto pedidosEmail = [this] {
        const std::vector<std::string> pedidos = peer->Pedidos();
        return std::count_if(pedidos.begin(), pedidos.end(), [](const std::string& p) {
            return p.find("/ManagerAPIWeb/nfe/email") != std::string::npos;
        });
    };
    const auto antes = pedidosEmail();
    f->enviarEmailNFe(chave, "CLIENTE LTDA", "131", 60);
    EXPECT_EQ(pedidosEmail() - antes, 2);
    const std::string log = f->RichProgresso->Lines.Text();
    for (const char* email : {"compras@cliente.com.br", "fiscal@cliente.com.br"}) {
        const std::string enviado = std::string("E-mail enviado para ") + email;
        const auto p = log.find(enviado);
        EXPECT_NE(p, std::string::npos) << log;
        EXPECT_EQ(log.find(enviado, p + 1), std::string::npos) << log;
    }
}

// RPS 12 sent to the server and authorised there, as invoice 7 on the NFS-e tab.
void NFSeNoServidor(TF_eDoc& f) {
    rtl::TStringList lote;
    lote.Add("arquivo=" + U_KORVA::CodificaURL(edoc_test::Texto(
                              {"formato=tx2", "padrao=TecnoNFSe", "nomecidade=SAO PAULO", "INCLUIRRPS", "NumeroRps=12",
                               "SerieRps=1", "DataEmissao=15/01/2024", "TipoTributacao=6",
                               "CodigoCidadePrestacao=3550308", "RazaoSocialTomador=CLIENTE DE SERVIÇOS LTDA",
                               "CpfCnpjTomador=11222333000181", "InscricaoMunicipalPrestador=555555",
                               "QuantidadeServicos=1", "DiscriminacaoServico=ABATE E DESOSSA",
                               "ValorUnitarioServico=750,25", "AliquotaISS=5", "IssRetido=2", "idIntegracao=7",
                               "SALVARRPS"})));
    f.validaException(f.Post("/ManagerAPIWeb/nfse/envia", lote));
    f.TabSheetNFSe->SetTabVisible(true);
    f.PageControl1->SetActivePage(f.TabSheetNFSe);
}

TEST_F(CancelamentoServidor, AnNFSeIsCancelledByItsRPSWithTheSuccessText) {
    NFSeNoServidor(*f);
    Autorizada(7, 12, "");
    ASSERT_TRUE(f->abaNFSeAtiva());
    U_eDoc::dadosCancelamento("Serviço lançado em duplicidade", "D", 0, 0, 0, true);
    f->cancelarNFeManager("", 7);
    vcl::TColor cor = 0;
    EXPECT_EQ(UltimaLinha(&cor), "Cancelamento de NFSe feito com sucesso!");
    EXPECT_EQ(cor, U_eDoc_Comum::kCorSucesso);
    EXPECT_EQ(rtl::Trim(f->Get("/ManagerAPIWeb/nfse/consulta?Campos=situacao&Visao=TspdNFSe&Filtro=idintegracao=7")),
              "CANCELADA");
    EXPECT_EQ(Nota(7, "TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY')"),
              rtl::FormatDateTime("dd/mm/yyyy", U_KORVA::RetornaDataServidor()));
}

// The server's export of the day lands in the folder chosen, also when the
// folder comes as the folder dialog gives it, without its last separator.
TEST_F(CancelamentoServidor, AnNFSeExportLandsInTheChosenFolder) {
    NFSeNoServidor(*f);
    Autorizada(7, 12, "");
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET DATA_EMISSAO = TO_DATE('15/01/2024', 'DD/MM/YYYY') "
             "WHERE ID_NOTA_FISCAL = 7");
    ASSERT_TRUE(f->abaNFSeAtiva());
    const std::filesystem::path pasta =
        std::filesystem::temp_directory_path() / ("exporta-nfse-" + std::to_string(::getpid()));
    std::filesystem::create_directories(pasta);
    rtl::TFinally limpa([&] { std::filesystem::remove_all(pasta); });
    f->exportarXmlNFe("", pasta.string(), 7);
    const std::string arquivo = (pasta / "12.xml").string();
    ASSERT_TRUE(rtl::FileExists(arquivo));
    EXPECT_NE(rtl::ReadFileText(arquivo).find("<ListaNfse"), std::string::npos);
}

TEST_F(CancelamentoServidor, ACTeTakesTheServersCodeAndAPaidTitleStopsIt) {
    rtl::TStringList lote;
    lote.Add("arquivo=" + U_KORVA::CodificaURL(mgrtest::TextoCTe()));
    f->validaException(f->Post("/ManagerAPIWeb/cte/envia", lote));
    const std::string chave = edoc_test::ChaveCTe();
    // Issued by the company's branch in Mato Grosso: its entity's tax number and state.
    erp.Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, CHAVE_ACESSO, "
             "EMITENTE_ID_ENTIDADE) VALUES (9700, 1, 700, 'A', '" + chave + "', 9700)");
    erp.Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF) VALUES "
             "(9700, 'FRIGORIFICO MODELO FILIAL MT', '12.345.678/0002-70', 'MT')");
    erp.Exec("INSERT INTO KORVA_MAT.ESTADO (UF, NOME, FUSO_HORARIO) VALUES ('SP', 'SAO PAULO', '-03:00')");
    erp.Exec("INSERT INTO KORVA_MAT.ESTADO (UF, NOME, FUSO_HORARIO) VALUES ('MT', 'MATO GROSSO', '-04:00')");
    erp.Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, VALOR_RECEBIDO) VALUES "
             "(9700, 1, 10)");
    erp.Exec("INSERT INTO KORVA_FIS.CTE_TITULO_RECEBER (ID_CTE, SEQUENCIAL_TITULO_RECEBER) VALUES (9700, 9700)");
    U_eDoc::dadosCancelamento("Frete lançado em duplicidade", "D", 0, 0, 0, true);

    // Partly paid: told before any change.
    f->cancelarCTeManager(9700);
    EXPECT_TRUE(erp.Ui().Shown("existe titulo receber baixado"));
    EXPECT_EQ(Cte(9700, "SITUACAO"), "A");

    // Refused with 999: left in processing, the server's message in red.
    erp.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = 0");
    peer->RejeitarProximo("999", "Rejeição: Erro não catalogado");
    f->cancelarCTeManager(9700);
    EXPECT_EQ(Cte(9700, "SITUACAO"), "P");
    EXPECT_EQ(Cte(9700, "NVL(NUMERO_PROTOCOLO_CANCELAMENTO, '-')"), "-");
    vcl::TColor cor = 0;
    EXPECT_EQ(UltimaLinha(&cor), "Rejeição: Erro não catalogado");
    EXPECT_EQ(cor, U_eDoc_Comum::kCorFalha);

    // 135: recorded with the protocol, the user, the event XML; the open title cancelled.
    erp.Exec("UPDATE KORVA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 9700");
    f->cancelarCTeManager(9700);
    EXPECT_EQ(Cte(9700, "SITUACAO"), "C");
    EXPECT_FALSE(Cte(9700, "NUMERO_PROTOCOLO_CANCELAMENTO").empty());
    EXPECT_FALSE(Cte(9700, "USUARIO_CANCELAMENTO").empty());
    EXPECT_FALSE(Cte(9700, "DATA_CANCELAMENTO").empty());
    EXPECT_EQ(Cte(9700, "JUSTIFICATIVA_CANCELAMENTO"), "Frete lançado em duplicidade");
    const std::string xml = Cte(9700, "XML_CANCELAMENTO");
    EXPECT_NE(xml.find("<procEventoCTe"), std::string::npos) << xml.substr(0, 80);
    EXPECT_EQ(xml.substr(xml.size() - 16), "</procEventoCTe>");
    EXPECT_NE(xml.find("-04:00</dhEvento>"), std::string::npos) << "the event at the emitter's time zone";
    EXPECT_EQ(f->Q_cancelamentoCTe->FieldByName("CNPJ").AsString(), "12345678000270");
    EXPECT_EQ(erp.Scalar("SELECT SITUACAO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9700")
                  .AsString(),
              "C");
    EXPECT_EQ(UltimaLinha(&cor), "Evento registrado e vinculado a CT-e");
    EXPECT_EQ(cor, U_eDoc_Comum::kCorSucesso);
}

// A CT-e issued outside the system has no event at the server: cancelled
// here alone, by the replicated write of every cancelled CT-e.
TEST_F(CancelamentoServidor, ACTeIssuedOutsideTheSystemIsCancelledHereWithoutTheServer) {
    erp.Exec("INSERT INTO KORVA_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DOCUMENTO_EMITIDO_FORA_SISTEMA) VALUES (9710, 1)");
    erp.Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, CHAVE_ACESSO, "
             "ID_CATEGORIA_CTE, DATA_CANCELAMENTO) VALUES (9710, 1, 710, 'A', '" + edoc_test::ChaveCTe() +
             "', 9710, TO_DATE('19/12/2026 10:30:00', 'DD/MM/YYYY HH24:MI:SS'))");
    int replicadas = 0;
    struct Restaura {
        ~Restaura() { erpdb::RegisterRoutines(); }
    } restaura;
    oraemu::RegisterRoutine("KORVA.PKG_RPL.ENABLE_REPLICATION_MODE", oraemu::RoutineKind::Procedure,
                            [&](oraemu::Engine& e, oraemu::RoutineArgs&) {
                                ++replicadas;
                                e.GetSession().ReplicationMode = true;
                                return rtl::Variant();
                            });
    U_eDoc::dadosCancelamento("Frete emitido em outro sistema", "D", 0, 0, 0, true);
    const size_t antes = peer->Pedidos().size();
    f->cancelarCTeManager(9710);
    EXPECT_EQ(Cte(9710, "SITUACAO"), "C");
    EXPECT_EQ(Cte(9710, "TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS')"), "19/12/2026 10:30:00");
    EXPECT_EQ(replicadas, 1);
    EXPECT_FALSE(f->Q_cancelamentoCTe->Database()->InTransaction());
    const std::vector<std::string> pedidos = peer->Pedidos();
    for (size_t i = antes; i < pedidos.size(); ++i) EXPECT_EQ(pedidos[i].find("/cte/cancela"), std::string::npos);
}

// A company without NF-e cancels its printed invoices in the database alone.
TEST_F(CancelamentoServidor, APrintedInvoiceOfACompanyWithoutNFeIsCancelledInTheDatabase) {
    erp.Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = 0");
    Autorizada(5, 123, "");
    erp.Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO) VALUES "
             "(8, 1, 125, 'D')");
    auto saida = [&](int id) {
        rtl::Variant v = erp.Scalar("SELECT NVL(SITUACAO, '-') FROM KORVA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = " +
                                    std::to_string(id));
        return v.AsString();
    };
    // Still in typing: the warning, the kept answer untouched.
    U_eDoc::dadosCancelamento("Nota impressa com o peso errado", "D", 0, 0, 0, true);
    U_eDoc::DadosCancelamento.mensagemServidor = "anterior";
    f->cancelarNotaImpressa(8);
    EXPECT_TRUE(erp.Ui().Shown("Atenção! Somente é permitido cancelar uma nota fiscal eletrônica na situação "
                               "\"Impressa\"!"));
    EXPECT_EQ(Nota(8, "SITUACAO"), "D");
    EXPECT_EQ(U_eDoc::DadosCancelamento.mensagemServidor, "anterior");

    // Not confirmed in the dialog: nothing changes.
    U_eDoc::dadosCancelamento("Nota impressa com o peso errado", "D", 0, 0, 0, false);
    f->cancelarNotaImpressa(5);
    EXPECT_EQ(Nota(5, "SITUACAO"), "A");
    EXPECT_EQ(U_eDoc::DadosCancelamento.mensagemServidor, "");

    // The package refuses (a justification longer than its column): the
    // error box, rolled back, raised.
    U_eDoc::dadosCancelamento(std::string(300, 'x'), "D", 0, 0, 0, true);
    EXPECT_THROW(f->cancelarNotaImpressa(5), rtl::Exception);
    EXPECT_TRUE(erp.Ui().Shown("Ocorreu um erro durante o cancelamento da Nota.\rVerifique a mensagem destacada em "
                               "vermelho no campo \"\"Progresso\"\" !"));
    EXPECT_EQ(Nota(5, "SITUACAO"), "A");
    EXPECT_EQ(saida(5), "-");

    // Confirmed: the invoice and its outbound note cancelled with the answers.
    U_eDoc::dadosCancelamento("Nota impressa com o peso errado", "D", 1, 0, 0, true);
    f->cancelarNotaImpressa(5);
    EXPECT_EQ(Nota(5, "SITUACAO"), "C");
    EXPECT_EQ(Nota(5, "JUSTIFICATIVA_CANCELAMENTO || '|' || REIMPRIME_NOTA"), "Nota impressa com o peso errado|1");
    EXPECT_EQ(saida(5), "C");
}

// The CT-e resolve by the server's state: a lost handle puts it back to
// typing with nothing discarded; a rejected one is discarded there.
TEST_F(CancelamentoServidor, ACTeResolveByTheServersStateAndItsDiscard) {
    const std::string chave = edoc_test::ChaveCTe();
    auto envia = [&] {
        rtl::TStringList lote;
        lote.Add("arquivo=" + U_KORVA::CodificaURL(mgrtest::TextoCTe()));
        f->validaException(f->Post("/ManagerAPIWeb/cte/envia", lote));
    };
    auto existe = [&] {
        return rtl::UpperCase(f->Get("/ManagerAPIWeb/cte/consulta?Campos=chave&Visao=TspdCTe&Filtro=chave=" + chave))
                   .find("NENHUM") == std::string::npos;
    };
    erp.Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, CHAVE_ACESSO) "
             "VALUES (9702, 1, 702, 'P', 1, '" + chave + "')");
    peer->SetParalisado(true);
    envia();
    peer->SetParalisado(false);
    peer->PerderProximoHandle();
    U_KORVA::TRetornoManager r;
    f->resolverCTe(9702, chave, r);
    vcl::TColor cor = 0;
    EXPECT_NE(UltimaLinha(&cor).find("HandleNotFound"), std::string::npos) << f->RichProgresso->Lines.Text();
    EXPECT_EQ(cor, U_eDoc_Comum::kCorFalha);
    EXPECT_EQ(Cte(9702, "SITUACAO"), "D");
    EXPECT_TRUE(existe());

    // Rejected at the server: no resolve call, discarded, back to typing in the normal form.
    f->descartarCTe(chave);
    EXPECT_FALSE(existe());
    f->descartarCTe(chave);  // the server holds nothing: no failure
    peer->RejeitarProximo("233", "Rejeição: IE do destinatário não cadastrada");
    envia();
    erp.Exec("UPDATE KORVA_FIS.CTE SET SITUACAO = 'P', FORMA_EMISSAO = 5 WHERE ID_CTE = 9702");
    f->RichProgresso->Lines.Clear();
    f->resolverCTe(9702, chave, r);
    EXPECT_EQ(Cte(9702, "SITUACAO") + Cte(9702, "FORMA_EMISSAO"), "D1") << f->RichProgresso->Lines.Text();
    EXPECT_FALSE(existe());
    EXPECT_NE(UltimaLinha(&cor).find("CTe: "), std::string::npos);
    EXPECT_EQ(cor, U_eDoc_Comum::kCorFalha);
}

TEST_F(CancelamentoServidor, TheSelectionChecksAndTheCTeAnswerRead) {
    // The occurrence of a return skips its invoice; none left to cancel.
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 5");
    erp.Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO) "
             "VALUES (5, 1, 5, 9800)");
    erp.Exec("INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, SEQUENCIAL_PEDIDO) "
             "VALUES (9800, 9800)");
    U_KORVA::LimpaClausulaIn(1);
    U_KORVA::InsereClausulaIn(1, 5.0);
    f->Q_NFeSelecionada->Close();
    f->Q_NFeSelecionada->Open();
    EXPECT_THROW(f->verificaSelecaoCancelamento(*f->Q_NFeSelecionada), rtl::EAbort);
    ASSERT_GE(erp.Ui().Texts().size(), 2u);
    EXPECT_EQ(erp.Ui().Texts()[0], "Nota fiscal [00000123] \rcontem Ocorrencia de Devolução não podendo ser cancelada!");
    EXPECT_EQ(erp.Ui().Texts()[1], "Atenção! Selecione uma nota para prosseguir! ");

    // The CT-e's answer: 101 and 135 stored without a commit, others raise the message.
    erp.Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SITUACAO) VALUES (9701, 1, 'P')");
    U_eDoc::dadosCancelamento("Frete lançado em duplicidade", "D", 0, 0, 0, true);
    std::string status;
    EXPECT_THROW(f->validaRetornoCancelamentoCTe("|999|Rejeição: Erro não catalogado", status, 9701), rtl::Exception);
    EXPECT_EQ(status, "999");
    EXPECT_EQ(U_eDoc::DadosCancelamento.mensagemCancelamentoCTe, "Rejeição: Erro não catalogado");
    db::TDatabase& banco = *f->Q_NFe->Database();
    banco.StartTransaction();
    f->validaRetornoCancelamentoCTe("135123456789012|101|Cancelamento homologado", status, 9701);
    EXPECT_EQ(status, "101");
    banco.Rollback();
    EXPECT_EQ(Cte(9701, "SITUACAO"), "P");
    // The XML after the answer's first 9 characters, cut just after its first
    // end tag; without the tag only the tag's length less one of it remains.
    const struct {
        const char* fechamento;
        const char* resposta;
        const char* xml;
    } cortes[] = {
        {"</procEventoCTe>", "<![CDATA[<procEventoCTe>x</procEventoCTe>]]>", "<procEventoCTe>x</procEventoCTe>"},
        {"</procEventoCTe>", "<![CDATA[<procEventoCTe>a</procEventoCTe><procEventoCTe>b</procEventoCTe>",
         "<procEventoCTe>a</procEventoCTe>"},
        {"</procEventoCTe>", "<![CDATA[<outro>sem o fim do evento</outro>]]>", "<outro>sem o fi"},
        {"</procEventoCTe>", "<![CDATA[<x/>", "<x/>"},
        {"</nfeProc>", "<![CDATA[<nfeProc><NFe/></nfeProc>]]>", "<nfeProc><NFe/></nfeProc>"},
        {"</nfeProc>", "<![CDATA[<NFe>sem protocolo</NFe>]]>", "<NFe>sem "},
        {"</cteProc>", "<![CDATA[<CTe>sem protocolo</CTe>]]>", "<CTe>sem "},
        {"</nfeProc>", "curto", ""},
    };
    for (const auto& c : cortes) {
        EXPECT_EQ(f->extrairProcDocumento(c.resposta, c.fechamento), c.xml) << c.resposta;
        if (std::string(c.fechamento) == "</procEventoCTe>") {
            EXPECT_EQ(f->extrairProcEventoCTe(c.resposta), c.xml) << c.resposta;
        }
    }
    // A query line's document XML is cut the same way.
    U_KORVA::TRetornoManager linha;
    f->delimitador = "|";
    f->lerRetornoManager("1|" + std::string(44, '3') + "|100|Autorizado|AUTORIZADA|S||||1|1||<![CDATA[<NFe>sem fim</NFe>]]>",
                         linha, 1);
    EXPECT_EQ(linha.xmlDestinatario, "<NFe>sem ");
}

TEST_F(Cliente, TheCertificatesExpiryComesFromTheServer) {
    f->configurarManagerEdoc(rtl::Variant::Null());
    const std::string vencimento =
        rtl::Trim(f->Get("/ManagerAPIWeb/nfe/modo?GETVENCIMENTOCERTIFICADO&Grupo=" + std::string(mgrtest::kGrupo) +
                         "&CNPJ=12345678000190"));
    ASSERT_EQ(vencimento.size(), 19u) << vencimento;
    // Every kind asks the server; the NFS-e with the company's town.
    erp.Exec("UPDATE KORVA_FIS.EMPRESA SET CIDADE = 'SAO PAULO'");
    f->Q_Parametros->Close();
    f->Q_Parametros->Open();
    for (const char* tipo : {"nfe", "cte", "mdfe", "nfse"}) {
        SCOPED_TRACE(tipo);
        f->lblInfoDataCertificado->SetCaption("");
        f->VerificaVencimentoCertificado(tipo);
        EXPECT_EQ(rtl::Trim(f->lblInfoDataCertificado->Caption()), vencimento);
    }
    // Inside the notice limit the days are told in red.
    const int dias = int(erp.Scalar("SELECT TRUNC(TO_DATE('" + vencimento.substr(0, 10) +
                                    "', 'DD/MM/YYYY')) - TRUNC(SYSDATE) FROM DUAL").AsInteger());
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET QTD_DIAS_NOTIFICACAO = " + std::to_string(dias + 1));
    f->Q_Parametros->Close();
    f->Q_Parametros->Open();
    f->VerificaVencimentoCertificado("nfe");
    EXPECT_EQ(f->lblInfoCertificado->Caption(), "Faltam " + std::to_string(dias) + " Dia(s) para vencer o Certificado Digital!");
    EXPECT_EQ(f->lblInfoDataCertificado->Font.Color, 255);
    // A company the server does not hold: the error box, nothing raised.
    erp.Exec("UPDATE KORVA_FIS.EMPRESA SET CGC = '99.999.999/0001-99'");
    f->Q_Parametros->Close();
    f->Q_Parametros->Open();
    f->VerificaVencimentoCertificado("cte");
    ASSERT_FALSE(erp.Ui().Texts().empty());
    EXPECT_EQ(erp.Ui().Texts().back().rfind("Não foi possível localizar o certificado digital. Favor verifique o "
                                            "cadastro no Manager eDoc!\r", 0),
              0u)
        << erp.Ui().Texts().back();
}

TEST_F(Cliente, TheModeListsOfTheTabsAndTheCTeCodes) {
    auto itens = [&] {
        std::vector<std::string> v;
        for (int i = 0; i < f->comboModo->Items.Count(); ++i) v.push_back(f->comboModo->Items[i]);
        return v;
    };
    // An SP company: its national contingency is SVC-AN.
    f->carregarModosNFe();
    EXPECT_EQ(itens(), (std::vector<std::string>{"Normal", "FS-DA", "SVC-AN", "EPEC"}));
    EXPECT_EQ(f->comboModo->ItemIndex(), 0);
    f->carregarModosCTe();
    EXPECT_EQ(itens(), (std::vector<std::string>{"Normal", "FS-DA", "SVC-RS", "SVC-SP"}));
    const struct {
        int indice;
        short codigo;
        const char* descricao;
    } casos[] = {{0, 1, "Normal"}, {1, 5, "FS-DA"}, {2, 7, "SVC-RS"}, {3, 8, "SVC-SP"}, {-1, 1, "Normal"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.indice);
        f->comboModo->SetItemIndex(c.indice);
        TFormaEmissao forma;
        f->formaEmissaoCTe(forma);
        EXPECT_EQ(forma.codigo, c.codigo);
        EXPECT_EQ(forma.descricao, c.descricao);
    }
    // A company that does not permit FS-DA: the item is marked and refused.
    erp.Exec("UPDATE KORVA_VEN.PARAMETROS SET PERMITE_CONTIGENCIA_FSDA = 0");
    f->carregarModosNFe();
    EXPECT_EQ(f->comboModo->Items[1], "FS-DA (Desabilitado)");
    EXPECT_FALSE(f->vPermiteContigenciaFSDA);
    f->carregarModosCTe();
    EXPECT_EQ(f->comboModo->Items[1], "FS-DA (Desabilitado)");
}

TEST_F(Cliente, TheServiceStatusAndTheModeChangeThroughTheServer) {
    f->configurarManagerEdoc(rtl::Variant::Null());
    // NF-e: the mode list refilled, the labels shown, the button back after the timer.
    f->btnAtualizaStatus->SetEnabled(true);
    f->btnAtualizaStatusClick(f->btnAtualizaStatus);
    EXPECT_EQ(f->comboModo->Items.Count(), 4);
    EXPECT_EQ(f->comboModo->ItemIndex(), 0);
    EXPECT_EQ(f->lblAmbiente->Caption(), "Homologação");
    EXPECT_EQ(f->lblSefaz->Caption(), "Serviço em Operação");
    EXPECT_FALSE(f->btnAtualizaStatus->Enabled());
    EXPECT_TRUE(f->TimerAtualizaStatus->Enabled());
    EXPECT_TRUE(f->RichProgresso->Lines.Text().empty());
    // Disabled, nothing is asked.
    f->lblAmbiente->SetCaption("");
    f->consultarStatusServico();
    EXPECT_EQ(f->lblAmbiente->Caption(), "");

    // FS-DA: the reason group and the information; the server is in FSDA.
    f->alterarModoEmissao("FS-DA");
    EXPECT_TRUE(erp.Ui().Shown("Modo de Emissão alterado com sucesso para Contingência FS-DA\rInforme o Motivo da "
                               "Contingência."));
    EXPECT_TRUE(f->GroupBoxMotivoContingencia->Visible());
    EXPECT_NE(rtl::UpperCase(f->Get("/ManagerAPIWeb/nfe/status")).find("MODOATUAL=FSDA"), std::string::npos);
    // EPEC at the server: the status stops the timer.
    f->alterarModoEmissao("EPEC");
    f->TimerAtualizaStatus->SetEnabled(true);
    f->btnAtualizaStatus->SetEnabled(true);
    f->comboModo->SetItemIndex(0);
    f->consultarStatusServico();
    EXPECT_EQ(f->comboModo->Text(), "EPEC");
    EXPECT_FALSE(f->TimerAtualizaStatus->Enabled());
    f->alterarModoEmissao("Normal");
    EXPECT_TRUE(erp.Ui().Shown("Modo de Emissão alterado com sucesso para Normal"));
    EXPECT_FALSE(f->GroupBoxMotivoContingencia->Visible());

    // The EPEC watch of the company: every 5 minutes while on.
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 5");
    f->Q_Parametros->Close();
    f->Q_Parametros->Open();
    f->HabilitarControleContingenciaEPEC(true);
    EXPECT_TRUE(f->TimerStandBy->Enabled());
    EXPECT_EQ(f->TimerStandBy->Interval(), 300000);

    // CT-e tab: its own status.
    f->TabSheetCTe->SetTabVisible(true);
    f->PageControl1->SetActivePage(f->TabSheetCTe);
    f->btnAtualizaStatus->SetEnabled(true);
    f->lblAmbiente->SetCaption("");
    f->atualizarStatusFacade();
    EXPECT_EQ(f->lblAmbiente->Caption(), "Homologação");

    // The mode combo's close-up on the CT-e tab: the question, then the
    // CT-e mode at the server ("FSDA"), the reason group for every
    // contingency (the send asks each its reason), hidden in Normal.
    f->carregarModosCTe();
    erp.Ui().AnswerTo("Deseja realmente mudar o Modo de Transmissão?", vcl::mrYes);
    f->comboModo->SetItemIndex(1);
    f->comboModoCloseUpServidor(f->comboModo);
    EXPECT_TRUE(erp.Ui().Shown("Modo de Emissão alterado com sucesso para Contingência FS-DA\rInforme o Motivo da "
                               "Contingência."));
    EXPECT_TRUE(f->GroupBoxMotivoContingencia->Visible());
    EXPECT_NE(rtl::UpperCase(f->Get("/ManagerAPIWeb/cte/status")).find("MODOATUAL=FSDA"), std::string::npos);
    erp.Ui().AnswerTo("Deseja realmente mudar o Modo de Transmissão?", vcl::mrYes);
    f->comboModo->SetItemIndex(2);
    f->comboModoCloseUpServidor(f->comboModo);
    EXPECT_TRUE(erp.Ui().Shown("Modo de Emissão alterado com sucesso para Contingência SVC-RS\rInforme o Motivo da "
                               "Contingência."));
    EXPECT_TRUE(f->GroupBoxMotivoContingencia->Visible());
    EXPECT_NE(rtl::UpperCase(f->Get("/ManagerAPIWeb/cte/status")).find("MODOATUAL=SVCRS"), std::string::npos);
    // The status answer, read after every mode change, keeps the group for
    // the server's SVCRS and hides it back in Normal.
    f->btnAtualizaStatus->SetEnabled(true);
    f->comboModo->SetItemIndex(0);
    f->atualizarStatusFacade();
    EXPECT_EQ(f->comboModo->ItemIndex(), 2);
    EXPECT_TRUE(f->GroupBoxMotivoContingencia->Visible());
    erp.Ui().AnswerTo("Deseja realmente mudar o Modo de Transmissão?", vcl::mrYes);
    f->comboModo->SetItemIndex(0);
    f->btnAtualizaStatus->SetEnabled(true);
    f->comboModoCloseUpServidor(f->comboModo);
    EXPECT_EQ(f->comboModo->ItemIndex(), 0);
    EXPECT_FALSE(f->GroupBoxMotivoContingencia->Visible());
}

TEST_F(Cliente, AnAnswerLineWithTheContingencyAndEPECRules) {
    f->configurarManagerEdoc(rtl::Variant::Null());
    std::string normal(44, '1'), epec(44, '1');
    normal.replace(20, 2, "55");
    epec.replace(20, 2, "55");
    epec[34] = '4';
    const struct {
        const char* forma;
        std::string linha;
        const char* codigo;
        const char* situacao;
        const char* descricao;
    } casos[] = {
        {"FS-DA", "|" + normal + "|999|Documento emitido em contingência FS-DA|REGISTRADA", "999", "P",
         "NFe emitida em Contingência FS-DA"},
        {"FS-DA", "|" + normal + "|108|Serviço Paralisado|REGISTRADA", "108", nullptr, "Serviço Paralisado"},
        {"CONTINGENCIA", "|" + normal + "|100|Registrado|REGISTRADA", "999", "P", "MDFe emitido em Contingência"},
        {"EPEC", "|" + epec + "|124|Evento EPEC recebido|ENVIADA", "124", "P", "NFe emitida em Contingência EPEC"},
        {"Normal", "|" + epec + "|468|Rejeição: NF-e com Tipo Emissão = 4, sem EPEC|REJEITADA", "468", nullptr,
         "Rejeição: NF-e com Tipo Emissão = 4, sem EPEC\r\nPor Favor Aguarde o Compartilhamento do Evento EPEC pela "
         "Sefaz Nacional e Realize a Trasmissão da NFe Novamente."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha);
        U_KORVA::TRetornoManager r;
        f->tratarRetornoDocumento(5, normal, r, false, c.forma, c.linha);
        EXPECT_EQ(r.id_documento, 5);
        EXPECT_EQ(r.codigoRetorno, c.codigo);
        if (c.situacao) {
            EXPECT_EQ(r.situacao, c.situacao);
        }
        EXPECT_EQ(r.descricaoRetorno, c.descricao);
    }

    // The log line of each answer is the one both screens share (its colours
    // are tested with the native screen).
}

TEST_F(Cliente, TheSendAndResolveSelectionChecks) {
    auto seleciona = [&](int ate) {
        U_KORVA::LimpaClausulaIn(1);
        for (int id = 5; id <= ate; ++id) U_KORVA::InsereClausulaIn(1, double(id));
        f->Q_NFeSelecionada->Close();
        f->Q_NFeSelecionada->Open();
    };
    auto ultimo = [&] { return erp.Ui().Texts().empty() ? std::string() : erp.Ui().Texts().back(); };
    f->carregarModosNFe();
    seleciona(5);
    // Invoice 5 is in processing: resolved, not sent.
    EXPECT_TRUE(f->validarSelecaoEnvio("R"));
    EXPECT_FALSE(f->validarSelecaoEnvio("E"));
    EXPECT_EQ(ultimo(), "Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão resolver caso tenha NFe "
                        "em Processamento.");
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D'");
    EXPECT_TRUE(f->validarSelecaoEnvio("E"));
    // In FS-DA without a reason.
    f->comboModo->SetItemIndex(1);
    EXPECT_FALSE(f->validarSelecaoEnvio("E"));
    EXPECT_EQ(ultimo(), "Atenção! Informe o motivo da Contingência para prosseguir! ");
    f->comboModo->SetItemIndex(0);
    // Fifty go; fifty-one stop at once.
    for (int id = 6; id <= 55; ++id)
        erp.Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO) VALUES (" +
                 std::to_string(id) + ", 1, " + std::to_string(id) + ", 'D')");
    seleciona(54);
    EXPECT_TRUE(f->validarSelecaoEnvio("E"));
    seleciona(55);
    EXPECT_FALSE(f->validarSelecaoEnvio("E"));
    EXPECT_EQ(ultimo(), "Atenção! Envio não permitido, selecione no máximo 50 NFe´s");
    U_KORVA::LimpaClausulaIn(1);
}

TEST_F(CancelamentoServidor, TheServersVerdictIsWrittenIntoTheInvoice) {
    // Authorised: the protocol, the date and the authorised XML.
    const std::string chave = EnviarNFe(9201, 201);
    Autorizada(5, 201, chave);
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 5");
    U_KORVA::TRetornoManager r;
    f->tratarRetornoDocumento(5, chave, r, true, "Normal", "");
    ASSERT_EQ(r.situacao, "A");
    f->aplicarRetornoNFe(r, true);
    EXPECT_EQ(Nota(5, "SITUACAO"), "A");
    EXPECT_EQ(Nota(5, "NUMERO_PROTOCOLO"), r.protocolo);
    EXPECT_FALSE(Nota(5, "DATA_AUTORIZACAO").empty());
    EXPECT_NE(Nota(5, "ARQUIVO_NFE").find("</nfeProc>"), std::string::npos);
    // An answer's XML that says "exception" in its own texts is kept whole.
    U_KORVA::TRetornoManager x;
    x.id_documento = 5;
    x.xmlDestinatario = "<nfeProc><infCpl>Sem exception fiscal</infCpl></nfeProc>";
    f->gravarXMLNFe(x);
    EXPECT_EQ(Nota(5, "ARQUIVO_NFE"), x.xmlDestinatario);

    // Rejected: discarded at the server, back to typing in the normal form.
    peer->RejeitarProximo("233", "Rejeição: IE do destinatário não cadastrada");
    const std::string outra = EnviarNFe(9202, 202);
    Autorizada(6, 202, outra);
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P', FORMA_EMISSAO = 5 WHERE ID_NOTA_FISCAL = 6");
    f->tratarRetornoDocumento(6, outra, r, true, "Normal", "");
    ASSERT_EQ(r.situacao, "D");
    f->aplicarRetornoNFe(r, true);
    EXPECT_EQ(Nota(6, "SITUACAO || FORMA_EMISSAO"), "D1");
    EXPECT_NE(rtl::UpperCase(f->Get("/ManagerAPIWeb/nfe/consulta?Campos=chave&Visao=TspdNFe&Filtro=chave=" + outra))
                  .find("NENHUM"),
              std::string::npos);

    // Denied through the package, keeping the server's nfeProc and the
    // denial's protocol; another word changes nothing.
    peer->RejeitarProximo("302", "Uso Denegado: Irregularidade fiscal do destinatário");
    const std::string negada = EnviarNFe(9203, 203);
    Autorizada(7, 203, negada);
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 7");
    r = U_KORVA::TRetornoManager();
    f->tratarRetornoDocumento(7, negada, r, true, "Normal", "");
    ASSERT_EQ(r.situacao, "G");
    ASSERT_FALSE(r.protocolo.empty());
    f->aplicarRetornoNFe(r, true);
    EXPECT_EQ(Nota(7, "SITUACAO"), "G");
    EXPECT_EQ(Nota(7, "NUMERO_PROTOCOLO"), r.protocolo);
    EXPECT_NE(Nota(7, "ARQUIVO_NFE").find("<cStat>302</cStat>"), std::string::npos);
    r.situacao = "REGISTRADA";
    f->aplicarRetornoNFe(r, true);
    EXPECT_EQ(Nota(7, "SITUACAO"), "G");
}

// A cancelled verdict for an invoice whose key the server does not hold:
// booked cancelled with the verdict's protocol and date, and without a
// cancellation XML rather than with the rest of the consult's "not found".
TEST_F(CancelamentoServidor, ACancelledVerdictTheServerHasNoXmlForStoresNone) {
    const std::string chave = "35240312345678000190550010000002211000002210";
    Autorizada(5, 221, chave);
    ASSERT_NE(rtl::UpperCase(f->Get("/ManagerAPIWeb/nfe/consulta?limite=1&Campos=xmlcancdestinatario&Visao=TspdNFe"
                                    "&Filtro=chave=" + chave)).find("NENHUM"),
              std::string::npos);
    U_KORVA::TRetornoManager r;
    r.id_documento = 5;
    r.chaveAcesso = chave;
    r.situacao = "C";
    r.protocoloCancelamento = "135240000012345";
    r.dataCancelamento = "06/03/2024 10:00:00";
    f->aplicarRetornoNFe(r, true);
    EXPECT_EQ(Nota(5, "SITUACAO"), "C");
    EXPECT_EQ(Nota(5, "NUMERO_PROTOCOLO_CANCELAMENTO"), "135240000012345");
    EXPECT_EQ(Nota(5, "TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS')"), "06/03/2024 10:00:00");
    EXPECT_EQ(Nota(5, "NVL(XML_CANCELAMENTO, '-')"), "-");
}

// The same for a manifest whose key the server does not hold: booked
// cancelled, its cancellation XML empty rather than the rest of the
// consult's "not found".
TEST_F(CancelamentoServidor, ACancelledVerdictForAnMDFeTheServerHasNoXmlForStoresNone) {
    const std::string chave = "35240312345678000190580010000003311000003310";
    ASSERT_NE(rtl::UpperCase(f->Get("/ManagerAPIWeb/mdfe/consulta?limite=1&Campos=xmlcancdestinatario&Visao=TspdMDFe"
                                    "&Filtro=chave=" + chave)).find("NENHUM"),
              std::string::npos);
    erp.Exec("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, SITUACAO_MDFE, CHAVE_ACESSO) VALUES (9531, 'A', '" + chave + "')");
    U_KORVA::TRetornoManager r;
    r.id_documento = 9531;
    r.chaveAcesso = chave;
    r.situacao = "C";
    f->tratarSituacaoMDFe(r, true);
    EXPECT_EQ(erp.Scalar("SELECT SITUACAO_MDFE FROM KORVA_FIS.MDFE WHERE ID_MDFE = 9531").AsString(), "C");
    EXPECT_EQ(erp.Scalar("SELECT NVL(XML_CANCELAMENTO, '-') FROM KORVA_FIS.MDFE WHERE ID_MDFE = 9531").AsString(), "-");
}

// A consult field is "<![CDATA[" + XML + "]]>": whichever root the
// cancellation has, what is kept is the XML alone.
TEST(XmlDoCancelamento, TheConsultsWrapperIsNoPartOfTheKeptXml) {
    const struct {
        const char* resposta;
        const char* esperado;
    } casos[] = {
        {"<![CDATA[<procCancMDFe><a/></procCancMDFe>]]>", "<procCancMDFe><a/></procCancMDFe>"},
        {"<![CDATA[<procEventoMDFe><a/></procEventoMDFe>]]>", "<procEventoMDFe><a/></procEventoMDFe>"},
        {"<![CDATA[<outroProc><a/></outroProc>]]>\r\n", "<outroProc><a/></outroProc>"},
        {"Nenhum registro foi encontrado", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(U_eDoc_LinhaManager::XmlDoCancelamento(c.resposta, "</procCancMDFe>", "</procEventoMDFe>"), c.esperado)
            << c.resposta;
}

// And for a freight bill whose key the server does not hold: booked
// cancelled, without the first characters of the consult's "not found".
TEST_F(CancelamentoServidor, ACancelledVerdictForACTeTheServerHasNoXmlForStoresNone) {
    const std::string chave = "35240312345678000190570010000004411000004410";
    ASSERT_NE(rtl::UpperCase(f->Get("/ManagerAPIWeb/cte/consulta?limite=1&Campos=xmlctecancelamento&Visao=TspdCTe"
                                    "&Filtro=chave=" + chave)).find("NENHUM"),
              std::string::npos);
    erp.Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SITUACAO, CHAVE_ACESSO) VALUES (9532, 1, 'A', '" +
             chave + "')");
    U_KORVA::TRetornoManager r;
    r.id_documento = 9532;
    r.chaveAcesso = chave;
    r.situacao = "C";
    f->tratarSituacaoCTe(r, true);
    EXPECT_EQ(Cte(9532, "SITUACAO"), "C");
    EXPECT_EQ(Cte(9532, "NVL(XML_CANCELAMENTO, '-')"), "-");
}

// A batch answer cancelling an invoice after the screen cancelled another:
// the database cancellation takes the invoice's own date, not the one the
// screen read for the earlier invoice.
TEST_F(CancelamentoServidor, ACancelledVerdictAfterAScreenCancellationTakesItsOwnDate) {
    std::map<int, std::string> datas;
    rtl::TFinally restaura(fiscaltest::RestauraRelogioERotinas);
    fiscaltest::RegistraDatasDoCancelamento(datas);
    const rtl::TDateTime agora = rtl::Now();
    const auto relogio = [&](int minutos) { return fiscaltest::RelogioFixo(agora, minutos); };
    const std::string chave = EnviarNFe(9211, 211);
    Autorizada(5, 211, chave);
    const std::string outra = EnviarNFe(9212, 212);
    Autorizada(6, 212, outra);
    U_eDoc::dadosCancelamento("Cliente desistiu da compra", "D", 0, 0, 0, true);
    const std::string dataDaPrimeira = relogio(0);
    f->cancelarNFeManager(chave, 5);
    ASSERT_EQ(Nota(5, "SITUACAO"), "C") << f->RichProgresso->Lines.Text();
    EXPECT_EQ(datas[5], dataDaPrimeira);

    // The second is cancelled at the server later; its answer comes with a batch.
    const std::string dataDaSegunda = relogio(7);
    CanceladaNoServidor(outra);
    U_KORVA::TRetornoManager r;
    f->tratarRetornoDocumento(6, outra, r, true, "Normal", "");
    ASSERT_EQ(r.situacao, "C");
    f->aplicarRetornoNFe(r, true);
    EXPECT_EQ(Nota(6, "SITUACAO"), "C");
    EXPECT_EQ(datas[6], dataDaSegunda);
}

TEST_F(CancelamentoServidor, AResolveSettlesAnInvoiceTheServerHeldInProcessing) {
    // The tax service stopped: the server keeps the invoice sent.
    peer->SetParalisado(true);
    const std::string chave = EnviarNFe(9301, 301);
    Autorizada(5, 301, chave);
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 5");
    peer->SetParalisado(false);
    U_KORVA::TRetornoManager r;
    f->resolverNFe(5, chave, r);
    EXPECT_EQ(Nota(5, "SITUACAO"), "A") << f->RichProgresso->Lines.Text();
    EXPECT_NE(Nota(5, "ARQUIVO_NFE").find("</nfeProc>"), std::string::npos);

    // The server lost its handle: back to typing, nothing discarded, the error in red.
    peer->SetParalisado(true);
    const std::string outra = EnviarNFe(9302, 302);
    Autorizada(6, 302, outra);
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 6");
    peer->SetParalisado(false);
    peer->PerderProximoHandle();
    f->RichProgresso->Lines.Clear();
    f->resolverNFe(6, outra, r);
    vcl::TColor cor = 0;
    EXPECT_NE(UltimaLinha(&cor).find("HandleNotFound"), std::string::npos) << f->RichProgresso->Lines.Text();
    EXPECT_EQ(cor, U_eDoc_Comum::kCorFalha);
    EXPECT_EQ(Nota(6, "SITUACAO"), "D");
    EXPECT_EQ(rtl::UpperCase(f->Get("/ManagerAPIWeb/nfe/consulta?Campos=chave&Visao=TspdNFe&Filtro=chave=" + outra))
                  .find("NENHUM"),
              std::string::npos);
}

// After a resolve the card sales are captured before Supplier Pay is asked
// to cancel the billing of an invoice the server found cancelled.
TEST_F(CancelamentoServidor, AResolveCapturesTheCardSalesBeforeCancellingAtSupplierPay) {
    struct Checkout : U_CieloCheckout::TCieloCheckout {
        std::string ConsultarPagamentoCheckoutOrderNumber(const std::string&, std::string&) override { return "OK"; }
        std::string CapturarTransacao(const std::string&, std::string&) override { return "OK"; }
    };
    rtl::TFinally restaura([] { U_CieloCheckout::CriaCieloCheckout = nullptr; });
    U_CieloCheckout::CriaCieloCheckout = [](rtl::TComponent*) {
        return std::unique_ptr<U_CieloCheckout::TCieloCheckout>(std::make_unique<Checkout>());
    };
    // Invoice 5 paid by card, invoice 6 billed through Supplier Pay and
    // cancelled at the server while the screen held both in processing.
    const std::string paga = EnviarNFe(9311, 311);
    Autorizada(5, 311, paga);
    const std::string cancelada = EnviarNFe(9312, 312);
    Autorizada(6, 312, cancelada);
    CanceladaNoServidor(cancelada);
    erp.Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API) "
             "VALUES (9311, 'CARTAO CHECKOUT', 'CT', '1')");
    erp.Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, FORMA_ANALISE_CREDITO) VALUES (9312, 2)");
    erp.Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, ID_ESPECIE_COBRANCA) VALUES (5, 1, 9311)");
    erp.Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SUPPLIER_CODIGO_TRANSACAO) "
             "VALUES (6, 1, 9312, 'TX-6')");
    erp.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = ID_NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (5, 6)");
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P', ESPECIE = 'NFE' WHERE ID_NOTA_FISCAL IN (5, 6)");
    U_KORVA::LimpaClausulaIn(1);
    for (double id : {5.0, 6.0}) U_KORVA::InsereClausulaIn(1, id);
    f->carregarModosNFe();
    f->Q_NFeSelecionada->Close();
    f->Q_NFeSelecionada->Open();
    f->resolverNFeFacade(*f->Q_NFeSelecionada);
    EXPECT_EQ(Nota(5, "SITUACAO") + Nota(6, "SITUACAO"), "AC");
    const std::string log = f->RichProgresso->Lines.Text();
    const size_t captura = log.find("Integração Vendas Cartão - Transação OK");
    const size_t cancelamento = log.find("Supplier Pay - Cancelamento Ok");
    ASSERT_NE(captura, std::string::npos) << log;
    ASSERT_NE(cancelamento, std::string::npos) << log;
    EXPECT_LT(captura, cancelamento) << log;
    U_KORVA::LimpaClausulaIn(1);
}

// A server that refuses the resolve and then the discard: the invoice or
// the CT-e is back in typing all the same, the discard's refusal logged and
// the resolve's the red line left.
TEST_F(CancelamentoServidor, AResolveWhoseDiscardFailsTooStillPutsTheDocumentBackInTyping) {
    const std::string chaveCTe = edoc_test::ChaveCTe();
    erp.Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, CHAVE_ACESSO) "
             "VALUES (9703, 1, 703, 'P', 7, '" + chaveCTe + "')");
    U_KORVA::TRetornoManager r;
    const struct {
        std::string tipo, sigla, chave;
        std::function<void(const std::string&)> resolver;
        std::function<std::string()> situacao;
        const char* depois;
    } casos[] = {
        {"nfe", "NFe", "35240112345678000190550010000001231000001234",
         [&](const std::string& chave) { f->resolverNFe(5, chave, r); }, [&] { return Nota(5, "SITUACAO"); }, "D"},
        {"cte", "CTe", chaveCTe, [&](const std::string& chave) { f->resolverCTe(9703, chave, r); },
         [&] { return Cte(9703, "SITUACAO") + Cte(9703, "FORMA_EMISSAO"); }, "D1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        bool descartou = false;
        fake::FakeHttpServer servidor([&](const fake::Request& q) {
            descartou = descartou || q.target.find("/" + c.tipo + "/descarta") != std::string::npos;
            if (q.target.find("/" + c.tipo + "/consulta") != std::string::npos)
                return fake::Response{200, "text/plain", "1|" + c.chave + "|108|Servico paralisado|ENVIADA||||||1|"};
            if (q.target.find("/" + c.tipo + "/resolve") != std::string::npos)
                return fake::Response{200, "text/plain", "EXCEPTION|EspdMan" + c.sigla + "Exception|Falha na SEFAZ"};
            return fake::Response{200, "text/plain", "EXCEPTION|EspdMan" + c.sigla + "Exception|Documento em uso"};
        });
        f->ServerURL = servidor.Url("");
        f->RichProgresso->Lines.Clear();
        c.resolver(c.chave);
        EXPECT_EQ(c.situacao(), c.depois);
        EXPECT_TRUE(descartou);
        const std::string log = f->RichProgresso->Lines.Text();
        EXPECT_NE(log.find("Problemas ao descartar " + c.sigla + " do Manager e-Doc!EspdMan" + c.sigla +
                           "Exception Documento em uso"),
                  std::string::npos) << log;
        vcl::TColor cor = 0;
        EXPECT_EQ(UltimaLinha(&cor), "EspdMan" + c.sigla + "Exception Falha na SEFAZ");
        EXPECT_EQ(cor, U_eDoc_Comum::kCorFalha);
    }
}

// An invoice registered in EPEC whose resolve the server refuses: its
// DANFE went with the goods under the key the event registered, so it stays
// in processing in EPEC with that key and its reason, nothing is discarded
// at the server, and the refusal is the red line.
TEST_F(CancelamentoServidor, AnEpecInvoiceWhoseResolveIsRefusedKeepsItsFormAndKey) {
    Autorizada(5, 123, "35240112345678000190550010000001231000001234");
    const char* consultas[] = {"233|Rejeicao: IE do destinatario nao cadastrada|REJEITADA",
                               "105|Lote em processamento|ENVIADA"};
    for (const char* consulta : consultas) {
        SCOPED_TRACE(consulta);
        f->setarFormaEmissaoNota(5, 4, "Sefaz fora do ar no estado");
        erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 5");
        const std::string chave = Nota(5, "CHAVE_ACESSO");
        ASSERT_EQ(chave.substr(34, 1), "4");
        EXPECT_FALSE(ResolveDaNota(chave, consulta, "EXCEPTION|EspdManNFeException|Falha na SEFAZ"));
        EXPECT_EQ(Nota(5, "SITUACAO") + Nota(5, "FORMA_EMISSAO"), "P4");
        EXPECT_EQ(Nota(5, "CHAVE_ACESSO"), chave);
        EXPECT_EQ(Nota(5, "CONTINGENCIA_JUSTIFICATIVA"), "Sefaz fora do ar no estado");
        vcl::TColor cor = 0;
        EXPECT_EQ(UltimaLinha(&cor), "EspdManNFeException Falha na SEFAZ") << f->RichProgresso->Lines.Text();
        EXPECT_EQ(cor, U_eDoc_Comum::kCorFalha);
    }
}

// The server refuses the resolve because the company's certificate has
// expired: it still holds the invoice, which the tax service may have
// authorised, so the invoice stays in processing under its key, nothing is
// discarded, and the refusal is the red line, for a resolve once the
// certificate is renewed.
TEST_F(CancelamentoServidor, AnInvoiceWhoseResolveMeetsAnExpiredCertificateStaysInProcessing) {
    const std::string chave = "35240112345678000190550010000001231000001234";
    Autorizada(5, 123, chave);
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 5");
    EXPECT_FALSE(ResolveDaNota(chave, "105|Lote em processamento|ENVIADA",
                               "EXCEPTION|EspdManNFeException|Certificado vencido em 01/01/2027"));
    EXPECT_EQ(Nota(5, "SITUACAO"), "P") << f->RichProgresso->Lines.Text();
    EXPECT_EQ(Nota(5, "CHAVE_ACESSO"), chave);
    vcl::TColor cor = 0;
    EXPECT_EQ(UltimaLinha(&cor), "EspdManNFeException Certificado vencido em 01/01/2027")
        << f->RichProgresso->Lines.Text();
    EXPECT_EQ(cor, U_eDoc_Comum::kCorFalha);
}

// A CT-e issued in FS-DA and a manifest issued in contingency whose resolve
// the server refuses, or stops at a paralysed tax service: their printed
// documents went with the goods under the key their form gave, which only
// that very document may settle. Each stays in processing with its form,
// nothing is discarded at the server, and the failure is the red line.
TEST_F(CancelamentoServidor, AContingencyCTeOrManifestWhoseResolveFailsKeepsItsForm) {
    const std::string chaveCTe = edoc_test::ChaveCTe();
    const std::string chaveMDFe = edoc_test::ChaveMDFe();
    erp.Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, CHAVE_ACESSO) "
             "VALUES (9703, 1, 703, 'P', 5, '" + chaveCTe + "')");
    erp.Exec("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_MDFE, SITUACAO_MDFE, FORMA_EMISSAO, "
             "CHAVE_ACESSO) VALUES (9704, 1, 704, 'P', 2, '" + chaveMDFe + "')");
    const auto escalar = [&](const std::string& sql) {
        const rtl::Variant v = erp.Scalar(sql);
        return v.IsNull() ? std::string() : v.AsString();
    };
    U_KORVA::TRetornoManager r;
    const struct {
        const char* caso;
        std::string tipo, chave, resolve;
        std::function<void()> resolver;
        std::function<std::string()> situacao;
        const char* mantida;
        const char* vermelha;
    } casos[] = {
        {"CT-e refused", "cte", chaveCTe, "EXCEPTION|EspdManCTeException|Falha na SEFAZ",
         [&] { f->resolverCTe(9703, chaveCTe, r); }, [&] { return Cte(9703, "SITUACAO") + Cte(9703, "FORMA_EMISSAO"); },
         "P5", "EspdManCTeException Falha na SEFAZ"},
        {"CT-e paralysed", "cte", chaveCTe, "1|" + chaveCTe + "|108|Servico PARALISADO momentaneamente|ENVIADA",
         [&] { f->resolverCTe(9703, chaveCTe, r); }, [&] { return Cte(9703, "SITUACAO") + Cte(9703, "FORMA_EMISSAO"); },
         "P5", "SEFAZ: Serviço paralizado Momentaneamente"},
        {"MDF-e refused", "mdfe", chaveMDFe, "EXCEPTION|EspdManMDFeException|Falha na SEFAZ",
         [&] { f->resolverMDFe(9704, chaveMDFe, r); },
         [&] { return escalar("SELECT SITUACAO_MDFE || FORMA_EMISSAO FROM KORVA_FIS.MDFE WHERE ID_MDFE = 9704"); },
         "P2", "EspdManMDFeException Falha na SEFAZ"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        bool descartou = false;
        fake::FakeHttpServer servidor([&](const fake::Request& q) {
            const auto em = [&](const char* op) { return q.target.find("/" + c.tipo + "/" + op) != std::string::npos; };
            descartou = descartou || em("descarta");
            if (em("consulta"))
                return fake::Response{200, "text/plain", "1|" + c.chave + "|108|Servico paralisado|ENVIADA||||||1|"};
            if (em("resolve")) return fake::Response{200, "text/plain", c.resolve};
            return fake::Response{200, "text/plain", "OK|Documento descartado"};
        });
        f->ServerURL = servidor.Url("");
        // The manifest's consult configures the client again from the parameters.
        erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET EDOC_PORTA = '" + std::to_string(servidor.Port()) +
                 "' WHERE CODIGO_EMPRESA = 1");
        f->RichProgresso->Lines.Clear();
        c.resolver();
        EXPECT_EQ(c.situacao(), c.mantida) << f->RichProgresso->Lines.Text();
        EXPECT_FALSE(descartou);
        EXPECT_NE(f->RichProgresso->Lines.Text().find(c.vermelha), std::string::npos) << f->RichProgresso->Lines.Text();
    }
}

// The manager's error answer to a resolve discards the document and puts
// it back in typing; a resolve whose answer never comes (the connection
// closed or reset, of the resolve or of the coupon's consult after it) tells
// nothing of the document's fate: it stays in processing, nothing is
// discarded, and the failure is the red line.
TEST_F(CancelamentoServidor, AResolveWhoseAnswerIsLostLeavesTheDocumentInProcessing) {
    const std::string chaveCTe = edoc_test::ChaveCTe();
    const std::string chaveMDFe = edoc_test::ChaveMDFe();
    const std::string chaveNFCe = "35240112345678000190650010000000411000000415";
    erp.Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, CHAVE_ACESSO) "
             "VALUES (9703, 1, 703, 'P', 7, '" + chaveCTe + "')");
    erp.Exec("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, NUMERO_MDFE, SITUACAO_MDFE, FORMA_EMISSAO, "
             "CHAVE_ACESSO) VALUES (9704, 1, 704, 'P', 1, '" + chaveMDFe + "')");
    erp.Exec("INSERT INTO KORVA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SITUACAO, NUMERO_CUPOM, CHAVE_ACESSO) "
             "VALUES (9705, 1, 'P', 705, '" + chaveNFCe + "')");
    auto escalar = [&](const std::string& sql) {
        const rtl::Variant v = erp.Scalar(sql);
        return v.IsNull() ? std::string() : v.AsString();
    };
    const std::string chaveNFe = "35240112345678000190550010000001231000001234";
    U_KORVA::TRetornoManager r;
    vcl::TRxDBRichEdit fita(nullptr);
    // The colour of the first line of the screen's log, or of the coupon's
    // fita, that holds the text; 0 when none does.
    auto corDaLinha = [](const auto& log, const std::string& trecho) {
        for (int i = 0; i < log.Lines.Count(); ++i)
            if (log.Lines[i].find(trecho) != std::string::npos) return log.LineAttributes(i).Color;
        return vcl::TColor(0);
    };
    const struct {
        std::string tipo, sigla, chave;
        std::function<void()> resolver, emProcessamento;
        std::function<std::string()> situacao;
        const char* mantida;
        const char* digitacao;
        bool fita;
    } tipos[] = {
        {"nfe", "NFe", chaveNFe, [&] { f->resolverNFe(5, chaveNFe, r); },
         [&] { erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P', FORMA_EMISSAO = 6 WHERE ID_NOTA_FISCAL = 5"); },
         [&] { return Nota(5, "SITUACAO") + Nota(5, "FORMA_EMISSAO"); }, "P6", "D1", false},
        {"cte", "CTe", chaveCTe, [&] { f->resolverCTe(9703, chaveCTe, r); },
         [&] { erp.Exec("UPDATE KORVA_FIS.CTE SET SITUACAO = 'P', FORMA_EMISSAO = 7 WHERE ID_CTE = 9703"); },
         [&] { return Cte(9703, "SITUACAO") + Cte(9703, "FORMA_EMISSAO"); }, "P7", "D1", false},
        {"mdfe", "MDFe", chaveMDFe, [&] { f->resolverMDFe(9704, chaveMDFe, r); },
         [&] { erp.Exec("UPDATE KORVA_FIS.MDFE SET SITUACAO_MDFE = 'P', FORMA_EMISSAO = 1 WHERE ID_MDFE = 9704"); },
         [&] { return escalar("SELECT SITUACAO_MDFE || FORMA_EMISSAO FROM KORVA_FIS.MDFE WHERE ID_MDFE = 9704"); },
         "P1", "D1", false},
        {"nfce", "NFCe", chaveNFCe, [&] { f->ResolverNFCe(9705, chaveNFCe, &fita, teNFCE); },
         [&] { erp.Exec("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'P' WHERE ID_CUPOM = 9705"); },
         [&] { return escalar("SELECT SITUACAO FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = 9705"); }, "P", "D", true},
    };
    enum Resposta { Recusa, Fecha, Reinicia, ConsultaPerdida };
    const struct {
        Resposta resposta;
        const char* nome;
    } respostas[] = {{Recusa, "refused"}, {Fecha, "closed"}, {Reinicia, "reset"}, {ConsultaPerdida, "consult lost"}};
    for (const auto& t : tipos)
        for (const auto& c : respostas) {
            // Only the coupon consults the server again inside its resolve.
            if (c.resposta == ConsultaPerdida && t.tipo != "nfce") continue;
            SCOPED_TRACE(t.tipo + " " + c.nome);
            t.emProcessamento();
            bool descartou = false;
            int consultas = 0;
            fake::FakeHttpServer servidor([&](const fake::Request& q) {
                const auto em = [&](const char* op) { return q.target.find("/" + t.tipo + "/" + op) != std::string::npos; };
                fake::Response perdida{200, "text/plain", ""};
                perdida.drop = c.resposta == Reinicia ? fake::Response::Drop::Reset : fake::Response::Drop::Close;
                if (em("descarta")) {
                    descartou = true;
                    return fake::Response{200, "text/plain", "OK|Documento descartado"};
                }
                if (em("consulta")) {
                    if (++consultas > 1 && c.resposta == ConsultaPerdida) return perdida;
                    return fake::Response{200, "text/plain", "1|" + t.chave + "|108|Servico paralisado|ENVIADA||||||1|"};
                }
                if (em("resolve")) {
                    if (c.resposta == Recusa)
                        return fake::Response{200, "text/plain", "EXCEPTION|EspdMan" + t.sigla + "Exception|Falha na SEFAZ"};
                    if (c.resposta == ConsultaPerdida) return fake::Response{200, "text/plain", "OK|Resolvido"};
                    return perdida;
                }
                return fake::Response{404, "text/plain", "?"};
            });
            f->ServerURL = servidor.Url("");
            // The manifest's consult configures the client again from the parameters.
            erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET EDOC_PORTA = '" + std::to_string(servidor.Port()) +
                     "' WHERE CODIGO_EMPRESA = 1");
            f->RichProgresso->Lines.Clear();
            fita.Lines.Clear();
            t.resolver();
            const std::string log = t.fita ? fita.Lines.Text() : f->RichProgresso->Lines.Text();
            auto cor = [&](const std::string& trecho) {
                return t.fita ? corDaLinha(fita, trecho) : corDaLinha(*f->RichProgresso, trecho);
            };
            if (c.resposta == Recusa) {
                EXPECT_EQ(t.situacao(), t.digitacao);
                EXPECT_TRUE(descartou);
                EXPECT_NE(log.find("EspdMan" + t.sigla + "Exception Falha na SEFAZ"), std::string::npos) << log;
            } else {
                EXPECT_EQ(t.situacao(), t.mantida);
                EXPECT_FALSE(descartou);
                EXPECT_EQ(cor("Socket Error # 10054"), U_eDoc_Comum::kCorFalha) << log;
            }
        }
}

// The number, series and key the invoice got while stamped reach the
// selection's row and the grid's.
TEST_F(Cliente, TheInvoicesNumberIsReadBackIntoTheScreensRows) {
    U_KORVA::LimpaClausulaIn(1);
    U_KORVA::InsereClausulaIn(1, 5.0);
    f->Q_NFeSelecionada->Close();
    f->Q_NFeSelecionada->Open();
    ASSERT_FALSE(f->Q_NFeSelecionada->IsEmpty());
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET NUMERO_DOCUMENTO = 456, SERIE = '2', CHAVE_ACESSO = '3526' "
             "WHERE ID_NOTA_FISCAL = 5");
    f->atualizarNumeroNota(*f->Q_NFeSelecionada);
    for (db::TQuery* q : {f->Q_NFeSelecionada, f->Q_NFe}) {
        SCOPED_TRACE(q->Name());
        EXPECT_EQ(q->FieldByName("NUMERO_DOCUMENTO").AsInteger(), 456);
        EXPECT_EQ(q->FieldByName("SERIE").AsInteger(), 2);
        EXPECT_EQ(q->FieldByName("CHAVE_ACESSO").AsString(), "3526");
    }
}

TEST_F(Cliente, ASlipRunWithoutTitlesCountsAsSettled) {
    erp.Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL) VALUES (5, 1, 5)");
    U_KORVA::LimpaClausulaIn(9);
    U_KORVA::InsereClausulaIn(9, 5.0);
    EXPECT_TRUE(f->titulosReceberBaixados());
    erp.Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA) VALUES (9500, 1)");
    erp.Exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
             "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (9500, 9500, 5)");
    EXPECT_FALSE(f->titulosReceberBaixados());
    // Cancelled with its invoice, the title is no longer open, though never settled.
    erp.Exec("BEGIN KORVA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(5, 0, 'Cliente desistiu da compra', SYSDATE, 'D', NULL, "
             "NULL); END;");
    ASSERT_EQ(erp.Scalar("SELECT SITUACAO || '/' || NVL(TO_CHAR(DATA_BAIXA), '-') FROM KORVA_FIN.TITULO_RECEBER "
                         "WHERE SEQUENCIAL_TITULO_RECEBER = 9500").AsString(),
              "C/-");
    EXPECT_TRUE(f->titulosReceberBaixados());
    U_KORVA::LimpaClausulaIn(9);
}

// The user's print preference: none at first (saved off at close); the box
// ticked lists the company's server printers (blank parts left out) and the
// one chosen is kept, read back at the next show and by the NF-e text (not
// the first item, the server's default); unticking empties it at close.
TEST_F(Cliente, ThePrintPreferenceIsLoadedAtShowAndSavedAtClose) {
    erp.Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, ID_ENTIDADE) VALUES (9922001, USER, 9922001)");
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET IMPRESSORAS_EDOC = ' HP1 ; ;HP2' WHERE CODIGO_EMPRESA = 1");
    auto linha = [&] {
        return erp.Scalar("SELECT COUNT(*) || '/' || MAX(UTILIZA_IMPRESSAO_EDOC) || '/' || MAX(IMPRESSORA) || '/' || "
                          "MAX(ID_ENTIDADE) || '/' || COUNT(ID_USUARIO_PREFERENCIAS) FROM KORVA.USUARIO_PREFERENCIAS")
            .AsString();
    };
    auto naTela = [&](const std::function<void(TF_eDoc&)>& acao) {
        bool mostrou = false;
        erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
            mostrou = true;
            acao(t);
            erp.Ui().CloseForm(&t);
        });
        f->gerenciarNFe(5);
        EXPECT_TRUE(mostrou);
    };
    naTela([&](TF_eDoc& t) {
        EXPECT_FALSE(t.CheckUtilizaImpressaoEdoc->Checked());
        EXPECT_FALSE(t.ComboBoxImpressoras->Visible());
        EXPECT_EQ(t.ComboBoxImpressoras->Items.Count(), 0);
        EXPECT_EQ(t.impressoraEdoc(), "");
    });
    EXPECT_EQ(linha(), "1/0//9922001/1");
    naTela([&](TF_eDoc& t) {
        ASSERT_TRUE(erp.Ui().Click(t.CheckUtilizaImpressaoEdoc));
        ASSERT_TRUE(t.ComboBoxImpressoras->Visible());
        ASSERT_EQ(t.ComboBoxImpressoras->Items.Count(), 2);
        EXPECT_EQ(t.ComboBoxImpressoras->Items[0], "HP1");
        EXPECT_EQ(t.ComboBoxImpressoras->Items[1], "HP2");
        EXPECT_EQ(t.ComboBoxImpressoras->ItemIndex(), 0);
        EXPECT_TRUE(erp.Ui().Select(t.ComboBoxImpressoras, "HP2"));
    });
    EXPECT_EQ(linha(), "1/1/HP2/9922001/1");
    naTela([&](TF_eDoc& t) {
        EXPECT_TRUE(t.CheckUtilizaImpressaoEdoc->Checked());
        EXPECT_EQ(t.ComboBoxImpressoras->ItemIndex(), 1);
        EXPECT_EQ(t.impressoraEdoc(), "HP2");
        // The paper-form reports print on the stored printer.
        t.CriaNovoReport();
        EXPECT_EQ(t.CurrentReport->PrinterName, "HP2");
        EXPECT_TRUE(erp.Ui().Select(t.ComboBoxImpressoras, 0));
        EXPECT_EQ(t.impressoraEdoc(), "");
        ASSERT_TRUE(erp.Ui().Click(t.CheckUtilizaImpressaoEdoc));
        EXPECT_FALSE(t.ComboBoxImpressoras->Visible());
    });
    EXPECT_EQ(linha(), "1/0//9922001/1");
}

// The server's emission mode of the tab at show: the mode combo and the
// reason group by the mode word, the CT-e's contingency flagged; an
// unreachable server leaves the screen without control behind the panel.
TEST_F(Cliente, TheServersModeIsReadAtShowAndAnUnreachableServerShowsThePanel) {
    f->configurarManagerEdoc(rtl::Variant::Null());
    f->carregarModosNFe();
    const struct {
        const char* tipo;
        const char* modo;
        int item;
    } casos[] = {{"nfe", "SVCAN", 2}, {"nfe", "EPEC", 3}, {"nfe", "NORMAL", 0}, {"mdfe", "FSDA", 1},
                 {"mdfe", "NORMAL", 0}, {"cte", "FSDA", 1}, {"cte", "NORMAL", 0}};
    for (const auto& c : casos) {
        Ok(Get(std::string("/ManagerAPIWeb/") + c.tipo + "/modo?Modo=" + c.modo));
        vcl::TTabSheet* aba = std::string(c.tipo) == "cte" ? f->TabSheetCTe
                              : std::string(c.tipo) == "mdfe" ? f->TabSheetMDFe : f->TabSheetNFe;
        aba->SetTabVisible(true);
        f->PageControl1->SetActivePage(aba);
        f->comboModo->SetItemIndex(-1);
        f->consultarModoManager();
        EXPECT_EQ(f->comboModo->ItemIndex(), c.item) << c.tipo << c.modo;
        EXPECT_EQ(f->GroupBoxMotivoContingencia->Visible(), c.item != 0) << c.tipo << c.modo;
        EXPECT_FALSE(f->pnlStatusComunicacaoManager->Visible()) << c.tipo << c.modo;
        if (std::string(c.tipo) == "cte") {
            EXPECT_EQ(f->vCTeContingencia, c.item == 1) << c.modo;
        }
    }
    EXPECT_EQ(f->lblAmbiente->Caption(), "Homologação");
    // A mode box not filled yet shows no reason box.
    f->comboModo->Items.Clear();
    f->GroupBoxMotivoContingencia->SetVisible(false);
    Ok(Get("/ManagerAPIWeb/nfe/modo?Modo=SVCAN"));
    f->PageControl1->SetActivePage(f->TabSheetNFe);
    f->consultarModoManager();
    EXPECT_FALSE(f->GroupBoxMotivoContingencia->Visible());
    // Nobody listens on the port any more.
    f->ServerURL = "http://127.0.0.1:1";
    f->PageControl1->SetActivePage(f->TabSheetNFe);
    f->consultarModoManager();
    EXPECT_TRUE(f->pnlStatusComunicacaoManager->Visible());
    EXPECT_FALSE(f->GroupBoxEdoc->Visible());
    // The print preference goes with the group.
    EXPECT_FALSE(f->CheckUtilizaImpressaoEdoc->Showing());
    EXPECT_FALSE(f->ComboBoxImpressoras->Showing());
    EXPECT_EQ(rtl::Pos("Atenção! Falha de comunicação com o Manager eDoc! Verifique se ele está ativo. [",
                       f->MemoMensagemFalhaComunicacao->Text()),
              1);
    // The send refuses to run without control.
    EXPECT_THROW(f->btnEnviaClick(f->btnEnvia), rtl::EAbort);
    EXPECT_TRUE(erp.Ui().Shown("Atenção! \"Não poder ser efetuado o Envio do Documento Fiscal\"! Processo sem Controle."));
}

// A company that may not use FS-DA gets, at show, a mode list the screen
// draws: its FS-DA item grey, on white when highlighted, the others black
// (white when highlighted). With the permission it is a plain list again.
TEST_F(Cliente, WithoutFSDATheModeListDrawsItsFSDAItemGrey) {
    const struct {
        int permite;
        vcl::TComboBoxStyle estilo;
    } casos[] = {{0, vcl::csOwnerDrawFixed}, {1, vcl::csDropDownList}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.permite);
        erp.Exec("UPDATE KORVA_VEN.PARAMETROS SET PERMITE_CONTIGENCIA_FSDA = " + std::to_string(c.permite));
        bool mostrou = false;
        erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
            mostrou = true;
            rtl::TFinally fecha([&] { erp.Ui().CloseForm(&t); });
            vcl::TComboBox* modo = t.comboModo;
            EXPECT_EQ(modo->Style, c.estilo);
            if (c.permite == 0) {
                ASSERT_TRUE(modo->OnDrawItem);
                ASSERT_EQ(modo->Items[1], "FS-DA (Desabilitado)");
                fiscaltest::ConfereDesenhoModoSemFSDA(*modo);
            }
        });
        f->gerenciarNFe(5);
        EXPECT_TRUE(mostrou);
    }
}

TEST_F(Cliente, TheCTeEmailLineListsThePayersBillingAddresses) {
    erp.Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (77, 'CASA DE CARNES BH')");
    erp.Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (78, 'TRANSPORTES SUL')");
    erp.Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
             "(1, 77, 'fiscal@casadecarnes.com.br', 'FA')");
    erp.Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
             "(2, 77, 'compras@casadecarnes.com.br', 'CO')");
    erp.Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
             "(3, 77, 'contas@casadecarnes.com.br', 'FA')");
    erp.Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
             "(4, 78, 'sul@transportes.com.br', 'CO')");
    // The receiver pays the first; another party ("Tomador") the second.
    erp.Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, TOMADOR_PAPEL, DESTINATARIO_ID_ENTIDADE, "
             "TOMADOR_ID_ENTIDADE) VALUES (9600, 1, 3, 77, 78)");
    erp.Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, TOMADOR_PAPEL, DESTINATARIO_ID_ENTIDADE, "
             "TOMADOR_ID_ENTIDADE) VALUES (9601, 1, 4, 77, 78)");
    rtl::TStringList cte;
    cte.Add("salvarCTe");
    f->adicionarEmailDestinatarioCTe(9600, cte);
    EXPECT_EQ(cte[1], "emaildestinatario=contas@casadecarnes.com.br,fiscal@casadecarnes.com.br");
    EXPECT_TRUE(f->RichProgresso->Lines.Text().empty());
    f->adicionarEmailDestinatarioCTe(9601, cte);
    EXPECT_EQ(cte[2], "emaildestinatario=");
    ASSERT_EQ(f->RichProgresso->Lines.Count(), 3);
    EXPECT_EQ(f->RichProgresso->Lines[0], "Email não enviado ao Tomador");
    EXPECT_EQ(f->RichProgresso->Lines[1], "Informe o email do tipo Faturamento no cadastro de Entidade - Aba \"Email\"");
    EXPECT_EQ(f->RichProgresso->Lines[2], "Tomador: 78 - TRANSPORTES SUL");
}


// ---- undoing billing from the loading-list tab ----------------------------------------------------

class Desfazer : public Selecao {
protected:
    void SetUp() override {
        Selecao::SetUp();
        // Each invoice here has an order of its own; the list's redeliveries are theirs.
        erp.Exec("DELETE FROM KORVA_VEN.CONTROLE_PEDIDO_ENTREGAS");
        erp.Exec("DELETE FROM KORVA_VEN.PEDIDO");
    }
    // Invoice `id` of the list on an order of its own (number id too), billed;
    // with `pedido`, a further invoice of that order.
    void Faturada(int id, const char* situacao, bool reentrega = false, int pedido = 0) {
        const std::string n = std::to_string(id), p = std::to_string(pedido ? pedido : id);
        if (!pedido)
            erp.Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, "
                     "SITUACAO, REENTREGA) VALUES (" + n + ", " + n + ", 1, 700, 'F', " + (reentrega ? "1" : "0") + ")");
        if (reentrega)
            erp.Exec("INSERT INTO KORVA_VEN.CONTROLE_PEDIDO_ENTREGAS (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO) "
                     "VALUES (" + n + ", 700, 'F')");
        erp.Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, "
                 "FORMA_EMISSAO) VALUES (" + n + ", 1, " + n + ", '" + situacao + "', 1)");
        erp.Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
                 "SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (" + n + ", 1, " + n + ", " + n + ", " + p +
                 ", 700, 'G')");
    }
    // ICMS-ST control row `id` of outbound note `nota` on inbound item `item` (100 units).
    void ControleICMSST(int id, int nota, int utilizadas, int item = 9960) {
        const std::string i = std::to_string(item);
        if (erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = " + i).AsInteger() == 0)
            erp.Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                     "CODIGO_MATERIAL, QUANTIDADE) VALUES (" + i + ", " + i + ", 'M" + i + "', 100)");
        erp.Exec("INSERT INTO KORVA_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, SEQUENCIAL_NOTA_ENTRADA, "
                 "SEQUENCIAL_NOTA_SAIDA, CODIGO_MATERIAL, UNIDADES_UTILIZADAS, UNIDADES_DISPONIVEIS) VALUES (" +
                 std::to_string(id) + ", " + i + ", " + std::to_string(nota) + ", 'M" + i + "', " +
                 std::to_string(utilizadas) + ", 0)");
    }
    static void Marca(TF_eDoc& t, std::vector<int> ids) {
        for (t.Q_Romaneio->First(); !t.Q_Romaneio->Eof(); t.Q_Romaneio->Next()) {
            const int id = int(t.Q_Romaneio->FieldByName("ID_NOTA_FISCAL").AsInteger());
            t.Q_Romaneio->Edit();
            t.Q_Romaneio->FieldByName("SEL").SetAsInteger(std::count(ids.begin(), ids.end(), id) ? 1 : 0);
            t.Q_Romaneio->Post();
        }
    }
    double Notas() { return erp.Scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL > 1000").AsFloat(); }
};

TEST_F(Desfazer, TheSelectionCheckRefusesWhatIsNotInTypingAndNamesTheTab) {
    Faturada(1101, "P", true);  // in processing, but a redelivery
    Faturada(1102, "P");
    Faturada(1103, "D");
    NaTela([&](TF_eDoc& t) {
        const struct {
            std::vector<int> marcadas;
            const char* aviso;  // nullptr: passes to the question, answered No
        } casos[] = {{{1101, 1103}, nullptr},
                     {{1102}, "Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!"},
                     {{}, "Selecione uma nota para prosseguir!"}};
        erp.Ui().AnswerAlways("Deseja desfazer o faturamento", vcl::mrNo);
        for (const auto& c : casos) {
            SCOPED_TRACE(c.marcadas.size());
            erp.Ui().ClearLog();
            Marca(t, c.marcadas);
            if (c.aviso) {
                EXPECT_THROW(t.btnDesfazerClick(nullptr), rtl::EAbort);
                EXPECT_TRUE(erp.Ui().Shown(c.aviso));
                EXPECT_FALSE(erp.Ui().Shown("Deseja desfazer o faturamento"));
            } else {
                t.btnDesfazerClick(nullptr);
                EXPECT_TRUE(erp.Ui().Shown("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"));
            }
        }
        // The CT-e and MDF-e tabs have their own words for an empty selection.
        db::TQuery vazia;
        vazia.SetDatabaseName("Data_Base");
        vazia.SQL().Add("SELECT 'D' SITUACAO, 0 ID_NOTA_FISCAL FROM DUAL WHERE 1 = 0");
        vazia.Open();
        for (auto [aba, aviso] : {std::pair{t.TabSheetCTe, "Selecione um CTe para prosseguir!"},
                                  std::pair{t.TabSheetMDFe, "Selecione um MDFe para processeguir!"}}) {
            aba->SetTabVisible(true);
            t.PageControl1->SetActivePage(aba);
            EXPECT_THROW(t.verificaSelecaoFaturamento(vazia), rtl::EAbort);
            EXPECT_TRUE(erp.Ui().Shown(aviso)) << aviso;
            aba->SetTabVisible(false);
        }
        t.PageControl1->SetActivePage(t.TabSheetRomaneio);
    });
    EXPECT_EQ(Notas(), 3);
}


TEST_F(Desfazer, EachTickedInvoiceIsUndoneAndTheICMSSTItTookIsGivenBack) {
    Faturada(1101, "D");
    Faturada(1102, "D");
    Faturada(1103, "D", true);
    Faturada(1104, "D", true);
    // The second invoice took 50 units of an item another note took 30 of;
    // the redelivery keeps its control row.
    ControleICMSST(9961, 1102, 50);
    ControleICMSST(9962, 9999, 30);
    ControleICMSST(9963, 1103, 10, 9961);
    auto controles = [&] {
        std::string r;
        for (int id : {9961, 9962, 9963}) {
            rtl::Variant v = erp.Scalar("SELECT UNIDADES_DISPONIVEIS FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO "
                                        "WHERE ID_CONTROLE_ICMSST_RETIDO = " + std::to_string(id));
            if (!v.IsNull()) r += (r.empty() ? "" : " ") + std::to_string(id) + ":" + v.AsString();
        }
        return r;
    };
    NaTela([&](TF_eDoc& t) {
        EXPECT_TRUE(t.btnDesfazer->Visible());
        Marca(t, {1101, 1102, 1103});
        // One of the list's two redelivery orders left out: asked; No touches nothing.
        erp.Ui().AnswerTo("Deseja desfazer o faturamento", vcl::mrYes);
        erp.Ui().AnswerTo("possui pedidos de Reentrega que não foram selecionados", vcl::mrNo);
        EXPECT_TRUE(erp.Ui().Click(t.btnDesfazer));
        EXPECT_EQ(Notas(), 4);
        EXPECT_FALSE(erp.Ui().Shown("Processamento Concluído!"));

        erp.Ui().AnswerTo("Deseja desfazer o faturamento", vcl::mrYes);
        erp.Ui().AnswerTo("possui pedidos de Reentrega que não foram selecionados", vcl::mrYes);
        EXPECT_TRUE(erp.Ui().Click(t.btnDesfazer));
        EXPECT_TRUE(erp.Ui().Shown("Processamento Concluído!"));
        EXPECT_EQ(Notas(), 1);
        EXPECT_EQ(controles(), "9962:70 9963:0");
        // The list shows only what is left, the buttons back.
        EXPECT_EQ(t.Q_Romaneio->RecordCount(), 1);
        EXPECT_TRUE(t.btnEnvia->Enabled());
        EXPECT_TRUE(t.btnDesfazer->Enabled());
    });
}

// The clerk filters the list down to the invoice to undo: the ticked
// invoices the filter hides are neither checked nor undone, one in typing
// keeps its billing and one in processing does not stop the run.
TEST_F(Desfazer, TickedInvoicesTheFilterHidesAreNeitherCheckedNorUndone) {
    Faturada(1101, "D");
    Faturada(1102, "D");
    Faturada(1103, "P");
    NaTela([&](TF_eDoc& t) {
        Marca(t, {1101, 1102, 1103});
        vcl::TcxGridDBTableView* v = t.DBTVRomaneio;
        v->DataController.Filter.Root.AddItem(v->GetColumnByFieldName("ID_NOTA_FISCAL"), vcl::foEqual, int64_t(1101));
        v->DataController.Filter.SetActive(true);
        erp.Ui().AnswerTo("Deseja desfazer o faturamento", vcl::mrYes);
        EXPECT_TRUE(erp.Ui().Click(t.btnDesfazer));
        EXPECT_TRUE(erp.Ui().Shown("Processamento Concluído!")) << ::testing::PrintToString(erp.Ui().Texts());
    });
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1101").AsInteger(), 0);
    for (int id : {1102, 1103}) {
        const std::string n = std::to_string(id);
        EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + n).AsInteger(), 1)
            << id;
        EXPECT_EQ(erp.Scalar("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + n).AsString(), "F") << id;
    }
}

// Two ticked invoices of one order: the order's billing is undone once,
// with both its invoices; the second gives back its own ICMS-ST units and
// the next order is undone too.
TEST_F(Desfazer, TwoInvoicesOfOneOrderAreUndoneByOneCallAndTheRunGoesOn) {
    Faturada(1101, "D");
    Faturada(1102, "D", false, 1101);
    Faturada(1103, "D");
    ControleICMSST(9961, 1102, 50);
    ControleICMSST(9962, 9999, 30);
    NaTela([&](TF_eDoc& t) {
        Marca(t, {1101, 1102, 1103});
        erp.Ui().AnswerTo("Deseja desfazer o faturamento", vcl::mrYes);
        EXPECT_TRUE(erp.Ui().Click(t.btnDesfazer));
        EXPECT_TRUE(erp.Ui().Shown("Processamento Concluído!")) << ::testing::PrintToString(erp.Ui().Texts());
    });
    EXPECT_EQ(Notas(), 0);
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN (1101, 1103) AND SITUACAO = 'A'")
                  .AsInteger(),
              2);
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = 1102")
                  .AsInteger(),
              0);
    EXPECT_EQ(erp.Scalar("SELECT UNIDADES_DISPONIVEIS FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO "
                         "WHERE ID_CONTROLE_ICMSST_RETIDO = 9962").AsFloat(),
              70);
}

TEST_F(Desfazer, AFailureOnTheThirdInvoiceLeavesTheFirstTwoUndoneAndTheMarksBack) {
    Faturada(1101, "D");
    Faturada(1102, "D");
    Faturada(1103, "D");
    // A printed outbound note cannot be undone by the package.
    erp.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 1103");
    NaTela([&](TF_eDoc& t) {
        Marca(t, {1101, 1102, 1103});
        erp.Ui().AnswerTo("Deseja desfazer o faturamento", vcl::mrYes);
        try {
            t.btnDesfazerClick(nullptr);
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("já foi impressa"), std::string::npos) << e.what();
        }
        EXPECT_EQ(Notas(), 1);
        EXPECT_FALSE(erp.Ui().Shown("Processamento Concluído!"));
        EXPECT_EQ(Marcadas(t), (std::vector<int>{1103}));
        EXPECT_FALSE(t.Q_Romaneio->Database()->InTransaction());
        for (vcl::TcxButton* b : {t.btnEnvia, t.btnEncerra, t.btnDocumentos, t.btnComprovante})
            EXPECT_TRUE(b->Enabled()) << b->Name();
    });
}


// A redelivery in processing passes the screen's check; the package refuses
// to free its number, and the refusal reaches the user with nothing undone.
TEST_F(Desfazer, ARedeliveryInProcessingPassesTheCheckAndThePackageRefusesIt) {
    Faturada(1101, "P", true);
    NaTela([&](TF_eDoc& t) {
        Marca(t, {1101});
        erp.Ui().AnswerTo("Deseja desfazer o faturamento", vcl::mrYes);
        try {
            t.btnDesfazerClick(nullptr);
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(
                          "A nota de saída 1101 tem NF-e em processamento: o faturamento não pode ser desfeito."),
                      std::string::npos)
                << e.what();
        }
        EXPECT_TRUE(erp.Ui().Shown("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"));
        EXPECT_FALSE(erp.Ui().Shown("Processamento Concluído!"));
        EXPECT_EQ(Notas(), 1);
        EXPECT_EQ(erp.Scalar("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1101").AsString(), "F");
        EXPECT_EQ(Marcadas(t), (std::vector<int>{1101}));
        EXPECT_FALSE(t.Q_Romaneio->Database()->InTransaction());
    });
}

// The stock service hears of the undo only once the package has done it: a
// refusal tells it nothing, and the undo done later tells it once.
TEST_F(Desfazer, TheReclassificationGoesOutOnlyForAnUndoThePackageAccepts) {
    Faturada(1101, "D");
    // A batch item on the list's order makes the list's reclassification due.
    erp.Exec("INSERT INTO KORVA_FIS.TIPO_ITEM_EFD (ID_TIPO_ITEM_EFD, CODIGO) VALUES (9700, '04')");
    erp.Exec("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, NOME, ID_TIPO_ITEM_EFD) "
             "VALUES ('M9700', 'KG', 'CARNE', 9700)");
    for (const char* produto : {"9700", "9701"})
        erp.Exec(std::string("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) "
                             "VALUES (") + produto + ", " + produto + ", 'M9700')");
    erp.Exec("INSERT INTO KORVA_VEN.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_PRODUTO) "
             "VALUES (9700, 9700)");
    erp.Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "SEQ_CONTA_CORRENTE_ENTRADA) VALUES (9700, 1101, 9700, 9700)");
    erp.Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, "
             "PESO) VALUES (9700, 9700, 9701, 12.5)");
    webhooks::Webhooks servico(peer::Settings(nlohmann::json{{"usuario", "korva"}, {"senha", "wh-9700"}}), ":memory:");
    servico.Start();
    erp.Exec("INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) "
             "VALUES (9700, 'QuivelorWebhooks', :U, 'korva', 'wh-9700')",
             {{"U", servico.Url("api")}});
    erp.Exec("INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
             "STORED_PROCEDURE) VALUES (9700, 9700, 'Reclassificacao', 'reclassificacao')");
    // Something was received on the invoice's title: the package refuses.
    erp.Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, "
             "VALOR_RECEBIDO) VALUES (9700, 1, 1101, 10)");
    auto titulos = [&] {
        return erp.Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 1101").AsInteger();
    };
    NaTela([&](TF_eDoc& t) {
        Marca(t, {1101});
        erp.Ui().AnswerAlways("Deseja desfazer o faturamento", vcl::mrYes);
        try {
            t.btnDesfazerClick(nullptr);
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("A nota de saída 1101 tem título recebido"), std::string::npos)
                << e.what();
        }
        EXPECT_TRUE(servico.Documentos().empty());
        EXPECT_EQ(Notas(), 1);
        EXPECT_EQ(titulos(), 1);

        // The receipt reversed, the undo goes through and is told once.
        erp.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = 0");
        t.btnDesfazerClick(nullptr);
        EXPECT_TRUE(erp.Ui().Shown("Processamento Concluído!"));
    });
    EXPECT_EQ(Notas(), 0);
    EXPECT_EQ(titulos(), 0);
    const auto docs = servico.Documentos();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0].Operacao, "delete");
    EXPECT_EQ(docs[0].IdIntegracao, "700");
}

TEST_F(Desfazer, TheBillingDateControlWalksTheListAndLeavesItOnItsLastRow) {
    Faturada(1101, "D");
    Faturada(1102, "D");
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET DATA_SAIDA_ENTRADA = TO_DATE('10/05/2024', 'DD/MM/YYYY')");
    erp.Exec("INSERT INTO KORVA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
             "DATA_FATURAMENTO, SITUACAO) VALUES (9500, 1, TO_DATE('10/05/2024', 'DD/MM/YYYY'), 'A')");
    NaTela([&](TF_eDoc& t) {
        t.parametroControleDataFaturamento(1, "10/05/2024", 1);
        t.Q_Romaneio->First();
        t.verificarDataFaturamentoRomaneio();
        EXPECT_EQ(t.Q_Romaneio->FieldByName("ID_NOTA_FISCAL").AsInteger(), 1102);
        erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET DATA_SAIDA_ENTRADA = TO_DATE('11/05/2024', 'DD/MM/YYYY') "
                 "WHERE ID_NOTA_FISCAL = 1102");
        t.Q_Romaneio->Close();
        t.Q_Romaneio->Open();
        EXPECT_THROW(t.verificarDataFaturamentoRomaneio(), rtl::EAbort);
        EXPECT_TRUE(erp.Ui().Shown("A Data Movimento 11/05/2024 maior que a Data do Faturamento 10/05/2024"));
    });
}

// ---- the demo's manager-server company ----------------------------------------------------------


TEST_F(DemonstracaoManager, SelectingAllOfTheListAsksAndTwoInvoicesAreUndone) {
    IImplementsEdoc* tela = U_ControleTipoDocumento::criarTelaEdoc(0, 9960001);
    auto* f = dynamic_cast<TF_eDoc*>(tela);
    ASSERT_NE(f, nullptr);
    U_KORVA::LimpaClausulaIn(14);
    U_KORVA::InsereClausulaIn(14, 9960001.0);
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        mostrou = true;
        EXPECT_EQ(t.Q_Romaneio->RecordCount(), 51);
        erp.Ui().AnswerTo("Deseja selecionar apenas as 50 primeiras NFe´s ?", vcl::mrYes);
        EXPECT_TRUE(erp.Ui().Click(t.b_SelecionarTodos));
        EXPECT_TRUE(erp.Ui().Shown("Deseja selecionar apenas as 50 primeiras NFe´s ?"));
        EXPECT_TRUE(erp.Ui().Click(t.b_DesmarcarTodos));
        for (int id : {9960001, 9960002}) {
            ASSERT_TRUE(t.Q_Romaneio->Locate("ID_NOTA_FISCAL", rtl::Variant(double(id))));
            t.Q_Romaneio->Edit();
            t.Q_Romaneio->FieldByName("SEL").SetAsInteger(1);
            t.Q_Romaneio->Post();
        }
        erp.Ui().AnswerTo("Deseja desfazer o faturamento", vcl::mrYes);
        erp.Ui().AnswerTo("possui pedidos de Reentrega que não foram selecionados", vcl::mrYes);
        EXPECT_TRUE(erp.Ui().Click(t.btnDesfazer));
        EXPECT_TRUE(erp.Ui().Shown("Processamento Concluído!"));
        EXPECT_EQ(t.Q_Romaneio->RecordCount(), 49);
        erp.Ui().CloseForm(&t);
    });
    tela->gerenciarRomaneio();
    EXPECT_TRUE(mostrou);
    EXPECT_EQ(erp.Scalar("SELECT UNIDADES_DISPONIVEIS FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO "
                         "WHERE ID_CONTROLE_ICMSST_RETIDO = 9960002").AsFloat(),
              70);
    f->Free();
}


// The demo's road on list 9960001 past the undo: its invoices travel on the
// list's carrier, so one goes out alone; once authorised it can no longer be
// undone, and an authorised redelivery passes the screen's check only to be
// refused by the database.
TEST_F(DemonstracaoManager, TheListsInvoicesGoOutOnItsCarrierAndAnAuthorisedOneIsNotUndone) {
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL N, KORVA_MAT.NOTA_SAIDA S "
                         " WHERE S.SEQUENCIAL_ROMANEIO = 9960001 AND N.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL "
                         "   AND N.MODALIDADE_FRETE = 0 AND N.ID_ENTIDADE_TRANSP = 301 "
                         "   AND N.NOME_TRANSP = 'TRANSPORTES RAPIDO SUL LTDA' "
                         "   AND S.SEQUENCIAL_TRANSPORTADORA = 1 AND S.TIPO_FRETE = 'C'").AsInteger(),
              51);
    IImplementsEdoc* tela = U_ControleTipoDocumento::criarTelaEdoc(0, 9960001);
    auto* f = dynamic_cast<TF_eDoc*>(tela);
    ASSERT_NE(f, nullptr);
    U_KORVA::LimpaClausulaIn(14);
    U_KORVA::InsereClausulaIn(14, 9960001.0);
    auto situacao = [&](int id) {
        return erp.Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + std::to_string(id))
            .AsString();
    };
    auto marca = [](TF_eDoc& t, int id) {
        for (t.Q_Romaneio->First(); !t.Q_Romaneio->Eof(); t.Q_Romaneio->Next()) {
            t.Q_Romaneio->Edit();
            t.Q_Romaneio->FieldByName("SEL").SetAsInteger(t.Q_Romaneio->FieldByName("ID_NOTA_FISCAL").AsInteger() == id);
            t.Q_Romaneio->Post();
        }
    };
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        mostrou = true;
        for (const auto& [id, numero] : {std::pair{9960003, "1003"}, std::pair{9960050, "1050"}}) {
            SCOPED_TRACE(numero);
            marca(t, id);
            t.RichProgresso->Lines.Clear();
            EXPECT_TRUE(erp.Ui().Click(t.btnEnvia));
            EXPECT_EQ(situacao(id), "A") << t.RichProgresso->Lines.Text();
            EXPECT_NE(t.RichProgresso->Lines.Text().find(std::string("NFe: ") + numero + " : Autorizado o uso da NF-e"),
                      std::string::npos);
        }
        // 1003 is no longer in typing: the screen refuses it before asking.
        marca(t, 9960003);
        erp.Ui().ClearLog();
        EXPECT_TRUE(erp.Ui().Click(t.btnDesfazer));
        EXPECT_TRUE(erp.Ui().Shown("Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!"));
        EXPECT_FALSE(erp.Ui().Shown("Deseja desfazer o faturamento"));
        // 1050, a redelivery, passes the check; the database keeps it, its
        // authorisation having marked the invoice printed.
        marca(t, 9960050);
        erp.Ui().AnswerTo("Deseja desfazer o faturamento", vcl::mrYes);
        erp.Ui().AnswerTo("possui pedidos de Reentrega que não foram selecionados", vcl::mrYes);
        try {
            t.btnDesfazerClick(nullptr);
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(
                          "A nota de saída 1050 já foi impressa: o faturamento não pode ser desfeito."),
                      std::string::npos)
                << e.what();
        }
        EXPECT_EQ(situacao(9960050), "A");
        EXPECT_EQ(t.Q_Romaneio->RecordCount(), 51);
        erp.Ui().CloseForm(&t);
    });
    tela->gerenciarRomaneio();
    EXPECT_TRUE(mostrou);
    f->Free();
}

TEST_F(DemonstracaoManager, TheDemoNFeTextsCarryTheirInstalmentsCarrierMailAndImportDeclaration) {
    IImplementsEdoc* tela = U_ControleTipoDocumento::criarTelaEdoc(0, 9960001);
    auto* f = dynamic_cast<TF_eDoc*>(tela);
    ASSERT_NE(f, nullptr);
    auto monta = [&](int id) {
        TNFe nfe;
        nfe.id_nota = id;
        f->montarTX2NFe(nfe);
        std::vector<std::string> l;
        for (int i = 0; i < nfe.NFe->Count(); ++i) l.push_back((*nfe.NFe)[i]);
        return l;
    };
    auto conta = [](const std::vector<std::string>& l, const std::string& prefixo) {
        return std::count_if(l.begin(), l.end(), [&](const std::string& s) { return s.rfind(prefixo, 0) == 0; });
    };
    const std::vector<std::string> venda = monta(9960101);
    EXPECT_EQ(conta(venda, "INCLUIRITEM"), 2);
    EXPECT_EQ(conta(venda, "NDUP_Y08="), 2);
    EXPECT_EQ(conta(venda, "EmailDestinatario=fiscal@acouguecentral.com.br"), 1);
    EXPECT_EQ(conta(venda, "EmailCCo=faturas@transportesservidor.com.br"), 1);
    EXPECT_EQ(conta(venda, "Assunto=NOTA FISCAL ELETRÔNICA : 2001"), 1);
    EXPECT_EQ(venda.back(), "SALVAR");
    // The header agrees with its two 40 kg items and with the customer, who has no IE.
    auto valor = [](const std::vector<std::string>& l, const std::string& chave) {
        for (const auto& s : l)
            if (s.rfind(chave + "=", 0) == 0) return s.substr(chave.size() + 1);
        return std::string("(ausente)");
    };
    for (auto [chave, esperado] : std::vector<std::pair<std::string, std::string>>{{"VPIS_W13", "33.00"},
                                                                                   {"VCOFINS_W14", "152.00"},
                                                                                   {"INDIEDEST_E16A", "9"},
                                                                                   {"QVOL_X27", "2"},
                                                                                   {"PESOL_X31", "80.000"},
                                                                                   {"PESOB_X32", "81.000"}})
        EXPECT_EQ(valor(venda, chave), esperado) << chave;
    EXPECT_NE(valor(venda, "IE_E17"), "110042490114");
    const std::vector<std::string> importacao = monta(9960102);
    EXPECT_EQ(conta(importacao, "INCLUIRPARTE=DI"), 1);
    EXPECT_EQ(conta(importacao, "NDI_I19=2612345678"), 1);
    // registered three days before its clearance
    EXPECT_EQ(conta(importacao, "DDI_I20="), 1);
    EXPECT_NE(valor(importacao, "DDI_I20"), valor(importacao, "DDESEMB_I23"));
    // the transport way and intermediation the item screen records
    EXPECT_EQ(conta(importacao, "TPVIATRANSP_I23A=1"), 1);
    EXPECT_EQ(conta(importacao, "VAFRMM_I23B=37.50"), 1);
    EXPECT_EQ(conta(importacao, "TPINTERMEDIO_I23C=1"), 1);
    // the exporter by the supplier code the item screen shows it with
    EXPECT_EQ(conta(importacao, "CEXPORTADOR_I24=996003"), 1);
    EXPECT_EQ(conta(importacao, "INCLUIRPARTE=ADI"), 2);
    EXPECT_EQ(conta(importacao, "CFABRICANTE_I28=UYCAS-02"), 1);
    // the item's drawback act on each addition, the discount only where it is not 0
    EXPECT_EQ(conta(importacao, "NDRAW_I29A=20249960002"), 2);
    EXPECT_EQ(conta(importacao, "VDESCDI_I29=12.50"), 1);
    f->Free();
}

// The demo's road: list 9960002's invoice sent by "Envia", then cancelled by
// "Cancela" through the question and the dialog.
TEST_F(DemonstracaoManager, TheListsInvoiceIsSentThenCancelledFromTheButtons) {
    IImplementsEdoc* tela = U_ControleTipoDocumento::criarTelaEdoc(0, 9960001);
    auto* f = dynamic_cast<TF_eDoc*>(tela);
    ASSERT_NE(f, nullptr);
    U_KORVA::LimpaClausulaIn(14);
    U_KORVA::InsereClausulaIn(14, 9960002.0);
    auto situacao = [&] {
        return erp.Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9960101").AsString();
    };
    auto ultima = [&](TF_eDoc& t, vcl::TColor* cor) {
        const int n = t.RichProgresso->Lines.Count();
        if (n == 0) return std::string();
        *cor = t.RichProgresso->LineAttributes(n - 1).Color;
        return t.RichProgresso->Lines[n - 1];
    };
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        mostrou = true;
        ASSERT_TRUE(t.Q_Romaneio->Locate("ID_NOTA_FISCAL", rtl::Variant(9960101.0)));
        if (t.Q_Romaneio->FieldByName("SEL").AsInteger() != 1) {
            t.Q_Romaneio->Edit();
            t.Q_Romaneio->FieldByName("SEL").SetAsInteger(1);
            t.Q_Romaneio->Post();
        }
        EXPECT_TRUE(erp.Ui().Click(t.btnEnvia));
        EXPECT_EQ(situacao(), "A") << t.RichProgresso->Lines.Text();
        int linha = t.RichProgresso->Lines.Count() - 1;
        while (linha > 0 && t.RichProgresso->Lines[linha] != "NFe: 2001 : Autorizado o uso da NF-e") --linha;
        EXPECT_EQ(t.RichProgresso->Lines[linha], "NFe: 2001 : Autorizado o uso da NF-e");
        EXPECT_EQ(t.RichProgresso->LineAttributes(linha).Color, U_eDoc_Comum::kCorSucesso);
        // The list's titles name no bank: the slip run after the send has
        // nothing to print and says so.
        EXPECT_TRUE(erp.Ui().Shown("Não há boletos a serem impressos!"));
        vcl::TColor cor = 0;

        // No to the question: nothing changes, the buttons come back.
        erp.Ui().AnswerTo("Deseja realmente Cancelar esta(s) NFe(s)?", vcl::mrNo);
        EXPECT_TRUE(erp.Ui().Click(t.btnCancela));
        EXPECT_TRUE(erp.Ui().Shown("Deseja realmente Cancelar esta(s) NFe(s)?"));
        EXPECT_EQ(situacao(), "A");
        EXPECT_TRUE(t.btnCancela->Enabled());

        erp.Ui().AnswerTo("Deseja realmente Cancelar esta(s) NFe(s)?", vcl::mrYes);
        bool dialogo = false;
        erp.Ui().OnModal("TF_eDocCancelamento", [&](vcl::TCustomForm&) {
            dialogo = true;
            ASSERT_NE(F_eDocCancelamento, nullptr);
            EXPECT_EQ(F_eDocCancelamento->Caption(), "Cancelamento");
            erp.Ui().Click(F_eDocCancelamento->rdbDesistenciaVenda);
            erp.Ui().Type(F_eDocCancelamento->MemoJustificativaCancelamento, "Cliente desistiu da carga");
            erp.Ui().Click(F_eDocCancelamento->B_OK);
        });
        EXPECT_TRUE(erp.Ui().Click(t.btnCancela));
        EXPECT_TRUE(dialogo);
        EXPECT_EQ(F_eDocCancelamento, nullptr);
        EXPECT_EQ(situacao(), "C") << t.RichProgresso->Lines.Text();
        EXPECT_EQ(ultima(t, &cor), "Evento registrado e vinculado a NF-e");
        EXPECT_EQ(cor, U_eDoc_Comum::kCorSucesso);
        EXPECT_TRUE(t.btnCancela->Enabled());
        erp.Ui().CloseForm(&t);
    });
    tela->gerenciarRomaneio();
    EXPECT_TRUE(mostrou);
    EXPECT_EQ(erp.Scalar("SELECT JUSTIFICATIVA_CANCELAMENTO || '|' || MOTIVO_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL "
                         "WHERE ID_NOTA_FISCAL = 9960101").AsString(),
              "Cliente desistiu da carga|D");
    EXPECT_EQ(erp.Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = 9960101").AsString(), "C");
    f->Free();
}

// The demo's list 9960002 carries two closed manifests in typing: the MDF-e
// tab shows them, "Envia" authorises both in one batch through the server,
// "Encerra" closes one and "Reenvia Email" mails the other to its
// recipient's billing address.
TEST_F(DemonstracaoManager, TheListsTwoManifestsAreSentClosedAndMailedThroughTheServer) {
    IImplementsEdoc* tela = U_ControleTipoDocumento::criarTelaEdoc(0, 9960001);
    auto* f = dynamic_cast<TF_eDoc*>(tela);
    ASSERT_NE(f, nullptr);
    U_KORVA::LimpaClausulaIn(14);
    U_KORVA::InsereClausulaIn(14, 9960002.0);
    auto mdfe = [&](int id, const char* coluna) {
        rtl::Variant v = erp.Scalar(std::string("SELECT ") + coluna + " FROM KORVA_FIS.MDFE WHERE ID_MDFE = " +
                                    std::to_string(id));
        return v.IsNull() ? std::string() : v.AsString();
    };
    auto marcar = [](TF_eDoc& t, std::initializer_list<int> ids) {
        for (t.Q_MDFe->First(); !t.Q_MDFe->Eof(); t.Q_MDFe->Next()) {
            const int id = int(t.Q_MDFe->FieldByName("ID_MDFE").AsInteger());
            t.Q_MDFe->Edit();
            t.Q_MDFe->FieldByName("SEL").SetAsInteger(std::find(ids.begin(), ids.end(), id) != ids.end() ? 1 : 0);
            t.Q_MDFe->Post();
        }
    };
    // What the manifest grid's row shows now, without leaving the tab: its situation and tick.
    auto grade = [](TF_eDoc& t, int id) {
        if (!t.Q_MDFe->Locate("ID_MDFE", rtl::Variant(double(id)))) return std::string("-");
        return t.Q_MDFe->FieldByName("DESCRICAO_SITUACAO").AsString() + " " + t.Q_MDFe->FieldByName("SEL").AsString();
    };
    erp.Ui().AnswerAlways("Deseja realmente Encerrar esta(s) MDFe(s)?", vcl::mrYes);
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        mostrou = true;
        ASSERT_TRUE(t.TabSheetMDFe->TabVisible());
        // The manifests go once the NF-e they carry is authorised.
        ASSERT_TRUE(t.Q_Romaneio->Locate("ID_NOTA_FISCAL", rtl::Variant(9960101.0)));
        t.Q_Romaneio->Edit();
        t.Q_Romaneio->FieldByName("SEL").SetAsInteger(1);
        t.Q_Romaneio->Post();
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(erp.Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9960101").AsString(), "A");
        ASSERT_TRUE(erp.Ui().SelectPage(t.PageControl1, t.TabSheetMDFe));
        EXPECT_EQ(t.LblDanfeDacte->Caption(), "DAMDFE");
        EXPECT_EQ(t.LblDanfeDacte->Left, 350);
        EXPECT_EQ(t.btnImprime->Left, 351);
        EXPECT_EQ(t.Q_MDFe->RecordCount(), 2);
        // The load's manifests come unticked.
        marcar(t, {9984101, 9984102});
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        const std::string log = t.RichProgresso->Lines.Text();
        std::string mensagens;
        for (const std::string& m : erp.Ui().Texts()) mensagens += m + "\n";
        for (int id : {9984101, 9984102}) EXPECT_EQ(mdfe(id, "SITUACAO_MDFE"), "A") << log << mensagens;
        // The grid is the list's too (its invoices have rows): the manifests' own rows are read again and ticked.
        for (int id : {9984101, 9984102}) EXPECT_EQ(grade(t, id), "Autorizada 1") << id;
        marcar(t, {9984101});
        ASSERT_TRUE(erp.Ui().Click(t.btnEncerra));
        EXPECT_EQ(mdfe(9984101, "SITUACAO_MDFE"), "E") << t.RichProgresso->Lines.Text();
        // The server's closing answer is shown as it comes, in red whatever
        // it says; the outcome is the consult's, in green.
        std::vector<std::pair<std::string, vcl::TColor>> linhas;
        for (int i = 0; i < t.RichProgresso->Lines.Count(); ++i)
            linhas.emplace_back(t.RichProgresso->Lines[i], t.RichProgresso->LineAttributes(i).Color);
        ASSERT_EQ(linhas.size(), 6u) << t.RichProgresso->Lines.Text();
        const std::vector<std::pair<std::string, vcl::TColor>> passos = {
            {"Configurando Encerramento...", U_eDoc_Comum::kCorPasso},
            {"Carregando dados Encerramento...", U_eDoc_Comum::kCorPasso},
            {"Recebendo Retorno...", U_eDoc_Comum::kCorPasso}};
        EXPECT_EQ(std::vector(linhas.begin(), linhas.begin() + 3), passos);
        EXPECT_NE(linhas[3].first.find("|135|Evento registrado e vinculado a MDF-e"), std::string::npos);
        EXPECT_EQ(linhas[3].second, U_eDoc_Comum::kCorFalha);
        EXPECT_EQ(linhas[4], std::make_pair(std::string("Processando retorno..."), U_eDoc_Comum::kCorPasso));
        EXPECT_EQ(linhas[5], std::make_pair(std::string("MDFe: 9984101 : Resultado: 132  Encerramento de MDF-e homologado"),
                                            U_eDoc_Comum::kCorSucesso));
        EXPECT_EQ(grade(t, 9984101), "Encerrada 1");
        EXPECT_EQ(grade(t, 9984102), "Autorizada 0");
        marcar(t, {9984102});
        t.RichProgresso->Lines.Clear();
        erp.Ui().AnswerTo("Deseja reenviar o email da MDFe?", vcl::mrYes);
        ASSERT_TRUE(erp.Ui().Click(t.btnReenvia));
        EXPECT_NE(t.RichProgresso->Lines.Text().find("MDFe: 9984102 ! Destinatário :fiscal@acouguecentral.com.br"),
                  std::string::npos)
            << t.RichProgresso->Lines.Text();
        // Back on the list's tab the label reads "DANFE" again, moved back to 273.
        ASSERT_TRUE(erp.Ui().SelectPage(t.PageControl1, t.TabSheetRomaneio));
        EXPECT_EQ(t.LblDanfeDacte->Caption(), "DANFE");
        EXPECT_EQ(t.LblDanfeDacte->Left, 273);
        EXPECT_EQ(t.btnImprime->Left, 274);
        erp.Ui().CloseForm(&t);
    });
    tela->gerenciarRomaneio();
    EXPECT_TRUE(mostrou);
    f->Free();
}

// The demo's lists 9911001 to 9911005, one manifest each, opened together
// from the workspace's MDF-e tab: the grid names each situation and mode;
// "Preview" names the one in processing in normal emission, and the server,
// which never received these manifests, refuses the first DAMDFE asked.
TEST_F(DemonstracaoManager, TheManifestsInEachSituationShowTheirSituationsAndThePreviewRules) {
    IImplementsEdoc* tela = U_ControleTipoDocumento::criarTelaEdoc(2, 9960001);
    auto* f = dynamic_cast<TF_eDoc*>(tela);
    ASSERT_NE(f, nullptr);
    fiscaltest::Entregues entregues(dir.Path());
    U_KORVA::LimpaClausulaIn(16);
    for (int id = 9911001; id <= 9911005; ++id) U_KORVA::InsereClausulaIn(16, double(id));
    auto mdfeChave = [&](int id) {
        return erp.Scalar("SELECT CHAVE_ACESSO FROM KORVA_FIS.MDFE WHERE ID_MDFE = " + std::to_string(id)).AsString();
    };
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        mostrou = true;
        std::vector<std::string> linhas;
        for (t.Q_MDFe->First(); !t.Q_MDFe->Eof(); t.Q_MDFe->Next())
            linhas.push_back(t.Q_MDFe->FieldByName("NUMERO_MDFE").AsString() + " " +
                             t.Q_MDFe->FieldByName("DESCRICAO_SITUACAO").AsString() + " " +
                             t.Q_MDFe->FieldByName("MODO").AsString());
        EXPECT_EQ(linhas.size(), 5u);
        ASSERT_TRUE(t.btnPreview->Visible());
        // The loading-list export is not offered to manifests.
        EXPECT_FALSE(t.btnExportaRomaneioExcel->Visible());
        t.RichProgresso->Lines.Clear();
        ASSERT_TRUE(erp.Ui().Click(t.btnPreview));
        EXPECT_TRUE(entregues.arquivos.empty());
        const int ultima = t.RichProgresso->Lines.Count() - 1;
        ASSERT_GE(ultima, 0);
        EXPECT_NE(t.RichProgresso->Lines[ultima].find("EspdManMDFeHandleNotFoundException O documento MDF-e de chave " +
                                                      mdfeChave(9911001) + " não foi encontrado no Manager eDoc"),
                  std::string::npos)
            << t.RichProgresso->Lines.Text();
        EXPECT_EQ(t.RichProgresso->LineAttributes(ultima).Color, U_eDoc_Comum::kCorFalha);
        for (t.Q_MDFe->First(); !t.Q_MDFe->Eof(); t.Q_MDFe->Next()) {
            t.Q_MDFe->Edit();
            t.Q_MDFe->FieldByName("SEL").SetAsInteger(t.Q_MDFe->FieldByName("ID_MDFE").AsInteger() == 9911004 ? 1 : 0);
            t.Q_MDFe->Post();
        }
        erp.Ui().ClearLog();
        ASSERT_TRUE(erp.Ui().Click(t.btnPreview));
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Os Documentos 9911004 não serão impressos pois não se "
                                                             "encontram Autorizados, Cancelados ou Denegados!"});
        EXPECT_TRUE(entregues.arquivos.empty());
        std::string grade;
        for (const std::string& l : linhas) grade += l + "\n";
        EXPECT_EQ(grade, "9911001 Autorizada NORMAL\n9911002 Cancelada NORMAL\n9911003 Encerrada NORMAL\n"
                         "9911004 Em Processamento NORMAL\n9911005 Em Processamento CONTINGENCIA\n");
        erp.Ui().CloseForm(&t);
    });
    tela->gerenciarMDFe();
    EXPECT_TRUE(mostrou);
    f->Free();
}

// The server company's screen for the demo's CT-e 9976001 (number 6001),
// and the tick of that CT-e on the reopened grid.
TF_eDoc* TelaDaCTeDemo() {
    auto* f = dynamic_cast<TF_eDoc*>(U_ControleTipoDocumento::criarTelaEdoc(0, 9960001));
    U_KORVA::LimpaClausulaIn(15);
    U_KORVA::InsereClausulaIn(15, 9976001.0);
    return f;
}

void MarcaCTeDemo(TF_eDoc& t) {
    t.Q_Cte->Close();
    t.Q_Cte->Open();
    t.Q_Cte->Edit();
    t.Q_Cte->FieldByName("SEL").SetAsInteger(1);
    t.Q_Cte->Post();
}

// The demo's CT-e 6001 (layout 4.00) sent through the CT-e tab, one post,
// authorised with its protocol and XML; a resolve of it is then refused.
TEST_F(DemonstracaoManager, TheCTeTabSendsTheCTeOneByOneAndRefusesToResolveIt) {
    TF_eDoc* f = TelaDaCTeDemo();
    ASSERT_NE(f, nullptr);
    auto cte = [&](const char* coluna) { return Cte(9976001, coluna); };
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        mostrou = true;
        ASSERT_TRUE(t.abaCTeVisivel());
        EXPECT_FALSE(t.btnExportaRomaneioExcel->Visible());
        EXPECT_TRUE(erp.Ui().Click(t.btnEnvia));
        EXPECT_EQ(cte("SITUACAO"), "A") << t.RichProgresso->Lines.Text();
        EXPECT_FALSE(cte("NUMERO_PROTOCOLO").empty());
        EXPECT_NE(cte("ARQUIVO_CTE").find("</cteProc>"), std::string::npos);
        EXPECT_FALSE(cte("USUARIO_TRANSMISSAO").empty());
        const std::string log = t.RichProgresso->Lines.Text();
        EXPECT_NE(log.find("CTe 6001 enviado a SEFAZ."), std::string::npos) << log;
        // The send's result line; the insurance endorsement logs after it.
        int linha = t.RichProgresso->Lines.Count() - 1;
        while (linha > 0 && rtl::Copy(t.RichProgresso->Lines[linha], 1, 22) != "CTe: 6001 : Resultado:") --linha;
        EXPECT_EQ(rtl::Copy(t.RichProgresso->Lines[linha], 1, 22), "CTe: 6001 : Resultado:") << log;
        EXPECT_EQ(t.RichProgresso->LineAttributes(linha).Color, U_eDoc_Comum::kCorSucesso);
        // Authorised: the resolve takes only CT-e in processing.
        MarcaCTeDemo(t);
        EXPECT_TRUE(erp.Ui().Click(t.btnResolve));
        EXPECT_TRUE(erp.Ui().Shown("Atenção! Somente é permitido resolver CTe em Processamento!"));
        erp.Ui().CloseForm(&t);
    });
    f->gerenciarCTe();
    EXPECT_TRUE(mostrou);
    f->Free();
}

// SVC-RS picked on the CT-e tab shows the reason box; the reason typed
// there lets the send through, stored with the form and its date.
TEST_F(DemonstracaoManager, ACTeInSVCRSGoesOutWithTheReasonTypedInItsBox) {
    TF_eDoc* f = TelaDaCTeDemo();
    ASSERT_NE(f, nullptr);
    erp.Ui().AnswerAlways("Deseja realmente mudar o Modo de Transmissão?", vcl::mrYes);
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        mostrou = true;
        EXPECT_FALSE(t.GroupBoxMotivoContingencia->Visible());
        ASSERT_TRUE(erp.Ui().Select(t.comboModo, "SVC-RS"));
        EXPECT_TRUE(t.GroupBoxMotivoContingencia->Visible());
        ASSERT_TRUE(erp.Ui().Type(t.ComboBoxMotivoContingencia, "Sefaz de origem fora do ar"));
        EXPECT_TRUE(erp.Ui().Click(t.btnEnvia));
        EXPECT_FALSE(erp.Ui().Shown("Atenção! Informe o motivo da Contingência para prosseguir! "));
        const std::string log = t.RichProgresso->Lines.Text();
        EXPECT_NE(log.find("CTe 6001 enviado a SEFAZ."), std::string::npos) << log;
        EXPECT_EQ(Cte(9976001, "FORMA_EMISSAO"), "7");
        EXPECT_EQ(Cte(9976001, "CONTINGENCIA_JUSTIFICATIVA"), "Sefaz de origem fora do ar");
        EXPECT_FALSE(Cte(9976001, "CONTINGENCIA_DATA").empty());
        erp.Ui().CloseForm(&t);
    });
    f->gerenciarCTe();
    EXPECT_TRUE(mostrou);
    f->Free();
}

// The demo's CT-e sent in SVC-RS through the layout of the parameter.
class CTeRespostaNaoGravada : public DemonstracaoManager, public ::testing::WithParamInterface<const char*> {};

// The server took the CT-e and authorised it, but the database refuses its
// authorisation: it keeps its form and the key it went with, stays in
// processing with the failure in red, and the resolve books it authorised
// under that key.
TEST_P(CTeRespostaNaoGravada, ACTeTheServerTookKeepsItsFormAndKey) {
    erp.Exec(std::string("UPDATE KORVA_NFE.PARAMETROS SET VERSAO_CTE_MODAL = '") + GetParam() +
             "' WHERE CODIGO_EMPRESA = 9960001");
    TF_eDoc* f = TelaDaCTeDemo();
    ASSERT_NE(f, nullptr);
    erp.Ui().AnswerAlways("Deseja realmente mudar o Modo de Transmissão?", vcl::mrYes);
    erp.Exec("CREATE TRIGGER KORVA_FIS.TRG_RECUSA BEFORE UPDATE OF SITUACAO ON KORVA_FIS.CTE FOR EACH ROW "
             "BEGIN IF :NEW.SITUACAO = 'A' THEN RAISE_APPLICATION_ERROR(-20001, 'Gravacao recusada'); END IF; END;");
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        ASSERT_TRUE(erp.Ui().Select(t.comboModo, "SVC-RS"));
        ASSERT_TRUE(erp.Ui().Type(t.ComboBoxMotivoContingencia, "Sefaz de origem fora do ar"));
        EXPECT_TRUE(erp.Ui().Click(t.btnEnvia));
        const std::string log = t.RichProgresso->Lines.Text();
        const std::string chave = Cte(9976001, "CHAVE_ACESSO");
        EXPECT_EQ(Cte(9976001, "SITUACAO") + Cte(9976001, "FORMA_EMISSAO"), "P7") << log;
        ASSERT_EQ(chave.size(), 44u);
        EXPECT_EQ(chave[34], '7');
        EXPECT_NE(log.find("Gravacao recusada"), std::string::npos) << log;

        erp.Exec("DROP TRIGGER KORVA_FIS.TRG_RECUSA");
        ASSERT_TRUE(erp.Ui().Select(t.comboModo, "Normal"));
        MarcaCTeDemo(t);
        EXPECT_TRUE(erp.Ui().Click(t.btnResolve));
        EXPECT_EQ(Cte(9976001, "SITUACAO") + Cte(9976001, "FORMA_EMISSAO"), "A7") << t.RichProgresso->Lines.Text();
        EXPECT_EQ(Cte(9976001, "CHAVE_ACESSO"), chave);
        EXPECT_FALSE(Cte(9976001, "NUMERO_PROTOCOLO").empty());
        erp.Ui().CloseForm(&t);
    });
    f->gerenciarCTe();
    f->Free();
}

INSTANTIATE_TEST_SUITE_P(Leiautes, CTeRespostaNaoGravada, ::testing::Values("4.00", "3.00"));

// A company of the older layout sends its CT-e in one batch; the stopped
// tax service leaves it in processing until "Resolve" settles it. The
// checks refuse FS-DA without a reason and a resolve outside Normal.
TEST_F(DemonstracaoManager, TheBatchOfAnOlderLayoutAndTheResolveOfACTeTheServerHeld) {
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET VERSAO_CTE_MODAL = '3.00' WHERE CODIGO_EMPRESA = 9960001");
    TF_eDoc* f = TelaDaCTeDemo();
    ASSERT_NE(f, nullptr);
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        // FS-DA without a reason: refused, nothing changed.
        t.comboModo->SetItemIndex(1);
        EXPECT_TRUE(erp.Ui().Click(t.btnEnvia));
        EXPECT_TRUE(erp.Ui().Shown("Atenção! Informe o motivo da Contingência para prosseguir! "));
        EXPECT_EQ(Cte(9976001, "SITUACAO"), "D");
        EXPECT_EQ(Cte(9976001, "FORMA_EMISSAO"), "1");
        t.comboModo->SetItemIndex(0);

        peer->SetParalisado(true);
        EXPECT_TRUE(erp.Ui().Click(t.btnEnvia));
        const std::string log = t.RichProgresso->Lines.Text();
        for (const char* l : {"Montando lote de envio CTe...", "CTe 6001 adicionado ao lote.",
                              "Enviando Lote...aguardando retorno da SEFAZ"})
            EXPECT_NE(log.find(l), std::string::npos) << l << "\n" << log;
        EXPECT_EQ(Cte(9976001, "SITUACAO"), "P") << log;
        EXPECT_TRUE(Cte(9976001, "NUMERO_PROTOCOLO").empty());
        EXPECT_NE(Cte(9976001, "ARQUIVO_TX2").find("incluirCTe"), std::string::npos);

        // Outside Normal the resolve is refused.
        peer->SetParalisado(false);
        MarcaCTeDemo(t);
        t.comboModo->SetItemIndex(2);
        EXPECT_TRUE(erp.Ui().Click(t.btnResolve));
        EXPECT_TRUE(erp.Ui().Shown("Atenção! Somente é possível utilizar o Resolve no modo Normal!"));
        EXPECT_EQ(Cte(9976001, "SITUACAO"), "P");
        t.comboModo->SetItemIndex(0);
        MarcaCTeDemo(t);
        EXPECT_TRUE(erp.Ui().Click(t.btnResolve));
        EXPECT_EQ(Cte(9976001, "SITUACAO"), "A") << t.RichProgresso->Lines.Text();
        EXPECT_FALSE(Cte(9976001, "NUMERO_PROTOCOLO").empty());
        EXPECT_NE(Cte(9976001, "ARQUIVO_CTE").find("</cteProc>"), std::string::npos);
        erp.Ui().CloseForm(&t);
    });
    f->gerenciarCTe();
    f->Free();
}

// A CT-e whose text cannot be made (its key never generated, no vehicle),
// in either layout: named by its number, back to typing, nothing posted;
// left in processing, "Resolve" asks the server nothing and types it again.
TEST_F(DemonstracaoManager, ACTeWhoseTextCannotBeMadeGoesBackToTypingAndIsNeverResolvedWithoutAKey) {
    for (const char* versao : {"4.00", "3.00"}) {
        SCOPED_TRACE(versao);
        erp.Exec(std::string("UPDATE KORVA_NFE.PARAMETROS SET VERSAO_CTE_MODAL = '") + versao +
                 "' WHERE CODIGO_EMPRESA = 9960001");
        erp.Exec("UPDATE KORVA_FIS.CTE SET CHAVE_ACESSO = NULL, SITUACAO = 'D' WHERE ID_CTE = 9976001");
        erp.Exec("DELETE FROM KORVA_FIS.CTE_VEICULO WHERE ID_CTE = 9976001");
        TF_eDoc* f = TelaDaCTeDemo();
        ASSERT_NE(f, nullptr);
        auto linhas = [](TF_eDoc& t) {
            std::vector<std::pair<std::string, bool>> l;
            for (int i = 0; i < t.RichProgresso->Lines.Count(); ++i)
                l.emplace_back(t.RichProgresso->Lines[i],
                               t.RichProgresso->LineAttributes(i).Color == U_eDoc_Comum::kCorFalha);
            return l;
        };
        auto tem = [](const std::vector<std::pair<std::string, bool>>& l, const std::pair<std::string, bool>& linha) {
            return std::find(l.begin(), l.end(), linha) != l.end();
        };
        auto aoServidor = [&](size_t desde, const char* caminho) {
            const std::vector<std::string> pedidos = peer->Pedidos();
            return std::count_if(pedidos.begin() + long(desde), pedidos.end(),
                                 [&](const std::string& p) { return p.find(caminho) != std::string::npos; });
        };
        erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
            size_t antes = peer->Pedidos().size();
            EXPECT_TRUE(erp.Ui().Click(t.btnEnvia));
            const std::string log = t.RichProgresso->Lines.Text();
            EXPECT_TRUE(tem(linhas(t), {"ERRO CTE: 6001. É necessário informar um veículo.", false})) << log;
            EXPECT_TRUE(tem(linhas(t), {"CTe 6001: Atenção! A Chave de acesso não foi gerada corretamente!", true}))
                << log;
            EXPECT_EQ(aoServidor(antes, "/ManagerAPIWeb/cte/envia"), 0);
            EXPECT_EQ(Cte(9976001, "SITUACAO"), "D");
            EXPECT_EQ(Cte(9976001, "ARQUIVO_TX2"), "");

            // One left in processing without a key.
            t.setarSituacaoCTeProcessamento(9976001);
            MarcaCTeDemo(t);
            antes = peer->Pedidos().size();
            EXPECT_TRUE(erp.Ui().Click(t.btnResolve));
            const auto resolve = linhas(t);
            EXPECT_EQ(t.RichProgresso->Lines.Text().find("Consultando CTe ..."), std::string::npos)
                << t.RichProgresso->Lines.Text();
            EXPECT_TRUE(tem(resolve, {"Resolvendo CTe...", false})) << t.RichProgresso->Lines.Text();
            EXPECT_TRUE(tem(resolve, {"CTe Resolvido, faça as correções e transmita novamente", false}));
            for (const char* caminho : {"/ManagerAPIWeb/cte/consulta?limite=1", "/ManagerAPIWeb/cte/resolve",
                                        "/ManagerAPIWeb/cte/descarta"})
                EXPECT_EQ(aoServidor(antes, caminho), 0) << caminho;
            EXPECT_EQ(Cte(9976001, "SITUACAO"), "D");
            erp.Ui().CloseForm(&t);
        });
        f->gerenciarCTe();
        f->Free();
    }
}

// The demo's send road: list 9940001's NF-e 3001 and 3002 authorised in one
// batch; "Atualiza" shows the status; FS-DA chosen at the server, a reason
// picked, NF-e 3003 sent in contingency.
TEST_F(DemonstracaoManager, TheListsTwoInvoicesGoInOneBatchAndTheThirdInFSDA) {
    IImplementsEdoc* tela = U_ControleTipoDocumento::criarTelaEdoc(0, 9960001);
    auto* f = dynamic_cast<TF_eDoc*>(tela);
    ASSERT_NE(f, nullptr);
    U_KORVA::LimpaClausulaIn(14);
    U_KORVA::InsereClausulaIn(14, 9940001.0);
    auto nota = [&](int id, const char* coluna) {
        rtl::Variant v = erp.Scalar(std::string("SELECT ") + coluna + " FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " +
                                    std::to_string(id));
        return v.IsNull() ? std::string() : v.AsString();
    };
    auto marca = [](TF_eDoc& t, std::initializer_list<int> ids) {
        for (t.Q_Romaneio->First(); !t.Q_Romaneio->Eof(); t.Q_Romaneio->Next()) {
            const int id = t.Q_Romaneio->FieldByName("ID_NOTA_FISCAL").AsInteger();
            t.Q_Romaneio->Edit();
            t.Q_Romaneio->FieldByName("SEL").SetAsInteger(std::count(ids.begin(), ids.end(), id) ? 1 : 0);
            t.Q_Romaneio->Post();
        }
    };
    auto linhaCom = [](TF_eDoc& t, const std::string& texto, vcl::TColor* cor) {
        for (int i = 0; i < t.RichProgresso->Lines.Count(); ++i)
            if (t.RichProgresso->Lines[i].find(texto) != std::string::npos) {
                *cor = t.RichProgresso->LineAttributes(i).Color;
                return true;
            }
        return false;
    };
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        mostrou = true;
        EXPECT_EQ(t.Q_Romaneio->RecordCount(), 3);
        // The EPEC watch of the company, every 5 minutes; the certificate's date from the server.
        EXPECT_TRUE(t.TimerStandBy->Enabled());
        EXPECT_EQ(t.TimerStandBy->Interval(), 300000);
        EXPECT_FALSE(t.lblInfoDataCertificado->Caption().empty());
        marca(t, {9940001, 9940002});
        EXPECT_TRUE(erp.Ui().Click(t.btnEnvia));
        vcl::TColor cor = 0;
        for (int numero : {3001, 3002}) {
            EXPECT_TRUE(linhaCom(t, "NFe: " + std::to_string(numero) + " : Autorizado o uso da NF-e", &cor))
                << t.RichProgresso->Lines.Text();
            EXPECT_EQ(cor, U_eDoc_Comum::kCorSucesso);
        }
        for (int id : {9940001, 9940002}) {
            EXPECT_EQ(nota(id, "SITUACAO"), "A");
            EXPECT_FALSE(nota(id, "NUMERO_PROTOCOLO").empty());
        }
        EXPECT_EQ(nota(9940003, "SITUACAO"), "D");

        // The server prints the first DANFE and fails the second: the run
        // ends without calling the documents printed.
        marca(t, {9940001, 9940002});
        const size_t antes = peer->Pedidos().size();
        peer->FalharImpressao(1);
        erp.Ui().ClearLog();
        ASSERT_TRUE(erp.Ui().Click(t.btnImprime));
        const std::vector<std::string> pedidos = peer->Pedidos();
        EXPECT_EQ(std::count_if(pedidos.begin() + antes, pedidos.end(),
                                [](const std::string& p) { return p.find("/nfe/imprime?") != std::string::npos; }),
                  2);
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{});
        EXPECT_TRUE(t.btnImprime->Enabled());

        // "Atualiza": the server's status labels.
        t.btnAtualizaStatus->SetEnabled(true);
        t.lblAmbiente->SetCaption("");
        EXPECT_TRUE(erp.Ui().Click(t.btnAtualizaStatus));
        EXPECT_EQ(t.lblAmbiente->Caption(), "Homologação");

        // FS-DA at the server, a reason, then NF-e 3003 in contingency.
        erp.Ui().AnswerTo("Deseja realmente mudar o Modo de Transmissão?", vcl::mrYes);
        t.comboModo->SetItemIndex(1);
        t.comboModo->OnCloseUp(t.comboModo);
        EXPECT_TRUE(erp.Ui().Shown("Modo de Emissão alterado com sucesso para Contingência FS-DA"));
        EXPECT_TRUE(t.GroupBoxMotivoContingencia->Visible());
        ASSERT_GT(t.ComboBoxMotivoContingencia->Items.Count(), 0);
        t.ComboBoxMotivoContingencia->SetItemIndex(0);
        marca(t, {9940003});
        t.RichProgresso->Lines.Clear();
        EXPECT_TRUE(erp.Ui().Click(t.btnEnvia));
        EXPECT_TRUE(linhaCom(t, "NFe emitida em Contingência FS-DA", &cor)) << t.RichProgresso->Lines.Text();
        EXPECT_EQ(cor, U_eDoc_Comum::kCorSucesso);
        EXPECT_EQ(nota(9940003, "SITUACAO") + nota(9940003, "FORMA_EMISSAO"), "P5");
        EXPECT_EQ(nota(9940003, "CONTINGENCIA_JUSTIFICATIVA"), t.ComboBoxMotivoContingencia->Items[0]);
        erp.Ui().CloseForm(&t);
    });
    tela->gerenciarRomaneio();
    EXPECT_TRUE(mostrou);
    f->Free();
}

// The demo's CT-e texts: 4.00 with two vehicles and a driver as
// observations, the earlier CT-e's issuer and the recipient line; 3.00.
TEST_F(DemonstracaoManager, TheDemoCTeTextsCarryVehiclesDriverEarlierCTeAndRecipients) {
    IImplementsEdoc* tela = U_ControleTipoDocumento::criarTelaEdoc(0, 9960001);
    auto* f = dynamic_cast<TF_eDoc*>(tela);
    ASSERT_NE(f, nullptr);
    auto monta = [&](int id) {
        TCTe cte;
        cte.id_cte = id;
        f->montarTX2CTe(cte);
        std::vector<std::string> l;
        for (int i = 0; i < cte.CTe->Count(); ++i) l.push_back((*cte.CTe)[i]);
        return l;
    };
    auto conta = [](const std::vector<std::string>& l, const std::string& linha) {
        return std::count(l.begin(), l.end(), linha);
    };
    const std::vector<std::string> v4 = monta(9976001);
    EXPECT_EQ(conta(v4, "incluirObsCont"), 3);
    EXPECT_EQ(conta(v4, "XTEXTO_90=KRV7B02") + conta(v4, "XTEXTO_90=ANTONIO CONDUTOR"), 2);
    EXPECT_EQ(conta(v4, "XNOME_288=TRANSPORTES PRIMEIRO TRECHO LTDA") + conta(v4, "incluiridDocAntEle"), 2);
    // The payer's two billing addresses, in order.
    EXPECT_EQ(v4.back(), "emaildestinatario=fiscal@acouguecentral.com.br,pedidos@acouguecentral.com.br");
    const std::vector<std::string> v3 = monta(9976002);
    EXPECT_EQ(conta(v3, "VERSAO_2=3.00") + conta(v3, "XTEXTO_90=KRV7C03"), 2);
    EXPECT_EQ(conta(v3, "incluiremiDocAnt"), 0);
    rtl::TStringList lote;
    f->gerarLoteCTe(lote);
    EXPECT_EQ(lote.Count(), 0) << "the company sends its 4.00 CT-e one at a time";
    f->Free();
}

TEST_F(Cliente, ACouponsDocumentIsDiscardedAtTheServerAndARefusalIsRaised) {
    f->configurarManagerEdoc(rtl::Variant::Null());
    auto enviar = [&](long lote, long numero) {
        rtl::TStringList campos;
        campos.Add("arquivo=" + U_KORVA::CodificaURL(mgrtest::LoteNFe(lote, numero, "65")));
        f->validaException(f->Post("/ManagerAPIWeb/nfce/envia", campos));
        std::string r =
            f->Get("/ManagerAPIWeb/nfce/consulta?Campos=chave,situacao&Visao=TspdNFCe&Filtro=lote=" +
                   std::to_string(lote));
        f->validaException(r);
        return mgrtest::Campos(rtl::Trim(r));
    };
    // A rejected NFC-e stays at the server until it is discarded.
    peer->RejeitarProximo();
    auto rejeitada = enviar(71, 701);
    ASSERT_EQ(rejeitada.size(), 2u);
    EXPECT_EQ(rejeitada[1], "REJEITADA");
    vcl::TRxDBRichEdit fita(nullptr);
    f->DescartarNFCe(0, rejeitada[0], &fita, teNFCE);
    const std::string tracos = "   " + std::string(40, '-');
    ASSERT_EQ(fita.Lines.Count(), 4) << fita.Lines.Text();
    EXPECT_EQ(fita.Lines[0], tracos);
    EXPECT_EQ(fita.Lines[1], "      Descartando NFCe...");
    EXPECT_EQ(fita.Lines[2], "      OK|Documento descartado");
    EXPECT_EQ(fita.Lines[3], tracos);
    EXPECT_EQ(rtl::Trim(f->Get("/ManagerAPIWeb/nfce/consulta?limite=1&Campos=chave&Visao=TspdNFCe&Filtro=chave=" +
                               rejeitada[0])),
              "Nenhum registro foi encontrado");

    // The server refuses a key it no longer holds and an authorised document:
    // the refusal is raised with the server's message and the fita stops.
    auto autorizada = enviar(72, 702);
    ASSERT_EQ(autorizada.size(), 2u);
    EXPECT_EQ(autorizada[1], "AUTORIZADA");
    for (const std::string& chave : {rejeitada[0], autorizada[0]}) {
        vcl::TRxDBRichEdit recusa(nullptr);
        try {
            f->DescartarNFCe(0, chave, &recusa, teNFCE);
            ADD_FAILURE() << chave;
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message().rfind("Problemas ao descartar no Manager e-Doc! ", 0), 0u) << e.Message();
            EXPECT_GT(e.Message().size(), std::string("Problemas ao descartar no Manager e-Doc! ").size());
        }
        EXPECT_EQ(recusa.Lines.Count(), 2) << recusa.Lines.Text();
    }
    EXPECT_NE(f->Get("/ManagerAPIWeb/nfce/consulta?limite=1&Campos=situacao&Visao=TspdNFCe&Filtro=chave=" +
                     autorizada[0]).find("AUTORIZADA"),
              std::string::npos);
}

TEST_F(Cliente, CouponBatchNumbersComeFromTheirKindsSequence) {
    erp.Exec("DROP SEQUENCE KORVA_PDV.SQ_NUMERO_LOTE_NFE");
    erp.Exec("CREATE SEQUENCE KORVA_PDV.SQ_NUMERO_LOTE_NFE START WITH 500 INCREMENT BY 1");
    EXPECT_EQ(f->GerarNFCeNumeroLote(teNFCE), 1);
    EXPECT_EQ(f->GerarNFCeNumeroLote(TeNFE), 500);
    EXPECT_EQ(f->GerarNFCeNumeroLote(teNFCE), 2);
    EXPECT_EQ(f->GerarNFCeNumeroLote(TeCFE), 501);
}
}  // namespace

namespace {

// The last line of the progress log that is not blank, with its colour.
std::pair<std::string, vcl::TColor> UltimaLinha(TF_eDoc& t) {
    int linha = t.RichProgresso->Lines.Count() - 1;
    while (linha > 0 && t.RichProgresso->Lines[linha].empty()) --linha;
    if (linha < 0) return {};
    return {t.RichProgresso->Lines[linha], t.RichProgresso->LineAttributes(linha).Color};
}

int Ocorrencias(const std::string& texto, const std::string& parte) {
    int n = 0;
    for (auto p = texto.find(parte); p != std::string::npos; p = texto.find(parte, p + 1)) ++n;
    return n;
}

// The xJust of the cancellation event the server keeps for the document,
// its entities read back; the answer's start when it has none.
std::string XJustNoServidor(TF_eDoc& t, const std::string& tipo, const std::string& visao, const std::string& chave) {
    const std::string evento = t.Get("/ManagerAPIWeb/" + tipo + "/consulta?limite=1&Campos=xmlcancdestinatario&Visao=" +
                                     visao + "&Filtro=chave=" + chave);
    const auto inicio = evento.find("<xJust>"), fim = evento.find("</xJust>");
    if (inicio == std::string::npos || fim == std::string::npos) return "<sem xJust> " + evento.substr(0, 400);
    std::string xjust = evento.substr(inicio + 7, fim - inicio - 7);
    for (const auto& [entidade, letra] :
         std::vector<std::pair<std::string, std::string>>{{"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}})
        for (auto p = xjust.find(entidade); p != std::string::npos; p = xjust.find(entidade, p + 1))
            xjust.replace(p, entidade.size(), letra);
    return xjust;
}

void Marca(db::TQuery& q, const char* chave, double id) {
    ASSERT_TRUE(q.Locate(chave, rtl::Variant(id)));
    if (q.FieldByName("SEL").AsInteger() == 1) return;
    q.Edit();
    q.FieldByName("SEL").SetAsInteger(1);
    q.Post();
}

}  // namespace

// NF-e 2001 of list 9960002: in typing it may get observations and is
// refused for export (the refusal also logged) and mail; once sent,
// "Reenvia Email" mails each of the recipient's two billing addresses
// through the server, "Exporta XML" writes the server's XML by key into the
// chosen folder, "Preview" opens the merged DANFE fetched from the server
// and "Imprime" prints it on the server's default printer. A recipient
// without an address gets only the red line.
TEST_F(DemonstracaoManager, TheListsInvoiceIsMailedExportedPreviewedAndPrintedThroughTheServer) {
    // The company mails its slips: the resend offers them after the invoices' mail.
    erp.Exec("INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, ENVIAR_EMAIL_BOLETO) VALUES (9960001, 1)");
    IImplementsEdoc* tela = U_ControleTipoDocumento::criarTelaEdoc(0, 9960001);
    auto* f = dynamic_cast<TF_eDoc*>(tela);
    ASSERT_NE(f, nullptr);
    fiscaltest::Entregues entregues(dir.Path());
    U_KORVA::LimpaClausulaIn(14);
    U_KORVA::InsereClausulaIn(14, 9960002.0);
    const std::string pasta = dir.Path() + "/xml";
    std::filesystem::create_directories(pasta);
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        mostrou = true;
        Marca(*t.Q_Romaneio, "ID_NOTA_FISCAL", 9960101);
        EXPECT_TRUE(erp.Ui().Click(t.btnExporta));
        EXPECT_TRUE(erp.Ui().Shown("A(s) nota(s) 2001 selecionada(s) não podem ser exportadas! Somente é permitido "
                                   "exportar XML de notas fiscais Autorizadas ou Canceladas! "));
        EXPECT_EQ(UltimaLinha(t), std::make_pair(std::string("Operation aborted"), U_eDoc_Comum::kCorFalha));
        EXPECT_TRUE(erp.Ui().Click(t.btnReenvia));
        EXPECT_TRUE(erp.Ui().Shown("Para a(s) nota(s) 2001 selecionada(s) não é permitido envio de email!"));
        int observacoes = 0;
        erp.Ui().OnModal("TF_eDocObservacao", [&](vcl::TCustomForm& d) {
            ++observacoes;
            erp.Ui().CloseForm(&d);
        });
        EXPECT_TRUE(erp.Ui().Click(t.btnObservacoesRomaneio));
        EXPECT_EQ(observacoes, 1);

        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(erp.Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9960101").AsString(), "A");
        const std::string chave =
            erp.Scalar("SELECT CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9960101").AsString();
        Marca(*t.Q_Romaneio, "ID_NOTA_FISCAL", 9960101);
        EXPECT_TRUE(erp.Ui().Click(t.btnObservacoesRomaneio));
        EXPECT_TRUE(erp.Ui().Shown("Somente é permitido alterar observações de notas fiscais em digitaçao!"));
        EXPECT_EQ(observacoes, 1);

        erp.Ui().AnswerAlways("Deseja reenviar o email da nota Fiscal eletrônica?", vcl::mrYes);
        erp.Ui().AnswerAlways("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?", vcl::mrNo);
        ASSERT_TRUE(erp.Ui().Click(t.btnReenvia));
        EXPECT_TRUE(erp.Ui().Shown("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?"));
        const std::string log = t.RichProgresso->Lines.Text();
        for (const char* email : {"fiscal@acouguecentral.com.br", "pedidos@acouguecentral.com.br"})
            EXPECT_EQ(Ocorrencias(log, std::string("E-mail enviado para ") + email +
                                            "! Nota: 2001 ! Destinatário :ACOUGUE CENTRAL LTDA"),
                      1)
                << log;
        EXPECT_EQ(Ocorrencias(log, "Enviando email..."), 2);
        EXPECT_EQ(Ocorrencias(log, "OK,"), 0) << log;
        EXPECT_EQ(UltimaLinha(t).second, U_eDoc_Comum::kCorSucesso);

        erp.Ui().AnswerTo("Deseja realmente Exportar o XML?", vcl::mrYes);
        erp.Ui().AnswerDirectory(pasta);
        ASSERT_TRUE(erp.Ui().Click(t.btnExporta));
        EXPECT_EQ(UltimaLinha(t), std::make_pair("Xml gerado com Sucesso no caminho: " + pasta, U_eDoc_Comum::kCorSucesso));
        EXPECT_NE(rtl::ReadFileText(pasta + "/" + chave + ".xml").find("<chNFe>" + chave + "</chNFe>"), std::string::npos);

        entregues.Paginas("xdg-open");
        ASSERT_TRUE(erp.Ui().Click(t.btnPreview));
        EXPECT_EQ(entregues.Paginas("xdg-open"), std::vector<int>{1}) << t.RichProgresso->Lines.Text();
        EXPECT_EQ(UltimaLinha(t).first, "Donwload realizado com sucesso, abrindo arquivo ...");

        ASSERT_TRUE(erp.Ui().Click(t.btnImprime));
        EXPECT_TRUE(erp.Ui().Shown("Documentos impressos na impressora padrão!"));
        EXPECT_TRUE(entregues.Paginas("lp").empty());

        // "Comprovantes": the delivery receipt and the stub list of the invoice on screen.
        erp.Ui().OnModal("TF_eDoc_Impressao_Comprovantes", [&](vcl::TCustomForm& d) {
            erp.Ui().Click(dynamic_cast<TF_eDoc_Impressao_Comprovantes&>(d).B_Visualiza);
        });
        std::vector<std::string> previas;
        erp.Ui().OnModal("TF_Preview", [&](vcl::TCustomForm& p) {
            const auto paginas = fiscaltest::TextosDoRelatorio(previas.empty() ? *t.ppComprovante : *t.ppCanhotos);
            previas.push_back(paginas.empty() ? std::string() : paginas.front());
            erp.Ui().CloseForm(&p);
        });
        ASSERT_TRUE(erp.Ui().Click(t.btnComprovante));
        ASSERT_EQ(previas.size(), 2u);
        for (const std::string& pagina : previas) EXPECT_NE(pagina.find("2001"), std::string::npos) << pagina;
        // The company printing PDFs: the server's DANFE fetched, merged and
        // handed to the workstation's print system.
        erp.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_DOCUMENTO_PDF = 1 WHERE CODIGO_EMPRESA = 9960001");
        erp.Ui().ClearLog();
        ASSERT_TRUE(erp.Ui().Click(t.btnImprime));
        EXPECT_EQ(entregues.Paginas("lp"), std::vector<int>{1});
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Documentos impressos na impressora padrão!"});

        // No billing address: the red line alone, no request.
        erp.Exec("DELETE FROM KORVA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 9960001");
        ASSERT_TRUE(erp.Ui().Click(t.btnReenvia));
        EXPECT_EQ(UltimaLinha(t), std::make_pair(std::string("Não  existe email cadastrado para destinatário: ACOUGUE "
                                                             "CENTRAL LTDA, nota :2001"),
                                                 U_eDoc_Comum::kCorFalha));
        EXPECT_EQ(Ocorrencias(t.RichProgresso->Lines.Text(), "Enviando email..."), 0);

        // The server gone: the export stops with its error and writes nothing.
        peer.reset();
        std::filesystem::remove(pasta + "/" + chave + ".xml");
        erp.Ui().AnswerTo("Deseja realmente Exportar o XML?", vcl::mrYes);
        erp.Ui().AnswerDirectory(pasta);
        ASSERT_TRUE(erp.Ui().Click(t.btnExporta));
        EXPECT_TRUE(erp.Ui().Shown("Problemas ao exportar XML!\r"));
        EXPECT_EQ(UltimaLinha(t).second, U_eDoc_Comum::kCorFalha);
        EXPECT_EQ(rtl::Copy(UltimaLinha(t).first, 1, 26), "Problemas ao exportar XML!");
        EXPECT_FALSE(std::filesystem::exists(pasta + "/" + chave + ".xml"));
        EXPECT_TRUE(t.btnExporta->Enabled());
        erp.Ui().CloseForm(&t);
    });
    tela->gerenciarRomaneio();
    EXPECT_TRUE(mostrou);
    f->Free();
}

// List 9960002 on the server screen: the observation memo takes what is
// typed for the NF-e in typing and for a manifest in typing, and "Grava"
// stores it; the manifest, sent, is cancelled with a justification whose
// "&", "%", "+" and "'" reach the server as typed.
TEST_F(DemonstracaoManager, TypedObservationsAreSavedAndAManifestsJustificationReachesTheServerWhole) {
    IImplementsEdoc* tela = U_ControleTipoDocumento::criarTelaEdoc(0, 9960001);
    auto* f = dynamic_cast<TF_eDoc*>(tela);
    ASSERT_NE(f, nullptr);
    U_KORVA::LimpaClausulaIn(14);
    U_KORVA::InsereClausulaIn(14, 9960002.0);
    auto valor = [&](const std::string& sql) {
        rtl::Variant v = erp.Scalar(sql);
        return v.IsNull() ? std::string("<null>") : v.AsString();
    };
    const std::string justificativa = "Carga & descarga 100% ok + retorno ao patio d'agua";
    std::string digitado;
    int dialogos = 0;
    erp.Ui().OnModal<TF_eDocObservacao>("TF_eDocObservacao", [&](TF_eDocObservacao& o) {
        ++dialogos;
        EXPECT_FALSE(o.DBMemo1->ReadOnly);
        erp.Ui().Type(o.DBMemo1, digitado);
        erp.Ui().Click(o.B_Grava);
    });
    erp.Ui().AnswerAlways("Deseja realmente Cancelar esta(s) MDFe(s)?", vcl::mrYes);
    erp.Ui().OnModal("TF_eDocCancelamento", [&](vcl::TCustomForm&) {
        ASSERT_NE(F_eDocCancelamento, nullptr);
        erp.Ui().Type(F_eDocCancelamento->MemoJustificativaCancelamento, justificativa);
        erp.Ui().Click(F_eDocCancelamento->B_OK);
    });
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        mostrou = true;
        Marca(*t.Q_Romaneio, "ID_NOTA_FISCAL", 9960101);
        digitado = "ENTREGAR NA DOCA 3 & CONFERIR 100% + LACRE";
        ASSERT_TRUE(erp.Ui().Click(t.btnObservacoesRomaneio));
        EXPECT_EQ(valor("SELECT OBSERVACOES_CORPO FROM KORVA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = 9960101"), digitado);

        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(valor("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9960101"), "A");
        ASSERT_TRUE(erp.Ui().SelectPage(t.PageControl1, t.TabSheetMDFe));
        for (t.Q_MDFe->First(); !t.Q_MDFe->Eof(); t.Q_MDFe->Next()) {
            t.Q_MDFe->Edit();
            t.Q_MDFe->FieldByName("SEL").SetAsInteger(t.Q_MDFe->FieldByName("ID_MDFE").AsInteger() == 9984102 ? 1 : 0);
            t.Q_MDFe->Post();
        }
        digitado = "CARGA REFRIGERADA A 0 GRAUS";
        ASSERT_TRUE(erp.Ui().Click(t.btnObservacaoMDFe));
        EXPECT_EQ(valor("SELECT INFORMACAO_COMPLEMENTAR FROM KORVA_FIS.MDFE WHERE ID_MDFE = 9984102"), digitado);
        EXPECT_EQ(dialogos, 2);

        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(valor("SELECT SITUACAO_MDFE FROM KORVA_FIS.MDFE WHERE ID_MDFE = 9984102"), "A")
            << t.RichProgresso->Lines.Text();
        ASSERT_TRUE(erp.Ui().Click(t.btnCancela));
        EXPECT_EQ(valor("SELECT SITUACAO_MDFE FROM KORVA_FIS.MDFE WHERE ID_MDFE = 9984102"), "C")
            << t.RichProgresso->Lines.Text();
        const std::string chave = valor("SELECT CHAVE_ACESSO FROM KORVA_FIS.MDFE WHERE ID_MDFE = 9984102");
        EXPECT_EQ(XJustNoServidor(t, "mdfe", "TspdMDFe", chave), justificativa);
        EXPECT_EQ(valor("SELECT JUSTIFICATIVA_CANCELAMENTO FROM KORVA_FIS.MDFE WHERE ID_MDFE = 9984102"), justificativa);
        erp.Ui().CloseForm(&t);
    });
    tela->gerenciarRomaneio();
    EXPECT_TRUE(mostrou);
    f->Free();
}

// The cancellation's box takes what the event's xJust and the stored column
// take, 255 characters: the 256th typed is refused, and the invoice is
// cancelled with the text the box holds, the same at the server and here.
TEST_F(DemonstracaoManager, AJustificationOfTheEventsFullLengthCancelsTheInvoiceAsTyped) {
    IImplementsEdoc* tela = U_ControleTipoDocumento::criarTelaEdoc(0, 9960001);
    auto* f = dynamic_cast<TF_eDoc*>(tela);
    ASSERT_NE(f, nullptr);
    U_KORVA::LimpaClausulaIn(14);
    U_KORVA::InsereClausulaIn(14, 9960002.0);
    std::string justificativa;
    while (justificativa.size() < 255) justificativa += "Cliente desistiu da carga inteira. ";
    justificativa.resize(255);
    auto valor = [&](const std::string& sql) {
        rtl::Variant v = erp.Scalar(sql);
        return v.IsNull() ? std::string("<null>") : v.AsString();
    };
    erp.Ui().AnswerAlways("Deseja realmente Cancelar esta(s) NFe(s)?", vcl::mrYes);
    erp.Ui().OnModal("TF_eDocCancelamento", [&](vcl::TCustomForm&) {
        ASSERT_NE(F_eDocCancelamento, nullptr);
        erp.Ui().Type(F_eDocCancelamento->MemoJustificativaCancelamento, justificativa + "X");
        EXPECT_EQ(F_eDocCancelamento->MemoJustificativaCancelamento->Text(), justificativa);
        erp.Ui().Click(F_eDocCancelamento->B_OK);
    });
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        mostrou = true;
        Marca(*t.Q_Romaneio, "ID_NOTA_FISCAL", 9960101);
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(valor("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9960101"), "A");
        Marca(*t.Q_Romaneio, "ID_NOTA_FISCAL", 9960101);
        ASSERT_TRUE(erp.Ui().Click(t.btnCancela));
        EXPECT_EQ(valor("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9960101"), "C")
            << t.RichProgresso->Lines.Text();
        const std::string chave = valor("SELECT CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9960101");
        EXPECT_EQ(XJustNoServidor(t, "nfe", "TspdNFe", chave), justificativa);
        erp.Ui().CloseForm(&t);
    });
    tela->gerenciarRomaneio();
    EXPECT_TRUE(mostrou);
    EXPECT_EQ(valor("SELECT JUSTIFICATIVA_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9960101"),
              justificativa);
    f->Free();
}

// The server company has voided nothing yet: "Inutiliza" on the
// loading-list tab still takes the company's route, the server's NF-e
// voiding, and the protocol it answers is stored and listed.
TEST_F(DemonstracaoManager, TheFirstVoidingOfTheServerCompanyGoesThroughTheServer) {
    // The peer's database in a file, so the test can read what it took.
    Abrir(dir.Path() + "/manager.db");
    fiscaltest::DemoNoServidor(erp, peer->Url("api"));
    // The clerk works in the server company, as the dialog's list and its voiding take the session's.
    erp.SetEmpresa(9960001);
    IImplementsEdoc* tela = U_ControleTipoDocumento::criarTelaEdoc(0, 9960001);
    auto* f = dynamic_cast<TF_eDoc*>(tela);
    ASSERT_NE(f, nullptr);
    U_KORVA::LimpaClausulaIn(14);
    U_KORVA::InsereClausulaIn(14, 9960002.0);
    const std::string motivo = "Numeracao pulada na emissao do romaneio";
    int dialogos = 0;
    erp.Ui().OnModal<TF_Inutilizacao_eDoc>("TF_Inutilizacao_eDoc", [&](TF_Inutilizacao_eDoc& d) {
        ++dialogos;
        EXPECT_EQ(d.Q_Inutilizacoes->RecordCount(), 0);
        erp.Ui().Type(d.edtSerie, "1");
        erp.Ui().Type(d.edtFaixaInicial, "3001");
        erp.Ui().Type(d.edtFaixaFinal, "3002");
        erp.Ui().Type(d.memoMotivo, motivo);
        erp.Ui().AnswerTo("Deseja realmente Inutilizar", vcl::mrYes);
        erp.Ui().Click(d.B_Grava);
        EXPECT_TRUE(erp.Ui().Shown(" números 3001 a 3002")) << ::testing::PrintToString(erp.Ui().Texts());
        EXPECT_EQ(d.ServerURL, peer->Url("api"));
        ASSERT_EQ(d.Q_Inutilizacoes->RecordCount(), 1);
        EXPECT_EQ(d.Q_Inutilizacoes->FieldByName("NUMERO_PROTOCOLO").AsString(), U_Inutilizacao_eDoc::vProtocolo);
        erp.Ui().CloseForm(&d);
    });
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        ASSERT_EQ(t.PageControl1->ActivePage(), t.TabSheetRomaneio);
        EXPECT_TRUE(erp.Ui().Click(t.btnInutiliza));
        erp.Ui().CloseForm(&t);
    });
    tela->gerenciarRomaneio();
    EXPECT_EQ(dialogos, 1);
    EXPECT_FALSE(erp.Ui().Shown("Gerenciador de documentos eletrônicos não está aberto."));
    const std::string protocolo = U_Inutilizacao_eDoc::vProtocolo;
    EXPECT_EQ(protocolo.size(), 15u);
    // The form's fields as the NF-e voiding took them.
    const std::string ano = erp.Scalar("SELECT TO_CHAR(SYSDATE, 'YY') FROM DUAL").AsString();
    EXPECT_EQ(fiscaltest::InutilizacoesDoServidor(dir.Path() + "/manager.db",
                                                  "visao || '/' || grupo || '/' || cnpj || '/' || modelo || '/' || ano || "
                                                  "'/' || serie || '/' || inicio || '/' || fim || '/' || justificativa "
                                                  "|| '/' || nprot"),
              std::vector<std::string>{std::string("TspdNFe/") + mgrtest::kGrupo + "/99600001000134/55/" + ano +
                                       "/1/3001/3002/" + motivo + "/" + protocolo});
    EXPECT_EQ(erp.Scalar("SELECT SERIE || '/' || NUMERO_INICIAL || '/' || NUMERO_FINAL || '/' || MOTIVO || '/' || "
                         "NUMERO_PROTOCOLO FROM KORVA_MAT.INUTILIZACAO_NFE WHERE CODIGO_EMPRESA = 9960001")
                  .AsString(),
              "1/3001/3002/" + motivo + "/" + protocolo);
    f->Free();
}

// CT-e 6001 on the CT-e tab: in typing "Imprime" names it and asks the
// server nothing; once sent the DACTE goes to the server's default printer,
// the preview opens the merged DACTE, "Exporta XML" writes it by key and
// "Reenvia Email" mails the payer's (the receiver's) billing addresses.
TEST_F(DemonstracaoManager, TheCTeIsPrintedPreviewedExportedAndMailedThroughTheServer) {
    IImplementsEdoc* tela = U_ControleTipoDocumento::criarTelaEdoc(0, 9960001);
    auto* f = dynamic_cast<TF_eDoc*>(tela);
    ASSERT_NE(f, nullptr);
    fiscaltest::Entregues entregues(dir.Path());
    U_KORVA::LimpaClausulaIn(15);
    U_KORVA::InsereClausulaIn(15, 9976001.0);
    const std::string pasta = dir.Path() + "/cte";
    std::filesystem::create_directories(pasta);
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        mostrou = true;
        ASSERT_TRUE(t.abaCTeVisivel());
        // "Inutiliza" on this tab is the CT-e voiding dialog.
        int inutilizacoes = 0;
        erp.Ui().OnModal("TF_Inutilizacao_CTe", [&](vcl::TCustomForm& d) {
            ++inutilizacoes;
            erp.Ui().CloseForm(&d);
        });
        ASSERT_TRUE(erp.Ui().Click(t.btnInutiliza));
        EXPECT_EQ(inutilizacoes, 1);
        // In typing the preview is the conference DACTE, nothing fetched.
        Marca(*t.Q_Cte, "ID_CTE", 9976001);
        int conferencias = 0;
        erp.Ui().OnModal("TF_Preview", [&](vcl::TCustomForm& p) {
            ++conferencias;
            erp.Ui().CloseForm(&p);
        });
        ASSERT_TRUE(erp.Ui().Click(t.btnPreview));
        EXPECT_EQ(conferencias, 1);
        EXPECT_TRUE(entregues.Paginas("xdg-open").empty());
        EXPECT_TRUE(t.btnPreview->Enabled());
        Marca(*t.Q_Cte, "ID_CTE", 9976001);
        ASSERT_TRUE(erp.Ui().Click(t.btnImprime));
        EXPECT_TRUE(erp.Ui().Shown("Os Documentos 6001 não serão impressos pois não se encontram Autorizados, "
                                   "Cancelados ou Denegados!"));
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Cte(9976001, "SITUACAO"), "A") << t.RichProgresso->Lines.Text();
        const std::string chave = Cte(9976001, "CHAVE_ACESSO");
        Marca(*t.Q_Cte, "ID_CTE", 9976001);

        erp.Ui().ClearLog();
        ASSERT_TRUE(erp.Ui().Click(t.btnImprime));
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Documentos impressos na impressora padrão!"});
        entregues.Paginas("xdg-open");
        ASSERT_TRUE(erp.Ui().Click(t.btnPreview));
        EXPECT_EQ(entregues.Paginas("xdg-open"), std::vector<int>{1});

        erp.Ui().AnswerTo("Deseja realmente Exportar o XML?", vcl::mrYes);
        erp.Ui().AnswerDirectory(pasta);
        ASSERT_TRUE(erp.Ui().Click(t.btnExporta));
        EXPECT_NE(rtl::ReadFileText(pasta + "/" + chave + ".xml").find("</cteProc>"), std::string::npos)
            << t.RichProgresso->Lines.Text();

        erp.Ui().AnswerTo("Deseja reenviar o email da CTe?", vcl::mrYes);
        ASSERT_TRUE(erp.Ui().Click(t.btnReenvia));
        const std::string log = t.RichProgresso->Lines.Text();
        for (const char* email : {"fiscal@acouguecentral.com.br", "pedidos@acouguecentral.com.br"})
            EXPECT_NE(log.find(std::string("E-mail enviado para ") + email + "! CTe: 6001 ! Destinatário :"),
                      std::string::npos)
                << log;
        erp.Ui().CloseForm(&t);
    });
    tela->gerenciarCTe();
    EXPECT_TRUE(mostrou);
    f->Free();
}

// The received-document view the inbound-invoice screen opens on an
// imported NF-e: "Exporta XML" saves the stored XML where the clerk chooses
// (red while there is none), "Preview" opens the server's DANFE of the key
// and "Imprime" prints it there; a key the server does not know goes red
// to the log and nothing opens.
namespace {

// The demo's invoice 9960101 sent from its loading list to the server; its key.
std::string EnviadaPelaDemo(testsupport::ErpDatabase& erp) {
    IImplementsEdoc* tela = U_ControleTipoDocumento::criarTelaEdoc(0, 9960001);
    U_KORVA::LimpaClausulaIn(14);
    U_KORVA::InsereClausulaIn(14, 9960002.0);
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        Marca(*t.Q_Romaneio, "ID_NOTA_FISCAL", 9960101);
        EXPECT_TRUE(erp.Ui().Click(t.btnEnvia));
        erp.Ui().CloseForm(&t);
    });
    tela->gerenciarRomaneio();
    dynamic_cast<TF_eDoc*>(tela)->Free();
    return erp.Scalar("SELECT CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9960101").AsString();
}

// The demo company's imported, closed inbound note 9921001 (number 4521) under `chave`.
void RecebidaNaDemo(testsupport::ErpDatabase& erp, const std::string& especie, const std::string& chave) {
    erp.Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ID_NOTA_FISCAL, "
             "IMPORTADA, ESPECIE, CHAVE_ACESSO_NFE, SITUACAO) VALUES (9921001, 9960001, 4521, 9921001, 1, :E, :C, 'F')",
             {{"E", rtl::Variant(especie)}, {"C", rtl::Variant(chave)}});
}

}  // namespace

TEST_F(DemonstracaoManager, AReceivedDocumentIsSavedPreviewedAndPrintedThroughTheServer) {
    fiscaltest::Entregues entregues(dir.Path());
    const std::string chave = EnviadaPelaDemo(erp);
    ASSERT_EQ(chave.size(), 44u);
    RecebidaNaDemo(erp, "NFE", chave);
    IImplementsEdoc* tela = U_ControleTipoDocumento::criarTelaEdoc(0, 9960001);
    auto* f = dynamic_cast<TF_eDoc*>(tela);
    ASSERT_NE(f, nullptr);
    f->fncSetIdentificador(TF_eDoc::kIdentificadorEntrada);
    const std::string salvo = dir.Path() + "/recebida.xml";
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        mostrou = true;
        ASSERT_TRUE(erp.Ui().Click(t.btnExporta));
        EXPECT_EQ(UltimaLinha(t), std::make_pair(std::string("Documento eletrônico ainda não disponibilizado pela Sefaz..."),
                                                 U_eDoc_Comum::kCorFalha));
        erp.Exec("INSERT INTO KORVA_FIS.MDE_XMLNFE (ID_XMLNFE, CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML) VALUES "
                 "(9921001, '" + chave + "', '" + chave + "-procNFe', '<nfeProc>recebida</nfeProc>')");
        erp.Ui().AnswerFile(salvo);
        ASSERT_TRUE(erp.Ui().Click(t.btnExporta));
        EXPECT_EQ(rtl::ReadFileText(salvo), "<nfeProc>recebida</nfeProc>");
        EXPECT_EQ(UltimaLinha(t), std::make_pair(std::string("Documento eletrônico salvo na pasta selecionada..."),
                                                 U_eDoc_Comum::kCorSucesso));

        ASSERT_TRUE(erp.Ui().Click(t.btnPreview));
        EXPECT_EQ(entregues.Paginas("xdg-open"), std::vector<int>{1}) << t.RichProgresso->Lines.Text();
        EXPECT_NE(t.RichProgresso->Lines.Text().find("Realizando download da NF-e 4521 ..."), std::string::npos);
        ASSERT_TRUE(erp.Ui().Click(t.btnImprime));
        EXPECT_TRUE(erp.Ui().Shown("Documento impresso na impressora padrão!"));

        erp.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = '35261299600001000134550010000099991000099990' "
                 "WHERE SEQUENCIAL_NOTA_ENTRADA = 9921001");
        t.Q_NotasDestinadas->Close();
        t.Q_NotasDestinadas->Open();
        ASSERT_TRUE(erp.Ui().Click(t.btnPreview));
        EXPECT_TRUE(entregues.Paginas("xdg-open").empty());
        EXPECT_EQ(UltimaLinha(t).second, U_eDoc_Comum::kCorFalha) << t.RichProgresso->Lines.Text();
        EXPECT_TRUE(rtl::ContainsText(UltimaLinha(t).first, "EXCEPTION")) << t.RichProgresso->Lines.Text();
        erp.Ui().CloseForm(&t);
    });
    tela->gerenciarNFe(9921001);
    EXPECT_TRUE(mostrou);
    f->Free();
}

// A received document's key is the supplier's: only one of 44 digits names
// the server's print request and the local PDF. Any other is refused in red
// before the server is asked, whether it would add a field to the request or
// lead the PDF out of the private temp folder.
TEST_F(DemonstracaoManager, AReceivedDocumentWhoseKeyIsNotFortyFourDigitsAsksTheServerNothing) {
    fiscaltest::Entregues entregues(dir.Path());
    const std::string chave = EnviadaPelaDemo(erp);
    ASSERT_EQ(chave.size(), 44u);
    const std::string fora = "../fat_recebida_" + std::to_string(::getpid());
    struct Caso {
        const char* especie;
        std::string chave;
    };
    // The column holds 44 characters at most.
    const Caso casos[] = {{"NFE", "1&ModoImpressao=impressora"},
                          {"NFE", chave.substr(0, 30) + "&Impressora=x"},
                          {"CTE", fora},
                          {"CTE", "CTe../../../home/clerk/x"},
                          {"NFE", chave.substr(1)}};
    for (const Caso& c : casos) {
        const std::string nome = std::string(c.especie) + " " + c.chave;
        erp.Exec("DELETE FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9921001");
        RecebidaNaDemo(erp, c.especie, c.chave);
        IImplementsEdoc* tela = U_ControleTipoDocumento::criarTelaEdoc(0, 9960001);
        auto* f = dynamic_cast<TF_eDoc*>(tela);
        ASSERT_NE(f, nullptr);
        f->fncSetIdentificador(TF_eDoc::kIdentificadorEntrada);
        const size_t antes = peer->Pedidos().size();
        const std::string documento = std::string(c.especie) == "CTE" ? " CTe" : " NFe";
        bool mostrou = false;
        erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
            mostrou = true;
            for (const auto& [botao, acao] : {std::pair{t.btnPreview, "Visualizar"}, std::pair{t.btnImprime, "Imprimir"}}) {
                ASSERT_TRUE(erp.Ui().Click(botao)) << nome;
                EXPECT_EQ(UltimaLinha(t), std::make_pair("Problema ao " + std::string(acao) + documento +
                                                             ": chave de acesso inválida \"" + c.chave + "\"",
                                                         U_eDoc_Comum::kCorFalha))
                    << nome << "\n" << t.RichProgresso->Lines.Text();
            }
            EXPECT_FALSE(std::filesystem::exists(t.GetNomeDiretorioTemp() + fora + ".pdf")) << nome;
            erp.Ui().CloseForm(&t);
        });
        tela->gerenciarNFe(9921001);
        EXPECT_TRUE(mostrou) << nome;
        const std::vector<std::string> pedidos = peer->Pedidos();
        for (size_t i = antes; i < pedidos.size(); ++i)
            EXPECT_EQ(pedidos[i].find("imprime"), std::string::npos) << nome << ": " << pedidos[i];
        EXPECT_TRUE(entregues.Paginas("xdg-open").empty()) << nome;
        EXPECT_FALSE(erp.Ui().Shown("Documento impresso na impressora padrão!")) << nome;
        f->Free();
    }
}
