// The TX2 groups both manager screens write alike, whose presence or content
// depends on data or dates: the export and drawback groups and the fuel
// origin of an NF-e item, the NF-e's payment and intermediary groups, the
// MDF-e's CIOT, contracting parties and insurance, the series a
// natural-person issuer may use, and two fragments of the NF-e text (an
// item's export fields, the persons authorised to download the XML).
#include <algorithm>
#include <cmath>
#include <iterator>

#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/StdCtrls.h"

namespace {

// The group queries are closed at the end, also on failure.
using U_eDoc_Comum::FechaAoSair;

// "NT x version y in force" inside the payment queries.
#define NT_VIGENTE(codigo, versao)                                                                          \
    "TRUNC(SYSDATE) >= KORVA_PDV.DATAVIGENCIANOTATECNICA('" codigo "', :EMPRESA, NVL(:MODELO_DOC, '55'), " \
    versao ", :AMBIENTE)"

// The payment's description under the technical note 2020.006 (1.20): the
// tax service refuses code 99 ("others") without one, so that code takes
// the note's own, else the code's name in the payment-means table; another
// code takes `outra`.
#define XPAG_VIGENTE(codigo, descricao, outra)                                                          \
    "CASE WHEN " NT_VIGENTE("2020.006", "1.20") " THEN CASE WHEN " codigo " = '99' THEN NVL(" descricao \
    ", 'Outros') ELSE " outra " END END"

// An adjustment (3) or a return (4) of invoice `n`: the tax service takes
// only "no payment" (90) from them, whatever code the invoice stores.
#define SEM_PAGAMENTO(n) "NVL(" n ".FINALIDADE_EMISSAO, 1) IN (3, 4)"

// A quantity split evenly over numbered rows: truncated to four decimals,
// the rest on the first row, so the rows add up to the quantity.
#define QTD_DIVIDIDA(qtd, linhas, ordem)                                                                 \
    "TO_CHAR(TRUNC(" qtd " / " linhas ", 4) +\n"                                                         \
    "               CASE WHEN " ordem " = 1 THEN " qtd " - TRUNC(" qtd " / " linhas ", 4) * " linhas "\n" \
    "                    ELSE 0 END, 'FM99999999990.0000')"

// The export registration as the layout's digits: it is typed as the
// registration reads ("26/0001234-001"), and the layout takes no separator.
#define RE_SEM_SEPARADORES(re) "REPLACE(REPLACE(REPLACE(REPLACE(" re ", '/'), '-'), '.'), ' ')"

// The container rows' columns: the container's registration and inbound key,
// the item's quantity split over the order's containers.
const char* const kLinhasContainer =
    "SELECT LPAD(NVL(" RE_SEM_SEPARADORES("Y.NUMERO_RE") ", '0'), 12, '0'), Y.CHAVE_ACESSO_NFE,\n"
    "       " QTD_DIVIDIDA("I.QUANTIDADE", "Y.LINHAS", "Y.ORDEM") ",\n"
    "       I.ID_ITEM_NOTA";
// The item N/I of a return invoice and the NF-e R it returns, neither
// cancelled nor denied.
const char* const kNotaDevolvida =
    "   AND N.FINALIDADE_EMISSAO = 4 AND D.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
    "   AND NVL(D.MODELO, ' ') <> '2D' AND R.CHAVE_ACESSO = D.CHAVE_ACESSO\n"
    "   AND NVL(R.SITUACAO, ' ') NOT IN ('C', 'G')";
// The containers of indirect export per order whose goods came on an inbound
// NF-e with a key, numbered, with that key. Only these rows are written (the
// layout needs the key), so only these share the item's quantity: counting a
// keyless one would lose its share, or the rest, from the note.
const char* const kContainers =
    "       (SELECT K.SEQUENCIAL_PEDIDO, CI.NUMERO_RE, E.CHAVE_ACESSO_NFE,\n"
    "               ROW_NUMBER() OVER (PARTITION BY K.SEQUENCIAL_PEDIDO ORDER BY CI.ID_CONTAINER_EXPORT_INDIRETA) ORDEM,\n"
    "               COUNT(*) OVER (PARTITION BY K.SEQUENCIAL_PEDIDO) LINHAS\n"
    "          FROM KORVA_VEN.CONTAINER K, KORVA_VEN.CONTAINER_EXPORT_INDIRETA CI, KORVA_MAT.NOTA_ENTRADA E\n"
    "         WHERE CI.ID_CONTAINER = K.ID_CONTAINER AND NVL(K.EXPORTACAO_INDIRETA, 0) = 1\n"
    "           AND E.SEQUENCIAL_NOTA_ENTRADA = CI.SEQUENCIAL_NOTA_ENTRADA AND E.CHAVE_ACESSO_NFE IS NOT NULL) Y";

// The indirect-export group's fields, which the layout takes together: a
// registration or quantity without the key of the note the goods came on
// would fail the schema.
const char* const kCamposExportInd[] = {"nRE_I53", "chNFe_I54", "qExport_I55"};
bool ExportIndCompleto(db::TQuery& q) {
    return std::none_of(std::begin(kCamposExportInd), std::end(kCamposExportInd),
                        [&](const char* c) { return q.FieldByName(c).IsNull(); });
}

// The native screen also carries, for the return of a typed invoice, the
// export rows of that invoice's service lines of the returned product under
// its key, the quantity returned split over them as the containers' is (the
// rows must add up to the item's quantity, not to what was exported); the
// manager-server screen leaves that branch out.
void SqlDetExportIndireta(db::TQuery& q, bool manager) {
    for (const char* l : {
             // 1 and 3: indirect export of a typed, resp. billed, invoice, with the inbound note's key.
             "SELECT SUBSTR(" RE_SEM_SEPARADORES("X.NUMERO_RE") ", 1, 12) nRE_I53, E.CHAVE_ACESSO_NFE chNFe_I54,",
             "       TO_CHAR(X.QUANTIDADE, 'FM99999999990.0000') qExport_I55, I.ID_ITEM_NOTA",
             "  FROM KORVA_NFE.ITEM_NOTA I, KORVA_NFE.NOTA_FISCAL N, KORVA_VEN.CATEGORIA_PEDIDO C,",
             "       KORVA_NFE.PARAMETROS P, KORVA_MAT.ITEM_NOTA_SERVICO SV, KORVA_MAT.ITEM_NOTA_EXPORTACAO X,",
             "       KORVA_MAT.NOTA_ENTRADA E",
             " WHERE I.ID_ITEM_NOTA = :id_item_nota AND N.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL",
             "   AND C.SEQUENCIAL_CATEGORIA_PEDIDO = N.CATEGORIA AND C.SUB_OPERACAO = 'EXP'",
             "   AND P.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND SUBSTR(NVL(P.VERSAO_XML, ' '), 1, 1) <> '2'",
             "   AND N.ORIGEM = 'A' AND NVL(C.VENDA_EXPORTACAO_INDIRETA, 0) = 1",
             "   AND SV.ID_ITEM_NOTA = I.ID_ITEM_NOTA AND X.ID_ITEM_NOTA = SV.SEQUENCIAL_ITEM_NOTA_SERVICO",
             "   AND E.SEQUENCIAL_NOTA_ENTRADA = X.SEQUENCIAL_NOTA_ENTRADA",
             "UNION ALL",
             "SELECT SUBSTR(" RE_SEM_SEPARADORES("X.NUMERO_RE") ", 1, 12), E.CHAVE_ACESSO_NFE, TO_CHAR(X.QUANTIDADE_EXPORTADA, 'FM99999999990.0000'),",
             "       I.ID_ITEM_NOTA",
             "  FROM KORVA_NFE.ITEM_NOTA I, KORVA_NFE.NOTA_FISCAL N, KORVA_VEN.CATEGORIA_PEDIDO C,",
             "       KORVA_NFE.PARAMETROS P, KORVA_VEN.ITEM_PEDIDO_EXPORTACAO X, KORVA_MAT.NOTA_ENTRADA E",
             " WHERE I.ID_ITEM_NOTA = :id_item_nota AND N.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL",
             "   AND C.SEQUENCIAL_CATEGORIA_PEDIDO = N.CATEGORIA AND C.SUB_OPERACAO = 'EXP'",
             "   AND P.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND SUBSTR(NVL(P.VERSAO_XML, ' '), 1, 1) <> '2'",
             "   AND N.ORIGEM = 'F' AND NVL(C.VENDA_EXPORTACAO_INDIRETA, 0) = 1",
             "   AND X.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO",
             "   AND E.SEQUENCIAL_NOTA_ENTRADA = X.SEQUENCIAL_NOTA_ENTRADA",
             "UNION ALL",
             // 2 and 4: batch export, with the remittance outbound note's key.
             "SELECT SUBSTR(" RE_SEM_SEPARADORES("X.NUMERO_RE") ", 1, 12), R.CHAVE_ACESSO, TO_CHAR(X.QUANTIDADE, 'FM99999999990.0000'),",
             "       I.ID_ITEM_NOTA",
             "  FROM KORVA_NFE.ITEM_NOTA I, KORVA_NFE.NOTA_FISCAL N, KORVA_VEN.CATEGORIA_PEDIDO C,",
             "       KORVA_NFE.PARAMETROS P, KORVA_MAT.ITEM_NOTA_SERVICO SV, KORVA_MAT.ITEM_NOTA_EXPORTACAO X,",
             "       KORVA_MAT.NOTA_SAIDA S,",
             "       KORVA_NFE.NOTA_FISCAL R",
             " WHERE I.ID_ITEM_NOTA = :id_item_nota AND N.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL",
             "   AND C.SEQUENCIAL_CATEGORIA_PEDIDO = N.CATEGORIA AND C.SUB_OPERACAO = 'EXP'",
             "   AND P.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND SUBSTR(NVL(P.VERSAO_XML, ' '), 1, 1) <> '2'",
             "   AND N.ORIGEM = 'A' AND NVL(C.VENDA_EXPORTACAO_LOTE, 0) = 1",
             "   AND SV.ID_ITEM_NOTA = I.ID_ITEM_NOTA AND X.ID_ITEM_NOTA = SV.SEQUENCIAL_ITEM_NOTA_SERVICO",
             "   AND S.SEQUENCIAL_NOTA_SAIDA = X.SEQUENCIAL_NOTA_SAIDA_REMESSA",
             "   AND R.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL",
             "UNION ALL",
             "SELECT SUBSTR(" RE_SEM_SEPARADORES("X.NUMERO_RE") ", 1, 12), R.CHAVE_ACESSO, TO_CHAR(X.QUANTIDADE_EXPORTADA, 'FM99999999990.0000'),",
             "       I.ID_ITEM_NOTA",
             "  FROM KORVA_NFE.ITEM_NOTA I, KORVA_NFE.NOTA_FISCAL N, KORVA_VEN.CATEGORIA_PEDIDO C,",
             "       KORVA_NFE.PARAMETROS P, KORVA_VEN.ITEM_PEDIDO_EXPORTACAO X, KORVA_MAT.NOTA_SAIDA S,",
             "       KORVA_NFE.NOTA_FISCAL R",
             " WHERE I.ID_ITEM_NOTA = :id_item_nota AND N.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL",
             "   AND C.SEQUENCIAL_CATEGORIA_PEDIDO = N.CATEGORIA AND C.SUB_OPERACAO = 'EXP'",
             "   AND P.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND SUBSTR(NVL(P.VERSAO_XML, ' '), 1, 1) <> '2'",
             "   AND N.ORIGEM = 'F' AND NVL(C.VENDA_EXPORTACAO_LOTE, 0) = 1",
             "   AND X.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO",
             "   AND S.SEQUENCIAL_NOTA_SAIDA = X.SEQUENCIAL_NOTA_SAIDA AND R.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL",
             "UNION ALL",
             // 5: the containers of the order marked for indirect export
             kLinhasContainer,
             "  FROM KORVA_NFE.ITEM_NOTA I, KORVA_NFE.NOTA_FISCAL N, KORVA_VEN.CATEGORIA_PEDIDO C,",
             "       KORVA_MAT.NOTA_SAIDA S,",
             kContainers,
             " WHERE I.ID_ITEM_NOTA = :id_item_nota AND N.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL",
             "   AND C.SEQUENCIAL_CATEGORIA_PEDIDO = N.CATEGORIA AND C.SUB_OPERACAO = 'EXP'",
             "   AND S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND Y.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO",
             "UNION ALL",
             // 5, for a return: the containers of the returned NF-e's order,
             // when that NF-e (neither cancelled nor denied) has the product
             kLinhasContainer,
             "  FROM KORVA_NFE.ITEM_NOTA I, KORVA_NFE.NOTA_FISCAL N, KORVA_VEN.CATEGORIA_PEDIDO C,",
             "       KORVA_NFE.NOTA_FISCAL_DEVOLUCAO D, KORVA_NFE.NOTA_FISCAL R, KORVA_MAT.NOTA_SAIDA S,",
             kContainers,
             " WHERE I.ID_ITEM_NOTA = :id_item_nota AND N.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL",
             "   AND C.SEQUENCIAL_CATEGORIA_PEDIDO = N.CATEGORIA AND C.SUB_OPERACAO = 'EXP'",
             kNotaDevolvida,
             "   AND EXISTS (SELECT 1 FROM KORVA_NFE.ITEM_NOTA RI",
             "                WHERE RI.ID_NOTA_FISCAL = R.ID_NOTA_FISCAL AND RI.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO)",
             "   AND S.ID_NOTA_FISCAL = R.ID_NOTA_FISCAL AND Y.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO"})
        q.SQL().Add(l);
    if (manager) return;
    for (const char* l : {
             "UNION ALL",
             "SELECT LPAD(NVL(" RE_SEM_SEPARADORES("X.NUMERO_RE") ", '0'), 12, '0'), R.CHAVE_ACESSO,",
             "       " QTD_DIVIDIDA("I.QUANTIDADE", "X.LINHAS", "X.ORDEM") ", I.ID_ITEM_NOTA",
             "  FROM KORVA_NFE.ITEM_NOTA I, KORVA_NFE.NOTA_FISCAL N, KORVA_VEN.CATEGORIA_PEDIDO C,",
             "       KORVA_NFE.NOTA_FISCAL_DEVOLUCAO D, KORVA_NFE.NOTA_FISCAL R,",
             // the export rows per invoice and product, numbered
             "       (SELECT RI.ID_NOTA_FISCAL, RI.SEQUENCIAL_PRODUTO, IX.NUMERO_RE,",
             "               ROW_NUMBER() OVER (PARTITION BY RI.ID_NOTA_FISCAL, RI.SEQUENCIAL_PRODUTO",
             "                                  ORDER BY IX.ID_ITEM_NOTA_EXPORTACAO) ORDEM,",
             "               COUNT(*) OVER (PARTITION BY RI.ID_NOTA_FISCAL, RI.SEQUENCIAL_PRODUTO) LINHAS",
             "          FROM KORVA_NFE.ITEM_NOTA RI, KORVA_MAT.ITEM_NOTA_SERVICO SV, KORVA_MAT.ITEM_NOTA_EXPORTACAO IX",
             "         WHERE SV.ID_ITEM_NOTA = RI.ID_ITEM_NOTA AND IX.ID_ITEM_NOTA = SV.SEQUENCIAL_ITEM_NOTA_SERVICO) X",
             " WHERE I.ID_ITEM_NOTA = :id_item_nota AND N.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL",
             "   AND C.SEQUENCIAL_CATEGORIA_PEDIDO = N.CATEGORIA AND C.SUB_OPERACAO = 'EXP'",
             kNotaDevolvida,
             "   AND R.ORIGEM = 'A'",
             "   AND X.ID_NOTA_FISCAL = R.ID_NOTA_FISCAL AND X.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"})
        q.SQL().Add(l);
}

// The manager-server screen leaves the card company's state out of its
// payment group, and with it the CNPJ: the layout takes the two together.
// The state is that of the first entity (lowest id) of the card company's
// CNPJ, whatever the state of a later entity of the same number.
void SqlPagamentoCartao(db::TQuery& q, bool manager) {
#define UF_CREDENCIADORA                                                                                     \
    "(SELECT EN.UF FROM KORVA_VEN.ENTIDADE EN WHERE EN.ID_ENTIDADE = (SELECT MIN(E1.ID_ENTIDADE)"            \
    " FROM KORVA_VEN.ENTIDADE E1 WHERE KORVA.SO_NUMERO(E1.CPF_CNPJ) = KORVA.SO_NUMERO(CC.CNPJ)))"
// The card company's CNPJ is kept as typed, separators and all; the layout
// takes its 14 digits.
#define CNPJ_CREDENCIADORA "LPAD(KORVA.SO_NUMERO(CC.CNPJ), 14, '0')"
    const char* cnpjPagamento =
        manager ? "       NULL CNPJPag_YA03c,"
                : "       CASE WHEN " NT_VIGENTE("2023.004", "1.11") " AND LENGTH(CC.CNPJ) > 11"
                  "             AND " UF_CREDENCIADORA " IS NOT NULL"
                  "            THEN " CNPJ_CREDENCIADORA " END CNPJPag_YA03c,";
    const char* ufPagamento =
        manager ? "       NULL UFPag_YA03d,"
                : "       CASE WHEN " NT_VIGENTE("2023.004", "1.11") " AND LENGTH(CC.CNPJ) > 11"
                  "            THEN " UF_CREDENCIADORA " END UFPag_YA03d,";
#undef UF_CREDENCIADORA
    for (const char* l : {
             "SELECT NVL(N.FORMA_PGTO_SEFAZ, '03') TPAG_YA02,",
             "       " XPAG_VIGENTE("NVL(N.FORMA_PGTO_SEFAZ, '03')", "N.DESC_MEIO_PAGAMENTO_SEFAZ", "NULL") " xPag_YA02a,",
             "       TO_CHAR(N.VALOR_TOTAL, 'FM999999999999990.00') VPAG_YA03,",
             "       CASE WHEN N.TIPO_DOCUMENTO = 0 THEN NULL ELSE '1' END TPINTEGRA_YA04A,",
             "       CASE WHEN " NT_VIGENTE("2020.006", "1.10"),
             "            THEN CASE WHEN N.TIPO_DOCUMENTO = 0 THEN NULL",
             "                      WHEN :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED ELSE " CNPJ_CREDENCIADORA " END",
             "            ELSE " CNPJ_CREDENCIADORA " END CNPJ_YA05,",
             // The brand as the acquirer sent it: the table's names, and the
             // checkout's own short ones for three of them.
             "       CASE UPPER(H.BANDEIRA) WHEN 'VISA' THEN '01' WHEN 'MASTERCARD' THEN '02' WHEN 'MASTER' THEN '02'",
             "            WHEN 'AMERICAN EXPRESS' THEN '03' WHEN 'AMEX' THEN '03' WHEN 'SOROCRED' THEN '04'",
             "            WHEN 'DINERS CLUB' THEN '05' WHEN 'DINERS' THEN '05'",
             "            WHEN 'ELO' THEN '06' WHEN 'HIPERCARD' THEN '07' WHEN 'AURA' THEN '08' WHEN 'CABAL' THEN '09'",
             "            WHEN 'ALELO' THEN '10' WHEN 'BANES CARD' THEN '11' WHEN 'CALCARD' THEN '12'",
             "            WHEN 'CREDZ' THEN '13' WHEN 'DISCOVER' THEN '14' WHEN 'GOODCARD' THEN '15'",
             "            WHEN 'GREENCARD' THEN '16' WHEN 'HIPER' THEN '17' WHEN 'JCB' THEN '18' WHEN 'MAIS' THEN '19'",
             "            WHEN 'MAXVAN' THEN '20' WHEN 'POLICARD' THEN '21' WHEN 'REDECOMPRAS' THEN '22'",
             "            WHEN 'SODEXO' THEN '23' WHEN 'VALECARD' THEN '24' WHEN 'VEROCHEQUE' THEN '25'",
             "            WHEN 'VR' THEN '26' WHEN 'TICKET' THEN '27' ELSE '99' END TBAND_YA06,",
             "       H.CODIGO_AUTORIZACAO CAUT_YA07, '0.00' VTROCO_YA09,",
             "       CASE WHEN :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED END CNPJ_YB02,",
             cnpjPagamento,
             ufPagamento,
             "       CASE WHEN " NT_VIGENTE("2023.004", "1.11"),
             "            THEN CASE WHEN (SELECT CODIGO_PAIS_EMPRESA FROM KORVA.CONFIG_KORVA) = 5860",
             "                      THEN KORVA.SO_NUMERO(EM.CGC)",
             "                      WHEN EM.TIPO_PESSOA = 'F' THEN NULL",
             "                      ELSE LPAD(KORVA.SO_NUMERO(EM.CGC), 14, '0') END END CNPJReceb_YA07a,",
             "       N.ID_NOTA_FISCAL chave",
             "  FROM KORVA_NFE.NOTA_FISCAL N, KORVA_MAT.NOTA_SAIDA S, KORVA_VEN.PEDIDO P,",
             "       KORVA_FIN.ESPECIE_COBRANCA EC, KORVA_FIN.CREDENCIADORA_CARTAO CC,",
             // The order's latest card transaction, as a view of its own:
             // Oracle joins no column with (+) to a subquery (ORA-01799).
             "       (SELECT T.* FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO T",
             "         WHERE T.ID_HISTORICO_TRANSACAO_CARTAO = (SELECT MAX(U.ID_HISTORICO_TRANSACAO_CARTAO)",
             "                                                    FROM KORVA_VEN.HISTORICO_TRANSACAO_CARTAO U",
             "                                                   WHERE U.SEQUENCIAL_PEDIDO = T.SEQUENCIAL_PEDIDO)) H,",
             "       KORVA_FIS.EMPRESA EM",
             " WHERE N.ID_NOTA_FISCAL = :NOTA AND S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
             "   AND P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO AND EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA",
             "   AND EC.TIPO = 'CT' AND CC.TIPO_INTEGRACAO_API(+) = EC.TIPO_INTEGRACAO_API",
             "   AND EM.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
             "   AND H.SEQUENCIAL_PEDIDO(+) = P.SEQUENCIAL_PEDIDO",
             // an adjustment or a return pays nothing by card: the invoice's own group says so
             "   AND NOT " SEM_PAGAMENTO("N")})
        q.SQL().Add(l);
#undef CNPJ_CREDENCIADORA
}

void SqlParteNFe(db::TQuery& q) {
    for (const char* l : {
             "SELECT X.TPAG TPAG_YA02,",
             "       " XPAG_VIGENTE("X.TPAG", "X.DESC_MEIO_PAGAMENTO_SEFAZ", "X.DESC_MEIO_PAGAMENTO_SEFAZ") " XPAG_YA02A,",
             // An invoice without a purpose is a normal one, for the amount as for the code;
             // a complement paid by a code pays its total, the service refusing less.
             "       CASE WHEN X.TPAG = '90' THEN '0.00'",
             "            WHEN NVL(X.FINALIDADE_EMISSAO, 1) IN (1, 2) THEN TO_CHAR(X.VALOR_TOTAL, 'FM999999999999990.00')",
             "            ELSE '0.00' END VPAG_YA03,",
             "       CASE WHEN X.TIPO_DOCUMENTO = 0 THEN NULL",
             // the card's integration goes with a card payment, not with the card
             // code of a return that pays nothing
             "            WHEN X.TPAG IN ('03', '04') OR :ENVIOU_B25C = '1' THEN '1' END TPINTEGRA_YA04a,",
             "       CASE WHEN " NT_VIGENTE("2020.006", "1.10") " AND X.TIPO_DOCUMENTO = 1 AND :ENVIOU_B25C = '1'",
             "            THEN :CNPJ_INTERMED END CNPJ_YA05,",
             // the agency's CNPJ only with its state, as the layout pairs them
             "       CASE WHEN " NT_VIGENTE("2023.004", "1.11") " AND X.TPAG = '15' AND LENGTH(X.CNPJ_AGENCIA) > 11",
             "             AND X.UF_AGENCIA IS NOT NULL",
             "            THEN LPAD(KORVA.SO_NUMERO(X.CNPJ_AGENCIA), 14, '0') END CNPJPag_YA03c,",
             "       CASE WHEN " NT_VIGENTE("2023.004", "1.11") " AND X.TPAG = '15' AND LENGTH(X.CNPJ_AGENCIA) > 11",
             "            THEN X.UF_AGENCIA END UFPag_YA03d,",
             "       X.ID_NOTA_FISCAL",
             "  FROM (SELECT N.ID_NOTA_FISCAL, N.TIPO_DOCUMENTO, N.FINALIDADE_EMISSAO, N.FORMA_PGTO_SEFAZ,",
             "               N.DESC_MEIO_PAGAMENTO_SEFAZ, N.VALOR_TOTAL,",
             "               CASE WHEN NVL(N.FINALIDADE_EMISSAO, 1) = 1 THEN",
             "                      CASE WHEN N.TIPO_DOCUMENTO = 0 THEN NVL(N.FORMA_PGTO_SEFAZ, '99')",
             "                           ELSE NVL(N.FORMA_PGTO_SEFAZ, CASE EC.TIPO WHEN 'AV' THEN '01' WHEN 'CH' THEN '02'",
             "                                WHEN 'CA' THEN '05' WHEN 'CO' THEN '15' ELSE '99' END) END",
             "                    WHEN " SEM_PAGAMENTO("N") " THEN '90'",
             "                    ELSE NVL(N.FORMA_PGTO_SEFAZ, '90') END TPAG,",
             "               (SELECT AG.CNPJ FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.CONTA_CORRENTE CT, KORVA_FIN.AGENCIA AG",
             "                 WHERE T.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA",
             "                   AND CT.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE AND AG.SEQUENCIAL_AGENCIA = CT.SEQUENCIAL_AGENCIA",
             "                   AND T.SEQUENCIAL_TITULO_RECEBER = (SELECT MIN(T2.SEQUENCIAL_TITULO_RECEBER)",
             "                         FROM KORVA_FIN.TITULO_RECEBER T2 WHERE T2.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA)) CNPJ_AGENCIA,",
             "               (SELECT AG.UF FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.CONTA_CORRENTE CT, KORVA_FIN.AGENCIA AG",
             "                 WHERE T.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA",
             "                   AND CT.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE AND AG.SEQUENCIAL_AGENCIA = CT.SEQUENCIAL_AGENCIA",
             "                   AND T.SEQUENCIAL_TITULO_RECEBER = (SELECT MIN(T2.SEQUENCIAL_TITULO_RECEBER)",
             "                         FROM KORVA_FIN.TITULO_RECEBER T2 WHERE T2.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA)) UF_AGENCIA",
             "          FROM KORVA_NFE.NOTA_FISCAL N, KORVA_MAT.NOTA_SAIDA S, KORVA_VEN.PEDIDO P,",
             "               KORVA_FIN.ESPECIE_COBRANCA EC, KORVA_NFE.PARAMETROS PR",
             "         WHERE N.ID_NOTA_FISCAL = :NOTA AND S.ID_NOTA_FISCAL(+) = N.ID_NOTA_FISCAL",
             "           AND P.SEQUENCIAL_PEDIDO(+) = S.SEQUENCIAL_PEDIDO",
             // the outbound note's own collection kind (a manual invoice names one), else its order's
             "           AND EC.ID_ESPECIE_COBRANCA(+) = NVL(S.ID_ESPECIE_COBRANCA, P.ID_ESPECIE_COBRANCA)",
             "           AND PR.CODIGO_EMPRESA(+) = N.CODIGO_EMPRESA",
             "           AND SUBSTR(NVL(TRIM(PR.VERSAO_XML), ' '), 1, 1) <> '3') X"})
        q.SQL().Add(l);
}

}  // namespace

