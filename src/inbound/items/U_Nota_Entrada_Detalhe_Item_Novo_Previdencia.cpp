// The social-security retention of a service item: the tax type and the
// service classification, the principal and the additional (special
// retirement) retentions computed by the database, the amounts processes
// keep from being withheld, and the totals, in exact decimal.
#include <memory>
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Processos.h"
#include "inbound/items/detail/Item.h"
#include "rtl/Exception.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using namespace inbound_item;

namespace {

// The tax types of the retention allowed for the entry category (written
// as the number its numeric column holds).
std::string TiposImposto(const std::string& categoria) {
    // This fragment supplies the FROM and a complete WHERE, so callers append only an ORDER BY or
    // a further AND. A null PERMITIR_TODAS_CATEGORIAS counts as 1 and admits the type for every
    // category; with 0, a row must link the type to the category. The category is spliced in as
    // text, so callers pass it through CodigoNumerico first.
    return " FROM KORVA_FIS.TIPO_IMPOSTO T"
           " WHERE T.ENTRADA = 1 AND T.REINF_RETENCAO_PREVIDENCIARIA = 1"
           "   AND (NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) = 1"
           "        OR (NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) = 0 AND EXISTS (SELECT 1"
           "              FROM KORVA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C"
           "             WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = " +
           categoria + " AND C.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO)))";
}

// A browsing dataset is put into edit mode before the write; one already editing or inserting is
// written to directly. Callers that may run while the record is only being viewed rely on this.
void Escreve(db::TDataSet& d, const char* campo, const rtl::Variant& v) {
    if (d.State() == db::dsBrowse) d.Edit();
    d.FieldByName(campo).SetValue(v);
}

// The retention's rates are shown as percentages.
const char* const kAliquotas[] = {"PREV_ALIQUOTA", "PREV_ALIQUOTA_15_ANOS", "PREV_ALIQUOTA_20_ANOS",
                                  "PREV_ALIQUOTA_25_ANOS"};

}  // namespace

