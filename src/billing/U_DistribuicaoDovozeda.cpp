/*
 * Screen that splits an order's products among customers, keeping one header row per distribution
 * and its items in separate queries. The constructor supplies the SQL, grid columns and formatting
 * hooks that the base form TF_DistribuicaoDovozedaComum works with, and the overrides give it this
 * variant's searches and detail form. Leaving the customer box or the distribution box resolves
 * the typed code, fills the other boxes and opens the matching items. Grava then turns that state
 * into an update or an insert. Zero stands throughout for "none": no customer, no distribution, no
 * payment condition.
 */
#include "billing/U_DistribuicaoDovozeda.h"

#include <string>

#include "billing/U_DistribuicaoDovozedaDetalhe.h"
#include "billing/detail/Campos.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "foundation/NumEdit.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

TF_DistribuicaoDovozeda* F_DistribuicaoDovozeda = nullptr;

using vcl::Make;

TF_DistribuicaoDovozeda::TF_DistribuicaoDovozeda(rtl::TComponent* AOwner)
    : TF_DistribuicaoDovozedaComum(AOwner, false) {
    using namespace vcl;
    SetName("F_DistribuicaoDovozeda");
    ClearOnFree(F_DistribuicaoDovozeda);
    // The outer joins keep the order on screen even when it has no representative or payment
    // condition. Representative 7 named Sul yields "7 - Sul"; with no representative, Oracle
    // concatenates nulls as empty text and the result is just " - ".
    billing_detail::Linhas(Q_Pedido, {
        "SELECT PE.NUMERO_PEDIDO, PE.SEQUENCIAL_PEDIDO, PE.CODIGO_CLIENTE, PE.CODIGO_REPRESENTANTE,",
        "       PE.CODIGO_REPRESENTANTE||' - '||R.NOME_FANTASIA NOME_FANTASIA_REPRESENTANTE,",
        "       CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO",
        "  FROM KORVA_VEN.PEDIDO PE, KORVA_FIN.REPRESENTANTE R, KORVA_VEN.CONDICAO_PAGAMENTO CP",
        " WHERE R.CODIGO_REPRESENTANTE (+) = PE.CODIGO_REPRESENTANTE",
        "   AND CP.SEQUENCIAL_CONDICAO_PAGAMENTO (+) = PE.SEQUENCIAL_CONDICAO_PAGAMENTO",
        "   AND PE.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
    });
    // The names after the colons are matched to fields of the header dataset, so a column added
    // here needs a field of the same name there.
    Upd_Distribuicao->InsertSQL().Add(
        "INSERT INTO KORVA_VEN.DISTRIBUICAO_DOVOZEDA (ID_DISTRIBUICAO_DOVOZEDA, CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_CONDICAO_PAGAMENTO)");
    Upd_Distribuicao->InsertSQL().Add(
        "VALUES (:ID_DISTRIBUICAO_DOVOZEDA, :CODIGO_CLIENTE, :SEQUENCIAL_PEDIDO, :SEQUENCIAL_CONDICAO_PAGAMENTO)");
    Upd_Distribuicao->ModifySQL().Add("UPDATE KORVA_VEN.DISTRIBUICAO_DOVOZEDA");
    Upd_Distribuicao->ModifySQL().Add("   SET CODIGO_CLIENTE = :CODIGO_CLIENTE, SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO,");
    Upd_Distribuicao->ModifySQL().Add("       SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO");
    // The OLD_ prefix binds the key as it was when the row was read, so the statement still finds
    // its row if the field was changed during the edit.
    Upd_Distribuicao->ModifySQL().Add(" WHERE ID_DISTRIBUICAO_DOVOZEDA = :OLD_ID_DISTRIBUICAO_DOVOZEDA");
    Upd_Distribuicao->DeleteSQL().Add("DELETE FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA");
    Upd_Distribuicao->DeleteSQL().Add(" WHERE ID_DISTRIBUICAO_DOVOZEDA = :OLD_ID_DISTRIBUICAO_DOVOZEDA");

    Make<TLabel>(this, Panel_Cabecalho, "Label_Agente").Caption("Agente").Pos(330, 8);
    DBText_Agente = Make<TDBText>(this, Panel_Cabecalho, "DBText_Agente").Bounds(330, 24, 260, 17);
    DBText_Agente->SetDataSource(DS_Pedido);
    // Must equal the column alias in the Q_Pedido select above; renaming one means renaming the
    // other.
    DBText_Agente->SetDataField("NOME_FANTASIA_REPRESENTANTE");

    auto* grupo = Make<TGroupBox>(this, this, "GroupBox_Produto").Caption("A Distribuir").Align(alClient).Get();
    DBGrid_Produto = Make<TDBGrid>(this, grupo, "DBGrid_Produto").Align(alClient);
    DBGrid_Produto->SetDataSource(DS_Produto);
    DBGrid_Produto->ReadOnly = true;
    // Spelling out std::pair in the first entry gives the list its element type; the bare braces
    // after it convert to that pair. The first text must match a column of the product query, the
    // second is the heading the user sees.
    for (auto [campo, titulo] : {std::pair{"CODIGO_PRODUTO", "Código"}, {"DESCRICAO", "Produto"},
                                 {"UNID_MEDIDA", "Unidade"}, {"PESO", "Peso Médio"}, {"QUANTIDADE", "Quantidade"},
                                 {"VALOR_UNITARIO", "Vlr Unit."}}) {
        TColumn* c = DBGrid_Produto->Columns.Add();
        c->FieldName = campo;
        c->Title.SetCaption(titulo);
    }
    for (auto [campo, titulo] : {std::pair{"CODIGO_PRODUTO", "Código"}, {"DESCRICAO", "Produto"},
                                 {"CODIGO_UNIDADE_MEDIDA", "Unidade"}, {"QUANTIDADE", "Quantidade"},
                                 {"VALOR_UNITARIO", "Vlr Unit."}}) {
        TColumn* c = DBGrid_Distribuicao->Columns.Add();
        c->FieldName = campo;
        c->Title.SetCaption(titulo);
    }
    // The event gets a single handler, so this one runs Q_ProdutoAfterOpen itself before applying
    // the formats.
    Q_Produto->AfterOpen = [this](db::TDataSet& d) {
        Q_ProdutoAfterOpen(d);
        Q_ProdutoFormatos(d);
    };
    Q_ItemDistribuicao->AfterOpen = rtl::Bind(this, &TF_DistribuicaoDovozeda::Q_ItemDistribuicaoAfterOpen);
}

