/*
 * Runs the screen that splits an order's load among customers by weight, on top of the shared
 * distribution form. Choosing a customer checks that it shares an agent with the order's customer,
 * then loads its distribution or prepares for a new one. Grava writes the header by update or
 * insert, and the visibility of the distribution number is the state that decides which. The
 * product list computes what is left and three average weights, and the detail dialog reads these
 * averages together with the radio group. A check before posting refuses a collection kind that is
 * not set up.
 */
#include "billing/U_DistribuicaoDovozedaPeso.h"

#include <string>

#include "billing/U_DistribuicaoDovozedaDetalhePeso.h"
#include "billing/detail/Campos.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/NumEdit.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

TF_DistribuicaoDovozedaPeso* F_DistribuicaoDovozedaPeso = nullptr;

using vcl::Make;

// Completes the form built by the base: SQL for the header, the collection kind controls, the
// choice of average, the product grid, the item columns and the event handlers.
TF_DistribuicaoDovozedaPeso::TF_DistribuicaoDovozedaPeso(rtl::TComponent* AOwner)
    : TF_DistribuicaoDovozedaComum(AOwner, true) {
    using namespace vcl;
    SetName("F_DistribuicaoDovozedaPeso");
    ClearOnFree(F_DistribuicaoDovozedaPeso);
    // The outer join mark (+) keeps orders without a payment condition in the result; their
    // condition columns come back null.
    billing_detail::Linhas(Q_Pedido, {
        "SELECT /*PRG#8768*/ PE.NUMERO_PEDIDO, PE.SEQUENCIAL_PEDIDO, PE.CODIGO_CLIENTE, PE.CODIGO_REPRESENTANTE,",
        "       CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO",
        "  FROM KORVA_VEN.PEDIDO PE, KORVA_VEN.CONDICAO_PAGAMENTO CP",
        " WHERE CP.SEQUENCIAL_CONDICAO_PAGAMENTO (+) = PE.SEQUENCIAL_CONDICAO_PAGAMENTO",
        "   AND PE.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
    });
    // The column list includes ID_ESPECIE_COBRANCA, which Grava leaves unset when no kind is
    // typed. A field added here has to go into the update statement below as well, or edits to it
    // would not be stored.
    Upd_Distribuicao->InsertSQL().Add(
        "INSERT INTO KORVA_VEN.DISTRIBUICAO_DOVOZEDA (ID_DISTRIBUICAO_DOVOZEDA, CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA)");
    Upd_Distribuicao->InsertSQL().Add("VALUES (:ID_DISTRIBUICAO_DOVOZEDA, :CODIGO_CLIENTE, :SEQUENCIAL_PEDIDO, "
                                      ":SEQUENCIAL_CONDICAO_PAGAMENTO, :ID_ESPECIE_COBRANCA)");
    Upd_Distribuicao->ModifySQL().Add("UPDATE KORVA_VEN.DISTRIBUICAO_DOVOZEDA");
    Upd_Distribuicao->ModifySQL().Add("   SET CODIGO_CLIENTE = :CODIGO_CLIENTE, SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO,");
    Upd_Distribuicao->ModifySQL().Add("       SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO,");
    Upd_Distribuicao->ModifySQL().Add("       ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA");
    // The OLD_ prefix asks for the value the field had before the edit, so the row is found by its
    // stored key.
    Upd_Distribuicao->ModifySQL().Add(" WHERE ID_DISTRIBUICAO_DOVOZEDA = :OLD_ID_DISTRIBUICAO_DOVOZEDA");
    Upd_Distribuicao->DeleteSQL().Add("DELETE FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA");
    Upd_Distribuicao->DeleteSQL().Add(" WHERE ID_DISTRIBUICAO_DOVOZEDA = :OLD_ID_DISTRIBUICAO_DOVOZEDA");

    Label_CaptionEspecie =
        Make<TLabel>(this, Panel_Cabecalho, "Label_CaptionEspecie").Caption("Espécie Cobrança").Pos(8, 88);
    Edit_Especie = Make<TNumEdit>(this, Panel_Cabecalho, "Edit_Especie").Bounds(100, 86, 60, 21).TabOrder(2);
    // The field holds a code, so it takes no decimals and shows no thousands separator.
    Edit_Especie->SetDecimals(0);
    Edit_Especie->SetShowSeparator(false);
    B_especie = Make<TSpeedButton>(this, Panel_Cabecalho, "B_especie").Caption("...").Bounds(162, 86, 22, 21);
    Label_especie = Make<TLabel>(this, Panel_Cabecalho, "Label_especie").Pos(188, 90);
    rgDistribuicaoPeso = Make<TRadioGroup>(this, this, "rgDistribuicaoPeso")
                             .Caption("Distribuição por peso:")
                             .Hint("Peso médio produto = Peso médio no cadastro do produto - Peso médio embarcado = "
                                   "Peso total do produto / quantidade - Peso Médio Distribuído = Peso que falta "
                                   "distribuir do romaneio / pela quantidade restante")
                             .ShowHint(true)
                             .Align(alTop)
                             .Height(40);
    // The position of each item is its meaning: the detail dialog switches on the index, with 1
    // for the loaded average, 2 for the remaining one and anything else for the product's own.
    rgDistribuicaoPeso->Columns = 3;
    for (const char* item : {"Peso Médio Produto", "Peso Médio Embarcado", "Peso Médio Distribuído"})
        rgDistribuicaoPeso->Items.Add(item);
    // Starts on the product's own average, so that an option is selected before the user touches
    // the group.
    rgDistribuicaoPeso->SetItemIndex(0);

    cxGridProduto = Make<TcxGrid>(this, this, "cxGridProduto").Align(alClient);
    cxGridProdutoDBBandedTableView1 =
        Make<TcxGridDBBandedTableView>(this, cxGridProduto, "cxGridProdutoDBBandedTableView1");
    cxGridProdutoLevel1 = Make<TcxGridLevel>(this, cxGridProduto, "cxGridProdutoLevel1");
    cxGridProdutoLevel1->SetGridView(cxGridProdutoDBBandedTableView1);
    TcxGridDBBandedTableView* v = cxGridProdutoDBBandedTableView1;
    v->DataController.SetDataSource(DS_Produto);
    // The product query groups the order's lines by product, so this key is unique within the
    // list.
    v->DataController.KeyFieldNames = "SEQUENCIAL_PRODUTO";
    // The list is computed by a query over several tables and is only for reading; quantities
    // change through the items of a distribution.
    v->OptionsData.Editing = false;
    v->OptionsData.Inserting = false;
    v->OptionsData.Deleting = false;
    v->OptionsCustomize.ColumnFiltering = false;
    // The first band has no caption and holds the general columns, the second groups the averages.
    // Banda in the table below refers to them by order of creation, as 0 and 1.
    v->Bands.Add();
    v->Bands.Add()->Caption = "Média Peso";
    const struct {
        const char* Campo;
        const char* Titulo;
        int Banda;
    } colunas[] = {{"CODIGO_PRODUTO", "Código", 0},      {"DESCRICAO", "Produto", 0},
                   {"UNID_MEDIDA", "Unidade", 0},         {"QUANTIDADE", "Quantidade", 0},
                   {"VALOR_UNITARIO", "Vlr Unit", 0},     {"PESO_A_DISTRIBUIR", "Peso a Distribuir", 0},
                   {"PESO_MEDIO_PRODUTO", "Produto", 1},  {"PESO_MEDIO_EMBARCADO", "Embarcado", 1},
                   {"PESO_MEDIO_DISTRIBUIR", "Distribuído", 1}};
    // The counter runs on across the bands, so the six general columns get 0 to 5 and the three
    // averages 6 to 8.
    int posicao = 0;
    for (const auto& c : colunas) {
        auto* col = Make<TcxGridDBBandedColumn>(this, v, std::string("cxGridProduto") + c.Campo)
                        .Set(&TcxGridColumn::Caption, std::string(c.Titulo))
                        .Get();
        col->DataBinding.FieldName = c.Campo;
        col->Options.Editing = false;
        col->Options.Filtering = false;
        col->Position.BandIndex = c.Banda;
        col->Position.ColIndex = posicao++;
    }
    // Columns for the items of the open distribution. PESO_DOVOZEDA is the weight given to the
    // customer, typed or computed in the detail dialog.
    for (auto [campo, titulo] : {std::pair{"CODIGO_PRODUTO", "Código"}, {"DESCRICAO", "Produto"},
                                 {"CODIGO_UNIDADE_MEDIDA", "Unidade"}, {"QUANTIDADE", "Quantidade"},
                                 {"PESO_DOVOZEDA", "Peso"}, {"VALOR_UNITARIO", "Vlr Unit."}}) {
        TColumn* c = DBGrid_Distribuicao->Columns.Add();
        c->FieldName = campo;
        c->Title.SetCaption(titulo);
    }

    OnShow = rtl::Bind(this, &TF_DistribuicaoDovozedaPeso::FormShow);
    OnKeyPress = rtl::Bind(this, &TF_DistribuicaoDovozedaPeso::FormKeyPressPeso);
    Edit_Especie->OnExit = rtl::Bind(this, &TF_DistribuicaoDovozedaPeso::Edit_EspecieExit);
    B_especie->OnClick = rtl::Bind(this, &TF_DistribuicaoDovozedaPeso::B_especieClick);
    Q_Distribuicao->BeforePost = rtl::Bind(this, &TF_DistribuicaoDovozedaPeso::Q_DistribuicaoBeforePost);
    // An event holds one handler, so the lambda calls both steps: the form's own AfterOpen work
    // first, then the display formats.
    Q_Produto->AfterOpen = [this](db::TDataSet& d) {
        Q_ProdutoAfterOpen(d);
        Q_ProdutoFormatos(d);
    };
    Q_ItemDistribuicao->AfterOpen = rtl::Bind(this, &TF_DistribuicaoDovozedaPeso::Q_ItemDistribuicaoAfterOpen);
}

