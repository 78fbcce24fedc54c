// The order detail's header fields of this half of the screen: customer
// reload, delivery date and address, commercial section, sales team, export
// port, remittance customer, return invoice, the tabs by category and
// country, the currency index, the re-delivery history and the customer
// situation's two buttons.
#include <cmath>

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
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace {

using namespace pedido_detalhe;




}  // namespace

// Presses B_Adiciona by code once CabecalhoCompleto() reports true. DedureDBDateTimeEdit1Exit and
// DBNotaDevolucaoExit set their own _OK flag before calling this, and that order has to stay so
// that the check sees the field just left.
void TF_DigitacaoPedidoDetalhe::AvancaCabecalhoCompleto() {
    if (CabecalhoCompleto()) B_Adiciona->Click();
}

// ---- customer reload -------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::BuscaRepresentanteCliente() {
    // Nothing is reloaded without a customer, on an unchanged record or while sair is set, so
    // merely passing through an order does not overwrite its region and representative.
    if (MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE").IsNull() || !U_KORVA::RegistroAlterado(MainTable) || sair)
        return;
    ReabreCliente();

    // The guard above tests the entity code, but the region is looked up by CODIGO_CLIENTE, a
    // different key of the same customer.
    const rtl::Variant regiao = U_KORVA::RetornaCampo("KORVA_FIN.CLIENTE", "SEQUENCIAL_REGIAO_VENDA", "CODIGO_CLIENTE",
                                                      "", MainTable->FieldByName("CODIGO_CLIENTE").Value());
    if (regiao.IsNullOrEmpty()) {
        vcl::MessageDlg(" Este cliente não tem uma região de venda cadastrada.\r\n"
                        " Cadastre uma região para o cliente ou informe uma região \r\n"
                        " na tela de seleção de pedidos.",
                        vcl::mtInformation, {vcl::mbOK}, 0);
        // EAbort is the VCL's silent exception: the user sees only the message above, and the
        // handler that called this method is abandoned too. Region and representative are still
        // unwritten at this point.
        throw rtl::EAbort();
    }
    // Code and name are written together, and only after the region is known to exist, so the
    // order does not show one region's name beside another's code.
    MainTable->FieldByName("SEQUENCIAL_REGIAO_VENDA").SetValue(regiao);
    MainTable->FieldByName("REGIAO_VENDA")
        .SetValue(U_KORVA::RetornaCampo("KORVA_FIN.REGIAO_VENDA", "NOME", "SEQUENCIAL_REGIAO_VENDA", "", regiao));

    db::TQuery q(nullptr);
    // The count runs over the distinct pairs: an analytic count beside the
    // DISTINCT would see every user of the region as one more representative.
    Sql(q, {"SELECT /*PRG#270*/ X.CODIGO_ENTIDADE, X.ENTIDADE_REPRESENTANTE,",
            "       COUNT(*) OVER (PARTITION BY X.CODIGO_ENTIDADE) QTDE_AGENTE",
            "  FROM (SELECT DISTINCT E.CODIGO_ENTIDADE, ER.CODIGO_ENTIDADE ENTIDADE_REPRESENTANTE",
            "          FROM KORVA_VEN.ENTIDADE E, KORVA_FIN.CLIENTE C, KORVA_FIN.CLIENTE_REPRESENTANTE CR,",
            "               KORVA_VEN.ENTIDADE ER, KORVA_FIN.REPRESENTANTE R, KORVA_FIN.REGIAO_REPRESENTANTE RR,",
            "               KORVA_FIN.REGIAO_USUARIO RU, KORVA_FIN.REGIAO_VENDA RV",
            "         WHERE C.ID_ENTIDADE = E.ID_ENTIDADE",
            "           AND CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE",
            "           AND R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE",
            "           AND ER.ID_ENTIDADE = R.ID_ENTIDADE",
            "           AND RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE",
            "           AND RV.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA",
            "           AND RU.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA",
            "           AND RV.SEQUENCIAL_REGIAO_VENDA = :regiao_venda",
            "           AND E.CODIGO_ENTIDADE = :codigo_entidade",
            "           AND CR.DATA_EXCLUSAO IS NULL",
            "           AND CR.USUARIO_EXCLUSAO IS NULL) X"});
    // The query uses the customer's own region, just read. A representative counts only if his
    // link to the customer is not excluded, he serves that region, and the region has at least one
    // user in REGIAO_USUARIO.
    q.ParamByName("regiao_venda").SetValue(regiao);
    q.ParamByName("codigo_entidade").SetValue(MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE").Value());
    q.Open();
    if (q.IsEmpty()) {
        vcl::MessageDlg("Não existe Representante relacionado com este cliente!", vcl::mtWarning, {vcl::mbOK}, 0);
        // SetFocus raises an exception on a control that is hidden or disabled, so each candidate
        // is asked first. If neither can take the focus, the abort still happens.
        if (DBEdit4->CanFocus())
            DBEdit4->SetFocus();
        else if (Panel_AgenteCliente->CanFocus())
            Panel_AgenteCliente->SetFocus();
        throw rtl::EAbort();
    }
    // The customer's only representative in the region is the order's: it
    // fills an empty box and replaces a code typed there.
    if (Campo(&q, "QTDE_AGENTE") == 1) {
        // With two representatives in the region, both rows carry QTDE_AGENTE 2 and the order
        // keeps whatever code it had. With a single one the count is 1 and his entity code is
        // taken.
        MainTable->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").SetValue(q.FieldByName("ENTIDADE_REPRESENTANTE").Value());
        // Assigning a field from code raises no OnExit, so the two exit handlers are run by hand
        // to do the work that normally follows typing.
        DBEdit1Exit(DBEdit1);
        DBEdit4Exit(DBEdit4);
    }
}

// ---- delivery date -----------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::CheckBox1Click(rtl::TObject*) {
    // The credit recalculation comes second, so it works from the delivery date as
    // HabilitaDataEntrega() leaves it.
    HabilitaDataEntrega();
    atualizaCreditoCliente();
}

