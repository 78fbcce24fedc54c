/*
 * Drives the dialog that names one inbound note for a freight note to be spread over. The clerk
 * gives a supplier and a note number, typed or picked through the shared search form, and both are
 * written to the row behind DS_Frete_Nota. Leaving the supplier edit loads its name and opens the
 * note lookup. B_NovoClick and B_GravaClick both pass through ObtemSequencialNota before the base
 * class stores anything, because the number alone may fit several notes and the row needs the
 * sequential of exactly one.
 */
#include "inbound/detail/U_Nota_Entrada_Frete_Novo.h"

#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

using namespace inbound_detalhe;
using foundation_detail::Consulta;

TF_Nota_Entrada_Frete_Novo* F_Nota_Entrada_Frete_Novo = nullptr;

namespace {

// Opens the shared search form, creating it on first use, and returns the chosen row's column
// number `resultado`, counted from 1. An empty result means nothing was chosen, and the callers
// test for that.
rtl::Variant Pesquisa2(const std::string& sql, int resultado) {
    if (!F_PesquisaGlobal2) vcl::CreateForm<TF_PesquisaGlobal2>(nullptr, F_PesquisaGlobal2);
    return F_PesquisaGlobal2->Open(sql, resultado, 1, 1, pgWordSearch);
}

}  // namespace

TF_Nota_Entrada_Frete_Novo::TF_Nota_Entrada_Frete_Novo(rtl::TComponent* AOwner, TF_Nota_Entrada_Detalhe_Novo* nota)
    : TF_DetailGrid2(AOwner), nota_(nota) {
    using namespace vcl;
    using Self = TF_Nota_Entrada_Frete_Novo;
    SetName("F_Nota_Entrada_Frete_Novo");
    SetCaption("Rateio de Frete");
    Width = 480;
    Height = 180;
    ClearOnFree(F_Nota_Entrada_Frete_Novo);
    Make<TLabel>(this, this, "Label1").Caption("Fornecedor").Pos(8, 44);
    DBEdit1 = Make<TDBEdit>(this, this, "DBEdit1").Bounds(8, 60, 70, 21).TabStop(true);
    b_fornecedor = Make<TSpeedButton>(this, this, "b_fornecedor").Caption("...").Hint("Pesquisa (F3)").Bounds(80, 60, 22, 21);
    DBText1 = Make<TDBText>(this, this, "DBText1").Bounds(106, 63, 340, 17);
    Make<TLabel>(this, this, "Label2").Caption("Nota Entrada").Pos(8, 88);
    DBEdit2 = Make<TDBEdit>(this, this, "DBEdit2").Bounds(8, 104, 90, 21).TabStop(true);
    b_Nota = Make<TSpeedButton>(this, this, "b_Nota").Caption("...").Hint("Pesquisa").Bounds(100, 104, 22, 21);
    DBEdit1->SetDataSource(nota->DS_Frete_Nota);
    DBEdit1->SetDataField("CODIGO_FORNECEDOR");
    DBText1->SetDataSource(nota->DS_Frete_Nota);
    DBText1->SetDataField("RAZAO_SOCIAL");
    DBEdit2->SetDataSource(nota->DS_Frete_Nota);
    DBEdit2->SetDataField("NOTA_ENTRADA");
    FirstTabField = DBEdit1;

    OnShow = rtl::Bind(this, &Self::FormShow);
    b_fornecedor->OnClick = rtl::Bind(this, &Self::b_fornecedorClick);
    DBEdit1->OnExit = rtl::Bind(this, &Self::DBEdit1Exit);
    DBEdit1->OnKeyDown = rtl::Bind(this, &Self::DBEdit1KeyDown);
    b_Nota->OnClick = rtl::Bind(this, &Self::b_NotaClick);
    B_Novo->OnClick = rtl::Bind(this, &Self::B_NovoClick);
    B_Grava->OnClick = rtl::Bind(this, &Self::B_GravaClick);
}

