// The "Financeiro" tab's payable titles of an inbound note: the add action
// with a transporter's automatic freight plan (shares, withheld taxes,
// approval of the first instalment, the plan removed at once), its refusals,
// the manual title completed in the payables detail, the advances linked to
// the note, the offset receivables and the payment protocol.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "DetalheFixture.h"
#include "LarguraColunas.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "support/ErpFixture.h"
#include "support/ErroGlobal.h"
#include "finance/payables/U_GerarParcelasContasPagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Titulo_Adiantamento.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Titulos_Compensacao.h"
#include "report/Page.h"
#include "report/Roles.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "vcl/DBGrids.h"
#include "vcl/Graphics.h"
#include "vcl/Menus.h"
#include "vcl/cxGrid.h"

namespace inbound_test {
namespace {

class Titulos : public Detalhe {
public:
    void SetUp() override {
        Detalhe::SetUp();
        ui().AnswerAlways("Dados alterados", vcl::mrNo);
        Exec("INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
             "VALUES (3, 'DUP', 'DUPLICATA')");
        Exec("INSERT INTO KORVA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (3, UPPER(TRIM(USER)))");
        Exec("INSERT INTO KORVA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_DEFAULT, COMPLEMENTO_TITULO) "
             "VALUES (1, 3, 1)");
        Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET SEQUENCIAL_ESPECIE_TITULO = 3");
        Exec("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'REAL', 'R$')");
    }
    // Supplier 500 as a transporter whose rule has these instalments
    // (percentage, days), with its approval criterion.
    void Transportadora(const std::vector<std::pair<double, int>>& parcelas, const char* criterio = "S") {
        Exec("DELETE FROM KORVA_VEN.TRANSP_PARAMETROS_PARCELAS");
        Exec("DELETE FROM KORVA_VEN.TRANSPORTADORA");
        Exec(std::string("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, "
                         "ID_TRANSP_PARAMETROS_REGRAS, CRITERIO_APROVACAO_PARCELAS) VALUES (1, 10, 'FORNECEDOR A', 1, '") +
             criterio + "')");
        int numero = 0;
        for (const auto& [percentual, dias] : parcelas)
            Exec("INSERT INTO KORVA_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS_REGRAS, NUMERO, PERCENTUAL, "
                 "DIAS_VENCIMENTO) VALUES (1, " + std::to_string(++numero) + ", " + std::to_string(percentual) + ", " +
                 std::to_string(dias) + ")");
        Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET FRETE = 1");
        Exec("UPDATE KORVA.CONFIG_KORVA SET UTILIZA_FECHAMENTO_FIN_FRETE = 1");
    }
    // A withheld tax of the note that makes no title of its own.
    void ImpostoRetido(double chave, double valor) {
        Exec("INSERT INTO KORVA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, RETENCAO_FONTE, GERA_TITULO_PAGAR) "
             "SELECT 9, 'IRRF', 1, 0 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIS.TIPO_IMPOSTO "
             "WHERE CODIGO_TIPO_IMPOSTO = 9)");
        Exec("INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
             "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, IMPOSTO_CREDITADO) VALUES (" +
             std::to_string(int64_t(chave) + 50000) + ", " + std::to_string(int64_t(chave)) + ", 9, 1, " +
             std::to_string(valor) + ")");
    }
    // The note's titles as "value@days after entry:approval;" in due order.
    std::string Plano(double chave) {
        foundation_detail::Consulta q;
        q.Linha("SELECT T.VALOR, TRUNC(T.DATA_VENCIMENTO) - TRUNC(N.DATA_ENTRADA) DIAS, NVL(T.SITUACAO_APROVACAO, '-'),")
            .Linha("       T.NUMERO_TITULO, T.ORIGEM FROM KORVA_FIN.TITULO_PAGAR T, KORVA_MAT.NOTA_ENTRADA N")
            .Linha(" WHERE T.SEQUENCIAL_NOTA_ENTRADA = :N AND N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA")
            .Linha("   AND T.ORIGEM = 'M' ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_PAGAR");
        q.ParamByName("N").SetAsFloat(chave);
        q.Open();
        std::string s;
        for (q.First(); !q.Eof(); q.Next())
            s += rtl::FormatFloat("0.00", q.Fields(0).AsFloat()) + "@" + q.Fields(1).AsString() + ":" +
                 q.Fields(2).AsString() + ";";
        return s;
    }
    // A paid (or unpaid) advance of supplier 500 of company 1.
    void Adiantamento(int chave, double valor, bool pago, int anoOc = 0, int numeroOc = 0) {
        Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
             "NUMERO_TITULO, VALOR, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO, DATA_BAIXA) VALUES (" +
             std::to_string(chave) + ", 1, 500, 'ADT-" + std::to_string(chave) + "', " + std::to_string(valor) +
             ", 'A', DATE '2026-01-05', DATE '2026-01-06', " + (pago ? "DATE '2026-01-06'" : "NULL") + ")");
        Exec("INSERT INTO KORVA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, CODIGO_EMPRESA, "
             "CODIGO_FORNECEDOR, SEQUENCIAL_TITULO_PAGAR, VALOR_ADIANTAMENTO, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) "
             "VALUES (" + std::to_string(chave) + ", 1, 500, " + std::to_string(chave) + ", " + std::to_string(valor) +
             ", " + std::to_string(anoOc) + ", " + std::to_string(numeroOc) + ")");
    }
    // The payables detail that "Adiciona" opens next: a title of `valor`
    // due on 30/03/2026, saved.
    void GravaTituloManual(double valor) {
        ui().OnModal<TF_Titulo_Pagar_Detalhe>("TF_Titulo_Pagar_Detalhe", [this, valor](TF_Titulo_Pagar_Detalhe& t) {
            db::TQuery& q = *t.MainTable;
            q.FieldByName("VALOR").SetAsFloat(valor);
            q.FieldByName("DATA_VENCIMENTO").SetAsDateTime(rtl::EncodeDate(2026, 3, 30));
            q.FieldByName("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(rtl::EncodeDate(2026, 3, 30));
            ui().Click(t.B_Grava);
            if (!t.ModalDone()) ui().Click(t.B_Sair);
        });
    }
    void NaNota(double chave, const std::function<void(Tela&)>& naTela) {
        ui().Click(f->btnLocaliza);
        ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", chave));
        NaTela(f->B_Altera, [&](Tela& d) {
            d.PageControl1->SetActivePage(d.TabSheetCusto);
            naTela(d);
        });
    }
};

// The transporter's rule makes the instalments at once: shares of the
// remaining value with the last taking the rounding, the withheld taxes
// spread the same way, the first instalment approved only for criterion
// 'S' on a plan of several; the delete removes the whole plan.
TEST_F(Titulos, TheFreightPlanSplitsTheRemainderIntoItsInstalments) {
    const struct Caso {
        std::vector<std::pair<double, int>> parcelas;
        const char* criterio;
        double imposto;
        const char* plano;
        double valor = 100.0;
    } casos[] = {
        {{{33.33, 10}, {33.33, 20}, {33.33, 30}}, "S", 0, "33,33@10:A;33,33@20:-;33,34@30:-;"},
        {{{33.33, 10}, {33.33, 20}, {33.33, 30}}, "T", 1.50, "32,83@10:-;32,83@20:-;32,84@30:-;"},
        {{}, "S", 0, "100,00@0:-;"},
        {{{100, 15}}, "S", 0, "100,00@15:-;"},
        {{{50, 15}, {50, 45}}, "S", 0, "50,00@15:A;50,00@45:-;"},
        // true half cents, which binary arithmetic puts just below: 12,555
        // of the value and 0,615 of the tax round to the even cent above
        {{{37.5, 10}, {62.5, 20}}, "S", 0, "12,56@10:A;20,92@20:-;", 33.48},
        {{{30, 10}, {70, 20}}, "T", 2.05, "9,42@10:-;22,01@20:-;", 33.48},
    };
    for (const Caso& c : casos) {
        Transportadora(c.parcelas, c.criterio);
        const double chave = Salva("A", c.valor);
        if (c.imposto > 0) ImpostoRetido(chave, c.imposto);
        NaNota(chave, [&](Tela& d) {
            ASSERT_TRUE(d.b_add_vencimento->Enabled());
            ui().Click(d.b_add_vencimento);
            EXPECT_EQ(Plano(chave), c.plano) << c.criterio << c.imposto;
            EXPECT_EQ(d.Q_Titulo_Pagar->RecordCount(), int(c.parcelas.empty() ? 1 : c.parcelas.size()));
            // the list's footer sums the titles under "Valor"
            EXPECT_EQ(d.grd_Titulo_Pagar->ExportTable().Footer,
                      (std::vector<std::string>{"", "", "", "", "", rtl::FormatFloat("0.00", c.valor - c.imposto)}));
            // the numbers follow the company's complement rule
            EXPECT_EQ(Scalar("SELECT MAX(NUMERO_TITULO) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                             std::to_string(int64_t(chave)))
                          .AsString(),
                      std::to_string(numero_) + "/" + std::to_string(c.parcelas.empty() ? 1 : c.parcelas.size()));
            // the plan goes whole, without a question
            ui().Click(d.b_exclui_vencimento);
            EXPECT_EQ(Plano(chave), "");
            EXPECT_EQ(d.Q_Titulo_Pagar->RecordCount(), 0);
        });
    }
}

// The titles grid and the offsets grid share their own menu, so Insert and
// Ctrl+Del on the titles act on the titles, not on the note's orders.
TEST_F(Titulos, TheTitlesGridsKeysPressTheTitlesButtons) {
    Transportadora({{50, 10}, {50, 20}});
    const double chave = Salva("A", 100.0);
    NaNota(chave, [&](Tela& d) {
        for (vcl::TcxGrid* g : {d.grd_Titulo_Pagar, d.grd_TitulosCompensados}) {
            vcl::TPopupMenu* m = g->PopupMenu;
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->Name(), "PopupMenu3");
            ASSERT_EQ(m->Items()->Count(), 3);
            const std::pair<const char*, const char*> itens[] = {{"Adiciona", "Ins"}, {"Modifica", "Enter"},
                                                                 {"Exclui", "Ctrl+Del"}};
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(m->Items()->Items(i)->Caption(), itens[i].first);
                EXPECT_EQ(m->Items()->Items(i)->ShortCut, vcl::TextToShortCut(itens[i].second));
            }
        }
        const std::string ordens = "SELECT COUNT(*) FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE";
        const int antes = Scalar(ordens).AsInteger();
        ASSERT_TRUE(ui().Focus(d.grd_Titulo_Pagar));
        ASSERT_TRUE(ui().Press("Ins"));
        EXPECT_EQ(Plano(chave), "50,00@10:A;50,00@20:-;");
        EXPECT_EQ(d.Q_Titulo_Pagar->RecordCount(), 2);
        ASSERT_TRUE(ui().Focus(d.grd_Titulo_Pagar));
        ASSERT_TRUE(ui().Press("Ctrl+Del"));
        EXPECT_EQ(Plano(chave), "");
        EXPECT_EQ(d.Q_Titulo_Pagar->RecordCount(), 0);
        EXPECT_EQ(Scalar(ordens).AsInteger(), antes);
    });
}

// Each refusal stops the action with its message; the note's save before
// it stays and no title is made.
TEST_F(Titulos, TheAddActionRefusesWhatCannotBePaid) {
    Transportadora({{50, 10}, {50, 20}});
    // a note of value 0
    const double zero = Salva("A", 0.0);
    NaNota(zero, [&](Tela& d) {
        ui().Click(d.b_add_vencimento);
        EXPECT_TRUE(ui().Shown("Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!"));
    });
    EXPECT_EQ(Plano(zero), "");
    // a note its freight plan pays, whose total then falls to 0: told so,
    // its titles stay
    const double zerada = Salva("A", 100.0);
    NaNota(zerada, [&](Tela& d) {
        ui().Click(d.b_add_vencimento);
        ASSERT_EQ(Plano(zerada), "50,00@10:A;50,00@20:-;");
        d.Nota().FieldByName("VALOR_TOTAL").SetAsFloat(0);
        ui().ClearLog();
        ui().Click(d.b_add_vencimento);
        EXPECT_EQ(ui().Texts(),
                  std::vector<std::string>{"Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!"});
    });
    EXPECT_EQ(Plano(zerada), "50,00@10:A;50,00@20:-;");
    // an advance that covers the note, whose value then drops below it
    const double acima = Salva("A", 100.0);
    Adiantamento(9001, 100, true);
    Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(int64_t(acima)) +
         " WHERE SEQUENCIAL_TITULO_PAGAR = 9001");
    NaNota(acima, [&](Tela& d) {
        d.Nota().FieldByName("VALOR_TOTAL").SetAsFloat(60);
        ui().Click(d.b_add_vencimento);
        EXPECT_TRUE(ui().Shown("a somatória dos títulos é superior ao valor total da nota!"));
        EXPECT_EQ(Scalar("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                         std::to_string(int64_t(acima)))
                      .AsFloat(),
                  60.0);  // the save before stays
    });
    EXPECT_EQ(Plano(acima), "");
    // an advance that covers the note exactly: nothing more to make
    const double coberta = Salva("A", 100.0);
    Adiantamento(9002, 100, true);
    Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(int64_t(coberta)) +
         " WHERE SEQUENCIAL_TITULO_PAGAR = 9002");
    NaNota(coberta, [&](Tela& d) {
        ui().ClearLog();
        ui().Click(d.b_add_vencimento);
        EXPECT_TRUE(ui().Texts().empty()) << ui().Texts().front();
    });
    EXPECT_EQ(Plano(coberta), "");
    // withheld taxes equal to the remainder
    const double retida = Salva("A", 100.0);
    ImpostoRetido(retida, 100.0);
    NaNota(retida, [&](Tela& d) { ui().Click(d.b_add_vencimento); });
    EXPECT_EQ(Plano(retida), "");
    // a withheld tax that makes titles but has no title parameters
    Exec("INSERT INTO KORVA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, RETENCAO_FONTE, GERA_TITULO_PAGAR) "
         "VALUES (8, 'INSS', 1, 1)");
    const double semParametro = Salva("A", 100.0);
    Exec("INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
         "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, IMPOSTO_CREDITADO) VALUES (70001, " +
         std::to_string(int64_t(semParametro)) + ", 8, 1, 3)");
    NaNota(semParametro, [&](Tela& d) {
        ui().Click(d.b_add_vencimento);
        EXPECT_TRUE(ui().Shown("Configure os parâmetros para Geração do Título a Pagar Em Detalhes do Cadastro Tipo "
                               "Imposto!\rTipo Imposto: \r8-INSS"));
        Exec("INSERT INTO KORVA_FIS.TIPO_IMPOSTO_TITULO (CODIGO_TIPO_IMPOSTO, CODIGO_EMPRESA) VALUES (8, 1)");
        ui().Click(d.b_add_vencimento);
    });
    EXPECT_EQ(Plano(semParametro), "50,00@10:A;50,00@20:-;");
    // the category's species not allowed to the user
    Exec("DELETE FROM KORVA_FIN.ESPECIE_TITULO_USUARIO");
    const double especie = Salva("A", 100.0);
    NaNota(especie, [&](Tela& d) {
        ui().Click(d.b_add_vencimento);
        EXPECT_TRUE(ui().Shown("Espécie de Título não permitida para o usuário! Por favor, verifique!"));
    });
    EXPECT_EQ(Plano(especie), "");
}

