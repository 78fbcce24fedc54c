// The IPI, PIS/COFINS and ISS fields of the item: the two situation codes
// with their lookups, checks, descriptions and the PIS/COFINS defaults of
// the company's incidence, the credit base and type the CFOP allows, the
// rates and bases (a change takes the liberation back and recomputes only
// what it affects), and the presumed-credit rate the detail's item save
// takes for the PIS and COFINS credits.
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/items/detail/Item.h"
#include "inbound/taxrules/U_NotaEntradaRotinas.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/StdCtrls.h"

using namespace inbound_item;
using foundation_detail::Consulta;
using oraemu::Decimal;

namespace {

// The Windows virtual-key code of F3 (0x72), which the KeyDown handlers below compare with Key.
constexpr vcl::Word kF3 = 114;

// The trimmed text makes a column of blanks count as empty and a padded code equal to the same
// code typed without padding. The Enter and Exit handlers both read through it, so their
// comparison sees only real changes.
std::string Codigo(const db::TDataSet& i, const char* coluna) { return rtl::Trim(Texto(i, coluna)); }

// A column written only when it changes (the show step runs the exits on a
// record it has not put into edit).
void EscreveSeMuda(db::TDataSet& i, const char* coluna, const rtl::Variant& v) {
    db::TField* f = i.FindField(coluna);
    // A column the query does not carry is skipped silently. Values are compared by their text,
    // before any Edit, so a record shown with its descriptions already right stays in browse.
    if (!f || rtl::VarToStr(f->Value()) == rtl::VarToStr(v)) return;
    // Only a record in browse is put into edit; one already being inserted or edited takes the
    // value as it is.
    if (i.State() == db::dsBrowse) i.Edit();
    if (v.IsNull())
        f->Clear();
    else
        f->SetValue(v);
}

// The credit lookups' statement: the codes the CFOP allows, the CFOP
// written as the number its column holds.
std::string SqlCredito(const char* tabela, const char* tabelaCfop, const char* chave, const std::string& cfop) {
    // The two credit tables share the column name CODIGO_CREDITO, but their CFOP tables name the
    // link differently, hence chave. For the base lookup the join reads T.CODIGO_CREDITO =
    // TC.CODIGO_BASE_CREDITO.
    return std::string("SELECT /*PRG #1757*/ T.CODIGO_CREDITO \"Código\", T.DESCRICAO \"Descrição\"") + " FROM " +
           tabela + " T, " + tabelaCfop + " TC WHERE T.CODIGO_CREDITO = TC." + chave +
           " AND TC.CODIGO_NATUREZA_OPERACAO = " + cfop + " ORDER BY T.CODIGO_CREDITO";
}

}  // namespace

// ---- the rates and bases ---------------------------------------------------------------------------------

