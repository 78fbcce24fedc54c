// The inbound-invoice workspace: the screen, its list and main query, the
// tab switching, the grid drawing, the calls into the detail form and the
// fiscal-document manager, the Excel exports and the state lookups.
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/Aberturas.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/BaseForms.h"
#include "foundation/detail/Consulta.h"
#include "foundation/aberturas/Edoc.h"
#include "foundation/aberturas/Entrada.h"
#include "inbound/U_Nota_Entrada_Flags.h"
#include "inbound/xmlimport/Comum.h"
#include "inbound/xmlimport/detail/Workspace.h"
#include "net/IdHTTP.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"
#include "xmldom/XMLDoc.h"

using vcl::Make;

// Abre hands this pointer to CreateForm, which fills it, and the constructor registers it with
// ClearOnFree. There is no form before Abre runs, so code outside the class has to allow for null.
TF_Nota_Entrada_Novo* F_Nota_Entrada_Novo = nullptr;

namespace {



using inbound_detail::ColunaLista;
using inbound_detail::kColunasLista;


// The main query: every column of the header with the names, category
// flags, situation texts and the last manifest event the detail form and
// the list read; the search puts its condition at "/*FILTRO*/", the blocks
// CHAVE and DATA are switched before the query opens.
const char* const kSqlNotaEntrada[] = {
    "SELECT /* PRG# 1753 */ N.*,",
    "       FU.NOME,",
    "       EM.DESCRICAO_EMPENHO,",
    "       OC.DESCRICAO DESCRICAO_OBJETO_CUSTO,",
    "       F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR, F.CGC CGC_FORNECEDOR, F.CGC_MATRIZ, F.UF UF_FORNECEDOR,",
    "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.UF UF_EMPRESA, E.CGC CGC_EMPRESA,",
    "       NVL(E.DEDUZ_ICMS_PIS, 0) DEDUZ_ICMS_PIS, NVL(E.DEDUZ_ICMS_COFINS, 0) DEDUZ_ICMS_COFINS,",
    "       NVL(E.DEDUZ_FECP_BASE_PIS, 0) DEDUZ_FECP_BASE_PIS, NVL(E.DEDUZ_FECP_BASE_COFINS, 0) DEDUZ_FECP_BASE_COFINS,",
    "       SUBSTR(CA.DESCRICAO, 1, 40) NOME_CATEGORIA, NVL(CA.OBRIGATORIO_TITULO_PAGAR, 0) OBRIGATORIO_TITULO_PAGAR,",
    "       CA.FRETE EH_FRETE, CA.IMPRIME_NOTA_DEVOLUCAO IMPRIME_NOTA, CA.REGISTRO_88_GRF, CA.CREDITO_CIAP,",
    "       NVL(CA.LIVRO_FISCAL, 0) LIVRO_FISCAL, NVL(CA.CONTABILIZAR, 0) CONTABILIZAR, CA.IMPORTACAO,",
    "       CA.EXIGE_ORDEM_COMPRA_ANIMAIS, CA.EXIGE_OS_MNT_APLICACAO_DIRETA, CA.NOTA_COMPLEMENTO CATEGORIA_NOTA_COMPLEMENTO,",
    "       NVL(CA.REALIZAR_APONTAMENTO_RET_REM, 0) REALIZAR_APONTAMENTO_RET_REM, CA.DEVOLUCAO,",
    "       P.CODIGO_PAIS,",
    "       N.SITUACAO SITUACAO_NOTA,",
    "       DECODE(N.DATA_BAIXA_DIVERGENCIA, NULL, DECODE(N.SITUACAO, 'A', 'ABERTA', 'C', 'CANCELADA', 'R', 'DENEGADA',",
    "              'D', 'DIVERGÊNCIAS', 'V', 'ADVERTÊNCIAS', 'O', 'AG. ANÁLISE', 'L', 'ANALISADO', 'FECHADA'),",
    "              'FECHADA') DESCRICAO_SITUACAO,",
    "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.CGC CGC_CLIENTE, C.ORGAO_PUBLICO, C.SUFRAMA, C.DATA_VALIDADE_SUFRAMA,",
    "       NVL(CIDP.UF, DECODE(F.CGC, NULL, C.UF, F.UF)) UF_CLIENTE_FORNECEDOR,",
    "       DECODE(F.CGC, NULL, N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR) CODIGO_CLIENTE_FORNECEDOR,",
    "       DECODE(F.CGC, NULL, C.RAZAO_SOCIAL, F.RAZAO_SOCIAL) NOME_CLIENTE_FORNECEDOR,",
    "       (SELECT COUNT(*) FROM KORVA_MAT.ENTRADA_TRANSFERENCIA ET",
    "         WHERE ET.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) TRANSFERENCIA,",
    "       I.DESCRICAO DESCRICAO_INDICE,",
    "       PR.DESCRICAO DESC_PROPRIEDADE_RURAL,",
    "       :CHAVE WP_CHAVE, :DATA_INICIAL WP_DATA_INICIAL, :DATA_FINAL WP_DATA_FINAL,",
    "       :ELIMINAR_FILTRO_DATA ELIMINAR_FILTRO_DATA,",
    "       TR.RAZAO_SOCIAL,",
    "       DECODE(B.ID_BOLETIM_OCORRENCIA_DEV, NULL, NULL, 'Pedido: ' || B.SEQUENCIAL_PEDIDO || ' - ' ||",
    "              DECODE(B.OPCAO_DEVOLUCAO, 'I', 'Integral', 'Parcial')) DESC_BOLETIM,",
    "       MT.CODIGO_MODALIDADE_TRANSPORTE, MT.DESCRICAO_MODALIDADE_TRANSP, NVL(MT.UTILIZA_PLACA, 1) UTILIZA_PLACA,",
    "       NVL(MD.CODIGO, MDC.CODIGO) CODIGO_MODELO_DOCUMENTO,",
    "       NVL(MD.DESCRICAO, MDC.DESCRICAO) DESCRICAO_MODELO_DOCUMENTO,",
    "       SUBSTR(DECODE(NF.EMITENTE, 0, KORVA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO, 'NF'),",
    "                     KORVA_NFE.DESCRICAO_SITUACAO(N.SITUACAO, 'NE')), 1, 255) DESC_SITUACAO,",
    "       SUBSTR(KORVA_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO), 1, 255) DESC_FORMA_EMISSAO,",
    "       DECODE(NF.ID_NOTA_FISCAL, NULL, NULL,",
    "              NF.USUARIO_CRIACAO || ' ' || TO_CHAR(NF.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI:SS')) CRIACAO,",
    "       CT.NUMERO_TIMBRADO, CT.DATA_VALIDADE,",
    "       DECODE(N.CODIGO_FORNECEDOR, NULL, ENC.TIPO_ENTIDADE, ENF.TIPO_ENTIDADE) TIPO_ENTIDADE,",
    "       TP.NUMERO_TITULO, TP.VALOR VALOR_TITULO,",
    "       (SELECT UPPER(CTR.DESCRICAO) FROM KORVA_FIN.CONTRATO CTR WHERE CTR.ID_CONTRATO = N.ID_CONTRATO)",
    "       DESCRICAO_CONTRATO,",
    "       (SELECT TL.DESCRICAO FROM KORVA_FIS.V_TIPO_LIGACAO TL WHERE TL.CODIGO = N.CODIGO_TIPO_LIGACAO) DESC_TIPO_LIGACAO,",
    "       (SELECT GT.DESCRICAO FROM KORVA_FIS.V_GRUPO_TENSAO GT WHERE GT.CODIGO = N.CODIGO_GRUPO_TENSAO) DESC_GRUPO_TENSAO,",
    "       CO.DESCRICAO CID_ORIG_DESC, CD.DESCRICAO CID_DEST_DESC,",
    "       DECODE(N.IMPORTADA, 1, 'Sim', 'Não') IMPORTADA_D,",
    "       DECODE(HM.EVENTO, NULL, NULL, 'CO', 'Sim/Confirmado', '1', 'Sim/Confirmado', 'Sim') MDE,",
    "       DECODE(HM.EVENTO, '1', 'Confirmação da Operação', 'CO', 'Confirmação da Operação',",
    "              '2', 'Ciência da Operação', 'CC', 'Ciência da Operação', '3', 'Desconhecimento',",
    "              'DO', 'Desconhecimento', '4', 'Operação não Realizada', 'OR', 'Operação não Realizada',",
    "              'X', 'Desacordo') ULTIMO_EVENTO,",
    "       NVL(F.FORMA_CALCULO_DIFAL, 'U') FORMA_CALCULO_DIFAL,",
    "       NVL(F.NATUREZA_ESTABELECIMENTO, 0) NATUREZA_ESTABELECIMENTO,",
    "       C.ID_ENTIDADE ID_ENTIDADE,",
    "       DECODE(CA.DEVOLUCAO, 1, DECODE(ENC.SIMPLES_NACIONAL, 1, 2, DECODE(C.CONSUMIDOR_FINAL, 1, 1, 0)),",
    "              DECODE(ENF.SIMPLES_NACIONAL, 1, 2, 0)) ENQUADRAMENTO,",
    "       MDE.SITUACAO_NFE SITUACAO_MDE, MDE.TIPO_CONSULTA ESPECIE_MDE, MDE.ARQUIVO_XML_INVALIDO ARQUIVO_XML_INVALIDO_MDE,",
    "       DECODE((SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE IM WHERE IM.CTE_CHAVE_ACESSO = N.CHAVE_ACESSO_NFE),",
    "              0, 'Não', 'Sim') MULTICTE,",
    "       NVL(E.LIMINAR_EXCLUIR_ICMS_BASE_PIS, 0) LIMINAR_EXCLUIR_ICMS_BASE_PIS",
    "  FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_RH.FUNCIONARIO FU, KORVA_GER.EMPENHO EM, KORVA_GER.OBJETO_CUSTO OC,",
    "       KORVA_MAT.FORNECEDOR F, KORVA_FIS.EMPRESA E, KORVA_MAT.CATEGORIA_NOTA_ENTRADA CA, KORVA_FIS.PAIS P,",
    "       KORVA_FIN.CLIENTE C, KORVA_PEC.PROPRIEDADE_RURAL PR, KORVA_FIN.CEP CEPP, KORVA_FIN.CIDADE CIDP,",
    "       KORVA_FIN.INDICE I, KORVA_VEN.TRANSPORTADORA TR, KORVA_VEN.BOLETIM_OCORRENCIA_DEV B,",
    "       KORVA_MAT.MODALIDADE_TRANSPORTE MT, KORVA_FIS.MODELO_DOCUMENTO_EFD MD, KORVA_FIS.MODELO_DOCUMENTO_EFD MDC,",
    "       KORVA_NFE.NOTA_FISCAL NF, KORVA_FIS.CONTROLE_TIMBRADO CT, KORVA_VEN.ENTIDADE ENF, KORVA_VEN.ENTIDADE ENC,",
    "       KORVA_FIN.TITULO_PAGAR TP, KORVA_FIN.CIDADE CO, KORVA_FIN.CIDADE CD,",
    "       (SELECT H.CHAVE_ACESSO, H.EVENTO FROM KORVA_NFE.HISTORICO_MANIFESTO H",
    "         WHERE H.ID_HISTORICO_MANIFESTO = (SELECT MAX(H2.ID_HISTORICO_MANIFESTO)",
    "                                             FROM KORVA_NFE.HISTORICO_MANIFESTO H2",
    "                                            WHERE H2.CHAVE_ACESSO = H.CHAVE_ACESSO)) HM,",
    "       KORVA_FIS.MDE_CONSULTARETORNO MDE",
    " WHERE FU.CODIGO_FUNCIONARIO(+) = N.CODIGO_FUNCIONARIO",
    "   AND EM.CODIGO_EMPENHO(+) = N.CODIGO_EMPENHO",
    "   AND OC.CODIGO_OBJETO_CUSTO(+) = N.CODIGO_OBJETO_CUSTO",
    "   AND F.CODIGO_FORNECEDOR(+) = N.CODIGO_FORNECEDOR",
    "   AND E.CODIGO_EMPRESA(+) = N.CODIGO_EMPRESA",
    "   AND CA.SEQUENCIAL_CATEGORIA_ENTRADA(+) = N.SEQUENCIAL_CATEGORIA_ENTRADA",
    "   AND P.ID_PAIS(+) = E.ID_PAIS",
    "   AND C.CODIGO_CLIENTE(+) = N.CODIGO_CLIENTE",
    "   AND PR.ID_PROPRIEDADE_RURAL(+) = N.ID_PROPRIEDADE_RURAL",
    "   AND CEPP.CEP(+) = PR.CEP",
    "   AND CIDP.ID_CIDADE(+) = CEPP.CODIGO_CIDADE",
    "   AND I.CODIGO_INDICE(+) = N.CODIGO_INDICE",
    "   AND TR.SEQUENCIAL_TRANSPORTADORA(+) = N.SEQUENCIAL_TRANSPORTADORA",
    "   AND B.ID_BOLETIM_OCORRENCIA_DEV(+) = N.ID_BOLETIM_OCORRENCIA_DEV",
    "   AND MT.ID_MODALIDADE_TRANSPORTE(+) = N.ID_MODALIDADE_TRANSPORTE",
    "   AND MD.ID_MODELO_DOCUMENTO_EFD(+) = N.ID_MODELO_DOCUMENTO_EFD",
    "   AND MDC.ID_MODELO_DOCUMENTO_EFD(+) = CA.ID_MODELO_DOCUMENTO_EFD",
    "   AND NF.ID_NOTA_FISCAL(+) = N.ID_NOTA_FISCAL",
    "   AND CT.ID_CONTROLE_TIMBRADO(+) = N.ID_CONTROLE_TIMBRADO",
    "   AND ENF.ID_ENTIDADE(+) = F.ID_ENTIDADE",
    "   AND ENC.ID_ENTIDADE(+) = C.ID_ENTIDADE",
    "   AND TP.SEQUENCIAL_TITULO_PAGAR(+) = N.SEQUENCIAL_TITULO_PAGAR",
    "   AND CO.ID_CIDADE(+) = N.ORIGEM_FRETE",
    "   AND CD.ID_CIDADE(+) = N.DESTINO_FRETE",
    "   AND HM.CHAVE_ACESSO(+) = N.CHAVE_ACESSO_NFE",
    "   AND MDE.CHAVE(+) = N.CHAVE_ACESSO_NFE",
    "   AND N.SEQUENCIAL_NOTA_ENTRADA > 0",
    "   AND N.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, N.CODIGO_EMPRESA, :CODIGO_EMPRESA)",
    "   AND N.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS EP)",
    "   AND N.ORIGEM IN ('M', 'D', 'R', 'A')",
    "   AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.DEVOLUCAO_CLIENTE DC",
    "                    WHERE DC.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)",
    "   AND ((:ABERTA = 'S' AND N.SITUACAO = 'A')",
    "     OR (:DIVERGENTE = 'S' AND N.SITUACAO = 'D')",
    "     OR (:ADVERTENCIA = 'S' AND N.SITUACAO = 'V')",
    "     OR (:CANCELADA = 'S' AND N.SITUACAO = 'C')",
    "     OR (:DENEGADA = 'S' AND N.SITUACAO = 'R')",
    "     OR (:AG_ANALISE = 'S' AND N.SITUACAO = 'O')",
    "     OR (:ANALISADO = 'S' AND N.SITUACAO = 'L')",
    "     OR (:FECHADA = 'S' AND (N.SITUACAO = 'F' OR N.DATA_BAIXA_DIVERGENCIA IS NOT NULL)))",
    "   AND (NVL(CA.UTILIZA_PERMISSAO_USUARIO, 0) = 0",
    "     OR EXISTS (SELECT 1 FROM KORVA_MAT.CATEGORIA_ENTRADA_USUARIO Z",
    "                 WHERE Z.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA",
    "                   AND Z.USUARIO = USER))",
    "   AND N.SEQUENCIAL_NOTA_ENTRADA = NVL(:SEQUENCIAL_NOTA_ENTRADA, N.SEQUENCIAL_NOTA_ENTRADA)",
    "/*CHAVE(I)*/",
    "   AND N.SEQUENCIAL_NOTA_ENTRADA = DECODE(:CHAVE, 0, N.SEQUENCIAL_NOTA_ENTRADA, :CHAVE)",
    "/*CHAVE(F)*/",
    "/*DATA(I)*/",
    "   AND (:ELIMINAR_FILTRO_DATA = 1 OR N.DATA_ENTRADA BETWEEN :DATA_INICIAL AND :DATA_FINAL)",
    "/*DATA(F)*/",
    "/*FILTRO*/",
};

// The cargo system's CT-e of loads and of complementary freight not yet
// finished, each with its queue row and the inbound note made from it; the
// search puts its condition at each "/*FILTRO*/".
#define FAT_MULTICTE_COLUNAS                                                                                    \
    "       mde.id_mdeconsultaretorno, mde.chave, mde.situacao_nfe situacao, mde.serie, mde.nnf,",                  \
    "       mde.cnpj_emitente cnpj, mde.nome_emitente nomeemitente, mde.valor_total valortotal,",                  \
    "       mde.dhemi dtemissao, mde.handle, mde.tipo_consulta especie,",                                          \
    "       decode(mde.xml_download, 'S', 'Sim', 'Não') xml, mde.arquivo_xml_invalido,",                          \
    "       mde.cienciaoperacao_confirmada,",                                                                     \
    "       nvl(f.codigo_fornecedor, c.codigo_cliente) codigo_cliente_fornecedor,",                               \
    "       decode(i.cte_situacao, 'A', 'Autorizada', 'C', 'Cancelada', 'G', 'Denegada', 'D', 'Digitação',",      \
    "              'P', 'Processamento', 'R', 'Rejeitada', 'T', 'Transmitida', 'V', 'Validada',",                \
    "              'I', 'Incompleta') descricao_cte_situacao,",                                                  \
    "       n.sequencial_nota_entrada, n.situacao situacao_nota_entrada, n.nota_entrada documento_nota_entrada,", \
    "       n.data_emissao emissao_nota_entrada, n.serie serie_nota_entrada"
// The two halves join the queue differently: a load's CT-e appears even without a queue row,
// because mde is outer joined there, while a complementary CT-e needs one. Being a UNION ALL, both
// halves must keep the same number and order of columns, which is why the second fills its gaps
// with nulls and the tail comes from one macro. The search mark occurs twice, so a condition put
// at one mark would filter only half of the rows. trunc keeps a CT-e issued at 15:00 on the final
// day inside the period, and "order by 2" sorts on id_item_multicte.
const char* const kSqlMultiCTE[] = {
    "select 'MultiCTe' tipo, i.id_item_multicte, i.sequencial_romaneio, i.sequencial_pedido, i.integrado,",
    "       i.protocolo_integracao, i.protocolo_integracao_carga, i.token_nf, i.cte_numero, i.cte_serie,",
    "       i.cte_chave_acesso, i.cte_data_emissao, i.cte_situacao, i.cte_xml, i.cte_pdf, i.cte_log_erros,",
    "       i.cte_finalizado,",
    FAT_MULTICTE_COLUNAS,
    "  from korva_ven.item_multicte i, korva_fis.mde_consultaretorno mde, korva_mat.fornecedor f,",
    "       korva_fin.cliente c, korva_mat.nota_entrada n",
    " where mde.chave(+) = i.cte_chave_acesso",
    "   and f.cgc(+) = mde.cnpj_emitente",
    "   and c.cgc(+) = mde.cnpj_emitente",
    "   and n.chave_acesso_nfe(+) = i.cte_chave_acesso",
    "   and i.cte_finalizado       = 0",
    "   and (:ELIMINAR_FILTRO_DATA = 1 or trunc(i.cte_data_emissao) between :data_inicial and :data_final)",
    "/*FILTRO*/",
    "union all",
    "select 'MultiCTe Complementar' tipo, i.id_multicte_complementar id_item_multicte, null, null, i.integrado,",
    "       i.protocolo_integracao, null, null, i.cte_numero, i.cte_serie,",
    "       i.cte_chave_acesso, i.cte_data_emissao, i.cte_situacao, i.cte_xml, null, i.cte_log_erros,",
    "       i.cte_finalizado,",
    FAT_MULTICTE_COLUNAS,
    "  from korva_ven.multicte_complementar i, korva_fis.mde_consultaretorno mde, korva_mat.fornecedor f,",
    "       korva_fin.cliente c, korva_mat.nota_entrada n",
    " where mde.chave = i.cte_chave_acesso",
    "   and f.cgc(+) = mde.cnpj_emitente",
    "   and c.cgc(+) = mde.cnpj_emitente",
    "   and n.chave_acesso_nfe(+) = i.cte_chave_acesso",
    "   and i.cte_finalizado       = 0",
    "   and (:ELIMINAR_FILTRO_DATA = 1 or trunc(i.cte_data_emissao) between :data_inicial and :data_final)",
    "/*FILTRO*/",
    "order by 2 desc",
};
#undef FAT_MULTICTE_COLUNAS

// The cargo-system tab's columns.
const ColunaLista kColunasMultiCTE[] = {
    {"Tipo", "TIPO", 130},
    {"Documento", "CTE_NUMERO", 70},
    {"Série", "CTE_SERIE", 40},
    {"Chave de Acesso", "CTE_CHAVE_ACESSO", 330},
    {"Data Emissão", "CTE_DATA_EMISSAO", 110},
    {"Situação", "DESCRICAO_CTE_SITUACAO", 90},
    {"Erro", "CTE_LOG_ERROS", 300},
    {"Série", "SERIE_NOTA_ENTRADA", 40},
    {"Documento", "DOCUMENTO_NOTA_ENTRADA", 70},
    {"Data Emissão", "EMISSAO_NOTA_ENTRADA", 90},
    {"", "PROTOCOLO_INTEGRACAO", 0},
    {"", "SEQUENCIAL_NOTA_ENTRADA", 0},
};

// The queue of received documents: the documents addressed to every company
// with the selected company's tax number that have no inbound note yet; the
// search puts its condition at "/*FILTRO*/". The customer is joined by the
// emitter's tax number for the search by emitter code.
const char* const kSqlImportaXML[] = {
    "select distinct 0 \"check\",",
    "       mde.id_mdeconsultaretorno,",
    "       mde.chave,",
    "       mde.situacao_nfe situacao,",
    "       mde.serie,",
    "       mde.nnf,",
    "       mde.cnpj_emitente cnpj,",
    "       nvl(mde.nome_emitente, nvl(f.razao_social,'<NÃO IDENTIFICADO>')) nomeemitente,",
    "       mde.valor_total valortotal,",
    "       mde.dhemi dtemissao,",
    "       mde.handle,",
    "       mde.tipo_consulta especie,",
    "       decode(mde.xml_download,'S','Sim','Não') XML,",
    "       'Não' Cadastrado,",
    "       ultimo_evento.evento,",
    "       ultimo_evento.descrevento MdeDescricao,",
    "       mde.arquivo_xml_invalido,",
    "       mde.cienciaoperacao_confirmada,",
    "       decode((select count(*) from korva_nfe.historico_manifesto hm where hm.chave_acesso = mde.chave), 0, 'Não',",
    "              decode(ultimo_evento.evento, '1', 'Sim/Confirmado', 'Sim')) MDe,",
    "       decode((select count(*) from korva_ven.item_multicte im where im.cte_chave_acesso = mde.chave), 0, 'Não',",
    "              'Sim') MultiCte,",
    "       nvl(mde.ignorar_importacao, 0) ignorar_importacao,",
    "       mde.nsu,",
    "       mde.codigo_empresa,",
    "       lpad(mde.nsu,15,0) nsu_completo,",
    "       mde.origem_xml",
    "  from korva_fis.mde_consultaretorno mde, korva_mat.fornecedor f, korva_fin.cliente c, korva_fis.empresa e,",
    "       (select h.chave_acesso, h.evento,",
    "               decode(h.evento, '1', 'Confirmação da Operação', 'CO', 'Confirmação da Operação',",
    "                      '2', 'Ciência da Operação', 'CC', 'Ciência da Operação',",
    "                      '3', 'Desconhecimento', 'DO', 'Desconhecimento',",
    "                      '4', 'Operação não Realizada', 'OR', 'Operação não Realizada',",
    "                      'X', 'Desacordo', 'CX', 'Cancelamento Desacordo') descrevento",
    "          from korva_nfe.historico_manifesto h",
    "         where h.id_historico_manifesto = (select max(h2.id_historico_manifesto)",
    "                                             from korva_nfe.historico_manifesto h2",
    "                                            where h2.chave_acesso = h.chave_acesso)) ultimo_evento",
    " where f.cgc(+) = replace(mde.cnpj_emitente, chr(13), '')",
    "   and c.cgc(+) = replace(mde.cnpj_emitente, chr(13), '')",
    "   and ultimo_evento.chave_acesso(+) = mde.chave",
    "   and e.codigo_empresa = mde.codigo_empresa",
    "   and e.cgc = :cnpj",
    "   and (:ELIMINAR_FILTRO_DATA = 1 or trunc(mde.DHEMI) between :data_inicial and :data_final)",
    "   and not exists (select 1 from korva_mat.nota_entrada n where n.chave_acesso_nfe = mde.chave)",
    "   and nvl(mde.ignorar_importacao, 0) = :ignorar_importacao",
    "/*FILTRO*/",
    "order by 2 desc",
};

// The queue's columns: caption, field and width (0: hidden).
const ColunaLista kColunasFila[] = {
    {"Situação", "SITUACAO", 90},
    {"Série", "SERIE", 40},
    {"Documento", "NNF", 70},
    {"Valor Total", "VALORTOTAL", 90},
    {"CNPJ / CPF", "CNPJ", 110},
    {"Nome Emitente", "NOMEEMITENTE", 240},
    {"MDe", "MDE", 90},
    {"XML", "XML", 40},
    {"Cadastrado", "CADASTRADO", 70},
    {"Evento", "EVENTO", 50},
    {"Emissão", "DTEMISSAO", 120},
    {"Esp.", "ESPECIE", 40},
    {"MDe", "MDEDESCRICAO", 170},
    {"", "ARQUIVO_XML_INVALIDO", 0},
    {"", "CIENCIAOPERACAO_CONFIRMADA", 0},
    {"Chave", "CHAVE", 330},
    {"Multi Cte", "MULTICTE", 60},
    {"", "ID_MDECONSULTARETORNO", 0},
    {"", "ORIGEM_XML", 0},
};

// The view's read-only columns of a table (an empty caption hides one);
// returns the column of the field `procurada`.
template <class TColuna, class TVisao, size_t N>
TColuna* Colunas(rtl::TComponent* owner, TVisao* view, const std::string& prefixo, const ColunaLista (&colunas)[N],
                 std::string_view procurada) {
    // Walks the table once, so the columns stand in the view in the table's order. The result
    // stays null when no field matches, as in the cargo-system call, which passes an empty name
    // and drops the result.
    TColuna* achada = nullptr;
    for (const ColunaLista& c : colunas) {
        // The component is named after the prefix and the field: "view_MultiCTE" and "CTE_SERIE"
        // give "view_MultiCTECTE_SERIE". A field may therefore stand only once in a table, since
        // components of one owner need distinct names. Captions may repeat, as "Documento" does on
        // the cargo-system tab.
        auto* col = Make<TColuna>(owner, view, prefixo + c.Campo)
                        .Set(&vcl::TcxGridColumn::Caption, std::string(c.Titulo))
                        .Set(&vcl::TcxGridColumn::Width, c.Largura)
                        .Get();
        col->DataBinding.FieldName = c.Campo;
        col->Options.Editing = false;
        // A hidden column still binds its field, so that grid code can read the value from a
        // record. The list's MDE column is hidden in this way and is read by
        // view_NotasEntradaULTIMO_EVENTOGetProperties.
        col->Visible = *c.Titulo != '\0';
        // never narrower than its caption, before any best fit
        if (col->Visible) col->Width = std::max(c.Largura, xmlimport_detail::LarguraColuna(*col, ""));
        // The comparison is exact, case included, so the caller has to spell the field as the
        // table does.
        if (procurada == c.Campo) achada = col;
    }
    return achada;
}

// The size is fixed at 100 by 21 and the caller gives just the position. The pairs are placed 104
// apart, 110 and 214 on the list tab and 8 and 112 on the others, which leaves a gap of 4 between
// the two dates.
vcl::TcxDateEdit* Data(rtl::TComponent* owner, vcl::TWinControl* parent, const char* nome, int left, int top) {
    return Make<vcl::TcxDateEdit>(owner, parent, nome).Bounds(left, top, 100, 21).TabStop(true);
}

// The height is fixed at 24, so the two button rows of the queue tab, at tops 2 and 26, meet
// without overlapping: 2 + 24 = 26. Another height here would need other tops there.
vcl::TSpeedButton* Botao(rtl::TComponent* owner, vcl::TWinControl* parent, const char* nome, const char* caption,
                         const char* hint, int left, int top, int width) {
    return Make<vcl::TSpeedButton>(owner, parent, nome).Caption(caption).Hint(hint).ShowHint(true).Bounds(left, top,
                                                                                                         width, 24);
}

// A grid of a tab with its one banded view on `ds`: read-only rows, no
// grouping box.
vcl::TcxGridDBBandedTableView* GradeFila(rtl::TComponent* owner, vcl::TWinControl* parent, const std::string& grade,
                                         db::TDataSource* ds, vcl::TcxGrid*& grid, vcl::TcxGridLevel*& level) {
    // The name has to begin with a three-letter prefix, which is cut off to name the view and the
    // level: "grd_MultiCTE" leaves "_MultiCTE" and gives "view_MultiCTE" and "lvl_MultiCTE". The
    // grid and the level go back through the reference parameters, the view as the result. Editing
    // is not switched off here, because the queue tab needs it for its ticks; the cargo-system tab
    // switches it off for itself.
    grid = Make<vcl::TcxGrid>(owner, parent, grade).Align(vcl::alClient);
    auto* view = Make<vcl::TcxGridDBBandedTableView>(owner, grid, "view" + grade.substr(3)).Get();
    view->DataController.SetDataSource(ds);
    view->OptionsView.GroupByBox = false;
    view->OptionsData.Inserting = false;
    view->OptionsData.Deleting = false;
    level = Make<vcl::TcxGridLevel>(owner, grid, "lvl" + grade.substr(3));
    // A grid shows a view through a level, so without this link the tab would stay blank although
    // the view has its data.
    level->SetGridView(view);
    return view;
}

}  // namespace

