/*
 * Builds the traceability message from the database: a romaneio with its orders, each holding
 * boxes and the carcass entries behind them. GeraDadosSafeTrace wraps CarregaRomaneioSafeTrace,
 * which walks the orders opened by AbrePedidosSafeTrace. For an order, CarregaCaixas must run
 * first, because it collects the production tables that CarregaEntradas then searches. The entries
 * statement is assembled from text pieces shared by its branches, one of which reads the slaughter
 * data over a database link when LigacaoAbate finds one. An exception anywhere abandons the whole
 * romaneio, so no partial message is returned.
 */
#include "integrations/traceability/U_SafeTrace_Dados.h"

#include <cctype>

#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "foundation/detail/Consulta.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace U_SafeTrace {

using foundation_detail::Consulta;

namespace {

// Some client of CL's group (same head-office tax number, else same CGC)
// takes part.
constexpr const char* kGrupoAtivo =
    "   AND EXISTS (SELECT 1 FROM KORVA_FIN.CLIENTE CG"
    "                WHERE NVL(CG.ATIVO_SAFE_TRACE, 0) = 1"
    "                  AND NVL(CG.CGC_MATRIZ, CG.CGC) = NVL(CL.CGC_MATRIZ, CL.CGC))";

std::string Texto(db::TDataSet& q, const char* campo) { return q.FieldByName(campo).AsString(); }

// A whole number the message needs: empty or not a number stops the build.
int64_t Inteiro(db::TDataSet& q, const char* campo) { return rtl::StrToInt64(rtl::Trim(Texto(q, campo))); }

// Appends one caixa per row read and adds the production tables of those rows to `tabelas`,
// comma-separated, for CarregaEntradas. The joins are inner ones, so an order without an invoice
// in NOTA_SAIDA yields no boxes and leaves the list empty.
void CarregaCaixas(pedido& Pedido, double SequencialPedido, bool plantaComAbate, std::string& tabelas) {
    Consulta c;
    // The product code is the company's EAN marked '13' (the highest if there are several), else
    // the product's own bar code. The weight is written with a decimal point and a comma for
    // thousands whatever the session's settings: 27.35 becomes "27.350" and 1234.5 becomes
    // "1,234.500". The DECODE keeps a missing slaughter date empty; concatenation alone would
    // leave a bare " UTC".
    c.Linha("SELECT 2 CODIGO_ARQUIVO,")
        // The order as its message names it: the sequential number, the same
        // key its invoices are joined by.
        .Linha("       SUBSTR(PD.SEQUENCIAL_PEDIDO, 1, 10) NUMERO_PEDIDO,")
        .Linha("       SUBSTR(NVL((SELECT MAX(EAN.CODIGO_EAN) FROM KORVA_VEN.PRODUTO_EAN EAN")
        .Linha("                    WHERE EAN.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO")
        .Linha("                      AND EAN.CODIGO_EMPRESA = PD.CODIGO_EMPRESA")
        .Linha("                      AND EAN.PADRAO = '13'), PR.CODIGO_BARRA), 1, 13) CODIGO_PRODUTO,")
        .Linha("       SUBSTR(PR.DESCRICAO, 1, 25) NOME_PRODUTO,")
        .Linha("       TRIM(TO_CHAR(IPL.PESO, '9G990D000', 'NLS_NUMERIC_CHARACTERS=''.,''')) PESO_LIQUIDO_PRODUTO,")
        .Linha("       SUBSTR(LE.NUMERO_CAIXA, 1, 15) ID_CAIXA,")
        .Linha("       TO_CHAR(LE.DATA_PRODUCAO, 'YYYY-MM-DD HH24:MI:SS') || ' UTC' DATA_DESOSSA,")
        .Linha("       LE.ID_LOTE_ENTRADA,")
        .Linha("       DECODE(LE.DATA_ABATE, NULL, '', TO_CHAR(LE.DATA_ABATE, 'YYYY-MM-DD') || ' UTC') INT,")
        .Linha("       LE.CODIGO_SIF SIF_FRIGORIFICO,")
        .Linha("       NS.NOTA_SAIDA NUMERO_NOTA,")
        .Linha("       LE.ID_PALLET_EXPEDICAO PALETE,")
        .Linha("       KORVA.SO_NUMERO(CL.CGC) CNPJ_DESTINO,")
        .Linha("       LE.ID_TABELA_PCP,")
        .Linha("       COUNT(1) OVER() QTDE_REG")
        .Linha("  FROM KORVA_PCP.LOTE_ENTRADA LE, KORVA_VEN.ITEM_PEDIDO_LOTE IPL, KORVA_VEN.ITEM_PEDIDO IP,")
        .Linha("       KORVA_VEN.PEDIDO PD, KORVA_VEN.PRODUTO PR, KORVA_FIN.CLIENTE CL, KORVA_MAT.NOTA_SAIDA NS")
        .Linha(" WHERE IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE")
        .Linha("   AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO")
        .Linha("   AND PD.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO")
        .Linha("   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO")
        .Linha("   AND CL.CODIGO_CLIENTE = PD.CODIGO_CLIENTE")
        .Linha("   AND NS.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO")
        .Linha("   AND PD.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO")
        .Linha(kGrupoAtivo);
    c.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(SequencialPedido);
    c.Open();
    // COUNT(1) OVER() repeats the total on each row, so the first row already gives the size to
    // reserve. An empty result has no row to read it from, hence the test.
    if (!c.IsEmpty()) Pedido.caixas.reserve(static_cast<size_t>(c.FieldByName("QTDE_REG").AsFloat()));
    for (; !c.Eof(); c.Next()) {
        auto cx = std::make_unique<caixa>();
        cx->codigoArquivo = static_cast<int32_t>(c.FieldByName("CODIGO_ARQUIVO").AsFloat());
        cx->numeroPedido = Texto(c, "NUMERO_PEDIDO");
        // A 13-digit code does not fit 32 bits, so it goes through the 64-bit conversion.
        cx->codigoProduto = Inteiro(c, "CODIGO_PRODUTO");
        cx->nomeProduto = Texto(c, "NOME_PRODUTO");
        cx->pesoLiquidoProduto = Texto(c, "PESO_LIQUIDO_PRODUTO");
        cx->idCaixa = Texto(c, "ID_CAIXA");
        cx->dataDesossa = Texto(c, "DATA_DESOSSA");
        // Created on both paths below, so a box has its loteDesossa object even when no origin is
        // found for the raw material.
        cx->loteDesossa = std::make_unique<loteDesossa>();
        if (plantaComAbate) {
            cx->loteDesossa->inter = Texto(c, "INT");
            cx->sifFrigorifico = Texto(c, "SIF_FRIGORIFICO");
        } else {
            // The raw material's origin: produced here (its production
            // order) or received (the received item).
            Consulta mp;
            // The two halves exclude each other for a given batch: the first asks for a null
            // ID_ITEM_RECEPCAO_PRODUTO, and the second joins on that column, which a null cannot
            // match. In both, the batch's own slaughter date wins over that of the production
            // order or the received item. With no row, the date and the SIF keep their initial
            // values.
            mp.Linha("SELECT DECODE(NVL(LE.DATA_ABATE, OP.DATA_ABATE), NULL, '',")
                .Linha("              TO_CHAR(NVL(LE.DATA_ABATE, OP.DATA_ABATE), 'YYYY-MM-DD') || ' UTC') INT_MATERIA_PRIMA,")
                .Linha("       OP.SIF")
                .Linha("  FROM KORVA_PCP.LOTE_ENTRADA LE, KORVA_PCP.TABELA_PCP TP, KORVA_PCP.ORDEM_PRODUCAO OP")
                .Linha(" WHERE TP.ID_TABELA_PCP = LE.ID_TABELA_PCP")
                .Linha("   AND OP.ID_TABELA_PCP = TP.ID_TABELA_PCP")
                .Linha("   AND LE.ID_ITEM_RECEPCAO_PRODUTO IS NULL")
                .Linha("   AND LE.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA")
                .Linha("UNION ALL")
                .Linha("SELECT DECODE(NVL(LE.DATA_ABATE, IRP.DATA_ABATE), NULL, '',")
                .Linha("              TO_CHAR(NVL(LE.DATA_ABATE, IRP.DATA_ABATE), 'YYYY-MM-DD') || ' UTC') INT_MATERIA_PRIMA,")
                .Linha("       IRP.SIF")
                .Linha("  FROM KORVA_PCP.LOTE_ENTRADA LE, KORVA_VEN.ITEM_RECEPCAO_PRODUTO IRP")
                .Linha(" WHERE IRP.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO")
                .Linha("   AND LE.ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA");
            mp.ParamByName("ID_LOTE_ENTRADA").SetAsFloat(c.FieldByName("ID_LOTE_ENTRADA").AsFloat());
            mp.Open();
            if (!mp.IsEmpty()) {
                cx->loteDesossa->inter = Texto(mp, "INT_MATERIA_PRIMA");
                cx->sifFrigorifico = Texto(mp, "SIF");
            }
        }
        cx->numeroNota = Texto(c, "NUMERO_NOTA");
        cx->palete = Texto(c, "PALETE");
        cx->cnpjDestino = Inteiro(c, "CNPJ_DESTINO");
        // The production-table list is written from the numbers read, so
        // no text of a row reaches the entries statement.
        if (!c.FieldByName("ID_TABELA_PCP").IsNull()) {
            // Tables 15 and 22 give "15,22". Several boxes of one table repeat its number, which
            // an IN list accepts. A box without a table is still sent but adds nothing here.
            if (!tabelas.empty()) tabelas += ",";
            tabelas += rtl::IntToStr(static_cast<int64_t>(c.FieldByName("ID_TABELA_PCP").AsFloat()));
        }
        Pedido.caixas.push_back(std::move(cx));
    }
}

// A database link's name goes into the statement's text: only a plain
// identifier (dot-separated parts for a domain-qualified name) is taken.
bool NomeDeLigacao(const std::string& nome) {
    // `inicio` is true where a part of the name must begin, and there only a letter passes.
    // "PLANTA2.REDE" is accepted; "2PLANTA" fails at its first character, "A..B" at the second
    // dot, and "A." at the end, where a part is still awaited. Blanks, quotes and "@" fail
    // anywhere.
    bool inicio = true;
    for (char ch : nome) {
        // std::isalpha and std::isdigit are undefined for negative values, which a plain char may
        // hold for accented letters.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (ch == '.' && !inicio) {
            inicio = true;
            continue;
        }
        if (!(std::isalpha(c) || (!inicio && (std::isdigit(c) || ch == '_' || ch == '$' || ch == '#')))) return false;
        inicio = false;
    }
    return !nome.empty() && !inicio;
}

