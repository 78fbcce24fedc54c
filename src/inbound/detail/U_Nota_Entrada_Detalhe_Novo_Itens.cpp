// The items tab of the inbound invoice detail: the note's item list, its
// search and tick boxes, the defaults of a new item, the checks before an
// item is stored, its immediate write and the deletion of ticked items.
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/U_Nota_Entrada_Flags.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "inbound/taxrules/U_NotaEntradaRotinas.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Keys.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

using namespace inbound_detalhe;
using foundation_detail::Consulta;

namespace {

// One query feeds both the grid and the item screen. SELECIONADO is a constant 0, so ticks start
// empty at each opening and live only in the dataset. Material and warehouse are inner joins, so
// an item lacking either is not listed; the note, situations, tax views, exporter, intermediary
// and service tables are outer joins and merely leave their columns null. The lines are added to
// the SQL one by one, so their order matters.
const char* const kItens[] = {
    "SELECT /*PRG #1755*/ I.*, 0 SELECIONADO,",
    // The key columns again under their qualified names, as the screen's
    // field list has them beside the item's own.
    "       M.CODIGO_MATERIAL \"MATERIAL.CODIGO_MATERIAL\", A.CODIGO_ALMOXARIFADO \"A.CODIGO_ALMOXARIFADO\",",
    "       M.CODIGO_UNIDADE_MEDIDA \"UM.CODIGO_UNIDADE_MEDIDA\", I.VALOR_TOTAL \"I.VALOR_TOTAL\",",
    // A returned product is listed under the name it was billed with.
    "       NVL((SELECT P.DESCRICAO_EXPORTACAO FROM KORVA_VEN.PRODUTO P, KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI,",
    "                   KORVA_VEN.BOLETIM_OCORRENCIA_DEV B, KORVA_VEN.CONTAINER_PRODUTO CP",
    "             WHERE TO_NUMBER(P.CODIGO_MATERIAL) = TO_NUMBER(I.CODIGO_MATERIAL)",
    "               AND BI.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO",
    "               AND B.ID_BOLETIM_OCORRENCIA_DEV = BI.ID_BOLETIM_OCORRENCIA_DEV",
    "               AND B.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA",
    "               AND CP.SEQUENCIAL_ITEM_PEDIDO = BI.SEQUENCIAL_ITEM_PEDIDO AND ROWNUM = 1),",
    "       NVL((SELECT P.DESCRICAO_FATURAMENTO FROM KORVA_VEN.PRODUTO P, KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI,",
    "                   KORVA_VEN.BOLETIM_OCORRENCIA_DEV B",
    "             WHERE TO_NUMBER(P.CODIGO_MATERIAL) = TO_NUMBER(I.CODIGO_MATERIAL)",
    "               AND BI.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO",
    "               AND B.ID_BOLETIM_OCORRENCIA_DEV = BI.ID_BOLETIM_OCORRENCIA_DEV",
    "               AND B.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA AND ROWNUM = 1), M.NOME)) NOME_MATERIAL,",
    "       (SELECT 'Pedido: ' || TO_CHAR(B.SEQUENCIAL_PEDIDO) || ' - ' || DECODE(B.OPERACAO, 'I', 'Integral', 'Parcial')",
    "          FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV B",
    "         WHERE B.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA AND ROWNUM = 1) DESC_BOLETIM,",
    "       KORVA_MAT.CUSTO_MEDIO(I.CODIGO_MATERIAL, SYSDATE, N.CODIGO_EMPRESA) CUSTO_MEDIO,",
    "       M.CODIGO_UNIDADE_MEDIDA UNIDADE_ESTOQUE, M.ID_CLASSIFICACAO_FISCAL, M.CODIGO_PRODUTO_ANP,",
    "       M.UTILIZA_LOTE_VALIDADE,",
    "       A.DESCRICAO NOME_ALMOXARIFADO, N.CODIGO_EMPRESA, N.CODIGO_FORNECEDOR,",
    "       N.TOTAL_PRODUTOS TOTAL_PRODUTOS_NOTA, N.DESCONTOS DESCONTOS_NOTA,",
    "       SUBSTR(LPAD(TO_CHAR(TO_NUMBER(I.CODIGO_MATERIAL)), GREATEST(6, LENGTH(TO_CHAR(TO_NUMBER(I.CODIGO_MATERIAL)))), '0') || ' - ' || M.NOME, 1, 200) MATERIAL,",
    "       SUBSTR(LPAD(TO_CHAR(I.CODIGO_ALMOXARIFADO), 4, '0') || ' - ' || A.DESCRICAO, 1, 50) ALMOXARIFADO,",
    "       ST.DESCRICAO DESCRICAO_SITUACAO_TRIBUTARIA, ST.CODIGO_TIPO_TRIBUTACAO CODIGO_TIPO_TRIBUTACAO_ICMS,",
    "       SP.DESCRICAO DESCRICAO_SITUACAO_PIS_COFINS, NVL(SP.POSSUI_EXCECAO_BASE_PIS_COFINS, 0) POSSUI_EXCECAO_BASE_PIS_COFINS,",
    "       NVL(SP.DEDUZ_ICMS_BASE_PIS, 0) DEDUZ_ICMS_BASE_PIS, NVL(SP.DEDUZ_ICMS_BASE_COFINS, 0) DEDUZ_ICMS_BASE_COFINS,",
    "       NVL(SP.DEDUZ_FECP_BASE_PIS, 0) DEDUZ_FECP_BASE_PIS, NVL(SP.DEDUZ_FECP_BASE_COFINS, 0) DEDUZ_FECP_BASE_COFINS,",
    "       NVL(I.LIBERADO_VALOR_ICMS_NFE, 0) LIBERADO_VALOR_ICMS_NFE1, NVL(I.LIBERADO_VALOR_IPI_NFE, 0) LIBERADO_VALOR_IPI_NFE1,",
    "       NVL(I.LIBERADO_VALOR_PIS_NFE, 0) LIBERADO_VALOR_PIS_NFE1,",
    "       NVL(I.LIBERADO_VALOR_COFINS_NFE, 0) LIBERADO_VALOR_COFINS_NFE1, NVL(I.LIBERADO_VALOR_ISS, 0) LIBERADO_VALOR_ISS1,",
    "       NVL(I.LIBERA_VALOR_DESONERACAO, 0) LIBERA_VALOR_DESONERACAO1,",
    "       (SELECT SO.DESCRICAO FROM KORVA_FIS.SITUACAO_TRIBUTARIA SO",
    "         WHERE SO.CODIGO_SITUACAO_TRIBUTARIA = I.IMPRIME_OBS_CST_ICMS_NOTA) DESC_CST_OBS_ICMS,",
    "       N.DESPESAS_ACESSORIAS DESPESAS_ACESSORIAS_NOTA, N.FRETE FRETE_NOTA,",
    "       (SELECT SI.DESCRICAO FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI SI",
    "         WHERE SI.CODIGO_SITUACAO_IPI = I.SITUACAO_TRIBUTARIA_IPI) DESCRICAO_SITUACAO_IPI,",
    "       (SELECT NO.NOME FROM KORVA_MAT.NATUREZA_OPERACAO NO",
    "         WHERE NO.CODIGO_NATUREZA_OPERACAO = I.CODIGO_NATUREZA_OPERACAO) DESCRICAO_NATUREZA_OPERACAO,",
    "       (SELECT BC.DESCRICAO FROM KORVA_FIS.BASE_CREDITO_PIS_COFINS BC",
    "         WHERE BC.CODIGO_CREDITO = TO_NUMBER(I.CODIGO_BASE_CREDITO)) DESCRICAO_BASE_CREDITO,",
    "       (SELECT TC.DESCRICAO FROM KORVA_FIS.TIPO_CREDITO_PIS_COFINS TC",
    "         WHERE TC.CODIGO_CREDITO = TO_NUMBER(I.CODIGO_TIPO_CREDITO)) DESCRICAO_TIPO_CREDITO,",
    "       (SELECT NS.NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA NS",
    "         WHERE NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA) NOTA_REMESSA,",
    "       CASE WHEN EXISTS (SELECT 1 FROM KORVA_VEN.PRODUTO P, KORVA_VEN.COMPOSICAO C",
    "                          WHERE TO_NUMBER(P.CODIGO_MATERIAL) = TO_NUMBER(I.CODIGO_MATERIAL)",
    "                            AND C.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO) THEN 1 ELSE 0 END POSSUI_COMPOSICAO,",
    "       NVL((SELECT MAX(P.INDICE_MISTURA) FROM KORVA_VEN.PRODUTO P",
    "             WHERE TO_NUMBER(P.CODIGO_MATERIAL) = TO_NUMBER(I.CODIGO_MATERIAL) AND NVL(P.PRINCIPAL, 1) = 1), 0)",
    "         INDICE_MISTURA,",
    "       (SELECT MAX(MF.CODIGO_MATERIAL_FORNECEDOR) FROM KORVA_MAT.MATERIAL_FORNECEDOR MF",
    "         WHERE MF.CODIGO_MATERIAL = TO_NUMBER(I.CODIGO_MATERIAL)",
    "           AND MF.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR) CODIGO_MATERIAL_FORNECEDOR,",
    "       (SELECT CF.CODIGO_NCM FROM KORVA_FIS.CLASSIFICACAO_FISCAL CF",
    "         WHERE CF.ID_CLASSIFICACAO_FISCAL = M.ID_CLASSIFICACAO_FISCAL) CODIGO_NCM,",
    "       (SELECT KORVA.SO_NUMERO(CF.CODIGO_NCM) FROM KORVA_FIS.CLASSIFICACAO_FISCAL CF",
    "         WHERE CF.ID_CLASSIFICACAO_FISCAL = M.ID_CLASSIFICACAO_FISCAL) NCM,",
    "       (SELECT UM.DESCRICAO FROM KORVA_MAT.UNIDADE_MEDIDA UM",
    "         WHERE UM.CODIGO_UNIDADE_MEDIDA = I.UNIDADE_ENTRADA) DESC_UNIDADE_ENTRADA,",
    "       (SELECT CC.CONTA FROM KORVA_MAT.NOTA_ENTRADA_CUSTO NC, KORVA_FIS.CONTA_CONTABIL CC",
    "         WHERE NC.ID_NOTA_ENTRADA_CUSTO = (SELECT MIN(NC2.ID_NOTA_ENTRADA_CUSTO) FROM KORVA_MAT.NOTA_ENTRADA_CUSTO NC2",
    "                                            WHERE NC2.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA)",
    "           AND CC.CODIGO_CONTA_CONTABIL = NC.CODIGO_CONTA_CONTABIL) CODIGO_CONTA_CONTABIL,",
    "       NVL(VI.VALOR_ICMS_ISENTAS, 0) VALOR_ICMS_ISENTAS, NVL(VI.VALOR_ICMS_OUTRAS, 0) VALOR_ICMS_OUTRAS,",
    "       NVL(VI.VALOR_IPI_ISENTAS, 0) VALOR_IPI_ISENTAS, NVL(VI.VALOR_IPI_OUTRAS, 0) VALOR_IPI_OUTRAS,",
    "       NVL(VP.BASE_PIS_MI, 0) BASE_PIS_MI, NVL(VP.VALOR_PIS_MI, 0) VALOR_PIS_MI,",
    "       NVL(VP.BASE_PIS_NT, 0) BASE_PIS_NT, NVL(VP.VALOR_PIS_NT, 0) VALOR_PIS_NT,",
    "       NVL(VP.BASE_PIS_EX, 0) BASE_PIS_EX, NVL(VP.VALOR_PIS_EX, 0) VALOR_PIS_EX,",
    "       NVL(VP.BASE_COFINS_MI, 0) BASE_COFINS_MI, NVL(VP.VALOR_COFINS_MI, 0) VALOR_COFINS_MI,",
    "       NVL(VP.BASE_COFINS_NT, 0) BASE_COFINS_NT, NVL(VP.VALOR_COFINS_NT, 0) VALOR_COFINS_NT,",
    "       NVL(VP.BASE_COFINS_EX, 0) BASE_COFINS_EX, NVL(VP.VALOR_COFINS_EX, 0) VALOR_COFINS_EX,",
    "       NVL(VP.BASE_PIS_MI, 0) + NVL(VP.BASE_PIS_NT, 0) + NVL(VP.BASE_PIS_EX, 0) BASE_CREDITO_PIS,",
    "       NVL(VP.VALOR_PIS_MI, 0) + NVL(VP.VALOR_PIS_NT, 0) + NVL(VP.VALOR_PIS_EX, 0) VALOR_CREDITO_PIS,",
    "       NVL(VP.BASE_COFINS_MI, 0) + NVL(VP.BASE_COFINS_NT, 0) + NVL(VP.BASE_COFINS_EX, 0) BASE_CREDITO_COFINS,",
    "       NVL(VP.VALOR_COFINS_MI, 0) + NVL(VP.VALOR_COFINS_NT, 0) + NVL(VP.VALOR_COFINS_EX, 0) VALOR_CREDITO_COFINS,",
    "       CASE WHEN I.DIFERENCIAL_ALIQUOTA > 0 AND I.ALIQUOTA_ESTADO_ORIGEM IS NULL AND I.ALIQUOTA_ICMS_INTERNO > 0",
    "            THEN I.ALIQUOTA_ICMS_INTERNO - I.DIFERENCIAL_ALIQUOTA END ALIQUOTAESTADOORIGEM,",
    "       (SELECT B.CODIGO_BEM FROM KORVA_FIS.BEM B WHERE B.ID_BEM = I.ID_BEM) CODIGO_BEM,",
    "       (SELECT CB.DESCRICAO FROM KORVA_FIS.CATEGORIA CB WHERE CB.ID_CATEGORIA = I.ID_CATEGORIA_BEM) DESC_CATEGORIA,",
    "       (SELECT CB.CALCULAR_DEPRECIACAO FROM KORVA_FIS.CATEGORIA CB",
    "         WHERE CB.ID_CATEGORIA = I.ID_CATEGORIA_BEM) CALCULAR_DEPRECIACAO,",
    "       (SELECT MB.DESCRICAO FROM KORVA_FIS.MARCA_BEM MB WHERE MB.ID_MARCA_BEM = I.ID_MARCA_BEM) DESC_MARCA_BEM,",
    "       (SELECT MO.DESCRICAO FROM KORVA_FIS.MODELO_BEM MO WHERE MO.ID_MODELO_BEM = I.ID_MODELO_BEM) DESC_MODELO_BEM,",
    "       (SELECT OC.DESCRICAO FROM KORVA_GER.OBJETO_CUSTO OC",
    "         WHERE OC.CODIGO_OBJETO_CUSTO = I.CODIGO_OBJETO_CUSTO_BEM) DESC_OBJETO_CUSTO,",
    "       (SELECT LB.DESCRICAO FROM KORVA_FIS.LOCAL LB WHERE LB.ID_LOCAL = I.ID_LOCAL_BEM) DESC_LOCAL,",
    "       (SELECT BA.CODIGO_BEM FROM KORVA_FIS.BEM BA WHERE BA.ID_BEM = I.ID_AGREGADO) CODIGO_AGREGADO,",
    "       (SELECT BA.DESCRICAO FROM KORVA_FIS.BEM BA WHERE BA.ID_BEM = I.ID_AGREGADO) DESC_AGREGADO,",
    "       (SELECT UF.NOME FROM KORVA_MAT.ESTADO UF WHERE UF.UF = I.UF_DESEMBARACO) UF_DESEMBARACO_DESCRICAO,",
    "       FE.CODIGO_FORNECEDOR CODIGO_FORNECEDOR_EXPORTADOR, FE.RAZAO_SOCIAL RAZAO_FORNECEDOR_EXPORTADOR,",
    "       FE.CODIGO_FORNECEDOR ID_FORNECEDOR_EXPORTADOR, EI.ID_ENTIDADE ID_ENTIDADE_INTERMEDIADOR,",
    "       EI.NOME NOME_INTERMEDIADOR,",
    "       TI.DESCRICAO DESCRICAO_TIPO_IMPOSTO, CS.DESCRICAO DESCRICAO_TIPO_SERVICO,",
    "       TI.PERMITIR_ALIQUOTAS_DIVERSAS,",
    "       (SELECT NVL(SUM(P.VALOR), 0) FROM KORVA_MAT.ITEM_ENTRADA_PROCESSO P",
    "         WHERE P.SEQUENCIAL_ITEM_ENTRADA = I.SEQUENCIAL_ITEM_ENTRADA AND P.TIPO = 'P') PREV_VALOR_PROCESSO_PRINCIPAL,",
    "       (SELECT NVL(SUM(P.VALOR), 0) FROM KORVA_MAT.ITEM_ENTRADA_PROCESSO P",
    "         WHERE P.SEQUENCIAL_ITEM_ENTRADA = I.SEQUENCIAL_ITEM_ENTRADA AND P.TIPO = 'A') PREV_VALOR_PROCESSO_ADICIONAL,",
    "       0 PREV_TOTAL_PRINCIPAL, 0 PREV_TOTAL_ADICIONAL, 0 PREV_TOTAL_GERAL",
    "  FROM KORVA_MAT.ITEM_ENTRADA I, KORVA_MAT.MATERIAL M, KORVA_MAT.ALMOXARIFADO A, KORVA_MAT.NOTA_ENTRADA N,",
    "       KORVA_FIS.SITUACAO_TRIBUTARIA ST, KORVA_FIS.V_NOTA_ENTRADA_ICMS VI, KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SP,",
    "       KORVA_FIS.V_NOTA_ENTRADA_PIS_COFINS VP,",
    "       KORVA_MAT.FORNECEDOR FE, KORVA_VEN.ENTIDADE EI, KORVA_FIS.TIPO_IMPOSTO TI,",
    "       KORVA_FIS.V_REINF_CLASSIFICACAO_SERVICOS CS",
    " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
    "   AND I.SEQUENCIAL_NOTA_ENTRADA > 0 AND I.CODIGO_ALMOXARIFADO > 0 AND TO_NUMBER(I.CODIGO_MATERIAL) > 0",
    "   AND TO_NUMBER(M.CODIGO_MATERIAL) = TO_NUMBER(I.CODIGO_MATERIAL)",
    "   AND A.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO",
    "   AND N.SEQUENCIAL_NOTA_ENTRADA(+) = I.SEQUENCIAL_NOTA_ENTRADA",
    "   AND ST.CODIGO_SITUACAO_TRIBUTARIA(+) = I.CODIGO_SITUACAO_TRIBUTARIA",
    "   AND SP.CODIGO_SITUACAO_PIS_COFINS(+) = I.SITUACAO_TRIBUTARIA_PIS",
    "   AND VI.ID_ITEM_NOTA(+) = I.SEQUENCIAL_ITEM_ENTRADA",
    "   AND VP.ID_ITEM_NOTA(+) = I.SEQUENCIAL_ITEM_ENTRADA",
    "   AND FE.ID_ENTIDADE(+) = I.ID_ENTIDADE_EXPORTADOR",
    "   AND EI.ID_ENTIDADE(+) = I.IMPORT_ID_ENTIDADE_INTER",
    "   AND TI.CODIGO_TIPO_IMPOSTO(+) = I.CODIGO_TIPO_IMPOSTO",
    "   AND CS.CODIGO(+) = I.CODIGO_TIPO_SERVICO",
    " ORDER BY I.SEQUENCIAL_ITEM_ENTRADA"};

// The item's stored columns the screen edits; the amounts go in with null
// as 0.
const char* const kColunas[] = {
    "SEQUENCIAL_NOTA_ENTRADA", "CODIGO_MATERIAL", "CODIGO_ALMOXARIFADO", "UTILIZACAO", "QUANTIDADE",
    "QUANTIDADE_UND", "QUANTIDADE_CONVERSAO", "QUANTIDADE_CAIXA", "CODIGO_UNIDADE_MEDIDA", "UNIDADE_ENTRADA",
    "VALOR_UNITARIO_ITEM", "VALOR_UNITARIO", "VALOR_MERCADORIA", "VALOR_TOTAL", "PERCENTUAL_DESCONTO_ITEM",
    "VALOR_DESCONTO_ITEM", "DESCONTO_NOTA", "DESPESAS_ACESSORIAS", "VALOR_FRETE", "CODIGO_NATUREZA_OPERACAO",
    "CODIGO_SITUACAO_TRIBUTARIA", "BASE_CALCULO_ICMS", "ICMS", "VALOR_ICMS_NFE", "REDUCAO_ICMS", "ICMS_DIFERIDO",
    "BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "VALOR_ICMS_ST", "BASE_CALCULO_ICMS_ST_RETIDO",
    "VALOR_ICMS_ST_RETIDO", "SITUACAO_TRIBUTARIA_IPI", "BASE_CALCULO_IPI", "VALOR_IPI", "SITUACAO_TRIBUTARIA_PIS",
    "BASE_CALCULO_PIS", "VALOR_PIS_NFE", "SITUACAO_TRIBUTARIA_COFINS", "BASE_CALCULO_COFINS", "VALOR_COFINS_NFE",
    "UF_DESEMBARACO", "DESPESAS_ADUANEIRAS", "GERAR_CIAP_BEM", "VALOR_BASE_CIAP_BEM", "VALOR_ORIGINAL_CIAP_BEM",
    "NUMERO_PARCELA_CIAP_BEM", "IMPRIME_OBS_LIVROS", "IMPRIME_OBS_CST_ICMS_NOTA", "IMPRIME_OBS_ALIQUOTA_ICMS",
    "IMPRIME_OBS_ALIQUOTA_REDUCAO", "IMPRIME_OBS_BASE_CALCULO_ICMS", "IMPRIME_OBS_VALOR_ICMS",
    "SEQUENCIAL_NOTA_SAIDA", "DIFERENCIAL_ALIQUOTA", "ALIQUOTA_ICMS_INTERNO", "OPERACAO_ST_DIEF", "CREDITA_ICMS",
    "CREDITA_IPI", "CREDITA_PIS", "CREDITA_COFINS", "NAO_CONSIDERA_DESCONTO", "APLICACAO_DIRETA", "TIPO_DI",
    "NUMERO_DI", "DATA_REGISTRO_DI", "ID_ENTIDADE_EXPORTADOR", "LOCAL_DESEMBARACO", "DATA_DESEMBARACO",
    "BASE_CALCULO_IMPORTACAO", "IOF", "VALOR_IMPOSTO_IMPORTACAO", "VALOR_FCP_ST", "VALOR_FCP_ST_RET", "QBCMONORETEN",
    "VICMSMONORETEN", "BASE_CALCULO_ISS", "ALIQUOTA_ISS", "VALOR_ISS", "TRIBUTACAO_ALTERADA_MANUAL",
    "LIBERADO_VALOR_ICMS_NFE", "LIBERADO_VALOR_IPI_NFE", "LIBERADO_VALOR_PIS_NFE", "LIBERADO_VALOR_COFINS_NFE",
    "LIBERADO_VALOR_ISS", "FORMATO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO",
    "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_ICMS_DESTACADO_NFE", "IPI",
    "ALIQUOTA_PIS", "ALIQUOTA_COFINS", "ACRESCIMO_NOTA", "DESTACA_IPI_BASE_CALCULO_ICMS", "CODIGO_TIPO_TRIBUTACAO",
    "ALIQUOTA_REDUCAO_ICMS_ST", "CREDITA_DIFERENCIAL_ALIQUOTA", "ALIQUOTA_DESONERACAO", "VALOR_DESONERACAO",
    "LIBERA_VALOR_DESONERACAO",
    // the DIFAL, FCP ST, single-phase fuel, exemption, import and
    // intermediary, fixed-asset, social-security and automatic-rule columns
    "VALOR_UNITARIO_PAUTA", "PERCENTUAL_ACRESCIMO", "VALOR_DESCONTO", "VALOR_ACRESCIMO", "ALIQUOTA_ESTADO_ORIGEM",
    "PERCENTUAL_DESCONTO", "BASE_CALCULO_FCP_ST", "ALIQUOTA_CALCULO_FCP_ST", "BASE_CALCULO_FCP_ST_RET",
    "ALIQUOTA_CALCULO_FCP_ST_RET", "ADREMICMSRETEN", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET", "VICMSMONOOP",
    "VICMSMONODIF", "PERCENTUAL_DESTINO", "PERCENTUAL_INDICE_MISTURA", "BASE_DIFERENCIAL_ALIQUOTA", "VALOR_DIFERENCIAL_ALIQUOTA",
    "DIFAL_BASE_ICMS_DESTINO", "DIFAL_ALIQUOTA_ICMS_DESTINO", "DIFAL_PERCENTUAL_PARTILHA",
    "DIFAL_ALIQUOTA_REDUCAO_DESTINO", "DIFAL_ALIQUOTA_INTERESTADUAL", "DIFAL_VALOR_ICMS_INICIO",
    "DIFAL_VALOR_ICMS_DESTINO", "DIFAL_PERCENTUAL_POBREZA", "DIFAL_VALOR_COMBATE_POBREZA", "VALOR_IPI_NFE",
    "CREDITO_PRESUMIDO_PIS_COFINS", "VALOR_BASE_DEPRECIACAO_BEM", "VIDA_UTIL_BEM", "TAXA_DEPRECIACAO_BEM",
    "VALOR_DEPRECIACAO_ACUMULADA", "IMPORT_VALOR_ADICIONAL_RENOV", "PREV_BASE_CALCULO", "PREV_ALIQUOTA",
    "PREV_RETENCAO_PRINCIPAL", "PREV_RETENCAO_SUBCONTRATADO", "PREV_RETENCAO_ADICIONAL", "PREV_BASE_15_ANOS", "PREV_BASE_20_ANOS", "PREV_BASE_25_ANOS",
    "PREV_ALIQUOTA_15_ANOS", "PREV_ALIQUOTA_20_ANOS", "PREV_ALIQUOTA_25_ANOS", "MODALIDADE_ICMS",
    "MOTIVO_DESONERACAO_ICMS", "COD_AJUSTE_ICMS_DESONERADO", "POSSUI_RESOLUCAO_ICMS_SEFAZ",
    "SITUACAO_TRIBUTARIA_ICMS", "IMPOSTO_AUTOMATICO", "MODALIDADE_ICMS_ST", "MOTREDADREM", "LIBERA_QBCMONORETEN",
    "LIBERA_VICMSMONORETEN", "LIBERA_QBCMONORET", "LIBERA_VICMSMONORET", "LIBERA_BASE_DIF_ALIQUOTA",
    "FORMA_CALCULO_DIFAL", "CODIGO_BASE_CREDITO", "CODIGO_TIPO_CREDITO", "CREDITA_ICMS_ST",
    "ID_PARAMETRO_IMP_ENT_ICMS", "ID_PARAMETRO_IMP_ENT_IPI", "ID_PARAMETRO_IMP_ENT_PISCOFINS", "CODIGO_BEM_INICIAL",
    "ID_BEM", "DESCRICAO_BEM", "COMPLEMENTO_BEM", "ID_CATEGORIA_BEM", "CODIGO_MARCA_BEM",
    "ID_MARCA_BEM", "CODIGO_MODELO_BEM", "ID_MODELO_BEM", "NUMERO_SERIE_BEM", "CODIGO_OBJETO_CUSTO_BEM",
    "ID_LOCAL_BEM", "RESPONSAVEL_BEM", "OBSERVACAO_LOCAL_BEM", "ID_AGREGADO", "NUMERO_ACDRAW",
    "IMPORT_ID_ENTIDADE_INTER", "IMPORT_TIPO_INTERMEDIADOR", "TPVIA_TRANSPORTE_INTERMEDIARIO",
    "CODIGO_TIPO_IMPOSTO", "CODIGO_TIPO_SERVICO", "PREV_POSSUI_CONTRIBUICAO", "LIBERA_RETENCAO_PRINCIPAL",
    "LIBERA_RETENCAO_ADICIONAL", "IVA_INCISO", "IVA_CAIXA",
    "DETALHES"};

// Texts, dates, keys and choices go in as typed; only amounts take null as 0.
bool ColunaTexto(const char* c) {
    // A column not found in this list counts as an amount. When a text, date or key column is
    // added to kColunas it must be added here too, or an update would store 0 where the screen
    // holds null.
    for (const char* t : {"CODIGO_MATERIAL", "UTILIZACAO", "CODIGO_UNIDADE_MEDIDA", "UNIDADE_ENTRADA",
                          "CODIGO_NATUREZA_OPERACAO", "CODIGO_SITUACAO_TRIBUTARIA", "SITUACAO_TRIBUTARIA_IPI", "SITUACAO_TRIBUTARIA_PIS",
                          "SITUACAO_TRIBUTARIA_COFINS", "UF_DESEMBARACO", "IMPRIME_OBS_CST_ICMS_NOTA", "TIPO_DI",
                          "NUMERO_DI", "DATA_REGISTRO_DI", "ID_ENTIDADE_EXPORTADOR", "LOCAL_DESEMBARACO",
                          "DATA_DESEMBARACO", "FORMATO_ICMS_ST_RETIDO", "MODALIDADE_ICMS", "MOTIVO_DESONERACAO_ICMS",
                          "COD_AJUSTE_ICMS_DESONERADO", "POSSUI_RESOLUCAO_ICMS_SEFAZ", "SITUACAO_TRIBUTARIA_ICMS",
                          "IMPOSTO_AUTOMATICO", "MODALIDADE_ICMS_ST", "MOTREDADREM", "LIBERA_QBCMONORETEN",
                          "LIBERA_VICMSMONORETEN", "LIBERA_QBCMONORET", "LIBERA_VICMSMONORET",
                          "LIBERA_BASE_DIF_ALIQUOTA", "FORMA_CALCULO_DIFAL", "CODIGO_BASE_CREDITO",
                          "CODIGO_TIPO_CREDITO", "CREDITA_ICMS_ST", "ID_PARAMETRO_IMP_ENT_ICMS",
                          "ID_PARAMETRO_IMP_ENT_IPI", "ID_PARAMETRO_IMP_ENT_PISCOFINS", "CODIGO_BEM_INICIAL",
                          "ID_BEM", "DESCRICAO_BEM", "COMPLEMENTO_BEM", "ID_CATEGORIA_BEM",
                          "CODIGO_MARCA_BEM", "ID_MARCA_BEM", "CODIGO_MODELO_BEM", "ID_MODELO_BEM",
                          "NUMERO_SERIE_BEM", "CODIGO_OBJETO_CUSTO_BEM", "ID_LOCAL_BEM", "RESPONSAVEL_BEM",
                          "OBSERVACAO_LOCAL_BEM", "ID_AGREGADO", "NUMERO_ACDRAW", "IMPORT_ID_ENTIDADE_INTER",
                          "IMPORT_TIPO_INTERMEDIADOR", "TPVIA_TRANSPORTE_INTERMEDIARIO", "CODIGO_TIPO_IMPOSTO",
                          "CODIGO_TIPO_SERVICO", "PREV_POSSUI_CONTRIBUICAO", "LIBERA_RETENCAO_PRINCIPAL",
                          "LIBERA_RETENCAO_ADICIONAL", "IVA_INCISO", "IVA_CAIXA",
                          "DETALHES", "SEQUENCIAL_NOTA_SAIDA"})
        if (std::string(c) == t) return true;
    return false;
}

// Gives the SQL for one column's value. ValorColuna("IOF", true) yields
// "DECODE(:IOF,NULL,0,:IOF)", as Oracle's DECODE matches null with null; ValorColuna("TIPO_DI",
// true) yields ":TIPO_DI", since it is in the text list; and with zeraNulo false both come out as
// the bare parameter. ConfiguraItens passes false for the INSERT and true for the UPDATE.
std::string ValorColuna(const char* c, bool zeraNulo) {
    const std::string p = std::string(":") + c;
    return zeraNulo && !ColunaTexto(c) ? "DECODE(" + p + ",NULL,0," + p + ")" : p;
}

// Thrown in place of a message box while the cargo-system import is running, and also the text
// BeforePostItemEntrada writes to that import's error log.
constexpr const char* kMulti = "Multi CTe importado com inconsistências.";

// A refused check: in the cargo-system import the exception, else the
// message, the focus and the silent abort.
[[noreturn]] void RecusaItem(const std::string& texto, vcl::TMsgDlgType tipo = vcl::mtError, bool multi = true,
                             vcl::TWinControl* foco = nullptr) {
    // With multi false the refusal reaches the user even during the import; the checks on the book
    // remarks, the box quantity, the intermediary and the remittance note ask for that. Recusa has
    // to end in an exception, because callers go on as if the refused case could not get past this
    // call.
    if (multi && U_Nota_Entrada_Flags::importandoMultiCTe) throw rtl::Exception(kMulti);
    Recusa(texto, tipo, foco);
}

// The same refusal in the platform's message box titled "Atenção" with the
// error icon.
[[noreturn]] void RecusaItemAtencao(const std::string& texto) {
    // The import test comes first, so no message box waits for an answer while documents are being
    // imported. Otherwise the box is shown and the silent abort stops the Post.
    if (U_Nota_Entrada_Flags::importandoMultiCTe) throw rtl::Exception(kMulti);
    vcl::Application->MessageBox(texto, "Atenção", vcl::MB_OK | vcl::MB_ICONERROR);
    rtl::Abort();
}

// A field the dataset does not have counts as null, so the checks built on this refuse rather than
// fail with a missing-field error.
bool NuloItem(db::TDataSet& d, const char* c) {
    db::TField* f = d.FindField(c);
    return !f || f->IsNull();
}

}  // namespace

