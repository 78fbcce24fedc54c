// The item's CFOP and ICMS situation code: their lookups and keys, the
// checks that refuse a CFOP or a code change, the credit base and type the
// CFOP brings, and the screen state that follows (the DIFAL tab, the
// exemption edits, the monophasic captions and the tax re-check).
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/items/detail/Item.h"
#include "inbound/taxrules/U_NotaEntradaRotinas.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

using namespace inbound_item;
using foundation_detail::Consulta;

namespace {


// Refuses with the message, the focus back on the edit.
[[noreturn]] void Recusa(const std::string& msg, vcl::TWinControl* edit, vcl::TMsgDlgType tipo = vcl::mtError) {
    // The message closes before the focus moves. Abort then unwinds the whole event, so callers
    // need no else or return after a refusal.
    vcl::MessageDlg(msg, tipo, {vcl::mbOK});
    Foca(edit);
    rtl::Abort();
}

// Returns the tax type as trimmed text, or empty when there is no code, no row or no type. Callers
// compare it with "1" or convert it with 0 as the default.
std::string TipoTributacao(const std::string& cst) {
    if (cst.empty()) return {};
    const rtl::Variant v = U_KORVA::RetornaCampo("Korva_fis.Situacao_tributaria", "codigo_tipo_tributacao",
                                                 "codigo_situacao_tributaria", "", rtl::Variant(cst));
    return v.IsNullOrEmpty() ? std::string() : rtl::Trim(v.AsString());
}

// The code's text as the field-change pattern keeps it (empty when null).
std::string CstDe(const db::TDataSet& i) { return Texto(i, "CODIGO_SITUACAO_TRIBUTARIA"); }

}  // namespace

// ---- CFOP ---------------------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit18Enter(rtl::TObject*) {
    // Keeps the CFOP as it was on entry. DBEdit18Exit compares it with CFOP_new to decide whether
    // the credit base and type are replaced or kept.
    Cfop_Old = ValorOuZero(*MainTable, "CODIGO_NATUREZA_OPERACAO");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit18KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == 114 && b_cfop->Enabled()) b_cfopClick(b_cfop);
}

// Lists entry natures only, narrowed by the same state rule that DBEdit18Exit enforces, so the two
// must change together. With the company in SP, a partner in SP gives DE, one in RJ gives FE and
// one marked EX gives EI. A freight invoice gets no state filter.
void TF_Nota_Entrada_Detalhe_Item_Novo::b_cfopClick(rtl::TObject*) {
    const db::TDataSet& n = Nota();
    std::string sql =
        "SELECT /*PRG #1757*/ NOME \"Descrição\", CODIGO_NATUREZA_OPERACAO \"Código\""
        " FROM KORVA_MAT.NATUREZA_OPERACAO WHERE OPERACAO = 'E'";
    if (Numero(n, "EH_FRETE") != 1) {
        const std::string ufEmpresa = Texto(n, "UF_EMPRESA"), ufParceiro = Texto(n, "UF_CLIENTE_FORNECEDOR");
        sql += ufEmpresa == ufParceiro ? " AND TIPO_NATUREZA = 'DE'"
               : ufParceiro == "EX"    ? " AND TIPO_NATUREZA = 'EI'"
                                       : " AND TIPO_NATUREZA = 'FE'";
    }
    sql += " ORDER BY NOME";
    if (PesquisaCodigo(*MainTable, DBEdit18, "CODIGO_NATUREZA_OPERACAO", sql)) DBEdit18Exit(b_cfop);
}

// Runs the exit checks on the caller's dataset. MainTable stays pointed at that dataset
// afterwards, and Cfop_Old is used as it stands because the enter event does not run.
void TF_Nota_Entrada_Detalhe_Item_Novo::SaidaCFOP(db::TQuery* MTable) {
    MainTable = MTable;
    DBEdit18Exit(DBEdit18);
}