// The link of the plant that slaughtered the cattle of the order's quarters
// when they came in boxes from another plant of the group; empty when none.
std::string LigacaoAbate(double SequencialPedido) {
    // Works back from the order's boxes to the batches deboned for them, then matches the received
    // box number with the receiving check, whose company of origin leads to the unit and its link.
    // The weighing's ID_REGISTRO_ABATE separates the routes: null means an intermediate batch was
    // deboned, so one more level of production order and batch is crossed; filled means the
    // quarters themselves were. Units without a link are left out, and the outer DISTINCT merges
    // links found by both routes.
    Consulta q;
    q.Linha("select distinct dblink from (")
        // Received boxes deboned here into a table deboned again.
        .Linha("SELECT U.DBLINK")
        .Linha("  FROM KORVA.UNIDADE U, KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO CR, KORVA_PCP.LOTE_ENTRADA LMP,")
        .Linha("       KORVA_PEC.PESAGEM_DESOSSA PDCMENOR, KORVA_PCP.ORDEM_PRODUCAO OPCMENOR, KORVA_PCP.LOTE_ENTRADA LCMENOR,")
        .Linha("       KORVA_PEC.PESAGEM_DESOSSA PD, KORVA_PCP.ORDEM_PRODUCAO OP, KORVA_PCP.LOTE_ENTRADA LE,")
        .Linha("       KORVA_VEN.ITEM_PEDIDO_LOTE IPL, KORVA_VEN.ITEM_PEDIDO IP")
        .Linha(" WHERE U.DBLINK IS NOT NULL")
        .Linha("   AND U.CODIGO_EMPRESA = CR.CODIGO_EMPRESA_ORIGEM")
        .Linha("   AND CR.NUMERO_CAIXA = LMP.NUMERO_CAIXA")
        .Linha("   AND PDCMENOR.ID_LOTE_ENTRADA = LMP.ID_LOTE_ENTRADA")
        .Linha("   AND OPCMENOR.ID_ORDEM_PRODUCAO = PDCMENOR.ID_ORDEM_PRODUCAO")
        .Linha("   AND LCMENOR.ID_TABELA_PCP = OPCMENOR.ID_TABELA_PCP")
        .Linha("   AND PD.ID_LOTE_ENTRADA = LCMENOR.ID_LOTE_ENTRADA")
        .Linha("   AND PD.ID_REGISTRO_ABATE IS NULL")
        .Linha("   AND OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO")
        .Linha("   AND LE.ID_TABELA_PCP = OP.ID_TABELA_PCP")
        .Linha("   AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE")
        .Linha("   AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO")
        .Linha("   AND IP.SEQUENCIAL_PEDIDO = :sequencial_pedido")
        .Linha("UNION ALL")
        // Received quarters of a slaughter record deboned here.
        .Linha("SELECT U.DBLINK")
        .Linha("  FROM KORVA.UNIDADE U, KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO CR, KORVA_PCP.LOTE_ENTRADA LMP,")
        .Linha("       KORVA_PCP.QUARTEIO Q, KORVA_PEC.PESAGEM_DESOSSA PD, KORVA_PCP.ORDEM_PRODUCAO OP,")
        .Linha("       KORVA_PCP.LOTE_ENTRADA LE, KORVA_VEN.ITEM_PEDIDO_LOTE IPL, KORVA_VEN.ITEM_PEDIDO IP")
        .Linha(" WHERE U.DBLINK IS NOT NULL")
        .Linha("   AND U.CODIGO_EMPRESA = CR.CODIGO_EMPRESA_ORIGEM")
        .Linha("   AND CR.NUMERO_CAIXA = LMP.NUMERO_CAIXA")
        .Linha("   AND Q.ID_LOTE_ENTRADA = LMP.ID_LOTE_ENTRADA")
        .Linha("   AND PD.ID_LOTE_ENTRADA = LMP.ID_LOTE_ENTRADA")
        .Linha("   AND PD.ID_REGISTRO_ABATE IS NOT NULL")
        .Linha("   AND OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO")
        .Linha("   AND LE.ID_TABELA_PCP = OP.ID_TABELA_PCP")
        .Linha("   AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE")
        .Linha("   AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO")
        .Linha("   AND IP.SEQUENCIAL_PEDIDO = :sequencial_pedido")
        .Linha(")");
    q.ParamByName("sequencial_pedido").SetAsFloat(SequencialPedido);
    q.Open();
    if (q.IsEmpty()) return "";
    const std::string link = rtl::Trim(q.FieldByName("DBLINK").AsString());
    // Checked before a caller can append it after "@". A bad name stops the build instead of
    // returning "", because "" means that no other plant is involved and the linked branch would
    // be left out without notice.
    if (!NomeDeLigacao(link)) throw rtl::Exception("Nome de database link inválido na unidade: " + link);
    return link;
}

