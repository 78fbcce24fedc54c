// The item tax routines: the CST checks with the edits and boxes they
// govern, the CFOP and credit checks, the natural-person check, the
// desoneration split and the DIFAL pieces.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "CamposRegras.h"
#include "inbound/taxrules/U_NotaEntradaRotinas.h"
#include "rtl/DateTime.h"
#include "support/ErpFixture.h"
#include "vcl/ScriptedUi.h"

using namespace U_NotaEntradaRotinas;
using taxrules_test::ItemEmEdicao;

namespace {

class NotaEntradaRotinas : public testsupport::ErpTest {
protected:
    void SetUp() override {
        erp.Script(
            "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, RESSARCIMENTO_ST) "
            "VALUES (10, 'COMPRA', 0);"
            "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, RESSARCIMENTO_ST) "
            "VALUES (11, 'COMPRA COM RESSARCIMENTO ST', 1);"
            "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, CODIGO_TIPO_TRIBUTACAO, DIFERIMENTO) "
            "VALUES ('000', 1, 0);"
            "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, CODIGO_TIPO_TRIBUTACAO, DIFERIMENTO) "
            "VALUES ('051', 1, 1);"
            "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, CODIGO_TIPO_TRIBUTACAO, DIFERIMENTO) "
            "VALUES ('040', 2, 0);"
            "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, CODIGO_TIPO_TRIBUTACAO, DIFERIMENTO) "
            "VALUES ('090', 4, 0);");
    }
    std::vector<std::string> Mensagens() {
        std::vector<std::string> m = erp.Ui().Texts();
        erp.Ui().ClearLog();
        return m;
    }
};

// The look of a value edit: light yellow and writable, or locked.
bool Liberado(const vcl::TDBEdit& e) { return e.Color == kCorLiberado && e.Font.Color == kFonteLiberado && !e.ReadOnly; }
bool Bloqueado(const vcl::TDBEdit& e) {
    return e.Color == kCorBloqueado && e.Font.Color == kFonteBloqueado && e.ReadOnly;
}

TEST_F(NotaEntradaRotinas, ICMSCheckByCategoryTypeCSTFlagsAndValidation) {
    struct Caso {
        const char* Nome;
        const char* CST;
        const char* Categoria;
        bool Valida;
        double Regime, Transferencia;
        double Aliquota, Valor;
        bool Marcada;
        // Expected.
        bool Resultado;
        const char* Mensagem;  // "" none
        bool AliquotaHabilitada;
        bool Zerados;
        bool CaixaHabilitada, CaixaMarcada;
        bool ValorLiberado;
    };
    const char* kAliq = "A alíquota de ICMS deve ser maior que zero. Por favor verifique!";
    const char* kValor = "O valor de ICMS deve ser maior que zero. Por favor verifique!";
    const Caso casos[] = {
        {"taxed, rate 0, validating", "000", "10", true, 0, 0, 0, 50, false, false, kAliq, true, false, true, false, false},
        {"taxed, value 0, validating", "000", "10", true, 0, 0, 12, 0, false, false, kValor, true, false, true, false, false},
        {"deferred CST, value 0", "051", "10", true, 0, 0, 12, 0, false, true, "", true, false, true, false, false},
        {"ST refund category, rate 0", "000", "11", true, 0, 0, 0, 0, false, true, "", true, false, true, false, false},
        {"taxed, rate 0, editing", "000", "10", false, 0, 0, 0, 0, true, true, "", true, false, true, true, true},
        {"category not a number counts as none", "000", "abc", true, 0, 0, 0, 0, false, false, kAliq, true, false, true,
         false, false},
        {"exempt while editing: locked", "040", "10", false, 0, 0, 12, 120, true, true, "", false, true, false, false,
         false},
        {"exempt when validating: rate kept", "040", "10", true, 0, 0, 12, 120, true, true, "", true, false, false, false,
         false},
        {"090 on a transfer", "090", "10", false, 0, 1, 12, 120, true, true, "", true, false, true, true, true},
        {"090 on special regime, validating", "090", "10", true, 1, 0, 12, 120, true, true, "", true, false, true, true,
         true},
        {"exempt on a transfer", "040", "10", false, 0, 1, 12, 120, true, true, "", false, true, false, false, false},
        {"090 without transfer or regime", "090", "10", false, 0, 0, 12, 120, true, true, "", false, true, false, false,
         false},
    };
    for (const Caso& c : casos) {
        ItemEmEdicao item({"ICMS", "VALOR_ICMS_NFE", "LIBERADO_VALOR_ICMS_NFE1"});
        item.Set("ICMS", c.Aliquota);
        item.Set("VALOR_ICMS_NFE", c.Valor);
        vcl::TDBEdit& aliquota = item.Edit("ICMS");
        vcl::TDBEdit& valor = item.Edit("VALOR_ICMS_NFE");
        vcl::TDBCheckBox& caixa = item.Caixa("LIBERADO_VALOR_ICMS_NFE1", c.Marcada);
        EXPECT_EQ(validaSituacaoTributariaICMS(c.CST, c.Valida, aliquota, valor, &caixa, c.Categoria, c.Regime,
                                               c.Transferencia),
                  c.Resultado)
            << c.Nome;
        const auto m = Mensagens();
        if (*c.Mensagem) {
            ASSERT_EQ(m.size(), 1u) << c.Nome;
            EXPECT_EQ(m[0], c.Mensagem) << c.Nome;
        } else {
            EXPECT_TRUE(m.empty()) << c.Nome << ": " << (m.empty() ? "" : m[0]);
        }
        EXPECT_EQ(aliquota.Enabled(), c.AliquotaHabilitada) << c.Nome;
        EXPECT_EQ(aliquota.Color, c.AliquotaHabilitada ? vcl::clWindow : vcl::clMenu) << c.Nome;
        EXPECT_EQ(item.Num("ICMS"), c.Zerados ? 0 : c.Aliquota) << c.Nome;
        EXPECT_EQ(item.Num("VALOR_ICMS_NFE"), c.Zerados ? 0 : c.Valor) << c.Nome;
        EXPECT_EQ(caixa.Enabled(), c.CaixaHabilitada) << c.Nome;
        EXPECT_EQ(caixa.Checked(), c.CaixaMarcada) << c.Nome;
        // A cleared box clears its column too.
        EXPECT_EQ(item.Num("LIBERADO_VALOR_ICMS_NFE1"), c.CaixaMarcada ? 1 : 0) << c.Nome;
        EXPECT_TRUE(c.ValorLiberado ? Liberado(valor) : Bloqueado(valor)) << c.Nome;
    }
}

TEST_F(NotaEntradaRotinas, ICMSCheckWithoutBoxAndUnknownCST) {
    ItemEmEdicao item({"ICMS", "VALOR_ICMS_NFE"});
    item.Set("ICMS", 12);
    item.Set("VALOR_ICMS_NFE", 120);
    vcl::TDBEdit& aliquota = item.Edit("ICMS");
    vcl::TDBEdit& valor = item.Edit("VALOR_ICMS_NFE");
    const vcl::TColor corValor = valor.Color;
    // The detail screen's check: no box, the value edit keeps its look.
    EXPECT_TRUE(validaSituacaoTributariaICMS("000", true, aliquota, valor, nullptr, "10", 0, 0));
    EXPECT_EQ(valor.Color, corValor);
    EXPECT_FALSE(valor.ReadOnly);
    // An unknown CST changes nothing.
    aliquota.SetEnabled(false);
    EXPECT_FALSE(validaSituacaoTributariaICMS("999", false, aliquota, valor, nullptr, "10", 0, 0));
    EXPECT_EQ(Mensagens(), std::vector<std::string>{
                               "Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!"});
    EXPECT_FALSE(aliquota.Enabled());
    EXPECT_EQ(item.Num("ICMS"), 12);
    EXPECT_EQ(item.Num("VALOR_ICMS_NFE"), 120);
}

TEST_F(NotaEntradaRotinas, IPICheck) {
    erp.Script(
        "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, CODIGO_TIPO_TRIBUTACAO, "
        "TRIBUTADO_ALIQUOTA_ZERO) VALUES ('00', 'E', 1, 0);"
        "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, CODIGO_TIPO_TRIBUTACAO, "
        "TRIBUTADO_ALIQUOTA_ZERO) VALUES ('01', 'E', 1, 1);"
        "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, CODIGO_TIPO_TRIBUTACAO) "
        "VALUES ('49', 'E', 2);"
        "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, CODIGO_TIPO_TRIBUTACAO, "
        "TRIBUTADO_ALIQUOTA_ZERO) VALUES ('50', 'S', 1, 0);");
    struct Caso {
        const char* Nome;
        const char* CST;
        bool Valida;
        double Aliquota, Valor;
        bool Resultado;
        const char* Mensagem;
        bool Habilitada, Zerados, CaixaHabilitada, ValorLiberado;
    };
    const Caso casos[] = {
        {"taxed, rate 0", "00", true, 0, 10, false, "A alíquota de IPI deve ser maior que zero. Por favor verifique!",
         false, false, false, false},
        {"taxed, value 0", "00", true, 5, 0, false, "O valor de IPI deve ser maior que zero. Por favor verifique!", false,
         false, false, false},
        {"taxed, editing", "00", false, 5, 50, true, "", true, false, true, true},
        {"rate zero, validating: no message", "01", true, 0, 0, true, "", true, false, true, true},
        {"rate zero, editing: zeroed", "01", false, 5, 50, true, "", false, true, true, true},
        {"not taxed, editing", "49", false, 5, 50, true, "", false, true, false, false},
        {"not taxed, validating", "49", true, 5, 50, true, "", true, false, false, false},
        {"outbound CST", "50", true, 5, 50, false,
         "Código Situação Tributária de IPI informado não é de operações de entrada. Por Favor verifique!", false, false,
         false, false},
        {"unknown CST", "77", true, 5, 50, false,
         "Código Situação Tributária de IPI não cadastrado. Por Favor verifique!", false, false, false, false},
    };
    for (const Caso& c : casos) {
        ItemEmEdicao item({"IPI", "VALOR_IPI_NFE", "LIBERADO_VALOR_IPI_NFE1"});
        item.Set("IPI", c.Aliquota);
        item.Set("VALOR_IPI_NFE", c.Valor);
        vcl::TDBEdit& aliquota = item.Edit("IPI");
        vcl::TDBEdit& valor = item.Edit("VALOR_IPI_NFE");
        aliquota.SetEnabled(false);  // so that a check that stops early shows it left the edit alone
        vcl::TDBCheckBox& caixa = item.Caixa("LIBERADO_VALOR_IPI_NFE1", true);
        caixa.SetEnabled(false);
        EXPECT_EQ(validaSituacaoTributariaIPI(c.CST, c.Valida, aliquota, &caixa, valor), c.Resultado) << c.Nome;
        const auto m = Mensagens();
        EXPECT_EQ(m, *c.Mensagem ? std::vector<std::string>{c.Mensagem} : std::vector<std::string>{}) << c.Nome;
        EXPECT_EQ(aliquota.Enabled(), c.Habilitada) << c.Nome;
        EXPECT_EQ(item.Num("IPI"), c.Zerados ? 0 : c.Aliquota) << c.Nome;
        EXPECT_EQ(item.Num("VALOR_IPI_NFE"), c.Zerados ? 0 : c.Valor) << c.Nome;
        if (!*c.Mensagem) {
            EXPECT_EQ(caixa.Enabled(), c.CaixaHabilitada) << c.Nome;
            EXPECT_EQ(caixa.Checked(), c.CaixaHabilitada) << c.Nome;
            EXPECT_TRUE(c.ValorLiberado ? Liberado(valor) : Bloqueado(valor)) << c.Nome;
        }
    }
}

TEST_F(NotaEntradaRotinas, PisCofinsCheck) {
    erp.Script(
        "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, "
        "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES ('50', 'E', 1, 0);"
        "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, "
        "CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO) VALUES ('73', 'E', 1, 1);"
        "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, "
        "CODIGO_TIPO_TRIBUTACAO) VALUES ('70', 'E', 2);"
        "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, "
        "CODIGO_TIPO_TRIBUTACAO) VALUES ('98', 'E', 3);"
        "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, "
        "CODIGO_TIPO_TRIBUTACAO) VALUES ('99', 'E', 9);"
        "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, "
        "CODIGO_TIPO_TRIBUTACAO) VALUES ('01', 'S', 1);");
    const char* kAliq = "A alíquota de PIS/Cofins deve ser maior que zero. Por favor verifique!";
    const char* kValor = "O valor de PIS/Cofins deve ser maior que zero. Por favor verifique!";
    enum Edits { Intocados, Habilitados, Zerados };
    struct Caso {
        const char* Nome;
        const char* CST;
        bool Valida;
        double AliqPis, AliqCofins, ValorPis, ValorCofins;
        bool Resultado;
        const char* Mensagem;
        Edits Efeito;
        std::optional<bool> CaixasHabilitadas;  // nullopt: left alone
    };
    const Caso casos[] = {
        {"due, PIS rate 0", "50", true, 0, 7.6, 10, 76, false, kAliq, Intocados, true},
        {"due, COFINS value 0", "50", true, 1.65, 7.6, 16.5, 0, false, kValor, Intocados, true},
        {"due, all there", "50", true, 1.65, 7.6, 16.5, 76, true, "", Habilitados, true},
        {"due, rate 0 while editing", "50", false, 0, 0, 0, 0, true, "", Habilitados, true},
        {"rate zero", "73", true, 1.65, 7.6, 16.5, 76, true, "", Zerados, true},
        {"not due", "70", true, 1.65, 7.6, 16.5, 76, true, "", Zerados, false},
        {"due of type 3", "98", false, 1.65, 7.6, 16.5, 76, true, "", Habilitados, true},
        {"unknown taxation type: false, silently", "99", true, 1.65, 7.6, 16.5, 76, false, "", Intocados, false},
        {"outbound CST", "01", true, 1.65, 7.6, 16.5, 76, false,
         "Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. Por Favor verifique!",
         Intocados, true},
        {"unknown CST", "55", true, 1.65, 7.6, 16.5, 76, false,
         "Código Situação Tributária de PIS/Cofins não cadastrado. Por Favor verifique!", Intocados, std::nullopt},
    };
    for (const Caso& c : casos) {
        ItemEmEdicao item({"ALIQUOTA_PIS", "ALIQUOTA_COFINS", "VALOR_PIS_NFE", "VALOR_COFINS_NFE",
                           "LIBERADO_VALOR_PIS_NFE1", "LIBERADO_VALOR_COFINS_NFE1"});
        item.Set("ALIQUOTA_PIS", c.AliqPis);
        item.Set("ALIQUOTA_COFINS", c.AliqCofins);
        item.Set("VALOR_PIS_NFE", c.ValorPis);
        item.Set("VALOR_COFINS_NFE", c.ValorCofins);
        vcl::TDBEdit* edits[] = {&item.Edit("ALIQUOTA_PIS"), &item.Edit("VALOR_PIS_NFE"), &item.Edit("ALIQUOTA_COFINS"),
                                 &item.Edit("VALOR_COFINS_NFE")};
        edits[0]->SetEnabled(false);
        edits[2]->Color = vcl::clMenu;
        vcl::TDBCheckBox& caixaPis = item.Caixa("LIBERADO_VALOR_PIS_NFE1", true);
        vcl::TDBCheckBox& caixaCofins = item.Caixa("LIBERADO_VALOR_COFINS_NFE1", false);
        caixaCofins.SetEnabled(false);
        EXPECT_EQ(validaSituacaoTributariaPisCofins(c.CST, c.Valida, *edits[0], &caixaCofins, &caixaPis, *edits[3],
                                                    *edits[2], *edits[1]),
                  c.Resultado)
            << c.Nome;
        const auto m = Mensagens();
        EXPECT_EQ(m, *c.Mensagem ? std::vector<std::string>{c.Mensagem} : std::vector<std::string>{}) << c.Nome;
        const double antes[] = {c.AliqPis, c.ValorPis, c.AliqCofins, c.ValorCofins};
        const char* colunas[] = {"ALIQUOTA_PIS", "VALOR_PIS_NFE", "ALIQUOTA_COFINS", "VALOR_COFINS_NFE"};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(item.Num(colunas[i]), c.Efeito == Zerados ? 0 : antes[i]) << c.Nome << " " << colunas[i];
            if (c.Efeito == Intocados) continue;
            EXPECT_EQ(edits[i]->Enabled(), c.Efeito == Habilitados) << c.Nome << " " << colunas[i];
            // The value edits then take their boxes' colours.
            if (i % 2 == 0) {
                EXPECT_EQ(edits[i]->Color, c.Efeito == Habilitados ? vcl::clWindow : vcl::clMenu) << c.Nome;
            }
        }
        if (c.Efeito == Intocados) {
            EXPECT_FALSE(edits[0]->Enabled()) << c.Nome;
            EXPECT_EQ(edits[2]->Color, vcl::clMenu) << c.Nome;
        }
        if (!c.CaixasHabilitadas) {
            EXPECT_TRUE(caixaPis.Checked() && !caixaCofins.Enabled()) << c.Nome;
            continue;
        }
        // Each box governs its own value edit.
        EXPECT_EQ(caixaPis.Enabled(), *c.CaixasHabilitadas) << c.Nome;
        EXPECT_EQ(caixaCofins.Enabled(), *c.CaixasHabilitadas) << c.Nome;
        EXPECT_EQ(caixaPis.Checked(), *c.CaixasHabilitadas) << c.Nome;
        EXPECT_TRUE(*c.CaixasHabilitadas ? Liberado(*edits[1]) : Bloqueado(*edits[1])) << c.Nome;
        EXPECT_TRUE(Bloqueado(*edits[3])) << c.Nome;
    }
}

