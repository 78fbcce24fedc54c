// The modality form's banks whose payment forms are a fixed list: each
// item's code and defaults as one table, and the display of each code (inner
// page, payee panels, tax panels) as another.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "db/Fields.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "finance/payables/detail/Consultas.h"
#include "finance/payables/detail/ModalidadeLinhas.h"
#include "foundation/U_KORVA.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxDBEdit.h"

using namespace payables_detail;
using F = TF_Titulo_Pagar_Detalhe_Modalidade;

namespace {

// A field and the value an item writes (nullptr: emptied).
struct Atribuicao {
    // Must name an existing field of the modality record, because Aplica hands it straight to
    // FieldByName.
    const char* campo;
    // nullptr makes Aplica call Clear, while a non-null text, empty or not, goes through
    // SetAsString. The two are kept apart on purpose in the tables, so don't swap one for the
    // other when editing an item.
    const char* valor;
};

// One item of a payment-form drop-down.
struct ItemForma {
    // Also the text that gets stored: Combo binds the drop-down to DESCRICAO_MODALIDADE, and on
    // reopening a record the stored description is what selects the item. Rewording an item leaves
    // records saved under the old wording without a match.
    const char* texto;
    // Written to MODALIDADE_PAGAMENTO, and from there the key by which the display tables find
    // their row.
    const char* codigo;
    // Written at each choice of the item, whether the record is new or being edited, so it
    // overwrites what the user typed in those fields.
    std::initializer_list<Atribuicao> sempre;
    // Written after sempre and on a record in insert state alone, so editing a stored modality
    // keeps its values for these fields. A field listed in both would end with this value on a new
    // record.
    std::initializer_list<Atribuicao> naInclusao;
};

// The order is part of the data: Combo fills the drop-down from this array and Escolhe uses
// ItemIndex as a position in it. Codes need not ascend, as "11" after "31" shows, but texts and
// codes must stay on the same line of the table.
const ItemForma kFormasBB[] = {
    {"Crédito em Conta Corrente", "01", {{"CODIGO_BANCO_FORNECEDOR", "1"}, {"TIPO_CONTRIBUINTE", nullptr}, {"ID_CONTRIBUINTE", nullptr}}, {}},
    {"Crédito Administrativo", "02",
     {{"CONTA_CORRENTE_FORNECEDOR", ""}, {"DIGITO_CONTA_FORNECEDOR", ""}, {"TIPO_CONTRIBUINTE", nullptr}, {"ID_CONTRIBUINTE", nullptr}},
     {}},
    {"DOC/TED - Documento de Crédito", "03", {{"TIPO_CONTRIBUINTE", nullptr}, {"ID_CONTRIBUINTE", nullptr}}, {}},
    {"Cartão Salário", "04", {{"FINALIDADE_DOC", "30"}, {"TIPO_CONTRIBUINTE", nullptr}, {"ID_CONTRIBUINTE", nullptr}}, {}},
    {"Crédito em Conta Poupança", "05", {}, {{"FINALIDADE_DOC", "20"}}},
    {"OP à disposição", "10",
     {{"CODIGO_BANCO_FORNECEDOR", nullptr}, {"BANCO_CREDITO", nullptr}, {"CODIGO_AGENCIA_FORNECEDOR", nullptr},
      {"DIGITO_AGENCIA_FORNECEDOR", nullptr}, {"CONTA_CORRENTE_FORNECEDOR", nullptr}, {"DIGITO_CONTA_FORNECEDOR", nullptr}},
     {}},
    {"Liquidação de Títulos do próprio Banco", "30", {}, {{"FINALIDADE_DOC", "98"}}},
    {"Pagamento de Títulos de outros Bancos", "31", {}, {{"FINALIDADE_DOC", "98"}}},
    {"Pagamento de Contas e Tributos com Código de Barras", "11", {}, {{"FINALIDADE_DOC", "98"}}},
    {"Tributo - DARF Normal", "16", {}, {{"FINALIDADE_DOC", "98"}}},
    {"Tributo - GPS (Guia da Previdência Social)", "17", {}, {{"FINALIDADE_DOC", "98"}}},
    {"Tributo - DARF Simples", "18", {},
     {{"FINALIDADE_DOC", "98"}, {"CODIGO_RECEITA_TRIBUTO", "6106"}, {"VALOR_RECEITA_BRUTA_ACUMULADA", "0"}}},
    {"Tributo - DARJ", "21", {}, {{"FINALIDADE_DOC", "98"}}},
    {"Tributo - GARE-SP ICMS", "22", {}, {{"FINALIDADE_DOC", "98"}}},
    {"Tributo - GARE-SP DR", "23", {}, {{"FINALIDADE_DOC", "98"}}},
    {"Tributo - GARE-SP ITCMD", "24", {}, {{"FINALIDADE_DOC", "98"}}},
};

// The tax panels of a tab, in this order; a display row gives each one
// '1' shown, '0' hidden or '-' unchanged.
enum PainelTributo { Exercicio, Parcela, Receita, OutrasEntidades, Ie, DividaAtiva, TipoServico, Fgts, NPaineis };

// The display of one set of codes: the inner page, the payee panels
// ('1', '0', '-'), the tax panels, the exercise's caption (nullptr: kept),
// whether the slip fields are rebuilt.
struct ExibicaoForma {
    // A code belongs to one row: ExibicaoDe returns the first row that lists it, so a repeat
    // further down would have no effect.
    std::initializer_list<const char*> codigos;
    // A pointer to member, because the pages don't exist when this constant table is set up. It is
    // resolved against the form at display time, as in f.*e.pagina, after the matching Monta
    // function has filled the member.
    vcl::TTabSheet* F::*pagina;
    char favorecido, dadosFavorecido;
    // One character per PainelTributo entry, in enum order. Exibe reads positions 0 to NPaineis -
    // 1, that is eight characters, without checking the length, so a shorter string would be read
    // past its end.
    const char* paineis;
    // The caption also tells the user the date format the chosen tax expects, which is why it
    // changes from code to code while the edit stays the same.
    const char* exercicio;
    bool camposBoleto;
    char referencia = '-';  // the tax reference's label and edit enabled
    const char* credito = "---";  // the credit page's account type, clearing house, service type
};

// Example for "18" with "10110000": positions 0, 2 and 3 are '1', so Exercicio, Receita and
// OutrasEntidades show and the other five panels hide. Codes "22" to "24" with "11011100" show
// Exercicio, Parcela, OutrasEntidades, Ie and DividaAtiva. The credit rows use '-' throughout,
// since the tax page that holds the panels is hidden for them anyway.
const ExibicaoForma kExibicaoBB[] = {
    {{"01", "02", "03", "04", "05", "10"}, &F::TabCreditoCCBB, '1', '1', "--------", nullptr, false},
    {{"30", "31"}, &F::TabDupBancariaBB, '1', '1', "--------", nullptr, true},
    {{"11"}, &F::TabDupBancariaBB, '1', '0', "0000000F", nullptr, true},  // F: shown with PAGAMENTO_FGTS 1
    {{"16"}, &F::TabTributoBB, '0', '0', "10010000", "Exercício (DDMMAAAA)", false},
    {{"17"}, &F::TabTributoBB, '0', '0', "10010000", "Exercício (MMAAAA)", false},
    {{"18"}, &F::TabTributoBB, '0', '0', "10110000", "Exercício (MMAAAA)", false},
    {{"21"}, &F::TabTributoBB, '0', '0', "10001000", "Exercício (MMAAAA) / N° Parcela", false},
    {{"22", "23", "24"}, &F::TabTributoBB, '0', '0', "11011100", "Exercício (MMAAAA)", false},
};

// Positions matter beyond the drop-down here: dbFormaLancamentoRealChange compares the item's
// index with kPrimeiroTributoReal and kUltimoTributoReal. Today index 5 is "16" and index 14 is
// "27"; inserting or moving an item before or inside that span means adjusting both constants.
const ItemForma kFormasReal[] = {
    {"Crédito em Conta Corrente", "01", {{"CODIGO_BANCO_FORNECEDOR", "356"}, {"TIPO_CONTRIBUINTE", nullptr}, {"ID_CONTRIBUINTE", nullptr}}, {}},
    {"Cheque Pagamento / Administrativo", "02",
     {{"CONTA_CORRENTE_FORNECEDOR", ""}, {"DIGITO_CONTA_FORNECEDOR", ""}, {"TIPO_CONTRIBUINTE", nullptr}, {"ID_CONTRIBUINTE", nullptr}},
     {}},
    {"DOC / TED", "03", {{"TIPO_CONTRIBUINTE", nullptr}, {"ID_CONTRIBUINTE", nullptr}}, {}},
    {"Recibo (OP à Disposição)", "10",
     {{"CODIGO_BANCO_FORNECEDOR", "356"}, {"CONTA_CORRENTE_FORNECEDOR", ""}, {"DIGITO_CONTA_FORNECEDOR", ""},
      {"TIPO_CONTRIBUINTE", nullptr}, {"ID_CONTRIBUINTE", nullptr}},
     {}},
    {"Pagamento de Contas e Tributos com Código de Barras", "11", {}, {{"FINALIDADE_DOC", "22"}}},  // "98" without FGTS
    {"Tributo - DARF Normal", "16", {}, {{"FINALIDADE_DOC", "22"}}},
    {"Tributo - GPS (Guia da Previdência Social)", "17", {}, {{"FINALIDADE_DOC", "22"}}},
    {"Tributo - DARF Simples", "18", {},
     {{"FINALIDADE_DOC", "22"}, {"CODIGO_RECEITA_TRIBUTO", "6106"}, {"VALOR_RECEITA_BRUTA_ACUMULADA", "0"}}},
    {"Pagamento com Autenticação", "20", {}, {}},
    {"Tributo - GARE SP ICMS", "22", {}, {{"FINALIDADE_DOC", "22"}}},
    {"Tributo - GARE SP DR", "23", {}, {{"FINALIDADE_DOC", "22"}}},
    {"Tributo - GARE SP ITCMD", "24", {}, {{"FINALIDADE_DOC", "22"}}},
    {"Tributo - IPVA SP", "25", {}, {{"FINALIDADE_DOC", "22"}}},
    {"Tributo - Licenciamento SP", "26", {{"FINALIDADE_DOC", "22"}}, {}},
    {"Tributo - DPVAT SP", "27", {{"FINALIDADE_DOC", "22"}, {"NUMERO_PARCELA_NOTIFICACAO", "5"}}, {}},
    {"Liquidação de Títulos do Próprio Banco", "30", {{"FINALIDADE_DOC", "98"}}, {}},
    {"Pagamento de Títulos de Outros Bancos", "31", {{"FINALIDADE_DOC", "98"}, {"TIPO_CONTRIBUINTE", nullptr}, {"ID_CONTRIBUINTE", nullptr}}, {}},
    {"TED - Outra Titularidade", "41", {{"TIPO_CONTRIBUINTE", nullptr}, {"ID_CONTRIBUINTE", nullptr}}, {}},
    {"TED - Mesma Titularidade", "43", {{"TIPO_CONTRIBUINTE", nullptr}, {"ID_CONTRIBUINTE", nullptr}}, {}},
};
// The taxes (items 5 to 14) are paid to no payee.
constexpr int kPrimeiroTributoReal = 5, kUltimoTributoReal = 14;

// Code "19" has no item in kFormasReal, so its row takes effect for a record that already carries
// the code. In "0------0" the first and last panels are hidden and the six between are left alone.
// The ninth value of a row, where present, enables ('1') or disables ('0') the tax reference; a
// row without it leaves the reference as the previous code set it.
const ExibicaoForma kExibicaoReal[] = {
    {{"01", "02", "03", "10"}, &F::TabCreditoCCReal, '1', '1', "0------0", nullptr, false},
    {{"20", "41", "43"}, &F::TabCreditoCCReal, '1', '1', "--------", nullptr, false},
    {{"11"}, &F::TabDupBancariaReal, '1', '0', "0000000F", nullptr, true},
    {{"30", "31"}, &F::TabDupBancariaReal, '1', '1', "--------", nullptr, true},
    {{"16"}, &F::TabTributoReal, '0', '0', "10010010", "Exercício (\"DDMMAAAA\")", false, '1'},
    {{"17"}, &F::TabTributoReal, '0', '0', "10010010", "Exercício (\"MMAAAA\")", false, '0'},
    {{"18"}, &F::TabTributoReal, '0', '0', "10110010", "Exercício (\"DDMMAAAA\")", false},
    {{"19"}, &F::TabTributoReal, '0', '0', "00000010", nullptr, false},
    {{"22", "23", "24"}, &F::TabTributoReal, '0', '0', "11001110", "Exercício (\"MMAAAA\")", false},
    {{"25", "26", "27"}, &F::TabIpvaReal, '0', '0', "--------", nullptr, false},
};

// Example on a new record, choosing the second item: Escolhe first writes clearing "5" and a
// person type if there is none, then Aplica writes code "02", empties the two contributor fields,
// sets bank 409, and adds FINALIDADE_DOC "2" and clearing "5". On a stored record the last two are
// skipped. The credit and slip items empty TIPO_CONTRIBUINTE, while the tax items set it to "1".
const ItemForma kFormasUnibanco[] = {
    {"Crédito em Conta Corrente de Outros Bancos (DOC / TED)", "01", {{"TIPO_CONTRIBUINTE", nullptr}, {"ID_CONTRIBUINTE", nullptr}},
     {{"FINALIDADE_DOC", "2"}}},
    {"Crédito em Conta Corrente do Unibanco", "02",
     {{"TIPO_CONTRIBUINTE", nullptr}, {"ID_CONTRIBUINTE", nullptr}, {"CODIGO_BANCO_FORNECEDOR", "409"}},
     {{"FINALIDADE_DOC", "2"}, {"CODIGO_COMPENSACAO", "5"}}},
    {"OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial", "03",
     {{"TIPO_CONTRIBUINTE", nullptr}, {"ID_CONTRIBUINTE", nullptr}, {"FINALIDADE_DOC", ""}, {"CODIGO_BANCO_FORNECEDOR", "409"}}, {}},
    {"Ordem Pagamento/Cheque Administrativo", "04",
     {{"TIPO_CONTRIBUINTE", nullptr}, {"ID_CONTRIBUINTE", nullptr}, {"CODIGO_BANCO_FORNECEDOR", "409"}}, {{"FINALIDADE_DOC", "7"}}},
    {"Liquidação de Títulos do Próprio Banco", "30", {{"TIPO_CONTRIBUINTE", nullptr}, {"ID_CONTRIBUINTE", nullptr}}, {}},
    {"Pagamento de Títulos de Outros Bancos", "31",
     {{"TIPO_CONTRIBUINTE", nullptr}, {"ID_CONTRIBUINTE", nullptr}, {"FINALIDADE_DOC", "9"}}, {}},
    {"Tributo - DARF Simples", "05", {{"TIPO_CONTRIBUINTE", "1"}, {"FINALIDADE_DOC", "6"}}, {{"CODIGO_RECEITA_TRIBUTO", "6106"}}},
    {"Tributo - DARF Normal", "06", {{"TIPO_CONTRIBUINTE", "1"}, {"FINALIDADE_DOC", "6"}}, {}},
    {"Tributo - GPS (Guia da Previdência Social)", "07", {{"TIPO_CONTRIBUINTE", "1"}, {"FINALIDADE_DOC", "6"}}, {}},
};

// Unlike in kExibicaoBB and kExibicaoReal, the tax rows keep the payee panel visible ('1') and
// hide just the payee's data ('0'). The same two-digit codes mean other forms here: "05" is a tax
// in this table and a savings credit in kFormasBB, so rows can't be copied between banks.
const ExibicaoForma kExibicaoUnibanco[] = {
    {{"01", "02", "03", "04"}, &F::TabCreditoCCUnb, '1', '1', "--------", nullptr, false},
    {{"30", "31"}, &F::TabDupBancariaUnb, '1', '1', "--------", nullptr, true},
    {{"05"}, &F::TabTributoUnb, '1', '0', "10110010", "Exercício (AAAAMMDD)", false, '0'},
    {{"06"}, &F::TabTributoUnb, '1', '0', "10010010", "Exercício (AAAAMMDD)", false, '1'},
    {{"07"}, &F::TabTributoUnb, '1', '0', "10010010", "Exercício (AAAAMM)", false, '1'},
};

// "073" is the one item that leaves CODIGO_FILIAL alone, and ExibeFormasCitibank shows the branch
// panel for that same code. The others empty the field, so no branch stays in the record once its
// edit is out of sight. A new item that needs the branch has to be changed in both places.
const ItemForma kFormasCitibank[] = {
    {"DOC COMPE", "071", {{"CODIGO_FILIAL", nullptr}}, {}},
    {"Transf. de fundos de uma conta Citibank para outra conta Citibank", "072", {{"CODIGO_FILIAL", nullptr}}, {}},
    {"Cheque administrativo", "073", {}, {}},
    {"Pagamento de título bancário (Ficha de Compensação)", "081", {{"CODIGO_FILIAL", nullptr}}, {}},
    {"TED (novo)", "083", {{"CODIGO_FILIAL", nullptr}}, {}},
};

// ExibeFormasCitibank reads just the codes, the page and the slip flag of these rows. It has no
// tax page and shows both payee panels itself, so the panel string and the payee columns are there
// to complete the structure.
const ExibicaoForma kExibicaoCitibank[] = {
    {{"071", "072", "073", "083"}, &F::TabCreditoCCCtb, '1', '1', "--------", nullptr, false},
    {{"081"}, &F::TabDupBancariaCtb, '1', '1', "--------", nullptr, true},
};


// HSBC's items: the page they show ('C' credit, 'S' slip) and its caption,
// TIPO_CONTA (a '+' before it: only on a new modality), FINALIDADE_DOC, the
// service type ('E' editable, 'R' read-only), bank 399 and the exit, the
// agency, agency digit, account and account digit edits ('E', 'R', '-'
// kept), VALOR editable, the INSS code shown.
struct ItemHSBC {
    // Goes into DBComboBox2 in table order, so that the drop-down's index is also the index in
    // kFormasHSBC.
    const char* texto;
    // nullptr marks the blank item; DBComboBox2Change returns on it before reading any other
    // column.
    const char* codigo;
    // Anything but 'C' is taken as the slip page by DBComboBox2Change. The blank item's 0 doesn't
    // get that far, because its null code ends the handler first.
    char pagina;
    // Written to the page on every choice, because six forms share the credit page and two the
    // slip page, and each gives it its own heading.
    const char* titulo;
    // The '+' is a mark and not part of the value: "+1" writes "1", and only while inserting,
    // whereas "2" is written on a stored record as well. nullptr leaves the field as it is.
    const char* tipoConta;
    const char* finalidade;
    char servico;
    bool banco399;
    // Four characters in the order agency, agency digit, account, account digit. The handler pairs
    // them with DBEdit7, DBEdit9, DBEdit8 and DBEdit10, whose numbers don't follow that order.
    // "EERR" for code "02" thus opens the agency and locks the account.
    const char* conta;
    // true unlocks VALOR on the credit page. false doesn't lock it; the edit then keeps the state
    // it had.
    bool valorEditavel;
    bool inss;
};
// The blank last item lets the user pick an empty line, and the handler then leaves record and
// display untouched. Any real item needs a non-null code and title, and a conta string of four
// characters.
const ItemHSBC kFormasHSBC[] = {
    {"Crédito Conta Corrente", "01", 'C', "Crédito em Conta Corrente", "+1", nullptr, 'E', true, "EEEE", true, false},
    {"Crédito Administrativo", "02", 'C', "Crédito Administrativo", nullptr, nullptr, 'E', true, "EERR", false, false},
    {"DOC - Documento de Crédito", "03", 'C', "DOC - Documento de Ordem de Crédito", nullptr, nullptr, 'E', false, "EEEE", true,
     false},
    {"Crédito em Conta Poupança", "05", 'C', "Crédito em Conta Poupança", "2", nullptr, 'E', true, "RREE", true, false},
    {"Emissão de Cheque Salário", "07", 'C', "Emissão de Cheque Salário", nullptr, nullptr, 'E', true, "RRRR", false, false},
    {"Arrecadação de Tributos Federais", "34", 'C', "Arrecadação de Tributos Federeais", nullptr, "95", 'R', true, "RRRR", false,
     true},
    {"Liquidação de Títulos em Carteira de Cobrança no HSBC", "30", 'S',
     "Liquidação de Títulos em Carteira de Cobrança no HSBC", "1", "1", '-', true, "----", false, false},
    {"Liquidação de Títulos em Carteira em outros Bancos", "31", 'S',
     "Liquidação de Títulos em Carteira de Cobrança em outros Bancos", "1", "1", '-', false, "----", false, false},
    {" ", nullptr, 0, nullptr, nullptr, nullptr, '-', false, "----", false, false},
};

// The grey menu colour tells the user that the edit is locked; ReadOnly alone would leave it
// looking like any other. Both are set together, so a call with true fully undoes one with false.
void Editavel(vcl::TDBEdit* e, bool editavel) {
    e->ReadOnly = !editavel;
    e->Color = editavel ? vcl::clWindow : vcl::clMenu;
}

// The display functions ask this before writing a default, so that merely showing a record that
// isn't open for editing changes none of its fields.
bool EmEdicao(const db::TDataSet& d) { return d.State() == db::dsEdit || d.State() == db::dsInsert; }

// The item's code and defaults into the record: the unconditional ones,
// then those of a new modality.
void Aplica(db::TDataSet& m, const ItemForma& item) {
    // The code is written before the defaults, and it is what the handlers' later steps read back,
    // such as EsvaziaInssForaDoDarf and the screen refresh.
    m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(item.codigo);
    // Captures the record by reference and picks Clear or SetAsString for one pair, so both loops
    // below treat nullptr alike.
    auto escreve = [&](const Atribuicao& a) {
        if (a.valor)
            m.FieldByName(a.campo).SetAsString(a.valor);
        else
            m.FieldByName(a.campo).Clear();
    };
    // The order of the two loops decides who wins on a new record. For "18" in kFormasBB, sempre
    // is empty and the insert list then turns FINALIDADE_DOC into "98", the revenue code into
    // "6106" and the gross revenue into "0".
    for (const Atribuicao& a : item.sempre) escreve(a);
    if (m.State() == db::dsInsert)
        for (const Atribuicao& a : item.naInclusao) escreve(a);
}

// A change of the drop-down: the bank's clearings, a new modality's
// defaults, then the chosen item's code and defaults; the item (nullptr
// without a choice). The payee's person type ("F") is filled only where
// there is none: the supplier's "J" or the clerk's choice stays.
template <size_t N>
const ItemForma* Escolhe(db::TDataSet& m, const vcl::TDBComboBox* combo, const ItemForma (&itens)[N],
                         std::initializer_list<const char*> esvazia, std::initializer_list<Atribuicao> naInclusao) {
    // This and the defaults below run before the index is looked at, so a change that leaves
    // nothing selected still empties these fields and refreshes a new record's defaults. The
    // function doesn't test whether the record is open for editing; DefineModalidadeBB does so
    // before calling it.
    for (const char* c : esvazia) m.FieldByName(c).Clear();
    // Rewriting the defaults at each change clears out what the previous item left on a new
    // record. In kFormasBB, going from "16" to "01" takes FINALIDADE_DOC from "98" back to "20",
    // because "01" has no value of its own for it. On a stored record this is skipped, and the
    // purpose stays until an item sets it.
    if (m.State() == db::dsInsert)
        for (const Atribuicao& a : naInclusao) {
            // Values in naInclusao must not be null: there is no Clear branch here as in Aplica,
            // and a string_view can't be built from nullptr.
            if (std::string_view(a.campo) == "TIPO_PESSOA_FAVORECIDO" && std::string_view(a.valor) == "F")
                PessoaFisicaSemTipo(m);
            else
                m.FieldByName(a.campo).SetAsString(a.valor);
        }
    // ItemIndex is -1 when the description in the record matches no item.
    const int indice = combo->ItemIndex();
    // The upper bound keeps the table from being read past its end should the drop-down ever hold
    // more lines than the array.
    if (indice < 0 || indice >= static_cast<int>(N)) return nullptr;
    Aplica(m, itens[indice]);
    // Points into the caller's own static table, not at a copy. The callers rely on that: one
    // subtracts the table's start to get the index, another compares the address with the first
    // element.
    return &itens[indice];
}

// The parameter's code and its id describe one choice and are emptied together; clearing just one
// would leave the record pointing at a half-removed parameter.
const std::initializer_list<const char*> kParametroInss = {"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"};

// N is deduced from the array, so a row added to a table is searched without any count to update.
template <size_t N>
const ExibicaoForma* ExibicaoDe(const ExibicaoForma (&tabela)[N], const std::string& codigo) {
    // std::string is on the left of ==, so the text is compared and not the pointer. The code must
    // match exactly, which is why the callers trim the field first.
    for (const ExibicaoForma& e : tabela)
        if (std::find_if(e.codigos.begin(), e.codigos.end(), [&](const char* c) { return codigo == c; }) != e.codigos.end())
            return &e;
    // No row means that the pages and panels stay as the previous code left them. The callers
    // still run their steps for every code after that, including for an empty one.
    return nullptr;
}

// '-', or any other character, falls through all three tests and leaves the control alone. 'F'
// follows the fgts argument, which the calls without one take as false, so a row with 'F' belongs
// in tables whose caller passes the real flag.
void Mostra(vcl::TControl* c, char estado, bool fgts = false) {
    if (estado == '1') c->SetVisible(true);
    if (estado == '0') c->SetVisible(false);
    if (estado == 'F') c->SetVisible(fgts);
}

}  // namespace

