// The freight payments of a load on the page "Pagamento Frete": who pays,
// cash or term, the contract and the bank account or payment institution
// that receives it; each payment is edited in its own dialog.
#include <string>

#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/U_Faturamento_Detalhe_RomaneioPagamentoFrete.h"
#include "billing/detail/Campos.h"
#include "billing/detail/Dialogos.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

// Builds the payments part of the form: the query, the SQL that writes its rows back, the data
// source, the event handlers and the grid with its three buttons. It opens nothing. The query must
// stay closed until this method is done, because Q_PagamentoFreteAfterOpen uses buttons that are
// created near the end.
void TF_Faturamento_Detalhe_Romaneio::CriaPagamentos() {
    // The outer joins (+) keep a payment in the list when its payer or bank has no match, as with
    // a payment made through a CNPJ and no CODIGO_BANCO. DECODE gives null for a TIPO_PAGAMENTO
    // other than 0 or 1, so that row would show a blank type.
    Q_PagamentoFrete = billing_detail::ConsultaNomeada(this, "Q_PagamentoFrete", {
        "SELECT /*PRG#4407*/ PF.ID_ROMANEIO_PAGAMENTO_FRETE, PF.SEQUENCIAL_ROMANEIO, PF.ID_RESPONSAVEL_PAGAMENTO,",
        "       E.FANTASIA, PF.TIPO_PAGAMENTO,",
        "       DECODE(PF.TIPO_PAGAMENTO, 0, 'Pagamento a Vista', 1, 'Pagamento a Prazo') DESC_PAGAMENTO,",
        "       PF.VALOR_TOTAL_FRETE, PF.CNPJ_EPEF, PF.CODIGO_BANCO, B.NOME NOME_BANCO, PF.AGENCIA, PF.DIGITO_AGENCIA,",
        "       PF.CHAVE_PIX, NVL(PF.VALOR_CONTRATO, 0) VALOR_CONTRATO, NVL(PF.VALOR_ADIANTAMENTO, 0) VALOR_ADIANTAMENTO,",
        "       NVL(PF.TRANSPORTE_ALTO_DESEMPENHO, 0) TRANSPORTE_ALTO_DESEMPENHO,",
        "       NVL(PF.PERMITE_ANTECIPAR_ADIANTAMENTO, 0) PERMITE_ANTECIPAR_ADIANTAMENTO,",
        "       NVL(PF.ANTECIPACAO_PARCELA, '0') ANTECIPACAO_PARCELA",
        "  FROM KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE PF, KORVA_VEN.ROMANEIO R, KORVA_VEN.ENTIDADE E, KORVA_FIN.BANCO B",
        " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        "   AND PF.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
        "   AND E.ID_ENTIDADE (+) = PF.ID_RESPONSAVEL_PAGAMENTO",
        "   AND B.CODIGO_BANCO (+) = PF.CODIGO_BANCO",
        " ORDER BY PF.ID_ROMANEIO_PAGAMENTO_FRETE",
    });
    // With cached updates a Post or Delete changes the local rows only; the statements below run
    // when the updates are applied. The update object is needed because a query that joins four
    // tables can't work out its own write statements.
    Q_PagamentoFrete->SetCachedUpdates(true);
    UPD_PagamentoFrete = Make<db::TUpdateSQL>(this, "UPD_PagamentoFrete");
    // Parameters are filled from the fields of the same name, so a newly stored column has to be
    // added to the SELECT, this INSERT and the UPDATE alike. FANTASIA, DESC_PAGAMENTO and
    // NOME_BANCO are left out because they are joined or computed.
    for (const char* l : {
             "INSERT INTO KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE",
             "  (ID_ROMANEIO_PAGAMENTO_FRETE, SEQUENCIAL_ROMANEIO, ID_RESPONSAVEL_PAGAMENTO, TIPO_PAGAMENTO,",
             "   VALOR_TOTAL_FRETE, CNPJ_EPEF, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CHAVE_PIX, VALOR_CONTRATO,",
             "   VALOR_ADIANTAMENTO, TRANSPORTE_ALTO_DESEMPENHO, PERMITE_ANTECIPAR_ADIANTAMENTO, ANTECIPACAO_PARCELA)",
             "VALUES",
             "  (:ID_ROMANEIO_PAGAMENTO_FRETE, :SEQUENCIAL_ROMANEIO, :ID_RESPONSAVEL_PAGAMENTO, :TIPO_PAGAMENTO,",
             "   :VALOR_TOTAL_FRETE, :CNPJ_EPEF, :CODIGO_BANCO, :AGENCIA, :DIGITO_AGENCIA, :CHAVE_PIX,",
             "   NVL(:VALOR_CONTRATO, 0), NVL(:VALOR_ADIANTAMENTO, 0), NVL(:TRANSPORTE_ALTO_DESEMPENHO, 0),",
             "   NVL(:PERMITE_ANTECIPAR_ADIANTAMENTO, 0), NVL(:ANTECIPACAO_PARCELA, '0'))",
         })
        UPD_PagamentoFrete->InsertSQL().Add(l);
    // SEQUENCIAL_ROMANEIO is not in the SET list, so editing can't move a payment to another load.
    // The OLD_ prefix binds the key as it was when the row was read.
    for (const char* l : {
             "UPDATE KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE",
             "   SET ID_RESPONSAVEL_PAGAMENTO = :ID_RESPONSAVEL_PAGAMENTO, TIPO_PAGAMENTO = :TIPO_PAGAMENTO,",
             "       VALOR_TOTAL_FRETE = :VALOR_TOTAL_FRETE, CNPJ_EPEF = :CNPJ_EPEF, CODIGO_BANCO = :CODIGO_BANCO,",
             "       AGENCIA = :AGENCIA, DIGITO_AGENCIA = :DIGITO_AGENCIA, CHAVE_PIX = :CHAVE_PIX,",
             "       VALOR_CONTRATO = NVL(:VALOR_CONTRATO, 0), VALOR_ADIANTAMENTO = NVL(:VALOR_ADIANTAMENTO, 0),",
             "       TRANSPORTE_ALTO_DESEMPENHO = NVL(:TRANSPORTE_ALTO_DESEMPENHO, 0),",
             "       PERMITE_ANTECIPAR_ADIANTAMENTO = NVL(:PERMITE_ANTECIPAR_ADIANTAMENTO, 0),",
             "       ANTECIPACAO_PARCELA = NVL(:ANTECIPACAO_PARCELA, '0')",
             " WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :OLD_ID_ROMANEIO_PAGAMENTO_FRETE",
         })
        UPD_PagamentoFrete->ModifySQL().Add(l);
    UPD_PagamentoFrete->DeleteSQL().Add(
        "DELETE FROM KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :OLD_ID_ROMANEIO_PAGAMENTO_FRETE");
    Q_PagamentoFrete->SetUpdateObject(UPD_PagamentoFrete);
    DS_PagamentoFrete = Make<db::TDataSource>(this, "DS_PagamentoFrete");
    DS_PagamentoFrete->SetDataSet(Q_PagamentoFrete);
    using Self = TF_Faturamento_Detalhe_Romaneio;
    Q_PagamentoFrete->AfterOpen = rtl::Bind(this, &Self::Q_PagamentoFreteAfterOpen);
    Q_PagamentoFrete->OnNewRecord = rtl::Bind(this, &Self::Q_PagamentoFreteNewRecord);
    Q_PagamentoFrete->BeforePost = rtl::Bind(this, &Self::Q_PagamentoFreteBeforePost);
    Q_PagamentoFrete->BeforeDelete = rtl::Bind(this, &Self::Q_PagamentoFreteBeforeDelete);

    // The grid shows the payer's name and the decoded type, which exist only in the query result.
    // They are therefore right for a new or changed payment only after the query is reopened.
    const billing_detail::GradeEdicao g = billing_detail::CriaGradeEdicao(
        this, tbsPagamentoFrete,
        {"grdPagamentoFrete", "grdPagamentoFreteDBTableView1", "B_AddPagFrete", "B_ModPagFrete", "B_ExcluiPagFrete",
         "Inclui o Pagamento do Frete", "Altera o Pagamento do Frete", "Exclui o Pagamento do Frete"},
        DS_PagamentoFrete,
        {{"FANTASIA", "Responsável Pagamento", 260}, {"DESC_PAGAMENTO", "Tipo Pagamento", 160},
         {"VALOR_TOTAL_FRETE", "Valor Frete", 120}});
    grdPagamentoFrete = g.Grid;
    grdPagamentoFreteDBTableView1 = g.View;
    B_AddPagFrete = g.Adiciona;
    B_ModPagFrete = g.Modifica;
    B_ExcluiPagFrete = g.Exclui;
    B_AddPagFrete->OnClick = rtl::Bind(this, &Self::B_AddPagFreteClick);
    B_ModPagFrete->OnClick = rtl::Bind(this, &Self::B_ModPagFreteClick);
    B_ExcluiPagFrete->OnClick = rtl::Bind(this, &Self::B_ExcluiPagFreteClick);
    // Double-clicking a row takes the same path as the edit button, and it can arrive while that
    // button is disabled or the list is empty. The handler checks both itself.
    grdPagamentoFreteDBTableView1->OnDblClick = rtl::Bind(this, &Self::B_ModPagFreteClick);
}

