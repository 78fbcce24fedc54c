#include "finance/payables/U_Titulo_Pagar.h"

#include <functional>
#include <string>
#include <vector>

#include "db/DataSource.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar_DataPagamento.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/detail/Consultas.h"
#include "finance/payables/detail/Icones.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/BaseForms.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using vcl::Make;
using namespace payables_detail;

TF_Titulo_Pagar* F_Titulo_Pagar = nullptr;

namespace {

// The stored columns of the title, in the order the list reads them.
const char* const kColunasTitulo[] = {
    "SEQUENCIAL_TITULO_PAGAR", "CODIGO_OBJETO_CUSTO", "CODIGO_EMPENHO", "CODIGO_FORNECEDOR", "DATA_EMISSAO",
    "DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO", "VALOR", "NUMERO_TITULO", "MULTA", "MORA_DIARIA", "DESCONTO",
    "DATA_DESCONTO", "DATA_BAIXA", "VALOR_PAGO", "SEQUENCIAL_ESPECIE_TITULO", "ORIGEM", "JUSTIFICATIVA",
    "USUARIO_BAIXA", "ABATIMENTO", "DESPESAS", "CODIGO_EMPRESA", "CODIGO_INDICE", "NUMERO_TITULO_BANCO",
    "CODIGO_TIPO_BAIXA", "NUMERO_RECNO_DATAFLEX", "CODIGO_USUARIO", "CODIGO_BANCO", "DESCONTO_DIARIO",
    "SEQUENCIAL_NOTA_ENTRADA", "JUROS_MULTA", "JUROS_MORA", "FINALIDADE_CHEQUE", "OBSERVACAO", "FINALIDADE_TITULO",
    "CODIGO_REPRESENTANTE", "CODIGO_CLIENTE", "PEDIDO_CHEQUE", "CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR",
    "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR", "NOSSO_NUMERO",
    "ANO_NOSSO_NUMERO", "STATUS_PAGFOR", "DATA_BAIXA_PAGFOR", "CARTEIRA", "VALOR_DOCUMENTO", "FATOR_VENCIMENTO",
    "MODALIDADE_PAGAMENTO", "CAMPO_LIVRE", "FINALIDADE_DOC", "DIGITO_CODIGO_BARRA", "TIPO_DOCUMENTO",
    "USUARIO_APROVACAO_PAGTO", "DATA_APROVACAO_PAGTO", "INSTRUCAO", "ID_CONTRATO", "VALOR_JUROS",
    "SITUACAO_APROVACAO", "DOCUMENTO", "USUARIO_CRIACAO", "CODIGO_EMPRESA_LOCAL", "TIPO_CONTA",
    "USUARIO_REDIRECIONAMENTO", "DATA_INTEGRACAO", "DATA_ENVIO", "DATA_CRIACAO", "RAZAO_SOCIAL_FAVORECIDO",
    "TIPO_PESSOA_FAVORECIDO", "CNPJ_CPF_FAVORECIDO", "VALOR_CARTEIRA", "EXCLUIR_FLUXO_CAIXA",
    "DATA_REDIRECIONAMENTO", "TAXA_BOLETO", "TIPO_DESCONTO", "DATA_FECHAMENTO_CAMBIO", "VALOR_FECHAMENTO_CAMBIO",
    "COMPRA_GADO_APROVADA", "ID_INTEGRACAO_CONTABIL", "ID_BOLETIM_OCORRENCIA_DEV", "ID_BOLETIM_OCORRENCIA_GNRE",
    "SEQUENCIAL_TRIBUTACAO_ENTRADA", "CODIGO_FAVORECIDO", "ID_CTE_VIAGEM", "TITULO_ICMS_FRETE",
    "ID_ADIANTAMENTO_FORNECEDOR", "PAGAMENTO_ANTECIPADO_LIBERADO", "SEQUENCIAL_ROMANEIO", "OBSERVACAO_PAGFOR",
    "ID_CONTA_CORRENTE_ENTIDADE", "ID_CONTRATO_CAMBIO", "ID_ORDEM_VENDA"};

// The columns both write statements set, in their order.
const char* const kColunasGravadas[] = {
    "CODIGO_EMPENHO", "CODIGO_FORNECEDOR", "DATA_EMISSAO", "DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO", "VALOR",
    "NUMERO_TITULO", "MULTA", "MORA_DIARIA", "DESCONTO", "DATA_DESCONTO", "SEQUENCIAL_ESPECIE_TITULO", "ORIGEM",
    "ABATIMENTO", "DESPESAS", "CODIGO_EMPRESA", "CODIGO_INDICE", "NUMERO_TITULO_BANCO", "CODIGO_OBJETO_CUSTO",
    "CODIGO_BANCO", "DESCONTO_DIARIO", "JUROS_MULTA", "JUROS_MORA", "VALOR_JUROS", "OBSERVACAO", "USUARIO_CRIACAO",
    "CODIGO_EMPRESA_LOCAL", "MODALIDADE_PAGAMENTO", "CAMPO_LIVRE", "CODIGO_AGENCIA_FORNECEDOR",
    "DIGITO_AGENCIA_FORNECEDOR", "CODIGO_BANCO_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR",
    "TIPO_DOCUMENTO", "FINALIDADE_DOC", "TIPO_CONTA", "INSTRUCAO", "CARTEIRA", "FATOR_VENCIMENTO",
    "DIGITO_CODIGO_BARRA", "NOSSO_NUMERO", "RAZAO_SOCIAL_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO", "CNPJ_CPF_FAVORECIDO",
    "VALOR_DOCUMENTO", "VALOR_CARTEIRA", "ID_CONTRATO", "DOCUMENTO", "TAXA_BOLETO", "TIPO_DESCONTO",
    "DATA_FECHAMENTO_CAMBIO", "VALOR_FECHAMENTO_CAMBIO", "COMPRA_GADO_APROVADA", "ID_BOLETIM_OCORRENCIA_DEV",
    "ID_BOLETIM_OCORRENCIA_GNRE", "SEQUENCIAL_TRIBUTACAO_ENTRADA", "CODIGO_FAVORECIDO", "ID_CTE_VIAGEM",
    "OBSERVACAO_PAGFOR", "ID_CONTA_CORRENTE_ENTIDADE", "ID_CONTRATO_CAMBIO", "ID_ORDEM_VENDA"};
// Written only when the title is inserted.
const char* const kColunasSoInsercao[] = {"CODIGO_USUARIO", "SEQUENCIAL_NOTA_ENTRADA", "ID_ADIANTAMENTO_FORNECEDOR",
                                          "SEQUENCIAL_ROMANEIO"};

// The value a write statement stores for a column: dates without time,
// empty amounts as 0, an empty bank number as '.'.
std::string ValorGravado(const std::string& c, bool insercao) {
    for (const char* d : {"DATA_EMISSAO", "DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO", "DATA_DESCONTO"})
        if (c == d) return "TRUNC(:" + c + ")";
    for (const char* z : {"MULTA", "MORA_DIARIA", "ABATIMENTO", "DESPESAS", "DESCONTO_DIARIO", "JUROS_MULTA",
                          "JUROS_MORA", "VALOR_JUROS"})
        if (c == z) return "NVL(:" + c + ", 0)";
    if (c == "NUMERO_TITULO_BANCO") return "NVL(:NUMERO_TITULO_BANCO, '.')";
    if (insercao && c == "VALOR_DOCUMENTO") return "NVL(:VALOR_DOCUMENTO, 0)";
    if (!insercao && c == "VALOR_FECHAMENTO_CAMBIO") return "NVL(:VALOR_FECHAMENTO_CAMBIO, 0)";
    return ":" + c;
}

// One tagged block, stored switched off: its colons doubled so that its
// parameters are no parameters while it is a comment.
std::string Bloco(const std::string& tag, const std::string& condicao) {
    return "/*" + tag + "(R) " + U_KORVA::SubstituiTexto(condicao, ":", "::") + " " + tag + "(R)*/";
}

// The filter blocks of the title, each a line of its own; `comOrdemVenda`
// adds the sales-order blocks only the outer query has.
void Blocos(std::vector<std::string>& l, bool comOrdemVenda) {
    const char* const fixos[][2] = {
        {"CRITERIO-A", "AND T.DATA_BAIXA IS NULL"},
        {"CRITERIO-B", "AND T.DATA_VENCIMENTO >= :HOJE"},
        {"CRITERIO-C", "AND T.DATA_VENCIMENTO < :HOJE"},
        {"CRITERIO-D", "AND T.DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY')"},
        {"CRITERIO-F", "AND ((T.DATA_VENCIMENTO >= :HOJE) OR (T.DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY')))"},
        {"CRITERIO-U", "AND T.USUARIO_CRIACAO = :USUARIO"},
        {"CRITERIO-U2", "AND EXISTS (SELECT 1 FROM KORVA_FIN.ESPECIE_TITULO_USUARIO EU"
                        " WHERE EU.ID_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO AND EU.USUARIO = :USUARIO)"},
        {"CRITERIO-E", "AND T.CODIGO_EMPRESA = :EMPRESA"},
        {"CRITERIO-R", "AND T.DATA_BAIXA IS NULL AND EXISTS (SELECT 1 FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO IPE"
                       " WHERE IPE.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND IPE.RETORNO IS NULL)"},
        // The search blocks: one line, one "=", which the search replaces.
        {"CRITERIO-00", "AND T.NUMERO_TITULO = :NUMERO_TITULO"},
        {"CRITERIO-01", "AND T.SEQUENCIAL_TITULO_PAGAR = :CHAVE"},
        {"CRITERIO-02", "AND E.CODIGO_ESPECIE = :CODIGO_ESPECIE"},
        {"CRITERIO-03", "AND T.NUMERO_TITULO_BANCO = :NUMERO_TITULO_BANCO"},
        {"CRITERIO-04", "AND F.RAZAO_SOCIAL = :FAVORECIDO"},
        {"CRITERIO-05", "AND F.NOME_FANTASIA = :NOME_FANTASIA"},
        {"CRITERIO-06", "AND T.DATA_EMISSAO = :DATA_EMISSAO"},
        {"CRITERIO-07", "AND T.DATA_VENCIMENTO = :DATA_VENCIMENTO"},
        {"CRITERIO-08", "AND T.DATA_BAIXA = :DATA_BAIXA"},
        {"CRITERIO-09", "AND T.VALOR = :VALOR"},
        {"CRITERIO-10", "AND T.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"},
    };
    for (const auto& b : fixos) l.push_back("   " + Bloco(b[0], b[1]));
    if (!comOrdemVenda) return;
    l.push_back("   " + Bloco("CRITERIO-11", "AND OV.NUMERO_ORDEM_VENDA = :NUMERO_ORDEM_VENDA"));
    l.push_back("   " + Bloco("CRITERIO-12", "AND OV.NUMERO_REFERENCIA_FRIGORIFICO = :NUMERO_REFERENCIA_FRIGORIFICO"));
    l.push_back("   " + Bloco("CRITERIO-13", "AND OV.NUMERO_REFERENCIA_CLIENTE = :NUMERO_REFERENCIA_CLIENTE"));
}

// A payment column of the title: the one value of its payments, a word when
// they differ (nulls counted as 0).
std::string ColunaPagamento(const std::string& expr, const char* diversos, const char* nome) {
    return "       (SELECT DECODE(COUNT(DISTINCT NVL(" + expr + ", '0')), 0, NULL, 1, MAX(NVL(" + expr + ", '0')), '" +
           diversos + "')"
           " FROM KORVA_FIN.PAGAMENTO_TITULO PT, KORVA_FIN.MOVIMENTO_BANCARIO MB, KORVA_FIN.CONTA_CORRENTE CCP,"
           " KORVA_FIN.AGENCIA AGP"
           " WHERE PT.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
           " AND MB.SEQUENCIAL_MOVIMENTO_BANCARIO(+) = PT.SEQUENCIAL_MOVIMENTO_BANCARIO"
           " AND CCP.SEQUENCIAL_CONTA_CORRENTE(+) = MB.SEQUENCIAL_CONTA_CORRENTE"
           " AND AGP.SEQUENCIAL_AGENCIA(+) = CCP.SEQUENCIAL_AGENCIA) " +
           nome + ",";
}

// The user and the date of the latest approval event of a kind.
std::string ColunasAprovacao(const char* tipo, const char* usuario, const char* data) {
    const std::string ultimo = " FROM KORVA_FIN.TITULO_PAGAR_APROVACAO A WHERE A.ID_TITULO_PAGAR_APROVACAO ="
                               " (SELECT MAX(A2.ID_TITULO_PAGAR_APROVACAO) FROM KORVA_FIN.TITULO_PAGAR_APROVACAO A2"
                               " WHERE A2.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND A2.TIPO = '" +
                               std::string(tipo) + "'))";
    return std::string("       (SELECT A.USUARIO") + ultimo + " " + usuario + ",\n" +
           "       (SELECT TO_CHAR(A.DATA, 'DD/MM/YYYY HH24:MI:SS')" + ultimo + " " + data + ",";
}

// One branch of the sales-order references: the titles of an inbound note
// and the orders of its invoices.
void RamoOrdemVenda(std::vector<std::string>& l, bool porVencimentos) {
    l.push_back("         SELECT T.SEQUENCIAL_TITULO_PAGAR, O.ID_ORDEM_VENDA, O.NUMERO_REFERENCIA_FRIGORIFICO,"
                " O.NUMERO_REFERENCIA_CLIENTE");
    l.push_back("           FROM KORVA_FIN.TITULO_PAGAR T, KORVA_MAT.FORNECEDOR F, KORVA_FIN.ESPECIE_TITULO E,");
    l.push_back(std::string("                ") + (porVencimentos ? "KORVA_MAT.VENCIMENTOS_NOTA VN, " : "") +
                "KORVA_MAT.NOTA_ENTRADA_INVOICE NEI, KORVA_VEN.INVOICE INV, KORVA_VEN.ORDEM_VENDA O");
    if (porVencimentos) {
        l.push_back("          WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR");
        l.push_back("            AND NEI.SEQUENCIAL_NOTA_ENTRADA = VN.SEQUENCIAL_NOTA_ENTRADA");
    } else {
        l.push_back("          WHERE NEI.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA");
        l.push_back("            AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA VN"
                    " WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)");
    }
    l.push_back("            AND INV.ID_INVOICE = NEI.ID_INVOICE AND O.ID_ORDEM_VENDA = INV.ID_ORDEM_VENDA");
    l.push_back("            AND F.CODIGO_FORNECEDOR(+) = T.CODIGO_FORNECEDOR");
    l.push_back("            AND E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO");
    Blocos(l, false);
}

// The list of titles as designed.
std::vector<std::string> TextoTituloPagar() {
    std::vector<std::string> l;
    const std::string taxa = "KORVA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE)";
    const std::string nacional = "(SELECT CK.MOEDA_NACIONAL FROM KORVA.CONFIG_KORVA CK)";
    const std::string cambio = "DECODE(T.ORIGEM, 'T', NVL(CC.VALOR_CAMBIO, " + taxa + "), " + taxa + ")";
    const std::string liquidado =
        "ROUND(KORVA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE, T.CODIGO_INDICE), 2)";
    const std::string atualizado = "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE)";
    const std::string estrangeiro = "DECODE(T.CODIGO_INDICE, " + nacional + ", 0, 1) = 1";

    l.push_back("SELECT /*PRG #4043*/");
    std::string colunas;
    for (const char* c : kColunasTitulo) {
        if (colunas.size() > 80) {
            l.push_back("       " + colunas);
            colunas.clear();
        }
        colunas += std::string("T.") + c + ", ";
    }
    l.push_back("       " + colunas);
    l.push_back("       E.CODIGO_ESPECIE, F.RAZAO_SOCIAL FAVORECIDO, I.MASCARA, I.CIFRA, I.DESCRICAO DESCRICAO_INDICE,");
    l.push_back("       F.CODIGO_BANCO CODIGO_BANCO_F, F.CODIGO_AGENCIA CODIGO_AGENCIA_F, F.DIGITO_AGENCIA DIGITO_AGENCIA_F,");
    l.push_back("       F.CONTA_CORRENTE_FORNECEDOR CONTA_CORRENTE_F, F.DIGITO_CONTA_CORRENTE DIGITO_CONTA_CORRENTE_F,");
    l.push_back("       F.NOME_FANTASIA NOME_FANTASIA_FORNECEDOR, FAVORECIDO.RAZAO_SOCIAL RAZAO_FAVORECIDO,");
    l.push_back("       P.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, LOCAL.RAZAO_SOCIAL RAZAO_SOCIAL_LOCAL,");
    l.push_back("       E.DESCRICAO DESCRICAO_ESPECIE_TITULO, B.NOME NOME_BANCO,");
    // A customer's title names the customer as its partner.
    l.push_back("       DECODE(T.CODIGO_CLIENTE, NULL, F.CGC, L.CGC) CGC_FORNECEDOR,");
    l.push_back("       DECODE(T.CODIGO_CLIENTE, NULL, F.RAZAO_SOCIAL, L.RAZAO_SOCIAL) RAZAO_SOCIAL_FORNECEDOR,");
    l.push_back("       DECODE(T.CODIGO_CLIENTE, NULL, F.TIPO_PESSOA, L.TIPO_PESSOA) TIPO_PESSOA_FORNECEDOR,");
    l.push_back("       DECODE(T.CODIGO_CLIENTE, NULL, T.CODIGO_FORNECEDOR, T.CODIGO_CLIENTE) CODIGO_CLIENTE_FORNECEDOR,");
    // Money, in the title's currency and in the national one.
    l.push_back("       CASE WHEN " + estrangeiro + " THEN T.VALOR * " + cambio + " ELSE T.VALOR END VALOR_TITULO,");
    l.push_back("       TO_CHAR(:HOJE, 'DD/MM/YYYY') || ' - ' || TO_CHAR(" + taxa + ", 'FM9990D000') COTACAO_DIA,");
    l.push_back("       " + atualizado + " VALOR_LIQUIDO,");
    l.push_back("       CASE WHEN " + estrangeiro + " THEN (T.VALOR - " + liquidado + ") * " + taxa + " ELSE " +
                atualizado + " END VALOR_ATUALIZADO,");
    l.push_back("       CASE WHEN " + estrangeiro + " THEN T.VALOR - " + liquidado + " ELSE " + atualizado +
                " / NULLIF(" + taxa + ", 0) END VALOR_ATUALIZADO_DOLAR,");
    l.push_back("       " + liquidado + " VALOR_LIQUIDO_DOLAR,");
    l.push_back("       KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE) VALOR_ABERTO,");
    l.push_back("       " + cambio + " VALOR_CAMBIO, " + taxa + " COTACAO_HOJE, T.VALOR VALOR_TOTAL,");
    l.push_back("       (SELECT COUNT(*) FROM KORVA_FIN.CONTRATO_CAMBIO X"
                " WHERE X.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) CONTRATO_CAMBIO,");
    // Approval.
    l.push_back(ColunasAprovacao("V", "USUARIO_VISTO", "DATA_VISTO"));
    l.push_back(ColunasAprovacao("A", "USUARIO_APROVACAO", "DATA_APROVACAO"));
    l.push_back("       (SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR_APROVACAO A"
                " WHERE A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND A.TIPO = 'A') EXISTE_APROVACAO,");
    l.push_back("       (SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR_APROVACAO A"
                " WHERE A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND A.TIPO = 'V') EXISTE_VISTO,");
    l.push_back("       DECODE(T.SITUACAO_APROVACAO, 'N', 'Pendente', 'V', 'Vistado', 'A', 'Aprovado', 'R', 'Não Aprovado')"
                " SITUACAO,");
    // Sent to the bank's electronic payment and not answered yet.
    l.push_back("       CASE WHEN T.DATA_BAIXA IS NULL AND EXISTS (SELECT 1 FROM KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO IPE"
                " WHERE IPE.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND IPE.RETORNO IS NULL)"
                " THEN 1 ELSE 0 END RETORNO,");
    l.push_back("       TO_CHAR(T.DATA_REDIRECIONAMENTO, 'DD/MM/YYYY HH24:MI:SS') DATA_HORA_REDIRECIONAMENTO,");
    l.push_back("       DECODE(T.TIPO_DESCONTO, 'P', '%', 'V', '$') DESC_TIPO_DESCONTO,");
    // Payments.
    l.push_back("       (SELECT DECODE(COUNT(DISTINCT M.DESCRICAO_MODALIDADE), 0, NULL, 1, MAX(M.DESCRICAO_MODALIDADE),"
                " 'DIVERSAS') FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE M"
                " WHERE M.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) DESCRICAO_MODALIDADE_PAGAMENTO,");
    l.push_back(ColunaPagamento("TO_CHAR(AGP.CODIGO_BANCO)", "DIVERSOS", "CODIGO_BANCO_PAGAMENTO"));
    l.push_back(ColunaPagamento("AGP.CODIGO_AGENCIA", "DIVERSAS", "CODIGO_AGENCIA_PAGAMENTO"));
    l.push_back(ColunaPagamento("CCP.NUMERO_CONTA", "DIVERSAS", "NUMERO_CONTA_PAGAMENTO"));
    l.push_back(ColunaPagamento("'(' || MB.CODIGO_ESPECIE_MOVIMENTO || ') ' || MB.DOCUMENTO", "DIVERSOS",
                                "DOCUMENTO_PAGAMENTO"));
    // The payee's bank account, else the payee's own data.
    l.push_back("       NVL(F_FAV_CCE.CGC, FAVORECIDO.CGC) CGC_FAVORECIDO,");
    l.push_back("       CASE WHEN CCE.ID_CONTA_CORRENTE_ENTIDADE IS NOT NULL THEN CCE.CODIGO_BANCO || '-' || BFAV_CCE.NOME"
                " WHEN FAVORECIDO.CODIGO_BANCO IS NOT NULL THEN FAVORECIDO.CODIGO_BANCO || '-' || BFAV.NOME END BANCO_FAV,");
    l.push_back("       CASE WHEN CCE.ID_CONTA_CORRENTE_ENTIDADE IS NOT NULL THEN CCE.AGENCIA || '-' || CCE.DIGITO_AGENCIA"
                " WHEN FAVORECIDO.CODIGO_AGENCIA IS NOT NULL THEN FAVORECIDO.CODIGO_AGENCIA || '-' ||"
                " FAVORECIDO.DIGITO_AGENCIA END CODIGO_AGENCIA_FAV,");
    l.push_back("       CASE WHEN CCE.ID_CONTA_CORRENTE_ENTIDADE IS NOT NULL THEN CCE.CONTA || '-' || CCE.DIGITO_CONTA"
                " WHEN FAVORECIDO.CONTA_CORRENTE_FORNECEDOR IS NOT NULL THEN FAVORECIDO.CONTA_CORRENTE_FORNECEDOR || '-' ||"
                " FAVORECIDO.DIGITO_CONTA_CORRENTE END CONTA_CORRENTE_FAV,");
    l.push_back("       NVL(CCE.TIPO_PESSOA_FAVORECIDO, FAVORECIDO.TIPO_PESSOA) TIPO_PESSOA_FAVORECIDO_CCE,");
    l.push_back("       NVL(CCE.CODIGO_BANCO, FAVORECIDO.CODIGO_BANCO) CODIGO_BANCO_FAVORECIDO_CCE,");
    l.push_back("       NVL(CCE.CONTA, FAVORECIDO.CONTA_CORRENTE_FORNECEDOR) CONTA_FAVORECIDO_CCE,");
    l.push_back("       NVL(CCE.DIGITO_CONTA, FAVORECIDO.DIGITO_CONTA_CORRENTE) DIGITO_CONTA_FAVORECIDO_CCE,");
    l.push_back("       NVL(CCE.AGENCIA, FAVORECIDO.CODIGO_AGENCIA) AGENCIA_FAVORECIDO_CCE,");
    l.push_back("       NVL(CCE.DIGITO_AGENCIA, FAVORECIDO.DIGITO_AGENCIA) DIGITO_AGENCIA_CCE,");
    // Sales-order references.
    l.push_back("       OV.NUMERO_ORDEM_VENDA, OV.NUMERO_REFERENCIA_FRIGORIFICO, OV.NUMERO_REFERENCIA_CLIENTE,");
    // The parameters as the list was opened with them.
    l.push_back("       :ABERTO P_ABERTO, :VENCIDO P_VENCIDO, :LIQUIDADO P_LIQUIDADO, :CHAVE P_CHAVE, :HOJE P_HOJE,");
    l.push_back("       :USUARIO USUARIO, :EMPRESA P_EMPRESA, :NUMERO_TITULO P_NUMERO_TITULO,");
    l.push_back("       :CODIGO_ESPECIE P_CODIGO_ESPECIE, :NUMERO_TITULO_BANCO P_NUMERO_TITULO_BANCO,");
    l.push_back("       :FAVORECIDO P_FAVORECIDO, :NOME_FANTASIA P_NOME_FANTASIA, :DATA_EMISSAO P_DATA_EMISSAO,");
    l.push_back("       :DATA_VENCIMENTO P_DATA_VENCIMENTO, :DATA_BAIXA P_DATA_BAIXA, :VALOR P_VALOR,");
    l.push_back("       :CODIGO_FORNECEDOR P_CODIGO_FORNECEDOR, :RETORNO_PAGFOR P_RETORNO_PAGFOR,");
    l.push_back("       :NUMERO_ORDEM_VENDA P_NUMERO_ORDEM_VENDA, :NUMERO_REFERENCIA_FRIGORIFICO P_NUMERO_REF_FRIGORIFICO,");
    l.push_back("       :NUMERO_REFERENCIA_CLIENTE P_NUMERO_REFERENCIA_CLIENTE");
    l.push_back("  FROM KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.INDICE I, KORVA_FIN.ESPECIE_TITULO E, KORVA_FIS.EMPRESA P,");
    l.push_back("       KORVA_FIS.EMPRESA LOCAL, KORVA_FIN.BANCO B, KORVA_MAT.FORNECEDOR F, KORVA_MAT.FORNECEDOR FAVORECIDO,");
    l.push_back("       KORVA_FIN.CLIENTE L, KORVA_FIN.CONTRATO_CAMBIO CC, KORVA_FIN.CONTA_CORRENTE_ENTIDADE CCE,");
    l.push_back("       KORVA_MAT.FORNECEDOR F_FAV_CCE, KORVA_FIN.BANCO BFAV, KORVA_FIN.BANCO BFAV_CCE,");
    l.push_back("       (SELECT X.SEQUENCIAL_TITULO_PAGAR,");
    l.push_back("               CAST(WM_CONCAT(DISTINCT X.ID_ORDEM_VENDA) AS VARCHAR2(100)) NUMERO_ORDEM_VENDA,");
    l.push_back("               CAST(WM_CONCAT(DISTINCT X.NUMERO_REFERENCIA_FRIGORIFICO) AS VARCHAR2(100))"
                " NUMERO_REFERENCIA_FRIGORIFICO,");
    l.push_back("               CAST(WM_CONCAT(DISTINCT X.NUMERO_REFERENCIA_CLIENTE) AS VARCHAR2(100))"
                " NUMERO_REFERENCIA_CLIENTE");
    l.push_back("          FROM (");
    RamoOrdemVenda(l, false);
    l.push_back("         UNION ALL");
    RamoOrdemVenda(l, true);
    l.push_back("               ) X");
    l.push_back("         GROUP BY X.SEQUENCIAL_TITULO_PAGAR) OV");
    l.push_back(" WHERE I.CODIGO_INDICE = T.CODIGO_INDICE");
    l.push_back("   AND E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO");
    l.push_back("   AND P.CODIGO_EMPRESA = T.CODIGO_EMPRESA");
    l.push_back("   AND LOCAL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL");
    l.push_back("   AND B.CODIGO_BANCO(+) = T.CODIGO_BANCO");
    l.push_back("   AND F.CODIGO_FORNECEDOR(+) = T.CODIGO_FORNECEDOR");
    l.push_back("   AND FAVORECIDO.CODIGO_FORNECEDOR(+) = T.CODIGO_FAVORECIDO");
    l.push_back("   AND L.CODIGO_CLIENTE(+) = T.CODIGO_CLIENTE");
    l.push_back("   AND CC.ID_CONTRATO_CAMBIO(+) = T.ID_CONTRATO_CAMBIO");
    l.push_back("   AND CCE.ID_CONTA_CORRENTE_ENTIDADE(+) = T.ID_CONTA_CORRENTE_ENTIDADE");
    l.push_back("   AND F_FAV_CCE.ID_ENTIDADE(+) = CCE.ID_ENTIDADE_FAVORECIDO");
    l.push_back("   AND BFAV.CODIGO_BANCO(+) = FAVORECIDO.CODIGO_BANCO");
    l.push_back("   AND BFAV_CCE.CODIGO_BANCO(+) = CCE.CODIGO_BANCO");
    l.push_back("   AND OV.SEQUENCIAL_TITULO_PAGAR(+) = T.SEQUENCIAL_TITULO_PAGAR");
    l.push_back("   AND T.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS EP)");
    l.push_back("   AND LOCAL.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS EP)");
    Blocos(l, true);
    l.push_back("/* Clausula ORDER BY */");
    l.push_back("ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_PAGAR");
    return l;
}

// Every tag of the list's filter blocks.
std::vector<std::string> TodasAsMarcas() {
    std::vector<std::string> m = {"CRITERIO-A", "CRITERIO-B", "CRITERIO-C",  "CRITERIO-D", "CRITERIO-F",
                                  "CRITERIO-U", "CRITERIO-U2", "CRITERIO-E", "CRITERIO-R"};
    for (int i = 0; i <= 13; ++i) m.push_back("CRITERIO-" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    return m;
}

// The field choices of the search with their parameters and conversions.
enum class Conversao { Texto, Numero, Data };
struct CampoPesquisa {
    const char* Caption;
    const char* Parametro;
    Conversao Tipo;
};
const CampoPesquisa kCamposPesquisa[] = {
    {"Numero_Titulo", "NUMERO_TITULO", Conversao::Texto},
    {"Sequencial_Titulo_Pagar", "CHAVE", Conversao::Numero},
    {"Codigo_Especie", "CODIGO_ESPECIE", Conversao::Texto},
    {"Numero_Titulo_Banco", "NUMERO_TITULO_BANCO", Conversao::Texto},
    {"Favorecido", "FAVORECIDO", Conversao::Texto},
    {"Nome_Fantasia_Fornecedor", "NOME_FANTASIA", Conversao::Texto},
    {"Data_Emissao", "DATA_EMISSAO", Conversao::Data},
    {"Data_Vencimento", "DATA_VENCIMENTO", Conversao::Data},
    {"Data_Baixa", "DATA_BAIXA", Conversao::Data},
    {"Valor", "VALOR", Conversao::Numero},
    {"Código Fornecedor", "CODIGO_FORNECEDOR", Conversao::Texto},
    {"No. Ordem Venda", "NUMERO_ORDEM_VENDA", Conversao::Texto},
    {"No. Referência Frigorifico", "NUMERO_REFERENCIA_FRIGORIFICO", Conversao::Texto},
    {"No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", Conversao::Texto},
};
const char* const kOperadoresTexto = "Contendo,Iniciado,Finalizado,=,<,<=,>,>=,<>";
const char* const kOperadoresValor = "=,<,<=,>,>=,<>";

// The status parameters' blocks: open, paid and overdue ticked or not.
std::vector<std::string> BlocosSituacao(bool aberto, bool liquidado, bool vencido) {
    if (aberto && !liquidado && !vencido) return {"CRITERIO-A", "CRITERIO-B"};
    if (aberto && liquidado && !vencido) return {"CRITERIO-F"};
    if (aberto && !liquidado && vencido) return {"CRITERIO-A"};
    if (!aberto && liquidado && !vencido) return {"CRITERIO-D"};
    if (!aberto && liquidado && vencido) return {"CRITERIO-C"};
    if (!aberto && !liquidado && vencido) return {"CRITERIO-A", "CRITERIO-C"};
    return {};  // all three, or none: every state
}

struct ColunaGrade {
    const char* Campo;
    const char* Titulo;
    int Largura;
};
const ColunaGrade kColunasGrade[] = {
    {"CODIGO_EMPRESA", "Empresa", 50},
    {"SEQUENCIAL_TITULO_PAGAR", "Chave", 60},
    {"CODIGO_ESPECIE", "Espécie", 50},
    {"NUMERO_TITULO", "Número", 90},
    {"CODIGO_FORNECEDOR", "Fornecedor", 70},
    {"RAZAO_SOCIAL_FORNECEDOR", "Favorecido", 220},
    {"DATA_VENCIMENTO", "Vencimento", 76},
    {"CIFRA", "Moeda", 44},
    {"VALOR", "Valor", 90},
    {"SITUACAO", "Situação", 80},
    {"RETORNO", "PagFor", 40},
    {"VALOR_ATUALIZADO", "Valor Atualizado", 100},
    {"VALOR_PAGO", "Valor Pago", 90},
    {"NUMERO_TITULO_BANCO", "Nº Título Banco", 100},
    {"DATA_VENCIMENTO_ORIGINAL", "Vencto Original", 90},
    {"DATA_BAIXA", "Liquidação", 76},
    {"CODIGO_TIPO_BAIXA", "Tipo Baixa", 70},
    {"DESCRICAO_MODALIDADE_PAGAMENTO", "Modalidade Pagamento", 150},
    {"CODIGO_BANCO_PAGAMENTO", "Banco Pagamento", 100},
    {"CODIGO_AGENCIA_PAGAMENTO", "Agência Pagamento", 100},
    {"NUMERO_CONTA_PAGAMENTO", "Conta Corrente Pagamento", 140},
    {"DOCUMENTO_PAGAMENTO", "Documento Pagamento", 140},
    {"NUMERO_ORDEM_VENDA", "No. Ordem Venda", 110},
    {"NUMERO_REFERENCIA_FRIGORIFICO", "No. Referência Frigorífico", 150},
    {"NUMERO_REFERENCIA_CLIENTE", "No. Frigorífico Cliente", 150},
};
constexpr int kColunaPagFor = 10;

}  // namespace

TF_Titulo_Pagar::TF_Titulo_Pagar(rtl::TComponent* AOwner) : TF_EntryGrid2(AOwner) {
    using namespace vcl;
    SetName("F_Titulo_Pagar");
    SetCaption("Título a Pagar");
    Width = 1010;
    Height = 620;
    ClearOnFree(F_Titulo_Pagar);

    // ---- the list and its writes
    Q_TituloPagar = NovaConsultaGravavel(this, "Q_TituloPagar", "UpdateSQL1", "DS_TituloPagar", UpdateSQL1, DS_TituloPagar);
    for (const std::string& linha : TextoTituloPagar()) Q_TituloPagar->SQL().Add(linha);
    std::string altera, insereColunas = "SEQUENCIAL_TITULO_PAGAR", insereValores = ":SEQUENCIAL_TITULO_PAGAR";
    for (const char* c : kColunasGravadas) {
        altera += std::string(altera.empty() ? "" : ",\n       ") + c + " = " + ValorGravado(c, false);
        insereColunas += std::string(", ") + c;
        insereValores += ", " + ValorGravado(c, true);
    }
    for (const char* c : kColunasSoInsercao) {
        insereColunas += std::string(", ") + c;
        insereValores += ", " + ValorGravado(c, true);
    }
    UpdateSQL1->ModifySQL().Add("UPDATE /*PRG #4043*/ KORVA_FIN.TITULO_PAGAR");
    UpdateSQL1->ModifySQL().Add("   SET " + altera);
    UpdateSQL1->ModifySQL().Add(" WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR");
    UpdateSQL1->InsertSQL().Add("INSERT /*PRG #4043*/ INTO KORVA_FIN.TITULO_PAGAR (" + insereColunas + ")");
    UpdateSQL1->InsertSQL().Add("VALUES (" + insereValores + ")");
    UpdateSQL1->DeleteSQL().Add("DELETE /*PRG #4043*/ FROM KORVA_FIN.TITULO_PAGAR");
    UpdateSQL1->DeleteSQL().Add(" WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR");

    Q_Empresa = NovaConsulta(this, "Q_Empresa",
                         {"SELECT /*PRG #4043*/ CODIGO_EMPRESA, RAZAO_SOCIAL FROM (",
                          "SELECT E.CODIGO_EMPRESA, '(' || TO_CHAR(E.CODIGO_EMPRESA, '09') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL",
                          "  FROM KORVA_FIS.EMPRESA E", " WHERE KORVA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1",
                          "UNION ALL", "SELECT 0 CODIGO_EMPRESA, '<Todas>' RAZAO_SOCIAL FROM DUAL", ")",
                          "ORDER BY RAZAO_SOCIAL"});
    DS_Empresa = NovaFonte(this, "DS_Empresa", Q_Empresa);
    Q_BloqueiaAlteracaoTitulo =
        NovaConsulta(this, "Q_BloqueiaAlteracaoTitulo",
                 {"SELECT /*PRG #4043*/ ALTERA_TITULO_PAGAR FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    Q_Ocorrencias = NovaConsulta(this, "Q_Ocorrencias",
                             {"SELECT /*PRG #4043*/ SUM(TO_NUMBER(H.COMPLEMENTO)) \"complemento\"",
                              "  FROM KORVA_FIN.HISTORICO_OCORRENCIA H, KORVA_FIN.OCORRENCIA_PAGAR O",
                              " WHERE H.ID_OCORRENCIA_PAGAR = O.ID_OCORRENCIA_PAGAR",
                              "   AND H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR",
                              "   AND O.TIPO_COMPLEMENTO = 'N' AND O.CAMPO_MODIFICACAO = 'A'",
                              "   AND O.TIPO_MODIFICACAO = 'A' AND O.ATUALIZA_TITULO = 1"});
    Q_ValidaEmpresa = NovaConsulta(this, "Q_ValidaEmpresa",
                               {"SELECT /*PRG #4043*/ EP.CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS EP",
                                " WHERE EP.CODIGO_EMPRESA = :CODIGO_EMPRESA"});

    // ---- the search bar
    Panel1 = Make<TPanel>(this, this, "Panel1").Align(alTop).Height(72);
    Make<TLabel>(this, Panel1, "lblEmpresa").Caption("Empresa").Pos(8, 4);
    Combo_Empresa = Make<TDBLookupComboBox>(this, Panel1, "Combo_Empresa").Bounds(8, 20, 300, 21);
    Combo_Empresa->SetListSource(DS_Empresa);
    Combo_Empresa->KeyField = "CODIGO_EMPRESA";
    Combo_Empresa->ListField = "RAZAO_SOCIAL";
    CheckBox1 = Make<TCheckBox>(this, Panel1, "CheckBox1").Caption("Abertos").Bounds(8, 48, 70, 17);
    CheckBox1->SetChecked(true);
    CheckBox2 = Make<TCheckBox>(this, Panel1, "CheckBox2").Caption("Liquidados").Bounds(84, 48, 80, 17);
    CheckBox3 = Make<TCheckBox>(this, Panel1, "CheckBox3").Caption("Vencidos").Bounds(170, 48, 74, 17);
    CheckBox4 = Make<TCheckBox>(this, Panel1, "CheckBox4").Caption("PagFor").Bounds(250, 48, 64, 17);
    Make<TLabel>(this, Panel1, "lblCampo").Caption("Campo").Pos(320, 4);
    ComboBox1 = Make<TComboBox>(this, Panel1, "ComboBox1").Bounds(320, 20, 170, 21);
    ComboBox1->Style = csDropDownList;
    for (const CampoPesquisa& c : kCamposPesquisa) ComboBox1->Items.Add(c.Caption);
    Make<TLabel>(this, Panel1, "lblOperador").Caption("Operador").Pos(496, 4);
    ComboBox2 = Make<TComboBox>(this, Panel1, "ComboBox2").Bounds(496, 20, 90, 21);
    ComboBox2->Style = csDropDownList;
    Make<TLabel>(this, Panel1, "lblPesquisa").Caption("Pesquisa").Pos(592, 4);
    Word_Search = Make<TEdit>(this, Panel1, "Word_Search").Bounds(592, 20, 180, 21);
    B_Pesquisa = Make<TSpeedButton>(this, Panel1, "B_Pesquisa").Caption("Pesquisa").Hint("Pesquisa (F9)").Bounds(778, 18, 80, 25);
    RadioGroup1 = Make<TRadioGroup>(this, Panel1, "RadioGroup1").Bounds(864, 0, 130, 70);
    for (const char* c : {"&Maiúsculas", "Mi&núsculas", "&Idêntico"}) RadioGroup1->Items.Add(c);
    RadioGroup1->SetItemIndex(0);

    // ---- the tool bar's own buttons
    B_Recibo = Make<TSpeedButton>(this, ToolBar1, "B_Recibo").Caption("&Recibo").Size(67, 26).Hint("Imprime o recibo de pagamento");
    B_SolicitacaoCheque = Make<TSpeedButton>(this, ToolBar1, "B_SolicitacaoCheque")
                              .Caption("Solicitação de C&heque").Size(130, 26).Visible(false);
    foundation_detail::ToolButtonLook(B_Recibo);
    foundation_detail::ToolButtonLook(B_SolicitacaoCheque);
    B_Print->SetEnabled(true);

    // ---- the grid
    ImageList1 = Make<TImageList>(this, "ImageList1");
    ImageList1->Add(payables_detail::IconePagForEnviado());
    ImageList1->Add(payables_detail::IconePagForNaoEnviado());
    DBGrid1 = Make<TDBGrid>(this, this, "DBGrid1").Align(alClient);
    DBGrid1->SetDataSource(DS_TituloPagar);
    DBGrid1->ReadOnly = true;
    DBGrid1->SetOptions({dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgMultiSelect});
    DBGrid1->DefaultDrawing = false;
    for (const ColunaGrade& c : kColunasGrade) {
        TColumn* col = DBGrid1->Columns.Add();
        col->FieldName = c.Campo;
        col->Title.SetCaption(c.Titulo);
        col->Width = c.Largura;
    }
    DBGrid1->Columns[kColunaPagFor]->Alignment = taCenter;
    Grid = DBGrid1;

    OnCreate = rtl::Bind(this, &TF_Titulo_Pagar::FormCreate);
    OnShow = rtl::Bind(this, &TF_Titulo_Pagar::FormShow);
    OnDestroy = rtl::Bind(this, &TF_Titulo_Pagar::FormDestroy);
    OnKeyDown = rtl::Bind(this, &TF_Titulo_Pagar::FormKeyDown);
    OnKeyPress = rtl::Bind(this, &TF_Titulo_Pagar::FormKeyPress);
    B_Novo->OnClick = rtl::Bind(this, &TF_Titulo_Pagar::B_NovoClick);
    B_Altera->OnClick = rtl::Bind(this, &TF_Titulo_Pagar::B_AlteraClick);
    B_Exclui->OnClick = rtl::Bind(this, &TF_Titulo_Pagar::B_ExcluiClick);
    B_Print->OnClick = rtl::Bind(this, &TF_Titulo_Pagar::B_PrintClick);
    B_Pesquisa->OnClick = rtl::Bind(this, &TF_Titulo_Pagar::B_PesquisaClick);
    B_SolicitacaoCheque->OnClick = rtl::Bind(this, &TF_Titulo_Pagar::B_SolicitacaoChequeClick);
    B_Recibo->OnClick = rtl::Bind(this, &TF_Titulo_Pagar::B_ReciboClick);
    Combo_Empresa->OnCloseUp = rtl::Bind(this, &TF_Titulo_Pagar::Combo_EmpresaCloseUp);
    ComboBox1->OnChange = rtl::Bind(this, &TF_Titulo_Pagar::ComboBox1Change);
    CheckBox2->OnClick = rtl::Bind(this, &TF_Titulo_Pagar::CheckBox2Click);
    CheckBox4->OnClick = rtl::Bind(this, &TF_Titulo_Pagar::CheckBox4Click);
    DBGrid1->OnDblClick = rtl::Bind(this, &TF_Titulo_Pagar::DBGrid1DblClick);
    DBGrid1->OnDrawColumnCell = rtl::Bind(this, &TF_Titulo_Pagar::DBGrid1DrawColumnCell);
    DBGrid1->OnMouseUp = [this](rtl::TObject* Sender, TMouseButton, TShiftState, int, int) { DBGrid1MouseUp(Sender); };
    DBGrid1->OnTitleClick = [this](TColumn* Column) { OnCliqueTitulo(Column); };
    Q_TituloPagar->BeforeOpen = rtl::Bind(this, &TF_Titulo_Pagar::Q_TituloPagarBeforeOpen);
    Q_TituloPagar->AfterOpen = rtl::Bind(this, &TF_Titulo_Pagar::Q_TituloPagarAfterOpen);
    Q_TituloPagar->AfterInsert = rtl::Bind(this, &TF_Titulo_Pagar::Q_TituloPagarAfterInsert);
    Q_TituloPagar->BeforeEdit = rtl::Bind(this, &TF_Titulo_Pagar::Q_TituloPagarBeforeEdit);
    Q_TituloPagar->AfterEdit = rtl::Bind(this, &TF_Titulo_Pagar::Q_TituloPagarAfterEdit);
    Q_TituloPagar->BeforePost = rtl::Bind(this, &TF_Titulo_Pagar::Q_TituloPagarBeforePost);
    Q_TituloPagar->AfterPost = rtl::Bind(this, &TF_Titulo_Pagar::Q_TituloPagarAfterPost);
    Q_TituloPagar->BeforeDelete = rtl::Bind(this, &TF_Titulo_Pagar::Q_TituloPagarBeforeDelete);
    Q_TituloPagar->AfterScroll = rtl::Bind(this, &TF_Titulo_Pagar::Q_TituloPagarAfterScroll);

    MontaRelatorio();
}

// ---- creation, show, destruction ------------------------------------------------------

void TF_Titulo_Pagar::FormCreate(rtl::TObject* Sender) {
    TF_EntryGrid2::FormCreate(Sender);
    rtl::TComponent::FreeAndNil(F_Titulo_Pagar_Detalhe);
    vcl::CreateForm<TF_Titulo_Pagar_Detalhe>(this, F_Titulo_Pagar_Detalhe);
    rtl::TComponent::FreeAndNil(F_Titulo_Pagar_DataPagamento);
    vcl::CreateForm<TF_Titulo_Pagar_DataPagamento>(this, F_Titulo_Pagar_DataPagamento);
    MainTable = Q_TituloPagar;
    F_Titulo_Pagar_Detalhe->MainTable = Q_TituloPagar;
    v_origem = "O";
    vCapitalGiro = false;
    sql_titulo_pagar = Q_TituloPagar->SQL().Text();
    Q_BloqueiaAlteracaoTitulo->Close();
    Q_BloqueiaAlteracaoTitulo->ParamByName("CODIGO_EMPRESA").SetValue(U_KORVA::RetornaEmpresa());
    Q_BloqueiaAlteracaoTitulo->Open();
}

void TF_Titulo_Pagar::FormShow(rtl::TObject* Sender) {
    Q_Empresa->Close();
    Q_Empresa->Open();
    Combo_Empresa->SetKeyValue(rtl::Variant(0.0));
    ComboBox1->SetItemIndex(0);
    ComboBox1Change(ComboBox1);
    B_PesquisaClick(B_Pesquisa);
    B_Recibo->SetVisible(Configuracao("Recibo_Titulo_Pagar") == "1");
    titulo = false;
    utiliza_devolucao = 0;
    v_CadastroContrato = false;
    v_origem = "T";
    TF_EntryGrid2::FormShow(Sender);
}

void TF_Titulo_Pagar::FormDestroy(rtl::TObject* Sender) {
    TF_EntryGrid2::FormDestroy(Sender);
    rtl::TComponent::FreeAndNil(F_Titulo_Pagar_Detalhe);
    rtl::TComponent::FreeAndNil(F_Titulo_Pagar_DataPagamento);
}

void TF_Titulo_Pagar::B_ReciboClick(rtl::TObject*) { F_Titulo_Pagar_DataPagamento->ImprimeRecibo(*this); }

void TF_Titulo_Pagar::FormKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F9) B_Pesquisa->Click();
}

