// The postal-code lookup against fat-cep: one code checked, the town and
// the code kept in step, the search by address, and the service's failures.
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "cep/Cep.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "integrations/postalcode/U_CEP.h"
#include "integrations/postalcode/WS_CEP.h"
#include "support/ErpFixture.h"
#include "vcl/DBGrids.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace {

// Runs a postal-code service inside the test process and points the form under test at it through
// two environment variables. The form writes towns and codes to the fixture's database, so a test
// can check three sides: the form's Dados, the tables and the requests the service received.
class Cep : public testsupport::ErpTest {
protected:
    void SetUp() override {
        ErpTest::SetUp();
        // The hash given here must equal FAT_CEP_HASH below, or the service refuses the lookups.
        // One code is known from the start, and its municipality 3550308 matches the town inserted
        // further down.
        servico = std::make_unique<cep::Cep>(peer::Settings(nlohmann::json{
                                                 {"hash", "hash-de-teste"},
                                                 {"ceps",
                                                  {{{"cep", "01310100"}, {"cod_munic", "3550308"},
                                                    {"endereco", "AVENIDA PAULISTA"}, {"uf", "SP"},
                                                    {"nome_munic", "SAO PAULO"}, {"bairro", "BELA VISTA"}}}}}),
                                             ":memory:");
        servico->Start();
        ::setenv("FAT_CEP_ENDERECO", (servico->Url("ws") + "/").c_str(), 1);
        ::setenv("FAT_CEP_HASH", "hash-de-teste", 1);
        Exec("INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE)"
             " VALUES (1, 1, 'SAO PAULO', 'SP', 3550308)");
        // The sequence is made anew so that the first town inserted by a lookup gets 700, a number
        // the tests can name and that stays clear of town 1.
        Exec("DROP SEQUENCE KORVA_FIN.SQ_CIDADE");
        Exec("CREATE SEQUENCE KORVA_FIN.SQ_CIDADE START WITH 700 INCREMENT BY 1");
        f = std::make_unique<TF_CEP>(nullptr);
    }
    void TearDown() override {
        // The form goes first, while the service and the database it works with still exist.
        f.reset();
        servico->Stop();
        ::unsetenv("FAT_CEP_ENDERECO");
        ::unsetenv("FAT_CEP_HASH");
        ErpTest::TearDown();
    }
    // The parameters are in reading order, while the service's record wants code, municipality,
    // street, state, town and district. All six are strings, so a swapped pair would compile and
    // show up only as wrong data.
    void Adiciona(const std::string& c, const std::string& rua, const std::string& bairro, const std::string& cidade,
                  const std::string& uf, const std::string& ibge) {
        servico->Adiciona({c, ibge, rua, uf, cidade, bairro});
    }
    std::unique_ptr<cep::Cep> servico;
    std::unique_ptr<TF_CEP> f;
};