// Builds the whole screen in code, in an order that later steps rely on: datasets first, because
// the combo and the grids bind to their data sources, then the toolbar, the search bar and the
// tabs, and the event handlers last. Ticks, item indexes and captions set on the way therefore run
// none of this form's handlers. Nothing is read from the database here; opening queries starts in
// FormCreate and FormShow.
TF_Nota_Entrada_Novo::TF_Nota_Entrada_Novo(rtl::TComponent* AOwner) : TF_EntryGrid2(AOwner) {
    using namespace vcl;
    SetName("F_Nota_Entrada_Novo");
    SetCaption("Notas Entrada");
    Width = 1280;
    Height = 720;
    ClearOnFree(F_Nota_Entrada_Novo);

    // ---- datasets -------------------------------------------------------------------
    Q_Nota_Entrada = inbound_detail::ConsultaForm(this, "Q_Nota_Entrada", kSqlNotaEntrada);
    // With cached updates, edits stay in the dataset until they are applied. The select joins many
    // tables and cannot be written back by itself, so the statements for the header come from
    // Upd_Nota_Entrada, which has to be filled and attached before a change is applied.
    Q_Nota_Entrada->SetCachedUpdates(true);
    Upd_Nota_Entrada = Make<db::TUpdateSQL>(this, "Upd_Nota_Entrada");
    inbound_detail::PreencheGravacaoNotaEntrada(*Upd_Nota_Entrada);
    Q_Nota_Entrada->SetUpdateObject(Upd_Nota_Entrada);
    DS_Nota_Entrada = Make<db::TDataSource>(this, "DS_Nota_Entrada");
    DS_Nota_Entrada->SetDataSet(Q_Nota_Entrada);
    // The label puts the code before the name, padded to at least two digits: company 7 reads
    // "(07) ..." and company 123 reads "(123) ...". GREATEST is needed because LPAD to a fixed 2
    // would cut 123 down to "12". The union adds code 0 for "<Todas>", and the code that reads the
    // company treats 0 as no single company.
    Q_Empresa = inbound_detail::ConsultaForm(this, "Q_Empresa", {
        "SELECT E.CODIGO_EMPRESA,",
        "       '(' || LPAD(E.CODIGO_EMPRESA, GREATEST(LENGTH(E.CODIGO_EMPRESA), 2), '0') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL,",
        "       E.CGC CNPJ",
        "  FROM KORVA_FIS.EMPRESA E",
        " WHERE KORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA)=1",
        "UNION",
        "SELECT 0, '<Todas>', NULL FROM DUAL",
        " ORDER BY 2",
    });
    DSEmpresa = Make<db::TDataSource>(this, "DSEmpresa");
    DSEmpresa->SetDataSet(Q_Empresa);
    // Holds the settings of one company at a time. Changing the parameter on an open query does
    // not reread it, so FormCreate and Q_Nota_EntradaAfterOpen close it, set CODIGO_EMPRESA and
    // open it again.
    Q_NotaEntradaParametro = inbound_detail::ConsultaForm(this, "Q_NotaEntradaParametro", {
        "SELECT MASCARA_NUMERO_DOCUMENTO, PERMITE_VARIAS_ORDENS_COMPRA, UTILIZA_CONSOLE_DIVERGENCIA",
        "  FROM KORVA_MAT.NOTA_ENTRADA_PARAMETROS",
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
    });
    qryFluxoEntrada = inbound_detail::ConsultaForm(this, "qryFluxoEntrada", {
        "select p.fluxo_entrada from korva_ven.parametros p where p.codigo_empresa = :p_codigo_empresa",
    });
    Q_ConfigKorva = inbound_detail::ConsultaForm(this, "Q_ConfigKorva", {"SELECT CODIGO_PAIS_EMPRESA, CALCULO_FATURAMENTO FROM KORVA.CONFIG_KORVA"});
    // Looks up the note that a complement refers to, by company, number, series and partner.
    // :devolucao decides what :cli_for means: with 0 it is compared with the supplier code, with
    // anything else with the customer code. The returned cod_cli_for takes its choice from the
    // found note's own category instead.
    Q_BuscaNFOrigem = inbound_detail::ConsultaForm(this, "Q_BuscaNFOrigem", {
        "select ne.sequencial_nota_entrada, ne.codigo_empresa, ne.nota_entrada, ne.serie, ne.nota_complemento,",
        "       ne.serie_complemento, decode(c.devolucao,0,ne.codigo_fornecedor,ne.codigo_cliente) cod_cli_for,",
        "       c.devolucao",
        "  from korva_mat.nota_entrada ne, korva_mat.categoria_nota_entrada c",
        " where c.sequencial_categoria_entrada = ne.sequencial_categoria_entrada",
        "   and ne.codigo_empresa = :codigo_empresa",
        "   and ne.nota_entrada = :nota_complemento",
        "   and ne.serie = :serie_complemento",
        "   and decode(:devolucao,0,ne.codigo_fornecedor,ne.codigo_cliente) = :cli_for",
    });
    // SITUACAO goes both ways: a code is sent in and the text comes back in the same parameter, so
    // it must be set again before each call. COR_LABEL only comes back, as the text of a colour.
    // FormShow runs the procedure once per situation check box.
    SP_DESCRICAO_SITUACAO_TELAS = Make<db::TStoredProc>(this, "SP_DESCRICAO_SITUACAO_TELAS");
    SP_DESCRICAO_SITUACAO_TELAS->DatabaseName = "Data_Base";
    SP_DESCRICAO_SITUACAO_TELAS->StoredProcName = "KORVA_NFE.DESCRICAO_SITUACAO_TELAS";
    SP_DESCRICAO_SITUACAO_TELAS->Params().CreateParam(db::ftString, "SITUACAO", db::ptInputOutput);
    SP_DESCRICAO_SITUACAO_TELAS->Params().CreateParam(db::ftString, "COR_LABEL", db::ptOutput);
    // The queue's and the cargo system's queries and the document-manager
    // parameters: their statements come with their tabs.
    Q_ParametrosEDoc = inbound_detail::ConsultaForm(
        this, "Q_ParametrosEDoc",
        {"select p.xml_usuario, lower(p.xml_host) xml_host, p.xml_porta, p.xml_grupo, p.xml_senha,",
         "       p.edoc_serie_scan, p.edoc_motivos_contingencia, p.edoc_delimitador,",
         "       korva.so_numero(e.cgc) cnpj, p.identificacao_ambiente_nfe, uf.fuso_horario, e.uf",
         "  from korva_nfe.parametros p, korva_fis.empresa e, korva_mat.estado uf",
         " where p.codigo_empresa = e.codigo_empresa",
         "   and uf.uf = e.uf",
         "   and p.codigo_empresa = decode(:codigo_empresa, 0, korva.pkg_korva.get_empresa, :codigo_empresa)"});
    Q_ParametrosNFe = inbound_detail::ConsultaForm(
        this, "Q_ParametrosNFe", {"SELECT * FROM KORVA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    Q_ImportaXML = inbound_detail::ConsultaForm(this, "Q_ImportaXML", kSqlImportaXML);
    // The check column is the user's and is never written back.
    Q_ImportaXML->SetCachedUpdates(true);
    // The small queries from here on each answer one question about an access key or a tax number:
    // whether a note has it, whether the queue has it and whether an XML row is stored for it. An
    // empty result is the "no".
    qryImportaXMLValidaNota = inbound_detail::ConsultaForm(this, "qryImportaXMLValidaNota", {
        "select sequencial_nota_entrada from korva_mat.nota_entrada where chave_acesso_nfe = :chave_acesso"});
    qryImportaXMLValidaRetorno = inbound_detail::ConsultaForm(this, "qryImportaXMLValidaRetorno", {
        "select id_mdeconsultaretorno from korva_fis.mde_consultaretorno where chave = :chave"});
    qryImportaXMLValidaDownload = inbound_detail::ConsultaForm(this, "qryImportaXMLValidaDownload", {
        "select id_xmlnfe from korva_fis.mde_xmlnfe where chave = :chave"});
    Q_VerificaXML = inbound_detail::ConsultaForm(this, "Q_VerificaXML", {
        "select id_xmlnfe from korva_fis.mde_xmlnfe where chave = :chave"});
    // Several companies may share a tax number, and the subquery settles on the lowest code: if
    // companies 3 and 7 have the same CGC, the answer is 3. A tax number that no company has gives
    // no row.
    qryImportaXMLValidaMatriz = inbound_detail::ConsultaForm(this, "qryImportaXMLValidaMatriz", {
        "select e.codigo_empresa from korva_fis.empresa e",
        " where e.cgc = :cgc",
        "   and e.codigo_empresa = (select min(e2.codigo_empresa) from korva_fis.empresa e2 where e2.cgc = e.cgc)"});
    // Separates a stored row from a stored file. In Oracle the length of a null or blank text is
    // null, null > 0 is not true, and the CASE falls to 'N'. So a row without content answers 'N',
    // and a key without a row gives an empty result.
    qryImportaXMLValidaArquivo = inbound_detail::ConsultaForm(this, "qryImportaXMLValidaArquivo", {
        "select id_xmlnfe, case when length(trim(arquivo_xml)) > 0 then 'S' else 'N' end tem_arquivo",
        "  from korva_fis.mde_xmlnfe where chave = :chave"});
    DS_ImportaXML = Make<db::TDataSource>(this, "DS_ImportaXML");
    DS_ImportaXML->SetDataSet(Q_ImportaXML);
    Q_MultiCTE = inbound_detail::ConsultaForm(this, "Q_MultiCTE", kSqlMultiCTE);
    // Unset settings come back as 0 through NVL, so a caller tests for 0 and not for null. The
    // last condition accepts the company's own row and also that of a company it is a branch of,
    // so more than one row can come back. "CC_MC.CODIGO_EMPRESA IS NULL" keeps the outer join
    // working: without it, a company with no ledger account configured would lose its whole row.
    Q_ParametroMultiCte = inbound_detail::ConsultaForm(this, "Q_ParametroMultiCte", {
        "SELECT P.CODIGO_EMPRESA,",
        "       NVL(P.MULTICTE_CATEGORIA,0) MULTICTE_CATEGORIA,",
        "       NVL(P.MULTICTE_COMP_CATEGORIA,0) MULTICTE_COMP_CATEGORIA,",
        "       NVL(P.MULTICTE_CONTA_CONTABIL,0) MULTICTE_CONTA_CONTABIL,",
        "       NVL(P.MULTICTE_OBJETO_CUSTO,0) MULTICTE_OBJETO_CUSTO,",
        "       CC_MC.DESCRICAO DESCR_CONTA_CONTABIL_MC, OC_MC.DESCRICAO DESCR_OBJETO_CUSTO_MC,",
        "       NVL(CC_MC.POSSUI_CENTRO_CUSTO,0) POSSUI_CENTRO_CUSTO, CC_MC.CONTA",
        "  FROM KORVA_VEN.PARAMETROS P, KORVA_GER.OBJETO_CUSTO OC_MC, KORVA_FIS.CONTA_CONTABIL CC_MC",
        " WHERE OC_MC.CODIGO_OBJETO_CUSTO(+) = P.MULTICTE_OBJETO_CUSTO",
        "   AND CC_MC.CODIGO_CONTA_CONTABIL(+) = P.MULTICTE_CONTA_CONTABIL",
        "   AND (CC_MC.CODIGO_EMPRESA IS NULL OR CC_MC.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
        "        OR CC_MC.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA_FILIAL FROM KORVA_FIS.FILIAL FI",
        "                                     WHERE FI.CODIGO_EMPRESA = P.CODIGO_EMPRESA))",
        "   AND (P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        "        OR P.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL FI",
        "                                 WHERE FI.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))"});
    DS_MultiCTE = Make<db::TDataSource>(this, "DS_MultiCTE");
    DS_MultiCTE->SetDataSet(Q_MultiCTE);
    Q_ConsultaNota = inbound_detail::ConsultaForm(this, "Q_ConsultaNota", {
        "select *", "  from korva_mat.nota_entrada", " where codigo_empresa = :codigo_empresa",
        "   and chave_acesso_nfe = :chave_acesso"});
    Q_CNPJDestinatario = inbound_detail::ConsultaForm(this, "Q_CNPJDestinatario", {
        "select cgc from korva_fis.empresa where codigo_empresa = :codigo_empresa"});
    OpenDialog1 = Make<TOpenDialog>(this, "OpenDialog1");
    dlgOpenXML = Make<TOpenDialog>(this, "dlgOpenXML");
    siSelecionaPasta = Make<TBrowseForFolderDialog>(this, "siSelecionaPasta");
    IdHTTP1 = Make<net::TIdHTTP>(this, "IdHTTP1");
    XMLDocument1 = xmldom::NewXMLDocumentObject();

    // ---- toolbar and menu -------------------------------------------------------------
    btnLocaliza = Make<TSpeedButton>(this, ToolBar1, "btnLocaliza")
                      .Caption("&Localiza").Hint("Localizar os registros de Notas Fiscais").Size(67, 26);
    BtneDoc = Make<TSpeedButton>(this, ToolBar1, "BtneDoc").Caption("e&Doc").Hint("Abrir gerenciador eDoc").Size(67, 26);
    foundation_detail::ToolButtonLook(btnLocaliza);
    foundation_detail::ToolButtonLook(BtneDoc);
    CriaBotoesImpressao();
    int ordem = 0;
    // Tag numbers the controls in the order of this list, from btnLocaliza at 0 to B_Sair at 12.
    // Each pointer is dereferenced, so every control named here, the print buttons included, must
    // exist before the loop. A new toolbar button belongs in this list at its place.
    for (TControl* c : std::vector<TControl*>{btnLocaliza, B_Novo, B_Altera, B_Exclui, ToolButton1, B_Filtro, B_Print,
                                              b_imprime_nota, BtnImprime1, b_recibo, BtneDoc, ToolButton2, B_Sair})
        c->Tag = ordem++;
    eDoc1 = Make<TMenuItem>(this, PopupMenu1, "eDoc1").Caption("eDoc");
    ImportaXML1 = Make<TMenuItem>(this, PopupMenu1, "ImportaXML1").Caption("Importa XML");

    // ---- search bar ---------------------------------------------------------------------
    pnlPesquisa = Make<TPanel>(this, this, "pnlPesquisa").Align(alTop).Height(48).Set(&TPanel::BevelOuter, bvNone);
    lbEmpresa = Make<TLabel>(this, pnlPesquisa, "lbEmpresa").Caption("E&mpresa").Pos(8, 4);
    Combo_Empresa = inbound_detail::ComboEmpresa(this, pnlPesquisa, DSEmpresa);
    lbCampo = Make<TLabel>(this, pnlPesquisa, "lbCampo").Caption("&Campo").Pos(346, 4);
    // The entries are the fields a search can go by. FormShow returns the combo to index 0,
    // "Documento", so whatever stands first is the field the screen opens with.
    ComboCampo = Make<TComboBox>(this, pnlPesquisa, "ComboCampo").Bounds(346, 20, 150, 21).TabStop(true);
    ComboCampo->Style = csDropDownList;
    for (const char* c : {"Documento", "Chave de Acesso", "Código Emitente", "CPF/CNPJ Emitente", "Nome Emitente"})
        ComboCampo->Items.Add(c);
    ComboCampo->SetItemIndex(0);
    lbOperador = Make<TLabel>(this, pnlPesquisa, "lbOperador").Caption("&Operador").Pos(504, 4);
    ComboOperador = Make<TComboBox>(this, pnlPesquisa, "ComboOperador").Bounds(504, 20, 90, 21).TabStop(true);
    ComboOperador->Style = csDropDownList;
    for (const char* o : {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"})
        ComboOperador->Items.Add(o);
    // Index 3 is "=", counting "Contendo" as 0. An operator inserted before it would silently
    // change the one the screen starts with.
    ComboOperador->SetItemIndex(3);
    lbConteudo = Make<TLabel>(this, pnlPesquisa, "lbConteudo").Caption("Con&teúdo").Pos(602, 4);
    Word_Search = Make<TEdit>(this, pnlPesquisa, "Word_Search").Bounds(602, 20, 280, 21).TabStop(true);
    Word_Search->CharCase = ecUpperCase;
    // The button and the label beside it lie over the search box: the box starts at 602 and is 280
    // wide, so it reaches 882, while the button stands at 656. FormShow hides both and restores
    // the width of 280. Code that shows them has to narrow the box to 54 or less, because 602 + 54
    // = 656.
    btnPesquisaEmitente = Make<TSpeedButton>(this, pnlPesquisa, "btnPesquisaEmitente")
                              .Caption("...").Hint("Pesquisar Emitente").ShowHint(true).Bounds(656, 19, 23, 23);
    lbEmitente = Make<TLabel>(this, pnlPesquisa, "lbEmitente").Pos(684, 24);
    lbEmitente->Font.Color = clNavy;
    lbConteudo->FocusControl = Word_Search;
    lbEmpresa->FocusControl = Combo_Empresa;
    lbCampo->FocusControl = ComboCampo;
    lbOperador->FocusControl = ComboOperador;

    // ---- tabs ---------------------------------------------------------------------------
    pgPrincipal = Make<TPageControl>(this, this, "pgPrincipal").Align(alClient);
    tsNotasEntrada = Make<TTabSheet>(this, pgPrincipal, "tsNotasEntrada").Caption("Notas de Entrada");
    tsImportacaoXML = Make<TTabSheet>(this, pgPrincipal, "tsImportacaoXML").Caption("Importação XML");
    tsMultiCte = Make<TTabSheet>(this, pgPrincipal, "tsMultiCte").Caption("Multi CTe");

    // The list tab: situations, entry period and the grid.
    pnlFiltroNotas = Make<TPanel>(this, tsNotasEntrada, "pnlFiltroNotas").Align(alTop).Height(70).Set(&TPanel::BevelOuter,
                                                                                                     bvNone);
    lbSituacao = Make<TLabel>(this, pnlFiltroNotas, "lbSituacao").Caption("Situação").Pos(8, 4);
    // Makes one situation box. The starting ticks match the situation parameters that FormShow
    // sets for the first list: open, warning, divergent, awaiting analysis and analysed are on,
    // while cancelled, denied and closed are off. Changing a tick here without the parameter there
    // would make the boxes and the first list disagree.
    auto caixa = [&](const char* nome, const char* texto, int left, int top, bool marcada) {
        return Make<TCheckBox>(this, pnlFiltroNotas, nome).Caption(texto).Bounds(left, top, 110, 17).With(
            [marcada](TCheckBox& c) { c.SetChecked(marcada); });
    };
    // The captions are provisional: FormShow replaces each with the text from
    // SP_DESCRICAO_SITUACAO_TELAS and gives the box its colour.
    CkbAbertas = caixa("CkbAbertas", "* Abertas", 8, 20, true);
    CkbAdvertencia = caixa("CkbAdvertencia", "* Advertências", 122, 20, true);
    CkbDivergentes = caixa("CkbDivergentes", "* Divergentes", 236, 20, true);
    CkbCanceladas = caixa("CkbCanceladas", "* Canceladas", 350, 20, false);
    CkbDenegadas = caixa("CkbDenegadas", "* Denegadas", 464, 20, false);
    ChkAgAnalise = caixa("ChkAgAnalise", "* Ag. Análise", 578, 20, true);
    ChkAnalisado = caixa("ChkAnalisado", "* Analisado", 692, 20, true);
    CkbFechadas = caixa("CkbFechadas", "* Fechadas", 897, 20, false);
    lbPeriodoEntrada = Make<TLabel>(this, pnlFiltroNotas, "lbPeriodoEntrada").Caption("Período Entrada").Pos(8, 46);
    DataInicialEd = Data(this, pnlFiltroNotas, "DataInicialEd", 110, 42);
    DataFinalEd = Data(this, pnlFiltroNotas, "DataFinalEd", 214, 42);
    btn_ExportaExcelNotaEntrada =
        Botao(this, pnlFiltroNotas, "btn_ExportaExcelNotaEntrada", "Excel", "Exportar para Excel", 322, 40, 60);
    grd_NotasEntrada = Make<TcxGrid>(this, tsNotasEntrada, "grd_NotasEntrada").Align(alClient);
    view_NotasEntrada = Make<TcxGridDBBandedTableView>(this, grd_NotasEntrada, "view_NotasEntrada");
    view_NotasEntrada->DataController.SetDataSource(DS_Nota_Entrada);
    // The key identifies a record for the grid independently of its row position. The field must
    // also be in the select, and kColunasLista carries it as a hidden column.
    view_NotasEntrada->DataController.KeyFieldNames = "SEQUENCIAL_NOTA_ENTRADA";
    view_NotasEntrada->OptionsView.GroupByBox = false;
    view_NotasEntrada->OptionsData.Editing = false;
    view_NotasEntrada->OptionsData.Inserting = false;
    view_NotasEntrada->OptionsData.Deleting = false;
    // A banded view lays its columns out under bands, so there must be a band before the columns
    // are made.
    view_NotasEntrada->Bands.Add();
    // The column of the last manifest event is kept, because its editor is chosen cell by cell in
    // view_NotasEntradaULTIMO_EVENTOGetProperties.
    view_NotasEntradaULTIMO_EVENTO = Colunas<TcxGridDBBandedColumn>(this, view_NotasEntrada, "view_NotasEntrada",
                                                                    kColunasLista, "ULTIMO_EVENTO");
    lvl_NotasEntrada = Make<TcxGridLevel>(this, grd_NotasEntrada, "lvl_NotasEntrada");
    lvl_NotasEntrada->SetGridView(view_NotasEntrada);
    cxEditRepository1 = Make<TcxEditRepository>(this, "cxEditRepository1");
    // One editor with a button, shared by many cells. It is not attached to a column here: the
    // OnGetProperties handlers choose it for single records, so the other cells of the same column
    // stay plain text. ReadOnly leaves the button usable while the text cannot be typed over.
    cxEditRepository1ButtonItem1 = Make<TcxEditRepositoryButtonItem>(this, "cxEditRepository1ButtonItem1");
    cxEditRepository1ButtonItem1->Properties.ReadOnly = true;
    cxEditRepository1ButtonItem1->Properties.Buttons[0].Hint = "Histórico de Manifesto";
    cxGridBandTV = view_NotasEntrada;

    // The received-document queue tab.
    pnlFiltroImportacao = Make<TPanel>(this, tsImportacaoXML, "pnlFiltroImportacao").Align(alTop).Height(52).Set(
        &TPanel::BevelOuter, bvNone);
    lbPeriodoEmissao = Make<TLabel>(this, pnlFiltroImportacao, "lbPeriodoEmissao").Caption("Período Emissão").Pos(8, 4);
    cxDataInicial = Data(this, pnlFiltroImportacao, "cxDataInicial", 8, 20);
    cxDataFinal = Data(this, pnlFiltroImportacao, "cxDataFinal", 112, 20);
    cbExibiDocumentosImportacaoXmllgnorada =
        Make<TCheckBox>(this, pnlFiltroImportacao, "cbExibiDocumentosImportacaoXmllgnorada")
            .Caption("Exibir documentos com importação de XML ignorada")
            .Bounds(218, 22, 330, 17);
    // Two rows of buttons, so that the row ends inside the window.
    btnIgnorarImportacao = Botao(this, pnlFiltroImportacao, "btnIgnorarImportacao", "Ignorar",
                                 "Marcar documento como \"Importação de XML ignorada\"", 550, 2, 70);
    // Takes the same place as btnIgnorarImportacao, with the same left, top and width. At most one
    // of the two may be visible; FormShow decides it from cbExibiDocumentosImportacaoXmllgnorada.
    btnDesfazerIgnorarImportacao = Botao(this, pnlFiltroImportacao, "btnDesfazerIgnorarImportacao", "Desfazer",
                                         "Desmarcar documento como \"Importação de XML ignorada\"", 550, 2, 70);
    btnExportaExcel = Botao(this, pnlFiltroImportacao, "btnExportaExcel", "Excel", "Exportar para Excel", 550, 26, 70);
    btnExportarXML = Botao(this, pnlFiltroImportacao, "btnExportarXML", "Exportar XML", "Exportar XML em pasta local",
                           626, 2, 100);
    btnArquivoRTM = Botao(this, pnlFiltroImportacao, "btnArquivoRTM", "DANFE/DACTE", "Download DaNFe/DaCTe", 626, 26, 100);
    b_SelecionarTodos = Botao(this, pnlFiltroImportacao, "b_SelecionarTodos", "Selecionar Todos", "Selecionar Todos",
                              732, 2, 120);
    b_DesmarcarTodos = Botao(this, pnlFiltroImportacao, "b_DesmarcarTodos", "Desmarcar Todos", "Desmarcar Todos", 732,
                             26, 120);
    b_InverterSelecao = Botao(this, pnlFiltroImportacao, "b_InverterSelecao", "Inverter Seleção", "Inverter Seleção",
                              858, 2, 120);
    btnImportarManual = Botao(this, pnlFiltroImportacao, "btnImportarManual", "Importar XML",
                              "Importar XML manual para base", 858, 26, 120);
    btnForcarDownloadXML = Botao(this, pnlFiltroImportacao, "btnForcarDownloadXML", "Forçar Download",
                                 "Forçar importação do XML", 984, 2, 120);
    b_mde = Botao(this, pnlFiltroImportacao, "b_mde", "MDe", "Manifestação", 984, 26, 120);
    btnDadosXML = Botao(this, pnlFiltroImportacao, "btnDadosXML", "Dados XML", "Importar um XML pela chave ou arquivo",
                        1110, 2, 140);
    b_importa_nota = Botao(this, pnlFiltroImportacao, "b_importa_nota", "&Gerar Nota Entrada",
                           "Importar XML e Gerar Documento de Entrada", 1110, 26, 140);
    dlgOpenXML->Filter = "XML|*.xml";
    dlgOpenXML->Options.Include(ofAllowMultiSelect);
    // The legend of the row colours, under the filters.
    auto* legenda = Make<TPanel>(this, tsImportacaoXML, "pnlLegendaImportacao").Align(alTop).Height(20).Set(
        &TPanel::BevelOuter, bvNone).Get();
    // The left edge of the next legend label. The lambda below captures it by reference and moves
    // it on, so the labels stand in the order of the calls.
    int esquerda = 8;
    // The room for a label is estimated from its length, 7 per character plus a gap of 8.
    // "Pendente" has 8 characters and starts at 8, so the next label starts at 8 + 8 + 56 = 72;
    // "Manifestado" has 11, so the third starts at 72 + 8 + 77 = 157. A larger font would need a
    // larger factor.
    auto rotulo = [&](const char* nome, const char* texto, vcl::TColor cor) {
        auto* l = Make<TLabel>(this, legenda, nome).Caption(texto).Pos(esquerda, 3).Get();
        l->Font.Color = cor;
        // With ParentFont on, the panel's font would take the place of this one and the label
        // would lose its colour.
        l->ParentFont = false;
        esquerda += 8 + 7 * rtl::Length(texto);
        return l;
    };
    // TColor holds blue in the high byte and red in the low one, the reverse of the usual web
    // notation. 0x0000FF is therefore red here, and 0xFF0000, used below for the automatic
    // download, is blue.
    lblLegendaPendente = rotulo("lblLegendaPendente", "Pendente", vcl::TColor(0x0000FF));
    lblLegendaManifestado = rotulo("lblLegendaManifestado", "Manifestado", vcl::clFuchsia);
    lblLegendaConfirmado = rotulo("lblLegendaConfirmado", "Manifestado e Confirmado", vcl::TColor(0x008000));
    lblLegendaDesconhecimento = rotulo("lblLegendaDesconhecimento",
                                       "Manifestado - Desconhecimento ou Operação não realizada", vcl::clBlack);
    lblLegendaBaixadoAutomatico = rotulo("lblLegendaBaixadoAutomatico", "XML Baixado Automático", vcl::TColor(0xFF0000));
    lblLegendaBaixadoManual = rotulo("lblLegendaBaixadoManual", "XML Baixado Manual", vcl::clTeal);
    redtResultado = Make<TRichEdit>(this, tsImportacaoXML, "redtResultado").Align(alBottom).Height(120);
    redtResultado->ReadOnly = true;
    ProgressBar1 = Make<TProgressBar>(this, tsImportacaoXML, "ProgressBar1").Align(alBottom).Height(16);
    view_ImportacaoXml = GradeFila(this, tsImportacaoXML, "grd_ImportacaoXml", DS_ImportaXML, grd_ImportacaoXml,
                                   lvl_ImportacaoXml);
    view_ImportacaoXml->DataController.KeyFieldNames = "ID_MDECONSULTARETORNO";
    view_ImportacaoXml->Bands.Add()->Caption = "Emitente";
    {
        // The tick column is made by hand, because Colunas makes read-only columns. It is created
        // before the others and so stands first.
        auto* c = Make<TcxGridDBBandedColumn>(this, view_ImportacaoXml, "view_ImportacaoXmlCheck")
                      .Set(&TcxGridColumn::Caption, std::string())
                      .Set(&TcxGridColumn::Width, 24)
                      .Get();
        // The field name is lower case because the select gives the alias in quotes, which keeps
        // Oracle from turning it into capitals.
        c->DataBinding.FieldName = "check";
        // Without sorting on this column, a row does not move away when its tick changes.
        c->Options.Sorting = false;
        auto& marca = c->SetPropertiesClass<TcxCheckBoxProperties>();
        // The values are numbers, to match the 0 that the select delivers for each row: 1 is
        // ticked, 0 is not.
        marca.ValueChecked = 1;
        marca.ValueUnchecked = 0;
        // The tick is posted to the dataset at the click itself. Otherwise it would wait in the
        // cell's editor until the user left the cell, and code that goes through Q_ImportaXML
        // could miss the last row ticked.
        marca.ImmediatePost = true;
        view_ImportacaoXmlCheck = c;
    }
    view_ImportacaoXmlMdeDescricao = Colunas<TcxGridDBBandedColumn>(this, view_ImportacaoXml, "view_ImportacaoXml",
                                                                    kColunasFila, "MDEDESCRICAO");
    // The manifest's details open from its cell, which says so under the mouse.
    view_ImportacaoXml->OptionsBehavior.CellHints = true;
    view_ImportacaoXmlMdeDescricao->OnGetCellHint = [](TcxGridColumn*, TcxCustomGridRecord*,
                                                       TcxGridTableDataCellViewInfo*, std::string& hint, bool&) {
        hint = "Clique aqui para visualizar os Detalhes da Manifestação";
    };

    // The cargo-system CT-e tab.
    pnlFiltroMultiCte = Make<TPanel>(this, tsMultiCte, "pnlFiltroMultiCte").Align(alTop).Height(52).Set(&TPanel::BevelOuter,
                                                                                                       bvNone);
    lbPeriodoEmissaoMultiCTE =
        Make<TLabel>(this, pnlFiltroMultiCte, "lbPeriodoEmissaoMultiCTE").Caption("Período Emissão").Pos(8, 4);
    cxDataInicialMultiCTE = Data(this, pnlFiltroMultiCte, "cxDataInicialMultiCTE", 8, 20);
    cxDataFinalMultiCTE = Data(this, pnlFiltroMultiCte, "cxDataFinalMultiCTE", 112, 20);
    btnPosicinarInconcistencia = Make<TcxButton>(this, pnlFiltroMultiCte, "btnPosicinarInconcistencia")
                                     .Caption("Posicionar na Inconsistência")
                                     .Bounds(224, 18, 180, 25);
    btnImportarMultiCTE = Make<TcxButton>(this, pnlFiltroMultiCte, "btnImportarMultiCTE")
                              .Caption("Importar Multi CTe")
                              .Bounds(410, 18, 140, 25);
    view_MultiCTE = GradeFila(this, tsMultiCte, "grd_MultiCTE", DS_MultiCTE, grd_MultiCTE, lvl_MultiCTE);
    view_MultiCTE->OptionsData.Editing = false;
    // The order of the two bands matters: columns start in band 0, and the loop below moves the
    // note's columns to band 1.
    view_MultiCTE->Bands.Add()->Caption = "Multi CTe";
    view_MultiCTE->Bands.Add()->Caption = "Nota Entrada";
    Colunas<TcxGridDBBandedColumn>(this, view_MultiCTE, "view_MultiCTE", kColunasMultiCTE, "");
    // Runs over the finished columns, so it has to come after Colunas. The cast is sound because
    // that call made each column of this view as a TcxGridDBBandedColumn. The suffix test picks
    // SERIE_NOTA_ENTRADA, DOCUMENTO_NOTA_ENTRADA, EMISSAO_NOTA_ENTRADA and the hidden
    // SEQUENCIAL_NOTA_ENTRADA; a new field of the note joins the band if its name ends the same
    // way.
    for (int i = 0; i < view_MultiCTE->ColumnCount(); ++i) {
        auto* c = static_cast<TcxGridDBBandedColumn*>(view_MultiCTE->Columns(i));
        const std::string campo = c->DataBinding.FieldName;
        // The note made from the CT-e under its own band.
        if (campo.ends_with("_NOTA_ENTRADA")) c->Position.BandIndex = 1;
        // The whole error text drops down from the cell's ellipsis.
        if (campo == "CTE_LOG_ERROS") {
            c->SetPropertiesClass<TcxMemoProperties>();
            c->Options.ShowEditButtons = isebAlways;
        }
    }
    pnlGerandoNota = Make<TPanel>(this, this, "pnlGerandoNota").Caption("Aguarde, criando nota!").Bounds(0, 0, 300, 60);
    pnlGerandoNota->SetVisible(false);

    // ---- events ---------------------------------------------------------------------------
    OnCreate = rtl::Bind(this, &TF_Nota_Entrada_Novo::FormCreate);
    OnShow = rtl::Bind(this, &TF_Nota_Entrada_Novo::FormShow);
    OnClose = rtl::Bind(this, &TF_Nota_Entrada_Novo::FormClose);
    OnDestroy = rtl::Bind(this, &TF_Nota_Entrada_Novo::FormDestroy);
    // These three buttons come from the base form, and from here on a click runs this class's
    // handler. That handler calls the base's one where it is wanted: B_AlteraClick and
    // B_ExcluiClick do so, B_NovoClick does not.
    B_Novo->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Novo::B_NovoClick);
    B_Altera->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Novo::B_AlteraClick);
    B_Exclui->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Novo::B_ExcluiClick);
    btnLocaliza->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Novo::btnLocalizaClick);
    ImportaXML1->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Novo::btnLocalizaClick);
    BtneDoc->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Novo::BtneDocClick);
    eDoc1->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Novo::BtneDocClick);
    view_NotasEntrada->OnDblClick = rtl::Bind(this, &TF_Nota_Entrada_Novo::view_NotasEntradaDblClick);
    view_NotasEntrada->OnCustomDrawCell = rtl::Bind(this, &TF_Nota_Entrada_Novo::view_NotasEntradaCustomDrawCell);
    view_NotasEntradaULTIMO_EVENTO->OnGetProperties =
        rtl::Bind(this, &TF_Nota_Entrada_Novo::view_NotasEntradaULTIMO_EVENTOGetProperties);
    cxEditRepository1ButtonItem1->Properties.OnButtonClick =
        rtl::Bind(this, &TF_Nota_Entrada_Novo::cxEditRepository1ButtonItem1PropertiesButtonClick);
    pgPrincipal->OnChange = rtl::Bind(this, &TF_Nota_Entrada_Novo::pgPrincipalChange);
    btn_ExportaExcelNotaEntrada->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Novo::btn_ExportaExcelNotaEntradaClick);
    btnExportaExcel->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Novo::btnExportaExcelClick);
    btnDadosXML->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Novo::btnDadosXMLClick);
    b_SelecionarTodos->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Novo::b_SelecionarTodosClick);
    b_DesmarcarTodos->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Novo::b_DesmarcarTodosClick);
    b_InverterSelecao->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Novo::b_InverterSelecaoClick);
    btnIgnorarImportacao->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Novo::btnIgnorarImportacaoClick);
    btnDesfazerIgnorarImportacao->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Novo::btnDesfazerIgnorarImportacaoClick);
    btnImportarManual->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Novo::btnImportarManualClick);
    btnForcarDownloadXML->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Novo::btnForcarDownloadXMLClick);
    b_mde->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Novo::b_mdeClick);
    b_importa_nota->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Novo::b_importa_notaClick);
    btnExportarXML->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Novo::btnExportarXMLClick);
    btnArquivoRTM->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Novo::btnArquivoRTMClick);
    btnImportarMultiCTE->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Novo::btnImportarMultiCTEClick);
    view_MultiCTE->OnDblClick = rtl::Bind(this, &TF_Nota_Entrada_Novo::view_MultiCTEDblClick);
    cbExibiDocumentosImportacaoXmllgnorada->OnClick =
        rtl::Bind(this, &TF_Nota_Entrada_Novo::cbExibiDocumentosImportacaoXmllgnoradaClick);
    view_ImportacaoXml->OnCustomDrawCell = rtl::Bind(this, &TF_Nota_Entrada_Novo::view_ImportacaoXmlCustomDrawCell);
    // The event hangs on the properties object created with SetPropertiesClass above, so that
    // class has to be set before this line.
    view_ImportacaoXmlCheck->PropertiesAs<TcxCheckBoxProperties>()->OnEditValueChanged =
        rtl::Bind(this, &TF_Nota_Entrada_Novo::view_ImportacaoXmlCheckEditValueChanged);
    view_ImportacaoXmlMdeDescricao->OnGetProperties =
        rtl::Bind(this, &TF_Nota_Entrada_Novo::view_ImportacaoXmlMdeDescricaoGetProperties);
    Q_ImportaXML->BeforeOpen = rtl::Bind(this, &TF_Nota_Entrada_Novo::Q_ImportaXMLBeforeOpen);
    // The document's amount as the list's amounts read.
    Q_ImportaXML->AfterOpen = [](db::TDataSet& d) {
        // FindField gives null for a field that is not there, and dynamic_cast turns both that and
        // a field that is not numeric into null, so the format is simply skipped. The leading
        // comma asks for thousands separators: with Brazilian settings 1234.5 reads 1.234,50.
        if (auto* n = dynamic_cast<db::TNumericField*>(d.FindField("VALORTOTAL"))) n->DisplayFormat = ",0.00";
    };
    // The main query's events. BeforeOpen shapes the statement and AfterOpen the formats, so each
    // Close and Open of Q_Nota_Entrada, wherever it is made, passes through both.
    Q_Nota_Entrada->BeforeOpen = rtl::Bind(this, &TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforeOpen);
    Q_Nota_Entrada->AfterOpen = rtl::Bind(this, &TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterOpen);
    Q_Nota_Entrada->AfterScroll = rtl::Bind(this, &TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterScroll);
    Q_Nota_Entrada->AfterInsert = rtl::Bind(this, &TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterInsert);
    Q_Nota_Entrada->BeforePost = rtl::Bind(this, &TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforePost);
    Q_Nota_Entrada->AfterPost = rtl::Bind(this, &TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterPost);
    Q_Nota_Entrada->BeforeDelete = rtl::Bind(this, &TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforeDelete);
    Q_ParametrosEDoc->BeforeOpen = rtl::Bind(this, &TF_Nota_Entrada_Novo::Q_ParametrosEDocBeforeOpen);
    ComboCampo->OnCloseUp = rtl::Bind(this, &TF_Nota_Entrada_Novo::ComboCampoCloseUp);
    ComboOperador->OnCloseUp = rtl::Bind(this, &TF_Nota_Entrada_Novo::ComboOperadorCloseUp);
    Combo_Empresa->OnCloseUp = rtl::Bind(this, &TF_Nota_Entrada_Novo::Combo_EmpresaCloseUp);
    Word_Search->OnChange = rtl::Bind(this, &TF_Nota_Entrada_Novo::Word_SearchChange);
    Word_Search->OnExit = rtl::Bind(this, &TF_Nota_Entrada_Novo::Word_SearchExit);
    Word_Search->OnKeyDown = rtl::Bind(this, &TF_Nota_Entrada_Novo::Word_SearchKeyDown);
    btnPesquisaEmitente->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Novo::btnPesquisaEmitenteClick);
    btnPosicinarInconcistencia->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Novo::btnPosicinarInconcistenciaClick);
}

