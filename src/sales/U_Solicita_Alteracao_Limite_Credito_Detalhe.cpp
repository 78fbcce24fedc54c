/*
 * Shows one new credit-limit request in a modal dialog, next to the customer's current credit
 * figures. The request controls are bound to a query that belongs to another form, found by name,
 * while the credit figures come from a query of the dialog's own. DadosCliente is the entry: it
 * points MainTable at the foreign query, appends the row, loads the customer and shows the dialog.
 * FormShow then opens the credit query and adjusts labels, colours and the chain's column.
 * FormShow and DBE_CodigoExit read MainTable without a check, so DadosCliente has to set it first.
 * FormClose enables again what DadosCliente disabled.
 */
#include "sales/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"

#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/detail/Consulta.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_Solicita_Alteracao_Limite_Credito_Detalhe* F_Solicita_Alteracao_Limite_Credito_Detalhe = nullptr;

namespace {

// The display formats of the credit situation's money columns.
constexpr const char* kFormatoValorLimite = "#,###,###,##0.00";
// The same pattern the holder gives VALOR_SOLICITADO, so text set by hand looks like text the
// field formats itself.
constexpr const char* kFormatoLimiteSolicitado = "###,###,##0.00";

}  // namespace

// Splits kFonteSolicitacao at the dot, looks for the form by the first part and for the component
// by the second. The result is nullptr when the form isn't on the Screen, or when the component is
// missing or is not a data source.
db::TDataSource* TF_Solicita_Alteracao_Limite_Credito_Detalhe::FonteSolicitacao() {
    const std::string nome = kFonteSolicitacao;
    const size_t ponto = nome.find('.');
    vcl::TCustomForm* form = vcl::Screen->FindForm(nome.substr(0, ponto));
    if (!form) return nullptr;
    return dynamic_cast<db::TDataSource*>(form->FindComponent(nome.substr(ponto + 1)));
}

