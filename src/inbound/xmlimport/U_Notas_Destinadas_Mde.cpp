/*
 * Builds in code the dialog in which the user enters keys, an event, its date and time zone, and a
 * justification. The constructor creates the controls and binds FormCreate, which fills in the
 * current date and time.
 */
#include "inbound/xmlimport/U_Notas_Destinadas_Mde.h"

#include "rtl/DateTime.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

using vcl::Make;

TF_Notas_Destinadas_Mde::TF_Notas_Destinadas_Mde(rtl::TComponent* AOwner) : TFilter5(AOwner) {
    using namespace vcl;
    SetName("F_Notas_Destinadas_Mde");
    SetCaption("Manifestação do Destinatário");
    Position = poScreenCenter;
    Width = 560;
    Height = 420;
    SpeedButton2->SetCaption("Envia");
    lblChaves = Make<TLabel>(this, this, "lblChaves").Caption("Chaves").Pos(8, 40);
    Memo1 = Make<TMemo>(this, this, "Memo1").Bounds(8, 56, 530, 140).TabStop(true);
    lblDataEvento = Make<TLabel>(this, this, "lblDataEvento").Caption("Data Evento").Pos(8, 204);
    cxDataEvento = Make<TcxDateEdit>(this, this, "cxDataEvento").Bounds(8, 220, 150, 21).TabStop(true);
    // Gives the editor a time part as well, since FormCreate puts Now() in it and not just the
    // day.
    cxDataEvento->Properties.Kind = ckDateTime;
    lblEvento = Make<TLabel>(this, this, "lblEvento").Caption("Evento").Pos(166, 204);
    ComboBox1 = Make<TComboBox>(this, this, "ComboBox1").Bounds(166, 220, 260, 21).TabStop(true);
    ComboBox1->Style = csDropDownList;
    // An entry's index is its position here, 0 to 5, so reordering the list changes what
    // ComboBox1's ItemIndex means. No entry is selected here.
    for (const char* e : {"Conhecimento da Operação", "Confirmação da Operação", "Desconhecimento da Operação",
                          "Operação não realizada", "Desacordo", "Cancelamento Desacordo"})
        ComboBox1->Items.Add(e);
    lblFuso = Make<TLabel>(this, this, "lblFuso").Caption("Fuso").Pos(434, 204);
    edFuso = Make<TEdit>(this, this, "edFuso").Bounds(434, 220, 60, 21).TabStop(true);
    edFuso->SetText("-03:00");
    lblJustificativa = Make<TLabel>(this, this, "lblJustificativa").Caption("Justificativa").Pos(8, 250);
    Memo2 = Make<TMemo>(this, this, "Memo2").Bounds(8, 266, 530, 100).TabStop(true);
    // FormCreate uses cxDataEvento, so that control must exist before the handler can run.
    OnCreate = rtl::Bind(this, &TF_Notas_Destinadas_Mde::FormCreate);
}

void TF_Notas_Destinadas_Mde::FormCreate(rtl::TObject*) { cxDataEvento->SetDate(rtl::Now()); }
