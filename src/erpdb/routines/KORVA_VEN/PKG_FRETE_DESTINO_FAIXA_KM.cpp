// KORVA_VEN.PKG_FRETE_DESTINO_FAIXA_KM: freight tables by distance band.
#include <algorithm>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

namespace {

// The band of the load's distance in the distance-band calculation of its
// carrier: its freight, or 0. A band of the load's own sector comes before a
// general one; a tariff (V) is its value a km times the trip's kilometres,
// to the cent, any other band its value.
double ValorFaixaKm(oraemu::Engine& engine, const rtl::Variant& romaneio) {
    oraemu::Params p{{"ROMANEIO", romaneio, false}};
    auto r = engine.Execute(
        "SELECT DECODE(V.ID_SETOR_ENTREGA, NULL, 1, 0), V.TIPO_VALOR, V.VALOR, V.VALOR_KM, "
        "       DECODE(NVL(R.KM_TOTAL_VIAGEM_ROTEIRIZACAO, 0), 0, NVL(S.DISTANCIA_KM, 0), R.KM_TOTAL_VIAGEM_ROTEIRIZACAO) "
        "  FROM KORVA_VEN.ROMANEIO R, KORVA_VEN.SETOR_ENTREGA S, KORVA_VEN.TRANSPORTADORA_FRETE_VENDA T, "
        "       KORVA_VEN.CALCULO_FRETE C, KORVA_VEN.V_FRETE_DESTINO_FAIXA_KM V "
        " WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO "
        "   AND S.CODIGO_SETOR_ENTREGA (+) = R.CODIGO_SETOR_ENTREGA "
        "   AND T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA AND T.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
        "   AND C.ID_CALCULO_FRETE = T.ID_CALCULO_FRETE AND NVL(C.TIPO_CALCULO, 0) = 1 "
        "   AND V.ID_PRECO_FRETE_DESTINO = C.ID_PRECO_FRETE_DESTINO "
        "   AND (V.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA OR V.ID_SETOR_ENTREGA IS NULL) "
        "   AND DECODE(NVL(R.KM_TOTAL_VIAGEM_ROTEIRIZACAO, 0), 0, NVL(S.DISTANCIA_KM, 0), R.KM_TOTAL_VIAGEM_ROTEIRIZACAO) "
        "       BETWEEN V.KM_INICIAL AND V.KM_FINAL "
        " ORDER BY 1",
        p);
    if (r.Rows.empty()) return 0.0;
    // Overlapping bands of the same level (a shared limit) keep the dearer.
    const rtl::Variant& nivel = r.Rows[0][0];
    double valor = 0.0;
    for (const auto& row : r.Rows) {
        if (row[0].AsFloat() != nivel.AsFloat()) break;
        const double faixa = row[1].AsString() == "V"
                                 ? Centavos(oraemu::Decimal::Of(NumOuZero(row[3])) * oraemu::Decimal::Of(NumOuZero(row[4])))
                                 : NumOuZero(row[2]);
        valor = std::max(valor, faixa);
    }
    return valor;
}

}  // namespace

ERPDB_ROUTINES(KORVA_VEN, PKG_FRETE_DESTINO_FAIXA_KM) {
    // TIPO_CALCULO_TABELA_FRETE(romaneio): the calculation type of the load's
    // carrier in its company (1 distance bands), 0 without one.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_FRETE_DESTINO_FAIXA_KM.TIPO_CALCULO_TABELA_FRETE", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"ROMANEIO", Arg(args, 0, "TIPO_CALCULO_TABELA_FRETE"), false}};
            auto r = engine.Execute(
                "SELECT MAX(NVL(C.TIPO_CALCULO, 0)) FROM KORVA_VEN.ROMANEIO R, KORVA_VEN.TRANSPORTADORA_FRETE_VENDA T, "
                "       KORVA_VEN.CALCULO_FRETE C "
                " WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO AND T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA "
                "   AND T.CODIGO_EMPRESA = R.CODIGO_EMPRESA AND C.ID_CALCULO_FRETE = T.ID_CALCULO_FRETE",
                p);
            const bool faixa = !r.Rows.empty() && !r.Rows[0][0].IsNullOrEmpty() && r.Rows[0][0].AsFloat() == 1;
            return rtl::Variant(static_cast<long long>(faixa ? 1 : 0));
        },
        oraemu::RoutineType::Number);
    // VALOR_FRETE_ROMANEIO(romaneio): the freight of the band that holds the
    // load's trip kilometres, 0 outside every band.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_FRETE_DESTINO_FAIXA_KM.VALOR_FRETE_ROMANEIO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            return rtl::Variant(ValorFaixaKm(engine, Arg(args, 0, "VALOR_FRETE_ROMANEIO")));
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
