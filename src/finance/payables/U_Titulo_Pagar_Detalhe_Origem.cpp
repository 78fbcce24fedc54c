// The origin of the payable title (the origin group and the rules that
// restrict it) and the read-only tabs of where the title came from and what
// happened to it: payments, inbound notes or compensations, conversion,
// advances used, cancelled electronic payments and settlements, approvals.
#include <string>

#include "db/DataSource.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "finance/payables/detail/Consultas.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "foundation/U_Preview.h"
#include "foundation/aberturas/NotaEntrada.h"
#include "foundation/detail/Listagem.h"
#include "report/Pipeline.h"
#include "report/Roles.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using namespace payables_detail;
using vcl::Make;

namespace {

struct Origem {
    const char* Caption;
    const char* Valor;
    bool Academico;  // listed only with academic use
};
const Origem kOrigens[] = {{"Notas de Entradas", "M", false}, {"Contratos", "T", false},   {"Adiantamento", "A", false},
                           {"Outras Despesas", "D", false},   {"Previsões", "P", false},   {"Acadêmico", "C", true},
                           {"Conversão", "O", false},         {"Folha Pagamento", "L", false}};

// The report's positions given in inches.
constexpr double Polegadas(double p) { return rpt::MmToUnits(p * 25.4); }

void Linhas(db::TQuery* q, std::initializer_list<const char*> ls) {
    for (const char* l : ls) q->SQL().Add(l);
}

// The columns of one bank payment of the title (or of the payment a
// reversal undid) with the bank movement `mb`.
void ColunasPagamento(db::TQuery* q, const char* estorno, const char* mb) {
    q->SQL().Add(std::string("SELECT ") + estorno + " ESTORNO, 'Aprovado' SITUACAO, PAGAMENTO_TITULO.DATA,");
    Linhas(q, {"       PAGAMENTO_TITULO.CODIGO_TIPO_BAIXA, PAGAMENTO_TITULO.USUARIO, PAGAMENTO_TITULO.DATA_CRIACAO,",
               "       AG.CODIGO_BANCO, AG.CODIGO_AGENCIA, CC.NUMERO_CONTA,"});
    q->SQL().Add(std::string("       '(' || E.CODIGO_ESPECIE || ') ' || ") + mb + ".DOCUMENTO DOCUMENTO,");
    Linhas(q, {"       PAGAMENTO_TITULO.ACRESCIMOS, PAGAMENTO_TITULO.DESCONTOS, PAGAMENTO_TITULO.VALOR_LIQUIDO,",
               "       PAGAMENTO_TITULO.VALOR_BRUTO, PAGAMENTO_TITULO.DESCONTO_DIARIO,"});
    q->SQL().Add(std::string("       DECODE(") + mb + ".SITUACAO, 'C', '*', '') CONCILIADO, I.CIFRA,");
    Linhas(q, {"       PAGAMENTO_TITULO.VALOR_COTACAO, PAGAMENTO_TITULO.OBSERVACAO, 'LTP' ORIGEM_LANCAMENTO,",
               "       'Pagar' DESCRICAO_ORIGEM_LANCAMENTO, PAGAMENTO_TITULO.DATA_CRIACAO ORDEM_CRIACAO"});
}

// The movement `mb` by its key `chave`, its bank account and agency, the
// title's species and the payment currency's symbol.
void JuncoesPagamento(db::TQuery* q, const char* mb, const char* chave) {
    q->SQL().Add(std::string("   AND ") + mb + ".SEQUENCIAL_MOVIMENTO_BANCARIO (+) = " + chave);
    q->SQL().Add(std::string("   AND CC.SEQUENCIAL_CONTA_CORRENTE (+) = ") + mb + ".SEQUENCIAL_CONTA_CORRENTE");
    Linhas(q, {"   AND AG.SEQUENCIAL_AGENCIA (+) = CC.SEQUENCIAL_AGENCIA",
               "   AND E.SEQUENCIAL_ESPECIE_TITULO (+) = T.SEQUENCIAL_ESPECIE_TITULO",
               "   AND I.CODIGO_INDICE (+) = NVL(PAGAMENTO_TITULO.MOEDA_PAGAMENTO, T.CODIGO_INDICE)"});
}

void MontaBaixa(db::TQuery* q) {
    Linhas(q, {
        "SELECT /*PRG #4044*/ X.ESTORNO, X.SITUACAO, X.DATA, X.CODIGO_TIPO_BAIXA, X.USUARIO, X.DATA_CRIACAO,",
        "       X.CODIGO_BANCO, X.CODIGO_AGENCIA, X.NUMERO_CONTA, X.DOCUMENTO, X.ACRESCIMOS, X.DESCONTOS,",
        "       X.VALOR_LIQUIDO, X.VALOR_BRUTO, X.DESCONTO_DIARIO, X.CONCILIADO,",
        "       (SELECT CASE WHEN TA.CODIGO_INDICE <> CK.MOEDA_NACIONAL",
        "               THEN (TA.VALOR - ROUND(KORVA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(TA.SEQUENCIAL_TITULO_PAGAR, :HOJE,",
        "                     TA.CODIGO_INDICE), 2)) * KORVA_FIN.VALOR_INDICE(TA.CODIGO_INDICE, :HOJE)",
        "               ELSE KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(:sequencial) END",
        "          FROM KORVA_FIN.TITULO_PAGAR TA, KORVA.CONFIG_KORVA CK",
        "         WHERE TA.SEQUENCIAL_TITULO_PAGAR = :sequencial) VALOR_ABERTO,",
        "       SUM(DECODE(X.SITUACAO, 'Aprovado', DECODE(X.ESTORNO, 1, -1, 1) * X.VALOR_LIQUIDO, 0)) OVER () VALOR_LIQUIDADO,",
        "       X.CIFRA, X.VALOR_COTACAO, X.OBSERVACAO, X.ORIGEM_LANCAMENTO, X.DESCRICAO_ORIGEM_LANCAMENTO",
        "  FROM ("});
    // 1: the bank payments no reversal undid.
    ColunasPagamento(q, "0", "MB");
    Linhas(q, {"  FROM KORVA_FIN.PAGAMENTO_TITULO, KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.MOVIMENTO_BANCARIO MB,",
               "       KORVA_FIN.CONTA_CORRENTE CC, KORVA_FIN.AGENCIA AG, KORVA_FIN.ESPECIE_TITULO E, KORVA_FIN.INDICE I",
               " WHERE PAGAMENTO_TITULO.SEQUENCIAL_TITULO_PAGAR = :sequencial",
               "   AND T.SEQUENCIAL_TITULO_PAGAR = PAGAMENTO_TITULO.SEQUENCIAL_TITULO_PAGAR"});
    JuncoesPagamento(q, "MB", "PAGAMENTO_TITULO.SEQUENCIAL_MOVIMENTO_BANCARIO");
    Linhas(q, {"   AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.ESTORNO_PAGAMENTO_TITULO EPT",
               "                    WHERE EPT.SEQUENCIAL_PAGAMENTO_TITULO = PAGAMENTO_TITULO.SEQUENCIAL_PAGAMENTO_TITULO)",
               "   /*FILTRO*/",
               "UNION ALL",
               // 2: settlements inside invoices (offsets, returned goods).
               "SELECT 0, 'Aprovado', PF.DATA, PF.CODIGO_TIPO_BAIXA, PF.USUARIO, PF.DATA_CRIACAO, NULL, NULL, NULL,",
               "       NVL((SELECT '(DEV-NF: ' || NS.NOTA_SAIDA || ')' FROM KORVA_MAT.NOTA_DEVOLUCAO_ABATIMENTO NDA,",
               "                   KORVA_MAT.NOTA_DEVOLUCAO ND, KORVA_MAT.NOTA_SAIDA NS",
               "             WHERE NDA.ID_PAGAMENTO_FATURA = PF.ID_PAGAMENTO_FATURA",
               "               AND ND.ID_NOTA_DEVOLUCAO = NDA.ID_NOTA_DEVOLUCAO",
               "               AND NS.SEQUENCIAL_NOTA_SAIDA = ND.SEQUENCIAL_NOTA_SAIDA AND ROWNUM = 1),",
               "           '(' || E.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO),",
               "       0, 0, PF.VALOR, PF.VALOR, 0, '',",
               "       (SELECT I.CIFRA FROM KORVA_FIN.INDICE I WHERE I.CODIGO_INDICE =",
               "               DECODE(T.CODIGO_INDICE, CK.MOEDA_ESTRANGEIRA1, CK.MOEDA_ESTRANGEIRA1, CK.MOEDA_NACIONAL)),",
               "       NULL, NULL, PF.ORIGEM_LANCAMENTO, DECODE(PF.ORIGEM_LANCAMENTO, 'LTR', 'Receber', 'Pagar'),",
               "       PF.DATA_CRIACAO",
               "  FROM KORVA_FIN.PAGAMENTO_FATURA PF, KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.ESPECIE_TITULO E,",
               "       KORVA.CONFIG_KORVA CK",
               " WHERE PF.SEQUENCIAL_TITULO_PAGAR = :sequencial",
               "   AND T.SEQUENCIAL_TITULO_PAGAR = PF.SEQUENCIAL_TITULO_PAGAR",
               "   AND E.SEQUENCIAL_ESPECIE_TITULO (+) = T.SEQUENCIAL_ESPECIE_TITULO",
               "UNION ALL",
               // 3: invoice settlements waiting for approval.
               "SELECT 0, 'Aguardando Aprovação', W.DATA, W.CODIGO_TIPO_BAIXA, W.USUARIO, W.DATA_CRIACAO, NULL, NULL,",
               "       NULL, '(' || E.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO, 0, 0, W.VALOR, W.VALOR, 0, '',",
               "       (SELECT I.CIFRA FROM KORVA_FIN.INDICE I WHERE I.CODIGO_INDICE =",
               "               DECODE(T.CODIGO_INDICE, CK.MOEDA_ESTRANGEIRA1, CK.MOEDA_ESTRANGEIRA1, CK.MOEDA_NACIONAL)),",
               "       NULL, NULL, 'LTP', 'Pagar', W.DATA_CRIACAO",
               "  FROM KORVA_GER.PAGAMENTO_FATURA_WF W, KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.ESPECIE_TITULO E,",
               "       KORVA.CONFIG_KORVA CK",
               " WHERE W.SEQUENCIAL_TITULO_PAGAR = :sequencial AND W.SITUACAO = 'P'",
               "   AND T.SEQUENCIAL_TITULO_PAGAR = W.SEQUENCIAL_TITULO_PAGAR",
               "   AND E.SEQUENCIAL_ESPECIE_TITULO (+) = T.SEQUENCIAL_ESPECIE_TITULO",
               "UNION ALL"});
    // 4 and 5: a reversed payment with the movement the reversal undid, and
    // again with the movement it generated to give the money back.
    for (const char* estorno : {"0", "1"}) {
        const bool devolucao = std::string(estorno) == "1";
        ColunasPagamento(q, estorno, devolucao ? "MBE" : "MB");
        q->SQL().Add(std::string("  FROM KORVA_FIN.PAGAMENTO_TITULO, KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.MOVIMENTO_BANCARIO ") +
                     (devolucao ? "MBE," : "MB,"));
        Linhas(q, {"       KORVA_FIN.CONTA_CORRENTE CC, KORVA_FIN.AGENCIA AG, KORVA_FIN.ESPECIE_TITULO E, KORVA_FIN.INDICE I,",
                   "       KORVA_FIN.ESTORNO_PAGAMENTO EP, KORVA_FIN.ESTORNO_PAGAMENTO_TITULO EPT",
                   " WHERE PAGAMENTO_TITULO.SEQUENCIAL_TITULO_PAGAR = :sequencial",
                   "   AND T.SEQUENCIAL_TITULO_PAGAR = PAGAMENTO_TITULO.SEQUENCIAL_TITULO_PAGAR",
                   "   AND EPT.SEQUENCIAL_PAGAMENTO_TITULO = PAGAMENTO_TITULO.SEQUENCIAL_PAGAMENTO_TITULO",
                   "   AND EP.ID_ESTORNO_PAGAMENTO = EPT.ID_ESTORNO_PAGAMENTO"});
        JuncoesPagamento(q, devolucao ? "MBE" : "MB", devolucao ? "EP.ID_MOVIMENTO_GERADO" : "EP.ID_MOVIMENTO_ESTORNADO");
        if (!devolucao) q->SQL().Add("UNION ALL");
    }
    q->SQL().Add(") X ORDER BY X.DATA, X.ORDEM_CRIACAO");
}

}  // namespace

