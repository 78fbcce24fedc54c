// The billing workspace's search of every tab, the loading-list situations
// and their colours, the dashboard counters and the automatic search.
#include "billing/U_Faturamento.h"

#include "billing/U_DocumentosInconsistentes.h"
#include "billing/detail/Marcados.h"

#include <algorithm>

#include "db/DataSource.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

namespace {

using billing_detail::kFundoSelecionado;

void LinhasConsulta(db::TQuery* q, std::initializer_list<const char*> linhas) {
    for (const char* l : linhas) q->SQL().Add(l);
}

void Formato(db::TDataSet& ds, std::initializer_list<const char*> campos, const char* formato) {
    for (const char* c : campos)
        if (auto* f = dynamic_cast<db::TNumericField*>(ds.FindField(c))) f->DisplayFormat = formato;
}

}  // namespace

void TF_Faturamento::CriaConsultasRomaneio() {
    Q_Romaneio = Make<db::TQuery>(this, "Q_Romaneio");
    Q_Romaneio->SetDatabaseName("Data_Base");
    Q_Romaneio->SetCachedUpdates(true);
    LinhasConsulta(Q_Romaneio, {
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
        "                                        FROM KORVA_FIS.CTE_VIAGEM_PEDIDO CV, KORVA_MAT.NOTA_SAIDA NS",
        "                                       WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
        "                                         AND CV.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA",
        "                                         AND CV.SITUACAO = 'A'))) QTD_CTE_AUTORIZADOS,",
        "                       A.ID_ARMAZEM_EXPORTACAO || ' - ' || A.NOME DESC_ARMAZEM,",
        "                       NE.NOTA_ENTRADA, NE.DATA_EMISSAO,",
        "                       CFG.FORMA_FATURAMENTO,",
        "                       PR.CODIGO_MATERIAL CODIGO_PRODUTO, PR.DESCRICAO DESC_PRODUTO,",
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
        // One row per order to bill; a child loading list counts its orders
        // for its master, a redelivery order by its billed deliveries.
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
        "                                                AND ET.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA",
        "                                                AND ET.TIPO = 'CO'",
        "                                                AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.TITULO_RECEBER_BOLETO B",
        "                                                                 WHERE B.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER)) BOLETOS_PENDENTES",
        "                                       FROM KORVA_VEN.ROMANEIO RO",
        "                                      INNER JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = RO.SEQUENCIAL_ROMANEIO",
        "                                       LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA",
        "                                       LEFT JOIN KORVA_VEN.CATEGORIA_PEDIDO CP",
        "                                              ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO",
        "                                      WHERE RO.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL",
        "                                        AND EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO IP",
        "                                                     WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
        "                                                       AND IP.QUANTIDADE_FATURAR > 0)) O",
        "                              GROUP BY O.SEQUENCIAL_ROMANEIO) AG",
        "                         ON AG.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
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
        "                  LEFT JOIN KORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = PAR.SEQ_PRODUTO_PREDOMINANTE",
        "                  LEFT JOIN KORVA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO",
        "                  LEFT JOIN KORVA_FIS.V_MDFE MD ON MD.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
        "                 WHERE NVL(R.TRANSBORDO_CARGA,0) = 0",
        "                   AND R.SITUACAO <> 'C'",
        "                   AND R.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL",
        "                   AND R.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA,0,R.CODIGO_EMPRESA,:CODIGO_EMPRESA)",
        "                   AND NOT EXISTS (SELECT 1",
        "                                     FROM KORVA_VEN.PEDIDO P, KORVA_MAT.NOTA_SAIDA NS, KORVA_MAT.NOTA_DEVOLUCAO ND",
        "                                    WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
        "                                      AND NVL(NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM, NS.SEQUENCIAL_PEDIDO) = P.SEQUENCIAL_PEDIDO",
        "                                      AND ND.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)) V",
        "         WHERE V.PEDIDOS > 0) X",
        " WHERE (:PENDENTES = 1 AND X.TIPO_ROMANEIO = 'P')",
        "    OR (:APTOS = 1 AND X.TIPO_ROMANEIO = 'A')",
        "    OR (:FATURADOS = 1 AND X.TIPO_ROMANEIO = 'F')",
        "    OR (:AURORIZADOS = 1 AND X.TIPO_ROMANEIO = 'I')",
        " ORDER BY DATA, SEQUENCIAL_ROMANEIO DESC",
    });
    Q_Romaneio->ParamByName("DATA_INICIAL").DataType = db::ftDateTime;
    Q_Romaneio->ParamByName("DATA_FINAL").DataType = db::ftDateTime;
    Upd_Romaneio = Make<db::TUpdateSQL>(this, "Upd_Romaneio");
    Q_Romaneio->SetUpdateObject(Upd_Romaneio);
    DS_Romaneio = Make<db::TDataSource>(this, "DS_Romaneio");
    DS_Romaneio->SetDataSet(Q_Romaneio);

    Q_ObservacaoFaturamento = Make<db::TQuery>(this, "Q_ObservacaoFaturamento");
    Q_ObservacaoFaturamento->SetDatabaseName("Data_Base");
    LinhasConsulta(Q_ObservacaoFaturamento, {
        "SELECT /*PRG# 4405*/ P.NUMERO_PEDIDO, SUBSTR(P.OBSERVACAO_NOTA,1,1024) OBSERVACAO_NOTA",
        "  FROM KORVA_VEN.PEDIDO P",
        " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        "   AND P.OBSERVACAO_NOTA IS NOT NULL",
        " ORDER BY P.NUMERO_PEDIDO",
    });
    DS_ObservacaoFaturamento = Make<db::TDataSource>(this, "DS_ObservacaoFaturamento");
    DS_ObservacaoFaturamento->SetDataSet(Q_ObservacaoFaturamento);
}