// The date can be typed only while CheckBox1 is checked. Otherwise the box disables itself on
// entry and a stored date is erased; the null test keeps an order without a date from being put
// into editing for nothing.
void TF_DigitacaoPedidoDetalhe::DedureDBDateTimeEdit1Enter(rtl::TObject*) {
    if (CheckBox1->Checked()) return;
    DedureDBDateTimeEdit1->SetEnabled(false);
    if (!MainTable->FieldByName("DATA_ENTREGA").IsNull()) {
        EditaCabecalho();
        MainTable->FieldByName("DATA_ENTREGA").Clear();
    }
}

void TF_DigitacaoPedidoDetalhe::DedureDBDateTimeEdit1Exit(rtl::TObject*) {
    // The due dates of the credit panel count from the delivery date.
    atualizaCreditoCliente();
    // The flag follows the field in both directions: erasing the date sets it back to false. It is
    // set before the call that may move on from the header.
    DataEntrega_OK = !MainTable->FieldByName("DATA_ENTREGA").IsNull();
    AvancaCabecalhoCompleto();
}

// ---- delivery address ----------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::MostraLocalEntrega() {
    // All four labels read from the query's current row, so callers must first position it with
    // Locate. A closed or empty query gives blank captions instead of a failing FieldByName.
    const bool linha = Q_LocalEntrega->Active() && !Q_LocalEntrega->IsEmpty();
    auto texto = [&](const char* c) { return linha ? Q_LocalEntrega->FieldByName(c).AsString() : std::string(); };
    lb_bairro_local_entrega->SetCaption(texto("BAIRRO_LOCAL_ENTREGA"));
    lb_cidade_local_entrega->SetCaption(texto("CIDADE_LOCAL_ENTREGA"));
    lb_cep_local_entrega->SetCaption(texto("CEP_LOCAL_ENTREGA"));
    lb_uf_local_entrega->SetCaption(texto("UF_LOCAL_ENTREGA"));
}

// Puts the whole address area into one of two states: main address (Principal true) or another
// address chosen from the list. The two check boxes are kept opposite, and only the checked one
// stays enabled, so the user changes state by unchecking it.
void TF_DigitacaoPedidoDetalhe::EstadoLocalEntrega(bool Principal) {
    // SetChecked fires OnClick, and both click handlers call this method. They are detached while
    // the boxes change and restored afterwards, otherwise the method would re-enter itself.
    auto c1 = check_enderecoprincipal->OnClick;
    auto c2 = check_outro->OnClick;
    check_enderecoprincipal->OnClick = nullptr;
    check_outro->OnClick = nullptr;
    check_enderecoprincipal->SetChecked(Principal);
    check_enderecoprincipal->SetEnabled(Principal);
    check_outro->SetChecked(!Principal);
    check_outro->SetEnabled(!Principal);
    check_enderecoprincipal->OnClick = c1;
    check_outro->OnClick = c2;
    DBLookupComboBox2->SetEnabled(!Principal);
    B_Local_Entrega->SetEnabled(!Principal);
    // The query is closed before its parameters change, because an open one would go on showing
    // the rows of the former customer or state. LOCAL_ENTREGA is 0 for the main address and 1 for
    // the list of others.
    Q_LocalEntrega->Close();
    Q_LocalEntrega->ParamByName("CODIGO_CLIENTE").SetValue(MainTable->FieldByName("CODIGO_CLIENTE").Value());
    Q_LocalEntrega->ParamByName("SEQUENCIAL_LOCAL_ENTREGA").SetAsFloat(0);
    Q_LocalEntrega->ParamByName("LOCAL_ENTREGA").SetAsFloat(Principal ? 0 : 1);
    Q_LocalEntrega->Open();
    if (Principal) {
        // A null SEQUENCIAL_LOCAL_ENTREGA is how the order records the main address. An order that
        // already has null there is not put into editing.
        if (!MainTable->FieldByName("SEQUENCIAL_LOCAL_ENTREGA").IsNull()) {
            EditaCabecalho();
            MainTable->FieldByName("SEQUENCIAL_LOCAL_ENTREGA").Clear();
        }
        MostraLocalEntrega();
        for (vcl::TLabel* l : {lb_bairro_local_entrega, lb_cidade_local_entrega, lb_cep_local_entrega, lb_uf_local_entrega})
            l->SetCaption("");
    } else if (!MainTable->FieldByName("SEQUENCIAL_LOCAL_ENTREGA").IsNull() &&
               Q_LocalEntrega->Locate("SEQUENCIAL_LOCAL_ENTREGA",
                                      MainTable->FieldByName("SEQUENCIAL_LOCAL_ENTREGA").Value())) {
        // The Locate in the condition has already moved the query to the order's saved address, so
        // the labels describe that row and not the first one.
        MostraLocalEntrega();
    } else {
        // Either no address has been chosen yet or the saved one is not among the customer's rows.
        // The labels go blank so that they do not describe an address the order does not hold.
        for (vcl::TLabel* l : {lb_bairro_local_entrega, lb_cidade_local_entrega, lb_cep_local_entrega, lb_uf_local_entrega})
            l->SetCaption("");
    }
}

