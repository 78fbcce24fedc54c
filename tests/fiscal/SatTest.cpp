// The SAT client of a point-of-sale coupon: its settings checks, the CF-e
// text it writes, and its send, query, cancellation and print against the
// document-manager peer's SAT endpoint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DemonstracaoManager.h"
#include "EdocTextos.h"
#include "Entregues.h"
#include "ManagerFixture.h"
#include "billing/edoc/U_SAT.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "support/ErpFixture.h"
#include "vcl/DBCtrls.h"
#include "vcl/ScriptedUi.h"

namespace {

constexpr double kCupom = 501;

// The installation's SAT login: the peer's test user, or none.
void LoginDoSat(bool definir) {
    const std::pair<const char*, const char*> valores[] = {{"FAT_SAT_CNPJ", edoc_test::kCnpjEmitente},
                                                           {"FAT_SAT_GRUPO", mgrtest::kGrupo},
                                                           {"FAT_SAT_USUARIO", mgrtest::kUsuario},
                                                           {"FAT_SAT_SENHA", mgrtest::kSenha}};
    for (const auto& [nome, valor] : valores) definir ? setenv(nome, valor, 1) : unsetenv(nome);
}

class Sat : public mgrtest::ManagerTest {
protected:
    // Point of sale 7's equipment, activated for the company in São Paulo.
    nlohmann::json Configuracao() override {
        nlohmann::json c = ManagerTest::Configuracao();
        c["sat"] = {{{"caixa", 7}, {"serie", "900004019"}, {"uf", "SP"}}};
        return c;
    }
    void SetUp() override {
        rtl::SetClock({});
        ManagerTest::SetUp();
        LoginDoSat(true);
        const std::string url = peer->Url("api");
        erp.Script(
            "INSERT INTO KORVA_PDV.EMPRESA (CODIGO_EMPRESA, REGIME_TRIBUTARIO, CGC, INSCRICAO_ESTADUAL)"
            " VALUES (1, 1, '60.701.190/0001-04', '111.222.333.444');"
            "INSERT INTO KORVA_PDV.PARAMETROS (CODIGO_EMPRESA, IDENTIFICACAO_AMBIENTE_NFCE, SAT_DELIMITADOR,"
            " CNPJ_SOFTWARE_HOUSE) VALUES (1, 2, '|', '16716114000172');"
            "INSERT INTO KORVA_PDV.PARAMETRO_EMPRESA (CODIGO_EMPRESA, SAT_ID_MODELO_DOCUMENTO) VALUES (1, 59);"
            "INSERT INTO KORVA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, FORMA_IMPRESSAO, NFCE_IMPRESSORA,"
            " SAT_IP, SAT_PORTA, SAT_SERIE, SAT_VERSAO, SAT_SIGN_AC) VALUES (7, 1, 1, 'P', 'Caixa 7', '127.0.0.1', '" +
            url.substr(url.rfind(':') + 1) + "', '900004019', ' 0.07 ', 'SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT');"
            "INSERT INTO KORVA_PDV.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF) VALUES (1, 3549805, ' SÃO JOSÉ DO RIO PRETO ', 'SP');"
            "INSERT INTO KORVA_PDV.CEP (CEP, CODIGO_CIDADE) VALUES ('15015-000', 3549805);"
            "INSERT INTO KORVA_PDV.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ENDERECO, NUMERO, BAIRRO, CEP, UF)"
            " VALUES (30, 'AÇOUGUE BOA CARNE LTDA', ' RUA SÃO JOÃO ', NULL, 'CENTRO', '15015-000', 'SP');"
            "INSERT INTO KORVA_PDV.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, CODIGO_CEST)"
            " VALUES (1, '0201.30.00', '17.084.00');"
            "INSERT INTO KORVA_PDV.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM) VALUES (2, ' 99 ');"
            "INSERT INTO KORVA_PDV.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA,"
            " ID_CLASSIFICACAO_FISCAL) VALUES (11, '1001', 'Lingüiça toscana Nº 1', 'KG', 1);"
            "INSERT INTO KORVA_PDV.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA,"
            " ID_CLASSIFICACAO_FISCAL) VALUES (12, '2002', 'CARVÃO ÜBER 1ª', 'UN', 2);"
            "INSERT INTO KORVA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_FORMA_PGTO_SEFAZ, ATIVO)"
            " VALUES (1, 'DINHEIRO', '01', 1);"
            "INSERT INTO KORVA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, CODIGO_FORMA_PGTO_SEFAZ, ATIVO)"
            " VALUES (3, 'CARTAO DE CREDITO', '03', 1);");
        Cupom(kCupom, "'12345678909'");
        entregues = std::make_unique<fiscaltest::Entregues>(dir.Path());
    }
    void TearDown() override {
        entregues.reset();
        ManagerTest::TearDown();
        LoginDoSat(false);
    }

