// The billing workspace: start-up with the company and billing date, the
// search of every tab with the loading-list situations and their colours,
// the dashboard counters and the automatic search.
#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "WorkspaceNoRomaneio.h"
#include "billing/U_Faturamento.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "rtl/DateTime.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/GridCommon.h"
#include "vcl/Keys.h"
#include "vcl/Graphics.h"
#include "vcl/Menus.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace {

using Linhas = std::vector<std::pair<double, std::string>>;

// The fixed day of the fixture (a Monday) as SQL text.
constexpr const char* kHoje = "TO_DATE('02/03/2026 08:00','DD/MM/YYYY HH24:MI')";

class Workspace : public testsupport::ErpTest {
protected:
    void SetUp() override {
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (1, 'FRIGORIFICO UM', 'FRIG')");
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (2, 'AGRO DOIS', 'AGRI')");
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (3, 'SABOARIA TRES', 'SOAP')");
        for (int e : {1, 2, 3})
            Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO, "
                 "ATIVAR_CONTROLE_DT_FATURAMENTO, EXPEDICAO_MANUAL_SIMPLIFICADA, TIPO_NOME_CLIENTE) VALUES (" +
                 std::to_string(e) + ", 0, 0, 0, 'R')");
        Exec("INSERT INTO KORVA.CONFIG_KORVA (FORMA_FATURAMENTO) VALUES ('ROMANEIO')");
    }
    void TearDown() override {
        if (f) f->Free();
        ErpTest::TearDown();
    }

    void Parametro(int empresa, const std::string& campo, int valor) {
        Exec("UPDATE KORVA_VEN.PARAMETROS SET " + campo + " = " + std::to_string(valor) +
             " WHERE CODIGO_EMPRESA = " + std::to_string(empresa));
    }

    // A loading list of today with the transport data given.
    void Romaneio(int seq, const char* placa, const char* uf, const char* lacre, int modalidade = 0,
                  const char* liberacao = nullptr, int mestre = 0, const char* situacao = "A", int empresa = 1) {
        auto txt = [](const char* s) { return s ? "'" + std::string(s) + "'" : std::string("NULL"); };
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, PLACA_VEICULO, "
             "UF_PLACA, NUMERO_LACRE, CODIGO_MODALIDADE_FRETE, USUARIO_LIBERACAO_FATURAMENTO, "
             "SEQUENCIAL_ROMANEIO_MESTRE) VALUES (" +
             std::to_string(seq) + ", " + std::to_string(empresa) + ", " + kHoje + ", " + txt(situacao) + ", " +
             txt(placa) + ", " + txt(uf) + ", " + txt(lacre) + ", " + std::to_string(modalidade) + ", " +
             txt(liberacao) + ", " + (mestre ? std::to_string(mestre) : "NULL") + ")");
    }
    // An order of a loading list with one item to bill (none when `faturar` is 0).
    void Pedido(int seq, int romaneio, const char* situacao, int faturar = 1, int empresa = 1) {
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO, "
             "SEQUENCIAL_ROMANEIO) VALUES (" +
             std::to_string(seq) + ", " + std::to_string(seq) + ", " + std::to_string(empresa) + ", '" + situacao +
             "', " + std::to_string(romaneio) + ")");
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, QUANTIDADE_FATURAR) "
             "VALUES (" +
             std::to_string(seq) + ", " + std::to_string(seq) + ", " + std::to_string(faturar) + ")");
    }
    // An outbound invoice of an order with its electronic document.
    void Nota(int seq, int pedido, const char* situacaoNota, const char* situacaoNF = "A", int forma = 1,
              const char* data = kHoje, int empresa = 1) {
        Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO) VALUES (" +
             std::to_string(seq) + ", '" + situacaoNF + "', " + std::to_string(forma) + ")");
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
             "SEQUENCIAL_PEDIDO, ORIGEM, SITUACAO, DATA_SAIDA) VALUES (" +
             std::to_string(seq) + ", " + std::to_string(empresa) + ", " + std::to_string(seq) + ", " +
             std::to_string(seq) + ", " + std::to_string(pedido) + ", 'A', '" + situacaoNota + "', TRUNC(" + data +
             "))");
    }

    // One loading list in each situation, and lists the search leaves out.
    void SeedSituacoes() {
        Romaneio(10, nullptr, "SP", "L1");  // no plate: pending
        Pedido(100, 10, "A");
        Romaneio(11, "ABC1234", "SP", "L2");  // ready
        Pedido(110, 11, "A");
        Romaneio(12, nullptr, nullptr, "L3", 9);  // own freight with a seal: ready without plate
        Pedido(120, 12, "A");
        Romaneio(13, nullptr, nullptr, nullptr, 0, "ANA");  // billing released, no invoice yet
        Pedido(130, 13, "A");
        Romaneio(14, "ABC1234", "SP", "L4");  // billed, a document still in processing
        Pedido(140, 14, "F");
        Nota(1400, 140, "I");
        Pedido(141, 14, "F");
        Nota(1410, 141, "P");
        Romaneio(15, "ABC1234", "SP", "L5");  // authorised, with a child list counting for it
        Pedido(150, 15, "F");
        Nota(1500, 150, "I");
        Romaneio(16, "ABC1234", "SP", "L6", 0, nullptr, 15);
        Pedido(160, 16, "F");
        Nota(1600, 160, "I");
        Romaneio(17, "ABC1234", "SP", "L7");  // an invoice returned: not listed
        Pedido(170, 17, "F");
        Nota(1700, 170, "I");
        Exec("INSERT INTO KORVA_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 1700)");
        Romaneio(18, nullptr, nullptr, nullptr, 0, nullptr, 0, "C");  // cancelled
        Pedido(180, 18, "A");
        Romaneio(19, nullptr, nullptr, nullptr);  // nothing left to bill
        Pedido(190, 19, "A", 0);
    }

    TF_Faturamento* Abre() {
        vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
        f = F_Faturamento;
        f->Show();
        return f;
    }

    // Picks the company whose entry in the combo contains `nome`.
    bool Empresa(const std::string& nome) {
        for (int i = 0; i < f->combo_empresas->UserItemCount(); ++i)
            if (f->combo_empresas->UserItemText(i).find(nome) != std::string::npos)
                return erp.Ui().Select(f->combo_empresas, i);
        return false;
    }

    void Marca(vcl::TcxCheckBox* cb, bool v) { erp.Ui().Act([&] { cb->SetChecked(v); }); }
    void TodasSituacoes() {
        for (vcl::TcxCheckBox* cb : {f->cbPendentes, f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados})
            Marca(cb, true);
    }

    // The loading lists the grid shows, with their situation letters.
    Linhas Grade() {
        Linhas r;
        vcl::TcxGridDBTableView* v = f->cxGrid1DBTableView1;
        const int seq = f->cxGrid1DBTableView1SEQUENCIAL_ROMANEIO->Index();
        const int tipo = f->cxGrid1DBTableView1TIPO_ROMANEIO->Index();
        for (int row = 0; row < int(v->RowRecords().size()); ++row) {
            vcl::TcxCustomGridRecord rec = v->Record(row);
            r.emplace_back(rec.Values(seq).AsFloat(), rtl::VarToStr(rec.Values(tipo)));
        }
        return r;
    }

    TF_Faturamento* f = nullptr;
};

// ---- start-up, company and billing date --------------------------------------------

TEST_F(Workspace, StartsOnTheSessionsCompanyWithTheBillingTabAndTheBillingDate) {
    Abre();
    EXPECT_EQ(f->Caption(), "Faturamento de Saída");
    EXPECT_EQ(f->WindowState(), vcl::wsMaximized);
    EXPECT_EQ(f->combo_empresas->KeyValue().AsFloat(), 1);
    EXPECT_EQ(f->Q_Empresa->FieldByName("CODIGO_EMPRESA").AsFloat(), 1);
    EXPECT_EQ(f->vRamoAtividade, "FRIG");
    EXPECT_EQ(f->empresa, 1);
    EXPECT_EQ(f->forma_faturamento, "ROMANEIO");
    EXPECT_EQ(f->pgcPrincipal->ActivePage(), f->tbsFaturamento);
    EXPECT_FALSE(f->tbsExpedicao->TabVisible());
    EXPECT_FALSE(f->tbsRomaneio->TabVisible());
    EXPECT_TRUE(f->Q_Romaneio->Active());  // searched at once
    EXPECT_FALSE(f->Timer1->Enabled());
    EXPECT_FALSE(f->b_ordem_entrega->Visible());
    EXPECT_TRUE(f->pnl_dataFaturamentoOriginal->Visible());
    EXPECT_FALSE(f->pnl_DataFaturamento->Visible());
    EXPECT_EQ(f->pnlTopoPrincipalFaturamento->Height, 68);
    EXPECT_EQ(f->DedureDateTimeEdit3->Date(), rtl::EncodeDate(2026, 3, 2));
    EXPECT_EQ(f->DataInicial->Date(), rtl::EncodeDate(2026, 3, 2));  // "Hoje", by the search
    EXPECT_FALSE(f->b_MultiCTe->Visible());
    EXPECT_FALSE(f->b_Monitoramento->Visible());
    EXPECT_TRUE(f->cxGrid1DBTableView1SEQUENCIAL_ROMANEIO_MESTRE->Visible);
    EXPECT_FALSE(f->cxGrid1DBTableView1SEQUENCIAL_ROMANEIO_FRETE->Visible);
    EXPECT_EQ(f->exibindoNotasPaineis(), 0);
    // Tab walks the billing tab top to bottom: the lists' grid before the
    // buttons along its foot.
    std::vector<vcl::TWinControl*> ordem;
    f->tbsFaturamento->GetTabOrderList(ordem);
    const auto em = [&](vcl::TWinControl* c) { return std::find(ordem.begin(), ordem.end(), c) - ordem.begin(); };
    EXPECT_LT(em(f->ComboPeriodo), em(f->cxGrid1));
    EXPECT_LT(em(f->cxGrid1), em(f->gpbObservacoesFaturamento));
    EXPECT_LT(em(f->gpbObservacoesFaturamento), em(f->b_faturar));
    // The company list: every company in "(code) name", and "<Todas>".
    std::vector<std::string> nomes;
    for (f->Q_Empresa->First(); !f->Q_Empresa->Eof(); f->Q_Empresa->Next())
        nomes.push_back(f->Q_Empresa->FieldByName("RAZAO_SOCIAL").AsString());
    ASSERT_EQ(nomes.size(), 4u);
    EXPECT_EQ(nomes.back(), "<Todas>");
    EXPECT_NE(nomes[0].find("01) FRIGORIFICO UM"), std::string::npos) << nomes[0];
}