void TF_eDoc_Base::CriaConsultasGruposTX2(bool manager) {
    auto consulta = [this](const char* nome, std::initializer_list<const char*> linhas) {
        db::TQuery* q = vcl::Make<db::TQuery>(this, nome).Get();
        q->SetDatabaseName("Data_Base");
        for (const char* l : linhas) q->SQL().Add(l);
        return q;
    };
    Q_TagsNFeItemExportacao = consulta(
        "Q_TagsNFeItemExportacao",
        {"SELECT CP.NUMERO_DRAWBACK nDraw_I51, " RE_SEM_SEPARADORES("CP.NUMERO_RE") " nRE_I53, NULL chNFe_I54, NULL qExport_I55,",
         "       I.ID_ITEM_NOTA id_item_nota",
         "  FROM KORVA_NFE.ITEM_NOTA I, KORVA_MAT.NOTA_SAIDA S, KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.CONTAINER_PRODUTO CP",
         " WHERE I.ID_ITEM_NOTA = :id_item_nota AND S.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL",
         "   AND IP.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO AND IP.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO",
         "   AND CP.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO"});
    Q_TagsNFeAutorizaXML = consulta(
        "Q_TagsNFeAutorizaXML",
        {"SELECT CASE WHEN LENGTH(KORVA.SO_NUMERO(E.CPF_CNPJ)) = 14 THEN KORVA.SO_NUMERO(E.CPF_CNPJ) END CNPJ_GA02,",
         "       CASE WHEN LENGTH(KORVA.SO_NUMERO(E.CPF_CNPJ)) < 14 THEN KORVA.SO_NUMERO(E.CPF_CNPJ) END CPF_GA03,",
         "       0 chave",
         "  FROM KORVA_NFE.NOTA_FISCAL_AUTORIZA_XML A, KORVA_VEN.ENTIDADE E",
         " WHERE A.ID_NOTA_FISCAL = :id_nota AND E.ID_ENTIDADE = A.ID_ENTIDADE",
         " ORDER BY A.ID_ENTIDADE"});
    Q_DetExportIndireta = consulta("Q_DetExportIndireta", {});
    SqlDetExportIndireta(*Q_DetExportIndireta, manager);
    Q_buscaDrawBack = consulta("Q_buscaDrawBack",
                               {"SELECT NVL(I.NUMERO_DRAWNBACK, IP.NUMERO_DRAWNBACK) numero_drawnback",
                                "  FROM KORVA_NFE.ITEM_NOTA I, KORVA_VEN.ITEM_PEDIDO IP",
                                " WHERE I.ID_ITEM_NOTA = :id_item_nota",
                                "   AND IP.SEQUENCIAL_ITEM_PEDIDO(+) = I.SEQUENCIAL_ITEM_PEDIDO"});
    Q_TagsNFeItemIndicadorOrigemCombustivel = consulta(
        "Q_TagsNFeItemIndicadorOrigemCombustivel",
        {"SELECT NVL(O.IND_IMPORT, 0) indImport_LA19, ES.CODIGO_ORGAO_SEFAZ cUFOrig_LA20,",
         "       TO_CHAR(O.PERCENTUAL_ORIGEM, 'FM9990.0000') pOrig_LA21, O.ID_PRODUTO_ORIGEM_COMBUSTIVEL",
         "  FROM KORVA_NFE.ITEM_NOTA I, KORVA_VEN.PRODUTO_ORIGEM_COMBUSTIVEL O, KORVA_MAT.ESTADO ES",
         " WHERE I.ID_ITEM_NOTA = :id_item_nota AND O.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
         "   AND ES.UF(+) = O.UF_PRODUTOR",
         " ORDER BY O.ID_PRODUTO_ORIGEM_COMBUSTIVEL"});
    Q_TagsNFePagamentoCartao = consulta("Q_TagsNFePagamentoCartao", {});
    SqlPagamentoCartao(*Q_TagsNFePagamentoCartao, manager);
    Q_ParteNFe = consulta("Q_ParteNFe", {});
    SqlParteNFe(*Q_ParteNFe);
    Q_Parte_YB = consulta("Q_Parte_YB", {"SELECT CASE WHEN :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED END CNPJ_YB02,",
                                         "       CASE WHEN :ENVIOU_B25C = '1' THEN :ID_PERFIL END idCadIntTran_YB03,",
                                         "       'FIXO' CHAVE FROM DUAL"});
    Q_TagsMDFeCiotRodoviario =
        consulta("Q_TagsMDFeCiotRodoviario",
                 {"SELECT LPAD(C.REGISTRO_CIOT, 12, '0') CIOT_rodo_3, C.CNPJ_RESPONSAVEL_CIOT CNPJ_rodo_161, C.ID_MDFE_CIOT",
                  "  FROM KORVA_FIS.MDFE_CIOT C WHERE C.ID_MDFE = :ID_MDFE",
                  "   AND C.REGISTRO_CIOT IS NOT NULL AND C.CNPJ_RESPONSAVEL_CIOT IS NOT NULL ORDER BY C.ID_MDFE_CIOT"});
    Q_TagsMDFeContratante = consulta(
        "Q_TagsMDFeContratante",
        {"SELECT C.CPF CPF_rodo_172, C.CNPJ CNPJ_rodo_173, C.NOME xNome_210, C.ID_ESTRANGEIRO idEstrangeiro_211,",
         "       CASE WHEN :NT_2022_001 = 1 THEN C.NUMERO_CONTRATO END NroContrato_219,",
         "       CASE WHEN :NT_2022_001 = 1 THEN TO_CHAR(C.VALOR_GLOBAL_CONTRATO, 'FM99999999990.00') END",
         "         vContratoGlobal_220,",
         "       C.ID_MDFE_CONTRATANTE",
         "  FROM KORVA_FIS.MDFE_CONTRATANTE C WHERE C.ID_MDFE = :ID_MDFE",
         "   AND NOT EXISTS (SELECT 1 FROM KORVA_FIS.MDFE_CIOT T WHERE T.ID_MDFE = C.ID_MDFE",
         "                      AND T.REGISTRO_CIOT IS NOT NULL AND T.CNPJ_RESPONSAVEL_CIOT IS NOT NULL)",
         "   AND NOT EXISTS (SELECT 1 FROM KORVA_FIS.MDFE_VALE_PEDAGIO V WHERE V.ID_MDFE = C.ID_MDFE)",
         " ORDER BY C.ID_MDFE_CONTRATANTE"});
    Q_TagsMDFeSeguro = consulta(
        "Q_TagsMDFeSeguro",
        {"SELECT CASE S.RESPONSAVEL_SEGURO WHEN 4 THEN 1 WHEN 5 THEN 2 ELSE S.RESPONSAVEL_SEGURO END respSeg_153,",
         "       S.CNPJ_RESPONSAVEL CNPJ_154, S.NOME_SEGURADORA xSeg_156, S.CNPJ_SEGURADORA CNPJ_157,",
         "       S.NUMERO_APOLICE nApol_158, S.ID_MDFE_SEGURO",
         "  FROM KORVA_FIS.MDFE_SEGURO S WHERE S.ID_MDFE = :ID_MDFE ORDER BY S.ID_MDFE_SEGURO"});
    Q_TagsMDFeAverbacao = consulta(
        "Q_TagsMDFeAverbacao",
        {"SELECT A.NUMERO_AVERBACAO nAver_159, A.ID_MDFE_SEGURO_AVERBACAO FROM KORVA_FIS.MDFE_SEGURO_AVERBACAO A",
         " WHERE A.ID_MDFE_SEGURO = :ID_MDFE_SEGURO AND TRIM(A.NUMERO_AVERBACAO) IS NOT NULL",
         " ORDER BY A.ID_MDFE_SEGURO_AVERBACAO"});
}