bool TF_Nota_Entrada_Frete_Novo::Editando() const {
    return MainTable && (MainTable->State() == db::dsEdit || MainTable->State() == db::dsInsert);
}

void TF_Nota_Entrada_Frete_Novo::FormShow(rtl::TObject* Sender) {
    FirstTabField = DBEdit1;
    // The note lookup filters by supplier, so it stays shut until DBEdit1Exit has seen a supplier
    // in the edit.
    b_Nota->SetEnabled(false);
    TF_DetailGrid2::FormShow(Sender);
}

void TF_Nota_Entrada_Frete_Novo::DBEdit1KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F3 && b_fornecedor->Enabled()) b_fornecedor->Click();
}

void TF_Nota_Entrada_Frete_Novo::b_fornecedorClick(rtl::TObject*) {
    const rtl::Variant v = Pesquisa2("SELECT /*PRG #1754*/ F.RAZAO_SOCIAL \"Razão Social\", F.CODIGO_FORNECEDOR \"Código\","
                                     " F.CGC \"CGC\", F.NOME_FANTASIA \"Fantasia\" FROM KORVA_MAT.FORNECEDOR F",
                                     2);
    if (v.IsNullOrEmpty()) return;
    // The button can be pressed while the row is only being browsed; the dataset must be in edit
    // before a field is assigned.
    if (!Editando()) MainTable->Edit();
    MainTable->FieldByName("CODIGO_FORNECEDOR").SetValue(v);
    // Setting the field from code does not leave the edit, so the exit handler is called by hand
    // to load the name and open the note lookup.
    DBEdit1Exit(DBEdit1);
}

void TF_Nota_Entrada_Frete_Novo::DBEdit1Exit(rtl::TObject*) {
    if (!MainTable || !Editando()) return;
    db::TField& fornecedor = MainTable->FieldByName("CODIGO_FORNECEDOR");
    // A cleared supplier skips the query and writes a null name, so the old name does not stay
    // beside an empty code.
    const rtl::Variant razao = fornecedor.IsNull()
                                   ? rtl::Variant()
                                   : U_KORVA::RetornaCampo("KORVA_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR",
                                                           "", fornecedor.Value());
    MainTable->FieldByName("RAZAO_SOCIAL").SetValue(razao);
    b_Nota->SetEnabled(!rtl::Trim(DBEdit1->Text()).empty());
}

void TF_Nota_Entrada_Frete_Novo::b_NotaClick(rtl::TObject*) {
    if (!MainTable) return;
    db::TQuery& n = nota_->Nota();
    // Column 1, the note number, is returned here and not the sequential; the sequential is
    // settled later by ObtemSequencialNota. The list is limited to the row's supplier and the
    // company of the freight note, newest issue first.
    const rtl::Variant v = Pesquisa2(
        "SELECT /*PRG #1754*/ NE.NOTA_ENTRADA \"Nota Entrada\", NE.SERIE \"Série\", NE.ESPECIE \"Espécie\","
        " NE.DATA_ENTRADA \"Data Entrada\" FROM KORVA_MAT.NOTA_ENTRADA NE"
        " WHERE NE.CODIGO_FORNECEDOR = " + Numero(MainTable->FieldByName("CODIGO_FORNECEDOR").Value()) +
            " AND NE.CODIGO_EMPRESA = " + Numero(n.FieldByName("CODIGO_EMPRESA").Value()) +
            " ORDER BY NE.DATA_EMISSAO DESC",
        1);
    if (v.IsNullOrEmpty()) return;
    if (!Editando()) MainTable->Edit();
    MainTable->FieldByName("NOTA_ENTRADA").SetValue(v);
}