// Validates the CFOP, fills the credit data, checks the nature against the states and recalculates
// last. A refusal aborts at once, so later steps can count on the earlier ones having passed.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit18Exit(rtl::TObject*) {
    // The DIFAL tab follows the CFOP however the checks end.
    struct Aba {
        // The destructor does the work because it also runs when Abort unwinds the method. It
        // reads the CFOP at that moment, after any clearing done below.
        TF_Nota_Entrada_Detalhe_Item_Novo* t;
        ~Aba() { t->habilitaAbaDifal(); }
    } aba{this};
    db::TDataSet& i = *MainTable;
    const db::TDataSet& n = Nota();
    CFOP_new = ValorOuZero(i, "CODIGO_NATUREZA_OPERACAO");
    // A text of blanks counts as empty and is turned into null. The null test avoids opening the
    // item for edit when there is nothing to clear, and the exit is aborted in both cases.
    if (rtl::Trim(Texto(i, "CODIGO_NATUREZA_OPERACAO")).empty()) {
        if (!i.FieldByName("CODIGO_NATUREZA_OPERACAO").IsNull()) {
            if (i.State() == db::dsBrowse) i.Edit();
            i.FieldByName("CODIGO_NATUREZA_OPERACAO").Clear();
        }
        rtl::Abort();
    }
    const double cfop = Numero(i, "CODIGO_NATUREZA_OPERACAO");
    const std::string cfopTexto = rtl::FloatToStr(cfop);  // a variant nature keeps its decimal
    // A company in Paraguay skips the entry validation and the credit setup; for it the nature
    // lookup further down is the check that the CFOP exists.
    if (PaisEmpresa() != kParaguai) {
        if (!U_NotaEntradaRotinas::validaNaturezaOperacaoEntrada(cfop)) {
            Foca(DBEdit18);
            rtl::Abort();
        }
        // The parameter changes with each CFOP, so the query has to be closed and opened again
        // before its row is read.
        db::TQuery& q = *Q_BaseCreditoCFOP;
        q.Close();
        q.ParamByName("CODIGO_NATUREZA_OPERACAO").SetAsFloat(cfop);
        q.Open();
        // Base and type are both required: a CFOP with only one of them is refused just like one
        // with none.
        if (q.IsEmpty() || q.FieldByName("CODIGO_BASE_CREDITO").IsNull() ||
            q.FieldByName("CODIGO_TIPO_CREDITO").IsNull()) {
            if (i.State() == db::dsBrowse) i.Edit();
            // All four fields are emptied before the refusal, so the item does not keep credit
            // data that belonged to the previous CFOP. FindField gives null for a column the
            // item's query lacks, and that column is passed over.
            for (const char* c : {"CODIGO_BASE_CREDITO", "DESCRICAO_BASE_CREDITO", "CODIGO_TIPO_CREDITO",
                                  "DESCRICAO_TIPO_CREDITO"})
                if (db::TField* f = i.FindField(c)) f->Clear();
            Recusa("É necessário parametrizar a Base de Crédito e o Tipo de Crédito no cadastro de Natureza de "
                   "Operação, para o CFOP " +
                       cfopTexto + "! Por favor, verifique!",
                   DBEdit18);
        }
        if (i.State() != db::dsEdit && i.State() != db::dsInsert) i.Edit();
        const bool mudou = !Iguais(Cfop_Old, CFOP_new);
        // The descriptions go along where the item's query carries them.
        auto copia = [&](const char* codigo, const char* descricao) {
            // With the CFOP unchanged, a value already in the item is kept and only a null one is
            // filled. If the base is set and the type is null, only the type is copied. A changed
            // CFOP replaces both.
            if (!mudou && !i.FieldByName(codigo).IsNull()) return;
            i.FieldByName(codigo).SetValue(q.FieldByName(codigo).Value());
            if (db::TField* f = i.FindField(descricao)) f->SetValue(q.FieldByName(descricao).Value());
        };
        copia("CODIGO_BASE_CREDITO", "DESCRICAO_BASE_CREDITO");
        copia("CODIGO_TIPO_CREDITO", "DESCRICAO_TIPO_CREDITO");
    }
    {
        Consulta c;
        c.Linha("SELECT /*PRG #1757*/ TIPO_NATUREZA, NOME FROM KORVA_MAT.NATUREZA_OPERACAO")
            .Linha(" WHERE CODIGO_NATUREZA_OPERACAO = :codigo_natureza_operacao");
        c.ParamByName("codigo_natureza_operacao").SetAsFloat(cfop);
        c.Open();
        if (c.IsEmpty()) Recusa("CFOP inexistente !", DBEdit18);
        // Only an invoice with EH_FRETE 0 has its states checked and its description refreshed
        // here.
        if (Numero(n, "EH_FRETE") == 0) {
            const bool verifica = Numero(U_KORVA::RetornaConfiguracao("codigo_pais_empresa")) != kParaguai;
            const std::string tipo = Texto(c, "TIPO_NATUREZA");
            const std::string ufEmpresa = Texto(n, "UF_EMPRESA"), ufParceiro = Texto(n, "UF_CLIENTE_FORNECEDOR");
            // The three tests split the cases. For a company in SP and a partner marked EX, the
            // first passes because the states differ, the second demands EI, and the third leaves
            // EX out so that EI is not refused for not being FE.
            if (verifica && ufEmpresa == ufParceiro && tipo != "DE")
                Recusa("Não pode utilizar este CFOP, pois não é de Dentro do Estado!", DBEdit18);
            if (verifica && ufParceiro == "EX" && tipo != "EI")
                Recusa("Não pode utilizar esta CFOP, pois não é Exportação/Importação !", DBEdit18);
            if (verifica && ufEmpresa != ufParceiro && tipo != "FE" && ufParceiro != "EX")
                Recusa("Não pode utilizar este CFOP, pois não é Fora do Estado!", DBEdit18);
            if (i.State() == db::dsBrowse) i.Edit();
            // Written after the state checks, so a CFOP refused for its state does not leave its
            // name in the item.
            i.FieldByName("DESCRICAO_NATUREZA_OPERACAO").SetValue(c.FieldByName("NOME").Value());
        }
    }
    Valor_Unitario();
}

