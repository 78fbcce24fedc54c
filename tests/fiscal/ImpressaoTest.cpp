// The native manager's printing, preview and export of the NF-e of a loading
// list sent to the local tax services: the print rules by situation and
// emission form in PDF and printer mode (the merged DANFE's pages, the
// conference copy under key 5, the cancelled band), and the received
// document (DF-e) printed, previewed and saved from the inbound screen.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "Entregues.h"
#include "ImpressaoFixtures.h"
#include "NFeEnvioFixture.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "edoc/Components.h"
#include "fiscal/U_eDoc_Comum.h"
#include "fiscal/U_eDoc_Impressao_Comprovantes.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Programas.h"
#include "platform/report/TextFit.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "rtl/Variant.h"
#include "report/Render.h"
#include "report/Roles.h"
#include "vcl/StdCtrls.h"
#include "vcl/ScriptedUi.h"
#include "vcl/cxControls.h"

namespace {

using fiscaltest::TNotaTeste;

using fiscaltest::Entregues;

class Impressao : public fiscaltest::NFeNativoTest {
protected:
    void SetUp() override {
        NFeNativoTest::SetUp();
        SemEspera();
        f->spdNFe->DiretorioTemplates = FAT_TEMPLATES_DIR "/";
        entregues = std::make_unique<Entregues>(dir->caminho);
        fila = std::make_unique<edoc_test::TFilaDeImpressao>((dir->caminho / "").string());
        Vigente2025001();
    }
    void TearDown() override {
        fila.reset();
        entregues.reset();
        NFeNativoTest::TearDown();
    }
    // Ticks exactly these invoices of the loading-list tab.
    static void Marca(TF_eDoc_Nativo& t, const std::set<int>& ids) {
        db::TQuery& q = *t.Q_Romaneio;
        for (q.First(); !q.Eof(); q.Next()) {
            q.Edit();
            q.FieldByName("SEL").SetAsInteger(ids.count(int(q.FieldByName("ID_NOTA_FISCAL").AsInteger())) ? 1 : 0);
            q.Post();
        }
    }
    // Every receipt run from here on answers its dialog with a preview
    // without the stub list, and leaves the preview's pages in `paginas`.
    // The preview of the delivery receipt alone, or of the stub list alone.
    void PreviaDosComprovantes(TF_eDoc_Nativo& t, std::vector<rpt::TPage>& paginas, bool canhotos = false) {
        erp.Ui().OnModal<TF_eDoc_Impressao_Comprovantes>(
            "TF_eDoc_Impressao_Comprovantes", [this, canhotos](TF_eDoc_Impressao_Comprovantes& d) {
                (canhotos ? d.cbxComprovanteEntrega : d.cbxRelacaoCanhotos)->SetChecked(false);
                erp.Ui().Click(d.B_Visualiza);
            });
        erp.Ui().OnModal("TF_Preview", [&t, &paginas, canhotos, this](vcl::TCustomForm& p) {
            paginas = (canhotos ? t.ppCanhotos : t.ppComprovante)->Pages();
            erp.Ui().CloseForm(&p);
        });
    }
    // The receipt of invoice 21000 alone, previewed with the plant's sales
    // parameters read again; its pages in `paginas`.
    void PreviaDoComprovante21000(TF_eDoc_Nativo& t, std::vector<rpt::TPage>& paginas) {
        PreviaDosComprovantes(t, paginas);
        t.Q_ParametrosVendas->Close();
        Marca(t, {21000});
        EXPECT_TRUE(erp.Ui().Click(t.btnComprovante));
    }
    std::string Chave5() {
        std::string r;
        for (const auto& l : erp.Rows("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 5 ORDER BY NUMERO"))
            r += (r.empty() ? "" : ",") + l[0].AsString();
        return r;
    }
    std::string UltimaMensagem() { return erp.Ui().Texts().empty() ? std::string() : erp.Ui().Texts().back(); }
    // The last job the print system received, as text; empty when none came.
    std::string Trabalho() {
        const std::string job = fila->Trabalho();
        if (job.empty()) return job;
        const std::string arquivo = (dir->caminho / "trabalho.pdf").string();
        rtl::WriteFileText(arquivo, job);
        std::filesystem::remove(dir->caminho / "job");
        return edoc_test::TextoPdf(arquivo);
    }

    std::unique_ptr<Entregues> entregues;
    std::unique_ptr<edoc_test::TFilaDeImpressao> fila;
};

constexpr const char* kNaoImpressos =
    " não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!";

TEST_F(Impressao, TheRulesBySituationAndEmissionFormInPdfAndPrinterMode) {
    // Three NF-e authorised by the tax service, the second then cancelled
    // there; a fourth and a sixth still typed in normal emission and a fifth
    // typed in FS-DA contingency, without its XML yet.
    Romaneio({Numero(21000), Numero(21001), Numero(21004)});
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        for (int id : {21000, 21001, 21004}) ASSERT_EQ(Nfe(id, "SITUACAO"), "A") << Log(t);
        t.dadosCancelamento("Cliente desistiu da compra do lote", "D", 0, 0, 0, true);
        t.cancelarNFe(21001);
        ASSERT_EQ(Nfe(21001, "SITUACAO"), "C");
        NaLista(Numero(21002));
        TNotaTeste fsda = Numero(21003);
        fsda.formaEmissao = 5;
        NaLista(fsda);
        NaLista(Numero(21005));
        t.Q_Romaneio->Close();
        t.Q_Romaneio->Open();
        entregues->Paginas("lp");

        struct Caso {
            bool pdf;
            int tarja;
            std::set<int> notas;
            std::vector<int> paginas;  // of the merged DANFE printed
            const char* chave5;
            bool conferenciaCancelada;  // printed with its band
            std::string mensagem;
        };
        const std::string impressos = "Documentos impressos na impressora padrão!";
        const std::string outros = "\rOS outros Documentos Selecionados foram impressos!";
        const Caso casos[] = {
            // PDF mode: final documents merged, the others under key 5 and
            // named by the message, as in printer mode.
            {true, 0, {21000}, {1}, "", false, impressos},
            {true, 0, {21000, 21004, 21002}, {2}, "21002", false,
             std::string("Os Documentos 21002") + kNaoImpressos + outros},
            {true, 0, {21002, 21005}, {}, "21002,21005", false, std::string("Os Documentos 21002, 21005") + kNaoImpressos},
            {true, 1, {21000, 21004, 21001}, {2}, "21001", true, impressos},
            {true, 0, {21001}, {}, "21001", false, std::string("Os Documentos 21001") + kNaoImpressos},
            {true, 1, {21001}, {}, "21001", true, impressos},
            // The band's copy holds the cancelled documents alone, wherever
            // they stand in the selection.
            {true, 1, {21001, 21002}, {}, "21001", true, std::string("Os Documentos 21002") + kNaoImpressos + outros},
            // A contingency document counts as final: exported, not a
            // conference; without its XML nothing is merged at all and the
            // failed export ends the run without a message.
            {true, 0, {21003}, {}, "", false, ""},
            {true, 0, {21000, 21003}, {}, "", false, ""},
            // Printer mode: what is not final is refused by number, a
            // cancelled one printed as the conference copy with the band.
            {false, 0, {21000, 21002}, {}, "", false,
             std::string("Os Documentos 21002") + kNaoImpressos + outros},
            {false, 0, {21001, 21002}, {}, "", false, std::string("Os Documentos 21001, 21002") + kNaoImpressos},
            {false, 1, {21001}, {}, "21001", true, impressos},
        };
        for (const Caso& c : casos) {
            const std::string nome = std::string(c.pdf ? "PDF" : "impressora") + " tarja " + std::to_string(c.tarja) +
                                     " notas " + std::to_string(*c.notas.begin()) + "+" + std::to_string(c.notas.size());
            erp.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_DOCUMENTO_PDF = " + std::to_string(c.pdf ? 1 : 0) +
                     ", NFE_TARJA_CANCELADA = " + std::to_string(c.tarja));
            Marca(t, c.notas);
            erp.Ui().ClearLog();
            ASSERT_TRUE(erp.Ui().Click(t.btnImprime)) << nome;
            EXPECT_EQ(entregues->Paginas("lp"), c.paginas) << nome;
            EXPECT_EQ(Chave5(), c.chave5) << nome;
            const std::string trabalho = Trabalho();
            if (c.conferenciaCancelada) {
                EXPECT_NE(trabalho.find("Cancelado"), std::string::npos) << nome << "\n" << trabalho;
                EXPECT_NE(trabalho.find("21001"), std::string::npos) << nome << "\n" << trabalho;
                EXPECT_EQ(trabalho.find("21002"), std::string::npos) << nome << ": a typed one is no cancelled copy";
            } else if (c.pdf) {
                EXPECT_EQ(trabalho, "") << nome << ": nothing but the merged file is printed";
            }
            EXPECT_EQ(UltimaMensagem(), c.mensagem) << nome;
            EXPECT_TRUE(t.btnImprime->Enabled()) << nome;
        }
        // Printer mode sends the DANFE itself to the print system.
        erp.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_DOCUMENTO_PDF = 0, NFE_TARJA_CANCELADA = 0");
        Marca(t, {21004});
        ASSERT_TRUE(erp.Ui().Click(t.btnImprime));
        EXPECT_NE(Trabalho().find(rtl::Copy(Nfe(21004, "CHAVE_ACESSO"), 1, 4)), std::string::npos);

