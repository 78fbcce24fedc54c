// The receivable title detail as a clerk drives it from the browse: what each
// situation of a title locks, the field exits, the save with its account
// checks, and the refresh and invoice checks the tabs call.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "db/Database.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "erpdb/ErpDb.h"
#include "finance/banks/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "finance/receivables/U_Acompanhamento_Titulo_Receber.h"
#include "finance/receivables/U_Instrucao_Titulo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Observacao_Instrucao.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "finance/receivables/U_GerarParcelasContasReceber.h"
#include "rtl/Files.h"
#include "vcl/DBGrids.h"
#include "vcl/Graphics.h"
#include "finance/slipdialogs/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "integrations/notifications/U_Notify.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_Preview.h"
#include "foundation/detail/Programas.h"
#include "platform/report/TextFit.h"
#include "report/Report.h"
#include "report/Viewer.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "support/Travas.h"
#include "vcl/ComCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxDBEdit.h"
#include "vcl/cxGrid.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

namespace {

using Detalhe = TF_Titulo_Receber_Novo_Detalhe;
using rtl::Variant;

// Company 1 bills in reais (index 1); index 2 is the dollar. Bank 341 has
// the default account 10 ("1234") and two accounts that share the number
// "5555" (11 of company 1, 12 of company 2); bank 999 works through bank
// 341: its account 30 ("9090") moves to account 10, its account 31 ("9191")
// is no longer in use. Species 1 is bank collection at bank 341 with 2 of
// daily interest and 2 of fine.
class DetalheTitulo : public testsupport::ErpTest {
protected:
    void SetUp() override {
        erp.Script(R"(
INSERT INTO KORVA.CONFIG_KORVA (MOEDA_NACIONAL, MOEDA_ESTRANGEIRA1, CONTA_CORRENTE_TITULO_RECEBER, PLANO_CONTAS_UNIFICADO, UTILIZA_EMPRESA_LOCAL, UTILIZA_EMITENTE_TITULO, CONTROLA_LUCRO_PERDA) VALUES (1, 2, 1, 0, 0, 1, 0);
INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'REAL', 'R$');
INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'DOLAR', 'U$');
INSERT INTO KORVA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (1, DATE '2020-01-01', 1);
INSERT INTO KORVA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (2, DATE '2020-01-01', 5);
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'FRIGORIFICO UM', 1);
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (2, 'FRIGORIFICO DOIS', 1);
INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, CODIGO_ESPECIE_COBRANCA, OBRIG_APROV_RECEBER_MANUAIS) VALUES (1, 1, 0);
INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DM', 'DUPLICATA');
INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'RECEITAS', 'R');
INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (3101, 'VENDAS', 1, '1', 1);
INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (3102, 'ANTIGO', 0, '1', 1);
INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (3103, 'CONTABIL', 1, '0', 1);
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (101, 'ACOUGUE BOA CARNE', 1);
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (102, 'MERCADO FECHADO', 0);
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, CGC) VALUES (101, 'ACOUGUE BOA CARNE', 101, '11222333000181');
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (102, 'MERCADO FECHADO', 102);
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (103, 'SEM ENTIDADE');
INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE) VALUES (341, 'ITAU', 10);
INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'BRADESCO');
INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME, BANCO_CORRESPONDENTE) VALUES (999, 'COOPERATIVA', 1);
INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (1, 341, 100, 'CENTRO');
INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (2, 237, 200, 'CENTRO');
INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (3, 999, 300, 'SEDE');
INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME, CODIGO_EMPRESA, ATIVA) VALUES (10, 1, '1234', 'ITAU COBRANCA', 1, 'S');
INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME, CODIGO_EMPRESA, ATIVA) VALUES (11, 1, '5555', 'ITAU UM', 1, 'S');
INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME, CODIGO_EMPRESA, ATIVA) VALUES (12, 1, '5555', 'ITAU DOIS', 2, 'S');
INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME, CODIGO_EMPRESA, ATIVA) VALUES (20, 2, '7777', 'BRADESCO', 1, 'S');
INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME, CODIGO_EMPRESA, ATIVA, SEQ_CONTA_CORRESPONDENTE) VALUES (30, 3, '9090', 'COOP VIA ITAU', 1, 'S', 10);
INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME, CODIGO_EMPRESA, ATIVA) VALUES (31, 3, '9191', 'COOP ANTIGA', 1, 'N');
INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, MULTA) VALUES (1, 'COBRANCA ITAU', 'CO', 341, 2, 2);
INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (2, 'CARTEIRA', 'CA');
INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ALTERAR_TITULO) VALUES (1, 'FINANCEIRO', 'KORVA', 1);
INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ALTERAR_TITULO, VISUALIZAR_TITULO_RECEBER) VALUES (2, 'CAIXA', 'CAIXA', 0, 1)
)");
        Cria();
    }
    void TearDown() override {
        if (F_Titulo_Receber_Novo) rtl::TComponent::FreeAndNil(F_Titulo_Receber_Novo);
        if (F_PesquisaGlobal) rtl::TComponent::FreeAndNil(F_PesquisaGlobal);
        EXPECT_FALSE(erp.Database().InTransaction());
        ErpTest::TearDown();
    }
    void Cria() {
        if (F_Titulo_Receber_Novo) rtl::TComponent::FreeAndNil(F_Titulo_Receber_Novo);
        vcl::CreateForm<TF_Titulo_Receber_Novo>(nullptr, F_Titulo_Receber_Novo);
        if (!F_PesquisaGlobal) vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
        q = F_Titulo_Receber_Novo->Q_Titulo_Receber;
        d = F_Titulo_Receber_Novo_Detalhe;
    }
    vcl::ScriptedUi& ui() { return erp.Ui(); }

    void Abre(double chave) {
        q->Close();
        q->ParamByName("EMPRESA").SetAsFloat(0);
        q->ParamByName("CHAVE").SetAsFloat(chave);
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q->ParamByName(p).SetAsString("S");
        q->Open();
    }
    // The detail shown by the browse's "&Novo" (or "&Altera" on `chave`);
    // `acao` acts as the clerk, the screen is left without saving unless it did.
    void Mostra(double chave, const std::function<void(Detalhe&)>& acao) {
        Abre(chave);
        ui().OnModal<Detalhe>("TF_Titulo_Receber_Novo_Detalhe", [&](Detalhe& f) {
            acao(f);
            if (f.Showing()) {
                ui().AnswerAlways("Dados alterados", vcl::mrNo);
                ui().Click(f.B_Sair);
            }
        });
        if (chave == 0) F_Titulo_Receber_Novo->B_NovoClick(nullptr);
        else F_Titulo_Receber_Novo->B_AlteraClick(nullptr);
    }
    // A title stored through the browse query and the detail's save.
    // The title's slip stored by the slip engine from the file `pdf`.
    static void GuardaBoleto(const std::string& pdf, double valor, double chave) {
        TF_eDocImpressaoBoleto motor(nullptr);
        const std::string linhas[8];
        ASSERT_TRUE(motor.GravaBoletoGerado(pdf, "M", "", "", "", "", "", rtl::TStringList(), "", linhas, "", "", valor,
                                            chave));
    }
    double Grava(const std::function<void(db::TQuery&)>& preenche = {}) {
        Abre(0);
        q->Append();
        q->FieldByName("CODIGO_EMPENHO").SetAsFloat(3101);
        q->FieldByName("CODIGO_CLIENTE").SetAsFloat(101);
        q->FieldByName("RAZAO_SOCIAL_CLIENTE").SetAsString("ACOUGUE BOA CARNE");
        q->FieldByName("NUMERO_TITULO").SetAsString("T1");
        q->FieldByName("VALOR").SetAsFloat(100);
        q->FieldByName("DATA_VENCIMENTO").SetAsDateTime(Hoje() + 10);
        if (preenche) preenche(*q);
        const double chave = q->FieldByName("CHAVE").AsFloat();
        d->MainTable = q;
        d->Grava();
        return chave;
    }
    static rtl::TDateTime Hoje() { return rtl::DateOf(testsupport::FixedNow()); }
    // Bank collection at bank 341 on account 10, the kind that gets slips.
    static void Cobranca(db::TQuery& t) {
        t.FieldByName("ID_ESPECIE_COBRANCA").SetAsFloat(1);
        t.FieldByName("CODIGO_BANCO").SetAsFloat(341);
        t.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(10);
        t.FieldByName("NUMERO_CONTA").SetAsString("1234");
    }
    // Slips of species 1 on account 10 homologated.
    void HomologaCobranca() {
        Exec("INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA, "
             "SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO) VALUES (1, 1, 10, 1)");
    }
    // A bank-collection title numbered `numero`.
    double TituloDeCobranca(const char* numero) {
        return Grava([&](db::TQuery& t) {
            t.FieldByName("NUMERO_TITULO").SetAsString(numero);
            Cobranca(t);
        });
    }
    // The slip dialog of a browse run as the clerk answers it: the title it
    // was shown for kept in `mostrados`, a justification typed, printed.
    void ImprimeNoDialogoDeBoleto(std::vector<double>& mostrados) {
        ui().OnModal<TF_Titulo_Receber_Novo_Detalhe_Boleto>("TF_Titulo_Receber_Novo_Detalhe_Boleto",
                                                            [this, &mostrados](TF_Titulo_Receber_Novo_Detalhe_Boleto& f) {
                                                                mostrados.push_back(f.SequencialTitulo);
                                                                f.mmJustificativa->Lines.SetText("SEGUNDA VIA PEDIDA");
                                                                ui().Click(f.B_Imprime);
                                                                ui().Click(f.B_Sair);
                                                            });
    }
    // Rows of the KORVA_FIN table `tabela` of the title `chave`.
    double Conta(const char* tabela, double chave) {
        return Scalar(std::string("SELECT COUNT(1) FROM KORVA_FIN.") + tabela + " WHERE SEQUENCIAL_TITULO_RECEBER = " +
                      std::to_string(int64_t(chave)))
            .AsFloat();
    }
    // A new title of 100,00 numbered `numero`, due in 10 days, as typed
    // before its instalments are made.
    static void PreencheParcelado(db::TQuery& t, const std::string& numero) {
        t.FieldByName("CODIGO_EMPENHO").SetAsFloat(3101);
        t.FieldByName("CODIGO_CLIENTE").SetAsFloat(101);
        t.FieldByName("RAZAO_SOCIAL_CLIENTE").SetAsString("ACOUGUE BOA CARNE");
        t.FieldByName("NUMERO_TITULO").SetAsString(numero);
        t.FieldByName("VALOR").SetAsFloat(100);
        t.FieldByName("DATA_VENCIMENTO").SetAsDateTime(Hoje() + 10);
        t.FieldByName("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(Hoje() + 10);
    }
    // Billing titles are stored while the outbound-invoice detail is open.
    static void ComNota(const std::function<void()>& fn) {
        vcl::TForm nota(nullptr);
        nota.SetName("F_Faturamento_Nota_Saida");
        fn();
    }
    Variant Titulo(const char* coluna, double chave) {
        return Scalar(std::string("SELECT ") + coluna + " FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                      std::to_string(int64_t(chave)));
    }
    static void Digita(vcl::ScriptedUi& u, vcl::TWinControl* campo, const std::string& texto, vcl::TWinControl* proximo) {
        ASSERT_TRUE(u.Type(campo, texto)) << campo->Name();
        ASSERT_TRUE(u.Focus(proximo)) << proximo->Name();
    }
    // An observation line (day, value) added on its tab as the clerk types
    // it; the screen is back on its first tab. Only a cooperative's plant
    // (CODIGO_COOPERATIVA) is shown the tab.
    void DigitaObservacao(Detalhe& f, const std::string& dia, const std::string& valor) {
        ASSERT_TRUE(ui().SelectPage(f.PageControl1, f.TabSheet3));
        ASSERT_TRUE(ui().Click(f.b_add_observacao));
        for (const auto& [coluna, texto] : {std::pair{0, dia}, std::pair{3, valor}}) {
            ASSERT_TRUE(ui().ClickGridCell(f.DBGrid3, 0, coluna)) << coluna;
            ASSERT_TRUE(ui().Type(f.DBGrid3, texto)) << coluna;
            ASSERT_TRUE(ui().Press("Enter")) << coluna;
        }
        ASSERT_TRUE(ui().SelectPage(f.PageControl1, f.TabSheet1));
    }

    Detalhe* d = nullptr;
    db::TQuery* q = nullptr;
};

// One double-click on a title, on a cell or in the tick box's editor, opens
// its detail once, "G&erar Parcelas" off; "Sair" goes back to the list.
TEST_F(DetalheTitulo, ADoubleClickOnTheListOpensTheTitleOnce) {
    const double chave = Grava([](db::TQuery& t) { t.FieldByName("NUMERO_TITULO").SetAsString("D8406"); });
    TF_Titulo_Receber_Novo& b = *F_Titulo_Receber_Novo;
    vcl::TcxGridDBBandedTableView* v = b.view_TituloReceber;
    b.Show();
    Abre(chave);
    std::vector<double> abertos;
    ui().OnModal<Detalhe>("TF_Titulo_Receber_Novo_Detalhe", [&](Detalhe& f) {
        abertos.push_back(f.MainTable->FieldByName("CHAVE").AsFloat());
        EXPECT_FALSE(f.b_parcela->Enabled());
        ui().AnswerAlways("Dados alterados", vcl::mrNo);
        ui().Click(f.B_Sair);
    });
    const std::pair<const char*, std::function<bool()>> cliques[] = {
        {"na célula", [&] { return ui().DblClickGridCell(v, 0, b.view_TituloReceberNUMERO_TITULO); }},
        {"no editor da marca",
         [&] {
             if (!ui().ClickGridCell(v, 0, b.view_TituloReceberCHECK)) return false;
             ui().Act([&] { v->ShowEditor(); });
             return v->IsEditing() && ui().DblClick(v->Site());
         }},
    };
    for (const auto& [onde, clique] : cliques) {
        SCOPED_TRACE(onde);
        abertos.clear();
        ASSERT_TRUE(clique());
        EXPECT_EQ(abertos, std::vector<double>{chave});
    }
    b.Close();
}

// A tick on "Gerar" posts without the title's checks; the title's next
// change through "&Altera" is checked and derived again on "&Grava", the
// earlier tick notwithstanding.
TEST_F(DetalheTitulo, AChangeAfterATickIsCheckedAndDerivedOnSave) {
    const double chave = Grava();
    Exec("INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
         "VALUES (2, 'NP', 'NOTA PROMISSORIA')");
    TF_Titulo_Receber_Novo& b = *F_Titulo_Receber_Novo;
    vcl::TcxGridDBBandedTableView* v = b.view_TituloReceber;
    b.Show();
    Abre(chave);
    // The commitment's group is no longer a revenue one: the tick refuses nothing.
    Exec("UPDATE KORVA_GER.GRUPO_EMPENHO SET TIPO = 'D' WHERE CODIGO_GRUPO_EMPENHO = 1");
    ui().ClearLog();
    v->UserClickCell(0, b.view_TituloReceberCHECK);
    EXPECT_EQ(q->State(), db::dsBrowse);
    EXPECT_EQ(q->FieldByName("check").AsInteger(), 1);
    EXPECT_TRUE(ui().Texts().empty());
    Exec("UPDATE KORVA_GER.GRUPO_EMPENHO SET TIPO = 'R' WHERE CODIGO_GRUPO_EMPENHO = 1");

    bool fechou = false;
    ui().OnModal<Detalhe>("TF_Titulo_Receber_Novo_Detalhe", [&](Detalhe& f) {
        Digita(ui(), f.DBEdit12, "NP", f.DBEdit3);
        ui().Click(f.B_Grava);
        fechou = !f.Showing();
        if (f.Showing()) {
            ui().AnswerAlways("Dados alterados", vcl::mrNo);
            ui().Click(f.B_Sair);
        }
    });
    b.B_AlteraClick(nullptr);
    EXPECT_TRUE(fechou);
    EXPECT_EQ(Titulo("SEQUENCIAL_ESPECIE_TITULO", chave).AsInteger(), 2);
    b.Close();
}

TEST_F(DetalheTitulo, OriginsAreSixOrSevenWithMonthlyFeesBeforeConversion) {
    EXPECT_EQ(d->DedureDBRadioGroup1->Items.Count(), 6);
    EXPECT_EQ(d->DedureDBRadioGroup1->Items[5], "Conversão");
    Exec("UPDATE KORVA.CONFIG_KORVA SET UTILIZA_ACADEMICO = 1");
    Cria();
    vcl::TDBRadioGroup& g = *d->DedureDBRadioGroup1;
    ASSERT_EQ(g.Items.Count(), 7);
    EXPECT_EQ(g.Items[5], "Mensalidades");
    EXPECT_EQ(g.Values[5], "M");
    EXPECT_EQ(g.Items[6], "Conversão");
    EXPECT_EQ(g.Values[6], "O");
}

// A new title typed by the clerk: customer, commitment, a bank-collection
// species (bank forced and locked, its default account), the value with the
// species' interest and fine by the configured methods, then "&Grava".
TEST_F(DetalheTitulo, NewTitleWithBankCollectionSpeciesTakesItsBankAccountInterestAndFine) {
    struct Caso {
        const char* mora;
        const char* multa;
        double moraDiaria, valorMulta;
    } casos[] = {{"METODO_A", "METODO_A", 20, 2}, {"METODO_C", "METODO_C", 2, 20}};
    for (const Caso& c : casos) {
        Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CALCULO_MORA = '") + c.mora + "', CALCULO_MULTA = '" + c.multa + "'");
        double chave = 0;
        Mostra(0, [&](Detalhe& f) {
            EXPECT_EQ(f.Caption(), "Detalhes do Título a Receber");
            // Only "Diversos" and "Previsões" for a new title.
            for (int i = 0; i < f.DedureDBRadioGroup1->Items.Count(); ++i)
                EXPECT_EQ(f.DedureDBRadioGroup1->ItemEnabled(i), i <= 1) << i;
            EXPECT_TRUE(f.b_parcela->Enabled());
            Digita(ui(), f.DBEdit2, "101", f.DBEdit16);
            EXPECT_EQ(q->FieldByName("RAZAO_SOCIAL_CLIENTE").AsString(), "ACOUGUE BOA CARNE");
            EXPECT_EQ(f.Label32->Caption(), "11222333000181");
            EXPECT_EQ(q->FieldByName("CODIGO_CEDENTE").AsInteger(), 101);
            Digita(ui(), f.DBEdit3, "3101", f.DBEdit8);
            EXPECT_EQ(q->FieldByName("DESCRICAO_EMPENHO").AsString(), "VENDAS");
            Digita(ui(), f.DBEdit8, "1", f.DBEdit1);
            EXPECT_EQ(q->FieldByName("CODIGO_BANCO").AsInteger(), 341);
            EXPECT_EQ(q->FieldByName("NOME_BANCO").AsString(), "ITAU");
            EXPECT_EQ(q->FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsInteger(), 10);
            EXPECT_EQ(q->FieldByName("NUMERO_CONTA").AsString(), "1234");
            EXPECT_FALSE(f.DBEdit27->Enabled());
            EXPECT_FALSE(f.b_banco->Enabled());
            Digita(ui(), f.DBEdit1, "N-1", f.DBEdit2);
            ASSERT_TRUE(ui().SelectPage(f.PageControl1, f.TabSheet1));
            q->FieldByName("DATA_VENCIMENTO").SetAsDateTime(Hoje() + 30);
            Digita(ui(), f.DBEdit4, "1000", f.DBEdit5);
            EXPECT_DOUBLE_EQ(q->FieldByName("MORA_DIARIA").AsFloat(), c.moraDiaria) << c.mora;
            EXPECT_DOUBLE_EQ(q->FieldByName("MULTA").AsFloat(), c.valorMulta) << c.multa;
            EXPECT_FALSE(f.DBEdit6->Enabled());
            chave = q->FieldByName("CHAVE").AsFloat();
            ui().Click(f.B_Grava);
            EXPECT_FALSE(f.Showing());
        });
        ASSERT_GT(chave, 0);
        EXPECT_EQ(Titulo("CODIGO_BANCO", chave).AsInteger(), 341);
        EXPECT_EQ(Titulo("SEQUENCIAL_CONTA_CORRENTE", chave).AsInteger(), 10);
        EXPECT_DOUBLE_EQ(Titulo("MORA_DIARIA", chave).AsFloat(), c.moraDiaria);
        EXPECT_DOUBLE_EQ(Titulo("MULTA", chave).AsFloat(), c.valorMulta);
        EXPECT_EQ(Titulo("ID_ESPECIE_COBRANCA", chave).AsInteger(), 1);
        // No observation line was left behind by the save.
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_OBSERVACAO").AsInteger(), 0);
    }
}


// What the clerk can change, one word per open field.
std::string Abertos(Detalhe& f) {
    std::string s;
    auto marca = [&](bool aberto, const char* nome) {
        if (aberto) s += std::string(s.empty() ? "" : " ") + nome;
    };
    marca(f.DBEdit1->Enabled() && !f.DBEdit1->ReadOnly, "numero");
    marca(f.DBEdit2->Enabled() && !f.DBEdit2->ReadOnly && f.b_cliente->Enabled(), "cliente");
    marca(!f.DBEdit4->ReadOnly, "valor");
    marca(f.DBEdit13->Enabled() && !f.DBEdit13->ReadOnly && f.b_indice->Enabled(), "moeda");
    marca(f.DBEdit27->Enabled() && !f.DBEdit27->ReadOnly, "banco");
    marca(!f.DBEdit6->ReadOnly, "mora");
    marca(!f.DBEdit8->ReadOnly, "especie_cobranca");
    marca(!f.DBEdit3->ReadOnly, "empenho");
    marca(f.DedureDBRadioGroup1->Enabled(), "origem");
    marca(f.DBEdit7->Enabled(), "desconto");
    marca(f.DBEdit11->Enabled(), "local");
    marca(f.DBEdit30->Enabled() && !f.DBEdit30->ReadOnly, "empresa");
    return s;
}

// The locks of each situation of a title, as the detail opens it.
TEST_F(DetalheTitulo, FieldLocksFollowTheSituationOfTheTitle) {
    auto origem = [](const char* o) { return [o](db::TQuery& t) { t.FieldByName("ORIGEM").SetAsString(o); }; };
    const std::string todos = "numero cliente valor moeda banco mora especie_cobranca empenho origem desconto local empresa";
    struct Caso {
        const char* nome;
        std::function<double()> prepara;  // the title, 0 for a new one
        std::string abertos;
        bool comDetalheNota = false;
    } casos[] = {
        {"novo", [] { return 0.0; }, todos},
        {"faturamento", [&] {
             double c = 0;
             ComNota([&] { c = Grava(origem("F")); });
             return c;
         },
         "banco mora especie_cobranca origem desconto local empresa"},
        {"faturamento com a nota aberta", [&] {
             double c = 0;
             ComNota([&] { c = Grava(origem("F")); });
             return c;
         },
         "valor banco mora especie_cobranca origem desconto local empresa", true},
        {"faturamento sem espécie de cobrança", [&] {
             Exec("UPDATE KORVA_FIN.PARAMETROS SET CODIGO_ESPECIE_COBRANCA = 0");
             double c = 0;
             ComNota([&] { c = Grava(origem("F")); });
             return c;
         },
         "banco origem desconto local empresa"},
        {"faturamento integrado sem espécie de cobrança", [&] {
             Exec("UPDATE KORVA_FIN.PARAMETROS SET CODIGO_ESPECIE_COBRANCA = 0");
             double c = 0;
             ComNota([&] { c = Grava(origem("F")); });
             Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_INTEGRACAO = SYSDATE, NUMERO_RECNO_DATAFLEX = 77");
             return c;
         },
         "cliente banco mora especie_cobranca origem desconto local empresa"},
        {"mensalidade", [&] { return Grava(origem("M")); }, "banco mora especie_cobranca origem desconto local empresa"},
        {"previsao", [&] { return Grava(origem("P")); },
         "numero valor moeda banco mora especie_cobranca empenho origem desconto local empresa"},
        {"contrato, usuário que altera", [&] { return Grava(origem("T")); }, todos},
        {"contrato, usuário que não altera", [&] {
             const double c = Grava(origem("T"));
             erp.SetUser("CAIXA");
             return c;
         },
         "banco origem desconto local empresa"},
        {"romaneio", [&] {
             return Grava([](db::TQuery& t) {
                 t.FieldByName("ORIGEM").SetAsString("T");
                 t.FieldByName("SEQUENCIAL_ROMANEIO").SetAsFloat(5);
             });
         },
         "numero valor moeda banco mora especie_cobranca empenho desconto"},
        {"liquidado", [&] {
             return Grava([](db::TQuery& t) {
                 t.FieldByName("ORIGEM").SetAsString("T");
                 t.FieldByName("DATA_BAIXA").SetAsDateTime(Hoje());
             });
         },
         "numero cliente valor banco mora especie_cobranca empenho origem desconto local empresa"},
        {"ressarcimento de adiantamento", [&] {
             const double c = Grava(origem("T"));
             Exec("INSERT INTO KORVA_FIN.ADIANTAMENTO_RESARCIMENTO (ID_ADIANTAMENTO_RESARCIMENTO, ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_RECEBER) "
                  "VALUES (1, 900, " + std::to_string(int64_t(c)) + ")");
             return c;
         },
         "numero valor moeda banco mora especie_cobranca empenho origem desconto local empresa"},
        {"instruções de desconto e local", [&] {
             const double c = Grava(origem("T"));
             Exec("INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO) "
                  "VALUES (7, 'DESCONTO', 'T')");
             Exec("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA) VALUES (" +
                  std::to_string(int64_t(c)) + ", 7)");
             Exec("INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO) "
                  "VALUES (8, 'LOCAL', 'L')");
             Exec("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA) VALUES (" +
                  std::to_string(int64_t(c)) + ", 8)");
             return c;
         },
         "numero cliente valor moeda banco mora especie_cobranca empenho origem empresa"},
        {"manual aprovado", [&] { return Grava(); },
         "valor banco mora especie_cobranca empenho origem desconto local empresa", true},
    };
    for (Caso& c : casos) {
        const double chave = c.prepara();
        std::string abertos;
        auto olha = [&] { Mostra(chave, [&](Detalhe& f) { abertos = Abertos(f); }); };
        if (c.comDetalheNota) ComNota(olha);
        else olha();
        EXPECT_EQ(abertos, c.abertos) << c.nome;
        erp.SetUser("KORVA");
        Exec("UPDATE KORVA_FIN.PARAMETROS SET CODIGO_ESPECIE_COBRANCA = 1");
        Cria();
    }
}


// One detail serves the browse for every title: the locks of a loading
// list's title end with it, the next new title opens as on a fresh screen.
TEST_F(DetalheTitulo, ALoadingListTitleLeavesTheNextNewTitleOpen) {
    testsupport::Travas fresca;
    Mostra(0, [&](Detalhe& f) { fresca = testsupport::LeTravas(&f); });
    const double romaneio = Grava([](db::TQuery& t) {
        t.FieldByName("ORIGEM").SetAsString("T");
        t.FieldByName("SEQUENCIAL_ROMANEIO").SetAsFloat(4711);
    });
    Mostra(romaneio, [&](Detalhe& f) {
        EXPECT_FALSE(f.DBEdit30->Enabled());
        EXPECT_FALSE(f.DBEdit2->Enabled());
    });
    Mostra(0, [&](Detalhe& f) {
        EXPECT_EQ(testsupport::Diferencas(fresca, testsupport::LeTravas(&f)), "");
        EXPECT_EQ(Abertos(f), "numero cliente valor moeda banco mora especie_cobranca empenho origem desconto local empresa");
    });
}

// The detail shown again without a close, by its own "&Novo" or by the
// browse's slip run: the next title gets back what a loading list's title
// locked, and the summary captions carry their currency symbol once.
TEST_F(DetalheTitulo, ShowingAgainWithoutACloseDropsThePreviousTitlesLocksAndSymbols) {
    Exec("INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, "
         "HOMOLOGADO) VALUES (1, 1, 10, 1)");
    const std::string todos = "numero cliente valor moeda banco mora especie_cobranca empenho origem desconto local empresa";
    auto confere = [&](Detalhe& f, const char* caso) {
        EXPECT_EQ(Abertos(f), todos) << caso;
        EXPECT_EQ(f.pMoedaNacional->Caption(), "Moeda Nacional (R$) ") << caso;
        EXPECT_EQ(f.LbEstrangeira1->Caption(), "Liquidado (U$) ") << caso;
    };
    struct Caso {
        const char* nome;
        std::function<void(double romaneio)> roda;
    } casos[] = {
        {"\"&Novo\" sobre o título do romaneio",
         [&](double romaneio) {
             Mostra(romaneio, [&](Detalhe& f) {
                 ui().Click(f.B_Novo);
                 ASSERT_EQ(q->State(), db::dsInsert);
                 confere(f, "novo");
                 EXPECT_TRUE(ui().Select(f.DedureDBRadioGroup1, "Previsões"));
                 EXPECT_EQ(q->FieldByName("ORIGEM").AsString(), "P");
             });
         }},
        {"boleto do romaneio pelo navegador, depois \"&Altera\" de outro título",
         [&](double romaneio) {
             const double outro = Grava([](db::TQuery& t) {
                 t.FieldByName("ORIGEM").SetAsString("T");
                 t.FieldByName("NUMERO_TITULO").SetAsString("T2");
             });
             ui().OnModal<TF_Titulo_Receber_Novo_Detalhe_Boleto>(
                 "TF_Titulo_Receber_Novo_Detalhe_Boleto",
                 [&](TF_Titulo_Receber_Novo_Detalhe_Boleto& b) { ui().Click(b.B_Sair); });
             Abre(romaneio);
             q->Edit();
             q->FieldByName("check").SetAsInteger(1);
             q->Post();
             ui().AnswerTo("Confirma a geração do boleto do Título selecionado?", vcl::mrYes);
             F_Titulo_Receber_Novo->b_BoletoClick(nullptr);
             EXPECT_FALSE(d->DBEdit2->Enabled());
             Mostra(outro, [&](Detalhe& f) { confere(f, "outro"); });
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const double romaneio = Grava([](db::TQuery& t) {
            t.FieldByName("ORIGEM").SetAsString("T");
            t.FieldByName("SEQUENCIAL_ROMANEIO").SetAsFloat(4711);
            t.FieldByName("ID_ESPECIE_COBRANCA").SetAsFloat(1);
            t.FieldByName("CODIGO_BANCO").SetAsFloat(341);
            t.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(10);
            t.FieldByName("NUMERO_CONTA").SetAsString("1234");
        });
        c.roda(romaneio);
        Cria();
    }
}

// What a new title's exits switch off stays with that title: the next one
// shown gets its due date writable and its day's rate captioned again.
TEST_F(DetalheTitulo, TheDueDateAndTheDaysRateComeBackForTheNextTitle) {
    const double dolar = Grava([](db::TQuery& t) {
        t.FieldByName("ORIGEM").SetAsString("P");
        t.FieldByName("NUMERO_TITULO").SetAsString("D1");
        t.FieldByName("CODIGO_INDICE").SetAsFloat(2);
    });
    Mostra(0, [&](Detalhe& f) {
        ASSERT_EQ(q->State(), db::dsInsert);
        q->FieldByName("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(Hoje() + 5);
        q->FieldByName("CODIGO_INDICE").SetAsFloat(1);
        ui().Act([&] {
            f.DedureDBDateTimeEdit2Exit(nullptr);
            f.DBEdit13Exit(nullptr);
        });
        EXPECT_FALSE(f.DedureDBDateTimeEdit3->Enabled());
        EXPECT_FALSE(f.Label_CotacaoDia->Visible());
    });
    Mostra(dolar, [&](Detalhe& f) {
        EXPECT_TRUE(f.DedureDBDateTimeEdit3->Enabled());
        EXPECT_TRUE(f.pnCotacaoDia->Visible());
        EXPECT_TRUE(f.Label_CotacaoDia->Visible());
        EXPECT_TRUE(f.DBText_CotacaoDia->Visible());
    });
}

// The account number resolved by how many accounts of the bank carry it,
// and the save's refusal of an account of another bank.
TEST_F(DetalheTitulo, AccountNumberResolvesByCountAndTheSaveRefusesAnotherBanksAccount) {
    Mostra(0, [&](Detalhe& f) {
        Digita(ui(), f.DBEdit27, "341", f.DBEdit17);
        EXPECT_EQ(q->FieldByName("NUMERO_CONTA").AsString(), "1234");  // the bank's default account
        // Two accounts share "5555": the search of the bank's accounts is
        // offered; cancelled, nothing stays.
        ui().OnModal<TF_PesquisaGlobal>("TF_PesquisaGlobal", [&](TF_PesquisaGlobal& p) {
            EXPECT_EQ(p.Query->RecordCount(), 3);
            ui().Click(p.B_Cancela);
        });
        Digita(ui(), f.DBEdit17, "5555", f.DBEdit4);
        EXPECT_TRUE(ui().Shown("Existem várias contas correntes com o número informado..\r Informe a conta corrente "
                               "desejada na pesquisa a seguir!"));
        EXPECT_TRUE(q->FieldByName("SEQUENCIAL_CONTA_CORRENTE").IsNull());
        EXPECT_TRUE(q->FieldByName("NUMERO_CONTA").IsNull());
        EXPECT_TRUE(q->FieldByName("NOME_CONTA_CORRENTE").IsNull());
        // One account: by its number.
        Digita(ui(), f.DBEdit17, "1234", f.DBEdit4);
        EXPECT_EQ(q->FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsInteger(), 10);
        EXPECT_EQ(q->FieldByName("NOME_CONTA_CORRENTE").AsString(), "ITAU COBRANCA");
        // None at this bank: still by number alone, and the save refuses it.
        Digita(ui(), f.DBEdit17, "7777", f.DBEdit4);
        EXPECT_EQ(q->FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsInteger(), 20);
        Digita(ui(), f.DBEdit2, "101", f.DBEdit3);
        Digita(ui(), f.DBEdit3, "3101", f.DBEdit1);
        Digita(ui(), f.DBEdit1, "C-1", f.DBEdit4);
        q->FieldByName("DATA_VENCIMENTO").SetAsDateTime(Hoje() + 10);
        Digita(ui(), f.DBEdit4, "250", f.DBEdit5);
        ui().ClearLog();
        ui().Click(f.B_Grava);
        EXPECT_TRUE(ui().Shown("Conta corrente inválida ou não pertence ao banco informado!"));
        EXPECT_TRUE(f.Showing());
        EXPECT_EQ(q->State(), db::dsInsert);
        EXPECT_TRUE(q->FieldByName("SEQUENCIAL_CONTA_CORRENTE").IsNull());
        EXPECT_EQ(q->FieldByName("NUMERO_TITULO").AsString(), "C-1");
        EXPECT_TRUE(f.PesquisarConta);
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER").AsInteger(), 0);
}

TEST_F(DetalheTitulo, ExitsRefuseWhatCannotBeUsed) {
    Mostra(0, [&](Detalhe& f) {
        // An inactive customer: its message, the exit aborted.
        q->FieldByName("CODIGO_CLIENTE").SetAsFloat(102);
        EXPECT_THROW(f.DBEdit2Exit(f.DBEdit2), rtl::EAbort);
        EXPECT_TRUE(ui().Shown("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
        EXPECT_TRUE(q->FieldByName("CODIGO_CEDENTE").IsNull());
        // A customer without entity: the conversion error of the empty entity.
        q->FieldByName("CODIGO_CLIENTE").SetAsFloat(103);
        EXPECT_THROW(f.DBEdit2Exit(f.DBEdit2), rtl::EConvertError);
        // The commitment's checks, each sending the focus back.
        struct Caso {
            int empenho;
            const char* mensagem;
        } casos[] = {{3102, "Empenho Desativado!!"}, {3103, "Empenho não ativado para Financeiro!!"},
                     {9999, "Empenho Desativado!!"}};
        for (const Caso& c : casos) {
            ui().ClearLog();
            ASSERT_TRUE(ui().Focus(f.DBEdit3));
            q->FieldByName("CODIGO_EMPENHO").SetAsFloat(c.empenho);
            EXPECT_THROW(f.DBEdit3Exit(f.DBEdit3), rtl::EAbort);
            EXPECT_TRUE(ui().Shown(c.mensagem)) << c.empenho;
            EXPECT_EQ(f.ActiveControl(), f.DBEdit3);
        }
        // A collection species emptied reads "< Todos >"; another type opens bank and charges.
        q->FieldByName("ID_ESPECIE_COBRANCA").Clear();
        f.DBEdit8Exit(f.DBEdit8);
        EXPECT_EQ(q->FieldByName("DESCRICAO_ESPECIE_COBRANCA").AsString(), "< Todos >");
        q->FieldByName("ID_ESPECIE_COBRANCA").SetAsFloat(2);
        f.DBEdit8Exit(f.DBEdit8);
        EXPECT_TRUE(f.DBEdit27->Enabled());
        EXPECT_EQ(f.mora, 0);
        // F3 presses the lookup only when its button is enabled.
        q->FieldByName("CODIGO_EMPENHO").SetAsFloat(3101);
        f.b_banco->SetEnabled(false);
        ASSERT_TRUE(ui().Focus(f.DBEdit27));
        EXPECT_TRUE(ui().Press(vcl::VK_F3));
    });
}

TEST_F(DetalheTitulo, UnifiedChartRefusesASyntheticAccountAndSetsTheCostObject) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1");
    erp.Script(R"(
INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (1, 1, '3101', 'VENDAS', 1);
INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (2, 1, '3102', 'ANTIGO', 1);
INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO, CODIGO_CONTA_PAI) VALUES (3, 1, '31021', 'FILHA', 0, 2);
INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (4, 1, '3103', 'CONTABIL', 0);
INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (50, 'ABATE', 1);
INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (51, 'DESOSSA', 0);
INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (ID_CONTA_CONTABIL_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (1, 1, 50)
)");
    Mostra(0, [&](Detalhe& f) {
        EXPECT_EQ(f.Label_Empenho->Caption(), "Conta Contábil");
        // A centre of cost with one cost object: filled and locked.
        q->FieldByName("CODIGO_EMPENHO").SetAsFloat(3101);
        f.DBEdit3Exit(f.DBEdit3);
        EXPECT_EQ(q->FieldByName("CODIGO_OBJETO_CUSTO").AsInteger(), 50);
        EXPECT_EQ(q->FieldByName("DESCRICAO_OBJETO_CUSTO").AsString(), "ABATE");
        EXPECT_TRUE(f.DBEdit15->ReadOnly);
        EXPECT_FALSE(f.b_objeto_custo->Enabled());
        // A centre of cost without cost objects: open.
        f.verifica_conta_contabil(3102);
        EXPECT_FALSE(f.DBEdit15->ReadOnly);
        EXPECT_TRUE(f.b_objeto_custo->Enabled());
        // A synthetic account is refused by its number.
        q->FieldByName("CODIGO_EMPENHO").SetAsFloat(3102);
        EXPECT_THROW(f.DBEdit3Exit(f.DBEdit3), rtl::EAbort);
        EXPECT_TRUE(ui().Shown("Não pode haver lançamentos para conta 3102 porque ela não é do Ultimo Nível"));
        // Without a centre of cost the cost object is cleared and locked.
        f.verifica_conta_contabil(3103);
        EXPECT_TRUE(q->FieldByName("CODIGO_OBJETO_CUSTO").IsNull());
        EXPECT_TRUE(f.DBEdit15->ReadOnly);
        // An inactive cost object.
        q->FieldByName("CODIGO_OBJETO_CUSTO").SetAsFloat(51);
        EXPECT_THROW(f.DBEdit15Exit(f.DBEdit15), rtl::EAbort);
        EXPECT_TRUE(ui().Shown("Objeto de Custo Desativado!!"));
    });
}

// A bank that works through another's account: the title moves to that
// account and keeps the chosen one as its correspondent; a second save of
// the unchanged title keeps them.
TEST_F(DetalheTitulo, CorrespondentBankMovesTheTitleAndASecondSaveKeepsIt) {
    const double chave = Grava([](db::TQuery& t) {
        t.FieldByName("CODIGO_BANCO").SetAsFloat(999);
        t.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(30);
        t.FieldByName("NUMERO_CONTA").SetAsString("9090");
        t.FieldByName("ORIGEM").SetAsString("T");
    });
    auto confere = [&] {
        EXPECT_EQ(Titulo("CODIGO_BANCO", chave).AsInteger(), 341);
        EXPECT_EQ(Titulo("SEQUENCIAL_CONTA_CORRENTE", chave).AsInteger(), 10);
        EXPECT_EQ(Titulo("BANCO_CORRESPONDENTE", chave).AsInteger(), 999);
        EXPECT_EQ(Titulo("SEQ_CONTA_CORRESPONDENTE", chave).AsInteger(), 30);
    };
    confere();
    Mostra(chave, [&](Detalhe& f) {
        EXPECT_TRUE(f.Panel8->Visible());
        EXPECT_EQ(q->FieldByName("NUMERO_CONTA").AsString(), "1234");
        EXPECT_EQ(q->FieldByName("NUMERO_CONTA_CORRES").AsString(), "9090");
        q->FieldByName("OBSERVACAO").SetAsString("SEGUNDA");
        ui().Click(f.B_Grava);
        EXPECT_FALSE(f.Showing());
    });
    confere();
    EXPECT_EQ(Titulo("OBSERVACAO", chave).AsString(), "SEGUNDA");
}

TEST_F(DetalheTitulo, SaveRefusesAnAccountOfAnotherCompanyOrNotInUse) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET UTILIZA_EMPRESA_LOCAL = 1");
    struct Caso {
        std::function<void(db::TQuery&)> conta;
        const char* mensagem;
    } casos[] = {
        {[](db::TQuery& t) {
             t.FieldByName("CODIGO_BANCO").SetAsFloat(341);
             t.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(12);
             t.FieldByName("NUMERO_CONTA").SetAsString("5555");
         },
         "A Conta Corrente informada pertence a outra empresa. Por favor verifique!"},
        {[](db::TQuery& t) {
             t.FieldByName("CODIGO_BANCO").SetAsFloat(341);
             t.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(31);
             t.FieldByName("BANCO_CORRESPONDENTE").SetAsFloat(999);
         },
         "Número da conta inválido! Verifique!"},
    };
    for (const Caso& c : casos) {
        ui().ClearLog();
        Mostra(0, [&](Detalhe& f) {
            q->FieldByName("CODIGO_CLIENTE").SetAsFloat(101);
            q->FieldByName("CODIGO_EMPENHO").SetAsFloat(3101);
            q->FieldByName("NUMERO_TITULO").SetAsString("E-1");
            q->FieldByName("VALOR").SetAsFloat(10);
            q->FieldByName("DATA_VENCIMENTO").SetAsDateTime(Hoje() + 3);
            c.conta(*q);
            ui().Click(f.B_Grava);
            EXPECT_TRUE(ui().Shown(c.mensagem)) << c.mensagem;
            EXPECT_TRUE(f.Showing());
            EXPECT_TRUE(q->FieldByName("SEQUENCIAL_CONTA_CORRENTE").IsNull());
            EXPECT_EQ(q->FieldByName("NUMERO_TITULO").AsString(), "E-1");
        });
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER").AsInteger(), 0);
}

// The instruction dialog's commit hook re-reads the title: the browse row
// takes the database's values, stays in edit with nothing pending, and the
// only write is one row of key list 43; the modify statement comes back,
// also when the refresh fails.
TEST_F(DetalheTitulo, TitleRefreshMarksTheRowStoredWithOneKeyListRow) {
    const double chave = Grava([](db::TQuery& t) { t.FieldByName("ORIGEM").SetAsString("T"); });
    Abre(chave);
    q->Edit();
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET OBSERVACAO = 'DO BANCO'");
    Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (43, 7)");
    const std::string modifica = F_Titulo_Receber_Novo->Upd_Titulo_Receber->ModifySQL().Text();
    erp.Database().StartTransaction();
    U_Titulo_Receber_Novo_Detalhe::RecarregaTituloReceber(false);
    erp.Database().Commit();
    EXPECT_EQ(q->State(), db::dsEdit);
    EXPECT_EQ(q->FieldByName("OBSERVACAO").AsString(), "DO BANCO");
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(Rows("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 43"), testsupport::RowSet{{Variant(1)}});
    EXPECT_EQ(F_Titulo_Receber_Novo->Upd_Titulo_Receber->ModifySQL().Text(), modifica);
    // A column the browse lacks fails the refresh; the statement is back.
    Exec("ALTER TABLE KORVA_FIN.TITULO_RECEBER ADD (COLUNA_NOVA NUMBER)");
    EXPECT_ANY_THROW(U_Titulo_Receber_Novo_Detalhe::RecarregaTituloReceber(false));
    EXPECT_EQ(F_Titulo_Receber_Novo->Upd_Titulo_Receber->ModifySQL().Text(), modifica);
    q->Cancel();
    q->CancelUpdates();
}

TEST_F(DetalheTitulo, UnauthorisedInvoiceBlocksTheSlipByMessageOrByException) {
    const double chave = Grava([](db::TQuery& t) { t.FieldByName("ORIGEM").SetAsString("T"); });
    const std::string c = std::to_string(int64_t(chave));
    erp.Script(R"(
INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SITUACAO) VALUES (70, 4512, 'E');
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, ID_NOTA_FISCAL) VALUES (80, 4512, 70)
)");
    // A title without an invoice passes.
    d->VerificaSituacaoNota(chave);
    Exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, SEQUENCIAL_TITULO_RECEBER, "
         "SEQUENCIAL_NOTA_SAIDA) VALUES (1, " + c + ", 80)");
    EXPECT_THROW(d->VerificaSituacaoNota(chave), rtl::EAbort);
    EXPECT_TRUE(ui().Shown("Só é possível visualizar o boleto se a Nota Fiscal 4512 estiver Autorizada! Por favor, verifique!"));
    d->ImpressaoBoletoPelaTelaTituloReceber = true;
    try {
        d->VerificaSituacaoNota(chave);
        ADD_FAILURE() << "no exception";
    } catch (const rtl::EAbort&) {
        ADD_FAILURE() << "silent abort";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Só é possível visualizar o boleto se a Nota Fiscal 4512 estiver Autorizada!");
    }
    Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A'");
    d->VerificaSituacaoNota(chave);
    // The title's document number is the invoice's.
    Mostra(chave, [&](Detalhe& f) { EXPECT_EQ(f.Q_Documento->FieldByName("NUMERO_DOCUMENTO").AsString(), "4512"); });
}


// "Atualizar" of the "Boleto" tab: the homologation refusal, the value
// changed by an instruction of a title with a slip, and the slip dialog
// opened with the value option locked by the sales parameter.
TEST_F(DetalheTitulo, AtualizarAbreODialogoDoBoletoDepoisDasRecusas) {
    const double chave = Grava([](db::TQuery& t) {
        t.FieldByName("ID_ESPECIE_COBRANCA").SetAsFloat(1);
        t.FieldByName("CODIGO_BANCO").SetAsFloat(341);
        t.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(10);
        t.FieldByName("NUMERO_CONTA").SetAsString("1234");
    });
    const std::string c = std::to_string(int64_t(chave));
    const double conta = Titulo("SEQUENCIAL_CONTA_CORRENTE", chave).AsFloat();
    ASSERT_GT(conta, 0);
    int dialogos = 0;
    bool travado = false;
    ui().OnModal<TF_Titulo_Receber_Novo_Detalhe_Boleto>("TF_Titulo_Receber_Novo_Detalhe_Boleto",
                                                        [&](TF_Titulo_Receber_Novo_Detalhe_Boleto& b) {
                                                            ++dialogos;
                                                            travado = !b.rdgValorDocumento->Enabled();
                                                            EXPECT_EQ(F_Titulo_Receber_Novo_Detalhe_Boleto, &b);
                                                            EXPECT_EQ(b.SequencialTitulo, chave);
                                                            ui().Click(b.B_Sair);
                                                        });
    auto atualiza = [&](Detalhe& f) {
        f.PageControl1->SetActivePage(f.TabBoleto);
        f.PageControl1Change(nullptr);
        ASSERT_TRUE(f.btnNovoBoleto->Enabled());
        ui().Click(f.btnNovoBoleto);
    };
    // "Visualiza" without a slip offers to generate one: No does nothing,
    // Yes presses "Atualizar"
    auto visualiza = [&](Detalhe& f) {
        f.PageControl1->SetActivePage(f.TabBoleto);
        f.PageControl1Change(nullptr);
        ui().Click(f.btnVisualizaBoleto);
    };
    ui().AnswerTo("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?", vcl::mrNo);
    Mostra(chave, visualiza);
    EXPECT_FALSE(ui().Shown("Não está homologada"));
    ui().AnswerTo("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?", vcl::mrYes);
    Mostra(chave, visualiza);
    EXPECT_TRUE(ui().Shown("Não está homologada a impressão de boleto para a conta"));
    ui().ClearLog();

    // not certified for the account and species: the check's warning, no dialog
    Mostra(chave, atualiza);
    EXPECT_TRUE(ui().Shown("Não está homologada a impressão de boleto para a conta"));
    EXPECT_EQ(dialogos, 0);

    Exec("INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO) "
         "VALUES (1, 1, " + std::to_string(int64_t(conta)) + ", 1)");
    for (int desconto : {0, 1}) {
        Exec("DELETE FROM KORVA_VEN.PARAMETROS");
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, DESCONTO_ABATIMENTO_BOLETO) VALUES (1, " +
             std::to_string(desconto) + ")");
        Mostra(chave, atualiza);
        EXPECT_EQ(travado, desconto == 1) << desconto;
    }
    EXPECT_EQ(dialogos, 2);
    EXPECT_EQ(F_Titulo_Receber_Novo_Detalhe_Boleto, nullptr);

    // a slip stored and an instruction that changed the title's value
    erp.Script(R"(
INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, TIPO_COMPLEMENTO, ATUALIZA_TITULO) VALUES (77, 'ABATIMENTO', 'V', 'N', 1)
)");
    Exec("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, COMPLEMENTO) VALUES (" +
         c + ", 77, '10')");
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, "
         "ORIGEM, DATA_CRIACAO) VALUES (1, " + c + ", 'b.pdf', 'M', SYSDATE)");
    Mostra(chave, atualiza);
    EXPECT_TRUE(ui().Shown("Operação não permitida porque o valor original do título já foi modificado. Por favor "
                           "utilize a opção Substituir ou Complementar!"));
    EXPECT_EQ(dialogos, 2);
}

// A card-paid title keeps "Atualizar" disabled, yet accepting the offer to
// generate a slip from "Visualiza" or "Envia" still stores the pending edit.
TEST_F(DetalheTitulo, CardPaidTitleWithoutSlipStoresTheEditWhenTheOfferIsAccepted) {
    const double chave = Grava();
    // the card operator's authorisation, written by its integration
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SUPPLIER_CODIGO_AUTORIZACAO = 'AUT-55' WHERE SEQUENCIAL_TITULO_RECEBER = " +
         std::to_string(int64_t(chave)));
    ui().AnswerAlways("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?", vcl::mrYes);
    struct Caso {
        vcl::TSpeedButton* Detalhe::*botao;
        const char* numero;
    };
    for (const Caso& c : {Caso{&Detalhe::btnVisualizaBoleto, "T1-VIS"}, {&Detalhe::btnEnvia, "T1-ENV"}}) {
        SCOPED_TRACE(c.numero);
        Mostra(chave, [&](Detalhe& f) {
            ui().SelectPage(f.PageControl1, f.TabBoleto);
            ASSERT_FALSE(f.btnNovoBoleto->Enabled());
            ASSERT_TRUE((f.*c.botao)->Enabled());
            q->FieldByName("NUMERO_TITULO").SetAsString(c.numero);
            ui().Click(f.*c.botao);
            EXPECT_TRUE(ui().Shown("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?"));
        });
        EXPECT_EQ(Titulo("NUMERO_TITULO", chave).AsString(), c.numero);
    }
    EXPECT_FALSE(ui().Shown("Não está homologada"));
}

