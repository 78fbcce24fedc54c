// The demo's inbound notes of company 1 as the README walks them: the
// attachments of closed 9971005 and of its title, opened from the list; the
// reopenings that 66002's closed ICMS/IPI period, 9938203's finalised
// inventory and 9938204's approved title refuse; the export invoices of
// 9938201 and the equipment history of 9938202; the closings of 9934001 to
// 9934004 against the demo's tax service.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "NotaEntradaFixture.h"
#include "SefazDemonstracao.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/detail/Programas.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Historico_Equipamento_Novo.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "rtl/Files.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace inbound_test {
namespace {

class DemonstracaoFechamento : public testsupport::ErpTest {
protected:
    void SetUp() override {
        testsupport::ErpTest::SetUp();
        foundation_detail::IniciaPrograma() = [this](const std::vector<std::string>& a) {
            abertos_.push_back(a.back());
            return true;
        };
        erp.LoadDemo();
        RegistraDetalhe();
        // as the module's load makes it for every screen
        vcl::CreateForm<TF_PesquisaGlobal5>(nullptr, F_PesquisaGlobal5);
        f_ = vcl::CreateForm<TF_Nota_Entrada_Novo>(nullptr, F_Nota_Entrada_Novo);
        f_->Show();
        // the closed notes of the last four months
        erp.Ui().Click(f_->CkbFechadas);
        f_->DataInicialEd->SetDate(f_->DataInicialEd->Date() - 60);
        erp.Ui().Click(f_->btnLocaliza);
    }
    void TearDown() override {
        if (f_) f_->Free();
        if (F_PesquisaGlobal5) F_PesquisaGlobal5->Free();
        foundation_detail::IniciaPrograma() = nullptr;
        testsupport::ErpTest::TearDown();
    }
    // "&Altera" on note `numero`, `fn` acting as the clerk, left with "&Sair".
    void Altera(double numero, const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& fn) {
        ASSERT_TRUE(f_->Q_Nota_Entrada->Locate("NOTA_ENTRADA", numero));
        bool viu = false;
        erp.Ui().OnModal<TF_Nota_Entrada_Detalhe_Novo>("TF_Nota_Entrada_Detalhe_Novo", [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            viu = true;
            fn(d);
            erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
            erp.Ui().Click(d.B_Sair);
        });
        erp.Ui().Click(f_->B_Altera);
        for (const std::string& t : erp.Ui().Failures()) ADD_FAILURE() << t;
        EXPECT_TRUE(viu);
    }
    // "&Reabrir Nota" on closed note `numero`: the message it shows; the
    // note stays closed.
    std::string Reabre(double numero) {
        std::string texto;
        Altera(numero, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            EXPECT_EQ(d.b_conferir_nota->Caption(), "&Reabrir Nota");
            erp.Ui().ClearLog();
            erp.Ui().Click(d.b_conferir_nota);
            if (!erp.Ui().Texts().empty()) texto = erp.Ui().Texts().back();
        });
        EXPECT_EQ(Situacao(numero), "F");
        return texto;
    }
    std::string Situacao(double numero) {
        return erp.Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                          std::to_string(int64_t(numero)))
            .AsString();
    }
    static std::string Le(const std::string& caminho) {
        std::ifstream f(caminho, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    TF_Nota_Entrada_Novo* f_ = nullptr;
    std::vector<std::string> abertos_;
};

TEST_F(DemonstracaoFechamento, TheClosedNotesAttachmentsOpenAndItsTitlesStayReadOnly) {
    Altera(9971005, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_EQ(d.b_conferir_nota->Caption(), "&Reabrir Nota");
        ASSERT_TRUE(erp.Ui().SelectPage(d.PageControl1, d.tabAnexos));
        db::TQuery& a = *d.Q_NotaEntradaAnexos;
        ASSERT_EQ(a.RecordCount(), 2);
        std::vector<std::string> arquivos;
        for (a.First(); !a.Eof(); a.Next()) {
            arquivos.push_back(a.FieldByName("TIPO").AsString() + " " + a.FieldByName("ORIGEM").AsString() + " " +
                               a.FieldByName("NOME_ARQUIVO").AsString());
            d.cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(d.view_Anexos);
        }
        EXPECT_EQ(arquivos, (std::vector<std::string>{"N Nota Entrada laudo 9971005.pdf",
                                                      "T Título - 9971005/1 boleto 9971005-1.pdf"}));
        ASSERT_EQ(abertos_.size(), 2u);
        EXPECT_EQ(rtl::ExtractFileName(abertos_[0]), "laudo 9971005.pdf");
        EXPECT_EQ(rtl::ExtractFileName(abertos_[1]), "boleto 9971005-1.pdf");
        EXPECT_NE(Le(abertos_[0]).find("(Laudo NF 9971005)"), std::string::npos);
        EXPECT_NE(Le(abertos_[1]).find("(Boleto 9971005/1 - R$ 600,00)"), std::string::npos);
        // the closed note changes none of them
        EXPECT_FALSE(d.B_AdicionaAnexos->Enabled());
        EXPECT_FALSE(d.B_ModificaAnexos->Enabled());
    });
}