// A return note's customer pays as a supplier: the customer's own entity
// (11, whose code 7011 is not the customer's 700) must be related as one.
TEST_F(Titulos, AReturnNotesCustomerMustBeASupplier) {
    Exec("UPDATE KORVA_VEN.ENTIDADE SET CODIGO_ENTIDADE = 7011 WHERE ID_ENTIDADE = 11");
    const double doCliente = Salva("A", 100.0);
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = 1");
    Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = NULL, CODIGO_CLIENTE = 700 "
         "WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(int64_t(doCliente)));
    NaNota(doCliente, [&](Tela& d) {
        ui().Click(d.b_add_vencimento);
        EXPECT_TRUE(ui().Shown("Atenção! Este cliente não é um fornecedor!"));
    });
    Exec("INSERT INTO KORVA_VEN.TIPO_ENTIDADE (ID_TIPO_ENTIDADE, CODIGO_TIPO_ENTIDADE, DESCRICAO) VALUES (3, 3, "
         "'FORNECEDOR')");
    Exec("INSERT INTO KORVA_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, ID_TIPO_ENTIDADE) "
         "VALUES (1, 11, 3)");
    // related: the title is offered to the clerk (the return's title is typed)
    bool oferecido = false;
    NaNota(doCliente, [&](Tela& d) {
        ui().ClearLog();
        ui().OnModal<TF_Titulo_Pagar_Detalhe>("TF_Titulo_Pagar_Detalhe", [&](TF_Titulo_Pagar_Detalhe& t) {
            oferecido = true;
            t.Close();
        });
        ui().Click(d.b_add_vencimento);
        EXPECT_FALSE(ui().Shown("Atenção! Este cliente não é um fornecedor!")) << testing::PrintToString(ui().Texts());
    });
    EXPECT_TRUE(oferecido);
}