void TF_eDoc_Base::EscreveGrupos(rtl::TStringList& lista, db::TQuery& q, const std::string& abre,
                                   const std::string& fecha) {
    for (q.First(); !q.Eof(); q.Next()) {
        lista.Add(abre);
        U_eDoc_Comum::adicionarCamposTX2(lista, q);
        lista.Add(fecha);
    }
}

void TF_eDoc_Base::adicionarExportacaoItemTX2(rtl::TStringList& lista, int id_item_nota) {
    db::TQuery& q = *Q_TagsNFeItemExportacao;
    FechaAoSair fecha{q};
    q.Close();
    q.ParamByName("id_item_nota").SetAsInteger(id_item_nota);
    q.Open();
    if (!q.IsEmpty()) {
        const bool completa = ExportIndCompleto(q);
        rtl::TStringList campos;
        U_eDoc_Comum::adicionarCamposTX2(campos, q);
        for (int i = 0; i < campos.Count(); ++i) {
            const std::string nome = campos[i].substr(0, campos[i].find('='));
            const bool daIndireta = std::any_of(std::begin(kCamposExportInd), std::end(kCamposExportInd),
                                                [&](const char* c) { return rtl::SameText(nome, c); });
            if (completa || !daIndireta) lista.Add(campos[i]);
        }
    }
}

