// Inclusion, printing and the batch print of slips against the service's
// peer: ids, remittance types, log rows, stored slips, messages, and the
// request bodies as the peer received them.
#include <gtest/gtest.h>

#include "Apoio.h"
#include "rtl/CodePage.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace slipservice_test {
namespace {

using namespace U_ServicosPlugBoleto;

// Each test inserts titles through the fixture, runs an inclusion or a print, and then compares
// what was left behind: the title's row, its history rows, the log view, the message boxes and the
// requests the peer received. Pedidos() returns the requests made since it was last called, so a
// bare call discards those of the setup. The history table and the recorded boxes keep growing
// until a test empties them, which is why both are cleared between steps that count them. The
// function here copies a log view's lines, so that a whole log can be compared at once.
std::vector<std::string> Linhas(const vcl::TRichEdit& log) {
    std::vector<std::string> r;
    for (int i = 0; i < log.Lines.Count(); ++i) r.push_back(log.Lines[i]);
    return r;
}

TEST_F(Servico, InclusionSendsNewAndStaleTitlesAndSkipsTheOneTheServiceHolds) {
    Titulo(1);
    Titulo(2);
    Titulo(3, "ID_INTEGRACAO_PLUGBOLETO = 'SUMIU0001'");
    Incluir("2");
    const std::string held = Id(2);
    ASSERT_FALSE(held.empty());
    // The first inclusion left a history row and a remittance type on title 2. Both are wiped, so
    // that a value found there later could only come from the second run.
    Exec("DELETE FROM KORVA_FIN.HISTORICO_PLUGBOLETO");
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET TIPO_REMESSA = NULL");
    Pedidos();

    vcl::TRichEdit log(nullptr);
    Incluir("1,2,3", &log);

    // Title 1 has no id and is posted at once. Title 2's id is known to the service, so the query
    // settles it. Title 3's id is unknown there, so its query is followed by a post like that of a
    // new title.
    EXPECT_EQ(Pedidos(), (std::vector<std::string>{"POST /api/v1/boletos/lote", "GET /api/v1/boletos?IdIntegracao=" + held,
                                                   "GET /api/v1/boletos?IdIntegracao=SUMIU0001",
                                                   "POST /api/v1/boletos/lote"}));
    EXPECT_EQ(Id(2), held);
    EXPECT_TRUE(Historico(2).empty());
    EXPECT_TRUE(Scalar("SELECT TIPO_REMESSA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2").IsNull());
    for (int t : {1, 3}) {
        EXPECT_FALSE(Id(t).empty());
        EXPECT_NE(Id(t), "SUMIU0001");
        EXPECT_EQ(rtl::VarToStr(Scalar("SELECT TIPO_REMESSA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                                       std::to_string(t))),
                  "PM");
        auto h = Historico(t);
        ASSERT_EQ(h.size(), 1u);
        EXPECT_EQ(rtl::VarToStr(h[0][0]), "Sucesso");
        // The nosso número in these texts is eleven times the title's sequence: title 1 shows 11
        // and title 3 shows 33.
        EXPECT_EQ(rtl::VarToStr(h[0][1]), "Boleto com título nosso número " + std::to_string(t * 11) + " foi incluído.");
        // The third history column holds the request body, a JSON array even for a single slip,
        // and the fourth holds the answer, where the new id is found.
        EXPECT_EQ(rtl::VarToStr(h[0][2]).front(), '[');
        EXPECT_NE(rtl::VarToStr(h[0][3]).find(Id(t)), std::string::npos);
    }
    EXPECT_EQ(Linhas(log), (std::vector<std::string>{"Boleto com título nosso número 11 foi incluído.",
                                                     "Boleto com título nosso número 33 foi incluído."}));
    // VCL colours keep red in the lowest byte and green in the next, so 0x8000 is the green of a
    // success and 255, used for failures, is pure red.
    EXPECT_EQ(log.LineAttributes(0).Color, 0x8000);
    EXPECT_TRUE(log.LineAttributes(0).Style.Contains(vcl::fsBold));
}

TEST_F(Servico, RequestBodiesGoAsAnsiWithAmountsMessagesAndTheCut) {
    Titulo(1);
    // The text is split into messages at each full stop, after its placeholders are filled in. The
    // title has no invoice number, so the first placeholder leaves nothing behind and only the
    // space before the full stop remains.
    Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET OBSERVACAO_BOLETO = 'Não receber após o vencimento do título nº <numero nota>.\r\n"
         "<valor abatimento>. Cobrar multa de R$ <valor_multa> após o vencimento. "
         "Esta frase é muito longa e passa de setenta caracteres antes de chegar ao seu ponto final. "
         "<dias protesto>. Quinta. Sexta. Sétima. Oitava. Nona frase fica de fora.'");
    Incluir("1");
    auto pedidos = peerService->Requests();
    ASSERT_EQ(pedidos.size(), 1u);
    const std::string& corpo = pedidos[0].Body;
    // No JSON escape may be left for these characters: they are written out in the code page
    // before the body is sent.
    EXPECT_EQ(corpo.find("\\u"), std::string::npos);
    EXPECT_NE(corpo.find("Jo\xE3o do A\xE7ougue"), std::string::npos);  // CP1252 bytes, not UTF-8
    // The JSON parser takes UTF-8 only, so the received bytes are converted back before parsing.
    const json slip = json::parse(rtl::FromAnsi(corpo)).at(0);
    // The 59 mapped properties are sent even when empty, as TituloLocalPagamento shows, and the
    // eight messages come on top of them.
    EXPECT_EQ(slip.size(), 59u + 8u);
    EXPECT_EQ(slip["TituloValor"], "1.234,50");
    EXPECT_EQ(slip["TituloDataVencimento"], "02/04/2026");
    EXPECT_EQ(slip["SacadoNome"], "João do Açougue");
    EXPECT_EQ(slip["hibrido"], true);
    EXPECT_EQ(slip["TituloLocalPagamento"], "");
    EXPECT_EQ(slip["TituloMensagem01"], "Nao receber apos o vencimento do titulo no .");
    // A thousands separator ends a message.
    EXPECT_EQ(slip["TituloMensagem02"], "Conceder Abatimento de R$1.");
    EXPECT_EQ(slip["TituloMensagem03"], "234,56 sobre o Valor do Titulo.");
    EXPECT_EQ(slip["TituloMensagem04"], "Cobrar multa de R$ 2,00 apos o vencimento.");
    // The long fifth sentence is cut at 70 characters and its remainder is dropped, not carried
    // over: message 06 already holds the protest text.
    EXPECT_EQ(rtl::Length(slip["TituloMensagem05"].get<std::string>()), 70);
    EXPECT_EQ(slip["TituloMensagem06"], "Sujeito a Protesto apos 5 dias do Vencimento.");
    // The split amount takes two slots, 02 and 03, so "Quinta." lands in 07 and "Sexta." in 08.
    // Eight is the limit, and the seventh, eighth and ninth sentences of the text are lost.
    EXPECT_EQ(slip["TituloMensagem08"], "Sexta.");
    EXPECT_FALSE(slip.contains("TituloMensagem09"));
}

// Typographic dashes and quotes go as the code page's own characters, and
// one in a title does not stop the others.
TEST_F(Servico, TypographicCharactersGoInTheWorkstationsCodePage) {
    // The apostrophe here is the typographic one, not the ASCII quote, so it doesn't end the SQL
    // literal it is placed in.
    const std::string numero = "NF–D’AVILA “1” •";
    Titulo(1, "NUMERO_TITULO = '" + numero + "'");
    Titulo(2);
    Incluir("1,2");
    auto pedidos = peerService->Requests();
    ASSERT_EQ(pedidos.size(), 2u);
    const std::string& corpo = pedidos[0].Body;
    // The literal is broken up because a hex escape takes in every hex digit after it: written in
    // one piece, \x96 would swallow the D, \x92 the A and \x93 the 1.
    EXPECT_NE(corpo.find("NF\x96" "D\x92" "AVILA \x93" "1\x94 \x95"), std::string::npos) << corpo;
    const json slip = json::parse(rtl::FromAnsi(corpo)).at(0);
    EXPECT_EQ(slip["TituloNumeroDocumento"], numero);
    EXPECT_FALSE(Id(1).empty());
    EXPECT_FALSE(Id(2).empty());
}

TEST_F(Servico, FailedInclusionsWithAndWithoutAFailureId) {
    Titulo(1, "NUMERO_TITULO_BANCO = '55'");
    Titulo(2, "NUMERO_TITULO_BANCO = '55'");  // the service already holds this nosso número
    Titulo(3);
    Incluir("1");
    Exec("DELETE FROM KORVA_FIN.HISTORICO_PLUGBOLETO");
    // Both certificate columns are given because a query with just one of them is stopped before
    // any request, as CertificateExpiry shows.
    auto p = Parametros("2,3", "", "0 certificado_boleto_vencimento, 0 certificado_boleto_dias_aviso");
    // Title 3 with a payer the service refuses: it keeps the slip as failed, with an id.
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 3");
    // The query was opened before the update, so it is reopened to read title 3 with its document
    // number now NULL.
    p->Close();
    p->Open();
    auto o = Observacao();
    try {
        IncluirBoletoPlugBoleto(*p, *o, nullptr);
        FAIL() << "the error list is raised";
    } catch (const rtl::Exception& e) {
        // The raised text carries title 2's error alone. Title 3's error is found in its history
        // row, which also shows that the run reached title 3 before raising.
        EXPECT_EQ(std::string(e.what()), "Ocorreu um erro:\"TituloNossoNumero\":\"Já existe boleto com este nosso número.\"");
    }
    // A duplicate nosso número is refused without an id, so the title can be sent again. A slip
    // with a missing field is kept by the service as failed, and its id is stored.
    EXPECT_TRUE(Id(2).empty());
    EXPECT_FALSE(Id(3).empty());
    EXPECT_EQ(rtl::VarToStr(Historico(2).at(0)[0]), "Erro");
    EXPECT_EQ(rtl::VarToStr(Historico(3).at(0)[1]), "\"TituloNumeroDocumento\":\"Campo TituloNumeroDocumento obrigatório.\"");

    // With a log view the list goes there in red and nothing is raised.
    vcl::TRichEdit log(nullptr);
    // Title 2 still has no id, so this run posts it again and meets the same refusal.
    Incluir("2", &log);
    ASSERT_EQ(log.Lines.Count(), 1);
    EXPECT_EQ(log.LineAttributes(0).Color, 255);
}

// A failure told without field errors still leaves its id on the title,
// so that the slip the service keeps as failed is not sent again.
TEST_F(Servico, AFailureWithoutFieldErrorsKeepsItsId) {
    Titulo(1);
    peerService->RefuseNextInclusion("Convênio bloqueado no banco.");
    Pedidos();
    EXPECT_THROW(Incluir("1"), std::exception);
    const std::string id = Id(1);
    ASSERT_FALSE(id.empty());
    // The remittance type is set even though the inclusion failed, because the service has kept a
    // slip for this title.
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT TIPO_REMESSA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1")),
              "PM");
    ASSERT_EQ(Historico(1).size(), 1u);
    EXPECT_EQ(rtl::VarToStr(Historico(1).at(0)[0]), "Erro");
    EXPECT_NE(rtl::VarToStr(Historico(1).at(0)[3]).find(id), std::string::npos);
    // Dropping the failed post from the list lets the next comparison prove that the second run
    // only asks for the slip's state.
    Pedidos();
    Incluir("1");
    EXPECT_EQ(Pedidos(), (std::vector<std::string>{"GET /api/v1/boletos?IdIntegracao=" + id}));
    EXPECT_EQ(Id(1), id);
}

TEST_F(Servico, RefusedAccountsWithAndWithoutALogView) {
    struct Caso {
        const char* ajuste;
        int status;
        std::vector<std::string> linhas;
        // The text of the box shown when there is no log view; linhas holds what the log view gets
        // for the same refusal.
        std::string aviso;
    };
    const std::vector<Caso> casos = {
        {"ID_ESPECIE_COBRANCA = 8", 400,
         {"Boleto com o título nosso número 11 não foi incluído. ",
          "Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios. "},
         " Boleto 11 não Gerado, Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio "
         "Número. Campos Obrigatórios."},
        {"ID_ESPECIE_COBRANCA = 7", 403,
         {"Boleto com título nosso número 11 não foi incluído. ", "Número do Banco, Conta e/ou Dígito Verificador Inválidos. "},
         " Boleto 11 não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. "},
    };
    for (const Caso& c : casos) {
        // The title is created anew in each round, so that it starts without an id and carries
        // only this case's column change.
        Exec("DELETE FROM KORVA_FIN.TITULO_RECEBER");
        Exec("DELETE FROM KORVA_FIN.HISTORICO_PLUGBOLETO");
        // The digit is written in both cases, because the account row outlives the round: 9 goes
        // with the 403 case and 0 with the other.
        Exec(std::string("UPDATE KORVA_FIN.CONTA_CORRENTE SET DIGITO = '") + (c.status == 403 ? "9" : "0") + "'");
        Titulo(1, c.ajuste);
        vcl::TRichEdit log(nullptr);
        Incluir("1", &log);
        EXPECT_EQ(Linhas(log), c.linhas) << c.status;
        EXPECT_EQ(log.LineAttributes(0).Color, 255);
        auto h = Historico(1);
        ASSERT_EQ(h.size(), 1u);
        EXPECT_EQ(rtl::VarToStr(h[0][0]), "Erro");
        // For a refused account the message column holds the service's raw answer, not the
        // sentence shown to the clerk.
        EXPECT_NE(rtl::VarToStr(h[0][1]).find("_mensagem"), std::string::npos);  // the answer body
        EXPECT_TRUE(Ui().Texts().empty());

        EXPECT_NO_THROW(Incluir("1"));  // shown, not raised
        EXPECT_EQ(Ui().Texts(), std::vector<std::string>{c.aviso}) << c.status;
        // The next round expects no box while its log view is in use, so this round's box must be
        // gone by then.
        Ui().ClearLog();
        EXPECT_TRUE(Id(1).empty());
    }
}

// Any answer but the slip leaves the title without it, and the print then
// skips it: the clerk is told which title, with the service's status and
// words, and the run goes on with the next title.
TEST_F(Servico, EveryStatusThatIncludesNoSlipNamesItsTitle) {
    Titulo(1);
    Titulo(2);
    Incluir("1");  // held by the service: only its state is asked
    // 202 is among the cases although HTTP counts it as a success: without a slip in the answer,
    // the title is reported as not included.
    const struct {
        int status;
        const char* texto;
    } casos[] = {{500, "Erro interno do servidor"}, {404, "Recurso inexistente"}, {409, "Conflito"},
                 {422, "Boleto inconsistente"}, {202, "Lote em processamento"}};
    int terceiro = 3;  // a new title after the refused one, each time
    for (const auto& c : casos) {
        SCOPED_TRACE(c.status);
        Titulo(terceiro);
        Exec("DELETE FROM KORVA_FIN.HISTORICO_PLUGBOLETO");
        // The prepared answer meets title 2's post, since title 1 only causes a query. It serves
        // one request, so the third title's post gets the normal answer.
        peerService->AddSwitch({"POST", "/api/v1/boletos/lote", c.status, 1, 0, c.texto});
        vcl::TRichEdit log(nullptr);
        EXPECT_NO_THROW(Incluir("1,2," + std::to_string(terceiro), &log));
        // The log view's line adds a space after this text, while the box ends at the full stop.
        const std::string motivo = "Serviço de boletos respondeu " + std::to_string(c.status) + ": " + c.texto + ".";
        EXPECT_EQ(Linhas(log), (std::vector<std::string>{
                                   "Boleto com título nosso número 22 não foi incluído. ", motivo + " ",
                                   "Boleto com título nosso número " + std::to_string(terceiro * 11) + " foi incluído."}));
        EXPECT_EQ(log.LineAttributes(0).Color, 255);
        EXPECT_EQ(log.LineAttributes(1).Color, 255);
        EXPECT_EQ(log.LineAttributes(2).Color, 0x8000);
        EXPECT_TRUE(Id(2).empty());
        EXPECT_FALSE(Id(terceiro).empty());
        EXPECT_EQ(Historico(2).size(), 1u);
        // Five rounds use titles 3 to 7, with nosso número 33 to 77. Reusing a title would only
        // query the slip it already has.
        ++terceiro;

        // without a log view, the warning box the refused accounts get
        peerService->AddSwitch({"POST", "/api/v1/boletos/lote", c.status, 1, 0, c.texto});
        EXPECT_NO_THROW(Incluir("2"));
        EXPECT_EQ(Ui().Texts(), std::vector<std::string>{" Boleto 22 não Gerado, " + motivo});
        Ui().ClearLog();
        EXPECT_TRUE(Id(2).empty());
    }

    // A wrong token: the service refuses every title, and every one is told.
    U_ServicosPlugBoleto::ConfiguracaoPlugBoleto().TokenSoftwareHouse = "ffffffffffffffffffffffffffffffff";
    // Without its id title 1 is posted too, so both titles meet the refusal and the log gets two
    // lines for each.
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    vcl::TRichEdit log(nullptr);
    EXPECT_NO_THROW(Incluir("1,2", &log));
    const std::string negado =
        "Serviço de boletos respondeu 401: Software house não autorizada: verifique os cabeçalhos cnpj-sh e token-sh. ";
    EXPECT_EQ(Linhas(log), (std::vector<std::string>{"Boleto com título nosso número 11 não foi incluído. ", negado,
                                                     "Boleto com título nosso número 22 não foi incluído. ", negado}));
    EXPECT_EQ(log.LineAttributes(3).Color, 255);
}

TEST_F(Servico, CertificateExpiry) {
    Titulo(1);
    struct Caso {
        std::string colunas;
        std::string erro, aviso;
    };
    // The cases rest on the current day being 2 March 2026. A certificate that expires that same
    // day already counts as expired. One expiring on 12 March has 10 days left: a notice limit of
    // 10 gives the warning, a limit of 9 gives nothing.
    const std::vector<Caso> casos = {
        {"0 certificado_boleto_vencimento", "Atenção! Campo [certificado_boleto_dias_aviso] não informado no processo de "
                                            "Inclusão do PlugBoleto", ""},
        {"0 certificado_boleto_dias_aviso", "Atenção! Campo [certificado_boleto_vencimento] não informado no processo de "
                                            "Inclusão do PlugBoleto", ""},
        {"TO_DATE('02/03/2026','DD/MM/YYYY') certificado_boleto_vencimento, 10 certificado_boleto_dias_aviso",
         "O Certificado está Vencido desde 02/03/2026! É necessário atualizá-lo na Plataforma PlugBoleto e também nos "
         "Parâmetros de Cobrança! ", ""},
        {"TO_DATE('12/03/2026','DD/MM/YYYY') certificado_boleto_vencimento, 10 certificado_boleto_dias_aviso", "",
         "Faltam 10 dias para o vencimento do Certificado! É necessário atualizá-lo na Plataforma PlugBoleto e também "
         "nos Parâmetros de Cobrança antes do vencimento que é 12/03/2026 !"},
        {"TO_DATE('12/03/2026','DD/MM/YYYY') certificado_boleto_vencimento, 9 certificado_boleto_dias_aviso", "", ""},
    };
    for (const Caso& c : casos) {
        // Each round needs a title that can be included again: no id, so that it is posted, and a
        // new nosso número, because the service refuses one it already holds.
        Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL, NUMERO_TITULO_BANCO = "
             "NUMERO_TITULO_BANCO + 1");
        Pedidos();
        auto p = Parametros("1", "", c.colunas);
        auto o = Observacao();
        std::string erro;
        try {
            IncluirBoletoPlugBoleto(*p, *o, nullptr);
        } catch (const rtl::Exception& e) {
            erro = e.what();
        }
        EXPECT_EQ(erro, c.erro) << c.colunas;
        // A certificate error stops the run before any request, while the warning is only shown
        // and the slip is still posted.
        EXPECT_EQ(Pedidos().size(), c.erro.empty() ? 1u : 0u) << c.colunas;
        EXPECT_EQ(Ui().Texts(), c.aviso.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.aviso});
        Ui().ClearLog();
    }
}

