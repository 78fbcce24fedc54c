// The rate difference of an item bought from another state (its base and
// value from the database, in the item's DIFAL form) and the DIFAL sharing
// between the starting and the ending state, computed on the screen.

#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/items/detail/Item.h"
#include "inbound/taxrules/U_NotaEntradaRotinas.h"
#include "oraemu/Decimal.h"
#include "rtl/Currency.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"

using namespace inbound_item;
using oraemu::Decimal;

namespace {

const Decimal kCemDifal = Decimal::Of(int64_t(100));
const Decimal kUmDifal = Decimal::Of(int64_t(1));

// A column that is absent or null counts as zero, so the callers can test a rate by its sign
// alone.
Decimal ValorDifal(const db::TDataSet& d, const char* campo) {
    const db::TField* f = d.FindField(campo);
    return f && !f->IsNull() ? U_Geral::Exato(f->AsFloat()) : Decimal();
}
// Goes through FieldByName, so unlike in ValorDifal a column that is absent is an error and not
// silently passed over.
void GravaDifal(db::TDataSet& d, const char* campo, const Decimal& v) { d.FieldByName(campo).SetAsFloat(v.ToDouble()); }
// Ties to even, to the cent.
Decimal RTDifal(const Decimal& v) { return v.RoundHalfEven(2); }
// The percentage a of b, left unrounded so that each caller chooses its own rounding: 18 and 1000
// give 180. The two arguments may be swapped.
Decimal PctDifal(const Decimal& a, const Decimal& b) { return Decimal::Divide(a * b, kCemDifal); }

}  // namespace