        // A print system that cannot be started takes nothing: no success is
        // reported for the merged DANFE.
        erp.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_DOCUMENTO_PDF = 1");
        Marca(t, {21000});
        auto entrega = foundation_detail::IniciaPrograma();
        foundation_detail::IniciaPrograma() = [](const std::vector<std::string>&) { return false; };
        ASSERT_TRUE(erp.Ui().Click(t.btnImprime));
        foundation_detail::IniciaPrograma() = entrega;
        EXPECT_EQ(UltimaMensagem(), "Não foi possível enviar os documentos à impressora padrão!");
        EXPECT_TRUE(t.btnImprime->Enabled());

        // Preview: the final documents merged and opened, the typed one as
        // the conference on screen.
        erp.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_DOCUMENTO_PDF = 1");
        Marca(t, {21000, 21004, 21002});
        bool conferencia = false;
        erp.Ui().OnModal("TF_Preview", [&](vcl::TCustomForm& p) {
            conferencia = true;
            erp.Ui().CloseForm(&p);
        });
        ASSERT_TRUE(erp.Ui().Click(t.btnPreview));
        EXPECT_EQ(entregues->Paginas("xdg-open"), std::vector<int>{2});
        EXPECT_EQ(Chave5(), "21002");
        EXPECT_TRUE(conferencia);
        EXPECT_NE(Log(t).find("Donwload realizado com sucesso, abrindo arquivo ..."), std::string::npos) << Log(t);
        EXPECT_TRUE(t.btnPreview->Enabled());

        // A DANFE that cannot be made (the FS-DA one has no XML yet): nothing
        // opens, and the log's last line says why in red.
        Marca(t, {21003});
        t.RichProgresso->Lines.Clear();
        ASSERT_TRUE(erp.Ui().Click(t.btnPreview));
        EXPECT_TRUE(entregues->Paginas("xdg-open").empty());
        const int ultima = t.RichProgresso->Lines.Count() - 1;
        ASSERT_GE(ultima, 0);
        EXPECT_EQ(t.RichProgresso->LineAttributes(ultima).Color, U_eDoc_Comum::kCorFalha) << Log(t);
        EXPECT_TRUE(t.btnPreview->Enabled());
    });
}

// The DANFE named by its key is written in this process's own folder (0700,
// ours), never in the shared temporary folder another user can read or
// plant it in, whether previewed or printed.
TEST_F(Impressao, ADanfeNamedByItsKeyStaysInTheProcesssOwnFolder) {
    Romaneio({Numero(21000)});
    erp.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_DOCUMENTO_PDF = 1");
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Nfe(21000, "SITUACAO"), "A") << Log(t);
        const std::string chave = Nfe(21000, "CHAVE_ACESSO");
        const std::string compartilhada = rtl::GetTempDir() + chave + ".pdf";
        const std::string propria = rtl::PrivateTempDir() + chave + ".pdf";
        ASSERT_NE(rtl::GetTempDir(), rtl::PrivateTempDir());
        for (vcl::TcxButton* b : {t.btnPreview, t.btnImprime}) {
            rtl::DeleteFile(propria);
            Marca(t, {21000});
            ASSERT_TRUE(erp.Ui().Click(b)) << b->Name();
            EXPECT_FALSE(std::filesystem::exists(compartilhada)) << b->Name();
            EXPECT_TRUE(std::filesystem::exists(propria)) << b->Name() << Log(t);
        }
        EXPECT_EQ(entregues->Paginas("xdg-open"), std::vector<int>{1});
        struct stat pasta {};
        ASSERT_EQ(::lstat(rtl::ExcludeTrailingPathDelimiter(rtl::PrivateTempDir()).c_str(), &pasta), 0);
        EXPECT_TRUE(S_ISDIR(pasta.st_mode));
        EXPECT_EQ(pasta.st_mode & 07777, 0700u);
        EXPECT_EQ(pasta.st_uid, ::geteuid());
    });
}

TEST_F(Impressao, TheConferenceCopyOfATypedNoteShowsItsFiguresAsItsDanfe) {
    VendaEmSaoPaulo();
    // 527,400 kg at 32,90 = 17.351,46, billed to a customer whose CNPJ the
    // note keeps as bare digits.
    const int id = Fatura(21120, {}, {}, {}, "527.4", "32.9");
    ASSERT_NE(id, 0);
    ASSERT_EQ(Nfe(id, "CNPJ_CPF_DEST"), "45678901000123");
    U_KORVA::InsereClausulaIn(14, 21120);
    Gerenciar([&](TF_eDoc_Nativo& t) {
        Marca(t, {id});
        std::vector<std::string> paginas;
        erp.Ui().OnModal("TF_Preview", [&](vcl::TCustomForm& p) {
            paginas = fiscaltest::TextosDoRelatorio(*t.Relatorio);
            erp.Ui().CloseForm(&p);
        });
        ASSERT_TRUE(erp.Ui().Click(t.btnPreview));
        ASSERT_EQ(paginas.size(), 1u) << Log(t);
        const std::string& p = paginas[0];
        for (const char* texto : {"Conferência", "17.351,46", "527,400", "32,90", "45.678.901/0001-23"})
            EXPECT_NE(p.find(texto), std::string::npos) << texto << "\n" << p;
    });
}

TEST_F(Impressao, AnNFeSentInEpecPrintsItsContingencyDanfeUntilItsAuthorisationReplacesIt) {
    Romaneio({Numero(21000)});
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET EDOC_MOTIVOS_CONTINGENCIA = 'Sefaz fora do ar no estado'");
    erp.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_DOCUMENTO_PDF = 1");
    erp.Ui().AnswerAlways("Deseja realmente mudar o Modo de Transmissão?", vcl::mrYes);
    Gerenciar([&](TF_eDoc_Nativo& t) {
        // The DANFE handed to the printer, as text.
        auto impresso = [&] {
            Marca(t, {21000});
            erp.Ui().ClearLog();
            EXPECT_TRUE(erp.Ui().Click(t.btnImprime));
            EXPECT_EQ(UltimaMensagem(), "Documentos impressos na impressora padrão!") << Log(t);
            const std::string texto =
                entregues->arquivos.size() == 1 ? edoc_test::TextoPdf(entregues->arquivos[0].second) : "";
            EXPECT_EQ(entregues->Paginas("lp"), std::vector<int>{1}) << Log(t);
            return texto;
        };
        ASSERT_TRUE(erp.Ui().Select(t.comboModo, "EPEC"));
        ASSERT_TRUE(erp.Ui().Select(t.ComboBoxMotivoContingencia, "Sefaz fora do ar no estado"));
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Nfe(21000, "SITUACAO"), "P") << Log(t);
        const std::string epec = impresso();
        EXPECT_NE(epec.find("EPEC regularmente recebida"), std::string::npos) << epec;

        ASSERT_TRUE(erp.Ui().Select(t.comboModo, "Normal"));
        ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
        ASSERT_EQ(Nfe(21000, "SITUACAO"), "A") << Log(t);
        const std::string autorizada = impresso();
        EXPECT_EQ(autorizada.find("EPEC regularmente recebida"), std::string::npos) << autorizada;
        EXPECT_NE(autorizada.find(Nfe(21000, "NUMERO_PROTOCOLO")), std::string::npos) << autorizada;
    });
}