// Passes this screen as owner, because the dialog's constructor casts its owner to reach the
// order, the item and the product list.
TF_DistribuicaoDovozedaDetalheComum* TF_DistribuicaoDovozedaPeso::CriaDetalhe() {
    return vcl::CreateForm<TF_DistribuicaoDovozedaDetalhePeso>(this, F_DistribuicaoDovozedaDetalhePeso);
}

// The base handler goes first, then the screen returns to its starting state: no kind description
// and no distribution number until a customer with a distribution is chosen.
void TF_DistribuicaoDovozedaPeso::FormShow(rtl::TObject* Sender) {
    TF_DistribuicaoDovozedaComum::FormShow(Sender);
    Label_especie->SetCaption("");
    MostraNumero(false);
}

// More than appearance: Grava updates only while Edit_Distribuicao is visible, and the Enter
// shortcut works only while it is hidden. Showing or hiding the number elsewhere would change
// both.
void TF_DistribuicaoDovozedaPeso::MostraNumero(bool Mostra) {
    Edit_Distribuicao->SetVisible(Mostra);
    Label_Distribuicao->SetVisible(Mostra);
    b_distribuicao->SetVisible(Mostra);
}

// Lines are summed by product, then everything already given out in the order's distributions is
// deducted. If 10 units weighing 30 were loaded and 4 units weighing 10 are distributed, 6 units
// and a weight of 20 remain; the loaded average is 30 / 10 = 3 and the remaining one 20 / 6, about
// 3.33. DECODE with trunc divides by 1 when the quantity is below one unit, which also avoids
// division by zero. Products with nothing left drop out through QUANTIDADE <> 0. The form's other
// code reads these column aliases by name, so renaming one breaks it.
void TF_DistribuicaoDovozedaPeso::SqlProdutos() {
    // What the order's lines offer, with their loaded weight: the lots of
    // the line's product, or of its composition's children when the
    // product loads by composition.
    for (const char* l : {
             "SELECT T.*,",
             "       T.PESO_DISTRIBUICAO / DECODE(trunc(T.QUANTIDADE_DISTRIBUICAO),0,1,T.QUANTIDADE_DISTRIBUICAO) PESO_MEDIO_EMBARCADO,",
             "       T.PESO_A_DISTRIBUIR / DECODE(trunc(T.QUANTIDADE),0,1,T.QUANTIDADE) PESO_MEDIO_DISTRIBUIR",
             "  FROM (SELECT /*PRG#8768*/ X.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO,",
             "               PR.CODIGO_UNIDADE_MEDIDA UNID_MEDIDA, PR.PESO_BRUTO PESO, PR.PESO_BRUTO PESO_MEDIO_PRODUTO,",
             "               X.QUANTIDADE - NVL((SELECT SUM(ID.QUANTIDADE)",
             "                                     FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM ID, KORVA_VEN.DISTRIBUICAO_DOVOZEDA D",
             "                                    WHERE ID.ID_DISTRIBUICAO_DOVOZEDA = D.ID_DISTRIBUICAO_DOVOZEDA",
             "                                      AND D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
             "                                      AND ID.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO), 0) QUANTIDADE,",
             "               X.QUANTIDADE QUANTIDADE_DISTRIBUICAO,",
             "               X.PESO_DISTRIBUICAO,",
             "               X.PESO_DISTRIBUICAO - NVL((SELECT SUM(ID.PESO_DOVOZEDA)",
             "                                     FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA_ITEM ID, KORVA_VEN.DISTRIBUICAO_DOVOZEDA D",
             "                                    WHERE ID.ID_DISTRIBUICAO_DOVOZEDA = D.ID_DISTRIBUICAO_DOVOZEDA",
             "                                      AND D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
             "                                      AND ID.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO), 0) PESO_A_DISTRIBUIR,",
             "               X.VALOR_UNITARIO",
             "          FROM (SELECT L.SEQUENCIAL_PRODUTO, SUM(L.QUANTIDADE) QUANTIDADE,",
             "                       SUM(L.PESO_DISTRIBUICAO) PESO_DISTRIBUICAO, MAX(L.VALOR_UNITARIO) VALOR_UNITARIO",
             "                  FROM (SELECT IP.SEQUENCIAL_PRODUTO, IP.VALOR_UNITARIO, IP.SEQUENCIAL_ITEM_PEDIDO,",
             "                               SUM(IP.QUANTIDADE_FATURAR) QUANTIDADE,",
             "                               (SELECT NVL(SUM(IPL.PESO),0) PESO_DISTRIBUIDO",
             "                                  FROM KORVA_VEN.ITEM_PEDIDO_LOTE IPL, KORVA_VEN.PRODUTO P",
             "                                 WHERE IPL.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO",
             "                                   AND P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
             "                                   AND ((NVL(P.ROMANEIO_COMPOSICAO,0) = 1",
             "                                         AND IPL.SEQUENCIAL_PRODUTO IN (SELECT C.SEQUENCIAL_PRODUTO_FILHO",
             "                                                                          FROM KORVA_VEN.COMPOSICAO C",
             "                                                                         WHERE C.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO))",
             "                                     OR (NVL(P.ROMANEIO_COMPOSICAO,0) = 0",
             "                                         AND IPL.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO))) PESO_DISTRIBUICAO",
             "                          FROM KORVA_VEN.ITEM_PEDIDO IP",
             "                         WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
             "                         GROUP BY IP.SEQUENCIAL_PRODUTO, IP.VALOR_UNITARIO, IP.SEQUENCIAL_ITEM_PEDIDO) L",
             "                 GROUP BY L.SEQUENCIAL_PRODUTO) X, KORVA_VEN.PRODUTO PR",
             "         WHERE PR.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO) T",
             " WHERE T.QUANTIDADE <> 0",
             " ORDER BY T.CODIGO_PRODUTO"})
        Q_Produto->SQL().Add(l);
}

