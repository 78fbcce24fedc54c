/*
 * Lets the user list, add, change and delete the delivery dates of one order, all inside one
 * database transaction. The opener fills in the order, customer and issue date first; showing the
 * form loads the list and begins the transaction. The buttons drive the list query, whose insert
 * and post events fill new rows, check the date, write each accepted row at once and read the list
 * again. Leaving or closing rolls the transaction back, while confirming commits it and then
 * rewrites the order's numbered distribution columns from the list, in date order.
 */
#include "sales/U_DigitacaoPedidoDetalheDistribuicaoFilho.h"

#include <string>

#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "sales/U_DigitacaoPedidoDetalhesRedeLojas.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

TF_DigitacaoPedidoDetalheDistribuicaoFilho* F_DigitacaoPedidoDetalheDistribuicaoFilho = nullptr;

namespace U_DigitacaoPedidoDetalheDistribuicaoFilho {

// Appends to whatever SQL the query holds, so it must come in empty. Both analytic columns are
// worked out over the whole result: with three delivery dates the rows get ORDEM_ENTREGA 1, 2 and
// 3, and each carries MAIOR_ENTREGA 3, so the count can be read from whichever row is current.
void SqlEntregas(db::TQuery& Query) {
    Query.SetDatabaseName("Data_Base");
    for (const char* l : {
             "SELECT /*PRG#270*/ ROW_NUMBER() OVER (ORDER BY E.DATA_ENTREGA) ORDEM_ENTREGA,",
             "       E.ID_PEDIDO_DISTR_REDE_ENTREGA, E.SEQUENCIAL_PEDIDO, E.DATA_ENTREGA, P.CODIGO_CLIENTE,",
             "       SUBSTR(KORVA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(P.CODIGO_CLIENTE, P.CODIGO_EMPRESA), 1, 60)",
             "         NOME_CLIENTE,",
             "       COUNT(*) OVER () MAIOR_ENTREGA",
             "  FROM KORVA_VEN.PEDIDO_DISTRIB_REDE_ENTREGA E, KORVA_VEN.PEDIDO P, KORVA_FIN.CLIENTE C",
             " WHERE E.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
             "   AND P.SEQUENCIAL_PEDIDO = E.SEQUENCIAL_PEDIDO",
             "   AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
             " ORDER BY ORDEM_ENTREGA",
         })
        Query.SQL().Add(l);
}

}  // namespace U_DigitacaoPedidoDetalheDistribuicaoFilho

namespace {

// Shows the message, then throws EAbort, which the VCL treats as silent, so the user sees one box
// and not two. It does not return: the checks in Q_EntregasBeforePost count on that to stop before
// they use a bad value.
void Erro(const std::string& mensagem) {
    vcl::MessageDlg(mensagem, vcl::mtError, {vcl::mbOK}, 0);
    throw rtl::EAbort();
}

std::string Data(rtl::TDateTime d) { return rtl::FormatDateTime("dd/mm/yyyy", d); }

}  // namespace

