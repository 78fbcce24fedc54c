// Items shipped without the bar-code reader: the simplified list of the
// "OUTR" line of business, where the gross weight and quantity shipped are
// typed and the packaging comes off, and the weighing's net weight copied
// into an item of the full list.
#include <string>
#include <vector>

#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/detail/Campos.h"
#include "billing/detail/Dialogos.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

void TF_Faturamento_Detalhe_Romaneio::CriaSemLeitor() {
    using namespace vcl;
    using Self = TF_Faturamento_Detalhe_Romaneio;
    Q_ItensSemLeitorHolvar = billing_detail::ConsultaNomeada(this, "Q_ItensSemLeitorHolvar", {
        "SELECT /*PRG#4407*/ ip.sequencial_pedido, ip.sequencial_item_pedido, pr.codigo_produto,",
        "       pr.descricao descricao_produto, ip.tipo_unidade_medida,",
        "       decode(ip.tipo_unidade_medida, 'P', 'KG', 'U', 'PC', 'L', 'LT', '-') desc_unidade_medida,",
        "       ip.quantidade quantidade_pedido, ip.expedido, ip.quantidade_expedido quantidade_expedida,",
        "       ip.quantidade_peso peso_expedido,",
        "       CAST(nvl(ip.quantidade_expedido, 0) * nvl(e.peso, 0) AS NUMBER(15,3)) peso_embalagem,",
        "       CAST(nvl(ip.quantidade_peso, 0) + nvl(ip.quantidade_expedido, 0) * nvl(e.peso, 0)",
        "            AS NUMBER(15,3)) peso_bruto",
        "  FROM korva_ven.item_pedido ip, korva_ven.pedido p, korva_ven.produto pr, korva_ven.embalagem e",
        " WHERE p.sequencial_romaneio = :sequencial_romaneio",
        "   AND ip.sequencial_pedido = p.sequencial_pedido",
        "   AND ip.modo_embarque = 'B'",
        "   AND pr.sequencial_produto = ip.sequencial_produto",
        "   AND e.id_embalagem (+) = pr.id_embalagem",
        " ORDER BY ip.sequencial_item_pedido",
    });
    Q_ItensSemLeitorHolvar->SetCachedUpdates(true);
    // The list's own statement; the rows are written by their post instead.
    UPD_ItensSemLeitorHolvar = Make<db::TUpdateSQL>(this, "UPD_ItensSemLeitorHolvar");
    for (const char* l : {"UPDATE /*PRG#4407*/ KORVA_VEN.ITEM_PEDIDO",
                          "   SET QUANTIDADE_PESO = :PESO_EXPEDIDO, QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDA,",
                          "       QUANTIDADE_FATURAR = :QUANTIDADE_EXPEDIDA, QUANTIDADE_PESO_BRUTO = :PESO_BRUTO, EXPEDIDO = 1",
                          " WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO"})
        UPD_ItensSemLeitorHolvar->ModifySQL().Add(l);
    Q_ItensSemLeitorHolvar->SetUpdateObject(UPD_ItensSemLeitorHolvar);
    DS_ItensSemLeitorHolvar = Make<db::TDataSource>(this, "DS_ItensSemLeitorHolvar");
    DS_ItensSemLeitorHolvar->SetDataSet(Q_ItensSemLeitorHolvar);
    Q_ItensSemLeitorHolvar->AfterOpen = rtl::Bind(this, &Self::Q_ItensSemLeitorHolvarAfterOpen);
    Q_ItensSemLeitorHolvar->BeforeInsert = rtl::Bind(this, &Self::Q_ItensSemLeitorHolvarBeforeInsert);
    Q_ItensSemLeitorHolvar->BeforePost = rtl::Bind(this, &Self::Q_ItensSemLeitorHolvarBeforePost);
    Q_ItensSemLeitorHolvar->AfterPost = rtl::Bind(this, &Self::Q_ItensSemLeitorHolvarAfterPost);

    Q_TotalItensHolvar = billing_detail::ConsultaNomeada(this, "Q_TotalItensHolvar", {
        "SELECT /*PRG#4407*/",
        "       NVL(SUM(DECODE(IP.TIPO_UNIDADE_MEDIDA, 'P', IP.QUANTIDADE, 0)), 0) QUANTIDADE_PEDIDO_PESO,",
        "       NVL(SUM(DECODE(IP.TIPO_UNIDADE_MEDIDA, 'P', 0, IP.QUANTIDADE)), 0) QUANTIDADE_PEDIDO_UND,",
        "       (SELECT NVL(SUM(L.PESO), 0) FROM KORVA_VEN.ITEM_PEDIDO_LOTE L, KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PEDIDO P2",
        "         WHERE P2.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND I.SEQUENCIAL_PEDIDO = P2.SEQUENCIAL_PEDIDO",
        "           AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO) QUANTIDADE_EXPEDIDO_PESO,",
        "       (SELECT NVL(SUM(L.QUANTIDADE), 0) FROM KORVA_VEN.ITEM_PEDIDO_LOTE L, KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PEDIDO P2",
        "         WHERE P2.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND I.SEQUENCIAL_PEDIDO = P2.SEQUENCIAL_PEDIDO",
        "           AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO) QUANTIDADE_EXPEDIDO_UND",
        "  FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PEDIDO P",
        " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        "   AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
    });
    Q_TotalItensHolvar->AfterOpen = rtl::Bind(this, &Self::Q_TotalItensHolvarAfterOpen);
    DS_TotalItensHolvar = Make<db::TDataSource>(this, "DS_TotalItensHolvar");
    DS_TotalItensHolvar->SetDataSet(Q_TotalItensHolvar);

    Q_Pedido = billing_detail::ConsultaNomeada(this, "Q_Pedido", {
        "SELECT /*PRG#4407*/ P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.ORDEM_CARREGAMENTO, P.OBSERVACAO, P.EXPEDIDO",
        "  FROM KORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
    });
    Q_Pedido->SetCachedUpdates(true);
    Upd_Pedido = Make<db::TUpdateSQL>(this, "Upd_Pedido");
    for (const char* l : {"UPDATE /*PRG#4407*/ KORVA_VEN.PEDIDO",
                          "   SET SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO, NUMERO_PEDIDO = :NUMERO_PEDIDO,",
                          "       ORDEM_CARREGAMENTO = :ORDEM_CARREGAMENTO, OBSERVACAO = :OBSERVACAO, EXPEDIDO = :EXPEDIDO",
                          " WHERE SEQUENCIAL_PEDIDO = :OLD_SEQUENCIAL_PEDIDO"})
        Upd_Pedido->ModifySQL().Add(l);
    Q_Pedido->SetUpdateObject(Upd_Pedido);
    DS_Pedido = Make<db::TDataSource>(this, "DS_Pedido");
    DS_Pedido->SetDataSet(Q_Pedido);
    Q_VerificaItensSemLeitorHolvar = billing_detail::ConsultaNomeada(this, "Q_VerificaItensSemLeitorHolvar", {});

    // The simplified page: the list and its totals.
    auto* totais = Make<TPanel>(this, TabPedidoSemLeitorHolvar, "pnlTotalItensHolvar").Align(alBottom).Height(44).Get();
    auto total = [&](TDBText*& t, const char* nome, const char* campo, int x, int y) {
        t = Make<TDBText>(this, totais, nome).Bounds(x, y, 110, 15);
        t->SetDataSource(DS_TotalItensHolvar);
        t->SetDataField(campo);
    };
    Make<TLabel>(this, totais, "lblTotalHolvar").Caption("Total").Pos(8, 4);
    Make<TLabel>(this, totais, "lblTotalHolvarUnd").Caption("Und").Pos(80, 4);
    Make<TLabel>(this, totais, "lblTotalHolvarPeso").Caption("Peso").Pos(200, 4);
    total(txtTotalPedidoUnd, "txtTotalPedidoUnd", "QUANTIDADE_PEDIDO_UND", 80, 22);
    total(txtTotalPedidoPeso, "txtTotalPedidoPeso", "QUANTIDADE_PEDIDO_PESO", 200, 22);
    total(txtTotalExpedidoUnd, "txtTotalExpedidoUnd", "QUANTIDADE_EXPEDIDO_UND", 320, 22);
    total(txtTotalExpedidoPeso, "txtTotalExpedidoPeso", "QUANTIDADE_EXPEDIDO_PESO", 440, 22);
    dbgItensSemLeitorHolvar = Make<TcxGrid>(this, TabPedidoSemLeitorHolvar, "dbgItensSemLeitorHolvar").Align(alClient);
    dbgItensSemLeitorHolvarDBTableView1 =
        Make<TcxGridDBTableView>(this, dbgItensSemLeitorHolvar, "dbgItensSemLeitorHolvarDBTableView1");
    dbgItensSemLeitorHolvarLevel1 = Make<TcxGridLevel>(this, dbgItensSemLeitorHolvar, "dbgItensSemLeitorHolvarLevel1");
    dbgItensSemLeitorHolvarLevel1->SetGridView(dbgItensSemLeitorHolvarDBTableView1);
    dbgItensSemLeitorHolvarDBTableView1->DataController.SetDataSource(DS_ItensSemLeitorHolvar);
    dbgItensSemLeitorHolvarDBTableView1->DataController.KeyFieldNames = "SEQUENCIAL_ITEM_PEDIDO";
    dbgItensSemLeitorHolvarDBTableView1->OptionsData.Inserting = false;
    dbgItensSemLeitorHolvarDBTableView1->OptionsData.Deleting = false;
    const struct {
        const char* Campo;
        const char* Titulo;
        int Largura;
        bool Editavel;
    } colunas[] = {
        {"SEQUENCIAL_PEDIDO", "Pedido", 70, false},       {"CODIGO_PRODUTO", "Produto", 70, false},
        {"DESCRICAO_PRODUTO", "Descrição", 240, false},   {"DESC_UNIDADE_MEDIDA", "Und.", 40, false},
        {"QUANTIDADE_PEDIDO", "Qtd. Pedido", 90, false},  {"PESO_BRUTO", "Expedido (Kg)", 90, true},
        {"QUANTIDADE_EXPEDIDA", "Quantidade", 80, true}, {"PESO_EMBALAGEM", "Peso Embalagem", 90, false},
    };
    for (const auto& c : colunas) {
        auto* col = Make<TcxGridDBColumn>(this, dbgItensSemLeitorHolvarDBTableView1,
                                          std::string("dbgItensSemLeitorHolvarDBTableView1") + c.Campo)
                        .Set(&TcxGridColumn::Caption, std::string(c.Titulo))
                        .Set(&TcxGridColumn::Width, c.Largura)
                        .Get();
        col->DataBinding.FieldName = c.Campo;
        col->Options.Editing = c.Editavel;
    }

    // "Obter Peso" of the full list.
    if (auto* topo = dynamic_cast<TWinControl*>(FindComponent("pnlImportarPesos")))
        btnObterPeso = Make<TSpeedButton>(this, topo, "btnObterPeso").Caption("Obter Peso").Bounds(140, 1, 90, 24);
    else
        btnObterPeso = Make<TSpeedButton>(this, TabPedidoSemLeitor, "btnObterPeso").Caption("Obter Peso");
    btnObterPeso->OnClick = rtl::Bind(this, &Self::btnObterPesoClick);
}