void TF_Titulo_Pagar::FormKeyPress(rtl::TObject* Sender, char32_t& Key) {
    if (Key == U'\r' && ActiveControl() == DBGrid1) {
        foundation_detail::GridNextColumn(DBGrid1);
        Key = 0;
        return;
    }
    TF_EntryGrid2::FormKeyPress(Sender, Key);
}

// ---- the search ---------------------------------------------------------------------------

void TF_Titulo_Pagar::PreparaAbertura(double Empresa, double Chave) {
    Q_TituloPagar->Close();
    Q_TituloPagar->ParamByName("EMPRESA").SetAsFloat(Empresa);
    Q_TituloPagar->ParamByName("USUARIO").SetAsString(rtl::Trim(U_KORVA::RetornaUsuario()));
    Q_TituloPagar->ParamByName("CHAVE").SetAsFloat(Chave);
}

void TF_Titulo_Pagar::Pesquisa(int pagFor) {
    struct Cursor {
        Cursor() { vcl::Screen->SetCursor(vcl::crHourGlass); }
        ~Cursor() { vcl::Screen->SetCursor(vcl::crDefault); }
    } cursor;
    Q_TituloPagar->Close();
    Q_TituloPagar->SQL().SetText(sql_titulo_pagar);
    rtl::Variant empresa = Combo_Empresa->KeyValue();
    PreparaAbertura(Num(empresa), 0);
    Q_TituloPagar->ParamByName("ABERTO").SetAsString(CheckBox1->Checked() ? "S" : "N");
    Q_TituloPagar->ParamByName("LIQUIDADO").SetAsString(CheckBox2->Checked() ? "S" : "N");
    Q_TituloPagar->ParamByName("VENCIDO").SetAsString(CheckBox3->Checked() ? "S" : "N");
    Q_TituloPagar->ParamByName("RETORNO_PAGFOR").SetAsInteger(pagFor);
    Q_TituloPagar->Open();
}