TEST_F(Servico, PrintingStoresTheSlipByContext) {
    Titulo(1);
    Titulo(2);
    Incluir("1,2");
    Exec("DELETE FROM KORVA_FIN.HISTORICO_PLUGBOLETO");
    auto contar = [&] { return Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 1").AsInteger(); };
    for (int vez = 0; vez < 2; ++vez) {
        auto p = Parametros("1");
        ImprimirBoletoPlugBoleto(*p, "GESTAO_VENDAS", "E-DOC", "", nullptr);
    }
    // In this context the second print replaces the stored slip, so two prints leave one row, but
    // each of them adds its own history row.
    EXPECT_EQ(contar(), 1);
    auto row = Rows("SELECT NOME_ARQUIVO, ORIGEM, VALOR_BOLETO, BOLETO_IMPRESSO FROM "
                    "KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    EXPECT_EQ(rtl::VarToStr(row[0][0]), "pb_02-03-2026_" + Id(1) + ".pdf");
    EXPECT_EQ(rtl::VarToStr(row[0][1]), "A");
    EXPECT_DOUBLE_EQ(row[0][2].AsFloat(), 1234.5);
    auto h = Historico(1);
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(rtl::VarToStr(h[0][0]), "Sucesso");
    EXPECT_EQ(rtl::VarToStr(h[0][1]), "Impressão em processamento");
    EXPECT_NE(rtl::VarToStr(h[0][2]).find("/api/v1/boletos?IdIntegracao=" + Id(1)), std::string::npos);

    for (int vez = 0; vez < 2; ++vez) {
        auto p = Parametros("1");
        ImprimirBoletoPlugBoleto(*p, "FINANCEIRO", "TITULOS_RECEBER", "segunda via", nullptr);
    }
    // Prints from this context are added, not replaced: the one row from before plus two new ones
    // make three.
    EXPECT_EQ(contar(), 3);
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT MAX(JUSTIFICATIVA) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE ORIGEM = 'M'")),
              "segunda via");

    // A title without id does nothing, not even a log row; another context stores nothing.
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 2");
    Pedidos();
    auto p = Parametros("1,2");
    ImprimirBoletoPlugBoleto(*p, "OUTRO", "OUTRO", "", nullptr);
    EXPECT_EQ(Pedidos().size(), 3u);  // status, print request, download: title 1 only
    EXPECT_TRUE(Historico(2).empty());
    EXPECT_EQ(contar(), 3);
}

// A replacement the database refuses leaves the slip stored before it and
// is that title's failure; the other titles go on.
TEST_F(Servico, AReplacementThatCannotBeStoredKeepsTheStoredSlip) {
    Titulo(1);
    Titulo(2);
    Incluir("1,2");
    auto imprimir = [&](vcl::TRichEdit* log) {
        auto p = Parametros("1,2");
        ImprimirBoletoPlugBoleto(*p, "GESTAO_VENDAS", "E-DOC", "", log);
    };
    imprimir(nullptr);
    // The row's own id tells a kept slip from a replaced one, since a replacement is a new row
    // even when its file name stays the same.
    auto guardados = [&](int seq) {
        return Rows("SELECT ID_TITULO_RECEBER_BOLETO, NOME_ARQUIVO, DBMS_LOB.GETLENGTH(BOLETO_IMPRESSO) FROM "
                    "KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(seq));
    };
    const auto antes1 = guardados(1), antes2 = guardados(2);
    ASSERT_EQ(antes1.size(), 1u);
    ASSERT_EQ(antes2.size(), 1u);
    // The length must be above zero, or the later comparison of lengths would also hold for an
    // empty slip.
    ASSERT_GT(antes1[0][2].AsInteger(), 0);
    Exec("DELETE FROM KORVA_FIN.HISTORICO_PLUGBOLETO");
    // Only title 1's insert is refused, so one run shows both outcomes: a slip kept after a failed
    // replacement and a slip replaced as usual.
    Exec("CREATE TRIGGER KORVA_FIN.TRG_RECUSA BEFORE INSERT ON KORVA_FIN.TITULO_RECEBER_BOLETO FOR EACH ROW "
         "BEGIN IF :NEW.SEQUENCIAL_TITULO_RECEBER = 1 THEN "
         "RAISE_APPLICATION_ERROR(-20001, 'Gravacao recusada'); END IF; END;");

    for (bool comLog : {false, true}) {
        SCOPED_TRACE(comLog ? "with a log view" : "without a log view");
        vcl::TRichEdit log(nullptr);
        imprimir(comLog ? &log : nullptr);

        auto depois1 = guardados(1);
        ASSERT_EQ(depois1.size(), 1u);
        // The same row id and the same length show that the old slip is still there, and not a
        // copy stored again.
        EXPECT_EQ(depois1[0][0].AsInteger(), antes1[0][0].AsInteger());
        EXPECT_EQ(depois1[0][2].AsInteger(), antes1[0][2].AsInteger());
        auto depois2 = guardados(2);
        ASSERT_EQ(depois2.size(), 1u);
        EXPECT_NE(depois2[0][0].AsInteger(), antes2[0][0].AsInteger());  // replaced

        auto h1 = Historico(1), h2 = Historico(2);
        ASSERT_EQ(h1.size(), 1u);
        EXPECT_EQ(rtl::VarToStr(h1[0][0]), "Erro");
        EXPECT_NE(rtl::VarToStr(h1[0][1]).find("Gravacao recusada"), std::string::npos) << rtl::VarToStr(h1[0][1]);
        ASSERT_EQ(h2.size(), 1u);
        EXPECT_EQ(rtl::VarToStr(h2[0][0]), "Sucesso");

        // The database's message, once, in a plain box; in red on the log view too.
        const auto texts = Ui().Texts();
        // Unlike the refusals of an inclusion, a database failure opens a box even when a log view
        // is given.
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], rtl::VarToStr(h1[0][1]));
        EXPECT_EQ(Ui().Log()[0].kind, vcl::DialogKind::ShowMessage);
        if (comLog) {
            EXPECT_EQ(Linhas(log), std::vector<std::string>{texts[0]});
            EXPECT_EQ(log.LineAttributes(0).Color, 255);
        }
        // Both the boxes and the history are emptied, because the second round again expects
        // exactly one of each.
        Ui().ClearLog();
        Exec("DELETE FROM KORVA_FIN.HISTORICO_PLUGBOLETO");
    }
}