// Without a freight plan the title is completed in the payables detail:
// the remainder less the withheld taxes, due after the company's minimum
// days, numbered by the note; it is stored only when the clerk saves it.
TEST_F(Titulos, TheManualTitleIsPrefilledFromTheNoteAndStoredByTheDetail) {
    Exec("INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, DIAS_MINIMO_VENCIMENTO) VALUES (1, 7)");
    const double chave = Salva("A", 100.0);
    ImpostoRetido(chave, 1.5);
    for (bool grava : {false, true}) {
        NaNota(chave, [&](Tela& d) {
            bool mostrou = false;
            ui().OnModal<TF_Titulo_Pagar_Detalhe>("TF_Titulo_Pagar_Detalhe", [&](TF_Titulo_Pagar_Detalhe& t) {
                mostrou = true;
                db::TQuery& q = *t.MainTable;
                EXPECT_EQ(q.FieldByName("VALOR").AsFloat(), 98.5);
                EXPECT_EQ(q.FieldByName("ORIGEM").AsString(), "M");
                EXPECT_EQ(q.FieldByName("NUMERO_TITULO").AsString(), std::to_string(numero_) + "/1");
                EXPECT_EQ(q.FieldByName("NUMERO_TITULO_BANCO").AsString(), ".");
                EXPECT_EQ(d.flag, "Adiciona");
                EXPECT_FALSE(t.B_Novo->Visible());
                EXPECT_FALSE(t.RG_Origem->Enabled());
                if (grava) {
                    q.FieldByName("DATA_VENCIMENTO").SetAsDateTime(rtl::EncodeDate(2026, 3, 30));
                    q.FieldByName("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(rtl::EncodeDate(2026, 3, 30));
                    ui().Click(t.B_Grava);
                }
                if (!t.ModalDone()) {
                    ui().AnswerAlways("Dados alterados", vcl::mrNo);
                    ui().Click(t.B_Sair);
                }
            });
            ui().Click(d.b_add_vencimento);
            EXPECT_TRUE(mostrou);
            EXPECT_EQ(d.Q_Titulo_Pagar->RecordCount(), grava ? 1 : 0);
        });
    }
    EXPECT_EQ(Scalar("SELECT VALOR FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                     std::to_string(int64_t(chave)))
                  .AsFloat(),
              98.5);
}

// The note's own titles count towards it: a title kept below the note's
// value leaves the next one only the remainder, and once the titles pay
// the note, by hand or by a freight plan, a further "Adiciona" is refused
// and makes nothing. The detail stores no title without a due date.
TEST_F(Titulos, TitlesAlreadyMadeCountTowardsTheNote) {
    const double manual = Salva("A", 100.0);
    ImpostoRetido(manual, 1.5);
    const std::string nota = std::to_string(int64_t(manual));
    auto titulos = [&] {
        const std::string de = " FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = " + nota;
        return Scalar("SELECT COUNT(*)" + de).AsString() + "=" +
               rtl::FormatFloat("0.00", Scalar("SELECT NVL(SUM(VALOR), 0)" + de).AsFloat());
    };
    const struct {
        double oferecido, mantido;
    } passos[] = {{98.5, 60.0}, {38.5, 38.5}};
    for (const auto& p : passos) {
        NaNota(manual, [&](Tela& d) {
            double oferecido = -1;
            ui().OnModal<TF_Titulo_Pagar_Detalhe>("TF_Titulo_Pagar_Detalhe", [&](TF_Titulo_Pagar_Detalhe& t) {
                db::TQuery& q = *t.MainTable;
                oferecido = q.FieldByName("VALOR").AsFloat();
                q.FieldByName("VALOR").SetAsFloat(p.mantido);
                // no due date typed: refused, the detail stays, nothing is stored
                EXPECT_TRUE(q.FieldByName("DATA_VENCIMENTO").IsNull());
                ui().ClearLog();
                ui().Click(t.B_Grava);
                EXPECT_TRUE(ui().Shown("Atenção! Informe a data de vencimento! "));
                EXPECT_FALSE(t.ModalDone());
                EXPECT_EQ(t.PageControl1->ActivePage(), t.TabSheet1);
                EXPECT_TRUE(t.DBDateEdit3->Focused());
                EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = " +
                                 q.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsString())
                              .AsInteger(),
                          0);
                q.FieldByName("DATA_VENCIMENTO").SetAsDateTime(rtl::EncodeDate(2026, 3, 30));
                q.FieldByName("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(rtl::EncodeDate(2026, 3, 30));
                ui().Click(t.B_Grava);
                EXPECT_TRUE(t.ModalDone());
                if (!t.ModalDone()) ui().Click(t.B_Sair);
            });
            ui().Click(d.b_add_vencimento);
            EXPECT_DOUBLE_EQ(oferecido, p.oferecido);
        });
    }
    EXPECT_EQ(titulos(), "2=98,50");
    // paid: refused, no detail opens
    bool aberto = false;
    NaNota(manual, [&](Tela& d) {
        ui().OnModal<TF_Titulo_Pagar_Detalhe>("TF_Titulo_Pagar_Detalhe", [&](TF_Titulo_Pagar_Detalhe& t) {
            aberto = true;
            t.Close();
        });
        ui().Click(d.b_add_vencimento);
        EXPECT_TRUE(ui().Shown(
            "Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor total da nota!"));
    });
    EXPECT_FALSE(aberto);
    EXPECT_EQ(titulos(), "2=98,50");
    // a freight plan made once, clicked again
    Transportadora({{50, 10}, {50, 20}});
    const double frete = Salva("A", 100.0);
    NaNota(frete, [&](Tela& d) {
        ui().Click(d.b_add_vencimento);
        ASSERT_EQ(Plano(frete), "50,00@10:A;50,00@20:-;");
        ui().ClearLog();
        ui().Click(d.b_add_vencimento);
        EXPECT_TRUE(ui().Shown("a somatória dos títulos é superior ao valor total da nota!"));
        EXPECT_EQ(Plano(frete), "50,00@10:A;50,00@20:-;");
        EXPECT_EQ(d.Q_Titulo_Pagar->RecordCount(), 2);
    });
}

// The title "Adiciona" made, lowered by the clerk and split by "G&erar
// Parcelas": the last instalment takes what the note has left for the
// supplier, the withheld taxes the supplier's titles are short of kept off
// it and the tax titles not counted as the supplier's. A service note of
// 10.000,00 with IRRF 150,00 and PIS/COFINS/CSLL 465,00 withheld without
// titles is offered 9.385,00; kept at 3.128,33 in three, the last is
// 3.128,34, not the 3.743,34 that paid the taxes to the supplier. A tax
// with a title of its own that the supplier's titles keep (not deducted)
// leaves the supplier the whole note; one deducted leaves the rest.
TEST_F(Titulos, TheLastInstalmentOfTheNotesTitleLeavesTheWithheldTaxesOut) {
    struct Imposto {
        int tipo;
        int geraTitulo, consideraFinanceiro;
        double valor;
    };
    const struct Caso {
        const char* nome;
        double nota;
        std::vector<Imposto> impostos;
        double oferecido, mantido;
        const char* parcelas;  // how many "G&erar Parcelas" makes
        const char* titulos;   // the supplier's titles in key order
    } casos[] = {
        {"retidos sem título", 10000, {{21, 0, 0, 150}, {22, 0, 0, 465}}, 9385, 3128.33, "2",
         "3128,33;3128,33;3128,34;"},
        {"título do imposto, não deduzido", 1000, {{23, 1, 0, 100}}, 1000, 400, "1", "400,00;600,00;"},
        {"título do imposto, deduzido", 1000, {{24, 1, 1, 100}}, 900, 400, "1", "400,00;500,00;"},
        {"sem impostos", 1000, {}, 1000, 300, "2", "300,00;300,00;400,00;"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const double chave = Salva("A", c.nota);
        const std::string nota = std::to_string(int64_t(chave));
        for (const Imposto& i : c.impostos) {
            const std::string tipo = std::to_string(i.tipo);
            const std::string linha = std::to_string(int64_t(chave) * 100 + i.tipo);
            Exec("INSERT INTO KORVA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, RETENCAO_FONTE, GERA_TITULO_PAGAR, "
                 "CONSIDERA_VALOR_FINANCEIRO) VALUES (" + tipo + ", 'RETIDO " + tipo + "', 1, " +
                 std::to_string(i.geraTitulo) + ", " + std::to_string(i.consideraFinanceiro) + ")");
            Exec("INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                 "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, IMPOSTO_CREDITADO) VALUES (" + linha + ", " + nota +
                 ", " + tipo + ", 1, " + std::to_string(i.valor) + ")");
            if (i.geraTitulo == 0) continue;
            // the tax's title, as the database makes it
            Exec("INSERT INTO KORVA_FIS.TIPO_IMPOSTO_TITULO (CODIGO_TIPO_IMPOSTO, CODIGO_EMPRESA) VALUES (" + tipo +
                 ", 1)");
            Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, VALOR, DATA_VENCIMENTO, "
                 "SEQUENCIAL_TRIBUTACAO_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, ORIGEM, "
                 "SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO, SEQUENCIAL_NOTA_ENTRADA) VALUES (" + linha + ", " +
                 std::to_string(i.valor) + ", DATE '2026-03-20', " + linha + ", 1, 500, 'IMP-" + linha +
                 "', 'M', 3, DATE '2026-02-20', " + nota + ")");
        }
        NaNota(chave, [&](Tela& d) {
            double oferecido = -1;
            ui().OnModal<TF_Titulo_Pagar_Detalhe>("TF_Titulo_Pagar_Detalhe", [&](TF_Titulo_Pagar_Detalhe& t) {
                db::TQuery& q = *t.MainTable;
                oferecido = q.FieldByName("VALOR").AsFloat();
                q.FieldByName("VALOR").SetAsFloat(c.mantido);
                q.FieldByName("DATA_VENCIMENTO").SetAsDateTime(rtl::EncodeDate(2026, 3, 30));
                q.FieldByName("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(rtl::EncodeDate(2026, 3, 30));
                ui().OnModal<TF_GerarParcelasContasPagar>(
                    "TF_GerarParcelasContasPagar", [&](TF_GerarParcelasContasPagar& g) {
                        ui().Type(g.Edit1, c.parcelas);
                        ui().AnswerTo("Confirma a criação das parcelas?", vcl::mrYes);
                        ui().Click(g.B_OK);
                        EXPECT_TRUE(ui().Shown("Parcelas geradas com sucesso !")) << (ui().Last() ? ui().Last()->text : "");
                        if (!g.ModalDone()) ui().Click(g.B_Sair);
                    });
                ui().Click(t.b_parcela);
                if (!t.ModalDone()) ui().Click(t.B_Sair);
            });
            ui().Click(d.b_add_vencimento);
            EXPECT_DOUBLE_EQ(oferecido, c.oferecido);
        });
        std::string titulos;
        for (const auto& r : Rows("SELECT VALOR FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = " + nota +
                                  " AND SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL ORDER BY SEQUENCIAL_TITULO_PAGAR"))
            titulos += rtl::FormatFloat("0.00", r[0].AsFloat()) + ";";
        EXPECT_EQ(titulos, c.titulos);
    }
}

// Reopening weighs only the titles whose approval state is known: a manual
// title of a species needing approval, never through approval, does not
// lift the lock that the freight plan's approved first instalment (of a
// species needing none) puts on the note with both financial switches off.
TEST_F(Titulos, ReopeningIgnoresTitlesWithoutApprovalState) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET APROVACAO_PAGAMENTO = 1");
    Exec("INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, APROVA_TITULO_FECHAMENTO_NOTA, PERMITE_APROVACAO_CRIADOR) "
         "VALUES (1, 0, 0)");
    Exec("INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO, "
         "NECESSITA_APROVACAO) VALUES (5, 'BOL', 'BOLETO', 1)");
    Exec("INSERT INTO KORVA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (5, UPPER(TRIM(USER)))");
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET SEQUENCIAL_ESPECIE_TITULO = 5");
    const double chave = Salva("A", 100.0);
    const std::string nota = std::to_string(int64_t(chave));
    NaNota(chave, [&](Tela& d) {
        GravaTituloManual(40);
        ui().Click(d.b_add_vencimento);
    });
    // the rest by the carrier's plan, its first instalment approved
    Transportadora({{50, 10}, {50, 20}});
    NaNota(chave, [&](Tela& d) { ui().Click(d.b_add_vencimento); });
    foundation_detail::Consulta q;
    q.Linha("SELECT SEQUENCIAL_ESPECIE_TITULO || NVL(SITUACAO_APROVACAO, '-') FROM KORVA_FIN.TITULO_PAGAR")
        .Linha(" WHERE SEQUENCIAL_NOTA_ENTRADA = " + nota + " ORDER BY VALOR, SITUACAO_APROVACAO");
    q.Open();
    std::string titulos;
    for (; !q.Eof(); q.Next()) titulos += q.Fields(0).AsString() + ";";
    ASSERT_EQ(titulos, "3A;3-;5-;");
    const auto situacao = [&] {
        return Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + nota).AsString();
    };
    NaNota(chave, [&](Tela& d) { ui().Click(d.b_conferir_nota); });
    ASSERT_EQ(situacao(), "F");
    ui().ClearLog();
    NaNota(chave, [&](Tela& d) { ui().Click(d.b_conferir_nota); });
    EXPECT_TRUE(ui().Shown("Os títulos a pagar dessa nota já passaram por aprovação financeira! Por favor efetue o "
                           "cancelamento da aprovação para depois reabrir a nota!"));
    EXPECT_EQ(situacao(), "F");
}


