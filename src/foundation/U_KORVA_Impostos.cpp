// ICMS base and value of an inbound item and the tax lookups of the
// inbound item screens.
#include <string>

#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "foundation/detail/Numero.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"

namespace U_KORVA {

using foundation_detail::Consulta;
using foundation_detail::NumeroOuZero;

namespace {

double Arredonda2(double v) { return rtl::RoundTo(v, -2); }

// Country code of the companies whose ICMS is included in the price.
constexpr double kPaisImpostoIncluso = 5860;

}  // namespace

void CalculaBaseICMS(double& Aliquota, double& PercentualReducao, double& BaseICMS, double DescontosNota,
                     double ValorItem, double TotalNota, double DespesasNota, double FreteItem, double IPIItem,
                     double CodigoTipoTributacao, double AjustaRateio, double& DescontoRateio,
                     double& AcrescimoRateio, double& ValorICMS, double Recalcula, double CalculaValor,
                     double SequencialNotaEntrada, double SequencialItemEntrada, double DesconsideraDesconto,
                     double OutraSituacao, double PercentualDiferimento, double DescontoItem,
                     double ModalidadeBase, double ValorPauta) {
    DescontoRateio = 0;
    AcrescimoRateio = 0;
    double bruto = ValorItem + DescontoItem;
    // An invoice without a total has nothing to apportion by (the shares stay 0).
    if (DescontosNota > 0 && TotalNota != 0) DescontoRateio = Arredonda2(bruto * 100 / TotalNota * DescontosNota / 100);
    if (DespesasNota > 0 && TotalNota != 0) AcrescimoRateio = Arredonda2(DespesasNota * (bruto * 100 / TotalNota) / 100);
    if (AjustaRateio == 1)
        AjustaRateioNota(DescontoRateio, AcrescimoRateio, bruto, DescontosNota, DespesasNota, SequencialItemEntrada,
                         SequencialNotaEntrada);

    auto montaBase = [&](bool exigeValor) {
        if (!(BaseICMS == 0 || Recalcula == 1)) return;
        if (exigeValor && !(bruto > 0)) return;
        double s = (ModalidadeBase == 1 && ValorPauta > 0) ? ValorPauta : bruto;
        double desconto = DesconsideraDesconto == 1 ? 0.0 : DescontoRateio;
        double soma = s + IPIItem + AcrescimoRateio + FreteItem - desconto;
        double reducao = Arredonda2(PercentualReducao * soma / 100);
        BaseICMS = Arredonda2(soma - reducao);
    };
    auto aplicaDiferimento = [&] { ValorICMS = (1 - PercentualDiferimento / 100) * ValorICMS; };

    if (CodigoTipoTributacao == 1) {
        montaBase(true);
        if (CalculaValor != 1) return;
        if (NumeroOuZero(RetornaConfiguracao("CODIGO_PAIS_EMPRESA")) != kPaisImpostoIncluso) {
            ValorICMS = Arredonda2(BaseICMS * Aliquota / 100);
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
            auto unidade = [&](double v) { return inteiro ? double(rtl::Round(v)) : Arredonda2(v); };
            BaseICMS = unidade(BaseICMS);
            ValorICMS = Aliquota != 0 ? unidade(BaseICMS / ((Aliquota + 100) / Aliquota)) : 0.0;
            BaseICMS = BaseICMS - ValorICMS;
        }
        aplicaDiferimento();
    } else if (OutraSituacao == 1) {
        ValorICMS = Arredonda2(BaseICMS * Aliquota / 100);
        aplicaDiferimento();
    } else {
        Aliquota = 0;
        PercentualReducao = 0;
        montaBase(false);
        if (CalculaValor == 1) ValorICMS = 0;
    }
}

void AjustaRateioNota(double& ValorDesconto, double& ValorAcrescimo, double ValorItem, double DescontosNota,
                      double DespesasNota, double SequencialItemEntrada, double SequencialNotaEntrada) {
    double outrosDescontos = 0, outrosAcrescimos = 0;
    {
        Consulta q;
        q.Linha("SELECT * FROM ( ")
            .Linha("SELECT SUM(NVL(I.DESCONTO_NOTA, 0)) OVER () SOMA_DESCONTO, ")
            .Linha("       SUM(NVL(I.ACRESCIMO_NOTA, 0)) OVER () SOMA_ACRESCIMO, ")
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
        if (!q.IsEmpty()) {
            outrosDescontos = NumeroOuZero(q.FieldByName("SOMA_DESCONTO").Value());
            outrosAcrescimos = NumeroOuZero(q.FieldByName("SOMA_ACRESCIMO").Value());
        }
    }
    // Compared in cents so that binary fractions leave no phantom difference.
    double difDesconto = Arredonda2(DescontosNota - (outrosDescontos + ValorDesconto));
    double difAcrescimo = Arredonda2(DespesasNota - (outrosAcrescimos + ValorAcrescimo));
    if (difDesconto == 0 && difAcrescimo == 0) return;

    Consulta q;
    q.Linha("SELECT sequencial_item_entrada ")
        .Linha("  from ( select sequencial_item_entrada ")
        .Linha("  FROM korva_mat.item_entrada  ")
        .Linha(" WHERE sequencial_nota_entrada = :sequencial_nota_entrada ")
        .Linha("  order by valor_total desc ")
        .Linha("  ) where rownum = 1 ");
    q.ParamByName("sequencial_nota_entrada").SetAsFloat(SequencialNotaEntrada);
    q.Open();
    if (q.IsEmpty() || NumeroOuZero(q.FieldByName("sequencial_item_entrada").Value()) != SequencialItemEntrada) return;
    ValorDesconto += difDesconto;
    ValorAcrescimo += difAcrescimo;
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
        .Linha("   AND M.UNIDADE_MEDIDA = P.UNIDADE_MEDIDA ")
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
