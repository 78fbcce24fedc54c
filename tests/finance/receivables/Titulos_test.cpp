// The receivable titles browse and the title's posting rules, driven
// through the browse's query and the detail's save as the screens do.
#include <algorithm>
#include <functional>
#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/receivables/U_Acompanhamento_Titulo_Receber.h"
#include "finance/receivables/U_Titulo_Receber_Inconsistencias.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Observacao_Instrucao.h"
#include "finance/receivables/detail/ConsultaTitulo.h"
#include "foundation/U_Preview.h"
#include "report/Report.h"
#include "report/Viewer.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "support/ErpFixture.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxDBEdit.h"
#include "vcl/cxGrid.h"

namespace {

using rtl::Variant;

class Titulos : public testsupport::ErpTest {
protected:
    void SetUp() override {
        erp.Script(R"(
INSERT INTO KORVA.CONFIG_KORVA (MOEDA_NACIONAL) VALUES (1);
INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'REAL', 'R$');
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (1, 'FRIGORIFICO UM', 1);
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (2, 'FRIGORIFICO DOIS', 1);
INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DM', 'DUPLICATA');
INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'RECEITAS', 'R');
INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (2, 'DESPESAS', 'D');
INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (3101, 'VENDAS', 1, '1', 1);
INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (4101, 'FRETES', 1, '1', 2);
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (101, 'ACOUGUE BOA CARNE', 1);
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (102, 'MERCADO FECHADO', 0);
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (101, 'ACOUGUE BOA CARNE', 101);
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (102, 'MERCADO FECHADO', 102);
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (103, 'SEM ENTIDADE');
INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, VISUALIZAR_TITULO_RECEBER) VALUES (1, 'VENDEDOR', 'JOAO', 0)
)");
        vcl::CreateForm<TF_Titulo_Receber_Novo>(nullptr, F_Titulo_Receber_Novo);
        q = F_Titulo_Receber_Novo->Q_Titulo_Receber;
        d = F_Titulo_Receber_Novo_Detalhe;
        d->MainTable = q;
    }
    void TearDown() override {
        rtl::TComponent::FreeAndNil(F_Titulo_Receber_Novo);
        EXPECT_FALSE(erp.Database().InTransaction());
        ErpTest::TearDown();
    }
    vcl::ScriptedUi& ui() { return erp.Ui(); }

    // Opens the title query as the hidden callers do.
    void Abre(double empresa, double chave, const char* a = "S", const char* l = "S", const char* v = "S") {
        q->Close();
        q->ParamByName("EMPRESA").SetAsFloat(empresa);
        q->ParamByName("CHAVE").SetAsFloat(chave);
        q->ParamByName("ABERTO").SetAsString(a);
        q->ParamByName("LIQUIDADO").SetAsString(l);
        q->ParamByName("VENCIDO").SetAsString(v);
        q->Open();
    }
    // A new title through the query and the detail's save; `preenche` types
    // its fields. Returns its key, 0 when the save was refused.
    double Novo(const std::function<void(db::TQuery&)>& preenche) {
        Abre(0, 0);
        q->Append();
        q->FieldByName("CODIGO_EMPENHO").SetAsFloat(3101);
        q->FieldByName("CODIGO_CLIENTE").SetAsFloat(101);
        q->FieldByName("RAZAO_SOCIAL_CLIENTE").SetAsString("ACOUGUE BOA CARNE");
        q->FieldByName("NUMERO_TITULO").SetAsString("T1");
        q->FieldByName("VALOR").SetAsFloat(100);
        q->FieldByName("DATA_VENCIMENTO").SetAsDateTime(Hoje() + 10);
        preenche(*q);
        const double chave = q->FieldByName("CHAVE").AsFloat();
        try {
            d->Grava();
        } catch (const rtl::EAbort&) {
            return 0;
        }
        return chave;
    }
    static rtl::TDateTime Hoje() { return rtl::DateOf(testsupport::FixedNow()); }
    std::vector<double> Chaves() {
        std::vector<double> c;
        for (q->First(); !q->Eof(); q->Next()) c.push_back(q->FieldByName("CHAVE").AsFloat());
        return c;
    }
    // The billed-invoice screen a title is typed from: order 55, invoice 80,
    // which the save links the new title to.
    static void NotaFaturada(vcl::TForm& nota) {
        nota.SetName("F_Nota_Faturada");
        auto* notas = new db::TQuery(&nota);
        notas->SetName("Q_Nota_Fiscal");
        notas->SetDatabaseName("Data_Base");
        notas->SQL().SetText("SELECT 55 SEQUENCIAL_PEDIDO, 80 SEQUENCIAL_NOTA_SAIDA FROM DUAL");
        notas->Open();
    }
    Variant Titulo(const char* coluna, double chave) {
        return Scalar(std::string("SELECT ") + coluna + " FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                      std::to_string(int64_t(chave)));
    }

    TF_Titulo_Receber_Novo_Detalhe* d = nullptr;
    db::TQuery* q = nullptr;
};