void TF_DigitacaoPedidoDetalhe::check_enderecoprincipalClick(rtl::TObject*) {
    EstadoLocalEntrega(check_enderecoprincipal->Checked());
}

// The argument is negated because this box stands for the other address. When the user unchecks
// it, Checked() is false, Principal becomes true and the order returns to the main address.
void TF_DigitacaoPedidoDetalhe::check_outroClick(rtl::TObject*) { EstadoLocalEntrega(!check_outro->Checked()); }

// Follows the order's field, not the row the query happens to be on: Locate moves the query to the
// chosen address first, and if there is none or it is not found the labels are cleared.
void TF_DigitacaoPedidoDetalhe::DBLookupComboBox2CloseUp(rtl::TObject*) {
    if (!MainTable->FieldByName("SEQUENCIAL_LOCAL_ENTREGA").IsNull() &&
        Q_LocalEntrega->Locate("SEQUENCIAL_LOCAL_ENTREGA", MainTable->FieldByName("SEQUENCIAL_LOCAL_ENTREGA").Value()))
        MostraLocalEntrega();
    else
        for (vcl::TLabel* l : {lb_bairro_local_entrega, lb_cidade_local_entrega, lb_cep_local_entrega, lb_uf_local_entrega})
            l->SetCaption("");
}

// Leaving the box repeats the close-up work, so a choice made by keyboard without dropping the
// list also refreshes the labels.
void TF_DigitacaoPedidoDetalhe::DBLookupComboBox2Exit(rtl::TObject* Sender) { DBLookupComboBox2CloseUp(Sender); }

void TF_DigitacaoPedidoDetalhe::B_Local_EntregaClick(rtl::TObject* Sender) {
    // The customer's code is written into the text of the lookup's SQL below, so the search cannot
    // be built without it.
    if (MainTable->FieldByName("CODIGO_CLIENTE").IsNull()) {
        vcl::MessageDlg("É necessário informar o Cliente!", vcl::mtWarning, {vcl::mbOK}, 0);
        if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
        throw rtl::EAbort();
    }
    const std::string sql =
        "SELECT L.SEQUENCIAL_LOCAL_ENTREGA \"Local\", L.ENDERECO \"Endereço\", L.NUMERO \"Número\", "
        "L.BAIRRO \"Bairro\", L.CIDADE \"Cidade\" FROM KORVA_FIN.LOCAL_ENTREGA L, KORVA_FIN.CLIENTE C "
        "WHERE C.CODIGO_CLIENTE = L.CODIGO_CLIENTE AND C.CODIGO_CLIENTE = " +
        Inteiro(Campo(MainTable, "CODIGO_CLIENTE"));
    const rtl::Variant v = Pesquisa(sql, 1, 1, 3);
    // An empty result means no address was chosen. Leaving before EditaCabecalho() keeps a
    // cancelled search from touching the order; the other lookups below follow the same rule.
    if (v.IsNullOrEmpty()) return;
    EditaCabecalho();
    MainTable->FieldByName("SEQUENCIAL_LOCAL_ENTREGA").SetValue(v);
    // Reopens the list for the chosen address, with its sequence in place of the 0 that
    // EstadoLocalEntrega passes. The exit handler called last then finds that row and fills the
    // labels.
    Q_LocalEntrega->Close();
    Q_LocalEntrega->ParamByName("SEQUENCIAL_LOCAL_ENTREGA").SetValue(v);
    Q_LocalEntrega->ParamByName("LOCAL_ENTREGA").SetAsFloat(1);
    Q_LocalEntrega->Open();
    DBLookupComboBox2Exit(Sender);
}