void TF_Titulo_Pagar::B_PesquisaClick(rtl::TObject*) {
    RetornoPagForPesquisa = CheckBox4->Checked() ? 1 : 0;
    Pesquisa(RetornoPagForPesquisa);
}

void TF_Titulo_Pagar::Combo_EmpresaCloseUp(rtl::TObject*) { Pesquisa(RetornoPagForPesquisa); }

void TF_Titulo_Pagar::ComboBox1Change(rtl::TObject*) {
    const int i = ComboBox1->ItemIndex();
    const bool valor = i == 1 || (i >= 6 && i <= 9);
    ComboBox2->Items.SetCommaText(valor ? kOperadoresValor : kOperadoresTexto);
    ComboBox2->SetItemIndex(0);
}

void TF_Titulo_Pagar::CheckBox4Click(rtl::TObject*) {
    if (!CheckBox4->Checked()) return;
    CheckBox1->SetChecked(true);
    CheckBox3->SetChecked(true);
    // Unticking "Liquidados" fires its click, which must not untick the
    // "PagFor" just ticked.
    desmarcandoLiquidados_ = true;
    struct Restaura {
        bool& b;
        ~Restaura() { b = false; }
    } restaura{desmarcandoLiquidados_};
    CheckBox2->SetChecked(false);
}

