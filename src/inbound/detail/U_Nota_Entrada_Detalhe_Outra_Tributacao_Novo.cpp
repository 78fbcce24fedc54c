/*
 * Edits one other-tax line of an inbound note through the data source held by the note form.
 * Leaving the tax code field looks the type up, refuses one the note's category does not admit,
 * and shows or hides the withholding panel. The two search buttons write the picked code into the
 * record and then call the same exit handler, so typed and picked codes meet the same checks.
 * Recalcula keeps the value at rate times base until the release box is ticked, using the Old
 * fields to tell a real change from a mere visit to the field.
 */
#include "inbound/detail/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"

#include <string>
#include <utility>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "rtl/Exception.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using namespace inbound_detalhe;
using foundation_detail::Consulta;

TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo* F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo = nullptr;

namespace {

// A TColor keeps blue in its high byte, so 0x0080FFFF reads as blue 80, green FF, red FF.
constexpr vcl::TColor kValorLiberado = 0x0080FFFF;  // light yellow

// Enabled state and colour change together here, so a locked field shows the menu colour and an
// open one the window colour.
void Liga(vcl::TWinControl* c, bool sim) {
    c->SetEnabled(sim);
    c->Color = sim ? vcl::clWindow : vcl::clMenu;
}

}  // namespace

TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo(
    rtl::TComponent* AOwner, TF_Nota_Entrada_Detalhe_Novo* nota)
    : TF_DetailGrid2(AOwner), nota_(nota) {
    using namespace vcl;
    using Self = TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo;
    SetName("F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo");
    SetCaption("Detalhes Imposto");
    Width = 520;
    Height = 260;
    ClearOnFree(F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo);
    // The data source is the note form's own, so nota must not be null and what is typed here
    // lands in that form's dataset.
    db::TDataSource* ds = nota->DS_Outra_Tributacao;
    TPanel* p = Make<TPanel>(this, this, "pnlImposto").Align(alClient);
    // The label sits at y and the box 16 pixels below it, so a call with y 100 puts the box at
    // 116. Controls placed beside a box have to add those 16 themselves.
    auto edit = [&](TWinControl* pai, const char* nome, const char* titulo, const char* campo, int x, int y, int w) {
        Make<TLabel>(this, pai, std::string("lbl") + nome).Caption(titulo).Pos(x, y);
        TDBEdit* e = Make<TDBEdit>(this, pai, nome).Bounds(x, y + 16, w, 21).TabStop(true);
        e->SetDataField(campo);
        e->SetDataSource(ds);
        return e;
    };
    // Here y is used as given, without the label offset: beside DBEdit4, whose box starts at 24,
    // the text is placed at 27.
    auto texto = [&](TWinControl* pai, const char* nome, const char* campo, int x, int y) {
        TDBText* t = Make<TDBText>(this, pai, nome).Bounds(x, y, 300, 17);
        t->SetDataField(campo);
        t->SetDataSource(ds);
        return t;
    };
    DBEdit4 = edit(p, "DBEdit4", "Imposto", "CODIGO_TIPO_IMPOSTO", 8, 8, 60);
    b_imposto = Make<TSpeedButton>(this, p, "b_imposto").Caption("...").Hint("Pesquisa (F3)").Bounds(70, 24, 22, 21);
    DBTextImposto = texto(p, "DBTextImposto", "NOME_IMPOSTO", 98, 27);
    // Stays hidden until DBEdit4Exit finds a type with INCLUIR_DIRF 1. Its children are placed
    // relative to the panel, so DBEdit5's box at 18 stands at 68 on the form.
    PanelCodigoRetencao = Make<TPanel>(this, p, "PanelCodigoRetencao").Bounds(0, 50, 500, 46).Visible(false);
    DBEdit5 = edit(PanelCodigoRetencao, "DBEdit5", "Código Retenção", "CODIGO_RETENCAO", 8, 2, 60);
    b_CodigoRetencao =
        Make<TSpeedButton>(this, PanelCodigoRetencao, "b_CodigoRetencao").Caption("...").Bounds(70, 18, 22, 21);
    DBTextRetencao = texto(PanelCodigoRetencao, "DBTextRetencao", "DESCRICAO_CODIGO_RETENCAO", 98, 21);
    DBEdit1 = edit(p, "DBEdit1", "Base Cálculo", "BASE_CALCULO", 8, 100, 110);
    DBEdit2 = edit(p, "DBEdit2", "Alíquota", "ALIQUOTA", 126, 100, 80);
    DBEdit3 = edit(p, "DBEdit3", "Valor", "IMPOSTO_CREDITADO", 214, 100, 110);
    chkLiberadoImposto = Make<TDBCheckBox>(this, p, "chkLiberadoImposto").Bounds(330, 116, 20, 21);
    chkLiberadoImposto->Hint = "Alterar o valor do imposto";
    chkLiberadoImposto->ShowHint = true;
    // These must stay equal to the 1 and 0 that chkLiberadoImpostoClick writes to the same field.
    chkLiberadoImposto->ValueChecked = "1";
    chkLiberadoImposto->ValueUnchecked = "0";
    chkLiberadoImposto->SetDataField("LIBERADO_IMPOSTO_CREDITADO");
    chkLiberadoImposto->SetDataSource(ds);
    FirstTabField = DBEdit4;

    OnShow = rtl::Bind(this, &Self::FormShow);
    DBEdit1->OnExit = rtl::Bind(this, &Self::DBEdit1Exit);
    DBEdit2->OnExit = rtl::Bind(this, &Self::DBEdit2Exit);
    DBEdit4->OnExit = rtl::Bind(this, &Self::DBEdit4Exit);
    DBEdit5->OnExit = rtl::Bind(this, &Self::DBEdit5Exit);
    b_imposto->OnClick = rtl::Bind(this, &Self::b_impostoClick);
    b_CodigoRetencao->OnClick = rtl::Bind(this, &Self::b_CodigoRetencaoClick);
    chkLiberadoImposto->OnClick = rtl::Bind(this, &Self::chkLiberadoImpostoClick);
    // F3 clicks the button only while it is enabled, which keeps the shortcut under the same lock
    // that FormShow sets on the button.
    DBEdit4->OnKeyDown = [this](rtl::TObject*, vcl::Word& k, vcl::TShiftState) {
        if (k == vcl::VK_F3 && b_imposto->Enabled()) b_imposto->Click();
    };
    DBEdit5->OnKeyDown = [this](rtl::TObject*, vcl::Word& k, vcl::TShiftState) {
        if (k == vcl::VK_F3) b_CodigoRetencao->Click();
    };
}