TEST_F(Servico, PrintOfAFailedSlipDiscardsItAndClearsTheId) {
    Titulo(1, "NUMERO_TITULO = NULL");  // the service keeps it as failed
    Incluir("1");
    const std::string id = Id(1);
    ASSERT_FALSE(id.empty());
    Exec("DELETE FROM KORVA_FIN.HISTORICO_PLUGBOLETO");
    Pedidos();
    auto p = Parametros("1");
    ImprimirBoletoPlugBoleto(*p, "GESTAO_VENDAS", "E-DOC", "", nullptr);
    // The failure comes to light only after the print request: the second query finds the slip
    // failed, and the discard follows. The two queries spell their parameter with a different
    // first letter, and this comparison is case-sensitive.
    EXPECT_EQ(Pedidos(), (std::vector<std::string>{"GET /api/v1/boletos?IdIntegracao=" + id,
                                                   "POST /api/v1/boletos/impressao/lote",
                                                   "GET /api/v1/boletos?idIntegracao=" + id,
                                                   "POST /api/v1/boletos/descarta/lote"}));
    // With the id gone, the next inclusion posts the title as new instead of asking about a
    // discarded slip.
    EXPECT_TRUE(Id(1).empty());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO").AsInteger(), 0);
    auto h = Historico(1);
    ASSERT_EQ(h.size(), 1u);
    // This status is written in lower case, unlike the "Erro" of the other failures, so a search
    // of the history by status must allow for both.
    EXPECT_EQ(rtl::VarToStr(h[0][0]), "erro");
    EXPECT_EQ(rtl::VarToStr(h[0][1]), "Boleto em situação de Falha");
    EXPECT_TRUE(h[0][3].IsNullOrEmpty());
    EXPECT_EQ(Ui().Texts(),
              std::vector<std::string>{"Atenção! Boleto em situação de Falha, por favor, verifique os dados do título."});

    // With a log view the warning goes there in red, with the service's reason.
    Ui().ClearLog();
    // The title gets another nosso número for its second inclusion. Its document number is still
    // NULL, so the service again keeps the slip as failed, under an id.
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '77'");
    Incluir("1");
    ASSERT_FALSE(Id(1).empty());
    vcl::TRichEdit log(nullptr);
    auto p2 = Parametros("1");
    ImprimirBoletoPlugBoleto(*p2, "GESTAO_VENDAS", "E-DOC", "", &log);
    ASSERT_EQ(log.Lines.Count(), 1);
    // rfind with position 0 can match only at the start, so this checks the line's beginning and
    // leaves the service's reason after it free.
    EXPECT_EQ(log.Lines[0].rfind("Atenção! Boleto em situação de Falha, por favor, verifique os dados do título. ", 0), 0u)
        << log.Lines[0];
    EXPECT_NE(log.Lines[0].find("TituloNumeroDocumento"), std::string::npos) << log.Lines[0];
    EXPECT_EQ(log.LineAttributes(0).Color, 255);
    EXPECT_TRUE(Ui().Texts().empty());
    EXPECT_TRUE(Id(1).empty());
}