namespace {

using T = TF_Nota_Entrada_Detalhe_Item_Novo;

// One rate or base edit: its column, remembered pair, the boxes a change
// takes back, the amounts recomputed and whether the unit cost follows.
struct CampoValor {
    const char* coluna;
    // Pointers to members, not to values: the constants below belong to no form instance, and
    // Entra and Sai apply them to the form they are given.
    rtl::Variant T::*old;
    rtl::Variant T::*novo;
    // An initializer_list does not own its elements. The arrays here live as long as the constants
    // because each constant is brace-initialised in place; a copy that outlives its source would
    // point at a dead array.
    std::initializer_list<vcl::TDBCheckBox* T::*> caixas;
    // The constants fill these five flags by position, so a new flag goes at the end or every
    // constant below must be revised. More than one may be set: the PIS base sets both pis and
    // cofins.
    bool ipi, pis, cofins, iss, custo;
};

// A new IPI rate takes the IPI liberation back, recomputes the IPI value and refreshes the unit
// cost. The IPI base below does the same except for the unit cost.
const CampoValor kIPI{"IPI", &T::aliq_IPI_Old, &T::aliq_IPI_New, {&T::chkLiberadoIPI}, true, false, false, false, true};
const CampoValor kBaseIPI{"BASE_CALCULO_IPI", &T::base_ipi_old, &T::base_ipi_New, {&T::chkLiberadoIPI},
                          true, false, false, false, false};
// The PIS base takes both liberations back, while the COFINS base below takes back only its own;
// either one asks for both amounts again.
const CampoValor kBasePIS{"BASE_CALCULO_PIS", &T::base_pis_cofins_old, &T::base_pis_cofins_new,
                          {&T::chkLiberadoPIS, &T::chkLiberadoCOFINS}, false, true, true, false, false};
const CampoValor kBaseCOFINS{"BASE_CALCULO_COFINS", &T::Base_Calculo_Cofins_old, &T::Base_Calculo_Cofins_new,
                             {&T::chkLiberadoCOFINS}, false, true, true, false, false};
// The two rates, unlike the two bases, each touch their own tax only, and both refresh the unit
// cost.
const CampoValor kPIS{"ALIQUOTA_PERCENTUAL_PIS", &T::aliq_pis_old, &T::aliq_pis_new, {&T::chkLiberadoPIS},
                      false, true, false, false, true};
const CampoValor kCOFINS{"ALIQUOTA_PERCENTUAL_COFINS", &T::aliq_cofins_old, &T::aliq_cofins_new,
                         {&T::chkLiberadoCOFINS}, false, false, true, false, true};
// Neither ISS field refreshes the unit cost.
const CampoValor kBaseISS{"BASE_CALCULO_ISS", &T::base_iss_old, &T::base_iss_new, {&T::chkLiberadoISS},
                          false, false, false, true, false};
const CampoValor kISS{"ALIQUOTA_ISS", &T::aliq_iss_old, &T::aliq_iss_new, {&T::chkLiberadoISS},
                      false, false, false, true, false};

// Must run before Sai for the same constant: the value kept here is what Sai compares the column
// with.
void Entra(T& t, const CampoValor& c) { t.LembraValor(c.coluna, t.*c.old); }

// With the IPI rate going from 5 to 10, the new value is read, the pair differs, chkLiberadoIPI is
// reset, the re-check is asked for the IPI value if Livre allows it, and Valor_Unitario runs last.
void Sai(T& t, const CampoValor& c) {
    t.*c.novo = ValorOuZero(*t.MainTable, c.coluna);
    // The boxes are reset before the re-check because its flags are read from them through Livre;
    // the other way round, a liberation given for the old value would still decide them.
    if (!Iguais(t.*c.old, t.*c.novo))
        for (vcl::TDBCheckBox* T::*caixa : c.caixas) ResetaCaixa(t.*caixa);
    // Runs for an unchanged value too, so leaving the field always brings a re-check; only the
    // reset above depends on a change.
    Reverifica(t, {.vIPI = c.ipi && Livre(t.chkLiberadoIPI),
                   .vPIS = c.pis && Livre(t.chkLiberadoPIS),
                   .vCOF = c.cofins && Livre(t.chkLiberadoCOFINS),
                   .vISS = c.iss && Livre(t.chkLiberadoISS)});
    // Comes after the re-check, so that the unit cost is worked out once the amounts have been
    // gone over.
    if (c.custo) t.Valor_Unitario();
}

}  // namespace

// Both handlers of an edit must name the same constant, otherwise Sai would compare a column with
// the remembered value of another.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit5Enter(rtl::TObject*) { Entra(*this, kIPI); }
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit5Exit(rtl::TObject*) { Sai(*this, kIPI); }
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit47Enter(rtl::TObject*) { Entra(*this, kBaseIPI); }
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit47Exit(rtl::TObject*) { Sai(*this, kBaseIPI); }
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit52Enter(rtl::TObject*) { Entra(*this, kBasePIS); }
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit52Exit(rtl::TObject*) { Sai(*this, kBasePIS); }
void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_BaseCalculoCofinsEnter(rtl::TObject*) { Entra(*this, kBaseCOFINS); }
void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_BaseCalculoCofinsExit(rtl::TObject*) { Sai(*this, kBaseCOFINS); }
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit53Enter(rtl::TObject*) { Entra(*this, kPIS); }
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit53Exit(rtl::TObject*) { Sai(*this, kPIS); }
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit54Enter(rtl::TObject*) { Entra(*this, kCOFINS); }
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit54Exit(rtl::TObject*) { Sai(*this, kCOFINS); }
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit58Enter(rtl::TObject*) { Entra(*this, kBaseISS); }
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit58Exit(rtl::TObject*) { Sai(*this, kBaseISS); }
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit59Enter(rtl::TObject*) { Entra(*this, kISS); }
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit59Exit(rtl::TObject*) { Sai(*this, kISS); }