void TF_Titulo_Pagar::CheckBox2Click(rtl::TObject*) {
    if (!desmarcandoLiquidados_) CheckBox4->SetChecked(false);
}

void TF_Titulo_Pagar::Q_TituloPagarBeforeOpen(db::TDataSet&) {
    db::TQuery& q = *Q_TituloPagar;
    U_KORVA::AtivaBlocoSQL(q, TodasAsMarcas(), false);
    q.ParamByName("HOJE").SetAsDateTime(rtl::DateOf(U_KORVA::RetornaDataServidor()));
    const std::string usuario = rtl::Trim(U_KORVA::RetornaUsuario());
    q.ParamByName("USUARIO").SetAsString(usuario);

    // Without the viewing right (or an employee row) a user sees only what
    // he created.
    rtl::Variant ver = Valor({"SELECT /*PRG #4043*/ VISUALIZAR_TITULO_PAGAR FROM KORVA_RH.FUNCIONARIO",
                              " WHERE USERNAME = TRIM(USER)"});
    if (Num(ver) == 0) U_KORVA::AtivaBlocoSQL(q, {"CRITERIO-U"}, true);
    U_KORVA::AtivaBlocoSQL(q, {"CRITERIO-U2"}, true);
    if (Num(q.ParamByName("EMPRESA").Value()) != 0) U_KORVA::AtivaBlocoSQL(q, {"CRITERIO-E"}, true);
    if (Num(q.ParamByName("RETORNO_PAGFOR").Value()) == 1) U_KORVA::AtivaBlocoSQL(q, {"CRITERIO-R"}, true);
    if (Num(q.ParamByName("CHAVE").Value()) != 0) {
        U_KORVA::AtivaBlocoSQL(q, {"CRITERIO-01"}, true);
    } else {
        auto sim = [&](const char* p) { return rtl::VarToStr(q.ParamByName(p).Value()) == "S"; };
        std::vector<std::string> blocos = BlocosSituacao(sim("ABERTO"), sim("LIQUIDADO"), sim("VENCIDO"));
        if (!blocos.empty()) U_KORVA::AtivaBlocoSQL(q, blocos, true);
    }

    // A parameter nobody set is a Null, as the list's echo columns read it.
    struct Nulos {
        db::TQuery& q;
        ~Nulos() {
            for (int i = 0; i < q.Params().Count(); ++i)
                if (!q.Params().Items(i).Bound()) q.Params().Items(i).Clear();
        }
    } nulos{q};

    std::string texto = Word_Search->Text();
    const int campo = ComboBox1->ItemIndex();
    if (texto.empty() || campo < 0 || campo >= int(std::size(kCamposPesquisa))) return;
    const std::string tag = std::string("CRITERIO-") + (campo < 10 ? "0" : "") + std::to_string(campo);
    // Every line of the query text through `f`.
    auto reescreve = [&q](const std::function<std::string(const std::string&)>& f) {
        rtl::TStringList& sql = q.SQL();
        std::vector<std::string> linhas;
        for (int i = 0; i < sql.Count(); ++i) linhas.push_back(f(sql[i]));
        sql.Clear();
        for (const std::string& l : linhas) sql.Add(l);
    };
    // The tag's lines start again from the designed text, whose "=" is the
    // comparison: a reopen of the current text (a column title click) still
    // carries the last operator, which would become ">>=".
    const std::string marca = "/*" + tag + "(";
    std::vector<std::string> desenhadas;
    rtl::TStringList desenho;
    desenho.SetText(sql_titulo_pagar);
    for (int i = 0; i < desenho.Count(); ++i)
        if (desenho[i].find(marca) != std::string::npos) desenhadas.push_back(desenho[i]);
    size_t n = 0;
    reescreve([&](const std::string& l) {
        return l.find(marca) != std::string::npos && n < desenhadas.size() ? desenhadas[n++] : l;
    });
    U_KORVA::AtivaBlocoSQL(q, {tag}, true);
    const std::string op = ComboBox2->Text();
    const bool like = op == "Contendo" || op == "Iniciado" || op == "Finalizado";
    // The tag names only its own line: the "=" there is the comparison.
    reescreve([&](const std::string& l) {
        return l.find("/*" + tag + "(I)*/") != std::string::npos ? U_KORVA::SubstituiTexto(l, "=", like ? "LIKE" : op) : l;
    });

    switch (RadioGroup1->ItemIndex()) {
        case 1: texto = rtl::Trim(rtl::AnsiLowerCase(texto)); break;
        case 2: texto = rtl::Trim(texto); break;
        default: texto = rtl::Trim(rtl::AnsiUpperCase(texto)); break;
    }
    if (op == "Contendo") texto = "%" + texto + "%";
    else if (op == "Iniciado") texto += "%";
    else if (op == "Finalizado") texto = "%" + texto;

    const CampoPesquisa& c = kCamposPesquisa[campo];
    db::TParam& p = q.ParamByName(c.Parametro);
    switch (c.Tipo) {
        case Conversao::Numero: p.SetAsFloat(rtl::StrToFloat(texto)); break;
        case Conversao::Data: p.SetAsDateTime(rtl::StrToDate(texto)); break;
        case Conversao::Texto: p.SetAsString(texto); break;
    }
}

