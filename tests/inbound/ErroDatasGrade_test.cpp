// The cargo-system tab's error column dropping its whole text down, and the
// XML export's date edits closing up.
#include <string>
#include <vector>

#include "NotaEntradaFixture.h"
#include "inbound/xmlimport/U_Nota_Entrada_ExportarXml.h"
#include "rtl/DateTime.h"
#include "vcl/DBCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"
#include "vcl/cxMemoPopup.h"

namespace erro_datas_teste {

using inbound_test::Workspace;

const std::string kChave = "35260322222222000122570010000000771000000771";

class ErroDatas : public Workspace {};

// A refused import leaves its reason in the row; the cell's ellipsis shows
// all of it, lines and all, to read.
TEST_F(ErroDatas, TheErrorCellOfTheCargoTabDropsTheWholeReasonDown) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET INICIO_IMPOSTO_ENTRADA_AUTO = DATE '2026-03-01'");
    Exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
         "POSSUI_CENTRO_CUSTO) VALUES (4410, 1, 331020, 'FRETES SOBRE VENDAS', 0)");
    Exec("UPDATE KORVA_VEN.PARAMETROS SET MULTICTE_CATEGORIA = 0, MULTICTE_CONTA_CONTABIL = 4410 "
         "WHERE CODIGO_EMPRESA = 1");
    // The cargo system's CT-e of a load, as it delivers it.
    Exec("INSERT INTO KORVA_VEN.ITEM_MULTICTE (SEQUENCIAL_ROMANEIO, ID_ITEM_MULTICTE, INTEGRADO, PROTOCOLO_INTEGRACAO, "
         "CTE_NUMERO, CTE_SERIE, CTE_CHAVE_ACESSO, CTE_DATA_EMISSAO, CTE_SITUACAO, CTE_FINALIZADO) VALUES (9001, 1, 1, "
         "501, 77, 2, '" + kChave + "', TIMESTAMP '2026-03-02 08:00:00', 'A', 0)");
    Abre();
    f->pgPrincipal->SetActivePage(f->tsMultiCte);
    f->cxDataInicialMultiCTE->SetDate(rtl::EncodeDate(2026, 3, 1));
    f->cxDataFinalMultiCTE->SetDate(rtl::EncodeDate(2026, 3, 31));
    ui().Click(f->btnLocaliza);
    vcl::TcxCustomGridTableView* v = f->view_MultiCTE;
    vcl::TcxGridColumn* erro = v->GetColumnByFieldName("CTE_LOG_ERROS");
    ASSERT_NE(erro, nullptr);
    ASSERT_EQ(v->DataController.RowCount(), 1);
    EXPECT_TRUE(v->CellShowsMemoButton(0, erro)) << "shown also before any error";
    ui().Click(f->btnImportarMultiCTE);
    const std::string motivo = "Não foi configurado uma \"Categoria de Entrada\" para a importação do Multi Cte!\r"
                               "Verifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> \"Categoria CTe\".";
    ASSERT_EQ(Scalar("SELECT CTE_LOG_ERROS FROM KORVA_VEN.ITEM_MULTICTE WHERE PROTOCOLO_INTEGRACAO = 501").AsString(),
              motivo);

    std::vector<std::string> vistos;
    ui().OnModal<vcl::TcxMemoPopup>("TcxMemoPopup", [&](vcl::TcxMemoPopup& p) {
        vistos.push_back(p.Caption() + ": " + p.Memo->Text());
        EXPECT_TRUE(p.Memo->ReadOnly());
        EXPECT_EQ(p.btnOk, nullptr);
        ui().Click(p.btnFechar);
    });
    ASSERT_EQ(v->DataController.RowCount(), 1);
    EXPECT_TRUE(v->UserClickCellButton(0, erro));
    EXPECT_EQ(vistos, (std::vector<std::string>{"Erro: " + motivo}));
    // Reading changes nothing: the row and its error stay.
    EXPECT_EQ(f->Q_MultiCTE->State(), db::dsBrowse);
    EXPECT_EQ(f->Q_MultiCTE->FieldByName("CTE_LOG_ERROS").AsString(), motivo);
    // The other columns keep their plain cells.
    EXPECT_FALSE(v->CellShowsMemoButton(0, v->GetColumnByFieldName("CTE_CHAVE_ACESSO")));
}

// Each date edit's calendar closing, with a pick of the same day or without
// one (so no value changes), brings the workspace's company back.
TEST_F(ErroDatas, TheExportDatesCloseUpBringTheWorkspacesCompanyBack) {
    Exec("INSERT INTO KORVA_FIS.PARAMETRO_LIVROS (CODIGO_EMPRESA, CAMINHO_BASE) VALUES (1, '/srv/xml')");
    Abre();
    f->pgPrincipal->SetActivePage(f->tsImportacaoXML);
    int abertos = 0;
    ui().OnModal<TF_Nota_Entrada_ExportarXml>("TF_Nota_Entrada_ExportarXml", [&](TF_Nota_Entrada_ExportarXml& d) {
        ++abertos;
        ASSERT_EQ(d.Combo_Empresa->KeyValue().AsInteger(), 1);
        struct Caso {
            const char* nome;
            vcl::TcxDateEdit* data;
            bool escolhe;  // a pick of the day shown, else closed without one
        };
        for (const Caso& c : {Caso{"inicial, escolha", d.DataInicialEd, true}, Caso{"final, escolha", d.DataFinalEd, true},
                              Caso{"inicial, sem escolha", d.DataInicialEd, false},
                              Caso{"final, sem escolha", d.DataFinalEd, false}}) {
            ASSERT_TRUE(ui().Select(d.Combo_Empresa, "<Todas>"));
            d.Combo_EmpresaCloseUp(d.Combo_Empresa);
            ASSERT_EQ(d.lbCaminho->Caption(), "") << c.nome;
            const rtl::TDateTime dia = c.data->Date();
            ui().Act([&] { c.escolhe ? c.data->UserPickDate(dia) : c.data->UserCloseUp(); });
            EXPECT_EQ(c.data->Date(), dia) << c.nome;
            EXPECT_EQ(d.Combo_Empresa->KeyValue().AsInteger(), 1) << c.nome;
            EXPECT_EQ(d.lbCaminho->Caption(), "/srv/xml") << c.nome;
            EXPECT_EQ(d.Q_Nota_Entrada->ParamByName("CODIGO_EMPRESA").AsInteger(), 1) << c.nome;
        }
        ui().Click(d.B_Sair);
    });
    ui().Click(f->btnExportarXML);
    EXPECT_EQ(abertos, 1);
}

}  // namespace erro_datas_teste
