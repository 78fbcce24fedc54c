#pragma once
// What the workspace's sources share: the queries of its form, the header's
// stored form, the package switch of its lifetime, the detail form it
// reaches and the refusals of its record rules.
#include <initializer_list>
#include <string>
#include <string_view>

#include "rtl/Variant.h"
#include "vcl/Graphics.h"
#include "vcl/UiTypes.h"

namespace db {
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace rtl {
class TComponent;
}
class INotaEntradaDetalhe;
class TF_Nota_Entrada_Novo;

namespace inbound_detail {

// The import tab's result-log colours: refusal or error, success, waiting.
constexpr vcl::TColor kLogVermelho = vcl::TColor(0x0000FF);
constexpr vcl::TColor kLogVerde = vcl::TColor(0x008000);
constexpr vcl::TColor kLogAzul = vcl::TColor(0xFF0000);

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