    // A coupon in typing of customer 30 at point of sale 7: a sausage under
    // CSOSN 102, coal under CST 060 with a discount, paid by a terminal card
    // purchase and by cash with change.
    void Cupom(double id, const std::string& cpf) {
        const std::string c = rtl::FloatToStr(id);
        erp.Script(
            "INSERT INTO KORVA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, CODIGO_CLIENTE, NUMERO_CUPOM, SITUACAO,"
            " CPF, VALOR_TROCO, VALOR_APROXIMADO_TRIBUTOS, VALOR_TOTAL_TRIBUTOS, CRIACAO_DATA) VALUES (" + c +
            ", 1, 7, 30, " + c + ", 'D', " + cpf + ", 4.5, 0, 6.38, TO_DATE('20/12/2026 08:00:00', 'DD/MM/YYYY HH24:MI:SS'));"
            "INSERT INTO KORVA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, SEQUENCIAL_PRODUTO,"
            " CODIGO_NATUREZA_OPERACAO, ORIGEM, QUANTIDADE, VALOR_UNITARIO, VALOR_BRUTO, VALOR_DESCONTO, VALOR_DESCONTO_VENDA,"
            " VALOR_ACRESCIMO, VALOR_ACRESCIMO_VENDA, ICMS_CST, ICMS_ALIQUOTA, PIS_CST, PIS_BASE_CALCULO, PIS_ALIQUOTA,"
            " PIS_VALOR, COFINS_CST, COFINS_BASE_CALCULO, COFINS_ALIQUOTA, COFINS_VALOR, VALOR_APROXIMADO_TRIBUTOS,"
            " VALOR_TOTAL_TRIBUTOS) VALUES (" + c + "1, " + c + ", 1, 11, '5102', 9, 1.5, 29.9, 44.85, 0, 0, 0, 0,"
            " '102', 0, '01', 44.85, 1.65, 0.74, '01', 44.85, 7.6, 3.41, 5.10, 4.00);"
            "INSERT INTO KORVA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, SEQUENCIAL_PRODUTO,"
            " CODIGO_NATUREZA_OPERACAO, ORIGEM, QUANTIDADE, VALOR_UNITARIO, VALOR_BRUTO, VALOR_DESCONTO, VALOR_DESCONTO_VENDA,"
            " VALOR_ACRESCIMO, VALOR_ACRESCIMO_VENDA, ICMS_CST, ICMS_ALIQUOTA, PIS_CST, PIS_BASE_CALCULO, PIS_ALIQUOTA,"
            " PIS_VALOR, COFINS_CST, COFINS_BASE_CALCULO, COFINS_ALIQUOTA, COFINS_VALOR, VALOR_APROXIMADO_TRIBUTOS,"
            " VALOR_TOTAL_TRIBUTOS) VALUES (" + c + "2, " + c + ", 2, 12, '5405', 0, 2, 15, 30, 1.5, 0.5, 0, NULL,"
            " '060', 0, '03', 0, 0, 0.5, '04', 0, 0, 0, 0, 1.28);"
            "INSERT INTO KORVA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, ORIGEM)"
            " VALUES (" + c + "1, " + c + ", 3, 50, 'T');"
            "INSERT INTO KORVA_PDV.TEF_OPERACAO (ID_TEF_OPERACAO, ID_CUPOM_RECEBIMENTO, TEF_TIPO) VALUES (" + c + "1, " + c +
            "1, 'CRT');"
            "INSERT INTO KORVA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, ORIGEM)"
            " VALUES (" + c + "2, " + c + ", 1, 22.85, 'M');");
    }

    // The point of sale's printing as the caller's parameter query reads it.
    db::TQuery& Parametros() {
        parametros.Close();
        parametros.SetDatabaseName("Data_Base");
        parametros.SQL().SetText("SELECT FORMA_IMPRESSAO, NFCE_IMPRESSORA FROM KORVA_PDV.PDV WHERE SEQUENCIAL_PDV = 7");
        parametros.Open();
        return parametros;
    }
    std::vector<std::string> Texto(double id = kCupom) {
        TSAT sat(id, tcDBE);
        TNFCe cfe;
        cfe.id_NFCe = id;
        cfe.TipoEnvio = TeCFE;
        sat.GerarTX2Sat(0, cfe, Parametros(), nullptr);
        std::vector<std::string> r;
        for (int i = 0; i < cfe.NFCe->Count(); ++i) r.push_back((*cfe.NFCe)[i]);
        return r;
    }
    U_KORVA::TRetornoManager Enviar(double id = kCupom) {
        TSAT sat(id, tcDBE);
        TNFCe cfe;
        cfe.id_NFCe = id;
        cfe.TipoEnvio = TeCFE;
        return sat.enviarCFESat(0, cfe, Parametros(), nullptr);
    }
    std::string Coluna(const std::string& coluna, double id = kCupom) {
        const rtl::Variant v = erp.Scalar("SELECT " + coluna + " FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = " + rtl::FloatToStr(id));
        return v.IsNull() ? std::string() : v.AsString();
    }