TEST_F(NotaEntradaRotinas, LiberationBoxesOfATaxValueAndOfISS) {
    ItemEmEdicao item({"BASE_CALCULO_ICMS", "TRIBUTACAO_ALTERADA_MANUAL", "BASE_CALCULO_ISS", "ALIQUOTA_ISS",
                       "VALOR_ISS", "LIBERADO_VALOR_ISS1"});
    vcl::TDBEdit& base = item.Edit("BASE_CALCULO_ICMS");
    vcl::TDBCheckBox& caixaBase = item.Caixa("TRIBUTACAO_ALTERADA_MANUAL", true);
    EXPECT_TRUE(liberaCampoImposto(base, &caixaBase));
    EXPECT_TRUE(Liberado(base));
    caixaBase.SetChecked(false);
    EXPECT_TRUE(liberaCampoImposto(base, &caixaBase));
    EXPECT_TRUE(Bloqueado(base));
    base.Color = vcl::clWindow;
    EXPECT_TRUE(liberaCampoImposto(base, nullptr));
    EXPECT_EQ(base.Color, vcl::clWindow);

    vcl::TDBEdit& baseISS = item.Edit("BASE_CALCULO_ISS");
    vcl::TDBEdit& aliquotaISS = item.Edit("ALIQUOTA_ISS");
    vcl::TDBEdit& valorISS = item.Edit("VALOR_ISS");
    vcl::TDBCheckBox& caixaISS = item.Caixa("LIBERADO_VALOR_ISS1", true);
    struct Caso {
        double Base, Aliquota;
        bool Liberavel;
    };
    for (const Caso& c : {Caso{1000, 5, true}, Caso{1000, 0, false}, Caso{0, 5, false}}) {
        item.Set("BASE_CALCULO_ISS", c.Base);
        item.Set("ALIQUOTA_ISS", c.Aliquota);
        caixaISS.SetEnabled(true);
        caixaISS.SetChecked(true);
        item.Set("LIBERADO_VALOR_ISS1", 1);
        EXPECT_TRUE(liberaValorISS(baseISS, aliquotaISS, valorISS, &caixaISS));
        EXPECT_EQ(caixaISS.Enabled(), c.Liberavel) << c.Base << "/" << c.Aliquota;
        EXPECT_EQ(caixaISS.Checked(), c.Liberavel);
        EXPECT_EQ(item.Num("LIBERADO_VALOR_ISS1"), c.Liberavel ? 1 : 0);
        EXPECT_TRUE(c.Liberavel ? Liberado(valorISS) : Bloqueado(valorISS));
    }
}

