// The "Conferência" tab: settling a note's divergences directly with a
// justification (with and without the login of a permitted user) or
// through the approval workflow and its lock of the screen, the validation
// run again before each settlement, and sending the divergences to
// analysis and taking them back.
#include <algorithm>
#include <string>
#include <vector>

#include "DetalheFixture.h"
#include "expedition/U_Login_Confirmacao.h"
#include "inbound/detail/U_Consulta_Divergencia_Baixar.h"
#include "inbound/detail/U_Consulta_Divergencia_Detalhe_Novo.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Custo_Novo.h"
#include "support/ErpFixture.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/GridCommon.h"
#include "vcl/Menus.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace inbound_test {
namespace {

using Justificativa = TF_Consulta_Divergencia_Baixar;

class Conferencia : public Detalhe {
public:
    void SetUp() override {
        Detalhe::SetUp();
        ui().AnswerAlways("Dados alterados", vcl::mrNo);
    }
    // The note's conference tab shown, `naTela` acting on it.
    void NaConferencia(double chave, const std::function<void(Tela&)>& naTela) {
        if (!f) Abre();
        for (vcl::TCheckBox* c : {f->CkbAbertas, f->CkbAdvertencia, f->CkbDivergentes, f->CkbFechadas,
                                  f->ChkAgAnalise})
            c->SetChecked(true);
        ui().Click(f->btnLocaliza);
        ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", chave));
        NaTela(f->B_Altera, [&](Tela& d) {
            d.PageControl1->SetActivePage(d.TabSheetConferencia);
            d.PageControl1Change(d.PageControl1);
            naTela(d);
        });
        Fecha();
    }
    // The justification typed (empty first when `vazia`), then OK.
    void Justifica(const std::string& texto, bool vazia = false) {
        ui().OnModal<Justificativa>("TF_Consulta_Divergencia_Baixar", [=, this](Justificativa& j) {
            EXPECT_EQ(j.Caption(), "Informe uma Justificativa...");
            if (vazia) {
                ui().Click(j.B_OK);
                EXPECT_EQ(ui().Texts().back(), "Justificativa inválida !");
                EXPECT_EQ(j.ModalResult(), vcl::mrNone);
            }
            j.Memo1->SetText(texto);
            ui().Click(j.B_OK);
        });
    }
    std::string Campo(double chave, const char* campo) {
        const rtl::Variant v = Scalar(std::string("SELECT ") + campo +
                                      " FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                                      std::to_string(int64_t(chave)));
        return v.IsNull() ? std::string() : v.AsString();
    }
    // The finance's paid advance `t` of supplier 500, then tied to the note
    // as the advance list ties it (its one UPDATE).
    void Adiantamento(int t, double valor, double nota) {
        const std::string s = std::to_string(t);
        Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, DATA_EMISSAO, "
             "DATA_VENCIMENTO, VALOR, CODIGO_FORNECEDOR, DATA_BAIXA, ORIGEM) VALUES (" + s + ", 1, 'AD-" + s +
             "', DATE '2026-01-10', DATE '2026-01-10', " + std::to_string(valor) + ", 500, DATE '2026-01-10', 'A')");
        Exec("INSERT INTO KORVA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, CODIGO_EMPRESA, "
             "CODIGO_FORNECEDOR, SEQUENCIAL_TITULO_PAGAR, VALOR_ADIANTAMENTO) VALUES (" + s + ", 1, 500, " + s + ", " +
             std::to_string(valor) + ")");
        Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(int64_t(nota)) +
             " WHERE SEQUENCIAL_TITULO_PAGAR = " + s);
    }
    int64_t Pedidos() { return Scalar("SELECT COUNT(*) FROM KORVA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW").AsInteger(); }
};

// A category asking for occurrence bulletins compares the note with its
// outbound invoices on the conference tab in place of complements and
// returns, without the tolerance; elsewhere, and for any other category,
// the grid keeps complements, returns and the tolerance.
TEST_F(Conferencia, TheBulletinsCategorySwapsTheReceptionBandsOnlyOnTheConferenceTab) {
    const double chave = Salva("V", 100.0);
    Fecha();
    for (int boletim : {0, 1}) {
        SCOPED_TRACE(boletim);
        Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET SOLICITAR_BOLETIM_OCORRENCIA = " + std::to_string(boletim) +
             " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
        NaConferencia(chave, [&](Tela& d) {
            vcl::TcxGridDBBandedTableView& v = *d.view_RecepcaoFisica;
            auto bandas = [&] {
                std::string b;
                for (int i = 0; i < v.Bands.Count(); ++i)
                    if (v.Bands[i]->Visible && !v.Bands[i]->Caption.empty()) b += v.Bands[i]->Caption + "|";
                return b;
            };
            auto mostra = [&](const char* campo) {
                for (vcl::TcxGridColumn* c : v.VisibleColumns())
                    if (c == v.GetColumnByFieldName(campo)) return true;
                return false;
            };
            const std::string comuns = "Produto|Nota|Recepção|Refaturamento|Ajuste Entrada|Ajuste Saída|";
            EXPECT_EQ(bandas(), comuns + (boletim ? "NF Saída|" : "NF Compl.|NF Dev.|") + "Diferença|");
            EXPECT_EQ(mostra("QUANTIDADE_SAIDA"), boletim == 1);
            EXPECT_EQ(mostra("PESO_SAIDA"), boletim == 1);
            EXPECT_EQ(mostra("PESO_NF_COMPLEMENTO"), boletim == 0);
            EXPECT_EQ(mostra("QTDE_NF_DEVOLUCAO"), boletim == 0);
            EXPECT_EQ(mostra("TOLERANCIA_DESC"), boletim == 0);
            // Any other tab gives the grid its usual layout back.
            ASSERT_TRUE(ui().SelectPage(d.PageControl1, d.TabSheetItens));
            EXPECT_EQ(bandas(), comuns + "NF Compl.|NF Dev.|Diferença|");
            EXPECT_FALSE(mostra("PESO_SAIDA"));
            EXPECT_TRUE(mostra("TOLERANCIA_DESC"));
            EXPECT_EQ(static_cast<vcl::TcxGridBandedColumn*>(v.GetColumnByFieldName("TOLERANCIA_DESC"))->Position.BandIndex,
                      0);
            EXPECT_EQ(v.GetColumnByFieldName("PRODUTO")->Width, 193);
        });
    }
}