// The import dialog for the company of the search bar; "<Todas>" names none.
void TF_Nota_Entrada_Novo::btnDadosXMLClick(rtl::TObject*) {
    // EmpresaCombo gives 0 both for an empty combo and for "<Todas>", so one test stops both cases
    // before the dialog opens.
    const double empresa = EmpresaCombo();
    if (empresa <= 0) {
        vcl::MessageDlg("Empresa não foi selecionada.", vcl::mtWarning, {vcl::mbOK});
        return;
    }
    Aberturas::Abre<Aberturas::ImportaXML>(empresa);
}

// A combo without a choice has a null key, which is read as 0, the code of "<Todas>". Callers
// cannot tell the two apart and treat either as no particular company.
double TF_Nota_Entrada_Novo::EmpresaCombo() const {
    const rtl::Variant v = Combo_Empresa->KeyValue();
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

// ---- lifecycle -------------------------------------------------------------------------

void TF_Nota_Entrada_Novo::FormCreate(rtl::TObject* Sender) {
    // The base's creation runs first. After it the method takes one of two ways: an installation
    // where the screen is switched off gets a message and a posted close, and any other gets its
    // working state. vAtivaCadNotaEntrada remembers the way taken, and FormShow and FormDestroy
    // follow it.
    TF_EntryGrid2::FormCreate(Sender);
    vAtivaCadNotaEntrada = true;
    const rtl::Variant unificada = U_KORVA::RetornaConfiguracao("ATIVA_NOTA_ENTRADA_UNIFICADA");
    // Only an explicit 0 switches the screen off; a setting that is missing or empty leaves it on.
    if (!unificada.IsNullOrEmpty() && unificada.AsFloat() == 0) {
        vAtivaCadNotaEntrada = false;
        vcl::MessageDlg("É necessário configurar o sistema para ativar a utilização da tela! Ative o parâmetro "
                        "\"Ativa Nota de Entrada Unificada\" nas Configurações do Sistema!",
                        vcl::mtError, {vcl::mbOK}, 0);
        // The close arrives as a posted request once creation is over.
        vcl::Application->AddInputSource(this, [this] {
            // The source takes itself out before closing, so the close is requested once.
            // FormDestroy removes it too, for a form that goes away before the request arrives.
            vcl::Application->RemoveInputSource(this);
            Close();
            return true;
        });
    } else {
        SQLOriginalNotaEntrada = Q_Nota_Entrada->SQL().Text();
        SQLOriginalImportaXML = Q_ImportaXML->SQL().Text();
        SQLOriginalMultiCTE = Q_MultiCTE->SQL().Text();
        // Names the dataset that the base form works on. A switched-off screen leaves it unset.
        MainTable = Q_Nota_Entrada;
        // The detail form and the import dialog belong to rooms of their own;
        // until those register them, the rules find no detail form.
        if (Aberturas::Registrada<Aberturas::TF_Nota_Entrada_Detalhe_Novo>())
            DetalheNovo = Aberturas::Abre<Aberturas::TF_Nota_Entrada_Detalhe_Novo>(this);
        if (Aberturas::Registrada<Aberturas::TF_Dados_XML_Novo>())
            DadosXMLNovo = Aberturas::Abre<Aberturas::TF_Dados_XML_Novo>(this);
    }

    // This part runs for a switched-off screen as well. Q_Empresa is opened just to find a company
    // for the settings and is closed again below; FormShow opens it afresh.
    if (!Q_Empresa->Active()) Q_Empresa->Open();
    double empresa = Q_Empresa->FieldByName("CODIGO_EMPRESA").AsFloat();
    // The current row may be "<Todas>" with code 0, which has no settings of its own, so the
    // session's company stands in for it.
    if (empresa <= 0) empresa = U_KORVA::RetornaEmpresa().AsFloat();
    Q_NotaEntradaParametro->Close();
    Q_NotaEntradaParametro->ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
    Q_NotaEntradaParametro->Open();
    // The console setting decides whether the two analysis boxes exist for the user. Hiding them
    // does not clear them: they keep the ticks from the constructor, and FormShow still sets
    // AG_ANALISE and ANALISADO to "S".
    const bool console = Q_NotaEntradaParametro->FieldByName("UTILIZA_CONSOLE_DIVERGENCIA").AsInteger() == 1;
    ChkAgAnalise->SetVisible(console);
    ChkAnalisado->SetVisible(console);
    CkbFechadas->Left = console ? 1079 : 897;
    Q_Empresa->Close();
    Q_NotaEntradaParametro->Close();
}

// Brings the screen back to its starting state at each show, not just the first: list tab,
// periods, captions, company and query parameters. The order matters: the parameters have to be
// complete before the base's FormShow, and what follows that call reads the list as an open
// dataset. A switched-off screen skips all this and only settles the two ignore buttons at the
// end.
void TF_Nota_Entrada_Novo::FormShow(rtl::TObject* Sender) {
    if (vAtivaCadNotaEntrada) {
        vLimpaMemo = true;
        vAtivaModoDesenvolvedor = false;
        U_KORVA::OrdenaBotoesToolBar(ToolBar1);
        pgPrincipal->SetActivePage(tsNotasEntrada);
        lbEmitente->SetVisible(false);
        btnPesquisaEmitente->SetVisible(false);
        Word_Search->Width = 280;

        // The day comes from the server, so a wrong clock on the workstation does not shift the
        // periods, and DateOf drops the time. The entry period goes 60 days back: with 30 June as
        // today it starts on 1 May. The queue and the cargo-system tab begin with today alone.
        const rtl::TDateTime hoje = rtl::DateOf(U_KORVA::RetornaDataServidor());
        DataInicialEd->SetDate(hoje - 60);
        for (vcl::TcxDateEdit* d :
             {DataFinalEd, cxDataInicial, cxDataFinal, cxDataInicialMultiCTE, cxDataFinalMultiCTE})
            d->SetDate(hoje);
        ComboCampo->SetItemIndex(0);

        // Closed and reopened so that a change in the configuration shows at the next show of the
        // form.
        Q_ConfigKorva->Close();
        Q_ConfigKorva->Open();
        vCalculoFaturamento = Q_ConfigKorva->FieldByName("CALCULO_FATURAMENTO").AsString();

        // These letters are what the procedure expects, and they are not those of N.SITUACAO. Here
        // "D" belongs to the open box and "I" to the divergent one, while the main query and the
        // list drawing use 'A' for open and 'D' for divergent. Do not share one table between the
        // two.
        const std::pair<vcl::TCheckBox*, const char*> caixas[] = {
            {CkbAbertas, "D"},    {CkbAdvertencia, "V"}, {CkbDivergentes, "I"}, {CkbCanceladas, "C"},
            {CkbDenegadas, "R"},  {CkbFechadas, "F"},    {ChkAgAnalise, "O"},   {ChkAnalisado, "L"},
        };
        for (const auto& [caixa, codigo] : caixas) {
            // The parameter still holds the text returned for the previous box, so the code is
            // written anew in each round.
            SP_DESCRICAO_SITUACAO_TELAS->ParamByName("SITUACAO").SetAsString(codigo);
            // Cleared so that the colour of the previous situation cannot remain when the
            // procedure returns none.
            SP_DESCRICAO_SITUACAO_TELAS->ParamByName("COR_LABEL").SetValue(rtl::Null);
            SP_DESCRICAO_SITUACAO_TELAS->ExecProc();
            caixa->SetCaption(SP_DESCRICAO_SITUACAO_TELAS->ParamByName("SITUACAO").AsString());
            // This font colour is more than decoration: view_NotasEntradaCustomDrawCell reads it
            // for the rows of the same situation. The boxes thus serve as the list's legend, and a
            // colour changed here changes both.
            caixa->Font.Color = vcl::StringToColor(SP_DESCRICAO_SITUACAO_TELAS->ParamByName("COR_LABEL").AsString());
            caixa->ParentFont = false;
        }

        Q_Empresa->Close();
        Q_Empresa->Open();
        // Set after Q_Empresa is open and before the parameters below, which take the company from
        // the row of Q_Empresa that the combo's key selects.
        Combo_Empresa->SetKeyValue(U_KORVA::RetornaEmpresa());
        DataInicialEd->SetDate(hoje - 60);
        DataFinalEd->SetDate(hoje);

        db::TQuery& q = *Q_Nota_Entrada;
        q.ParamByName("CODIGO_EMPRESA").DataType = db::ftFloat;
        q.ParamByName("CODIGO_EMPRESA").SetAsFloat(Q_Empresa->FieldByName("CODIGO_EMPRESA").AsFloat());
        // The situations of the first list. Each parameter switches one branch of the OR in the
        // statement, and anything other than 'S' leaves that branch out. With all of them off, the
        // list would be empty.
        for (const auto& [p, v] : {std::pair{"ABERTA", "S"}, {"DIVERGENTE", "S"}, {"ADVERTENCIA", "S"},
                                   {"FECHADA", "N"}, {"CANCELADA", "N"}, {"DENEGADA", "N"}, {"AG_ANALISE", "S"},
                                   {"ANALISADO", "S"}})
            q.ParamByName(p).SetAsString(v);
        q.ParamByName("CHAVE").DataType = db::ftFloat;
        // 0 means that no particular note is sought; Q_Nota_EntradaBeforeOpen then filters by
        // entry date. Another value makes it look for that one note instead.
        q.ParamByName("CHAVE").SetAsFloat(0);
        q.ParamByName("ELIMINAR_FILTRO_DATA").DataType = db::ftInteger;
        // With 0 the entry period applies; 1 would make the date condition true for each note.
        q.ParamByName("ELIMINAR_FILTRO_DATA").SetAsInteger(0);
        q.ParamByName("DATA_INICIAL").SetAsDateTime(rtl::DateOf(DataInicialEd->Date()));
        q.ParamByName("DATA_FINAL").SetAsDateTime(rtl::DateOf(DataFinalEd->Date()));
        TF_EntryGrid2::FormShow(Sender);
        // The show brings the list tab back (a posting's return among
        // them): its toolbar comes back with it, whatever tab was left.
        BotoesDaAba();

        // Set to 1 while the workspace is in use and back to 0 in FormDestroy. The two calls
        // belong together.
        inbound_detail::DefineNotaSuprimento(1);

        qryFluxoEntrada->Close();
        // The company comes from the list's current note and not from the combo, which is why this
        // has to wait until the list is open.
        qryFluxoEntrada->ParamByName("P_CODIGO_EMPRESA").SetAsFloat(q.FieldByName("CODIGO_EMPRESA").AsFloat());
        qryFluxoEntrada->Open();
        vFluxoEntrada = qryFluxoEntrada->FieldByName("FLUXO_ENTRADA").AsString();
        v_AprovacaoTituloPagar = false;

        // These settings are read for the session's company, whatever the combo shows later. They
        // are taken once per show, so changing the company in the search bar does not change them.
        foundation_detail::Consulta parametros;
        parametros.Linha("SELECT /*PRG#1753*/ UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, TIPO_EMISSOR, "
                         "NVL(ATIVAR_INTEGRACAO_MULTI_CTE,0) ATIVAR_INTEGRACAO_MULTI_CTE")
            .Linha("  FROM KORVA_VEN.PARAMETROS")
            .Linha(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
        parametros.ParamByName("CODIGO_EMPRESA").SetValue(U_KORVA::RetornaEmpresa());
        parametros.Open();
        utiliza_nfe = int(parametros.FieldByName("UTILIZA_NFE").AsInteger());
        tipo_ambiente = int(parametros.FieldByName("IDENTIFICACAO_AMBIENTE_NFE").AsInteger());
        // The cargo-system tab exists for the user only where the integration is switched on; NVL
        // in the statement makes an unset flag count as off.
        tsMultiCte->SetTabVisible(parametros.FieldByName("ATIVAR_INTEGRACAO_MULTI_CTE").AsInteger() == 1);
    }
    // Stands outside the block above, so that just one of the two overlapping buttons is visible
    // in either case.
    const bool ignorados = cbExibiDocumentosImportacaoXmllgnorada->Checked();
    btnIgnorarImportacao->SetVisible(!ignorados);
    btnDesfazerIgnorarImportacao->SetVisible(ignorados);
}

// Closes the datasets but leaves the close action as it was given. The form can be shown again
// afterwards, because FormShow reopens what it needs. Closing a dataset that is already closed
// does nothing, so the list need not follow what was really opened.
void TF_Nota_Entrada_Novo::FormClose(rtl::TObject*, vcl::TCloseAction&) {
    for (db::TQuery* q : {Q_BuscaNFOrigem, Q_ConfigKorva, Q_ConsultaNota, Q_CNPJDestinatario, Q_Empresa, qryFluxoEntrada,
                          Q_ImportaXML, Q_MultiCTE, Q_Nota_Entrada, Q_NotaEntradaParametro})
        q->Close();
}

void TF_Nota_Entrada_Novo::FormDestroy(rtl::TObject* Sender) {
    // Comes before anything else: the source's callback holds this form's pointer and must not run
    // once the form is gone.
    vcl::Application->RemoveInputSource(this);
    // A switched-off screen stops here. It opened neither a detail form nor an import dialog, and
    // its FormShow did not reach DefineNotaSuprimento(1), so there is nothing to take back.
    if (!vAtivaCadNotaEntrada) return;
    TF_EntryGrid2::FormDestroy(Sender);
    inbound_detail::DefineNotaSuprimento(0);
    if (DetalheNovo) {
        // DetalheNovo is an interface, so the form behind it is freed through Form(). The pointer
        // is cleared because Q_Nota_EntradaAfterScroll tests it before use.
        DetalheNovo->Form()->Free();
        DetalheNovo = nullptr;
    }
    // FreeAndNil accepts null, so an import dialog that was not registered, and so not opened,
    // needs no test.
    rtl::TComponent::FreeAndNil(DadosXMLNovo);
}

// ---- header actions through the detail form ------------------------------------------------

void TF_Nota_Entrada_Novo::B_NovoClick(rtl::TObject*) {
    // A new note belongs to one company, so "<Todas>" will not do. The combo goes to the session's
    // company and the method ends there; the user confirms or changes the choice and clicks again.
    if (EmpresaCombo() == 0) {
        vcl::Application->MessageBox("Empresa não foi selecionada.", "Informação", vcl::MB_OK | vcl::MB_ICONINFORMATION);
        Combo_Empresa->SetKeyValue(U_KORVA::RetornaEmpresa());
        Combo_Empresa->SetFocus();
        return;
    }
    INotaEntradaDetalhe& d = inbound_detail::Detalhe(*this);
    TNotaEntradaDetalheMembros& m = d.Membros();
    // The same detail form serves new and existing notes and keeps the state of its last use.
    // These controls are opened again because B_AlteraClick locks three of them. The null tests
    // let a detail form go without some of these controls.
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(m.DBEdit5), m.b_empresa,
                             static_cast<vcl::TControl*>(m.DBDateEdit1), static_cast<vcl::TControl*>(m.dbDataEmissao)})
        if (c) c->SetEnabled(true);
    if (m.DBEdit5) m.DBEdit5->Color = vcl::clWindow;
    // A note typed by hand is no import's: the last posting's key must not
    // stand in for it.
    U_Nota_Entrada_Flags::NotaImportadaXML = false;
    // The detail works directly on Q_Nota_Entrada, so the header is entered in the list's own
    // dataset. The controls and the import flag have to be set before this call.
    d.NovoRegistro(Q_Nota_Entrada);
    // The detail hands the list back reread: the new or changed header's
    // texts (its situation, say) need their room as a search gives it.
    AjustaColunasNotas();
}