// "<Todas>" means every company the user may see: a user granted only
// company 1 sees none of company 2's loading lists, manifests or notes on
// the billing, MDF-e and Consulta tabs; a user without grants sees both.
TEST_F(Workspace, AllCompaniesListOnlyTheCompaniesTheUserMaySee) {
    for (int e : {1, 2}) {
        Romaneio(10 * e, "ABC1234", "SP", "L1", 0, nullptr, 0, "A", e);
        Pedido(100 * e, 10 * e, "A", 1, e);
        Nota(1000 * e, 100 * e, "I", "A", 1, kHoje, e);
    }
    const auto valores = [](db::TDataSet* ds, const char* campo) {
        std::vector<double> r;
        for (ds->First(); !ds->Eof(); ds->Next()) r.push_back(ds->FieldByName(campo).AsFloat());
        std::sort(r.begin(), r.end());
        return r;
    };
    const struct {
        bool concedida;
        std::vector<double> romaneios, notas;
    } casos[] = {{false, {10, 20}, {1000, 2000}}, {true, {10}, {1000}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.concedida);
        if (c.concedida)
            Exec("INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES (USER, 1)");
        Abre();
        ASSERT_TRUE(Empresa("<Todas>"));
        TodasSituacoes();
        EXPECT_EQ(valores(f->Q_Romaneio, "SEQUENCIAL_ROMANEIO"), c.romaneios);
        erp.Ui().SelectPage(f->pgcPrincipal, f->tbsMDFe);
        erp.Ui().Act([&] { f->cbSemMDFe->SetChecked(true); });
        EXPECT_EQ(valores(f->Q_MDFe, "SEQUENCIAL_ROMANEIO"), c.romaneios);
        erp.Ui().Act([&] { f->cbAutorizadasConsulta->SetChecked(true); });
        erp.Ui().SelectPage(f->pgcPrincipal, f->tbsConsulta);
        EXPECT_EQ(valores(f->Q_ConsultaNFe, "SEQUENCIAL_NOTA_SAIDA"), c.notas);
        f->Free();
        f = nullptr;
    }
}

TEST_F(Workspace, SwitchesOfTheCompanyShowTheirButtonsAndColumns) {
    Parametro(1, "ATIVAR_INTEGRACAO_MULTI_CTE", 1);
    Parametro(1, "UTILIZA_MONITORAMENTO_VIAGEM", 1);
    Parametro(1, "FRETE_ROMANEIO_MESTRE", 1);
    Exec("UPDATE KORVA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'T' WHERE CODIGO_EMPRESA = 1");
    Abre();
    EXPECT_TRUE(f->b_MultiCTe->Visible());
    EXPECT_EQ(f->b_MultiCTe->Left, f->pnlBotoesFaturamento->Width - f->b_MultiCTe->Width);
    // Laid out on a wide screen after it is shown, and narrowed again: the
    // button stays at the panel's right end.
    for (int largura : {1600, 1200}) {
        f->ClientWidth = largura;
        f->Realign();
        EXPECT_GT(f->pnlBotoesFaturamento->Width, largura - 40) << largura;
        EXPECT_EQ(f->b_MultiCTe->Left, f->pnlBotoesFaturamento->Width - f->b_MultiCTe->Width) << largura;
    }
    EXPECT_TRUE(f->cxGrid1DBTableView1SITUACAO_MULTI_CTE->Visible);
    EXPECT_TRUE(f->b_Monitoramento->Visible());
    EXPECT_TRUE(f->cxGrid1DBTableView1MONITORAMENTO->Visible);
    // Every provider's situation reads whole in its column.
    EXPECT_GE(f->cxGrid1DBTableView1MONITORAMENTO->Width,
              vcl::GridBestFitWidth(f->cxGrid1DBTableView1->Site(), "Monitoramento",
                                    {"Pendente", "Carregamento Confirmado", "Viagem em Liberacao", "Viagem Liberada",
                                     "Agendada", "Efetivada", "Cancelada", "Enviada", "Pendente de envio",
                                     "SMP inserida com sucesso", "SMP em processamento"}));
    EXPECT_FALSE(f->cxGrid1DBTableView1SEQUENCIAL_ROMANEIO_MESTRE->Visible);
    EXPECT_TRUE(f->cxGrid1DBTableView1SEQUENCIAL_ROMANEIO_FRETE->Visible);
}

// The red message the billing shows while it runs reads whole on the button
// bar, clear of every button, on a narrow and a wide screen (on two lines
// where one is too short).
TEST_F(Workspace, TheBillingProgressMessageReadsWholeBetweenTheButtons) {
    Parametro(1, "ATIVAR_INTEGRACAO_MULTI_CTE", 1);
    Parametro(1, "UTILIZA_MONITORAMENTO_VIAGEM", 1);
    Abre();
    vcl::TLabel& l = *f->LblMensagem;
    vcl::TPanel& barra = *f->pnlBotoesFaturamento;
    ASSERT_EQ(l.Parent(), &barra);
    for (int largura : {1000, 1600}) {
        f->ClientWidth = largura;
        f->Realign();
        SCOPED_TRACE(largura);
        EXPECT_GE(l.Left, 0);
        EXPECT_LE(l.Left + l.Width, barra.Width);
        EXPECT_EQ(l.Top, 0);
        EXPECT_EQ(l.Height, barra.Height);
        EXPECT_EQ(l.Layout, vcl::tlCenter);
        for (int i = 0; i < barra.ControlCount(); ++i) {
            const vcl::TControl* c = barra.Controls(i);
            if (c == &l || !c->Visible()) continue;
            EXPECT_TRUE(c->Left + c->Width <= l.Left || c->Left >= l.Left + l.Width) << c->Name();
        }
        for (const char* texto : {"Gerando o Faturamento...", "Atualizando Linha Digitável...",
                                  "Gerando Boleto para os Títulos do Romaneio 9960001 ...", "Processamento Concluído!"}) {
            l.SetCaption(texto);
            const int largo = vcl::ScreenTextWidth(&l, texto);
            const int linhas = (largo + l.Width - 1) / std::max(l.Width, 1);
            vcl::TCanvas medida;
            medida.Font = l.Font;
            EXPECT_LE(linhas, largura >= 1600 ? 1 : 2) << texto;
            EXPECT_LE(linhas * medida.TextHeight(texto), l.Height) << texto;
        }
    }
}

TEST_F(Workspace, SimplifiedExpeditionOpensOnTheExpeditionTab) {
    Parametro(1, "EXPEDICAO_MANUAL_SIMPLIFICADA", 1);
    Parametro(1, "PESQUISA_AUTOMATICA_ROMANEIO", 1);
    Abre();
    EXPECT_TRUE(f->tbsExpedicao->TabVisible());
    EXPECT_TRUE(f->tbsRomaneio->TabVisible());
    EXPECT_EQ(f->pgcPrincipal->ActivePage(), f->tbsExpedicao);
    EXPECT_EQ(f->ActiveControl(), f->edtPedidoExpedicao);
    EXPECT_FALSE(f->Timer1->Enabled());
    EXPECT_FALSE(f->Q_Romaneio->Active());
}

TEST_F(Workspace, RomaneioTabStartsANewLoadingList) {
    Parametro(1, "EXPEDICAO_MANUAL_SIMPLIFICADA", 1);
    Exec("UPDATE KORVA_VEN.PARAMETROS SET TIPO_NOME_CLIENTE = 'F' WHERE CODIGO_EMPRESA = 1");
    for (int m : {0, 1, 5, 9})
        Exec("INSERT INTO KORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (" +
             std::to_string(m) + ", 'MODO " + std::to_string(m) + "')");
    Exec("INSERT INTO KORVA_MAT.ESTADO (UF, NOME) VALUES ('SP', 'SAO PAULO')");
    Exec("INSERT INTO KORVA_MAT.ESTADO (UF, NOME) VALUES ('.', 'NENHUM')");
    Abre();
    f->pnlBackgroudPedidoRomaneio->Width = 801;
    f->edtRomaneio->SetText("123");
    ASSERT_TRUE(erp.Ui().SelectPage(f->pgcPrincipal, f->tbsRomaneio));
    EXPECT_EQ(f->pnlRomaneioPedidosExpedido->Width, 400);
    EXPECT_EQ(f->edtRomaneio->Text(), "Novo");
    EXPECT_TRUE(f->Q_Pedido_RomaneioTMP->Active());
    EXPECT_TRUE(f->Q_Pedido_RomaneioTMP->IsEmpty());
    EXPECT_EQ(f->viewPedidosExpedidosNOME_CLIENTE->Caption, "Nome Fantasia");
    EXPECT_EQ(f->viewRomaneioNOME_CLIENTE->Caption, "Nome Fantasia");
    EXPECT_EQ(f->Q_ModalidadePadrao->RecordCount(), 3);  // NF-e 3.10: codes 0 to 4 and 9
    EXPECT_EQ(f->Q_UF->RecordCount(), 2);
    EXPECT_FALSE(f->SpeedButton3->Enabled());
    // Resizing keeps the ready orders at half the width.
    f->pnlBackgroudPedidoRomaneio->Width = 1001;
    erp.Ui().Act([&] { f->SetWindowState(vcl::wsNormal); });
    EXPECT_EQ(f->pnlRomaneioPedidosExpedido->Width, 500);
}

TEST_F(Workspace, CompanyChangeReadsItsParametersAndKeepsTheTabsRow) {
    Parametro(2, "EXPEDICAO_MANUAL_SIMPLIFICADA", 1);
    Romaneio(80, nullptr, nullptr, nullptr);
    Pedido(800, 80, "A");
    Romaneio(81, nullptr, nullptr, nullptr, 0, nullptr, 0, "A", 2);
    Pedido(810, 81, "A", 1, 2);
    Abre();
    EXPECT_EQ(Grade(), (Linhas{{80, "P"}}));
    ASSERT_TRUE(Empresa("AGRO DOIS"));
    EXPECT_EQ(f->vRamoAtividade, "AGRI");
    EXPECT_EQ(f->empresa, 2);
    EXPECT_TRUE(f->ProcessoSimplificadoExpedicaoManual);
    EXPECT_EQ(f->pgcPrincipal->ActivePage(), f->tbsExpedicao);
    EXPECT_FALSE(f->tbsExpedicao->TabVisible());  // visibility stays as shown
    EXPECT_FALSE(f->b_ordem_entrega->Visible());  // set at show time only

    // "<Todas>": all companies for the grid, the session's company to work with.
    ASSERT_TRUE(Empresa("<Todas>"));
    EXPECT_EQ(f->combo_empresas->KeyValue().AsFloat(), 0);
    // The first listed loading list has no invoice yet: its company is worked with.
    EXPECT_EQ(f->empresa, 2);
    EXPECT_EQ(f->vRamoAtividade, "FRIG");
    EXPECT_EQ(f->pgcPrincipal->ActivePage(), f->tbsFaturamento);
    EXPECT_EQ(f->Q_Romaneio->ParamByName("CODIGO_EMPRESA").AsFloat(), 0);
    EXPECT_EQ(Grade(), (Linhas{{81, "P"}, {80, "P"}}));
    // The search leaves the session company's sales parameters open, not
    // an empty row set for company 0.
    EXPECT_EQ(f->Q_Parametros->ParamByName("CODIGO_EMPRESA").AsFloat(), 1);
    EXPECT_FALSE(f->Q_Parametros->IsEmpty());
}