// Directly: the validation runs first, a mandatory divergence refuses, an
// empty justification is refused, and a justified settlement closes the
// note with the database's user and date.
TEST_F(Conferencia, SettlingDirectlyClosesTheNoteWithTheJustification) {
    const double chave = Salva("V", 100.0);
    Fecha();
    const std::string n = std::to_string(int64_t(chave));
    // products the items do not add up to: a mandatory divergence
    Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 100 WHERE SEQUENCIAL_NOTA_ENTRADA = " + n);
    NaConferencia(chave, [&](Tela& d) {
        EXPECT_TRUE(d.Panel36->Visible());
        EXPECT_FALSE(d.b_reabrir->Visible());
        EXPECT_TRUE(d.b_baixar->Enabled());
        ui().Click(d.b_baixar);
        EXPECT_EQ(ui().Texts().back(), "É necessário resolver todas as divergências do tipo \"Obrigatório!\"");
    });
    EXPECT_EQ(Campo(chave, "SITUACAO"), "V");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE TIPO = 'O'").AsInteger(), 1);
    // corrected meanwhile: the validation no longer finds it
    Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 0 WHERE SEQUENCIAL_NOTA_ENTRADA = " + n);
    NaConferencia(chave, [&](Tela& d) {
        Justifica("Diferença aceita pelo comprador", true);
        ui().Click(d.b_baixar);
        EXPECT_EQ(d.EnviaWebHooks, "S");
        EXPECT_EQ(d.Tipo_Operacao, "I");
    });
    EXPECT_EQ(Campo(chave, "SITUACAO"), "F");
    EXPECT_EQ(Campo(chave, "USUARIO_BAIXA_DIVERGENCIA"), "KORVA");
    EXPECT_FALSE(Campo(chave, "DATA_BAIXA_DIVERGENCIA").empty());
    EXPECT_EQ(Campo(chave, "JUSTIFICATIVA_BAIXA_DIVERGEN"), "Diferença aceita pelo comprador");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA").AsInteger(), 0);
}

// A paid advance of 1.000,00 tied to a note of 800,00 pays the note's
// 800,00 and leaves 200,00 to compensate; settling the divergences turns
// it into the note's reimbursement by the company's mode.
TEST_F(Conferencia, SettlingSetsTheReimbursementOfTheLinkedAdvancesByTheCompanysMode) {
    struct Caso {
        const char* modo;          // RESSARCIMENTO_AUTOMATICO; nullptr: no parameter row
        double antes;              // the note's reimbursement before
        vcl::TModalResult resposta;  // mrNone: no question expected
        double depois;
    };
    const Caso casos[] = {
        {"N", 75.0, vcl::mrNone, 75.0},  // never: settling does not compute it
        {"P", 0.0, vcl::mrYes, 200.0},   // asked while 0
        {"P", 0.0, vcl::mrNo, 0.0},
        {"P", 75.0, vcl::mrNone, 200.0}, // already set: recomputed without asking
        {"S", 0.0, vcl::mrNone, 200.0},  // any other mode: at once
        {nullptr, 75.0, vcl::mrNone, 75.0},  // no mode: "N", and settling leaves it alone
    };
    const char* const pergunta =
        "O(s) adiantamentos(s) selecionados(s) de (R$ 1.000,00) ultrapassam o Valor do Acerto (R$ 800,00), restando "
        "um Saldo a Compensar de (R$ 200,00).  Deseja gerar um ressarcimento neste valor?";
    int titulo = 9000;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.modo ? c.modo : "(none)") + " " + std::to_string(c.antes));
        Exec("DELETE FROM KORVA_MAT.PARAMETRO_MATERIAIS");
        if (c.modo)
            Exec(std::string("INSERT INTO KORVA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, RESSARCIMENTO_AUTOMATICO) "
                             "VALUES (1, '") + c.modo + "')");
        const double chave = Salva("V", 800.0);
        Fecha();
        const std::string n = std::to_string(int64_t(chave)), t = std::to_string(++titulo);
        Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET VALOR_RESSARCIMENTO = " + std::to_string(c.antes) +
             " WHERE SEQUENCIAL_NOTA_ENTRADA = " + n);
        Adiantamento(titulo, 1000, chave);
        EXPECT_EQ(Scalar("SELECT VALOR_PAGO FROM KORVA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = " + t)
                      .AsFloat(),
                  800.0);
        const size_t vistas = ui().Texts().size();
        if (c.resposta != vcl::mrNone) ui().AnswerTo("O(s) adiantamentos", c.resposta);
        NaConferencia(chave, [&](Tela& d) {
            Justifica("Adiantamento maior que a nota");
            ui().Click(d.b_baixar);
        });
        const std::vector<std::string> textos = ui().Texts();
        const bool perguntou = std::find(textos.begin() + vistas, textos.end(), pergunta) != textos.end();
        EXPECT_EQ(perguntou, c.resposta != vcl::mrNone);
        EXPECT_EQ(Campo(chave, "SITUACAO"), "F");
        EXPECT_EQ(std::stod(Campo(chave, "VALOR_RESSARCIMENTO")), c.depois);
    }
}

