// The order a return of goods generates: its record, the numbering and
// defaults of a new one, and the checks every save of it passes.
#include <string>
#include <vector>

#include "billing/U_DevolucaoDigitacaoPedido.h"
#include "billing/U_DevolucaoMercadoria.h"
#include "billing/U_DevolucaoMercadoriaAssistente.h"
#include "billing/detail/Devolucao.h"
#include "billing/detail/Dialogos.h"
#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

using vcl::Make;
using namespace devolucao_detail;

namespace {

// One branch of the order statement: without a sales team, or with one.
std::vector<std::string> RamoPedido(bool equipe) {
    // The two branches split orders by ID_EQUIPE_VENDA, null in one and joined to its team in the
    // other, so an order comes out of one of them at most. Both must list the same columns in the
    // same order for the UNION ALL, hence the TO_CHAR(NULL) placeholders. Price is per weight in
    // VALOR_TOTAL: 10 units ('U') of 2.5 net weight at 4.00 give 10 * 2.5 * 4 = 100, while a
    // quantity of 10 in another unit gives 10 * 4 = 40.
    std::vector<std::string> l = {
        "SELECT P.*, TRUNC(P.DATA_EMISSAO) EMISSAO, RV.NOME REGIAO_VENDA, EC.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE,",
        "       C.CGC CGC_CLIENTE, EC.FANTASIA NOME_FANTASIA_CLIENTE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,",
        "       C.SEQUENCIAL_SITUACAO_CLIENTE, C.SEQUENCIAL_TABELA_PRECO TABELA_CLIENTE,",
        "       SC.DESCRICAO DESCRICAO_SITUACAO_CLIENTE, TP.NUMERO_TABELA, TP.DESCRICAO DESCRICAO_TABELA_PRECO,",
        "       CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,",
        "       ER.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE, ER.NOME RAZAO_SOCIAL_REPRESENTANTE,",
        "       ER.FANTASIA NOME_FANTASIA_REPRESENTANTE, ES.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,",
        "       CA.DESCRICAO DESCRICAO_CATEGORIA, RO.NUMERO_LACRE, EM.RAZAO_SOCIAL,",
        "       SE.DESCRICAO DESCRICAO_SECAO_COMERCIAL, R.PERCENTUAL_LIMITE_PEDIDO,",
        equipe ? "       EV.CODIGO_EQUIPE_VENDA, EV.DESCRICAO DESCRICAO_EQUIPE_VENDA,"
               : "       TO_CHAR(NULL) CODIGO_EQUIPE_VENDA, TO_CHAR(NULL) DESCRICAO_EQUIPE_VENDA,",
        "       NVL((SELECT SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U'",
        "                            THEN I.QUANTIDADE * PR.PESO_LIQUIDO * I.VALOR_UNITARIO",
        "                            ELSE I.QUANTIDADE * I.VALOR_UNITARIO END)",
        "              FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PRODUTO PR",
        "             WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
        "               AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO), 0) VALOR_TOTAL,",
        "       NVL((SELECT MAX(ECR.PEDIDO_MINIMO) FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES ECR",
        "             WHERE ECR.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE",
        "               AND ECR.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA), 0) PEDIDO_MINIMO,",
        "       (SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) QUANTIA_ITENS,",
        "       (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) NOTA_SAIDA,",
        "       NVL((SELECT SUM(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN I.QUANTIDADE",
        "                            ELSE PR.PESO_LIQUIDO * I.QUANTIDADE END)",
        "              FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PRODUTO PR",
        "             WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
        "               AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO), 0) PESO",
        "  FROM KORVA_VEN.PEDIDO P, KORVA_FIN.REPRESENTANTE R, KORVA_FIN.CLIENTE C, KORVA_VEN.TABELA_PRECO TP,",
        "       KORVA_VEN.CONDICAO_PAGAMENTO CP, KORVA_VEN.CATEGORIA_PEDIDO CA, KORVA_FIN.SITUACAO_CLIENTE SC,",
        "       KORVA_FIN.ESPECIE_COBRANCA ES, KORVA_VEN.ENTIDADE ER, KORVA_VEN.ENTIDADE EC, KORVA_FIN.REGIAO_VENDA RV,",
        "       KORVA_FIS.EMPRESA EM, KORVA_VEN.ROMANEIO RO, KORVA_VEN.SECAO_COMERCIAL SE",
    };
    // Appends to the last element, so the FROM list has to stay the end of the initial list above.
    if (equipe) l.back() += ", KORVA_VEN.EQUIPE_VENDA EV";
    // Outer joins (+) cover just the loading and the commercial section, which an order may lack.
    // The other tables are inner joins: an order whose price table, payment condition, category or
    // region has no match returns no row at all.
    const std::vector<std::string> resto = {
        " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
        "   AND R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE",
        "   AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
        "   AND TP.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO",
        "   AND CP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO",
        "   AND CA.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO",
        "   AND SC.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE",
        "   AND ES.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA",
        "   AND ER.ID_ENTIDADE = R.ID_ENTIDADE",
        "   AND EC.ID_ENTIDADE = C.ID_ENTIDADE",
        "   AND RV.SEQUENCIAL_REGIAO_VENDA = P.SEQUENCIAL_REGIAO_VENDA",
        "   AND EM.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
        "   AND RO.SEQUENCIAL_ROMANEIO(+) = P.SEQUENCIAL_ROMANEIO",
        "   AND SE.ID_SECAO_COMERCIAL(+) = P.ID_SECAO_COMERCIAL",
        equipe ? "   AND EV.ID_EQUIPE_VENDA = P.ID_EQUIPE_VENDA" : "   AND P.ID_EQUIPE_VENDA IS NULL",
    };
    l.insert(l.end(), resto.begin(), resto.end());
    return l;
}

// The header columns both writes carry, and the column a null becomes in.
struct ColunaPedido {
    // Serves both as the column name and, after a colon, as the bind name, so it must match a
    // field of Q_Pedido.
    const char* Nome;
    // SQL text pasted as it stands into NVL, so a string default carries its own quotes, as 'S/N'
    // does.
    const char* SeNulo;  // nullptr: written as it is
};
// A column added here reaches the insert and the update together. Columns that belong to one of
// the two statements are written out in CriaPedido instead.
const ColunaPedido kCabecalho[] = {
    {"DATA_EMISSAO", nullptr}, {"SEQUENCIAL_CATEGORIA_PEDIDO", nullptr}, {"CODIGO_CLIENTE", nullptr},
    {"SEQUENCIAL_TABELA_PRECO", nullptr}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", nullptr},
    {"CODIGO_REPRESENTANTE", nullptr}, {"DATA_CHEGADA", nullptr}, {"DESCONTO_PROMOCIONAL", "0"},
    {"DESCONTO_CONCEDIDO", "0"}, {"DESCONTO_DUPLICATA", "0"}, {"DESCONTO_ESPECIAL", "0"},
    {"PEDIDO_CLIENTE", "'S/N'"}, {"OBSERVACAO", nullptr}, {"OBSERVACAO_NOTA", nullptr},
    {"USUARIO_DIGITACAO", nullptr}, {"FORMA_PEDIDO", nullptr}, {"ID_ESPECIE_COBRANCA", nullptr},
    {"MERCADO", nullptr}, {"ORDEM_CARREGAMENTO", nullptr}, {"SEQUENCIAL_REGIAO_VENDA", nullptr},
    {"DATA_CANCELAMENTO", nullptr}, {"DATA_ENTREGA", nullptr}, {"ID_SECAO_COMERCIAL", nullptr},
    {"ID_EQUIPE_VENDA", nullptr}};

// The value expression of one header column: DATA_EMISSAO gives ":DATA_EMISSAO", DESCONTO_ESPECIAL
// gives "NVL(:DESCONTO_ESPECIAL, 0)". It is an overload beside the Valor that runs a statement and
// returns its value.
std::string Valor(const ColunaPedido& c) {
    const std::string p = std::string(":") + c.Nome;
    return c.SeNulo ? "NVL(" + p + ", " + c.SeNulo + ")" : p;
}

std::string Aspas(const std::string& s) { return "\"" + s + "\""; }

// Being noreturn, it lets the checks read as plain guards: the line after a Recusa is reached when
// its condition did not hold.
[[noreturn]] void Recusa(const std::string& texto, vcl::TMsgDlgType tipo) { billing_detail::Recusa(texto, tipo); }

}  // namespace

