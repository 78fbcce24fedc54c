// The night's road of the demo company, as a clerk walks it: the workspace's
// Faturamento tab bills loading list 60001 ("&Faturar"), "&eDoc" opens the
// manager on the billed list, "Envia" sends its NF-e to the local tax
// services, which authorise it, and the authorised NF-e is mailed to the
// customer and printed; then the load's MDF-e, which the company issues
// itself, is generated on the MDFe tab, sent, authorised, mailed and
// closed. The company's components are set up as a plant sets them up: the
// settings files beside the program name the certificate, the company's
// parameters only its password. Each stage checks the rows
// and files it leaves and names itself when it fails. Then the same road
// with the tax service down and with the mail server down, and the whole
// road from an order typed in the order list, whose MDF-e is cancelled.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <unistd.h>
#include <string>
#include <vector>

#include "EdocFixtures.h"
#include "PastaDoTeste.h"
#include "SefazFixture.h"
#include "ServidorSmtp.h"
#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/edoc/U_eDocNFeCancelamento.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "edoc/Schema.h"
#include "edoc/XmlUtil.h"
#include "expedition/U_Login_Confirmacao.h"
#include "finance/pix/PixCDPSPItau.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/detail/Programas.h"
#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "sales/U_DigitacaoPedidoDetalheProduto.h"
#include "support/BancoPix.h"
#include "support/ErpFixture.h"
#include "support/WebhooksDaDemo.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxDBEdit.h"
#include "vcl/cxGrid.h"