    testsupport::ErpDatabase erp;
    db::TQuery parametros;
    // The coupons handed to the print spooler.
    std::unique_ptr<fiscaltest::Entregues> entregues;
};

// The golden coupon, as homologation writes it; production differs only in
// the three registrations.
const std::vector<std::string> kHomologacao = {
    "Formato=tx2",
    "IdIntegracao=501",
    "INCLUIR",
    "VERSAODADOSENT_A03=0.07",
    "CNPJ_B11=22222222222222",
    "SIGNAC_B12=SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT",
    "NUMEROCAIXA_B14=007",
    "CNPJ_C02=11111111111111",
    "IE_C12=111111111111",
    "IM_C13=",
    "CREGTRIBISSQN_C15=",
    "INDRATISSQN_C16=N",
    "CNPJ_E02=",
    "CPF_E03=12345678909",
    "XNOME_E04=ACOUGUE BOA CARNE LTDA",
    "XLGR_G02=RUA SAO JOAO",
    "NRO_G03=S/N",
    "XBAIRRO_G05=CENTRO",
    "XMUN_G06=Sao Jose Do Rio Preto",
    "UF_G07=SP",
    "VCFELEI12741_W22=6.38",
    "INCLUIRITEM",
    "NITEM_H02=1",
    "CPROD_I02=1001",
    "XPROD_I04=Linguica toscana N. 1",
    "NCM_I05=02013000",
    "CEST_I05C=1708400",
    "CFOP_I06=5102",
    "UCOM_I07=KG",
    "QCOM_I08=1.5000",
    "VUNCOM_I09=29.90",
    "INDREGRA_I11=A",
    "VITEM12741_M02=5.10",
    "ORIG_N06=0",
    "CSOSN_N10=102",
    "CST_Q07=01",
    "VBC_Q08=44.85",
    "PPIS_Q09=0.0165",
    "CST_S07=01",
    "VBC_S08=44.85",
    "PCOFINS_S09=0.0760",
    "SALVARITEM",
    "INCLUIRITEM",
    "NITEM_H02=2",
    "CPROD_I02=2002",
    "XPROD_I04=CARVAO UBER 1.",
    "NCM_I05=99",
    "CFOP_I06=5405",
    "UCOM_I07=UN",
    "QCOM_I08=2.0000",
    "VUNCOM_I09=15.00",
    "INDREGRA_I11=A",
    "VDESC_I12=2.00",
    "VITEM12741_M02=1.28",
    "ORIG_N06=0",
    "CST_N07=60",
    "CST_Q07=03",
    "QBCPROD_Q11=2.0000",
    "VALIQPROD_Q12=0.2500",
    "CST_S07=04",
    "SALVARITEM",
    "INCLUIRPARTE=PAGAMENTO",
    "CMP_WA03=03",
    "VMP_WA04=50.00",
    "SALVARPARTE=PAGAMENTO",
    "INCLUIRPARTE=PAGAMENTO",
    "CMP_WA03=01",
    "VMP_WA04=27.35",
    "SALVARPARTE=PAGAMENTO",
    "SALVAR",
};

TEST_F(Sat, TheCouponsTextInHomologationAndInProduction) {
    EXPECT_EQ(Texto(), kHomologacao);

    erp.Exec("UPDATE KORVA_PDV.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFCE = 1");
    std::vector<std::string> producao = kHomologacao;
    for (std::string& l : producao) {
        if (l == "CNPJ_B11=22222222222222") l = "CNPJ_B11=16716114000172";
        if (l == "CNPJ_C02=11111111111111") l = "CNPJ_C02=60701190000104";
        if (l == "IE_C12=111111111111") l = "IE_C12=111222333444";
    }
    EXPECT_EQ(Texto(), producao);

    // Printing by the endpoint names the printer before the closing line.
    erp.Exec("UPDATE KORVA_PDV.PDV SET FORMA_IMPRESSAO = 'E'");
    const std::vector<std::string> t = Texto();
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(t[t.size() - 2], "Impressora=Caixa 7");
    EXPECT_EQ(t.back(), "SALVAR");
}

// PIS and COFINS charged by quantity: the SAT multiplies the quantity base
// by the amount per unit, so the text carries the weight with its four
// decimals and the item's tax over it, and the product gives the tax back.
TEST_F(Sat, TaxByQuantityCarriesTheAmountPerUnitOfTheWeight) {
    const struct {
        const char* item;
        double pis, cofins;
        std::vector<std::string> linhas;
    } casos[] = {
        {"QUANTIDADE = 2.5, PIS_VALOR = 0.41, COFINS_VALOR = 1.9", 0.41, 1.9,
         {"QBCPROD_Q11=2.5000", "VALIQPROD_Q12=0.1640", "QBCPROD_S11=2.5000", "VALIQPROD_S12=0.7600"}},
        {"QUANTIDADE = 1.235, PIS_VALOR = 0.12, COFINS_VALOR = 0.56", 0.12, 0.56,
         {"QBCPROD_Q11=1.2350", "VALIQPROD_Q12=0.0972", "QBCPROD_S11=1.2350", "VALIQPROD_S12=0.4534"}},
    };
    const auto campo = [](const std::vector<std::string>& t, const std::string& nome) {
        for (const std::string& l : t)
            if (l.rfind(nome + "=", 0) == 0) return l.substr(nome.size() + 1);
        return std::string();
    };
    for (const auto& c : casos) {
        erp.Exec(std::string("UPDATE KORVA_PDV.CUPOM_ITEM SET PIS_CST = '03', COFINS_CST = '03', ") + c.item +
                 " WHERE ID_CUPOM_ITEM = 5012");
        const std::vector<std::string> t = Texto();
        for (const std::string& linha : c.linhas)
            EXPECT_TRUE(std::find(t.begin(), t.end(), linha) != t.end()) << c.item << ": " << linha;
        // What the SAT charges: the base times the amount per unit, in cents.
        const auto cobrado = [&](const char* base, const char* aliquota) {
            return std::round(std::stod(campo(t, base)) * std::stod(campo(t, aliquota)) * 100) / 100;
        };
        EXPECT_DOUBLE_EQ(cobrado("QBCPROD_Q11", "VALIQPROD_Q12"), c.pis) << c.item;
        EXPECT_DOUBLE_EQ(cobrado("QBCPROD_S11", "VALIQPROD_S12"), c.cofins) << c.item;
    }
}

// The SAT values each item itself, rounding the quantity times the unit
// price (no vProd is sent) by the rule of indRegra A, ABNT NBR 5891 (a 5
// followed by nothing rounds to the even cent), and sums those into the
// CF-e's total. A price of four decimals goes with three; where that price's
// product still rounds off the coupon's value, the difference goes as the
// item's discount or surcharge, onto its own, so that each item, and so the
// total the receipts pay, is the coupon's. A two-decimal price keeps two.
TEST_F(Sat, TheSatValuesEachItemAtTheCouponsValue) {
    const struct {
        const char* quantidade;
        const char* unitario;
        const char* bruto;
        const char* desconto;
        const char* acrescimo;
        const char* linha;
    } casos[] = {
        {"10", "39.9875", "399.88", "0", "0", "VUNCOM_I09=39.988"},  // 39,99 gave 399,90
        {"1.255", "19.995", "25.09", "0", "0", "VUNCOM_I09=19.995"},  // 20,00 gave 25,10
        {"1.5", "29.9", "44.85", "0", "0", "VUNCOM_I09=29.90"},
        {"2", "10.5001", "21.00", "0", "0", "VUNCOM_I09=10.50"},
        {"20", "1.2345", "24.69", "0", "0", "VUNCOM_I09=1.235"},    // the SAT's 24,70
        {"1", "5.985", "5.99", "0", "0", "VUNCOM_I09=5.985"},       // the SAT's 5,98
        {"20", "1.2345", "24.69", "1.2", "0", "VUNCOM_I09=1.235"},
        {"1", "5.985", "5.99", "0", "0.5", "VUNCOM_I09=5.985"},
    };
    const auto campo = [](const std::vector<std::string>& t, const std::string& nome) {
        std::vector<std::string> r;
        for (const std::string& l : t)
            if (l.rfind(nome + "=", 0) == 0) r.push_back(l.substr(nome.size() + 1));
        return r;
    };
    // A decimal text in units of 10^-casas, exactly.
    const auto unidades = [](const std::string& v, int casas) {
        const size_t ponto = v.find('.');
        std::string frac = ponto == std::string::npos ? std::string() : v.substr(ponto + 1);
        frac.resize(casas, '0');
        return std::stoll(v.substr(0, ponto)) * static_cast<long long>(std::pow(10, casas)) + std::stoll("0" + frac);
    };
    // The SAT's value of the item in cents: quantity (4 decimals) times price
    // (3 decimals) rounded by ABNT NBR 5891.
    const auto abnt = [&](const std::string& q, const std::string& v) {
        const long long p = unidades(q, 4) * unidades(v, 3), centavos = p / 100000, resto = p % 100000;
        return centavos + (resto > 50000 || (resto == 50000 && centavos % 2 == 1) ? 1 : 0);
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.quantidade) + " x " + c.unitario);
        erp.Exec(std::string("UPDATE KORVA_PDV.CUPOM_ITEM SET QUANTIDADE = ") + c.quantidade +
                 ", VALOR_UNITARIO = " + c.unitario + ", VALOR_BRUTO = " + c.bruto + ", VALOR_DESCONTO = " +
                 c.desconto + ", VALOR_ACRESCIMO = " + c.acrescimo + " WHERE ID_CUPOM_ITEM = 5011");
        const std::vector<std::string> t = Texto();
        EXPECT_NE(std::find(t.begin(), t.end(), c.linha), t.end()) << ::testing::PrintToString(t);
        const std::vector<std::string> q = campo(t, "QCOM_I08"), v = campo(t, "VUNCOM_I09");
        ASSERT_EQ(q.size(), 2u);
        ASSERT_EQ(v.size(), 2u);
        // The first item's discount and surcharge, where it has them.
        const auto ate = std::find(t.begin(), t.end(), "SALVARITEM");
        long long desconto = 0, acrescimo = 0;
        for (auto l = t.begin(); l != ate; ++l) {
            if (l->rfind("VDESC_I12=", 0) == 0) desconto = unidades(l->substr(10), 2);
            if (l->rfind("VOUTRO_I13=", 0) == 0) acrescimo = unidades(l->substr(11), 2);
        }
        EXPECT_EQ(abnt(q[0], v[0]) - desconto + acrescimo,
                  unidades(c.bruto, 2) - unidades(c.desconto, 2) + unidades(c.acrescimo, 2))
            << ::testing::PrintToString(t);
    }
}