// "Envia": without a slip the offer to generate one; with one, the
// notification screen for the title's customer with the newest slip
// attached and the company's slip text, stored by "&Enviar".
TEST_F(DetalheTitulo, EnviaAbreANotificacaoComOBoletoAnexado) {
    erp.Script(R"(
INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (901, 101, 'fin@boacarne.com.br', 'FI');
INSERT INTO KORVA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, REMETENTE_DEFAULT) VALUES (1, 'cobranca@frigoum.com.br');
INSERT INTO KORVA.AUTO_TEXTO (ID_AUTO_TEXTO, ASSUNTO, MENSAGEM, ID_PROCESSO_NOTIFICACAO) VALUES (5, 'Boleto <TITULO_NUMERO_NOTA>', 'Prezado <CLIENTE_RAZAO_SOCIAL>, segue o boleto <LISTA_ANEXO>.', 1);
UPDATE KORVA_FIN.PARAMETROS SET ENVIAR_EMAIL_BOLETO = 1, ID_AUTO_TEXTO = 5 WHERE CODIGO_EMPRESA = 1
)");
    const double chave = Grava([](db::TQuery& t) {
        t.FieldByName("ID_ESPECIE_COBRANCA").SetAsFloat(1);
        t.FieldByName("CODIGO_BANCO").SetAsFloat(341);
        t.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(10);
        t.FieldByName("NUMERO_CONTA").SetAsString("1234");
    });
    auto envia = [&](Detalhe& f) {
        f.PageControl1->SetActivePage(f.TabBoleto);
        f.PageControl1Change(nullptr);
        ASSERT_TRUE(f.btnEnvia->Enabled());
        ui().Click(f.btnEnvia);
    };
    ui().AnswerTo("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?", vcl::mrNo);
    Mostra(chave, envia);
    EXPECT_TRUE(ui().Shown("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?"));

    // the slip as the slip engine stores it
    const std::string pdf = (std::filesystem::temp_directory_path() /
                             ("boleto_envia_" + std::to_string(::getpid()) + ".pdf")).string();
    rtl::WriteFileText(pdf, "%PDF-1.4 boleto");
    GuardaBoleto(pdf, 100, chave);
    std::remove(pdf.c_str());
    const std::string nome = rtl::ExtractFileName(pdf);

    ui().AnswerTo("Deseja Gerar Notificação para o Título Selecionado?", vcl::mrNo);
    Mostra(chave, envia);
    int telas = 0;
    ui().OnModal<TF_Notify>("F_Notify", [&](TF_Notify& n) {
        ++telas;
        EXPECT_EQ(n.Caption(), "Notificação");
        EXPECT_TRUE(n.pnlAnexo->Visible());
        ASSERT_EQ(n.lvAnexos->Items.Count(), 1);
        EXPECT_EQ(n.lvAnexos->Items[0]->Caption, nome);
        EXPECT_EQ(n.lvAnexos->Items[0]->SubItems[0], "15 bytes");
        EXPECT_EQ(n.edtAssunto->Text(), "Boleto <TITULO_NUMERO_NOTA>");
        ui().AnswerTo("Deseja Enviar as Notificações?", vcl::mrYes);
        ui().Click(n.btnEnviar);
    });
    ui().AnswerTo("Deseja Gerar Notificação para o Título Selecionado?", vcl::mrYes);
    Mostra(chave, envia);
    EXPECT_EQ(telas, 1);
    EXPECT_TRUE(ui().Shown("Notificações Geradas com Sucesso!"));
    const auto linhas = Rows("SELECT CHAVE, TABELA, DESTINATARIO, ASSUNTO, MENSAGEM, CODIGO_EMPRESA FROM KORVA.NOTIFICACAO");
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0][0].AsString(), "101");
    EXPECT_EQ(linhas[0][1].AsString(), "KORVA_VEN.ENTIDADE");
    EXPECT_EQ(linhas[0][2].AsString(), "fin@boacarne.com.br");
    EXPECT_EQ(linhas[0][3].AsString(), "Boleto ");
    EXPECT_EQ(linhas[0][4].AsString(), "Prezado ACOUGUE BOA CARNE, segue o boleto " + nome + ".\r\n");
    EXPECT_EQ(linhas[0][5].AsString(), "1");
    EXPECT_EQ(Scalar("SELECT NOME_ARQUIVO FROM KORVA.NOTIFICACAO_ANEXO").AsString(), nome);
    EXPECT_EQ(Scalar("SELECT ANEXO FROM KORVA.NOTIFICACAO_ANEXO").AsBytes().size(), 15u);
}