// ---- commercial section ----------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::b_secaoClick(rtl::TObject* Sender) {
    // Moving the focus first lets the control being left run its own OnExit before the search
    // opens, and leaves the cursor on the field the search will fill.
    if (DBEdit9->CanFocus()) DBEdit9->SetFocus();
    // EXISTS tests the link to the customer without joining it, so a section linked more than once
    // still appears on one line.
    const std::string sql =
        "SELECT SC.DESCRICAO \"Descrição\", SC.ID_SECAO_COMERCIAL \"Código\" FROM KORVA_VEN.SECAO_COMERCIAL SC "
        "WHERE EXISTS (SELECT 1 FROM KORVA_VEN.SECAO_COMERCIAL_CLIENTE SCC WHERE SCC.ID_SECAO_COMERCIAL = "
        "SC.ID_SECAO_COMERCIAL AND SCC.CODIGO_CLIENTE = " +
        Inteiro(Campo(MainTable, "CODIGO_CLIENTE")) + ")";
    // The stored key is the second column of this list, hence the 2; the lookups whose key comes
    // first pass 1 there. Changing the column order in the SQL means changing these numbers.
    const rtl::Variant v = Pesquisa(sql, 2, 1, 3);
    if (v.IsNullOrEmpty()) return;
    EditaCabecalho();
    MainTable->FieldByName("ID_SECAO_COMERCIAL").SetValue(v);
    DBEdit9Exit(Sender);
}

// The section also decides the price table. The table comes from the link between section and
// customer, so the same section can bring different tables for two customers.
void TF_DigitacaoPedidoDetalhe::DBEdit9Exit(rtl::TObject*) {
    if (MainTable->FieldByName("ID_SECAO_COMERCIAL").IsNull() || !U_KORVA::RegistroAlterado(MainTable)) return;
    db::TQuery q(nullptr);
    Sql(q, {"SELECT /*PRG#270*/ SC.DESCRICAO, T.NUMERO_TABELA, T.DESCRICAO DESCRICAO_TABELA",
            "  FROM KORVA_VEN.SECAO_COMERCIAL SC, KORVA_VEN.SECAO_COMERCIAL_CLIENTE SCC, KORVA_VEN.TABELA_PRECO T",
            " WHERE SCC.CODIGO_CLIENTE = :CODIGO_CLIENTE",
            "   AND SC.ID_SECAO_COMERCIAL = :ID_SECAO_COMERCIAL",
            "   AND SCC.ID_SECAO_COMERCIAL = SC.ID_SECAO_COMERCIAL",
            "   AND T.SEQUENCIAL_TABELA_PRECO = SCC.SEQUENCIAL_TABELA_PRECO"});
    q.ParamByName("CODIGO_CLIENTE").SetValue(MainTable->FieldByName("CODIGO_CLIENTE").Value());
    q.ParamByName("ID_SECAO_COMERCIAL").SetValue(MainTable->FieldByName("ID_SECAO_COMERCIAL").Value());
    q.Open();
    if (q.IsEmpty()) return;
    MainTable->FieldByName("DESCRICAO_SECAO_COMERCIAL").SetValue(q.FieldByName("DESCRICAO").Value());
    MainTable->FieldByName("NUMERO_TABELA").SetValue(q.FieldByName("NUMERO_TABELA").Value());
    MainTable->FieldByName("DESCRICAO_TABELA_PRECO").SetValue(q.FieldByName("DESCRICAO_TABELA").Value());
    // One choice settles two header fields, so both flags are raised. For a new order of a
    // customer with sections this is how the table gets filled, since Q_ClienteAfterOpen disables
    // the table's own box.
    Secao_OK = true;
    TabelaPreco_OK = true;
}

void TF_DigitacaoPedidoDetalhe::DBEdit9KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) { F3(Key, b_secao); }

// ---- sales team -------------------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::b_EquipeVendaClick(rtl::TObject* Sender) {
    if (dbEquipeVenda->CanFocus()) dbEquipeVenda->SetFocus();
    // USER is the database login of the session, so the list holds only the teams that user
    // belongs to. DISTINCT keeps a repeated membership from repeating the team.
    const rtl::Variant v = Pesquisa(
        "SELECT DISTINCT EV.CODIGO_EQUIPE_VENDA \"Código\", EV.DESCRICAO \"Descrição\" FROM KORVA_VEN.EQUIPE_VENDA EV, "
        "KORVA_VEN.EQUIPE_VENDA_USUARIO EVU WHERE EVU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA AND EVU.USERNAME = USER "
        "ORDER BY EV.DESCRICAO",
        1, 2, 1);
    if (v.IsNullOrEmpty()) return;
    EditaCabecalho();
    MainTable->FieldByName("CODIGO_EQUIPE_VENDA").SetValue(v);
    dbEquipeVendaExit(Sender);
}

