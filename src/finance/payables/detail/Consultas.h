#pragma once
// What the payables screens share: the small reads and writes that each use
// a query made for the call and freed at once, and the message boxes of
// their rules.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/detail/Consulta.h"
#include "rtl/Variant.h"
#include "vcl/Keys.h"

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
class TMenuItem;
class TPopupMenu;
class TSpeedButton;
class TWinControl;
}

namespace payables_detail {

using Parametros = std::initializer_list<std::pair<const char*, rtl::Variant>>;

// The cost objects of the employee whose username is the database user (a
// sub-select of their codes).
extern const char* const kObjetosDoUsuario;
// The entity's first active account, the lowest of its active ids, as the
// row source CCE (one row per entity): the modality's payee defaults and the
// payee-bank look-up take the same account.
extern const char* const kContaAtivaEntidade;

// A query of a screen on "Data_Base" with the statement's lines.
db::TQuery* NovaConsulta(rtl::TComponent* dono, const char* nome, std::initializer_list<const char*> linhas = {});
// A data source of the screen over the dataset.
db::TDataSource* NovaFonte(rtl::TComponent* dono, const char* nome, db::TDataSet* ds);
// A query of sub-records kept in its cache until applied, with its update
// object and its data source.
db::TQuery* NovaConsultaGravavel(rtl::TComponent* dono, const char* nome, const char* nomeUpdate, const char* nomeFonte,
                                 db::TUpdateSQL*& update, db::TDataSource*& fonte);

// The statement's lines, opened with the parameters bound by name.
std::unique_ptr<foundation_detail::Consulta> Abre(std::initializer_list<std::string_view> linhas,
                                                  Parametros parametros = {});
// The first column of its first row; Null without a row.
rtl::Variant Valor(std::initializer_list<std::string_view> linhas, Parametros parametros = {});
// Runs a statement that returns no rows; how many rows it changed.
int64_t Executa(std::initializer_list<std::string_view> linhas, Parametros parametros = {});
// Binds every parameter named in `parametros` that the query has.
void Vincula(db::TQuery& q, Parametros parametros);

// A refusal: the message box of its kind with one OK button, then the
// silent abort that leaves the record as it is.
[[noreturn]] void Erro(std::string_view texto);
[[noreturn]] void Advertencia(std::string_view texto);
[[noreturn]] void Informacao(std::string_view texto);

// The display mask of the dataset's numeric fields of those names (fields
// it lacks, or of other kinds, are left alone), and a numeric field's mask.
void Formata(db::TDataSet& ds, std::initializer_list<const char*> campos, const std::string& formato);
std::string FormatoDe(db::TDataSet& ds, const char* campo);

// The oldest lookup dialog over a statement of its own; the chosen value
// of column `resultado` (Null when none).
rtl::Variant PesquisaGlobal(const std::string& sql, int resultado, bool palavra);

// The pop-up item clicks the button, only while the button is enabled.
void ClicaBotao(vcl::TMenuItem* item, vcl::TSpeedButton* botao);

// A grid's pop-up menu whose items repeat buttons: each item, named and
// captioned, with its shortcut, clicks its button (ClicaBotao).
struct ItemDoBotao {
    vcl::TMenuItem** item;
    const char* nome;
    std::string legenda;
    vcl::TShortCut atalho;
    vcl::TSpeedButton* botao;
};
vcl::TPopupMenu* MenuDosBotoes(rtl::TComponent* owner, const char* nome, std::initializer_list<ItemDoBotao> itens);

// The focus to the control when it can take it.
void Foca(vcl::TWinControl* c);

// The number of a variant; 0 for Null or empty.
double Num(const rtl::Variant& v);
// The configuration column as text ("" when null).
std::string Configuracao(std::string_view campo);

}  // namespace payables_detail
