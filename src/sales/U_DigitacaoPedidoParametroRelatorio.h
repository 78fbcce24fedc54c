#pragma once
// "Impressão de Pedidos": the orders the list hands over (key 2 of
// KORVA.CLAUSULA_IN) with their items, in the sales, distribution or
// company-model layout on the printer or the preview, or as dot-matrix text.
#include <string>
#include <vector>

#include "foundation/C_Print_Form5.h"
#include "rtl/Variant.h"

class TF_DigitacaoPedido;

namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace rdprint {
class TRDprint;
}
namespace rpt {
class TMemPipeline;
class TppGroup;
class TppImage;
class TppLabel;
class TppReport;
}  // namespace rpt
namespace vcl {
class TCheckBox;
class TLabel;
class TRadioGroup;
}  // namespace vcl

class TF_DigitacaoPedidoParametroRelatorio : public TF_Print_Form5 {
    VCL_CLASS(TF_DigitacaoPedidoParametroRelatorio, TF_Print_Form5)
public:
    TF_DigitacaoPedidoParametroRelatorio(rtl::TComponent* AOwner, TF_DigitacaoPedido& Lista);

    vcl::TLabel* Label1 = nullptr;
    vcl::TLabel* Label2 = nullptr;  // the list's company
    vcl::TRadioGroup* RadioGroup1 = nullptr;  // "Layout"
    vcl::TRadioGroup* RadioGroup2 = nullptr;  // "Formato Página"
    vcl::TCheckBox* CheckBox2 = nullptr;      // "Somente Pedidos não Impressos"
    db::TQuery* Q_Pedidos = nullptr;
    db::TQuery* Q_ItemPedido = nullptr;
    db::TDataSource* DS_Pedidos = nullptr;
    db::TDataSource* DS_ItemPedido = nullptr;
    // The orders of a run, one row per item (an order without items has
    // one row without them): what the three reports walk.
    rpt::TMemPipeline* ppPedidos = nullptr;
    rpt::TppReport* Report1 = nullptr;     // "Venda"
    rpt::TppReport* Report2 = nullptr;     // "Distribuição"
    rpt::TppReport* RepModeloB = nullptr;  // the company's model B
    rpt::TppGroup* ppGroup1 = nullptr;
    rpt::TppGroup* ppGroup2 = nullptr;
    rpt::TppGroup* ppGroupB = nullptr;
    rpt::TppLabel* ppDivergencia1 = nullptr;
    rpt::TppLabel* ppDivergenciaB = nullptr;
    rdprint::TRDprint* RDprint1 = nullptr;

    int vQtdePedidos = 1;

    void FormShow(rtl::TObject* Sender);
    void RadioGroup1Click(rtl::TObject* Sender);
    void RadioGroup2Click(rtl::TObject* Sender);
    void B_ImprimeClick(rtl::TObject* Sender);

private:
    enum class TModelo { Venda, Distribuicao, ModeloB };
    rpt::TppReport* CriaRelatorio(const char* nome, TModelo modelo, rpt::TppGroup*& grupo,
                                  rpt::TppLabel** divergencia);
    bool ModeloB() const;
    // Q_Pedidos as filtered, with the items of each order, into ppPedidos;
    // the keys of the orders in the run.
    std::vector<double> MontaDados();
    // False when nothing was printed or shown.
    bool ImprimeMatricial(bool visualiza);
    // Orders sent to the printer are marked IMPRESSO = 1.
    void MarcaImpressos(const std::vector<double>& pedidos);

    TF_DigitacaoPedido& lista_;
    bool divergencia_ = false;
};

extern TF_DigitacaoPedidoParametroRelatorio* F_DigitacaoPedidoParametroRelatorio;

namespace U_DigitacaoPedidoParametroRelatorio {
// The list's print: Filtro replaces "/*FILTRO*/" of the order query; shown
// modally, released.
void Abre(TF_DigitacaoPedido& Owner, const std::string& Filtro);
}  // namespace U_DigitacaoPedidoParametroRelatorio