// A title whose slip the bank was told to withdraw: without receipts only a
// substitute; the dialog proposes the next free instalment and today's date
// for a past due date, the package makes the new title and its conversion
// (the source settled by it), "&Desfazer" takes it back; a title born so
// gets neither.
TEST_F(DetalheTitulo, SubstitutoGeraOTituloPelaConversaoEDesfaz) {
    erp.Script(R"(
INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (9, 'PEDIDO DE BAIXA');
INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, CODIGO_INSTRUCAO_CANCELAMENTO) VALUES (1, 9);
INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (50, 'CONVERSAO', 'V', 1)
)");
    auto titulo = [&](const char* numero, int dias) {
        return Grava([&](db::TQuery& t) {
            t.FieldByName("NUMERO_TITULO").SetAsString(numero);
            Cobranca(t);
            t.FieldByName("DATA_VENCIMENTO").SetAsDateTime(Hoje() + dias);
            t.FieldByName("MULTA").SetAsFloat(2);
            t.FieldByName("MORA_DIARIA").SetAsFloat(0.5);
        });
    };
    const double chave = titulo("100/2", -5);
    const double seguinte = titulo("100/3", 10);
    const std::string c = std::to_string(int64_t(chave));
    Exec("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA) VALUES (" + c + ", 9)");
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, "
         "ORIGEM, DATA_CRIACAO) VALUES (1, " + c + ", 'b.pdf', 'M', SYSDATE)");
    const double atualizado =
        Scalar("SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(" + c + ") FROM DUAL").AsFloat();
    ASSERT_GT(atualizado, 100);

    auto aba = [&](Detalhe& f, vcl::TSpeedButton* Detalhe::*botao) {
        f.PageControl1->SetActivePage(f.TabBoleto);
        f.PageControl1Change(nullptr);
        ui().Click(f.*botao);
    };
    Mostra(chave, [&](Detalhe& f) { aba(f, &Detalhe::btnComplementar); });
    EXPECT_TRUE(ui().Shown("Operação não permitida porque o título não possui histórico de recebimento! Por favor "
                           "utilize a opção Substituir!"));

    double novo = 0;
    int dialogos = 0;
    ui().OnModal<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(
        "TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar", [&](TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar& b) {
            ++dialogos;
            EXPECT_EQ(b.Caption(), "Título a Receber Detalhe - Boleto Substituto");
            EXPECT_EQ(b.v_origem_processo, "S");
            EXPECT_EQ(b.edtTitulo->Text(), "100/4");
            EXPECT_EQ(b.edtDataVencimento->Date(), Hoje());
            EXPECT_EQ(b.edtBanco->Text(), "341");
            EXPECT_FALSE(b.b_imprime->Enabled());
            ui().Click(b.B_Gravar);
            ASSERT_EQ(b.B_Gravar->Caption(), "&Desfazer");
            novo = Scalar("SELECT MAX(SEQUENCIAL_TITULO_DESTINO) FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER WHERE ORIGEM = 'B'")
                       .AsFloat();
            EXPECT_TRUE(ui().Shown("Conversão realizada com sucesso! Gerado a Chave " + std::to_string(int64_t(novo))));
            EXPECT_EQ(Titulo("NUMERO_TITULO", novo).AsString(), "100/4");
            EXPECT_NEAR(Titulo("VALOR", novo).AsFloat(), atualizado, 0.001);
            EXPECT_EQ(Titulo("SEQUENCIAL_TITULO_ANTERIOR", novo).AsFloat(), chave);
            EXPECT_NEAR(Scalar("SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(" + c + ") FROM DUAL").AsFloat(), 0, 0.001);
            // undone: nothing of it left, the source open again
            ui().AnswerTo("Deseja realmente desfazer a Conversão do Título?", vcl::mrYes);
            ui().Click(b.B_Gravar);
            EXPECT_TRUE(ui().Shown("Conversão desfeita com sucesso!"));
            EXPECT_EQ(b.B_Gravar->Caption(), "&Gravar");
            EXPECT_TRUE(Titulo("NUMERO_TITULO", novo).IsNull());
            EXPECT_NEAR(Scalar("SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(" + c + ") FROM DUAL").AsFloat(), 100,
                        0.001);
            // An older conversion of the source (its settlement reversed)
            // does not stand for the title generated now.
            Exec("INSERT INTO KORVA_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA) VALUES (1, SYSDATE - 30)");
            for (const std::string& item : {"1, " + c + ", NULL", "2, NULL, " + std::to_string(int64_t(seguinte))})
                Exec("INSERT INTO KORVA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM, "
                     "SEQUENCIAL_TITULO_DESTINO, SEQUENCIAL_CONVERSAO) VALUES (" + item + ", 1)");
            Exec("DELETE FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = " + c);
            ui().Click(b.B_Gravar);
            novo = Scalar("SELECT MAX(SEQUENCIAL_TITULO_DESTINO) FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER WHERE ORIGEM = 'B'")
                       .AsFloat();
            EXPECT_TRUE(ui().Shown("Conversão realizada com sucesso! Gerado a Chave " + std::to_string(int64_t(novo))));
            EXPECT_EQ(b.Q_TituloReceberGerado->FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat(), novo);
            ui().Click(b.B_Sair);
        });
    Mostra(chave, [&](Detalhe& f) { aba(f, &Detalhe::btnSubstituirBoleto); });
    ASSERT_EQ(dialogos, 1);
    ASSERT_GT(novo, 0);
    EXPECT_EQ(F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar, nullptr);

    // the source now has the conversion's receipt; the new title was born of a slip
    Mostra(chave, [&](Detalhe& f) { aba(f, &Detalhe::btnSubstituirBoleto); });
    EXPECT_TRUE(ui().Shown("Operação não permitida porque o título já possui histórico de recebimento. Por favor "
                           "utilize a opção Complementar!"));
    const std::string n = std::to_string(int64_t(novo));
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, "
         "ORIGEM, DATA_CRIACAO) VALUES (2, " + n + ", 'c.pdf', 'M', SYSDATE)");
    Mostra(novo, [&](Detalhe& f) { aba(f, &Detalhe::btnComplementar); });
    EXPECT_TRUE(ui().Shown("Não é permitido gerar um Boleto Complementar de um Título que foi originado de um Boleto "
                           "Substituto ou Complementar! "));
    EXPECT_EQ(dialogos, 1);
}

// The browse's slip run over its ticked titles: what each title lacks is
// recorded against it and the run goes on; the slip dialog opens once, for
// the first good title, and the later ones are pressed with its answers;
// a title with receipts ends the run.
TEST_F(DetalheTitulo, LoteDeBoletosRegistraOQueFaltaEMostraODialogoUmaVez) {
    // The slips made are handed to a viewer that starts.
    rtl::TFinally restaura([antes = foundation_detail::IniciaPrograma()] { foundation_detail::IniciaPrograma() = antes; });
    foundation_detail::IniciaPrograma() = [](const std::vector<std::string>&) { return true; };
    auto titulo = [&](const char* numero, double especie, double conta) {
        return Grava([&](db::TQuery& t) {
            t.FieldByName("NUMERO_TITULO").SetAsString(numero);
            t.FieldByName("ID_ESPECIE_COBRANCA").SetAsFloat(especie);
            if (especie != 2) t.FieldByName("CODIGO_BANCO").SetAsFloat(341);
            if (conta > 0) {
                t.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(conta);
                t.FieldByName("NUMERO_CONTA").SetAsString("1234");
            }
        });
    };
    Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_BANCO) "
         "VALUES (3, 'COBRANCA ITAU DOIS', 'CO', 341)");
    const double carteira = titulo("L1", 2, 0);
    const double semConta = titulo("L2", 1, 10);
    const double naoHomologada = titulo("L3", 3, 10);
    const double bom1 = titulo("L4", 1, 10);
    const double bom2 = titulo("L5", 1, 10);
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = NULL WHERE SEQUENCIAL_TITULO_RECEBER = " +
         std::to_string(int64_t(semConta)));
    Exec("INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, "
         "HOMOLOGADO) VALUES (1, 1, 10, 1)");
    auto inconsistencia = [&](double chave) {
        return rtl::VarToStr(Scalar("SELECT MAX(MENSAGEM) FROM KORVA_FIN.TITULO_RECEB_INCONSISTENCIA "
                                    "WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(int64_t(chave))));
    };
    auto lote = [&] {
        Abre(0);
        F_Titulo_Receber_Novo->btnSelecionarTodosClick(nullptr);
        d->ImpressaoBoletoPelaTelaTituloReceber = true;
        d->btnNovoBoletoClick(nullptr);
        d->ImpressaoBoletoPelaTelaTituloReceber = false;
    };
    std::vector<double> mostrados;
    ui().OnModal<TF_Titulo_Receber_Novo_Detalhe_Boleto>("TF_Titulo_Receber_Novo_Detalhe_Boleto",
                                                        [&](TF_Titulo_Receber_Novo_Detalhe_Boleto& b) {
                                                            mostrados.push_back(b.SequencialTitulo);
                                                            ui().Click(b.B_Sair);
                                                        });
    lote();
    ASSERT_GE(q->RecordCount(), 5);
    EXPECT_EQ(inconsistencia(carteira),
              "Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!");
    EXPECT_EQ(inconsistencia(semConta), "Não foi informado a Conta Corrente no Título a Receber!");
    EXPECT_EQ(inconsistencia(naoHomologada),
              "ATENÇÃO: Não está homologada a impressão de boleto para a conta \" 1234 \", espécie de cobrança 00003 e "
              "não será possível a emissão do boleto, por favor, contacte o administrador do sistema!");
    EXPECT_TRUE(d->vErroHomologacao);
    EXPECT_EQ(inconsistencia(bom1), "");
    ASSERT_EQ(mostrados.size(), 1u);
    EXPECT_EQ(mostrados[0], bom1);
    EXPECT_EQ(F_Titulo_Receber_Novo_Detalhe_Boleto, nullptr);
    // the first title's dialog was left without a slip; the next one was
    // printed by the run with those answers
    auto boletos = [&](double chave) {
        return Scalar("SELECT COUNT(1) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = " +
                      std::to_string(int64_t(chave)))
            .AsFloat();
    };
    EXPECT_EQ(boletos(bom1), 0);
    EXPECT_EQ(boletos(bom2), 1);
    EXPECT_EQ(inconsistencia(bom2), "");

    // a title with a receipt ends the run before the titles after it
    Exec("INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (" +
         std::to_string(int64_t(naoHomologada)) + ", 10, 10, SYSDATE)");
    mostrados.clear();
    lote();
    EXPECT_TRUE(ui().Shown("Operação não permitida porque o título já possui histórico de recebimento."));
    EXPECT_TRUE(mostrados.empty());
}

// The "Serasa/PEFIN" tab's slip: refused while the remittance is open; once
// closed, printed from a temporary title that is gone afterwards, the slip
// stored on the item.
TEST_F(DetalheTitulo, BoletoSerasaUsaUmTituloTemporarioQueNaoFica) {
    const double chave = Grava([](db::TQuery& t) {
        t.FieldByName("ID_ESPECIE_COBRANCA").SetAsFloat(1);
        t.FieldByName("CODIGO_BANCO").SetAsFloat(341);
        t.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(10);
        t.FieldByName("NUMERO_CONTA").SetAsString("1234");
    });
    const std::string c = std::to_string(int64_t(chave));
    erp.Script(R"(
INSERT INTO KORVA_FIN.SERASA_PEFIN (ID_SERASA_PEFIN, CODIGO_EMPRESA, NUMERO_REMESSA) VALUES (1, 1, 77);
INSERT INTO KORVA_FIN.SERASA_PEFIN_ITEM (ID_SERASA_PEFIN_ITEM, ID_SERASA_PEFIN, INDICADOR_TIPO_COMUNICADO, CODIGO_EMPRESA, DATA_EMISSAO, DATA_VENCIMENTO, VALOR_BOLETO, ID_ESPECIE_COBRANCA, NUMERO_TITULO, DATA_BASE) VALUES (5, 1, 'B', 1, DATE '2026-12-01', DATE '2026-12-30', 130.5, 1, 'PEFIN-5', DATE '2026-12-19')
)");
    Exec("INSERT INTO KORVA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO (ID_SERASA_PEFIN_ITEM_DOCUMENTO, ID_SERASA_PEFIN_ITEM, "
         "SEQUENCIAL_TITULO_RECEBER) VALUES (1, 5, " + c + ")");
    const double titulos = Scalar("SELECT COUNT(1) FROM KORVA_FIN.TITULO_RECEBER").AsFloat();
    auto visualiza = [&](Detalhe& f) {
        f.PageControl1->SetActivePage(f.TabSerasa);
        f.PageControl1Change(nullptr);
        ASSERT_TRUE(f.btnVisualizaBoletoSerasa->Enabled());
        EXPECT_EQ(f.Q_OrigemSerasa->RecordCount(), 1);
        ui().Click(f.btnVisualizaBoletoSerasa);
    };
    Mostra(chave, visualiza);
    EXPECT_TRUE(ui().Shown("Atenção! Não é possivel visualizar o boleto pois a remessa 77 ainda não foi fechada. Por "
                           "favor, verifique!"));
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM KORVA_FIN.TITULO_RECEBER").AsFloat(), titulos);

    Exec("UPDATE KORVA_FIN.SERASA_PEFIN SET DATA_FECHAMENTO = SYSDATE, USUARIO_FECHAMENTO = 'KORVA'");
    ui().ClearLog();
    Mostra(chave, visualiza);
    EXPECT_EQ(ui().Failures(), std::vector<std::string>{});
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM KORVA_FIN.TITULO_RECEBER").AsFloat(), titulos);
    EXPECT_TRUE(Scalar("SELECT SEQUENCIAL_TITULO_GERADO FROM KORVA_FIN.SERASA_PEFIN_ITEM").IsNull());
    EXPECT_FALSE(Scalar("SELECT NOME_ARQUIVO FROM KORVA_FIN.SERASA_PEFIN_ITEM").IsNull());
    EXPECT_FALSE(erp.Database().InTransaction());
}

// The browse's "&Boleto": nothing ticked is refused; the question in the
// singular or plural; a run makes the missing slip through the dialog shown
// once, and of the titles that had slips the one of another kind gets its
// inconsistency while the other is printed again.
TEST_F(DetalheTitulo, BoletoDoNavegadorGeraOsNovosEReimprimeOsGuardados) {
    Exec("INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, "
         "HOMOLOGADO) VALUES (1, 1, 10, 1)");
    auto titulo = [&](const char* numero, double especie) {
        return Grava([&](db::TQuery& t) {
            t.FieldByName("NUMERO_TITULO").SetAsString(numero);
            t.FieldByName("ID_ESPECIE_COBRANCA").SetAsFloat(especie);
            t.FieldByName("CODIGO_BANCO").SetAsFloat(341);
            t.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(10);
            t.FieldByName("NUMERO_CONTA").SetAsString("1234");
        });
    };
    const double novo = titulo("B1", 1);
    const double guardado = titulo("B2", 1);
    const double carteira = titulo("B3", 2);
    int id = 0;
    for (double k : {guardado, carteira})
        Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, "
             "BOLETO_IMPRESSO, ORIGEM, DATA_CRIACAO) VALUES (" + std::to_string(++id) + ", " + std::to_string(int64_t(k)) +
             ", 'b.pdf', :B, 'M', SYSDATE)",
             {{"B", Variant(rtl::Bytes{'%', 'P', 'D', 'F'}), false}});
    // The workstation's spooler takes what the run prints.
    std::vector<std::string> impressos;
    rtl::TFinally restaura([antes = foundation_detail::IniciaPrograma()] { foundation_detail::IniciaPrograma() = antes; });
    foundation_detail::IniciaPrograma() = [&impressos](const std::vector<std::string>& a) {
        if (a.front() == "lp") impressos.push_back(std::filesystem::path(a.back()).filename().string());
        return true;
    };
    TF_Titulo_Receber_Novo& b = *F_Titulo_Receber_Novo;
    Abre(0);
    b.b_BoletoClick(nullptr);
    EXPECT_TRUE(ui().Shown("Nenhum título foi selecionado."));

    auto marca = [&](std::initializer_list<double> chaves) {
        for (double k : chaves) {
            ASSERT_TRUE(q->Locate("CHAVE", Variant(k)));
            q->Edit();
            q->FieldByName("check").SetAsInteger(1);
            q->Post();
        }
    };
    marca({novo});
    ui().AnswerTo("Confirma a geração do boleto do Título selecionado?", vcl::mrNo);
    b.b_BoletoClick(nullptr);
    Abre(0);
    marca({novo, guardado});
    ui().AnswerTo("Confirma a geração dos boletos dos Títulos selecionados?", vcl::mrNo);
    b.b_BoletoClick(nullptr);
    EXPECT_TRUE(ui().Unused().empty());

    std::vector<double> mostrados;
    int previas = 0;
    ui().OnModal("TF_Preview", [&](vcl::TCustomForm& p) {
        ++previas;
        p.Close();
    });
    ImprimeNoDialogoDeBoleto(mostrados);
    Abre(0);
    marca({novo, guardado, carteira});
    ui().AnswerTo("Confirma a geração dos boletos dos Títulos selecionados?", vcl::mrYes);
    b.b_BoletoClick(nullptr);
    EXPECT_EQ(mostrados, std::vector<double>{novo});
    // the dialog's choice (print) is the run's for the stored slip
    EXPECT_EQ(b.ImprimeVisualiza, "I");
    (void)previas;
    EXPECT_EQ(Conta("TITULO_RECEBER_BOLETO", novo), 1);
    EXPECT_EQ(Conta("TITULO_RECEBER_BOLETO", guardado), 1);
    EXPECT_EQ(Conta("TITULO_RECEB_INCONSISTENCIA", guardado), 0);
    EXPECT_EQ(std::count(impressos.begin(), impressos.end(), "b.pdf"), 1) << "the stored slip printed again";
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT MAX(MENSAGEM) FROM KORVA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE "
                                   "SEQUENCIAL_TITULO_RECEBER = " + std::to_string(int64_t(carteira)))),
              "Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!");
    // reopened with the run's outcome
    ASSERT_TRUE(q->Locate("CHAVE", Variant(novo)));
    EXPECT_EQ(q->FieldByName("GERADO").AsString(), "Sim");
    EXPECT_FALSE(d->ImpressaoBoletoPelaTelaTituloReceber);
}

// A ticked title the grid's filter hides stays out of the whole run: the
// question counts the titles shown and only they get slips, first when the
// shown one has none (the hidden one no longer gets one unasked), then when
// it has one (printed again, the hidden one still without).
TEST_F(DetalheTitulo, BoletoDoNavegadorDeixaDeForaOMarcadoQueOFiltroEsconde) {
    HomologaCobranca();
    const double escondido = TituloDeCobranca("F100");
    const double mostrado = TituloDeCobranca("F200");
    TF_Titulo_Receber_Novo& b = *F_Titulo_Receber_Novo;
    vcl::TcxGridDBBandedTableView* v = b.view_TituloReceber;
    // The clerk's tick, on the grid row that shows the title.
    auto marca = [&](const char* numero) {
        const int coluna = b.view_TituloReceberNUMERO_TITULO->Index();
        const std::vector<int>& linhas = v->RowRecords();
        for (int r = 0; r < int(linhas.size()); ++r)
            if (rtl::VarToStr(v->DataController.Values(linhas[size_t(r)], coluna)) == numero) {
                v->UserClickCell(r, b.view_TituloReceberCHECK);
                return;
            }
        ADD_FAILURE() << numero << " not shown";
    };
    auto filtra = [&](const char* numero) {
        v->DataController.Filter.Root.Clear();
        v->DataController.Filter.Root.AddItem(b.view_TituloReceberNUMERO_TITULO, vcl::foEqual, Variant(numero));
        v->DataController.Filter.SetActive(true);
    };
    std::vector<double> mostrados;
    ui().OnModal("TF_Preview", [](vcl::TCustomForm& p) { p.Close(); });
    ImprimeNoDialogoDeBoleto(mostrados);
    b.CB_OpcoesFiltragem->SetChecked(true);
    for (const bool mostradoTemBoleto : {false, true}) {
        SCOPED_TRACE(mostradoTemBoleto ? "o mostrado com boleto" : "o mostrado sem boleto");
        Abre(0);
        v->DataController.Filter.SetActive(false);
        marca("F100");
        filtra("F200");
        marca("F200");
        ASSERT_EQ(b.QuantidadeSelecionados(), 1);
        mostrados.clear();
        ui().ClearLog();
        ui().AnswerTo("Confirma a geração do boleto do Título selecionado?", vcl::mrYes);
        b.b_BoletoClick(nullptr);
        EXPECT_TRUE(ui().Unused().empty());
        EXPECT_EQ(b.BoletosNovos, mostradoTemBoleto ? 0 : 1);
        EXPECT_EQ(mostrados, std::vector<double>{mostrado});
        EXPECT_GE(Conta("TITULO_RECEBER_BOLETO", mostrado), 1);
        EXPECT_EQ(Conta("TITULO_RECEBER_BOLETO", escondido), 0);
        EXPECT_EQ(Conta("TITULO_RECEB_INCONSISTENCIA", escondido), 0);
    }
}

// A run whose titles with stored slips meet no viewer or spooler that
// starts: each of them gets the failure as its inconsistency, so the reopened
// list shows them as not done.
TEST_F(DetalheTitulo, BoletoDoNavegadorRegistraOsGuardadosQueNaoSeImprimem) {
    HomologaCobranca();
    TF_Titulo_Receber_Novo& b = *F_Titulo_Receber_Novo;
    auto lote = [&](std::initializer_list<double> chaves) {
        Abre(0);
        for (double k : chaves) {
            ASSERT_TRUE(q->Locate("CHAVE", Variant(k)));
            q->Edit();
            q->FieldByName("check").SetAsInteger(1);
            q->Post();
        }
        ui().AnswerTo("Confirma a geração dos boletos dos Títulos selecionados?", vcl::mrYes);
        b.b_BoletoClick(nullptr);
    };
    bool abre = true;
    rtl::TFinally restaura([antes = foundation_detail::IniciaPrograma()] { foundation_detail::IniciaPrograma() = antes; });
    foundation_detail::IniciaPrograma() = [&abre](const std::vector<std::string>&) { return abre; };
    std::vector<double> mostrados;
    ui().OnModal("TF_Preview", [](vcl::TCustomForm& p) { p.Close(); });
    ImprimeNoDialogoDeBoleto(mostrados);
    const double primeiro = TituloDeCobranca("G1");
    const double segundo = TituloDeCobranca("G2");
    lote({primeiro, segundo});
    ASSERT_EQ(Conta("TITULO_RECEBER_BOLETO", primeiro), 1);
    ASSERT_EQ(Conta("TITULO_RECEBER_BOLETO", segundo), 1);

    // a new title shows the dialog; the two stored slips follow its answers
    abre = false;
    const double novo = TituloDeCobranca("G3");
    lote({novo, primeiro, segundo});
    const std::string erro = "Erro Impressão de Boleto: não foi possível visualizar ou imprimir o boleto";
    for (double k : {primeiro, segundo}) {
        EXPECT_EQ(rtl::VarToStr(Scalar("SELECT MAX(MENSAGEM) FROM KORVA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE "
                                       "SEQUENCIAL_TITULO_RECEBER = " + std::to_string(int64_t(k)))),
                  erro);
        ASSERT_TRUE(q->Locate("CHAVE", Variant(k)));
        EXPECT_EQ(q->FieldByName("QTDE_INCONSISTENCIAS").AsInteger(), 1);
    }
}

// A manual title of a company that demands approval: sent (committed at
// once, the report kept as its attachment, the button and the situation
// painted), taken back, and refused while it awaits approval; an approved
// one asks the double-word question. Back in editing, a changed title is
// saved as "&Grava" saves it before it goes again, observation lines too.
TEST_F(DetalheTitulo, AprovacaoEnviaGuardaORelatorioERetorna) {
    Exec("UPDATE KORVA_FIN.PARAMETROS SET OBRIG_APROV_RECEBER_MANUAIS = 1");
    Exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_COOPERATIVA = 12");
    const double chave = Grava();
    const std::string c = std::to_string(int64_t(chave));
    const std::string inicial = rtl::VarToStr(Titulo("SITUACAO_APROVACAO", chave));
    ASSERT_TRUE(inicial.empty() || inicial == "P") << inicial;
    auto envia = [&](Detalhe& f) {
        ASSERT_TRUE(f.B_EnviarAprovacao->Visible());
        ui().Click(f.B_EnviarAprovacao);
    };
    ui().AnswerTo("Deseja Enviar para Aprovação o Título à Receber?", vcl::mrYes);
    std::string legenda;
    vcl::TColor fundo = 0;
    Mostra(chave, [&](Detalhe& f) {
        envia(f);
        legenda = f.B_EnviarAprovacao->Caption();
        fundo = f.pnlSituacaoAprovacao->Color;
    });
    EXPECT_EQ(Titulo("SITUACAO_APROVACAO", chave).AsString(), "N");
    EXPECT_EQ(legenda, "Retornar Edição");
    EXPECT_EQ(fundo, vcl::clYellow);
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM KORVA_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = " + c).AsFloat(), 1);
    const std::string pdf = rtl::VarToStr(Scalar(
        "SELECT NOME_RELATORIO FROM KORVA_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = " + c));
    EXPECT_EQ(pdf.rfind("TR" + c + "_", 0), 0u) << pdf;
    EXPECT_FALSE(rtl::FileExists(pdf));

    // awaiting approval: neither sent again nor taken back
    Mostra(chave, envia);
    EXPECT_TRUE(ui().Shown("Existem Solicitações Pendentes de Aprovação para este Título!"));

    // approved by the approvers: the question, then back to editing
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_RECEBER = " + c);
    ui().AnswerTo("Título a Receber já Aprovado! Deseja Deseja remover a aprovação?", vcl::mrYes);
    Mostra(chave, [&](Detalhe& f) {
        EXPECT_EQ(f.pnlSituacaoAprovacao->Color, 1023488);
        envia(f);
        legenda = f.B_EnviarAprovacao->Caption();
    });
    EXPECT_EQ(Titulo("SITUACAO_APROVACAO", chave).AsString(), "P");
    EXPECT_EQ(legenda, "Enviar Aprovação");
    EXPECT_TRUE(ui().Unused().empty());

    // editing again: an observation line and a new due date, then sent
    const rtl::TDateTime vencimento = Hoje() + 21;  // a Monday
    ui().AnswerTo("Deseja Enviar para Aprovação o Título à Receber?", vcl::mrYes);
    Mostra(chave, [&](Detalhe& f) {
        DigitaObservacao(f, "05", "100,00");
        Digita(ui(), f.DedureDBDateTimeEdit3, rtl::DateToStr(vencimento), f.DBEdit4);
        envia(f);
        legenda = f.B_EnviarAprovacao->Caption();
    });
    EXPECT_EQ(legenda, "Retornar Edição");
    EXPECT_EQ(Titulo("SITUACAO_APROVACAO", chave).AsString(), "N");
    EXPECT_EQ(rtl::DateOf(Titulo("DATA_VENCIMENTO", chave).AsDateTime()), vencimento);
    const std::string linhas = "FROM KORVA_FIN.TITULO_RECEBER_OBSERVACAO WHERE SEQUENCIAL_TITULO_RECEBER = " + c;
    EXPECT_EQ(Scalar("SELECT COUNT(1) " + linhas).AsInteger(), 1);
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT MAX(OBSERVACAO1) " + linhas)), "05");
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT MAX(OBSERVACAO4) " + linhas)), "100");
    EXPECT_TRUE(ui().Unused().empty());
}