TEST_F(Titulos, NewTitleTakesItsDefaultsAndIsStoredWithItsSpeciesKeyAndCreator) {
    const double chave = Novo([](db::TQuery& t) {
        EXPECT_EQ(t.FieldByName("ORIGEM").AsString(), "D");
        EXPECT_EQ(t.FieldByName("MANUAL").AsInteger(), 1);
        EXPECT_EQ(t.FieldByName("DESCRICAO_SITUACAO_APROVACAO").AsString(), "Pendente");
        EXPECT_EQ(t.FieldByName("CODIGO_ESPECIE").AsString(), "DM");
        EXPECT_EQ(t.FieldByName("CODIGO_EMPRESA").AsInteger(), 1);
        EXPECT_EQ(t.FieldByName("RAZAO_SOCIAL_EMPRESA_ORIGEM").AsString(), "FRIGORIFICO UM");
        EXPECT_EQ(t.FieldByName("CIFRA_MOEDA_NACIONAL").AsString(), "R$");
        EXPECT_EQ(t.FieldByName("NUMERO_TITULO_BANCO").AsString(), ".");
        EXPECT_EQ(rtl::DateOf(t.FieldByName("DATA_EMISSAO").AsDateTime()), Hoje());
    });
    ASSERT_GT(chave, 100000);
    EXPECT_EQ(Titulo("SEQUENCIAL_ESPECIE_TITULO", chave).AsInteger(), 1);
    EXPECT_EQ(Titulo("MANUAL", chave).AsInteger(), 1);
    EXPECT_EQ(Titulo("USUARIO_CRIACAO", chave).AsString(), "KORVA");
    EXPECT_TRUE(Titulo("NUMERO_TITULO_BANCO", chave).IsNull());
}

// Status flags against the titles listed: open and due later, open and past
// due, settled and due later, settled and past due.
TEST_F(Titulos, StatusFlagsSwitchOnTheirBlocks) {
    const double aberto = Novo([](db::TQuery&) {});
    const double vencido = Novo([](db::TQuery& t) { t.FieldByName("DATA_VENCIMENTO").SetAsDateTime(Hoje() - 3); });
    const double pago = Novo([](db::TQuery& t) { t.FieldByName("DATA_BAIXA").SetAsDateTime(Hoje()); });
    const double pagoVencido = Novo([](db::TQuery& t) {
        t.FieldByName("DATA_VENCIMENTO").SetAsDateTime(Hoje() - 3);
        t.FieldByName("DATA_BAIXA").SetAsDateTime(Hoje());
    });
    struct Caso {
        const char *a, *l, *v;
        std::vector<double> esperado;
    } casos[] = {
        {"S", "N", "N", {aberto}},
        {"S", "S", "N", {aberto, pago, pagoVencido}},
        {"S", "N", "S", {aberto, vencido}},
        {"N", "S", "N", {pago, pagoVencido}},
        {"N", "S", "S", {vencido, pagoVencido}},
        {"N", "N", "S", {vencido}},
        {"S", "S", "S", {aberto, vencido, pago, pagoVencido}},
        {"N", "N", "N", {aberto, vencido, pago, pagoVencido}},
    };
    for (const Caso& c : casos) {
        Abre(0, 0, c.a, c.l, c.v);
        EXPECT_EQ(Chaves(), c.esperado) << c.a << c.l << c.v;
    }
    // A key finds its title whatever the flags say.
    Abre(0, pagoVencido, "N", "N", "N");
    EXPECT_EQ(Chaves(), std::vector<double>{pagoVencido});
}

TEST_F(Titulos, KeyKeepsTheCompanyAndTheOwnTitlesRestriction) {
    const double chave = Novo([](db::TQuery&) {});
    Abre(2, chave);
    EXPECT_TRUE(q->IsEmpty());
    Abre(1, chave);
    EXPECT_EQ(Chaves(), std::vector<double>{chave});
    erp.SetUser("JOAO");  // sees only the titles he created
    Abre(0, chave);
    EXPECT_TRUE(q->IsEmpty());
}

// Only an employee row whose right is other than 0 shows the titles of
// other users; without a row, or with the right left empty, the user sees
// the titles he created, as on the payables.
TEST_F(Titulos, OtherUsersTitlesNeedAnEmployeeRowGrantingTheRight) {
    const double chave = Novo([](db::TQuery&) {});  // created by KORVA, who has no employee row
    Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, VISUALIZAR_TITULO_RECEBER) "
         "VALUES (2, 'GERENTE', 'GERENTE', 1)");
    Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME) VALUES (3, 'NOVATO', 'NOVATO')");
    const struct {
        const char* usuario;
        bool ve;
    } casos[] = {{"GERENTE", true}, {"JOAO", false}, {"NOVATO", false}, {"ESTRANHO", false}, {"KORVA", true}};
    for (const auto& c : casos) {
        erp.SetUser(c.usuario);
        Abre(0, 0);
        EXPECT_EQ(Chaves(), c.ve ? std::vector<double>{chave} : std::vector<double>{}) << c.usuario;
        Abre(0, chave);
        EXPECT_EQ(q->IsEmpty(), !c.ve) << c.usuario;
    }
}