// Only what the note does not settle is compensated: an advance below the
// note's value is spent whole, an advance whose balance was already
// reimbursed leaves nothing, and a second advance on a covered note pays
// nothing for it.
TEST_F(Conferencia, TheReimbursementCountsOnlyWhatTheAdvancesStillHaveOpen) {
    Exec("INSERT INTO KORVA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, RESSARCIMENTO_AUTOMATICO) VALUES (1, 'S')");
    auto pago = [&](int t) {
        return Scalar("SELECT NVL(SUM(VALOR_PAGO), 0) FROM KORVA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = " +
                      std::to_string(t)).AsFloat();
    };
    auto baixa = [&](double chave) {
        NaConferencia(chave, [&](Tela& d) {
            Justifica("Conferido");
            ui().Click(d.b_baixar);
        });
        return std::stod(Campo(chave, "VALOR_RESSARCIMENTO"));
    };
    // 300,00 against 800,00: spent whole, nothing left over
    const double menor = Salva("V", 800.0);
    Fecha();
    Adiantamento(9101, 300, menor);
    EXPECT_EQ(pago(9101), 300.0);
    EXPECT_EQ(baixa(menor), 0.0);
    // 1.000,00 and 500,00 against 800,00: the first covers the note, the
    // second pays nothing and stays whole to compensate
    const double coberta = Salva("V", 800.0);
    Fecha();
    Adiantamento(9102, 1000, coberta);
    Adiantamento(9103, 500, coberta);
    EXPECT_EQ(pago(9102), 800.0);
    EXPECT_EQ(pago(9103), 0.0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = 9103").AsInteger(), 0);
    // the 200,00 of the first already reimbursed by a receivable
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, "
         "DATA_EMISSAO, DATA_VENCIMENTO) VALUES (9102, 1, 'RS-9102', 200, DATE '2026-01-20', DATE '2026-02-20')");
    Exec("INSERT INTO KORVA_FIN.ADIANTAMENTO_RESARCIMENTO (ID_ADIANTAMENTO_RESARCIMENTO, ID_ADIANTAMENTO_FORNECEDOR, "
         "SEQUENCIAL_TITULO_RECEBER) VALUES (1, 9102, 9102)");
    EXPECT_EQ(baixa(coberta), 500.0);
}

// A company that asks for the login of a permitted user: a failed login or
// a user not on the list settles nothing.
TEST_F(Conferencia, SettlingAsksALoginOfAPermittedUser) {
    Exec("CREATE USER SUPERVISOR IDENTIFIED BY segredo1");
    Exec("CREATE USER CONFERENTE IDENTIFIED BY conf2");
    Exec("INSERT INTO KORVA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, PERMITE_BAIXAR_DIVERGENCIA_NE) VALUES (1, 1)");
    Exec("INSERT INTO KORVA_MAT.PARAMETRO_MATERIAIS_USUARIO_CP (CODIGO_EMPRESA, USUARIO) VALUES (1, 'SUPERVISOR')");
    const double chave = Salva("V");
    Fecha();
    Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 0");
    auto login = [&](const char* usuario, const char* senha) {
        ui().OnModal<TF_Login_Confirmacao>("TF_Login_Confirmacao", [=, this](TF_Login_Confirmacao& l) {
            l.Usuario->SetText("");
            ui().Type(l.Usuario, usuario);
            l.Senha->SetText("");
            ui().Type(l.Senha, senha);
            ui().Click(l.B_OK);
            if (!l.ModalDone()) ui().Click(l.B_Cancela);
        });
    };
    NaConferencia(chave, [&](Tela& d) {
        login("supervisor", "errada");
        ui().Click(d.b_baixar);
        login("conferente", "conf2");
        ui().Click(d.b_baixar);
        EXPECT_EQ(ui().Texts().back(), "ATENÇÃO! Usuário sem permissão para Baixar Divergência!\rVerifique em "
                                       "Parâmetros de Materiais, aba Compras, sub-aba Usuários!");
    });
    EXPECT_EQ(Campo(chave, "SITUACAO"), "V");
    NaConferencia(chave, [&](Tela& d) {
        login("supervisor", "segredo1");
        Justifica("Conferido pelo supervisor");
        ui().Click(d.b_baixar);
    });
    EXPECT_EQ(Campo(chave, "SITUACAO"), "F");
}