// The observations follow the current loading list, as a detail of it.
void TF_Faturamento::ObservacaoSegueRomaneio() {
    if (!Q_ObservacaoFaturamento->Active()) return;
    const double atual = Q_Romaneio->Active() && !Q_Romaneio->IsEmpty()
                             ? Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat()
                             : 0;
    if (atual == observacaoRomaneio_) return;
    Q_ObservacaoFaturamento->Close();
    Q_ObservacaoFaturamento->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(atual);
    Q_ObservacaoFaturamento->Open();
    observacaoRomaneio_ = atual;
}

// ---- periods --------------------------------------------------------------------

bool TF_Faturamento::DatasPeriodo(const std::string& Periodo, rtl::TDateTime hoje, rtl::TDateTime& Inicio,
                                  rtl::TDateTime& Fim) {
    return U_KORVA::DatasPeriodo(Periodo, hoje, Inicio, Fim);
}

// The period checks of the Faturamento and MDFe tabs; false stops the search
// with the tab's dataset closed. The dates follow the period chosen.
bool TF_Faturamento::PesquisaPeriodo(vcl::TComboBox* Periodo, vcl::TcxDateEdit* Inicio, vcl::TcxDateEdit* Fim,
                                     db::TQuery* Query) {
    const std::string periodo = Periodo->Text();
    if (periodo == "Periodo Personalizado") {
        const char* erro = nullptr;
        if (Inicio->EditValue().IsNullOrEmpty() || Fim->EditValue().IsNullOrEmpty())
            erro = "Data Inicial e Data Final não podem ser nulas !";
        else if (Fim->Date() < Inicio->Date())
            erro = "Data inicial não pode ser maior que a final !";
        if (erro) {
            vcl::MessageDlg(erro, vcl::mtWarning, {vcl::mbOK}, 0);
            if (Inicio->CanFocus()) Inicio->SetFocus();
            Query->Close();
            return false;
        }
    }
    empresa = EmpresaTrabalho();
    Query->Close();
    rtl::TDateTime ini, fim;
    if (DatasPeriodo(periodo, U_KORVA::RetornaDataServidor(), ini, fim)) {
        Inicio->SetDate(ini);
        Fim->SetDate(fim);
    }
    return true;
}

// ---- the search of every tab --------------------------------------------------------