// Repeats the membership condition of the lookup, so a team code typed by hand yields an ID only
// when the user belongs to that team.
void TF_DigitacaoPedidoDetalhe::dbEquipeVendaExit(rtl::TObject*) {
    if (MainTable->FieldByName("CODIGO_EQUIPE_VENDA").AsString().empty() || !U_KORVA::RegistroAlterado(MainTable))
        return;
    db::TQuery q(nullptr);
    Sql(q, {"SELECT /*PRG#270*/ EV.ID_EQUIPE_VENDA, EV.DESCRICAO",
            "  FROM KORVA_VEN.EQUIPE_VENDA EV, KORVA_VEN.EQUIPE_VENDA_USUARIO EVU",
            " WHERE EVU.ID_EQUIPE_VENDA = EV.ID_EQUIPE_VENDA",
            "   AND EVU.USERNAME = USER",
            "   AND EV.CODIGO_EQUIPE_VENDA = :CODIGO_EQUIPE_VENDA"});
    q.ParamByName("CODIGO_EQUIPE_VENDA").SetAsString(MainTable->FieldByName("CODIGO_EQUIPE_VENDA").AsString());
    q.Open();
    if (q.IsEmpty()) {
        // The typed code stays on screen, but the description and ID are cleared so that those of
        // a previous team do not remain beside it.
        MainTable->FieldByName("DESCRICAO_EQUIPE_VENDA").Clear();
        MainTable->FieldByName("ID_EQUIPE_VENDA").Clear();
    } else {
        MainTable->FieldByName("DESCRICAO_EQUIPE_VENDA").SetValue(q.FieldByName("DESCRICAO").Value());
        MainTable->FieldByName("ID_EQUIPE_VENDA").SetValue(q.FieldByName("ID_EQUIPE_VENDA").Value());
    }
}

void TF_DigitacaoPedidoDetalhe::dbEquipeVendaKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    F3(Key, b_EquipeVenda);
}

// ---- export port --------------------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::b_portoClick(rtl::TObject* Sender) {
    const rtl::Variant v = Pesquisa(
        "SELECT P.SEQUENCIAL_PORTO \"Código\", P.DESCRICAO \"Descrição\", P.UF \"UF\" FROM KORVA_VEN.PORTO P "
        "ORDER BY P.DESCRICAO",
        1, 2, 1);
    if (v.IsNullOrEmpty()) return;
    EditaCabecalho();
    MainTable->FieldByName("SEQUENCIAL_PORTO").SetValue(v);
    DBEdit14Exit(Sender);
}

void TF_DigitacaoPedidoDetalhe::DBEdit14Exit(rtl::TObject*) {
    if (DBEdit14->Text().empty()) return;
    const rtl::Variant d = U_KORVA::RetornaCampo("KORVA_VEN.PORTO", "DESCRICAO", "SEQUENCIAL_PORTO", "",
                                                 MainTable->FieldByName("SEQUENCIAL_PORTO").Value());
    // VarToStr turns a null result into an empty string, so a port without a description blanks
    // the field instead of failing.
    MainTable->FieldByName("DESCRICAO_PORTO").SetAsString(rtl::VarToStr(d));
}

void TF_DigitacaoPedidoDetalhe::DBEdit14KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) { F3(Key, b_porto); }

// ---- remittance customer ----------------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::SpeedButton4Click(rtl::TObject* Sender) {
    // This FROM and WHERE text is used twice: for the list and by ClienteDaEntidade, which turns
    // the chosen entity into a customer. Sharing it makes both apply the same filter; a condition
    // added to only one could pick a customer the list never offered.
    std::string origem =
        " FROM KORVA_FIN.CLIENTE C, KORVA_FIN.CLIENTE_REPRESENTANTE CR, KORVA_VEN.ENTIDADE E "
        "WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND E.ID_ENTIDADE = C.ID_ENTIDADE";
    if (!MainTable->FieldByName("CODIGO_REPRESENTANTE").IsNull())
        origem += " AND CR.DATA_EXCLUSAO IS NULL AND CR.USUARIO_EXCLUSAO IS NULL AND CR.CODIGO_REPRESENTANTE = " +
                  Inteiro(Campo(MainTable, "CODIGO_REPRESENTANTE"));
    // A customer has one row per linked representative in the join. DISTINCT reduces them to one
    // line per entity, which matters when the order has no representative to filter by.
    const rtl::Variant v = Pesquisa("SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", "
                                    "E.NOME \"Razão Social\", E.CPF_CNPJ \"CNPJ\"" + origem + " ORDER BY E.FANTASIA",
                                    1, 2, 3);
    if (v.IsNullOrEmpty()) return;
    // The list names entities; the order keeps the chosen entity's customer.
    const rtl::Variant cliente = U_KORVA::ClienteDaEntidade(origem, v);
    if (cliente.IsNullOrEmpty()) return;
    EditaCabecalho();
    MainTable->FieldByName("CODIGO_CLIENTE_REMESSA").SetValue(cliente);
    DBEdit15Exit(Sender);
}