// An item's discounts, surcharges and the SAT's rounding difference go as
// one net amount, since the layout takes a discount or a surcharge on an
// item, never both; an item with none (null columns as 0) carries neither.
TEST_F(Sat, AnItemsAdjustmentGoesAsOneDiscountOrOneSurcharge) {
    const struct {
        const char* item;
        std::vector<std::string> linhas;
    } casos[] = {
        // 100 x 1,00 is the SAT's 100,00: 0,04 over it, 5,00 off
        {"QUANTIDADE = 100, VALOR_UNITARIO = 1.0004, VALOR_BRUTO = 100.04, VALOR_DESCONTO = 5", {"VDESC_I12=4.96"}},
        {"QUANTIDADE = 100, VALOR_UNITARIO = 1.0004, VALOR_BRUTO = 100.04, VALOR_DESCONTO = 0.03", {"VOUTRO_I13=0.01"}},
        {"VALOR_DESCONTO = 0.5, VALOR_ACRESCIMO_VENDA = 0.5", {}},
        {"VALOR_DESCONTO = NULL, VALOR_DESCONTO_VENDA = NULL, VALOR_ACRESCIMO = NULL, VALOR_ACRESCIMO_VENDA = NULL", {}},
    };
    for (const auto& c : casos) {
        erp.Exec("UPDATE KORVA_PDV.CUPOM_ITEM SET QUANTIDADE = 1.5, VALOR_UNITARIO = 29.9, VALOR_BRUTO = 44.85,"
                 " VALOR_DESCONTO = 0, VALOR_DESCONTO_VENDA = 0, VALOR_ACRESCIMO = 0, VALOR_ACRESCIMO_VENDA = 0"
                 " WHERE ID_CUPOM_ITEM = 5011");
        erp.Exec(std::string("UPDATE KORVA_PDV.CUPOM_ITEM SET ") + c.item + " WHERE ID_CUPOM_ITEM = 5011");
        const std::vector<std::string> t = Texto();
        std::vector<std::string> ajuste;
        for (auto l = t.begin(); l != std::find(t.begin(), t.end(), "SALVARITEM"); ++l)
            if (l->rfind("VDESC_I12=", 0) == 0 || l->rfind("VOUTRO_I13=", 0) == 0) ajuste.push_back(*l);
        EXPECT_EQ(ajuste, c.linhas) << c.item;
    }
}

// One coupon, one change: it goes onto the first cash receipt alone, so the
// receipts less the change give the coupon's total and the SAT gives back
// the change the clerk gave.
TEST_F(Sat, TheChangeGoesOnceOntoTheFirstCashReceipt) {
    const auto pagamentos = [this] {
        std::vector<std::string> r;
        for (const std::string& l : Texto())
            if (l.rfind("CMP_WA03=", 0) == 0 || l.rfind("VMP_WA04=", 0) == 0) r.push_back(l);
        return r;
    };
    // Card 40,00 and cash 30,00 + 30,00 pay the coupon's 100,00; 20,00 change.
    erp.Script("UPDATE KORVA_PDV.CUPOM SET VALOR_TROCO = 20 WHERE ID_CUPOM = 501;"
               "UPDATE KORVA_PDV.CUPOM_RECEBIMENTO SET VALOR = 40 WHERE ID_CUPOM_RECEBIMENTO = 5011;"
               "UPDATE KORVA_PDV.CUPOM_RECEBIMENTO SET VALOR = 30 WHERE ID_CUPOM_RECEBIMENTO = 5012;"
               "INSERT INTO KORVA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR,"
               " ORIGEM) VALUES (5013, 501, 1, 30, 'M')");
    EXPECT_EQ(pagamentos(), (std::vector<std::string>{"CMP_WA03=03", "VMP_WA04=40.00", "CMP_WA03=01",
                                                      "VMP_WA04=50.00", "CMP_WA03=01", "VMP_WA04=30.00"}));
    // No change: every receipt as it was tendered.
    erp.Exec("UPDATE KORVA_PDV.CUPOM SET VALOR_TROCO = NULL WHERE ID_CUPOM = 501");
    EXPECT_EQ(pagamentos(), (std::vector<std::string>{"CMP_WA03=03", "VMP_WA04=40.00", "CMP_WA03=01",
                                                      "VMP_WA04=30.00", "CMP_WA03=01", "VMP_WA04=30.00"}));
}

TEST_F(Sat, TheAnonymousConsumerNeedsNoAddressAndGetsAnEmptyCnpj) {
    erp.Exec("UPDATE KORVA_PDV.CLIENTE SET ENDERECO = NULL, BAIRRO = NULL, CEP = NULL");
    EXPECT_THROW(Texto(), rtl::Exception);
    erp.Exec("UPDATE KORVA_PDV.CUPOM SET CPF = '00000000000'");
    const std::vector<std::string> t = Texto();
    std::vector<std::string> cabecalho;
    for (const std::string& l : t) {
        if (l == "INCLUIRITEM") break;
        cabecalho.push_back(l);
    }
    const std::vector<std::string> esperado = {"CNPJ_E02=", "XNOME_E04=ACOUGUE BOA CARNE LTDA", "VCFELEI12741_W22=6.38"};
    ASSERT_GE(cabecalho.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(cabecalho.end() - 3, cabecalho.end()), esperado);
}