// ---- IPI situation code ---------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton11Click(rtl::TObject*) {
    // A code picked from the list takes the same path as a typed one: the exit handler is called
    // directly to validate it, fetch its description and re-check the item. Without a pick nothing
    // runs.
    if (PesquisaCodigo(*MainTable, DBEdit38, "SITUACAO_TRIBUTARIA_IPI",
                       "SELECT /*PRG #1757*/ DESCRICAO \"Descrição\", CODIGO_SITUACAO_IPI \"Código\""
                       " FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE OPERACAO = 'E' ORDER BY DESCRICAO"))
        DBEdit38Exit(SpeedButton11);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit38KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    // The key obeys the button's state, so disabling the button closes the lookup to the keyboard
    // as well.
    if (Key == kF3 && SpeedButton11->Enabled()) SpeedButton11Click(SpeedButton11);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit38Enter(rtl::TObject*) {
    sitTribIPIOld = Codigo(*MainTable, "SITUACAO_TRIBUTARIA_IPI");
}

// The order matters: the change is found against the code kept on entry, the liberation is taken
// back, the code is validated, and only an accepted code gets its description and the re-check.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit38Exit(rtl::TObject*) {
    db::TDataSet& i = *MainTable;
    // 1
    const std::string cst = Codigo(i, "SITUACAO_TRIBUTARIA_IPI");
    sitTribIPINew = cst;
    if (cst.empty()) {
        // Clearing the code is accepted: the old description goes, and neither the validation, the
        // box nor the amounts are touched.
        EscreveSeMuda(i, "DESCRICAO_SITUACAO_IPI", rtl::Variant());
        return;
    }
    // 2
    const bool mudou = rtl::VarToStr(sitTribIPIOld) != cst;
    // Done before the validation and the re-check, since the first is handed this box and the
    // second reads it through Livre.
    if (mudou) ResetaCaixa(chkLiberadoIPI);
    // 3
    if (!U_NotaEntradaRotinas::validaSituacaoTributariaIPI(cst, false, *DBEdit5, chkLiberadoIPI, *DBEdit48) &&
        PaisEmpresa() != kParaguai) {
        // The validation stands first in the condition, so it runs for a Paraguayan company too;
        // only its refusal is ignored there. The page is activated before the focus moves, as an
        // edit on a hidden page cannot take it.
        PageControl4->SetActivePage(tsIPI);
        Foca(DBEdit38);
        return;
    }
    // 4
    EscreveSeMuda(i, "DESCRICAO_SITUACAO_IPI",
            U_KORVA::RetornaCampo("KORVA_FIS.SITUACAO_TRIBUTARIA_IPI", "DESCRICAO", "CODIGO_SITUACAO_IPI", "",
                                  rtl::Variant(cst)));
    // 5
    Reverifica(*this, {.bIPI = mudou, .vIPI = Livre(chkLiberadoIPI)});
}

// ---- PIS/COFINS situation code ------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::b_sit_pis_cofinsClick(rtl::TObject*) {
    if (!PesquisaCodigo(*MainTable, DBEdit51, "SITUACAO_TRIBUTARIA_PIS",
                        "SELECT /*PRG #4489*/ CODIGO_SITUACAO_PIS_COFINS \"Código\", DESCRICAO \"Descrição\""
                        " FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE OPERACAO = 'E'"
                        " ORDER BY CODIGO_SITUACAO_PIS_COFINS",
                        1))
        return;
    // One code serves both taxes.
    MainTable->FieldByName("SITUACAO_TRIBUTARIA_COFINS").SetValue(MainTable->FieldByName("SITUACAO_TRIBUTARIA_PIS").Value());
    // Called after the COFINS column has its copy, so that the re-check at the end of the exit
    // finds both codes equal.
    DBEdit51Exit(b_sit_pis_cofins);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit51KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == kF3 && b_sit_pis_cofins->Enabled()) b_sit_pis_cofinsClick(b_sit_pis_cofins);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit51Enter(rtl::TObject*) {
    // The PIS column alone stands for the pair here and in the exit handler.
    sit_trib_pis_cofins_old = Codigo(*MainTable, "SITUACAO_TRIBUTARIA_PIS");
}

