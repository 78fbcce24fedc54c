#include "foundation/detail/Listagem.h"

#include "db/Fields.h"
#include "foundation/U_KORVA.h"
#include "report/Roles.h"

namespace foundation_detail {

void MontaRelatorioPadrao(rpt::TCustomReport* report, CabecalhoRelatorio& c) {
    report->Page = rpt::TPageSettings{};
    report->Font.SetHeight(-13);
    c.QRBand2 = new rpt::TQRBand(report, report);
    c.QRBand2->SetName("QRBand2");
    c.QRBand2->SetBandType(rpt::btPageHeader);
    c.QRBand2->Height = 56;
    c.QRImage1 = new rpt::TQRImage(report);
    c.QRImage1->SetName("QRImage1");
    c.QRImage1->SetBand(c.QRBand2);
    c.QRImage1->Stretch = true;
    c.QRImage1->Left = 0;
    c.QRImage1->Top = 2;
    c.QRImage1->Width = 120;
    c.QRImage1->Height = 50;
    c.QRLabel1 = new rpt::TQRLabel(report);
    c.QRLabel1->SetName("QRLabel1");
    c.QRLabel1->SetBand(c.QRBand2);
    c.QRLabel1->SetCaption("Título do Relatório");
    c.QRLabel1->Alignment = vcl::taRightJustify;
    c.QRLabel1->Font.SetHeight(-19);
    c.QRLabel1->Left = 200;
    c.QRLabel1->Top = 12;
    c.QRLabel1->Width = LarguraRetrato - 200;
    c.QRLabel1->Height = 26;
    c.QRShape1 = new rpt::TQRShape(report);
    c.QRShape1->SetName("QRShape1");
    c.QRShape1->SetBand(c.QRBand2);
    c.QRShape1->Shape = rpt::stHorLine;
    c.QRShape1->Top = 52;
    c.QRShape1->Width = LarguraRetrato;
    c.QRShape1->Height = 2;

    c.QRBand3 = new rpt::TQRBand(report, report);
    c.QRBand3->SetName("QRBand3");
    c.QRBand3->SetBandType(rpt::btPageFooter);
    c.QRBand3->Height = 20;
    c.QRShape2 = new rpt::TQRShape(report);
    c.QRShape2->SetName("QRShape2");
    c.QRShape2->SetBand(c.QRBand3);
    c.QRShape2->Shape = rpt::stHorLine;
    c.QRShape2->Width = LarguraRetrato;
    c.QRShape2->Height = 2;
    auto texto = [&](auto* e, const char* nome, double left, double width) {
        e->SetName(nome);
        e->SetBand(c.QRBand3);
        e->Left = left;
        e->Top = 4;
        e->Width = width;
        e->Height = 15;
        e->Font.SetSize(10);
    };
    c.QRLabel5 = new rpt::TQRLabel(report);
    texto(c.QRLabel5, "QRLabel5", 435, 60);
    c.QRLabel5->SetCaption("Emissão:");
    c.QRSysData1 = new rpt::TQRSysData(report);
    texto(c.QRSysData1, "QRSysData1", 496, 120);
    c.QRSysData1->VarType = rpt::svDateTime;
    c.QRSysData1->DisplayFormat = "dd/mm/yyyy hh:nn";
    c.QRLabel6 = new rpt::TQRLabel(report);
    texto(c.QRLabel6, "QRLabel6", 624, 50);
    c.QRLabel6->SetCaption("Página:");
    c.QRSysData2 = new rpt::TQRSysData(report);
    texto(c.QRSysData2, "QRSysData2", 676, 42);
    c.QRSysData2->VarType = rpt::svPageNo;
}

rpt::TBand* NovaBanda(rpt::TCustomReport* report, const char* nome, int tipo, vcl::TColor cor, double altura) {
    auto* b = new rpt::TQRBand(report, report);
    b->SetName(nome);
    b->SetBandType(rpt::TBandType(tipo));
    b->Color = cor;
    b->Height = altura;
    return b;
}

void CarregaLogotipo(rpt::TImageElement* image) {
    if (!image || !image->Visible || image->Tag != 0) return;
    image->Tag = 1;
    try {
        if (auto logo = U_KORVA::RetornaLogotipo()) image->Picture = *logo;
    } catch (const std::exception&) {
        // a report without the logo is still a report
    }
}

bool CampoNumerico(const db::TField* f) {
    if (!f) return false;
    switch (f->DataType()) {
        case db::ftSmallint:
        case db::ftInteger:
        case db::ftLargeint:
        case db::ftFloat:
        case db::ftCurrency:
            return true;
        default:
            return false;
    }
}

bool AdicionaColuna(rpt::TCustomReport* report, rpt::TBand* cabecalho, rpt::TBand* detalhe,
                    const CabecalhoRelatorio& c, const ColunaListagem& coluna) {
    double left = detalhe->ElementCount() == 0 && cabecalho->ElementCount() == 0
                      ? 0
                      : std::max(cabecalho->ElementsRight(), detalhe->ElementsRight()) + 10;
    auto* titulo = new rpt::TQRLabel(report);
    titulo->SetBand(cabecalho);
    titulo->SetCaption(coluna.Titulo);
    titulo->Font.Style = {vcl::fsBold};
    titulo->Transparent = true;
    titulo->AutoSize = false;
    titulo->Left = left;
    titulo->Top = 2;
    titulo->Width = coluna.Largura;
    titulo->Alignment = coluna.AlinhaTitulo;
    auto* dado = new rpt::TQRDBText(report);
    dado->SetBand(detalhe);
    dado->Data.DataField = coluna.Campo;
    dado->AutoSize = false;
    dado->Left = left;
    dado->Top = 1;
    dado->Width = coluna.Largura;
    dado->Alignment = coluna.AlinhaDado;
    if (coluna.FonteDado) dado->Font = *coluna.FonteDado;

    double largura = report->Page.Orientation == rpt::poPortrait ? LarguraRetrato
                                                                 : LarguraRetrato + DeslocamentoPaisagem;
    if (dado->Left + dado->Width > largura && report->Page.Orientation == rpt::poPortrait) {
        report->Page.Orientation = rpt::poLandscape;
        largura = LarguraRetrato + DeslocamentoPaisagem;
        for (rpt::TElement* e : {static_cast<rpt::TElement*>(c.QRLabel5), static_cast<rpt::TElement*>(c.QRSysData1),
                                 static_cast<rpt::TElement*>(c.QRLabel6), static_cast<rpt::TElement*>(c.QRSysData2)})
            if (e) e->Left += DeslocamentoPaisagem;
    }
    if (dado->Left + dado->Width > largura) {
        titulo->Free();
        dado->Free();
        return false;
    }
    return true;
}

}  // namespace foundation_detail
