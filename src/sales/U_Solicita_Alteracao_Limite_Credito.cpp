/*
 * Sets up the credit-limit request query with its insert, update and delete statements, and runs
 * one request for the customer of an order. SolicitaCredito creates the holder form, whose
 * FormCreate in turn creates the dialog; the dialog then finds the holder's data source by form
 * name. Control passes to DadosCliente, which empties and reopens the holder's query and appends a
 * row, and MainTableAfterInsert fills that row's defaults. The holder must therefore exist under
 * its name before the dialog is built, and the dialog is freed with it.
 */
#include "sales/U_Solicita_Alteracao_Limite_Credito.h"

#include <vector>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/Classes.h"
#include "rtl/DateTime.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "sales/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"

using vcl::Make;

TF_Solicita_Alteracao_Limite_Credito* F_Solicita_Alteracao_Limite_Credito = nullptr;

TF_Solicita_Alteracao_Limite_Credito::TF_Solicita_Alteracao_Limite_Credito(rtl::TComponent* AOwner)
    : TF_EntryGrid5(AOwner) {
    using namespace vcl;
    // This name is the part before the dot in the dialog's kFonteSolicitacao. Under another name
    // the lookup gives nullptr and DadosCliente throws.
    SetName("F_Solicita_Alteracao_Limite_Credito");
    SetCaption("Solicitação de Limite de Crédito");
    ClearOnFree(F_Solicita_Alteracao_Limite_Credito);

    dtpDataInicio = Make<TDateTimePicker>(this, Template_Panel1, "dtpDataInicio").Bounds(600, 8, 100, 21);
    dtpDataFinal = Make<TDateTimePicker>(this, Template_Panel1, "dtpDataFinal").Bounds(704, 8, 100, 21);

    // A codigo_cliente of 0 makes the DECODE compare the customer with itself, so 0 selects all
    // customers, while null matches none. The + 1 takes in the whole last day: a DATA_FINAL of the
    // 10th at midnight reaches the 11th at 00:00, inclusive.
    for (const char* l : {
             "SELECT /*PRG#270*/ L.ID_LIMITE_SOLICITACAO, L.CODIGO_CLIENTE, L.DATA, L.USUARIO, L.VALOR_SOLICITADO,",
             "       L.MOTIVO, L.SITUACAO,",
             "       DECODE(L.SITUACAO, 'P', 'Pendente', 'E', 'Em Avaliação', 'A', 'Aprovada', 'C', 'Recusada')",
             "         \"Info_Situacao\",",
             "       L.DATA_SITUACAO, L.VALOR_ANTERIOR, L.VALOR_APROVADO, L.VALOR_RECOMENDADO, L.OBSERVACAO,",
             "       L.SEQUENCIAL_SITUACAO_CLIENTE, L.SITUACAO_APROVADA, L.DATA_APROVACAO, L.USUARIO_APROVACAO, L.ORIGEM,",
             "       DECODE(L.ORIGEM, 'MA', 'Manual', 'TE', 'Telemarketing', 'EN', 'Entidade Novo',",
             "              'ES', 'Entidade Solicitação', 'PD', 'Pedido Desktop', 'PW', 'Pedido Web',",
             "              'FC', 'Perfil Cliente') ORIGEM_SOLICITACAO,",
             "       C.TIPO_PESSOA, C.CGC, C.RAZAO_SOCIAL, C.NOME_FANTAZIA",
             "  FROM KORVA_FIN.LIMITE_SOLICITACAO L, KORVA_FIN.CLIENTE C",
             " WHERE C.CODIGO_CLIENTE = L.CODIGO_CLIENTE",
             "   AND C.CODIGO_CLIENTE = DECODE(:codigo_cliente, 0, C.CODIGO_CLIENTE, :codigo_cliente)",
             "   AND L.DATA BETWEEN :DATA_INICIO AND :DATA_FINAL + 1",
             " ORDER BY L.DATA"})
        MainTable->SQL().Add(l);
    // The query joins CLIENTE, so changes are cached and written through the statements below,
    // which touch LIMITE_SOLICITACAO alone. The customer's name and document in the row are for
    // display.
    MainTable->SetCachedUpdates(true);
    for (const char* l : {
             "INSERT INTO KORVA_FIN.LIMITE_SOLICITACAO",
             "  (ID_LIMITE_SOLICITACAO, CODIGO_CLIENTE, DATA, USUARIO, MOTIVO, VALOR_SOLICITADO, SITUACAO, ORIGEM)",
             "VALUES",
             "  (:ID_LIMITE_SOLICITACAO, :CODIGO_CLIENTE, :DATA, :USUARIO, :MOTIVO, :VALOR_SOLICITADO, :SITUACAO, :ORIGEM)"})
        UPD_MainTable->InsertSQL().Add(l);
    // An update changes just the reason and the requested value; customer, date, user, situation
    // and origin stay as inserted. The OLD_ prefix binds the key as it was read.
    for (const char* l : {"UPDATE KORVA_FIN.LIMITE_SOLICITACAO",
                          "   SET MOTIVO = :MOTIVO, VALOR_SOLICITADO = :VALOR_SOLICITADO",
                          " WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO"})
        UPD_MainTable->ModifySQL().Add(l);
    UPD_MainTable->DeleteSQL().Add(
        "DELETE FROM KORVA_FIN.LIMITE_SOLICITACAO WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO");

    OnCreate = rtl::Bind(this, &TF_Solicita_Alteracao_Limite_Credito::FormCreate);
    OnDestroy = rtl::Bind(this, &TF_Solicita_Alteracao_Limite_Credito::FormDestroy);
    MainTable->AfterInsert = rtl::Bind(this, &TF_Solicita_Alteracao_Limite_Credito::MainTableAfterInsert);
    MainTable->AfterOpen = rtl::Bind(this, &TF_Solicita_Alteracao_Limite_Credito::MainTableAfterOpen);
}

