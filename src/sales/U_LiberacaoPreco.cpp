// The price release holder: its queries, the release's defaults and the
// checks a release passes when it is posted; the table-price formula, the
// payment-condition test and the band evaluation the dialog shares.
#include "sales/U_LiberacaoPreco.h"

#include <cmath>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "sales/U_LiberacaoPrecoDetalhe.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"

using vcl::Make;

TF_LiberacaoPreco* F_LiberacaoPreco = nullptr;

namespace {

// Reads null as 0, so callers cannot tell an unset field from a zero one.
double Numero(const db::TDataSet& ds, const char* campo) {
    const db::TField& f = ds.FieldByName(campo);
    return f.IsNull() ? 0.0 : f.AsFloat();
}

// A key bound as itself, or as a bound Null when it is unset.
rtl::Variant Chave(const rtl::Variant& v) { return v.IsNullOrEmpty() ? rtl::Null : v; }

// Appends without clearing, so a statement can be built up in several calls.
void Linhas(db::TQuery& q, std::initializer_list<const char*> linhas) {
    for (const char* l : linhas) q.SQL().Add(l);
}

// The query belongs to the owner component, unlike the local ones in this file, which live only
// for one call.
db::TQuery* Consulta(rtl::TComponent* owner, const char* nome, std::initializer_list<const char*> linhas) {
    db::TQuery* q = Make<db::TQuery>(owner, nome);
    q->SetDatabaseName("Data_Base");
    Linhas(*q, linhas);
    return q;
}

// The columns of a release as the holder's query and the copy of the
// newest release read them.
constexpr const char* kColunasLiberacao[] = {
    "SELECT /*PRG#295*/ L.ID_LIBERACAO_PRECO, L.CODIGO_EMPRESA, L.CODIGO_CLIENTE,",
    "       EC.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE, EC.CPF_CNPJ CGC_CLIENTE, EC.FANTASIA \"Cliente\",",
    "       EC.NOME RAZAO_SOCIAL_CLIENTE, L.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO \"Produto\",",
    "       L.CODIGO_REPRESENTANTE, ER.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE,",
    "       ER.NOME RAZAO_SOCIAL_REPRESENTANTE, ER.FANTASIA \"Representante\",",
    "       L.DATA_VENCIMENTO \"Data\", L.PRECO_ANTERIOR \"Preço Anterior\", L.PRECO_LIBERADO \"Preço Liberado\",",
    "       L.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA \"Número Tabela\", T.DESCRICAO \"Tabela Preço\",",
    "       NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA,",
    "       L.SEQUENCIAL_CONDICAO_PAGAMENTO, CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO \"Condição Pagamento\",",
    "       L.COMISSAO, L.ALTERA_COMISSAO, L.PRECO_CUSTO_ANTERIOR, L.PRECO_CUSTO_LIBERADO, L.ALTERA_PRECO_CUSTO,",
    "       NVL(L.VENDA_LIBERADA, 1) VENDA_LIBERADA, L.LIBERADO_PRECO_FORA_ALCADA, L.PESO_MINIMO_LIBERACAO,",
    "       L.REDE, L.USUARIO \"Usuário Liberação\", L.SEQUENCIAL_ITEM_PEDIDO",
    "  FROM KORVA_VEN.LIBERACAO_PRECO L, KORVA_VEN.TABELA_PRECO T, KORVA_FIN.CLIENTE C, KORVA_FIN.REPRESENTANTE R,",
    "       KORVA_VEN.ENTIDADE EC, KORVA_VEN.ENTIDADE ER, KORVA_VEN.PRODUTO P, KORVA_VEN.CONDICAO_PAGAMENTO CP",
    " WHERE T.SEQUENCIAL_TABELA_PRECO = L.SEQUENCIAL_TABELA_PRECO",
    "   AND C.CODIGO_CLIENTE = L.CODIGO_CLIENTE",
    "   AND R.CODIGO_REPRESENTANTE = L.CODIGO_REPRESENTANTE",
    "   AND EC.ID_ENTIDADE = C.ID_ENTIDADE",
    "   AND ER.ID_ENTIDADE = R.ID_ENTIDADE",
    "   AND P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO",
    "   AND CP.SEQUENCIAL_CONDICAO_PAGAMENTO(+) = L.SEQUENCIAL_CONDICAO_PAGAMENTO",
    "   AND L.CODIGO_EMPRESA = :CODIGO_EMPRESA",
};
// Kept apart from the columns so that a further condition can be added between the WHERE part and
// the ordering, as MainTableAfterInsert does. The id breaks ties between releases of the same
// date.
constexpr const char* kOrdemLiberacao = " ORDER BY L.DATA_VENCIMENTO DESC, L.ID_LIBERACAO_PRECO DESC";

}  // namespace

