// The inbound note's financial distribution on the "Financeiro" tab: the
// balance a new line starts from, the add's refusal once all is
// distributed, a line above the balance, the ICMS-transfer value, the
// apportionment table, the clerk's rights over the note's titles, lines
// fed by the items, and the unified chart's cost-object rule.
#include <algorithm>
#include <string>
#include <vector>

#include "DetalheFixture.h"
#include "erpdb/ErpDb.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Custo_Novo.h"
#include "oraemu/Engine.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"

namespace inbound_test {
namespace {

using Dialogo = TF_Nota_Entrada_Detalhe_Custo_Novo;

class Distribuicao : public Detalhe {
public:
    void SetUp() override {
        Detalhe::SetUp();
        // the distribution is kept from the cost system's date on
        Exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 0, APROVACAO_PAGAMENTO = 1, "
             "DATA_SISTEMA_CUSTO_NE = DATE '2026-01-01'");
        Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, PERMITE_EXCLUIR_DISTRIB_FIN, "
             "ALTERAR_DISTRIBUICAO) VALUES (1, 'KORVA', 1, 0)");
        Exec("INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'DESPESAS', 'D')");
        Exec("INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (2, 'RECEITAS', 'R')");
        for (const char* e : {"(10, 'MANUTENCAO', 1)", "(30, 'FRETES', 1)", "(40, 'VENDAS', 2)"})
            Exec(std::string("INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, "
                             "TIPO_EMPENHO_FINANCEIRO) VALUES ") +
                 std::string(e).substr(0, std::string(e).size() - 1) + ", 1, 1)");
        Exec("INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (20, 'ABATE', 1)");
        Exec("INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (21, 'DESOSSA', 1)");
        Exec("INSERT INTO KORVA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_FUNCIONARIO, CODIGO_OBJETO_CUSTO) VALUES (1, 20)");
        Exec("INSERT INTO KORVA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_FUNCIONARIO, CODIGO_OBJETO_CUSTO) VALUES (1, 21)");
        for (const char* p : {"(1, 10, 20)", "(1, 10, 21)", "(1, 40, 20)"})
            Exec(std::string("INSERT INTO KORVA_GER.EMPENHO_CONTA (CODIGO_EMPRESA, CODIGO_EMPENHO, "
                             "CODIGO_OBJETO_CUSTO) VALUES ") + p);
    }
    void TearDown() override {
        Detalhe::TearDown();
        erpdb::RegisterRoutines();
    }
    // The note's distribution tab shown, `naTela` acting on it.
    // `antes` gets the saved note's key before the detail opens.
    void NoFinanceiro(double valor, const std::function<void(Tela&)>& naTela, const char* situacao = "A",
                      const std::function<void(double)>& antes = {}) {
        const double nota = Salva(situacao, valor);
        if (antes) antes(nota);
        if (semItens_) F_Nota_Entrada_Detalhe_Novo->TabSheetItens->SetTabVisible(false);
        NaTela(f->B_Altera, [&](Tela& d) {
            d.PageControl1->SetActivePage(d.TabSheetCusto);
            d.PageControl1Change(d.PageControl1);
            naTela(d);
        });
        Fecha();
    }
    // One line typed in the dialog: commitment, cost object, value (the
    // proposed one is kept when `valor` is negative); `proposto` gets it.
    void Linha(Tela& d, const char* empenho, const char* objeto, double valor, double* proposto = nullptr) {
        ui().OnModal<Dialogo>("TF_Nota_Entrada_Detalhe_Custo_Novo", [&](Dialogo& c) {
            db::TQuery& l = *d.Q_DistribuicaoCusto;
            if (proposto) *proposto = l.FieldByName("VALOR").AsFloat();
            ui().Type(c.DBEdit2, empenho);
            ui().Focus(c.DBEdit1);
            ui().Type(c.DBEdit1, objeto);
            ui().Focus(c.DBEdit4);
            if (valor >= 0) l.FieldByName("VALOR").SetValue(valor);
            ui().Click(c.B_Grava);
            if (!c.ModalDone()) ui().Click(c.B_Sair);
        });
        ui().Click(d.b_AdicionaCusto);
    }
    // The open note `chave`, already saved, on its distribution tab without
    // its items tab.
    void NoFinanceiroSemItens(double chave, const std::function<void(Tela&)>& naTela) {
        Abre();
        f->CkbAbertas->SetChecked(true);
        ui().Click(f->btnLocaliza);
        ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", chave));
        F_Nota_Entrada_Detalhe_Novo->TabSheetItens->SetTabVisible(false);
        NaTela(f->B_Altera, [&](Tela& d) {
            d.PageControl1->SetActivePage(d.TabSheetCusto);
            d.PageControl1Change(d.PageControl1);
            naTela(d);
        });
    }
    double Total(Tela& d, const char* campo) { return d.Q_Total_Custo->FieldByName(campo).AsFloat(); }
    // The apportionment table 5, 60 % to commitment 10 / object 20 and 40 %
    // to 10 / 21, with the yes its application asks for.
    void TabelaSessentaQuarenta() {
        Exec("INSERT INTO KORVA_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (5, 'ABATE 60/40')");
        Exec("INSERT INTO KORVA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, "
             "CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (1, 5, 10, 20, 60)");
        Exec("INSERT INTO KORVA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, "
             "CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (2, 5, 10, 21, 40)");
        ui().AnswerTo("Deseja incluir a Distribuição Financeira com base na Tabela ABATE 60/40?", vcl::mrYes);
    }
    // The table typed into the bar and applied.
    void AplicaTabela(Tela& d) {
        ui().Type(d.Edit2, "5");
        ui().Focus(d.grd_Custo);
        EXPECT_EQ(d.Label39->Caption(), "ABATE 60/40");
        ui().Click(d.SpeedButton3);
    }
    std::vector<double> ValoresDasLinhas() {
        std::vector<double> v;
        for (const auto& r : Rows("SELECT VALOR FROM KORVA_MAT.NOTA_ENTRADA_CUSTO ORDER BY ID_NOTA_ENTRADA_CUSTO"))
            v.push_back(r[0].AsFloat());
        return v;
    }
    bool semItens_ = false;
    int64_t Linhas() { return Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_CUSTO").AsInteger(); }
};

TEST_F(Distribuicao, ANewLineTakesTheBalanceAndTheAddStopsOnlyWhenAllIsDistributed) {
    ui().AnswerAlways("Dados alterados", vcl::mrNo);
    NoFinanceiro(1000.0, [&](Tela& d) {
        EXPECT_DOUBLE_EQ(Total(d, "A_DISTRIBUIR"), 1000.0);
        EXPECT_TRUE(d.GrCusto->Visible());
        double proposto = 0;
        Linha(d, "10", "20", 600.0, &proposto);
        EXPECT_DOUBLE_EQ(proposto, 1000.0);
        Linha(d, "10", "21", 150.0, &proposto);
        EXPECT_DOUBLE_EQ(proposto, 400.0);
        Linha(d, "10", "20", -1, &proposto);
        EXPECT_DOUBLE_EQ(proposto, 250.0);
        EXPECT_DOUBLE_EQ(Total(d, "VALOR_DISTRIBUIDO"), 1000.0);
        EXPECT_DOUBLE_EQ(Total(d, "A_DISTRIBUIR"), 0.0);
        // the grid sums its lines under "Valor"
        EXPECT_EQ(d.grd_Custo->ExportTable().Footer,
                  (std::vector<std::string>{"", "", "", "", "", "", "1.000,00"}));
        ui().Click(d.b_AdicionaCusto);
        EXPECT_EQ(ui().Texts().back(), "Não há mais Saldo a ser Distribuído!!!");
    });
    auto r = Rows("SELECT VALOR, ORIGEM, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO FROM KORVA_MAT.NOTA_ENTRADA_CUSTO "
                  "ORDER BY ID_NOTA_ENTRADA_CUSTO");
    ASSERT_EQ(r.size(), 3u);
    EXPECT_DOUBLE_EQ(r[2][0].AsFloat(), 250.0);
    EXPECT_EQ(r[0][1].AsString(), "M");
    EXPECT_EQ(r[1][3].AsInteger(), 21);
}

// The group follows its lines down to 115 pixels: its three buttons keep
// their size, one under the other, whole beside the grid at every height.
TEST_F(Distribuicao, TheGroupKeepsItsThreeButtonsWholeAtEveryHeight) {
    ui().AnswerAlways("Dados alterados", vcl::mrNo);
    NoFinanceiro(1000.0, [&](Tela& d) {
        auto confere = [&] {
            d.Realign();
            SCOPED_TRACE(d.GrCusto->Height);
            std::vector<vcl::TSpeedButton*> botoes{d.b_AdicionaCusto, d.b_ModificaCusto, d.b_ExcluiCusto};
            for (size_t i = 0; i < botoes.size(); ++i) {
                EXPECT_TRUE(Inteiro(botoes[i], d.GrCusto)) << botoes[i]->Name();
                EXPECT_EQ(botoes[i]->Width, 90);
                EXPECT_EQ(botoes[i]->Height, 24);
                if (i > 0) {
                    EXPECT_GE(botoes[i]->Top, botoes[i - 1]->Top + botoes[i - 1]->Height) << botoes[i]->Name();
                }
            }
            EXPECT_FALSE(Cruzam(Em(d.grd_Custo, d.GrCusto), Em(d.Panel16, d.GrCusto)));
        };
        confere();
        std::vector<int> alturas;
        for (double valor : {300.0, 200.0, 100.0}) {
            Linha(d, "10", "20", valor);
            alturas.push_back(d.GrCusto->Height);
            confere();
        }
        EXPECT_EQ(*std::min_element(alturas.begin(), alturas.end()), 115);
    });
}

TEST_F(Distribuicao, ALineAboveTheBalanceIsStoredAndTheAddStaysOpen) {
    ui().AnswerAlways("Dados alterados", vcl::mrNo);
    NoFinanceiro(1000.0, [&](Tela& d) {
        Linha(d, "10", "20", 1200.0);
        EXPECT_DOUBLE_EQ(Total(d, "A_DISTRIBUIR"), -200.0);
        double proposto = 0;
        Linha(d, "10", "21", -1, &proposto);
        EXPECT_DOUBLE_EQ(proposto, -200.0);
    });
    EXPECT_EQ(Linhas(), 2);
}

// Each refusal of the dialog keeps the line in it and writes nothing.
TEST_F(Distribuicao, TheDialogRefusesWhatTheClerkMayNotBook) {
    struct Caso {
        const char *empenho, *objeto, *mensagem;
    };
    const Caso casos[] = {
        {"99", "20", "Este empenho pode não estar cadastrado"},
        {"10", "77", "Objeto Custo não cadastrado ou não permitido para o usuário!"},
        {"40", "20", "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !"},
    };
    ui().AnswerAlways("Dados alterados", vcl::mrNo);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.empenho);
        NoFinanceiro(500.0, [&](Tela& d) {
            bool ficou = false;
            std::string mensagem;
            ui().OnModal<Dialogo>("TF_Nota_Entrada_Detalhe_Custo_Novo", [&](Dialogo& dlg) {
                db::TQuery& l = *d.Q_DistribuicaoCusto;
                if (std::string(c.empenho) == "40") {
                    // a receipts commitment past the exit's check, refused by
                    // the save's group check
                    l.FieldByName("CODIGO_EMPENHO").SetValue(40);
                    l.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(20);
                    ui().Click(dlg.B_Grava);
                } else {
                    ui().Type(dlg.DBEdit2, c.empenho);
                    ui().Focus(dlg.DBEdit1);
                    ui().Type(dlg.DBEdit1, c.objeto);
                    ui().Focus(dlg.DBEdit4);
                }
                ficou = !dlg.ModalDone();
                mensagem = ui().Texts().empty() ? "" : ui().Texts().back();
                ui().Click(dlg.B_Sair);
            });
            ui().Click(d.b_AdicionaCusto);
            EXPECT_TRUE(ficou);
            EXPECT_NE(mensagem.find(c.mensagem), std::string::npos) << mensagem;
        });
        EXPECT_EQ(Linhas(), 0);
    }
}