void TF_Titulo_Pagar::Q_TituloPagarAfterOpen(db::TDataSet& DataSet) {
    Formata(DataSet,
            {"VALOR", "VALOR_TITULO", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA",
             "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS", "VALOR_CARTEIRA", "TAXA_BOLETO",
             "VALOR_ATUALIZADO", "VALOR_TOTAL", "VALOR_ATUALIZADO_DOLAR", "VALOR_LIQUIDO_DOLAR"},
            ",0.00");
    Formata(DataSet, {"VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"}, ",0.0000");
    // The "PagFor" column shows its icon, not the number.
    if (db::TField* retorno = DataSet.FindField("RETORNO"))
        retorno->OnGetText = [](db::TField& f, std::string& texto, bool exibicao) {
            texto = exibicao ? std::string() : f.AsString();
        };
    // A title without a bank number is stored with the lone "." in its
    // place; it shows as the empty number it stands for.
    if (db::TField* banco = DataSet.FindField("NUMERO_TITULO_BANCO"))
        banco->OnGetText = [](db::TField& f, std::string& texto, bool) {
            texto = f.AsString() == "." ? std::string() : f.AsString();
        };
}

// ---- the buttons -------------------------------------------------------------------------

void TF_Titulo_Pagar::B_NovoClick(rtl::TObject*) {
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
    F_Titulo_Pagar_Detalhe->b_parcela->SetEnabled(true);
    F_Titulo_Pagar_Detalhe->NovoRegistro(Q_TituloPagar);
}