class BillingDateControl : public Workspace {
protected:
    void SetUp() override {
        Workspace::SetUp();
        Parametro(1, "ATIVAR_CONTROLE_DT_FATURAMENTO", 1);
    }
    std::string Situacao() {
        return rtl::VarToStr(Scalar("SELECT SITUACAO FROM KORVA_FIS.CONTROLE_DATA_FATURAMENTO "
                                    "WHERE CODIGO_EMPRESA = 1 AND DATA_FATURAMENTO = TRUNC(SYSDATE)"));
    }
};

TEST_F(BillingDateControl, PanelShowsTheControlRowAndOpensAndClosesTheDate) {
    Abre();
    EXPECT_TRUE(f->pnl_DataFaturamento->Visible());
    EXPECT_FALSE(f->pnl_dataFaturamentoOriginal->Visible());
    EXPECT_EQ(f->pnlTopoPrincipalFaturamento->Height, 130);
    EXPECT_EQ(f->DedureDateTimeEdit3_new->Date(), rtl::EncodeDate(2026, 3, 2));
    // No control row: no label, only "Abrir".
    EXPECT_FALSE(f->pnl_EtiquetaSituacaoFat->Visible());
    EXPECT_TRUE(f->btn_abrir->Enabled());
    EXPECT_FALSE(f->btn_Fechar->Enabled());

    erp.Ui().AnswerTo("Deseja Abrir o Faturamento do dia 02/03/2026?", vcl::mrNo);
    erp.Ui().Click(f->btn_abrir);
    EXPECT_EQ(Situacao(), "");

    erp.Ui().AnswerTo("Deseja Abrir o Faturamento do dia 02/03/2026?", vcl::mrYes);
    erp.Ui().Click(f->btn_abrir);
    EXPECT_EQ(Situacao(), "A");
    EXPECT_TRUE(f->pnl_EtiquetaSituacaoFat->Visible());
    EXPECT_EQ(f->pnl_EtiquetaSituacaoFat->Caption(), "ABERTO");
    EXPECT_EQ(f->pnl_EtiquetaSituacaoFat->Color, vcl::clGreen);
    EXPECT_FALSE(f->btn_abrir->Enabled());
    EXPECT_TRUE(f->btn_Fechar->Enabled());
    EXPECT_EQ(f->DBTXT_Abertura->Caption(), "KORVA 02/03/2026 10:00:00");

    erp.Ui().AnswerTo("Deseja Fechar o Faturamento do dia 02/03/2026?", vcl::mrYes);
    erp.Ui().Click(f->btn_Fechar);
    EXPECT_EQ(Situacao(), "F");
    EXPECT_EQ(f->pnl_EtiquetaSituacaoFat->Caption(), "FECHADO");
    EXPECT_EQ(f->pnl_EtiquetaSituacaoFat->Color, vcl::clGray);
    EXPECT_TRUE(f->btn_abrir->Enabled());
    EXPECT_FALSE(f->btn_Fechar->Enabled());
}

TEST_F(BillingDateControl, BillingDateIsTheCompanysOpenDate) {
    Exec("INSERT INTO KORVA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
         "DATA_FATURAMENTO, USUARIO_ABERTURA, DATA_ABERTURA, SITUACAO) VALUES (1, 1, "
         "TO_DATE('27/02/2026','DD/MM/YYYY'), 'ANA', TO_DATE('27/02/2026 06:30','DD/MM/YYYY HH24:MI'), 'A')");
    Abre();
    EXPECT_EQ(f->DedureDateTimeEdit3_new->Date(), rtl::EncodeDate(2026, 2, 27));
    EXPECT_EQ(f->pnl_EtiquetaSituacaoFat->Caption(), "ABERTO");
    EXPECT_EQ(f->DBTXT_Abertura->Caption(), "ANA 27/02/2026 06:30:00");
}

TEST_F(BillingDateControl, AFailingBlockIsShownAndTheDisplayStays) {
    Abre();
    Exec("DROP SEQUENCE KORVA_FIS.SQ_CONTROLE_DATA_FATURAMENTO");  // no control row can be made
    erp.Ui().AnswerTo("Deseja Abrir", vcl::mrYes);
    erp.Ui().AnswerTo("Erro: ", vcl::mrOk);
    erp.Ui().Click(f->btn_abrir);
    EXPECT_TRUE(erp.Ui().Shown("Erro: "));
    EXPECT_EQ(Situacao(), "");
    EXPECT_FALSE(f->pnl_EtiquetaSituacaoFat->Visible());
    EXPECT_TRUE(f->btn_abrir->Enabled());
}

// The date typed in the box is the billing date: the situation, the opening
// text and the dashboard follow it, digits alone read as the short date.
TEST_F(BillingDateControl, TypedDateIsTheDateTheControlFollows) {
    Abre();
    erp.Ui().AnswerTo("Deseja Abrir o Faturamento do dia 02/03/2026?", vcl::mrYes);
    erp.Ui().Click(f->btn_abrir);
    ASSERT_EQ(f->pnl_EtiquetaSituacaoFat->Caption(), "ABERTO");
    vcl::TcxDateEdit* data = f->DedureDateTimeEdit3_new;
    auto painel = [&] { return f->Q_Painel->ParamByName("DATA_FATURAMENTO").AsDateTime(); };

    ASSERT_TRUE(erp.Ui().Type(data, "27022026\t"));
    EXPECT_EQ(data->Date(), rtl::EncodeDate(2026, 2, 27));
    EXPECT_EQ(data->Text(), "27/02/2026");
    EXPECT_NE(f->ActiveControl(), data);
    EXPECT_FALSE(f->pnl_EtiquetaSituacaoFat->Visible());
    EXPECT_EQ(f->DBTXT_Abertura->Caption(), "");
    EXPECT_TRUE(f->btn_abrir->Enabled());
    EXPECT_EQ(painel(), rtl::EncodeDate(2026, 2, 27));

    // Enter leaves the box as Tab does.
    ASSERT_TRUE(erp.Ui().Type(data, "02/03/2026\n"));
    EXPECT_EQ(data->Date(), rtl::EncodeDate(2026, 3, 2));
    EXPECT_EQ(f->pnl_EtiquetaSituacaoFat->Caption(), "ABERTO");
    EXPECT_EQ(f->DBTXT_Abertura->Caption(), "KORVA 02/03/2026 10:00:00");
    EXPECT_EQ(painel(), rtl::EncodeDate(2026, 3, 2));
    EXPECT_EQ(erp.Ui().Texts().size(), 1u);  // only the question of "Abrir"
}

// A text that is no date is refused on leaving: its message at once, the box
// back to the date in force with the focus, and the next typing taken.
TEST_F(BillingDateControl, TextThatIsNoDateIsRefusedAndTheBoxShowsTheDate) {
    Abre();
    vcl::TcxDateEdit* data = f->DedureDateTimeEdit3_new;
    for (const char* texto : {"32032026", "0203202", "02-03-2026x", "amanha"}) {
        SCOPED_TRACE(texto);
        erp.Ui().ClearLog();
        ASSERT_TRUE(erp.Ui().Type(data, std::string(texto) + "\t"));
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"'" + std::string(texto) + "' não é uma data válida."});
        EXPECT_EQ(data->Date(), rtl::EncodeDate(2026, 3, 2));
        EXPECT_EQ(data->Text(), "02/03/2026");
        EXPECT_EQ(f->ActiveControl(), data);
    }
    // The box keeps the focus with its text whole: what comes next replaces it.
    ASSERT_TRUE(erp.Ui().Press(f, "Backspace"));
    ASSERT_TRUE(erp.Ui().Type(data, "03/03/2026\t"));
    EXPECT_EQ(data->Date(), rtl::EncodeDate(2026, 3, 3));
    EXPECT_EQ(f->Q_Painel->ParamByName("DATA_FATURAMENTO").AsDateTime(), rtl::EncodeDate(2026, 3, 3));
}

TEST_F(BillingDateControl, ClosingWithUnsentContingencyAsksFirst) {
    Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO) VALUES (1, 1, 'F')");
    Nota(1, 1, "P", "P", 2);
    Abre();
    erp.Ui().AnswerTo("Deseja Abrir", vcl::mrYes);
    erp.Ui().Click(f->btn_abrir);
    erp.Ui().AnswerTo("Deseja Fechar", vcl::mrYes);
    erp.Ui().AnswerTo("Encontramos notas em contingência que não foram transmitidas ainda. Deseja continuar?",
                      vcl::mrNo);
    erp.Ui().Click(f->btn_Fechar);
    EXPECT_EQ(Situacao(), "A");
    EXPECT_EQ(f->pnl_EtiquetaSituacaoFat->Caption(), "ABERTO");
}

// ---- the search of the Faturamento tab --------------------------------------------------

TEST_F(Workspace, EveryLoadingListGetsItsSituation) {
    SeedSituacoes();
    Abre();
    TodasSituacoes();
    // Ordered by date, newest list first; returned, cancelled, child and
    // empty lists are left out.
    EXPECT_EQ(Grade(), (Linhas{{15, "I"}, {14, "F"}, {13, "A"}, {12, "A"}, {11, "A"}, {10, "P"}}));
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 15));
    EXPECT_EQ(f->Q_Romaneio->FieldByName("PEDIDOS").AsFloat(), 2);  // the child's order counts here
    EXPECT_EQ(f->Q_Romaneio->FieldByName("RM").AsFloat(), 1);
}

// The situation rule's rows that the seeded lists above do not reach.
struct SituacaoCase {
    const char* caso;
    const char *placa, *uf, *lacre;
    int modalidade;
    const char* liberacao;
    const char* situacaoPedido1;
    bool nota;                    // the first order's authorised invoice
    const char* situacaoPedido2;  // a second order; nullptr for none
    const char* letra;
};