// Through the workflow: a mandatory divergence refuses, a warning asks for
// the justification and files a pending request, which locks the screen
// but for the reopening; a rejected request unlocks it.
TEST_F(Conferencia, TheWorkflowFilesARequestThatLocksTheScreenUntilItIsRejected) {
    Exec("UPDATE KORVA_MAT.NOTA_ENTRADA_PARAMETROS SET FORMA_BAIXAR_DIVERGENCIA = 1 WHERE CODIGO_EMPRESA = 1");
    const double chave = Salva("V");
    Fecha();
    const std::string n = std::to_string(int64_t(chave));
    Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 0 WHERE SEQUENCIAL_NOTA_ENTRADA = " + n);
    // Without a warning the request is not filed.
    NaConferencia(chave, [&](Tela& d) {
        EXPECT_TRUE(d.pnlWorkflow->Visible());
        EXPECT_FALSE(d.Panel36->Visible());
        ui().Click(d.b_baixar);
    });
    EXPECT_EQ(Pedidos(), 0);
    // A warning settled in an earlier conference still counts.
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, "
         "DESCRICAO, TIPO, SITUACAO) VALUES (1, " + n + ", 'Valor unitário difere da ordem de compra', 'A', 'R')");
    NaConferencia(chave, [&](Tela& d) {
        Justifica("Preço renegociado");
        ui().Click(d.b_baixar);
        EXPECT_EQ(d.qryWorkflow->FieldByName("SITUACAO").AsString(), "Pendente");
        EXPECT_FALSE(d.DBEdit4->Enabled());
        EXPECT_FALSE(d.b_add_item->Enabled());
        EXPECT_FALSE(d.b_baixar->Enabled());
        EXPECT_TRUE(d.b_reabrir->Enabled());
        EXPECT_TRUE(d.B_Grava->Enabled());
        EXPECT_FALSE(d.BaixarDivergncias1->Enabled());
        EXPECT_TRUE(d.ReabrirDivergncias1->Enabled());
    });
    auto r = Rows("SELECT SEQUENCIAL_NOTA_ENTRADA, USUARIO, SITUACAO FROM KORVA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0].AsInteger(), int64_t(chave));
    EXPECT_EQ(r[0][1].AsString(), "KORVA");
    EXPECT_EQ(r[0][2].AsString(), "P");
    EXPECT_EQ(Campo(chave, "JUSTIFICATIVA_BAIXA_DIVERGEN"), "Preço renegociado");
    // The approver rejects it: reopening lifts the lock.
    Exec("UPDATE KORVA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW SET SITUACAO = 'R'");
    Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 10 WHERE SEQUENCIAL_NOTA_ENTRADA = " + n);
    NaConferencia(chave, [&](Tela& d) {
        ui().Click(d.b_reabrir);
        EXPECT_EQ(d.qryWorkflow->FieldByName("SITUACAO").AsString(), "Reprovado");
        EXPECT_TRUE(d.b_add_item->Enabled());
        EXPECT_FALSE(d.b_reabrir->Enabled());
        EXPECT_TRUE(d.b_baixar->Enabled());
        // the identity stays locked
        EXPECT_FALSE(d.DBEdit4->Enabled());
        // a mandatory divergence now refuses the workflow
        ui().Click(d.b_baixar);
        EXPECT_EQ(ui().Texts().back(), "Para baixar divergências pelo workflow é necessário resolver todas as "
                                       "divergências do tipo \"Obrigatório!\"");
    });
    EXPECT_EQ(Pedidos(), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE TIPO = 'O'").AsInteger(), 1);
}

// Sending to analysis keeps the situation to come back to; taking it back
// is refused while the console has resolved one of its divergences.
TEST_F(Conferencia, AnalysisKeepsTheSituationAndIsUndoneOnlyBeforeTheConsoleResolves) {
    Exec("UPDATE KORVA_MAT.NOTA_ENTRADA_PARAMETROS SET UTILIZA_CONSOLE_DIVERGENCIA = 1 WHERE CODIGO_EMPRESA = 1");
    const double chave = Salva("D");
    Fecha();
    const std::string n = std::to_string(int64_t(chave));
    // the console's occurrence of one of the note's divergences
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, "
         "DESCRICAO, TIPO, SITUACAO) VALUES (1, " + n + ", 'Quantidade excede o saldo da ordem de compra', 'O', 'P')");
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA_OCORRENCIA (ID_NOTA_ENTRADA_OCORRENCIA, SEQUENCIAL_NOTA_ENTRADA, SITUACAO) "
         "VALUES (1, " + n + ", 'P')");
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA_OCORR_ITEM (ID_NOTA_ENTRADA_OCORR_ITEM, ID_NOTA_ENTRADA_OCORRENCIA, "
         "ID_NOTA_ENTRADA_DIVERGENCIA, TIPO_DIVERGENCIA, SITUACAO) VALUES (1, 1, 1, 'NO', 'P')");
    ui().AnswerAlways("Confirma o envio", vcl::mrYes);
    ui().AnswerAlways("Deseja \"desfazer\"", vcl::mrYes);
    NaConferencia(chave, [&](Tela& d) {
        ui().Click(d.TabSheetConferencia);
        d.TabSheetConferenciaShow(d.TabSheetConferencia);
        EXPECT_TRUE(d.tbsDivergenciaCompra->TabVisible());
        d.pgcConferencia->SetActivePage(d.tbsDivergenciaCompra);
        d.pgcConferenciaChange(d.pgcConferencia);
        EXPECT_EQ(d.Q_DivergenciaCompra->RecordCount(), 1);
        EXPECT_EQ(d.Q_DivergenciaCompra->FieldByName("SITUACAO_OCORRENCIA").AsString(), "Pendente");
        EXPECT_EQ(d.b_EnviarAnalise->Caption(), "Enviar para Análise");
        ui().Click(d.b_EnviarAnalise);
        EXPECT_EQ(d.b_EnviarAnalise->Caption(), "Desfazer Envio");
        EXPECT_FALSE(d.B_Grava->Enabled());
        EXPECT_EQ(Campo(chave, "SITUACAO"), "O");
        EXPECT_EQ(Campo(chave, "SITUACAO_ANTERIOR"), "D");
        // the console resolves the divergence
        Exec("UPDATE KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA SET SITUACAO = 'R'");
        ui().Click(d.b_EnviarAnalise);
        EXPECT_EQ(ui().Texts().back(), "É necessário desfazer a Resolução no Console de Divergências Compras "
                                       "Suprimentos antes de Desfazer o Envio!");
        EXPECT_EQ(Campo(chave, "SITUACAO"), "O");
        Exec("UPDATE KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA SET SITUACAO = 'P'");
        ui().Click(d.b_EnviarAnalise);
        EXPECT_EQ(d.b_EnviarAnalise->Caption(), "Enviar para Análise");
        EXPECT_TRUE(d.B_Grava->Enabled());
    });
    EXPECT_EQ(Campo(chave, "SITUACAO"), "D");
    EXPECT_EQ(Campo(chave, "SITUACAO_ANTERIOR"), "");
}

