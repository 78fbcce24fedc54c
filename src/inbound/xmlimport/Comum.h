#pragma once
// What the topic sources of the mapping screen share: the fields of its
// memory tables, the reading of the XML's amounts and dates, and the
// screen's one-statement queries.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/Common.h"
#include "oraemu/Decimal.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Variant.h"
#include "vcl/Builder.h"
#include "vcl/Keys.h"
#include "xmldom/XMLIntf.h"

namespace db {
class TDataSet;
class TDataSource;
class TField;
class TQuery;
}  // namespace db
namespace rtl {
class TComponent;
class TStringList;
}

namespace vcl {
class TWinControl;
class TcxGridColumn;
class TcxCustomGridTableView;
}
struct TNotaEntradaDetalheMembros;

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

// The column a grid view shows of a field: caption, read-only unless told.
template <class Col, class View>
Col* Coluna(rtl::TComponent* Dono, View* Vista, const std::string& Nome, const char* Campo, const char* Titulo,
            bool Edita = false) {
    Col* c = vcl::Make<Col>(Dono, Vista, Nome).Get();
    c->DataBinding.FieldName = Campo;
    c->Caption = Titulo;
    c->Options.Editing = Edita;
    return c;
}
// A data source of the form over the dataset.
db::TDataSource* Fonte(rtl::TComponent* Dono, const char* Nome, db::TDataSet* Dados);

// The import divergences of a company (":CODIGO_EMPRESA") on a day
// (":DATA_IMPORTACAO") with the tax authority's description and the
// company's name, for the divergence report.
inline constexpr std::initializer_list<const char*> SqlDivergencia = {
    "SELECT X.DATA_IMPORTACAO, X.USUARIO_IMPORTACAO, X.CHAVE_NFE, X.CODIGO_EMPRESA,",
    "       X.CODIGO_RETORNO_SEFAZ, S.DESCRICAO_SEFAZ, E.RAZAO_SOCIAL",
    "  FROM KORVA_MAT.DIVERGENCIA_XML X, KORVA_MAT.DIVERGENCIAS_SEFAZ S, KORVA_FIS.EMPRESA E",
    " WHERE X.CODIGO_RETORNO_SEFAZ = S.CODIGO_RETORNO_SEFAZ",
    "   AND X.CODIGO_EMPRESA = E.CODIGO_EMPRESA AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA",
    "   AND X.DATA_IMPORTACAO = :DATA_IMPORTACAO"};

// An NF-e's transport as the screens keep it: weights and species of the
// last volume (unchanged without one), the vehicle's plate and the
// carrier's state. Every NF-e layout's transp has these names. A CT-e has
// none: "0" for the three and empty texts.
template <class Transp>
void LeTransporteNFe(const Transp& t, std::string& PesoBruto, std::string& PesoLiquido, std::string& EspVol,
                     std::string& Placa, std::string& UF) {
    auto vols = t->Get_Vol();
    for (int i = 0; i < vols->Count(); ++i) {
        auto vol = vols->Get_Item(i);
        PesoBruto = vol->Get_PesoB();
        EspVol = vol->Get_Esp();
        PesoLiquido = vol->Get_PesoL();
    }
    Placa = t->Get_VeicTransp()->Get_Placa();
    UF = t->Get_Transporta()->Get_UF();
}
void TransporteCTe(std::string& PesoBruto, std::string& PesoLiquido, std::string& EspVol, std::string& Placa,
                   std::string& UF);
// The volumes' species as the inbound note's header stores it: the
// supplier's text (up to 60 characters in the layout, never typed by the
// clerk) cut to what NOTA_ENTRADA.ESPECIE_VOLUMES holds, so that a longer
// one does not refuse the posting.
std::string EspecieVolumesNota(const std::string& EspVol);
// A party's CNPJ, or its CPF when it has none.
template <class Parte>
std::string CnpjOuCpf(const Parte& p) {
    std::string r = p->Get_CNPJ();
    return r.empty() ? p->Get_CPF() : r;
}

// The issuer's entity with its supplier (F) and customer (C) records, the
// columns of Colunas selected: by the supplier's code when the caller knows
// it (not 0), else by the issuer's tax number; q opened.
void AbreEntidadeEmitente(db::TQuery& q, const std::string& Colunas, double CodigoFornecedor,
                          const std::string& Cnpj);

// The factor of KORVA_MAT.V_CONVERSAO_UNIDADE from the document's unit to
// the material's; nothing without a conversion row.
std::optional<rtl::Variant> FatorConversaoUnidade(const std::string& Material, const std::string& Unidade);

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
// A duplicate's due date of the XML (dVenc, yyyy-mm-dd) as a date; Null
// when the duplicate leaves it out, as its layouts allow.
rtl::Variant VencimentoXML(const std::string& Texto);