// Prepares the detail form for an existing note and hands it the list's current row. The
// preparation comes before AlteraRegistro, so that the form opens with its final state:
// identifying fields locked, item page in front, partner side chosen.
void TF_Nota_Entrada_Novo::B_AlteraClick(rtl::TObject* Sender) {
    TF_EntryGrid2::B_AlteraClick(Sender);
    INotaEntradaDetalhe& d = inbound_detail::Detalhe(*this);
    TNotaEntradaDetalheMembros& m = d.Membros();
    // The counterpart of the unlocking in B_NovoClick. A control added to this list has to be
    // added there too, or it would stay locked for the next new note.
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(m.DBEdit5), m.b_empresa,
                             static_cast<vcl::TControl*>(m.DBDateEdit1)})
        if (c) c->SetEnabled(false);
    // The menu colour makes the locked field look locked; B_NovoClick gives the window colour
    // back.
    if (m.DBEdit5) m.DBEdit5->Color = vcl::clMenu;
    if (m.PageControl1 && m.TabSheetItens) m.PageControl1->SetActivePage(m.TabSheetItens);
    U_Nota_Entrada_Flags::NotaImportadaXML = false;
    // DEVOLUCAO comes from the note's category and decides whether the partner is a supplier or a
    // customer. A note without a category has a null here, which is converted to a number like any
    // other value.
    d.HabilitaFornecedorOuCliente(int(Q_Nota_Entrada->FieldByName("DEVOLUCAO").AsInteger()));
    d.AlteraRegistro(Q_Nota_Entrada);
    AjustaColunasNotas();
}

