#include "billing/U_Faturamento_Agrupar_Romaneios.h"

#include <string>

#include "billing/U_Faturamento.h"
#include "db/DataSource.h"
#include "db/Database.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

TF_Faturamento_Agrupar_Romaneios* F_Faturamento_Agrupar_Romaneios = nullptr;

TF_Faturamento_Agrupar_Romaneios::TF_Faturamento_Agrupar_Romaneios(rtl::TComponent* AOwner) : TF_DetailGrid5(AOwner) {
    using namespace vcl;
    SetName("F_Faturamento_Agrupar_Romaneios");
    SetCaption("Agrupar Romaneios");
    Position = poScreenCenter;
    ClientWidth = 720;
    ClientHeight = 360;
    ClearOnFree(F_Faturamento_Agrupar_Romaneios);
    B_Novo->SetVisible(false);
    B_Grava->SetCaption("&Agrupar");
    B_Sair->SetCaption("&Cancelar");

    cxGrid1 = Make<TcxGrid>(this, this, "cxGrid1").Align(alClient);
    cxGrid1DBTableView1 = Make<TcxGridDBTableView>(this, cxGrid1, "cxGrid1DBTableView1");
    if (F_Faturamento) cxGrid1DBTableView1->DataController.SetDataSource(F_Faturamento->DS_AgruparRomaneios);
    cxGrid1DBTableView1->DataController.KeyFieldNames = "SEQUENCIAL_ROMANEIO";
    cxGrid1DBTableView1->OptionsData.Editing = false;
    cxGrid1DBTableView1->OptionsView.Footer = true;
    const std::pair<const char*, const char*> colunas[] = {
        {"Romaneio", "SEQUENCIAL_ROMANEIO"}, {"Data", "DATA_ROMANEIO"},
        {"Pedidos", "PEDIDOS"},              {"Notas Fiscais", "NOTAS_FISCAIS"},
        {"Placa", "PLACA_VEICULO"},          {"Transportadora", "SEQUENCIAL_TRANSPORTADORA"},
        {"Razão Social", "RAZAO_SOCIAL"}};
    for (const auto& [titulo, campo] : colunas) {
        auto* c = Make<TcxGridDBColumn>(this, cxGrid1DBTableView1, std::string("cxGrid1DBTableView1") + campo)
                      .Set(&TcxGridColumn::Caption, std::string(titulo))
                      .Get();
        c->DataBinding.FieldName = campo;
        const std::string f = campo;
        if (f == "SEQUENCIAL_ROMANEIO") c->SetSortOrder(soAscending);
        if (f == "PEDIDOS" || f == "NOTAS_FISCAIS")
            cxGrid1DBTableView1->DataController.Summary.FooterSummaryItems.Add(c, skSum, "00");
    }
    cxGrid1Level1 = Make<TcxGridLevel>(this, cxGrid1, "cxGrid1Level1");
    cxGrid1Level1->SetGridView(cxGrid1DBTableView1);

    B_Grava->OnClick = rtl::Bind(this, &TF_Faturamento_Agrupar_Romaneios::B_GravaClick);
}

void TF_Faturamento_Agrupar_Romaneios::B_GravaClick(rtl::TObject*) {
    db::TMemTable* lista = F_Faturamento->Q_AgruparRomaneios;
    if (!lista->Active() || lista->IsEmpty()) return;
    if (vcl::MessageDlg("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito.", vcl::mtConfirmation,
                        {vcl::mbYes, vcl::mbNo}, 0) != vcl::mrYes)
        return;
    db::TQuery alvo;
    alvo.SetDatabaseName("Data_Base");
    alvo.SQL().Add(" SELECT MIN(NUMERO) RM FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14 ");
    alvo.Open();
    const double romaneio = alvo.FieldByName("RM").AsFloat();

    db::TDatabase* banco = F_Faturamento->Q_Romaneio->Database();
    if (!banco->InTransaction()) banco->StartTransaction();
    try {
        db::TQuery q;
        q.SetDatabaseName(F_Faturamento->Q_Romaneio->DatabaseName());
        for (const char* l : {
                 "DECLARE",
                 "  V_ORDEM NUMBER;",
                 "BEGIN",
                 "  FOR R IN (SELECT P.SEQUENCIAL_PEDIDO, P.SEQUENCIAL_ROMANEIO, P.SITUACAO, P.CODIGO_EMPRESA",
                 "              FROM KORVA_VEN.PEDIDO P",
                 "             WHERE P.SEQUENCIAL_ROMANEIO IN (SELECT C.NUMERO FROM KORVA.CLAUSULA_IN C WHERE C.CHAVE = 14)",
                 "               AND P.SEQUENCIAL_ROMANEIO <> :ROMANEIO",
                 "             ORDER BY P.SEQUENCIAL_ROMANEIO, P.ORDEM_CARREGAMENTO) LOOP",
                 "    SELECT NVL(MAX(NVL(P.ORDEM_CARREGAMENTO,0))+1,1) INTO V_ORDEM",
                 "      FROM KORVA_VEN.PEDIDO P",
                 "     WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO",
                 "       AND P.SITUACAO = R.SITUACAO",
                 "       AND P.CODIGO_EMPRESA = R.CODIGO_EMPRESA;",
                 "    UPDATE KORVA_VEN.PEDIDO",
                 "       SET SEQUENCIAL_ROMANEIO_ANTERIOR = R.SEQUENCIAL_ROMANEIO,",
                 "           SEQUENCIAL_ROMANEIO = :ROMANEIO,",
                 "           ORDEM_CARREGAMENTO = V_ORDEM",
                 "     WHERE SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO;",
                 "  END LOOP;",
                 "  UPDATE KORVA_MAT.NOTA_SAIDA",
                 "     SET SEQUENCIAL_ROMANEIO = :ROMANEIO",
                 "   WHERE SEQUENCIAL_ROMANEIO IN (SELECT C.NUMERO FROM KORVA.CLAUSULA_IN C WHERE C.CHAVE = 14);",
                 "END;"})
            q.SQL().Add(l);
        q.ParamByName("ROMANEIO").SetAsFloat(romaneio);
        q.ExecSQL();
        if (banco->InTransaction()) banco->Commit();
    } catch (...) {
        if (banco->InTransaction()) banco->Rollback();
        throw;
    }
    Close();
}
