// The orders of an inbound note: purchase orders of the supplier group
// linked through the order dialog (the link's checks, the items generated
// and the values carried into the note, the lookup's open orders), an
// item's order history, cattle orders and supply orders.
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "DetalheFixture.h"
#include "foundation/C_PesquisaGlobal.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_OC_Novo.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Ordem_Novo.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/GridCommon.h"
#include "support/ErpFixture.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace inbound_test {
namespace {

using DialogoOrdem = TF_Nota_Entrada_Detalhe_Ordem_Novo;

const char* const kVarias =
    "Operação não permitida! Está configurado nos Parâmetros Nota Entrada que não permite Várias Ordens de Compra "
    "para a mesma nota fiscal. Por favor verifique.";

class Ordens : public Detalhe {
public:
    void SetUp() override {
        Detalhe::SetUp();
        vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
        // a branch of supplier 500's head office, and a stranger
        Exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, CGC_MATRIZ, UF, "
             "SITUACAO) VALUES (501, 10, 'FORNECEDOR A FILIAL', '22222222000203', '22222222000122', 'SP', 'A')");
        Exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, SITUACAO) "
             "VALUES (502, 10, 'OUTRO FORNECEDOR', '33333333000133', 'SP', 'A')");
        for (const char* m : {"('9101', 'PALETE', 'UN', 'M')", "('9102', 'CAIXA', 'UN', 'M')", "('9103', 'FRETE', 'UN', 'S')"})
            Exec(std::string("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, TIPO_MATERIAL) "
                             "VALUES ") + m);
        // the generated items go to the materials' warehouse
        Exec("INSERT INTO KORVA_MAT.ALMOXARIFADO (ID_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (3, 'CENTRAL', 1)");
        Exec("UPDATE KORVA_MAT.MATERIAL SET CODIGO_ALMOXARIFADO = 3");
        Exec("INSERT INTO KORVA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, CONSIDERA_DESC_OC_NE) VALUES (1, 1)");
        Exec("UPDATE KORVA.CONFIG_KORVA SET GERAR_ITEM_ENTRADA = 1");
        Exec("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'REAL')");
        // 2026/1 of the supplier (a product and a service), 2026/2 of the
        // branch, issued a day after the note, 2026/3 of the stranger
        Ordem(1, " OC-1", 500, "2026-02-20", 80, 4, 2, 3);
        Item(1, 1, "9101", 10, 5, 50);
        Item(2, 1, "9103", 1, 30, 30);
        Ordem(2, "OC-2", 501, "2026-02-21", 40, 0, 0, 0);
        Item(3, 2, "9102", 4, 10, 40);
        Ordem(3, "OC-3", 502, "2026-02-20", 10, 0, 0, 0);
        Item(4, 3, "9101", 2, 5, 10);
    }
    void TearDown() override {
        Detalhe::TearDown();
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal);
    }
    void Ordem(int numero, const char* documento, int fornecedor, const char* emissao, double total, double desconto,
               double ipi, double acrescimo) {
        Exec("INSERT INTO KORVA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, CODIGO_EMPRESA, "
             "CODIGO_FORNECEDOR, DATA_EMISSAO, VALOR_TOTAL, ENVIADA, APROVADO, CODIGO_EMPENHO, VALOR_DESCONTOS, IPI, "
             "VALOR_ACRESCIMOS, CODIGO_INDICE) VALUES (2026, " + std::to_string(numero) + ", '" + documento + "', 1, " +
             std::to_string(fornecedor) + ", DATE '" + emissao + "', " + std::to_string(total) + ", 1, 'S', 77, " +
             std::to_string(desconto) + ", " + std::to_string(ipi) + ", " + std::to_string(acrescimo) + ", 1)");
    }
    void Item(int id, int ordem, const char* material, double quantidade, double unitario, double total) {
        Exec("INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
             "QUANTIDADE, QUANTIDADE_RECEBIDA, VALOR_UNITARIO, VALOR_TOTAL, APROVADO, CODIGO_UNIDADE_MEDIDA) VALUES (" +
             std::to_string(id) + ", 2026, " + std::to_string(ordem) + ", '" + material + "', " +
             std::to_string(quantidade) + ", 0, " + std::to_string(unitario) + ", " + std::to_string(total) +
             ", 1, 'UN')");
    }
    // The order dialog opened by "Adiciona" of the order list; `naDialogo`
    // acts in it, and the dialog is left with "&Sair" when still open.
    void AdicionaOrdem(Tela& d, const std::function<void(DialogoOrdem&)>& naDialogo) {
        ui().OnModal<DialogoOrdem>("TF_Nota_Entrada_Detalhe_Ordem_Novo", [&](DialogoOrdem& o) {
            naDialogo(o);
            if (!o.ModalDone()) {
                ui().AnswerAlways("Dados alterados", vcl::mrNo);
                ui().Click(o.B_Sair);
            }
        });
        ui().Click(d.b_add_ordem);
    }
    void Digita(DialogoOrdem& o, const char* numero) {
        ui().Focus(o.DBEdit1);
        ui().Type(o.DBEdit1, numero);
    }
    // The note saved and its detail shown, `naTela` acting on it.
    double NaNota(const std::function<void(Tela&)>& naTela) {
        const double nota = Salva("A", 0);
        NaTela(f->B_Altera, naTela);
        Fecha();
        return nota;
    }
    // A new note given the orders through the dialog's "&Grava", one by
    // one; `naTela` then acts on its detail.
    double ComOrdens(std::initializer_list<const char*> ordens, const std::function<void(Tela&)>& naTela = {}) {
        ui().AnswerAlways("Dados alterados", vcl::mrNo);
        ui().AnswerAlways("Existem itens lançados", vcl::mrYes);
        return NaNota([&](Tela& d) {
            for (const char* ordem : ordens)
                AdicionaOrdem(d, [&](DialogoOrdem& o) {
                    Digita(o, ordem);
                    ui().Click(o.B_Grava);
                });
            if (naTela) naTela(d);
        });
    }
    // The item being edited given the fiscal data a generated item lacks
    // (`CadastrosDoItem` first) and saved.
    void GravaItem(db::TQuery& i) {
        i.FieldByName("CODIGO_NATUREZA_OPERACAO").SetValue(1102);
        i.FieldByName("CODIGO_SITUACAO_TRIBUTARIA").SetValue(std::string("041"));
        i.FieldByName("SITUACAO_TRIBUTARIA_IPI").SetValue(std::string("03"));
        i.FieldByName("SITUACAO_TRIBUTARIA_PIS").SetValue(std::string("70"));
        i.Post();
        EXPECT_EQ(i.State(), db::dsBrowse) << (ui().Texts().empty() ? "" : ui().Texts().back());
    }
    // A manual exempt ICMS line of CFOP 1102 typed in the taxes tab, so
    // that the note has tax lines (`CfopDeEntrada(1102, "DE")` first).
    void LinhaDeImpostoManual(Tela& d) {
        ui().SelectPage(d.PageControl1, d.TabSheetImpostos);
        d.Edit1->SetText("1102");
        d.Edit1Exit(d.Edit1);
        ui().OnModal<TF_Nota_Entrada_Detalhe_Tributacao_Novo>(
            "TF_Nota_Entrada_Detalhe_Tributacao_Novo", [&](TF_Nota_Entrada_Detalhe_Tributacao_Novo& t) {
                t.MainTable->FieldByName("BASE_CALCULO").SetValue(10);
                ui().Click(t.B_Grava);
            });
        ASSERT_TRUE(ui().Focus(d.grd_Tributacao));
        ASSERT_TRUE(ui().Press("Ins"));
    }
    std::vector<std::string> Ligadas(double nota) {
        std::vector<std::string> r;
        for (auto& l : Rows("SELECT ANO_ORDEM_COMPRA || '/' || NUMERO_ORDEM_COMPRA FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE "
                            "WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(int64_t(nota)) + " ORDER BY 1"))
            r.push_back(l[0].AsString());
        return r;
    }
};

// Each refusal keeps the row in the dialog and writes nothing.
TEST_F(Ordens, TheLinkIsCheckedAgainstTheSupplierGroupAndTheEmissionDate) {
    struct Caso {
        const char* numero;
        int validaEmissao;
        const char* mensagem;  // nullptr: linked
        const char* ligada;
        int indice = 1;
    };
    const Caso casos[] = {
        {"  OC-1  ", 0, nullptr, "2026/1"},  // both sides trimmed
        {"OC-2", 0, nullptr, "2026/2"},      // a branch of the same head office
        {"OC-3", 0, "Ordem de Compra não cadastrada ou já baixada!", nullptr},
        {"OC-2", 1, "A emissão da ordem compra (21/02/2026) não pode ser maior que a emissão da nota (20/02/2026) !",
         nullptr},
        {"OC-1", 1, nullptr, "2026/1"},  // issued the same day
        {"OC-1", 0, "Ordem de Compra não cadastrada ou já baixada!", nullptr, 99},  // no such index
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero + std::to_string(c.validaEmissao));
        Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET VALIDAR_EMISSAO_ORDEM_COMPRA = " +
             std::to_string(c.validaEmissao));
        Exec("UPDATE KORVA_MAT.ORDEM_COMPRA SET CODIGO_INDICE = " + std::to_string(c.indice));
        ui().AnswerAlways("Dados alterados", vcl::mrNo);
        const double nota = NaNota([&](Tela& d) {
            AdicionaOrdem(d, [&](DialogoOrdem& o) {
                Digita(o, c.numero);
                ui().Click(o.B_Grava);
                if (c.mensagem) {
                    EXPECT_FALSE(o.ModalDone());
                    EXPECT_NE(std::find(ui().Texts().begin(), ui().Texts().end(), c.mensagem), ui().Texts().end());
                } else {
                    EXPECT_TRUE(o.ModalDone());
                }
            });
        });
        EXPECT_EQ(Ligadas(nota), c.ligada ? std::vector<std::string>{c.ligada} : std::vector<std::string>{});
    }
}