// The receivables chosen for a manual title that the clerk then leaves
// unsaved stay unlinked: they do not go to the note's other title.
TEST_F(Titulos, OffsetsOfAManualTitleLeftUnsavedStayUnlinked) {
    Exec("INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_COMPENSACAO_FINANCEIRA) VALUES (1, 1)");
    const double chave = Salva("A", 100.0);
    const std::string nota = std::to_string(int64_t(chave));
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, "
         "VALOR, DATA_EMISSAO, DATA_VENCIMENTO, CODIGO_INDICE) SELECT 8001, 1, 500, 'REC-1', 10, DATE '2026-01-01', "
         "DATE '2026-02-01', CODIGO_INDICE FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + nota);
    const char* pergunta = "Existem Títulos a Receber abertos a compensar. Deseja utiliza-los?";
    // a first title of 40.00, kept, with no offset
    NaNota(chave, [&](Tela& d) {
        ui().AnswerTo(pergunta, vcl::mrNo);
        GravaTituloManual(40);
        ui().Click(d.b_add_vencimento);
        EXPECT_EQ(d.Q_Titulo_Pagar->RecordCount(), 1);
    });
    // the second with REC-1 offset, left unsaved
    NaNota(chave, [&](Tela& d) {
        ui().AnswerTo(pergunta, vcl::mrYes);
        ui().OnModal<TF_Nota_Entrada_Detalhe_Titulos_Compensacao>(
            "TF_Nota_Entrada_Detalhe_Titulos_Compensacao", [&](TF_Nota_Entrada_Detalhe_Titulos_Compensacao& c) {
                ui().Click(c.b_MarcarTodos);
                ui().Click(c.btnAdiciona);
            });
        bool mostrou = false;
        ui().OnModal<TF_Titulo_Pagar_Detalhe>("TF_Titulo_Pagar_Detalhe", [&](TF_Titulo_Pagar_Detalhe& t) {
            mostrou = true;
            ui().Click(t.B_Sair);
        });
        ui().Click(d.b_add_vencimento);
        EXPECT_TRUE(mostrou);
        EXPECT_EQ(d.Q_Titulo_Pagar->RecordCount(), 1);
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_COMPENSACAO WHERE SEQUENCIAL_NOTA_ENTRADA = " + nota +
                     " AND SEQUENCIAL_TITULO_RECEBER = 8001 AND SEQUENCIAL_TITULO_PAGAR IS NULL")
                  .AsInteger(),
              1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_COMPENSACAO WHERE SEQUENCIAL_TITULO_PAGAR IS NOT NULL")
                  .AsInteger(),
              0);
}

// A manual title takes the category's species when the user may use it,
// else the company's default one; with neither allowed it is refused.
TEST_F(Titulos, AManualTitleNeedsASpeciesTheUserMayUse) {
    Exec("INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
         "VALUES (5, 'BOL', 'BOLETO')");
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET SEQUENCIAL_ESPECIE_TITULO = 5");
    const double chave = Salva("A", 100.0);
    for (int padrao : {3, 5}) {  // the default species: allowed to the user, or not
        SCOPED_TRACE(padrao);
        Exec("UPDATE KORVA_MAT.PARAMETRO_MATERIAIS SET SEQUENCIAL_ESPECIE_DEFAULT = " + std::to_string(padrao));
        NaNota(chave, [&](Tela& d) {
            bool mostrou = false;
            ui().OnModal<TF_Titulo_Pagar_Detalhe>("TF_Titulo_Pagar_Detalhe", [&](TF_Titulo_Pagar_Detalhe& t) {
                mostrou = true;
                ui().Click(t.B_Sair);
            });
            ui().ClearLog();
            ui().Click(d.b_add_vencimento);
            EXPECT_EQ(mostrou, padrao == 3);
            EXPECT_EQ(ui().Shown("Espécie de Título não permitida para o usuário! Verifique!"), padrao != 3);
        });
    }
    EXPECT_EQ(Plano(chave), "");
}

// With the plant's insere_titulo_automatico_nf the title is stored before
// the detail opens; leaving the detail discarding it takes it away again.
TEST_F(Titulos, ATitleStoredBeforeItsDetailGoesWhenTheClerkDiscardsIt) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET INSERE_TITULO_AUTOMATICO_NF = 1");
    const double chave = Salva("A", 100.0);
    const std::string conta = "SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                              std::to_string(int64_t(chave));
    for (bool descarta : {true, false}) {
        NaNota(chave, [&](Tela& d) {
            ui().OnModal<TF_Titulo_Pagar_Detalhe>("TF_Titulo_Pagar_Detalhe", [&](TF_Titulo_Pagar_Detalhe& t) {
                EXPECT_EQ(Scalar(conta).AsInteger(), 1);  // already stored
                EXPECT_EQ(t.MainTable->State(), db::dsEdit);
                // the detail proposes no due date without a payment condition
                t.MainTable->FieldByName("DATA_VENCIMENTO").SetAsDateTime(rtl::EncodeDate(2026, 3, 30));
                t.MainTable->FieldByName("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(rtl::EncodeDate(2026, 3, 30));
                ui().AnswerTo("Dados alterados", descarta ? vcl::mrNo : vcl::mrYes);
                ui().Click(t.B_Sair);
            });
            ui().Click(d.b_add_vencimento);
        });
        EXPECT_EQ(Scalar(conta).AsInteger(), descarta ? 0 : 1) << descarta;
    }
}