TF_Solicita_Alteracao_Limite_Credito_Detalhe::TF_Solicita_Alteracao_Limite_Credito_Detalhe(rtl::TComponent* AOwner)
    : TF_DetailGrid5(AOwner) {
    using namespace vcl;
    SetName("F_Solicita_Alteracao_Limite_Credito_Detalhe");
    SetCaption("Detalhes Solicitação de Limite de Crédito");
    Position = poScreenCenter;
    ClientWidth = 620;
    ClientHeight = 430;
    ClearOnFree(F_Solicita_Alteracao_Limite_Credito_Detalhe);

    // Looked up once, while the controls are built. If the holder doesn't exist yet, the controls
    // get a null source and stay unbound; if the holder is replaced later, they do not follow it.
    db::TDataSource* solicitacao = FonteSolicitacao();
    // Builds an edit bound to a column of the request row; the source is captured from the lookup
    // above.
    auto edit = [&](const char* nome, const char* campo, int left, int top, int width) {
        TDBEdit* e = Make<TDBEdit>(this, this, nome).Bounds(left, top, width, 21);
        e->SetDataSource(solicitacao);
        e->SetDataField(campo);
        return e;
    };
    auto rotulo = [&](const char* nome, const char* caption, int left, int top) {
        return Make<TLabel>(this, this, nome).Caption(caption).Pos(left, top).Get();
    };
    lblCodigo = rotulo("lblCodigo", "Cliente", 8, 48);
    DBE_Codigo = edit("DBE_Codigo", "CODIGO_CLIENTE", 8, 64, 70);
    B_ProcuraCliente = Make<TSpeedButton>(this, this, "B_ProcuraCliente").Bounds(80, 64, 21, 21);
    lblDocumento = rotulo("lblDocumento", "CNPJ ", 108, 48);
    DBE_Documento = edit("DBE_Documento", "CGC", 108, 64, 130);
    lblNome = rotulo("lblNome", "Razão Social ", 244, 48);
    DBE_RazaoSocial = edit("DBE_RazaoSocial", "RAZAO_SOCIAL", 244, 64, 368);
    rotulo("lblNomeFantasia", "Nome Fantasia", 244, 90);
    DBE_NomeFantasia = edit("DBE_NomeFantasia", "NOME_FANTAZIA", 244, 106, 368);
    // These three are filled from CLIENTE by DBE_CodigoExit and are not among the columns the
    // holder's statements write, so typing in them would be lost.
    for (TDBEdit* e : {DBE_Documento, DBE_RazaoSocial, DBE_NomeFantasia}) e->ReadOnly = true;
    rotulo("lblLimiteSolicitado", "Limite Solicitado", 8, 90);
    DBE_LimiteSolicitado = edit("DBE_LimiteSolicitado", "VALOR_SOLICITADO", 8, 106, 120);
    rotulo("lblMotivo", "Motivo", 8, 132);
    DBM_Motivo = Make<TDBMemo>(this, this, "DBM_Motivo").Bounds(8, 148, 604, 60);
    DBM_Motivo->SetDataSource(solicitacao);
    DBM_Motivo->SetDataField("MOTIVO");
    DBM_Motivo->MaxLength = 128;

    Q_Situacao_Cliente = Make<db::TQuery>(this, "Q_Situacao_Cliente");
    Q_Situacao_Cliente->SetDatabaseName("Data_Base");
    // The inner query gathers the figures and the outer one derives the balance from their
    // aliases: credit + tolerance - debt - pending orders. With a limit of 10000 and a category
    // tolerance of 5, the tolerance is 10000 * 5 / 100 = 500; with a debt of 3000 and 2000 pending
    // the balance is 10000 + 500 - 3000 - 2000 = 5500. The chain's limit per order is the largest
    // among customers whose CGC equals this one's CGC_MATRIZ, or 0 if there is none. The outer
    // join (+) keeps a customer that has no situation row.
    for (const char* l : {
             "SELECT /*PRG#270*/ X.*,",
             "       NVL(X.VALOR_CREDITO_TOTAL, 0) + X.VALOR_TOLERANCIA_CTG - NVL(X.VALOR_DEBITO_FINANCEIRO, 0) -",
             "       NVL(X.VALOR_DEBITO_PED_EXIBICAO, 0) VALOR_DISPONIVEL_EXIBICAO",
             "  FROM (SELECT S.DESCRICAO DESCRICAO_SITUACAO, C.CGC_MATRIZ,",
             "               NVL(C.LIMITE_PEDIDO, 0) VALOR_LIMITE_PEDIDO,",
             "               NVL((SELECT MAX(M.LIMITE_PEDIDO) FROM KORVA_FIN.CLIENTE M WHERE M.CGC = C.CGC_MATRIZ), 0)",
             "                 VALOR_LIMITE_PEDIDO_REDE,",
             "               KORVA_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE) VALOR_CREDITO_TOTAL,",
             "               KORVA_FIN.PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE) VALOR_DEBITO_FINANCEIRO,",
             "               KORVA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0) VALOR_DEBITO_PED_EXIBICAO,",
             "               NVL(C.LIMITE_CREDITO, 0) * NVL((SELECT TOLERANCIA / 100 FROM KORVA_VEN.CATEGORIA_PEDIDO",
             "                 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO), 0) VALOR_TOLERANCIA_CTG",
             "          FROM KORVA_FIN.CLIENTE C, KORVA_FIN.SITUACAO_CLIENTE S",
             "         WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE",
             "           AND S.SEQUENCIAL_SITUACAO_CLIENTE(+) = C.SEQUENCIAL_SITUACAO_CLIENTE) X"})
        Q_Situacao_Cliente->SQL().Add(l);
    DS_Situacao_Cliente = Make<db::TDataSource>(this, "DS_Situacao_Cliente");
    DS_Situacao_Cliente->SetDataSet(Q_Situacao_Cliente);

    gbSituacaoCliente = Make<TGroupBox>(this, this, "gbSituacaoCliente").Caption("Situação do Cliente").Bounds(8, 214, 300, 196);
    // Builds a figure of the credit query, right-aligned so that the amounts line up in their
    // column.
    auto valor = [&](const char* nome, const char* campo, int left, int top) {
        TDBText* t = Make<TDBText>(this, gbSituacaoCliente, nome).Bounds(left, top, 90, 17);
        t->SetDataSource(DS_Situacao_Cliente);
        t->SetDataField(campo);
        t->Alignment = taRightJustify;
        return t;
    };
    Make<TLabel>(this, gbSituacaoCliente, "lblCliente").Caption("Cliente").Pos(110, 16);
    lblRede = Make<TLabel>(this, gbSituacaoCliente, "lblRede").Caption("Rede").Pos(204, 16);
    // Each figure in the customer's column (C) and the chain's (R); the
    // chain shows its own limit per order.
    const struct {
        const char* Titulo;
        const char* Nome;
        const char* Campo;
        const char* CampoRede;  // nullptr: the customer's column again
        // Addresses of the members that receive the two controls, customer first and chain second.
        // They are pointers to pointers because the controls are created later, in the loop.
        TDBText** Coluna[2];
    } linhas[] = {{"Limite Crédito", "dbLimiteCredito", "VALOR_CREDITO_TOTAL", nullptr, {&dbLimiteCreditoC, &dbLimiteCreditoR}},
                  {"Tolerância Categ.", "dbTolerancia", "VALOR_TOLERANCIA_CTG", nullptr, {&dbToleranciaC, &dbToleranciaR}},
                  {"Débito", "dbDebito", "VALOR_DEBITO_FINANCEIRO", nullptr, {&dbDebitoC, &dbDebitoR}},
                  {"Pedidos Pendentes", "dbPedidosPendentes", "VALOR_DEBITO_PED_EXIBICAO", nullptr,
                   {&dbPedidosPendentesC, &dbPedidosPendentesR}},
                  {"Saldo", "dbSaldo", "VALOR_DISPONIVEL_EXIBICAO", nullptr, {&dbSaldoC, &dbSaldoR}},
                  {"Limite p/ Pedido", "dbLimitePedido", "VALOR_LIMITE_PEDIDO", "VALOR_LIMITE_PEDIDO_REDE",
                   {&dbLimitePedidoC, &dbLimitePedidoR}}};
    // The six rows stand 22 apart, at 36, 58, 80, 102, 124 and 146. The loop leaves top at 168,
    // where the situation's description goes.
    int top = 36;
    for (const auto& l : linhas) {
        Make<TLabel>(this, gbSituacaoCliente, "").Caption(l.Titulo).Pos(8, top);
        const std::string nome = l.Nome;
        *l.Coluna[0] = valor((nome + "C").c_str(), l.Campo, 110, top);
        *l.Coluna[1] = valor((nome + "R").c_str(), l.CampoRede ? l.CampoRede : l.Campo, 204, top);
        top += 22;
    }
    dbDescricaoSituacao = valor("dbDescricaoSituacao", "DESCRICAO_SITUACAO", 8, top);
    // The description is text and not an amount, so it replaces the helper's right alignment and
    // its width of 90.
    dbDescricaoSituacao->Alignment = taLeftJustify;
    dbDescricaoSituacao->Width = 280;

    gbEstaSolicitacao = Make<TGroupBox>(this, this, "gbEstaSolicitacao").Caption("Esta Solicitação").Bounds(316, 214, 296, 196);
    // Builds a text bound to the request row. A null titulo creates no caption: the situation's
    // date uses this to sit right under the user who asked, as a second line of "Solicitado Por".
    auto dado = [&](const char* nome, const char* campo, const char* titulo, int top) {
        if (titulo) Make<TLabel>(this, gbEstaSolicitacao, "").Caption(titulo).Pos(8, top);
        TDBText* t = Make<TDBText>(this, gbEstaSolicitacao, nome).Bounds(110, top, 180, 17);
        t->SetDataSource(solicitacao);
        t->SetDataField(campo);
        return t;
    };
    dbInfoSituacao = dado("dbInfoSituacao", "Info_Situacao", "Situação", 20);
    dbUsuario = dado("dbUsuario", "USUARIO", "Solicitado Por", 44);
    dbDataSituacao = dado("dbDataSituacao", "DATA_SITUACAO", nullptr, 64);
    dbUsuarioAprovacao = dado("dbUsuarioAprovacao", "USUARIO_APROVACAO", "Aprovado Por", 88);
    dbOrigem = dado("dbOrigem", "ORIGEM_SOLICITACAO", "Origem", 112);
    dbInfoSituacao->Font.Style = {fsBold};

    FirstTabField = DBE_Codigo;
    OnShow = rtl::Bind(this, &TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormShow);
    OnClose = rtl::Bind(this, &TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormClose);
    // Leaving the code field loads the customer. A code set by the program raises no exit event,
    // which is why DadosCliente calls the handler itself.
    DBE_Codigo->OnExit = rtl::Bind(this, &TF_Solicita_Alteracao_Limite_Credito_Detalhe::DBE_CodigoExit);
    Q_Situacao_Cliente->AfterOpen = rtl::Bind(this, &TF_Solicita_Alteracao_Limite_Credito_Detalhe::Q_Situacao_ClienteAfterOpen);
}

