// The order detail's customer: its lookup by the representative and the
// sales regions, and leaving the customer box, which checks the customer
// against the representative, copies it into the order and fills the header
// defaults in their fixed order (region, category, price table, payment
// condition, species), checks the address the invoice needs and, on a new
// order whose header became complete, opens the first item.
#include <cmath>
#include <memory>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "sales/U_DigitacaoPedidoDetalhe_Util.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace {

using namespace pedido_detalhe;

// A code written into a statement's text: whole codes without decimals,
// others with a point.
std::string NumeroSql(double v) {
    // The size limit keeps the cast to long long in range, so 12.0 becomes "12"; a fraction such
    // as 1.5 fails the floor test and goes through FloatToStr.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    std::string s = rtl::FloatToStr(v);
    // A comma left in the text would change the statement's meaning: inside IN (...) the text 1,5
    // reads as the two values 1 and 5.
    for (char& c : s)
        if (c == ',') c = '.';
    return s;
}

// Shown when the filter is "R", where the customer query also tests the sales region; without that
// filter a shorter text that names the representative alone is used.
const char* const kNaoRepresentanteRegiao =
    "Este Cliente não é deste Representante ou o Cliente não pertence a Região de Venda informada!";


}  // namespace

// ---- shared small routines of the customer topics -----------------------------------------------------

void TF_DigitacaoPedidoDetalhe::LigaEventosCliente() {
    // B_ClienteClick also calls DBEdit4Exit directly, so that handler ignores its sender and must
    // not rely on the focus having really left the box.
    B_Cliente->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::B_ClienteClick);
    DBEdit4->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::DBEdit4Exit);
    DBEdit4->OnKeyDown = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::DBEdit4KeyDown);
    b_representante->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::b_representanteClick);
    DBEdit1->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::DBEdit1Exit);
    DBEdit1->OnKeyDown = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::DBEdit1KeyDown);
    DBEdit12->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::DBEdit12Exit);
    B_Categoria->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::B_CategoriaClick);
    DBEdit3->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::DBEdit3Exit);
    DBEdit3->OnKeyDown = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::DBEdit3KeyDown);
    B_TabelaPreco->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::B_TabelaPrecoClick);
    DBEdit5->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::DBEdit5Exit);
    DBEdit5->OnKeyDown = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::DBEdit5KeyDown);
    B_CondicaoPagamento->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::B_CondicaoPagamentoClick);
    DBEdit6->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::DBEdit6Exit);
    DBEdit6->OnKeyDown = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::DBEdit6KeyDown);
    B_EspeciePagamento->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::B_EspeciePagamentoClick);
    DBEdit11->OnExit = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::DBEdit11Exit);
    DBEdit11->OnKeyDown = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::DBEdit11KeyDown);
    // This one hangs on the dataset and not on a control, so it runs on each opening of the credit
    // query, including openings made by code.
    Q_Credito_Cliente->AfterOpen = rtl::Bind(this, &TF_DigitacaoPedidoDetalhe::Q_Credito_ClienteAfterOpen);
}

// Writes a field only when its value really changes. Values are compared as text, and null and
// empty count as equal, so storing 5 over 5 or empty over null returns before EditaCabecalho.
// Replacing 5 by an empty value goes on to the write.
void TF_DigitacaoPedidoDetalhe::DefineCampo(const char* Campo, const rtl::Variant& Valor) {
    db::TField& f = MainTable->FieldByName(Campo);
    const rtl::Variant atual = f.Value();
    const bool nulos = atual.IsNullOrEmpty() && Valor.IsNullOrEmpty();
    if (nulos) return;
    if (!atual.IsNullOrEmpty() && !Valor.IsNullOrEmpty() && rtl::VarToStr(atual) == rtl::VarToStr(Valor)) return;
    // The order must be in an editable state before the field is assigned, and asking for it this
    // late keeps an unchanged value from starting an edit.
    EditaCabecalho();
    f.SetValue(Valor);
}

// Fills the number list under key 2, which the customer statements read through KORVA.CLAUSULA_IN.
// Both callers share that key and each call replaces its content, so the list has to be filled
// before the statement that uses it runs.
void TF_DigitacaoPedidoDetalhe::RegioesRepresentanteClausulaIn(bool Distintas) {
    U_KORVA::LimpaClausulaIn(2);
    db::TQuery q(nullptr);
    // Duplicates make no difference to an IN test; the distinct form merely stores fewer rows for
    // the same answer.
    if (Distintas)
        Sql(q, {" SELECT /*PRG#270*/ distinct(sequencial_regiao_venda) sequencial_regiao_venda ",
                "   FROM KORVA_FIN.REGIAO_REPRESENTANTE ", "  WHERE CODIGO_REPRESENTANTE = :REPRESENTANTE "});
    else
        Sql(q, {" SELECT /*PRG#270*/ sequencial_regiao_venda ", "   FROM KORVA_FIN.REGIAO_REPRESENTANTE ",
                "  WHERE CODIGO_REPRESENTANTE = :REPRESENTANTE "});
    q.ParamByName("REPRESENTANTE").SetValue(MainTable->FieldByName("CODIGO_REPRESENTANTE").Value());
    q.Open();
    if (q.IsEmpty()) {
        // A representative without regions gets the single number 0 in the list, so the callers'
        // IN compares with 0 and a customer of region 5, for instance, does not match.
        U_KORVA::InsereClausulaIn(2, rtl::Variant(0.0));
        return;
    }
    for (q.First(); !q.Eof(); q.Next())
        U_KORVA::InsereClausulaIn(2, rtl::Variant(Campo(&q, "sequencial_regiao_venda")));
}