TEST_F(Ordens, OneOrderPerNoteIsRefusedAtTheButtonAndBeforeTheLinkIsStored) {
    Exec("UPDATE KORVA_MAT.NOTA_ENTRADA_PARAMETROS SET PERMITE_VARIAS_ORDENS_COMPRA = 0");
    ui().AnswerAlways("Dados alterados", vcl::mrNo);
    ui().AnswerAlways("Existem itens lançados", vcl::mrYes);
    const double nota = NaNota([&](Tela& d) {
        AdicionaOrdem(d, [&](DialogoOrdem& o) {
            Digita(o, "OC-1");
            ui().Click(o.B_Novo);  // stored; the dialog starts the next one
            Digita(o, "OC-2");
            ui().Click(o.B_Grava);
            EXPECT_EQ(ui().Texts().back(), kVarias);
            EXPECT_FALSE(o.ModalDone());
        });
        bool abriu = false;
        ui().OnModal<DialogoOrdem>("TF_Nota_Entrada_Detalhe_Ordem_Novo", [&](DialogoOrdem& o) {
            abriu = true;
            ui().Click(o.B_Sair);
        });
        ui().Click(d.b_add_ordem);
        EXPECT_FALSE(abriu);
        EXPECT_EQ(ui().Texts().back(), kVarias);
    });
    EXPECT_EQ(Ligadas(nota), (std::vector<std::string>{"2026/1"}));
    // "Exclui" asks and removes the link at once
    ui().AnswerAlways("Deseja excluir registro?", vcl::mrYes);
    Abre();
    f->CkbAbertas->SetChecked(true);
    ui().Click(f->btnLocaliza);
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", nota));
    NaTela(f->B_Altera, [&](Tela& d) {
        ui().Click(d.b_exclui_ordem);
        EXPECT_TRUE(d.Q_Ordem_Compra_Entregue->IsEmpty());
    });
    EXPECT_TRUE(Ligadas(nota).empty());
}

// The items of both orders generated and the note's totals taken from the
// orders; the discount only when the materials' parameter says so.
TEST_F(Ordens, TheOrdersGenerateTheItemsAndCarryTheirValuesIntoTheNote) {
    for (int considera : {1, 0}) {
        SCOPED_TRACE(considera);
        Exec("UPDATE KORVA_MAT.PARAMETRO_MATERIAIS SET CONSIDERA_DESC_OC_NE = " + std::to_string(considera));
        const double nota = ComOrdens({"OC-1", "OC-2"}, [&](Tela&) {
            EXPECT_DOUBLE_EQ(Q().FieldByName("TOTAL_PRODUTOS").AsFloat(), 90.0);
            EXPECT_DOUBLE_EQ(Q().FieldByName("VALOR_SERVICO").AsFloat(), 30.0);
            EXPECT_DOUBLE_EQ(Q().FieldByName("VALOR_IPI").AsFloat(), 2.0);
            EXPECT_DOUBLE_EQ(Q().FieldByName("DESCONTOS").AsFloat(), considera ? 4.0 : 0.0);
            EXPECT_DOUBLE_EQ(Q().FieldByName("DESPESAS_ACESSORIAS").AsFloat(), 3.0);
        });
        auto itens = Rows("SELECT CODIGO_MATERIAL, QUANTIDADE, VALOR_UNITARIO_ITEM, VALOR_TOTAL, QUANTIDADE_CONVERSAO, "
                          "UNIDADE_ENTRADA FROM "
                          "KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(int64_t(nota)) +
                          " ORDER BY CODIGO_MATERIAL");
        ASSERT_EQ(itens.size(), 3u);
        EXPECT_EQ(itens[0][0].AsString(), "9101");
        EXPECT_DOUBLE_EQ(itens[0][1].AsFloat(), 10.0);
        EXPECT_DOUBLE_EQ(itens[0][2].AsFloat(), 5.0);
        EXPECT_DOUBLE_EQ(itens[2][3].AsFloat(), 30.0);
        EXPECT_DOUBLE_EQ(itens[0][4].AsFloat(), 10.0);  // as the grid shows it
        EXPECT_EQ(itens[0][5].AsString(), "UN");
        EXPECT_EQ(Ligadas(nota), (std::vector<std::string>{"2026/1", "2026/2"}));
    }
}