// ---- the queries and controls of these tabs -----------------------------------------------

void TF_Titulo_Pagar_Detalhe::MontaAbasOrigem() {
    using namespace vcl;
    using Self = TF_Titulo_Pagar_Detalhe;
    MontaBaixa(Q_Baixa);
    Linhas(Q_ConfigKorva,
           {"SELECT /*PRG #4044*/ NVL(C.CONTA_MOEDA_INTERNACIONAL, 0) CONTA_MOEDA_INTERNACIONAL,",
            "       (SELECT MOEDA_PAGAMENTO FROM (SELECT P.MOEDA_PAGAMENTO,",
            "               ROW_NUMBER() OVER (ORDER BY P.SEQUENCIAL_MOVIMENTO_BANCARIO) N",
            "          FROM KORVA_FIN.PAGAMENTO_TITULO P",
            "         WHERE P.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar",
            "           AND P.MOEDA_PAGAMENTO <> C.MOEDA_NACIONAL) WHERE N = 1) MOEDA_INTERNACIONAL1,",
            "       (SELECT MOEDA_PAGAMENTO FROM (SELECT P.MOEDA_PAGAMENTO,",
            "               ROW_NUMBER() OVER (ORDER BY P.SEQUENCIAL_MOVIMENTO_BANCARIO) N",
            "          FROM KORVA_FIN.PAGAMENTO_TITULO P",
            "         WHERE P.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar",
            "           AND P.MOEDA_PAGAMENTO <> C.MOEDA_NACIONAL) WHERE N = 2) MOEDA_INTERNACIONAL2",
            "  FROM KORVA.CONFIG_KORVA C"});
    // What was paid, by the payment currency of the bank payments and the
    // title's currency of the invoice settlements; reversed payments out.
    Linhas(Q_Resumo,
           {"SELECT /*PRG #4044*/",
            "       NVL(SUM(DECODE(X.MOEDA, C.MOEDA_NACIONAL, X.VALOR, 0)), 0) VALOR_LIQUIDADO_N,",
            "       CASE WHEN NVL(C.CONTA_MOEDA_INTERNACIONAL, 0) = 0 AND",
            "                 NVL(SUM(DECODE(X.MOEDA, C.MOEDA_ESTRANGEIRA1, X.VALOR, 0)), 0) <> 0",
            "            THEN NVL(SUM(DECODE(X.MOEDA, C.MOEDA_ESTRANGEIRA1, X.VALOR, 0)), 0)",
            "            ELSE NVL(SUM(DECODE(X.MOEDA, :moeda_internacional1, X.VALOR, 0)), 0) END VALOR_LIQUIDADO1_E,",
            "       CASE WHEN NVL(C.CONTA_MOEDA_INTERNACIONAL, 0) = 0 AND",
            "                 NVL(SUM(DECODE(X.MOEDA, C.MOEDA_ESTRANGEIRA2, X.VALOR, 0)), 0) <> 0",
            "            THEN NVL(SUM(DECODE(X.MOEDA, C.MOEDA_ESTRANGEIRA2, X.VALOR, 0)), 0)",
            "            ELSE NVL(SUM(DECODE(X.MOEDA, :moeda_internacional2, X.VALOR, 0)), 0) END VALOR_LIQUIDADO2_E",
            "  FROM KORVA.CONFIG_KORVA C, (",
            "       SELECT NVL(P.MOEDA_PAGAMENTO, T.CODIGO_INDICE) MOEDA, P.VALOR_LIQUIDO VALOR",
            "         FROM KORVA_FIN.PAGAMENTO_TITULO P, KORVA_FIN.TITULO_PAGAR T",
            "        WHERE P.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar",
            "          AND T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR",
            "          AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.ESTORNO_PAGAMENTO_TITULO E",
            "                           WHERE E.SEQUENCIAL_PAGAMENTO_TITULO = P.SEQUENCIAL_PAGAMENTO_TITULO)",
            "       UNION ALL",
            "       SELECT T.CODIGO_INDICE, F.VALOR",
            "         FROM KORVA_FIN.PAGAMENTO_FATURA F, KORVA_FIN.TITULO_PAGAR T",
            "        WHERE F.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar",
            "          AND T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR) X",
            " GROUP BY C.MOEDA_NACIONAL, C.CONTA_MOEDA_INTERNACIONAL, C.MOEDA_ESTRANGEIRA1, C.MOEDA_ESTRANGEIRA2"});
    Linhas(Q_NotaEntrada,
           {"SELECT /*PRG #4044*/ N.NOTA_ENTRADA, N.ESPECIE, N.SERIE, N.DATA_ENTRADA, N.DATA_EMISSAO,",
            "       CN.SEQUENCIAL_CATEGORIA_ENTRADA || ' - ' || CN.DESCRICAO DESC_CATEGORIA, N.VALOR_TOTAL,",
            "       N.VALOR_TOTAL VALOR_PAGO,",
            "       DECODE(T.ORIGEM, 'A', T.VALOR, 0) ADIANTAMENTO,",
            "       SUBSTR(KORVA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(N.SEQUENCIAL_NOTA_ENTRADA), 1, 250) ORDEM_COMPRA,",
            "       N.SEQUENCIAL_NOTA_ENTRADA",
            "  FROM KORVA_FIN.TITULO_PAGAR T, KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.CATEGORIA_NOTA_ENTRADA CN",
            " WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR",
            "   AND N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA",
            "   AND CN.SEQUENCIAL_CATEGORIA_ENTRADA (+) = N.SEQUENCIAL_CATEGORIA_ENTRADA",
            "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA V",
            "                    WHERE V.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)",
            "   AND NOT EXISTS (SELECT 1 FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO AF",
            "                    WHERE AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)",
            "UNION ALL",
            "SELECT N.NOTA_ENTRADA, N.ESPECIE, N.SERIE, N.DATA_ENTRADA, N.DATA_EMISSAO,",
            "       CN.SEQUENCIAL_CATEGORIA_ENTRADA || ' - ' || CN.DESCRICAO, N.VALOR_TOTAL, V.VALOR_PAGO,",
            "       (SELECT NVL(SUM(V2.VALOR_PAGO), 0) FROM KORVA_MAT.VENCIMENTOS_NOTA V2, KORVA_FIN.TITULO_PAGAR T2",
            "         WHERE V2.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA",
            "           AND T2.SEQUENCIAL_TITULO_PAGAR = V2.SEQUENCIAL_TITULO_PAGAR AND T2.ORIGEM = 'A'),",
            "       SUBSTR(KORVA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(N.SEQUENCIAL_NOTA_ENTRADA), 1, 250),",
            "       N.SEQUENCIAL_NOTA_ENTRADA",
            "  FROM KORVA_MAT.VENCIMENTOS_NOTA V, KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.CATEGORIA_NOTA_ENTRADA CN",
            " WHERE V.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR",
            "   AND N.SEQUENCIAL_NOTA_ENTRADA = V.SEQUENCIAL_NOTA_ENTRADA",
            "   AND CN.SEQUENCIAL_CATEGORIA_ENTRADA (+) = N.SEQUENCIAL_CATEGORIA_ENTRADA",
            "UNION ALL",
            // The notes of a cattle settlement the title pays: paid by the
            // title's value, with the settlement's advance and date.
            "SELECT N.NOTA_ENTRADA, N.ESPECIE, N.SERIE, N.DATA_ENTRADA, N.DATA_EMISSAO,",
            "       CN.SEQUENCIAL_CATEGORIA_ENTRADA || ' - ' || CN.DESCRICAO, N.VALOR_TOTAL, T.VALOR,",
            "       A.VALOR_ADIANTAMENTO, A.ID_ORDEM_COMPRA_GADO || ' - ' || TO_CHAR(A.DATA_ACERTO, 'DD/MM/YYYY'),",
            "       N.SEQUENCIAL_NOTA_ENTRADA",
            "  FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO AF, KORVA_FIN.TITULO_PAGAR T, KORVA_PEC.ACERTO A,",
            "       KORVA_PEC.ACERTO_NOTA_FISCAL ANF, KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.CATEGORIA_NOTA_ENTRADA CN",
            " WHERE AF.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR",
            "   AND T.SEQUENCIAL_TITULO_PAGAR = AF.SEQUENCIAL_TITULO_PAGAR",
            "   AND A.ID_ACERTO = AF.ID_ACERTO AND ANF.ID_ACERTO = A.ID_ACERTO",
            "   AND N.SEQUENCIAL_NOTA_ENTRADA = ANF.SEQUENCIAL_NOTA_ENTRADA",
            "   AND CN.SEQUENCIAL_CATEGORIA_ENTRADA (+) = N.SEQUENCIAL_CATEGORIA_ENTRADA"});
    Linhas(Q_TipoBaixa,
           {"SELECT /*PRG #4044*/ P.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.DATA_BAIXA, F.RAZAO_SOCIAL, P.VALOR_PAGO",
            "  FROM KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO P, KORVA_FIN.TITULO_PAGAR T, KORVA_MAT.FORNECEDOR F",
            " WHERE P.SEQUENCIAL_TITULO_ADIANTAMENTO = :CHAVE",
            "   AND T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR",
            "   AND F.CODIGO_FORNECEDOR (+) = T.CODIGO_FORNECEDOR"});
    // The advance and what its six kinds of movement took of it: receivables
    // reimbursing it, inbound-note due dates, the advance occurrence, the
    // title's single note, titles settled with it, and nothing for a bare
    // advance. Only an advance that is not rejected, has a cost line of an
    // existing commitment and is no trip advance counts.
    Linhas(Q_Total,
           {"SELECT /*PRG #4044*/ X.VALOR_ADIANTAMENTO, X.T_COMPENSADO, X.T_RESARCIDO,",
            "       X.VALOR_ADIANTAMENTO - (X.T_COMPENSADO + X.T_RESARCIDO) SALDO",
            "  FROM (SELECT T.VALOR VALOR_ADIANTAMENTO,",
            "               NVL((SELECT SUM(V.VALOR_PAGO) FROM KORVA_MAT.VENCIMENTOS_NOTA V",
            "                     WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)",
            "             + CASE WHEN EXISTS (SELECT 1 FROM KORVA_FIN.HISTORICO_OCORRENCIA O, KORVA_FIN.PARAMETROS PA",
            "                                  WHERE O.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR",
            "                                    AND PA.CODIGO_EMPRESA = T.CODIGO_EMPRESA",
            "                                    AND O.ID_OCORRENCIA_PAGAR = PA.OCORRENCIA_ADIANTAMENTO)",
            "                    THEN T.VALOR - NVL((SELECT SUM(V.VALOR_PAGO) FROM KORVA_MAT.VENCIMENTOS_NOTA V",
            "                                         WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)",
            "                    ELSE 0 END",
            "             + CASE WHEN T.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL AND NOT EXISTS",
            "                         (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA V",
            "                           WHERE V.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA)",
            "                    THEN NVL((SELECT LEAST(N.VALOR_TOTAL, T.VALOR) FROM KORVA_MAT.NOTA_ENTRADA N",
            "                               WHERE N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA), 0)",
            "                    ELSE 0 END",
            "             + NVL((SELECT SUM(P.VALOR_PAGO) FROM KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO P",
            "                     WHERE P.SEQUENCIAL_TITULO_ADIANTAMENTO = T.SEQUENCIAL_TITULO_PAGAR), 0) T_COMPENSADO,",
            "               NVL((SELECT SUM(R.VALOR - KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(R.SEQUENCIAL_TITULO_RECEBER))",
            "                      FROM KORVA_FIN.ADIANTAMENTO_RESARCIMENTO AR, KORVA_FIN.ADIANTAMENTO_FORNECEDOR AFO,",
            "                           KORVA_FIN.TITULO_RECEBER R",
            "                     WHERE AFO.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR",
            "                       AND AR.ID_ADIANTAMENTO_FORNECEDOR = AFO.ID_ADIANTAMENTO_FORNECEDOR",
            "                       AND R.SEQUENCIAL_TITULO_RECEBER = AR.SEQUENCIAL_TITULO_RECEBER), 0) T_RESARCIDO",
            "          FROM KORVA_FIN.TITULO_PAGAR T",
            "         WHERE T.SEQUENCIAL_TITULO_PAGAR = :Chave",
            "           AND T.ORIGEM = 'A' AND NVL(T.SITUACAO_APROVACAO, 'N') <> 'R'",
            "           AND EXISTS (SELECT 1 FROM KORVA_FIN.CUSTO_TITULO_PAGAR C, KORVA_GER.EMPENHO EM",
            "                        WHERE C.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR",
            "                          AND EM.CODIGO_EMPENHO = C.CODIGO_EMPENHO)",
            "           AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ADIANTAMENTO_VIAGEM AV",
            "                            WHERE AV.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)) X"});
    Linhas(Q_TitulosAdiantamento,
           {"SELECT /*PRG #4044*/ T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.VALOR, T.DATA_BAIXA, F.RAZAO_SOCIAL,",
            "       P.VALOR_PAGO, SUM(P.VALOR_PAGO) OVER () TOTAL_PAGO",
            "  FROM KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO P, KORVA_FIN.TITULO_PAGAR T, KORVA_MAT.FORNECEDOR F",
            " WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR",
            "   AND T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_ADIANTAMENTO",
            "   AND F.CODIGO_FORNECEDOR (+) = T.CODIGO_FORNECEDOR"});
    for (db::TQuery* q : {Q_ConversaoOrigem, Q_ConversaoDestino}) {
        const bool origem = q == Q_ConversaoOrigem;
        Linhas(q, {"SELECT /*PRG #4044*/ T.SEQUENCIAL_TITULO_PAGAR \"Chave\", F.RAZAO_SOCIAL \"Fornecedor\",",
                   "       T.DATA_EMISSAO \"Emissão\", T.DATA_VENCIMENTO \"Vencimento\","});
        q->SQL().Add(origem ? "       I.VALOR \"Valor\"," : "       T.VALOR \"Valor\",");
        Linhas(q, {"       T.CODIGO_EMPRESA_LOCAL \"Local\", T.CODIGO_EMPRESA \"Empresa\", T.NUMERO_TITULO \"Número Título\",",
                   "       C.SEQUENCIAL_CONVERSAO \"Conversão\", C.DATA \"Data\", E.CODIGO_ESPECIE \"Esp\"",
                   "  FROM KORVA_FIN.CONVERSAO_TITULO_PAGAR C, KORVA_FIN.ITEM_CONVERSAO_PAGAR I, KORVA_FIN.TITULO_PAGAR T,",
                   "       KORVA_FIN.ESPECIE_TITULO E, KORVA_MAT.FORNECEDOR F",
                   " WHERE C.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO",
                   "   AND I.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO"});
        q->SQL().Add(origem ? "   AND T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_ORIGEM"
                            : "   AND T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_DESTINO");
        Linhas(q, {"   AND T.CODIGO_EMPRESA = C.CODIGO_EMPRESA",
                   "   AND E.SEQUENCIAL_ESPECIE_TITULO (+) = T.SEQUENCIAL_ESPECIE_TITULO",
                   "   AND F.CODIGO_FORNECEDOR (+) = T.CODIGO_FORNECEDOR"});
        if (!origem)
            Linhas(q, {" GROUP BY T.SEQUENCIAL_TITULO_PAGAR, F.RAZAO_SOCIAL, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.VALOR,",
                       "          T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA, T.NUMERO_TITULO, C.SEQUENCIAL_CONVERSAO, C.DATA,",
                       "          E.CODIGO_ESPECIE"});
    }
    Linhas(Q_HistoricoCancelamentoPagFor,
           {"SELECT /*PRG #4044*/ PE.SEQUENCIAL_PAGAMENTO_ELETRONICO, PE.NUMERO_PAGAMENTO, PE.DATA_PAGAMENTO,",
            "       DECODE(PE.RETORNO, 'E', 'Enviado', 'O', 'OK', 'R', 'Rejeitado', 'F', 'Finalizado', PE.RETORNO) RETORNO,",
            "       H.USUARIO, H.DATA, M.MODALIDADE_PAGAMENTO,",
            "       CASE WHEN TO_NUMBER(TO_CHAR(PE.DATA_BAIXA, 'YYYY')) < 1900 THEN NULL ELSE PE.DATA_BAIXA END DATA_BAIXA",
            "  FROM KORVA_FIN.HISTORICO_CANCELAMENTO_PAGFOR H, KORVA_FIN.PAGAMENTO_ELETRONICO PE,",
            "       KORVA_FIN.TITULO_PAGAR_MODALIDADE M",
            " WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR",
            "   AND H.ID_TITULO_PAGAR_MODALIDADE = M.ID_TITULO_PAGAR_MODALIDADE",
            "   AND PE.SEQUENCIAL_PAGAMENTO_ELETRONICO = H.SEQUENCIAL_PAGAMENTO_ELETRONICO",
            " ORDER BY H.DATA DESC"});
    Linhas(Q_HistoricoCancelamento,
           {"SELECT /*PRG #4044*/ DATA_CRIACAO, DATA, USUARIO, VALOR FROM KORVA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA",
            " WHERE TIPO = 'P' AND ID_DOCUMENTO = :sequencial_titulo ORDER BY DATA_CRIACAO DESC"});
    Linhas(Q_HistoricoAprovacao,
           {"SELECT /*PRG #4044*/ 0 ID, 'C' TIPO, 'Criação' DESCRICAO, T.USUARIO_CRIACAO USUARIO, T.DATA_CRIACAO DATA",
            "  FROM KORVA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar",
            "UNION ALL",
            "SELECT A.ID_TITULO_PAGAR_APROVACAO, A.TIPO,",
            "       DECODE(A.TIPO, 'V', 'Visto', 'A', 'Aprovação', 'R', 'Redirecionada', 'N', 'Não Aprovado', 'Pendente'),",
            "       A.USUARIO, A.DATA",
            "  FROM KORVA_FIN.TITULO_PAGAR_APROVACAO A WHERE A.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar",
            " ORDER BY 1, 5"});

    Q_Baixa->AfterOpen = [this](db::TDataSet& ds) {
        Formata(ds, {"ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_BRUTO", "DESCONTO_DIARIO", "VALOR_ABERTO",
                     "VALOR_COTACAO", "VALOR_LIQUIDADO"},
                "##,###,##0.00");
    };
    Q_Resumo->BeforeOpen = [this](db::TDataSet&) {
        for (const char* p : {"moeda_internacional1", "moeda_internacional2"})
            Q_Resumo->ParamByName(p).SetValue(Q_ConfigKorva->Active() && !Q_ConfigKorva->IsEmpty()
                                                  ? Q_ConfigKorva->FieldByName(p).Value()
                                                  : rtl::Variant());
    };
    Q_Resumo->AfterOpen = [](db::TDataSet& ds) {
        Formata(ds, {"VALOR_LIQUIDADO_N", "VALOR_LIQUIDADO1_E", "VALOR_LIQUIDADO2_E"}, ",0.00");
    };
    Q_NotaEntrada->AfterOpen = [this](db::TDataSet& ds) {
        Formata(ds, {"VALOR_TOTAL", "VALOR_PAGO", "ADIANTAMENTO"}, ",0.00");
        B_AnexosNotaEntrada->SetEnabled(!ds.IsEmpty());
    };
    Q_NotaEntrada->AfterScroll = [this](db::TDataSet& ds) { B_AnexosNotaEntrada->SetEnabled(!ds.IsEmpty()); };
    Q_TipoBaixa->AfterOpen = [](db::TDataSet& ds) { Formata(ds, {"VALOR_PAGO"}, ",0.00"); };
    Q_Total->AfterOpen = [](db::TDataSet& ds) {
        Formata(ds, {"SALDO", "VALOR_ADIANTAMENTO", "T_RESARCIDO", "T_COMPENSADO"}, "##,###,##0.00");
    };
    Q_TitulosAdiantamento->AfterOpen = [](db::TDataSet& ds) {
        Formata(ds, {"VALOR", "VALOR_PAGO", "TOTAL_PAGO"}, ",0.00;-,0.00");
    };
    for (db::TQuery* q : {Q_ConversaoOrigem, Q_ConversaoDestino})
        q->AfterOpen = [](db::TDataSet& ds) { Formata(ds, {"Valor"}, ",0.00;-,0.00"); };
    Q_HistoricoCancelamento->AfterOpen = [](db::TDataSet& ds) { Formata(ds, {"VALOR"}, "##,###,##0.00"); };

    // ---- controls
    TPanel* saldos = FindComponent("pnlRodapeBaixa") ? static_cast<TPanel*>(FindComponent("pnlRodapeBaixa")) : nullptr;
    Make<TLabel>(this, saldos, "lblEmAberto").Caption("Em Aberto").Pos(620, 4);
    DBText11 = Make<TDBText>(this, saldos, "DBText11").Bounds(700, 4, 100, 17);
    DBText27 = Make<TDBText>(this, saldos, "DBText27").Bounds(480, 24, 100, 17);
    DBText41 = Make<TDBText>(this, saldos, "DBText41").Bounds(580, 24, 30, 17);
    DBText15 = Make<TDBText>(this, saldos, "DBText15").Bounds(480, 40, 100, 17);
    DBText43 = Make<TDBText>(this, saldos, "DBText43").Bounds(580, 40, 30, 17);
    DBTextNacional = Make<TDBText>(this, saldos, "DBTextNacional").Bounds(180, 24, 100, 17);
    DS_Resumo = NovaFonte(this, "DS_Resumo", Q_Resumo);
    DBTextNacional->SetDataSource(DS_Resumo);
    DBTextNacional->SetDataField("VALOR_LIQUIDADO_N");
    DBText27->SetDataSource(DS_Resumo);
    DBText27->SetDataField("VALOR_LIQUIDADO1_E");
    DBText15->SetDataSource(DS_Resumo);
    DBText15->SetDataField("VALOR_LIQUIDADO2_E");
    b_imprimir->OnClick = rtl::Bind(this, &Self::b_imprimirClick);
    DBGrid1->PopupMenu = MenuDosBotoes(
        this, "PopupMenuBaixa", {{&MenuItem6, "MenuItem6", "Imprime", vcl::ShortCut('P', {vcl::ssCtrl}), b_imprimir}});
    DBGrid1->OnDrawColumnCell = rtl::Bind(this, &Self::DBGrid1DrawColumnCell);
    const char* colunasBaixa[][2] = {{"Conc.", "CONCILIADO"},       {"Situação", "SITUACAO"},
                                     {"Data", "DATA"},              {"Tipo", "CODIGO_TIPO_BAIXA"},
                                     {"Moeda", "CIFRA"},            {"Bruto", "VALOR_BRUTO"},
                                     {"Acréscimos", "ACRESCIMOS"},  {"Descontos", "DESCONTOS"},
                                     {"Líquido", "VALOR_LIQUIDO"},  {"Banco", "CODIGO_BANCO"},
                                     {"Agência", "CODIGO_AGENCIA"}, {"Conta", "NUMERO_CONTA"},
                                     {"Documento", "DOCUMENTO"},    {"Usuário", "USUARIO"},
                                     {"Origem", "DESCRICAO_ORIGEM_LANCAMENTO"}};
    for (auto& c : colunasBaixa) {
        TColumn* col = DBGrid1->Columns.Add();
        col->FieldName = c[1];
        col->Title.SetCaption(c[0]);
    }

    // "Nota Entrada" / "Compensação"
    SpeedButton6->OnClick = rtl::Bind(this, &Self::SpeedButton6Click);
    DBGrid5->PopupMenu = MenuDosBotoes(
        this, "PopupMenuNotaEntrada",
        {{&Vencimentos1, "Vencimentos1", "&Vencimentos", vcl::ShortCut('V', {vcl::ssAlt}), SpeedButton6}});
    DS_TipoBaixa = NovaFonte(this, "DS_TipoBaixa", Q_TipoBaixa);
    DS_Total = NovaFonte(this, "DS_Total", Q_Total);
    gbTipoBaixa = Make<TPanel>(this, TabSheet6, "gbTipoBaixa").Caption("Tipo Baixa").Align(alClient).Visible(false);
    DBGrid6 = Make<TDBGrid>(this, gbTipoBaixa, "DBGrid6").Align(alClient);
    DBGrid6->ReadOnly = true;
    DBGrid6->SetDataSource(DS_TipoBaixa);
    // A double click on the note and advance grids acts on the title's
    // current attachment, as one on the attachment list does.
    DBGrid5->OnDblClick = DBGrid6->OnDblClick = rtl::Bind(this, &Self::cxGridAnexosDBTVDblClick);
    p_Total = Make<TPanel>(this, TabSheet6, "p_Total").Align(alBottom).Height(24).Visible(false);
    const char* totais[][2] = {{"Valor Título", "VALOR_ADIANTAMENTO"}, {"Compensado", "T_COMPENSADO"},
                               {"Ressarcido", "T_RESARCIDO"}, {"Saldo", "SALDO"}};
    for (int i = 0; i < 4; ++i) {
        Make<TLabel>(this, p_Total, std::string("lblTotal") + totais[i][1]).Caption(totais[i][0]).Pos(4 + i * 190, 4);
        TDBText* t = Make<TDBText>(this, p_Total, std::string("txtTotal") + totais[i][1]).Bounds(84 + i * 190, 4, 100, 17);
        t->SetDataSource(DS_Total);
        t->SetDataField(totais[i][1]);
    }

    // "Conversão"
    DS_ConversaoOrigem = NovaFonte(this, "DS_ConversaoOrigem", Q_ConversaoOrigem);
    DS_ConversaoDestino = NovaFonte(this, "DS_ConversaoDestino", Q_ConversaoDestino);
    TPanel* topoConversao = Make<TPanel>(this, tbs_Conversao, "pnlConversao").Align(alTop).Height(24);
    const char* conversao[] = {"Conversão", "Data", "Valor"};
    for (int i = 0; i < 3; ++i) {
        Make<TLabel>(this, topoConversao, std::string("lblConv") + std::to_string(i)).Caption(conversao[i]).Pos(4 + i * 180, 4);
        TDBText* t = Make<TDBText>(this, topoConversao, std::string("txtConv") + std::to_string(i)).Bounds(70 + i * 180, 4, 100, 17);
        t->SetDataSource(DS_ConversaoDestino);
        t->SetDataField(conversao[i]);
    }
    DBGridConversaoDestino = Make<TDBGrid>(this, tbs_Conversao, "DBGridConversaoDestino").Align(alBottom).Height(150);
    DBGridConversaoOrigem = Make<TDBGrid>(this, tbs_Conversao, "DBGridConversaoOrigem").Align(alClient);
    for (TDBGrid* g : {DBGridConversaoOrigem, DBGridConversaoDestino}) {
        g->ReadOnly = true;
        g->SetDataSource(g == DBGridConversaoOrigem ? DS_ConversaoOrigem : DS_ConversaoDestino);
        g->OnDrawColumnCell = [this, g](rtl::TObject*, const TRect& Rect, int DataCol, TColumn* Column, TGridDrawState State) {
            DesenhaConversao(*g, Rect, DataCol, Column, State);
        };
    }

    // "Títulos de Adiantamento", the cancellation and approval histories
    DS_TitulosAdiantamento = NovaFonte(this, "DS_TitulosAdiantamento", Q_TitulosAdiantamento);
    TPanel* totalPago = Make<TPanel>(this, tabTitulosAdiantamento, "pnlTotalPago").Align(alBottom).Height(24);
    Make<TLabel>(this, totalPago, "lblTotalPago").Caption("Total Pago").Pos(4, 4);
    TDBText* tp = Make<TDBText>(this, totalPago, "txtTotalPago").Bounds(80, 4, 100, 17);
    tp->SetDataSource(DS_TitulosAdiantamento);
    tp->SetDataField("TOTAL_PAGO");
    struct Grade {
        TTabSheet* aba;
        const char* nome;
        db::TQuery* q;
    };
    for (const Grade& g : {Grade{tabTitulosAdiantamento, "DBGridTitulosAdiantamento", Q_TitulosAdiantamento},
                           Grade{TabSheet7, "DBGridCancelamentoPagFor", Q_HistoricoCancelamentoPagFor},
                           Grade{tbHistoricoCancelamentoBaixa, "DBGridCancelamentoBaixa", Q_HistoricoCancelamento},
                           Grade{tbsHistoricoAprovacao, "DBGridHistoricoAprovacao", Q_HistoricoAprovacao}}) {
        TDBGrid* grid = Make<TDBGrid>(this, g.aba, g.nome).Align(alClient);
        grid->ReadOnly = true;
        grid->SetDataSource(NovaFonte(this, (std::string("DS_") + g.q->Name()).c_str(), g.q));
        if (g.q == Q_TitulosAdiantamento) grid->OnDblClick = DBGrid5->OnDblClick;
    }

    // The origin group
    RG_Origem->OnEnter = rtl::Bind(this, &Self::RG_OrigemEnter);
    RG_Origem->OnClick = rtl::Bind(this, &Self::RG_OrigemClick);
    RG_Origem->OnExit = rtl::Bind(this, &Self::RG_OrigemExit);
    MontaRelatorioBaixa();
}