// Modifying goes through the payables browse on the title, the new-title
// buttons hidden and the origin locked; a freight plan's title opens as of
// a closed note; a title the clerk may not see is refused.
TEST_F(Titulos, ModifyingOpensTheTitleInThePayablesDetail) {
    Transportadora({{50, 10}, {50, 20}});
    // the plan's titles are nobody's: the clerk sees them by the viewing right
    Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, VISUALIZAR_TITULO_PAGAR) "
         "VALUES (1, TRIM(USER), 1)");
    const double chave = Salva("A", 100.0);
    NaNota(chave, [&](Tela& d) {
        ui().Click(d.b_add_vencimento);
        ASSERT_EQ(d.Q_Titulo_Pagar->RecordCount(), 2);
        d.Q_Titulo_Pagar->First();
        bool mostrou = false;
        ui().OnModal<TF_Titulo_Pagar_Detalhe>("TF_Titulo_Pagar_Detalhe", [&](TF_Titulo_Pagar_Detalhe& t) {
            mostrou = true;
            EXPECT_EQ(d.flag, "Modifica");
            EXPECT_FALSE(t.B_Novo->Visible());
            EXPECT_FALSE(t.Novo1->Enabled());
            EXPECT_FALSE(t.RG_Origem->Enabled());
            EXPECT_TRUE(t.v_nota_entrada_fechado);
            EXPECT_EQ(t.MainTable->FieldByName("NUMERO_TITULO").AsString(), std::to_string(numero_) + "/1");
            ui().Click(t.B_Sair);
        });
        ui().Click(d.b_modifica_vencimento);
        EXPECT_TRUE(mostrou);
        EXPECT_EQ(d.MainTable, &d.Nota());
        Exec("DELETE FROM KORVA_FIN.ESPECIE_TITULO_USUARIO");
        d.Q_Titulo_Pagar->First();
        ui().Click(d.b_modifica_vencimento);
        EXPECT_TRUE(ui().Shown("Usuário não possui direitos para alterar este vencimento !"));
    });
}

// The due date a payment condition proposes: the bulletins' sales orders'
// first instalment, else the purchase schedule, else the minimum days.
TEST_F(Titulos, TheDueDateComesFromTheConditionsOfTheOrders) {
    Exec("INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
         "VALUES (1, 1, '28/56')");
    for (int dias : {56, 28})
        Exec("INSERT INTO KORVA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS) "
             "VALUES (1, " + std::to_string(dias / 28) + ", " + std::to_string(dias) + ")");
    Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (4001, 1)");
    const double chave = Salva("A", 100.0);
    NaNota(chave, [&](Tela& d) {
        std::string v;
        U_KORVA::LimpaClausulaIn(70);
        d.retornaVencimentoCondicaoPagamento(false, v);
        EXPECT_EQ(v, "");
        U_KORVA::InsereClausulaIn(70, 4001.0);
        d.retornaVencimentoCondicaoPagamento(false, v);
        EXPECT_EQ(v, rtl::DateToStr(rtl::EncodeDate(2026, 2, 20) + 28));
        // no purchase schedule: the emission date plus the minimum days, when set
        d.retornaVencimentoCondicaoPagamento(true, v);
        EXPECT_EQ(v, "");
        Exec("INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, DIAS_MINIMO_VENCIMENTO) VALUES (1, 5)");
        d.retornaVencimentoCondicaoPagamento(true, v);
        EXPECT_EQ(v, rtl::DateToStr(rtl::EncodeDate(2026, 2, 25)));
    });
}

// Advances: a paid one of a delivered order is linked by itself with its
// message; the dialog links the chosen paid ones and stops at an unpaid
// one, keeping what it linked before.
TEST_F(Titulos, AdvancesAreLinkedByOrderAndFromTheDialog) {
    const double chave = Salva("A", 300.0);
    Adiantamento(9101, 120, true, 2026, 77);
    Adiantamento(9102, 50, true);
    Adiantamento(9103, 40, false);
    NaNota(chave, [&](Tela& d) {
        auto* a = vcl::CreateForm<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento>(
            nullptr, F_Nota_Entrada_Detalhe_Titulo_Adiantamento);
        a->Abre("22222222000122", 1.0, chave);
        EXPECT_EQ(a->Q_Titulo_Adiantamento->RecordCount(), 3);
        foundation_detail::Consulta ordens;
        ordens.Linha("SELECT 2026 ANO_ORDEM_COMPRA, 77 NUMERO_ORDEM_COMPRA FROM DUAL");
        ordens.Open();
        d.vinculaAdiantamentoOrdemCompra(a->Q_Titulo_Adiantamento, &ordens, 300.0, chave);
        EXPECT_TRUE(ui().Shown("Atenção! Adiantamento gerado a partir da Ordem de Compra 2026/77 incluído "
                               "automaticamente.\rTítulo: ADT-9101 Valor Compensado: 120,00"));
        EXPECT_EQ(a->Q_Titulo_Adiantamento->RecordCount(), 2);  // spent whole, it leaves the list
        // nothing chosen (the dialog acts as the add action shows it)
        ui().Act([&] { a->SpeedButton1->Click(); });
        EXPECT_TRUE(ui().Shown("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !"));
        a->DBGrid1->SelectedRows.SelectAll();
        ui().Act([&] { a->SpeedButton1->Click(); });
        EXPECT_TRUE(ui().Shown("O adiantamento não está liquidado! Efetue a liquidação deste título (ADT-9103)"));
        a->Free();
        // the list shows what the advances compensate
        std::string s;
        for (d.Q_Titulo_Pagar->First(); !d.Q_Titulo_Pagar->Eof(); d.Q_Titulo_Pagar->Next())
            s += d.Q_Titulo_Pagar->FieldByName("NUMERO_TITULO").AsString() + "=" +
                 d.Q_Titulo_Pagar->FieldByName("VALOR_TITULO").AsString() + ";";
        EXPECT_EQ(s, "ADT-9101=120;ADT-9102=50;");
    });
    EXPECT_TRUE(Scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 9103")
                    .IsNull());
}