// The shared lookup dialog over a statement (result column 1, word search),
// its values bound by name; Null when cancelled.
using ValoresPesquisa = std::vector<std::pair<std::string, rtl::Variant>>;
rtl::Variant Pesquisa(const std::string& SQL, int CampoPadrao, int OperadorPadrao, const ValoresPesquisa& Valores = {});

// The statements of the mapping screens' lookups that every layout shares:
// the tax situations of entries, the warehouses of the company
// (":CODIGO_EMPRESA") holding stock of the material (":CODIGO_MATERIAL"),
// the suppliers, and the units the material converts to.
namespace pesquisa {
inline constexpr const char* SituacaoICMS =
    "SELECT CODIGO_SITUACAO_TRIBUTARIA \"Código\", DESCRICAO \"Descrição\" FROM KORVA_FIS.SITUACAO_TRIBUTARIA "
    "ORDER BY CODIGO_SITUACAO_TRIBUTARIA";
inline constexpr const char* SituacaoIPI =
    "SELECT CODIGO_SITUACAO_IPI \"Código\", DESCRICAO \"Descrição\" FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI "
    "WHERE OPERACAO = 'E' ORDER BY CODIGO_SITUACAO_IPI";
inline constexpr const char* SituacaoPisCofins =
    "SELECT CODIGO_SITUACAO_PIS_COFINS \"Código\", DESCRICAO \"Descrição\" FROM "
    "KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE OPERACAO = 'E' ORDER BY CODIGO_SITUACAO_PIS_COFINS";
inline constexpr const char* Almoxarifado =
    "SELECT A.CODIGO_ALMOXARIFADO \"Código\", A.NOME \"Descrição\" FROM KORVA_MAT.V_ALMOXARIFADO A "
    "WHERE A.CODIGO_EMPRESA = :CODIGO_EMPRESA AND EXISTS (SELECT 1 FROM KORVA_MAT.ESTOQUE E WHERE "
    "E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO AND E.CODIGO_MATERIAL = :CODIGO_MATERIAL) "
    "ORDER BY A.CODIGO_ALMOXARIFADO";
inline constexpr const char* Fornecedor =
    "SELECT CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Razão Social\" FROM KORVA_MAT.FORNECEDOR "
    "ORDER BY CODIGO_FORNECEDOR";
inline constexpr const char* UnidadeConversao =
    "SELECT U.CODIGO_UNIDADE_MEDIDA \"Código\", U.DESCRICAO \"Descrição\" FROM KORVA_MAT.UNIDADE_MEDIDA U "
    "WHERE EXISTS (SELECT 1 FROM KORVA_MAT.CONVERSAO_UNIDADE C WHERE C.UNIDADE_MEDIDA_CONVERSAO = "
    "U.CODIGO_UNIDADE_MEDIDA AND C.CODIGO_MATERIAL = :CODIGO_MATERIAL) ORDER BY U.CODIGO_UNIDADE_MEDIDA";
// The statement of the shared kinds 2 to 7 (ICMS, IPI, PIS/COFINS
// situation, warehouse, supplier, unit), nullptr for another kind; each
// reads only the values it names.
const char* DoTipo(int Tipo);
}  // namespace pesquisa

// The purchase orders of the memo (year "/" number), one bound value each
// (added to Valores), as the text of an IN list; empty without orders.
std::string OrdensListadas(const rtl::TStringList& Linhas, ValoresPesquisa& Valores);

// The open purchase orders of the issuer's supplier group (its own
// records, its head office's and the head office's branches) in the
// shared lookup, their values by the index at Data; the chosen order's
// year "/" number, Null when cancelled.
rtl::Variant PesquisaOrdemCompra(const std::string& Cnpj, rtl::TDateTime Data, double Empresa);

// A query of the screen closed and given a new statement, a line each.
void PoeSQL(db::TQuery& q, std::initializer_list<std::string> Linhas);

// A field of the current row as an exact number, and as trimmed text.
oraemu::Decimal NumeroCampo(const db::TDataSet& d, const char* Campo);
std::string TextoCampo(const db::TDataSet& d, const char* Campo);
// What the item of the current row is to be distributed by: its goods less
// its discount, plus its expenses and its freight (the freight belongs to
// the cost as well: the posted invoice's cost check asks it of the lines)
// and, where the screen's items carry them (ComImpostos), its IPI and its
// ICMS ST. Built from those amounts, which the manual mapping and the
// automatic tax rules fill alike, and not from the net value and the ST
// field: only the manual mapping puts the IPI in the one and the ST in the
// other, while the ST the grid shows and edits is the retained-ST amount.
// With Mercadoria, that amount stands for the goods (the orders' cost lines
// taken whole).
oraemu::Decimal ADistribuirDoItem(const db::TDataSet& Item, bool ComImpostos);
oraemu::Decimal ADistribuirDoItem(const db::TDataSet& Item, bool ComImpostos, const oraemu::Decimal& Mercadoria);
// The share Rateio of that amount as a distribution line takes it: each
// term's share rounded to the even cent before it is added.
oraemu::Decimal ParteADistribuirDoItem(const db::TDataSet& Item, bool ComImpostos, const oraemu::Decimal& Mercadoria,
                                       const oraemu::Decimal& Rateio);
