// Ticks on the trip and CT-e grids re-select the ticked CT-e and set the
// action buttons by the kind of document; the access-key labels pop their
// copy menu where they were clicked; the native loading-list grid draws its
// pending bank slips as a counter.
#include "db/Fields.h"
#include "db/Query.h"
#include <algorithm>
#include <string>

#include "fiscal/U_eDoc_Base.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Figuras.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Menus.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

void TF_eDoc_Base::CriaMarcacoesCTe() {
    cxGridDBTViagemSel->Properties()->OnEditValueChanged =
        rtl::Bind(this, &TF_eDoc_Base::cxGridDBTViagemSelPropertiesEditValueChanged);
    cxGridDBTCTeAvulsoSel->Properties()->OnEditValueChanged =
        rtl::Bind(this, &TF_eDoc_Base::cxGridDBTCTeAvulsoSelPropertiesEditValueChanged);
    for (vcl::TDBText* chave : {DBText4, DBText18}) {
        chave->OnClick = rtl::Bind(this, &TF_eDoc_Base::DBText4Click);
        chave->OnMouseDown = rtl::Bind(this, &TF_eDoc_Base::DBText4MouseDown);
    }
}

// ---- the ticks --------------------------------------------------------------------------

void TF_eDoc_Base::cxGridDBTViagemSelPropertiesEditValueChanged(rtl::TObject*) {
    U_KORVA::LimpaClausulaIn(1);
    selecionarViagensMarcadas();
    habilitarBotoesCTeMarcados();
}

void TF_eDoc_Base::cxGridDBTCTeAvulsoSelPropertiesEditValueChanged(rtl::TObject*) {
    U_KORVA::LimpaClausulaIn(1);
    selecionarCTeAvulsoMarcados();
    habilitarBotoesCTeMarcados();
}

void TF_eDoc_Base::habilitarBotoesCTeMarcados() {
    db::TQuery& q = *Q_CTeSelecionado;
    q.Close();
    q.Open();
    q.Last();
    // The kind is compared whatever its case: a CT-e without one reads "CTE".
    const std::string especie = q.IsEmpty() ? std::string() : rtl::UpperCase(q.FieldByName("ESPECIE").AsString());
    if (especie == "CTE") {
        habilitaBotoes(true, true);
    } else if (especie == "CT") {
        // A paper CT: printed, never transmitted.
        btnImprime->SetEnabled(true);
        btnPreview->SetEnabled(true);
        for (vcl::TcxButton* b : {btnEnvia, btnResolve, btnCancela, btnEncerra, btnReenvia, btnExporta, btnInutiliza,
                                  btnDocumentos, BtnCertificados})
            b->SetEnabled(false);
        btnTermoCompromisso->SetVisible(false);
    } else {
        habilitaBotoes(false, false);
    }
    // A document issued elsewhere is cancelled here whatever its kind.
    if (!q.IsEmpty() && q.FieldByName("DOCUMENTO_EMITIDO_FORA_SISTEMA").AsInteger() == 1) btnCancela->SetEnabled(true);
}

// ---- the access-key menu ----------------------------------------------------------------

void TF_eDoc_Base::DBText4MouseDown(rtl::TObject* Sender, vcl::TMouseButton, vcl::TShiftState, int X, int Y) {
    // The press in the screen's coordinates: the label's offsets up to the form.
    FPosicaoMouseX = X;
    FPosicaoMouseY = Y;
    for (auto* c = dynamic_cast<vcl::TControl*>(Sender); c; c = c->Parent()) {
        FPosicaoMouseX += c->Left;
        FPosicaoMouseY += c->Top;
    }
}

void TF_eDoc_Base::DBText4Click(rtl::TObject* Sender) {
    ppChaveAcesso->PopupComponent = dynamic_cast<rtl::TComponent*>(Sender);
    ppChaveAcesso->Popup(FPosicaoMouseX, FPosicaoMouseY);
}

// ---- the pending bank slips of the loading-list grid (native screen) --------------------

void TF_eDoc_Nativo::CriaContadorBoletos() {
    cxImageList1 = vcl::Make<vcl::TImageList>(this, "cxImageList1").Get();
    cxImageList1->Add(foundation_detail::FiguraAlertaBoletos());
    DBTVRomaneioBoletosPendentes = DBTVRomaneio->GetColumnByFieldName("QUANTIDADE_BOLETOS_PENDENTES");
    DBTVRomaneio->OnCustomDrawCell = rtl::Bind(this, &TF_eDoc_Nativo::DBTVRomaneioCustomDrawCell);
}

void TF_eDoc_Nativo::DBTVRomaneioCustomDrawCell(vcl::TcxCustomGridTableView*, vcl::TCanvas* ACanvas,
                                                vcl::TcxGridTableDataCellViewInfo* AViewInfo, bool& ADone) {
    const vcl::TRect& r = AViewInfo->Bounds;
    ACanvas->FillRect(r);
    if (AViewInfo->Item != DBTVRomaneioBoletosPendentes) return;
    const int pendentes = rtl::StrToIntDef(rtl::Trim(AViewInfo->Text), 0);
    const int largura = cxImageList1->Width;
    if (pendentes > 0) {
        foundation_detail::DestacaBoletosPendentes(*ACanvas, AViewInfo->Selected);
        cxImageList1->Draw(ACanvas, r.Right - largura - 2, r.Top + 2, 0);
    }
    // The count stands left of the mark, 2 pixels clear of it: a count wider
    // in the screen's font than the room left there moves further left.
    const std::string texto = std::to_string(pendentes);
    const int largo = vcl::ScreenTextWidth(DBTVRomaneio->Grid(), texto);
    ACanvas->TextOut(std::min(r.Right - largura - 10, r.Right - largura - 4 - largo), r.Top + 2, texto);
    ADone = true;
}
