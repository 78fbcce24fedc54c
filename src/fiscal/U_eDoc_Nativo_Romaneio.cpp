// Routines of the native manager around its load tab and its MDF-e tab: the
// billing-date check before a send, the batch-item test of the
// reclassification notice, the Excel export, the MDF-e tab test and the
// saving of an MDF-e XML.
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/cxGrid.h"

void TF_eDoc_Nativo::verificarDataFaturamentoRomaneio() {
    if (vParametroDataFaturamento != 1 || !Q_Romaneio->Active()) return;
    const db::TBookmark atual = Q_Romaneio->GetBookmark();
    struct Volta {
        db::TQuery* q;
        db::TBookmark b;
        ~Volta() {
            if (q->BookmarkValid(b)) q->GotoBookmark(b);
        }
    } volta{Q_Romaneio, atual};
    // Every invoice of the load in normal emission, selected or not.
    for (Q_Romaneio->First(); !Q_Romaneio->Eof(); Q_Romaneio->Next()) {
        if (Q_Romaneio->FieldByName("FORMA_EMISSAO").AsInteger() != 1) continue;
        const std::string saida =
            rtl::FormatDateTime("dd/mm/yyyy", Q_Romaneio->FieldByName("DATA_SAIDA_ENTRADA").AsDateTime());
        U_eDoc_Nativo::validarDataFaturamento(vDataFaturamento, saida, vCodigoEmpresa);
    }
}

void TF_eDoc_Nativo::btnExportaRomaneioExcelClick(rtl::TObject*) {
    if (Q_Romaneio->Active() && !Q_Romaneio->IsEmpty()) U_KORVA::ExportaGridExcel(cxGridRomaneioDBTableView1);
}

void TF_eDoc_Nativo::exportarXmlMDFe(const std::string& chave, const std::string& pasta, const std::string& xml) {
    GravaXml(chave, pasta, xml);
}

