#pragma once
// The Faturamento tab's loading-list search, line by line as the workspace
// adds it, with the order aggregate and the filters that the Romaneio tab's
// unbilled lists share, so that both count and filter a list alike; kept
// apart so that the plant-scale plan test and benchmark open the very
// statements the screen runs.
#include <string>
#include <vector>

namespace billing_detail {

// "INNER JOIN (...) AG ON AG.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO":
// one row per loading list R with orders to bill; a child loading list
// counts its orders for its master, a redelivery order by its deliveries
// billed on the list. With `periodo` only the lists dated between
// :DATA_INICIAL and :DATA_FINAL are counted.
inline std::vector<const char*> AgregadoPedidosRomaneio(bool periodo) {
    std::vector<const char*> r = {
        "                 INNER JOIN (SELECT O.SEQUENCIAL_ROMANEIO,",
        "                                    SUM(DECODE(O.TIPO_COBRANCA, 'CA', 1, 0)) QUANTIDADE_DUPLICATAS,",
        "                                    SUM(DECODE(O.TIPO_COBRANCA, 'CO', 1, 0)) QUANTIDADE_BOLETOS,",
        "                                    SUM(DECODE(O.SITUACAO, 'F', O.BOLETOS_PENDENTES, 0)) QUANTIDADE_BOLETOS_PENDENTES,",
        "                                    SUM(CASE WHEN O.REENTREGA <> 0 THEN O.ENTREGAS_FATURADAS",
        "                                             WHEN O.SITUACAO = 'F' THEN 1 ELSE 0 END) PEDIDOS_FATURADOS,",
        "                                    SUM(DECODE(O.SITUACAO, 'C', 0, 1)) PEDIDOS,",
        "                                    SUM(NVL(O.DESPESA_ADICIONAL,0)) DESPESA_ADICIONAL_PEDIDO,",
        "                                    SUM(DECODE(O.REENTREGA, 0, O.NOTAS, O.ENTREGAS_FATURADAS)) NOTAS_FISCAIS,",
        "                                    SUM(DECODE(O.REENTREGA, 0, O.IMPRESSAS, O.ENTREGAS_FATURADAS)) NOTAS_IMPRESSAS,",
        "                                    MAX(O.OBRIGA_CONFERENCIA_PESAGEM) OBRIGA_CONFERENCIA_PESAGEM",
        "                               FROM (SELECT NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE,RO.SEQUENCIAL_ROMANEIO) SEQUENCIAL_ROMANEIO,",
        "                                            P.SITUACAO, NVL(P.REENTREGA,0) REENTREGA, P.DESPESA_ADICIONAL,",
        "                                            EC.TIPO TIPO_COBRANCA,",
        "                                            NVL(CP.OBRIGA_CONFERENCIA_PESAGEM,0) OBRIGA_CONFERENCIA_PESAGEM,",
        "                                            (SELECT COUNT(*) FROM KORVA_VEN.CONTROLE_PEDIDO_ENTREGAS CE",
        "                                              WHERE CE.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
        "                                                AND CE.SEQUENCIAL_ROMANEIO = RO.SEQUENCIAL_ROMANEIO",
        "                                                AND CE.SITUACAO = 'F') ENTREGAS_FATURADAS,",
        "                                            (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA NS",
        "                                              WHERE NVL(NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM, NS.SEQUENCIAL_PEDIDO) = P.SEQUENCIAL_PEDIDO",
        "                                                AND NVL(NS.ORIGEM,'X') <> 'M') NOTAS,",
        "                                            (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA NS",
        "                                              WHERE NVL(NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM, NS.SEQUENCIAL_PEDIDO) = P.SEQUENCIAL_PEDIDO",
        "                                                AND NVL(NS.ORIGEM,'X') <> 'M'",
        "                                                AND (NS.SITUACAO IN ('C', 'R', 'I')",
        "                                                     OR (NS.SITUACAO = 'G' AND NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL,0) <> 0))) IMPRESSAS,",
        "                                            (SELECT COUNT(*)",
        "                                               FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_FIN.TITULO_RECEBER TR,",
        "                                                    KORVA_FIN.ESPECIE_COBRANCA ET",
        "                                              WHERE NVL(NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM, NS.SEQUENCIAL_PEDIDO) = P.SEQUENCIAL_PEDIDO",
        "                                                AND TR.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA",
        // a cancelled or denied note's titles, and a cancelled title, need no slip
        "                                                AND NS.SITUACAO NOT IN ('C', 'R')",
        "                                                AND NVL(TR.SITUACAO, ' ') <> 'C'",
        "                                                AND ET.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA",
        "                                                AND ET.TIPO = 'CO'",
        "                                                AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.TITULO_RECEBER_BOLETO B",
        "                                                                 WHERE B.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER)) BOLETOS_PENDENTES",
        "                                       FROM KORVA_VEN.ROMANEIO RO",
        "                                      INNER JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = RO.SEQUENCIAL_ROMANEIO",
        "                                       LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA",
        "                                       LEFT JOIN KORVA_VEN.CATEGORIA_PEDIDO CP",
        "                                              ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO",
        "                                      WHERE EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO IP",
        "                                                     WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
        "                                                       AND IP.QUANTIDADE_FATURAR > 0)",
    };
    if (periodo) r.push_back("                                        AND RO.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL");
    r.insert(r.end(), {
        "                                    ) O",
        "                              GROUP BY O.SEQUENCIAL_ROMANEIO) AG",
        "                         ON AG.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
    });
    return r;
}

// The WHERE of the loading lists R: no transshipment, not cancelled, of the
// company (:CODIGO_EMPRESA, 0 = every one the user may see), and no order of
// the list with an invoice, a conta-e-ordem remittance's included, that came
// back.
inline constexpr const char* kFiltrosRomaneio[] = {
    "                 WHERE NVL(R.TRANSBORDO_CARGA,0) = 0",
    "                   AND R.SITUACAO <> 'C'",
    "                   AND R.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA,0,R.CODIGO_EMPRESA,:CODIGO_EMPRESA)",
    "                   AND R.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS)",
    "                   AND NOT EXISTS (SELECT 1",
    "                                     FROM KORVA_VEN.PEDIDO P, KORVA_MAT.NOTA_SAIDA NS, KORVA_MAT.NOTA_DEVOLUCAO ND",
    "                                    WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
    "                                      AND NVL(NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM, NS.SEQUENCIAL_PEDIDO) = P.SEQUENCIAL_PEDIDO",
    "                                      AND ND.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)",
};

// The loading lists of a period (:DATA_INICIAL to :DATA_FINAL) of the
// company (:CODIGO_EMPRESA, 0 = every one the user may see) with their
// situation letter TIPO_ROMANEIO, those of the situations asked for
// (:PENDENTES, :APTOS, :FATURADOS, :AURORIZADOS set to 1).
inline std::vector<std::string> LinhasRomaneios() {
    std::vector<std::string> r = {
        "SELECT /*PRG# 4405*/ X.*",
        "  FROM (SELECT V.*,",
        "               NVL(V.POSSUI_ROMANEIO_TRANSBORDO,0) POSSUI_TRANSBORDO,",
        "               0 SELECAO_EDOC,",
        "               ((NVL(V.VALOR_FRETE,0) * NVL(V.CAPACIDADE_CARGA,0)) + NVL(V.DESPESA_ADICIONAL_PEDIDO,0)) TOTAL_FRETE_ROMANEIO,",
        "               CASE",
        "                 WHEN (V.PEDIDOS_FATURADOS < V.PEDIDOS AND V.PLACA_VEICULO IS NOT NULL",
        "                       AND V.UF_PLACA IS NOT NULL AND V.NUMERO_LACRE IS NOT NULL)",
        "                   OR (V.USUARIO_LIBERACAO_FATURAMENTO IS NOT NULL AND V.DATA_FATURAMENTO IS NULL) THEN 'A'",
        "                 WHEN V.PEDIDOS_FATURADOS < V.PEDIDOS AND V.CODIGO_MODALIDADE_FRETE = 9",
        "                      AND V.NUMERO_LACRE IS NOT NULL THEN 'A'",
        "                 WHEN V.PEDIDOS_FATURADOS < V.PEDIDOS THEN 'P'",
        "                 WHEN V.NOTAS_IMPRESSAS < V.NOTAS_FISCAIS THEN 'F'",
        "                 WHEN V.NOTAS_IMPRESSAS > 0 AND V.NOTAS_IMPRESSAS >= V.NOTAS_FISCAIS THEN 'I'",
        "                 WHEN V.PEDIDOS_FATURADOS >= V.PEDIDOS THEN 'F'",
        "                 ELSE 'P'",
        "               END TIPO_ROMANEIO,",
        "               DECODE(V.MULTI_CTE, 'I', 'Integrado', 'Pendente') SITUACAO_MULTI_CTE",
        "          FROM (SELECT R.SEQUENCIAL_ROMANEIO, R.CODIGO_EMPRESA, R.DATA, R.DATA_SAIDA, R.SITUACAO,",
        "                       R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO_FRETE, R.POSSUI_ROMANEIO_TRANSBORDO,",
        "                       R.PLACA_VEICULO, R.UF_PLACA, R.NUMERO_LACRE, R.CODIGO_MODALIDADE_FRETE,",
        "                       R.USUARIO_LIBERACAO_FATURAMENTO, R.OBSERVACOES, R.SEQUENCIAL_REGIAO_VENDA,",
        "                       R.SEQUENCIAL_TRANSPORTADORA, R.CODIGO_VEICULO, R.CODIGO_MOTORISTA, R.CODIGO_ENTREGADOR,",
        "                       R.CODIGO_ENTREGADOR2, R.ID_PESAGEM, R.ID_ARMAZEM_EXPORTACAO, R.SEQUENCIAL_NOTA_ENTRADA,",
        "                       R.VALOR_FRETE, R.VALOR_FRETE_TABELA, R.DESPESA_ADICIONAL_FRETE, R.VALOR_DESCARGA,",
        "                       R.VALOR_PEDAGIO, R.VALOR_SEGURO, R.QUANTIDADE_GANCHO, R.QUANTIDADE_PALLET,",
        "                       R.STATUS_MONITORAMENTO, R.ID_INTEGRACAO_RAVEX, R.ID_VIAGEM_MONITORAMENTO,",
        "                       AG.QUANTIDADE_DUPLICATAS, AG.QUANTIDADE_BOLETOS, AG.QUANTIDADE_BOLETOS_PENDENTES,",
        "                       AG.PEDIDOS_FATURADOS, AG.PEDIDOS, AG.DESPESA_ADICIONAL_PEDIDO, AG.NOTAS_FISCAIS,",
        "                       AG.NOTAS_IMPRESSAS, AG.OBRIGA_CONFERENCIA_PESAGEM,",
        "                       TRIM(PS.PLACA)||' - '||TO_CHAR(PS.DATA_TARA,'DD/MM/YYYY HH24:mi:ss') DESCRICAO_PESAGEM,",
        "                       DECODE(UPPER(EMP.RAMO_ATIVIDADE), 'AGRI',",
        "                              (SELECT MAX(C.RAZAO_SOCIAL)",
        "                                 FROM KORVA_VEN.PEDIDO P, KORVA_FIN.CLIENTE C",
        "                                WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
        "                                  AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE),",
        "                              SUBSTR(R.OBSERVACOES,1,1024)) OBSERVACOES_ROMANEIO,",
        "                       TRUNC(R.DATA) DATA_ROMANEIO,",
        "                       RV.DESCRICAO DESCRICAO_REGIAO_VENDA,",
        "                       CASE WHEN EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_MULTICTE M",
        "                                          WHERE M.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)",
        "                             AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_MULTICTE M",
        "                                              WHERE M.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
        "                                                AND NVL(M.INTEGRADO,0) <> 1)",
        "                            THEN 'I' ELSE 'P' END MULTI_CTE,",
        "                       (SELECT COUNT(*)",
        "                          FROM KORVA_VEN.PEDIDO P, KORVA_FIN.CLIENTE C, KORVA_FIN.REPRESENTANTE RP,",
        "                               KORVA_FIN.TIPO_COMISSAO TC",
        "                         WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
        "                           AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
        "                           AND RP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE",
        "                           AND RP.ID_ENTIDADE = C.ID_ENTIDADE",
        "                           AND TC.ID_TIPO_COMISSAO = RP.ID_TIPO_COMISSAO",
        "                           AND TC.COMPOSICAO = 'R') DOVOZEDA,",
        "                       NVL(EQ.CAPACIDADE_CARGA,0) CAPACIDADE_CARGA,",
        "                       T.RAZAO_SOCIAL,",
        "                       EMP.RAMO_ATIVIDADE,",
        "                       MOT.NOME MOTORISTA_NOME, ENT.NOME ENTREGADOR_NOME, ENT2.NOME ENTREGADOR_NOME2,",
        "                       SUBSTR(KORVA_FRO.DESCRICAO_EQUIPAMENTO(R.CODIGO_VEICULO),1,100) VEICULO_DESCRICAO,",
        "                       R.CODIGO_SETOR_ENTREGA, SE.DESCRICAO DESCRICAO_SETOR_ENTREGA,",
        "                       DECODE(NVL(PAR.ATIVAR_INTEGRACAO_MULTI_CTE,0), 1,",
        "                              (SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE M",
        "                                WHERE M.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
        "                                  AND M.CTE_CHAVE_ACESSO IS NOT NULL),",
        "                              DECODE(NVL(T.GERAR_CONHECIMENTO_TRANSPORTE,0), 0, 0,",
        "                                     (SELECT COUNT(DISTINCT CV.ID_CTE)",
        "                                        FROM KORVA_FIS.CTE_VIAGEM_PEDIDO CV, KORVA_MAT.NOTA_SAIDA NS",
        "                                       WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
        "                                         AND CV.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA))) QTD_CTE,",
        "                       DECODE(NVL(PAR.ATIVAR_INTEGRACAO_MULTI_CTE,0), 1,",
        "                              (SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE M",
        "                                WHERE M.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
        "                                  AND M.CTE_CHAVE_ACESSO IS NOT NULL AND M.CTE_SITUACAO = 'A'),",
        "                              DECODE(NVL(T.GERAR_CONHECIMENTO_TRANSPORTE,0), 0, 0,",
        "                                     (SELECT COUNT(DISTINCT CV.ID_CTE)",
        "                                        FROM KORVA_FIS.CTE_VIAGEM_PEDIDO CV, KORVA_MAT.NOTA_SAIDA NS, KORVA_FIS.CTE CT",
        "                                       WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
        "                                         AND CV.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA",
        "                                         AND CT.ID_CTE = CV.ID_CTE",
        "                                         AND CT.SITUACAO = 'A'))) QTD_CTE_AUTORIZADOS,",
        "                       A.ID_ARMAZEM_EXPORTACAO || ' - ' || A.NOME DESC_ARMAZEM,",
        "                       NE.NOTA_ENTRADA, NE.DATA_EMISSAO,",
        "                       CFG.FORMA_FATURAMENTO,",
        "                       PR.CODIGO_PRODUTO, PR.DESCRICAO DESC_PRODUTO,",
        "                       (SELECT MAX(NS.DATA_SAIDA)",
        "                          FROM KORVA_VEN.PEDIDO P, KORVA_MAT.NOTA_SAIDA NS",
        "                         WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
        "                           AND NVL(NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM, NS.SEQUENCIAL_PEDIDO) = P.SEQUENCIAL_PEDIDO) DATA_FATURAMENTO,",
        "                       DECODE(R.SEQUENCIAL_TRANSPORTADORA, NULL, NULL,",
        "                              DECODE(NVL(T.GERA_MDFE_AUTOMATICO,0), 1, 'Sim', 'Não')) GERA_MDFE_AUTOMATICO,",
        "                       MD.ID_MDFE,",
        "                       (SELECT DECODE(COUNT(*), 0, 0, 1) FROM KORVA_VEN.ROMANEIO F",
        "                         WHERE F.SEQUENCIAL_ROMANEIO_MESTRE = R.SEQUENCIAL_ROMANEIO) RM,",
        "                       EMP.CEP PRODUTO_PREDOMINANTE_CEP,",
        "                       CASE PAR.LAYOUT_INTEGRACAO",
        "                         WHEN 'P' THEN DECODE(R.STATUS_MONITORAMENTO, '0', 'Pendente', '1', 'Carregamento Confirmado',",
        "                                              '2', 'Viagem em Liberacao', '3', 'Viagem Liberada', 'Pendente')",
        "                         WHEN 'T' THEN DECODE(R.STATUS_MONITORAMENTO, '0', 'Pendente', '1', 'Agendada',",
        "                                              '2', 'Efetivada', '3', 'Cancelada', 'Pendente')",
        "                         WHEN 'X' THEN",
        "                           CASE WHEN NVL(R.ID_INTEGRACAO_RAVEX,0) = 0 THEN 'Pendente'",
        "                                WHEN R.ID_INTEGRACAO_RAVEX > 0 AND R.ID_VIAGEM_MONITORAMENTO > 0",
        "                                 AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.PEDIDO P",
        "                                                  WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
        "                                                    AND P.ID_INTEGRACAO_RAVEX IS NULL",
        "                                                    AND P.ID_ENTREGA_MONITORAMENTO IS NULL)",
        "                                 AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.PEDIDO P, KORVA_MAT.NOTA_SAIDA NS,",
        "                                                        KORVA_NFE.NOTA_FISCAL NF",
        "                                                  WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
        "                                                    AND NVL(NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM, NS.SEQUENCIAL_PEDIDO) = P.SEQUENCIAL_PEDIDO",
        "                                                    AND NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL",
        "                                                    AND NF.ID_INTEGRACAO_MONITORAMENTO IS NULL)",
        "                                 AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.PEDIDO P, KORVA_MAT.NOTA_SAIDA NS,",
        "                                                        KORVA_NFE.ITEM_NOTA IT",
        "                                                  WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
        "                                                    AND NVL(NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM, NS.SEQUENCIAL_PEDIDO) = P.SEQUENCIAL_PEDIDO",
        "                                                    AND IT.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL",
        "                                                    AND IT.ID_INTEGRACAO_MONITORAMENTO IS NULL)",
        "                                THEN 'Enviada' ELSE 'Pendente' END",
        "                         WHEN 'A' THEN DECODE(R.STATUS_MONITORAMENTO, '0', 'Pendente de envio',",
        "                                              '1', 'SMP inserida com sucesso', '7', 'SMP em processamento',",
        "                                              'Pendente de envio')",
        "                       END MONITORAMENTO,",
        "                       PAR.ATIVAR_CONTROLE_PALLET,",
        "                       R.DISTRIBUIR,",
        // What the loading-list detail shows and saves of the list.
        "                       R.NUMERO_CERTIFICADO, R.QUANTIDADE_GANCHEIRA, R.FRETE, R.HORARIO_LACRE,",
        "                       R.NUMERO_CONTAINER, R.NUMERO_LACRE_AGENCIA, R.LACRE_NAVIO, R.LACRE_INSPECAO,",
        "                       R.PLACA_CARRETA, R.PLACA_CARRETA2, R.CARREGAMENTO, R.ID_SETOR_ENTREGA,",
        "                       R.PAGAR_DESCARGA, R.PAGAR_ENTREGA, R.JUSTIFICATIVA_ALTERACAO_FRETE,",
        "                       R.USUARIO_FECHAMENTO_FRETE, R.DATA_FECHAMENTO_FRETE, R.ID_CTE_PEDIDO,",
        "                       R.SELO_FISCAL_NUMERO, R.SELO_FISCAL_DIGITO, R.SELO_FISCAL_SERIE,",
        "                       R.SQ_PRODUTO_PREDOMINANTE, R.TIPO_CARGA, R.CEP_INICIAL, R.CEP_FINAL,",
        "                       R.DATA_LIBERACAO_FATURAMENTO, R.ID_TIPO_OPERACAO_TRANSP, R.LOCAL_EXPEDICAO,",
        "                       R.POLYLINE_ROTEIRIZADOR, R.DATA_FECHAMENTO_REMESSA, R.USUARIO_FECHAMENTO_REMESSA,",
        // What the billing button checks before billing.
        "                       R.HORARIO_SAIDA, R.HORARIO_SAIDA_REMESSA, R.EXPORTACAO",
        "                  FROM KORVA_VEN.ROMANEIO R",
        "                 INNER JOIN KORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = R.CODIGO_EMPRESA",
        "                 INNER JOIN KORVA.CONFIG_KORVA CFG ON 1 = 1",
    };
    for (const char* l : AgregadoPedidosRomaneio(true)) r.push_back(l);
    r.insert(r.end(), {
        "                  LEFT JOIN KORVA_PEC.PESAGEM PS ON PS.ID_PESAGEM = R.ID_PESAGEM",
        "                  LEFT JOIN KORVA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA",
        "                  LEFT JOIN KORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA",
        "                  LEFT JOIN KORVA_RH.FUNCIONARIO MOT ON MOT.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA",
        "                  LEFT JOIN KORVA_RH.FUNCIONARIO ENT ON ENT.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR",
        "                  LEFT JOIN KORVA_RH.FUNCIONARIO ENT2 ON ENT2.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR2",
        "                  LEFT JOIN KORVA_VEN.SETOR_ENTREGA SE ON SE.CODIGO_SETOR_ENTREGA = R.CODIGO_SETOR_ENTREGA",
        "                  LEFT JOIN KORVA_VEN.ARMAZEM_EXPORTACAO A ON A.ID_ARMAZEM_EXPORTACAO = R.ID_ARMAZEM_EXPORTACAO",
        "                  LEFT JOIN KORVA_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = R.SEQUENCIAL_NOTA_ENTRADA",
        "                  LEFT JOIN KORVA_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = R.CODIGO_EMPRESA",
        // the list's own product; the company's default is offered by the
        // loading-list detail only while the list has none
        "                  LEFT JOIN KORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = R.SQ_PRODUTO_PREDOMINANTE",
        "                  LEFT JOIN KORVA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO",
        // the list's latest manifest only (a cancelled one and its re-issue
        // would show the list twice), as the MDF-e tab takes it
        "                  LEFT JOIN KORVA_FIS.V_MDFE MD ON MD.ID_MDFE = (SELECT MAX(M.ID_MDFE) FROM KORVA_FIS.MDFE M",
        "                                                                 WHERE M.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)",
    });
    for (const char* l : kFiltrosRomaneio) r.push_back(l);
    r.insert(r.end(), {
        "                   AND R.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL) V",
        "         WHERE V.PEDIDOS > 0) X",
        " WHERE (:PENDENTES = 1 AND X.TIPO_ROMANEIO = 'P')",
        "    OR (:APTOS = 1 AND X.TIPO_ROMANEIO = 'A')",
        "    OR (:FATURADOS = 1 AND X.TIPO_ROMANEIO = 'F')",
        "    OR (:AURORIZADOS = 1 AND X.TIPO_ROMANEIO = 'I')",
        " ORDER BY DATA, SEQUENCIAL_ROMANEIO DESC",
    });
    return r;
}

// "Novo" (IDX 1), then (IDX 2) the loading lists of any date of the company
// (:CODIGO_EMPRESA, 0 = every one the user may see) still waiting for
// billing, counted and filtered as the Faturamento tab's lists.
inline std::vector<std::string> LinhasRomaneiosNaoFaturados() {
    std::vector<std::string> r = {
        "SELECT /*PRG# 0231*/ Y.IDX, Y.SEQUENCIAL_ROMANEIO, Y.DATA_ROMANEIO, Y.PEDIDOS, Y.OBSERVACOES, Y.CODIGO_EMPRESA",
        "  FROM (SELECT 1 IDX, 'Novo' SEQUENCIAL_ROMANEIO, 0 NUMERO, NULL DATA_ROMANEIO, NULL PEDIDOS,",
        "               NULL OBSERVACOES, NULL CODIGO_EMPRESA",
        "          FROM DUAL",
        "        UNION ALL",
        "        SELECT 2 IDX, TO_CHAR(V.SEQUENCIAL_ROMANEIO), V.SEQUENCIAL_ROMANEIO, V.DATA_ROMANEIO, V.PEDIDOS,",
        "               V.OBSERVACOES, V.CODIGO_EMPRESA",
        "          FROM (SELECT R.SEQUENCIAL_ROMANEIO, TRUNC(R.DATA) DATA_ROMANEIO, SUBSTR(R.OBSERVACOES,1,1024) OBSERVACOES,",
        "                       R.CODIGO_EMPRESA, AG.PEDIDOS, AG.PEDIDOS_FATURADOS",
        "                  FROM KORVA_VEN.ROMANEIO R",
    };
    for (const char* l : AgregadoPedidosRomaneio(false)) r.push_back(l);
    for (const char* l : kFiltrosRomaneio) r.push_back(l);
    r.insert(r.end(), {
        "               ) V",
        "         WHERE V.PEDIDOS > 0",
        "           AND V.PEDIDOS_FATURADOS < V.PEDIDOS) Y",
        " ORDER BY Y.IDX, Y.DATA_ROMANEIO DESC, Y.NUMERO DESC",
    });
    return r;
}

}  // namespace billing_detail