class SituationRule : public Workspace, public ::testing::WithParamInterface<SituacaoCase> {};

TEST_P(SituationRule, Letter) {
    const SituacaoCase& c = GetParam();
    Romaneio(20, c.placa, c.uf, c.lacre, c.modalidade, c.liberacao);
    Pedido(200, 20, c.situacaoPedido1);
    if (c.nota) Nota(2000, 200, "I");
    if (c.situacaoPedido2) Pedido(201, 20, c.situacaoPedido2);
    Abre();
    TodasSituacoes();
    EXPECT_EQ(Grade(), (Linhas{{20, c.letra}})) << c.caso;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SituationRule,
    ::testing::Values(
        SituacaoCase{"no UF", "ABC1234", nullptr, "L1", 0, nullptr, "A", false, nullptr, "P"},
        SituacaoCase{"own freight without seal", nullptr, nullptr, nullptr, 9, nullptr, "A", false, nullptr, "P"},
        SituacaoCase{"released but already invoiced", nullptr, nullptr, nullptr, 0, "ANA", "F", true, "A", "P"},
        SituacaoCase{"released, nothing invoiced", nullptr, nullptr, nullptr, 0, "ANA", "A", false, "A", "A"},
        SituacaoCase{"all billed, no invoice", nullptr, nullptr, nullptr, 0, nullptr, "F", false, "F", "F"},
        SituacaoCase{"one of two billed, full transport", "ABC1234", "SP", "L1", 0, nullptr, "F", true, "A", "A"}));

TEST_F(Workspace, LoadingListCarriesItsTransportWeighingAndMonitoring) {
    Parametro(1, "UTILIZA_MONITORAMENTO_VIAGEM", 1);
    Exec("UPDATE KORVA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'P' WHERE CODIGO_EMPRESA = 1");
    Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, GERA_MDFE_AUTOMATICO) "
         "VALUES (7, 'TRANSPORTES SUL', 1)");
    Exec("INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, CAPACIDADE_CARGA) "
         "VALUES (3, 'CAMINHAO TRUCK', 12000)");
    Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (9, 'JOSE MOTORISTA')");
    Exec("INSERT INTO KORVA_PEC.PESAGEM (ID_PESAGEM, PLACA, DATA_TARA) "
         "VALUES (4, ' ABC1234 ', TO_DATE('02/03/2026 07:15:00','DD/MM/YYYY HH24:MI:SS'))");
    Romaneio(60, "ABC1234", "SP", "L1");
    Exec("UPDATE KORVA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 7, CODIGO_VEICULO = 3, CODIGO_MOTORISTA = 9, "
         "ID_PESAGEM = 4, VALOR_FRETE = 0.5, STATUS_MONITORAMENTO = '2' WHERE SEQUENCIAL_ROMANEIO = 60");
    Pedido(600, 60, "A");
    Exec("UPDATE KORVA_VEN.PEDIDO SET DESPESA_ADICIONAL = 100 WHERE SEQUENCIAL_PEDIDO = 600");
    Abre();
    Marca(f->cbAptosFaturar, true);
    ASSERT_EQ(Grade(), (Linhas{{60, "A"}}));
    db::TQuery* q = f->Q_Romaneio;
    EXPECT_EQ(q->FieldByName("RAZAO_SOCIAL").AsString(), "TRANSPORTES SUL");
    EXPECT_EQ(q->FieldByName("VEICULO_DESCRICAO").AsString(), "CAMINHAO TRUCK");
    EXPECT_EQ(q->FieldByName("MOTORISTA_NOME").AsString(), "JOSE MOTORISTA");
    EXPECT_EQ(q->FieldByName("DESCRICAO_PESAGEM").AsString(), "ABC1234 - 02/03/2026 07:15:00");
    EXPECT_EQ(q->FieldByName("TOTAL_FRETE_ROMANEIO").AsFloat(), 6100);
    EXPECT_EQ(q->FieldByName("TOTAL_FRETE_ROMANEIO").DisplayText(), "6.100,00");
    EXPECT_EQ(q->FieldByName("VALOR_FRETE").DisplayText(), "0,5000");
    EXPECT_EQ(q->FieldByName("GERA_MDFE_AUTOMATICO").AsString(), "Sim");
    EXPECT_EQ(q->FieldByName("MONITORAMENTO").AsString(), "Viagem em Liberacao");
    EXPECT_EQ(q->FieldByName("SITUACAO_MULTI_CTE").AsString(), "Pendente");
    EXPECT_EQ(q->FieldByName("SELECAO_EDOC").AsInteger(), 0);
    EXPECT_TRUE(f->b_ordem_entrega->Enabled());
}

// The Romaneio tab offers for more orders the loading lists the Faturamento
// tab counts as pending or ready: a redelivery order by its deliveries billed
// on the list, a list whose conta-e-ordem remittance came back left out.
TEST_F(Workspace, TheListsOpenForOrdersAreThePendingAndReadyOnesOfTheBillingTab) {
    Parametro(1, "EXPEDICAO_MANUAL_SIMPLIFICADA", 1);
    SeedSituacoes();
    Romaneio(20, nullptr, "SP", "L8");
    Pedido(200, 20, "F");  // a redelivery, billed on another loading list
    Exec("UPDATE KORVA_VEN.PEDIDO SET REENTREGA = 1 WHERE SEQUENCIAL_PEDIDO = 200");
    Exec("INSERT INTO KORVA_VEN.CONTROLE_PEDIDO_ENTREGAS (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO) "
         "VALUES (200, 69, 'F')");
    Romaneio(21, "ABC1234", "SP", "L9");
    Pedido(210, 21, "A");
    Nota(2100, 211, "I");  // the remittance of order 210 for sale 211, returned
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SQ_PEDIDO_REMESSA_CONTA_ORDEM = 210 WHERE SEQUENCIAL_NOTA_SAIDA = 2100");
    Exec("INSERT INTO KORVA_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES (2, 2100)");
    Abre();
    auto faturamento = [&] {
        erp.Ui().SelectPage(f->pgcPrincipal, f->tbsFaturamento);
        TodasSituacoes();
        erp.Ui().Click(f->B_Localiza);
        std::vector<double> r;
        for (const auto& [seq, tipo] : Grade())
            if (tipo == "P" || tipo == "A") r.push_back(seq);
        std::sort(r.begin(), r.end());
        return r;
    };
    auto romaneio = [&] {
        erp.Ui().SelectPage(f->pgcPrincipal, f->tbsRomaneio);
        std::vector<double> r;
        db::TDataSet* q = f->Q_RomaneiosNaoFaturados;
        for (q->First(); !q->Eof(); q->Next())
            if (q->FieldByName("IDX").AsFloat() == 2) r.push_back(std::stod(q->FieldByName("SEQUENCIAL_ROMANEIO").AsString()));
        std::sort(r.begin(), r.end());
        return r;
    };
    EXPECT_EQ(faturamento(), (std::vector<double>{10, 11, 12, 13, 20}));
    EXPECT_EQ(romaneio(), (std::vector<double>{10, 11, 12, 13, 20}));
    // Its delivery billed on this list, the redelivery is billed here too.
    Exec("INSERT INTO KORVA_VEN.CONTROLE_PEDIDO_ENTREGAS (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO) "
         "VALUES (200, 20, 'F')");
    EXPECT_EQ(faturamento(), (std::vector<double>{10, 11, 12, 13}));
    EXPECT_EQ(romaneio(), (std::vector<double>{10, 11, 12, 13}));
}

TEST_F(Workspace, RedeliveryOrdersCountTheirBilledDeliveries) {
    Romaneio(70, nullptr, nullptr, nullptr);
    Pedido(700, 70, "F");
    Exec("UPDATE KORVA_VEN.PEDIDO SET REENTREGA = 1 WHERE SEQUENCIAL_PEDIDO = 700");
    Exec("INSERT INTO KORVA_VEN.CONTROLE_PEDIDO_ENTREGAS (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO) "
         "VALUES (700, 69, 'F')");  // billed on another loading list
    Abre();
    TodasSituacoes();
    EXPECT_EQ(Grade(), (Linhas{{70, "P"}}));
    Exec("INSERT INTO KORVA_VEN.CONTROLE_PEDIDO_ENTREGAS (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO) "
         "VALUES (700, 70, 'F')");
    erp.Ui().Click(f->B_Localiza);
    EXPECT_EQ(Grade(), (Linhas{{70, "I"}}));
    EXPECT_EQ(f->Q_Romaneio->FieldByName("NOTAS_FISCAIS").AsFloat(), 1);
}

TEST_F(Workspace, SituationBoxesFilterTheList) {
    SeedSituacoes();
    Abre();
    EXPECT_EQ(Grade(), (Linhas{{10, "P"}}));  // "Pendentes" only, the default
    Marca(f->cbPendentes, false);
    EXPECT_TRUE(Grade().empty());
    Marca(f->cbAptosFaturar, true);
    EXPECT_EQ(Grade(), (Linhas{{13, "A"}, {12, "A"}, {11, "A"}}));
    Marca(f->cbAptosFaturar, false);
    Marca(f->cbAutorizados, true);
    EXPECT_EQ(Grade(), (Linhas{{15, "I"}}));
}

TEST_F(Workspace, LoadingListsAreColouredByTheirSituationsBox) {
    SeedSituacoes();
    Abre();
    TodasSituacoes();
    const std::vector<std::pair<std::string, vcl::TColor>> cores = {
        {"I", vcl::clGreen}, {"F", vcl::clNavy}, {"A", vcl::TColor(0xFF9E3E)}, {"P", vcl::clWindowText}};
    auto* v = f->cxGrid1DBTableView1;
    vcl::TcxGridColumn* col = f->cxGrid1DBTableView1SEQUENCIAL_ROMANEIO;
    Linhas linhas = Grade();
    // Focus the last row, so the rows looked at are not selected.
    erp.Ui().ClickGridCell(v, int(linhas.size()) - 1, col);
    for (size_t i = 0; i + 1 < linhas.size(); ++i) {
        vcl::TGridCellLook look = v->DrawCell(int(i), col);
        for (const auto& [letra, cor] : cores)
            if (letra == linhas[i].second) {
                EXPECT_EQ(look.FontColor, cor) << linhas[i].first;
            }
    }
    vcl::TGridCellLook focada = v->DrawCell(int(linhas.size()) - 1, col);
    EXPECT_EQ(focada.FontColor, vcl::clWhite);
    EXPECT_EQ(focada.Color, vcl::TColor(0x6A240A));
}

