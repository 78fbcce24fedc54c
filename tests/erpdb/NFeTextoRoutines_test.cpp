// The routines the NF-e text reads its state codes, natures and one-line
// texts through.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "edoc/AccessKey.h"
#include "support/ErpFixture.h"

namespace {

class NFeTextoRotinas : public testsupport::ErpTest {};

TEST_F(NFeTextoRotinas, CodigoUfNaturezasETextoEmUmaLinha) {
    Exec("INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_ORGAO_SEFAZ) VALUES ('SP', 'SAO PAULO', '35')");
    EXPECT_EQ(Scalar("SELECT KORVA.CODIGO_UF_IBGE('sp') FROM DUAL").AsString(), "35");
    EXPECT_TRUE(Scalar("SELECT KORVA.CODIGO_UF_IBGE('XX') FROM DUAL").IsNull());

    // Two items of 5101 and one of 5405 on note 1; note 2 has none.
    for (auto [id, natureza] : {std::pair{1, 5405}, {2, 5101}, {3, 5101}})
        Exec("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
             "CODIGO_NATUREZA_OPERACAO) VALUES (" + std::to_string(id) + ", 1, " + std::to_string(natureza) + ")");
    EXPECT_EQ(Scalar("SELECT KORVA_VEN.CONCATENA_CFOP_SAIDA(1) FROM DUAL").AsString(), "5101/5405");
    EXPECT_TRUE(Scalar("SELECT KORVA_VEN.CONCATENA_CFOP_SAIDA(2) FROM DUAL").IsNull());

    EXPECT_EQ(Scalar("SELECT KORVA.RETIRA_ESPACOS_ENTER('  linha um' || CHR(13) || CHR(10) || 'dois  ') FROM DUAL")
                  .AsString(),
              "linha umdois");
    EXPECT_TRUE(Scalar("SELECT KORVA.RETIRA_ESPACOS_ENTER(CHR(13) || ' ') FROM DUAL").IsNull());
}

TEST_F(NFeTextoRotinas, InscricaoEstadualCompletadaPeloEstado) {
    struct Caso {
        const char *ie, *uf, *esperado;
    };
    for (const Caso& c : {Caso{"123.456.789", "PR", "0123456789"}, {"9012345", "sp", "000009012345"},
                          {"P-0123456.7/001", "SP", "P001234567001"}, {"ISENTO", "PR", "ISENTO"},
                          {"  ", "MG", "ISENTO"}, {"12345678", "BA", "12345678"}, {"1234", "", "1234"}}) {
        const std::string sql = std::string("SELECT KORVA.COMPLETAR_IE('") + c.ie + "', '" + c.uf + "', 'J') FROM DUAL";
        EXPECT_EQ(Scalar(sql).AsString(), c.esperado) << c.ie << " " << c.uf;
    }
    EXPECT_EQ(Scalar("SELECT KORVA.COMPLETAR_IE(NULL, NULL, 'F') FROM DUAL").AsString(), "ISENTO");
}

TEST_F(NFeTextoRotinas, InscricaoFormatadaPelaMascaraDoEstado) {
    struct Caso {
        const char *ie, *tipo, *uf, *esperado;
    };
    for (const Caso& c : {Caso{"123456789012", "J", "SP", "123.456.789.012"},
                          {" 123.456.789.012 ", "J", "sp", "123.456.789.012"},
                          {"9051234567", "J", "PR", "90512345-67"},
                          {"254123456", "J", "SC", "254.123.456"},
                          {"ISENTO", "J", "SP", "ISENTO"},
                          {" isento ", "J", "PR", "isento"},
                          {"12345", "J", "SP", "12345"},           // a digit count the mask does not take
                          {"123456789012", "J", "XX", "123456789012"},  // a state without a mask
                          {"P-0123456.7/001", "J", "SP", "P-0123456.7/001"},
                          {" 12.345.678-9 ", "F", "SP", "12.345.678-9"}}) {
        const std::string sql = std::string("SELECT KORVA.FORMATA_RG_INSCRICAO('") + c.ie + "', '" + c.tipo + "', '" +
                                c.uf + "') FROM DUAL";
        EXPECT_EQ(Scalar(sql).AsString(), c.esperado) << c.ie << " " << c.uf;
    }
    EXPECT_TRUE(Scalar("SELECT KORVA.FORMATA_RG_INSCRICAO(NULL, 'J', 'SP') FROM DUAL").IsNull());
    EXPECT_TRUE(Scalar("SELECT KORVA.FORMATA_RG_INSCRICAO('   ', 'J', 'SP') FROM DUAL").IsNull());
    EXPECT_EQ(Scalar("SELECT KORVA.FORMATA_RG_INSCRICAO('123456789012', NULL, NULL) FROM DUAL").AsString(),
              "123456789012");
}

TEST_F(NFeTextoRotinas, ChaveDeAcessoETotaisDeIcms) {
    Exec("INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_ORGAO_SEFAZ) VALUES ('PR', 'PARANA', '41')");
    Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, UF, CGC) VALUES (1, 'PR', '12.345.678/0001-95')");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, DATA_EMISSAO) "
         "VALUES (123456789, 1, 4321, '2', DATE '2026-03-05')");
    const std::string chave = Scalar("SELECT KORVA_MAT.CHAVE_ACESSO_NFE(123456789, 'S') FROM DUAL").AsString();
    // The code takes the key's last eight digits; the check digit closes it.
    ASSERT_EQ(chave.size(), 44u);
    EXPECT_EQ(chave.substr(0, 43), "4126031234567800019555002000004321123456789");
    EXPECT_EQ(chave.substr(43), std::to_string(edoc::DigitoChave(chave.substr(0, 43))));
    EXPECT_TRUE(edoc::ChaveValida(chave));
    // The document's own key wins; an inbound note of the same key is another note.
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CHAVE_ACESSO) VALUES "
         "(5, '41260312345678000195550020000043211000000010')");
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 5");
    EXPECT_EQ(Scalar("SELECT KORVA_MAT.CHAVE_ACESSO_NFE(123456789, 'S') FROM DUAL").AsString(),
              "41260312345678000195550020000043211000000010");
    EXPECT_TRUE(Scalar("SELECT KORVA_MAT.CHAVE_ACESSO_NFE(123456789, 'E') FROM DUAL").IsNull());

    // ICMS of the own operation (taxation 1) and of the substitution (5).
    for (auto [tributacao, base, valor] : {std::tuple{1, 100.0, 12.0}, {1, 50.0, 6.0}, {5, 80.0, 9.6}})
        Exec("INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, "
             "CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, IMPOSTO_DEBITADO) VALUES (7, 1, " + std::to_string(tributacao) +
             ", " + std::to_string(base) + ", " + std::to_string(valor) + ")");
    Exec("INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
         "BASE_CALCULO, IMPOSTO_DEBITADO) VALUES (7, 3, 1, 150, 2.48)");
    EXPECT_DOUBLE_EQ(Scalar("SELECT KORVA_FIS.BASE_ICMS(7) FROM DUAL").AsFloat(), 150);
    EXPECT_DOUBLE_EQ(Scalar("SELECT KORVA_FIS.VALOR_ICMS(7) FROM DUAL").AsFloat(), 18);
    EXPECT_DOUBLE_EQ(Scalar("SELECT KORVA_FIS.BASE_ICMS_SUBSTITUICAO(7) FROM DUAL").AsFloat(), 80);
    EXPECT_DOUBLE_EQ(Scalar("SELECT KORVA_FIS.VALOR_ICMS_SUBSTITUICAO(7) FROM DUAL").AsFloat(), 9.6);
    EXPECT_DOUBLE_EQ(Scalar("SELECT KORVA_FIS.VALOR_ICMS(8) FROM DUAL").AsFloat(), 0);
    // The highest rate of the own operation; the substitution's does not
    // count, and a note without a row has none.
    Exec("UPDATE KORVA_FIS.TRIBUTACAO_SAIDA SET ALIQUOTA = 12 WHERE CODIGO_TIPO_IMPOSTO = 1 AND CODIGO_TIPO_TRIBUTACAO = 1");
    Exec("UPDATE KORVA_FIS.TRIBUTACAO_SAIDA SET ALIQUOTA = 7 WHERE CODIGO_TIPO_IMPOSTO = 1 AND BASE_CALCULO = 50");
    Exec("UPDATE KORVA_FIS.TRIBUTACAO_SAIDA SET ALIQUOTA = 18 WHERE CODIGO_TIPO_TRIBUTACAO = 5");
    EXPECT_DOUBLE_EQ(Scalar("SELECT KORVA_FIS.ALIQUOTA_ICMS(7) FROM DUAL").AsFloat(), 12);
    EXPECT_TRUE(Scalar("SELECT KORVA_FIS.ALIQUOTA_ICMS(8) FROM DUAL").IsNull());
}

