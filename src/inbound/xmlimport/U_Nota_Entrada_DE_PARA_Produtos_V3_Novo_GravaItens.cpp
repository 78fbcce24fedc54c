// The posting's item records: one KORVA_MAT.ITEM_ENTRADA row per group of
// RxMemoryDataAux. Per tax the Para situation decides whether rate and base
// are kept (a taxed situation, or one the fiscal tables lack) or zeroed;
// empty bases of an NF-e take the item's standard base, a CT-e's items the
// document total (shared by value over several); values are recomputed from
// base and rate. A CT-e's first
// posting of a category records the freight row's mapping for the next one.
#include <algorithm>
#include <string>
#include <string_view>

#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Params.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/xmlimport/Comum.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "oraemu/Decimal.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"


namespace {

using oraemu::Decimal;

const char* const ColunasItem =
    "SEQUENCIAL_ITEM_ENTRADA, CODIGO_MATERIAL, SEQUENCIAL_NOTA_SAIDA, CODIGO_ALMOXARIFADO, APLICACAO_DIRETA, "
    "CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_NOTA_ENTRADA, UNIDADE_ENTRADA, VALOR_MERCADORIA, VALOR_TOTAL, QUANTIDADE, "
    "QUANTIDADE_CONVERSAO, QUANTIDADE_UND, VALOR_UNITARIO, VALOR_UNITARIO_ITEM, VALOR_IPI, ALIQUOTA_IPI_NFE, "
    "BASE_CALCULO_IPI, CREDITA_IPI, IPI, VALOR_IPI_NFE, ICMS, ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE, CREDITA_ICMS, "
    "CREDITA_ICMS_ST, BASE_CALCULO_ICMS, QUANTIDADE_CAIXA, REDUCAO_ICMS, ALIQUOTA_REDUCAO_ICMS_ST, "
    "CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, BASE_CALCULO_ICMS_ST, ALIQUOTA_ICMS_ST, VALOR_ICMS_ST, "
    "SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, SITUACAO_TRIBUTARIA_COFINS, FORMATO_ICMS_ST_RETIDO, "
    "VALOR_ICMS_ST_RETIDO, BASE_CALCULO_ICMS_ST_RETIDO, ALIQUOTA_ICMS_ST_RETIDO, ALIQUOTA_RED_ICMS_ST_RETIDO, "
    "BASE_CALCULO_FCP_ST, ALIQUOTA_CALCULO_FCP_ST, VALOR_FCP_ST, BASE_CALCULO_FCP_ST_RET, ALIQUOTA_CALCULO_FCP_ST_RET, "
    "VALOR_FCP_ST_RET, ALIQUOTA_PIS, ALIQUOTA_COFINS, ALIQUOTA_PERCENTUAL_PIS, ALIQUOTA_PERCENTUAL_COFINS, "
    "VALOR_PIS_NFE, VALOR_COFINS_NFE, CREDITA_PIS, CREDITA_COFINS, BASE_CALCULO_PIS, BASE_CALCULO_COFINS, "
    "DESCONTO_NOTA, VALOR_DESCONTO_ITEM, DESPESAS_ACESSORIAS, VALOR_FRETE, IMPOSTO_AUTOMATICO, "
    "ID_PARAMETRO_IMP_ENT_ICMS, ID_PARAMETRO_IMP_ENT_IPI, ID_PARAMETRO_IMP_ENT_PISCOFINS, "
    "PERCENTUAL_DESCONTO, PERCENTUAL_ACRESCIMO, VALOR_DESCONTO, VALOR_ACRESCIMO, PERCENTUAL_DESCONTO_ITEM, "
    "ACRESCIMO_NOTA, CREDITO_PRESUMIDO_PIS_COFINS, BASE_CALCULO_ISS, ALIQUOTA_ISS, VALOR_ISS, "
    "TRIBUTACAO_ALTERADA_MANUAL, NUMERO_PARCELA_CIAP_BEM, VALOR_ORIGINAL_CIAP_BEM, DESPESAS_ADUANEIRAS, "
    "BASE_CALCULO_IMPORTACAO, VALOR_IMPOSTO_IMPORTACAO, IOF, LIBERADO_VALOR_PIS_NFE, LIBERADO_VALOR_COFINS_NFE, "
    "CODIGO_TIPO_CREDITO, CODIGO_BASE_CREDITO, DESTACA_IPI_BASE_CALCULO_ICMS, LIBERADO_VALOR_ICMS_NFE, "
    "LIBERADO_VALOR_IPI_NFE, LIBERADO_VALOR_ISS";

// The parameters given one by one, in the columns' order up to the rule ids.
const char* const ParametrosItem[] = {
    "SEQUENCIAL_ITEM_ENTRADA", "CODIGO_MATERIAL", "SEQUENCIAL_NOTA_SAIDA", "CODIGO_ALMOXARIFADO", "APLICACAO_DIRETA",
    "CODIGO_UNIDADE_MEDIDA", "SEQUENCIAL_NOTA_ENTRADA", "UNIDADE_ENTRADA", "VALOR_MERCADORIA", "VALOR_TOTAL",
    "QUANTIDADE", "QUANTIDADE_CONVERSAO", "QUANTIDADE_UND", "VALOR_UNITARIO", "VALOR_UNITARIO_ITEM", "VALOR_IPI",
    "ALIQUOTA_IPI_NFE", "BASE_CALCULO_IPI", "CREDITA_IPI", "IPI", "VALOR_IPI_NFE", "ICMS", "ALIQUOTA_ICMS_NFE",
    "VALOR_ICMS_NFE", "CREDITA_ICMS", "CREDITA_ICMS_ST", "BASE_CALCULO_ICMS", "QUANTIDADE_CAIXA", "REDUCAO_ICMS",
    "ALIQUOTA_REDUCAO_ICMS_ST", "CODIGO_NATUREZA_OPERACAO", "CODIGO_SITUACAO_TRIBUTARIA", "BASE_CALCULO_ICMS_ST",
    "ALIQUOTA_ICMS_ST", "VALOR_ICMS_ST", "SITUACAO_TRIBUTARIA_IPI", "SITUACAO_TRIBUTARIA_PIS",
    "SITUACAO_TRIBUTARIA_COFINS", "FORMATO_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO", "BASE_CALCULO_ICMS_ST_RETIDO",
    "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO", "BASE_CALCULO_FCP_ST", "ALIQUOTA_CALCULO_FCP_ST",
    "VALOR_FCP_ST", "BASE_CALCULO_FCP_ST_RET", "ALIQUOTA_CALCULO_FCP_ST_RET", "VALOR_FCP_ST_RET", "ALIQUOTA_PIS",
    "ALIQUOTA_COFINS", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_PIS_NFE", "VALOR_COFINS_NFE",
    "CREDITA_PIS", "CREDITA_COFINS", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS", "DESCONTO_NOTA",
    "VALOR_DESCONTO_ITEM", "DESPESAS_ACESSORIAS", "VALOR_FRETE", "IMPOSTO_AUTOMATICO", "ID_PARAMETRO_IMP_ENT_ICMS",
    "ID_PARAMETRO_IMP_ENT_IPI", "ID_PARAMETRO_IMP_ENT_PISCOFINS"};

// The columns the older screen's reduced item record leaves out: the
// remittance note, the boxes, the retained ST and the FCP.
bool ForaDoItemReduzido(std::string_view c) {
    static const char* const fora[] = {"SEQUENCIAL_NOTA_SAIDA", "QUANTIDADE_CAIXA", "FORMATO_ICMS_ST_RETIDO",
                                       "VALOR_ICMS_ST_RETIDO", "BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO",
                                       "ALIQUOTA_RED_ICMS_ST_RETIDO", "BASE_CALCULO_FCP_ST", "ALIQUOTA_CALCULO_FCP_ST",
                                       "VALOR_FCP_ST", "BASE_CALCULO_FCP_ST_RET", "ALIQUOTA_CALCULO_FCP_ST_RET",
                                       "VALOR_FCP_ST_RET"};
    for (const char* f : fora)
        if (c == f) return true;
    return false;
}

std::string ColunasDoItem(bool Reduzido) {
    if (!Reduzido) return ColunasItem;
    // The reduced record keeps the item's ICMS situation as well.
    std::string out = "SITUACAO_TRIBUTARIA_ICMS";
    const std::string todas = ColunasItem;
    for (size_t i = 0; i < todas.size();) {
        const size_t fim = std::min(todas.find(',', i), todas.size());
        const std::string n = rtl::Trim(todas.substr(i, fim - i));
        if (!ForaDoItemReduzido(n)) out += ", " + n;
        i = fim + 1;
    }
    return out;
}

// Reduzido: the older screen's record, its total as given, no IPI-in-base
// flag and the PIS/COFINS releases following the automatic taxes too.
std::string ValoresItem(bool Reduzido) {
    std::string v = Reduzido ? ":SITUACAO_TRIBUTARIA_ICMS" : "";
    for (const char* p : ParametrosItem) {
        const std::string n = p;
        if (Reduzido && ForaDoItemReduzido(n)) continue;
        if (!v.empty()) v += ", ";
        if (n == "SEQUENCIAL_NOTA_SAIDA")
            v += "DECODE(:SEQUENCIAL_NOTA_SAIDA, 0, NULL, :SEQUENCIAL_NOTA_SAIDA)";
        else if (n == "VALOR_TOTAL" && !Reduzido)
            v += "CASE WHEN (NVL(:VALOR_IPI,0)>0) AND (:VALOR_TOTAL = :VALOR_MERCADORIA) THEN :VALOR_TOTAL + "
                 "NVL(:VALOR_IPI,0) ELSE :VALOR_TOTAL END";
        else
            v += ":" + n;
    }
    // The fixed zeros (the last two the PIS/COFINS releases), the CFOP's
    // smallest credit type and base, the material's IPI-in-ICMS-base flag
    // and the release flags.
    for (int i = 0; i < 17; ++i) v += ", 0";
    v += Reduzido ? ", :IMPOSTO_AUTOMATICO, :IMPOSTO_AUTOMATICO" : ", 0, 0";
    v += ", (SELECT MIN(T.CODIGO_TIPO_CREDITO) FROM KORVA_MAT.NATUREZA_OPERACAO N, KORVA_FIS.TIPO_CREDITO_CFOP T"
         " WHERE N.CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO"
         " AND T.CODIGO_NATUREZA_OPERACAO(+) = N.CODIGO_NATUREZA_OPERACAO)";
    v += ", (SELECT MIN(B.CODIGO_BASE_CREDITO) FROM KORVA_MAT.NATUREZA_OPERACAO N, KORVA_FIS.BASE_CREDITO_CFOP B"
         " WHERE N.CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO"
         " AND B.CODIGO_NATUREZA_OPERACAO(+) = N.CODIGO_NATUREZA_OPERACAO)";
    v += Reduzido ? ", 0"
                  : ", (SELECT V.DESTACA_IPI_BASE_CALCULO_ICMS FROM KORVA_MAT.V_MATERIAL V WHERE V.CODIGO_MATERIAL = "
                    ":CODIGO_MATERIAL)";
    v += ", :IMPOSTO_AUTOMATICO, :IMPOSTO_AUTOMATICO, :IMPOSTO_AUTOMATICO";
    return v;
}

using xmlimport_detail::NumeroCampo;
using xmlimport_detail::TextoCampo;
using xmlimport_detail::TresDigitos;
Decimal Cem() { return Decimal::Of(int64_t(100)); }

// The situation's taxation type, and a further column, of the fiscal table;
// Achou false when it lacks the code.
struct Situacao {
    bool Achou = false;
    int Tipo = 0;
    int Outro = 0;
    int Terceiro = 0;
};
Situacao LeSituacao(const std::string& SQL, const std::string& Codigo, const char* Outro = nullptr,
                    const char* Terceiro = nullptr, const rtl::Variant& Empresa = rtl::Variant(),
                    const char* ParametroCodigo = "CODIGO") {
    foundation_detail::Consulta q;
    q.Linha(SQL);
    q.ParamByName(ParametroCodigo).SetAsString(Codigo);
    if (!Empresa.IsNullOrEmpty()) q.ParamByName("CODIGO_EMPRESA").SetValue(Empresa);
    q.Open();
    Situacao s;
    if (q.IsEmpty()) return s;
    s.Achou = true;
    s.Tipo = q.FieldByName("CODIGO_TIPO_TRIBUTACAO").AsInteger();
    if (Outro) s.Outro = q.FieldByName(Outro).AsInteger();
    if (Terceiro) s.Terceiro = q.FieldByName(Terceiro).AsInteger();
    return s;
}

// The material's DESTACA_IPI_BASE_CALCULO_ICMS, the flag its item record
// takes (0 when it has none).
double DestacaIPIBaseICMS(const std::string& Material) {
    foundation_detail::Consulta q;
    q.Linha("SELECT V.DESTACA_IPI_BASE_CALCULO_ICMS FROM KORVA_MAT.V_MATERIAL V WHERE V.CODIGO_MATERIAL = "
            ":CODIGO_MATERIAL");
    q.ParamByName("CODIGO_MATERIAL").SetAsString(Material);
    q.Open();
    return q.IsEmpty() ? 0 : q.FieldByName("DESTACA_IPI_BASE_CALCULO_ICMS").AsFloat();
}

}  // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::QuantidadesItemGravacao(db::TQuery& q, db::TDataSet& g) {
    const Decimal convertida = NumeroCampo(g, "QuantidadeConvertida");
    auto P = [&q](const char* nome) -> db::TParam& { return q.ParamByName(nome); };
    if (convertida.Sign() > 0) {
        P("QUANTIDADE").SetAsFloat(convertida.ToDouble());
        P("QUANTIDADE_CONVERSAO").SetAsFloat(g.FieldByName("ProdutoQtde").AsFloat());
        P("QUANTIDADE_UND").SetAsFloat(convertida.ToDouble());
        P("VALOR_UNITARIO").SetAsFloat(Decimal::Divide(NumeroCampo(g, "ProdutoValor"), convertida).ToDouble());
    } else {
        for (const char* c : {"QUANTIDADE", "QUANTIDADE_CONVERSAO", "QUANTIDADE_UND"}) P(c).SetAsFloat(0);
        P("VALOR_UNITARIO").SetAsFloat(g.FieldByName("ProdutoUnitario").AsFloat());
    }
}

int TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::CreditoItemGravacao(bool /*Tributado*/, int DaCategoria) {
    return DaCategoria;
}

double TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::retornaQtd(const std::string& unidade, double qtdeConvertida,
                                                            double produtoQtde, double codigoMaterial) {
    if (calcula_qtd != 0) return qtdeConvertida;
    foundation_detail::Consulta q;
    q.Linha("SELECT korva_mat.f_fator_conversao_compra(:cod_material,:unidade) FATOR_CONVERSAO FROM Dual");
    q.ParamByName("cod_material").SetAsFloat(codigoMaterial);
    q.ParamByName("unidade").SetAsString(unidade);
    q.Open();
    // A unit without a conversion counts as the material's own.
    const db::TField& fator = q.FieldByName("FATOR_CONVERSAO");
    return (fator.IsNull() ? 1.0 : fator.AsFloat()) * produtoQtde;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaItensNota(double Nota) {
    const bool cte = TipoDocumento() == "CTe";
    const bool reduzido = ItemReduzidoGravacao();
    const double totalNota = ValorTotal.empty() ? 0 : xmlimport_detail::ValorXML(ValorTotal).ToDouble();
    db::TQuery& q = *Q_InsereItemNota;
    q.Close();
    q.SQL().Clear();
    q.SQL().Add("INSERT INTO KORVA_MAT.ITEM_ENTRADA (" + ColunasDoItem(reduzido) + ")");
    q.SQL().Add("VALUES (" + ValoresItem(reduzido) + ")");
    db::TDataSet& g = *RxMemoryDataAux;
    // A CT-e's total is its items' tax base, shared by their values when its
    // components are booked as several items: each the difference of the
    // rounded shares through it and before it, so the bases add up to the
    // CT-e's total instead of each item carrying all of it.
    Decimal valoresCTe, antesCTe;
    if (cte)
        for (g.First(); !g.Eof(); g.Next()) valoresCTe = valoresCTe + NumeroCampo(g, "ProdutoValor");
    for (g.First(); !g.Eof(); g.Next()) {
        const Decimal valorGrupo = NumeroCampo(g, "ProdutoValor");
        auto ateCTe = [&](const Decimal& v) {
            return Decimal::Divide(Decimal::Of(totalNota) * v, valoresCTe).RoundHalfEven(2);
        };
        const Decimal parteCTe = valoresCTe.Sign() > 0 ? ateCTe(antesCTe + valorGrupo) - ateCTe(antesCTe)
                                                       : Decimal::Of(totalNota);
        antesCTe = antesCTe + valorGrupo;
        auto P = [&q](const char* nome) -> db::TParam& { return q.ParamByName(nome); };
        auto F = [&g](const char* c) { return g.FieldByName(c).AsFloat(); };
        auto Poe = [&g](const char* c, const Decimal& v) {
            if (g.State() != db::dsEdit) g.Edit();
            g.FieldByName(c).SetAsFloat(v.ToDouble());
        };
        // The standard base: value less discount plus expenses and freight,
        // each rounded to the cent first.
        const Decimal padrao = NumeroCampo(g, "ProdutoValor").RoundHalfEven(2) - NumeroCampo(g, "DescontoItem").RoundHalfEven(2) +
                               NumeroCampo(g, "DespesasAcessorias").RoundHalfEven(2) + NumeroCampo(g, "ValorFrete").RoundHalfEven(2);
        auto base = [&](const char* campo) {
            if (cte) return parteCTe;
            Decimal b = NumeroCampo(g, campo);
            if (b.IsZero()) {
                b = padrao;
                Poe(campo, b);
            }
            return b;
        };

        P("SEQUENCIAL_ITEM_ENTRADA").SetAsFloat(U_KORVA::RetornaSequencia("KORVA_MAT.SQ_ITEM_ENTRADA"));
        const std::string produto = TextoCampo(g, "ProdutoPara");
        P("CODIGO_MATERIAL").SetAsString(produto);
        if (!reduzido)
            P("SEQUENCIAL_NOTA_SAIDA")
                .SetAsFloat(vRealizaApontamentoRetornoNotaRemessa == 1 ? F("SequencialNotaSaida") : 0);
        if (!AlmoxarifadoPermitido(rtl::StrToFloat(produto), F("CodigoAlmoxarifado"))) rtl::Abort();
        P("CODIGO_ALMOXARIFADO").SetAsFloat(F("CodigoAlmoxarifado"));
        P("APLICACAO_DIRETA").SetAsFloat(F("AplicacaoDireta"));
        validaUnidadeMedida(TextoCampo(g, "UnidadeMaterial"));
        P("CODIGO_UNIDADE_MEDIDA").SetAsString(TextoCampo(g, "UnidadeMaterial"));
        P("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(Nota);
        P("UNIDADE_ENTRADA").SetAsString(TextoCampo(g, "UnidadeEstoque"));
        const Decimal mercadoria = NumeroCampo(g, "ProdutoValor") - NumeroCampo(g, "DescontoItem");
        P("VALOR_MERCADORIA").SetAsFloat(mercadoria.ToDouble());
        P("VALOR_TOTAL").SetAsFloat(mercadoria.ToDouble());
        QuantidadesItemGravacao(q, g);
        P("VALOR_UNITARIO_ITEM").SetAsFloat(F("ProdutoUnitario"));

        // IPI: the value as the document gave it stays in VALOR_IPI.
        const Situacao ipi = LeSituacao(
            "SELECT CODIGO_TIPO_TRIBUTACAO FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = :CODIGO",
            TresDigitos(TextoCampo(g, "IpiPara")));
        const double valorIPI = F("ValorIPI");
        P("VALOR_IPI").SetAsFloat(valorIPI);
        Decimal aliquotaIPI, baseIPI;
        if (!(ipi.Achou && ipi.Tipo != 1)) {
            aliquotaIPI = NumeroCampo(g, "AliquotaIPI");
            baseIPI = base("BaseCalculoIPI");
            geraCustoMedio = true;
        }
        P("ALIQUOTA_IPI_NFE").SetAsFloat(aliquotaIPI.ToDouble());
        P("BASE_CALCULO_IPI").SetAsFloat(baseIPI.ToDouble());
        P("CREDITA_IPI").SetAsFloat(CreditoItemGravacao(!(ipi.Achou && ipi.Tipo != 1), V_Categoria_CreditaIPI));
        P("IPI").SetAsFloat(F("AliquotaIPI"));
        if (aliquotaIPI.Sign() > 0) Poe("ValorIPI", Decimal::Divide(baseIPI * aliquotaIPI, Cem()));
        P("VALOR_IPI_NFE").SetAsFloat(F("ValorIPI"));

        // ICMS.
        const Situacao icms = LeSituacao("SELECT CODIGO_TIPO_TRIBUTACAO, SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO "
                                         "FROM KORVA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO",
                                         TresDigitos(TextoCampo(g, "IcmsPara")), "SUBSTITUICAO_TRIBUTARIA");
        if (icms.Achou && icms.Tipo != 1) {
            for (const char* c : {"ICMS", "ALIQUOTA_ICMS_NFE", "VALOR_ICMS_NFE"}) P(c).SetAsFloat(0);
        } else {
            // Under the automatic rules the grid holds the rule's rate but
            // no ICMS value: the group's base and value are computed here,
            // or every taxed item would be stored without its ICMS. The IPI
            // enters the base as the item screen puts it there: the item's
            // VALOR_IPI, when the flag its record stores says so (the older
            // screen's record stores none).
            if (vImpostoEntradaAutomatico && !cte) {
                double aliquota = F("AliquotaIcms"), reducao = F("ReducaoIcms"), baseIcms = F("BaseCalculoIcms");
                double desconto = 0, acrescimo = 0, valorIcms = 0;
                const double ipiNaBase = U_KORVA::IPINaBaseICMS(reduzido ? 0 : DestacaIPIBaseICMS(produto), valorIPI);
                U_KORVA::CalculaBaseICMS(aliquota, reducao, baseIcms, 0,
                                         (NumeroCampo(g, "ProdutoValor") - NumeroCampo(g, "DescontoItem") +
                                          NumeroCampo(g, "DespesasAcessorias")).ToDouble(),
                                         totalNota, 0, F("ValorFrete"), ipiNaBase, icms.Achou ? icms.Tipo : 1, 0,
                                         desconto, acrescimo, valorIcms, 0, 1, Nota, 0, 0, 0, 0, 0, 0, 0, 0,
                                         U_KORVA::kBaseComImposto);
                Poe("BaseCalculoIcms", Decimal::Of(baseIcms));
                Poe("ValorIcms", Decimal::Of(valorIcms));
            }
            P("ICMS").SetAsFloat(F("AliquotaIcms"));
            P("ALIQUOTA_ICMS_NFE").SetAsFloat(F("AliquotaIcms"));
            P("VALOR_ICMS_NFE").SetAsFloat(F("ValorIcms"));
            geraCustoMedio = true;
        }
        P("CREDITA_ICMS").SetAsFloat(CreditoItemGravacao(!(icms.Achou && icms.Tipo != 1), V_Categoria_CreditaICMS));
        P("CREDITA_ICMS_ST").SetAsFloat(icms.Outro == 1 ? 1 : 0);
        if (icms.Outro == 1) geraCustoMedio = true;
        P("BASE_CALCULO_ICMS").SetAsFloat(base("BaseCalculoIcms").ToDouble());

        if (!reduzido) P("QUANTIDADE_CAIXA").SetAsFloat(F("QtdeCxPc"));
        P("REDUCAO_ICMS").SetAsFloat(F("ReducaoIcms"));
        P("ALIQUOTA_REDUCAO_ICMS_ST").SetAsFloat(F("ReducaoIcms"));
        P("CODIGO_NATUREZA_OPERACAO").SetAsFloat(rtl::StrToFloat(TextoCampo(g, "CfopPara")));
        P("CODIGO_SITUACAO_TRIBUTARIA").SetAsString(TextoCampo(g, "IcmsPara"));
        if (reduzido) P("SITUACAO_TRIBUTARIA_ICMS").SetAsString(TextoCampo(g, "IcmsPara"));
        P("BASE_CALCULO_ICMS_ST").SetAsFloat(F("BaseCalculoIcmsST"));
        P("ALIQUOTA_ICMS_ST").SetAsFloat(F("AliquotaIcmsST"));
        P("VALOR_ICMS_ST").SetAsFloat(F("ValorIcmsST"));
        P("SITUACAO_TRIBUTARIA_IPI").SetAsString(TextoCampo(g, "IpiPara"));
        P("SITUACAO_TRIBUTARIA_PIS").SetAsString(TextoCampo(g, "CofinsPara"));
        P("SITUACAO_TRIBUTARIA_COFINS").SetAsString(TextoCampo(g, "CofinsPara"));
        if (!reduzido) {
            for (const char* c : {"FORMATO_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO"}) {
                P(c).DataType = db::ftFloat;
                if (g.FieldByName(c).IsNull())
                    P(c).Clear();
                else
                    P(c).SetAsFloat(F(c));
            }
            for (const char* c : {"BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO",
                                  "BASE_CALCULO_FCP_ST", "ALIQUOTA_CALCULO_FCP_ST", "VALOR_FCP_ST",
                                  "BASE_CALCULO_FCP_ST_RET", "ALIQUOTA_CALCULO_FCP_ST_RET", "VALOR_FCP_ST_RET"})
                P(c).SetAsFloat(F(c));
        }

        // PIS and COFINS under one situation; the older screen credits every
        // taxed one.
        const Situacao pis =
            reduzido ? LeSituacao("SELECT CODIGO_TIPO_TRIBUTACAO,        TRIBUTADO_ALIQUOTA_ZERO   FROM "
                                  "KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS  WHERE CODIGO_SITUACAO_PIS_COFINS = "
                                  ":CODIGO_SITUACAO_PIS_COFINS",
                                  TextoCampo(g, "CofinsPara"), "TRIBUTADO_ALIQUOTA_ZERO", nullptr, rtl::Variant(),
                                  "CODIGO_SITUACAO_PIS_COFINS")
                     : LeSituacao("SELECT S.CODIGO_TIPO_TRIBUTACAO, S.TRIBUTADO_ALIQUOTA_ZERO, S.INCIDE_CUSTO_MEDIO, "
                                  "E.INCIDENCIA_TRIB_PIS_COFINS FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S, "
                                  "KORVA_FIS.EMPRESA E WHERE S.CODIGO_SITUACAO_PIS_COFINS = :CODIGO AND "
                                  "E.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                                  TextoCampo(g, "CofinsPara"), "TRIBUTADO_ALIQUOTA_ZERO", "INCIDE_CUSTO_MEDIO",
                                  rtl::Variant(CodigoEmpresa));
        Decimal aliquotaPIS, aliquotaCOFINS;
        if (pis.Achou && (pis.Tipo != 1 || pis.Outro == 1)) {
            for (const char* c : {"ALIQUOTA_PIS", "ALIQUOTA_COFINS", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE",
                                  "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE", "CREDITA_COFINS", "CREDITA_PIS"})
                P(c).SetAsFloat(0);
        } else {
            aliquotaPIS = NumeroCampo(g, "AliquotaPis");
            aliquotaCOFINS = NumeroCampo(g, "AliquotaCofins");
            P("ALIQUOTA_PIS").SetAsFloat(aliquotaPIS.ToDouble());
            P("ALIQUOTA_PERCENTUAL_PIS").SetAsFloat(aliquotaPIS.ToDouble());
            P("ALIQUOTA_COFINS").SetAsFloat(aliquotaCOFINS.ToDouble());
            P("ALIQUOTA_PERCENTUAL_COFINS").SetAsFloat(aliquotaCOFINS.ToDouble());
            P("VALOR_PIS_NFE").SetAsFloat(F("ValorPIS"));
            P("VALOR_COFINS_NFE").SetAsFloat(F("ValorCofins"));
            const int credita = reduzido || (pis.Tipo == 1 && pis.Terceiro == 1) ? 1 : 0;
            P("CREDITA_COFINS").SetAsFloat(credita);
            P("CREDITA_PIS").SetAsFloat(credita);
            geraCustoMedio = true;
        }
        // A CT-e's bases are taken as they are.
        auto basePIS = [&](const char* campo) {
            Decimal b = NumeroCampo(g, campo);
            if (!cte && b.IsZero()) {
                b = padrao;
                Poe(campo, b);
            }
            return b;
        };
        const Decimal bPIS = basePIS("BaseCalculoPIS"), bCOFINS = basePIS("BaseCalculoCofins");
        P("BASE_CALCULO_PIS").SetAsFloat(bPIS.ToDouble());
        P("BASE_CALCULO_COFINS").SetAsFloat(bCOFINS.ToDouble());
        if (aliquotaPIS.Sign() > 0) {
            Poe("ValorPIS", Decimal::Divide(bPIS * aliquotaPIS, Cem()));
            P("VALOR_PIS_NFE").SetAsFloat(F("ValorPIS"));
        }
        if (aliquotaCOFINS.Sign() > 0) {
            Poe("ValorCofins", Decimal::Divide(bCOFINS * aliquotaCOFINS, Cem()));
            P("VALOR_COFINS_NFE").SetAsFloat(F("ValorCofins"));
        }

        P("DESCONTO_NOTA").SetAsFloat(0);
        P("VALOR_DESCONTO_ITEM").SetAsFloat(F("DescontoItem"));
        P("DESPESAS_ACESSORIAS").SetAsFloat(F("DespesasAcessorias"));
        P("VALOR_FRETE").SetAsFloat(F("ValorFrete"));
        P("IMPOSTO_AUTOMATICO").SetAsFloat(vImpostoEntradaAutomatico ? 0 : 1);
        for (auto [p, c] : {std::pair{"ID_PARAMETRO_IMP_ENT_ICMS", "id_parametro_imp_ent_ICMS"},
                            {"ID_PARAMETRO_IMP_ENT_IPI", "id_parametro_imp_ent_IPI"},
                            {"ID_PARAMETRO_IMP_ENT_PISCOFINS", "id_parametro_imp_ent_PISCOFINS"}}) {
            P(p).DataType = db::ftFloat;
            if (vImpostoEntradaAutomatico && !g.FieldByName(c).IsNull())
                P(p).SetAsFloat(F(c));
            else
                P(p).Clear();
        }
        if (g.State() == db::dsEdit) g.Post();
        q.Prepare();
        q.ExecSQL();
        if (cte) gravaParametrosCte();
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::gravaParametrosCte() {
    db::TQuery& p = *Q_parametros_cte;
    if ((p.Active() && !p.IsEmpty()) || ParametroCteGravadoTela()) return;
    p.Close();
    p.SQL().Clear();
    p.SQL().Add(
        "SELECT t.sequencial_categoria_entrada, t.material_descricao_de, t.codigo_material, t.unidade_medida, "
        "t.cst_icms, t.aliquota_icms, t.cst_ipi, t.aliquota_ipi, t.cst_pis_cofins, t.aliquota_pis, t.aliquota_cofins, "
        "replace(m.nome,'Ç','C') descricao_material, m.aplicacao_direta, m.id_classificacao_fiscal FROM "
        "korva_mat.parametro_import_xml_cte t, korva_mat.material m WHERE t.codigo_material = m.codigo_material AND "
        "t.sequencial_categoria_entrada = :sequencial_categoria_entrada AND t.material_Descricao_de = "
        "upper(:material_descricao_de)");
    p.ParamByName("sequencial_categoria_entrada").SetValue(SeqCategoriaEntrada());
    // The row of the item just inserted: with several components the
    // grid's current row is another component's.
    std::string descricao = RxMemoryData->FieldByName("ProdutoDescricao").AsString();
    if (db::TDataSet& g = *RxMemoryDataAux; g.Active() && !g.IsEmpty()) {
        const rtl::Variant linha = RxMemoryData->Lookup("id_item", g.FieldByName("id_item").Value(), "ProdutoDescricao");
        if (!linha.IsNull()) descricao = rtl::VarToStr(linha);
    }
    p.ParamByName("material_descricao_de").SetAsString(descricao);
    p.Open();
    if (!p.IsEmpty()) return;
    // The item just inserted gives the values.
    db::TQuery& item = *Q_InsereItemNota;
    foundation_detail::Consulta q;
    q.Linha("begin")
        .Linha("  insert into korva_mat.parametro_import_xml_cte (id_parametro_import_xml_cte, "
               "sequencial_categoria_entrada, material_descricao_de, codigo_material, unidade_medida, cst_icms, "
               "aliquota_icms, cst_ipi, aliquota_ipi, cst_pis_cofins, aliquota_pis, aliquota_cofins)")
        .Linha("  values (:ID_PARAMETRO_IMPORT_XML_CTE, :SEQUENCIAL_CATEGORIA_ENTRADA, upper(:MATERIAL_DESCRICAO_DE), "
               ":CODIGO_MATERIAL, :UNIDADE_MEDIDA, :CST_ICMS, :ALIQUOTA_ICMS, :CST_IPI, :ALIQUOTA_IPI, "
               ":CST_PIS_COFINS, :ALIQUOTA_PIS, :ALIQUOTA_COFINS);")
        .Linha("end;");
    q.ParamByName("ID_PARAMETRO_IMPORT_XML_CTE")
        .SetAsFloat(U_KORVA::RetornaSequencia("KORVA_MAT.SQ_PARAMETRO_IMPORT_XML_CTE"));
    q.ParamByName("SEQUENCIAL_CATEGORIA_ENTRADA").SetValue(SeqCategoriaEntrada());
    q.ParamByName("MATERIAL_DESCRICAO_DE").SetAsString(descricao);
    for (auto [para, de] : {std::pair{"CODIGO_MATERIAL", "CODIGO_MATERIAL"}, {"UNIDADE_MEDIDA", "CODIGO_UNIDADE_MEDIDA"},
                            {"CST_ICMS", "CODIGO_SITUACAO_TRIBUTARIA"}, {"ALIQUOTA_ICMS", "ALIQUOTA_ICMS_NFE"},
                            {"CST_IPI", "SITUACAO_TRIBUTARIA_IPI"}, {"ALIQUOTA_IPI", "ALIQUOTA_IPI_NFE"},
                            {"CST_PIS_COFINS", "SITUACAO_TRIBUTARIA_PIS"}, {"ALIQUOTA_PIS", "ALIQUOTA_PIS"},
                            {"ALIQUOTA_COFINS", "ALIQUOTA_COFINS"}})
        q.ParamByName(para).SetValue(item.ParamByName(de).Value());
    q.ExecSQL();
    ParametroCteGravadoTela() = true;
}