// A shop product described in 130 characters, with accents and "&": the
// CF-e's item takes the first 120, as its layout holds them.
TEST_F(Sat, ALongDescriptionIsCutToTheLayoutsLength) {
    std::string corte, dobrado;
    for (int i = 0; i < 10; ++i) corte += "PEÇA & SUÍNO", dobrado += "PECA & SUINO";  // 12 characters each
    erp.Exec("UPDATE KORVA_PDV.PRODUTO SET DESCRICAO = '" + corte + " DESOSSADO' WHERE SEQUENCIAL_PRODUTO = 11");
    const std::vector<std::string> t = Texto();
    EXPECT_NE(std::find(t.begin(), t.end(), "XPROD_I04=" + dobrado), t.end()) << ::testing::PrintToString(t);
}

// The registers hold longer names, streets and towns than the CF-e's 60
// characters, which the SAT refuses: the text takes the first 60, of the
// customer's address and of the rural property's alike.
TEST_F(Sat, ALongNameStreetAndTownAreCutToTheLayoutsSixty) {
    erp.Script("UPDATE KORVA_PDV.CLIENTE SET RAZAO_SOCIAL = '" + std::string(75, 'N') + "', ENDERECO = '" +
               std::string(70, 'R') + "';"
               "UPDATE KORVA_PDV.CIDADE SET DESCRICAO = '" + std::string(70, 'c') + "';"
               "INSERT INTO KORVA_PDV.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ENDERECO, BAIRRO, CEP) VALUES (1, '" +
               std::string(70, 'P') + "', 'ZONA RURAL', '15015-000')");
    const struct {
        const char* propriedade;
        char rua;
    } casos[] = {{"NULL", 'R'}, {"1", 'P'}};
    for (const auto& c : casos) {
        erp.Exec(std::string("UPDATE KORVA_PDV.CUPOM SET ID_PROPRIEDADE_RURAL = ") + c.propriedade);
        const std::vector<std::string> t = Texto();
        for (const std::string& linha : {"XNOME_E04=" + std::string(60, 'N'), "XLGR_G02=" + std::string(60, c.rua),
                                         "XMUN_G06=C" + std::string(59, 'c')})
            EXPECT_NE(std::find(t.begin(), t.end(), linha), t.end()) << c.propriedade << ": " << linha;
    }
}

TEST_F(Sat, TheFoldTurnsAccentsIntoBaseLettersAndOrdinalsIntoStops) {
    TSAT sat(kCupom, tcDBE);
    ASSERT_NE(U_SAT::F_SAT, nullptr);
    EXPECT_EQ(U_SAT::F_SAT->Caption(), "SAT");
    EXPECT_EQ(U_SAT::F_SAT->ReplaceCaracteres("Pinguim ü Ü º ª ç Ã ñ €"), "Pinguim u U . . c A ñ €");
}

TEST_F(Sat, TheConstructorRefusesTheFirstMissingSettingInOrder) {
    struct Caso {
        const char* falta;
        const char* corrige;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"UPDATE KORVA_PDV.PDV SET SAT_PORTA = NULL", "UPDATE KORVA_PDV.PDV SET SAT_PORTA = '1'",
         "Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT."},
        {"UPDATE KORVA_PDV.PDV SET SAT_IP = NULL", "UPDATE KORVA_PDV.PDV SET SAT_IP = '127.0.0.1'",
         "Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT."},
        {"UPDATE KORVA_PDV.PARAMETROS SET SAT_DELIMITADOR = NULL", "UPDATE KORVA_PDV.PARAMETROS SET SAT_DELIMITADOR = '|'",
         "O delimitador de campo utilizado na leitura do arquivo de retorno não está configurado na "
         "korva_pdv.parametros campo sat_delimitador."},
        {"UPDATE KORVA_PDV.PARAMETROS SET CNPJ_SOFTWARE_HOUSE = NULL",
         "UPDATE KORVA_PDV.PARAMETROS SET CNPJ_SOFTWARE_HOUSE = '16716114000172'",
         "O CNPJ da Software House não está parametrizado."},
        {"UPDATE KORVA_PDV.PDV SET SAT_VERSAO = NULL", "UPDATE KORVA_PDV.PDV SET SAT_VERSAO = '0.07'",
         "A versão do SAT utilizado não está parametrizada."},
        {"UPDATE KORVA_PDV.PARAMETRO_EMPRESA SET SAT_ID_MODELO_DOCUMENTO = NULL",
         "UPDATE KORVA_PDV.PARAMETRO_EMPRESA SET SAT_ID_MODELO_DOCUMENTO = 59",
         "O modelo de documento utilizado para o SAT não está parametrizado."},
        {"UPDATE KORVA_PDV.PDV SET SAT_SIGN_AC = NULL", "UPDATE KORVA_PDV.PDV SET SAT_SIGN_AC = 'ASSINATURA'",
         "A assinatura do SAT não está parametrizada."},
        {"UPDATE KORVA_PDV.CIDADE SET UF = NULL", "UPDATE KORVA_PDV.CIDADE SET UF = 'SP'",
         "A UF do cliente não foi informada. Por favor verifique se o CEP do cliente está cadastrado."},
        {"UPDATE KORVA_PDV.CIDADE SET DESCRICAO = NULL", "UPDATE KORVA_PDV.CIDADE SET DESCRICAO = 'MIRASSOL'",
         "O município do cliente não foi informado. Por favor verifique se o município está informado no cadastro do "
         "cliente."},
        {"UPDATE KORVA_PDV.CLIENTE SET BAIRRO = NULL", "UPDATE KORVA_PDV.CLIENTE SET BAIRRO = 'CENTRO'",
         "O bairro do cliente não foi informado. Por favor verifique se o bairro está informado no cadastro do cliente."},
        {"UPDATE KORVA_PDV.CLIENTE SET ENDERECO = NULL", "UPDATE KORVA_PDV.CLIENTE SET ENDERECO = 'RUA A'",
         "O endereço do cliente não foi informado. Por favor verifique se o endereço está informado no cadastro do "
         "cliente."},
    };
    // Everything missing at once: each correction uncovers the next check.
    for (const Caso& c : casos) erp.Exec(c.falta);
    for (const Caso& c : casos) {
        try {
            TSAT sat(kCupom, tcBDE);
            ADD_FAILURE() << "accepted without: " << c.mensagem;
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
        erp.Exec(c.corrige);
    }
    EXPECT_NO_THROW(TSAT(kCupom, tcBDE));
    // The point of sale's own constructor checks the address alone.
    erp.Exec("UPDATE KORVA_PDV.PDV SET SAT_SIGN_AC = NULL, SAT_VERSAO = NULL");
    EXPECT_NO_THROW(TSAT(7.0));
    erp.Exec("UPDATE KORVA_PDV.PDV SET SAT_IP = NULL");
    EXPECT_THROW(TSAT(7.0), rtl::Exception);
    EXPECT_EQ(U_SAT::F_SAT, nullptr);
}

