#pragma once
// What the print dialog and the report dialog share: their queries, the
// billing method and the shared lookup dialog with bound values.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "report/Roles.h"
#include "rtl/Variant.h"

namespace db {
class TQuery;
}
namespace rtl {
class TComponent;
}

namespace inbound_print {

// A report caption in Arial 8, bold unless told.
rpt::TQRLabel* Rotulo(rtl::TComponent* Dono, rpt::TBand* Banda, double Left, double Top, double Width, const char* Texto,
                      bool Negrito = true, vcl::TAlignment Alinha = vcl::taLeftJustify);

// A query of the form on "Data_Base" holding the lines.
db::TQuery* Consulta(rtl::TComponent* Dono, const char* Nome, std::initializer_list<const char*> Linhas);

// KORVA.CONFIG_KORVA.calculo_faturamento as it stands now.
std::string MetodoFaturamento();

// The shared lookup dialog over the statement, word search on its first
// column; the values bound by name. Null when nothing was chosen.
using ValoresPesquisa = std::vector<std::pair<std::string, rtl::Variant>>;
rtl::Variant Pesquisa(rtl::TComponent* Dono, const std::string& SQL, int Resultado, const ValoresPesquisa& Valores = {});

}  // namespace inbound_print