TEST_F(Distribuicao, AnIcmsTransferOfTotalZeroDistributesItsCreditedIcms) {
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET NOTA_TRANSFERENCIA_ICMS = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
    TabelaSessentaQuarenta();
    Exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1");  // the table's bar
    const double chave = Salva("A", 0.0);
    Fecha();
    // the lines the taxes tab generates for the note: ICMS credited and
    // exempt, and an IPI line
    for (const char* l : {"(1, 1, 1, 120.00)", "(2, 1, 2, 50.00)", "(3, 2, 1, 30.00)"})
        Exec("INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, CODIGO_TIPO_IMPOSTO, "
             "CODIGO_TIPO_TRIBUTACAO, IMPOSTO_CREDITADO, SEQUENCIAL_NOTA_ENTRADA) VALUES " +
             std::string(l).substr(0, std::string(l).size() - 1) + ", " + std::to_string(int64_t(chave)) + ")");
    ui().AnswerAlways("Dados alterados", vcl::mrNo);
    NoFinanceiroSemItens(chave, [&](Tela& d) {
        EXPECT_DOUBLE_EQ(Total(d, "A_DISTRIBUIR"), 120.0);
        // the table spreads the same 120.00
        AplicaTabela(d);
        d.ReabreTotalCusto();
        EXPECT_DOUBLE_EQ(Total(d, "A_DISTRIBUIR"), 0.0);
    });
    EXPECT_EQ(ValoresDasLinhas(), (std::vector<double>{72.0, 48.0}));
}

