// The inbound item screen's shared field states: the incident-report lock,
// the warehouse against the goods reception, the material lookup's colours,
// the distribution tab's columns and expenses button, the remittance
// invoice link, and the enabling of the highlighted-ICMS, monophasic and
// books' observation fields.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/detail/Consulta.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/EditBase.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/items/detail/Item.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using namespace inbound_item;
using inbound_detalhe::Reabre;
using inbound_detalhe::Tem;

namespace {

// " FROM ... WHERE ..." of the storage-remittance outbound invoices NS of
// the supplier's entity that carry a product of the material (both codes
// numbers of the record, written as numbers).
std::string CondicoesNotasRemessa(const std::string& fornecedor, const std::string& material) {
    // Shared by the search list and by the check on leaving the edit, so both accept the same
    // invoices. The supplier is tied to the customer through their common entity. The two codes
    // are pasted into the text, so callers must pass plain digits; an empty one would break the
    // statement.
    return "  FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.CATEGORIA_PEDIDO CP, KORVA_FIN.CLIENTE C,"
           "       KORVA_MAT.FORNECEDOR F, KORVA_VEN.ITEM_SAIDA_PRODUTO ISP, KORVA_VEN.PRODUTO P"
           " WHERE NS.SITUACAO = 'I' AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO"
           "   AND CP.REMESSA_ARMAZENAGEM = 1 AND C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE"
           "   AND F.CODIGO_FORNECEDOR = " + fornecedor + " AND C.ID_ENTIDADE = F.ID_ENTIDADE"
           "   AND ISP.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"
           "   AND P.SEQUENCIAL_PRODUTO = ISP.SEQUENCIAL_PRODUTO"
           "   AND TO_NUMBER(P.CODIGO_MATERIAL) = " + material;
}

// The lookup's list of those invoices, by their date.
std::string SqlNotasRemessa(const std::string& fornecedor, const std::string& material) {
    // DISTINCT is needed because an invoice with two items of the material would otherwise be
    // listed twice. ORDER BY 2 means the second column, so the date has to stay in that place.
    return "SELECT /*PRG #1757*/ DISTINCT NS.NOTA_SAIDA \"Nota Saída\", NS.DATA_SAIDA \"Data Saída\"" +
           CondicoesNotasRemessa(fornecedor, material) + " ORDER BY 2";
}

// A whole number of the code's digits; anything else counts as 0.
int CodigoMonofasico(const std::string& codigo) {
    if (codigo.empty()) return 0;
    char* fim = nullptr;
    // The whole text must be a number: "02" gives 2 and "061" gives 61, as base 10 ignores leading
    // zeros, while "2A" stops at the letter and gives 0.
    const long v = std::strtol(codigo.c_str(), &fim, 10);
    return fim && *fim == '\0' ? int(v) : 0;
}

}  // namespace

// Does nothing unless the invoice screen asks for incident reports, and then leaves the three
// edits as they are. Otherwise it sets them both ways: a linked report locks them with a warning
// at each call, and no report enables them, overriding a state set before.
void TF_Nota_Entrada_Detalhe_Item_Novo::verificaBoletimNotaEntrada() {
    TF_Nota_Entrada_Detalhe_Novo* d = F_Nota_Entrada_Detalhe_Novo;
    if (!d || d->FsolicitarBoletimOcorrencia != 1) return;
    const bool comBoletim = Tem(d->Q_BO);
    if (comBoletim)
        vcl::MessageDlg("Não é possível alterar o \"Valor Produtos\", pois existe Boletim de Ocorrencia vinculado na Nota "
                        "de Entrada ",
                        vcl::mtWarning, {vcl::mbOK});
    for (vcl::TDBEdit* e : {DBEdit13, DBEdit3, DBEdit14}) e->SetEnabled(!comBoletim);
}

