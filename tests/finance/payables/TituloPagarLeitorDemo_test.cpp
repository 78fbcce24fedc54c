// The demo's payable title 3310/1 with the cashier's bar-code reader on a
// pseudo-terminal, walked as the clerk walks it: the Bradesco slip row of
// the title opened through the browse and the detail, the reader's line
// read into the slip box and handed to the slip fields.
#include <pty.h>
#include <stdlib.h>
#include <unistd.h>

#include <map>
#include <string>

#include "cport/CPort.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace payables_test {
namespace {

using Forma = TF_Titulo_Pagar_Detalhe_Modalidade;
constexpr const char* kLinhaLeitor = "23791234546789012345767890123457898760000100000";

class LeitorDemo : public testsupport::ErpTest {
protected:
    void SetUp() override {
        erp.LoadDemo();
        erp.SetUser("ANA");
        erp.SetEmpresa(1);
        ::setenv("ClientName", "CAIXA-DEMO", 1);
        char nome[128] = {0};
        ASSERT_EQ(::openpty(&master, &slave, nome, nullptr, nullptr), 0);
        // What scripts/demo --reader sets on the cashier's station.
        Exec("UPDATE KORVA_PCP.PARAMETRO_BALANCA SET PORTA_LEITOR = '" + std::string(nome) +
             "', BITS_SEGUNDOS_LEITOR = 9600, BITS_DADOS_LEITOR = 8, BITS_PARADA_LEITOR = 1, PARIDADE_LEITOR = 'Nenhum', "
             "CONTROLE_FLUXO_LEITOR = 'Nenhum' WHERE CODIGO_EMPRESA = 1 AND ESTACAO = 'CAIXA-DEMO'");
        vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
        vcl::CreateForm<TF_PesquisaGlobal5>(nullptr, F_PesquisaGlobal5);
        vcl::CreateForm<TF_PesquisaGlobal2>(nullptr, F_PesquisaGlobal2);
    }
    void TearDown() override {
        if (browse) browse->Free();
        F_Titulo_Pagar = nullptr;
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal);
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal5);
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal2);
        ::unsetenv("ClientName");
        ::close(master);
        ::close(slave);
        ErpTest::TearDown();
    }
    // The reader's scan, CR LF framed, and the message loop's rounds after it.
    void Le(const std::string& linha) {
        const std::string s = linha + "\r\n";
        ASSERT_EQ(::write(master, s.data(), s.size()), ssize_t(s.size()));
        Espera();
    }
    void Espera() {
        for (int i = 0; i < 3; ++i) {
            ::usleep(10000);
            erp.Ui().Act([] { vcl::Application->ProcessMessages(); });
        }
    }
    // "&Altera" on title 3310/1, the modalities' tab, "&Modifica" on its
    // Bradesco slip row; the form left discarding.
    void NaModalidadeBradesco(const std::function<void(Forma&, TF_Titulo_Pagar_Detalhe&)>& naForma) {
        browse = vcl::CreateForm<TF_Titulo_Pagar>(nullptr, F_Titulo_Pagar);
        bool aberta = false;
        erp.Ui().OnModal<TF_Titulo_Pagar_Detalhe>("TF_Titulo_Pagar_Detalhe", [&](TF_Titulo_Pagar_Detalhe& d) {
            erp.Ui().SelectPage(d.PageControl1, d.TabSheet4);
            ASSERT_TRUE(d.Q_Titulo_Modalidade->Locate("ID_TITULO_PAGAR_MODALIDADE", rtl::Variant(9964102.0)));
            erp.Ui().OnModal<Forma>("TF_Titulo_Pagar_Detalhe_Modalidade", [&](Forma& f) {
                aberta = true;
                naForma(f, d);
                erp.Ui().AnswerTo("Dados alterados", vcl::mrNo);
                erp.Ui().Click(f.B_Sair);
            });
            erp.Ui().Click(d.SpeedButton2);
            erp.Ui().AnswerTo("Dados alterados", vcl::mrNo);
            erp.Ui().Click(d.B_Sair);
        });
        browse->AbreTitulo(9964001);
        erp.Ui().Act([&] { browse->B_AlteraClick(browse->B_Altera); });
        EXPECT_TRUE(aberta);
    }
    std::map<std::string, std::string> Grade(Forma& f) {
        std::map<std::string, std::string> g;
        if (!f.Q_Grid->Active()) return g;
        for (f.Q_Grid->First(); !f.Q_Grid->Eof(); f.Q_Grid->Next())
            g[f.Q_Grid->FieldByName("DESCRICAO_CAMPO").AsString()] = f.Q_Grid->FieldByName("VALOR_CAMPO").AsString();
        return g;
    }
    std::string Ultima() { return erp.Ui().Last() ? erp.Ui().Last()->text : ""; }
    TF_Titulo_Pagar* browse = nullptr;
    int master = -1, slave = -1;
};

TEST_F(LeitorDemo, TheReadersLightStaysOnAndItsLineFillsTheSlipFieldsUnderTheDigitableLine) {
    NaModalidadeBradesco([&](Forma& f, TF_Titulo_Pagar_Detalhe& d) {
        ASSERT_TRUE(f.TabBradescoCNAB240->TabVisible());
        EXPECT_FALSE(erp.Ui().Shown("Problemas ao abrir"));
        // The stored slip as its grid shows it.
        EXPECT_EQ(Grade(f)["Dígito"], "8");
        EXPECT_EQ(Grade(f)["Valor"], "1000");
        // A quiet line and a reading keep the reader connected.
        Espera();
        Le(kLinhaLeitor);
        EXPECT_EQ(f.edtCodBarBradesco->Text(), kLinhaLeitor);
        EXPECT_TRUE(f.ComPortLeitor->Connected());
        for (vcl::TLabel* l : {f.Label235, f.Label263}) EXPECT_EQ(l->Caption(), "Leitor CodBar ativado") << l->Name();
        EXPECT_EQ(f.ComLed9->State(), cport::lsOn);
        // Under "Código de Barra" the 47 digits are refused on leaving the box.
        erp.Ui().Focus(f.edtCodBarBradesco);
        erp.Ui().ClearLog();
        erp.Ui().Focus(f.DBEdit2);
        EXPECT_EQ(Ultima(), "Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
        EXPECT_EQ(f.ActiveControl(), f.edtCodBarBradesco);
        // The digitable line chosen, the box left: the slip fields of the line.
        f.edtCodBarBradesco->SetText("");
        erp.Ui().Focus(f.DBEdit2);
        erp.Ui().Select(f.rgTipoLayoutBradesco, "Linha Digitável");
        Le(kLinhaLeitor);
        erp.Ui().Focus(f.edtCodBarBradesco);
        erp.Ui().ClearLog();
        erp.Ui().Focus(f.DBEdit2);
        EXPECT_EQ(Ultima(), "");
        EXPECT_EQ(f.rgTipoLayoutBradesco->ItemIndex(), 1);
        const auto g = Grade(f);
        EXPECT_EQ(g.at("Dígito"), "8");
        EXPECT_EQ(g.at("Fator de vencimento"), "9876");
        EXPECT_EQ(g.at("Valor"), "1000");
        EXPECT_EQ(g.at("Campo livre"), "1234567890123456789012345");
        EXPECT_DOUBLE_EQ(d.Q_Titulo_Modalidade->FieldByName("VALOR_DOCUMENTO").AsFloat(), 1000);
        EXPECT_TRUE(f.ComPortLeitor->Connected());
    });
}

}  // namespace
}  // namespace payables_test