// Reloads Q_Cliente for the entity and company on the order and copies the result into the header.
// It writes to MainTable without calling EditaCabecalho, so the caller must already have the order
// in an editable state.
void TF_DigitacaoPedidoDetalhe::ReabreCliente() {
    Q_Cliente->Close();
    Q_Cliente->ParamByName("CODIGO_ENTIDADE").SetValue(MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE").Value());
    Q_Cliente->ParamByName("CODIGO_EMPRESA").SetValue(MainTable->FieldByName("CODIGO_EMPRESA").Value());
    Q_Cliente->Open();
    // The box holds the entity code, while the tables of prices, conditions and species are keyed
    // by this customer code. The later steps of DBEdit4Exit therefore depend on this assignment.
    MainTable->FieldByName("CODIGO_CLIENTE").SetValue(Q_Cliente->FieldByName("CODIGO_CLIENTE").Value());
    MainTable->FieldByName("NOME_CLIENTE").SetValue(Q_Cliente->FieldByName("NOME").Value());
    v_UF_Cliente = Q_Cliente->FieldByName("UF").AsString();
    // The export tab follows the customer chosen, not the one the order
    // opened with (the category's exit shows or hides it by this state).
    vUf_Cliente = v_UF_Cliente;
}

// ---- customer lookup --------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::B_ClienteClick(rtl::TObject*) {
    // The CanFocus test matters because the VCL raises an exception when a hidden or disabled
    // control is given the focus.
    if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
    const bool filtroR = vFiltro_digitacao_pedido == "R";
    const bool comRepresentante = !MainTable->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").IsNull();
    // DISTINCT is needed because the join yields one row per representative link: a customer tied
    // to three representatives would otherwise be listed three times.
    std::string sql =
        "SELECT /*PRG#270*/ DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\", "
        "E.CPF_CNPJ \"CNPJ\" FROM KORVA_FIN.CLIENTE C, KORVA_FIN.CLIENTE_REPRESENTANTE CR, KORVA_VEN.V_ENTIDADE E "
        "WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND E.ID_ENTIDADE = C.ID_ENTIDADE";
    // Without the "R" filter the list narrows to the order's representative when there is one, and
    // regions play no part. With "R" and a representative, the region narrows it too; with "R" and
    // no representative, no condition is added.
    if (!filtroR) {
        if (!MainTable->FieldByName("CODIGO_REPRESENTANTE").IsNull())
            sql += " AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL AND CR.CODIGO_REPRESENTANTE = " +
                   std::to_string(rtl::StrToIntDef(rtl::Trim(MainTable->FieldByName("CODIGO_REPRESENTANTE").AsString()), 0));
    } else if (comRepresentante) {
        sql += " AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL AND CR.CODIGO_REPRESENTANTE = " +
               NumeroSql(Campo(MainTable, "CODIGO_REPRESENTANTE"));
        // An order with region 7 yields IN (7); an order without a region falls back to all
        // regions of its representative, read from the list under key 2.
        const double regiao = Campo(MainTable, "SEQUENCIAL_REGIAO_VENDA");
        if (regiao != 0) {
            sql += "   AND C.SEQUENCIAL_REGIAO_VENDA IN (" + NumeroSql(regiao) + ")";
        } else {
            // The list must be stored before Pesquisa runs the text, since the subselect reads it
            // at that moment.
            RegioesRepresentanteClausulaIn(false);
            sql += "   AND C.SEQUENCIAL_REGIAO_VENDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2) ";
        }
    }
    sql += " ORDER BY E.FANTASIA";
    const rtl::Variant v = Pesquisa(sql, 1, 2, 3);
    // A lookup closed without a choice leaves here, before EditaCabecalho, so the order is neither
    // changed nor put into editing.
    if (v.IsNullOrEmpty()) return;
    EditaCabecalho();
    MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE").SetValue(v);
    // Assigning the field fires no exit event, so the checks are started by hand. When the list
    // was already limited to a representative they run at once; otherwise the customer's
    // representative is looked for first.
    if (filtroR && comRepresentante)
        DBEdit4Exit(B_Cliente);
    else
        BuscaRepresentanteCliente();
}