TEST_F(NotaEntradaRotinas, CFOPAndCreditChecks) {
    erp.Script(
        "INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, OPERACAO) "
        "VALUES (1102, 'E', 'E');"
        "INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, OPERACAO) "
        "VALUES (5102, 'S', 'S');"
        "INSERT INTO KORVA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) "
        "VALUES (101, 'Alíquota básica - mercado interno');"
        "INSERT INTO KORVA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (102, 'Alíquotas diferenciadas');"
        "INSERT INTO KORVA_FIS.TIPO_CREDITO_CFOP (CODIGO_TIPO_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (101, 1102);"
        "INSERT INTO KORVA_FIS.TIPO_CREDITO_CFOP (CODIGO_TIPO_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (102, 5102);"
        "INSERT INTO KORVA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) "
        "VALUES (1, 'Aquisição de bens para revenda');"
        "INSERT INTO KORVA_FIS.BASE_CREDITO_CFOP (CODIGO_BASE_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (1, 1102);");
    EXPECT_TRUE(validaNaturezaOperacaoEntrada(1102));
    EXPECT_FALSE(validaNaturezaOperacaoEntrada(5102));
    EXPECT_FALSE(validaNaturezaOperacaoEntrada(1999));
    EXPECT_EQ(Mensagens(), (std::vector<std::string>{"O CFOP informado não é de Entrada! Por favor, verifique! ",
                                                     "É necessário informar um CFOP válido! Por favor verifique!"}));

    ItemEmEdicao item({}, {"DESCRICAO_TIPO_CREDITO", "DESCRICAO_BASE_CREDITO"});
    auto& tipo = item.Edit("DESCRICAO_TIPO_CREDITO");
    auto& base = item.Edit("DESCRICAO_BASE_CREDITO");
    EXPECT_TRUE(validaTipoCreditoPisCofins(tipo, 1102, 101));
    EXPECT_EQ(item.Txt("DESCRICAO_TIPO_CREDITO"), "Alíquota básica - mercado interno");
    EXPECT_TRUE(validaBaseCreditoPisCofins(base, 1102, 1));
    EXPECT_EQ(item.Txt("DESCRICAO_BASE_CREDITO"), "Aquisição de bens para revenda");
    EXPECT_TRUE(Mensagens().empty());
    // Not allowed for the CFOP, or no code at all: refused, description cleared.
    EXPECT_FALSE(validaTipoCreditoPisCofins(tipo, 1102, 102));
    EXPECT_EQ(item.Txt("DESCRICAO_TIPO_CREDITO"), "");
    EXPECT_FALSE(validaBaseCreditoPisCofins(base, 1102, 0));
    EXPECT_EQ(item.Txt("DESCRICAO_BASE_CREDITO"), "");
    EXPECT_EQ(Mensagens(), (std::vector<std::string>{"Tipo de Crédito não permitido para o CFOP 1102! ",
                                                     "Base de Crédito não permitido para o CFOP 1102! "}));
    EXPECT_EQ(erp.Ui().Log().size(), 0u);
}