TEST_F(Sat, AnAuthorisedSendUpdatesTheCouponOnceAndTheQueryReadsItBack) {
    const U_KORVA::TRetornoManager r = Enviar();
    EXPECT_EQ(r.situacao, "A");
    EXPECT_EQ(r.codigoRetorno, "100");
    EXPECT_EQ(r.descricaoRetorno, "Autorizado o uso da CFe pelo SAT.");
    ASSERT_EQ(r.chaveAcesso.size(), 44u);
    EXPECT_EQ(r.chaveAcesso.substr(0, 2), "35");
    EXPECT_EQ(r.chaveAcesso.substr(20, 2), "59");
    EXPECT_EQ(r.chaveAcesso.substr(22, 9), "900004019") << "the key's series is the one the row keeps";
    EXPECT_EQ(Coluna("SITUACAO"), "A");
    EXPECT_EQ(Coluna("CHAVE_ACESSO"), r.chaveAcesso);
    EXPECT_EQ(Coluna("NUMERO_DOCUMENTO"), rtl::IntToStr(rtl::StrToInt(r.numero_documento)));
    EXPECT_EQ(Coluna("SERIE_NFE"), "900004019");
    EXPECT_FALSE(Coluna("DATA_AUTORIZACAO").empty());
    EXPECT_NE(Coluna("TXT2").find("IdIntegracao=501"), std::string::npos);
    // Printed as the point of sale's print mode "P" says: the PDF to the spooler.
    ASSERT_EQ(entregues->arquivos.size(), 1u);
    EXPECT_EQ(entregues->arquivos[0].first, "lp");
    EXPECT_EQ(entregues->Paginas("lp"), std::vector<int>{1});

    // A second query finds the situation unchanged and leaves the row alone.
    erp.Exec("UPDATE KORVA_PDV.CUPOM SET SERIE_NFE = 1, DATA_AUTORIZACAO = NULL");
    TSAT sat(kCupom, tcDBE);
    EXPECT_EQ(sat.ConsultarCFeSAT().situacao, "A");
    EXPECT_EQ(Coluna("SERIE_NFE"), "1");
    EXPECT_TRUE(Coluna("DATA_AUTORIZACAO").empty());
}

TEST_F(Sat, SendFailuresComeBackWrappedAndLeaveTheCouponInTyping) {
    const std::string prefixo = std::string("Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.") + "\r";
    peer->RejeitarProximo("06010", "cupom recusado pelo teste");
    try {
        Enviar();
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message().rfind(prefixo + "Problema ao Enviar CFe ao SAT: ", 0), 0u) << e.Message();
        EXPECT_NE(e.Message().find("|06010|"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(Coluna("SITUACAO"), "D");
    EXPECT_FALSE(Coluna("TXT2").empty());

    // The point of sale reads the answers with another delimiter than the endpoint's.
    erp.Exec("UPDATE KORVA_PDV.PARAMETROS SET SAT_DELIMITADOR = ';'");
    try {
        Enviar();
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), prefixo + "O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema "
                                         "está diferente do Delimitador configurado no NeverStop, por favor verifique.");
    }
}

TEST_F(Sat, AnUnknownCouponIsItsOwnErrorAndCancellationNeedsAnAuthorisedOne) {
    TSAT desconhecido(kCupom, tcDBE);
    try {
        desconhecido.ConsultarCFeSAT();
        FAIL();
    } catch (const TRegistroNaoEncontrado& e) {
        EXPECT_EQ(e.Message(), "O Cupom Consultado não foi encontrado no SAT.");
    }

    const std::string chave = Enviar().chaveAcesso;
    TSAT sat(kCupom, tcDBE);
    U_KORVA::TRetornoManager r = sat.CancelarCFESAT(chave, "motivo que o SAT não recebe");
    EXPECT_EQ(r.situacao, "C");
    EXPECT_EQ(r.descricaoRetorno, "|Cupom cancelado com sucesso + conteúdo CF-e-SAT cancelado.");
    EXPECT_EQ(sat.Stat(), "07000");
    EXPECT_EQ(sat.ConsultarCFeSAT().situacao, "C");
    EXPECT_EQ(Coluna("SITUACAO"), "C");

    r = sat.CancelarCFESAT(chave, "");
    EXPECT_EQ(r.situacao, "");
    EXPECT_EQ(r.descricaoRetorno,
              "\r Problema ao Cancelar CFe pelo SAT. \r07001: |CF-e-SAT na situação CANCELADA não pode ser cancelado");
}

TEST_F(Sat, PrintingByTheEndpointHandsBackItsText) {
    const std::string chave = Enviar().chaveAcesso;
    erp.Exec("UPDATE KORVA_PDV.PDV SET FORMA_IMPRESSAO = 'E'");
    TSAT sat(kCupom, tcDBE);
    std::string texto;
    sat.ImprimirCFE(chave, texto);
    EXPECT_EQ(texto, "OK|Documento enviado para a impressora Caixa 7");
}

TEST_F(Sat, PrintingTakesOnlyAFortyFourDigitKeyIntoTheAddressAndTheFileName) {
    const std::string chave = Enviar().chaveAcesso;
    entregues->arquivos.clear();
    const size_t pedidos = peer->Pedidos().size();
    const std::string invalidas[] = {"../../" + chave.substr(6), chave.substr(1), chave + "0",
                                     chave.substr(0, 43) + "&Url=0&ModoImpressao=impressora", ""};
    for (const char* modo : {"P", "E"}) {
        erp.Exec(std::string("UPDATE KORVA_PDV.PDV SET FORMA_IMPRESSAO = '") + modo + "'");
        TSAT sat(kCupom, tcDBE);
        for (const std::string& c : invalidas) {
            std::string texto;
            EXPECT_THROW(sat.ImprimirCFE(c, texto), rtl::Exception) << modo << " " << c;
            EXPECT_EQ(texto, "");
        }
    }
    EXPECT_EQ(peer->Pedidos().size(), pedidos);
    EXPECT_TRUE(entregues->arquivos.empty());
}

// ---- the screens' CF-e operations -----------------------------------------------------------

