// The inbound item's FCP ST, monophasic fuel ICMS, IPI, PIS/COFINS and ISS
// fields, and the automatic tax rules written into the item when its
// material is entered, on the item screen opened from the detail.
#include <functional>
#include <string>

#include "ItemFixture.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Processos.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "inbound/taxrules/U_MsgRegraNaoLocalizada.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"

namespace inbound_test {
namespace {

// A diesel (ANP 420102004) of product 120 measured in litres, taxed per
// litre: ad rem 2.5 with blend index 27 in the fuel table; the monophasic
// situations flagged in the database ("102" too, "202" not).
class Monofasico : public Situacoes {
public:
    void SetUp() override {
        Situacoes::SetUp();
        erp.Script(R"(
INSERT INTO KORVA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, UNIDADE_TRIBUTAVEL) VALUES (27101921, '27101921', 'L');
INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, TIPO_MATERIAL, CODIGO_PRODUTO_ANP, ID_CLASSIFICACAO_FISCAL) VALUES ('20', 'DIESEL S10', 'L', 'M', '420102004', 27101921);
INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (3, 20, 1);
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, ID_CLASSIFICACAO_FISCAL) VALUES (120, 120, '20', 'DIESEL S10', 'L', 27101921);
INSERT INTO KORVA_FIS.COMBUSTIVEIS_TRIB_MONOFASIC (CODIGO_PRODUTO_ANP, INICIO_VIGENCIA, ADREM_ICMS, INDICE_MISTURA) VALUES ('420102004', TRUNC(SYSDATE) - 400, 2.5, 27);
INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, TRIBUTACAO_MONOFASICA) VALUES ('002', 'MONOFASICA PROPRIA', 1, 1);
INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, TRIBUTACAO_MONOFASICA) VALUES ('015', 'MONOFASICA COM RETENCAO', 1, 1);
INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, TRIBUTACAO_MONOFASICA) VALUES ('053', 'MONOFASICA DIFERIDA', 1, 1);
INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, TRIBUTACAO_MONOFASICA) VALUES ('061', 'MONOFASICA RETIDA ANTES', 1, 1);
INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO, TRIBUTACAO_MONOFASICA) VALUES ('102', 'ESTRANGEIRA MONOFASICA', 1, 1);
INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('202', 'SEM MARCA', 1);
)");
        NotaComItem("20");
    }
    // The item's taxes as the monophasic routines read them.
    static void Prepara(Item& t, const char* cst, double quantidade, const char* unidade) {
        db::TQuery& i = *t.MainTable;
        i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(std::string(cst));
        i.FieldByName("QUANTIDADE_UND").SetValue(quantidade);
        i.FieldByName("CODIGO_UNIDADE_MEDIDA").SetValue(std::string(unidade));
        i.FieldByName("CODIGO_PRODUTO_ANP").SetValue(std::string("420102004"));
        for (const char* c : {"QBCMONORET", "VICMSMONORET", "PERCENTUAL_DESTINO"}) i.FieldByName(c).SetValue(0);
    }
};

// The defaults by CST, from the fuel table (rules off): rate 2.5.
TEST_F(Monofasico, TheDefaultsFollowTheSituationCode) {
    struct Caso {
        const char* cst;
        double icms, adremRet, motivo, mistura;
        bool monofasica;
    };
    const Caso casos[] = {
        {"015", 2.25, 0, 1, 27, true},   // 2.5 less the 10 % reduction
        {"061", 0, 2.5, 9, 0, true},     // the rate retained before; kept bases
        {"053", 2.5, 0, 9, 0, true},
        {"102", 2.5, 0, 9, 0, false},    // ends in 02, origin 1: not for the flag
        {"202", 0, 0, 9, 0, false},      // not flagged: everything cleared
    };
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.cst);
            Prepara(t, c.cst, 100, "L");
            i.FieldByName("REDUCAO_ICMS").SetValue(10);
            i.FieldByName("MOTREDADREM").SetValue(1);
            i.FieldByName("QBCMONORET").SetValue(7);
            i.FieldByName("VICMSMONORET").SetValue(17.5);
            t.AplicaTributacaoMonofasica();
            EXPECT_DOUBLE_EQ(N(t, "ICMS"), c.icms);
            EXPECT_DOUBLE_EQ(N(t, "ADREMICMSRET"), c.adremRet);
            EXPECT_DOUBLE_EQ(N(t, "MOTREDADREM"), c.motivo);
            EXPECT_DOUBLE_EQ(N(t, "PERCENTUAL_INDICE_MISTURA"), c.mistura);
            EXPECT_DOUBLE_EQ(N(t, "QBCMONORET"), std::string(c.cst) == "061" ? 7 : 0);
            EXPECT_EQ(t.V_TributacaoMonofasica, c.monofasica);
            EXPECT_TRUE(t.TbS_TributacaoMonofasica->TabVisible());
        }
    });
}

// The ad-rem quantities and values: tonnes against a kilogram item, the
// blend index, the gasoline destination share, a released value and an
// item already in the taxable unit.
TEST_F(Monofasico, TheComputationTakesTheTaxableQuantity) {
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        // 061 in tonnes: 5000 kg are 5 t, the item's own ICMS is 0
        Exec("UPDATE KORVA_FIS.CLASSIFICACAO_FISCAL SET UNIDADE_TRIBUTAVEL = 'TON'");
        Prepara(t, "061", 5000, "KG");
        i.FieldByName("ADREMICMSRET").SetValue(1.3333);
        i.FieldByName("BASE_CALCULO_ICMS").SetValue(99);
        t.CalculaICMSMonofasico();
        EXPECT_DOUBLE_EQ(N(t, "QBCMONORET"), 5);
        EXPECT_DOUBLE_EQ(N(t, "VICMSMONORET"), 6.67);  // 6.6665 half up
        EXPECT_DOUBLE_EQ(N(t, "BASE_CALCULO_ICMS"), 0);
        EXPECT_DOUBLE_EQ(N(t, "VALOR_ICMS_NFE"), 0);
        // 015 in litres, the item in litres: the quantity itself
        Exec("UPDATE KORVA_FIS.CLASSIFICACAO_FISCAL SET UNIDADE_TRIBUTAVEL = 'L'");
        Prepara(t, "015", 1000, "L");
        i.FieldByName("ICMS").SetValue(1.2);
        i.FieldByName("PERCENTUAL_INDICE_MISTURA").SetValue(27);
        i.FieldByName("ADREMICMSRETEN").SetValue(1.5);
        i.FieldByName("VALOR_ICMS_DESTACADO_NFE").SetValue(3);
        t.CalculaICMSMonofasico();
        EXPECT_DOUBLE_EQ(N(t, "BASE_CALCULO_ICMS"), 730);     // 73 %
        EXPECT_DOUBLE_EQ(N(t, "VALOR_ICMS_NFE"), 876);
        EXPECT_DOUBLE_EQ(N(t, "QBCMONORETEN"), 270);          // 27/73 of 730
        EXPECT_DOUBLE_EQ(N(t, "VICMSMONORETEN"), 405);
        EXPECT_DOUBLE_EQ(N(t, "VALOR_ICMS_DESTACADO_NFE"), 0);
        // the destination share on a gasoline code: 2 and 200 both double
        for (double destino : {2.0, 200.0}) {
            SCOPED_TRACE(destino);
            i.FieldByName("PERCENTUAL_DESTINO").SetValue(destino);
            t.CalculaICMSMonofasico();
            EXPECT_DOUBLE_EQ(N(t, "VICMSMONORETEN"), 810);
        }
        // a released withheld value stays as typed
        t.CkB_LiberavICMSMonoReten->SetChecked(true);
        EXPECT_DOUBLE_EQ(N(t, "LIBERA_VICMSMONORETEN"), 1);
        EXPECT_TRUE(t.Edt_vICMSMonoReten->Enabled());
        i.FieldByName("VICMSMONORETEN").SetValue(11.11);
        i.FieldByName("PERCENTUAL_DESTINO").SetValue(0);
        t.CalculaICMSMonofasico();
        EXPECT_DOUBLE_EQ(N(t, "VICMSMONORETEN"), 11.11);
        // the destination edit left with a new share applies the defaults again
        t.CkB_LiberavICMSMonoReten->SetChecked(false);
        t.Edt_PercentualDestino->OnEnter(t.Edt_PercentualDestino);
        i.FieldByName("PERCENTUAL_DESTINO").SetValue(50);
        t.Edt_PercentualDestino->OnExit(t.Edt_PercentualDestino);
        EXPECT_DOUBLE_EQ(N(t, "ICMS"), 2.5);  // the fuel table's rate, no reduction
        // a CST that is not monophasic leaves the tab alone
        Prepara(t, "000", 1000, "L");
        i.FieldByName("QBCMONORETEN").SetValue(1);
        t.CalculaICMSMonofasico();
        EXPECT_DOUBLE_EQ(N(t, "QBCMONORETEN"), 1);
    });
}