TEST_F(NotaEntradaRotinas, NaturalPersonSupplierAndPisCofinsCST) {
    erp.Script(
        "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_ENTIDADE) VALUES (1, 'JOAO PRODUTOR', 'F');"
        "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_ENTIDADE) VALUES (2, 'FRIGORIFICO LTDA', 'J');"
        "INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) VALUES (100, 1);"
        "INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) VALUES (200, 2);"
        "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, "
        "PERMITE_PESSOA_FISICA) VALUES ('50', 'E', 0);"
        "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO) "
        "VALUES ('51', 'E');"
        "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, "
        "PERMITE_PESSOA_FISICA) VALUES ('70', 'E', 1);");
    EXPECT_TRUE(validaPessoaFisicaPisCofins("70", 100));
    EXPECT_TRUE(validaPessoaFisicaPisCofins("50", 200));  // a legal entity, whatever the CST
    EXPECT_TRUE(validaPessoaFisicaPisCofins("50", 999));  // no such supplier
    EXPECT_TRUE(erp.Ui().Log().empty());
    EXPECT_FALSE(validaPessoaFisicaPisCofins("51", 100));  // null forbids too
    EXPECT_FALSE(validaPessoaFisicaPisCofins("50", 100));
    ASSERT_EQ(erp.Ui().Log().size(), 2u);
    const vcl::DialogRecord& d = erp.Ui().Log().back();
    EXPECT_EQ(d.caption, "..:: Atenção ::..");
    EXPECT_EQ(d.type, vcl::mtWarning);
    EXPECT_EQ(d.text,
              "Situação Tributária 50 de Pis/Cofins não permitida para pessoa física!\r"
              "Verifique o parâmetro \"Permite Lançamento para Pessoa Fisica\" no cadastro de Situação Tributária de "
              "Pis/Cofins.");
}

