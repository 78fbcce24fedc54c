// The order list's statement (visibility, per-order values and the list
// status), the item sub-query, and the search that fills the statement's
// markers and parameters from the filter panel.
#include <string>
#include <vector>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedido.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/ExtCtrls.h"

namespace {

void Linhas(db::TQuery* q, const std::vector<std::string>& linhas) {
    for (const std::string& l : linhas) q->SQL().Add(l);
}

// The columns of the order itself.
const char* const kColunasPedido[] = {
    "SEQUENCIAL_PEDIDO", "SEQUENCIAL_ROMANEIO", "CODIGO_EMPRESA", "SEQUENCIAL_CATEGORIA_PEDIDO", "CODIGO_CLIENTE",
    "SEQUENCIAL_TABELA_PRECO", "SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_REPRESENTANTE", "SEQUENCIAL_COTA",
    "SEQUENCIAL_TRANSPORTADORA", "SEQUENCIAL_REDESPACHO", "SEQUENCIAL_MOTIVO_CANCELAMENTO", "NUMERO_PEDIDO",
    "DATA_EMISSAO", "COMISSAO", "DATA_CHEGADA", "TIPO_FRETE", "DESCONTO_PROMOCIONAL", "DESCONTO_CONCEDIDO",
    "DESCONTO_ESPECIAL", "OBSERVACAO", "OBSERVACAO_NOTA", "DESCONTO_DUPLICATA", "PEDIDO_CLIENTE", "VALOR",
    "SITUACAO", "DATA_APROVACAO", "DATA_ALTERACAO", "DATA_CANCELAMENTO", "USUARIO_CANCELAMENTO",
    "PREFERENCIA_FATURAMENTO", "DATA_FATURAMENTO", "MERCADO", "PERCENTUAL_FATURAMENTO", "PERCENTUAL_RECEBIMENTO",
    "VALOR_FRETE", "CODIGO_NATUREZA_OPERACAO", "CODIGO_NATUREZA_REMESSA", "SEQUENCIAL_FATURA", "USUARIO_DIGITACAO",
    "IMPRESSO", "FORMA_PEDIDO", "HORA_CHEGADA", "DATA_AGENDAMENTO", "USUARIO_AGENDAMENTO", "MOTIVO_AGENDAMENTO",
    "ID_ESPECIE_COBRANCA", "CODIGO_ERRO", "ORDEM_CARREGAMENTO", "HORA_INICIAL", "HORA_FINAL", "REIMPRIMIR_NOTA",
    "SEQUENCIAL_REGIAO_VENDA", "SEQUENCIAL_PEDIDO_ORIGEM", "DATA_IMPRESSAO_NOTA", "MOTIVO_PENDENCIA",
    "USUARIO_APROVACAO", "SEQUENCIAL_PEDIDO_PRINCIPAL", "ID_MOVIMENTO_CHEQUE", "FORMATO_TROCA", "DATA_ENTREGA",
    "ID_CHEQUE_TROCA", "DATA_VENCIMENTO", "ID_SAFRA_CULTURA", "ID_TIPO_FATURAMENTO", "USUARIO_CRIACAO",
    "ID_PROPRIEDADE_RURAL", "QUANTIDADE_ITENS", "ENTREGA_IMEDIATA", "VALOR_NEGOCIADO", "CODIGO_EMPRESA_TRANSFERENCIA",
    "PERCENTUAL_FRETE", "MARGEM_PEDIDO", "USUARIO_ALTERACAO", "ID_CONTRATO", "EXPEDIDO", "BK_USUARIO_APROVACAO",
    "BK_USUARIO_CANCELAMENTO", "SEQUENCIAL_LOCAL_ENTREGA", "ID_SECAO_COMERCIAL", "ABATIMENTO_TITULO",
    "PEDIDO_PLATAFORMA", "DESPESA_ADICIONAL", "ID_EQUIPE_VENDA", "ABATIMENTO_TITULO_DEVOLUCAO", "NUMERO_PEDIDO_AFV",
    "SEQUENCIAL_ROMANEIO_ANTERIOR", "CAIXA_POSTAL", "ACEITA_PEDIDO_PARCIAL", "VALOR_SEGURO", "SITUACAO_SINTEGRA",
    "SEQUENCIAL_PORTO", "USUARIO_INCLUSAO_ROMANEIO", "DATA_INCLUSAO_ROMANEIO", "SEQUENCIAL_ROMANEIO_ANTECIPADO",
    "CODIGO_CLIENTE_REMESSA", "ORIGEM", "DESTACA_FRETE_SEGURO_NOTA_EXP", "SITUACAO_SEFAZ_EXPEDICAO",
    "SITUACAO_SEFAZ_FATURAMENTO", "CONDICAO_DESCONTO_VALOR", "CONDICAO_DESCONTO_ACRESCER", "DATA_EMBARQUE",
    "NOTA_DEVOLUCAO", "CODIGO_INDICE", "CODIGO_EMPRESA_DESTINO", "DATA_DESTINO", "USUARIO_DESTINO", "OBS_CONT",
    "SERIE_RESERVADO_NOTA", "NUMERO_RESERVADO_NOTA", "DATA_CRIACAO", "QUANTIDADE_PREVISTA", "CARTAO_SITUACAO",
    "DISTRIBUICAO_REDE", "CODIGO_MODALIDADE_FRETE", "COBRAR_FRETE_VENDA", "SITUACAO_SEFAZ_REMESSA",
    "SITUACAO_PRODUCAO", "CODIGO_EMPRESA_MOVIDO", "SITUACAO_MOVIDO", "DISTRIBUIR_PEDIDO_FILHO",
};

}  // namespace

