// The native manager's modes, EPEC watch, selection checks, certificate
// warning, database steps and TX2 groups; its manager-server numbering
// setting against the document-manager peer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "EdocTextos.h"
#include "ManagerFixture.h"
#include "NFeEnvioFixture.h"
#include "db/Query.h"
#include "edoc/Components.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "billing/edoc/U_eDocObservacao.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/U_KORVA.h"
#include "misc/Spool.h"
#include "foundation/NumEdit.h"
#include "printlayouts/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "rdprint/RDprint.h"
#include "net/IdHTTP.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "PastaDoTeste.h"
#include "support/ErpFixture.h"
#include "support/OutraEstacao.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "webhooks/Webhooks.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Itens(vcl::TComboBox* c) {
    std::vector<std::string> r;
    for (int i = 0; i < c->Items.Count(); ++i) r.push_back(c->Items[i]);
    return r;
}

std::vector<std::string> Linhas(const rtl::TStringList& l) {
    std::vector<std::string> r;
    for (int i = 0; i < l.Count(); ++i) r.push_back(l[i]);
    return r;
}

class Nativo : public testsupport::ErpTest {
protected:
    void SetUp() override {
        dir = std::make_unique<fiscaltest::PastaDoTeste>("fat-nativo-");
        pasta = dir->caminho;
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, TIPO_PESSOA) VALUES "
             "(1, 'FRIGORIFICO UM', '12.345.678/0001-90', 'PE', 'J')");
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)");
        Exec("INSERT INTO KORVA.CONFIG_KORVA (CODIGO_PAIS_EMPRESA) VALUES (1058)");
        Exec("INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_DELIMITADOR, "
             "EDOC_MOTIVOS_CONTINGENCIA) VALUES (1, 'N', '|', 'Sefaz fora')");
        f = dynamic_cast<TF_eDoc_Nativo*>(U_ControleTipoDocumento::criarTelaEdoc(0, 1));
        ASSERT_NE(f, nullptr);
        U_eDoc_Comum::ReabreParaEmpresa(*f->Q_Parametros, 1);
    }
    void TearDown() override {
        if (f) f->Free();
        dir.reset();
        ErpTest::TearDown();
    }
    // Notes under key 1 (the selection) in the given situations and forms.
    void Selecao(const std::vector<std::pair<const char*, int>>& notas, int primeiro = 9500) {
        U_KORVA::LimpaClausulaIn(1);
        int id = primeiro;
        for (const auto& [situacao, forma] : notas) {
            Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, "
                 "FORMA_EMISSAO, TIPO_DOCUMENTO) VALUES (" + std::to_string(id) + ", 1, " + std::to_string(id) + ", '" +
                 situacao + "', " + std::to_string(forma) + ", 1)");
            U_KORVA::InsereClausulaIn(1, double(id++));
        }
        f->Q_NFeSelecionada->Close();
        f->Q_NFeSelecionada->Open();
    }
    // Runs a check: "" when it passes, else the last message it showed.
    std::string Verifica(const std::function<void(db::TQuery&)>& verificacao) {
        erp.Ui().ClearLog();
        try {
            verificacao(*f->Q_NFeSelecionada);
        } catch (const rtl::EAbort&) {
            return erp.Ui().Last() ? erp.Ui().Texts().back() : "<abort without message>";
        }
        return erp.Ui().Texts().empty() ? "" : "<passed after> " + erp.Ui().Texts().back();
    }

    std::unique_ptr<fiscaltest::PastaDoTeste> dir;
    fs::path pasta;
    TF_eDoc_Nativo* f = nullptr;
};

// ---- modes ---------------------------------------------------------------------------------

TEST_F(Nativo, TheModeListsFollowTheComponentsState) {
    struct Caso {
        const char* uf;
        std::vector<std::string> nfe, cte;
        const char* rotuloCTe;
    };
    const Caso casos[] = {
        {"PE", {"Normal", "SVC-RS", "EPEC"}, {"Normal", "FS-DA", "SVC-SP", "EPEC", "NFF"}, "Situação SVC-SP"},
        // São Paulo and Rio Grande do Sul each go to the other's virtual service.
        {"SP", {"Normal", "SVC-AN", "EPEC"}, {"Normal", "FS-DA", "SVC-RS", "EPEC", "NFF"}, "Situação SVC-RS"},
        {"RS", {"Normal", "SVC-AN", "EPEC"}, {"Normal", "FS-DA", "SVC-SP", "EPEC", "NFF"}, "Situação SVC-SP"},
        {"MT", {"Normal", "SVC-RS", "EPEC"}, {"Normal", "FS-DA", "SVC-RS", "EPEC", "NFF"}, "Situação SVC-RS"},
        {"", {"Normal", "EPEC"}, {"Normal", "FS-DA", "EPEC", "NFF"}, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.uf);
        f->spdNFe->UF = c.uf;
        f->carregarModosNFe();
        EXPECT_EQ(Itens(f->comboModo), c.nfe);
        EXPECT_EQ(f->comboModo->ItemIndex(), 0);
        f->spdCTe->UF = c.uf;
        f->carregarModosCTe();
        EXPECT_EQ(Itens(f->comboModo), c.cte);
        if (c.rotuloCTe) {
            EXPECT_EQ(f->Label22->Caption(), c.rotuloCTe);
        }
    }
    // The component's state decides, not the company's SVC column.
    f->spdNFe->UF = "PE";
    f->carregarModosNFe();
    EXPECT_EQ(f->Q_Parametros->FieldByName("SVC").AsString(), "SVC-RS");
    for (const char* texto : {"Normal", "SVC-RS", "EPEC"}) {
        f->comboModo->SetItemIndex(f->comboModo->Items.IndexOf(texto));
        TFormaEmissao forma;
        f->retornarFormaEmissao(forma);
        EXPECT_EQ(forma.descricao, texto);
        EXPECT_EQ(forma.codigo, std::string(texto) == "Normal" ? 1 : std::string(texto) == "EPEC" ? 4 : 7);
    }
}

TEST_F(Nativo, WithoutFSDAItsCTeItemIsDisabledAndAcceptedModesReachTheComponents) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET PERMITE_CONTIGENCIA_FSDA = 0");
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (9500, 1)");
    Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) "
         "VALUES (9500, 9500, 1, 9500)");
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO) "
         "VALUES (9500, 1, 9500, 'D', 1)");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO, "
         "SEQUENCIAL_ROMANEIO) VALUES (9500, 1, 9500, 9500, 9500)");
    U_KORVA::InsereClausulaIn(14, 9500.0);
    erp.Ui().AnswerAlways("Deseja realmente mudar o Modo de Transmissão?", vcl::mrYes);
    erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& t) {
        EXPECT_FALSE(t.vPermiteContigenciaFSDA);
        EXPECT_EQ(t.comboModo->Style, vcl::csOwnerDrawFixed);
        t.TabSheetCTe->SetTabVisible(true);
        t.spdCTe->UF = "PE";
        t.carregarModosCTe();
        EXPECT_EQ(t.comboModo->Items[1], "FS-DA (Desabilitado)");
        erp.Ui().ClearLog();
        erp.Ui().Select(t.comboModo, 1);
        EXPECT_EQ(t.comboModo->ItemIndex(), 0);
        EXPECT_TRUE(erp.Ui().Shown("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais."));
        EXPECT_FALSE(erp.Ui().Shown("Deseja realmente mudar o Modo de Transmissão?"));
        EXPECT_EQ(t.spdCTe->ModoOperacao, edoc::moNormal);

        erp.Ui().Select(t.comboModo, "SVC-SP");
        EXPECT_EQ(t.spdCTe->ModoOperacao, edoc::moSVCSP);
        EXPECT_TRUE(erp.Ui().Shown("Modo de Emissão alterado com sucesso para Contingência SVC-SP\rInforme o Motivo"));
        EXPECT_TRUE(t.GroupBoxMotivoContingencia->Visible());
        erp.Ui().Select(t.comboModo, "FS-DA (Desabilitado)");
        EXPECT_EQ(t.spdCTe->ModoOperacao, edoc::moSVCSP);  // refused again

        // The NF-e list of the loading-list tab: the NF-e component and the EPEC watch.
        t.TabSheetCTe->SetTabVisible(false);
        t.spdNFe->UF = "PE";
        t.carregarModosNFe();
        // Its second item is SVC, which the FS-DA switch does not forbid.
        erp.Ui().ClearLog();
        erp.Ui().Select(t.comboModo, "SVC-RS");
        EXPECT_EQ(t.comboModo->ItemIndex(), 1);
        EXPECT_EQ(t.spdNFe->ModoOperacao, edoc::moSVCRS);
        EXPECT_FALSE(erp.Ui().Shown("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais."));
        erp.Ui().Select(t.comboModo, "EPEC");
        EXPECT_EQ(t.spdNFe->ModoOperacao, edoc::moEPEC);
        erp.Ui().Select(t.comboModo, "Normal");
        EXPECT_EQ(t.spdNFe->ModoOperacao, edoc::moNormal);
        EXPECT_TRUE(erp.Ui().Shown("Modo de Emissão alterado com sucesso para Normal"));
        EXPECT_FALSE(t.GroupBoxMotivoContingencia->Visible());
        erp.Ui().CloseForm(&t);
    });
    f->gerenciarRomaneio();
}

TEST_F(Nativo, TheEpecWatchRunsEveryIntervalOnlyWhenSwitchedOn) {
    struct Caso {
        const char* ativa;
        const char* intervalo;
        bool habilitar;
        bool ligado;
        int periodo;
        bool recusa;
    };
    const Caso casos[] = {
        {"1", "15", true, true, 900000, false},  {"1", "15", false, false, 900000, false},
        {"NULL", "0", true, false, -1, false},    {"0", "15", true, false, -1, false},
        {"1", "0", true, false, -1, true},        {"1", "NULL", true, false, -1, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ativa) + "/" + c.intervalo);
        Exec(std::string("UPDATE KORVA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = ") + c.ativa +
             ", CONTROLE_EPEC_INTERVALO = " + c.intervalo);
        U_eDoc_Comum::ReabreParaEmpresa(*f->Q_Parametros, 1);
        f->TimerStandBy->SetEnabled(true);
        erp.Ui().ClearLog();
        bool abortou = false;
        try {
            f->HabilitarControleContingenciaEPEC(c.habilitar);
        } catch (const rtl::EAbort&) {
            abortou = true;
        }
        EXPECT_EQ(abortou, c.recusa);
        EXPECT_EQ(erp.Ui().Shown("Intervalo para o Controle de Contingência EPEC não configurado nos Parametros da "
                                 "NFe. Por favor Verique!"),
                  c.recusa);
        EXPECT_EQ(f->TimerStandBy->Enabled(), c.ligado);
        if (c.periodo > 0) {
            EXPECT_EQ(f->TimerStandBy->Interval(), c.periodo);
        }
    }
    // A tick counts the pending EPEC invoices.
    Exec("UPDATE KORVA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 15");
    U_eDoc_Comum::ReabreParaEmpresa(*f->Q_Parametros, 1);
    f->carregarModosNFe();
    f->HabilitarControleContingenciaEPEC(true);
    for (int i = 0; i < 2; ++i)
        Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, FORMA_EMISSAO, CHAVE_ACESSO) "
             "VALUES (" + std::to_string(9510 + i) + ", 1, 'P', 4, '2626031234567800019055001000009510" +
             std::to_string(i) + "123456789')");
    erp.Ui().AdvanceTimers(899000);
    EXPECT_FALSE(f->pnlAlerta->Visible());
    erp.Ui().AdvanceTimers(1000);
    EXPECT_TRUE(f->pnlAlerta->Visible());
    EXPECT_EQ(f->lblTextoDocumentosPendentes->Caption(), "Documentos em Contingência não Autorizados: 2 (Transmitir)");
    // The alert reads white on red.
    EXPECT_FALSE(f->lblTextoDocumentosPendentes->ParentColor);
    EXPECT_EQ(f->lblTextoDocumentosPendentes->Color, vcl::clRed);
    EXPECT_EQ(f->lblTextoDocumentosPendentes->Font.Color, vcl::clWhite);
}

