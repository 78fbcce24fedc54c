// The data module: its own connections' session set-up and the grid localizer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/Connection.h"
#include "db/Database.h"
#include "erpdb/ErpDb.h"
#include "foundation/U_DataModule_Library.h"
#include "foundation/U_KORVA.h"
#include "foundation/cxLocalizer.h"
#include "oraemu/Engine.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class Ambiente {
public:
    Ambiente(const char* nome, const char* valor) : nome_(nome) {
        if (const char* v = std::getenv(nome)) antes_ = v, tinha_ = true;
        valor ? setenv(nome, valor, 1) : unsetenv(nome);
    }
    ~Ambiente() { tinha_ ? setenv(nome_, antes_.c_str(), 1) : unsetenv(nome_); }

private:
    const char* nome_;
    std::string antes_;
    bool tinha_ = false;
};

// The engine's driver, keeping the text of every statement it prepares.
class ConexaoGravada : public db::EngineConnection {
public:
    using db::EngineConnection::EngineConnection;
    std::unique_ptr<db::Statement> Prepare(std::string_view sql) override {
        comandos.emplace_back(sql);
        return EngineConnection::Prepare(sql);
    }
    // The statements that enable a role.
    std::vector<std::string> Papeis() const {
        std::vector<std::string> r;
        for (const std::string& c : comandos)
            if (c.find("SET ROLE") != std::string::npos) r.push_back(rtl::Trim(c));
        return r;
    }
    std::vector<std::string> comandos;
};

// The data module alone, its database opening ERP databases of its own.
class DataModule : public ::testing::Test {
protected:
    void SetUp() override {
        db::TDatabase::SetConnectionFactory([this](const rtl::TStringList&) {
            conexao = std::make_shared<ConexaoGravada>(erpdb::CreateDatabase(":memory:", "OPERADOR"));
            return conexao;
        });
        vcl::CreateForm<TDataModule_Library>(nullptr, DataModule_Library);
    }
    void TearDown() override {
        rtl::TComponent::FreeAndNil(DataModule_Library);
        db::TDatabase::SetConnectionFactory({});
        rtl::SetApplicationDir("");
    }
    oraemu::Session& Sessao() { return conexao->Engine().GetSession(); }
    // Opens the module's database anew as OPERADOR.
    void Conecta() {
        db::TDatabase& banco = *DataModule_Library->Database1;
        banco.Close();
        banco.Params().Clear();
        banco.Params().Add("USER NAME=OPERADOR");
        banco.Open();
    }
    std::shared_ptr<ConexaoGravada> conexao;
    Ambiente senha{"FAT_SENHA_PAPEL_APLICACAO", "Senha123"};
    Ambiente papel{"FAT_PAPEL_APLICACAO", nullptr};
};

TEST_F(DataModule, ConnectingSetsNlsAndTheDefaultCompany) {
    struct Caso {
        const char* linha;  // the DEFAULT COMPANY line, nullptr for none
        int64_t empresa;
    };
    for (const Caso& c : {Caso{"DEFAULT COMPANY=12", 12}, Caso{"DEFAULT COMPANY=", 1}, Caso{"DEFAULT COMPANY=abc", 1},
                          Caso{nullptr, 1}}) {
        db::TDatabase& banco = *DataModule_Library->Database1;
        banco.Close();
        banco.Params().Clear();
        banco.Params().Add("USER NAME=OPERADOR");
        if (c.linha) banco.Params().Add(c.linha);
        banco.Open();
        ASSERT_TRUE(banco.Connected());
        EXPECT_EQ(Sessao().Empresa, c.empresa) << (c.linha ? c.linha : "(none)");
        EXPECT_EQ(rtl::VarToStr(Sessao().Vars["NLS_DATE_FORMAT"]), "DD/MM/YYYY");
        EXPECT_EQ(U_KORVA::RetornaEmpresa().AsInteger(), c.empresa);
    }
}

TEST_F(DataModule, AttachingAHandleKeepsTheHostSession) {
    auto host = std::make_shared<db::EngineConnection>(erpdb::CreateDatabase(":memory:", "HOST"));
    host->Engine().GetSession().Empresa = 7;
    DataModule_Library->Database1->SetHandle(host);
    EXPECT_EQ(U_KORVA::RetornaEmpresa().AsInteger(), 7);
    EXPECT_EQ(host->Engine().GetSession().Vars.count("NLS_DATE_FORMAT"), 0u);

    DataModule_Library->SetEmpresa(3);
    EXPECT_EQ(host->Engine().GetSession().Empresa, 3);
    DataModule_Library->Database1->SetHandle(nullptr);
}