// The text begins with AND, so it has to follow an existing condition in a query that names
// TIPO_IMPOSTO as TI. A type whose PERMITIR_TODAS_CATEGORIAS is null or 1 passes at once; with 0
// it needs a row for the note's category. On a freight note, types 3, 4, 8 and 11 are not excluded
// by number.
std::string TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::FiltroTipos() const {
    db::TQuery& n = nota_->Nota();
    const bool frete = Num(n, "EH_FRETE") != 0;
    return std::string(" AND TI.CODIGO_TIPO_IMPOSTO NOT IN ") + (frete ? "(1, 2)" : "(1, 2, 3, 4, 8, 11)") +
           " AND (NVL(TI.PERMITIR_TODAS_CATEGORIAS, 1) = 1 OR EXISTS (SELECT 1 FROM"
           " KORVA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C WHERE C.CODIGO_TIPO_IMPOSTO = TI.CODIGO_TIPO_IMPOSTO"
           " AND C.SEQUENCIAL_CATEGORIA_ENTRADA = " +
           Numero(n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value()) + "))";
}

// Joins the withholding codes to the pairs permitted for the tax type and returns the first row's
// ID_TIPO_RETENCAO_IRRF. That key is not the CODIGO_RETENCAO the clerk types, so the two must not
// be swapped by callers.
rtl::Variant TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::RetencaoPermitida(const rtl::Variant& codigo_retencao,
                                                                              const rtl::Variant& tipo_imposto) {
    Consulta c;
    c.Linha("SELECT R.ID_TIPO_RETENCAO_IRRF, R.DESCRICAO FROM KORVA_FIS.TIPO_RETENCAO_IRRF R,")
        .Linha("       KORVA_FIS.TIPO_IMPOSTO_RET_PERMITIDO P")
        .Linha(" WHERE P.ID_TIPO_RETENCAO_IRRF = R.ID_TIPO_RETENCAO_IRRF AND P.CODIGO_TIPO_IMPOSTO = :TIPO")
        .Linha("   AND R.CODIGO_RETENCAO = :CODIGO");
    c.ParamByName("TIPO").SetValue(tipo_imposto);
    c.ParamByName("CODIGO").SetValue(NumV(codigo_retencao));
    c.Open();
    return c.IsEmpty() ? rtl::Variant() : c.Fields(0).Value();
}