// ---- leaving the customer box -------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::DBEdit4Exit(rtl::TObject*) {
    // The refusals below show their own message and then throw rtl::EAbort, which ends the
    // caller's work without a second message. Fields assigned before the throw keep their new
    // values, so the order of the steps decides what a refused customer leaves behind.
    TF_DigitacaoPedido* lista = Lista();
    db::TQuery* par = lista->Q_Parametros;

    // A. An emptied box empties the customer.
    if (rtl::Trim(DBEdit4->Text()).empty()) {
        // An emptied box on an order that is merely being viewed changes nothing, because a
        // dataset outside editing does not accept assignments. Note that the entity id becomes 0
        // while the code and name become null.
        if (Editando()) {
            MainTable->FieldByName("CODIGO_CLIENTE").Clear();
            MainTable->FieldByName("NOME_CLIENTE").Clear();
            v_UF_Cliente.clear();
            MainTable->FieldByName("ID_ENTIDADE_CLIENTE").SetAsFloat(0);
        }
        return;
    }

    // 1. The customer's only representative on an order without one; when it
    // is found, its exit has left the customer box again already.
    if (MainTable->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").IsNull() &&
        !MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE").IsNull() && U_KORVA::RegistroAlterado(MainTable)) {
        // Going on after a successful search would run the whole chain a second time, messages
        // included. When the search finds no representative, the method continues, but the block
        // below is skipped because it needs both codes.
        BuscaRepresentanteCliente();
        if (!MainTable->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").IsNull()) return;
    }

    // 2-3.
    vcodClienteNovo = Campo(MainTable, "CODIGO_ENTIDADE_CLIENTE");
    // Representative and customer must both be known, and the record must have been altered;
    // tabbing through the box of an unchanged order therefore does not refill its header.
    const bool ambos = !MainTable->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").IsNull() &&
                       !MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE").IsNull();
    if (ambos && U_KORVA::RegistroAlterado(MainTable)) {
        // 4. The customer must be of the representative (and of its regions).
        db::TQuery q(nullptr);
        // A single row is enough to prove the link. Links with an exclusion date or an exclusion
        // user do not count.
        Sql(q, {" SELECT /*PRG#270*/ CR.* FROM KORVA_FIN.CLIENTE_REPRESENTANTE CR, ",
                "        KORVA_FIN.CLIENTE C, KORVA_VEN.ENTIDADE E ",
                "  WHERE CR.CODIGO_CLIENTE       = C.CODIGO_CLIENTE ",
                "    AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE ",
                "    AND C.ID_ENTIDADE           = E.ID_ENTIDADE ",
                "    AND E.CODIGO_ENTIDADE       = :ENTIDADE_CLIENTE ",
                "    AND CR.DATA_EXCLUSAO IS NULL ",
                "    AND CR.USUARIO_EXCLUSAO IS NULL "});
        // Read before step 9 can overwrite the field: that step needs the region the order had on
        // entry to decide whether to keep it.
        const double regiao = Campo(MainTable, "SEQUENCIAL_REGIAO_VENDA");
        const bool filtroR = vFiltro_digitacao_pedido == "R";
        // The order's region is meaningful only while the customer is the same, since a changed
        // customer may belong elsewhere. With region 3 and customer 10 kept, the test is IN (3);
        // changing to customer 20 tests against all the representative's regions.
        if (filtroR && regiao != 0 && vcodClienteAntigo == vcodClienteNovo) {
            q.SQL().Add("    AND C.SEQUENCIAL_REGIAO_VENDA IN (" + NumeroSql(regiao) + ")");
        } else if (filtroR) {
            RegioesRepresentanteClausulaIn(true);
            q.SQL().Add("    AND C.SEQUENCIAL_REGIAO_VENDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2) ");
        }
        q.ParamByName("REPRESENTANTE").SetValue(MainTable->FieldByName("CODIGO_REPRESENTANTE").Value());
        q.ParamByName("ENTIDADE_CLIENTE").SetValue(MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE").Value());
        q.Open();
        // The refusal comes before any header default is touched. With the "R" filter the customer
        // code is emptied as well; without it the rejected code stays in the box for correction.
        if (q.IsEmpty()) {
            if (!filtroR) {
                vcl::MessageDlg("Este Cliente não é deste Representante!", vcl::mtWarning, {vcl::mbOK}, 0);
            } else {
                vcl::MessageDlg(kNaoRepresentanteRegiao, vcl::mtWarning, {vcl::mbOK}, 0);
                MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE").Clear();
            }
            if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
            throw rtl::EAbort();
        }

        // 5-6. The customer into the order.
        if (!MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE").IsNull() && U_KORVA::RegistroAlterado(MainTable) &&
            !sair) {
            // The species depends on both the customer and the payment condition, so the old one
            // is dropped first and chosen again in steps 13 and 14.
            MainTable->FieldByName("ID_ESPECIE_COBRANCA").Clear();
            // Must precede everything below: it supplies Q_Cliente, the customer code on the order
            // and v_UF_Cliente, which decides whether the export sheet is visible.
            ReabreCliente();
            MainTable->FieldByName("ID_ENTIDADE_CLIENTE").SetValue(Q_Cliente->FieldByName("ID_ENTIDADE").Value());
            // The sheet, not its tab: the tab is the category's to show.
            Tab_Exp->SetVisible(v_UF_Cliente == "EX");

            // 7. The chain's or the customer's credit columns, the limit's kind.
            if (!Q_Cliente->IsEmpty()) {
                ExibeLimiteRede();
                Label20->SetCaption(Texto(Q_Cliente, "TIPO_LIMITE_PEDIDO") == "D" ? "Limite p/ Dia" : "Limite p/ Pedido");
                Visualiza_Descontos();
                // Set only when the customer was really found. It lets the focus search pass the
                // customer and switches on the inactive customer test in step 21.
                Cliente_OK = true;
            }

            // 8. Delivery place.
            AbreLocalEntrega();

            // 9. Sales region: the customer's, unless the order keeps its own.
            if (!(regiao != 0 && vcodClienteAntigo == vcodClienteNovo)) {
                // Reached when the order had no region or the customer changed. An order with
                // region 5 and an unchanged customer keeps 5, even if the customer's own record
                // now names another region.
                const rtl::Variant r = U_KORVA::RetornaCampo("KORVA_FIN.CLIENTE", "SEQUENCIAL_REGIAO_VENDA",
                                                             "CODIGO_CLIENTE", "",
                                                             MainTable->FieldByName("CODIGO_CLIENTE").Value());
                MainTable->FieldByName("SEQUENCIAL_REGIAO_VENDA").SetValue(r);
                // Without a region the remaining steps do not run: category, price table,
                // condition and species are left as they are, while the customer is already on the
                // order.
                if (r.IsNullOrEmpty()) {
                    MainTable->FieldByName("REGIAO_VENDA").Clear();
                    vcl::MessageDlg(" Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para "
                                    "o cliente ou informe uma região \r na tela de seleção de pedidos.",
                                    vcl::mtInformation, {vcl::mbOK}, 0);
                    throw rtl::EAbort();
                }
                MainTable->FieldByName("REGIAO_VENDA")
                    .SetValue(U_KORVA::RetornaCampo("KORVA_FIN.REGIAO_VENDA", "NOME", "SEQUENCIAL_REGIAO_VENDA", "", r));
            }

            // 10. Category.
            if ((Campo(MainTable, "SEQUENCIAL_CATEGORIA_PEDIDO") == 0 || U_KORVA::RegistroAlterado(MainTable)) && !sair) {
                // Only the first row of the category list is considered, so the sort order given
                // by SqlCategoriasPedido decides which category can be proposed.
                db::TQuery c(nullptr);
                c.SetDatabaseName("Data_Base");
                c.SQL().SetText(SqlCategoriasPedido(false, 0));
                c.Open();
                // The first category is taken only if it is marked by either column, and only on a
                // new order or one without a category. An existing order keeps its category when
                // the customer changes.
                if (!c.IsEmpty() && (Campo(&c, "CATEGORIA_PEDIDO") == 1 || Campo(&c, "Padrão") == 1) &&
                    (Inserindo() || Campo(MainTable, "SEQUENCIAL_CATEGORIA_PEDIDO") == 0)) {
                    MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetValue(c.FieldByName("Código").Value());
                    MainTable->FieldByName("DESCRICAO_CATEGORIA").SetValue(c.FieldByName("Descrição").Value());
                    // A field assigned by code does not fire the box's exit, so the checks that
                    // follow a typed category are called here.
                    DBEdit3Exit(DBEdit3);
                }
                // The flag follows the field and not the lookup: a category that was on the order
                // before counts as much as one just proposed.
                Categoria_OK = Campo(MainTable, "SEQUENCIAL_CATEGORIA_PEDIDO") != 0;
            }

            // 11. Price table, when no commercial section brings it.
            if (Campo(Q_Cliente, "TEM_SECAO") == 0) {
                // With no section to wait for, this part of the header counts as done, which step
                // 16 requires before it tries to open the first item.
                Secao_OK = true;
                if ((rtl::Trim(Texto(MainTable, "NUMERO_TABELA")).empty() || U_KORVA::RegistroAlterado(MainTable)) &&
                    !sair) {
                    const bool descentralizada = Campo(par, "TABELA_PRECO_DESCENTRALIZADA") == 1;
                    // Appended to both price table queries. With decentralised tables and company
                    // 3 it reads " AND T.CODIGO_EMPRESA = 3"; otherwise it is empty and tables of
                    // any company qualify.
                    const std::string empresa =
                        descentralizada ? " AND T.CODIGO_EMPRESA = " + NumeroSql(Campo(MainTable, "CODIGO_EMPRESA")) : "";
                    // Takes the current row as the order's price table and adjusts what depends on
                    // it. The second argument locks the box and its button, for cases that leave
                    // the user no choice.
                    auto toma = [&](db::TQuery& t, bool trava) {
                        MainTable->FieldByName("NUMERO_TABELA").SetValue(t.FieldByName("NUMERO_TABELA").Value());
                        MainTable->FieldByName("DESCRICAO_TABELA_PRECO").SetValue(t.FieldByName("DESCRICAO").Value());
                        MainTable->FieldByName("TIPO_QTDE_NEGOCIADA").SetValue(t.FieldByName("TIPO_QTDE_NEGOCIADA").Value());
                        MainTable->FieldByName("VARIACAO_UNIDADE_VENDIDA")
                            .SetValue(t.FieldByName("VARIACAO_UNIDADE_VENDIDA").Value());
                        DBEdit5->SetEnabled(!trava);
                        B_TabelaPreco->SetEnabled(!trava);
                        Colore(DBEdit5, !trava);
                        TabelaPreco_OK = true;
                        // Type "P" with variation 1 sets the first flag, "I" with variation 1 the
                        // second. A variation of 2 clears both but still shows the two grid
                        // columns; 0 clears both and hides them.
                        const std::string tipo = Texto(&t, "TIPO_QTDE_NEGOCIADA");
                        const double variacao = Campo(&t, "VARIACAO_UNIDADE_VENDIDA");
                        lista->vExibirQtdeNegociadaMixProduto = tipo == "P" && variacao == 1;
                        lista->vQtdeNegociadaPorItem = tipo == "I" && variacao == 1;
                        cxGridItensDBTVUNIDADES_VENDIDAS->Visible = variacao > 0;
                        cxGridItensDBTVPRECO_MINIMO->Visible = variacao > 0;
                    };
                    // Undoes a lock left by an earlier customer with a single table. It neither
                    // picks a table nor changes TabelaPreco_OK.
                    auto destrava = [&] {
                        DBEdit5->SetEnabled(true);
                        B_TabelaPreco->SetEnabled(true);
                        Colore(DBEdit5, true);
                    };
                    db::TQuery t(nullptr);
                    t.SetDatabaseName("Data_Base");
                    for (const char* l : {"SELECT /*PRG#270*/ T.Numero_Tabela,", "       T.Descricao,",
                                          "       T.TIPO_QTDE_NEGOCIADA, T.VARIACAO_UNIDADE_VENDIDA",
                                          "  FROM KORVA_FIN.CLIENTE_TABELA_PRECO C, KORVA_VEN.TABELA_PRECO T",
                                          " WHERE C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO",
                                          "   AND C.CODIGO_CLIENTE = :CLIENTE", "   AND T.CANCELADO <> 1 "})
                        t.SQL().Add(l);
                    t.SQL().Add(empresa);
                    // The default table comes first. NVL is needed because Oracle sorts nulls
                    // first in descending order, which would put unmarked tables ahead of the
                    // default.
                    t.SQL().Add(" ORDER BY NVL(C.PADRAO,0) DESC ");
                    t.ParamByName("CLIENTE").SetValue(MainTable->FieldByName("CODIGO_CLIENTE").Value());
                    t.Open();
                    // One table is taken and locked. With two or more, the first, which is the
                    // default if one is marked, is taken but the user may still change it.
                    if (!t.IsEmpty())
                        toma(t, t.RecordCount() < 2);
                    else
                        destrava();
                    // The representative's tables are a fallback, consulted only when the order
                    // still has no table number after the customer's own were tried.
                    if (rtl::Trim(Texto(MainTable, "NUMERO_TABELA")).empty()) {
                        db::TQuery r(nullptr);
                        r.SetDatabaseName("Data_Base");
                        for (const char* l : {"SELECT /*PRG#270*/ T.Numero_Tabela,", "       T.Descricao,",
                                              "       T.TIPO_QTDE_NEGOCIADA, T.VARIACAO_UNIDADE_VENDIDA,",
                                              "       COUNT(1) over() qtde_tabela, ",
                                              "       T.SEQUENCIAL_TABELA_PRECO",
                                              "  FROM KORVA_VEN.TABELA_PRECO T, KORVA_VEN.TABELA_PRECO_REPRESENTANTE R",
                                              " WHERE R.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO",
                                              "   AND R.CODIGO_REPRESENTANTE = :REPRESENTANTE",
                                              "   AND NVL(R.CANCELADO, 0) <> 1", "   AND T.CANCELADO <> 1 "})
                            r.SQL().Add(l);
                        r.SQL().Add(empresa);
                        r.ParamByName("REPRESENTANTE").SetValue(MainTable->FieldByName("CODIGO_REPRESENTANTE").Value());
                        r.Open();
                        // The analytic count repeats the total on each row, so the first row
                        // suffices. A single table is taken and locked; with several, none is
                        // picked and the user must choose.
                        if (r.IsEmpty())
                            destrava();
                        else if (Campo(&r, "qtde_tabela") == 1)
                            toma(r, true);
                    }
                }
            }

            // 12. Payment condition of the customer's situation that the
            // table admits: the only one, locked, or the situation's main one.
            if ((rtl::Trim(Texto(MainTable, "CODIGO_CONDICAO_PAGAMENTO")).empty() ||
                 U_KORVA::RegistroAlterado(MainTable)) &&
                !sair) {
                // Returns the query open and owned by the caller, who reads its rows after the
                // lambda ends. Passing true narrows the result to the situation's main condition.
                auto condicoes = [&](bool principal) {
                    auto q2 = std::make_unique<db::TQuery>(nullptr);
                    Sql(*q2, {"SELECT /*PRG#270*/ DISTINCT P.CODIGO_CONDICAO_PAGAMENTO, P.DESCRICAO,",
                              "       P.SEQUENCIAL_CONDICAO_PAGAMENTO",
                              "  FROM KORVA_FIN.CLIENTE C, KORVA_FIN.CONDICAO_SITUACAO S, KORVA_VEN.CONDICAO_PAGAMENTO P",
                              " WHERE C.CODIGO_CLIENTE = :CLIENTE",
                              "   AND S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE",
                              "   AND P.SEQUENCIAL_CONDICAO_PAGAMENTO = S.SEQUENCIAL_CONDICAO_PAGAMENTO"});
                    // The admission test is built around the price table number, so step 11 has to
                    // settle the table before this step can choose a condition that goes with it.
                    q2->SQL().Add("   AND " + CondicaoAdmitidaTabela(":NUMERO_TABELA", "P.SEQUENCIAL_CONDICAO_PAGAMENTO"));
                    if (principal) q2->SQL().Add("   AND S.PRINCIPAL = 1");
                    q2->ParamByName("CLIENTE").SetValue(MainTable->FieldByName("CODIGO_CLIENTE").Value());
                    q2->ParamByName("NUMERO_TABELA").SetAsString(Texto(MainTable, "NUMERO_TABELA"));
                    q2->Open();
                    return q2;
                };
                auto copia = [&](db::TQuery& c) {
                    MainTable->FieldByName("CODIGO_CONDICAO_PAGAMENTO")
                        .SetValue(c.FieldByName("CODIGO_CONDICAO_PAGAMENTO").Value());
                    MainTable->FieldByName("DESCRICAO_CONDICAO_PAGAMENTO").SetValue(c.FieldByName("DESCRICAO").Value());
                    // Steps 13 and 14 search the species by this sequential, so it must be on the
                    // order together with the displayed code.
                    MainTable->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
                        .SetValue(U_KORVA::RetornaCampo("KORVA_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                                        "CODIGO_CONDICAO_PAGAMENTO", "",
                                                        c.FieldByName("CODIGO_CONDICAO_PAGAMENTO").Value()));
                };
                auto habilita = [&](bool h) {
                    DBEdit6->SetEnabled(h);
                    B_CondicaoPagamento->SetEnabled(h);
                    Colore(DBEdit6, h);
                };
                auto todas = condicoes(false);
                // One admitted condition is copied and locked. With none or several the box stays
                // open, the main condition is proposed if it is admitted, and CondicaoPagamento_OK
                // is left as it was.
                if (todas->RecordCount() == 1) {
                    copia(*todas);
                    habilita(false);
                    CondicaoPagamento_OK = true;
                } else {
                    auto principal = condicoes(true);
                    if (!principal->IsEmpty()) copia(*principal);
                    habilita(true);
                }
            }

            // 13. The species of the customer's (or representative's) own list.
            if (Editando()) {
                // Takes the species only if the given list holds exactly one. With none or with
                // several it returns false and has changed nothing, so the caller must tell those
                // two cases apart.
                auto unica = [&](const char* tabela, const char* coluna, const char* parametro, double codigo) {
                    db::TQuery e(nullptr);
                    Sql(e, {});
                    e.SQL().Add(std::string("SELECT ID_ESPECIE_COBRANCA FROM ") + tabela);
                    e.SQL().Add(std::string("WHERE ") + coluna + " = :" + parametro);
                    e.ParamByName(parametro).SetAsFloat(codigo);
                    e.Open();
                    if (e.RecordCount() != 1) return false;
                    MainTable->FieldByName("ID_ESPECIE_COBRANCA").SetValue(e.FieldByName("ID_ESPECIE_COBRANCA").Value());
                    // The customer's only species stays and is locked even
                    // when the condition does not permit it: the exit has
                    // said so.
                    try {
                        // Called by hand because the assignment above fires no exit. Only EAbort
                        // is swallowed; a database error still leaves the method.
                        DBEdit11Exit(DBEdit11);
                    } catch (const rtl::EAbort&) {
                    }
                    DBEdit11->ReadOnly = true;
                    B_EspeciePagamento->SetEnabled(false);
                    return true;
                };
                // The boxes show entity codes; the species lists are keyed by
                // the customer's and the representative's own codes.
                if (!unica("KORVA_FIN.ESPECIE_COBRANCA_CLIENTE", "CODIGO_CLIENTE", "CLIENTE",
                           Campo(MainTable, "CODIGO_CLIENTE"))) {
                    // A false answer above means none or several, and this query separates them.
                    // Several species are left to step 14; none leads to the default search or to
                    // the representative's list.
                    db::TQuery e(nullptr);
                    Sql(e, {"SELECT ID_ESPECIE_COBRANCA FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE",
                            "WHERE CODIGO_CLIENTE = :CLIENTE"});
                    e.ParamByName("CLIENTE").SetAsFloat(Campo(MainTable, "CODIGO_CLIENTE"));
                    e.Open();
                    if (e.IsEmpty() && Campo(par, "BUSCA_ESPECIE_COBRANCA_VENDA") != 0) {
                        // The category is read from the box text, where blank or non-numeric text
                        // counts as 0. The condition must already be on the order, which is why
                        // this follows step 12.
                        const double especie = buscaEspecieCobrancaPadrao(
                            Campo(MainTable, "SEQUENCIAL_CONDICAO_PAGAMENTO"),
                            rtl::StrToFloatDef(rtl::Trim(DBEdit3->Text()), 0), Campo(MainTable, "CODIGO_CLIENTE"),
                            Campo(MainTable, "CODIGO_EMPRESA"));
                        MainTable->FieldByName("ID_ESPECIE_COBRANCA").SetAsFloat(especie);
                        if (!CopiaEspecieCobranca(especie)) {
                            // No species found: nothing of the previous
                            // customer's species stays on the order.
                            MainTable->FieldByName("DESCRICAO_ESPECIE_COBRANCA").Clear();
                            MainTable->FieldByName("TIPO_ESPECIE_COBRANCA").Clear();
                            MainTable->FieldByName("DESCR_VALOR_MIN_PARCELA").SetAsString(TextoMinimoParcela("", ""));
                        }
                        // With this parameter on, the species is the system's to decide, so the
                        // box is locked whether or not one was found.
                        DBEdit11->ReadOnly = true;
                        B_EspeciePagamento->SetEnabled(false);
                    } else if (e.IsEmpty()) {
                        // The result is not needed: a representative with no species or several
                        // leaves the order's species empty, as step 5 set it.
                        unica("KORVA_FIN.ESPECIE_COBRANCA_REPRES", "CODIGO_REPRESENTANTE", "CODIGO_REPRESENTANTE",
                              Campo(MainTable, "CODIGO_REPRESENTANTE"));
                    }
                }
            }

            // 14. The species among those permitted with the condition.
            if ((Campo(MainTable, "ID_ESPECIE_COBRANCA") == 0 || U_KORVA::RegistroAlterado(MainTable)) && !sair) {
                especie_pagamento_cliente_padrao = 0;
                db::TQuery e(nullptr);
                // Both totals are analytic, so each row carries them and the first row is enough.
                // Three permitted species with PADRAO 1, 0 and null give a count of 3 and a
                // default total of 1, with the default sorted first.
                Sql(e, {"SELECT /*PRG#270*/ COUNT(DISTINCT(E.ID_ESPECIE_COBRANCA)) OVER() ESPECIE_COBRANCA, ",
                        "       E.ID_ESPECIE_COBRANCA, E.DESCRICAO, E.TIPO, EC.PADRAO, ",
                        "       SUM(NVL(EC.PADRAO,0)) OVER() TOTAL_PADRAO",
                        "  FROM KORVA_FIN.ESPECIE_COBRANCA E, KORVA_FIN.ESPECIE_COBRANCA_CLIENTE EC",
                        " WHERE EC.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA",
                        "   AND EC.CODIGO_CLIENTE = :CLIENTE",
                        "   AND KORVA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(E.ID_ESPECIE_COBRANCA, "
                        ":SEQUENCIAL_CONDICAO_PAGAMENTO) = 1",
                        " ORDER BY NVL(EC.PADRAO,0) DESC"});
                e.ParamByName("CLIENTE").SetValue(MainTable->FieldByName("CODIGO_CLIENTE").Value());
                e.ParamByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
                    .SetValue(MainTable->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").Value());
                e.Open();
                const int quantas = e.IsEmpty() ? 0 : static_cast<int>(Campo(&e, "ESPECIE_COBRANCA"));
                especie_pagamento_cliente = quantas;
                especie_pagamento_cliente_padrao = e.IsEmpty() ? 0 : static_cast<int>(Campo(&e, "TOTAL_PADRAO"));
                auto trava = [&](bool t) {
                    DBEdit11->SetEnabled(!t);
                    Colore(DBEdit11, !t);
                    B_EspeciePagamento->SetEnabled(!t);
                };
                // A single permitted species is taken and locked. Among several, the only default
                // is taken and locked just when the search parameter is on. Two or more defaults
                // choose nothing here.
                if (quantas == 1) {
                    CopiaEspecieCobranca(Campo(&e, "ID_ESPECIE_COBRANCA"));
                    trava(true);
                    EspeciePagamento_OK = true;
                } else if (quantas > 1 && especie_pagamento_cliente_padrao == 1) {
                    CopiaEspecieCobranca(Campo(&e, "ID_ESPECIE_COBRANCA"));
                    trava(Campo(par, "BUSCA_ESPECIE_COBRANCA_VENDA") != 0);
                }
                // Several species without a default leave the choice to the representative's list,
                // and only if that list has exactly one entry.
                if (quantas > 1 && especie_pagamento_cliente_padrao == 0) {
                    db::TQuery r(nullptr);
                    Sql(r, {"SELECT /*PRG#270*/ R.ID_ESPECIE_COBRANCA FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES R",
                            " WHERE R.CODIGO_REPRESENTANTE = :REPRESENTANTE"});
                    r.ParamByName("REPRESENTANTE").SetValue(MainTable->FieldByName("CODIGO_REPRESENTANTE").Value());
                    r.Open();
                    if (r.RecordCount() == 1) CopiaEspecieCobranca(Campo(&r, "ID_ESPECIE_COBRANCA"));
                }
            }

            // 15. The address the invoice needs.
            if (!MainTable->FieldByName("CODIGO_CLIENTE").IsNull()) ValidaEnderecoCliente();

            // 16. Card payments show their state; a complete new header opens
            // the first item.
            pnlSituacaoPagamento->SetVisible(Texto(MainTable, "TIPO_ESPECIE_COBRANCA") == "CT");
            AjustaPainelSituacaoCliente();
            // PrimeiroItemAutomatico is not even tried while Secao_OK is false. If it is not tried
            // or answers false, the focus goes to the first unfinished part of the header.
            if (!(Secao_OK && PrimeiroItemAutomatico())) FocaCabecalhoIncompleto();

            // 17.
            atualizaPainelMixProduto();
        }
    }

    // 18-19.
    Visualiza_Descontos();
    // From step 18 on the code also runs for an unaltered order. The freight default is searched
    // again only for a changed customer, so one chosen for the same customer is not replaced here.
    if (vcodClienteAntigo != vcodClienteNovo) {
        vExecutouAtualizacaoLimiteCredCliente = false;
        buscaModalidadeFretePadrao();
    }
    // 20. The credit figures of the customer in the box.
    if (!rtl::Trim(MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE").AsString()).empty()) atualizaCreditoCliente();

    // 21. An inactive customer is refused.
    if (Cliente_OK) {
        // EntidadeAtiva works on the entity id, not on the customer code, hence the lookup. The
        // test comes last, so a refused inactive customer has already been copied into the order.
        const rtl::Variant entidade = U_KORVA::RetornaCampo("korva_fin.cliente", "id_entidade", "codigo_cliente", "",
                                                            MainTable->FieldByName("CODIGO_CLIENTE").Value());
        if (U_KORVA::EntidadeAtiva(Numero(entidade)) == 0) {
            vcl::MessageDlg("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                            vcl::mtError, {vcl::mbOK}, 0);
            throw rtl::EAbort();
        }
    }
}

// Moves the focus for the first unfinished flag and looks no further. If the customer and section
// are done but the category is not, DBEdit9 gets the focus, even when later flags are missing too.
void TF_DigitacaoPedidoDetalhe::FocaCabecalhoIncompleto() {
    // The editor before the one whose flag is missing takes the focus, so
    // that the next Tab enters the missing one.
    struct Passo {
        bool ok;
        vcl::TWinControl* editor;
    };
    // The rows follow the header's fill order, and the first false flag wins, so a new step must
    // be inserted at its place in that order. The first row has no editor: while Agente_OK is
    // false the focus does not move.
    const Passo passos[] = {
        {Agente_OK, nullptr},          {Cliente_OK, DBEdit1},          {Secao_OK, DBEdit4},
        {Categoria_OK, DBEdit9},       {TabelaPreco_OK, DBEdit3},      {CondicaoPagamento_OK, DBEdit5},
        {EspeciePagamento_OK, DBEdit6}, {NotaDevolucao_Ok, DBEdit11},  {DataEntrega_OK, DBNotaDevolucao},
        {QuantidadePrevista_OK, edtQuantidadePrevista},
    };
    for (const Passo& p : passos) {
        if (p.ok) continue;
        if (p.editor && p.editor->CanFocus()) {
            // Changing the focus can run the exit of the control being left, which may throw.
            // Placing the focus is only a help to the user, so such an exception does not reach
            // the caller.
            try {
                p.editor->SetFocus();
            } catch (const rtl::Exception&) {
            }
        }
        return;
    }
}

namespace pedido_detalhe {

// Expects an open query with CEP, ID_CIDADE, CODIGO_MUNICIPIO_IBGE and the column named by
// colunaCidade. The tests follow the chain from postal code to city to municipality code, so the
// message names the first missing link. The last parameter changes only the wording.
void VerificaEndereco(db::TQuery& q, const char* colunaCidade, bool daEntidade) {
    const std::string semCep = daEntidade ? "Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!"
                                          : "Verifique o detalhe do cliente no cadastro de entidade!\rCEP do cliente não informado!";
    const std::string semCidade = std::string("Verifique o cadastro de CEP!\rCidade não informada para o CEP ") +
                                  (daEntidade ? "da entidade do cliente!" : "do cliente!");
    // Does not return: it throws after the message, so each test below may assume that the earlier
    // ones passed.
    auto recusa = [](const std::string& texto) {
        vcl::MessageDlg(texto, vcl::mtWarning, {vcl::mbOK}, 0);
        throw rtl::EAbort();
    };
    // If the query brings several rows, the last one is judged.
    if (!q.IsEmpty()) q.Last();
    // The empty test stands first so that no field is read from a result without rows; a missing
    // customer row is reported like a missing postal code.
    if (q.IsEmpty() || rtl::Trim(q.FieldByName("CEP").AsString()).empty()) recusa(semCep);
    if (q.FieldByName("ID_CIDADE").IsNull()) recusa(semCidade + "\rCEP: " + q.FieldByName("CEP").AsString());
    if (q.FieldByName("CODIGO_MUNICIPIO_IBGE").IsNull())
        recusa("Verifique o cadastro de cidade!\rCódigo do município no IBGE não informado!\rCidade: " +
               q.FieldByName("ID_CIDADE").AsString() + " - " + q.FieldByName(colunaCidade).AsString());
}

}  // namespace pedido_detalhe

// Checks the entity's address and then the customer's own, and both must be complete. The first
// gap ends the method with EAbort, so a normal return means that both passed.
void TF_DigitacaoPedidoDetalhe::ValidaEnderecoCliente() {
    {
        db::TQuery q(nullptr);
        // The outer joins keep the customer's row when the postal code or city is not registered.
        // Inner joins would return nothing, and VerificaEndereco would then report a missing
        // postal code instead of a missing city.
        Sql(q, {"SELECT /*PRG#270*/ E.CEP, CEP.CEP CEP_CADASTRO, CI.ID_CIDADE, CI.DESCRICAO NOME_CIDADE,",
                "       CI.CODIGO_MUNICIPIO_IBGE",
                "  FROM KORVA_VEN.ENTIDADE E, KORVA_FIN.CLIENTE CL, KORVA_FIN.CEP CEP, KORVA_FIN.CIDADE CI",
                " WHERE CL.ID_ENTIDADE = E.ID_ENTIDADE", "   AND CL.CODIGO_CLIENTE = :CODIGO_ENTIDADE",
                "   AND CEP.CEP(+) = E.CEP", "   AND CI.ID_CIDADE(+) = CEP.CODIGO_CIDADE"});
        // Despite the parameter's name, the value bound is the customer code, matching the
        // CL.CODIGO_CLIENTE it is compared with.
        q.ParamByName("CODIGO_ENTIDADE").SetValue(MainTable->FieldByName("CODIGO_CLIENTE").Value());
        q.Open();
        VerificaEndereco(q, "NOME_CIDADE", true);
    }
    db::TQuery q(nullptr);
    // Same chain, but starting from the postal code on the customer's record instead of the
    // entity's; the two may differ, so passing the first check says nothing about this one.
    Sql(q, {"SELECT /*PRG#270*/ CL.CEP, CI.ID_CIDADE, CI.DESCRICAO NOME_CIDADE, CI.CODIGO_MUNICIPIO_IBGE",
            "  FROM KORVA_FIN.CLIENTE CL, KORVA_FIN.CEP CEP, KORVA_FIN.CIDADE CI",
            " WHERE CL.CODIGO_CLIENTE = :CODIGO_CLIENTE", "   AND CEP.CEP(+) = CL.CEP",
            "   AND CI.ID_CIDADE(+) = CEP.CODIGO_CIDADE"});
    q.ParamByName("CODIGO_CLIENTE").SetValue(MainTable->FieldByName("CODIGO_CLIENTE").Value());
    q.Open();
    VerificaEndereco(q, "NOME_CIDADE", false);
}