TF_DigitacaoPedidoDetalheDistribuicaoFilho::TF_DigitacaoPedidoDetalheDistribuicaoFilho(rtl::TComponent* AOwner)
    : TF_Single_Form5(AOwner) {
    using namespace vcl;
    SetName("F_DigitacaoPedidoDetalheDistribuicaoFilho");
    SetCaption("Distribuição Pedidos Filhos - Entregas");
    Position = poScreenCenter;
    ClientWidth = 620;
    ClientHeight = 400;
    ClearOnFree(F_DigitacaoPedidoDetalheDistribuicaoFilho);

    B_Confirma = Make<TSpeedButton>(this, ToolBar1, "B_Confirma").Caption("&Confirma").Hint("Fechar a tela")
                     .ShowHint(true).Size(75, 26);
    B_Confirma->Tag = 0;
    B_Sair->Tag = 1;
    U_KORVA::OrdenaBotoesToolBar(ToolBar1);
    pnlBotoes = Make<TPanel>(this, this, "pnlBotoes").Align(alRight).Width(76);
    auto botao = [&](const char* nome, const char* titulo, const char* dica, int topo) {
        return Make<TSpeedButton>(this, pnlBotoes, nome).Caption(titulo).Hint(dica).ShowHint(true)
            .Bounds(4, topo, 68, 26).Get();
    };
    B_Adiciona = botao("B_Adiciona", "Incluir", "Inclui Itens Pedido", 4);
    B_Altera = botao("B_Altera", "Alterar", "Altera Itens Pedido", 32);
    B_Exclui = botao("B_Exclui", "Excluir", "Exclui Itens Pedido", 60);

    Q_Entregas = Make<db::TQuery>(this, "Q_Entregas");
    U_DigitacaoPedidoDetalheDistribuicaoFilho::SqlEntregas(*Q_Entregas);
    // With cached updates a Post or Delete stays in memory until GravaEReabre applies it. The list
    // comes from a join, so the writes go through UPD_Entregas, which names the one table to
    // change.
    Q_Entregas->SetCachedUpdates(true);
    UPD_Entregas = Make<db::TUpdateSQL>(this, "UPD_Entregas");
    UPD_Entregas->InsertSQL().Add("INSERT INTO KORVA_VEN.PEDIDO_DISTRIB_REDE_ENTREGA");
    UPD_Entregas->InsertSQL().Add("  (ID_PEDIDO_DISTR_REDE_ENTREGA, SEQUENCIAL_PEDIDO, DATA_ENTREGA)");
    UPD_Entregas->InsertSQL().Add("VALUES (:ID_PEDIDO_DISTR_REDE_ENTREGA, :SEQUENCIAL_PEDIDO, :DATA_ENTREGA)");
    UPD_Entregas->ModifySQL().Add("UPDATE KORVA_VEN.PEDIDO_DISTRIB_REDE_ENTREGA");
    UPD_Entregas->ModifySQL().Add("   SET DATA_ENTREGA = :DATA_ENTREGA");
    UPD_Entregas->ModifySQL().Add(" WHERE ID_PEDIDO_DISTR_REDE_ENTREGA = :OLD_ID_PEDIDO_DISTR_REDE_ENTREGA");
    UPD_Entregas->DeleteSQL().Add("DELETE FROM KORVA_VEN.PEDIDO_DISTRIB_REDE_ENTREGA");
    UPD_Entregas->DeleteSQL().Add(" WHERE ID_PEDIDO_DISTR_REDE_ENTREGA = :OLD_ID_PEDIDO_DISTR_REDE_ENTREGA");
    Q_Entregas->SetUpdateObject(UPD_Entregas);
    DS_Entregas = Make<db::TDataSource>(this, "DS_Entregas");
    DS_Entregas->SetDataSet(Q_Entregas);

    cxGridEntregas = Make<TcxGrid>(this, this, "cxGridEntregas").Align(alClient);
    cxGridEntregasDBTV = Make<TcxGridDBTableView>(this, cxGridEntregas, "cxGridEntregasDBTV");
    Make<TcxGridLevel>(this, cxGridEntregas, "cxGridEntregasLevel1")->SetGridView(cxGridEntregasDBTV);
    cxGridEntregasDBTV->DataController.SetDataSource(DS_Entregas);
    // Rows are added and deleted by the side buttons alone, where the limit of 50 and the
    // confirmation are checked; the grid's own keys would pass both by.
    cxGridEntregasDBTV->OptionsData.Inserting = false;
    cxGridEntregasDBTV->OptionsData.Deleting = false;
    cxGridEntregasDBTV->OptionsView.GroupByBox = false;
    const struct {
        const char* Campo;
        const char* Titulo;
        int Largura;
    } colunas[] = {{"ORDEM_ENTREGA", "Entrega", 60},
                   {"CODIGO_CLIENTE", "Cliente", 70},
                   {"NOME_CLIENTE", "Razão Social", 280},
                   {"DATA_ENTREGA", "Data Entrega", 100}};
    for (const auto& c : colunas) {
        auto* col = Make<TcxGridDBColumn>(this, cxGridEntregasDBTV, std::string("cxGridEntregasDBTV") + c.Campo)
                        .Set(&TcxGridColumn::Caption, std::string(c.Titulo))
                        .Set(&TcxGridColumn::Width, c.Largura)
                        .Set(&TcxGridColumn::HeaderAlignmentHorz, taCenter)
                        .Get();
        col->DataBinding.FieldName = c.Campo;
        col->Options.Editing = false;
        if (std::string(c.Campo) == "DATA_ENTREGA") cxGridEntregasDBTVDATA_ENTREGA = col;
    }
    cxGridEntregasDBTVDATA_ENTREGA->Options.Editing = true;
    cxGridEntregasDBTVDATA_ENTREGA->SetPropertiesClass<TcxDateEditProperties>().SaveTime = false;

    OnShow = rtl::Bind(this, &TF_DigitacaoPedidoDetalheDistribuicaoFilho::FormShow);
    // Covers a form closed without its buttons. After a confirm no transaction is open, and
    // DesfazTransacao then does nothing.
    OnClose = [this](rtl::TObject*, TCloseAction&) { DesfazTransacao(); };
    B_Sair->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheDistribuicaoFilho::B_SairClick);
    B_Confirma->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheDistribuicaoFilho::B_ConfirmaClick);
    B_Adiciona->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheDistribuicaoFilho::B_AdicionaClick);
    B_Altera->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheDistribuicaoFilho::B_AlteraClick);
    B_Exclui->OnClick = rtl::Bind(this, &TF_DigitacaoPedidoDetalheDistribuicaoFilho::B_ExcluiClick);
    Q_Entregas->AfterInsert = rtl::Bind(this, &TF_DigitacaoPedidoDetalheDistribuicaoFilho::Q_EntregasAfterInsert);
    Q_Entregas->BeforePost = rtl::Bind(this, &TF_DigitacaoPedidoDetalheDistribuicaoFilho::Q_EntregasBeforePost);
    Q_Entregas->AfterPost = rtl::Bind(this, &TF_DigitacaoPedidoDetalheDistribuicaoFilho::Q_EntregasAfterPost);
}