TEST_F(Workspace, PendingBankSlipsArePaintedRed) {
    Romaneio(20, "ABC1234", "SP", "L1");
    Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, TIPO) VALUES (1, 'CO')");
    Pedido(200, 20, "F");
    Exec("UPDATE KORVA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 1 WHERE SEQUENCIAL_PEDIDO = 200");
    Nota(2000, 200, "P");
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, ID_ESPECIE_COBRANCA) "
         "VALUES (1, 2000, 1)");
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, ID_ESPECIE_COBRANCA) "
         "VALUES (2, 2000, 1)");
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (SEQUENCIAL_TITULO_RECEBER) VALUES (2)");
    // A denied note's cancelled title and a cancelled note's title need no slip.
    Nota(2001, 200, "R", "G");
    Nota(2002, 200, "C", "C");
    for (auto [titulo, nota, situacao] : {std::tuple{3, 2001, "'C'"}, {4, 2002, "NULL"}})
        Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
             "ID_ESPECIE_COBRANCA, SITUACAO) VALUES (" + std::to_string(titulo) + ", " + std::to_string(nota) + ", 1, " +
             situacao + ")");
    Romaneio(21, nullptr, nullptr, nullptr);  // a pending list to focus
    Pedido(210, 21, "A");
    Abre();
    Marca(f->cbFaturados, true);
    ASSERT_EQ(Grade(), (Linhas{{21, "P"}, {20, "F"}}));
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 20));
    EXPECT_EQ(f->Q_Romaneio->FieldByName("QUANTIDADE_BOLETOS").AsFloat(), 1);
    EXPECT_EQ(f->Q_Romaneio->FieldByName("QUANTIDADE_BOLETOS_PENDENTES").AsFloat(), 1);
    erp.Ui().ClickGridCell(f->cxGrid1DBTableView1, 0, f->cxGrid1DBTableView1SEQUENCIAL_ROMANEIO);
    auto* coluna = f->cxGrid1DBTableView1QUANTIDADE_BOLETOS_PENDENTES;
    EXPECT_EQ(f->cxGrid1DBTableView1->DrawCell(1, coluna).FontColor, vcl::clRed);
    EXPECT_EQ(f->cxGrid1DBTableView1->DrawCell(1, f->cxGrid1DBTableView1SEQUENCIAL_ROMANEIO).FontColor, vcl::clNavy);
    EXPECT_EQ(f->cxGrid1DBTableView1->DrawCell(0, coluna).FontColor, vcl::clWhite);  // focused, no slips

    // The cell is painted by hand: the number right-aligned clear of the
    // mark, which only a list with pending slips shows.
    using vcl::TCanvasOpKind;
    const int marca = f->ImageList1->Width;
    ASSERT_EQ(f->ImageList1->Count(), 1);
    std::optional<vcl::TcxGridCellPainting> com, sem;
    vcl::TGridCellLook lookCom = f->cxGrid1DBTableView1->DrawCell(1, coluna, &com);
    vcl::TGridCellLook lookSem = f->cxGrid1DBTableView1->DrawCell(0, coluna, &sem);
    ASSERT_TRUE(com && sem);
    EXPECT_EQ(lookCom.Text, "1");
    EXPECT_EQ(lookSem.Text, "0");
    const vcl::TRect r = com->Bounds;
    EXPECT_EQ(r.Width(), coluna->Width);
    EXPECT_EQ(sem->Bounds.Top, r.Top - r.Height());
    ASSERT_EQ(com->Operations.size(), 3u);
    EXPECT_EQ(com->Operations[0].Kind, TCanvasOpKind::Fill);
    EXPECT_EQ(com->Operations[0].Rect, r);
    EXPECT_EQ(com->Operations[0].Color, vcl::clWindow);
    const vcl::TCanvasOp& numero = com->Operations[1];
    EXPECT_EQ(numero.Kind, TCanvasOpKind::Text);
    EXPECT_EQ(numero.Text, "1");
    EXPECT_EQ(numero.Color, vcl::clRed);
    EXPECT_EQ(numero.Rect.Right, r.Right - 10 - marca);
    EXPECT_EQ(numero.Rect.Top, r.Top + 2);
    const vcl::TCanvasOp& imagem = com->Operations[2];
    EXPECT_EQ(imagem.Kind, TCanvasOpKind::Image);
    EXPECT_EQ(imagem.Rect.Left, r.Right - 2 - marca);
    EXPECT_EQ(imagem.Rect.Width(), marca);
    EXPECT_GE(imagem.Rect.Top, r.Top);
    EXPECT_LE(imagem.Rect.Bottom, r.Bottom);
    EXPECT_EQ(imagem.Picture.Data, f->ImageList1->Images[0].Data);
    ASSERT_GE(imagem.Picture.Data.size(), 8u);
    EXPECT_EQ(imagem.Picture.Data[1], 'P');  // a PNG

    // No slips, on the focused row: its colours, and no mark.
    ASSERT_EQ(sem->Operations.size(), 2u);
    EXPECT_EQ(sem->Operations[0].Color, vcl::TColor(0x6A240A));
    EXPECT_EQ(sem->Operations[1].Text, "0");
    EXPECT_EQ(sem->Operations[1].Color, vcl::clWhite);
    EXPECT_EQ(sem->Operations[1].Rect.Right, r.Right - 10 - marca);
    EXPECT_EQ(sem->Operations[1].Rect.Top, sem->Bounds.Top + 2);

    // Slips on the focused row: red would vanish in its blue, so the count
    // keeps the selection's white, in bold, beside the mark.
    erp.Ui().ClickGridCell(f->cxGrid1DBTableView1, 1, f->cxGrid1DBTableView1SEQUENCIAL_ROMANEIO);
    std::optional<vcl::TcxGridCellPainting> focada;
    f->cxGrid1DBTableView1->DrawCell(1, coluna, &focada);
    ASSERT_TRUE(focada);
    ASSERT_EQ(focada->Operations.size(), 3u);
    EXPECT_EQ(focada->Operations[0].Color, vcl::TColor(0x6A240A));
    EXPECT_EQ(focada->Operations[1].Text, "1");
    EXPECT_EQ(focada->Operations[1].Color, vcl::clWhite);
    EXPECT_TRUE(focada->Operations[1].FontStyle.Contains(vcl::fsBold));
    EXPECT_EQ(focada->Operations[1].Rect.Right, focada->Bounds.Right - 10 - marca);
    EXPECT_EQ(focada->Operations[2].Kind, TCanvasOpKind::Image);
    EXPECT_FALSE(com->Operations[1].FontStyle.Contains(vcl::fsBold));

    // The other columns keep the default drawing.
    std::optional<vcl::TcxGridCellPainting> outra;
    f->cxGrid1DBTableView1->DrawCell(1, f->cxGrid1DBTableView1SEQUENCIAL_ROMANEIO, &outra);
    EXPECT_FALSE(outra);
}

TEST_F(Workspace, SearchGoesBackToTheLoadingListForFrigAndSoap) {
    SeedSituacoes();
    Abre();
    Marca(f->cbAptosFaturar, true);
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 12));
    erp.Ui().Click(f->B_Localiza);
    EXPECT_EQ(f->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat(), 12);
    // Another line of business starts again on the first row.
    Exec("UPDATE KORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 1");
    f->vRamoAtividade = "OUTR";
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 12));
    erp.Ui().Press(f, "F9");
    EXPECT_EQ(f->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat(), 13);
}

TEST_F(Workspace, SearchCoversWholeDaysAndFormatsTheLoadingListsNumbers) {
    SeedSituacoes();
    Abre();
    EXPECT_EQ(f->Q_Romaneio->ParamByName("DATA_INICIAL").AsDateTime(), rtl::EncodeDateTime(2026, 3, 2, 0, 0, 0, 0));
    EXPECT_EQ(f->Q_Romaneio->ParamByName("DATA_FINAL").AsDateTime(), rtl::EncodeDateTime(2026, 3, 2, 23, 59, 59, 0));
    const std::pair<const char*, const char*> formatos[] = {
        {"QUANTIDADE_GANCHO", "##,##0"},           {"QUANTIDADE_PALLET", "##,##0"},
        {"VALOR_FRETE", "##,##0.0000"},            {"VALOR_FRETE_TABELA", "##,##0.0000"},
        {"DESPESA_ADICIONAL_PEDIDO", "##,##0.00"}, {"TOTAL_FRETE_ROMANEIO", "##,##0.00"},
        {"VALOR_DESCARGA", "##,##0.00"},           {"VALOR_PEDAGIO", "##,##0.00"},
        {"VALOR_SEGURO", "##,##0.00"},             {"CAPACIDADE_CARGA", "##,##0.00"},
        {"DESPESA_ADICIONAL_FRETE", ",0.00"}};
    for (const auto& [campo, formato] : formatos) {
        auto* campoNumerico = dynamic_cast<db::TNumericField*>(f->Q_Romaneio->FindField(campo));
        ASSERT_NE(campoNumerico, nullptr) << campo;
        EXPECT_EQ(campoNumerico->DisplayFormat, formato) << campo;
    }
}

TEST_F(Workspace, ObservationsFollowTheCurrentLoadingList) {
    SeedSituacoes();
    Exec("UPDATE KORVA_VEN.PEDIDO SET OBSERVACAO_NOTA = 'ENTREGAR CEDO' WHERE SEQUENCIAL_PEDIDO = 110");
    Abre();
    Marca(f->cbAptosFaturar, true);
    EXPECT_TRUE(f->Q_ObservacaoFaturamento->IsEmpty());  // list 13 first
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 11));
    ASSERT_EQ(f->Q_ObservacaoFaturamento->RecordCount(), 1);
    EXPECT_EQ(f->Q_ObservacaoFaturamento->FieldByName("OBSERVACAO_NOTA").AsString(), "ENTREGAR CEDO");
    // Re-read on the same list: the observation changed meanwhile shows.
    Exec("UPDATE KORVA_VEN.PEDIDO SET OBSERVACAO_NOTA = 'ENTREGAR APOS AS 14H' WHERE SEQUENCIAL_PEDIDO = 110");
    erp.Ui().Act([&] { f->RecarregaRomaneios(0); });
    ASSERT_EQ(f->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat(), 11);
    ASSERT_EQ(f->Q_ObservacaoFaturamento->RecordCount(), 1);
    EXPECT_EQ(f->Q_ObservacaoFaturamento->FieldByName("OBSERVACAO_NOTA").AsString(), "ENTREGAR APOS AS 14H");
}