// An interstate item with its rate difference computed (12 % against 18 %
// on 25.00: 1.50), turned to a monophasic CST ("061"): its DIFAL base and
// value are zeroed together, so the locked value field shows none and the
// unit cost no longer adds it.
TEST_F(Monofasico, AMonophasicCSTDropsTheRateDifferencesValueWithItsBase) {
    Exec("UPDATE KORVA_MAT.FORNECEDOR SET FORMA_CALCULO_DIFAL = 'U' WHERE CODIGO_FORNECEDOR = 500");
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        for (const char* f : {"CREDITA_ICMS", "CREDITA_IPI", "CREDITA_PIS", "CREDITA_COFINS", "CREDITA_ICMS_ST"})
            i.FieldByName(f).SetValue(0);
        i.FieldByName("BASE_CALCULO_ICMS").SetValue(25);
        i.FieldByName("ALIQUOTA_ESTADO_ORIGEM").SetValue(12);
        i.FieldByName("ALIQUOTA_ICMS_INTERNO").SetValue(18);
        i.FieldByName("DIFERENCIAL_ALIQUOTA").SetValue(6);
        t.CalculaDiferencialAliquota();
        ASSERT_DOUBLE_EQ(N(t, "VALOR_DIFERENCIAL_ALIQUOTA"), 1.5);
        t.Valor_Unitario();
        ASSERT_DOUBLE_EQ(N(t, "VALOR_UNITARIO"), 2.65);  // 25.00 and 1.50 over 10
        Prepara(t, "061", 10, "L");
        t.CalculaICMSMonofasico();
        EXPECT_DOUBLE_EQ(N(t, "BASE_DIFERENCIAL_ALIQUOTA"), 0);
        EXPECT_DOUBLE_EQ(N(t, "VALOR_DIFERENCIAL_ALIQUOTA"), 0);
        t.Valor_Unitario();
        EXPECT_DOUBLE_EQ(N(t, "VALOR_UNITARIO"), 2.5);
    });
}

// The FCP values follow base and rate at every exit, the same rate too.
TEST_F(Monofasico, TheFcpValuesAreRecomputedOnEveryExit) {
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        auto passa = [](vcl::TDBEdit* e) {
            e->OnEnter(e);
            e->OnExit(e);
        };
        i.FieldByName("BASE_CALCULO_FCP_ST").SetValue(1000);
        i.FieldByName("ALIQUOTA_CALCULO_FCP_ST").SetValue(2);
        passa(t.Edt_AliquotaFCPST);
        EXPECT_DOUBLE_EQ(N(t, "VALOR_FCP_ST"), 20);
        i.FieldByName("VALOR_FCP_ST").SetValue(5);
        passa(t.Edt_AliquotaFCPST);
        EXPECT_DOUBLE_EQ(N(t, "VALOR_FCP_ST"), 20);
        i.FieldByName("BASE_CALCULO_FCP_ST_RET").SetValue(333.33);
        i.FieldByName("ALIQUOTA_CALCULO_FCP_ST_RET").SetValue(1.5);
        passa(t.Edt_BaseFCPSTRet);
        EXPECT_DOUBLE_EQ(N(t, "VALOR_FCP_ST_RET"), 5);  // 4.99995 half up
        EXPECT_EQ(t.tsFCP->Caption(), "FCP");
    });
}

// ---- IPI, PIS/COFINS and ISS ------------------------------------------------------------------------

class PisCofins : public IcmsCampos {
public:
    void SetUp() override {
        IcmsCampos::SetUp();
        erp.Script(R"(
UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SET ALIQ_PIS_NAO_CUMULATIVO = 1.65, ALIQ_COFINS_NAO_CUMULATIVO = 7.6, ALIQ_PIS_CUMULATIVO = 0.65, ALIQ_COFINS_CUMULATIVO = 3, DEDUZ_ICMS_BASE_PIS = 1, POSSUI_EXCECAO_BASE_PIS_COFINS = 1 WHERE CODIGO_SITUACAO_PIS_COFINS = '50';
UPDATE KORVA_FIS.BASE_CREDITO_PIS_COFINS SET DESCRICAO = 'AQUISICAO PARA REVENDA' WHERE CODIGO_CREDITO = 1;
INSERT INTO KORVA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES (2, 'INSUMOS');
INSERT INTO KORVA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, CREDITO_PRESUMIDO_PIS_COFINS) VALUES (2201, '02013000', 50);
UPDATE KORVA_MAT.MATERIAL SET ID_CLASSIFICACAO_FISCAL = 2201 WHERE CODIGO_MATERIAL = '9';
INSERT INTO KORVA_MAT.OBSERVACAO_IMPOSTO (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_EMPRESA, ALIQUOTA) VALUES (1102, 3, NULL, 1.65);
INSERT INTO KORVA_MAT.OBSERVACAO_IMPOSTO (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_EMPRESA, ALIQUOTA) VALUES (1102, 4, 2, 7.6);
)");
    }
};