TEST_F(Titulos, SearchOperatorsAndTheOrderingTag) {
    Novo([](db::TQuery& t) { t.FieldByName("NUMERO_TITULO").SetAsString("ABC-1"); });
    Novo([](db::TQuery& t) { t.FieldByName("NUMERO_TITULO").SetAsString("XABC"); });
    Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (5, 'CASA CINCO', 101)");
    Novo([](db::TQuery& t) {
        t.FieldByName("NUMERO_TITULO").SetAsString("C5");
        t.FieldByName("CODIGO_CLIENTE").SetAsFloat(5);
        t.FieldByName("DATA_VENCIMENTO").SetAsDateTime(Hoje() + 20);
    });
    TF_Titulo_Receber_Novo& f = *F_Titulo_Receber_Novo;
    struct Caso {
        int campo;
        const char* op;
        const char* texto;
        std::vector<std::string> numeros;
    } casos[] = {// the customer code is a number: 5 is below 20, 101 is not
                 {15, "<", "20", {"C5"}},
                 {15, "Contendo", "10", {"ABC-1", "XABC"}},
                 {0, "Contendo", "abc", {"ABC-1", "XABC"}},
                 {0, "Iniciado", "ABC", {"ABC-1"}},
                 {0, "Finalizado", "ABC", {"XABC"}},
                 {0, "=", "XABC", {"XABC"}}};
    for (const Caso& c : casos) {
        f.ComboBox1->SetItemIndex(c.campo);
        f.ComboBox1Change(nullptr);
        f.ComboBox2->SetItemIndex(f.ComboBox2->Items.IndexOf(c.op));
        f.Word_Search->SetText(c.texto);
        f.B_PesquisaClick(nullptr);
        std::vector<std::string> numeros;
        for (q->First(); !q->Eof(); q->Next()) numeros.push_back(q->FieldByName("NUMERO_TITULO").AsString());
        std::sort(numeros.begin(), numeros.end());
        EXPECT_EQ(numeros, c.numeros) << c.campo << " " << c.op;
    }
    // The operator stays until the next search; sorting reopens with it.
    f.ComboBox2->SetItemIndex(f.ComboBox2->Items.IndexOf("Contendo"));
    f.OrdenacaoCxGrid = "NUMERO_TITULO DESC ";
    q->Close();
    q->Open();
    EXPECT_EQ(Chaves().size(), 1u);
    EXPECT_NE(q->SQL().Text().find(" ORDER BY NUMERO_TITULO DESC   "), std::string::npos);
    // A bad number is the platform's conversion error; the Borderô field reads it as 0.
    f.ComboBox1->SetItemIndex(1);
    f.ComboBox1Change(nullptr);
    f.Word_Search->SetText("x1");
    EXPECT_THROW(f.B_PesquisaClick(nullptr), rtl::EConvertError);
    EXPECT_FALSE(q->Active());
    // another field starts with an empty text
    f.ComboBox1->SetItemIndex(14);
    f.ComboBox1Change(nullptr);
    EXPECT_EQ(f.Word_Search->Text(), "");
    f.Word_Search->SetText("x1");
    f.B_PesquisaClick(nullptr);
    EXPECT_TRUE(q->Active());
    // The period field filters with an empty text.
    f.ComboBox1->SetItemIndex(21);
    f.ComboBox1Change(nullptr);
    f.Word_Search->SetText("");
    f.DataInicial->SetDate(Hoje());
    f.DataFinal->SetDate(Hoje() + 5);
    f.B_PesquisaClick(nullptr);
    EXPECT_TRUE(q->IsEmpty());
    f.DataFinal->SetDate(Hoje() + 10);
    f.B_PesquisaClick(nullptr);
    EXPECT_EQ(Chaves().size(), 2u);
}