void TF_Solicita_Alteracao_Limite_Credito::FormCreate(rtl::TObject* Sender) {
    TF_EntryGrid5::FormCreate(Sender);
    // The dialog's constructor searches for this form's DS_MainTable, so it can't be created
    // before this form exists and has its name.
    Detalhe = vcl::CreateForm<TF_Solicita_Alteracao_Limite_Credito_Detalhe>(vcl::Application,
                                                                            F_Solicita_Alteracao_Limite_Credito_Detalhe);
    const rtl::TDateTime hoje = rtl::Date();
    dtpDataInicio->SetDate(hoje);
    dtpDataFinal->SetDate(hoje);
}

void TF_Solicita_Alteracao_Limite_Credito::FormDestroy(rtl::TObject* Sender) {
    // The dialog's controls are bound to this holder's data source: it goes
    // with the holder.
    if (Detalhe) {
        Detalhe->Free();
        Detalhe = nullptr;
    }
    TF_EntryGrid5::FormDestroy(Sender);
}

// Runs inside Append, before the caller writes its own fields, so these values are defaults:
// DadosCliente replaces the origin "MA" with "PD" for an order. The key is drawn from the sequence
// here, so a cancelled request leaves a gap in the numbers.
void TF_Solicita_Alteracao_Limite_Credito::MainTableAfterInsert(db::TDataSet& DataSet) {
    DataSet.FieldByName("ID_LIMITE_SOLICITACAO").SetAsFloat(U_KORVA::RetornaSequencia("KORVA_FIN.SQ_LIMITE_SOLICITACAO"));
    DataSet.FieldByName("DATA").SetAsDateTime(U_KORVA::RetornaDataServidor());
    DataSet.FieldByName("USUARIO").SetAsString(U_KORVA::RetornaUsuario());
    DataSet.FieldByName("SITUACAO").SetAsString("P");
    // The query's DECODE has not run for a row that is still local, so its text is set by hand.
    // FormShow compares it with "Pendente" to choose the colour.
    DataSet.FieldByName("Info_Situacao").SetAsString("Pendente");
    DataSet.FieldByName("ORIGEM").SetAsString("MA");
}

void TF_Solicita_Alteracao_Limite_Credito::MainTableAfterOpen(db::TDataSet& DataSet) {
    TF_EntryGrid5::MainTableAfterOpen(DataSet);
    // A column that is missing or not numeric gives a null cast and is skipped.
    for (const char* c : {"VALOR_SOLICITADO", "VALOR_APROVADO"})
        if (auto* f = dynamic_cast<db::TNumericField*>(DataSet.FindField(c))) f->DisplayFormat = "###,###,##0.00";
}

namespace U_Solicita_Alteracao_Limite_Credito {

void SolicitaCredito(TF_DigitacaoPedidoDetalhe& Owner) {
    // Frees the holder on return and also when DadosCliente throws; FormDestroy then frees the
    // dialog. Detalhe is already set here because FormCreate ran during the creation.
    rtl::TFreeOnExit<TF_Solicita_Alteracao_Limite_Credito> holder(
        vcl::CreateForm<TF_Solicita_Alteracao_Limite_Credito>(vcl::Application, F_Solicita_Alteracao_Limite_Credito));
    // The code travels as a double, which has no null, so an order without a customer passes 0.
    const db::TField& cliente = Owner.MainTable->FieldByName("CODIGO_CLIENTE");
    holder->Detalhe->DadosCliente("PD", cliente.IsNull() ? 0.0 : cliente.AsFloat());
}

}  // namespace U_Solicita_Alteracao_Limite_Credito