// The security paper's code names the recipient (an entry note's sender),
// not the issuer the key already names: its state and CNPJ or CPF, 99 and
// zeros abroad.
TEST_F(NFeTextoRotinas, CodigoDeContingenciaDoDestinatario) {
    struct Caso {
        const char* uf;
        const char* documento;
        const char* total;
        const char* icms;
        const char* st;
        const char* emissao;
        const char* chave;
        const char* codigo;
    } casos[] = {
        {"'PR'", "'98.765.432/0001-98'", "1234.56", "148.15", "NULL", "DATE '2027-01-15'",
         "35270112345678000190550010000210005100210000", "415987654320001980000000012345612152"},
        {"'SP'", "'123.456.789-09'", "500", "0", "5.5", "DATE '2027-01-03'",
         "35270112345678000190550010000210012100210011", "352000123456789090000000005000021037"},
        {"'EX'", "NULL", "10000", "0", "0", "DATE '2027-01-31'",
         "35270112345678000190550010000210025100210022", "995000000000000000000000100000022314"},
    };
    int id = 0;
    for (const Caso& c : casos) {
        const std::string nota = std::to_string(++id);
        Exec(std::string("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CHAVE_ACESSO, UF_DEST, CNPJ_CPF_DEST, "
                         "VALOR_TOTAL, VALOR_ICMS, VALOR_ICMS_ST, DATA_EMISSAO) VALUES (") +
             nota + ", '" + c.chave + "', " + c.uf + ", " + c.documento + ", " + c.total + ", " + c.icms + ", " + c.st +
             ", " + c.emissao + ")");
        EXPECT_EQ(Scalar("SELECT KORVA_NFE.CHAVE_ACESSO_CONTINGENCIA(" + nota + ") FROM DUAL").AsString(), c.codigo)
            << c.uf;
    }
    // Without its key the invoice has no code.
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, UF_DEST, DATA_EMISSAO) VALUES (9, 'PR', DATE '2027-01-15')");
    EXPECT_TRUE(Scalar("SELECT KORVA_NFE.CHAVE_ACESSO_CONTINGENCIA(9) FROM DUAL").IsNull());
}

}  // namespace
