// The demo's rows of the manager-server company that the clerk reaches
// from a loading list and from the inbound workspace. List 9918001: the
// manager opened on the list shows the "Viagem" tab with the trip CT-e 6001
// that carries the list's NF-e 2901; the CT-e waits for that invoice, goes
// through the server once it is authorised and is endorsed at the insurer
// right after, the grid showing it so; the ticks drive the buttons, "Averbar
// Seguro" endorses again with the first protocol and the sent CT-e is
// exported by key and mailed. The received NF-e 45210: its stored XML saved,
// its DANFE from the server once the server holds it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "DemonstracaoManager.h"
#include "EdocFixtures.h"
#include "SeguradoraTeste.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "edoc/AccessKey.h"
#include "Entregues.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_Comum.h"
#include "foundation/U_KORVA.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

namespace {

class DemonstracaoViagem : public DemonstracaoManager {
protected:
    void SetUp() override {
        DemonstracaoManager::SetUp();
        // The demo's insurer pointed at this program's insurer, with its login.
        fiscaltest::Seguradora().Modo(false, false);
        fiscaltest::Seguradora().ClearSwitches();
        erp.Exec("UPDATE KORVA_FIS.SEGURADORA SET USUARIO_WEB_SERVICE = 'frigo', SENHA_WEB_SERVICE = 'segredo-atm', "
                 "CODIGO_ATM = 'ATM77' WHERE ID_SEGURADORA = 9939001");
    }
    std::string Valor(const std::string& sql) {
        rtl::Variant v = erp.Scalar(sql);
        return v.IsNull() ? std::string() : v.AsString();
    }
    // The line of the log that starts with the text, with its colour; empty when none.
    static std::pair<std::string, vcl::TColor> Linha(TF_eDoc& t, const std::string& inicio) {
        for (int i = t.RichProgresso->Lines.Count() - 1; i >= 0; --i)
            if (t.RichProgresso->Lines[i].rfind(inicio, 0) == 0)
                return {t.RichProgresso->Lines[i], t.RichProgresso->LineAttributes(i).Color};
        return {};
    }
};

TEST_F(DemonstracaoViagem, TheTripCTeOfTheListGoesAfterItsInvoiceAndIsEndorsed) {
    IImplementsEdoc* tela = U_ControleTipoDocumento::criarTelaEdoc(0, 9960001);
    auto* f = dynamic_cast<TF_eDoc*>(tela);
    ASSERT_NE(f, nullptr);
    U_KORVA::LimpaClausulaIn(14);
    U_KORVA::InsereClausulaIn(14, 9918001.0);
    const std::string pasta = dir.Path() + "/viagem";
    std::filesystem::create_directories(pasta);
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        mostrou = true;
        ASSERT_TRUE(t.TabSheetViagem->TabVisible());
        EXPECT_TRUE(t.btnExportaRomaneioExcel->Visible());
        ASSERT_TRUE(erp.Ui().SelectPage(t.PageControl1, t.TabSheetViagem));
        vcl::TcxGridDBTableView* v = t.cxGridDBTViagem;
        // The clerk's tick on CT-e 6001, unless it stands ticked.
        auto marca = [&] {
            ASSERT_TRUE(t.Q_Viagem->Locate("ID_CTE", rtl::Variant(9976001.0)));
            if (t.Q_Viagem->FieldByName("SEL").AsInteger() != 1) {
                ASSERT_TRUE(erp.Ui().ClickGridCell(v, 0, v->GetColumnByFieldName("SEL")));
            }
        };
        ASSERT_EQ(t.Q_Viagem->RecordCount(), 1);
        EXPECT_EQ(t.Q_Viagem->FieldByName("NUMERO_DOCUMENTO").AsString(), "6001");
        EXPECT_EQ(t.Q_Viagem->FieldByName("VIAGEM").AsString(), "9918001");
        EXPECT_EQ(t.btnAverbarSeguro->Caption(), "Averbar Seguro");

        // The row comes ticked: a click unticks it and the CT-e buttons go
        // off; a second click ticks it again and they come back.
        ASSERT_TRUE(erp.Ui().ClickGridCell(v, 0, v->GetColumnByFieldName("SEL")));
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1"), "0");
        EXPECT_FALSE(t.btnEnvia->Enabled());
        EXPECT_FALSE(t.btnPreview->Enabled());
        ASSERT_TRUE(erp.Ui().ClickGridCell(v, 0, v->GetColumnByFieldName("SEL")));
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1 AND NUMERO = 9976001"), "1");
        EXPECT_TRUE(t.btnEnvia->Enabled());
        EXPECT_TRUE(t.btnPreview->Enabled());
        // "Nenhum" and "Todos" act on the trip's grid on screen, not on the
        // loading list's tab beside it.
        auto marcado = [](db::TQuery* q, const char* campo, double id) {
            return q->Locate(campo, rtl::Variant(id)) && q->FieldByName("SEL").AsInteger() == 1;
        };
        ASSERT_TRUE(marcado(t.Q_Romaneio, "ID_NOTA_FISCAL", 9918001.0));
        ASSERT_TRUE(erp.Ui().Click(t.b_DesmarcarTodos));
        EXPECT_FALSE(marcado(t.Q_Viagem, "ID_CTE", 9976001.0));
        EXPECT_TRUE(marcado(t.Q_Romaneio, "ID_NOTA_FISCAL", 9918001.0));
        ASSERT_TRUE(erp.Ui().Click(t.b_SelecionarTodos));
        EXPECT_TRUE(marcado(t.Q_Viagem, "ID_CTE", 9976001.0));

        // The invoice it carries is still in typing: nothing goes.
        const size_t antes = fiscaltest::Seguradora().Requisicoes().size();
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        EXPECT_TRUE(erp.Ui().Shown("Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!"));
        EXPECT_EQ(Cte(9976001, "SITUACAO"), "D");

        // The list's invoice first, on its own tab.
        ASSERT_TRUE(erp.Ui().SelectPage(t.PageControl1, t.TabSheetRomaneio));
        ASSERT_TRUE(t.Q_Romaneio->Locate("ID_NOTA_FISCAL", rtl::Variant(9918001.0)));
        ASSERT_EQ(t.Q_Romaneio->FieldByName("SEL").AsInteger(), 1);
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Valor("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9918001"), "A")
            << t.RichProgresso->Lines.Text();

