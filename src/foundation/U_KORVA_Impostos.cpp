// ICMS base and value of an inbound item and the tax lookups of the
// inbound item screens.
#include <string>

#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "foundation/detail/Numero.h"
#include "oraemu/Decimal.h"
#include "rtl/Strings.h"

namespace U_KORVA {

using foundation_detail::Consulta;
using foundation_detail::NumeroOuZero;

namespace {

// Bases, shares and taxes are computed in exact decimal on the values as
// they were written, and rounded to the cent with ties to the even
// neighbour: a base whose third decimal is 5 rounds the same however it was
// reached.
using oraemu::Decimal;
using U_Geral::Percentual;
Decimal D(double v) { return U_Geral::Exato(v); }
Decimal Centavos(const Decimal& v) { return v.RoundHalfEven(2); }
const Decimal kCem = Decimal::Of(int64_t(100));

// Country code of the companies whose ICMS is included in the price.
constexpr double kPaisImpostoIncluso = 5860;

}  // namespace

void CalculaBaseICMS(double& Aliquota, double& PercentualReducao, double& BaseICMS, double DescontosNota,
                     double ValorItem, double TotalNota, double DespesasNota, double FreteItem, double IPIItem,
                     double CodigoTipoTributacao, double AjustaRateio, double& DescontoRateio,
                     double& AcrescimoRateio, double& ValorICMS, double Recalcula, double CalculaValor,
                     double SequencialNotaEntrada, double SequencialItemEntrada, double DesconsideraDesconto,
                     double OutraSituacao, double PercentualDiferimento, double DescontoItem,
                     double ModalidadeBase, double ValorPauta, double ValorTotalItem, double OrigemBase) {
    DescontoRateio = 0;
    AcrescimoRateio = 0;
    const Decimal bruto = D(ValorItem) + D(DescontoItem);
    // The item's own discount is unconditional: it stays out of the base
    // unless the category keeps discounts out of the taxes. The invoice's
    // shares are still apportioned by the gross value.
    const Decimal mercadoria = DesconsideraDesconto == 1 ? bruto : D(ValorItem);
    // The item's share V * 100 / T * X / 100 is V * X / T: one division, so
    // an exact half cent stays a tie. An invoice without a total has nothing
    // to apportion by (the shares stay 0).
    if (DescontosNota > 0 && TotalNota != 0)
        DescontoRateio = Centavos(Decimal::Divide(bruto * D(DescontosNota), D(TotalNota))).ToDouble();
    if (DespesasNota > 0 && TotalNota != 0)
        AcrescimoRateio = Centavos(Decimal::Divide(D(DespesasNota) * bruto, D(TotalNota))).ToDouble();
    if (AjustaRateio == 1)
        AjustaRateioNota(DescontoRateio, AcrescimoRateio, bruto.ToDouble(), DescontosNota, DespesasNota,
                         SequencialItemEntrada, SequencialNotaEntrada, ValorTotalItem);

    // The base formula: the goods (or the price list) with IPI, shares and
    // freight, less the reduction.
    auto formula = [&] {
        const Decimal s = (ModalidadeBase == 1 && ValorPauta > 0) ? D(ValorPauta) : mercadoria;
        const Decimal desconto = DesconsideraDesconto == 1 ? Decimal() : D(DescontoRateio);
        const Decimal soma = s + D(IPIItem) + D(AcrescimoRateio) + D(FreteItem) - desconto;
        const Decimal reducao = Centavos(Percentual(soma, D(PercentualReducao)));
        return Centavos(soma - reducao);
    };
    auto montaBase = [&](bool exigeValor) {
        if (!(BaseICMS == 0 || Recalcula == 1)) return false;
        if (exigeValor && bruto.Sign() <= 0) return false;
        BaseICMS = formula().ToDouble();
        return true;
    };
    auto aplicaDiferimento = [&] {
        ValorICMS = Decimal::Divide(D(ValorICMS) * (kCem - D(PercentualDiferimento)), kCem).ToDouble();
    };

    if (CodigoTipoTributacao == 1) {
        const bool montada = montaBase(true);
        if (CalculaValor != 1) return;
        if (NumeroOuZero(RetornaConfiguracao("CODIGO_PAIS_EMPRESA")) != kPaisImpostoIncluso) {
            ValorICMS = Centavos(Percentual(D(BaseICMS), D(Aliquota))).ToDouble();
        } else {
            Consulta q;
            q.Linha("select n.codigo_indice")
                .Linha("  from korva_mat.nota_entrada n")
                .Linha(" where n.sequencial_nota_entrada = :p_sequencial_nota_entrada");
            q.ParamByName("p_sequencial_nota_entrada").SetAsFloat(SequencialNotaEntrada);
            q.Open();
            rtl::Variant indice = q.IsEmpty() ? rtl::Null : q.FieldByName("codigo_indice").Value();
            rtl::Variant nacional = RetornaConfiguracao("MOEDA_NACIONAL");
            // The national currency has no cents.
            bool inteiro = !indice.IsNullOrEmpty() && !nacional.IsNullOrEmpty() && indice.AsFloat() == nacional.AsFloat();
            auto unidade = [&](const Decimal& v) { return v.RoundHalfEven(inteiro ? 0 : 2); };
            // The tax inside an amount: amount / ((rate + 100) / rate) is
            // amount * rate / (rate + 100).
            auto imposto = [&](const Decimal& comImposto) {
                return Aliquota != 0 ? unidade(Decimal::Divide(comImposto * D(Aliquota), D(Aliquota) + kCem))
                                     : Decimal();
            };
            const Decimal base = unidade(D(BaseICMS));
            Decimal icms, liquida;
            if (montada || OrigemBase == kBaseComImposto) {
                icms = imposto(base);
                liquida = base - icms;
            } else {
                // A kept base is already net of the tax: splitting it again
                // would shrink it at every pass. When it is the net of the
                // item's own amount (or that amount itself, kept from before
                // the tax was taken out), the tax is that amount's; otherwise
                // rate % of the base, or the stored tax when it is one that
                // fits, as two amounts a unit apart can share one net.
                liquida = base;
                bool doItem = false;
                if (bruto.Sign() > 0) {
                    const Decimal total = unidade(formula());
                    const Decimal dele = imposto(total);
                    if (base == total - dele || (OrigemBase != kBaseDigitada && base == total)) {
                        icms = dele;
                        liquida = total - dele;
                        doItem = true;
                    }
                }
                if (!doItem) {
                    const Decimal guardado = D(ValorICMS);
                    const bool cabe = PercentualDiferimento == 0 && guardado == unidade(guardado) &&
                                      imposto(base + guardado) == guardado;
                    icms = cabe ? guardado : unidade(Percentual(base, D(Aliquota)));
                }
            }
            ValorICMS = icms.ToDouble();
            BaseICMS = liquida.ToDouble();
        }
        aplicaDiferimento();
    } else if (OutraSituacao == 1) {
        ValorICMS = Centavos(Percentual(D(BaseICMS), D(Aliquota))).ToDouble();
        aplicaDiferimento();
    } else {
        Aliquota = 0;
        PercentualReducao = 0;
        montaBase(false);
        if (CalculaValor == 1) ValorICMS = 0;
    }
}

namespace {

double NumeroDe(const db::TDataSet& d, const char* campo) {
    const db::TField* f = d.FindField(campo);
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

}  // namespace

bool OutraSituacaoICMS(const db::TDataSet& Item, const db::TDataSet& Categoria) {
    const bool transferencia = !Categoria.IsEmpty() && (NumeroDe(Categoria, "NOTA_TRANSFERENCIA_ICMS") == 1 ||
                                                        NumeroDe(Categoria, "POSSUI_REGIME_ESPECIAL") == 1);
    const db::TField* cst = Item.FindField("CODIGO_SITUACAO_TRIBUTARIA");
    return transferencia && cst && !cst->IsNull() && rtl::Trim(cst->AsString()) == "090";
}

ICMSItemEntrada DadosICMSItemEntrada(const db::TDataSet& Item, const db::TDataSet& Categoria) {
    ICMSItemEntrada d;
    d.OutraSituacao = OutraSituacaoICMS(Item, Categoria) ? 1 : 0;
    d.PercentualDiferimento = NumeroDe(Item, "ICMS_DIFERIDO");
    // A percentage typed is the item's discount over its gross value (the
    // screen leaves the value column alone then), rounded as the database
    // rounds the gross.
    const double percentual = NumeroDe(Item, "PERCENTUAL_DESCONTO_ITEM");
    d.DescontoItem =
        percentual != 0
            ? Percentual((D(NumeroDe(Item, "QUANTIDADE_CONVERSAO")) * D(NumeroDe(Item, "VALOR_UNITARIO_ITEM"))).Round(2),
                         D(percentual))
                  .ToDouble()
            : NumeroDe(Item, "VALOR_DESCONTO_ITEM");
    d.ModalidadeBase = NumeroDe(Item, "MODALIDADE_ICMS");
    // Rounded as the database rounds (half away from zero).
    if (NumeroDe(Item, "VALOR_UNITARIO_PAUTA") > 0)
        d.ValorPauta =
            (D(NumeroDe(Item, "QUANTIDADE_CONVERSAO")) * D(NumeroDe(Item, "VALOR_UNITARIO_PAUTA"))).Round(2).ToDouble();
    return d;
}

void AjustaRateioNota(double& ValorDesconto, double& ValorAcrescimo, double ValorItem, double DescontosNota,
                      double DespesasNota, double SequencialItemEntrada, double SequencialNotaEntrada,
                      double ValorTotalItem) {
    Decimal outrosDescontos, outrosAcrescimos;
    {
        Consulta q;
        q.Linha("SELECT * FROM ( ")
            .Linha("SELECT SUM(NVL(I.DESCONTO_NOTA, 0)) OVER () SOMA_DESCONTO, ")
            .Linha("       SUM(NVL(I.DESPESAS_ACESSORIAS, 0)) OVER () SOMA_ACRESCIMO, ")
            .Linha("       SUM(NVL(I.VALOR_TOTAL, 0)) OVER () SOMA_VALOR, ")
            .Linha("       :DESCONTOS DESCONTOS, :DESPESAS DESPESAS ")
            .Linha("  FROM KORVA_MAT.ITEM_ENTRADA I ")
            .Linha(" WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA ")
            .Linha("   AND I.SEQUENCIAL_ITEM_ENTRADA <> :SEQUENCIAL_ITEM_ENTRADA ")
            .Linha("   AND (:DESCONTOS > 0 OR :DESPESAS > 0) ")
            .Linha(" ORDER BY I.VALOR_TOTAL DESC ")
            .Linha(") WHERE ROWNUM = 1 ");
        q.ParamByName("DESCONTOS").SetAsFloat(DescontosNota);
        q.ParamByName("DESPESAS").SetAsFloat(DespesasNota);
        q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(SequencialNotaEntrada);
        q.ParamByName("SEQUENCIAL_ITEM_ENTRADA").SetAsFloat(SequencialItemEntrada);
        q.Open();
        // No other item (or nothing to apportion): no remainder to place.
        // A lone item keeps its own share: the rest of the note's discount
        // and expenses belongs to its services or to the items still to be
        // typed, which would otherwise all land on the first one typed.
        if (q.IsEmpty()) return;
        outrosDescontos = D(NumeroOuZero(q.FieldByName("SOMA_DESCONTO").Value()));
        outrosAcrescimos = D(NumeroOuZero(q.FieldByName("SOMA_ACRESCIMO").Value()));
    }
    // The items' expense shares are their DESPESAS_ACESSORIAS, the column the
    // item's recomputation writes. In exact decimal the sums leave no
    // phantom difference.
    const Decimal difDesconto = D(DescontosNota) - (outrosDescontos + D(ValorDesconto));
    const Decimal difAcrescimo = D(DespesasNota) - (outrosAcrescimos + D(ValorAcrescimo));
    if (difDesconto.IsZero() && difAcrescimo.IsZero()) return;

    // The item being edited ranks by the total it has now, not by its
    // stored one: an item cut from millions to a cent must not take the
    // remainder of a discount spread by its old size (its base would turn
    // negative). Only stored items rank, so a new one still never takes it.
    Consulta q;
    q.Linha("SELECT sequencial_item_entrada ")
        .Linha("  from ( select sequencial_item_entrada ")
        .Linha("  FROM korva_mat.item_entrada  ")
        .Linha(" WHERE sequencial_nota_entrada = :sequencial_nota_entrada ")
        .Linha("  order by decode(sequencial_item_entrada, :sequencial_item_entrada, :valor_total, valor_total) desc ")
        .Linha("  ) where rownum = 1 ");
    q.ParamByName("sequencial_nota_entrada").SetAsFloat(SequencialNotaEntrada);
    q.ParamByName("sequencial_item_entrada").SetAsFloat(SequencialItemEntrada);
    q.ParamByName("valor_total").SetAsFloat(ValorTotalItem);
    q.Open();
    if (q.IsEmpty() || NumeroOuZero(q.FieldByName("sequencial_item_entrada").Value()) != SequencialItemEntrada) return;
    ValorDesconto = (D(ValorDesconto) + difDesconto).ToDouble();
    ValorAcrescimo = (D(ValorAcrescimo) + difAcrescimo).ToDouble();
}

rtl::Variant RetornaOperacaoSTDIEF(std::string_view Tipos, double CodigoNatureza, double ValorImposto) {
    Consulta q;
    q.Linha(" SELECT decode(:p_valorImposto, 0, o.operacao_st_dief_sem, o.operacao_st_dief) operacao_st_dief FROM "
            "korva_mat.natureza_operacao o WHERE o.tipo_natureza in (" +
            std::string(Tipos) + ")" + " AND o.codigo_natureza_operacao = :p_codigo_natureza");
    q.ParamByName("p_valorImposto").SetAsFloat(ValorImposto);
    q.ParamByName("p_codigo_natureza").SetAsFloat(CodigoNatureza);
    q.Open();
    if (q.IsEmpty()) return rtl::Null;
    return q.FieldByName("operacao_st_dief").Value();
}

bool SituacaoTributariaMonofasica(std::string_view CodigoSituacaoTributaria) {
    Consulta q;
    q.Linha("SELECT NVL(S.TRIBUTACAO_MONOFASICA, 0) TRIBUTACAO_MONOFASICA ")
        .Linha("  FROM KORVA_FIS.SITUACAO_TRIBUTARIA S ")
        .Linha(" WHERE S.CODIGO_SITUACAO_TRIBUTARIA = :CODIGO ");
    q.ParamByName("CODIGO").SetAsString(CodigoSituacaoTributaria);
    q.Open();
    if (q.IsEmpty() || NumeroOuZero(q.FieldByName("TRIBUTACAO_MONOFASICA").Value()) != 1) return false;
    if (CodigoSituacaoTributaria.size() < 3) return false;
    int final = rtl::StrToIntDef(CodigoSituacaoTributaria.substr(CodigoSituacaoTributaria.size() - 2), 0);
    return final == 2 || final == 15 || final == 53 || final == 61;
}

int ProdutoTributacaoMonofasica(std::string_view Tipo, double SequencialProduto) {
    Consulta q;
    q.Linha("select korva_ven.pkg_produto_origem_combustivel.produto_tributacao_monofasica(:sequencial_produto")
        .Linha(",:tipo)tributacao_monofasica")
        .Linha(" from korva.dual ");
    q.ParamByName("sequencial_produto").SetAsFloat(SequencialProduto);
    q.ParamByName("tipo").SetAsString(Tipo);
    q.Open();
    if (q.IsEmpty()) return 0;
    return int(NumeroOuZero(q.FieldByName("tributacao_monofasica").Value()));
}

std::string RetornaUnidadeTributavel(double SequencialProduto) {
    Consulta q;
    q.Linha("SELECT CF.UNIDADE_TRIBUTAVEL ")
        .Linha("  FROM KORVA_VEN.PRODUTO P, KORVA_FIS.CLASSIFICACAO_FISCAL CF ")
        .Linha(" WHERE CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL ")
        .Linha("   AND P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO ");
    q.ParamByName("SEQUENCIAL_PRODUTO").SetAsFloat(SequencialProduto);
    q.Open();
    if (q.IsEmpty()) return {};
    return q.FieldByName("UNIDADE_TRIBUTAVEL").AsString();
}

void RetornaDadosCombustivelANP(double& AdRemICMS, double& IndiceMistura, std::string_view CodigoMaterial,
                                rtl::TDateTime DataEntrada) {
    AdRemICMS = 0;
    IndiceMistura = 0;
    Consulta q;
    q.Linha("SELECT C.ADREM_ICMS, C.INDICE_MISTURA ")
        .Linha("  FROM KORVA_VEN.PRODUTO P, KORVA_MAT.MATERIAL M, KORVA_FIS.COMBUSTIVEIS_TRIB_MONOFASIC C ")
        .Linha(" WHERE M.CODIGO_MATERIAL = P.CODIGO_MATERIAL ")
        .Linha("   AND M.CODIGO_UNIDADE_MEDIDA = P.CODIGO_UNIDADE_MEDIDA ")
        .Linha("   AND C.CODIGO_PRODUTO_ANP = M.CODIGO_PRODUTO_ANP ")
        .Linha("   AND P.CODIGO_MATERIAL = :CODIGO_MATERIAL ")
        .Linha("   AND (C.INICIO_VIGENCIA IS NULL OR TRUNC(:DATA_ENTRADA) >= C.INICIO_VIGENCIA) ")
        .Linha("   AND (C.FIM_VIGENCIA IS NULL OR TRUNC(:DATA_ENTRADA) <= C.FIM_VIGENCIA) ");
    q.ParamByName("CODIGO_MATERIAL").SetAsString(CodigoMaterial);
    q.ParamByName("DATA_ENTRADA").SetAsDateTime(DataEntrada);
    q.Open();
    if (q.IsEmpty()) return;
    AdRemICMS = NumeroOuZero(q.FieldByName("ADREM_ICMS").Value());
    IndiceMistura = NumeroOuZero(q.FieldByName("INDICE_MISTURA").Value());
}

void RetornaDadosCombustivelANP(double& AdRemICMS, double& IndiceMistura, double CodigoMaterial,
                                rtl::TDateTime DataEntrada) {
    // Material codes are stored as text; a numeric one is written plainly.
    RetornaDadosCombustivelANP(AdRemICMS, IndiceMistura, rtl::FloatToStr(CodigoMaterial), DataEntrada);
}

}  // namespace U_KORVA