// Where one branch of the entries statement reads its deboning: the table
// named for the entry, the weighing and the batch of the received item.
struct Desossa {
    const char* tabela;   // TP, or OPCMENOR for an intermediate batch
    const char* pesagem;  // PD, or PDCMENOR
    const char* lote;     // LE, or LMP
};

// The select list of one branch and the start of its FROM; `at` follows every
// slaughter-side table ("" or "@" + link).
void ColunasEntrada(Consulta& q, const Desossa& d, const std::string& at) {
    // Held as std::string so that "+" joins them to the literals below; two const char pointers
    // cannot be added.
    const std::string t = d.tabela, p = d.pesagem, l = d.lote;
    // UNION ALL needs the same columns in the same order from each branch, so the list is written
    // once here. With `at` as "@PLANTA2" the slaughter tables read like "KORVA_PEC.GTA@PLANTA2 G",
    // while the deboning tables (TP, F, OP, PD, LE, Q) stay local. The MAX subqueries return one
    // value per purchase order, so several invoices or transit permits do not multiply the rows. A
    // property without its own CNPJ takes the name and tax number of the entity ET. The FROM is
    // left open for the caller to extend or close with WHERE.
    q.Linha("SELECT 1 CODIGO_ARQUIVO,")
        .Linha("       " + t + ".ID_TABELA_PCP NUMERO_PEDIDO,")
        .Linha("       TO_CHAR(LA.DATA, 'YYYY-MM-DD HH24:MI:SS') || ' UTC' DATA_ABATE,")
        .Linha("       LA.SEQUENCIA LOTE_ABATE,")
        .Linha("       RA.SEQUENCIA_ABATE SEQUENCIAL_ABATE_LOTE,")
        .Linha("       RA.SEXO,")
        .Linha("       Q.BANDA,")
        .Linha("       RA.NUMERO_DENTES QTDE_DENTES,")
        .Linha("       QC.DESCRICAO ACABAMENTO,")
        .Linha("       TRIM(TO_CHAR(DECODE(Q.BANDA, 1, CP.PESO1, CP.PESO2), '9G990D000',")
        .Linha("                    'NLS_NUMERIC_CHARACTERS=''.,''')) PESO_CARCACA_QUENTE,")
        .Linha("       TO_CHAR(" + p + ".DATA_MOVIMENTO, 'YYYY-MM-DD HH24:MI:SS') || ' UTC' DATA_DESOSSA,")
        .Linha("       " + p + ".ID_PESAGEM_DESOSSA LOTE_DESOSSA,")
        .Linha("       F.DESCRICAO NOME_QUARTO,")
        .Linha("       E.SIF SIF_FRIGORIFICO, E.RAZAO_SOCIAL RAZAO_SOCIAL_FRIGORIFICO,")
        .Linha("       KORVA.SO_NUMERO(E.CGC) CNPJ_FRIGORIFICO, E.UF UF_FRIGORIFICO, E.CIDADE MUNICIPIO_FRIGORIFICO,")
        .Linha("       PRR.DESCRICAO NOME_PROPRIEDADE,")
        .Linha("       DECODE(PRR.CNPJ_PROPRIEDADE, NULL, ET.NOME, PRR.DESCRICAO) RAZAO_SOCIAL_PROPRIEDADE,")
        .Linha("       KORVA.SO_NUMERO(NVL(PRR.CNPJ_PROPRIEDADE, ET.CPF_CNPJ)) CNPJ_PROPRIEDADE,")
        .Linha("       CD.UF UF_PROPRIEDADE, PRR.NIRF NIRF_PROPRIEDADE, CD.DESCRICAO MUNICIPIO_PROPRIEDADE,")
        .Linha("       CD.LATITUDE LATITUDE_PROPRIEDADE, CD.LONGITUDE LONGITUDE_PROPRIEDADE,")
        .Linha("       PRR.NUMERO_CAR CAR, PRR.ID_PROPRIEDADE_RURAL CODIGO_PROPRIEDADE,")
        .Linha("       (SELECT MAX(NFP.NUMERO_NOTA_FISCAL_PRODUTOR)")
        .Linha("          FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR" + at + " NFP, KORVA_PEC.RECEBIMENTO_GADO" + at + " RG")
        .Linha("         WHERE NFP.ID_RECEBIMENTO_GADO = RG.ID_RECEBIMENTO_GADO")
        .Linha("           AND RG.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO) NF_PROPRIEDADE,")
        .Linha("       (SELECT MAX(G.NUMERO_GTA)")
        .Linha("          FROM KORVA_PEC.GTA" + at + " G, KORVA_PEC.RECEBIMENTO_GADO" + at + " RG")
        .Linha("         WHERE G.ID_RECEBIMENTO_GADO = RG.ID_RECEBIMENTO_GADO")
        .Linha("           AND RG.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO) GTA,")
        .Linha("       LE.CODIGO_SIF SIF_DESOSSA,")
        .Linha("       (SELECT MAX(GE.DESCRICAO)")
        .Linha("          FROM KORVA_PEC.GRUPO_ESPECIE" + at + " GE, KORVA_PEC.ESPECIE_GADO" + at + " EG,")
        .Linha("               KORVA_PEC.ITEM_RECEBIMENTO_GADO" + at + " IRG, KORVA_PEC.RECEBIMENTO_GADO" + at + " RG")
        .Linha("         WHERE GE.ID_GRUPO_ESPECIE = EG.ID_GRUPO_ESPECIE")
        .Linha("           AND EG.ID_ESPECIE_GADO = IRG.ID_ESPECIE_GADO")
        .Linha("           AND IRG.ID_RECEBIMENTO_GADO = RG.ID_RECEBIMENTO_GADO")
        .Linha("           AND RG.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO) TIPO_PROTEINA,")
        .Linha("       " + l + ".ID_ITEM_RECEPCAO_PRODUTO")
        .Linha("  FROM KORVA_PCP.TABELA_PCP TP, KORVA_PCP.FAMILIA F, KORVA_PCP.ORDEM_PRODUCAO OP,")
        .Linha("       KORVA_PEC.PESAGEM_DESOSSA PD, KORVA_PCP.LOTE_ENTRADA LE, KORVA_PCP.QUARTEIO Q,")
        .Linha("       KORVA_PEC.REGISTRO_ABATE" + at + " RA, KORVA_PEC.CARCACA_PESAGEM" + at + " CP,")
        .Linha("       KORVA_PEC.QUALIDADE_CARCACA" + at + " QC, KORVA_PEC.LOTE_ABATE" + at + " LA,")
        .Linha("       KORVA_PEC.ORDEM_COMPRA_GADO" + at + " OC, KORVA_PEC.PROPRIEDADE_RURAL" + at + " PRR,")
        .Linha("       KORVA_VEN.ENTIDADE" + at + " ET, KORVA_FIN.CEP" + at + " CEP, KORVA_FIN.CIDADE" + at + " CD,")
        .Linha("       KORVA_FIS.EMPRESA" + at + " E");
}