// The company's country comes from the configuration query of the F_Nota_Entrada_Novo form.
// Without that form, or with its query closed, the result is 0, which differs from the 5860 the
// callers compare with, so they take the ordinary path.
double TF_Nota_Entrada_Detalhe_Novo::PaisEmpresa() const {
    TF_Nota_Entrada_Novo* ws = F_Nota_Entrada_Novo;
    return ws && ws->Q_ConfigKorva->Active() ? NumV(ws->Q_ConfigKorva->FieldByName("CODIGO_PAIS_EMPRESA").Value()) : 0;
}

// Called to wire the item list before use: it sets the query text, builds the three write
// statements from kColunas, binds the dataset events, then the buttons and the menu, and last the
// grid. Q_Item_Entrada, DS_Item_Entrada, Panel7 and the item buttons are used here, not created,
// so they must already exist.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraItens() {
    using Self = TF_Nota_Entrada_Detalhe_Novo;
    Q_Item_Entrada->SQL().Clear();
    for (const char* l : kItens) Q_Item_Entrada->SQL().Add(l);
    Upd_Item_Entrada = vcl::Make<db::TUpdateSQL>(this, "Upd_Item_Entrada");
    // the NF-e rates follow the rates typed
    std::string cols = "SEQUENCIAL_ITEM_ENTRADA, ALIQUOTA_ICMS_NFE, ALIQUOTA_IPI_NFE",
                vals = ":SEQUENCIAL_ITEM_ENTRADA, :ICMS, :IPI",
                sets = "ALIQUOTA_ICMS_NFE = :ICMS, ALIQUOTA_IPI_NFE = :IPI";
    // Builds the three lists side by side so that columns and values keep the same order. For
    // "IOF" it appends ", IOF" to the columns, ", :IOF" to the values and ", IOF =
    // DECODE(:IOF,NULL,0,:IOF)" to the update. The item's key goes into the INSERT alone, and the
    // two NF-e rates take the parameters :ICMS and :IPI, so a value set on those two fields
    // themselves is not what gets stored.
    for (const char* c : kColunas) {
        cols += std::string(", ") + c;
        vals += ", " + ValorColuna(c, false);
        sets += std::string(sets.empty() ? "" : ", ") + c + " = " + ValorColuna(c, true);
    }
    Upd_Item_Entrada->InsertSQL().SetText("INSERT /*PRG #1755*/ INTO KORVA_MAT.ITEM_ENTRADA (" + cols + ") VALUES (" +
                                          vals + ")");
    // The row is found by the key as it was read, through the OLD_ parameter. The key itself is
    // not among the columns set, so an update cannot move an item to another key.
    Upd_Item_Entrada->ModifySQL().SetText("UPDATE /*PRG #1755*/ KORVA_MAT.ITEM_ENTRADA SET " + sets +
                                          " WHERE SEQUENCIAL_ITEM_ENTRADA = :OLD_SEQUENCIAL_ITEM_ENTRADA");
    Upd_Item_Entrada->DeleteSQL().SetText(
        "DELETE /*PRG #1755*/ FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = :OLD_SEQUENCIAL_ITEM_ENTRADA");
    // Posts and deletes stay in memory until ApplyUpdates. Ticks rely on this: they are posted to
    // the row but not sent, while Q_Item_EntradaAfterPost applies a real item change and
    // ExcluiItemAtual applies a deletion inside its transaction.
    Q_Item_Entrada->SetCachedUpdates(true);
    Q_Item_Entrada->SetUpdateObject(Upd_Item_Entrada);
    Q_Item_Entrada->AfterOpen = rtl::Bind(this, &Self::Q_Item_EntradaAfterOpen);
    Q_Item_Entrada->AfterInsert = rtl::Bind(this, &Self::Q_Item_EntradaAfterInsert);
    Q_Item_Entrada->AfterEdit = rtl::Bind(this, &Self::Q_Item_EntradaAfterEdit);
    // The tick as the row stood when this edit began: the cached row's old
    // value is the one first read, so a row ticked earlier would pass for a
    // tick-only post at every later change.
    Q_Item_Entrada->BeforeEdit = [this](db::TDataSet& i) {
        // The flag is cleared at the start of an edit, so one left by an earlier tick cannot let a
        // real change pass without checks. Code that edits a row just to tick it must therefore
        // raise vSelecao after Edit and before Post.
        vSelecao = false;
        db::TField* s = i.FindField("SELECIONADO");
        selecionadoAoEditar = s ? s->Value() : rtl::Variant(rtl::Null);
    };
    Q_Item_Entrada->BeforeInsert = [this](db::TDataSet&) {
        // A new row has no earlier tick to compare with, so the remembered value is null, and the
        // row is treated as an item to be checked and written.
        vSelecao = false;
        selecionadoAoEditar = rtl::Null;
    };
    Q_Item_Entrada->BeforePost = rtl::Bind(this, &Self::Q_Item_EntradaBeforePost);
    Q_Item_Entrada->AfterPost = rtl::Bind(this, &Self::Q_Item_EntradaAfterPost);
    Q_Item_Entrada->BeforeDelete = rtl::Bind(this, &Self::Q_Item_EntradaBeforeDelete);
    Q_Item_Entrada->AfterScroll = rtl::Bind(this, &Self::Q_Item_EntradaAfterScroll);
    // Each scroll starts from collapsed items: the order items shown under an
    // item are always the current one's.
    Q_Item_Entrada->BeforeScroll = [this](db::TDataSet&) {
        // The view is built at the very end of this method by ConfiguraGradeItens, hence the test
        // for null in a handler bound before it exists.
        if (view_ItensEntrada) view_ItensEntrada->CollapseAll(true);
    };
    // Lets the tick column follow the dataset's state: it can be clicked while browsing and not
    // while a row is being edited or inserted.
    DS_Item_Entrada->OnStateChange = [this](db::TDataSource&) { DS_Item_EntradaStateChange(); };
    b_add_item->OnClick = rtl::Bind(this, &Self::b_add_itemClick);
    b_modifica_item->OnClick = rtl::Bind(this, &Self::b_modifica_itemClick);
    PopupMenu4 = vcl::Make<vcl::TPopupMenu>(this, "PopupMenu4");
    Adiciona3 = vcl::Make<vcl::TMenuItem>(this, PopupMenu4, "Adiciona3").Caption("Adiciona");
    Modifica3 = vcl::Make<vcl::TMenuItem>(this, PopupMenu4, "Modifica3").Caption("Modifica");
    Exclui3 = vcl::Make<vcl::TMenuItem>(this, PopupMenu4, "Exclui3").Caption("Exclui");
    Adiciona3->ShortCut = vcl::ShortCut(vcl::VK_INSERT, {});
    Modifica3->ShortCut = vcl::ShortCut(vcl::VK_RETURN, {});
    Exclui3->ShortCut = vcl::ShortCut(vcl::VK_DELETE, {vcl::ssCtrl});
    // The menu entries press the buttons instead of calling the handlers, so menu and button share
    // one path. The target is looked up when clicked, so it does not matter that b_exclui_item
    // gets its handler further down.
    Adiciona3->OnClick = [this](rtl::TObject*) { b_add_item->Click(); };
    Modifica3->OnClick = [this](rtl::TObject*) { b_modifica_item->Click(); };
    Exclui3->OnClick = [this](rtl::TObject*) { b_exclui_item->Click(); };
    grd_Itens->PopupMenu = PopupMenu4;

    b_MarcarTodos = vcl::Make<vcl::TSpeedButton>(this, Panel7, "b_MarcarTodos").Caption("Selecionar Todos").Size(104, 24);
    b_DesmarcarTodos =
        vcl::Make<vcl::TSpeedButton>(this, Panel7, "b_DesmarcarTodos").Caption("Desmarcar Todos").Size(104, 24);
    // 1 and 0 are the same values the check box column uses for ticked and unticked, so rows
    // marked here and rows ticked by hand look alike to the deletion.
    b_MarcarTodos->OnClick = [this](rtl::TObject*) { marcaDesmarcaItens(1); };
    b_DesmarcarTodos->OnClick = [this](rtl::TObject*) { marcaDesmarcaItens(0); };
    b_exclui_item->OnClick = rtl::Bind(this, &Self::b_exclui_itemClick);
    // The order of the entries is a contract with edtPesqChange, which takes index 0 as a search
    // by code and index 1 as a search by description. An entry added in front of these would swap
    // the searches.
    cbCampoPesq->Items.Clear();
    cbCampoPesq->Style = vcl::csDropDownList;
    cbCampoPesq->Items.Add("Código");
    cbCampoPesq->Items.Add("Descrição");
    cbCampoPesq->OnClick = rtl::Bind(this, &Self::cbCampoPesqClick);
    cbCampoPesq->OnKeyPress = rtl::Bind(this, &Self::cbCampoPesqKeyPress);
    edtPesq->OnChange = rtl::Bind(this, &Self::edtPesqChange);

    ConfiguraGradeItens();
}

