// The payable title's edit screen: new, save and close, which fields may
// change in which state, the values it computes and the rules on leaving its
// fields.
#include <memory>
#include <string>
#include <vector>

#include "TituloPagarFixture.h"
#include "support/Travas.h"
#include "boundary/ServerClock.h"
#include "db/Database.h"
#include "db/Query.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxDBEdit.h"

namespace payables_test {
namespace {

using rtl::Variant;
using Detalhe_ = TF_Titulo_Pagar_Detalhe;

TEST_F(TituloPagar, NovoRefusesUntilNumberAndSpeciesAreFilledThenSavesTheTitle) {
    Detalhe(0, [&](Detalhe_& d) {
        db::TQuery& q = *d.MainTable;
        EXPECT_EQ(q.State(), db::dsInsert);
        EXPECT_EQ(d.DBEdit20->Text(), "1");
        EXPECT_EQ(d.DBEdit15->Text(), "DUP");
        q.FieldByName("CODIGO_ESPECIE").Clear();
        ui().Click(d.B_Grava);
        EXPECT_EQ(Ultima(), "Numero do Titulo Precisa Ser Preenchido !");  // before the species
        ASSERT_FALSE(d.ModalDone());
        ui().Type(d.DBEdit1, "NF-10");
        ui().Click(d.B_Grava);
        EXPECT_EQ(Ultima(), "Espécie de Título não permitida para o usuário! Por favor, verifique!");
        ASSERT_FALSE(d.ModalDone());
        ui().Type(d.DBEdit15, "DUP");
        ui().Type(d.DBEdit2, "70");
        ui().Type(d.DBDateEdit2, "20/03/2026");
        ui().Type(d.DBEdit7, "250,00");
        ui().Focus(d.DBEdit11);
        EXPECT_EQ(q.FieldByName("DESCRICAO_ESPECIE_TITULO").AsString(), "DUPLICATA");
        EXPECT_EQ(q.FieldByName("RAZAO_SOCIAL_FORNECEDOR").AsString(), "FORNECEDOR SETENTA LTDA");
        EXPECT_EQ(q.FieldByName("DATA_VENCIMENTO").AsDateTime(), Dia(18));  // the due date follows the original
        ui().Click(d.B_Grava);
        EXPECT_TRUE(d.ModalDone());
    });
    auto r = Rows("SELECT NUMERO_TITULO, VALOR, CODIGO_FORNECEDOR, SEQUENCIAL_ESPECIE_TITULO FROM KORVA_FIN.TITULO_PAGAR");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0].AsString(), "NF-10");
    EXPECT_EQ(r[0][1].AsFloat(), 250);
    EXPECT_EQ(r[0][2].AsInteger(), 70);
    EXPECT_EQ(r[0][3].AsInteger(), 13);
    Pesquisa(true, false, false, 0, "=", "nf-10");
    EXPECT_EQ(Chaves().size(), 1u);
}

// The titles every save refuses: without a number, or without a due date.
const struct {
    const char* numero;
    bool vencimento;
    const char* recusa;
} kRecusados[] = {
    {"", true, "Numero do Titulo Precisa Ser Preenchido !"},
    {"NF-20", false, "Atenção! Informe a data de vencimento! "},
};

// "&Novo", Yes on leaving and the distribution tab's "Adiciona" save the
// title as "&Grava" does: a title without a number or without a due date is
// refused and nothing is stored.
TEST_F(TituloPagar, NewAndYesOnLeavingRefuseATitleWithoutNumberOrDueDate) {
    enum Caminho { Novo, Sair, Distribuicao };
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1 WHERE USERNAME = 'KORVA'");
    for (Caminho caminho : {Novo, Sair, Distribuicao})
        for (const auto& c : kRecusados) {
            SCOPED_TRACE(std::string(caminho == Novo ? "&Novo, " : caminho == Sair ? "Yes on leaving, " : "Adiciona, ") +
                         c.recusa);
            Detalhe(0, [&](Detalhe_& d) {
                db::TQuery& q = *d.MainTable;
                if (*c.numero) q.FieldByName("NUMERO_TITULO").SetAsString(c.numero);
                q.FieldByName("CODIGO_FORNECEDOR").SetAsFloat(70);
                q.FieldByName("RAZAO_SOCIAL_FORNECEDOR").SetAsString("FORNECEDOR SETENTA LTDA");
                q.FieldByName("VALOR").SetAsFloat(250);
                if (c.vencimento)
                    for (const char* v : {"DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO"})
                        q.FieldByName(v).SetAsDateTime(Dia(18));
                ui().ClearLog();
                if (caminho == Novo) {
                    ui().Click(d.B_Novo);
                } else if (caminho == Sair) {
                    ui().AnswerTo("Dados alterados. Deseja gravar o registro?", vcl::mrYes);
                    ui().Click(d.B_Sair);
                } else {
                    ui().SelectPage(d.PageControl1, d.TabSheet2);
                    ui().Click(d.b_adiciona);
                }
                EXPECT_EQ(Ultima(), c.recusa);
                EXPECT_FALSE(d.ModalDone());
            });
            EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR").AsInteger(), 0);
        }
}