TF_DistribuicaoDovozedaDetalheComum* TF_DistribuicaoDovozeda::CriaDetalhe() {
    return vcl::CreateForm<TF_DistribuicaoDovozedaDetalhe>(this, F_DistribuicaoDovozedaDetalhe);
}

// Wraps the shared product select in an inline view so the outer WHERE can filter on QUANTIDADE by
// its result name, even where that is a computed column. Rows with zero are dropped, and so are
// rows with null, because NULL <> 0 is not true in SQL; a negative quantity stays in the list.
void TF_DistribuicaoDovozeda::SqlProdutos() {
    Q_Produto->SQL().Add("SELECT * FROM (");
    for (const std::string& l : billing_detail::ProdutosADistribuir(false)) Q_Produto->SQL().Add(l);
    Q_Produto->SQL().Add(")");
    Q_Produto->SQL().Add(" WHERE QUANTIDADE <> 0");
    Q_Produto->SQL().Add(" ORDER BY CODIGO_PRODUTO");
}

// Weights and quantities carry three decimals and prices two, so 2.5 reads as 2.500 in QUANTIDADE
// and as 2.50 in VALOR_UNITARIO.
void TF_DistribuicaoDovozeda::Q_ProdutoFormatos(db::TDataSet& DataSet) {
    billing_detail::Formato(DataSet, {"PESO", "QUANTIDADE"}, ",0.000");
    billing_detail::Formato(DataSet, {"VALOR_UNITARIO"}, "###,##0.00");
}