TEST_F(Nativo, AnswerLinesTakeTheirColourFromTheSituation) {
    struct Caso {
        const char* situacao;
        const char* forma;
        const char* texto;
        vcl::TColor cor;
    };
    const Caso casos[] = {
        {"A", "", "Envio: 12 : Autorizado o uso da NF-e", 32768},
        {"P", "EPEC", "Envio: 12 : Autorizado o uso da NF-e", 32768},
        {"C", "", "Envio: 12 : Autorizado o uso da NF-e", 32768},
        {"P", "", "Envio: 12 : Código 225  Autorizado o uso da NF-e", 255},
        {"G", "", "Envio: 12 : Código 225  Autorizado o uso da NF-e", 255},
        {"X", "", "Envio: 12 : Código 225  Autorizado o uso da NF-e", 0},
    };
    for (const Caso& c : casos) {
        U_KORVA::TRetornoManager r;
        r.situacao = c.situacao;
        r.descricaoFormaEmissao = c.forma;
        r.numero_documento = "12";
        r.codigoRetorno = " 225 ";
        r.descricaoRetorno = "Autorizado o uso da NF-e";
        f->RichProgresso->Lines.Clear();
        f->exibirRetornoDocumento(r, "Envio");
        ASSERT_EQ(f->RichProgresso->Lines.Count(), 1);
        EXPECT_EQ(f->RichProgresso->Lines[0], c.texto) << c.situacao;
        EXPECT_EQ(f->RichProgresso->LineAttributes(0).Color, c.cor) << c.situacao;
    }
}

TEST_F(Nativo, LongOperationsSwitchTheButtonsAndTheStatusSkipsCountry5860) {
    f->habilitaBotoes(false, false);
    for (vcl::TcxButton* b : {f->btnEnvia, f->btnAtualizaStatus, f->btnEncerra, f->btnComprovante})
        EXPECT_FALSE(b->Enabled()) << b->Name();
    EXPECT_TRUE(f->btnGerarBoleto->Enabled());  // not one of the operation buttons
    f->habilitaBotoes(false, true);
    EXPECT_FALSE(f->btnEnvia->Enabled());
    for (vcl::TcxButton* b : {f->btnObservacoesRomaneio, f->btnDocumentos, f->btnTermoCompromisso,
                              f->btnObservacoesCompraGado, f->btnComprovante, f->btnGerarBoleto})
        EXPECT_TRUE(b->Enabled()) << b->Name();
    f->habilitaBotoes(true, false);
    EXPECT_TRUE(f->btnEnvia->Enabled() && f->btnAtualizaStatus->Enabled());

    // A CT-e status whose certificate cannot be read is logged in red; with 5860 nothing runs.
    for (vcl::TTabSheet* t : {f->TabSheetNFe, f->TabSheetNFSe, f->TabSheetRomaneio, f->TabSheetOrdemCompra,
                              f->TabSheetViagem, f->TabSheetMDFe, f->TabSheetDFe})
        t->SetTabVisible(false);
    f->atualizarStatusFacade();
    ASSERT_GT(f->RichProgresso->Lines.Count(), 0);
    EXPECT_EQ(f->RichProgresso->LineAttributes(f->RichProgresso->Lines.Count() - 1).Color, 255);
    f->RichProgresso->Lines.Clear();
    f->btnAtualizaStatus->SetEnabled(true);
    Exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = 5860");
    f->atualizarStatusFacade();
    EXPECT_EQ(f->RichProgresso->Lines.Count(), 0);
    EXPECT_TRUE(f->btnAtualizaStatus->Enabled());
}

// ---- selection checks --------------------------------------------------------------------

TEST_F(Nativo, TheSelectionChecksRefuseWithTheirTexts) {
    const std::string nenhuma = "Atenção! Selecione uma nota para prosseguir! ";
    auto envio = [this](const char* op) {
        return [this, op](db::TQuery&) {
            if (!f->verificaSelecaoEnvio(op)) throw rtl::EAbort();
        };
    };
    std::vector<std::pair<const char*, int>> d51(51, {"D", 1}), p51(51, {"P", 1});
    struct Caso {
        const char* caso;
        std::vector<std::pair<const char*, int>> notas;
        std::function<void(db::TQuery&)> verificacao;
        std::string espera;
    };
    const Caso casos[] = {
        {"51 to send", d51, envio("E"), "Atenção! Envio não permitido, selecione no máximo 50 NFe´s"},
        {"51 to resolve", p51, envio("R"), ""},
        {"send one in processing", {{"D", 1}, {"P", 1}}, envio("E"),
         "Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão resolver caso tenha NFe em "
         "Processamento."},
        {"resolve one in typing", {{"D", 1}}, envio("R"),
         "Atenção! Somente é permitido resolver NFe em Processamento!\rUtilize o botão enviar caso tenha NFe em "
         "Digitação."},
        {"send nothing", {}, envio("E"), nenhuma},
        {"cancel typed", {{"A", 1}, {"D", 1}}, [this](db::TQuery& q) { f->verificaSelecaoCancelamento(q); },
         "Não é permitido o cancelamento da(s) nota(s) 9501 pois somente é permitido o cancelamento de notas fiscais "
         "Autorizadas! "},
        {"cancel SCAN form", {{"A", 3}}, [this](db::TQuery& q) { f->verificaSelecaoCancelamento(q); },
         "Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe NFe selecionada transmitida em "
         "Contigência SCAN "},
        {"cancel authorised", {{"A", 1}}, [this](db::TQuery& q) { f->verificaSelecaoCancelamento(q); }, ""},
        {"export typed", {{"A", 1}, {"C", 1}, {"D", 1}, {"", 1}},
         [this](db::TQuery& q) { f->verificaSelecaoExportaXml(q); },
         "A(s) nota(s) 9502,9503 selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de notas "
         "fiscais Autorizadas ou Canceladas! "},
        {"export nothing", {}, [this](db::TQuery& q) { f->verificaSelecaoExportaXml(q); }, nenhuma},
        {"mail after authorisation", {{"D", 1}}, [this](db::TQuery& q) { f->verificaSelecaoReenviarEmail(q, true); },
         ""},
        {"print typed in normal form", {{"D", 1}, {"P", 4}},
         [this](db::TQuery& q) { f->verificaSelecaoAutorizada(q); },
         "Não é permitido a impressão dos Documentos da(s) nota(s) 9500 pois somente é permitido a impressão de "
         "Documentos de notas fiscais Autorizadas ou Emitidas em Contingência! "},
        {"observations authorised and cancelled", {{"A", 1}, {"C", 1}},
         [this](db::TQuery& q) { f->verificaSelecaoObservacoes(q); }, ""},
        {"observations authorised", {{"A", 1}, {"D", 1}}, [this](db::TQuery& q) { f->verificaSelecaoObservacoes(q); },
         "Somente é permitido alterar observações de notas fiscais em digitaçao!"},
    };
    int primeiro = 9500;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        Exec("DELETE FROM KORVA_NFE.NOTA_FISCAL");
        Selecao(c.notas, primeiro);
        EXPECT_EQ(Verifica(c.verificacao), c.espera);
    }
    // With a contingency mode chosen the reason is asked for.
    f->carregarMotivosContingencia("Sefaz fora");
    f->spdNFe->UF = "PE";
    f->carregarModosNFe();
    f->comboModo->SetItemIndex(1);
    Exec("DELETE FROM KORVA_NFE.NOTA_FISCAL");
    Selecao({{"D", 1}});
    EXPECT_EQ(Verifica(envio("E")), "Atenção! Informe o motivo da Contingência para prosseguir! ");
    f->ComboBoxMotivoContingencia->SetItemIndex(0);
    EXPECT_EQ(Verifica(envio("E")), "");
}

TEST_F(Nativo, AReturnOccurrenceSkipsItsNoteBeforeTheCancellationCount) {
    Selecao({{"A", 1}});
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO) "
         "VALUES (9500, 1, 9500, 9500)");
    Exec("INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, SEQUENCIAL_PEDIDO) "
         "VALUES (9500, 9500)");
    EXPECT_EQ(Verifica([this](db::TQuery& q) { f->verificaSelecaoCancelamento(q); }),
              "Atenção! Selecione uma nota para prosseguir! ");
    EXPECT_TRUE(erp.Ui().Shown("Nota fiscal [00009500] \rcontem Ocorrencia de Devolução não podendo ser cancelada!"));
    EXPECT_EQ(U_eDoc_Nativo::vExisteNotaSaidaSelecionada, "0");
}

TEST_F(Nativo, ObservationsOpenForTheInvoiceOfTheNFeTabOnlyInTyping) {
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, "
         "TIPO_DOCUMENTO) VALUES (9500, 1, 9500, 'D', 1, 1)");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, OBSERVACOES_CORPO) "
         "VALUES (9500, 1, 9500, 'ENTREGAR PELA MANHA')");
    erp.Ui().OnModal<TF_eDocObservacao>("TF_eDocObservacao", [&](TF_eDocObservacao& o) {
        EXPECT_EQ(o.DBMemo1->Text(), "ENTREGAR PELA MANHA");
        EXPECT_EQ(o.DBMemo1->SelStart(), 19);  // the caret after the text
        EXPECT_FALSE(o.DBMemo1->ReadOnly);
        erp.Ui().Type(o.DBMemo1, " - PORTARIA 2");
        erp.Ui().Click(o.B_Grava);
    });
    erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& t) {
        t.observacoes(nullptr);
        ASSERT_TRUE(t.Q_Observacoes->Active());
        EXPECT_EQ(t.Q_Observacoes->RecordCount(), 1);
        EXPECT_EQ(t.Q_Observacoes->FieldByName("TIPO").AsString(), "ns");
        EXPECT_EQ(Scalar("SELECT OBSERVACOES_CORPO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9500").AsString(),
                  "ENTREGAR PELA MANHA - PORTARIA 2");
        Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A'");
        EXPECT_THROW(t.observacoes(nullptr), rtl::EAbort);
        EXPECT_TRUE(erp.Ui().Shown("Somente é permitido alterar observações de notas fiscais em digitaçao!"));
        erp.Ui().CloseForm(&t);
    });
    f->gerenciarNFe(9500);
}

// ---- certificate -------------------------------------------------------------------------

// A status query on an expired certificate turns "Atualiza" off without
// starting the timer; the timer, running since the screen was made, gives
// the button back at its tick and stops.
TEST_F(Nativo, AfterAStatusQueryOnAnExpiredCertificateTheTickGivesTheButtonBack) {
    f->spdNFe->CaminhoCertificado = edoc_test::Certificados().valido;
    f->spdNFe->SenhaCertificado = edoc_test::kSenha;
    const rtl::TDateTime vencimento = f->spdNFe->VencimentoCertificado();
    rtl::SetClock([&] { return rtl::TDateTime{vencimento.Value + 1}; });
    f->btnAtualizaStatus->SetEnabled(true);
    f->atualizarStatusServico();
    rtl::SetClock([] { return testsupport::FixedNow(); });
    EXPECT_FALSE(f->btnAtualizaStatus->Enabled());
    erp.Ui().AdvanceTimers(179000);
    EXPECT_FALSE(f->btnAtualizaStatus->Enabled());
    erp.Ui().AdvanceTimers(1000);
    EXPECT_TRUE(f->btnAtualizaStatus->Enabled());
    EXPECT_FALSE(f->TimerAtualizaStatus->Enabled());
}

TEST_F(Nativo, TheCertificateWarningCountsDaysOnTheDatabaseClock) {
    f->spdNFe->CaminhoCertificado = edoc_test::Certificados().valido;
    f->spdNFe->SenhaCertificado = edoc_test::kSenha;
    const rtl::TDateTime vencimento = f->spdNFe->VencimentoCertificado();
    struct Caso {
        int dias;
        const char* aviso;
    };
    const Caso casos[] = {{49, "Faltam 49 Dia(s) para vencer o Certificado Digital!"},
                          {50, ""},
                          {0, "O Certificado Digital Vence Hoje!"},
                          {-1, "O Certificado Digital expirou!"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dias);
        rtl::SetClock([&] { return rtl::TDateTime{vencimento.Value - c.dias}; });
        f->lblInfoDataCertificado->Font.Color = vcl::clWindowText;
        f->VerificaVencimentoCertificado("nfe");
        EXPECT_EQ(f->lblInfoCertificado->Caption(), c.aviso);
        EXPECT_EQ(f->lblInfoDataCertificado->Caption(), rtl::FormatDateTime("dd/mm/yyyy", vencimento));
        EXPECT_EQ(f->lblInfoDataCertificado->Font.Color == 255, *c.aviso != 0);
    }
    rtl::SetClock([] { return testsupport::FixedNow(); });
    // A limit of the company's own.
    Exec("UPDATE KORVA_NFE.PARAMETROS SET QTD_DIAS_NOTIFICACAO = 10");
    U_eDoc_Comum::ReabreParaEmpresa(*f->Q_Parametros, 1);
    rtl::SetClock([&] { return rtl::TDateTime{vencimento.Value - 11}; });
    f->VerificaVencimentoCertificado("nfe");
    EXPECT_EQ(f->lblInfoCertificado->Caption(), "");
    rtl::SetClock([] { return testsupport::FixedNow(); });

    f->VerificaVencimentoCertificado("nfse");
    EXPECT_EQ(f->lblInfoCertificado->Caption(), "Data de Validade do Certificado não encontrada!");
    f->spdCTe->CaminhoCertificado = (pasta / "nenhum.pfx").string();
    f->VerificaVencimentoCertificado("cte");
    EXPECT_TRUE(erp.Ui().Shown("Não foi possível localizar o certificado digital. Favor verifique o parâmetro "
                               "\"caminho do certificado\"!\r"));
}