// "Enviar para Análise" sits on the purchase-order sheet, not on the
// note's own divergences, and is enabled there while that sheet lists
// console divergences to send.
TEST_F(Conferencia, TheAnalysisButtonLivesOnThePurchaseOrderSheetAndSendsItsDivergences) {
    Exec("UPDATE KORVA_MAT.NOTA_ENTRADA_PARAMETROS SET UTILIZA_CONSOLE_DIVERGENCIA = 1 WHERE CODIGO_EMPRESA = 1");
    ui().AnswerAlways("Confirma o envio", vcl::mrYes);
    const struct {
        const char* situacao;
        bool ocorrencia;
        bool envia;
    } casos[] = {{"D", false, false}, {"D", true, true}, {"V", true, true}};
    int id = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.situacao) + (c.ocorrencia ? " with" : " without") + " occurrence");
        const double chave = Salva(c.situacao);
        Fecha();
        const std::string n = std::to_string(int64_t(chave)), i = std::to_string(++id);
        Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, "
             "DESCRICAO, TIPO, SITUACAO) VALUES (" + i + ", " + n + ", 'Valor unitário difere da ordem de compra', "
             "'A', 'P')");
        if (c.ocorrencia) {
            Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA_OCORRENCIA (ID_NOTA_ENTRADA_OCORRENCIA, SEQUENCIAL_NOTA_ENTRADA, "
                 "SITUACAO) VALUES (" + i + ", " + n + ", 'P')");
            Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA_OCORR_ITEM (ID_NOTA_ENTRADA_OCORR_ITEM, ID_NOTA_ENTRADA_OCORRENCIA, "
                 "ID_NOTA_ENTRADA_DIVERGENCIA, TIPO_DIVERGENCIA, SITUACAO) VALUES (" + i + ", " + i + ", " + i +
                 ", 'NO', 'P')");
        }
        NaConferencia(chave, [&](Tela& d) {
            d.TabSheetConferenciaShow(d.TabSheetConferencia);
            auto pagina = [&](vcl::TTabSheet* aba) {
                d.pgcConferencia->SetActivePage(aba);
                d.pgcConferenciaChange(d.pgcConferencia);
            };
            auto naAba = [&](vcl::TTabSheet* aba) {
                for (vcl::TControl* p = d.b_EnviarAnalise; p; p = p->Parent())
                    if (p == aba) return true;
                return false;
            };
            pagina(d.tbsDivergenciaNota);
            EXPECT_FALSE(naAba(d.tbsDivergenciaNota));
            pagina(d.tbsDivergenciaCompra);
            EXPECT_TRUE(naAba(d.tbsDivergenciaCompra));
            EXPECT_EQ(d.b_EnviarAnalise->Enabled(), c.envia);
            ui().Click(d.b_EnviarAnalise);
        });
        EXPECT_EQ(Campo(chave, "SITUACAO"), c.envia ? "O" : c.situacao);
    }
}

// The reception reconciliation sits, its splitter just above it, beside
// the purchase-order divergences for a company that works them in the
// console and on the note's own divergences for any other. Coming back to
// "Conferência", the sheet the clerk left there is read again: what the
// console received meanwhile is listed and can be sent to analysis.
TEST_F(Conferencia, ReturningToTheConferenceReadsTheSheetLeftOpenAgainAndPlacesTheReception) {
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET POSSUI_RECEPCAO_FISICA = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
    for (int console : {0, 1}) {
        SCOPED_TRACE(console);
        Exec("UPDATE KORVA_MAT.NOTA_ENTRADA_PARAMETROS SET UTILIZA_CONSOLE_DIVERGENCIA = " + std::to_string(console) +
             " WHERE CODIGO_EMPRESA = 1");
        const double chave = Salva("D");
        Fecha();
        const std::string n = std::to_string(int64_t(chave)), i = std::to_string(console + 1);
        NaConferencia(chave, [&](Tela& d) {
            vcl::TTabSheet* folha = console ? d.tbsDivergenciaCompra : d.tbsDivergenciaNota;
            EXPECT_EQ(d.grpRecepcaoFisica->Parent(), folha);
            EXPECT_EQ(d.SplitterRecepcaoFisica->Parent(), folha);
            const std::vector<vcl::TControl*> embaixo = folha->AlignedChildren(vcl::alBottom);
            ASSERT_GE(embaixo.size(), 2u);
            EXPECT_EQ(embaixo[0], d.grpRecepcaoFisica);
            EXPECT_EQ(embaixo[1], d.SplitterRecepcaoFisica);
            if (!console) return;
            ASSERT_TRUE(ui().SelectPage(d.pgcConferencia, d.tbsDivergenciaCompra));
            EXPECT_EQ(d.Q_DivergenciaCompra->RecordCount(), 0);
            EXPECT_FALSE(d.b_EnviarAnalise->Enabled());
            ASSERT_TRUE(ui().SelectPage(d.PageControl1, d.TabSheetItens));
            // the console takes up one of the note's divergences
            Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, "
                 "DESCRICAO, TIPO, SITUACAO) VALUES (" + i + ", " + n + ", 'Valor unitário difere da ordem de compra', "
                 "'A', 'P')");
            Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA_OCORRENCIA (ID_NOTA_ENTRADA_OCORRENCIA, SEQUENCIAL_NOTA_ENTRADA, "
                 "SITUACAO) VALUES (" + i + ", " + n + ", 'P')");
            Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA_OCORR_ITEM (ID_NOTA_ENTRADA_OCORR_ITEM, ID_NOTA_ENTRADA_OCORRENCIA, "
                 "ID_NOTA_ENTRADA_DIVERGENCIA, TIPO_DIVERGENCIA, SITUACAO) VALUES (" + i + ", " + i + ", " + i +
                 ", 'NO', 'P')");
            ASSERT_TRUE(ui().SelectPage(d.PageControl1, d.TabSheetConferencia));
            EXPECT_EQ(d.pgcConferencia->ActivePage(), d.tbsDivergenciaCompra);
            EXPECT_EQ(d.Q_DivergenciaCompra->RecordCount(), 1);
            EXPECT_TRUE(d.b_EnviarAnalise->Enabled());
            EXPECT_EQ(d.b_EnviarAnalise->Caption(), "Enviar para Análise");
        });
    }
}