// ---- the origin group -----------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::PreencheOrigens() {
    const bool academico = Configuracao("utiliza_academico") == "1";
    RG_Origem->Items.Clear();
    RG_Origem->Values.Clear();
    for (const Origem& o : kOrigens) {
        if (o.Academico && !academico) continue;
        RG_Origem->Items.Add(o.Caption);
        RG_Origem->Values.Add(o.Valor);
    }
}

int TF_Titulo_Pagar_Detalhe::IndiceOrigem(const std::string& Origem) const {
    for (int i = 0; i < RG_Origem->Values.Count(); ++i)
        if (RG_Origem->Values[i] == Origem) return i;
    return -1;
}

void TF_Titulo_Pagar_Detalhe::LimitaItensOrigem() {
    // conversion and payroll titles come from their own processes
    const bool conversao = Titulo().FieldByName("ORIGEM").AsString() == "O";
    if (int i = IndiceOrigem("O"); i >= 0) RG_Origem->SetItemEnabled(i, conversao);
    if (conversao) RG_Origem->SetEnabled(false);
    if (int i = IndiceOrigem("L"); i >= 0) RG_Origem->SetItemEnabled(i, !Editando());
}

void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso() {
    if (!F_Titulo_Pagar || !F_Titulo_Pagar->Showing() || !MainTable) return;
    const std::string origem = Titulo().FieldByName("ORIGEM").AsString();
    if (origem != "D" && origem != "P") return;
    for (int i : {0, 1, 2, 4, 5, 6}) RG_Origem->SetItemEnabled(i, false);
    RG_Origem->SetItemEnabled(3, true);
}

