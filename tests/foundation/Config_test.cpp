// Configuration row and single-value lookups.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "db/Params.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "support/ErpFixture.h"
#include "rtl/Strings.h"
#include "vcl/Graphics.h"

using namespace U_KORVA;

namespace {

class Config : public testsupport::ErpTest {};

TEST_F(Config, EmptyTableReadsNullAndRowValuesComeBackByColumnName) {
    EXPECT_TRUE(RetornaConfiguracao("ATIVA_LOG_AUDITORIA").IsNull());
    EXPECT_TRUE(RetornaConfiguracao("imprime_nota_saida").IsNull());

    Exec("INSERT INTO KORVA.CONFIG_KORVA (ATIVA_LOG_AUDITORIA, IMPRIME_NOTA_SAIDA) VALUES (0, 'ex_impressao_nf')");
    EXPECT_EQ(RetornaConfiguracao("ATIVA_LOG_AUDITORIA").AsInteger(), 0);
    EXPECT_EQ(RetornaConfiguracao("imprime_nota_saida").AsString(), "ex_impressao_nf");
    EXPECT_TRUE(RetornaConfiguracao("CODIGO_PAIS_EMPRESA").IsNull());
    EXPECT_THROW(RetornaConfiguracao("NAO_EXISTE"), rtl::Exception);
}

TEST_F(Config, SingleValueLookupWithAndWithoutCondition) {
    Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (1, 'Frigorífico Sul', 'FRIG')");
    Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (2, 'Agro Norte', 'AGRI')");

    EXPECT_EQ(RetornaCampo("KORVA_FIS.EMPRESA", "RAMO_ATIVIDADE", "CODIGO_EMPRESA", "", 2).AsString(), "AGRI");
    EXPECT_EQ(RetornaCampo("KORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "RAMO_ATIVIDADE = 'FRIG'", 1)
                  .AsString(),
              "Frigorífico Sul");
    EXPECT_TRUE(RetornaCampo("KORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "RAMO_ATIVIDADE = 'FRIG'", 2)
                    .IsNull());
    EXPECT_TRUE(RetornaCampo("KORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 9).IsNull());
}

TEST_F(Config, SeveralColumnsAsParametersKeepNamesAndTypesAndNullIsEmptyText) {
    Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'Empresa Três')");
    std::unique_ptr<db::TParams> p =
        RetornaCampos("KORVA_FIS.EMPRESA", "CODIGO_EMPRESA, RAMO_ATIVIDADE, RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 3);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->Count(), 3);
    EXPECT_EQ(p->Items(1).Name, "RAMO_ATIVIDADE");
    EXPECT_EQ(p->Items(1).DataType, db::ftString);
    EXPECT_FALSE(p->Items(1).IsNull());
    EXPECT_EQ(p->Items(1).AsString(), "");
    EXPECT_EQ(p->ParamByName("RAZAO_SOCIAL").AsString(), "Empresa Três");
    EXPECT_EQ(p->ParamByName("CODIGO_EMPRESA").ParamType, db::ptInputOutput);

    EXPECT_EQ(RetornaCampos("KORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 4), nullptr);
}

TEST_F(Config, SequenceNameIsTrimmedAndEveryFailureNamesIt) {
    Exec("CREATE SEQUENCE KORVA.SQ_TESTE START WITH 7 INCREMENT BY 1");
    EXPECT_EQ(RetornaSequencia("  KORVA.SQ_TESTE  "), 7);
    EXPECT_EQ(RetornaSequencia("KORVA.SQ_TESTE"), 8);

    for (const char* nome : {" KORVA.SQ_NENHUMA ", "DUAL; DELETE KORVA.CONFIG_KORVA", ""}) {
        try {
            RetornaSequencia(nome);
            ADD_FAILURE() << nome;
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), "Sequence " + rtl::Trim(nome) + " não existe!");
        }
    }
}

TEST_F(Config, SessionUserCompanyAndServerClock) {
    erp.SetUser("joao");
    erp.SetEmpresa(5);
    EXPECT_EQ(RetornaUsuario(), "JOAO");
    rtl::Variant empresa = RetornaEmpresa();
    EXPECT_EQ(empresa.Type(), rtl::VarType::Integer);
    EXPECT_EQ(empresa.AsInteger(), 5);
    EXPECT_DOUBLE_EQ(RetornaDataServidor().Value, testsupport::FixedNow().Value);
}

TEST_F(Config, CompanyNameLineOfBusinessAndInstallation) {
    Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (1, 'Frigorífico Sul', 'FRIG')");
    Exec("INSERT INTO KORVA.PARAMETERS (NAME) VALUES ('Cliente Modelo')");
    EXPECT_EQ(RetornaNomeEmpresa(1), "FRIGORÍFICO SUL");
    EXPECT_EQ(RetornaNomeEmpresa(2), "");
    EXPECT_EQ(RetornaRamoAtividade(1), "FRIG");
    EXPECT_EQ(RetornaRamoAtividade(2), "");
    EXPECT_EQ(RetornaNomeInstalacao(), "CLIENTE MODELO");

    // "<Todas>" needs no database at all.
    erp.Database().SetHandle(nullptr);
    EXPECT_EQ(RetornaNomeEmpresa(0), "<Todas>");
    EXPECT_EQ(RetornaNomeEmpresa(-1), "<Todas>");
}

TEST_F(Config, LogoIsReturnedOnlyForABitmap) {
    rtl::Bytes bmp(54, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    bmp[18] = 40;  // width
    bmp[22] = 20;  // height
    Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, LOGOTIPO) VALUES (1, :L)",
         {{"L", rtl::Variant(bmp), false}});
    Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, LOGOTIPO) VALUES (2, :L)",
         {{"L", rtl::Variant(rtl::Bytes{0x89, 'P', 'N', 'G'}), false}});
    Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (3)");

    erp.SetEmpresa(1);
    std::unique_ptr<vcl::TPicture> logo = RetornaLogotipo();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->Width, 40);
    EXPECT_EQ(logo->Height, 20);
    EXPECT_EQ(logo->Data, bmp);
    for (int empresa : {2, 3, 4}) {
        erp.SetEmpresa(empresa);
        EXPECT_EQ(RetornaLogotipo(), nullptr) << empresa;
    }
}

TEST_F(Config, PrintRightIsDeniedOnlyWhereDenied) {
    erp.SetUser("MARIA");
    Exec("INSERT INTO KORVA.ACAO_NEGADA (USUARIO, FORM, ACAO) VALUES ('MARIA', 'F_RELATORIO_NOTAS', 'PRINT')");
    EXPECT_FALSE(PermiteAcao("print", "F_Relatorio_Notas"));
    EXPECT_TRUE(PermiteAcao("print", "F_Relatorio_Titulos"));
    erp.SetUser("JOSE");
    EXPECT_TRUE(PermiteAcao("print", "F_Relatorio_Notas"));
}

TEST(NomeMaquina, ClientNameIsUsedOnlyWhenItLooksLikeAName) {
    const char* antes = std::getenv("ClientName");
    std::string salvo = antes ? antes : "";
    setenv("ClientName", "estacao01", 1);
    EXPECT_EQ(RetornaNomeMaquina(), "ESTACAO01");
    unsetenv("ClientName");
    const std::string computador = RetornaNomeMaquina();
    EXPECT_FALSE(computador.empty());
    EXPECT_LE(rtl::Length(computador), 15);
    for (const char* valor : {"Console", "  ", "abc", "MS Sans Serif", "est?cao", "estaçãoÿ"}) {
        setenv("ClientName", valor, 1);
        EXPECT_EQ(RetornaNomeMaquina(), computador) << valor;
    }
    if (antes)
        setenv("ClientName", salvo.c_str(), 1);
    else
        unsetenv("ClientName");
}

class RegistroAlteradoTest : public testsupport::ErpTest {
protected:
    void SetUp() override {
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'A')");
        q.SetDatabaseName("Data_Base");
        q.RequestLive = true;
        q.SQL().Add("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, LOGOTIPO FROM KORVA_FIS.EMPRESA");
    }
    db::TQuery q{nullptr};
};