void TF_eDoc_Base::adicionarAutXMLTX2(rtl::TStringList& lista, int id_nota) {
    Q_TagsNFeAutorizaXML->Close();
    Q_TagsNFeAutorizaXML->ParamByName("id_nota").SetAsInteger(id_nota);
    Q_TagsNFeAutorizaXML->Open();
    FechaAoSair fecha{*Q_TagsNFeAutorizaXML};
    EscreveGrupos(lista, *Q_TagsNFeAutorizaXML, "INCLUIRPARTE=AUTXML", "SALVARPARTE=AUTXML");
}

void TF_eDoc_Base::retornarModeloNota(std::string& modelo, double id_nota) {
    auto q = NovaConsulta({" SELECT NVL(M.CODIGO,'55') CODIGO ", "   FROM KORVA_FIS.MODELO_DOCUMENTO_EFD M, ",
                           "        KORVA_NFE.NOTA_FISCAL N ",
                           "  WHERE M.ID_MODELO_DOCUMENTO_EFD(+) = N.ID_MODELO_DOCUMENTO_EFD ",
                           "    AND N.ID_NOTA_FISCAL = :NOTA "});
    q->ParamByName("NOTA").SetAsFloat(id_nota);
    q->Open();
    modelo = q->IsEmpty() ? std::string() : q->Fields(0).AsString();
    if (modelo.empty()) modelo = "55";
}