void TF_DigitacaoPedidoDetalhe::DBEdit15Exit(rtl::TObject*) {
    // Without a remittance customer there is no SEFAZ situation to show, so the panel is hidden
    // and no query is made.
    if (MainTable->FieldByName("CODIGO_CLIENTE_REMESSA").IsNull()) {
        tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(false);
        return;
    }
    db::TQuery q(nullptr);
    Sql(q, {"SELECT /*PRG#270*/ C.CODIGO_CLIENTE, E.NOME",
            "  FROM KORVA_FIN.CLIENTE C, KORVA_FIN.CLIENTE_REPRESENTANTE CR, KORVA_VEN.ENTIDADE E",
            " WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE",
            "   AND E.ID_ENTIDADE = C.ID_ENTIDADE",
            "   AND CR.DATA_EXCLUSAO IS NULL",
            "   AND CR.USUARIO_EXCLUSAO IS NULL",
            "   AND CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE",
            "   AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE_REMESSA"});
    // The customer must have a link to the order's representative that is not excluded. A code
    // that exists but belongs to another representative is treated as not found.
    q.ParamByName("CODIGO_REPRESENTANTE").SetValue(MainTable->FieldByName("CODIGO_REPRESENTANTE").Value());
    q.ParamByName("CODIGO_CLIENTE_REMESSA").SetValue(MainTable->FieldByName("CODIGO_CLIENTE_REMESSA").Value());
    q.Open();
    if (!q.IsEmpty()) {
        MainTable->FieldByName("RAZAO_CLIENTE_REMESSA").SetValue(q.FieldByName("NOME").Value());
        Lista()->ConsultaClienteNotaRemessaSituacaoSEFAZ();
        return;
    }
    vcl::MessageDlg("Cliente não Encontrado", vcl::mtError, {vcl::mbOK}, 0);
    // The refused code is erased together with its name, and the method ends normally. Unlike the
    // return invoice below, there is no abort here, so the user can leave the field.
    MainTable->FieldByName("RAZAO_CLIENTE_REMESSA").Clear();
    MainTable->FieldByName("CODIGO_CLIENTE_REMESSA").Clear();
    tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(false);
}

void TF_DigitacaoPedidoDetalhe::DBEdit15KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    F3(Key, SpeedButton4, true);
}

// ---- return invoice -----------------------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::b_nota_devClick(rtl::TObject* Sender) {
    // The first column is the invoice's internal key, which is what NOTA_DEVOLUCAO stores. The
    // document number the user recognises is read from that key in DBNotaDevolucaoExit.
    const std::string sql =
        "SELECT T.SEQUENCIAL_NOTA_ENTRADA \"Chave\", T.ESPECIE \"Espécie\", T.SERIE \"Série\", "
        "T.NOTA_ENTRADA \"Documento\", T.DATA_EMISSAO \"Data Emissão\", T.DATA_ENTRADA \"Data Entrada\", "
        "CL.CODIGO_CLIENTE \"Código Cliente\", CL.RAZAO_SOCIAL \"Razão Social\", CL.CGC \"CNPJ\" "
        "FROM KORVA_MAT.NOTA_ENTRADA T, KORVA_MAT.CATEGORIA_NOTA_ENTRADA C, KORVA_FIN.CLIENTE CL "
        "WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = T.SEQUENCIAL_CATEGORIA_ENTRADA AND CL.CODIGO_CLIENTE = T.CODIGO_CLIENTE "
        "AND T.SITUACAO NOT IN ('F', 'C') AND C.SOLICITAR_BOLETIM_OCORRENCIA = 1 AND T.CODIGO_EMPRESA = " +
        Inteiro(Campo(MainTable, "CODIGO_EMPRESA")) + " ORDER BY T.DATA_ENTRADA DESC";
    const rtl::Variant v = Pesquisa(sql, 1, 4, 3);
    if (v.IsNullOrEmpty()) return;
    EditaCabecalho();
    MainTable->FieldByName("NOTA_DEVOLUCAO").SetValue(v);
    DBNotaDevolucaoExit(Sender);
}

void TF_DigitacaoPedidoDetalhe::DBNotaDevolucaoExit(rtl::TObject*) {
    // The check runs only while the order is being edited, so viewing an old order whose invoice
    // has since changed situation raises no error.
    if (Campo(MainTable, "NOTA_DEVOLUCAO") == 0 || !Editando()) return;
    db::TQuery q(nullptr);
    // The lookup's own conditions: a key typed by hand passes only when the
    // lookup would have offered it (the order's company, a known customer).
    Sql(q, {"SELECT /*PRG#270*/ T.NOTA_ENTRADA, T.SERIE",
            "  FROM KORVA_MAT.NOTA_ENTRADA T, KORVA_MAT.CATEGORIA_NOTA_ENTRADA C, KORVA_FIN.CLIENTE CL",
            " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = T.SEQUENCIAL_CATEGORIA_ENTRADA",
            "   AND CL.CODIGO_CLIENTE = T.CODIGO_CLIENTE",
            "   AND T.SITUACAO NOT IN ('F', 'C')",
            "   AND C.SOLICITAR_BOLETIM_OCORRENCIA = 1",
            "   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA",
            "   AND T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"});
    q.ParamByName("CODIGO_EMPRESA").SetValue(MainTable->FieldByName("CODIGO_EMPRESA").Value());
    q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(MainTable->FieldByName("NOTA_DEVOLUCAO").Value());
    q.Open();
    if (q.IsEmpty()) {
        // The flag is lowered before the message, because the throw below leaves the method at
        // once. A previously accepted invoice therefore no longer counts after a bad key is
        // entered.
        NotaDevolucao_Ok = false;
        vcl::MessageDlg("Atenção! Nota de Devolução não está aberta ou não pertence ao cliente informado neste pedido! "
                        "Por favor Verifique!",
                        vcl::mtError, {vcl::mbOK}, 0);
        throw rtl::EAbort();
    }
    // Builds the text shown beside the key: invoice 1234 of series 1 becomes "Nota: 1234 Série:
    // 1".
    MainTable->FieldByName("DESC_ENTRADA_DEV")
        .SetAsString("Nota: " + q.FieldByName("NOTA_ENTRADA").AsString() + " Série: " + q.FieldByName("SERIE").AsString());
    MainTable->FieldByName("NRO_NOTA_DEV").SetValue(q.FieldByName("NOTA_ENTRADA").Value());
    NotaDevolucao_Ok = true;
    AvancaCabecalhoCompleto();
}