// The count of an order's rows of the list and how many are expedited,
// over the list's own statement.
void TF_Faturamento_Detalhe_Romaneio::MontaVerificaItensSemLeitor() {
    db::TQuery& q = *Q_VerificaItensSemLeitorHolvar;
    q.Close();
    q.SQL().Clear();
    q.SQL().Add("SELECT count(1) total,");
    q.SQL().Add("sum(decode(v.expedido, 1, 1, 0)) total_expedido");
    q.SQL().Add("  FROM (" + Q_ItensSemLeitorHolvar->SQL().Text() + ") v  ");
    q.SQL().Add(" WHERE v.sequencial_pedido = :sequencial_pedido");
    q.ParamByName("sequencial_pedido").DataType = db::ftFloat;
}

// ---- the weighing's net weight ----------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::btnObterPesoClick(rtl::TObject*) { obtemPesoPesagem(); }

void TF_Faturamento_Detalhe_Romaneio::obtemPesoPesagem() {
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty()) return;
    auto recusa = [this](const char* texto) {
        vcl::MessageDlg(texto, vcl::mtError, {vcl::mbOK}, 0);
        if (DBEdit13->CanFocus()) DBEdit13->SetFocus();
    };
    if (billing_detail::Vazio(Campo("ID_PESAGEM"))) {
        recusa("Atenção: É necessário informar uma pesagem para poder obter o peso correspondente. Por favor verifique!");
        return;
    }
    rtl::Variant peso =
        U_KORVA::RetornaCampo("KORVA_PEC.PESAGEM", "PESO_LIQUIDO", "ID_PESAGEM", "", Campo("ID_PESAGEM").Value());
    if (peso.IsNullOrEmpty()) {
        recusa("Atenção: A Pesagem informada não foi localizada. Por favor verifique!");
        return;
    }
    if (Q_Item_Pedido->State() != db::dsEdit && Q_Item_Pedido->State() != db::dsInsert) Q_Item_Pedido->Edit();
    Q_Item_Pedido->FieldByName("QUANTIDADE_PESO").SetAsFloat(peso.AsFloat());
    calculaPesoBrutoItem();
}