// ---- billing date and ICMS-ST ---------------------------------------------------------------

TEST_F(Nativo, TheBillingDateMustBeOpenAndTheInvoicesOwn) {
    Exec("INSERT INTO KORVA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
         "DATA_FATURAMENTO, SITUACAO) VALUES (9500, 1, TO_DATE('10/05/2024', 'DD/MM/YYYY'), 'A')");
    Exec("INSERT INTO KORVA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
         "DATA_FATURAMENTO, SITUACAO) VALUES (9501, 1, TO_DATE('12/05/2024', 'DD/MM/YYYY'), 'F')");
    Exec("INSERT INTO KORVA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
         "DATA_FATURAMENTO, SITUACAO) VALUES (9502, 1, TO_DATE('13/05/2024', 'DD/MM/YYYY'), 'P')");
    struct Caso {
        const char* faturamento;
        const char* saida;
        double empresa;
        std::string espera;
    };
    const Caso casos[] = {
        {"10/05/2024", "10/05/2024", 1, ""},
        {"10/05/2024", "09/05/2024", 1,
         "Operação não permitida! A nota selecionada não pertence a mesma data de faturamento escolhida na tela "
         "principal! (Data Saída Nota: 09/05/2024 Data de Faturamento: 10/05/2024)"},
        {"10/05/2024", "11/05/2024", 1, "A Data Movimento 11/05/2024 maior que a Data do Faturamento 10/05/2024"},
        {"10/05/2024", "10/05/2024", 2, "Operação não permitida! A Data de Faturamento escolhida não foi aberta! "},
        {"12/05/2024", "12/05/2024", 1, "Operação não permitida! A Data de Faturamento escolhida está Fechada! "},
        {"13/05/2024", "13/05/2024", 1, "Operação não permitida! A Data de Faturamento escolhida não foi aberta! "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.saida) + " " + c.faturamento);
        EXPECT_EQ(Verifica([&](db::TQuery&) { U_eDoc_Nativo::validarDataFaturamento(c.faturamento, c.saida, c.empresa); }),
                  c.espera);
    }
}

TEST_F(Nativo, TheLoadsBillingDateCheckLooksAtNormalEmissionsOnlyWhenControlled) {
    Exec("INSERT INTO KORVA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
         "DATA_FATURAMENTO, SITUACAO) VALUES (9500, 1, TO_DATE('10/05/2024', 'DD/MM/YYYY'), 'A')");
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (9500, 1)");
    Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) "
         "VALUES (9500, 9500, 1, 9500)");
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, "
         "DATA_SAIDA_ENTRADA) VALUES (9500, 1, 9500, 'D', 4, TO_DATE('11/05/2024', 'DD/MM/YYYY'))");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO, "
         "SEQUENCIAL_ROMANEIO) VALUES (9500, 1, 9500, 9500, 9500)");
    U_KORVA::InsereClausulaIn(14, 9500.0);
    f->Q_Romaneio->Open();
    f->parametroControleDataFaturamento(0, "10/05/2024", 1);
    EXPECT_EQ(Verifica([&](db::TQuery&) { f->verificarDataFaturamentoRomaneio(); }), "");
    f->parametroControleDataFaturamento(1, "10/05/2024", 1);
    EXPECT_EQ(Verifica([&](db::TQuery&) { f->verificarDataFaturamentoRomaneio(); }), "");  // contingency only
    Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 1");
    f->Q_Romaneio->Close();
    f->Q_Romaneio->Open();
    EXPECT_EQ(Verifica([&](db::TQuery&) { f->verificarDataFaturamentoRomaneio(); }),
              "A Data Movimento 11/05/2024 maior que a Data do Faturamento 10/05/2024");
}

TEST_F(Nativo, UndoingBillingGivesTheUnitsBackToAnotherNotesControlRow) {
    Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
         "QUANTIDADE) VALUES (9500, 9500, 'M1', 100)");
    Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
         "QUANTIDADE) VALUES (9501, 9501, 'M2', 40)");
    auto controle = [this](int id, int entrada, const char* material, int saida, int usadas) {
        Exec("INSERT INTO KORVA_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, SEQUENCIAL_NOTA_ENTRADA, "
             "SEQUENCIAL_NOTA_SAIDA, CODIGO_MATERIAL, UNIDADES_UTILIZADAS, UNIDADES_DISPONIVEIS) VALUES (" +
             std::to_string(id) + ", " + std::to_string(entrada) + ", " + std::to_string(saida) + ", '" + material +
             "', " + std::to_string(usadas) + ", 0)");
    };
    controle(9500, 9500, "M1", 9600, 50);  // the note being un-billed
    controle(9501, 9500, "M1", 9601, 30);
    controle(9502, 9500, "M1", 9602, 20);
    controle(9503, 9501, "M2", 9600, 40);  // an item no other note used
    f->recomporControleICMSSTRetido("9600");
    EXPECT_EQ(Scalar("SELECT UNIDADES_DISPONIVEIS FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO WHERE ID_CONTROLE_ICMSST_RETIDO = 9501")
                  .AsFloat(),
              50);
    EXPECT_EQ(Scalar("SELECT SUM(UNIDADES_DISPONIVEIS) FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO").AsFloat(), 50);
    f->excluirControleICMSSTRetido(9600);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO").AsInteger(), 2);
}

// ---- database writers ---------------------------------------------------------------------------

TEST_F(Nativo, TheEmissionFormAndTheCancellationReachTheDatabase) {
    Selecao({{"A", 1}});
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, SITUACAO) "
         "VALUES (9500, 1, 9500, 'I')");
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA) "
         "VALUES (9500, 1, 9500)");
    f->carregarMotivosContingencia("Sefaz fora");
    f->spdNFe->UF = "PE";
    f->carregarModosNFe();
    f->comboModo->SetItemIndex(1);  // SVC-RS
    f->ComboBoxMotivoContingencia->SetItemIndex(0);
    TNFe nfe;
    nfe.id_nota = 9500;
    f->gravarFormaEmissaoNFe(nfe);
    EXPECT_EQ(nfe.descricaoFormaEmissao, "SVC-RS");
    auto linha = Rows("SELECT FORMA_EMISSAO, CONTINGENCIA_JUSTIFICATIVA FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9500");
    EXPECT_EQ(linha[0][0].AsInteger(), 7);
    EXPECT_EQ(rtl::VarToStr(linha[0][1]), "Sefaz fora");

    U_eDoc_Nativo::vJustificativaCancelamento = "  ";
    f->cancelarNFeBanco(9500, testsupport::FixedNow());
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT JUSTIFICATIVA_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL")),
              "Erro na Digitação da Nota Fiscal");
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA")), "C");
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT SITUACAO FROM KORVA_FIN.TITULO_RECEBER")), "C");
    EXPECT_TRUE(Scalar("SELECT ID_RECEPCAO_FISICA FROM KORVA_NFE.NOTA_FISCAL").IsNull());
    EXPECT_THROW(f->cancelarNFeBanco(4242, testsupport::FixedNow()), rtl::Exception);

    f->setarNFeEmDigitacao(9500);
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL")), "D");
    f->Registra_Log_Retorno("F_eDoc_Nativo", "ENVIO", "gota d'água: ok");
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT OBSERVACAO FROM KORVA.LOG_KORVA WHERE FORM = 'F_eDoc_Nativo'")),
              "gota d'água: ok");
}

TEST_F(Nativo, TheLookupsOfTheSendingAndUndoFlowsReadTheirRows) {
    // Acquirer key: pending while the key is missing or the remittance open; a cancelled order does not count.
    Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, EXIGIR_CHAVE_ADIQUIRENTE_ROMAN, "
         "CNPJ_INTERMEDIADOR, IDENTIFICACAO_PERFIL) VALUES (9500, 'CONTA E ORDEM', 1, NULL, NULL)");
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (9500, 1)");
    Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO, "
         "SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (9500, 9500, 1, 9500, 'C', 9500)");
    Exec("INSERT INTO KORVA_VEN.NOTA_VENDA_ADQUIRENTE (ID_NOTA_VENDA_ADQUIRENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO) "
         "VALUES (9500, 9500, 9500)");
    EXPECT_FALSE(f->VerificaChaveAdquirentePendente(9500));
    Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'F'");
    EXPECT_TRUE(f->VerificaChaveAdquirentePendente(9500));
    Exec("UPDATE KORVA_VEN.ROMANEIO SET DATA_FECHAMENTO_REMESSA = SYSDATE");
    EXPECT_TRUE(f->VerificaChaveAdquirentePendente(9500)) << "the remittance closed, the key still missing";
    // The key as the loading-list detail records it.
    Exec("UPDATE KORVA_VEN.NOTA_VENDA_ADQUIRENTE SET CHAVE_ACESSO_NOTA_VENDA = "
         "'35260360701190000104550010000120021000120020'");
    EXPECT_FALSE(f->VerificaChaveAdquirentePendente(9500));
    // The row load 9400's detail left, keyless, while the order was on it.
    Exec("INSERT INTO KORVA_VEN.NOTA_VENDA_ADQUIRENTE (ID_NOTA_VENDA_ADQUIRENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO) "
         "VALUES (9400, 9400, 9500)");
    EXPECT_FALSE(f->VerificaChaveAdquirentePendente(9500)) << "another load's row of the order";
    std::string cnpj = "x", perfil = "x";
    f->buscarCnpjIntermediadorNFe(4242, cnpj);
    f->buscarIdentificacaoPerfilNFe(4242, perfil);
    EXPECT_EQ(cnpj + perfil, "");

    // Batch items decide the reclassification notice.
    EXPECT_FALSE(f->romaneioPossuiItemLote(9500));
    Exec("INSERT INTO KORVA_FIS.TIPO_ITEM_EFD (ID_TIPO_ITEM_EFD, CODIGO) VALUES (9500, '04')");
    Exec("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, NOME, ID_TIPO_ITEM_EFD) VALUES ('M9500', 'KG', 'CARNE', 9500)");
    Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) VALUES (9500, 9500, 'M9500')");
    Exec("INSERT INTO KORVA_VEN.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_PRODUTO) "
         "VALUES (9500, 9500)");
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
         "SEQ_CONTA_CORRENTE_ENTRADA) VALUES (9500, 9500, 9500, 9500)");
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO) "
         "VALUES (9500, 9500, 9500)");
    EXPECT_TRUE(f->romaneioPossuiItemLote(9500));
    // Switched off, the notice sends nothing and undo billing goes on.
    EXPECT_NO_THROW(f->enviarReclassificacaoWebhook("9500", "D"));
    {
        // Switched on: the loading list's reclassification goes out as a deletion.
        webhooks::Webhooks servico(peer::Settings(nlohmann::json{{"usuario", "korva"}, {"senha", "wh-9500"}}),
                                   ":memory:");
        servico.Start();
        Exec("INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) "
             "VALUES (9500, 'QuivelorWebhooks', :U, 'korva', 'wh-9500')",
             {{"U", servico.Url("api")}});
        Exec("INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
             "STORED_PROCEDURE) VALUES (9500, 9500, 'Reclassificacao', 'reclassificacao')");
        // The batch is still the movement's own product: nothing to reclassify, an error to show.
        try {
            f->enviarReclassificacaoWebhook("9500", "D");
            ADD_FAILURE() << "no error";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), "Erro ao comunicar com o WebHooks \r"
                                   "Não foi encontrado o item para a Reclassificacao informada: 9500");
        }
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) "
             "VALUES (9501, 9501, 'M9500')");
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_PRODUTO = 9501, PESO = 12.5");
        EXPECT_NO_THROW(f->enviarReclassificacaoWebhook("9500", "D"));
        const auto docs = servico.Documentos();
        ASSERT_EQ(docs.size(), 1u);
        EXPECT_EQ(docs[0].Operacao, "delete");
        EXPECT_EQ(docs[0].IdIntegracao, "9500");
        Exec("DELETE FROM KORVA_MAT.INTEGRACAO_RECURSO");
    }

    // A closed slaughter appraisal of the order's batches.
    Exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA) VALUES (9500, 9500, 1)");
    Exec("INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, DATA) VALUES (9500, TO_DATE('01/03/2026', 'DD/MM/YYYY'))");
    Exec("INSERT INTO KORVA_PEC.ACERTO_LOTE (ID_ACERTO_LOTE, ID_ACERTO, ID_LOTE_ABATE) VALUES (9500, 9500, 9500)");
    Exec("INSERT INTO KORVA_PCP.SIGSIF_APURACAO_ABATE (ID_SIGSIF_APURACAO_ABATE, DATA_ABATE, FECHAMENTO_DATA, SITUACAO) "
         "VALUES (9500, TO_DATE('01/03/2026', 'DD/MM/YYYY'), NULL, 'F')");
    Exec("INSERT INTO KORVA_PCP.SIGSIF_APURACAO_ABATE_LOTE (ID_SIGSIF_APURACAO_ABATE_LOTE, ID_SIGSIF_APURACAO_ABATE, "
         "ID_LOTE_ABATE) VALUES (9500, 9500, 9500)");
    EXPECT_FALSE(f->PossuiApuracaoAbateFechada(9500));
    Exec("UPDATE KORVA_PCP.SIGSIF_APURACAO_ABATE SET FECHAMENTO_DATA = SYSDATE");
    EXPECT_TRUE(f->PossuiApuracaoAbateFechada(9500));

    // CT-e: received titles and documents issued elsewhere.
    Exec("INSERT INTO KORVA_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DOCUMENTO_EMITIDO_FORA_SISTEMA) VALUES (9500, 1)");
    Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SITUACAO, ID_CATEGORIA_CTE) VALUES (9500, 1, 'A', 9500)");
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA) VALUES (9500, 1)");
    Exec("INSERT INTO KORVA_FIS.CTE_TITULO_RECEBER (ID_CTE, SEQUENCIAL_TITULO_RECEBER) VALUES (9500, 9500)");
    EXPECT_FALSE(f->possuiRecebimentoCTe(9500));
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = 10");
    EXPECT_TRUE(f->possuiRecebimentoCTe(9500));
    EXPECT_EQ(f->documentoEmitidoForaSistema(9500), 1);
    // The CT-e were issued against a CT-e order: a denial, like a
    // cancellation, gives the value back.
    Exec("INSERT INTO KORVA_FIS.CTE_PEDIDO (ID_CTE_PEDIDO, ID_EMITENTE, SITUACAO, VALOR, CODIGO_EMPRESA) "
         "VALUES (9500, 1, 'A', 300, 1)");
    Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SITUACAO) VALUES (9501, 1, 'P')");
    Exec("INSERT INTO KORVA_FIS.CTE_PEDIDO_EMITIDO (ID_CTE_PEDIDO, ID_CTE, VALOR_CTE) VALUES (9500, 9500, 120.5)");
    Exec("INSERT INTO KORVA_FIS.CTE_PEDIDO_EMITIDO (ID_CTE_PEDIDO, ID_CTE, VALOR_CTE) VALUES (9500, 9501, 60)");
    const std::string saldo = "SELECT KORVA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(9500) FROM DUAL";
    EXPECT_DOUBLE_EQ(Scalar(saldo).AsFloat(), 119.5);
    f->setarSituacaoCTeDenegado(9501, "135260000009501");
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = 9501")), "G");
    EXPECT_DOUBLE_EQ(Scalar(saldo).AsFloat(), 179.5);
    U_eDoc_Nativo::vJustificativaCancelamento = "";
    f->cancelarCTeBanco(9500, "02/03/2026 10:00:00");
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = 9500")), "C");
    EXPECT_DOUBLE_EQ(Scalar(saldo).AsFloat(), 300);
    EXPECT_EQ(U_eDoc_Nativo::vJustificativaCancelamento, "Erro na Digitação da Nota Fiscal");
    EXPECT_EQ(f->enviaGrupoCreditoPresumido(1), 0);
}