// The rates and bases: a change takes its boxes back, the amounts follow.
TEST_F(PisCofins, TheRatesAndBasesUntickTheirBoxesAndRecompute) {
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        Tributado(t);
        i.FieldByName("SITUACAO_TRIBUTARIA_PIS").SetValue(std::string("50"));
        i.FieldByName("BASE_CALCULO_PIS").SetValue(1000);
        i.FieldByName("BASE_CALCULO_COFINS").SetValue(1000);
        i.FieldByName("ALIQUOTA_PERCENTUAL_PIS").SetValue(1.65);
        i.FieldByName("ALIQUOTA_PERCENTUAL_COFINS").SetValue(7.6);
        // the same PIS rate: the box kept, the value computed anyway
        i.FieldByName("VALOR_PIS_NFE").SetValue(1);
        Passa(t.DBEdit53);
        EXPECT_DOUBLE_EQ(N(t, "VALOR_PIS_NFE"), 16.5);
        t.chkLiberadoPIS->SetChecked(true);
        i.FieldByName("VALOR_PIS_NFE").SetValue(2);
        Passa(t.DBEdit53);
        EXPECT_TRUE(t.chkLiberadoPIS->Checked());
        EXPECT_DOUBLE_EQ(N(t, "VALOR_PIS_NFE"), 2);
        // a new COFINS base unticks only COFINS and recomputes both (the
        // taxed item's ICMS is highlighted, so the typed base stays)
        t.chkLiberadoCOFINS->SetChecked(true);
        i.FieldByName("VALOR_COFINS_NFE").SetValue(1);
        i.FieldByName("VALOR_PIS_NFE").SetValue(2);
        Passa(t.Edt_BaseCalculoCofins, [&] { i.FieldByName("BASE_CALCULO_COFINS").SetValue(500); });
        EXPECT_FALSE(t.chkLiberadoCOFINS->Checked());
        EXPECT_TRUE(t.chkLiberadoPIS->Checked());
        EXPECT_GT(N(t, "VALOR_ICMS_DESTACADO_NFE"), 0);
        EXPECT_DOUBLE_EQ(N(t, "VALOR_COFINS_NFE"), 38);
        EXPECT_DOUBLE_EQ(N(t, "VALOR_PIS_NFE"), 2);
        t.chkLiberadoPIS->SetChecked(false);
        Passa(t.Edt_BaseCalculoCofins);
        EXPECT_DOUBLE_EQ(N(t, "VALOR_PIS_NFE"), 16.5);
        // an ISS rate with its base
        i.FieldByName("BASE_CALCULO_ISS").SetValue(200);
        Passa(t.DBEdit59, [&] { i.FieldByName("ALIQUOTA_ISS").SetValue(5); });
        EXPECT_DOUBLE_EQ(N(t, "VALOR_ISS"), 10);
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

// The PIS/COFINS code: the lookup fills both columns; a new code brings the
// company's incidence rates and the code's base flags; the IPI code's
// description; an outbound code refused on its page.
TEST_F(PisCofins, TheSituationCodesBringTheirDefaults) {
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& p) {
            ASSERT_TRUE(p.Query->Locate("Código", rtl::Variant("50")));
            ui().Click(p.B_OK);
        });
        i.FieldByName("SITUACAO_TRIBUTARIA_PIS").SetValue(std::string("70"));
        t.DBEdit51Enter(t.DBEdit51);
        vcl::Word f3 = 114;
        t.DBEdit51KeyDown(t.DBEdit51, f3, {});
        EXPECT_EQ(i.FieldByName("SITUACAO_TRIBUTARIA_PIS").AsString(), "50");
        EXPECT_EQ(i.FieldByName("SITUACAO_TRIBUTARIA_COFINS").AsString(), "50");
        EXPECT_EQ(i.FieldByName("DESCRICAO_SITUACAO_PIS_COFINS").AsString(), "COM CREDITO");
        // incidence empty: the non-cumulative rates
        EXPECT_DOUBLE_EQ(N(t, "ALIQUOTA_PERCENTUAL_PIS"), 1.65);
        EXPECT_DOUBLE_EQ(N(t, "ALIQUOTA_PERCENTUAL_COFINS"), 7.6);
        EXPECT_DOUBLE_EQ(N(t, "DEDUZ_ICMS_BASE_PIS"), 1);
        EXPECT_DOUBLE_EQ(N(t, "POSSUI_EXCECAO_BASE_PIS_COFINS"), 1);
        EXPECT_TRUE(t.cbPis->Checked());
        EXPECT_FALSE(t.cbPis->Enabled());
        // cumulative incidence, the code left unchanged: the typed rates stay
        Exec("UPDATE KORVA_FIS.EMPRESA SET INCIDENCIA_TRIB_PIS_COFINS = 2");
        i.FieldByName("ALIQUOTA_PERCENTUAL_PIS").SetValue(1);
        t.DBEdit51Enter(t.DBEdit51);
        t.DBEdit51Exit(t.DBEdit51);
        EXPECT_DOUBLE_EQ(N(t, "ALIQUOTA_PERCENTUAL_PIS"), 1);
        i.FieldByName("SITUACAO_TRIBUTARIA_PIS").SetValue(std::string("70"));
        t.DBEdit51Exit(t.DBEdit51);
        i.FieldByName("SITUACAO_TRIBUTARIA_PIS").SetValue(std::string("50"));
        t.DBEdit51Exit(t.DBEdit51);
        EXPECT_DOUBLE_EQ(N(t, "ALIQUOTA_PERCENTUAL_PIS"), 0.65);
        EXPECT_DOUBLE_EQ(N(t, "ALIQUOTA_PERCENTUAL_COFINS"), 3);
        // the IPI code's description; an outbound one refused on the IPI page
        i.FieldByName("SITUACAO_TRIBUTARIA_IPI").SetValue(std::string("00"));
        t.DBEdit38Exit(t.DBEdit38);
        EXPECT_EQ(i.FieldByName("DESCRICAO_SITUACAO_IPI").AsString(), "TRIBUTADA");
        Exec("UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA_IPI SET OPERACAO = 'S' WHERE CODIGO_SITUACAO_IPI = '49'");
        ui().ClearLog();
        ui().AnswerTo("não é de operações de entrada", vcl::mrOk);
        i.FieldByName("SITUACAO_TRIBUTARIA_IPI").SetValue(std::string("49"));
        t.DBEdit38Exit(t.DBEdit38);
        EXPECT_TRUE(ui().Shown("Código Situação Tributária de IPI informado não é de operações de entrada."));
        EXPECT_EQ(t.PageControl4->ActivePage(), t.tsIPI);
        EXPECT_EQ(i.FieldByName("DESCRICAO_SITUACAO_IPI").AsString(), "TRIBUTADA");
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