// The quarter's slaughter data and the listed tables, common to every branch.
void CondicoesAbate(Consulta& q, const std::string& tabelas) {
    // Starts with AND, so the caller must already have written a WHERE with a condition. It works
    // on aliases only and therefore serves local and linked tables alike. `tabelas` must not be
    // empty, since "IN ()" is not valid SQL; CarregaRomaneioSafeTrace skips the entries in that
    // case.
    q.Linha("   AND E.CODIGO_EMPRESA = RA.CODIGO_EMPRESA")
        .Linha("   AND PRR.ID_PROPRIEDADE_RURAL = OC.ID_PROPRIEDADE_RURAL")
        .Linha("   AND OC.ID_ORDEM_COMPRA_GADO = LA.ID_ORDEM_COMPRA_GADO")
        .Linha("   AND LA.ID_LOTE_ABATE = RA.ID_LOTE_ABATE")
        .Linha("   AND RA.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE")
        .Linha("   AND QC.ID_QUALIDADE_CARCACA = CP.ID_QUALIDADE_CARCACA")
        .Linha("   AND CP.ID_CARCACA_PESAGEM = RA.ID_CARCACA_PESAGEM")
        .Linha("   AND F.ID_FAMILIA = TP.ID_FAMILIA")
        .Linha("   AND OP.ID_TABELA_PCP = TP.ID_TABELA_PCP")
        .Linha("   AND TP.ID_TABELA_PCP IN (" + tabelas + ")");
}

