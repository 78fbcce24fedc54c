/*
 * Builds a form that lists accounting inconsistencies in a grid and prints the same rows as a
 * banded report. One query feeds both: the grid reads it through the data source, the report
 * through a pipeline on that same data source. The constructor wires these together and opens the
 * query last. FormCreate prepares the company and period texts, which wait in members until
 * RelatorioBeforePrint copies them into the header labels of a report being printed.
 */
#include "foundation/U_ProcessarContabilizacaoInconsistencia.h"

#include "db/DataSource.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/BaseForms.h"
#include "report/Roles.h"
#include "rtl/DateTime.h"
#include "vcl/Builder.h"
#include "vcl/StdCtrls.h"
#include "vcl/ComCtrls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

namespace {

// A text element of the report at its place, in Arial.
template <class T>
T* Texto(vcl::TComponent* owner, rpt::TBand* band, std::string name, double left, double top, double width,
         int size = 8, bool bold = false) {
    // Position, size and font go in at creation; the element is returned so that the caller can
    // set its caption or data field.
    T* e = rpt::NovoElemento<T>(owner, band, left, top, width, size, bold);
    e->SetName(std::move(name));
    return e;
}

}  // namespace

// The order of creation matters: the data source needs the query, CriaGrade and the pipeline need
// the data source, and CriaRelatorio needs the pipeline. The handlers are bound after
// CriaRelatorio because Relatorio is null until then.
TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(rtl::TComponent* AOwner)
    : TF_Single_Form5(AOwner) {
    SetName("F_ProcessarContabilizacaoInconsistencia");
    SetCaption("Inconsistências Contábeis");
    Position = vcl::poScreenCenter;
    ClientWidth = 780;
    ClientHeight = 420;

    B_Imprime = Make<vcl::TSpeedButton>(this, ToolBar1, "B_Imprime")
                    .Caption("&Imprime")
                    .Hint("Imprimir o relatório")
                    .ShowHint(true)
                    .Size(65, 26);
    foundation_detail::ToolButtonLook(B_Imprime);

    Q_Inconsistencia = Make<db::TQuery>(this, "Q_Inconsistencia");
    Q_Inconsistencia->SetDatabaseName("Data_Base");
    // `i.*` brings the full DESCRICAO_ERRO for the report's memo, while the alias `descricao`
    // holds its first 250 characters for the grid column. With no where clause, every row of the
    // table is listed.
    Q_Inconsistencia->SQL().Add("select i.*, substr(i.descricao_erro, 1, 250) descricao");
    Q_Inconsistencia->SQL().Add("  from KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO i");
    Q_Inconsistencia->SQL().Add(" order by i.data, i.especie");
    DS_Inconsistencia = Make<db::TDataSource>(this, "DS_Inconsistencia");
    DS_Inconsistencia->SetDataSet(Q_Inconsistencia);

    CriaGrade();
    Q_Relatorio = Make<rpt::TppDBPipeline>(this, "Q_Relatorio");
    Q_Relatorio->SetDataSource(DS_Inconsistencia);
    CriaRelatorio();

    B_Imprime->OnClick = rtl::Bind(this, &TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick);
    Relatorio->BeforePrint = rtl::Bind(this, &TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint);
    OnCreate = rtl::Bind(this, &TF_ProcessarContabilizacaoInconsistencia::FormCreate);
    OnShow = rtl::Bind(this, &TF_ProcessarContabilizacaoInconsistencia::FormShow);
    ClearOnFree(F_ProcessarContabilizacaoInconsistencia);

    // Nothing in this class reopens the query, so grid and report keep working on the rows
    // selected here.
    Q_Inconsistencia->Open();
}

void TF_ProcessarContabilizacaoInconsistencia::CriaGrade() {
    cxGrid1 = Make<vcl::TcxGrid>(this, this, "cxGrid1").Align(vcl::alClient);
    cxGrid1DBTableView1 = Make<vcl::TcxGridDBTableView>(this, cxGrid1, "cxGrid1DBTableView1");
    cxGrid1DBTableView1->DataController.SetDataSource(DS_Inconsistencia);
    cxGrid1DBTableView1->OptionsView.Footer = true;
    cxGrid1DBTableView1->OptionsData.Editing = false;
    cxGrid1Level1 = Make<vcl::TcxGridLevel>(this, cxGrid1, "cxGrid1Level1");
    cxGrid1Level1->SetGridView(cxGrid1DBTableView1);
    const std::pair<const char*, const char*> colunas[] = {{"Empresa", "CODIGO_EMPRESA"}, {"Data", "DATA"},
                                                           {"Chave", "CHAVE"},           {"Espécie", "ESPECIE"},
                                                           {"Documento", "DOCUMENTO"},   {"Descrição", "DESCRICAO"}};
    for (const auto& [titulo, campo] : colunas) {
        // The field name completes the component name, so DATA becomes cxGrid1DBTableView1DATA; a
        // field listed twice would give two components the same name.
        auto* c = Make<vcl::TcxGridDBColumn>(this, cxGrid1DBTableView1, std::string("cxGrid1DBTableView1") + campo)
                      .Set(&vcl::TcxGridColumn::Caption, std::string(titulo))
                      .Set(&vcl::TcxGridColumn::HeaderAlignmentHorz, vcl::taCenter)
                      .Get();
        c->DataBinding.FieldName = campo;
        // Only this column is kept in a member, because the footer count below hangs on it. The
        // string_view makes the test compare text; two plain char pointers would compare
        // addresses.
        if (std::string_view(campo) == "CODIGO_EMPRESA") cxGrid1DBTableView1CODIGO_EMPRESA = c;
    }
    // Must follow the loop, which sets the column pointer; dropping CODIGO_EMPRESA from the list
    // would leave it null here.
    cxGrid1DBTableView1->DataController.Summary.FooterSummaryItems.Add(cxGrid1DBTableView1CODIGO_EMPRESA,
                                                                        vcl::skCount, "Total: 0");
}

