// The demo data as a tax authority reads it: the roads present it to a clerk
// as a plant's own, so what a real service would refuse must not be in it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ErpFixture.h"

namespace {

std::string Digitos(const std::string& s) {
    std::string d;
    for (char c : s)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

int Soma(const std::string& d, const std::vector<int>& pesos) {
    int s = 0;
    for (size_t i = 0; i < pesos.size(); ++i) s += (d[i] - '0') * pesos[i];
    return s;
}

// Modulo 11, a remainder below 2 giving 0.
int Dv11(const std::string& d, const std::vector<int>& pesos) {
    const int r = Soma(d, pesos) % 11;
    return r < 2 ? 0 : 11 - r;
}

// The state registration's check digits as each state publishes them; an
// empty answer when the state is not one the demo's parties are in.
std::string ConfereIE(const std::string& uf, const std::string& ie) {
    const std::string d = Digitos(ie);
    auto dig = [&](size_t i) { return d[i] - '0'; };
    if (uf == "SP") {
        if (d.size() != 12) return "12 digits";
        const bool ok = dig(8) == Soma(d, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10 &&
                        dig(11) == Soma(d, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10;
        return ok ? "ok" : "check digits";
    }
    if (uf == "PR") {
        if (d.size() != 10) return "10 digits";
        const bool ok = dig(8) == Dv11(d, {3, 2, 7, 6, 5, 4, 3, 2}) && dig(9) == Dv11(d, {4, 3, 2, 7, 6, 5, 4, 3, 2});
        return ok ? "ok" : "check digits";
    }
    if (uf == "MG") {
        if (d.size() != 13) return "13 digits";
        // The first digit: a 0 after the town's three, weights 1 and 2 in
        // turn, the products' digits summed, up to the next ten.
        const std::string t = d.substr(0, 3) + "0" + d.substr(3, 8);
        int s = 0;
        for (size_t i = 0; i < t.size(); ++i) {
            const int p = (t[i] - '0') * (i % 2 ? 2 : 1);
            s += p / 10 + p % 10;
        }
        const bool ok = dig(11) == (10 - s % 10) % 10 && dig(12) == Dv11(d, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
        return ok ? "ok" : "check digits";
    }
    if (uf == "RS") {
        if (d.size() != 10) return "10 digits";
        const int r = 11 - Soma(d, {2, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
        return dig(9) == (r >= 10 ? 0 : r) ? "ok" : "check digits";
    }
    return "";
}

TEST(ConfereIE, ThePublishedExamplesPassAndAWrongDigitFails) {
    const struct {
        const char *uf, *ie, *esperado;
    } casos[] = {
        {"SP", "110.042.490.114", "ok"},   {"SP", "110.042.490.115", "check digits"},
        {"SP", "110.042.491.114", "check digits"}, {"PR", "123.45678-50", "ok"},
        {"PR", "123.45678-51", "check digits"},    {"MG", "062.307.904/0081", "ok"},
        {"MG", "062.307.904/0082", "check digits"}, {"RS", "224/3658792", "ok"},
        {"RS", "224/3658793", "check digits"},      {"SP", "11004249011", "12 digits"},
    };
    for (const auto& c : casos) EXPECT_EQ(ConfereIE(c.uf, c.ie), c.esperado) << c.uf << " " << c.ie;
}

class DemoDadosFiscais : public testsupport::ErpTest {
protected:
    void SetUp() override { erp.LoadDemo(); }
};

// Every state registration the demo's companies, customers, carriers,
// rural properties and documents carry, with the state it belongs to.
TEST_F(DemoDadosFiscais, EveryStateRegistrationHasItsStatesCheckDigits) {
    const char* consultas[] = {
        "SELECT 'EMPRESA ' || CODIGO_EMPRESA, UF, INSCRICAO_ESTADUAL FROM KORVA_FIS.EMPRESA",
        "SELECT 'PDV EMPRESA ' || CODIGO_EMPRESA, UF, INSCRICAO_ESTADUAL FROM KORVA_PDV.EMPRESA",
        "SELECT 'ENTIDADE ' || ID_ENTIDADE, UF, INSCRICAO_ESTADUAL FROM KORVA_VEN.ENTIDADE",
        "SELECT 'CLIENTE ' || CODIGO_CLIENTE, UF, INSCRICAO_ESTADUAL FROM KORVA_FIN.CLIENTE",
        "SELECT 'TRANSPORTADORA ' || SEQUENCIAL_TRANSPORTADORA, UF, INSCRICAO_ESTADUAL FROM KORVA_VEN.TRANSPORTADORA",
        "SELECT 'PROPRIEDADE COOP ' || ROWID, UF, INSCRICAO_ESTADUAL FROM KORVA_COOP.PROPRIEDADE_RURAL",
        "SELECT 'PROPRIEDADE AGR ' || ROWID, UF, INSCRICAO_ESTADUAL FROM KORVA_AGR.PROPRIEDADE_RURAL",
        "SELECT 'NF-e ' || ID_NOTA_FISCAL, UF_DEST, INSCRICAO_ESTADUAL_DEST FROM KORVA_NFE.NOTA_FISCAL",
        "SELECT 'CT-e remetente ' || ID_CTE, REMETENTE_UF, REMETENTE_IE FROM KORVA_FIS.CTE",
        "SELECT 'CT-e destinatario ' || ID_CTE, DESTINATARIO_UF, DESTINATARIO_IE FROM KORVA_FIS.CTE",
        "SELECT 'MDF-e ' || ID_MDFE, EMITENTE_UF, EMITENTE_IE FROM KORVA_FIS.MDFE",
    };
    int conferidas = 0;
    for (const char* sql : consultas)
        for (const auto& r : Rows(sql)) {
            const std::string ie = r[2].IsNull() ? "" : r[2].AsString();
            if (Digitos(ie).empty() || ie == "ISENTO") continue;
            const std::string uf = r[1].IsNull() ? "" : r[1].AsString();
            const std::string v = ConfereIE(uf, ie);
            EXPECT_EQ(v, "ok") << r[0].AsString() << ": " << uf << " " << ie;
            ++conferidas;
        }
    EXPECT_GT(conferidas, 20);
}

// A CT-e's code is not its number, and its key's last digit checks it.
TEST_F(DemoDadosFiscais, TheCTeKeysCodeDiffersFromTheNumberAndTheCheckDigitIsRight) {
    const auto linhas = Rows("SELECT ID_CTE, CHAVE_ACESSO, NUMERO_DOCUMENTO FROM KORVA_FIS.CTE WHERE LENGTH(CHAVE_ACESSO) = 44");
    ASSERT_FALSE(linhas.empty());
    for (const auto& r : linhas) {
        const std::string chave = r[1].AsString();
        const std::string numero = chave.substr(25, 9), codigo = chave.substr(35, 8);
        EXPECT_NE(codigo, numero.substr(1)) << r[0].AsString() << " " << chave;
        int s = 0;
        for (int i = 0; i < 43; ++i) s += (chave[42 - i] - '0') * (2 + i % 8);
        EXPECT_EQ(chave[43] - '0', s % 11 < 2 ? 0 : 11 - s % 11) << r[0].AsString() << " " << chave;
    }
}

// A company of the normal regime (CRT 3) writes CSTs: the simplified
// regime's codes (CSOSN) are refused on its coupons.
TEST_F(DemoDadosFiscais, TheNormalRegimesCouponItemsCarryNoSimplifiedRegimeCode) {
    const auto itens = Rows(
        "SELECT I.ID_CUPOM_ITEM, I.ICMS_CST FROM KORVA_PDV.CUPOM_ITEM I"
        "  JOIN KORVA_PDV.CUPOM C ON C.ID_CUPOM = I.ID_CUPOM"
        "  JOIN KORVA_PDV.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA"
        " WHERE E.REGIME_TRIBUTARIO = 3");
    ASSERT_FALSE(itens.empty());
    for (const auto& r : itens)
        for (const char* csosn : {"101", "102", "103", "201", "202", "203", "300", "400", "500", "900"})
            EXPECT_NE(r[1].AsString(), csosn) << "item " << r[0].AsString();
}

// An NF-e of goods sold by the kilo weighs net what it sells, and gross
// not less.
TEST_F(DemoDadosFiscais, TheWeightOfAnInvoiceByTheKiloIsItsGoods) {
    const auto notas = Rows(
        "SELECT N.ID_NOTA_FISCAL, N.PESO_LIQUIDO, N.PESO_BRUTO, SUM(I.QUANTIDADE) FROM KORVA_NFE.NOTA_FISCAL N"
        "  JOIN KORVA_NFE.ITEM_NOTA I ON I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL"
        " WHERE N.PESO_LIQUIDO IS NOT NULL AND N.ID_MODELO_DOCUMENTO_EFD = 55"
        " GROUP BY N.ID_NOTA_FISCAL, N.PESO_LIQUIDO, N.PESO_BRUTO"
        " HAVING MIN(I.UNIDADE_MEDIDA) = 'KG' AND MAX(I.UNIDADE_MEDIDA) = 'KG'");
    ASSERT_FALSE(notas.empty());
    for (const auto& r : notas) {
        EXPECT_DOUBLE_EQ(r[1].AsFloat(), r[3].AsFloat()) << "NF-e " << r[0].AsString();
        EXPECT_GE(r[2].AsFloat(), r[1].AsFloat()) << "NF-e " << r[0].AsString();
    }
}

}  // namespace