// Issued in EPEC, authorised, then cancelled: a final document, whose own
// DANFE is printed once, with no cancelled conference copy besides, whatever
// the band setting.
TEST_F(Impressao, ACancelledContingencyNFePrintsItsDanfeOnly) {
    Romaneio({Numero(21000)});
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET EDOC_MOTIVOS_CONTINGENCIA = 'Sefaz fora do ar no estado'");
    erp.Ui().AnswerAlways("Deseja realmente mudar o Modo de Transmissão?", vcl::mrYes);
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Select(t.comboModo, "EPEC"));
        ASSERT_TRUE(erp.Ui().Select(t.ComboBoxMotivoContingencia, "Sefaz fora do ar no estado"));
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_TRUE(erp.Ui().Select(t.comboModo, "Normal"));
        ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
        t.dadosCancelamento("Cliente desistiu da compra do lote", "D", 0, 0, 0, true);
        t.cancelarNFe(21000);
        ASSERT_EQ(Nfe(21000, "SITUACAO"), "C") << Log(t);
        ASSERT_EQ(Nfe(21000, "FORMA_EMISSAO"), "4");
        t.Q_Romaneio->Close();
        t.Q_Romaneio->Open();
        const std::string chave = rtl::Copy(Nfe(21000, "CHAVE_ACESSO"), 1, 4);
        for (int tarja : {0, 1})
            for (bool pdf : {true, false}) {
                const std::string nome = std::string(pdf ? "PDF" : "impressora") + " tarja " + std::to_string(tarja);
                erp.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_DOCUMENTO_PDF = " + std::to_string(pdf ? 1 : 0) +
                         ", NFE_TARJA_CANCELADA = " + std::to_string(tarja));
                Marca(t, {21000});
                erp.Ui().ClearLog();
                ASSERT_TRUE(erp.Ui().Click(t.btnImprime)) << nome;
                EXPECT_EQ(UltimaMensagem(), "Documentos impressos na impressora padrão!") << nome << Log(t);
                EXPECT_EQ(entregues->Paginas("lp"), pdf ? std::vector<int>{1} : std::vector<int>{}) << nome;
                EXPECT_EQ(Chave5(), "") << nome;
                // The print system's last job: the DANFE in printer mode, none in PDF mode.
                const std::string trabalho = Trabalho();
                EXPECT_EQ(trabalho.find("Cancelado"), std::string::npos) << nome << "\n" << trabalho;
                EXPECT_EQ(trabalho.find(chave) != std::string::npos, !pdf) << nome << "\n" << trabalho;
            }
    });
}

TEST_F(Impressao, AReceivedDocumentIsPrintedPreviewedAndSavedFromItsStoredXml) {
    // The NF-e of another issuer as this company received it: its
    // authorised XML from the national distribution, the inbound note closed.
    Romaneio({Numero(21000)});
    Gerenciar([&](TF_eDoc_Nativo& t) { ASSERT_TRUE(erp.Ui().Click(t.btnEnvia)); });
    const std::string chave = Nfe(21000, "CHAVE_ACESSO");
    const std::string xml = Nfe(21000, "ARQUIVO_NFE");
    ASSERT_NE(xml.find("<nfeProc"), std::string::npos);
    erp.Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ID_NOTA_FISCAL, "
             "IMPORTADA, ESPECIE, CHAVE_ACESSO_NFE, SITUACAO) VALUES (31000, 1, 4521, 31000, 1, 'NFE', '" + chave +
             "', 'A')");
    f->fncSetIdentificador(TF_eDoc_Nativo::kIdentificadorEntrada);
    const std::string salvo = (dir->caminho / "recebida.xml").string();
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& t) {
        mostrou = true;
        EXPECT_TRUE(t.TabSheetDFe->TabVisible());
        // Not distributed yet: nothing to print or save.
        ASSERT_TRUE(erp.Ui().Click(t.btnImprime));
        EXPECT_EQ(UltimaMensagem(), "Nenhum Documento Selecionado para ser Impresso!");
        ASSERT_TRUE(erp.Ui().Click(t.btnExporta));
        EXPECT_EQ(Log(t), "Documento eletrônico ainda não disponibilizado pela Sefaz...\r\n");

        erp.Exec("INSERT INTO KORVA_FIS.MDE_XMLNFE (ID_XMLNFE, CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML) VALUES "
                 "(1, '" + chave + "', '" + chave + "-procNFe', :XML)",
                 {{"XML", rtl::Variant(xml)}});
        // An open inbound note is looked up but not printed.
        ASSERT_TRUE(erp.Ui().Click(t.btnPreview));
        EXPECT_TRUE(entregues->Paginas("xdg-open").empty());
        EXPECT_EQ(Log(t), "Buscando documentos eletrônicos...\r\n");

        // Closed: by its letter, or with divergences written off.
        struct Caso {
            const char *situacao, *baixa;
            bool imprime;
        };
        for (const Caso& c : {Caso{"D", "NULL", false}, Caso{"D", "SYSDATE", true}, Caso{"F", "NULL", true}}) {
            const std::string nome = std::string(c.situacao) + " write-off " + c.baixa;
            erp.Exec(std::string("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = '") + c.situacao +
                     "', DATA_BAIXA_DIVERGENCIA = " + c.baixa);
            t.Q_NotasDestinadas->Close();
            t.Q_NotasDestinadas->Open();
            for (vcl::TcxButton* b : {t.btnPreview, t.btnImprime}) {
                ASSERT_TRUE(erp.Ui().Click(b));
                EXPECT_EQ(entregues->Paginas("xdg-open"), c.imprime ? std::vector<int>{1} : std::vector<int>{})
                    << nome << " " << b->Name();
                EXPECT_EQ(Log(t).find("Realizando download da NF-e 4521 ...") != std::string::npos, c.imprime)
                    << nome << Log(t);
                EXPECT_EQ(Log(t).find("Donwload realizado com sucesso, abrindo arquivo ...") != std::string::npos,
                          c.imprime)
                    << nome << Log(t);
            }
        }
        // A file that cannot be written ends in red in the progress box.
        erp.Ui().AnswerFile((dir->caminho / "sem-pasta" / "recebida.xml").string());
        ASSERT_TRUE(erp.Ui().Click(t.btnExporta));
        {
            const int ultima = t.RichProgresso->Lines.Count() - 1;
            ASSERT_GE(ultima, 0) << "nothing logged";
            EXPECT_EQ(t.RichProgresso->LineAttributes(ultima).Color, U_eDoc_Comum::kCorFalha) << Log(t);
        }
        erp.Ui().AnswerFile(salvo);
        ASSERT_TRUE(erp.Ui().Click(t.btnExporta));
        EXPECT_EQ(Log(t), "Documento eletrônico salvo na pasta selecionada...\r\n");
        erp.Ui().CloseForm(&t);
    });
    f->gerenciarNFe(31000);
    EXPECT_TRUE(mostrou);
    ASSERT_TRUE(rtl::FileExists(salvo));
    EXPECT_EQ(rtl::ReadFileText(salvo), xml);
    const vcl::DialogRecord* dialogo = nullptr;
    for (const auto& d : erp.Ui().Log())
        if (d.kind == vcl::DialogKind::SaveFile) dialogo = &d;
    ASSERT_NE(dialogo, nullptr);
    EXPECT_EQ(dialogo->text, "Xml Files (.xml)|.xml");
}