// The occurrences the console resolved show each item with the description
// and the operation of its console occurrence, blank when the occurrence
// has none.
TEST_F(Conferencia, TheResolvedSheetShowsEachItemWithItsConsoleOccurrencesDescriptionAndOperation) {
    Exec("UPDATE KORVA_MAT.NOTA_ENTRADA_PARAMETROS SET UTILIZA_CONSOLE_DIVERGENCIA = 1 WHERE CODIGO_EMPRESA = 1");
    const double chave = Salva("D");
    Fecha();
    const std::string n = std::to_string(int64_t(chave));
    erp.Script("INSERT INTO KORVA_MAT.OCORRENCIAS_COMPRAS (ID_OCORRENCIA_COMPRAS, DESCRICAO, TIPO_OPERACAO) VALUES "
               "(7, 'ACEITAR E SOLICITAR NF COMPLEMENTO', 'C');\n"
               "INSERT INTO KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, "
               "DESCRICAO, TIPO, SITUACAO) VALUES (1, " + n + ", 'Peso recebido menor que o da nota', 'O', 'R');\n"
               "INSERT INTO KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, "
               "DESCRICAO, TIPO, SITUACAO) VALUES (2, " + n + ", 'Valor unitário difere da ordem de compra', 'A', 'R');\n"
               "INSERT INTO KORVA_MAT.NOTA_ENTRADA_OCORRENCIA (ID_NOTA_ENTRADA_OCORRENCIA, SEQUENCIAL_NOTA_ENTRADA, "
               "ID_OCORRENCIA_COMPRAS, SITUACAO) VALUES (1, " + n + ", 7, 'R');\n"
               "INSERT INTO KORVA_MAT.NOTA_ENTRADA_OCORRENCIA (ID_NOTA_ENTRADA_OCORRENCIA, SEQUENCIAL_NOTA_ENTRADA, "
               "SITUACAO) VALUES (2, " + n + ", 'R');\n"
               "INSERT INTO KORVA_MAT.NOTA_ENTRADA_OCORR_ITEM (ID_NOTA_ENTRADA_OCORR_ITEM, ID_NOTA_ENTRADA_OCORRENCIA, "
               "ID_NOTA_ENTRADA_DIVERGENCIA, TIPO_DIVERGENCIA, SITUACAO) VALUES (1, 1, 1, 'NF', 'A');\n"
               "INSERT INTO KORVA_MAT.NOTA_ENTRADA_OCORR_ITEM (ID_NOTA_ENTRADA_OCORR_ITEM, ID_NOTA_ENTRADA_OCORRENCIA, "
               "ID_NOTA_ENTRADA_DIVERGENCIA, TIPO_DIVERGENCIA, SITUACAO) VALUES (2, 2, 2, 'NO', 'A');\n");
    NaConferencia(chave, [&](Tela& d) {
        d.TabSheetConferenciaShow(d.TabSheetConferencia);
        d.pgcConferencia->SetActivePage(d.tbsDivergenciaResolvida);
        d.pgcConferenciaChange(d.pgcConferencia);
        vcl::TDBGrid* g = d.view_ItensOcorrencias;
        std::vector<std::string> titulos;
        for (int c = 0; c < g->Columns.Count(); ++c) titulos.push_back(g->Columns[c]->Title.Caption());
        const auto coluna = [&](const char* titulo) {
            const auto c = std::find(titulos.begin(), titulos.end(), titulo);
            return c == titulos.end() ? -1 : int(c - titulos.begin());
        };
        const int descricao = coluna("Descrição da Ocorrência"), operacao = coluna("Operação");
        ASSERT_GE(descricao, 0);
        ASSERT_GE(operacao, 0);
        ASSERT_EQ(g->RowCount(), 2);
        const char* descricoes[] = {"ACEITAR E SOLICITAR NF COMPLEMENTO", ""};
        const char* operacoes[] = {"C", ""};
        for (int r = 0; r < 2; ++r) {
            EXPECT_EQ(g->CellText(r, descricao), descricoes[r]) << r;
            EXPECT_EQ(g->CellText(r, operacao), operacoes[r]) << r;
        }
    });
}

}  // namespace
}  // namespace inbound_test