namespace {

// How a column of the item grid shows its values.
enum class Mostra { Campo, Valor, Aliquota, Oculta };

// One line of the column table. banda is the position in kBandasItens, counted from 0: a line
// starting with 2 lands under "ICMS" and one with 7 under "COFINS". Moving or inserting a band
// means renumbering the lines that point past it.
struct ColunaItem {
    int banda;
    const char* titulo;
    const char* campo;
    int largura;
    Mostra mostra;
};

// The bands "Produto" (fixed left), an unnamed one, then one per tax.
const char* const kBandasItens[] = {"Produto", "", "ICMS", "ST", "IPI", "DIFAL", "PIS/PASEP", "COFINS"};

// The order items under an item are drawn in these columns, one for one
// after the tick box, so the columns that carry them are as wide as the
// order year and number, the material's name and the bold quantity titles.
const ColunaItem kColunasItens[] = {
    {0, "", "SELECIONADO", 20, Mostra::Campo},
    {0, "Código", "CODIGO_MATERIAL", 110, Mostra::Campo},
    {0, "Cód. Fabricante", "CODIGO_FABRICANTE", 105, Mostra::Campo},
    {0, "Nome", "NOME_MATERIAL", 220, Mostra::Campo},
    {1, "Almox.", "CODIGO_ALMOXARIFADO", 160, Mostra::Campo},
    {1, "Nota Remessa", "NOTA_REMESSA", 105, Mostra::Campo},
    // The purchase quantity beside its own unit (the stock unit belongs to
    // QUANTIDADE_UND, which the tab does not list).
    {1, "Quantidade", "QUANTIDADE_CONVERSAO", 100, Mostra::Campo},
    {1, "Und", "CODIGO_UNIDADE_MEDIDA", 40, Mostra::Campo},
    {1, "Unitário", "VALOR_UNITARIO_ITEM", 90, Mostra::Campo},
    {1, "Valor Total", "VALOR_TOTAL", 90, Mostra::Valor},
    {1, "% ICMS", "ICMS", 60, Mostra::Oculta},
    {1, "% Desconto", "PERCENTUAL_DESCONTO_ITEM", 80, Mostra::Aliquota},
    {1, "Desconto", "VALOR_DESCONTO_ITEM", 80, Mostra::Valor},
    {1, "% Acréscimo", "PERCENTUAL_ACRESCIMO", 85, Mostra::Aliquota},
    {1, "Acréscimo", "VALOR_ACRESCIMO", 80, Mostra::Valor},
    {1, "Custo Médio", "VALOR_UNITARIO", 90, Mostra::Campo},
    {1, "Item", "SEQUENCIAL_ITEM_ENTRADA", 70, Mostra::Oculta},
    {1, "CFOP", "CODIGO_NATUREZA_OPERACAO", 50, Mostra::Campo},
    {1, "Conta Contábil", "CODIGO_CONTA_CONTABIL", 90, Mostra::Campo},
    {2, "CST", "CODIGO_SITUACAO_TRIBUTARIA", 40, Mostra::Campo},
    {2, "Base", "BASE_CALCULO_ICMS", 90, Mostra::Valor},
    {2, "Alíquota", "ALIQUOTA_ICMS_NFE", 60, Mostra::Aliquota},
    {2, "% Redução", "REDUCAO_ICMS", 60, Mostra::Aliquota},
    {2, "Valor", "VALOR_ICMS_NFE", 90, Mostra::Valor},
    {2, "Isentas", "VALOR_ICMS_ISENTAS", 90, Mostra::Valor},
    {2, "Outras", "VALOR_ICMS_OUTRAS", 90, Mostra::Valor},
    {3, "Base", "BASE_CALCULO_ICMS_ST", 90, Mostra::Valor},
    {3, "Alíq. Interna", "ALIQUOTA_ICMS_ST", 70, Mostra::Aliquota},
    {3, "% Redução", "ALIQUOTA_REDUCAO_ICMS_ST", 60, Mostra::Aliquota},
    {3, "Valor", "VALOR_ICMS_ST", 90, Mostra::Valor},
    {4, "CST", "SITUACAO_TRIBUTARIA_IPI", 40, Mostra::Campo},
    {4, "Base", "BASE_CALCULO_IPI", 90, Mostra::Valor},
    {4, "Alíquota", "ALIQUOTA_IPI_NFE", 60, Mostra::Aliquota},
    {4, "Valor", "VALOR_IPI_NFE", 90, Mostra::Valor},
    {4, "Isentas", "VALOR_IPI_ISENTAS", 90, Mostra::Valor},
    {4, "Outras", "VALOR_IPI_OUTRAS", 90, Mostra::Valor},
    {5, "Base", "DIFAL_BASE_ICMS_DESTINO", 90, Mostra::Valor},
    {5, "Alíq. Interestadual", "DIFAL_ALIQUOTA_INTERESTADUAL", 80, Mostra::Aliquota},
    {5, "Alíq. Destino", "DIFAL_ALIQUOTA_ICMS_DESTINO", 70, Mostra::Aliquota},
    {5, "Valor Remetente", "DIFAL_VALOR_ICMS_INICIO", 90, Mostra::Valor},
    {5, "Valor Destinatário", "DIFAL_VALOR_ICMS_DESTINO", 90, Mostra::Valor},
    {5, "Fundo Pobreza", "DIFAL_VALOR_COMBATE_POBREZA", 90, Mostra::Valor},
    {6, "CST", "SITUACAO_TRIBUTARIA_PIS", 40, Mostra::Campo},
    {6, "Base", "BASE_CALCULO_PIS", 90, Mostra::Valor},
    {6, "Alíquota", "ALIQUOTA_PERCENTUAL_PIS", 60, Mostra::Aliquota},
    {6, "Base MI", "BASE_PIS_MI", 90, Mostra::Valor},
    {6, "Base NT", "BASE_PIS_NT", 90, Mostra::Valor},
    {6, "Base EX", "BASE_PIS_EX", 90, Mostra::Valor},
    {6, "Base Crédito", "BASE_CREDITO_PIS", 90, Mostra::Valor},
    {6, "Valor Crédito", "VALOR_CREDITO_PIS", 90, Mostra::Valor},
    {7, "CST", "SITUACAO_TRIBUTARIA_COFINS", 40, Mostra::Campo},
    {7, "Base", "BASE_CALCULO_COFINS", 90, Mostra::Valor},
    {7, "Alíquota", "ALIQUOTA_PERCENTUAL_COFINS", 60, Mostra::Aliquota},
    {7, "Base MI", "BASE_COFINS_MI", 90, Mostra::Valor},
    {7, "Base NT", "BASE_COFINS_NT", 90, Mostra::Valor},
    {7, "Base EX", "BASE_COFINS_EX", 90, Mostra::Valor},
    {7, "Base Crédito", "BASE_CREDITO_COFINS", 90, Mostra::Valor},
    {7, "Valor Crédito", "VALOR_CREDITO_COFINS", 90, Mostra::Valor},
};

// The display format of each listed amount, rate and quantity of the item
// dataset (the box count follows the material's composition, below).
constexpr const char* kMoeda = "###,###,##0.00";
constexpr const char* kQuatro = "###,###,##0.0000";
constexpr const char* kQuatroSimples = ",0.0000";
constexpr const char* kDuas = ",0.00";
constexpr const char* kTaxa = "#0.00";
constexpr const char* kTaxaPisCofins = "#0.0000";
// Field and pattern pairs, walked by Q_Item_EntradaAfterOpen at each opening. These belong to the
// dataset's fields, so they also serve controls outside the grid; the grid columns marked Valor or
// Aliquota get a display format of their own in ConfiguraGradeItens.
const std::pair<const char*, const char*> kFormatosItens[] = {
    {"VALOR_TOTAL", kMoeda},
    {"I.VALOR_TOTAL", kMoeda},
    {"VALOR_IPI", kMoeda},
    {"VALOR_MERCADORIA", kMoeda},
    {"IPI", kMoeda},
    {"PERCENTUAL_DESCONTO", kMoeda},
    {"PERCENTUAL_ACRESCIMO", kMoeda},
    {"VALOR_DESCONTO", kMoeda},
    {"VALOR_ACRESCIMO", kMoeda},
    {"VALOR_BASE_DEPRECIACAO_BEM", kMoeda},
    {"VALOR_DEPRECIACAO_ACUMULADA", kMoeda},
    {"BASE_CALCULO_ICMS_ST", kMoeda},
    {"VALOR_ICMS_ST", kMoeda},
    {"VALOR_ICMS_NFE", kMoeda},
    {"BASE_CALCULO_ICMS", kMoeda},
    {"VALOR_FRETE", kMoeda},
    {"VALOR_IPI_NFE", kMoeda},
    {"BASE_CALCULO_IPI", kMoeda},
    {"BASE_CALCULO_PIS", kMoeda},
    {"BASE_CALCULO_COFINS", kMoeda},
    {"VALOR_PIS_NFE", kMoeda},
    {"VALOR_COFINS_NFE", kMoeda},
    {"BASE_CALCULO_ISS", kMoeda},
    {"VALOR_ISS", kMoeda},
    {"DESPESAS_ACESSORIAS", kMoeda},
    {"DESPESAS_ADUANEIRAS", kMoeda},
    {"IOF", kMoeda},
    {"BASE_CALCULO_IMPORTACAO", kMoeda},
    {"VALOR_IMPOSTO_IMPORTACAO", kMoeda},
    {"BASE_CALCULO_ICMS_ST_RETIDO", kMoeda},
    {"DESCONTO_NOTA", kMoeda},
    {"VALOR_ICMS_ST_RETIDO", kMoeda},
    {"IMPRIME_OBS_VALOR_ICMS", kMoeda},
    {"IMPRIME_OBS_BASE_CALCULO_ICMS", kMoeda},
    {"DIFAL_BASE_ICMS_DESTINO", kMoeda},
    {"DIFAL_VALOR_ICMS_INICIO", kMoeda},
    {"DIFAL_VALOR_ICMS_DESTINO", kMoeda},
    {"DIFAL_VALOR_COMBATE_POBREZA", kMoeda},
    {"BASE_DIFERENCIAL_ALIQUOTA", kMoeda},
    {"DIFERENCIAL_ALIQUOTA", kMoeda},
    {"VALOR_DESONERACAO", kMoeda},
    {"VALOR_ICMS_DESTACADO_NFE", kMoeda},
    {"VALOR_DIFERENCIAL_ALIQUOTA", kMoeda},
    {"BASE_CALCULO_FCP_ST", kMoeda},
    {"VALOR_FCP_ST", kMoeda},
    {"BASE_CALCULO_FCP_ST_RET", kMoeda},
    {"VALOR_FCP_ST_RET", kMoeda},
    {"PREV_BASE_CALCULO", kMoeda},
    {"PREV_RETENCAO_PRINCIPAL", kMoeda},
    {"PREV_RETENCAO_SUBCONTRATADO", kMoeda},
    {"PREV_VALOR_PROCESSO_PRINCIPAL", kMoeda},
    {"PREV_TOTAL_PRINCIPAL", kMoeda},
    {"PREV_BASE_15_ANOS", kMoeda},
    {"PREV_BASE_20_ANOS", kMoeda},
    {"PREV_BASE_25_ANOS", kMoeda},
    {"PREV_RETENCAO_ADICIONAL", kMoeda},
    {"PREV_VALOR_PROCESSO_ADICIONAL", kMoeda},
    {"PREV_TOTAL_ADICIONAL", kMoeda},
    {"PREV_TOTAL_GERAL", kMoeda},
    {"QUANTIDADE_CONVERSAO", kQuatro},
    {"REDUCAO_ICMS", kQuatro},
    {"ICMS", kQuatro},
    {"ALIQUOTA_REDUCAO_ICMS_ST", kQuatro},
    {"QUANTIDADE_UND", kQuatroSimples},
    {"ICMS_DIFERIDO", kQuatroSimples},
    {"ADREMICMSRETEN", kQuatroSimples},
    {"ADREMICMSRET", kQuatroSimples},
    {"PERCENTUAL_DESTINO", kQuatroSimples},
    {"VALOR_UNITARIO", "###,##0.0000000"},
    {"VALOR_UNITARIO_ITEM", ",0.0000000"},
    {"CUSTO_MEDIO", "###,##0.000000"},
    {"PERCENTUAL_DESCONTO_ITEM", kDuas},
    {"VALOR_DESCONTO_ITEM", kDuas},
    {"TAXA_DEPRECIACAO_BEM", kDuas},
    {"VALOR_ORIGINAL_CIAP_BEM", kDuas},
    {"QBCMONORETEN", kDuas},
    {"VICMSMONORETEN", kDuas},
    {"QBCMONORET", kDuas},
    {"VICMSMONORET", kDuas},
    {"VALOR_BASE_CIAP_BEM", ",0.000"},
    {"ALIQUOTA_ICMS_ST", kTaxa},
    {"CREDITO_PRESUMIDO_PIS_COFINS", kTaxa},
    {"ALIQUOTA_ICMS_INTERNO", kTaxa},
    {"ALIQUOTA_ISS", kTaxa},
    {"ALIQUOTA_ICMS_ST_RETIDO", kTaxa},
    {"ALIQUOTA_RED_ICMS_ST_RETIDO", kTaxa},
    {"IMPRIME_OBS_ALIQUOTA_ICMS", kTaxa},
    {"IMPRIME_OBS_ALIQUOTA_REDUCAO", kTaxa},
    {"IMPORT_VALOR_ADICIONAL_RENOV", kTaxa},
    {"DIFAL_ALIQUOTA_INTERESTADUAL", kTaxa},
    {"DIFAL_ALIQUOTA_ICMS_DESTINO", kTaxa},
    {"DIFAL_ALIQUOTA_REDUCAO_DESTINO", kTaxa},
    {"DIFAL_PERCENTUAL_PARTILHA", kTaxa},
    {"DIFAL_PERCENTUAL_POBREZA", kTaxa},
    {"ALIQUOTA_DESONERACAO", kTaxa},
    {"ALIQUOTA_ESTADO_ORIGEM", kTaxa},
    {"ALIQUOTA_CALCULO_FCP_ST", kTaxa},
    {"ALIQUOTA_CALCULO_FCP_ST_RET", kTaxa},
    {"ALIQUOTA_PERCENTUAL_PIS", kTaxaPisCofins},
    {"ALIQUOTA_PERCENTUAL_COFINS", kTaxaPisCofins},
};

}  // namespace

