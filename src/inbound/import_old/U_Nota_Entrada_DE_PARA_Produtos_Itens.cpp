// The posting's items: the mapped rows merged per own material, the
// mapping choices remembered for the category, the unit conversions, one
// KORVA_MAT.ITEM_ENTRADA row per material with its credit flags, the cost
// objects of direct-application items and the invoice's tax generation.
#include <string>
#include <utility>
#include <vector>

#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Params.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/import_old/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "inbound/xmlimport/Comum.h"
#include "oraemu/Decimal.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using oraemu::Decimal;
using xmlimport_detail::NumeroCampo;
using xmlimport_detail::TextoCampo;
using xmlimport_detail::TresDigitos;
using U_Nota_Entrada_DE_PARA_Produtos::ParametroCteGravado;

namespace {

Decimal r(const Decimal& x) { return x.RoundHalfEven(2); }

double Material(const db::TDataSet& d) { return rtl::StrToFloat(TextoCampo(d, "ProdutoPara")); }

// One row of a fiscal table by its code; found false without it.
struct Situacao {
    bool achou = false;
    int tipo = 0, outra = 0, terceira = 0;
};
Situacao BuscaSituacao(const std::string& SQL, const std::string& Codigo) {
    foundation_detail::Consulta q;
    q.Linha(SQL);
    q.ParamByName("CODIGO").SetAsString(Codigo);
    q.Open();
    Situacao s;
    if (q.IsEmpty()) return s;
    s.achou = true;
    s.tipo = int(q.Fields(0).AsInteger());
    if (q.FieldCount() > 1) s.outra = int(q.Fields(1).AsInteger());
    if (q.FieldCount() > 2) s.terceira = int(q.Fields(2).AsInteger());
    return s;
}

// A DE-PARA memory of the category: the row of the code updated, or a new one.
void Memoriza(const char* Tabela, const char* Id, const char* Sequencia, const char* De, const char* Para,
              double Categoria, const std::string& CodigoDe, const std::string& CodigoPara) {
    foundation_detail::Consulta u;
    u.Linha(std::string("UPDATE KORVA_MAT.") + Tabela + " SET " + Para + " = :PARA")
        .Linha(std::string(" WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA AND ") + De + " = :DE");
    u.ParamByName("PARA").SetAsString(CodigoPara);
    u.ParamByName("CATEGORIA").SetAsFloat(Categoria);
    u.ParamByName("DE").SetAsString(CodigoDe);
    u.ExecSQL();
    if (u.RowsAffected() > 0) return;
    foundation_detail::Consulta i;
    i.Linha(std::string("INSERT INTO KORVA_MAT.") + Tabela + " (" + Id + ", SEQUENCIAL_CATEGORIA_ENTRADA, " + De + ", " +
            Para + ")")
        .Linha(std::string(" VALUES (KORVA_MAT.") + Sequencia + ".NEXTVAL, :CATEGORIA, :DE, :PARA)");
    i.ParamByName("PARA").SetAsString(CodigoPara);
    i.ParamByName("CATEGORIA").SetAsFloat(Categoria);
    i.ParamByName("DE").SetAsString(CodigoDe);
    i.ExecSQL();
}

}  // namespace

