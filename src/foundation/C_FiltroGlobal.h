#pragma once
// The filter and ordering builder of the older browse screens: a criterion
// typed as text with the help of operator buttons, and the ordering columns;
// OK builds a statement that wraps the unfiltered one.
#include <array>
#include <string>
#include <vector>

#include "rtl/Variant.h"
#include "vcl/Forms.h"

namespace db {
class TQuery;
}
namespace vcl {
class TCheckBox;
class TGroupBox;
class TLabel;
class TListBox;
class TMemo;
class TPageControl;
class TSpeedButton;
class TTabSheet;
class TToolBar;
}  // namespace vcl

class TF_FiltroGlobal : public vcl::TForm {
    VCL_CLASS(TF_FiltroGlobal, vcl::TForm)
public:
    explicit TF_FiltroGlobal(rtl::TComponent* AOwner);

    vcl::TToolBar* ToolBar1 = nullptr;
    vcl::TSpeedButton* B_OK = nullptr;
    vcl::TSpeedButton* B_Cancela = nullptr;
    vcl::TPageControl* PageControl1 = nullptr;
    vcl::TTabSheet* TabSheet1 = nullptr;
    vcl::TTabSheet* TabSheet2 = nullptr;
    vcl::TLabel* Label1 = nullptr;
    vcl::TListBox* ListFieldWhere = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TMemo* MemoWhere = nullptr;
    vcl::TSpeedButton* SpeedButton1 = nullptr;  // "&Limpar"
    vcl::TSpeedButton* SpeedButton2 = nullptr;  // "&Restaurar"
    vcl::TGroupBox* GroupBox1 = nullptr;        // "Operadores"
    vcl::TSpeedButton* B_Igual = nullptr;
    vcl::TSpeedButton* B_Diferente = nullptr;
    vcl::TSpeedButton* B_Menor = nullptr;
    vcl::TSpeedButton* B_Maior = nullptr;
    vcl::TSpeedButton* B_MenorIgual = nullptr;
    vcl::TSpeedButton* B_MaiorIgual = nullptr;
    vcl::TSpeedButton* B_Iniciado = nullptr;
    vcl::TSpeedButton* B_Contendo = nullptr;
    vcl::TSpeedButton* B_Finalizado = nullptr;
    vcl::TSpeedButton* B_Periodo = nullptr;
    vcl::TSpeedButton* B_E = nullptr;
    vcl::TSpeedButton* B_OU = nullptr;
    vcl::TSpeedButton* B_AbreParenteses = nullptr;
    vcl::TSpeedButton* B_FechaParenteses = nullptr;
    vcl::TLabel* Label3 = nullptr;
    vcl::TListBox* ListFieldOrder = nullptr;
    vcl::TLabel* Label4 = nullptr;
    vcl::TListBox* ListFieldOrderSelect = nullptr;
    vcl::TSpeedButton* B_adiciona = nullptr;
    vcl::TSpeedButton* B_Remove = nullptr;
    vcl::TCheckBox* ckDesc = nullptr;
    db::TQuery* Query1 = nullptr;

    std::string SQL_MAINTABLE;   // the statement to filter
    std::string CONDICAO_EXTRA;  // joined with the criterion by AND
    std::string ResultCommand;
    int32_t ParametersCount = 0;
    // Per parameter of the query: 0 the value, 1 the name, 2 the data type's ordinal.
    std::vector<std::array<rtl::Variant, 3>> ParametersValues;

    // The statement to run, or the query's current text after Cancel.
    std::string Filtro(db::TQuery*& MainTable, bool Oculto);
    std::string Expressao(const std::string& titulo, const std::string& operador);
    std::string ExpressaoLike(int opcao);

    void B_OKClick(rtl::TObject* Sender);
    void B_CancelaClick(rtl::TObject* Sender);
    void SpeedButton1Click(rtl::TObject* Sender);
    void SpeedButton2Click(rtl::TObject* Sender);
    void B_PeriodoClick(rtl::TObject* Sender);
    void B_adicionaClick(rtl::TObject* Sender);
    void B_RemoveClick(rtl::TObject* Sender);

private:
    std::string FormataValor(const std::string& valor);
    std::string CampoSelecionado() const;
    void Acrescenta(const std::string& texto);
    db::TQuery* MTable = nullptr;
    std::string StrWhere;
};
