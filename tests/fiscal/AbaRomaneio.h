#pragma once
// A manager showing only its loading-list tab, over loading list `romaneio`
// (key 14), with every invoice of the list ticked.
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/U_KORVA.h"
#include "vcl/ComCtrls.h"

namespace fiscaltest {

inline void AbreAbaRomaneio(TF_eDoc_Base& f, double romaneio) {
    U_KORVA::LimpaClausulaIn(14);
    U_KORVA::InsereClausulaIn(14, romaneio);
    for (int i = 0; i < f.PageControl1->PageCount(); ++i)
        f.PageControl1->Pages(i)->SetTabVisible(f.PageControl1->Pages(i) == f.TabSheetRomaneio);
    f.PageControl1->SetActivePage(f.TabSheetRomaneio);
    f.Q_Romaneio->Close();
    f.Q_Romaneio->Open();
    for (f.Q_Romaneio->First(); !f.Q_Romaneio->Eof(); f.Q_Romaneio->Next()) {
        f.Q_Romaneio->Edit();
        f.Q_Romaneio->FieldByName("SEL").SetAsInteger(1);
        f.Q_Romaneio->Post();
    }
}

}  // namespace fiscaltest