namespace U_LiberacaoPreco {

// Price of a product on a table for a payment condition and quantity. Take PRECO 100, an allowed
// DESCONTO of 10, Unidade 50, FAIXA1 20, FAIXA2 60 and VLR_DESCONTO_FAIXA2 -5: 100 becomes 90,
// then 85. With ACRESCIMO 2, LIMITE_DESCONTO 1 and PRECISAO 2 the result is 85 + 1.70 - 0.85 =
// 85.85.
std::optional<TPrecoTabela> PrecoTabela(const rtl::Variant& SequencialTabela, const rtl::Variant& SequencialProduto,
                                        const rtl::Variant& SequencialCondicao, double Unidade) {
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    // Surcharge and discount limit are both taken from the same base price, not one on top of the
    // other. A band also applies when the next one is null, so the last filled band is open-ended.
    // Tables without quantity variation start from the undiscounted price. The outer join keeps
    // the price when the condition is null or has no row for the table; the adjustments are then
    // 0.
    Linhas(q, {
        "SELECT /*PRG#295*/ Y.PRECO + DECODE(Y.ACRESCIMO, 0, 0, ROUND(Y.PRECO * Y.ACRESCIMO / 100, Y.PRECISAO))",
        "         - DECODE(Y.LIMITE_DESCONTO, 0, 0, ROUND(Y.PRECO * Y.LIMITE_DESCONTO / 100, Y.PRECISAO)) PRECO,",
        "       Y.PRECO_CUSTO, Y.VENDA_LIBERADA",
        "  FROM (SELECT CASE WHEN X.VARIACAO_UNIDADE_VENDIDA = 1 THEN",
        "                 CASE WHEN (:UNIDADE <= X.FAIXA1) OR (X.FAIXA2 IS NULL) THEN X.PRECO + X.VLR_DESCONTO_FAIXA",
        "                      WHEN (:UNIDADE <= X.FAIXA2) OR (X.FAIXA3 IS NULL) THEN X.PRECO + X.VLR_DESCONTO_FAIXA2",
        "                      WHEN (:UNIDADE <= X.FAIXA3) OR (X.FAIXA4 IS NULL) THEN X.PRECO + X.VLR_DESCONTO_FAIXA3",
        "                      WHEN (:UNIDADE <= X.FAIXA4) OR (X.FAIXA5 IS NULL) THEN X.PRECO + X.VLR_DESCONTO_FAIXA4",
        "                      WHEN (:UNIDADE <= X.FAIXA5) OR (X.FAIXA6 IS NULL) THEN X.PRECO + X.VLR_DESCONTO_FAIXA5",
        "                      ELSE X.PRECO + X.VLR_DESCONTO_FAIXA6 END",
        "               ELSE X.PRECO_ORIGINAL END PRECO,",
        "               X.PRECO_CUSTO, X.VENDA_LIBERADA, X.ACRESCIMO, X.PRECISAO, X.LIMITE_DESCONTO",
        "          FROM (SELECT DECODE(NVL(V.PERMITE_DESCONTO,0),1,V.PRECO-(V.PRECO*(V.DESCONTO/100)),V.PRECO) PRECO,",
        "                       NVL(V.PRECO,0) PRECO_ORIGINAL, NVL(V.PRECO_CUSTO,0) PRECO_CUSTO,",
        "                       V.FAIXA1, V.FAIXA2, V.FAIXA3, V.FAIXA4, V.FAIXA5, V.FAIXA6,",
        "                       V.DESCONTO_FAIXA, V.DESCONTO_FAIXA2, V.DESCONTO_FAIXA3, V.DESCONTO_FAIXA4,",
        "                       V.DESCONTO_FAIXA5, V.DESCONTO_FAIXA6,",
        "                       V.VLR_DESCONTO_FAIXA, V.VLR_DESCONTO_FAIXA2, V.VLR_DESCONTO_FAIXA3,",
        "                       V.VLR_DESCONTO_FAIXA4, V.VLR_DESCONTO_FAIXA5, V.VLR_DESCONTO_FAIXA6,",
        "                       V.VENDA_LIBERADA, NVL(V.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA,",
        "                       NVL(TC.ACRESCIMO, 0) ACRESCIMO, NVL(TC.PRECISAO, 0) PRECISAO,",
        "                       NVL(TC.LIMITE_DESCONTO, 0) LIMITE_DESCONTO",
        "                  FROM KORVA_VEN.V_TABELA_PRECO_VARIACAO V,",
        "                       (SELECT C.* FROM KORVA_VEN.TABELA_PRECO_CONDICAO C WHERE C.SEQUENCIAL_CONDICAO_PAGAMENTO  = :SEQUENCIAL_CONDICAO_PAGAMENTO) TC",
        "                 WHERE V.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO",
        "                   AND V.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO",
        "                   AND TC.SEQUENCIAL_TABELA_PRECO(+) = V.SEQUENCIAL_TABELA_PRECO) X) Y",
    });
    q.ParamByName("UNIDADE").SetAsFloat(Unidade);
    q.ParamByName("SEQUENCIAL_CONDICAO_PAGAMENTO").SetValue(Chave(SequencialCondicao));
    q.ParamByName("SEQUENCIAL_TABELA_PRECO").SetValue(Chave(SequencialTabela));
    q.ParamByName("SEQUENCIAL_PRODUTO").SetValue(Chave(SequencialProduto));
    q.Open();
    // No row means the product is not on the table, which callers must tell apart from a price of
    // 0.
    if (q.IsEmpty()) return std::nullopt;
    // The two prices read null as 0, while VENDA_LIBERADA goes out as a variant and can still be
    // null.
    return TPrecoTabela{Numero(q, "PRECO"), Numero(q, "PRECO_CUSTO"), q.FieldByName("VENDA_LIBERADA").Value()};
}

// Builds only the FROM and WHERE parts; the caller puts a select list in front and may append more
// AND conditions on the alias P. Both arguments go into the text as SQL expressions, such as the
// bind names CondicaoPermitida passes. The conditions come from the customer's situation and are
// then narrowed by TIPO_PRECO: 'CA' through TABELA_PRECO_CONDICAO, 'CO' through ITEM_PRECO, while
// 'UN' accepts them all.
std::string CondicoesPermitidas(const std::string& Cliente, const std::string& Tabela) {
    return "  FROM KORVA_VEN.Condicao_Pagamento P, KORVA_FIN.Condicao_Situacao S, KORVA_FIN.Cliente C"
           " WHERE C.Codigo_Cliente = " + Cliente +
           "   AND C.Sequencial_Situacao_Cliente = S.Sequencial_Situacao_Cliente"
           "   AND S.Sequencial_Condicao_Pagamento = P.Sequencial_Condicao_Pagamento"
           "   AND (EXISTS (SELECT 1 FROM KORVA_VEN.TABELA_PRECO_CONDICAO TPC, KORVA_VEN.TABELA_PRECO TP"
           "                 WHERE TPC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO"
           "                   AND TP.SEQUENCIAL_TABELA_PRECO = TPC.SEQUENCIAL_TABELA_PRECO"
           "                   AND TP.TIPO_PRECO = 'CA' AND TP.SEQUENCIAL_TABELA_PRECO = " + Tabela + ")"
           "     OR EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PRECO IP, KORVA_VEN.TABELA_PRECO TP"
           "                 WHERE IP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO"
           "                   AND TP.SEQUENCIAL_TABELA_PRECO = IP.SEQUENCIAL_TABELA_PRECO"
           "                   AND TP.TIPO_PRECO = 'CO' AND TP.SEQUENCIAL_TABELA_PRECO = " + Tabela + ")"
           "     OR EXISTS (SELECT 1 FROM KORVA_VEN.TABELA_PRECO TP"
           "                 WHERE TP.SEQUENCIAL_TABELA_PRECO = " + Tabela + " AND TP.TIPO_PRECO = 'UN')) ";
}

// An unset key is bound as null and equals nothing in SQL, so a missing customer, table or
// condition gives false.
bool CondicaoPermitida(const rtl::Variant& CodigoCliente, const rtl::Variant& SequencialTabela,
                       const rtl::Variant& SequencialCondicao) {
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    // The fragment starts with blanks, which keeps the selected 1 apart from FROM.
    q.SQL().Add("SELECT /*PRG#295*/ 1" + CondicoesPermitidas(":CODIGO_CLIENTE", ":SEQUENCIAL_TABELA_PRECO"));
    q.SQL().Add("   AND P.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO");
    q.ParamByName("CODIGO_CLIENTE").SetValue(Chave(CodigoCliente));
    q.ParamByName("SEQUENCIAL_CONDICAO_PAGAMENTO").SetValue(Chave(SequencialCondicao));
    q.ParamByName("SEQUENCIAL_TABELA_PRECO").SetValue(Chave(SequencialTabela));
    q.Open();
    return !q.IsEmpty();
}

// Finds whether the discount from the previous to the released price fits a band of the current
// user. From 80 to 72 the percentage is 10.00 and the value 8.00: a "V" band from 5 to 9 holds it,
// a percentage band from 0 to 5 does not. The function only reads; stamping the release is left to
// ValidaFaixas.
TAvaliacaoFaixa AvaliaFaixas(double PrecoAnterior, double PrecoLiberado) {
    TAvaliacaoFaixa a;
    // in exact decimal: a discount of a true half cent rounds as such
    const oraemu::Decimal anterior = U_Geral::Exato(PrecoAnterior);
    const oraemu::Decimal desconto = anterior - U_Geral::Exato(PrecoLiberado);
    // A previous price of 0 has no percentage, and the test keeps the division from running;
    // Percentual then stays as initialized.
    if (PrecoAnterior != 0)
        a.Percentual =
            U_Geral::Arredonda(oraemu::Decimal::Divide(desconto * oraemu::Decimal::Of(int64_t(100)), anterior), 2);
    // Rounded to two places like the percentage, so bands of both kinds are compared at the same
    // precision.
    const double valor = U_Geral::Arredonda(desconto, 2);
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    // Bands are tied to the database user, with padding trimmed on both sides. Percentage and
    // value bands come mixed in a single order by minimum.
    Linhas(q, {"SELECT L.PERCENTUAL_MINIMO, L.PERCENTUAL_MAXIMO, L.TIPO_FAIXA",
               "FROM KORVA_VEN.FAIXA_LIBERACAO_PRECO L,", "KORVA_VEN.FAIXA_LIBERACAO_PRECO_USER U",
               "WHERE L.ID_FAIXA_LIBERACAO_PRECO =  U.ID_FAIXA_LIBERACAO_PRECO",
               "AND TRIM(U.USUARIO)            =  TRIM(USER)", "ORDER BY PERCENTUAL_MINIMO"});
    q.Open();
    // A user without bands gets the result as initialized, which is neither Dentro nor Fora as set
    // below.
    if (q.IsEmpty()) return a;
    // The first band holding the discount decides; past the last one, that
    // band's kind says which discount was refused.
    for (q.First(); !q.Eof(); q.Next()) {
        // Overwritten for each band, so after the loop it describes the last one read, and
        // MensagemForaDaFaixa relies on that.
        a.UltimaDeValor = q.FieldByName("TIPO_FAIXA").AsString() == "V";
        const double desconto = a.UltimaDeValor ? valor : a.Percentual;
        // Both limits are inclusive: a discount of 5 fits a band from 0 to 5. A null limit counts
        // as 0.
        if (Numero(q, "PERCENTUAL_MINIMO") <= desconto && desconto <= Numero(q, "PERCENTUAL_MAXIMO")) {
            a.Resultado = TResultadoFaixa::Dentro;
            return a;
        }
    }
    a.Resultado = TResultadoFaixa::Fora;
    return a;
}

// Meant for a result of Fora. After a value band the text shows the released price itself with
// four decimals; after a percentage band it shows the discount, so 10 reads "10%".
std::string MensagemForaDaFaixa(const TAvaliacaoFaixa& Avaliacao, double PrecoLiberado) {
    return "Usuário não tem permissão de liberação de preço de " +
           (Avaliacao.UltimaDeValor ? rtl::FormatFloat("R$ ##,###,##0.0000", PrecoLiberado)
                                    : rtl::FloatToStr(Avaliacao.Percentual) + "%");
}

}  // namespace U_LiberacaoPreco

