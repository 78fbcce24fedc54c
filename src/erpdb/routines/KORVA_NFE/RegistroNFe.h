#pragma once
// The NF-e record of an outbound invoice as the database's billing leaves it
// for the managers to send: header, recipient, carrier, totals, access key
// and one item per invoice item with its taxes.
#include <string>
#include <vector>

#include "oraemu/Decimal.h"
#include "oraemu/Engine.h"
#include "rtl/Variant.h"

namespace erpdb::routines {

// Writes KORVA_NFE.NOTA_FISCAL `nfe` (series `serie`, a number or null) and
// its KORVA_NFE.ITEM_NOTA rows from the outbound invoice `nota`
// (KORVA_MAT.NOTA_SAIDA), its items, tax codes and master data, and links
// the invoice to it. The key follows the company's state and tax number, the
// invoice's series and number, the NF-e's emission form and a numeric code.
// Each invoice item is linked to its NF-e item (its key, in the items'
// order, after the table's last one); `ligadosApos`, when it is still the
// table's last key, says the items already name the keys after it.
void MontaRegistroNFe(oraemu::Engine& engine, const rtl::Variant& nota, const rtl::Variant& nfe,
                      const rtl::Variant& serie, const rtl::Variant& ligadosApos = rtl::Variant());

// The record's series for an invoice's series: a number when it is all
// digits; null for the printed-form letters (the record then takes the
// company's NF-e series).
rtl::Variant SerieDoRegistro(const rtl::Variant& serie);

// The last key of KORVA_NFE.ITEM_NOTA (0 for none).
rtl::Variant UltimoItemNFe(oraemu::Engine& engine);

// Whether NF-e record `nfe` is still open: in typing, processing or
// rejected (D, P, R). An authorised, cancelled or denied record stays as it
// was issued.
bool RegistroNFeAberto(oraemu::Engine& engine, const rtl::Variant& nfe);

// The source items of an outbound note's NF-e record by the record's
// origin: the billed invoice's ('F') or the manual invoice's ('A') table
// and key; each item names its note in SEQUENCIAL_NOTA_SAIDA and its NF-e
// item in ID_ITEM_NOTA. Null for any other origin.
struct ItensDaNotaDeSaida {
    const char* Tabela;
    const char* Chave;
};
const ItensDaNotaDeSaida* ItensDaOrigem(const std::string& origem);

// The header of record `nfe` of the outbound invoice `nota` takes its
// items' sums again, its freight and discounts those the note's total
// charges and takes off (shared over its items by value, each taxed item's
// ICMS base net of its discount share and with its freight share),
// its substitution the one the note's lines book (spread over its items as
// billing spreads it) and its total the note's.
void SomaOsItensNoRegistroNFe(oraemu::Engine& engine, const rtl::Variant& nota, const rtl::Variant& nfe);

// What the total of the outbound invoice `nota` adds to its products less
// its discounts, by the company's line of business and billing method: its
// freight (`Frete`: the note's, or 0 when the rule leaves it out), its IPI
// and its ICMS substitution; a meat plant's leaves its bonus discounts
// ('ES') out. ORA-20001 without the note.
struct ParcelasDoTotal {
    rtl::Variant Frete;
    bool Ipi = false, Substituicao = false, SemDescontoEspecial = false;
};
ParcelasDoTotal ParcelasDoTotalDaNota(oraemu::Engine& engine, const rtl::Variant& nota);

// An SQL condition: the recipient of a note, its customer (alias `cliente`,
// KORVA_FIN.CLIENTE) and the customer's entity (`entidade`,
// KORVA_VEN.ENTIDADE), states no state registration (digits in the
// entity's, else the customer's): a non-contributor, the NF-e's indIEDest 9.
std::string DestinatarioSemInscricaoEstadual(const std::string& entidade, const std::string& cliente);

// Whether the IPI the total of the outbound invoice `nota` charges
// (`parcelas`) enters its items' own ICMS base: the IPI is out of it only
// in a sale between contributors, so it is in for a recipient without state
// registration (DestinatarioSemInscricaoEstadual). The taxation and the
// NF-e record base the items on it alike.
bool IpiNaBaseDoIcms(oraemu::Engine& engine, const rtl::Variant& nota, const ParcelasDoTotal& parcelas);

// The items of the outbound invoice :NOTA (alias I) with the note (N), the
// product (PR), the customer (CL), its state (ES) and the item's ICMS group
// for the note's category and the customer's region (G): FROM to WHERE.
extern const char* const kItensComGrupoIcms;

// The ICMS base of an NF-e item as the note's taxation books it, over SQL
// expressions for the item's ICMS situation (null as 040), taxable value
// and reduction: CST 00, 10, 20 and 70 are taxed on the value, reduced for
// 20 and 70, to the cent; any other has no base.
std::string BaseIcmsDoItemNFe(const std::string& cst, const std::string& valor, const std::string& reducao);

// The ICMS base (BASE, BaseIcmsDoItemNFe) and rate (ALIQUOTA) columns of an
// NF-e item over SQL expressions for the item's ICMS situation, value,
// reduction and rate; any situation but 00, 10, 20 and 70 has the rate 0.
// The billed record and an item's rebuild value the item by it alike, and
// take the base again once the note's discounts and freight are shared.
std::string IcmsDoItemNFe(const std::string& cst, const std::string& valor, const std::string& reducao,
                          const std::string& aliquota);

// The CFOP of an NF-e item over an SQL expression for its operation
// nature: the nature's four whole digits (5101.5 is a variant of CFOP
// 5101), as the item's NF-e text states it and the record's four
// characters hold it.
std::string CfopDoItemNFe(const std::string& natureza);

// The description of an NF-e item over the alias of its product
// (KORVA_VEN.PRODUTO): its billing description, else its description, in
// the first 120 characters the item's record and the NF-e hold, its
// columns holding longer ones. The billed record and an item's rebuild
// take it alike.
std::string DescricaoDoItemNFe(const std::string& produto);

// The NCM of an NF-e item over the alias of its product's fiscal
// classification (KORVA_FIS.CLASSIFICACAO_FISCAL): its NCM code without
// dots and blanks, zeros put before it to eight digits, as the item's NF-e
// text states it. The billed record and an item's rebuild take it alike.
std::string NcmDoItemNFe(const std::string& classificacao);

// The commercial (and taxable) unit (UNIDADE), quantity (QTD) and unit
// value (UNITARIO) columns of an NF-e item over the aliases of its invoice
// item and product: its weight, in the product's weight unit (else its
// unit, else KG), unless it is sold by unit or in a unit of its own, then
// its quantity in the item's unit, else the product's (KG without one); its unit
// value less its discount, to the ten decimals the NF-e's unit values take
// (the record's columns hold ten). The billed record and an item's rebuild
// state the item by it alike, so that its quantity at that price is its
// value within the cent the tax service allows; four decimals would miss
// it by cents on a large quantity.
std::string UnidadeEQuantidadeDoItemNFe(const std::string& item, const std::string& produto);

// Cancels ('C') the receivable titles nothing was received on of the
// outbound notes `notas` gives (a list or a subquery of
// SEQUENCIAL_NOTA_SAIDA over the parameters `p`), billed on them or added
// on their screen, as a cancelled note's titles go; one with a receipt
// stays open for the receivables to settle.
void CancelaTitulosEmAberto(oraemu::Engine& engine, const std::string& notas, oraemu::Params& p);

// The condition that the loading list of alias `romaneio` is marked for
// distribution or is a meat trader's (one of its orders is of a customer
// whose own entity is its agent, on a resale commission): its notes are
// made by hand from its boxes.
std::string ListaDovozedaOuDistribuicao(const std::string& romaneio);

// `taxa` percent of `valor`, exact.
oraemu::Decimal Porcento(const oraemu::Decimal& valor, const oraemu::Decimal& taxa);

// The ICMS substitution base of an item, to the cent as its NF-e item
// states it: its value with the IPI and freight the note's total charges
// on it, raised by the margin `mva` (percent). The note's ST line and its
// NF-e items are taxed on it alike.
oraemu::Decimal BaseDaSubstituicao(const oraemu::Decimal& valor, const oraemu::Decimal& ipi, const oraemu::Decimal& frete,
                                   const oraemu::Decimal& mva);

// The check digit of the 43 first digits of an access key (modulus 11).
char DigitoChave(const std::string& chave43);

// `chave` with the emission form `forma` as its 35th digit under the check
// digit computed again; unchanged unless it is 44 digits and `forma` 1 to 9.
std::string ChaveNaFormaEmissao(std::string chave, long long forma);

}  // namespace erpdb::routines