class CFe : public Sat {
protected:
    void SetUp() override {
        Sat::SetUp();
        erp.Script("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, CGC, UF) VALUES (1, '60.701.190/0001-04', 'SP');"
                   "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, CGC, UF) VALUES (2, '98.765.432/0001-10', 'SP');"
                   "INSERT INTO KORVA.CONFIG_KORVA (CODIGO_PAIS_EMPRESA) VALUES (1058);"
                   "INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_DELIMITADOR) VALUES (2, 'N', '|')");
        erp.Exec(mgrtest::ParametrosDoManager(*peer, 1));
        f = dynamic_cast<TF_eDoc*>(U_ControleTipoDocumento::criarTelaEdoc(0, 1));
        ASSERT_NE(f, nullptr);
        nativo = dynamic_cast<TF_eDoc_Nativo*>(U_ControleTipoDocumento::criarTelaEdoc(0, 2));
        ASSERT_NE(nativo, nullptr);
    }
    void TearDown() override {
        if (f) f->Free();
        if (nativo) nativo->Free();
        for (const auto& failure : erp.Ui().Failures()) ADD_FAILURE() << failure;
        Sat::TearDown();
    }
    static std::vector<std::string> Linhas(const vcl::TRxDBRichEdit& fita) {
        std::vector<std::string> r;
        for (int i = 0; i < fita.Lines.Count(); ++i) r.push_back(fita.Lines[i]);
        return r;
    }
    // The colour of the fita's line that holds texto; -1 when none does.
    static long Cor(const vcl::TRxDBRichEdit& fita, const std::string& texto, bool* negrito = nullptr) {
        for (int i = 0; i < fita.Lines.Count(); ++i)
            if (fita.Lines[i].find(texto) != std::string::npos) {
                if (negrito) *negrito = fita.LineAttributes(i).Style.Contains(vcl::fsBold);
                return long(fita.LineAttributes(i).Color);
            }
        return -1;
    }

    TF_eDoc* f = nullptr;
    TF_eDoc_Nativo* nativo = nullptr;
    vcl::TRxDBRichEdit fita{nullptr};
};

TEST_F(CFe, TheSendLogsItsStepsAndTheAuthorisationInGreen) {
    TFormaEmissao normal;
    const U_KORVA::TRetornoManager r = f->EnviarCFeSAT(kCupom, &fita, normal, TeCFE);
    EXPECT_EQ(r.situacao, "A");
    EXPECT_EQ(Coluna("SITUACAO"), "A");
    const std::string tracos = "   " + std::string(40, '-');
    const std::vector<std::string> esperado = {"   ",
                                               tracos,
                                               "   Início do Envio da CFe ao SAT",
                                               "    ",
                                               "      Enviando arquivo...",
                                               "      Aguardando retorno do SAT...",
                                               "      Processando retorno do SAT...",
                                               "      Autorizado o uso da CFe",
                                               "    ",
                                               "   Término do Envio da CFe ao SAT",
                                               tracos};
    EXPECT_EQ(Linhas(fita), esperado);
    bool negrito = false;
    EXPECT_EQ(Cor(fita, "Autorizado o uso da CFe", &negrito), 32768);
    EXPECT_TRUE(negrito);
    EXPECT_EQ(Cor(fita, "Término do Envio", &negrito), long(vcl::clBlack));
    EXPECT_FALSE(negrito);
}

TEST_F(CFe, AFailedSendIsHandedBackAndLoggedRedInEveryMode) {
    struct Caso {
        short codigo;
        const char* modo;
    };
    double id = 600;
    for (const Caso c : {Caso{1, "normal"}, Caso{9, "contingency"}}) {
        Cupom(++id, "'12345678909'");
        peer->RejeitarProximo("06010", "cupom recusado pelo teste");
        vcl::TRxDBRichEdit log(nullptr);
        TFormaEmissao forma;
        forma.codigo = c.codigo;
        const U_KORVA::TRetornoManager r = f->EnviarCFeSAT(id, &log, forma, TeCFE);
        EXPECT_EQ(r.situacao, "") << c.modo;
        EXPECT_EQ(r.descricaoRetorno.rfind("Ocorreu um erro ao enviar o CF-e ao SAT.", 0), 0u) << c.modo;
        EXPECT_EQ(Cor(log, "Ocorreu um erro ao enviar"), 255) << c.modo;
        EXPECT_EQ(Linhas(log).back(), "   " + std::string(40, '-')) << c.modo;
        EXPECT_EQ(Coluna("SITUACAO", id), "P") << c.modo << ": left in processing for the re-send";
    }
    // Missing SAT settings stop the send before anything is logged.
    erp.Exec("UPDATE KORVA_PDV.PDV SET SAT_SIGN_AC = NULL");
    EXPECT_THROW(f->EnviarCFeSAT(kCupom, &fita, TFormaEmissao{}, TeCFE), rtl::Exception);
    EXPECT_EQ(fita.Lines.Count(), 0);
}

TEST_F(CFe, AReSendOnlyRereadsWhatTheSatKnowsAndSendsWhatItDoesNot) {
    erp.Exec("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'P'");
    EXPECT_TRUE(f->ReenviarCFe(kCupom, &fita, TFormaEmissao{}, "CAIXA1", TeCFE));
    EXPECT_EQ(Coluna("SITUACAO"), "A");
    EXPECT_GE(Cor(fita, "Início do Envio da CFe ao SAT"), 0) << "an unknown coupon is sent";

    // The SAT knows it authorised while the database still says processing.
    erp.Exec("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'P'");
    vcl::TRxDBRichEdit log(nullptr);
    EXPECT_TRUE(f->ReenviarCFe(kCupom, &log, TFormaEmissao{}, "CAIXA1", TeCFE));
    EXPECT_EQ(Linhas(log), (std::vector<std::string>{"   Atualização realizada!", "   Autorizado o uso da CFe pelo SAT."}));
    EXPECT_EQ(Coluna("SITUACAO"), "A");
    EXPECT_EQ(f->Q_NFCe->FieldByName("SITUACAO").AsString(), "A") << "the coupon row read again";

    // The native screen asks the same, but its send does not act.
    vcl::TRxDBRichEdit nativa(nullptr);
    EXPECT_TRUE(nativo->ReenviarCFe(kCupom, &nativa, TFormaEmissao{}, "CAIXA1", TeCFE));
    Cupom(502, "'12345678909'");
    EXPECT_FALSE(nativo->ReenviarCFe(502, &nativa, TFormaEmissao{}, "CAIXA1", TeCFE));
    EXPECT_EQ(Coluna("SITUACAO", 502), "D");
    EXPECT_TRUE(Coluna("TXT2", 502).empty());
}