// Builds the SQL, the lookup queries and the controls, then connects the events. No query is
// opened here; that starts in FormCreate, once the handlers are in place.
TF_LiberacaoPreco::TF_LiberacaoPreco(rtl::TComponent* AOwner) : TCF_LiberacaoPreco(AOwner) {
    using namespace vcl;
    SetName("F_LiberacaoPreco");
    ClearOnFree(F_LiberacaoPreco);
    // The quoted, accented aliases in these columns are the dataset's field names. The statements
    // below and the field lookups in the code use the same spelling, so an alias must be changed
    // everywhere at once.
    for (const char* l : kColunasLiberacao) MainTable->SQL().Add(l);
    MainTable->SQL().Add(kOrdemLiberacao);
    // Only columns of LIBERACAO_PRECO are written; names and descriptions joined from other tables
    // are for display. Each parameter takes its value from the field of the same name.
    UPD_MainTable->InsertSQL().Add(
        "INSERT INTO KORVA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_CLIENTE, CODIGO_EMPRESA, CODIGO_REPRESENTANTE,"
        " SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO,"
        " DATA_VENCIMENTO, COMISSAO, ALTERA_COMISSAO, PRECO_CUSTO_ANTERIOR, PRECO_CUSTO_LIBERADO, ALTERA_PRECO_CUSTO,"
        " VENDA_LIBERADA, LIBERADO_PRECO_FORA_ALCADA, PESO_MINIMO_LIBERACAO, REDE, SEQUENCIAL_ITEM_PEDIDO)"
        " VALUES (:ID_LIBERACAO_PRECO, :CODIGO_CLIENTE, :CODIGO_EMPRESA, :CODIGO_REPRESENTANTE,"
        " :SEQUENCIAL_TABELA_PRECO, :SEQUENCIAL_CONDICAO_PAGAMENTO, :SEQUENCIAL_PRODUTO, :\"Preço Anterior\","
        " :\"Preço Liberado\", :\"Data\", :COMISSAO, :ALTERA_COMISSAO, :PRECO_CUSTO_ANTERIOR, :PRECO_CUSTO_LIBERADO,"
        " :ALTERA_PRECO_CUSTO, :VENDA_LIBERADA, :LIBERADO_PRECO_FORA_ALCADA, :PESO_MINIMO_LIBERACAO, :REDE,"
        " :SEQUENCIAL_ITEM_PEDIDO)");
    // The OLD_ prefix binds the key as it was before editing, so the stored row is found. A column
    // that is not in the SET list keeps its stored value when a release is changed.
    UPD_MainTable->ModifySQL().Add(
        "UPDATE KORVA_VEN.LIBERACAO_PRECO SET PRECO_LIBERADO = :\"Preço Liberado\","
        " PRECO_CUSTO_LIBERADO = :PRECO_CUSTO_LIBERADO, ALTERA_PRECO_CUSTO = :ALTERA_PRECO_CUSTO,"
        " ALTERA_COMISSAO = :ALTERA_COMISSAO, COMISSAO = :COMISSAO, VENDA_LIBERADA = :VENDA_LIBERADA,"
        " LIBERADO_PRECO_FORA_ALCADA = :LIBERADO_PRECO_FORA_ALCADA, PESO_MINIMO_LIBERACAO = :PESO_MINIMO_LIBERACAO,"
        " REDE = :REDE"
        " WHERE ID_LIBERACAO_PRECO = :OLD_ID_LIBERACAO_PRECO");
    UPD_MainTable->DeleteSQL().Add("DELETE FROM KORVA_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = :OLD_ID_LIBERACAO_PRECO");

    // Offers only companies the user is permitted to see. The format '09' pads to two digits and
    // leaves room for a sign, so company 1 reads "( 01) " before its name, and ordering by this
    // text follows the code up to 99.
    Q_Empresa = Consulta(this, "Q_Empresa", {
        "SELECT /*PRG#295*/ CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA,'09') || ') ' || RAZAO_SOCIAL EMPRESA",
        "  FROM KORVA_FIS.EMPRESA",
        " WHERE KORVA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1",
        " ORDER BY 2",
    });
    DS_Empresa = Make<db::TDataSource>(this, "DS_Empresa");
    DS_Empresa->SetDataSet(Q_Empresa);
    // Holds the settings of one company at a time; AbreParametros binds the code and reopens it.
    Q_Parametros = Consulta(this, "Q_Parametros", {
        "SELECT /*PRG#295*/ UTILIZA_ORDEM_CARREGAMENTO, CONSULTA_SINTEGRA, CONSULTA_SINTEGRA_DOVOZEDA,",
        "       UTILIZA_FRETE_PEDIDO, DIAS_MAXIMO_ENTREGA, TABELA_PRECO_DESCENTRALIZADA, FILTRO_DIGITACAO_PEDIDO",
        "  FROM KORVA_VEN.PARAMETROS",
        " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA",
    });
    Q_PermissaoUsuario = Consulta(this, "Q_PermissaoUsuario", {
        "SELECT PERMITE_PREC_FORA_FX_LIBERACAO", "FROM KORVA_RH.FUNCIONARIO F", "WHERE F.USERNAME = TRIM(USER)",
    });

    DBLookupComboBox1 = Make<TDBLookupComboBox>(this, Template_Panel1, "DBLookupComboBox1").Bounds(480, 8, 300, 21);
    DBLookupComboBox1->SetListSource(DS_Empresa);
    DBLookupComboBox1->KeyField = "CODIGO_EMPRESA";
    DBLookupComboBox1->ListField = "EMPRESA";
    Grid = Make<TDBGrid>(this, this, "Grid").Align(alClient);
    Grid->SetDataSource(DS_MainTable);

    // The three buttons share one handler, which tells them apart by Sender.
    B_Novo->OnClick = rtl::Bind(this, &TF_LiberacaoPreco::B_NovoClick);
    B_Altera->OnClick = rtl::Bind(this, &TF_LiberacaoPreco::B_NovoClick);
    B_Exclui->OnClick = rtl::Bind(this, &TF_LiberacaoPreco::B_NovoClick);
    // Passes B_Altera rather than the grid, because B_NovoClick does nothing for a sender it does
    // not know.
    Grid->OnDblClick = [this](rtl::TObject*) { B_NovoClick(B_Altera); };
    B_Localiza->OnClick = rtl::Bind(this, &TF_LiberacaoPreco::B_LocalizaClick);
    MainTable->AfterInsert = rtl::Bind(this, &TF_LiberacaoPreco::MainTableAfterInsert);
    MainTable->AfterOpen = rtl::Bind(this, &TF_LiberacaoPreco::MainTableAfterOpen);
    MainTable->BeforePost = rtl::Bind(this, &TF_LiberacaoPreco::MainTableBeforePost);
    // Connected before FormCreate opens the companies, so every later move through them reloads
    // the parameters.
    Q_Empresa->AfterScroll = rtl::Bind(this, &TF_LiberacaoPreco::Q_EmpresaAfterScroll);
    OnCreate = rtl::Bind(this, &TF_LiberacaoPreco::FormCreate);
    OnDestroy = rtl::Bind(this, &TF_LiberacaoPreco::FormDestroy);
}

