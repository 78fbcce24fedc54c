// A freight note's spread: the inbound notes that take part of its freight,
// each added in the "Rateio de Frete" form; and the freight letter the note
// refers to.
#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/U_Nota_Entrada_Frete_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Math.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/Menus.h"

using namespace inbound_detalhe;
using foundation_detail::Consulta;

// Sets up the freight part of the note detail and carries out its adds and deletes. ConfiguraFrete
// has to run first: it gives the spread query its statements and events, and creates the form both
// button handlers call. Adding saves the note, opens the query for that note's key and hands it to
// the form. A line inserted there gets its own key and the freight note's key in AfterInsert, and
// BeforePost compares the entry dates before the line is accepted. The freight letter is only
// displayed, through data-bound texts on a query of its own.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraFrete() {
    using namespace vcl;
    using Self = TF_Nota_Entrada_Detalhe_Novo;
    // The (+) outer joins keep a spread line in the list even when its inbound note or that note's
    // supplier is not found; the joined columns are then null. With inner joins such a line would
    // vanish from the grid and could not be picked for deletion.
    Q_Frete_Nota->SQL().SetText(
        "SELECT /*PRG #1754*/ FN.SEQUENCIAL_FRETE_NOTA_ENTRADA, FN.SEQUENCIAL_NOTA_FRETE, FN.SEQUENCIAL_NOTA_ENTRADA,"
        "       NE.NOTA_ENTRADA, NE.SERIE, NE.ESPECIE, NE.DATA_ENTRADA, NE.VALOR_TOTAL, F.RAZAO_SOCIAL,"
        "       F.CODIGO_FORNECEDOR"
        "  FROM KORVA_MAT.FRETE_NOTA_ENTRADA FN, KORVA_MAT.NOTA_ENTRADA NE, KORVA_MAT.FORNECEDOR F"
        " WHERE FN.SEQUENCIAL_NOTA_FRETE = :SEQUENCIAL_NOTA_FRETE"
        "   AND NE.SEQUENCIAL_NOTA_ENTRADA(+) = FN.SEQUENCIAL_NOTA_ENTRADA"
        "   AND F.CODIGO_FORNECEDOR(+) = NE.CODIGO_FORNECEDOR"
        " ORDER BY FN.SEQUENCIAL_FRETE_NOTA_ENTRADA");
    Upd_Frete_Nota = Make<db::TUpdateSQL>(this, "Upd_Frete_Nota");
    // The query reads a join, so the statements for writing are given by hand. Only the three
    // columns of FRETE_NOTA_ENTRADA are written; the note and supplier columns are there for
    // display.
    Upd_Frete_Nota->InsertSQL().SetText(
        "INSERT /*PRG #1754*/ INTO KORVA_MAT.FRETE_NOTA_ENTRADA (SEQUENCIAL_FRETE_NOTA_ENTRADA, SEQUENCIAL_NOTA_FRETE,"
        " SEQUENCIAL_NOTA_ENTRADA) VALUES (:SEQUENCIAL_FRETE_NOTA_ENTRADA, :SEQUENCIAL_NOTA_FRETE,"
        " :SEQUENCIAL_NOTA_ENTRADA)");
    // The OLD_ prefix binds the value the key had when the row was read, so the row is still found
    // if the key field was changed since.
    Upd_Frete_Nota->ModifySQL().SetText(
        "UPDATE /*PRG #1754*/ KORVA_MAT.FRETE_NOTA_ENTRADA SET SEQUENCIAL_NOTA_FRETE = :SEQUENCIAL_NOTA_FRETE,"
        " SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
        " WHERE SEQUENCIAL_FRETE_NOTA_ENTRADA = :OLD_SEQUENCIAL_FRETE_NOTA_ENTRADA");
    Upd_Frete_Nota->DeleteSQL().SetText(
        "DELETE /*PRG #1754*/ FROM KORVA_MAT.FRETE_NOTA_ENTRADA"
        " WHERE SEQUENCIAL_FRETE_NOTA_ENTRADA = :OLD_SEQUENCIAL_FRETE_NOTA_ENTRADA");
    // With cached updates, posts and deletes stay in the dataset until they are applied, and then
    // go out through the statements of Upd_Frete_Nota.
    Q_Frete_Nota->SetCachedUpdates(true);
    Q_Frete_Nota->SetUpdateObject(Upd_Frete_Nota);
    Q_Frete_Nota->AfterOpen = rtl::Bind(this, &Self::Q_Frete_NotaAfterOpen);
    Q_Frete_Nota->AfterInsert = rtl::Bind(this, &Self::Q_Frete_NotaAfterInsert);
    Q_Frete_Nota->BeforePost = rtl::Bind(this, &Self::Q_Frete_NotaBeforePost);
    DS_Frete_Nota = Make<db::TDataSource>(this, "DS_Frete_Nota");
    DS_Frete_Nota->SetDataSet(Q_Frete_Nota);
    view_FreteNota->SetDataSource(DS_Frete_Nota);
    view_FreteNota->ReadOnly = true;
    Colunas(view_FreteNota, {{"Esp.", "ESPECIE", 40}, {"Nota Entrada", "NOTA_ENTRADA", 90}, {"Série", "SERIE", 40},
                        {"Fornecedor", "CODIGO_FORNECEDOR", 70}, {"Razão Social", "RAZAO_SOCIAL", 260},
                        {"Valor", "VALOR_TOTAL", 100}});
    B_Adiciona_Nota->Hint = "Adiciona registro ";
    B_Exclui_Nota->Hint = "Exclui registro ";
    B_Adiciona_Nota->OnClick = rtl::Bind(this, &Self::B_Adiciona_NotaClick);
    B_Exclui_Nota->OnClick = rtl::Bind(this, &Self::B_Exclui_NotaClick);
    PopupMenuFrete = Make<TPopupMenu>(this, "PopupMenuFrete");
    MenuItemFreteAdiciona = Make<TMenuItem>(this, PopupMenuFrete, "MenuItemFreteAdiciona").Caption("Adiciona").ShortCut("Ins");
    MenuItemFreteExclui = Make<TMenuItem>(this, PopupMenuFrete, "MenuItemFreteExclui").Caption("Exclui").ShortCut("Ctrl+Del");
    // The menu items click the buttons instead of calling the handlers, so mouse, Ins and Ctrl+Del
    // share one path and the Enabled test at the top of each handler.
    MenuItemFreteAdiciona->OnClick = [this](rtl::TObject*) { B_Adiciona_Nota->Click(); };
    MenuItemFreteExclui->OnClick = [this](rtl::TObject*) { B_Exclui_Nota->Click(); };
    view_FreteNota->PopupMenu = PopupMenuFrete;

    // the freight letter box
    DS_CartaFrete = Make<db::TDataSource>(this, "DS_CartaFrete");
    DS_CartaFrete->SetDataSet(Q_CartaFrete);
    for (vcl::TDBText* t : {DBTextChaveCTe, DBTextNumeroCTe, DBTextValorCTe, DBTextChaveCartaFrete, DBTextCartaFrete,
                            DBTextValorCartaFrete, DBTextEmpresaCTe})
        t->SetDataSource(DS_CartaFrete);
    Q_CartaFrete->AfterOpen = [this](db::TDataSet&) {
        FormataCampo(Q_CartaFrete, "VALOR_CTE", "##,###,##0.00");
        FormataCampo(Q_CartaFrete, "VALOR_CARTA_FRETE", "##,###,##0.00");
    };

    // Both button handlers use this form without a null test, so it must exist before the first
    // click.
    F_Nota_Entrada_Frete_Novo = vcl::CreateForm<TF_Nota_Entrada_Frete_Novo>(this, this);
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Frete_NotaAfterOpen(db::TDataSet&) {
    FormataCampo(Q_Frete_Nota, "VALOR_TOTAL", "###,###,##0.00");
}