namespace U_DigitacaoPedido {

std::string ValorItemSql(const std::string& it, const std::string& pr, const std::string& indice) {
    return "KORVA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(" + it + ".EXPEDIDO, " + it + ".TIPO_UNIDADE_MEDIDA, " + it +
           ".QUANTIDADE_PESO, " + it + ".VALOR_UNITARIO, " + it + ".QUANTIDADE_EXPEDIDO, " + it + ".QUANTIDADE, " + it +
           ".PESO_MEDIO_ESTOQUE, " + pr + ".CODIGO_UNIDADE_PESO, " + pr + ".CODIGO_UNIDADE_MEDIDA, " + pr +
           ".PESO_LIQUIDO, CS.CODIGO_PAIS_EMPRESA, " + indice + ", CS.MOEDA_ESTRANGEIRA1, 2)";
}

std::vector<std::string> ValorTotalPedidoSql(const std::string& indice) {
    return {
        "       NVL((SELECT SUM(" + ValorItemSql("IT", "PR", indice) + ")",
        "              FROM KORVA_VEN.ITEM_PEDIDO IT, KORVA_VEN.PRODUTO PR",
        "             WHERE IT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO",
        "               AND PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO), 0)",
    };
}

std::vector<std::string> ColunasSituacaoSql(const std::string& indice) {
    std::vector<std::string> l = {
        "       NVL(PEDIDO.FECHADO, 0) FECHADO,",
        "       NVL(PARAMETROS.CORTE_AUTOMATICO_PEDIDO, 0) CORTE_AUTOMATICO_PEDIDO,",
    };
    for (const std::string& v : ValorTotalPedidoSql(indice)) l.push_back(v);
    l.back() += " VALOR_TOTAL,";
    const std::vector<std::string> resto = {
        "       NVL((SELECT MAX(ECR.PEDIDO_MINIMO) FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES ECR",
        "             WHERE ECR.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE",
        "               AND ECR.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA), 0) PEDIDO_MINIMO,",
        "       (SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO IT",
        "         WHERE IT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) QUANTIA_ITENS,",
        "       (SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO IT",
        "         WHERE IT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO AND IT.EXPEDIDO = 1) COUNT_EXPEDIDO,",
        "       NVL((SELECT SUM(IT.QUANTIDADE_PESO) FROM KORVA_VEN.ITEM_PEDIDO IT",
        "             WHERE IT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO), 0) QUANTIDADE_PESO,",
        "       NVL((SELECT SUM(IT.QUANTIDADE_EXPEDIDO) FROM KORVA_VEN.ITEM_PEDIDO IT",
        "             WHERE IT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO), 0) QUANTIDADE_EXPEDIDO,",
        "       CASE WHEN TABELA_PRECO.VARIACAO_UNIDADE_VENDIDA = 0 THEN 0",
        "            WHEN TABELA_PRECO.VARIACAO_UNIDADE_VENDIDA = 1 AND NVL(TABELA_PRECO.TIPO_QTDE_NEGOCIADA, ' ') <> 'P' THEN 0",
        "            WHEN TABELA_PRECO.VARIACAO_UNIDADE_VENDIDA = 1 AND TABELA_PRECO.TIPO_QTDE_NEGOCIADA = 'P' THEN 1",
        "       END PEDIDO_MIX,",
        "       (SELECT COUNT(*) FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE ECC",
        "         WHERE ECC.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE) ESPCOB_CLIENTE,",
    };
    l.insert(l.end(), resto.begin(), resto.end());
    return l;
}

std::vector<std::string> VisibilidadeSql(bool equipe) {
    std::vector<std::string> l = {
        "   AND (NVL(FU.VISUALIZA_PEDIDOS_USUARIO, 0) <> 1",
        "        OR PEDIDO.USUARIO_DIGITACAO = USER",
        "        OR PEDIDO.CODIGO_REPRESENTANTE IN (SELECT R.CODIGO_REPRESENTANTE",
        "                                             FROM KORVA_RH.FUNCIONARIO F, KORVA_FIN.REPRESENTANTE R",
        "                                            WHERE F.USERNAME = USER AND R.ID_ENTIDADE = F.ID_ENTIDADE))",
    };
    if (equipe) {
        l.push_back("   AND PEDIDO.ID_EQUIPE_VENDA IS NOT NULL");
        l.push_back("   AND (PEDIDO.USUARIO_DIGITACAO = USER OR EVU.VISUALIZA_PEDIDO_EQUIPE = 1)");
    } else {
        l.push_back("   AND PEDIDO.ID_EQUIPE_VENDA IS NULL");
        l.push_back("   AND (FU.VISUALIZAR_PEDIDOS = 1");
        l.push_back("        OR (FU.VISUALIZAR_PEDIDOS = 0");
        l.push_back("            AND PEDIDO.SEQUENCIAL_REGIAO_VENDA IN (SELECT RU.SEQUENCIAL_REGIAO_VENDA");
        l.push_back("                                                     FROM KORVA_FIN.REGIAO_USUARIO RU");
        l.push_back("                                                    WHERE RU.USUARIO = USER)))");
    }
    return l;
}

std::vector<std::string> SituacaoPedSql() {
    return {
        "               CASE WHEN X.FECHADO = 1 AND X.SITUACAO = 'E' AND X.QUANTIA_ITENS > 0",
        "                         AND (X.PEDIDO_MIX = 0 OR (X.PEDIDO_MIX = 1 AND X.FECHADO = 1))",
        "                         AND (X.VALOR_TOTAL >= X.PEDIDO_MINIMO OR X.CORTE_AUTOMATICO_PEDIDO = 1)",
        "                    THEN 'Pendente'",
        "                    WHEN X.SITUACAO NOT IN ('C', 'F', 'R')",
        "                         AND (X.FECHADO = 0 OR X.QUANTIA_ITENS = 0",
        "                              OR (X.ESPCOB_CLIENTE <> 1 AND X.VALOR_TOTAL < X.PEDIDO_MINIMO",
        "                                  AND X.CORTE_AUTOMATICO_PEDIDO = 0)",
        "                              OR X.SITUACAO_SINTEGRA = 'N')",
        "                    THEN 'Incompleto'",
        "                    WHEN X.SITUACAO = 'A' AND X.QUANTIA_ITENS = X.COUNT_EXPEDIDO THEN 'Expedido'",
        "                    WHEN X.SITUACAO = 'A' AND (X.QUANTIDADE_EXPEDIDO <> 0 OR X.QUANTIDADE_PESO <> 0)",
        "                    THEN 'Em Expedição'",
        "                    WHEN X.SITUACAO = 'A' THEN 'Aprovado'",
        "                    WHEN X.SITUACAO = 'C' THEN 'Cancelado'",
        "                    WHEN X.SITUACAO = 'F' THEN 'Faturado'",
        "                    WHEN X.SITUACAO = 'R' THEN 'Reprovado'",
        "               END SITUACAO_PED,",
    };
}

}  // namespace U_DigitacaoPedido

