// The title slip dialog over the slip form: the checks of a view or print,
// the value option's dates, the reuse of the slip it generated, the toolbar
// by the company's e-mail switch and the batch mode's records.
#include "Apoio.h"
#include "finance/slipdialogs/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "rtl/Exception.h"
#include "support/BancoPix.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace slipgen_test {
namespace {

// The title screens as the dialog sees them: what it reads and what it writes.
struct Telas : U_Titulo_Receber_Novo_Detalhe_Boleto::TTelasTituloReceber {
    rtl::Variant vencimentoOriginal;
    std::string imprimeVisualiza;
    std::string justificativa;
    int valorDocumento = -1;
    std::vector<std::string> inconsistencias;
    bool mostrou = true;
    int reaberturas = 0;

    rtl::Variant VencimentoOriginal() override { return vencimentoOriginal; }
    void RegistraRespostas(const std::string& iv, rtl::TDateTime, const std::string& j, int v) override {
        imprimeVisualiza = iv;
        justificativa = j;
        valorDocumento = v;
    }
    void InsereInconsistencia(const std::string& m, double s) override {
        inconsistencias.push_back(std::to_string(int(s)) + ": " + m);
    }
    void MostrouTelaImpressaoBoleto(bool v) override { mostrou = v; }
    void ErroHomologacao(bool) override {}
    void ReabreBoletosDetalhe() override { ++reaberturas; }
};

class Dialogo : public Geracao {
protected:
    void SetUp() override {
        Geracao::SetUp();
        Banco(341);
        Titulo(9001, 341);
    }
    void TearDown() override {
        if (dlg) dlg->Free();
        Geracao::TearDown();
    }
    TF_Titulo_Receber_Novo_Detalhe_Boleto& Abre(bool lote = false) {
        if (dlg) dlg->Free();
        dlg = vcl::CreateForm<TF_Titulo_Receber_Novo_Detalhe_Boleto>(nullptr, telas);
        F_Titulo_Receber_Novo_Detalhe_Boleto = dlg;
        dlg->setSequencialTitulo(9001);
        dlg->ImpressaoBoletoPelaTelaTituloReceber = lote;
        dlg->Show();
        return *dlg;
    }
    // The click; false when it ended with the silent stop.
    bool Clica(vcl::TSpeedButton* b) {
        try {
            b->Click();
            return true;
        } catch (const rtl::EAbort&) {
            return false;
        }
    }
    int Guardados() {
        return int(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 9001")
                       .AsInteger());
    }
    int Mostrados() {
        int n = 0;
        for (const auto& p : programas) n += !p.empty() && p.front() == "xdg-open";
        return n;
    }