TEST_F(Workspace, CustomPeriodNeedsBothDatesInOrder) {
    SeedSituacoes();
    Abre();
    ASSERT_TRUE(erp.Ui().Select(f->ComboPeriodo, "Periodo Personalizado"));
    erp.Ui().Act([&] { f->ComboPeriodoCloseUp(f->ComboPeriodo); });
    EXPECT_TRUE(f->pnData->Visible());
    EXPECT_TRUE(f->Q_Romaneio->Active());  // choosing it does not search

    erp.Ui().Act([&] { f->DataInicial->SetEditValue(rtl::Null); });
    erp.Ui().Click(f->B_Localiza);
    EXPECT_TRUE(erp.Ui().Shown("Data Inicial e Data Final não podem ser nulas !"));
    EXPECT_FALSE(f->Q_Romaneio->Active());
    EXPECT_EQ(f->ActiveControl(), f->DataInicial);

    erp.Ui().Act([&] {
        f->DataInicial->SetDate(rtl::EncodeDate(2026, 3, 3));
        f->DataFinal->SetDate(rtl::EncodeDate(2026, 3, 2));
    });
    erp.Ui().Click(f->B_Localiza);
    EXPECT_TRUE(erp.Ui().Shown("Data inicial não pode ser maior que a final !"));
    EXPECT_FALSE(f->Q_Romaneio->Active());

    erp.Ui().Act([&] { f->DataInicial->SetDate(rtl::EncodeDate(2026, 3, 2)); });
    erp.Ui().Click(f->B_Localiza);
    EXPECT_EQ(Grade(), (Linhas{{10, "P"}}));

    // Back to a preset: the panel hides and the search runs with its dates.
    ASSERT_TRUE(erp.Ui().Select(f->ComboPeriodo, "Ontem"));
    erp.Ui().Act([&] { f->ComboPeriodoCloseUp(f->ComboPeriodo); });
    EXPECT_FALSE(f->pnData->Visible());
    EXPECT_EQ(f->DataInicial->Date(), rtl::EncodeDate(2026, 3, 1));
    EXPECT_TRUE(Grade().empty());
}

struct PeriodoCase {
    const char* periodo;
    int dia;  // of March 2026 (the 2nd is a Monday)
    int iniMes, iniDia, fimMes, fimDia;
};

class Periods : public ::testing::TestWithParam<PeriodoCase> {};

TEST_P(Periods, StartAndEnd) {
    const PeriodoCase& c = GetParam();
    rtl::TDateTime ini, fim;
    ASSERT_TRUE(TF_Faturamento::DatasPeriodo(c.periodo, rtl::EncodeDateTime(2026, 3, c.dia, 15, 30, 0, 0), ini, fim));
    EXPECT_EQ(ini, rtl::EncodeDate(2026, c.iniMes, c.iniDia));
    EXPECT_EQ(fim, rtl::EncodeDate(2026, c.fimMes, c.fimDia));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, Periods,
    ::testing::Values(PeriodoCase{"Hoje", 4, 3, 4, 3, 4}, PeriodoCase{"Ontem", 1, 2, 28, 2, 28},
                      PeriodoCase{"Esta Semana", 2, 3, 2, 3, 2}, PeriodoCase{"Esta Semana", 8, 3, 2, 3, 8},
                      PeriodoCase{"Semana Passada", 2, 2, 23, 3, 1}, PeriodoCase{"Semana Passada", 8, 2, 23, 3, 1},
                      PeriodoCase{"Este Mês", 4, 3, 1, 3, 4}, PeriodoCase{"Mês Passado", 4, 2, 1, 2, 28}));

TEST(PeriodsAcrossTheYear, LastMonthInJanuaryIsDecemberOfTheYearBefore) {
    rtl::TDateTime ini, fim;
    ASSERT_TRUE(TF_Faturamento::DatasPeriodo("Mês Passado", rtl::EncodeDate(2026, 1, 15), ini, fim));
    EXPECT_EQ(ini, rtl::EncodeDate(2025, 12, 1));
    EXPECT_EQ(fim, rtl::EncodeDate(2025, 12, 31));
    // A week that began in the year before.
    ASSERT_TRUE(TF_Faturamento::DatasPeriodo("Esta Semana", rtl::EncodeDate(2026, 1, 1), ini, fim));
    EXPECT_EQ(ini, rtl::EncodeDate(2025, 12, 29));
}

TEST(PeriodsCustom, TheCustomPeriodKeepsTheTypedDates) {
    rtl::TDateTime ini = 1, fim = 2;
    EXPECT_FALSE(TF_Faturamento::DatasPeriodo("Periodo Personalizado", rtl::EncodeDate(2026, 3, 2), ini, fim));
    EXPECT_EQ(ini, 1);
    EXPECT_EQ(fim, 2);
}

// ---- the MDFe and Consulta tabs -----------------------------------------------------------

TEST_F(Workspace, MdfeTabSearchesByItsSituations) {
    Romaneio(30, "ABC1234", "SP", "L1");
    Romaneio(31, "ABC1234", "SP", "L2");
    Exec("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, SEQUENCIAL_ROMANEIO, SITUACAO_MDFE) VALUES (1, 31, 'A')");
    Abre();
    erp.Ui().SelectPage(f->pgcPrincipal, f->tbsMDFe);
    ASSERT_TRUE(f->Q_MDFe->Active());
    EXPECT_EQ(f->DataIniMDFe->Date(), rtl::EncodeDate(2026, 3, 2));
    ASSERT_EQ(f->Q_MDFe->RecordCount(), 1);  // "Sem MDFe" only
    EXPECT_EQ(f->Q_MDFe->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat(), 30);
    Marca(f->cbMDFeEmitidos, true);
    EXPECT_EQ(f->Q_MDFe->RecordCount(), 2);
    EXPECT_EQ(f->Q_MDFe->ParamByName("emitido").AsInteger(), 1);
    EXPECT_EQ(f->Q_MDFe->ParamByName("data_final").AsDateTime(), rtl::EncodeDate(2026, 3, 2));
    erp.Ui().Click(f->SpeedButton11);
    EXPECT_EQ(f->ContaMDFeMarcados(), 2);
    erp.Ui().Click(f->SpeedButton9);
    EXPECT_EQ(f->ContaMDFeMarcados(), 0);
}

TEST_F(Workspace, ConsultaTabListsTheCheckedSituationsAndSkipsTheSearchAfterATick) {
    Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO) VALUES (1, 1, 'F')");
    Nota(1, 1, "I");
    Nota(2, 1, "C");
    Nota(3, 1, "R");
    Abre();
    Marca(f->cbAutorizadasConsulta, true);
    erp.Ui().SelectPage(f->pgcPrincipal, f->tbsConsulta);
    EXPECT_EQ(f->dtInicialConsulta->Date(), testsupport::FixedNow());  // empty dates take the server's
    ASSERT_EQ(f->Q_ConsultaNFe->RecordCount(), 1);
    EXPECT_EQ(f->Q_ConsultaNFe->FieldByName("SITUACAO").AsString(), "I");
    Marca(f->cbDenegadasConsulta, true);
    EXPECT_EQ(f->Q_ConsultaNFe->RecordCount(), 2);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0").AsInteger(), 2);

    // After a tick the next search leaves the documents and clears the flag.
    f->vTimerAtivo = 1;
    Marca(f->cbCanceladasConsulta, true);
    EXPECT_EQ(f->Q_ConsultaNFe->RecordCount(), 2);
    EXPECT_EQ(f->vTimerAtivo, 0);
    erp.Ui().Click(f->B_Localiza);
    EXPECT_EQ(f->Q_ConsultaNFe->RecordCount(), 3);
    // Today typed as the end, beside the start filled with the server's time: one day, not a reversed range.
    erp.Ui().ClearLog();
    erp.Ui().Type(f->dtFinalConsulta, "02/03/2026");
    erp.Ui().Click(f->B_Localiza);
    EXPECT_FALSE(erp.Ui().Shown("Data inicial não pode ser maior que a final !"));
    EXPECT_EQ(f->Q_ConsultaNFe->RecordCount(), 3);

    erp.Ui().Click(f->btnSelecionarTodosConsulta);
    EXPECT_EQ(f->ContaNotasMarcadas(), 3);
    erp.Ui().Click(f->btnDesmarcarTodosConsulta);
    EXPECT_EQ(f->ContaNotasMarcadas(), 0);
}

// A note printed on the plant's paper form has no NF-e: its row shows the
// note's own recipient, total and series, and no access key; an NF-e's row
// shows what its document names.
TEST_F(Workspace, ConsultaTabShowsAPaperNoteWithItsOwnRecipientTotalAndSeries) {
    Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (7, 'CASA DE CARNES PRIMAVERA LTDA')");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, CODIGO_CLIENTE, "
         "VALOR_TOTAL, SERIE, ORIGEM, SITUACAO, DATA_SAIDA) VALUES (6590, 1, 6501, 7, 6680.47, '1', 'A', 'I', "
         "TRUNC(" + std::string(kHoje) + "))");
    Nota(74001, 1, "I");
    Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET NOME_DEST = 'SUPERMERCADO BOA CARNE LTDA', VALOR_TOTAL = 7500, SERIE = 2, "
         "CHAVE_ACESSO = '35260312345678000190550020000740011000740010' WHERE ID_NOTA_FISCAL = 74001");
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 7, VALOR_TOTAL = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 74001");
    Abre();
    Marca(f->cbAutorizadasConsulta, true);
    erp.Ui().SelectPage(f->pgcPrincipal, f->tbsConsulta);
    ASSERT_EQ(f->Q_ConsultaNFe->RecordCount(), 2);
    // The grid's rows in the order of their numbers.
    const char* casos[][5] = {
        {"6501", "CASA DE CARNES PRIMAVERA LTDA", "6.680,47", "1", ""},
        {"74001", "SUPERMERCADO BOA CARNE LTDA", "7.500,00", "2", "35260312345678000190550020000740011000740010"},
    };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(casos[i][0]);
        int coluna = 0;
        for (const char* campo : {"NOTA_SAIDA", "NOME_DEST", "VALOR_TOTAL", "SERIE", "CHAVE_ACESSO"})
            EXPECT_EQ(f->cxDBTConsulta->GetColumnByFieldName(campo)->DisplayTextOf(i), casos[i][coluna++]) << campo;
    }
}

