// The mapping screen's side actions: the day's divergence report, the DANFE,
// the items' export and the view of the automatic tax rules of an item.
#include <string>
#include "db/Fields.h"
#include "db/MemTable.h"
#include "foundation/U_KORVA.h"
#include "inbound/taxrules/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "inbound/xmlimport/Divergencia.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "report/Roles.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

// Ties the screen's side buttons, one menu entry and the divergence report to thin handlers that
// delegate the work. None of them responds until LigaEventosBotoes has run. The button and the
// menu entry share one handler, and the report calls back through BeforePrint, so its image and
// label are prepared at print time. The export and the tax-rule view depend on RxMemoryData and do
// nothing while it is empty.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LigaEventosBotoes() {
    using T = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    B_Novo->OnClick = rtl::Bind(this, &T::B_NovoClick);
    Novo1->OnClick = rtl::Bind(this, &T::B_NovoClick);
    ppRDivergencia->BeforePrint = rtl::Bind(this, &T::ppRDivergenciaBeforePrint);
    btnPreview->OnClick = rtl::Bind(this, &T::btnPreviewClick);
    btn_ExportaExcelNotaEntrada->OnClick = rtl::Bind(this, &T::btn_ExportaExcelNotaEntradaClick);
    btnVisualizaRegrasImpostos->OnClick = rtl::Bind(this, &T::btnVisualizaRegrasImpostosClick);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::B_NovoClick(rtl::TObject*) {
    xmlimport_detail::ImprimeDivergencias(this, *Q_Divergencia, *ppRDivergencia, CodigoEmpresa);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ppRDivergenciaBeforePrint(rtl::TObject*) {
    xmlimport_detail::PreparaImpressaoDivergencia(*ppImage1, *ppLabel2);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnPreviewClick(rtl::TObject*) {
    TF_Nota_Entrada_Novo* ws = F_Nota_Entrada_Novo;
    // The HTTP client and the server address belong to the workspace window, so without that
    // window or its client the click ends quietly.
    if (!ws || !ws->IdHTTP1) return;
    // The workspace's client serves the manager only once it is set up.
    if (ws->ServerURL.empty()) ws->configuraServidorXML();
    xmlimport_detail::AbreDanfe(*ws->IdHTTP1, ws->ServerURL, nChaveAcesso);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btn_ExportaExcelNotaEntradaClick(rtl::TObject*) {
    if (!RxMemoryData->IsEmpty()) U_KORVA::ExportaGridExcel(cxGrid1);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnVisualizaRegrasImpostosClick(rtl::TObject*) {
    if (RxMemoryData->IsEmpty() || !regrasImposto_) return;
    const db::TDataSet& i = *RxMemoryData;
    // The ids come from the item the cursor stands on, in the order ICMS, IPI, PIS/COFINS; all
    // three are plain numbers, so swapping them would compile unnoticed.
    regrasImposto_->ChamaTela(i.FieldByName("id_parametro_imp_ent_ICMS").AsFloat(),
                              i.FieldByName("id_parametro_imp_ent_IPI").AsFloat(),
                              i.FieldByName("id_parametro_imp_ent_PISCOFINS").AsFloat());
}