TEST_F(RegistroAlteradoTest, OnlyRealChangesCount) {
    EXPECT_FALSE(RegistroAlterado(nullptr));
    EXPECT_FALSE(RegistroAlterado(&q));  // closed
    q.Open();
    EXPECT_FALSE(RegistroAlterado(&q));  // browsing
    q.Edit();
    q.FieldByName("RAZAO_SOCIAL").SetAsString("A");  // typed the same again
    EXPECT_FALSE(RegistroAlterado(&q));
    q.FieldByName("RAMO_ATIVIDADE").SetAsString("FRIG");
    EXPECT_TRUE(RegistroAlterado(&q));
    // Only the fields named count, by name in any case.
    EXPECT_FALSE(RegistroAlterado(&q, {"RAZAO_SOCIAL", "LOGOTIPO"}));
    EXPECT_TRUE(RegistroAlterado(&q, {"RAZAO_SOCIAL", "ramo_atividade"}));
    q.Cancel();
    q.Edit();
    q.FieldByName("LOGOTIPO").SetValue(rtl::Variant(rtl::Bytes{1, 2}));
    EXPECT_TRUE(RegistroAlterado(&q));
    q.Cancel();
    q.Insert();
    EXPECT_FALSE(RegistroAlterado(&q));
    q.FieldByName("CODIGO_EMPRESA").SetAsInteger(2);
    EXPECT_TRUE(RegistroAlterado(&q));
    q.Cancel();
}

TEST_F(RegistroAlteradoTest, RefreshReturnsToTheSameRecordAndClosingFormQueries) {
    Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'B')");
    q.SQL().Add("ORDER BY CODIGO_EMPRESA");
    q.Open();
    q.Last();
    AtualizaQuery(&q, "CODIGO_EMPRESA");
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(q.FieldByName("CODIGO_EMPRESA").AsInteger(), 2);

    rtl::TComponent form(nullptr);
    auto* a = new db::TQuery(&form);
    auto* b = new db::TQuery(&form);
    a->SetDatabaseName("Data_Base");
    a->SQL().Add("SELECT 1 X FROM DUAL");
    a->Open();
    FechaQueries(&form);
    EXPECT_FALSE(a->Active());
    EXPECT_FALSE(b->Active());
}

}  // namespace
