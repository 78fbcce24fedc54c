#pragma once
// "Receituarios": the agronomic prescriptions issued for the invoiced notes
// the user picked, from which the ones to print are selected.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/C_Form.h"

namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TDBGrid;
class TMenuItem;
class TPopupMenu;
class TSpeedButton;
}  // namespace vcl

class TF_Receituarios : public TF_Single_Form {
    VCL_CLASS(TF_Receituarios, TF_Single_Form)
public:
    explicit TF_Receituarios(rtl::TComponent* AOwner);

    db::TQuery* Q_ReceituarioB = nullptr;  // the prescriptions of the notes under key 1
    db::TDataSource* DS_ReceituarioB = nullptr;
    vcl::TDBGrid* DBGrid1 = nullptr;        // several rows may be selected
    vcl::TSpeedButton* B_SelecionaTodos = nullptr;  // "&Selecionar Todos"
    vcl::TSpeedButton* B_Imprimir = nullptr;        // "&Imprimir"
    vcl::TPopupMenu* PopupMenu1 = nullptr;
    vcl::TMenuItem* Imprimir1 = nullptr;            // "Imprimir", Ctrl+P

    void B_SelecionaTodosClick(rtl::TObject* Sender);
    void B_ImprimirClick(rtl::TObject* Sender);
    void Imprimir1Click(rtl::TObject* Sender);
};

extern TF_Receituarios* F_Receituarios;

namespace U_Receituarios {

// The prescription rows of the notes (key 1) or of the issued prescriptions
// (key 0) listed in KORVA.CLAUSULA_IN, by note and prescription number.
void SQLReceituarios(db::TQuery* Query, int Chave);

// The print lines of a multi-line text: at most its first `MaxLinhas` lines,
// accents folded, a line of 126 characters or more printed as its first 125
// and, on the next print line, characters 126 to 250.
std::vector<std::string> LinhasImpressao(std::string_view Texto, int MaxLinhas);

}  // namespace U_Receituarios
