#include "finance/receivables/detail/ConsultaTitulo.h"

#include <string>

#include "db/Query.h"
#include "foundation/U_KORVA.h"

namespace receivables_detail {

namespace {

// The title's own columns as the query returns them (CODIGO_ESPECIE and
// TIPO_COBRANCA come from the species and the collection species).
const char* const kColunasTitulo[] = {
    "SEQUENCIAL_TITULO_RECEBER", "NUMERO_TITULO", "PARCELA", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_EMPRESA",
    "CODIGO_EMPRESA_LOCAL", "CODIGO_CLIENTE", "CODIGO_CLIENTE_EMITENTE", "CODIGO_CEDENTE", "CODIGO_REPRESENTANTE",
    "CODIGO_REPRESENTANTE_BAIXA", "CODIGO_EMPENHO", "CODIGO_OBJETO_CUSTO", "DATA_EMISSAO",
    "DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO", "DATA_DESCONTO", "DATA_BAIXA", "VALOR", "MULTA", "MORA_DIARIA",
    "DESCONTO", "DESPESAS", "ABATIMENTO", "VALOR_RECEBIDO", "COMISSAO", "DATA_COMISSAO", "TERMO_RESPONSABILIDADE",
    "CODIGO_INDICE", "CODIGO_INDICE_LUCRO_PERDA", "VALOR_LUCRO_PERDA", "DATA_LUCRO_PERDA", "DATA_FECHAMENTO_CAMBIO",
    "VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO_FATURAMENTO", "CODIGO_BANCO", "SEQUENCIAL_CONTA_CORRENTE",
    "BANCO_CORRESPONDENTE", "SEQ_CONTA_CORRESPONDENTE", "ID_ESPECIE_COBRANCA", "NUMERO_TITULO_BANCO",
    "SEQUENCIAL_COBRANCA", "NUMERO_COBRANCA", "SEQUENCIAL_BORDERO", "SEQUENCIAL_NOTA_SAIDA",
    "SEQUENCIAL_TRANSPORTADORA", "SEQUENCIAL_ROMANEIO", "ID_CONTRATO", "SEQUENCIAL_TITULO_ANTERIOR", "SEQUENCIAL_AD",
    "NUMERO_RECNO_DATAFLEX", "ORIGEM", "MANUAL", "CODIGO_TIPO_BAIXA", "USUARIO_BAIXA", "JUSTIFICATIVA",
    "USUARIO_REABERTURA", "DATA_REABERTURA", "OBSERVACAO", "SITUACAO_APROVACAO", "USUARIO_APROVACAO",
    "DATA_APROVACAO", "USUARIO_CRIACAO", "DATA_CRIACAO", "RETORNADO_CARTEIRA_COBRANCA", "DATA_INTEGRACAO",
    "SITUACAO", "SITUACAO_DUPLICATA", "SUPPLIER_CODIGO_AUTORIZACAO", "LINHA_DIGITAVEL_BOLETO",
    "QR_CODE_COPIA_COLA", "QR_CODE_ID_LOCATION", "QR_CODE_LOCATION", "QR_CODE_ID_TX", "QR_CODE_CHAVE_PIX",
    "VALOR_ICMSST_ANTECIPADO", "TITULO_ADIANTAMENTO", "ID_INTEGRACAO_PLUGBOLETO", "TIPO_REMESSA",
    "NOSSO_NUMERO_BCOCORRESPONDENTE", "DATA_BAIXA_PERDA", "CODIGO_EMPRESA_ORIGEM", "JUROS", "JUROS_BANCO", "JUROS_CHEQUE",
    "JUROS_DINHEIRO"};

// How a written column takes its parameter: as it stands, 0 for null, or
// truncated to the day; and which statements write it.
enum Forma { Simples, ZeroNulo, Dia };
// One written column. GravacaoTitulos turns each entry into a column and value pair of the INSERT
// and, if Altera is set, into an assignment of the UPDATE, so a new column needs just one entry
// here.
struct Gravada {
    // Serves both as the column name and, with a colon in front, as the parameter name; the two
    // cannot differ.
    const char* Coluna;
    Forma Como;
    bool Altera;  // the modify statement writes it too
};
// The order here is the order of the INSERT's column and value lists. DATA_BAIXA, ABATIMENTO,
// SEQUENCIAL_ROMANEIO and ID_CONTRATO are set on insert only, so the UPDATE leaves their stored
// values alone. The key and MANUAL are missing because GravacaoTitulos adds them itself.
const Gravada kGravadas[] = {
    {"NUMERO_TITULO", Simples, true}, {"SEQUENCIAL_ESPECIE_TITULO", Simples, true}, {"CODIGO_EMPRESA", Simples, true},
    {"CODIGO_EMPRESA_LOCAL", Simples, true}, {"CODIGO_CLIENTE", Simples, true},
    {"CODIGO_CLIENTE_EMITENTE", Simples, true}, {"CODIGO_CEDENTE", Simples, true},
    {"CODIGO_REPRESENTANTE", Simples, true}, {"CODIGO_REPRESENTANTE_BAIXA", Simples, true},
    {"CODIGO_EMPENHO", Simples, true}, {"CODIGO_OBJETO_CUSTO", Simples, true}, {"DATA_EMISSAO", Dia, true},
    {"DATA_VENCIMENTO_ORIGINAL", Dia, true}, {"DATA_VENCIMENTO", Dia, true}, {"DATA_DESCONTO", Dia, true},
    {"DATA_BAIXA", Simples, false}, {"VALOR", ZeroNulo, true}, {"MULTA", ZeroNulo, true},
    {"MORA_DIARIA", ZeroNulo, true}, {"DESCONTO", ZeroNulo, true}, {"DESPESAS", ZeroNulo, true},
    {"ABATIMENTO", ZeroNulo, false}, {"VALOR_RECEBIDO", ZeroNulo, true}, {"COMISSAO", ZeroNulo, true},
    {"DATA_COMISSAO", Simples, true}, {"TERMO_RESPONSABILIDADE", ZeroNulo, true}, {"CODIGO_INDICE", Simples, true},
    {"CODIGO_INDICE_LUCRO_PERDA", Simples, true}, {"VALOR_LUCRO_PERDA", ZeroNulo, true},
    {"DATA_LUCRO_PERDA", Dia, true}, {"DATA_FECHAMENTO_CAMBIO", Simples, true},
    {"VALOR_FECHAMENTO_CAMBIO", ZeroNulo, true}, {"CODIGO_BANCO", Simples, true},
    {"SEQUENCIAL_CONTA_CORRENTE", Simples, true}, {"BANCO_CORRESPONDENTE", Simples, true},
    {"SEQ_CONTA_CORRESPONDENTE", Simples, true}, {"ID_ESPECIE_COBRANCA", Simples, true},
    {"SEQUENCIAL_COBRANCA", Simples, true}, {"NUMERO_COBRANCA", ZeroNulo, true},
    {"SEQUENCIAL_BORDERO", Simples, true}, {"SEQUENCIAL_NOTA_SAIDA", Simples, true},
    {"SEQUENCIAL_TRANSPORTADORA", Simples, true}, {"SEQUENCIAL_ROMANEIO", Simples, false},
    {"ID_CONTRATO", Simples, false}, {"SEQUENCIAL_TITULO_ANTERIOR", Simples, true}, {"SEQUENCIAL_AD", Simples, true},
    {"NUMERO_RECNO_DATAFLEX", Simples, true}, {"ORIGEM", Simples, true}, {"CODIGO_TIPO_BAIXA", Simples, true},
    {"USUARIO_BAIXA", Simples, true}, {"JUSTIFICATIVA", Simples, true}, {"USUARIO_REABERTURA", Simples, true},
    {"DATA_REABERTURA", Simples, true}, {"OBSERVACAO", Simples, true}};

// Gives the SQL expression that is written for a column. For example VALOR becomes "NVL(:VALOR,
// 0)", DATA_EMISSAO becomes "TRUNC(:DATA_EMISSAO)" and ORIGEM stays ":ORIGEM".
std::string Valor(const Gravada& g) {
    const std::string p = std::string(":") + g.Coluna;
    switch (g.Como) {
        // A null parameter is stored as 0, so sums and differences on the column do not turn null.
        case ZeroNulo: return "NVL(" + p + ", 0)";
        // Drops the time of day: 14 March 15:30 is stored as 14 March 00:00. The criteria on
        // DATA_EMISSAO, DATA_VENCIMENTO and DATA_VENCIMENTO_ORIGINAL compare the bare column with
        // a date and rely on this; DATA_BAIXA keeps its time, which is why its criterion truncates
        // it.
        case Dia: return "TRUNC(" + p + ")";
        default: return p;
    }
}

// The status rows and the search fields, one block a line.
const char* const kCriterios[] = {
    "/*CRITERIO-00(I)*/ AND T.NUMERO_TITULO == :NUMERO_TITULO /*CRITERIO-00(F)*/",
    "/*CRITERIO-01(I)*/ AND T.SEQUENCIAL_TITULO_RECEBER == :CHAVE /*CRITERIO-01(F)*/",
    "/*CRITERIO-02(I)*/ AND ET.CODIGO_ESPECIE == :CODIGO_ESPECIE /*CRITERIO-02(F)*/",
    "/*CRITERIO-03(I)*/ AND T.NUMERO_TITULO_BANCO == :NUMERO_TITULO_BANCO /*CRITERIO-03(F)*/",
    "/*CRITERIO-04(I)*/ AND C.RAZAO_SOCIAL == :FAVORECIDO /*CRITERIO-04(F)*/",
    "/*CRITERIO-05(I)*/ AND C.NOME_FANTAZIA == :NOME_FANTAZIA /*CRITERIO-05(F)*/",
    "/*CRITERIO-06(I)*/ AND NS.NOTA_SAIDA == :nota_saida /*CRITERIO-06(F)*/",
    "/*CRITERIO-07(I)*/ AND T.DATA_EMISSAO == :DATA_EMISSAO /*CRITERIO-07(F)*/",
    "/*CRITERIO-08(I)*/ AND T.DATA_VENCIMENTO == :DATA_VENCIMENTO /*CRITERIO-08(F)*/",
    "/*CRITERIO-09(I)*/ AND T.DATA_VENCIMENTO_ORIGINAL == :DATA_VENCIMENTO_ORIGINAL /*CRITERIO-09(F)*/",
    "/*CRITERIO-10(I)*/ AND TRUNC(T.DATA_BAIXA) == :DATA_BAIXA /*CRITERIO-10(F)*/",
    "/*CRITERIO-11(I)*/ AND T.VALOR == :VALOR /*CRITERIO-11(F)*/",
    "/*CRITERIO-12(I)*/ AND R.RAZAO_SOCIAL == :AGENTE /*CRITERIO-12(F)*/",
    "/*CRITERIO-13(I)*/ AND E.DESCRICAO == :EMPENHO /*CRITERIO-13(F)*/",
    "/*CRITERIO-14(I)*/ AND BOR.SEQUENCIAL_BORDERO == :BORDERO /*CRITERIO-14(F)*/",
    "/*CRITERIO-15(I)*/ AND T.CODIGO_CLIENTE == :CODIGO_CLIENTE /*CRITERIO-15(F)*/",
    "/*CRITERIO-16(I)*/ AND INV.NUMERO_INVOICE == :NUMERO_INVOICE /*CRITERIO-16(F)*/",
    "/*CRITERIO-17(I)*/ AND INV.ID_ORDEM_VENDA == :NUMERO_ORDEM_VENDA /*CRITERIO-17(F)*/",
    "/*CRITERIO-18(I)*/ AND OV.NUMERO_REFERENCIA_FRIGORIFICO == :NUMERO_REFERENCIA_FRIGORIFICO /*CRITERIO-18(F)*/",
    "/*CRITERIO-19(I)*/ AND OV.NUMERO_REFERENCIA_CLIENTE == :NUMERO_REFERENCIA_CLIENTE /*CRITERIO-19(F)*/",
    "/*CRITERIO-20(I)*/ AND BOL.GERADO == :GERADO /*CRITERIO-20(F)*/",
    "/*CRITERIO-21(I)*/ AND T.DATA_VENCIMENTO BETWEEN :DATA_INICIAL AND :DATA_FINAL /*CRITERIO-21(F)*/",
    "/*CRITERIO-A(I)*/ AND T.DATA_BAIXA IS NULL /*CRITERIO-A(F)*/",
    "/*CRITERIO-B(I)*/ AND T.DATA_VENCIMENTO >= :HOJE /*CRITERIO-B(F)*/",
    "/*CRITERIO-C(I)*/ AND T.DATA_VENCIMENTO < :HOJE /*CRITERIO-C(F)*/",
    "/*CRITERIO-D(I)*/ AND T.DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY') /*CRITERIO-D(F)*/",
    "/*CRITERIO-U(I)*/ AND T.USUARIO_CRIACAO = :USUARIO /*CRITERIO-U(F)*/",
    "/*CRITERIO-E(I)*/ AND T.CODIGO_EMPRESA = :EMPRESA /*CRITERIO-E(F)*/",
    "/*CRITERIO-F(I)*/ AND (T.DATA_VENCIMENTO >= :HOJE OR T.DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY')) "
    "/*CRITERIO-F(F)*/"};

// One echo column per parameter the callers and the search bind, so that
// every parameter stays in the statement whichever blocks are off.
const char* const kEcos[] = {"ABERTO", "VENCIDO", "LIQUIDADO", "CHAVE", "EMPRESA", "USUARIO", "NUMERO_TITULO",
                             "CODIGO_ESPECIE", "NUMERO_TITULO_BANCO", "FAVORECIDO", "NOME_FANTAZIA", "nota_saida",
                             "DATA_EMISSAO", "DATA_VENCIMENTO", "DATA_VENCIMENTO_ORIGINAL", "DATA_BAIXA", "VALOR",
                             "AGENTE", "EMPENHO", "NUMERO_INVOICE", "NUMERO_ORDEM_VENDA"};

}  // namespace

// Appends the joins a title must satisfy to be listed at all. The caller must already have written
// a FROM that names the title table T, and must not use EMP, PERM, EL, E or ET for anything else.
// They are inner joins, so a title with a null or unmatched company, local company, commitment or
// species drops out of the result.
void JuncoesTitulo(db::TSQLStrings& Sql) {
    Sql.Add("  JOIN KORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = T.CODIGO_EMPRESA");
    // Selects no column; it is there to keep only titles whose company appears in
    // EMPRESAS_PERMITIDAS.
    Sql.Add("  JOIN KORVA.EMPRESAS_PERMITIDAS PERM ON PERM.CODIGO_EMPRESA = T.CODIGO_EMPRESA");
    Sql.Add("  JOIN KORVA_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL");
    Sql.Add("  JOIN KORVA_GER.EMPENHO E ON E.CODIGO_EMPENHO = T.CODIGO_EMPENHO");
    Sql.Add("  JOIN KORVA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO");
}

// Replaces whatever the query held with the full title select. The inner select's output names
// must all differ, because the outer SELECT * would otherwise meet an ambiguous column; that is
// why many columns get an alias. The outer select also lets an ORDER BY at the end name computed
// columns such as VALOR_ABERTO directly.
void ConsultaTitulos(db::TQuery& Query) {
    db::TSQLStrings& s = Query.SQL();
    s.Clear();
    s.Add("SELECT * FROM (");
    // The quotes are needed: CHECK is a reserved word in Oracle, and quoting also keeps the name
    // in lower case.
    s.Add("SELECT /*PRG #4049*/ 0 \"check\",");
    // The key is returned twice, here as CHAVE and again under its own name from kColunasTitulo.
    // The write statements refer to it as :CHAVE and :OLD_CHAVE, so this alias must stay.
    s.Add("       T.SEQUENCIAL_TITULO_RECEBER CHAVE,");
    std::string colunas;
    // The first name gets the indent and the others a comma, giving "T.SEQUENCIAL_TITULO_RECEBER,
    // T.NUMERO_TITULO, ..." with no comma at either end; the next line adds the closing one.
    for (const char* c : kColunasTitulo) colunas += std::string(colunas.empty() ? "       T." : ", T.") + c;
    s.Add(colunas + ",");
    s.Add("       EMI.RAZAO_SOCIAL EMITENTE, ET.CODIGO_ESPECIE, ET.DESCRICAO DESCRICAO_ESPECIE_TITULO,");
    // DECODE treats two nulls as equal, so a title without a customer shows the commitment's
    // description instead of the customer's name.
    s.Add("       DECODE(T.CODIGO_CLIENTE, NULL, SUBSTR(E.DESCRICAO, 1, 40), SUBSTR(C.RAZAO_SOCIAL, 1, 40)) DESCRICAO_TITULO,");
    s.Add("       DECODE(T.CODIGO_CLIENTE, NULL, SUBSTR(E.DESCRICAO, 1, 40), SUBSTR(C.RAZAO_SOCIAL, 1, 40)) FAVORECIDO,");
    s.Add("       C.NOME_FANTAZIA NOME_FANTASIA_CLIENTE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.ID_ENTIDADE,");
    s.Add("       CED.NOME_FANTAZIA NOME_FANTASIA_CEDENTE, CED.RAZAO_SOCIAL RAZAO_SOCIAL_CEDENTE,");
    s.Add("       CID.DESCRICAO CIDADE_CLIENTE, R.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, E.DESCRICAO DESCRICAO_EMPENHO,");
    s.Add("       EL.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM, EMP.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,");
    s.Add("       OC.DESCRICAO DESCRICAO_OBJETO_CUSTO,");
    s.Add("       CC.NUMERO_CONTA, CC.NOME NOME_CONTA_CORRENTE, CCC.NUMERO_CONTA NUMERO_CONTA_CORRES, CCC.NOME NOME_CONTA_CORRES,");
    s.Add("       B.NOME NOME_BANCO, BC.NOME NOME_BANCO_CORRESPONDENTE,");
    s.Add("       EC.TIPO TIPO_COBRANCA, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,");
    s.Add("       I.DESCRICAO DESCRICAO_INDICE, I.MASCARA, I.CIFRA,");
    s.Add("       NVL(T.VALOR, 0) - NVL(T.VALOR_RECEBIDO, 0) VALOR_LIQUIDO,");
    s.Add("       TO_CHAR(TRUNC(SYSDATE), 'DD/MM/YYYY') || ' - ' ||");
    // The format holds four integer digits and always five decimals, so 5.25 is shown as 5.25000,
    // with the decimal sign of the session.
    s.Add("         TO_CHAR(KORVA_FIN.VALOR_INDICE(T.CODIGO_INDICE, TRUNC(SYSDATE)), 'FM9990D00000') COTACAO_DIA,");
    s.Add("       TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY') || ' - ' ||");
    s.Add("         TO_CHAR(KORVA_FIN.VALOR_INDICE(T.CODIGO_INDICE, T.DATA_EMISSAO), 'FM9990D00000') COTACAO_EMISSAO,");
    // The title's rate: the billing's for a billing title, else the issue day's.
    const std::string taxa =
        "DECODE(T.ORIGEM, 'F', NVL(T.VALOR_CAMBIO_FATURAMENTO, KORVA_FIN.VALOR_INDICE(T.CODIGO_INDICE, T.DATA_EMISSAO)),"
        " KORVA_FIN.VALOR_INDICE(T.CODIGO_INDICE, T.DATA_EMISSAO))";
    // A bare WHEN branch, shared by the two CASE expressions below and placed first in both so
    // that it wins. It applies if the profit or loss amount is not zero and its index differs from
    // the title's. The -1 stands in for null, so two null indexes count as equal while null
    // against 2 counts as different. An unsettled title is valued as of today.
    const std::string lucroPerda =
        "WHEN NVL(T.VALOR_LUCRO_PERDA, 0) <> 0 AND NVL(T.CODIGO_INDICE_LUCRO_PERDA, -1) <> NVL(T.CODIGO_INDICE, -1)"
        " THEN KORVA_FIN.VALOR_TITULO_LUCRO_PERDA(T.SEQUENCIAL_TITULO_RECEBER, NVL(TRUNC(T.DATA_BAIXA), TRUNC(SYSDATE)))";
    s.Add("       CASE " + lucroPerda);
    // An amount of 1000 at a rate of 5.20 gives 5200. If either index is null the comparison is
    // not true and the amount passes through ELSE unconverted.
    s.Add("            WHEN T.CODIGO_INDICE <> CFG.MOEDA_NACIONAL THEN T.VALOR * " + taxa);
    s.Add("            ELSE T.VALOR END VALOR_CONVERTIDO,");
    s.Add("       " + taxa + " VALOR_CAMBIO,");
    // Unlike VALOR_CONVERTIDO, this has no exchange branch: without a differing profit or loss
    // index the amount stays in the title's own currency.
    s.Add("       CASE " + lucroPerda + " ELSE T.VALOR END VALOR_TOTAL_CONVERTIDO,");
    s.Add("       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_CANCELADO,");
    // A title in an index that is none of the configured currencies is kept
    // in that index: its open amount converted at today's value.
    const std::string outroIndice =
        "T.CODIGO_INDICE NOT IN (NVL(CFG.MOEDA_NACIONAL, -1), NVL(CFG.MOEDA_ESTRANGEIRA1, -1), "
        "NVL(CFG.MOEDA_ESTRANGEIRA2, -1))";
    // The settled part is rounded before the subtraction: 1000 less a settled 250.456 leaves
    // 749.54. The outer parentheses are needed because the loop below multiplies the whole
    // expression.
    const std::string emAberto =
        "(NVL(T.VALOR, 0) - ROUND(KORVA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_RECEBER, "
        "TRUNC(SYSDATE), T.CODIGO_INDICE), 2))";
    const std::string indiceHoje = "KORVA_FIN.VALOR_INDICE(T.CODIGO_INDICE, TRUNC(SYSDATE))";
    // A rate of 0 becomes null, so the division below yields null instead of a divide by zero
    // error. A title with no issue date takes today's rate.
    const std::string indiceEmissao =
        "NULLIF(KORVA_FIN.VALOR_INDICE(T.CODIGO_INDICE, NVL(T.DATA_EMISSAO, TRUNC(SYSDATE))), 0)";
    // The package gives a title's amounts in the title's own currency; a
    // title in a foreign currency shows them in reais at its issue rate.
    const std::string estrangeira =
        "T.CODIGO_INDICE IN (NVL(CFG.MOEDA_ESTRANGEIRA1, -1), NVL(CFG.MOEDA_ESTRANGEIRA2, -1))";
    // Each name is used three times: as the package function called, as the alias of the converted
    // column, and with _DOLAR added as the alias of the second column.
    for (const char* f : {"VALOR_ATUALIZADO", "VALOR_ABERTO"}) {
        const std::string pkg = std::string("KORVA_FIN.PKG_TITULO_RECEBER.") + f + "(T.SEQUENCIAL_TITULO_RECEBER)";
        // With a package amount of 100 and an issue rate of 5, a title in a configured foreign
        // currency gives 500 here and 100 in the _DOLAR column. For a title in another index, an
        // open amount of 100 at today's 1.2 gives 120 here and 100 there. That branch ignores the
        // package function, so both names then return the same figures.
        s.Add("       CASE WHEN " + outroIndice + " THEN " + emAberto + " * " + indiceHoje + " WHEN " + estrangeira +
              " THEN ROUND(" + pkg + " * " + indiceEmissao + ", 2) ELSE " + pkg + " END " + f + ",");
        s.Add("       CASE WHEN " + outroIndice + " THEN " + emAberto + " WHEN " + estrangeira + " THEN " + pkg + " ELSE " +
              pkg + " / " + indiceEmissao + " END " + f + "_DOLAR,");
    }
    s.Add("       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_RECEBER, SYSDATE, T.CODIGO_INDICE) VALOR_RECEBIDO_GRID,");
    // If today's rate is null or 0, yesterday's is taken; the search goes back one day and no
    // further.
    s.Add("       DECODE(NVL(" + indiceHoje + ", 0), 0, KORVA_FIN.VALOR_INDICE(T.CODIGO_INDICE, TRUNC(SYSDATE - 1)), " +
          indiceHoje + ") COTACAO_HOJE,");
    s.Add("       INAC.CIFRA CIFRA_MOEDA_NACIONAL,");
    s.Add("       NS.NOTA_SAIDA, NS.ESPECIE ESPECIE_NOTA, NS.SERIE SERIE_NOTA,");
    s.Add("       INV.NUMERO_INVOICE, INV.ID_ORDEM_VENDA NUMERO_ORDEM_VENDA,");
    s.Add("       OV.NUMERO_REFERENCIA_FRIGORIFICO, OV.NUMERO_REFERENCIA_CLIENTE,");
    // The last value is the default, so a null status also reads as approved, in line with the 'A'
    // that SITUACAO_APROVA gives it.
    s.Add("       DECODE(T.SITUACAO_APROVACAO, 'P', 'Pendente', 'N', 'Aguardando Aprovação', 'R', 'Reprovado', 'Aprovado')"
          " DESCRICAO_SITUACAO_APROVACAO,");
    s.Add("       NVL(T.SITUACAO_APROVACAO, 'A') SITUACAO_APROVA,");
    // A title without a status counts as approved on creation, so its creation date is shown; a
    // pending one shows none. The user column below follows the same three cases.
    s.Add("       CASE WHEN T.SITUACAO_APROVACAO IS NULL THEN T.DATA_CRIACAO WHEN T.SITUACAO_APROVACAO = 'P' THEN NULL"
          " ELSE T.DATA_APROVACAO END DATA_APROVA,");
    s.Add("       CASE WHEN T.SITUACAO_APROVACAO IS NULL THEN T.USUARIO_CRIACAO WHEN T.SITUACAO_APROVACAO = 'P' THEN NULL"
          " ELSE T.USUARIO_APROVACAO END USUARIO_APROVA,");
    // The alias is one letter short on purpose of the result: the full name is already returned by
    // kColunasTitulo and may not occur twice.
    s.Add("       NVL(T.RETORNADO_CARTEIRA_COBRANCA, 0) RETORNADO_CARTEIRA_COBRANC,");
    s.Add("       BOL.GERADO, BOL.QTDE_INCONSISTENCIAS, BOL.QTDE_BOLETOS,");
    s.Add("       DEV.NOTA_ENTRADA, DEV.ESPECIE, DEV.SERIE,");
    s.Add("       EMP.CGC EMPRESA_CNPJ, EMP.RAZAO_SOCIAL EMPRESA_RAZAO_SOCIAL, EMP.ENDERECO EMPRESA_ENDERECO,");
    s.Add("       EMP.CEP EMPRESA_CEP, EMP.UF EMPRESA_UF, EMP.CIDADE EMPRESA_CIDADE, C.CGC CLIENTE_CNPJ,");
    std::string ecos;
    // Produces ":ABERTO P_ABERTO, :VENCIDO P_VENCIDO" and so on. The P_ prefix keeps echoes such
    // as P_VALOR apart from the real columns.
    for (const char* p : kEcos) ecos += std::string(ecos.empty() ? "       " : ", ") + ":" + p + " P_" + p;
    s.Add(ecos + ",");
    // Kept out of the loop because P_ plus the full first name would be 31 characters, one more
    // than the 30 that older Oracle releases allow for an identifier.
    s.Add("       :NUMERO_REFERENCIA_FRIGORIFICO P_NUMERO_REF_FRIGORIFICO, :NUMERO_REFERENCIA_CLIENTE P_NUMERO_REFERENCIA_CLIENTE");
    s.Add("  FROM KORVA_FIN.TITULO_RECEBER T");
    JuncoesTitulo(s);
    // BOL reads the title table itself and counts in subqueries, so it has one row for each title,
    // even one without slips or inconsistencies. The inner join therefore loses no title.
    s.Add("  JOIN (SELECT X.SEQUENCIAL_TITULO_RECEBER, X.QTDE_INCONSISTENCIAS, X.QTDE_BOLETOS,");
    // No inconsistencies and 2 slips give 'Sim'; 1 and 2, or 0 and 0, give 'Não'.
    s.Add("               CASE WHEN X.QTDE_INCONSISTENCIAS = 0 AND X.QTDE_BOLETOS > 0 THEN 'Sim' ELSE 'Não' END GERADO");
    s.Add("          FROM (SELECT TT.SEQUENCIAL_TITULO_RECEBER,");
    s.Add("                       (SELECT COUNT(1) FROM KORVA_FIN.TITULO_RECEB_INCONSISTENCIA TI");
    s.Add("                         WHERE TI.SEQUENCIAL_TITULO_RECEBER = TT.SEQUENCIAL_TITULO_RECEBER) QTDE_INCONSISTENCIAS,");
    s.Add("                       (SELECT COUNT(1) FROM KORVA_FIN.TITULO_RECEBER_BOLETO TB");
    s.Add("                         WHERE TB.SEQUENCIAL_TITULO_RECEBER = TT.SEQUENCIAL_TITULO_RECEBER) QTDE_BOLETOS");
    s.Add("                  FROM KORVA_FIN.TITULO_RECEBER TT) X) BOL ON BOL.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER");
    // The configuration has no key to join on, so its row is attached to every title. The table is
    // expected to hold a single row, as a second one would double the result. With no row the
    // currencies are null, which the NVL calls above turn into -1.
    s.Add("  LEFT JOIN KORVA.CONFIG_KORVA CFG ON 1 = 1");
    s.Add("  LEFT JOIN KORVA_FIN.INDICE INAC ON INAC.CODIGO_INDICE = CFG.MOEDA_NACIONAL");
    s.Add("  LEFT JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO");
    s.Add("  LEFT JOIN KORVA_FIN.BANCO BC ON BC.CODIGO_BANCO = T.BANCO_CORRESPONDENTE");
    s.Add("  LEFT JOIN KORVA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE");
    s.Add("  LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE");
    s.Add("  LEFT JOIN KORVA_FIN.CLIENTE EMI ON EMI.CODIGO_CLIENTE = T.CODIGO_CLIENTE_EMITENTE");
    s.Add("  LEFT JOIN KORVA_FIN.CLIENTE CED ON CED.CODIGO_CLIENTE = T.CODIGO_CEDENTE");
    s.Add("  LEFT JOIN KORVA_GER.OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = T.CODIGO_OBJETO_CUSTO");
    s.Add("  LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA");
    s.Add("  LEFT JOIN KORVA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE");
    s.Add("  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE");
    s.Add("  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CCC ON CCC.SEQUENCIAL_CONTA_CORRENTE = T.SEQ_CONTA_CORRESPONDENTE");
    // BOR returns no column; it is joined for criterion 14.
    s.Add("  LEFT JOIN KORVA_FIN.BORDERO BOR ON BOR.SEQUENCIAL_BORDERO = T.SEQUENCIAL_BORDERO");
    // The city is reached through the customer's postal code, so it is null when the title has no
    // customer or the code is not found.
    s.Add("  LEFT JOIN KORVA_FIN.CEP CEP ON CEP.CEP = C.CEP");
    s.Add("  LEFT JOIN KORVA_FIN.CIDADE CID ON CID.ID_CIDADE = CEP.CODIGO_CIDADE");
    s.Add("  LEFT JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER REL ON REL.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER");
    // An order may be loaded in several containers; the title stays one row,
    // with the invoice of the order's first container.
    s.Add("  LEFT JOIN KORVA_VEN.CONTAINER CT ON CT.ID_CONTAINER = (SELECT MIN(C2.ID_CONTAINER) FROM KORVA_VEN.CONTAINER C2");
    s.Add("                                                        WHERE C2.SEQUENCIAL_PEDIDO = REL.SEQUENCIAL_PEDIDO)");
    // Invoice, then sales order, hang on the container found above; where a title has no
    // relationship or container, all their columns are null and the title is still listed.
    s.Add("  LEFT JOIN KORVA_VEN.INVOICE INV ON INV.ID_INVOICE = CT.ID_INVOICE");
    s.Add("  LEFT JOIN KORVA_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = INV.ID_ORDEM_VENDA");
    s.Add("  LEFT JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = REL.SEQUENCIAL_NOTA_SAIDA");
    // The highest inbound invoice entered for a return of the outbound one.
    s.Add("  LEFT JOIN (SELECT ND.SEQUENCIAL_NOTA_SAIDA, MAX(NE.NOTA_ENTRADA) NOTA_ENTRADA, MAX(NE.ESPECIE) ESPECIE,");
    s.Add("                    MAX(NE.SERIE) SERIE");
    s.Add("               FROM KORVA_MAT.NOTA_DEVOLUCAO ND, KORVA_MAT.ENTRADA_NOTA_DEVOLUCAO ED, KORVA_MAT.NOTA_ENTRADA NE");
    s.Add("              WHERE ED.ID_NOTA_DEVOLUCAO = ND.ID_NOTA_DEVOLUCAO");
    s.Add("                AND NE.SEQUENCIAL_NOTA_ENTRADA = ED.SEQUENCIAL_NOTA_ENTRADA");
    // Grouping leaves one row per outbound invoice, so several returns of the same invoice do not
    // repeat the title.
    s.Add("              GROUP BY ND.SEQUENCIAL_NOTA_SAIDA) DEV ON DEV.SEQUENCIAL_NOTA_SAIDA = REL.SEQUENCIAL_NOTA_SAIDA");
    // Each criterion starts with AND, so this always true condition lets any of them, or none,
    // follow.
    s.Add(" WHERE 1 = 1");
    // All blocks go in at once, each between its own (I) and (F) markers, and they are not meant
    // to apply together: block A wants DATA_BAIXA null while block D wants it after a date. The
    // markers must stay intact for a block to be found in the text.
    for (const char* c : kCriterios) s.Add(c);
    s.Add(") TITULO_RECEBER");
    // Must remain the last line, outside the closing parenthesis, so that the ORDER BY put in its
    // place sorts the outer select. Left as it is, it is just a comment to Oracle.
    s.Add("/*ORDENACAO*/");
}

// Fills the insert, modify and delete statements. It appends without clearing, so the three lists
// must be empty when it is called.
void GravacaoTitulos(db::TUpdateSQL& Update) {
    // The column and value lists start with the key and must grow in step, since the INSERT pairs
    // them by position. The UPDATE's list starts empty because the key is not changed.
    std::string colunas = "SEQUENCIAL_TITULO_RECEBER", valores = ":CHAVE", altera;
    for (const Gravada& g : kGravadas) {
        colunas += std::string(", ") + g.Coluna;
        valores += ", " + Valor(g);
        if (g.Altera) altera += std::string(altera.empty() ? "" : ", ") + g.Coluna + " = " + Valor(g);
    }
    // A title typed by hand (origin "D") is a manual one.
    colunas += ", MANUAL";
    // Uses the same :ORIGEM parameter as the ORIGEM column; other origins, and null, give 0.
    // MANUAL is not in the UPDATE, so a later change of origin leaves it as first written.
    valores += ", DECODE(:ORIGEM, 'D', 1, 0)";
    Update.InsertSQL().Add("INSERT /*PRG #4049*/ INTO KORVA_FIN.TITULO_RECEBER (" + colunas + ")");
    Update.InsertSQL().Add("VALUES (" + valores + ")");
    Update.ModifySQL().Add("UPDATE /*PRG #4049*/ KORVA_FIN.TITULO_RECEBER SET " + altera);
    // The row is located by the key's old value, as in the DELETE below.
    Update.ModifySQL().Add(" WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_CHAVE");
    Update.DeleteSQL().Add("DELETE /*PRG #4049*/ FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_CHAVE");
}

// Sets the query's ordering and can be repeated when the user sorts again. With the tag present
// the text is left for the replacement at the end; with an ORDER BY instead, that ordering is cut
// out and the tag put in its place; with neither, the tag is appended.
void AjustaOrdenacao(db::TQuery& Query, const std::string& OrdenacaoCxGrid) {
    const std::string tag = "/*ORDENACAO*/";
    std::string texto = Query.SQL().Text();
    if (texto.find(tag) == std::string::npos) {
        // Takes the first match, in capitals only. The select from ConsultaTitulos contains no
        // other ORDER BY, so there the match is the ordering added earlier.
        const size_t ordem = texto.find("ORDER BY");
        if (ordem == std::string::npos) {
            Query.SQL().Add(tag);
        } else {
            // A filter's outer select ends after the ordering it wraps; the
            // slip summary's own ") X" stands before it and is no tail.
            const size_t x = texto.find(") X", ordem);
            const std::string resto = x == std::string::npos ? std::string() : texto.substr(x);
            texto = texto.substr(0, ordem) + "\n\n" + tag + "\n";
            if (!resto.empty()) texto += "\n" + resto;
            Query.SQL().SetText(texto);
        }
    }
    // The argument is a column list without the keywords, such as "DATA_VENCIMENTO DESC", and goes
    // into the SQL as it stands. When it is empty the tag stays behind as a comment, and an
    // ordering cut out above is not restored, so the rows come unordered.
    if (!OrdenacaoCxGrid.empty()) U_KORVA::SubstituiTextoSQL(Query, tag, " ORDER BY " + OrdenacaoCxGrid + "  ");
}

}  // namespace receivables_detail