// A loading list holding a consumer note (model 65) beside its NF-e: once
// the consumer note is cancelled through the NFC-e component, an NF-e of the
// list still prints and previews as a DANFE.
TEST_F(Impressao, AfterAnNFCeIsCancelledTheNFeOfTheListKeepTheirDanfe) {
    Romaneio({Numero(21000), Numero(21001)});
    erp.Exec("INSERT INTO KORVA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) VALUES (65, '65', "
             "'NOTA FISCAL DE CONSUMIDOR ELETRONICA')");
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET ID_MODELO_DOCUMENTO_EFD = 65 WHERE ID_NOTA_FISCAL = 21001");
    // The NFC-e component the cancellation creates, set up as beside the
    // program and pointed at the local tax services.
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = :C, SENHA_CERTIFICADO = :S",
             {{"C", rtl::Variant(f->spdNFe->CaminhoCertificado)}, {"S", rtl::Variant(f->spdNFe->SenhaCertificado)}});
    rtl::WriteFileText((dir->caminho / "nfceConfig.ini").string(),
                       "[NFCe]\r\nAmbiente=2\r\nDiretorioEsquemas=" + f->spdNFe->DiretorioEsquemas +
                           "\r\nArquivoServidores=" + f->spdNFe->ArquivoServidores +
                           "\r\nCadeiaCertificados=" + f->spdNFe->CadeiaCertificados + "\r\nTempoResposta=10000\r\n");
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Nfe(21000, "SITUACAO"), "A") << Log(t);
        t.dadosCancelamento("Cliente desistiu da compra do lote", "D", 0, 0, 0, true);
        t.cancelarNFe(21001);
        ASSERT_EQ(Nfe(21001, "SITUACAO"), "C") << Log(t);
        ASSERT_NE(t.spdNFCe, nullptr);
        const std::string chave = rtl::Copy(Nfe(21000, "CHAVE_ACESSO"), 1, 4);
        for (bool pdf : {true, false}) {
            erp.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_DOCUMENTO_PDF = " + std::to_string(pdf ? 1 : 0));
            Marca(t, {21000});
            erp.Ui().ClearLog();
            ASSERT_TRUE(erp.Ui().Click(t.btnImprime));
            EXPECT_EQ(UltimaMensagem(), "Documentos impressos na impressora padrão!") << pdf << Log(t);
            EXPECT_EQ(entregues->Paginas("lp"), pdf ? std::vector<int>{1} : std::vector<int>{}) << pdf;
            EXPECT_EQ(Trabalho().find(chave) != std::string::npos, !pdf) << pdf;
        }
        Marca(t, {21000});
        ASSERT_TRUE(erp.Ui().Click(t.btnPreview));
        EXPECT_EQ(entregues->Paginas("xdg-open"), std::vector<int>{1}) << Log(t);
    });
}

// A received CT-e the national distribution has not delivered yet: print and
// preview say there is nothing to print, as for an NF-e, and look nothing up.
TEST_F(Impressao, AReceivedCTeWithoutItsXmlIsNotPrinted) {
    erp.Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ID_NOTA_FISCAL, "
             "IMPORTADA, ESPECIE, CHAVE_ACESSO_NFE, SITUACAO) VALUES (31001, 1, 4522, 31001, 1, 'CTE', "
             "'35260398765432000198570010000045221000045228', 'F')");
    f->fncSetIdentificador(TF_eDoc_Nativo::kIdentificadorEntrada);
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& t) {
        mostrou = true;
        for (vcl::TcxButton* b : {t.btnImprime, t.btnPreview}) {
            erp.Ui().ClearLog();
            ASSERT_TRUE(erp.Ui().Click(b)) << b->Name();
            EXPECT_EQ(UltimaMensagem(), "Nenhum Documento Selecionado para ser Impresso!") << b->Name();
            EXPECT_EQ(Log(t), "") << b->Name();
        }
        EXPECT_TRUE(entregues->Paginas("xdg-open").empty());
        erp.Ui().CloseForm(&t);
    });
    f->gerenciarNFe(31001);
    EXPECT_TRUE(mostrou);
}

// A received CT-e, closed on the inbound screen, prints and previews as its
// DACTE on the CT-e's own template, whether the company names a DANFE
// template of its own or takes the NF-e component's.
TEST_F(Impressao, AReceivedCTeOpensAsItsDacte) {
    edoc_test::Configurar(*f->spdCTe);
    f->spdCTe->DiretorioTemplates = FAT_TEMPLATES_DIR "/";
    const std::string xml = edoc_test::CTeAutorizado(*f->spdCTe);
    const std::string chave = edoc_test::ChaveCTe();
    erp.Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, ID_NOTA_FISCAL, "
             "IMPORTADA, ESPECIE, CHAVE_ACESSO_NFE, SITUACAO) VALUES (31002, 1, 4567, 31002, 1, 'CTE', '" + chave +
             "', 'F')");
    erp.Exec("INSERT INTO KORVA_FIS.MDE_XMLNFE (ID_XMLNFE, CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML) VALUES "
             "(1, '" + chave + "', '" + chave + "-procCTe', :XML)",
             {{"XML", rtl::Variant(xml)}});
    f->fncSetIdentificador(TF_eDoc_Nativo::kIdentificadorEntrada);
    for (const std::string& modelo : {std::string(), std::string(FAT_TEMPLATES_DIR "/Danfe/retrato.rtm")}) {
        erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET ARQUIVO_RTM = :M WHERE CODIGO_EMPRESA = 1",
                 {{"M", modelo.empty() ? rtl::Variant() : rtl::Variant(modelo)}});
        bool mostrou = false;
        erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& t) {
            mostrou = true;
            for (vcl::TcxButton* b : {t.btnPreview, t.btnImprime}) {
                const std::string nome = "template '" + modelo + "' " + b->Name();
                entregues->arquivos.clear();
                ASSERT_TRUE(erp.Ui().Click(b)) << nome;
                EXPECT_NE(Log(t).find("Realizando download da CT-e 4567 ..."), std::string::npos) << nome << Log(t);
                ASSERT_EQ(entregues->arquivos.size(), 1u) << nome << Log(t);
                EXPECT_EQ(entregues->arquivos[0].first, "xdg-open") << nome;
                const std::string texto = edoc_test::TextoPdf(entregues->arquivos[0].second);
                for (const char* parte : {"CONHECIMENTO DE TRANSPORTE", "TOMADOR DO SERVIÇO", "VALOR TOTAL DO SERVIÇO",
                                          "3524 0112 3456 7800 0190 5700 1000 0045 6710 0084 5677"})
                    EXPECT_NE(texto.find(parte), std::string::npos) << nome << ": " << parte << "\n" << texto;
                EXPECT_EQ(texto.find("DANFE"), std::string::npos) << nome << "\n" << texto;
            }
            erp.Ui().CloseForm(&t);
        });
        f->gerenciarNFe(31002);
        EXPECT_TRUE(mostrou) << modelo;
    }
}

// A received document's key is the supplier's: one that is not 44 digits
// names no PDF, so a key leading out of the private temp folder writes
// nothing there; the clerk reads in red why nothing opened.
TEST_F(Impressao, AReceivedDocumentWhoseKeyIsNotFortyFourDigitsNamesNoFile) {
    Romaneio({Numero(21000)});
    Gerenciar([&](TF_eDoc_Nativo& t) { ASSERT_TRUE(erp.Ui().Click(t.btnEnvia)); });
    const std::string nfe = Nfe(21000, "ARQUIVO_NFE");
    ASSERT_NE(nfe.find("<nfeProc"), std::string::npos);
    edoc_test::Configurar(*f->spdCTe);
    f->spdCTe->DiretorioTemplates = FAT_TEMPLATES_DIR "/";
    const std::string cte = edoc_test::CTeAutorizado(*f->spdCTe);
    const std::string fora = "../fat_recebida_" + std::to_string(::getpid());
    struct Caso {
        const char *especie, *documento;
        const std::string& xml;
        std::string chave;
    };
    const Caso casos[] = {{"NFE", " NFe", nfe, fora + "_nfe"},
                          {"CTE", " CTe", cte, fora + "_cte"},
                          {"NFE", " NFe", nfe, Nfe(21000, "CHAVE_ACESSO").substr(0, 40) + "&x=1"}};
    f->fncSetIdentificador(TF_eDoc_Nativo::kIdentificadorEntrada);
    for (const Caso& c : casos) {
        erp.Exec("DELETE FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 31000");
        erp.Exec("DELETE FROM KORVA_FIS.MDE_XMLNFE WHERE ID_XMLNFE = 1");
        erp.Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
                 "ID_NOTA_FISCAL, IMPORTADA, ESPECIE, CHAVE_ACESSO_NFE, SITUACAO) VALUES (31000, 1, 4521, 31000, 1, :E, "
                 ":C, 'F')",
                 {{"E", rtl::Variant(std::string(c.especie))}, {"C", rtl::Variant(c.chave)}});
        erp.Exec("INSERT INTO KORVA_FIS.MDE_XMLNFE (ID_XMLNFE, CHAVE, ARQUIVO_ZIP_NOME, ARQUIVO_XML) VALUES "
                 "(1, :C, 'recebida', :XML)",
                 {{"C", rtl::Variant(c.chave)}, {"XML", rtl::Variant(c.xml)}});
        bool mostrou = false;
        erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& t) {
            mostrou = true;
            for (const auto& [botao, acao] : {std::pair{t.btnPreview, "Visualizar"}, std::pair{t.btnImprime, "Imprimir"}}) {
                const std::string nome = std::string(c.especie) + " " + c.chave + " " + acao;
                ASSERT_TRUE(erp.Ui().Click(botao)) << nome;
                const int ultima = t.RichProgresso->Lines.Count() - 1;
                ASSERT_GE(ultima, 0) << nome;
                EXPECT_EQ(t.RichProgresso->Lines[ultima],
                          "Problema ao " + std::string(acao) + c.documento + ": chave de acesso inválida \"" + c.chave +
                              "\"")
                    << nome << "\n" << Log(t);
                EXPECT_EQ(t.RichProgresso->LineAttributes(ultima).Color, U_eDoc_Comum::kCorFalha) << nome;
                EXPECT_TRUE(entregues->Paginas("xdg-open").empty()) << nome;
                const std::string escrito = t.GetNomeDiretorioTemp() + c.chave + ".pdf";
                EXPECT_FALSE(std::filesystem::exists(escrito)) << nome;
                std::filesystem::remove(escrito);
            }
            erp.Ui().CloseForm(&t);
        });
        f->gerenciarNFe(31000);
        EXPECT_TRUE(mostrou) << c.chave;
    }
}


