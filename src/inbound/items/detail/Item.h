#pragma once
// What the inbound item screen's sources share: reading the item and the
// invoice, comparing remembered values, the liberation boxes' reset, the
// colours of a field's state and keeping the window on the screen.
#include <initializer_list>
#include <string>

#include "oraemu/Decimal.h"
#include "rtl/Variant.h"
#include "vcl/Graphics.h"

class TF_Nota_Entrada_Detalhe_Item_Novo;

namespace db {
class TDataSet;
class TQuery;
}  // namespace db
namespace vcl {
class TCustomCheckBox;
class TDBCheckBox;
class TDBEdit;
class TCustomForm;
class TSpeedButton;
class TWinControl;
}  // namespace vcl

namespace inbound_item {

// A released amount: light yellow with black text.
constexpr vcl::TColor kAmarelo = 0xAEFFFF;
constexpr vcl::TColor kCinza = 0x808080;
// The country without the Brazilian CFOP and situation refusals.
constexpr double kParaguai = 5860;
inline const oraemu::Decimal kCem = oraemu::Decimal::Of(int64_t(100));

// The invoice being edited (the workspace's header query, the detail's
// main dataset when the workspace is absent).
db::TQuery& Nota();
// The ICMS situation codes of the monophasic fuel taxation.
bool CstMonofasica(const std::string& cst);
// A field the screen locked (disabled, or read-only as an imported
// invoice's): leaving it changes nothing.
bool Travado(const vcl::TDBEdit* campo);
// The company's country code (the workspace's configuration, else the setting).
double PaisEmpresa();
double Numero(const rtl::Variant& v);  // null and text that is no number as 0
double Numero(const db::TDataSet& d, const char* campo);
std::string Texto(const db::TDataSet& d, const char* campo);
// A column of the invoice's entry category, Null without a row.
rtl::Variant CampoCategoriaNota(const char* campo);
// The column is null or blank.
bool Vazio(const db::TDataSet& d, const char* campo);
// The column as the number it holds, for a statement's text (never the
// text a clerk typed).
std::string CodigoNumerico(const db::TDataSet& d, const char* campo);
// The column's value with null as 0, as the field-change pattern keeps it.
rtl::Variant ValorOuZero(const db::TDataSet& d, const char* campo);
bool Iguais(const rtl::Variant& a, const rtl::Variant& b);
// The situation's first letter is one of the given.
bool SituacaoEm(const db::TDataSet& nota, std::initializer_list<const char*> letras);
// A ticked box is unticked (its click handler runs with the change); an
// unticked one has its click handler run directly.
void ResetaCaixa(vcl::TCustomCheckBox* caixa);
// The boxes that are named, reset in the screen's fixed order (base, ICMS,
// IPI, COFINS, PIS, ISS, exemption) whatever order the caller gives.
void ResetaCaixas(std::initializer_list<vcl::TDBCheckBox*> caixas,
                  std::initializer_list<vcl::TDBCheckBox*> ordem);
// A code edit's lookup: the code picked (column `resultado`, 1-based)
// written to the item; false when the clerk cancels.
bool PesquisaCodigo(db::TDataSet& i, vcl::TWinControl* edit, const char* coluna, const std::string& sql,
                    int resultado = 2, int padrao = 1);
// The column's value exactly (the decimal the database holds), null as 0.
oraemu::Decimal Valor(const db::TDataSet& d, const char* campo);
// The switches of the tax re-check a handler asks for; the rest stay off.
struct Chaves {
    bool bICMS = false, vICMS = false, bIPI = false, vIPI = false, bPC = false, vPIS = false, vCOF = false,
         bISS = false, vISS = false, DES = false;
};
// The tax re-check over the item's three situation codes, without asking,
// with the switches given.
void Reverifica(TF_Nota_Entrada_Detalhe_Item_Novo& t, const Chaves& c);
// The amount is computed while its box is not ticked.
bool Livre(const vcl::TDBCheckBox* c);
// The ICMS situation codes, as both their lookups list them.
extern const char* const kSqlSituacoesIcms;
// The active suppliers, as the exporter's and the manufacturer's lookups
// list them (code, name, CNPJ, trade name).
extern const char* const kSqlFornecedoresAtivos;
// An active supplier's name and entity key by its code; both null when the
// code is empty, unknown or inactive.
struct FornecedorAtivo {
    rtl::Variant RazaoSocial, IdEntidade;
};
FornecedorAtivo BuscaFornecedorAtivo(const rtl::Variant& codigo);
// F3 (key code 114) in the edit clicks the lookup button while it is enabled.
void LigaF3(vcl::TWinControl* edit, vcl::TSpeedButton* botao);
// Focus when the control can take it (the routines also run without the
// screen shown).
void Foca(vcl::TWinControl* c);
// Enabled and coloured by its state: clWindow editable, clMenu locked.
void Habilita(vcl::TWinControl* c, bool habilita);
// The window back inside the screen, the bottom `margem` pixels kept free.
void NaTela(vcl::TCustomForm& form, int margem);

}  // namespace inbound_item