void TF_Nota_Entrada_Frete_Novo::ObtemSequencialNota() {
    // A row that is not being edited has nothing to resolve, and the base's save or new goes ahead
    // unchanged.
    if (!MainTable || !Editando()) return;
    ExecutaOnExit();
    db::TQuery& n = nota_->Nota();
    db::TField& numeroCampo = MainTable->FieldByName("NOTA_ENTRADA");
    // a number that is not an integer stops the save with the conversion error
    const int numero = rtl::StrToInt(rtl::Trim(numeroCampo.AsString()));
    // Built from the parsed integer, so " 0123 " becomes "123" in the messages and in the SQL text
    // further down.
    const std::string texto = std::to_string(numero);
    Consulta q;
    q.Linha("SELECT /*PRG #1754*/ NE.SEQUENCIAL_NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA NE")
        .Linha(" WHERE NE.NOTA_ENTRADA = :NOTA_ENTRADA AND NE.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR")
        .Linha("   AND NE.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    q.ParamByName("NOTA_ENTRADA").SetAsInteger(numero);
    q.ParamByName("CODIGO_FORNECEDOR").SetValue(MainTable->FieldByName("CODIGO_FORNECEDOR").Value());
    q.ParamByName("CODIGO_EMPRESA").SetValue(n.FieldByName("CODIGO_EMPRESA").Value());
    q.Open();
    db::TField& sequencial = MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA");
    // The refusal has to leave the method: the code below takes at least one row for granted and
    // would otherwise announce several notes.
    if (q.IsEmpty()) {
        // A row without its inbound note spreads the freight over nothing.
        Recusa("Nota de Entrada " + texto + " não encontrada para este Fornecedor nesta Empresa!", vcl::mtWarning,
               DBEdit2);
    }
    // With a single match the sequential is taken without asking. Two matches, say the same number
    // in two series, fall through to the message and the pick list.
    if (q.RecordCount() == 1) {
        sequencial.SetValue(q.Fields(0).Value());
        return;
    }
    vcl::Application->MessageBox("Existe  mais de uma Nota de Entrada com o Número " + texto +
                                     " cadastrada para este Fornecedor\nPor favor clique em OK e selecione a Nota desejada",
                                 "Atenção", vcl::MB_ICONWARNING);
    // The list repeats the three conditions of the query above, so it offers the same notes, and
    // column 6 returns the sequential instead of the number.
    const rtl::Variant v = Pesquisa2(
        "SELECT /*PRG #1754*/ NE.NOTA_ENTRADA \"Nota Entrada\", NE.SERIE \"Série\", NE.ESPECIE \"Espécie\","
        " NE.DATA_ENTRADA \"Data Entrada\", NE.DATA_EMISSAO \"Data Emissão\", NE.SEQUENCIAL_NOTA_ENTRADA \"Sequencial\""
        " FROM KORVA_MAT.NOTA_ENTRADA NE WHERE NE.NOTA_ENTRADA = " + texto +
            " AND NE.CODIGO_FORNECEDOR = " + Numero(MainTable->FieldByName("CODIGO_FORNECEDOR").Value()) +
            " AND NE.CODIGO_EMPRESA = " + Numero(n.FieldByName("CODIGO_EMPRESA").Value()) +
            " ORDER BY NE.DATA_EMISSAO DESC",
        6);
    // When the pick is cancelled, a sequential already in the row is kept; only a row without one
    // aborts, which also stops the save that called this method.
    if (!v.IsNullOrEmpty())
        sequencial.SetValue(v);
    else if (sequencial.IsNull())
        rtl::Abort();  // no note chosen: nothing to store yet
}

// The current row is resolved first because the base's click stores it before opening a new one;
// an error or abort here leaves the clerk on the same row.
void TF_Nota_Entrada_Frete_Novo::B_NovoClick(rtl::TObject* Sender) {
    ObtemSequencialNota();
    TF_DetailGrid2::B_NovoClick(Sender);
}

// Resolving must come before the base's save, or the row would be stored without the note it
// points to.
void TF_Nota_Entrada_Frete_Novo::B_GravaClick(rtl::TObject* Sender) {
    ObtemSequencialNota();
    TF_DetailGrid2::B_GravaClick(Sender);
}
