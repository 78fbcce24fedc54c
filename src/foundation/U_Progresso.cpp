#include "foundation/U_Progresso.h"

#include <vector>

#include "db/Fields.h"
#include "db/Query.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/cxGrid.h"

namespace U_Progresso {

void LinhaProgresso(vcl::TRichEdit* log, const std::string& texto, vcl::TColor cor) {
    log->SelAttributes.Color = cor;
    log->SelAttributes.Style = cor != kCorPasso ? vcl::TFontStyles{vcl::fsBold} : vcl::TFontStyles{};
    log->AppendLine(texto);
    if (log->CanFocus()) log->SetFocus();
    vcl::Application->ProcessMessages();
}

void MarcaSelecao(vcl::TcxCustomGridTableView* view, db::TDataSet* ds, const char* chave, TMarca modo, int limite,
                  bool zeraAlemDoLimite, const char* campo) {
    if (!ds->Active() || ds->IsEmpty()) return;
    // The keys first: posting a mark may re-sort the view.
    std::vector<rtl::Variant> chaves;
    vcl::TcxGridColumn* coluna = view->GetColumnByFieldName(chave);
    for (int rec : view->RowRecords())
        chaves.push_back(coluna ? view->DataController.Values(rec, coluna->Index())
                                : view->DataController.GetRecordId(rec));
    ds->DisableControls();
    try {
        int n = 0;
        for (const rtl::Variant& k : chaves) {
            const bool alem = modo == TMarca::Seleciona && limite > 0 && n >= limite;
            ++n;
            if (alem && !zeraAlemDoLimite) continue;
            if (!ds->Locate(chave, k)) continue;
            db::TField& sel = ds->FieldByName(campo);
            int novo = modo == TMarca::Seleciona ? 1 : modo == TMarca::Desmarca ? 0
                                                                                : (!sel.IsNull() && sel.AsInteger() == 1 ? 0 : 1);
            if (alem) novo = 0;
            ds->Edit();
            sel.SetAsInteger(novo);
            ds->Post();
        }
    } catch (...) {
        ds->EnableControls();
        throw;
    }
    ds->EnableControls();
    ds->First();
}

}  // namespace U_Progresso