// "G&erar Parcelas" on 1500/1 (separator "-"): two copies numbered with
// the next instalments, due 30 and 60 days after the original due date; a
// taken number stops the run with the earlier instalments kept. The browse
// then shows the last instalment made, or the title itself when none was.
TEST_F(DetalheTitulo, ParcelasCopiamOTituloComOsProximosNumeros) {
    Exec("UPDATE KORVA_FIN.PARAMETROS SET SEPARADOR_SUFIXO_PARCELA = '-'");
    std::string mostrado;
    auto gera = [&](const char* numero, const char* parcelas, bool semCliente = false) {
        ui().OnModal<TF_GerarParcelasContasReceber>("TF_GerarParcelasContasReceber", [&](TF_GerarParcelasContasReceber& p) {
            EXPECT_EQ(p.Edit1->Text(), "1");
            EXPECT_EQ(p.DedureRadioGroup1->ItemIndex(), 1);
            EXPECT_EQ(p.Label7->Caption(), "100,00");
            p.Edit1->SetText(parcelas);
            ui().AnswerTo("Confirma a criação das parcelas?", vcl::mrYes);
            ui().Click(p.B_OK);
            ui().Click(p.B_Sair);
        });
        // a new title typed on "&Novo", its instalments made before leaving
        Mostra(0, [&](Detalhe& f) {
            PreencheParcelado(*f.MainTable, numero);
            if (semCliente) {
                // a title of its commitment alone
                f.MainTable->FieldByName("CODIGO_CLIENTE").Clear();
                f.MainTable->FieldByName("RAZAO_SOCIAL_CLIENTE").Clear();
            }
            ASSERT_TRUE(ui().Click(f.b_parcela));
            EXPECT_EQ(f.gerou_parcela, 1);
            mostrado = q->IsEmpty() ? std::string("(vazio)") : q->FieldByName("NUMERO_TITULO").AsString();
        });
    };
    gera("1500/1", "2");
    EXPECT_TRUE(ui().Shown("Parcelas geradas com sucesso !"));
    EXPECT_EQ(mostrado, "1500-3");
    auto vencimento = [&](const char* numero) {
        return Scalar(std::string("SELECT DATA_VENCIMENTO FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '") + numero + "'");
    };
    ASSERT_FALSE(vencimento("1500-2").IsNull());
    EXPECT_EQ(rtl::DateOf(vencimento("1500-2").AsDateTime()), Hoje() + 40);
    EXPECT_EQ(rtl::DateOf(vencimento("1500-3").AsDateTime()), Hoje() + 70);
    EXPECT_EQ(Scalar("SELECT VALOR FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '1500-3'").AsFloat(), 100);

    // another title numbered 1500/1 of the same day: its second instalment is taken
    ui().ClearLog();
    gera("1500/1", "3");
    EXPECT_TRUE(ui().Shown("Operação não permitida! Já existe um título a receber com este mesmo número"));
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE '1500%'").AsFloat(), 4);
    EXPECT_EQ(mostrado, "1500/1");

    // the company's instalment format pads the instalment as the title's own does
    Exec("UPDATE KORVA_FIN.PARAMETROS SET FORMATO_SUFIXO_PARCELA = '00'");
    ui().ClearLog();
    gera("1500-01", "2");
    EXPECT_TRUE(ui().Shown("Parcelas geradas com sucesso !"));
    EXPECT_EQ(mostrado, "1500-03");
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO IN ('1500-02', '1500-03')")
                  .AsFloat(),
              2);
    Exec("UPDATE KORVA_FIN.PARAMETROS SET FORMATO_SUFIXO_PARCELA = NULL");

    // a title numbered 1500/0: its first instalment 1500-1 is free, 1500-2 is taken
    ui().ClearLog();
    gera("1500/0", "3");
    EXPECT_TRUE(ui().Shown("Operação não permitida! Já existe um título a receber com este mesmo número"));
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '1500-1'").AsFloat(), 1);
    EXPECT_EQ(mostrado, "1500-1");

    // titles of a commitment without a customer: no customer is the same customer
    ui().ClearLog();
    gera("1600/1", "2", true);
    EXPECT_TRUE(ui().Shown("Parcelas geradas com sucesso !"));
    ui().ClearLog();
    gera("1600/1", "2", true);
    EXPECT_TRUE(ui().Shown("Operação não permitida! Já existe um título a receber com este mesmo número"));
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '1600-2'").AsFloat(), 1);
}

// Closing after instalments resets the browse's search to "Numero Titulo"
// "Contendo" with the text box, whatever field was chosen before.
TEST_F(DetalheTitulo, AfterInstalmentsTheBrowseSearchIsBackToNumberContaining) {
    TF_Titulo_Receber_Novo& b = *F_Titulo_Receber_Novo;
    for (const char* campo : {"Chave", "Data Vencimento (Período)"}) {
        // chosen as the clerk does, on the hidden browse
        b.ComboBox1->SetItemIndex(b.ComboBox1->Items.IndexOf(campo));
        b.ComboBox1Change(b.ComboBox1);
        ASSERT_NE(b.ComboBox2->Text(), "Contendo") << campo;
        ui().OnModal<TF_GerarParcelasContasReceber>("TF_GerarParcelasContasReceber", [&](TF_GerarParcelasContasReceber& p) {
            ui().AnswerTo("Confirma a criação das parcelas?", vcl::mrYes);
            ui().Click(p.B_OK);
            ui().Click(p.B_Sair);
        });
        Mostra(0, [&](Detalhe& f) {
            PreencheParcelado(*f.MainTable, std::string("P-") + campo);
            ASSERT_TRUE(ui().Click(f.b_parcela));
        });
        EXPECT_EQ(b.ComboBox1->Text(), "Numero Titulo") << campo;
        EXPECT_EQ(b.ComboBox2->Text(), "Contendo") << campo;
        EXPECT_EQ(b.ComboBox2->Items.IndexOf("Entre"), -1) << campo;
        EXPECT_TRUE(b.Word_Search->Visible()) << campo;
        EXPECT_FALSE(b.Panel_Periodo->Visible()) << campo;
    }
}

// Inside the return wizard "G&erar Parcelas" saves the typed title through
// the screen's save and writes the instalments into the wizard's open
// transaction, committing nothing: the wizard's rollback takes the title and
// every instalment with it.
TEST_F(DetalheTitulo, InstalmentsInsideTheReturnWizardWaitForTheWizardsCommit) {
    rtl::TFinally semAssistente([] { U_Titulo_Receber_Novo_Detalhe::TituloDevolucao = nullptr; });
    U_Titulo_Receber_Novo_Detalhe::TituloDevolucao = +[] { return true; };
    db::TDatabase& base = erp.Database();
    ui().OnModal<TF_GerarParcelasContasReceber>("TF_GerarParcelasContasReceber", [&](TF_GerarParcelasContasReceber& p) {
        p.Edit1->SetText("2");
        ui().AnswerTo("Confirma a criação das parcelas?", vcl::mrYes);
        ui().Click(p.B_OK);
        EXPECT_TRUE(base.InTransaction()) << "after the instalments";
        ui().Click(p.B_Sair);
    });
    base.StartTransaction();  // the wizard's
    Mostra(0, [&](Detalhe& f) {
        PreencheParcelado(*f.MainTable, "DEV/1");
        ASSERT_TRUE(ui().Click(f.b_parcela));
        EXPECT_TRUE(base.InTransaction()) << "after the title's save";
        EXPECT_EQ(q->FieldByName("NUMERO_TITULO").AsString(), "DEV/3");
    });
    EXPECT_TRUE(ui().Shown("Parcelas geradas com sucesso !"));
    const char* contagem = "SELECT COUNT(1) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO LIKE 'DEV%'";
    EXPECT_EQ(Scalar(contagem).AsFloat(), 3);
    ASSERT_TRUE(base.InTransaction());
    base.Rollback();
    EXPECT_EQ(Scalar(contagem).AsFloat(), 0);
}

// Inside the return wizard a title is written once however often it is
// saved before the wizard ends: a new title saved by a tab's action
// ("Atualizar") and then by "&Grava", and an observation line stored by a
// save the posting then refused, when the corrected title is saved. The
// wizard's rollback still takes them.
TEST_F(DetalheTitulo, InsideTheReturnWizardATitleSavedAgainIsWrittenOnce) {
    rtl::TFinally semAssistente([] { U_Titulo_Receber_Novo_Detalhe::TituloDevolucao = nullptr; });
    U_Titulo_Receber_Novo_Detalhe::TituloDevolucao = +[] { return true; };
    Exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_COOPERATIVA = 12");
    db::TDatabase& base = erp.Database();
    const std::string grupo = "UPDATE KORVA_GER.GRUPO_EMPENHO SET TIPO = ";
    for (bool recusada : {false, true}) {
        SCOPED_TRACE(recusada ? "first save refused" : "saved by the tab first");
        base.StartTransaction();  // the wizard's
        double chave = 0;
        Mostra(0, [&](Detalhe& f) {
            PreencheParcelado(*f.MainTable, recusada ? "DEV-3" : "DEV-2");
            chave = f.MainTable->FieldByName("CHAVE").AsFloat();
            if (recusada) {
                DigitaObservacao(f, "10", "5,00");
                Exec(grupo + "'D'");  // no longer a revenue commitment
                ui().Click(f.B_Grava);
                ASSERT_TRUE(f.Showing());
                Exec(grupo + "'R'");
            } else {
                ui().Act([&] { f.btnNovoBoletoClick(f.btnNovoBoleto); });
                ASSERT_EQ(Conta("TITULO_RECEBER", chave), 1);
            }
            ui().ClearLog();
            ui().Click(f.B_Grava);
            EXPECT_FALSE(f.Showing()) << testing::PrintToString(ui().Texts());
        });
        EXPECT_EQ(Conta("TITULO_RECEBER", chave), 1);
        EXPECT_EQ(Conta("TITULO_RECEBER_OBSERVACAO", chave), recusada ? 1 : 0);
        ASSERT_TRUE(base.InTransaction());
        base.Rollback();
        EXPECT_EQ(Conta("TITULO_RECEBER", chave) + Conta("TITULO_RECEBER_OBSERVACAO", chave), 0);
    }
}

// Inside the return wizard deleting an observation line writes the lines
// left once: the title's save after it sends them no second time, and the
// wizard's rollback still takes them.
TEST_F(DetalheTitulo, InsideTheReturnWizardTheLinesLeftByADeleteAreWrittenOnce) {
    rtl::TFinally semAssistente([] { U_Titulo_Receber_Novo_Detalhe::TituloDevolucao = nullptr; });
    U_Titulo_Receber_Novo_Detalhe::TituloDevolucao = +[] { return true; };
    Exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_COOPERATIVA = 12");
    db::TDatabase& base = erp.Database();
    base.StartTransaction();  // the wizard's
    double chave = 0;
    Mostra(0, [&](Detalhe& f) {
        PreencheParcelado(*f.MainTable, "DEV-6");
        chave = f.MainTable->FieldByName("CHAVE").AsFloat();
        DigitaObservacao(f, "10", "5,00");
        DigitaObservacao(f, "11", "6,00");
        ASSERT_TRUE(ui().SelectPage(f.PageControl1, f.TabSheet3));
        ASSERT_TRUE(ui().Click(f.b_del_observacao));
        EXPECT_EQ(Conta("TITULO_RECEBER_OBSERVACAO", chave), 1);
        ui().ClearLog();
        ui().Click(f.B_Grava);
        EXPECT_FALSE(f.Showing()) << testing::PrintToString(ui().Texts());
    });
    EXPECT_EQ(Conta("TITULO_RECEBER", chave), 1);
    EXPECT_EQ(Conta("TITULO_RECEBER_OBSERVACAO", chave), 1);
    ASSERT_TRUE(base.InTransaction());
    base.Rollback();
    EXPECT_EQ(Conta("TITULO_RECEBER", chave) + Conta("TITULO_RECEBER_OBSERVACAO", chave), 0);
}

// "&Novo", and Yes to the close question, save the title as "&Grava" does:
// an observation line typed on its tab is stored with the title, and an
// original due date typed last, its box never left, is the due date saved.
TEST_F(DetalheTitulo, NewAndYesOnClosingSaveTheTitleAsGravaDoes) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_COOPERATIVA = 12");
    const rtl::TDateTime vencimento = Hoje() + 10;
    for (bool novo : {true, false}) {
        SCOPED_TRACE(novo ? "&Novo" : "Yes on closing");
        auto salva = [&](Detalhe& f) {
            if (novo) {
                ASSERT_TRUE(ui().Click(f.B_Novo));
                EXPECT_EQ(f.MainTable->State(), db::dsInsert);
            } else {
                ui().AnswerTo("Dados alterados. Deseja gravar o registro?", vcl::mrYes);
                ASSERT_TRUE(ui().Click(f.B_Sair));
                EXPECT_FALSE(f.Showing());
            }
        };
        double comLinha = 0;
        Mostra(0, [&](Detalhe& f) {
            PreencheParcelado(*f.MainTable, novo ? "OBS-1" : "OBS-2");
            comLinha = f.MainTable->FieldByName("CHAVE").AsFloat();
            DigitaObservacao(f, "10", "5,00");  // the tab stores the new title first
            f.MainTable->FieldByName("NUMERO_TITULO").SetAsString(novo ? "OBS-3" : "OBS-4");
            salva(f);
        });
        double comData = 0;
        Mostra(0, [&](Detalhe& f) {
            PreencheParcelado(*f.MainTable, novo ? "VENC-1" : "VENC-2");
            for (const char* c : {"DATA_VENCIMENTO", "DATA_VENCIMENTO_ORIGINAL"}) f.MainTable->FieldByName(c).Clear();
            comData = f.MainTable->FieldByName("CHAVE").AsFloat();
            ASSERT_TRUE(ui().Type(f.DedureDBDateTimeEdit2, rtl::DateToStr(vencimento)));
            salva(f);
        });
        EXPECT_EQ(Titulo("NUMERO_TITULO", comLinha).AsString(), novo ? "OBS-3" : "OBS-4");
        EXPECT_EQ(Conta("TITULO_RECEBER_OBSERVACAO", comLinha), 1);
        const Variant vencido = Titulo("DATA_VENCIMENTO", comData);
        EXPECT_EQ(vencido.IsNull() ? rtl::TDateTime() : rtl::DateOf(vencido.AsDateTime()), vencimento);
    }
}

// "E&xportar": ".csv" always appended, in the workstation's ANSI code page
// as the spreadsheet reads it, values with two decimals and a point, a text
// with a comma quoted so the line keeps its fields.
TEST_F(DetalheTitulo, ExportaOsTitulosListados) {
    Exec("UPDATE KORVA_FIN.CLIENTE SET RAZAO_SOCIAL = 'AÇOUGUE BOA CARNE, FILIAL' WHERE CODIGO_CLIENTE = 101");
    const double chave = Grava([](db::TQuery& t) { t.FieldByName("VALOR").SetAsFloat(1234.5); });
    const std::string base = testing::TempDir() + "dados_" + std::to_string(::getpid()) + ".csv";
    Abre(chave);
    ui().AnswerFile(base);
    F_Titulo_Receber_Novo->b_exportarClick(nullptr);
    EXPECT_TRUE(ui().Shown("Arquivo gerado !"));
    const std::string texto = rtl::ReadFileText(base + ".csv");
    const auto fim = texto.find("\r\n");
    EXPECT_EQ(texto.substr(0, fim),
              "Empresa ,Chave ,Esp\xE9" "cie ,Titulo ,Descri\xE7\xE3o ,Cliente ,Empenho ,Emiss\xE3o ,Vencimento ,"
              "Vencimento Original ,Valor ,Data Baixa ,Valor Baixa ,Tipo Baixa, Esp\xE9" "cie Cobran\xE7" "a ");
    const std::string linha = texto.substr(fim + 2);
    EXPECT_NE(linha.find(",\"A\xC7OUGUE BOA CARNE, FILIAL\",101,3101,"), std::string::npos) << linha;
    EXPECT_NE(linha.find(",1234.50,"), std::string::npos) << linha;
    ui().CancelFile();
    F_Titulo_Receber_Novo->b_exportarClick(nullptr);
    EXPECT_TRUE(ui().Unused().empty());
    rtl::DeleteFile(base + ".csv");
}

// "&Imprime": the listed titles with the status boxes, company and totals;
// every title, date and amount whole, each total ending where its column's
// title and amounts end.
TEST_F(DetalheTitulo, ListagemDosTitulosComTotais) {
    const double a = Grava([](db::TQuery& t) { t.FieldByName("VALOR").SetAsFloat(1234.5); });
    const double b = Grava([](db::TQuery& t) {
        t.FieldByName("NUMERO_TITULO").SetAsString("T2");
        t.FieldByName("VALOR").SetAsFloat(765.5);
    });
    (void)a;
    (void)b;
    Abre(0);
    std::string textos;
    ui().OnModal("TF_Preview", [&](vcl::TCustomForm& p) {
        auto& preview = dynamic_cast<TF_Preview&>(p);
        for (const auto& pagina : preview.ppViewer1->Report()->Pages())
            for (const auto& item : pagina.Items) textos += item.Text + "|";
        const rpt::TPage& primeira = preview.ppViewer1->Report()->Pages().at(0);
        EXPECT_EQ(textfit::CutTexts(primeira), std::vector<std::string>{});
        const rpt::TPageItem* titulo = textfit::Item(primeira, "Vr. Original");
        const rpt::TPageItem* valor = textfit::Item(primeira, "1.234,50");
        const rpt::TPageItem* total = textfit::Item(primeira, "2.000,00");
        ASSERT_TRUE(titulo && valor && total);
        EXPECT_NEAR(textfit::TextRight(*total), textfit::TextRight(*valor), 0.5);
        EXPECT_NEAR(textfit::TextRight(*titulo), textfit::TextRight(*valor), 0.5);
        p.Close();
    });
    F_Titulo_Receber_Novo->B_PrintClick(nullptr);
    for (const char* t : {"Listagem de Títulos a Receber", "|Abertos|", "|Vr. Atualizado|", "|T1|", "|T2|", "|1.234,50|",
                          "|Total|", "|2.000,00|", "KORVA - Sistemas Corporativos"})
        EXPECT_NE(textos.find(t), std::string::npos) << t << " in " << textos;
}

// A saved title's fine and interest, and the updated value the slip and the
// settlement take, by the installation's methods as the slip reads them:
// the daily interest a percent of the value under CALCULO_MORA "METODO_C",
// an amount a day otherwise; the fine a percent under CALCULO_MULTA
// "METODO_A", an amount otherwise. Rounded to the cent on the decimal
// value, halves away from zero: 1 % of 100.50 is 1.01 (the binary 1.005
// would give 1.00), 10 days at 0.2345 are 2.35.
TEST_F(DetalheTitulo, EncargosEValorAtualizadoArredondamOValorDecimal) {
    const struct {
        const char *calculoMora, *calculoMulta;  // nullptr: not set
        double valor, multa, mora;
        int atraso;  // days past due (a weekday); negative: not due yet
        double valorMulta, valorMora, atualizado;
    } casos[] = {
        {"METODO_A", "METODO_A", 100.50, 1, 0, 3, 1.01, 0, 101.51},
        {"METODO_A", "METODO_A", 12.50, 1, 0, 3, 0.13, 0, 12.63},
        {"METODO_A", "METODO_A", 100, 0, 0.2345, 10, 0, 2.35, 102.35},
        {"METODO_A", "METODO_A", 100.50, 1, 0.2345, -10, 0, 0, 100.50},
        {"METODO_C", "METODO_A", 1000, 2, 0.033, 28, 20, 9.24, 1029.24},
        {"METODO_C", "METODO_C", 1000, 2, 0.033, 28, 2, 9.24, 1011.24},
        {"METODO_C", "METODO_C", 100.50, 0, 0.1, 5, 0, 0.50, 101},
        {nullptr, nullptr, 1000, 2, 1.5, 10, 2, 15, 1017},
    };
    auto metodo = [](const char* m) { return m ? std::string("'") + m + "'" : std::string("NULL"); };
    int n = 0;
    for (const auto& c : casos) {
        Exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_MORA = " + metodo(c.calculoMora) +
             ", CALCULO_MULTA = " + metodo(c.calculoMulta));
        const double chave = Grava([&](db::TQuery& t) {
            t.FieldByName("NUMERO_TITULO").SetAsString("E" + std::to_string(++n));
            t.FieldByName("VALOR").SetAsFloat(c.valor);
            t.FieldByName("MULTA").SetAsFloat(c.multa);
            t.FieldByName("MORA_DIARIA").SetAsFloat(c.mora);
            t.FieldByName("DATA_VENCIMENTO").SetAsDateTime(Hoje() - c.atraso);
        });
        auto funcao = [&](const char* nome) {
            return Scalar(std::string("SELECT KORVA_FIN.PKG_TITULO_RECEBER.") + nome + "(" +
                          std::to_string(int64_t(chave)) + ") FROM DUAL")
                .AsFloat();
        };
        SCOPED_TRACE(metodo(c.calculoMora) + "/" + metodo(c.calculoMulta));
        EXPECT_EQ(funcao("VALOR_MULTA"), c.valorMulta) << c.valor << " at " << c.multa;
        EXPECT_EQ(funcao("VALOR_MORA"), c.valorMora) << c.mora << " for " << c.atraso;
        EXPECT_EQ(funcao("VALOR_ABERTO"), c.valor);
        EXPECT_EQ(funcao("VALOR_ATUALIZADO"), c.atualizado) << c.valor;
    }
}

// The browse's value in reais of a dollar title with an exchange gain or
// loss in reais: the booked VALOR_LUCRO_PERDA from its day on; before it,
// the value at the title's own rate, the billing's rate for a billing title
// (the issue day's index, 5,00, when it has none) and the issue day's
// index for any other. US$ 1.000 billed at 5,10 is R$ 5.100,00.
TEST_F(DetalheTitulo, ConvertedValueBeforeTheGainOrLossTakesTheTitlesRate) {
    const struct {
        const char* origem;
        const char* cambio;  // VALOR_CAMBIO_FATURAMENTO
        int diasLucroPerda;  // from today to DATA_LUCRO_PERDA
        double convertido;
    } casos[] = {
        {"F", "5.10", 10, 5100}, {"F", "NULL", 10, 5000}, {"D", "5.10", 10, 5000}, {"F", "5.10", 0, 5230},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.origem) + " " + c.cambio + " " + std::to_string(c.diasLucroPerda));
        double chave = 0;
        auto grava = [&] {
            chave = Grava([&](db::TQuery& t) {
                t.FieldByName("NUMERO_TITULO").SetAsString("LP" + std::to_string(++n));
                t.FieldByName("ORIGEM").SetAsString(c.origem);
                t.FieldByName("VALOR").SetAsFloat(1000);
                t.FieldByName("CODIGO_INDICE").SetAsFloat(2);
                t.FieldByName("DATA_EMISSAO").SetAsDateTime(Hoje());
                t.FieldByName("CODIGO_INDICE_LUCRO_PERDA").SetAsFloat(1);
                t.FieldByName("VALOR_LUCRO_PERDA").SetAsFloat(5230);
                t.FieldByName("DATA_LUCRO_PERDA").SetAsDateTime(Hoje() + c.diasLucroPerda);
            });
        };
        if (*c.origem == 'F') ComNota(grava);
        else grava();
        // the rate the title was billed at; nothing on these screens writes it
        Exec(std::string("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR_CAMBIO_FATURAMENTO = ") + c.cambio +
             " WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(int64_t(chave)));
        Abre(chave);
        ASSERT_EQ(q->RecordCount(), 1);
        EXPECT_EQ(q->FieldByName("VALOR_CONVERTIDO").AsFloat(), c.convertido);
        EXPECT_EQ(q->FieldByName("VALOR_TOTAL_CONVERTIDO").AsFloat(), c.convertido);
    }
}

// A billing title added from the outbound invoice takes, on leaving its
// value, the rate of its issue day (the dollar at 5,10 then, 5,40 since
// yesterday; the real at 1), never the value typed.
TEST_F(DetalheTitulo, ANewBillingTitleTakesTheIssueDaysRateWhenItsValueIsLeft) {
    Exec("INSERT INTO KORVA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (2, TRUNC(SYSDATE) - 60, 5.1)");
    Exec("INSERT INTO KORVA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (2, TRUNC(SYSDATE) - 1, 5.4)");
    const struct {
        int indice;
        double cambio;
    } casos[] = {{2, 5.1}, {1, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.indice);
        ComNota([&] {
            // the new title as the outbound invoice's "Adiciona&r Títulos" hands it over
            Abre(-1);
            q->Append();
            q->FieldByName("ORIGEM").SetAsString("F");
            q->FieldByName("CODIGO_CLIENTE").SetAsFloat(101);
            q->FieldByName("CODIGO_EMPRESA").SetAsFloat(1);
            q->FieldByName("CODIGO_INDICE").SetAsFloat(c.indice);
            q->FieldByName("DATA_EMISSAO").SetAsDateTime(Hoje() - 30);
            d->DedureDBRadioGroup1->SetEnabled(false);
            ui().OnModal<Detalhe>("TF_Titulo_Receber_Novo_Detalhe", [&](Detalhe& f) {
                Digita(ui(), f.DBEdit4, "1000", f.DBEdit5);
                EXPECT_EQ(q->FieldByName("CODIGO_INDICE").AsInteger(), c.indice);
                EXPECT_NEAR(q->FieldByName("VALOR_CAMBIO").AsFloat(), c.cambio, 1e-9);
                ui().AnswerAlways("Dados alterados", vcl::mrNo);
                ui().Click(f.B_Sair);
            });
            d->ShowModal();
            if (q->State() == db::dsInsert) q->Cancel();
        });
    }
}