// Weights and averages show two decimals here, while the items keep three, so a weight worked out
// by hand from the displayed average can differ slightly from the stored one.
void TF_DistribuicaoDovozedaPeso::Q_ProdutoFormatos(db::TDataSet& DataSet) {
    billing_detail::Formato(DataSet,
                            {"PESO", "PESO_MEDIO_PRODUTO", "PESO_MEDIO_EMBARCADO", "PESO_MEDIO_DISTRIBUIR",
                             "PESO_A_DISTRIBUIR"},
                            ",0.00");
    billing_detail::Formato(DataSet, {"QUANTIDADE"}, "0.##");
    billing_detail::Formato(DataSet, {"VALOR_UNITARIO"}, "###,##0.00");
}

// Three decimals match the rounding the detail dialog applies to a computed weight.
void TF_DistribuicaoDovozedaPeso::Q_ItemDistribuicaoAfterOpen(db::TDataSet& DataSet) {
    billing_detail::Formato(DataSet, {"VALOR_UNITARIO"}, "###,##0.00");
    billing_detail::Formato(DataSet, {"PESO_DOVOZEDA"}, "##,##0.000");
}

// Customers who buy through an agent of the order's own customer.
std::string TF_DistribuicaoDovozedaPeso::SqlPesquisaCliente() const {
    // DISTINCT is needed because a customer sharing two agents with the order's customer is joined
    // twice. Inside the subquery the alias c hides the outer C, so the condition there applies to
    // the order's customer alone. The same agent rule is checked again in Edit_ClienteExit for a
    // code typed by hand.
    return "SELECT DISTINCT /*PRG#8768*/ E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\", "
           "E.CPF_CNPJ \"CNPJ\" FROM KORVA_FIN.CLIENTE C, KORVA_FIN.CLIENTE_REPRESENTANTE CR, KORVA_VEN.ENTIDADE E "
           "WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE "
           "AND CR.CODIGO_REPRESENTANTE in (SELECT codigo_representante FROM korva_fin.cliente_representante c "
           "WHERE c.codigo_cliente = " +
           billing_detail::LiteralCodigo(billing_detail::Numero(Q_Pedido->FieldByName("CODIGO_CLIENTE"))) +
           ") AND C.ID_ENTIDADE = E.ID_ENTIDADE " + billing_detail::ClienteNaoBloqueado() + " ORDER BY E.FANTASIA";
}

