// The newer mapping screen's side buttons: the day's divergence report, the
// DANFE through the workspace's XML-store client (a document manager of the
// test's own on 127.0.0.1), and the export and rule viewer on an empty grid.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Mapeamento.h"
#include "db/MemTable.h"
#include "foundation/U_Preview.h"
#include "foundation/detail/Programas.h"
#include "inbound/taxrules/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "net/IdHTTP.h"
#include "platform/report/TextFit.h"
#include "report/Page.h"
#include "report/Render.h"
#include "report/Roles.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

using namespace mapeamento_teste;

namespace botoes_teste {

class Botoes : public Mapeamento {};

// Today's rows only, header always; the logo's load happens on the first print.
TEST_F(Botoes, DivergenceReportOfTodayOnTheNewerScreen) {
    erp.Script(
        "INSERT INTO KORVA_MAT.DIVERGENCIAS_SEFAZ (CODIGO_RETORNO_SEFAZ, DESCRICAO_SEFAZ) VALUES (217, "
        "'NF-e nao consta na base de dados da SEFAZ');"
        "INSERT INTO KORVA_MAT.DIVERGENCIA_XML (DATA_IMPORTACAO, USUARIO_IMPORTACAO, CHAVE_NFE, CODIGO_EMPRESA, "
        "CODIGO_RETORNO_SEFAZ) VALUES (TRUNC(SYSDATE) - 1, 'ANA', '35120312345678000190550010000045681000045688', 1, "
        "217);");
    auto& t = Abre(NFe(), "NFE");
    EXPECT_FALSE(t.B_Novo->Visible());
    EXPECT_EQ(t.B_Novo->Caption(), "&Imprimir Divergencias");
    std::vector<std::string> textos;
    erp.Ui().OnModal<TF_Preview>("TF_Preview", [&](TF_Preview& p) {
        std::string texto;
        for (const rpt::TPage& pagina : t.ppRDivergencia->Pages())
            for (const rpt::TPageItem& i : pagina.Items) texto += i.Text + "\n";
        textos.push_back(texto);
        erp.Ui().Click(p.B_Sair);
    });
    // A day without divergences: the header, no lines.
    t.B_NovoClick(t.B_Novo);
    ASSERT_EQ(textos.size(), 1u);
    EXPECT_NE(textos[0].find("RELATÓRIO DE DIVERGENCIAS DA IMPORTAÇÃO DO XML DA NFe - ENTRADA"), std::string::npos);
    EXPECT_NE(textos[0].find("Usuário: "), std::string::npos);
    EXPECT_EQ(textos[0].find("35120312345678000190550010000045681000045688"), std::string::npos);
    EXPECT_EQ(t.ppImage1->Tag, 1);
    EXPECT_FALSE(t.ppImage1->MaintainAspectRatio);
    // Today's row printed; the logo is not loaded again.
    erp.Exec("UPDATE KORVA_MAT.DIVERGENCIA_XML SET DATA_IMPORTACAO = TRUNC(SYSDATE)");
    t.ppImage1->Picture.Width = 7;  // a reload would replace the picture
    t.B_NovoClick(t.B_Novo);
    ASSERT_EQ(textos.size(), 2u);
    EXPECT_NE(textos[1].find("35120312345678000190550010000045681000045688"), std::string::npos);
    EXPECT_NE(textos[1].find("FRIGORIFICO DESTINO LTDA"), std::string::npos);
    EXPECT_NE(textos[1].find("NF-e nao consta na base de dados da SEFAZ"), std::string::npos);
    EXPECT_EQ(t.ppImage1->Picture.Width, 7);
}

// The column titles and each line's texts show whole: a description longer
// than its column wraps within it and its line grows, the next line below it.
TEST_F(Botoes, DivergenceReportShowsItsTextsWhole) {
    const char* longa = "USO DENEGADO: IRREGULARIDADE FISCAL DO EMITENTE";
    erp.Script(std::string("INSERT INTO KORVA_MAT.DIVERGENCIAS_SEFAZ (CODIGO_RETORNO_SEFAZ, DESCRICAO_SEFAZ) VALUES (301, '") +
               longa +
               "');"
               "INSERT INTO KORVA_MAT.DIVERGENCIAS_SEFAZ (CODIGO_RETORNO_SEFAZ, DESCRICAO_SEFAZ) VALUES (217, "
               "'NF-E NAO CONSTA NA BASE DE DADOS DA SEFAZ');"
               "INSERT INTO KORVA_MAT.DIVERGENCIA_XML (DATA_IMPORTACAO, USUARIO_IMPORTACAO, CHAVE_NFE, CODIGO_EMPRESA, "
               "CODIGO_RETORNO_SEFAZ) VALUES (TRUNC(SYSDATE), 'ANA', '35120312345678000190550010000045681000045688', 1, "
               "301);"
               "INSERT INTO KORVA_MAT.DIVERGENCIA_XML (DATA_IMPORTACAO, USUARIO_IMPORTACAO, CHAVE_NFE, CODIGO_EMPRESA, "
               "CODIGO_RETORNO_SEFAZ) VALUES (TRUNC(SYSDATE), 'KORVA', '35120312345678000190550010000045671000045673', 1, "
               "217);");
    auto& t = Abre(NFe(), "NFE");
    bool visto = false;
    erp.Ui().OnModal<TF_Preview>("TF_Preview", [&](TF_Preview& p) {
        visto = true;
        const rpt::TPage& pagina = t.ppRDivergencia->Pages().at(0);
        EXPECT_EQ(textfit::CutTexts(pagina), std::vector<std::string>{});
        for (const char* titulo : {"Data Importação", "Usuário", "Cód. Divergencia", "Descrição Divergencia", "Chave NFe"})
            EXPECT_NE(textfit::Item(pagina, titulo), nullptr) << titulo;
        const rpt::TPageItem* descricao = textfit::Item(pagina, longa);
        const rpt::TPageItem* curta = textfit::Item(pagina, "NF-E NAO CONSTA NA BASE DE DADOS DA SEFAZ");
        const rpt::TPageItem* chave = textfit::Item(pagina, "35120312345678000190550010000045681000045688");
        ASSERT_TRUE(descricao && curta && chave);
        // The wrapped description keeps to its column, left of the key; the
        // line under the upper one starts below its description.
        EXPECT_LE(descricao->X + descricao->W, chave->X);
        const rpt::TPageItem* de_cima = descricao->Y < curta->Y ? descricao : curta;
        const rpt::TPageItem* de_baixo = de_cima == descricao ? curta : descricao;
        EXPECT_GE(de_baixo->Y, de_cima->Y + rpt::MeasureTextHeight(de_cima->Text, de_cima->Font, de_cima->W, true) - 0.01);
        erp.Ui().Click(p.B_Sair);
    });
    t.B_NovoClick(t.B_Novo);
    EXPECT_TRUE(visto);
}

// The workspace's client is set up first when it was not; the answer's address
// is followed only on the manager's own host and port; only a key of 44
// digits names the file. What opens nothing tells the user why.
TEST_F(Botoes, DanfeThroughTheWorkspaceClient) {
    httplib::Server srv;
    std::vector<std::string> pedidos;
    std::string resposta;
    const int porta = srv.bind_to_any_port("127.0.0.1");
    const std::string base = "http://127.0.0.1:" + std::to_string(porta);
    srv.Get("/ManagerAPIWeb/nfe/imprime", [&](const httplib::Request& r, httplib::Response& res) {
        pedidos.push_back(r.get_param_value("ChaveNota") + "|" + r.get_param_value("Url") + "|" +
                          r.get_header_value("cnpj") + "|" + r.get_header_value("grupo"));
        res.set_content(resposta, "text/plain");
    });
    int downloads = 0;
    srv.Get("/pdf/danfe.pdf", [&](const httplib::Request&, httplib::Response& res) {
        ++downloads;
        res.set_content("%PDF-1.4 danfe", "application/pdf");
    });
    std::thread servidor([&] { srv.listen_after_bind(); });
    while (!srv.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    erp.Exec("INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_ORGAO_SEFAZ) VALUES ('MG', 'MINAS GERAIS', '31')");
    erp.Exec("UPDATE KORVA_FIS.EMPRESA SET CGC = '11.222.333/0001-81' WHERE CODIGO_EMPRESA = 1");
    erp.Exec("INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, XML_HOST, XML_PORTA, XML_GRUPO, XML_USUARIO, "
             "XML_SENHA, EDOC_DELIMITADOR) VALUES (1, '127.0.0.1', '" + std::to_string(porta) +
             "', 'G1', 'u', 's', '|')");
    std::vector<std::string> abertos;
    foundation_detail::IniciaPrograma() = [&](const std::vector<std::string>& a) {
        abertos.push_back(a.back());
        return true;
    };
    TF_Nota_Entrada_Novo* ws = vcl::CreateForm<TF_Nota_Entrada_Novo>(nullptr, F_Nota_Entrada_Novo);
    ws->Show();
    auto& t = Abre(NFe(), "NFE");
    const std::string chave = "35120312345678000190550010000045671000045673";
    const std::string arquivo = rtl::PrivateTempDir() + chave + ".pdf";
    std::filesystem::remove(arquivo);
    struct Caso {
        const char* Nome;
        std::string Chave, Resposta;
        size_t Pedidos;
        std::string Erro;  // "" when the file opens
    };
    const std::string recusado = "Endereço do DANFE recusado: não pertence ao servidor de documentos.";
    const std::string invalida = "Chave de acesso inválida: o DANFE é pedido pela chave de 44 dígitos da NF-e.";
    const Caso casos[] = {
        {"the manager's own address", chave, base + "/pdf/danfe.pdf", 1, ""},
        {"another port", chave, "http://127.0.0.1:1/pdf/danfe.pdf", 2, recusado},
        {"another host", chave, "http://127.0.0.2:" + std::to_string(porta) + "/pdf/danfe.pdf", 3, recusado},
        {"not http", chave, "file:///etc/passwd", 4, recusado},
        {"credentials in the address", chave, "http://x@127.0.0.1:" + std::to_string(porta) + "/pdf/danfe.pdf", 5,
         recusado},
        {"a failed download", chave, base + "/pdf/ausente.pdf", 6,
         "Download de " + base + "/pdf/ausente.pdf recusado: The requested URL returned error: 404"},
        {"a key of 43 digits", chave.substr(1), base + "/pdf/danfe.pdf", 6, invalida},
        {"a path in the key", "../../" + chave.substr(6), base + "/pdf/danfe.pdf", 6, invalida},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Nome);
        abertos.clear();
        std::filesystem::remove(arquivo);
        resposta = c.Resposta;
        t.DefineChave(c.Chave);
        std::string erro;
        try {
            t.btnPreviewClick(t.btnPreview);
        } catch (const rtl::Exception& e) {
            erro = e.Message();
        }
        EXPECT_EQ(erro, c.Erro);
        EXPECT_EQ(pedidos.size(), c.Pedidos);
        const bool abre = c.Erro.empty();
        EXPECT_EQ(abertos, abre ? std::vector<std::string>{arquivo} : std::vector<std::string>{});
        EXPECT_EQ(rtl::FileExists(arquivo), abre);
    }
    foundation_detail::IniciaPrograma() = nullptr;
    srv.stop();
    servidor.join();
    EXPECT_EQ(downloads, 1);
    ASSERT_FALSE(pedidos.empty());
    const std::string cnpj = Scalar("SELECT KORVA.SO_NUMERO(CGC) FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1")
                                 .AsString();
    EXPECT_EQ(pedidos[0], chave + "|1|" + cnpj + "|G1");
    EXPECT_EQ(ws->ServerURL, base);
    std::filesystem::remove(arquivo);
    ws->Free();
}

// Nothing to export and no rules to show while the items grid is empty.
TEST_F(Botoes, ExportAndRulesNeedItems) {
    auto& t = Abre(NFe(), "NFE");
    ASSERT_TRUE(t.RxMemoryData->IsEmpty());
    int telas = 0;
    erp.Ui().OnModal<TF_Nota_Entrada_Detalhe_Item_RegrasImposto>("TF_Nota_Entrada_Detalhe_Item_RegrasImposto",
                                                                  [&](auto& r) {
                                                                      ++telas;
                                                                      erp.Ui().Click(r.B_Sair);
                                                                  });
    const size_t mensagens = erp.Ui().Log().size();
    t.btn_ExportaExcelNotaEntradaClick(t.btn_ExportaExcelNotaEntrada);
    t.btnVisualizaRegrasImpostosClick(t.btnVisualizaRegrasImpostos);
    EXPECT_EQ(telas, 0);
    EXPECT_EQ(erp.Ui().Log().size(), mensagens);
}

}  // namespace botoes_teste