TEST_F(Titulos, OrderingTagComesBackWithTheTailOfAFilter) {
    db::TQuery t(nullptr);
    t.SQL().SetText("SELECT * FROM (SELECT 1 X FROM DUAL) TITULO_RECEBER\n ORDER BY X ASC  ");
    receivables_detail::AjustaOrdenacao(t, "");
    EXPECT_EQ(t.SQL().Text().find("ORDER BY"), std::string::npos);
    EXPECT_NE(t.SQL().Text().find("/*ORDENACAO*/"), std::string::npos);
    t.SQL().SetText("SELECT * FROM (SELECT * FROM (SELECT 1 X FROM DUAL) TITULO_RECEBER\n ORDER BY X ASC  \n) X WHERE 1 = 1");
    receivables_detail::AjustaOrdenacao(t, "X DESC ");
    const std::string s = t.SQL().Text();
    EXPECT_NE(s.find(" ORDER BY X DESC   "), std::string::npos);
    EXPECT_NE(s.find(") X WHERE 1 = 1"), std::string::npos);
    EXPECT_LT(s.find("ORDER BY"), s.find(") X"));
    // An inner select closed by ") X" before the ordering is no filter's tail.
    t.SQL().SetText("SELECT * FROM (SELECT * FROM (SELECT * FROM (SELECT 1 A FROM DUAL) X) TITULO_RECEBER\n"
                    " ORDER BY A ASC  \n) X WHERE 1 = 1");
    receivables_detail::AjustaOrdenacao(t, "A DESC ");
    const std::string u = t.SQL().Text();
    for (const char* parte : {"ORDER BY", "X) TITULO_RECEBER", ") X WHERE 1 = 1"})
        EXPECT_EQ(u.find(parte), u.rfind(parte)) << parte << " in " << u;
    EXPECT_LT(u.find("X) TITULO_RECEBER"), u.find(" ORDER BY A DESC   ")) << u;
    EXPECT_LT(u.find(" ORDER BY A DESC   "), u.find(") X WHERE 1 = 1")) << u;
}

// The clerk sorts the grid again and again without a new search: each sort,
// the company box and "&Imprime" reopen the query in the last ordering (the
// slip summary's own select must not be taken for a filter's outer one).
TEST_F(Titulos, EverySortAfterTheFirstReopensInItsOrdering) {
    const struct {
        const char* numero;
        double valor;
    } titulos[] = {{"N1", 300}, {"N2", 100}, {"N3", 200}};
    for (const auto& t : titulos)
        Novo([&](db::TQuery& q) {
            q.FieldByName("NUMERO_TITULO").SetAsString(t.numero);
            q.FieldByName("VALOR").SetAsFloat(t.valor);
        });
    TF_Titulo_Receber_Novo& f = *F_Titulo_Receber_Novo;
    f.Show();
    using Lista = std::vector<std::string>;
    auto numeros = [&] {
        Lista n;
        if (!q->Active()) return n;  // the reopen failed
        for (q->First(); !q->Eof(); q->Next()) n.push_back(q->FieldByName("NUMERO_TITULO").AsString());
        return n;
    };
    ASSERT_EQ(numeros().size(), 3u);
    ASSERT_TRUE(ui().ClickGridTitle(f.view_TituloReceber, f.view_TituloReceberVALOR));
    EXPECT_EQ(numeros(), (Lista{"N2", "N3", "N1"}));
    ASSERT_TRUE(ui().ClickGridTitle(f.view_TituloReceber, f.view_TituloReceberNUMERO_TITULO));
    EXPECT_EQ(numeros(), (Lista{"N1", "N2", "N3"}));
    ASSERT_TRUE(ui().ClickGridTitle(f.view_TituloReceber, f.view_TituloReceberNUMERO_TITULO));
    EXPECT_EQ(numeros(), (Lista{"N3", "N2", "N1"}));
    ASSERT_TRUE(ui().Select(f.DBLookupComboBox1, "(01) FRIGORIFICO UM"));
    EXPECT_EQ(numeros(), (Lista{"N3", "N2", "N1"}));
    std::string textos;
    ui().OnModal("TF_Preview", [&](vcl::TCustomForm& p) {
        for (const auto& pagina : dynamic_cast<TF_Preview&>(p).ppViewer1->Report()->Pages())
            for (const auto& item : pagina.Items) textos += item.Text + "|";
        p.Close();
    });
    ASSERT_TRUE(ui().Click(f.B_Print));
    const size_t n1 = textos.find("|N1|"), n2 = textos.find("|N2|"), n3 = textos.find("|N3|");
    ASSERT_NE(n1, std::string::npos) << textos;
    EXPECT_LT(n3, n2);
    EXPECT_LT(n2, n1);
    EXPECT_EQ(ui().Failures(), std::vector<std::string>{});
}

// The company box lists the chosen company's titles whether the clerk picks
// it from the dropped list or types it into the closed box; a pick reopens
// the list once.
TEST_F(Titulos, CompanyBoxReopensTheListOncePerChoiceByMouseOrByTyping) {
    const double um = Novo([](db::TQuery&) {});
    const double dois = Novo([](db::TQuery& t) { t.FieldByName("CODIGO_EMPRESA").SetAsFloat(2); });
    ASSERT_NE(um, 0);
    ASSERT_NE(dois, 0);
    TF_Titulo_Receber_Novo& f = *F_Titulo_Receber_Novo;
    f.Show();
    int aberturas = 0;
    auto depois = q->AfterOpen;
    q->AfterOpen = [&](db::TDataSet& ds) {
        ++aberturas;
        if (depois) depois(ds);
    };
    ASSERT_TRUE(ui().Select(f.DBLookupComboBox1, "(02) FRIGORIFICO DOIS"));
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(Chaves(), std::vector<double>{dois});
    ASSERT_TRUE(ui().Type(f.DBLookupComboBox1, "(01"));
    EXPECT_EQ(f.DBLookupComboBox1->KeyValue().AsFloat(), 1);
    EXPECT_EQ(Chaves(), std::vector<double>{um});
    EXPECT_EQ(ui().Failures(), std::vector<std::string>{});
}

