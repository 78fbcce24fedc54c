// KORVA_MAT.PKG_TRIBUTACAO_ENTRADA: the inbound note's generated tax lines,
// rebuilt from its items.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

namespace {

// Per tax type: the item's base, rate and value columns and how its
// taxation type is found (a CST table or a fixed type).
struct Imposto {
    int tipo;
    const char* tributacao;  // SQL giving the taxation type of item I
    const char* base;
    const char* aliquota;
    const char* valor;
    const char* filtro;  // items that take part
};

const Imposto kImpostos[] = {
    {1,
     "NVL((SELECT S.CODIGO_TIPO_TRIBUTACAO FROM KORVA_FIS.SITUACAO_TRIBUTARIA S"
     " WHERE S.CODIGO_SITUACAO_TRIBUTARIA = I.CODIGO_SITUACAO_TRIBUTARIA), 1)",
     "I.BASE_CALCULO_ICMS", "I.ICMS", "I.VALOR_ICMS_NFE", "1 = 1"},
    {1, "5", "I.BASE_CALCULO_ICMS_ST", "I.ALIQUOTA_ICMS_ST", "I.VALOR_ICMS_ST", "NVL(I.VALOR_ICMS_ST, 0) > 0"},
    {2,
     "NVL((SELECT S.CODIGO_TIPO_TRIBUTACAO FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI S"
     " WHERE S.CODIGO_SITUACAO_IPI = I.SITUACAO_TRIBUTARIA_IPI), 1)",
     // the IPI the item states for its NF-e, as the other taxes take theirs;
     // the IPI an item takes into its cost (VALOR_IPI) is no value of a line
     "I.BASE_CALCULO_IPI", "I.ALIQUOTA_IPI_NFE", "I.VALOR_IPI_NFE", "1 = 1"},
    {3,
     "NVL((SELECT S.CODIGO_TIPO_TRIBUTACAO FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S"
     " WHERE S.CODIGO_SITUACAO_PIS_COFINS = I.SITUACAO_TRIBUTARIA_PIS), 1)",
     "I.BASE_CALCULO_PIS", "I.ALIQUOTA_PIS", "I.VALOR_PIS_NFE", "1 = 1"},
    {4,
     "NVL((SELECT S.CODIGO_TIPO_TRIBUTACAO FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S"
     " WHERE S.CODIGO_SITUACAO_PIS_COFINS = I.SITUACAO_TRIBUTARIA_COFINS), 1)",
     "I.BASE_CALCULO_COFINS", "I.ALIQUOTA_COFINS", "I.VALOR_COFINS_NFE", "1 = 1"},
    {11, "1", "I.BASE_CALCULO_ISS", "I.ALIQUOTA_ISS", "I.VALOR_ISS", "1 = 1"},
};

}  // namespace

ERPDB_ROUTINES(KORVA_MAT, PKG_TRIBUTACAO_ENTRADA) {
    // GERA_TRIBUTACAO_ITEM(nota): the note's generated lines (ORIGEM "A" or
    // empty) replaced by one line per tax type, taxation type, nature and
    // rate with the items' summed bases and values; lines made by hand
    // ("M") stay. Groups whose base and value are both zero make no line.
    oraemu::RegisterRoutine(
        "KORVA_MAT.PKG_TRIBUTACAO_ENTRADA.GERA_TRIBUTACAO_ITEM", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"NOTA", Arg(args, 0, "GERA_TRIBUTACAO_ITEM"), false}};
            engine.Execute("DELETE FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"
                           " AND NVL(ORIGEM, 'A') = 'A'",
                           p);
            for (const Imposto& i : kImpostos) {
                const std::string sql =
                    std::string("SELECT TRIBUTACAO, CFOP, ALIQUOTA, SUM(BASE), SUM(VALOR) FROM (") + "SELECT " +
                    i.tributacao + " TRIBUTACAO, I.CODIGO_NATUREZA_OPERACAO CFOP, NVL(" + i.aliquota +
                    ", 0) ALIQUOTA, NVL(" + i.base + ", 0) BASE, NVL(" + i.valor +
                    ", 0) VALOR FROM KORVA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND " +
                    i.filtro + ") GROUP BY TRIBUTACAO, CFOP, ALIQUOTA ORDER BY CFOP, TRIBUTACAO, ALIQUOTA";
                auto grupos = engine.Execute(sql, p);
                for (const auto& g : grupos.Rows) {
                    if (NumOuZero(g[3]) == 0 && NumOuZero(g[4]) == 0) continue;
                    oraemu::Params l{{"NOTA", p[0].Value, false},  {"TIPO", rtl::Variant(i.tipo), false},
                                     {"TRIB", g[0], false},        {"CFOP", g[1], false},
                                     {"ALIQUOTA", g[2], false},    {"BASE", g[3], false},
                                     {"VALOR", g[4], false}};
                    engine.Execute(
                        "INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA,"
                        " SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO,"
                        " CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, REDUCAO_BASE_ICMS,"
                        " IMPOSTO_CALCULADO, ORIGEM, DESTACADO, LIBERADO_IMPOSTO_CREDITADO)"
                        " VALUES (KORVA_MAT.SQ_TRIBUTACAO_ENTRADA.NEXTVAL, :NOTA, :TIPO, :TRIB, :CFOP, :BASE,"
                        " :ALIQUOTA, :VALOR, 0, :VALOR, 'A', 1, 0)",
                        l);
                }
            }
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