// The distribution lines of one own material shown alone. The code is
// compared as the text it is: unquoted, "0102" would be read as 102.
void FiltraPorProduto(db::TDataSet& Distribuicao, const std::string& Produto);
// What the distribution's copy (filtered to the product, `FiltraPorProduto`)
// gives the product: the sum of its lines' "valor", each text read as a
// number, added exactly; with SoDoProduto only the lines whose ProdutoPara
// text is Produto. The copy is unfiltered again, also when the sum fails.
oraemu::Decimal DistribuidoAoProduto(db::TDataSet& Copia, const std::string& Produto, bool SoDoProduto);
// A tax situation code padded on the left with "0" to three characters.
std::string TresDigitos(const std::string& Codigo);

// A row of a memory table put in edit unless it is in edit or insert.
bool Editando(const db::TDataSet& d);
void EmEdicao(db::TDataSet& d);

// The description of an accounting account of the company or of a company
// it is a branch of, and of a cost object; nullopt when there is none.
// Whether an inbound category of that number is registered.
bool CategoriaCadastrada(double Categoria);
std::optional<rtl::Variant> DescricaoContaContabil(const std::string& Conta, double Empresa);
std::optional<rtl::Variant> DescricaoObjetoCusto(const std::string& Codigo);

// The text of a child element of a node read as a generic node ("" when
// absent or empty).
std::string TextoFilho(const xmldom::IXMLNodePtr& No, std::string_view Nome);
// The first child element of that name, null when there is none.
xmldom::IXMLNodePtr PrimeiroFilho(const xmldom::IXMLNodePtr& No, std::string_view Nome);
// The next sibling that is an element, null at the end.
xmldom::IXMLNodePtr ProximoElemento(const xmldom::IXMLNodePtr& No);
// A CT-e's invoice (the "fat" of its cobr) and every "fat" after it, in
// document order; the instalments ("dup") after it are skipped. Faz gets
// each one's original value ("vOrig"), Null when it has none. Nothing
// without an invoice. A value that is no number raises the conversion error
// on its turn, after the invoices before it were handed on.
void ParaCadaFaturaCTe(const xmldom::IXMLNodePtr& Cobr, const std::function<void(const rtl::Variant& Valor)>& Faz);

// One instalment of a carrier's rule (the rules query of the CT-e titles).
struct ParcelaTransportadora {
    oraemu::Decimal Valor;
    int64_t Numero = 0;
    int64_t Ultima = 0;
    int64_t Dias = 0;
    std::string Criterio;
};
// The instalments of the carrier's rule the open Regras holds, in its order,
// over Total: each its PERCENTUAL of the total to the cent (halves away from
// zero), the last (NUMERO = ULTIMA_PARCELA) what the others left, so that the
// titles add up to the document whatever the approval criterion. Only the
// positive ones.
std::vector<ParcelaTransportadora> ParcelasTransportadora(db::TQuery& Regras, const oraemu::Decimal& Total);

// F3 on a grid column with a lookup button runs the button's click, as the
// user's click on it (the column as sender); another key, or a column
// without a button, does nothing.
void F3NaColuna(vcl::Word Key, vcl::TcxGridColumn* Coluna);

// The longest values the grids show whole: a date, a date with its time,
// an access key, a 40-character name, an amount in the
// millions and a code.
inline constexpr const char* kAmostraData = "31/12/2099";
inline constexpr const char* kAmostraDataHora = "31/12/2099 23:59:59";
inline constexpr const char* kAmostraChave = "35261299999999000199550019999999991999999999";
inline constexpr const char* kAmostraNome = "DISTRIBUIDORA DE CARNES NOBRES DO BRASIL";
// A product's description as long as its cell takes (60 characters).
inline constexpr const char* kAmostraDescricao = "CARNE BOVINA DESOSSADA CONGELADA CONTRAFILE EMBALADA A VACUO";
inline constexpr const char* kAmostraValor = "9.999.999,99";
inline constexpr const char* kAmostraCodigo = "99999999";

// The width a grid column needs to show its caption and `Amostra`, its
// longest value, whole in the grid's font; a lookup column keeps room for
// the button drawn after its text.
int LarguraColuna(const vcl::TcxGridColumn& Coluna, std::string_view Amostra);
// Each column as wide as its caption and its longest value need.
void LargurasColunas(std::initializer_list<std::pair<vcl::TcxGridColumn*, const char*>> Colunas);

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

// The detail's items reopened on the invoice a posting has just made, no
// occurrence report asked of it.
void ItensDetalheNaNota(TNotaEntradaDetalheMembros& m, double Nota);

}  // namespace xmlimport_detail