size_t Vezes(const std::string& texto, const std::string& parte) {
    size_t n = 0;
    for (size_t i = texto.find(parte); i != std::string::npos; i = texto.find(parte, i + 1)) ++n;
    return n;
}

// "Comprovantes": a typed normal-emission invoice refuses the receipt by its
// number; one whose own category issues papers without fiscal validity
// gets it. Thirty item lines make three chunks of two copies, the totals on
// the third, the amount "R$ 1.234,50" in the payment receipt; the orders'
// batches print their slaughter records on a page of their own, under the
// order's customer (its code is not its entity's id); the receipt names the
// order's sales region; the stub list follows with the order's representative
// and collection kind and the NF-e key as a bar code.
TEST_F(Impressao, DeliveryReceiptInChunksOfThirteenLinesWithTwoCopiesAndTheStubList) {
    Romaneio({TNotaTeste{.id = 21000, .itens = 30}, Numero(21003)});
    erp.Script(
        "INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, GERA_DOC_SEM_VALIDADE_FISCAL) "
        "VALUES (21701, 1);"
        "INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (21720, 'CASA DE CARNES BH', 21002);"
        "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (21720, 'ENTIDADE DE OUTRO CLIENTE');"
        "INSERT INTO KORVA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (21730, 'TRIANGULO MINEIRO');"
        "INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME) VALUES (21740, 'JOSE REPRESENTANTE');"
        "INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (21750, 'BOLETO BANCARIO');"
        "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, "
        "SEQUENCIAL_REGIAO_VENDA, CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA) VALUES (21700, 1, 21720, 21701, 21730, 21740, "
        "21750);"
        "UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 21700, SEQUENCIAL_CATEGORIA_PEDIDO = 21701 "
        "WHERE ID_NOTA_FISCAL = 21000;"
        "UPDATE KORVA_NFE.ITEM_NOTA SET QUANTIDADE = 1, VALOR_UNITARIO = 41.15 WHERE ID_NOTA_FISCAL = 21000;"
        "INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, QUANTIDADE, VALOR_UNITARIO) "
        "VALUES (21710, 21700, 2, 30);"
        // The box loaded weighs 100.5 kg; the entry batch it came from weighed more.
        "INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO) "
        "VALUES (21711, 21710, 100.5);"
        "INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, PESO) VALUES (21712, 21711, 250);"
        "INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, DATA) VALUES (21715, DATE '2026-12-01');"
        "INSERT INTO KORVA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, SEQUENCIA_ABATE) VALUES (21714, 21715, 345);"
        "INSERT INTO KORVA_PCP.QUARTEIO (ID_QUARTEIO, ID_REGISTRO_ABATE, ID_LOTE_ENTRADA) VALUES (21713, 21714, 21712)");
    Gerenciar([&](TF_eDoc_Nativo& t) {
        std::vector<std::vector<std::string>> previas;
        size_t barras = 0;  // the filled bars of the stub list's page
        int dialogos = 0;
        bool semOpcao = false;
        erp.Ui().OnModal<TF_eDoc_Impressao_Comprovantes>(
            "TF_eDoc_Impressao_Comprovantes", [&](TF_eDoc_Impressao_Comprovantes& d) {
                ++dialogos;
                EXPECT_EQ(d.Caption(), "Impressão Comprovantes");
                EXPECT_EQ(d.B_Visualiza->Caption(), "&Visualiza");
                EXPECT_EQ(d.B_Imprime->Caption(), "Im&prime");
                EXPECT_TRUE(d.cbxComprovanteEntrega->Checked());
                EXPECT_TRUE(d.cbxRelacaoCanhotos->Checked());
                if (semOpcao) {
                    // Nothing ticked: the warning and the dialog stays.
                    d.cbxComprovanteEntrega->SetChecked(false);
                    d.cbxRelacaoCanhotos->SetChecked(false);
                    erp.Ui().Click(d.B_Imprime);
                    EXPECT_TRUE(erp.Ui().Shown("Não foi selecionado uma opção para impressão!"));
                    erp.Ui().CloseForm(&d);
                    return;
                }
                erp.Ui().Click(d.B_Visualiza);
            });
        // The preview of each report, its pages kept.
        erp.Ui().OnModal("TF_Preview", [&](vcl::TCustomForm& p) {
            if (!previas.empty()) {
                barras = 0;
                for (const rpt::TPageItem& i : t.ppCanhotos->Pages().at(0).Items) barras += i.Kind == rpt::TItemKind::Rect;
            }
            previas.push_back(fiscaltest::TextosDoRelatorio(previas.empty() ? *t.ppComprovante : *t.ppCanhotos));
            erp.Ui().CloseForm(&p);
        });

        Marca(t, {21000, 21003});
        ASSERT_TRUE(erp.Ui().Click(t.btnComprovante));
        EXPECT_TRUE(erp.Ui().Shown(std::string("Os Documentos 21003") + kNaoImpressos)) << erp.Ui().Texts().back();
        EXPECT_EQ(dialogos, 0);
        EXPECT_TRUE(previas.empty());

        semOpcao = true;
        Marca(t, {21000});
        ASSERT_TRUE(erp.Ui().Click(t.btnComprovante));
        EXPECT_EQ(dialogos, 1);
        EXPECT_TRUE(previas.empty()) << "cancelled: nothing printed";

        semOpcao = false;
        for (int recibo : {0, 1}) {
            erp.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_RECIBO_PGTO_ENTREGA = " + std::to_string(recibo) +
                     ", IMP_RASTREAB_COMPROV_ENTREGA = " + std::to_string(1 - recibo));
            t.Q_ParametrosVendas->Close();
            previas.clear();
            ASSERT_TRUE(erp.Ui().Click(t.btnComprovante));
            ASSERT_EQ(previas.size(), 2u) << "the receipt, then the stub list";
            const std::vector<std::string>& paginas = previas[0];
            // With traceability its summary takes a page of its own.
            ASSERT_EQ(paginas.size(), recibo ? 3u : 4u) << recibo;
            for (size_t i = 0; i < 3; ++i) {
                const std::string& p = paginas[i];
                EXPECT_EQ(Vezes(p, "1a. Via"), 1u) << i;
                EXPECT_EQ(Vezes(p, "2a. Via"), 1u) << i;
                EXPECT_EQ(Vezes(p, "CARNE BOVINA DESOSSADA RESFRIADA"), i < 2 ? 26u : 8u) << i << "\n" << p;
                EXPECT_EQ(Vezes(p, "Continua na próxima página"), i < 2 ? 2u : 0u) << i;
                EXPECT_EQ(Vezes(p, "Valor Total"), i < 2 ? 0u : 2u) << i;
                EXPECT_NE(p.find("\n" + std::to_string(i + 1) + "\nde\n3\n"), std::string::npos) << i << "\n" << p;
            }
            EXPECT_NE(paginas[2].find("1.234,50"), std::string::npos) << paginas[2];
            EXPECT_NE(paginas[0].find("Região:\nTRIANGULO MINEIRO\n"), std::string::npos) << paginas[0];
            // The payment receipt at the foot of the receipt pages with the
            // parameter; never on the traceability's page.
            EXPECT_EQ(paginas[0].find("Recebemos de CASA DE CARNES BH (98.765.432/0001-98) a importância de R$ 1.234,50") !=
                          std::string::npos,
                      recibo == 1)
                << paginas[0];
            EXPECT_EQ(paginas.back().find("RECIBO") != std::string::npos, recibo == 1) << paginas.back();
            if (!recibo) {
                EXPECT_NE(paginas[3].find("Comprovante de entrega de mercadorias"), std::string::npos);
                EXPECT_NE(paginas[3].find("345"), std::string::npos) << paginas[3];
                EXPECT_NE(paginas[3].find("01/12/2026"), std::string::npos) << paginas[3];
                EXPECT_NE(paginas[3].find("3.015,00"), std::string::npos) << "100.5 kg at 30" << paginas[3];
                EXPECT_EQ(paginas[3].find("7.500,00"), std::string::npos) << "not the entry batch's" << paginas[3];
                EXPECT_NE(paginas[3].find("CASA DE CARNES BH  98.765.432/0001-98"), std::string::npos) << paginas[3];
                EXPECT_EQ(paginas[3].find("ENTIDADE DE OUTRO CLIENTE"), std::string::npos) << paginas[3];
            }
            const std::vector<std::string>& canhotos = previas[1];
            ASSERT_EQ(canhotos.size(), 1u);
            EXPECT_NE(canhotos[0].find("Relação de Canhotos"), std::string::npos);
            EXPECT_NE(canhotos[0].find("No. 21000"), std::string::npos);
            EXPECT_NE(canhotos[0].find("30.000,00"), std::string::npos) << canhotos[0];
            for (const char* texto : {"Pedido:\n21700\n", "Repres.:\nJOSE REPRESENTANTE\n", "Cobrança:\nBOLETO BANCARIO\n"})
                EXPECT_NE(canhotos[0].find(texto), std::string::npos) << texto << "\n" << canhotos[0];
            EXPECT_EQ(canhotos[0].find(Nfe(21000, "CHAVE_ACESSO")), std::string::npos) << "a bar code, not a text";
            EXPECT_GT(barras, 30u);
        }
        // A slaughter record whose batch has no date prints no date.
        erp.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_RECIBO_PGTO_ENTREGA = 0, IMP_RASTREAB_COMPROV_ENTREGA = 1");
        erp.Exec("UPDATE KORVA_PEC.LOTE_ABATE SET DATA = NULL WHERE ID_LOTE_ABATE = 21715");
        t.Q_ParametrosVendas->Close();
        previas.clear();
        ASSERT_TRUE(erp.Ui().Click(t.btnComprovante));
        ASSERT_EQ(previas.size(), 2u);
        ASSERT_EQ(previas[0].size(), 4u);
        EXPECT_NE(previas[0][3].find("345"), std::string::npos) << previas[0][3];
        EXPECT_EQ(previas[0][3].find("1899"), std::string::npos) << previas[0][3];
        // A load of over a million reais: the receipt's amount in full, not
        // the mask's hashes (the plant printing the payment receipt).
        erp.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_RECIBO_PGTO_ENTREGA = 1");
        t.Q_ParametrosVendas->Close();
        erp.Exec("UPDATE KORVA_NFE.ITEM_NOTA SET VALOR_UNITARIO = 41666.5 WHERE ID_NOTA_FISCAL = 21000");
        previas.clear();
        ASSERT_TRUE(erp.Ui().Click(t.btnComprovante));
        ASSERT_FALSE(previas.empty());
        EXPECT_NE(previas[0][0].find("a importância de R$ 1.249.995,00"), std::string::npos) << previas[0][0];
        // Under a real: the units' zero.
        erp.Exec("UPDATE KORVA_NFE.ITEM_NOTA SET VALOR_UNITARIO = 0.01 WHERE ID_NOTA_FISCAL = 21000");
        previas.clear();
        ASSERT_TRUE(erp.Ui().Click(t.btnComprovante));
        ASSERT_FALSE(previas.empty());
        EXPECT_NE(previas[0][0].find("a importância de R$ 0,30"), std::string::npos) << previas[0][0];
    });
}
// A receipt of two notes: every note's page carries the payment receipt
// when the plant prints it and none carries it when it does not, whichever
// note comes last; a setting left empty prints none.
TEST_F(Impressao, EveryNotesPageFollowsThePaymentReceiptSetting) {
    TNotaTeste primeira = Numero(21000), segunda = Numero(21001);
    primeira.formaEmissao = segunda.formaEmissao = 5;
    Romaneio({primeira, segunda});
    Gerenciar([&](TF_eDoc_Nativo& t) {
        std::vector<rpt::TPage> paginas;
        PreviaDosComprovantes(t, paginas);
        for (const auto& [valor, recibos] :
             std::initializer_list<std::pair<const char*, size_t>>{{"0", 0}, {"1", 1}, {"NULL", 0}}) {
            SCOPED_TRACE(valor);
            erp.Exec(std::string("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_RECIBO_PGTO_ENTREGA = ") + valor);
            t.Q_ParametrosVendas->Close();
            paginas.clear();
            Marca(t, {21000, 21001});
            ASSERT_TRUE(erp.Ui().Click(t.btnComprovante));
            ASSERT_EQ(paginas.size(), 2u) << "a page per note";
            for (size_t p = 0; p < paginas.size(); ++p) {
                std::string textos;
                for (const rpt::TPageItem& i : paginas[p].Items) textos += i.Text + "\n";
                EXPECT_NE(textos.find("NFE " + std::to_string(21000 + p)), std::string::npos) << p << "\n" << textos;
                EXPECT_EQ(Vezes(textos, "RECIBO"), recibos) << p << "\n" << textos;
                EXPECT_EQ(Vezes(textos, "Recebemos de CASA DE CARNES BH (98.765.432/0001-98) a importância de R$ "),
                          recibos)
                    << p << "\n" << textos;
                EXPECT_EQ(Vezes(textos, "Assinatura"), recibos) << p;
            }
        }
    });
}

