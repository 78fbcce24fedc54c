#pragma once
// The library's start-up, its three entry points and its shutdown, in C++.
// The C symbols of src/module forward here; tests drive the same routines.
#include <memory>
#include <string>

namespace db {
class Connection;
}
namespace rtl {
class TComponent;
}
namespace vcl {
class TForm;
class UiDriver;
}  // namespace vcl

namespace Biblioteca {

// The billing workspace while the latest one created is alive, as a form.
extern vcl::TForm* F_Faturamento;

// The single place the billing workspace is created: stores it in this
// F_Faturamento and in the workspace's own global before its creation
// handlers run.
vcl::TForm* CriaFaturamento(rtl::TComponent* AOwner);

// Library start-up: the module-wide forms and data module, owned by the
// application object, and the short date format.
void Carrega();
// Library unload: frees whatever the application object still owns.
void Descarrega();

// Binds the module to the host's open connection and copies its parameters.
// `ui` becomes the application's driver when given.
void DBSync(const std::shared_ptr<db::Connection>& H, vcl::UiDriver* ui);
// Opens the billing workspace, modally when `modal`.
void ExecutaFaturamento(bool modal);
// Frees the module-wide instances (the multi-select lookup stays with the
// application object).
void LibExit();

// The host's "*BDE*" rows of KORVA.KORVA_SESSION as parameter lines, in the
// order of N_VALUE; the rows are deleted on the host's session.
std::string RetornaParametrosSessaoBDE();

// Whether the server's clock is more than three hours (0.125 day) away from
// the local one; exactly three hours is still in agreement.
bool RelogiosDivergentes(double servidor, double local);

}  // namespace Biblioteca