// The title report the approval request keeps as an attachment follows the
// browse's joins: a title of a company the user is not permitted gets no
// report and no attachment row; one of a permitted company gets both.
TEST_F(Titulos, TitleReportOnlyForATitleOfAPermittedCompany) {
    const double permitido = Novo([](db::TQuery&) {});
    const double outro = Novo([](db::TQuery& t) { t.FieldByName("CODIGO_EMPRESA").SetAsFloat(2); });
    ASSERT_GT(permitido, 0);
    ASSERT_GT(outro, 0);
    Exec("INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('KORVA', 1)");
    const struct {
        double chave;
        bool relatorio;
    } casos[] = {{permitido, true}, {outro, false}};
    for (const auto& c : casos) {
        const std::string chave = std::to_string(int64_t(c.chave));
        Abre(0, c.chave);
        EXPECT_EQ(!q->IsEmpty(), c.relatorio) << chave;  // as the browse lists it
        ui().ClearLog();
        F_Titulo_Receber_Novo->GeraRelatorio(1, Hoje(), c.chave);
        EXPECT_EQ(Scalar("SELECT COUNT(1) FROM KORVA_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = " + chave)
                      .AsInteger(),
                  c.relatorio ? 1 : 0)
            << chave;
        EXPECT_TRUE(ui().Log().empty()) << chave;
        if (c.relatorio) continue;
        F_Titulo_Receber_Novo->GeraRelatorio(0, Hoje(), c.chave);
        EXPECT_TRUE(ui().Shown("Não Existe dados para ser impresso.")) << chave;
    }
}