// Offset receivables: offered only with the company's offsetting on; the
// dialog's selection buttons, its refusal with nothing chosen and its
// cancel; the chosen ones are tied to the title the plan makes.
TEST_F(Titulos, OpenReceivablesAreOffsetAgainstTheNewTitle) {
    Transportadora({{100, 10}});
    Exec("INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_COMPENSACAO_FINANCEIRA) VALUES (1, 1)");
    for (int t : {1, 2, 3})
        Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "NUMERO_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO) VALUES (" + std::to_string(8000 + t) +
             ", 1, 500, 'REC-" + std::to_string(t) + "', " + std::to_string(10 * t) + ", DATE '2026-01-01', DATE '2026-02-0" +
             std::to_string(t) + "')");
    auto oferece = [&](double chave, const std::function<void(TF_Nota_Entrada_Detalhe_Titulos_Compensacao&)>& fn) {
        NaNota(chave, [&](Tela& d) {
            ui().AnswerTo("Existem Títulos a Receber abertos a compensar. Deseja utiliza-los?", vcl::mrYes);
            ui().OnModal<TF_Nota_Entrada_Detalhe_Titulos_Compensacao>("TF_Nota_Entrada_Detalhe_Titulos_Compensacao",
                                                                      fn);
            ui().Click(d.b_add_vencimento);
        });
    };
    // cancelled: no offset, the title is still made
    const double cancelada = Salva("A", 100.0);
    // the receivables are in the note's currency
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_INDICE = (SELECT CODIGO_INDICE FROM KORVA_MAT.NOTA_ENTRADA "
         "WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(int64_t(cancelada)) + ")");
    oferece(cancelada, [&](TF_Nota_Entrada_Detalhe_Titulos_Compensacao& c) {
        EXPECT_EQ(c.Caption(), "Adicionar Títulos a Receber");
        // the bar reads "OK" then "Cancela", by their tags
        EXPECT_LT(c.btnAdiciona->Left, c.B_Sair->Left);
        EXPECT_EQ(c.Q_Titulo_Compensacao->RecordCount(), 3);
        ui().Click(c.B_Sair);
        EXPECT_FALSE(c.InseriuCompensacao);
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_COMPENSACAO").AsInteger(), 0);
    EXPECT_EQ(Plano(cancelada), "100,00@10:-;");
    // chosen: two of three
    const double chave = Salva("A", 100.0);
    oferece(chave, [&](TF_Nota_Entrada_Detalhe_Titulos_Compensacao& c) {
        ui().Click(c.btnAdiciona);
        EXPECT_TRUE(ui().Shown("Não há Títulos selecionados!"));
        ui().Click(c.b_MarcarTodos);
        EXPECT_EQ(c.contaTitulosSelecionados(), 3);
        ui().Click(c.b_InverterSelecao);
        EXPECT_EQ(c.contaTitulosSelecionados(), 0);
        ui().Click(c.b_InverterSelecao);
        ASSERT_TRUE(c.Q_Titulo_Compensacao->Locate("SEQUENCIAL_TITULO_RECEBER", 8002.0));
        c.Q_Titulo_Compensacao->Edit();
        c.Q_Titulo_Compensacao->FieldByName("SELECIONADO").SetAsInteger(0);
        c.Q_Titulo_Compensacao->Post();
        EXPECT_EQ(c.contaTitulosSelecionados(), 2);
        ui().Click(c.btnAdiciona);
        EXPECT_TRUE(c.InseriuCompensacao);
    });
    const double titulo = Scalar("SELECT MAX(SEQUENCIAL_TITULO_PAGAR) FROM KORVA_FIN.TITULO_PAGAR WHERE "
                                 "SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(int64_t(chave)))
                              .AsFloat();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_COMPENSACAO WHERE SEQUENCIAL_TITULO_PAGAR = " +
                     std::to_string(int64_t(titulo)) + " AND ID_NOTA_ENTRADA_COMPENSACAO IS NOT NULL")
                  .AsInteger(),
              2);
    // offset already: the dialog no longer offers them
    NaNota(chave, [&](Tela& d) {
        EXPECT_EQ(d.Q_Titulo_Compensacao->RecordCount(), 2);
        EXPECT_EQ(d.Q_Titulo_Compensacao->FieldByName("VALOR_COMPENSADO").AsFloat(), 0.0);
        auto* c = vcl::CreateForm<TF_Nota_Entrada_Detalhe_Titulos_Compensacao>(
            nullptr, F_Nota_Entrada_Detalhe_Titulos_Compensacao);
        c->vSequencialNotaEntrada = chave;
        c->Abre(500.0, 1.0, 0.0);
        EXPECT_EQ(c->Q_Titulo_Compensacao->RecordCount(), 1);
        c->Free();
    });
    // The finance settles the offset of REC-1 in transaction 7001 with two
    // settlement types, and REC-3 in 7002, which is not the offset row's.
    // Only REC-1's receipt of 7001 is compensated, once; its cash receipt
    // outside any transaction is not.
    const std::string t = std::to_string(int64_t(titulo));
    for (const char* sql :
         {"INSERT INTO KORVA_FIN.TRANSACAO_LIQUIDACAO (ID_TRANSACAO_LIQUIDACAO) VALUES (7001)",
          "INSERT INTO KORVA_FIN.TRANSACAO_LIQUIDACAO (ID_TRANSACAO_LIQUIDACAO) VALUES (7002)",
          "INSERT INTO KORVA_FIN.TRANSACAO_TIPO_BAIXA (ID_TRANSACAO_TIPO_BAIXA, ID_TRANSACAO_LIQUIDACAO) VALUES (7011, 7001)",
          "INSERT INTO KORVA_FIN.TRANSACAO_TIPO_BAIXA (ID_TRANSACAO_TIPO_BAIXA, ID_TRANSACAO_LIQUIDACAO) VALUES (7012, 7001)",
          "INSERT INTO KORVA_FIN.TRANSACAO_TIPO_BAIXA (ID_TRANSACAO_TIPO_BAIXA, ID_TRANSACAO_LIQUIDACAO) VALUES (7013, 7002)",
          "INSERT INTO KORVA_FIN.TRANSACAO_BAIXAS_EFETUADAS VALUES (7011, 8001)",
          "INSERT INTO KORVA_FIN.TRANSACAO_BAIXAS_EFETUADAS VALUES (7012, 8001)",
          "INSERT INTO KORVA_FIN.TRANSACAO_BAIXAS_EFETUADAS VALUES (7013, 8003)",
          "INSERT INTO KORVA_FIN.TRANSACAO_RECEBER_PAGAR (ID_TRANSACAO_RECEBER_PAGAR, ID_TRANSACAO_LIQUIDACAO) VALUES (7021, 7001)",
          "INSERT INTO KORVA_FIN.TRANSACAO_RECEBER_PAGAR (ID_TRANSACAO_RECEBER_PAGAR, ID_TRANSACAO_LIQUIDACAO) VALUES (7022, 7002)",
          "INSERT INTO KORVA_FIN.TRANSACAO_TITULO_RECEBER VALUES (7031, 7021, 8001)",
          "INSERT INTO KORVA_FIN.TRANSACAO_TITULO_RECEBER VALUES (7032, 7022, 8003)",
          "INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, "
          "ID_TRANSACAO_RECEBER_PAGAR) VALUES (8001, 6, 6, 7021)",
          "INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO) "
          "VALUES (8001, 2.5, 2.5)",
          "INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, VALOR_BRUTO, VALOR_LIQUIDO, "
          "ID_TRANSACAO_RECEBER_PAGAR) VALUES (8003, 30, 30, 7022)",
          "UPDATE KORVA_MAT.NOTA_ENTRADA_COMPENSACAO SET ID_TRANSACAO_LIQUIDACAO = 7001 "
          "WHERE SEQUENCIAL_TITULO_RECEBER = 8001"})
        Exec(sql);
    Exec("INSERT INTO KORVA_FIN.TRANSACAO_TITULO_PAGAR (ID_TRANSACAO_TITULO_PAGAR, ID_TRANSACAO_RECEBER_PAGAR, "
         "SEQUENCIAL_TITULO_PAGAR, VALOR) VALUES (7041, 7021, " + t + ", 6)");
    NaNota(chave, [&](Tela& d) {
        std::string s;
        for (d.Q_Titulo_Compensacao->First(); !d.Q_Titulo_Compensacao->Eof(); d.Q_Titulo_Compensacao->Next())
            s += d.Q_Titulo_Compensacao->FieldByName("NUMERO_TITULO").AsString() + "=" +
                 d.Q_Titulo_Compensacao->FieldByName("VALOR_COMPENSADO").AsString() + ";";
        EXPECT_EQ(s, "REC-1=6;REC-3=0;");
    });
}

// When the withheld taxes leave nothing to pay, no title is made and the
// chosen receivables go to the title the clerk has selected in the list,
// not to the list's first one.
TEST_F(Titulos, WithNoNewTitleTheOffsetsGoToTheSelectedTitle) {
    Exec("INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_COMPENSACAO_FINANCEIRA) VALUES (1, 1)");
    const double chave = Salva("A", 100.0);
    const std::string nota = std::to_string(int64_t(chave));
    // the withheld IRRF and INSS take the whole note; the database made
    // their titles
    Exec("INSERT INTO KORVA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, RETENCAO_FONTE, GERA_TITULO_PAGAR, "
         "CONSIDERA_VALOR_FINANCEIRO) VALUES (9, 'IRRF', 1, 1, 1)");
    Exec("INSERT INTO KORVA_FIS.TIPO_IMPOSTO_TITULO (CODIGO_TIPO_IMPOSTO, CODIGO_EMPRESA) VALUES (9, 1)");
    for (const char* t : {"9101, 60, DATE '2026-03-02'", "9102, 40, DATE '2026-03-12'"}) {
        const std::string linha = std::string(t).substr(0, 4);
        Exec("INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
             "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, IMPOSTO_CREDITADO) VALUES (" + linha + ", " + nota +
             ", 9, 1, " + std::string(t).substr(6, 2) + ")");
        Exec(std::string("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, VALOR, DATA_VENCIMENTO, "
                         "SEQUENCIAL_TRIBUTACAO_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, ORIGEM, "
                         "SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO, SEQUENCIAL_NOTA_ENTRADA) VALUES (") +
             t + ", " + linha + ", 1, 500, 'IR-" + linha + "', 'M', 3, DATE '2026-02-20', " + nota + ")");
    }
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, "
         "VALOR, DATA_EMISSAO, DATA_VENCIMENTO, CODIGO_INDICE) SELECT 8001, 1, 500, 'REC-1', 10, DATE '2026-01-01', "
         "DATE '2026-02-01', CODIGO_INDICE FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + nota);
    NaNota(chave, [&](Tela& d) {
        ASSERT_EQ(d.Q_Titulo_Pagar->RecordCount(), 2);
        d.Q_Titulo_Pagar->Last();
        ui().AnswerTo("Existem Títulos a Receber abertos a compensar. Deseja utiliza-los?", vcl::mrYes);
        ui().OnModal<TF_Nota_Entrada_Detalhe_Titulos_Compensacao>(
            "TF_Nota_Entrada_Detalhe_Titulos_Compensacao", [&](TF_Nota_Entrada_Detalhe_Titulos_Compensacao& c) {
                ui().Click(c.b_MarcarTodos);
                ui().Click(c.btnAdiciona);
            });
        ui().Click(d.b_add_vencimento);
        EXPECT_EQ(d.Q_Titulo_Pagar->RecordCount(), 2);
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = " + nota).AsInteger(),
              2);
    EXPECT_EQ(Scalar("SELECT COUNT(*) || ':' || MIN(SEQUENCIAL_TITULO_PAGAR) || '-' || MAX(SEQUENCIAL_TITULO_PAGAR) "
                     "FROM KORVA_MAT.NOTA_ENTRADA_COMPENSACAO WHERE SEQUENCIAL_NOTA_ENTRADA = " + nota +
                     " AND SEQUENCIAL_TITULO_RECEBER = 8001")
                  .AsString(),
              "1:9102-9102");
}

// A receivable whose invoice was cancelled is owed no more: once the NF-e
// is cancelled the partner has nothing to offset and nothing is asked.
TEST_F(Titulos, ReceivablesOfACancelledInvoiceAreNotOffered) {
    Exec("INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_COMPENSACAO_FINANCEIRA) VALUES (1, 1)");
    const double chave = Salva("A", 100.0);
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO) VALUES (8100, 1, 'A')");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, SITUACAO) "
         "VALUES (8100, 1, 8100, 'I')");
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, NUMERO_TITULO, "
         "VALOR, DATA_EMISSAO, DATA_VENCIMENTO, SEQUENCIAL_NOTA_SAIDA, SITUACAO) VALUES (8001, 1, 500, 'REC-1', 10, "
         "DATE '2026-01-01', DATE '2026-02-01', 8100, 'A')");
    const char* pergunta = "Existem Títulos a Receber abertos a compensar. Deseja utiliza-los?";
    for (const bool cancelada : {false, true}) {
        ui().ClearLog();
        if (cancelada)
            Exec("BEGIN KORVA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(8100, 0, 'CLIENTE DESISTIU'); END;");
        else
            ui().AnswerTo(pergunta, vcl::mrNo);
        NaNota(chave, [&](Tela& d) {
            ui().OnModal<TF_Titulo_Pagar_Detalhe>("TF_Titulo_Pagar_Detalhe",
                                                  [&](TF_Titulo_Pagar_Detalhe& t) { ui().Click(t.B_Sair); });
            ui().Click(d.b_add_vencimento);
        });
        EXPECT_EQ(ui().Shown(pergunta), !cancelada) << cancelada;
    }
}