// The quarters deboned straight into the listed tables, their slaughter
// read here or, with `at`, at the slaughtering plant.
void ParteDesossaDireta(Consulta& q, const std::string& at, const std::string& tabelas) {
    // Here one deboning level plays all the roles: the listed table TP names the entry, PD is its
    // weighing and LE the batch weighed.
    ColunasEntrada(q, {"TP", "PD", "LE"}, at);
    // The (+) joins keep a quarter whose property has no matching postal code or city; its state,
    // municipality and coordinates then come back null.
    q.Linha(" WHERE CD.ID_CIDADE (+) = CEP.CODIGO_CIDADE")
        .Linha("   AND CEP.CEP (+) = PRR.CEP")
        .Linha("   AND ET.ID_ENTIDADE = PRR.ID_ENTIDADE")
        .Linha("   AND Q.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA")
        .Linha("   AND LE.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA")
        .Linha("   AND PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO");
    CondicoesAbate(q, tabelas);
}

// Quarters behind an intermediate batch: the listed tables deboned a batch
// (no slaughter record of its own) whose table deboned the quarters.
void ParteDesossaIntermediaria(Consulta& q, const std::string& tabelas) {
    // If listed table 15 deboned a batch made by table 9, the filter in CondicoesAbate still looks
    // for 15 through TP, but the entry is named 9, because the name comes from OPCMENOR. The
    // weighing and the received item are likewise those of the earlier deboning. The empty `at`
    // keeps this branch on local slaughter data.
    ColunasEntrada(q, {"OPCMENOR", "PDCMENOR", "LMP"}, "");
    // Begins with a comma because it continues the FROM list that ColunasEntrada left open; the
    // MENOR aliases used in the select list are declared here. LE stands for the boxes produced by
    // the listed table, not for the batch deboned as in the direct branch, so one quarter can come
    // back once per box until the DISTINCT in CarregaEntradas merges the copies.
    q.Linha("     , KORVA_PCP.LOTE_ENTRADA LCMENOR, KORVA_PCP.ORDEM_PRODUCAO OPCMENOR,")
        .Linha("       KORVA_PEC.PESAGEM_DESOSSA PDCMENOR, KORVA_PCP.LOTE_ENTRADA LMP, KORVA_VEN.PRODUTO PCMENOR")
        .Linha(" WHERE CEP.CODIGO_CIDADE = CD.ID_CIDADE")
        .Linha("   AND CEP.CEP = PRR.CEP")
        .Linha("   AND ET.ID_ENTIDADE = OC.ID_ENTIDADE_PROPRIETARIO")
        .Linha("   AND PD.ID_REGISTRO_ABATE IS NULL")
        .Linha("   AND PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO")
        .Linha("   AND LE.ID_TABELA_PCP = TP.ID_TABELA_PCP")
        .Linha("   AND PD.ID_LOTE_ENTRADA = LCMENOR.ID_LOTE_ENTRADA")
        .Linha("   AND PCMENOR.SEQUENCIAL_PRODUTO = LCMENOR.SEQUENCIAL_PRODUTO")
        .Linha("   AND OPCMENOR.ID_TABELA_PCP = LCMENOR.ID_TABELA_PCP")
        .Linha("   AND PDCMENOR.ID_ORDEM_PRODUCAO = OPCMENOR.ID_ORDEM_PRODUCAO")
        .Linha("   AND PDCMENOR.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA")
        .Linha("   AND LMP.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA");
    CondicoesAbate(q, tabelas);
}