// A receipt of 27 item lines: three pages "1/2/3 de 3"; each copy's item
// block stays 13 lines tall, so the second copy, the totals row and the
// titles stand at the same height on the last page (one line) as on the
// full ones, and the totals show on page 3 alone.
TEST_F(Impressao, ReceiptOfTwentySevenLinesKeepsItsBlocksInPlaceOnEveryPage) {
    Romaneio({TNotaTeste{.id = 21000, .itens = 27, .formaEmissao = 5}});
    Gerenciar([&](TF_eDoc_Nativo& t) {
        std::vector<rpt::TPage> paginas;
        PreviaDosComprovantes(t, paginas);
        Marca(t, {21000});
        ASSERT_TRUE(erp.Ui().Click(t.btnComprovante));
        ASSERT_EQ(paginas.size(), 3u);
        // The heights of a text on a page, in order.
        auto alturas = [](const rpt::TPage& p, const std::string& texto) {
            std::vector<double> y;
            for (const rpt::TPageItem& i : p.Items)
                if (i.Kind == rpt::TItemKind::Text && i.Text == texto) y.push_back(i.Y);
            return y;
        };
        auto linhas = [](const rpt::TPage& p) {
            size_t n = 0;
            for (const rpt::TPageItem& i : p.Items) n += i.Text.find("CARNE BOVINA") == 0;
            return n;
        };
        // Equal to a hundredth of a unit (the filler is worked out in steps).
        auto mesmas = [](const std::vector<double>& a, const std::vector<double>& b) {
            if (a.size() != b.size()) return false;
            for (size_t i = 0; i < a.size(); ++i)
                if (std::abs(a[i] - b[i]) > 0.01) return false;
            return true;
        };
        const std::vector<double> via2 = alturas(paginas[0], "2a. Via"), titulos = alturas(paginas[0], "Títulos:");
        ASSERT_EQ(via2.size(), 1u);
        ASSERT_EQ(titulos.size(), 2u);
        for (size_t i = 0; i < 3; ++i) {
            const rpt::TPage& p = paginas[i];
            EXPECT_EQ(linhas(p), i < 2 ? 26u : 2u) << i;
            EXPECT_TRUE(mesmas(alturas(p, "2a. Via"), via2)) << i;
            EXPECT_TRUE(mesmas(alturas(p, "Títulos:"), titulos)) << i;
            EXPECT_EQ(alturas(p, "Valor Total").size(), i < 2 ? 0u : 2u) << i;
            EXPECT_EQ(alturas(p, "Continua na próxima página ...").size(), i < 2 ? 2u : 0u) << i;
            std::string textos;
            for (const rpt::TPageItem& item : p.Items) textos += item.Text + "\n";
            EXPECT_EQ(Vezes(textos, "\n" + std::to_string(i + 1) + "\nde\n3\n"), 2u) << i;
        }
        // The totals row takes the continuation's place.
        EXPECT_TRUE(mesmas(alturas(paginas[2], "Valor Total"), alturas(paginas[0], "Continua na próxima página ...")));
        // And the last page renders as the clerk sees it.
        EXPECT_FALSE(t.ppComprovante->PageAsPng(3).empty());
    });
}