namespace {

using U_DigitacaoPedido::ValorItemSql;

// The item's weight: weighed when expedited, else units at their average
// weight, else the quantity itself.
std::string PesoItem(const std::string& it, const std::string& pr) {
    return "CASE WHEN " + it + ".EXPEDIDO = 1 AND " + it + ".QUANTIDADE_PESO > 0 THEN " + it +
           ".QUANTIDADE_PESO WHEN " + it + ".TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(" + it +
           ".QUANTIDADE, 0) * NVL(NVL(" + it + ".PESO_MEDIO_ESTOQUE, " + pr + ".PESO_LIQUIDO), 0) ELSE NVL(" + it +
           ".QUANTIDADE, 0) END";
}

std::vector<std::string> Ramo(bool equipe) {
    std::vector<std::string> l;
    l.push_back(equipe ? "SELECT /*PRG# 0263*/ EV.CODIGO_EQUIPE_VENDA, EV.DESCRICAO DESCRICAO_EQUIPE_VENDA,"
                       : "SELECT /*PRG# 0263*/ '' CODIGO_EQUIPE_VENDA, '' DESCRICAO_EQUIPE_VENDA,");
    for (const char* c : kColunasPedido) l.push_back("       PEDIDO." + std::string(c) + ",");
    for (const std::string& c : U_DigitacaoPedido::ColunasSituacaoSql("TABELA_PRECO.CODIGO_INDICE")) l.push_back(c);
    const std::vector<std::string> resto = {
        "       NVL(PEDIDO.REENTREGA, 0) REENTREGA,",
        "       EMPRESA.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,",
        "       NVL(PEDIDO.DESCONTO_PROMOCIONAL, 0) + NVL(PEDIDO.DESCONTO_CONCEDIDO, 0) +",
        "       NVL(PEDIDO.DESCONTO_ESPECIAL, 0) + NVL(PEDIDO.DESCONTO_DUPLICATA, 0) TOTAL_DESCONTOS,",
        "       TO_CHAR(NVL(PEDIDO.DATA_CRIACAO, PEDIDO.DATA_EMISSAO), 'DD/MM/YYYY HH24:mi:ss') CRIACAO,",
        "       REGIAO_VENDA.NOME REGIAO_VENDA,",
        "       ENT_CLI.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE, ENT_CLI.CPF_CNPJ CGC_CLIENTE,",
        "       ENT_CLI.FANTASIA NOME_FANTASIA_CLIENTE, ENT_CLI.NOME RAZAO_SOCIAL_CLIENTE,",
        "       ENT_CLI.ID_ENTIDADE ID_ENTIDADE_CLIENTE, ENT_CLI.CEP CLIENTE_CEP, ENT_CLI.CIDADE CLIENTE_CIDADE,",
        "       ENT_CLI.UF CLIENTE_UF,",
        "       SUBSTR(DECODE(PARAMETROS.TIPO_NOME_CLIENTE, 'R', CLIENTE.RAZAO_SOCIAL, CLIENTE.NOME_FANTAZIA), 1, 60) NOME_CLIENTE,",
        "       CLIENTE.SEQUENCIAL_SITUACAO_CLIENTE, CLIENTE.SEQUENCIAL_TABELA_PRECO TABELA_CLIENTE,",
        "       SITUACAO_CLIENTE.DESCRICAO DESCRICAO_SITUACAO_CLIENTE,",
        "       CLIENTE.CGC_MATRIZ, CLIENTE.UF,",
        "       CLIENTE.ENDERECO || ' - ' || CLIENTE.NUMERO || ' - ' || CLIENTE.BAIRRO ENDERECO_CLIENTE,",
        "       TABELA_PRECO.NUMERO_TABELA, TABELA_PRECO.TIPO_PRECO, TABELA_PRECO.TIPO_QTDE_NEGOCIADA,",
        "       TABELA_PRECO.VARIACAO_UNIDADE_VENDIDA,",
        "       DECODE(CS.CODIGO_PAIS_EMPRESA, 5860, TABELA_PRECO.DESCRICAO || ' - ' || INDICE.DESCRICAO,",
        "              TABELA_PRECO.DESCRICAO) DESCRICAO_TABELA_PRECO,",
        "       CONDICAO_PAGAMENTO.CODIGO_CONDICAO_PAGAMENTO, CONDICAO_PAGAMENTO.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,",
        "       ENT_REP.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE, ENT_REP.NOME RAZAO_SOCIAL_REPRESENTANTE,",
        "       ENT_REP.FANTASIA NOME_FANTASIA_REPRESENTANTE, REPRESENTANTE.CGC_CPF CGC_CPF_REPRESENTANTE,",
        "       ESPECIE_COBRANCA.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, ESPECIE_COBRANCA.TIPO_ESPECIE_COBRANCA,",
        "       ESPECIE_COBRANCA.VALIDA_MINIMO_PARCELAS, ESPECIE_COBRANCA.VALOR_MINIMO_PARCELA,",
        "       CATEGORIA_PEDIDO.DESCRICAO DESCRICAO_CATEGORIA, CATEGORIA_PEDIDO.TOLERANCIA,",
        "       CATEGORIA_PEDIDO.UTILIZA_COTA_ESTOQUE, CATEGORIA_PEDIDO.BLOQUEIO_POR_LIMITE,",
        "       CATEGORIA_PEDIDO.NECESSITA_APROVACAO CATG_NECESSITA_APROVACAO,",
        "       CATEGORIA_PEDIDO.PERMITE_DISTRIBUIR_PEDIDO,",
        "       NVL(CATEGORIA_PEDIDO.GERAR_NOTA_REMESSA, 0) GERAR_NOTA_REMESSA,",
        "       CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO || ' - ' || CATEGORIA_PEDIDO.DESCRICAO DESCRICAO_CATEGORIA_GRID,",
        "       DECODE(CS.CALCULO_FATURAMENTO, 'METODO_M', CATEGORIA_PEDIDO.INFORMAR_QTDE_AUX_MOV_ESTOQUE, 0)",
        "         INFORMAR_QTDE_AUX_MOV_ESTOQUE,",
        "       INDICE.CIFRA,",
        "       NVL(PEDIDO.QUANTIDADE_PREVISTA, 0) -",
        "       NVL((SELECT SUM(KORVA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(PEDIDO.SEQUENCIAL_TABELA_PRECO, IT.SEQUENCIAL_PRODUTO,",
        "                 CASE WHEN IT.EXPEDIDO = 1 THEN DECODE(NVL(IT.QUANTIDADE_EXPEDIDO, 0), 0, IT.QUANTIDADE,",
        "                                                       IT.QUANTIDADE_EXPEDIDO)",
        "                      WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN IT.QUANTIDADE",
        "                      ELSE IT.QUANTIDADE / DECODE(NVL(NVL(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO), 0), 0,",
        "                                                  DECODE(NVL(PR.PESO_LIQUIDO, 0), 0, 1, PR.PESO_LIQUIDO),",
        "                                                  NVL(IT.PESO_MEDIO_ESTOQUE, PR.PESO_LIQUIDO)) END))",
        "              FROM KORVA_VEN.ITEM_PEDIDO IT, KORVA_VEN.PRODUTO PR",
        "             WHERE IT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO",
        "               AND PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO), 0) RESTANTE_MIX_PRODUTO,",
        "       (SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO IT",
        "         WHERE IT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO AND IT.MODO_EMBARQUE = 'B') MODO_EMBARQUE,",
        "       (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA NS",
        "         WHERE NS.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) NOTA_SAIDA,",
        "       NVL((SELECT SUM(" + PesoItem("IT", "PR") + ")",
        "              FROM KORVA_VEN.ITEM_PEDIDO IT, KORVA_VEN.PRODUTO PR",
        "             WHERE IT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO",
        "               AND PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO), 0) PESO,",
        "       CASE WHEN PEDIDO.PEDIDO_PLATAFORMA = 1 AND EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_DISTRIBUICAO_PEDIDO IDP",
        "                  WHERE IDP.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) THEN 1 ELSE 0 END V_PEDIDO_PLATAFORMA,",
        "       ROMANEIO.NUMERO_LACRE, ROMANEIO.EXPEDIDO ROM_EXPEDIDO,",
        "       SECAO_COMERCIAL.DESCRICAO DESCRICAO_SECAO_COMERCIAL, PORTO.DESCRICAO DESCRICAO_PORTO,",
        "       CASE WHEN BPR.ID_BOLETIM_OCORRENCIA_DEV IS NOT NULL THEN 1 ELSE 0 END PEDIDO_REFATURADO,",
        "       CLI_REMESSA.RAZAO_SOCIAL RAZAO_CLIENTE_REMESSA,",
        "       NOTA_ENTRADA.NOTA_ENTRADA NRO_NOTA_DEV,",
        "       DECODE(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA, NULL, NULL,",
        "              'Nota: ' || NOTA_ENTRADA.NOTA_ENTRADA || ' Série: ' || NOTA_ENTRADA.SERIE) DESC_ENTRADA_DEV,",
        "       ESTADO.CODIGO_REGIAO_UF,",
        "       FU.PERMITE_LIBERAR_PRECO_VENDA,",
        "       REGIAO_VENDA.SEQUENCIAL_SETOR_VENDA,",
        "       CASE WHEN :SOMENTE_AGUARDANDO_LIBERACAO = 1 THEN",
        "              DECODE(NVL(FU.PERMITE_LIBERAR_PRECO_VENDA, 0), 0, 0,",
        "                     KORVA_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO(PEDIDO.SEQUENCIAL_PEDIDO,",
        "                       PEDIDO.SEQUENCIAL_TABELA_PRECO, PEDIDO.CODIGO_EMPRESA, PEDIDO.CODIGO_CLIENTE,",
        "                       PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO, PEDIDO.DATA_EMISSAO, PEDIDO.SEQUENCIAL_REGIAO_VENDA,",
        "                       PEDIDO.CODIGO_REPRESENTANTE, PEDIDO.ID_ESPECIE_COBRANCA, PEDIDO.ID_SECAO_COMERCIAL,",
        "                       PEDIDO.QUANTIDADE_PREVISTA))",
        "            ELSE 0 END QTDE_AGUARDANDO_LIBERACAO,",
        "       PARAMETROS.BLOQUEIA_FORMA_EXPEDICAO, PARAMETROS.MODELO_IMPRESSAO_PEDIDO,",
        "       NOTA_SAIDA.NOTA_SAIDA NR_NF, NOTA_SAIDA.ESPECIE, NOTA_SAIDA.SERIE,",
        "       DECODE(CLIENTE.TIPO_PESSOA, 'F', 'Física', 'Jurídica') TIPO_PESSOA,",
        "       CASE WHEN NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IS NULL THEN ''",
        "            WHEN NOTA_SAIDA.SITUACAO = 'G' THEN 'Gerada'",
        "            WHEN NOTA_SAIDA.SITUACAO = 'I' THEN 'Autorizada'",
        "            WHEN NOTA_SAIDA.SITUACAO = 'C' THEN 'Cancelada'",
        "            WHEN NOTA_SAIDA.SITUACAO = 'R' THEN 'Denegada'",
        "            ELSE 'Divergente' END SITUACAO_NF,",
        "       NVL((SELECT MD.CODIGO FROM KORVA_NFE.NOTA_FISCAL NF, KORVA_FIS.MODELO_DOCUMENTO_EFD MD",
        "             WHERE NF.ID_NOTA_FISCAL = NOTA_SAIDA.ID_NOTA_FISCAL",
        "               AND MD.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD),",
        "           (SELECT MD.CODIGO FROM KORVA_FIS.MODELO_DOCUMENTO_EFD MD",
        "             WHERE MD.ID_MODELO_DOCUMENTO_EFD = CATEGORIA_PEDIDO.ID_MODELO_DOCUMENTO_EFD)) MODELO_NF,",
        "       DECODE(PEDIDO.CARTAO_SITUACAO, 'P', 'Aguardando Aprovação Financeira', 'A', 'Financeiro Aprovado',",
        "              'R', 'Financeiro Reprovado', 'C', 'Aprovação Cancelado') DESCRICAO_CARTAO_SITUACAO",
        "  FROM KORVA_VEN.PEDIDO PEDIDO",
        "       JOIN KORVA_FIN.REPRESENTANTE REPRESENTANTE ON REPRESENTANTE.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE",
        "       JOIN KORVA_FIN.CLIENTE CLIENTE ON CLIENTE.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE",
        "       JOIN KORVA_VEN.TABELA_PRECO TABELA_PRECO ON TABELA_PRECO.SEQUENCIAL_TABELA_PRECO = PEDIDO.SEQUENCIAL_TABELA_PRECO",
        "       JOIN KORVA_VEN.CONDICAO_PAGAMENTO CONDICAO_PAGAMENTO",
        "         ON CONDICAO_PAGAMENTO.SEQUENCIAL_CONDICAO_PAGAMENTO = PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO",
        "       JOIN KORVA_VEN.CATEGORIA_PEDIDO CATEGORIA_PEDIDO",
        "         ON CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO",
        "       JOIN KORVA_FIN.SITUACAO_CLIENTE SITUACAO_CLIENTE",
        "         ON SITUACAO_CLIENTE.SEQUENCIAL_SITUACAO_CLIENTE = CLIENTE.SEQUENCIAL_SITUACAO_CLIENTE",
        "       JOIN KORVA_FIN.ESPECIE_COBRANCA ESPECIE_COBRANCA ON ESPECIE_COBRANCA.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA",
        "       JOIN KORVA_VEN.ENTIDADE ENT_REP ON ENT_REP.ID_ENTIDADE = REPRESENTANTE.ID_ENTIDADE",
        "       JOIN KORVA_VEN.ENTIDADE ENT_CLI ON ENT_CLI.ID_ENTIDADE = CLIENTE.ID_ENTIDADE",
        "       JOIN KORVA_FIN.REGIAO_VENDA REGIAO_VENDA ON REGIAO_VENDA.SEQUENCIAL_REGIAO_VENDA = PEDIDO.SEQUENCIAL_REGIAO_VENDA",
        "       JOIN KORVA_FIS.EMPRESA EMPRESA ON EMPRESA.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA",
        "       JOIN KORVA.CONFIG_KORVA CS ON 1 = 1",
        "       JOIN (SELECT VISUALIZAR_PEDIDOS, VISUALIZA_PEDIDOS_USUARIO, PERMITE_LIBERAR_PRECO_VENDA",
        "               FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = USER) FU ON 1 = 1",
    };
    l.insert(l.end(), resto.begin(), resto.end());
    if (equipe) {
        l.push_back("       JOIN KORVA_VEN.EQUIPE_VENDA EV ON EV.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA");
        l.push_back("       JOIN KORVA_VEN.EQUIPE_VENDA_USUARIO EVU ON EVU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA");
        l.push_back("                                          AND EVU.USERNAME = USER");
    }
    const std::vector<std::string> externas = {
        "       LEFT JOIN KORVA_VEN.ROMANEIO ROMANEIO ON ROMANEIO.SEQUENCIAL_ROMANEIO = PEDIDO.SEQUENCIAL_ROMANEIO",
        "       LEFT JOIN KORVA_VEN.SECAO_COMERCIAL SECAO_COMERCIAL ON SECAO_COMERCIAL.ID_SECAO_COMERCIAL = PEDIDO.ID_SECAO_COMERCIAL",
        "       LEFT JOIN KORVA_VEN.PORTO PORTO ON PORTO.SEQUENCIAL_PORTO = PEDIDO.SEQUENCIAL_PORTO",
        "       LEFT JOIN KORVA_FIN.CLIENTE CLI_REMESSA ON CLI_REMESSA.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE_REMESSA",
        "       LEFT JOIN (SELECT SEQUENCIAL_PEDIDO, MAX(ID_BOLETIM_OCORRENCIA_DEV) ID_BOLETIM_OCORRENCIA_DEV",
        "                    FROM KORVA_VEN.BOLETIM_PEDIDO_REFATURADO GROUP BY SEQUENCIAL_PEDIDO) BPR",
        "         ON BPR.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO",
        "       LEFT JOIN KORVA_FIN.INDICE INDICE ON INDICE.CODIGO_INDICE = TABELA_PRECO.CODIGO_INDICE",
        "       LEFT JOIN KORVA_MAT.NOTA_ENTRADA NOTA_ENTRADA ON NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = PEDIDO.NOTA_DEVOLUCAO",
        "       LEFT JOIN KORVA_VEN.PARAMETROS PARAMETROS ON PARAMETROS.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA",
        "       LEFT JOIN KORVA_MAT.ESTADO ESTADO ON ESTADO.UF = CLIENTE.UF",
        "       LEFT JOIN KORVA_FIN.SETOR_VENDA SETOR_VENDA ON SETOR_VENDA.SEQUENCIAL_SETOR_VENDA = REGIAO_VENDA.SEQUENCIAL_SETOR_VENDA",
        "       LEFT JOIN KORVA_MAT.NOTA_SAIDA NOTA_SAIDA ON NOTA_SAIDA.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO",
        " WHERE PEDIDO.SEQUENCIAL_PEDIDO > 0",
        "   AND PEDIDO.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        "   AND (:CONSULTA = 1 OR NOT EXISTS (SELECT 1 FROM KORVA_VEN.CONTAINER CT",
        "                                      WHERE CT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO))",
    };
    l.insert(l.end(), externas.begin(), externas.end());
    for (const std::string& v : U_DigitacaoPedido::VisibilidadeSql(equipe)) l.push_back(v);
    l.push_back("   /*FILTRO_DATA*/");
    l.push_back("   /*FILTRO_PEDIDO*/");
    l.push_back("   /*FILTRO_ROMANEIO*/");
    return l;
}

// The texts of the checked boxes, in the given order, separated by ",".
template <size_t N>
std::string Marcados(const std::pair<vcl::TCheckBox*, const char*> (&caixas)[N], int& marcados) {
    std::string lista;
    for (const auto& [caixa, texto] : caixas) {
        if (!caixa->Checked()) continue;
        if (marcados++) lista += ",";
        lista += texto;
    }
    return lista;
}

const char* const kTextoSintegra =
    "'N', 'Não foi possível consultar...', 'H', 'HABILITADO', 'B', 'NÃO HABILITADO - VENDA BLOQUEADA!', "
    "'F', 'HABILITADO PELO USUÁRIO')";

}  // namespace

void TF_DigitacaoPedido::CriaMainTable() {
    std::vector<std::string> l = {
        "SELECT 0 SELECIONA, Y.*,",
        "       SUM(Y.VALOR_TOTAL) OVER () VALOR_TOTAL_GERAL,",
        "       SUM(Y.PESO) OVER () TOTAL_PESO,",
        "       COUNT(*) OVER () TOTAL_PEDIDO,",
        "       1 QTD_PEDIDOS,",
        "       Y.VALOR_TOTAL VALOR_TOTAL_GRID,",
        "       :DATA DATA, :DATA_FINAL DATA_FINAL, :REGIAO_VENDA RE, :CODIGO_EQUIPE_VENDA EV",
        "  FROM (SELECT X.*,",
        "               X.CRIACAO DATA_CRIACAO_TRATADA,",
    };
    for (const std::string& c : U_DigitacaoPedido::SituacaoPedSql()) l.push_back(c);
    const std::vector<std::string> depois = {
        std::string("               DECODE(X.SITUACAO_SINTEGRA, ") + kTextoSintegra + " DESCRICAO_SITUACAO_SINTEGRA,",
        std::string("               DECODE(X.SITUACAO_SEFAZ_REMESSA, ") + kTextoSintegra + " DESCR_SITUACAO_SEFAZ_REMESSA,",
        "               CASE WHEN X.SITUACAO = 'C' THEN 'CA'",
        "                    WHEN X.QUANTIA_ITENS > 0 AND X.VALOR_TOTAL >= X.PEDIDO_MINIMO THEN 'C'",
        "                    ELSE 'E' END SITUACAO_PEDIDO,",
        "               CASE WHEN X.SITUACAO = 'C' THEN 'CANCELADO'",
        "                    WHEN X.NOTA_SAIDA > 0 OR X.V_PEDIDO_PLATAFORMA = 1",
        "                         OR (X.DESCONTO_ESPECIAL = 100 AND X.SITUACAO = 'F') THEN 'FATURADO'",
        "                    WHEN X.SEQUENCIAL_ROMANEIO IS NULL THEN 'ABERTO'",
        "                    ELSE 'EXPEDIDO' END CONDICAO_PEDIDO,",
        "               DECODE(X.VALIDA_MINIMO_PARCELAS, 1,",
        "                      TRIM(TO_CHAR(X.VALOR_MINIMO_PARCELA, '999G999G990D00', 'NLS_NUMERIC_CHARACTERS='',.''')),",
        "                      'Não há') DESCR_VALOR_MIN_PARCELA,",
        "               DECODE(X.SITUACAO_PRODUCAO, 'PL', 'Planejamento', 'PR', 'Produzindo', 'FI', 'Finalizado',",
        "                      'Estoque') DESCRICAO_SITUACAO_PRODUCAO",
        "          FROM (",
    };
    l.insert(l.end(), depois.begin(), depois.end());
    for (const std::string& s : Ramo(false)) l.push_back(s);
    l.push_back("         UNION ALL");
    for (const std::string& s : Ramo(true)) l.push_back(s);
    l.push_back("         ORDER BY NUMERO_PEDIDO DESC) X) Y");
    l.push_back(" WHERE ((:SOMENTE_AGUARDANDO_LIBERACAO = 1) AND (QTDE_AGUARDANDO_LIBERACAO > 0) OR  "
                "(:SOMENTE_AGUARDANDO_LIBERACAO = 0))");
    l.push_back(" /*FILTRO*/");
    l.push_back(" /*FILTRO_SITUACAO*/");
    l.push_back(" /*FILTRO_PRODUCAO_ENCOMENDA*/");
    Linhas(MainTable, l);
    // Design-time parameters are bound as nulls until a search sets them.
    for (int i = 0; i < MainTable->Params().Count(); ++i) MainTable->Params()[i].Clear();
}

void TF_DigitacaoPedido::CriaItemPedido() {
    Linhas(Q_ItemPedido, {
        "SELECT /*PRG# 0263*/ IT.SEQUENCIAL_PEDIDO, IT.SEQUENCIAL_ITEM_PEDIDO, PR.CODIGO_PRODUTO,",
        "       PR.DESCRICAO NOME,",
        "       NVL(IT.QUANTIDADE, 0) QUANTIDADE,",
        "       " + PesoItem("IT", "PR") + " PESO_LIQUIDO,",
        "       DECODE(IT.TIPO_UNIDADE_MEDIDA, 'U', 'Und', 'Peso') TIPO_UNIDADE,",
        "       IT.VALOR_UNITARIO,",
        "       " + ValorItemSql("IT", "PR", ":CODIGO_INDICE") + " VALOR_TOTAL,",
        "       NVL(IT.QUANTIDADE_ORIGINAL, 0) QUANTIDADE_ORIGINAL,",
        "       IT.TIPO_UNIDADE_MEDIDA",
        "  FROM KORVA_VEN.ITEM_PEDIDO IT, KORVA_VEN.PRODUTO PR, KORVA_VEN.PEDIDO PE, KORVA.CONFIG_KORVA CS",
        " WHERE IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
        "   AND PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO",
        "   AND PE.SEQUENCIAL_PEDIDO = IT.SEQUENCIAL_PEDIDO",
        "   AND PE.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        " ORDER BY IT.SEQUENCIAL_ITEM_PEDIDO",
    });
}

// ---- the search -------------------------------------------------------------------

void TF_DigitacaoPedido::B_LocalizaClick(rtl::TObject* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    MainTable->Close();
    MainTable->SQL().SetText(MainTableOriginal);
    for (const char* p : {"CODIGO_EMPRESA", "SOMENTE_AGUARDANDO_LIBERACAO", "CONSULTA", "REGIAO_VENDA",
                          "CODIGO_EQUIPE_VENDA"})
        MainTable->ParamByName(p).DataType = db::ftFloat;

    const std::string campo = ComboCampo->Text();
    std::string termo = rtl::Trim(Word_Search->Text());
    if (campo == "Equipe de Venda") {
        std::string digitos;
        for (char c : termo)
            if (c >= '0' && c <= '9') digitos += c;
        termo = digitos;
    }

    // The term always travels as a bound text; the database converts it
    // for numeric columns.
    if (!termo.empty()) {
        struct Alvo {
            const char* Campo;
            const char* Coluna;
            const char* Marcador;
            bool Numerico;
        };
        static const Alvo kAlvos[] = {
            {"Número Pedido", "PEDIDO.NUMERO_PEDIDO", "/*FILTRO_PEDIDO*/", true},
            {"Categoria", "SEQUENCIAL_CATEGORIA_PEDIDO", "/*FILTRO*/", true},
            {"Romaneio", "ROMANEIO.SEQUENCIAL_ROMANEIO", "/*FILTRO_ROMANEIO*/", true},
            {"Cliente", "CODIGO_CLIENTE", "/*FILTRO*/", true},
            {"CNPJ/CPF Cliente", "CGC_CLIENTE", "/*FILTRO*/", false},
            {"Equipe de Venda", "CODIGO_EQUIPE_VENDA", "/*FILTRO*/", false},
            {"Região de Venda", "SEQUENCIAL_REGIAO_VENDA", "/*FILTRO*/", true},
        };
        const std::string op = ComboOperador->Text();
        std::string comparacao, valor = termo;
        bool comoTexto = true;
        if (op == "Contendo") {
            comparacao = " LIKE ";
            valor = "%" + termo + "%";
        } else if (op == "Iniciado") {
            comparacao = " LIKE ";
            valor = termo + "%";
        } else if (op == "Finalizado") {
            comparacao = " LIKE ";
            valor = "%" + termo;
        } else {
            comparacao = " " + op + " ";
            comoTexto = false;
        }
        for (const Alvo& a : kAlvos) {
            if (campo != a.Campo) continue;
            // A numeric column compares with the number the text converts
            // to, as the database does implicitly; a text that is no number
            // is the database's error.
            const std::string termoSQL =
                a.Numerico && !comoTexto ? "TO_NUMBER(:TERMO_PESQUISA)" : ":TERMO_PESQUISA";
            U_KORVA::SubstituiTextoSQL(*MainTable, a.Marcador,
                                       std::string(" AND ") + a.Coluna + comparacao + termoSQL + " ");
            MainTable->ParamByName("TERMO_PESQUISA").DataType = db::ftString;
            MainTable->ParamByName("TERMO_PESQUISA").SetAsString(valor);
        }
    }

    MainTable->ParamByName("DATA").DataType = db::ftDateTime;
    MainTable->ParamByName("DATA_FINAL").DataType = db::ftDateTime;
    const bool porChave = (campo == "Número Pedido" || campo == "Romaneio") && !termo.empty();
    if (!porChave) {
        U_KORVA::SubstituiTextoSQL(*MainTable, "/*FILTRO_DATA*/",
                                   " AND  DECODE(:TIPO_DATA, 0, TRUNC(PEDIDO.DATA_EMISSAO), "
                                   "TRUNC(PEDIDO.DATA_FATURAMENTO)) BETWEEN TRUNC(:DATA) AND TRUNC(:DATA_FINAL)");
        MainTable->ParamByName("TIPO_DATA").DataType = db::ftInteger;
        MainTable->ParamByName("TIPO_DATA").SetAsInteger(ComboTipoData->ItemIndex());
        rtl::TDateTime ini, fim;
        if (!U_KORVA::DatasPeriodo(ComboPeriodo->Text(), U_KORVA::RetornaDataServidor(), ini, fim)) {
            ini = rtl::DateOf(Data->Date());
            fim = rtl::DateOf(DataFinal->Date());
        }
        MainTable->ParamByName("DATA").SetAsDateTime(ini);
        MainTable->ParamByName("DATA_FINAL").SetAsDateTime(fim);

        const std::pair<vcl::TCheckBox*, const char*> situacoes[] = {
            {cbIncompletos, " 'Incompleto' "}, {cbPendentes, " 'Pendente' "},  {cbExpedidos, " 'Expedido' "},
            {cbEmExpedicao, " 'Em Expedição' "}, {cbAprovados, " 'Aprovado' "}, {cbCancelados, " 'Cancelado' "},
            {cbFaturados, " 'Faturado' "},     {cbReprovados, " 'Reprovado' "},
        };
        int marcados = 0;
        const std::string lista = Marcados(situacoes, marcados);
        if (marcados > 0 && marcados < 8)
            U_KORVA::SubstituiTextoSQL(*MainTable, "/*FILTRO_SITUACAO*/", " AND (SITUACAO_PED IN ( " + lista + " ) ) ");
    }

    if (ckbProducaoSobEncomenda->Checked() && pnlProducaoEncomenda->Visible()) {
        const std::pair<vcl::TCheckBox*, const char*> producao[] = {
            {ckbPlanejamento, " 'Planejamento' "},
            {ckbProduzindo, " 'Produzindo' "},
            {ckbFinalizado, " 'Finalizado' "},
            {ckbEstoque, " 'Estoque' "},
        };
        int marcados = 0;
        const std::string lista = Marcados(producao, marcados);
        if (marcados > 0 && marcados < 4)
            U_KORVA::SubstituiTextoSQL(*MainTable, "/*FILTRO_PRODUCAO_ENCOMENDA*/",
                                       " AND (DESCRICAO_SITUACAO_PRODUCAO IN ( " + lista + " ) ) ");
    }

    MainTable->ParamByName("SOMENTE_AGUARDANDO_LIBERACAO")
        .SetAsInteger(cb_somente_aguardando_liberacao->Enabled() && cb_somente_aguardando_liberacao->Checked() ? 1
                                                                                                                 : 0);
    BuscaPermissaoUsuario();
    MainTable->ParamByName("CONSULTA").SetAsInteger(origem == "CO" ? 1 : 0);
    MainTable->ParamByName("REGIAO_VENDA").SetAsInteger(0);
    MainTable->ParamByName("CODIGO_EQUIPE_VENDA").SetAsInteger(0);
    MainTable->ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaSelecionada());
    try {
        MainTable->Open();
        MainTable->First();
    } catch (...) {
        MainTable->Close();  // the list stays closed
        throw;
    }

    if (!MainTable->IsEmpty()) {
        const bool cancelado = MainTable->FieldByName("SITUACAO").AsString() == "C" &&
                               MainTable->FieldByName("SITUACAO_PEDIDO").AsString() == "CA" &&
                               MainTable->FieldByName("CONDICAO_PEDIDO").AsString() == "CANCELADO";
        B_Cancela->SetEnabled(!cancelado && Q_VerificaPermissao->FieldByName("CANCELAR_PEDIDO").AsInteger() == 1);
    } else {
        B_Cancela->SetEnabled(false);
    }
}

void TF_DigitacaoPedido::Localiza1Click(rtl::TObject*) { B_Localiza->Click(); }