TEST_F(Distribuicao, TheTableSpreadsTheNoteSixtyFortyAndThenNothingIsLeftToAdd) {
    TabelaSessentaQuarenta();
    ui().AnswerAlways("Dados alterados", vcl::mrNo);
    // The bar is there in the unified chart for a note without its items tab.
    Exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1");
    semItens_ = true;
    NoFinanceiro(1000.01, [&](Tela& d) {
        EXPECT_TRUE(d.pnDistribuicaoFinanceiraTopo->Visible());
        AplicaTabela(d);
        EXPECT_EQ(d.Q_DistribuicaoCusto->RecordCount(), 2);
        d.ReabreTotalCusto();
        EXPECT_DOUBLE_EQ(Total(d, "A_DISTRIBUIR"), 0.0);
        ui().Click(d.b_AdicionaCusto);
        EXPECT_EQ(ui().Texts().back(), "Não há mais Saldo a ser Distribuído!!!");
    });
    auto r = Rows("SELECT VALOR, ORIGEM FROM KORVA_MAT.NOTA_ENTRADA_CUSTO ORDER BY ID_NOTA_ENTRADA_CUSTO");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_DOUBLE_EQ(r[0][0].AsFloat(), 600.01);
    EXPECT_DOUBLE_EQ(r[1][0].AsFloat(), 400.0);
    EXPECT_EQ(r[1][1].AsString(), "M");
}