// The first digit decides: 2 is an entry from another state and 3 one from abroad, so 2102 shows
// the tab and 1102 hides it. V_CteDifal shows it for any CFOP, even an empty one. The empty test
// must come before the digit is read.
void TF_Nota_Entrada_Detalhe_Item_Novo::habilitaAbaDifal() {
    const std::string cfop = Texto(*MainTable, "CODIGO_NATUREZA_OPERACAO");
    const bool difal = (!cfop.empty() && (cfop[0] == '2' || cfop[0] == '3')) || V_CteDifal;
    tbDifal->SetEnabled(difal);
    tbDifal->SetTabVisible(difal);
}

// ---- ICMS situation code ---------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit20Enter(rtl::TObject*) { sit_trib_Old = CstDe(*MainTable); }

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit20KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == 114 && b_STributaria->Enabled()) b_STributariaClick(b_STributaria);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit20KeyPress(rtl::TObject*, char32_t& Key) {
    // Lets digits and backspace (8) through; setting the key to 0 discards the rest.
    if (!(Key >= U'0' && Key <= U'9') && Key != 8) Key = 0;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_STributariaClick(rtl::TObject*) {
    if (PesquisaCodigo(*MainTable, DBEdit20, "CODIGO_SITUACAO_TRIBUTARIA", kSqlSituacoesIcms))
        DBEdit20Exit(b_STributaria);
}

// Keeps a stored item on the side it came from: monophasic codes may change among themselves and
// so may the others, but neither may cross over. It applies only in edit state, so a new item may
// take either kind.
void TF_Nota_Entrada_Detalhe_Item_Novo::validaTrocaSituacaoMonofasica() {
    if (MainTable->State() != db::dsEdit) return;
    const bool mono = CstMonofasica(CstDe(*MainTable));
    if (V_SituacaoTributariaIcmsOrigemMonofasica && !mono)
        Recusa("Não é possível gravar! A Situação Tributária de ICMS deste item é de Tributação Monofásica e não "
               "pode ser modificada para outra que não seja do mesmo tipo!",
               DBEdit20, vcl::mtInformation);
    if (!V_SituacaoTributariaIcmsOrigemMonofasica && mono)
        Recusa("Não é possível gravar! A Situação Tributária de ICMS deste item NÃO é de Tributação Monofásica e "
               "não pode ser modificada para uma que seja do tipo Monofásico. A alteração deve ser feita para uma "
               "situação tributária do mesmo tipo.",
               DBEdit20, vcl::mtInformation);
}

// The order matters: the change of kind is refused first, then the shared flags are set, then the
// fields are enabled, and the recalculations come last because they read those flags. Much of it
// runs only when the code differs from the one kept on entry.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit20Exit(rtl::TObject*) {
    db::TDataSet& i = *MainTable;
    const db::TDataSet& n = Nota();
    // Opens the item for edit at the first write, so an exit that writes nothing leaves a browsing
    // item alone.
    auto escreve = [&](const char* c, const rtl::Variant& v) {
        if (i.State() == db::dsBrowse) i.Edit();
        i.FieldByName(c).SetValue(v);
    };
    // 1
    if (rtl::Trim(CstDe(i)).empty()) {
        // An empty code is accepted: its description is set to null if it had one, and the exit
        // ends without an abort or any recalculation.
        if (!i.FieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").IsNull()) escreve("DESCRICAO_SITUACAO_TRIBUTARIA", {});
        return;
    }
    // 2
    validaTrocaSituacaoMonofasica();
    // 3
    const std::string anterior = sit_trib_Old.IsNull() ? std::string() : sit_trib_Old.AsString();
    const std::string cst = CstDe(i);
    sit_trib_New = cst;
    // Must be set before step 7, because habilitaCamposDesoneracao does nothing while it is true,
    // and before step 9, which passes it on negated.
    V_TributacaoMonofasica = CstMonofasica(cst);
    // A null code on entry was turned into empty text, so going from null to "000" counts as a
    // change, while leaving "000" as it was does not.
    const bool mudou = cst != anterior;
    // 4: the recomputation below rewrites the ICMS value
    if (mudou) {
        ResetaCaixa(chkLiberadoICMS);
    }
    const double regime = Categoria("POSSUI_REGIME_ESPECIAL");
    const double transferencia = Categoria("NOTA_TRANSFERENCIA_ICMS");
    // 5, 6
    if ((transferencia == 1 || regime == 1) && cst == "090") {
        // For code "090" under a special regime or an ICMS transfer, the usual validation is
        // skipped and rate and base are opened for typing. With automatic entry tax they stay as
        // they are.
        if (!vImpostoEntradaAutomatico) {
            vHabilitaCheck = true;
            Habilita(DBEdit4, true);
            Habilita(DBEdit43, true);
        }
    } else {
        if (!U_NotaEntradaRotinas::validaSituacaoTributariaICMS(
                cst, false, *DBEdit4, *DBEdit44, chkLiberadoICMS,
                rtl::FormatFloat("0", Numero(n, "SEQUENCIAL_CATEGORIA_ENTRADA")), regime, transferencia)) {
            // After a failed validation the exit normally stops here, so the description and the
            // taxes are not updated for this code. For a company in Paraguay it only records the
            // flag and goes on.
            vHabilitaCheck = false;
            if (PaisEmpresa() != kParaguai) {
                // The page is brought forward first, since an edit on a hidden page cannot take
                // the focus.
                PageControl4->SetActivePage(tsICMS);
                Foca(DBEdit20);
                return;
            }
        }
    }
    // 7
    habilitaCamposDesoneracao(Edt_AliquotaDesoneracao, Edt_ValorDesoneracao, chkLiberadaValorDesoneracao,
                              int(regime));
    // 8
    const rtl::Variant descricao = U_KORVA::RetornaCampo("Korva_fis.Situacao_tributaria", "descricao",
                                                         "codigo_situacao_tributaria", "", rtl::Variant(cst));
    escreve("DESCRICAO_SITUACAO_TRIBUTARIA", descricao);
    const std::string tipoNovo = TipoTributacao(cst);
    // A code without a type becomes 0. The value is used in step 12 to set up the highlighted
    // ICMS.
    V_CodigoTipoTributacao = int(rtl::StrToInt64Def(tipoNovo, 0));
    // 9
    ImprimeObsPelaTroca(anterior, cst, mudou, !vHabilitaCheck, !V_TributacaoMonofasica);
    // 10
    if (mudou) {
        // The highlighted value was entered under the previous code, so it is dropped when the
        // code changes.
        escreve("VALOR_ICMS_DESTACADO_NFE", 0);
        if (V_TributacaoMonofasica) {
            AplicaTributacaoMonofasica();
            // Cleared after the monophasic rule has been applied, so all four release flags end at
            // 0 whatever that call did to them.
            for (const char* c : {"LIBERA_QBCMONORETEN", "LIBERA_VICMSMONORETEN", "LIBERA_QBCMONORET",
                                  "LIBERA_VICMSMONORET"})
                escreve(c, 0);
        } else {
            // Leaving these amounts in place would carry monophasic tax into an item that no
            // longer has it. MOTREDADREM is the exception in the group: it is set to 9, not 0.
            for (const char* c : {"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN"}) escreve(c, 0);
            escreve("MOTREDADREM", 9);
            for (const char* c : {"QBCMONORET", "ADREMICMSRET", "VICMSMONORET", "VICMSMONOOP", "VICMSMONODIF"})
                escreve(c, 0);
            ajustaRotulosMonofasico(false);
        }
    }
    // 11
    const std::string ipi = Texto(i, "SITUACAO_TRIBUTARIA_IPI"), pis = Texto(i, "SITUACAO_TRIBUTARIA_PIS");
    // The one variable flag is false while the ICMS release box is ticked. It is read after step
    // 4, so it sees the box as the reset left it. Step 13 makes a second call for some suppliers,
    // with flags that depend on the PIS and COFINS release boxes, and so must follow this one.
    verifica_situacao(cst, ipi, pis, false, false, !chkLiberadoICMS->Checked(), false, false, false, false, false,
                      false, false, false);
    // 12
    Valor_Unitario();
    CalculaDiferencialAliquota();
    habilitaIcmsDestacado(V_CodigoTipoTributacao);
    // 13
    if (mudou && fornecedorExcluiICMSBasePis(Numero(n, "CODIGO_FORNECEDOR")) == 1)
        verifica_situacao(cst, ipi, pis, false, false, false, false, false, true, false, !chkLiberadoPIS->Checked(),
                          !chkLiberadoCOFINS->Checked(), false, false);
    // 14
    if (mudou) calculaDesoneracaoICMS();
}

// Decides whether the print-note box is enabled and whether a change of code should alter it.
// DBEdit20Exit passes habilita as the opposite of vHabilitaCheck and turns comparaTipos off for a
// monophasic code.
void TF_Nota_Entrada_Detalhe_Item_Novo::ImprimeObsPelaTroca(const std::string& anterior, const std::string& novo,
                                                            bool mudou, bool habilita, bool comparaTipos) {
    // In situation "F" the box is locked and its tick is left untouched.
    if (SituacaoEm(Nota(), {"F"})) {
        dbCheckImprimeObsLivros->SetEnabled(false);
        return;
    }
    // Set even when the code did not change, because the validation result may have.
    dbCheckImprimeObsLivros->SetEnabled(habilita);
    if (!mudou) return;
    if (anterior.empty()) {
        dbCheckImprimeObsLivrosClick(dbCheckImprimeObsLivros);
    } else if (comparaTipos) {
        // Only a move into or out of type "1" matters. From "2" to "1" the tick follows habilita,
        // from "1" to "2" the click handler runs, and from "2" to "3" nothing happens. The two
        // lookups are made only when the comparison is needed.
        const std::string tipoAnterior = TipoTributacao(anterior), tipoNovo = TipoTributacao(novo);
        if (tipoAnterior != "1" && tipoNovo == "1")
            dbCheckImprimeObsLivros->SetChecked(habilita);
        else if (tipoAnterior == "1" && tipoNovo != "1")
            dbCheckImprimeObsLivrosClick(dbCheckImprimeObsLivros);
    }
}

// Sets the exemption's rate, value and release box from the category's regime, the detail form's
// boletim setting and the item's reason. Under monophasic taxation the controls keep the state
// they had.
void TF_Nota_Entrada_Detalhe_Item_Novo::habilitaCamposDesoneracao(vcl::TDBEdit* EditAliquota, vcl::TDBEdit* EditValor,
                                                                  vcl::TDBCheckBox* Liberacao,
                                                                  int PossuiRegimeEspecial) {
    if (V_TributacaoMonofasica) return;
    db::TDataSet& i = *MainTable;
    // Without the detail form the setting counts as 0, which makes the zeroing at the end
    // possible.
    const int boletim = F_Nota_Entrada_Detalhe_Novo ? F_Nota_Entrada_Detalhe_Novo->solicita_boletim_ocorrencia : 0;
    const bool temMotivo = !rtl::Trim(Texto(i, "MOTIVO_DESONERACAO_ICMS")).empty();
    // The rate opens for regime 1, or for boletim 1 when the item has a reason or the company
    // requires the fiscal benefit. With boletim 1, regime 0, no reason and no such requirement it
    // is closed, yet the stored amounts are kept.
    bool aliquota = PossuiRegimeEspecial == 1;
    if (boletim == 1 && (temMotivo || exigeBeneficioFiscalICMS(Numero(Nota(), "CODIGO_EMPRESA")) == 1))
        aliquota = true;
    EditAliquota->SetEnabled(aliquota);
    // The value depends on the release box alone, not on the rate. That box is in turn enabled
    // together with the rate.
    EditValor->SetEnabled(Liberacao->Checked());
    EditAliquota->Color = EditAliquota->Enabled() ? vcl::clWindow : vcl::clMenu;
    EditValor->Color = EditValor->Enabled() ? vcl::clWindow : vcl::clMenu;
    Liberacao->SetEnabled(EditAliquota->Enabled());
    // The amounts are zeroed only when all three sources are absent and the item is being edited,
    // so merely viewing an item does not alter it.
    if (boletim == 0 && !temMotivo && PossuiRegimeEspecial == 0 && MainEditando()) {
        for (vcl::TFieldBinding* c : {static_cast<vcl::TFieldBinding*>(EditValor),
                                      static_cast<vcl::TFieldBinding*>(EditAliquota),
                                      static_cast<vcl::TFieldBinding*>(Liberacao)}) {
            // Writing goes through each control's own column. If the item's query lacks the
            // release column, the box is unticked directly, as there is no field to carry the 0 to
            // it.
            if (db::TField* f = i.FindField(c->DataField()))
                f->SetValue(0);
            else if (c == Liberacao)
                Liberacao->SetChecked(false);
        }
    }
}

// The same edits serve both kinds of taxation, so only their captions change. DBEdit20Exit calls
// this with false when a changed code is not monophasic.
void TF_Nota_Entrada_Detalhe_Item_Novo::ajustaRotulosMonofasico(bool Monofasico) {
    auto rotulo = [&](const char* nome, const char* texto) {
        // Labels are found by name at run time. A missing one gives a null cast and is skipped, so
        // renaming a label silently stops its caption from changing.
        if (auto* l = dynamic_cast<vcl::TLabel*>(FindComponent(nome))) l->SetCaption(texto);
    };
    rotulo("lbl_DBEdit4", Monofasico ? "Valor ad rem" : "Alíquota");
    // An ad rem rate is an amount per unit, not a percentage, so the percent label is hidden with
    // it.
    lblPercentualICMS->SetVisible(!Monofasico);
    rotulo("lbl_DBEdit43", Monofasico ? "Base ICMS Monofásico" : "Base Cálculo");
    rotulo("lbl_DBEdit44", Monofasico ? "Valor ICMS" : "Valor Imposto");
}