// An order item half received already gives the note the other half: its
// discount, freight and IPI too, each to the cent (halves away from zero).
TEST_F(Ordens, APartlyReceivedOrderItemGivesItsValuesInProportionToTheBalance) {
    Exec("UPDATE KORVA_MAT.ITEM_COMPRA SET QUANTIDADE_RECEBIDA = 5, DESCONTO_VALOR = 3, FRETE = 5.01, VALOR_IPI = 2.01, "
         "VALOR_TOTAL = 54.01 WHERE ID_ITEM_COMPRA = 1");
    const double nota = ComOrdens({"OC-1"});
    EXPECT_EQ(Scalar("SELECT QUANTIDADE || '|' || VALOR_MERCADORIA || '|' || VALOR_DESCONTO_ITEM || '|' || VALOR_FRETE "
                     "|| '|' || VALOR_IPI || '|' || VALOR_TOTAL FROM KORVA_MAT.ITEM_ENTRADA WHERE CODIGO_MATERIAL = "
                     "'9101' AND SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(int64_t(nota)))
                  .AsString(),
              "5|25|1.5|2.51|1.01|27.01");
}

// An order bought in boxes of twelve: the item is bought in boxes and
// enters in the material's unit, so it saves on a stock note, its unit
// cost is per stock unit once the note's discount is spread, and the
// order's balance is counted in boxes.
TEST_F(Ordens, AnOrderInBoxesEntersTheStockQuantityAndTheItemSaves) {
    CadastrosDoItem();
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET ESTOQUE = 1");
    Exec("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, TIPO_MATERIAL, "
         "CODIGO_ALMOXARIFADO) VALUES ('9104', 'OVOS', 'UN', 'M', 3)");
    Exec("INSERT INTO KORVA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, FATOR_CONVERSAO, UNIDADE_MEDIDA_CONVERSAO) "
         "VALUES ('9104', 12, 'CX')");
    Exec("INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (3, 9104, 1)");
    Ordem(4, "OC-4", 500, "2026-02-20", 50, 0, 0, 0);
    Item(5, 4, "9104", 10, 5, 50);
    Exec("UPDATE KORVA_MAT.ITEM_COMPRA SET CODIGO_UNIDADE_MEDIDA = 'CX' WHERE ID_ITEM_COMPRA = 5");
    const double nota = ComOrdens({"OC-4"}, [&](Tela& d) {
        db::TQuery& i = *d.Q_Item_Entrada;
        ASSERT_EQ(i.RecordCount(), 1);
        EXPECT_EQ(Scalar("SELECT QUANTIDADE_CONVERSAO || ' ' || CODIGO_UNIDADE_MEDIDA || ' = ' || QUANTIDADE_UND || ' ' "
                         "|| UNIDADE_ENTRADA || ' | ' || QUANTIDADE FROM KORVA_MAT.ITEM_ENTRADA")
                      .AsString(),
                  "10 CX = 120 UN | 120");
        // the clerk completes the item's fiscal data and saves it
        i.Edit();
        GravaItem(i);
        // a note discount of 5.00: 45.00 over the 120 units
        db::TQuery& n = d.Nota();
        if (n.State() == db::dsBrowse) n.Edit();
        n.FieldByName("DESCONTOS").SetValue(5);
        d.DBEdit8Exit(d.DBEdit8);
        EXPECT_DOUBLE_EQ(Scalar("SELECT VALOR_UNITARIO FROM KORVA_MAT.ITEM_ENTRADA").AsFloat(), 0.375);
        // ten boxes of an order of ten: nothing beyond its balance
        d.b_reabrirClick(d.b_reabrir);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE DESCRICAO LIKE "
                         "'%excede o saldo%'")
                      .AsInteger(),
                  0);
    });
    EXPECT_DOUBLE_EQ(Scalar("SELECT QUANTIDADE_UND FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                            std::to_string(int64_t(nota)))
                         .AsFloat(),
                     120);
}

// The order item's IPI as a new item keeps it by the category's credit:
// credited, the NF-e's IPI on the goods and freight, which gives the note
// its IPI line and leaves the cost; otherwise the IPI the cost takes, with
// no line.
TEST_F(Ordens, TheOrderItemsIpiIsCreditedAsTheCategorySays) {
    Exec("UPDATE KORVA_MAT.ITEM_COMPRA SET VALOR_IPI = 2.5, FRETE = 1 WHERE ID_ITEM_COMPRA = 1");
    const struct {
        int credita;
        const char* item;   // CREDITA_IPI|VALOR_IPI|VALOR_IPI_NFE|BASE_CALCULO_IPI
        const char* linha;  // the note's IPI line: base|value
    } casos[] = {{1, "1|0|2.5|51", "51|2.5"}, {0, "0|2.5|0|", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.credita);
        Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CREDITA_IPI = " + std::to_string(c.credita));
        const double nota = ComOrdens({"OC-1"}, [&](Tela& d) { d.b_gera_tributacaoClick(d.b_gera_tributacao); });
        const std::string n = std::to_string(int64_t(nota));
        EXPECT_EQ(Scalar("SELECT CREDITA_IPI || '|' || VALOR_IPI || '|' || VALOR_IPI_NFE || '|' || BASE_CALCULO_IPI "
                         "FROM KORVA_MAT.ITEM_ENTRADA WHERE CODIGO_MATERIAL = '9101' AND SEQUENCIAL_NOTA_ENTRADA = " + n)
                      .AsString(),
                  c.item);
        std::string linha;
        for (auto& l : Rows("SELECT BASE_CALCULO || '|' || IMPOSTO_CREDITADO FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE "
                            "CODIGO_TIPO_IMPOSTO = 2 AND SEQUENCIAL_NOTA_ENTRADA = " + n))
            linha += l[0].AsString();
        EXPECT_EQ(linha, c.linha);
    }
}

// A cancelled note no longer holds the order's balance: the note that
// replaces it takes the whole order without a divergence.
TEST_F(Ordens, ACancelledNoteNoLongerHoldsTheOrdersBalance) {
    const double cancelada = ComOrdens({"OC-1"});
    // its own NF-e cancelled, the workspace's next save cancels the note
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO) VALUES (31, 'C')");
    Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = 31 WHERE SEQUENCIAL_NOTA_ENTRADA = " +
         std::to_string(int64_t(cancelada)));
    Abre();
    f->CkbAbertas->SetChecked(true);
    ui().Click(f->btnLocaliza);
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", cancelada));
    Q().Edit();
    Set("OBSERVACOES", "NF-E CANCELADA");
    ASSERT_TRUE(Grava());
    Fecha();
    ASSERT_EQ(Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                     std::to_string(int64_t(cancelada)))
                  .AsString(),
              "C");
    const double nota = ComOrdens({"OC-1"}, [&](Tela& d) { d.b_reabrirClick(d.b_reabrir); });
    const std::string n = std::to_string(int64_t(nota));
    EXPECT_DOUBLE_EQ(Scalar("SELECT QUANTIDADE FROM KORVA_MAT.ITEM_ENTRADA WHERE CODIGO_MATERIAL = '9101' AND "
                            "SEQUENCIAL_NOTA_ENTRADA = " + n)
                         .AsFloat(),
                     10);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE DESCRICAO LIKE '%excede o saldo%' "
                     "AND SEQUENCIAL_NOTA_ENTRADA = " + n)
                  .AsInteger(),
              0);
}

TEST_F(Ordens, WithoutGenerationTheSaveLinksOnlyWhileNewStillGenerates) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET GERAR_ITEM_ENTRADA = 0");
    ui().AnswerAlways("Dados alterados", vcl::mrNo);
    ui().AnswerAlways("Existem itens lançados", vcl::mrYes);
    const std::string itens = "SELECT CODIGO_MATERIAL FROM KORVA_MAT.ITEM_ENTRADA ORDER BY 1";
    NaNota([&](Tela& d) {
        AdicionaOrdem(d, [&](DialogoOrdem& o) {
            Digita(o, "OC-2");
            ui().Click(o.B_Grava);
        });
        EXPECT_TRUE(Rows(itens).empty());
        AdicionaOrdem(d, [&](DialogoOrdem& o) {
            Digita(o, "OC-1");
            ui().Click(o.B_Novo);
        });
    });
    auto r = Rows(itens);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0][0].AsString(), "9101");
    EXPECT_EQ(r[1][0].AsString(), "9103");
}