// A closed note's edits that stay enabled but read-only (the model, the
// footer's totals) look locked, and get the window colour back with the unlock.
TEST_F(DemonstracaoFechamento, TheClosedNotesReadOnlyEditsLookLocked) {
    Altera(9971005, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        const std::vector<std::pair<const char*, vcl::TDBEdit*>> edits = {
            {"Modelo Doc.", d.DBEdtModeloDocumento}, {"Valor Produtos", d.DBEdit7}, {"IPI", d.DBEdit27},
            {"Valor Serviço", d.DBEdit29},           {"Descontos", d.DBEdit8},      {"Despesas Acessórias", d.DBEdit9},
            {"Valor Total", d.DBEdit10}};
        for (const auto& [nome, e] : edits) {
            EXPECT_TRUE(e->ReadOnly) << nome;
            EXPECT_EQ(e->Color, vcl::clMenu) << nome;
        }
        d.ativaDesativaTela(true);
        for (const auto& [nome, e] : edits) {
            EXPECT_FALSE(e->ReadOnly) << nome;
            EXPECT_EQ(e->Color, vcl::clWindow) << nome;
        }
    });
}

TEST_F(DemonstracaoFechamento, TheClosedIcmsPeriodRefusesTheReopening) {
    Altera(66002, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        erp.Ui().ClearLog();
        erp.Ui().Click(d.b_conferir_nota);
        ASSERT_FALSE(erp.Ui().Texts().empty());
        EXPECT_EQ(erp.Ui().Texts().back(),
                  "Não é possível reabrir a nota porque a Apuração ICMS/IPI deste período já está fechada. Por favor, "
                  "reabra a apuração para prosseguir com a reabertura da Nota!");
    });
    EXPECT_EQ(Situacao(9966002), "F");
}

TEST_F(DemonstracaoFechamento, AFinalisedInventoryAndAnApprovedTitleRefuseTheReopening) {
    EXPECT_EQ(Reabre(9938203), "Atenção! Não é possível Reabrir a Nota pois existe o Inventário 9938201 finalizado com "
                               "data posterior a data de Entrada da Nota.");
    EXPECT_EQ(Reabre(9938204), "Os títulos a pagar dessa nota já passaram por aprovação financeira! Por favor efetue o "
                               "cancelamento da aprovação para depois reabrir a nota!");
}

