#pragma once
// How an inbound note's quantity of a material falls on the order items
// of that material it delivers. The note's items carry no order item, only
// the material, so all three callers split that quantity the one way
// written here (Reparte, over the items in ID_ITEM_COMPRA order):
// - the receipt (AtualizaOrdemCompra) stores Recebido of every live note
//   as the items' QUANTIDADE_RECEBIDA;
// - the order-balance check (validar_nota) weighs the note against what
//   Recebido gives the other live notes, received or not;
// - the item generation (GERA_ITEM_ENTRADA) finds the order items the
//   note already holds by what each can take after what the receipt
//   stored, less the note's own share in it (ParteDaNota, not below
//   nothing), so that a received note is not counted against itself and a
//   note not yet received does not take the order's items from it;
//   generating one order, it puts the other orders' items first.
#include <map>
#include <vector>

#include "oraemu/Decimal.h"
#include "oraemu/Engine.h"
#include "rtl/Variant.h"

namespace erpdb::routines {

inline oraemu::Decimal Quantidade(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? oraemu::Decimal() : oraemu::Decimal::Of(v.AsFloat());
}

// How many stock units one unit of the order item holds: the purchase
// conversion of its material, 1 when it has none.
inline oraemu::Decimal Fator(const rtl::Variant& fator) {
    return fator.IsNullOrEmpty() || fator.AsFloat() <= 0 ? oraemu::Decimal::Of(int64_t{1}) : Quantidade(fator);
}

// The order item's unit conversion, as a column of a query over
// ITEM_COMPRA C.
inline constexpr const char* kFatorItemCompra =
    "KORVA_MAT.F_FATOR_CONVERSAO_COMPRA(TO_NUMBER(C.CODIGO_MATERIAL), C.CODIGO_UNIDADE_MEDIDA)";

// One order item the quantity may fall on: what it can still take, in its
// own unit, and the stock units one of its units holds.
struct ItemEntregue {
    oraemu::Decimal livre;
    oraemu::Decimal fator;
};

// `quantidade` (in stock units) spread over `itens` in their order: each
// takes up to what it can still take, the last the rest. The shares come
// back in each item's own unit.
inline std::vector<oraemu::Decimal> Reparte(oraemu::Decimal quantidade, const std::vector<ItemEntregue>& itens) {
    std::vector<oraemu::Decimal> partes;
    for (size_t k = 0; k < itens.size(); ++k) {
        oraemu::Decimal parte = quantidade;
        if (k + 1 < itens.size()) {
            const oraemu::Decimal livre = itens[k].livre * itens[k].fator;
            if (Compare(parte, livre) > 0) parte = livre.Sign() > 0 ? livre : oraemu::Decimal();
        }
        partes.push_back(oraemu::Decimal::Divide(parte, itens[k].fator));
        quantidade = quantidade - parte;
    }
    return partes;
}

// What the live delivering notes brought of each order item, by
// ID_ITEM_COMPRA, in the order item's unit: each note's quantity of a
// material (in stock units) Reparte over the same material's items of the
// orders it delivers, each item up to what the notes before it left; the
// notes in their order. A cancelled or denied note brings nothing.
// `semNota`, when given, is left out.
std::map<long long, oraemu::Decimal> Recebido(oraemu::Engine& engine, const rtl::Variant& semNota = rtl::Variant());

// What `nota` itself brings to each order item in that same split of every
// live note, by ID_ITEM_COMPRA, in the order item's unit.
std::map<long long, oraemu::Decimal> ParteDaNota(oraemu::Engine& engine, const rtl::Variant& nota);

}  // namespace erpdb::routines