// Both the rate difference and the DIFAL sharing take their form from here, so the two
// computations of one item follow the same rule.
std::string TF_Nota_Entrada_Detalhe_Item_Novo::FormaDifal() {
    db::TDataSet& i = *MainTable;
    // An occurrence-report category keeps the form the item already has.
    if (F_Nota_Entrada_Detalhe_Novo && F_Nota_Entrada_Detalhe_Novo->solicita_boletim_ocorrencia == 1)
        return Texto(i, "FORMA_CALCULO_DIFAL");
    const db::TDataSet& n = Nota();
    return U_NotaEntradaRotinas::retornaFormaCalculoDifal(
        Texto(i, "CODIGO_SITUACAO_TRIBUTARIA"), Texto(n, "UF_CLIENTE_FORNECEDOR"), Texto(n, "UF_EMPRESA"),
        Numero(n, "CODIGO_FORNECEDOR"), Numero(i, "CODIGO_MATERIAL"), Numero(n, "SEQUENCIAL_CATEGORIA_ENTRADA"),
        Numero(n, "NATUREZA_ESTABELECIMENTO"), Numero(n, "ENQUADRAMENTO"), Numero(i, "ID_CLASSIFICACAO_FISCAL"),
        Numero(i, "CODIGO_NATUREZA_OPERACAO"), n.FieldByName("DATA_ENTRADA").AsDateTime());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaDiferencialAliquota() {
    db::TDataSet& i = *MainTable;
    const std::string forma = FormaDifal();
    // Written before the checks below, so the item has its form even when no value is computed.
    i.FieldByName("FORMA_CALCULO_DIFAL").SetAsString(forma);
    if (Numero(i, "VALOR_MERCADORIA") <= 0 || V_TributacaoMonofasica) return;
    // Both are filled by the call, and are written together afterwards so that base and value
    // belong to the same computation. The base already in the item goes in as the last argument,
    // along with whether the box that releases it is ticked.
    rtl::Currency valor, base;
    U_NotaEntradaRotinas::calculaDifAliquota(forma, valor, base, Numero(i, "BASE_CALCULO_ICMS"),
                                             Numero(i, "DIFERENCIAL_ALIQUOTA"), Numero(i, "ALIQUOTA_ESTADO_ORIGEM"),
                                             Numero(i, "ALIQUOTA_ICMS_INTERNO"),
                                             CKLIBERABASEDIF->Checked() ? 1 : 0,
                                             Numero(i, "BASE_DIFERENCIAL_ALIQUOTA"));
    i.FieldByName("VALOR_DIFERENCIAL_ALIQUOTA").SetAsFloat(valor.ToDouble());
    i.FieldByName("BASE_DIFERENCIAL_ALIQUOTA").SetAsFloat(base.ToDouble());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AtualizaDiferencialAliquota() {
    if (SituacaoEm(Nota(), {"C", "F", "O", "R"}) || !MainEditando()) return;
    const db::TDataSet& i = *MainTable;
    // FormaDifal looks up the form by these four codes. While one is still blank, as on an item
    // being typed, the computation is put off and the old values stay.
    for (const char* c : {"CODIGO_MATERIAL", "ID_CLASSIFICACAO_FISCAL", "CODIGO_NATUREZA_OPERACAO",
                          "CODIGO_SITUACAO_TRIBUTARIA"})
        if (rtl::Trim(Texto(i, c)).empty()) return;
    CalculaDiferencialAliquota();
}

// Renews only the rate. AtualizaDiferencialAliquota reads that rate to get base and value, so the
// handlers below call this one first.
void TF_Nota_Entrada_Detalhe_Item_Novo::RecalculaDiferencaAliquota() {
    if (SituacaoEm(Nota(), {"C", "F", "O", "R"}) || !MainEditando()) return;
    db::TDataSet& i = *MainTable;
    i.FieldByName("DIFERENCIAL_ALIQUOTA")
        .SetAsFloat(U_NotaEntradaRotinas::calculaDiferencaAliquota(Numero(i, "ALIQUOTA_ICMS_INTERNO"),
                                                                   Numero(i, "ALIQUOTA_ESTADO_ORIGEM")));
    MarcaDiferencialAliquota();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaDifal() {
    // Looked up before RunAll: if the lookup itself fails, nothing is computed and the column
    // keeps its old form.
    const std::string forma = FormaDifal();
    // The form is written back however the computation ends. A write that
    // fails (the record not in edit) reaches the user like any other error;
    // after a failed computation it is the computation's error that goes on.
    rtl::RunAll({[&] { PartilhaDifal(forma); },
                 [&] { MainTable->FieldByName("FORMA_CALCULO_DIFAL").SetAsString(forma); }});
}

// Splits the DIFAL between the two states and takes out the poverty share. The worked numbers
// below use a base of 1000, an interstate rate of 12, a destination rate of 18 and a poverty rate
// of 2.
void TF_Nota_Entrada_Detalhe_Item_Novo::PartilhaDifal(const std::string& forma) {
    db::TDataSet& i = *MainTable;
    Decimal partilha = ValorDifal(i, "DIFAL_PERCENTUAL_PARTILHA");
    // No sharing percentage means that the ending state receives the whole, 100 percent.
    if (partilha.IsZero()) partilha = kCemDifal;
    Decimal pobreza = ValorDifal(i, "DIFAL_PERCENTUAL_POBREZA");
    // A negative poverty rate is treated as none, so it cannot raise the result when it is
    // subtracted later.
    if (pobreza.Sign() <= 0) pobreza = Decimal();
    const Decimal destino = ValorDifal(i, "DIFAL_ALIQUOTA_ICMS_DESTINO"),
                  interestadual = ValorDifal(i, "DIFAL_ALIQUOTA_INTERESTADUAL"),
                  reducao = ValorDifal(i, "DIFAL_ALIQUOTA_REDUCAO_DESTINO");

    if (destino.Sign() > 0 && interestadual.Sign() > 0 && partilha.Sign() > 0) {
        // Leaves the four result columns as they are, unlike missing rates, which set them to zero
        // at the end of the method.
        if (Numero(i, "VALOR_MERCADORIA") <= 0) return;
        const double baseIcms = Numero(i, "BASE_CALCULO_ICMS");
        const Decimal base = U_Geral::Exato(baseIcms);
        const double d = U_NotaEntradaRotinas::calculaDiferencaAliquota(destino.ToDouble(), interestadual.ToDouble());
        // First results by the item's form: r is the destination base and a the value of the
        // difference. Both are replaced below when a reduction applies or, outside form "U", a
        // poverty rate.
        Decimal r = U_Geral::Exato(U_NotaEntradaRotinas::calculaBaseDifAliquota(
                                       forma, baseIcms, d, interestadual.ToDouble(), destino.ToDouble(), 0, 0)
                                       .ToDouble());
        Decimal a = U_Geral::Exato(U_NotaEntradaRotinas::calculaValorDifAliquota(forma, baseIcms, r.ToDouble(), d,
                                                                                   destino.ToDouble(),
                                                                                   interestadual.ToDouble())
                                       .ToDouble());
        const Decimal w = RTDifal(PctDifal(interestadual, base));  // the starting state's ICMS
        if (forma != "U") {
            // With neither reduction nor poverty rate, r and a stand as they were returned.
            if (reducao.Sign() <= 0 && pobreza.Sign() <= 0) {
                GravaDifal(i, "DIFAL_BASE_ICMS_DESTINO", r);
            } else {
                // The destination base is rebuilt from the price without the starting state's
                // ICMS: 1000 - 120 = 880. A reduction of 10 percent would bring it to 792.
                Decimal c = U_Geral::Exato(RedondaValores((base - w).ToDouble(), 2));
                if (reducao.Sign() > 0) c = U_Geral::Exato(RedondaValores((c - PctDifal(reducao, c)).ToDouble(), 2));
                // The tax is part of its own base, so the rates are added to a share of that base:
                // (2 + 18) / 100 = 0.20.
                Decimal p = Decimal::Divide(pobreza + destino, kCemDifal);
                // If the poverty rate is what lifts the sum to 100 or more, the destination rate
                // is used alone: 95 + 10 falls back to 0.95.
                if (Compare(p, kUmDifal) >= 0 && Compare(destino, kCemDifal) < 0) p = Decimal::Divide(destino, kCemDifal);
                // A rate of 100 or more leaves nothing to divide by: no DIFAL.
                if (Compare(p, kUmDifal) >= 0) {
                    for (const char* c0 : {"DIFAL_BASE_ICMS_DESTINO", "DIFAL_VALOR_ICMS_INICIO",
                                           "DIFAL_VALOR_ICMS_DESTINO", "DIFAL_VALOR_COMBATE_POBREZA"})
                        i.FieldByName(c0).SetAsFloat(0);
                    return;
                }
                // Grossed up so that the base contains its tax: 880 / (1 - 0.20) = 1100. The exit
                // above keeps the divisor greater than zero.
                const Decimal novaBase =
                    U_Geral::Exato(RedondaValores(Decimal::Divide(c, kUmDifal - p).ToDouble(), 2));
                GravaDifal(i, "DIFAL_BASE_ICMS_DESTINO", novaBase);
                // Tax on the new base less what the starting state already received: 0.20 * 1100 -
                // 120 = 100.
                a = U_Geral::Exato(RedondaValores((p * novaBase).ToDouble(), 2)) - w;
            }
            // Taken on the item's ICMS base, not on the grossed-up one: 2 percent of 1000 is 20.
            const Decimal fcp = pobreza.Sign() <= 0
                                    ? Decimal()
                                    : U_Geral::Exato(RedondaValores(PctDifal(pobreza, base).ToDouble(), 2));
            GravaDifal(i, "DIFAL_VALOR_COMBATE_POBREZA", fcp);
            // The poverty share comes off before the split: 100 - 20 = 80, of which a sharing of
            // 60 percent gives the ending state 48.
            const Decimal fim = U_Geral::Exato(RedondaValores(PctDifal(a - fcp, partilha).ToDouble(), 2));
            GravaDifal(i, "DIFAL_VALOR_ICMS_DESTINO", fim);
            // The starting state gets the remainder, 80 - 48 = 32, and not a percentage of its
            // own, so what rounding takes from one share goes to the other.
            GravaDifal(i, "DIFAL_VALOR_ICMS_INICIO", U_Geral::Exato(RedondaValores((a - fcp - fim).ToDouble(), 2)));
        } else {
            // Stored before the reduction is applied: the column keeps the full base while the
            // values below follow the reduced one.
            GravaDifal(i, "DIFAL_BASE_ICMS_DESTINO", r);
            if (reducao.Sign() > 0) {
                // A reduction of 10 percent turns a base of 1000 into 900, and the value is then
                // worked out again as 162 - 120 = 42. Without a reduction the a from above is
                // kept.
                r = U_Geral::Exato(Redonda((r - PctDifal(reducao, r)).ToDouble(), 2));
                a = RTDifal(PctDifal(destino, r)) - w;
            }
            // In this form the poverty share is not taken out of a first; both states' shares are
            // percentages of the whole difference.
            GravaDifal(i, "DIFAL_VALOR_ICMS_DESTINO", RTDifal(PctDifal(partilha, a)));
            GravaDifal(i, "DIFAL_VALOR_ICMS_INICIO", RTDifal(PctDifal(a, kCemDifal - partilha)));
            // Uses r after any reduction: 2 percent of 900 is 18.
            GravaDifal(i, "DIFAL_VALOR_COMBATE_POBREZA", pobreza.Sign() <= 0 ? Decimal() : RTDifal(PctDifal(pobreza, r)));
        }
        return;
    }
    // A rate is missing or the sharing is negative: the results are cleared so that figures from
    // earlier rates do not remain in the item.
    for (const char* c : {"DIFAL_BASE_ICMS_DESTINO", "DIFAL_VALOR_ICMS_INICIO", "DIFAL_VALOR_ICMS_DESTINO",
                          "DIFAL_VALOR_COMBATE_POBREZA"})
        i.FieldByName(c).SetAsFloat(0);
    // Only a missing destination rate is reported; a missing interstate rate just leaves the
    // zeros.
    if (destino.Sign() <= 0) {
        vcl::MessageDlg("A Alíquota UF Término não foi informada.\rPor Favor Verifique!", vcl::mtWarning,
                        {vcl::mbOK});
        // Focusing a control that is hidden or disabled raises an error, hence the test.
        if (edtDifalAliquotaDestino->CanFocus()) edtDifalAliquotaDestino->SetFocus();
    }
}

// ---- the rate-difference group ---------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_AliquotaEstadoOrigemEnter(rtl::TObject*) {
    // Remembered for the exit handler, so that merely passing through the field recomputes
    // nothing.
    LembraValor("ALIQUOTA_ESTADO_ORIGEM", aliq_estado_origem_old);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_AliquotaEstadoOrigemExit(rtl::TObject*) {
    // Compared with the rate remembered on entry. Without this test each exit would overwrite the
    // stored difference, base and value.
    aliq_estado_origem_new = ValorOuZero(*MainTable, "ALIQUOTA_ESTADO_ORIGEM");
    if (Iguais(aliq_estado_origem_old, aliq_estado_origem_new)) return;
    RecalculaDiferencaAliquota();
    AtualizaDiferencialAliquota();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit37Enter(rtl::TObject*) {
    LembraValor("ALIQUOTA_ICMS_INTERNO", aliq_icms_interno_old);
}

// Same course as for the origin state's rate: the rate difference comes first, then the base and
// value that depend on it.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit37Exit(rtl::TObject*) {
    aliq_icms_interno_new = ValorOuZero(*MainTable, "ALIQUOTA_ICMS_INTERNO");
    if (Iguais(aliq_icms_interno_old, aliq_icms_interno_new)) return;
    RecalculaDiferencaAliquota();
    AtualizaDiferencialAliquota();
}

// No comparison with an old value here: each exit from the base field recomputes the rate and then
// the amounts.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditBASEDIFERENCIALExit(rtl::TObject*) {
    RecalculaDiferencaAliquota();
    AtualizaDiferencialAliquota();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit45Exit(rtl::TObject*) {
    Valor_Unitario();
    MarcaDiferencialAliquota();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cbxDifAliquotaClick(rtl::TObject*) {
    // Writing a field of a dataset that is not in edit raises an error, so a click while the item
    // is only viewed is ignored.
    if (!MainEditando()) return;
    MainTable->FieldByName("CREDITA_DIFERENCIAL_ALIQUOTA").SetAsInteger(cbxDifAliquota->Checked() ? 1 : 0);
    Valor_Unitario();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CKLIBERABASEDIFClick(rtl::TObject*) {
    if (!MainEditando()) return;
    // Unticking gives up the typed base and computes it anew. CanFocus is asked before
    // liberaCampoImposto runs, so it tells the state of the field from before this click.
    if (!CKLIBERABASEDIF->Checked() && DBEditBASEDIFERENCIAL->CanFocus()) CalculaDiferencialAliquota();
    U_NotaEntradaRotinas::liberaCampoImposto(*DBEditBASEDIFERENCIAL, CKLIBERABASEDIF);
}

// ---- the DIFAL tab -------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::tbDifalShow(rtl::TObject*) {
    if (edtDifalBaseDestino->CanFocus()) edtDifalBaseDestino->SetFocus();
}

// The order matters, and an error in CalculaDifal leaves the handler before the PIS/COFINS step.
void TF_Nota_Entrada_Detalhe_Item_Novo::btnCalculoDifalClick(rtl::TObject*) {
    CalculaDifal();
    RecalculaPisCofinsLiminar();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtDifaValorCombatePobrezaExit(rtl::TObject*) { RecalculaPisCofinsLiminar(); }

// A supplier under a court order excluding ICMS from the PIS base has its
// PIS/COFINS base rebuilt once the item's ICMS is known.
void TF_Nota_Entrada_Detalhe_Item_Novo::RecalculaPisCofinsLiminar() {
    const db::TDataSet& i = *MainTable;
    // Both conditions must hold: the supplier is marked for the exclusion and the item has a
    // highlighted ICMS greater than zero to exclude.
    if (fornecedorExcluiICMSBasePis(Numero(Nota(), "CODIGO_FORNECEDOR")) != 1 ||
        Numero(i, "VALOR_ICMS_DESTACADO_NFE") <= 0)
        return;
    // The two release boxes are passed negated: a ticked box sends false for its tax.
    verifica_situacao(Texto(i, "CODIGO_SITUACAO_TRIBUTARIA"), Texto(i, "SITUACAO_TRIBUTARIA_IPI"),
                      Texto(i, "SITUACAO_TRIBUTARIA_PIS"), false, false, false, false, false, true, false,
                      !chkLiberadoPIS->Checked(), !chkLiberadoCOFINS->Checked(), false, false);
}