// The base's own click comes first. If it ends in an exception, ExcluiRegistro is not reached and
// the note stays.
void TF_Nota_Entrada_Novo::B_ExcluiClick(rtl::TObject* Sender) {
    TF_EntryGrid2::B_ExcluiClick(Sender);
    inbound_detail::Detalhe(*this).ExcluiRegistro(Q_Nota_Entrada);
}

// Goes through the button, so a double click and the toolbar share one way into B_AlteraClick.
void TF_Nota_Entrada_Novo::view_NotasEntradaDblClick(rtl::TObject*) { B_Altera->Click(); }

// Sets the toolbar for the new tab first and then refreshes its content. The list and the
// cargo-system tab are searched again at each visit. The queue is searched only while it is closed
// or empty, because a fresh search would lose the ticks the user has set.
void TF_Nota_Entrada_Novo::pgPrincipalChange(rtl::TObject*) {
    BotoesDaAba();
    vcl::TTabSheet* aba = static_cast<vcl::TTabSheet*>(pgPrincipal->ActivePage());
    const bool lista = aba == tsNotasEntrada;
    // Active is tested first, so IsEmpty is asked only of an open dataset.
    const bool filaVazia = !Q_ImportaXML->Active() || Q_ImportaXML->IsEmpty();
    if (lista || aba == tsMultiCte || (aba == tsImportacaoXML && filaVazia)) btnLocalizaClick(pgPrincipal);
}

