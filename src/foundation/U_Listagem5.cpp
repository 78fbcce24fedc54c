#include "foundation/U_Listagem5.h"

#include "db/DataSet.h"
#include "db/Fields.h"
#include "foundation/C_EntryGrid2.h"
#include "foundation/U_Listagem.h"
#include "vcl/DBGrids.h"
#include "vcl/Forms.h"
#include "vcl/cxGrid.h"

namespace fd = foundation_detail;

TF_Listagem5::TF_Listagem5(rtl::TComponent* AOwner) : TF_Relatorio_Default5(AOwner) {
    SetName("F_Listagem5");
    QRBand2->Height = 66;
    QRImage1->Height = 61;
    QRShape1->Visible = false;
    QRShape2->Visible = false;
    ColumnHeaderBand1 = fd::NovaBanda(this, "ColumnHeaderBand1", rpt::btColumnHeader, vcl::clSilver, 20);
    DetailBand1 = fd::NovaBanda(this, "DetailBand1", rpt::btDetail, vcl::clWhite, 17);
    for (rpt::TBand* b : {ColumnHeaderBand1, DetailBand1}) {
        b->FrameTop = b->FrameBottom = b->FrameRight = true;
        b->FrameColor = vcl::clBlack;
    }
}

namespace {

// Numeric fields right-aligned; the DevExpress views also right-align
// strings and dates.
vcl::TAlignment Alinhamento(const db::TField* f, bool devExpress) {
    if (fd::CampoNumerico(f)) return vcl::taRightJustify;
    if (devExpress && f && (f->DataType() == db::ftString || f->DataType() == db::ftDate ||
                            f->DataType() == db::ftDateTime || f->DataType() == db::ftTime))
        return vcl::taRightJustify;
    return vcl::taLeftJustify;
}

}  // namespace

void TF_Listagem5::CriaRelatorio(vcl::TDBGrid* Grid) {
    SetDataSet(Grid ? Grid->DataSet() : nullptr);
    if (!DataSet()) return;
    for (int i = 0; i < Grid->Columns.Count(); ++i) {
        vcl::TColumn* c = Grid->Columns[i];
        vcl::TAlignment a = Alinhamento(DataSet()->FindField(c->FieldName), false);
        fd::AdicionaColuna(this, ColumnHeaderBand1, DetailBand1, Partes(), {c->Title.Caption(), c->FieldName, c->Width, a, a});
    }
}

namespace {

void ColunasDaVisao(TF_Listagem5& r, vcl::TcxCustomGridTableView* view, bool soVisiveis) {
    r.SetDataSet(view ? view->DataController.DataSet() : nullptr);
    if (!r.DataSet()) return;
    for (int i = 0; i < view->ColumnCount(); ++i) {
        vcl::TcxGridColumn* c = view->Columns(i);
        if (soVisiveis && !c->Visible) continue;
        vcl::TAlignment a = Alinhamento(r.DataSet()->FindField(c->BoundFieldName()), true);
        fd::AdicionaColuna(&r, r.ColumnHeaderBand1, r.DetailBand1, r.Partes(),
                           {c->DisplayCaption(), c->BoundFieldName(), c->Width, a, a});
    }
}

}  // namespace

void TF_Listagem5::CriaRelatorio(vcl::TcxGridDBTableView* cxGridTV) { ColunasDaVisao(*this, cxGridTV, false); }

void TF_Listagem5::CriaRelatorio(vcl::TcxGridDBBandedTableView* cxGridBDTV) { ColunasDaVisao(*this, cxGridBDTV, true); }

namespace {

template <class R, class F>
void Visualiza(const std::string& Titulo, F&& monta) {
    auto* r = new R(vcl::Application);
    try {
        monta(*r);
        r->QRLabel1->SetCaption(Titulo);
        r->Preview();
    } catch (...) {
        r->Free();
        throw;
    }
    r->Free();
}

// The browse bases' print button: a list report of their grid in its own preview.
void ImprimeListagem(vcl::TDBGrid* Grid, vcl::TcxGridDBTableView* TV, vcl::TcxGridDBBandedTableView* BandTV,
                     const std::string& Titulo, bool Antigo) {
    if (Grid && Antigo) return Visualiza<TF_Listagem>(Titulo, [&](TF_Listagem& r) { r.CriaRelatorio(Grid); });
    if (!Grid && !TV && !BandTV) return;
    Visualiza<TF_Listagem5>(Titulo, [&](TF_Listagem5& r) {
        if (Grid) r.CriaRelatorio(Grid);
        else if (TV) r.CriaRelatorio(TV);
        else r.CriaRelatorio(BandTV);
    });
}

}  // namespace

// Referenced by the browse base, so that linking the base links this unit.
extern const bool U_Listagem5_Registrado;
const bool U_Listagem5_Registrado = (C_EntryGrid2::ImprimeListagem = &ImprimeListagem, true);
