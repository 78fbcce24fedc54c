#include "billing/U_Faturamento_Consulta_Pedidos.h"

#include <string>

#include "billing/U_Faturamento.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

TF_Faturamento_Consulta_Pedidos* F_Faturamento_Consulta_Pedidos = nullptr;

TF_Faturamento_Consulta_Pedidos::TF_Faturamento_Consulta_Pedidos(rtl::TComponent* AOwner) : TF_Single_Form(AOwner) {
    using namespace vcl;
    SetName("F_Faturamento_Consulta_Pedidos");
    SetCaption("Pedidos");
    Position = poScreenCenter;
    ClientWidth = 860;
    ClientHeight = 400;
    ClearOnFree(F_Faturamento_Consulta_Pedidos);
    B_Sair->Hint = "Sair";
    B_Faturar = Make<TSpeedButton>(this, ToolBar1, "B_Faturar")
                    .Caption("&Faturar")
                    .Hint("Faturar Romaneio e gerar as Notas Fiscais")
                    .ShowHint(true)
                    .Size(80, 26);

    Q_Pedidos = Make<db::TQuery>(this, "Q_Pedidos");
    Q_Pedidos->SetDatabaseName("Data_Base");
    for (const char* l : {
             "SELECT P.SEQUENCIAL_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO, P.CODIGO_CLIENTE, C.RAZAO_SOCIAL,",
             "       P.DATA_EMISSAO, RP.RAZAO_SOCIAL RAZAO_SOCIAL_AGENTE,",
             "       DECODE(P.SITUACAO, 'P', 'Pendente', 'A', 'Aprovado', 'F', 'Faturado', 'C', 'Cancelado',",
             "              'R', 'Reprovado', NULL) SITUACAO,",
             "       1 SEL",
             "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ROMANEIO R, KORVA_FIN.CLIENTE C, KORVA_FIN.REPRESENTANTE RP",
             " WHERE R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO",
             "   AND NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :sequencial_romaneio",
             "   AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
             "   AND RP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE",
             " ORDER BY P.SEQUENCIAL_PEDIDO",
         })
        Q_Pedidos->SQL().Add(l);
    Q_Pedidos->ParamByName("sequencial_romaneio").DataType = db::ftFloat;
    DS_Pedidos = Make<db::TDataSource>(this, "DS_Pedidos");
    DS_Pedidos->SetDataSet(Q_Pedidos);

    cxGrid1 = Make<TcxGrid>(this, this, "cxGrid1").Align(alClient);
    cxGrid1DBTableView1 = Make<TcxGridDBTableView>(this, cxGrid1, "cxGrid1DBTableView1");
    cxGrid1DBTableView1->DataController.SetDataSource(DS_Pedidos);
    cxGrid1DBTableView1->DataController.KeyFieldNames = "SEQUENCIAL_PEDIDO";
    // What is typed in the grid is never stored.
    cxGrid1DBTableView1->OptionsData.Inserting = false;
    cxGrid1DBTableView1->OptionsData.Deleting = false;
    cxGrid1DBTableView1->OptionsView.GroupByBox = false;
    const std::pair<const char*, const char*> colunas[] = {
        {"Pedidos", "SEQUENCIAL_PEDIDO"}, {"Categoria", "SEQUENCIAL_CATEGORIA_PEDIDO"},
        {"Cliente", "CODIGO_CLIENTE"},    {"Razão Social", "RAZAO_SOCIAL"},
        {"Emissão", "DATA_EMISSAO"},      {"Agente", "RAZAO_SOCIAL_AGENTE"},
        {"Situação", "SITUACAO"}};
    for (const auto& [titulo, campo] : colunas)
        Make<TcxGridDBColumn>(this, cxGrid1DBTableView1, std::string("cxGrid1DBTableView1") + campo)
            .Set(&TcxGridColumn::Caption, std::string(titulo))
            .Get()
            ->DataBinding.FieldName = campo;
    cxGrid1Level1 = Make<TcxGridLevel>(this, cxGrid1, "cxGrid1Level1");
    cxGrid1Level1->SetGridView(cxGrid1DBTableView1);

    B_Faturar->OnClick = rtl::Bind(this, &TF_Faturamento_Consulta_Pedidos::B_FaturarClick);
}

// A billing that stops (a refusal, an error, the pending-orders warning or a
// declined confirmation) leaves the list open as it was, not read again.
void TF_Faturamento_Consulta_Pedidos::B_FaturarClick(rtl::TObject*) {
    if (!F_Faturamento->faturar()) return;
    Q_Pedidos->Close();
    Q_Pedidos->Open();
    Close();
}
