/*
 * Writes one text into OBSERVACOES_CORPO of the notes selected in the grid of F_Nota_Faturada,
 * either in place of what each note holds or added to its end. The dialog has no data of its own:
 * on show it reads the text of the note the grid stands on, and on OK it walks the selection
 * through that same query. F_Nota_Faturada must therefore exist, with its query open, before this
 * form is shown.
 */
#include "billing/U_AtualizaObservacaoNota.h"

#include "billing/U_nota_faturada.h"
#include "billing/detail/NotaFaturada.h"
#include "db/Query.h"
#include "vcl/Builder.h"
#include "vcl/DBGrids.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_AtualizaObservacaoNota* F_AtualizaObservacaoNota = nullptr;

TF_AtualizaObservacaoNota::TF_AtualizaObservacaoNota(rtl::TComponent* AOwner) : TFilter(AOwner) {
    using namespace vcl;
    SetName("F_AtualizaObservacaoNota");
    SetCaption("Atualizar Observação das Notas ");
    Width = 480;
    Height = 300;
    Position = poScreenCenter;
    ClearOnFree(F_AtualizaObservacaoNota);

    GroupBox1 = Make<TGroupBox>(this, this, "GroupBox1").Caption("Observação Corpo").Bounds(8, 40, 456, 160);
    Memo1 = Make<TMemo>(this, GroupBox1, "Memo1").Align(alClient).TabStop(true);
    GroupBox2 = Make<TGroupBox>(this, this, "GroupBox2").Caption("Opção").Bounds(8, 204, 456, 48);
    RadioButton1 = Make<TRadioButton>(this, GroupBox2, "RadioButton1").Caption("Sobrepor").Bounds(12, 20, 100, 17);
    RadioButton2 = Make<TRadioButton>(this, GroupBox2, "RadioButton2").Caption("Acrescentar").Bounds(140, 20, 100, 17);
    RadioButton1->SetChecked(true);

    OnShow = rtl::Bind(this, &TF_AtualizaObservacaoNota::FormShow);
    B_OK->OnClick = rtl::Bind(this, &TF_AtualizaObservacaoNota::B_OKClick);
}

void TF_AtualizaObservacaoNota::FormShow(rtl::TObject*) {
    db::TField& obs = F_Nota_Faturada->Q_Nota_Fiscal->FieldByName("OBSERVACOES_CORPO");
    // A null observation leaves the memo as it is.
    if (!obs.IsNull()) Memo1->SetText(obs.AsString());
}

// Only generated notes change; the others of the selection stay as they are.
void TF_AtualizaObservacaoNota::B_OKClick(rtl::TObject* Sender) {
    db::TQuery* notas = F_Nota_Faturada->Q_Nota_Fiscal;
    vcl::TBookmarkList& selecao = F_Nota_Faturada->DBGrid1->SelectedRows;
    // The text and the option are read once before the loop, so every note of the run gets the
    // same treatment.
    const rtl::Variant texto(Memo1->Text());
    const bool acrescenta = RadioButton2->Checked();
    for (int i = 0; i < selecao.Count(); ++i) {
        // The field reads below take the query's current row, so it has to stand on the selected
        // note first. The grid shares this query and moves with it.
        notas->GotoBookmark(selecao[i]);
        if (notas->FieldByName("SITUACAO").AsString() != "G") continue;
        const rtl::Variant nota = notas->FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();
        // The database does the joining, so each note keeps its own earlier text: "A" with "B"
        // typed becomes "A B".
        if (acrescenta)
            notafaturada_detail::Executa({"UPDATE /*PRG#6320*/ KORVA_MAT.NOTA_SAIDA",
                                          "   SET OBSERVACOES_CORPO = OBSERVACOES_CORPO || ' ' || :OBSERVACAO",
                                          " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"},
                                         {{"OBSERVACAO", texto}, {"SEQUENCIAL_NOTA_SAIDA", nota}});
        else
            notafaturada_detail::Executa({"UPDATE /*PRG#6320*/ KORVA_MAT.NOTA_SAIDA",
                                          "   SET OBSERVACOES_CORPO = :OBSERVACAO",
                                          " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"},
                                         {{"OBSERVACAO", texto}, {"SEQUENCIAL_NOTA_SAIDA", nota}});
    }
    // The base handler runs after the updates; an exception in the loop skips it.
    TFilter::B_OKClick(Sender);
}
