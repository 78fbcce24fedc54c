/*
 * Builds and drives the dialog for one tax line of an inbound note. The controls are bound to the
 * note's ds_grid_tributacao, while the methods read and write the row through MainTable. FormShow
 * gives defaults to a line without a known tax type, then HabilitaDesabilita decides from the
 * note's freight flag, the dataset state and ORIGEM which controls accept typing. Leaving cx fills
 * the remark of a new line, and leaving the panel stores a line that is in edit or insert.
 * novoEmCurso_ keeps that last step quiet while B_NovoClick does its own save.
 */
#include "inbound/detail/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using namespace inbound_detalhe;

TF_Nota_Entrada_Detalhe_Tributacao_Novo* F_Nota_Entrada_Detalhe_Tributacao_Novo = nullptr;

TF_Nota_Entrada_Detalhe_Tributacao_Novo::TF_Nota_Entrada_Detalhe_Tributacao_Novo(rtl::TComponent* AOwner,
                                                                                 TF_Nota_Entrada_Detalhe_Novo* nota)
    : TF_DetailGrid2(AOwner), nota_(nota) {
    using namespace vcl;
    using Self = TF_Nota_Entrada_Detalhe_Tributacao_Novo;
    SetName("F_Nota_Entrada_Detalhe_Tributacao_Novo");
    SetCaption("Nota Entrada Tributação Detalhe ");
    Width = 520;
    Height = 330;
    ClearOnFree(F_Nota_Entrada_Detalhe_Tributacao_Novo);
    PnlTributacao = Make<TPanel>(this, this, "PnlTributacao").Align(alClient);
    // Label and edit are made as a pair: the label sits at y and the edit 16 pixels below it, so
    // DBEdit1 given y = 126 lands at 142.
    auto edit = [&](const char* nome, const char* titulo, const char* campo, int x, int y, int w) {
        Make<TLabel>(this, PnlTributacao, std::string("lbl") + nome).Caption(titulo).Pos(x, y);
        TDBEdit* e = Make<TDBEdit>(this, PnlTributacao, nome).Bounds(x, y + 16, w, 21).TabStop(true);
        e->SetDataField(campo);
        e->SetDataSource(nota->ds_grid_tributacao);
        return e;
    };
    rtipoimposto = Make<TDBRadioGroup>(this, PnlTributacao, "rtipoimposto").Caption("Tipo Imposto")
                       .Bounds(8, 8, 150, 60);
    rtipoimposto->Items.Add("ICMS");
    rtipoimposto->Items.Add("IPI");
    rtipoimposto->Values.Add("1");
    rtipoimposto->Values.Add("2");
    rtipoimposto->SetDataField("CODIGO_TIPO_IMPOSTO");
    rtipoimposto->SetDataSource(nota->ds_grid_tributacao);
    cx = Make<TDBRadioGroup>(this, PnlTributacao, "cx").Caption("Tipo").Bounds(170, 8, 330, 110);
    for (const char* t : {"Tributado", "Isentas", "Outras", "Diferença", "Substituição Tributária"}) cx->Items.Add(t);
    for (const char* v : {"1", "2", "3", "4", "5"}) cx->Values.Add(v);
    cx->SetDataField("CODIGO_TIPO_TRIBUTACAO");
    cx->SetDataSource(nota->ds_grid_tributacao);
    DBEdit1 = edit("DBEdit1", "Base Cálculo", "BASE_CALCULO", 8, 126, 110);
    DBEdit2 = edit("DBEdit2", "Alíquota", "ALIQUOTA", 126, 126, 80);
    DBEdit3 = edit("DBEdit3", "Valor Imposto", "IMPOSTO_CREDITADO", 214, 126, 110);
    DBEdit4 = edit("DBEdit4", "Alíquota Correspondente", "ALIQUOTA_ICMS_CORRESP", 332, 126, 120);
    DBEdit5 = edit("DBEdit5", "Observações", "OBSERVACOES", 8, 170, 490);
    FirstTabField = DBEdit1;
    OnShow = rtl::Bind(this, &Self::FormShow);
    rtipoimposto->OnClick = rtl::Bind(this, &Self::rtipoimpostoClick);
    cx->OnExit = rtl::Bind(this, &Self::cxExit);
    B_Novo->OnClick = rtl::Bind(this, &Self::B_NovoClick);
    Novo1->OnClick = rtl::Bind(this, &Self::B_NovoClick);
    // Leaving the panel stores the line and closes; not while "&Novo" stores
    // it, whose save also takes the focus off the panel.
    PnlTributacao->OnExit = [this](rtl::TObject* s) {
        // The flag is tested before the dataset state because during "&Novo" the row is still in
        // edit or insert when focus leaves, and the test below would store it a second time.
        if (novoEmCurso_) return;
        if (MainTable && (MainTable->State() == db::dsEdit || MainTable->State() == db::dsInsert)) B_GravaClick(s);
    };
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::FormShow(rtl::TObject* Sender) {
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow(Sender);
    db::TQuery& t = *MainTable;
    // Any type other than 1 or 2, an unset one included, gets ICMS (1) and "Tributado" (1). On a
    // new line HabilitaDesabilita then moves the taxation on to 2, so the 1 lasts only for a line
    // that is not being inserted.
    const double tipo = Num(t, "CODIGO_TIPO_IMPOSTO");
    if (tipo != 1 && tipo != 2) {
        t.FieldByName("CODIGO_TIPO_IMPOSTO").SetValue(1);
        t.FieldByName("CODIGO_TIPO_TRIBUTACAO").SetValue(1);
    }
    HabilitaDesabilita();
}

// The group also "clicks" when the grid's row changes under it: only the
// open dialog follows it.
void TF_Nota_Entrada_Detalhe_Tributacao_Novo::rtipoimpostoClick(rtl::TObject*) {
    if (MainTable && Visible()) HabilitaDesabilita();
}

// The line typed so far is stored first; the new one opens with the
// show's defaults.
void TF_Nota_Entrada_Detalhe_Tributacao_Novo::B_NovoClick(rtl::TObject* Sender) {
    novoEmCurso_ = true;
    {
        // The flag falls even when the base's save raises; left standing, it would stop the
        // panel's exit from storing any later line.
        const rtl::TFinally fim([this] { novoEmCurso_ = false; });
        TF_DetailGrid2::B_NovoClick(Sender);
    }
    // The line shown before may have been one that HabilitaDesabilita locked, so the tax type is
    // opened again for the new one.
    rtipoimposto->SetEnabled(true);
}

// The remark is looked up from the nature typed on the note, both radio groups and the company. It
// happens on insert only, so a remark on a stored line is never overwritten by passing through the
// group. A group with nothing chosen counts as 0.
void TF_Nota_Entrada_Detalhe_Tributacao_Novo::cxExit(rtl::TObject*) {
    db::TQuery& t = *MainTable;
    if (t.State() != db::dsInsert) return;
    t.FieldByName("OBSERVACOES").SetValue(
        nota_->Observacao_Imposto(nota_->NaturezaDigitada(), rtl::StrToFloatDef(rtipoimposto->Value(), 0),
                                  rtl::StrToFloatDef(cx->Value(), 0), Num(nota_->Nota(), "CODIGO_EMPRESA"))
            .AsString());
}

void TF_Nota_Entrada_Detalhe_Tributacao_Novo::HabilitaDesabilita() {
    db::TQuery& t = *MainTable;
    const bool frete = Num(nota_->Nota(), "EH_FRETE") != 0;
    const bool editavel =
        !frete && (t.State() == db::dsInsert || (t.State() == db::dsEdit && t.FieldByName("ORIGEM").AsString() == "M"));
    // Colour and enabled state change together so that a locked control also looks locked.
    auto liga = [](vcl::TWinControl* c, bool sim) {
        c->SetEnabled(sim);
        c->Color = sim ? vcl::clWindow : vcl::clMenu;
    };
    if (editavel) {
        liga(DBEdit1, true);
        rtipoimposto->SetEnabled(true);
        cx->SetEnabled(true);
        cx->ReadOnly = false;
        // This runs on every call for a new line, so clicking another tax type also puts the
        // taxation back to 2 ("Isentas").
        if (t.State() == db::dsInsert) t.FieldByName("CODIGO_TIPO_TRIBUTACAO").SetValue(2);
        // a manual line records an exempt or other base only
        for (int k = 0; k < cx->Items.Count(); ++k) cx->SetItemEnabled(k, k == 1 || k == 2);
        liga(DBEdit2, false);
        liga(DBEdit3, false);
        liga(DBEdit4, true);
        liga(DBEdit5, true);
    } else {
        // DBEdit5 is not in this list: the remark keeps whatever state it had.
        for (vcl::TWinControl* c : {static_cast<vcl::TWinControl*>(DBEdit1), static_cast<vcl::TWinControl*>(rtipoimposto),
                                    static_cast<vcl::TWinControl*>(cx), static_cast<vcl::TWinControl*>(DBEdit2),
                                    static_cast<vcl::TWinControl*>(DBEdit3), static_cast<vcl::TWinControl*>(DBEdit4)})
            liga(c, false);
    }
}