// A line typed first: the table spreads what is left, 400.01, to the cent
// (240.01 and 160.00), so that the note ends fully distributed.
TEST_F(Distribuicao, TheTableSpreadsWhatTheTypedLinesLeave) {
    TabelaSessentaQuarenta();
    ui().AnswerAlways("Dados alterados", vcl::mrNo);
    double chave = 0;
    NoFinanceiro(1000.01, [&](Tela& d) { Linha(d, "10", "20", 600.0); }, "A", [&](double nota) { chave = nota; });
    ASSERT_EQ(ValoresDasLinhas(), (std::vector<double>{600.0}));
    // the table's bar, in the unified chart for a note without its items tab
    Exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1");
    NoFinanceiroSemItens(chave, [&](Tela& d) {
        AplicaTabela(d);
        d.ReabreTotalCusto();
        EXPECT_DOUBLE_EQ(Total(d, "VALOR_DISTRIBUIDO"), 1000.01);
        EXPECT_DOUBLE_EQ(Total(d, "A_DISTRIBUIR"), 0.0);
    });
    EXPECT_EQ(ValoresDasLinhas(), (std::vector<double>{600.0, 240.01, 160.0}));
}

// A fully distributed note turns the title buttons back on at every scroll
// of the distribution, but only as far as the current title and the
// category allow: a withheld tax's title keeps "Exclui" off and is not
// deleted even with the button forced on; an expense contract's note gets
// no title added or deleted.
TEST_F(Distribuicao, TheBalanceGivesBackOnlyTheTitleButtonsTheTitleAndTheCategoryAllow) {
    ui().AnswerAlways("Dados alterados", vcl::mrNo);
    double chave = 0;
    NoFinanceiro(1000.0, [&](Tela& d) {
        Linha(d, "10", "20", 600.0);
        Linha(d, "10", "21", 400.0);
        ASSERT_DOUBLE_EQ(Total(d, "A_DISTRIBUIR"), 0.0);
    }, "A", [&](double nota) { chave = nota; });
    const std::string n = std::to_string(int64_t(chave));
    // the clerk's own title and, as the database makes them, the title of
    // the note's withheld IRRF; the clerk may see both
    Exec("INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
         "VALUES (3, 'DUP', 'DUPLICATA')");
    Exec("INSERT INTO KORVA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (3, UPPER(TRIM(USER)))");
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET VISUALIZAR_TITULO_PAGAR = 1");
    Exec("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'REAL', 'R$')");
    Exec("INSERT INTO KORVA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, RETENCAO_FONTE, GERA_TITULO_PAGAR) "
         "VALUES (9, 'IRRF', 1, 1)");
    Exec("INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
         "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, IMPOSTO_CREDITADO) VALUES (70001, " + n + ", 9, 1, 15)");
    for (const char* t : {"1, NULL, 985, DATE '2026-03-02'", "2, 70001, 15, DATE '2026-03-12'"})
        Exec(std::string("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_TRIBUTACAO_ENTRADA, "
                         "VALOR, DATA_VENCIMENTO, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, ORIGEM, "
                         "SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA_LOCAL, "
                         "CODIGO_INDICE) VALUES (") +
             t + ", 1, 500, 'T', 'M', 3, DATE '2026-02-20', " + n + ", 1, 1)");
    const std::string titulos = "SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = " + n;
    struct Botoes {
        bool adiciona, modifica, exclui;
        bool operator==(const Botoes&) const = default;
    };
    auto botoes = [](Tela& d) {
        EXPECT_EQ(d.Adiciona2->Enabled(), d.b_add_vencimento->Enabled());
        EXPECT_EQ(d.Exclui2->Enabled(), d.b_exclui_vencimento->Enabled());
        return Botoes{d.b_add_vencimento->Enabled(), d.b_modifica_vencimento->Enabled(),
                      d.b_exclui_vencimento->Enabled()};
    };
    const struct {
        int contrato;
        Botoes proprio, imposto;  // on the clerk's title, on the tax title
    } casos[] = {{0, {true, true, true}, {true, true, false}}, {1, {false, true, false}, {false, true, false}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.contrato);
        Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTRATO_DESPESA = " + std::to_string(c.contrato));
        NoFinanceiroSemItens(chave, [&](Tela& d) {
            ASSERT_EQ(d.Q_Titulo_Pagar->RecordCount(), 2);
            ASSERT_EQ(d.Q_DistribuicaoCusto->RecordCount(), 2);
            for (bool imposto : {false, true}) {
                if (imposto) d.Q_Titulo_Pagar->Last();
                else d.Q_Titulo_Pagar->First();
                // the clerk moves along the distribution
                d.Q_DistribuicaoCusto->First();
                d.Q_DistribuicaoCusto->Next();
                EXPECT_EQ(botoes(d), imposto ? c.imposto : c.proprio) << imposto;
            }
            if (c.contrato == 1) return;
            // the tax title stays, whatever left "Exclui" on
            d.b_exclui_vencimento->SetEnabled(true);
            ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
            ui().ClearLog();
            ui().Click(d.b_exclui_vencimento);
            EXPECT_FALSE(ui().Shown("Deseja excluir registro?"));
            EXPECT_EQ(Scalar(titulos).AsInteger(), 2);
            EXPECT_FALSE(d.b_exclui_vencimento->Enabled());
        });
        Fecha();
    }
}

