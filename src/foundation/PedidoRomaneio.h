#pragma once
// An order's link to its loading list, as the screens that put orders on a
// list and take them off write it. Another session may have moved or
// billed an order since a screen read it: every write re-checks the order
// where it stands.
#include <functional>
#include <vector>

namespace foundation {

// The condition of every write that puts an order on a list: it is on no
// list or already on this one (:romaneio_livre), so that an order another
// session put on its list stays there, untouched.
inline constexpr const char* kPedidoLivre =
    "   and (sequencial_romaneio is null or sequencial_romaneio = :romaneio_livre)";

// The condition of every write that takes an order off a list: it is still
// on this one (:romaneio_atual) and not billed, so that an order another
// session moved to its list stays there, and a billed one on the list its
// invoice names.
inline constexpr const char* kPedidoNoRomaneio = "   and sequencial_romaneio = :romaneio_atual and situacao <> 'F'";

// An order billed among those to take off a list: the error "Operação não
// Permitida! O Pedido (…), está Faturado!" and a silent abort.
[[noreturn]] void RecusaPedidoFaturado(double Pedido);

// Whether order `Pedido` is billed on list `Romaneio`. Its row stays
// locked until the transaction ends (begin one first), so that the order is
// not billed between this check and the writes that rely on it.
bool PedidoFaturadoNoRomaneio(double Pedido, double Romaneio);

// Takes orders off list `Romaneio`: `Desvincula` runs the writes (each
// ending with kPedidoNoRomaneio) in one transaction, the database's own
// when one is active, after the orders still on the list are locked. When
// one of `Pedidos`, in their order, is billed on the list, nothing is
// written (RecusaPedidoFaturado).
void DesvinculaPedidosRomaneio(const std::vector<double>& Pedidos, double Romaneio,
                               const std::function<void()>& Desvincula);

}  // namespace foundation