// Locks are set in two passes: the tax lookup first, then the note's situation, so the second pass
// has the last word on the rate field. Situations F and C lock the entry fields and the new, save
// and search buttons; otherwise the type and withholding fields open only during an insert.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::FormShow(rtl::TObject* Sender) {
    // Set ahead of the base class's FormShow so that it already finds the field in place.
    FirstTabField = DBEdit4;
    TF_DetailGrid2::FormShow(Sender);
    db::TQuery& t = *MainTable;
    // A line that already has a type needs its withholding panel brought back. A code of 0 has
    // nothing to look up and is skipped.
    if (Num(t, "CODIGO_TIPO_IMPOSTO") > 0) DBEdit4Exit(DBEdit4);
    const std::string s = nota_->Situacao();
    if (s == "F" || s == "C") {
        for (vcl::TMenuItem* m : {Adiciona1, Novo1, Grava1, Modifica1}) m->SetEnabled(false);
        for (vcl::TSpeedButton* b : {B_Novo, B_Grava, b_imposto, b_CodigoRetencao}) b->SetEnabled(false);
        for (vcl::TDBEdit* e : {DBEdit4, DBEdit1, DBEdit2, DBEdit3, DBEdit5}) Liga(e, false);
        chkLiberadoImposto->SetEnabled(false);
    } else {
        for (vcl::TMenuItem* m : {Adiciona1, Novo1, Grava1, Modifica1}) m->SetEnabled(true);
        B_Novo->SetEnabled(true);
        B_Grava->SetEnabled(true);
        for (vcl::TDBEdit* e : {DBEdit1, DBEdit2, DBEdit3}) Liga(e, true);
        chkLiberadoImposto->SetEnabled(true);
        // type and withholding are chosen when the line is made
        const bool inserindo = t.State() == db::dsInsert;
        Liga(DBEdit4, inserindo);
        Liga(DBEdit5, inserindo);
        b_imposto->SetEnabled(inserindo);
        b_CodigoRetencao->SetEnabled(inserindo);
        // The loop above has just opened DBEdit2 again, so the rate that comes fixed from the tax
        // type has to be locked once more here.
        if (!inserindo && t.FieldByName("TIPO_ALIQUOTA_IMP_RETENCAO").AsString() == "F") Liga(DBEdit2, false);
    }
    // On an existing line DBEdit4 is disabled, which is why DBEdit1 follows as the second
    // candidate.
    FocaPrimeiro({DBEdit4, DBEdit1});
    // The loaded figures become the baseline for Recalcula. Without them, leaving an untouched
    // base of 1000 would be compared with 0, count as a change and untick a release saved earlier.
    baseCalculo_Old = Num(t, "BASE_CALCULO");
    aliquota_Old = Num(t, "ALIQUOTA");
    baseCalculo_New = aliquota_New = 0;
    // Called by hand so that DBEdit3's colour and read-only state match the record from the start;
    // outside edit and insert it returns without effect.
    chkLiberadoImpostoClick(chkLiberadoImposto);
}

