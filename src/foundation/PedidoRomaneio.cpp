#include "foundation/PedidoRomaneio.h"

#include "db/Database.h"
#include "foundation/detail/Consulta.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"

namespace foundation {

void RecusaPedidoFaturado(double Pedido) {
    vcl::MessageDlg("Operação não Permitida! O Pedido (" + rtl::FloatToStr(Pedido) + "), está Faturado!", vcl::mtError,
                    {vcl::mbOK}, 0);
    throw rtl::EAbort();
}

bool PedidoFaturadoNoRomaneio(double Pedido, double Romaneio) {
    foundation_detail::Consulta trava;
    trava.Linha("select /*PRG# 0231*/ situacao from korva_ven.pedido")
        .Linha(" where sequencial_pedido = :sequencial_pedido")
        .Linha("   and sequencial_romaneio = :romaneio_atual")
        .Linha("   for update");
    trava.ParamByName("sequencial_pedido").SetAsFloat(Pedido);
    trava.ParamByName("romaneio_atual").SetAsFloat(Romaneio);
    trava.Open();
    return !trava.IsEmpty() && trava.Fields(0).AsString() == "F";
}

void DesvinculaPedidosRomaneio(const std::vector<double>& Pedidos, double Romaneio,
                               const std::function<void()>& Desvincula) {
    // Each order is locked as it is read and stays locked until the writes
    // are done, so none is billed between its check and them.
    const auto desvincula = [&] {
        const double* faturado = nullptr;
        for (const double& p : Pedidos)
            if (PedidoFaturadoNoRomaneio(p, Romaneio) && !faturado) faturado = &p;
        if (faturado) RecusaPedidoFaturado(*faturado);
        Desvincula();
    };
    if (db::TDatabase* banco = foundation_detail::Consulta().Database())
        db::RunAsUnit(*banco, "DESVINCULA_PEDIDOS", desvincula);
    else
        desvincula();
}

}  // namespace foundation
