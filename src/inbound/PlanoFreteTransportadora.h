#pragma once
// The automatic freight plan of a supplier that is a transporter: one row
// per instalment of its rule, GERA_TITULO_FRETE_AUTO 1 when the category is
// a freight one, the transporter has a rule and the plant closes freight
// in the finance. Read by the XML posting and by the note's title list.
namespace inbound_frete {

inline constexpr const char* kVerificaTransportadora =
    "SELECT CASE WHEN NVL(c.frete, 0) = 1 AND NVL(t.id_transp_parametros_regras, 0) > 0 AND "
    "NVL(cs.utiliza_fechamento_fin_frete, 0) = 1 THEN 1 ELSE 0 END gera_titulo_frete_auto, p.numero, "
    "p.percentual, p.dias_vencimento, t.razao_social, nvl(t.criterio_aprovacao_parcelas, 'T') "
    "criterio_aprovacao_parcelas, max(p.numero) over() ultima_parcela from korva_mat.categoria_nota_entrada c, "
    "korva_mat.fornecedor f, korva_ven.transportadora t, korva_ven.transp_parametros_parcelas p, "
    "korva.config_korva cs WHERE t.id_transp_parametros_regras = p.id_transp_parametros_regras(+) AND "
    "f.id_entidade = t.id_entidade(+) AND f.codigo_fornecedor = :codigo_fornecedor AND "
    "c.sequencial_categoria_entrada = :sequencial_categoria_entrada ORDER BY p.numero";

}  // namespace inbound_frete