void TF_eDoc_Base::setarNFeEmDigitacao(double id_nota) {
    GravaNFe({"BEGIN", "  UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = :ID_NOTA;", "  COMMIT;",
              "END;"},
             id_nota, "Problemas ao setar a NFe em digitação");
}

void TF_eDoc_Base::setarNFeDenegada(double id_nota, const std::string& protocolo) {
    GravaNFe({"BEGIN", "  UPDATE KORVA_NFE.NOTA_FISCAL SET NUMERO_PROTOCOLO = NVL(:PROTOCOLO, NUMERO_PROTOCOLO)",
              "   WHERE ID_NOTA_FISCAL = :ID_NOTA;", "  KORVA_NFE.PKG_NOTA_FISCAL.DENEGAR_NFE_FACADE(:ID_NOTA);",
              "  COMMIT;", "END;"},
             id_nota, "Problemas ao setar a situação da NFe para Denegada!",
             [&](db::TQuery& q) { q.ParamByName("PROTOCOLO").SetAsString(protocolo); });
}

void TF_eDoc_Base::VerificaSerieEmitentePessoaFisica(int Serie, bool PessoaFisica) {
    if (PessoaFisica && (Serie < 920 || Serie > 969))
        throw rtl::Exception("Atenção! Série " + rtl::IntToStr(Serie) +
                             " não permitida para emitente Pessoa Física. Para este tipo de emitente utilize série "
                             "entre 920 e 969");
}

