#pragma once
// What the inbound invoice detail's sources share: reading numbers of the
// header, reopening the sub-record queries on the note's key, the PL/SQL
// blocks the tabs run and the small reads of the configuration.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "rtl/Variant.h"
#include "vcl/Dialogs.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TcxGrid;
class TcxGridDBTableView;
class TcxGridDBBandedTableView;
class TcxGridDBBandedColumn;
class TcxGridLevel;
class TDBGrid;
class TMenuItem;
class TPopupMenu;
class TSpeedButton;
class TWinControl;
}
namespace rtl {
class TComponent;
}

namespace inbound_detalhe {

double NumV(const rtl::Variant& v);
double Num(db::TDataSet& d, const char* campo);
// Amounts compare in cents.
long long Centavos(double v);

using Parametro = std::pair<const char*, rtl::Variant>;
// Reopens a query that has its statement, binding the parameters it has;
// a query whose statement comes with a later tab stays closed.
void Reabre(db::TQuery* q, std::initializer_list<Parametro> parametros);
// The same with the note's key in every parameter the statement has.
void Reabre(db::TQuery* q, const rtl::Variant& chave);
bool Tem(db::TQuery* q);  // open and not empty
void FormataCampo(db::TQuery* q, const char* campo, const char* formato);
// "begin <chamada> commit; end;" with :sequencial_nota bound; inside a
// caller's transaction without the commit, which stays the caller's.
void Bloco(const char* chamada, const rtl::Variant& chave);
// Deletes an item's distribution lines (its note, material and warehouse),
// first freeing the trip expenses charged to them so that "Despesa" offers
// them again; `prg` tags the statements. With `confirma` the block commits
// at once, else the lines go with the caller's transaction.
void ExcluiDistribuicaoDoItem(const char* prg, const rtl::Variant& nota, const rtl::Variant& material,
                              const rtl::Variant& almoxarifado, bool confirma);
// Focus to the first control of the list that can take it.
void FocaPrimeiro(std::initializer_list<vcl::TWinControl*> controles);
// NVL(ATIVO,0) of the divergence workflow group, 0 without a row.
int WorkflowAtivo();
// A text as an SQL literal, the quote doubled.
std::string Literal(const std::string& texto);
// A refusal: the message, the focus back where it can go, the silent abort.
[[noreturn]] void Recusa(const std::string& texto, vcl::TMsgDlgType tipo, vcl::TWinControl* foco);
// The shared lookups over a statement; Null when nothing was chosen.
rtl::Variant PesquisaGlobal(const std::string& sql, int resultado, bool palavra);
rtl::Variant Pesquisa5(const std::string& sql, int resultado, int campo, int operador);
// The workspace's header data source, which every header control binds:
// the owner's when it is the workspace, else the workspace's global.
db::TDataSource* FonteDaNota(rtl::TComponent* dono);
// A situation that no longer takes changes: closed, cancelled, denied.
inline bool NotaFechada(const std::string& s) { return s == "F" || s == "C" || s == "R"; }
// A grid's columns in order: caption, field and width.
struct Coluna {
    const char* titulo;
    const char* campo;
    int largura;
};
void Colunas(vcl::TDBGrid* grade, std::initializer_list<Coluna> colunas);
// The divergence lists draw a mandatory divergence (TIPO 'O') in red and
// the others in black, the focused row white on dark blue; `grade` shows
// the divergences of a query with TIPO.
constexpr int32_t kFocoDivergencia = 0x6A240A;  // RGB(10, 36, 106)
void DesenhaDivergencias(vcl::TDBGrid* grade);
// A banded view of a cx grid over the data source on the grid's level,
// keyed by `chave`, without insert, delete or group box; its bands
// captioned in order, the first fixed left.
vcl::TcxGridDBBandedTableView* VisaoEmBandas(rtl::TComponent* dono, vcl::TcxGrid* grade, const std::string& visao,
                                             db::TDataSource* fonte, const char* chave,
                                             const std::vector<const char*>& bandas);
// A column of such a view after the band's columns so far, named `prefixo`
// and the field, not editable.
vcl::TcxGridDBBandedColumn* ColunaEmBanda(rtl::TComponent* dono, vcl::TcxGridDBBandedTableView* v,
                                          const std::string& prefixo, int banda, const char* titulo, const char* campo,
                                          int largura);
// A read-only list of a cx grid: its view over the data source (no insert,
// delete or editing, no group box) on the grid's level (or, given a master
// level, on a level under it), one column per entry named after the view
// and the field; a column with a format sums its field in the footer in
// that format.
struct ColunaLista {
    const char* titulo;
    const char* campo;
    int largura;
    const char* soma;  // nullptr: no sum
};
vcl::TcxGridDBTableView* ListaSomenteLeitura(rtl::TComponent* dono, vcl::TcxGrid* grade, const std::string& visao,
                                             db::TDataSource* fonte, std::initializer_list<ColunaLista> colunas,
                                             vcl::TcxGridLevel* mestre = nullptr);
// A list's popup menu whose items press the tab's buttons.
struct ItemBotao {
    vcl::TMenuItem*& item;
    const char* nome;
    const char* titulo;
    const char* atalho;
    vcl::TSpeedButton* botao;
};
vcl::TPopupMenu* MenuDosBotoes(rtl::TComponent* dono, vcl::TDBGrid* grade, const char* nome,
                               std::initializer_list<ItemBotao> itens);
// The fields the dataset has among `campos` cleared.
void Limpa(db::TDataSet& d, std::initializer_list<const char*> campos);
// A number as it goes into a statement's text.
std::string Numero(const rtl::Variant& v);

}  // namespace inbound_detalhe