void TF_Faturamento::b_executaClick(rtl::TObject*) {
    vcl::TCustomTabSheet* aba = pgcPrincipal->ActivePage();
    if (aba == tbsFaturamento)
        PesquisaFaturamento();
    else if (aba == tbsMDFe)
        PesquisaMDFe();
    else if (aba == tbsConsulta)
        PesquisaConsulta();
    else if (aba == tbsRomaneio)
        AtualizaPedidosExpedidos();
    // The Expedição tab has nothing to search.
}

void TF_Faturamento::PesquisaFaturamento() {
    SetActiveControl(nullptr);
    double anterior = 0;
    if (Q_Romaneio->Active() && !Q_Romaneio->IsEmpty())
        anterior = Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
    if (cxGrid1->CanFocus()) cxGrid1->SetFocus();
    if (!PesquisaPeriodo(ComboPeriodo, DataInicial, DataFinal, Q_Romaneio)) return;
    Q_Romaneio->ParamByName("DATA_INICIAL").SetAsDateTime(rtl::StrToDateTime(DataInicial->Text() + " 00:00:00"));
    Q_Romaneio->ParamByName("DATA_FINAL").SetAsDateTime(rtl::StrToDateTime(DataFinal->Text() + " 23:59:59"));
    Q_Romaneio->ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaCombo());
    Q_Romaneio->ParamByName("PENDENTES").SetAsInteger(cbPendentes->Checked() ? 1 : 0);
    Q_Romaneio->ParamByName("APTOS").SetAsInteger(cbAptosFaturar->Checked() ? 1 : 0);
    Q_Romaneio->ParamByName("FATURADOS").SetAsInteger(cbFaturados->Checked() ? 1 : 0);
    Q_Romaneio->ParamByName("AURORIZADOS").SetAsInteger(cbAutorizados->Checked() ? 1 : 0);
    Q_Romaneio->Open();
    const std::string ramo = rtl::UpperCase(vRamoAtividade);
    if ((ramo == "FRIG" || ramo == "SOAP") && anterior != 0 && !Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", anterior))
        Q_Romaneio->First();
    Q_ObservacaoFaturamento->Close();
    Q_ObservacaoFaturamento->ParamByName("SEQUENCIAL_ROMANEIO")
        .SetAsFloat(Q_Romaneio->IsEmpty() ? 0 : Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat());
    Q_ObservacaoFaturamento->Open();
    observacaoRomaneio_ = Q_ObservacaoFaturamento->ParamByName("SEQUENCIAL_ROMANEIO").AsFloat();
    AtualizaBotoesRomaneio();
    if (FparametroControleDataFaturamento == 1) AtualizaPainel();
}

void TF_Faturamento::PesquisaMDFe() {
    SetActiveControl(nullptr);
    if (grdMDFe->CanFocus()) grdMDFe->SetFocus();
    if (!PesquisaPeriodo(comboPeriodoMDfe, DataIniMDFe, DataFimMDFe, Q_MDFe)) return;
    Q_MDFe->ParamByName("data_inicial").SetAsDateTime(rtl::DateOf(DataIniMDFe->Date()));
    Q_MDFe->ParamByName("data_final").SetAsDateTime(rtl::DateOf(DataFimMDFe->Date()));
    Q_MDFe->ParamByName("codigo_empresa").SetAsFloat(EmpresaCombo());
    Q_MDFe->ParamByName("sem_mdfe").SetAsInteger(cbSemMDFe->Checked() ? 1 : 0);
    Q_MDFe->ParamByName("aberto").SetAsInteger(cbMDFeAbertos->Checked() ? 1 : 0);
    Q_MDFe->ParamByName("emitido").SetAsInteger(cbMDFeEmitidos->Checked() ? 1 : 0);
    Q_MDFe->ParamByName("denegado").SetAsInteger(cbMDFeDenegados->Checked() ? 1 : 0);
    Q_MDFe->ParamByName("cancelado").SetAsInteger(cbMDFeCancelados->Checked() ? 1 : 0);
    Q_MDFe->ParamByName("encerrado").SetAsInteger(cbMDFeEncerrados->Checked() ? 1 : 0);
    Q_MDFe->Open();
}

