// The PIX key of the payment modality typed on the screen: what the clerk
// types reaches the record as the screen shows it.
#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <string>
#include <utility>

#include "QtFixture.h"
#include "TituloPagarFixture.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "vcl/DBCtrls.h"
#include "vcl/Forms.h"

namespace payables_test {
namespace {

class ChavePixNaTela : public TituloPagar {
protected:
    vcl::qt::QtUi* qt = nullptr;

    void SetUp() override {
        qt = qtfix::Ui();
        if (!qt) GTEST_SKIP() << "no X server (Xvfb) available";
        TituloPagar::SetUp();
        erp.Script(R"(
INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, REMESSA_PAGAMENTO_ELETRONICO)
  SELECT 41, 'BANRISUL', 'CNAB 400', 'c:\remessa' FROM DUAL UNION ALL SELECT 237, 'BRADESCO', 'CNAB 240', 'c:\remessa' FROM DUAL
  UNION ALL SELECT 341, 'ITAU', 'CNAB 400', 'c:\remessa' FROM DUAL UNION ALL SELECT 637, 'SOFISA', 'CNAB 400', 'c:\remessa' FROM DUAL
)");
        vcl::Application->SetDriver(qt);
        qt->SetRealTimeTimers(false);
    }
    void TearDown() override {
        if (!qt) return;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        vcl::Application->SetDriver(&erp.Ui());
        TituloPagar::TearDown();
    }
    static void Pump(int ms = 30) { QTest::qWait(ms); }
    // The title's screen opened with "&Altera", `naTela` acting in it, then
    // left without saving.
    void NoTitulo(double chave, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& naTela) {
        TF_Titulo_Pagar& b = Browse();
        b.AbreTitulo(chave);
        bool viu = false;
        qtfix::WhenModal([&](QWidget*) {
            viu = true;
            naTela(*F_Titulo_Pagar_Detalhe);
            F_Titulo_Pagar_Detalhe->Cancela();
            F_Titulo_Pagar_Detalhe->SetModalResult(vcl::mrCancel);
        });
        b.B_AlteraClick(b.B_Altera);
        EXPECT_TRUE(viu);
    }
    // The type set to "Telefone" with a click, then the digits 1, 1 and 9
    // typed into the key one by one and the key left.
    void Digita(TF_Titulo_Pagar_Detalhe_Modalidade& f, vcl::TDBRadioGroup* tipo, vcl::TCustomEdit* chave) {
        db::TQuery& m = *f.MainTable;
        if (m.State() == db::dsBrowse) m.Edit();
        f.DBEdit2Exit(f.DBEdit2);
        m.FieldByName("CHAVE_PIX").Clear();
        Pump();
        QRadioButton* telefone = nullptr;
        for (QRadioButton* r : qt->Widget(tipo)->findChildren<QRadioButton*>())
            if (r->text() == "Telefone") telefone = r;
        ASSERT_NE(telefone, nullptr);
        ASSERT_TRUE(telefone->isVisible());
        // On its round mark: a click beside a short caption misses the button.
        QTest::mouseClick(telefone, Qt::LeftButton, {}, QPoint(6, telefone->height() / 2));
        Pump();
        ASSERT_EQ(m.FieldByName("TIPO_CHAVE").AsString(), "01");
        chave->SetFocus();
        Pump();
        ASSERT_EQ(QApplication::focusWidget(), qt->Widget(chave));
        for (char c : std::string("119")) {
            QTest::keyClick(QApplication::focusWidget(), c);
            Pump();
        }
        EXPECT_EQ(chave->Text(), "+55119");
        tipo->SetFocus();
        Pump();
        EXPECT_EQ(m.FieldByName("CHAVE_PIX").AsString(), "+55119");
    }
};

// Each bank's key editor typed as the clerk types a phone key: the country
// prefix goes before the first digit and the others follow it, on the
// screen and in the record.
TEST_F(ChavePixNaTela, APhoneKeyTypedGetsTheCountryPrefixBeforeItsDigits) {
    using Forma = TF_Titulo_Pagar_Detalhe_Modalidade;
    struct Editor {
        int banco;
        vcl::TDBRadioGroup* Forma::*tipo;
        vcl::TCustomEdit* (*chave)(Forma&);
    };
    const Editor editores[] = {
        {341, &Forma::cxTipoChave, [](Forma& f) -> vcl::TCustomEdit* { return f.memoChave; }},
        {237, &Forma::cxDBRG_tipo_chave_pix, [](Forma& f) -> vcl::TCustomEdit* { return f.DBM_chave_pix; }},
        {637, &Forma::ckb_Sofisa_tipo_chave_pix, [](Forma& f) -> vcl::TCustomEdit* { return f.edt_Sofisa_chave_pix; }},
        {41, &Forma::ckb_Banrisul_tipo_chave_pix, [](Forma& f) -> vcl::TCustomEdit* { return f.edt_Banrisul_chave_pix; }},
    };
    const double k = Cria("T-1");
    for (const Editor& e : editores) {
        SCOPED_TRACE(e.banco);
        NoTitulo(k, [&](TF_Titulo_Pagar_Detalhe& d) {
            d.PageControl1->SetActivePage(d.TabSheet4);
            Pump();
            db::TQuery& q = *d.Q_Titulo_Modalidade;
            q.Insert();
            q.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(e.banco);
            q.FieldByName("MODALIDADE_PAGAMENTO").SetAsString("45");
            q.FieldByName("VALOR").SetAsFloat(10);
            for (auto [campo, valor] : {std::pair{"TIPO_CHAVE", "04"}, {"CHAVE_PIX", "A1"}, {"TIPO_CONTA", "01"},
                                        {"FINALIDADE_DOC", "01"}})
                q.FieldByName(campo).SetAsString(valor);
            q.Post();
            q.ApplyUpdates();
            q.CommitUpdates();
            bool viu = false;
            qtfix::WhenModal([&](QWidget*) {
                Forma& f = *F_Titulo_Pagar_Detalhe_Modalidade;
                viu = vcl::Screen->ActiveForm() == &f;
                if (viu) Digita(f, f.*e.tipo, e.chave(f));
                f.MainTable->Cancel();
                f.SetModalResult(vcl::mrCancel);
            });
            d.SpeedButton2Click(d.SpeedButton2);
            EXPECT_TRUE(viu);
        });
    }
}

}  // namespace
}  // namespace payables_test