void TF_eDoc_Base::EscreveGruposExportacaoItem(rtl::TStringList& Lista, int IdItemNota) {
    FechaAoSair fechaDrawback{*Q_buscaDrawBack};
    FechaAoSair fechaExportacao{*Q_DetExportIndireta};
    auto drawback = [&]() {
        Q_buscaDrawBack->Close();
        Q_buscaDrawBack->ParamByName("id_item_nota").SetAsInteger(IdItemNota);
        Q_buscaDrawBack->Open();
        db::TField& n = Q_buscaDrawBack->FieldByName("numero_drawnback");
        return Q_buscaDrawBack->IsEmpty() || n.IsNull() ? std::string() : n.AsString();
    };
    Q_DetExportIndireta->Close();
    Q_DetExportIndireta->ParamByName("id_item_nota").SetAsInteger(IdItemNota);
    Q_DetExportIndireta->Open();
    // A row without the key of the note the goods came on (a container
    // bought on none) is no export row: its group would fail the schema.
    bool algum = false;
    for (Q_DetExportIndireta->First(); !Q_DetExportIndireta->Eof(); Q_DetExportIndireta->Next())
        algum = algum || ExportIndCompleto(*Q_DetExportIndireta);
    if (!algum) {
        // Drawback without export rows: a detExport group holding only its number.
        const std::string n = drawback();
        if (!n.empty()) {
            Lista.Add("INCLUIRPARTE=detExport");
            Lista.Add("nDraw_I51=" + n);
            Lista.Add("SALVARPARTE=detExport");
        }
        return;
    }
    for (Q_DetExportIndireta->First(); !Q_DetExportIndireta->Eof(); Q_DetExportIndireta->Next()) {
        if (!ExportIndCompleto(*Q_DetExportIndireta)) continue;
        Lista.Add("INCLUIRPARTE=detExport");
        const std::string n = drawback();
        if (!n.empty()) Lista.Add("nDraw_I51=" + n);
        Lista.Add("INCLUIRPARTE=ExportInd");
        U_eDoc_Comum::adicionarCamposTX2(Lista, *Q_DetExportIndireta);
        Lista.Add("SALVARPARTE=ExportInd");
        Lista.Add("SALVARPARTE=detExport");
    }
}

