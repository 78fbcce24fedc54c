// The equipment history of a note: only an asset of the note's own cost
// distribution is taken (typed, picked or posted), its entry stored with the
// short observation column, changed and deleted.
#include <string>

#include "ItemFixture.h"
#include "foundation/C_PesquisaGlobal.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Historico_Equipamento_Novo.h"
#include "vcl/DBGrids.h"

namespace inbound_test {
namespace {

using Historico = TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo;

// Its own suite: the item fixture is defined anew in each test source.
class HistoricoBem : public ItemTela {};

TEST_F(HistoricoBem, TheEquipmentHistoryTakesOnlyTheAssetsOfTheNotesDistribution) {
    erp.Script(R"(
INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO_EMPENHO, DESCRICAO) VALUES (501, 'MATERIAL DE USO', 'MATERIAL DE USO');
INSERT INTO KORVA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO) VALUES (812, 12, 1, 'PRENSA NOVA');
INSERT INTO KORVA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO) VALUES (813, 13, 1, 'SERRA DE CARCACA');
UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET INFORMAR_EQUIPAMENTO_ITEM = 1;
)");
    NotaComItem("10");
    // the item's distribution line carries asset 12, through the item screen
    NoItem([&](Item& t) {
        db::TQuery& q = *t.Q_Objeto_Custo_Empenho;
        t.MainTable->FieldByName("VALOR_MERCADORIA").SetValue(25);
        q.Insert();
        q.FieldByName("CODIGO_EMPENHO").SetValue(501);
        q.FieldByName("VALOR").SetValue(25);
        q.FieldByName("CODIGO_BEM").SetValue(12);
        q.Post();
        q.ApplyUpdates();
        q.CommitUpdates();
    });
    ASSERT_EQ(Scalar("SELECT ID_BEM FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA").AsInteger(), 812);
    const std::string obs(60, 'x');
    NaDetalhe([&](Tela& d) {
        ASSERT_TRUE(d.TabSheetEquipamento->TabVisible());
        ui().SelectPage(d.PageControl1, d.TabSheetEquipamento);
        std::string sql;
        ui().OnModal<Historico>("TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo", [&](Historico& h) {
            EXPECT_EQ(h.Caption(), "Detalhes Histórico do Equipamento");
            // an asset of the company but not of this note
            ui().ClearLog();
            ui().Focus(h.DBEdit4);
            ui().Type(h.DBEdit4, "13");
            ui().Act([&] { h.DBEdit4Exit(h.DBEdit4); });
            EXPECT_TRUE(ui().Shown("Bem Inválido! Não existe lançamento para o mesmo nesta nota !"));
            EXPECT_TRUE(h.MainTable->FieldByName("ID_BEM").IsNull());
            // the lookup offers the note's asset only
            int oferecidos = 0;
            ui().OnModal<TF_PesquisaGlobal>("TF_PesquisaGlobal", [&](TF_PesquisaGlobal& p) {
                oferecidos = p.Query->RecordCount();
                ASSERT_TRUE(p.Query->Locate("Código", 12));
                ui().Click(p.B_OK);
            });
            ui().Click(h.b_equipamento);
            EXPECT_EQ(oferecidos, 1);
            EXPECT_EQ(h.MainTable->FieldByName("ID_BEM").AsInteger(), 812);
            EXPECT_EQ(h.MainTable->FieldByName("DESCRICAO").AsString(), "PRENSA NOVA");
            h.MainTable->FieldByName("OBSERVACOES").SetAsString(obs);
            ui().Click(h.B_Grava);
            EXPECT_TRUE(h.ModalDone()) << (ui().Texts().empty() ? "" : ui().Texts().back());
        });
        ui().Click(d.b_AdicionaHistorico);
        auto r = Rows("SELECT ID_BEM, SEQUENCIAL_NOTA_ENTRADA, OBSERVACOES FROM KORVA_MAT.HISTORICO_NOTA_EQUIPAMENTO");
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0][0].AsInteger(), 812);
        EXPECT_DOUBLE_EQ(r[0][1].AsFloat(), nota_);
        EXPECT_EQ(r[0][2].AsString(), obs);
        EXPECT_EQ(d.Q_HistoricoEquip->FieldByName("OBSERVACAO").AsString(), std::string(40, 'x'));
        // a row naming another asset is refused before it is stored
        ui().ClearLog();
        d.Q_HistoricoEquip->Edit();
        d.Q_HistoricoEquip->FieldByName("ID_BEM").SetValue(813);
        EXPECT_THROW(d.Q_HistoricoEquip->Post(), rtl::EAbort);
        EXPECT_TRUE(ui().Shown("Bem Inválido! Não existe lançamentos para o mesmo nesta nota !"));
        d.Q_HistoricoEquip->Cancel();
        // changed: stored and the list read again, the short column padded
        ui().OnModal<Historico>("TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo", [&](Historico& h) {
            h.MainTable->FieldByName("OBSERVACOES").SetAsString("TROCA DA LAMINA");
            ui().Click(h.B_Grava);
        });
        ui().Click(d.b_ModificaHist);
        EXPECT_EQ(Scalar("SELECT OBSERVACOES FROM KORVA_MAT.HISTORICO_NOTA_EQUIPAMENTO").AsString(), "TROCA DA LAMINA");
        EXPECT_EQ(d.Q_HistoricoEquip->FieldByName("OBSERVACAO").AsString(), "TROCA DA LAMINA" + std::string(35, ' '));
        EXPECT_EQ(d.Q_HistoricoEquip->FieldByName("CODIGO_BEM").AsInteger(), 12);
        ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
        ui().Click(d.b_ExcluiHistorico);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.HISTORICO_NOTA_EQUIPAMENTO").AsInteger(), 0);
    });
}

}  // namespace
}  // namespace inbound_test