// Prepares the holder's query, appends the request and returns once the modal dialog has closed.
// Any row the query held before is dropped by the Close.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DadosCliente(const std::string& AOrigem, double ACodigoCliente) {
    db::TDataSource* fonte = FonteSolicitacao();
    // Checked before anything is changed, since the holder may be gone or have no dataset.
    if (!fonte || !fonte->DataSet()) throw rtl::Exception("Solicitação de Limite de Crédito não encontrada");
    MainTable = dynamic_cast<db::TQuery*>(fonte->DataSet());
    // No filter: the query holds no earlier request, only the new one.
    MainTable->Close();
    // A comparison with null is never true in SQL, so the null dates and the null code open an
    // empty result. A code of 0 would not do, as it stands for all customers.
    for (const char* p : {"codigo_cliente", "DATA_INICIO", "DATA_FINAL"})
        MainTable->ParamByName(p).SetValue(rtl::Variant(rtl::Null));
    MainTable->Open();
    // Append fires the holder's MainTableAfterInsert, which sets the key, the user and the origin
    // "MA". The assignments below must come after it, or the default origin would replace the
    // caller's.
    MainTable->Append();
    MainTable->FieldByName("CODIGO_CLIENTE").SetAsFloat(ACodigoCliente);
    MainTable->FieldByName("ORIGEM").SetAsString(AOrigem);
    DBE_CodigoExit(DBE_Codigo);
    // The customer is given by the caller, so the ways to choose another one or to start another
    // request are closed until FormClose.
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{B_Novo, DBE_Codigo, B_ProcuraCliente})
        c->SetEnabled(false);
    Novo1->SetEnabled(false);
    ShowModal();
    // A row still in edit or insert state was not posted before the dialog closed, so it is
    // discarded and not left pending in the query.
    if (MainTable->State() == db::dsEdit || MainTable->State() == db::dsInsert) MainTable->Cancel();
}