// The credit base the CFOP allows; an empty one clears its description;
// the presumed-credit rate of the detail's item save.
TEST_F(PisCofins, TheCreditBaseAndThePresumedCreditRate) {
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        i.FieldByName("CODIGO_NATUREZA_OPERACAO").SetValue(1102);
        i.FieldByName("CODIGO_BASE_CREDITO").SetValue(1);
        t.DBEdit49Exit(t.DBEdit49);
        EXPECT_EQ(i.FieldByName("DESCRICAO_BASE_CREDITO").AsString(), "AQUISICAO PARA REVENDA");
        i.FieldByName("CODIGO_BASE_CREDITO").SetValue(2);
        ui().AnswerTo("Base de Crédito não permitido para o CFOP 1102! ", vcl::mrOk);
        EXPECT_THROW(t.DBEdit49Exit(t.DBEdit49), rtl::EAbort);
        EXPECT_EQ(i.FieldByName("DESCRICAO_BASE_CREDITO").AsString(), "");
        ui().ClearLog();
        i.FieldByName("CODIGO_BASE_CREDITO").Clear();
        i.FieldByName("DESCRICAO_BASE_CREDITO").SetValue(std::string("X"));
        t.DBEdit49Exit(t.DBEdit49);
        EXPECT_TRUE(i.FieldByName("DESCRICAO_BASE_CREDITO").IsNull());
        EXPECT_TRUE(ui().Texts().empty());
        // 50 % presumed of the 1.65 observation rate; COFINS's row is of
        // another company
        EXPECT_DOUBLE_EQ(t.BuscaAliquotaPisCofins(i, 3), 0.00825);
        EXPECT_DOUBLE_EQ(t.BuscaAliquotaPisCofins(i, 4), 0);
        Exec("UPDATE KORVA_FIS.CLASSIFICACAO_FISCAL SET CREDITO_PRESUMIDO_PIS_COFINS = NULL");
        EXPECT_DOUBLE_EQ(t.BuscaAliquotaPisCofins(i, 3), 0.0165);
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

// A supplier with the injunction and a company deducting the ICMS: a new
// ICMS rate moves the highlighted ICMS, and the PIS/COFINS the clerk left
// free follow the new base; a released one keeps its typed amount.
TEST_F(PisCofins, ANewIcmsRateRecomputesThePisCofinsOnTheNewBase) {
    erp.Script(R"(
UPDATE KORVA_MAT.FORNECEDOR SET LIMINAR_EXCLUIR_ICMS_BASE_PIS = 1 WHERE CODIGO_FORNECEDOR = 500;
UPDATE KORVA_FIS.EMPRESA SET DEDUZ_ICMS_PIS = 1, DEDUZ_ICMS_COFINS = 1 WHERE CODIGO_EMPRESA = 1;
)");
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        for (auto [pisLiberado, pis, cofins] : {std::tuple{false, 13.53, 62.32}, std::tuple{true, 14.52, 62.32}}) {
            SCOPED_TRACE(pisLiberado);
            t.chkLiberadoPIS->SetChecked(false);
            t.chkLiberadoCOFINS->SetChecked(false);
            Tributado(t);
            i.FieldByName("SITUACAO_TRIBUTARIA_PIS").SetValue(std::string("50"));
            i.FieldByName("ALIQUOTA_PERCENTUAL_PIS").SetValue(1.65);
            i.FieldByName("ALIQUOTA_PERCENTUAL_COFINS").SetValue(7.6);
            Verifica(t, true);
            ASSERT_DOUBLE_EQ(N(t, "VALOR_ICMS_DESTACADO_NFE"), 120);
            ASSERT_NEAR(N(t, "VALOR_PIS_NFE"), 14.52, 1e-9);
            if (pisLiberado) t.chkLiberadoPIS->SetChecked(true);
            Passa(t.DBEdit4, [&] { i.FieldByName("ICMS").SetValue(18); });
            EXPECT_DOUBLE_EQ(N(t, "VALOR_ICMS_NFE"), 180);
            EXPECT_DOUBLE_EQ(N(t, "VALOR_ICMS_DESTACADO_NFE"), 180);
            EXPECT_DOUBLE_EQ(N(t, "BASE_CALCULO_PIS"), 820);
            EXPECT_DOUBLE_EQ(N(t, "BASE_CALCULO_COFINS"), 820);
            EXPECT_NEAR(N(t, "VALOR_PIS_NFE"), pis, 1e-9);
            EXPECT_NEAR(N(t, "VALOR_COFINS_NFE"), cofins, 1e-9);
        }
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

// ---- the automatic rules ------------------------------------------------------------------------------

// Rules for category 1 from SP to the company's state, classification
// 2201: CFOP 1102, CST 000 at 12 % crediting ICMS; IPI 00 without a rate;
// PIS/COFINS 50
// at 1.65/7.6 crediting both.
class RegrasItem : public PisCofins {
public:
    void SetUp() override {
        PisCofins::SetUp();
        erp.Script(R"(
INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, DESCRICAO, NOME, OPERACAO) SELECT 1102, 'DE', 'COMPRA', 'COMPRA', 'E' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KORVA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = 1102);
UPDATE KORVA_FIS.TIPO_CREDITO_PIS_COFINS SET DESCRICAO = 'ALIQUOTA BASICA' WHERE CODIGO_CREDITO = 101;
INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, ID_CLASSIFICACAO_FISCAL, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, CREDITA_IPI) VALUES (61, 1, 2201, '00', 0, 0);
INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, SEQUENCIAL_CATEGORIA_ENTRADA, ID_CLASSIFICACAO_FISCAL, CODIGO_BASE_CREDITO, CODIGO_TIPO_CREDITO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS, CREDITA_PIS, CREDITA_COFINS) VALUES (71, 1, 2201, 1, 101, '50', 1.65, 7.6, 1, 1);
)");
    }
    void RegraICMS(Item& t, const char* cfop, const char* credita) {
        const db::TDataSet& n = inbound_item::Nota();
        Exec(std::string("INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, "
                         "SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, UF_DESTINO, CODIGO_NATUREZA_OPERACAO, "
                         "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, CREDITA_ICMS) VALUES (51, 1, '") +
             inbound_item::Texto(n, "UF_CLIENTE_FORNECEDOR") + "', '" + inbound_item::Texto(n, "UF_EMPRESA") +
             "', " + cfop + ", '000', 12, " + credita + ")");
    }
    // The rules in force from the entry date on, or from the next day.
    void Inicio(int dias) {
        Exec("UPDATE KORVA.CONFIG_KORVA SET INICIO_IMPOSTO_ENTRADA_AUTO = (SELECT TRUNC(DATA_ENTRADA) + " +
             std::to_string(dias) + " FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
             std::to_string(int64_t(nota_)) + ")");
    }
};