std::string TF_DistribuicaoDovozedaPeso::SqlPesquisaDistribuicao() const {
    // Limited to the current order and the accepted customer, so the search offers no distribution
    // of another customer.
    return "SELECT /*PRG#8768*/ D.ID_DISTRIBUICAO_DOVOZEDA \"Código Distribuição\", D.CODIGO_CLIENTE \"Código_Cliente\", "
           "C.RAZAO_SOCIAL \"Razão Social\" FROM KORVA_VEN.DISTRIBUICAO_DOVOZEDA D, KORVA_FIN.CLIENTE C "
           "WHERE C.CODIGO_CLIENTE = D.CODIGO_CLIENTE AND D.SEQUENCIAL_PEDIDO = " +
           billing_detail::LiteralCodigo(Pedido()) + " AND D.CODIGO_CLIENTE = " + billing_detail::LiteralCodigo(Cliente());
}

void TF_DistribuicaoDovozedaPeso::SemClienteNaCarga() { vcl::ShowMessage("Informe um Cliente !"); }

// The new distribution is the customer's from now on: its number shows,
// so that the next item joins it instead of opening another one.
void TF_DistribuicaoDovozedaPeso::DepoisDeAdicionar() {
    // Zero means that no distribution is open, so there is no number to show or undo.
    if (NumeroDistribuicao() == 0) return;
    MostraNumero(true);
    b_desfaz->SetEnabled(true);
}