// ---- the simplified list ------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::Q_ItensSemLeitorHolvarAfterOpen(db::TDataSet& DataSet) {
    billing_detail::Formato(DataSet, {"PESO_BRUTO", "PESO_EXPEDIDO", "PESO_EMBALAGEM"}, ",0.000");
    billing_detail::Formato(DataSet, {"QUANTIDADE_EXPEDIDA"}, ",0");
    DataSet.FieldByName("QUANTIDADE_PEDIDO").OnGetText =
        rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::formataQuantidadeItemSemLeitor);
}

// The list holds the load's items; nothing is added here.
void TF_Faturamento_Detalhe_Romaneio::Q_ItensSemLeitorHolvarBeforeInsert(db::TDataSet&) { rtl::Abort(); }

void TF_Faturamento_Detalhe_Romaneio::Q_ItensSemLeitorHolvarBeforePost(db::TDataSet& DataSet) {
    // The typed figure is the gross weight shipped.
    const double bruto = billing_detail::Numero(DataSet.FieldByName("PESO_BRUTO"));
    DataSet.FieldByName("PESO_EXPEDIDO").SetAsFloat(bruto);
    const double quantidade = billing_detail::Numero(DataSet.FieldByName("QUANTIDADE_EXPEDIDA"));
    if (quantidade <= 0)
        billing_detail::Recusa("Atenção! Quantidade não pode ser menor ou igual a zero. Por favor, verifique!",
                               vcl::mtWarning);
    db::TQuery e;
    billing_detail::Linhas(&e, {"SELECT /*PRG#4407*/ NVL(:quantidade * E.PESO, 0) PESO_EMBALAGEM",
                                "  FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PRODUTO PR, KORVA_VEN.EMBALAGEM E",
                                " WHERE IP.SEQUENCIAL_ITEM_PEDIDO = :sequencial_item_pedido",
                                "   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
                                "   AND E.ID_EMBALAGEM (+) = PR.ID_EMBALAGEM"});
    e.ParamByName("quantidade").SetAsFloat(quantidade);
    e.ParamByName("sequencial_item_pedido").SetValue(DataSet.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value());
    e.Open();
    const double embalagem = e.IsEmpty() ? 0 : billing_detail::Numero(e.FieldByName("PESO_EMBALAGEM"));
    DataSet.FieldByName("PESO_EMBALAGEM").SetAsFloat(embalagem);
    // A gross weight of 0 stores the quantity as both weights. The item
    // counts as expedited, so that its order can be sealed.
    db::TQuery u;
    billing_detail::Linhas(&u, {"UPDATE /*PRG#4407*/ KORVA_VEN.ITEM_PEDIDO",
                                "SET quantidade_peso = decode(:peso, 0, :quantidade, (:peso - :peso_embalagem)), ",
                                "quantidade_expedido = :quantidade, ",
                                "quantidade_faturar = :quantidade, ",
                                "quantidade_peso_bruto = decode(:peso, 0, :quantidade, :peso), ",
                                "expedido = 1 ",
                                "WHERE sequencial_item_pedido = :sequencial_item_pedido"});
    u.ParamByName("peso").SetAsFloat(bruto);
    u.ParamByName("quantidade").SetAsFloat(quantidade);
    u.ParamByName("peso_embalagem").SetAsFloat(embalagem);
    u.ParamByName("sequencial_item_pedido").SetValue(DataSet.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value());
    u.ExecSQL();
    DataSet.FieldByName("EXPEDIDO").SetAsInteger(1);
    Q_TotalItensHolvar->Close();
    Q_TotalItensHolvar->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Campo("SEQUENCIAL_ROMANEIO").AsFloat());
    Q_TotalItensHolvar->Open();
}