        // Then the CT-e: authorised through the server and endorsed at once.
        ASSERT_TRUE(erp.Ui().SelectPage(t.PageControl1, t.TabSheetViagem));
        marca();
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Cte(9976001, "SITUACAO"), "A") << t.RichProgresso->Lines.Text();
        // The authorised CT-e lists the invoice it carries.
        const std::string chaveNFe =
            Valor("SELECT CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9918001");
        ASSERT_EQ(chaveNFe.size(), 44u);
        EXPECT_NE(Cte(9976001, "ARQUIVO_CTE").find("<infNFe><chave>" + chaveNFe + "</chave>"), std::string::npos)
            << Cte(9976001, "ARQUIVO_CTE");
        const std::string protocolo =
            Valor("SELECT NUMERO_AVERBACAO FROM KORVA_FIS.CTE_SEGURO WHERE ID_CTE_SEGURO = 9939001");
        ASSERT_FALSE(protocolo.empty()) << t.RichProgresso->Lines.Text();
        const std::string averbado = "Averbação Seguro. CTe 6001 Averbado com Sucesso! Protocolo Averbação: " + protocolo;
        auto linha = Linha(t, averbado);
        EXPECT_EQ(linha.first, averbado) << t.RichProgresso->Lines.Text();
        EXPECT_EQ(linha.second, U_eDoc_Comum::kCorSucesso);
        // The pending cancellation of CT-e 6901 went with the run.
        EXPECT_EQ(Linha(t, "Averbação Seguro. CTe 6901 Cancelamento Averbação com Sucesso!").second,
                  U_eDoc_Comum::kCorSucesso)
            << t.RichProgresso->Lines.Text();
        EXPECT_EQ(Valor("SELECT SITUACAO_AVERBACAO FROM KORVA_FIS.CTE_SEGURO WHERE ID_CTE_SEGURO = 9939001"), "A");
        EXPECT_EQ(Valor("SELECT NUMERO_AVERBACAO FROM KORVA_FIS.CTE_VIAGEM_PEDIDO_SEGURO WHERE ID_CTE = 9976001 "
                        "AND SEQUENCIAL_NOTA_SAIDA = 9918001"),
                  protocolo);
        EXPECT_EQ(fiscaltest::Seguradora().Requisicoes().size(), antes + 2);
        // The trip grid shows what the run wrote, with the CT-e ticked again.
        EXPECT_EQ(t.RichProgresso->Lines.Text().find("not found"), std::string::npos) << t.RichProgresso->Lines.Text();
        ASSERT_TRUE(t.Q_Viagem->Locate("ID_CTE", rtl::Variant(9976001.0)));
        EXPECT_EQ(t.Q_Viagem->FieldByName("SITUACAO").AsString(), "A");
        EXPECT_EQ(t.Q_Viagem->FieldByName("NUMERO_AVERBACAO").AsString(), protocolo);
        EXPECT_EQ(t.Q_Viagem->FieldByName("SEL").AsInteger(), 1);

        // "Averbar Seguro" again: the insurer knows it and gives the first protocol.
        marca();
        t.RichProgresso->Lines.Clear();
        ASSERT_TRUE(erp.Ui().Click(t.btnAverbarSeguro));
        linha = Linha(t, averbado);
        EXPECT_EQ(linha.first, averbado) << t.RichProgresso->Lines.Text();
        EXPECT_EQ(linha.second, U_eDoc_Comum::kCorSucesso);
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIS.CTE_VIAGEM_PEDIDO_SEGURO WHERE ID_CTE = 9976001"), "1");

        // The sent CT-e's XML from the server, by key, into the chosen folder.
        marca();
        erp.Ui().AnswerTo("Deseja realmente Exportar o XML?", vcl::mrYes);
        erp.Ui().AnswerDirectory(pasta);
        ASSERT_TRUE(erp.Ui().Click(t.btnExporta));
        EXPECT_NE(rtl::ReadFileText(pasta + "/" + Cte(9976001, "CHAVE_ACESSO") + ".xml").find("</cteProc>"),
                  std::string::npos)
            << t.RichProgresso->Lines.Text();
        // And mailed to its payer's two billing addresses.
        marca();
        erp.Ui().AnswerTo("Deseja reenviar o email da CTe?", vcl::mrYes);
        ASSERT_TRUE(erp.Ui().Click(t.btnReenvia));
        for (const char* email : {"fiscal@acouguecentral.com.br", "pedidos@acouguecentral.com.br"}) {
            const std::string enviado = std::string("E-mail enviado para ") + email + "! CTe: 6001 ! Destinatário :";
            EXPECT_EQ(Linha(t, enviado).second, U_eDoc_Comum::kCorSucesso) << t.RichProgresso->Lines.Text();
        }
        erp.Ui().CloseForm(&t);
    });
    tela->gerenciarRomaneio();
    EXPECT_TRUE(mostrou);
    f->Free();
}