// ---- what the tabs share ---------------------------------------------------------------------------

namespace {

// Every control built here takes its data source from DBEdit2, so that edit must exist and already
// be connected before any of the Monta functions runs.
db::TDataSource* FonteDe(F& f) { return f.DBEdit2->DataSource(); }

// The payment-form drop-down above the tab's pages.
vcl::TDBComboBox* Combo(F& f, vcl::TTabSheet* aba, const char* nome, const ItemForma* itens, size_t n) {
    using namespace vcl;
    // The label and drop-down take the strip from y = 4 to 41; the payee panels have the room
    // below it, and the pages start at 96 in Paginas.
    Make<TLabel>(&f, aba, std::string("lbl_") + nome).Caption("Forma de Lançamento").Pos(8, 4);
    TDBComboBox* c = Make<TDBComboBox>(&f, aba, nome).Bounds(8, 20, 360, 21).TabStop(true);
    // Adds the texts in array order, which Escolhe relies on when it turns ItemIndex back into an
    // item.
    for (size_t i = 0; i < n; ++i) c->Items.Add(itens[i].texto);
    // Bound to the description and not to the code: the database control stores the text, and the
    // change handler has to write the matching MODALIDADE_PAGAMENTO itself.
    c->SetDataField("DESCRICAO_MODALIDADE");
    c->SetDataSource(FonteDe(f));
    return c;
}

vcl::TPageControl* Paginas(F& f, vcl::TTabSheet* aba, const char* nome,
                           std::initializer_list<std::tuple<vcl::TTabSheet**, const char*, const char*>> paginas) {
    using namespace vcl;
    // The height is the form's kAlturaPaginas, the same figure from which ExibeFormasSantander
    // later subtracts its observation panel.
    TPageControl* pc = Make<TPageControl>(&f, aba, nome).Bounds(4, 96, 780, F::kAlturaPaginas);
    // Each entry carries the address of a form member, and the loop stores the new page there. The
    // order of the list is the order of the tabs, and the members are valid for the caller as soon
    // as this returns.
    for (const auto& [t, n, titulo] : paginas) {
        *t = Make<TTabSheet>(&f, pc, n).Caption(titulo);
        (*t)->SetPageControl(pc);
    }
    return pc;
}

// The service types in three columns at (x, y), as tall as their rows need.
vcl::TDBRadioGroup* Servico(F& f, vcl::TWinControl* pai, const char* nome, const char* itens, const char* valores,
                            int x = 2, int y = 2, int w = 390) {
    using namespace vcl;
    // Made without bounds, because its height can't be known until the items and the column count
    // are set.
    TDBRadioGroup* g = Make<TDBRadioGroup>(&f, pai, nome).Get();
    g->SetCaption("Tipo do Serviço / Tipo do Pagamento");
    // Items and Values are matched by line: the n-th text stands for the n-th value in
    // FINALIDADE_DOC. Both lists need the same number of lines, and an added service goes at the
    // same place in both.
    g->Items.SetText(itens);
    g->Values.SetText(valores);
    g->Columns = 3;
    // Must stay after the items and Columns, since the height is worked out from them. Callers
    // that stack something below read Top and Height afterwards instead of assuming a figure.
    g->SetBounds(x, y, w, RadioGroupHeight(g->Items.Count(), g->Columns));
    g->SetDataField("FINALIDADE_DOC");
    g->SetDataSource(FonteDe(f));
    return g;
}

// The tax pages' rows below their panels: each bank's own fields, then the
// contributor (below Unibanco's revenue code, the lowest of them).
constexpr int kLinhaExtras = 124, kLinhaContribuinte = 174;

// A data-aware group of items and their values.
// The older Bradesco pages' document and account types.
const char* const kTiposDocumento = "01- Nota Fiscal / Fatura\n02 - Fatura\n03 - Nota Fiscal\n04 - Duplicata\n05 - Outros";
// Five values for the five texts above, matched by position.
const char* const kValoresTiposDocumento = "01\n02\n03\n04\n05";
// Used by both DedureDBRadioGroup1 on the DOC page and cxDBRadioGroup10 on the DDA page, so a
// change here reaches the two groups.
const char* const kTiposConta =
    "Conta Corrente Individual\nConta Poupança Individual\nCota Depósito judicial/Dep. consignação Individual\nConta Corrente "
    "Conjunta\nConta Poupança Conjunta\nConta depósito judicial/Dep. consignação conjunta";
// The values jump from 03 to 11: the three individual accounts take 01 to 03 and the three joint
// ones 11 to 13. The fourth text, the joint current account, is therefore stored as "11" and not
// as "04".
const char* const kValoresTiposConta = "01\n02\n03\n11\n12\n13";

// For groups with a fixed place and size, in contrast to Servico, which measures its own height.
// The column count is left at its default, and callers that want the items side by side set
// Columns on the result.
vcl::TDBRadioGroup* Grupo(F& f, vcl::TWinControl* pai, const char* nome, const char* titulo, const char* campo,
                          const char* itens, const char* valores, int x, int y, int w, int h) {
    vcl::TDBRadioGroup* g = vcl::Make<vcl::TDBRadioGroup>(&f, pai, nome).Bounds(x, y, w, h);
    g->SetCaption(titulo);
    g->Items.SetText(itens);
    g->Values.SetText(valores);
    g->SetDataField(campo);
    g->SetDataSource(FonteDe(f));
    return g;
}

// The credit pages' service types of the banks on the interbank codes.
const char* const kServicosCredito =
    "Pagamento Fornecedor\nPagamento Salários\nPagamento Sinistros Segurados\nPagamento Despesas Viajante em "
    "Trânsito\nPagamento Autorizado\nPagamento Credenciados\nPagto Representantes/Vendedores Autorizados\nPagamento "
    "Benefícios\nPagamento Diversos\nPagamento de Contas, Tributos e Impostos";
// Ten values for ten texts. The last, "22", breaks the ascending order because it belongs to the
// last text, so sorting the values would attach them to the wrong services. "20", the first, is
// the default that several handlers write on a new record.
const char* const kValoresServicosCredito = "20\n30\n50\n60\n70\n75\n80\n90\n98\n22";

// Shared by the slip pages and by the service panel that MontaPaineis puts on the tax pages.
const char* const kServicosTributo =
    "Consulta de Tributos a pagar\nPagamento de Contas, Tributos e Impostos\nPagamento Benefícios\nPagamentos Diversos";
// These lines give the tables' defaults their meaning on screen: the "98" that kFormasBB writes
// for taxes selects the fourth item, and the "22" of kFormasReal selects the second.
const char* const kValoresServicosTributo = "14\n22\n90\n98";

// The tax page's panels, in the order of PainelTributo; the exercise's label.
struct PaineisTributo {
    // Addresses of the form's members, filled in by MontaPaineis. The position is the panel's
    // meaning, so the list must follow PainelTributo exactly; two entries swapped would compile
    // and then show the wrong panel for a code.
    vcl::TPanel** paineis[NPaineis];
    // Same order as the addresses. Each name also becomes part of the names of the labels and
    // edits inside its panel.
    const char* nomes[NPaineis];
};

// The contributor of a tax or IPVA page in one row at y, each edit under its
// caption and clear of the next field.
void CamposContribuinte(F& f, vcl::TTabSheet* pagina, const std::string& prefixo, int y, bool receita = true) {
    using namespace vcl;
    // Static, as the table is the same for every page. The widths are those of the edits; the
    // captions are measured at run time.
    static const struct {
        const char* campo;
        const char* rotulo;
        int largura;
    } campos[] = {{"TIPO_CONTRIBUINTE", "Tipo Contribuinte", 40},
                  {"CODIGO_RECEITA_TRIBUTO", "Código Receita", 70},
                  {"ID_CONTRIBUINTE", "Identificação Contribuinte", 130},
                  {"NOME_CONTRIBUINTE", "Nome Contribuinte", 220}};
    int x = 2;
    for (const auto& c : campos) {
        // With receita false the revenue code is left out and the later fields move up into its
        // place, so no gap remains.
        if (!receita && c.campo == std::string("CODIGO_RECEITA_TRIBUTO")) continue;
        // The prefix keeps component names apart, since the same four fields appear on many pages
        // of one form. On kFormasBB's tax page the first label is
        // "lbl_contrib_BB_TIPO_CONTRIBUINTE", and on its IPVA counterparts the prefix starts with
        // "ipva_".
        TLabel* l = Make<TLabel>(&f, pagina, "lbl_" + prefixo + c.campo).Caption(c.rotulo).Pos(x, y);
        TDBEdit* e = Make<TDBEdit>(&f, pagina, "dbe_" + prefixo + c.campo).Bounds(x, y + 16, c.largura, 21).TabStop(true);
        e->SetDataField(c.campo);
        e->SetDataSource(FonteDe(f));
        // Advances by the wider of edit and caption. TIPO_CONTRIBUINTE has an edit of 40, so if
        // its caption measures 90 the next field starts 96 further on and not 46, which would put
        // it under the caption.
        x += std::max(c.largura, ScreenTextWidth(l, c.rotulo)) + 6;
    }
}

// The tax page's panels (the small ones in a row, the service type below
// them, the FGTS alone where the display shows it by itself) and, below
// them and the bank's own fields (from y = kLinhaExtras), the contributor
// (Unibanco's revenue code has an edit with its own lookup).
vcl::TLabel* MontaPaineis(F& f, vcl::TTabSheet* pagina, const PaineisTributo& p, const char* sufixo) {
    using namespace vcl;
    // The contributor goes at y = 174, clear of the banks' extra panels, which start at 124 and
    // are up to 44 high and so end at 168. The suffix "Unb" turns off the revenue code, because
    // MontaFormasUnibanco builds its own edit for that field.
    CamposContribuinte(f, pagina, std::string("contrib_") + sufixo + "_", kLinhaContribuinte, std::string(sufixo) != "Unb");
    // In PainelTributo order. The TipoServico entry keeps the positions aligned; that panel gets
    // its caption from Servico.
    static const char* const rotulos[] = {"Exercício",
                                          "Número da Parcela / Notificação",
                                          "Valor Receita Bruta Acumulada",
                                          "Valor Outras Entidades",
                                          "Inscrição Estadual / Cód. Município / N° Declaração",
                                          "Código Dívida Ativa / N° Etiqueta",
                                          "Tipo do Serviço / Tipo do Pagamento",
                                          "Identificação do FGTS"};
    // Also in panel order: the empty list is TipoServico, whose group is bound by Servico, and the
    // last one gives the FGTS panel three edits where the others have one.
    static const std::initializer_list<const char*> campos[] = {
        {"EXERCICIO"},           {"NUMERO_PARCELA_NOTIFICACAO"}, {"VALOR_RECEITA_BRUTA_ACUMULADA"}, {"VALOR_OUTRAS_ENTIDADES"},
        {"INSCRICAO_ESTADUAL"},  {"CODIGO_DIVIDA_ATIVA"},        {},
        {"ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL"}};
    TLabel* exercicio = nullptr;
    int x = 2;
    // The six small panels stand in a row at x = 2, 100, 198, 296, 394 and 492, each 96 wide. The
    // service panel goes below at y = 60, and the FGTS panel shares the row's top left corner, so
    // it is meant to be seen when the small ones at that place are hidden, as "0000000F" arranges.
    for (int i = 0; i < NPaineis; ++i) {
        // The service type's group, wide enough for its longest item, with
        // its panel's border around it.
        const bool largo = i >= TipoServico;
        TPanel* painel = Make<TPanel>(&f, pagina, p.nomes[i])
                             .Bounds(largo ? 2 : x, i == TipoServico ? 60 : 2, i == TipoServico ? 514 : largo ? 394 : 96, 60);
        *p.paineis[i] = painel;
        // Moves on for the wide panels too; they are the last two of the enum and use a fixed x,
        // so the extra steps have no effect. A new small panel must therefore come before
        // TipoServico in the enum.
        x += 98;
        if (i == TipoServico) {
            Servico(f, painel, (std::string("rgTipoServicoTributo") + sufixo).c_str(), kServicosTributo, kValoresServicosTributo,
                    2, 2, 510);
            // The service panel holds just its group, so the label and edits below are skipped for
            // it.
            continue;
        }
        TLabel* l = Make<TLabel>(&f, painel, std::string("lbl_") + p.nomes[i]).Caption(rotulos[i]).Pos(2, 2);
        // Handed back to the caller because the display changes this caption with the chosen tax.
        if (i == Exercicio) exercicio = l;
        int xc = 2;
        for (const char* c : campos[i]) {
            // The FGTS seal (number and digit) has a caption of its own,
            // clear of the identification's, which is wider than its box.
            if (c == std::string("NUMERO_LACRE_CONECT_SOCIAL")) {
                // After the identification edit xc is 98. The seal starts at 196, or further right
                // if the identification's caption needs it. With 196 the number's edit ends at 286
                // and the digit's runs from 292 to 382, inside the panel's 394.
                xc = std::max(196, 2 + ScreenTextWidth(l, rotulos[i]) + 12);
                Make<TLabel>(&f, painel, std::string("lbl_") + p.nomes[i] + "_Lacre").Caption("Lacre Conectividade Social").Pos(xc, 2);
            }
            // The name joins the panel's name and the field, which keeps the three FGTS edits
            // apart within their panel.
            TDBEdit* e = Make<TDBEdit>(&f, painel, std::string("dbe_") + p.nomes[i] + "_" + c).Bounds(xc, 18, 90, 21).TabStop(true);
            e->SetDataField(c);
            e->SetDataSource(FonteDe(f));
            xc += 96;
        }
    }
    return exercicio;
}

// The IPVA page: the vehicle, its parcel (a panel the display may hide) and,
// below, the contributor.
vcl::TPanel* CamposIpva(F& f, vcl::TTabSheet* pagina, const std::string& sufixo, const char* nomeParcela) {
    using namespace vcl;
    // The exercise names its format; the vehicle fields have no caption of
    // their own and show their field names.
    static const std::pair<const char*, const char*> campos[] = {{"RENAVAM", "RENAVAM"},
                                                                  {"PLACA", "PLACA"},
                                                                  {"UNIDADE_FEDERATIVA", "UNIDADE_FEDERATIVA"},
                                                                  {"CODIGO_MUNICIPIO", "CODIGO_MUNICIPIO"},
                                                                  {"EXERCICIO", "Exercício/Ano Base (AAAA)"}};
    // x runs on past the loop and places the parcel panel directly after the last vehicle field,
    // however wide the captions turn out to be.
    int x = 2;
    for (const auto& [c, rotulo] : campos) {
        TLabel* l = Make<TLabel>(&f, pagina, std::string("lbl_ipva_") + sufixo + c).Caption(rotulo).Pos(x, 2);
        TDBEdit* e = Make<TDBEdit>(&f, pagina, "dbe_ipva_" + sufixo + c).Bounds(x, 18, 70, 21).TabStop(true);
        e->SetDataField(c);
        e->SetDataSource(FonteDe(f));
        // A caption wider than its edit keeps the next field off it.
        x += std::max(74, ScreenTextWidth(l, rotulo) + 6);
    }
    // The parcel has a panel of its own so that caption and edit can be hidden together.
    // MontaFormasReal keeps the returned pointer for that; the other callers drop it and leave the
    // parcel shown.
    TPanel* parcela = Make<TPanel>(&f, pagina, nomeParcela).Bounds(x, 2, 90, 40);
    Make<TLabel>(&f, parcela, std::string("lbl_") + nomeParcela).Caption("Parcela").Pos(2, 0);
    TDBEdit* e = Make<TDBEdit>(&f, parcela, std::string("dbe_") + nomeParcela).Bounds(2, 16, 60, 21).TabStop(true);
    e->SetDataField("NUMERO_PARCELA_NOTIFICACAO");
    e->SetDataSource(FonteDe(f));
    // The parcel panel ends at y = 42, so the contributor row at 44 sits just below it. The
    // revenue code is included, as receita is left at its default.
    CamposContribuinte(f, pagina, "ipva_" + sufixo, 44);
    return parcela;
}

// The display row's pages, payee panels and tax panels; whether the slip
// fields want rebuilding.
bool Exibe(const F& f, const ExibicaoForma& e, vcl::TPageControl* pc, std::initializer_list<vcl::TTabSheet*> paginas,
           vcl::TTabSheet* tributo, vcl::TControl* favorecido, vcl::TControl* dados, vcl::TControl* const (&paineis)[NPaineis],
           vcl::TLabel* exercicio, const std::string& codigo, bool fgts) {
    // Turns the row's pointer to member into this form's page, which must have been built by then.
    vcl::TTabSheet* ativa = f.*e.pagina;
    // Leaves one header visible, with one exception: for code "11" with FGTS marked, the tax page
    // shows beside the slip page, because that is where the FGTS panel lives. A caller that passes
    // nullptr for tributo rules the exception out, as no page in the list equals it.
    for (vcl::TTabSheet* t : paginas) t->SetTabVisible(t == ativa || (t == tributo && codigo == "11" && fgts));
    // Done after the headers are set, so the page being activated is already visible.
    pc->SetActivePage(ativa);
    // A caller with a single payee panel may pass it twice; the second call then decides, and its
    // rows need the same flag in both columns.
    Mostra(favorecido, e.favorecido);
    Mostra(dados, e.dadosFavorecido);
    // For "11" the row "0000000F" hides the first seven panels and shows the FGTS panel just when
    // fgts is true.
    for (int i = 0; i < NPaineis; ++i) Mostra(paineis[i], e.paineis[i], fgts);
    if (e.exercicio) exercicio->SetCaption(e.exercicio);
    // Returned and not acted on, so that each caller can finish its own field defaults before it
    // rebuilds the slip grid.
    return e.camposBoleto;
}

}  // namespace