// Reloads the payments of the current load. The query is closed first so that Open runs again with
// the new parameter; closing also drops cached changes that have not been applied, so the dialog
// must have finished its work before this is called.
void TF_Faturamento_Detalhe_Romaneio::ReabrePagamentosFrete() {
    Q_PagamentoFrete->Close();
    Q_PagamentoFrete->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Campo("SEQUENCIAL_ROMANEIO").AsFloat());
    Q_PagamentoFrete->Open();
}

void TF_Faturamento_Detalhe_Romaneio::B_AddPagFreteClick(rtl::TObject*) {
    if (!B_AddPagFrete->Enabled()) return;
    // A load still being edited or inserted is saved before the dialog opens, since the new
    // payment refers to it by SEQUENCIAL_ROMANEIO.
    if (MainTable->State() == db::dsEdit || MainTable->State() == db::dsInsert) GravaRomaneio();
    if (!Q_PagamentoFrete->Active()) ReabrePagamentosFrete();
    // The dialog works on this form's own query, so inserting and posting there fires the handlers
    // bound in CriaPagamentos: defaults on a new record, validation before the post.
    billing_detail::ExecutaDialogo(this, F_Faturamento_Detalhe_RomaneioPagamentoFrete,
                                   [&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete& d) { d.NovoRegistro(Q_PagamentoFrete); });
    ReabrePagamentosFrete();
}