// What the inbound workspace's "e&Doc" does on the received NF-e 45210.
TEST_F(DemonstracaoViagem, TheReceivedInvoiceIsSavedAndItsDanfeComesFromTheServer) {
    fiscaltest::Entregues entregues(dir.Path());
    IImplementsEdoc* tela = U_ControleTipoDocumento::criarTelaEdoc(0, 9960001);
    auto* f = dynamic_cast<TF_eDoc*>(tela);
    ASSERT_NE(f, nullptr);
    f->fncSetIdentificador(TF_eDoc::kIdentificadorEntrada);
    const std::string chave =
        Valor("SELECT CHAVE_ACESSO_NFE FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9918101");
    const std::string xml = Valor("SELECT ARQUIVO_XML FROM KORVA_FIS.MDE_XMLNFE WHERE CHAVE = '" + chave + "'");
    const std::string salvo = dir.Path() + "/recebida.xml";
    // What the distribution stored is the whole authorised document, of the row's date.
    rtl::WriteFileText(dir.Path() + "/armazenada.xml", xml);
    std::string saida;
    EXPECT_EQ(edoc_test::Executar("xmllint --noout --schema '" + edoc_test::Esquemas() + "/nfe_4.00/procNFe_v4.00.xsd' '" +
                                      dir.Path() + "/armazenada.xml' 2>&1",
                                  &saida),
              0)
        << saida;
    EXPECT_EQ(edoc_test::Valor(xml, "//n:ide/n:dhEmi").substr(0, 10),
              Valor("SELECT TO_CHAR(DATA_EMISSAO, 'YYYY-MM-DD') FROM KORVA_MAT.NOTA_ENTRADA "
                    "WHERE SEQUENCIAL_NOTA_ENTRADA = 9918101"));
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        mostrou = true;
        EXPECT_EQ(t.TabSheetDFe->Caption(), " NFe ");
        EXPECT_FALSE(t.btnEnvia->Visible());
        erp.Ui().AnswerFile(salvo);
        ASSERT_TRUE(erp.Ui().Click(t.btnExporta));
        EXPECT_EQ(rtl::ReadFileText(salvo), xml);
        EXPECT_EQ(Linha(t, "Documento eletrônico salvo na pasta selecionada...").second, U_eDoc_Comum::kCorSucesso)
            << t.RichProgresso->Lines.Text();
        // The server's distribution brings the supplier's document in: its DANFE opens.
        peer->Receber("99600001000134", chave, xml);
        ASSERT_TRUE(erp.Ui().Click(t.btnPreview));
        EXPECT_EQ(entregues.Paginas("xdg-open"), std::vector<int>{1}) << t.RichProgresso->Lines.Text();
        EXPECT_NE(t.RichProgresso->Lines.Text().find("Realizando download da NF-e 45210 ..."), std::string::npos);
        // And printed on the server's default printer.
        ASSERT_TRUE(erp.Ui().Click(t.btnImprime));
        EXPECT_TRUE(erp.Ui().Shown("Documento impresso na impressora padrão!")) << t.RichProgresso->Lines.Text();
        EXPECT_EQ(t.RichProgresso->Lines.Text().find("EXCEPTION"), std::string::npos) << t.RichProgresso->Lines.Text();
        erp.Ui().CloseForm(&t);
    });
    tela->gerenciarNFe(9918101);
    EXPECT_TRUE(mostrou);
    f->Free();
}