// The browse's open and updated amounts of a title in a configured currency:
// the plain columns in reais, the "_DOLAR" ones in the title's currency, at
// the rate of the issue day (the dollar at 5,10 then, 5,40 since yesterday).
// Fine (US$ 20) and interest (US$ 1,50 a day) are the title's own amounts.
TEST_F(DetalheTitulo, OpenAndUpdatedAmountsOfTheBrowseInReaisAndInTheTitlesCurrency) {
    Exec("INSERT INTO KORVA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (2, TRUNC(SYSDATE) - 60, 5.1)");
    Exec("INSERT INTO KORVA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (2, TRUNC(SYSDATE) - 1, 5.4)");
    Exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_MORA = NULL, CALCULO_MULTA = NULL");
    const struct {
        int indice;
        int atraso;  // days past due; negative: not due yet
        double aberto, abertoMoeda, atualizado, atualizadoMoeda;
    } casos[] = {
        {2, -10, 5100, 1000, 5100, 1000},
        {2, 10, 5100, 1000, 5278.50, 1035},
        {1, 10, 1000, 1000, 1035, 1035},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.indice) + " " + std::to_string(c.atraso));
        const double chave = Grava([&](db::TQuery& t) {
            t.FieldByName("NUMERO_TITULO").SetAsString("M" + std::to_string(++n));
            t.FieldByName("VALOR").SetAsFloat(1000);
            t.FieldByName("MULTA").SetAsFloat(20);
            t.FieldByName("MORA_DIARIA").SetAsFloat(1.5);
            t.FieldByName("CODIGO_INDICE").SetAsFloat(c.indice);
            t.FieldByName("DATA_EMISSAO").SetAsDateTime(Hoje() - 30);
            t.FieldByName("DATA_VENCIMENTO").SetAsDateTime(Hoje() - c.atraso);
        });
        Abre(chave);
        ASSERT_EQ(q->RecordCount(), 1);
        EXPECT_NEAR(q->FieldByName("VALOR_ABERTO").AsFloat(), c.aberto, 0.001);
        EXPECT_NEAR(q->FieldByName("VALOR_ABERTO_DOLAR").AsFloat(), c.abertoMoeda, 0.001);
        EXPECT_NEAR(q->FieldByName("VALOR_ATUALIZADO").AsFloat(), c.atualizado, 0.001);
        EXPECT_NEAR(q->FieldByName("VALOR_ATUALIZADO_DOLAR").AsFloat(), c.atualizadoMoeda, 0.001);
    }
}

// The listing gives the browse its controls back however it ends; the
// cancellation history then follows the browse row again. When that
// refresh fails after a listing that ended well the error goes to the
// caller; when the preview failed, the preview's error is the one.
TEST_F(DetalheTitulo, ListagemDevolveOsControlesEMostraAFalhaDaVolta) {
    const double chave = Grava();
    std::vector<erpdb::SchemaFile> historico;
    for (const erpdb::SchemaFile& s : erpdb::SchemaFiles())
        if (s.Name == "KORVA_FIN/V_CANCELAMENTO_TIT_RECEBER.sql") historico.push_back(s);
    ASSERT_EQ(historico.size(), 1u);
    Mostra(chave, [](Detalhe&) {});  // the history now follows the browse row
    ui().ExpectRaise("falha da prévia");
    for (bool falhaNaPrevia : {false, true}) {
        Abre(0);
        ui().OnModal("TF_Preview", [&](vcl::TCustomForm& p) {
            Exec("DROP VIEW KORVA_FIN.V_CANCELAMENTO_TIT_RECEBER");
            p.Close();
            if (falhaNaPrevia) throw rtl::Exception("falha da prévia");
        });
        try {
            F_Titulo_Receber_Novo->B_PrintClick(nullptr);
            ADD_FAILURE() << "no error " << falhaNaPrevia;
        } catch (const std::exception& e) {
            const std::string texto = e.what();
            EXPECT_NE(texto.find(falhaNaPrevia ? "falha da prévia" : "ORA-00942"), std::string::npos) << texto;
        }
        erpdb::CreateSchema(erp.Engine(), historico);
    }
}

// The demo's walk: "&Novo" with customer 104, commitment 8401 and the bank
// collection species 92001 (bank 341 locked, its account, its charges), saved;
// "&Altera" on the billing title 68001 shows its locks, on 92001 those of its
// loading list, on the settled dollar title 92002 its currency locked.
class DetalheDemo : public testsupport::ErpTest {
protected:
    void SetUp() override {
        erp.LoadDemo();
        vcl::CreateForm<TF_Titulo_Receber_Novo>(nullptr, F_Titulo_Receber_Novo);
        vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
    }
    void TearDown() override {
        rtl::TComponent::FreeAndNil(F_Titulo_Receber_Novo);
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal);
        ErpTest::TearDown();
    }
    void Mostra(double chave, const std::function<void(Detalhe&)>& acao) {
        db::TQuery* q = F_Titulo_Receber_Novo->Q_Titulo_Receber;
        q->Close();
        q->ParamByName("EMPRESA").SetAsFloat(0);
        q->ParamByName("CHAVE").SetAsFloat(chave);
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q->ParamByName(p).SetAsString("S");
        q->Open();
        bool mostrou = false;
        erp.Ui().OnModal<Detalhe>("TF_Titulo_Receber_Novo_Detalhe", [&](Detalhe& f) {
            mostrou = true;
            acao(f);
            if (f.Showing()) {
                erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
                erp.Ui().Click(f.B_Sair);
            }
        });
        if (chave == 0) F_Titulo_Receber_Novo->B_NovoClick(nullptr);
        else F_Titulo_Receber_Novo->B_AlteraClick(nullptr);
        EXPECT_TRUE(mostrou) << chave;
    }
};

// The demo's administrator lists the titles of every user, VENDAS1's 8406
// among them; VENDAS1 lists only his own.
TEST_F(DetalheDemo, TheAdministratorListsEveryonesTitlesTheClerkOnlyHis) {
    db::TQuery* q = F_Titulo_Receber_Novo->Q_Titulo_Receber;
    auto abertos = [&] {
        q->Close();
        q->ParamByName("EMPRESA").SetAsFloat(1);
        q->ParamByName("CHAVE").SetAsFloat(0);
        q->ParamByName("ABERTO").SetAsString("S");
        q->ParamByName("LIQUIDADO").SetAsString("N");
        q->ParamByName("VENCIDO").SetAsString("N");
        q->Open();
        std::set<double> c;
        for (q->First(); !q->Eof(); q->Next()) c.insert(q->FieldByName("CHAVE").AsFloat());
        return c;
    };
    const std::set<double> korva = abertos();
    for (double chave : {8401.0, 8403.0, 8406.0, 68001.0}) EXPECT_TRUE(korva.count(chave)) << chave;
    erp.SetUser("VENDAS1");
    EXPECT_EQ(abertos(), std::set<double>{8406});
}

TEST_F(DetalheDemo, TheClerksWalkThroughTheTitleDetail) {
    double chave = 0;
    Mostra(0, [&](Detalhe& f) {
        db::TQuery& q = *f.MainTable;
        auto digita = [&](vcl::TWinControl* c, const char* texto) {
            ASSERT_TRUE(erp.Ui().Type(c, texto)) << c->Name();
            ASSERT_TRUE(erp.Ui().Press("Tab")) << c->Name();
        };
        digita(f.DBEdit2, "104");
        digita(f.DBEdit3, "8401");
        digita(f.DBEdit1, "NOVO-1");
        digita(f.DBEdit8, "92001");
        EXPECT_EQ(q.FieldByName("CODIGO_BANCO").AsInteger(), 341);
        EXPECT_FALSE(f.DBEdit27->Enabled());
        EXPECT_EQ(q.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsInteger(), 9341);
        digita(f.DedureDBDateTimeEdit2, rtl::DateToStr(rtl::Date() + 30).c_str());
        digita(f.DBEdit4, "1500");
        // Daily interest as an amount (METODO_C), the fine as an amount (METODO_A).
        EXPECT_DOUBLE_EQ(q.FieldByName("MORA_DIARIA").AsFloat(), 0.5);
        EXPECT_DOUBLE_EQ(q.FieldByName("MULTA").AsFloat(), 2);
        chave = q.FieldByName("CHAVE").AsFloat();
        erp.Ui().Click(f.B_Grava);
        EXPECT_FALSE(f.Showing());
    });
    EXPECT_EQ(Scalar("SELECT CODIGO_BANCO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                     std::to_string(int64_t(chave)))
                  .AsInteger(),
              341);
    Mostra(68001, [&](Detalhe& f) {
        EXPECT_EQ(Abertos(f), "banco mora especie_cobranca origem desconto local empresa");
        EXPECT_EQ(f.DBText26->Caption(), "68001");
    });
    Mostra(92001, [&](Detalhe& f) {
        EXPECT_FALSE(f.DedureDBRadioGroup1->Enabled());
        EXPECT_FALSE(f.DBEdit2->Enabled());
    });
    Mostra(92002, [&](Detalhe& f) {
        EXPECT_FALSE(f.DBEdit13->Enabled());
        EXPECT_TRUE(f.pMoedaEstrangeira->Visible());
        EXPECT_EQ(f.pMoedaEstrangeira->Caption(), Scalar("SELECT CIFRA FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = 2").AsString());
        EXPECT_EQ(f.pMoedaNacional->Width, 409);
        EXPECT_TRUE(f.pMoedaNacional->Visible());
        EXPECT_TRUE(f.Panel4->Visible());
    });
    erp.SetUser("CAIXA1");
    Mostra(92001, [&](Detalhe& f) {
        // Locked fields read-only and in the button face colour.
        for (vcl::TCustomEdit* e : std::initializer_list<vcl::TCustomEdit*>{f.DBEdit4, f.DBEdit13, f.DBEdit8, f.DBEdit1}) {
            EXPECT_TRUE(e->ReadOnly) << e->Name();
            EXPECT_EQ(e->Color, vcl::clBtnFace) << e->Name();
        }
    });
}

// The original due date typed last, its field never left ("&Grava" takes no
// focus): the saved title falls due on it, as leaving the field makes it,
// whether it is the first date typed or one corrected after leaving once.
TEST_F(DetalheDemo, AnOriginalDueDateTypedWithoutLeavingItsFieldIsTheSavedTitlesDueDate) {
    for (bool corrigida : {false, true}) {
        double chave = 0;
        const rtl::TDateTime vencimento = rtl::Date() + 44;  // a Wednesday, which the posting keeps
        Mostra(0, [&](Detalhe& f) {
            for (auto [c, texto] : {std::pair<vcl::TWinControl*, std::string>{f.DBEdit2, "104"}, {f.DBEdit3, "8401"},
                                    {f.DBEdit1, corrigida ? "NOVO-4" : "NOVO-3"}, {f.DBEdit8, "92001"}, {f.DBEdit4, "1500"}}) {
                ASSERT_TRUE(erp.Ui().Type(c, texto)) << c->Name();
                ASSERT_TRUE(erp.Ui().Press("Tab")) << c->Name();
            }
            if (corrigida) {
                ASSERT_TRUE(erp.Ui().Type(f.DedureDBDateTimeEdit2, rtl::DateToStr(rtl::Date() + 20)));
                ASSERT_TRUE(erp.Ui().Press("Tab"));
                ASSERT_EQ(f.MainTable->FieldByName("DATA_VENCIMENTO").AsDateTime(), rtl::Date() + 20);
                f.DedureDBDateTimeEdit2->SetText("");
            }
            ASSERT_TRUE(erp.Ui().Type(f.DedureDBDateTimeEdit2, rtl::DateToStr(vencimento)));
            chave = f.MainTable->FieldByName("CHAVE").AsFloat();
            erp.Ui().Click(f.B_Grava);
            EXPECT_FALSE(f.Showing()) << corrigida;
        });
        auto r = Rows("SELECT DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO FROM KORVA_FIN.TITULO_RECEBER "
                      "WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(int64_t(chave)));
        ASSERT_EQ(r.size(), 1u) << corrigida;
        EXPECT_EQ(r[0][0].AsDateTime(), vencimento) << corrigida;
        EXPECT_EQ(rtl::VarToStr(r[0][1]), rtl::VarToStr(r[0][0])) << corrigida;
    }
}

// A plant without the two method settings: the value's exit takes the
// daily interest and the fine as percentage methods (here 0,5 % of 1500 a
// day and a fine of 2) and still locks both.
TEST_F(DetalheDemo, WithoutTheMethodSettingsTheValueExitTakesThePercentages) {
    for (const char* c : {"CALCULO_MORA", "CALCULO_MULTA"})
        ASSERT_EQ(sqlite3_exec(erp.Engine().Handle(),
                               (std::string("ALTER TABLE \"KORVA.CONFIG_KORVA\" DROP COLUMN ") + c).c_str(), nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
    Mostra(0, [&](Detalhe& f) {
        db::TQuery& q = *f.MainTable;
        for (auto [c, texto] : {std::pair{f.DBEdit2, "104"}, {f.DBEdit3, "8401"}, {f.DBEdit1, "NOVO-2"},
                                {f.DBEdit8, "92001"}, {f.DBEdit4, "1500"}}) {
            ASSERT_TRUE(erp.Ui().Type(c, texto)) << c->Name();
            ASSERT_TRUE(erp.Ui().Press("Tab")) << c->Name();
        }
        EXPECT_DOUBLE_EQ(q.FieldByName("MORA_DIARIA").AsFloat(), 7.5);
        EXPECT_DOUBLE_EQ(q.FieldByName("MULTA").AsFloat(), 2);
        EXPECT_FALSE(f.DBEdit6->Enabled());
        EXPECT_FALSE(f.DBEdit5->Enabled());
    });
}

// The second walk: a wallet title at Bradesco, whose number 0055500 two
// accounts share (the clerk picks one in the search), then moved to the
// cooperative, whose account 77001 works through Itaú's 9341: saved, the
// title holds Itaú's account and the cooperative's as its correspondent.
TEST_F(DetalheDemo, TheClerkPicksASharedAccountNumberAndSavesOnACorrespondentBank) {
    double chave = 0;
    Mostra(0, [&](Detalhe& f) {
        db::TQuery& q = *f.MainTable;
        auto digita = [&](vcl::TWinControl* c, const char* texto) {
            ASSERT_TRUE(erp.Ui().Type(c, texto)) << c->Name();
            ASSERT_TRUE(erp.Ui().Press("Tab")) << c->Name();
        };
        digita(f.DBEdit2, "104");
        digita(f.DBEdit3, "8401");
        digita(f.DBEdit1, "NOVO-2");
        digita(f.DBEdit8, "2");
        digita(f.DBEdit27, "237");
        int listadas = 0;
        erp.Ui().OnModal<TF_PesquisaGlobal>("TF_PesquisaGlobal", [&](TF_PesquisaGlobal& p) {
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                if (p.Query->FieldByName("Conta").AsString() == "0055500") ++listadas;
            ASSERT_TRUE(p.Query->Locate("ID", rtl::Variant(92003.0)));
            p.SetModalResult(vcl::mrOk);
        });
        digita(f.DBEdit17, "0055500");
        EXPECT_TRUE(erp.Ui().Shown("Existem várias contas correntes com o número informado..\r Informe a conta corrente "
                                   "desejada na pesquisa a seguir!"));
        EXPECT_EQ(listadas, 2);
        EXPECT_EQ(q.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsInteger(), 92003);
        digita(f.DBEdit27, "9275");
        digita(f.DBEdit17, "77001");
        EXPECT_EQ(q.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsInteger(), 92001);
        digita(f.DedureDBDateTimeEdit2, rtl::DateToStr(rtl::Date() + 20).c_str());
        digita(f.DBEdit4, "830");
        chave = q.FieldByName("CHAVE").AsFloat();
        erp.Ui().Click(f.B_Grava);
        EXPECT_FALSE(f.Showing());
    });
    auto r = Rows("SELECT CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, BANCO_CORRESPONDENTE, SEQ_CONTA_CORRESPONDENTE "
                  "FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(int64_t(chave)));
    EXPECT_EQ(r, (testsupport::RowSet{{Variant(341), Variant(9341), Variant(9275), Variant(92001)}}));
    Mostra(chave, [&](Detalhe& f) {
        EXPECT_TRUE(f.Panel8->Visible());
        EXPECT_EQ(f.MainTable->FieldByName("NUMERO_CONTA").AsString(), "45678");
        EXPECT_EQ(f.MainTable->FieldByName("NUMERO_CONTA_CORRES").AsString(), "77001");
    });
}



// The demo's walk of the instructions: "Instruções" gives the discount
// 9963001 of 25 to the two open demo titles and confirms; the detail of
// 9963001 shows it on its tab, with its observation by double click; the
// detail of 9963002 shows its conversion and its comments.
TEST_F(DetalheDemo, TheClerkGivesADiscountToTwoTitlesAndFindsItOnTheirDetail) {
    erp.Ui().OnModal<TF_Instrucao_Titulo>("TF_Instrucao_Titulo", [&](TF_Instrucao_Titulo& t) {
        erp.Ui().Type(t.Edit_Instrucao, "9963001");
        erp.Ui().Focus(t.Edit_Filtro);
        erp.Ui().Type(t.Edit_Filtro, "INS-99630");
        erp.Ui().Select(t.cbCampo, "Numero");
        erp.Ui().Click(t.b_pesquisar);
        ASSERT_EQ(t.Q_Titulo->RecordCount(), 2);
        erp.Ui().OnModal<TF_Instrucao_Titulo_Detalhe>("TF_Instrucao_Titulo_Detalhe", [&](TF_Instrucao_Titulo_Detalhe& d) {
            erp.Ui().Type(d.Complemento, "25");
            erp.Ui().Type(d.Observacao, "DESCONTO COMBINADO COM O COMPRADOR");
            erp.Ui().Click(d.B_OK);
        });
        erp.Ui().Click(t.b_todos);
        erp.Ui().Click(t.b_adiciona);
        EXPECT_EQ(t.Lb_Total->Caption(), "2080,40");
        erp.Ui().Click(t.b_confirmar);
        EXPECT_TRUE(erp.Ui().Shown("Operação confirmada !"));
        erp.Ui().Click(t.B_Sair);
    });
    U_Instrucao_Titulo::InstrucoesTitulos();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.INSTRUCAO_TITULO WHERE CODIGO_INSTRUCAO_COBRANCA = 9963001").AsFloat(), 2);
    // the collection system has since taken it back from the bordero
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET RETORNADO_CARTEIRA_COBRANCA = 1 WHERE SEQUENCIAL_TITULO_RECEBER = 9963001");
    Mostra(9963001, [&](Detalhe& f) {
        erp.Ui().SelectPage(f.PageControl1, f.TabSheet5);
        ASSERT_EQ(f.Q_Instrucao->RecordCount(), 1);
        EXPECT_EQ(f.Q_Instrucao->FieldByName("COMPLEMENTO").AsString(), "25");
        EXPECT_EQ(f.Q_Instrucao->FieldByName("USERNAME").AsString(), Scalar("SELECT USER FROM DUAL").AsString());
        bool viu = false;
        erp.Ui().OnModal<TF_Titulo_Receber_Novo_Observacao_Instrucao>(
            "TF_Titulo_Receber_Novo_Observacao_Instrucao", [&](TF_Titulo_Receber_Novo_Observacao_Instrucao& o) {
                viu = o.DBMemo1->Text() == "DESCONTO COMBINADO COM O COMPRADOR" && o.DBMemo1->ReadOnly;
                erp.Ui().Click(o.B_OK);
            });
        erp.Ui().DblClickGridCell(f.DBGrid2, 0);
        EXPECT_TRUE(viu);
        EXPECT_TRUE(f.TabSheet4->TabVisible());  // its bordero
        erp.Ui().SelectPage(f.PageControl1, f.TabSheet4);
        EXPECT_TRUE(f.RB_Banco->Checked());
        EXPECT_TRUE(f.CB_RetornadoCarteira->Checked());
        EXPECT_EQ(f.Q_Bordero->FieldByName("CARTEIRA").AsString(), "109 ITAU DIRETA ELETRONICA");
    });
    Mostra(9963002, [&](Detalhe& f) {
        erp.Ui().SelectPage(f.PageControl1, f.TabConversao);
        ASSERT_EQ(f.Q_Origem->RecordCount(), 1);
        EXPECT_EQ(f.Q_Origem->FieldByName("NUMERO_TITULO").AsString(), "INS-9963003");
        EXPECT_EQ(f.Q_Origem->FieldByName("CODIGO_ESPECIE").AsString(), "DM");
        ASSERT_EQ(f.Q_Destino->RecordCount(), 1);
        EXPECT_EQ(f.Q_Destino->FieldByName("NUMERO_TITULO").AsString(), "INS-9963002");
        // each grid sums its Valor in its footer, under that column
        vcl::TGridTable origem = f.DBGrid_Origem->ExportTable(), destino = f.DBGrid_Destino->ExportTable();
        EXPECT_EQ(origem.Footer, (std::vector<std::string>{"", "", "", "", "", "", "830,40"}));
        EXPECT_EQ(destino.Footer, (std::vector<std::string>{"", "", "", "", "", "", "", "830,40"}));
        erp.Ui().SelectPage(f.PageControl1, f.TabSheet6);
        ASSERT_EQ(f.Q_Comentario->RecordCount(), 2);
        EXPECT_EQ(f.Q_Comentario->FieldByName("USUARIO").AsString(), "KORVA");  // newest first
    });
}

// The history's settlements carry the title's total received on every row;
// the grid leaves it out, and it takes the title's value format.
// The cancelled settlements and the commissions are those of the browse's
// row, not of the row the browse opened on, and follow it when it moves.
TEST_F(DetalheDemo, TheCancelHistoryAndCommissionsFollowTheBrowseRow) {
    db::TQuery* t = F_Titulo_Receber_Novo->Q_Titulo_Receber;
    t->Close();
    t->ParamByName("EMPRESA").SetAsFloat(0);
    t->ParamByName("CHAVE").SetAsFloat(0);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) t->ParamByName(p).SetAsString("S");
    t->Open();
    ASSERT_GT(t->RecordCount(), 2);
    t->Last();
    const double ultima = t->FieldByName("CHAVE").AsFloat();
    t->Prior();
    const double penultima = t->FieldByName("CHAVE").AsFloat();
    bool mostrou = false;
    erp.Ui().OnModal<Detalhe>("TF_Titulo_Receber_Novo_Detalhe", [&](Detalhe& f) {
        mostrou = true;
        auto segue = [&](double chave) {
            for (db::TQuery* q : {f.Q_HistCancelamentoBaixa, f.Q_Comissao}) {
                EXPECT_TRUE(q->Active()) << q->Name();
                EXPECT_EQ(q->ParamByName("CHAVE").AsFloat(), chave) << q->Name();
            }
        };
        segue(penultima);
        t->Next();
        segue(ultima);
        erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
        erp.Ui().Click(f.B_Sair);
    });
    F_Titulo_Receber_Novo->B_AlteraClick(nullptr);
    EXPECT_TRUE(mostrou);
}

// Each commission posting of the title names its agent's commission type
// and its description; an agent without a type still shows his posting.
TEST_F(DetalheDemo, TheCommissionTabNamesTheAgentsCommissionType) {
    // the plant's commission account, as its commission release books it
    erp.Script(R"(
        INSERT INTO KORVA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE,
            SEQUENCIAL_ESPECIE_COMISSAO, DATA_CRIACAO, DATA, DOCUMENTO, SEQUENCIAL_TITULO_LIBERACAO, VALOR_BASE,
            ALIQUOTA_COMISSAO, VALOR) VALUES (9550101, 201, 8501, SYSDATE, SYSDATE, '8404/1', 8404, 500, 2, 10);
        INSERT INTO KORVA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE,
            SEQUENCIAL_ESPECIE_COMISSAO, DATA_CRIACAO, DATA, DOCUMENTO, SEQUENCIAL_TITULO_LIBERACAO, VALOR_BASE,
            ALIQUOTA_COMISSAO, VALOR) VALUES (9550102, 2, 8501, SYSDATE, SYSDATE, '8404/1', 8404, 500, 1, 5);
    )");
    Mostra(8404, [&](Detalhe& f) {
        erp.Ui().SelectPage(f.PageControl1, f.TabSheet8);
        const vcl::TGridTable grade = f.Grd_Comissao->ExportTable();
        ASSERT_EQ(grade.Rows.size(), 2u);
        auto coluna = [&](const char* titulo) {
            auto i = std::find(grade.Captions.begin(), grade.Captions.end(), titulo);
            EXPECT_NE(i, grade.Captions.end()) << titulo;
            return static_cast<size_t>(i - grade.Captions.begin());
        };
        const size_t tipo = coluna("Tipo Comissão"), descricao = coluna("Descrição Tipo Comissão");
        const size_t agente = coluna("Agente");
        EXPECT_EQ(grade.Rows[0][agente], "201");
        EXPECT_EQ(grade.Rows[0][tipo], "1");
        EXPECT_EQ(grade.Rows[0][descricao], "COMISSAO NORMAL");
        EXPECT_EQ(grade.Rows[1][agente], "2");
        EXPECT_EQ(grade.Rows[1][tipo], "");
        EXPECT_EQ(grade.Rows[1][descricao], "");
    });
}

TEST_F(DetalheDemo, TheSettlementHistoryCarriesTheTitlesTotalReceived) {
    struct Caso {
        double chave;
        const char* documento;
        double liquido;
    };
    for (const Caso& c : {Caso{8404, "8404/1", 500}, Caso{92002, "EXP-92002", 1000}, Caso{8405, nullptr, 0}}) {
        Mostra(c.chave, [&](Detalhe& f) {
            erp.Ui().SelectPage(f.PageControl1, f.TabSheet2);
            db::TQuery& b = *f.Q_Baixa;
            ASSERT_EQ(b.RecordCount(), c.documento ? 1 : 0) << c.chave;
            if (!c.documento) return;
            EXPECT_EQ(b.FieldByName("ESPECIE").AsString(), "FAT");
            EXPECT_EQ(b.FieldByName("DOCUMENTO").AsString(), c.documento);
            EXPECT_EQ(b.FieldByName("VALOR_LIQUIDO").DisplayText(), c.chave == 8404 ? "500,00" : "1.000,00");
            EXPECT_DOUBLE_EQ(b.FieldByName("VALOR_RECEBIDO").AsFloat(), c.liquido);
            EXPECT_DOUBLE_EQ(f.ValorRecebido(), c.liquido);
            EXPECT_EQ(f.DBGrid1->Columns.Count(), 24);
            for (int i = 0; i < f.DBGrid1->Columns.Count(); ++i)
                EXPECT_NE(f.DBGrid1->Columns.Items(i)->FieldName, "valor_recebido");
            f.DBEdit13Exit(nullptr);
            auto* valor = dynamic_cast<db::TNumericField*>(f.MainTable->FindField("VALOR"));
            ASSERT_NE(valor, nullptr);
            EXPECT_EQ(dynamic_cast<db::TNumericField&>(b.FieldByName("VALOR_RECEBIDO")).DisplayFormat,
                      valor->DisplayFormat);
        });
    }
}

// ---- the instructions, comments and history tabs ------------------------------------------------

// Instructions: 11 takes no complement, 10 takes a date, 12 changes the
// species, 13 is restricted to another user, 14 is not offered for
// receivable titles; 20 and 21 change the title. KORVA may delete
// instructions.
class TabsTitulo : public DetalheTitulo {
protected:
    using Dialogo = TF_Titulo_Receber_Novo_Detalhe_Instrucao;
    void SetUp() override {
        DetalheTitulo::SetUp();
        erp.Script(R"(
INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO, VISIVEL_TITULO_RECEBER) VALUES (10, 'PRORROGAR', 1, 'D', 1);
INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO, VISIVEL_TITULO_RECEBER) VALUES (11, 'PROTESTAR', 0, 'V', 1);
INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO, VISIVEL_TITULO_RECEBER) VALUES (15, 'NAO PROTESTAR', 1, 'V', 1);
INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, CAMPO_MODIFICACAO, VISIVEL_TITULO_RECEBER) VALUES (12, 'TROCA ESPECIE', 0, 'I', 1);
INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, VISIVEL_TITULO_RECEBER) VALUES (13, 'BAIXAR', 0, 1);
INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA_USUARIO (CODIGO_INSTRUCAO_COBRANCA, USUARIO) VALUES (13, 'CAIXA');
INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, VISIVEL_TITULO_RECEBER) VALUES (14, 'SO PAGAR', 0, 0);
INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, ATUALIZA_TITULO, CAMPO_MODIFICACAO, VISIVEL_TITULO_RECEBER) VALUES (20, 'ALTERA LOCAL', 0, 1, 'L', 1);
INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, ATUALIZA_TITULO, VISIVEL_TITULO_RECEBER) VALUES (21, 'ALTERA VALOR', 0, 1, 1);
UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_INSTRUCOES = 1 WHERE USERNAME = 'KORVA'
)");
    }
    // Adds instruction `codigo` on the tab as the clerk does; `antes` acts on
    // the dialog before "&Grava". Answers whether the dialog closed.
    bool Adiciona(Detalhe& f, const std::string& codigo, const std::function<void(Dialogo&)>& antes = {}) {
        bool fechou = false;
        ui().OnModal<Dialogo>("TF_Titulo_Receber_Novo_Detalhe_Instrucao", [&](Dialogo& i) {
            ui().Type(i.DBEdit1, codigo);
            ui().Focus(i.DBMemo1);
            if (antes) antes(i);
            ui().Click(i.B_Grava);
            fechou = !i.Showing();
            if (!fechou) {
                ui().AnswerAlways("Dados alterados", vcl::mrNo);
                ui().Click(i.B_Sair);
            }
        });
        ui().SelectPage(f.PageControl1, f.TabSheet5);
        EXPECT_TRUE(ui().Click(f.b_add_instrucao));
        return fechou;
    }
    double Instrucoes(double chave, const char* codigo = nullptr) {
        std::string sql = "SELECT COUNT(*) FROM KORVA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = " +
                          std::to_string(int64_t(chave));
        if (codigo) sql += std::string(" AND CODIGO_INSTRUCAO_COBRANCA = ") + codigo;
        return Scalar(sql).AsFloat();
    }
    using Substituto = TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar;
    // A bank-collection title at 341 on account 10 whose slip is stored and
    // that the bank was told to withdraw (instruction 9): one a substitute
    // may be made for. `sql` adds the test's own rows first.
    double ARetirar(const std::string& sql) {
        erp.Script(R"(
INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, VISIVEL_TITULO_RECEBER) VALUES (9, 'PEDIDO DE BAIXA', 0, 1);
INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, CODIGO_INSTRUCAO_CANCELAMENTO) VALUES (1, 9);
INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (50, 'CONVERSAO', 'V', 1);
)" + sql);
        const double chave = Grava([&](db::TQuery& t) { Cobranca(t); });
        const std::string pdf = (std::filesystem::temp_directory_path() /
                                 ("boleto_retirada_" + std::to_string(::getpid()) + ".pdf")).string();
        rtl::WriteFileText(pdf, "%PDF-1.4 boleto");
        GuardaBoleto(pdf, 100, chave);
        std::remove(pdf.c_str());
        Mostra(chave, [&](Detalhe& f) { EXPECT_TRUE(Adiciona(f, "9")); });
        return chave;
    }
    // "Substituir" on the title's slip tab; `acao` acts on the dialog.
    // Answers how many dialogs were shown.
    int Substitui(double chave, const std::function<void(Substituto&)>& acao) {
        int dialogos = 0;
        ui().OnModal<Substituto>("TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar", [&](Substituto& b) {
            ++dialogos;
            acao(b);
            if (b.Showing()) ui().Click(b.B_Sair);
        });
        Mostra(chave, [&](Detalhe& f) {
            f.PageControl1->SetActivePage(f.TabBoleto);
            f.PageControl1Change(nullptr);
            EXPECT_TRUE(ui().Click(f.btnSubstituirBoleto));
        });
        return dialogos;
    }
};