TEST_F(CFe, ACancellationCommitsOnlyWhatTheSatConfirms) {
    const std::string tracos = "   " + std::string(40, '-');
    // A coupon in typing: the warning, nothing written.
    f->CancelarCFe(kCupom, "", "Cliente desistiu da compra", &fita, "CAIXA1", TeCFE);
    EXPECT_TRUE(erp.Ui().Shown("Atenção! Somente é permitido cancelar um CFe-SAT na situação \"Autorizada\"!"));
    EXPECT_EQ(Linhas(fita), (std::vector<std::string>{tracos, "   Cancelando CFe..."}));
    vcl::TRxDBRichEdit nativa(nullptr);
    nativo->CancelarCFe(kCupom, "", "Cliente desistiu da compra", &nativa, "CAIXA1", TeCFE);
    EXPECT_EQ(Linhas(nativa), (std::vector<std::string>{tracos, "   Cancelando CFe...", tracos}));
    EXPECT_TRUE(Coluna("CANCELAMENTO_MOTIVO").empty());

    const std::string chave = f->EnviarCFeSAT(kCupom, nullptr, TFormaEmissao{}, TeCFE).chaveAcesso;
    ASSERT_EQ(Coluna("SITUACAO"), "A");

    // The point of sale's cash was closed after the coupon was made.
    erp.Exec("INSERT INTO KORVA_PDV.FECHAMENTO (SEQUENCIAL_PDV, DATA_FECHAMENTO)"
             " VALUES (7, TO_DATE('20/12/2026 18:00:00', 'DD/MM/YYYY HH24:MI:SS'))");
    EXPECT_THROW(f->CancelarCFe(kCupom, chave, "Cliente desistiu da compra", nullptr, "CAIXA1", TeCFE), rtl::EAbort);
    EXPECT_TRUE(erp.Ui().Shown("Ocorreu um erro durante o cancelamento do Cupom! Fechamento de caixa já realizado."));
    EXPECT_EQ(Coluna("SITUACAO"), "A");
    erp.Exec("DELETE FROM KORVA_PDV.FECHAMENTO");

    vcl::TRxDBRichEdit log(nullptr);
    f->CancelarCFe(kCupom, chave, "Cliente desistiu da compra", &log, "CAIXA1", TeCFE);
    EXPECT_EQ(Coluna("SITUACAO"), "C");
    EXPECT_EQ(Coluna("CANCELAMENTO_MOTIVO"), "Cliente desistiu da compra");
    EXPECT_EQ(Coluna("CANCELAMENTO_USER"), "CAIXA1");
    EXPECT_EQ(Cor(log, "Evento Registrado e Vinculado a CFe!"), 32768);
    EXPECT_EQ(Linhas(log).back(), tracos);

    // The SAT refuses the second cancellation: the database side goes back.
    erp.Exec("UPDATE KORVA_PDV.CUPOM SET SITUACAO = 'A', CANCELAMENTO_MOTIVO = NULL, CANCELAMENTO_USER = NULL");
    vcl::TRxDBRichEdit recusa(nullptr);
    f->CancelarCFe(kCupom, chave, "De novo", &recusa, "CAIXA1", TeCFE);
    EXPECT_EQ(Coluna("SITUACAO"), "A");
    EXPECT_TRUE(Coluna("CANCELAMENTO_MOTIVO").empty());
    EXPECT_EQ(Cor(recusa, "Problema ao Cancelar CFe pelo SAT."), 255);
}

// ---- the demo's coupon --------------------------------------------------------------------------

class DemonstracaoCFe : public DemonstracaoManager {
protected:
    void SetUp() override {
        DemonstracaoManager::SetUp();
        LoginDoSat(true);
        const std::string url = peer->Url("api");
        erp.Exec("UPDATE KORVA_PDV.PDV SET SAT_PORTA = '" + url.substr(url.rfind(':') + 1) +
                 "' WHERE SEQUENCIAL_PDV = 9928001");
    }
    void TearDown() override {
        LoginDoSat(false);
        DemonstracaoManager::TearDown();
    }
};

TEST_F(DemonstracaoCFe, TheDemoCouponLeavesAsCFeThroughTheReSend) {
    auto* f = dynamic_cast<TF_eDoc*>(U_ControleTipoDocumento::criarTelaEdoc(0, 9960001));
    ASSERT_NE(f, nullptr);
    vcl::TRxDBRichEdit fita(nullptr);
    EXPECT_TRUE(f->ReenviarCFe(9928001, &fita, TFormaEmissao{}, "CAIXA1", TeCFE));
    std::vector<std::string> linhas;
    for (int i = 0; i < fita.Lines.Count(); ++i) linhas.push_back(fita.Lines[i]);
    ASSERT_GE(linhas.size(), 4u);
    EXPECT_EQ(linhas[linhas.size() - 4], "      Autorizado o uso da CFe");
    EXPECT_EQ(erp.Scalar("SELECT SITUACAO FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = 9928001").AsString(), "A");
    const std::string texto = erp.Scalar("SELECT TXT2 FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = 9928001").AsString();
    for (const char* l : {"CMP_WA03=03\r\nVMP_WA04=50.00", "CMP_WA03=01\r\nVMP_WA04=27.35", "Impressora=Caixa SAT"})
        EXPECT_NE(texto.find(l), std::string::npos) << l;

    // The CF-e text carries no regime: the SAT takes it from its activation
    // for the company and refuses a CSOSN group from a normal-regime (CRT 3)
    // one, so the items must carry CSTs.
    ASSERT_EQ(erp.Scalar("SELECT REGIME_TRIBUTARIO FROM KORVA_PDV.EMPRESA WHERE CODIGO_EMPRESA = 9960001").AsInteger(), 3);
    EXPECT_EQ(texto.find("CSOSN_N10="), std::string::npos) << texto;
    const auto item = [&texto](int n) {
        const size_t i = texto.find("INCLUIRITEM\r\nNITEM_H02=" + std::to_string(n) + "\r\n");
        return i == std::string::npos ? std::string() : texto.substr(i, texto.find("SALVARITEM", i) - i);
    };
    const std::pair<int, std::vector<const char*>> itens[] = {
        {1, {"XPROD_I04=LINGUICA TOSCANA N. 1", "CFOP_I06=5102", "ORIG_N06=0\r\nCST_N07=00\r\nPICMS_N08=18.00\r\n"}},
        {2, {"XPROD_I04=CARVAO VEGETAL 5 KG", "CFOP_I06=5405", "ORIG_N06=0\r\nCST_N07=60\r\nCST_Q07=04\r\n"}}};
    for (const auto& [n, linhas] : itens) {
        const std::string t = item(n);
        for (const char* l : linhas) EXPECT_NE(t.find(l), std::string::npos) << "item " << n << ": " << l << "\n" << t;
    }
    f->Free();
}

}  // namespace