TEST_F(NotaEntradaRotinas, DesonerationSplitInExactCents) {
    struct Caso {
        double Base, Aliquota, Desoneracao;
        const char* ICMS;
        const char* Desonerado;
    };
    const Caso casos[] = {
        {1000, 12, 50, "60", "60"},
        // T = 0.115 exactly: a tie, to the even cent (binary arithmetic
        // reads 0.11499... and gives 0.11).
        {1.15, 10, 0, "0,12", "0"},
        // Both shares 0.115.
        {1.15, 20, 50, "0,12", "0,12"},
        // 0.225: a tie, to the even cent 0.22.
        {2.25, 10, 0, "0,22", "0"},
        {1234.56, 18, 33.33, "148,15", "74,07"},
    };
    for (const Caso& c : casos) {
        rtl::Currency icms = 99, desonerado = 99;
        calculaValorDesoneracao(icms, desonerado, c.Base, c.Aliquota, c.Desoneracao);
        EXPECT_EQ(rtl::CurrToStr(icms), c.ICMS) << c.Base << " " << c.Aliquota << " " << c.Desoneracao;
        EXPECT_EQ(rtl::CurrToStr(desonerado), c.Desonerado) << c.Base << " " << c.Aliquota << " " << c.Desoneracao;
    }
}

