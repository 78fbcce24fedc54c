#pragma once
// What the topic sources of the mapping screen share: the fields of its
// memory tables, the reading of the XML's amounts and dates, and the
// screen's one-statement queries.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/Common.h"
#include "oraemu/Decimal.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Variant.h"
#include "xmldom/XMLIntf.h"

namespace db {
class TDataSet;
class TField;
class TQuery;
}  // namespace db
namespace rtl {
class TComponent;
class TStringList;
}

namespace vcl {
class TWinControl;
}

namespace xmlimport_detail {

// One field of a memory table: name, type, size of a text, display format
// of a number, calculated.
struct Campo {
    const char* Nome;
    db::TFieldType Tipo;
    int Tamanho = 0;
    const char* Formato = nullptr;
    bool Calculado = false;
};
// Declares the table's persistent fields, in order.
void Campos(db::TDataSet& Tabela, std::initializer_list<Campo> Lista);

// A query of the form on "Data_Base" with its statement, one line each.
db::TQuery* Consulta(rtl::TComponent* Dono, const char* Nome, std::initializer_list<const char*> Linhas);

// An amount of the XML (dot decimals) as the workstation reads it: the dot
// becomes a comma and the text is read as a number; a text that is no
// number raises the conversion error. Exact to the XML's digits.
oraemu::Decimal ValorXML(std::string_view Texto);
// A date of the XML (yyyy-mm-dd..., with or without a time) as
// "dd/mm/yyyy": characters 9-10, 6-7 and 1-4; "//" for an empty text.
std::string DataXML(std::string_view Texto);
// The date a "dd/mm/yyyy" text stands for; the conversion error otherwise.
rtl::TDateTime Data(const std::string& Texto);

// The shared lookup dialog over a statement (result column 1, word search),
// its values bound by name; Null when cancelled.
using ValoresPesquisa = std::vector<std::pair<std::string, rtl::Variant>>;
rtl::Variant Pesquisa(rtl::TComponent* Dono, const std::string& SQL, int CampoPadrao, int OperadorPadrao,
                      const ValoresPesquisa& Valores = {});

// The purchase orders of the memo (year "/" number), one bound value each
// (added to Valores), as the text of an IN list; empty without orders.
std::string OrdensListadas(const rtl::TStringList& Linhas, ValoresPesquisa& Valores);

// A query of the screen closed and given a new statement, a line each.
void PoeSQL(db::TQuery& q, std::initializer_list<std::string> Linhas);

// A field of the current row as an exact number, and as trimmed text.
oraemu::Decimal NumeroCampo(const db::TDataSet& d, const char* Campo);
std::string TextoCampo(const db::TDataSet& d, const char* Campo);
// A tax situation code padded on the left with "0" to three characters.
std::string TresDigitos(const std::string& Codigo);

// A row of a memory table put in edit unless it is in edit or insert.
bool Editando(const db::TDataSet& d);
void EmEdicao(db::TDataSet& d);

// The text of a child element of a node read as a generic node ("" when
// absent or empty).
std::string TextoFilho(const xmldom::IXMLNodePtr& No, std::string_view Nome);
// The first child element of that name, null when there is none.
xmldom::IXMLNodePtr PrimeiroFilho(const xmldom::IXMLNodePtr& No, std::string_view Nome);
// The next sibling that is an element, null at the end.
xmldom::IXMLNodePtr ProximoElemento(const xmldom::IXMLNodePtr& No);

// The refusal of an own CFOP whose first digit is not the one required
// ('1' within the state, '2' outside it, '3' abroad).
std::string CFOPInvalido(const std::string& Cfop, char Exigido);

// A check's refusal, then the silent stop: the information box (Foco, when
// given, takes the focus), the warning dialog or the error dialog.
[[noreturn]] void RecusaCaixa(const std::string& Texto, const std::string& Titulo, vcl::TWinControl* Foco = nullptr);
[[noreturn]] void RecusaAviso(const std::string& Texto);
[[noreturn]] void RecusaErro(const std::string& Texto);

// A code of the document as the row shows it: "-1" marks no code.
std::string SemMenosUm(const std::string& Texto);
// A field's number, exactly.
oraemu::Decimal Dec(const db::TField& f);
// The column of the first row, empty when there is none.
std::string Primeiro(db::TQuery& q, const char* Campo);

// No automatic tax rule applies to the item: the rule step's refusal.
class ERegraAusente : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// An NF-e item's product as the XML writes it.
struct ProdutoXML {
    std::string cProd, xProd, nItem, qCom, uCom, vUnCom, vProd, vFrete, vDesc, vOutro;
};

}  // namespace xmlimport_detail