// The tabs' lists show their titles whole, and the longest value of a
// column: a carrier's name, a manifest's issue date and time, a 44-digit
// access key.
TEST_F(Workspace, TheListsShowTheirTitlesCarriersDatesAndKeysWhole) {
    Abre();
    struct Caso {
        vcl::TcxGridDBTableView* Visao;
        const char* Campo;
        std::vector<std::string> Textos;
    };
    const std::string transportadora = "TRANSPORTES RAPIDO SUL LTDA";
    for (const Caso& c : {Caso{f->cxGrid1DBTableView1, "CODIGO_EMPRESA", {"1"}},
                          Caso{f->cxGrid1DBTableView1, "PEDIDOS", {"12"}},
                          Caso{f->cxGrid1DBTableView1, "VEICULO_DESCRICAO",
                               {"CAMINHAO BAU FRIGORIFICO 3/4", "CARRETA FRIGORIFICA MULTI LOG"}},
                          Caso{f->cxGrid1DBTableView1, "RAZAO_SOCIAL", {transportadora}},
                          Caso{f->cxGrid1DBTableView1, "QUANTIDADE_DUPLICATAS", {"12"}},
                          Caso{f->cxGrid1DBTableView1, "QUANTIDADE_BOLETOS_PENDENTES", {"12"}},
                          Caso{f->grdMDFeDBTableView1, "CODIGO_TRANSPORTADORA", {"94001"}},
                          Caso{f->grdMDFeDBTableView1, "NOME_TRANSPORTADORA", {transportadora}},
                          Caso{f->grdMDFeDBTableView1, "NUMERO_MDFE", {"9850001"}},
                          Caso{f->grdMDFeDBTableView1, "DATA_EMISSAO", {"31/12/2026 23:59:59"}},
                          Caso{f->cxDBTConsulta, "CHAVE_ACESSO", {"35260312345678000190550020000740011000740010"}}}) {
        vcl::TcxGridColumn* coluna = c.Visao->GetColumnByFieldName(c.Campo);
        ASSERT_NE(coluna, nullptr) << c.Campo;
        EXPECT_GE(coluna->Width, vcl::GridBestFitWidth(c.Visao->Site(), coluna->Caption, c.Textos)) << c.Campo;
    }
}

// ---- selection buttons -------------------------------------------------------------------

TEST_F(Workspace, SelectAllOnTheBillingGridDropsEarlierMarksAndMarksEveryRow) {
    SeedSituacoes();
    Abre();
    TodasSituacoes();
    EXPECT_EQ(f->ContaRomaneiosMarcados(), 0);
    erp.Ui().Click(f->b_InverterSelecao);
    EXPECT_EQ(f->ContaRomaneiosMarcados(), 6);
    erp.Ui().Click(f->b_DesmarcarTodos);
    EXPECT_EQ(f->ContaRomaneiosMarcados(), 0);
    erp.Ui().Click(f->b_SelecionarTodos);
    EXPECT_EQ(f->ContaRomaneiosMarcados(), 6);
    // Nothing on an empty list.
    for (vcl::TcxCheckBox* cb : {f->cbPendentes, f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados})
        Marca(cb, false);
    erp.Ui().Click(f->b_SelecionarTodos);
    EXPECT_EQ(f->ContaRomaneiosMarcados(), 0);
}

// "Desmarcar Todos" and the ticks after it change marks only: no list's
// inactive driver is checked for them.
TEST_F(Workspace, UnselectAllAndTheTicksAfterItAreMarkChangesOnly) {
    SeedSituacoes();
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (41, 'MOTORISTA INATIVO', 0)");
    Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (13, 'MOTORISTA INATIVO', 41)");
    Exec("UPDATE KORVA_VEN.ROMANEIO SET CODIGO_MOTORISTA = 13");
    Abre();
    TodasSituacoes();
    auto* v = f->cxGrid1DBTableView1;
    ASSERT_GE(v->DataController.RowCount(), 3);
    erp.Ui().ClearLog();
    ASSERT_TRUE(erp.Ui().ClickGridCell(v, 0, f->cxRomaneio));
    EXPECT_EQ(f->ContaRomaneiosMarcados(), 1);
    erp.Ui().Click(f->b_DesmarcarTodos);
    EXPECT_EQ(f->Q_Romaneio->State(), db::dsBrowse);
    EXPECT_EQ(f->ContaRomaneiosMarcados(), 0);
    for (int row : {0, 1, 2}) ASSERT_TRUE(erp.Ui().ClickGridCell(v, row, f->cxRomaneio));
    EXPECT_EQ(f->Q_Romaneio->State(), db::dsBrowse);
    EXPECT_EQ(f->ContaRomaneiosMarcados(), 3);
    EXPECT_FALSE(erp.Ui().Shown("Mototrista")) << erp.Ui().Last()->text;
}

// ---- dashboard -----------------------------------------------------------------------------

TEST_F(BillingDateControl, DashboardCountsTheDocumentsOfTheBillingDate) {
    Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO) VALUES (1, 1, 'F')");
    Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO) VALUES (2, 1, 'A')");
    Nota(1, 1, "I", "A");                 // billed and authorised
    Nota(2, 1, "D", "D");                 // billed, typing
    Nota(3, 1, "P", "P");                 // billed, processing
    Nota(4, 1, "P", "P", 2);              // contingency of today
    Nota(5, 1, "P", "P", 4, "TO_DATE('27/02/2026','DD/MM/YYYY')");  // contingency of an earlier day
    Nota(6, 1, "R", "G");                 // denied
    Nota(7, 1, "C", "C", 3);              // cancelled, in contingency
    Nota(8, 2, "I", "A");                 // an order not billed: authorised, not "Faturadas"
    Nota(9, 1, "I", "A", 1, kHoje, 2);    // another company
    Abre();
    auto contador = [&](const char* campo) { return f->Q_Painel->FieldByName(campo).AsInteger(); };
    EXPECT_EQ(contador("QTD_FATURADA"), 4);
    EXPECT_EQ(contador("QTD_AUTORIZADA"), 2);
    EXPECT_EQ(contador("QTD_DIGITACAO"), 1);
    EXPECT_EQ(contador("QTD_PROCESSAMENTO"), 1);
    EXPECT_EQ(contador("QTD_CONTINGENCIA"), 1);
    EXPECT_EQ(contador("QTD_ANTERIORES"), 1);
    EXPECT_EQ(contador("QTD_DENEGADA"), 1);
    EXPECT_EQ(contador("QTD_CANCELADA"), 1);
    EXPECT_EQ(f->DBTXT_Faturadas->Caption(), "4");
    EXPECT_EQ(f->Q_Painel->FieldByName("USUARIO_CONECTADO").AsString(), "KORVA");
    EXPECT_EQ(f->pnl_faturados->Hint, "Clique aqui para visualizar as notas Faturadas");

    // An earlier billing date, and "<Todas>", which counts company 0.
    erp.Ui().Act([&] { f->DedureDateTimeEdit3_new->SetDate(rtl::EncodeDate(2026, 2, 27)); });
    EXPECT_EQ(contador("QTD_FATURADA"), 0);
    EXPECT_EQ(contador("QTD_PROCESSAMENTO"), 0);
    erp.Ui().Act([&] { f->DedureDateTimeEdit3_new->SetDate(rtl::EncodeDate(2026, 3, 2)); });
    ASSERT_TRUE(Empresa("<Todas>"));
    erp.Ui().Click(f->btnAtualizar);
    EXPECT_EQ(contador("QTD_FATURADA"), 0);
    EXPECT_EQ(contador("QTD_AUTORIZADA"), 0);
}

TEST(DashboardCriteria, EachCounterSwitchesItsBlocks) {
    using V = std::vector<std::string>;
    EXPECT_EQ(TF_Faturamento::CriteriosPainel("F"), (V{"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL"}));
    EXPECT_EQ(TF_Faturamento::CriteriosPainel("DI"),
              (V{"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-DIGITACAO"}));
    EXPECT_EQ(TF_Faturamento::CriteriosPainel("COA"),
              (V{"CRITERIO-CONTINGENCIA-ANTERIORES", "CRITERIO-CONTINGENCIA", "CRITERIO-EMISSAO-CONTINGENCIA",
                 "CRITERIO-PROCESSAMENTO"}));
    EXPECT_EQ(TF_Faturamento::CriteriosPainel("C"),
              (V{"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-CANCELADA"}));
    EXPECT_TRUE(TF_Faturamento::CriteriosPainel("X").empty());
}

// ---- the timer ----------------------------------------------------------------------------------

struct TimerCase {
    int empresa;
    bool pesquisa;
};

class AutomaticSearch : public Workspace, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(AutomaticSearch, FirstSearchComesWithTheFirstTickForFrigAndSoap) {
    const TimerCase& c = GetParam();
    erp.SetEmpresa(c.empresa);
    Parametro(c.empresa, "PESQUISA_AUTOMATICA_ROMANEIO", 1);
    Romaneio(40, nullptr, nullptr, nullptr, 0, nullptr, 0, "A", c.empresa);
    Pedido(400, 40, "A", 1, c.empresa);
    Abre();
    EXPECT_TRUE(f->Timer1->Enabled());
    EXPECT_EQ(f->Timer1->Interval(), 60000);
    EXPECT_FALSE(f->Q_Romaneio->Active());
    // The custom period starts as yesterday to today.
    EXPECT_EQ(f->DataInicial->Date(), rtl::EncodeDate(2026, 3, 1));
    EXPECT_EQ(f->DataFinal->Date(), rtl::EncodeDate(2026, 3, 2));
    erp.Ui().AdvanceTimers(59999);
    EXPECT_FALSE(f->Q_Romaneio->Active());
    erp.Ui().AdvanceTimers(1);
    EXPECT_EQ(f->Q_Romaneio->Active(), c.pesquisa);
    if (c.pesquisa) {
        EXPECT_EQ(Grade(), (Linhas{{40, "P"}}));
    }
    EXPECT_EQ(f->vTimerAtivo, 1);
    EXPECT_EQ(f->DedureDateTimeEdit3->Date(), rtl::EncodeDate(2026, 3, 2));
}

INSTANTIATE_TEST_SUITE_P(Lines, AutomaticSearch,
                         ::testing::Values(TimerCase{1, true}, TimerCase{3, true}, TimerCase{2, false}));

TEST_F(Workspace, TickWithoutSearchWorksWithTheCurrentLoadingListsCompany) {
    erp.SetEmpresa(2);  // "AGRI": the tick does not search
    Romaneio(40, "ABC1234", "SP", "L1");
    Pedido(400, 40, "F");
    Nota(4000, 400, "I");
    Abre();
    TodasSituacoes();
    ASSERT_TRUE(Empresa("<Todas>"));
    ASSERT_EQ(Grade(), (Linhas{{40, "I"}}));
    EXPECT_EQ(f->empresa, 2);
    erp.Ui().Act([&] { f->Timer1->SetEnabled(true); });
    erp.Ui().AdvanceTimers(60000);
    EXPECT_EQ(f->empresa, 1);
    EXPECT_EQ(f->vTimerAtivo, 1);
    // Without loading lists the combo's company, or the session's for "<Todas>".
    erp.Ui().Act([&] { f->Q_Romaneio->Close(); });
    erp.Ui().AdvanceTimers(60000);
    EXPECT_EQ(f->empresa, 2);
}

