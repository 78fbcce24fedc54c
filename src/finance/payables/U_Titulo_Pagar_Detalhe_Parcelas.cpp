// "G&erar Parcelas" of the payable title's edit screen: the instalment
// dialog over the saved title, then the browse reopened on the last
// instalment made.
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/payables/U_GerarParcelasContasPagar.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/detail/Consultas.h"
#include "foundation/U_KORVA.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

using namespace payables_detail;

// Returns at once, saving nothing, when AtivaOuDesativa is false, the title already has a
// DATA_BAIXA, or it isn't being edited. b_parcelaClick calls it just before the dialog opens.
void TF_Titulo_Pagar_Detalhe::SalvaParaParcelas() {
    db::TQuery& t = Titulo();
    if (!AtivaOuDesativa || !t.FieldByName("DATA_BAIXA").IsNull() || !Editando()) return;
    // Inside the return wizard the screen's own save: the wizard's open
    // transaction keeps the title for its commit or rollback.
    if (Devolucao()) Gravar(MainTable);
    else Grava();
    // A save can take the title out of edit state, so it is put back before control returns to the
    // screen.
    if (!Editando()) t.Edit();
}

void TF_Titulo_Pagar_Detalhe::b_parcelaClick(rtl::TObject*) {
    db::TQuery& t = Titulo();
    // UpdateRecord moves what is still in the bound controls into the fields, so the VALOR test
    // below sees an amount just typed in DBEdit4.
    if (Editando()) t.UpdateRecord();
    // 1
    if (t.FieldByName("VALOR").IsNull()) {
        Foca(DBEdit4);
        Erro("Valor deve ser digitado !");
    }
    // 2
    GeraCustoTituloPagar();
    SalvaParaParcelas();
    // 3
    TF_GerarParcelasContasPagar& g = *F_GerarParcelasContasPagar;
    g.Edit1->SetText("1");
    g.Label7->SetCaption(rtl::FormatFloat("##,###,##0.00", Num(t.FieldByName("VALOR").Value())));
    if (t.FieldByName("DATA_VENCIMENTO_ORIGINAL").IsNull()) g.cxDateEdit1->SetEditValue(rtl::Variant());
    else g.cxDateEdit1->SetDate(rtl::DateOf(t.FieldByName("DATA_VENCIMENTO_ORIGINAL").AsDateTime()));
    // Item indexes count from zero, so 2 preselects the third option.
    g.DedureRadioGroup1->SetItemIndex(2);
    g.ShowModal();

    // 4
    const double chave = g.v_new_sequencial != 0 ? g.v_new_sequencial : Num(t.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    // chave had to be worked out first, since it may come from the current record: with
    // v_new_sequencial 0 on title 812 it is 812, with 815 it is 815. The pending edit is then
    // dropped so the query can be closed and bound again.
    if (Editando()) t.Cancel();
    t.Close();
    // The text goes in before Vincula because the parameters belong to it; an empty
    // sql_titulo_pagar leaves the query's own text in place.
    if (F_Titulo_Pagar && !F_Titulo_Pagar->sql_titulo_pagar.empty()) t.SQL().SetText(F_Titulo_Pagar->sql_titulo_pagar);
    Vincula(t, {{"EMPRESA", rtl::Variant(0)},
                {"USUARIO", rtl::Variant(rtl::Trim(U_KORVA::RetornaUsuario()))},
                {"CHAVE", rtl::Variant(chave)},
                {"ABERTO", rtl::Variant("S")},
                {"LIQUIDADO", rtl::Variant("S")},
                {"VENCIDO", rtl::Variant("S")},
                {"RETORNO_PAGFOR", rtl::Variant(0)}});
    t.Open();
    // In the VCL, Edit on an empty dataset begins an insert, so a title that was not found must
    // not reach it.
    if (!t.IsEmpty()) t.Edit();
    Q_Custo_Titulo_Pagar->Close();
    Q_Custo_Titulo_Pagar->ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(rtl::Variant(chave));
    Q_Custo_Titulo_Pagar->Open();
    PageControl1->SetActivePage(TabSheet1);
    if (DBDateEdit2->CanFocus()) DBDateEdit2->SetFocus();
    gerou_parcela = 1;
}