namespace {

namespace fs = std::filesystem;

constexpr double kLista = 60001;

// What the screens hand to the desktop's viewer: here each file is kept
// (a copy in `pasta`, named after `prefixo`) while the viewer is set.
struct Visualizador {
    fs::path pasta;
    std::string prefixo;
    std::vector<std::string> abertos;
    Visualizador(fs::path p, std::string nome) : pasta(std::move(p)), prefixo(std::move(nome)) {
        foundation_detail::IniciaPrograma() = [this](const std::vector<std::string>& a) {
            const std::string copia = (pasta / (prefixo + std::to_string(abertos.size()) + ".pdf")).string();
            fs::copy_file(a.back(), copia, fs::copy_options::overwrite_existing);
            abertos.push_back(copia);
            return true;
        };
    }
    ~Visualizador() { foundation_detail::IniciaPrograma() = nullptr; }
    Visualizador(const Visualizador&) = delete;
    Visualizador& operator=(const Visualizador&) = delete;
};

// The text of a PDF of `paginas` pages (pdfinfo, pdftotext).
std::string TextoPdf(const std::string& arquivo, int paginas) {
    std::string info, texto;
    EXPECT_EQ(edoc_test::Executar("pdfinfo '" + arquivo + "'", &info), 0) << info;
    EXPECT_NE(info.find("Pages:           " + std::to_string(paginas) + "\n"), std::string::npos) << info;
    EXPECT_EQ(edoc_test::Executar("pdftotext '" + arquivo + "' -", &texto), 0);
    return texto;
}
std::string Digitos(const std::string& texto) {
    std::string digitos;
    for (char c : texto)
        if (c >= '0' && c <= '9') digitos += c;
    return digitos;
}

class Road : public edoc_test::SefazTest {
protected:
    void SetUp() override {
        rtl::SetClock({});  // the tax services check the documents' dates against today
        SefazTest::SetUp();
        pasta = std::make_unique<fiscaltest::PastaDoTeste>("fat-road-");
        erp.LoadDemo();
        // The demo company with the test certificate's tax number; its
        // parameters name no certificate, only its password.
        // The company's own carrier registration (it issues its loads' manifests) follows it.
        erp.Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET CGC = '12.345.678/0001-90' "
                 " WHERE CGC = (SELECT CGC FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1)");
        erp.Exec("UPDATE KORVA_FIS.EMPRESA SET CGC = '12.345.678/0001-90' WHERE CODIGO_EMPRESA = 1");
        erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET CAMINHO_CERTIFICADO = NULL, SENHA_CERTIFICADO = '" +
                 std::string(edoc_test::kSenha) + "', SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = " +
                 std::to_string(smtp.Porta()) + ", USUARIO_AUT_SMTP = '" + opcoes.usuario + "', SENHA_EMAIL = '" +
                 opcoes.senha + "' WHERE CODIGO_EMPRESA = 1");
        // The components' settings beside the program, as scripts/peers writes them.
        const std::string servidores = ServidoresEm(peer_->Base(), "servidores-road.ini");
        for (const char* tipo : {"NFe", "MDFe"})
            rtl::WriteFileText((pasta->caminho / (rtl::LowerCase(tipo) + "Config.ini")).string(),
                               "[" + std::string(tipo) + "]\r\nUF=SP\r\nAmbiente=2\r\nCaminhoCertificado=" +
                                   edoc_test::Certificados().valido + "\r\nDiretorioEsquemas=" + edoc_test::Esquemas() +
                                   "\r\nArquivoServidores=" + servidores + "\r\nCadeiaCertificados=" + Pasta() +
                                   "ca-servidores.pem" + "\r\nAutoridadesSmtp=" + edoc_test::Certificados().autoridadePem +
                                   "\r\nDiretorioXmlDestinatario=" + (pasta->caminho / "xml").string() +
                                   "\r\nDiretorioTemplates=" FAT_TEMPLATES_DIR "\r\nAtualizarArquivoServidores=0"
                                   "\r\nIntervaloConsulta=0\r\n");
    }
    void TearDown() override {
        for (const auto& falha : erp.Ui().Failures()) ADD_FAILURE() << falha;
        if (f) f->Free();
        pasta.reset();
        SefazTest::TearDown();
    }

    std::string Valor(const std::string& sql) {
        const rtl::Variant v = erp.Scalar(sql);
        return v.IsNull() ? std::string() : v.AsString();
    }

    // The workspace on its Faturamento tab with every situation shown.
    void AbreWorkspace() {
        if (!f) {
            vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
            f = F_Faturamento;
            f->Show();
        }
        ASSERT_TRUE(erp.Ui().SelectPage(f->pgcPrincipal, f->tbsFaturamento));
        Liga({f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados});
    }
    // The clerk ticks each of the situation boxes not yet ticked.
    void Liga(std::initializer_list<vcl::TcxCheckBox*> caixas) {
        for (vcl::TcxCheckBox* cb : caixas)
            if (!cb->Checked()) {
                ASSERT_TRUE(erp.Ui().Click(cb));
            }
    }
    // The clerk ticks the list's box on a grid of the workspace.
    void MarcaEm(vcl::TcxGridDBTableView* v, vcl::TcxGridDBColumn* romaneios, vcl::TcxGridDBColumn* marca,
                 double romaneio) {
        for (int row = 0; row < v->DataController.RowCount(); ++row)
            if (v->DataController.Values(v->DataController.GetRowRecordIndex(row), romaneios->Index()).AsFloat() ==
                romaneio) {
                ASSERT_TRUE(erp.Ui().ClickGridCell(v, row, marca));
                return;
            }
        FAIL() << "list " << romaneio << " is not on the grid " << v->Name();
    }
    void Marca(double romaneio) {
        MarcaEm(f->cxGrid1DBTableView1, f->cxGrid1DBTableView1SEQUENCIAL_ROMANEIO, f->cxRomaneio, romaneio);
    }
    // The workspace's MDFe tab with every situation shown, searched again.
    void MarcaMDFe(double romaneio) {
        ASSERT_TRUE(erp.Ui().SelectPage(f->pgcPrincipal, f->tbsMDFe));
        Liga({f->cbMDFeAbertos, f->cbMDFeEmitidos, f->cbMDFeDenegados, f->cbMDFeEncerrados, f->cbSemMDFe,
              f->cbMDFeCancelados});
        ASSERT_TRUE(erp.Ui().Click(f->B_Localiza));
        MarcaEm(f->grdMDFeDBTableView1, f->DBTVSequencialRomaneio, f->DBTVSelecao, romaneio);
    }
    std::string Mdfe(const std::string& coluna, double romaneio = kLista) {
        return Valor("SELECT " + coluna + " FROM KORVA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = " + Num(romaneio));
    }
    std::string Situacao(double romaneio) {
        f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(romaneio));
        return f->Q_Romaneio->FieldByName("TIPO_ROMANEIO").AsString();
    }

    // The billing tab's "&Faturar" on the list; the NF-e it made.
    std::string Fatura(double romaneio = kLista) {
        AbreWorkspace();
        EXPECT_EQ(Situacao(romaneio), "A");
        Marca(romaneio);
        erp.Ui().AnswerTo("Confirma a geração do Faturamento ?", vcl::mrYes);
        EXPECT_TRUE(erp.Ui().Click(f->b_faturar));
        EXPECT_TRUE(erp.Ui().Shown("Processamento Concluído!")) << testing::PrintToString(erp.Ui().Texts());
        EXPECT_EQ(Situacao(romaneio), "F");
        return Valor("SELECT MIN(ID_NOTA_FISCAL) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = " + Num(romaneio));
    }
    // "&eDoc" on the marked list; `acoes` acts on the manager, which is closed afterwards.
    void Gerencia(const std::function<void(TF_eDoc_Nativo&)>& acoes) { Gerencia(kLista, acoes); }
    void Gerencia(double romaneio, const std::function<void(TF_eDoc_Nativo&)>& acoes) {
        Marca(romaneio);
        bool mostrou = false;
        erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& t) {
            mostrou = true;
            t.FEsperaPrimeiraConsulta = 0;
            acoes(t);
            erp.Ui().CloseForm(&t);
        });
        EXPECT_TRUE(erp.Ui().Click(f->b_eDoc));
        EXPECT_TRUE(mostrou);
    }
    // The billed list's invoice: 30 boxes of FRALDINHA weighing 527.4 kg at
    // 32.90 a kg (17,351.46), to Curitiba PR: interstate sale 6101 at 12 %
    // (2,082.18); three instalments of 30/60/90 days of 5,783.82.
    void ConfereNota(const std::string& nfe, double romaneio) {
        SCOPED_TRACE("stage: the invoice, its items, taxes and titles");
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = " + Num(romaneio)), "1");
        EXPECT_EQ(Valor("SELECT SITUACAO || '|' || UF_DEST || '|' || CODIGO_MUNICIPIO_DEST || '|' || CNPJ_CPF_DEST || '|' "
                        "|| TO_CHAR(VALOR_PRODUTOS, 'FM99990.00') || '|' || TO_CHAR(VALOR_BASE_ICMS, 'FM99990.00') || '|' "
                        "|| TO_CHAR(VALOR_ICMS, 'FM99990.00') || '|' || TO_CHAR(VALOR_TOTAL, 'FM99990.00') "
                        "FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + nfe),
                  "D|PR|4106902|45678901000175|17351.46|17351.46|2082.18|17351.46");
        EXPECT_EQ(Valor("SELECT COUNT(*) || '|' || MIN(CFOP) || '|' || MIN(NCM) || '|' || MIN(SITUACAO_ICMS) || '|' || "
                        "TO_CHAR(SUM(QUANTIDADE), 'FM9990.000') || '|' || TO_CHAR(SUM(VALOR_ICMS), 'FM99990.00') "
                        "FROM KORVA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = " + nfe),
                  "1|6101|02013000|000|527.400|2082.18");
        EXPECT_EQ(Valor("SELECT COUNT(*) || '|' || TO_CHAR(MIN(T.VALOR), 'FM99990.00') || '|' || "
                        "TO_CHAR(MAX(T.VALOR), 'FM99990.00') || '|' || TO_CHAR(SUM(T.VALOR), 'FM99990.00') "
                        "FROM KORVA_FIN.TITULO_RECEBER T, KORVA_MAT.NOTA_SAIDA N "
                        "WHERE T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND N.ID_NOTA_FISCAL = " + nfe),
                  "3|5783.82|5783.82|17351.46");
    }
    // The NF-e authorised by the local tax service and mailed to the customer.
    void ConfereAutorizacao(const std::string& nfe, double romaneio) {
        SCOPED_TRACE("stage: the authorisation written back");
        const std::string sql = " FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + nfe;
        EXPECT_EQ(Valor("SELECT SITUACAO" + sql), "A");
        EXPECT_EQ(Valor("SELECT LENGTH(NUMERO_PROTOCOLO)" + sql), "15");
        const std::string chave = Valor("SELECT CHAVE_ACESSO" + sql);
        EXPECT_EQ(chave.size(), 44u);
        const std::string xml = Valor("SELECT ARQUIVO_NFE" + sql);
        ASSERT_NE(xml.find("<nfeProc"), std::string::npos);
        edoc_test::ValidarResposta(xml, "nfe_4.00/procNFe_v4.00.xsd");
        EXPECT_EQ(edoc_test::Valor(xml, "//n:infNFe/n:total/n:ICMSTot/n:vNF"), "17351.46");
        // The 30 boxes weigh their packaging on the net.
        EXPECT_EQ(edoc_test::Valor(xml, "//n:transp/n:vol/n:pesoL"), "527.400");
        EXPECT_EQ(edoc_test::Valor(xml, "//n:transp/n:vol/n:pesoB"), "540.000");
        EXPECT_EQ(edoc_test::Valor(xml, "//n:transp/n:vol/n:marca"), "KORVA") << "the product's brand";
        EXPECT_EQ(edoc_test::Valor(xml, "//n:protNFe/n:infProt/n:cStat"), "100");
        EXPECT_EQ(edoc_test::Valor(xml, "//n:transp/n:transporta/n:CNPJ"), "33444555000181");
        const std::string arquivo = (pasta->caminho / "autorizada.xml").string();
        rtl::WriteFileText(arquivo, xml);
        std::string saida;
        EXPECT_EQ(edoc_test::VerificarComXmlsec1(arquivo, "http://www.portalfiscal.inf.br/nfe", "infNFe", &saida), 0)
            << saida;
        EXPECT_EQ(Situacao(romaneio), "I");
        // The customer's billing address got the XML and the DANFE.
        const auto mensagens = smtp.Mensagens();
        ASSERT_FALSE(mensagens.empty()) << "no mail after the authorisation";
        EXPECT_NE(mensagens[0].dados.find(chave + ".xml"), std::string::npos);
        EXPECT_NE(mensagens[0].dados.find(chave + ".pdf"), std::string::npos);
        EXPECT_EQ(mensagens[0].destinatarios, std::vector<std::string>{"compras@casadecarnesdotiao.com.br"});
    }
    static std::string Num(double v) { return std::to_string(static_cast<long long>(v)); }
    std::string Nfe(const std::string& id, const std::string& coluna) {
        return Valor("SELECT " + coluna + " FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + id);
    }

    edoc_test::TServidorSmtp::TOpcoes opcoes;
    edoc_test::TServidorSmtp smtp{opcoes};
    std::unique_ptr<fiscaltest::PastaDoTeste> pasta;
    // On a database file, as the demo runs: the supervisor's login reads the
    // users in a session of its own while the list's save holds its transaction.
    static std::string Arquivo() {
        const std::string a =
            (fs::temp_directory_path() / ("fat-road-" + std::to_string(::getpid()) + ".db")).string();
        for (const char* sufixo : {"", "-wal", "-shm"}) fs::remove(a + sufixo);
        return a;
    }
    struct Apaga {
        ~Apaga() { Arquivo(); }
    } apaga;
    testsupport::ErpDatabase erp{"KORVA", Arquivo()};
    TF_Faturamento* f = nullptr;
};

TEST_F(Road, TheListIsBilledSentAuthorisedMailedAndPrinted) {
    std::string nfe;
    {
        SCOPED_TRACE("stage: billing list 60001 on the workspace");
        nfe = Fatura();
    }
    ASSERT_FALSE(nfe.empty()) << "stage: billing left no NF-e";
    ConfereNota(nfe, kLista);
    {
        SCOPED_TRACE("stage: &eDoc sends the NF-e of the billed list");
        Gerencia([&](TF_eDoc_Nativo& t) {
            EXPECT_EQ(t.lblInfoCertificado->Caption(), "") << "the certificate of the settings file is found";
            EXPECT_TRUE(erp.Ui().Click(t.btnEnvia));
            EXPECT_NE(t.RichProgresso->Lines.Text().find("Autorizado o uso da NF-e"), std::string::npos)
                << t.RichProgresso->Lines.Text();
        });
        EXPECT_FALSE(erp.Ui().Shown("Não foi possível localizar o certificado digital"));
    }
    ConfereAutorizacao(nfe, kLista);
    {
        SCOPED_TRACE("stage: the DANFE previewed");
        Visualizador viewer(pasta->caminho, "aberto-");
        Gerencia([&](TF_eDoc_Nativo& t) {
            // Authorised NF-e come unticked: the clerk ticks them all.
            EXPECT_TRUE(erp.Ui().Click(t.b_SelecionarTodos));
            EXPECT_TRUE(erp.Ui().Click(t.btnPreview));
        });
        ASSERT_EQ(viewer.abertos.size(), 1u) << testing::PrintToString(erp.Ui().Texts());
        const std::string texto = TextoPdf(viewer.abertos[0], 1);
        const std::string chave = Valor("SELECT CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + nfe);
        EXPECT_NE(Digitos(texto).find(chave), std::string::npos) << texto;
    }
    {
        SCOPED_TRACE("stage: the load's MDF-e generated on the MDFe tab");
        MarcaMDFe(kLista);
        erp.Ui().ClearLog();
        ASSERT_TRUE(erp.Ui().Click(f->btnGerarMDFe));
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Operação concluída."});
        EXPECT_EQ(Mdfe("SITUACAO_MDFE || '|' || TOTAL_QUANTIDADE_NFE || '|' || TO_CHAR(TOTAL_VALOR_MERCADORIA_TRANSP, "
                       "'FM99990.00')"),
                  "D|1|17351.46");
        EXPECT_EQ(Mdfe("NUMERO_MDFE || '|' || SERIE"), "2111|1") << "the company's next manifest";
    }
    {
        SCOPED_TRACE("stage: e&Doc sends the MDF-e, which is authorised, mailed, then closed");
        MarcaMDFe(kLista);
        erp.Ui().AnswerAlways("Deseja realmente Encerrar esta(s) MDFe(s)?", vcl::mrYes);
        bool mostrou = false;
        erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& t) {
            mostrou = true;
            t.FEsperaPrimeiraConsulta = 0;
            EXPECT_TRUE(t.abaMDFeVisivel());
            EXPECT_TRUE(erp.Ui().Click(t.btnEnvia));
            EXPECT_EQ(Mdfe("SITUACAO_MDFE"), "A") << t.RichProgresso->Lines.Text();
            EXPECT_NE(t.RichProgresso->Lines.Text().find("MDFe: 000002111 : Resultado: 100  Autorizado o uso do MDF-e"),
                      std::string::npos)
                << t.RichProgresso->Lines.Text();
            // "Preview": the one-page DAMDFE with the manifest's key, São Paulo to Curitiba.
            {
                Visualizador viewer(pasta->caminho, "damdfe-");
                EXPECT_TRUE(erp.Ui().Click(t.btnPreview));
                EXPECT_EQ(viewer.abertos.size(), 1u) << testing::PrintToString(erp.Ui().Texts());
                const std::string texto = viewer.abertos.empty() ? std::string() : TextoPdf(viewer.abertos[0], 1);
                EXPECT_NE(Digitos(texto).find(Mdfe("CHAVE_ACESSO")), std::string::npos) << texto;
                for (const char* visto : {"CURITIBA", "KRV6A01", "VALDIR APARECIDO MORAES", "LCR-60001"})
                    EXPECT_NE(rtl::UpperCase(texto).find(visto), std::string::npos) << visto << " in " << texto;
            }
            // Mailed quietly after the authorisation; "Reenvia Email" mails it again.
            erp.Ui().AnswerTo("Deseja reenviar o email da MDFe?", vcl::mrYes);
            EXPECT_TRUE(erp.Ui().Click(t.btnReenvia));
            EXPECT_TRUE(erp.Ui().Click(t.btnEncerra));
            EXPECT_EQ(Mdfe("SITUACAO_MDFE"), "E") << t.RichProgresso->Lines.Text();
            erp.Ui().CloseForm(&t);
        });
        EXPECT_TRUE(erp.Ui().Click(f->b_eDocMDFe));
        EXPECT_TRUE(mostrou);
        EXPECT_EQ(Mdfe("LENGTH(NUMERO_PROTOCOLO) || '|' || LENGTH(NUMERO_PROTOCOLO_ENCERRAMENTO)"), "15|15");
        const std::string xml = Mdfe("ARQUIVO_MDFE");
        ASSERT_NE(xml.find("<mdfeProc"), std::string::npos);
        edoc_test::ValidarResposta(xml, "mdfe_3.00/procMDFe_v3.00.xsd");
        EXPECT_EQ(edoc_test::Valor(xml, "//m:protMDFe/m:infProt/m:cStat"), "100");
        EXPECT_EQ(edoc_test::Valor(xml, "//m:infMDFe/m:infDoc/m:infMunDescarga/m:cMunDescarga"), "4106902");
        EXPECT_EQ(edoc_test::Valor(xml, "//m:infMDFe/m:infDoc/m:infMunDescarga/m:infNFe/m:chNFe"),
                  Nfe(nfe, "CHAVE_ACESSO"));
        EXPECT_EQ(edoc_test::Valor(xml, "//m:infMDFe/m:tot/m:vCarga"), "17351.46");
        EXPECT_EQ(edoc_test::Valor(xml, "//m:infMDFe/m:lacres/m:nLacre"), "LCR-60001") << "the list's seal";
        EXPECT_EQ(edoc_test::Valor(xml, "//m:infMDFe/m:infModal/m:rodo/m:veicTracao/m:placa"), "KRV6A01");
        EXPECT_EQ(edoc_test::Valor(xml, "//m:infMDFe/m:infModal/m:rodo/m:veicTracao/m:condutor/m:CPF"), "11144477735");
        const std::string arquivo = (pasta->caminho / "manifesto.xml").string();
        rtl::WriteFileText(arquivo, xml);
        std::string saida;
        EXPECT_EQ(edoc_test::VerificarComXmlsec1(arquivo, "http://www.portalfiscal.inf.br/mdfe", "infMDFe", &saida), 0)
            << saida;
        // The authorised manifest went to the customer's billing address, XML and DAMDFE attached, twice.
        const std::string chave = Mdfe("CHAVE_ACESSO");
        std::vector<std::vector<std::string>> paraQuem;
        for (const auto& m : smtp.Mensagens())
            if (m.dados.find(chave + ".pdf") != std::string::npos && m.dados.find(chave + ".xml") != std::string::npos)
                paraQuem.push_back(m.destinatarios);
        EXPECT_EQ(paraQuem, (std::vector<std::vector<std::string>>(2, {"compras@casadecarnesdotiao.com.br"})));
        // The workspace's MDFe tab shows the list's manifest closed.
        MarcaMDFe(kLista);
        ASSERT_TRUE(f->Q_MDFe->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(kLista)));
        EXPECT_EQ(f->Q_MDFe->FieldByName("SITUACAO_MDFE").AsString(), "E");
    }
}