TEST_F(Workspace, TimerDoesNotSearchWhileTheDocumentsListSelectionIsApplied) {
    Parametro(1, "PESQUISA_AUTOMATICA_ROMANEIO", 1);
    SeedSituacoes();
    Abre();
    f->SetexibindoNotasPaineis(1);
    erp.Ui().AdvanceTimers(60000);
    EXPECT_FALSE(f->Q_Romaneio->Active());
    f->SetexibindoNotasPaineis(0);
    erp.Ui().AdvanceTimers(60000);
    EXPECT_TRUE(f->Q_Romaneio->Active());
    // New lists appear with the next tick.
    Romaneio(50, nullptr, nullptr, nullptr);
    Pedido(500, 50, "A");
    erp.Ui().AdvanceTimers(60000);
    EXPECT_EQ(Grade(), (Linhas{{50, "P"}, {10, "P"}}));
}

TEST_F(Workspace, CompanyChangeSwitchesTheTimerOnUnderTheParameter) {
    Parametro(3, "PESQUISA_AUTOMATICA_ROMANEIO", 1);
    Abre();
    EXPECT_FALSE(f->Timer1->Enabled());
    ASSERT_TRUE(Empresa("SABOARIA TRES"));
    EXPECT_TRUE(f->Timer1->Enabled());
}

// ---- keys and menu ---------------------------------------------------------------------------

TEST_F(Workspace, MenuAndF9RunTheSearchOfTheActiveTab) {
    SeedSituacoes();
    Abre();
    f->Q_Romaneio->Close();
    erp.Ui().Press(f, "F9");
    EXPECT_TRUE(f->Q_Romaneio->Active());
    f->Q_Romaneio->Close();
    erp.Ui().ClickMenu(f->ExecutaConsulta1);
    EXPECT_TRUE(f->Q_Romaneio->Active());
    std::vector<std::string> itens;
    for (int i = 0; i < f->PopupMenu3->Items()->Count(); ++i)
        itens.push_back(f->PopupMenu3->Items()->Items(i)->Caption());
    EXPECT_EQ(itens, (std::vector<std::string>{"&Faturar", "&Pedidos", "-", "e&Doc", "-", "F&echamento", "Fre&te",
                                               "-", "Executa Consulta", "-", f->Sair1->Caption()}));
    EXPECT_FALSE(f->Frete1->Visible());
    std::vector<std::string> atalhos;
    for (vcl::TMenuItem* i : {f->Faturar1, f->eDoc1, f->Fechamento1, f->Frete1})
        atalhos.push_back(vcl::ShortCutToText(i->ShortCut));
    EXPECT_EQ(atalhos, (std::vector<std::string>{"Ctrl+F", "Ctrl+D", "Ctrl+E", "Ctrl+T"}));
    // Pressed on the workspace, the shortcut bills as the button does.
    erp.Ui().ClearLog();
    erp.Ui().Press(f, "Ctrl+F");
    EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Não foi selecionado um romaneio para gerar as notas fiscais."});
}

TEST_F(Workspace, RecarregaRomaneiosGoesBackToTheLoadingList) {
    SeedSituacoes();
    Abre();
    TodasSituacoes();
    ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", 12));
    erp.Ui().Act([&] { f->RecarregaRomaneios(0); });
    EXPECT_EQ(f->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat(), 12);
    erp.Ui().Act([&] { f->RecarregaRomaneios(99); });
    EXPECT_EQ(f->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat(), 15);
}

// ---- the demo data ---------------------------------------------------------------------------

class DemoData : public testsupport::ErpTest {};

TEST_F(DemoData, OpensWithLoadingListsInEverySituationAndTheDashboardCounting) {
    erp.LoadDemo();
    vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
    TF_Faturamento* f = F_Faturamento;
    f->Show();
    // The simplified expedition: the day starts on the Expedição tab, and the
    // Romaneio tab offers the shipped orders.
    EXPECT_EQ(f->pgcPrincipal->ActivePage(), f->tbsExpedicao);
    ASSERT_TRUE(erp.Ui().SelectPage(f->pgcPrincipal, f->tbsRomaneio));
    std::vector<double> prontos;
    for (f->Q_PedidosExpedidos->First(); !f->Q_PedidosExpedidos->Eof(); f->Q_PedidosExpedidos->Next())
        prontos.push_back(f->Q_PedidosExpedidos->FieldByName("SEQUENCIAL_PEDIDO").AsFloat());
    EXPECT_EQ(prontos, (std::vector<double>{6004, 6003, 6002, 6001}));
    ASSERT_TRUE(erp.Ui().SelectPage(f->pgcPrincipal, f->tbsFaturamento));
    for (vcl::TcxCheckBox* cb : {f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados})
        erp.Ui().Act([&] { cb->SetChecked(true); });
    std::string letras;
    for (f->Q_Romaneio->First(); !f->Q_Romaneio->Eof(); f->Q_Romaneio->Next())
        letras += f->Q_Romaneio->FieldByName("TIPO_ROMANEIO").AsString();
    // By time of the day: first the NF-e sending's list 21100, billed at 7:00;
    // then the closing screen's three, the bank-slip service's list 9300 at
    // 9:00, the meat trader's load to distribute, the list billed at 20:00
    // whose note is still to check, the cargo system's authorised list 94001
    // and the trip-monitoring list 9850001 at 21:00, the night's billing at 22:00 (the sealed lists ready, among
    // them the reclassified batches' list 9933001, the master without a plate pending; the child list 60003 goes
    // with its master) and the evening's warehouse and export lists.
    EXPECT_EQ(letras, "FPAFFIIPAPPFIIAAAPAPP");
    EXPECT_TRUE(f->pnl_DataFaturamento->Visible());
    EXPECT_EQ(f->pnl_EtiquetaSituacaoFat->Caption(), "ABERTO");
    // The counts include list 94001's three and list 9850001's two
    // authorised invoices.
    EXPECT_EQ(f->Q_Painel->FieldByName("QTD_FATURADA").AsInteger(), 12);
    EXPECT_EQ(f->Q_Painel->FieldByName("QTD_AUTORIZADA").AsInteger(), 8);
    EXPECT_EQ(f->Q_Painel->FieldByName("QTD_PROCESSAMENTO").AsInteger(), 1);
    // The two authorised lists travel together and group onto 1004.
    for (double r : {1004.0, 1005.0})
        erp.Ui().Act([&] {
            ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(r)));
            f->Q_Romaneio->Edit();
            f->Q_Romaneio->FieldByName("SELECAO_EDOC").SetAsInteger(1);
            f->Q_Romaneio->Post();
        });
    erp.Ui().AnswerAlways("Deseja agrupar os romaneios?", vcl::mrYes);
    erp.Ui().OnModal("TF_Faturamento_Agrupar_Romaneios", [](vcl::TCustomForm& g) {
        if (auto* grava = g.Find<vcl::TControl>("B_Grava")) grava->Click();
    });
    erp.Ui().Click(f->b_Agrupar);
    EXPECT_EQ(erp.Scalar("SELECT SEQUENCIAL_ROMANEIO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 5006").AsFloat(), 1004);
    f->Free();
}

// The day's counters follow a billing at once, without "Atualizar".
TEST_F(DemoData, BillingAListCountsItsNoteOnTheDashboard) {
    erp.LoadDemo();
    TF_Faturamento* f = billing_test::WorkspaceDaDemoNoRomaneio(erp.Ui(), 60001);
    ASSERT_EQ(f->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat(), 60001);
    auto conta = [&](const char* campo) { return f->Q_Painel->FieldByName(campo).AsInteger(); };
    const int faturadas = conta("QTD_FATURADA"), digitacao = conta("QTD_DIGITACAO");
    erp.Ui().AnswerTo("Confirma a geração do Faturamento ?", vcl::mrYes);
    erp.Ui().Act([&] { f->faturar(); });
    ASSERT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 60001").AsInteger(), 1);
    EXPECT_EQ(conta("QTD_FATURADA"), faturadas + 1);
    EXPECT_EQ(conta("QTD_DIGITACAO"), digitacao + 1);
    f->Free();
}

// A list with a cancelled manifest and its re-issue, or two manifests of one
// load, is still one row: the list's latest manifest, as the MDF-e tab takes
// it; a list with none has none.
TEST_F(DemoData, EachLoadingListIsOneRowWithItsLatestManifest) {
    erp.LoadDemo();
    TF_Faturamento* f = nullptr;
    billing_test::WorkspaceNoRomaneio(f, 9960002);
    db::TQuery* q = f->Q_Romaneio;
    std::map<double, int> linhas;
    int semManifesto = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        const double r = q->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
        ++linhas[r];
        const rtl::Variant ultimo = erp.Scalar("SELECT MAX(ID_MDFE) FROM KORVA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = " +
                                               rtl::FloatToStr(r));
        EXPECT_EQ(rtl::VarToStr(q->FieldByName("ID_MDFE").AsVariant()), rtl::VarToStr(ultimo)) << r;
        if (ultimo.IsNullOrEmpty()) {
            ++semManifesto;
            EXPECT_TRUE(q->FieldByName("ID_MDFE").IsNull()) << r;
        }
    }
    for (const auto& [r, n] : linhas) EXPECT_EQ(n, 1) << r;
    EXPECT_GT(semManifesto, 0);
    ASSERT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = 9960002").AsInteger(), 2);
    ASSERT_TRUE(q->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(9960002.0)));
    EXPECT_EQ(q->FieldByName("ID_MDFE").AsFloat(), 9984102);
    f->Free();
}

}  // namespace

// A click on a row's box marks that row, one after another.
TEST_F(Workspace, ClicksOnTheBillingGridsBoxesMarkRowAfterRow) {
    SeedSituacoes();
    Abre();
    TodasSituacoes();
    auto* v = f->cxGrid1DBTableView1;
    ASSERT_GE(v->DataController.RowCount(), 3);
    for (int row : {1, 2, 0}) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(erp.Ui().ClickGridCell(v, row, f->cxRomaneio));
        EXPECT_EQ(v->FocusedRowIndex(), row);
    }
    EXPECT_EQ(f->ContaRomaneiosMarcados(), 3);
}