// The inherited setup runs first. The companies must be open before AbreParametros, which binds
// the current one.
void TF_LiberacaoPreco::FormCreate(rtl::TObject* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    F_LiberacaoPrecoDetalhe = vcl::CreateForm<TF_LiberacaoPrecoDetalhe>(this, *this);
    Q_Empresa->Open();
    AbreParametros();
}

// The pointer is set to null after the release because MainTableBeforePost tests it before using
// the dialog's controls.
void TF_LiberacaoPreco::FormDestroy(rtl::TObject* Sender) {
    TF_EntryGrid5::FormDestroy(Sender);
    if (F_LiberacaoPrecoDetalhe) {
        F_LiberacaoPrecoDetalhe->Free();
        F_LiberacaoPrecoDetalhe = nullptr;
    }
}

// Null when the companies are closed or the user may see none. Bound to a query, that null matches
// no company, so the list and the parameters come back empty.
rtl::Variant TF_LiberacaoPreco::EmpresaAtual() const {
    return Q_Empresa->Active() && !Q_Empresa->IsEmpty() ? Q_Empresa->FieldByName("CODIGO_EMPRESA").Value()
                                                        : rtl::Variant(rtl::Null);
}

// The query must be closed and opened again for a new company code to take effect.
void TF_LiberacaoPreco::AbreParametros() {
    Q_Parametros->Close();
    Q_Parametros->ParamByName("CODIGO_EMPRESA").SetValue(EmpresaAtual());
    Q_Parametros->Open();
}

