#include "inbound/taxrules/U_RegraImpostoEntrada.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "foundation/detail/Consulta.h"

namespace U_RegraImpostoEntrada {

using foundation_detail::Consulta;

namespace {

// The two bounds of the validity window, in every select of every lookup.
constexpr const char* kVigenciaInicial =
    "   and (trunc(:Data_entrada) >= trunc(nvl(data_inicial, sysdate)) or (data_inicial is null)) ";
constexpr const char* kVigenciaFinal =
    "   and (trunc(:Data_entrada) <= trunc(nvl(data_final, sysdate))  or (data_final is null)) ";

// One level of a lookup: its priority and the conditions on its keys.
struct Nivel {
    int Prioridade;
    std::vector<const char*> Condicoes;
};

TRetornaRegra NaoLocalizada() { return TRetornaRegra{rtl::Variant(0)}; }

struct Parametro {
    const char* Nome;
    rtl::Variant Valor;
};

// One lookup: the outer select list (the rule's positions), then one select
// per level over the rule table, each tagged with its priority and filtered
// by the category and the window; the union ordered by priority, of which
// the first row is taken. Levels that match the same row give it twice
// under different priorities, so the highest wins. Any failure on the way
// (building, binding, opening, reading) is a rule not found.
TRetornaRegra Busca(const std::vector<const char*>& listaExterna, std::string_view tabela,
                    const std::vector<Nivel>& niveis, std::initializer_list<Parametro> parametros,
                    rtl::TDateTime Data_entrada) {
    try {
        Consulta q;
        q.Linha("select ");
        for (const char* c : listaExterna) q.Linha(c);
        q.Linha("  from ( ");
        bool primeiro = true;
        for (const Nivel& n : niveis) {
            if (!primeiro) q.Linha(" union ");
            primeiro = false;
            q.Linha("select " + std::to_string(n.Prioridade) + " prioridade, p.* ");
            q.Linha("  from " + std::string(tabela) + " p ");
            q.Linha(" where p.sequencial_categoria_entrada = :sequencial_categoria_entrada ");
            for (const char* c : n.Condicoes) q.Linha(c);
            q.Linha(kVigenciaInicial);
            q.Linha(kVigenciaFinal);
        }
        q.Linha(" order by prioridade ");
        q.Linha(") ");
        q.Linha(" where rownum <= 1 ");
        for (const Parametro& p : parametros) q.ParamByName(p.Nome).SetAsVariant(p.Valor);
        q.ParamByName("Data_entrada").SetAsDate(rtl::DateOf(Data_entrada));
        q.Open();
        if (q.IsEmpty()) return NaoLocalizada();
        TRetornaRegra r(size_t(q.FieldCount()));
        for (int i = 0; i < q.FieldCount(); ++i) r[size_t(i)] = q.Fields(i).Value();
        return r;
    } catch (...) {
        return NaoLocalizada();
    }
}

}  // namespace

bool ImpostoEntradaAutomaticoAtivo() {
    Consulta q;
    q.Linha("select case when (inicio_imposto_entrada_auto is not null) then ")
        .Linha("         1 else 0 end imposto_entrada_automatico ")
        .Linha("from KORVA.CONFIG_KORVA ");
    q.Open();
    if (q.IsEmpty()) return false;
    const rtl::Variant v = q.FieldByName("imposto_entrada_automatico").Value();
    return !v.IsNullOrEmpty() && v.AsFloat() == 1;
}

rtl::Variant InicioImpostoEntradaAutomatico() {
    Consulta q;
    q.Linha("select inicio_imposto_entrada_auto ").Linha("from KORVA.CONFIG_KORVA ");
    q.Open();
    if (q.IsEmpty()) return rtl::Null;
    db::TField& f = q.FieldByName("inicio_imposto_entrada_auto");
    if (f.IsNull()) return rtl::Null;
    return rtl::Variant(f.AsDateTime());
}

TRetornaRegra BuscaRegraImpostoEntradaICMS(int64_t sequencial_categoria_entrada, std::string_view uf_origem,
                                           std::string_view uf_destino, int64_t natureza_estabelecimento,
                                           int64_t enquadramento_estabelecimento, int64_t id_classificacao_fiscal,
                                           rtl::TDateTime Data_entrada) {
    // N, E and C: establishment nature, framing and fiscal classification,
    // each equal to its argument or unset in the rule.
    const char* nIgual = "   and p.natureza_estabelecimento = :natureza_estabelecimento ";
    const char* nVazio = "   and nvl(p.natureza_estabelecimento, 0) = 0 ";
    const char* eIgual = "   and p.enquadramento_estabelecimento = :enquadramento_estabelecimento ";
    const char* eVazio = "   and nvl(p.enquadramento_estabelecimento, 0) = 0 ";
    const char* cIgual = "   and p.id_classificacao_fiscal = :id_classificacao_fiscal ";
    const char* cVazio = "   and nvl(p.id_classificacao_fiscal, 0) = 0 ";
    const char* ufs = "   and p.uf_origem = :uf_origem and p.uf_destino = :uf_destino ";
    return Busca({"       id_parametro_imp_ent_icms, sequencial_categoria_entrada, uf_origem, uf_destino, ",
                  "       natureza_estabelecimento, enquadramento_estabelecimento, data_inicial, data_final, ",
                  "       codigo_natureza_operacao, codigo_situacao_tributaria, aliquota, aliquota_reducao, ",
                  "       perc_st_interno, perc_st_mva, perc_st_reducao, aliquota_diferimento, ",
                  "       usuario_criacao, data_criacao, usuario_alteracao, data_alteracao, ",
                  "       id_classificacao_fiscal, aliquota_diferencial, credita_icms, credita_icms_st, ",
                  "       credita_diferencial_aliquota, formato_icms_st_retido, aliquota_origem, ",
                  "       aliquota_icms_interno, ",
                  "       motivo_reducao_ad_rem MOTREDADREM, ",
                  "       case when codigo_situacao_tributaria = '015' then aliquota else 0 end ADREMICMSRETEN, ",
                  "       aliquota_ad_rem_icms_ret_ant ADREMICMSRET, ",
                  "       aliquota_destino PERCENTUAL_DESTINO "},
                 "KORVA_FIS.PARAMETRO_IMP_ENT_ICMS",
                 {{1, {ufs, nIgual, eIgual, cIgual}},
                  {2, {ufs, nIgual, eIgual, cVazio}},
                  {3, {ufs, nIgual, eVazio, cIgual}},
                  {4, {ufs, nVazio, eIgual, cIgual}},
                  {5, {ufs, nIgual, eVazio, cVazio}},
                  {6, {ufs, nVazio, eVazio, cIgual}},
                  {7, {ufs, nVazio, eIgual, cVazio}},
                  {8, {ufs, nVazio, eVazio, cVazio}}},
                 {{"sequencial_categoria_entrada", sequencial_categoria_entrada},
                  {"uf_origem", uf_origem},
                  {"uf_destino", uf_destino},
                  {"natureza_estabelecimento", natureza_estabelecimento},
                  {"enquadramento_estabelecimento", enquadramento_estabelecimento},
                  {"id_classificacao_fiscal", id_classificacao_fiscal}},
                 Data_entrada);
}

TRetornaRegra BuscaRegraImpostoEntradaIPI(int64_t sequencial_categoria_entrada, int64_t id_classificacao_fiscal,
                                          int64_t id_entidade, rtl::TDateTime Data_entrada) {
    const char* cIgual = "   and p.id_classificacao_fiscal = :id_classificacao_fiscal ";
    const char* cVazio = "   and nvl(p.id_classificacao_fiscal, 0) = 0 ";
    const char* entIgual = "   and p.id_entidade = :id_entidade ";
    return Busca({"       id_parametro_imp_ent_ipi, sequencial_categoria_entrada, id_entidade, data_inicial, ",
                  "       data_final, codigo_situacao_tributaria, aliquota, usuario_criacao, data_criacao, ",
                  "       usuario_alteracao, data_alteracao, id_classificacao_fiscal, credita_ipi, debita_ipi "},
                 "KORVA_FIS.PARAMETRO_IMP_ENT_IPI", {{1, {cIgual, entIgual}}, {2, {cIgual}}, {3, {cVazio}}},
                 {{"sequencial_categoria_entrada", sequencial_categoria_entrada},
                  {"id_classificacao_fiscal", id_classificacao_fiscal},
                  {"id_entidade", id_entidade}},
                 Data_entrada);
}

TRetornaRegra BuscaRegraImpostoEntradaPisCofins(int64_t sequencial_categoria_entrada,
                                                int64_t id_classificacao_fiscal,
                                                int64_t enquadramento_estabelecimento, int64_t id_entidade,
                                                rtl::TDateTime Data_entrada) {
    const char* cIgual = "   and p.id_classificacao_fiscal = :id_classificacao_fiscal ";
    const char* cVazio = "   and nvl(p.id_classificacao_fiscal, 0) = 0 ";
    // The framing compared with null read as 0 on both sides.
    const char* eIgual = "   and nvl(p.enquadramento_estabelecimento,0) = nvl(:enquadramento_estabelecimento,0) ";
    const char* eVazio = "   and nvl(p.enquadramento_estabelecimento, 0) = 0 ";
    const char* entNvlIgual = "   and nvl(p.id_entidade,0) = :id_entidade ";
    const char* entIgual = "   and p.id_entidade = :id_entidade ";
    const char* entVazio = "   and nvl(p.id_entidade, 0) = 0 ";
    return Busca({"       id_parametro_imp_ent_piscofins, sequencial_categoria_entrada, ",
                  "       enquadramento_estabelecimento, id_entidade, data_inicial, data_final, ",
                  "       codigo_base_credito, codigo_tipo_credito, codigo_situacao_tributaria, aliquota_pis, ",
                  "       aliquota_cofins, credito_presumido, usuario_criacao, data_criacao, ",
                  "       usuario_alteracao, data_alteracao, id_classificacao_fiscal, credita_pis, ",
                  "       credita_cofins "},
                 "KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS",
                 {{1, {cIgual, eIgual, entNvlIgual}},
                  {2, {cIgual, eIgual, entVazio}},
                  {3, {cIgual, eVazio, entIgual}},
                  {4, {cIgual}},
                  {5, {cVazio}}},
                 {{"sequencial_categoria_entrada", sequencial_categoria_entrada},
                  {"id_classificacao_fiscal", id_classificacao_fiscal},
                  {"enquadramento_estabelecimento", enquadramento_estabelecimento},
                  {"id_entidade", id_entidade}},
                 Data_entrada);
}

bool RegraLocalizada(const TRetornaRegra& Regra) {
    if (Regra.empty() || Regra[0].IsNullOrEmpty()) return false;
    try {
        return Regra[0].AsFloat() > 0;
    } catch (...) {
        return false;
    }
}

}  // namespace U_RegraImpostoEntrada