// The carcass entries behind the boxes of the production tables listed
// (digits and commas only).
void CarregaEntradas(pedido& Pedido, double SequencialPedido, const std::string& tabelas) {
    // Read first because the link decides whether the statement below gets its remote branch.
    const std::string link = LigacaoAbate(SequencialPedido);
    Consulta q;
    // The nesting matters: an analytic COUNT is computed before a DISTINCT of the same level.
    // Three quarters repeated for two boxes make six rows; the inner DISTINCT cuts them to three,
    // and only then does the outer level count, giving QTDE_REG 3 instead of 6.
    // ID_ITEM_RECEPCAO_PRODUTO is not copied to an entrada, yet it takes part in the DISTINCT, so
    // rows that differ only there stay separate.
    q.Linha("SELECT DISTINCT TMP1.* ,")
        .Linha("COUNT(1) OVER() QTDE_REG")
        .Linha("from (")
        .Linha("SELECT DISTINCT TMP.*")
        .Linha("FROM(");
    ParteDesossaDireta(q, "", tabelas);
    if (!link.empty()) {
        q.Linha("UNION ALL");
        // Same branch as above with the slaughter tables read at the other plant: a link PLANTA2
        // is passed as "@PLANTA2".
        ParteDesossaDireta(q, "@" + link, tabelas);
    }
    q.Linha("UNION ALL");
    ParteDesossaIntermediaria(q, tabelas);
    q.Linha(") TMP )TMP1");
    q.Open();
    if (!q.IsEmpty()) Pedido.entradas.reserve(static_cast<size_t>(q.FieldByName("QTDE_REG").AsFloat()));
    // Lives outside the loop because the protein kind belongs to the order, not to an entry: each
    // row overwrites it, the last one read stays, and with no entries it is empty.
    std::string tipoProteina;
    for (; !q.Eof(); q.Next()) {
        auto e = std::make_unique<entrada>();
        e->codigoArquivo = static_cast<int32_t>(q.FieldByName("CODIGO_ARQUIVO").AsFloat());
        e->numeroPedido = Texto(q, "NUMERO_PEDIDO");
        e->dataAbate = Texto(q, "DATA_ABATE");
        e->loteAbate = Texto(q, "LOTE_ABATE");
        e->sequencialAbateLote = Texto(q, "SEQUENCIAL_ABATE_LOTE");
        e->sexo = Texto(q, "SEXO");
        e->idBanda = Texto(q, "BANDA");
        e->qtdeDentes = static_cast<int32_t>(q.FieldByName("QTDE_DENTES").AsFloat());
        e->acabamento = Texto(q, "ACABAMENTO");
        e->pesoCarcacaQuente = Texto(q, "PESO_CARCACA_QUENTE");
        e->dataDesossa = Texto(q, "DATA_DESOSSA");
        e->loteDesossa = Texto(q, "LOTE_DESOSSA");
        e->nomeQuarto = Texto(q, "NOME_QUARTO");
        e->sifFrigorifico = Texto(q, "SIF_FRIGORIFICO");
        e->razaosocialFrigorifico = Texto(q, "RAZAO_SOCIAL_FRIGORIFICO");
        e->cnpjFrigorifico = Inteiro(q, "CNPJ_FRIGORIFICO");
        e->ufFrigorifico = Texto(q, "UF_FRIGORIFICO");
        e->municipioFrigorifico = Texto(q, "MUNICIPIO_FRIGORIFICO");
        e->nomePropriedade = Texto(q, "NOME_PROPRIEDADE");
        e->razaoSocialPropriedade = Texto(q, "RAZAO_SOCIAL_PROPRIEDADE");
        // Holds the property's CNPJ or, failing that, the tax number of the entity ET. With
        // neither, the text is empty, Inteiro throws and the whole build stops.
        e->cnpjPropriedade = Inteiro(q, "CNPJ_PROPRIEDADE");
        e->ufPropriedade = Texto(q, "UF_PROPRIEDADE");
        e->nirfPropriedade = Texto(q, "NIRF_PROPRIEDADE");
        e->municipioPropriedade = Texto(q, "MUNICIPIO_PROPRIEDADE");
        e->latitudePropriedade = Texto(q, "LATITUDE_PROPRIEDADE");
        e->longitudePropriedade = Texto(q, "LONGITUDE_PROPRIEDADE");
        e->CAR = Texto(q, "CAR");
        e->codPropriedade = Texto(q, "CODIGO_PROPRIEDADE");
        e->nfPropriedade = Texto(q, "NF_PROPRIEDADE");
        e->GTA = Texto(q, "GTA");
        e->sifDesossa = Texto(q, "SIF_DESOSSA");
        tipoProteina = Texto(q, "TIPO_PROTEINA");
        Pedido.entradas.push_back(std::move(e));
    }
    Pedido.tipoProteina = tipoProteina;
}

}  // namespace