// Declared in payables_detail and not in the anonymous namespace above, so other units can build
// the same box.
vcl::TcxDBCheckBox* payables_detail::CaixaFgts(F& f, vcl::TWinControl* pai, const char* nome, int x, int y) {
    vcl::TcxDBCheckBox* c = vcl::Make<vcl::TcxDBCheckBox>(&f, pai, nome).Bounds(x, y, 140, 18);
    c->Properties.Caption = "Pagamento de FGTS";
    // 1 and 0 are the values the code here tests: the display functions compare PAGAMENTO_FGTS
    // with 1, and dbFormaLancamentoRealChange compares it with 0.
    c->Properties.ValueChecked = 1;
    c->Properties.ValueUnchecked = 0;
    c->DataBinding.SetDataSource(FonteDe(f));
    c->DataBinding.SetDataField("PAGAMENTO_FGTS");
    return c;
}

// ---- Banco do Brasil ---------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaFormasBB() {
    using namespace vcl;
    using Self = TF_Titulo_Pagar_Detalhe_Modalidade;
    // The controls are built from the outside in: drop-down, pages, then what stands on each page,
    // because a page has to exist before it can be the parent of something.
    dbFormaLancamento = Combo(*this, TabBrasil, "dbFormaLancamento", kFormasBB, std::size(kFormasBB));
    dbFormaLancamento->OnChange = rtl::Bind(this, &Self::dbFormaLancamentoChange);
    // Looked up by name, as it is built elsewhere. The result may be missing, which is why
    // TabBrasilShow tests it before use.
    rgTipoPessoaBB = Find<TDBRadioGroup>("rgTipoPessoaFavorecidoTabBrasil");
    TabBrasil->OnShow = rtl::Bind(this, &Self::TabBrasilShow);
    pgFormaLancBB = Paginas(*this, TabBrasil, "pgFormaLancBB",
                            {{&TabCreditoCCBB, "TabCreditoCCBB", "Crédito em Conta Corrente"},
                             {&TabDupBancariaBB, "TabDupBancariaBB", "Liquidação de Títulos em Carteira de Cobrança"},
                             {&TabTributoBB, "TabTributoBB", "Tributo"}});
    TabCreditoCCBB->OnShow = rtl::Bind(this, &Self::TabCreditoCCBBShow);
    pnlTipoServPagBB = Make<TPanel>(this, TabCreditoCCBB, "pnlTipoServPagBB").Bounds(0, 0, 394, 60);
    rgTipoServicoBB = Servico(*this, pnlTipoServPagBB, "rgTipoServicoBB", kServicosCredito, kValoresServicosCredito);
    // The panel follows its group's measured height with a margin of 2, replacing the provisional
    // 60 given above. It has to come after Servico, which works out that height.
    pnlTipoServPagBB->Height = rgTipoServicoBB->Top + rgTipoServicoBB->Height + 2;
    rgTipoServicoDupBB = Servico(*this, TabDupBancariaBB, "rgTipoServicoDupBB", kServicosTributo, kValoresServicosTributo);
    // x = 398 is just right of the service group, which spans 2 to 392.
    ckPagFGTSBB = CaixaFgts(*this, TabDupBancariaBB, "ckPagFGTSBB", 398, 22);
    // Addresses and names both go in PainelTributo order, and ExibeFormasBB repeats that order
    // when it collects the panels. The three lists have to be changed together.
    lblDataExercicioBB = MontaPaineis(
        *this, TabTributoBB,
        {{&pnlDataExercicioBB, &pnlParcelaTributoBB, &pnlReceitaTributoBB, &pnlValorOutrasEntidadesBB, &pnlIeTributoBB,
          &pnlDividaAtivaTributoBB, &pnlTipoServicoTributoBB, &pnlFGTSBB},
         {"pnlDataExercicioBB", "pnlParcelaTributoBB", "pnlReceitaTributoBB", "pnlValorOutrasEntidadesBB", "pnlIeTributoBB",
          "pnlDividaAtivaTributoBB", "pnlTipoServicoTributoBB", "pnlFGTSBB"}},
        "BB");
}

// The record is updated first, so that the refresh works from the new code and not from the
// previous one.
void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoChange(rtl::TObject*) {
    DefineModalidadeBB();
    AtualizaTelaModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DefineModalidadeBB() {
    db::TQuery* m = MainTable;
    // Leaves the record alone unless it is open, belongs to bank 1 and is in edit or insert state.
    // The tests run left to right, so the null check protects the ones after it. Unlike the other
    // banks' handlers this step stands apart from the refresh, which lets it be called without
    // one.
    if (!m || !m->Active() || Num(m->FieldByName("CODIGO_BANCO_MODALIDADE").Value()) != 1 || !EmEdicao(*m)) return;
    // At show the item is the one the stored description selects.
    Escolhe(*m, dbFormaLancamento, kFormasBB, kParametroInss, {{"TIPO_PESSOA_FAVORECIDO", "F"}, {"FINALIDADE_DOC", "20"}});
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ExibeFormasBB() {
    db::TQuery& m = *MainTable;
    // Taken from the record and not from the drop-down, so the display is right for a stored
    // modality as well. The trim removes padding that would keep the code from matching a table
    // row.
    const std::string codigo = rtl::Trim(m.FieldByName("MODALIDADE_PAGAMENTO").AsString());
    const bool fgts = Num(m.FieldByName("PAGAMENTO_FGTS").Value()) == 1;
    if (const ExibicaoForma* e = ExibicaoDe(kExibicaoBB, codigo)) {
        // Collected at each call, since the members get their values at run time. The order is
        // that of PainelTributo, because Exibe pairs position i with the i-th character of the
        // row.
        vcl::TControl* const paineis[NPaineis] = {pnlDataExercicioBB,        pnlParcelaTributoBB, pnlReceitaTributoBB,
                                                  pnlValorOutrasEntidadesBB, pnlIeTributoBB,      pnlDividaAtivaTributoBB,
                                                  pnlTipoServicoTributoBB,   pnlFGTSBB};
        const bool boleto = Exibe(*this, *e, pgFormaLancBB, {TabCreditoCCBB, TabDupBancariaBB, TabTributoBB}, TabTributoBB,
                                  pnlFavorecidoBB, pnlDadosFavorecidoBB, paineis, lblDataExercicioBB, codigo, fgts);
        // A bar-code payment without FGTS gets purpose "98" each time it is displayed in edit or
        // insert state, so another purpose chosen for it doesn't outlast the next display. With
        // FGTS marked the field is left as it is.
        if (codigo == "11" && !fgts && EmEdicao(m)) m.FieldByName("FINALIDADE_DOC").SetAsString("98");
        if (boleto) MontaGridCamposBoleto();
    }
    // For every code.
    dbeCodBancoForn->SetEnabled(codigo != "10");
    // Matches what the items of kFormasBB empty: "02" clears account and digit, and "10" clears
    // bank, agency and account. Disabling the edits keeps the user from filling them again.
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{dbAgFornBB, dbDigAgFornBB, dbCcFornBB, dbDigCcFornBB})
        c->SetEnabled(codigo != "02" && codigo != "10");
    rgTipoServicoBB->SetItemEnabled(0, codigo != "05");
    rgTipoServicoDupBB->SetEnabled(codigo != "30" && codigo != "31");
    // Hidden for "04", whose item sets FINALIDADE_DOC to "30" itself, so there is nothing to
    // choose.
    pnlTipoServPagBB->SetVisible(codigo != "04");
    ckPagFGTSBB->SetVisible(codigo == "11");
}

// The person-type groups start plain each time their tab shows.
void TF_Titulo_Pagar_Detalhe_Modalidade::TabBrasilShow(rtl::TObject*) {
    if (rgTipoPessoaBB) rgTipoPessoaBB->Font.Style = {};
}

// Also the OnShow of five other credit pages, those of MontaFormasReal, MontaFormasUnibanco,
// MontaFormasItau, MontaFormasBradescoCNAB240 and MontaFormasSantander, though the two groups it
// resets are those of MontaFormasReal. The null test covers a page shown before these groups have
// been made.
void TF_Titulo_Pagar_Detalhe_Modalidade::TabCreditoCCBBShow(rtl::TObject*) {
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{rgCamaraCompensacaoReal, rgTipoServicoReal})
        if (c) c->Font.Style = {};
}

// ---- Banco Real -------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaFormasReal() {
    using namespace vcl;
    using Self = TF_Titulo_Pagar_Detalhe_Modalidade;
    // Same build order as in MontaFormasBB, with a fourth page for the vehicle taxes and a
    // reference number on the tax page.
    dbFormaLancamentoReal = Combo(*this, TabReal, "dbFormaLancamentoReal", kFormasReal, std::size(kFormasReal));
    dbFormaLancamentoReal->OnChange = rtl::Bind(this, &Self::dbFormaLancamentoRealChange);
    rgTipoPessoaReal = Find<TDBRadioGroup>("rgTipoPessoaFavorecidoTabReal");
    TabReal->OnShow = rtl::Bind(this, &Self::TabRealShow);
    pgFormaLancReal = Paginas(*this, TabReal, "pgFormaLancReal",
                              {{&TabCreditoCCReal, "TabCreditoCCReal", "Crédito em Conta Corrente"},
                               {&TabDupBancariaReal, "TabDupBancariaReal", "Liquidação de Títulos em Carteira de Cobrança"},
                               {&TabTributoReal, "TabTributoReal", "Tributo "},
                               {&TabIpvaReal, "TabIpvaReal", "Ipva"}});
    TabCreditoCCReal->OnShow = rtl::Bind(this, &Self::TabCreditoCCBBShow);
    // The credit page: the DOC or TED clearing house and the service type.
    rgCamaraCompensacaoReal = Grupo(*this, TabCreditoCCReal, "rgCamaraCompensacaoReal", "Câmara de Compensação",
                                    "CODIGO_COMPENSACAO", "DOC\nTED", "700\n018", 2, 2, 120, 56);
    rgCamaraCompensacaoReal->Columns = 2;
    rgTipoServicoReal =
        Servico(*this, TabCreditoCCReal, "rgTipoServicoReal", kServicosCredito, kValoresServicosCredito, 126, 2, 266);
    // The slip page offers the four bill and tax services and not the credit page's ten, though
    // both groups write FINALIDADE_DOC.
    rgTipoServicoDupReal = Servico(*this, TabDupBancariaReal, "rgTipoServicoDupReal", kServicosTributo, kValoresServicosTributo);
    ckPagFGTSReal = CaixaFgts(*this, TabDupBancariaReal, "ckPagFGTSReal", 398, 22);
    lblDataExercicioReal = MontaPaineis(
        *this, TabTributoReal,
        {{&pnlDataExercicio, &pnlParcelaTributoReal, &pnlReceitaTributoReal, &pnlValorOutrasEntidadesReal, &pnlIeTributoReal,
          &pnlDividaAtivaTributoReal, &pnlTipoServicoTributoReal, &pnlFGTSReal},
         {"pnlDataExercicio", "pnlParcelaTributoReal", "pnlReceitaTributoReal", "pnlValorOutrasEntidadesReal", "pnlIeTributoReal",
          "pnlDividaAtivaTributoReal", "pnlTipoServicoTributoReal", "pnlFGTSReal"}},
        "Real");
    // Placed at kLinhaExtras, between the tax panels above and the contributor row below. Label
    // and edit are members because the display enables and disables them by code.
    lblReferenciaTributo = Make<TLabel>(this, TabTributoReal, "lblReferenciaTributo").Caption("Nº Referência (Tributo)").Pos(2, kLinhaExtras + 2);
    dbeReferenciaTributo = Make<TDBEdit>(this, TabTributoReal, "dbeReferenciaTributo").Bounds(140, kLinhaExtras, 150, 21).TabStop(true);
    dbeReferenciaTributo->SetDataField("NUMERO_REFERENCIA_TRIBUTO");
    dbeReferenciaTributo->SetDataSource(FonteDe(*this));
    // The IPVA page: the vehicle and its parcel.
    pnlParcelaIpvaReal = CamposIpva(*this, TabIpvaReal, "", "pnlParcelaIpvaReal");
}