// Ties the header actions to the list tab, since they work on the note selected there. It depends
// only on the active tab and the user's rights, so it may be called at any time; FormShow and
// pgPrincipalChange both do. The first loop treats the buttons alike, and the lines after it must
// stay after it, or it would enable what the rights forbid.
void TF_Nota_Entrada_Novo::BotoesDaAba() {
    const bool lista = pgPrincipal->ActivePage() == tsNotasEntrada;
    for (vcl::TControl* b : {static_cast<vcl::TControl*>(B_Novo), static_cast<vcl::TControl*>(B_Altera),
                             static_cast<vcl::TControl*>(B_Exclui), static_cast<vcl::TControl*>(B_Filtro),
                             static_cast<vcl::TControl*>(BtneDoc), static_cast<vcl::TControl*>(b_imprime_nota),
                             static_cast<vcl::TControl*>(BtnImprime1), static_cast<vcl::TControl*>(b_recibo)})
        b->SetEnabled(lista);
    // The list tab gives back only what the user's rights allow.
    B_Novo->SetEnabled(lista && !NO_Insert);
    B_Exclui->SetEnabled(lista && !NO_Delete);
}

// ---- main query events ---------------------------------------------------------------------

void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforeOpen(db::TDataSet&) {
    // Chooses between period and single note. The date block is switched off first and comes back
    // only when CHAVE is 0; with a key the note is found whatever its entry date. A CHAVE block
    // still in the statement from an earlier search does no harm with key 0: DECODE(0, 0,
    // N.SEQUENCIAL_NOTA_ENTRADA, 0) compares the column with itself.
    U_KORVA::AtivaBlocoSQL(*Q_Nota_Entrada, {"DATA"}, false);
    if (Q_Nota_Entrada->ParamByName("CHAVE").AsFloat() == 0)
        U_KORVA::AtivaBlocoSQL(*Q_Nota_Entrada, {"DATA"}, true);
    else
        U_KORVA::AtivaBlocoSQL(*Q_Nota_Entrada, {"CHAVE"}, true);
    // A value already bound is kept, so a caller can set it to open the list on one header. NVL in
    // the statement turns a null into no restriction.
    db::TParam& seq = Q_Nota_Entrada->ParamByName("SEQUENCIAL_NOTA_ENTRADA");
    seq.ParamType = db::ptInput;
    seq.DataType = db::ftFloat;
    // Declared, a parameter nobody set is a null: every header.
    if (!seq.Bound()) seq.Clear();
}