// Builds the order query, its write statements and the occurrence insert, and binds the record's
// events. It has to run before AbrePedido, which uses Q_Pedido without testing it.
void TF_DevolucaoMercadoriaAssistente::CriaPedido() {
    Q_Pedido = Make<db::TQuery>(this, "Q_Pedido");
    Q_Pedido->SetDatabaseName("Data_Base");
    // With cached updates a Post stays in the dataset's cache; the statements of UPD_Pedido reach
    // the database when the cache is applied.
    Q_Pedido->SetCachedUpdates(true);
    Q_Pedido->SQL().Add("SELECT /* PRG #5123 */ X.*,");
    // Complete ('C') needs at least one item and a value that reaches the minimum: items worth 500
    // against a minimum of 400 give 'C', worth 300 give 'E'. An order without items is 'E' even
    // when the minimum is 0. The outer select is needed because these tests use aliases computed
    // inside X.
    Q_Pedido->SQL().Add("       CASE WHEN X.QUANTIA_ITENS > 0 AND X.VALOR_TOTAL >= X.PEDIDO_MINIMO THEN 'C' ELSE 'E' END SITUACAO_PEDIDO,");
    // The invoice test comes first, so an invoiced order reads FATURADO whether or not it has a
    // loading; the loading then separates ABERTO from EXPEDIDO.
    Q_Pedido->SQL().Add("       CASE WHEN X.NOTA_SAIDA > 0 THEN 'FATURADO' WHEN X.SEQUENCIAL_ROMANEIO IS NULL THEN 'ABERTO'");
    Q_Pedido->SQL().Add("            ELSE 'EXPEDIDO' END CONDICAO_PEDIDO,");
    // The window totals are taken after the outer WHERE, so a cancelled order does not count in
    // them.
    Q_Pedido->SQL().Add("       SUM(X.VALOR_TOTAL) OVER () VALOR_TOTAL_GERAL, SUM(X.PESO) OVER () TOTAL_PESO,");
    Q_Pedido->SQL().Add("       COUNT(*) OVER () TOTAL_PEDIDO");
    Q_Pedido->SQL().Add("  FROM (");
    for (const auto& l : RamoPedido(false)) Q_Pedido->SQL().Add(l);
    Q_Pedido->SQL().Add(" UNION ALL");
    for (const auto& l : RamoPedido(true)) Q_Pedido->SQL().Add(l);
    Q_Pedido->SQL().Add("       ) X");
    // NVL keeps orders whose SITUACAO is null: in Oracle NULL <> 'C' is not true, and the bare
    // comparison would drop them. A cancelled order therefore opens as an empty dataset.
    Q_Pedido->SQL().Add(" WHERE NVL(X.SITUACAO, ' ') <> 'C'");
    Q_Pedido->ParamByName("SEQUENCIAL_PEDIDO").DataType = db::ftFloat;

    // These four columns are written on insert alone; the update leaves the key, number, company
    // and status as they were. Q_PedidoAfterInsert fills all four.
    std::string insCol = "SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO";
    std::string insVal = ":SEQUENCIAL_PEDIDO, :NUMERO_PEDIDO, :CODIGO_EMPRESA, :SITUACAO";
    std::string upd;
    // Names and values grow in the same pass, which keeps the insert's two lists aligned. The
    // insert lists already hold four entries and can take a leading comma each time; the update
    // list starts empty and must skip the first one.
    for (const auto& c : kCabecalho) {
        insCol += std::string(", ") + c.Nome;
        insVal += ", " + Valor(c);
        // An update turns a null MERCADO into 'I'. The insert binds the field directly, relying on
        // the 'I' that Q_PedidoAfterInsert puts there.
        const std::string v = std::string(c.Nome) == "MERCADO" ? "NVL(:MERCADO, 'I')" : Valor(c);
        upd += (upd.empty() ? "" : ", ") + std::string(c.Nome) + " = " + v;
    }
    // Columns written by the update alone. A value set in one of them on a new record is not part
    // of its INSERT.
    upd += ", COMISSAO = NVL(:COMISSAO, 0), SEQUENCIAL_COTA = :SEQUENCIAL_COTA, SEQUENCIAL_REDESPACHO = "
           ":SEQUENCIAL_REDESPACHO, PREFERENCIA_FATURAMENTO = :PREFERENCIA_FATURAMENTO, VALOR_FRETE = :VALOR_FRETE, "
           "CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO, CODIGO_NATUREZA_REMESSA = :CODIGO_NATUREZA_REMESSA";
    UPD_Pedido = Make<db::TUpdateSQL>(this, "UPD_Pedido");
    UPD_Pedido->InsertSQL().Add("INSERT INTO /* PRG #5123 */ KORVA_VEN.PEDIDO (" + insCol + ")");
    UPD_Pedido->InsertSQL().Add("VALUES (" + insVal + ")");
    UPD_Pedido->ModifySQL().Add("UPDATE /* PRG #5123 */ KORVA_VEN.PEDIDO SET " + upd);
    // The OLD_ prefix makes the update object bind the field's value from before the edit, so the
    // row is found by its original key.
    UPD_Pedido->ModifySQL().Add(" WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO");
    UPD_Pedido->DeleteSQL().Add("DELETE /* PRG #5123 */ FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO");
    // The result is a union of joins with computed columns, which the dataset cannot write back by
    // itself; the update object supplies the statements for the one table that is saved.
    Q_Pedido->SetUpdateObject(UPD_Pedido);
    DS_Pedido = Make<db::TDataSource>(this, "DS_Pedido");
    DS_Pedido->SetDataSet(Q_Pedido);

    // Both status columns start at 0 and both dates come from the database clock. The four
    // parameters are filled in Q_PedidoAfterInsert.
    I_OcorrenciaPedido = Make<db::TQuery>(this, "I_OcorrenciaPedido");
    I_OcorrenciaPedido->SetDatabaseName("Data_Base");
    for (const char* l : {"INSERT INTO /* PRG #5123 */ KORVA_VEN.OCORRENCIA_PEDIDO",
                          "  (id_ocorrencia_pedido, sequencial_pedido, codigo_empresa, data_ult_alteracao, status_pedido,",
                          "   usuario_ult_alt_pedido, status_faturamento, DATA_PEDIDO)",
                          "VALUES (:id_ocorrencia_pedido, :sequencial_pedido, :codigo_empresa, SysDate, 0,",
                          "        :usuario_ult_alt_pedido, 0, SysDate)"})
        I_OcorrenciaPedido->SQL().Add(l);

    // From here on, starting a record numbers it, saving one runs the checks, and opening the
    // query sets the display formats.
    Q_Pedido->AfterInsert = rtl::Bind(this, &TF_DevolucaoMercadoriaAssistente::Q_PedidoAfterInsert);
    Q_Pedido->BeforePost = rtl::Bind(this, &TF_DevolucaoMercadoriaAssistente::Q_PedidoBeforePost);
    Q_Pedido->AfterOpen = rtl::Bind(this, &TF_DevolucaoMercadoriaAssistente::Q_PedidoAfterOpen);
}