// The approval right is asked of every title of the note, whichever the
// titles grid shows; forecasts never block; a clerk without an employee
// row may neither change nor delete; lines fed by the items stay locked.
TEST_F(Distribuicao, RightsOverTheLinesFollowEveryTitleAndTheItemsLinesStayLocked) {
    ui().AnswerAlways("Dados alterados", vcl::mrNo);
    const double chave = Salva("A", 1000.0);
    Fecha();
    const std::string n = std::to_string(int64_t(chave));
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, "
         "CODIGO_OBJETO_CUSTO, VALOR, ORIGEM) VALUES (1, " + n + ", 10, 20, 400, 'M')");
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, "
         "CODIGO_OBJETO_CUSTO, VALOR, ORIGEM) VALUES (2, " + n + ", 30, 21, 600, 'A')");
    struct Titulo {
        int id;
        const char *aprovacao, *origem;
    };
    for (const Titulo& t : {Titulo{1, "A", "M"}, Titulo{2, "N", "M"}, Titulo{3, "V", "P"}})
        Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, "
             "SEQUENCIAL_NOTA_ENTRADA, SITUACAO_APROVACAO, ORIGEM) VALUES (" + std::to_string(t.id) + ", 1, 'T" +
             std::to_string(t.id) + "', " + n + ", '" + t.aprovacao + "', '" + t.origem + "')");
    auto abre = [&](const std::function<void(Tela&)>& naTela) {
        Abre();
        f->CkbAbertas->SetChecked(true);
        ui().Click(f->btnLocaliza);
        ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", chave));
        NaTela(f->B_Altera, [&](Tela& d) {
            d.PageControl1->SetActivePage(d.TabSheetCusto);
            d.PageControl1Change(d.PageControl1);
            naTela(d);
        });
        Fecha();
    };
    abre([&](Tela& d) {
        ASSERT_EQ(d.Q_DistribuicaoCusto->RecordCount(), 2);
        // the grid on the last title, a pending one
        d.Q_Titulo_Pagar->Last();
        d.Q_DistribuicaoCusto->First();
        ui().Click(d.b_ModificaCusto);
        EXPECT_EQ(ui().Texts().back(), "Usuário não possui permissão para alterar a Distribuição Financeira de "
                                       "Títulos Aprovados ou Vistados !");
        ui().Click(d.b_ExcluiCusto);
        EXPECT_EQ(ui().Texts().back(), "Usuário não possui permissão para excluir a Distribuição Financeira de "
                                       "Títulos Aprovados ou Vistados !");
        d.Q_DistribuicaoCusto->Last();
        EXPECT_FALSE(d.b_ExcluiCusto->Enabled());
        ui().Click(d.b_ModificaCusto);
        EXPECT_NE(ui().Texts().back().find("proveniente da distribuição do item.\nCaso deseje alterá-lo"),
                  std::string::npos);
    });
    // Only the forecast left approved: the clerk may delete.
    Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'N' WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
    abre([&](Tela& d) {
        d.Q_DistribuicaoCusto->First();
        ui().Click(d.b_ExcluiCusto);
        EXPECT_DOUBLE_EQ(Total(d, "A_DISTRIBUIR"), 400.0);
    });
    EXPECT_EQ(Linhas(), 1);
    Exec("DELETE FROM KORVA_RH.FUNCIONARIO");
    abre([&](Tela& d) {
        ui().Click(d.b_ExcluiCusto);
        EXPECT_EQ(ui().Texts().back(), "Usuário não possui permissão para excluir a Distribuição Financeira !");
    });
    EXPECT_EQ(Linhas(), 1);
}