// Must run before any calculation, since calculaRetencaoPrevidencia uses the stored procedure
// object created here. The handlers of the two buttons and the two process labels are left to
// habilitaCamposPrevidencia.
void TF_Nota_Entrada_Detalhe_Item_Novo::ConfiguraPrevidencia() {
    using Self = TF_Nota_Entrada_Detalhe_Item_Novo;
    using namespace vcl;
    // The parameter names must match those calculaRetencaoPrevidencia fills. Only
    // p_valor_principal and p_valor_adicional are input/output, because the results are read back
    // from them.
    SP_CalcularImpostosPrevidencia = Make<db::TStoredProc>(this, "SP_CalcularImpostosPrevidencia");
    SP_CalcularImpostosPrevidencia->DatabaseName = "Data_Base";
    SP_CalcularImpostosPrevidencia->StoredProcName = "KORVA_MAT.PKG_ITEM_ENTRADA.CALCULAR_IMPOSTOS_PREVIDENCIA";
    for (auto [nome, tipo] : std::initializer_list<std::pair<const char*, db::TParamType>>{
             {"p_prev_base_calculo", db::ptInput},
             {"p_prev_aliquota", db::ptInput},
             {"p_valor_principal", db::ptInputOutput},
             {"p_prev_base_15_anos", db::ptInput},
             {"p_prev_aliquota_15_anos", db::ptInput},
             {"p_prev_base_20_anos", db::ptInput},
             {"p_prev_aliquota_20_anos", db::ptInput},
             {"p_prev_base_25_anos", db::ptInput},
             {"p_prev_aliquota_25_anos", db::ptInput},
             {"p_valor_adicional", db::ptInputOutput}})
        SP_CalcularImpostosPrevidencia->Params().CreateParam(db::ftFloat, nome, tipo);
    // the codes, bases and deductions: locked with the switch off
    for (TDBEdit* e : {edtTipoImposto, edtTipoServico, edtPrevBaseCalculo, edtPrincipalSub, edt15Anos, edt20anos,
                       edt25Anos})
        e->Tag = 1;
    // These edits are for display only. Their Tag is not set to 1, so habilitaCamposPrevidencia
    // may enable them but never makes them writable or white.
    for (TDBEdit* e : {edtPrincipalRetido, edtPrincipalTotal, edtValorProcessoAdicional, edtAdicionalTotal,
                       edtTotalGeralPrevidencia}) {
        e->ReadOnly = true;
        e->TabStop = false;
        e->Color = clBtnFace;
    }
    // The labels are styled as links here, but a click does nothing until
    // habilitaCamposPrevidencia attaches their handlers.
    for (TLabel* l : {lblPrevProcessoPrincipal, lblPrevProcessoAdicional}) {
        l->Font.Color = clBlue;
        l->Font.Style = {fsUnderline};
        l->Cursor = crHandPoint;
    }
    chkPossuiContribuicao->OnClick = rtl::Bind(this, &Self::chkPossuiContribuicaoClick);
    chkLiberaRetencaoPrincipal->OnClick = rtl::Bind(this, &Self::chkLiberaRetencaoPrincipalClick);
    chkLiberaRetencaoAdicional->OnClick = rtl::Bind(this, &Self::chkLiberaRetencaoAdicionalClick);
    edtTipoImposto->OnExit = rtl::Bind(this, &Self::edtTipoImpostoExit);
    edtTipoServico->OnExit = rtl::Bind(this, &Self::edtTipoServicoExit);
    // the buttons act only while the switch attaches their handlers
    LigaF3(edtTipoImposto, btnTipoImposto);
    LigaF3(edtTipoServico, btnTipoServico);
    // Rates, bases and the subcontracted deduction all lead to a full recalculation when the user
    // leaves the field.
    for (TDBEdit* e : {edtPrincipalAliq, edtAliq15Anos, edtAliq20Anos, edtAliq25Anos})
        e->OnExit = rtl::Bind(this, &Self::edtPrincipalAliqExit);
    for (TDBEdit* e : {edtPrevBaseCalculo, edtPrincipalSub, edt15Anos, edt20anos, edt25Anos})
        e->OnExit = rtl::Bind(this, &Self::edtPrevBaseCalculoExit);
    // The computed retentions are results of the procedure, not inputs, so an amount typed over
    // one of them only needs the totals redone.
    edtPrincipalRetApurada->OnExit = rtl::Bind(this, &Self::edtPrincipalRetApuradaExit);
    edtAdicionalApurada->OnExit = rtl::Bind(this, &Self::edtAdicionalApuradaExit);
    tbPrevidencia->OnShow = rtl::Bind(this, &Self::tbPrevidenciaShow);
    // Both computed retentions start locked; the release boxes open them later.
    for (TDBEdit* e : {edtPrincipalRetApurada, edtAdicionalApurada}) PintaRetencaoLiberada(e, false);
}