// Works straight on MainTable and takes the record as present and open for editing.
void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoRealChange(rtl::TObject*) {
    db::TQuery& m = *MainTable;
    // On a new record this may fill the person type with "F" and sets the contributor type to "2"
    // before the item's own values; the credit items then empty the contributor type again.
    const ItemForma* item = Escolhe(m, dbFormaLancamentoReal, kFormasReal, kParametroInss,
                                    {{"TIPO_PESSOA_FAVORECIDO", "F"}, {"TIPO_CONTRIBUINTE", "2"}, {"FINALIDADE_DOC", "20"}});
    if (item) {
        // Corrects the item's insert default: "11" arrives with "22", which stands while FGTS is
        // marked, and becomes "98" when it isn't. It must follow Escolhe, which would otherwise
        // write "22" over it.
        if (m.State() == db::dsInsert && item->codigo == std::string("11") && Num(m.FieldByName("PAGAMENTO_FGTS").Value()) == 0)
            m.FieldByName("FINALIDADE_DOC").SetAsString("98");
        // Valid because Escolhe returns a pointer into kFormasReal itself: "16" gives 5 and "27"
        // gives 14.
        const auto indice = item - kFormasReal;
        // Blanks the payee's name and person type for this span of items. This too has to come
        // after Escolhe, which on a new record fills the person type and would bring it back.
        if (indice >= kPrimeiroTributoReal && indice <= kUltimoTributoReal) {
            m.FieldByName("RAZAO_SOCIAL_FAVORECIDO").SetAsString("");
            m.FieldByName("TIPO_PESSOA_FAVORECIDO").SetAsString("");
        }
    }
    AtualizaTelaModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ExibeFormasReal() {
    db::TQuery& m = *MainTable;
    const std::string codigo = rtl::Trim(m.FieldByName("MODALIDADE_PAGAMENTO").AsString());
    const bool fgts = Num(m.FieldByName("PAGAMENTO_FGTS").Value()) == 1;
    if (const ExibicaoForma* e = ExibicaoDe(kExibicaoReal, codigo)) {
        vcl::TControl* const paineis[NPaineis] = {pnlDataExercicio,        pnlParcelaTributoReal, pnlReceitaTributoReal,
                                                  pnlValorOutrasEntidadesReal, pnlIeTributoReal,  pnlDividaAtivaTributoReal,
                                                  pnlTipoServicoTributoReal,   pnlFGTSReal};
        // Passing TabTributoReal as the tax page lets "11" with FGTS open it as a second tab
        // beside the slip page.
        const bool boleto = Exibe(*this, *e, pgFormaLancReal, {TabCreditoCCReal, TabDupBancariaReal, TabTributoReal, TabIpvaReal},
                                  TabTributoReal, pnlFavorecidoReal, pnlDadosFavorecidoReal, paineis, lblDataExercicioReal,
                                  codigo, fgts);
        // Rows without a reference flag skip this, and label and edit stay as the last code with a
        // flag left them.
        if (e->referencia != '-') {
            lblReferenciaTributo->SetEnabled(e->referencia == '1');
            dbeReferenciaTributo->SetEnabled(e->referencia == '1');
        }
        // Repeats the handler's rule for records that are being edited as well as inserted, and
        // for displays that no drop-down change has caused.
        if (codigo == "11" && !fgts && EmEdicao(m)) m.FieldByName("FINALIDADE_DOC").SetAsString("98");
        if (boleto) MontaGridCamposBoleto();
    }
    // For every code.
    pnlParcelaIpvaReal->SetVisible(codigo != "27");
    // The item for "01" writes bank 356, so the bank edit and its lookup button are locked
    // together for that code and opened for any other.
    dbeCodBancoFornReal->SetEnabled(codigo != "01");
    psqBancoReal1->SetEnabled(codigo != "01");
    // The account is locked for "02" and "10", the two items of kFormasReal that blank it.
    dbCcFornReal->SetEnabled(codigo != "02" && codigo != "10");
    dbDigCcFornReal->SetEnabled(codigo != "02" && codigo != "10");
    rgTipoServicoDupReal->SetEnabled(codigo != "30" && codigo != "31");
    ckPagFGTSReal->SetVisible(codigo == "11");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TabRealShow(rtl::TObject*) {
    if (rgTipoPessoaReal) rgTipoPessoaReal->Font.Style = {};
}

// ---- Unibanco (its own codes) ------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaFormasUnibanco() {
    using namespace vcl;
    using Self = TF_Titulo_Pagar_Detalhe_Modalidade;
    // This tab has its own codes for clearing and service, so the credit page's groups are built
    // here and not with Servico's shared lists.
    dbFormaLancamentoUnb = Combo(*this, TabUnibanco, "dbFormaLancamentoUnb", kFormasUnibanco, std::size(kFormasUnibanco));
    dbFormaLancamentoUnb->OnChange = rtl::Bind(this, &Self::dbFormaLancamentoUnbChange);
    pgFormaLancUnb = Paginas(*this, TabUnibanco, "pgFormaLancUnb",
                             {{&TabCreditoCCUnb, "TabCreditoCCUnb", "Crédito em Conta Corrente"},
                              {&TabDupBancariaUnb, "TabDupBancariaUnb", "Liquidação de Títulos em Carteira de Cobrança"},
                              {&TabTributoUnb, "TabTributoUnb", "Tributo "}});
    TabCreditoCCUnb->OnShow = rtl::Bind(this, &Self::TabCreditoCCBBShow);
    // The group's pointer comes in by reference, so the lambda fills the form member itself. The
    // height is worked out after items and columns, as in Servico.
    auto grupo = [&](TDBRadioGroup*& g, const char* nome, const char* titulo, const char* itens, const char* valores,
                     const char* campo, int x, int w) {
        g = Make<TDBRadioGroup>(this, TabCreditoCCUnb, nome).Get();
        g->SetCaption(titulo);
        g->Items.SetText(itens);
        g->Values.SetText(valores);
        g->Columns = 2;
        g->SetBounds(x, 2, w, RadioGroupHeight(g->Items.Count(), g->Columns));
        g->SetDataField(campo);
        g->SetDataSource(FonteDe(*this));
    };
    // The third item, stored as "8", is the one ExibeFormasUnibanco addresses by position 2 and
    // enables for code "01" alone. Reordering the items means changing that index.
    grupo(rgCamaraCompensacaoUnb, "rgCamaraCompensacaoUnb", "Câmara de Compensação", "DOC\nTED\nTED Especial", "5\n7\n8",
          "CODIGO_COMPENSACAO", 2, 120);
    // Six services whose values skip from 4 to 7. ExibeFormasUnibanco enables them in two blocks
    // by position, the first four and the last two, so the order here is part of that rule.
    grupo(rgTipoServicoUnb, "rgTipoServicoUnb", "Tipo do Serviço / Tipo do Pagamento",
          "Pagamento Salários\nPagamento de Fornecedores\nPagamento de Terceiros\nSeviços\nOrdem de Pagamento\nCheque "
          "Administrativo",
          "1\n2\n3\n4\n7\n8", "FINALIDADE_DOC", 126, 266);
    lblDataExercicioUnb = MontaPaineis(
        *this, TabTributoUnb,
        {{&pnlDataExercicioUnb, &pnlParcelaTributoUnb, &pnlReceitaTributoUnb, &pnlValorOutrasEntidadesUnb, &pnlIeTributoUnb,
          &pnlDividaAtivaTributoUnb, &pnlTipoServicoTributoUnb, &pnlFGTSUnb},
         {"pnlDataExercicioUnb", "pnlParcelaTributoUnb", "pnlReceitaTributoUnb", "pnlValorOutrasEntidadesUnb", "pnlIeTributoUnb",
          "pnlDividaAtivaTributoUnb", "pnlTipoServicoTributoUnb", "pnlFGTSUnb"}},
        "Unb");
    // The extra fields share the rows between kLinhaExtras and the contributor: the reference edit
    // ends at 290 and the document-type panel starts at 296.
    lblReferenciaTributoUnb = Make<TLabel>(this, TabTributoUnb, "lblReferenciaTributoUnb").Caption("Nº Referência (Tributo)").Pos(2, kLinhaExtras + 2);
    dbeReferenciaTributoUnb = Make<TDBEdit>(this, TabTributoUnb, "dbeReferenciaTributoUnb").Bounds(140, kLinhaExtras, 150, 21).TabStop(true);
    dbeReferenciaTributoUnb->SetDataField("NUMERO_REFERENCIA_TRIBUTO");
    dbeReferenciaTributoUnb->SetDataSource(FonteDe(*this));
    // A panel so that label, edit and lookup button appear and disappear together.
    pnlTipoDocumentoTribUnb = Make<TPanel>(this, TabTributoUnb, "pnlTipoDocumentoTribUnb").Bounds(296, kLinhaExtras, 96, 44);
    Make<TLabel>(this, pnlTipoDocumentoTribUnb, "lbl_dbeTipoDocUnb").Caption("Tipo Documento").Pos(2, 2);
    dbeTipoDocUnb = Make<TDBEdit>(this, pnlTipoDocumentoTribUnb, "dbeTipoDocUnb").Bounds(2, 18, 60, 21).TabStop(true);
    dbeTipoDocUnb->SetDataField("TIPO_DOCUMENTO");
    dbeTipoDocUnb->SetDataSource(FonteDe(*this));
    psqTipoDocUnb = Make<TSpeedButton>(this, pnlTipoDocumentoTribUnb, "psqTipoDocUnb").Caption("...").Bounds(64, 18, 22, 21);
    Make<TLabel>(this, TabTributoUnb, "lbl_dbeCodReceitaUnb").Caption("Código Receita (Tributo)").Pos(2, kLinhaExtras + 26);
    // The single edit for the revenue code on this page: MontaPaineis leaves it out of the
    // contributor row for the suffix "Unb".
    dbeCodReceitaUnb = Make<TDBEdit>(this, TabTributoUnb, "dbeCodReceitaUnb").Bounds(140, kLinhaExtras + 24, 80, 21).TabStop(true);
    dbeCodReceitaUnb->SetDataField("CODIGO_RECEITA_TRIBUTO");
    dbeCodReceitaUnb->SetDataSource(FonteDe(*this));
    psqCodPagGPSUnb = Make<TSpeedButton>(this, TabTributoUnb, "psqCodPagGPSUnb").Caption("...").Bounds(222, kLinhaExtras + 24, 22, 21);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoUnbChange(rtl::TObject*) {
    // On a new record the clearing starts at "5", the value of the first item in
    // rgCamaraCompensacaoUnb. The chosen item isn't needed afterwards, so the result is dropped.
    Escolhe(*MainTable, dbFormaLancamentoUnb, kFormasUnibanco, kParametroInss,
            {{"TIPO_PESSOA_FAVORECIDO", "F"}, {"CODIGO_COMPENSACAO", "5"}});
    AtualizaTelaModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ExibeFormasUnibanco() {
    db::TQuery& m = *MainTable;
    const std::string codigo = rtl::Trim(m.FieldByName("MODALIDADE_PAGAMENTO").AsString());
    if (const ExibicaoForma* e = ExibicaoDe(kExibicaoUnibanco, codigo)) {
        vcl::TControl* const paineis[NPaineis] = {pnlDataExercicioUnb,        pnlParcelaTributoUnb, pnlReceitaTributoUnb,
                                                  pnlValorOutrasEntidadesUnb, pnlIeTributoUnb,      pnlDividaAtivaTributoUnb,
                                                  pnlTipoServicoTributoUnb,   pnlFGTSUnb};
        // No tax page and no FGTS are passed, so this bank has no second tab beside the active
        // one.
        const bool boleto = Exibe(*this, *e, pgFormaLancUnb, {TabCreditoCCUnb, TabDupBancariaUnb, TabTributoUnb}, nullptr,
                                  pnlFavorecidoUnb, pnlDadosFavorecidoUnb, paineis, lblDataExercicioUnb, codigo, false);
        if (e->referencia != '-') {
            lblReferenciaTributoUnb->SetEnabled(e->referencia == '1');
            dbeReferenciaTributoUnb->SetEnabled(e->referencia == '1');
        }
        // The document type is asked for "07" alone; the test on the page leaves the panel
        // untouched while a credit or slip page is showing.
        if (e->pagina == &F::TabTributoUnb) pnlTipoDocumentoTribUnb->SetVisible(codigo == "07");
        if (boleto) MontaGridCamposBoleto();
    }
    // For every code.
    pnlReceitaTributoUnb->SetVisible(codigo == "05");
    psqCodPagGPSUnb->SetVisible(codigo == "07");
    rgCamaraCompensacaoUnb->SetItemEnabled(2, codigo == "01");
    // The first four services go with the two credit codes "01" and "02".
    for (int i = 0; i < 4; ++i) rgTipoServicoUnb->SetItemEnabled(i, codigo == "01" || codigo == "02");
    // The payment order and the administrative cheque go with "04". They are also open while no
    // code has been chosen, when the first four are disabled.
    for (int i = 4; i < 6; ++i) rgTipoServicoUnb->SetItemEnabled(i, codigo == "04" || codigo.empty());
}

// ---- Citibank (its own codes) ---------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaFormasCitibank() {
    using namespace vcl;
    using Self = TF_Titulo_Pagar_Detalhe_Modalidade;
    // A bank with two pages and no tax page, so neither MontaPaineis nor CamposIpva is called.
    dbFormaLancamentoCtb = Combo(*this, TabCitibank, "dbFormaLancamentoCtb", kFormasCitibank, std::size(kFormasCitibank));
    dbFormaLancamentoCtb->OnChange = rtl::Bind(this, &Self::dbFormaLancamentoCtbChange);
    pgFormaLancCtb = Paginas(*this, TabCitibank, "pgFormaLancCtb",
                             {{&TabCreditoCCCtb, "TabCreditoCCCtb", "Crédito em Conta Corrente"},
                              {&TabDupBancariaCtb, "TabDupBancariaCtb", "Liquidação de Títulos em Carteira de Cobrança"}});
    // Holds the branch's edit, lookup button and description, and is shown for "073" alone.
    pnlFilialCCCtb = Make<TPanel>(this, TabCreditoCCCtb, "pnlFilialCCCtb").Bounds(2, 2, 390, 44);
    Make<TLabel>(this, pnlFilialCCCtb, "lbl_dbeFilialCitiBank").Caption("Código Filial").Pos(2, 2);
    dbeFilialCitiBank = Make<TDBEdit>(this, pnlFilialCCCtb, "dbeFilialCitiBank").Bounds(2, 18, 50, 21).TabStop(true);
    dbeFilialCitiBank->SetDataField("CODIGO_FILIAL");
    dbeFilialCitiBank->SetDataSource(FonteDe(*this));
    psqFilialCitiBank = Make<TSpeedButton>(this, pnlFilialCCCtb, "psqFilialCitiBank").Caption("...").Bounds(54, 18, 22, 21);
    lblFilialCitiBank = Make<TLabel>(this, pnlFilialCCCtb, "lblFilialCitiBank").Bounds(80, 21, 300, 17);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoCtbChange(rtl::TObject*) {
    // FINALIDADE_DOC and CODIGO_COMPENSACAO are emptied along with the INSS parameter at every
    // change, since this tab builds no control in which the user could see or correct a value left
    // in them.
    Escolhe(*MainTable, dbFormaLancamentoCtb, kFormasCitibank,
            {"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS", "FINALIDADE_DOC", "CODIGO_COMPENSACAO"},
            {{"TIPO_PESSOA_FAVORECIDO", "F"}});
    AtualizaTelaModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ExibeFormasCitibank() {
    const std::string codigo = rtl::Trim(MainTable->FieldByName("MODALIDADE_PAGAMENTO").AsString());
    if (const ExibicaoForma* e = ExibicaoDe(kExibicaoCitibank, codigo)) {
        // Done here without Exibe, because there are no tax panels to pass to it.
        vcl::TTabSheet* ativa = this->*e->pagina;
        for (vcl::TTabSheet* t : {TabCreditoCCCtb, TabDupBancariaCtb}) t->SetTabVisible(t == ativa);
        pgFormaLancCtb->SetActivePage(ativa);
        pnlFavorecidoCtb->SetVisible(true);
        pnlDadosFavorecidoCtb->SetVisible(true);
        if (e->camposBoleto) MontaGridCamposBoleto();
    }
    pnlFilialCCCtb->SetVisible(codigo == "073");
    // Runs the branch edit's exit handler by hand: displaying a record doesn't move the focus, so
    // the event wouldn't fire by itself. It comes after the tab headers are set, as it asks
    // whether the credit page is visible.
    if (TabCreditoCCCtb->TabVisible()) dbeFilialCitiBankExit(dbeFilialCitiBank);
}

// ---- HSBC ----------------------------------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaFormasHSBC() {
    using namespace vcl;
    using Self = TF_Titulo_Pagar_Detalhe_Modalidade;
    // The drop-down exists already and gets just its items here, in table order. A second run
    // would append them again and put ItemIndex out of step with kFormasHSBC.
    for (const ItemHSBC& i : kFormasHSBC) DBComboBox2->Items.Add(i.texto);
    DBComboBox2->OnChange = rtl::Bind(this, &Self::DBComboBox2Change);
    db::TDataSource* ds = FonteDe(*this);
    // Takes the member by reference, so one call both builds the edit and stores it in the form.
    auto edit = [&](TDBEdit*& e, TWinControl* pai, const char* nome, const char* campo, int x, int y, int w) {
        e = Make<TDBEdit>(this, pai, nome).Bounds(x, y, w, 21).TabStop(true);
        e->SetDataField(campo);
        e->SetDataSource(ds);
    };
    // The credit page: the account beside the payee bank, the service
    // type, the clearing house and the INSS payment code.
    edit(DBEdit7, TabSheet1, "DBEdit7", "CODIGO_AGENCIA_FORNECEDOR", 110, 4, 60);
    edit(DBEdit9, TabSheet1, "DBEdit9", "DIGITO_AGENCIA_FORNECEDOR", 172, 4, 30);
    edit(DBEdit8, TabSheet1, "DBEdit8", "CONTA_CORRENTE_FORNECEDOR", 204, 4, 90);
    edit(DBEdit10, TabSheet1, "DBEdit10", "DIGITO_CONTA_FORNECEDOR", 296, 4, 30);
    edit(DBEdit3, TabSheet1, "DBEdit3", "VALOR", 340, 4, 90);
    DedureDBRadioGroup12 = Make<TDBRadioGroup>(this, TabSheet1, "DedureDBRadioGroup12").Bounds(4, 30, 560, 150);
    DedureDBRadioGroup12->SetCaption("Tipo do Serviço");
    DedureDBRadioGroup12->Items.SetText(
        "Pagamento de Dividendos\nPagamento de Fornecedores\nParamento de Tributos de Impostos\nPagamento de "
        "Empréstimos\nPagamento de Comissões\nPagamento de Lojistas \nPagamento Despesas Viajante em Trânsito\nPag. "
        "Adiantamento/Acerto despesa de Viagens\nReembolso de Despesas\nReembolso Autorizado\nPagamento de Benefícios "
        "(Complementação Aposentaria/Pensão)\nPagamento Assistência Médica/Odontológica\nPagamento PIS/PASEP\nPagamento da "
        "Guia da Previdência Social\nPagamento Salário\nPagamento Adiantamento Salário\nPagamento Décimo Terceiro\nPagamento "
        "de Férias\nPagamento Aposentadoria/Outras");
    // Nineteen values for nineteen texts, not in ascending order: the salary group from 30 on
    // comes last, as in the texts. The "95" that code "34" writes is the fourteenth and selects
    // the social security form.
    DedureDBRadioGroup12->Values.SetText("10\n20\n22\n34\n36\n40\n60\n61\n62\n70\n90\n91\n92\n95\n30\n31\n32\n33\n39");
    DedureDBRadioGroup12->Columns = 3;
    DedureDBRadioGroup12->SetDataField("FINALIDADE_DOC");
    DedureDBRadioGroup12->SetDataSource(ds);
    DedureDBRadioGroup16 = Grupo(*this, TabSheet1, "DedureDBRadioGroup16", "Câmara de Compensação", "CODIGO_COMPENSACAO",
                                 "DOC\nTED", "700\n018", 570, 30, 180, 44);
    DedureDBRadioGroup16->Columns = 2;
    // The account type the items set (1 current, 2 savings).
    DedureDBRadioGroup6 = Grupo(*this, TabSheet1, "DedureDBRadioGroup6", "Tipo Conta", "TIPO_CONTA",
                                "Conta Corrente\nConta Poupança", "1\n2", 570, 80, 180, 44);
    DedureDBRadioGroup6->Columns = 2;
    // Label, edit, button and description make up the INSS row, which DBComboBox2Change shows and
    // hides as a whole.
    Label17 = Make<TLabel>(this, TabSheet1, "Label17").Caption("Código Pagamento INSS").Pos(4, 186);
    edit(DBEdit11, TabSheet1, "DBEdit11", "CODIGO_PARAMETRO_PAG_INSS", 110, 184, 60);
    SpeedButton9 = Make<TSpeedButton>(this, TabSheet1, "SpeedButton9").Caption("...").Bounds(172, 184, 22, 21);
    DBText4 = Make<TDBText>(this, TabSheet1, "DBText4").Bounds(198, 187, 500, 17);
    DBText4->SetDataField("DESCRICAO_PARAMETRO_PAG_INSS");
    DBText4->SetDataSource(ds);
}

// Pagina must be TabSheet1 or TabSheet2; with anything else both headers would be hidden.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraPaginaHSBC(vcl::TTabSheet* Pagina) {
    TabSheet1->SetTabVisible(Pagina == TabSheet1);
    TabSheet2->SetTabVisible(Pagina == TabSheet2);
    PageControl3->SetActivePage(Pagina);
}

// Does the whole job itself, record and display, from one row of kFormasHSBC, and unlike the other
// banks' handlers doesn't end with AtualizaTelaModalidade.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox2Change(rtl::TObject*) {
    db::TQuery& m = *MainTable;
    const int indice = DBComboBox2->ItemIndex();
    // No choice, an index beyond the table, or the blank item: nothing is changed, not even the
    // code of the previous choice.
    if (indice < 0 || indice >= static_cast<int>(std::size(kFormasHSBC)) || !kFormasHSBC[indice].codigo) return;
    const ItemHSBC& item = kFormasHSBC[indice];
    m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(item.codigo);
    vcl::TTabSheet* pagina = item.pagina == 'C' ? TabSheet1 : TabSheet2;
    MostraPaginaHSBC(pagina);
    pagina->SetCaption(item.titulo);
    // With "+1" on a record being edited the test fails and the stored account type stays; on a
    // new one the pointer moves past the '+' and "1" is written. For "2" the first half of the
    // test is enough.
    if (item.tipoConta && (item.tipoConta[0] != '+' || m.State() == db::dsInsert))
        m.FieldByName("TIPO_CONTA").SetAsString(item.tipoConta[0] == '+' ? item.tipoConta + 1 : item.tipoConta);
    if (item.finalidade) m.FieldByName("FINALIDADE_DOC").SetAsString(item.finalidade);
    if (item.servico != '-') DedureDBRadioGroup12->ReadOnly = item.servico == 'R';
    // Follows the order of the conta column, which puts the agency digit before the account, hence
    // DBEdit9 before DBEdit8.
    vcl::TDBEdit* const conta[] = {DBEdit7, DBEdit9, DBEdit8, DBEdit10};
    for (int i = 0; i < 4; ++i)
        if (item.conta[i] != '-') Editavel(conta[i], item.conta[i] == 'E');
    // These controls stand on the credit page, so the slip items leave them alone.
    if (item.pagina == 'C') {
        if (item.valorEditavel) Editavel(DBEdit3, true);
        // The INSS code belongs to the federal taxes alone.
        if (!item.inss) {
            m.FieldByName("CODIGO_PARAMETRO_PAG_INSS").Clear();
            m.FieldByName("ID_PARAMETRO_PAGAMENTO_INSS").Clear();
        }
        for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{Label17, DBEdit11, DBText4, SpeedButton9})
            c->SetVisible(item.inss);
    }
    db::TField& banco = m.FieldByName("CODIGO_BANCO_FORNECEDOR");
    // A slip of another bank can't have this bank as payee, so 399 left over from an earlier
    // choice is removed. The item for "31" has banco399 false, so the block below doesn't put it
    // back.
    if (item.codigo == std::string("31") && Num(banco.Value()) == 399) banco.Clear();
    if (item.banco399) {
        // Fills in 399 where there is no bank yet; one that the user or an earlier step has set is
        // kept.
        if (banco.IsNull()) banco.SetAsInteger(399);
        vcl::TDBEdit* e = item.pagina == 'C' ? DBEdit6 : DBEdit13;
        // The bank was set by code and not typed, so the edit's exit handler is called by hand.
        // Credit and slip page each have their own bank edit, and the one on the page being shown
        // is used.
        if (e->OnExit) e->OnExit(e);
    }
}

