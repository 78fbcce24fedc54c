#pragma once
// The item tax routines the inbound item screen and the inbound invoice
// detail screen share: the checks of an item's ICMS, IPI and PIS/COFINS tax
// situations (CST) with the enabling and colouring of the rate and value
// edits they govern, the checks of the CFOP and of the PIS/COFINS credit base
// and type, the natural-person check, the ICMS desoneration split and the
// pieces of the DIFAL computation. Free routines without state; each runs
// its statements on a query of its own on "Data_Base".
//
// Edits are the item screen's data-aware edits, read and written through the
// item column each is bound to. A liberation box, when ticked, means the
// user types the amount instead of having it computed; a routine given no box
// (nullptr: the detail screen's checks) skips every step about it. Checks
// report through modal error dialogs and return false; they never raise for
// a refused value. Database errors propagate.
#include <string>
#include <string_view>

#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "vcl/Graphics.h"

namespace vcl {
class TDBEdit;
class TDBCheckBox;
class TFieldBinding;
}  // namespace vcl

namespace U_NotaEntradaRotinas {

// Colours of a value whose liberation box is ticked: light yellow, black
// text; of one computed: the button face, grey text.
constexpr vcl::TColor kCorLiberado = 0x00AEFFFF;  // red 255, green 255, blue 174
constexpr vcl::TColor kFonteLiberado = vcl::clBlack;
constexpr vcl::TColor kCorBloqueado = vcl::clBtnFace;
constexpr vcl::TColor kFonteBloqueado = vcl::clGray;

// The edit follows its box: writable in the liberated colours when ticked,
// read-only in the locked colours when not. Always true.
bool liberaCampoImposto(vcl::TDBEdit& Edit, vcl::TDBCheckBox* Liberacao);

// The ISS box can be ticked only while the ISS base and rate are both above
// 0 (it is cleared otherwise); the value edit is writable exactly while the
// box is ticked with both above 0. Always true.
bool liberaValorISS(vcl::TDBEdit& EditBase, vcl::TDBEdit& EditAliquota, vcl::TDBEdit& EditValor,
                    vcl::TDBCheckBox* Liberacao);

// The ICMS CST of an item against KORVA_FIS.SITUACAO_TRIBUTARIA and the entry
// category (its number as text; ST refund categories skip the zero checks).
// Valida turns on the zero-rate and zero-value refusals; PossuiRegimeEspecial
// and TransferenciaICMS (1 or 0) keep the rate of a CST "090" editable.
bool validaSituacaoTributariaICMS(std::string_view CodigoSituacaoTributaria, bool Valida, vcl::TDBEdit& EditAliquota,
                                  vcl::TDBEdit& EditValor, vcl::TDBCheckBox* Liberacao,
                                  std::string_view CategoriaEntrada, double PossuiRegimeEspecial,
                                  double TransferenciaICMS);

// The IPI CST of an item (an inbound code of KORVA_FIS.SITUACAO_TRIBUTARIA_IPI).
bool validaSituacaoTributariaIPI(std::string_view CodigoSituacaoIPI, bool Valida, vcl::TDBEdit& EditAliquota,
                                 vcl::TDBCheckBox* Liberacao, vcl::TDBEdit& EditValor);

// The PIS/COFINS CST of an item (an inbound code of
// KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS); a code of a taxation type the
// routine does not know gives false without a message.
bool validaSituacaoTributariaPisCofins(std::string_view CodigoSituacaoPisCofins, bool Valida,
                                       vcl::TDBEdit& EditAliquotaPis, vcl::TDBCheckBox* LiberacaoCofins,
                                       vcl::TDBCheckBox* LiberacaoPis, vcl::TDBEdit& EditValorCofins,
                                       vcl::TDBEdit& EditAliquotaCofins, vcl::TDBEdit& EditValorPis);

// The CFOP must exist and be of an inbound operation.
bool validaNaturezaOperacaoEntrada(double CodigoNaturezaOperacao);

// The PIS/COFINS credit type (base) must be allowed for the CFOP; the
// description control's column receives its description, or "" when refused.
bool validaTipoCreditoPisCofins(vcl::TFieldBinding& Descricao, double CodigoNaturezaOperacao, double TipoCredito);
bool validaBaseCreditoPisCofins(vcl::TFieldBinding& Descricao, double CodigoNaturezaOperacao, double BaseCredito);

// A supplier that is a natural person may not use a PIS/COFINS CST that does
// not allow it (warning box); true otherwise, also without supplier or CST.
bool validaPessoaFisicaPisCofins(std::string_view CodigoSituacaoPisCofins, double CodigoFornecedor);

// The ICMS of a desonerated item on base B, rate R and desoneration rate D
// (percentages): T = (B - B * D / 100) * R / 100; ValorICMS is T and
// ValorDesonerado is B * R / 100 - T, each rounded to the cent with ties to
// even, computed exactly.
void calculaValorDesoneracao(rtl::Currency& ValorICMS, rtl::Currency& ValorDesonerado, double BaseICMS,
                             double AliquotaICMS, double AliquotaDesoneracao);

// The DIFAL calculation form ("U" single base, "D" double base): the
// automatic ICMS rule that fits best (when the rules and the unified inbound
// invoice are on), else the fiscal classification's exception form, else the
// supplier's; "U" when none has one, "" when the winner's form is empty.
std::string retornaFormaCalculoDifal(std::string_view CodigoSituacaoTributaria, std::string_view UFOrigem,
                                     std::string_view UFDestino, double CodigoFornecedor, double CodigoMaterial,
                                     double SequencialCategoriaEntrada, double NaturezaEstabelecimento,
                                     double EnquadramentoEstabelecimento, double IdClassificacaoFiscal,
                                     double CodigoNaturezaOperacao, rtl::TDateTime DataEntrada);

// |Aliquota - AliquotaOrigem|, computed by the database.
double calculaDiferencaAliquota(double Aliquota, double AliquotaOrigem);

// The DIFAL base and value as the database's KORVA_MAT.PKG_ITEM_ENTRADA
// computes them (0 for no answer).
rtl::Currency calculaBaseDifAliquota(std::string_view FormaCalculoDifal, double ValorMercadoria,
                                     double DiferencialAliquota, double AliquotaEstadoOrigem,
                                     double AliquotaICMSInterno, double LiberaBaseDifAliquota,
                                     double BaseDiferencialAliquota);
rtl::Currency calculaValorDifAliquota(std::string_view FormaCalculoDifal, double ValorMercadoria,
                                      double BaseDiferencialAliquota, double DiferencialAliquota,
                                      double AliquotaICMSInterno, double AliquotaEstadoOrigem);
// Both outputs start at 0; the base first, then the value on that base.
void calculaDifAliquota(std::string_view FormaCalculoDifal, rtl::Currency& ValorDifAliquota,
                        rtl::Currency& BaseDifAliquota, double ValorMercadoria, double DiferencialAliquota,
                        double AliquotaEstadoOrigem, double AliquotaICMSInterno, double LiberaBaseDifAliquota,
                        double BaseDigitada);

}  // namespace U_NotaEntradaRotinas
