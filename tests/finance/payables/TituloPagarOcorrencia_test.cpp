// The payable title's occurrences: the dialog's complement editor by the
// type, the checks before an occurrence is saved or deleted, and the
// last-in-first-out order of occurrences that update the title.
#include <string>
#include <vector>

#include "TituloPagarFixture.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "finance/payables/U_Titulo_Pagar_Ocorrencia.h"
#include "rtl/DateTime.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"

namespace payables_test {
namespace {

using Detalhe_ = TF_Titulo_Pagar_Detalhe;
using Dialogo = TF_Titulo_Pagar_Detalhe_Ocorrencia;
using rtl::Variant;

class TituloPagarOcorrencias : public TituloPagar {
protected:
    void SetUp() override {
        TituloPagar::SetUp();
        // id, description, tipo_complemento, campo_modificacao, complemento, atualiza_titulo
        Exec(
            "INSERT INTO KORVA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, TIPO_COMPLEMENTO,"
            " CAMPO_MODIFICACAO, COMPLEMENTO, ATUALIZA_TITULO)"
            " SELECT 1, 'PROTESTO', 'C', NULL, 0, 0 FROM DUAL UNION ALL"
            " SELECT 2, 'NOVO VENCIMENTO', 'D', 'V', 1, 1 FROM DUAL UNION ALL"
            " SELECT 3, 'NOVO NUMERO', 'C', 'U', 1, 1 FROM DUAL UNION ALL"
            " SELECT 4, 'NUMERO BANCO', 'C', 'R', 1, 0 FROM DUAL UNION ALL"
            " SELECT 5, 'BAIXA MANUAL', 'C', 'G', 1, 0 FROM DUAL UNION ALL"
            " SELECT 6, 'TEXTO', 'C', 'X', 1, 0 FROM DUAL UNION ALL"
            " SELECT 7, 'ABATIMENTO', 'V', 'A', 1, 1 FROM DUAL UNION ALL"
            " SELECT 8, 'NUMERICO', 'N', NULL, 1, 0 FROM DUAL UNION ALL"
            " SELECT 9, 'RESTRITA', 'C', 'X', 1, 0 FROM DUAL");
        Exec("INSERT INTO KORVA_FIN.OCORRENCIA_PAGAR_USUARIO (ID_OCORRENCIA_PAGAR, USUARIO) VALUES (9, 'ANA')");
        Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = 1 WHERE USERNAME = 'KORVA'");
    }
    // "Adiciona" on the tab; `noDialogo` acts on the dialog, which is then
    // left with "&Grava" unless it closed itself.
    void Adiciona(Detalhe_& d, const std::function<void(Dialogo&)>& noDialogo, bool grava = true) {
        ui().OnModal<Dialogo>("TF_Titulo_Pagar_Detalhe_Ocorrencia", [&](Dialogo& f) {
            noDialogo(f);
            if (!f.ModalDone() && grava) ui().Click(f.B_Grava);
            if (!f.ModalDone()) {
                ui().AnswerTo("Dados alterados", vcl::mrNo);
                ui().Click(f.B_Sair);
            }
        });
        ui().SelectPage(d.PageControl1, d.TabSheet5);
        ui().Click(d.b_add_ocorrencia);
    }
    // The type typed into the dialog's type field and left.
    void Tipo(Dialogo& f, int tipo) {
        ui().Type(f.DBEdit1, std::to_string(tipo));
        ui().Focus(f.DBMemo1);
    }
    int Ocorrencias(double titulo) {
        return Scalar("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR = :K",
                      {{"K", Variant(titulo), false}})
            .AsInteger();
    }
};

TEST_F(TituloPagarOcorrencias, TheComplementEditorFollowsTheType) {
    const double k = Cria("OC-1", 10, 100, [](db::TQuery& q) { q.FieldByName("NUMERO_TITULO_BANCO").SetAsString("BCO-9"); });
    struct Caso {
        int tipo;
        bool habilitado;
        std::string mascara;
        std::string complemento;  // "" when the editor leaves it as it was
        std::string descricao;
        vcl::TColor cor;
    };
    const std::vector<Caso> casos = {
        {1, false, "", ".", "PROTESTO", vcl::clMenu},  // no complement
        {2, true, "!99/99/0000;0;", "", "NOVO VENCIMENTO", vcl::clWindow},
        {3, true, "", "OC-1", "NOVO NUMERO", vcl::clWindow},    // the title's number
        {4, true, "", "BCO-9", "NUMERO BANCO", vcl::clWindow},  // the bank's number
        {5, false, "", ".", "BAIXA MANUAL", vcl::clBtnFace},
        {6, true, "", "", "TEXTO", vcl::clWindow},
        {7, false, "", ".", "ABATIMENTO", vcl::clMenu},
        {8, true, "", "", "NUMERICO", vcl::clWindow},
    };
    Detalhe(k, [&](Detalhe_& d) {
        Adiciona(
            d,
            [&](Dialogo& f) {
                EXPECT_EQ(f.Caption(), "Detalhes Ocorrências");
                EXPECT_FALSE(f.DedureDBDateTimeEdit1->Enabled());
                for (const Caso& c : casos) {
                    SCOPED_TRACE(c.tipo);
                    f.MainTable->FieldByName("COMPLEMENTO").Clear();
                    Tipo(f, c.tipo);
                    EXPECT_EQ(f.DedureMaskEdit1->Enabled(), c.habilitado);
                    EXPECT_EQ(f.DedureMaskEdit1->EditMask, c.mascara);
                    EXPECT_EQ(f.MainTable->FieldByName("COMPLEMENTO").AsString(), c.complemento);
                    EXPECT_EQ(f.MainTable->FieldByName("DESCRICAO_OCORRENCIA").AsString(), c.descricao);
                    EXPECT_EQ(f.DedureMaskEdit1->Color, c.cor);
                }
                ui().Type(f.DBEdit1, "3");
                ui().Focus(f.DBMemo1);
                ui().Type(f.DBMemo1, "nova numeração");
            });
        ASSERT_EQ(d.Q_HistoricoOcorrencia->RecordCount(), 1) << Ultima();
        db::TQuery& h = *d.Q_HistoricoOcorrencia;
        EXPECT_EQ(h.FieldByName("USUARIO").AsString(), "KORVA");
        EXPECT_EQ(h.FieldByName("COMPLEMENTO").AsString(), "OC-1");
        EXPECT_EQ(h.FieldByName("DESCRICAO_OCORRENCIA").AsString(), "NOVO NUMERO");
        EXPECT_EQ(h.FieldByName("OBSERVACAO_MOSTRAR").AsString(), "nova numeração");
        EXPECT_EQ(h.FieldByName("DATA").AsDateTime(), Dia(0));
        EXPECT_EQ(h.FieldByName("DATA_CRIACAO").AsDateTime(), testsupport::FixedNow());
        EXPECT_TRUE(d.MainTable->State() == db::dsEdit);
    });
    EXPECT_EQ(Ocorrencias(k), 1);
}

TEST_F(TituloPagarOcorrencias, AnOccurrenceWithoutComplementOrRightIsRefusedAndNothingIsWritten) {
    const double k = Cria("OC-2");
    Detalhe(k, [&](Detalhe_& d) {
        Adiciona(d, [&](Dialogo& f) {
            Tipo(f, 9);
            EXPECT_TRUE(ui().Shown("Operação não permitida! Usuário: \"KORVA\", não tem permissão na oocorrencia a "
                                   "pagar: \"RESTRITA\".  Por favor, verifique!"));
            EXPECT_EQ(f.ActiveControl(), f.DBEdit1);
            ui().ClearLog();
            ui().Click(f.B_Grava);  // refused again before post
            EXPECT_TRUE(ui().Shown("não tem permissão na oocorrencia a pagar: \"RESTRITA\""));
            ui().ClearLog();
            Tipo(f, 6);
            ui().Click(f.B_Grava);
            EXPECT_TRUE(ui().Shown("Por Favor informe o Complemento!"));
            EXPECT_FALSE(f.ModalDone());
        }, false);
        EXPECT_EQ(d.Q_HistoricoOcorrencia->RecordCount(), 0);
    });
    EXPECT_EQ(Ocorrencias(k), 0);
}

TEST_F(TituloPagarOcorrencias, DeletionNeedsTheRightsAndKeepsTheOrderOfTitleUpdates) {
    const double k = Cria("OC-3");
    Detalhe(k, [&](Detalhe_& d) {
        // Two reductions a minute apart, then a plain one.
        for (int i = 0; i < 3; ++i) {
            rtl::FixClock(rtl::IncMinute(testsupport::FixedNow(), i));
            Adiciona(d, [&](Dialogo& f) {
                Tipo(f, i < 2 ? 7 : 1);
            });
        }
        db::TQuery& h = *d.Q_HistoricoOcorrencia;
        ASSERT_EQ(h.RecordCount(), 3) << Ultima();
        auto exclui = [&](int linha) {
            ui().ClearLog();
            h.First();
            h.MoveBy(linha);
            ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
            ui().Click(d.b_del_ocorrencia);
        };
        Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = 0");
        exclui(0);
        EXPECT_TRUE(ui().Shown("Usuário não possui permissão para excluir a Ocorrência !"));
        Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = 1");
        exclui(0);  // the older reduction goes after the newer one
        EXPECT_TRUE(ui().Shown("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados"));
        EXPECT_EQ(Ocorrencias(k), 3);
        exclui(2);  // the plain one is free
        EXPECT_EQ(Ocorrencias(k), 2);
        exclui(1);
        EXPECT_EQ(Ocorrencias(k), 1);
        exclui(0);
        EXPECT_EQ(Ocorrencias(k), 0);
    });
}

TEST_F(TituloPagarOcorrencias, OccurrencesOfLogisticsAndFixedDayRulesAreNotDeletedHere) {
    const double k = Cria("OC-4");
    // Rows other screens write: a logistics occurrence and the inbound note's
    // fixed-day due rule.
    Exec(
        "INSERT INTO KORVA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR,"
        " SEQUENCIAL_TITULO_PAGAR, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO, SEQUENCIAL_NOTA_ENTRADA, ORIGEM)"
        " SELECT 901, 1, :K, SYSDATE, 'KORVA', '.', 'entrega', SYSDATE, NULL, NULL FROM DUAL UNION ALL"
        " SELECT 902, 1, :K, SYSDATE, 'KORVA', '.', '(CVF) dia 10', SYSDATE + 1/24, 500, 'A' FROM DUAL",
        {{"K", Variant(k), false}});
    Exec("INSERT INTO KORVA_FIN.OCORRENCIA_LOGISTICA (ID_OCORRENCIA_LOGISTICA, ID_HISTORICO_OCORRENCIA) VALUES (77, 901)");
    Detalhe(k, [&](Detalhe_& d) {
        db::TQuery& h = *d.Q_HistoricoOcorrencia;
        ASSERT_EQ(h.RecordCount(), 2);
        ui().SelectPage(d.PageControl1, d.TabSheet5);
        h.First();
        ui().Click(d.b_del_ocorrencia);
        EXPECT_TRUE(ui().Shown("Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (77). Por "
                               "favor, efetue a exclusão pela tela de Ocorrência de Logística."));
        ui().ClearLog();
        h.Last();
        ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
        ui().Click(d.b_del_ocorrencia);
        EXPECT_TRUE(ui().Shown("A Ocorrência foi gerada automaticamente conforme Regra de Vencimento em dias Fixo."));
        // The observation viewer on the description column.
        std::string lido;
        ui().OnModal<TF_Titulo_Pagar_Ocorrencia>("TF_Titulo_Pagar_Ocorrencia", [&](TF_Titulo_Pagar_Ocorrencia& v) {
            EXPECT_EQ(v.Caption(), "Observação");
            lido = v.mObservacao->Text();
            v.Close();
        });
        ui().ClickGridCell(d.DBGrid4, 1, 4);
        EXPECT_EQ(lido, "(CVF) dia 10");
    });
    EXPECT_EQ(Ocorrencias(k), 2);
}

}  // namespace
}  // namespace payables_test