// Without the items tab the order dialog generates nothing; once the note
// has tax lines, the next tab change brings in the items of its orders.
// No category hides that tab, so the clerk's screen has it hidden here. The
// generated items state no tax of their own: the note's line is an exempt
// base the clerk adds by hand.
TEST_F(Ordens, WithTheItemsTabHiddenATabChangeGeneratesTheItemsOfTheLinkedOrders) {
    CfopDeEntrada(1102, "DE");
    ui().AnswerAlways("Dados alterados", vcl::mrNo);
    ui().AnswerAlways("Existem itens lançados", vcl::mrYes);
    const double nota = Salva("A", 0);
    const std::string itens = "SELECT CODIGO_MATERIAL FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                              std::to_string(int64_t(nota)) + " ORDER BY 1";
    auto materiais = [&] {
        std::vector<std::string> r;
        for (auto& l : Rows(itens)) r.push_back(l[0].AsString());
        return r;
    };
    NaTela(f->B_Altera, [&](Tela& d) {
        AdicionaOrdem(d, [&](DialogoOrdem& o) {
            Digita(o, "OC-1");
            ui().Click(o.B_Grava);
        });
        LinhaDeImpostoManual(d);
    });
    NaTela(f->B_Altera, [&](Tela& d) {
        ASSERT_FALSE(d.Q_Grid_Tributacao->IsEmpty());
        d.TabSheetItens->SetTabVisible(false);
        AdicionaOrdem(d, [&](DialogoOrdem& o) {
            Digita(o, "OC-2");
            ui().Click(o.B_Grava);
        });
        EXPECT_EQ(materiais(), (std::vector<std::string>{"9101", "9103"}));
        ui().SelectPage(d.PageControl1, d.TabSheetCusto);
        EXPECT_EQ(materiais(), (std::vector<std::string>{"9101", "9102", "9103"}));
        ui().SelectPage(d.PageControl1, d.TabSheetImpostos);  // nothing twice
        EXPECT_EQ(materiais(), (std::vector<std::string>{"9101", "9102", "9103"}));
    });
    EXPECT_EQ(Ligadas(nota), (std::vector<std::string>{"2026/1", "2026/2"}));
}

// Two orders of one material, the second in two lines of it: every order
// item comes into the note once, whichever order is linked first and
// whether the dialog or, with the items tab hidden, a tab change generates
// them, so the items make up the products the orders give the note; each
// later tab change generates the note's orders again and brings nothing.
TEST_F(Ordens, EveryOrderItemOfAMaterialComesInOnce) {
    CfopDeEntrada(1102, "DE");
    Ordem(4, "OC-4", 500, "2026-02-20", 50, 0, 0, 0);
    Item(5, 4, "9101", 6, 5, 30);
    Item(6, 4, "9101", 4, 5, 20);
    ui().AnswerAlways("Dados alterados", vcl::mrNo);
    ui().AnswerAlways("Existem itens lançados", vcl::mrYes);
    const struct {
        std::vector<const char*> ordens;
        int gerar;  // GERAR_ITEM_ENTRADA: with 0 the dialog's "&Grava" only links
    } casos[] = {{{"OC-1", "OC-4"}, 1}, {{"OC-4", "OC-1"}, 1}, {{"OC-1", "OC-4"}, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.ordens.front()) + " first, generation " + std::to_string(c.gerar));
        Exec("UPDATE KORVA.CONFIG_KORVA SET GERAR_ITEM_ENTRADA = " + std::to_string(c.gerar));
        const double nota = Salva("A", 0);
        const std::string n = std::to_string(int64_t(nota));
        auto itens = [&] {
            std::vector<std::string> r;
            for (auto& l : Rows("SELECT CODIGO_MATERIAL || ' ' || QUANTIDADE FROM KORVA_MAT.ITEM_ENTRADA WHERE "
                                "SEQUENCIAL_NOTA_ENTRADA = " + n + " ORDER BY CODIGO_MATERIAL, QUANTIDADE"))
                r.push_back(l[0].AsString());
            return r;
        };
        const std::vector<std::string> esperados{"9101 4", "9101 6", "9101 10", "9103 1"};
        NaTela(f->B_Altera, [&](Tela& d) {
            for (const char* ordem : c.ordens)
                AdicionaOrdem(d, [&](DialogoOrdem& o) {
                    Digita(o, ordem);
                    ui().Click(o.B_Grava);
                });
            if (c.gerar) {
                EXPECT_EQ(itens(), esperados);
                EXPECT_DOUBLE_EQ(Q().FieldByName("TOTAL_PRODUTOS").AsFloat(), 100.0);
            }
            LinhaDeImpostoManual(d);
        });
        ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", nota));
        NaTela(f->B_Altera, [&](Tela& d) {
            ASSERT_FALSE(d.Q_Grid_Tributacao->IsEmpty());
            d.TabSheetItens->SetTabVisible(false);
            ui().SelectPage(d.PageControl1, d.TabSheetCusto);
            EXPECT_EQ(itens(), esperados);
            ui().SelectPage(d.PageControl1, d.TabSheetImpostos);
            EXPECT_EQ(itens(), esperados);
        });
        Fecha();
        EXPECT_DOUBLE_EQ(Scalar("SELECT NVL(SUM(I.VALOR_TOTAL), 0) FROM KORVA_MAT.ITEM_ENTRADA I, KORVA_MAT.MATERIAL M "
                                "WHERE M.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND M.TIPO_MATERIAL <> 'S' AND "
                                "I.SEQUENCIAL_NOTA_ENTRADA = " + n)
                             .AsFloat(),
                         100.0);
    }
}

// A material each order buys in two lines, 60 and 40: the note's quantity
// of it, as the clerk leaves its items, is checked once against both
// lines' balance; a second note on an order delivered whole finds nothing
// left.
TEST_F(Ordens, TheNotesQuantityOfAMaterialIsCheckedAgainstItsOrderItemsTogether) {
    CadastrosDoItem();
    Exec("INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (3, 9101, 1)");
    const std::string excede = "SELECT VALOR_A || '|' || VALOR_B FROM KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE "
                               "DESCRICAO = 'Quantidade do material 9101 excede o saldo da ordem de compra' AND "
                               "TIPO = 'O' AND SEQUENCIAL_NOTA_ENTRADA = ";
    auto divergencias = [&](double nota) {
        std::vector<std::string> r;
        for (auto& l : Rows(excede + std::to_string(int64_t(nota)))) r.push_back(l[0].AsString());
        return r;
    };
    const struct {
        double primeiro, segundo;  // the items the clerk leaves of the 60 and the 40
        std::vector<std::string> esperadas;
    } casos[] = {{60, 40, {}}, {60, 10, {}}, {30, 40, {}}, {70, 40, {"110,0000|100,0000"}}};
    int numero = 10;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.primeiro) + " + " + std::to_string(c.segundo));
        const std::string ordem = "OC-" + std::to_string(numero);
        Ordem(numero, ordem.c_str(), 500, "2026-02-20", 500, 0, 0, 0);
        Item(2 * numero, numero, "9101", 60, 5, 300);
        Item(2 * numero + 1, numero, "9101", 40, 5, 200);
        ++numero;
        const double nota = ComOrdens({ordem.c_str()}, [&](Tela& d) {
            db::TQuery& i = *d.Q_Item_Entrada;
            ASSERT_EQ(i.RecordCount(), 2);
            for (i.First(); !i.Eof(); i.Next()) {
                const double q = i.FieldByName("QUANTIDADE").AsFloat() == 60 ? c.primeiro : c.segundo;
                i.Edit();
                i.FieldByName("QUANTIDADE_CONVERSAO").SetValue(q);
                i.FieldByName("QUANTIDADE_UND").SetValue(q);
                GravaItem(i);
            }
            d.b_reabrirClick(d.b_reabrir);
        });
        EXPECT_DOUBLE_EQ(Scalar("SELECT SUM(QUANTIDADE) FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                                std::to_string(int64_t(nota)))
                             .AsFloat(),
                         c.primeiro + c.segundo);
        EXPECT_EQ(divergencias(nota), c.esperadas);
    }
    // OC-10 delivered whole by the first note: a second note of it exceeds
    // by all it brings
    const double segunda = ComOrdens({"OC-10"}, [&](Tela& d) { d.b_reabrirClick(d.b_reabrir); });
    EXPECT_EQ(divergencias(segunda), (std::vector<std::string>{"100,0000|0,0000"}));
}

