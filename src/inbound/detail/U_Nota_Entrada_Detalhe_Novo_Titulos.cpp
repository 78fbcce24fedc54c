// The payable titles of an inbound note.
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"

using foundation_detail::Consulta;

// A note left without items has no DIFAL to pay: the titles of its DIFAL
// tax lines go, when the company makes such titles.
void TF_Nota_Entrada_Detalhe_Novo::excluiTitulosDifal(double codigo_empresa, double sequencial_nota_entrada) {
    Consulta p;
    p.Linha("select nvl(pm.gerar_titulo_pagar_difal,0)gerar_titulo_pagar_difal")
        .Linha("  from korva_mat.parametro_materiais pm")
        .Linha(" where pm.codigo_empresa = :codigo_empresa");
    p.ParamByName("codigo_empresa").SetAsFloat(codigo_empresa);
    p.Open();
    if (p.IsEmpty() || p.Fields(0).AsInteger() != 1) return;
    Consulta d;
    d.Linha("DELETE /*PRG #1754*/ FROM KORVA_FIN.TITULO_PAGAR T")
        .Linha(" WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")
        .Linha("   AND T.SEQUENCIAL_TRIBUTACAO_ENTRADA IN (SELECT TE.SEQUENCIAL_TRIBUTACAO_ENTRADA")
        .Linha("                                             FROM KORVA_MAT.TRIBUTACAO_ENTRADA TE")
        .Linha("                                            WHERE TE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA")
        .Linha("                                              AND TE.CODIGO_TIPO_TRIBUTACAO = 4")
        .Linha("                                              AND TE.DIFERENCIAL_ALIQUOTA IS NOT NULL")
        .Linha("                                              AND TE.CODIGO_TIPO_IMPOSTO = 1)");
    d.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(sequencial_nota_entrada);
    d.ExecSQL();
}
