#pragma once
// What the workspace's sources share: the queries of its form, the header's
// stored form, the package switch of its lifetime, the detail form it
// reaches and the refusals of its record rules.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rtl/Variant.h"
#include "vcl/Graphics.h"
#include "vcl/UiTypes.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace rtl {
class TComponent;
}
namespace vcl {
class TCanvas;
class TDBLookupComboBox;
class TWinControl;
class TcxCustomGridTableView;
class TcxGridTableView;
struct TcxGridTableDataCellViewInfo;
}  // namespace vcl
class INotaEntradaDetalhe;
class TF_Nota_Entrada_Novo;

namespace inbound_detail {

// The import tab's result-log colours: refusal or error, success, waiting.
constexpr vcl::TColor kLogVermelho = vcl::TColor(0x0000FF);
constexpr vcl::TColor kLogVerde = vcl::TColor(0x008000);
constexpr vcl::TColor kLogAzul = vcl::TColor(0xFF0000);

// A column of a list: caption, field and width (no caption: hidden).
struct ColunaLista {
    const char* Titulo;
    const char* Campo;
    int Largura;
};
// The inbound-invoice list's columns, as the workspace and the XML export
// show them.
extern const ColunaLista kColunasLista[21];

// The list's display formats: amounts, weights, the key's mask and, in
// Paraguay (`timbrado`), the document number's mask.
void FormataLista(db::TDataSet& DataSet, bool timbrado, const std::string& mascara);

// An inbound-invoice row drawn in the colour of its SITUACAO letter (black
// when none matches), white on navy when selected.
void PintaSituacao(vcl::TcxCustomGridTableView* Sender, vcl::TCanvas* ACanvas,
                   vcl::TcxGridTableDataCellViewInfo* AViewInfo,
                   std::initializer_list<std::pair<const char*, vcl::TColor>> cores);

// The company combo of a search bar: the companies of `ds` by code and name.
vcl::TDBLookupComboBox* ComboEmpresa(rtl::TComponent* owner, vcl::TWinControl* parent, db::TDataSource* ds);
// The grid's records whose tick column reads "1" (and, with `situacao`,
// whose SITUACAO reads it): every record the clerk ticked, also those the
// column filter hides, the shown ones first in the grid's order. What the
// actions count is what they work on.
std::vector<int> RegistrosMarcados(vcl::TcxGridTableView& view, int coluna, const char* situacao);
int ContaMarcadas(vcl::TcxGridTableView& view, int coluna, const char* situacao);

// A query of the form bound to "Data_Base", a line per text.
db::TQuery* ConsultaForm(rtl::TComponent* owner, const char* nome, std::initializer_list<const char*> linhas);
void AdicionaLinha(db::TQuery& q, const char* linha);
template <size_t N>
db::TQuery* ConsultaForm(rtl::TComponent* owner, const char* nome, const char* const (&linhas)[N]) {
    db::TQuery* q = ConsultaForm(owner, nome, {});
    for (const char* l : linhas) AdicionaLinha(*q, l);
    return q;
}

// The insert, modify and delete statements of the inbound-invoice header.
void PreencheGravacaoNotaEntrada(db::TUpdateSQL& upd);

// KORVA_MAT.PKG_NOTA_ENTRADA.SET_NOTA_SUPRIMENTO in a block of its own,
// committed at once.
void DefineNotaSuprimento(int valor);

// True when the category asks for purchase orders issued no later than
// the note (validar_emissao_ordem_compra = 1).
bool ValidaEmissaoCompra(const rtl::Variant& categoria);
// The situation letter of the NF-e linked to the stored header, "D" without one.
std::string SituacaoNfePropria(double sequencial_nota);

// The workspace's detail form; its opener raises when no room registered it.
INotaEntradaDetalhe& Detalhe(TF_Nota_Entrada_Novo& f);

// A refusal of the record rules or the search: the message (a dialog of the
// kind, or with `caixa` the application's message box with that caption and
// the exclamation icon), then the silent abort. While a CT-e of the cargo
// system is imported without a user the text is raised instead.
[[noreturn]] void Recusa(std::string_view texto, vcl::TMsgDlgType tipo);
[[noreturn]] void RecusaCaixa(std::string_view texto, std::string_view caption);
// A Yes/No question; without a user (cargo-system import) its text is raised.
bool Pergunta(std::string_view texto, vcl::TMsgDlgType tipo);

}  // namespace inbound_detail