// Enter in the collection kind field adds an item straight away while no distribution number is
// showing. Other keys, and Enter anywhere else, go on to FormKeyPress.
void TF_DistribuicaoDovozedaPeso::FormKeyPressPeso(rtl::TObject* Sender, char32_t& Key) {
    if (Key == 13 && ActiveControl() == Edit_Especie && !Edit_Distribuicao->Visible()) {
        // Clears the key so that it is not processed again after the item is added.
        Key = 0;
        // The focus has not left the field, so the typed text is first turned into its value and
        // the exit handler is called by hand; otherwise the code below would work with the earlier
        // kind.
        Edit_Especie->UpdateRecord();
        Edit_EspecieExit(Edit_Especie);
        b_adiciona->Click();
        return;
    }
    FormKeyPress(Sender, Key);
}

// ---- customer ----------------------------------------------------------------------------------

void TF_DistribuicaoDovozedaPeso::Edit_ClienteExit(rtl::TObject*) {
    // Leaving the field with the same customer does nothing, which keeps the open distribution and
    // avoids the queries.
    if (!ClienteMudou()) return;
    // Drops the accepted customer before the lookup, so that a refused code does not leave the
    // former customer in force.
    AceitaCliente(0, 0);
    Edit_Distribuicao->SetValue(0);
    const double entidade = Entidade();
    db::TQuery q;
    // Applies the agent rule of the search to a typed code. The entity code identifies what was
    // typed, while the customer code of the order picks the agents.
    billing_detail::Linhas(&q, {"SELECT /*PRG#8768*/ C.CODIGO_CLIENTE, C.RAZAO_SOCIAL",
                "  FROM KORVA_FIN.CLIENTE C, KORVA_FIN.CLIENTE_REPRESENTANTE CR, KORVA_VEN.ENTIDADE E",
                " WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE",
                "   AND CR.CODIGO_REPRESENTANTE in (SELECT codigo_representante FROM korva_fin.cliente_representante c",
                "WHERE c.codigo_cliente = :CODIGO_CLIENTE)",
                "   AND C.ID_ENTIDADE = E.ID_ENTIDADE",
                "   AND E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE"});
    billing_detail::AdicionaClienteNaoBloqueado(q);
    q.ParamByName("CODIGO_CLIENTE").SetValue(Q_Pedido->FieldByName("CODIGO_CLIENTE").Value());
    q.ParamByName("CODIGO_ENTIDADE").SetAsFloat(entidade);
    q.Open();
    if (q.IsEmpty() || entidade <= 0) {
        vcl::ShowMessage(q.IsEmpty() ? "Cliente bloqueado!" : "Cliente inexistente!");
        FocaCliente();
        return;
    }
    // From here on the customer is the entity's own, whose code may differ.
    const double cliente = billing_detail::Numero(q.FieldByName("CODIGO_CLIENTE"));
    // Keeps both codes: the entity's, which the user typed, and the customer's, which
    // distributions are stored under.
    AceitaCliente(entidade, cliente);
    Label_Cliente->SetCaption(
        rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", "",
                                            rtl::Variant(cliente))));
    Atualiza();
    // A customer that already has a distribution in the order continues with it: the number shows,
    // and Grava will update that header.
    if (LeDistribuicaoCliente(cliente)) {
        MostraNumero(true);
        b_desfaz->SetEnabled(true);
    } else {
        // The condition typed stays for the customer's first distribution.
        AbreDistribuicao(0, 0, 0);
        // The items are opened for number 0 as well, so the grid does not go on showing those of
        // the former customer.
        AbreItensDistribuicao(0);
        Label_Condicao->SetCaption("");
        MostraNumero(false);
    }
    b_executaClick(this);
}

