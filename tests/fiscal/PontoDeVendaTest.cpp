// The point of sale's caller program, run as a plant's point of sale runs
// it: the demo's coupons re-sent through fat-pdv against the
// document-manager peer (its NFC-e and SAT endpoints), the fita on standard
// output, the exit status and the coupon's situation.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "DemonstracaoManager.h"
#include "EdocTextos.h"
#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"

namespace {

struct Execucao {
    int status = -1;
    std::string saida;
    std::vector<std::string> linhas;
};

class ProgramaPdv : public DemonstracaoManager {
protected:
    void SetUp() override {
        DemonstracaoManager::SetUp();
        // The point of sale's settings and its SAT pointed at this test's peer, with its login.
        const std::string url = peer->Url("api");
        const std::string porta = url.substr(url.rfind(':') + 1);
        erp.Exec("UPDATE KORVA_PDV.PARAMETROS SET EDOC_PORTA = '" + porta + "', EDOC_GRUPO = '" + mgrtest::kGrupo +
                 "', EDOC_USUARIO = '" + mgrtest::kUsuario + "', EDOC_SENHA = '" + mgrtest::kSenha +
                 "' WHERE CODIGO_EMPRESA = 9960001");
        erp.Exec("UPDATE KORVA_PDV.PDV SET SAT_PORTA = '" + porta + "' WHERE SEQUENCIAL_PDV = 9928001");
        // The program opens a database file: the one made here, copied whole.
        banco = dir.Path() + "/pdv.db";
        arquivo = oraemu::Engine::OpenCopy(erp.Engine(), banco, "KORVA");
        for (const auto& [nome, valor] : Login()) setenv(nome, valor, 1);
    }
    void TearDown() override {
        for (const auto& [nome, valor] : Login()) unsetenv(nome);
        arquivo.reset();
        DemonstracaoManager::TearDown();
    }
    static std::vector<std::pair<const char*, const char*>> Login() {
        return {{"FAT_SAT_CNPJ", edoc_test::kCnpjEmitente},
                {"FAT_SAT_GRUPO", mgrtest::kGrupo},
                {"FAT_SAT_USUARIO", mgrtest::kUsuario},
                {"FAT_SAT_SENHA", mgrtest::kSenha}};
    }
    Execucao Executa(const std::string& argumentos) {
        Execucao r;
        const std::string comando = std::string(FAT_PDV_PROGRAM) + " --db '" + banco + "' " + argumentos;
        FILE* p = popen(comando.c_str(), "r");
        if (!p) return r;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.saida.append(buf, n);
        const int s = pclose(p);
        r.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
        size_t i = 0;
        while (i < r.saida.size()) {
            const size_t f = r.saida.find('\n', i);
            r.linhas.push_back(r.saida.substr(i, f == std::string::npos ? std::string::npos : f - i));
            i = f == std::string::npos ? r.saida.size() : f + 1;
        }
        return r;
    }
    std::string Situacao(double cupom, const std::string& coluna = "SITUACAO") {
        const auto r =
            arquivo->Execute("SELECT " + coluna + " FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = " + rtl::FloatToStr(cupom));
        return r.Rows.empty() || r.Rows[0][0].IsNull() ? std::string() : r.Rows[0][0].AsString();
    }
    static bool Tem(const Execucao& e, const std::string& linha) {
        for (const std::string& l : e.linhas)
            if (l == linha) return true;
        return false;
    }

