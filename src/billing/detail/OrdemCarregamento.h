#pragma once
// The delivery order ("Ordem de Entrega") of the invoices listed under key 0
// of KORVA.CLAUSULA_IN: one row per invoice item with the company, the
// loading list, the customer and its delivery address, the carrier and the
// driver, printed one loading list to a page with the declaration of
// receipt and the signature lines.
namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace rpt {
class TppBDEPipeline;
class TppImage;
class TppReport;
}  // namespace rpt
namespace rtl {
class TComponent;
}

namespace billing_detail {

struct OrdemCarregamento {
    db::TQuery* Consulta = nullptr;
    db::TDataSource* Fonte = nullptr;
    rpt::TppBDEPipeline* Pipeline = nullptr;
    rpt::TppReport* Relatorio = nullptr;
    rpt::TppImage* Logotipo = nullptr;
};

// The query (closed), its pipeline and the report, owned by `dono` and named
// as the screens name them (Q_Ordem_Carregamento, RP_Ordem_Carregamento,
// ppImage1).
OrdemCarregamento CriaOrdemCarregamento(rtl::TComponent* dono);

// The company's logo into the report's image, once: the image's Tag marks it
// loaded. A logo that cannot be read leaves the image empty.
void CarregaLogotipoOrdem(rpt::TppImage* Logotipo);

}  // namespace billing_detail