// The company box moves the list; whatever moved it, the parameters follow.
void TF_LiberacaoPreco::Q_EmpresaAfterScroll(db::TDataSet&) { AbreParametros(); }

// Closed or missing parameters and a null flag all answer false, in which case ValidaTabela does
// not restrict tables by company.
bool TF_LiberacaoPreco::TabelaPrecoDescentralizada() const {
    return Q_Parametros->Active() && !Q_Parametros->IsEmpty() &&
           Numero(*Q_Parametros, "TABELA_PRECO_DESCENTRALIZADA") == 1;
}

// Reopened at each call, so a permission granted or withdrawn while the form is open counts at the
// next post.
bool TF_LiberacaoPreco::PermiteForaDaFaixa() {
    Q_PermissaoUsuario->Close();
    Q_PermissaoUsuario->Open();
    return !Q_PermissaoUsuario->IsEmpty() && Numero(*Q_PermissaoUsuario, "PERMITE_PREC_FORA_FX_LIBERACAO") != 0;
}

// The inherited search step runs first; then the list is closed, bound to the company now selected
// and reopened.
void TF_LiberacaoPreco::B_LocalizaClick(rtl::TObject* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    MainTable->Close();
    MainTable->ParamByName("CODIGO_EMPRESA").SetValue(EmpresaAtual());
    MainTable->Open();
}