TEST_F(NotaEntradaRotinas, DifalFormByPrecedence) {
    erp.Script(
        "INSERT INTO KORVA.CONFIG_KORVA (IMPRIME_DUPLICATA) VALUES (NULL);"
        "INSERT INTO KORVA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, FORMA_CALCULO_DIFAL, "
        "POSSUI_EXCECAO_REGRA_DIFAL) VALUES (100, '02013000', 'D', 0);"
        "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, NOME, ID_CLASSIFICACAO_FISCAL) "
        "VALUES ('5001', 'KG', 'CARNE BOVINA', 100);"
        "INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, FORMA_CALCULO_DIFAL) VALUES (300, 'U');"
        "INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR) VALUES (301);"
        "INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, "
        "UF_ORIGEM, UF_DESTINO, NATUREZA_ESTABELECIMENTO, ENQUADRAMENTO_ESTABELECIMENTO, ID_CLASSIFICACAO_FISCAL, "
        "DIFAL_FORMA_CALCULO) VALUES (1, 10, 'SP', 'MT', 1, 2, 100, 'D');"
        "INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, "
        "UF_ORIGEM, UF_DESTINO, ID_CLASSIFICACAO_FISCAL, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, "
        "DIFAL_FORMA_CALCULO) VALUES (2, 10, 'SP', 'MT', 100, 1102, '000', 'U');");
    const rtl::TDateTime entrada = rtl::EncodeDate(2026, 3, 2);
    auto forma = [&](double fornecedor, const char* cst = "000", double cfop = 1102, double natureza = 1) {
        return retornaFormaCalculoDifal(cst, "SP", "MT", fornecedor, 5001, 10, natureza, 2, 100, cfop, entrada);
    };
    // Rules off: the supplier's form, "" when it has none, "U" without candidates.
    EXPECT_EQ(forma(300), "U");
    EXPECT_EQ(forma(301), "");
    EXPECT_EQ(forma(999), "U");
    // The classification's exception stands before the supplier.
    Exec("UPDATE KORVA_FIS.CLASSIFICACAO_FISCAL SET POSSUI_EXCECAO_REGRA_DIFAL = 1");
    EXPECT_EQ(forma(300), "D");
    // The code is compared as the number it is: a stored '05001' is material 5001.
    Exec("UPDATE KORVA_MAT.MATERIAL SET CODIGO_MATERIAL = '05001'");
    EXPECT_EQ(forma(300), "D");
    Exec("UPDATE KORVA_FIS.CLASSIFICACAO_FISCAL SET FORMA_CALCULO_DIFAL = 'U'");
    // A start date alone does not turn the rules on: the unified inbound invoice must be on too.
    Exec("UPDATE KORVA.CONFIG_KORVA SET INICIO_IMPOSTO_ENTRADA_AUTO = TO_DATE('01/01/2026', 'DD/MM/YYYY')");
    EXPECT_EQ(forma(300), "U");
    Exec("UPDATE KORVA.CONFIG_KORVA SET ATIVA_NOTA_ENTRADA_UNIFICADA = 1");
    // Order 0 (nature, framing and classification set) over order 5 (classification only).
    EXPECT_EQ(forma(300), "D");
    // A rule whose CST or CFOP differs is no candidate; one that leaves them unset is.
    Exec("UPDATE KORVA_FIS.PARAMETRO_IMP_ENT_ICMS SET DIFAL_FORMA_CALCULO = 'U' WHERE ID_PARAMETRO_IMP_ENT_ICMS = 1");
    Exec("UPDATE KORVA_FIS.PARAMETRO_IMP_ENT_ICMS SET DIFAL_FORMA_CALCULO = 'D' WHERE ID_PARAMETRO_IMP_ENT_ICMS = 2");
    EXPECT_EQ(forma(300, "000", 1102, 3), "D");  // nature 3 leaves only rule 2
    EXPECT_EQ(forma(300, "040", 1102, 3), "U");  // rule 2's CST differs: the classification's form
    EXPECT_EQ(forma(300, "", 0, 3), "D");        // arguments unset match
    Exec("UPDATE KORVA_FIS.PARAMETRO_IMP_ENT_ICMS SET DATA_FINAL = TO_DATE('01/03/2026', 'DD/MM/YYYY')");
    EXPECT_EQ(forma(300, "000", 1102, 3), "U");  // out of force
}

