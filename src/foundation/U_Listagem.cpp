#include "foundation/U_Listagem.h"

#include "vcl/DBGrids.h"

namespace fd = foundation_detail;

TF_Listagem::TF_Listagem(rtl::TComponent* AOwner) : TF_Relatorio_Default(AOwner) {
    SetName("F_Listagem");
    QRBand2->Height = 49;
    QRImage1->Height = 41;
    QRLabel1->Font.SetSize(14);
    QRShape1->Visible = false;
    QRShape2->Visible = false;
    ColumnHeaderBand1 = fd::NovaBanda(this, "ColumnHeaderBand1", rpt::btColumnHeader, vcl::clSilver, 18);
    DetailBand1 = fd::NovaBanda(this, "DetailBand1", rpt::btDetail, vcl::clWhite, 14);
    FonteDetalhe = Font;
    FonteDetalhe.SetHeight(-12);
}

void TF_Listagem::CriaRelatorio(vcl::TDBGrid* Grid) {
    SetDataSet(Grid ? Grid->DataSet() : nullptr);
    if (!DataSet()) return;
    for (int i = 0; i < Grid->Columns.Count(); ++i) {
        vcl::TColumn* c = Grid->Columns[i];
        if (!c->Visible) continue;
        fd::AdicionaColuna(this, ColumnHeaderBand1, DetailBand1, Partes(),
                           {c->Title.Caption(), c->FieldName, c->Width, c->Title.Alignment, c->Alignment,
                            &FonteDetalhe});
    }
}
