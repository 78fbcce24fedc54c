// The ICMS tab's value fields (rate, reduction, base, value, deferral,
// exemption, the ICMS highlighted in the supplier's NF-e, the retained-ST
// format), the one click handler of the seven liberation boxes, the
// observation group printed in the books and the asset locations' quantity
// footer. The value fields recompute also when their edit is locked, so that
// a value set from code through its handlers is treated as a typed one.
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/items/detail/Item.h"
#include "inbound/taxrules/U_NotaEntradaRotinas.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/cxGrid.h"

using namespace inbound_item;

namespace {

// A refused or computed amount: read-only on the button face.
void Trava(vcl::TDBEdit* e) {
    e->ReadOnly = true;
    e->Color = vcl::clBtnFace;
}

// An open edit on the window colour, with the text colour of an open edit:
// the grey of a computed amount would read as locked.
void Abre(vcl::TDBEdit* e) {
    e->SetEnabled(true);
    e->Color = vcl::clWindow;
    e->Font.Color = vcl::clWindowText;
}

// The box's column, and the stored column the query reads it from (NVL'd
// under the name ending in 1), take the box's state: the save writes the
// stored one and the detail's re-check reads it.
void GravaCaixa(db::TDataSet& i, const vcl::TDBCheckBox& caixa) {
    const int v = caixa.Checked() ? 1 : 0;
    std::string coluna = caixa.DataField();
    auto grava = [&](const std::string& c) {
        db::TField* f = i.FindField(c);
        if (f && (f->IsNull() || f->AsInteger() != v)) f->SetValue(v);
    };
    grava(coluna);
    if (coluna.size() > 1 && coluna.back() == '1') grava(coluna.substr(0, coluna.size() - 1));
}

}  // namespace