// Which of the header's and the Documento tab's fields may change.
struct Travas {
    bool empresa, especie, numero, fornecedor, vencimentos, moeda, valor, origem;
};
Travas Le(Detalhe_& d) {
    return {d.DBEdit20->Enabled() && !d.DBEdit20->ReadOnly, d.DBEdit15->Enabled(), d.DBEdit1->Enabled(),
            d.DBEdit2->Enabled(), d.DBDateEdit2->Enabled() && d.DBDateEdit3->Enabled(), d.DBEdit4->Enabled(),
            d.DBEdit7->Enabled(), d.RG_Origem->Enabled()};
}
std::string Texto(const Travas& t) {
    std::string s;
    for (bool b : {t.empresa, t.especie, t.numero, t.fornecedor, t.vencimentos, t.moeda, t.valor, t.origem})
        s += b ? '1' : '0';
    return s;
}

TEST_F(TituloPagar, TheScreenLocksItsFieldsByTheTitlesStateAndOrigin) {
    auto aprovado = [&](double k) {
        Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = :K",
             {{"K", Variant(k), false}});
        return k;
    };
    const double livre = Cria("D-1", 10, 100, DeOrigem("D"));
    const double aprovadoD = aprovado(Cria("D-2", 10, 100, DeOrigem("D")));
    const double aprovadoP = aprovado(Cria("P-1", 10, 100, DeOrigem("P")));
    const double folha = Cria("L-1", 10, 100, DeOrigem("L"));
    const double nota = Cria("M-1", 10, 100, DeOrigem("M"));
    const double adiantamento = Cria("A-1", 10, 100, DeOrigem("A"));
    struct Caso {
        const char* nome;
        double chave;
        bool aprovacaoPagamento;
        bool browseNaTela;
        const char* campos;  // empresa especie numero fornecedor vencimentos moeda valor origem
    } casos[] = {
        {"novo", 0, false, false, "11111111"},
        {"alteracao", livre, false, false, "11111111"},
        {"alteracao com a lista na tela", livre, false, true, "00000000"},
        {"aprovado", aprovadoD, true, false, "10100100"},
        {"aprovado sem aprovacao de pagamentos", aprovadoD, false, false, "11111111"},
        {"previsao aprovada", aprovadoP, true, false, "11111111"},
        {"folha", folha, false, false, "00000000"},
        {"nota de entrada", nota, false, false, "01101111"},
        {"adiantamento", adiantamento, false, false, "11101110"},
    };
    for (const Caso& c : casos) {
        Exec("UPDATE KORVA.CONFIG_KORVA SET APROVACAO_PAGAMENTO = :A", {{"A", Variant(c.aprovacaoPagamento ? 1.0 : 0.0), false}});
        if (c.browseNaTela) Browse().Show();
        Detalhe(c.chave, [&](Detalhe_& d) { EXPECT_EQ(Texto(Le(d)), c.campos) << c.nome; });
        if (c.browseNaTela) Browse().Hide();
    }
}

TEST_F(TituloPagar, PayrollTitlesKeepOnlyTheElectronicPaymentObservation) {
    const double folha = Cria("L-1", 10, 100, [](db::TQuery& q) { q.FieldByName("ORIGEM").SetAsString("L"); });
    Detalhe(folha, [&](Detalhe_& d) {
        for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{d.DBEdit13, d.DBEdit8, d.DBEdit9, d.DBEdit11,
                                                                      d.DBEdit10, d.DBDateEdit4, d.edmObservacao,
                                                                      d.DedureDBCalcEdit4, d.b_indice})
            EXPECT_FALSE(c->Enabled()) << c->Name();
        EXPECT_TRUE(d.edmObservacaoPagEletronico->Enabled());
        EXPECT_FALSE(d.edmObservacaoPagEletronico->ReadOnly);
    });
}

// A tax-entry title of an open note: the header is locked, its two
// observation memos stay editable.
TEST_F(TituloPagar, ATaxEntryTitleKeepsItsObservationsEditable) {
    const double k = Cria("T-1", 10, 100);
    Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_TRIBUTACAO_ENTRADA = 1 WHERE SEQUENCIAL_TITULO_PAGAR = :K",
         {{"K", Variant(k), false}});
    Detalhe(k, [&](Detalhe_& d) {
        EXPECT_TRUE(d.DBEdit13->ReadOnly);
        for (vcl::TDBMemo* m : {d.edmObservacao, d.edmObservacaoPagEletronico}) {
            EXPECT_TRUE(m->Enabled()) << m->Name();
            EXPECT_FALSE(m->ReadOnly) << m->Name();
        }
    });
}