void TF_eDoc_Base::EscreveGrupoOrigemCombustivel(rtl::TStringList& Lista, int IdItemNota) {
    db::TQuery& q = *Q_TagsNFeItemIndicadorOrigemCombustivel;
    FechaAoSair fecha{q};
    q.Close();
    q.ParamByName("id_item_nota").SetAsInteger(IdItemNota);
    q.Open();
    EscreveGrupos(Lista, q, "INCLUIRPARTE=LA18", "SALVARPARTE=LA18");
}

int TF_eDoc_Base::linhaIndicadorIntermediador(const rtl::TStringList& Lista, std::string& enviouB25C) {
    const std::string kIndicador = "indIntermed_B25c";
    enviouB25C = "0";
    int linhaIndicador = -1;
    for (int i = 0; i < Lista.Count(); ++i) {
        const std::string& l = Lista[i];
        if (rtl::SameText(rtl::Copy(l, 1, int(kIndicador.size()) + 1), kIndicador + "=")) {
            linhaIndicador = i;
            const std::string v = rtl::Trim(rtl::Copy(l, int(kIndicador.size()) + 2));
            if (!v.empty()) enviouB25C = v == "1" ? "1" : "0";
        }
    }
    return linhaIndicador;
}

std::string TF_eDoc_Base::AmbienteServicoNFCe() {
    // Asked of the server the screen talks to; a screen not connected yet
    // has none to ask and cannot tell.
    if (ServerURL.empty()) return {};
    return ValidarStatusNFCe(Get("/ManagerAPIWeb/nfce/status")).Ambiente;
}

std::string TF_eDoc_Base::ambienteTX2(std::string& letra) {
    std::string ambiente = lblAmbiente->Caption();
    if (ambiente.empty()) ambiente = AmbienteServicoNFCe();
    if (ambiente.empty()) ambiente = "P";  // production when nobody tells, in the letter and the messages alike
    letra = rtl::Copy(ambiente, 1, 1);
    return ambiente;
}

void TF_eDoc_Base::ParametrosPagamento(db::TQuery& q, const std::string& enviouB25C,
                                       const std::string& cnpjIntermed, double empresa, const std::string& modelo,
                                       const std::string& letra) {
    q.ParamByName("ENVIOU_B25C").SetAsString(enviouB25C);
    q.ParamByName("CNPJ_INTERMED").SetAsString(cnpjIntermed);
    q.ParamByName("EMPRESA").SetAsFloat(empresa);
    q.ParamByName("MODELO_DOC").SetAsString(modelo);
    q.ParamByName("AMBIENTE").SetAsString(letra);
}

bool TF_eDoc_Base::codigoPagamentoAntesDaNota(db::TQuery& q, double hoje, const rtl::TDateTime& vigencia,
                                              const std::string& ambiente) {
    if (q.IsEmpty()) return false;
    const std::string codigo = q.FieldByName("TPAG_YA02").AsString();
    if (!(codigo == "16" || codigo == "17" || codigo == "18" || codigo == "19") || hoje >= vigencia.Value) return false;
    exibirLog("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia " +
                  rtl::DateTimeToStr(vigencia) + " para o ambiente de " + ambiente + ".",
              U_eDoc_Comum::kCorFalha);
    return true;
}