// Each caption shows `vezes` times on the page, each whole on one line of
// its box (a wider text wraps, its end clipped away), and the texts on its
// row to the right start past that box.
void RotulosInteirosAntesDosValores(const rpt::TPage& pagina, std::initializer_list<const char*> rotulos, size_t vezes) {
    const std::vector<rpt::TPageItem>& itens = pagina.Items;
    for (const char* rotulo : rotulos) {
        size_t vistos = 0;
        for (const rpt::TPageItem& c : itens) {
            if (c.Kind != rpt::TItemKind::Text || c.Text != rotulo) continue;
            ++vistos;
            const double linha = rpt::MeasureTextHeight(c.Text, c.Font, 0, false);
            EXPECT_LE(rpt::MeasureTextHeight(c.Text, c.Font, c.W, true), linha + 0.01) << rotulo << " in " << c.W;
            for (const rpt::TPageItem& v : itens) {
                if (&v != &c && v.Kind == rpt::TItemKind::Text && std::abs(v.Y - c.Y) < 0.01 && v.X > c.X) {
                    EXPECT_GE(v.X, c.X + c.W) << rotulo << " / " << v.Text;
                }
            }
        }
        EXPECT_EQ(vistos, vezes) << rotulo;
    }
}

// The receipt's header captions are read whole beside their values: each
// fits its box on one line (a box too narrow cuts its end off against the
// value, "Ordem Carreg" running into the loading order).
TEST_F(Impressao, ReceiptHeaderCaptionsFitTheirBoxesBesideTheirValues) {
    Romaneio({TNotaTeste{.id = 21000, .itens = 2, .formaEmissao = 5}});
    // A customer's name and a product of real length print whole too.
    erp.Script(
        "UPDATE KORVA_NFE.NOTA_FISCAL SET NOME_DEST = 'SUPERMERCADOS IRMAOS RODRIGUES DE OLIVEIRA LTDA' "
        "WHERE ID_NOTA_FISCAL = 21000;"
        "UPDATE KORVA_NFE.ITEM_NOTA SET DESCRICAO = 'CONTRAFILE BOVINO RESFRIADO EMBALADO A VACUO CX 20KG' "
        "WHERE ID_NOTA_FISCAL = 21000");
    Gerenciar([&](TF_eDoc_Nativo& t) {
        std::vector<rpt::TPage> paginas;
        PreviaDosComprovantes(t, paginas);
        Marca(t, {21000});
        ASSERT_TRUE(erp.Ui().Click(t.btnComprovante));
        ASSERT_FALSE(paginas.empty());
        // One of each in each copy.
        RotulosInteirosAntesDosValores(paginas[0], {"Cliente:", "CNPJ/CPF:", "Documento:", "Pedido:", "Pagamento:",
                                                     "Romaneio:", "Emissão:", "Região:", "Ordem Carreg.:", "Motorista:",
                                                     "Placa:"},
                                       2);
        EXPECT_EQ(textfit::CutTexts(paginas[0]), std::vector<std::string>{});
        EXPECT_NE(textfit::Item(paginas[0], "SUPERMERCADOS IRMAOS RODRIGUES DE OLIVEIRA LTDA"), nullptr);
    });
}

// The stub list's captions of the order line each stand whole in their box,
// their values past it; a long order number leaves a gap before the
// representative's caption; a long collection kind prints whole on the line,
// its box clear of the user's and inside the page.
TEST_F(Impressao, StubListCaptionsFitTheirBoxesBesideTheirValues) {
    Romaneio({TNotaTeste{.id = 21000, .itens = 2, .formaEmissao = 5}});
    erp.Script(
        "INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (9003, 'BOLETO BRADESCO');"
        "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, ID_ESPECIE_COBRANCA)"
        " VALUES (217000001, 1, 9003);"
        "UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 217000001 WHERE ID_NOTA_FISCAL = 21000;"
        "UPDATE KORVA_NFE.NOTA_FISCAL SET NOME_DEST = 'SUPERMERCADOS IRMAOS RODRIGUES DE OLIVEIRA LTDA' "
        "WHERE ID_NOTA_FISCAL = 21000");
    Gerenciar([&](TF_eDoc_Nativo& t) {
        std::vector<rpt::TPage> paginas;
        PreviaDosComprovantes(t, paginas, true);
        Marca(t, {21000});
        ASSERT_TRUE(erp.Ui().Click(t.btnComprovante));
        ASSERT_FALSE(paginas.empty());
        const rpt::TPage& p = paginas[0];
        EXPECT_EQ(textfit::CutTexts(p), std::vector<std::string>{});
        EXPECT_NE(textfit::Item(p, "SUPERMERCADOS IRMAOS RODRIGUES DE OLIVEIRA LTDA"), nullptr);
        RotulosInteirosAntesDosValores(p, {"Pedido:", "Repres.:", "Cobrança:"}, 1);
        const auto texto = [&p](const char* t) {
            return std::find_if(p.Items.begin(), p.Items.end(), [t](const rpt::TPageItem& i) { return i.Text == t; });
        };
        const auto pedido = texto("217000001"), repres = texto("Repres.:");
        ASSERT_NE(pedido, p.Items.end());
        ASSERT_NE(repres, p.Items.end());
        EXPECT_GE(repres->X, pedido->X + rpt::MeasureTextWidth(pedido->Text, pedido->Font) +
                                 rpt::MeasureTextWidth("  ", pedido->Font));
        const auto especie = std::find_if(p.Items.begin(), p.Items.end(),
                                          [](const rpt::TPageItem& i) { return i.Text == "BOLETO BRADESCO"; });
        ASSERT_NE(especie, p.Items.end());
        const rpt::TPageItem& e = *especie;
        EXPECT_LE(rpt::MeasureTextHeight(e.Text, e.Font, e.W, true),
                  rpt::MeasureTextHeight(e.Text, e.Font, 0, false) + 0.01)
            << "in " << e.W;
        EXPECT_LE(e.X + e.W, p.Width);
        for (const rpt::TPageItem& o : p.Items) {
            if (&o != &e && o.Kind == rpt::TItemKind::Text && std::abs(o.Y - e.Y) < 0.01 && o.X > e.X) {
                EXPECT_GE(o.X, e.X + e.W) << o.Text;
            }
        }
    });
}

// The lines of a page's texts that show inside their boxes: a line past a
// box's foot, or a box past the page's, is clipped away on paper.
std::vector<std::string> LinhasVisiveis(const rpt::TPage& p) {
    std::vector<std::string> vistas;
    for (const rpt::TPageItem& i : p.Items) {
        if (i.Kind != rpt::TItemKind::Text || i.Text.empty()) continue;
        std::string ate;
        size_t inicio = 0;
        while (inicio <= i.Text.size()) {
            const size_t fim = std::min(i.Text.find('\n', inicio), i.Text.size());
            const std::string linha = i.Text.substr(inicio, fim - inicio);
            ate += (inicio ? "\n" : "") + linha;
            const double h = rpt::MeasureTextHeight(ate, i.Font, i.W, i.WordWrap);
            if (h <= i.H + 0.01 && i.Y + h <= p.Height + 0.01) vistas.push_back(linha);
            inicio = fim + 1;
        }
    }
    return vistas;
}