// The screen is created once with the browse: the tax-entry title's locks
// end with its opening, the next new title opens as on a fresh screen.
TEST_F(TituloPagar, ATaxEntryTitleLeavesTheNextTitleWritable) {
    testsupport::Travas fresca;
    Detalhe(0, [&](Detalhe_& d) { fresca = testsupport::LeTravas(&d); });
    const double k = Cria("T-1", 10, 100);
    Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_TRIBUTACAO_ENTRADA = 812 WHERE SEQUENCIAL_TITULO_PAGAR = :K",
         {{"K", Variant(k), false}});
    Detalhe(k, [&](Detalhe_& d) { EXPECT_TRUE(d.DBEdit15->ReadOnly); });
    Detalhe(0, [&](Detalhe_& d) {
        EXPECT_EQ(testsupport::Diferencas(fresca, testsupport::LeTravas(&d)), "");
        EXPECT_TRUE(ui().Type(d.DBEdit1, "NF-11"));
        ui().Focus(d.DBEdit2);
        EXPECT_EQ(d.MainTable->FieldByName("NUMERO_TITULO").AsString(), "NF-11");
    });
}

// A user without update rights only sees the title: a number he types into
// it is not stored by showing the modalities tab, whose wallet value is
// saved along the way, and the tab leaves "Adiciona" grey as the read-only
// screen shows it. With the right the tab stores it and gives the button.
TEST_F(TituloPagar, WithoutUpdateRightsTheModalitiesTabStoresNothing) {
    int n = 0;
    for (bool semDireito : {true, false}) {
        SCOPED_TRACE(semDireito ? "without update rights" : "with them");
        const std::string numero = "M-" + std::to_string(++n);
        const double k = Cria(numero, 10, 100);
        erp.SetRights(false, semDireito, false);
        Detalhe(k, [&](Detalhe_& d) {
            EXPECT_TRUE(ui().Type(d.DBEdit1, "NF-99"));
            EXPECT_TRUE(ui().SelectPage(d.PageControl1, d.TabSheet4));
            EXPECT_EQ(d.SpeedButton1->Enabled(), !semDireito);
            EXPECT_EQ(Scalar("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :K",
                             {{"K", Variant(k), false}})
                          .AsString(),
                      semDireito ? numero : "NF-99");
        });
        erp.SetRights(false, false, false);
    }
}