    Telas telas;
    TF_Titulo_Receber_Novo_Detalhe_Boleto* dlg = nullptr;
};

TEST_F(Dialogo, VerificacoesDeDataEJustificativaNasDuasFormas) {
    struct Caso {
        bool semData;
        const char* justificativa;
        const char* aviso;
    };
    const Caso casos[] = {
        {true, "justificativa longa", "É necessário informar a Data Base"},
        {false, "123456789", "A justificativa deverá conter ao menos dez (10) caracteres"},
    };
    for (const Caso& c : casos) {
        for (bool lote : {false, true}) {
            vcl::ScriptedUi ui;
            auto& d = Abre(lote);
            if (c.semData) d.edtDataBase->SetEditValue(rtl::Null);
            d.mmJustificativa->SetText(c.justificativa);
            // interactively the silent stop; in the batch the click just ends
            EXPECT_EQ(Clica(d.B_Imprime), lote) << c.aviso;
            EXPECT_TRUE(ui.Shown(c.aviso)) << c.aviso;
            EXPECT_EQ(telas.imprimeVisualiza, "") << c.aviso;
            EXPECT_TRUE(telas.inconsistencias.empty());
            EXPECT_TRUE(d.Visible()) << "the dialog stays open";
            EXPECT_EQ(Guardados(), 0);
        }
    }
    // ten characters pass: the slip is generated and the answers recorded
    vcl::ScriptedUi ui;
    auto& d = Abre();
    EXPECT_FALSE(telas.mostrou);
    d.mmJustificativa->SetText("1234567890");
    EXPECT_TRUE(Clica(d.B_Imprime));
    EXPECT_EQ(Guardados(), 1);
    EXPECT_TRUE(d.getNovoBoletoGerado());
    EXPECT_EQ(telas.imprimeVisualiza, "I");
    EXPECT_EQ(telas.justificativa, "1234567890");
    EXPECT_EQ(telas.valorDocumento, 0);
    EXPECT_FALSE(d.rdgValorDocumento->Enabled());
    EXPECT_EQ(Scalar("SELECT JUSTIFICATIVA FROM KORVA_FIN.TITULO_RECEBER_BOLETO").AsString(), "1234567890");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 10 AND NUMERO = 9001").AsInteger(), 1);
}

TEST_F(Dialogo, SegundoVisualizaMostraOBoletoJaGerado) {
    vcl::ScriptedUi ui;
    auto& d = Abre();
    d.mmJustificativa->SetText("segunda via pedida");
    EXPECT_TRUE(Clica(d.B_Visualiza));
    EXPECT_EQ(telas.imprimeVisualiza, "V");
    const int depoisDoPrimeiro = Mostrados();
    EXPECT_GE(depoisDoPrimeiro, 1);
    EXPECT_TRUE(Clica(d.B_Visualiza));
    EXPECT_EQ(Guardados(), 1) << "no second slip";
    EXPECT_EQ(Mostrados(), depoisDoPrimeiro + 1);
}

// The dialog's slip asked for again when no viewer or spooler can be
// started: each click ends with the error instead of in silence.
TEST_F(Dialogo, BoletoDoDialogoQueNaoSeAbreMostraOErro) {
    vcl::ScriptedUi ui;
    auto& d = Abre();
    d.mmJustificativa->SetText("segunda via pedida");
    ASSERT_TRUE(Clica(d.B_Visualiza));
    ASSERT_TRUE(d.getNovoBoletoGerado());
    foundation_detail::IniciaPrograma() = [](const std::vector<std::string>&) { return false; };
    for (vcl::TSpeedButton* b : {d.B_Visualiza, d.B_Imprime}) {
        ui.ClearLog();
        EXPECT_FALSE(Clica(b)) << b->Name();
        EXPECT_EQ(ui.Texts(),
                  std::vector<std::string>{"Erro Impressão de Boleto: não foi possível visualizar ou imprimir o boleto"})
            << b->Name();
        ASSERT_NE(ui.Last(), nullptr);
        EXPECT_EQ(ui.Last()->type, vcl::mtError);
    }
    EXPECT_EQ(Guardados(), 1) << "no second slip";
    EXPECT_TRUE(telas.inconsistencias.empty());
}

// The new slip is stored but no viewer or spooler can be started: the
// click ends with the error (the batch records it for the title), and the
// next click hands over that slip instead of making another.
TEST_F(Dialogo, BoletoNovoQueNaoSeEntregaMostraOErroENaoSeRefaz) {
    const std::string erro = "Erro Impressão de Boleto: não foi possível visualizar ou imprimir o boleto";
    for (bool lote : {false, true}) {
        SCOPED_TRACE(lote ? "lote" : "dialogo");
        Exec("DELETE FROM KORVA_FIN.TITULO_RECEBER_BOLETO");
        telas.inconsistencias.clear();
        vcl::ScriptedUi ui;
        auto& d = Abre(lote);
        d.mmJustificativa->SetText("primeira via do titulo");
        foundation_detail::IniciaPrograma() = [](const std::vector<std::string>&) { return false; };
        if (lote) {
            EXPECT_TRUE(Clica(d.B_Visualiza));
            EXPECT_EQ(telas.inconsistencias, std::vector<std::string>{"9001: " + erro});
        } else {
            EXPECT_FALSE(Clica(d.B_Visualiza));
            EXPECT_EQ(ui.Texts(), std::vector<std::string>{erro});
            EXPECT_TRUE(d.getNovoBoletoGerado());
        }
        EXPECT_EQ(Guardados(), 1);
        if (lote) continue;
        foundation_detail::IniciaPrograma() = [this](const std::vector<std::string>& a) {
            programas.push_back(a);
            return true;
        };
        ui.ClearLog();
        EXPECT_TRUE(Clica(d.B_Visualiza));
        EXPECT_TRUE(ui.Texts().empty());
        EXPECT_EQ(Mostrados(), 1);
        EXPECT_EQ(Guardados(), 1) << "no second slip";
    }
}

TEST_F(Dialogo, DatasDoValorAtualizado) {
    struct Caso {
        rtl::TDateTime vencimento;
        rtl::TDateTime proposta;  // the date the option puts in (a date-only edit)
        rtl::TDateTime informada;
        const char* recusa;
    };
    const Caso casos[] = {
        {rtl::EncodeDate(2026, 3, 10), rtl::EncodeDate(2026, 3, 10), rtl::EncodeDate(2026, 3, 9),
         "A Data Base não pode ser menor que a data de vencimento!"},
        {rtl::EncodeDate(2026, 2, 1), rtl::DateOf(testsupport::FixedNow()), rtl::EncodeDate(2026, 3, 1),
         "A Data Base não pode ser menor que a data corrente!"},
    };
    for (const Caso& c : casos) {
        telas.vencimentoOriginal = rtl::Variant(c.vencimento);
        {
            vcl::ScriptedUi ui;
            auto& d = Abre();
            d.rdgValorDocumento->SetItemIndex(2);
            d.rdgValorDocumentoClick(nullptr);
            EXPECT_DOUBLE_EQ(d.edtDataBase->Date().Value, c.proposta.Value) << c.recusa;
            d.edtDataBase->SetDate(c.informada);
            d.mmJustificativa->SetText("valor atualizado");
            EXPECT_FALSE(Clica(d.B_Imprime));
            ASSERT_EQ(ui.Texts().size(), 1u) << "one message, no second error box";
            EXPECT_EQ(ui.Texts()[0], c.recusa);
            EXPECT_EQ(Guardados(), 0);
        }
        // the batch records the refusal for the title and closes the dialog
        vcl::ScriptedUi ui;
        telas.inconsistencias.clear();
        auto& d = Abre(true);
        d.rdgValorDocumento->SetItemIndex(2);
        d.edtDataBase->SetDate(c.informada);
        d.mmJustificativa->SetText("valor atualizado");
        EXPECT_TRUE(Clica(d.B_Imprime));
        EXPECT_EQ(telas.inconsistencias, std::vector<std::string>{std::string("9001: ") + c.recusa});
        EXPECT_FALSE(d.Visible());
    }
}

TEST_F(Dialogo, BarraSemEnviaQuandoAEmpresaNaoEnviaBoletos) {
    for (const char* valor : {"NULL", "0", "1"}) {
        Exec(std::string("UPDATE KORVA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = ") + valor);
        vcl::ScriptedUi ui;
        auto& d = Abre();
        const bool envia = std::string(valor) == "1";
        EXPECT_EQ(d.B_Envia->Visible(), envia) << valor;
        EXPECT_EQ(d.B_Envia->Enabled(), envia) << valor;
        EXPECT_EQ(d.B_Visualiza->Left, 0);
        EXPECT_EQ(d.B_Imprime->Left, d.B_Visualiza->Width);
        const int divisor = d.B_Imprime->Left + d.B_Imprime->Width + (envia ? d.B_Envia->Width : 0);
        EXPECT_EQ(d.ToolButton1->Left, divisor) << valor;
        EXPECT_EQ(d.B_Sair->Left, divisor + d.ToolButton1->Width) << valor;
    }
    // the send action's own texts
    vcl::ScriptedUi ui;
    auto& d = Abre();
    d.mmJustificativa->SetText("curta");
    EXPECT_FALSE(Clica(d.B_Envia));
    EXPECT_TRUE(ui.Shown("ATENÇÃO: Ajustificativa deverá conter ao menos dez (10) caracteres."));
    EXPECT_EQ(Guardados(), 0);
}

// "&Envia" reports success only for a notification that was stored; without
// the customer's financial address (and no manager to warn in) each of its
// two forms says it failed. With the address the run stores its own
// notification of the new slip before the button's.
TEST_F(Dialogo, EnviaSoAnunciaSucessoDaNotificacaoGuardada) {
    erp.Script(R"(
UPDATE KORVA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1, ID_AUTO_TEXTO = 1;
INSERT INTO KORVA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, REMETENTE_DEFAULT) VALUES (1, 'cobranca@boigordo.com.br');
INSERT INTO KORVA.AUTO_TEXTO (ID_AUTO_TEXTO, ASSUNTO, MENSAGEM, ID_PROCESSO_NOTIFICACAO) VALUES (1, 'Boleto', 'Segue <LISTA_ANEXO>', 1);
)");
    const std::string sucesso = "Notificação de Envio de E-mail gerado com sucesso!";
    struct Caso {
        const char* nome;
        bool endereco;
        std::string novo, gerado;  // the messages after a new slip and after the dialog's slip
        int notificacoes;
    };
    const Caso casos[] = {
        {"com endereco", true, sucesso, sucesso, 3},
        {"sem endereco", false, "Falha ao gerar Notificação de Envio de E-mail.",
         "Não foi possível gerar a notificação. Verifique se o email do destinatário para o tipo Financeiro está "
         "preenchido!",
         0},
    };
    auto notificacoes = [&] { return int(Scalar("SELECT COUNT(*) FROM KORVA.NOTIFICACAO").AsInteger()); };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* t : {"KORVA_VEN.ENTIDADE_EMAIL", "KORVA.NOTIFICACAO", "KORVA.NOTIFICACAO_ANEXO",
                              "KORVA_FIN.TITULO_RECEBER_BOLETO"})
            Exec(std::string("DELETE FROM ") + t);
        if (c.endereco)
            Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
                 "VALUES (1, 101, 'compras@boacarne.com.br', 'FI')");
        vcl::ScriptedUi ui;
        auto& d = Abre();
        d.mmJustificativa->SetText("envio ao cliente");
        EXPECT_TRUE(Clica(d.B_Envia));
        EXPECT_EQ(Guardados(), 1);
        EXPECT_TRUE(d.getNovoBoletoGerado());
        ASSERT_NE(ui.Last(), nullptr);
        EXPECT_EQ(ui.Last()->text, c.novo);
        EXPECT_EQ(ui.Last()->type, c.endereco ? vcl::mtInformation : vcl::mtError);
        ui.ClearLog();
        EXPECT_TRUE(Clica(d.B_Envia));
        EXPECT_EQ(Guardados(), 1) << "the dialog's slip is notified again, not regenerated";
        EXPECT_EQ(ui.Texts(), std::vector<std::string>{c.gerado});
        EXPECT_EQ(ui.Last()->type, c.endereco ? vcl::mtInformation : vcl::mtError);
        EXPECT_EQ(notificacoes(), c.notificacoes);
    }
}