// New, change and delete go to the detail dialog, which FormCreate must have created. Only
// deletion tests its button's state here.
void TF_LiberacaoPreco::B_NovoClick(rtl::TObject* Sender) {
    if (Sender == B_Novo) {
        F_LiberacaoPrecoDetalhe->NovoRegistro(MainTable);
    } else if (Sender == B_Altera) {
        F_LiberacaoPrecoDetalhe->AlteraRegistro(MainTable);
    } else if (Sender == B_Exclui) {
        if (B_Exclui->Enabled()) F_LiberacaoPrecoDetalhe->ExcluiRegistro(MainTable, true);
    }
}

void TF_LiberacaoPreco::MainTableAfterInsert(db::TDataSet& DataSet) {
    // The key is taken from the sequence as soon as the insert starts, so a cancelled release
    // leaves a gap in the numbering.
    DataSet.FieldByName("ID_LIBERACAO_PRECO").SetAsFloat(U_KORVA::RetornaSequencia("KORVA_VEN.SQ_LIBERACAO_PRECO"));
    DataSet.FieldByName("CODIGO_EMPRESA").SetValue(EmpresaAtual());
    // The database server's date without its time, so the workstation's clock does not matter.
    DataSet.FieldByName("Data").SetAsDateTime(rtl::DateOf(U_KORVA::RetornaDataServidor()));
    // An explicit 0 matters for VENDA_LIBERADA, because the holder's query reads a null there as
    // 1.
    for (const char* c : {"ALTERA_COMISSAO", "ALTERA_PRECO_CUSTO", "VENDA_LIBERADA", "REDE"})
        DataSet.FieldByName(c).SetAsFloat(0);
    DataSet.FieldByName("Usuário Liberação").SetAsString(U_KORVA::RetornaUsuario());
    // Only the "METODO_C" setting goes on to copy the previous release; otherwise the new one
    // keeps just the defaults above.
    if (rtl::VarToStr(U_KORVA::RetornaConfiguracao("calculo_faturamento")) != "METODO_C") return;
    // The header of the company's newest release on a table still in use.
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    for (const char* l : kColunasLiberacao) q.SQL().Add(l);
    // In SQL a null CANCELADO does not satisfy this test either, so such a table is not used as a
    // source.
    q.SQL().Add("   AND T.CANCELADO <> 1");
    q.SQL().Add(kOrdemLiberacao);
    q.ParamByName("CODIGO_EMPRESA").SetValue(EmpresaAtual());
    q.Open();
    // A company's first release finds nothing to copy and keeps its defaults. Otherwise the
    // current row is the newest release, because of the descending order.
    if (q.IsEmpty()) return;
    // Keys are copied together with the codes and descriptions shown for them, since the joined
    // columns are not read again during an insert. Product, prices and commission are left to be
    // entered.
    for (const char* c : {"CODIGO_REPRESENTANTE", "CODIGO_CLIENTE", "SEQUENCIAL_TABELA_PRECO",
                          "SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_ENTIDADE_REPRESENTANTE", "Representante",
                          "CODIGO_ENTIDADE_CLIENTE", "Cliente", "Número Tabela", "Tabela Preço",
                          "Condição Pagamento", "CODIGO_CONDICAO_PAGAMENTO"})
        DataSet.FieldByName(c).SetValue(q.FieldByName(c).Value());
}

