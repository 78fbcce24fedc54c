#pragma once
// The shared lookup dialog for picking several rows (ticked in a selection
// column) or one whole row, over a caller's statement that may carry an
// active/inactive flag by which the list is narrowed. The caller fills the
// parameter record before every Open; it returns to its defaults after each.
#include <memory>
#include <string>

#include "foundation/detail/PesquisaColunas.h"
#include "rtl/Variant.h"

namespace rtl {
class TStringList;
}
namespace vcl {
class TCheckBox;
class TcxGrid;
class TcxGridLevel;
class TcxGridDBTableView;
class TcxGridDBColumn;
class TcxCustomGridTableView;
struct TcxGridTableDataCellViewInfo;
class TCanvas;
}  // namespace vcl

struct TParametrosPesquisa {
    std::string Sql;
    rtl::Variant ResultField = 1;      // 0-based column returned per ticked row
    rtl::Variant DefaultField = 2;     // 1-based column preselected in the column box
    rtl::Variant DefaultOperator = 3;  // 1-based operator; 3 is "Contendo"
    std::string nomeCampoAtivo;        // the flag column (1 active, 0 inactive), upper case
    pgStyle Style = pgWordSearch;      // the search bar always shows
    bool utilizaMultiplasSelecao = false;
    bool EscondeCheckAtivoInativo = false;
};

class TF_PesquisaGlobal5Report : public TF_PesquisaGlobalColunas {
    VCL_CLASS(TF_PesquisaGlobal5Report, TF_PesquisaGlobalColunas)
public:
    // The data columns the grid offers besides the selection and flag columns.
    static constexpr int ColunasDados = 9;

    explicit TF_PesquisaGlobal5Report(rtl::TComponent* AOwner);

    TParametrosPesquisa parametrosPesquisa;

    vcl::TSpeedButton* B_Localiza = nullptr;
    vcl::TPanel* pnlAtivo = nullptr;
    vcl::TCheckBox* chkAtivos = nullptr;
    vcl::TCheckBox* chkInativos = nullptr;
    vcl::TPanel* pnlMultiplasSelecao = nullptr;
    vcl::TSpeedButton* b_SelecionarTodos = nullptr;
    vcl::TSpeedButton* b_DesmarcarTodos = nullptr;
    vcl::TSpeedButton* b_InverterSelecao = nullptr;
    vcl::TcxGrid* cxGrid1 = nullptr;
    vcl::TcxGridDBTableView* cxGrid1DBTableView1 = nullptr;
    vcl::TcxGridLevel* cxGrid1Level1 = nullptr;
    vcl::TcxGridDBColumn* grdColunSelecionado = nullptr;
    vcl::TcxGridDBColumn* grdColuna[ColunasDados] = {};
    vcl::TcxGridDBColumn* grdAtivo = nullptr;

    // The texts of the chosen row or of the ticked rows; nullptr after Cancel
    // or when the statement failed before the user confirmed.
    std::unique_ptr<rtl::TStringList> Open();

    void B_LocalizaClick(rtl::TObject* Sender);
    void chkAtivosClick(rtl::TObject* Sender);
    void chkInativosClick(rtl::TObject* Sender);
    void cxGrid1DBTableView1DblClick(rtl::TObject* Sender);
    void cxGrid1DBTableView1CustomDrawCell(vcl::TcxCustomGridTableView* Sender, vcl::TCanvas* ACanvas,
                                           vcl::TcxGridTableDataCellViewInfo* AViewInfo, bool& ADone);
    void b_SelecionarTodosClick(rtl::TObject* Sender);
    void b_DesmarcarTodosClick(rtl::TObject* Sender);
    void b_InverterSelecaoClick(rtl::TObject* Sender);
    void Word_SearchChange(rtl::TObject* Sender);
    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormCloseQuery(rtl::TObject* Sender, bool& CanClose);

protected:
    void Pesquisa() override;

private:
    // The caller's statement between the markers; opened when asked.
    void MontaConsulta(bool abrir);
    void LimpaParametros();
    // Sets SEL on every row the grid shows, in its order, from what it was.
    template <class F>
    void MarcaTodos(F novoValor);
    std::unique_ptr<rtl::TStringList> Resultado();
    bool preparando_ = false;  // the boxes are set on show without searching twice
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