TEST_F(TabsTitulo, InstructionDialogRecordsWhatTheTabMayRecordAndRefusesTheRest) {
    const double chave = Grava();
    Mostra(chave, [&](Detalhe& f) {
        // No complement: "." and the complement field disabled.
        EXPECT_TRUE(Adiciona(f, "11", [&](Dialogo& i) {
            EXPECT_EQ(i.DBEdit2->Text(), ".");
            EXPECT_FALSE(i.DBEdit2->Enabled());
            EXPECT_FALSE(i.DBDateEdit1->Enabled());  // the title is being edited
        }));
        // A date complement takes the mask; left empty, the save refuses it.
        EXPECT_FALSE(Adiciona(f, "10", [&](Dialogo& i) {
            EXPECT_TRUE(i.DBEdit2->Enabled());
            EXPECT_EQ(f.Q_Instrucao->FieldByName("COMPLEMENTO").EditMask, "99/99/0000");
        }));
        EXPECT_TRUE(ui().Shown("É necessário preencher o complemento para esta instrução!"));
        // Species changes belong to the instructions screen.
        EXPECT_FALSE(Adiciona(f, "12"));
        EXPECT_TRUE(ui().Shown("deverá ser cadastrada a partir do programa específico"));
        // A date code typed over one without a complement does not keep its ".":
        // left empty, the save refuses it.
        ui().ClearLog();
        EXPECT_FALSE(Adiciona(f, "11", [&](Dialogo& i) {
            EXPECT_EQ(i.DBEdit2->Text(), ".");
            ui().Act([&] { i.DBEdit1->SetText(""); });
            ui().Type(i.DBEdit1, "10");
            ui().Focus(i.DBMemo1);
            EXPECT_EQ(f.Q_Instrucao->FieldByName("COMPLEMENTO").AsString(), "");
        }));
        EXPECT_TRUE(ui().Shown("É necessário preencher o complemento para esta instrução!"));
        // A "V" code locks its "."; the code cleared, the complement empties.
        EXPECT_FALSE(Adiciona(f, "15", [&](Dialogo& i) {
            EXPECT_EQ(i.DBEdit2->Text(), ".");
            ui().Act([&] { i.DBEdit1->SetText(""); });
            ui().Focus(i.DBEdit1);
            EXPECT_NO_THROW(ui().Focus(i.DBMemo1));
            EXPECT_EQ(f.Q_Instrucao->FieldByName("COMPLEMENTO").AsString(), "");
            EXPECT_FALSE(f.Q_Instrucao->FieldByName("COMPLEMENTO").ReadOnly);
        }));
        // Another user's instruction names the user and the instruction.
        EXPECT_FALSE(Adiciona(f, "13"));
        EXPECT_TRUE(ui().Shown("Operação não permitida! Usuário: \"KORVA\", não tem permissão na instrução de cobrança: "
                               "\"BAIXAR\".  Por favor, verifique"));
        // Not offered for receivable titles.
        EXPECT_FALSE(Adiciona(f, "14"));
        EXPECT_TRUE(ui().Shown("A instrução de cobrança informada não é válida."));
        // ... neither typed over a valid code that left its description and
        // "." behind, nor after a complement: "&Grava" saves nothing.
        ui().ClearLog();
        EXPECT_FALSE(Adiciona(f, "11", [&](Dialogo& i) {
            ui().Focus(i.DBEdit1);
            ui().Act([&] { i.DBEdit1->SetText(""); });
            ui().Type(i.DBEdit1, "14");
        }));
        EXPECT_TRUE(ui().Shown("A instrução de cobrança informada não é válida."));
        ui().ClearLog();
        EXPECT_FALSE(Adiciona(f, "", [&](Dialogo& i) {
            ASSERT_TRUE(ui().Type(i.DBEdit2, "SEM VALIDADE"));
            ui().Type(i.DBEdit1, "14");
        }));
        EXPECT_TRUE(ui().Shown("A instrução de cobrança informada não é válida."));
        EXPECT_EQ(Instrucoes(chave, "14"), 0);
        EXPECT_EQ(f.Q_Instrucao->RecordCount(), 1);
        EXPECT_TRUE(f.b_del_instrucao->Enabled());
    });
    EXPECT_EQ(Instrucoes(chave), 1);
    const auto linha = erp.Rows("SELECT COMPLEMENTO, USUARIO, DATA_CRIACAO FROM KORVA_FIN.INSTRUCAO_TITULO");
    ASSERT_EQ(linha.size(), 1u);
    EXPECT_EQ(rtl::VarToStr(linha[0][0]), ".");
    EXPECT_FALSE(linha[0][1].IsNull());
    EXPECT_FALSE(linha[0][2].IsNull());
}

// A numeric complement (16 gives an abatement) the slip could not read, or a
// negative one, is refused on "&Grava" as the collection-instructions dialog
// refuses it: the dialog stays on the row being added, the typed text and the
// focus in the complement, and nothing is recorded; "12,50" is recorded, and
// the slip reads 12,50 in it.
TEST_F(TabsTitulo, ANumericComplementTheSlipCannotReadOrANegativeOneIsRefused) {
    Exec("BEGIN KORVA.SET_NLS_PARAMETERS; END;");  // as the module's connection sets its session
    Exec("INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO, "
         "CAMPO_MODIFICACAO, VISIVEL_TITULO_RECEBER) VALUES (16, 'ABATIMENTO', 1, 'N', 'A', 1)");
    const double chave = Grava();
    Mostra(chave, [&](Detalhe& f) {
        EXPECT_TRUE(Adiciona(f, "16", [&](Dialogo& i) {
            for (const auto& [texto, mensagem] :
                 {std::pair<std::string, std::string>{"12 reais", "'12 reais' não é um valor numérico válido."},
                  {"1.234.567", "'1.234.567' não é um valor numérico válido."},
                  {"-50", "Não são permitidos valores negativos!"}}) {
                SCOPED_TRACE(texto);
                ui().ClearLog();
                ui().Act([&] { i.DBEdit2->SetText(""); });
                ui().Type(i.DBEdit2, texto);
                ui().Click(i.B_Grava);
                EXPECT_TRUE(ui().Shown(mensagem));
                EXPECT_TRUE(i.Showing());
                EXPECT_EQ(f.Q_Instrucao->State(), db::dsInsert);
                EXPECT_EQ(i.DBEdit2->Text(), texto);
                EXPECT_EQ(i.ActiveControl(), i.DBEdit2);
                EXPECT_EQ(Instrucoes(chave), 0);
            }
            ui().Act([&] { i.DBEdit2->SetText(""); });
            ui().Type(i.DBEdit2, "12,50");
        }));
    });
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT COMPLEMENTO FROM KORVA_FIN.INSTRUCAO_TITULO")), "12,50");
    EXPECT_DOUBLE_EQ(Scalar("SELECT " + U_EdocImpressaoBoleto::SqlComplementoNumerico("COMPLEMENTO") +
                            " FROM KORVA_FIN.INSTRUCAO_TITULO")
                         .AsFloat(),
                     12.5);
}

// The endorsement shown beside an instruction is the latest one's: its user
// and its date come from the same row.
TEST_F(TabsTitulo, TheLatestEndorsementNamesItsOwnUser) {
    const double chave = Grava();
    Mostra(chave, [&](Detalhe& f) { EXPECT_TRUE(Adiciona(f, "11")); });
    const std::string instrucao = rtl::VarToStr(Scalar("SELECT SEQUENCIAL_INSTRUCAO_RECEBER FROM KORVA_FIN.INSTRUCAO_TITULO"));
    // Endorsed by ZELIA, then again by ANDRE after a new request (rows the
    // ERP's approval screen writes).
    erp.Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, "
             "USUARIO, DATA, SEQUENCIAL_INSTRUCAO_RECEBER) VALUES (1, 0, 'V', 'ZELIA', "
             "TO_DATE('10/03/2024 09:00', 'DD/MM/YYYY HH24:MI'), " + instrucao + ")");
    erp.Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, "
             "USUARIO, DATA, SEQUENCIAL_INSTRUCAO_RECEBER) VALUES (2, 0, 'V', 'ANDRE', "
             "TO_DATE('12/03/2024 14:00', 'DD/MM/YYYY HH24:MI'), " + instrucao + ")");
    Mostra(chave, [&](Detalhe& f) {
        ASSERT_EQ(f.Q_Instrucao->RecordCount(), 1);
        EXPECT_EQ(f.Q_Instrucao->FieldByName("USUARIO_VISTO").AsString(), "ANDRE");
        EXPECT_EQ(f.Q_Instrucao->FieldByName("DATA_VISTO").AsString(), "12/03/2024 14:00:00");
        EXPECT_TRUE(f.Q_Instrucao->FieldByName("USUARIO_APROVACAO").IsNull());
    });
}

TEST_F(TabsTitulo, TitleChangingInstructionsComeOffNewestFirstAndLockTheLocalCompany) {
    const double chave = Grava();
    Mostra(chave, [&](Detalhe& f) {
        EXPECT_TRUE(f.DBEdit11->Enabled());
        EXPECT_TRUE(Adiciona(f, "20"));
        EXPECT_FALSE(f.DBEdit11->Enabled());  // an "L" instruction locks the local company at once
        rtl::FixClock(testsupport::FixedNow() + 1.0 / 24);
        EXPECT_TRUE(Adiciona(f, "21"));
        ui().AnswerAlways("Deseja excluir registro?", vcl::mrYes);
        // The older one first: refused.
        ASSERT_TRUE(f.Q_Instrucao->Locate("CODIGO_INSTRUCAO_COBRANCA", Variant(20), {}));
        EXPECT_TRUE(ui().Click(f.b_del_instrucao));
        EXPECT_TRUE(ui().Shown("Exclusão Não Permitida!"));
        EXPECT_EQ(Instrucoes(chave), 2);
        // Newest first, then the older one, which unlocks the field.
        ASSERT_TRUE(f.Q_Instrucao->Locate("CODIGO_INSTRUCAO_COBRANCA", Variant(21), {}));
        ui().Click(f.b_del_instrucao);
        EXPECT_EQ(Instrucoes(chave, "21"), 0);
        ASSERT_TRUE(f.Q_Instrucao->Locate("CODIGO_INSTRUCAO_COBRANCA", Variant(20), {}));
        ui().Click(f.b_del_instrucao);
        EXPECT_EQ(Instrucoes(chave), 0);
        EXPECT_TRUE(f.DBEdit11->Enabled());
    });
    rtl::FixClock(testsupport::FixedNow());
}

TEST_F(TabsTitulo, DeletingNeedsTheEmployeesRight) {
    const double chave = Grava();
    Mostra(chave, [&](Detalhe& f) { EXPECT_TRUE(Adiciona(f, "11")); });
    erp.Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_INSTRUCOES = 0 WHERE USERNAME = 'KORVA'");
    Mostra(chave, [&](Detalhe& f) {
        ui().SelectPage(f.PageControl1, f.TabSheet5);
        ui().Click(f.b_del_instrucao);
        EXPECT_TRUE(ui().Shown("Usuário não possui permissão para excluir a Instrução !"));
    });
    EXPECT_EQ(Instrucoes(chave), 1);
}

// Who may change and delete a follow-up comment: the author changes his
// own; deleting needs the sales parameters.
TEST_F(TabsTitulo, CommentsAreChangedByTheirAuthorAndDeletedByTheSalesParameters) {
    const double chave = Grava();
    auto comenta = [&](Detalhe& f) {
        ui().SelectPage(f.PageControl1, f.TabSheet6);
        ui().OnModal<TF_Acompanhamento_Titulo_Receber>("TF_Acompanhamento_Titulo_Receber",
                                                       [&](TF_Acompanhamento_Titulo_Receber& a) {
                                                           ui().Type(a.DBRichEdit1, "CLIENTE PROMETEU PAGAR");
                                                           ui().Click(a.B_Grava);
                                                       });
        ui().Click(f.b_add_comentario);
    };
    Mostra(chave, comenta);
    ASSERT_EQ(Scalar("SELECT USUARIO FROM KORVA_FIN.COMENTARIO_TITULO_RECEBER").AsString(), "KORVA");
    erp.Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)");
    struct Caso {
        const char* usuario;
        int proprio, outros;
        bool cobranca, exclui;
    };
    for (const Caso& c : {Caso{"KORVA", 0, 0, false, false}, {"KORVA", 1, 0, false, true}, {"CAIXA", 1, 0, false, false},
                          {"CAIXA", 0, 1, false, false}, {"CAIXA", 0, 1, true, true}}) {
        if (Scalar("SELECT COUNT(*) FROM KORVA_FIN.COMENTARIO_TITULO_RECEBER").AsFloat() == 0) {
            erp.SetUser("KORVA");
            Mostra(chave, comenta);
        }
        erp.Exec("UPDATE KORVA_VEN.PARAMETROS SET BO_PERMITE_USUARIO_EXCLUIR = " + std::to_string(c.proprio) +
                 ", BO_PERMITE_OUTROS_EXCLUIR = " + std::to_string(c.outros));
        erp.Exec("DELETE FROM KORVA_VEN.PARAMETROS_USUARIO_COBRANCA");
        if (c.cobranca)
            erp.Exec(std::string("INSERT INTO KORVA_VEN.PARAMETROS_USUARIO_COBRANCA (CODIGO_EMPRESA, USUARIO) VALUES (1, '") +
                     c.usuario + "')");
        erp.SetUser(c.usuario);
        ui().ClearLog();
        Mostra(chave, [&](Detalhe& f) {
            ui().SelectPage(f.PageControl1, f.TabSheet6);
            ASSERT_EQ(f.Q_Comentario->RecordCount(), 1);
            if (std::string(c.usuario) != "KORVA") {
                ui().Click(f.b_mod_comentario);
                EXPECT_TRUE(ui().Shown("Apenas o usuário de criação poderá altera-lo!"));
            }
            ui().AnswerAlways("Deseja", vcl::mrYes);
            ui().Click(f.b_del_comentario);
        });
        const double resta = Scalar("SELECT COUNT(*) FROM KORVA_FIN.COMENTARIO_TITULO_RECEBER").AsFloat();
        EXPECT_EQ(resta, c.exclui ? 0 : 1) << c.usuario << c.proprio << c.outros << c.cobranca;
        EXPECT_EQ(ui().Shown("verifique os parametros de \"Crédito e Cobrança\""), !c.exclui) << c.usuario;
    }
    erp.SetUser("KORVA");
}

// A comment longer than the grid shows: the grid cuts it at 200 characters,
// the dialog opened by double click holds it whole, and saving only the
// next follow-up date keeps it whole.
TEST_F(TabsTitulo, ALongCommentStaysWholeWhenOnlyItsNextFollowUpChanges) {
    const double chave = Grava();
    const std::string longo = rtl::StringOfChar("ã", 150) + rtl::StringOfChar("x", 100);
    Mostra(chave, [&](Detalhe& f) {
        ui().SelectPage(f.PageControl1, f.TabSheet6);
        ui().OnModal<TF_Acompanhamento_Titulo_Receber>("TF_Acompanhamento_Titulo_Receber",
                                                       [&](TF_Acompanhamento_Titulo_Receber& a) {
                                                           ui().Type(a.DBRichEdit1, longo);
                                                           ui().Click(a.B_Grava);
                                                       });
        ui().Click(f.b_add_comentario);
    });
    const std::string proxima = rtl::FormatDateTime("dd/mm/yyyy", Hoje() + 7);
    Mostra(chave, [&](Detalhe& f) {
        ui().SelectPage(f.PageControl1, f.TabSheet6);
        const vcl::TGridTable grade = f.DBGrid4->ExportTable();
        ASSERT_EQ(grade.Rows.size(), 1u);
        EXPECT_EQ(grade.Rows[0][1], rtl::StringOfChar("ã", 150) + rtl::StringOfChar("x", 50));
        bool abriu = false;
        ui().OnModal<TF_Acompanhamento_Titulo_Receber>("TF_Acompanhamento_Titulo_Receber",
                                                       [&](TF_Acompanhamento_Titulo_Receber& a) {
                                                           abriu = true;
                                                           EXPECT_EQ(a.DBRichEdit1->Text(), longo);
                                                           ui().Click(a.CheckBox1);
                                                           ui().Type(a.cxDBDateEdit1, proxima);
                                                           ui().Focus(a.DBRichEdit1);
                                                           ui().Click(a.B_Grava);
                                                       });
        ui().DblClickGridCell(f.DBGrid4, 0);
        EXPECT_TRUE(abriu);
    });
    const auto linha = erp.Rows("SELECT COMENTARIO, DATA_PROX_OCORRENCIA FROM KORVA_FIN.COMENTARIO_TITULO_RECEBER");
    ASSERT_EQ(linha.size(), 1u);
    EXPECT_EQ(rtl::VarToStr(linha[0][0]), longo);
    EXPECT_EQ(rtl::FormatDateTime("dd/mm/yyyy", linha[0][1].AsDateTime()), proxima);
}


// "Substituir" once the title has a slip and no receipts: the bank
// withdrawal instruction and an updated value above 0 open the substitute
// dialog; with the withdrawal, only a title with nothing left to collect is
// told it was settled; without it, the instruction is missing.
TEST_F(TabsTitulo, SubstituteNeedsTheWithdrawalAndAnUpdatedValueAboveZero) {
    erp.Script(R"(
INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, VISIVEL_TITULO_RECEBER) VALUES (9, 'PEDIDO DE BAIXA', 0, 1);
INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, CODIGO_INSTRUCAO_CANCELAMENTO) VALUES (1, 9)
)");
    const std::string pdf = (std::filesystem::temp_directory_path() /
                             ("boleto_substitui_" + std::to_string(::getpid()) + ".pdf")).string();
    rtl::WriteFileText(pdf, "%PDF-1.4 boleto");
    int dialogos = 0;
    ui().OnModal<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(
        "TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar", [&](TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar& b) {
            ++dialogos;
            ui().Click(b.B_Sair);
        });
    const std::string semRetirada =
        "Operação não permitida! O título não possui a instrução (9) de retirada do banco. Por favor verifique!";
    const std::string baixado = "Operação não permitida porque o título já foi baixado. Por favor verifique!";
    struct Caso {
        bool retirada;
        double valor;
        const std::string* mensagem;
        int dialogos;
    };
    for (const Caso& c : {Caso{false, 100, &semRetirada, 0}, {false, 0, &semRetirada, 0}, {false, -50, &semRetirada, 0},
                          {true, 100, nullptr, 1}, {true, 0, &baixado, 0}, {true, -50, nullptr, 0}}) {
        const double chave = Grava([&](db::TQuery& t) {
            t.FieldByName("VALOR").SetAsFloat(c.valor);
            t.FieldByName("ID_ESPECIE_COBRANCA").SetAsFloat(1);
            t.FieldByName("CODIGO_BANCO").SetAsFloat(341);
            t.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(10);
            t.FieldByName("NUMERO_CONTA").SetAsString("1234");
        });
        GuardaBoleto(pdf, c.valor, chave);
        if (c.retirada) Mostra(chave, [&](Detalhe& f) { EXPECT_TRUE(Adiciona(f, "9")); });
        ui().ClearLog();
        dialogos = 0;
        Mostra(chave, [&](Detalhe& f) {
            f.PageControl1->SetActivePage(f.TabBoleto);
            f.PageControl1Change(nullptr);
            EXPECT_TRUE(ui().Click(f.btnSubstituirBoleto));
        });
        EXPECT_EQ(dialogos, c.dialogos) << c.retirada << " " << c.valor;
        for (const std::string* m : {&semRetirada, &baixado})
            EXPECT_EQ(ui().Shown(*m), m == c.mensagem) << c.retirada << " " << c.valor << ": " << *m;
    }
    std::remove(pdf.c_str());
}

// The substitute dialog's account is one of the entered bank's: "12345" is
// account 7 of bank 237 (stored first) and 13 of bank 341. Typed at 341 it
// is 13; typed at 341 and then moved to 237 (no default account there) the
// new title gets 7; "7777", only at 237, is no account of 341 and is refused.
TEST_F(TabsTitulo, SubstituteTakesTheAccountOfTheEnteredBank) {
    const double chave = ARetirar(R"(
INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME, CODIGO_EMPRESA, ATIVA) VALUES (7, 2, '12345', 'BRADESCO 12345', 1, 'S');
INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, NUMERO_CONTA, NOME, CODIGO_EMPRESA, ATIVA) VALUES (13, 1, '12345', 'ITAU 12345', 1, 'S')
)");

    struct Caso {
        const char* conta;
        const char* banco;  // typed after the account, or null
        double chaveExibida;  // the account the exit shows
        const char* nome;
        double gravada;  // the new title's account, 0 when refused
    };
    for (const Caso& c : {Caso{"12345", nullptr, 13, "ITAU 12345", 13}, {"12345", "237", 13, "ITAU 12345", 7},
                          {"7777", nullptr, 0, "", 0}}) {
        const std::string rotulo = std::string(c.conta) + " " + (c.banco ? c.banco : "-");
        ui().ClearLog();
        const int dialogos = Substitui(chave, [&](Substituto& b) {
            ASSERT_EQ(b.edtBanco->Text(), "341");
            Digita(ui(), b.edtContaCorrente, c.conta, b.edtDataVencimento);
            EXPECT_EQ(b.v_sequencial_conta_corrente, c.chaveExibida) << rotulo;
            EXPECT_EQ(b.edtDescricaoContaCorrente->Text(), c.nome) << rotulo;
            if (c.banco) Digita(ui(), b.edtBanco, c.banco, b.edtDataVencimento);
            ui().Click(b.B_Gravar);
            const Variant novo = Scalar(
                "SELECT MAX(SEQUENCIAL_TITULO_DESTINO) FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER WHERE ORIGEM = 'B'");
            if (c.gravada == 0) {
                EXPECT_TRUE(ui().Shown("Número da conta inválido ou não pertence ao Banco! Verifique!")) << rotulo;
                EXPECT_TRUE(novo.IsNull()) << rotulo;
                EXPECT_EQ(b.B_Gravar->Caption(), "&Gravar") << rotulo;
            } else {
                ASSERT_EQ(b.B_Gravar->Caption(), "&Desfazer") << rotulo;
                EXPECT_EQ(Titulo("SEQUENCIAL_CONTA_CORRENTE", novo.AsFloat()).AsFloat(), c.gravada) << rotulo;
                EXPECT_EQ(Titulo("CODIGO_BANCO", novo.AsFloat()).AsString(), c.banco ? c.banco : "341") << rotulo;
                ui().AnswerTo("Deseja realmente desfazer a Conversão do Título?", vcl::mrYes);
                ui().Click(b.B_Gravar);
                EXPECT_TRUE(ui().Shown("Conversão desfeita com sucesso!")) << rotulo;
            }
        });
        EXPECT_EQ(dialogos, 1) << rotulo;
    }
}