// Applied at each opening. FindField and the cast let a missing or non-numeric field pass without
// error; prices show four decimals, the commission two.
void TF_LiberacaoPreco::MainTableAfterOpen(db::TDataSet& DataSet) {
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    for (const char* c : {"Preço Anterior", "Preço Liberado", "PRECO_CUSTO_ANTERIOR", "PRECO_CUSTO_LIBERADO"})
        if (auto* f = dynamic_cast<db::TNumericField*>(DataSet.FindField(c))) f->DisplayFormat = "##,###,##0.0000";
    if (auto* f = dynamic_cast<db::TNumericField*>(DataSet.FindField("COMISSAO"))) f->DisplayFormat = "##,###,##0.00";
}

// Shows the message, moves the focus when the control can take it, and leaves through EAbort. It
// never returns normally, so callers need no return after it, and within MainTableBeforePost the
// exception stops the post.
void TF_LiberacaoPreco::Recusa(const std::string& Mensagem, vcl::TMsgDlgType Tipo, vcl::TWinControl* Foco) {
    vcl::MessageDlg(Mensagem, Tipo, {vcl::mbOK}, 0);
    if (Foco && Foco->CanFocus()) Foco->SetFocus();
    throw rtl::EAbort();
}

// An unset or zero code is skipped, not refused. EntidadeAtiva works on the entity's id, so the
// code is translated first; a code that is not found is asked as id 0.
void TF_LiberacaoPreco::ValidaEntidadeAtiva(const rtl::Variant& CodigoEntidade, const char* Mensagem) {
    if (CodigoEntidade.IsNullOrEmpty() || CodigoEntidade.AsFloat() == 0) return;
    const rtl::Variant id = U_KORVA::RetornaCampo("korva_ven.entidade", "id_entidade", "codigo_entidade", "",
                                                  CodigoEntidade);
    if (U_KORVA::EntidadeAtiva(id.IsNullOrEmpty() ? 0 : id.AsFloat()) == 0) Recusa(Mensagem, vcl::mtError);
}

// The result says whether the remaining checks are still needed, not whether the release is valid.
// False means the discount lies in one of the user's bands. True means there is no discount, or it
// was released outside the bands by special permission. A refusal leaves through Recusa.
bool TF_LiberacaoPreco::ValidaFaixas(db::TDataSet& Liberacao) {
    using namespace U_LiberacaoPreco;
    const double anterior = Numero(Liberacao, "Preço Anterior");
    const double liberado = Numero(Liberacao, "Preço Liberado");
    // Equal or higher released prices need no band: 80 to 80 and 80 to 85 go straight on to the
    // table checks.
    if (!(anterior > liberado)) return true;
    const TAvaliacaoFaixa a = AvaliaFaixas(anterior, liberado);
    if (a.Resultado == TResultadoFaixa::Dentro) {
        Liberacao.FieldByName("Usuário Liberação").SetAsString(U_KORVA::RetornaUsuario());
        return false;
    }
    // The special permission is read only when the bands did not settle the matter. The message
    // distinguishes a user with no bands from a discount that none of them holds.
    if (!PermiteForaDaFaixa())
        Recusa(a.Resultado == TResultadoFaixa::SemFaixa ? "Usuário não tem permissão para liberação de preço."
                                                        : MensagemForaDaFaixa(a, liberado),
               vcl::mtWarning);
    Liberacao.FieldByName("Usuário Liberação").SetAsString(U_KORVA::RetornaUsuario());
    // Marks a release made outside the bands; MainTableBeforePost sets the mark to 0 before
    // calling this method.
    Liberacao.FieldByName("LIBERADO_PRECO_FORA_ALCADA").SetAsFloat(1);
    return true;
}

// Looks the table up by the number on the release, not by its internal key, and limits it to the
// release's company only when price tables are decentralized.
void TF_LiberacaoPreco::ValidaTabela(db::TDataSet& Liberacao) {
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT /*PRG#295*/ 1 FROM KORVA_VEN.TABELA_PRECO WHERE NUMERO_TABELA = :NUMERO_TABELA");
    if (TabelaPrecoDescentralizada()) q.SQL().Add(" AND CODIGO_EMPRESA = :CODIGO_EMPRESA");
    q.ParamByName("NUMERO_TABELA").SetAsString(Liberacao.FieldByName("Número Tabela").AsString());
    // Must repeat the condition under which the line was added, because the parameter exists only
    // when the text names it.
    if (TabelaPrecoDescentralizada())
        q.ParamByName("CODIGO_EMPRESA").SetValue(Liberacao.FieldByName("CODIGO_EMPRESA").Value());
    q.Open();
    if (q.IsEmpty())
        Recusa("Tabela de Preço não existente ou não permitida para a empresa selecionada! ", vcl::mtError);
}