// One query gives the name, the rate rule, the category check and the withholding flag. A code
// that finds no row leaves dirf at 0 and so takes the branch without withholding.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit4Exit(rtl::TObject*) {
    db::TQuery& t = *MainTable;
    db::TQuery& n = nota_->Nota();
    Consulta c;
    // The category rule comes back as columns instead of a filter, so a type barred for the
    // category can be told from an unknown code and refused with its own message. The number
    // exclusions must match those in FiltroTipos.
    c.Linha("SELECT TI.DESCRICAO, TI.RETENCAO_FONTE, TI.INCLUIR_DIRF, TI.TIPO_ALIQUOTA_IMP_RETENCAO,")
        .Linha("       TI.ALIQUOTA_FIXA_IMP_RETENCAO, NVL(TI.PERMITIR_TODAS_CATEGORIAS, 1) PERMITIR_TODAS_CATEGORIAS,")
        .Linha("       (SELECT COUNT(*) FROM KORVA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C")
        .Linha("         WHERE C.CODIGO_TIPO_IMPOSTO = TI.CODIGO_TIPO_IMPOSTO")
        .Linha("           AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA) POSSUI_CATEGORIA")
        .Linha("  FROM KORVA_FIS.TIPO_IMPOSTO TI WHERE TI.CODIGO_TIPO_IMPOSTO = :TIPO")
        .Linha(Num(n, "EH_FRETE") != 0 ? "   AND TI.CODIGO_TIPO_IMPOSTO NOT IN (1, 2)"
                                       : "   AND TI.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4, 8, 11)");
    c.ParamByName("CATEGORIA").SetValue(n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
    c.ParamByName("TIPO").SetValue(NumV(t.FieldByName("CODIGO_TIPO_IMPOSTO").Value()));
    c.Open();
    int dirf = 0;
    if (!c.IsEmpty()) {
        if (t.State() == db::dsEdit || t.State() == db::dsInsert)
            t.FieldByName("NOME_IMPOSTO").SetValue(c.FieldByName("DESCRICAO").Value());
        // Both conditions are needed for a refusal: flag 0 with no category row is refused, while
        // flag 0 with one row passes.
        if (NumV(c.FieldByName("PERMITIR_TODAS_CATEGORIAS").Value()) != 1 &&
            NumV(c.FieldByName("POSSUI_CATEGORIA").Value()) == 0) {
            vcl::MessageDlg("Atenção! Este tipo de imposto não é permitido para esta operação de entrada! Verifique "
                            "o cadastro de Tipo Imposto!",
                            vcl::mtWarning, {vcl::mbOK});
            // Abort raises a silent exception, so callers such as b_impostoClick and FormShow stop
            // here as well.
            rtl::Abort();
        }
        const std::string s = nota_->Situacao();
        if (c.FieldByName("TIPO_ALIQUOTA_IMP_RETENCAO").AsString() != "F") {
            // FormShow also comes through here for notes in F or C, where the rate must not be
            // reopened.
            if (s != "F" && s != "C") Liga(DBEdit2, true);
        } else {
            Liga(DBEdit2, false);
            t.FieldByName("ALIQUOTA").SetValue(c.FieldByName("ALIQUOTA_FIXA_IMP_RETENCAO").Value());
        }
        dirf = int(NumV(c.FieldByName("INCLUIR_DIRF").Value()));
    }
    if (dirf != 1) {
        PanelCodigoRetencao->SetVisible(false);
        // A withholding code chosen under an earlier type must not stay in the record once the new
        // type has none.
        if (t.State() == db::dsEdit || t.State() == db::dsInsert) t.FieldByName("CODIGO_RETENCAO").Clear();
        FocaPrimeiro({DBEdit1});
    } else {
        // Shown before the focus call, since a field on a hidden panel cannot take the focus.
        PanelCodigoRetencao->SetVisible(true);
        FocaPrimeiro({DBEdit5});
    }
}

// Offers the entry types registered for the country, narrowed by FiltroTipos, and puts the chosen
// code through the field's own exit checks.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::b_impostoClick(rtl::TObject*) {
    FocaPrimeiro({DBEdit4});
    // The country is read from the parameter of the note form's other-tax query, which must be
    // filled by then. FiltroTipos adds conditions only, so it has to stand before ORDER BY.
    const std::string sql =
        "SELECT TI.CODIGO_TIPO_IMPOSTO \"Código\", TI.DESCRICAO \"Nome\" FROM KORVA_FIS.TIPO_IMPOSTO TI,"
        " KORVA_FIS.PAIS_TIPO_IMPOSTO PT, KORVA_FIS.PAIS P WHERE PT.CODIGO_TIPO_IMPOSTO = TI.CODIGO_TIPO_IMPOSTO"
        " AND P.ID_PAIS = PT.ID_PAIS AND TI.ENTRADA = 1 AND P.CODIGO_PAIS = " +
        Numero(nota_->Q_Outra_Tributacao->ParamByName("CODIGO_PAIS").Value()) + FiltroTipos() +
        " ORDER BY TI.DESCRICAO";
    const rtl::Variant codigo = PesquisaGlobal(sql, 1, false);
    // Nothing picked leaves the code and everything derived from it as they were.
    if (codigo.IsNullOrEmpty()) return;
    MainTable->FieldByName("CODIGO_TIPO_IMPOSTO").SetValue(codigo);
    // Writing the field from code does not move the focus, so no exit event follows and the lookup
    // has to be called here.
    DBEdit4Exit(DBEdit4);
}