void TF_Faturamento_Detalhe_Romaneio::B_ModPagFreteClick(rtl::TObject*) {
    if (!B_ModPagFrete->Enabled() || !Q_PagamentoFrete->Active() || Q_PagamentoFrete->IsEmpty()) return;
    billing_detail::ExecutaDialogo(this, F_Faturamento_Detalhe_RomaneioPagamentoFrete,
                                   [&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete& d) { d.AlteraRegistro(Q_PagamentoFrete); });
    ReabrePagamentosFrete();
}

void TF_Faturamento_Detalhe_Romaneio::B_ExcluiPagFreteClick(rtl::TObject*) {
    if (!B_ExcluiPagFrete->Enabled() || !Q_PagamentoFrete->Active() || Q_PagamentoFrete->IsEmpty()) return;
    billing_detail::ExecutaDialogo(this, F_Faturamento_Detalhe_RomaneioPagamentoFrete,
                                   [&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete& d) { d.ExcluiRegistro(Q_PagamentoFrete); });
    ReabrePagamentosFrete();
}

// Inside the deletion's transaction: the payment's components and
// instalments go with it.
void TF_Faturamento_Detalhe_Romaneio::excluiDetalhesPagamentoFrete() {
    // Read while the payment is still the current row: BeforeDelete fires before the row leaves
    // the dataset.
    const double pagamento = billing_detail::Numero(Q_PagamentoFrete->FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE"));
    // A table name can't be a bind parameter, so it is joined to the text from this fixed list,
    // while the key is bound. A further table that hangs on the payment's key belongs in this
    // list.
    for (const char* tabela : {"KORVA_FIS.ROM_COMPONENTES_PAG_FRETE", "KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO"}) {
        db::TQuery q;
        // Using the payment query's database keeps these deletes on its connection, and so within
        // its transaction. ExecSQL runs at once, while the payment's own delete waits in the
        // cached updates.
        q.SetDatabaseName(Q_PagamentoFrete->DatabaseName());
        q.SQL().Add(std::string("DELETE /*PRG#4407*/ FROM ") + tabela);
        q.SQL().Add(" WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID_ROMANEIO_PAGAMENTO_FRETE");
        q.ParamByName("ID_ROMANEIO_PAGAMENTO_FRETE").SetAsFloat(pagamento);
        q.ExecSQL();
    }
}

void TF_Faturamento_Detalhe_Romaneio::Q_PagamentoFreteAfterOpen(db::TDataSet& DataSet) {
    billing_detail::Formato(DataSet, {"VALOR_TOTAL_FRETE", "VALOR_CONTRATO", "VALOR_ADIANTAMENTO"}, ",0.00");
    // Runs after each reopening, so deleting the last payment disables edit and delete, and adding
    // the first enables them again. The add button is not touched here.
    const bool linhas = !DataSet.IsEmpty();
    B_ModPagFrete->SetEnabled(linhas);
    B_ExcluiPagFrete->SetEnabled(linhas);
}

void TF_Faturamento_Detalhe_Romaneio::Q_PagamentoFreteNewRecord(db::TDataSet& DataSet) {
    // The key is assigned as soon as the record is created, because the INSERT passes it as an
    // ordinary value.
    DataSet.FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE")
        .SetAsFloat(U_KORVA::RetornaSequencia("KORVA_FIS.SQ_ROMANEIO_PAGAMENTO_FRETE"));
    DataSet.FieldByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Campo("SEQUENCIAL_ROMANEIO").AsFloat());
    // The same defaults as the NVL calls in the SQL. The 0 in VALOR_CONTRATO is only a starting
    // value: Q_PagamentoFreteBeforePost refuses it, so a real amount must be entered before
    // posting.
    for (const char* c : {"VALOR_CONTRATO", "VALOR_ADIANTAMENTO", "TRANSPORTE_ALTO_DESEMPENHO",
                          "PERMITE_ANTECIPAR_ADIANTAMENTO"})
        DataSet.FieldByName(c).SetAsInteger(0);
    DataSet.FieldByName("ANTECIPACAO_PARCELA").SetAsString("0");
}