// A material that came through an approved item of an order delivered on
// the note keeps its "Aplicação Direta" box as the clerk sets it: the item
// screen's check finds the link the order tab stored, and only for that
// material and an approved order item.
TEST_F(Ordens, TheItemScreenFindsTheMaterialOfAnOrderDeliveredOnTheNote) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET GERAR_ITEM_ENTRADA = 0");
    ui().AnswerAlways("Dados alterados", vcl::mrNo);
    ui().AnswerAlways("Existem itens lançados", vcl::mrYes);
    const double nota = NaNota([&](Tela& d) {
        AdicionaOrdem(d, [&](DialogoOrdem& o) {
            Digita(o, "OC-1");
            ui().Click(o.B_Grava);
        });
    });
    ASSERT_EQ(Ligadas(nota), (std::vector<std::string>{"2026/1"}));
    auto* t = vcl::CreateForm<TF_Nota_Entrada_Detalhe_Item_Novo>(nullptr);
    EXPECT_TRUE(t->MaterialEmOrdemCompraEntregue(9101, nota));
    EXPECT_FALSE(t->MaterialEmOrdemCompraEntregue(9102, nota));  // on 2026/2, not delivered here
    EXPECT_FALSE(t->MaterialEmOrdemCompraEntregue(9101, nota + 1));
    Exec("UPDATE KORVA_MAT.ITEM_COMPRA SET APROVADO = 0 WHERE ID_ITEM_COMPRA = 1");
    EXPECT_FALSE(t->MaterialEmOrdemCompraEntregue(9101, nota));
    t->Free();
}

TEST_F(Ordens, TheLookupHidesAnOrderOnAnotherOpenNoteUntilThatNoteIsClosed) {
    ui().AnswerAlways("Dados alterados", vcl::mrNo);
    ui().AnswerAlways("Existem itens lançados", vcl::mrYes);
    const double outra = NaNota([&](Tela& d) {
        AdicionaOrdem(d, [&](DialogoOrdem& o) {
            Digita(o, "OC-2");
            ui().Click(o.B_Grava);
        });
    });
    // OC-1 was due three days ago; OC-2 is due in a week.
    Exec("UPDATE KORVA_MAT.ORDEM_COMPRA SET PREVISAO_ENTREGA = TRUNC(SYSDATE) - 3 WHERE NUMERO_ORDEM_COMPRA = 1");
    Exec("UPDATE KORVA_MAT.ORDEM_COMPRA SET PREVISAO_ENTREGA = TRUNC(SYSDATE) + 7 WHERE NUMERO_ORDEM_COMPRA = 2");
    auto oferecidas = [&] {
        std::vector<std::string> r;
        NaNota([&](Tela& d) {
            AdicionaOrdem(d, [&](DialogoOrdem& o) {
                ui().OnModal<TF_PesquisaGlobal>("TF_PesquisaGlobal", [&](TF_PesquisaGlobal& p) {
                    for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) {
                        r.push_back(p.Query->FieldByName("Documento").AsString());
                        EXPECT_EQ(p.Query->FieldByName("Atraso").AsInteger(), r.back() == " OC-1" ? 3 : 0);
                    }
                    p.Query->First();
                    ui().Click(p.B_OK);
                });
                ui().Click(o.b_pesquisa);
                EXPECT_EQ(o.DBEdit1->Text(), r.empty() ? "" : r[0]);
            });
        });
        return r;
    };
    EXPECT_EQ(oferecidas(), (std::vector<std::string>{" OC-1"}));
    // the other note closed (its closing is the conference's), the order is free again
    Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = " +
         std::to_string(int64_t(outra)));
    EXPECT_EQ(oferecidas(), (std::vector<std::string>{" OC-1", "OC-2"}));
}

TEST_F(Ordens, TheHistoryButtonShowsForAnOrderedMaterialAndListsItsNotes) {
    ui().AnswerAlways("Dados alterados", vcl::mrNo);
    ui().AnswerAlways("Existem itens lançados", vcl::mrYes);
    NaNota([&](Tela& d) {
        AdicionaOrdem(d, [&](DialogoOrdem& o) {
            Digita(o, "OC-1");
            ui().Click(o.B_Grava);
        });
        ASSERT_TRUE(d.Q_Item_Entrada->Locate("CODIGO_MATERIAL", rtl::Variant(std::string("9101"))));
        d.atualizaBotaoHistoricoOC();
        EXPECT_TRUE(d.b_Historico_OC->Visible());
        std::vector<std::string> situacoes;
        std::string material;
        ui().OnModal<TF_Nota_Entrada_Detalhe_OC_Novo>("TF_Nota_Entrada_Detalhe_OC_Novo",
                                                      [&](TF_Nota_Entrada_Detalhe_OC_Novo& h) {
                                                          material = h.DBText3->Caption();
                                                          for (h.Q_Notas->First(); !h.Q_Notas->Eof(); h.Q_Notas->Next())
                                                              situacoes.push_back(
                                                                  h.Q_Notas->FieldByName("DESCRICAO_SITUACAO").AsString());
                                                          // the order item's quantity and values in their own
                                                          // formats, each sum under its column
                                                          vcl::TGridTable t = h.grdNotas->ExportTable();
                                                          ASSERT_EQ(t.Rows.size(), 1u);
                                                          ASSERT_EQ(t.Footer.size(), t.Captions.size());
                                                          for (const auto& [coluna, dado, soma] :
                                                               {std::tuple<const char*, const char*, const char*>{
                                                                    "Quantidade", "10,0000", "10,0000"},
                                                                {"Unitário", "5,00", ""},
                                                                {"Valor Total", "50,00", "50,00"},
                                                                {"Razão Social", nullptr, ""}}) {
                                                              SCOPED_TRACE(coluna);
                                                              const size_t i = size_t(
                                                                  std::find(t.Captions.begin(), t.Captions.end(), coluna) -
                                                                  t.Captions.begin());
                                                              ASSERT_LT(i, t.Captions.size());
                                                              if (dado) {
                                                                  EXPECT_EQ(t.Rows[0][i], dado);
                                                              }
                                                              EXPECT_EQ(t.Footer[i], soma);
                                                          }
                                                          // every column and the order item's values
                                                          // inside the window
                                                          h.Realign();
                                                          int soma = 0;
                                                          for (int i = 0; i < h.grdNotas->Columns.Count(); ++i)
                                                              soma += h.grdNotas->Columns[i]->Width;
                                                          EXPECT_LE(soma + 16, h.grdNotas->Width);
                                                          // each title and its longest value whole
                                                          for (const auto& [titulo, texto] :
                                                               {std::pair<std::string, std::string>{"Documento",
                                                                                                    "9986001"},
                                                                {"Emissão", "01/10/2026"},
                                                                {"Situação", "ADVERTÊNCIAS"},
                                                                {"Remetente", "9925001"},
                                                                {"Razão Social", "FRIGOBOI INSUMOS LTDA"},
                                                                {"Quantidade", "20,0000"},
                                                                {"Valor Total", "250,00"}}) {
                                                              vcl::TColumn* c = nullptr;
                                                              for (int i = 0; i < h.grdNotas->Columns.Count(); ++i)
                                                                  if (h.grdNotas->Columns[i]->Title.Caption() == titulo)
                                                                      c = h.grdNotas->Columns[i];
                                                              ASSERT_NE(c, nullptr) << titulo;
                                                              EXPECT_GE(c->Width,
                                                                        vcl::GridBestFitWidth(h.grdNotas, titulo, {texto}))
                                                                  << titulo;
                                                          }
                                                          for (const char* nome : {"txtTotal", "txtSaldo"}) {
                                                              auto* v = dynamic_cast<vcl::TControl*>(h.FindComponent(nome));
                                                              ASSERT_NE(v, nullptr) << nome;
                                                              EXPECT_LE(v->Left + v->Width, h.ClientArea().Right) << nome;
                                                          }
                                                          ui().Click(h.B_Sair);
                                                      });
        ui().Click(d.b_Historico_OC);
        EXPECT_EQ(material, "9101 - PALETE");
        EXPECT_EQ(situacoes, (std::vector<std::string>{"ABERTA"}));
        // a material of no linked order
        Exec("UPDATE KORVA_MAT.ITEM_COMPRA SET CODIGO_MATERIAL = '9102' WHERE ID_ITEM_COMPRA = 1");
        d.atualizaBotaoHistoricoOC();
        EXPECT_FALSE(d.b_Historico_OC->Visible());
    });
}

