// The outside services whose host is an installation setting: unset, the
// user reads in Portuguese which setting is missing and nothing is sent;
// set in Faturamento.ini, the host is taken from there.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "integrations/delivery/SiviraFullWebService.h"
#include "integrations/monitoring/ApisulLog.SMP.h"
#include "integrations/postalcode/WS_CEP.h"
#include "integrations/repository/U_SDM.h"
#include "net/SOAPHTTPClient.h"
#include "rtl/Files.h"

namespace {

// Both tests walk this table, so a further service is covered by adding one row. The first three
// strings name the two places its host can come from: an environment variable, or a key in a
// section of the ini file.
struct Servico {
    const char* variavel;
    const char* secao;
    const char* chave;
    const char* mensagem;
    // The request object is created by the test and passed in, so its URL can still be read after
    // the call has thrown.
    std::function<void(std::shared_ptr<net::THTTPRIO>)> liga;
    const char* caminho;  // what follows the host on the SOAP endpoint
};

const Servico kServicos[] = {
    {"FAT_APISUL_ENDERECO", "ApisulLog", "Endereco",
     "Endereço do serviço de monitoramento ApisulLog não configurado (FAT_APISUL_ENDERECO ou Endereco da seção "
     "ApisulLog do Faturamento.ini)",
     [](auto rio) { ApisulLog::GetISMP(false, "", rio); }, "/ApisulLog.Integracao.SMP.svc"},
    {"FAT_ISDM_ENDERECO", "ISDM", "Endereco",
     "Endereço do serviço ISDM não configurado (FAT_ISDM_ENDERECO ou Endereco da seção ISDM do Faturamento.ini)",
     [](auto rio) { U_SDM::GetISDM(false, "", rio); }, "/XmlDbWS.dll/soap/ISDM"},
    {"FAT_CEP_ENDERECO", "CEP", "Endereco",
     "Endereço do serviço de consulta de CEP não configurado (FAT_CEP_ENDERECO ou Endereco da seção CEP do "
     "Faturamento.ini)",
     [](auto rio) { WS_CEP::GetISDMCep(false, "", rio); }, "/WS/ConsultaCepWS.dll/soap/ISDMCep"},
    {"FAT_AGENDAMENTO_HOST", "Agendamento", "Host",
     "Endereço do serviço de agendamento de entregas não configurado (FAT_AGENDAMENTO_HOST ou Host da seção "
     "Agendamento do Faturamento.ini)",
     [](auto rio) { SiviraFull::GetSiviraFullWebServiceSoap(false, "", rio); }, "/sivirafull/Service.asmx"},
};

class EnderecoServicos : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        pasta = rtl::IncludeTrailingPathDelimiter(::testing::TempDir()) + "enderecos_" + std::to_string(::getpid()) + "/";
        std::filesystem::remove_all(pasta);
        ASSERT_TRUE(rtl::ForceDirectories(pasta));
        rtl::SetApplicationDir(pasta);  // no Faturamento.ini unless a case writes one
        // A variable inherited from the shell would supply a host and break the expectation that
        // none is set. The variables are not restored afterwards.
        for (const Servico& s : kServicos) ::unsetenv(s.variavel);
    }
    void TearDown() override {
        rtl::SetApplicationDir("");
        std::filesystem::remove_all(pasta);
    }
    std::string pasta;
};

TEST_F(EnderecoServicos, WithoutTheHostNothingIsSentAndTheErrorNamesTheSetting) {
    for (const Servico& s : kServicos) {
        SCOPED_TRACE(s.variavel);
        auto rio = net::THTTPRIO::Create();
        std::string mensagem;
        try {
            s.liga(rio);
        } catch (const std::exception& e) {
            mensagem = e.what();
        }
        // The text stays empty when nothing is thrown, so this comparison also fails if the
        // missing setting goes unreported.
        EXPECT_EQ(mensagem, s.mensagem);
        EXPECT_EQ(rio->URL(), "");
    }
}

TEST_F(EnderecoServicos, TheHostOfFaturamentoIniIsTakenWithoutItsTrailingSlash) {
    for (const Servico& s : kServicos) {
        SCOPED_TRACE(s.variavel);
        rtl::WriteFileText(pasta + "Faturamento.ini",
                           std::string("[") + s.secao + "]\n" + s.chave + "= http://127.0.0.1:9/ \n");
        auto rio = net::THTTPRIO::Create();
        // There is no catch here: an exception means the host was not accepted, and fails the
        // test.
        s.liga(rio);
        EXPECT_EQ(rio->URL(), std::string("http://127.0.0.1:9") + s.caminho);
    }
}

}  // namespace