void TF_Titulo_Pagar_Detalhe::habilita_origem_previsao() {
    if (!MainTable || Titulo().State() != db::dsEdit) return;
    const std::string situacao = Titulo().FieldByName("SITUACAO_APROVACAO").AsString();
    if (RG_Origem->Value() != "P" || (situacao != "N" && situacao != "V")) return;
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{DBDateEdit2, DBDateEdit3, DBEdit7, DBEdit1, DBEdit15}) {
        c->SetEnabled(true);
        c->Color = vcl::clWindow;
    }
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{B_Especie, b_adiciona, b_modifica, b_exclui})
        c->SetEnabled(true);
    edmObservacao->ReadOnly = false;
    edmObservacaoPagEletronico->ReadOnly = false;
    RG_Origem->SetEnabled(true);
    for (int i = 0; i <= 6; ++i) RG_Origem->SetItemEnabled(i, i == 3);
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemEnter(rtl::TObject*) { oldOrigem = RG_Origem->ItemIndex(); }

void TF_Titulo_Pagar_Detalhe::RG_OrigemChange(rtl::TObject*) {
    const int i = RG_Origem->ItemIndex();
    const std::string o = i >= 0 && i < RG_Origem->Values.Count() ? RG_Origem->Values[i] : "";
    const bool mta = o == "M" || o == "T" || o == "A";
    Label32->SetVisible(mta);
    TabSheet6->SetTabVisible(mta);
    // the contract of a contract title that has no exchange contract; the
    // registration of an academic one
    const bool contrato = o == "T" && !TemContratoCambio();
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{Label18, DBEdit18, B_Contrato}) c->SetVisible(contrato);
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{lblDocumento, dbdtDocumento, b_Matricula})
        c->SetVisible(o == "C");
}