// The batch test asks the material of the product on the item's entry stock
// account; the batch rows only have to name a product that exists.
TEST_F(Nativo, TheBatchTestTakesTheMaterialOfTheEntryAccountsProduct) {
    Exec("INSERT INTO KORVA_FIS.TIPO_ITEM_EFD (ID_TIPO_ITEM_EFD, CODIGO) VALUES (9510, '04')");
    Exec("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, NOME, ID_TIPO_ITEM_EFD) "
         "VALUES ('M9510', 'KG', 'CARNE', 9510)");
    Exec("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, NOME) VALUES ('M9511', 'KG', 'SEBO')");
    Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) VALUES (9510, 9510, 'M9510')");
    Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) VALUES (9511, 9511, 'M9511')");
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (9510, 1)");
    Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO) "
         "VALUES (9510, 9510, 1, 9510)");
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
         "SEQ_CONTA_CORRENTE_ENTRADA) VALUES (9510, 9510, 9510, 9510)");
    Exec("INSERT INTO KORVA_VEN.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_PRODUTO) "
         "VALUES (9510, 9510)");
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO) VALUES (9510, 9510)");
    struct Caso {
        int produtoConta;  // 9510 has an EFD item type, 9511 none
        int produtoLote;   // 9599 does not exist
        bool esperado;
    };
    const Caso casos[] = {{9510, 9511, true}, {9511, 9510, false}, {9510, 9599, false}, {9510, 9510, true}};
    for (const Caso& c : casos) {
        Exec("UPDATE KORVA_VEN.CONTA_CORRENTE_PRODUTO SET SEQUENCIAL_PRODUTO = " + std::to_string(c.produtoConta));
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_PRODUTO = " + std::to_string(c.produtoLote));
        EXPECT_EQ(f->romaneioPossuiItemLote(9510), c.esperado)
            << "account " << c.produtoConta << ", batch " << c.produtoLote;
    }
}

// ---- TX2 groups ------------------------------------------------------------------------------------

TEST_F(Nativo, ANaturalPersonIssuerKeepsToTheSeries920To969) {
    struct Caso {
        int serie;
        bool pessoaFisica;
        bool passa;
    };
    for (const Caso& c : {Caso{919, true, false}, Caso{920, true, true}, Caso{969, true, true}, Caso{970, true, false},
                          Caso{1, false, true}}) {
        SCOPED_TRACE(c.serie);
        if (c.passa) {
            EXPECT_NO_THROW(f->VerificaSerieEmitentePessoaFisica(c.serie, c.pessoaFisica));
            continue;
        }
        try {
            f->VerificaSerieEmitentePessoaFisica(c.serie, c.pessoaFisica);
            ADD_FAILURE() << "passed";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), "Atenção! Série " + std::to_string(c.serie) +
                                       " não permitida para emitente Pessoa Física. Para este tipo de emitente utilize "
                                       "série entre 920 e 969");
        }
    }
}

class Pagamento : public Nativo {
protected:
    void SetUp() override {
        Nativo::SetUp();
        Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, "
             "FORMA_EMISSAO, TIPO_DOCUMENTO, FINALIDADE_EMISSAO, FORMA_PGTO_SEFAZ, VALOR_TOTAL) "
             "VALUES (9500, 1, 9500, 'P', 1, 1, 1, '17', 1234.5)");
        f->lblAmbiente->SetCaption("Homologação");
    }
    // The invoice sold on the order's MasterCard transaction 9501 through
    // the card company REDE, the technical note 2020.006 in force and, when
    // asked, 2023.004 (the card company's CNPJ and state) too.
    void VendaNoCartaoDaRede(bool nota2023004) {
        Vigencia("01/02/2026");
        if (nota2023004)
            Exec("INSERT INTO KORVA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_TECNICO, MODELO_DOCUMENTO, VERSAO, AMBIENTE, "
                 "DATA_VIGENCIA) VALUES ('2023.004', '55', 1.11, 'H', TO_DATE('01/02/2026', 'DD/MM/YYYY'))");
        Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET FORMA_PGTO_SEFAZ = NULL");
        Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API) "
             "VALUES (9500, 'CARTAO', 'CT', 'REDE')");
        Exec("INSERT INTO KORVA_FIN.CREDENCIADORA_CARTAO (ID_CREDENCIADORA_CARTAO, TIPO_INTEGRACAO_API, NOME, CNPJ) "
             "VALUES (9500, 'REDE', 'REDE SA', '01.425.787/0001-04')");
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, ID_ESPECIE_COBRANCA) "
             "VALUES (9500, 9500, 1, 9500)");
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, "
             "SEQUENCIAL_PEDIDO) VALUES (9500, 1, 9500, 9500)");
        Exec("INSERT INTO KORVA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, "
             "BANDEIRA, CODIGO_AUTORIZACAO) VALUES (9501, 9500, 'MasterCard', 'A1B2')");
    }
    void Vigencia(const char* data) {
        Exec("DELETE FROM KORVA_PDV.NOTA_TECNICA_VIGENCIA");
        if (data)
            for (const char* versao : {"1", "1.10", "1.20"})
                Exec(std::string("INSERT INTO KORVA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_TECNICO, MODELO_DOCUMENTO, "
                                 "VERSAO, AMBIENTE, DATA_VIGENCIA) VALUES ('2020.006', '55', ") +
                     versao + ", 'H', TO_DATE('" + data + "', 'DD/MM/YYYY'))");
    }
};

TEST_F(Pagamento, Code17TheDayBeforeItsNoteIsRefusedAndTheInvoiceGoesBackToTyping) {
    Vigencia("03/03/2026");  // the fixture's day is 02/03/2026
    rtl::TStringList lista;
    lista.Add("INCLUIR");
    lista.Add("indIntermed_B25c=0");
    EXPECT_THROW(f->EscreveGruposPagamento(lista, 9500), rtl::EAbort);
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL")), "D");
    ASSERT_GT(f->RichProgresso->Lines.Count(), 0);
    EXPECT_EQ(f->RichProgresso->Lines[f->RichProgresso->Lines.Count() - 1],
              "Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia "
              "03/03/2026 para o ambiente de Homologação.");

    // On the note's date it passes.
    Vigencia("02/03/2026");
    rtl::TStringList noDia;
    noDia.Add("INCLUIR");
    noDia.Add("indIntermed_B25c=0");
    f->EscreveGruposPagamento(noDia, 9500);
    EXPECT_EQ(Linhas(noDia), (std::vector<std::string>{"INCLUIR", "indIntermed_B25c=0", "INCLUIRPARTE=YA",
                                                        "TPAG_YA02=17", "VPAG_YA03=1234.50", "SALVARPARTE=YA"}));
}

TEST_F(Pagamento, BeforeTheNoteTheIntermediaryLineGoesAndNoYBGroupIsWritten) {
    Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET FORMA_PGTO_SEFAZ = '01', CATEGORIA = 9500");
    Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, CNPJ_INTERMEDIADOR, "
         "IDENTIFICACAO_PERFIL) VALUES (9500, 'MARKETPLACE', '11222333000181', 'LOJA-9')");
    Vigencia(nullptr);
    rtl::TStringList lista;
    lista.Add("INCLUIR");
    lista.Add("indIntermed_B25c=1");
    f->EscreveGruposPagamento(lista, 9500);
    EXPECT_EQ(Linhas(lista), (std::vector<std::string>{"INCLUIR", "INCLUIRPARTE=YA", "TPAG_YA02=01",
                                                        "VPAG_YA03=1234.50", "SALVARPARTE=YA"}));
    // From the note on: the indicator stays and the intermediary group follows.
    Vigencia("01/02/2026");
    rtl::TStringList depois;
    depois.Add("INCLUIR");
    depois.Add("indIntermed_B25c=1");
    f->EscreveGruposPagamento(depois, 9500);
    EXPECT_EQ(Linhas(depois),
              (std::vector<std::string>{"INCLUIR", "indIntermed_B25c=1", "INCLUIRPARTE=YA", "TPAG_YA02=01",
                                        "VPAG_YA03=1234.50", "TPINTEGRA_YA04A=1", "CNPJ_YA05=11222333000181",
                                        "SALVARPARTE=YA", "INCLUIRPARTE=YB", "CNPJ_YB02=11222333000181",
                                        "IDCADINTTRAN_YB03=LOJA-9", "SALVARPARTE=YB"}));
}

TEST_F(Pagamento, ACardSaleWritesItsBrandAuthorisationAndCardCompany) {
    VendaNoCartaoDaRede(false);
    // An earlier transaction of the order: the latest one is written.
    Exec("INSERT INTO KORVA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, "
         "BANDEIRA, CODIGO_AUTORIZACAO) VALUES (9500, 9500, 'Visa', 'OLD')");
    rtl::TStringList lista;
    lista.Add("INCLUIR");
    f->EscreveGruposPagamento(lista, 9500);
    EXPECT_EQ(Linhas(lista), (std::vector<std::string>{"INCLUIR", "INCLUIRPARTE=YA", "TPAG_YA02=03",
                                                        "VPAG_YA03=1234.50", "TPINTEGRA_YA04A=1",
                                                        "CNPJ_YA05=01425787000104", "TBAND_YA06=02",
                                                        "CAUT_YA07=A1B2", "VTROCO_YA09=0.00", "SALVARPARTE=YA"}));
}

