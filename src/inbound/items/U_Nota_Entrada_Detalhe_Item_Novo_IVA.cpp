// The IVA tab, shown instead of the Brazilian tax tabs for a company in
// Paraguay: the heading is the ICMS situation code and the rate, base and
// value are the ICMS ones. Unlike the ICMS fields these exits run whether
// the edit is enabled or not (the material's IVA defaults lock them and
// still recompute), untick no liberation box and ask the re-check only for
// what changed.
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/items/detail/Item.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/DBCtrls.h"
#include "vcl/StdCtrls.h"

using namespace inbound_item;

namespace {

// A value typed over a computed one: the taxation is marked as changed by hand.
void MarcaAlteradaManual(db::TDataSet& i) {
    if (i.State() == db::dsBrowse) i.Edit();
    i.FieldByName("TRIBUTACAO_ALTERADA_MANUAL").SetValue(1);
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::B_RubroClick(rtl::TObject*) {
    if (PesquisaCodigo(*MainTable, DBEditRubro, "CODIGO_SITUACAO_TRIBUTARIA", kSqlSituacoesIcms))
        DBEditRubroExit(B_Rubro);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditRubroEnter(rtl::TObject*) {
    sit_trib_Old = Texto(*MainTable, "CODIGO_SITUACAO_TRIBUTARIA");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditRubroKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == 114 && B_Rubro->Enabled()) B_RubroClick(B_Rubro);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditRubroExit(rtl::TObject*) {
    db::TDataSet& i = *MainTable;
    auto descricao = [&](const rtl::Variant& v) {
        if (i.State() == db::dsBrowse) i.Edit();
        i.FieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").SetValue(v);
    };
    const std::string codigo = Texto(i, "CODIGO_SITUACAO_TRIBUTARIA");
    // An empty heading keeps the focus here: nothing is recomputed until one is given.
    if (rtl::Trim(codigo).empty()) {
        if (!i.FieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").IsNull()) descricao({});
        rtl::Abort();
    }
    const rtl::Variant d = U_KORVA::RetornaCampo("Korva_fis.Situacao_tributaria", "descricao",
                                                 "codigo_situacao_tributaria", "", rtl::Variant(codigo));
    descricao(d.IsNull() ? rtl::Variant(std::string()) : d);
    const std::string anterior = sit_trib_Old.IsNull() ? std::string() : sit_trib_Old.AsString();
    sit_trib_New = codigo;
    const bool mudou = codigo != anterior;
    ImprimeObsPelaTroca(anterior, codigo, mudou, !DBEditAliquotaIVA->Enabled(), true);
    const bool recalcula = mudou || DBEditInciso->CanFocus();
    Reverifica(*this, {.bICMS = recalcula, .vICMS = recalcula});
    Valor_Unitario();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditBaseIVAEnter(rtl::TObject*) {
    LembraValor("BASE_CALCULO_ICMS", base_Old);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditBaseIVAExit(rtl::TObject*) {
    base_New = ValorOuZero(*MainTable, "BASE_CALCULO_ICMS");
    const bool mudou = !Iguais(base_Old, base_New);
    // The amount typed here holds the tax; the re-check takes it out once.
    baseComImposto_ = mudou;
    Reverifica(*this, {.vICMS = mudou});
    baseComImposto_ = false;
    if (mudou) MarcaAlteradaManual(*MainTable);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditAliquotaIVAEnter(rtl::TObject*) { LembraValor("ICMS", aliq_Old); }

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditAliquotaIVAExit(rtl::TObject*) {
    Valor_Unitario();
    aliq_New = ValorOuZero(*MainTable, "ICMS");
    const bool mudou = !Iguais(aliq_Old, aliq_New);
    Reverifica(*this, {.bICMS = mudou, .vICMS = mudou});
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditImpostoIVAEnter(rtl::TObject*) {
    LembraValor("VALOR_ICMS_NFE", valor_icms_old);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditImpostoIVAExit(rtl::TObject*) {
    valor_icms_new = ValorOuZero(*MainTable, "VALOR_ICMS_NFE");
    if (!Iguais(valor_icms_old, valor_icms_new)) MarcaAlteradaManual(*MainTable);
}