// ---- the computation -----------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::calculaRetencaoPrevidencia() {
    // Runs the database procedure on the item's current bases and rates, stores the results that
    // may be replaced, then redoes the totals. It is the common end of every change to a rate, a
    // base, the tax type or the process amounts.
    db::TDataSet& i = *MainTable;
    db::TStoredProc& sp = *SP_CalcularImpostosPrevidencia;
    for (auto [param, campo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"p_prev_base_calculo", "PREV_BASE_CALCULO"},
             {"p_prev_aliquota", "PREV_ALIQUOTA"},
             {"p_prev_base_15_anos", "PREV_BASE_15_ANOS"},
             {"p_prev_aliquota_15_anos", "PREV_ALIQUOTA_15_ANOS"},
             {"p_prev_base_20_anos", "PREV_BASE_20_ANOS"},
             {"p_prev_aliquota_20_anos", "PREV_ALIQUOTA_20_ANOS"},
             {"p_prev_base_25_anos", "PREV_BASE_25_ANOS"},
             {"p_prev_aliquota_25_anos", "PREV_ALIQUOTA_25_ANOS"}})
        sp.ParamByName(param).SetValue(i.FieldByName(campo).Value());
    // The procedure object is reused between calls and these two parameters also carry input, so
    // they are reset to zero; otherwise the previous result would be sent back in.
    sp.ParamByName("p_valor_principal").SetValue(0);
    sp.ParamByName("p_valor_adicional").SetValue(0);
    sp.ExecProc();
    // Outside editing the procedure still runs, but its results are dropped and the record stays
    // untouched.
    if (MainEditando()) {
        // Livre is true while the retention is not released. Once it is released, the amount typed
        // by the user stays and the procedure's result is ignored. The two retentions are tested
        // separately, so one can be manual while the other is still computed.
        if (Livre(chkLiberaRetencaoPrincipal))
            i.FieldByName("PREV_RETENCAO_PRINCIPAL").SetValue(sp.ParamByName("p_valor_principal").Value());
        if (Livre(chkLiberaRetencaoAdicional))
            i.FieldByName("PREV_RETENCAO_ADICIONAL").SetValue(sp.ParamByName("p_valor_adicional").Value());
        // Comes after both writes, because the totals are read from the fields and not from the
        // procedure's parameters.
        totalizaRetencaoPrevidencia();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::totalizaRetencaoPrevidencia() {
    // Does nothing while there is no open item dataset, or when that dataset lacks the total
    // fields.
    if (!MainTable || !MainTable->Active() || !MainTable->FindField("PREV_TOTAL_GERAL")) return;
    db::TDataSet& i = *MainTable;
    // For example, a principal retention of 1100 less 100 subcontracted and 200 held by processes
    // gives 800; an additional retention of 400 less 50 gives 350; the overall total is 1150.
    // Decimal arithmetic keeps the cents exact, and the conversion to double happens only when
    // storing.
    const oraemu::Decimal principal = Valor(i, "PREV_RETENCAO_PRINCIPAL") - Valor(i, "PREV_RETENCAO_SUBCONTRATADO") -
                                      Valor(i, "PREV_VALOR_PROCESSO_PRINCIPAL");
    const oraemu::Decimal adicional = Valor(i, "PREV_RETENCAO_ADICIONAL") - Valor(i, "PREV_VALOR_PROCESSO_ADICIONAL");
    const oraemu::Decimal geral = principal + adicional;
    // A total is written only when it differs from the stored one. Escreve would otherwise put a
    // browsing record into edit mode for nothing.
    for (auto [campo, v] : std::initializer_list<std::pair<const char*, const oraemu::Decimal*>>{
             {"PREV_TOTAL_PRINCIPAL", &principal}, {"PREV_TOTAL_ADICIONAL", &adicional}, {"PREV_TOTAL_GERAL", &geral}})
        if (!Iguais(i.FieldByName(campo).Value(), v->ToDouble())) Escreve(i, campo, v->ToDouble());
}

// ---- the switch and the field states ---------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::chkPossuiContribuicaoClick(rtl::TObject*) {
    // The second condition ignores a click raised while this handler is itself putting the field
    // back, further down.
    if (!MainEditando() || revertendoContribuicao_) return;
    db::TDataSet& i = *MainTable;
    // Changes how the rates are displayed, not the stored values. A field that is absent or not
    // numeric gives a null cast and is skipped.
    for (const char* c : kAliquotas)
        if (auto* f = dynamic_cast<db::TNumericField*>(i.FindField(c))) f->DisplayFormat = ",0.00 %";
    const bool marcada = chkPossuiContribuicao->Checked();
    // 1: a closed invoice keeps its retention as it is
    if (Texto(Nota(), "SITUACAO") == "F") {
        // Only a click made by the user, with the box focused, is undone; when the handler fires
        // for another reason it just returns. Ticking the box on a closed invoice writes 0 back,
        // and clearing it writes 1.
        if (ActiveControl() == chkPossuiContribuicao) {
            // The flag must be lowered on both paths, including when the write throws. Left
            // raised, it would make every later click on the box be ignored.
            revertendoContribuicao_ = true;
            try {
                i.FieldByName("PREV_POSSUI_CONTRIBUICAO").SetValue(marcada ? 0 : 1);
            } catch (...) {
                revertendoContribuicao_ = false;
                throw;
            }
            revertendoContribuicao_ = false;
            // Abort leaves by exception, so the flag has to be lowered before this point.
            rtl::Abort();
        }
        return;
    }
    // 2
    habilitaCamposPrevidencia(marcada);
    // 3
    if (marcada && Valor(i, "PREV_BASE_CALCULO").IsZero()) {
        // The base is proposed only while it is zero, so one already entered survives. Goods of
        // 1000 plus expenses of 50 less a discount of 100 give 950, or 1050 when the box to
        // disregard the discount is ticked.
        oraemu::Decimal base = Valor(i, "VALOR_MERCADORIA") + Valor(i, "DESPESAS_ACESSORIAS");
        if (!cbNaoConsideraDesconto->Checked()) base = base - Valor(i, "DESCONTO_NOTA");
        i.FieldByName("PREV_BASE_CALCULO").SetValue(base.ToDouble());
    }
    // 4
    chkLiberaRetencaoPrincipal->SetEnabled(marcada);
    // The painting below must follow habilitaCamposPrevidencia, which switches whole panels and
    // knows nothing of the release boxes. With the switch off, both retentions are locked whatever
    // their release box says.
    chkLiberaRetencaoAdicional->SetEnabled(marcada);
    // the computed retentions follow their release boxes
    PintaRetencaoLiberada(edtPrincipalRetApurada, marcada && !Livre(chkLiberaRetencaoPrincipal));
    PintaRetencaoLiberada(edtAdicionalApurada, marcada && !Livre(chkLiberaRetencaoAdicional));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::habilitaCamposPrevidencia(bool Habilita) {
    using Self = TF_Nota_Entrada_Detalhe_Item_Novo;
    using namespace vcl;
    // Assigning an empty event detaches the handler, so with the switch off the button does
    // nothing even if it is clicked.
    btnTipoImposto->OnClick = Habilita ? rtl::Bind(this, &Self::btnTipoImpostoClick) : TNotifyEvent();
    btnTipoServico->OnClick = Habilita ? rtl::Bind(this, &Self::btnTipoServicoClick) : TNotifyEvent();
    lblPrevProcessoPrincipal->OnClick = Habilita ? rtl::Bind(this, &Self::lblPrevProcessoPrincipalClick) : TNotifyEvent();
    lblPrevProcessoAdicional->OnClick = Habilita ? rtl::Bind(this, &Self::lblPrevProcessoAdicionalClick) : TNotifyEvent();
    // Walks all components the form owns and keeps the controls whose direct parent is one of four
    // containers. A control nested one level deeper, inside another panel, is not reached.
    for (int k = 0; k < ComponentCount(); ++k) {
        auto* c = dynamic_cast<TControl*>(Components(k));
        if (!c) continue;
        TWinControl* pai = c->Parent();
        if (pai != pnlPrevidencia && pai != pnlTotalPrevidencia && pai != tsRetencaoPrincipal &&
            pai != tsRetencaoAdicional)
            continue;
        if (dynamic_cast<TLabel*>(c) || dynamic_cast<TSpeedButton*>(c)) {
            c->SetEnabled(Habilita);
        } else if (auto* e = dynamic_cast<TDBEdit*>(c)) {
            e->SetEnabled(Habilita);
            // Tag 1 was set in ConfiguraPrevidencia for the codes, bases and deduction. Other
            // edits get only their enabled state here, since the rates, the totals and the
            // computed retentions have their own rules for being writable.
            if (e->Tag == 1) {
                e->Color = Habilita ? clWhite : clBtnFace;
                e->ReadOnly = !Habilita;
            }
        }
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::PintaRetencaoLiberada(vcl::TDBEdit* Edit, bool Liberada) {
    using namespace vcl;
    // Enabled, read-only, background and text colour change together, so a released amount stands
    // out and a locked one looks inactive.
    Edit->SetEnabled(Liberada);
    Edit->ReadOnly = !Liberada;
    Edit->Color = Liberada ? kAmarelo : clBtnFace;
    Edit->Font.Color = Liberada ? clBlack : kCinza;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::chkLiberaRetencaoPrincipalClick(rtl::TObject*) {
    const bool liberada = !Livre(chkLiberaRetencaoPrincipal);
    PintaRetencaoLiberada(edtPrincipalRetApurada, liberada);
    // Withdrawing the release recalculates, which replaces the typed amount with the procedure's
    // result. Granting it changes no value: the user starts from the computed amount.
    if (!liberada && MainEditando()) calculaRetencaoPrevidencia();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::chkLiberaRetencaoAdicionalClick(rtl::TObject*) {
    const bool liberada = !Livre(chkLiberaRetencaoAdicional);
    PintaRetencaoLiberada(edtAdicionalApurada, liberada);
    // The recalculation covers both retentions, so the principal is refreshed as well unless it is
    // released.
    if (!liberada && MainEditando()) calculaRetencaoPrevidencia();
}

// Touches only writability and colour; whether the rate edits are enabled is decided in
// habilitaCamposPrevidencia.
void TF_Nota_Entrada_Detalhe_Item_Novo::LiberaAliquotasPrevidencia(bool Libera) {
    for (vcl::TDBEdit* e : {edtPrincipalAliq, edtAliq15Anos, edtAliq20Anos, edtAliq25Anos}) {
        e->ReadOnly = !Libera;
        e->Color = Libera ? vcl::clWindow : vcl::clBtnFace;
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::tbPrevidenciaShow(rtl::TObject*) {
    // Uses the flag edtTipoImpostoExit copied into the item, so a reopened item gets the right
    // lock without looking up its tax type again.
    if (MainTable && MainTable->Active())
        LiberaAliquotasPrevidencia(Numero(*MainTable, "PERMITIR_ALIQUOTAS_DIVERSAS") != 0);
}

// ---- tax type and service type ----------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::btnTipoImpostoClick(rtl::TObject*) {
    const std::string sql = "SELECT /*PRG #1757*/ T.CODIGO_TIPO_IMPOSTO \"Código\", T.DESCRICAO \"Nome\"" +
                            TiposImposto(CodigoNumerico(Nota(), "SEQUENCIAL_CATEGORIA_ENTRADA")) +
                            " ORDER BY T.DESCRICAO";
    // A successful search goes through the same handler as a typed code, so the description, rates
    // and recalculation follow in both cases.
    if (PesquisaCodigo(*MainTable, edtTipoImposto, "CODIGO_TIPO_IMPOSTO", sql, 1, 2)) edtTipoImpostoExit(btnTipoImposto);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtTipoImpostoExit(rtl::TObject*) {
    db::TDataSet& i = *MainTable;
    // 1
    if (Vazio(i, "CODIGO_TIPO_IMPOSTO")) {
        // The null test keeps a mere pass through an empty field from putting the record into edit
        // mode.
        if (!i.FieldByName("DESCRICAO_TIPO_IMPOSTO").IsNull()) Escreve(i, "DESCRICAO_TIPO_IMPOSTO", rtl::Null);
        return;
    }
    // 2
    foundation_detail::Consulta t;
    // The filter is the one the search button uses, so a code that exists but is not allowed for
    // the entry category is reported as not found.
    t.Linha("SELECT /*PRG #1757*/ T.DESCRICAO, T.REINF_ALIQUOTA_PRINCIPAL, T.REINF_ALIQUOTA_CPRB,")
        .Linha("       T.REINF_ALIQUOTA_15_ANOS, T.REINF_ALIQUOTA_20_ANOS, T.REINF_ALIQUOTA_25_ANOS,")
        .Linha("       T.PERMITIR_ALIQUOTAS_DIVERSAS")
        .Linha(TiposImposto(CodigoNumerico(Nota(), "SEQUENCIAL_CATEGORIA_ENTRADA")))
        .Linha("   AND T.CODIGO_TIPO_IMPOSTO = :codigo_tipo_imposto");
    t.ParamByName("codigo_tipo_imposto").SetValue(Numero(i, "CODIGO_TIPO_IMPOSTO"));
    t.Open();
    if (t.IsEmpty()) {
        // On an unknown code only the description is cleared; the method returns before the rates
        // are touched.
        Escreve(i, "DESCRICAO_TIPO_IMPOSTO", rtl::Null);
        vcl::MessageDlg("Código tipo imposto informado não foi encontrado.\r Verifique o cadastro de Tipo Imposto!",
                        vcl::mtWarning, {vcl::mbOK}, 0);
        Foca(edtTipoImposto);
        return;
    }
    // 3: a supplier contributing on its gross revenue retains at the CPRB rate
    Escreve(i, "DESCRICAO_TIPO_IMPOSTO", t.FieldByName("DESCRICAO").Value());
    foundation_detail::Consulta f;
    f.Linha("SELECT /*PRG #1757*/ NVL(PREVIDENCIA_SOBRE_RECEITA_BRU, 0) FROM KORVA_MAT.FORNECEDOR")
        .Linha(" WHERE CODIGO_FORNECEDOR = :codigo_fornecedor");
    f.ParamByName("codigo_fornecedor").SetValue(Nota().FieldByName("CODIGO_FORNECEDOR").Value());
    f.Open();
    // A supplier without a row, or with a null indicator, falls to the principal rate. IsEmpty is
    // tested first so that no field of an empty result is read.
    const bool cprb = !f.IsEmpty() && Numero(f.Fields(0).Value()) == 1;
    // Plain SetValue is enough from here on, because the Escreve just above has already put a
    // browsing dataset into edit mode.
    i.FieldByName("PREV_ALIQUOTA").SetValue(t.FieldByName(cprb ? "REINF_ALIQUOTA_CPRB" : "REINF_ALIQUOTA_PRINCIPAL").Value());
    for (const char* anos : {"15", "20", "25"})
        i.FieldByName(std::string("PREV_ALIQUOTA_") + anos + "_ANOS")
            .SetValue(t.FieldByName(std::string("REINF_ALIQUOTA_") + anos + "_ANOS").Value());
    // Only nulls become zero, so that the procedure receives numbers; amounts already entered are
    // kept.
    for (const char* c : {"PREV_BASE_CALCULO", "PREV_RETENCAO_SUBCONTRATADO", "PREV_BASE_15_ANOS", "PREV_BASE_20_ANOS",
                          "PREV_BASE_25_ANOS", "PREV_RETENCAO_ADICIONAL"})
        if (i.FieldByName(c).IsNull()) i.FieldByName(c).SetValue(0);
    // The permission is stored with the item for tbPrevidenciaShow to read later.
    i.FieldByName("PERMITIR_ALIQUOTAS_DIVERSAS").SetValue(t.FieldByName("PERMITIR_ALIQUOTAS_DIVERSAS").Value());
    calculaRetencaoPrevidencia();
    LiberaAliquotasPrevidencia(Numero(t.FieldByName("PERMITIR_ALIQUOTAS_DIVERSAS").Value()) != 0);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::btnTipoServicoClick(rtl::TObject*) {
    if (PesquisaCodigo(*MainTable, edtTipoServico, "CODIGO_TIPO_SERVICO",
                       "SELECT /*PRG #1757*/ codigo \"Código\", descricao \"Descrição\""
                       " FROM korva_fis.v_reinf_classificacao_servicos ORDER BY descricao",
                       1, 2))
        edtTipoServicoExit(btnTipoServico);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtTipoServicoExit(rtl::TObject*) {
    db::TDataSet& i = *MainTable;
    if (Vazio(i, "CODIGO_TIPO_SERVICO")) {
        if (!i.FieldByName("DESCRICAO_TIPO_SERVICO").IsNull()) Escreve(i, "DESCRICAO_TIPO_SERVICO", rtl::Null);
        return;
    }
    // the classification's code is a number: looked up as one
    foundation_detail::Consulta c;
    c.Linha("SELECT /*PRG #1757*/ descricao FROM korva_fis.v_reinf_classificacao_servicos WHERE codigo = :codigo");
    c.ParamByName("codigo").SetValue(Numero(i, "CODIGO_TIPO_SERVICO"));
    c.Open();
    // A missing row and an empty description end the same way: the description is overwritten and
    // the user is sent back to the code.
    const rtl::Variant d = c.IsEmpty() ? rtl::Null : c.Fields(0).Value();
    Escreve(i, "DESCRICAO_TIPO_SERVICO", d);
    if (d.IsNullOrEmpty()) {
        vcl::MessageDlg("Código tipo serviço informado não foi encontrado.", vcl::mtWarning, {vcl::mbOK}, 0);
        Foca(edtTipoServico);
    }
}

// ---- the exits -------------------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::edtPrincipalAliqExit(rtl::TObject*) { calculaRetencaoPrevidencia(); }
void TF_Nota_Entrada_Detalhe_Item_Novo::edtPrevBaseCalculoExit(rtl::TObject*) { calculaRetencaoPrevidencia(); }
void TF_Nota_Entrada_Detalhe_Item_Novo::edtPrincipalRetApuradaExit(rtl::TObject*) { totalizaRetencaoPrevidencia(); }
void TF_Nota_Entrada_Detalhe_Item_Novo::edtAdicionalApuradaExit(rtl::TObject*) { totalizaRetencaoPrevidencia(); }

// ---- the processes -----------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::lblPrevProcessoPrincipalClick(rtl::TObject*) {
    // Type 0 opens the processes as "P". On an item not yet saved the sequence passed here is 0,
    // and abreProcessosRetencao reads it again after saving.
    abreProcessosRetencao(0, "PREV_VALOR_PROCESSO_PRINCIPAL", Numero(Nota(), "CODIGO_EMPRESA"),
                          Numero(*MainTable, "SEQUENCIAL_ITEM_ENTRADA"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::lblPrevProcessoAdicionalClick(rtl::TObject*) {
    abreProcessosRetencao(1, "PREV_VALOR_PROCESSO_ADICIONAL", Numero(Nota(), "CODIGO_EMPRESA"),
                          Numero(*MainTable, "SEQUENCIAL_ITEM_ENTRADA"));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::abreProcessosRetencao(int Tipo, const char* Campo, double CodigoEmpresa,
                                                              double SequencialItemEntrada) {
    // the item is stored first (the rows refer to it); a failed save opens nothing
    GravaSemEventoBefore();
    // The argument was read before the save, so for a new item it is still 0; the dataset is asked
    // again for the number.
    if (SequencialItemEntrada == 0) SequencialItemEntrada = Numero(*MainTable, "SEQUENCIAL_ITEM_ENTRADA");
    // The unique_ptr destroys the form when the method ends, also after an exception. The total
    // must therefore be taken from it before then.
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Item_Processos> f(vcl::CreateForm<TF_Nota_Entrada_Detalhe_Item_Processos>(
        this, CodigoEmpresa, std::string(Tipo == 0 ? "P" : "A"), SequencialItemEntrada));
    f->ShowModal();
    // The total is taken however the dialog was closed. Escreve is needed because the save may
    // have left the dataset browsing, and the recalculation that follows stores nothing outside
    // editing.
    Escreve(*MainTable, Campo, f->valorTotalDosProcessos());
    calculaRetencaoPrevidencia();
}
