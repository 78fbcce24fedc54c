#include "sales/U_Adiciona_Pedido_Romaneio_Carregamento.h"

TF_AdicionaPedidoRomaneioCarregamento* F_AdicionaPedidoRomaneioCarregamento = nullptr;

TF_AdicionaPedidoRomaneioCarregamento::TF_AdicionaPedidoRomaneioCarregamento(rtl::TComponent* AOwner)
    : TF_AdicionaPedidoRomaneio(AOwner, true) {
    SetName("F_AdicionaPedidoRomaneioCarregamento");
    vFiltro_digitacao_pedido = "R";
    ClearOnFree(F_AdicionaPedidoRomaneioCarregamento);
}