// Closing first matters: Open does nothing on a dataset that is already open, so the new key would
// not be queried. A key with no matching order leaves the dataset open and empty.
void TF_DevolucaoMercadoriaAssistente::AbrePedido(double SequencialPedido) {
    Q_Pedido->Close();
    Q_Pedido->ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(SequencialPedido);
    Q_Pedido->Open();
}

// The formats are applied on each open, when the fields are sure to exist. The cast passes over a
// column that is missing or not numeric.
void TF_DevolucaoMercadoriaAssistente::Q_PedidoAfterOpen(db::TDataSet& DataSet) {
    for (const char* c : {"VALOR_TOTAL", "VALOR_TOTAL_GERAL"})
        if (auto* f = dynamic_cast<db::TNumericField*>(DataSet.FindField(c))) f->DisplayFormat = ",0.00";
    if (auto* f = dynamic_cast<db::TNumericField*>(DataSet.FindField("TOTAL_PESO"))) f->DisplayFormat = ",0.0";
}

// Gives a new record its key, number and defaults, and logs an occurrence when the configuration
// asks for one. The key also goes to the member pedido, where the rest of the wizard can read it.
void TF_DevolucaoMercadoriaAssistente::Q_PedidoAfterInsert(db::TDataSet& DataSet) {
    // The company comes from the return, not from the order, so the return screen must exist when
    // a record is inserted.
    const double empresa = Devolucao()->Empresa();
    // Each company may name its own sequence for order keys. A null or missing parameter is meant
    // to end as an empty text and take the shared sequence below.
    std::string sequencia = rtl::VarToStr(Valor({" select /* PRG #5123 */ sq_pedido from korva_ven.parametros ",
                                                  "  where codigo_empresa = :codigo_empresa "},
                                                 {{"codigo_empresa", rtl::Variant(empresa)}}));
    // Trim makes a name of blanks count as not filled in.
    if (rtl::Trim(sequencia).empty()) sequencia = "Korva_Ven.SQ_Pedido";
    // One sequence value serves as key and as visible number: 1234 is stored as SEQUENCIAL_PEDIDO
    // 1234 and NUMERO_PEDIDO "1234".
    pedido = U_KORVA::RetornaSequencia(sequencia);
    DataSet.FieldByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    DataSet.FieldByName("NUMERO_PEDIDO").SetAsString(rtl::FloatToStr(pedido));
    DataSet.FieldByName("CODIGO_EMPRESA").SetAsFloat(empresa);
    const std::string usuario = U_KORVA::RetornaUsuario();
    DataSet.FieldByName("USUARIO_DIGITACAO").SetAsString(usuario);
    DataSet.FieldByName("MERCADO").SetAsString("I");
    DataSet.FieldByName("SITUACAO").SetAsString("A");
    // Read once so that arrival and issue carry the same day even around midnight. It is the
    // application's date without a time, whereas the occurrence is stamped with the database's
    // SysDate.
    const rtl::TDateTime hoje = rtl::Date();
    DataSet.FieldByName("DATA_CHEGADA").SetAsDateTime(hoje);
    DataSet.FieldByName("DATA_EMISSAO").SetAsDateTime(hoje);
    // Neither write statement of UPD_Pedido carries the two percentages, so these zeros live in
    // the open record.
    DataSet.FieldByName("PERCENTUAL_FATURAMENTO").SetAsString("0");
    DataSet.FieldByName("PERCENTUAL_RECEBIMENTO").SetAsString("0");
    DataSet.FieldByName("ORDEM_CARREGAMENTO").SetAsFloat(0);

    v_controla_numeracao_pedido = static_cast<int>(
        Num(Valor({" select /* PRG #5123 */ controla_numeracao_pedido from korva.config_korva"})));
    // All that follows belongs to the occurrence; any setting other than 1 ends the defaults here.
    if (v_controla_numeracao_pedido != 1) return;
    I_OcorrenciaPedido->ParamByName("id_ocorrencia_pedido").SetAsFloat(
        U_KORVA::RetornaSequencia("KORVA_VEN.SQ_OCORRENCIA_PEDIDO"));
    I_OcorrenciaPedido->ParamByName("sequencial_pedido").SetAsFloat(pedido);
    I_OcorrenciaPedido->ParamByName("codigo_empresa").SetAsFloat(empresa);
    I_OcorrenciaPedido->ParamByName("usuario_ult_alt_pedido").SetAsString(usuario);
    // Executes as soon as the record is started, ahead of the order's own post, and outside the
    // cached updates of Q_Pedido.
    I_OcorrenciaPedido->ExecSQL();
}