// A plant that never set the approval workflow (the column null) has none:
// an approved title does not hold the clerk's lines back, as with 0.
TEST_F(Distribuicao, WithoutTheApprovalSettingAnApprovedTitleLetsTheLinesChangeAndGo) {
    ui().AnswerAlways("Dados alterados", vcl::mrNo);
    ui().AnswerAlways("Deseja excluir registro?", vcl::mrYes);
    for (const char* aprovacao : {"NULL", "0"}) {
        SCOPED_TRACE(aprovacao);
        Exec("DELETE FROM KORVA_FIN.TITULO_PAGAR");
        Exec("DELETE FROM KORVA_MAT.NOTA_ENTRADA_CUSTO");
        Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET APROVACAO_PAGAMENTO = ") + aprovacao);
        const auto titulo = [&](double nota) {
            Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, "
                 "SEQUENCIAL_NOTA_ENTRADA, SITUACAO_APROVACAO, ORIGEM) VALUES (1, 1, 'T1', " +
                 std::to_string(int64_t(nota)) + ", 'A', 'M')");
        };
        NoFinanceiro(
            1000.0,
            [&](Tela& d) {
                Linha(d, "10", "20", 600.0);
                Linha(d, "10", "21", 400.0);
                ASSERT_TRUE(d.Q_DistribuicaoCusto->Locate("VALOR", 600.0));
                bool abriu = false;
                ui().OnModal<Dialogo>("TF_Nota_Entrada_Detalhe_Custo_Novo", [&](Dialogo& c) {
                    abriu = true;
                    d.Q_DistribuicaoCusto->FieldByName("VALOR").SetValue(550.0);
                    ui().Click(c.B_Grava);
                    if (!c.ModalDone()) ui().Click(c.B_Sair);
                });
                ui().Click(d.b_ModificaCusto);
                EXPECT_TRUE(abriu) << (ui().Texts().empty() ? "" : ui().Texts().back());
                EXPECT_DOUBLE_EQ(Total(d, "A_DISTRIBUIR"), 50.0);
                ASSERT_TRUE(d.Q_DistribuicaoCusto->Locate("VALOR", 400.0));
                ui().Click(d.b_ExcluiCusto);
                EXPECT_DOUBLE_EQ(Total(d, "A_DISTRIBUIR"), 450.0);
            },
            "A", titulo);
        EXPECT_EQ(ValoresDasLinhas(), std::vector<double>{550.0});
    }
}

// In the unified chart the commitment is an account: one linked cost object
// fills and locks the line's, an account that needs none clears it and
// refuses one at the save.
TEST_F(Distribuicao, TheUnifiedChartsAccountDecidesTheCostObject) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1");
    Exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
         "POSSUI_CENTRO_CUSTO, ATIVA) VALUES (100, 1, 10, 'MANUTENCAO', 1, 1)");
    Exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
         "POSSUI_CENTRO_CUSTO, ATIVA) VALUES (300, 1, 30, 'FRETES', 0, 1)");
    Exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (ID_CONTA_CONTABIL_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, "
         "CODIGO_OBJETO_CUSTO) VALUES (1, 100, 20)");
    ui().AnswerAlways("Dados alterados", vcl::mrNo);
    NoFinanceiro(800.0, [&](Tela& d) {
        EXPECT_EQ(d.grd_Custo->Columns[1]->Title.Caption(), "Conta Contábil");
        EXPECT_FALSE(d.grd_Custo->Columns[4]->Visible);
        ui().OnModal<Dialogo>("TF_Nota_Entrada_Detalhe_Custo_Novo", [&](Dialogo& c) {
            db::TQuery& l = *d.Q_DistribuicaoCusto;
            EXPECT_EQ(c.Label1->Caption(), "Conta Contábil");
            EXPECT_FALSE(c.Panel1->Visible());
            ui().Type(c.DBEdit2, "10");
            ui().Focus(c.DBEdit4);
            EXPECT_EQ(l.FieldByName("CODIGO_OBJETO_CUSTO").AsInteger(), 20);
            EXPECT_TRUE(c.DBEdit1->ReadOnly);
            EXPECT_FALSE(c.b_ObjetoCusto->Enabled());
            ui().Type(c.DBEdit2, "30");
            ui().Focus(c.DBEdit4);
            EXPECT_TRUE(l.FieldByName("CODIGO_OBJETO_CUSTO").IsNull());
            ui().Click(c.B_Grava);
            EXPECT_TRUE(c.ModalDone());
        });
        ui().Click(d.b_AdicionaCusto);
        // the stored line changed with its account kept: a cost object is
        // refused at the save
        ui().OnModal<Dialogo>("TF_Nota_Entrada_Detalhe_Custo_Novo", [&](Dialogo& c) {
            d.Q_DistribuicaoCusto->FieldByName("CODIGO_OBJETO_CUSTO").SetValue(21);
            ui().Click(c.B_Grava);
            EXPECT_FALSE(c.ModalDone());
            ASSERT_FALSE(ui().Texts().empty());
            EXPECT_EQ(ui().Texts().back(), "Objeto de Custo não Permitido! A Conta Contábil 30 não requer Objeto de "
                                           "Custo! Verifique o Cadastro de Plano de Contas !");
            ui().AnswerAlways("Dados alterados", vcl::mrNo);
            ui().Click(c.B_Sair);
        });
        ui().Click(d.b_ModificaCusto);
    });
    auto r = Rows("SELECT CODIGO_EMPENHO, CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO FROM KORVA_MAT.NOTA_ENTRADA_CUSTO");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0].AsInteger(), 30);
    EXPECT_EQ(r[0][1].AsInteger(), 300);
    EXPECT_TRUE(r[0][2].IsNull());
}

