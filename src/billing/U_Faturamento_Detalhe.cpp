#include "billing/U_Faturamento_Detalhe.h"

#include <string>

#include "db/DataSource.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

TF_Faturamento_Detalhe* F_Faturamento_Detalhe = nullptr;

TF_Faturamento_Detalhe::TF_Faturamento_Detalhe(rtl::TComponent* AOwner) : TF_Single_Form(AOwner) {
    using namespace vcl;
    SetName("F_Faturamento_Detalhe");
    SetCaption("Detalhe do Romaneio");
    Position = poScreenCenter;
    ClientWidth = 900;
    ClientHeight = 420;
    ClearOnFree(F_Faturamento_Detalhe);

    b_volta_expedicao = Make<TcxButton>(this, ToolBar1, "b_volta_expedicao")
                            .Caption("&Voltar para Expedição")
                            .Hint("Continuar Expedição")
                            .ShowHint(true)
                            .Size(150, 26);

    Q_Pedido = Make<db::TQuery>(this, "Q_Pedido");
    Q_Pedido->SetDatabaseName("Data_Base");
    for (const char* l : {
             "SELECT /*PRG# 7843*/ P.SEQUENCIAL_ROMANEIO, P.NUMERO_PEDIDO, P.SEQUENCIAL_PEDIDO, P.ORDEM_CARREGAMENTO,",
             "       P.DATA_EMISSAO, P.DATA_CHEGADA, P.CODIGO_CLIENTE, C.RAZAO_SOCIAL,",
             "       P.CODIGO_REPRESENTANTE, RP.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, P.SITUACAO, P.EXPEDIDO,",
             "       DECODE(P.SITUACAO, 'A', 'ABERTO', 'E', 'EXPEDIDO', 'F', 'FATURADO', 'CA', 'CANCELADO') SITUACAO_PEDIDO",
             "  FROM KORVA_VEN.PEDIDO P, KORVA_FIN.CLIENTE C, KORVA_FIN.REPRESENTANTE RP, KORVA_VEN.ROMANEIO RO",
             " WHERE C.CODIGO_CLIENTE(+) = P.CODIGO_CLIENTE",
             "   AND RP.CODIGO_REPRESENTANTE(+) = P.CODIGO_REPRESENTANTE",
             "   AND RO.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO",
             "   AND ((NVL((SELECT PA.FRETE_ROMANEIO_MESTRE FROM KORVA_VEN.PARAMETROS PA, KORVA_VEN.ROMANEIO RX",
             "               WHERE RX.SEQUENCIAL_ROMANEIO = :sequencial_romaneio",
             "                 AND PA.CODIGO_EMPRESA = RX.CODIGO_EMPRESA), 0) <> 1",
             "         AND (RO.SEQUENCIAL_ROMANEIO = :sequencial_romaneio",
             "              OR RO.SEQUENCIAL_ROMANEIO_MESTRE = :sequencial_romaneio))",
             "     OR (NVL((SELECT PA.FRETE_ROMANEIO_MESTRE FROM KORVA_VEN.PARAMETROS PA, KORVA_VEN.ROMANEIO RX",
             "               WHERE RX.SEQUENCIAL_ROMANEIO = :sequencial_romaneio",
             "                 AND PA.CODIGO_EMPRESA = RX.CODIGO_EMPRESA), 0) = 1",
             "         AND NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE, RO.SEQUENCIAL_ROMANEIO) IN",
             "             (SELECT R1.SEQUENCIAL_ROMANEIO FROM KORVA_VEN.ROMANEIO R1",
             "               WHERE R1.SEQUENCIAL_ROMANEIO_MESTRE = :sequencial_romaneio",
             "              UNION",
             "              SELECT NVL(R2.SEQUENCIAL_ROMANEIO_MESTRE, R2.SEQUENCIAL_ROMANEIO) FROM KORVA_VEN.ROMANEIO R2",
             "               WHERE R2.SEQUENCIAL_ROMANEIO = :sequencial_romaneio)))",
             " ORDER BY P.ORDEM_CARREGAMENTO, P.SEQUENCIAL_ROMANEIO, P.SEQUENCIAL_PEDIDO"})
        Q_Pedido->SQL().Add(l);
    DS_Pedido = Make<db::TDataSource>(this, "DS_Pedido");
    DS_Pedido->SetDataSet(Q_Pedido);

    Q_ContinuarExpedicao = Make<db::TQuery>(this, "Q_ContinuarExpedicao");
    Q_ContinuarExpedicao->SetDatabaseName("Data_Base");
    for (const char* l : {"BEGIN", "  UPDATE /*PRG #7843*/ korva_ven.pedido", "     SET EXPEDIDO = 0",
                          "   WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;", "  COMMIT;", "END;"})
        Q_ContinuarExpedicao->SQL().Add(l);

    cxGrid1 = Make<TcxGrid>(this, this, "cxGrid1").Align(alClient);
    cxGrid1DBTableView1 = Make<TcxGridDBTableView>(this, cxGrid1, "cxGrid1DBTableView1");
    cxGrid1DBTableView1->DataController.SetDataSource(DS_Pedido);
    cxGrid1DBTableView1->DataController.KeyFieldNames = "SEQUENCIAL_PEDIDO";
    cxGrid1DBTableView1->OptionsData.Editing = false;
    const std::pair<const char*, const char*> colunas[] = {
        {"Romaneio", "SEQUENCIAL_ROMANEIO"},  {"Número Pedido", "NUMERO_PEDIDO"},
        {"Sequência", "SEQUENCIAL_PEDIDO"},   {"Data Emissão", "DATA_EMISSAO"},
        {"Data Chegada", "DATA_CHEGADA"},     {"Cliente", "CODIGO_CLIENTE"},
        {"Razão Social", "RAZAO_SOCIAL"},     {"Agente", "CODIGO_REPRESENTANTE"},
        {"Razão Social", "RAZAO_SOCIAL_REPRESENTANTE"}, {"Situação", "SITUACAO_PEDIDO"}};
    for (const auto& [titulo, campo] : colunas) {
        auto* c = Make<TcxGridDBColumn>(this, cxGrid1DBTableView1, std::string("cxGrid1DBTableView1") + campo)
                      .Set(&TcxGridColumn::Caption, std::string(titulo))
                      .Get();
        c->DataBinding.FieldName = campo;
    }
    cxGrid1Level1 = Make<TcxGridLevel>(this, cxGrid1, "cxGrid1Level1");
    cxGrid1Level1->SetGridView(cxGrid1DBTableView1);

    OnShow = rtl::Bind(this, &TF_Faturamento_Detalhe::FormShow);
    Q_Pedido->AfterScroll = rtl::Bind(this, &TF_Faturamento_Detalhe::Q_PedidoAfterScroll);
    Q_Pedido->AfterOpen = rtl::Bind(this, &TF_Faturamento_Detalhe::Q_PedidoAfterScroll);
    b_volta_expedicao->OnClick = rtl::Bind(this, &TF_Faturamento_Detalhe::b_volta_expedicaoClick);
}