TEST_F(RegrasItem, TheSwitchFollowsTheStartDateAndTheReturnCategory) {
    NoItem([&](Item& t) {
        Inicio(1);  // a day after the entry: off
        t.VerificaImpostoEntradaAutomatico();
        EXPECT_FALSE(t.vImpostoEntradaAutomatico);
        EXPECT_FALSE(t.btnVisualizaRegrasImpostos->Visible());
        Inicio(0);  // on the start date: on, every tax field but FCP locked
        t.VerificaImpostoEntradaAutomatico();
        EXPECT_TRUE(t.vImpostoEntradaAutomatico);
        EXPECT_TRUE(t.btnVisualizaRegrasImpostos->Visible());
        EXPECT_FALSE(t.DBEdit18->Enabled());
        EXPECT_FALSE(t.DBEdit53->Enabled());
        EXPECT_FALSE(t.cbPis->Enabled());
        EXPECT_TRUE(t.Edt_BaseFCPST->Enabled());
        EXPECT_EQ(t.DBEdit18->Color, vcl::clBtnFace);
        Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
        t.VerificaImpostoEntradaAutomatico();
        EXPECT_FALSE(t.vImpostoEntradaAutomatico);
        EXPECT_FALSE(t.btnVisualizaRegrasImpostos->Visible());
        t.MainTable->FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

// One item screen serves item after item: an item whose tax fields the rules
// locked, or whose "090" of a special regime closed the books' observation,
// leaves nothing behind; the next plain item opens as on a fresh screen.
TEST_F(RegrasItem, TheNextItemOpensItsTaxFieldsAsAFreshScreen) {
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET POSSUI_REGIME_ESPECIAL = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
    struct Estado {
        bool cfop, cst, lupaCfop, credito, obs;
        bool operator==(const Estado&) const = default;
    };
    auto estado = [](Item& t) {
        return Estado{t.DBEdit18->Enabled(), t.DBEdit20->Enabled(), t.b_cfop->Enabled(), t.cbIcms->Enabled(),
                      t.dbCheckImprimeObsLivros->Enabled()};
    };
    auto plano = [&] {
        Inicio(1);
        Estado e{};
        NoItem([&](Item& t) {
            e = estado(t);
            t.MainTable->FieldByName("QUANTIDADE_UND").SetValue(0);
        });
        return e;
    };
    const Estado fresco = plano();
    EXPECT_TRUE(fresco.cfop && fresco.cst && fresco.lupaCfop && fresco.credito && fresco.obs);
    struct Caso {
        const char* nome;
        int inicio;  // 0: the rules apply to the invoice
        std::function<void(Item&)> trava;
    };
    const Caso casos[] = {
        {"rules locked", 0, [&](Item& t) { EXPECT_FALSE(t.DBEdit18->Enabled()); }},
        {"special-regime 090", 1, [&](Item& t) {
             t.DBEdit20Enter(t.DBEdit20);
             t.MainTable->FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(std::string("090"));
             t.DBEdit20Exit(t.DBEdit20);
             EXPECT_FALSE(t.dbCheckImprimeObsLivros->Enabled());
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Inicio(c.inicio);
        NoItem([&](Item& t) {
            c.trava(t);
            t.MainTable->FieldByName("QUANTIDADE_UND").SetValue(0);
        });
        const Estado depois = plano();
        EXPECT_TRUE(depois == fresco);
    }
}

// The credit boxes of item after item on one item screen: the rules lock
// all six; without them each show opens the other four again, while the
// item's registered PIS/COFINS code, with credit or without, keeps "PIS (-)"
// and "COFINS (-)" locked, at the show and after a liberation box's click
// alike, so the clerk cannot change the credit the code decides.
TEST_F(RegrasItem, TheCreditBoxesFollowTheRulesAndThePisCofinsCode) {
    struct Caso {
        const char* nome;
        int inicio;       // 0: the rules apply to the invoice
        const char* cst;  // the item's PIS/COFINS code
        bool outras;      // the four boxes other than PIS and COFINS enabled
    };
    const Caso casos[] = {
        {"rules on", 0, "70", false},
        {"rules off after the rules, a code without credit", 1, "70", true},
        {"rules off, a code with credit", 1, "50", true},
    };
    LotesDoItem();  // the item's lots match it: the detail takes its changes
    NaDetalhe([&](Tela& d) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            Inicio(c.inicio);
            ui().ClearLog();
            db::TDataSet& i = *d.Q_Item_Entrada;
            i.Edit();
            for (const char* coluna : {"SITUACAO_TRIBUTARIA_PIS", "SITUACAO_TRIBUTARIA_COFINS"})
                i.FieldByName(coluna).SetValue(std::string(c.cst));
            // the code's rates on the 25.00 of goods
            const bool credito = std::string(c.cst) == "50";
            for (auto [coluna, valor] : {std::pair{"ALIQUOTA_PERCENTUAL_PIS", 1.65}, {"ALIQUOTA_PERCENTUAL_COFINS", 7.6},
                                         {"BASE_CALCULO_PIS", 25.}, {"BASE_CALCULO_COFINS", 25.},
                                         {"VALOR_PIS_NFE", 0.41}, {"VALOR_COFINS_NFE", 1.9}})
                i.FieldByName(coluna).SetValue(credito ? valor : 0);
            i.Post();
            ASSERT_TRUE(ui().Texts().empty()) << ui().Texts().front();
            bool mostrou = false;
            ui().OnModal<Item>("TF_Nota_Entrada_Detalhe_Item_Novo", [&](Item& t) {
                mostrou = true;
                auto confere = [&](const char* quando) {
                    for (vcl::TDBCheckBox* b : {t.cbIcms, t.cbIpi, t.CBICMSST, t.cbxDifAliquota})
                        EXPECT_EQ(b->Enabled(), c.outras) << quando << " " << b->Caption();
                    for (vcl::TDBCheckBox* b : {t.cbPis, t.cbCofins})
                        EXPECT_FALSE(b->Enabled()) << quando << " " << b->Caption();
                };
                confere("shown");
                t.chkLiberadoICMSClick(t.chkLiberadoISS);
                confere("after a liberation box");
                ui().AnswerAlways("Dados alterados", vcl::mrNo);
                ui().ClearLog();
                ui().Click(t.B_Sair);
                EXPECT_TRUE(t.ModalDone()) << (ui().Texts().empty() ? "" : ui().Texts().back());
            });
            d.b_modifica_itemClick(d.b_modifica_item);
            EXPECT_TRUE(mostrou);
        }
    });
}

// Leaving the material code with the rules on fills the item through the
// fields: CFOP, codes and rates locked; a CFOP element of 0 leaves the CFOP
// open; credit 1 ticks and locks, 0 leaves the box as it was.
TEST_F(RegrasItem, TheMaterialEntryWritesTheRulesThroughTheFields) {
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        Inicio(0);
        RegraICMS(t, "1102", "1");
        i.FieldByName("ID_CLASSIFICACAO_FISCAL").SetValue(2201);
        i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").Clear();
        t.DBEdit1Exit(t.DBEdit1);
        EXPECT_DOUBLE_EQ(N(t, "ID_PARAMETRO_IMP_ENT_ICMS"), 51);
        EXPECT_DOUBLE_EQ(N(t, "ID_PARAMETRO_IMP_ENT_IPI"), 61);
        EXPECT_DOUBLE_EQ(N(t, "ID_PARAMETRO_IMP_ENT_PISCOFINS"), 71);
        EXPECT_EQ(i.FieldByName("CODIGO_NATUREZA_OPERACAO").AsInteger(), 1102);
        EXPECT_EQ(i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").AsString(), "000");
        EXPECT_DOUBLE_EQ(N(t, "ICMS"), 12);
        EXPECT_DOUBLE_EQ(N(t, "VALOR_ICMS_NFE"), 3);  // 12 % of 25.00, by the rate's exit
        EXPECT_EQ(i.FieldByName("SITUACAO_TRIBUTARIA_IPI").AsString(), "00");
        EXPECT_EQ(i.FieldByName("SITUACAO_TRIBUTARIA_PIS").AsString(), "50");
        EXPECT_EQ(i.FieldByName("DESCRICAO_BASE_CREDITO").AsString(), "AQUISICAO PARA REVENDA");
        EXPECT_DOUBLE_EQ(N(t, "ALIQUOTA_PERCENTUAL_COFINS"), 7.6);
        for (vcl::TDBEdit* c : {t.DBEdit18, t.DBEdit20, t.DBEdit4, t.DBEdit51, t.DBEdit53})
            EXPECT_FALSE(c->Enabled()) << c->Name();
        EXPECT_FALSE(t.b_cfop->Enabled());
        // the IPI rate element 0 leaves the IPI rate to the clerk
        EXPECT_TRUE(t.DBEdit5->Enabled());
        EXPECT_DOUBLE_EQ(N(t, "CREDITA_ICMS"), 1);
        EXPECT_FALSE(t.cbIcms->Enabled());
        EXPECT_DOUBLE_EQ(N(t, "CREDITA_IPI"), 0);
        // CFOP element 0, credit empty: the CFOP open, the CST still locked
        Exec("UPDATE KORVA_FIS.PARAMETRO_IMP_ENT_ICMS SET CODIGO_NATUREZA_OPERACAO = 0, CREDITA_ICMS = NULL");
        t.DBEdit1Exit(t.DBEdit1);
        EXPECT_TRUE(t.DBEdit18->Enabled());
        EXPECT_FALSE(t.DBEdit20->Enabled());
        EXPECT_DOUBLE_EQ(N(t, "CREDITA_ICMS"), 0);
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

// A rule for a CST with ST: its internal ST rate is the item's ST rate,
// locked; its value-added margin is no rate and stays out of it.
TEST_F(RegrasItem, TheRulesInternalStRateIsTheItemsStRate) {
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        Inicio(0);
        RegraICMS(t, "1102", "1");
        Exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_REDUCAO, "
             "CODIGO_TIPO_TRIBUTACAO, SUBSTITUICAO_TRIBUTARIA) SELECT '010', 'COM ST', 0, 1, 1 FROM DUAL WHERE NOT "
             "EXISTS (SELECT 1 FROM KORVA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = '010')");
        Exec("UPDATE KORVA_FIS.PARAMETRO_IMP_ENT_ICMS SET CODIGO_SITUACAO_TRIBUTARIA = '010', PERC_ST_INTERNO = 18, "
             "PERC_ST_MVA = 40");
        i.FieldByName("ID_CLASSIFICACAO_FISCAL").SetValue(2201);
        t.DBEdit1Exit(t.DBEdit1);
        ASSERT_DOUBLE_EQ(N(t, "ID_PARAMETRO_IMP_ENT_ICMS"), 51);
        EXPECT_DOUBLE_EQ(N(t, "ALIQUOTA_ICMS_ST"), 18);
        EXPECT_FALSE(t.DbEdtAliquotaAproveitamentoICMSST->Enabled());
        // no internal rate: the ST rate is the clerk's, whatever the margin
        Exec("UPDATE KORVA_FIS.PARAMETRO_IMP_ENT_ICMS SET PERC_ST_INTERNO = 0");
        i.FieldByName("ALIQUOTA_ICMS_ST").SetValue(0);
        t.DBEdit1Exit(t.DBEdit1);
        EXPECT_DOUBLE_EQ(N(t, "ALIQUOTA_ICMS_ST"), 0);
        EXPECT_TRUE(t.DbEdtAliquotaAproveitamentoICMSST->Enabled());
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

// Only the IPI rule missing: ICMS and PIS/COFINS looked up, the message
// with the IPI group alone, then every tax field cleared and locked.
TEST_F(RegrasItem, AMissingRuleClearsAndLocksTheTaxFields) {
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        Inicio(0);
        RegraICMS(t, "1102", "1");
        Exec("DELETE FROM KORVA_FIS.PARAMETRO_IMP_ENT_IPI");
        i.FieldByName("ID_CLASSIFICACAO_FISCAL").SetValue(2201);
        bool mostrou = false;
        ui().OnModal<TF_MsgRegraNaoLocalizada>("TF_MsgRegraNaoLocalizada", [&](TF_MsgRegraNaoLocalizada& m) {
            mostrou = true;
            EXPECT_FALSE(m.gbICMS->Visible());
            EXPECT_TRUE(m.gbIPI->Visible());
            EXPECT_FALSE(m.gbPISCOFINS->Visible());
            ui().Click(m.btnOK);
        });
        EXPECT_FALSE(t.AplicaRegrasImpostos(0));
        EXPECT_TRUE(mostrou);
        EXPECT_EQ(F_MsgRegraNaoLocalizada, nullptr);
        EXPECT_DOUBLE_EQ(N(t, "ID_PARAMETRO_IMP_ENT_PISCOFINS"), 71);
        for (const char* c : {"CODIGO_NATUREZA_OPERACAO", "CODIGO_SITUACAO_TRIBUTARIA", "ICMS",
                              "SITUACAO_TRIBUTARIA_PIS", "ALIQUOTA_PERCENTUAL_PIS", "DESCRICAO_BASE_CREDITO"})
            EXPECT_TRUE(i.FieldByName(c).IsNull()) << c;
        EXPECT_FALSE(t.DBEdit5->Enabled());
        EXPECT_FALSE(t.SpeedButton11->Enabled());
        EXPECT_EQ(t.DBText13->Color, vcl::clBtnFace);
        EXPECT_EQ(i.FieldByName("CODIGO_MATERIAL").AsString(), "9");
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

// ---- IVA ---------------------------------------------------------------------------------------------------

// The same item for a company in Paraguay: the IVA tab over the ICMS columns.
class IvaCampos : public IcmsCampos {
public:
    void SetUp() override {
        IcmsCampos::SetUp();
        Exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = 5860");
        f->Q_ConfigKorva->Close();
        f->Q_ConfigKorva->Open();
    }
    static double Manual(const Item& t) { return t.MainTable->FieldByName("TRIBUTACAO_ALTERADA_MANUAL").AsFloat(); }
};

// The exits recompute only what changed, mark hand-typed amounts and
// leave the liberation boxes alone.
TEST_F(IvaCampos, TheExitsRecomputeOnlyWhatChanged) {
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        ASSERT_TRUE(t.tsIVA->TabVisible());
        EXPECT_FALSE(t.tsICMS->TabVisible());
        Tributado(t);
        i.FieldByName("TRIBUTACAO_ALTERADA_MANUAL").SetValue(0);
        // the VAT is inside the price: 1000.00 at 12 % holds 107.14
        ASSERT_DOUBLE_EQ(N(t, "VALOR_ICMS_NFE"), 107.14) << N(t, "BASE_CALCULO_ICMS");
        // the same rate typed again: nothing recomputed, nothing marked
        i.FieldByName("VALOR_ICMS_NFE").SetValue(5);
        Passa(t.DBEditAliquotaIVA, [&] { i.FieldByName("ICMS").SetValue(12); });
        EXPECT_DOUBLE_EQ(N(t, "VALOR_ICMS_NFE"), 5);
        EXPECT_DOUBLE_EQ(Manual(t), 0);
        // a new rate rebuilds base and value, even with its edit locked,
        // and keeps a ticked release box ticked
        t.chkLiberadoICMS->SetChecked(true);
        t.DBEditAliquotaIVA->SetEnabled(false);
        Passa(t.DBEditAliquotaIVA, [&] { i.FieldByName("ICMS").SetValue(7); });
        EXPECT_TRUE(t.chkLiberadoICMS->Checked());
        EXPECT_DOUBLE_EQ(N(t, "BASE_CALCULO_ICMS"), 934.58);  // 1000.00 less the 7 % inside it
        EXPECT_DOUBLE_EQ(Manual(t), 0);
        t.chkLiberadoICMS->SetChecked(false);
        t.DBEditAliquotaIVA->SetEnabled(true);
        Passa(t.DBEditAliquotaIVA, [&] { i.FieldByName("ICMS").SetValue(10); });
        EXPECT_DOUBLE_EQ(N(t, "VALOR_ICMS_NFE"), 90.91);
        // a typed base (500.10, the 10 % inside it) recomputes the value and
        // marks the taxation
        Passa(t.DBEditBaseIVA, [&] { i.FieldByName("BASE_CALCULO_ICMS").SetValue(500.1); });
        EXPECT_DOUBLE_EQ(N(t, "BASE_CALCULO_ICMS"), 454.64);
        EXPECT_DOUBLE_EQ(N(t, "VALOR_ICMS_NFE"), 45.46);
        EXPECT_DOUBLE_EQ(Manual(t), 1);
        // a typed value marks it without touching the base
        i.FieldByName("TRIBUTACAO_ALTERADA_MANUAL").SetValue(0);
        Passa(t.DBEditImpostoIVA);
        EXPECT_DOUBLE_EQ(Manual(t), 0);
        double base = 0;
        Passa(t.DBEditImpostoIVA, [&] {
            i.FieldByName("VALOR_ICMS_NFE").SetValue(49.99);
            base = N(t, "BASE_CALCULO_ICMS");
        });
        EXPECT_DOUBLE_EQ(Manual(t), 1);
        EXPECT_DOUBLE_EQ(N(t, "BASE_CALCULO_ICMS"), base);
        EXPECT_DOUBLE_EQ(N(t, "VALOR_ICMS_NFE"), 49.99);
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
}

// 7.500 of goods at 12 % with the VAT inside the price: opening the item
// again, leaving it and saving it show and store the base and tax of the
// first computation.
TEST_F(IvaCampos, TheTaxInsideThePriceIsTakenOutOnce) {
    struct Caso {
        const char* nome;
        bool estrangeira, antesDoIva;
        const char* cst;
        double aliquota, diferido, baseDigitada;
        double base, valor;
    };
    const Caso casos[] = {
        {"national currency, whole units", false, false, "000", 12, 0, 0, 6696, 804},
        {"another currency, cents", true, false, "000", 12, 0, 0, 6696.43, 803.57},
        {"exempt, rate 0", false, false, "040", 0, 0, 0, 7500, 0},
        {"deferred by half", false, false, "051", 12, 50, 0, 6696, 402},
        {"5.000 typed as the base, the 12 % inside it", false, false, "000", 12, 0, 5000, 4464, 536},
        {"stored before the company took the VAT", false, true, "000", 12, 0, 0, 6696, 804},
    };
    LotesDoItem();
    const std::string item = std::to_string(int64_t(ItemChave()));
    auto pais = [&](int codigo) {
        Exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = " + std::to_string(codigo));
        f->Q_ConfigKorva->Close();
        f->Q_ConfigKorva->Open();
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("UPDATE KORVA.CONFIG_KORVA SET MOEDA_NACIONAL = (SELECT CODIGO_INDICE " + std::string(c.estrangeira ? "+ 1" : "") +
             " FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(int64_t(nota_)) + ")");
        if (c.antesDoIva) pais(1058);
        auto mostra = [&](Item& t, const char* quando) {
            SCOPED_TRACE(quando);
            EXPECT_NEAR(N(t, "BASE_CALCULO_ICMS"), c.base, 1e-9);
            EXPECT_NEAR(N(t, "VALOR_ICMS_NFE"), c.valor, 1e-9);
        };
        NoItem([&](Item& t) {
            db::TQuery& i = *t.MainTable;
            i.FieldByName("TRIBUTACAO_ALTERADA_MANUAL").SetValue(0);
            i.FieldByName("VALOR_UNITARIO_ITEM").SetValue(750);
            i.FieldByName("VALOR_MERCADORIA").SetValue(7500);
            Passa(t.DBEditRubro, [&] { i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(std::string(c.cst)); });
            i.FieldByName("ICMS_DIFERIDO").SetValue(c.diferido);
            i.FieldByName("ICMS").SetValue(1);
            Passa(t.DBEditAliquotaIVA, [&] { i.FieldByName("ICMS").SetValue(c.aliquota); });
            if (c.antesDoIva) {
                // the Brazilian base: the goods themselves
                ASSERT_DOUBLE_EQ(N(t, "BASE_CALCULO_ICMS"), 7500);
                ASSERT_DOUBLE_EQ(N(t, "VALOR_ICMS_NFE"), 900);
            }
            if (c.baseDigitada != 0)
                Passa(t.DBEditBaseIVA, [&] { i.FieldByName("BASE_CALCULO_ICMS").SetValue(c.baseDigitada); });
            if (!c.antesDoIva) mostra(t, "typed");
            ui().Click(t.B_Grava);
            ASSERT_TRUE(t.ModalDone()) << (ui().Texts().empty() ? "" : ui().Texts().back());
        });
        if (c.antesDoIva) pais(5860);
        NoItem([&](Item& t) { mostra(t, "opened again"); });
        NoItem([&](Item& t) {
            mostra(t, "opened after leaving");
            ui().Click(t.B_Grava);
            EXPECT_TRUE(t.ModalDone());
        });
        EXPECT_NEAR(Scalar("SELECT BASE_CALCULO_ICMS FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = " + item)
                        .AsFloat(),
                    c.base, 1e-9);
        EXPECT_NEAR(Scalar("SELECT VALOR_ICMS_NFE FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = " + item)
                        .AsFloat(),
                    c.valor, 1e-9);
    }
}

// The heading: empty clears the description, recomputes nothing and keeps
// the focus without a word; a new code brings its description, the books'
// observation box by its taxation type and the recomputed tax.
TEST_F(IvaCampos, TheHeadingBringsItsDescriptionAndTheObservationBox) {
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        Tributado(t);
        ASSERT_TRUE(ui().SelectPage(t.PageControl4, t.tsIVA));
        ASSERT_TRUE(ui().Focus(t.DBEditRubro));
        i.FieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").SetValue(std::string("X"));
        i.FieldByName("VALOR_ICMS_NFE").SetValue(9);
        i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").Clear();
        ui().ClearLog();
        EXPECT_FALSE(ui().Focus(t.DBEditAliquotaIVA));
        EXPECT_EQ(t.ActiveControl(), t.DBEditRubro);
        EXPECT_TRUE(ui().Texts().empty());
        EXPECT_TRUE(i.FieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").IsNull());
        EXPECT_DOUBLE_EQ(N(t, "VALOR_ICMS_NFE"), 9);
        // given a code the field lets the focus go
        i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(std::string("000"));
        EXPECT_TRUE(ui().Focus(t.DBEditAliquotaIVA));
        EXPECT_EQ(inbound_item::Texto(i, "DESCRICAO_SITUACAO_TRIBUTARIA"), "TRIBUTADA INTEGRALMENTE");
        // exempt to taxed with the rate locked: the box enabled and ticked
        i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(std::string("040"));
        Passa(t.DBEditRubro);
        EXPECT_EQ(inbound_item::Texto(i, "DESCRICAO_SITUACAO_TRIBUTARIA"), "ISENTA");
        t.dbCheckImprimeObsLivros->SetChecked(false);
        t.DBEditAliquotaIVA->SetEnabled(false);
        i.FieldByName("VALOR_ICMS_NFE").SetValue(9);
        Passa(t.DBEditRubro, [&] { i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(std::string("000")); });
        EXPECT_EQ(inbound_item::Texto(i, "DESCRICAO_SITUACAO_TRIBUTARIA"), "TRIBUTADA INTEGRALMENTE");
        EXPECT_TRUE(t.dbCheckImprimeObsLivros->Enabled());
        EXPECT_TRUE(t.dbCheckImprimeObsLivros->Checked());
        EXPECT_NE(N(t, "VALOR_ICMS_NFE"), 9);  // recomputed for the new code
        // with the rate open the box is locked
        t.DBEditAliquotaIVA->SetEnabled(true);
        Passa(t.DBEditRubro, [&] { i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(std::string("020")); });
        EXPECT_FALSE(t.dbCheckImprimeObsLivros->Enabled());
        // an unknown code leaves the description empty
        Passa(t.DBEditRubro, [&] { i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(std::string("999")); });
        EXPECT_EQ(inbound_item::Texto(i, "DESCRICAO_SITUACAO_TRIBUTARIA"), "");
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
    // on a finished invoice the box stays locked whatever the heading
    Cabecalho([&] { Set("SITUACAO", "F"); });
    NoItem([&](Item& t) {
        t.DBEditAliquotaIVA->SetEnabled(false);
        t.dbCheckImprimeObsLivros->SetEnabled(true);
        Passa(t.DBEditRubro,
              [&] { t.MainTable->FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(std::string("040")); });
        EXPECT_FALSE(t.dbCheckImprimeObsLivros->Enabled());
    });
}

// A service item of 1000.00 and the retention's tax types: 11 % principal
// (3.5 % CPRB) with 4, 3 and 2 % for 15, 20 and 25 years, rates fixed; one
// more restricted to another entry category. A judicial process of the
// company with one suspension.
class Retencao : public IcmsCampos {
public:
    void SetUp() override {
        IcmsCampos::SetUp();
        erp.Script(R"(
INSERT INTO KORVA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA, REINF_RETENCAO_PREVIDENCIARIA, PERMITIR_TODAS_CATEGORIAS, REINF_ALIQUOTA_PRINCIPAL, REINF_ALIQUOTA_CPRB, REINF_ALIQUOTA_15_ANOS, REINF_ALIQUOTA_20_ANOS, REINF_ALIQUOTA_25_ANOS, PERMITIR_ALIQUOTAS_DIVERSAS) VALUES (61, 'INSS RETIDO', 1, 1, 1, 11, 3.5, 4, 3, 2, 0);
INSERT INTO KORVA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA, REINF_RETENCAO_PREVIDENCIARIA, PERMITIR_TODAS_CATEGORIAS, REINF_ALIQUOTA_PRINCIPAL) VALUES (62, 'INSS OUTRA CATEGORIA', 1, 1, 0, 11);
INSERT INTO KORVA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA (CODIGO_TIPO_IMPOSTO, SEQUENCIAL_CATEGORIA_ENTRADA) VALUES (62, 99);
INSERT INTO KORVA_FIS.REINF_PROCESSO (ID_REINF_PROCESSO, NUMERO_PROCESSO, CODIGO_TIPO_PROCESSO, CODIGO_EMPRESA) VALUES (81, '00012345620248260100', 2, 1);
INSERT INTO KORVA_FIS.REINF_PROCESSO_SUSPENSAO (ID_REINF_PROCESSO_SUSPENSAO, ID_REINF_PROCESSO, CODIGO_SUSPENSAO, CODIGO_INDICATIVO_SUSPENSAO) VALUES (82, 81, '1', '01');
)");
    }
    // The tab shown and the switch ticked as the clerk does.
    void Liga(Item& t) {
        ASSERT_TRUE(ui().SelectPage(t.PageControl4, t.tbPrevidencia));
        ASSERT_TRUE(ui().Click(t.chkPossuiContribuicao));
        ASSERT_TRUE(t.chkPossuiContribuicao->Checked());
    }
    static void Tipo(Item& t, double codigo) {
        Passa(t.edtTipoImposto, [&] { t.MainTable->FieldByName("CODIGO_TIPO_IMPOSTO").SetValue(codigo); });
    }
};

// Ticking fills an empty base; the tax type brings its rates and the
// retentions; deductions, processes and a released retention make the
// totals, to the cent.
TEST_F(Retencao, TheTaxTypeAndTheDeductionsMakeTheTotals) {
    LotesDoItem();
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        EXPECT_FALSE(t.edtTipoImposto->Enabled());
        Tributado(t);
        Liga(t);
        EXPECT_DOUBLE_EQ(N(t, "PREV_BASE_CALCULO"), 1000);
        EXPECT_TRUE(t.edtTipoImposto->Enabled());
        EXPECT_FALSE(t.edtTipoImposto->ReadOnly);
        EXPECT_TRUE(t.chkLiberaRetencaoPrincipal->Enabled());
        // a type of another category is neither accepted nor kept
        ui().ClearLog();
        Tipo(t, 62);
        EXPECT_TRUE(ui().Shown("Código tipo imposto informado não foi encontrado.\r Verifique o cadastro de Tipo Imposto!"));
        EXPECT_TRUE(i.FieldByName("DESCRICAO_TIPO_IMPOSTO").IsNull());
        Tipo(t, 61);
        EXPECT_EQ(i.FieldByName("DESCRICAO_TIPO_IMPOSTO").AsString(), "INSS RETIDO");
        EXPECT_DOUBLE_EQ(N(t, "PREV_ALIQUOTA"), 11);
        EXPECT_DOUBLE_EQ(N(t, "PREV_RETENCAO_PRINCIPAL"), 110);
        EXPECT_TRUE(t.edtPrincipalAliq->ReadOnly);  // rates fixed by the type
        // the additional retention: 333.33 at 4 % and 111.11 at 3 %
        Passa(t.edt15Anos, [&] { i.FieldByName("PREV_BASE_15_ANOS").SetValue(333.33); });
        Passa(t.edt20anos, [&] { i.FieldByName("PREV_BASE_20_ANOS").SetValue(111.11); });
        EXPECT_DOUBLE_EQ(N(t, "PREV_RETENCAO_ADICIONAL"), 16.67);  // 13.3332 + 3.3333
        // 110.00 - 10.00 subcontracted - 20.00 not withheld = 80.00
        Passa(t.edtPrincipalSub, [&] { i.FieldByName("PREV_RETENCAO_SUBCONTRATADO").SetValue(10); });
        bool abriu = false;
        ui().OnModal<TF_Nota_Entrada_Detalhe_Item_Processos>(
            "TF_Nota_Entrada_Detalhe_Item_Processos", [&](TF_Nota_Entrada_Detalhe_Item_Processos& p) {
                abriu = true;
                db::TQuery& q = *p.qryItemProcesso;
                EXPECT_EQ(p.FTipo, "P");
                // a cancelled choice drops the new row
                ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5",
                                                 [&](TF_PesquisaGlobal5& g) { ui().Click(g.B_Cancela); });
                ui().Click(p.btnAdiciona);
                EXPECT_TRUE(q.IsEmpty());
                ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& g) {
                    EXPECT_EQ(g.Query->FieldByName("Tipo Processo").AsString(), "Judicial");
                    ui().Click(g.B_OK);
                });
                ui().Click(p.btnAdiciona);
                EXPECT_EQ(q.FieldByName("NUMERO_PROCESSO").AsString(), "00012345620248260100");
                EXPECT_EQ(q.FieldByName("DESCRICAO_TIPO_PROCESSO").AsString(), "Judicial");
                // a process without its amount is refused, the row kept
                ui().ClearLog();
                EXPECT_ANY_THROW(q.Post());
                EXPECT_TRUE(ui().Shown("O valor retido não foi informado"));
                q.FieldByName("VALOR").SetValue(20);
                ui().Click(p.B_Sair);
            });
        ASSERT_TRUE(ui().SelectPage(t.pcRetencao, t.tsRetencaoPrincipal));
        ASSERT_TRUE(ui().Click(t.lblPrevProcessoPrincipal));
        ASSERT_TRUE(abriu);
        EXPECT_EQ(i.State(), db::dsEdit);
        EXPECT_EQ(Scalar("SELECT VALOR FROM KORVA_MAT.ITEM_ENTRADA_PROCESSO WHERE TIPO = 'P'").AsFloat(), 20);
        EXPECT_DOUBLE_EQ(N(t, "PREV_VALOR_PROCESSO_PRINCIPAL"), 20);
        EXPECT_DOUBLE_EQ(N(t, "PREV_TOTAL_PRINCIPAL"), 80);
        // a released retention survives a new base; unticking recomputes it
        ASSERT_TRUE(ui().Click(t.chkLiberaRetencaoPrincipal));
        EXPECT_TRUE(t.edtPrincipalRetApurada->Enabled());
        EXPECT_EQ(t.edtPrincipalRetApurada->Color, inbound_item::kAmarelo);
        i.FieldByName("PREV_RETENCAO_PRINCIPAL").SetValue(115);
        Passa(t.edtPrevBaseCalculo, [&] { i.FieldByName("PREV_BASE_CALCULO").SetValue(900); });
        EXPECT_DOUBLE_EQ(N(t, "PREV_RETENCAO_PRINCIPAL"), 115);
        EXPECT_DOUBLE_EQ(N(t, "PREV_TOTAL_PRINCIPAL"), 85);
        ASSERT_TRUE(ui().Click(t.chkLiberaRetencaoPrincipal));
        EXPECT_FALSE(t.edtPrincipalRetApurada->Enabled());
        EXPECT_DOUBLE_EQ(N(t, "PREV_RETENCAO_PRINCIPAL"), 99);
        // principal 110.00 - 10.00 - 20.00 plus additional 5.00 = 85.00
        Passa(t.edtPrevBaseCalculo, [&] { i.FieldByName("PREV_BASE_CALCULO").SetValue(1000); });
        ASSERT_TRUE(ui().SelectPage(t.pcRetencao, t.tsRetencaoAdicional));
        ASSERT_TRUE(ui().Click(t.chkLiberaRetencaoAdicional));
        Passa(t.edtAdicionalApurada, [&] { i.FieldByName("PREV_RETENCAO_ADICIONAL").SetValue(5); });
        EXPECT_DOUBLE_EQ(N(t, "PREV_TOTAL_PRINCIPAL"), 80);
        EXPECT_DOUBLE_EQ(N(t, "PREV_TOTAL_ADICIONAL"), 5);
        EXPECT_DOUBLE_EQ(N(t, "PREV_TOTAL_GERAL"), 85);
        // its lots match its quantity: the item leaves as it stands
    });
}