// The receipt's titles share their box of fixed height in columns: a sale of
// four instalments shows every one in each copy (two lines of two columns);
// past what the box holds the last place tells how many are left out, and
// every receipt still stands at the height of the others.
TEST_F(Impressao, ReceiptShowsEveryTitleOrSaysHowManyAreLeftOut) {
    Romaneio({TNotaTeste{.id = 21000, .itens = 2, .formaEmissao = 5}});
    Gerenciar([&](TF_eDoc_Nativo& t) {
        std::vector<rpt::TPage> paginas;
        PreviaDosComprovantes(t, paginas);
        int feitas = 2;  // the fixture's two instalments
        for (const int parcelas : {2, 4, 12, 60}) {
            SCOPED_TRACE(parcelas);
            for (; feitas < parcelas; ++feitas)
                erp.Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
                         "PARCELA, DATA_VENCIMENTO, VALOR) SELECT " + std::to_string(210100 + feitas) +
                         ", SEQUENCIAL_NOTA_SAIDA, " + std::to_string(feitas + 1) + ", TRUNC(SYSDATE) + " +
                         std::to_string(60 + 7 * feitas) + ", 1000 FROM KORVA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = 21000");
            paginas.clear();
            Marca(t, {21000});
            ASSERT_TRUE(erp.Ui().Click(t.btnComprovante));
            ASSERT_EQ(paginas.size(), 1u);
            std::set<std::string> vistos;
            size_t fora = 0, marcas = 0;
            for (const std::string& l : LinhasVisiveis(paginas[0])) {
                if (l.find("Parcela ") == 0) vistos.insert(l.substr(0, l.find("  Venc.")));
                if (l.rfind("… +", 0) == 0) {
                    ++marcas;
                    fora += std::stoul(l.substr(std::string("… +").size()));
                }
            }
            // Each copy shows every title, or counts the ones it leaves out.
            EXPECT_EQ(marcas, parcelas > 4 ? 2u : 0u);
            EXPECT_EQ(vistos.size() + fora / 2, size_t(parcelas));
            if (parcelas <= 4) {
                for (int p2 = 1; p2 <= parcelas; ++p2) EXPECT_TRUE(vistos.count("Parcela " + std::to_string(p2))) << p2;
            }
            // The box keeps its height: every receipt as tall as the others.
            for (const rpt::TPageItem& i : paginas[0].Items)
                if (i.Kind == rpt::TItemKind::Text && i.Text.find("Parcela 1  Venc.") == 0) {
                    EXPECT_EQ(i.H, 30) << i.Text;
                }
        }
    });
}

// A load of many slaughter records: the traceability goes on over the pages
// it needs, each record once, none cut off at a page's foot, and none of its
// pages carries the payment receipt.
TEST_F(Impressao, TraceabilityOfManyRecordsFlowsOverPagesWithoutLosingOne) {
    Romaneio({TNotaTeste{.id = 21000, .itens = 2, .formaEmissao = 5}});
    std::string sql =
        "UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_RECIBO_PGTO_ENTREGA = 1, IMP_RASTREAB_COMPROV_ENTREGA = 1;"
        "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE) VALUES (21700, 1, 21002);"
        "UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 21700 WHERE ID_NOTA_FISCAL = 21000;"
        "INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, QUANTIDADE, VALOR_UNITARIO) "
        "VALUES (21710, 21700, 2, 30);"
        "INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO) VALUES (21711, 21710, 100.5);"
        "INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, PESO) VALUES (21712, 21711, 250);"
        "INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, DATA) VALUES (21715, DATE '2026-12-01');";
    const int registros = 250;
    for (int r = 1; r <= registros; ++r)
        sql += "INSERT INTO KORVA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, SEQUENCIA_ABATE) VALUES (" +
               std::to_string(30000 + r) + ", 21715, " + std::to_string(70000 + r) + ");"
               "INSERT INTO KORVA_PCP.QUARTEIO (ID_QUARTEIO, ID_REGISTRO_ABATE, ID_LOTE_ENTRADA) VALUES (" +
               std::to_string(30000 + r) + ", " + std::to_string(30000 + r) + ", 21712);";
    erp.Script(sql);
    Gerenciar([&](TF_eDoc_Nativo& t) {
        std::vector<rpt::TPage> paginas;
        PreviaDoComprovante21000(t, paginas);
        ASSERT_GE(paginas.size(), 4u) << "the receipt and at least three pages of traceability";
        std::map<std::string, int> vezes;
        for (size_t p = 1; p < paginas.size(); ++p) {
            std::string textos;
            for (const rpt::TPageItem& i : paginas[p].Items) {
                textos += i.Text + "\n";
                // Nothing runs into the page's margin.
                if (i.Kind == rpt::TItemKind::Text) {
                    EXPECT_LE(i.Y + i.H, paginas[p].Height - rpt::MmToUnits(10) + 0.01) << p;
                }
            }
            EXPECT_EQ(textos.find("RECIBO"), std::string::npos) << p;
            for (const std::string& l : LinhasVisiveis(paginas[p]))
                if (l.find("01/12/2026") != std::string::npos) ++vezes[rtl::Trim(l.substr(4, 8))];
        }
        EXPECT_NE(fiscaltest::TextosDoRelatorio(*t.ppComprovante)[0].find("RECIBO"), std::string::npos);
        EXPECT_EQ(vezes.size(), size_t(registros));
        for (int r = 1; r <= registros; ++r) EXPECT_EQ(vezes[std::to_string(70000 + r)], 1) << r;
    });
}

// An order billed, cancelled and billed again, whose batch holds both
// quarters of one animal: the traceability lists the batch once, under the
// order's live note, not also under the cancelled one.
TEST_F(Impressao, TraceabilityOfARebilledOrderListsEachBatchOnceUnderItsLiveNote) {
    Romaneio({TNotaTeste{.id = 21000, .itens = 2, .formaEmissao = 5}});
    erp.Script(
        "UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_RECIBO_PGTO_ENTREGA = 0, IMP_RASTREAB_COMPROV_ENTREGA = 1;"
        "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE) VALUES (21700, 1, 21002);"
        "UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 21700 WHERE ID_NOTA_FISCAL = 21000;"
        // The order's first billing, note 20990, cancelled before note 21000 billed it again.
        "INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, SEQUENCIAL_PEDIDO) "
        "VALUES (20990, 1, 20990, 'I', 21700);"
        "INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, QUANTIDADE, VALOR_UNITARIO) "
        "VALUES (21710, 21700, 2, 30);"
        "INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO) VALUES (21711, 21710, 100.5);"
        "INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, PESO) VALUES (21712, 21711, 250);"
        "INSERT INTO KORVA_PEC.LOTE_ABATE (ID_LOTE_ABATE, DATA) VALUES (21715, DATE '2026-12-01');"
        "INSERT INTO KORVA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE, SEQUENCIA_ABATE) VALUES (21714, 21715, 345);"
        "INSERT INTO KORVA_PCP.QUARTEIO (ID_QUARTEIO, ID_REGISTRO_ABATE, ID_LOTE_ENTRADA, BANDA) VALUES (21713, 21714, 21712, 1);"
        "INSERT INTO KORVA_PCP.QUARTEIO (ID_QUARTEIO, ID_REGISTRO_ABATE, ID_LOTE_ENTRADA, BANDA) VALUES (21716, 21714, 21712, 2)");
    erp.Exec("BEGIN KORVA_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA(21700, 20990, 0); END;");
    ASSERT_EQ(erp.Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 20990").AsString(), "C");
    Gerenciar([&](TF_eDoc_Nativo& t) {
        std::vector<rpt::TPage> paginas;
        PreviaDoComprovante21000(t, paginas);
        ASSERT_EQ(paginas.size(), 2u) << "the receipt and the traceability";
        std::vector<std::string> lotes;
        for (const std::string& l : LinhasVisiveis(paginas[1]))
            if (l.find("Pedido 21700") != std::string::npos) lotes.push_back(l);
        ASSERT_EQ(lotes.size(), 1u) << paginas[1].Items.size();
        EXPECT_NE(lotes[0].find("345"), std::string::npos) << lotes[0];
        EXPECT_NE(lotes[0].find("NF 21000"), std::string::npos) << lotes[0];
    });
}

}  // namespace