// Leaves `Query` open on the first order, if there is one, for the caller to walk. The query may
// be reused: it is closed and its text cleared before the new statement, and the parameters are
// set once that text is complete.
void AbrePedidosSafeTrace(db::TQuery& Query, double SequencialPedido, double SequencialRomaneio) {
    Query.Close();
    Query.SQL().Clear();
    Query.SQL().Add("SELECT PD.SEQUENCIAL_PEDIDO, P.DESTINATARIO_SAFE_TRACE, E.SIF, COUNT(1) OVER() QTDE_REG");
    Query.SQL().Add("  FROM KORVA_VEN.PEDIDO PD, KORVA_FIN.CLIENTE CL, KORVA_VEN.PARAMETROS P, KORVA_FIS.EMPRESA E");
    Query.SQL().Add(" WHERE CL.CODIGO_CLIENTE = PD.CODIGO_CLIENTE");
    Query.SQL().Add("   AND P.CODIGO_EMPRESA = PD.CODIGO_EMPRESA");
    Query.SQL().Add("   AND E.CODIGO_EMPRESA = PD.CODIGO_EMPRESA");
    Query.SQL().Add("   AND NVL(P.INTEGRA_SAFE_TRACE, 0) = 1");
    Query.SQL().Add("   AND PD.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
    // With 0 the second half is true for all rows and the whole romaneio is taken; with 5120 only
    // that order passes, and only if it belongs to the romaneio.
    Query.SQL().Add("   AND (PD.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO OR :SEQUENCIAL_PEDIDO = 0)");
    // The fragment refers to the client by the alias CL, so a statement that uses it must declare
    // that alias, as this one and the one in CarregaCaixas do.
    Query.SQL().Add(kGrupoAtivo);
    Query.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(SequencialRomaneio);
    Query.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(SequencialPedido);
    Query.Open();
}

void CarregaRomaneioSafeTrace(romaneio& Romaneio, double SequencialPedido, double SequencialRomaneio) {
    Consulta abate;
    abate.Linha(" SELECT COUNT(1)QTDE FROM KORVA_PEC.REGISTRO_ABATE ");
    abate.Open();
    // A COUNT without GROUP BY returns exactly one row even for an empty table, so no emptiness
    // test is needed. A database with at least one slaughter record makes CarregaCaixas take date
    // and SIF from the box's own batch; otherwise it traces the raw material box by box.
    const bool plantaComAbate = abate.FieldByName("QTDE").AsFloat() != 0;

    Consulta pedidos;
    AbrePedidosSafeTrace(pedidos, SequencialPedido, SequencialRomaneio);
    // Filled apart from Romaneio, so that an exception halfway leaves the caller's object as it
    // was.
    std::vector<std::unique_ptr<pedido>> lista;
    if (!pedidos.IsEmpty()) lista.reserve(static_cast<size_t>(pedidos.FieldByName("QTDE_REG").AsFloat()));
    for (; !pedidos.Eof(); pedidos.Next()) {
        auto p = std::make_unique<pedido>();
        const double numero = pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
        p->numeroPedido = Texto(pedidos, "SEQUENCIAL_PEDIDO");
        p->emailRetorno = Texto(pedidos, "DESTINATARIO_SAFE_TRACE");
        p->sifFrigorifico = Texto(pedidos, "SIF");
        p->siglaWebService = "SAFETRACE";
        std::string tabelas;
        // `tabelas` starts empty for each order and is filled by this call, so entries are
        // searched only in that order's own production tables.
        CarregaCaixas(*p, numero, plantaComAbate, tabelas);
        // Without boxes an order has neither entries nor protein kind.
        if (!tabelas.empty()) CarregaEntradas(*p, numero, tabelas);
        lista.push_back(std::move(p));
    }
    // Replaces the orders Romaneio held before; they are not added to. When no order qualifies,
    // the list ends up empty and no error is raised.
    Romaneio.pedidos = std::move(lista);
}

// Returns a new romaneio owned by the caller, possibly without orders. Failures derived from
// std::exception leave as one rtl::Exception with a common prefix and the first message kept, so a
// caller cannot tell a database error from a bad number by type. The half-built object is freed as
// the exception passes.
std::unique_ptr<romaneio> GeraDadosSafeTrace(double SequencialPedido, double SequencialRomaneio) {
    auto r = std::make_unique<romaneio>();
    try {
        CarregaRomaneioSafeTrace(*r, SequencialPedido, SequencialRomaneio);
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro na geração dos dados de Integração Safe Trace: ") + e.what());
    }
    return r;
}

}  // namespace U_SafeTrace