// Refreshes the previous price and cost from the table before the release is stored.
void TF_LiberacaoPreco::AtualizaPrecoTabela(db::TDataSet& Liberacao) {
    auto mudou = [&](const char* c) {
        const db::TField& f = Liberacao.FieldByName(c);
        return f.Value() != f.OldValue();
    };
    // Editing a release without changing product or table keeps the previous price it was made
    // against. An insert, or a change of either key, takes the table's current price.
    if (Liberacao.State() != db::dsInsert && !mudou("SEQUENCIAL_PRODUTO") && !mudou("SEQUENCIAL_TABELA_PRECO"))
        return;
    // The expected quantity selects a band only on tables whose price varies with it. For the
    // others 0 is passed and PrecoTabela does not look at it.
    const double unidade =
        Numero(Liberacao, "VARIACAO_UNIDADE_VENDIDA") == 1 ? Numero(Liberacao, "PESO_MINIMO_LIBERACAO") : 0;
    const auto preco = U_LiberacaoPreco::PrecoTabela(Liberacao.FieldByName("SEQUENCIAL_TABELA_PRECO").Value(),
                                                     Liberacao.FieldByName("SEQUENCIAL_PRODUTO").Value(),
                                                     Liberacao.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value(),
                                                     unidade);
    // A product that is not on the table leaves the previous price and cost as they are.
    if (!preco) return;
    Liberacao.FieldByName("Preço Anterior").SetAsFloat(preco->Preco);
    Liberacao.FieldByName("PRECO_CUSTO_ANTERIOR").SetAsFloat(preco->PrecoCusto);
}

void TF_LiberacaoPreco::ValidaCondicao(db::TDataSet& Liberacao) {
    const rtl::Variant tipo = U_KORVA::RetornaCampo("KORVA_VEN.TABELA_PRECO", "TIPO_PRECO", "SEQUENCIAL_TABELA_PRECO",
                                                    "", Liberacao.FieldByName("SEQUENCIAL_TABELA_PRECO").Value());
    // A 'UN' table takes any condition of the customer's, so none is kept on the release and the
    // check below is skipped.
    if (rtl::VarToStr(tipo) == "UN") {
        Liberacao.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Clear();
        return;
    }
    // For the other kinds of table an empty condition is refused as well, because
    // CondicaoPermitida answers false for a null key.
    if (!U_LiberacaoPreco::CondicaoPermitida(Liberacao.FieldByName("CODIGO_CLIENTE").Value(),
                                             Liberacao.FieldByName("SEQUENCIAL_TABELA_PRECO").Value(),
                                             Liberacao.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value()))
        Recusa("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !", vcl::mtWarning);
}

// Runs the checks in sequence, each ending the post through Recusa when it fails. With a previous
// price of 80, a release at 72 inside a 0 to 15 percent band ends after ValidaFaixas, while one at
// 85 continues through the table, price, condition and quantity checks.
void TF_LiberacaoPreco::MainTableBeforePost(db::TDataSet& DataSet) {
    ValidaEntidadeAtiva(DataSet.FieldByName("CODIGO_ENTIDADE_CLIENTE").Value(),
                        "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    ValidaEntidadeAtiva(DataSet.FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").Value(),
                        "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    // Product and released price are required before the bands are evaluated, since a null price
    // would be read as 0. The focus goes to the matching input only while the dialog exists.
    if (DataSet.FieldByName("SEQUENCIAL_PRODUTO").IsNull())
        Recusa("Não foi informado o produto. Por favor, verifique!", vcl::mtError,
               F_LiberacaoPrecoDetalhe ? F_LiberacaoPrecoDetalhe->DBEdit2 : nullptr);
    if (DataSet.FieldByName("Preço Liberado").IsNull())
        Recusa("Não foi informado o Preço Liberado. Por favor, verifique!", vcl::mtError,
               F_LiberacaoPrecoDetalhe ? F_LiberacaoPrecoDetalhe->DBEdit4 : nullptr);
    // Cleared at each post, so a release once made outside the bands loses the mark when its new
    // price fits them; ValidaFaixas sets it again when needed.
    DataSet.FieldByName("LIBERADO_PRECO_FORA_ALCADA").SetAsFloat(0);
    // A discount within the user's bands needs nothing further.
    if (!ValidaFaixas(DataSet)) return;
    // The table is confirmed before its price is read, and each step relies on the previous one
    // not having thrown.
    ValidaTabela(DataSet);
    AtualizaPrecoTabela(DataSet);
    ValidaCondicao(DataSet);
    // An empty quantity reads as 0 and is refused like a negative one, but only on tables priced
    // by quantity.
    if (Numero(DataSet, "VARIACAO_UNIDADE_VENDIDA") == 1 && Numero(DataSet, "PESO_MINIMO_LIBERACAO") <= 0)
        Recusa("A Tabela de Preço informada exige que seja informado a Quantidade Prevista. Por favor verifique.",
               vcl::mtError);
}