void TF_Faturamento_Detalhe::FormShow(rtl::TObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    b_volta_expedicao->SetVisible(rtl::VarToStr(U_KORVA::RetornaConfiguracao("FORMA_FATURAMENTO")) == "P");
    Q_PedidoAfterScroll(*Q_Pedido);
}

void TF_Faturamento_Detalhe::Q_PedidoAfterScroll(db::TDataSet& DataSet) {
    if (!b_volta_expedicao->Visible()) return;
    const bool linha = DataSet.Active() && !DataSet.IsEmpty();
    b_volta_expedicao->SetEnabled(linha && DataSet.FieldByName("SITUACAO").AsString() != "C" &&
                                  !DataSet.FieldByName("EXPEDIDO").IsNull() &&
                                  DataSet.FieldByName("EXPEDIDO").AsFloat() != 0);
}

void TF_Faturamento_Detalhe::b_volta_expedicaoClick(rtl::TObject*) {
    if (!Q_Pedido->Active() || Q_Pedido->IsEmpty()) return;
    if (Q_Pedido->FieldByName("SITUACAO").AsString() == "F") {
        vcl::MessageDlg("ATENÇÃO: É necessário desfazer o faturamento deste pedido antes de voltar para expedição.!",
                        vcl::mtInformation, {vcl::mbOK}, 0);
        return;
    }
    const rtl::Variant pedido = Q_Pedido->FieldByName("SEQUENCIAL_PEDIDO").Value();
    Q_ContinuarExpedicao->ParamByName("SEQUENCIAL_PEDIDO").SetValue(pedido);
    Q_ContinuarExpedicao->ExecSQL();
    Q_Pedido->Close();
    Q_Pedido->Open();
    Q_Pedido->Locate("SEQUENCIAL_PEDIDO", pedido);
}