void TF_DistribuicaoDovozeda::Q_ItemDistribuicaoAfterOpen(db::TDataSet& DataSet) {
    billing_detail::Formato(DataSet, {"QUANTIDADE"}, ",0.000");
    billing_detail::Formato(DataSet, {"VALOR_UNITARIO"}, "###,##0.00");
}

// Builds the customer search as finished text, so the representative goes in as a literal instead
// of a bound parameter. The first column is the entity code, not the customer code, because that
// is what the customer box holds; Edit_ClienteExit translates it. Keep the conditions in step with
// the query there, or the search would offer customers that the box then refuses. The fragment
// from ClienteNaoBloqueado lands between a join condition and ORDER BY, so it has to bring its own
// AND.
std::string TF_DistribuicaoDovozeda::SqlPesquisaCliente() const {
    return "SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\", "
           "E.CPF_CNPJ \"CNPJ\" FROM KORVA_FIN.CLIENTE C, KORVA_FIN.CLIENTE_REPRESENTANTE CR, KORVA_VEN.ENTIDADE E "
           "WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE "
           "AND CR.CODIGO_REPRESENTANTE = " +
           billing_detail::LiteralCodigo(billing_detail::Numero(Q_Pedido->FieldByName("CODIGO_REPRESENTANTE"))) +
           " AND C.ID_ENTIDADE = E.ID_ENTIDADE " + billing_detail::ClienteNaoBloqueado() + " ORDER BY E.FANTASIA";
}

// Lists the distributions of the current order, the same restriction Edit_DistribuicaoExit applies
// to a typed number. The outer join keeps those saved without a payment condition.
std::string TF_DistribuicaoDovozeda::SqlPesquisaDistribuicao() const {
    return "SELECT D.ID_DISTRIBUICAO_DOVOZEDA \"Código Distribuição\", D.CODIGO_CLIENTE \"Código_Cliente\", "
           "C.RAZAO_SOCIAL \"Razão Social\", P.DESCRICAO \"Cond. Pagamento\" "
           "FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA D, KORVA_FIN.CLIENTE C, KORVA_VEN.CONDICAO_PAGAMENTO P "
           "WHERE C.CODIGO_CLIENTE = D.CODIGO_CLIENTE "
           "AND P.SEQUENCIAL_CONDICAO_PAGAMENTO (+) = D.SEQUENCIAL_CONDICAO_PAGAMENTO "
           "AND D.SEQUENCIAL_PEDIDO = " +
           billing_detail::LiteralCodigo(Pedido());
}

void TF_DistribuicaoDovozeda::SemClienteNaCarga() {
    Mensagem("Por favor Informe um cliente!", true);
    FocaCliente();
}

void TF_DistribuicaoDovozeda::DepoisDeAdicionar() { AbreItensDistribuicao(NumeroDistribuicao()); }

// ---- customer ----------------------------------------------------------------------------------