// Looks up the customer by the code in the request row, not by the edit's text, and copies the
// display columns into the row. The row must be in edit or insert state for these writes, which
// DadosCliente ensures with its Append.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::DBE_CodigoExit(rtl::TObject*) {
    foundation_detail::Consulta q;
    q.Linha("SELECT C.CODIGO_CLIENTE, C.CGC, C.RAZAO_SOCIAL, C.NOME_FANTAZIA, C.TIPO_PESSOA")
        .Linha("FROM KORVA_FIN.CLIENTE C")
        .Linha("WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE");
    q.ParamByName("CODIGO_CLIENTE").SetValue(MainTable->FieldByName("CODIGO_CLIENTE").Value());
    q.Open();
    const bool achou = !q.IsEmpty();
    // An unknown code writes nulls, so that the data of a customer chosen earlier doesn't remain
    // beside the new code.
    for (const char* c : {"CGC", "RAZAO_SOCIAL", "NOME_FANTAZIA"})
        MainTable->FieldByName(c).SetValue(achou ? q.FieldByName(c).Value() : rtl::Variant(rtl::Null));
    // The person type goes straight to the labels and is not copied into the request row.
    if (achou) ConfiguraTipoPessoa(q.FieldByName("TIPO_PESSOA").AsString());
}

// Fits the labels and the document's mask to a person ("F", CPF) or a company ("J", CNPJ). In the
// mask, the 0 after the first semicolon keeps the punctuation out of the stored value: 12345678901
// is shown as 123.456.789-01 but stays eleven digits.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ConfiguraTipoPessoa(const std::string& TipoPessoa) {
    const char *documento = nullptr, *nome = nullptr, *mascara = nullptr;
    if (TipoPessoa == "F") {
        documento = "CPF ";
        nome = "Nome ";
        mascara = "999.999.999-99;0;_";
    } else if (TipoPessoa == "J") {
        documento = "CNPJ ";
        nome = "Razão Social ";
        mascara = "99.999.999/9999-99;0;_";
    } else {
        // Another type, or an empty one, leaves the labels and mask as they were.
        return;
    }
    lblDocumento->SetCaption(documento);
    lblNome->SetCaption(nome);
    // MainTable is tested because it may not be set before DadosCliente has run.
    if (db::TField* f = MainTable ? MainTable->FindField("CGC") : nullptr) f->EditMask = mascara;
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormShow(rtl::TObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    // Closed first so that Open runs the query again with the parameters of this customer.
    Q_Situacao_Cliente->Close();
    // In a row just appended TIPO_PESSOA is still null and reads as empty, so this call changes
    // nothing and the labels set by DBE_CodigoExit remain.
    ConfiguraTipoPessoa(MainTable->FieldByName("TIPO_PESSOA").AsString());
    Q_Situacao_Cliente->ParamByName("CODIGO_CLIENTE").SetValue(MainTable->FieldByName("CODIGO_CLIENTE").Value());
    // No order category here: its tolerance counts 0.
    Q_Situacao_Cliente->ParamByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetValue(rtl::Variant(rtl::Null));
    Q_Situacao_Cliente->Open();
    dbInfoSituacao->Font.Color =
        MainTable->FieldByName("Info_Situacao").AsString() == "Pendente" ? vcl::clRed : vcl::clNavy;
    // Must follow the Open above, since it reads CGC_MATRIZ from the result.
    ExibeColunasRede();
    // Focusing a disabled control raises an exception in the VCL; in a request from DadosCliente
    // the code is disabled, so the focus is not moved here.
    if (DBE_Codigo->Enabled() && DBE_Codigo->CanFocus()) DBE_Codigo->SetFocus();
    ConfiguraMascaraValorSolicitado();
}