// Both screens write the same groups from the same rows; only the
// manager-server screen leaves the card company's state out, and with it
// the CNPJ the layout pairs with it.
TEST_F(Pagamento, TheManagerServerScreenWritesTheSameCardGroupWithoutTheCardCompanysState) {
    VendaNoCartaoDaRede(true);
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF) VALUES (9500, 'REDE SA', "
         "'01425787000104', 'SP')");
    auto grupos = [](TF_eDoc_Base& tela) {
        rtl::TStringList lista;
        lista.Add("INCLUIR");
        tela.EscreveGruposPagamento(lista, 9500);
        return Linhas(lista);
    };
    std::vector<std::string> nativo = grupos(*f);
    TF_eDoc* manager = nullptr;
    vcl::CreateForm<TF_eDoc>(nullptr, manager);
    manager->lblAmbiente->SetCaption("Homologação");
    const std::vector<std::string> doManager = grupos(*manager);
    manager->Free();
    for (const char* l : {"CNPJPAG_YA03C=01425787000104", "UFPAG_YA03D=SP"}) {
        ASSERT_EQ(std::count(nativo.begin(), nativo.end(), l), 1) << l;
        nativo.erase(std::find(nativo.begin(), nativo.end(), l));
    }
    EXPECT_EQ(doManager, nativo);
}

// The card company's state is its first entity's, not the alphabetically
// first state among the entities of its CNPJ.
TEST_F(Pagamento, TheCardCompanysStateIsThatOfItsFirstEntity) {
    VendaNoCartaoDaRede(true);
    for (const char* e :
         {"(9502, 'REDE SA BAHIA', '01.425.787/0001-04', 'BA')", "(9501, 'REDE SA', '01425787000104', 'SP')"})
        Exec(std::string("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF) VALUES ") + e);
    rtl::TStringList lista;
    lista.Add("INCLUIR");
    f->EscreveGruposPagamento(lista, 9500);
    const std::vector<std::string> linhas = Linhas(lista);
    EXPECT_EQ(std::count(linhas.begin(), linhas.end(), "UFPAG_YA03D=SP"), 1) << testing::PrintToString(linhas);
    EXPECT_EQ(std::count(linhas.begin(), linhas.end(), "CNPJPAG_YA03C=01425787000104"), 1);
}

TEST_F(Pagamento, ASlipSaleNamesTheAgencyOfItsFirstTitlesAccount) {
    Vigencia(nullptr);
    Exec("INSERT INTO KORVA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_TECNICO, MODELO_DOCUMENTO, VERSAO, AMBIENTE, "
         "DATA_VIGENCIA) VALUES ('2023.004', '55', 1.11, 'H', TO_DATE('01/02/2026', 'DD/MM/YYYY'))");
    Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET FORMA_PGTO_SEFAZ = '15'");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL) VALUES (9500, 1, 9500)");
    // The accounts' agencies are found by the account's agency key, whatever their numbers say.
    for (const char* a : {"(9501, '60.701.190/0001-04', 'SP')", "(9502, '33.657.248/0001-89', 'RJ')"})
        Exec(std::string("INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CNPJ, UF) VALUES ") + a);
    for (const char* c : {"(9511, 9502)", "(9512, 9501)"})
        Exec(std::string("INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA) "
                         "VALUES ") + c);
    for (const char* t : {"(9522, 9500, 9511)", "(9521, 9500, 9512)"})
        Exec(std::string("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
                         "SEQUENCIAL_CONTA_CORRENTE) VALUES ") + t);
    rtl::TStringList lista;
    lista.Add("INCLUIR");
    f->EscreveGruposPagamento(lista, 9500);
    EXPECT_EQ(Linhas(lista), (std::vector<std::string>{"INCLUIR", "INCLUIRPARTE=YA", "TPAG_YA02=15",
                                                        "VPAG_YA03=1234.50", "CNPJPAG_YA03C=60701190000104",
                                                        "UFPAG_YA03D=SP", "SALVARPARTE=YA"}));
    // An agency without its state: neither, the layout taking the two together.
    Exec("UPDATE KORVA_FIN.AGENCIA SET UF = NULL WHERE SEQUENCIAL_AGENCIA = 9501");
    rtl::TStringList semUf;
    semUf.Add("INCLUIR");
    f->EscreveGruposPagamento(semUf, 9500);
    EXPECT_EQ(Linhas(semUf), (std::vector<std::string>{"INCLUIR", "INCLUIRPARTE=YA", "TPAG_YA02=15",
                                                        "VPAG_YA03=1234.50", "SALVARPARTE=YA"}));
}

// The code and the amount read the invoice's purpose alike: one without a
// purpose is a normal sale and pays its whole total.
TEST_F(Pagamento, AnInvoiceWithoutAPurposePaysItsTotalUnderTheNormalCode) {
    Vigencia(nullptr);
    struct Caso {
        const char* finalidade;
        const char* forma;
        const char* tPag;
        const char* vPag;
    };
    const Caso casos[] = {
        {"NULL", "'01'", "01", "1234.50"}, {"NULL", "NULL", "99", "1234.50"}, {"1", "'01'", "01", "1234.50"},
        {"4", "'01'", "90", "0.00"},       {"2", "NULL", "90", "0.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.finalidade) + "/" + c.forma);
        Exec(std::string("UPDATE KORVA_NFE.NOTA_FISCAL SET FINALIDADE_EMISSAO = ") + c.finalidade +
             ", FORMA_PGTO_SEFAZ = " + c.forma);
        rtl::TStringList lista;
        lista.Add("INCLUIR");
        f->EscreveGruposPagamento(lista, 9500);
        EXPECT_EQ(Linhas(lista), (std::vector<std::string>{"INCLUIR", "INCLUIRPARTE=YA",
                                                            std::string("TPAG_YA02=") + c.tPag,
                                                            std::string("VPAG_YA03=") + c.vPag, "SALVARPARTE=YA"}));
    }
}

TEST_F(Nativo, MDFeCIOTAndContractingPartiesFollowTheTechnicalNote) {
    Exec("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA) VALUES (9500, 1)");
    Exec("INSERT INTO KORVA_FIS.MDFE_CONTRATANTE (ID_MDFE_CONTRATANTE, ID_MDFE, CNPJ, NOME, NUMERO_CONTRATO, "
         "VALOR_GLOBAL_CONTRATO) VALUES (9500, 9500, '11222333000181', 'REDE DE MERCADOS', 'CT-7', 1500)");
    Exec("INSERT INTO KORVA_FIS.MDFE_CIOT (ID_MDFE_CIOT, ID_MDFE, REGISTRO_CIOT, CNPJ_RESPONSAVEL_CIOT) VALUES (9500, 9500, '12345', NULL)");
    f->lblAmbiente->SetCaption("Produção");
    auto grupos = [this](bool ciot) {
        TMDFe m;
        m.id_mdfe = 9500;
        m.MDFe = std::make_shared<rtl::TStringList>();
        if (ciot) f->EscreveGrupoCIOTMDFe(m);
        f->EscreveGrupoContratanteMDFe(m);
        return Linhas(*m.MDFe);
    };
    // Before the note: no contract fields; a CIOT without its tax number writes nothing.
    EXPECT_EQ(grupos(true), (std::vector<std::string>{"INCLUIRINFCONTRATANTE", "CNPJ_RODO_173=11222333000181",
                                                       "XNOME_210=REDE DE MERCADOS", "SALVARINFCONTRATANTE"}));
    Exec("INSERT INTO KORVA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_TECNICO, MODELO_DOCUMENTO, VERSAO, AMBIENTE, "
         "DATA_VIGENCIA) VALUES ('2022.001', '58', 1, 'P', TO_DATE('01/02/2026', 'DD/MM/YYYY'))");
    EXPECT_EQ(grupos(false), (std::vector<std::string>{"INCLUIRINFCONTRATANTE", "CNPJ_RODO_173=11222333000181",
                                                        "XNOME_210=REDE DE MERCADOS", "NROCONTRATO_219=CT-7",
                                                        "VCONTRATOGLOBAL_220=1500.00", "SALVARINFCONTRATANTE"}));
    // A complete CIOT: its group, and the contracting parties are left out.
    Exec("UPDATE KORVA_FIS.MDFE_CIOT SET CNPJ_RESPONSAVEL_CIOT = '11222333000181'");
    EXPECT_EQ(grupos(true), (std::vector<std::string>{"INCLUIRINFCIOT", "CIOT_RODO_3=000000012345",
                                                       "CNPJ_RODO_161=11222333000181", "SALVARINFCIOT"}));
}

// A typed invoice's indirect export: the export rows of the item's service
// line, with the key of the inbound note they were bought on.
TEST_F(Nativo, TheIndirectExportOfATypedInvoiceComesFromTheItemsServiceLine) {
    Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SUB_OPERACAO, "
         "VENDA_EXPORTACAO_INDIRETA) VALUES (9500, 'EXPORTACAO INDIRETA', 'EXP', 1)");
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, ORIGEM, CATEGORIA) VALUES (9500, 1, 'A', 9500)");
    Exec("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL) VALUES (9500, 9500)");
    Exec("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, ID_ITEM_NOTA) "
         "VALUES (71, 9500, 9500)");
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CHAVE_ACESSO_NFE) "
         "VALUES (9501, '35260311222333000181550010000001231000001234')");
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CHAVE_ACESSO_NFE) "
         "VALUES (9502, '35260311222333000181550010000009991000009999')");
    // the service line's row, and one of another service line whose key is the fiscal item's number
    Exec("INSERT INTO KORVA_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, ID_ITEM_NOTA, SEQUENCIAL_NOTA_ENTRADA, "
         "NUMERO_RE, QUANTIDADE) VALUES (1, 71, 9501, 'RE1', 100)");
    Exec("INSERT INTO KORVA_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, ID_ITEM_NOTA, SEQUENCIAL_NOTA_ENTRADA, "
         "NUMERO_RE, QUANTIDADE) VALUES (2, 9500, 9502, 'OUTRA', 5)");
    rtl::TStringList lista;
    f->EscreveGruposExportacaoItem(lista, 9500);
    EXPECT_EQ(Linhas(lista), (std::vector<std::string>{"INCLUIRPARTE=detExport", "INCLUIRPARTE=ExportInd",
                                                        "NRE_I53=RE1",
                                                        "CHNFE_I54=35260311222333000181550010000001231000001234",
                                                        "QEXPORT_I55=100.0000", "SALVARPARTE=ExportInd",
                                                        "SALVARPARTE=detExport"}));
}

// A billed invoice of a lot-formation export: the order item's ties to its
// remittance invoice, with that invoice's key and the quantity exported.
TEST_F(Nativo, TheLotExportOfABilledInvoiceComesFromTheOrderItemsTies) {
    const std::string chave = "35260311222333000181550010000005551000005555";
    Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SUB_OPERACAO, "
         "VENDA_EXPORTACAO_LOTE) VALUES (9700, 'EXPORTACAO LOTE', 'EXP', 1)");
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, ORIGEM, CATEGORIA) VALUES (9700, 1, 'F', 9700)");
    Exec("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, SEQUENCIAL_ITEM_PEDIDO) VALUES (9700, 9700, 9710)");
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO, SITUACAO) "
         "VALUES (9701, 1, '" + chave + "', 'A')");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL) VALUES (9701, 9701)");
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, "
         "CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE, SEQUENCIAL_NOTA_SAIDA) VALUES (9700, 9710, 'M1', 12.5, "
         "'20/2600000-1', 9701)");  // typed as the registration reads; the layout takes its digits
    rtl::TStringList lista;
    f->EscreveGruposExportacaoItem(lista, 9700);
    EXPECT_EQ(Linhas(lista), (std::vector<std::string>{"INCLUIRPARTE=detExport", "INCLUIRPARTE=ExportInd",
                                                        "NRE_I53=2026000001", "CHNFE_I54=" + chave,
                                                        "QEXPORT_I55=12.5000", "SALVARPARTE=ExportInd",
                                                        "SALVARPARTE=detExport"}));
}