void TF_DistribuicaoDovozeda::Edit_ClienteExit(rtl::TObject*) {
    // Leaving the box with the same customer must not throw away the distribution already loaded.
    if (!ClienteMudou()) return;
    // Clears the accepted customer before any lookup, so the early returns below, for an empty box
    // or a refused customer, do not leave the previous one in force.
    AceitaCliente(0, 0);
    Edit_Distribuicao->SetValue(0);
    const double entidade = Entidade();
    if (entidade <= 0) return;
    db::TQuery q;
    billing_detail::Linhas(&q, {"SELECT C.CODIGO_CLIENTE",
                "  FROM KORVA_FIN.CLIENTE C, KORVA_FIN.CLIENTE_REPRESENTANTE CR, KORVA_VEN.ENTIDADE E",
                " WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE",
                "   AND CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE ",
                "   AND C.ID_ENTIDADE = E.ID_ENTIDADE",
                "   AND E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE"});
    billing_detail::AdicionaClienteNaoBloqueado(q);
    // Passed as a Variant, so a null representative stays null; the equality then matches no row
    // and the customer is refused below.
    q.ParamByName("CODIGO_REPRESENTANTE").SetValue(Q_Pedido->FieldByName("CODIGO_REPRESENTANTE").Value());
    q.ParamByName("CODIGO_ENTIDADE").SetAsFloat(entidade);
    q.Open();
    if (q.IsEmpty()) {
        vcl::MessageDlg("Cliente bloqueado ou não pertence a este Agente!", vcl::mtError, {vcl::mbOK}, 0);
        FocaCliente();
        return;
    }
    // From here on the customer is the entity's own, whose code may differ.
    const double cliente = billing_detail::Numero(q.FieldByName("CODIGO_CLIENTE"));
    // Both codes are recorded together: entity 50 may belong to customer 73, and from here the
    // lookups use 73 while the box keeps showing 50.
    AceitaCliente(entidade, cliente);
    Label_Cliente->SetCaption(
        rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_FIN.CLIENTE", "nome_fantazia", "CODIGO_CLIENTE", "",
                                            rtl::Variant(cliente))));
    // A customer who already has a distribution gets it loaded, and the reset below is skipped
    // because it would blank what was just shown.
    if (CarregaDistribuicaoCliente(cliente)) return;
    Atualiza();
    // Opening header and items with zero keys empties them, so the previous customer's items do
    // not stay on screen under the new name.
    AbreDistribuicao(0, 0, 0);
    AbreItensDistribuicao(0);
    Edit_Condicao->SetText("0");
    Label_Condicao->SetCaption("");
    Edit_Distribuicao->SetValue(0);
}

// Returns true when the customer's distribution was found and its items were loaded through
// b_executaClick. On false nothing has been loaded, and the caller has to prepare an empty
// distribution itself.
bool TF_DistribuicaoDovozeda::CarregaDistribuicaoCliente(double Cliente) {
    if (Cliente == 0) ExigeCliente();
    if (!LeDistribuicaoCliente(Cliente)) return false;
    b_executaClick(this);
    return true;
}

// ---- distribution number ---------------------------------------------------------------------

