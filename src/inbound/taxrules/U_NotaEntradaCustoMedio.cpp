#include "inbound/taxrules/U_NotaEntradaCustoMedio.h"

#include <set>
#include <string>
#include <vector>

#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/Params.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/taxrules/U_NotaEntradaRotinas.h"
#include "rtl/Currency.h"
#include "rtl/Strings.h"

namespace U_NotaEntradaCustoMedio {

namespace {

using oraemu::Decimal;

const Decimal kCem = Decimal::Of(int64_t(100));

Decimal Num(const db::TDataSet& d, const char* campo) {
    const db::TField* f = d.FindField(campo);
    return f && !f->IsNull() ? U_Geral::Exato(f->AsFloat()) : Decimal();
}
double Dbl(const db::TDataSet& d, const char* campo) { return Num(d, campo).ToDouble(); }
std::string Txt(const db::TDataSet& d, const char* campo) {
    const db::TField* f = d.FindField(campo);
    return f && !f->IsNull() ? f->AsString() : std::string();
}
bool Um(const db::TDataSet& d, const char* campo) { return Num(d, campo) == Decimal::Of(int64_t(1)); }
// The amount as "0.00" formats it and reads it back.
Decimal R2(const Decimal& v) { return v.Round(2); }
Decimal Pct(const Decimal& a, const Decimal& b) { return Decimal::Divide(a * b, kCem); }
void Poe(db::TDataSet& d, const char* campo, const Decimal& v) { d.FieldByName(campo).SetAsFloat(v.ToDouble()); }

// One invoice of the complement chain: its key, company, partner and
// whether its category is a return.
struct Elo {
    rtl::Variant nota, empresa, parceiro, devolucao;
};

// The chain's queries over KORVA_MAT.NOTA_ENTRADA: the invoice the given one
// complements (Origem) or the one that complements it; the partner is the
// supplier, or the customer of a return category.
const char* const kParceiro = "DECODE(NVL(C.DEVOLUCAO, 0), 0, NE2.CODIGO_FORNECEDOR, NE2.CODIGO_CLIENTE)";

bool Proximo(bool origem, Elo& e) {
    foundation_detail::Consulta q;
    q.Linha(std::string("SELECT NE2.SEQUENCIAL_NOTA_ENTRADA, NE2.CODIGO_EMPRESA, NE2.NOTA_ENTRADA, NE2.SERIE, ") +
            kParceiro + " COD_CLI_FOR, NVL(C.DEVOLUCAO, 0) DEVOLUCAO" +
            (origem ? "" : ", NE2.CODIGO_FORNECEDOR, NE2.CODIGO_CLIENTE"))
        .Linha("  FROM KORVA_MAT.NOTA_ENTRADA NE, KORVA_MAT.NOTA_ENTRADA NE2, KORVA_MAT.CATEGORIA_NOTA_ENTRADA C")
        .Linha(" WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND NE.CODIGO_EMPRESA = :EMPRESA")
        .Linha("   AND NE2.CODIGO_EMPRESA = NE.CODIGO_EMPRESA")
        .Linha(origem ? "   AND NE2.NOTA_ENTRADA = NE.NOTA_COMPLEMENTO AND NE2.SERIE = NE.SERIE_COMPLEMENTO"
                      : "   AND NE2.NOTA_COMPLEMENTO = NE.NOTA_ENTRADA AND NE2.SERIE_COMPLEMENTO = NE.SERIE")
        .Linha("   AND C.SEQUENCIAL_CATEGORIA_ENTRADA(+) = NE2.SEQUENCIAL_CATEGORIA_ENTRADA")
        .Linha("   AND DECODE(:DEVOLUCAO, 0, NE2.CODIGO_FORNECEDOR, NE2.CODIGO_CLIENTE) = :CLI_FOR")
        .Linha(" ORDER BY NE2.SEQUENCIAL_NOTA_ENTRADA");
    q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(e.nota);
    q.ParamByName("EMPRESA").SetValue(e.empresa);
    q.ParamByName("DEVOLUCAO").SetValue(e.devolucao);
    q.ParamByName("CLI_FOR").SetValue(e.parceiro);
    q.Open();
    if (q.IsEmpty()) return false;
    e = {q.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value(), q.FieldByName("CODIGO_EMPRESA").Value(),
         q.FieldByName("COD_CLI_FOR").Value(), q.FieldByName("DEVOLUCAO").Value()};
    return true;
}

}  // namespace

Decimal TruncaDuasCasas(const Decimal& Valor) {
    const Decimal inteiro = Valor.Trunc(0);
    return inteiro + Decimal::Divide(((Valor - inteiro) * kCem + Decimal::Parse("0.0001").value()).Trunc(0), kCem);
}

void RecalculaDifalItem(db::TDataSet& Item, const db::TDataSet& Nota, int SolicitaBoletimOcorrencia) {
    std::string forma = Txt(Item, "FORMA_CALCULO_DIFAL");
    if (SolicitaBoletimOcorrencia != 1) {
        const db::TField* entrada = Nota.FindField("DATA_ENTRADA");
        forma = U_NotaEntradaRotinas::retornaFormaCalculoDifal(
            Txt(Item, "CODIGO_SITUACAO_TRIBUTARIA"), Txt(Nota, "UF_CLIENTE_FORNECEDOR"), Txt(Nota, "UF_EMPRESA"),
            Dbl(Nota, "CODIGO_FORNECEDOR"), Dbl(Item, "CODIGO_MATERIAL"), Dbl(Nota, "SEQUENCIAL_CATEGORIA_ENTRADA"),
            Dbl(Nota, "NATUREZA_ESTABELECIMENTO"), Dbl(Nota, "ENQUADRAMENTO"), Dbl(Item, "ID_CLASSIFICACAO_FISCAL"),
            Dbl(Item, "CODIGO_NATUREZA_OPERACAO"),
            entrada && !entrada->IsNull() ? entrada->AsDateTime() : rtl::TDateTime());
        Item.FieldByName("FORMA_CALCULO_DIFAL").SetAsString(forma);
    }
    if (Num(Item, "VALOR_MERCADORIA").Sign() <= 0) return;
    rtl::Currency valor, base;
    U_NotaEntradaRotinas::calculaDifAliquota(forma, valor, base, Dbl(Item, "BASE_CALCULO_ICMS"),
                                             Dbl(Item, "DIFERENCIAL_ALIQUOTA"), Dbl(Item, "ALIQUOTA_ESTADO_ORIGEM"),
                                             Dbl(Item, "ALIQUOTA_ICMS_INTERNO"),
                                             Um(Item, "LIBERA_BASE_DIF_ALIQUOTA") ? 1 : 0,
                                             Dbl(Item, "BASE_DIFERENCIAL_ALIQUOTA"));
    Item.FieldByName("VALOR_DIFERENCIAL_ALIQUOTA").SetAsFloat(valor.ToDouble());
    Item.FieldByName("BASE_DIFERENCIAL_ALIQUOTA").SetAsFloat(base.ToDouble());
}

bool SituacaoMonofasica(const std::string& Cst) {
    return Cst == "002" || Cst == "015" || Cst == "053" || Cst == "061";
}

Decimal CreditoIcmsMonofasico(const db::TDataSet& Linha) { return R2(Num(Linha, "VALOR_ICMS_NFE")); }

Decimal CreditoIcms(const Decimal& Liquido, const Decimal& Reducao, const Decimal& Aliquota, const Decimal& Diferido) {
    const Decimal base = R2(Liquido - Pct(R2(Reducao), Liquido));
    const Decimal operacao = R2(Pct(R2(Aliquota), base.IsZero() ? Liquido : base));
    return Diferido.Sign() > 0 ? operacao - R2(Pct(operacao, Diferido)) : operacao;
}

Decimal CustoItemNota(const db::TDataSet& Linha, db::TDataSet& Item, const db::TDataSet& Nota,
                      int SolicitaBoletimOcorrencia, Decimal& Divisor) {
    const db::TDataSet& l = Linha;
    Divisor = Num(l, "QUANTIDADE_UND");
    const Decimal mercadoria = Num(l, "VALOR_MERCADORIA");
    const Decimal bruto = mercadoria + Num(l, "VALOR_DESCONTO_ITEM");
    const Decimal totalProdutos = Num(l, "TOTAL_PRODUTOS_NOTA");
    const Decimal participacao =
        totalProdutos.IsZero() ? Decimal() : TruncaDuasCasas(Decimal::Divide(bruto * kCem, totalProdutos));
    const Decimal desconto = R2(Pct(Num(l, "DESCONTOS_NOTA"), participacao));
    const Decimal despesas = R2(Pct(Num(l, "DESPESAS_ACESSORIAS_NOTA"), participacao));
    const Decimal frete = R2(Num(l, "VALOR_FRETE"));
    const Decimal creditoIpi = Um(l, "CREDITA_IPI") ? R2(Pct(Num(l, "IPI"), mercadoria)) : Decimal();
    Decimal creditoIcms;
    if (Um(l, "CREDITA_ICMS") && SituacaoMonofasica(rtl::Trim(Txt(l, "CODIGO_SITUACAO_TRIBUTARIA")))) {
        creditoIcms = CreditoIcmsMonofasico(l);
    } else if (Um(l, "CREDITA_ICMS")) {
        creditoIcms = CreditoIcms(R2(bruto) - desconto, Num(l, "REDUCAO_ICMS"), Num(l, "ICMS"), Num(l, "ICMS_DIFERIDO"));
    }
    const Decimal creditoPis = Um(l, "CREDITA_PIS") ? R2(Num(l, "VALOR_PIS_NFE")) : Decimal();
    const Decimal creditoCofins = Um(l, "CREDITA_COFINS") ? R2(Num(l, "VALOR_COFINS_NFE")) : Decimal();
    Decimal st, stRetido;
    if (Um(l, "CREDITA_ICMS_ST")) {
        st = R2(Num(l, "VALOR_ICMS_ST"));
        if (Num(l, "VALOR_ICMS_ST_RETIDO").Sign() > 0 && Num(l, "VALOR_ICMS_ST").IsZero())
            stRetido = R2(Num(l, "VALOR_ICMS_ST_RETIDO"));
    }
    RecalculaDifalItem(Item, Nota, SolicitaBoletimOcorrencia);
    const Decimal difal = R2(Num(l, "VALOR_DIFERENCIAL_ALIQUOTA"));
    return R2(R2(Num(l, "VALOR_IPI")) + R2(bruto) - creditoIpi - creditoIcms - creditoPis - creditoCofins - desconto +
              despesas + frete + st + stRetido + difal);
}

void AtualizaBaseDepreciacaoBem(db::TDataSet& Item, const db::TDataSet& Nota, const Decimal& CustoAntes,
                                const Decimal& CustoDepois) {
    const rtl::Variant controle =
        U_KORVA::RetornaCampo("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", "NVL(CONTROLE_PATRIMONIAL, 0)",
                              "SEQUENCIAL_CATEGORIA_ENTRADA", "", Nota.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
    if (controle.IsNullOrEmpty() || controle.AsInteger() != 1) return;
    if (!Num(Item, "VALOR_BASE_DEPRECIACAO_BEM").IsZero() && CustoAntes == CustoDepois) return;
    Poe(Item, "VALOR_BASE_DEPRECIACAO_BEM", Num(Item, "VALOR_UNITARIO") - Num(Item, "VALOR_BASE_CIAP_BEM"));
}

Decimal QuantidadeDaCadeia(const std::vector<Decimal>& QuantidadesDesdeAPrimeira) {
    for (const Decimal& q : QuantidadesDesdeAPrimeira)
        if (q.Sign() > 0) return q;
    return Decimal::Of(int64_t(1));
}

void AtualizaCustoMedioUnitario(db::TDataSet& Item, const db::TDataSet& Nota, int SolicitaBoletimOcorrencia) {
    if (!Item.Active() || (Item.State() != db::dsEdit && Item.State() != db::dsInsert)) return;
    // 1
    Elo e{Nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value(), Nota.FieldByName("CODIGO_EMPRESA").Value(),
          rtl::Variant(), rtl::Variant(0)};
    const rtl::Variant inicio = e.nota;
    if (!inicio.IsNullOrEmpty() && inicio.AsFloat() != 0) {
        const rtl::Variant d =
            U_KORVA::RetornaCampo("Korva_Mat.Categoria_Nota_Entrada", "nvl(Devolucao,0)", "Sequencial_Categoria_Entrada",
                                  "", Nota.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
        if (!d.IsNullOrEmpty()) e.devolucao = d;
    }
    e.parceiro = e.devolucao.AsFloat() != 0 ? Nota.FieldByName("CODIGO_CLIENTE").Value()
                                            : Nota.FieldByName("CODIGO_FORNECEDOR").Value();
    // 2: back to the root; an invoice met twice ends the walk.
    std::set<double> vistas{e.nota.IsNullOrEmpty() ? 0 : e.nota.AsFloat()};
    for (Elo o = e; Proximo(true, o) && vistas.insert(o.nota.AsFloat()).second;) e = o;
    // 3
    Decimal total, divisor;
    std::vector<Decimal> quantidades;  // of the costed rows, from the root on
    vistas.clear();
    for (;;) {
        vistas.insert(e.nota.IsNullOrEmpty() ? 0 : e.nota.AsFloat());
        if (!e.nota.IsNullOrEmpty() && !inicio.IsNullOrEmpty() && e.nota.AsFloat() == inicio.AsFloat()) {
            Item.FieldByName("CODIGO_EMPRESA").SetValue(Nota.FieldByName("CODIGO_EMPRESA").Value());
            for (auto [item, nota] : {std::pair{"TOTAL_PRODUTOS_NOTA", "TOTAL_PRODUTOS"},
                                      {"DESCONTOS_NOTA", "DESCONTOS"},
                                      {"DESPESAS_ACESSORIAS_NOTA", "DESPESAS_ACESSORIAS"},
                                      {"FRETE_NOTA", "FRETE"}})
                Item.FieldByName(item).SetValue(Nota.FieldByName(nota).Value());
            total = R2(total + CustoItemNota(Item, Item, Nota, SolicitaBoletimOcorrencia, divisor));
            quantidades.push_back(divisor);
        } else {
            foundation_detail::Consulta q;
            q.Linha("SELECT I.*, N.CODIGO_INDICE, N.DATA_EMISSAO, N.TOTAL_PRODUTOS TOTAL_PRODUTOS_NOTA,")
                .Linha("       N.DESCONTOS DESCONTOS_NOTA, N.DESPESAS_ACESSORIAS DESPESAS_ACESSORIAS_NOTA, N.FRETE FRETE_NOTA")
                .Linha("  FROM KORVA_MAT.ITEM_ENTRADA I, KORVA_MAT.NOTA_ENTRADA N")
                .Linha(" WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")
                .Linha("   AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL")
                .Linha("   AND N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA")
                .Linha(" ORDER BY I.SEQUENCIAL_ITEM_ENTRADA");
            q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(e.nota);
            q.ParamByName("CODIGO_MATERIAL").SetValue(Item.FieldByName("CODIGO_MATERIAL").Value());
            q.Open();
            if (!q.IsEmpty()) {
                total = R2(total + CustoItemNota(q, Item, Nota, SolicitaBoletimOcorrencia, divisor));
                quantidades.push_back(divisor);
            }
        }
        if (!Proximo(false, e) || vistas.count(e.nota.AsFloat())) break;
    }
    // 4, 5
    divisor = QuantidadeDaCadeia(quantidades);
    const Decimal antes = Num(Item, "VALOR_UNITARIO");
    const Decimal depois = Decimal::Divide(total, divisor);
    Poe(Item, "VALOR_UNITARIO", depois);
    // 6: the cost compared as the field keeps it, before and after (an
    // uneven quotient never equals its own stored copy)
    if (depois.Sign() > 0) AtualizaBaseDepreciacaoBem(Item, Nota, antes, Num(Item, "VALOR_UNITARIO"));
}

}  // namespace U_NotaEntradaCustoMedio