void TF_Titulo_Pagar::B_AlteraClick(rtl::TObject* Sender) {
    TF_EntryGrid2::B_AlteraClick(Sender);
    db::TQuery& q = *Q_TituloPagar;
    if (!q.Active() || q.IsEmpty()) return;
    Q_BloqueiaAlteracaoTitulo->Close();
    Q_BloqueiaAlteracaoTitulo->ParamByName("CODIGO_EMPRESA").SetValue(q.FieldByName("CODIGO_EMPRESA").Value());
    Q_BloqueiaAlteracaoTitulo->Open();
    const bool semAprovacao = Num(q.FieldByName("EXISTE_APROVACAO").Value()) <= 0 &&
                              Num(q.FieldByName("EXISTE_VISTO").Value()) <= 0;
    const bool alteraAprovado = !Q_BloqueiaAlteracaoTitulo->IsEmpty() &&
                                Num(Q_BloqueiaAlteracaoTitulo->FieldByName("ALTERA_TITULO_PAGAR").Value()) != 0;
    TF_Titulo_Pagar_Detalhe& d = *F_Titulo_Pagar_Detalhe;
    if (semAprovacao || alteraAprovado) {
        d.AtivaOuDesativa = true;
        d.b_parcela->SetEnabled(false);
        d.AlteraRegistro(Q_TituloPagar);
    } else {
        d.AtivaOuDesativa = false;
        d.MainTable = Q_TituloPagar;
        d.ShowModal();
    }
    if (d.Q_Total && !d.Q_Total->SQL().Text().empty()) {
        d.Q_Total->Close();
        d.Q_Total->ParamByName("Chave").SetValue(q.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
        d.Q_Total->Open();
    }
}

void TF_Titulo_Pagar::B_ExcluiClick(rtl::TObject* Sender) {
    TF_EntryGrid2::B_ExcluiClick(Sender);
    if (!Q_TituloPagar->Active() || Q_TituloPagar->IsEmpty()) return;
    F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
    F_Titulo_Pagar_Detalhe->ExcluiRegistro(Q_TituloPagar);
}

void TF_Titulo_Pagar::DBGrid1DblClick(rtl::TObject*) { B_Altera->Click(); }

// ---- the grid ----------------------------------------------------------------------------

void TF_Titulo_Pagar::DBGrid1DrawColumnCell(rtl::TObject*, const vcl::TRect& Rect, int DataCol, vcl::TColumn* Column,
                                           vcl::TGridDrawState State) {
    db::TQuery& q = *Q_TituloPagar;
    vcl::TCanvas& canvas = DBGrid1->Canvas;
    if (State.Contains(vcl::gdSelected) && DBGrid1->Focused()) {
        canvas.Font.Color = vcl::clWhite;
    } else if (q.FieldByName("DATA_BAIXA").IsNull()) {
        const rtl::TDateTime hoje = rtl::Date();
        const db::TField& venc = q.FieldByName("DATA_VENCIMENTO");
        const bool vencido = !venc.IsNull() && rtl::DateOf(venc.AsDateTime()) < hoje;
        canvas.Font.Color = vencido ? vcl::clRed : vcl::clBlue;
    }
    if (Column->Index() == kColunaPagFor) {
        canvas.FillRect(Rect);
        ImageList1->Draw(&canvas, Rect.Left + 14, Rect.Top + 2, Num(q.FieldByName("RETORNO").Value()) != 0 ? 0 : 1);
        return;
    }
    DBGrid1->DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

void TF_Titulo_Pagar::DBGrid1MouseUp(rtl::TObject*) { DBGrid1->Columns[kColunaPagFor]->Width = 40; }

// ---- what other screens do with the browse ------------------------------------------------

void TF_Titulo_Pagar::AbreTitulo(double Chave) {
    Q_Empresa->Close();
    Q_Empresa->Open();
    PreparaAbertura(0, Chave);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) Q_TituloPagar->ParamByName(p).SetAsString("S");
    Q_TituloPagar->ParamByName("RETORNO_PAGFOR").SetAsInteger(0);
    Q_TituloPagar->Open();
}

double TF_Titulo_Pagar::InsereTituloDevolucao(double Empresa, double Cliente, double Valor) {
    Q_Empresa->Close();
    Q_Empresa->Open();
    PreparaAbertura(Num(Q_Empresa->FieldByName("CODIGO_EMPRESA").Value()), 0);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) Q_TituloPagar->ParamByName(p).SetAsString("S");
    Q_TituloPagar->ParamByName("RETORNO_PAGFOR").SetAsInteger(0);
    Q_TituloPagar->Open();
    utiliza_devolucao = 1;
    v_EmpresaDevolucao = Empresa;
    v_ClienteDevolucao = Cliente;
    v_ValorDevolucao = Valor;
    TF_Titulo_Pagar_Detalhe& d = *F_Titulo_Pagar_Detalhe;
    d.AtivaOuDesativa = true;
    d.b_parcela->SetEnabled(false);
    Q_TituloPagar->Insert();
    const double inserida = Num(Q_TituloPagar->FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    d.MainTable = Q_TituloPagar;
    d.ShowModal();
    // Only the title inserted here, once posted: a cancelled insert leaves
    // the list on another title, which is no title of this return.
    db::TQuery& q = *Q_TituloPagar;
    if (!q.Active() || q.State() != db::dsBrowse || q.IsEmpty()) return 0;
    const double chave = Num(q.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    return chave > 0 && chave == inserida ? chave : 0;
}

namespace U_Titulo_Pagar {

void Abre() {
    auto* f = vcl::CreateForm<TF_Titulo_Pagar>(vcl::Application, F_Titulo_Pagar);
    try {
        f->ShowModal();
    } catch (...) {
        f->Release();
        throw;
    }
    f->Release();
}

double ImpostosRetidosNota(const rtl::Variant& nota) {
    return Num(Valor({"SELECT /*PRG #1754*/ NVL(SUM(TE.IMPOSTO_CREDITADO), 0)",
                      "  FROM KORVA_MAT.TRIBUTACAO_ENTRADA TE, KORVA_FIS.TIPO_IMPOSTO TI",
                      " WHERE TE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                      "   AND TI.CODIGO_TIPO_IMPOSTO = TE.CODIGO_TIPO_IMPOSTO",
                      "   AND TI.RETENCAO_FONTE = 1",
                      "   AND (NVL(TI.GERA_TITULO_PAGAR, 0) = 0",
                      "        OR (TI.GERA_TITULO_PAGAR = 1 AND TI.CONSIDERA_VALOR_FINANCEIRO = 1))"},
                     {{"SEQUENCIAL_NOTA_ENTRADA", nota}}));
}

}  // namespace U_Titulo_Pagar