// ---- the value fields -----------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit4Enter(rtl::TObject*) { LembraValor("ICMS", aliq_Old); }

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit4Exit(rtl::TObject*) {
    Valor_Unitario();
    aliq_New = ValorOuZero(*MainTable, "ICMS");
    if (!Iguais(aliq_Old, aliq_New)) ResetaCaixa(chkLiberadoICMS);
    Reverifica(*this, {.vICMS = Livre(chkLiberadoICMS)});
    const double regime = Categoria("POSSUI_REGIME_ESPECIAL");
    // A transfer or special-regime "090" keeps its ICMS typed.
    if ((Categoria("NOTA_TRANSFERENCIA_ICMS") == 1 || regime == 1) &&
        Texto(*MainTable, "CODIGO_SITUACAO_TRIBUTARIA") == "090") {
        if (!vImpostoEntradaAutomatico) Abre(DBEdit4);
        Abre(DBEdit43);
        chkLiberadoICMS->SetEnabled(true);
    }
    habilitaCamposDesoneracao(Edt_AliquotaDesoneracao, Edt_ValorDesoneracao, chkLiberadaValorDesoneracao,
                              int(regime));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit16Enter(rtl::TObject*) { LembraValor("REDUCAO_ICMS", aliq_red_Old); }

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit16Exit(rtl::TObject*) {
    aliq_red_New = ValorOuZero(*MainTable, "REDUCAO_ICMS");
    const bool mudou = !Iguais(aliq_red_Old, aliq_red_New);
    if (mudou) ResetaCaixa(chkLiberadoICMS);
    Reverifica(*this, {.bICMS = Livre(chkLiberadaBaseICMS), .vICMS = Livre(chkLiberadoICMS)});
    if (!mudou) return;
    calculaDesoneracaoICMS();
    if (V_TributacaoMonofasica) {
        AplicaTributacaoMonofasica();
        CalculaICMSMonofasico();
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit43Enter(rtl::TObject*) { LembraValor("BASE_CALCULO_ICMS", base_Old); }

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit43Exit(rtl::TObject*) {
    base_New = ValorOuZero(*MainTable, "BASE_CALCULO_ICMS");
    const bool mudou = !Iguais(base_Old, base_New);
    if (mudou) ResetaLiberacoes({chkLiberadoICMS, chkLiberadoPIS, chkLiberadoCOFINS});
    Reverifica(*this, {.vICMS = Livre(chkLiberadoICMS), .bPC = mudou, .vPIS = mudou, .vCOF = mudou});
    if (MainEditando()) CalculaDiferencialAliquota();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit44Enter(rtl::TObject*) { LembraValor("VALOR_ICMS_NFE", valor_icms_old); }

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit44Exit(rtl::TObject*) {
    valor_icms_new = ValorOuZero(*MainTable, "VALOR_ICMS_NFE");
    if (!Iguais(valor_icms_old, valor_icms_new)) atualizaICMSDestacado();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit44Change(rtl::TObject*) {
    // A number being typed reaches the column first, so that the copy takes
    // what the clerk sees; a text that is no number yet waits for the exit.
    double v = 0;
    if (DBEdit44->DataLink().Modified() && MainEditando() && rtl::TryStrToFloat(rtl::Trim(DBEdit44->Text()), v))
        DBEdit44->UpdateRecord();
    atualizaICMSDestacado();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_AliquotaDesoneracaoEnter(rtl::TObject*) {
    LembraValor("ALIQUOTA_DESONERACAO", aliq_Desoneracao_Old);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_AliquotaDesoneracaoExit(rtl::TObject*) {
    aliq_Desoneracao_New = ValorOuZero(*MainTable, "ALIQUOTA_DESONERACAO");
    const bool mudou = !Iguais(aliq_Desoneracao_Old, aliq_Desoneracao_New);
    if (mudou) ResetaCaixa(chkLiberadaValorDesoneracao);
    Reverifica(*this, {.DES = Livre(chkLiberadaValorDesoneracao)});
    if (mudou) calculaDesoneracaoICMS();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_ValorIcmsDestacadoNfeEnter(rtl::TObject*) {
    LembraValor("VALOR_ICMS_DESTACADO_NFE", Valor_Icms_Destacado_Nfe_Old);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_ValorIcmsDestacadoNfeExit(rtl::TObject*) {
    Valor_Icms_Destacado_Nfe_New = ValorOuZero(*MainTable, "VALOR_ICMS_DESTACADO_NFE");
    if (Iguais(Valor_Icms_Destacado_Nfe_Old, Valor_Icms_Destacado_Nfe_New)) return;
    Reverifica(*this, {.bPC = true, .vPIS = Livre(chkLiberadoPIS), .vCOF = Livre(chkLiberadoCOFINS)});
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtIcmsDiferidoExit(rtl::TObject*) {
    Reverifica(*this, {.vICMS = Livre(chkLiberadoICMS)});
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBLCBFormatoICMSSTCloseUp(rtl::TObject*) {
    Reverifica(*this, {});
    DbEdtValorSAproveitamentoICMSSTExit(DBLCBFormatoICMSST);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::atualizaICMSDestacado() {
    if (!MainEditando()) return;
    db::TDataSet& i = *MainTable;
    if (V_CodigoTipoTributacao == 1 && !V_TributacaoMonofasica)
        i.FieldByName("VALOR_ICMS_DESTACADO_NFE").SetValue(i.FieldByName("VALOR_ICMS_NFE").Value());
    // A value the re-check wrote is highlighted at once, for its PIS/COFINS
    // steps to take; a nested re-check on the half-written row is not run,
    // the PIS/COFINS on the new base follow when the re-check has ended.
    if (verificando_) {
        icmsDestacadoPendente_ = true;
        return;
    }
    Reverifica(*this, {.bPC = fornecedorExcluiICMSBasePis(Numero(Nota(), "CODIGO_FORNECEDOR")) == 1,
                       .vPIS = Livre(chkLiberadoPIS),
                       .vCOF = Livre(chkLiberadoCOFINS)});
}

// ---- the liberation boxes -------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::chkLiberadoICMSClick(rtl::TObject* Sender) {
    auto* caixa = dynamic_cast<vcl::TDBCheckBox*>(Sender);
    if (!caixa || !MainEditando()) return;
    db::TDataSet& i = *MainTable;
    const std::string coluna = caixa->DataField();
    const bool marcada = caixa->Checked();
    const bool clicou = ActiveControl() == caixa;
    if (coluna == "LIBERADO_VALOR_PIS_NFE1" || coluna == "LIBERADO_VALOR_COFINS_NFE1") {
        GravaCaixa(i, *chkLiberadoPIS);
        GravaCaixa(i, *chkLiberadoCOFINS);
    } else {
        GravaCaixa(i, *caixa);
    }
    // A release the item's codes do not allow: unticked (its click runs
    // again and finds it so) and the amount locked.
    auto recusa = [](vcl::TDBCheckBox* c, vcl::TDBEdit* e) {
        c->SetChecked(false);
        Trava(e);
    };
    if (coluna == "TRIBUTACAO_ALTERADA_MANUAL") {
        U_NotaEntradaRotinas::liberaCampoImposto(*DBEdit43, caixa);
        if (marcada) Foca(DBEdit43);
        if (clicou) {
            if (chkLiberadoICMS->Checked()) chkLiberadoICMS->SetChecked(false);
            const bool livre = Livre(caixa);
            Reverifica(*this, {.bICMS = livre, .vICMS = true, .bPC = livre, .vPIS = livre, .vCOF = livre});
        }
    } else if (coluna == "LIBERADO_VALOR_ICMS_NFE1") {
        if (Vazio(i, "CODIGO_SITUACAO_TRIBUTARIA")) return recusa(caixa, DBEdit44);
        DBEdit44->ReadOnly = false;
        U_NotaEntradaRotinas::validaSituacaoTributariaICMS(
            Texto(i, "CODIGO_SITUACAO_TRIBUTARIA"), false, *DBEdit4, *DBEdit44, caixa,
            rtl::FormatFloat("0", Numero(Nota(), "SEQUENCIAL_CATEGORIA_ENTRADA")), Categoria("POSSUI_REGIME_ESPECIAL"),
            Categoria("NOTA_TRANSFERENCIA_ICMS"));
        if (caixa->Checked())
            Foca(DBEdit44);
        else if (clicou)
            Reverifica(*this, {.vICMS = true});
    } else if (coluna == "LIBERADO_VALOR_IPI_NFE1") {
        if (Vazio(i, "SITUACAO_TRIBUTARIA_IPI")) return recusa(caixa, DBEdit5);
        DBEdit5->ReadOnly = false;
        U_NotaEntradaRotinas::validaSituacaoTributariaIPI(Texto(i, "SITUACAO_TRIBUTARIA_IPI"), false, *DBEdit5, caixa,
                                                          *DBEdit48);
        if (caixa->Checked() && DBEdit48->CanFocus())
            DBEdit48->SetFocus();
        else if (!caixa->Checked() && clicou)
            Reverifica(*this, {.vIPI = true});
    } else if (coluna == "LIBERADO_VALOR_ISS1") {
        if (Numero(i, "BASE_CALCULO_ISS") <= 0 || Numero(i, "ALIQUOTA_ISS") <= 0) return recusa(caixa, DBEdit60);
        DBEdit60->ReadOnly = false;
        U_NotaEntradaRotinas::liberaValorISS(*DBEdit58, *DBEdit59, *DBEdit60, caixa);
        if (caixa->Checked() && DBEdit60->CanFocus())
            DBEdit60->SetFocus();
        else if (!caixa->Checked() && clicou)
            Reverifica(*this, {.vISS = true});
    } else if (coluna == "LIBERADO_VALOR_PIS_NFE1" || coluna == "LIBERADO_VALOR_COFINS_NFE1") {
        const bool pis = caixa == chkLiberadoPIS;
        if (Vazio(i, "SITUACAO_TRIBUTARIA_PIS")) {
            recusa(chkLiberadoPIS, DBEdit56);
            recusa(chkLiberadoCOFINS, DBEdit57);
            return;
        }
        DBEdit56->ReadOnly = false;
        DBEdit57->ReadOnly = false;
        U_NotaEntradaRotinas::validaSituacaoTributariaPisCofins(Texto(i, "SITUACAO_TRIBUTARIA_PIS"), false, *DBEdit53,
                                                                chkLiberadoCOFINS, chkLiberadoPIS, *DBEdit57,
                                                                *DBEdit54, *DBEdit56);
        if (caixa->Checked()) {
            if (pis && DBEdit56->CanFocus())
                DBEdit56->SetFocus();
            else if (!pis && DBEdit57->CanFocus())
                DBEdit57->SetFocus();
        } else if (clicou) {
            Reverifica(*this, {.vPIS = pis, .vCOF = !pis});
        }
    } else if (coluna == "LIBERA_VALOR_DESONERACAO1") {
        U_NotaEntradaRotinas::liberaCampoImposto(*Edt_ValorDesoneracao, caixa);
        if (Vazio(i, "CODIGO_SITUACAO_TRIBUTARIA")) return recusa(caixa, Edt_ValorDesoneracao);
        Edt_ValorDesoneracao->ReadOnly = false;
        if (caixa->Checked())
            Foca(Edt_ValorDesoneracao);
        else if (clicou)
            Reverifica(*this, {.DES = true});
        const bool liberada = caixa->Checked();
        Edt_ValorDesoneracao->SetEnabled(liberada);
        Edt_ValorDesoneracao->Color = liberada ? kAmarelo : vcl::clBtnFace;
        Edt_ValorDesoneracao->Font.Color = liberada ? vcl::clBlack : kCinza;
    }
    VerificaImpostoEntradaAutomatico();
}

// ---- the observation printed in the books -------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::b_cst_obsicmsClick(rtl::TObject*) {
    if (PesquisaCodigo(*MainTable, DBEditCSTOBS, "IMPRIME_OBS_CST_ICMS_NOTA", kSqlSituacoesIcms))
        DBEditCSTOBSExit(b_cst_obsicms);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditCSTOBSExit(rtl::TObject*) {
    db::TDataSet& i = *MainTable;
    db::TField* descricao = i.FindField("DESC_CST_OBS_ICMS");
    auto escreve = [&](const rtl::Variant& v) {
        if (!descricao) return;
        if (i.State() == db::dsBrowse) i.Edit();
        descricao->SetValue(v);
    };
    if (Vazio(i, "IMPRIME_OBS_CST_ICMS_NOTA")) {
        if (descricao && !descricao->IsNull()) escreve({});
        rtl::Abort();
    }
    const rtl::Variant d =
        U_KORVA::RetornaCampo("Korva_fis.Situacao_tributaria", "descricao", "codigo_situacao_tributaria", "",
                              rtl::Variant(Texto(i, "IMPRIME_OBS_CST_ICMS_NOTA")));
    escreve(d.IsNullOrEmpty() ? rtl::Variant(std::string()) : d);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::dbCheckImprimeObsLivrosClick(rtl::TObject*) {
    if (Showing()) habilitaObsLivros(dbCheckImprimeObsLivros->Checked());
}

// ---- the asset locations' quantities -------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::cxGrid1DBTableView1TcxGridDBDataControllerTcxDataSummaryFooterSummaryItems0GetText(
    vcl::TcxDataSummaryItem*, const rtl::Variant& AValue, bool, std::string&) {
    qtde_objeto = AValue;
    const double soma = Numero(AValue);
    if (soma > 0 && soma > Numero(*MainTable, "QUANTIDADE_CONVERSAO")) {
        vcl::MessageDlg("A soma das quantidades não poderá ultrapassar a quantidade Compra do Item da Nota! ",
                        vcl::mtError, {vcl::mbOK});
        Foca(cxGrid1);
    }
}