TEST_F(TituloPagar, ClosingKeepsTheScreenOpenWhileTheDueDateIsShorterThanTheCommitmentsTerm) {
    erp.Script(R"(
UPDATE KORVA_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 10, ID_PARAMETRO = 1 WHERE CODIGO_EMPRESA = 1;
INSERT INTO KORVA_FIN.PARAMETROS_EMPENHO (ID_PARAMETROS_EMPENHO, ID_PARAMETRO, CODIGO_EMPENHO, DIAS_MINIMO_VENCIMENTO) VALUES (1, 1, 500, 30)
)");
    TF_Titulo_Pagar& b = Browse();
    int tentativas = 0;
    ui().OnModal<Detalhe_>("TF_Titulo_Pagar_Detalhe", [&](Detalhe_& d) {
        db::TQuery& q = *d.MainTable;
        q.FieldByName("NUMERO_TITULO").SetAsString("DEV-1");
        q.FieldByName("CODIGO_ESPECIE").SetAsString("DUP");
        q.FieldByName("DATA_EMISSAO").SetAsDateTime(rtl::EncodeDate(2026, 6, 1));
        q.FieldByName("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(rtl::EncodeDate(2026, 6, 20));
        q.FieldByName("DATA_VENCIMENTO").SetAsDateTime(rtl::EncodeDate(2026, 6, 20));
        // The line of the commitment whose term is 30 days, as the
        // distribution stores it.
        Exec("INSERT INTO KORVA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR)"
             " VALUES (1, :K, 500, 80)",
             {{"K", q.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value(), false}});
        ui().AnswerTo("Dados alterados. Deseja gravar o registro?", vcl::mrYes);
        ++tentativas;
        ui().Click(d.B_Sair);
        EXPECT_FALSE(d.ModalDone());
        EXPECT_EQ(Ultima(), "O prazo de vencimento deve ser maior que 30 dias!");
        EXPECT_EQ(d.PageControl1->ActivePage(), d.TabSheet1);
        // Applied once, it is not written again, and still held to the term.
        ui().ClearLog();
        ++tentativas;
        ui().Click(d.B_Sair);
        EXPECT_FALSE(d.ModalDone());
        EXPECT_EQ(ui().Texts(), std::vector<std::string>{"O prazo de vencimento deve ser maior que 30 dias!"});
        // A title of a conversion is not held to the term.
        Exec("INSERT INTO KORVA_FIN.ITEM_CONVERSAO_PAGAR (ID_ITEM_CONVERSAO_PAGAR, SEQUENCIAL_TITULO_DESTINO) VALUES (1, :K)",
             {{"K", q.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value(), false}});
        ++tentativas;
        ui().Click(d.B_Sair);
        EXPECT_TRUE(d.ModalDone());
    });
    EXPECT_GT(b.InsereTituloDevolucao(1, 70, 80), 0);
    EXPECT_EQ(tentativas, 3);
    EXPECT_EQ(Scalar("SELECT VALOR FROM KORVA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'DEV-1'").AsFloat(), 80);
}

// A return's title numbered and due on that day, as the clerk fills it.
void Preenche(db::TQuery& q, const char* numero, rtl::TDateTime vencimento) {
    q.FieldByName("NUMERO_TITULO").SetAsString(numero);
    q.FieldByName("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(vencimento);
    q.FieldByName("DATA_VENCIMENTO").SetAsDateTime(vencimento);
}

// Without a commitment term of its own the company's holds a return's title
// applied on leaving.
TEST_F(TituloPagar, AReturnsTitleWithoutACommitmentTermIsHeldToTheCompanys) {
    Exec("UPDATE KORVA_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 10 WHERE CODIGO_EMPRESA = 1");
    TF_Titulo_Pagar& b = Browse();
    ui().OnModal<Detalhe_>("TF_Titulo_Pagar_Detalhe", [&](Detalhe_& d) {
        db::TQuery& q = *d.MainTable;
        Preenche(q, "DEV-4", Dia(4));
        ui().AnswerTo("Dados alterados. Deseja gravar o registro?", vcl::mrYes);
        ui().Click(d.B_Sair);
        EXPECT_FALSE(d.ModalDone());
        EXPECT_EQ(Ultima(), "O prazo de vencimento deve ser maior que 10 dias!");
        q.Edit();
        Preenche(q, "DEV-4", Dia(12));
        ui().Click(d.B_Grava);
        EXPECT_TRUE(d.ModalDone()) << Ultima();
    });
    EXPECT_GT(b.InsereTituloDevolucao(1, 70, 80), 0);
}

// Outside returns the term holds the title the clerk saves, by "&Grava" or
// by Yes on leaving; discarding the changes leaves freely.
TEST_F(TituloPagar, ASavedTitleDueSoonerThanTheCompanysTermKeepsTheScreenOpen) {
    Exec("UPDATE KORVA_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 10 WHERE CODIGO_EMPRESA = 1");
    const struct {
        const char* nome;
        const char* numero;
        int resposta;  // to "Dados alterados…" on "&Sair"; 0: "&Grava"
        bool retida;
    } casos[] = {
        {"saved by &Grava", "NF-20", 0, true},
        {"saved on leaving", "NF-21", vcl::mrYes, true},
        {"discarded on leaving", "NF-22", vcl::mrNo, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Detalhe(0, [&](Detalhe_& d) {
            ui().Type(d.DBEdit1, c.numero);
            ui().Type(d.DBEdit2, "70");
            ui().Type(d.DBDateEdit2, rtl::DateToStr(Dia(4)));
            ui().Type(d.DBEdit7, "250,00");
            ui().ClearLog();
            if (c.resposta) ui().AnswerTo("Dados alterados. Deseja gravar o registro?", c.resposta);
            ui().Click(c.resposta ? d.B_Sair : d.B_Grava);
            EXPECT_EQ(d.ModalDone(), !c.retida);
            if (!c.retida) {
                EXPECT_EQ(Ultima(), "Dados alterados. Deseja gravar o registro?");
                return;
            }
            EXPECT_EQ(Ultima(), "O prazo de vencimento deve ser maior que 10 dias!");
            EXPECT_EQ(d.PageControl1->ActivePage(), d.TabSheet1);
            EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = :N",
                             {{"N", Variant(c.numero), false}})
                          .AsInteger(),
                      1);
            // Leaving again without a change is still held; a due date
            // after the term lets the screen go.
            ui().Click(d.B_Sair);
            EXPECT_FALSE(d.ModalDone());
            ui().Type(d.DBDateEdit2, rtl::DateToStr(Dia(10)));
            ui().Type(d.DBDateEdit3, rtl::DateToStr(Dia(10)));
            ui().Click(d.B_Grava);
            EXPECT_TRUE(d.ModalDone()) << Ultima();
        });
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR").AsInteger(), 2);
    EXPECT_EQ(Titulo(Scalar("SELECT SEQUENCIAL_TITULO_PAGAR FROM KORVA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'NF-21'")
                         .AsFloat(),
                     "DATA_VENCIMENTO_ORIGINAL")
                  .AsDateTime(),
              Dia(10));
}

// Inside the return wizard a tab's save before its dialog, and Yes on
// leaving, refuse a title without a number or without a due date as
// "&Grava" does: nothing reaches the wizard's transaction.
TEST_F(TituloPagar, AReturnsTitleWithoutNumberOrDueDateIsNotStoredByATabOrOnLeaving) {
    TF_Titulo_Pagar& b = Browse();
    db::TDatabase& banco = erp.Database();
    for (const auto& c : kRecusados) {
        SCOPED_TRACE(c.recusa);
        bool dialogo = false;
        ui().OnModal<TF_DetailGrid2>("TF_Titulo_Pagar_Detalhe_Ocorrencia", [&](TF_DetailGrid2& o) {
            dialogo = true;
            ui().AnswerTo("Dados alterados", vcl::mrNo);
            ui().Click(o.B_Sair);
        });
        ui().OnModal<Detalhe_>("TF_Titulo_Pagar_Detalhe", [&](Detalhe_& d) {
            db::TQuery& q = *d.MainTable;
            if (c.vencimento) Preenche(q, c.numero, Dia(20));
            else if (*c.numero) q.FieldByName("NUMERO_TITULO").SetAsString(c.numero);
            ui().SelectPage(d.PageControl1, d.TabSheet5);
            ui().ClearLog();
            ui().Click(d.b_add_ocorrencia);
            EXPECT_EQ(Ultima(), c.recusa);
            EXPECT_FALSE(dialogo);
            EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR").AsInteger(), 0);
            ui().ClearLog();
            ui().AnswerTo("Dados alterados. Deseja gravar o registro?", vcl::mrYes);
            ui().Click(d.B_Sair);
            EXPECT_EQ(Ultima(), c.recusa);
            EXPECT_FALSE(d.ModalDone());
            EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR").AsInteger(), 0);
            ui().AnswerTo("Dados alterados. Deseja gravar o registro?", vcl::mrNo);
            ui().Click(d.B_Sair);
            EXPECT_TRUE(d.ModalDone()) << Ultima();
        });
        banco.StartTransaction();  // the wizard's
        EXPECT_EQ(b.InsereTituloDevolucao(1, 70, 80), 0);
        if (banco.InTransaction()) banco.Rollback();
    }
}

// The title of a return is emitted on the server's day; the emission window
// of a loose title runs to that same day, so a server already past midnight
// does not refuse it.
TEST_F(TituloPagar, AReturnsTitleIsEmittedAndCheckedOnTheServersDay) {
    Exec("INSERT INTO KORVA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES ('p$dias_emissao_titulo_avulso', 5)");
    db::TDatabase& banco = erp.Database();
    const std::shared_ptr<db::Connection> propria = banco.Handle();
    banco.SetHandle(std::make_shared<boundarytest::ServerClock>(propria, "1"));
    rtl::TFinally restaura([&] { banco.SetHandle(propria); });
    TF_Titulo_Pagar& b = Browse();
    ui().OnModal<Detalhe_>("TF_Titulo_Pagar_Detalhe", [&](Detalhe_& d) {
        db::TQuery& q = *d.MainTable;
        Preenche(q, "DEV-2", Dia(20));
        ui().Click(d.B_Grava);
        EXPECT_TRUE(d.ModalDone()) << Ultima();
    });
    EXPECT_GT(b.InsereTituloDevolucao(1, 70, 80), 0);
    EXPECT_EQ(Scalar("SELECT DATA_EMISSAO FROM KORVA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'DEV-2'").AsDateTime(),
              Dia(1));
}

TEST_F(TituloPagar, TheNetValueIsComputedFromTheTitlesValuesAndToday) {
    Browse().AbreTitulo(1);
    Detalhe_& d = *F_Titulo_Pagar_Detalhe;
    d.MainTable = &Q();
    struct Caso {
        const char* nome;
        int hoje;        // days after Monday 2026-03-02
        int vencimento;  // the original due date, from the Monday
        double multa, mora, desconto;
        const char* tipo;
        int dataDesconto;
        double abatimento, diario, taxa;
        double liquido;
        bool semOriginal = false;  // DATA_VENCIMENTO_ORIGINAL left empty
    } casos[] = {
        {"segunda, vencido no sábado", 0, -2, 10, 1, 0, "%", 0, 0, 0, 0, 1000},
        {"segunda, vencido no domingo", 0, -1, 10, 1, 0, "%", 0, 0, 0, 0, 1000},
        {"terça, vencido no sábado", 1, -2, 10, 1, 0, "%", 0, 0, 0, 0, 1013},
        {"desconto de 5%", 0, 10, 0, 0, 5, "%", 1, 0, 0, 0, 950},
        {"desconto de 5% e abatimento", 0, 10, 0, 0, 5, "%", 1, 100, 2, 0, 850},
        {"desconto diário", 0, 10, 0, 0, 0, "%", 0, 0, 2, 0, 980},
        {"desconto diário e abatimento", 0, 10, 0, 0, 0, "%", 0, 100, 2, 0, 880},
        {"desconto em valor vencido ontem", 0, 10, 0, 0, 30, "$", -1, 0, 0, 0, 1000},
        {"desconto em valor e taxa", 0, 10, 0, 0, 30, "$", 0, 0, 0, 3.5, 973.5},
        // No original due date: nothing is overdue and there is no daily discount.
        {"sem vencimento original, multa e mora", 1, 0, 10, 1, 0, "%", 0, 0, 0, 0, 1000, true},
        {"sem vencimento original, desconto diário e taxa", 1, 0, 0, 0, 0, "%", 0, 0, 2, 3.5, 1003.5, true},
        {"sem vencimento original, desconto de 5%", 1, 0, 10, 1, 5, "%", 1, 0, 0, 0, 950, true},
    };
    for (const Caso& c : casos) {
        rtl::FixClock(testsupport::FixedNow() + c.hoje);
        Q().Insert();
        auto set = [&](const char* campo, double v) { Q().FieldByName(campo).SetAsFloat(v); };
        set("VALOR", 1000);
        set("MULTA", c.multa);
        set("MORA_DIARIA", c.mora);
        set("DESCONTO", c.desconto);
        set("ABATIMENTO", c.abatimento);
        set("DESCONTO_DIARIO", c.diario);
        set("TAXA_BOLETO", c.taxa);
        Q().FieldByName("DESC_TIPO_DESCONTO").SetAsString(c.tipo);
        if (c.semOriginal) Q().FieldByName("DATA_VENCIMENTO_ORIGINAL").Clear();
        else Q().FieldByName("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(Dia(c.vencimento));
        if (c.desconto > 0) Q().FieldByName("DATA_DESCONTO").SetAsDateTime(Dia(c.hoje + c.dataDesconto));
        EXPECT_DOUBLE_EQ(d.calculaValorLiquidoTitulo(), c.liquido) << c.nome;
        Q().FieldByName("DATA_BAIXA").SetAsDateTime(Dia(0));
        EXPECT_EQ(d.calculaValorLiquidoTitulo(), 0) << c.nome;
        Q().Cancel();
    }
    rtl::FixClock(testsupport::FixedNow());
}

TEST_F(TituloPagar, TheNumberLosesTheCharactersTheBanksCannotCarry) {
    const std::pair<const char*, const char*> casos[] = {
        {"NF@123", "NF.123"},          {"AÇÚCAR-ç", "AÇUCAR-ç"},  {"$^`~ª´º", "......."},
        {"ÀÁÂÃÄèéêëÌÍÎÏõöÙÚ", "AAAAAeeeeIIIIooUU"}, {"12/3-A", "12/3-A"}};
    for (const auto& [numero, limpo] : casos) EXPECT_EQ(U_Titulo_Pagar_Detalhe::LimpaNumeroTitulo(numero), limpo);
    Detalhe(0, [&](Detalhe_& d) {
        ui().Type(d.DBEdit1, "NF@1ç");
        ui().Focus(d.DBEdit11);
        EXPECT_EQ(d.MainTable->FieldByName("NUMERO_TITULO").AsString(), "NF.1ç");
    });
}

TEST_F(TituloPagar, LeavingTheHeadersFieldsChecksWhatWasTyped) {
    Detalhe(0, [&](Detalhe_& d) {
        db::TQuery& q = *d.MainTable;
        // A blocked supplier keeps the focus with its own box.
        ui().Type(d.DBEdit2, "72");
        ui().Focus(d.DBEdit11);
        EXPECT_EQ(ui().Last()->caption, "Fornecedor bloqueado");
        EXPECT_EQ(Ultima(), "Não é possível realizar esta operação com um fornecedor bloqueado");
        EXPECT_EQ(d.ActiveControl(), d.DBEdit2);
        // A supplier whose entity is inactive, another error.
        ui().Type(d.DBEdit2, "71");
        ui().Focus(d.DBEdit11);
        EXPECT_EQ(Ultima(), "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
        // An inactive supplier is no supplier: its name is cleared, silently.
        ui().ClearLog();
        ui().Type(d.DBEdit2, "73");
        ui().Focus(d.DBEdit11);
        EXPECT_TRUE(ui().Log().empty());
        EXPECT_TRUE(q.FieldByName("RAZAO_SOCIAL_FORNECEDOR").IsNull());
        // An empty species is refused and cleared.
        ui().Focus(d.DBEdit15);
        q.FieldByName("CODIGO_ESPECIE").Clear();
        ui().Focus(d.DBEdit11);
        EXPECT_EQ(Ultima(), "Espécie de título não permitida para o usuário! Por favor, verifique!");
        EXPECT_TRUE(q.FieldByName("CODIGO_ESPECIE").IsNull());
        EXPECT_EQ(d.ActiveControl(), d.DBEdit15);
        // A company the user may not use reaches the error form.
        q.FieldByName("CODIGO_ESPECIE").SetAsString("DUP");
        Exec("INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('KORVA', 1)");
        ui().Type(d.DBEdit20, "2");
        EXPECT_THROW(d.DBEdit20Exit(d.DBEdit20), rtl::Exception);
        EXPECT_EQ(d.ActiveControl(), d.DBEdit20);
    });
}

TEST_F(TituloPagar, InterestAndDiscountsExcludeEachOther) {
    Detalhe(0, [&](Detalhe_& d) {
        db::TQuery& q = *d.MainTable;
        auto v = [&](const char* c) { return q.FieldByName(c).AsFloat(); };
        q.FieldByName("VALOR").SetAsFloat(1000);
        q.FieldByName("MORA_DIARIA").SetAsFloat(2);
        q.FieldByName("JUROS_MORA").SetAsFloat(0.2);
        q.FieldByName("VALOR_JUROS").SetAsFloat(15);
        d.DBEdit12Exit(nullptr);  // the fixed interest typed last wins
        EXPECT_EQ(v("MORA_DIARIA"), 0);
        EXPECT_EQ(v("JUROS_MORA"), 0);
        EXPECT_EQ(v("VALOR_JUROS"), 15);
        q.FieldByName("JUROS_MORA").SetAsFloat(0.5);
        d.dbMoraPercExit(nullptr);  // the percentage typed after sets the daily interest
        EXPECT_EQ(v("MORA_DIARIA"), 5);
        EXPECT_EQ(v("VALOR_JUROS"), 0);
        q.FieldByName("DESCONTO").SetAsFloat(10);
        q.FieldByName("DATA_DESCONTO").SetAsDateTime(Dia(3));
        q.FieldByName("DESCONTO_DIARIO").SetAsFloat(1);
        d.DBEdit16Exit(nullptr);  // the daily discount clears the discount
        EXPECT_EQ(v("DESCONTO"), 0);
        EXPECT_TRUE(q.FieldByName("DATA_DESCONTO").IsNull());
        q.FieldByName("DESCONTO").SetAsFloat(10);
        d.DedureDBCalcEdit4Exit(nullptr);  // and the discount the daily one
        EXPECT_EQ(v("DESCONTO_DIARIO"), 0);
        EXPECT_TRUE(d.DBDateEdit4->Enabled());
    });
}

// A discount typed and saved without leaving its box ("&Grava" takes no
// focus) is adjusted as leaving it adjusts it, so the stored title never
// carries both discounts: over a title of 5,00 until day 5, the clerk
// types a daily discount (which clears it), a new date, then a fixed
// discount of 10,00 and saves: the daily one ends. A discount typed back
// to zero clears its date.
TEST_F(TituloPagar, ADiscountTypedWithoutLeavingItsBoxIsAdjustedBySave) {
    struct Caso {
        bool diarioAntes;
        const char* texto;
        double desconto;
        bool comData;
    };
    const Caso casos[] = {{true, "10,00", 10, true}, {false, "0,00", 0, false}};
    int n = 0;
    for (const Caso& c : casos) {
        const double chave = Cria("DD-" + std::to_string(++n), 10, 2000, [](db::TQuery& q) {
            q.FieldByName("DESCONTO").SetAsFloat(5);
            q.FieldByName("DESC_TIPO_DESCONTO").SetAsString("$");
            q.FieldByName("DATA_DESCONTO").SetAsDateTime(Dia(5));
        });
        Detalhe(chave, [&](Detalhe_& d) {
            if (c.diarioAntes) {
                ui().Type(d.DBEdit16, "1,00");
                ui().Type(d.DBDateEdit4, rtl::DateToStr(Dia(6)));
            }
            ui().Type(d.DedureDBCalcEdit4, c.texto);
            ui().Click(d.B_Grava);
            EXPECT_TRUE(d.ModalDone()) << c.texto << " " << Ultima();
        });
        auto r = Rows("SELECT DESCONTO, DESCONTO_DIARIO, DATA_DESCONTO FROM KORVA_FIN.TITULO_PAGAR "
                      "WHERE SEQUENCIAL_TITULO_PAGAR = " + std::to_string(static_cast<long long>(chave)));
        ASSERT_EQ(r.size(), 1u);
        EXPECT_DOUBLE_EQ(r[0][0].IsNull() ? 0.0 : r[0][0].AsFloat(), c.desconto) << c.texto;
        EXPECT_DOUBLE_EQ(r[0][1].IsNull() ? 0.0 : r[0][1].AsFloat(), 0) << c.texto;
        EXPECT_EQ(!r[0][2].IsNull(), c.comData) << c.texto;
    }
}

// The discount shows in the value's format, as the other amounts of the tab.
TEST_F(TituloPagar, TheDiscountShowsInTheValuesFormat) {
    const std::pair<double, const char*> casos[] = {{0, "0,00"}, {12.5, "12,50"}, {1234.5, "1.234,50"}};
    int n = 0;
    for (auto [desconto, texto] : casos) {
        const double chave = Cria("D-" + std::to_string(++n), 10, 2000, [desconto](db::TQuery& q) {
            q.FieldByName("DESCONTO").SetAsFloat(desconto);
            q.FieldByName("DESC_TIPO_DESCONTO").SetAsString("$");
            if (desconto > 0) q.FieldByName("DATA_DESCONTO").SetAsDateTime(Dia(5));
        });
        Detalhe(chave, [&](Detalhe_& d) {
            EXPECT_EQ(d.DedureDBCalcEdit4->Text(), texto);
            EXPECT_EQ(d.DBEdit7->Text(), "2.000,00");
            EXPECT_EQ(d.DBEdit8->Text(), "0,00");
        });
    }
}

TEST_F(TituloPagar, TheValueOfANewTitleSetsItsConvertedValues) {
    Detalhe(0, [&](Detalhe_& d) {
        db::TQuery& q = *d.MainTable;
        q.FieldByName("VALOR").SetAsFloat(500);
        q.FieldByName("JUROS_MORA").SetAsFloat(0.5);
        d.DBEdit7Exit(nullptr);
        for (const char* c : {"VALOR_TOTAL", "VALOR_TITULO", "VALOR_ABERTO", "VALOR_ATUALIZADO"})
            EXPECT_EQ(q.FieldByName(c).AsFloat(), 500) << c;
        EXPECT_EQ(q.FieldByName("COTACAO_HOJE").AsFloat(), 1);
        EXPECT_EQ(q.FieldByName("MORA_DIARIA").AsFloat(), 2.5);  // the percentage applied to the new value
        // In dollars, at 5: the title's value stays in dollars.
        q.FieldByName("CODIGO_INDICE").SetAsFloat(2);
        d.DBEdit7Exit(nullptr);
        EXPECT_EQ(q.FieldByName("VALOR_TOTAL").AsFloat(), 500);
        EXPECT_EQ(q.FieldByName("VALOR_TITULO").AsFloat(), 2500);
        d.DBEdit4Exit(nullptr);
        EXPECT_TRUE(d.pnlFechamentoCambio->Visible());
        EXPECT_FALSE(d.Label45->Visible());  // the first foreign currency shows no day's rate
        Exec("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (3, 'EURO', 'EUR')");
        Exec("INSERT INTO KORVA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (3, TO_DATE('01/03/2026', 'DD/MM/YYYY'), 6.125)");
        q.FieldByName("CODIGO_INDICE").SetAsFloat(3);
        d.DBEdit4Exit(nullptr);
        EXPECT_TRUE(d.Label45->Visible());
        EXPECT_EQ(rtl::Copy(q.FieldByName("COTACAO_DIA").AsString(), 1, 14), "02/03/2026 - 6");
        // Back in reais: the exchange closing goes.
        q.FieldByName("DATA_FECHAMENTO_CAMBIO").SetAsDateTime(Dia(1));
        q.FieldByName("VALOR_FECHAMENTO_CAMBIO").SetAsFloat(5.2);
        q.FieldByName("CODIGO_INDICE").SetAsFloat(1);
        d.DBEdit4Exit(nullptr);
        EXPECT_FALSE(d.pnlFechamentoCambio->Visible());
        EXPECT_TRUE(q.FieldByName("DATA_FECHAMENTO_CAMBIO").IsNull());
        EXPECT_EQ(q.FieldByName("VALOR_FECHAMENTO_CAMBIO").AsFloat(), 0);
    });
}

TEST_F(TituloPagar, F3OpensTheLookupOfItsField) {
    Detalhe(0, [&](Detalhe_& d) {
        bool aberta = false;
        ui().OnModal("TF_PesquisaGlobal5", [&](vcl::TCustomForm& f) {
            aberta = true;
            f.SetModalResult(vcl::mrCancel);
        });
        ui().Focus(d.DBEdit2);
        ui().Press(vcl::VK_F3);
        EXPECT_TRUE(aberta);
    });
}

TEST_F(TituloPagar, AChequeAlreadyRequestedIsToldOnOpening) {
    const double k = Cria();
    Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET PEDIDO_CHEQUE = 1 WHERE SEQUENCIAL_TITULO_PAGAR = :K", {{"K", Variant(k), false}});
    Detalhe(k, [&](Detalhe_&) {
        EXPECT_TRUE(ui().Shown("ATENÇÃO: Já foi efetuado um pedido de cheque para este título !"));
    });
}

}  // namespace
}  // namespace payables_test

namespace payables_test {
namespace {

TEST_F(TituloPagar, AFailingSaveRollsBackAndKeepsTheScreenOpen) {
    Detalhe(0, [&](TF_Titulo_Pagar_Detalhe& d) {
        db::TQuery& q = *d.MainTable;
        q.FieldByName("NUMERO_TITULO").SetAsString(std::string(40, '9'));  // longer than the column
        q.FieldByName("CODIGO_FORNECEDOR").SetAsFloat(70);
        q.FieldByName("RAZAO_SOCIAL_FORNECEDOR").SetAsString("FORNECEDOR SETENTA LTDA");
        for (const char* c : {"DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO"})
            q.FieldByName(c).SetAsDateTime(rtl::EncodeDate(2026, 3, 30));
        EXPECT_ANY_THROW(d.B_GravaClick(d.B_Grava));
        EXPECT_FALSE(d.ModalDone());
        EXPECT_EQ(q.State(), db::dsEdit);  // back in editing for the correction
        EXPECT_FALSE(erp.Database().InTransaction());
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR").AsInteger(), 0);
}

}  // namespace
}  // namespace payables_test