// The bank refuses the PIX charge of the title's new slip: no slip is made,
// so "&Envia" announces nothing, stores no notification (the customer would
// get the older stored slip) and leaves no slip for the next clicks; in the
// batch the title gets its inconsistency.
TEST_F(Dialogo, PixRecusadoNaoAnunciaNemEnviaOBoletoAntigo) {
    {
        vcl::ScriptedUi ui;
        auto& d = Abre();
        d.mmJustificativa->SetText("primeira via do titulo");
        ASSERT_TRUE(Clica(d.B_Imprime));
        ASSERT_EQ(Guardados(), 1) << "the slip of before the account drew PIX charges";
    }
    testsupport::BancoPix pix(pasta / "pix");
    pix.banco->AddSwitch({"POST", "/loc", 400, -1, 0, "Requisição inválida"});
    Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET CIDADE = 'CAMPINAS', CEP = '13010000', UF = 'SP'");
    Exec("INSERT INTO KORVA_FIN.PARAMETROS_COBRANCA (CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA) "
         "VALUES (1, 3410, 1)");
    Exec("UPDATE KORVA_FIN.PARAMETROS_COBRANCA SET " + pix.ColunasCobranca());
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 3410");
    erp.Script(R"(
UPDATE KORVA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1, ID_AUTO_TEXTO = 1;
INSERT INTO KORVA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, REMETENTE_DEFAULT) VALUES (1, 'cobranca@boigordo.com.br');
INSERT INTO KORVA.AUTO_TEXTO (ID_AUTO_TEXTO, ASSUNTO, MENSAGEM, ID_PROCESSO_NOTIFICACAO) VALUES (1, 'Boleto', 'Segue <LISTA_ANEXO>', 1);
INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (1, 101, 'compras@boacarne.com.br', 'FI');
)");
    const std::string recusa = "Não foi possível gerar o QR Code PIX do título T9001!";
    {
        vcl::ScriptedUi ui;
        auto& d = Abre();
        d.mmJustificativa->SetText("envio ao cliente");
        EXPECT_TRUE(Clica(d.B_Envia));
        EXPECT_EQ(ui.Texts(), std::vector<std::string>{recusa});
        EXPECT_FALSE(ui.Shown("sucesso"));
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.NOTIFICACAO").AsInteger(), 0);
        EXPECT_FALSE(d.getNovoBoletoGerado());
        EXPECT_EQ(Guardados(), 1);
        // a print afterwards asks for the slip again instead of showing the old one
        ui.ClearLog();
        const int mostrados = Mostrados();
        EXPECT_TRUE(Clica(d.B_Visualiza));
        EXPECT_EQ(ui.Texts(), std::vector<std::string>{recusa});
        EXPECT_EQ(Mostrados(), mostrados);
    }
    vcl::ScriptedUi ui;
    auto& d = Abre(true);
    d.mmJustificativa->SetText("lote de titulos");
    EXPECT_TRUE(Clica(d.B_Imprime));
    EXPECT_EQ(telas.inconsistencias, std::vector<std::string>{"9001: " + recusa});
    EXPECT_FALSE(d.getNovoBoletoGerado());
    EXPECT_EQ(Guardados(), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.NOTIFICACAO").AsInteger(), 0);
    // the bank taking the location again, the same click makes the slip
    pix.banco->ClearSwitches();
    telas.inconsistencias.clear();
    auto& e = Abre(true);
    e.mmJustificativa->SetText("lote de titulos");
    EXPECT_TRUE(Clica(e.B_Imprime));
    EXPECT_TRUE(telas.inconsistencias.empty());
    EXPECT_EQ(Guardados(), 2);
}

TEST_F(Dialogo, ChavesDosCampos) {
    vcl::ScriptedUi ui;
    auto& d = Abre();
    d.HabilitaDesabilitaComponentes(false);
    EXPECT_TRUE(d.edtDataBase->ReadOnly());
    EXPECT_TRUE(d.edtDataBase->EditValue().IsNull());
    EXPECT_FALSE(d.mmJustificativa->Enabled());
    EXPECT_FALSE(d.rdgValorDocumento->Enabled());
    // a read-only date skips the checks of a view or print
    EXPECT_TRUE(Clica(d.B_Imprime));
    EXPECT_EQ(Guardados(), 1);
    d.HabilitaDesabilitaComponentes(true);
    EXPECT_FALSE(d.edtDataBase->ReadOnly());
    EXPECT_DOUBLE_EQ(d.edtDataBase->Date().Value, rtl::DateOf(testsupport::FixedNow()).Value);
    d.habilitaOpcaoValorDocumento(true);
    EXPECT_FALSE(d.edtDataBase->TabStop);
    EXPECT_FALSE(d.rdgValorDocumento->Enabled());
    EXPECT_EQ(d.rdgValorDocumento->ItemIndex(), 0);
}

}  // namespace
}  // namespace slipgen_test