// A supplier on gross revenue retains at the CPRB rate; a base already
// filled stays when the switch is ticked; a closed invoice refuses the
// switch silently.
TEST_F(Retencao, TheSupplierAndTheInvoiceDecideTheSwitchAndTheRate) {
    Exec("UPDATE KORVA_MAT.FORNECEDOR SET PREVIDENCIA_SOBRE_RECEITA_BRU = 1 WHERE CODIGO_FORNECEDOR = 500");
    NoItem([&](Item& t) {
        db::TQuery& i = *t.MainTable;
        i.FieldByName("PREV_BASE_CALCULO").SetValue(400);
        Liga(t);
        EXPECT_DOUBLE_EQ(N(t, "PREV_BASE_CALCULO"), 400);
        Tipo(t, 61);
        EXPECT_DOUBLE_EQ(N(t, "PREV_ALIQUOTA"), 3.5);
        EXPECT_DOUBLE_EQ(N(t, "PREV_RETENCAO_PRINCIPAL"), 14);
        // the tax type's service classification
        ui().ClearLog();
        Passa(t.edtTipoServico, [&] { i.FieldByName("CODIGO_TIPO_SERVICO").SetValue(42); });
        EXPECT_TRUE(ui().Shown("Código tipo serviço informado não foi encontrado."));
        EXPECT_TRUE(i.FieldByName("DESCRICAO_TIPO_SERVICO").IsNull());
        Passa(t.edtTipoServico, [&] { i.FieldByName("CODIGO_TIPO_SERVICO").SetValue(100000003); });
        EXPECT_EQ(i.FieldByName("DESCRICAO_TIPO_SERVICO").AsString(), "Construção civil");
        // switched off: the fields locked again
        ASSERT_TRUE(ui().Click(t.chkPossuiContribuicao));
        EXPECT_FALSE(t.edtTipoImposto->Enabled());
        EXPECT_TRUE(t.edtPrevBaseCalculo->ReadOnly);
        EXPECT_FALSE(t.chkLiberaRetencaoPrincipal->Enabled());
        i.FieldByName("QUANTIDADE_UND").SetValue(0);
    });
    Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = 'F'");
    Localiza();
    NoItem([&](Item& t) {
        ASSERT_TRUE(ui().SelectPage(t.PageControl4, t.tbPrevidencia));
        const bool antes = t.chkPossuiContribuicao->Checked();
        ui().Click(t.chkPossuiContribuicao);
        EXPECT_EQ(t.chkPossuiContribuicao->Checked(), antes);
    });
}

}  // namespace
}  // namespace inbound_test