// The key is drawn from the sequence at insert, not at post, so the line has its identity while
// the form is still filling it. A cancelled insert leaves a gap in the numbers, since a sequence
// value is not given back.
void TF_Nota_Entrada_Detalhe_Novo::Q_Frete_NotaAfterInsert(db::TDataSet& d) {
    Consulta s;
    s.Linha("SELECT /*PRG #1754*/ KORVA_MAT.SQ_FRETE_NOTA_ENTRADA.NEXTVAL SEQUENCIAL FROM DUAL ");
    s.Open();
    d.FieldByName("SEQUENCIAL_FRETE_NOTA_ENTRADA").SetValue(s.Fields(0).Value());
    // The current note is the freight note here, so its SEQUENCIAL_NOTA_ENTRADA goes into
    // SEQUENCIAL_NOTA_FRETE. With freight note 900 sharing its cost with note 850, the line holds
    // 900 as SEQUENCIAL_NOTA_FRETE and 850 as SEQUENCIAL_NOTA_ENTRADA.
    d.FieldByName("SEQUENCIAL_NOTA_FRETE").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
}

// Asks for confirmation when the chosen note and the freight note were entered on different days.
// The date is read from the database by the line's key, not from the line's joined columns.
void TF_Nota_Entrada_Detalhe_Novo::Q_Frete_NotaBeforePost(db::TDataSet& d) {
    Consulta q;
    q.Linha("SELECT /*PRG #1754*/ NE.DATA_ENTRADA, NE.NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA NE")
        .Linha(" WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
    q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(d.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    q.Open();
    // A null or unknown key finds no row, and the post goes on without a question.
    if (q.IsEmpty()) return;
    db::TField& dela = q.FieldByName("DATA_ENTRADA");
    db::TField& desta = Nota().FieldByName("DATA_ENTRADA");
    // Trunc drops the time of day, so 45000.25 and 45000.75 count as the same day and pass, while
    // 45000.75 and 45001.25 lead to the question. A missing date on either side also passes.
    if (dela.IsNull() || desta.IsNull() || rtl::Trunc(dela.AsDateTime()) == rtl::Trunc(desta.AsDateTime())) return;
    const std::string pergunta = "A nota entrada " + q.FieldByName("NOTA_ENTRADA").AsString() +
                                 " a qual irá fazer o rateio possui data entrada " + rtl::DateToStr(dela.AsDateTime()) +
                                 " diferente da nota do frete " + rtl::DateToStr(desta.AsDateTime()) +
                                 ", deseja prosseguir ?";
    // Every answer but Yes, closing the box included, ends in Abort, a silent exception that stops
    // the post and leaves the line unposted.
    if (vcl::MessageDlg(pergunta, vcl::mtConfirmation, vcl::mbYesNo) != vcl::mrYes) rtl::Abort();
}

void TF_Nota_Entrada_Detalhe_Novo::B_Adiciona_NotaClick(rtl::TObject*) {
    if (!B_Adiciona_Nota->Enabled()) return;
    db::TQuery& n = Nota();
    // 1
    if (!NotaEditando()) n.Edit();
    // The note is saved first, so that its key is stored before spread lines refer to it. Edit
    // state is checked on both sides of the save, because the save can leave the note out of it.
    Grava();
    if (!NotaEditando()) n.Edit();
    // 2
    const rtl::Variant chave = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    // The query is closed before its parameter changes, so that opening it runs the select for
    // this note and not for one shown earlier.
    Q_Frete_Nota->Close();
    Q_Frete_Nota->ParamByName("SEQUENCIAL_NOTA_FRETE").SetValue(chave);
    Q_Frete_Nota->Open();
    F_Nota_Entrada_Frete_Novo->NovoRegistro(Q_Frete_Nota);
    // 3
    Reabre(Q_Frete_Nota, chave);
}

void TF_Nota_Entrada_Detalhe_Novo::B_Exclui_NotaClick(rtl::TObject*) {
    if (!B_Exclui_Nota->Enabled() || !Tem(Q_Frete_Nota)) return;
    F_Nota_Entrada_Frete_Novo->ExcluiRegistro(Q_Frete_Nota);
}