TEST_F(Titulos, PostingChecksRefuseWithTheirMessages) {
    Exec("INSERT INTO KORVA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES ('p$dias_emissao_titulo_avulso', 5)");
    struct Caso {
        std::function<void(db::TQuery&)> preenche;
        const char* mensagem;  // nullptr: accepted
    } casos[] = {
        {[](db::TQuery& t) { t.FieldByName("DATA_EMISSAO").SetAsDateTime(Hoje() - 5); }, nullptr},
        {[](db::TQuery& t) { t.FieldByName("DATA_EMISSAO").SetAsDateTime(Hoje() - 6); },
         "Data de Emissão não permitida!\r Informe uma data entre 25/02/2026 e 02/03/2026"},
        {[](db::TQuery& t) { t.FieldByName("DATA_EMISSAO").SetAsDateTime(Hoje() + 1); }, "Data de Emissão não permitida!"},
        {[](db::TQuery& t) { t.FieldByName("ORIGEM").SetAsString("F"); },
         "Não é possível incluir títulos com a Origem Faturamento!"},
        {[](db::TQuery& t) { t.FieldByName("CODIGO_EMPENHO").SetAsFloat(4101); },
         "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"},
        {[](db::TQuery& t) {
             t.FieldByName("CODIGO_CLIENTE").SetAsFloat(102);
             t.FieldByName("RAZAO_SOCIAL_CLIENTE").SetAsString("MERCADO FECHADO");
         },
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
    };
    for (const Caso& c : casos) {
        ui().ClearLog();
        const double chave = Novo(c.preenche);
        if (!c.mensagem) {
            EXPECT_GT(chave, 0);
            EXPECT_FALSE(ui().Shown("Data de Emissão"));
            EXPECT_TRUE(d->DedureDBDateTimeEdit1->ReadOnly);
            continue;
        }
        EXPECT_EQ(chave, 0) << c.mensagem;
        EXPECT_TRUE(ui().Shown(c.mensagem)) << c.mensagem;
        // The row stays in edit with what was typed; nothing was written.
        EXPECT_EQ(q->State(), db::dsInsert);
        EXPECT_EQ(q->FieldByName("NUMERO_TITULO").AsString(), "T1");
        q->Cancel();
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER").AsInteger(), 1);
    // An entity left empty is the platform's conversion error.
    EXPECT_THROW(Novo([](db::TQuery& t) {
                     t.FieldByName("CODIGO_CLIENTE").SetAsFloat(103);
                     t.FieldByName("RAZAO_SOCIAL_CLIENTE").SetAsString("SEM ENTIDADE");
                 }),
                 rtl::EConvertError);
    q->Cancel();
}

TEST_F(Titulos, AdvanceReimbursementMayNotPassTheAdvance) {
    // Advance of 1000.00: 600.00 paid, 300.00 reimbursed by another title.
    const double outro = Novo([](db::TQuery& t) { t.FieldByName("VALOR").SetAsFloat(300); });
    erp.Script(R"(
INSERT INTO KORVA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_PAGAR, VALOR_ADIANTAMENTO, DATA_CRIACAO)
  VALUES (1, 77, 1000, TO_DATE('20/02/2026', 'DD/MM/YYYY'));
INSERT INTO KORVA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (77, 600)
)");
    Exec("INSERT INTO KORVA_FIN.ADIANTAMENTO_RESARCIMENTO VALUES (1, 1, " + std::to_string(int64_t(outro)) + ")");
    Exec("INSERT INTO KORVA_FIN.ADIANTAMENTO_RESARCIMENTO VALUES (2, 1, 100100)");
    Exec("INSERT INTO KORVA_FIN.ADIANTAMENTO_RESARCIMENTO VALUES (3, 1, 100101)");
    Exec("DROP SEQUENCE KORVA_FIN.SQ_TITULO_RECEBER");
    Exec("CREATE SEQUENCE KORVA_FIN.SQ_TITULO_RECEBER START WITH 100100");
    EXPECT_EQ(Novo([](db::TQuery& t) { t.FieldByName("VALOR").SetAsFloat(100.01); }), 0);
    EXPECT_TRUE(ui().Shown("Este título pertence a um Adiantamento de Fornecedores do dia 20/02/2026.A somatória dos "
                           "ressarcimentos: 400,01 com valor compensado :600,00, ultrapassa o valor do adiantamento:1000,00. "
                           "Por Favor, verifique!"));
    q->Cancel();
    EXPECT_EQ(Novo([](db::TQuery& t) { t.FieldByName("VALOR").SetAsFloat(100); }), 100101);
    EXPECT_EQ(TF_Titulo_Receber_Novo::ArredondaValor(2, 0.125), 0.12);
    EXPECT_EQ(TF_Titulo_Receber_Novo::ArredondaValor(2, 0.135), 0.14);
}

TEST_F(Titulos, AdvanceReimbursementCountsWhatOtherPayablesTookOfTheAdvance) {
    // Advance of 1000.00 of which payables settled with it took 700.00.
    erp.Script(R"(
INSERT INTO KORVA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_PAGAR, VALOR_ADIANTAMENTO, DATA_CRIACAO)
  VALUES (1, 77, 1000, TO_DATE('20/02/2026', 'DD/MM/YYYY'));
INSERT INTO KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (SEQUENCIAL_TITULO_ADIANTAMENTO, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO)
  VALUES (77, 9200, 700)
)");
    for (int i = 0; i < 3; ++i)
        Exec("INSERT INTO KORVA_FIN.ADIANTAMENTO_RESARCIMENTO VALUES (" + std::to_string(i + 1) + ", 1, " +
             std::to_string(100100 + i) + ")");
    Exec("DROP SEQUENCE KORVA_FIN.SQ_TITULO_RECEBER");
    Exec("CREATE SEQUENCE KORVA_FIN.SQ_TITULO_RECEBER START WITH 100100");
    for (double valor : {1000.0, 300.01}) {
        ui().ClearLog();
        EXPECT_EQ(Novo([valor](db::TQuery& t) { t.FieldByName("VALOR").SetAsFloat(valor); }), 0) << valor;
        EXPECT_TRUE(ui().Shown(std::string("ressarcimentos: ") + (valor == 1000.0 ? "1000,00" : "300,01") +
                               " com valor compensado :700,00, ultrapassa o valor do adiantamento:1000,00."))
            << valor;
        q->Cancel();
    }
    EXPECT_EQ(Novo([](db::TQuery& t) { t.FieldByName("VALOR").SetAsFloat(300); }), 100102);
}