// The tax service unreachable while the clerk sends: the NF-e waits in
// processing for its resolve, nothing authorised, the list still billed.
TEST_F(Road, WithTheTaxServiceDownTheNFeWaitsInProcessingAndTheListStaysBilled) {
    const std::string nfe = Fatura();
    ASSERT_FALSE(nfe.empty());
    peer_.reset();
    Gerencia([&](TF_eDoc_Nativo& t) {
        EXPECT_TRUE(erp.Ui().Click(t.btnEnvia));
        EXPECT_EQ(t.RichProgresso->Lines.Text().find("Autorizado o uso da NF-e"), std::string::npos);
        EXPECT_TRUE(t.btnEnvia->Enabled()) << "the buttons come back after the failure";
    });
    EXPECT_EQ(Nfe(nfe, "SITUACAO"), "P");
    EXPECT_EQ(Nfe(nfe, "NUMERO_PROTOCOLO"), "");
    EXPECT_NE(Nfe(nfe, "CHAVE_ACESSO"), "") << "the record keeps its key for the resolve";
    EXPECT_EQ(Valor("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = " + nfe), "G");
    EXPECT_EQ(Situacao(kLista), "F");
}

// The mail server down: the authorisation stands; the automatic mail fails
// silently and "Reenvia Email" shows the failure in red.
TEST_F(Road, WithTheMailServerDownTheAuthorisationStandsAndTheResendShowsTheError) {
    const std::string nfe = Fatura();
    ASSERT_FALSE(nfe.empty());
    smtp.Stop();
    Gerencia([&](TF_eDoc_Nativo& t) {
        EXPECT_TRUE(erp.Ui().Click(t.btnEnvia));
        EXPECT_NE(t.RichProgresso->Lines.Text().find("Autorizado o uso da NF-e"), std::string::npos)
            << t.RichProgresso->Lines.Text();
        t.RichProgresso->Lines.Clear();
        erp.Ui().AnswerTo("email dos boletos", vcl::mrNo);
        erp.Ui().AnswerTo("Deseja reenviar", vcl::mrYes);
        EXPECT_TRUE(erp.Ui().Click(t.btnReenvia));
        const std::string recusa = "Não foi possível conectar ao servidor SMTP 127.0.0.1:" + std::to_string(smtp.Porta());
        EXPECT_NE(t.RichProgresso->Lines.Text().find(recusa), std::string::npos) << t.RichProgresso->Lines.Text();
        // Named once: no transport sentence repeating it.
        EXPECT_EQ(t.RichProgresso->Lines.Text().find(recusa + ":"), std::string::npos) << t.RichProgresso->Lines.Text();
    });
    EXPECT_EQ(Nfe(nfe, "SITUACAO"), "A");
    EXPECT_EQ(Situacao(kLista), "I");
    EXPECT_TRUE(smtp.Mensagens().empty());
}