// The freight to the port is related to the export invoice in the live
// container; the lookup leaves out the one whose container was cancelled,
// and the same invoice twice is refused.
TEST_F(DemonstracaoFechamento, TheExportNoteTakesTheLiveContainersInvoiceOnce) {
    Altera(9938201, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.TabInvoice->TabVisible());
        ASSERT_TRUE(erp.Ui().SelectPage(d.PageControl1, d.TabInvoice));
        std::vector<std::string> oferecidas;
        auto escolhe = [&] {
            oferecidas.clear();
            erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
                for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                    oferecidas.push_back(p.Query->FieldByName("Número Invoice").AsString());
                ASSERT_TRUE(p.Query->Locate("Número Invoice", "INV-2026-0381"));
                erp.Ui().Click(p.B_OK);
            });
            erp.Ui().Click(d.SpeedButton4);
            erp.Ui().Click(d.b_invoice);
            d.Q_NotaEntradaInvoice->FieldByName("VALOR").SetAsFloat(1850);
            erp.Ui().ClearLog();
            erp.Ui().Act([&] {
                try {
                    d.Q_NotaEntradaInvoice->Post();
                } catch (const rtl::EAbort&) {
                }
            });
        };
        escolhe();
        EXPECT_EQ(oferecidas, std::vector<std::string>{"INV-2026-0381"});
        EXPECT_EQ(d.Q_NotaEntradaInvoice->FieldByName("DESCRICAO").AsString(), "CORTES CONGELADOS - CHINA");
        EXPECT_DOUBLE_EQ(inbound_detalhe::NumV(d.valor_total_invoice), 1850);
        escolhe();
        EXPECT_TRUE(erp.Ui().Shown("Operação não permitida ! Selecione uma invoice que não esteja relacionada para "
                                   "esta Nota de Entrada !"));
        EXPECT_EQ(d.Q_NotaEntradaInvoice->RecordCount(), 1);
    });
    // the invoices add up to the note's total: leaving does not ask about it
    EXPECT_FALSE(erp.Ui().Shown("A soma das despesas por Invoices"));
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_INVOICE WHERE SEQUENCIAL_NOTA_ENTRADA = 9938201 "
                         "AND ID_INVOICE = 9938201 AND VALOR = 1850")
                  .AsInteger(),
              1);
}

// The scale's calibration goes into the scale's history; the reefer truck,
// not on the note, is refused.
TEST_F(DemonstracaoFechamento, TheScalesCalibrationGoesIntoItsHistory) {
    using Historico = TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo;
    Altera(9938202, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.TabSheetEquipamento->TabVisible());
        ASSERT_TRUE(erp.Ui().SelectPage(d.PageControl1, d.TabSheetEquipamento));
        erp.Ui().OnModal<Historico>("TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo", [&](Historico& h) {
            erp.Ui().ClearLog();
            erp.Ui().Focus(h.DBEdit4);
            erp.Ui().Type(h.DBEdit4, "501");
            erp.Ui().Act([&] { h.DBEdit4Exit(h.DBEdit4); });
            EXPECT_TRUE(erp.Ui().Shown("Bem Inválido! Não existe lançamento para o mesmo nesta nota !"));
            h.MainTable->FieldByName("CODIGO_BEM").Clear();
            erp.Ui().Type(h.DBEdit4, "502");
            erp.Ui().Act([&] { h.DBEdit4Exit(h.DBEdit4); });
            EXPECT_EQ(h.MainTable->FieldByName("DESCRICAO").AsString(), "BALANCA RODOVIARIA 80 T");
            erp.Ui().Focus(h.DBMemo1);
            erp.Ui().Type(h.DBMemo1, "AFERICAO ANUAL PELO INMETRO, SELO 2026-1187");
            erp.Ui().Click(h.B_Grava);
            EXPECT_TRUE(h.ModalDone()) << (erp.Ui().Texts().empty() ? "" : erp.Ui().Texts().back());
        });
        erp.Ui().Click(d.b_AdicionaHistorico);
        EXPECT_EQ(d.Q_HistoricoEquip->FieldByName("OBSERVACAO").AsString(), "AFERICAO ANUAL PELO INMETRO, SELO 2026-1");
    });
    auto r = erp.Rows("SELECT ID_BEM, OBSERVACOES FROM KORVA_MAT.HISTORICO_NOTA_EQUIPAMENTO WHERE SEQUENCIAL_NOTA_ENTRADA = "
                      "9938202");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0].AsInteger(), 9938201);
    EXPECT_EQ(r[0][1].AsString(), "AFERICAO ANUAL PELO INMETRO, SELO 2026-1187");
}