// The follow-up writes of a new title, made while the invoiced-notes screen
// is open, fail: the save rolls back and leaves the title pending as typed;
// once the fault is gone the retry stores one title and its invoice link.
TEST_F(Titulos, AFailedFollowUpWriteLeavesTheNewTitlePendingAndTheRetryStoresIt) {
    vcl::TForm nota(nullptr);
    NotaFaturada(nota);
    struct Caso {
        const char* escrita;
        const char* gatilho;  // the event of the failing trigger
        int vencimento, gravado;  // days from today: typed, stored
    } casos[] = {
        {"the invoice link", "BEFORE INSERT ON KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", 10, 10},
        // 07/03/2026 is a Saturday: the date moves to Monday, written by a second post.
        {"the working-day move", "BEFORE UPDATE ON KORVA_FIN.TITULO_RECEBER", 5, 7},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escrita);
        erp.Script(std::string("CREATE OR REPLACE TRIGGER KORVA_FIN.TRG_TESTE_FALHA\n") + c.gatilho +
                   " FOR EACH ROW\nBEGIN\n  RAISE_APPLICATION_ERROR(-20001, 'escrita recusada');\nEND;\n/\n");
        Abre(0, 0);
        q->Append();
        q->FieldByName("CODIGO_EMPENHO").SetAsFloat(3101);
        q->FieldByName("CODIGO_CLIENTE").SetAsFloat(101);
        q->FieldByName("RAZAO_SOCIAL_CLIENTE").SetAsString("ACOUGUE BOA CARNE");
        q->FieldByName("NUMERO_TITULO").SetAsString(c.escrita);
        q->FieldByName("VALOR").SetAsFloat(100);
        q->FieldByName("DATA_VENCIMENTO").SetAsDateTime(Hoje() + c.vencimento);
        const double chave = q->FieldByName("CHAVE").AsFloat();
        const std::string k = std::to_string(int64_t(chave));
        auto conta = [&](const char* tabela) {
            return Scalar(std::string("SELECT COUNT(*) FROM KORVA_FIN.") + tabela + " WHERE SEQUENCIAL_TITULO_RECEBER = " + k)
                .AsInteger();
        };
        EXPECT_ANY_THROW(d->Grava());
        EXPECT_FALSE(erp.Database().InTransaction());
        EXPECT_EQ(conta("TITULO_RECEBER"), 0);
        EXPECT_EQ(q->State(), db::dsEdit);
        EXPECT_EQ(q->FieldByName("NUMERO_TITULO").AsString(), c.escrita);
        EXPECT_TRUE(q->UpdatesPending());
        Exec("DROP TRIGGER KORVA_FIN.TRG_TESTE_FALHA");
        d->Grava();
        EXPECT_FALSE(q->UpdatesPending());
        EXPECT_EQ(conta("TITULO_RECEBER"), 1);
        EXPECT_EQ(rtl::DateOf(Titulo("DATA_VENCIMENTO", chave).AsDateTime()), Hoje() + c.gravado);
        EXPECT_EQ(Rows("SELECT SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER "
                       "WHERE SEQUENCIAL_TITULO_RECEBER = " + k),
                  (testsupport::RowSet{{Variant(55), Variant(80)}}));
    }
}

// An export order loaded in two containers: its title is still one row,
// showing the invoice and sales order of the first container.
TEST_F(Titulos, ATitleOfAnOrderInTwoContainersIsListedOnce) {
    vcl::TForm nota(nullptr);
    NotaFaturada(nota);
    const double chave = Novo([](db::TQuery&) {});
    ASSERT_GT(chave, 0);
    // Containers come from the export orders, which nothing here writes.
    erp.Script(R"(
INSERT INTO KORVA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, DESCRICAO, CODIGO_EMPRESA) VALUES (7, 'OV SETE', 1);
INSERT INTO KORVA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, DESCRICAO, CODIGO_EMPRESA) VALUES (8, 'OV OITO', 1);
INSERT INTO KORVA_VEN.INVOICE (ID_INVOICE, NUMERO_INVOICE, ID_ORDEM_VENDA, CODIGO_EMPRESA) VALUES (71, 'INV-71', 7, 1);
INSERT INTO KORVA_VEN.INVOICE (ID_INVOICE, NUMERO_INVOICE, ID_ORDEM_VENDA, CODIGO_EMPRESA) VALUES (81, 'INV-81', 8, 1);
INSERT INTO KORVA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER, ID_INVOICE) VALUES (12, 55, 'CONT-B', 81);
INSERT INTO KORVA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER, ID_INVOICE) VALUES (11, 55, 'CONT-A', 71)
)");
    Abre(0, 0);
    EXPECT_EQ(Chaves(), std::vector<double>{chave});
    ASSERT_TRUE(q->Locate("CHAVE", Variant(chave)));
    EXPECT_EQ(q->FieldByName("NUMERO_INVOICE").AsString(), "INV-71");
    EXPECT_EQ(q->FieldByName("NUMERO_ORDEM_VENDA").AsInteger(), 7);
    // "Gerar" on every row counts the title once.
    F_Titulo_Receber_Novo->btnSelecionarTodosClick(nullptr);
    EXPECT_EQ(F_Titulo_Receber_Novo->QuantidadeSelecionados(), 1);
}

TEST_F(Titulos, SelectionPostWritesNothingAndSaturdayDueDateMovesToMonday) {
    // 07/03/2026 is a Saturday.
    const double chave = Novo([](db::TQuery& t) { t.FieldByName("DATA_VENCIMENTO").SetAsDateTime(Hoje() + 5); });
    EXPECT_EQ(rtl::DateOf(Titulo("DATA_VENCIMENTO", chave).AsDateTime()), Hoje() + 7);
    Abre(0, chave);
    EXPECT_EQ(rtl::DateOf(q->FieldByName("DATA_VENCIMENTO").AsDateTime()), Hoje() + 7);
    // Unchecked inactive-customer trap: a selection post runs no check.
    Exec("UPDATE KORVA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 101");
    F_Titulo_Receber_Novo->btnSelecionarTodosClick(nullptr);
    EXPECT_EQ(F_Titulo_Receber_Novo->QuantidadeSelecionados(), 1);
    EXPECT_EQ(F_Titulo_Receber_Novo->QuantidadeBoletosNovos(), 1);
    EXPECT_FALSE(F_Titulo_Receber_Novo->vSelecao);
    EXPECT_TRUE(ui().Texts().empty());
    F_Titulo_Receber_Novo->btnInverterSelecaoClick(nullptr);
    EXPECT_EQ(F_Titulo_Receber_Novo->QuantidadeSelecionados(), 0);
}