// The protocol lists the note's titles but the advances, each once, and
// says so when there is none.
TEST_F(Titulos, TheProtocolPrintsTheNotesTitlesButItsAdvances) {
    const double vazia = Salva("A", 100.0);
    Adiantamento(9201, 30, true);
    Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(int64_t(vazia)) +
         " WHERE SEQUENCIAL_TITULO_PAGAR = 9201");
    NaNota(vazia, [&](Tela& d) {
        d.btnProtocolo->SetEnabled(true);
        ui().Click(d.btnProtocolo);
        EXPECT_TRUE(ui().Shown("Não existe Protocolo a ser impresso!"));
    });
    Transportadora({{33.33, 10}, {33.33, 20}, {33.34, 30}});
    Exec("UPDATE KORVA_MAT.FORNECEDOR SET CODIGO_BANCO = 0, NOME_VENDEDOR = 'JOAO'");
    const double chave = Salva("A", 100.0);
    NaNota(chave, [&](Tela& d) {
        ui().Click(d.b_add_vencimento);
        d.btnProtocolo->SetEnabled(true);
        int paginas = 0;
        std::vector<bool> separadores;
        d.ppDetailBand1->AfterPrint = [&](rtl::TObject*) { separadores.push_back(d.ppLine1->Visible); };
        ui().OnModal("TF_Preview", [&](vcl::TCustomForm& p) {
            paginas = d.ppProtocolo->PageCount();
            EXPECT_EQ(d.Q_Protocolo->RecordCount(), 3);
            EXPECT_EQ(d.Q_Protocolo->FieldByName("NOME_VENDEDOR_FAV").AsString(), "JOAO");
            EXPECT_TRUE(d.Q_Protocolo->FieldByName("BANCO_FAV").IsNull());
            EXPECT_TRUE(d.ppLabelVendedor->Visible);
            EXPECT_FALSE(d.ppRegiaoBanco.front()->Visible);
            p.Close();
        });
        ui().Click(d.btnProtocolo);
        EXPECT_GE(paginas, 1);
        // three blocks a page: the third's separator is left out
        ASSERT_GE(separadores.size(), 3u);
        EXPECT_TRUE(separadores[0]);
        EXPECT_TRUE(separadores[1]);
        EXPECT_FALSE(separadores[2]);
        EXPECT_FALSE(d.Q_Protocolo->Active());
        EXPECT_EQ(d.ppDBNumeroTitulo->Data.DisplayFormat, "#;0;");
        // a company of country 5860 prints its numbers with their masks
        Exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_PAIS_EMPRESA = 5860");
        f->Q_ConfigKorva->Close();
        f->Q_ConfigKorva->Open();
        ui().OnModal("TF_Preview", [&](vcl::TCustomForm& p) { p.Close(); });
        ui().Click(d.btnProtocolo);
        EXPECT_EQ(d.ppDBNumeroNota->Data.DisplayFormat, "000-###-#######;0;_");
        EXPECT_EQ(d.ppDBNumeroTitulo->Data.DisplayFormat, "000-###-#######-#;0;");
    });
    // a contract title linked to a smaller note prints its own amount, not
    // the part of it the note took
    const double menor = Salva("A", 400.0);
    Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
         "NUMERO_TITULO, VALOR, ORIGEM, DATA_EMISSAO, DATA_VENCIMENTO) VALUES (9301, 1, 500, 'CTR-9301', 1000, 'T', "
         "DATE '2026-01-05', DATE '2026-02-05')");
    Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(int64_t(menor)) +
         " WHERE SEQUENCIAL_TITULO_PAGAR = 9301");
    NaNota(menor, [&](Tela& d) {
        d.btnProtocolo->SetEnabled(true);
        std::vector<std::string> textos;
        ui().OnModal("TF_Preview", [&](vcl::TCustomForm& p) {
            for (const rpt::TPageItem& i : d.ppProtocolo->Pages().at(0).Items) textos.push_back(i.Text);
            p.Close();
        });
        ui().Click(d.btnProtocolo);
        for (const char* valor : {"1.000,00", "400,00"})
            EXPECT_NE(std::find(textos.begin(), textos.end(), valor), textos.end()) << valor;
    });
}

// The workspace's delete of a note that still has an item or a title of
// its own is refused as the plant's keys refuse it: the error form shows
// the error package's text, the note is back in the list and nothing
// of it goes; a note without them is deleted.
TEST_F(Titulos, ANoteIsDeletedOnlyWithoutItsItemsAndTitles) {
    testsupport::ErroGlobal erro;
    erro.Instala(ui());
    rtl::TFinally remove([&] { erro.Remove(); });
    Transportadora({});
    Exec("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA) VALUES ('9', 'PARAFUSO', 'UN')");
    Exec("INSERT INTO KORVA_MAT.ALMOXARIFADO (ID_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (3, 'CENTRAL', 1)");
    Exec("INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (3, 9, 1)");
    Exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_REDUCAO) "
         "VALUES ('000', 'TRIBUTADA INTEGRALMENTE', 0)");
    CadastrosDoItem();
    auto item = [&](Tela& d) {
        db::TQuery& i = *d.Q_Item_Entrada;
        i.Insert();
        const std::pair<const char*, rtl::Variant> campos[] = {
            {"CODIGO_MATERIAL", std::string("9")}, {"CODIGO_ALMOXARIFADO", 3}, {"QUANTIDADE_UND", 10},
            {"QUANTIDADE_CONVERSAO", 10}, {"VALOR_UNITARIO_ITEM", 2.5}, {"VALOR_MERCADORIA", 25},
            {"VALOR_TOTAL", 25}, {"CODIGO_BASE_CREDITO", 1}, {"CODIGO_TIPO_CREDITO", 101},
            {"SITUACAO_TRIBUTARIA_IPI", std::string("03")}, {"CODIGO_NATUREZA_OPERACAO", 1102},
            {"CODIGO_SITUACAO_TRIBUTARIA", std::string("000")}};
        for (const auto& [campo, valor] : campos) i.FieldByName(campo).SetValue(valor);
        i.Post();
    };
    auto titulo = [&](Tela& d) { ui().Click(d.b_add_vencimento); };
    auto conta = [&](const char* tabela, double chave) {
        return Scalar(std::string("SELECT COUNT(*) FROM ") + tabela + " WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                      std::to_string(int64_t(chave)))
            .AsInteger();
    };
    const struct Caso {
        const char* nome;
        std::function<void(Tela&)> filho;
        int64_t itens, titulos;  // what the note keeps after the delete
    } casos[] = {{"item", item, 1, 0}, {"titulo", titulo, 0, 1}, {"sem filhos", nullptr, 0, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const double chave = Salva("A", 100.0);
        if (c.filho) NaNota(chave, c.filho);
        ASSERT_EQ(conta("KORVA_MAT.ITEM_ENTRADA", chave), c.itens);
        ASSERT_EQ(conta("KORVA_FIN.TITULO_PAGAR", chave), c.titulos);
        ui().Click(f->btnLocaliza);
        ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", chave));
        erro.exibidos.clear();
        ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
        ui().Click(f->B_Exclui);
        const bool recusa = c.filho != nullptr;
        EXPECT_EQ(conta("KORVA_MAT.NOTA_ENTRADA", chave), recusa ? 1 : 0);
        EXPECT_EQ(conta("KORVA_MAT.ITEM_ENTRADA", chave), c.itens);
        EXPECT_EQ(conta("KORVA_FIN.TITULO_PAGAR", chave), c.titulos);
        EXPECT_EQ(erro.exibidos, recusa ? std::vector<std::string>{testsupport::kRegistrosDependentes}
                                        : std::vector<std::string>{});
        if (!recusa) continue;
        EXPECT_EQ(Q().State(), db::dsBrowse);
        EXPECT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", chave));  // back in the list
    }
}

}  // namespace
}  // namespace inbound_test