void TF_DigitacaoPedidoDetalheDistribuicaoFilho::FormShow(rtl::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    Q_Entregas->Close();
    Q_Entregas->ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(FSequencialPedido);
    Q_Entregas->Open();
    // A transaction already running is joined, not nested, so the commit or rollback of this
    // dialog ends that one too.
    if (db::TDatabase* banco = Q_Entregas->Database(); banco && !banco->InTransaction()) banco->StartTransaction();
}

void TF_DigitacaoPedidoDetalheDistribuicaoFilho::B_AdicionaClick(rtl::TObject*) {
    if (Q_Entregas->RecordCount() > 49) {
        vcl::MessageDlg("Atenção! É permitido gerar no máximo 50 entregas por pedido", vcl::mtError, {vcl::mbOK}, 0);
        return;
    }
    // The new delivery is numbered after those listed.
    maiorEntrega_ = Q_Entregas->IsEmpty() ? 0 : Q_Entregas->FieldByName("MAIOR_ENTREGA").AsFloat();
    // Append leaves the cursor on a blank row and fires Q_EntregasAfterInsert, so the count has to
    // be read before it.
    Q_Entregas->Append();
}

// The key is set as soon as the row exists because the duplicate check compares by it: with a null
// id the <> test would match no row and a repeated date would pass. Customer and delivery number
// are for display, as the insert statement does not write them; the number is provisional, three
// listed rows giving 4 until the reopened list counts by date.
void TF_DigitacaoPedidoDetalheDistribuicaoFilho::Q_EntregasAfterInsert(db::TDataSet& DataSet) {
    DataSet.FieldByName("ID_PEDIDO_DISTR_REDE_ENTREGA")
        .SetAsFloat(U_KORVA::RetornaSequencia("KORVA_VEN.SQ_PEDIDO_DISTR_REDE_ENTREGA"));
    DataSet.FieldByName("SEQUENCIAL_PEDIDO").SetAsFloat(FSequencialPedido);
    DataSet.FieldByName("CODIGO_CLIENTE").SetAsFloat(FCodigoCliente);
    DataSet.FieldByName("NOME_CLIENTE").SetAsString(FNomeCliente);
    DataSet.FieldByName("ORDEM_ENTREGA").SetAsFloat(maiorEntrega_ + 1);
}

void TF_DigitacaoPedidoDetalheDistribuicaoFilho::B_AlteraClick(rtl::TObject*) {
    // On an empty dataset Edit turns into an insert, which would skip B_AdicionaClick and its
    // count.
    if (!Q_Entregas->IsEmpty()) Q_Entregas->Edit();
}

// A failed check throws, so nothing is posted and the row stays in edit for correction. Null is
// tested first, since the later checks need a real date.
void TF_DigitacaoPedidoDetalheDistribuicaoFilho::Q_EntregasBeforePost(db::TDataSet& DataSet) {
    const db::TField& data = DataSet.FieldByName("DATA_ENTREGA");
    if (data.IsNull()) Erro("Atenção é obrigatório informar a Data de Entrega");
    const rtl::TDateTime entrega = data.AsDateTime();
    if (entrega < FDataEmissaoPedido)
        Erro("Atenção! A Data de Entrega " + Data(entrega) + " não pode ser menor que a data de Emissão " +
             Data(FDataEmissaoPedido) + ".");
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT 1 FROM KORVA_VEN.PEDIDO_DISTRIB_REDE_ENTREGA WHERE DATA_ENTREGA = :DATA_ENTREGA AND "
                "ID_PEDIDO_DISTR_REDE_ENTREGA <> :ID_PEDIDO_DISTR_REDE_ENTREGA AND SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
    q.ParamByName("DATA_ENTREGA").SetAsDateTime(rtl::DateOf(entrega));
    // The row's own id is left out, or a changed row written earlier would be taken as its own
    // duplicate.
    q.ParamByName("ID_PEDIDO_DISTR_REDE_ENTREGA").SetValue(DataSet.FieldByName("ID_PEDIDO_DISTR_REDE_ENTREGA").Value());
    q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(FSequencialPedido);
    q.Open();
    if (!q.IsEmpty()) Erro("Atenção! A Data de Entrega " + Data(entrega) + " já foi cadastrada. Por favor verifique.");
}