// The item grid: a banded view keyed by material, multi-select, its only
// editable cell the tick box, posted at once.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraGradeItens() {
    using namespace vcl;
    // The band titles are passed in table order, because the column lines refer to them by
    // position. CODIGO_MATERIAL is handed over as the key field.
    view_ItensEntrada = VisaoEmBandas(this, grd_Itens, "view_ItensEntrada", DS_Item_Entrada, "CODIGO_MATERIAL",
                                      {std::begin(kBandasItens), std::end(kBandasItens)});
    TcxGridDBBandedTableView& v = *view_ItensEntrada;
    v.OptionsSelection.MultiSelect = true;
    // Creates the columns in table order. A line marked Oculta still gets its column, merely
    // invisible, so code can find it by field name. Columns marked Campo get no display format
    // here.
    for (const ColunaItem& c : kColunasItens) {
        auto* col = ColunaEmBanda(this, view_ItensEntrada, "view_ItensEntrada", c.banda, c.titulo, c.campo, c.largura);
        col->Visible = c.mostra != Mostra::Oculta;
        // The part after the semicolon is the pattern for negative numbers, so -1234.5 keeps its
        // thousands separator and its sign and shows as -1,234.50.
        if (c.mostra == Mostra::Valor) col->SetPropertiesClass<TcxCurrencyEditProperties>().DisplayFormat = ",0.00;-,0.00";
        if (c.mostra == Mostra::Aliquota)
            col->SetPropertiesClass<TcxCurrencyEditProperties>().DisplayFormat = ",0.0000;-0.0000";
    }
    // Kept after the loop, since the columns must exist to be found. DS_Item_EntradaStateChange
    // uses the pointer to the tick column and does nothing while it is null.
    view_ItensEntradaSELECIONADO = v.GetColumnByFieldName("SELECIONADO");
    view_ItensEntradaVALOR_TOTAL = v.GetColumnByFieldName("VALOR_TOTAL");
    view_ItensEntradaSELECIONADO->Options.Editing = true;
    view_ItensEntradaSELECIONADO->Options.Sorting = false;
    auto& marca = view_ItensEntradaSELECIONADO->SetPropertiesClass<TcxCheckBoxProperties>();
    marca.ValueChecked = 1;
    marca.ValueUnchecked = 0;
    // A click on the box posts the row at once. The handler below raises vSelecao, which makes the
    // post handlers treat it as a mere tick: no item checks, no write to the database and no new
    // tax lines.
    marca.ImmediatePost = true;
    marca.OnEditValueChanged = [this](rtl::TObject*) { vSelecao = true; };
    v.OnDblClick = [this](rtl::TObject*) { b_modifica_item->Click(); };
}

// Display formats are applied again whenever the list opens. The format of the box count is
// decided by the row that is current at that moment, and with an empty list it falls back to whole
// numbers.
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaAfterOpen(db::TDataSet&) {
    for (const auto& [campo, formato] : kFormatosItens) FormataCampo(Q_Item_Entrada, campo, formato);
    // boxes of a composed product are counted in fractions
    FormataCampo(Q_Item_Entrada, "QUANTIDADE_CAIXA",
                 Tem(Q_Item_Entrada) && Num(*Q_Item_Entrada, "POSSUI_COMPOSICAO") != 0 ? ",0.00" : ",0");
}