bool TF_Titulo_Pagar_Detalhe::TemContratoCambio() {
    if (!MainTable || !Titulo().Active()) return false;
    const db::TField* f = Titulo().FindField("CONTRATO_CAMBIO");
    return f && Num(f->Value()) != 0;
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemExit(rtl::TObject*) {
    if (RG_Origem->Value() == "T" && !TemContratoCambio() && DBEdit18->CanFocus()) DBEdit18->SetFocus();
}

// A user picks an item only on the focused group of a title being edited:
// the pick writes the field.
bool TF_Titulo_Pagar_Detalhe::EscolhaDeOrigem() const { return RG_Origem->Focused() && Editando(); }

bool TF_Titulo_Pagar_Detalhe::NotasDoTitulo() const {
    if (!Q_NotaEntrada->Active() || Q_NotaEntrada->IsEmpty()) return false;
    const rtl::Variant lidas = Q_NotaEntrada->ParamByName("SEQUENCIAL_TITULO_PAGAR").Value();
    const rtl::Variant chave = Titulo().FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();
    return !lidas.IsNull() && !chave.IsNull() && Num(lidas) == Num(chave);
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemClick(rtl::TObject*) {
    const int indice = RG_Origem->ItemIndex();
    const std::string valor = indice >= 0 && indice < RG_Origem->Values.Count() ? RG_Origem->Values[indice] : "";
    RG_OrigemChange(RG_Origem);
    // 1
    const bool notas = valor == "M" || valor == "T" || valor == "A";
    TabSheet6->SetTabVisible(notas);
    DBEdit20->SetEnabled(!notas);
    if (valor == "M" && Editando()) Titulo().FieldByName("ORIGEM").SetAsString("M");
    // 2
    if (Titulo().State() == db::dsEdit && Configuracao("utiliza_replicacao_dados") == "1") {
        DBEdit20->SetEnabled(false);
        DBEdit20->ReadOnly = true;
    }
    // 3
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{DBEdit2, DBEdit20})
        c->Color = c->Enabled() ? vcl::clWindow : vcl::clBtnFace;
    if (Editando()) carregaLocalCobranca();
    // 4: the notes go at once, outside the title's save. The group clicks
    // also when the data moves it (scrolling, a new title, a re-read), and
    // the notes read last may be another title's: only a user's pick on the
    // title whose notes are on screen unlinks them.
    if (indice > 2 && EscolhaDeOrigem() && NotasDoTitulo()) {
        if (vcl::MessageDlg("As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?", vcl::mtWarning,
                            vcl::mbYesNo) == vcl::mrYes) {
            const rtl::Variant chave = Titulo().FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();
            Executa({"UPDATE KORVA_FIN.TITULO_PAGAR", "   SET SEQUENCIAL_NOTA_ENTRADA = NULL",
                     " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"},
                    {{"SEQUENCIAL_TITULO_PAGAR", chave}});
            Executa({"DELETE FROM KORVA_MAT.VENCIMENTOS_NOTA", " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"},
                    {{"SEQUENCIAL_TITULO_PAGAR", chave}});
            Q_NotaEntrada->Close();
            Q_NotaEntrada->ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(chave);
            Q_NotaEntrada->Open();
        } else {
            RG_Origem->SetItemIndex(oldOrigem);
            if (Editando() && oldOrigem >= 0 && oldOrigem < RG_Origem->Values.Count())
                Titulo().FieldByName("ORIGEM").SetAsString(RG_Origem->Values[oldOrigem]);
            RG_OrigemChange(RG_Origem);
            if (RG_Origem->CanFocus()) RG_Origem->SetFocus();
        }
    }
}

// ---- payment history ------------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::DBGrid1DrawColumnCell(rtl::TObject*, const vcl::TRect& Rect, int DataCol,
                                                    vcl::TColumn* Column, vcl::TGridDrawState State) {
    vcl::TCanvas& canvas = DBGrid1->Canvas;
    if (State.Contains(vcl::gdSelected) && DBGrid1->Focused())
        canvas.Font.Color = vcl::clWhite;
    else
        canvas.Font.Color = Num(Q_Baixa->FieldByName("ESTORNO").Value()) == 1 ? vcl::clRed : vcl::clBlack;
    DBGrid1->DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

void TF_Titulo_Pagar_Detalhe::exibePaineisMoeda(bool MoedaEstrangeira) {
    lbMoedaNacional->SetVisible(true);
    LbNacional->SetVisible(true);
    DBTextNacional->SetVisible(true);
    lbMoedaEstrangeira->SetVisible(MoedaEstrangeira);
    // The foreign panels to the right of a narrowed national one, or the
    // national one over the whole width.
    lbMoedaNacional->Width = MoedaEstrangeira ? 280 : 600;
}

void TF_Titulo_Pagar_Detalhe::LayoutPaineisMoeda() {
    if (!MainTable || !Titulo().Active()) return;
    db::TQuery& t = Titulo();
    DBText11->SetDataSource(Q_Baixa->Active() && !Q_Baixa->IsEmpty() ? DS_Baixa : F_Titulo_Pagar ? F_Titulo_Pagar->DS_TituloPagar : nullptr);
    DBText11->SetDataField(Q_Baixa->Active() && !Q_Baixa->IsEmpty() ? "VALOR_ABERTO" : "VALOR_ATUALIZADO");
    auto c = Abre({"SELECT /*PRG #4044*/ (SELECT CIFRA FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = K.MOEDA_NACIONAL) CIFRA_NACIONAL,",
                   "       (SELECT CIFRA FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = K.MOEDA_ESTRANGEIRA1) CIFRA_ESTRANGEIRA1,",
                   "       NVL(K.CONTA_MOEDA_INTERNACIONAL, 0) CONTA_MOEDA_INTERNACIONAL,",
                   "       (SELECT I.CIFRA FROM KORVA_FIN.INDICE I, (SELECT P.MOEDA_PAGAMENTO,",
                   "               ROW_NUMBER() OVER (ORDER BY P.SEQUENCIAL_MOVIMENTO_BANCARIO) N",
                   "          FROM KORVA_FIN.PAGAMENTO_TITULO P WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL",
                   "           AND P.MOEDA_PAGAMENTO <> K.MOEDA_NACIONAL) M",
                   "         WHERE M.N = 1 AND I.CODIGO_INDICE = M.MOEDA_PAGAMENTO) CIFRA_INTERNACIONAL1,",
                   "       (SELECT I.CIFRA FROM KORVA_FIN.INDICE I, (SELECT P.MOEDA_PAGAMENTO,",
                   "               ROW_NUMBER() OVER (ORDER BY P.SEQUENCIAL_MOVIMENTO_BANCARIO) N",
                   "          FROM KORVA_FIN.PAGAMENTO_TITULO P WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL",
                   "           AND P.MOEDA_PAGAMENTO <> K.MOEDA_NACIONAL) M",
                   "         WHERE M.N = 2 AND I.CODIGO_INDICE = M.MOEDA_PAGAMENTO) CIFRA_INTERNACIONAL2,",
                   "       K.MOEDA_NACIONAL",
                   "  FROM KORVA.CONFIG_KORVA K"},
                  {{"SEQUENCIAL", t.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()}});
    auto mostraLinha = [](vcl::TLabel* l, std::initializer_list<vcl::TDBText*> ts, bool v) {
        l->SetVisible(v);
        for (vcl::TDBText* x : ts) x->SetVisible(v);
    };
    if (c->IsEmpty()) {
        mostraLinha(LbEstrangeira1, {DBText27, DBText41}, false);
        return;
    }
    auto cifra = [&](const char* campo) { return c->FieldByName(campo).AsString(); };
    // The captions start from the designed ones at every layout: the tab is
    // entered again and again while the screen is open.
    LbEstrangeira1->SetCaption("Liquidado");
    LbEstrangeira2->SetCaption("Liquidado");
    lbMoedaNacional->SetCaption("Moeda Nacional (" + cifra("CIFRA_NACIONAL") + ") ");
    lbMoedaEstrangeira->SetCaption(t.FieldByName("CIFRA").AsString());
    if (Num(t.FieldByName("CODIGO_INDICE").Value()) != Num(c->FieldByName("MOEDA_NACIONAL").Value())) {
        exibePaineisMoeda(true);
        std::string simbolo;
        retornaCifraMoeda(simbolo, Num(t.FieldByName("CODIGO_INDICE").Value()));
        lbMoedaEstrangeira->SetCaption(simbolo);
    } else {
        exibePaineisMoeda(false);
    }
    const bool semInternacional = c->FieldByName("CIFRA_INTERNACIONAL1").IsNull() && c->FieldByName("CIFRA_INTERNACIONAL2").IsNull();
    const double conta = Num(c->FieldByName("CONTA_MOEDA_INTERNACIONAL").Value());
    if (c->FieldByName("CIFRA_ESTRANGEIRA1").IsNull() && conta == 0 && semInternacional) {
        mostraLinha(LbEstrangeira1, {DBText27, DBText41}, false);
        mostraLinha(LbEstrangeira2, {DBText15, DBText43}, false);
    } else if (conta != 1 && semInternacional) {
        LbEstrangeira1->SetCaption(LbEstrangeira1->Caption() + " (" + cifra("CIFRA_ESTRANGEIRA1") + ") ");
        mostraLinha(LbEstrangeira1, {DBText27, DBText41}, true);
        mostraLinha(LbEstrangeira2, {DBText15, DBText43}, false);
    } else {
        lbMoedaEstrangeira->SetCaption(lbMoedaEstrangeira->Caption() + " (" + cifra("CIFRA_INTERNACIONAL1") + ") ");
        const bool um = !c->FieldByName("CIFRA_INTERNACIONAL1").IsNull();
        const bool dois = !c->FieldByName("CIFRA_INTERNACIONAL2").IsNull();
        mostraLinha(LbEstrangeira1, {DBText27, DBText41}, um);
        mostraLinha(LbEstrangeira2, {DBText15, DBText43}, dois);
        if (um) LbEstrangeira1->SetCaption(LbEstrangeira1->Caption() + " (" + cifra("CIFRA_INTERNACIONAL1") + ") ");
        if (dois) LbEstrangeira2->SetCaption(LbEstrangeira2->Caption() + " (" + cifra("CIFRA_INTERNACIONAL2") + ") ");
    }
}

double TF_Titulo_Pagar_Detalhe::totalPagoSemModalidade() {
    const db::TBookmark marca = Q_Baixa->Active() ? Q_Baixa->GetBookmark() : db::TBookmark();
    Q_Baixa->Close();
    Q_Baixa->SQL().SetText(sql_baixa.empty() ? Q_Baixa->SQL().Text() : sql_baixa);
    U_KORVA::SubstituiTextoSQL(*Q_Baixa, "/*FILTRO*/", "AND pagamento_titulo.id_titulo_pagar_modalidade is null");
    Vincula(*Q_Baixa, {{"sequencial", Titulo().FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()},
                       {"HOJE", rtl::Variant(rtl::DateOf(U_KORVA::RetornaDataServidor()))}});
    Q_Baixa->Open();
    // Summed in exact decimal: 0.10 + 0.20 is 0.30, not 0.30000000000000004.
    oraemu::Decimal total;
    for (Q_Baixa->First(); !Q_Baixa->Eof(); Q_Baixa->Next()) {
        const oraemu::Decimal bruto = U_Geral::Exato(Num(Q_Baixa->FieldByName("VALOR_BRUTO").Value()));
        total = Num(Q_Baixa->FieldByName("ESTORNO").Value()) != 0 ? total - bruto : total + bruto;
    }
    if (Q_Baixa->BookmarkValid(marca)) Q_Baixa->GotoBookmark(marca);
    return total.ToDouble();
}

void TF_Titulo_Pagar_Detalhe::MontaRelatorioBaixa() {
    ppBaixa = Make<rpt::TppBDEPipeline>(this, "ppBaixa");
    ppBaixa->SetDataSource(DS_Baixa);
    auto& r = *(RB_Relatorio = Make<rpt::TppReport>(this, "RB_Relatorio"));
    r.DataPipeline = ppBaixa;
    r.Title = "Histórico Pagamento";
    r.Page.SetMargins(rpt::MmToUnits(6.35));
    const double largura = r.Page.PrintableWidth();
    auto* cabecalho = new rpt::TppHeaderBand(this, &r);
    cabecalho->Height = 120;
    ppLogoBaixa = new rpt::TppImage(this);
    ppLogoBaixa->SetBand(cabecalho);
    ppLogoBaixa->Width = 110;
    ppLogoBaixa->Height = 50;
    ppLogoBaixa->Stretch = true;
    ppLogoBaixa->MaintainAspectRatio = true;
    rpt::NovoRotulo(this, cabecalho, 120, 0, largura - 120, "Histórico Pagamento", 12);
    const char* rotulos[] = {"Empresa:", "N° Título:", "Fornecedor:", "Vencimento:", "Valor:"};
    for (int i = 0; i < 5; ++i) {
        rpt::NovoRotulo(this, cabecalho, 120, 20 + i * 12, 84, rotulos[i]);
        ppCabecalhoBaixa[i] = rpt::NovoElemento<rpt::TppLabel>(this, cabecalho, 208, 20 + i * 12, largura - 208, 8);
    }
    struct Coluna {
        const char* titulo;
        const char* campo;
        double largura;
        bool valor;
    };
    const Coluna colunas[] = {{"Conc.", "CONCILIADO", 28, false},    {"Data", "DATA", 58, false},
                              {"Tipo", "CODIGO_TIPO_BAIXA", 26, false}, {"Moeda", "CIFRA", 34, false},
                              {"Bruto", "VALOR_BRUTO", 56, true},   {"Acréscimos", "ACRESCIMOS", 58, true},
                              {"Descontos", "DESCONTOS", 56, true}, {"Líquido", "VALOR_LIQUIDO", 56, true},
                              {"Banco", "CODIGO_BANCO", 36, false}, {"Agência", "CODIGO_AGENCIA", 44, false},
                              {"Conta", "NUMERO_CONTA", 50, false}, {"Documento", "DOCUMENTO", 110, false},
                              {"Usuário", "USUARIO", 56, false}};
    auto* detalhe = new rpt::TppDetailBand(this, &r);
    detalhe->Height = 12;
    double x = 0;
    for (const Coluna& c : colunas) {
        rpt::NovoRotulo(this, cabecalho, x, 104, c.largura - 2, c.titulo, 7);
        auto* campo = rpt::NovoCampo(this, detalhe, x, 0, c.largura - 2, c.campo, c.valor ? "#,0.00;-#,0.00" : "", 7);
        if (c.valor) campo->Alignment = vcl::taRightJustify;
        x += c.largura;
    }
    auto* resumo = new rpt::TppSummaryBand(this, &r);
    resumo->Height = 80;
    auto linha = [&](const char* rotulo, double topo, rpt::TppLabel*& r, rpt::TppLabel*& v) {
        r = rpt::NovoRotulo(this, resumo, 0, topo, 120, rotulo);
        v = rpt::NovoElemento<rpt::TppLabel>(this, resumo, 124, topo, 90, 8);
        v->Alignment = vcl::taRightJustify;
    };
    linha("Original", Polegadas(0.1), ppRotuloOriginal, ppValorOriginal);
    linha("Atualizado", Polegadas(0.2771), ppRotuloAtualizado, ppValorAtualizado);
    linha("Liquidado", Polegadas(0.5208), ppRotuloLiqNacional, ppValorLiqNacional);
    linha("Liquidado", Polegadas(0.6979), ppRotuloLiqEstrangeiro, ppValorLiqEstrangeiro);
    linha("Em Aberto", Polegadas(1.0417), ppRotuloEmAberto, ppValorEmAberto);
    auto* rodape = new rpt::TppFooterBand(this, &r);
    rodape->Height = 20;
    auto* emissao = rpt::NovoElemento<rpt::TppSystemVariable>(this, rodape, 0, 4, 170, 7);
    emissao->VarType = rpt::svPrintDateTime;
    emissao->DisplayFormat = "dd/mm/yyyy hh:nn";
    emissao->Text = "Emissão: ";
    auto* pagina = rpt::NovoElemento<rpt::TppSystemVariable>(this, rodape, largura - 90, 4, 90, 7);
    pagina->VarType = rpt::svPageNoDesc;
    r.BeforePrint = [this](rtl::TObject*) {
        // The company's logo; a missing or unreadable one leaves it empty.
        if (ppLogoBaixa->Visible && ppLogoBaixa->Tag == 0) try {
                foundation_detail::CarregaLogotipo(ppLogoBaixa);
            } catch (const rtl::Exception&) {
            }
    };
}

void TF_Titulo_Pagar_Detalhe::b_imprimirClick(rtl::TObject*) {
    if (!Q_Baixa->Active() || Q_Baixa->IsEmpty()) {
        vcl::MessageDlg("Não há Dados para Imprimir! ", vcl::mtInformation, {vcl::mbOK});
        return;
    }
    db::TQuery& t = Titulo();
    const char* campos[] = {"RAZAO_SOCIAL_EMPRESA", "NUMERO_TITULO", "RAZAO_SOCIAL_FORNECEDOR", "DATA_VENCIMENTO", "VALOR"};
    for (int i = 0; i < 5; ++i) ppCabecalhoBaixa[i]->SetCaption(t.FieldByName(campos[i]).DisplayText());
    auto valor = [](const rtl::Variant& v) { return rtl::FormatFloat("#,0.00;-#,0.00", Num(v)); };
    ppValorOriginal->SetCaption(valor(t.FieldByName("VALOR").Value()));
    ppValorAtualizado->SetCaption(valor(t.FieldByName("VALOR_LIQUIDO").Value()));
    const bool resumo = Q_Resumo->Active() && !Q_Resumo->IsEmpty();
    ppValorLiqNacional->SetCaption(valor(resumo ? Q_Resumo->FieldByName("VALOR_LIQUIDADO_N").Value() : rtl::Variant()));
    ppValorLiqEstrangeiro->SetCaption(valor(resumo ? Q_Resumo->FieldByName("VALOR_LIQUIDADO1_E").Value() : rtl::Variant()));
    ppValorEmAberto->SetCaption(valor(Q_Baixa->FieldByName("VALOR_ABERTO").Value()));
    // The summary follows the lines shown on screen.
    for (rpt::TppLabel* l : {ppRotuloLiqNacional, ppValorLiqNacional, ppRotuloLiqEstrangeiro, ppValorLiqEstrangeiro})
        l->Visible = true;
    for (rpt::TppLabel* l : {ppRotuloEmAberto, ppValorEmAberto}) l->Top = Polegadas(1.0417);
    if (!LbEstrangeira1->Visible()) {
        ppRotuloLiqEstrangeiro->Visible = ppValorLiqEstrangeiro->Visible = false;
        for (rpt::TppLabel* l : {ppRotuloEmAberto, ppValorEmAberto}) l->Top = Polegadas(0.8646);
        ppRotuloLiqNacional->SetCaption(LbNacional->Caption());
    } else if (!LbNacional->Visible()) {
        ppRotuloLiqNacional->Visible = ppValorLiqNacional->Visible = false;
        for (rpt::TppLabel* l : {ppRotuloLiqEstrangeiro, ppValorLiqEstrangeiro}) l->Top = Polegadas(0.6979);
        for (rpt::TppLabel* l : {ppRotuloEmAberto, ppValorEmAberto}) l->Top = Polegadas(0.8646);
        ppRotuloLiqEstrangeiro->SetCaption(LbEstrangeira1->Caption());
    }
    RB_Relatorio->Reset();
    U_Preview::MostraRelatorio(this, RB_Relatorio);
}

// ---- the inbound-note, conversion and advance tabs ------------------------------------

void TF_Titulo_Pagar_Detalhe::LayoutAbaNotaEntrada() {
    if (!MainTable || !Titulo().Active()) return;
    const bool adiantamento = Titulo().FieldByName("ORIGEM").AsString() == "A";
    TabSheet6->SetCaption(adiantamento ? "Compensação" : "Nota Entrada");
    DBGrid5->Align = adiantamento ? vcl::alTop : vcl::alClient;
    if (adiantamento) DBGrid5->Height = 132;
    gbTipoBaixa->SetVisible(adiantamento);
    p_Total->SetVisible(adiantamento);
}

void TF_Titulo_Pagar_Detalhe::SpeedButton6Click(rtl::TObject*) {
    if (!DBGrid5->DataSet() || !DBGrid5->DataSet()->Active() || DBGrid5->DataSet()->IsEmpty()) return;
    const double nota = Num(DBGrid5->DataSet()->FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    if (nota < 1) return;
    auto* f = vcl::CreateForm<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>(this, F_Titulo_Pagar_Vencimentos_Notas_Entrada);
    f->pb_Sequencial_Nota_Entrada = int(nota);
    try {
        f->ShowModal();
    } catch (...) {
        f->Release();
        throw;
    }
    f->Release();
}

void TF_Titulo_Pagar_Detalhe::LayoutAbaConversao() {
    if (!MainTable || !Titulo().Active()) return;
    const rtl::Variant conversao =
        Valor({"SELECT /*PRG #4044*/ MAX(SEQUENCIAL_CONVERSAO) FROM KORVA_FIN.ITEM_CONVERSAO_PAGAR",
               " WHERE SEQUENCIAL_TITULO_ORIGEM = :SEQUENCIAL OR SEQUENCIAL_TITULO_DESTINO = :SEQUENCIAL"},
              {{"SEQUENCIAL", Titulo().FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()}});
    for (db::TQuery* q : {Q_ConversaoOrigem, Q_ConversaoDestino}) {
        q->Close();
        q->ParamByName("SEQUENCIAL_CONVERSAO").SetValue(conversao);
        q->Open();
    }
    tbs_Conversao->SetTabVisible(!Q_ConversaoDestino->IsEmpty());
}

void TF_Titulo_Pagar_Detalhe::DesenhaConversao(vcl::TDBGrid& g, const vcl::TRect& Rect, int DataCol,
                                               vcl::TColumn* Column, vcl::TGridDrawState State) {
    vcl::TCanvas& canvas = g.Canvas;
    const bool atual = g.DataSet() && Num(g.DataSet()->FieldByName("Chave").Value()) ==
                                          Num(Titulo().FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    canvas.Font.Color = atual ? vcl::clNavy : vcl::clBlack;
    canvas.Font.Style = atual ? vcl::TFontStyles{vcl::fsBold} : vcl::TFontStyles{};
    if (State.Contains(vcl::gdSelected) && g.Focused()) canvas.Font.Color = vcl::clWhite;
    g.DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

void TF_Titulo_Pagar_Detalhe::LayoutAbaTitulosAdiantamento() {
    if (!MainTable || !Titulo().Active()) return;
    Q_TitulosAdiantamento->Close();
    Q_TitulosAdiantamento->ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(Titulo().FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    Q_TitulosAdiantamento->Open();
    tabTitulosAdiantamento->SetTabVisible(!Q_TitulosAdiantamento->IsEmpty());
}

// ---- re-reading the title -------------------------------------------------------------------

void TF_Titulo_Pagar_Detalhe::recarregaTitulo() {
    db::TQuery& t = Titulo();
    auto depois = [&] {
        const rtl::Variant chave = t.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();
        Q_Custo_Titulo_Pagar->Close();
        Vincula(*Q_Custo_Titulo_Pagar, {{"SEQUENCIAL_TITULO_PAGAR", chave}});
        if (!Q_Custo_Titulo_Pagar->SQL().Text().empty()) Q_Custo_Titulo_Pagar->Open();
        if (Aberturas::NotaEntradaDetalheNovo) return;
        for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
                 RG_Origem, DBEdit20, b_Empresa, DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4,
                 b_indice, DBEdit7, DBEdit2, b_Fornecedor})
            c->SetEnabled(false);
        const std::string o = t.FieldByName("ORIGEM").AsString();
        const bool mta = o == "M" || o == "T" || o == "A";
        Label32->SetVisible(mta);
        TabSheet6->SetTabVisible(mta);
    };
    try {
        // The row as the server keeps it now: the re-read values become the
        // cached row's stored state without a statement of their own.
        auto r = Abre({"SELECT /*PRG #4043*/ T.*, E.CODIGO_ESPECIE,",
                       "       KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) VALOR_LIQUIDO,",
                       "       KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, TRUNC(SYSDATE)) VALOR_ATUALIZADO",
                       "  FROM KORVA_FIN.TITULO_PAGAR T, KORVA_FIN.ESPECIE_TITULO E",
                       " WHERE E.SEQUENCIAL_ESPECIE_TITULO (+) = T.SEQUENCIAL_ESPECIE_TITULO",
                       "   AND T.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar"},
                      {{"sequencial_titulo_pagar", t.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value()}});
        if (!r->IsEmpty()) {
            if (!Editando()) t.Edit();
            for (int i = 0; i < r->FieldCount(); ++i)
                if (db::TField* f = t.FindField(r->Fields(i).FieldName())) f->SetValue(r->Fields(i).Value());
            t.Post();
            t.CommitUpdates();
        }
    } catch (...) {
        depois();
        throw;
    }
    depois();
}
