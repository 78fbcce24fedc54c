/*
 * Declares a form that owns its whole chain from query to grid and report; the members start null
 * and are filled by the constructor and its two private builders.
 */
#pragma once
// The inconsistencies a failed online accounting run left behind, listed and
// printable; the error dialog shows it and clears them afterwards.
#include <string>

#include "foundation/C_Form5.h"

namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace rpt {
class TppDBPipeline;
class TppLabel;
class TppReport;
}  // namespace rpt
namespace vcl {
class TcxGrid;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TcxGridLevel;
}  // namespace vcl

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    VCL_CLASS(TF_ProcessarContabilizacaoInconsistencia, TF_Single_Form5)
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(rtl::TComponent* AOwner);

    vcl::TSpeedButton* B_Imprime = nullptr;
    db::TQuery* Q_Inconsistencia = nullptr;
    db::TDataSource* DS_Inconsistencia = nullptr;
    vcl::TcxGrid* cxGrid1 = nullptr;
    vcl::TcxGridDBTableView* cxGrid1DBTableView1 = nullptr;
    vcl::TcxGridLevel* cxGrid1Level1 = nullptr;
    // Set inside CriaGrade's loop; the footer's row count is attached to it.
    vcl::TcxGridDBColumn* cxGrid1DBTableView1CODIGO_EMPRESA = nullptr;
    // Feeds the report from DS_Inconsistencia, the data source the grid uses too.
    rpt::TppDBPipeline* Q_Relatorio = nullptr;
    rpt::TppReport* Relatorio = nullptr;
    rpt::TppLabel* pplbEmpresa = nullptr;
    rpt::TppLabel* pplbPeriodo = nullptr;

    // Both texts are filled by FormCreate and stay empty until then; RelatorioBeforePrint puts
    // them on the report.
    std::string sEmpresaContabil;
    std::string sPeriodoContabil;

    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void B_ImprimeClick(rtl::TObject* Sender);
    void RelatorioBeforePrint(rtl::TObject* Sender);

private:
    // Needs DS_Inconsistencia to exist already.
    void CriaGrade();
    // Needs Q_Relatorio; creates Relatorio and the two header labels.
    void CriaRelatorio();
};

extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;