TEST_F(Servico, AnUnreachableServiceLogsAnErrorPerTitleWhenPrinting) {
    // The ids are written straight into the table, because printing skips a title without one and
    // no inclusion has run here.
    Titulo(1, "ID_INTEGRACAO_PLUGBOLETO = 'A1'");
    Titulo(2, "ID_INTEGRACAO_PLUGBOLETO = 'A2'");
    ConfiguracaoPlugBoleto().ServicoHomologacao = "http://127.0.0.1:1";
    vcl::TRichEdit log(nullptr);
    auto p = Parametros("1,2");
    ImprimirBoletoPlugBoleto(*p, "GESTAO_VENDAS", "E-DOC", "", &log);
    EXPECT_EQ(log.Lines.Count(), 2);
    for (int t : {1, 2}) EXPECT_EQ(rtl::VarToStr(Historico(t).at(0)[0]), "Erro");
    // Inclusion stops at the first title.
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = NULL");
    EXPECT_THROW(Incluir("1,2"), std::exception);
    // Title 1 has one row from the print and one from the inclusion. Title 2 has only the print's
    // row, which shows that the inclusion never reached it.
    EXPECT_EQ(Historico(1).size(), 2u);
    EXPECT_EQ(Historico(2).size(), 1u);
}

TEST_F(Servico, BatchPrintWithAndWithoutIds) {
    Titulo(1);
    Titulo(2);
    Titulo(3);
    Incluir("1,3");
    Pedidos();
    auto p = Parametros("1,2,3");
    ImprimirBoletosPlugBoletoLote(*p, "Print", nullptr, "");
    // The batch asks for all its slips in one query, with the ids separated by commas; title 2 has
    // none and is left out.
    EXPECT_EQ(Pedidos()[0], "GET /api/v1/boletos?IdIntegracao=" + Id(1) + "," + Id(3));
    // Without a folder: this process's own one inside the temporary folder.
    const std::string arquivo = rtl::PrivateTempDir() + "QUIVELORPlugBoleto.pdf";
    // The private folder must lie directly inside the temporary folder, which the fixture's own
    // folder stands for here.
    EXPECT_EQ(rtl::ExtractFilePath(rtl::ExcludeTrailingPathDelimiter(rtl::PrivateTempDir())), pasta.string() + "/");
    ASSERT_TRUE(rtl::FileExists(arquivo));
    EXPECT_FALSE(rtl::FileExists(pasta.string() + "/QUIVELORPlugBoleto.pdf"));
    ASSERT_EQ(programas.size(), 1u);
    EXPECT_EQ(programas[0][0], "lp");
    const auto pedido = peerService->Requests();
    // The print request is the last but one, just before the download. Requests() still holds its
    // body although Pedidos() has already reported it.
    EXPECT_EQ(json::parse(pedido[pedido.size() - 2].Body), json::parse(R"({"TipoImpressao":1,"Boletos":[")" + Id(1) +
                                                                          R"(",")" + Id(3) + R"("]})"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_PLUGBOLETO").AsInteger(), 2);  // the inclusions only

    // Without ids: the status query goes with an empty list, the refused print is a warning.
    vcl::TRichEdit log(nullptr);
    auto sem = Parametros("2");
    ImprimirBoletosPlugBoletoLote(*sem, "Open", &log, pasta.string() + "/");
    EXPECT_EQ(Pedidos(), (std::vector<std::string>{"GET /api/v1/boletos?IdIntegracao=", "POST /api/v1/boletos/impressao/lote"}));
    EXPECT_EQ(Linhas(log), std::vector<std::string>{"Não foi possível solicitar os Boletos"});
    EXPECT_EQ(Ui().Texts(), std::vector<std::string>{"Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. "});
    // The count is still the one from the first batch: after a refused print there is no file, so
    // no program is started.
    EXPECT_EQ(programas.size(), 1u);
}

}  // namespace
}  // namespace slipservice_test
