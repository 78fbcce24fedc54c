#pragma once
// What the loading-list screens share around their sub-record dialogs: a
// dialog created for one action and freed afterwards, and the grid of a
// sub-record with its add, modify and delete buttons.
#include <initializer_list>
#include <string>

#include "vcl/Forms.h"
#include "vcl/UiTypes.h"

namespace db {
class TDataSet;
class TDataSource;
}  // namespace db
class TNumEdit;
namespace vcl {
class TDBEdit;
class TLabel;
class TSpeedButton;
class TcxGrid;
class TcxGridDBTableView;
class TcxGridLevel;
}  // namespace vcl

namespace billing_detail {

// A refused action of the loading-list screens: the message, then the
// silent abort.
[[noreturn]] void Recusa(const std::string& texto, vcl::TMsgDlgType tipo = vcl::mtError);
// A data-aware edit of a dialog's single row of fields, its caption above
// it: the label "Label_" + nome at (x, 48), the edit at (x, 64), w wide.
vcl::TDBEdit* CampoRotulado(vcl::TCustomForm* dialogo, db::TDataSource* fonte, const char* nome, const char* rotulo,
                            const char* coluna, int x, int w);
// A text with nothing but blanks and the literals of an edit mask.
bool SemConteudo(const std::string& texto);

// Creates the dialog owned by `dono` into its global instance, runs `acao`
// on it and frees it, also when the action raises.
template <class T, class Acao>
void ExecutaDialogo(rtl::TComponent* dono, T*& global, Acao&& acao) {
    T* d = vcl::CreateForm<T>(dono, global);
    struct Libera {
        T* f;
        ~Libera() { f->Free(); }
    } libera{d};
    acao(*d);
}

struct ColunaGrade {
    const char* Campo;
    const char* Titulo;
    int Largura;
};

// A read-only grid over `fonte` filling `pai` with its columns (named
// `view` + field) and, on a panel beside it, the three buttons.
struct GradeEdicao {
    vcl::TcxGrid* Grid = nullptr;
    vcl::TcxGridDBTableView* View = nullptr;
    vcl::TcxGridLevel* Level = nullptr;
    vcl::TSpeedButton* Adiciona = nullptr;
    vcl::TSpeedButton* Modifica = nullptr;
    vcl::TSpeedButton* Exclui = nullptr;
};
struct NomesGrade {
    const char* Grid;
    const char* View;
    const char* Adiciona;
    const char* Modifica;
    const char* Exclui;
    const char* DicaAdiciona;
    const char* DicaModifica;
    const char* DicaExclui;
};
GradeEdicao CriaGradeEdicao(rtl::TComponent* dono, vcl::TWinControl* pai, const NomesGrade& nomes,
                            db::TDataSource* fonte, std::initializer_list<ColunaGrade> colunas);

// Modify and delete are offered only while the sub-records have rows.
void HabilitaModificaExclui(const GradeEdicao& grade, const db::TDataSet* dados);

// A whole-number edit box of the print dialogs, right-aligned, w wide.
TNumEdit* EditInteiro(rtl::TComponent* dono, vcl::TWinControl* pai, const char* nome, int x, int y, int w,
                      bool separador);
// The bank filter of the print dialogs: the name of the bank typed in
// `codigo` beside it ("<Todos>" for 0), and the bank lookup, which writes
// the chosen bank and its name (nothing when none was chosen).
void MostraNomeBanco(const TNumEdit& codigo, vcl::TLabel& nome);
void PesquisaBanco(TNumEdit& codigo, vcl::TLabel& nome);

}  // namespace billing_detail