TEST_F(Cep, TheCodeWithItsHyphenIsSentAsEightDigitsAndTheTownReused) {
    // Consulta answers 0 for a code found, -1 for one that is malformed or unknown, and 9 when the
    // service fails.
    ASSERT_EQ(f->Consulta("01310-100"), 0);
    EXPECT_EQ(f->Dados.CEP, "01310-100");
    EXPECT_EQ(f->Dados.Endereco, "AVENIDA PAULISTA");
    EXPECT_EQ(f->Dados.Bairro, "BELA VISTA");
    EXPECT_EQ(f->Dados.Municipio, "SAO PAULO");
    EXPECT_EQ(f->Dados.UF, "SP");
    EXPECT_EQ(f->Dados.CodigoMunicipio, "3550308");
    // The municipality code in the answer matches the town from SetUp, so its id is taken; the
    // count of 1 on the next line proves that no second town was inserted.
    EXPECT_EQ(f->Dados.IDCidade, 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.CIDADE").AsInteger(), 1);
    // The row is keyed by the code with its hyphen, although the service was sent eight bare
    // digits. Numeric columns are compared as floating variants, hence 1.0.
    EXPECT_EQ(Rows("SELECT LOGRADOURO, CODIGO_CIDADE, BAIRRO FROM KORVA_FIN.CEP WHERE CEP = '01310-100'"),
              (testsupport::RowSet{{rtl::Variant(std::string("AVENIDA PAULISTA")), rtl::Variant(1.0),
                                    rtl::Variant(std::string("BELA VISTA"))}}));

    // the request as the service reads it: the operation in its namespace,
    // each parameter typed; the identity line from the session's context
    const std::string info = Scalar(
        "SELECT 'SR:' || SYS_CONTEXT('USERENV', 'SERVER_HOST') || ' CL:' || SYS_CONTEXT('USERENV', 'HOST') || ' DB:' ||"
        " SYS_CONTEXT('USERENV', 'DB_NAME') || ' U:' || SYS_CONTEXT('USERENV', 'OS_USER') || ' UC:' ||"
        " SYS_CONTEXT('USERENV', 'SESSION_USER') FROM DUAL").AsString();
    // Makes sure the query produced a real session line before it is spliced into the expected
    // request, where an empty one could go unnoticed.
    EXPECT_NE(info.find(" UC:KORVA"), std::string::npos) << info;
    ASSERT_EQ(servico->Requisicoes().size(), 1u);
    EXPECT_EQ(servico->Requisicoes()[0],
              "<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope "
              "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body "
              "SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
              "<ns1:ConsultaCep xmlns:ns1=\"urn:U_SDM-ISDMCep\">"
              "<pHashAut xsi:type=\"xsd:string\">hash-de-teste</pHashAut>"
              "<cep xsi:type=\"xsd:string\">01310100</cep>"
              "<pInfo xsi:type=\"xsd:string\">" + info + "</pInfo></ns1:ConsultaCep>"
              "</SOAP-ENV:Body></SOAP-ENV:Envelope>");

    // malformed codes go nowhere
    for (const char* ruim : {"01310100", "0131-0100", "01310-10", ""}) EXPECT_EQ(f->Consulta(ruim), -1) << ruim;
    // Still the one request from the first lookup: a missing hyphen, a hyphen after four digits,
    // two closing digits and an empty text were all refused before sending.
    EXPECT_EQ(servico->Requisicoes().size(), 1u);
    // a code the service does not know
    EXPECT_EQ(f->Consulta("99999-999"), -1);
    // A failed lookup leaves no trace of the earlier result, so a caller cannot take the old
    // address for the new code.
    EXPECT_EQ(f->Dados.CEP, "");
}

TEST_F(Cep, ANewTownTakesTheSequenceAndAKnownCodeIsNeverChanged) {
    // a code shared by two streets: the first answered is the one taken
    Adiciona("78005000", "RUA BARAO DE MELGACO", "CENTRO", "CUIABA", "MT", "5103403");
    Adiciona("78005000", "RUA CANDIDO MARIANO", "CENTRO", "CUIABA", "MT", "5103403");
    ASSERT_EQ(f->Consulta("78005-000"), 0);
    EXPECT_EQ(f->Dados.Endereco, "RUA BARAO DE MELGACO");
    // 700 is the first number of the recreated sequence; the row below shows it used for both
    // ID_CIDADE and CODIGO.
    EXPECT_EQ(f->Dados.IDCidade, 700);
    EXPECT_EQ(Rows("SELECT ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE FROM KORVA_FIN.CIDADE WHERE ID_CIDADE = 700"),
              (testsupport::RowSet{{rtl::Variant(700.0), rtl::Variant(700.0), rtl::Variant(std::string("CUIABA")),
                                    rtl::Variant(std::string("MT")), rtl::Variant(5103403.0)}}));
    EXPECT_EQ(Scalar("SELECT CODIGO_CIDADE FROM KORVA_FIN.CEP WHERE CEP = '78005-000'").AsFloat(), 700);

    // the second lookup reuses the town; the stored street stays
    Exec("UPDATE KORVA_FIN.CEP SET LOGRADOURO = 'RUA ANTIGA' WHERE CEP = '78005-000'");
    ASSERT_EQ(f->Consulta("78005-000"), 0);
    EXPECT_EQ(f->Dados.IDCidade, 700);
    // Two towns, the one from SetUp and Cuiabá, so the second lookup found its town by
    // municipality and drew no new number.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.CIDADE").AsInteger(), 2);
    // The street was altered by hand between the two lookups, so a lookup that rewrote the stored
    // code would bring the old name back here.
    EXPECT_EQ(Scalar("SELECT LOGRADOURO FROM KORVA_FIN.CEP WHERE CEP = '78005-000'").AsString(), "RUA ANTIGA");
}

TEST_F(Cep, AnyFailureIsNineAndShowsNothing) {
    // the data provider's operations are declared, and the service refuses them
    EXPECT_THROW(WS_CEP::GetISDMCep()->AS_GetProviderNames(), net::ERemotableException);
    ::setenv("FAT_CEP_HASH", "outro", 1);
    // The form was built before the hash changed and is still refused, so the setting is read at
    // the time of the lookup.
    EXPECT_EQ(f->Consulta("01310-100"), 9);
    ::setenv("FAT_CEP_HASH", "hash-de-teste", 1);
    // The right hash is back by now, which leaves the stopped service as the only cause of the
    // next 9. TearDown calls Stop again, so Stop has to bear being repeated.
    servico->Stop();
    EXPECT_EQ(f->Consulta("01310-100"), 9);
    EXPECT_TRUE(erp.Ui().Log().empty());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.CEP").AsInteger(), 0);
}

TEST_F(Cep, TheSearchByAddressListsTheAnswerAndOkLooksTheRowUp) {
    Adiciona("01311000", "AVENIDA PAULISTA", "BELA VISTA", "SAO PAULO", "SP", "3550308");
    Adiciona("01311200", "AVENIDA PAULISTA", "CERQUEIRA CESAR", "SAO PAULO", "SP", "3550308");
    Adiciona("20040002", "AVENIDA RIO BRANCO", "CENTRO", "RIO DE JANEIRO", "RJ", "3304557");
    auto& ui = erp.Ui();
    EXPECT_EQ(f->spnLimite->Value(), 30);
    // Pesquisa blocks in a modal form, so the clicks have to be registered before it is called.
    // Cancelling gives -2, apart from the codes of Consulta.
    ui.OnModal("F_CEP", [&](vcl::TCustomForm&) { ui.Click(f->btnCancela); });
    EXPECT_EQ(f->Pesquisa(), -2);

    ui.OnModal("F_CEP", [&](vcl::TCustomForm&) {
        ui.Type(f->edtEnd, "paulista");
        ui.Type(f->edtUf, "sp");
        // Three stored codes lie on Avenida Paulista. A limit of 2 cuts off 01311-200, so the list
        // below ends at 01311-000.
        f->spnLimite->SetValue(2);
        ui.Click(f->btnLocalizar);
        std::string ceps;
        for (f->cdsResultados->First(); !f->cdsResultados->Eof(); f->cdsResultados->Next())
            ceps += f->cdsResultados->FieldByName("Cep").AsString() + " ";
        EXPECT_EQ(ceps, "01310-100 01311-000 ");
        // The loop above left the cursor past the end; Last puts it on 01311-000, the row that the
        // double click accepts and looks up.
        f->cdsResultados->Last();
        ui.DblClick(f->grdResultados);
    });
    EXPECT_EQ(f->Pesquisa(), 0);
    EXPECT_EQ(f->Dados.CEP, "01311-000");
    // Index 0 being the search also shows that the cancelled form sent nothing. The street typed
    // in small letters travels in capitals.
    EXPECT_EQ(servico->Requisicoes()[0].find("<endereco xsi:type=\"xsd:string\">PAULISTA</endereco>") != std::string::npos,
              true);
    EXPECT_NE(servico->Requisicoes()[0].find("<limit xsi:type=\"xsd:int\">2</limit>"), std::string::npos);
}

}  // namespace
