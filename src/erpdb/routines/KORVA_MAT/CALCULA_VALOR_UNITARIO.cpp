// KORVA_MAT.CALCULA_VALOR_UNITARIO: the cost of a material's items on an
// inbound note, as the note's item screen costs an item.
#include <string>
#include <vector>

#include "erpdb/routines/Routines.h"
#include "rtl/Strings.h"

namespace erpdb::routines {

namespace {

using oraemu::Decimal;

const Decimal kCem = Decimal::Of(int64_t(100));

// Two decimals, halves away from zero, as the amounts are kept.
Decimal R2(const Decimal& v) { return v.Round(2); }
Decimal Pct(const Decimal& valor, const Decimal& percentual) { return Decimal::Divide(valor * percentual, kCem); }

// The columns of one item the cost reads, in the order the query names them.
enum Coluna {
    cMercadoria, cFrete, cDespesas, cIpi, cValorIpi, cIcms, cReducao, cDiferido, cValorIcms, cPis, cCofins, cSt,
    cStRetido, cDifal, cSituacao, cCreditaIcms, cCreditaIpi, cCreditaPis, cCreditaCofins, cCreditaSt
};
const char* const kColunas =
    "VALOR_MERCADORIA, VALOR_FRETE, DESPESAS_ACESSORIAS, IPI, VALOR_IPI, ICMS, REDUCAO_ICMS, ICMS_DIFERIDO,"
    " VALOR_ICMS_NFE, VALOR_PIS_NFE, VALOR_COFINS_NFE, VALOR_ICMS_ST, VALOR_ICMS_ST_RETIDO,"
    " VALOR_DIFERENCIAL_ALIQUOTA, CODIGO_SITUACAO_TRIBUTARIA, CREDITA_ICMS, CREDITA_IPI, CREDITA_PIS,"
    " CREDITA_COFINS, CREDITA_ICMS_ST";

// The cost of one item: the merchandise (already net of the item's own
// discount) with its IPI, freight, expenses, ST and DIFAL, less its share
// of the note's discount (`Descontos` over `Produtos`, by the merchandise)
// and the taxes the company credits. The expenses are the item's share as
// the note's spread left it in the item.
Decimal CustoDoItem(const std::vector<rtl::Variant>& l, const Decimal& Descontos, const Decimal& Produtos) {
    auto v = [&l](Coluna c) { return Decimal::Of(NumOuZero(l[c])); };
    auto credita = [&l](Coluna c) { return NumOuZero(l[c]) == 1; };
    const Decimal mercadoria = v(cMercadoria);
    const Decimal parte = Produtos.IsZero() ? Decimal() : Decimal::Divide(mercadoria * kCem, Produtos);
    const Decimal desconto = R2(Pct(Descontos, parte));
    Decimal icms;
    const std::string situacao = l[cSituacao].IsNullOrEmpty() ? std::string() : rtl::Trim(l[cSituacao].AsString());
    if (credita(cCreditaIcms) &&
        (situacao == "002" || situacao == "015" || situacao == "053" || situacao == "061")) {
        // a monophasic fuel's rate is per litre: the ICMS it carries
        icms = R2(v(cValorIcms));
    } else if (credita(cCreditaIcms)) {
        const Decimal liquido = R2(mercadoria) - desconto;
        const Decimal base = R2(liquido - Pct(liquido, R2(v(cReducao))));
        // a base reduced to nothing still credits the rate on the net value
        icms = R2(Pct(base.IsZero() ? liquido : base, R2(v(cIcms))));
        // a deferred part is no ICMS charged, so none of it is credited
        if (v(cDiferido).Sign() > 0) icms = icms - R2(Pct(icms, v(cDiferido)));
    }
    const Decimal ipi = credita(cCreditaIpi) ? R2(Pct(mercadoria, v(cIpi))) : Decimal();
    const Decimal pis = credita(cCreditaPis) ? R2(v(cPis)) : Decimal();
    const Decimal cofins = credita(cCreditaCofins) ? R2(v(cCofins)) : Decimal();
    const Decimal st = credita(cCreditaSt) ? R2(v(cSt)) : Decimal();
    // the ST retained earlier enters only where no ST is charged now
    const Decimal retido =
        credita(cCreditaSt) && v(cStRetido).Sign() > 0 && v(cSt).IsZero() ? R2(v(cStRetido)) : Decimal();
    return R2(R2(mercadoria) + R2(v(cValorIpi)) - ipi - icms - pis - cofins - desconto + R2(v(cDespesas)) +
              R2(v(cFrete)) + st + retido + R2(v(cDifal)));
}

}  // namespace

ERPDB_ROUTINES(KORVA_MAT, CALCULA_VALOR_UNITARIO) {
    // (nota, material, descontos, produtos): the sum of the costs of the
    // material's items on the note. While the note's items carry discounts
    // of their own, the note's discount is their sum, already off the
    // merchandise, and no share of it is taken again.
    const std::string nome = "KORVA_MAT.CALCULA_VALOR_UNITARIO";
    oraemu::RegisterRoutine(
        nome, oraemu::RoutineKind::Function,
        [nome](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params nota{{"NOTA", Arg(args, 0, nome), false}};
            oraemu::Params p{{"NOTA", Arg(args, 0, nome), false}, {"MATERIAL", Arg(args, 1, nome), false}};
            const auto proprios = engine.Execute(
                "SELECT NVL(SUM(NVL(VALOR_DESCONTO_ITEM, 0)), 0) FROM KORVA_MAT.ITEM_ENTRADA"
                " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA",
                nota);
            const Decimal descontos =
                NumOuZero(proprios.Rows[0][0]) > 0 ? Decimal() : Decimal::Of(NumOuZero(Arg(args, 2, nome)));
            const Decimal produtos = Decimal::Of(NumOuZero(Arg(args, 3, nome)));
            auto r = engine.Execute(std::string("SELECT ") + kColunas +
                                        " FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"
                                        " AND TO_NUMBER(CODIGO_MATERIAL) = TO_NUMBER(:MATERIAL)"
                                        " ORDER BY SEQUENCIAL_ITEM_ENTRADA",
                                    p);
            Decimal custo;
            for (const auto& l : r.Rows) custo = R2(custo + CustoDoItem(l, descontos, produtos));
            return rtl::Variant(custo.ToDouble());
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