void TF_Faturamento::PesquisaConsulta() {
    SetActiveControl(nullptr);
    if (cxGridConsulta->CanFocus()) cxGridConsulta->SetFocus();
    if (dtInicialConsulta->EditValue().IsNullOrEmpty()) dtInicialConsulta->SetDate(U_KORVA::RetornaDataServidor());
    if (dtFinalConsulta->EditValue().IsNullOrEmpty()) dtFinalConsulta->SetDate(U_KORVA::RetornaDataServidor());
    if (dtFinalConsulta->Date() < dtInicialConsulta->Date()) {
        vcl::MessageDlg("Data inicial não pode ser maior que a final !", vcl::mtWarning, {vcl::mbOK}, 0);
        if (dtInicialConsulta->CanFocus()) dtInicialConsulta->SetFocus();
        Q_ConsultaNFe->Close();
        return;
    }
    empresa = EmpresaTrabalho();
    if (vTimerAtivo != 1) {
        Q_ConsultaNFe->Close();
        Q_ConsultaNFe->ParamByName("data_inicial").SetAsDateTime(rtl::DateOf(dtInicialConsulta->Date()));
        Q_ConsultaNFe->ParamByName("data_final").SetAsDateTime(rtl::DateOf(dtFinalConsulta->Date()));
        Q_ConsultaNFe->ParamByName("empresa").SetAsFloat(EmpresaCombo());
        Q_ConsultaNFe->Open();
    }
    vTimerAtivo = 0;
}