// A return of an NF-e sold for indirect export carries the containers of the
// returned NF-e's order, while that NF-e stands and has the product.
TEST_F(Nativo, AReturnCarriesTheIndirectExportOfTheReturnedNFe) {
    const std::string chave = "35260311222333000181550010000004561000004567";
    Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SUB_OPERACAO) "
         "VALUES (9600, 'DEVOLUCAO EXPORTACAO', 'EXP')");
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CATEGORIA, FINALIDADE_EMISSAO) "
         "VALUES (9600, 1, 9600, 4)");
    Exec("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, SEQUENCIAL_PRODUTO, QUANTIDADE) "
         "VALUES (9600, 9600, 7, 10)");
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL_DEVOLUCAO (ID_NOTA_FISCAL_DEVOLUCAO, ID_NOTA_FISCAL, CHAVE_ACESSO, MODELO) "
         "VALUES (9600, 9600, '" + chave + "', '55')");
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO, SITUACAO) "
         "VALUES (9601, 1, '" + chave + "', 'A')");
    Exec("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, SEQUENCIAL_PRODUTO, QUANTIDADE) "
         "VALUES (9601, 9601, 7, 10)");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO) VALUES (9601, 9601, 9601)");
    Exec("INSERT INTO KORVA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, EXPORTACAO_INDIRETA) VALUES (9601, 9601, 1)");
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CHAVE_ACESSO_NFE) "
         "VALUES (9601, '35260311222333000181550010000001231000001234')");
    Exec("INSERT INTO KORVA_VEN.CONTAINER_EXPORT_INDIRETA (ID_CONTAINER_EXPORT_INDIRETA, ID_CONTAINER, "
         "SEQUENCIAL_NOTA_ENTRADA, NUMERO_RE) VALUES (9601, 9601, 9601, '123')");
    auto grupos = [this] {
        rtl::TStringList lista;
        f->EscreveGruposExportacaoItem(lista, 9600);
        return Linhas(lista);
    };
    EXPECT_EQ(grupos(), (std::vector<std::string>{"INCLUIRPARTE=detExport", "INCLUIRPARTE=ExportInd",
                                                   "NRE_I53=000000000123",
                                                   "CHNFE_I54=35260311222333000181550010000001231000001234",
                                                   "QEXPORT_I55=10.0000", "SALVARPARTE=ExportInd",
                                                   "SALVARPARTE=detExport"}));
    Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 9601");
    EXPECT_TRUE(grupos().empty()) << "a cancelled NF-e carries nothing back";
}

// A container of indirect export whose goods came on no inbound NF-e with a
// key gives no indirect-export group, whose key the layout requires: the
// item's other containers still do, sharing the whole quantity (the rest on
// the first of them), and a drawback alone stays its group.
TEST_F(Nativo, AContainerWithoutTheInboundKeyWritesNoIndirectExportGroup) {
    const std::string chave = "35260311222333000181550010000001231000001234";
    Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SUB_OPERACAO) "
         "VALUES (9900, 'EXPORTACAO INDIRETA', 'EXP')");
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, ORIGEM, CATEGORIA) VALUES (9900, 1, 'F', 9900)");
    Exec("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, QUANTIDADE) VALUES (9900, 9900, 10)");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO) VALUES (9900, 9900, 9900)");
    Exec("INSERT INTO KORVA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, EXPORTACAO_INDIRETA) VALUES (9900, 9900, 1)");
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CHAVE_ACESSO_NFE) VALUES (9901, '" + chave + "')");
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CHAVE_ACESSO_NFE) VALUES (9902, NULL)");
    struct Caso {
        const char* nome;
        std::vector<std::string> containers;  // inbound note, registration
        const char* drawback;
        std::vector<std::string> linhas;
    };
    const std::vector<Caso> casos = {
        {"one with the key, one without an inbound note", {"9901, '123'", "NULL, '456'"}, "NULL",
         {"INCLUIRPARTE=detExport", "INCLUIRPARTE=ExportInd", "NRE_I53=000000000123", "CHNFE_I54=" + chave,
          "QEXPORT_I55=10.0000", "SALVARPARTE=ExportInd", "SALVARPARTE=detExport"}},
        {"the first without the key, three with it",
         {"9902, '456'", "9901, '123'", "9901, '321'", "9901, '789'"},
         "NULL",
         {"INCLUIRPARTE=detExport", "INCLUIRPARTE=ExportInd", "NRE_I53=000000000123", "CHNFE_I54=" + chave,
          "QEXPORT_I55=3.3334", "SALVARPARTE=ExportInd", "SALVARPARTE=detExport",
          "INCLUIRPARTE=detExport", "INCLUIRPARTE=ExportInd", "NRE_I53=000000000321", "CHNFE_I54=" + chave,
          "QEXPORT_I55=3.3333", "SALVARPARTE=ExportInd", "SALVARPARTE=detExport",
          "INCLUIRPARTE=detExport", "INCLUIRPARTE=ExportInd", "NRE_I53=000000000789", "CHNFE_I54=" + chave,
          "QEXPORT_I55=3.3333", "SALVARPARTE=ExportInd", "SALVARPARTE=detExport"}},
        {"an inbound note without its key, a drawback", {"9902, '456'"}, "'20240000001'",
         {"INCLUIRPARTE=detExport", "nDraw_I51=20240000001", "SALVARPARTE=detExport"}},
        {"no inbound note, no drawback", {"NULL, '456'"}, "NULL", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("DELETE FROM KORVA_VEN.CONTAINER_EXPORT_INDIRETA");
        Exec(std::string("UPDATE KORVA_NFE.ITEM_NOTA SET NUMERO_DRAWNBACK = ") + c.drawback + " WHERE ID_ITEM_NOTA = 9900");
        int n = 9900;
        for (const std::string& k : c.containers)
            Exec("INSERT INTO KORVA_VEN.CONTAINER_EXPORT_INDIRETA (ID_CONTAINER_EXPORT_INDIRETA, ID_CONTAINER, "
                 "SEQUENCIAL_NOTA_ENTRADA, NUMERO_RE) VALUES (" + std::to_string(++n) + ", 9900, " + k + ")");
        rtl::TStringList lista;
        f->EscreveGruposExportacaoItem(lista, 9900);
        EXPECT_EQ(Linhas(lista), c.linhas);
    }
}

// The return of a typed invoice carries, on the native screen, the export
// rows of the returned product's service lines under the typed invoice's
// key, the quantity returned (not the 1000 exported) split evenly over them
// with the rest on the first, so they add up to the item's quantity; the
// manager-server screen writes none of them.
TEST_F(Nativo, AReturnOfATypedInvoiceSplitsItsExportRowsOnTheNativeScreenOnly) {
    const std::string chave = "35260312345678000190550010000007771000007777";
    Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SUB_OPERACAO) "
         "VALUES (9800, 'DEVOLUCAO EXPORTACAO', 'EXP')");
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CATEGORIA, FINALIDADE_EMISSAO) "
         "VALUES (9800, 1, 9800, 4)");
    Exec("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, SEQUENCIAL_PRODUTO, QUANTIDADE) "
         "VALUES (9800, 9800, 7, 10)");
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL_DEVOLUCAO (ID_NOTA_FISCAL_DEVOLUCAO, ID_NOTA_FISCAL, CHAVE_ACESSO, MODELO) "
         "VALUES (9800, 9800, '" + chave + "', '55')");
    // The typed invoice: product 7 with three export rows, product 8 with one of its own.
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, ORIGEM, CHAVE_ACESSO, SITUACAO) "
         "VALUES (9801, 1, 'A', '" + chave + "', 'A')");
    Exec("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, SEQUENCIAL_PRODUTO, QUANTIDADE) "
         "VALUES (9801, 9801, 7, 1000)");
    Exec("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, SEQUENCIAL_PRODUTO, QUANTIDADE) "
         "VALUES (9802, 9801, 8, 50)");
    Exec("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, ID_ITEM_NOTA) "
         "VALUES (81, 9801, 9801)");
    Exec("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, ID_ITEM_NOTA) "
         "VALUES (82, 9801, 9802)");
    for (const char* linha : {"(9803, 81, 'RE3', 200)", "(9801, 81, 'RE1', 500)", "(9802, 81, NULL, 300)",
                              "(9804, 82, 'OUTRO', 50)"})
        Exec(std::string("INSERT INTO KORVA_MAT.ITEM_NOTA_EXPORTACAO (ID_ITEM_NOTA_EXPORTACAO, ID_ITEM_NOTA, "
                         "NUMERO_RE, QUANTIDADE) VALUES ") + linha);
    TF_eDoc* manager = nullptr;
    vcl::CreateForm<TF_eDoc>(nullptr, manager);
    auto grupos = [](TF_eDoc_Base& tela) {
        rtl::TStringList lista;
        tela.EscreveGruposExportacaoItem(lista, 9800);
        std::vector<std::string> r;
        for (const std::string& l : Linhas(lista))
            if (l.rfind("NRE_I53=", 0) == 0 || l.rfind("CHNFE_I54=", 0) == 0 || l.rfind("QEXPORT_I55=", 0) == 0)
                r.push_back(l);
        return r;
    };
    auto nativo = grupos(*f);
    ASSERT_EQ(nativo.size(), 9u) << "three groups of three lines";
    std::vector<std::vector<std::string>> linhas;
    for (size_t i = 0; i < nativo.size(); i += 3) linhas.push_back({nativo[i], nativo[i + 1], nativo[i + 2]});
    std::sort(linhas.begin(), linhas.end());
    const std::string ch = "CHNFE_I54=" + chave;
    EXPECT_EQ(linhas, (std::vector<std::vector<std::string>>{{"NRE_I53=000000000000", ch, "QEXPORT_I55=3.3333"},
                                                             {"NRE_I53=000000000RE1", ch, "QEXPORT_I55=3.3334"},
                                                             {"NRE_I53=000000000RE3", ch, "QEXPORT_I55=3.3333"}}));
    EXPECT_TRUE(grupos(*manager).empty());
    manager->Free();

    Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET ORIGEM = 'F' WHERE ID_NOTA_FISCAL = 9801");
    EXPECT_TRUE(grupos(*f).empty()) << "a billed invoice's return has no typed export rows";
}

TEST_F(Nativo, ItemGroupsForDrawbackFuelOriginDownloadersAndInsurance) {
    Exec("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, NUMERO_DRAWNBACK, SEQUENCIAL_PRODUTO) "
         "VALUES (9500, 9500, '20240001', 9500)");
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA) VALUES (9500, 1)");
    Exec("INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_ORGAO_SEFAZ) VALUES ('SP', 'SAO PAULO', '35')");
    Exec("INSERT INTO KORVA_VEN.PRODUTO_ORIGEM_COMBUSTIVEL (ID_PRODUTO_ORIGEM_COMBUSTIVEL, SEQUENCIAL_PRODUTO, "
         "IND_IMPORT, UF_PRODUTOR, PERCENTUAL_ORIGEM) VALUES (9500, 9500, NULL, 'SP', 60)");
    Exec("INSERT INTO KORVA_VEN.PRODUTO_ORIGEM_COMBUSTIVEL (ID_PRODUTO_ORIGEM_COMBUSTIVEL, SEQUENCIAL_PRODUTO, "
         "IND_IMPORT, UF_PRODUTOR, PERCENTUAL_ORIGEM) VALUES (9501, 9500, 1, NULL, 40)");
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CPF_CNPJ) VALUES (9500, '123.456.789-09')");
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL_AUTORIZA_XML (ID_NOTA_FISCAL, ID_ENTIDADE) VALUES (9500, 9500)");
    rtl::TStringList lista;
    f->EscreveGruposExportacaoItem(lista, 9500);
    f->EscreveGrupoOrigemCombustivel(lista, 9500);
    f->adicionarAutXMLTX2(lista, 9500);
    f->adicionarExportacaoItemTX2(lista, 9500);  // no container: nothing
    // The item's export queries are closed once its groups are written.
    EXPECT_FALSE(f->Q_DetExportIndireta->Active());
    EXPECT_FALSE(f->Q_buscaDrawBack->Active());
    EXPECT_EQ(Linhas(lista),
              (std::vector<std::string>{"INCLUIRPARTE=detExport", "nDraw_I51=20240001", "SALVARPARTE=detExport",
                                        "INCLUIRPARTE=LA18", "INDIMPORT_LA19=0", "CUFORIG_LA20=35",
                                        "PORIG_LA21=60.0000", "SALVARPARTE=LA18", "INCLUIRPARTE=LA18",
                                        "INDIMPORT_LA19=1", "PORIG_LA21=40.0000", "SALVARPARTE=LA18",
                                        "INCLUIRPARTE=AUTXML", "CPF_GA03=12345678909", "SALVARPARTE=AUTXML"}));

    Exec("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA) VALUES (9500, 1)");
    Exec("INSERT INTO KORVA_FIS.MDFE_SEGURO (ID_MDFE_SEGURO, ID_MDFE, RESPONSAVEL_SEGURO, NUMERO_APOLICE) "
         "VALUES (9500, 9500, 4, 'AP1')");
    Exec("INSERT INTO KORVA_FIS.MDFE_SEGURO (ID_MDFE_SEGURO, ID_MDFE, RESPONSAVEL_SEGURO) VALUES (9501, 9500, 5)");
    Exec("INSERT INTO KORVA_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, NUMERO_AVERBACAO) "
         "VALUES (9500, 9500, 'AV-1')");
    Exec("INSERT INTO KORVA_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, NUMERO_AVERBACAO) "
         "VALUES (9501, 9500, '  ')");
    TMDFe mdfe;
    mdfe.id_mdfe = 9500;
    mdfe.MDFe = std::make_shared<rtl::TStringList>();
    f->EscreveGruposSeguroMDFe(mdfe);
    EXPECT_EQ(Linhas(*mdfe.MDFe),
              (std::vector<std::string>{"incluirseg", "RESPSEG_153=1", "NAPOL_158=AP1", "INCLUIRNAVER",
                                        "NAVER_159=AV-1", "SALVARNAVER", "salvarseg", "incluirseg", "RESPSEG_153=2",
                                        "salvarseg"}));
}