// The display formats belong to the fields of an open dataset, so they are set after each open.
// The number mask differs by company and its settings are therefore reread here.
void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterOpen(db::TDataSet& DataSet) {
    if (!Q_ConfigKorva->Active()) Q_ConfigKorva->Open();
    // Q_Empresa may be closed, or may stand on "<Todas>", and both give 0. The list can then hold
    // notes of several companies, and the session's company supplies the one mask for all of them.
    double empresa = Q_Empresa->Active() ? Q_Empresa->FieldByName("CODIGO_EMPRESA").AsFloat() : 0;
    if (empresa == 0) empresa = U_KORVA::RetornaEmpresa().AsFloat();
    Q_NotaEntradaParametro->Close();
    Q_NotaEntradaParametro->ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
    Q_NotaEntradaParametro->Open();
    inbound_detail::FormataLista(DataSet, Q_ConfigKorva->FieldByName("CODIGO_PAIS_EMPRESA").AsInteger() == 5860,
                                 Q_NotaEntradaParametro->FieldByName("MASCARA_NUMERO_DOCUMENTO").AsString());
}

// Runs at each move in the list, also before the detail form exists and for a detail form without
// the image, hence the two tests. Their order matters: Membros() may be asked only when
// DetalheNovo is set.
void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterScroll(db::TDataSet& DataSet) {
    if (!DetalheNovo || !DetalheNovo->Membros().imgChaveValidaSefaz) return;
    DetalheNovo->Membros().imgChaveValidaSefaz->SetVisible(DataSet.FieldByName("IMPORTADA").AsInteger() == 1);
}