// The order is expedited when all of its rows are.
void TF_Faturamento_Detalhe_Romaneio::Q_ItensSemLeitorHolvarAfterPost(db::TDataSet& DataSet) {
    const rtl::Variant pedido = DataSet.FieldByName("SEQUENCIAL_PEDIDO").Value();
    db::TQuery& v = *Q_VerificaItensSemLeitorHolvar;
    if (v.SQL().Count() == 0) MontaVerificaItensSemLeitor();
    v.Close();
    v.ParamByName("sequencial_romaneio").SetAsFloat(Campo("SEQUENCIAL_ROMANEIO").AsFloat());
    v.ParamByName("sequencial_pedido").SetValue(pedido);
    v.Open();
    const bool todos = billing_detail::Numero(v.FieldByName("total")) ==
                       billing_detail::Numero(v.FieldByName("total_expedido"));
    Q_Pedido->Close();
    Q_Pedido->ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido);
    Q_Pedido->Open();
    if (!Q_Pedido->IsEmpty()) {
        Q_Pedido->Edit();
        Q_Pedido->FieldByName("EXPEDIDO").SetAsInteger(todos ? 1 : 0);
        Q_Pedido->Post();
        Q_Pedido->ApplyUpdates();
        Q_Pedido->CommitUpdates();
    }
    reabreItensSemLeitorHolvar();
}