TEST_F(NotaEntradaRotinas, DifalPiecesInTheDatabase) {
    EXPECT_DOUBLE_EQ(calculaDiferencaAliquota(7, 12), 5);
    EXPECT_DOUBLE_EQ(calculaDiferencaAliquota(18, 0), 18);
    struct Caso {
        const char* Forma;
        double Valor, Diferencial, Origem, Interno, Libera, Digitada;
        const char* Base;
        const char* ValorDifal;
    };
    const Caso casos[] = {
        // Single base: the goods value; 1000 x 6 %.
        {"U", 1000, 6, 12, 18, 0, 0, "1000", "60"},
        // 1000.5 x 1 % = 10.005: ROUND takes the half away from zero.
        {"U", 1000.5, 1, 0, 1, 0, 0, "1000,5", "10,01"},
        // The internal rate below the interstate one: nothing is due, as
        // on the double base, though the rate difference reads 5.
        {"U", 1000, 5, 12, 7, 0, 0, "1000", "0"},
        // A difference given without the internal rate still applies.
        {"U", 1000, 6, 12, 0, 0, 0, "1000", "60"},
        // Double base: (1000 - 120) / 0.82 = 1073.1707... -> 1073.17;
        // 1073.17 x 18 % - 120 = 73.1706 -> 73.17.
        {"D", 1000, 6, 12, 18, 0, 0, "1073,17", "73,17"},
        // The origin ICMS above the destination's: never below 0.
        {"D", 1000, 11, 18, 7, 0, 0, "881,72", "0"},
        // A released base is the one typed.
        {"D", 1000, 6, 12, 18, 1, 950, "950", "51"},
        // Any other form: nothing.
        {"X", 1000, 6, 12, 18, 0, 0, "0", "0"},
    };
    for (const Caso& c : casos) {
        rtl::Currency valor = 7, base = 7;
        calculaDifAliquota(c.Forma, valor, base, c.Valor, c.Diferencial, c.Origem, c.Interno, c.Libera, c.Digitada);
        EXPECT_EQ(rtl::CurrToStr(base), c.Base) << c.Forma << " " << c.Valor;
        EXPECT_EQ(rtl::CurrToStr(valor), c.ValorDifal) << c.Forma << " " << c.Valor;
    }
}

}  // namespace