// The substitute dialog's collection kind or commitment typed last, its
// box never left ("&Gravar" takes no focus): the kind 7 of Bradesco's
// collection fixes the bank to 237 and its default account 7777, as leaving
// the box does, instead of a title of kind 7 at Itaú's bank and account; the
// inactive commitment 3102 is refused with the box's own message, once.
TEST_F(TabsTitulo, SubstituteChecksTheKindOrCommitmentTypedWithoutLeavingItsBox) {
    const double chave = ARetirar(R"(
INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_BANCO) VALUES (7, 'COBRANCA BRADESCO', 'CO', 237);
UPDATE KORVA_FIN.BANCO SET SEQUENCIAL_CONTA_CORRENTE = 20 WHERE CODIGO_BANCO = 237
)");
    struct Caso {
        vcl::TEdit* Substituto::*caixa;
        const char* texto;
        const char* recusa;  // the message, or null when the title is made
    };
    for (const Caso& c : {Caso{&Substituto::edtEspecieCobranca, "7", nullptr},
                          {&Substituto::edtContaContabil, "3102", "Empenho Desativado!!"}}) {
        const int dialogos = Substitui(chave, [&](Substituto& b) {
            ASSERT_EQ(b.edtBanco->Text(), "341");
            (b.*c.caixa)->SetText("");
            ASSERT_TRUE(ui().Type(b.*c.caixa, c.texto));
            ui().ClearLog();
            ui().Click(b.B_Gravar);
            const Variant novo =
                Scalar("SELECT MAX(SEQUENCIAL_TITULO_DESTINO) FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER WHERE ORIGEM = 'B'");
            if (c.recusa) {
                EXPECT_EQ(ui().Texts(), std::vector<std::string>{c.recusa});
                EXPECT_TRUE(novo.IsNull());
                EXPECT_EQ(b.B_Gravar->Caption(), "&Gravar");
                return;
            }
            ASSERT_EQ(b.B_Gravar->Caption(), "&Desfazer");
            EXPECT_EQ(Titulo("ID_ESPECIE_COBRANCA", novo.AsFloat()).AsFloat(), 7);
            EXPECT_EQ(Titulo("CODIGO_BANCO", novo.AsFloat()).AsFloat(), 237);
            EXPECT_EQ(Titulo("SEQUENCIAL_CONTA_CORRENTE", novo.AsFloat()).AsFloat(), 20);
            EXPECT_FALSE(b.edtBanco->Enabled());
            ui().AnswerTo("Deseja realmente desfazer a Conversão do Título?", vcl::mrYes);
            ui().Click(b.B_Gravar);
            EXPECT_TRUE(ui().Shown("Conversão desfeita com sucesso!"));
        });
        EXPECT_EQ(dialogos, 1) << c.texto;
    }
}

// A substitute title paid meanwhile through the bank or by cheque is not
// taken back by "&Desfazer": the database refuses to delete it, and the
// conversion, the title and the source's settlement by it all stay.
TEST_F(TabsTitulo, UndoingASubstituteAlreadyPaidIsRefusedAndKeepsTheSourceSettled) {
    const double chave = ARetirar("");
    const std::string c = std::to_string(int64_t(chave));
    auto aberto = [&] { return Scalar("SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(" + c + ") FROM DUAL").AsFloat(); };
    for (const char* tabela : {"RECEBIMENTO_TITULO", "RECEBIMENTO_TITULO_CHEQUE"}) {
        const int dialogos = Substitui(chave, [&](Substituto& b) {
            ui().Click(b.B_Gravar);
            ASSERT_EQ(b.B_Gravar->Caption(), "&Desfazer") << tabela;
            const std::string novo = std::to_string(int64_t(
                Scalar("SELECT MAX(SEQUENCIAL_TITULO_DESTINO) FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER WHERE ORIGEM = 'B'")
                    .AsFloat()));
            const std::string pago = std::string("KORVA_FIN.") + tabela + " WHERE SEQUENCIAL_TITULO_RECEBER = " + novo;
            Exec(std::string("INSERT INTO KORVA_FIN.") + tabela + " (" +
                 (std::string(tabela) == "RECEBIMENTO_TITULO" ? "ID_RECEBIMENTO_TITULO"
                                                              : "ID_RECEBIMENTO_TITULO_CHEQUE") +
                 ", SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (KORVA_FIN.SQ_" + tabela +
                 ".NEXTVAL, " + novo + ", 10, 10, SYSDATE)");
            ui().ClearLog();
            ui().AnswerTo("Deseja realmente desfazer a Conversão do Título?", vcl::mrYes);
            ui().Click(b.B_Gravar);
            EXPECT_TRUE(ui().Shown("child record found")) << tabela;
            EXPECT_FALSE(ui().Shown("Conversão desfeita com sucesso!")) << tabela;
            EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " + novo)
                          .AsFloat(),
                      1)
                << tabela;
            EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER WHERE ORIGEM = 'B'").AsFloat(), 2)
                << tabela;
            EXPECT_NEAR(aberto(), 0, 0.001) << tabela << ": the source stays settled";
            EXPECT_FALSE(erp.Database().InTransaction()) << tabela;
            // Without the payment it is undone.
            Exec("DELETE FROM " + pago);
            ui().AnswerTo("Deseja realmente desfazer a Conversão do Título?", vcl::mrYes);
            ui().Click(b.B_Gravar);
            EXPECT_TRUE(ui().Shown("Conversão desfeita com sucesso!")) << tabela;
            EXPECT_NEAR(aberto(), 100, 0.001) << tabela;
        });
        EXPECT_EQ(dialogos, 1) << tabela;
    }
}

// "Modifica" on a title being edited saves the title first, also inside the
// return wizard, where the save posts it into the wizard's transaction; the
// dialog then writes the observation back.
TEST_F(TabsTitulo, ModifySavesTheEditedTitleFirstAlsoInsideTheReturnWizard) {
    const double chave = Grava();
    Mostra(chave, [&](Detalhe& f) { EXPECT_TRUE(Adiciona(f, "11")); });
    rtl::TFinally semAssistente([] { U_Titulo_Receber_Novo_Detalhe::TituloDevolucao = nullptr; });
    for (bool devolucao : {false, true}) {
        U_Titulo_Receber_Novo_Detalhe::TituloDevolucao = devolucao ? +[] { return true; } : nullptr;
        if (devolucao) erp.Database().StartTransaction();  // the wizard's
        const std::string numero = devolucao ? "T1-DEV" : "T1-ALT";
        const std::string observacao = "LIGAR ANTES " + numero;
        Mostra(chave, [&](Detalhe& f) {
            ui().SelectPage(f.PageControl1, f.TabSheet5);
            ASSERT_TRUE(q->State() == db::dsEdit || q->State() == db::dsInsert);
            q->FieldByName("NUMERO_TITULO").SetAsString(numero);
            ui().OnModal<Dialogo>("TF_Titulo_Receber_Novo_Detalhe_Instrucao", [&](Dialogo& i) {
                i.DBMemo1->SetText("");
                ui().Type(i.DBMemo1, observacao);
                ui().Click(i.B_Grava);
            });
            EXPECT_TRUE(ui().Click(f.b_mod_Instrucao));
        });
        EXPECT_EQ(Titulo("NUMERO_TITULO", chave).AsString(), numero) << devolucao;
        EXPECT_EQ(Scalar("SELECT OBSERVACAO FROM KORVA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = " +
                         std::to_string(int64_t(chave)))
                      .AsString(),
                  observacao)
            << devolucao;
        if (erp.Database().InTransaction()) erp.Database().Rollback();
    }
}

// Inside the return wizard the new title is not saved yet: an instruction
// added on the tab leaves it with its updated value, so closing does not
// send the browse to search all its titles again.
TEST_F(TabsTitulo, AnInstructionOnTheReturnWizardsUnsavedTitleIsNoFullRebate) {
    rtl::TFinally semAssistente([] { U_Titulo_Receber_Novo_Detalhe::TituloDevolucao = nullptr; });
    U_Titulo_Receber_Novo_Detalhe::TituloDevolucao = +[] { return true; };
    erp.Database().StartTransaction();  // the wizard's
    Mostra(0, [&](Detalhe& f) {
        db::TQuery& t = *f.MainTable;
        t.FieldByName("CODIGO_EMPENHO").SetAsFloat(3101);
        t.FieldByName("CODIGO_CLIENTE").SetAsFloat(101);
        t.FieldByName("NUMERO_TITULO").SetAsString("DEV-1");
        t.FieldByName("DATA_VENCIMENTO").SetAsDateTime(Hoje() + 10);
        Digita(ui(), f.DBEdit4, "100", f.DBEdit5);
        ASSERT_DOUBLE_EQ(t.FieldByName("VALOR_ATUALIZADO").AsFloat(), 100);
        EXPECT_TRUE(Adiciona(f, "11"));
        EXPECT_EQ(f.gerou_abatimento_integral, 0);
    });
    erp.Database().Rollback();
}

// ---- the collection instructions screen -----------------------------------------------------------------

TEST(InstrucaoTitulo, TruncarRoundsToCentsWithHalfACentUp) {
    struct Caso {
        double valor, esperado;
    };
    for (const Caso& c : {Caso{1.005, 1.01}, {2.344, 2.34}, {2.345, 2.35}, {10, 10}, {0.999, 1.0}, {7.1, 7.1}})
        EXPECT_NEAR(TF_Instrucao_Titulo::Truncar(c.valor), c.esperado, 1e-9) << c.valor;
}

TEST(InstrucaoTitulo, AReturnPresetsTheInstructionOfItsKindExtentAndSpecies) {
    struct Caso {
        int tipo, extensao;
        bool quebra, eletronica;
        const char* coluna;
    };
    for (const Caso& c : {Caso{0, 0, true, false, "CLASSIFICACAO_SEM_ENVIO"}, {6, 1, false, true, "CLASSIFICACAO_COM_ENVIO"},
                          {0, 0, false, false, "INSTRUCAO_PARCIAL_DEPOSITO"}, {1, 0, false, true, "CODIGO_INSTRUCAO_PARCIAL"},
                          {1, 1, false, false, "INSTRUCAO_INTEGRAL_DEPOSITO"}, {0, 1, false, true, "CODIGO_INSTRUCAO_INTEGRAL"},
                          {8, 1, false, false, "DEVOLUCAO_OUTRA_VENDA_S_ENVIO"}, {8, 0, true, true, "DEVOLUCAO_OUTRA_VENDA_C_ENVIO"},
                          {3, 0, false, true, nullptr}, {2, 1, true, false, nullptr}}) {
        const char* r = U_Instrucao_Titulo::ColunaInstrucaoDevolucao(c.tipo, c.extensao, c.quebra, c.eletronica);
        EXPECT_EQ(std::string(r ? r : "-"), std::string(c.coluna ? c.coluna : "-")) << c.tipo << c.extensao << c.quebra;
    }
}

// A return's complement: overprice truncated for composition "O", the
// discount capped by what the title still carries when grouped, the
// discount plus ST formatted when the open value covers it, else the total.
TEST(InstrucaoTitulo, AReturnPresetsTheComplementFromItsFigures) {
    struct Caso {
        const char* composicao;
        int agrupado, tipo, extensao;
        double valor, abatimento, aberto;
        const char* esperado;
    };
    U_Instrucao_Titulo::TTotaisDevolucao t;
    t.TotalGeral = 80.1;
    t.TotalDesconto = 100;
    t.TotalDesconto2 = 1200.5;
    t.TotalValorIcmsSt = 34.06;
    t.DescontoSobrepreco = 2.345;
    for (const Caso& c : {Caso{"O", 1, 0, 1, 500, 0, 500, "2,35"},
                          {"S", 1, 0, 0, 500, 0, 500, "100"},
                          {"S", 1, 0, 0, 150.3, 60.2, 500, "90,1"},   // 150.30 < 60.20 + 100
                          {"S", 0, 0, 1, 2000, 0, 1234.56, "1.234,56"},
                          {"S", 0, 1, 1, 2000, 0, 1000, "1000"},        // the open value does not cover it
                          {"", 0, 3, 0, 2000, 0, 5000, "1.234,56"},
                          {"", 0, 6, 0, 2000, 0, 5000, "1.234,56"},
                          {"R", 0, 0, 0, 2000, 0, 5000, "80,1"}}) {
        t.Composicao = c.composicao;
        t.Agrupado = c.agrupado;
        EXPECT_EQ(U_Instrucao_Titulo::ComplementoDevolucao(t, c.tipo, c.extensao, c.valor, c.abatimento, c.aberto),
                  c.esperado)
            << c.composicao << c.agrupado << c.tipo << c.extensao << " " << c.valor;
    }
}

// Instruction 30 gives a discount (a number); species 3 collects at
// Bradesco (237), whose account "7777" belongs to company 1.
class TelaInstrucoes : public TabsTitulo {
protected:
    using Tela = TF_Instrucao_Titulo;
    void SetUp() override {
        TabsTitulo::SetUp();
        erp.Script(R"(
INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, COMPLEMENTO, TIPO_COMPLEMENTO, VISIVEL_TITULO_RECEBER) VALUES (30, 'CONCEDER DESCONTO', 1, 'N', 1);
INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, MULTA) VALUES (3, 'COBRANCA BRADESCO', 'CO', 237, 1, 2)
)");
    }
    void Abre(const std::function<void(Tela&)>& acao) {
        ui().OnModal<Tela>("TF_Instrucao_Titulo", [&](Tela& t) {
            acao(t);
            if (t.Showing()) ui().Click(t.B_Sair);
        });
        U_Instrucao_Titulo::InstrucoesTitulos();
    }
    void Instrucao(Tela& t, const char* codigo) {
        ui().Type(t.Edit_Instrucao, codigo);
        ui().Focus(t.Edit_Filtro);
    }
    // Types the complement over what the dialog shows and presses OK.
    void Complemento(TF_Instrucao_Titulo_Detalhe& d, const char* texto) {
        d.Complemento->SetText("");
        ui().Type(d.Complemento, texto);
        ui().Click(d.B_OK);
    }
    // An integral return ("Devolução") of order 500, whose only title is
    // `chave`, instructed with 30, the company's integral instruction.
    U_Instrucao_Titulo::TDevolucao DevolucaoIntegral(double chave) {
        Exec("UPDATE KORVA_FIN.PARAMETROS SET CODIGO_INSTRUCAO_INTEGRAL = 30 WHERE CODIGO_EMPRESA = 1");
        Exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, SEQUENCIAL_TITULO_RECEBER, "
             "SEQUENCIAL_PEDIDO) VALUES (1, " + std::to_string(int64_t(chave)) + ", 500)");
        U_Instrucao_Titulo::TDevolucao dados;
        dados.SQLTitulos =
            "SELECT T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\", T.CODIGO_EMPRESA \"Codigo Empresa\", "
            "T.NUMERO_TITULO \"Favorecido\", T.DATA_VENCIMENTO \"Vencimento\", T.VALOR \"Valor\", T.ABATIMENTO, "
            "T.NUMERO_TITULO_BANCO, KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO "
            "FROM KORVA_FIN.TITULO_RECEBER T JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
            "ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO";
        dados.SequencialPedido = 500;
        dados.CodigoInstrucao = Variant(30);
        dados.DescricaoInstrucao = "CONCEDER DESCONTO";
        dados.IdDevolucao = 70;
        dados.Tipo = 0;      // "Devolução"
        dados.Extensao = 1;  // "Integral"
        dados.Totais.Empresa = 1;
        return dados;
    }
};

TEST_F(TelaInstrucoes, ThreeTitlesTakeOneDialogsComplementLeaveTheListAndAreRecordedOnConfirm) {
    const double a = Grava(), b = Grava(), c = Grava([](db::TQuery& q) { q.FieldByName("VALOR").SetAsFloat(50); });
    Abre([&](Tela& t) {
        EXPECT_EQ(t.Q_Titulo->RecordCount(), 3);
        Instrucao(t, "30");
        EXPECT_EQ(t.Lb_Instrucao->Caption(), "CONCEDER DESCONTO");
        // A negative complement keeps the dialog open; then 5 for all three.
        ui().OnModal<TF_Instrucao_Titulo_Detalhe>("TF_Instrucao_Titulo_Detalhe", [&](TF_Instrucao_Titulo_Detalhe& d) {
            ui().Type(d.Complemento, "-1");
            ui().Click(d.B_OK);
            EXPECT_TRUE(d.Showing());
            EXPECT_TRUE(ui().Shown("Não são permitidos valores negativos!"));
            d.Complemento->SetText("");
            ui().Type(d.Complemento, "5");
            ui().Click(d.B_OK);
        });
        ui().Click(t.b_todos);
        ui().Click(t.b_adiciona);
        EXPECT_EQ(t.Q_Instrucao->RecordCount(), 3);
        EXPECT_EQ(t.Lb_Total->Caption(), "250,00");
        EXPECT_EQ(t.Q_Titulo->RecordCount(), 0);  // the instructed titles left the list
        // Removing one puts its title back.
        ui().Click(t.b_remove);
        EXPECT_EQ(t.Q_Titulo->RecordCount(), 1);
        EXPECT_EQ(t.Q_Instrucao->RecordCount(), 2);
        ui().Click(t.b_confirmar);
        EXPECT_TRUE(ui().Shown("Operação confirmada !")) << (ui().Texts().empty() ? "" : ui().Texts().back());
        EXPECT_EQ(t.Q_Instrucao->RecordCount(), 0);
        EXPECT_FALSE(t.b_confirmar->Enabled());
        // The instructed titles stay out of the list until the next search.
        EXPECT_EQ(t.Q_Titulo->RecordCount(), 1);
    });
    const auto linhas = erp.Rows("SELECT SEQUENCIAL_TITULO_RECEBER, COMPLEMENTO, USUARIO FROM KORVA_FIN.INSTRUCAO_TITULO "
                                 "WHERE CODIGO_INSTRUCAO_COBRANCA = 30 ORDER BY 1");
    ASSERT_EQ(linhas.size(), 2u);
    for (const auto& l : linhas) {
        EXPECT_EQ(rtl::VarToStr(l[1]), "5");
        EXPECT_FALSE(l[2].IsNull());
    }
    EXPECT_EQ(Instrucoes(a) + Instrucoes(b) + Instrucoes(c), 2);
}

// A user granted company 1 only sees, on "<Todas>", company 1's titles.
TEST_F(TelaInstrucoes, AllCompaniesListsOnlyThePermittedCompaniesTitles) {
    const double um = Grava();
    const double dois = Grava([](db::TQuery& q) { q.FieldByName("CODIGO_EMPRESA").SetAsFloat(2); });
    ASSERT_EQ(Titulo("CODIGO_EMPRESA", dois).AsFloat(), 2);
    Exec("INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES (USER, 1)");
    Abre([&](Tela& t) {
        ASSERT_EQ(t.Q_Titulo->RecordCount(), 1);
        EXPECT_DOUBLE_EQ(t.Q_Titulo->FieldByName("Chave").AsFloat(), um);
        ui().Click(t.b_pesquisar);
        ASSERT_EQ(t.Q_Titulo->RecordCount(), 1);
        EXPECT_DOUBLE_EQ(t.Q_Titulo->FieldByName("Chave").AsFloat(), um);
    });
}

TEST_F(TelaInstrucoes, SpeciesChangeToAnotherBankRewritesFineAndInterestByTheMethodC) {
    struct Caso {
        const char* metodo;
        double mora, multa;
    };
    // a plant without the two settings takes the percentages, as METODO_A
    for (const Caso& caso : {Caso{"METODO_C", 1, 4}, {"METODO_A", 2, 2}, {"", 2, 2}}) {
        if (*caso.metodo)
            erp.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CALCULO_MORA = '") + caso.metodo + "', CALCULO_MULTA = '" +
                     caso.metodo + "'");
        else
            for (const char* c : {"CALCULO_MORA", "CALCULO_MULTA"})
                ASSERT_EQ(sqlite3_exec(erp.Engine().Handle(),
                                       (std::string("ALTER TABLE \"KORVA.CONFIG_KORVA\" DROP COLUMN ") + c).c_str(),
                                       nullptr, nullptr, nullptr),
                          SQLITE_OK);
        const double chave = Grava([](db::TQuery& q) { q.FieldByName("VALOR").SetAsFloat(200); });
        Abre([&](Tela& t) {
            Instrucao(t, "12");
            EXPECT_TRUE(t.Edit_Especie->Enabled());
            ui().Type(t.Edit_Especie, "3");
            ui().Focus(t.Edit_Filtro);
            EXPECT_TRUE(t.pnlConta->Visible());
            EXPECT_TRUE(t.pnlMultaJuros->Visible());
            // Without an account the addition is refused.
            ui().Type(t.Edit_EmpresaLocal, "1");
            ui().Focus(t.Edit_Filtro);
            ui().Click(t.b_adiciona);
            EXPECT_TRUE(ui().Shown("Conta Corrente não Informada!"));
            ui().Type(t.Edit_Conta, "7777");
            ui().Focus(t.Edit_Filtro);
            EXPECT_EQ(t.Lb_Conta->Caption(), "BRADESCO");
            ASSERT_TRUE(t.Q_Titulo->Locate("Chave", Variant(chave), {}));
            ui().Click(t.b_adiciona);  // no dialog for a species change
            ASSERT_EQ(t.Q_Instrucao->RecordCount(), 1);
            EXPECT_EQ(t.Q_Instrucao->FieldByName("COMPLEMENTO").AsString(), "3");
            ui().Click(t.b_confirmar);
        });
        EXPECT_DOUBLE_EQ(Titulo("MORA_DIARIA", chave).AsFloat(), caso.mora) << caso.metodo;
        EXPECT_DOUBLE_EQ(Titulo("MULTA", chave).AsFloat(), caso.multa) << caso.metodo;
        EXPECT_DOUBLE_EQ(Scalar("SELECT SEQ_CONTA_CORRENTE FROM KORVA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = " +
                                std::to_string(int64_t(chave)))
                             .AsFloat(),
                         20);
    }
}

// "Pesquisar e &Incluir" gathers the titles of every search and offers the
// first at once; a click on a column title orders the list.
TEST_F(TelaInstrucoes, SearchAndIncludeGathersTitlesAcrossSearches) {
    Grava([](db::TQuery& q) { q.FieldByName("NUMERO_TITULO").SetAsString("AAA-1"); });
    Grava([](db::TQuery& q) { q.FieldByName("NUMERO_TITULO").SetAsString("BBB-1"); });
    Grava([](db::TQuery& q) { q.FieldByName("NUMERO_TITULO").SetAsString("CCC-1"); });
    Abre([&](Tela& t) {
        Instrucao(t, "11");
        ui().Select(t.cbCampo, "Numero");
        ui().Select(t.cbOperador, "Iniciado");
        int dialogos = 0;
        ui().OnModal<TF_Instrucao_Titulo_Detalhe>("TF_Instrucao_Titulo_Detalhe", [&](TF_Instrucao_Titulo_Detalhe& d) {
            ++dialogos;
            ui().Click(d.B_Cancela);
        });
        ui().Type(t.Edit_Filtro, "CCC");
        ui().Click(t.b_pesquisar_incluir);
        EXPECT_EQ(t.Q_Titulo->RecordCount(), 1);
        t.Edit_Filtro->SetText("");
        ui().OnModal<TF_Instrucao_Titulo_Detalhe>("TF_Instrucao_Titulo_Detalhe", [&](TF_Instrucao_Titulo_Detalhe& d) {
            ++dialogos;
            ui().Click(d.B_OK);
        });
        ui().Type(t.Edit_Filtro, "AAA");
        ui().Click(t.b_pesquisar_incluir);
        EXPECT_EQ(dialogos, 2);
        // AAA-1 was added; CCC-1 stays gathered, BBB-1 never was.
        ASSERT_EQ(t.Q_Instrucao->RecordCount(), 1);
        EXPECT_EQ(t.Q_Instrucao->FieldByName("NUMERO_TITULO").AsString(), "AAA-1");
        ASSERT_EQ(t.Q_Titulo->RecordCount(), 1);
        EXPECT_EQ(t.Q_Titulo->FieldByName("Numero").AsString(), "CCC-1");
        // Ordering by a column after a plain search.
        t.Edit_Filtro->SetText("");
        ui().Click(t.b_pesquisar);
        ASSERT_EQ(t.Q_Titulo->RecordCount(), 2);
        ui().ClickGridTitle(t.DBGrid1, 3);  // "Número"
        EXPECT_EQ(t.Q_Titulo->FieldByName("Numero").AsString(), "BBB-1");
    });
}

// The filter's case buttons turn the accented letters too, as the register
// holds the names: the customer is found by its name typed in either case.
TEST_F(TelaInstrucoes, TheFiltersCaseTakesTheAccentedLetters) {
    Exec("UPDATE KORVA_FIN.CLIENTE SET RAZAO_SOCIAL = 'AÇOUGUE SÃO JOÃO & FILHOS LTDA' WHERE CODIGO_CLIENTE = 101");
    Exec("UPDATE KORVA_FIN.CLIENTE SET RAZAO_SOCIAL = 'empório são jorge' WHERE CODIGO_CLIENTE = 102");
    Exec("UPDATE KORVA_VEN.ENTIDADE SET ATIVA = 1 WHERE ID_ENTIDADE = 102");
    Grava([](db::TQuery& q) { q.FieldByName("NUMERO_TITULO").SetAsString("AAA-1"); });
    Grava([](db::TQuery& q) {
        q.FieldByName("NUMERO_TITULO").SetAsString("BBB-1");
        q.FieldByName("CODIGO_CLIENTE").SetAsFloat(102);
    });
    const struct {
        const char* caixa;
        const char* texto;
        const char* achados;
    } casos[] = {
        {"Maiúsculas", "açougue são joão", "AAA-1;"},
        {"Maiúsculas", "São", "AAA-1;"},
        {"Minúsculas", "EMPÓRIO SÃO", "BBB-1;"},
        {"Minúsculas", "SÃO JORGE", "BBB-1;"},
        {"Idêntico", "são", "BBB-1;"},
    };
    Abre([&](Tela& t) {
        Instrucao(t, "11");
        ui().Select(t.cbCampo, "Favorecido");
        ui().Select(t.cbOperador, "Contendo");
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.caixa) + " " + c.texto);
            vcl::TRadioButton* b = std::string(c.caixa) == "Maiúsculas"   ? t.rbMaiusculas
                                   : std::string(c.caixa) == "Minúsculas" ? t.rbMinusculas
                                                                          : t.rbIdentico;
            ui().Click(b);
            ASSERT_TRUE(b->Checked());
            t.Edit_Filtro->SetText("");
            ui().Type(t.Edit_Filtro, c.texto);
            ui().Click(t.b_pesquisar);
            std::string achados;
            for (t.Q_Titulo->First(); !t.Q_Titulo->Eof(); t.Q_Titulo->Next())
                achados += t.Q_Titulo->FieldByName("Numero").AsString() + ";";
            EXPECT_EQ(achados, c.achados);
        }
    });
}