void TF_ProcessarContabilizacaoInconsistencia::CriaRelatorio() {
    Relatorio = Make<rpt::TppReport>(this, "Relatorio");
    Relatorio->DataPipeline = Q_Relatorio;
    Relatorio->Page.MarginLeft = rpt::MmToUnits(6.35);
    Relatorio->Page.MarginRight = rpt::MmToUnits(6.35);
    Relatorio->Page.MarginTop = rpt::MmToUnits(6.35);
    Relatorio->Page.MarginBottom = rpt::MmToUnits(19.05);
    Relatorio->DeviceType = "Screen";
    // Read after the margins are set, since they decide how much width is left for the title and
    // the last column.
    const double largura = Relatorio->Page.PrintableWidth();

    auto* cabecalho = new rpt::TppHeaderBand(this, Relatorio);
    cabecalho->SetName("ppHeaderBand1");
    cabecalho->Height = 110;
    auto* titulo = Texto<rpt::TppLabel>(this, cabecalho, "ppLabel1", 0, 4, largura, 14, true);
    titulo->SetCaption("Relação Inconsistências Contabilização");
    titulo->Alignment = vcl::taRightJustify;
    titulo->Height = 24;
    Texto<rpt::TppLabel>(this, cabecalho, "ppLabel2", 0, 40, 60, 8, true)->SetCaption("Empresa:");
    pplbEmpresa = Texto<rpt::TppLabel>(this, cabecalho, "pplbEmpresa", 64, 40, 400);
    Texto<rpt::TppLabel>(this, cabecalho, "ppLabel3", 0, 60, 60, 8, true)->SetCaption("Período:");
    pplbPeriodo = Texto<rpt::TppLabel>(this, cabecalho, "pplbPeriodo", 64, 60, 400);

    // Columns: title, field, left, width.
    struct Coluna {
        const char* Titulo;
        const char* Campo;
        double Esquerda, Largura;
    };
    // Each column starts 4 units after the previous one ends: Espécie runs from 54 to 124 and
    // Documento starts at 128. Chave takes what remains from 660 on, so the printable width has to
    // exceed 660. Changing one width means shifting every column to its right.
    const Coluna colunas[] = {{"Empresa", "CODIGO_EMPRESA", 0, 50},  {"Espécie", "ESPECIE", 54, 70},
                              {"Documento", "DOCUMENTO", 128, 90},   {"Descrição", "DESCRICAO_ERRO", 222, 360},
                              {"Data", "DATA", 586, 70},             {"Chave", "CHAVE", 660, largura - 660}};
    auto* detalhe = new rpt::TppDetailBand(this, Relatorio);
    detalhe->SetName("ppDetailBand1");
    detalhe->Height = 18;
    int n = 0;
    for (const Coluna& c : colunas) {
        ++n;
        // Titles sit in the header band at 88, under the company and period lines, and share left
        // and width with their detail field so that both line up.
        Texto<rpt::TppLabel>(this, cabecalho, "ppTitulo" + std::to_string(n), c.Esquerda, 88, c.Largura, 8, true)
            ->SetCaption(c.Titulo);
        // The untruncated description can need several lines, so it gets a stretching memo instead
        // of a fixed text. It is the fourth column, hence the names go from ppDBText3 to
        // ppDBText5.
        if (std::string_view(c.Campo) == "DESCRICAO_ERRO") {
            auto* memo = Texto<rpt::TppDBMemo>(this, detalhe, "ppDBMemo1", c.Esquerda, 2, c.Largura);
            memo->Data.DataField = c.Campo;
            memo->Stretch = true;
        } else {
            auto* t = Texto<rpt::TppDBText>(this, detalhe, "ppDBText" + std::to_string(n), c.Esquerda, 2, c.Largura);
            t->Data.DataField = c.Campo;
            if (std::string_view(c.Campo) == "DATA") t->Data.DisplayFormat = "dd/mm/yyyy";
        }
    }
}

// Both ends of the period are the server's current date, so the text reads as one day "a" the same
// day; it is not derived from the listed rows.
void TF_ProcessarContabilizacaoInconsistencia::FormCreate(rtl::TObject* Sender) {
    TF_Single_Form5::FormCreate(Sender);
    sEmpresaContabil = U_KORVA::RetornaNomeEmpresa(U_KORVA::RetornaEmpresa().AsFloat());
    std::string hoje = rtl::DateToStr(U_KORVA::RetornaDataServidor());
    sPeriodoContabil = hoje + " a " + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(rtl::TObject* Sender) { TF_Single_Form5::FormShow(Sender); }

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(rtl::TObject*) {
    // Replaces the "Screen" device set in CriaRelatorio, and the report stays on "Printer"
    // afterwards.
    Relatorio->DeviceType = "Printer";
    Relatorio->Print();
}

// The two labels are created without a caption and get their text here, so FormCreate must have
// run before the report prints.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(rtl::TObject*) {
    pplbEmpresa->SetCaption(sEmpresaContabil);
    pplbPeriodo->SetCaption(sPeriodoContabil);
}