void TF_DigitacaoPedidoDetalhe::DBNotaDevolucaoKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    F3(Key, b_nota_dev);
}

// ---- customer, category, country -----------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::DBEdit4Enter(rtl::TObject*) {
    // The code is kept on entry because the field may already hold the new customer by the time
    // the box is left.
    vcodClienteAntigo = Campo(MainTable, "CODIGO_ENTIDADE_CLIENTE");
}

void TF_DigitacaoPedidoDetalhe::Q_ClienteAfterOpen(db::TDataSet& DataSet) {
    if (Editando()) {
        // The empty test comes first, so TEM_SECAO is read only when there is a customer row. No
        // customer means no section panel.
        const bool secoes = !DataSet.IsEmpty() && Campo(&DataSet, "TEM_SECAO") > 0;
        Panel_Secao->SetVisible(secoes);
        if (Inserindo()) {
            // In a new order, a customer with sections gets the price table from the section, so
            // the table box and its button are locked. In an existing order being edited their
            // state is left alone.
            DBEdit5->SetEnabled(!secoes);
            B_TabelaPreco->SetEnabled(!secoes);
            Colore(DBEdit5, !secoes);
        }
    }
    // Set outside the editing test, so it also follows the customer of an order that is only being
    // viewed. It goes back to 0 when no customer is found.
    vExigeInfPedidoCompraXML = DataSet.IsEmpty() ? 0 : static_cast<int>(Campo(&DataSet, "EXIGE_INF_PEDIDO_COMPRA_XML"));
}

// Tabs the category does not use are hidden, and the values they held are erased as well, so the
// order does not carry data the user can no longer see.
void TF_DigitacaoPedidoDetalhe::ConfiguraAbasCategoria() {
    Q_Categoria->Close();
    Q_Categoria->ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO")
        .SetValue(MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value());
    Q_Categoria->Open();
    const bool categoria = !Q_Categoria->IsEmpty();
    // The export tab needs a category plus one of two signs: sub-operation EXP or a customer whose
    // state is EX. A customer in SP with another sub-operation loses the tab and any port, while
    // one in EX keeps them under any category.
    if (!categoria || (Q_Categoria->FieldByName("SUB_OPERACAO").AsString() != "EXP" && vUf_Cliente != "EX")) {
        Tab_Exp->SetTabVisible(false);
        if (!MainTable->FieldByName("SEQUENCIAL_PORTO").IsNull()) {
            EditaCabecalho();
            MainTable->FieldByName("SEQUENCIAL_PORTO").Clear();
        }
    } else {
        Tab_Exp->SetTabVisible(true);
    }
    // Without a category there is no row to read GERAR_NOTA_REMESSA from, so the remittance tab
    // stays as it was.
    if (!categoria) return;
    if (Campo(Q_Categoria, "GERAR_NOTA_REMESSA") != 1) {
        tabRemessaContaOrdem->SetTabVisible(false);
        tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(false);
        if (!MainTable->FieldByName("CODIGO_CLIENTE_REMESSA").IsNull()) {
            EditaCabecalho();
            MainTable->FieldByName("CODIGO_CLIENTE_REMESSA").Clear();
        }
        db::TQuery* obs = Lista()->Q_Observacoes;
        // The remittance note lives in the list form's query, which may be closed. A note with
        // only blanks is left alone, so that record is not put into editing without need.
        if (obs->Active() && !rtl::Trim(obs->FieldByName("OBSERVACAO_NOTA_REMESSA").AsString()).empty()) {
            // Edit() is called only from browse state; a record already being inserted or edited
            // accepts the change as it is.
            if (obs->State() == db::dsBrowse) obs->Edit();
            obs->FieldByName("OBSERVACAO_NOTA_REMESSA").Clear();
        }
    } else {
        tabRemessaContaOrdem->SetTabVisible(true);
        db::TQuery q(nullptr);
        Sql(q, {"SELECT 1 FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE H",
                " WHERE H.CODIGO_CLIENTE = :CODIGO_CLIENTE AND H.TIPO_MOTIVO = 7"});
        // With no remittance customer the parameter is null, the comparison matches no row and the
        // panel stays hidden.
        q.ParamByName("CODIGO_CLIENTE").SetValue(MainTable->FieldByName("CODIGO_CLIENTE_REMESSA").Value());
        q.Open();
        tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(!q.IsEmpty());
    }
}