void TF_DistribuicaoDovozedaPeso::Edit_DistribuicaoExit(rtl::TObject*) {
    // A distribution number in the field is what makes undo available.
    if (NumeroDistribuicao() != 0) b_desfaz->SetEnabled(true);
}

// ---- collection kind -----------------------------------------------------------------------------

void TF_DistribuicaoDovozedaPeso::Edit_EspecieExit(rtl::TObject*) {
    const double especie = double(Edit_Especie->Value());
    // Zero stands for no collection kind; Grava reads it the same way and leaves the field alone.
    if (especie == 0) return;
    Label_especie->SetCaption(rtl::VarToStr(U_KORVA::RetornaCampo(
        "KORVA_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", "", rtl::Variant(especie))));
}

void TF_DistribuicaoDovozedaPeso::B_especieClick(rtl::TObject* Sender) {
    const rtl::Variant v = F_PesquisaGlobal2->Open(
        "SELECT /*PRG#8768*/ ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM KORVA_FIN.ESPECIE_COBRANCA", 1,
        2, 1, pgWordSearch);
    // Nothing was picked, so the present kind and its description stay.
    if (v.IsNullOrEmpty()) return;
    Edit_Especie->SetValue(v.AsFloat());
    // Setting the value from code is not leaving the field, so the description is fetched by
    // calling the exit handler.
    Edit_EspecieExit(Sender);
}