TEST_F(DataModule, RoleSettingsMissingOrMalformedFailTheConnection) {
    db::TDatabase& banco = *DataModule_Library->Database1;
    {
        Ambiente sem{"FAT_SENHA_PAPEL_APLICACAO", nullptr};
        rtl::SetApplicationDir(rtl::GetTempDir() + "found9_vazio_" + std::to_string(getpid()) + "/");
        EXPECT_THROW(banco.Open(), rtl::Exception);
        EXPECT_FALSE(banco.Connected());
    }
    // What no quoting can hold: a role that is no plain name, a password
    // that would close its quotes or that holds a control character.
    struct Caso {
        const char* papel;
        const char* senha;
    };
    for (const Caso& c : {Caso{"KORVA_USER; DROP TABLE KORVA.CONFIG_KORVA", "Senha123"},
                          Caso{nullptr, "x\"; DROP TABLE KORVA.CONFIG_KORVA --"},
                          Caso{nullptr, "Senha\nDROP TABLE KORVA.CONFIG_KORVA"}}) {
        Ambiente papel{"FAT_PAPEL_APLICACAO", c.papel};
        Ambiente senha{"FAT_SENHA_PAPEL_APLICACAO", c.senha};
        SCOPED_TRACE(std::string(c.papel ? c.papel : "") + " / " + c.senha);
        try {
            banco.Open();
            ADD_FAILURE();
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message().find("DROP"), std::string::npos);  // the setting is never echoed
        }
        EXPECT_FALSE(banco.Connected());
        ASSERT_TRUE(conexao);
        EXPECT_TRUE(conexao->Papeis().empty());  // nothing of it reached the database
    }
}

TEST_F(DataModule, AnyPasswordOracleTakesQuotedEnablesTheRole) {
    struct Caso {
        const char* senha;
        const char* comando;
    };
    for (const Caso& c :
         {Caso{"2024Korva!", "SET ROLE KORVA_USER IDENTIFIED BY \"2024Korva!\""},
          Caso{"Senha123", "SET ROLE KORVA_USER IDENTIFIED BY \"Senha123\""},
          // Signs that would mean something in the statement stay the password.
          Caso{"x; DROP TABLE KORVA.CONFIG_KORVA", "SET ROLE KORVA_USER IDENTIFIED BY \"x; DROP TABLE KORVA.CONFIG_KORVA\""},
          Caso{"a:b 'c' -- d /* e", "SET ROLE KORVA_USER IDENTIFIED BY \"a:b 'c' -- d /* e\""}}) {
        Ambiente senha{"FAT_SENHA_PAPEL_APLICACAO", c.senha};
        SCOPED_TRACE(c.senha);
        Conecta();
        ASSERT_TRUE(DataModule_Library->Database1->Connected());
        EXPECT_EQ(conexao->Papeis(), std::vector<std::string>{c.comando});
        EXPECT_NO_THROW(U_KORVA::RetornaConfiguracao("CODIGO_PAIS_EMPRESA"));  // the table is still there
    }
}

TEST_F(DataModule, RoleComesFromTheSettingsFileWhenTheEnvironmentHasNone) {
    Ambiente sem{"FAT_SENHA_PAPEL_APLICACAO", nullptr};
    std::string dir = rtl::GetTempDir() + "found9_ini_" + std::to_string(getpid()) + "/";
    rtl::ForceDirectories(dir);
    rtl::WriteFileText(dir + "Faturamento.ini", "[Banco]\nPapelAplicacao=KORVA_APP\nSenhaPapelAplicacao=Arquivo9\n");
    rtl::SetApplicationDir(dir);
    U_DataModule_Library::PapelAplicacao p = U_DataModule_Library::LePapelAplicacao();
    EXPECT_EQ(p.Nome, "KORVA_APP");
    EXPECT_EQ(p.Senha, "Arquivo9");
    DataModule_Library->Database1->Open();
    EXPECT_TRUE(DataModule_Library->Database1->Connected());
    rtl::DeleteFile(dir + "Faturamento.ini");
}

class Localizer : public ::testing::Test {
protected:
    std::string dir = rtl::GetTempDir() + "found9_loc_" + std::to_string(getpid()) + "/";
    void SetUp() override {
        rtl::ForceDirectories(dir);
        rtl::SetApplicationDir(dir);
    }
    void TearDown() override {
        rtl::DeleteFile(dir + "traducaodevexpress.ini");
        rtl::SetApplicationDir("");
    }
    // The data module as created at load, with the file as it stands.
    std::string TextoCriado(const char* id) {
        auto* dm = vcl::CreateForm<TDataModule_Library>(nullptr);
        std::string t = vcl::cxGetResourceString(id, "Group By Box");
        dm->Free();
        return t;
    }
};

TEST_F(Localizer, TheFileSecondLanguageIsSelected) {
    rtl::WriteFileText(dir + "traducaodevexpress.ini",
                       "[English]\ncxSGridGroupByBox=Group By Box\n"
                       "[Portuguese (Brazil)]\ncxSGridGroupByBox=Arraste aqui o cabeçalho\n"
                       "[Spanish]\ncxSGridGroupByBox=Arrastre aquí\n");
    EXPECT_EQ(TextoCriado("cxSGridGroupByBox"), "Arraste aqui o cabeçalho");
    EXPECT_EQ(vcl::cxGetResourceString("cxSGridGroupByBox", "Group By Box"), "Group By Box");  // freed with it
}

TEST_F(Localizer, OneLanguageAnsiFileAndMissingFile) {
    EXPECT_EQ(TextoCriado("cxSGridGroupByBox"), "Group By Box");
    rtl::WriteFileText(dir + "traducaodevexpress.ini", "[Portugues]\ncxSGridGroupByBox=Agrupar por cabe\xE7""alho\n");
    EXPECT_EQ(TextoCriado("cxSGridGroupByBox"), "Agrupar por cabeçalho");
    EXPECT_EQ(TextoCriado("cxSGridNoDataInfo"), "Group By Box");  // a text the file lacks keeps the built-in one
}

}  // namespace