// Runs before each save, of a new order or an edited one, and an exception stops the post. Besides
// checking, it resolves the codes the user typed into keys, so the order of steps counts: the
// region filled in step 5 is what step 11 tests, and the price table and payment condition are
// looked up before they are checked. Fields set before a refusal keep their new values in the
// record being edited.
void TF_DevolucaoMercadoriaAssistente::Q_PedidoBeforePost(db::TDataSet& DataSet) {
    auto campo = [&](const char* nome) -> db::TField& { return DataSet.FieldByName(nome); };
    auto num = [&](const char* nome) { return Num(campo(nome).Value()); };
    // Customer, agent and company are read once; no step below changes these three fields.
    const rtl::Variant cliente = campo("CODIGO_CLIENTE").Value();
    const rtl::Variant agente = campo("CODIGO_REPRESENTANTE").Value();
    const rtl::Variant empresa = campo("CODIGO_EMPRESA").Value();
    // The entry screen may be absent. The filter is then empty, which clears the sales team and
    // skips the region check; the price table's agent check is skipped too, and the payment
    // species is tested against the agent.
    TF_DevolucaoDigitacaoPedido* tela = F_DevolucaoDigitacaoPedido;
    const std::string filtro = tela ? tela->vFiltro_digitacao_pedido : std::string();
    const std::string usuario = U_KORVA::RetornaUsuario();

    // 1. The agent's way of selling.
    campo("FORMA_PEDIDO").SetValue(Valor({"SELECT VENDA_PADRAO FROM KORVA_FIN.REPRESENTANTE",
                                          " WHERE CODIGO_REPRESENTANTE = :agente"},
                                         {{"agente", agente}}));
    // 2. A second order of the customer today.
    if (DataSet.State() == db::dsInsert &&
        Existe({"SELECT 1 FROM KORVA_VEN.PEDIDO WHERE CODIGO_CLIENTE = :cliente",
                "   AND TRUNC(DATA_EMISSAO) = TRUNC(SYSDATE)"},
               {{"cliente", cliente}}) &&
        !Pergunta("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?"))
        throw rtl::EAbort();
    // 3. A blocked customer.
    if (rtl::VarToStr(Valor({"SELECT H.TIPO FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE H",
                             " WHERE H.CODIGO_CLIENTE = :cliente",
                             "   AND H.DATA = (SELECT MAX(H2.DATA) FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE H2",
                             "                  WHERE H2.CODIGO_CLIENTE = H.CODIGO_CLIENTE)",
                             " ORDER BY H.ID_HISTORICO_BLOQUEIO DESC"},
                            {{"cliente", cliente}})) == "B")
        Recusa("Não é possível realizar esta operação com um Cliente Bloqueado!", vcl::mtError);
    // 4. The customer is the agent's.
    const auto doAgente = [&] {
        // Shared by steps 4 and 12; it queries the database at each call.
        return Existe({"SELECT 1 FROM KORVA_FIN.CLIENTE_REPRESENTANTE",
                       " WHERE CODIGO_CLIENTE = :cliente AND CODIGO_REPRESENTANTE = :agente"},
                      {{"cliente", cliente}, {"agente", agente}});
    };
    if (!doAgente()) Recusa("Esse Cliente não é desse Representante!", vcl::mtError);
    // 5. Sales region.
    if (num("SEQUENCIAL_REGIAO_VENDA") == 0) {
        // A region already on the order is kept; the customer's own is a fallback for an order
        // without one.
        campo("SEQUENCIAL_REGIAO_VENDA").SetValue(
            Valor({"SELECT SEQUENCIAL_REGIAO_VENDA FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :cliente"},
                  {{"cliente", cliente}}));
        // Still null after the fallback means that the customer has no region either, so the user
        // has to supply one.
        if (campo("SEQUENCIAL_REGIAO_VENDA").IsNull())
            Recusa(std::string(" Este cliente não tem uma região de venda cadastrada.") + kCR +
                       " Cadastre uma região para o cliente ou informe uma região " + kCR + " na tela de seleção de pedidos.",
                   vcl::mtInformation);
    }
    // 6. Sales team.
    if (filtro != "E") {
        // Without a team the saved order falls in the first branch of the order statement, the one
        // that requires ID_EQUIPE_VENDA to be null.
        campo("ID_EQUIPE_VENDA").Clear();
    } else {
        // SetFocus raises an exception on a control that cannot take the focus, hence the CanFocus
        // test.
        auto focaEquipe = [&] {
            if (tela && tela->DBEditEquipe && tela->DBEditEquipe->CanFocus()) tela->DBEditEquipe->SetFocus();
        };
        const std::string prefixo = "O usuário " + Aspas(usuario);
        // The code "0" stands for no team given: it switches off the code condition in the query
        // below, which then lists all the teams of the connected user.
        const std::string codigo = CodigoEquipe(campo("CODIGO_EQUIPE_VENDA").Value());
        auto equipes = Consulta({"SELECT EV.ID_EQUIPE_VENDA, EV.CODIGO_EQUIPE_VENDA, EV.DESCRICAO",
                                 "  FROM KORVA_VEN.EQUIPE_VENDA EV, KORVA_VEN.EQUIPE_VENDA_USUARIO EU",
                                 " WHERE EU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA AND EU.USERNAME = USER",
                                 "   AND (:codigo = '0' OR EV.CODIGO_EQUIPE_VENDA = :codigo)"},
                                {{"codigo", rtl::Variant(codigo)}});
        equipes->Open();
        // This test must precede the next one: here a team was given and is not among the user's,
        // so the focus returns to its field. EAbort stops the save without a second message.
        if (codigo != "0" && equipes->IsEmpty()) {
            vcl::MessageDlg(prefixo + " não possui permissão de cadastro de pedidos" + kCR +
                                "na Equipe de Venda informada ou a equipe de venda não existe." + kCR + kCR +
                                "Informe uma Equipe de Venda válida!",
                            vcl::mtInformation, {vcl::mbOK});
            focaEquipe();
            throw rtl::EAbort();
        }
        // Reached with an empty result just when no team was given, so the user belongs to none.
        if (equipes->IsEmpty())
            Recusa(prefixo + " não possui permissão de cadastro de pedidos" + kCR +
                       "em nenhuma Equipe de Venda. Complemente o cadastro de Equipe de Vendas por usuários.",
                   vcl::mtInformation);
        // With no team given, a user of one team gets it automatically, while a user of three has
        // to choose.
        if (equipes->RecordCount() > 1) {
            vcl::MessageDlg(prefixo + " possui permissão de cadastro de pedidos " + kCR +
                                "em várias Equipes de Vendas. Informe a Equipe de Vendas para continuar.",
                            vcl::mtInformation, {vcl::mbOK});
            focaEquipe();
            throw rtl::EAbort();
        }
        // One row is left at this point. The key is what the write statements save; the code and
        // description refresh the joined columns on display.
        campo("ID_EQUIPE_VENDA").SetValue(equipes->FieldByName("ID_EQUIPE_VENDA").Value());
        campo("CODIGO_EQUIPE_VENDA").SetValue(equipes->FieldByName("CODIGO_EQUIPE_VENDA").Value());
        campo("DESCRICAO_EQUIPE_VENDA").SetValue(equipes->FieldByName("DESCRICAO").Value());
    }
    // 7. Category, by the company's filter; a filter outside 0 to 3 leaves
    // the statement empty, which the database layer refuses.
    {
        const int f = static_cast<int>(Num(Valor({"SELECT FILTRO_CATEGORIA_PEDIDO FROM KORVA_VEN.PARAMETROS",
                                                  " WHERE CODIGO_EMPRESA = :empresa"},
                                                 {{"empresa", empresa}})));
        // Both fragments refer to the alias C of the category statement assembled below and bring
        // their own parameter, :agente or :cliente.
        const std::string doAgenteSql = "EXISTS (SELECT 1 FROM KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR"
                                        " WHERE CR.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO"
                                        " AND CR.CODIGO_REPRESENTANTE = :agente)";
        const std::string doClienteSql = "EXISTS (SELECT 1 FROM KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE CC"
                                         " WHERE CC.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO"
                                         " AND CC.CODIGO_CLIENTE = :cliente)";
        std::string condicao;
        // Doubles as the sign of a known filter: while it is null no statement is built and no
        // parameter is set.
        const char* mensagem = nullptr;
        if (f == 0) {
            condicao = doAgenteSql;
            mensagem = "Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!";
        } else if (f == 1) {
            condicao = doClienteSql;
            mensagem = "Esta não é uma Categoria válida para o Cliente, ou não permitida para a Empresa do Pedido!!";
        } else if (f == 2 || f == 3) {
            // The parentheses are essential. AND binds tighter than OR, so without them the
            // customer's alternative would escape the test on the order's category, and the
            // agent's would escape the company test.
            condicao = "(" + doAgenteSql + " OR " + doClienteSql + ")";
            mensagem =
                "Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida para a Empresa do Pedido!!";
        }
        auto q = Consulta({});
        if (mensagem) {
            // A category with PERMISSAO_EMPRESA 1 needs a row for the order's company, and one
            // with 0 is open to every company. Any other value, null included, matches nothing and
            // is refused.
            for (const std::string& l :
                 {std::string("SELECT /*PRG# 0263*/ 1 FROM KORVA_VEN.CATEGORIA_PEDIDO C"),
                  std::string(" WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = :categoria"), "   AND " + condicao,
                  std::string("   AND ((C.PERMISSAO_EMPRESA = 1 AND EXISTS (SELECT 1 FROM KORVA_VEN.CATEGORIA_PEDIDO_EMPRESA E"),
                  std::string("          WHERE E.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO"),
                  std::string("            AND E.CODIGO_EMPRESA = :empresa)) OR C.PERMISSAO_EMPRESA = 0)")})
                q->SQL().Add(l);
            q->ParamByName("categoria").SetValue(campo("SEQUENCIAL_CATEGORIA_PEDIDO").Value());
            q->ParamByName("empresa").SetValue(empresa);
            // Parameters are set just where the chosen condition contains them, as ParamByName
            // raises an error for an unknown name: filter 0 has the agent, 1 the customer, 2 and 3
            // have both.
            if (f != 1) q->ParamByName("agente").SetValue(agente);
            if (f != 0) q->ParamByName("cliente").SetValue(cliente);
        }
        q->Open();
        if (q->IsEmpty()) Recusa(mensagem, vcl::mtInformation);
    }
    // 8. Price table by its number, within the company when decentralised.
    const bool descentralizada = Num(Valor({"SELECT TABELA_PRECO_DESCENTRALIZADA FROM KORVA_VEN.PARAMETROS",
                                            " WHERE CODIGO_EMPRESA = :empresa"},
                                           {{"empresa", empresa}})) == 1;
    // The centralised form still mentions :empresa, as a condition that holds for any company that
    // is not null, so both statements below can pass the same parameters in either case.
    const std::string daEmpresa = descentralizada ? "   AND T.CODIGO_EMPRESA = :empresa" : "   AND :empresa = :empresa";
    // The user works with the table's number and the order stores its key. MIN yields a single
    // row: number 5 held by keys 12 and 30 gives 12, and a number not found gives null.
    campo("SEQUENCIAL_TABELA_PRECO")
        .SetValue(Valor({"SELECT MIN(T.SEQUENCIAL_TABELA_PRECO) FROM KORVA_VEN.TABELA_PRECO T",
                         " WHERE T.NUMERO_TABELA = :numero", daEmpresa},
                        {{"numero", campo("NUMERO_TABELA").Value()}, {"empresa", empresa}}));
    // The agent's right to the table is checked just while the screen's table button is enabled;
    // with it disabled, or with no screen, the resolved key is accepted as it is.
    if (tela && tela->btNumeroTabela && tela->btNumeroTabela->Enabled() &&
        (DataSet.State() == db::dsEdit || DataSet.State() == db::dsInsert) &&
        !Existe({"SELECT 1 FROM KORVA_VEN.TABELA_PRECO_REPRESENTANTE TR, KORVA_VEN.TABELA_PRECO T",
                 " WHERE TR.SEQUENCIAL_TABELA_PRECO = :tabela AND TR.CODIGO_REPRESENTANTE = :agente",
                 "   AND T.SEQUENCIAL_TABELA_PRECO = TR.SEQUENCIAL_TABELA_PRECO", daEmpresa},
                {{"tabela", campo("SEQUENCIAL_TABELA_PRECO").Value()}, {"agente", agente}, {"empresa", empresa}}))
        Recusa("Essa Tabela de Preço não pertence a este Representante!", vcl::mtError);
    // 9. Payment condition allowed for the customer's situation.
    campo("SEQUENCIAL_CONDICAO_PAGAMENTO")
        .SetValue(Valor({"SELECT MIN(SEQUENCIAL_CONDICAO_PAGAMENTO) FROM KORVA_VEN.CONDICAO_PAGAMENTO",
                         " WHERE CODIGO_CONDICAO_PAGAMENTO = :codigo"},
                        {{"codigo", campo("CODIGO_CONDICAO_PAGAMENTO").Value()}}));
    // The allowed conditions hang on the customer's situation, not on the customer. An unknown
    // code resolved to a null key above, which equals nothing in SQL, and so is refused here as
    // well.
    if (!Existe({"SELECT 1 FROM KORVA_FIN.CONDICAO_SITUACAO S, KORVA_FIN.CLIENTE C",
                 " WHERE C.CODIGO_CLIENTE = :cliente",
                 "   AND S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE",
                 "   AND S.SEQUENCIAL_CONDICAO_PAGAMENTO = :condicao"},
                {{"cliente", cliente}, {"condicao", campo("SEQUENCIAL_CONDICAO_PAGAMENTO").Value()}}))
        Recusa("Esta Condição de Pagamento não é autorizada para este Cliente!", vcl::mtError);
    // 10. Payment species: the customer's own, else the agent's.
    const rtl::Variant especie = campo("ID_ESPECIE_COBRANCA").Value();
    // The screen's setting chooses one list, and the other is not consulted: with 1, a species the
    // agent has but the customer lacks is refused.
    if (tela && tela->especie_pagamento_cliente == 1) {
        if (!Existe({"SELECT 1 FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE",
                     " WHERE CODIGO_CLIENTE = :cliente AND ID_ESPECIE_COBRANCA = :especie"},
                    {{"cliente", cliente}, {"especie", especie}}))
            Recusa("Essa Espécie de Pagamento não é autorizada para este Cliente!", vcl::mtError);
    } else if (!Existe({"SELECT 1 FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES",
                        " WHERE CODIGO_REPRESENTANTE = :agente AND ID_ESPECIE_COBRANCA = :especie"},
                       {{"agente", agente}, {"especie", especie}})) {
        Recusa("Essa Espécie de Pagamento não é desse Representante!", vcl::mtError);
    }
    // 11. By region: the agent serves the order's region (one of the
    // user's, when the user sees only his own orders).
    if (filtro == "R") {
        // A nonzero VISUALIZAR_PEDIDOS lets the user see all orders and is bound as 1, which
        // satisfies the OR below without a REGIAO_USUARIO row. With 0 the order's region must also
        // be one of the user's.
        const bool todas = Num(Valor({"SELECT VISUALIZAR_PEDIDOS FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = USER"})) != 0;
        if (!Existe({"SELECT 1 FROM KORVA_FIN.REGIAO_REPRESENTANTE RR, KORVA_FIN.REGIAO_VENDA RV",
                     " WHERE RR.CODIGO_REPRESENTANTE = :agente",
                     "   AND RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA",
                     "   AND RV.SEQUENCIAL_REGIAO_VENDA = :regiao",
                     "   AND (:todas = 1 OR EXISTS (SELECT 1 FROM KORVA_FIN.REGIAO_USUARIO RU",
                     "         WHERE RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA AND RU.USUARIO = USER))"},
                    {{"agente", agente},
                     {"regiao", campo("SEQUENCIAL_REGIAO_VENDA").Value()},
                     {"todas", rtl::Variant(todas ? 1.0 : 0.0)}}))
            Recusa("Este não é um agente válido! ", vcl::mtInformation);
    }
    // 12. The customer belongs to the agent.
    if (!doAgente()) Recusa("Este Cliente não pertence ao Agente informado! ", vcl::mtInformation);
    // 13. The order joins the orders of the return.
    U_KORVA::InsereClausulaIn(0, campo("SEQUENCIAL_PEDIDO").Value());
    // 14. Commercial section: only one of the customer's.
    const bool temSecao = Existe({"SELECT 1 FROM KORVA_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :cliente"},
                                 {{"cliente", cliente}});
    // The section is checked when the customer has sections and the order names one. If either is
    // missing, the else branch clears the field, so a section typed for a customer without
    // sections is dropped with no message.
    if (temSecao && num("ID_SECAO_COMERCIAL") != 0) {
        if (!Existe({"SELECT 1 FROM KORVA_VEN.SECAO_COMERCIAL_CLIENTE",
                     " WHERE CODIGO_CLIENTE = :cliente AND ID_SECAO_COMERCIAL = :secao"},
                    {{"cliente", cliente}, {"secao", campo("ID_SECAO_COMERCIAL").Value()}}))
            Recusa("Seção inválida para o cliente informado !", vcl::mtError);
    } else {
        campo("ID_SECAO_COMERCIAL").Clear();
    }
}