TEST_F(TelaInstrucoes, UnknownOrForbiddenInstructionsAndAnInvalidDateAreRefused) {
    Grava();
    Abre([&](Tela& t) {
        Instrucao(t, "99");
        EXPECT_TRUE(ui().Shown("Instrução cobrança inválida !"));
        Instrucao(t, "13");
        EXPECT_TRUE(ui().Shown("não tem permissão na instrução de cobrança: \"BAIXAR\".  Por favor, verifique"));
        EXPECT_EQ(t.Lb_Instrucao->Caption(), "< Nenhum >");
        Instrucao(t, "10");
        ui().OnModal<TF_Instrucao_Titulo_Detalhe>("TF_Instrucao_Titulo_Detalhe", [&](TF_Instrucao_Titulo_Detalhe& d) {
            ui().Type(d.Complemento, "31/02/2026");
            ui().Click(d.B_OK);
            EXPECT_TRUE(ui().Shown("Data inválida. Por favor, verifique!"));
            ui().Click(d.B_Cancela);
        });
        ui().Click(t.b_adiciona);
        EXPECT_EQ(t.Q_Instrucao->RecordCount(), 0);
        EXPECT_FALSE(t.b_confirmar->Enabled());
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.INSTRUCAO_TITULO").AsFloat(), 0);
}

// An integral return closes when the order's integral instructions add up
// to the return's discount as recorded, to the last decimal; otherwise the
// user is asked: No takes the order's instructions away and keeps the
// screen, Yes closes it.
TEST_F(TelaInstrucoes, AnIntegralReturnClosesOnItsExactDiscountOrOnTheUsersWord) {
    const double chave = Grava();
    U_Instrucao_Titulo::TDevolucao dados = DevolucaoIntegral(chave);
    dados.Totais.TotalDesconto = 10;
    dados.Totais.TotalDesconto2 = 10;
    auto instrucoes = [&] { return Instrucoes(chave, "30"); };
    const std::string pergunta = "não confere com o Valor Total da Devolução (R$ 10,00). Deseja Continuar!";
    for (const auto& [complemento, confere] : {std::pair{"10,00", true}, {"10,005", false}}) {
        erp.Database().StartTransaction();  // the wizard's
        ui().ClearLog();
        bool fechou = false;
        ui().OnModal<Tela>("TF_Instrucao_Titulo", [&](Tela& t) {
            ui().OnModal<TF_Instrucao_Titulo_Detalhe>("TF_Instrucao_Titulo_Detalhe",
                                                      [&](TF_Instrucao_Titulo_Detalhe& d) { Complemento(d, complemento); });
            ui().Click(t.b_adiciona);
            ui().Click(t.b_confirmar);
            EXPECT_TRUE(ui().Shown("Operação confirmada !"));
            EXPECT_EQ(instrucoes(), 1) << complemento;
            if (!confere) {
                ui().AnswerTo(pergunta, vcl::mrNo);
                ui().Click(t.B_Sair);
                EXPECT_TRUE(t.Showing());
                EXPECT_TRUE(ui().Shown(pergunta));
                EXPECT_EQ(instrucoes(), 0);
                ui().AnswerTo(pergunta, vcl::mrYes);  // asked again: nothing recorded now
            }
            ui().Click(t.B_Sair);
            fechou = !t.Showing();
        });
        U_Instrucao_Titulo::InstrucoesDevolucao(nullptr, dados);
        EXPECT_TRUE(fechou) << complemento;
        EXPECT_EQ(ui().Shown(pergunta), !confere) << complemento;
        EXPECT_EQ(instrucoes(), confere ? 1 : 0) << complemento;
        erp.Database().Rollback();
    }
}

// An integral return of 87,77 instructed with 80,00 and refused on closing:
// the order's instructions go with their links to the return, and the title
// is listed again, so the right instruction can be given and closes it.
TEST_F(TelaInstrucoes, AnIntegralReturnRefusedOnClosingListsItsTitleToBeInstructedAgain) {
    const double chave = Grava();
    U_Instrucao_Titulo::TDevolucao dados = DevolucaoIntegral(chave);
    dados.Totais.TotalDesconto = 87.77;
    dados.Totais.TotalDesconto2 = 80;
    dados.Totais.TotalValorIcmsSt = 7.77;
    auto vinculos = [&] {
        return Scalar("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO WHERE ID_DEVOLUCAO_PEDIDO = 70").AsFloat();
    };
    erp.Database().StartTransaction();  // the wizard's
    bool fechou = false;
    ui().OnModal<Tela>("TF_Instrucao_Titulo", [&](Tela& t) {
        auto instrui = [&](const char* complemento) {
            ui().OnModal<TF_Instrucao_Titulo_Detalhe>("TF_Instrucao_Titulo_Detalhe",
                                                      [&](TF_Instrucao_Titulo_Detalhe& d) { Complemento(d, complemento); });
            ui().Click(t.b_adiciona);
            ui().Click(t.b_confirmar);
        };
        instrui("80,00");
        EXPECT_EQ(t.Q_Titulo->RecordCount(), 0);
        EXPECT_EQ(vinculos(), 1);
        ui().AnswerTo("Valor da Instrução (R$ 80,00) não confere com o Valor Total da Devolução (R$ 87,77)", vcl::mrNo);
        ui().Click(t.B_Sair);
        EXPECT_TRUE(t.Showing());
        EXPECT_EQ(Instrucoes(chave, "30"), 0);
        EXPECT_EQ(vinculos(), 0);
        EXPECT_EQ(t.Q_Titulo->RecordCount(), 1);
        ui().ClearLog();
        instrui("87,77");
        ui().Click(t.B_Sair);
        fechou = !t.Showing();
    });
    U_Instrucao_Titulo::InstrucoesDevolucao(nullptr, dados);
    EXPECT_TRUE(fechou);
    EXPECT_FALSE(ui().Shown("não confere com o Valor Total da Devolução"));
    EXPECT_EQ(Instrucoes(chave, "30"), 1);
    EXPECT_EQ(vinculos(), 1);
    erp.Database().Rollback();
}

// An integral return of 1.000,00 discount and 234,56 ICMS ST presets
// "1.234,56": the dialog takes it, it is recorded as shown, and the closing
// check reads it as the return's 1.234,56, so nothing is asked.
TEST_F(TelaInstrucoes, AnIntegralReturnOfAThousandOrMoreConfirmsItsPresetComplement) {
    const double chave = Grava([](db::TQuery& q) { q.FieldByName("VALOR").SetAsFloat(2000); });
    const std::string c = std::to_string(int64_t(chave));
    U_Instrucao_Titulo::TDevolucao dados = DevolucaoIntegral(chave);
    dados.Totais.TotalDesconto = 1234.56;
    dados.Totais.TotalDesconto2 = 1000;
    dados.Totais.TotalValorIcmsSt = 234.56;
    erp.Database().StartTransaction();  // the wizard's
    bool fechou = false;
    ui().OnModal<Tela>("TF_Instrucao_Titulo", [&](Tela& t) {
        ui().OnModal<TF_Instrucao_Titulo_Detalhe>("TF_Instrucao_Titulo_Detalhe", [&](TF_Instrucao_Titulo_Detalhe& d) {
            EXPECT_EQ(d.Complemento->Text(), "1.234,56");
            ui().Click(d.B_OK);
            EXPECT_FALSE(d.Showing()) << (ui().Texts().empty() ? "" : ui().Texts().back());
            if (d.Showing()) ui().Click(d.B_Cancela);
        });
        ui().Click(t.b_adiciona);
        EXPECT_EQ(t.Q_Instrucao->RecordCount(), 1);
        ui().Click(t.b_confirmar);
        EXPECT_TRUE(ui().Shown("Operação confirmada !"));
        ui().Click(t.B_Sair);
        fechou = !t.Showing();
    });
    U_Instrucao_Titulo::InstrucoesDevolucao(nullptr, dados);
    EXPECT_TRUE(fechou);
    EXPECT_FALSE(ui().Shown("não confere com o Valor Total da Devolução"));
    EXPECT_EQ(Scalar("SELECT COMPLEMENTO FROM KORVA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = " + c).AsString(),
              "1.234,56");
    erp.Database().Rollback();
}

// A numeric complement is read as the slip reads it (blanks out; with a
// comma its points separate thousands, without one the point is the decimal
// comma): the closing check adds up the slip's own value, and a text the
// slip cannot read, or that holds nothing, counts 0.
TEST_F(TelaInstrucoes, ARecordedComplementCountsWhatTheSlipReadsInIt) {
    Exec("BEGIN KORVA.SET_NLS_PARAMETERS; END;");  // as the module's connection sets its session
    for (const auto& [texto, valor] :
         {std::pair<const char*, double>{"1.234,56", 1234.56}, {" 80 ", 80}, {"1 000", 1000}, {"1.234.567,8", 1234567.8},
          {"1.000", 1}, {"1.234", 1.234}, {"12.34", 12.34}, {"-1.000", -1}, {"1.2345,6", 12345.6}, {"1,234.56", 1.23456},
          {"10,5", 10.5},
          {".", 0}, {"", 0}, {"1.234.567", 0}, {"1,2,3", 0}, {"12a", 0}}) {
        EXPECT_DOUBLE_EQ(U_Instrucao_Titulo::ValorComplemento(texto), valor) << texto;
        db::TQuery slip;
        slip.SetDatabaseName("Data_Base");
        slip.SQL().Add("SELECT " + U_EdocImpressaoBoleto::SqlComplementoNumerico(":texto") + " FROM DUAL");
        slip.ParamByName("texto").SetAsString(texto);
        try {
            slip.Open();
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(valor, 0) << texto << ": the slip cannot read it: " << e.Message();
            continue;
        }
        EXPECT_DOUBLE_EQ(slip.Fields(0).AsFloat(), valor) << texto;
    }
}

// What the dialog takes for a numeric instruction is what the slip reads
// from the recorded text: "1.000" is one real and "12.50" twelve and a half,
// as the slip's abatement counts them, and the return's preset "1.234,56"
// stays 1.234,56; the integral return closes on that same value. A text the slip
// could not read keeps the dialog open.
TEST_F(TelaInstrucoes, TheDialogTakesANumericComplementAsTheSlipReadsIt) {
    Exec("BEGIN KORVA.SET_NLS_PARAMETERS; END;");  // as the module's connection sets its session
    const double chave = Grava([](db::TQuery& q) { q.FieldByName("VALOR").SetAsFloat(5000); });
    db::TQuery slip;
    slip.SetDatabaseName("Data_Base");
    slip.SQL().Add("SELECT " + U_EdocImpressaoBoleto::SqlComplementoNumerico("COMPLEMENTO") +
                   " FROM KORVA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(int64_t(chave)));
    U_Instrucao_Titulo::TDevolucao dados = DevolucaoIntegral(chave);
    for (const auto& [complemento, valor] : {std::pair<const char*, double>{"1.000", 1}, {"1.234", 1.234},
                                             {"12.50", 12.5}, {"1.234,56", 1234.56}, {"1 500", 1500}}) {
        dados.Totais.TotalDesconto = valor;
        dados.Totais.TotalDesconto2 = valor;
        erp.Database().StartTransaction();  // the wizard's
        ui().ClearLog();
        ui().AnswerTo("Deseja Continuar!", vcl::mrYes);
        bool fechou = false;
        ui().OnModal<Tela>("TF_Instrucao_Titulo", [&](Tela& t) {
            ui().OnModal<TF_Instrucao_Titulo_Detalhe>("TF_Instrucao_Titulo_Detalhe", [&](TF_Instrucao_Titulo_Detalhe& d) {
                Complemento(d, complemento);
                EXPECT_FALSE(d.Showing()) << complemento;
                if (d.Showing()) ui().Click(d.B_Cancela);
            });
            ui().Click(t.b_adiciona);
            ui().Click(t.b_confirmar);
            ui().Click(t.B_Sair);
            fechou = !t.Showing();
        });
        U_Instrucao_Titulo::InstrucoesDevolucao(nullptr, dados);
        EXPECT_TRUE(fechou) << complemento;
        EXPECT_FALSE(ui().Shown("não confere com o Valor Total da Devolução")) << complemento;
        slip.Close();
        slip.Open();
        EXPECT_DOUBLE_EQ(slip.Fields(0).AsFloat(), valor) << complemento;
        erp.Database().Rollback();
    }
    Grava();
    Abre([&](Tela& t) {
        Instrucao(t, "30");
        ui().OnModal<TF_Instrucao_Titulo_Detalhe>("TF_Instrucao_Titulo_Detalhe", [&](TF_Instrucao_Titulo_Detalhe& d) {
            for (const char* complemento : {"1.234.567", "1,2,3", ".", ""}) {
                ui().ClearLog();
                Complemento(d, complemento);
                EXPECT_TRUE(d.Showing()) << complemento;
                EXPECT_TRUE(ui().Shown(std::string("'") + complemento + "' não é um valor numérico válido.")) << complemento;
            }
            ui().Click(d.B_Cancela);
        });
        ui().Click(t.b_adiciona);
        EXPECT_EQ(t.Q_Instrucao->RecordCount(), 0);
    });
}

// The return's instruction step releases its screen whatever fails inside
// it: the titles query or the screen itself.
TEST_F(TelaInstrucoes, AFailingReturnStepLeavesNoScreenInReturnMode) {
    U_Instrucao_Titulo::TDevolucao dados;
    dados.SequencialPedido = 500;
    const char* titulos = "SELECT T.SEQUENCIAL_TITULO_RECEBER \"Chave\" FROM KORVA_FIN.TITULO_RECEBER T";
    const struct {
        const char* Caso;
        const char* SQL;
        bool Mostra;  // the error comes from the shown screen
    } casos[] = {
        {"titles query", "SELECT * FROM KORVA_FIN.NAO_EXISTE", false},
        {"shown screen", titulos, true},
    };
    ui().ExpectRaise("falha na tela");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Caso);
        dados.SQLTitulos = c.SQL;
        rtl::TComponent dono(nullptr);
        bool mostrou = false;
        ui().OnModal<Tela>("TF_Instrucao_Titulo", [&](Tela& t) {
            mostrou = true;
            EXPECT_TRUE(t.devolucao);
            throw rtl::Exception("falha na tela");
        });
        EXPECT_ANY_THROW(U_Instrucao_Titulo::InstrucoesDevolucao(&dono, dados));
        EXPECT_EQ(mostrou, c.Mostra);
        EXPECT_EQ(F_Instrucao_Titulo, nullptr);
        EXPECT_EQ(dono.ComponentCount(), 0);
    }
}

// The demo's slip tab: 9969001 gets a substitute for its updated value,
// 9969002 (500,00 received) opens the complement dialog, 9969003's PEFIN
// item prints its slip; "Atualizar" on 9969003 opens "Impressão Boleto".
// The demo's road: "Envia" on title 9969001 opens "Notificação" for CASA DE
// CARNES DO TIAO with the stored slip attached; the clerk picks the
// financial text and "&Enviar" stores one notification with its PDF.
TEST_F(DetalheDemo, TheClerkSendsTheSlipByNotification) {
    vcl::CreateForm<TF_PesquisaGlobal2>(nullptr, F_PesquisaGlobal2);
    auto& ui = erp.Ui();
    ui.AnswerTo("Deseja Gerar Notificação para o Título Selecionado?", vcl::mrYes);
    ui.OnModal<TF_Notify>("F_Notify", [&](TF_Notify& n) {
        ASSERT_EQ(n.lvAnexos->Items.Count(), 1);
        EXPECT_EQ(n.lvAnexos->Items[0]->Caption, "boleto_9969001.pdf");
        EXPECT_EQ(n.qryDestinatario->FieldByName("EMAIL").AsString(), "financeiro@tiaocarnes.com.br");
        EXPECT_EQ(rtl::VarToStr(n.cmbRemetente->EditValue()), "financeiro@frigodemo.com.br");
        ui.OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& p) {
            ASSERT_TRUE(p.Query->Locate(p.Query->Fields(0).FieldName(), rtl::Variant(std::string("9860001"))));
            ui.Click(p.B_OK);
        });
        ui.Click(n.btnLocalizarAssunto);
        ui.AnswerTo("Deseja Enviar as Notificações?", vcl::mrYes);
        ui.Click(n.btnEnviar);
    });
    Mostra(9969001, [&](Detalhe& f) {
        f.PageControl1->SetActivePage(f.TabBoleto);
        f.PageControl1Change(nullptr);
        ASSERT_TRUE(f.btnEnvia->Enabled());
        ui.Click(f.btnEnvia);
    });
    EXPECT_TRUE(ui.Shown("Notificações Geradas com Sucesso!"));
    const auto linhas = Rows("SELECT DESTINATARIO, MENSAGEM, CHAVE FROM KORVA.NOTIFICACAO WHERE TABELA = 'KORVA_VEN.ENTIDADE'");
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0][0].AsString(), "financeiro@tiaocarnes.com.br");
    EXPECT_NE(linhas[0][1].AsString().find("Prezado cliente CASA DE CARNES DO TIAO,"), std::string::npos);
    EXPECT_NE(linhas[0][1].AsString().find(": boleto_9969001.pdf."), std::string::npos);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.NOTIFICACAO_ANEXO A, KORVA.NOTIFICACAO N WHERE A.ID_NOTIFICACAO = "
                     "N.ID_NOTIFICACAO AND N.TABELA = 'KORVA_VEN.ENTIDADE' AND DBMS_LOB.GETLENGTH(A.ANEXO) = 627")
                  .AsInteger(),
              1);
    rtl::TComponent::FreeAndNil(F_PesquisaGlobal2);
}

// The PEFIN grids name their columns and sum their values in the footer.
TEST_F(DetalheDemo, ThePefinGridsSumTheirValuesInTheFooter) {
    Mostra(9969003, [&](Detalhe& f) {
        f.PageControl1->SetActivePage(f.TabSerasa);
        f.PageControl1Change(nullptr);
        vcl::TDBGrid& o = *f.DBGrid_OrigemSerasa;
        ASSERT_EQ(o.Columns.Count(), 7);
        EXPECT_EQ(o.Columns.Items(4)->Title.Caption(), "Número Título");
        EXPECT_EQ(o.FooterText(6), "830,40");
        vcl::TDBGrid& b = *f.DBGrid_BoletoSerasa;
        ASSERT_GT(b.Columns.Count(), 3);
        EXPECT_EQ(b.Columns.Items(3)->Title.Caption(), "Valor Boleto");
        EXPECT_EQ(b.FooterText(3), "830,40");
    });
}

// The slip grid shows origin, creation, user, value and the justification,
// whose whole text drops down from its cell.
TEST_F(DetalheDemo, TheSlipGridShowsItsColumnsAndDropsTheJustificationDown) {
    Mostra(9969001, [&](Detalhe& f) {
        f.PageControl1->SetActivePage(f.TabBoleto);
        f.PageControl1Change(nullptr);
        vcl::TcxGridDBTableView& v = *f.grdBoletoDBTableView1;
        std::vector<std::string> titulos;
        for (vcl::TcxGridColumn* c : v.VisibleColumns()) titulos.push_back(c->DisplayCaption());
        EXPECT_EQ(titulos, (std::vector<std::string>{"Origem", "Criação", "Usuário", "Valor Boleto", "Justificativa"}));
        ASSERT_EQ(v.DataController.RecordCount(), 1);
        EXPECT_TRUE(v.CellShowsMemoButton(0, v.VisibleColumns().back()));
        EXPECT_EQ(v.VisibleColumns()[3]->DisplayTextOf(0), "1.500,00");
    });
}

TEST_F(DetalheDemo, TheClerkReplacesAWithdrawnSlipAndPrintsThePefinSlip) {
    auto botao = [&](vcl::TSpeedButton* Detalhe::*b, vcl::TTabSheet* Detalhe::*aba) {
        return [=, this](Detalhe& f) {
            f.PageControl1->SetActivePage(f.*aba);
            f.PageControl1Change(nullptr);
            ASSERT_TRUE((f.*b)->Enabled());
            erp.Ui().Click(f.*b);
        };
    };
    std::vector<std::string> dialogos;
    erp.Ui().OnModal<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(
        "TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar", [&](TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar& b) {
            dialogos.push_back(b.v_origem_processo + " " + b.edtTitulo->Text());
            if (b.v_origem_processo == "S") erp.Ui().Click(b.B_Gravar);
            erp.Ui().Click(b.B_Sair);
        });
    Mostra(9969001, botao(&Detalhe::btnSubstituirBoleto, &Detalhe::TabBoleto));
    Mostra(9969002, botao(&Detalhe::btnComplementar, &Detalhe::TabBoleto));
    EXPECT_EQ(dialogos, (std::vector<std::string>{"S 9969/2", "C 9970/2"}));
    EXPECT_TRUE(erp.Ui().Shown("Conversão realizada com sucesso! Gerado a Chave "));
    EXPECT_NEAR(Scalar("SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(9969001) FROM DUAL").AsFloat(), 0, 0.001);

    erp.Ui().ClearLog();
    Mostra(9969003, botao(&Detalhe::btnVisualizaBoletoSerasa, &Detalhe::TabSerasa));
    EXPECT_FALSE(Scalar("SELECT NOME_ARQUIVO FROM KORVA_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = 9969001").IsNull());
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'PEFIN-31/1'").AsFloat(), 0);

    bool impressao = false;
    erp.Ui().OnModal<TF_Titulo_Receber_Novo_Detalhe_Boleto>("TF_Titulo_Receber_Novo_Detalhe_Boleto",
                                                            [&](TF_Titulo_Receber_Novo_Detalhe_Boleto& b) {
                                                                impressao = true;
                                                                erp.Ui().Click(b.B_Sair);
                                                            });
    Mostra(9969003, botao(&Detalhe::btnNovoBoleto, &Detalhe::TabBoleto));
    EXPECT_TRUE(impressao);
    EXPECT_EQ(erp.Ui().Failures(), std::vector<std::string>{});
}

// "Complementar" on the duplicata 9969002 (500,00 received) once printed:
// the complementary title is a duplicata not printed yet ("G"), which its
// own print marks, and the source stays printed.
TEST_F(DetalheDemo, TheComplementOfAPrintedDuplicataIsNotPrintedYet) {
    auto situacao = [&](double chave) {
        return rtl::VarToStr(Scalar("SELECT SITUACAO_DUPLICATA FROM KORVA_FIN.TITULO_RECEBER "
                                    "WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(int64_t(chave))));
    };
    ASSERT_EQ(situacao(9969002), "G");
    // as the duplicata layouts' write-back leaves it
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'I' "
         "WHERE SEQUENCIAL_TITULO_RECEBER = 9969002 AND SITUACAO_DUPLICATA = 'G'");
    double novo = 0;
    erp.Ui().OnModal<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(
        "TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar", [&](TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar& b) {
            EXPECT_EQ(b.v_origem_processo, "C");
            erp.Ui().Click(b.B_Gravar);
            novo = b.Q_TituloReceberGerado->FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat();
            erp.Ui().Click(b.B_Sair);
        });
    Mostra(9969002, [&](Detalhe& f) {
        f.PageControl1->SetActivePage(f.TabBoleto);
        f.PageControl1Change(nullptr);
        ASSERT_TRUE(f.btnComplementar->Enabled());
        erp.Ui().Click(f.btnComplementar);
    });
    ASSERT_GT(novo, 0);
    EXPECT_TRUE(erp.Ui().Shown("Conversão realizada com sucesso! Gerado a Chave " + std::to_string(int64_t(novo))));
    EXPECT_EQ(situacao(novo), "G");
    EXPECT_EQ(situacao(9969002), "I");
}

// After the substitute or complement dialog the title's open value is read
// again: when that read fails after a dialog that ended well the user sees
// the failure; when the dialog failed, the dialog's error is the one shown.
TEST_F(DetalheDemo, TheOpenValueReadAgainAfterTheSlipDialogShowsItsFailure) {
    std::vector<erpdb::SchemaFile> cheques;
    for (const erpdb::SchemaFile& s : erpdb::SchemaFiles())
        if (s.Name == "KORVA_FIN/RECEBIMENTO_TITULO_CHEQUE.sql" || s.Name == "KORVA_FIN/TRG_RECEBIMENTO_TITULO_CHEQUE_TITULO.sql")
            cheques.push_back(s);
    ASSERT_EQ(cheques.size(), 2u);
    struct Caso {
        double chave;
        vcl::TSpeedButton* Detalhe::*botao;
        bool falha;
    };
    erp.Ui().ExpectRaise("falha do diálogo");
    for (const Caso& c : {Caso{9969001, &Detalhe::btnSubstituirBoleto, false}, {9969002, &Detalhe::btnComplementar, false},
                          {9969001, &Detalhe::btnSubstituirBoleto, true}, {9969002, &Detalhe::btnComplementar, true}}) {
        erp.Ui().ClearLog();
        int dialogos = 0;
        erp.Ui().OnModal<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(
            "TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar",
            [&](TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar& b) {
                ++dialogos;
                // the read of the open value fails from here on
                Exec("DROP TABLE KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE");
                erp.Ui().Click(b.B_Sair);
                if (c.falha) throw rtl::Exception("falha do diálogo");
            });
        Mostra(c.chave, [&](Detalhe& f) {
            f.PageControl1->SetActivePage(f.TabBoleto);
            f.PageControl1Change(nullptr);
            EXPECT_TRUE(erp.Ui().Click(f.*c.botao));
            EXPECT_EQ(dialogos, 1) << c.chave;
            EXPECT_EQ(erp.Ui().Shown("ORA-00942"), !c.falha) << c.chave << " " << c.falha;
            EXPECT_EQ(erp.Ui().Shown("falha do diálogo"), c.falha) << c.chave << " " << c.falha;
            erpdb::CreateSchema(erp.Engine(), cheques);
        });
    }
}

// The README's instalments walk: a new title PARC-1, "G&erar Parcelas" with
// two instalments 30 days apart.
TEST_F(DetalheDemo, TheClerkSplitsANewTitleIntoInstalments) {
    erp.Ui().OnModal<TF_GerarParcelasContasReceber>("TF_GerarParcelasContasReceber", [&](TF_GerarParcelasContasReceber& p) {
        p.Edit1->SetText("2");
        erp.Ui().AnswerTo("Confirma a criação das parcelas?", vcl::mrYes);
        erp.Ui().Click(p.B_OK);
        erp.Ui().Click(p.B_Sair);
    });
    Mostra(0, [&](Detalhe& f) {
        auto digita = [&](vcl::TWinControl* c, const char* texto) {
            ASSERT_TRUE(erp.Ui().Type(c, texto)) << c->Name();
            ASSERT_TRUE(erp.Ui().Press("Tab")) << c->Name();
        };
        digita(f.DBEdit2, "104");
        digita(f.DBEdit3, "8401");
        digita(f.DBEdit1, "PARC-1");
        digita(f.DBEdit8, "92001");
        digita(f.DedureDBDateTimeEdit2, rtl::DateToStr(rtl::Date() + 30).c_str());
        digita(f.DBEdit4, "1500");
        ASSERT_TRUE(erp.Ui().Click(f.b_parcela));
    });
    EXPECT_TRUE(erp.Ui().Shown("Parcelas geradas com sucesso !"));
    for (const auto& [numero, dias] : {std::pair{"PARC/2", 60}, std::pair{"PARC/3", 90}}) {
        const Variant v = Scalar(std::string("SELECT DATA_VENCIMENTO FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '") +
                                 numero + "'");
        ASSERT_FALSE(v.IsNull()) << numero;
        EXPECT_EQ(rtl::DateOf(v.AsDateTime()), rtl::Date() + dias) << numero;
    }
}

// The demo's approval road: company 65's manual title 9969005 sent for
// approval, its report kept, the situation painted yellow.
TEST_F(DetalheDemo, TheClerkSendsAManualTitleForApproval) {
    erp.Ui().AnswerTo("Deseja Enviar para Aprovação o Título à Receber?", vcl::mrYes);
    vcl::TColor fundo = 0;
    Mostra(9969005, [&](Detalhe& f) {
        ASSERT_TRUE(f.B_EnviarAprovacao->Visible());
        EXPECT_EQ(f.B_EnviarAprovacao->Caption(), "Enviar Aprovação");
        erp.Ui().Click(f.B_EnviarAprovacao);
        fundo = f.pnlSituacaoAprovacao->Color;
    });
    EXPECT_EQ(fundo, vcl::clYellow);
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT SITUACAO_APROVACAO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9969005")), "N");
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM KORVA_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = 9969005").AsFloat(), 1);
}

}  // namespace