TEST_F(Nativo, TechnicalNotesAreInForceFromTheirDateOnTheServersDay) {
    Exec("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA) VALUES (9500, 1)");
    f->lblAmbiente->SetCaption("Produção");
    struct Caso {
        const char* data;
        bool vigente;
    };
    for (const Caso& c : {Caso{"01/01/2021", false}, Caso{"02/03/2026", true}, Caso{"03/03/2026", false},
                          Caso{"15/06/2022", true}}) {
        SCOPED_TRACE(c.data);
        Exec("DELETE FROM KORVA_PDV.NOTA_TECNICA_VIGENCIA");
        Exec(std::string("INSERT INTO KORVA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_TECNICO, CODIGO_EMPRESA, "
                         "MODELO_DOCUMENTO, VERSAO, AMBIENTE, DATA_VIGENCIA) VALUES ('2022.001', 1, '58', 1, 'P', "
                         "TO_DATE('") + c.data + "', 'DD/MM/YYYY'))");
        EXPECT_EQ(f->notaTecnicaVigente("2022.001", 1, 9500), c.vigente);
    }
    // An MDF-e that cannot be read counts from 01/01/2021: off.
    EXPECT_FALSE(f->notaTecnicaVigente("2022.001", 1, 4242));
    EXPECT_EQ(f->RetornaDataVigenciaNotaTecnicaMDFe("2022.001", 1, 4242).Value, rtl::EncodeDate(2021, 1, 1).Value);
}

// ---- the manager server's numbering setting -------------------------------------------------------

class Numeracao : public mgrtest::ManagerTest {
protected:
    nlohmann::json Configuracao() override {
        nlohmann::json c = ManagerTest::Configuracao();
        c["grupos"][0]["empresas"][0]["numeracao_automatica"] = {"nfce", "cte"};
        return c;
    }
    void SetUp() override {
        rtl::SetClock({});
        ManagerTest::SetUp();
        erp.Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, CGC, UF) VALUES (1, '12.345.678/0001-90', 'SP')");
        erp.Exec("INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO) VALUES (1, 'N')");
        f = dynamic_cast<TF_eDoc_Nativo*>(U_ControleTipoDocumento::criarTelaEdoc(0, 1));
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override {
        if (f) f->Free();
        ManagerTest::TearDown();
    }
    testsupport::ErpDatabase erp;
    TF_eDoc_Nativo* f = nullptr;
};

TEST_F(Numeracao, TheSettingIsAskedOfThePreviousServerByItsBarePath) {
    f->IdHTTP1->Request.CustomHeaders.Add("Cookie: " + Cookie());
    f->IdHTTP1->Get(Url("/ManagerAPIWeb/nfe/status"));
    struct Caso {
        const char* documento;
        const char* valor;
    };
    for (const Caso& c : {Caso{"NFCE", "1"}, Caso{"NFE", "0"}, Caso{"MDFE", "0"}, Caso{"CTE", "1"}}) {
        std::string valor = "x";
        f->NumeracaoAutomaticaManager(c.documento, valor);
        EXPECT_EQ(valor, c.valor) << c.documento;
        EXPECT_NE(f->IdHTTP1->URL().find(rtl::LowerCase(c.documento) + "/modo?GetConfig=1"), std::string::npos);
    }
    const std::string antes = f->IdHTTP1->URL();
    std::string valor = "x";
    f->NumeracaoAutomaticaManager("NFSE", valor);
    EXPECT_EQ(valor, "");
    EXPECT_EQ(f->IdHTTP1->URL(), antes);  // nothing sent
}

}  // namespace

namespace {

class DemonstracaoNativo : public testsupport::ErpTest {
protected:
    // The native manager on the demo's loading list `romaneio`, `naTela`
    // acting in it before it is closed.
    // `antes` changes the demo's rows of other systems first.
    void NoRomaneio(double romaneio, const std::function<void(TF_eDoc_Nativo&)>& naTela,
                    const std::function<void()>& antes = {}) {
        NosRomaneios({romaneio}, false, naTela, antes);
    }
    // The same on several lists; `dataControlada` as the workspace opens it
    // on the demo's company, its billing date (today) under control.
    void NosRomaneios(const std::vector<double>& romaneios, bool dataControlada,
                      const std::function<void(TF_eDoc_Nativo&)>& naTela, const std::function<void()>& antes = {}) {
        erp.LoadDemo();
        if (antes) antes();
        U_KORVA::LimpaClausulaIn(14);
        for (double romaneio : romaneios) U_KORVA::InsereClausulaIn(14, romaneio);
        bool mostrou = false;
        erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& f) {
            mostrou = true;
            naTela(f);
            erp.Ui().CloseForm(&f);
        });
        IImplementsEdoc* tela = U_ControleTipoDocumento::criarTelaEdoc(0, 1);
        if (dataControlada)
            tela->parametroControleDataFaturamento(
                1, rtl::DateToStr(Scalar("SELECT TRUNC(SYSDATE) FROM DUAL").AsDateTime()), 1);
        tela->gerenciarRomaneio();
        EXPECT_TRUE(mostrou);
        dynamic_cast<TF_eDoc_Nativo*>(tela)->Free();
    }
};

TEST_F(DemonstracaoNativo, TheDemoLoadingListShowsTheModeBoxAndArmsTheEpecWatch) {
    erp.LoadDemo();
    U_KORVA::LimpaClausulaIn(14);
    U_KORVA::InsereClausulaIn(14, 1000.0);
    erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& f) {
        EXPECT_EQ(Itens(f.comboModo), (std::vector<std::string>{"Normal", "SVC-AN", "EPEC"}));
        EXPECT_TRUE(f.TimerStandBy->Enabled());
        EXPECT_EQ(f.TimerStandBy->Interval(), 900000);
        EXPECT_FALSE(f.lblSefaz->Caption().empty());  // the status line says what it found
        EXPECT_LT(f.RetornaDataVigenciaNotaTecnica("2020.006", "55", "H", 1, 1).Value, testsupport::FixedNow().Value);
        erp.Ui().CloseForm(&f);
    });
    IImplementsEdoc* tela = U_ControleTipoDocumento::criarTelaEdoc(0, 1);
    auto* nativo = dynamic_cast<TF_eDoc_Nativo*>(tela);
    ASSERT_NE(nativo, nullptr);
    tela->gerenciarRomaneio();
    nativo->Free();
}

// The demo's list 21100: its invoices travel on the CT-e of trips 21100 and
// 9961001, so the trip tab shows them and switching to it brings the CT-e
// buttons.
TEST_F(DemonstracaoNativo, TheDemoListsTripTabShowsItsCTe) {
    NoRomaneio(21100, [&](TF_eDoc_Nativo& f) {
        EXPECT_TRUE(f.TabSheetViagem->TabVisible());
        EXPECT_TRUE(erp.Ui().SelectPage(f.PageControl1, f.TabSheetViagem));
        EXPECT_EQ(f.Q_Viagem->RecordCount(), 3);
        EXPECT_TRUE(f.Q_Viagem->Locate("ID_CTE", rtl::Variant(9961001.0)));
        EXPECT_EQ(f.LblDanfeDacte->Caption(), "DACTE");
        EXPECT_EQ(Itens(f.comboModo).front(), "Normal");
        // Its CT-e wait for the list's NF-e to be authorised: every ticked
        // CT-e (the three stand ticked) with each NF-e it carries.
        EXPECT_TRUE(erp.Ui().Click(f.btnEnvia));
        EXPECT_TRUE(erp.Ui().Shown("Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!"));
        EXPECT_NE(erp.Ui().Texts().back().find("CTe 21100 - NFe 21101,CTe 21100 - NFe 21102,CTe 9961001 - NFe 21101,"
                                               "CTe 9961002 - NFe 21102"),
                  std::string::npos)
            << erp.Ui().Texts().back();
        // The trip's three live fuelling orders; its CT-e's freight letters
        // wait for their authorisation.
        int previas = 0;
        erp.Ui().OnModal("TF_Preview", [&](vcl::TCustomForm& p) {
            ++previas;
            EXPECT_EQ(f.Q_CTE_Viagem_Abastecimento->RecordCount(), 3);
            erp.Ui().CloseForm(&p);
        });
        f.previewAbastecimentoViagem(false);
        EXPECT_EQ(previas, 1);
        f.imprimeCartaFrete(false);
        EXPECT_TRUE(erp.Ui().Shown("O CT-e 9961001 Não esta com situação Autorizada! Por favor Verifique."));
        EXPECT_EQ(previas, 1);
        // Nor is there a delivery receipt of NF-e still typed.
        EXPECT_TRUE(erp.Ui().SelectPage(f.PageControl1, f.TabSheetRomaneio));
        EXPECT_TRUE(erp.Ui().Click(f.btnComprovante));
        EXPECT_TRUE(erp.Ui().Shown("Os Documentos 21101, 21102 não serão impressos pois não se encontram Autorizados, "
                                   "Cancelados ou Denegados!"));
    });
}

// The demo trip's freight letters, once their CT-e are authorised: each
// withholds from the self-employed carrier's freight the INSS (11 % of a
// 20 % base) and the SEST/SENAT (2.5 % of the same base) of its own
// subcontracted total, and the balance follows.
TEST_F(DemonstracaoNativo, TheDemoFreightLettersWithholdByTheirOwnFreight) {
    NoRomaneio(
        21100,
        [&](TF_eDoc_Nativo& f) {
            ASSERT_TRUE(erp.Ui().SelectPage(f.PageControl1, f.TabSheetViagem));
            db::TQuery& viagem = *f.Q_Viagem;
            for (viagem.First(); !viagem.Eof(); viagem.Next()) {
                viagem.Edit();
                viagem.FieldByName("SEL").SetAsInteger(viagem.FieldByName("ID_CTE").AsInteger() != 21100);
                viagem.Post();
            }
            std::vector<std::string> paginas;
            erp.Ui().OnModal("TF_Preview", [&](vcl::TCustomForm& p) {
                for (std::string& pagina : fiscaltest::TextosDoRelatorio(*f.ppCartaFrete))
                    paginas.push_back(std::move(pagina));
                erp.Ui().CloseForm(&p);
            });
            erp.Ui().OnModal("TF_ReimpressaoCartaFrete", [&](vcl::TCustomForm& r) {
                erp.Ui().Click(r.Find<vcl::TButton>("btnSim"));
            });
            f.imprimeCartaFrete(false);
            ASSERT_EQ(paginas.size(), 2u) << testing::PrintToString(erp.Ui().Texts());
            struct Carta {
                const char *total, *inss, *sestSenat, *saldo;
            };
            for (const Carta& c : {Carta{"1.200,00", "26,40", "6,00", "670,10"},
                                   Carta{"2.400,00", "52,80", "12,00", "1.437,70"}}) {
                const auto pagina = std::find_if(paginas.begin(), paginas.end(), [&](const std::string& p) {
                    return p.find(std::string("Subcontratação:\n") + c.total + "\n") != std::string::npos;
                });
                ASSERT_NE(pagina, paginas.end()) << c.total;
                for (const std::string& texto : {std::string("(-) INSS:\n") + c.inss + "\n",
                                                 std::string("(-) Sest/Senat:\n") + c.sestSenat + "\n",
                                                 std::string("(-) IRRF:\n0,00\n"),
                                                 std::string("Saldo a Receber:\n") + c.saldo + "\n"})
                    EXPECT_NE(pagina->find(texto), std::string::npos) << texto << "\n" << *pagina;
            }
        },
        // Authorised by an earlier send (the send itself is the CT-e tests').
        [&] { Exec("UPDATE KORVA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE IN (9961001, 9961002)"); });
}