// The list of reclassified batches, billed once its reclassification is
// posted to the integration API: its NF-e carries the boxes' NCM, passes the
// schema and is authorised.
TEST_F(Road, TheReclassifiedBatchesListIsBilledAndItsNFeAuthorised) {
    constexpr double lista = 9933001;
    const auto servico = testsupport::WebhooksDaDemo(erp);
    const std::string nfe = Fatura(lista);
    ASSERT_FALSE(nfe.empty());
    EXPECT_EQ(servico->Documentos().size(), 1u) << "the reclassification posted before the billing committed";
    Gerencia(lista, [&](TF_eDoc_Nativo& t) {
        EXPECT_TRUE(erp.Ui().Click(t.btnEnvia));
        EXPECT_NE(t.RichProgresso->Lines.Text().find("Autorizado o uso da NF-e"), std::string::npos)
            << t.RichProgresso->Lines.Text();
    });
    EXPECT_EQ(Nfe(nfe, "SITUACAO"), "A");
    const std::string xml = Nfe(nfe, "ARQUIVO_NFE");
    ASSERT_NE(xml.find("<nfeProc"), std::string::npos);
    edoc_test::ValidarResposta(xml, "nfe_4.00/procNFe_v4.00.xsd");
    EXPECT_EQ(edoc_test::Valor(xml, "//n:det/n:prod/n:xProd"), "FRALDINHA BOVINA CX 18KG");
    EXPECT_EQ(edoc_test::Valor(xml, "//n:det/n:prod/n:NCM"), "02013000");
    EXPECT_EQ(edoc_test::Valor(xml, "//n:infNFe/n:total/n:ICMSTot/n:vNF"), "5935.16") << "180.4 kg at 32.90";
}