// ---- Itaú and Bradesco CNAB 240: inner pages by header, the shared tax panels ------------------------------

namespace {

// Shared by several items. An initializer_list copies just a view of its elements, which works
// here because this list lives at namespace scope for as long as the tables do.
const std::initializer_list<Atribuicao> kEsvaziaConta = {{"CODIGO_AGENCIA_FORNECEDOR", nullptr},
                                                         {"DIGITO_AGENCIA_FORNECEDOR", nullptr},
                                                         {"CONTA_CORRENTE_FORNECEDOR", nullptr},
                                                         {"DIGITO_CONTA_FORNECEDOR", nullptr}};

// The display of a set of codes on the banks whose inner pages end with a
// PIX page: the active page (its index), each page's header ('1' shown,
// '0' hidden, '-' kept), the payee panels, whether the tax-panel table and
// the slip-field rebuild apply.
struct ExibicaoPaginas {
    std::initializer_list<const char*> codigos;
    // The position in the list the caller passes to ExibePaginas, and the number the Exibe
    // functions test to run a page's own steps. Reordering the pages means renumbering the rows
    // and those tests.
    int pagina;
    // One character for each page in the caller's list, five for kExibicaoItau and six for
    // kExibicaoBradescoCNAB240. ExibePaginas indexes it without checking the length.
    const char* cabecalhos;
    char favorecido, dadosFavorecido;
    // The slip grid is rebuilt for rows with true; for the others it is left as it was.
    bool camposBoleto;
};

// The tax panels of both banks, in the order of PainelTributo followed by
// the fee, the payment code and the reference number.
enum PainelExtra { Honorario = NPaineis, CodigoPagamento, NumeroReferencia, NPaineisCnab };
struct TributoCnab {
    const char* codigo;
    const char* exercicio;
    // NPaineisCnab characters, eleven: the eight of PainelTributo, then Honorario at 8,
    // CodigoPagamento at 9 and NumeroReferencia at 10. No '-' is used, so a change of tax leaves
    // no panel over from the last one.
    const char* paineis;
};
// Example: "10010010011" for "16" shows positions 0, 3, 6, 9 and 10, which are the exercise, other
// entities, service type, payment code and reference. "16" is the one row that shows the payment
// code, in line with EsvaziaInssForaDoDarf, which empties the INSS parameter for any other code.
const TributoCnab kTributosCnab[] = {
    {"16", "Exercício (DDMMAAAA)", "10010010011"},
    {"17", "Exercício (MMAAAA)", "10010010000"},
    {"18", "Exercício (DDMMAAAA)", "10110010000"},
    {"22", "Exercício (MMAAAA)", "11001110100"},
};

// An item of a service-type group enabled only for its codes.
struct ServicoPorCodigo {
    // Zero-based position in the radio group, so it depends on the order of the group's texts.
    int posicao;
    std::initializer_list<const char*> codigos;
};

// An empty code matches none of the lists used here, so everything governed by them is disabled or
// hidden until a form is chosen.
bool Em(std::initializer_list<const char*> codigos, const std::string& codigo) {
    return std::find_if(codigos.begin(), codigos.end(), [&](const char* c) { return codigo == c; }) != codigos.end();
}

// Overload for the tables that name pages by index; the type of the array passed in selects it.
template <size_t N>
const ExibicaoPaginas* ExibicaoDe(const ExibicaoPaginas (&tabela)[N], const std::string& codigo) {
    for (const ExibicaoPaginas& e : tabela)
        if (Em(e.codigos, codigo)) return &e;
    return nullptr;
}

// The payee's agency and account with their labels, but for the cheque and
// the payment order.
void HabilitaConta(std::initializer_list<vcl::TControl*> conta, const std::string& codigo) {
    for (vcl::TControl* c : conta) {
        // Both payment forms pay without an account at a bank, so the edits are locked for them
        // and opened for every other code, including an empty one.
        c->SetEnabled(codigo != "02" && codigo != "10");
        // The label is found by name, "lbl_" before the edit's name. If there is none, or the
        // component isn't a label, the cast gives null and just the edit changes.
        if (auto* l = dynamic_cast<vcl::TLabel*>(c->Owner()->FindComponent("lbl_" + c->Name()))) l->SetEnabled(c->Enabled());
    }
}

void HabilitaServicos(vcl::TDBRadioGroup* g, std::initializer_list<ServicoPorCodigo> tabela, const std::string& codigo) {
    // Positions that the table doesn't list keep the state they have. kServicosItau covers 0 to 8
    // of a group of eleven, so its last two items aren't touched.
    for (const ServicoPorCodigo& s : tabela) g->SetItemEnabled(s.posicao, Em(s.codigos, codigo));
}

// The row's headers and active page; whether it is the tax page's row.
void ExibePaginas(const ExibicaoPaginas& e, vcl::TPageControl* pc, std::initializer_list<vcl::TTabSheet*> paginas,
                  vcl::TControl* favorecido, vcl::TControl* dados) {
    // Counts along with the list, so that page, header flag and e.pagina refer to the same
    // position.
    int i = 0;
    for (vcl::TTabSheet* t : paginas) {
        // '-' leaves a header as it was, so the result can depend on the previous code. "1---0"
        // shows the first page, hides the last and keeps the three between.
        if (e.cabecalhos[i] != '-') t->SetTabVisible(e.cabecalhos[i] == '1');
        // Follows the header test for the same page, so a page whose row gives it '1' is visible
        // before it is activated.
        if (i == e.pagina) pc->SetActivePage(t);
        ++i;
    }
    // The PIX rows carry '-' in both columns and leave the payee panels as the previous form had
    // them.
    Mostra(favorecido, e.favorecido);
    Mostra(dados, e.dadosFavorecido);
}

// A code outside kTributosCnab changes nothing. The tax rows of both page tables list exactly the
// four codes found here, so a new tax needs an entry in each.
void ExibeTributoCnab(vcl::TControl* const (&paineis)[NPaineisCnab], vcl::TLabel* exercicio, const std::string& codigo) {
    for (const TributoCnab& t : kTributosCnab) {
        if (codigo != t.codigo) continue;
        for (int i = 0; i < NPaineisCnab; ++i) Mostra(paineis[i], t.paineis[i]);
        exercicio->SetCaption(t.exercicio);
    }
}

vcl::TPanel* PainelCampo(F& f, vcl::TWinControl* pai, const char* nome, const char* rotulo, const char* campo, int x, int y) {
    using namespace vcl;
    // 190 by 44: two of these side by side at x = 2 and 194 end at 384, which leaves the place
    // from 386 on for the panel of PainelCodigoInss.
    TPanel* p = Make<TPanel>(&f, pai, nome).Bounds(x, y, 190, 44);
    Make<TLabel>(&f, p, std::string("lbl_") + nome).Caption(rotulo).Pos(2, 2);
    TDBEdit* e = Make<TDBEdit>(&f, p, std::string("dbe_") + nome).Bounds(2, 18, 120, 21).TabStop(true);
    e->SetDataField(campo);
    e->SetDataSource(FonteDe(f));
    return p;
}

// The INSS payment code of a tax page: its edit, lookup and description.
vcl::TPanel* PainelCodigoInss(F& f, vcl::TWinControl* pai, const char* nome, const std::string& banco, vcl::TDBEdit*& edit,
                              vcl::TSpeedButton*& botao, vcl::TLabel*& rotulo, vcl::TDBText*& descricao,
                              const char* nomeDescricao) {
    using namespace vcl;
    // The four controls go back through the reference parameters, and the panel is the return
    // value. The description is a read-only text bound to its own field.
    TPanel* p = Make<TPanel>(&f, pai, nome).Bounds(386, kLinhaExtras, 390, 44);
    rotulo = Make<TLabel>(&f, p, "lblCodigoPagamento" + banco).Caption("Código Pagamento").Pos(2, 2);
    edit = Make<TDBEdit>(&f, p, "dbtCodigoPagamento" + banco).Bounds(2, 18, 60, 21).TabStop(true);
    edit->SetDataField("CODIGO_PARAMETRO_PAG_INSS");
    edit->SetDataSource(FonteDe(f));
    botao = Make<TSpeedButton>(&f, p, "psqCodigoPagamento" + banco).Caption("...").Bounds(64, 18, 22, 21);
    descricao = Make<TDBText>(&f, p, nomeDescricao).Bounds(90, 21, 290, 17);
    descricao->SetDataField("DESCRICAO_PARAMETRO_PAG_INSS");
    descricao->SetDataSource(FonteDe(f));
    return p;
}

vcl::TDBMemo* Memo(F& f, vcl::TWinControl* pai, const char* nome, const char* campo, int y) {
    // At x = 180 the memos stand right of the key-type group, which ends at 172. With a height of
    // 34, the pair at y = 2 and 40 doesn't overlap.
    vcl::TDBMemo* m = vcl::Make<vcl::TDBMemo>(&f, pai, nome).Bounds(180, y, 210, 34).TabStop(true);
    m->SetDataField(campo);
    m->SetDataSource(FonteDe(f));
    return m;
}

vcl::TDBRadioGroup* TipoChavePix(F& f, vcl::TWinControl* pai, const char* nome) {
    vcl::TDBRadioGroup* g = vcl::Make<vcl::TDBRadioGroup>(&f, pai, nome).Get();
    g->SetCaption("Tipo Chave");
    // Four lines matched by position with the values below: phone "01", e-mail "02", tax number
    // "03", random key "04".
    g->Items.SetText("Telefone\nE-mail\nCPF/CNPJ\nChave Aleatória");
    // The height is taken from the item count, so the items must be set first. The callers place
    // the next group below it from Top and Height.
    g->SetBounds(2, 2, 170, vcl::RadioGroupHeight(g->Items.Count(), g->Columns));
    g->Values.SetText("01\n02\n03\n04");
    g->SetDataField("TIPO_CHAVE");
    g->SetDataSource(FonteDe(f));
    return g;
}

// A PIX item (45 transfer, 47 QR code): the transfer takes the supplier's
// key, the bank fields go, and each empties what the other one uses.
bool AplicaPix(db::TDataSet& m, const ItemForma* item) {
    // Without a chosen item the code is empty, the next test fails and the record isn't touched.
    const std::string codigo = item ? item->codigo : "";
    if (codigo != "45" && codigo != "47") return false;
    if (codigo == "45") ChavePixDoFornecedor(m);
    // PIX needs no bank, agency or account, and values left from an earlier credit would otherwise
    // stay in the record.
    for (const char* c : {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                          "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
        m.FieldByName(c).Clear();
    // A transfer has a key and no QR code, a QR code the reverse. Emptying the other side keeps a
    // change from "47" to "45", or back, from leaving both in the record.
    if (codigo == "45") {
        m.FieldByName("PIX_QRCODE").Clear();
    } else {
        m.FieldByName("TIPO_CHAVE").Clear();
        m.FieldByName("CHAVE_PIX").Clear();
    }
    // true tells the handler that a PIX form was chosen, so that it can bring up its PIX page.
    return true;
}

// Only the federal tax (DARF) keeps its INSS payment code.
void EsvaziaInssForaDoDarf(db::TDataSet& m) {
    // Reads the code from the record, so it has to run after Escolhe has written the new one.
    // Before that it would judge by the previous form.
    if (rtl::Trim(m.FieldByName("MODALIDADE_PAGAMENTO").AsString()) != "16")
        for (const char* c : kParametroInss) m.FieldByName(c).Clear();
}

// ---- Itaú ------------------------------------------------------------------------------------------------------

const ItemForma kFormasItau[] = {
    {"CRÉDITO EM CONTA CORRENTE NO ITAÚ", "01", {}, {}},
    {"CHEQUE PAGAMENTO/ADMINISTRATIVO", "02", kEsvaziaConta, {}},
    {"DOC \"C\"", "03", {}, {}},
    {"CRÉDITO EM CONTA POUPANÇA NO ITAÚ", "05", {}, {}},
    {"CRÉDITO EM CONTA CORRENTE DE MESMA TITULARIDADE", "06", {}, {}},
    {"DOC \"D\"", "07", {}, {}},
    {"ORDEM DE PAGAMENTO À DISPOSIÇÃO", "10", kEsvaziaConta, {}},
    {"PAGAMENTO DE CONCESSIONÁRIAS", "13", {}, {}},
    {"DARF NORMAL", "16", {}, {}},
    {"GPS - GUIA DA PREVIDÊNCIA SOCIAL", "17", {}, {}},
    {"DARF SIMPLES", "18", {}, {}},
    {"IPTU", "19", {}, {}},
    {"GARE - SP ICMS", "22", {}, {}},
    {"IPVA", "25", {}, {}},
    {"DPVAT", "27", {}, {}},
    {"GR-PR - COM CÓDIGO DE BARRAS", "28", {}, {}},
    {"PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", "30", {}, {}},
    {"PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS", "31", {}, {}},
    {"TED - OUTRO TITULAR", "41", {}, {}},
    {"TED - MESMO TITULAR", "43", {}, {}},
    {"CARTÃO SALÁRIO", "60", {}, {}},
    {"PIX TRANSFERÊNCIA", "45", {}, {}},  // the bank fields and the QR code: in the handler
    {"PIX QR-CODE", "47", {}, {}},
};

// Pages: credit, slip, tax, IPVA, PIX.
const ExibicaoPaginas kExibicaoItau[] = {
    {{"01", "02", "03", "05", "06", "07", "10", "41", "43", "60"}, 0, "1---0", '1', '1', false},
    {{"13", "19", "28", "30", "31"}, 1, "-1--0", '1', '1', true},
    {{"16", "17", "18", "22"}, 2, "-0100", '1', '0', false},
    {{"25", "27"}, 3, "---10", '1', '0', false},
    {{"45", "47"}, 4, "-0001", '-', '-', false},
};

// Positions refer to the eleven services built in MontaFormasItau. Position 3, the taxes, is open
// for tax codes alone, and position 4, salaries, is the one that includes the salary card "60".
// Positions 9 and 10 aren't listed and keep their state.
const std::initializer_list<ServicoPorCodigo> kServicosItau = {
    {0, {"01", "02", "03", "05", "10", "41"}},
    {1, {"01", "02", "03", "10", "41"}},
    {2, {"01", "02", "03", "05", "06", "07", "10", "13", "30", "31", "41", "43"}},
    {3, {"16", "17", "18", "19", "21", "22", "25", "27", "28", "29"}},
    {4, {"01", "02", "03", "10", "41", "60"}},
    {5, {"01", "02", "03", "05", "10", "41"}},
    {6, {"01", "02", "03", "10", "41"}},
    {7, {"01", "02", "03", "10", "41"}},
    {8, {"01", "02", "03", "05", "06", "07", "10", "13", "30", "31", "41", "43"}},
};
// For the three items of kServicosDupCnab: suppliers and sundry payments go with "13", "30" and
// "31", taxes with "19" and "28".
const std::initializer_list<ServicoPorCodigo> kServicosDupItau = {
    {0, {"13", "30", "31"}}, {1, {"13", "30", "31"}}, {2, {"19", "28"}}};

// The slip pages of both CNAB 240 tabs use this list, and the tables that enable the items address
// them by position.
const char* const kServicosDupCnab = "Pagamento Fornecedores\nPagamentos Diversos\nTributos";
// In the order of the texts: "22" comes last because taxes are the last item.
const char* const kValoresServicosDupCnab = "20\n98\n22";

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaFormasItau() {
    using namespace vcl;
    using Self = TF_Titulo_Pagar_Detalhe_Modalidade;
    dbFormaLancamentoItau = Combo(*this, TabItau, "dbFormaLancamentoItau", kFormasItau, std::size(kFormasItau));
    dbFormaLancamentoItau->OnChange = rtl::Bind(this, &Self::dbFormaLancamentoItauChange);
    // The order gives the page numbers 0 to 4 used in kExibicaoItau, and ExibeFormasItau passes
    // its pages in the same order.
    pgFormaLancItau = Paginas(*this, TabItau, "pgFormaLancItau",
                              {{&TabCreditoCCItau, "TabCreditoCCItau", "Crédito em Conta Corrente"},
                               {&TabDupBancariaItau, "TabDupBancariaItau", "Liquidação de Títulos em Carteira de Cobrança"},
                               {&TabTributoItau, "TabTributoItau", "Tributo "},
                               {&TabIpvaItau, "TabIpvaItau", "Ipva"},
                               {&tbPIX, "tbPIX", "Pix"}});
    TabCreditoCCItau->OnShow = rtl::Bind(this, &Self::TabCreditoCCBBShow);
    const char* const servicos =
        "Dividendos\nDebêntures \nFornecedores\nTributos\nSalários\nFundos De Investimentos\nSinistros De Seguros\nDespesas "
        "Viajante Em Trânsito\nRepresentantes Autorizados\nBenefícios\nDiversos";
    // Eleven values for eleven texts. "20" is the third, suppliers, which is why the PIX steps
    // select index 2 and write "20".
    const char* const valores = "10\n15\n20\n22\n30\n40\n50\n60\n80\n90\n98";
    // The same two lists also serve the PIX page's group below, so both groups offer the same
    // services.
    rgTipoServicoItau = Servico(*this, TabCreditoCCItau, "rgTipoServicoItau", servicos, valores);
    rgTipoServicoDupItau = Servico(*this, TabDupBancariaItau, "rgTipoServicoDupItau", kServicosDupCnab, kValoresServicosDupCnab);
    lblDataExercicioItau = MontaPaineis(
        *this, TabTributoItau,
        {{&pnlDataExercicioItau, &pnlParcelaTributoItau, &pnlReceitaTributoItau, &pnlValorOutrasEntidadesItau, &pnlIeTributoItau,
          &pnlDividaAtivaTributoItau, &pnlTipoServicoTributoItau, &pnlFGTSItau},
         {"pnlDataExercicioItau", "pnlParcelaTributoItau", "pnlReceitaTributoItau", "pnlValorOutrasEntidadesItau",
          "pnlIeTributoItau", "pnlDividaAtivaTributoItau", "pnlTipoServicoTributoItau", "pnlFGTSItau"}},
        "Itau");
    // The returned parcel panel isn't kept: this tab shows the parcel for both of its vehicle
    // codes.
    CamposIpva(*this, TabIpvaItau, "Itau_", "pnlParcelaIpvaItau");
    pnlHonorarioItau = PainelCampo(*this, TabTributoItau, "pnlHonorarioItau", "Valor Honorário", "VALOR_HONORARIO", 2, kLinhaExtras);
    pnlNumReferenciaItau =
        PainelCampo(*this, TabTributoItau, "pnlNumReferenciaItau", "Nº Referência (Tributo)", "NUMERO_REFERENCIA_TRIBUTO", 194, kLinhaExtras);
    // The description's pointer is needed just for the call. The control is created with the form
    // like the others and doesn't depend on this variable.
    TDBText* descricaoInss = nullptr;
    pnlCodigoPagamento = PainelCodigoInss(*this, TabTributoItau, "pnlCodigoPagamento", "Itau", dbtCodigoPagamentoItau,
                                          psqCodigoPagamentoItau, lblCodigoPagamentoItau, descricaoInss,
                                          "txtCodigoPagamentoItau");
    // The PIX page: key type, key, QR code and purpose.
    cxTipoChave = TipoChavePix(*this, tbPIX, "cxTipoChave");
    memoChave = Memo(*this, tbPIX, "memoChave", "CHAVE_PIX", 2);
    memoQRCode = Memo(*this, tbPIX, "memoQRCode", "PIX_QRCODE", 40);
    // Starts 2 below the measured bottom of the key-type group, so cxTipoChave must be built
    // first. The caption that Servico gives it is replaced right after.
    cxDBRG_itau_pix = Servico(*this, tbPIX, "cxDBRG_itau_pix", servicos, valores, 2, cxTipoChave->Top + cxTipoChave->Height + 2);
    cxDBRG_itau_pix->SetCaption("Finalidade");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoItauChange(rtl::TObject*) {
    db::TQuery& m = *MainTable;
    const ItemForma* item =
        Escolhe(m, dbFormaLancamentoItau, kFormasItau, {}, {{"TIPO_PESSOA_FAVORECIDO", "F"}, {"TIPO_CONTRIBUINTE", "2"}, {"FINALIDADE_DOC", "20"}});
    // For a PIX form, selects the third service and writes its value "20". The write is needed
    // because Escolhe sets that default on new records alone, while here an edited one must get it
    // too.
    if (AplicaPix(m, item)) {
        pgFormaLancItau->SetActivePage(tbPIX);
        cxDBRG_itau_pix->SetItemIndex(2);
        m.FieldByName("FINALIDADE_DOC").SetAsString("20");
    }
    // No fields are passed to Escolhe for emptying on this tab; the INSS parameter is dropped here
    // instead, so that choosing "16" can keep it.
    EsvaziaInssForaDoDarf(m);
    // Most rows of kExibicaoItau leave the credit page's header at '-', so it is hidden here and
    // comes back in the refresh when the new code's row has '1' for it.
    TabCreditoCCItau->SetTabVisible(false);
    AtualizaTelaModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ExibeFormasItau() {
    db::TQuery& m = *MainTable;
    const std::string codigo = rtl::Trim(m.FieldByName("MODALIDADE_PAGAMENTO").AsString());
    if (const ExibicaoPaginas* e = ExibicaoDe(kExibicaoItau, codigo)) {
        ExibePaginas(*e, pgFormaLancItau, {TabCreditoCCItau, TabDupBancariaItau, TabTributoItau, TabIpvaItau, tbPIX},
                     pnlFavorecidoItau, pnlDadosFavorecidoItau);
        // Page 2 is the tax page. The panel list follows PainelTributo and then PainelExtra, the
        // order in which the strings of kTributosCnab are read.
        if (e->pagina == 2) {
            vcl::TControl* const paineis[NPaineisCnab] = {
                pnlDataExercicioItau,  pnlParcelaTributoItau,      pnlReceitaTributoItau,     pnlValorOutrasEntidadesItau,
                pnlIeTributoItau,      pnlDividaAtivaTributoItau,  pnlTipoServicoTributoItau, pnlFGTSItau,
                pnlHonorarioItau,      pnlCodigoPagamento,         pnlNumReferenciaItau};
            ExibeTributoCnab(paineis, lblDataExercicioItau, codigo);
        }
        // Page 4 is the PIX page. Key type and key are open for the transfer "45", the QR code for
        // "47", matching what AplicaPix leaves in the record.
        if (e->pagina == 4) {
            const bool chave = codigo == "45";
            cxTipoChave->SetEnabled(chave);
            memoChave->SetEnabled(chave);
            memoQRCode->SetEnabled(!chave);
            cxDBRG_itau_pix->SetItemIndex(2);
            // The write is limited to a record in edit or insert state; one that is just being
            // viewed keeps its stored purpose.
            if (EmEdicao(m)) m.FieldByName("FINALIDADE_DOC").SetAsString("20");
        }
        if (e->camposBoleto) MontaGridCamposBoleto();
    }
    // For every code; the payer belongs to the slips of 30 and 31 alone,
    // so leaving them hides it again.
    pnlPagadorItau->SetVisible(codigo == "30" || codigo == "31");
    HabilitaConta({dbAgFornItau, dbDigAgFornItau, dbCcFornItau, dbDigCcFornItau}, codigo);
    // Run for every code, so that services closed by the previous form open again even where the
    // new code has no page row.
    HabilitaServicos(rgTipoServicoItau, kServicosItau, codigo);
    HabilitaServicos(rgTipoServicoDupItau, kServicosDupItau, codigo);
}

// ---- Bradesco, CNAB 240 layout -------------------------------------------------------------------------------

namespace {

// The items end with a tab (some with a blank before it) that reaches the
// stored description.
const ItemForma kFormasBradescoCNAB240[] = {
    {"Cadastro de favorecidos \t", "99", {}, {}},
    {"Cartão Salário\t", "04", {}, {}},
    {"Cheque Pagamento / Administrativo\t", "02", kEsvaziaConta, {}},
    {"Crédito em Conta Corrente\t", "01", {}, {}},
    {"Crédito em Conta Poupança\t", "05", {}, {}},
    {"Débito em Conta Corrente\t", "50", {}, {}},
    {"Depósito Judicial em Conta Corrente\t", "71", {}, {}},
    {"Depósito Judicial em Poupança\t", "72", {}, {}},
    {"DOC/TED\t", "03", {}, {}},
    {"Extrato de Conta Corrente\t", "40", {}, {}},
    {"Extrato de Conta Investimento\t", "73", {}, {}},
    {"Extrato para Gestão de Caixa\t", "70", {}, {}},
    {"Liquidação de Títulos do Próprio Banco\t", "30", {}, {}},
    {"OP à Disposição\t", "10", {}, {}},
    {"Pagamento com Autenticação\t", "20", {}, {}},
    {"Pagamento de Contas e Tributos com Código de Barras\t", "11", {}, {}},
    {"Pagamento de Títulos de Outros Bancos\t", "31", {}, {}},
    {"Pix QR-CODE", "47", {}, {}},
    {"Pix Transferência", "45", {}, {}},
    {"TED - Mesma Titularidade \t", "43", {}, {}},
    {"TED - Outra Titularidade \t", "41", {}, {}},
    {"TED para Transferência de Conta Investimento\t", "44", {}, {}},
    {"Tributo - DARF Normal\t", "16", {}, {}},
    {"Tributo - DARF Simples\t", "18", {}, {}},
    {"Tributo - DARJ\t", "21", {}, {}},
    {"Tributo - DPVAT\t", "27", {}, {}},
    {"Tributo - GARE-SP DR\t", "23", {}, {}},
    {"Tributo - GARE-SP ICMS\t", "22", {}, {}},
    {"Tributo - GARE-SP ITCMD\t", "24", {}, {}},
    {"Tributo - GPS (Guia da Previdência Social)\t", "17", {}, {}},
    {"Tributo - IPTU - Prefeituras\t", "19", {}, {}},
    {"Tributo - IPVA\t", "25", {}, {}},
    {"Tributo - Licenciamento\t", "26", {}, {}},
};

// Pages: credit, bills and taxes with bar code, slip, tax, IPVA, PIX.
const ExibicaoPaginas kExibicaoBradescoCNAB240[] = {
    {{"01", "02", "03", "04", "05", "10", "41", "43"}, 0, "100000", '1', '1', false},
    {{"11"}, 1, "010000", '1', '1', false},
    {{"19", "30", "31"}, 2, "001000", '1', '1', true},
    {{"16", "17", "18", "22"}, 3, "000100", '1', '0', false},
    {{"25", "27"}, 4, "000010", '1', '0', false},
    {{"45", "47"}, 5, "000001", '-', '-', false},
};

// Same shape as kServicosItau but for another group: the positions count the seventeen services
// built in MontaFormasBradescoCNAB240, of which 0 to 8 are listed and the rest keep their state.
const std::initializer_list<ServicoPorCodigo> kServicosBradesco = {
    {0, {"01", "02", "03", "05", "10", "41"}},
    {1, {"01", "02", "03", "10", "41"}},
    {2, {"01", "02", "03", "05", "10", "30", "31", "41", "43"}},
    {3, {"16", "17", "18", "19", "21", "22", "25", "27"}},
    {4, {"01", "02", "03", "04", "10", "41"}},
    {5, {"01", "02", "03", "05", "10", "41"}},
    {6, {"01", "02", "03", "10", "41"}},
    {7, {"01", "02", "03", "10", "41"}},
    {8, {"01", "02", "03", "05", "06", "10", "30", "31", "41", "43"}},
};
// For the slip page's three items: the first goes with "30" and "31", the second also with "13",
// the third with "19" and "28".
const std::initializer_list<ServicoPorCodigo> kServicosDupBradesco = {
    {0, {"30", "31"}}, {1, {"13", "30", "31"}}, {2, {"19", "28"}}};

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaFormasBradescoCNAB240() {
    using namespace vcl;
    using Self = TF_Titulo_Pagar_Detalhe_Modalidade;
    // The item texts carry a trailing tab in most lines. They are added unchanged, so that stored
    // descriptions ending in the tab find their item again.
    DBCBFormaLancamentoBradesco =
        Combo(*this, TabBradescoCNAB240, "DBCBFormaLancamentoBradesco", kFormasBradescoCNAB240, std::size(kFormasBradescoCNAB240));
    DBCBFormaLancamentoBradesco->OnChange = rtl::Bind(this, &Self::DBCBFormaLancamentoBradescoChange);
    // The PIX page stands in the inner pages already; the others go before it.
    std::tuple<TTabSheet**, const char*, const char*> paginas[] = {
        {&TabCreditoCCBradesco, "TabCreditoCCBradesco", "Crédito em Conta Corrente"},
        {&TabContasTributosComCodigoBarras, "TabContasTributosComCodigoBarras", "Contas e Tributos com Código de Barras"},
        {&TabDupBancariaBradesco, "TabDupBancariaBradesco", "Liquidação de Títulos em Carteira de Cobrança"},
        {&TabTributoBradesco, "TabTributoBradesco", "Tributo "},
        {&TabIpvaBradeco, "TabIpvaBradeco", "Ipva"}};
    // Adds the pages to a page control that exists already, where Paginas would create a new one.
    // The members are filled through the stored addresses in the same way.
    for (const auto& [t, n, titulo] : paginas) {
        *t = Make<TTabSheet>(this, pgFormaLancBradesco, n).Caption(titulo);
        (*t)->SetPageControl(pgFormaLancBradesco);
    }
    // Detaching the page and attaching it again moves it behind the five just added. It thereby
    // becomes page 5, the index kExibicaoBradescoCNAB240 uses for the PIX forms.
    TabPix->SetPageControl(nullptr);
    TabPix->SetPageControl(pgFormaLancBradesco);
    TabCreditoCCBradesco->OnShow = rtl::Bind(this, &Self::TabCreditoCCBBShow);
    const char* const servicos =
        " Crédito em Conta\nPagamento de Aluguel/Condomínio\nPagamento de Duplicata/Títulos\nPagamento de Dividendos\nPagamento "
        "de Mensalidade Escolar\nPagamento de Salários\nPagamento a Fornecedores\nOperações de Câmbios/Fundos/Bolsa de "
        "Valores\nRepasse de Arrecadação/Pagamento de Tributos\nTransferência Internacional em Real\nDOC para Poupança\nDOC "
        "para Depósito Judicial\nOutros\nPagamento de bolsa auxílio\nRemuneração à cooperado\nPagamento de "
        "honorários\nPagamento de prebenda (Remuneração a padres e sacerdotes)";
    // Seventeen values for seventeen texts, with a jump from "13" to "16". The thirteenth text,
    // "Outros", is "13", and the next, the student grant, is "16". The first, "01", is this tab's
    // default.
    const char* const valores = "01\n02\n03\n04\n05\n06\n07\n08\n09\n10\n11\n12\n13\n16\n17\n18\n19";
    rgTipoServicoBradesco = Servico(*this, TabCreditoCCBradesco, "rgTipoServicoBradesco", servicos, valores);
    // Three columns of "Pagamento Fornecedores".
    rgTipoServicoDupBradesco = Servico(*this, TabDupBancariaBradesco, "rgTipoServicoDupBradesco", kServicosDupCnab,
                                       kValoresServicosDupCnab, 2, 2, 600);
    lblDataExercicioBradesco = MontaPaineis(
        *this, TabTributoBradesco,
        {{&pnlDataExercicioBradesco, &pnlParcelaTributoBradesco, &pnlReceitaTributoBradesco, &pnlValorOutrasEntidadesBradesco,
          &pnlIeTributoBradesco, &pnlDividaAtivaTributoBradesco, &pnlTipoServicoTributoBradesco, &pnlFGTSBradesco},
         {"pnlDataExercicioBradesco", "pnlParcelaTributoBradesco", "pnlReceitaTributoBradesco", "pnlValorOutrasEntidadesBradesco",
          "pnlIeTributoBradesco", "pnlDividaAtivaTributoBradesco", "pnlTipoServicoTributoBradesco", "pnlFGTSBradesco"}},
        "Bradesco");
    CamposIpva(*this, TabIpvaBradeco, "Bradesco_", "pnlParcelaIpvaBradesco");
    pnlHonorarioBradesco =
        PainelCampo(*this, TabTributoBradesco, "pnlHonorarioBradesco", "Valor Honorário", "VALOR_HONORARIO", 2, kLinhaExtras);
    pnlNumReferenciaBradesco = PainelCampo(*this, TabTributoBradesco, "pnlNumReferenciaBradesco", "Nº Referência (Tributo)",
                                           "NUMERO_REFERENCIA_TRIBUTO", 194, kLinhaExtras);
    // Receives the label that PainelCodigoInss hands back; this tab has no further use for it,
    // while the edit, button and description go into members.
    TLabel* rotulo = nullptr;
    pnlCodigoPagamentoBradesco = PainelCodigoInss(*this, TabTributoBradesco, "pnlCodigoPagamentoBradesco", "Bradesco",
                                                  dbtCodigoPagamentoBradesco, psqCodigoPagamentoBradesco, rotulo, DBText22,
                                                  "DBText22");
    // The PIX page: account type, key type, key, QR code and payment type.
    P_PrincPix = Make<TPanel>(this, TabPix, "P_PrincPix").Align(alClient);
    cxDBRG_tipo_chave_pix = TipoChavePix(*this, P_PrincPix, "cxDBRG_tipo_chave_pix");
    DBM_chave_pix = Memo(*this, P_PrincPix, "DBM_chave_pix", "CHAVE_PIX", 2);
    DBM_pix_qrcode = Memo(*this, P_PrincPix, "DBM_pix_qrcode", "PIX_QRCODE", 40);
    cxDBRG_tipo_do_pagamento = Servico(*this, P_PrincPix, "cxDBRG_tipo_do_pagamento", servicos, valores, 2,
                                       cxDBRG_tipo_chave_pix->Top + cxDBRG_tipo_chave_pix->Height + 2);
    // The service group's height depends on its seventeen items, so the account type below it is
    // placed from the measured bottom and not at a fixed y.
    const int abaixo = cxDBRG_tipo_do_pagamento->Top + cxDBRG_tipo_do_pagamento->Height + 2;
    cxDBRG_tipo_conta = Make<TDBRadioGroup>(this, P_PrincPix, "cxDBRG_tipo_conta").Bounds(2, abaixo, 390, 40);
    cxDBRG_tipo_conta->SetCaption("Tipo de Conta");
    cxDBRG_tipo_conta->Items.SetText("Conta Corrente\nConta Pagamento\nConta Poupança");
    // TIPO_CONTA is stored here as "01" to "03", with payment account in the middle. The tabs use
    // different codes for this field, "CC" and "PP" on one of them, so values can't be carried
    // over between banks.
    cxDBRG_tipo_conta->Values.SetText("01\n02\n03");
    cxDBRG_tipo_conta->Columns = 3;
    cxDBRG_tipo_conta->SetDataField("TIPO_CONTA");
    cxDBRG_tipo_conta->SetDataSource(FonteDe(*this));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBCBFormaLancamentoBradescoChange(rtl::TObject*) {
    db::TQuery& m = *MainTable;
    const ItemForma* item = Escolhe(m, DBCBFormaLancamentoBradesco, kFormasBradescoCNAB240, {},
                                    {{"TIPO_PESSOA_FAVORECIDO", "F"}, {"TIPO_CONTRIBUINTE", "2"}, {"FINALIDADE_DOC", "01"}});
    // The credit page needn't be hidden first as in dbFormaLancamentoItauChange, because each row
    // of this tab's page table gives '0' or '1' for all six headers.
    if (AplicaPix(m, item)) pgFormaLancBradesco->SetActivePage(TabPix);
    // Needs the new code in the record, which Escolhe has just written.
    EsvaziaInssForaDoDarf(m);
    AtualizaTelaModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ExibeFormasBradescoCNAB240() {
    db::TQuery& m = *MainTable;
    const std::string codigo = rtl::Trim(m.FieldByName("MODALIDADE_PAGAMENTO").AsString());
    if (const ExibicaoPaginas* e = ExibicaoDe(kExibicaoBradescoCNAB240, codigo)) {
        ExibePaginas(*e, pgFormaLancBradesco,
                     {TabCreditoCCBradesco, TabContasTributosComCodigoBarras, TabDupBancariaBradesco, TabTributoBradesco,
                      TabIpvaBradeco, TabPix},
                     pnlFavorecidoBradesco, pnlDadosFavorecidoBradesco);
        // Page 1 is the bills and bar-code taxes page, used by "11" alone; its code entry is
        // prepared each time it is shown.
        if (e->pagina == 1) HabilitaLayoutCodBarTributo("B");
        // Page 3 is the tax page here, not 2 as in ExibeFormasItau, because the bar-code page
        // comes before the slip page.
        if (e->pagina == 3) {
            vcl::TControl* const paineis[NPaineisCnab] = {
                pnlDataExercicioBradesco,  pnlParcelaTributoBradesco,     pnlReceitaTributoBradesco,
                pnlValorOutrasEntidadesBradesco, pnlIeTributoBradesco,    pnlDividaAtivaTributoBradesco,
                pnlTipoServicoTributoBradesco,   pnlFGTSBradesco,         pnlHonorarioBradesco,
                pnlCodigoPagamentoBradesco,      pnlNumReferenciaBradesco};
            ExibeTributoCnab(paineis, lblDataExercicioBradesco, codigo);
        }
        if (e->pagina == 5) {
            const bool chave = codigo == "45";
            cxDBRG_tipo_chave_pix->SetEnabled(chave);
            DBM_chave_pix->SetEnabled(chave);
            DBM_pix_qrcode->SetEnabled(!chave);
            // Index 0 and "01" belong together, being the first text and first value of the
            // service list. It is the same default that the change handler gives a new record.
            cxDBRG_tipo_do_pagamento->SetItemIndex(0);
            if (EmEdicao(m)) m.FieldByName("FINALIDADE_DOC").SetAsString("01");
        }
        if (e->camposBoleto) MontaGridCamposBoleto();
    }
    // For every code.
    HabilitaConta({dbAgFornBradesco, dbDigAgFornBradesco, dbCcFornBradesco, dbDigCcFornBradesco}, codigo);
    HabilitaServicos(rgTipoServicoBradesco, kServicosBradesco, codigo);
    HabilitaServicos(rgTipoServicoDupBradesco, kServicosDupBradesco, codigo);
}

// ---- Santander -----------------------------------------------------------------------------------------

namespace {

// "000" for "01" matches none of the values in rgCamaraCompensacaoSantander, and the clearing
// panel is hidden for that code. "700" for "03" selects DOC, and the panel is shown so that the
// user may pick one of the TED kinds.
const ItemForma kFormasSantander[] = {
    {"Crédito em Conta Corrente", "01", {{"CODIGO_COMPENSACAO", "000"}}, {}},  // the payee's bank 33: in the handler
    {"Transferências para outros bancos (DOC, TED CIP e TED STR)", "03", {{"CODIGO_COMPENSACAO", "700"}}, {}},
    {"Crédito em Conta Poupança", "05", {}, {}},
    {"Ordem de Pagamento/Recibo", "10", kEsvaziaConta, {}},
    {"Pagamento de Contas e Tributos com Código de Barras", "11", {}, {}},
    {"Tributo - DARF Normal", "16", {}, {}},
    {"Tributo - GPS (Guia da Previdência Social)", "17", {}, {}},
    {"Tributo - DARF Simples", "18", {}, {}},
    {"Caixa \"Autenticação\"", "20", {}, {}},
    {"Tributo - GARE SP ICMS", "22", {}, {}},
    {"Tributo - GARE SP DR", "23", {}, {}},
    {"Tributo - GARE SP ITCMD", "24", {}, {}},
    {"Tributo - IPVA SP, RS e MG", "25", {}, {}},
    {"Tributo - LICENCIAMENTO SP, RS e MG", "26", {}, {}},
    {"Tributo - DPVAT SP, RS e MG", "27", {}, {}},
    {"Liquidação de Títulos do Próprio Banco", "30", {}, {}},
    {"Liquidação de Títulos outros Bancos", "31", {}, {}},
    {"Ordem de Crédito por Teleprocessamento - OCT", "35", {}, {}},
};

// The forms whose payment file carries the title's electronic-payment
// observation.
const std::initializer_list<const char*> kComObservacaoSantander = {"01", "03", "05", "10", "20"};

// The payee has one panel on this tab, holding name and tax number.
const ExibicaoForma kExibicaoSantander[] = {
    {{"01", "05", "10"}, &F::TabCreditoCCSantander, '1', '1', "-------0", nullptr, false, '-', "001"},
    {{"03"}, &F::TabCreditoCCSantander, '1', '1', "-------0", nullptr, false, '-', "111"},
    {{"20", "35"}, &F::TabCreditoCCSantander, '1', '1', "--------", nullptr, false, '-', "001"},
    {{"11"}, &F::TabContasTributosComCodigoBarrasSantander, '1', '1', "--------", nullptr, true},
    {{"16"}, &F::TabTributoSantander, '0', '0', "10010010", "Exercício (\"DDMMAAAA\")", false, '1'},
    {{"17"}, &F::TabTributoSantander, '0', '0', "10010010", "Exercício (\"MMAAAA\")", false, '0'},
    {{"18"}, &F::TabTributoSantander, '0', '0', "10110010", "Exercício (\"DDMMAAAA\")", false},
    {{"22", "23", "24"}, &F::TabTributoSantander, '0', '0', "11001110", "Exercício (\"MMAAAA\")", false},
    {{"25", "26", "27"}, &F::TabIpvaSantander, '0', '0', "--------", nullptr, false},
    {{"30", "31"}, &F::TabDupBancariaSantander, '1', '1', "--------", nullptr, true},
};

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaFormasSantander() {
    using namespace vcl;
    using Self = TF_Titulo_Pagar_Detalhe_Modalidade;
    dbFormaLancamentoSantander =
        Combo(*this, TabSantander, "dbFormaLancamentoSantander", kFormasSantander, std::size(kFormasSantander));
    dbFormaLancamentoSantander->OnChange = rtl::Bind(this, &Self::dbFormaLancamentoSantanderChange);
    // The bar-code page comes last here. The position doesn't matter to the display, since
    // kExibicaoSantander names its pages by member and not by index.
    pgFormaLancSantander =
        Paginas(*this, TabSantander, "pgFormaLancSantander",
                {{&TabCreditoCCSantander, "TabCreditoCCSantander", "Crédito em Conta Corrente"},
                 {&TabDupBancariaSantander, "TabDupBancariaSantander", "Liquidação de Títulos em Carteira de Cobrança"},
                 {&TabTributoSantander, "TabTributoSantander", "Tributo "},
                 {&TabIpvaSantander, "TabIpvaSantander", "Ipva"},
                 {&TabContasTributosComCodigoBarrasSantander, "TabContasTributosComCodigoBarrasSantander",
                  "Contas e Tributos com Código de Barras"}});
    TabCreditoCCSantander->OnShow = rtl::Bind(this, &Self::TabCreditoCCBBShow);
    // The credit page: account type, clearing house, service type.
    pnlTipoContaSantander = Make<TPanel>(this, TabCreditoCCSantander, "pnlTipoContaSantander").Bounds(2, 2, 192, 46);
    // The account type is stored as "CC" or "PP" on this tab, not as a number.
    rgTipoContaSantander = Grupo(*this, pnlTipoContaSantander, "rgTipoContaSantander", "Tipo de Conta", "TIPO_CONTA",
                                 "1 - Conta Corrente\n2 - Poupança", "CC\nPP", 0, 0, 190, 44);
    rgTipoContaSantander->Columns = 2;
    pnlCamaraCompensacaoSantander =
        Make<TPanel>(this, TabCreditoCCSantander, "pnlCamaraCompensacaoSantander").Bounds(196, 2, 202, 46);
    rgCamaraCompensacaoSantander =
        Grupo(*this, pnlCamaraCompensacaoSantander, "rgCamaraCompensacaoSantander", "Câmara de Compensação",
              "CODIGO_COMPENSACAO", "TED CIP\nTED STR\nDOC\nTED CIP ou STR", "018\n810\n700\n888", 0, 0, 200, 44);
    rgCamaraCompensacaoSantander->Columns = 4;
    // FINALIDADE_DOC is typed into an edit here, where the other tabs offer a radio group.
    pnlTipoServicoSantander = PainelCampo(*this, TabCreditoCCSantander, "pnlTipoServicoSantander",
                                          "Tipo do Serviço / Tipo do Pagamento", "FINALIDADE_DOC", 2, 50);
    // The tax page.
    lblDataExercicioSantander = MontaPaineis(
        *this, TabTributoSantander,
        {{&pnlDataExercicioSantander, &pnlParcelaTributoSantander, &pnlReceitaTributoSantander,
          &pnlValorOutrasEntidadesSantander, &pnlIeTributoSantander, &pnlDividaAtivaTributoSantander,
          &pnlTipoServicoTributoSantander, &pnlFGTSSantander},
         {"pnlDataExercicioSantander", "pnlParcelaTributoSantander", "pnlReceitaTributoSantander",
          "pnlValorOutrasEntidadesSantander", "pnlIeTributoSantander", "pnlDividaAtivaTributoSantander",
          "pnlTipoServicoTributoSantander", "pnlFGTSSantander"}},
        "Santander");
    // The reference number stays in view on the tax page; the display enables or disables label
    // and edit and leaves the panel alone.
    pnlNumReferenciaSantander = Make<TPanel>(this, TabTributoSantander, "pnlNumReferenciaSantander").Bounds(2, kLinhaExtras, 190, 44);
    lblReferenciaTributoSantander = Make<TLabel>(this, pnlNumReferenciaSantander, "lblReferenciaTributoSantander")
                                        .Caption("Nº Referência (Tributo)")
                                        .Pos(2, 2);
    dbeReferenciaTributoSantander =
        Make<TDBEdit>(this, pnlNumReferenciaSantander, "dbeReferenciaTributoSantander").Bounds(2, 18, 150, 21).TabStop(true);
    dbeReferenciaTributoSantander->SetDataField("NUMERO_REFERENCIA_TRIBUTO");
    dbeReferenciaTributoSantander->SetDataSource(FonteDe(*this));
    CamposIpva(*this, TabIpvaSantander, "Santander_", "pnlParcelaIpvaSantander");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoSantanderChange(rtl::TObject*) {
    db::TQuery& m = *MainTable;
    // Emptied at every change before anything else, also for "16", so the parameter has to be
    // chosen again after a change of form.
    for (const char* c : kParametroInss) m.FieldByName(c).Clear();
    // Looks up the payee's own bank for any choice but the first, including no choice (-1). The
    // first item is left out because it requires bank 33, which is dealt with below.
    if (EmEdicao(m) && Num(m.FieldByName("CODIGO_BANCO_MODALIDADE").Value()) == 33 &&
        dbFormaLancamentoSantander->ItemIndex() != 0) {
        auto r = ConsultaBancoFavorecido();
        // An empty result becomes a null Variant, which the next test treats like an empty bank
        // field.
        const rtl::Variant banco = r->IsEmpty() ? rtl::Variant() : r->FieldByName("CODIGO_BANCO_FORNECEDOR").Value();
        // No bank anywhere leaves the one the user typed.
        if (!banco.IsNullOrEmpty()) {
            // Code and name are written together, so that the bank's name in BANCO_CREDITO keeps
            // matching its number.
            m.FieldByName("CODIGO_BANCO_FORNECEDOR").SetValue(banco);
            m.FieldByName("BANCO_CREDITO").SetValue(U_KORVA::RetornaCampo("KORVA_FIN.BANCO", "NOME", "CODIGO_BANCO", "", banco));
        }
    }
    // The purpose is the single default for a new record here; the person type isn't set as on the
    // other tabs.
    const ItemForma* item = Escolhe(m, dbFormaLancamentoSantander, kFormasSantander, {}, {{"FINALIDADE_DOC", "20"}});
    // Compares addresses, which works because Escolhe returns an element of this very table. The
    // user is told that the payee needs an account at bank 33, and the bank is then set to 33
    // whatever it was.
    if (item == &kFormasSantander[0] && Num(m.FieldByName("CODIGO_BANCO_FORNECEDOR").Value()) != 33) {
        vcl::Application->MessageBox(
            "Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma conta no Banco Santander para efetuar o pagamento!!",
            ".:: Somente Transferência Bancária ::.", vcl::MB_ICONINFORMATION);
        m.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(33);
    }
    EsvaziaInssForaDoDarf(m);
    // The title form may not be open; without it there is no observation to check and the warning
    // below is skipped.
    db::TQuery* t = F_Titulo_Pagar ? F_Titulo_Pagar->Q_TituloPagar : nullptr;
    // Warns when the title has an electronic-payment observation and the chosen form isn't in
    // kComObservacaoSantander. It is just a notice: the choice stands and the refresh follows.
    if (item && !Em(kComObservacaoSantander, item->codigo) && t && t->Active() &&
        !rtl::Trim(t->FieldByName("OBSERVACAO_PAGFOR").AsString()).empty())
        vcl::MessageDlg("Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada não permite o "
                        "envio.\r\nPor Favor verificar.",
                        vcl::mtWarning, {vcl::mbOK});
    AtualizaTelaModalidade();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ExibeFormasSantander() {
    db::TQuery& m = *MainTable;
    const std::string codigo = rtl::Trim(m.FieldByName("MODALIDADE_PAGAMENTO").AsString());
    // Brings this bank's tab to the front at each display, whether or not the code has a row.
    PageControl1->SetActivePage(TabSantander);
    if (const ExibicaoForma* e = ExibicaoDe(kExibicaoSantander, codigo)) {
        // Gathered in PainelTributo order, the one in which the rows of kExibicaoSantander give
        // their flags.
        vcl::TControl* const paineis[NPaineis] = {
            pnlDataExercicioSantander, pnlParcelaTributoSantander,     pnlReceitaTributoSantander,     pnlValorOutrasEntidadesSantander,
            pnlIeTributoSantander,     pnlDividaAtivaTributoSantander, pnlTipoServicoTributoSantander, pnlFGTSSantander};
        // The one payee panel is passed for both roles, so each row holds the same flag twice. The
        // null tax page rules out a second tab for "11".
        const bool boleto = Exibe(*this, *e, pgFormaLancSantander,
                                  {TabCreditoCCSantander, TabDupBancariaSantander, TabTributoSantander, TabIpvaSantander,
                                   TabContasTributosComCodigoBarrasSantander},
                                  nullptr, pnlFavorecidoSantander, pnlFavorecidoSantander, paineis, lblDataExercicioSantander,
                                  codigo, false);
        // The shown page takes the chosen form's name.
        const int indice = dbFormaLancamentoSantander->ItemIndex();
        const std::string forma = indice >= 0 ? dbFormaLancamentoSantander->Items[indice]
                                              : m.FieldByName("DESCRICAO_MODALIDADE").AsString();
        vcl::TTabSheet* pagina = this->*e->pagina;
        // Tax and vehicle pages get a prefix saying that these payments have no bar code; the
        // other pages carry the form's name alone.
        const bool tributo = pagina == TabTributoSantander || pagina == TabIpvaSantander;
        pagina->SetCaption(tributo ? "Tributos e Impostos SEM código de barras - " + forma : forma);
        // The three characters of credito are account type, clearing and service. "111" for "03"
        // shows all three, "001" just the service, and "---" on the rows of other pages leaves
        // them as they are.
        Mostra(pnlTipoContaSantander, e->credito[0]);
        Mostra(pnlCamaraCompensacaoSantander, e->credito[1]);
        Mostra(pnlTipoServicoSantander, e->credito[2]);
        if (e->referencia != '-') {
            lblReferenciaTributoSantander->SetEnabled(e->referencia == '1');
            dbeReferenciaTributoSantander->SetEnabled(e->referencia == '1');
        }
        // Unlike on the tabs with an FGTS box, purpose "98" is set for "11" without any condition
        // on PAGAMENTO_FGTS.
        if (codigo == "11") {
            HabilitaLayoutCodBarTributo("B");
            if (EmEdicao(m)) m.FieldByName("FINALIDADE_DOC").SetAsString("98");
        }
        if (boleto) MontaGridCamposBoleto();
    }
    // For every code: a favoured party's bank stays as its registry has it.
    db::TQuery* t = F_Titulo_Pagar ? F_Titulo_Pagar->Q_TituloPagar : nullptr;
    // A title without a linked favoured party, or no open title at all, counts as false, and the
    // bank may then be edited unless the code is "01".
    const bool favorecido = t && t->Active() && Num(t->FieldByName("CODIGO_FAVORECIDO").Value()) != 0;
    dbeCodBancoFornSantander->SetEnabled(codigo != "01" && !favorecido);
    psqBancoSantander1->SetEnabled(codigo != "01" && !favorecido);
    // Set before the height below, which asks whether the panel is visible and gives the pages its
    // space when it isn't.
    pnlObservacao->SetVisible(Em(kComObservacaoSantander, codigo));
    // The observation below the tabs takes its height from the pages.
    pgFormaLancSantander->Height = F::kAlturaPaginas - (pnlObservacao->Visible() ? pnlObservacao->Height : 0);
}

// ---- Bradesco, older layout (the handler chooses its page; no refresh) ---------------------------------

namespace {

// An item: its page and the caption it gives it (nullptr: kept), a new
// modality's defaults, VALOR ('E' editable, 'R' read-only, '-' kept), the
// document type and the page's balance-query time ('1', '0', '-').
struct ItemBradesco {
    // Added to DBComboBox1 in table order; DBComboBox1Change uses the drop-down's index to get
    // back to this row.
    const char* texto;
    // Unique in the table, since ItemBradescoDe returns the first row with the code.
    const char* codigo;
    // Several items share a page: "01" and "05" the credit page, "03", "07" and "08" the DOC page.
    // What tells them apart on screen is the title and the flags below.
    vcl::TTabSheet* F::*pagina;
    const char* titulo;
    // The values must not be null, as MostraPaginaBradesco hands them to SetAsString without a
    // Clear branch.
    std::initializer_list<Atribuicao> naInclusao;
    // Used by DBComboBox1Change alone. ExibeFormasBradesco goes by code through
    // MostraPaginaBradesco, which doesn't read these three.
    char valor, documento, hora;
};
// Example: "07" shows the DOC page titled "TED CIP", writes "C" to CAMPO_LIVRE on a new record,
// locks VALOR, leaves the document type alone and shows the balance-query time. "08" uses the same
// page but leaves VALOR editable and writes no default.
const ItemBradesco kFormasBradesco[] = {
    {"Crédito Conta Corrente", "01", &F::TabSheet_cc, "Crédito em Conta Corrente", {{"TIPO_DOCUMENTO", "05"}}, 'E', '1', '0'},
    {"Cheque OP - Ordem Pagamento", "02", &F::TabSheet_ChequeOp, nullptr, {}, 'R', '-', '-'},
    {"DOC - Documento Ordem de Crédito", "03", &F::TabSheet_doc, "DOC - Documento de Ordem de Crédito", {}, 'E', '-', '0'},
    {"Crédito Conta Corrente Real Time", "05", &F::TabSheet_cc, "Crédito em Conta Corrente Real Time", {}, 'E', '0', '1'},
    {"TED CIP", "07", &F::TabSheet_doc, "TED CIP", {{"CAMPO_LIVRE", "C"}}, 'R', '-', '1'},
    {"TED STR", "08", &F::TabSheet_doc, "TED STR", {}, 'E', '-', '1'},
    {"Título de Terceiro (Boleto Bancário)", "31", &F::TabSheet_terceiro, nullptr, {}, 'R', '-', '-'},
    {"Rastreamento de Titulo (DDA)", "30", &F::TabDDA, "Rastreamento de Titulos (DDA)", {}, '-', '-', '-'},
};

// The balance-query time of a page, with its label.
vcl::TDBDateEdit* HoraConsultaSaldo(F& f, vcl::TWinControl* pai, vcl::TLabel*& rotulo, const char* nomeRotulo,
                                    const char* nome, int y) {
    using namespace vcl;
    // The label's pointer goes back through the reference parameter, as label and edit have to be
    // shown and hidden together.
    rotulo = Make<TLabel>(&f, pai, nomeRotulo).Caption("Hora Consulta Saldo").Pos(600, y);
    TDBDateEdit* e = Make<TDBDateEdit>(&f, pai, nome).Bounds(600, y + 16, 100, 21).TabStop(true);
    e->SetDataField("HORA_CONSULTA_SALDO");
    e->SetDataSource(FonteDe(f));
    return e;
}

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::MontaFormasBradesco() {
    using namespace vcl;
    using Self = TF_Titulo_Pagar_Detalhe_Modalidade;
    // As in MontaFormasHSBC, the drop-down exists already and its items must be added once, in
    // table order.
    for (const ItemBradesco& i : kFormasBradesco) DBComboBox1->Items.Add(i.texto);
    DBComboBox1->OnChange = rtl::Bind(this, &Self::DBComboBox1Change);
    PageControl2 = Make<TPageControl>(this, TabBradesco, "PageControl2").Bounds(4, 262, 780, 150);
    for (const auto& [t, n, titulo] : std::initializer_list<std::tuple<TTabSheet**, const char*, const char*>>{
             {&TabSheet_cc, "TabSheet_cc", "Crédito em Conta Corrente"},
             {&TabSheet_doc, "TabSheet_doc", "DOC - Documento de Ordem de Crédito"},
             {&TabSheet_terceiro, "TabSheet_terceiro", "Título de Terceiro"},
             {&TabSheet_ChequeOp, "TabSheet_ChequeOp", "Cheque OP"},
             {&TabDDA, "TabDDA", "Rastreamento de Titulos (DDA)"}}) {
        *t = Make<TTabSheet>(this, PageControl2, n).Caption(titulo);
        (*t)->SetPageControl(PageControl2);
    }
    // The credit page: the document type and the balance-query time.
    Label45 = Make<TLabel>(this, TabSheet_cc, "Label45").Caption("Tipo Documento").Pos(4, 4);
    // Bound to TIPO_DOCUMENTO like cxDBRadioGroup18 on the DDA page; the two pages are
    // alternatives for the same field.
    DedureRadioGroup5 = Grupo(*this, TabSheet_cc, "DedureRadioGroup5", "", "TIPO_DOCUMENTO", kTiposDocumento,
                              kValoresTiposDocumento, 4, 20, 580, 40);
    DedureRadioGroup5->Columns = 5;
    DedureDBDateTimeEdit1 = HoraConsultaSaldo(*this, TabSheet_cc, Label3, "Label3", "DedureDBDateTimeEdit1", 4);
    // The DOC page: DOC/TED type, the two purpose groups, the account type.
    DedureRadioGroup2 = Grupo(*this, TabSheet_doc, "DedureRadioGroup2", "Tipo DOC/TED", "CAMPO_LIVRE",
                              "C (Outra Titularidade)\nD (Mesma Titularidade)", "C\nD", 4, 2, 170, 56);
    // The click decides which of the two purpose groups below is seen.
    DedureRadioGroup2->OnClick = rtl::Bind(this, &Self::DedureRadioGroup2Click);
    DedureRadioGroup3 = Grupo(*this, TabSheet_doc, "DedureRadioGroup3", "Finalidade", "FINALIDADE_DOC",
                              "Crédito em Conta Corrente\nPagamento de Aluguel/Condomínios\nPagamento de Duplicatas/Títulos\n"
                              "Pagamento de Dividendos\nPagamento de Mensalidades Escolares\nPagamento de Salários\n"
                              "Pagamento de Fornec/Honor.\nOperações de Câmbio/Fundos/Bolsa Valores\nRepasse Arrec./Pagto "
                              "Tributos\nTransferência Internac. em Reais\nDOC/TED para Poupança\nDOC/TED para Depósito "
                              "Judicial\nPensão Alimentícia\nRestituição de Imposto de Renda\nOutros",
                              "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n99", 178, 2, 410, 110);
    DedureRadioGroup3->Columns = 3;
    // Same place and same field as DedureRadioGroup3, with two purposes in place of fifteen. The
    // two lie on top of each other, so just one may be visible at a time; this one starts hidden
    // and DedureRadioGroup2Click swaps them.
    DedureRadioGroup4 = Grupo(*this, TabSheet_doc, "DedureRadioGroup4", "Finalidade", "FINALIDADE_DOC",
                              "Crédito em Conta Corrente\nDOC para Depósito Judicial", "1\n12", 178, 2, 410, 56);
    DedureRadioGroup4->SetVisible(false);
    DedureDBRadioGroup1 =
        Grupo(*this, TabSheet_doc, "DedureDBRadioGroup1", "Tipo Conta", "TIPO_CONTA", kTiposConta, kValoresTiposConta, 4, 60, 170,
              RadioGroupHeight(6, 1));
    DedureDBDateTimeEdit4 = HoraConsultaSaldo(*this, TabSheet_doc, Label2, "Label2", "DedureDBDateTimeEdit4", 60);
    // The DDA page: the tracked slip's data, for a payee at another bank
    // (its panel made with the tab's payee banks).
    Panel14->SetParent(TabDDA);
    Panel14->SetBounds(2, 2, 760, 44);
    cxDBRadioGroup10 =
        Grupo(*this, TabDDA, "cxDBRadioGroup10", "Tipo Conta", "TIPO_CONTA", kTiposConta, kValoresTiposConta, 2, 48, 380, 70);
    cxDBRadioGroup10->Columns = 2;
    cxDBRadioGroup18 = Grupo(*this, TabDDA, "cxDBRadioGroup18", "Tipo Documento", "TIPO_DOCUMENTO", kTiposDocumento,
                             kValoresTiposDocumento, 386, 48, 380, 70);
    cxDBRadioGroup18->Columns = 2;
    int x = 2;
    // Each field's name serves as its caption too. Steps of 146 with edits of 140 leave a gap of 6
    // between them.
    for (const char* c : {"MOEDA", "CAMPO_LIVRE", "DIGITO_CODIGO_BARRA", "RECONHECIMENTO_DIVIDA", "CODIGO_MOTIVO_ALEGACAO"}) {
        Make<TLabel>(this, Panel14, std::string("lbl_dda_") + c).Caption(c).Pos(x, 2);
        TDBEdit* e = Make<TDBEdit>(this, Panel14, std::string("dbe_dda_") + c).Bounds(x, 18, 140, 21).TabStop(true);
        e->SetDataField(c);
        e->SetDataSource(FonteDe(*this));
        x += 146;
    }
}

namespace {
const ItemBradesco* ItemBradescoDe(const std::string& codigo) {
    for (const ItemBradesco& i : kFormasBradesco)
        if (codigo == i.codigo) return &i;
    // Reached for an empty code or one that this tab doesn't offer.
    return nullptr;
}
}  // namespace

// The item's page alone, its caption and a new modality's defaults; the
// DDA data only for a payee at another bank.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraPaginaBradesco(const std::string& Codigo) {
    const ItemBradesco* item = ItemBradescoDe(Codigo);
    // An unknown code keeps the page, the caption and the record as they are.
    if (!item) return;
    db::TQuery& m = *MainTable;
    vcl::TTabSheet* pagina = this->*item->pagina;
    // Goes through all pages of the control and not a fixed list, so a page added later is hidden
    // without a change here.
    for (int i = 0; i < PageControl2->PageCount(); ++i) PageControl2->Pages(i)->SetTabVisible(PageControl2->Pages(i) == pagina);
    PageControl2->SetActivePage(pagina);
    if (item->titulo) pagina->SetCaption(item->titulo);
    // Runs from the display as well as from the drop-down, so on a new record the defaults are
    // written again at each display. With "07", a "D" chosen in CAMPO_LIVRE goes back to "C" the
    // next time the page is shown.
    if (m.State() == db::dsInsert)
        for (const Atribuicao& a : item->naInclusao) m.FieldByName(a.campo).SetAsString(a.valor);
    if (pagina == TabDDA) {
        const std::string banco = rtl::Trim(m.FieldByName("CODIGO_BANCO_FORNECEDOR").AsString());
        // Without a payee bank, or with this bank's own 237, the tracked slip's fields stay
        // hidden.
        Panel14->SetVisible(!banco.empty() && banco != "237");
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox1Change(rtl::TObject*) {
    const int indice = DBComboBox1->ItemIndex();
    // Without a valid choice neither the record nor the display changes.
    if (indice < 0 || indice >= static_cast<int>(std::size(kFormasBradesco))) return;
    const ItemBradesco& item = kFormasBradesco[indice];
    db::TQuery& m = *MainTable;
    m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(item.codigo);
    // Comes after the code is in the record and before the flags below, which then adjust the
    // controls of the page just shown.
    MostraPaginaBradesco(item.codigo);
    const std::string codigo = item.codigo;
    if (codigo == "01") m.FieldByName("INSTRUCAO").Clear();
    if (item.valor != '-') Editavel(dbeValorBradesco, item.valor == 'E');
    // Label and group get the same flag: "01" shows the document type, "05" on the same page hides
    // it, and '-' leaves it.
    Mostra(Label45, item.documento);
    Mostra(DedureRadioGroup5, item.documento);
    // Credit and DOC page each have their own label and time edit for the balance query. This
    // picks the pair of the item's page; items on other pages fall to the credit page's pair, but
    // their flag is '-', so nothing happens to it.
    const bool doc = this->*item.pagina == TabSheet_doc;
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{doc ? Label2 : Label3, doc ? DedureDBDateTimeEdit4 : DedureDBDateTimeEdit1})
        Mostra(c, item.hora);
    if (doc) {
        for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{DedureRadioGroup2, DedureRadioGroup3, DedureRadioGroup4})
            c->SetEnabled(true);
        // Calls the click handler directly, so that the purpose group matches the stored DOC type
        // without waiting for the user to click.
        DedureRadioGroup2Click(DedureRadioGroup2);
    }
    // The slip page works from the payee's bank, so with a bank number present its edit's exit
    // handler is run as if the user had just left the field.
    if (codigo == "31" && Num(m.FieldByName("CODIGO_BANCO_FORNECEDOR").Value()) > 0) edBancoExit(edBanco);
}

// The display repeats the page by code and leaves VALOR, the document type
// and the balance-query time as they are.
void TF_Titulo_Pagar_Detalhe_Modalidade::ExibeFormasBradesco() {
    MostraPaginaBradesco(rtl::Trim(MainTable->FieldByName("MODALIDADE_PAGAMENTO").AsString()));
}

// A DOC between accounts of the same holder has purposes of its own.
void TF_Titulo_Pagar_Detalhe_Modalidade::DedureRadioGroup2Click(rtl::TObject*) {
    // Index 1 is "D", the same holder. With nothing selected (-1) the test is false and the full
    // list of purposes is shown.
    const bool mesmoTitular = DedureRadioGroup2->ItemIndex() == 1;
    DedureRadioGroup3->SetVisible(!mesmoTitular);
    DedureRadioGroup4->SetVisible(mesmoTitular);
}

// The tab's account and slip entry, and the bills' code entry of the two
// banks with a bills-and-taxes page, go onto the pages that use them, so
// the pages have the tab's height below the payee panel.
void TF_Titulo_Pagar_Detalhe_Modalidade::AcomodaFormasFixas() {
    // Must run after the Monta functions, because the pages passed here and below have to exist by
    // then.
    PoeTributoNaPagina(237, TabContasTributosComCodigoBarras);
    PoeTributoNaPagina(33, TabContasTributosComCodigoBarrasSantander);
    // One line for each tab: its page control, its credit page and its slip page. The tabs whose
    // pages stand in PageControl2 and PageControl3 aren't in the list; their Monta functions place
    // those controls themselves.
    const std::tuple<vcl::TPageControl*, vcl::TTabSheet*, vcl::TTabSheet*> abas[] = {
        {pgFormaLancBB, TabCreditoCCBB, TabDupBancariaBB},
        {pgFormaLancReal, TabCreditoCCReal, TabDupBancariaReal},
        {pgFormaLancUnb, TabCreditoCCUnb, TabDupBancariaUnb},
        {pgFormaLancCtb, TabCreditoCCCtb, TabDupBancariaCtb},
        {pgFormaLancItau, TabCreditoCCItau, TabDupBancariaItau},
        {pgFormaLancSantander, TabCreditoCCSantander, TabDupBancariaSantander},
        {pgFormaLancBradesco, TabCreditoCCBradesco, TabDupBancariaBradesco}};
    for (const auto& [paginas, credito, boleto] : abas) PoeCamposNasPaginas(paginas, credito, boleto, {}, true);
}