// Fills a new item with its defaults in numbered steps: credits from the note's category, keys,
// zeros, tax situations, and then the CFOP and ICMS situation of the note's last stored item. The
// note must already have its key, as the item is tied to it here. Nothing is written yet; the row
// waits for its Post.
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaAfterInsert(db::TDataSet& i) {
    db::TQuery& n = Nota();
    const rtl::Variant chave = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    Q_Item_Entrada->ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(chave);
    // 2
    {
        Consulta c;
        c.Linha("SELECT CREDITA_IPI, CREDITA_ICMS, CREDITA_DIFERENCIAL_ALIQUOTA FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA")
            .Linha(" WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :SEQUENCIAL");
        // When the note's category is not found, ICMS is credited and IPI is not. When it is found
        // its values are copied as they are, nulls included.
        c.ParamByName("SEQUENCIAL").SetValue(n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
        c.Open();
        i.FieldByName("CREDITA_ICMS").SetValue(c.IsEmpty() ? rtl::Variant(1) : c.FieldByName("CREDITA_ICMS").Value());
        i.FieldByName("CREDITA_IPI").SetValue(c.IsEmpty() ? rtl::Variant(0) : c.FieldByName("CREDITA_IPI").Value());
    }
    i.FieldByName("CREDITA_PIS").SetValue(0);
    i.FieldByName("CREDITA_COFINS").SetValue(0);
    // 3
    i.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(chave);
    // The item gets its key from the sequence on insertion rather than on saving, so rows that
    // hang off the item can refer to it before it is stored. A cancelled insertion simply leaves a
    // gap in the numbers.
    i.FieldByName("SEQUENCIAL_ITEM_ENTRADA").SetValue(U_KORVA::RetornaSequencia("korva_mat.sq_item_entrada"));
    // 4
    for (const char* c : {"VALOR_UNITARIO_ITEM", "PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM", "VALOR_MERCADORIA",
                          "VALOR_BASE_CIAP_BEM", "VALOR_ORIGINAL_CIAP_BEM", "GERAR_CIAP_BEM", "BASE_CALCULO_ICMS_ST",
                          "ALIQUOTA_ICMS_ST", "VALOR_ICMS_ST", "DESPESAS_ACESSORIAS", "BASE_CALCULO_PIS",
                          "BASE_CALCULO_COFINS", "DESPESAS_ADUANEIRAS", "DESCONTO_NOTA", "VALOR_ICMS_ST_RETIDO",
                          "IMPRIME_OBS_LIVROS", "NAO_CONSIDERA_DESCONTO", "ICMS_DIFERIDO", "APLICACAO_DIRETA",
                          "VALOR_ISS", "ALIQUOTA_ISS", "BASE_CALCULO_ISS", "BASE_CALCULO_IMPORTACAO",
                          "VALOR_IMPOSTO_IMPORTACAO", "IOF", "TRIBUTACAO_ALTERADA_MANUAL", "ALIQUOTA_PERCENTUAL_PIS",
                          "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_ICMS_DESTACADO_NFE", "QBCMONORETEN", "VICMSMONORETEN",
                          "VALOR_FCP_ST", "VALOR_FCP_ST_RET", "ALIQUOTA_REDUCAO_ICMS_ST", "DESTACA_IPI_BASE_CALCULO_ICMS",
                          "LIBERADO_VALOR_ICMS_NFE", "LIBERADO_VALOR_IPI_NFE", "LIBERADO_VALOR_PIS_NFE",
                          "LIBERADO_VALOR_COFINS_NFE", "LIBERADO_VALOR_ISS", "LIBERADO_VALOR_ICMS_NFE1",
                          "LIBERADO_VALOR_IPI_NFE1", "LIBERADO_VALOR_PIS_NFE1", "LIBERADO_VALOR_COFINS_NFE1",
                          "LIBERADO_VALOR_ISS1", "LIBERA_VALOR_DESONERACAO1", "VALOR_BASE_DEPRECIACAO_BEM",
                          "VIDA_UTIL_BEM", "TAXA_DEPRECIACAO_BEM", "VALOR_DEPRECIACAO_ACUMULADA", "CREDITA_ICMS_ST",
                          "CREDITO_PRESUMIDO_PIS_COFINS", "VALOR_PIS_NFE", "VALOR_COFINS_NFE",
                          "IMPORT_VALOR_ADICIONAL_RENOV", "LIBERA_RETENCAO_PRINCIPAL", "LIBERA_RETENCAO_ADICIONAL",
                          "BASE_DIFERENCIAL_ALIQUOTA", "LIBERA_BASE_DIF_ALIQUOTA", "ALIQUOTA_DESONERACAO",
                          "VALOR_DESONERACAO", "ALIQUOTA_ESTADO_ORIGEM", "VALOR_DIFERENCIAL_ALIQUOTA", "ADREMICMSRETEN",
                          "QBCMONORET", "ADREMICMSRET", "VICMSMONORET", "PERCENTUAL_DESTINO", "BASE_CALCULO_FCP_ST",
                          "ALIQUOTA_CALCULO_FCP_ST", "BASE_CALCULO_FCP_ST_RET", "ALIQUOTA_CALCULO_FCP_ST_RET"})
        if (db::TField* f = i.FindField(c)) f->SetValue(0);
    // An asset depreciates until its category says otherwise (the flag is
    // the category's, carried by the item's row, never stored with it); an
    // import goes on own account; the single-phase reduction reason is "other".
    for (auto [c, v] : {std::pair{"CALCULAR_DEPRECIACAO", 1}, std::pair{"TPVIA_TRANSPORTE_INTERMEDIARIO", 1},
                        std::pair{"IMPORT_TIPO_INTERMEDIADOR", 1}, std::pair{"MOTREDADREM", 9}})
        i.FieldByName(c).SetValue(v);

    // 5
    i.FieldByName("CREDITA_DIFERENCIAL_ALIQUOTA")
        .SetValue(NumV(U_KORVA::RetornaCampo("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", "CREDITA_DIFERENCIAL_ALIQUOTA",
                                             "SEQUENCIAL_CATEGORIA_ENTRADA", "",
                                             n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value())));
    // 6, 9
    const bool iva = PaisEmpresa() == 5860;
    // Country 55 on the note is what the checks before posting treat as domestic. The preset
    // applies to a note from elsewhere, and to any note when the company's own country is 5860.
    // For example, a note of country 55 in a company of another country leaves the IPI situation
    // empty here.
    if (iva || (NumV(n.FieldByName("CODIGO_PAIS").Value()) != 55))
        i.FieldByName("SITUACAO_TRIBUTARIA_IPI").SetValue(std::string("003"));
    // 7
    if (NumV(U_KORVA::RetornaCampo("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", "NVL(IMPORTACAO,0)", "SEQUENCIAL_CATEGORIA_ENTRADA",
                                   "", n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value())) == 1) {
        i.FieldByName("TIPO_DI").SetValue(0);
        // The radio group on the item screen is moved together with the field. The cast gives null
        // when the control is not there or is of another kind, and the step is then skipped.
        if (auto* g = dynamic_cast<vcl::TCustomRadioGroup*>(ControleItem("cxDBRadioGroup2"))) g->SetItemIndex(0);
    }
    // 8: the last stored item of the note, read from the database
    Consulta u;
    // The new row is still only in memory, so the highest key in the table belongs to an item
    // saved earlier. Its CFOP and ICMS situation are carried over, so a run of similar items need
    // not have them typed again; the first item of a note finds no row and starts without them.
    u.Linha("SELECT CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA FROM KORVA_MAT.ITEM_ENTRADA")
        .Linha(" WHERE SEQUENCIAL_ITEM_ENTRADA = (SELECT MAX(SEQUENCIAL_ITEM_ENTRADA) FROM KORVA_MAT.ITEM_ENTRADA")
        .Linha("  WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA)");
    u.ParamByName("NOTA").SetValue(chave);
    u.Open();
    if (!u.IsEmpty()) {
        if (!u.Fields(0).IsNull()) {
            i.FieldByName("CODIGO_NATUREZA_OPERACAO").SetValue(u.Fields(0).Value());
            // A refused CFOP has shown its message; the new item keeps it for
            // the clerk to mend on the item screen.
            if (TelaItem) try {
                    TelaItem->SaidaCFOP(Q_Item_Entrada);
                } catch (const rtl::EAbort&) {
                }
        }
        // Set after SaidaCFOP has run, so the situation of the last stored item is the one that
        // stays on the new row, whatever the CFOP step did before it.
        if (!u.Fields(1).IsNull()) i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(u.Fields(1).Value());
    }
    // Both taxes start with the same situation, in keeping with BeforePostItemEntrada, which
    // copies the PIS situation over the COFINS one when the item is posted.
    i.FieldByName("SITUACAO_TRIBUTARIA_PIS").SetValue(std::string("70"));
    i.FieldByName("SITUACAO_TRIBUTARIA_COFINS").SetValue(std::string("70"));
    i.FieldByName("PREV_POSSUI_CONTRIBUICAO").SetValue(0);
}

// Fills the IPI situation of an older item that has none, and leaves a filled one alone. The test
// differs from the one for new items: here a company whose own country is 5860 gets no preset.
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaAfterEdit(db::TDataSet& i) {
    if (NumV(Nota().FieldByName("CODIGO_PAIS").Value()) != 55 && PaisEmpresa() != 5860 &&
        i.FieldByName("SITUACAO_TRIBUTARIA_IPI").IsNull())
        i.FieldByName("SITUACAO_TRIBUTARIA_IPI").SetValue(std::string("003"));
}

// True when the tick holds a value other than the one it had when the edit began. Going from 0 to
// 1 is a tick; an amount changed with the tick still at 0 is not; and a new row, whose tick is
// null, is not. Both post handlers use it to decide whether the row needs checks and writing.
bool TF_Nota_Entrada_Detalhe_Novo::SoMarcacao(db::TDataSet& i) const {
    db::TField& s = i.FieldByName("SELECIONADO");
    return !s.IsNull() && !(s.Value() == selecionadoAoEditar);
}

// Runs the tax routines over the item, stopping at the first that refuses, and returns false
// without a message of its own; the caller then aborts silently. The order is credit base, credit
// type, ICMS, IPI, PIS/COFINS and last the supplier check on PIS.
bool TF_Nota_Entrada_Detalhe_Novo::ImpostosDoItemConferem(db::TDataSet& i) {
    namespace R = U_NotaEntradaRotinas;
    db::TQuery& n = Nota();
    const double cfop = Num(i, "CODIGO_NATUREZA_OPERACAO");
    // The routines work on the item screen's own controls.
    vcl::TForm* tela = TelaItem ? TelaItem->Form() : nullptr;
    // Without the item screen there are no controls to hand to the routines, so just the check
    // that works on plain values is made.
    if (!tela) return R::validaPessoaFisicaPisCofins(i.FieldByName("SITUACAO_TRIBUTARIA_PIS").AsString(),
                                                     Num(n, "CODIGO_FORNECEDOR"));
    auto* baseCredito = tela->Find<vcl::TDBText>("DBText14");
    auto* tipoCredito = tela->Find<vcl::TDBText>("DBText15");
    // From here on a check is made only if its controls were found on the screen. Renaming a
    // control there makes its check drop out without any error, because the lookup simply gives
    // null.
    if (baseCredito && !R::validaBaseCreditoPisCofins(*baseCredito, cfop, Num(i, "CODIGO_BASE_CREDITO"))) return false;
    if (tipoCredito && !R::validaTipoCreditoPisCofins(*tipoCredito, cfop, Num(i, "CODIGO_TIPO_CREDITO"))) return false;
    auto edit = [tela](const char* nome) { return tela->Find<vcl::TDBEdit>(nome); };
    vcl::TDBEdit *icms = edit("DBEdit4"), *valorIcms = edit("DBEdit44"), *ipi = edit("DBEdit5"),
                 *valorIpi = edit("DBEdit48"), *pis = edit("DBEdit53"), *valorPis = edit("DBEdit56"),
                 *cofins = edit("DBEdit54"), *valorCofins = edit("DBEdit57");
    if (icms && valorIcms &&
        !R::validaSituacaoTributariaICMS(i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").AsString(), true, *icms,
                                         *valorIcms, nullptr,
                                         rtl::FormatFloat("0", Num(n, "SEQUENCIAL_CATEGORIA_ENTRADA")), 0,
                                         NFE_transferenciaICMS))
        return false;
    if (ipi && valorIpi &&
        !R::validaSituacaoTributariaIPI(i.FieldByName("SITUACAO_TRIBUTARIA_IPI").AsString(), true, *ipi, nullptr,
                                        *valorIpi))
        return false;
    if (pis && valorPis && cofins && valorCofins &&
        !R::validaSituacaoTributariaPisCofins(i.FieldByName("SITUACAO_TRIBUTARIA_PIS").AsString(), true, *pis,
                                              nullptr, nullptr, *valorCofins, *cofins, *valorPis))
        return false;
    // The same supplier check that ends the path without a screen, so both paths include it.
    return R::validaPessoaFisicaPisCofins(i.FieldByName("SITUACAO_TRIBUTARIA_PIS").AsString(),
                                          Num(n, "CODIGO_FORNECEDOR"));
}

// Gate for an item about to be posted. A refusal leaves by an exception, which stops the Post and
// keeps the row open for correction; values set by earlier steps stay on it. The order matters:
// costs are worked out before they are tested, and BeforePostItemEntrada runs before the steps
// that read the amounts and the reduction it leaves behind.
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaBeforePost(db::TDataSet& i) {
    // 1
    if (i.FieldByName("UTILIZACAO").AsString().empty()) i.FieldByName("UTILIZACAO").SetValue(std::string("C"));
    // 2: a tick alone posts without checks
    if (SoMarcacao(i) || vSelecao || i.FieldByName("CODIGO_MATERIAL").IsNull()) return;
    db::TQuery& n = Nota();
    Consulta cat;
    cat.Linha("SELECT * FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA");
    cat.ParamByName("CATEGORIA").SetValue(n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
    cat.Open();
    // Reads a flag of the note's category, taking 0 when the category or the column is missing.
    // Steps that act on 1 are then off, while the quantity check, which lets complement and ICMS
    // transfer notes through, stays on.
    auto flagCat = [&](const char* c) { return cat.IsEmpty() || !cat.FindField(c) ? 0.0 : NumV(cat.FieldByName(c).Value()); };
    auto textoCat = [&](const char* c) { return cat.IsEmpty() || !cat.FindField(c) ? std::string() : cat.FieldByName(c).AsString(); };
    // Splits the checks: the CFOP, the deferral percentage and the tax routines are applied to
    // notes of country 55 alone, and a foreign note goes straight on to the asset step.
    const bool domestica = NumV(n.FieldByName("CODIGO_PAIS").Value()) == 55;
    // 3
    if (Num(i, "QUANTIDADE_UND") <= 0 && (Estoque != 0 || obriga_ordem_compra != 0 || contrato_despesa != 0) &&
        flagCat("NOTA_COMPLEMENTO") == 0 && flagCat("NOTA_TRANSFERENCIA_ICMS") == 0)
        RecusaItem("Quantidade de estoque deve ser maior que ZERO!\nVerifique a quantidade de compra ou o fator de "
                   "conversão(Cadastro do Material) da unidade de medida informada!",
                   vcl::mtError, true, ControleItem("DBEdit13"));
    // 4
    if (domestica) {
        // the CFOP is not checked while the cargo-system import posts its documents
        if (!U_Nota_Entrada_Flags::importandoMultiCTe &&
            !U_NotaEntradaRotinas::validaNaturezaOperacaoEntrada(Num(i, "CODIGO_NATUREZA_OPERACAO")))
            rtl::Abort();
        // Together with the next test this keeps the deferred share between 0 and 100, both ends
        // allowed: 100 passes, 100.5 and -1 are refused.
        if (Num(i, "ICMS_DIFERIDO") > 100)
            RecusaItemAtencao("Atenção! O Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!");
        if (Num(i, "ICMS_DIFERIDO") < 0)
            RecusaItemAtencao(
                "Atenção! O Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor verifique!");
        if (!ImpostosDoItemConferem(i)) rtl::Abort();
    }
    // 5: the asset's CIAP instalments, then its register rows
    if (TelaItem) {
        // The instalments are checked before the asset rows are written, so a mismatch stops the
        // Post with no register rows made for it.
        if (!TelaItem->ParcelasCiapConferem(Q_Item_Entrada)) rtl::Abort();
        TelaItem->GravaBensItem(Q_Item_Entrada);
    }
    // 6
    if (i.FieldByName("UF_DESEMBARACO").AsString() == "EX") {
        if (U_Nota_Entrada_Flags::importandoMultiCTe) throw rtl::Exception(kMulti);
        vcl::MessageDlg("UF do desembaraço deve ser diferente de EX!", vcl::mtWarning, {vcl::mbOK});
        // The two calls bring the sheets that hold the field to the front, outer sheet first. They
        // come before FocaPrimeiro because a control on a hidden sheet cannot take the focus.
        MostraNoItem("TS_Importacao", "PageControl1");
        // the UF field takes the focus only on its own sheet
        MostraNoItem("TabSheet3", "PageControl2");
        FocaPrimeiro({ControleItem("DBEdit66")});
        rtl::Abort();
    }
    // 7: the unit cost, then the amounts the item's situations leave out
    if (TelaItem) {
        // Works out VALOR_UNITARIO before step 11 refuses a negative cost; with the two exchanged,
        // the test would look at the cost from before this change.
        TelaItem->ValorUnitario(Q_Item_Entrada);
        TelaItem->VerificaSituacao(Q_Item_Entrada);
    }
    // 8: the cost distribution must match when the category or the item asks for it
    if ((flagCat("OBJETO_CUSTO_ITEM_NOTA_ENTRADA") == 1 || Num(i, "APLICACAO_DIRETA") == 1) && !Verifica_RateioItem()) {
        // Should the row have dropped back to browsing in the meantime, it is put in edit again
        // before the abort, so the user is still on an open item and can correct it.
        if (i.State() == db::dsBrowse) i.Edit();
        rtl::Abort();
    }
    // 9: the aggregate asset from its typed code
    if (TelaItem) TelaItem->ResolveAgregado(Q_Item_Entrada);
    // 10
    if (flagCat("IMPORTACAO") == 1) validaDadosImportacao();
    // 11
    if (Num(i, "VALOR_UNITARIO") < 0)
        RecusaItem("O Custo Médio Unitário não pode ficar negativo!  Por favor, verifique se o o valor de desconto do "
                   "item não está maior que o Total de Produtos/Serviços!",
                   vcl::mtWarning);
    // 12
    BeforePostItemEntrada();
    // 13: in bulletin mode the item's return reason says whether weight may break
    quebraPeso = 0;
    // quebraPeso was reset to 0 just above, so a value from the previous item does not linger.
    // Only in bulletin mode can it become something else, and step 16 then no longer asks for a
    // box quantity.
    if (solicita_boletim_ocorrencia == 1) {
        Consulta b;
        b.Linha("SELECT M.QUEBRA_PESO FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM I, KORVA_VEN.BOLETIM_OCORRENCIA_DEV B,")
            .Linha("       KORVA_VEN.PRODUTO P, KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA M")
            .Linha(" WHERE M.CODIGO_MOTIVO_DEVOLUCAO_VENDA = I.CODIGO_MOTIVO_DEVOLUCAO_VENDA")
            .Linha("   AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO")
            .Linha("   AND B.ID_BOLETIM_OCORRENCIA_DEV = I.ID_BOLETIM_OCORRENCIA_DEV")
            .Linha("   AND TO_NUMBER(P.CODIGO_MATERIAL) = TO_NUMBER(:MATERIAL) AND B.SEQUENCIAL_NOTA_ENTRADA = :NOTA");
        b.ParamByName("MATERIAL").SetValue(i.FieldByName("CODIGO_MATERIAL").Value());
        b.ParamByName("NOTA").SetValue(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
        b.Open();
        // No row means that the note's bulletin has no such material, or that its line has no
        // matching return reason, and the item is refused. Otherwise the first row found decides.
        if (b.IsEmpty()) RecusaItem("O Material deverá pertencer ao Boletim de Ocorrência selecionado! ");
        quebraPeso = int(NumV(b.Fields(0).Value()));
    }
    // 14: CIAP of the fixed asset
    if (Num(i, "GERAR_CIAP_BEM") != 1) {
        // An item that makes no CIAP keeps no original value, even if one was typed before the
        // option was turned off.
        i.FieldByName("VALOR_ORIGINAL_CIAP_BEM").SetValue(0);
    } else if (flagCat("CONTROLE_PATRIMONIAL") == 1) {
        const std::string operacao = textoCat("OPERACAO_CONTROLE_PATRIMONIAL");
        // For operations A and R the original value is simply the base value, so anything typed
        // there is replaced. For T it must be typed and is checked below.
        if (operacao == "A" || operacao == "R") {
            i.FieldByName("VALOR_ORIGINAL_CIAP_BEM").SetValue(i.FieldByName("VALOR_BASE_CIAP_BEM").Value());
        } else if (operacao == "T") {
            if (Num(i, "VALOR_ORIGINAL_CIAP_BEM") == 0) RecusaItem("Por Favor Informe o Valor Original do CIAP!");
            // With fewer than 48 instalments the original value must exceed the base. For example
            // 36 instalments with base 1000 and original 1000 are refused, while original 1333
            // passes; with 48 or more the two are not compared.
            if (Num(i, "NUMERO_PARCELA_CIAP_BEM") < 48 &&
                Num(i, "VALOR_BASE_CIAP_BEM") >= Num(i, "VALOR_ORIGINAL_CIAP_BEM")) {
                // The refused value is set to 0 first, so posting again without typing a new one
                // stops at the request for the original value.
                i.FieldByName("VALOR_ORIGINAL_CIAP_BEM").SetValue(0);
                RecusaItem("O Valor Original do CIAP tem que ser maior que o Valor Base do Ciap, pois a Quantidade de "
                           "Parcelas é menor que 48. Por Favor Verifique!");
            }
        }
    }
    // 15
    if (Num(i, "IMPRIME_OBS_LIVROS") == 1)
        for (const char* c : {"IMPRIME_OBS_CST_ICMS_NOTA", "IMPRIME_OBS_ALIQUOTA_ICMS", "IMPRIME_OBS_ALIQUOTA_REDUCAO",
                              "IMPRIME_OBS_BASE_CALCULO_ICMS", "IMPRIME_OBS_VALOR_ICMS"})
            if (NuloItem(i, c))
                RecusaItem("Após marcar a opção \"Imprime na OBS. dos Livros\" é obrigatório preencher os campos "
                           "referente ao ICMS da nota do fornecedor!",
                           vcl::mtError, false);
    // 16: the box quantity; with the auxiliary quantity only for an order shipped by 'L'
    if (quebraPeso == 0 && utilizaQuantidadeCaixa == 1 && Num(i, "QUANTIDADE_CAIXA") <= 0) {
        // The box quantity is required by default. When vInformarQtdeAuxMovEstoque is 1 it is
        // required only if one of the note's order items has MODO_EMBARQUE 'L'; the query is
        // reopened for this note so the search does not run over another note's rows.
        bool exige = true;
        if (vInformarQtdeAuxMovEstoque == 1) {
            Reabre(Q_ItemPedidoBO, n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
            exige = Q_ItemPedidoBO->Locate("MODO_EMBARQUE", rtl::Variant(std::string("L")));
        }
        if (exige)
            RecusaItem(solicita_boletim_ocorrencia == 1
                           ? "Não é permitido informar \"Quantidade Caixas / Peças\" igual a zero se o Motivo da "
                             "Devolução informado neste Item do B.O. não estiver configurado como Quebra de Peso! "
                           : "A quantidade de \"Quantidade Caixas / Peças\" deve ser maior que zero!",
                       vcl::mtError, false);
    }
    // 17
    const std::string almox = ValidaAlmoxarifado(Num(i, "CODIGO_ALMOXARIFADO"), NumV(n.FieldByName("CODIGO_EMPRESA").Value()),
                                                 NumV(i.FieldByName("CODIGO_MATERIAL").Value()));
    // ValidaAlmoxarifado has already told the user why, so an empty name needs nothing more than a
    // silent abort.
    if (almox.empty()) rtl::Abort();
    // Keeps the warehouse name on the row in step with the code just checked. It is a display
    // column, absent from kColunas, and so is not stored with the item.
    if (db::TField* f = i.FindField("NOME_ALMOXARIFADO")) f->SetValue(almox);
    // 18: an import on another's account names its intermediary
    if (auto* g = dynamic_cast<vcl::TCustomRadioGroup*>(ControleItem("rgTipoIntermediador")))
        if ((g->ItemIndex() == 1 || g->ItemIndex() == 2) && NuloItem(i, "IMPORT_ID_ENTIDADE_INTER"))
            RecusaItem("Campo Intermediador não informado.(Aba Importação / Intermediador) \rPor favor, verifique!",
                       vcl::mtWarning, false, ControleItem("DBIntermediador"));
    // 19
    if (vRealizaApontamentoRetornoNotaRemessa == 1) {
        if (Num(i, "SEQUENCIAL_NOTA_SAIDA") == 0)
            RecusaItem("Operação não permitida! A Categoria Nota Entrada está configurada para Realizar apontamento de "
                       "Retorno por Nota de Remessa, portanto, torna-se obrigatório o preenchimento da Nota Remessa!",
                       vcl::mtError, false, ControleItem("edtNotaRemessa"));
    } else {
        // When the category does not track returns against a remittance note, a link left on the
        // item is removed rather than stored.
        i.FieldByName("SEQUENCIAL_NOTA_SAIDA").Clear();
    }
    // 20: a new CFOP takes its DIEF ST operation unless the clerk changed that too
    {
        // Compares the values as read with the present ones. If the CFOP changes from 1101 to 1102
        // and the DIEF operation was left alone, the operation is looked up anew from the CFOP and
        // the sum of both ST values; if the user changed the operation as well, that choice stays.
        db::TField& cfop = i.FieldByName("CODIGO_NATUREZA_OPERACAO");
        db::TField& dief = i.FieldByName("OPERACAO_ST_DIEF");
        if (NumV(cfop.OldValue()) != NumV(cfop.Value()) && NumV(dief.OldValue()) == NumV(dief.Value()))
            dief.SetValue(U_KORVA::RetornaOperacaoSTDIEF("'DE','FE'", Num(i, "CODIGO_NATUREZA_OPERACAO"),
                                                         Num(i, "VALOR_ICMS_ST") + Num(i, "VALOR_ICMS_ST_RETIDO")));
    }
    // 21
    if (!i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").IsNull()) {
        Consulta st;
        st.Linha("SELECT CODIGO_TIPO_REDUCAO FROM KORVA_FIS.SITUACAO_TRIBUTARIA")
            .Linha(" WHERE CODIGO_SITUACAO_TRIBUTARIA = :CST");
        st.ParamByName("CST").SetValue(i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").AsString());
        st.Open();
        // An ICMS situation that is not in the table is refused. If it is there and has a
        // reduction type above 0, the item must bring a reduction rate; a situation without one
        // leaves REDUCAO_ICMS unchecked. An item with no situation at all skips the whole step.
        if (st.IsEmpty()) RecusaItem("Código Situação Tributária ICMS inválido!");
        if (NumV(st.Fields(0).Value()) > 0 && Num(i, "REDUCAO_ICMS") == 0)
            RecusaItem("Atenção! Para CST de ICMS que utilize Redução da Base de Cálculo, é necessário informar a "
                       "Aliquota de Redução.",
                       vcl::mtError, true, ControleItem("DBEdit16"));
    }
    // 22
    if (db::TField* f = n.FindField("FORMA_CALCULO_DIFAL"))
        if (f->AsString() == "D" && Num(i, "DIFERENCIAL_ALIQUOTA") > 0 && Num(i, "ALIQUOTA_ICMS_INTERNO") <= 0)
            RecusaItem("Atenção! Para Forma de Base Calculo Dupla é necessário Informar a Aliquota Interna referente ao "
                       "Diferencial de Alíquota.",
                       vcl::mtError, true, ControleItem("DBEdit37"));
}

// Second part of the checks before posting, called from step 12 of Q_Item_EntradaBeforePost. It
// works on the current row of Q_Item_Entrada, filling values derived from others and refusing
// incomplete tax substitution. It expects the unit cost and the item's situations to have been
// dealt with already.
void TF_Nota_Entrada_Detalhe_Novo::BeforePostItemEntrada() {
    db::TDataSet& i = *Q_Item_Entrada;
    db::TQuery& n = Nota();
    // Shows the text, puts the focus on the named control and stops the Post. It goes straight to
    // Recusa and so does not have the import branch of RecusaItem.
    auto erro = [this](const std::string& texto, const char* foco) {
        Recusa(texto, vcl::mtError, ControleItem(foco));
    };
    // 1: the quantity in the stock unit
    {
        // The database package converts the quantity, so the rule for units stays in one place
        // there. The unit passed is the entry unit of the item, not the stock unit.
        Consulta q;
        q.Linha("SELECT KORVA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(:MATERIAL,:QUANTIDADE,:UNIDADE)")
            .Linha("       QTDE FROM DUAL");
        q.ParamByName("MATERIAL").SetValue(i.FieldByName("CODIGO_MATERIAL").Value());
        q.ParamByName("QUANTIDADE").SetValue(Num(i, "QUANTIDADE_UND"));
        q.ParamByName("UNIDADE").SetValue(i.FieldByName("UNIDADE_ENTRADA").AsString());
        q.Open();
        // A result of 0 or less means that no usable conversion came back, and the purchase
        // quantity is taken instead: with 0 returned and QUANTIDADE_CONVERSAO at 12, QUANTIDADE
        // becomes 12.
        const double qtde = NumV(q.Fields(0).Value());
        i.FieldByName("QUANTIDADE").SetValue(qtde <= 0 ? i.FieldByName("QUANTIDADE_CONVERSAO").Value() : rtl::Variant(qtde));
    }
    // Null when the item screen does not exist; the lot check and the asset control steps are then
    // passed over.
    TNotaEntradaDetalheItemMembros* m = TelaItem ? &TelaItem->Membros() : nullptr;
    // 2: a changed item's quantity must still match its lots, the one being
    // typed included, unless a lot is being added from the lot tab
    if (m && i.FieldByName("UTILIZA_LOTE_VALIDADE").AsString() == "S" && i.State() == db::dsEdit &&
        !(m->ClickAdiciona && *m->ClickAdiciona)) {
        if (!TelaItem->LoteConfere(i)) {
            // The two modes end differently. In the import the mismatch is written to the log of
            // the current document, provided there is one, and the item is still posted; on screen
            // the user gets the message and the Post is stopped.
            if (U_Nota_Entrada_Flags::importandoMultiCTe) {
                TF_Nota_Entrada_Novo* ws = F_Nota_Entrada_Novo;
                if (ws && ws->Q_MultiCTE->Active() && !ws->Q_MultiCTE->IsEmpty())
                    ws->GravaLogErroMultiCTE(ws->Q_MultiCTE->FieldByName("PROTOCOLO_INTEGRACAO").AsInteger(), kMulti);
            } else {
                vcl::MessageDlg("Quantidade da Nota divergente da Quantidade do Lote!", vcl::mtError, {vcl::mbOK});
                if (i.State() == db::dsBrowse) i.Edit();
                rtl::Abort();
            }
        }
    }
    // 3: the asset's brand and model keys from their codes
    if (!i.FieldByName("CODIGO_MARCA_BEM").IsNull())
        i.FieldByName("ID_MARCA_BEM").SetValue(U_KORVA::RetornaCampo("KORVA_FIS.MARCA_BEM", "ID_MARCA_BEM", "CODIGO_MARCA_BEM",
                                                                     "", i.FieldByName("CODIGO_MARCA_BEM").Value()));
    // A model code is looked up within its brand, so the brand key above has to be set first.
    // FormatFloat writes that key as plain digits, fit for the SQL condition.
    if (!i.FieldByName("CODIGO_MODELO_BEM").IsNull())
        i.FieldByName("ID_MODELO_BEM")
            .SetValue(U_KORVA::RetornaCampo("KORVA_FIS.MODELO_BEM", "ID_MODELO_BEM", "CODIGO_MODELO_BEM",
                                            "ID_MARCA_BEM = " + rtl::FormatFloat("0", Num(i, "ID_MARCA_BEM")),
                                            i.FieldByName("CODIGO_MODELO_BEM").Value()));
    // 4: under asset control the asset code is typed only once
    if (m && m->controle_patrimonial && *m->controle_patrimonial == 1) {
        // The asset code field, its colour and its search button are open only while the item has
        // no asset code yet. The state is set again at each post, so it follows the row being
        // saved.
        const bool semBem = i.FieldByName("CODIGO_BEM").IsNull();
        if (auto* codigo = TelaItem->Form()->Find<vcl::TWinControl>("DBEdit29")) {
            codigo->SetEnabled(semBem);
            codigo->Color = semBem ? vcl::clWindow : vcl::clMenu;
        }
        if (auto* botao = TelaItem->Form()->Find<vcl::TControl>("SpeedButton8")) botao->SetEnabled(semBem);
        // The depreciation flag belongs to the category, so it is read again from there in case
        // the category was changed on this item.
        if (!i.FieldByName("ID_CATEGORIA_BEM").IsNull())
            i.FieldByName("CALCULAR_DEPRECIACAO")
                .SetValue(U_KORVA::RetornaCampo("KORVA_FIS.CATEGORIA", "CALCULAR_DEPRECIACAO", "ID_CATEGORIA", "",
                                                i.FieldByName("ID_CATEGORIA_BEM").Value()));
        if (Num(i, "GERAR_CIAP_BEM") == 0) i.FieldByName("VALOR_BASE_CIAP_BEM").SetValue(0);
    }
    // 5: the presumed-credit rates of the credited taxes
    for (auto [credita, aliquota, imposto] : {std::tuple{"CREDITA_PIS", "ALIQUOTA_PIS", 3},
                                              std::tuple{"CREDITA_COFINS", "ALIQUOTA_COFINS", 4}})
        i.FieldByName(aliquota).SetValue(Num(i, credita) == 1 && TelaItem ? 100 * TelaItem->AliquotaPisCofins(i, imposto) : 0.0);
    // 6: substitution of the item's CST, unless the category refunds ST
    Consulta cat;
    cat.Linha("SELECT NVL(RESSARCIMENTO_ST, 0) FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA")
        .Linha(" WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA");
    cat.ParamByName("CATEGORIA").SetValue(n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
    cat.Open();
    // A category that refunds ST skips this whole step and leaves the ST fields as typed. A
    // category that is not found is treated like one that does not refund.
    if (cat.IsEmpty() || NumV(cat.Fields(0).Value()) == 0) {
        Consulta st;
        st.Linha("SELECT SUBSTITUICAO_TRIBUTARIA FROM KORVA_FIS.SITUACAO_TRIBUTARIA")
            .Linha(" WHERE CODIGO_SITUACAO_TRIBUTARIA = :SITUACAO_ICMS");
        st.ParamByName("SITUACAO_ICMS").SetValue(i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").AsString());
        st.Open();
        // The ICMS situation decides which set of ST fields is valid. With substitution the base,
        // rate and value are all required, and the format, base and rates of the withheld ST are
        // emptied; without it the base and rates of the credited ST are zeroed and the format
        // rules below apply. An unknown situation goes the second way.
        if (!st.IsEmpty() && NumV(st.Fields(0).Value()) == 1) {
            if (Num(i, "BASE_CALCULO_ICMS_ST") == 0)
                erro("Informe Base Calculo ICMS ST ", "DbEdtBaseCalculoAproveitamentoICMSST");
            if (Num(i, "ALIQUOTA_ICMS_ST") == 0)
                erro("Informe Aliquota ICMS ST ", "DbEdtAliquotaAproveitamentoICMSST");
            if (Num(i, "VALOR_ICMS_ST") == 0) erro("Informe Valor ICMS ST ", "DbEdtValorAproveitamentoICMSST");
            i.FieldByName("FORMATO_ICMS_ST_RETIDO").Clear();
            for (const char* c : {"BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO"})
                i.FieldByName(c).SetValue(0);
        } else {
            for (const char* c : {"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST"})
                i.FieldByName(c).SetValue(0);
            const double formato = Num(i, "FORMATO_ICMS_ST_RETIDO");
            // Format 2 carries its amount in the withheld fields, so the plain ST value is set to
            // 0; a null value becomes 0 too, so that the comparison below has a number to work on.
            if (formato == 2 || i.FieldByName("VALOR_ICMS_ST").IsNull()) i.FieldByName("VALOR_ICMS_ST").SetValue(0);
            // The rules by format: an ST value of 50 with no format chosen is refused; format 1
            // needs a withheld value; format 2 needs a withheld base, rate and value. With no
            // format and an ST value of 0 nothing is asked for.
            if (Num(i, "VALOR_ICMS_ST") > 0 && formato != 1 && formato != 2)
                erro("Quando ICMS ST Sem Aproveitamento de Crédito e for informado o valor de ICMS ST, é Obrigatório "
                     "Informar o Formato!",
                     "DBLCBFormatoICMSST");
            if (formato == 2 && (Num(i, "BASE_CALCULO_ICMS_ST_RETIDO") == 0 || Num(i, "ALIQUOTA_ICMS_ST_RETIDO") == 0))
                erro("Quando ICMS ST Sem Aproveitamento de Crédito e Formato ICMS/ST Apurado no Momento da Entrada no "
                     "Estabecimento, é Obrigatório Informar Base de Calculo, Aliquota e Valor!",
                     "DBLCBFormatoICMSST");
            if ((formato == 1 || formato == 2) && Num(i, "VALOR_ICMS_ST_RETIDO") == 0)
                erro("Quando ICMS ST Sem Aproveitamento de Crédito e for informado o Formato, é Obrigatório Informar "
                     "o valor de ICMS ST!",
                     "DBLCBFormatoICMSST");
        }
    }
    // 7: COFINS follows PIS, the rates are the ones typed in percent
    i.FieldByName("SITUACAO_TRIBUTARIA_COFINS").SetValue(i.FieldByName("SITUACAO_TRIBUTARIA_PIS").Value());
    i.FieldByName("ALIQUOTA_PIS").SetValue(i.FieldByName("ALIQUOTA_PERCENTUAL_PIS").Value());
    i.FieldByName("ALIQUOTA_COFINS").SetValue(i.FieldByName("ALIQUOTA_PERCENTUAL_COFINS").Value());
    // The COFINS base copies the PIS base unless the item has ICMS highlighted in
    // VALOR_ICMS_DESTACADO_NFE; in that case the two bases may differ and each stays as it is.
    if (Num(i, "VALOR_ICMS_DESTACADO_NFE") == 0)
        i.FieldByName("BASE_CALCULO_COFINS").SetValue(i.FieldByName("BASE_CALCULO_PIS").Value());
}

// Compares the item's cost distribution with its value. Returning false makes the caller stop the
// Post, and that happens just for the maintenance order quantity of step 4; a difference in value
// gives a warning and lets the item through.
bool TF_Nota_Entrada_Detalhe_Novo::Verifica_RateioItem() {
    db::TDataSet& i = *Q_Item_Entrada;
    db::TQuery& n = Nota();
    // Both amounts are turned into text with this two-decimal pattern before they are compared, so
    // 100.004 and 100.00 agree while 100.01 and 100.00 do not.
    const char* kFormato = "##,###,###,##0.00";
    Consulta r;
    // A sum without grouping gives one row even when no line is distributed, so the fields can be
    // read without asking whether the result is empty; the total is then 0.
    r.Linha("SELECT NVL(SUM(VALOR),0) TOTAL, SUM(NVL(QUANTIDADE_OS_MANUTENCAO,0)) QUANTIDADE_OS_MANUTENCAO")
        .Linha("  FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA")
        .Linha("   AND CODIGO_MATERIAL = :MATERIAL AND CODIGO_ALMOXARIFADO = :ALMOXARIFADO");
    // 2: the item screen's open distribution names the lines (its keys stay
    // those it was opened with while the item is changed)
    db::TQuery* linhas = TelaItem ? TelaItem->Form()->Find<db::TQuery>("Q_Objeto_Custo_Empenho") : nullptr;
    if (linhas && linhas->Active()) {
        r.ParamByName("NOTA").SetValue(linhas->ParamByName("SEQUENCIAL_NOTA_ENTRADA").Value());
        r.ParamByName("MATERIAL").SetValue(NumV(linhas->ParamByName("CODIGO_MATERIAL").Value()));
        r.ParamByName("ALMOXARIFADO").SetValue(linhas->ParamByName("CODIGO_ALMOXARIFADO").Value());
    } else {
        // With no distribution open on the item screen, the lines are found by the keys the item
        // has now.
        r.ParamByName("NOTA").SetValue(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
        r.ParamByName("MATERIAL").SetValue(NumV(i.FieldByName("CODIGO_MATERIAL").Value()));
        r.ParamByName("ALMOXARIFADO").SetValue(i.FieldByName("CODIGO_ALMOXARIFADO").Value());
    }
    r.Open();
    // 5: without goods, distribution lines on the item screen are worth a warning
    if (Num(i, "VALOR_MERCADORIA") == 0) {
        // An item without goods value needs no distribution and passes here; the warning shows
        // just when the screen still has lines for it.
        if (linhas && linhas->Active() && !linhas->IsEmpty())
            vcl::MessageDlg("O total do rateio custo ( " + rtl::FormatFloat(kFormato, NumV(r.FieldByName("TOTAL").Value())) +
                                " ) não confere com o \nvalor da nota ( 0,00 ) !",
                            vcl::mtWarning, {vcl::mbOK});
        return true;
    }
    // 1: the texts are compared as the user reads them
    const bool semDesconto = Num(n, "DESCONTOS") <= 0 || Num(n, "TOTAL_PRODUTOS") + Num(n, "VALOR_SERVICO") <= 0;
    // The expected total is the item's value, less its share of the invoice discount if there is
    // one, plus freight and accessory expenses. For example 1000 with a discount share of 50,
    // freight 20 and expenses 10 gives 980; on an invoice without discount it gives 1030.
    double valor = (semDesconto ? Num(i, "VALOR_TOTAL") : Num(i, "VALOR_TOTAL") - Num(i, "DESCONTO_NOTA")) +
                   Num(i, "VALOR_FRETE") + Num(i, "DESPESAS_ACESSORIAS");
    // Withheld ST counts as cost only when the item has no credited ST value; otherwise it is left
    // out of the expected total.
    if (Num(i, "VALOR_ICMS_ST") <= 0) valor += Num(i, "VALOR_ICMS_ST_RETIDO");
    const std::string item = Num(i, "VALOR_TOTAL") == 0 ? "" : rtl::FormatFloat(kFormato, valor);
    // 2
    const std::string distribuido = rtl::FormatFloat(kFormato, NumV(r.FieldByName("TOTAL").Value()));
    const double quantidadeOs = NumV(r.FieldByName("QUANTIDADE_OS_MANUTENCAO").Value());
    // 3
    if (distribuido != item) {
        vcl::MessageDlg("O total do rateio custo ( " + distribuido + " ) não confere com o \nvalor da nota ( " + item +
                            " ) !",
                        vcl::mtWarning, {vcl::mbOK});
        return true;
    }
    // 4
    if (Num(i, "QUANTIDADE_CONVERSAO") != quantidadeOs && Num(n, "EXIGE_OS_MNT_APLICACAO_DIRETA") == 1 &&
        n.FieldByName("SITUACAO").AsString() != "F") {
        // Reached only when the note demands a maintenance order for direct application and its
        // situation is not "F". The purchase quantity must then equal the sum of the order
        // quantities on the distribution lines; both figures are shown so the user can see which
        // one is off.
        vcl::MessageDlg("A quantidade ( " + rtl::FloatToStr(quantidadeOs) +
                            " ) da ordem de serviço na distribuição não confere com a \nquantidade do item ( " +
                            rtl::FloatToStr(Num(i, "QUANTIDADE_CONVERSAO")) + " ) ! Por Favor verifique!",
                        vcl::mtError, {vcl::mbOK});
        return false;
    }
    return true;
}

// Returns the warehouse's name, or an empty text after showing why it was refused; callers need to
// test for that and show nothing more. The warehouse must belong to the company and have a stock
// row for the material, both settled by the one query.
std::string TF_Nota_Entrada_Detalhe_Novo::ValidaAlmoxarifado(double codigo_almoxarifado, double codigo_empresa,
                                                             double codigo_material) {
    Consulta c;
    c.Linha("SELECT A.NOME, A.CODIGO_ALMOXARIFADO, E.ATIVO FROM KORVA_MAT.V_ALMOXARIFADO A, KORVA_MAT.ESTOQUE E")
        .Linha(" WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO AND A.CODIGO_EMPRESA = :EMPRESA")
        .Linha("   AND E.CODIGO_MATERIAL = :MATERIAL AND A.CODIGO_ALMOXARIFADO = :ALMOXARIFADO");
    c.ParamByName("EMPRESA").SetValue(codigo_empresa);
    c.ParamByName("MATERIAL").SetValue(codigo_material);
    c.ParamByName("ALMOXARIFADO").SetValue(codigo_almoxarifado);
    c.Open();
    if (c.IsEmpty()) {
        vcl::MessageDlg("ATENÇÃO: O almoxarifado " + Numero(codigo_almoxarifado) + " não pertence a empresa " +
                            Numero(codigo_empresa) + ", ou não pertence ao material " + Numero(codigo_material) +
                            "! Por favor, verifique! ",
                        vcl::mtError, {vcl::mbOK});
        return "";
    }
    // Only an explicit 0 counts as deactivated; a stock row whose flag was never filled in is
    // accepted.
    if (!c.FieldByName("ATIVO").IsNull() && c.FieldByName("ATIVO").AsInteger() == 0) {
        vcl::MessageDlg("Operação não permitida! Almoxarifado " + Numero(codigo_almoxarifado) +
                            " desativado para o Material " + Numero(codigo_material) +
                            "! Verifique o cadastro de Materiais!",
                        vcl::mtError, {vcl::mbOK});
        return "";
    }
    return c.FieldByName("NOME").AsString();
}

// Carries on from a Post that passed the checks: it writes the item and brings the rest of the
// note into line with it. The same test that let a tick skip the checks makes it return here, so
// both handlers must keep agreeing on what a tick is.
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaAfterPost(db::TDataSet& i) {
    // 1: a tick alone writes nothing
    if (SoMarcacao(i) || vSelecao) return;
    // 2: an item with material, unit value and goods value is written at once
    if (!i.FieldByName("CODIGO_MATERIAL").IsNull() && Num(i, "VALOR_UNITARIO_ITEM") > 0 &&
        Num(i, "VALOR_MERCADORIA") > 0) {
        // The write comes before everything else, because the steps that follow work from the
        // stored items and would otherwise miss this one. CommitUpdates then empties the cache, so
        // the row is not sent a second time with the next item.
        Q_Item_Entrada->ApplyUpdates();
        Q_Item_Entrada->CommitUpdates();
        // 2.2: item discounts make the invoice's
        if (TelaItem && !DBEdit8->Enabled()) TelaItem->DescontoDosItens(0, 0, true);
        // 2.3
        AtualizaValorNota();
        Valor_Total(Q_Item_Entrada);
        // 2.4: with the grid purchase the material stays as bought
        const bool grade = NumV(U_KORVA::RetornaConfiguracao("compra_grade")) == 1;
        // With the configuration compra_grade at 1 the material field becomes read-only and the
        // supplier button is disabled; with another value both are opened again. A control that is
        // not on the screen is passed over.
        if (auto* e = dynamic_cast<vcl::TCustomEdit*>(ControleItem("DBEdit1"))) e->ReadOnly = grade;
        if (vcl::TWinControl* b = ControleItem("b_fornecedor")) b->SetEnabled(!grade);
        // 2.5
        LiberaDataEntradaPorCusto();
        // 2.6: the taxes of the note on screen, not of an earlier import
        RegeraTributacao(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
        // 2.7: the item screen's serial numbers and plates list the item's assets
        if (TelaItem)
            if (auto* q = TelaItem->Form()->Find<db::TQuery>("Q_SeriePlaca"))
                Reabre(q, {{"sequencial_item_entrada", i.FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value()}});
        // The note's value is worked out a second time because the tax lines have been made again
        // since the first.
        AtualizaValorNota();
    } else if (Num(i, "VALOR_UNITARIO_ITEM") == 0) {
        // 3
        RegeraTributacao(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    }
}

// Asks the questions that must be answered before an item goes. A No to either raises the silent
// abort inside Delete, so the row stays in the list; ExcluiItemAtual relies on this and calls
// Delete before it removes anything else.
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaBeforeDelete(db::TDataSet& i) {
    vSelecao = false;
    const rtl::Variant item = i.FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value();
    // 2: printed lot labels must be replaced
    Consulta l;
    l.Linha("SELECT 1 FROM KORVA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM AND ETIQUETA_IMPRESSA = 1");
    l.ParamByName("ITEM").SetValue(item);
    l.Open();
    if (!l.IsEmpty() &&
        vcl::MessageDlg("Atenção!Existem etiquetas impressas para o lote de validade!Se confirmar a exclusão as "
                        "etiquetas deverão ser substituídas!Deseja continuar?",
                        vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
        rtl::Abort();
    // 3: the physical reception's adjustment goes with the item
    Consulta a;
    a.Linha("SELECT 1 FROM KORVA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE WHERE CODIGO_MATERIAL = :MATERIAL")
        .Linha("   AND SEQUENCIAL_NOTA_ENTRADA = :NOTA");
    // The adjustment is looked for by note and material, not by item, which is also how
    // ExcluiRestosDoItem removes it later.
    a.ParamByName("MATERIAL").SetValue(NumV(i.FieldByName("CODIGO_MATERIAL").Value()));
    a.ParamByName("NOTA").SetValue(i.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    a.Open();
    if (!a.IsEmpty() &&
        vcl::MessageDlg("Atenção! Este item possui ajuste de recepção física, e caso seja excluído o ajuste será "
                        "excluído também. Deseja Continuar?",
                        vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
        rtl::Abort();
}

// Writes the tick value into the rows one by one, with the controls held so that the screen does
// not follow the walk. Neither the item checks nor the database are touched. The row the user was
// on is current again at the end, also after an error.
void TF_Nota_Entrada_Detalhe_Novo::marcaDesmarcaItens(int valor) {
    if (!Q_Item_Entrada->Active()) return;
    const int linha = Q_Item_Entrada->RecNo();
    Q_Item_Entrada->DisableControls();
    try {
        for (Q_Item_Entrada->First(); !Q_Item_Entrada->Eof(); Q_Item_Entrada->Next()) {
            // Edit has to come first: its BeforeEdit handler clears vSelecao. Raising the flag
            // before Edit would lose it, and the Post would run the full item checks on a row that
            // is merely being ticked.
            Q_Item_Entrada->Edit();
            Q_Item_Entrada->FieldByName("SELECIONADO").SetValue(valor);
            vSelecao = true;
            Q_Item_Entrada->Post();
        }
    } catch (...) {
        // The same restoring as at the normal end, done before the exception goes on, so a failure
        // does not leave the grid frozen or vSelecao raised for the next real edit.
        if (linha > 0) Q_Item_Entrada->SetRecNo(linha);
        Q_Item_Entrada->EnableControls();
        vSelecao = false;
        throw;
    }
    if (linha > 0) Q_Item_Entrada->SetRecNo(linha);
    Q_Item_Entrada->EnableControls();
    vSelecao = false;
}

namespace {

// What the item leaves behind outside its own key: the reception
// adjustment the delete question announced (note and material), the item's
// batches no other item carries over, and the distribution lines of its
// note, material and warehouse once no other item of the note shares them
// (their trip expenses freed for another distribution).
void ExcluiRestosDoItem(const rtl::Variant& item, const rtl::Variant& nota, double material,
                        const rtl::Variant& almoxarifado) {
    // each statement takes the keys it names
    const Parametro chaves[] = {
        {"ITEM", item}, {"NOTA", nota}, {"MATERIAL", rtl::Variant(material)}, {"ALMOXARIFADO", almoxarifado}};
    // Binds to a statement only those of the four keys it names, so one table of keys serves
    // statements with different parameters. It returns the query so the call can be chained to
    // ExecSQL or Open.
    auto liga = [&](Consulta& q) -> Consulta& {
        for (const auto& [nome, valor] : chaves)
            if (db::TParam* p = q.Params().FindParam(nome)) p->SetValue(valor);
        return q;
    };
    Consulta a;
    a.Linha("DELETE /*PRG #1755*/ FROM KORVA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE WHERE CODIGO_MATERIAL = :MATERIAL")
        .Linha("   AND SEQUENCIAL_NOTA_ENTRADA = :NOTA");
    liga(a).ExecSQL();
    Consulta l;
    // A lot stays when a transfer ties it to another item. A transfer that points to the item
    // being deleted does not hold it back.
    l.Linha("DELETE /*PRG #1755*/ FROM KORVA_MAT.LOTE_VALIDADE L WHERE L.SEQUENCIAL_ITEM_ENTRADA = :ITEM")
        .Linha("   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.LOTE_VALIDADE_TRANSFERENCIA T")
        .Linha("                    WHERE T.ID_LOTE_VALIDADE = L.ID_LOTE_VALIDADE")
        .Linha("                      AND T.SEQUENCIAL_ITEM_ENTRADA <> :ITEM)");
    liga(l).ExecSQL();
    Consulta o;
    // The item's own row is still in the table at this moment, as its deletion is applied later,
    // so it is excluded by key. With two items of material 9 in warehouse 1, deleting the first
    // finds the second and keeps the distribution; deleting the second finds none and lets it go.
    o.Linha("SELECT 1 FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA")
        .Linha("   AND TO_NUMBER(CODIGO_MATERIAL) = :MATERIAL AND CODIGO_ALMOXARIFADO = :ALMOXARIFADO")
        .Linha("   AND SEQUENCIAL_ITEM_ENTRADA <> :ITEM");
    liga(o).Open();
    if (!o.IsEmpty()) return;
    ExcluiDistribuicaoDoItem("PRG #1755", nota, rtl::Variant(material), almoxarifado, false);
}

// The keys of the ticked rows of the list, read without moving the cursor.
std::vector<rtl::Variant> ItensMarcados(db::TDataSet& itens) {
    std::vector<rtl::Variant> marcados;
    for (int linha = 0; linha < itens.ViewRowCount(); ++linha) {
        // The returned object has to stay in scope while the fields are read: it is what makes
        // FieldByName give the values of that row. It looks unused but must not be removed.
        const auto linhaVista = itens.ViewRow(linha);
        if (itens.FieldByName("SELECIONADO").AsInteger() == 1)
            marcados.push_back(itens.FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value());
    }
    return marcados;
}

// The invoice's discount with the state of its field.
struct DescontoDaNota {
    // Taken before a deletion touches the discount and put back by VoltaDescontoDaNota if the
    // deletion fails. Livre is whether the field was enabled, Cor its colour.
    rtl::Variant Valor;
    bool Livre;
    vcl::TColor Cor;
};

void VoltaDescontoDaNota(db::TDataSet& nota, vcl::TWinControl& campo, const DescontoDaNota& d) {
    // The note may have left its editing state since the value was taken, and a field can be set
    // only while editing. The note is left in edit; storing it is up to the caller.
    if (nota.State() != db::dsEdit && nota.State() != db::dsInsert) nota.Edit();
    nota.FieldByName("DESCONTOS").SetValue(d.Valor);
    campo.SetEnabled(d.Livre);
    campo.Color = d.Cor;
}

}  // namespace

// The item, its import additions, what it leaves behind and, when it was the
// note's last, the DIFAL titles go in one transaction with the note's tax
// lines made again (their block runs last): a failing delete leaves them
// all, and the screen as it was.
void TF_Nota_Entrada_Detalhe_Novo::ExcluiItemAtual(const std::vector<rtl::Variant>& difal) {
    db::TDatabase* banco = Q_Item_Entrada->Database();
    // When a transaction is already running, its owner decides its end: this method then neither
    // starts, commits nor rolls back. It closes only a transaction it opened itself.
    const bool propria = banco && !banco->InTransaction();
    // The key, the discount's state and the ticks are read before anything changes. After Delete
    // the cursor stands on another row, and the failure steps need the old values to put the
    // screen back.
    const rtl::Variant item = Q_Item_Entrada->FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value();
    const DescontoDaNota descontoAntes{Nota().FieldByName("DESCONTOS").Value(), DBEdit8->Enabled(), DBEdit8->Color};
    // the ticks the list shows, this item's among them
    const std::vector<rtl::Variant> marcados = ItensMarcados(*Q_Item_Entrada);
    // These tell the closing steps how far the work got: apagado once the row has left the list,
    // descontoBaixado once the discount may have been changed, feito once the whole has succeeded.
    // Each closing step undoes just what its flag says was done.
    bool apagado = false, descontoBaixado = false, feito = false;
    if (propria) banco->StartTransaction();
    rtl::RunAll({[&] {
                     // The discount is the one last stored for the item, since that is what the
                     // invoice's discount includes; a value typed and not yet saved does not
                     // count. The other keys are read here too, while the item is still the
                     // current row.
                     const double desconto = NumV(Q_Item_Entrada->FieldByName("VALOR_DESCONTO_ITEM").OldValue());
                     const rtl::Variant nota = Q_Item_Entrada->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
                     const double material = NumV(Q_Item_Entrada->FieldByName("CODIGO_MATERIAL").Value());
                     const rtl::Variant almoxarifado = Q_Item_Entrada->FieldByName("CODIGO_ALMOXARIFADO").Value();
                     // the confirmations come first: a No leaves the item, its rows and
                     // the invoice's discount as they were
                     Q_Item_Entrada->Delete();
                     apagado = true;
                     // The rows that hang off the item by its key go first. The names come from
                     // this fixed list, which is why they can be joined into the statement, while
                     // the key is passed as a parameter.
                     for (const char* tabela : {"KORVA_MAT.ITEM_ENTRADA_ADICAO", "KORVA_MAT.ITEM_ENTRADA_BEM",
                                                "KORVA_FIS.LOCALIZACAO_BEM", "KORVA_MAT.ITEM_ENTRADA_BEM_CIAP"}) {
                         Consulta a;
                         a.Linha(std::string("DELETE /*PRG #1755*/ FROM ") + tabela +
                                 " WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM");
                         a.ParamByName("ITEM").SetValue(item);
                         a.ExecSQL();
                     }
                     ExcluiRestosDoItem(item, nota, material, almoxarifado);
                     // 5: the invoice's discount loses the item's own; its row is still
                     // stored until the updates below are applied
                     if (TelaItem && !DBEdit8->Enabled()) {
                         // Raised before the call, so that a failure halfway through the discount
                         // step is undone as well.
                         descontoBaixado = true;
                         TelaItem->DescontoDosItens(0, -desconto, true);
                     }
                     // Up to here the item had gone from the list only. This sends the deletion to
                     // the database, and it has to precede the new tax lines, which would
                     // otherwise still include the item.
                     Q_Item_Entrada->ApplyUpdates();
                     // 6: the note left without items, its DIFAL titles go
                     if (Q_Item_Entrada->IsEmpty()) excluiTitulosDifal(difal);
                     // the note's generated tax lines without the item, as a
                     // stored item makes them
                     RegeraTributacao(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
                     // feito is set after the commit, not before it: if the commit itself fails,
                     // the closing steps still roll back and restore the list and the discount.
                     if (propria) banco->Commit();
                     feito = true;
                 },
                 // refused: the database rolled back, the list shows the item
                 // again (a delete left pending would go with the next item's
                 // save, without its rows) and the discount is the stored one's
                 [&] {
                     // The rollback comes ahead of the steps that restore the screen, so the list
                     // and the discount are put back over a database that already holds its former
                     // state.
                     if (!feito && propria && banco->InTransaction()) banco->Rollback();
                 },
                 [&] {
                     if (!feito && apagado) VoltaItensDaExclusao(item, marcados);
                 },
                 [&] {
                     if (!feito && descontoBaixado) VoltaDescontoDaNota(Nota(), *DBEdit8, descontoAntes);
                 }});
    // Takes the applied deletion out of the cache, so a later ApplyUpdates does not send it again.
    Q_Item_Entrada->CommitUpdates();
}

// The list back to what is stored, on `item`, with the ticks it showed put
// back: ticks are all it holds unwritten, as the item buttons reopen it
// after each item.
void TF_Nota_Entrada_Detalhe_Novo::VoltaItensDaExclusao(const rtl::Variant& item,
                                                        const std::vector<rtl::Variant>& marcados) {
    // Brings the deleted row back, and with it drops the ticks, which were also just cached
    // changes; the loop below sets them again from the keys kept before the deletion.
    Q_Item_Entrada->CancelUpdates();
    // Runs when the method ends, also by an exception: the tick flag is lowered and the cursor
    // goes to the item whose deletion failed, wherever the loop had moved it.
    rtl::TFinally fim([&] {
        vSelecao = false;
        Q_Item_Entrada->Locate("SEQUENCIAL_ITEM_ENTRADA", item);
    });
    for (const rtl::Variant& marcado : marcados) {
        // A key that is no longer in the list, or a row that is ticked already, is passed over, so
        // no needless post is made.
        if (!Q_Item_Entrada->Locate("SEQUENCIAL_ITEM_ENTRADA", marcado) ||
            Q_Item_Entrada->FieldByName("SELECIONADO").AsInteger() == 1)
            continue;
        Q_Item_Entrada->Edit();
        Q_Item_Entrada->FieldByName("SELECIONADO").SetValue(1);
        // As in marcaDesmarcaItens, the flag goes up between Edit and Post, or the post would run
        // the item's checks and write it.
        vSelecao = true;
        Q_Item_Entrada->Post();
    }
}

void TF_Nota_Entrada_Detalhe_Novo::b_exclui_itemClick(rtl::TObject*) {
    if (!b_exclui_item->Enabled() || !Tem(Q_Item_Entrada)) return;
    const int marcados = quantidadeItensSelecionados();
    // An imported invoice is deleted as a whole or not at all: with 10 items, 9 ticked are refused
    // and 10 are accepted. With none ticked on such a note, this message comes instead of the one
    // below.
    if (Nota().FieldByName("IMPORTADA").AsInteger() == 1 && marcados != Q_Item_Entrada->RecordCount()) {
        vcl::MessageDlg("Atenção! \nSelecione Todos os itens para realizar a exclusão.\nNão é permitido excluir itens "
                        "individuais quando a Nota Fiscal for importada por XML",
                        vcl::mtWarning, {vcl::mbOK});
        return;
    }
    if (marcados == 0) {
        vcl::MessageDlg("Não há ítens selecionados!", vcl::mtInformation, {vcl::mbOK});
        return;
    }
    if (vcl::MessageDlg("Deseja excluir todos os registros selecionados?", vcl::mtConfirmation,
                        {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
        return;
    // the DIFAL titles hang on tax lines that each item's deletion makes
    // again: found now, while the note has them, for the deletion that may
    // leave it without items
    const std::vector<rtl::Variant> difal =
        marcados == Q_Item_Entrada->RecordCount()
            ? titulosDifal(Num(Nota(), "CODIGO_EMPRESA"), Num(Nota(), "SEQUENCIAL_NOTA_ENTRADA"))
            : std::vector<rtl::Variant>();
    Q_Item_Entrada->DisableControls();
    try {
        // Next is called for unticked rows only. A deletion brings the following row under the
        // cursor by itself, so moving on as well would skip it.
        Q_Item_Entrada->First();
        while (!Q_Item_Entrada->Eof()) {
            if (Q_Item_Entrada->FieldByName("SELECIONADO").AsInteger() == 1) {
                // One call deletes one item in a transaction of its own, unless one is already
                // open. If a later item is refused, the exception ends the loop there; the items
                // deleted before it stay deleted.
                ExcluiItemAtual(difal);
            } else {
                Q_Item_Entrada->Next();
            }
        }
    } catch (...) {
        // The controls are released before the exception goes on, so a refused deletion does not
        // leave the grid frozen.
        Q_Item_Entrada->EnableControls();
        throw;
    }
    Q_Item_Entrada->EnableControls();
}

void TF_Nota_Entrada_Detalhe_Novo::cbCampoPesqClick(rtl::TObject*) {
    // Emptying the text fires no search, because edtPesqChange returns at once when there is
    // nothing typed.
    edtPesq->SetText("");
    if (edtPesq->CanFocus()) edtPesq->SetFocus();
}

// The field is chosen from the list; a letter typed picks none.
void TF_Nota_Entrada_Detalhe_Novo::cbCampoPesqKeyPress(rtl::TObject*, char32_t& Key) { Key = 0; }

// Searches while the user types, moving the cursor and filtering nothing. An empty text or a
// closed list ends it at once; the entry chosen in cbCampoPesq decides how the text is read.
void TF_Nota_Entrada_Detalhe_Novo::edtPesqChange(rtl::TObject*) {
    const std::string texto = edtPesq->Text();
    if (texto.empty() || !Q_Item_Entrada->Active()) return;
    const rtl::Variant nota = Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    try {
        if (cbCampoPesq->ItemIndex() == 0) {
            double codigo = 0;
            try {
                // A text that is no number brings the message and leaves the code at 0. The search
                // below then runs for "0", which matches no listed item, since the query keeps
                // only material codes above 0, and the cursor returns to where it was.
                codigo = rtl::StrToFloat(texto);
            } catch (const rtl::Exception&) {
                vcl::MessageDlg("O valor inserido não é válido. Por favor, insira um número ou escolha a opção "
                                "\"DESCRIÇÃO\" no campo de Pesquisa",
                                vcl::mtWarning, {vcl::mbOK});
            }
            // The code is a number over a text column ("9" and "000009" are one
            // material): the typed digits begin the code's number. A miss
            // leaves the current item.
            const std::string digitos = rtl::FormatFloat("0", codigo);
            const int atual = Q_Item_Entrada->RecNo();
            // The first match in list order wins and the return leaves the cursor on it. Typing
            // "12" or "0012" both become "12" and stop at material 12, 120 or 1234, whichever is
            // listed first.
            for (Q_Item_Entrada->First(); !Q_Item_Entrada->Eof(); Q_Item_Entrada->Next())
                if (rtl::FormatFloat("0", NumV(Q_Item_Entrada->FieldByName("CODIGO_MATERIAL").Value()))
                        .starts_with(digitos))
                    return;
            if (atual > 0) Q_Item_Entrada->SetRecNo(atual);
        } else if (cbCampoPesq->ItemIndex() == 1) {
            // Ignores case and accepts the beginning of the name, so "par" finds "PARAFUSO". When
            // nothing fits, the list simply stays where it is.
            Q_Item_Entrada->Locate("SEQUENCIAL_NOTA_ENTRADA;NOME_MATERIAL", {nota, rtl::Variant(texto)},
                                   db::loCaseInsensitive | db::loPartialKey);
        }
    } catch (const rtl::EAbort&) {
        // The silent abort must be caught ahead of the general case and passed on; other errors
        // just clear the search text.
        throw;
    } catch (const rtl::Exception&) {
        edtPesq->SetText("");
    }
}

// Tells whether the note has an item whose product is composed. The first half finds products
// flagged for it, the second finds unflagged ones that nevertheless have composition rows. Both
// halves use the one :NOTA parameter, and as only emptiness is asked for, duplicate rows do no
// harm.
bool TF_Nota_Entrada_Detalhe_Novo::existemItensCompostos() {
    Consulta c;
    c.Linha("SELECT 1 FROM KORVA_MAT.ITEM_ENTRADA I, KORVA_VEN.PRODUTO P")
        .Linha(" WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND TO_NUMBER(P.CODIGO_MATERIAL) = TO_NUMBER(I.CODIGO_MATERIAL)")
        .Linha("   AND P.ROMANEIO_COMPOSICAO = 1")
        .Linha("UNION ALL")
        .Linha("SELECT 1 FROM KORVA_MAT.ITEM_ENTRADA I, KORVA_VEN.PRODUTO P, KORVA_VEN.COMPOSICAO C")
        .Linha(" WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND TO_NUMBER(P.CODIGO_MATERIAL) = TO_NUMBER(I.CODIGO_MATERIAL)")
        .Linha("   AND NVL(P.ROMANEIO_COMPOSICAO, 0) = 0 AND C.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO");
    c.ParamByName("NOTA").SetValue(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    c.Open();
    return !c.IsEmpty();
}

// ---- the item form's buttons, the grid's state and the note-level routines ---------------

void TF_Nota_Entrada_Detalhe_Novo::DS_Item_EntradaStateChange() {
    // The state can change before the grid has been built; there is no column to adjust then.
    if (!view_ItensEntradaSELECIONADO) return;
    const db::TDataSetState e = Q_Item_Entrada->State();
    // While a row is being edited or inserted the tick cannot be changed. This keeps ticks and
    // item changes in separate posts, which SoMarcacao depends on: a post that held both would
    // pass as a tick and go unchecked.
    view_ItensEntradaSELECIONADO->Options.Editing = e != db::dsEdit && e != db::dsInsert;
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaAfterScroll(db::TDataSet& i) {
    // The order items follow the current item as a linked list would: not
    // while a walk over the items holds the controls.
    if (!i.ControlsDisabled()) AbreItensOrdemCompra();
    // While rows are being ticked the rest is skipped; it serves the item on screen, and the walk
    // of marcaDesmarcaItens would otherwise repeat it for row after row.
    if (vSelecao) return;
    if (auto* e = dynamic_cast<vcl::TCustomEdit*>(ControleItem("Edit1")))
        if (db::TField* f = i.FindField("CODIGO_MATERIAL_FORNECEDOR")) e->SetText(f->AsString());
    atualizaBotaoHistoricoOC();
}

// Sums the weights of the note's items that have a product and puts them on the note, leaving it
// in edit without storing it.
void TF_Nota_Entrada_Detalhe_Novo::PesoNota() {
    db::TQuery& n = Nota();
    Consulta c;
    // The net weight is the quantity itself for an item in KG; otherwise the boxes, or the
    // quantity where no boxes are given, times the product's net weight, so 10 boxes of 2.5 count
    // 25. When the product's APURACAO_QUANTIDADE_EXPEDIDA is not 0 the quantity is again taken as
    // it is. The gross weight adds the packaging to this.
    c.Linha("SELECT SUM(PESO_LIQUIDO) PESO_LIQUIDO_NOTA, SUM(PESO_LIQUIDO + TARA) PESO_BRUTO_NOTA FROM (")
        .Linha("SELECT CASE WHEN I.CODIGO_UNIDADE_MEDIDA = 'KG' THEN NVL(I.QUANTIDADE, 0)")
        .Linha("            WHEN NVL(P.APURACAO_QUANTIDADE_EXPEDIDA, 0) = 0")
        .Linha("            THEN NVL(I.QUANTIDADE_CAIXA, I.QUANTIDADE) * NVL(P.PESO_LIQUIDO, 0)")
        .Linha("            ELSE NVL(I.QUANTIDADE, 0) END PESO_LIQUIDO,")
        .Linha("       NVL(P.QUANTIDADE_EMBALAGEM, 1) * NVL(P.EMBALAGEM_INDIVIDUAL, 0) + NVL(E.PESO, 0)")
        .Linha("         + NVL(P.EMBALAGEM_COLETIVA, 0) TARA")
        .Linha("  FROM KORVA_MAT.ITEM_ENTRADA I, KORVA_VEN.PRODUTO P, KORVA_VEN.EMBALAGEM E")
        .Linha(" WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND TO_NUMBER(P.CODIGO_MATERIAL) = TO_NUMBER(I.CODIGO_MATERIAL)")
        .Linha("   AND E.ID_EMBALAGEM(+) = P.ID_EMBALAGEM)");
    c.ParamByName("NOTA").SetValue(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    c.Open();
    // no item of a product: the weights typed stay
    if (c.IsEmpty() || c.FieldByName("PESO_LIQUIDO_NOTA").IsNull()) return;
    if (!NotaEditando()) n.Edit();
    n.FieldByName("PESO_BRUTO").SetValue(c.FieldByName("PESO_BRUTO_NOTA").Value());
    n.FieldByName("PESO_LIQUIDO").SetValue(c.FieldByName("PESO_LIQUIDO_NOTA").Value());
}

void TF_Nota_Entrada_Detalhe_Novo::ValorUnitarioDoItem() {
    // Does nothing without the item screen, where the calculation lives.
    if (TelaItem) TelaItem->ValorUnitario(Q_Item_Entrada);
}

// Reopens the note's items and, if the tax situation calls for it, works out their unit cost again
// and stores them one after another. It leaves early when the note has no items or when the
// situation does not change the cost.
void TF_Nota_Entrada_Detalhe_Novo::atualizaDadosCustoMedioUnitario() {
    const rtl::Variant chave = Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    Reabre(Q_Item_Entrada, chave);
    if (!Tem(Q_Item_Entrada)) return;
    db::TQuery& i = *Q_Item_Entrada;
    // 1-3: a taxed situation (or one without its row) changes the unit cost
    auto recalcula = [&] {
        Consulta ipi;
        ipi.Linha("SELECT CODIGO_TIPO_TRIBUTACAO FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = "
                  ":CODIGO_SITUACAO_IPI");
        ipi.ParamByName("CODIGO_SITUACAO_IPI").SetValue(i.FieldByName("SITUACAO_TRIBUTARIA_IPI").AsString());
        ipi.Open();
        // The three lookups run from IPI over ICMS to PIS, and the first that says yes spares the
        // rest. They look at the row current after the reopening, and the answer is applied to the
        // whole note.
        if (ipi.IsEmpty() || NumV(ipi.Fields(0).Value()) == 1) return true;
        Consulta icms;
        icms.Linha("SELECT CODIGO_TIPO_TRIBUTACAO, SUBSTITUICAO_TRIBUTARIA, CODIGO_TIPO_REDUCAO")
            .Linha("  FROM KORVA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :CST");
        icms.ParamByName("CST").SetValue(i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").AsString());
        icms.Open();
        // For ICMS either a taxed situation or one with tax substitution is enough.
        if (icms.IsEmpty() || NumV(icms.Fields(0).Value()) == 1 || NumV(icms.Fields(1).Value()) == 1) return true;
        Consulta pis;
        pis.Linha("SELECT CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS")
            .Linha(" WHERE CODIGO_SITUACAO_PIS_COFINS = :CST");
        pis.ParamByName("CST").SetValue(i.FieldByName("SITUACAO_TRIBUTARIA_PIS").AsString());
        pis.Open();
        // For PIS a taxed situation does not count when it is taxed at a zero rate.
        return pis.IsEmpty() || (NumV(pis.Fields(0).Value()) == 1 && NumV(pis.Fields(1).Value()) != 1);
    };
    if (!recalcula()) return;
    // 4: every item stored again through its checks
    Reabre(Q_Item_Entrada, chave);
    // Turns bulletin mode off before the items are posted, so step 13 of the checks does not look
    // for a return reason for them.
    solicita_boletim_ocorrencia = 0;
    for (i.First(); !i.Eof(); i.Next()) {
        // Edit records the present tick, so the Post below is seen as a real change: it goes
        // through the full checks and AfterPost writes the item. An item that is refused ends the
        // loop with the exception, and those before it stay stored.
        i.Edit();
        ValorUnitarioDoItem();
        i.Post();
    }
}