// Follows the order of the IPI handler, with one more step before the re-check: the code's rates,
// credit and deduction flags are written first, so that bases and amounts are asked for with them
// in place.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit51Exit(rtl::TObject*) {
    db::TDataSet& i = *MainTable;
    // 1
    const std::string cst = Codigo(i, "SITUACAO_TRIBUTARIA_PIS");
    if (cst.empty()) {
        EscreveSeMuda(i, "DESCRICAO_SITUACAO_PIS_COFINS", rtl::Variant());
        return;
    }
    // Set only for a code that is not empty; after a cleared field it still holds the previous
    // one.
    sit_trib_pis_cofins_new = cst;
    // 2
    const bool mudou = rtl::VarToStr(sit_trib_pis_cofins_old) != cst;
    if (mudou) ResetaLiberacoes({chkLiberadoPIS, chkLiberadoCOFINS});
    // 3
    if (!U_NotaEntradaRotinas::validaSituacaoTributariaPisCofins(cst, false, *DBEdit53, chkLiberadoCOFINS,
                                                                 chkLiberadoPIS, *DBEdit57, *DBEdit54, *DBEdit56) &&
        PaisEmpresa() != kParaguai) {
        PageControl4->SetActivePage(tsPISCOFINS);
        Foca(DBEdit51);
        return;
    }
    // 4
    EscreveSeMuda(i, "DESCRICAO_SITUACAO_PIS_COFINS",
            U_KORVA::RetornaCampo("KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", "Descricao",
                                  "CODIGO_SITUACAO_PIS_COFINS", " OPERACAO = 'E' ", rtl::Variant(cst)));
    // 5: a closed invoice keeps what it was closed with
    const db::TQuery& n = Nota();
    // Active is tested first, so SITUACAO is not read from a header query that is not open.
    if (n.Active() && Texto(n, "SITUACAO") != "F") {
        Consulta q;
        // The two tables have no join between them; each is pinned by its own code. A company with
        // no incidence set counts as 1 and gets the non-cumulative rates, while any value other
        // than 1 gets the cumulative ones.
        q.Linha("SELECT /*PRG #1757*/ S.CODIGO_TIPO_TRIBUTACAO, NVL(S.INCIDE_CUSTO_MEDIO, 0) INCIDE_CUSTO_MEDIO,")
            .Linha("       CASE WHEN NVL(E.INCIDENCIA_TRIB_PIS_COFINS, 1) = 1 THEN S.ALIQ_PIS_NAO_CUMULATIVO")
            .Linha("            ELSE S.ALIQ_PIS_CUMULATIVO END ALIQ_PIS_DEFAULT,")
            .Linha("       CASE WHEN NVL(E.INCIDENCIA_TRIB_PIS_COFINS, 1) = 1 THEN S.ALIQ_COFINS_NAO_CUMULATIVO")
            .Linha("            ELSE S.ALIQ_COFINS_CUMULATIVO END ALIQ_COFINS_DEFAULT,")
            .Linha("       NVL(S.POSSUI_EXCECAO_BASE_PIS_COFINS, 0) POSSUI_EXCECAO_BASE_PIS_COFINS,")
            .Linha("       NVL(S.DEDUZ_ICMS_BASE_PIS, 0) DEDUZ_ICMS_BASE_PIS,")
            .Linha("       NVL(S.DEDUZ_ICMS_BASE_COFINS, 0) DEDUZ_ICMS_BASE_COFINS,")
            .Linha("       NVL(S.DEDUZ_FECP_BASE_PIS, 0) DEDUZ_FECP_BASE_PIS,")
            .Linha("       NVL(S.DEDUZ_FECP_BASE_COFINS, 0) DEDUZ_FECP_BASE_COFINS")
            .Linha("  FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S, KORVA_FIS.EMPRESA E")
            .Linha(" WHERE S.CODIGO_SITUACAO_PIS_COFINS = :CODIGO")
            .Linha("   AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA");
        q.ParamByName("CODIGO").SetAsString(cst);
        // The company is the invoice header's, not a column of the item.
        q.ParamByName("CODIGO_EMPRESA").SetValue(n.FieldByName("CODIGO_EMPRESA").Value());
        q.Open();
        // A code without a row leaves boxes, flags and rates as they are; the re-check below still
        // runs.
        if (!q.IsEmpty()) {
            // The CST's credit is the default of a new code only: the same
            // code (a stored item shown again) keeps the credit it was
            // stored with, the automatic rules' included.
            const bool credita = Numero(q, "CODIGO_TIPO_TRIBUTACAO") == 1 && Numero(q, "INCIDE_CUSTO_MEDIO") == 1;
            // Both boxes follow the one code: ticked when it has taxation type 1 and enters the
            // average cost. They are disabled in either case, whether or not the code is new.
            for (vcl::TDBCheckBox* c : {cbPis, cbCofins}) {
                if (mudou && c->Checked() != credita) c->SetChecked(credita);
                c->SetEnabled(false);
            }
            // Unlike the credit and the rates, these flags are refreshed for an unchanged code
            // too, so an open invoice shown again takes the table's present settings. Where they
            // already agree, the record is not put into edit.
            for (const char* c : {"POSSUI_EXCECAO_BASE_PIS_COFINS", "DEDUZ_ICMS_BASE_PIS", "DEDUZ_ICMS_BASE_COFINS",
                                  "DEDUZ_FECP_BASE_PIS", "DEDUZ_FECP_BASE_COFINS"})
                EscreveSeMuda(i, c, q.FieldByName(c).Value());
            // The default rates replace the item's only for a new code, so a rate typed by hand
            // survives the item being shown again. They go straight to the columns without the
            // rate edits' exits, which leaves the recomputing to step 6. A null default clears the
            // rate.
            if (mudou) {
                EscreveSeMuda(i, "ALIQUOTA_PERCENTUAL_PIS", q.FieldByName("ALIQ_PIS_DEFAULT").Value());
                EscreveSeMuda(i, "ALIQUOTA_PERCENTUAL_COFINS", q.FieldByName("ALIQ_COFINS_DEFAULT").Value());
            }
        }
    }
    // 6
    Reverifica(*this, {.bPC = mudou, .vPIS = Livre(chkLiberadoPIS), .vCOF = Livre(chkLiberadoCOFINS)});
}