// The open notes entered on 11/10/2026, with the demo's tax service answering.
class DemonstracaoSituacaoSefaz : public DemonstracaoFechamento {
protected:
    void SetUp() override {
        // the demo as of today: the peer checks certificates and events against it
        rtl::SetClock({});
        DemonstracaoFechamento::SetUp();
        sefaz_.Inicia(erp);
        // a fixed day, however far today is from it
        f_->DataInicialEd->SetDate(rtl::EncodeDate(2026, 10, 1));
        f_->CkbAbertas->SetChecked(true);
        erp.Ui().Click(f_->btnLocaliza);
    }
    void TearDown() override {
        DemonstracaoFechamento::TearDown();
        sefaz_.Para();
    }
    // The note's closing or reopening clicked: the last message it showed.
    std::string Conferir(double numero) {
        std::string texto;
        Altera(numero, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            erp.Ui().ClearLog();
            erp.Ui().Click(d.b_conferir_nota);
            if (!erp.Ui().Texts().empty()) texto = erp.Ui().Texts().back();
        });
        return texto;
    }
    int64_t Conta(const std::string& sql) { return erp.Scalar(sql).AsInteger(); }
    SefazDemonstracao sefaz_;
};

// The authorised invoice in the received-document list is confirmed once
// and closes, also after a reopening; the cancelled one is refused and its
// list row marked; the key the service does not know closes without a
// confirmation; the cancelled CT-e is refused by the CT-e query.
TEST_F(DemonstracaoSituacaoSefaz, TheKeysSituationAtTheTaxServiceDecidesEachClosing) {
    const std::string confirmacoes = "SELECT COUNT(*) FROM KORVA_NFE.HISTORICO_MANIFESTO WHERE EVENTO = '1' AND "
                                     "CHAVE_ACESSO = '";
    const std::string autorizada = "35261066123456000110550010099340011099340014";
    EXPECT_EQ(Conferir(9934001), "");
    EXPECT_EQ(Situacao(9934001), "F");
    EXPECT_EQ(Conta(confirmacoes + autorizada + "'"), 1);
    EXPECT_NE(erp.Scalar("SELECT WEBSERVICE_RETORNO FROM KORVA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = '" +
                         autorizada + "'")
                  .AsString()
                  .find("<cStat>135</cStat>"),
              std::string::npos);
    Conferir(9934001);
    ASSERT_EQ(Situacao(9934001), "A");
    Conferir(9934001);
    EXPECT_EQ(Situacao(9934001), "F");
    EXPECT_EQ(Conta(confirmacoes + autorizada + "'"), 1);

    EXPECT_EQ(Conferir(9934002), "Nota de Entrada 9934002, Chave de Acesso 35261066123456000110550010099340021099340020 "
                                 "não pode ser fechada, pois encontra-se com a situação na sefaz de CANCELADA!");
    EXPECT_EQ(Situacao(9934002), "A");
    EXPECT_EQ(erp.Scalar("SELECT SITUACAO_NFE FROM KORVA_FIS.MDE_CONSULTARETORNO WHERE ID_MDECONSULTARETORNO = 9934002")
                  .AsString(),
              "CANCELADA");
    EXPECT_EQ(Conta(confirmacoes + "35261066123456000110550010099340021099340020'"), 0);

    EXPECT_EQ(Conferir(9934003), "");
    EXPECT_EQ(Situacao(9934003), "F");
    EXPECT_EQ(Conta(confirmacoes + "35261066123456000110550010099340031099340035'"), 0);

    EXPECT_EQ(Conferir(9934004), "Nota de Entrada 9934004, Chave de Acesso 35261041222333000110570010099340041099340041 "
                                 "não pode ser fechada, pois encontra-se com a situação na sefaz de CANCELADA!");
    EXPECT_EQ(Situacao(9934004), "A");
}

}  // namespace
}  // namespace inbound_test