// A code that reads as 0 is refused first, then a code not permitted for the current tax type.
// Either refusal aborts before the description is written, so a description set here belongs to a
// permitted pair.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit5Exit(rtl::TObject*) {
    db::TQuery& t = *MainTable;
    if (NumV(t.FieldByName("CODIGO_RETENCAO").Value()) == 0) {
        vcl::MessageDlg("Atenção! Código Retenção não localizado. Por favor verifique.", vcl::mtWarning, {vcl::mbOK});
        rtl::Abort();
    }
    const rtl::Variant id =
        RetencaoPermitida(t.FieldByName("CODIGO_RETENCAO").Value(), t.FieldByName("CODIGO_TIPO_IMPOSTO").Value());
    if (id.IsNullOrEmpty()) {
        vcl::MessageDlg("Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o cadastro de "
                        "Tipo Imposto!",
                        vcl::mtWarning, {vcl::mbOK});
        rtl::Abort();
    }
    // The lookup goes by the key just returned, not by the typed code.
    t.FieldByName("DESCRICAO_CODIGO_RETENCAO")
        .SetValue(U_KORVA::RetornaCampo("KORVA_FIS.TIPO_RETENCAO_IRRF", "DESCRICAO", "ID_TIPO_RETENCAO_IRRF", "", id));
    FocaPrimeiro({DBEdit1});
}

// The list uses the same join as RetencaoPermitida, so what it offers agrees with what DBEdit5Exit
// accepts. The tax type goes into the query text and must therefore be chosen first.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::b_CodigoRetencaoClick(rtl::TObject*) {
    FocaPrimeiro({DBEdit5});
    const std::string sql =
        "SELECT R.CODIGO_RETENCAO \"Código Retenção\", R.DESCRICAO \"Descrição\" FROM KORVA_FIS.TIPO_RETENCAO_IRRF R,"
        " KORVA_FIS.TIPO_IMPOSTO_RET_PERMITIDO P WHERE P.ID_TIPO_RETENCAO_IRRF = R.ID_TIPO_RETENCAO_IRRF"
        " AND P.CODIGO_TIPO_IMPOSTO = " +
        Numero(MainTable->FieldByName("CODIGO_TIPO_IMPOSTO").Value()) + " ORDER BY R.CODIGO_RETENCAO";
    const rtl::Variant codigo = PesquisaGlobal(sql, 1, false);
    if (codigo.IsNullOrEmpty()) return;
    MainTable->FieldByName("CODIGO_RETENCAO").SetValue(codigo);
    DBEdit5Exit(DBEdit5);
}

// The value follows base and rate unless the clerk unlocked it; a new base
// or rate locks it again.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::Recalcula(bool base) {
    db::TQuery& t = *MainTable;
    // Outside edit and insert the record cannot be written, and the baselines are left alone too.
    if (t.State() != db::dsEdit && t.State() != db::dsInsert) return;
    const double valor = Num(t, base ? "BASE_CALCULO" : "ALIQUOTA");
    // References let one body serve both fields: the assignments below land in the members for
    // base or for rate.
    double& novo = base ? baseCalculo_New : aliquota_New;
    double& antigo = base ? baseCalculo_Old : aliquota_Old;
    novo = valor;
    // With the box ticked, a base going from 1000 to 1200 unticks it and the value is computed
    // again; leaving the base at 1000 keeps the clerk's value.
    if (novo != antigo && chkLiberadoImposto->Checked()) chkLiberadoImposto->SetChecked(false);
    // A rate of 0 leaves the value as it stands. Otherwise a rate of 1.5 on a base of 2000 gives
    // 1.5 / 100 * 2000 = 30.
    if (Num(t, "ALIQUOTA") != 0 && !chkLiberadoImposto->Checked())
        t.FieldByName("IMPOSTO_CREDITADO").SetValue(Num(t, "ALIQUOTA") / 100 * Num(t, "BASE_CALCULO"));
    // The new figure becomes the baseline, so leaving the field again without a change does not
    // count as one.
    antigo = novo;
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit1Exit(rtl::TObject*) { Recalcula(true); }

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit2Exit(rtl::TObject*) { Recalcula(false); }

// Carries the release into the record and makes DBEdit3 writable or read-only to match.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::chkLiberadoImpostoClick(rtl::TObject*) {
    db::TQuery* t = MainTable;
    if (!t || (t->State() != db::dsEdit && t->State() != db::dsInsert)) return;
    const bool liberado = chkLiberadoImposto->Checked();
    t->FieldByName("LIBERADO_IMPOSTO_CREDITADO").SetValue(liberado ? 1 : 0);
    DBEdit3->ReadOnly = !liberado;
    DBEdit3->Color = liberado ? kValorLiberado : vcl::clBtnFace;
    // Locking runs the rate's exit handler, so a value typed by hand gives way to the computed
    // one, unless the rate is 0. Unlocking takes the clerk straight to the value.
    if (liberado)
        FocaPrimeiro({DBEdit3});
    else
        DBEdit2Exit(DBEdit2);
}