void TF_eDoc_Base::EscreveGruposPagamento(rtl::TStringList& Lista, int IdNotaFiscal) {
    // 1. The intermediary indicator the header wrote.
    std::string enviouB25C;
    const int linhaIndicador = linhaIndicadorIntermediador(Lista, enviouB25C);
    // 2. Environment, company, model and the date of technical note 2020.006.
    std::string letra;
    const std::string ambiente = ambienteTX2(letra);
    auto nota = NovaConsulta({"SELECT CODIGO_EMPRESA, TIPO_DOCUMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :NOTA"});
    nota->ParamByName("NOTA").SetAsInteger(IdNotaFiscal);
    nota->Open();
    const double empresa = nota->IsEmpty() ? 0 : nota->FieldByName("CODIGO_EMPRESA").AsFloat();
    const bool saida = !nota->IsEmpty() && nota->FieldByName("TIPO_DOCUMENTO").AsInteger() == 1;
    std::string modelo;
    retornarModeloNota(modelo, IdNotaFiscal);
    rtl::TDateTime vigencia = RetornaDataVigenciaNotaTecnica("2020.006", modelo, letra, 1, empresa);
    const double hoje = std::floor(U_KORVA::RetornaDataServidor().Value);
    std::string cnpjIntermed, perfil;
    buscarCnpjIntermediadorNFe(IdNotaFiscal, cnpjIntermed);

    auto abre = [&](db::TQuery& q) {
        q.Close();
        q.ParamByName("NOTA").SetAsInteger(IdNotaFiscal);
        ParametrosPagamento(q, enviouB25C, cnpjIntermed, empresa, modelo, letra);
        q.Open();
    };
    auto verificaCodigo = [&](db::TQuery& q) {
        if (!codigoPagamentoAntesDaNota(q, hoje, vigencia, ambiente)) return;
        setarNFeEmDigitacao(IdNotaFiscal);
        throw rtl::EAbort();
    };
    auto abreYB = [&]() {
        buscarIdentificacaoPerfilNFe(IdNotaFiscal, perfil);
        Q_Parte_YB->Close();
        Q_Parte_YB->ParamByName("ENVIOU_B25C").SetAsString(enviouB25C);
        Q_Parte_YB->ParamByName("CNPJ_INTERMED").SetAsString(cnpjIntermed);
        Q_Parte_YB->ParamByName("ID_PERFIL").SetAsString(perfil);
        Q_Parte_YB->Open();
    };

    abre(*Q_TagsNFePagamentoCartao);
    verificaCodigo(*Q_TagsNFePagamentoCartao);
    abreYB();
    if (!Q_TagsNFePagamentoCartao->IsEmpty()) {
        EscreveGrupos(Lista, *Q_TagsNFePagamentoCartao, "INCLUIRPARTE=YA", "SALVARPARTE=YA");
        if (enviouB25C == "1" && saida && hoje >= vigencia.Value && !Q_Parte_YB->IsEmpty())
            EscreveGrupos(Lista, *Q_Parte_YB, "INCLUIRPARTE=YB", "SALVARPARTE=YB");
        return;
    }
    vigencia = RetornaDataVigenciaNotaTecnica("2020.006", modelo, letra, 1, empresa);
    if (vigencia.Value <= rtl::EncodeDate(2021, 1, 1).Value || hoje < vigencia.Value) {
        // Before the note the intermediary indicator is not part of the layout.
        if (linhaIndicador > 0) Lista.Delete(linhaIndicador);
        enviouB25C = "0";
    }
    abre(*Q_ParteNFe);
    Q_ParteNFe->First();
    verificaCodigo(*Q_ParteNFe);
    abreYB();
    EscreveGrupos(Lista, *Q_ParteNFe, "INCLUIRPARTE=YA", "SALVARPARTE=YA");
    if (enviouB25C == "1" && saida && !Q_Parte_YB->IsEmpty())
        EscreveGrupos(Lista, *Q_Parte_YB, "INCLUIRPARTE=YB", "SALVARPARTE=YB");
}

// ---- MDF-e parties --------------------------------------------------------------------------------

void TF_eDoc_Base::EscreveGrupoCIOTMDFe(TMDFe& MDFe) {
    db::TQuery& q = *Q_TagsMDFeCiotRodoviario;
    FechaAoSair fecha{q};
    q.Close();
    q.ParamByName("ID_MDFE").SetAsFloat(MDFe.id_mdfe);
    q.Open();
    EscreveGrupos(*MDFe.MDFe, q, "INCLUIRINFCIOT", "SALVARINFCIOT");
}

void TF_eDoc_Base::EscreveGrupoContratanteMDFe(TMDFe& MDFe) {
    db::TQuery& q = *Q_TagsMDFeContratante;
    FechaAoSair fecha{q};
    const int nt = notaTecnicaVigente("2022.001", 1, MDFe.id_mdfe) ? 1 : 0;
    q.Close();
    q.ParamByName("ID_MDFE").SetAsFloat(MDFe.id_mdfe);
    q.ParamByName("NT_2022_001").SetAsInteger(nt);
    q.Open();
    EscreveGrupos(*MDFe.MDFe, q, "INCLUIRINFCONTRATANTE", "SALVARINFCONTRATANTE");
}

void TF_eDoc_Base::EscreveGruposSeguroMDFe(TMDFe& MDFe) {
    db::TQuery& seguro = *Q_TagsMDFeSeguro;
    db::TQuery& averbacao = *Q_TagsMDFeAverbacao;
    FechaAoSair fechaSeguro{seguro}, fechaAverbacao{averbacao};
    seguro.Close();
    seguro.ParamByName("ID_MDFE").SetAsFloat(MDFe.id_mdfe);
    seguro.Open();
    for (seguro.First(); !seguro.Eof(); seguro.Next()) {
        MDFe.MDFe->Add("incluirseg");
        U_eDoc_Comum::adicionarCamposTX2(*MDFe.MDFe, seguro);
        averbacao.Close();
        averbacao.ParamByName("ID_MDFE_SEGURO").SetAsFloat(seguro.FieldByName("ID_MDFE_SEGURO").AsFloat());
        averbacao.Open();
        EscreveGrupos(*MDFe.MDFe, averbacao, "INCLUIRNAVER", "SALVARNAVER");
        MDFe.MDFe->Add("salvarseg");
    }
}