// The item grid: a banded view whose rows each offer the order items of
// their material; a click on an item's button moves to it, closing the one
// open before, and closing it hides the history button. The tick box posts
// at once.
TEST_F(Ordens, EachItemOpensOntoTheOrderItemsOfItsMaterial) {
    ui().AnswerAlways("Dados alterados", vcl::mrNo);
    ui().AnswerAlways("Existem itens lançados", vcl::mrYes);
    NaNota([&](Tela& d) {
        for (const char* oc : {"OC-1", "OC-2"})
            AdicionaOrdem(d, [&](DialogoOrdem& o) {
                Digita(o, oc);
                ui().Click(o.B_Grava);
            });
        vcl::TcxGridDBBandedTableView& v = *d.view_ItensEntrada;
        vcl::TcxGridDBTableView& oc = *d.view_ItensOrdemCompra;
        std::vector<std::string> bandas;
        for (int b = 0; b < v.Bands.Count(); ++b) bandas.push_back(v.Bands[b]->Caption);
        EXPECT_EQ(bandas, (std::vector<std::string>{"Produto", "", "ICMS", "ST", "IPI", "DIFAL", "PIS/PASEP", "COFINS"}));
        // the PIS/PASEP and COFINS bands: situation, base and rate, then the
        // three parts' bases and the credit's base and value, as amounts
        const std::vector<std::string> pisCofins[] = {
            {"SITUACAO_TRIBUTARIA_PIS", "BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS", "BASE_PIS_MI", "BASE_PIS_NT",
             "BASE_PIS_EX", "BASE_CREDITO_PIS", "VALOR_CREDITO_PIS"},
            {"SITUACAO_TRIBUTARIA_COFINS", "BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS", "BASE_COFINS_MI",
             "BASE_COFINS_NT", "BASE_COFINS_EX", "BASE_CREDITO_COFINS", "VALOR_CREDITO_COFINS"}};
        for (int banda : {6, 7}) {
            SCOPED_TRACE(bandas[size_t(banda)]);
            std::vector<std::string> campos;
            for (vcl::TcxGridColumn* c : v.VisibleColumns()) {
                auto* b = dynamic_cast<vcl::TcxGridBandedColumn*>(c);
                if (!b || b->Position.BandIndex != banda) continue;
                campos.push_back(c->BoundFieldName());
                if (campos.size() > 3) {
                    auto* p = c->PropertiesAs<vcl::TcxCurrencyEditProperties>();
                    ASSERT_NE(p, nullptr) << campos.back();
                    EXPECT_EQ(p->DisplayFormat, ",0.00;-,0.00") << campos.back();
                }
            }
            EXPECT_EQ(campos, pisCofins[banda - 6]);
        }
        EXPECT_EQ(v.VisibleColumns().front(), d.view_ItensEntradaSELECIONADO);
        ASSERT_EQ(int(v.RowRecords().size()), 3);
        vcl::TcxGridColumn* codigo = v.GetColumnByFieldName("CODIGO_MATERIAL");
        auto linha = [&](const char* material) {
            for (int r = 0; r < int(v.RowRecords().size()); ++r)
                if (v.Record(r).DisplayTexts(codigo->Index()) == material) return r;
            return -1;
        };
        auto sob = [&](int r) {  // "Ano/OC" and "Qtd. Solicitada" of the order items under row r
            std::vector<std::string> out;
            for (int rec : v.DetailRecords(r, oc))
                out.push_back(oc.Columns(0)->DisplayTextOf(rec) + " " + oc.Columns(4)->DisplayTextOf(rec));
            return out;
        };
        for (const char* m : {"9101", "9102", "9103"}) EXPECT_TRUE(v.HasExpandButton(linha(m))) << m;

        struct {
            const char* material;
            std::vector<std::string> sob;
            const char* aberto;  // the item left expanded, "" for none
            bool historico;
        } cliques[] = {
            {"9101", {"2026/1 10,0000 UN"}, "9101", true},
            {"9102", {"2026/2 4,0000 UN"}, "9102", true},
            {"9102", {"2026/2 4,0000 UN"}, "", false},  // closed again: the history button goes
            {"9103", {"2026/1 1,0000 UN"}, "9103", true},
        };
        for (const auto& c : cliques) {
            SCOPED_TRACE(c.material);
            const int r = linha(c.material);
            ui().Act([&] { v.UserToggleExpanded(r); });
            EXPECT_EQ(d.Q_Item_Entrada->FieldByName("CODIGO_MATERIAL").AsString(), c.material);
            EXPECT_EQ(sob(r), c.sob);
            for (const char* m : {"9101", "9102", "9103"})
                EXPECT_EQ(v.Expanded(linha(m)), std::string(m) == c.aberto) << m;
            EXPECT_EQ(d.b_Historico_OC->Visible(), c.historico);
        }
        // a move in code closes the open item too
        d.Q_Item_Entrada->First();
        for (const char* m : {"9101", "9102", "9103"}) EXPECT_FALSE(v.Expanded(linha(m))) << m;

        const int r = linha("9102");
        ASSERT_TRUE(ui().ClickGridCell(&v, r, d.view_ItensEntradaSELECIONADO));
        EXPECT_EQ(d.Q_Item_Entrada->State(), db::dsBrowse);
        EXPECT_EQ(d.Q_Item_Entrada->FieldByName("SELECIONADO").AsInteger(), 1);
        EXPECT_EQ(v.Record(linha("9101")).Values(d.view_ItensEntradaSELECIONADO->Index()).AsInteger(), 0);
    });
}