void TF_DigitacaoPedidoDetalhe::Q_CategoriaAfterOpen(db::TDataSet& DataSet) {
    const bool linha = !DataSet.IsEmpty();
    // The category's setting counts only when the CALCULO_FATURAMENTO configuration is METODO_M.
    // Under any other method, or without a category, the value is 0.
    vExigeInfQtdeAuxiliar = linha && rtl::VarToStr(U_KORVA::RetornaConfiguracao("CALCULO_FATURAMENTO")) == "METODO_M"
                                ? static_cast<int>(Campo(&DataSet, "INFORMAR_QTDE_AUX_MOV_ESTOQUE"))
                                : 0;
    vValidarCotaEstoqueComercial = linha && Campo(&DataSet, "UTILIZA_COTA_ESTOQUE") == 1;
    ExibeDistribuirPedidoFilho();
}

void TF_DigitacaoPedidoDetalhe::ExibeNumeroNotaReservada() {
    // For any other configured country the panel's visibility is not touched at all, neither shown
    // nor hidden.
    if (rtl::VarToStr(U_KORVA::RetornaConfiguracao("codigo_pais_empresa")) != "5860") return;
    pnlNumeroReservado->SetVisible(Q_Categoria->Active() && !Q_Categoria->IsEmpty() &&
                                   Campo(Q_Categoria, "UTILIZA_NUMERACAO_NF_RESERVADA") == 1);
}

// Finds the currency index of the order's price table and leaves it in vIndiceMoedaPedido, where
// Q_Item_PedidoBeforeOpen picks it up. It must therefore run before the items are opened and again
// when the table changes.
void TF_DigitacaoPedidoDetalhe::ValidaIndiceDolar() {
    if (rtl::VarToStr(U_KORVA::RetornaConfiguracao("codigo_pais_empresa")) != "5860") return;
    db::TQuery q(nullptr);
    Sql(q, {" SELECT I.DESCRICAO, I.CODIGO_INDICE FROM KORVA_VEN.TABELA_PRECO P, KORVA_FIN.INDICE I",
            "  WHERE I.CODIGO_INDICE = P.CODIGO_INDICE",
            "    AND P.NUMERO_TABELA = :NUMERO_TABELA",
            "    AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    q.ParamByName("NUMERO_TABELA").SetValue(MainTable->FieldByName("NUMERO_TABELA").Value());
    q.ParamByName("CODIGO_EMPRESA").SetValue(EmpresaLista());
    q.Open();
    // A table number not found for the company gives 0, so the index of an earlier price table is
    // not carried over.
    U_DigitacaoPedidoDetalhe::vIndiceMoedaPedido = q.IsEmpty() ? 0 : Campo(&q, "CODIGO_INDICE");
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeOpen(db::TDataSet&) {
    if (rtl::VarToStr(U_KORVA::RetornaConfiguracao("codigo_pais_empresa")) == "5860")
        Q_Item_Pedido->ParamByName("V_INDICE_DOLAR").SetAsFloat(U_DigitacaoPedidoDetalhe::vIndiceMoedaPedido);
    else
        U_DigitacaoPedidoDetalhe::vIndiceMoedaPedido = 0;
}

void TF_DigitacaoPedidoDetalhe::Q_HistoricoReentregaBeforeOpen(db::TDataSet&) {
    // The order's key is bound at each opening, so closing and reopening the query is enough to
    // follow MainTable to another order.
    Q_HistoricoReentrega->ParamByName("SEQUENCIAL_PEDIDO").SetValue(MainTable->FieldByName("SEQUENCIAL_PEDIDO").Value());
}

// ---- customer situation buttons -------------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::btnAtualizaLimiteCreditoClick(rtl::TObject*) {
    // The confirmation comes first, and the missing customer is checked only after a yes. Both
    // exits return quietly instead of throwing, since no field has been changed.
    if (vcl::Application->MessageBox(
            "Deseja sincronizar os dados do cliente (Informações de Crédito) de acordo com a Matriz?", ".:: Atenção ::.",
            vcl::MB_YESNO | vcl::MB_ICONQUESTION) != vcl::IDYES)
        return;
    if (MainTable->FieldByName("CODIGO_CLIENTE").IsNull()) {
        vcl::Application->MessageBox("É necessário informar o cliente para poder atualizar a Situação !!",
                                     ".:: Advertência ::.", vcl::MB_OK | vcl::MB_ICONWARNING);
        if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
        return;
    }
    // The second question appears only if an update has already run. A yes clears the flag before
    // atualizaCreditoCliente() is called; a no leaves it set, and the call is made in both cases.
    if (vExecutouAtualizacaoLimiteCredCliente &&
        vcl::Application->MessageBox(
            "O cliente deste pedido já atualizou os dados recentemente. Deseja realmente atualizar os dados novamente?",
            ".:: Atenção ::.", vcl::MB_YESNO | vcl::MB_ICONQUESTION) == vcl::IDYES)
        vExecutouAtualizacaoLimiteCredCliente = false;
    atualizaCreditoCliente();
}

void TF_DigitacaoPedidoDetalhe::btnSituacaoPagamentoClick(rtl::TObject*) {
    // HistoricoTransacaoPagamento is a replaceable hook that receives this form. While nothing is
    // assigned to it the button does nothing.
    if (U_DigitacaoPedidoDetalhe::HistoricoTransacaoPagamento)
        U_DigitacaoPedidoDetalhe::HistoricoTransacaoPagamento(*this);
}