// Commitment mode: the account the line takes once its cost object is
// entered is the commitment's account query: the commitment's own account
// first, else its KORVA_GER.EMPENHO_CONTA account for the cost object, else
// the account numbered as the commitment; while the related-documents tab
// lists documents, only an account the related notes' lines use.
TEST_F(Distribuicao, TheCostObjectExitTakesTheCommitmentsAccount) {
    for (const char* c : {"(9001, 1, 3101, 'PROPRIA DO EMPENHO')", "(9002, 1, 3102, 'MANUTENCAO ABATE')",
                          "(9003, 1, 3103, 'MANUTENCAO DESOSSA')", "(9030, 1, 30, 'FRETES')"})
        Exec(std::string("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, "
                         "DESCRICAO, POSSUI_CENTRO_CUSTO, ATIVA) VALUES ") +
             std::string(c).substr(0, std::string(c).size() - 1) + ", 0, 1)");
    for (const char* p : {"9002 WHERE CODIGO_EMPENHO = 10 AND CODIGO_OBJETO_CUSTO = 20",
                          "9003 WHERE CODIGO_EMPENHO = 10 AND CODIGO_OBJETO_CUSTO = 21"})
        Exec(std::string("UPDATE KORVA_GER.EMPENHO_CONTA SET CODIGO_CONTA_CONTABIL = ") + p);
    Exec("INSERT INTO KORVA_GER.EMPENHO_CONTA (CODIGO_EMPRESA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO) VALUES (1, 30, 20)");
    ui().AnswerAlways("Dados alterados", vcl::mrNo);
    // The note the related ones refer to, its line booked on 9002.
    double relacionada = 0;
    NoFinanceiro(500.0, [&](Tela& d) { Linha(d, "10", "20", 500.0); }, "A", [&](double nota) { relacionada = nota; });
    ASSERT_EQ(Scalar("SELECT CODIGO_CONTA_CONTABIL FROM KORVA_MAT.NOTA_ENTRADA_CUSTO").AsInteger(), 9002);
    struct Caso {
        const char* nome;
        bool propria;     // commitment 10 has its own account 9001
        bool relaciona;   // the note refers to the one above
        const char *empenho, *objeto, *conta;
    };
    const Caso casos[] = {
        {"own account", true, false, "10", "20", "3101"},
        {"EMPENHO_CONTA", false, false, "10", "21", "3103"},
        {"numbered as the commitment", false, false, "30", "20", "30"},
        {"allowed by the related notes", false, true, "10", "20", "3102"},
        {"refused by the related notes", false, true, "10", "21", ""},
    };
    int documento = 900;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec(std::string("UPDATE KORVA_GER.EMPENHO SET CODIGO_CONTA_CONTABIL = ") + (c.propria ? "9001" : "NULL") +
             " WHERE CODIGO_EMPENHO = 10");
        Exec(std::string("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET RELACIONAR_DOCUMENTOS = ") +
             (c.relaciona ? "1" : "0") + " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
        auto relaciona = [&](double nota) {
            if (c.relaciona)
                Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, "
                     "SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA_RELACIONADA, TIPO) VALUES (" + std::to_string(++documento) +
                     ", " + rtl::FloatToStr(nota) + ", " + rtl::FloatToStr(relacionada) + ", 'E')");
        };
        std::string conta = "<not shown>";
        NoFinanceiro(
            500.0,
            [&](Tela& d) {
                EXPECT_EQ(d.tsDocumentosRelacionados->TabVisible() && !d.q_DocumentosRelacionados->IsEmpty(),
                          c.relaciona);
                ui().OnModal<Dialogo>("TF_Nota_Entrada_Detalhe_Custo_Novo", [&](Dialogo& dlg) {
                    ui().ClearLog();
                    ui().Type(dlg.DBEdit2, c.empenho);
                    ui().Focus(dlg.DBEdit1);
                    ui().Type(dlg.DBEdit1, c.objeto);
                    ui().Focus(dlg.DBEdit4);
                    EXPECT_TRUE(ui().Texts().empty()) << ui().Texts().back();
                    conta = rtl::VarToStr(d.Q_DistribuicaoCusto->FieldByName("CONTA").Value());
                    ui().Click(dlg.B_Sair);
                });
                ui().Click(d.b_AdicionaCusto);
            },
            "A", relaciona);
        EXPECT_EQ(conta, c.conta);
    }
}