// The order items open under an item in the item grid's own columns, one
// for one after the tick box: each column holds its title and its longest
// value, and the order item's title and longest value drawn in it (the
// first indented under the item's button), as the rows on screen do.
TEST_F(Ordens, TheItemGridAndTheOrderItemsUnderAnItemShowTheirTextsWhole) {
    ComOrdens({"OC-1"}, [&](Tela& d) {
        vcl::TcxGridDBBandedTableView& v = *d.view_ItensEntrada;
        vcl::TcxGridDBTableView& oc = *d.view_ItensOrdemCompra;
        ASSERT_EQ(v.RowRecords().size(), 2u);
        ui().Act([&] { v.UserToggleExpanded(0); });
        const std::vector<int> sob = v.DetailRecords(0, oc);
        ASSERT_EQ(sob.size(), 1u);
        const std::vector<vcl::TcxGridColumn*> colunas = v.VisibleColumns();
        const std::vector<vcl::TcxGridColumn*> itens = oc.VisibleColumns();
        ASSERT_EQ(colunas.front(), d.view_ItensEntradaSELECIONADO);
        const std::string recuo = "    ";
        struct Caso {
            const char* coluna;
            const char* item;  // the order item's column drawn in it
            std::vector<std::string> textos;
        };
        const Caso casos[] = {
            {"CODIGO_MATERIAL", "ANO_NUMERO_ORDEM_COMPRA", {"9986001", recuo + "2026/9986001"}},
            {"CODIGO_FABRICANTE", "ID_ITEM_COMPRA", {"9986001"}},
            {"NOME_MATERIAL", "CODIGO_MATERIAL", {"CAIXA DE PAPELAO 30 KG"}},
            {"CODIGO_ALMOXARIFADO", "NOME_MATERIAL", {"9966001", "CAIXA DE PAPELAO 30 KG", "MANUTENCAO DE ESTEIRA"}},
            {"NOTA_REMESSA", "QUANTIDADE", {"9986001", "20,0000 UN"}},
            {"QUANTIDADE_CONVERSAO", "QUANTIDADE_RECEBIDA", {"20,0000", "20,0000 UN"}},
            {"CODIGO_UNIDADE_MEDIDA", "CODIGO_UNIDADE_MEDIDA", {"UN"}},
            {"VALOR_UNITARIO_ITEM", "VALOR_UNITARIO", {"150,0000000", "150,00"}},
            {"VALOR_TOTAL", "FRETE", {"250,00"}},
            {"PERCENTUAL_DESCONTO_ITEM", "VALOR_IMPOSTOS", {"10,00", "0,00"}},
            {"VALOR_DESCONTO_ITEM", "DESCONTO_VALOR", {"0,00"}},
            {"PERCENTUAL_ACRESCIMO", "ACRESCIMO_VALOR", {"10,00", "0,00"}},
            {"VALOR_ACRESCIMO", "VALOR_TOTAL", {"250,00"}},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.coluna);
            size_t k = 0;
            while (k < colunas.size() && colunas[k]->BoundFieldName() != c.coluna) ++k;
            ASSERT_LT(k, colunas.size());
            ASSERT_LE(k, itens.size());
            vcl::TcxGridColumn* item = itens[k - 1];
            EXPECT_EQ(item->BoundFieldName(), c.item);
            const std::string antes = k == 1 ? recuo : "";
            std::vector<std::string> textos = c.textos;
            textos.push_back(antes + item->DisplayCaption());
            for (int r : v.RowRecords()) textos.push_back(colunas[k]->DisplayTextOf(r));
            for (int rec : sob) textos.push_back(antes + item->DisplayTextOf(rec));
            EXPECT_GE(colunas[k]->Width, vcl::GridBestFitWidth(d.grd_Itens, colunas[k]->DisplayCaption(), textos));
        }
    });
}

TEST_F(Ordens, CattleAndSupplyOrdersAreTiedAtOnceAndComeFreeWhenRemoved) {
    Exec("INSERT INTO KORVA_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE) VALUES (1, 10)");
    Exec("INSERT INTO KORVA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, DESCRICAO) VALUES (1, 'SITIO', "
         "'FAZENDA BOA VISTA')");
    for (const char* o : {"(71, 1500)", "(72, 0)", "(73, 800)"})
        Exec(std::string("INSERT INTO KORVA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, VALOR_TOTAL) VALUES ") + o);
    Exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET ID_PECUARISTA = 1, ID_PROPRIEDADE_RURAL = 1");
    Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, DATA_EMISSAO) VALUES (5, 1, DATE '2026-02-18')");
    for (const char* a : {"(1, 5, 31, 500)", "(2, 5, 32, 502)"})
        Exec(std::string("INSERT INTO KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM, "
                         "CODIGO_ORDEM_ABASTECIMENTO, CODIGO_FORNECEDOR) VALUES ") + a);
    ui().AnswerAlways("Dados alterados", vcl::mrNo);
    ui().AnswerAlways("Deseja excluir registro?", vcl::mrYes);
    ui().AnswerAlways("Deseja remover a Ordem de Abastecimento selecionada?", vcl::mrYes);
    auto escolhe = [&](const char* codigo, std::vector<std::string>* oferecidos) {
        ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [this, codigo, oferecidos](TF_PesquisaGlobal5& p) {
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) oferecidos->push_back(p.Query->Fields(0).AsString());
            for (p.Query->First(); !p.Query->Eof() && p.Query->Fields(0).AsString() != codigo;) p.Query->Next();
            ui().Click(p.B_OK);
        });
    };
    const double nota = NaNota([&](Tela& d) {
        d.groupOrdemCompraAnimais->SetVisible(true);
        d.gbOrdemAbastecimento->SetVisible(true);
        std::vector<std::string> gado, abastecimentos;
        escolhe("71", &gado);
        ui().Click(d.btnAdicionaOc);
        EXPECT_EQ(gado, (std::vector<std::string>{"71", "73"}));  // no order without value
        gado.clear();
        escolhe("73", &gado);
        ui().Click(d.btnAdicionaOc);
        EXPECT_EQ(gado, (std::vector<std::string>{"73"}));  // nor one already on the note
        ASSERT_EQ(d.qryOrdCompAnimais->RecordCount(), 2);
        EXPECT_EQ(d.qryOrdCompAnimais->FieldByName("PROPRIEDADE").AsString(), "FAZENDA BOA VISTA");
        // Each list of orders shows its titles and rows whole, every column
        // inside the list up to "Valor Total".
        for (vcl::TDBGrid* g : {d.view_OrdCompAnimais, d.view_OC, d.view_OrdemAbastecimento}) {
            const vcl::TGridTable t = g->ExportTable();
            int soma = 0;
            size_t k = 0;
            for (int i = 0; i < g->Columns.Count(); ++i) {
                vcl::TColumn* c = g->Columns[i];
                if (!c->Visible) continue;
                std::vector<std::string> textos;
                for (const auto& linha : t.Rows) textos.push_back(linha[k]);
                ++k;
                soma += c->Width;
                EXPECT_GE(c->Width, vcl::GridBestFitWidth(g, c->Title.Caption(), textos))
                    << g->Name() << " " << c->Title.Caption();
            }
            EXPECT_LE(soma + 16, g->Width) << g->Name();
        }
        ui().Click(d.btnExcluiOc);
        escolhe("31", &abastecimentos);
        ui().Click(d.btnAdicionaOrdemAbastecimento);
        EXPECT_EQ(abastecimentos, (std::vector<std::string>{"31"}));  // only the note's supplier's
        EXPECT_EQ(d.Q_OrdemAbastecimento->FieldByName("CODIGO_ORDEM_ABASTECIMENTO").DisplayText(), "00031");
        ui().Click(d.btnExcluiOrdemAbastecimento);
        EXPECT_TRUE(d.Q_OrdemAbastecimento->IsEmpty());
        abastecimentos.clear();
        escolhe("31", &abastecimentos);
        ui().Click(d.btnAdicionaOrdemAbastecimento);
        EXPECT_EQ(abastecimentos, (std::vector<std::string>{"31"}));
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                     std::to_string(int64_t(nota)))
                  .AsInteger(),
              1);
    EXPECT_EQ(Scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO WHERE "
                     "ID_CTE_VIAGEM_ABASTECIMENTO = 1")
                  .AsFloat(),
              nota);
}


class DemoOrdens : public WorkspaceDemo {};