// Either returns true or leaves through Abort, so a caller never receives false. The query is
// reopened before the item is looked at, which keeps it in line with the invoice even when no
// material has been chosen yet.
bool TF_Nota_Entrada_Detalhe_Item_Novo::ValidaNotaAlmoxarifado() {
    db::TQuery& n = Nota();
    db::TQuery& i = *MainTable;
    Q_ValidaNotaAlmoxarifado->Close();
    Reabre(Q_ValidaNotaAlmoxarifado, {{"CODIGO_EMPRESA", n.FieldByName("CODIGO_EMPRESA").Value()},
                                      {"ENTIDADE", n.FieldByName("CODIGO_FORNECEDOR").Value()},
                                      {"NOTA_ENTRADA", n.FieldByName("NOTA_ENTRADA").Value()},
                                      {"SERIE", n.FieldByName("SERIE").Value()}});
    if (i.FieldByName("CODIGO_MATERIAL").IsNull()) return true;
    // An invoice without a goods reception counts as warehouse 0 and
    // material 0.
    const bool vazio = Q_ValidaNotaAlmoxarifado->IsEmpty();
    // Objects only when the material is the same and the warehouse is not. Item material 77 in
    // warehouse 5 against a reception of 77 in warehouse 3 stops; against a reception of material
    // 80 it passes. With no reception the pair is 0 and 0, which a real material code does not
    // match, so the item passes.
    const double almoxRecepcao = vazio ? 0 : Numero(*Q_ValidaNotaAlmoxarifado, "ALMOXARIFADO_RECEPCAO");
    const double materialRecepcao = vazio ? 0 : Numero(*Q_ValidaNotaAlmoxarifado, "CODIGO_MATERIAL");
    if (Numero(i, "CODIGO_ALMOXARIFADO") == almoxRecepcao || Numero(i, "CODIGO_MATERIAL") != materialRecepcao)
        return true;
    vcl::MessageDlg(rtl::Format("O Almoxarifado: %s - %s está Divergente do Almoxarifado %s - %s Informado nos Itens da "
                                "Nota: %s Série: %s Emitida Dia: %s Por Favor, Verifique o Almoxarifado!",
                                {DBEdit11->Text(), Texto(i, "NOME_ALMOXARIFADO"),
                                 Texto(*Q_ValidaNotaAlmoxarifado, "ALMOXARIFADO_RECEPCAO"),
                                 Texto(*Q_ValidaNotaAlmoxarifado, "NOME_ALMOXARIFADO"),
                                 Texto(*Q_ValidaNotaAlmoxarifado, "NOTA_ENTRADA"),
                                 Texto(*Q_ValidaNotaAlmoxarifado, "SERIE"),
                                 Texto(*Q_ValidaNotaAlmoxarifado, "DATA_EMISSAO")}),
                    vcl::mtError, {vcl::mbOK});
    // Abort raises the silent exception, so the message above is the only one shown. It also ends
    // whatever called this check, such as the opening of a new distribution line.
    rtl::Abort();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CorGridPesquisa(rtl::TObject* Sender, const vcl::TRect& Rect, int DataCol,
                                                        vcl::TColumn* Column, vcl::TGridDrawState State) {
    auto* grade = dynamic_cast<vcl::TDBGrid*>(Sender);
    if (!grade) return;
    // The selected row comes first: a blocked material under the highlight is written in white,
    // because red would be hard to read on it. When the grid loses the focus, the row follows the
    // ordinary rule again.
    if (State.Contains(vcl::gdSelected) && grade->Focused()) {
        grade->Canvas.Font.Color = vcl::clWhite;
    } else if (db::TDataSet* ds = grade->DataSet()) {
        // FindField gives null when the current search has no such column, and the row then keeps
        // its default colour; FieldByName would raise an error while painting.
        if (db::TField* s = ds->FindField("Situação"); s && s->AsString() == "Bloqueado")
            grade->Canvas.Font.Color = vcl::clRed;
    }
    // Has to come last, since it paints the cell with the font colour chosen above.
    grade->DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

// Decided anew each time the tab is shown, because the material or the category may have changed
// meanwhile. The fuel columns need both a fuel material and a category that asks for the asset;
// one of the two is not enough.
void TF_Nota_Entrada_Detalhe_Item_Novo::TabSheet2Show(rtl::TObject*) {
    const double equipamento = Numero(CampoCategoriaNota("INFORMAR_EQUIPAMENTO_ITEM"));
    const bool combustivel = MaterialFamiliaCombustivel() && equipamento == 1;
    const bool os = Numero(Nota(), "EXIGE_OS_MNT_APLICACAO_DIRETA") == 1;
    // Columns are found by field name and not by position, so the grid can be rearranged freely.
    // Those with other names keep the visibility they had.
    for (int k = 0; k < cxGridDistribuicao->Columns.Count(); ++k) {
        vcl::TColumn* c = cxGridDistribuicao->Columns[k];
        if (c->FieldName == "QUANTIDADE_COMBUSTIVEL" || c->FieldName == "KM_ATUAL") c->Visible = combustivel;
        if (c->FieldName == "NUM_OS_SERVICO" || c->FieldName == "QUANTIDADE_OS_MANUTENCAO") c->Visible = os;
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cxGridDistribuicaoDBTableView1DblClick(rtl::TObject*) {
    // Goes through the button instead of opening the line directly, so the button's own test for
    // being enabled also covers the double click.
    b_mod_obj_custo_empenho->Click();
}

// Saves the item with the dataset's own BeforePost event taken out, after running the invoice
// screen's preparation by hand. The handler is kept in a member, so this must not be entered again
// while it is running: the inner call would keep the emptied handler and the real one would be
// lost.
void TF_Nota_Entrada_Detalhe_Item_Novo::GravaSemEventoBefore() {
    db::TQuery& i = *MainTable;
    eventoBefore = i.BeforePost;
    i.BeforePost = nullptr;
    try {
        if (F_Nota_Entrada_Detalhe_Novo) F_Nota_Entrada_Detalhe_Novo->BeforePostItemEntrada();
        Grava();
    } catch (...) {
        // The handler goes back on the failing path too; otherwise every later post of the item
        // would pass without its checks. The exception is then passed on, so callers do not open a
        // dialog on an unsaved item.
        i.BeforePost = eventoBefore;
        if (i.State() == db::dsBrowse) i.Edit();
        throw;
    }
    i.BeforePost = eventoBefore;
    // A successful post leaves the dataset browsing. It returns to edit so that the user can go on
    // changing the item and the caller can still write to its fields.
    if (i.State() == db::dsBrowse) i.Edit();
}

// The save stands outside the try: if it is refused, the expenses are not opened and nothing has
// to be refreshed.
void TF_Nota_Entrada_Detalhe_Item_Novo::btnDespesaClick(rtl::TObject*) {
    GravaSemEventoBefore();
    try {
        AbreDespesas();
    } catch (...) {
        // The dialog may have changed lines before it failed, so the refresh is done on this path
        // as well. The lines come first, because the expense query takes its parameter from the
        // current line.
        Reabre(Q_Objeto_Custo_Empenho, {});
        Reabre(Q_Viagem_Despesa, {});
        throw;
    }
    Reabre(Q_Objeto_Custo_Empenho, {});
    Reabre(Q_Viagem_Despesa, {});
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Despesa1Click(rtl::TObject*) { btnDespesa->Click(); }

void TF_Nota_Entrada_Detalhe_Item_Novo::btnNotaRemessaClick(rtl::TObject*) {
    // The key handler of the edit calls this method directly, where a disabled button would not
    // hold it back, so the state is tested here.
    if (!btnNotaRemessa->Enabled()) return;
    if (edtNotaRemessa->CanFocus()) edtNotaRemessa->SetFocus();
    if (!F_PesquisaGlobal2) return;
    db::TQuery& n = Nota();
    db::TQuery& i = *MainTable;
    const rtl::Variant nota = F_PesquisaGlobal2->Open(SqlNotasRemessa(CodigoNumerico(n, "CODIGO_FORNECEDOR"),
                                                                      CodigoNumerico(i, "CODIGO_MATERIAL")),
                                                      1, 1, 1, pgWordSearch);
    // Nothing was chosen: the record is left without an edit being started and keeps its earlier
    // link.
    if (nota.IsNull()) return;
    // Needed for two reasons: the field can only be written while editing, and edtNotaRemessaExit
    // does nothing when the item is not being edited.
    if (i.State() == db::dsBrowse) i.Edit();
    i.FieldByName("NOTA_REMESSA").SetValue(nota);
    // Choosing from the list does not leave the edit, so the exit handler is called by hand to
    // turn the number into the invoice's key. It reads the number back from the edit, hence only
    // after the field was set.
    edtNotaRemessaExit(edtNotaRemessa);
}

// Keeps the stored key, SEQUENCIAL_NOTA_SAIDA, in step with the number the user sees. An emptied
// number clears the key without a message; a number that finds no invoice clears it and stops.
void TF_Nota_Entrada_Detalhe_Item_Novo::edtNotaRemessaExit(rtl::TObject*) {
    db::TQuery& i = *MainTable;
    if (!MainEditando()) return;
    const std::string numero = rtl::Trim(edtNotaRemessa->Text());
    if (numero.empty()) {
        i.FieldByName("SEQUENCIAL_NOTA_SAIDA").Clear();
        return;
    }
    foundation_detail::Consulta c;
    // The number alone may name other invoices (cancelled, another
    // customer's): only one the lookup would list is linked.
    c.Linha("SELECT /*PRG #1757*/ MAX(NS.SEQUENCIAL_NOTA_SAIDA)")
        .Linha(CondicoesNotasRemessa(CodigoNumerico(Nota(), "CODIGO_FORNECEDOR"), CodigoNumerico(i, "CODIGO_MATERIAL")))
        .Linha("   AND NS.NOTA_SAIDA = :NOTA_SAIDA");
    c.ParamByName("NOTA_SAIDA").SetValue(Numero(rtl::Variant(numero)));
    c.Open();
    // The aggregate returns one row even when no invoice matches, so the value is tested and not
    // the number of rows. If the same number belongs to invoices 8120 and 9044, the higher key,
    // 9044, is linked.
    const rtl::Variant sequencial = c.Fields(0).Value();
    if (sequencial.IsNullOrEmpty()) {
        vcl::MessageDlg("Atenção! Nota Remessa não localizada. Por favor verifique.", vcl::mtInformation, {vcl::mbOK});
        // Cleared before the Abort, so that a refused number does not remain next to the key of
        // the invoice linked earlier.
        i.FieldByName("SEQUENCIAL_NOTA_SAIDA").Clear();
        rtl::Abort();
    }
    i.FieldByName("SEQUENCIAL_NOTA_SAIDA").SetValue(sequencial);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtNotaRemessaKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == 114) btnNotaRemessaClick(btnNotaRemessa);
}

// ---- field states used by the field groups ---------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::habilitaIcmsDestacado(int TipoTributacao) {
    vcl::TDBEdit* e = Edt_ValorIcmsDestacadoNfe;
    // Under monophasic taxation the enabled state is not decided here and only the colours below
    // are refreshed. Otherwise an invoice in one of the four situations locks the edit whatever
    // the type is. In the others, type 1 or a negative type locks it, and 0 or 2 opens it.
    if (!V_TributacaoMonofasica) {
        bool habilita = false;
        if (SituacaoEm(Nota(), {"C", "F", "O", "R"}))
            habilita = false;
        else if (TipoTributacao < 0)
            habilita = false;
        else
            habilita = TipoTributacao != 1;
        e->SetEnabled(habilita);
        e->ReadOnly = !habilita;
    }
    // Taken from the control's actual state and not from the decision above, so the colours are
    // also right when that part was skipped.
    e->Color = e->Enabled() ? vcl::clWindow : vcl::clMenu;
    e->Font.Color = e->Enabled() ? vcl::clBlack : vcl::clWindowText;
}

// Sets the tax fields for one situation code and colours them at the end. Whether the situation is
// monophasic is read from MainTable, while the code comes from the caller, so the two have to
// agree when this is called. A state that one code sets stays until another call changes it.
void TF_Nota_Entrada_Detalhe_Item_Novo::habilitaCamposMonofasicos(const std::string& Codigo) {
    TF_Nota_Entrada_Detalhe_Novo* d = F_Nota_Entrada_Detalhe_Novo;
    const bool monofasico = U_KORVA::SituacaoTributariaMonofasica(Texto(*MainTable, "CODIGO_SITUACAO_TRIBUTARIA"));
    // -1 stands for "not monophasic" and leads to the default branch, whatever Codigo holds. "02"
    // on a monophasic item gives 2.
    const int codigo = monofasico ? CodigoMonofasico(Codigo) : -1;
    // A monophasic situation with a code other than these four leaves the controls untouched. The
    // default branch is therefore reached only with -1.
    if (monofasico && codigo != 2 && codigo != 15 && codigo != 53 && codigo != 61) return;
    const bool autoTrava = vImpostoEntradaAutomatico;
    // The states of one code; "same" leaves the control as it is.
    enum E { mesmo, liga, desliga, automatico };
    auto aplica = [&](vcl::TWinControl* c, E e) {
        if (e == mesmo) return;
        // "automatico" means open to the user only while the taxes are not calculated
        // automatically; in automatic mode such a field is locked.
        c->SetEnabled(e == liga || (e == automatico && !autoTrava));
    };
    // An edit that follows its box: enabled while the box is ticked.
    std::vector<std::pair<vcl::TWinControl*, vcl::TCustomCheckBox*>> amarelos;
    auto segue = [&](vcl::TWinControl* c, vcl::TCustomCheckBox* caixa, bool amarelo) {
        // Looks at the tick and not at whether the box is enabled, so a ticked box that was just
        // locked still leaves its edit open. Edits passed with "true" are coloured a second time
        // at the end of the method.
        c->SetEnabled(caixa->Checked());
        if (amarelo) amarelos.push_back({c, caixa});
    };
    switch (codigo) {
        case 2:
            // Code 2 leaves just this box open among the controls it sets. Here the edits of both
            // retention groups are locked directly and do not follow their boxes, so a tick left
            // over from another code has no effect. DBEdit4 and DBEdit43 are not touched.
            aplica(chkLiberadaBaseICMS, liga);
            aplica(DBEdit16, desliga);
            aplica(edtIcmsDiferido, desliga);
            for (vcl::TWinControl* c : {static_cast<vcl::TWinControl*>(Edt_AliquotaDesoneracao),
                                        static_cast<vcl::TWinControl*>(Edt_ValorDesoneracao),
                                        static_cast<vcl::TWinControl*>(chkLiberadaValorDesoneracao),
                                        static_cast<vcl::TWinControl*>(Edt_ValorIcmsDestacadoNfe)})
                aplica(c, desliga);
            for (vcl::TWinControl* c :
                 {static_cast<vcl::TWinControl*>(CkB_Libera_qBCMonoReten), static_cast<vcl::TWinControl*>(CkB_LiberavICMSMonoReten),
                  static_cast<vcl::TWinControl*>(BEdt_qBCMonoReten), static_cast<vcl::TWinControl*>(Edt_PercentualDestino),
                  static_cast<vcl::TWinControl*>(BEdt_adRemICMSReten), static_cast<vcl::TWinControl*>(Edt_vICMSMonoReten),
                  static_cast<vcl::TWinControl*>(CkB_LiberaqBCMonoRet), static_cast<vcl::TWinControl*>(CkB_LiberavICMSMonoRet),
                  static_cast<vcl::TWinControl*>(Edt_qBCMonoRet), static_cast<vcl::TWinControl*>(Edt_adRemICMSRet),
                  static_cast<vcl::TWinControl*>(Edt_vICMSMonoRet)})
                aplica(c, desliga);
            break;
        case 15:
            aplica(chkLiberadaBaseICMS, liga);
            // Two conditions lock this edit: automatic taxes, or an invoice screen that asks for
            // an incident report. When the invoice screen does not exist, only the first one
            // counts.
            DBEdit16->SetEnabled(!autoTrava && !(d && d->solicita_boletim_ocorrencia == 1));
            aplica(edtIcmsDiferido, desliga);
            aplica(Edt_AliquotaDesoneracao, desliga);
            aplica(Edt_ValorDesoneracao, desliga);
            // Copies the state of the edit locked just above, so the box ends up locked as well.
            // The order of these two lines has to stay.
            chkLiberadaValorDesoneracao->SetEnabled(Edt_ValorDesoneracao->Enabled());
            aplica(Edt_ValorIcmsDestacadoNfe, desliga);
            aplica(CkB_Libera_qBCMonoReten, liga);
            aplica(CkB_LiberavICMSMonoReten, liga);
            // Under code 15 the Reten edits are the ones in use: each opens with its box, and the
            // yellow scheme shows which of them the user has released.
            segue(BEdt_qBCMonoReten, CkB_Libera_qBCMonoReten, true);
            aplica(Edt_PercentualDestino, automatico);
            aplica(BEdt_adRemICMSReten, automatico);
            segue(Edt_vICMSMonoReten, CkB_LiberavICMSMonoReten, true);
            aplica(CkB_LiberaqBCMonoRet, desliga);
            aplica(CkB_LiberavICMSMonoRet, desliga);
            segue(Edt_qBCMonoRet, CkB_LiberaqBCMonoRet, false);
            aplica(Edt_adRemICMSRet, desliga);
            segue(Edt_vICMSMonoRet, CkB_LiberavICMSMonoRet, false);
            break;
        case 53:
            aplica(chkLiberadaBaseICMS, liga);
            aplica(DBEdit16, desliga);
            // The deferred ICMS is the one edit that code 53 may open on its own, and only when
            // the taxes are not automatic.
            aplica(edtIcmsDiferido, automatico);
            aplica(Edt_AliquotaDesoneracao, desliga);
            aplica(Edt_ValorDesoneracao, desliga);
            // Follows DBEdit16, which this branch has already locked, so the box is locked here.
            // Moving this line above that one would let an older state through.
            chkLiberadaValorDesoneracao->SetEnabled(DBEdit16->Enabled());
            aplica(Edt_ValorIcmsDestacadoNfe, desliga);
            aplica(CkB_Libera_qBCMonoReten, desliga);
            aplica(CkB_LiberavICMSMonoReten, desliga);
            segue(BEdt_qBCMonoReten, CkB_Libera_qBCMonoReten, false);
            aplica(Edt_PercentualDestino, desliga);
            aplica(BEdt_adRemICMSReten, desliga);
            segue(Edt_vICMSMonoReten, CkB_LiberavICMSMonoReten, false);
            aplica(CkB_LiberaqBCMonoRet, desliga);
            aplica(CkB_LiberavICMSMonoRet, desliga);
            segue(Edt_qBCMonoRet, CkB_LiberaqBCMonoRet, false);
            aplica(Edt_adRemICMSRet, desliga);
            segue(Edt_vICMSMonoRet, CkB_LiberavICMSMonoRet, false);
            break;
        case 61:
            // Locks only in automatic mode and does not open the edit otherwise; the release is
            // made in the default branch, once the situation stops being monophasic.
            if (autoTrava) aplica(DBEdit4, desliga);
            aplica(DBEdit43, desliga);
            aplica(chkLiberadaBaseICMS, desliga);
            aplica(DBEdit16, desliga);
            aplica(edtIcmsDiferido, desliga);
            aplica(Edt_AliquotaDesoneracao, desliga);
            aplica(Edt_ValorDesoneracao, desliga);
            aplica(chkLiberadaValorDesoneracao, desliga);
            aplica(Edt_ValorIcmsDestacadoNfe, desliga);
            aplica(CkB_Libera_qBCMonoReten, desliga);
            aplica(CkB_LiberavICMSMonoReten, desliga);
            segue(BEdt_qBCMonoReten, CkB_Libera_qBCMonoReten, false);
            aplica(Edt_PercentualDestino, desliga);
            aplica(BEdt_adRemICMSReten, desliga);
            segue(Edt_vICMSMonoReten, CkB_LiberavICMSMonoReten, false);
            // Code 61 mirrors code 15: the Ret group is opened with its boxes and yellow edits,
            // and the Reten group is closed.
            aplica(CkB_LiberaqBCMonoRet, liga);
            aplica(CkB_LiberavICMSMonoRet, liga);
            segue(Edt_qBCMonoRet, CkB_LiberaqBCMonoRet, true);
            aplica(Edt_adRemICMSRet, automatico);
            segue(Edt_vICMSMonoRet, CkB_LiberavICMSMonoRet, true);
            break;
        default:  // the situation is not monophasic
            // Takes back what the codes locked, such as DBEdit4 and DBEdit43 under code 61. The
            // rate still stays closed while the taxes are automatic.
            DBEdit4->SetEnabled(!autoTrava);
            aplica(DBEdit43, liga);
            aplica(Edt_AliquotaDesoneracao, liga);
            aplica(Edt_ValorDesoneracao, liga);
            // This branch does not set DBEdit16, so the box takes whatever state that edit has at
            // the moment. Code that decides about DBEdit16 has to run before this method.
            chkLiberadaValorDesoneracao->SetEnabled(DBEdit16->Enabled());
            for (vcl::TWinControl* c :
                 {static_cast<vcl::TWinControl*>(BEdt_qBCMonoReten), static_cast<vcl::TWinControl*>(Edt_PercentualDestino),
                  static_cast<vcl::TWinControl*>(BEdt_adRemICMSReten), static_cast<vcl::TWinControl*>(Edt_vICMSMonoReten),
                  static_cast<vcl::TWinControl*>(Edt_qBCMonoRet), static_cast<vcl::TWinControl*>(Edt_adRemICMSRet),
                  static_cast<vcl::TWinControl*>(Edt_vICMSMonoRet)})
                aplica(c, desliga);
            break;
    }
    // Stands after the switch, where the state of the percentage is settled for each code. The
    // reason for the reduction makes sense only while the percentage can be entered.
    RdG_MotivoReducaoAdRem->SetEnabled(Edt_PercentualDestino->Enabled());
    // Colours: each edit by its state, the rate with the button face when
    // locked, the box-following ones of the table in the released scheme.
    for (vcl::TWinControl* c :
         {static_cast<vcl::TWinControl*>(DBEdit43), static_cast<vcl::TWinControl*>(DBEdit16),
          static_cast<vcl::TWinControl*>(edtIcmsDiferido), static_cast<vcl::TWinControl*>(Edt_AliquotaDesoneracao),
          static_cast<vcl::TWinControl*>(Edt_ValorDesoneracao), static_cast<vcl::TWinControl*>(Edt_ValorIcmsDestacadoNfe),
          static_cast<vcl::TWinControl*>(BEdt_qBCMonoReten), static_cast<vcl::TWinControl*>(Edt_PercentualDestino),
          static_cast<vcl::TWinControl*>(BEdt_adRemICMSReten), static_cast<vcl::TWinControl*>(Edt_vICMSMonoReten),
          static_cast<vcl::TWinControl*>(Edt_qBCMonoRet), static_cast<vcl::TWinControl*>(Edt_adRemICMSRet),
          static_cast<vcl::TWinControl*>(Edt_vICMSMonoRet)})
        c->Color = c->Enabled() ? vcl::clWindow : vcl::clMenu;
    DBEdit4->Color = DBEdit4->Enabled() ? vcl::clWindow : vcl::clBtnFace;
    // Has to follow the general colouring, which it overrides. Under code 15 with the box ticked,
    // the edit first gets the window colour and then the yellow; unticked, it gets the menu colour
    // with grey text.
    for (const auto& [c, caixa] : amarelos) {
        c->Color = caixa->Checked() ? kAmarelo : vcl::clMenu;
        c->Font.Color = caixa->Checked() ? vcl::clBlack : kCinza;
    }
}

// Opening and closing are not symmetrical: opening just enables the controls, while closing also
// wipes what the group held. Closing and opening again therefore does not bring the earlier values
// back.
void TF_Nota_Entrada_Detalhe_Item_Novo::habilitaObsLivros(bool Habilita) {
    vcl::TDBEdit* const campos[] = {DBEditObsAliq, DBEditCSTOBS, DBEditObsAliqRed, DBEditObsBase, DBEditObsValor};
    for (vcl::TDBEdit* e : campos) {
        e->SetEnabled(Habilita);
        e->Color = Habilita ? vcl::clWindow : vcl::clMenu;
    }
    b_cst_obsicms->SetEnabled(Habilita);
    // The label shows its field at every data change: a closed group shows
    // no description, so the label lets go of the field while it is closed.
    DBTxtDescCstObs->SetDataField(Habilita ? "DESC_CST_OBS_ICMS" : "");
    // All that follows belongs to closing the group. The caption is emptied by hand because the
    // label, now without a field, would go on showing its last text.
    if (Habilita) return;
    DBTxtDescCstObs->SetCaption("");
    // An item that is only being viewed gets the locked look, but its stored values are not
    // changed.
    if (!MainEditando()) return;
    db::TQuery& i = *MainTable;
    // The description may be absent from the dataset, so it is looked up with a call that gives
    // null. The fields below are required: FieldByName raises an error if one is missing.
    if (db::TField* descricao = i.FindField("DESC_CST_OBS_ICMS")) descricao->Clear();
    for (const char* c : {"IMPRIME_OBS_ALIQUOTA_ICMS", "IMPRIME_OBS_VALOR_ICMS", "IMPRIME_OBS_BASE_CALCULO_ICMS",
                          "IMPRIME_OBS_ALIQUOTA_REDUCAO"})
        i.FieldByName(c).SetValue(0);
    // The CST is a code, so it is emptied to null, unlike the print flags, which go to 0 for "no".
    i.FieldByName("IMPRIME_OBS_CST_ICMS_NOTA").Clear();
    i.FieldByName("IMPRIME_OBS_LIVROS").SetValue(0);
}
