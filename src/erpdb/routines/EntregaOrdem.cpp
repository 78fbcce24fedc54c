#include "erpdb/routines/EntregaOrdem.h"

#include <string>

namespace erpdb::routines {

namespace {

// The split of the live notes' quantities over their orders' items: what
// all of them (but `semNota`) brought, and what `parteDe` brought alone.
std::map<long long, oraemu::Decimal> Reparticao(oraemu::Engine& engine, const rtl::Variant& semNota,
                                                const rtl::Variant& parteDe,
                                                std::map<long long, oraemu::Decimal>* parte) {
    const bool excluir = !semNota.IsNullOrEmpty();
    oraemu::Params sem;
    if (excluir) sem.push_back({"SEM", semNota, false});
    std::map<long long, oraemu::Decimal> recebido;
    const auto entregas = engine.Execute(
        std::string("SELECT I.SEQUENCIAL_NOTA_ENTRADA, I.CODIGO_MATERIAL, SUM(I.QUANTIDADE) FROM KORVA_MAT.ITEM_ENTRADA I"
                    " WHERE EXISTS (SELECT 1 FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE OE"
                    " WHERE OE.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA)"
                    " AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_ENTRADA N"
                    " WHERE N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA AND N.SITUACAO IN ('C', 'R'))") +
            (excluir ? " AND I.SEQUENCIAL_NOTA_ENTRADA <> :SEM" : "") +
            " GROUP BY I.SEQUENCIAL_NOTA_ENTRADA, I.CODIGO_MATERIAL ORDER BY 1, 2",
        sem);
    for (const auto& e : entregas.Rows) {
        oraemu::Params m{{"NOTA", e[0], false}, {"MATERIAL", e[1], false}};
        const auto itens = engine.Execute(
            std::string("SELECT C.ID_ITEM_COMPRA, C.QUANTIDADE, ") + kFatorItemCompra +
                " FROM KORVA_MAT.ITEM_COMPRA C,"
                " KORVA_MAT.ORDEM_COMPRA_ENTREGUE OE WHERE OE.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
                " AND C.ANO_ORDEM_COMPRA = OE.ANO_ORDEM_COMPRA AND C.NUMERO_ORDEM_COMPRA = OE.NUMERO_ORDEM_COMPRA"
                " AND C.CODIGO_MATERIAL = :MATERIAL ORDER BY C.ID_ITEM_COMPRA",
            m);
        std::vector<ItemEntregue> livres;
        for (const auto& c : itens.Rows)
            livres.push_back({Quantidade(c[1]) - recebido[c[0].AsInteger()], Fator(c[2])});
        const std::vector<oraemu::Decimal> partes = Reparte(Quantidade(e[2]), livres);
        const bool daNota = parte && e[0].AsFloat() == parteDe.AsFloat();
        for (size_t k = 0; k < partes.size(); ++k) {
            const long long item = itens.Rows[k][0].AsInteger();
            recebido[item] = recebido[item] + partes[k];
            if (daNota) (*parte)[item] = (*parte)[item] + partes[k];
        }
    }
    return recebido;
}

}  // namespace

std::map<long long, oraemu::Decimal> Recebido(oraemu::Engine& engine, const rtl::Variant& semNota) {
    return Reparticao(engine, semNota, rtl::Variant(), nullptr);
}

std::map<long long, oraemu::Decimal> ParteDaNota(oraemu::Engine& engine, const rtl::Variant& nota) {
    std::map<long long, oraemu::Decimal> parte;
    Reparticao(engine, rtl::Variant(), nota, &parte);
    return parte;
}

}  // namespace erpdb::routines