// ---- credit base and credit type ----------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::b_base_creditoClick(rtl::TObject*) {
    // The list holds only the codes linked to the item's CFOP, and the pick still goes through the
    // exit handler's check.
    if (PesquisaCodigo(*MainTable, DBEdit49, "CODIGO_BASE_CREDITO",
                       SqlCredito("KORVA_FIS.BASE_CREDITO_PIS_COFINS", "KORVA_FIS.BASE_CREDITO_CFOP",
                                  "CODIGO_BASE_CREDITO", CodigoNumerico(*MainTable, "CODIGO_NATUREZA_OPERACAO")),
                       1))
        DBEdit49Exit(b_base_credito);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_tipo_creditoClick(rtl::TObject*) {
    if (PesquisaCodigo(*MainTable, DBEdit50, "CODIGO_TIPO_CREDITO",
                       SqlCredito("KORVA_FIS.TIPO_CREDITO_PIS_COFINS", "KORVA_FIS.TIPO_CREDITO_CFOP",
                                  "CODIGO_TIPO_CREDITO", CodigoNumerico(*MainTable, "CODIGO_NATUREZA_OPERACAO")),
                       1))
        DBEdit50Exit(b_tipo_credito);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit49KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == kF3 && b_base_credito->Enabled()) b_base_creditoClick(b_base_credito);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit50KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == kF3 && b_tipo_credito->Enabled()) b_tipo_creditoClick(b_tipo_credito);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit49Exit(rtl::TObject*) {
    db::TDataSet& i = *MainTable;
    // An empty code is allowed and is not checked against the CFOP; only its description is
    // cleared.
    if (Codigo(i, "CODIGO_BASE_CREDITO").empty()) return EscreveSeMuda(i, "DESCRICAO_BASE_CREDITO", rtl::Variant());
    if (U_NotaEntradaRotinas::validaBaseCreditoPisCofins(*DBText14, Numero(i, "CODIGO_NATUREZA_OPERACAO"),
                                                         Numero(i, "CODIGO_BASE_CREDITO")))
        return;
    // The message was shown: the clerk stays in the field.
    Foca(DBEdit49);
    // Abort raises the silent exception, so nothing after it runs and the focus has to be set
    // before. When the exit was called from the lookup button, it ends that click as well.
    rtl::Abort();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit50Exit(rtl::TObject*) {
    db::TDataSet& i = *MainTable;
    if (Codigo(i, "CODIGO_TIPO_CREDITO").empty()) return EscreveSeMuda(i, "DESCRICAO_TIPO_CREDITO", rtl::Variant());
    if (U_NotaEntradaRotinas::validaTipoCreditoPisCofins(*DBText15, Numero(i, "CODIGO_NATUREZA_OPERACAO"),
                                                         Numero(i, "CODIGO_TIPO_CREDITO")))
        return;
    Foca(DBEdit50);
    // Same rule as the credit base: focus first, then the silent exception that stops the caller.
    rtl::Abort();
}

// ---- the presumed-credit rates --------------------------------------------------------------------------------

double TF_Nota_Entrada_Detalhe_Item_Novo::BuscaAliquotaObservacaoImposto(int Imposto, double CodigoNaturezaOperacao,
                                                                         double CodigoEmpresa) {
    // A failed query and a missing row both give 0, so the caller needs no error handling and
    // cannot tell them from a rate of zero.
    try {
        Consulta q;
        // A row without a company matches every company, because its null is replaced by the
        // company asked for.
        q.Linha("SELECT /*PRG #1757*/ obs.aliquota FROM KORVA_MAT.OBSERVACAO_IMPOSTO obs")
            .Linha(" WHERE obs.sequencial_natureza_operacao = :sequencial_natureza_operacao")
            .Linha("   AND obs.codigo_tipo_imposto = :codigo_tipo_imposto")
            .Linha("   AND nvl(obs.codigo_empresa, :codigo_empresa) = :codigo_empresa");
        q.ParamByName("sequencial_natureza_operacao").SetAsFloat(CodigoNaturezaOperacao);
        q.ParamByName("codigo_tipo_imposto").SetValue(Imposto);
        q.ParamByName("codigo_empresa").SetAsFloat(CodigoEmpresa);
        q.Open();
        return q.IsEmpty() ? 0 : Numero(q, "ALIQUOTA");
    } catch (const std::exception&) {
        return 0;
    }
}

// Returns a fraction, not a percentage. With a presumed credit of 60 and a rate of 1.65, 60 / 100
// = 0.6, then 0.6 * 1.65 / 100 = 0.0099; with no presumed credit the result is 1.65 / 100 =
// 0.0165.
double TF_Nota_Entrada_Detalhe_Item_Novo::BuscaAliquotaPisCofins(db::TDataSet& QueryItem, int Imposto) {
    // 1: the product's classification, else the material's own
    Decimal presumido;
    try {
        Consulta q;
        // The outer joins keep the material's row when it has no product or no classification. The
        // product's credit wins whenever it is not null, so a stored 0 there is kept and does not
        // fall back to the material's.
        q.Linha("SELECT /*PRG #1757*/ NVL(CFP.CREDITO_PRESUMIDO_PIS_COFINS, CFM.CREDITO_PRESUMIDO_PIS_COFINS)")
            .Linha("       CREDITO_PRESUMIDO")
            .Linha("  FROM KORVA_MAT.MATERIAL M, KORVA_VEN.PRODUTO P, KORVA_FIS.CLASSIFICACAO_FISCAL CFP,")
            .Linha("       KORVA_FIS.CLASSIFICACAO_FISCAL CFM")
            .Linha(" WHERE M.CODIGO_MATERIAL = :codigo_material")
            .Linha("   AND P.CODIGO_MATERIAL(+) = M.CODIGO_MATERIAL")
            .Linha("   AND CFP.ID_CLASSIFICACAO_FISCAL(+) = P.ID_CLASSIFICACAO_FISCAL")
            .Linha("   AND CFM.ID_CLASSIFICACAO_FISCAL(+) = M.ID_CLASSIFICACAO_FISCAL");
        q.ParamByName("codigo_material").SetValue(QueryItem.FieldByName("CODIGO_MATERIAL").Value());
        q.Open();
        if (!q.IsEmpty()) presumido = Decimal::Divide(Valor(q, "CREDITO_PRESUMIDO"), Decimal::Of(int64_t(100)));
    } catch (const std::exception&) {
        // A failed lookup counts as no presumed credit, and the plain rate below applies.
        presumido = Decimal();
    }
    // 2
    const Decimal aliquota = U_Geral::Exato(BuscaAliquotaObservacaoImposto(
        Imposto, Numero(QueryItem, "CODIGO_NATUREZA_OPERACAO"), Numero(QueryItem, "CODIGO_EMPRESA")));
    // 3
    const Decimal cem = Decimal::Of(int64_t(100));
    // The arithmetic stays in Decimal and becomes a double once, at the end, so that no binary
    // rounding enters the intermediate steps. A presumed credit of zero or less is ignored rather
    // than multiplied in, which would bring the rate to zero or below.
    return (presumido.Sign() > 0 ? Decimal::Divide(presumido * aliquota, cem) : Decimal::Divide(aliquota, cem))
        .ToDouble();
}