TEST_F(Titulos, GeradoButtonShowsTheInconsistenciesAndTheDialogsEdgeCases) {
    const double chave = Novo([](db::TQuery&) {});
    F_Titulo_Receber_Novo->InsereInconsistencia("Conta sem homologação", chave);
    F_Titulo_Receber_Novo->InsereInconsistencia("Sacado sem CEP", chave);
    Abre(0, chave);
    EXPECT_EQ(q->FieldByName("GERADO").AsString(), "Não");
    vcl::TcxGridDBBandedTableView* v = F_Titulo_Receber_Novo->view_TituloReceber;
    std::vector<std::string> mensagens;
    ui().OnModal<TF_Titulo_Receber_Inconsistencias>("TF_Titulo_Receber_Inconsistencias",
                                                    [&](TF_Titulo_Receber_Inconsistencias& f) {
                                                        EXPECT_EQ(f.Caption(), "Detalhes Inconsistência");
                                                        for (f.Q_Inconsistencias->First(); !f.Q_Inconsistencias->Eof();
                                                             f.Q_Inconsistencias->Next())
                                                            mensagens.push_back(
                                                                f.Q_Inconsistencias->FieldByName("MENSAGEM").AsString());
                                                        f.Close();
                                                    });
    EXPECT_EQ(v->CellHint(0, F_Titulo_Receber_Novo->view_TituloReceberGERADO), "Visualizar as inconsistências");
    EXPECT_TRUE(v->UserClickCellButton(0, F_Titulo_Receber_Novo->view_TituloReceberGERADO));
    EXPECT_EQ(mensagens, (std::vector<std::string>{"Conta sem homologação", "Sacado sem CEP"}));

    // The follow-up dialog: no next date, box unchecked and the date grey;
    // a typed date stays when the box is unchecked.
    db::TQuery comentario(nullptr);
    comentario.SetDatabaseName("Data_Base");
    comentario.SQL().Add("SELECT 'texto' COMENTARIO, CAST(NULL AS DATE) DATA_PROX_OCORRENCIA FROM DUAL");
    comentario.SetCachedUpdates(true);
    comentario.Open();
    db::TDataSource ds(static_cast<rtl::TComponent*>(nullptr));
    ds.SetDataSet(&comentario);
    auto* a = vcl::CreateForm<TF_Acompanhamento_Titulo_Receber>(nullptr, F_Acompanhamento_Titulo_Receber);
    a->LigaFonte(&ds);
    a->FormShow(nullptr);
    EXPECT_FALSE(a->CheckBox1->Checked());
    EXPECT_FALSE(a->cxDBDateEdit1->Enabled());
    EXPECT_EQ(a->cxDBDateEdit1->Color, vcl::clBtnFace);
    a->CheckBox1->SetChecked(true);
    EXPECT_TRUE(a->cxDBDateEdit1->Enabled());
    comentario.Edit();
    comentario.FieldByName("DATA_PROX_OCORRENCIA").SetAsDateTime(Hoje());
    a->CheckBox1->SetChecked(false);
    EXPECT_FALSE(comentario.FieldByName("DATA_PROX_OCORRENCIA").IsNull());
    comentario.Cancel();
    rtl::TComponent::FreeAndNil(F_Acompanhamento_Titulo_Receber);

    // The observation dialog: a scroll bar only past 500 characters.
    db::TQuery obs(nullptr);
    obs.SetDatabaseName("Data_Base");
    obs.SQL().Add("SELECT RPAD('x', :N, 'x') OBSERVACAO FROM DUAL");
    db::TDataSource dso(static_cast<rtl::TComponent*>(nullptr));
    dso.SetDataSet(&obs);
    auto* o = vcl::CreateForm<TF_Titulo_Receber_Novo_Observacao_Instrucao>(nullptr, F_Titulo_Receber_Novo_Observacao_Instrucao);
    o->LigaFonte(&dso);
    EXPECT_EQ(o->B_OK->Caption(), "&Sair");
    EXPECT_FALSE(o->B_Cancela->Visible());
    for (int n : {500, 501}) {
        obs.Close();
        obs.ParamByName("N").SetAsInteger(n);
        obs.Open();
        o->FormShow(nullptr);
        EXPECT_EQ(o->DBMemo1->ScrollBars, n > 500 ? vcl::ssVertical : vcl::ssNone) << n;
    }
    rtl::TComponent::FreeAndNil(F_Titulo_Receber_Novo_Observacao_Instrucao);
}

}  // namespace
