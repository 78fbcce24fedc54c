// Mail of the documents to a local SMTP peer: TLS before the login, both
// attachments intact, the recipients of each list, and the refusals named
// without the password.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <regex>

#include "EdocFixtures.h"
#include "ImpressaoFixtures.h"
#include "ServidorSmtp.h"
#include "edoc/Components.h"
#include "rtl/Base64.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"

using namespace edoc_test;

namespace {

// The attachment of that file name as the peer received it, decoded.
std::string Anexo(const std::string& dados, const std::string& nome) {
    size_t p = dados.find("filename=\"" + nome + "\"");
    if (p == std::string::npos) return "<sem anexo " + nome + ">";
    size_t inicio = dados.find("\r\n\r\n", p) + 4, fim = dados.find("\r\n--", inicio);
    std::string b64;
    for (char c : dados.substr(inicio, fim - inicio))
        if (c != '\r' && c != '\n') b64 += c;
    std::vector<uint8_t> b = rtl::DecodeBase64(b64);
    return std::string(b.begin(), b.end());
}

// A header's value, its folded lines joined again.
std::string Cabecalho(const std::string& dados, const std::string& nome) {
    size_t p = dados.find("\r\n" + nome + ": ");
    if (p == std::string::npos) return "";
    p += nome.size() + 4;
    size_t f = p;
    while ((f = dados.find("\r\n", f)) != std::string::npos && f + 2 < dados.size() &&
           (dados[f + 2] == ' ' || dados[f + 2] == '\t'))
        f += 2;
    return rtl::StringReplace(dados.substr(p, f - p), "\r\n", "", rtl::rfReplaceAll);
}

// The text of RFC 2047 words.
std::string Palavras(const std::string& cabecalho) {
    std::string r;
    for (size_t p = 0; (p = cabecalho.find("=?UTF-8?B?", p)) != std::string::npos;) {
        size_t f = cabecalho.find("?=", p + 10);
        std::vector<uint8_t> b = rtl::DecodeBase64(cabecalho.substr(p + 10, f - p - 10));
        r.append(b.begin(), b.end());
        p = f + 2;
    }
    return r.empty() ? cabecalho : r;
}

struct MailTest : ::testing::Test {
    void SetUp() override {
        pasta = PastaDoTeste(::testing::UnitTest::GetInstance()->current_test_info()->name());
        pdf = pasta + "nota.pdf";
        xml = pasta + "nota.xml";
        static const char kBinario[] = "%PDF-1.5\n\x01\x02\xff binario\n";
        Gravar(pdf, std::string(kBinario, sizeof kBinario - 1));
        Gravar(xml, "<nfeProc versao=\"4.00\">ação</nfeProc>");
    }
    template <class T>
    void Configurar(T& c, const TServidorSmtp& s, const TServidorSmtp::TOpcoes& o) {
        c.ServidorSmtp = "127.0.0.1";
        c.Porta = s.Porta();
        c.EmailRemetente = "faturamento@frigomodelo.com.br";
        c.Usuario = o.usuario;
        c.Senha = o.senha;
        c.AutoridadesSmtp = Certificados().autoridadePem;
        c.Assunto = "NOTA FISCAL ELETRÔNICA : 123";
        c.Mensagem = "Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica";
    }
    std::string pasta, pdf, xml;
};

TEST_F(MailTest, NFeGoesOverStartTlsWithBothAttachmentsToEveryList) {
    TServidorSmtp::TOpcoes o;
    TServidorSmtp smtp(o);
    edoc::TspdNFe nfe;
    Configurar(nfe, smtp, o);
    nfe.EmailDestinatario = "compras@cliente.com.br, financeiro@cliente.com.br";
    nfe.CC = "vendas@frigomodelo.com.br";
    nfe.CCo = "frete@transp.com.br";

    const std::string r = nfe.EnviarNotaDestinatarioAnexos(pdf, xml);

    EXPECT_EQ(r.rfind("OK,", 0), 0u) << r;
    const std::vector<std::string> cmds = smtp.Comandos();
    auto pos = [&](const char* c) { return std::find(cmds.begin(), cmds.end(), c) - cmds.begin(); };
    EXPECT_LT(pos("STARTTLS"), pos("AUTH")) << "the login only goes under TLS";
    ASSERT_EQ(smtp.Mensagens().size(), 1u);
    const TServidorSmtp::TMensagem m = smtp.Mensagens()[0];
    EXPECT_TRUE(m.tls);
    EXPECT_EQ(m.remetente, "faturamento@frigomodelo.com.br");
    EXPECT_EQ(m.destinatarios, (std::vector<std::string>{"compras@cliente.com.br", "financeiro@cliente.com.br",
                                                         "vendas@frigomodelo.com.br", "frete@transp.com.br"}));
    EXPECT_EQ(Cabecalho(m.dados, "To"), "compras@cliente.com.br, financeiro@cliente.com.br");
    EXPECT_EQ(Cabecalho(m.dados, "Cc"), "vendas@frigomodelo.com.br");
    EXPECT_EQ(m.dados.find("frete@transp.com.br"), std::string::npos) << "the blind copy is in no header";
    EXPECT_EQ(Palavras(Cabecalho(m.dados, "Subject")), "NOTA FISCAL ELETRÔNICA : 123");
    EXPECT_EQ(Anexo(m.dados, "nota.pdf"), Ler(pdf));
    EXPECT_EQ(Anexo(m.dados, "nota.xml"), Ler(xml));
    EXPECT_NE(m.dados.find("Content-Type: application/pdf"), std::string::npos);
    // Each message names itself in the sender's domain.
    const std::string id = Cabecalho(m.dados, "Message-ID");
    EXPECT_TRUE(std::regex_match(id, std::regex("<[0-9a-f.]+@frigomodelo\\.com\\.br>"))) << id;
    EXPECT_EQ(nfe.EnviarNotaDestinatarioAnexos(pdf, xml).rfind("OK,", 0), 0u);
    ASSERT_EQ(smtp.Mensagens().size(), 2u);
    EXPECT_NE(Cabecalho(smtp.Mensagens()[1].dados, "Message-ID"), id);
}

// Subjects longer than one encoded word, as the CT-e's, the MDF-e's and the
// weight release's are, still keep each header line within the 76 characters
// encoded words allow, and read back as written.
TEST_F(MailTest, LongAccentedSubjectsAreFoldedIntoShortEncodedLines) {
    TServidorSmtp::TOpcoes o;
    TServidorSmtp smtp(o);
    const std::vector<std::string> assuntos = {"Envio de Conhecimento Transporte Eletrônico CT-e: 12345",
                                               "Envio de Manifesto Eletrônico de Documentos Fiscais",
                                               "Liberação Romaneio 123 com divergência de peso",
                                               std::string(120, 'x') + "ção"};
    for (const std::string& assunto : assuntos) {
        edoc::TspdCTe cte;
        Configurar(cte, smtp, o);
        cte.EmailDestinatario = "tomador@cliente.com.br";
        cte.Assunto = assunto;
        cte.EnviarConhecimentoTomadorAnexos(xml, pdf, "");
    }
    const std::vector<TServidorSmtp::TMensagem> m = smtp.Mensagens();
    ASSERT_EQ(m.size(), assuntos.size());
    for (size_t i = 0; i < m.size(); ++i) {
        SCOPED_TRACE(assuntos[i]);
        const std::string cabecalhos = m[i].dados.substr(0, m[i].dados.find("\r\n\r\n"));
        for (size_t p = 0; p < cabecalhos.size();) {
            size_t f = std::min(cabecalhos.find("\r\n", p), cabecalhos.size());
            const std::string linha = cabecalhos.substr(p, f - p);
            if (linha.find("=?") != std::string::npos) {
                EXPECT_LE(linha.size(), 76u) << linha;
            }
            p = f + 2;
        }
        EXPECT_EQ(Palavras(Cabecalho(m[i].dados, "Subject")), assuntos[i]);
    }
}

// The CT-e with further files, the MDF-e to the address it is given, and a
// server that speaks TLS from the start.
TEST_F(MailTest, CTeAndMDFeAttachmentsAndImplicitTls) {
    TServidorSmtp::TOpcoes o;
    o.tlsImplicito = true;
    TServidorSmtp smtp(o);
    const std::string extra = pasta + "carta.pdf";
    Gravar(extra, "%PDF carta de frete");

    edoc::TspdCTe cte;
    Configurar(cte, smtp, o);
    cte.ServidorSmtp = "smtps://127.0.0.1";
    cte.EmailDestinatario = "tomador@cliente.com.br";
    EXPECT_EQ(cte.EnviarConhecimentoTomadorAnexos(xml, pdf, extra).rfind("OK,", 0), 0u);

    edoc::TspdMDFe mdfe;
    Configurar(mdfe, smtp, o);
    mdfe.ServidorSmtp = "smtps://127.0.0.1";
    mdfe.EmailDestinatario = "ignorado@cliente.com.br";
    EXPECT_EQ(mdfe.EnviaEmailXMLMDFe(xml, pdf, "destino@cliente.com.br").rfind("OK,", 0), 0u);

    ASSERT_EQ(smtp.Mensagens().size(), 2u);
    const auto m = smtp.Mensagens();
    EXPECT_TRUE(m[0].tls);
    EXPECT_EQ(Anexo(m[0].dados, "carta.pdf"), Ler(extra));
    EXPECT_EQ(Anexo(m[0].dados, "nota.xml"), Ler(xml));
    EXPECT_EQ(m[1].destinatarios, std::vector<std::string>{"destino@cliente.com.br"});
    const std::vector<std::string> cmds = smtp.Comandos();
    EXPECT_EQ(std::count(cmds.begin(), cmds.end(), "STARTTLS"), 0);
}

// The Date header in the English names the mail format fixes, under a
// workstation's Brazilian locale too (the Qt host takes the environment's).
TEST_F(MailTest, TheDateHeaderKeepsItsEnglishNamesUnderAnyLocale) {
    struct Locale {
        std::string antes = std::setlocale(LC_TIME, nullptr);
        ~Locale() { std::setlocale(LC_TIME, antes.c_str()); }
    } locale;
    if (!std::setlocale(LC_TIME, "pt_BR.UTF-8")) GTEST_SKIP() << "locale pt_BR.UTF-8 not installed";
    TServidorSmtp::TOpcoes o;
    TServidorSmtp smtp(o);
    edoc::TspdNFe nfe;
    Configurar(nfe, smtp, o);
    nfe.EmailDestinatario = "compras@cliente.com.br";
    EXPECT_EQ(nfe.EnviarNotaDestinatarioAnexos(pdf, xml).rfind("OK,", 0), 0u);
    ASSERT_EQ(smtp.Mensagens().size(), 1u);
    const std::string data = Cabecalho(smtp.Mensagens()[0].dados, "Date");
    EXPECT_TRUE(std::regex_match(data, std::regex("(Mon|Tue|Wed|Thu|Fri|Sat|Sun), \\d\\d "
                                                  "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \\d{4} "
                                                  "\\d\\d:\\d\\d:\\d\\d \\+0000")))
        << data;
}

TEST_F(MailTest, RefusalsNameTheirCauseAndNeverThePassword) {
    struct Caso {
        const char* nome;
        TServidorSmtp::TOpcoes servidor;
        std::string senha, destinatario, anexo, espera;
    };
    TServidorSmtp::TOpcoes normal, semTls, recusa;
    semTls.starttls = false;
    recusa.recusados = {"naoexiste@cliente.com.br"};
    const std::vector<Caso> casos = {
        {"wrong password", normal, "senha-errada", "compras@cliente.com.br", "", "recusou o login do usuário"},
        {"refused recipient", recusa, normal.senha, "naoexiste@cliente.com.br", "", "recusou o destinatário"},
        {"no STARTTLS", semTls, normal.senha, "compras@cliente.com.br", "", "não oferece STARTTLS"},
        {"missing attachment", normal, normal.senha, "compras@cliente.com.br", "/nao/existe.pdf", "Anexo do e-mail não encontrado"},
        {"header injection", normal, normal.senha, "a@b.com\r\nBcc: x@y.com", "", "Endereço de e-mail inválido"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TServidorSmtp smtp(c.servidor);
        edoc::TspdNFe nfe;
        Configurar(nfe, smtp, c.servidor);
        nfe.Senha = c.senha;
        nfe.EmailDestinatario = c.destinatario;
        try {
            nfe.EnviarNotaDestinatarioAnexos(c.anexo.empty() ? pdf : c.anexo, xml);
            ADD_FAILURE() << "sent";
        } catch (const edoc::EEmail& e) {
            EXPECT_NE(e.Message().find(c.espera), std::string::npos) << e.Message();
            EXPECT_EQ(e.Message().find(c.senha), std::string::npos) << e.Message();
        }
        EXPECT_TRUE(smtp.Mensagens().empty());
        if (std::string(c.nome) == "no STARTTLS") {
            const std::vector<std::string> cmds = smtp.Comandos();
            EXPECT_EQ(std::count(cmds.begin(), cmds.end(), "AUTH"), 0) << "no password in the clear";
        }
    }
}

}  // namespace