// Shows the chain's column, heading included, just for a customer that has a CGC_MATRIZ. A closed
// or empty query hides it. A new figure for the chain has to be added to this list as well, or it
// stays visible for customers without a chain.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ExibeColunasRede() {
    const bool rede = Q_Situacao_Cliente->Active() && !Q_Situacao_Cliente->IsEmpty() &&
                      !Q_Situacao_Cliente->FieldByName("CGC_MATRIZ").IsNull();
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{dbLimiteCreditoR, dbToleranciaR, dbDebitoR,
                                                                  dbPedidosPendentesR, dbSaldoR, dbLimitePedidoR, lblRede})
        c->SetVisible(rede);
}

void TF_Solicita_Alteracao_Limite_Credito_Detalhe::ConfiguraMascaraValorSolicitado() {
    // An empty value stays empty: it is stored as null.
    const db::TField& valor = MainTable->FieldByName("VALOR_SOLICITADO");
    // Replaces the edit's text alone, so 1500 is shown with two decimals and a thousands
    // separator.
    if (!valor.IsNull()) DBE_LimiteSolicitado->SetText(rtl::FormatFloat(kFormatoLimiteSolicitado, valor.AsFloat()));
}

// Formats the credit figures after each open of the query, before FormShow goes on. A column that
// is missing or not numeric is passed over.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::Q_Situacao_ClienteAfterOpen(db::TDataSet& DataSet) {
    for (const char* c : {"VALOR_LIMITE_PEDIDO", "VALOR_LIMITE_PEDIDO_REDE", "VALOR_CREDITO_TOTAL",
                          "VALOR_DEBITO_FINANCEIRO", "VALOR_DEBITO_PED_EXIBICAO", "VALOR_TOLERANCIA_CTG",
                          "VALOR_DISPONIVEL_EXIBICAO"})
        if (auto* f = dynamic_cast<db::TNumericField*>(DataSet.FindField(c))) f->DisplayFormat = kFormatoValorLimite;
}

// Undoes the disabling done by DadosCliente, because the same dialog object can be shown again.
// The value, reason and save controls are enabled too, whatever state they were left in.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action) {
    TF_DetailGrid5::FormClose(Sender, Action);
    // The next request starts with every control free again.
    DBE_Codigo->SetEnabled(true);
    B_ProcuraCliente->SetEnabled(true);
    B_ProcuraCliente->SetVisible(true);
    B_Novo->SetEnabled(true);
    Novo1->SetEnabled(true);
    DBE_LimiteSolicitado->SetEnabled(true);
    DBM_Motivo->SetEnabled(true);
    B_Grava->SetEnabled(true);
}