// Related notes for which the database answers 2 limit the unified chart's
// accounts to the stock-expense accounts of the note's items' material
// groups set for the note's company, at the commitment's exit and at the
// save.
TEST_F(Distribuicao, TheItemsStockExpenseAccountsAreTheOnlyOnesForRelatedNotesOfTheSecondKind) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1");
    for (const char* c : {"(100, 1, 10, 'MANUTENCAO', 0, 1)", "(300, 1, 30, 'FRETES', 0, 1)"})
        Exec(std::string("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, "
                         "DESCRICAO, POSSUI_CENTRO_CUSTO, ATIVA) VALUES ") + c);
    Exec("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, CODIGO_FAMILIA, CODIGO_GRUPO) "
         "VALUES ('15', 'SAL', 'KG', 5, 6)");
    // the other company's account for the same group does not count
    for (const char* g : {"(1, 5, 6, 100)", "(2, 5, 6, 300)"})
        Exec(std::string("INSERT INTO KORVA_MAT.GRUPO_CONTA_CONTABIL (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_GRUPO, "
                         "CONTA_DESPESA_ESTOQUE) VALUES ") + g);
    oraemu::RegisterRoutine("KORVA_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA", oraemu::RoutineKind::Function,
                            [](oraemu::Engine&, oraemu::RoutineArgs&) { return rtl::Variant(2); },
                            oraemu::RoutineType::Number);
    const double nota = Salva("A", 500.0);
    Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL) "
         "VALUES (1, " + rtl::FloatToStr(nota) + ", '15')");
    struct Caso {
        const char* conta;
        bool naSaida;          // typed, else set unchecked and met by the save
        const char* mensagem;  // empty: stored
    };
    const Caso casos[] = {
        {"30", true, "Esta conta contábil pode não estar cadastrada"},
        {"30", false, "Conta Contábil inválida, não pertencente á empresa"},
        {"10", true, ""},
    };
    ui().AnswerAlways("Dados alterados", vcl::mrNo);
    NaTela(f->B_Altera, [&](Tela& d) {
        d.PageControl1->SetActivePage(d.TabSheetCusto);
        d.PageControl1Change(d.PageControl1);
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.conta) + (c.naSaida ? " typed" : " saved"));
            bool gravou = false;
            std::string mensagem;
            ui().OnModal<Dialogo>("TF_Nota_Entrada_Detalhe_Custo_Novo", [&](Dialogo& dlg) {
                ui().ClearLog();
                if (c.naSaida) {
                    ui().Type(dlg.DBEdit2, c.conta);
                    ui().Focus(dlg.DBEdit4);
                } else {
                    d.Q_DistribuicaoCusto->FieldByName("CODIGO_EMPENHO").SetValue(std::stod(c.conta));
                }
                if (ui().Texts().empty()) ui().Click(dlg.B_Grava);
                gravou = dlg.ModalDone();
                mensagem = ui().Texts().empty() ? "" : ui().Texts().back();
                if (!gravou) ui().Click(dlg.B_Sair);
            });
            ui().Click(d.b_AdicionaCusto);
            EXPECT_EQ(gravou, *c.mensagem == '\0') << mensagem;
            EXPECT_NE(mensagem.find(c.mensagem), std::string::npos) << mensagem;
        }
    });
    Fecha();
    auto r = Rows("SELECT CODIGO_EMPENHO, CODIGO_CONTA_CONTABIL FROM KORVA_MAT.NOTA_ENTRADA_CUSTO");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][1].AsInteger(), 100);
}

// A header the save refuses: the modify shows the refusal, keeps what the
// clerk typed and opens no dialog.
TEST_F(Distribuicao, AModifyAfterARefusedHeaderSaveKeepsTheHeaderAndOpensNothing) {
    ui().AnswerAlways("Dados alterados", vcl::mrNo);
    NoFinanceiro(1000.0, [&](Tela& d) {
        Linha(d, "10", "20", 300.0);
        bool abriu = false;
        ui().OnModal<Dialogo>("TF_Nota_Entrada_Detalhe_Custo_Novo", [&](Dialogo& c) {
            abriu = true;
            ui().Click(c.B_Sair);
        });
        Q().FieldByName("VALOR_TOTAL").SetValue(-5.0);
        ui().Click(d.b_ModificaCusto);
        EXPECT_FALSE(abriu);
        EXPECT_NE(ui().Texts().back().find("O valor total não pode ser negativo!"), std::string::npos);
        EXPECT_EQ(Q().State(), db::dsEdit);
        EXPECT_DOUBLE_EQ(Q().FieldByName("VALOR_TOTAL").AsFloat(), -5.0);
        Q().FieldByName("VALOR_TOTAL").SetValue(1000.0);
    });
}

}  // namespace
}  // namespace inbound_test