using testsupport::BancoPix;

// The road from the typed order: the clerk types the order of customer 104
// in the order list, ships it on the Expedição tab, loads it on a new list
// on the Romaneio tab (the supervisor admitting the customer's overdue
// titles), closes the list with its freight and seal, bills it and sends
// its NF-e, which the local tax service authorises; the list's MDF-e is
// generated, authorised and cancelled.
TEST_F(Road, FromTheTypedOrderToTheAuthorisedNFe) {
    // The list's detail reads the head office's database behind the link MASTER.
    struct Master {
        std::string caminho = testsupport::CriaBancoMaster("road");
        ~Master() { testsupport::ApagaBancoMaster(caminho); }
    } master;
    erp.Engine().AttachMaster(master.caminho);
    // The slips open in the desktop's viewer: here their file is kept.
    Visualizador viewer(pasta->caminho, "boletos-");
    const std::vector<std::string>& abertos = viewer.abertos;
    // The Itaú account draws a PIX charge for each slip from the bank's API on
    // 127.0.0.1, with the company's client, secret and certificate.
    BancoPix pix(pasta->caminho / "pix");
    erp.Exec("UPDATE KORVA_FIN.PARAMETROS_COBRANCA SET " + pix.ColunasCobranca() +
             " WHERE CODIGO_EMPRESA = 1 AND SEQUENCIAL_CONTA_CORRENTE = 9341 AND ID_ESPECIE_COBRANCA = 9001");
    // The charge names the receiver's town: the account's branch address.
    erp.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET CIDADE = 'SAO PAULO', CEP = '01310-100', UF = 'SP' "
             "WHERE SEQUENCIAL_CONTA_CORRENTE = 9341");
    double pedido = 0;
    {
        // "&Novo": customer 104, the night's category 60001, the retail table
        // 100, 30/60/90 days, by Itaú slip (species 9001).
        SCOPED_TRACE("stage: the order typed in the order list");
        vcl::CreateForm<TF_DigitacaoPedido>(nullptr, F_DigitacaoPedido);
        TF_DigitacaoPedido* lista = F_DigitacaoPedido;
        lista->ClearOnFree(lista);
        lista->Show();
        bool mostrado = false;
        erp.Ui().OnModal<TF_DigitacaoPedidoDetalhe>("F_DigitacaoPedidoDetalhe", [&](TF_DigitacaoPedidoDetalhe& d) {
            mostrado = true;
            // Each code typed and left, as the clerk tabs through the header.
            erp.Ui().Type(d.DBEdit4, "104");
            erp.Ui().Type(d.DBEdit3, "60001");
            erp.Ui().Type(d.DBEdit5, "100");
            erp.Ui().Type(d.DBEdit6, "30/60/90");
            erp.Ui().Type(d.DBEdit11, "9001");
            // The first item: 540 kg of flank steak at the table's free price
            // of 32,90.
            erp.Ui().OnModal<TF_DigitacaoPedidoDetalheProduto>("F_DigitacaoPedidoDetalheProduto",
                                                               [&](TF_DigitacaoPedidoDetalheProduto& p) {
                erp.Ui().Type(p.Codigo_Produto, "60001");
                erp.Ui().Type(p.DBEdit2, "540");
                erp.Ui().Type(p.DBEdit3, "32,9");
                erp.Ui().Click(p.B_Grava);
                if (p.Visible()) erp.Ui().Click(p.B_Sair);
            });
            // Leaving the species opens the item dialog; the item saved, the
            // clerk closes the order, approved at once.
            erp.Ui().Focus(d.CheckBox1);
            erp.Ui().Click(d.B_FecharPedido);
            pedido = d.MainTable->FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
            if (d.Visible()) erp.Ui().Click(d.B_Sair);
            if (d.Visible()) d.Close();
        });
        erp.Ui().Click(lista->B_Novo);
        EXPECT_TRUE(mostrado);
        lista->Free();
        EXPECT_EQ(Valor("SELECT CODIGO_CLIENTE || '|' || SITUACAO || '|' || FECHADO || '|' || SEQUENCIAL_CATEGORIA_PEDIDO "
                        "|| '|' || SEQUENCIAL_CONDICAO_PAGAMENTO || '|' || ID_ESPECIE_COBRANCA || '|' || "
                        "SEQUENCIAL_TABELA_PRECO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + Num(pedido)),
                  "104|A|1|60001|60001|9001|1");
        EXPECT_EQ(Valor("SELECT COUNT(*) || '|' || MIN(SEQUENCIAL_PRODUTO) || '|' || TO_CHAR(SUM(QUANTIDADE), 'FM9990.000') "
                        "|| '|' || TO_CHAR(MIN(VALOR_UNITARIO), 'FM990.00') || '|' || MIN(MODO_EMBARQUE) "
                        "FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " + Num(pedido)),
                  "1|60001|540.000|32.90|B");
    }
    ASSERT_GT(pedido, 0) << "stage: the order list saved no order";
    {
        // 30 boxes shipped, weighing 527.4 kg net and 540 kg gross.
        SCOPED_TRACE("stage: the order shipped on the Expedição tab");
        vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
        f = F_Faturamento;
        f->Show();
        ASSERT_EQ(f->pgcPrincipal->ActivePage(), f->tbsExpedicao);
        erp.Ui().Type(f->edtPedidoExpedicao, Num(pedido));
        erp.Ui().Press(vcl::VK_RETURN);
        ASSERT_EQ(f->Q_Item_Pedido->RecordCount(), 1) << testing::PrintToString(erp.Ui().Texts());
        erp.Ui().Act([&] {
            db::TQuery* q = f->Q_Item_Pedido;
            q->Edit();
            q->FieldByName("QUANTIDADE_EXPEDIDO").SetAsFloat(30);
            q->FieldByName("QUANTIDADE_PESO").SetAsFloat(527.4);
            q->FieldByName("QUANTIDADE_PESO_BRUTO").SetAsFloat(540);
            q->Post();
        });
        erp.Ui().AnswerTo("Deseja concluir a expedição do pedido?", vcl::mrYes);
        erp.Ui().Press(vcl::VK_F5);
        EXPECT_EQ(Valor("SELECT EXPEDIDO || '|' || QUANTIDADE_EXPEDIDO || '|' || TO_CHAR(QUANTIDADE_PESO, 'FM9990.000') "
                        "|| '|' || QUANTIDADE_PESO_BRUTO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " + Num(pedido)),
                  "1|30|527.400|540");
    }
    double lista = 0;
    {
        SCOPED_TRACE("stage: the loading list made on the Romaneio tab");
        ASSERT_TRUE(erp.Ui().SelectPage(f->pgcPrincipal, f->tbsRomaneio));
        erp.Ui().Act([&] {
            ASSERT_TRUE(f->Q_PedidosExpedidos->Locate("SEQUENCIAL_PEDIDO", rtl::Variant(pedido)));
            f->Q_PedidosExpedidos->Edit();
            f->Q_PedidosExpedidos->FieldByName("SELECIONA").SetAsInteger(1);
            f->Q_PedidosExpedidos->Post();
        });
        erp.Ui().Click(f->btnAdicionar);
        lista = f->Q_RomaneioTMP->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
        erp.Ui().SelectPage(f->pgcRomaneio, f->tbsDadosTransporte);
        erp.Ui().Type(f->DBEdit2, "1");
        erp.Ui().Type(f->DBEdit7, "2");
        erp.Ui().Focus(f->DBEdit1);
        erp.Ui().AnswerTo("Deseja liberar o Romaneio para o Faturamento?", vcl::mrYes);
        // The demo customer owes overdue titles: the supervisor admits the order.
        erp.Ui().AnswerTo("O cliente \"104 - CASA DE CARNES DO TIAO\" possui título vencido desde", vcl::mrYes);
        erp.Ui().OnModal<TF_Login_Confirmacao>("TF_Login_Confirmacao", [&](TF_Login_Confirmacao& d) {
            d.Usuario->SetText("");
            erp.Ui().Type(d.Usuario, "supervisor");
            erp.Ui().Type(d.Senha, "supervisor");
            erp.Ui().Click(d.B_OK);
        });
        erp.Ui().Click(f->btnGravaRomaneio);
        EXPECT_EQ(Valor("SELECT CODIGO_EMPRESA || '|' || CODIGO_MODALIDADE_FRETE || '|' || SEQUENCIAL_TRANSPORTADORA || '|' "
                        "|| CODIGO_VEICULO || '|' || PLACA_VEICULO || '|' || NUMERO_LACRE || '|' || EXPEDIDO "
                        "FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + Num(lista)),
                  "1|0|1|2|FRL2D34||1");
        EXPECT_EQ(Valor("SELECT SEQUENCIAL_ROMANEIO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + Num(pedido)), Num(lista));
    }
    ASSERT_GT(lista, 0) << "stage: the Romaneio tab made no list";
    {
        // The plant pays the carrier (modality 0): the closing spreads the
        // table freight over the list's orders; the invoice carries none.
        SCOPED_TRACE("stage: F&echamento with the list's freight");
        ASSERT_TRUE(erp.Ui().SelectPage(f->pgcPrincipal, f->tbsFaturamento));
        for (vcl::TcxCheckBox* cb : {f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados})
            if (!cb->Checked()) {
                ASSERT_TRUE(erp.Ui().Click(cb));
            }
        Marca(lista);
        bool mostrado = false;
        erp.Ui().OnModal<TF_Faturamento_Detalhe_Romaneio>("TF_Faturamento_Detalhe_Romaneio",
                                                          [&](TF_Faturamento_Detalhe_Romaneio& d) {
            mostrado = true;
            EXPECT_TRUE(d.TBS_frete->TabVisible());
            // The carriers' system asks the list's kind of transport.
            EXPECT_TRUE(erp.Ui().Select(d.cmbTipoOperacaoTransportadora, "VENDA-MI - VENDA MERCADO INTERNO"));
            ASSERT_TRUE(erp.Ui().SelectPage(d.pgc_dados_gerais, d.TBS_frete));
            EXPECT_TRUE(erp.Ui().Type(d.DBEdit101, "850"));
            EXPECT_TRUE(erp.Ui().Press("Tab"));
            erp.Ui().AnswerTo("Deseja fechar o cálculo do frete ?", vcl::mrYes);
            EXPECT_TRUE(erp.Ui().Click(d.b_FecharFrete));
            // Sealed, the list is closed and released for billing.
            ASSERT_TRUE(erp.Ui().SelectPage(d.pgc_dados_gerais, d.tbsDadosGerais));
            EXPECT_TRUE(erp.Ui().Type(d.DBEdit6, "LCR-9880001"));
            erp.Ui().AnswerTo("Deseja fechar o Romaneio? ", vcl::mrYes);
            EXPECT_TRUE(erp.Ui().Click(d.btnEncerrar));
            EXPECT_EQ(d.btnEncerrar->Caption(), "&Reabrir Romaneio");
            erp.Ui().Click(d.B_Grava);
            if (d.Showing()) erp.Ui().Click(d.B_Sair);
        });
        ASSERT_TRUE(erp.Ui().Click(f->b_fechamento));
        EXPECT_TRUE(mostrado) << testing::PrintToString(erp.Ui().Texts());
        EXPECT_EQ(Valor("SELECT TO_CHAR(VALOR_FRETE_PAGAR, 'FM9990.00') FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                        Num(pedido)), "850.00");
        EXPECT_EQ(Valor("SELECT TO_CHAR(VALOR_FRETE, 'FM9990.00') || '|' || NUMERO_LACRE || '|' || "
                        "NVL2(DATA_FECHAMENTO_FRETE, 'F', '') || '|' || USUARIO_LIBERACAO_FATURAMENTO "
                        "FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + Num(lista)),
                  "850.00|LCR-9880001|F|KORVA");
        EXPECT_EQ(Situacao(lista), "A");
    }
    std::string nfe;
    {
        SCOPED_TRACE("stage: &Faturar on the closed list");
        nfe = Fatura(lista);
    }
    ASSERT_FALSE(nfe.empty()) << "stage: billing left no NF-e";
    ConfereNota(nfe, lista);
    EXPECT_EQ(Nfe(nfe, "NVL(VALOR_FRETE, 0)"), "0") << "the plant's own freight stays off the invoice";
    {
        SCOPED_TRACE("stage: &eDoc sends the NF-e of the typed order");
        Gerencia(lista, [&](TF_eDoc_Nativo& t) {
            // The bank's PIX API unreachable: the NF-e is authorised, its slips
            // wait without a charge and the log says why.
            const TItauHosts hosts = ItauHosts();
            ItauHosts().API = ItauHosts().STS = ItauHosts().Portal = "https://127.0.0.1:1";
            EXPECT_TRUE(erp.Ui().Click(t.btnEnvia));
            ItauHosts() = hosts;
            EXPECT_NE(t.RichProgresso->Lines.Text().find("Autorizado o uso da NF-e"), std::string::npos)
                << t.RichProgresso->Lines.Text();
            EXPECT_NE(t.RichProgresso->Lines.Text().find("Erro HTTP: 0, Metodo: POST, URL: https://127.0.0.1:1/as/token.oauth2"),
                      std::string::npos)
                << t.RichProgresso->Lines.Text();
            EXPECT_EQ(Valor("SELECT COUNT(LINHA_DIGITAVEL_BOLETO) FROM KORVA_FIN.TITULO_RECEBER T, KORVA_MAT.NOTA_SAIDA N "
                            "WHERE T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND N.ID_NOTA_FISCAL = " + nfe),
                      "0");
            EXPECT_TRUE(abertos.empty());
            // The bank back, "Gerar Boleto" makes the pending slips with their charges.
            t.RichProgresso->Lines.Clear();
            EXPECT_TRUE(erp.Ui().Click(t.btnGerarBoleto));
            EXPECT_NE(t.RichProgresso->Lines.Text().find("Geração dos Boletos Concluída..."), std::string::npos)
                << t.RichProgresso->Lines.Text();
        });
    }
    {
        // Bank 341, the due factor of each instalment and its 5,783.82.
        SCOPED_TRACE("stage: the slips of the titles after the authorisation");
        const auto slips = erp.Rows(
            "SELECT T.CODIGO_BANCO, T.SEQUENCIAL_CONTA_CORRENTE, T.LINHA_DIGITAVEL_BOLETO, "
            "       TRUNC(T.DATA_VENCIMENTO) - TO_DATE('22/02/2025', 'DD/MM/YYYY') + 1000, "
            "       T.QR_CODE_ID_LOCATION, T.QR_CODE_LOCATION, T.QR_CODE_COPIA_COLA "
            "  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_MAT.NOTA_SAIDA N "
            " WHERE T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND N.ID_NOTA_FISCAL = " + nfe +
            " ORDER BY T.PARCELA");
        ASSERT_EQ(slips.size(), 3u);
        for (const auto& s : slips) {
            EXPECT_EQ(rtl::VarToStr(s[0]) + "|" + rtl::VarToStr(s[1]), "341|9341");
            const std::string linha = rtl::VarToStr(s[2]);
            ASSERT_EQ(linha.size(), 54u) << linha;
            EXPECT_EQ(linha.substr(0, 5), "34191") << linha;
            EXPECT_EQ(linha.substr(40), std::to_string(s[3].AsInteger()) + "0000578382") << linha;
            // The due-date charge at the bank, its location in the QR code.
            EXPECT_FALSE(rtl::VarToStr(s[4]).empty());
            const std::string qr = rtl::VarToStr(s[6]);
            EXPECT_EQ(qr.substr(0, 6), "000201") << qr;
            EXPECT_NE(qr.find(rtl::VarToStr(s[5])), std::string::npos) << qr;
        }
        ASSERT_EQ(abertos.size(), 1u) << "the slips shown to the clerk as one document";
        const std::string texto = TextoPdf(abertos[0], 3);
        for (const auto& s : slips)
            EXPECT_NE(texto.find(rtl::VarToStr(s[2])), std::string::npos) << rtl::VarToStr(s[2]) << " in " << texto;
        // Each slip waits, with its PDF, to be mailed to the customer's finance address.
        EXPECT_EQ(Valor("SELECT COUNT(*) || '|' || MIN(N.DESTINATARIO) || '|' || MAX(N.DESTINATARIO) || '|' || "
                        "(SELECT COUNT(*) FROM KORVA.NOTIFICACAO_ANEXO A WHERE A.ID_NOTIFICACAO IN "
                        "(SELECT ID_NOTIFICACAO FROM KORVA.NOTIFICACAO WHERE TABELA = 'KORVA_FIN.TITULO_RECEBER')) "
                        "FROM KORVA.NOTIFICACAO N WHERE N.TABELA = 'KORVA_FIN.TITULO_RECEBER'"),
                  "3|financeiro@tiaocarnes.com.br|financeiro@tiaocarnes.com.br|3");
    }
    ConfereAutorizacao(nfe, lista);
    ConfereAutorizacao(nfe, lista);
    {
        SCOPED_TRACE("stage: the typed list's MDF-e generated, sent and cancelled");
        MarcaMDFe(lista);
        erp.Ui().ClearLog();
        ASSERT_TRUE(erp.Ui().Click(f->btnGerarMDFe));
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Operação concluída."});
        // The load's gross weight, as the plant weighed it.
        EXPECT_EQ(Mdfe("TO_CHAR(TOTAL_PESO_BRUTO_CARGA, 'FM9990.000')", lista), "540.000");
        MarcaMDFe(lista);
        erp.Ui().AnswerAlways("Deseja realmente Cancelar esta(s) MDFe(s)?", vcl::mrYes);
        erp.Ui().OnModal<TF_eDocNFeCancelamento>("TF_eDocNFeCancelamento", [&](TF_eDocNFeCancelamento& d) {
            erp.Ui().Type(d.MemoJustificativaCancelamento, "Carga transferida para outro veiculo");
            erp.Ui().Click(d.B_OK);
        });
        bool mostrou = false;
        erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& t) {
            mostrou = true;
            t.FEsperaPrimeiraConsulta = 0;
            EXPECT_TRUE(erp.Ui().Click(t.btnEnvia));
            EXPECT_EQ(Mdfe("SITUACAO_MDFE", lista), "A") << t.RichProgresso->Lines.Text();
            EXPECT_TRUE(erp.Ui().Click(t.btnCancela));
            EXPECT_EQ(Mdfe("SITUACAO_MDFE", lista), "C") << t.RichProgresso->Lines.Text();
            erp.Ui().CloseForm(&t);
        });
        EXPECT_TRUE(erp.Ui().Click(f->b_eDocMDFe));
        EXPECT_TRUE(mostrou);
        EXPECT_EQ(Mdfe("JUSTIFICATIVA_CANCELAMENTO || '|' || LENGTH(NUMERO_PROTOCOLO_CANCELAMENTO)", lista),
                  "Carga transferida para outro veiculo|15");
        MarcaMDFe(lista);
        ASSERT_TRUE(f->Q_MDFe->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(lista)));
        EXPECT_EQ(f->Q_MDFe->FieldByName("SITUACAO_MDFE").AsString(), "C");
    }
}

}  // namespace