void TF_DistribuicaoDovozeda::Edit_DistribuicaoExit(rtl::TObject*) {
    const double numero = NumeroDistribuicao();
    // Zero means a distribution not yet saved, so there is nothing to look up.
    if (numero == 0) return;
    // Only the distributions of the order on screen: another order's
    // distribution is no distribution of this one.
    db::TQuery q;
    billing_detail::Linhas(&q, {"SELECT D.ID_DISTRIBUICAO_DOVOZEDA, D.CODIGO_CLIENTE, C.RAZAO_SOCIAL, P.DESCRICAO,",
                "       P.CODIGO_CONDICAO_PAGAMENTO, P.SEQUENCIAL_CONDICAO_PAGAMENTO, E.CODIGO_ENTIDADE",
                "  FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA D, KORVA_FIN.CLIENTE C, KORVA_VEN.CONDICAO_PAGAMENTO P,",
                "       KORVA_VEN.ENTIDADE E",
                " WHERE C.CODIGO_CLIENTE = D.CODIGO_CLIENTE",
                "   AND E.ID_ENTIDADE (+) = C.ID_ENTIDADE",
                "   AND P.SEQUENCIAL_CONDICAO_PAGAMENTO (+) = D.SEQUENCIAL_CONDICAO_PAGAMENTO",
                "   AND D.ID_DISTRIBUICAO_DOVOZEDA = :ID_DISTRIBUICAO_DOVOZEDA",
                "   AND D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"});
    q.ParamByName("ID_DISTRIBUICAO_DOVOZEDA").SetAsFloat(numero);
    q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(Pedido());
    q.Open();
    // The boxes are filled only after this check, so an unknown number leaves customer and
    // condition as they were.
    if (q.IsEmpty()) {
        Mensagem("Distribuição não Cadastrada. Por Favor Verifique!", true);
        if (Edit_Distribuicao->CanFocus()) Edit_Distribuicao->SetFocus();
        return;
    }
    // The box shows the entity of the distribution's customer.
    Edit_Cliente->SetValue(billing_detail::Numero(q.FieldByName("CODIGO_ENTIDADE")));
    // Runs after the box is filled, because Entidade() has to give the entity of the distribution
    // just found, not the one typed before.
    AceitaCliente(Entidade(), billing_detail::Numero(q.FieldByName("CODIGO_CLIENTE")));
    Label_Cliente->SetCaption(q.FieldByName("RAZAO_SOCIAL").AsString());
    // A distribution without a payment condition comes back null from the outer join and is shown
    // as "0", the same text Edit_ClienteExit uses for none.
    Edit_Condicao->SetText(q.FieldByName("CODIGO_CONDICAO_PAGAMENTO").IsNull()
                               ? std::string("0")
                               : q.FieldByName("CODIGO_CONDICAO_PAGAMENTO").AsString());
    Label_Condicao->SetCaption(q.FieldByName("DESCRICAO").AsString());
    sequencial_condicao = billing_detail::Numero(q.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO"));
    sequencial_distribuicao = numero;
    b_desfaz->SetEnabled(true);
    // Reloads only when the items on screen belong to another distribution. With items open for
    // 12, entering 12 again changes nothing, while 15 triggers the load. Active is tested first
    // because a closed query can still hold the number of its last run.
    const bool outra = !Q_ItemDistribuicao->Active() ||
                       Q_ItemDistribuicao->ParamByName("ID_DISTRIBUICAO_DOVOZEDA").AsFloat() != numero;
    if (outra) b_executaClick(this);
}

// ---- header ------------------------------------------------------------------------------------

double TF_DistribuicaoDovozeda::PreencheDistribuicao(const std::string& CodigoCondicao, double Cliente) {
    Q_Distribuicao->FieldByName("CODIGO_CLIENTE").SetAsFloat(Cliente);
    Q_Distribuicao->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
        .SetAsFloat(U_KORVA::RetornaCampo("KORVA_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                          "CODIGO_CONDICAO_PAGAMENTO", "", rtl::Variant(CodigoCondicao))
                        .AsFloat());
    return Q_Distribuicao->FieldByName("ID_DISTRIBUICAO_DOVOZEDA").AsFloat();
}

// Picks the row to write in order of certainty: the number on screen, then a distribution the
// customer already has, and a new one last. Searching before inserting keeps a customer from
// getting a second header when the number box is simply empty.
void TF_DistribuicaoDovozeda::Grava() {
    const double cliente = Cliente();
    if (cliente == 0) ExigeCliente();
    if (NumeroDistribuicao() != 0) {
        // Edit works on the current row, so the header is opened for this number, customer and
        // order first.
        AbreDistribuicao(NumeroDistribuicao(), cliente, Pedido());
        Q_Distribuicao->Edit();
        sequencial_distribuicao = PreencheDistribuicao(Edit_Condicao->Text(), cliente);
    } else if (CarregaDistribuicaoCliente(cliente)) {
        b_executaClick(this);
        Q_Distribuicao->Edit();
    } else {
        // Insert needs an open dataset; zero keys open it without loading an existing header.
        AbreDistribuicao(0, 0, 0);
        Q_Distribuicao->Insert();
        // Assigned before PreencheDistribuicao, which returns this field as the new distribution
        // number.
        Q_Distribuicao->FieldByName("ID_DISTRIBUICAO_DOVOZEDA")
            .SetAsFloat(U_KORVA::RetornaSequencia("KORVA_VEN.SQ_DISTRIBUICAO_DOVOZEDA"));
        Q_Distribuicao->FieldByName("SEQUENCIAL_PEDIDO").SetAsFloat(Pedido());
        sequencial_distribuicao = PreencheDistribuicao(Edit_Condicao->Text(), cliente);
    }
    // Shared last step: each branch has left the header in edit or insert state, ready to be
    // written.
    GravaCabecalho();
}