void TF_Nota_Entrada_Novo::Q_ParametrosEDocBeforeOpen(db::TDataSet&) {
    // The company follows the row of Q_Empresa at the moment of opening, so callers need not set
    // it, but Q_Empresa must be open. For "<Todas>" the 0 passed here makes the statement ask
    // korva.pkg_korva.get_empresa for the company.
    Q_ParametrosEDoc->ParamByName("CODIGO_EMPRESA").SetAsFloat(Q_Empresa->FieldByName("CODIGO_EMPRESA").AsFloat());
}

// ---- list drawing ------------------------------------------------------------------------------

void TF_Nota_Entrada_Novo::view_NotasEntradaCustomDrawCell(vcl::TcxCustomGridTableView* Sender, vcl::TCanvas* ACanvas,
                                                           vcl::TcxGridTableDataCellViewInfo* AViewInfo, bool&) {
    // Pairs each letter of N.SITUACAO with the font colour of its check box, which FormShow took
    // from the database. A new situation needs a box, a pair here and its own branch in the main
    // query. The drawn flag of the event is not touched, so the grid goes on with its own drawing.
    inbound_detail::PintaSituacao(Sender, ACanvas, AViewInfo,
                                  {{"D", CkbDivergentes->Font.Color}, {"A", CkbAbertas->Font.Color},
                                   {"F", CkbFechadas->Font.Color}, {"V", CkbAdvertencia->Font.Color},
                                   {"C", CkbCanceladas->Font.Color}, {"R", CkbDenegadas->Font.Color},
                                   {"O", ChkAgAnalise->Font.Color}, {"L", ChkAnalisado->Font.Color}});
}

void TF_Nota_Entrada_Novo::view_NotasEntradaULTIMO_EVENTOGetProperties(vcl::TcxGridColumn* Sender,
                                                                       vcl::TcxCustomGridRecord* ARecord,
                                                                       vcl::TcxCustomEditProperties*& AProperties) {
    // Decides for one cell whether it shows the history button. The two deciding values come from
    // the record through their columns, so IMPORTADA_D and the hidden MDE must stay in
    // kColunasLista; without one of them the button would vanish with no error. The record is
    // tested too, since the grid can ask without one.
    vcl::TcxCustomGridTableView* view = Sender->GridView();
    vcl::TcxGridColumn* importada = view->GetColumnByFieldName("IMPORTADA_D");
    vcl::TcxGridColumn* mde = view->GetColumnByFieldName("MDE");
    if (!ARecord || !importada || !mde) return;
    const rtl::Variant confirmado = ARecord->Values(mde->Index());
    // An imported note gets the button whatever its event. Another note gets it only when the last
    // event is the confirmation, 'CO' or '1', which the query turns into "Sim/Confirmado"; with
    // event '2' the field reads "Sim" and the cell stays plain.
    if (ARecord->DisplayTexts(importada->Index()) == "Sim" ||
        (!confirmado.IsNullOrEmpty() && confirmado.AsString() == "Sim/Confirmado"))
        AProperties = &cxEditRepository1ButtonItem1->Properties;
}

// Serves the button wherever the shared editor appears, so the active tab tells which dataset
// holds the document. The list knows the note's species and asks for synchronisation as well;
// elsewhere the request carries just the key of the queue's current row and keeps its defaults for
// the rest.
void TF_Nota_Entrada_Novo::cxEditRepository1ButtonItem1PropertiesButtonClick(rtl::TObject*, int) {
    THistoricoManifestoPedido pedido;
    if (pgPrincipal->ActivePage() == tsNotasEntrada) {
        pedido.Sincronizar = true;
        pedido.Chave = Q_Nota_Entrada->FieldByName("CHAVE_ACESSO_NFE").AsString();
        pedido.sEspecie = Q_Nota_Entrada->FieldByName("ESPECIE").AsString();
        // This is 0 when the search bar stands on "<Todas>", even though the note itself has a
        // company.
        pedido.empresa = EmpresaCombo();
    } else {
        pedido.Chave = Q_ImportaXML->FieldByName("CHAVE").AsString();
    }
    Aberturas::Abre<Aberturas::TF_HistoricoManifesto>(this, pedido);
}

// The manager opens on a fiscal document, so a note without ID_NOTA_FISCAL, such as a supplier's
// note that was only entered, ends with a message. The test on Active comes first, because the
// field can be read only from an open query.
void TF_Nota_Entrada_Novo::BtneDocClick(rtl::TObject*) {
    if (!Q_Nota_Entrada->Active() || Q_Nota_Entrada->FieldByName("ID_NOTA_FISCAL").IsNull()) {
        vcl::MessageDlg("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!",
                        vcl::mtInformation, {vcl::mbOK}, 0);
        // Abort raises the VCL's silent exception: the click ends here, also for a caller that
        // runs this handler, and no second message appears.
        rtl::Abort();
    }
    {
        // The inner block ends the life of tela before the list is reread. The company is the
        // note's own and not the combo's, which may be "<Todas>".
        Aberturas::TelaEdoc tela(0, Q_Nota_Entrada->FieldByName("CODIGO_EMPRESA").AsFloat());
        tela->fncSetIdentificador("Ex_F_Nota_Entrada_Novo");
        tela->gerenciarNFe(int(Q_Nota_Entrada->FieldByName("ID_NOTA_FISCAL").AsInteger()));
    }
    // The manager may have changed the document's situation, so the list is read again. Opening
    // passes through BeforeOpen and AfterOpen, which keeps the current search and sets the formats
    // anew.
    Q_Nota_Entrada->Close();
    Q_Nota_Entrada->Open();
}

void TF_Nota_Entrada_Novo::btn_ExportaExcelNotaEntradaClick(rtl::TObject*) {
    // A closed or empty list is passed over without a message.
    if (Q_Nota_Entrada->Active() && !Q_Nota_Entrada->IsEmpty()) U_KORVA::ExportaGridExcel(grd_NotasEntrada);
}

void TF_Nota_Entrada_Novo::btnExportaExcelClick(rtl::TObject*) {
    // The same rule as for the list, applied to the queue and its grid.
    if (Q_ImportaXML->Active() && !Q_ImportaXML->IsEmpty()) U_KORVA::ExportaGridExcel(grd_ImportacaoXml);
}

// ---- the unit's routines ---------------------------------------------------------------------

namespace U_Nota_Entrada_Novo {

// Gives the authority's code for a state, or an empty text when the state is not in the table;
// callers have to test for that. The comparison is exact, so UF must be written as the table has
// it.
std::string RetornaCodigoOrgaoSefaz(const std::string& UF) {
    foundation_detail::Consulta q;
    q.Linha("select codigo_orgao_sefaz from korva_mat.estado where uf = :puf");
    q.ParamByName("PUF").SetAsString(UF);
    q.Open();
    return q.IsEmpty() ? std::string() : q.FieldByName("CODIGO_ORGAO_SEFAZ").AsString();
}

// The way back from the code to the state. The number is compared as text, so 7 has to become "07"
// to match, while 35 stays "35". An unknown code gives an empty text.
std::string RetornaUFOrgaoSefaz(int Codigo) {
    foundation_detail::Consulta q;
    q.Linha("select uf from korva_mat.estado where codigo_orgao_sefaz = :pcodigo_orgao_sefaz");
    // The column holds the code as two digits.
    q.ParamByName("PCODIGO_ORGAO_SEFAZ").SetAsString(rtl::FormatFloat("00", Codigo));
    q.Open();
    return q.IsEmpty() ? std::string() : q.FieldByName("UF").AsString();
}

std::string SoNumeros(const std::string& Texto) { return U_Geral::SomenteNumeros(Texto); }

// Opens the workspace as a modal window and returns when it is closed. The form may already be
// gone by then, and f alone cannot show that, so the token taken before ShowModal is asked before
// each use. Both ways out release the form, and an exception goes on to the caller after that.
// Release frees a form only once its pending messages are done, which is why it stands here in
// place of a direct delete.
void Abre() {
    auto* f = vcl::CreateForm<TF_Nota_Entrada_Novo>(vcl::Application, F_Nota_Entrada_Novo);
    rtl::TAliveToken vivo = f->Alive();
    try {
        f->ShowModal();
    } catch (...) {
        if (vivo) f->Release();
        throw;
    }
    if (vivo) f->Release();
}

}  // namespace U_Nota_Entrada_Novo

namespace inbound_detail {

// The list's columns in display order. The size is fixed at 21: one entry more does not compile,
// and one less would leave a blank entry for Colunas to walk over, so the number changes along
// with the table. The last three have no caption and stay hidden, yet are needed: SITUACAO carries
// the raw letter, SEQUENCIAL_NOTA_ENTRADA is the view's key, and MDE decides on the history
// button.
const ColunaLista kColunasLista[21] = {
    {"Emp.", "CODIGO_EMPRESA", 70},
    {"Mod.", "CODIGO_MODELO_DOCUMENTO", 40},
    {"Esp.", "ESPECIE", 40},
    {"Série", "SERIE", 40},
    {"Documento", "NOTA_ENTRADA", 80},
    {"Situação", "DESC_SITUACAO", 110},
    {"Modo", "DESC_FORMA_EMISSAO", 100},
    {"Categoria", "SEQUENCIAL_CATEGORIA_ENTRADA", 60},
    {"Remetente", "CODIGO_CLIENTE_FORNECEDOR", 70},
    {"Razão Social", "NOME_CLIENTE_FORNECEDOR", 250},
    {"Emissão", "DATA_EMISSAO", 80},
    {"Entrada", "DATA_ENTRADA", 80},
    {"Valor Total", "VALOR_TOTAL", 100},
    {"Chave de Acesso", "CHAVE_ACESSO_NFE", 330},
    {"Importada", "IMPORTADA_D", 60},
    {"Criação", "CRIACAO", 160},
    {"MDe", "ULTIMO_EVENTO", 170},
    {"Multi Cte", "MULTICTE", 60},
    {"", "SITUACAO", 0},
    {"", "SEQUENCIAL_NOTA_ENTRADA", 0},
    {"", "MDE", 0},
};

}  // namespace inbound_detail