    std::string banco;
    std::unique_ptr<oraemu::Engine> arquivo;  // the program's database, read back
};

// Each coupon as its point of sale sends it: unknown to the server, so sent
// with the module's own text and authorised; the CF-e through the SAT.
TEST_F(ProgramaPdv, TheDemoCouponsLeaveThroughTheCallerAndComeBackAuthorised) {
    const struct {
        double cupom;
        const char* argumentos;
        const char* linha;
    } casos[] = {
        {9927001, "--company 9960001 --point-of-sale 9927001 --coupon 9927001 --operator CAIXA-01",
         "      Autorizado o uso da NFCe"},
        {9928001, "--company 9960001 --point-of-sale 9928001 --coupon 9928001 --kind cfe", "      Autorizado o uso da CFe"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.argumentos);
        ASSERT_EQ(Situacao(c.cupom), "D");
        const Execucao e = Executa(c.argumentos);
        EXPECT_EQ(e.status, 0) << e.saida;
        EXPECT_TRUE(Tem(e, c.linha)) << e.saida;
        ASSERT_FALSE(e.linhas.empty());
        EXPECT_EQ(e.linhas.back(), "   " + std::string(40, '-')) << "the fita's closing line comes last";
        EXPECT_EQ(Situacao(c.cupom), "A");
    }
    // The SAT's key: the company's state and the point of sale's equipment series.
    const std::string chave = Situacao(9928001, "CHAVE_ACESSO");
    ASSERT_EQ(chave.size(), 44u) << chave;
    EXPECT_EQ(chave.substr(0, 2), "35");
    EXPECT_EQ(chave.substr(20, 11), "59900004019");
    EXPECT_EQ(Situacao(9928001, "SERIE_NFE"), "900004019");
    // The service status is checked before an NFC-e only.
    EXPECT_TRUE(Tem(Executa("--company 9960001 --point-of-sale 9927001 --coupon 9927001"),
                    "   Consultando Status do Serviço..."));
}

// Sent again, an authorised coupon is only brought in line; a coupon the
// caller cannot name is refused before anything is written.
TEST_F(ProgramaPdv, AnAuthorisedCouponIsNotSentTwiceAndBadInputWritesNothing) {
    ASSERT_EQ(Executa("--company 9960001 --point-of-sale 9928001 --coupon 9928001 --kind cfe").status, 0);
    const Execucao denovo = Executa("--company 9960001 --point-of-sale 9928001 --coupon 9928001 --kind cfe");
    EXPECT_EQ(denovo.status, 0) << denovo.saida;
    EXPECT_TRUE(Tem(denovo, "   Atualização realizada!")) << denovo.saida;
    EXPECT_FALSE(Tem(denovo, "   Início do Envio da CFe ao SAT")) << denovo.saida;

    for (const char* argumentos : {"--company 9960001 --point-of-sale 9927001",
                                   "--company 9960001 --point-of-sale 9927001 --coupon 9927002 --kind sat"}) {
        const Execucao e = Executa(argumentos);
        EXPECT_EQ(e.status, 2) << argumentos;
        EXPECT_TRUE(e.saida.empty()) << e.saida;
    }
    EXPECT_EQ(Situacao(9927002), "D");

    // A coupon the database does not hold is named back, not re-sent in silence.
    const Execucao semCupom = Executa("--company 9960001 --point-of-sale 9927001 --coupon 9927999 2>&1");
    EXPECT_EQ(semCupom.status, 2);
    EXPECT_EQ(semCupom.saida, "fat-pdv: o cupom 9927999 não existe\n");
}

// The point of sale's e-mail and XML buttons after the send: the server
// e-mails the authorised coupon and its XML is kept under the key's name.
TEST_F(ProgramaPdv, TheAuthorisedCouponIsEMailedAndItsXmlRecovered) {
    // The server failing the e-mail: its error ends the run, before the XML,
    // and no line claims the mail went out.
    peer->AddSwitch({"POST", "/ManagerAPIWeb/nfce/email", 500, 1, 0, "falha"});
    const Execucao falha = Executa("--company 9960001 --point-of-sale 9927001 --coupon 9927001 --operator CAIXA-01 "
                                   "--email cliente@exemplo.com.br --xml 2>&1");
    EXPECT_EQ(falha.status, 1) << falha.saida;
    EXPECT_TRUE(Tem(falha, "   Enviando e-mail...")) << falha.saida;
    EXPECT_EQ(falha.saida.find("E-mail enviado para"), std::string::npos) << falha.saida;
    EXPECT_EQ(falha.saida.find("Recuperando o xml..."), std::string::npos) << falha.saida;
    EXPECT_TRUE(Tem(falha, "fat-pdv: HTTP/1.1 500")) << falha.saida;
    EXPECT_EQ(Situacao(9927001), "A") << "the coupon stays authorised";

    const Execucao e = Executa("--company 9960001 --point-of-sale 9927001 --coupon 9927001 --operator CAIXA-01 "
                               "--email cliente@exemplo.com.br --xml");
    ASSERT_EQ(e.status, 0) << e.saida;
    EXPECT_TRUE(Tem(e, "      E-mail enviado para: cliente@exemplo.com.br")) << e.saida;
    const auto chave = arquivo->Execute("SELECT CHAVE_ACESSO FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = 9927001");
    ASSERT_FALSE(chave.Rows.empty());
    const std::string sufixo = chave.Rows[0][0].AsString() + ".xml";
    std::string caminho;
    for (const std::string& l : e.linhas)
        if (l.rfind("      Arquivo xml gerado em: ", 0) == 0) caminho = l.substr(29);
    ASSERT_GE(caminho.size(), sufixo.size()) << e.saida;
    EXPECT_EQ(caminho.substr(caminho.size() - sufixo.size()), sufixo);
    const std::string xml = rtl::ReadFileText(caminho);
    EXPECT_EQ(xml.rfind("<", 0), 0u) << xml.substr(0, 40);
    EXPECT_NE(xml.find(chave.Rows[0][0].AsString()), std::string::npos);
    std::remove(caminho.c_str());

    // A CF-e has neither: refused before anything is written.
    EXPECT_EQ(Executa("--company 9960001 --point-of-sale 9928001 --coupon 9928001 --kind cfe --xml").status, 2);
    EXPECT_EQ(Situacao(9928001), "D");
}

}  // namespace
