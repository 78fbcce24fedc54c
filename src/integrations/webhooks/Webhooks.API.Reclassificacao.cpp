/*
 * Builds the JSON document of a product reclassification, in which stock of one product code
 * becomes stock of another, and posts it through TConexao. The type picks a pair of query bodies
 * from kTipos; Monta wraps them in a shared select list and ending, Parametros binds the id and
 * the type, and LinhaJson turns a row into an object keyed by column alias. Post_Reclassificacao
 * runs these steps in that order and nests the lines inside the header's object. Both queries
 * belong to the module and are rebuilt for a post, so one instance handles one post at a time.
 */
#include "integrations/webhooks/Webhooks.API.Reclassificacao.h"

#include <cmath>
#include <memory>
#include <vector>

#include "db/Fields.h"
#include "db/Query.h"
#include "integrations/webhooks/Webhooks.API.Conn.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"

namespace Webhooks_API_Reclassificacao {

// Points to the first instance created while it is null and does not own it. Later instances leave
// it alone, and it returns to null when the instance it points to is destroyed, even if others are
// still alive.
TReclassificacao* Reclassificacao = nullptr;

namespace {

constexpr const char* kApi = "QuivelorWebhooks";
// Serves both as the registry key of the resource and as the document name in the head of the
// JSON, so a change here alters the lookup and the message together.
constexpr const char* kRecurso = "Reclassificacao";

// The header and the lines of one type; only the branch of :tipo yields
// rows, so a type without its branch finds nothing to send. Every branch
// gives the product codes as text: the inbound invoice's are material
// codes, and the service reads one type for the codes of every document.
struct TTipo {
    // Compared exactly, case included, with the caller's type. The same literal stands in the
    // branch's SQL as the test on :tipo, so a renamed type must change in both places or its
    // queries yield no rows.
    const char* Tipo;
    // Both bodies start at FROM and end with the closing parenthesis of a subquery, because the
    // shared select list goes before them and the shared ending after. A header body must expose
    // CODIGO_EMPRESA, DATA and DOCUMENTO; an item body CODIGO_PRODUTO_ORIGEM,
    // CODIGO_PRODUTO_DESTINO, CODIGO_ALMOXARIFADO, QUANTIDADE and PESO. Both must use :tipo and
    // :id_reclassificacao, which Parametros sets by name.
    std::vector<const char*> Cabecalho, Itens;
};

// The first row by date and document is the document's header.
const char* const kCabecalhoInicio = "SELECT CODIGO_EMPRESA \"codigo_empresa\", DATA \"data\", DOCUMENTO \"documento\"";
// The order matters because only the first row is sent. A FAT loading list with two orders issued
// a day apart yields two rows with the same document, and the earlier date is the one in the
// message.
const char* const kCabecalhoFim = " ORDER BY DATA, DOCUMENTO";
// Origin and destination per warehouse; a line whose origin is its own
// destination moves nothing and is dropped.
const char* const kItensInicio[] = {
    "SELECT CODIGO_PRODUTO_ORIGEM \"codigo_produto_origem\",",
    "       CODIGO_ALMOXARIFADO \"codigo_almoxarifado_origem\",",
    "       ' ' \"id_endereco_origem\",",
    "       CODIGO_PRODUTO_DESTINO \"codigo_produto_destino\",",
    "       CODIGO_ALMOXARIFADO \"codigo_almoxarifado_destino\",",
    "       ' ' \"id_endereco_destino\",",
    "       QUANTIDADE \"quantidade\", PESO \"peso\"",
};
// Applied outside the subquery, so it tests the grouped lines and not the rows behind them. A null
// origin is dropped as well, since a comparison with null is not true in SQL; this is how an NF
// reception whose product has no parent among the invoice's materials leaves the result. The
// ordering gives the lines a stable sequence by product pair.
const char* const kItensFim[] = {
    " WHERE CODIGO_PRODUTO_ORIGEM <> CODIGO_PRODUTO_DESTINO",
    " ORDER BY CODIGO_PRODUTO_ORIGEM, CODIGO_PRODUTO_DESTINO",
};

// FAT turns the product of a shipped batch into the product of the stock entry its order item
// refers to: three batches of product 10 weighing 20, 21 and 19, against an entry of product 12 in
// one warehouse, give one line from 10 to 12 with quantity 3 and weight 60. OP and EP also count
// rows. NF sums a quantity per reception item instead: the composition's total when
// ROMANEIO_COMPOSICAO is 1, otherwise 1 unless APURACAO_QUANTIDADE_EXPEDIDA and the item's
// quantity are both non-zero. Composition quantities 2 and 1 thus count as 3.
const TTipo kTipos[] = {
    {"FAT",
     {"  FROM (SELECT PD.CODIGO_EMPRESA, PD.DATA_EMISSAO DATA,",
      "               'ROM' || TO_CHAR(PD.SEQUENCIAL_ROMANEIO) DOCUMENTO",
      "          FROM KORVA_VEN.PEDIDO PD",
      "         WHERE :tipo = 'FAT'",
      "           AND PD.SEQUENCIAL_ROMANEIO = :id_reclassificacao",
      "           AND EXISTS (SELECT 1",
      "                         FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.ITEM_PEDIDO_LOTE IL,",
      "                              KORVA_VEN.CONTA_CORRENTE_PRODUTO CC, KORVA_VEN.PRODUTO PC,",
      "                              KORVA_MAT.MATERIAL M, KORVA_FIS.TIPO_ITEM_EFD TE",
      "                        WHERE IP.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO",
      "                          AND IL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO",
      "                          AND CC.SEQUENCIAL_CONTA_CORRENTE = IP.SEQ_CONTA_CORRENTE_ENTRADA",
      "                          AND PC.SEQUENCIAL_PRODUTO = CC.SEQUENCIAL_PRODUTO",
      "                          AND M.CODIGO_MATERIAL = PC.CODIGO_MATERIAL",
      "                          AND TE.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD))"},
     {"  FROM (SELECT TO_CHAR(PL.CODIGO_PRODUTO) CODIGO_PRODUTO_ORIGEM,",
      "               TO_CHAR(PC.CODIGO_PRODUTO) CODIGO_PRODUTO_DESTINO,",
      "               IL.CODIGO_ALMOXARIFADO, COUNT(*) QUANTIDADE, SUM(IL.PESO) PESO",
      "          FROM KORVA_VEN.PEDIDO PD, KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.ITEM_PEDIDO_LOTE IL,",
      "               KORVA_VEN.CONTA_CORRENTE_PRODUTO CC, KORVA_VEN.PRODUTO PC, KORVA_VEN.PRODUTO PL",
      "         WHERE :tipo = 'FAT'",
      "           AND PD.SEQUENCIAL_ROMANEIO = :id_reclassificacao",
      "           AND IP.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO",
      "           AND IL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO",
      "           AND CC.SEQUENCIAL_CONTA_CORRENTE = IP.SEQ_CONTA_CORRENTE_ENTRADA",
      "           AND PC.SEQUENCIAL_PRODUTO = CC.SEQUENCIAL_PRODUTO",
      "           AND PL.SEQUENCIAL_PRODUTO = IL.SEQUENCIAL_PRODUTO",
      "         GROUP BY PL.CODIGO_PRODUTO, PC.CODIGO_PRODUTO, IL.CODIGO_ALMOXARIFADO)"}},
    // The receptions of the invoice (its number, series and supplier's
    // entity) whose product belongs to a composition whose parent is among
    // the invoice's materials.
    {"NF",
     {"  FROM (SELECT NE.CODIGO_EMPRESA, NE.DATA_ENTRADA DATA,",
      "               'NE' || TO_CHAR(NE.SEQUENCIAL_NOTA_ENTRADA) DOCUMENTO",
      "          FROM KORVA_MAT.NOTA_ENTRADA NE",
      "         WHERE :tipo = 'NF'",
      "           AND NE.SEQUENCIAL_NOTA_ENTRADA = :id_reclassificacao",
      "           AND EXISTS (SELECT 1",
      "                         FROM KORVA_VEN.RECEPCAO_PRODUTO RP, KORVA_VEN.ITEM_RECEPCAO_PRODUTO IR,",
      "                              KORVA_MAT.FORNECEDOR FO, KORVA_VEN.COMPOSICAO CP, KORVA_VEN.PRODUTO PP",
      "                        WHERE RP.NUMERO_NOTA_ENTRADA = NE.NOTA_ENTRADA",
      "                          AND RP.SERIE = NE.SERIE",
      "                          AND FO.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR",
      "                          AND RP.ID_ENTIDADE = FO.ID_ENTIDADE",
      "                          AND IR.ID_RECEPCAO_PRODUTO = RP.ID_RECEPCAO_PRODUTO",
      "                          AND (CP.SEQUENCIAL_PRODUTO_FILHO = IR.SEQUENCIAL_PRODUTO",
      "                               OR CP.SEQUENCIAL_PRODUTO = IR.SEQUENCIAL_PRODUTO)",
      "                          AND PP.SEQUENCIAL_PRODUTO = CP.SEQUENCIAL_PRODUTO",
      "                          AND PP.CODIGO_MATERIAL IN (SELECT IE.CODIGO_MATERIAL",
      "                                                       FROM KORVA_MAT.ITEM_ENTRADA IE",
      "                                                      WHERE IE.SEQUENCIAL_NOTA_ENTRADA =",
      "                                                            NE.SEQUENCIAL_NOTA_ENTRADA)))"},
     {"  FROM (SELECT ORIGEM CODIGO_PRODUTO_ORIGEM, DESTINO CODIGO_PRODUTO_DESTINO, CODIGO_ALMOXARIFADO,",
      "               SUM(QTD) QUANTIDADE, SUM(PESO) PESO",
      "          FROM (SELECT (SELECT MAX(PP.CODIGO_MATERIAL)",
      "                          FROM KORVA_VEN.COMPOSICAO CP, KORVA_VEN.PRODUTO PP",
      "                         WHERE (CP.SEQUENCIAL_PRODUTO_FILHO = IR.SEQUENCIAL_PRODUTO",
      "                                OR CP.SEQUENCIAL_PRODUTO = IR.SEQUENCIAL_PRODUTO)",
      "                           AND PP.SEQUENCIAL_PRODUTO = CP.SEQUENCIAL_PRODUTO",
      "                           AND PP.CODIGO_MATERIAL IN (SELECT IE.CODIGO_MATERIAL",
      "                                                        FROM KORVA_MAT.ITEM_ENTRADA IE",
      "                                                       WHERE IE.SEQUENCIAL_NOTA_ENTRADA =",
      "                                                             NE.SEQUENCIAL_NOTA_ENTRADA)) ORIGEM,",
      "                       TO_CHAR(PR.CODIGO_MATERIAL) DESTINO, IR.CODIGO_ALMOXARIFADO, IR.PESO,",
      "                       CASE WHEN PR.ROMANEIO_COMPOSICAO = 1 THEN",
      "                                 (SELECT NVL(SUM(CQ.QUANTIDADE), 0) FROM KORVA_VEN.COMPOSICAO CQ",
      "                                   WHERE CQ.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO)",
      "                            WHEN NVL(PR.APURACAO_QUANTIDADE_EXPEDIDA, 0) = 0 THEN 1",
      "                            WHEN NVL(IR.QUANTIDADE, 0) = 0 THEN 1",
      "                            ELSE IR.QUANTIDADE END QTD",
      "                  FROM KORVA_MAT.NOTA_ENTRADA NE, KORVA_MAT.FORNECEDOR FO, KORVA_VEN.RECEPCAO_PRODUTO RP,",
      "                       KORVA_VEN.ITEM_RECEPCAO_PRODUTO IR, KORVA_VEN.PRODUTO PR",
      "                 WHERE :tipo = 'NF'",
      "                   AND NE.SEQUENCIAL_NOTA_ENTRADA = :id_reclassificacao",
      "                   AND FO.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR",
      "                   AND RP.NUMERO_NOTA_ENTRADA = NE.NOTA_ENTRADA",
      "                   AND RP.SERIE = NE.SERIE",
      "                   AND RP.ID_ENTIDADE = FO.ID_ENTIDADE",
      "                   AND IR.ID_RECEPCAO_PRODUTO = RP.ID_RECEPCAO_PRODUTO",
      "                   AND PR.SEQUENCIAL_PRODUTO = IR.SEQUENCIAL_PRODUTO)",
      "         GROUP BY ORIGEM, DESTINO, CODIGO_ALMOXARIFADO)"}},
    // A reclassification production order: the order's product turned into
    // the items' products, out of the items' input batches.
    {"OP",
     {"  FROM (SELECT TP.CODIGO_EMPRESA, TP.DATA_CRIACAO DATA, 'OP' || TO_CHAR(TP.ID_TABELA_PCP) DOCUMENTO",
      "          FROM KORVA_PCP.TABELA_PCP TP",
      "         WHERE :tipo = 'OP'",
      "           AND TP.OPERACAO = 'C'",
      "           AND TP.ID_TABELA_PCP = :id_reclassificacao",
      "           AND EXISTS (SELECT 1",
      "                         FROM KORVA_PCP.ORDEM_PRODUCAO OP, KORVA_PCP.ITEM_TABELA_PCP IT,",
      "                              KORVA_PCP.LOTE_ENTRADA LE, KORVA_VEN.PRODUTO PO, KORVA_MAT.MATERIAL M,",
      "                              KORVA_FIS.TIPO_ITEM_EFD TE",
      "                        WHERE OP.ID_TABELA_PCP = TP.ID_TABELA_PCP",
      "                          AND IT.ID_TABELA_PCP = TP.ID_TABELA_PCP",
      "                          AND LE.ID_ITEM_TABELA_PCP = IT.ID_ITEM_TABELA_PCP",
      "                          AND LE.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO",
      "                          AND PO.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO",
      "                          AND M.CODIGO_MATERIAL = PO.CODIGO_MATERIAL",
      "                          AND TE.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD))"},
     {"  FROM (SELECT TO_CHAR(PO.CODIGO_PRODUTO) CODIGO_PRODUTO_ORIGEM,",
      "               TO_CHAR(PI.CODIGO_PRODUTO) CODIGO_PRODUTO_DESTINO,",
      "               LE.CODIGO_ALMOXARIFADO, COUNT(*) QUANTIDADE, SUM(LE.PESO) PESO",
      "          FROM KORVA_PCP.TABELA_PCP TP, KORVA_PCP.ORDEM_PRODUCAO OP, KORVA_PCP.ITEM_TABELA_PCP IT,",
      "               KORVA_PCP.LOTE_ENTRADA LE, KORVA_VEN.PRODUTO PO, KORVA_VEN.PRODUTO PI",
      "         WHERE :tipo = 'OP'",
      "           AND TP.OPERACAO = 'C'",
      "           AND TP.ID_TABELA_PCP = :id_reclassificacao",
      "           AND OP.ID_TABELA_PCP = TP.ID_TABELA_PCP",
      "           AND IT.ID_TABELA_PCP = TP.ID_TABELA_PCP",
      "           AND LE.ID_ITEM_TABELA_PCP = IT.ID_ITEM_TABELA_PCP",
      "           AND LE.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO",
      "           AND PO.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO",
      "           AND PI.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO",
      "         GROUP BY PO.CODIGO_PRODUTO, PI.CODIGO_PRODUTO, LE.CODIGO_ALMOXARIFADO)"}},
    // A production order of a product with a composition: each deboning
    // weighing of a part that left stock as a reclassification.
    {"EP",
     {"  FROM (SELECT TP.CODIGO_EMPRESA, TP.DATA_CRIACAO DATA, 'EP' || TO_CHAR(TP.ID_TABELA_PCP) DOCUMENTO",
      "          FROM KORVA_PCP.TABELA_PCP TP",
      "         WHERE :tipo = 'EP'",
      "           AND TP.ID_TABELA_PCP = :id_reclassificacao",
      "           AND EXISTS (SELECT 1",
      "                         FROM KORVA_PCP.ORDEM_PRODUCAO OP, KORVA_VEN.COMPOSICAO CP,",
      "                              KORVA_PEC.PESAGEM_DESOSSA PD",
      "                        WHERE OP.ID_TABELA_PCP = TP.ID_TABELA_PCP",
      "                          AND CP.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO",
      "                          AND PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO))"},
     {"  FROM (SELECT TO_CHAR(PF.CODIGO_MATERIAL) CODIGO_PRODUTO_ORIGEM,",
      "               TO_CHAR(PO.CODIGO_PRODUTO) CODIGO_PRODUTO_DESTINO,",
      "               PO.CODIGO_ALMOXARIFADO, COUNT(*) QUANTIDADE, SUM(PD.PESO) PESO",
      "          FROM KORVA_PCP.TABELA_PCP TP, KORVA_PCP.ORDEM_PRODUCAO OP, KORVA_VEN.PRODUTO PO,",
      "               KORVA_VEN.COMPOSICAO CP, KORVA_VEN.PRODUTO PF, KORVA_PEC.PESAGEM_DESOSSA PD",
      "         WHERE :tipo = 'EP'",
      "           AND TP.ID_TABELA_PCP = :id_reclassificacao",
      "           AND OP.ID_TABELA_PCP = TP.ID_TABELA_PCP",
      "           AND PO.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO",
      "           AND CP.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO",
      "           AND PF.SEQUENCIAL_PRODUTO = CP.SEQUENCIAL_PRODUTO_FILHO",
      "           AND PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO",
      "           AND EXISTS (SELECT 1",
      "                         FROM KORVA_VEN.CONTA_CORRENTE_PRODUTO CC, KORVA_MAT.TIPO_MOVIMENTACAO TM",
      "                        WHERE CC.DOCUMENTO = TO_CHAR(TP.ID_TABELA_PCP)",
      "                          AND CC.OPERACAO = 'S'",
      "                          AND CC.QUANTIDADE > 0",
      "                          AND CC.QUANTIDADE2 > 0",
      "                          AND TM.ID_TIPO_MOVIMENTACAO = CC.ID_TIPO_MOVIMENTACAO",
      "                          AND TM.CLASSIFICACAO = 'R'",
      "                          AND CC.SEQUENCIAL_PRODUTO = CP.SEQUENCIAL_PRODUTO_FILHO",
      "                          AND CC.ID_PESAGEM_DESOSSA = PD.ID_PESAGEM_DESOSSA)",
      "         GROUP BY PF.CODIGO_MATERIAL, CP.CODIGO_ALMOXARIFADO, PO.CODIGO_PRODUTO, PO.CODIGO_ALMOXARIFADO)"}},
};

// Returns a pointer into the constant table, valid for the whole run and not to be freed, or null
// for a type that has no entry; "fat" does not match "FAT".
const TTipo* TipoDe(const std::string& tipo) {
    for (const TTipo& t : kTipos)
        if (tipo == t.Tipo) return &t;
    return nullptr;
}

// Builds the header query. The query object is reused between posts, so it is closed and its old
// text cleared first; without the clear, a second post would append to the SQL of the first.
// Parametros must come afterwards, since the parameters it names appear in this text.
void Monta(db::TQuery& q, const char* inicio, const std::vector<const char*>& meio, const char* fim) {
    q.Close();
    q.SQL().Clear();
    q.SQL().Add(inicio);
    for (const char* l : meio) q.SQL().Add(l);
    q.SQL().Add(fim);
}

// Builds the item query in the same way, with the select list and the ending fixed, so a type can
// vary only the subquery between them.
void Monta(db::TQuery& q, const std::vector<const char*>& meio) {
    q.Close();
    q.SQL().Clear();
    for (const char* l : kItensInicio) q.SQL().Add(l);
    for (const char* l : meio) q.SQL().Add(l);
    for (const char* l : kItensFim) q.SQL().Add(l);
}

// Closing before the values are set makes the next Open run the query with them. The type is bound
// even though the body was already chosen by it, because the SQL tests it too.
void Parametros(db::TQuery& q, double id, const std::string& tipo) {
    q.Close();
    q.ParamByName("id_reclassificacao").SetAsFloat(id);
    q.ParamByName("tipo").SetAsString(tipo);
}

// Keeps whole numbers free of a decimal part in the JSON: 12.0 is written as 12 and 12.5 stays
// 12.5. The bound of 9.0e15 lies just under 2^53, up to which a double holds whole numbers
// exactly, so the cast neither overflows nor changes the value. Infinities and NaN fail the test
// and stay doubles.
nlohmann::ordered_json Numero(double v) {
    if (std::floor(v) == v && std::fabs(v) < 9.0e15) return static_cast<long long>(v);
    return v;
}

}  // namespace

// Both queries are created with this module as owner and read through "Data_Base", not through the
// separate connection that TConexao opens for the API row and the log.
TReclassificacao::TReclassificacao(rtl::TComponent* AOwner) : vcl::TDataModule(AOwner) {
    TCabecalhoReclassificacao = vcl::Make<db::TQuery>(this, "TReclassificacao");
    TCabecalhoReclassificacao->SetDatabaseName("Data_Base");
    TItemReclassificacao = vcl::Make<db::TQuery>(this, "TItemReclassificacao");
    TItemReclassificacao->SetDatabaseName("Data_Base");
    if (!Reclassificacao) Reclassificacao = this;
}

TReclassificacao::~TReclassificacao() {
    // Only the instance the global points to may clear it; without the test, destroying a second
    // instance would drop the reference to the first.
    if (Reclassificacao == this) Reclassificacao = nullptr;
}

// Converts the row the dataset stands on and does not move it. Keys keep the order of the select
// list because the object is an ordered one. Nulls depend on the type: a number becomes 0, a date
// or time becomes null, and anything else an empty text, so a key is present even when its column
// has no value.
nlohmann::ordered_json TReclassificacao::LinhaJson(const db::TDataSet& ADados) {
    nlohmann::ordered_json linha = nlohmann::ordered_json::object();
    for (int i = 0; i < ADados.FieldCount(); ++i) {
        const db::TField& f = ADados.Fields(i);
        const std::string nome = rtl::LowerCase(f.FieldName());
        switch (f.DataType()) {
            case db::ftSmallint:
            case db::ftInteger:
            case db::ftLargeint:
            case db::ftFloat:
            case db::ftCurrency:
            // Booleans share the numeric branch and so leave as numbers, not as true or false.
            case db::ftBoolean: linha[nome] = f.IsNull() ? Numero(0) : Numero(f.AsFloat()); break;
            case db::ftDateTime:
                // In this format "nn" stands for minutes, as "mm" is the month.
                linha[nome] = f.IsNull() ? nlohmann::ordered_json(nullptr)
                                         : nlohmann::ordered_json(rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", f.AsDateTime()));
                break;
            case db::ftDate:
                linha[nome] = f.IsNull() ? nlohmann::ordered_json(nullptr)
                                         : nlohmann::ordered_json(rtl::FormatDateTime("yyyy-mm-dd", f.AsDateTime()));
                break;
            case db::ftTime:
                linha[nome] = f.IsNull() ? nlohmann::ordered_json(nullptr)
                                         : nlohmann::ordered_json(rtl::FormatDateTime("hh:nn:ss", f.AsDateTime()));
                break;
            // Product codes arrive here as text because the queries convert them, so they are
            // quoted in the JSON and are not turned into numbers by the branch above.
            default: linha[nome] = f.IsNull() ? std::string() : f.AsString(); break;
        }
    }
    return linha;
}

// Returns "OK" when there is nothing to send, a message when something failed, and otherwise what
// RequestJson returns. With AJsonRetorno "N" a successful send is "OK" too, so the caller cannot
// tell it from a post that was skipped.
std::string TReclassificacao::Post_Reclassificacao(const std::string& AId_Reclassificacao, const std::string& AOperacao,
                                                   const std::string& ATipoReclassificacao,
                                                   const std::string& AJsonRetorno) {
    // Opening the connection or reading the registry fails as an error; what
    // follows ends as the message the caller shows.
    auto conexao = std::make_unique<Webhooks_API_Conn::TConexao>(nullptr);
    // The check is a method of the connection object, so the database connection is opened even
    // when the resource turns out to be disabled.
    if (!conexao->RecursoHabilitado(kApi, kRecurso)) return "OK";
    try {
        double id = 0;
        // Text that is not a number searches for id 0 instead of failing, which normally finds no
        // header and ends as "OK". The original text, not this number, goes into the head, the log
        // key and the message below.
        if (!rtl::TryStrToFloat(rtl::Trim(AId_Reclassificacao), id)) id = 0;
        const TTipo* tipo = TipoDe(ATipoReclassificacao);
        if (!tipo) return "OK";  // no branch of that type: no header
        Monta(*TCabecalhoReclassificacao, kCabecalhoInicio, tipo->Cabecalho, kCabecalhoFim);
        Monta(*TItemReclassificacao, tipo->Itens);
        Parametros(*TCabecalhoReclassificacao, id, ATipoReclassificacao);
        TCabecalhoReclassificacao->Open();
        // An id without a header is a document that involves no reclassification of this type, so
        // it counts as done and the item query is not run.
        if (TCabecalhoReclassificacao->IsEmpty()) return "OK";
        Parametros(*TItemReclassificacao, id, ATipoReclassificacao);
        TItemReclassificacao->Open();
        // Tested after kItensFim has dropped the lines that move nothing, so a header whose lines
        // all keep their product ends here as well, before any send or log entry.
        if (TItemReclassificacao->IsEmpty())
            return "Não foi encontrado o item para a Reclassificacao informada: " + AId_Reclassificacao;

        nlohmann::ordered_json documento =
            Webhooks_API_Conn::TConexao::RetornaHeadJson(kRecurso, Webhooks_API_Conn::TConexao::RetornaOperacao(AOperacao),
                                                          AId_Reclassificacao);
        // The header query has not moved since Open, so this is its first row.
        nlohmann::ordered_json dados = LinhaJson(*TCabecalhoReclassificacao);
        nlohmann::ordered_json itens = nlohmann::ordered_json::array();
        for (TItemReclassificacao->First(); !TItemReclassificacao->Eof(); TItemReclassificacao->Next())
            itens.push_back(LinhaJson(*TItemReclassificacao));
        // The lines go inside the header's object, after its own three keys; the array is moved
        // because it is not used again.
        dados["itens"] = std::move(itens);
        documento["dados"] = std::move(dados);

        // The service name forms the end of the address, and the log uses it to find the resource
        // again.
        const std::string servico = conexao->RetornaNomeServico(kApi, kRecurso);
        int status = 0;
        // The HTTP method is fixed at "I", a POST, whatever the operation; AOperacao only sets the
        // method shown in the log. A "D" is thus posted with "delete" in its body and logged under
        // D. The HTTP status is received because RequestJson requires the argument, and it is not
        // passed on.
        return conexao->RequestJson(kApi, "I", servico, AId_Reclassificacao, documento, status, AOperacao, AJsonRetorno);
    } catch (const std::exception& e) {
        // Query errors and those RequestJson raises after logging end here as plain text, so the
        // caller has to examine the returned string and cannot rely on an exception. The
        // connection is closed on this path too, when conexao goes out of scope.
        return e.what();
    }
}

}  // namespace Webhooks_API_Reclassificacao