void TF_Faturamento_Detalhe_Romaneio::Q_TotalItensHolvarAfterOpen(db::TDataSet& DataSet) {
    billing_detail::Formato(DataSet, {"QUANTIDADE_PEDIDO_UND"}, ",0");
    billing_detail::Formato(DataSet, {"QUANTIDADE_PEDIDO_PESO", "QUANTIDADE_EXPEDIDO_PESO"}, ",0.000");
    billing_detail::Formato(DataSet, {"QUANTIDADE_EXPEDIDO_UND"}, ",0.00");
}

void TF_Faturamento_Detalhe_Romaneio::formataQuantidadeItemSemLeitor(db::TField& Sender, std::string& Text, bool) {
    if (Sender.IsNull()) {
        Text.clear();
        return;
    }
    const bool peso = Sender.DataSet() && Sender.DataSet()->FieldByName("TIPO_UNIDADE_MEDIDA").AsString() == "P";
    Text = rtl::FormatFloat(peso ? ",0.000" : ",0", Sender.AsFloat());
}

// The row was written by its own statement: its cached change goes and the
// list comes back from the database on the same item.
void TF_Faturamento_Detalhe_Romaneio::reabreItensSemLeitorHolvar() {
    db::TQuery& q = *Q_ItensSemLeitorHolvar;
    const rtl::Variant item =
        q.Active() && !q.IsEmpty() ? q.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value() : rtl::Variant();
    if (q.Active()) q.CancelUpdates();
    q.Close();
    q.ParamByName("sequencial_romaneio").SetAsFloat(Campo("SEQUENCIAL_ROMANEIO").AsFloat());
    q.Open();
    if (!item.IsNullOrEmpty()) q.Locate("SEQUENCIAL_ITEM_PEDIDO", item);
}

void TF_Faturamento_Detalhe_Romaneio::regravaItensSemLeitorHolvar() {
    if (!TabPedidoSemLeitorHolvar->TabVisible()) return;
    reabreItensSemLeitorHolvar();
    Q_TotalItensHolvar->Close();
    Q_TotalItensHolvar->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Campo("SEQUENCIAL_ROMANEIO").AsFloat());
    Q_TotalItensHolvar->Open();
    db::TQuery& q = *Q_ItensSemLeitorHolvar;
    // Each post reopens the list on its row; the walk goes by item.
    std::vector<rtl::Variant> itens;
    for (q.First(); !q.Eof(); q.Next()) itens.push_back(q.FieldByName("SEQUENCIAL_ITEM_PEDIDO").Value());
    for (const rtl::Variant& item : itens) {
        if (!q.Locate("SEQUENCIAL_ITEM_PEDIDO", item)) continue;
        q.Edit();
        q.Post();
    }
    Q_TotalItensHolvar->First();
}