// A company that may not use FS-DA, on list 21100's trip tab: the mode box
// is a list with nothing to type in, so letters only pick items (the
// disabled FS-DA snapping back) and no typed word becomes the mode that
// "Envia" sends with; its FS-DA item is drawn grey, on white when
// highlighted.
TEST_F(DemonstracaoNativo, WithoutFSDATheTripTabsModeBoxTakesNoTypedModeAndDrawsFSDAGrey) {
    const auto semFSDA = [&] {
        Exec("UPDATE KORVA_VEN.PARAMETROS SET PERMITE_CONTIGENCIA_FSDA = 0 WHERE CODIGO_EMPRESA = 1");
    };
    NoRomaneio(21100, [&](TF_eDoc_Nativo& f) {
        ASSERT_TRUE(erp.Ui().SelectPage(f.PageControl1, f.TabSheetViagem));
        vcl::TComboBox* modo = f.comboModo;
        ASSERT_EQ(Itens(modo), (std::vector<std::string>{"Normal", "FS-DA (Desabilitado)", "EPEC", "NFF"}));
        const struct {
            const char* digitado;
            const char* modo;
        } digitados[] = {{"XPTO", "Normal"}, {"\b\b\b\b\b\bFS-DA", "Normal"}, {"E", "Normal"}, {"NFF", "Normal"}};
        for (const auto& d : digitados) {
            SCOPED_TRACE(d.digitado);
            modo->SetItemIndex(0);
            modo->Tag = 0;
            ASSERT_TRUE(erp.Ui().Type(modo, d.digitado));
            EXPECT_EQ(modo->Text(), d.modo);
            TFormaEmissao forma;
            f.retornarFormaEmissaoCTe(forma);
            EXPECT_EQ(forma.descricao, d.modo);
            erp.Ui().ClearLog();
            EXPECT_TRUE(erp.Ui().Click(f.btnEnvia));
            EXPECT_TRUE(erp.Ui().Shown("Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!"));
            EXPECT_FALSE(erp.Ui().Shown("Informe o motivo da Contingência"));
        }
        // nor does an arrow with the list shut: the mode changes through the list, where it is asked
        modo->SetItemIndex(0);
        ASSERT_TRUE(erp.Ui().Type(modo, ""));
        for (vcl::Word k : {vcl::VK_DOWN, vcl::VK_END}) {
            erp.Ui().Press(k);
            EXPECT_EQ(modo->Text(), "Normal");
        }
        fiscaltest::ConfereDesenhoModoSemFSDA(*modo);
    }, semFSDA);
}

// The manager on lists 9300 and 21100, the billing date under control: the
// date check before "Envia" walks both lists, and the send still goes with
// the trip grid's ticks as the clerk left them, the unticked CT-e 21100 out.
TEST_F(DemonstracaoNativo, ATripCTeUntickedOnAManagerOfTwoListsStaysOutOfTheSend) {
    NosRomaneios({9300, 21100}, true, [&](TF_eDoc_Nativo& f) {
        // On a row of list 21100 the trip tab shows its CT-e.
        ASSERT_TRUE(f.Q_Romaneio->Locate("ID_NOTA_FISCAL", rtl::Variant(21101.0)));
        ASSERT_TRUE(erp.Ui().SelectPage(f.PageControl1, f.TabSheetViagem));
        ASSERT_EQ(f.Q_Viagem->RecordCount(), 3);
        vcl::TcxGridDBTableView* v = f.cxGridDBTViagem;
        auto linha = [&](const std::string& id) {
            const int coluna = v->GetColumnByFieldName("ID_CTE")->Index();
            const std::vector<int>& registros = v->RowRecords();
            for (size_t r = 0; r < registros.size(); ++r)
                if (v->DataController.GetDisplayText(registros[r], coluna) == id) return int(r);
            return -1;
        };
        const int r = linha("21100");
        ASSERT_GE(r, 0);
        ASSERT_TRUE(erp.Ui().ClickGridCell(v, r, v->GetColumnByFieldName("SEL")));
        ASSERT_TRUE(f.Q_Viagem->Locate("ID_CTE", rtl::Variant(21100.0)));
        ASSERT_EQ(f.Q_Viagem->FieldByName("SEL").AsInteger(), 0);
        erp.Ui().ClearLog();
        EXPECT_TRUE(erp.Ui().Click(f.btnEnvia));
        // The list's NF-e are still typed: the refusal names every CT-e the send took.
        ASSERT_TRUE(erp.Ui().Shown("Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!"))
            << ::testing::PrintToString(erp.Ui().Texts());
        const std::string aviso = erp.Ui().Texts().back();
        EXPECT_NE(aviso.find("CTe 9961001 - NFe 21101,CTe 9961002 - NFe 21102"), std::string::npos) << aviso;
        EXPECT_EQ(aviso.find("CTe 21100 -"), std::string::npos) << aviso;
        ASSERT_TRUE(f.Q_Viagem->Locate("ID_CTE", rtl::Variant(21100.0)));
        EXPECT_EQ(f.Q_Viagem->FieldByName("SEL").AsInteger(), 0);
    });
}

// Another clerk sent NF-e 21101 after this screen listed the loading list:
// this screen's "Envia" is refused, and the list then shows the invoice as
// the database holds it, both rows still ticked.
TEST_F(DemonstracaoNativo, ASendRefusedBecauseAnotherClerkSentTheNFeShowsItAsItNowStands) {
    NoRomaneio(21100, [&](TF_eDoc_Nativo& f) {
        db::TQuery& lista = *f.Q_Romaneio;
        auto linha = [&](double id) {
            EXPECT_TRUE(lista.Locate("ID_NOTA_FISCAL", rtl::Variant(id))) << id;
            return lista.FieldByName("SITUACAO").AsString() + " " + lista.FieldByName("SITUACAO_NOTA").AsString() +
                   " " + lista.FieldByName("SEL").AsString();
        };
        ASSERT_EQ(linha(21101), "D Em Digitação 1");
        testsupport::OutraEstacao outra(erp.Engine());
        outra.Conexao().Execute("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 21101");
        ASSERT_EQ(linha(21101), "D Em Digitação 1");
        erp.Ui().ClearLog();
        EXPECT_TRUE(erp.Ui().Click(f.btnEnvia));
        EXPECT_TRUE(erp.Ui().Shown("Atenção! Somente é permitido enviar NFe em Digitação!"));
        EXPECT_EQ(linha(21101), "A Autorizada 1");
        EXPECT_EQ(linha(21102), "D Em Digitação 1");
        EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 21102").AsString(), "D");
    });
}

// The same on the trip tab: another clerk authorised CT-e 9961001 after
// this screen listed it; "Envia" is refused and the trip's list then shows
// the CT-e as the database holds it.
TEST_F(DemonstracaoNativo, ACTeSendRefusedBecauseAnotherClerkSentItShowsItAsItNowStands) {
    NoRomaneio(21100, [&](TF_eDoc_Nativo& f) {
        ASSERT_TRUE(erp.Ui().SelectPage(f.PageControl1, f.TabSheetViagem));
        db::TQuery& lista = *f.Q_Viagem;
        ASSERT_TRUE(lista.Locate("ID_CTE", rtl::Variant(9961001.0)));
        const std::string antes = lista.FieldByName("SITUACAO").AsString();
        ASSERT_NE(antes, "A");
        testsupport::OutraEstacao outra(erp.Engine());
        outra.Conexao().Execute("UPDATE KORVA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 9961001");
        erp.Ui().ClearLog();
        EXPECT_TRUE(erp.Ui().Click(f.btnEnvia));
        EXPECT_TRUE(erp.Ui().Shown("Atenção! Somente é permitido enviar CTe fechado e em Digitação!"));
        ASSERT_TRUE(lista.Locate("ID_CTE", rtl::Variant(9961001.0)));
        EXPECT_EQ(lista.FieldByName("SITUACAO").AsString(), "A");
        EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = 9961002").AsString(), antes);
    });
}

// The demo's NF-e 21101 and 21102 add up as the billing writes them: the
// header's volumes and weight are what the delivery receipt sums from the
// items, the customer's address (on its slips) is the note's recipient's,
// and each stub names its order's representative.
TEST_F(DemonstracaoNativo, TheDemoListsNotesAgreeWithTheirReceiptSlipsAndStubs) {
    NoRomaneio(21100, [&](TF_eDoc_Nativo& f) {
        U_KORVA::LimpaClausulaIn(13);
        for (double nota : {21101.0, 21102.0}) {
            SCOPED_TRACE(nota);
            db::TQuery& total = *f.Q_ComprovanteTotal;
            total.Close();
            total.ParamByName("id_nota_fiscal").SetAsFloat(nota);
            total.Open();
            const std::string id = std::to_string(int(nota));
            EXPECT_EQ(Rows("SELECT QUANTIDADE_VOLUMES, PESO_LIQUIDO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + id),
                      (testsupport::RowSet{{total.FieldByName("QUANTIDADE_VOLUMES_GERAL").AsFloat(),
                                            total.FieldByName("PESO_GERAL").AsFloat()}}));
            EXPECT_GE(Scalar("SELECT PESO_BRUTO - PESO_LIQUIDO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + id)
                          .AsFloat(),
                      0);
            // The slips' payer: the customer, its CEP in the registry.
            EXPECT_EQ(Rows("SELECT KORVA.SO_NUMERO(N.CEP_DEST), KORVA.SO_NUMERO(C.CEP), CE.CODIGO_CIDADE"
                           "  FROM KORVA_NFE.NOTA_FISCAL N, KORVA_MAT.NOTA_SAIDA S, KORVA_VEN.PEDIDO P,"
                           "       KORVA_FIN.CLIENTE C, KORVA_FIN.CEP CE"
                           " WHERE N.ID_NOTA_FISCAL = " + id +
                           "   AND S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO"
                           "   AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND CE.CEP = C.CEP"),
                      (testsupport::RowSet{{"30130001", "30130001", 2.0}}));
            U_KORVA::InsereClausulaIn(13, rtl::Variant(nota));
        }
        f.Q_Canhotos->Close();
        f.Q_Canhotos->Open();
        ASSERT_EQ(f.Q_Canhotos->RecordCount(), 2);
        for (f.Q_Canhotos->First(); !f.Q_Canhotos->Eof(); f.Q_Canhotos->Next())
            EXPECT_EQ(f.Q_Canhotos->FieldByName("REPRESENTANTE").AsString(), "MARCOS REPRESENTACOES");
    });
}

// The demo's manual invoice 12050: "Certificados" opens the print dialog with
// the company's defaults; the configured layouts are not exported yet.
TEST_F(DemonstracaoNativo, CertificadosOpensThePrintDialogOfTheSelectedInvoice) {
    erp.LoadDemo();
    using TDialogo = TF_Rel_Nota_Avulsa_Certificado_Inspecao;
    int dialogos = 0;
    erp.Ui().OnModal<TDialogo>("TF_Rel_Nota_Avulsa_Certificado_Inspecao", [&](TDialogo& d) {
        ++dialogos;
        EXPECT_EQ(d.NotaSaida(), 12050);
        EXPECT_EQ(d.edSerie->Text(), "2");
        EXPECT_EQ(d.edGrau1->Text() + " " + d.edGrau2->Text(), "4 GRAUS");
        EXPECT_EQ(d.edVias->Text(), "2");
        EXPECT_TRUE(d.EdtSif->Visible());
        EXPECT_EQ(d.EdtSif->Text(), "2104");
        EXPECT_TRUE(erp.Ui().Click(d.B_Visualiza));
        EXPECT_EQ(erp.Ui().Last()->text, "Informe o tipo de Documento para imprimir!");
        d.rgTipoDocumento->SetItemIndex(1);
        erp.Ui().OnModal("RDprintPreview", [&](vcl::TCustomForm& p) { erp.Ui().CloseForm(&p); });
        EXPECT_TRUE(erp.Ui().Click(d.B_Visualiza));
        EXPECT_TRUE(erp.Ui().Shown("Não foi possível executar a impressão do(s) certificado(s) sanitário!"));
        EXPECT_FALSE(d.RDprint1->Aberto());
        erp.Ui().CloseForm(&d);
    });
    erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& f) {
        EXPECT_TRUE(f.BtnCertificados->Visible());
        EXPECT_TRUE(erp.Ui().Click(f.BtnCertificados));
        erp.Ui().CloseForm(&f);
    });
    IImplementsEdoc* tela = U_ControleTipoDocumento::criarTelaEdoc(0, 1);
    tela->gerenciarNFe(9050);
    dynamic_cast<TF_eDoc_Nativo*>(tela)->Free();
    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(F_Rel_Nota_Avulsa_Certificado_Inspecao, nullptr);  // released
}

}  // namespace