namespace inbound_test {
namespace {

// The README's road on the demo company: note 9974001's value distributed
// on "Fin&anceiro", the warning of 9974002 settled with a justification
// under SUPERVISOR's login, 9987001 settled taking its advance's balance as
// reimbursement, 9974003 locked by its pending request.
// The demo's workspace shown, its search ticked for open and warned notes.
class DemoConferencia : public testsupport::ErpTest {
public:
    TF_Nota_Entrada_Novo* Area() {
        erp.LoadDemo();
        RegistraDetalhe();
        vcl::CreateForm<TF_PesquisaGlobal5>(nullptr, F_PesquisaGlobal5);
        f_ = vcl::CreateForm<TF_Nota_Entrada_Novo>(nullptr, F_Nota_Entrada_Novo);
        f_->Show();
        for (vcl::TCheckBox* c : {f_->CkbAbertas, f_->CkbAdvertencia}) c->SetChecked(true);
        return f_;
    }
    void TearDown() override {
        if (f_) f_->Free();
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal5);
        testsupport::ErpTest::TearDown();
    }
    // Note `nota` of the list opened for change, `naTela` acting on it.
    void Na(int nota, const std::function<void(Tela&)>& naTela) {
        ASSERT_TRUE(f_->Q_Nota_Entrada->Locate("NOTA_ENTRADA", nota));
        erp.Ui().OnModal<Tela>("TF_Nota_Entrada_Detalhe_Novo", [&](Tela& d) {
            naTela(d);
            if (!d.ModalDone()) erp.Ui().Click(d.B_Sair);
        });
        erp.Ui().Click(f_->B_Altera);
    }
    // The next settlement confirmed by SUPERVISOR's login and `justificativa`.
    void PeloSupervisor(const std::string& justificativa) {
        erp.Ui().OnModal<TF_Login_Confirmacao>("TF_Login_Confirmacao", [&](TF_Login_Confirmacao& l) {
            erp.Ui().Type(l.Usuario, "supervisor");
            erp.Ui().Type(l.Senha, "supervisor");
            erp.Ui().Click(l.B_OK);
        });
        erp.Ui().OnModal<Justificativa>("TF_Consulta_Divergencia_Baixar", [&, justificativa](Justificativa& j) {
            j.Memo1->SetText(justificativa);
            erp.Ui().Click(j.B_OK);
        });
    }
    std::string Situacao(int nota) {
        return erp.Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                          std::to_string(nota))
            .AsString();
    }

private:
    TF_Nota_Entrada_Novo* f_ = nullptr;
};

TEST_F(DemoConferencia, TheDemoNotesAreDistributedSettledAndLocked) {
    TF_Nota_Entrada_Novo* f = Area();
    f->DataInicialEd->SetDate(rtl::Date() - 120);
    erp.Ui().Click(f->btnLocaliza);
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    Na(9974001, [&](Tela& d) {
        EXPECT_TRUE(erp.Ui().SelectPage(d.PageControl1, d.TabSheetCusto));
        EXPECT_TRUE(d.GrCusto->Visible());
        erp.Ui().OnModal<TF_Nota_Entrada_Detalhe_Custo_Novo>(
            "TF_Nota_Entrada_Detalhe_Custo_Novo", [&](TF_Nota_Entrada_Detalhe_Custo_Novo& c) {
                EXPECT_EQ(d.Q_DistribuicaoCusto->FieldByName("VALOR").AsFloat(), 1000.0);
                erp.Ui().Type(c.DBEdit2, "9974001");
                erp.Ui().Focus(c.DBEdit1);
                erp.Ui().Type(c.DBEdit1, "9974001");
                erp.Ui().Focus(c.DBEdit4);
                d.Q_DistribuicaoCusto->FieldByName("VALOR").SetValue(600.0);
                erp.Ui().Click(c.B_Grava);
            });
        erp.Ui().Click(d.b_AdicionaCusto);
        EXPECT_DOUBLE_EQ(d.Q_Total_Custo->FieldByName("A_DISTRIBUIR").AsFloat(), 400.0);
    });
    Na(9974002, [&](Tela& d) {
        EXPECT_TRUE(erp.Ui().SelectPage(d.PageControl1, d.TabSheetConferencia));
        PeloSupervisor("Reajuste aprovado pelo comprador");
        erp.Ui().Click(d.b_baixar);
    });
    EXPECT_EQ(Situacao(9974002), "F");
    // 9987001's advance leaves 200,00 that settling offers as reimbursement
    erp.Ui().AnswerTo("O(s) adiantamentos(s) selecionados(s) de (R$ 1.000,00) ultrapassam o Valor do Acerto "
                      "(R$ 800,00), restando um Saldo a Compensar de (R$ 200,00).",
                      vcl::mrYes);
    Na(9987001, [&](Tela& d) {
        EXPECT_TRUE(erp.Ui().SelectPage(d.PageControl1, d.TabSheetConferencia));
        PeloSupervisor("Saldo do adiantamento a ressarcir");
        erp.Ui().Click(d.b_baixar);
    });
    EXPECT_EQ(erp.Scalar("SELECT VALOR_RESSARCIMENTO FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9987001")
                  .AsFloat(),
              200.0);
    // the pending request of 9974003 locks it once the workflow settles
    erp.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA_PARAMETROS SET FORMA_BAIXAR_DIVERGENCIA = 1 WHERE CODIGO_EMPRESA = 1");
    Na(9974003, [&](Tela& d) {
        EXPECT_TRUE(erp.Ui().SelectPage(d.PageControl1, d.TabSheetConferencia));
        EXPECT_TRUE(d.pnlWorkflow->Visible());
        EXPECT_EQ(d.qryWorkflow->FieldByName("SITUACAO").AsString(), "Pendente");
        EXPECT_TRUE(d.b_reabrir->Enabled());
        EXPECT_FALSE(d.b_baixar->Enabled());
    });
}