// The README's road: the order typed on note 9986001 and "&Novo" generating
// its items; the lookup without the order of the other open note; the
// cattle order of 9986002 and the supply order of 9986003.
TEST_F(DemoOrdens, TheDemoNotesTakeTheirOrders) {
    vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
    db::TQuery& q = *f->Q_Nota_Entrada;
    f->CkbAbertas->SetChecked(true);
    f->DataInicialEd->SetDate(rtl::Date() - 120);
    erp.Ui().Click(f->btnLocaliza);
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    erp.Ui().AnswerAlways("Existem itens lançados", vcl::mrYes);
    auto na = [&](int nota, const std::function<void(Tela&)>& naTela) {
        ASSERT_TRUE(q.Locate("NOTA_ENTRADA", nota));
        erp.Ui().OnModal<Tela>("TF_Nota_Entrada_Detalhe_Novo", [&](Tela& d) {
            naTela(d);
            if (!d.ModalDone()) erp.Ui().Click(d.B_Sair);
        });
        erp.Ui().Click(f->B_Altera);
    };
    auto escolhe5 = [&](const char* codigo) {
        erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [this, codigo](TF_PesquisaGlobal5& p) {
            for (p.Query->First(); !p.Query->Eof() && p.Query->Fields(0).AsString() != codigo;) p.Query->Next();
            erp.Ui().Click(p.B_OK);
        });
    };
    na(9986001, [&](Tela& d) {
        EXPECT_TRUE(d.GroupBox1->Visible());
        std::vector<std::string> oferecidas;
        erp.Ui().OnModal<DialogoOrdem>("TF_Nota_Entrada_Detalhe_Ordem_Novo", [&](DialogoOrdem& o) {
            erp.Ui().OnModal<TF_PesquisaGlobal>("TF_PesquisaGlobal", [&](TF_PesquisaGlobal& p) {
                // wide enough for its eleven columns
                EXPECT_EQ(p.ClientArea().Width(), 750 - 16);
                for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                    oferecidas.push_back(p.Query->FieldByName("Documento").AsString());
                ASSERT_TRUE(p.Query->Locate("Documento", rtl::Variant(std::string("OC-9986001"))));
                erp.Ui().Click(p.B_OK);
            });
            erp.Ui().Click(o.b_pesquisa);
            EXPECT_EQ(o.lbl_Valor->Caption(), "400,00");
            erp.Ui().Click(o.B_Novo);
            erp.Ui().Click(o.B_Sair);
        });
        erp.Ui().Click(d.b_add_ordem);
        EXPECT_EQ(std::count(oferecidas.begin(), oferecidas.end(), "OC-9986003"), 0);
        EXPECT_EQ(std::count(oferecidas.begin(), oferecidas.end(), "OC-9986002"), 1);  // the branch's
        EXPECT_DOUBLE_EQ(q.FieldByName("TOTAL_PRODUTOS").AsFloat(), 250.0);
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_SERVICO").AsFloat(), 150.0);
        EXPECT_DOUBLE_EQ(q.FieldByName("DESCONTOS").AsFloat(), 0.0);
    });
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9986001").AsInteger(),
              2);
    na(9986002, [&](Tela& d) {
        EXPECT_TRUE(d.groupOrdemCompraAnimais->Visible());
        escolhe5("9986001");
        erp.Ui().Click(d.btnAdicionaOc);
        EXPECT_EQ(d.qryOrdCompAnimais->FieldByName("PECUARISTA").AsString(), "JOAO DA SILVA");
    });
    na(9986003, [&](Tela& d) {
        EXPECT_TRUE(d.gbOrdemAbastecimento->Visible());
        escolhe5("9986002");
        erp.Ui().Click(d.btnAdicionaOrdemAbastecimento);
        EXPECT_EQ(d.Q_OrdemAbastecimento->FieldByName("CODIGO_ORDEM_ABASTECIMENTO").DisplayText(), "9986002");
    });
    EXPECT_EQ(erp.Scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO "
                         "WHERE ID_CTE_VIAGEM_ABASTECIMENTO = 9986002").AsInteger(),
              9986003);
    rtl::TComponent::FreeAndNil(F_PesquisaGlobal);
}

// The README's notes one after the other: each shows the order groups of
// its own category only, also after the entry date is left, and a note
// without category keeps nothing of the one before.
TEST_F(DemoOrdens, EachNoteShowsTheOrderGroupsOfItsOwnCategory) {
    db::TQuery& q = *f->Q_Nota_Entrada;
    f->CkbAbertas->SetChecked(true);
    f->CkbDivergentes->SetChecked(true);
    f->DataInicialEd->SetDate(rtl::Date() - 120);
    erp.Ui().Click(f->btnLocaliza);
    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
    struct Caso {
        int nota;
        const char* visiveis;  // B boletim, R regra, O ordem, A abastecimento, G gado, C contrato
    };
    const Caso casos[] = {{9840001, "BR"}, {9986002, "G"}, {9986003, "A"}, {9840004, "C"},
                          {9840005, "O"},  {9840001, "BR"}, {9840004, "C"}, {9986001, "O"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nota);
        ASSERT_TRUE(q.Locate("NOTA_ENTRADA", c.nota));
        erp.Ui().OnModal<Tela>("TF_Nota_Entrada_Detalhe_Novo", [&](Tela& d) {
            auto grupos = [&] {
                std::string v;
                for (auto [g, l] : std::initializer_list<std::pair<vcl::TControl*, char>>{
                         {d.GroupBox6, 'B'}, {d.GRB_RegraFinanceira, 'R'}, {d.GroupBox1, 'O'},
                         {d.gbOrdemAbastecimento, 'A'}, {d.groupOrdemCompraAnimais, 'G'},
                         {d.grbContratoDespesas, 'C'}})
                    if (g->Visible()) v += l;
                return v;
            };
            EXPECT_EQ(grupos(), c.visiveis);
            // leaving the entry date decides the financial rule only with the bulletins
            if (erp.Ui().Focus(d.DBDateEdit1)) {
                erp.Ui().Focus(d.DBEdit4->CanFocus() ? static_cast<vcl::TWinControl*>(d.DBEdit4) : d.DBEdit1);
                EXPECT_EQ(grupos(), c.visiveis) << "after the entry date";
            }
            if (!d.ModalDone()) erp.Ui().Click(d.B_Sair);
        });
        erp.Ui().Click(f->B_Altera);
    }
}

// The labels show the order the edit holds: an unknown one clears them.
TEST_F(Ordens, TheDialogsLabelsFollowTheOrderInTheEdit) {
    ui().AnswerAlways("Existem itens lançados", vcl::mrYes);
    NaNota([&](Tela& d) {
        AdicionaOrdem(d, [&](DialogoOrdem& o) {
            auto Digita = [&](DialogoOrdem& o, const char* numero) {
                ui().Act([&] { o.DBEdit1->SetText(""); });
                this->Digita(o, numero);
            };
            // Enter, and Tab either way out of the dialog's only field
            for (const char* tecla : {"Enter", "Tab", "Shift+Tab"}) {
                SCOPED_TRACE(tecla);
                ui().ClearLog();
                Digita(o, "OC-1");
                ui().Press(tecla);
                EXPECT_EQ(o.lbl_Valor->Caption(), "80,00");
                EXPECT_FALSE(o.lbl_Data->Caption().empty());
                Digita(o, "OC-9");
                ui().Press(tecla);
                EXPECT_TRUE(ui().Shown("Ordem de Compra não cadastrada ou já baixada!"));
                EXPECT_EQ(o.lbl_Valor->Caption(), "");
                EXPECT_EQ(o.lbl_Data->Caption(), "");
                EXPECT_TRUE(o.DBEdit1->Focused());
            }
            Digita(o, "OC-1");
            ui().Press("Enter");
            EXPECT_EQ(o.lbl_Valor->Caption(), "80,00");
        });
    });
}

}  // namespace
}  // namespace inbound_test