void TF_Faturamento_Detalhe_Romaneio::Q_PagamentoFreteBeforeDelete(db::TDataSet&) { excluiDetalhesPagamentoFrete(); }

// Who pays, how, how much, and where it is paid: a bank branch, or a
// payment institution with its PIX key.
void TF_Faturamento_Detalhe_Romaneio::Q_PagamentoFreteBeforePost(db::TDataSet& DataSet) {
    using billing_detail::Recusa;
    // Nothing below returns early, so a refusal stops the post only by Recusa leaving through an
    // exception. The order of the checks decides which message appears first.
    auto vazio = [&](const char* c) { return billing_detail::Vazio(DataSet.FieldByName(c)); };
    auto semConteudo = [&](const char* c) {
        const db::TField& f = DataSet.FieldByName(c);
        return f.IsNull() || billing_detail::SemConteudo(f.AsString());
    };
    if (vazio("ID_RESPONSAVEL_PAGAMENTO")) Recusa("É necessário informar o Responsável Pagamento. Por favor, verifique!");
    // Type 0 is a real choice, Pagamento a Vista, so a test that counted zero as empty would
    // refuse cash payments.
    if (vazio("TIPO_PAGAMENTO")) Recusa("É necessário informar o Tipo do Pagamento. Por favor, verifique!");
    if (vazio("VALOR_TOTAL_FRETE")) Recusa("É necessário informar o Valor Total do Frete. Por favor, verifique!");
    const bool banco = !vazio("CODIGO_BANCO");
    const bool agencia = !vazio("AGENCIA");
    const bool cnpj = !semConteudo("CNPJ_EPEF");
    const bool pix = !vazio("CHAVE_PIX");
    // A PIX key alone is not enough: with no bank, branch or CNPJ the payment is refused here,
    // whatever CHAVE_PIX holds.
    if (!banco && !agencia && !cnpj) Recusa("É necessário informar o CNPJ da IPEF. Por favor, verifique!");
    if (banco && agencia && cnpj)
        Recusa("Atenção! O Campo \"CNPJ da IPEF\" só deverá ser informado quando os campo \"Banco\" e \"Agencia\" não "
               "forem informados. ");
    // Without a PIX key both bank and branch are needed. For example, a bank with no branch, CNPJ
    // or key passes the two checks above and is refused here for the missing branch; the same bank
    // with a key is accepted.
    if (!pix) {
        if (!banco && !cnpj) Recusa("É obrigatório informar o Código do Banco. Por favor, verifique!");
        if (!agencia && !cnpj) Recusa("É obrigatório informar a Agência. Por favor, verifique!");
    }
    // A CNPJ without a key gets past the block above, which looks only at rows with no CNPJ, and
    // is stopped here.
    if (cnpj && !pix)
        Recusa("Atenção! Quando o campo \"CNPJ da IPEF\" for informado é necessário informar o campo \"Chave PIX\".");
    if (cnpj && !U_KORVA::ValidaCNPJ(DataSet.FieldByName("CNPJ_EPEF").AsString()))
        Recusa("CNPJ Inválido. Por favor, verifique!");
    // Null is tested apart from zero to give its own message. A new record left at its default 0
    // passes this test and is refused by the next one.
    if (DataSet.FieldByName("VALOR_CONTRATO").IsNull())
        Recusa("É necessário informar o Valor Contrato. Por favor, verifique!");
    if (DataSet.FieldByName("VALOR_CONTRATO").AsFloat() <= 0)
        Recusa("É necessário que o Valor Contrato seja Maior que Zero. Por favor, verifique!");
}