// 9915001 closed by the clerk warns of its short reception, and the
// warning settled directly closes it; "&Grava" on the settled note, whose
// warning the validation would find again, keeps it closed with its
// settlement, and the next opening still offers only the reopening.
TEST_F(DemoConferencia, SavingASettledNoteKeepsItClosedWithItsSettlement) {
    TF_Nota_Entrada_Novo* f = Area();
    f->CkbFechadas->SetChecked(true);
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    erp.Ui().OnModal<TF_Consulta_Divergencia_Detalhe_Novo>(
        "TF_Consulta_Divergencia_Detalhe_Novo",
        [](TF_Consulta_Divergencia_Detalhe_Novo& c) { c.SetModalResult(vcl::mrOk); });
    const auto ultima = [&] { return erp.Ui().Texts().empty() ? std::string() : erp.Ui().Texts().back(); };
    erp.Ui().Click(f->btnLocaliza);
    Na(9915001, [&](Tela& d) { erp.Ui().Click(d.b_conferir_nota); });
    ASSERT_EQ(Situacao(9915001), "V") << ultima();
    erp.Ui().Click(f->btnLocaliza);
    Na(9915001, [&](Tela& d) {
        EXPECT_TRUE(erp.Ui().SelectPage(d.PageControl1, d.TabSheetConferencia));
        PeloSupervisor("Quebra aceita pelo comprador");
        erp.Ui().Click(d.b_baixar);
    });
    ASSERT_EQ(Situacao(9915001), "F") << ultima();
    erp.Ui().Click(f->btnLocaliza);
    Na(9915001, [&](Tela& d) {
        EXPECT_EQ(d.b_conferir_nota->Caption(), "&Reabrir Nota");
        erp.Ui().Click(d.B_Grava);
        EXPECT_TRUE(d.ModalDone()) << ultima();
    });
    EXPECT_EQ(Situacao(9915001), "F");
    const auto baixa = erp.Rows("SELECT USUARIO_BAIXA_DIVERGENCIA, JUSTIFICATIVA_BAIXA_DIVERGEN "
                                "FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9915001 "
                                "AND DATA_BAIXA_DIVERGENCIA IS NOT NULL");
    ASSERT_EQ(baixa.size(), 1u);
    EXPECT_FALSE(baixa[0][0].AsString().empty());
    EXPECT_EQ(baixa[0][1].AsString(), "Quebra aceita pelo comprador");
    erp.Ui().Click(f->btnLocaliza);
    Na(9915001, [&](Tela& d) {
        EXPECT_EQ(d.b_conferir_nota->Caption(), "&Reabrir Nota");
        EXPECT_FALSE(d.DBMemoObservacoes->CanFocus());
    });
}

// The demo's note 9915001, closed by the clerk, warns of its reception 8 kg
// short, and its conference tab shows the material's row.
TEST_F(DemoConferencia, TheDemoReceptionShortOfItsNoteIsWarnedAndShown) {
    TF_Nota_Entrada_Novo* f = Area();
    db::TQuery& q = *f->Q_Nota_Entrada;
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    erp.Ui().OnModal<TF_Consulta_Divergencia_Detalhe_Novo>(
        "TF_Consulta_Divergencia_Detalhe_Novo",
        [](TF_Consulta_Divergencia_Detalhe_Novo& c) { c.SetModalResult(vcl::mrOk); });
    auto na = [&](const std::function<void(Tela&)>& naTela) {
        erp.Ui().Click(f->btnLocaliza);
        ASSERT_TRUE(q.Locate("NOTA_ENTRADA", 9915001));
        erp.Ui().OnModal<Tela>("TF_Nota_Entrada_Detalhe_Novo", [&](Tela& d) {
            naTela(d);
            if (!d.ModalDone()) erp.Ui().Click(d.B_Sair);
        });
        erp.Ui().Click(f->B_Altera);
    };
    na([&](Tela& d) { erp.Ui().Click(d.b_conferir_nota); });
    EXPECT_EQ(erp.Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9915001").AsString(),
              "V")
        << (erp.Ui().Texts().empty() ? "" : erp.Ui().Texts().back());
    na([&](Tela& d) {
        EXPECT_TRUE(erp.Ui().SelectPage(d.PageControl1, d.TabSheetConferencia));
        EXPECT_TRUE(d.grpRecepcaoFisica->Visible());
        db::TQuery& r = *d.Q_DivergenciaRecepcaoFisica;
        ASSERT_EQ(r.RecordCount(), 1);
        EXPECT_EQ(r.FieldByName("DIFERENCA_PESO").DisplayText(), "-8,0000");
        EXPECT_EQ(r.FieldByName("DIFERENCA_QTDE").DisplayText(), "-8,00");
        EXPECT_EQ(d.DBMemoComoResolver->Text(), "Ajustar manualmente a quebra de peso da recepção");
        EXPECT_TRUE(d.Q_Compra->Locate("TIPO", rtl::Variant(std::string("A"))));
        // the category weighs the reception in kilos, and every band's
        // caption has the room of its columns
        vcl::TcxGridDBBandedTableView& v = *d.view_RecepcaoFisica;
        for (const char* peso : {"PESO_NOTA", "PESO_RECEPCAO", "PESO_NF_COMPLEMENTO", "PESO_NF_DEVOLUCAO",
                                 "DIFERENCA_PESO"})
            EXPECT_EQ(v.GetColumnByFieldName(peso)->DisplayCaption(), "Kg") << peso;
        EXPECT_TRUE(v.GetColumnByFieldName("QTDE_RECEPCAO")->Visible);
        for (int b = 0; b < v.Bands.Count(); ++b) {
            if (!v.Bands[b]->Visible) continue;
            int largura = 0;
            for (vcl::TcxGridColumn* c : v.VisibleColumns())
                if (static_cast<vcl::TcxGridBandedColumn*>(c)->Position.BandIndex == b) largura += c->Width;
            EXPECT_GE(largura, vcl::GridBestFitWidth(d.grd_RecepcaoFisica, v.Bands[b]->Caption, {}, 0))
                << v.Bands[b]->Caption;
        }
    });
}

}  // namespace
}  // namespace inbound_test