void TF_Faturamento::cbPendentesPropertiesChange(rtl::TObject* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbAptosFaturarPropertiesChange(rtl::TObject* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbFaturadosPropertiesChange(rtl::TObject* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbAutorizadosPropertiesChange(rtl::TObject* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbMDFeAbertosPropertiesChange(rtl::TObject* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbMDFeEmitidosPropertiesChange(rtl::TObject* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbMDFeDenegadosPropertiesChange(rtl::TObject* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbMDFeEncerradosPropertiesChange(rtl::TObject* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbSemMDFePropertiesChange(rtl::TObject* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbMDFeCanceladosPropertiesChange(rtl::TObject* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbAutorizadasConsultaPropertiesChange(rtl::TObject* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbCanceladasConsultaPropertiesChange(rtl::TObject* Sender) { b_executaClick(Sender); }
void TF_Faturamento::cbDenegadasConsultaPropertiesChange(rtl::TObject* Sender) { b_executaClick(Sender); }

void TF_Faturamento::FechamentoPeriodo(vcl::TComboBox* Periodo, vcl::TPanel* Painel, vcl::TcxDateEdit* Inicio) {
    if (Periodo->Text() == "Periodo Personalizado") {
        Painel->SetVisible(true);
        if (Inicio->CanFocus()) Inicio->SetFocus();
        return;
    }
    Painel->SetVisible(false);
    if (Periodo->CanFocus()) Periodo->SetFocus();
    b_executaClick(Periodo);
}

void TF_Faturamento::ComboPeriodoCloseUp(rtl::TObject*) { FechamentoPeriodo(ComboPeriodo, pnData, DataInicial); }

void TF_Faturamento::comboPeriodoMDfeCloseUp(rtl::TObject*) {
    FechamentoPeriodo(comboPeriodoMDfe, pnDataMDFe, DataIniMDFe);
}

// ---- the loading-list grid ------------------------------------------------------------

void TF_Faturamento::Q_RomaneioAfterOpen(db::TDataSet& DataSet) {
    lacreLido_.clear();
    Formato(DataSet, {"QUANTIDADE_GANCHO", "QUANTIDADE_PALLET"}, "##,##0");
    Formato(DataSet, {"VALOR_FRETE", "VALOR_FRETE_TABELA"}, "##,##0.0000");
    Formato(DataSet,
            {"DESPESA_ADICIONAL_PEDIDO", "TOTAL_FRETE_ROMANEIO", "VALOR_DESCARGA", "VALOR_PEDAGIO", "VALOR_SEGURO",
             "CAPACIDADE_CARGA"},
            "##,##0.00");
    Formato(DataSet, {"DESPESA_ADICIONAL_FRETE"}, ",0.00");
    AbreParametros(EmpresaDaLinha());
    if (!DataSet.IsEmpty()) {
        b_ordem_entrega->SetEnabled(true);
        if (DataSet.FieldByName("NOTAS_FISCAIS").AsFloat() <= 0)
            empresa = DataSet.FieldByName("CODIGO_EMPRESA").AsFloat();
    } else {
        b_ordem_entrega->SetEnabled(false);
    }
}

void TF_Faturamento::cxGrid1DBTableView1CustomDrawCell(vcl::TcxCustomGridTableView*, vcl::TCanvas* ACanvas,
                                                       vcl::TcxGridTableDataCellViewInfo* AViewInfo, bool& ADone) {
    const int colunaTipo = cxGrid1DBTableView1TIPO_ROMANEIO->Index();
    const std::string tipo = rtl::VarToStr(AViewInfo->GridRecord->Values(colunaTipo));
    if (AViewInfo->Selected) {
        ACanvas->Brush.Color = kFundoSelecionado;
        ACanvas->Font.Color = vcl::clWhite;
    } else if (tipo == "A") {
        ACanvas->Font.Color = cbAptosFaturar->Font.Color;
    } else if (tipo == "P") {
        ACanvas->Font.Color = cbPendentes->Font.Color;
    } else if (tipo == "F") {
        ACanvas->Font.Color = cbFaturados->Font.Color;
    } else if (tipo == "I") {
        ACanvas->Font.Color = cbAutorizados->Font.Color;
    } else {
        ACanvas->Font.Color = vcl::clBlack;
    }
    ACanvas->FillRect(AViewInfo->Bounds);
    // The pending bank slips, painted by hand: the number right-aligned
    // clear of the mark, in red and with the mark when there are any.
    if (AViewInfo->Item == cxGrid1DBTableView1QUANTIDADE_BOLETOS_PENDENTES) {
        const vcl::TRect& r = AViewInfo->Bounds;
        const rtl::Variant v = AViewInfo->Value;
        const bool pendentes = !v.IsNullOrEmpty() && v.AsFloat() > 0;
        if (pendentes) ACanvas->Font.Color = vcl::clRed;
        ACanvas->TextOut(r.Right - 10 - ImageList1->Width - ACanvas->TextWidth(AViewInfo->Text), r.Top + 2,
                         AViewInfo->Text);
        if (pendentes)
            ImageList1->Draw(ACanvas, r.Right - 2 - ImageList1->Width,
                             r.Top + std::max(0, (r.Height() - ImageList1->Height) / 2), 0);
        ADone = true;
    }
}

void TF_Faturamento::cxGrid1DBTableView1FocusedRecordChanged(vcl::TcxCustomGridTableView*,
                                                             vcl::TcxCustomGridRecord*, vcl::TcxCustomGridRecord*,
                                                             bool) {
    AtualizaBotoesRomaneio();
}

void TF_Faturamento::RecarregaRomaneios(double SequencialRomaneio) {
    if (SequencialRomaneio == 0 && Q_Romaneio->Active() && !Q_Romaneio->IsEmpty())
        SequencialRomaneio = Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
    Congela congela(Q_Romaneio);
    Q_Romaneio->Close();
    Q_Romaneio->Open();
    if (!Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", SequencialRomaneio)) Q_Romaneio->First();
}

// ---- the dashboard ------------------------------------------------------------------------

void TF_Faturamento::Q_PainelBeforeOpen(db::TDataSet&) {
    Q_Painel->ParamByName("DATA_FATURAMENTO").SetAsDateTime(DedureDateTimeEdit3_new->Date());
    Q_Painel->ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaCombo());
}

void TF_Faturamento::AtualizaPainel() {
    Q_Painel->Close();
    Q_Painel->Open();
}

std::vector<std::string> TF_Faturamento::CriteriosPainel(const std::string& Criterio) {
    if (Criterio == "F") return {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL"};
    if (Criterio == "A") return {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-AUTORIZADO"};
    if (Criterio == "DI") return {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-DIGITACAO"};
    if (Criterio == "P") return {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-PROCESSAMENTO"};
    if (Criterio == "CO")
        return {"CRITERIO-DATA-SAIDA", "CRITERIO-CONTINGENCIA", "CRITERIO-EMISSAO-CONTINGENCIA",
                "CRITERIO-PROCESSAMENTO"};
    if (Criterio == "COA")
        return {"CRITERIO-CONTINGENCIA-ANTERIORES", "CRITERIO-CONTINGENCIA", "CRITERIO-EMISSAO-CONTINGENCIA",
                "CRITERIO-PROCESSAMENTO"};
    if (Criterio == "D") return {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-DENEGADO"};
    if (Criterio == "C") return {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-CANCELADA"};
    return {};
}

// The documents behind a counter, listed with the criteria of its tag.
void TF_Faturamento::ExibeNotasPainel(const std::string& Criterio) {
    rtl::TFreeOnExit<TF_DocumentosInconsistentes> lista(vcl::CreateForm<TF_DocumentosInconsistentes>(nullptr, F_DocumentosInconsistentes));
    db::TQuery& q = *lista->Q_DocumentosInconsistentes;
    q.Close();
    U_KORVA::AtivaBlocoSQL(q,
                           {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-FATURADO",
                            "CRITERIO-FATURADO-02", "CRITERIO-AUTORIZADO", "CRITERIO-DIGITACAO",
                            "CRITERIO-PROCESSAMENTO", "CRITERIO-CONTINGENCIA", "CRITERIO-EMISSAO-CONTINGENCIA",
                            "CRITERIO-CONTINGENCIA-ANTERIORES", "CRITERIO-DENEGADO", "CRITERIO-CANCELADA"},
                           false);
    U_KORVA::AtivaBlocoSQL(q, CriteriosPainel(Criterio), true);
    if (db::TParam* data = q.Params().FindParam("DATA_FATURAMENTO")) {
        data->DataType = db::ftDateTime;
        data->SetAsDateTime(DedureDateTimeEdit3_new->Date());
    }
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaCombo());
    q.Open();
    if (q.IsEmpty()) {
        vcl::MessageDlg("Sem dados para exibir!", vcl::mtInformation, {vcl::mbOK}, 0);
        return;
    }
    lista->ShowModal();
}

void TF_Faturamento::DBTXT_FaturadasClick(rtl::TObject*) { ExibeNotasPainel("F"); }
void TF_Faturamento::DBTXT_AutorizadasClick(rtl::TObject*) { ExibeNotasPainel("A"); }
void TF_Faturamento::DBTXT_DigitacaoClick(rtl::TObject*) { ExibeNotasPainel("DI"); }
void TF_Faturamento::DBTXT_ProcessamentoClick(rtl::TObject*) { ExibeNotasPainel("P"); }
void TF_Faturamento::DBTXT_ContingenciaClick(rtl::TObject*) { ExibeNotasPainel("CO"); }
void TF_Faturamento::DBTXT_AnterioresClick(rtl::TObject*) { ExibeNotasPainel("COA"); }
void TF_Faturamento::DBTXT_DenegadasClick(rtl::TObject*) { ExibeNotasPainel("D"); }
void TF_Faturamento::DBTXT_CanceladasClick(rtl::TObject*) { ExibeNotasPainel("C"); }

// ---- documents of the Consulta tab and the timer ---------------------------------------------

void TF_Faturamento::Q_ConsultaNFeBeforeOpen(db::TDataSet&) {
    U_KORVA::LimpaClausulaIn(0);
    if (cbAutorizadasConsulta->Checked()) U_KORVA::InsereClausulaIn(0, rtl::Variant("I"));
    if (cbCanceladasConsulta->Checked()) U_KORVA::InsereClausulaIn(0, rtl::Variant("C"));
    if (cbDenegadasConsulta->Checked()) U_KORVA::InsereClausulaIn(0, rtl::Variant("R"));
}

void TF_Faturamento::Timer1Timer(rtl::TObject* Sender) {
    if (Q_Romaneio->Active() && !Q_Romaneio->IsEmpty())
        empresa = Q_Romaneio->FieldByName("CODIGO_EMPRESA").AsFloat();
    else
        empresa = EmpresaTrabalho();
    vTimerAtivo = 1;
    const std::string ramo = rtl::UpperCase(vRamoAtividade);
    if ((ramo == "FRIG" || ramo == "SOAP") && FexibindoNotasPaineis == 0) b_executaClick(Sender);
    DedureDateTimeEdit3->SetDate(LeDataFaturamento(EmpresaAtual()));
}