namespace inbound_test {
namespace {

// The README's road on the demo company: note 9971001 gets its carrier's
// three instalments and prints their protocol, note 9971002 offsets the
// customer-supplier's receivables against its title, note 9971003 takes
// the paid advance of its purchase order, note 9971004 is stopped by the
// withheld tax without title parameters.
class DemoTitulos : public testsupport::ErpTest {};

TEST_F(DemoTitulos, TheDemoNotesGetTheirTitles) {
    erp.LoadDemo();
    RegistraDetalhe();
    vcl::CreateForm<TF_PesquisaGlobal5>(nullptr, F_PesquisaGlobal5);
    auto* f = vcl::CreateForm<TF_Nota_Entrada_Novo>(nullptr, F_Nota_Entrada_Novo);
    f->Show();
    db::TQuery& q = *f->Q_Nota_Entrada;
    f->CkbAbertas->SetChecked(true);
    f->DataInicialEd->SetDate(rtl::Date() - 120);
    erp.Ui().Click(f->btnLocaliza);
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    auto na = [&](int nota, const std::function<void(Tela&)>& naTela) {
        ASSERT_TRUE(q.Locate("NOTA_ENTRADA", nota));
        erp.Ui().OnModal<Tela>("TF_Nota_Entrada_Detalhe_Novo", [&](Tela& d) {
            EXPECT_TRUE(erp.Ui().SelectPage(d.PageControl1, d.TabSheetCusto));
            naTela(d);
            if (!d.ModalDone()) erp.Ui().Click(d.B_Sair);
        });
        erp.Ui().Click(f->B_Altera);
    };
    auto titulos = [&](int nota) {
        std::string s;
        foundation_detail::Consulta t;
        t.Linha("SELECT NUMERO_TITULO, VALOR, NVL(SITUACAO_APROVACAO, '-') FROM KORVA_FIN.TITULO_PAGAR")
            .Linha(" WHERE SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY DATA_VENCIMENTO, SEQUENCIAL_TITULO_PAGAR");
        t.ParamByName("N").SetAsInteger(nota);
        t.Open();
        for (; !t.Eof(); t.Next())
            s += t.Fields(0).AsString() + "=" + rtl::FormatFloat("0.00", t.Fields(1).AsFloat()) + ":" +
                 t.Fields(2).AsString() + ";";
        return s;
    };
    const char* const recusa = "a somatória dos títulos é superior ao valor total da nota!";
    na(9971001, [&](Tela& d) {
        erp.Ui().Click(d.b_add_vencimento);
        EXPECT_EQ(d.Q_Titulo_Pagar->RecordCount(), 3);
        // a second click makes no second plan
        erp.Ui().Click(d.b_add_vencimento);
        EXPECT_TRUE(erp.Ui().Shown(recusa));
        EXPECT_EQ(d.Q_Titulo_Pagar->RecordCount(), 3);
    });
    EXPECT_EQ(titulos(9971001), "9971001/1=333,30:A;9971001/2=333,30:-;9971001/3=333,40:-;");
    erp.Ui().ClearLog();
    // the receivables are offered, with their captions whole, and tied to
    // the title saved in the payables detail
    erp.Ui().AnswerTo("Existem Títulos a Receber abertos a compensar. Deseja utiliza-los?", vcl::mrYes);
    erp.Ui().OnModal<TF_Nota_Entrada_Detalhe_Titulos_Compensacao>(
        "TF_Nota_Entrada_Detalhe_Titulos_Compensacao", [&](TF_Nota_Entrada_Detalhe_Titulos_Compensacao& c) {
            std::vector<std::string> cortados;
            for (vcl::TcxGridColumn* col : c.view_Titulo->VisibleColumns())
                if (col->Width < vcl::GridBestFitWidth(c.grdTitulo, col->DisplayCaption(), {}))
                    cortados.push_back(col->DisplayCaption());
            EXPECT_EQ(cortados, std::vector<std::string>{});
            EXPECT_EQ(c.Q_Titulo_Compensacao->RecordCount(), 2);
            erp.Ui().Click(c.b_MarcarTodos);
            erp.Ui().Click(c.btnAdiciona);
        });
    auto grava = [&](TF_Titulo_Pagar_Detalhe& t) {
        db::TQuery& p = *t.MainTable;
        p.FieldByName("DATA_VENCIMENTO").SetAsDateTime(rtl::Date() + 20);
        p.FieldByName("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(rtl::Date() + 20);
        erp.Ui().Click(t.B_Grava);
        if (!t.ModalDone()) erp.Ui().Click(t.B_Sair);
    };
    erp.Ui().OnModal<TF_Titulo_Pagar_Detalhe>("TF_Titulo_Pagar_Detalhe", grava);
    {
        largura_teste::FonteDaTela tela;  // widths as the screen measures them
        na(9971002, [&](Tela& d) {
            erp.Ui().Click(d.b_add_vencimento);
            EXPECT_EQ(d.Q_Titulo_Compensacao->RecordCount(), 2);
        });
    }
    EXPECT_EQ(titulos(9971002), "9971002/1=500,00:-;");
    // the saved title pays the note: no second one is offered; the offsets
    // page shows its captions whole
    na(9971002, [&](Tela& d) {
        erp.Ui().Click(d.b_add_vencimento);
        for (int i = 0; i < d.view_TitulosCompensados->ColumnCount(); ++i) {
            const vcl::TcxGridColumn* c = d.view_TitulosCompensados->Columns(i);
            EXPECT_GE(c->Width, vcl::GridBestFitWidth(d.view_TitulosCompensados->Grid(), c->DisplayCaption(), {}))
                << c->DisplayCaption();
        }
    });
    EXPECT_TRUE(erp.Ui().Shown(recusa));
    EXPECT_EQ(titulos(9971002), "9971002/1=500,00:-;");
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_COMPENSACAO C, KORVA_FIN.TITULO_PAGAR T "
                         "WHERE T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR AND T.SEQUENCIAL_NOTA_ENTRADA = 9971002")
                  .AsInteger(),
              2);
    // the order's paid advance is taken by itself; the unpaid one stays in the dialog
    erp.Ui().OnModal<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento>(
        "TF_Nota_Entrada_Detalhe_Titulo_Adiantamento", [&](TF_Nota_Entrada_Detalhe_Titulo_Adiantamento& a) {
            EXPECT_EQ(a.Q_Titulo_Adiantamento->RecordCount(), 1);
            erp.Ui().Click(a.B_Sair);
        });
    na(9971003, [&](Tela& d) { erp.Ui().Click(d.b_add_vencimento); });
    EXPECT_TRUE(erp.Ui().Shown("Atenção! Adiantamento gerado a partir da Ordem de Compra 2026/9971001 incluído"));
    EXPECT_EQ(titulos(9971003), "ADT-9971001=300,00:A;9971003/1=900,00:-;");
    na(9971004, [&](Tela& d) { erp.Ui().Click(d.b_add_vencimento); });
    // the closed note's protocol, the payee's bank on its first block
    f->CkbFechadas->SetChecked(true);
    erp.Ui().Click(f->btnLocaliza);
    na(9971005, [&](Tela& d) {
        EXPECT_TRUE(d.btnProtocolo->Enabled());
        std::vector<std::string> bancos;
        d.ppDetailBand1->AfterPrint = [&](rtl::TObject*) {
            bancos.push_back(d.ppRegiaoBanco.front()->Visible ? d.Q_Protocolo->FieldByName("BANCO_FAV").AsString() : "-");
        };
        std::vector<rpt::TPageItem> itens;
        erp.Ui().OnModal("TF_Preview", [&](vcl::TCustomForm& p) {
            itens = d.ppProtocolo->Pages().at(0).Items;
            p.Close();
        });
        erp.Ui().Click(d.btnProtocolo);
        // Each caption of a row is clear of the value after it (by the
        // font's own measure and more than a character), and a title without
        // a number at the bank prints none: its stored '.' is no number.
        auto aDireita = [&](const rpt::TPageItem& r) -> const rpt::TPageItem* {
            const rpt::TPageItem* p = nullptr;
            for (const rpt::TPageItem& i : itens)
                if (i.Kind == rpt::TItemKind::Text && i.Y == r.Y && i.X > r.X && (!p || i.X < p->X)) p = &i;
            return p;
        };
        int rotulos = 0;
        for (const rpt::TPageItem& r : itens) {
            if (r.Kind != rpt::TItemKind::Text || r.Text.empty() || r.Text.back() != ':') continue;
            const rpt::TPageItem* v = aDireita(r);
            if (!v) continue;
            ++rotulos;
            vcl::TCanvas medida;
            medida.Font = r.Font;
            EXPECT_GE(v->X - r.X, medida.TextWidth(r.Text) + 9) << r.Text << v->Text;
            if (r.Text == "Número Boleto:") {
                EXPECT_NE(v->Text, ".");
            }
        }
        EXPECT_GE(rotulos, 10);
        for (const rpt::TPageItem& i : itens) EXPECT_NE(i.Text, ".");
        // (the preview may lay the pages out more than once)
        ASSERT_GE(bancos.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(bancos.begin(), bancos.begin() + 2),
                  (std::vector<std::string>{"341 - BANCO ITAU S.A.", "-"}));
    });
    // the closed note whose offset the finance settled
    na(9926001, [&](Tela& d) {
        EXPECT_TRUE(d.tbsTituloReceber->TabVisible());
        ASSERT_EQ(d.Q_Titulo_Compensacao->RecordCount(), 1);
        EXPECT_EQ(d.Q_Titulo_Compensacao->FieldByName("NUMERO_TITULO").AsString(), "REC-9926001");
        EXPECT_EQ(d.Q_Titulo_Compensacao->FieldByName("VALOR_COMPENSADO").DisplayText(), "120,00");
        EXPECT_EQ(d.Q_Titulo_Compensacao->FieldByName("VALOR_ABERTO").DisplayText(), "0,00");
    });
    EXPECT_TRUE(erp.Ui().Shown("Tipo Imposto: \r9971001-INSS RETIDO"));
    EXPECT_EQ(titulos(9971004), "");
    f->Free();
    rtl::TComponent::FreeAndNil(F_PesquisaGlobal5);
}

}  // namespace
}  // namespace inbound_test