// The demo's documents dated from the day the demo is made, made on the
// first of a month (the manifests, the received invoice and a cancelled NF-e
// are of the day before, the previous month): each key carries its
// document's year and month and its check digit, each protocol its year, and
// each stored XML names its note's key.
TEST(DemonstracaoChaves, EachKeyAndProtocolCarriesItsDocumentsDate) {
    testsupport::ErpDatabase erp;
    rtl::FixClock(rtl::EncodeDateTime(2027, 2, 1, 9, 0, 0, 0));
    erp.LoadDemo();
    // Key, protocol (none for documents the server has not authorised) and rows.
    const struct {
        const char *chave, *protocolo, *documentos;
        size_t linhas;
    } casos[] = {
        {"CHAVE_ACESSO", "NUMERO_PROTOCOLO",
         "KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (9914001, 9914002, 9914003, 9918101)", 4},
        // Other companies' lists: the launchers' two NF-e of today, the cancelled
        // NF-e of yesterday's list, the cargo-system list's three NF-e.
        {"CHAVE_ACESSO", "NUMERO_PROTOCOLO",
         "KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (74001, 74002, 8998, 94001, 94002, 94003)", 6},
        {"CHAVE_ACESSO", "NULL", "KORVA_FIS.CTE WHERE ID_CTE IN (9914401, 9942001)", 2},
        {"CHAVE_ACESSO", "NULL", "KORVA_FIS.MDFE WHERE ID_MDFE BETWEEN 9911001 AND 9911005", 5},
        // Received invoices: of the day before, of February 2026 (84001 and the
        // denied 84003 series 2, whose keys the roads type), of days back.
        {"CHAVE_ACESSO_NFE", "NULL",
         "KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA IN (9918101, 84001, 84002, 84008, 9988001)", 5},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.documentos);
        const auto linhas = erp.Rows(std::string("SELECT ") + c.chave + ", TO_CHAR(DATA_EMISSAO, 'YYMM'), " +
                                     c.protocolo + " FROM " + c.documentos);
        ASSERT_EQ(linhas.size(), c.linhas);
        for (const auto& l : linhas) {
            const std::string k = l[0].AsString(), aamm = l[1].AsString();
            SCOPED_TRACE(k);
            ASSERT_EQ(k.size(), 44u);
            EXPECT_EQ(k.substr(2, 4), aamm);
            EXPECT_EQ(k.substr(43), std::to_string(edoc::DigitoChave(k.substr(0, 43))));
            if (l[2].IsNull()) continue;
            // Service digit, state, year of authorisation, sequence.
            EXPECT_EQ(l[2].AsString().size(), 15u) << l[2].AsString();
            EXPECT_EQ(l[2].AsString().substr(0, 5), "135" + aamm.substr(0, 2));
        }
    }
    const std::string k =
        erp.Scalar("SELECT CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9918101").AsString();
    const std::string xml =
        erp.Scalar("SELECT ARQUIVO_XML FROM KORVA_FIS.MDE_XMLNFE WHERE ID_XMLNFE = 9918101 AND CHAVE = '" + k + "'")
            .AsString();
    EXPECT_EQ(edoc_test::Valor(xml, "//n:infNFe/@Id"), "NFe" + k);
    EXPECT_EQ(edoc_test::Valor(xml, "//ds:Reference/@URI"), "#NFe" + k);
    EXPECT_EQ(edoc_test::Valor(xml, "//n:ide/n:cDV"), k.substr(43));
    EXPECT_EQ(edoc_test::Valor(xml, "//n:chNFe"), k);
    EXPECT_EQ(edoc_test::Valor(xml, "//n:nProt"), "135270009918101");

    // The stored XML of each note names its key, check digit, protocol and
    // emission day; the export's stored XML names its note's key.
    for (const auto& l : erp.Rows("SELECT CHAVE_ACESSO, NUMERO_PROTOCOLO, TO_CHAR(DATA_EMISSAO, 'YYYY-MM-DD'), "
                                  "ARQUIVO_NFE FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (74001, 74002)")) {
        const std::string chave = l[0].AsString(), nota = l[3].AsString();
        SCOPED_TRACE(chave);
        EXPECT_EQ(edoc_test::Valor(nota, "//n:infNFe/@Id"), "NFe" + chave);
        EXPECT_EQ(edoc_test::Valor(nota, "//n:ide/n:cDV"), chave.substr(43));
        EXPECT_EQ(edoc_test::Valor(nota, "//n:ide/n:dhEmi").substr(0, 10), l[2].AsString());
        EXPECT_EQ(edoc_test::Valor(nota, "//n:chNFe"), chave);
        EXPECT_EQ(edoc_test::Valor(nota, "//n:nProt"), l[1].AsString());
        // The NF-e it refers to by key: a key the check digit confirms.
        const std::string referida = edoc_test::Valor(nota, "//n:NFref/n:refNFe");
        ASSERT_EQ(referida.size(), 44u) << referida;
        EXPECT_EQ(referida.substr(43), std::to_string(edoc::DigitoChave(referida.substr(0, 43)))) << referida;
    }
    EXPECT_EQ(erp.Rows("SELECT X.ID_XMLNFE FROM KORVA_FIS.MDE_XMLNFE X, KORVA_MAT.NOTA_ENTRADA N "
                       "WHERE X.ID_XMLNFE IN (9988001, 9988002, 9988003) AND N.CHAVE_ACESSO_NFE = X.CHAVE "
                       "AND INSTR(X.ARQUIVO_XML, 'Id=\"NFe' || N.CHAVE_ACESSO_NFE || '\"') > 0")
                  .size(),
              3u);

    // The manifests' protocols: service digit 9, cUF 35 and the year of the
    // authorisation, cancellation or closing they record.
    const struct {
        const char *protocolo, *data;
    } eventos[] = {{"NUMERO_PROTOCOLO", "DATA_AUTORIZACAO"},
                   {"NUMERO_PROTOCOLO_CANCELAMENTO", "DATA_CANCELAMENTO"},
                   {"NUMERO_PROTOCOLO_ENCERRAMENTO", "DATA_ENCERRAMENTO"}};
    size_t protocolos = 0;
    for (const auto& e : eventos) {
        for (const auto& l : erp.Rows(std::string("SELECT ") + e.protocolo + ", TO_CHAR(" + e.data +
                                      ", 'YY') FROM KORVA_FIS.MDFE WHERE ID_MDFE IN (21100, 9911001, 9911002, "
                                      "9911003) AND " + e.protocolo + " IS NOT NULL")) {
            ++protocolos;
            EXPECT_EQ(l[0].AsString().size(), 15u) << l[0].AsString();
            EXPECT_EQ(l[0].AsString().substr(0, 5), "935" + l[1].AsString()) << e.protocolo;
        }
    }
    EXPECT_EQ(protocolos, 6u);
}

}  // namespace