void TF_DigitacaoPedidoDetalheDistribuicaoFilho::Q_EntregasAfterPost(db::TDataSet&) { GravaEReabre(); }

void TF_DigitacaoPedidoDetalheDistribuicaoFilho::GravaEReabre() {
    Q_Entregas->ApplyUpdates();
    // CommitUpdates only empties the cache of changes already applied; the database transaction
    // stays open. If ApplyUpdates throws, this is not reached and the list is not reread.
    Q_Entregas->CommitUpdates();
    Q_Entregas->Close();
    Q_Entregas->Open();
}

void TF_DigitacaoPedidoDetalheDistribuicaoFilho::B_ExcluiClick(rtl::TObject*) {
    if (Q_Entregas->IsEmpty()) return;
    if (vcl::MessageDlg("Deseja excluir registro?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, 0) != vcl::mrYes)
        return;
    // Delete fires no AfterPost, so the write and reread are called here by hand.
    Q_Entregas->Delete();
    GravaEReabre();
}

void TF_DigitacaoPedidoDetalheDistribuicaoFilho::DesfazTransacao() {
    db::TDatabase* banco = Q_Entregas->Database();
    if (banco && banco->InTransaction()) banco->Rollback();
}

void TF_DigitacaoPedidoDetalheDistribuicaoFilho::B_SairClick(rtl::TObject* Sender) {
    DesfazTransacao();
    TF_Single_Form5::B_SairClick(Sender);
}

void TF_DigitacaoPedidoDetalheDistribuicaoFilho::B_ConfirmaClick(rtl::TObject* Sender) {
    using U_DigitacaoPedidoDetalhesRedeLojas::kColunasDistribuicao;
    // A row still being typed is posted first, so its date is checked too; a refused date throws
    // out of here with nothing committed.
    if (Q_Entregas->State() == db::dsInsert || Q_Entregas->State() == db::dsEdit) Q_Entregas->Post();
    // Without earlier quantities the question is skipped. An answer other than yes counts as
    // leaving, which rolls back the dates typed as well.
    if (FPossuiDistribuicao &&
        vcl::MessageDlg("O Pedido já possui quantidades distribução para algumas datas de entregas. Deseja "
                        "prosseguir? \r\nEste processo irá limpar as quantidades anteriores.",
                        vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, 0) != vcl::mrYes) {
        B_SairClick(Sender);
        return;
    }
    if (db::TDatabase* banco = Q_Entregas->Database(); banco && banco->InTransaction()) banco->Commit();
    Q_Entregas->Close();
    Q_Entregas->Open();
    // Column k is the k-th delivery in date order; the columns past the
    // last delivery name nothing. Each statement stands alone.
    auto coluna = [&](int k, bool comCliente) {
        const std::string n = std::to_string(k);
        db::TQuery q(nullptr);
        q.SetDatabaseName("Data_Base");
        // The column number is part of a name and cannot be a parameter, so it is joined into the
        // text; it comes from the loop counter, while the values are bound.
        q.SQL().Add("UPDATE KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE SET CODIGO_CLIENTE_" + n +
                    (comCliente ? " = :CODIGO_CLIENTE" : " = NULL") + ", QUANTIDADE_" + n + " = NULL" +
                    U_DigitacaoPedidoDetalhesRedeLojas::kItensDoPedido);
        if (comCliente) q.ParamByName("CODIGO_CLIENTE").SetAsFloat(FCodigoCliente);
        q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(FSequencialPedido);
        q.ExecSQL();
    };
    int k = 1;
    // With three deliveries this loop fills columns 1 to 3 and leaves k at 4; the next one goes on
    // from there and clears the rest up to kColunasDistribuicao.
    for (Q_Entregas->First(); !Q_Entregas->Eof() && k <= kColunasDistribuicao; Q_Entregas->Next()) coluna(k++, true);
    for (; k <= kColunasDistribuicao; ++k) coluna(k, false);
    TF_Single_Form5::B_SairClick(Sender);
}