void TF_Nota_Entrada_DE_PARA_Produtos::AgrupaItens() {
    const bool complemento = q_CategoriaEntrada->Active() && !q_CategoriaEntrada->IsEmpty() &&
                             q_CategoriaEntrada->FieldByName("NOTA_COMPLEMENTO").AsInteger() != 0;
    db::TDataSet& d = *RxMemoryData;
    db::TDataSet& a = *RxMemoryDataAux;
    a.Close();
    a.Open();
    static const char* const Copiados[] = {"DescricaoProdutoPara", "CfopPara", "IcmsPara", "CofinsPara",
                                           "IpiPara", "UnidadeMedida", "UnidadeMaterial", "FatorConversao",
                                           "CodigoAlmoxarifado", "AplicacaoDireta"};
    static const char* const Taxas[] = {"AliquotaIPI", "AliquotaPis", "AliquotaCofins", "AliquotaIcms",
                                        "AliquotaIcmsST"};
    static const char* const Somados[] = {"ProdutoValor", "ProdutoQtde", "ReducaoIcms", "BaseCalculoIcmsST",
                                          "ValorIcmsST", "BaseCalculoIPI", "ValorIPI", "BaseCalculoPIS",
                                          "BaseCalculoCofins", "ValorPIS", "ValorCofins", "BaseCalculoIcms",
                                          "ValorIcms", "DescontoItem", "ValorFrete", "DespesasAcessorias",
                                          // The stock received is every row's, as the document's quantity is.
                                          "QuantidadeConvertida"};
    // Every row counts towards its item's stock quantity, so every row must
    // have one, not only the first of a run.
    for (d.First(); !d.Eof(); d.Next()) {
        const db::TField& qtde = d.FieldByName("QuantidadeConvertida");
        if (qtde.IsNull() || (!complemento && qtde.AsFloat() == 0))
            Recusa("Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário que a "
                   "quantidade esteja preenchida! Por Favor Verifique os itens!",
                   "Informação");
    }
    d.First();
    while (!d.Eof()) {
        const double material = Material(d);
        a.Append();
        a.FieldByName("ProdutoPara").SetAsString(rtl::FloatToStr(material));
        for (const char* c : Copiados) a.FieldByName(c).SetValue(d.FieldByName(c).Value());
        std::vector<Decimal> soma(std::size(Somados));
        for (bool primeira = true; !d.Eof() && Material(d) == material; primeira = false) {
            for (size_t i = 0; i < std::size(Somados); ++i) soma[i] = soma[i] + NumeroCampo(d, Somados[i]);
            // A CT-e keeps the run's first rates, an NF-e its last.
            if (primeira || !EhCTe())
                for (const char* c : Taxas) a.FieldByName(c).SetValue(d.FieldByName(c).Value());
            d.Next();
        }
        for (size_t i = 0; i < std::size(Somados); ++i) a.FieldByName(Somados[i]).SetAsFloat(soma[i].ToDouble());
        a.FieldByName("ProdutoUnitario").SetAsFloat(soma[1].Sign() > 0 ? Decimal::Divide(soma[0], soma[1]).ToDouble() : 0);
        a.Post();
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos::GravaMemorias() {
    const double categoria = double(edt_CategoriaEntrada->Value());
    db::TDataSet& d = *RxMemoryData;
    for (d.First(); !d.Eof(); d.Next()) {
        const std::string material = TextoCampo(d, "ProdutoPara");
        const std::string unidade = TextoCampo(d, "UnidadeMedida");
        if (!unidade.empty()) {
            foundation_detail::Consulta c;
            // Any row counts as found, also one whose UNIDADE_DEFAULT is null;
            // the material's default unit keeps its factor.
            c.Linha("SELECT COUNT(*) ACHOU, COUNT(CASE WHEN UNIDADE_DEFAULT = 1 THEN 1 END) PADRAO")
                .Linha("  FROM KORVA_MAT.CONVERSAO_UNIDADE")
                .Linha(" WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL AND UNIDADE_MEDIDA_CONVERSAO = :UNIDADE");
            c.ParamByName("CODIGO_MATERIAL").SetAsString(material);
            c.ParamByName("UNIDADE").SetAsString(unidade);
            c.Open();
            const bool achou = c.FieldByName("ACHOU").AsInteger() > 0;
            const bool padrao = c.FieldByName("PADRAO").AsInteger() > 0;
            db::TQuery* q = !achou ? Q_InsereConversao : padrao ? nullptr : Q_AtualizaConversao;
            if (q) {
                q->Close();
                q->ParamByName("codigo_material").SetAsString(material);
                q->ParamByName("unidade_medida_conversao").SetAsString(unidade);
                // an empty factor is stored as none: 0 would zero every later quantity
                q->ParamByName("fator_conversao").SetValue(d.FieldByName("FatorConversao").Value());
                q->ExecSQL();
            }
        }
        Memoriza("DEPARA_NATUREZA_OPERACAO", "ID_DEPARA_NATUREZA_OPERACAO", "SQ_DEPARA_NATUREZA_OPERACAO",
                 "CODIGO_NATUREZA_OPERACAO_DE", "CODIGO_NATUREZA_OPERACAO_PARA", categoria, TextoCampo(d, "CfopDe"),
                 TextoCampo(d, "CfopPara"));
        const std::string icms = TextoCampo(d, "IcmsDe");
        Memoriza("DEPARA_SITUACAO_TRIBUTARIA", "ID_DEPARA_ST", "SQ_DEPARA_SITUACAO_TRIBUTARIA", "CODIGO_ST_DE",
                 "CODIGO_ST_PARA", categoria, icms.empty() ? "000" : icms, TextoCampo(d, "IcmsPara"));
        const std::string ipi = TextoCampo(d, "IpiDe");
        Memoriza("DEPARA_SITUACAO_TRIBUTARIA_IPI", "ID_DEPARA_ST_IPI", "SQ_DEPARA_ST_IPI", "CODIGO_SITUACAO_IPI_DE",
                 "CODIGO_SITUACAO_IPI_PARA", categoria, ipi.empty() ? "049" : TresDigitos(ipi),
                 TresDigitos(TextoCampo(d, "IpiPara")));
        const std::string cofins = TextoCampo(d, "CofinsDe");
        if (!cofins.empty())
            Memoriza("DEPARA_ST_PIS_COFINS", "ID_DEPARA_ST_PIS_COFINS", "SQ_DEPARA_ST_PIS_COFINS",
                     "CODIGO_ST_PIS_COFINS_DE", "CODIGO_ST_PIS_COFINS_PARA", categoria, cofins,
                     TextoCampo(d, "CofinsPara"));
    }
}

bool TF_Nota_Entrada_DE_PARA_Produtos::AlmoxarifadoPermitido(double codigo_almoxarifado, double codigo_material) {
    foundation_detail::Consulta q;
    q.Linha("select 1 from korva_mat.estoque where codigo_almoxarifado = :codigo_almoxarifado")
        .Linha("   and codigo_material = :codigo_material");
    q.ParamByName("codigo_almoxarifado").SetAsFloat(codigo_almoxarifado);
    q.ParamByName("codigo_material").SetAsString(rtl::FloatToStr(codigo_material));
    q.Open();
    if (!q.IsEmpty()) return true;
    vcl::MessageDlg("ATENÇÃO: O almoxarifado " + rtl::FloatToStr(codigo_almoxarifado) +
                        " não está permitido para o material/produto " + rtl::FloatToStr(codigo_material) +
                        "!\r\nVerifique no Cadastro de Materiais, aba Estoque, os almoxarifados permitidos.",
                    vcl::mtInformation, {vcl::mbOK});
    return false;
}

void TF_Nota_Entrada_DE_PARA_Produtos::validaUnidadeMedida(const std::string& unidade_medida) {
    foundation_detail::Consulta q;
    q.Linha("select 1 from korva_mat.unidade_medida where codigo_unidade_medida = :codigo_unidade_medida");
    q.ParamByName("codigo_unidade_medida").SetAsString(unidade_medida);
    q.Open();
    if (q.IsEmpty()) Recusa("Unidade de Medida informada não existe! Por Favor verifique!", "Nota Entrada");
}

void TF_Nota_Entrada_DE_PARA_Produtos::GravaItens(double Nota) {
    db::TDataSet& a = *RxMemoryDataAux;
    for (a.First(); !a.Eof(); a.Next()) {
        const std::string material = TextoCampo(a, "ProdutoPara");
        const Decimal valor = NumeroCampo(a, "ProdutoValor"), desconto = NumeroCampo(a, "DescontoItem"),
                      despesas = NumeroCampo(a, "DespesasAcessorias"), frete = NumeroCampo(a, "ValorFrete");
        const Decimal liquido = valor - desconto;
        const Decimal base = r(valor) - r(desconto) + r(despesas) + r(frete);
        std::vector<std::pair<std::string, rtl::Variant>> v;
        auto poe = [&v](const char* c, const rtl::Variant& x) { v.emplace_back(c, x); };
        auto num = [](const Decimal& x) { return rtl::Variant(x.ToDouble()); };
        auto campo = [&a, &num](const char* c) { return num(NumeroCampo(a, c)); };
        poe("SEQUENCIAL_ITEM_ENTRADA", U_KORVA::RetornaSequencia("KORVA_MAT.SQ_ITEM_ENTRADA"));
        poe("CODIGO_MATERIAL", material);
        // 2-4
        const double almoxarifado = NumeroCampo(a, "CodigoAlmoxarifado").ToDouble();
        if (!AlmoxarifadoPermitido(almoxarifado, rtl::StrToFloat(material))) rtl::Abort();
        poe("CODIGO_ALMOXARIFADO", almoxarifado);
        poe("APLICACAO_DIRETA", a.FieldByName("AplicacaoDireta").AsInteger());
        if (a.FieldByName("AplicacaoDireta").AsInteger() == 1) aplicacaoDireta_ = true;
        const std::string unidade = TextoCampo(a, "UnidadeMaterial");
        validaUnidadeMedida(unidade);
        poe("CODIGO_UNIDADE_MEDIDA", unidade);
        // 5, 6
        const Decimal convertida = NumeroCampo(a, "QuantidadeConvertida");
        poe("SEQUENCIAL_NOTA_ENTRADA", Nota);
        poe("QUANTIDADE", num(convertida));
        poe("QUANTIDADE_CONVERSAO", campo("ProdutoQtde"));
        poe("UNIDADE_ENTRADA", unidade);
        poe("QUANTIDADE_UND", num(convertida));
        poe("VALOR_MERCADORIA", num(liquido));
        poe("VALOR_TOTAL", num(liquido));
        // A complement's quantity of 0 divides as 1.
        poe("VALOR_UNITARIO", num(Decimal::Divide(valor, convertida.Sign() == 0 ? Decimal::Of(int64_t(1)) : convertida)));
        poe("VALOR_UNITARIO_ITEM", campo("ProdutoUnitario"));
        // 7: no row means credit, in each of the three lookups.
        const Situacao ipi = BuscaSituacao(
            "SELECT CODIGO_TIPO_TRIBUTACAO FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = :CODIGO",
            TresDigitos(TextoCampo(a, "IpiPara")));
        const bool creditaIpi = !ipi.achou || ipi.tipo == 1;
        // Without credit the document's IPI base is not kept: the last
        // resort below gives the item its net value.
        Decimal baseIpi;
        if (creditaIpi) {
            baseIpi = NumeroCampo(a, "BaseCalculoIPI");
            if (baseIpi.Sign() == 0) baseIpi = base;
            geraCustoMedio = true;
        }
        // The IPI stays in the item's value also when it is credited, as an
        // item typed by hand keeps it: the cost adds it and takes the credit
        // off, and without it the credit would come off the goods.
        poe("VALOR_IPI", campo("ValorIPI"));
        poe("CREDITA_IPI", creditaIpi ? 1 : 0);
        poe("ALIQUOTA_IPI_NFE", creditaIpi ? campo("AliquotaIPI") : rtl::Variant(0));
        poe("IPI", campo("AliquotaIPI"));
        poe("VALOR_IPI_NFE", campo("ValorIPI"));
        // 8
        const Situacao icms = BuscaSituacao("SELECT CODIGO_TIPO_TRIBUTACAO, SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO "
                                            "FROM KORVA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO",
                                            TresDigitos(TextoCampo(a, "IcmsPara")));
        const bool creditaIcms = !icms.achou || icms.tipo == 1;
        poe("ICMS", creditaIcms ? campo("AliquotaIcms") : rtl::Variant(0));
        poe("ALIQUOTA_ICMS_NFE", creditaIcms ? campo("AliquotaIcms") : rtl::Variant(0));
        poe("VALOR_ICMS_NFE", creditaIcms ? campo("ValorIcms") : rtl::Variant(0));
        poe("CREDITA_ICMS", creditaIcms ? 1 : 0);
        poe("CREDITA_ICMS_ST", icms.outra == 1 ? 1 : 0);
        if (creditaIcms || icms.outra == 1) geraCustoMedio = true;
        // 9
        poe("REDUCAO_ICMS", campo("ReducaoIcms"));
        poe("CODIGO_NATUREZA_OPERACAO", TextoCampo(a, "CfopPara"));
        poe("CODIGO_SITUACAO_TRIBUTARIA", TextoCampo(a, "IcmsPara"));
        poe("SITUACAO_TRIBUTARIA_ICMS", TextoCampo(a, "IcmsPara"));
        Decimal baseIcms = NumeroCampo(a, "BaseCalculoIcms");
        if (baseIcms.Sign() == 0) baseIcms = base;
        Decimal baseSt = NumeroCampo(a, "BaseCalculoIcmsST");
        poe("ALIQUOTA_ICMS_ST", campo("AliquotaIcmsST"));
        poe("VALOR_ICMS_ST", campo("ValorIcmsST"));
        poe("SITUACAO_TRIBUTARIA_IPI", TextoCampo(a, "IpiPara"));
        poe("SITUACAO_TRIBUTARIA_PIS", TextoCampo(a, "CofinsPara"));
        poe("SITUACAO_TRIBUTARIA_COFINS", TextoCampo(a, "CofinsPara"));
        // 10
        const Situacao pis = BuscaSituacao("SELECT CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO FROM "
                                           "KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO",
                                           TextoCampo(a, "CofinsPara"));
        const bool creditaPis = !pis.achou || (pis.tipo == 1 && pis.outra != 1);
        if (creditaPis) geraCustoMedio = true;
        auto seCredita = [&](const char* c) { return creditaPis ? campo(c) : rtl::Variant(0); };
        poe("ALIQUOTA_PIS", seCredita("AliquotaPis"));
        poe("ALIQUOTA_PERCENTUAL_PIS", seCredita("AliquotaPis"));
        poe("ALIQUOTA_COFINS", seCredita("AliquotaCofins"));
        poe("ALIQUOTA_PERCENTUAL_COFINS", seCredita("AliquotaCofins"));
        poe("VALOR_PIS_NFE", seCredita("ValorPIS"));
        poe("VALOR_COFINS_NFE", seCredita("ValorCofins"));
        poe("CREDITA_PIS", creditaPis ? 1 : 0);
        poe("CREDITA_COFINS", creditaPis ? 1 : 0);
        // 11
        Decimal basePis = NumeroCampo(a, "BaseCalculoPIS"), baseCofins = NumeroCampo(a, "BaseCalculoCofins");
        if (basePis.Sign() == 0) basePis = baseCofins = base;
        // 12
        poe("VALOR_DESCONTO_ITEM", num(desconto));
        poe("DESCONTO_NOTA", 0);
        poe("ALIQUOTA_REDUCAO_ICMS_ST", campo("ReducaoIcms"));
        poe("DESPESAS_ACESSORIAS", num(despesas));
        poe("VALOR_FRETE", num(frete));
        // 13: the last resort, unrounded.
        for (Decimal* b : {&basePis, &baseCofins, &baseIcms, &baseSt, &baseIpi})
            if (b->Sign() == 0) *b = liquido;
        poe("BASE_CALCULO_PIS", num(basePis));
        poe("BASE_CALCULO_COFINS", num(baseCofins));
        poe("BASE_CALCULO_ICMS", num(baseIcms));
        poe("BASE_CALCULO_ICMS_ST", num(baseSt));
        poe("BASE_CALCULO_IPI", num(baseIpi));
        // 14, 15
        db::TQuery& q = *Q_InsereItemNota;
        std::string colunas, valores;
        for (const auto& [c, x] : v) {
            colunas += c + ", ";
            valores += ":" + c + ", ";
        }
        xmlimport_detail::PoeSQL(
            q, {"INSERT INTO KORVA_MAT.ITEM_ENTRADA (" + colunas,
                "  PERCENTUAL_DESCONTO, PERCENTUAL_ACRESCIMO, VALOR_DESCONTO, VALOR_ACRESCIMO, PERCENTUAL_DESCONTO_ITEM,",
                "  ACRESCIMO_NOTA, CREDITO_PRESUMIDO_PIS_COFINS, BASE_CALCULO_ISS, ALIQUOTA_ISS, VALOR_ISS,",
                "  TRIBUTACAO_ALTERADA_MANUAL, NUMERO_PARCELA_CIAP_BEM, VALOR_ORIGINAL_CIAP_BEM,",
                "  DESTACA_IPI_BASE_CALCULO_ICMS, DESPESAS_ADUANEIRAS, BASE_CALCULO_IMPORTACAO, VALOR_IMPOSTO_IMPORTACAO,",
                "  IOF, LIBERADO_VALOR_ICMS_NFE, LIBERADO_VALOR_IPI_NFE, LIBERADO_VALOR_PIS_NFE,",
                "  LIBERADO_VALOR_COFINS_NFE, LIBERADO_VALOR_ISS, CODIGO_TIPO_CREDITO, CODIGO_BASE_CREDITO)",
                "VALUES (" + valores, "  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1,",
                "  (SELECT MIN(T.CODIGO_TIPO_CREDITO) FROM KORVA_MAT.NATUREZA_OPERACAO N, KORVA_FIS.TIPO_CREDITO_CFOP T",
                "    WHERE N.CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO",
                "      AND T.CODIGO_NATUREZA_OPERACAO(+) = N.CODIGO_NATUREZA_OPERACAO),",
                "  (SELECT MIN(B.CODIGO_BASE_CREDITO) FROM KORVA_MAT.NATUREZA_OPERACAO N, KORVA_FIS.BASE_CREDITO_CFOP B",
                "    WHERE N.CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO",
                "      AND B.CODIGO_NATUREZA_OPERACAO(+) = N.CODIGO_NATUREZA_OPERACAO))"});
        for (const auto& [c, x] : v) q.ParamByName(c).SetValue(x);
        q.Prepare();
        q.ExecSQL();
        // 16
        if (EhCTe()) gravaParametrosCte(v);
        // 17
        if (a.FieldByName("AplicacaoDireta").AsInteger() == 1) GravaObjetosCusto(Nota, almoxarifado);
    }
    // F: once, after all items.
    db::TQuery& t = *Q_GeraTributacaoItem;
    t.Close();
    t.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(Nota);
    t.ExecSQL();
}

void TF_Nota_Entrada_DE_PARA_Produtos::gravaParametrosCte(
    const std::vector<std::pair<std::string, rtl::Variant>>& Item) {
    if (ParametroCteGravado) return;
    // Upper case by the database, accented letters included, as the lookups compare it.
    const std::string descricao = RxMemoryData->FieldByName("ProdutoDescricao").AsString();
    foundation_detail::Consulta p;
    // A parameter whose material is gone does not count: the item's own
    // material is stored for the description.
    p.Linha("SELECT 1 FROM KORVA_MAT.PARAMETRO_IMPORT_XML_CTE T, KORVA_MAT.MATERIAL M")
        .Linha(" WHERE T.CODIGO_MATERIAL = M.CODIGO_MATERIAL")
        .Linha("   AND T.SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL_CATEGORIA_ENTRADA")
        .Linha("   AND UPPER(T.MATERIAL_DESCRICAO_DE) = UPPER(:MATERIAL_DESCRICAO_DE)");
    p.ParamByName("SEQUENCIAL_CATEGORIA_ENTRADA").SetValue(SeqCategoriaEntrada());
    p.ParamByName("MATERIAL_DESCRICAO_DE").SetAsString(descricao);
    p.Open();
    if (!p.IsEmpty()) return;
    auto de = [&Item](const char* c) {
        for (const auto& [n, x] : Item)
            if (n == c) return x;
        return rtl::Variant();
    };
    foundation_detail::Consulta i;
    i.Linha("BEGIN")
        .Linha("  INSERT INTO KORVA_MAT.PARAMETRO_IMPORT_XML_CTE (ID_PARAMETRO_IMPORT_XML_CTE, SEQUENCIAL_CATEGORIA_ENTRADA,")
        .Linha("         MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, CST_IPI,")
        .Linha("         ALIQUOTA_IPI, CST_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS)")
        .Linha("  VALUES (:ID, :CATEGORIA, UPPER(:DESCRICAO), :CODIGO_MATERIAL, :UNIDADE_MEDIDA, :CST_ICMS, :ALIQUOTA_ICMS,")
        .Linha("         :CST_IPI, :ALIQUOTA_IPI, :CST_PIS_COFINS, :ALIQUOTA_PIS, :ALIQUOTA_COFINS);")
        .Linha("END;");
    i.ParamByName("ID").SetAsFloat(U_KORVA::RetornaSequencia("KORVA_MAT.SQ_PARAMETRO_IMPORT_XML_CTE"));
    i.ParamByName("CATEGORIA").SetValue(SeqCategoriaEntrada());
    i.ParamByName("DESCRICAO").SetAsString(descricao);
    for (auto [p_, c] : {std::pair{"CODIGO_MATERIAL", "CODIGO_MATERIAL"}, {"UNIDADE_MEDIDA", "CODIGO_UNIDADE_MEDIDA"},
                         {"CST_ICMS", "CODIGO_SITUACAO_TRIBUTARIA"}, {"ALIQUOTA_ICMS", "ALIQUOTA_ICMS_NFE"},
                         {"CST_IPI", "SITUACAO_TRIBUTARIA_IPI"}, {"ALIQUOTA_IPI", "ALIQUOTA_IPI_NFE"},
                         {"CST_PIS_COFINS", "SITUACAO_TRIBUTARIA_PIS"}, {"ALIQUOTA_PIS", "ALIQUOTA_PIS"},
                         {"ALIQUOTA_COFINS", "ALIQUOTA_COFINS"}})
        i.ParamByName(p_).SetValue(de(c));
    i.ExecSQL();
    ParametroCteGravado = true;
}

void TF_Nota_Entrada_DE_PARA_Produtos::GravaObjetosCusto(double Nota, double Almoxarifado) {
    xmlimport_detail::ValoresPesquisa valores;
    const std::string ordens = xmlimport_detail::OrdensListadas(Memo_OrdemCompra->Lines, valores);
    if (ordens.empty()) return;
    db::TDataSet& a = *RxMemoryDataAux;
    db::TQuery& q = *Q_RateioCusto;
    if (ordemCompraDireta)
        xmlimport_detail::PoeSQL(
            q, {"SELECT ITC.CODIGO_MATERIAL, IT.CODIGO_EMPENHO, IT.CODIGO_OBJETO_CUSTO, SUM(IT.VALOR) VALOR_TOTAL,",
                "       SUM(IT.VALOR) / NULLIF(SUM(SUM(IT.VALOR)) OVER (), 0) RATEIO",
                "  FROM KORVA_MAT.ITEM_COMPRA_CUSTO IT, KORVA_MAT.ITEM_COMPRA ITC",
                " WHERE IT.ID_ITEM_COMPRA = ITC.ID_ITEM_COMPRA",
                "   AND ITC.ANO_ORDEM_COMPRA || '/' || ITC.NUMERO_ORDEM_COMPRA IN (" + ordens + ")",
                "   AND ITC.CODIGO_MATERIAL = :codigo_material",
                " GROUP BY ITC.CODIGO_MATERIAL, IT.CODIGO_EMPENHO, IT.CODIGO_OBJETO_CUSTO",
                " ORDER BY IT.CODIGO_OBJETO_CUSTO"});
    else
        xmlimport_detail::PoeSQL(
            q, {"SELECT I.CODIGO_MATERIAL, S.CODIGO_EMPENHO, S.CODIGO_OBJETO_CUSTO, SUM(I.VALOR_TOTAL) VALOR_TOTAL,",
                "       SUM(I.VALOR_TOTAL) / NULLIF(SUM(SUM(I.VALOR_TOTAL)) OVER (), 0) RATEIO",
                "  FROM KORVA_MAT.ITEM_COMPRA I, KORVA_MAT.SOLICITACAO_COMPRA S",
                " WHERE S.ID_ITEM_COMPRA(+) = I.ID_ITEM_COMPRA",
                "   AND I.ANO_ORDEM_COMPRA || '/' || I.NUMERO_ORDEM_COMPRA IN (" + ordens + ")",
                "   AND I.CODIGO_MATERIAL = :codigo_material",
                " GROUP BY I.CODIGO_MATERIAL, S.CODIGO_EMPENHO, S.CODIGO_OBJETO_CUSTO",
                " ORDER BY S.CODIGO_OBJETO_CUSTO"});
    for (const auto& [nome, valor] : valores) q.ParamByName(nome).SetValue(valor);
    q.ParamByName("codigo_material").SetAsString(TextoCampo(a, "ProdutoPara"));
    q.Open();
    // Order items all of value 0 (bonus items) give no share and no cost object.
    struct Linha {
        rtl::Variant material, objeto, empenho;
        bool semObjeto;
        Decimal valor;
    };
    std::vector<Linha> linhas;
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.FieldByName("RATEIO").IsNull()) continue;
        const Decimal rateio = NumeroCampo(q, "RATEIO");
        linhas.push_back({q.FieldByName("CODIGO_MATERIAL").Value(), q.FieldByName("CODIGO_OBJETO_CUSTO").Value(),
                          q.FieldByName("CODIGO_EMPENHO").Value(), q.FieldByName("CODIGO_OBJETO_CUSTO").AsFloat() == 0,
                          r(rateio * NumeroCampo(a, "ProdutoValor")) - r(rateio * NumeroCampo(a, "DescontoItem")) +
                              r(rateio * NumeroCampo(a, "DespesasAcessorias")) +
                              r(rateio * NumeroCampo(a, "ValorFrete"))});
    }
    // The shares are rounded apart (three thirds of 100,00 make 99,99): the
    // last line takes what the others leave of the item's value, so that the
    // lines add up to it and the item's distribution check agrees.
    if (!linhas.empty()) {
        Decimal outras = Decimal::Of(int64_t(0));
        for (size_t k = 0; k + 1 < linhas.size(); ++k) outras = outras + linhas[k].valor;
        linhas.back().valor = r(NumeroCampo(a, "ProdutoValor")) - r(NumeroCampo(a, "DescontoItem")) +
                              r(NumeroCampo(a, "DespesasAcessorias")) + r(NumeroCampo(a, "ValorFrete")) - outras;
    }
    for (const Linha& l : linhas) {
        db::TQuery& i = *Q_InsereRateioCusto;
        i.Close();
        i.ParamByName("ID_OBJETO_CUSTO_ITEM_ENTRADA")
            .SetAsFloat(U_KORVA::RetornaSequencia("KORVA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA"));
        i.ParamByName("CODIGO_MATERIAL").SetValue(l.material);
        i.ParamByName("CODIGO_ALMOXARIFADO").SetAsFloat(Almoxarifado);
        i.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(Nota);
        db::TParam& objeto = i.ParamByName("CODIGO_OBJETO_CUSTO");
        objeto.DataType = db::ftFloat;
        if (l.semObjeto)
            objeto.Clear();
        else
            objeto.SetValue(l.objeto);
        i.ParamByName("CODIGO_EMPENHO").SetValue(l.empenho);
        i.ParamByName("VALOR").SetAsFloat(l.valor.ToDouble());
        i.ExecSQL();
    }
}
