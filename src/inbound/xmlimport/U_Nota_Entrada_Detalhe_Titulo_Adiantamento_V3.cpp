// The advance-title dialog of the mapping screen.
#include "inbound/xmlimport/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"

#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/C_EntryGrid2.h"
#include "foundation/U_KORVA.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "oraemu/Decimal.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/GridCommon.h"
#include "vcl/StdCtrls.h"

TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3* F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 = nullptr;

// Can return null when the owner is another kind of component and the global is unset. The
// constructor allows for that, but JaNosTitulos() and the add button use the result directly and
// need a live screen.
TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::Tela() const {
    if (auto* dona = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo*>(Owner())) return dona;
    return F_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
}

TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3(
    rtl::TComponent* AOwner)
    : TF_Single_Form(AOwner) {
    using namespace vcl;
    using T = TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3;
    SetName("F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3");
    ClearOnFree(F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3);
    SetCaption("Titulo Adiantamento");
    Position = poScreenCenter;
    ClientWidth = 980;
    ClientHeight = 360;
    btnAdicionaVencimento = Make<TSpeedButton>(this, ToolBar1, "btnAdicionaVencimento")
                                .Caption("&Adiciona no Vencimento").Hint("Adiciona no Vencimento").ShowHint(true)
                                .Size(140, 26);
    btnAdicionaVencimento->Tag = 1;
    B_Sair->Tag = 2;
    DBGrid1 = Make<TDBGrid>(this, this, "DBGrid1").Align(alClient);
    // Multiple selection is what fills SelectedRows, on which the sum and the add button both
    // work; editing is taken out because the grid is just a pick list.
    DBGrid1->SetOptions(DBGrid1->Options() + TDBGridOptions{dgMultiSelect} - TDBGridOptions{dgEditing});
    DBGrid1->ReadOnly = true;
    // Without a screen the grid stays unbound, and FormShow then returns before touching any rows.
    if (TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* tela = Tela()) DBGrid1->SetDataSource(tela->DS_Titulo_Adiantamento);
    // Order matters: FormShow addresses the purchase order column by its position, 3 counting from
    // 0, so a column inserted before "OC" must be matched there.
    const std::pair<const char*, const char*> colunas[] = {
        {"CODIGO_EMPRESA", "Empresa"},        {"DATA_EMISSAO", "Data Emissão"},
        {"NUMERO_TITULO", "Número Título"},   {"OC", "Ordem Compra"},
        {"DESCRICAO_ORIGEM", "Origem"},       {"DATA_VENCIMENTO", "Vencimento"},
        {"VALOR", "Valor Título"},            {"VALOR_ABERTO", "Valor Aberto"},
        {"RESSARCIMENTO_ABERTO", "Ressarcimento em Aberto"}, {"DATA_BAIXA", "Data Liquidação"},
        {"CODIGO_FORNECEDOR", "Fornecedor"},  {"RAZAO_SOCIAL_FORNECEDOR", "Razão Social"}};
    for (auto [campo, titulo] : colunas) {
        TColumn* c = DBGrid1->Columns.Add();
        c->FieldName = campo;
        c->Title.SetCaption(titulo);
        // never narrower than its caption
        c->Width = vcl::GridCaptionWidth(DBGrid1, titulo, c->Width);
    }
    OnShow = rtl::Bind(this, &T::FormShow);
    btnAdicionaVencimento->OnClick = rtl::Bind(this, &T::btnAdicionaVencimentoClick);
    DBGrid1->OnTitleClick = rtl::Bind(this, &T::DBGrid1TitleClick);
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::FormShow(rtl::TObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    db::TDataSet* q = DBGrid1->DataSet();
    if (!q) return;
    // "Ordem Compra" only when some advance came from a purchase order.
    vcl::TColumn* oc = DBGrid1->Columns[3];
    // Starts hidden and is switched on by the first row with a non-blank OC. The scan moves the
    // query's cursor, hence the return to the first row afterwards.
    oc->Visible = false;
    for (q->First(); !q->Eof(); q->Next())
        if (!rtl::Trim(q->FieldByName("OC").AsString()).empty()) oc->Visible = true;
    q->First();
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::DBGrid1TitleClick(vcl::TColumn* Column) {
    C_EntryGrid2::OrdenaPorColuna(DBGrid1, Column);
}

bool TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::JaNosTitulos(const rtl::Variant& sequencial) const {
    // Looks the advance up by its payable sequence in SequencialTitulo, the field the add button
    // fills; an empty result means it has not been taken yet.
    return !Tela()->RxMTitulos->Lookup("SequencialTitulo", sequencial, "SequencialTitulo").IsNullOrEmpty();
}

// Visits the selected rows by bookmark and leaves the query on the last one, so a caller must not
// count on the cursor's place. The sum is kept in decimal because doubles drift: 0.1 + 0.2 comes
// out above 0.3 and could fail a limit it exactly meets.
double TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::SomaValorAbertoSelecionados() {
    // An advance an earlier click took is back in the list but adds nothing.
    db::TDataSet* q = DBGrid1->DataSet();
    oraemu::Decimal soma = oraemu::Decimal::Of(int64_t(0));
    for (int i = 0; i < DBGrid1->SelectedRows.Count(); ++i) {
        q->GotoBookmark(DBGrid1->SelectedRows[i]);
        if (JaNosTitulos(q->FieldByName("SEQUENCIAL_TITULO_PAGAR").Value())) continue;
        soma = soma + oraemu::Decimal::Of(q->FieldByName("valor_aberto").AsFloat());
    }
    return soma.ToDouble();
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::btnAdicionaVencimentoClick(rtl::TObject*) {
    using oraemu::Decimal;
    // Shows the refusal and hands the focus back to the grid, so the user can change the selection
    // at once.
    auto recusa = [this](const char* texto, vcl::TMsgDlgType tipo) {
        vcl::MessageDlg(texto, tipo, {vcl::mbOK});
        if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
    };
    const char* excede =
        "Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor total da nota!";
    // 1
    const int selecionados = DBGrid1->SelectedRows.Count();
    if (selecionados == 0) {
        recusa("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !", vcl::mtError);
        return;
    }
    // 2. The choice is weighed against what the advances taken by earlier
    // clicks leave of the total; one advance alone is capped at that instead.
    Decimal falta = Decimal::Of(rVALOR_TOTAL) - Decimal::Of(Tela()->SomaTitulosAdiantamento());
    // With a total of 1000 and 300 already taken, falta is 700. Two advances of 400 and 200 sum to
    // 600 and pass; 400 and 350 sum to 750 and are refused as a whole, before any row is added.
    const Decimal soma = Decimal::Of(SomaValorAbertoSelecionados());
    if (selecionados > 1) {
        if (soma.IsZero() && rVALOR_TOTAL == 0) {
            recusa("Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!",
                   vcl::mtWarning);
            return;
        }
        if (Compare(soma, falta) > 0) {
            recusa(excede, vcl::mtWarning);
            return;
        }
    } else if (!soma.IsZero() && rVALOR_TOTAL > 0 && falta.Sign() <= 0) {
        // the advances already cover the whole total
        recusa(excede, vcl::mtWarning);
        return;
    }
    // 3
    U_KORVA::LimpaClausulaIn(1);
    // 4
    db::TQuery& q = *dynamic_cast<db::TQuery*>(DBGrid1->DataSet());
    db::TDataSet& titulos = *Tela()->RxMTitulos;
    // Starts again from the first row because the sum above moved the cursor. Walking the query
    // instead of the bookmarks adds the titles in list order, and an advance that is already a
    // title is skipped, so it cannot be added twice.
    for (q.First(); !q.Eof(); q.Next()) {
        if (!DBGrid1->SelectedRows.Selected(q.GetBookmark())) continue;
        const rtl::Variant sequencial = q.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();
        if (JaNosTitulos(sequencial)) continue;
        // An advance with no settlement date ends the whole click. Titles appended earlier in this
        // loop stay, and the list is reopened before returning so that it reflects them.
        if (q.FieldByName("DATA_BAIXA").IsNull()) {
            vcl::MessageDlg("O adiantamento não está liquidado! Efetue a liquidação deste título (" +
                                q.FieldByName("NUMERO_TITULO").AsString() +
                                ") para poder inclui-lo nos Vencimentos desta Nota!",
                            vcl::mtError, {vcl::mbOK});
            q.Close();
            q.Open();
            return;
        }
        const Decimal aberto = Decimal::Of(q.FieldByName("VALOR_ABERTO").AsFloat());
        // Takes the smaller of the open amount and what is left. One advance of 900 against 700
        // gives a title of 700 and brings falta to 0. In a multiple selection the sum was already
        // checked, so the amounts normally go in whole.
        const Decimal valor = Compare(aberto, falta) > 0 ? falta : aberto;
        falta = falta - valor;
        titulos.Append();
        titulos.FieldByName("Valor").SetAsFloat(valor.ToDouble());
        titulos.FieldByName("NumeroDuplicata").SetAsString(q.FieldByName("NUMERO_TITULO").AsString());
        titulos.FieldByName("DataVencimento").SetValue(q.FieldByName("DATA_VENCIMENTO").Value());
        titulos.FieldByName("Fornecedor").SetValue(q.FieldByName("CODIGO_FORNECEDOR").Value());
        titulos.FieldByName("RazaoSocial").SetAsString(q.FieldByName("RAZAO_SOCIAL_FORNECEDOR").AsString());
        // The same sequence goes into both fields; SequencialTitulo is the one JaNosTitulos()
        // searches, so leaving it out would let the advance be picked again.
        titulos.FieldByName("Sequencial").SetValue(sequencial);
        titulos.FieldByName("SequencialTitulo").SetValue(sequencial);
        titulos.FieldByName("Aprovado").SetValue(q.FieldByName("SITUACAO_APROVACAO").Value());
        titulos.FieldByName("Adiantamento").SetAsInteger(1);
        titulos.Post();
        // Records the advance in clause list 1, emptied at the start of this click. The list
        // therefore holds just this click's advances, which is why older ones can show up again
        // and need the JaNosTitulos() test.
        U_KORVA::InsereClausulaIn(1, sequencial);
    }
    // 5. The advances just added leave the list.
    q.Close();
    q.Open();
}