// A bank-slip kind needs an account that collects it.
void TF_DistribuicaoDovozedaPeso::Q_DistribuicaoBeforePost(db::TDataSet& DataSet) {
    // The kind is optional, and a header without one is posted unchecked.
    if (DataSet.FieldByName("ID_ESPECIE_COBRANCA").IsNull()) return;
    db::TQuery q;
    // One row is enough to accept the kind. The first half returns a 'CO' kind only if an account
    // is linked to it; the second accepts other types without that link. A null TIPO satisfies
    // neither comparison, so such a kind is refused.
    billing_detail::Linhas(&q, {" SELECT /*PRG#8768*/ E.ID_ESPECIE_COBRANCA ",
                "   FROM KORVA_FIN.ESPECIE_COBRANCA E, KORVA_FIN.CONTA_CORRENTE_ESPECIE CE ",
                "  WHERE E.ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA ",
                "    AND CE.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA ",
                "    AND E.TIPO = 'CO' ",
                " Union All ",
                " SELECT E.ID_ESPECIE_COBRANCA ",
                "   FROM KORVA_FIN.ESPECIE_COBRANCA E ",
                "  WHERE E.ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA ",
                "  AND E.TIPO <> 'CO' "});
    q.ParamByName("ID_ESPECIE_COBRANCA").SetValue(DataSet.FieldByName("ID_ESPECIE_COBRANCA").Value());
    q.Open();
    if (!q.IsEmpty()) return;
    vcl::ShowMessage("Espécie de Cobrança não configurada no Cadastro de Conta Corrente por Espécie de Cobrança! "
                     "Verifique! ");
    // Setting the focus on a control that is hidden or disabled raises an error, hence the test.
    if (Edit_Especie->CanFocus()) Edit_Especie->SetFocus();
    // Raises the silent exception, which stops the post before the row is written; the message
    // above is all the user sees.
    rtl::Abort();
}

// ---- header ------------------------------------------------------------------------------------

void TF_DistribuicaoDovozedaPeso::Grava() {
    // Writes the header in one of two ways and then hands over to GravaCabecalho. Customer and
    // kind are read once, before either dataset call.
    const double cliente = Cliente();
    const double especie = double(Edit_Especie->Value());
    // Turns the condition code typed on the screen into the key that the header stores.
    const auto condicao = [&] {
        return U_KORVA::RetornaCampo("KORVA_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                     "CODIGO_CONDICAO_PAGAMENTO", "", rtl::Variant(Edit_Condicao->Text()))
            .AsFloat();
    };
    // Both tests are needed: a hidden number means the customer has no distribution yet, and a
    // visible field may still hold zero. In either case a new header is inserted.
    if (Edit_Distribuicao->Visible() && NumeroDistribuicao() != 0) {
        AbreDistribuicao(NumeroDistribuicao(), cliente, Pedido());
        Q_Distribuicao->Edit();
        Q_Distribuicao->FieldByName("CODIGO_CLIENTE").SetAsFloat(cliente);
        Q_Distribuicao->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").SetAsFloat(condicao());
        // On an update, zero leaves the stored kind as it was instead of clearing it.
        if (especie != 0) Q_Distribuicao->FieldByName("ID_ESPECIE_COBRANCA").SetAsFloat(especie);
    } else {
        AbreDistribuicao(0, 0, 0);
        Q_Distribuicao->Insert();
        // The key comes from the sequence before the record is posted, so it can be read back
        // below in the same way as for an existing header.
        Q_Distribuicao->FieldByName("ID_DISTRIBUICAO_DOVOZEDA")
            .SetAsFloat(U_KORVA::RetornaSequencia("KORVA_VEN.SQ_DISTRIBUICAO_DOVOZEDA"));
        Q_Distribuicao->FieldByName("SEQUENCIAL_PEDIDO").SetAsFloat(Pedido());
        Q_Distribuicao->FieldByName("CODIGO_CLIENTE").SetAsFloat(cliente);
        Q_Distribuicao->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").SetAsFloat(condicao());
        if (especie != 0) Q_Distribuicao->FieldByName("ID_ESPECIE_COBRANCA").SetAsFloat(especie);
    }
    // Remembers the header's number on both paths, before it is saved. If the kind is refused when
    // the header is posted, the exception leaves this method as well.
    sequencial_distribuicao = Q_Distribuicao->FieldByName("ID_DISTRIBUICAO_DOVOZEDA").AsFloat();
    GravaCabecalho();
}
