#pragma once
// What the bank-registry screens share: their framed message boxes, F3 on a
// code field, the parent record saved before a sub-row is touched, and
// queries written a line per text.
#include <initializer_list>
#include <string>
#include <string_view>

#include "rtl/Variant.h"
#include "vcl/Keys.h"

namespace db {
class TDataSet;
class TQuery;
}  // namespace db
namespace db {
class TDataSource;
}
namespace vcl {
class TColumn;
class TControl;
class TCustomForm;
class TDBGrid;
class TWinControl;
}  // namespace vcl
namespace rtl {
class TComponent;
}
class TF_DetailGrid2;

namespace banks_detail {

// ".:: Advertência ::." with a warning icon, ".:: Informação ::." with an
// information icon, ".:: Erro ::." with a warning icon (OK), and
// ".:: Confirmação ::." with a question icon (true for Yes).
void Advertencia(std::string_view texto);
void Informacao(std::string_view texto);
void Erro(std::string_view texto);
bool Confirmacao(std::string_view texto);

// F3 in a code field clicks the lookup button beside it.
void F3Clica(vcl::Word Key, vcl::TControl* Botao);

// A record in edit or insert is saved by its edit screen and put back into
// edit, so sub-rows always refer to a stored parent; one only viewed stays so.
void GravaEmEdicao(TF_DetailGrid2& Tela, db::TDataSet& Pai);
// The same, and a record in browse goes into edit too.
void GravaPai(TF_DetailGrid2& Tela, db::TDataSet& Pai);

// Shows a dialog modally and releases it afterwards, also when showing fails.
void MostraELibera(vcl::TCustomForm* Form);

// A read-only grid of whole rows over `ds`, and one titled column of it.
vcl::TDBGrid* Grade(rtl::TComponent* Dono, vcl::TWinControl* Pai, const char* Nome, db::TDataSource* ds);
vcl::TColumn* Coluna(vcl::TDBGrid* Grade, const char* Campo, const char* Titulo, int Largura);

// A query on "Data_Base" with the statement's lines.
db::TQuery* Linhas(db::TQuery* q, std::initializer_list<const char*> linhas);
// Closes `q`, binds every parameter named `nome` (a name may occur in
// several branches of a statement) and opens it.
void Reabre(db::TQuery* q, std::string_view nome, const rtl::Variant& valor);

}  // namespace banks_detail
