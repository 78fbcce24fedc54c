// The outbound note detail and its item form: the item list of a meat plant
// and of other companies, the totals by billing method, the tax lines, the
// discounts, the receivable titles and their checks, the blocked customer,
// and the item's weighings with the note's weights.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Nota_Saida.h"
#include "billing/U_Faturamento_Nota_Saida_Item.h"
#include "billing/U_Nota_Faturada_Volumes.h"
#include "billing/U_nota_faturada.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "fiscal/U_eDocContingenciaEPEC.h"
#include "foundation/C_PesquisaGlobal.h"
#include "inbound/LarguraColunas.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Forms.h"
#include "vcl/GridCommon.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "RegistroNFe.h"
#include "WorkspaceNoRomaneio.h"

namespace nota_saida_test {

using Nota = TF_Faturamento_Nota_Saida;
using Item = TF_Faturamento_Nota_Saida_Item;

// Opens a note's detail the way the invoiced-notes screen does.
class ComDetalhe : public testsupport::ErpTest {
protected:
    void TearDown() override {
        if (F_Nota_Faturada) rtl::TComponent::FreeAndNil(F_Nota_Faturada);
        ErpTest::TearDown();
    }

    // The detail of a note of a loading list, the action run while it shows
    // and the form left without saving; by default note 5001 of list 9001.
    void Abre(const std::function<void(Nota&)>& acao) { Abre(9001, 5001, acao); }
    void Abre(int romaneio, int nota, const std::function<void(Nota&)>& acao) {
        if (!F_Nota_Faturada) vcl::CreateForm<TF_Nota_Faturada>(nullptr, F_Nota_Faturada);
        db::TQuery* q = F_Nota_Faturada->Q_Nota_Fiscal;
        q->Close();
        q->ParamByName("romaneio").SetAsFloat(romaneio);
        q->Open();
        ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(nota)));
        if (!F_Faturamento_Nota_Saida) vcl::CreateForm<Nota>(F_Nota_Faturada, F_Faturamento_Nota_Saida);
        erp.Ui().OnModal<Nota>("TF_Faturamento_Nota_Saida", [&](Nota& d) {
            acao(d);
            if (d.Showing()) {
                erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
                erp.Ui().Click(d.B_Sair);
            }
        });
        F_Faturamento_Nota_Saida->AlteraRegistro(q);
    }
    static double Valor(db::TQuery* q, const char* campo) { return q->FieldByName(campo).AsFloat(); }
    static double ItemDe(Nota& d, int id, const char* campo) {
        EXPECT_TRUE(d.Q_Item_Saida->Locate("ID_ITEM_SAIDA_PRODUTO", rtl::Variant(id)));
        return Valor(d.Q_Item_Saida, campo);
    }
};

// Company 1 is a meat plant (FRIG), company 2 a distributor (OUTR). Note
// 5001 of loading list 9001 for customer 700 (PR) has PICANHA 101 sold by
// weight with two weighed boxes (10,2 + 10,3 kg, 20 kg on the item) at
// 10,00/kg and LINGUIÇA 102 sold by the unit, 4 pieces of 2,5 kg at 3,00.
class NotaSaida : public ComDetalhe {
protected:
    void SetUp() override {
        erp.Script(R"(
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, UF) VALUES (1, 'FRIGORIFICO UM', 'FRIG', 'PR');
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, UF) VALUES (2, 'DISTRIBUIDORA DOIS', 'OUTR', 'PR');
INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_SELO_FISCAL) VALUES (1, 0);
INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_SELO_FISCAL) VALUES (2, 1);
INSERT INTO KORVA.CONFIG_KORVA (CALCULO_FATURAMENTO, TABELA_PAUTA, PLANO_CONTAS_UNIFICADO) VALUES ('METODO_A', 7, 0);
INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME) VALUES (90, 'FATURISTA', 'KORVA');
INSERT INTO KORVA_MAT.ESTADO (UF, CODIGO_REGIAO_UF) VALUES ('PR', 1);
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF) VALUES (700, 'CASA DE CARNES SETECENTOS', 'PR');
INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, FRETE_VALOR_FIXO) VALUES (1, 'VENDA', 0);
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, CODIGO_UNIDADE_PESO, SEQUENCIAL_GRUPO_ICMS, PESO_BRUTO, TARA_PRODUCAO) VALUES (10, 101, 'PICANHA', 'KG', 'KG', 5, 1.5, 0.5);
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS) VALUES (11, 102, 'LINGUIÇA', 'PC', 5);
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS, PESO_BRUTO) VALUES (12, 103, 'COSTELA', 'KG', 6, 1.5);
INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, ALIQUOTA, REDUCAO, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA) VALUES (5, 1, 1, 12, 0, 5101, '000');
INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (7, 10, 0);
INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (7, 10, 9.5);
INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SITUACAO) VALUES (9001, 1, 'F');
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_ROMANEIO, ORIGEM, SITUACAO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO, DATA_SAIDA, FRETE, TIPO_FRETE, ESPECIE, SERIE, TOTAL_PRODUTOS, VALOR_TOTAL, PESO_LIQUIDO) VALUES (5001, 1, 321, 9001, 'A', 'G', 700, 1, TO_DATE('02/03/2026','DD/MM/YYYY'), TO_DATE('02/03/2026','DD/MM/YYYY'), 15, 'C', 'NF', '1', 0, 0, 20.5);
INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, DESCONTO, VALOR_TOTAL) VALUES (801, 5001, 10, 2, 20, 10, 'P', 0, 205);
INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, DESCONTO, VALOR_TOTAL) VALUES (802, 5001, 11, 4, 10, 3, 'U', 0, 12);
INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, ID_LOTE, PESO) VALUES (901, 801, 'L1', 10.2);
INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, ID_LOTE, PESO) VALUES (902, 801, 'L2', 10.3);
)");
    }
    void Empresa(int empresa) {
        Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = " + std::to_string(empresa));
    }
    void Metodo(const std::string& metodo) { Exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = '" + metodo + "'"); }
};

// ---- the item list ----------------------------------------------------------------------------

TEST_F(NotaSaida, MeatPlantListsItsOwnQuantitiesOthersTheWeighedBoxes) {
    Abre([&](Nota& d) {
        EXPECT_EQ(d.Q_Item_Saida->RecordCount(), 2);
        EXPECT_DOUBLE_EQ(ItemDe(d, 801, "QUANTIDADE"), 2);
        EXPECT_DOUBLE_EQ(ItemDe(d, 801, "VALOR_TOTAL"), 200);  // its own weight of a KG product
        EXPECT_EQ(d.Q_Item_Saida->FieldByName("DESCRICAO_TIPO_UNIDADE").AsString(), "Peso");
        EXPECT_DOUBLE_EQ(ItemDe(d, 802, "VALOR_TOTAL"), 12);
        EXPECT_FALSE(d.edtEspecie->Enabled());
        EXPECT_FALSE(d.edtSerie->Enabled());
        EXPECT_FALSE(d.edtSeloFiscalNumero->Visible());
    });
    Empresa(2);
    Abre([&](Nota& d) {
        EXPECT_DOUBLE_EQ(ItemDe(d, 801, "QUANTIDADE"), 20.5);
        EXPECT_DOUBLE_EQ(ItemDe(d, 801, "VALOR_TOTAL"), 205);
        EXPECT_DOUBLE_EQ(ItemDe(d, 802, "QUANTIDADE"), 4);
        EXPECT_TRUE(d.edtEspecie->Enabled());
        EXPECT_TRUE(d.edtSeloFiscalNumero->Visible());
    });
}


// ---- totals ------------------------------------------------------------------------------------

// Discounts PR 7,00 and ES 3,00; an IPI line of 4,50 and an ICMS
// substitution line of 2,25; freight 15,00.
TEST_F(NotaSaida, NoteTotalFollowsTheLineOfBusinessAndTheBillingMethod) {
    erp.Script(R"(
INSERT INTO KORVA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR) VALUES (1, 5001, 'PR', 7);
INSERT INTO KORVA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR) VALUES (2, 5001, 'ES', 3);
INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, IMPOSTO_DEBITADO) VALUES (5001, 2, 1, 4.5);
INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, IMPOSTO_DEBITADO) VALUES (5001, 1, 5, 2.25);
)");
    struct Caso {
        const char* nome;
        int empresa;
        const char* metodo;
        int freteFixo;
        double produtos, total, volumes;
    };
    const Caso casos[] = {
        // 205 weighed + 12 by the unit; freight, no IPI; the volumes are the
        // items' 2 boxes and 4 pieces, not the boxes' 20,5 kg the list shows.
        {"distributor", 2, "METODO_A", 0, 217, 217 - 10 + 15, 6},
        // IPI instead of the freight.
        {"distributor METODO_D", 2, "METODO_D", 0, 217, 217 - 10 + 4.5, 6},
        // own weights: 200 + 12; the special discount stays out, IPI and
        // substitution in, freight only for a fixed-freight category.
        {"meat plant", 1, "METODO_D", 0, 212, 212 - 7 + 4.5 + 2.25, 6},
        {"meat plant fixed freight", 1, "METODO_A", 1, 212, 212 - 7 + 4.5 + 2.25 + 15, 6},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Empresa(c.empresa);
        Metodo(c.metodo);
        Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET FRETE_VALOR_FIXO = " + std::to_string(c.freteFixo));
        Abre([&](Nota& d) {
            d.Atualiza_Totais();
            db::TQuery* n = F_Nota_Faturada->Q_Nota_Fiscal;
            EXPECT_DOUBLE_EQ(Valor(n, "TOTAL_PRODUTOS"), c.produtos);
            EXPECT_DOUBLE_EQ(Valor(n, "VALOR_TOTAL"), c.total);
            EXPECT_DOUBLE_EQ(Valor(n, "QUANTIDADE_VOLUMES"), c.volumes);
            EXPECT_DOUBLE_EQ(Valor(d.Q_Total_Desconto, "TOTAL_DESCONTO"), 10);  // "Descontos" counts them all
        });
    }
}

// An item sold by weight without weighings and without a unit of its own is
// worth its weight in the list, but the products total counts its quantity:
// COSTELA 803 of 3 pieces weighing 15 kg at 8,00 less 10 % shows 108,00 and
// adds 21,60. An item the clerk adds (10 LINGUIÇA at 5,00, "Peso" left
// chosen) has no weight to show, as "Peso" stays closed outside a meat
// plant, and adds 50,00; taxing the note keeps that total.
TEST_F(NotaSaida, ProductsTotalCountsTheQuantityOfAnItemWithoutWeighings) {
    Exec("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
         "QUANTIDADE, PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, DESCONTO) VALUES (803, 5001, 12, 3, 15, 8, 'P', 10)");
    Exec("UPDATE KORVA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 5 WHERE SEQUENCIAL_PRODUTO = 12");  // taxable
    Empresa(2);
    Abre([&](Nota& d) {
        db::TQuery* n = F_Nota_Faturada->Q_Nota_Fiscal;
        EXPECT_DOUBLE_EQ(ItemDe(d, 803, "VALOR_TOTAL"), 108);
        d.Atualiza_Totais();
        EXPECT_DOUBLE_EQ(Valor(n, "TOTAL_PRODUTOS"), 205 + 12 + 21.6);

        erp.Ui().OnModal<Item>("TF_Faturamento_Nota_Saida_Item", [&](Item& i) {
            EXPECT_FALSE(i.edtPeso->Enabled());
            EXPECT_EQ(i.rgTipoUnidade->ItemIndex(), 0);
            erp.Ui().Act([&] {
                db::TDataSet& item = *i.MainTable;
                item.FieldByName("CODIGO_PRODUTO").SetAsFloat(102);
                i.edtCodigoProdutoExit(nullptr);
                item.FieldByName("QUANTIDADE").SetAsFloat(10);
                i.Valor_Total();
                item.FieldByName("VALOR_UNITARIO").SetAsFloat(5);
                i.Valor_Total();
            });
            erp.Ui().Click(i.B_Grava);
            EXPECT_FALSE(i.Showing());
        });
        d.b_adicionaClick(nullptr);
        EXPECT_DOUBLE_EQ(Valor(n, "TOTAL_PRODUTOS"), 205 + 12 + 21.6 + 50);
        EXPECT_DOUBLE_EQ(Valor(n, "VALOR_TOTAL"), 205 + 12 + 21.6 + 50 + 15);
        d.b_gerarClick(d.b_gerar);
        EXPECT_DOUBLE_EQ(Valor(n, "TOTAL_PRODUTOS"), 205 + 12 + 21.6 + 50);
        EXPECT_DOUBLE_EQ(Valor(n, "VALOR_TOTAL"), 205 + 12 + 21.6 + 50 + 15);
    });
}

// The list and the products total round an item's value as the item itself
// was rounded when it was made: a tie goes to the even cent (0,5 kg at 2,25
// is 1,12), so the note's total is the sum of its stored items.
TEST_F(NotaSaida, ListedItemValuesRoundATieToTheEvenCentAsTheItemsDo) {
    Exec("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
         "QUANTIDADE, PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, DESCONTO) VALUES (804, 5001, 12, 0.5, 0.5, 2.25, 'P', 0)");
    Exec("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
         "QUANTIDADE, PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, DESCONTO) VALUES (805, 5001, 12, 0.5, 0.5, 2.27, 'P', 0)");
    Empresa(2);
    Abre([&](Nota& d) {
        EXPECT_DOUBLE_EQ(ItemDe(d, 804, "VALOR_TOTAL"), 1.12);
        EXPECT_DOUBLE_EQ(ItemDe(d, 805, "VALOR_TOTAL"), 1.14);  // 1,135: the odd cent goes up
        d.Atualiza_Totais();
        EXPECT_DOUBLE_EQ(Valor(F_Nota_Faturada->Q_Nota_Fiscal, "TOTAL_PRODUTOS"), 205 + 12 + 1.12 + 1.14);
    });
}

// ---- taxes ---------------------------------------------------------------------------------------

TEST_F(NotaSaida, GenerateTaxesShowsTheLinesAndTakesTheNatureOfOperation) {
    erp.Script(R"(
INSERT INTO KORVA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO) VALUES (1, 'ICMS');
INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, DESCRICAO) VALUES (5101, 'S', 'VENDA DE PRODUCAO');
)");
    Empresa(2);
    Abre([&](Nota& d) {
        EXPECT_TRUE(d.Q_Tributacao_Saida->IsEmpty());
        d.b_gerarClick(d.b_gerar);
        ASSERT_EQ(d.Q_Tributacao_Saida->RecordCount(), 1);
        EXPECT_EQ(d.Q_Tributacao_Saida->FieldByName("TIPO_IMPOSTO").AsString(), "ICMS");
        EXPECT_EQ(d.Q_Tributacao_Saida->FieldByName("TRIBUTACAO").AsString(), "Tributado");
        EXPECT_DOUBLE_EQ(Valor(d.Q_Tributacao_Saida, "IMPOSTO_DEBITADO"), 27.84);  // 12 % of 217 and the freight, 15
        db::TQuery* n = F_Nota_Faturada->Q_Nota_Fiscal;
        EXPECT_EQ(n->FieldByName("CODIGO_NATUREZA_OPERACAO").AsString(), "5101");
        EXPECT_EQ(n->FieldByName("DESCRICAO_NATUREZA_OPERACAO").AsString(), "VENDA DE PRODUCAO");
        EXPECT_DOUBLE_EQ(Valor(n, "VALOR_TOTAL"), 217 + 15);
    });
}

// A discount typed on the note and the freight its total charges move the
// ICMS base of each item by its share (by value, to the cent): 205 + 12 of
// products, 10,00 of discount (9,45 + 0,55), freight 15,00 (14,17 + 0,83)
// where the total charges it; each item taxed at 12 % to the cent, the line
// their sums.
TEST_F(NotaSaida, GenerateTaxesTaxesEachItemNetOfItsDiscountWithItsFreight) {
    struct Caso {
        const char* nome;
        int empresa;
        const char* cst;
        double reducao;
        double especial;  // a second discount typed as "Especial" (0: none)
        double base, icms801, icms802, icms, total;
    };
    const Caso casos[] = {
        // 205 - 9,45 + 14,17 = 209,72 and 12 - 0,55 + 0,83 = 12,28
        {"distributor", 2, "000", 0, 0, 222.00, 25.17, 1.47, 26.64, 217 - 10 + 15},
        // half the base: 104,86 and 6,14
        {"distributor reduced base", 2, "020", 50, 0, 111.00, 12.58, 0.74, 13.32, 217 - 10 + 15},
        // no freight in the total, the special discount neither in the total
        // nor in the base: 195,55 and 11,45
        {"meat plant", 1, "000", 0, 6, 207.00, 23.47, 1.37, 24.84, 217 - 10},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA_DESCONTO");
        Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET CODIGO_SITUACAO_TRIBUTARIA = NULL, CODIGO_NATUREZA_OPERACAO = NULL,"
             " ALIQUOTA_ICMS = NULL, ALIQUOTA_REDUCAO = NULL");
        Exec(std::string("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET CODIGO_SITUACAO_TRIBUTARIA = '") + c.cst +
             "', REDUCAO = " + std::to_string(c.reducao));
        Empresa(c.empresa);
        Abre([&](Nota& d) {
            db::TQuery* q = d.Q_Desconto_Nota;
            const auto desconto = [&](const char* tipo, double valor) {
                erp.Ui().Act([&] {
                    d.b_adiciona_descontoClick(nullptr);
                    q->FieldByName("DESCRICAO_TIPO").SetAsString(tipo);
                    q->FieldByName("VALOR").SetAsFloat(valor);
                    q->Post();
                });
            };
            desconto("Promocional", 10);
            if (c.especial > 0) desconto("Especial", c.especial);
            d.b_gerarClick(d.b_gerar);
            ASSERT_EQ(d.Q_Tributacao_Saida->RecordCount(), 1);
            EXPECT_DOUBLE_EQ(Valor(d.Q_Tributacao_Saida, "BASE_CALCULO"), c.base);
            EXPECT_DOUBLE_EQ(Valor(d.Q_Tributacao_Saida, "IMPOSTO_DEBITADO"), c.icms);
            EXPECT_DOUBLE_EQ(
                Scalar("SELECT VALOR_ICMS_NFE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = 801").AsFloat(),
                c.icms801);
            EXPECT_DOUBLE_EQ(
                Scalar("SELECT VALOR_ICMS_NFE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = 802").AsFloat(),
                c.icms802);
            EXPECT_DOUBLE_EQ(Scalar("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5001").AsFloat(),
                             c.total);
        });
    }
}

// ---- discounts -----------------------------------------------------------------------------------

TEST_F(NotaSaida, DiscountsAreStoredAtOnceWithTheirTypeAndMoveTheTotal) {
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR) "
         "VALUES (100, 5001, 'SF', 2)");
    Empresa(2);
    Abre([&](Nota& d) {
        db::TQuery* q = d.Q_Desconto_Nota;
        EXPECT_EQ(q->FieldByName("DESCRICAO_TIPO").AsString(), "Suframa");
        erp.Ui().Act([&] {
            d.b_modifica_descontoClick(nullptr);
            q->FieldByName("VALOR").SetAsFloat(4);
            q->Post();
        });
        EXPECT_EQ(rtl::VarToStr(Scalar("SELECT TIPO || '/' || VALOR FROM KORVA_MAT.NOTA_SAIDA_DESCONTO WHERE ID_NOTA_SAIDA_DESCONTO = 100")),
                  "SF/4");  // a Suframa discount stays one
        erp.Ui().Act([&] {
            d.b_adiciona_descontoClick(nullptr);
            EXPECT_EQ(q->FieldByName("DESCRICAO_TIPO").AsString(), "Promocional");
            q->FieldByName("DESCRICAO_TIPO").SetAsString("Especial");
            q->FieldByName("VALOR").SetAsFloat(6);
            q->Post();
        });
        EXPECT_EQ(rtl::VarToStr(Scalar("SELECT TIPO FROM KORVA_MAT.NOTA_SAIDA_DESCONTO WHERE VALOR = 6")), "ES");
        EXPECT_DOUBLE_EQ(Valor(F_Nota_Faturada->Q_Nota_Fiscal, "VALOR_TOTAL"), 217 - 10 + 15);
        erp.Ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
        erp.Ui().Act([&] {
            ASSERT_TRUE(q->Locate("ID_NOTA_SAIDA_DESCONTO", rtl::Variant(100)));
            d.b_exclui_descontoClick(nullptr);
        });
        EXPECT_DOUBLE_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA_DESCONTO").AsFloat(), 1);
        EXPECT_DOUBLE_EQ(Valor(F_Nota_Faturada->Q_Nota_Fiscal, "VALOR_TOTAL"), 217 - 6 + 15);
    });
}

// The clerk picks the type from the grid's list; for a meat plant an
// "Especial" discount stays out of the note total.
TEST_F(NotaSaida, TheDiscountTypeIsPickedFromTheGridsListOfFour) {
    Empresa(1);
    Abre([&](Nota& d) {
        db::TQuery* q = d.Q_Desconto_Nota;
        vcl::TDBGrid* grade = d.DBGrid_Descontos;
        erp.Ui().SelectPage(d.PageControl1, d.tsValores);
        erp.Ui().Act([&] {
            d.b_adiciona_descontoClick(nullptr);
            q->FieldByName("VALOR").SetAsFloat(10);
            q->Post();
        });
        erp.Ui().Act([&] { d.b_adiciona_descontoClick(nullptr); });
        ASSERT_TRUE(erp.Ui().ClickGridCell(grade, grade->Row(), 0));
        std::vector<std::string> itens;
        for (int i = 0; i < grade->UserItemCount(); ++i) itens.push_back(grade->UserItemText(i));
        EXPECT_EQ(itens, (std::vector<std::string>{"Promocional", "Especial", "Concedido", "Troca"}));
        ASSERT_TRUE(erp.Ui().Select(grade, "Especial"));
        ASSERT_TRUE(erp.Ui().ClickGridCell(grade, grade->Row(), 2));
        ASSERT_TRUE(erp.Ui().Type(grade, "6"));
        ASSERT_TRUE(erp.Ui().Press(vcl::VK_UP));  // leaving the row posts it
        EXPECT_EQ(rtl::VarToStr(Scalar("SELECT TIPO FROM KORVA_MAT.NOTA_SAIDA_DESCONTO WHERE VALOR = 6")), "ES");
        // the picanha at its own 20 kg: 200 + 12 of products, less the 10
        EXPECT_DOUBLE_EQ(Valor(F_Nota_Faturada->Q_Nota_Fiscal, "VALOR_TOTAL"), 212 - 10);
        EXPECT_DOUBLE_EQ(Valor(d.Q_Total_Desconto, "TOTAL_DESCONTO"), 16);
    });
}

// ---- the customer --------------------------------------------------------------------------------

TEST_F(NotaSaida, TheLatestBlockRowWithTheGreatestKeyTellsABlockedCustomer) {
    erp.Script(R"(
INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) VALUES (1, 700, TO_DATE('01/03/2026','DD/MM/YYYY'), 'L');
INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) VALUES (3, 700, TO_DATE('02/03/2026','DD/MM/YYYY'), 'B');
INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) VALUES (2, 700, TO_DATE('02/03/2026','DD/MM/YYYY'), 'L');
)");
    Abre([&](Nota& d) {
        EXPECT_TRUE(d.ClienteBloqueado());
        erp.Ui().Act([&] { d.edtClienteExit(d.edtCliente); });
        EXPECT_TRUE(erp.Ui().Shown("Não é possível realizar esta operação com um cliente bloqueado !"));
        Exec("INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
             "VALUES (4, 700, TO_DATE('02/03/2026','DD/MM/YYYY'), 'L')");
        EXPECT_FALSE(d.ClienteBloqueado());
        Exec("DELETE FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE");
        EXPECT_FALSE(d.ClienteBloqueado());
    });
}

// ---- titles ----------------------------------------------------------------------------------------

class NotaSaidaTitulos : public NotaSaida {
protected:
    void SetUp() override {
        NotaSaida::SetUp();
        erp.Script(R"(
INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (4, 'DM', 'DUPLICATA MERCANTIL');
INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO_EMPENHO) VALUES (6, 'VENDAS A PRAZO');
INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO) VALUES (3, 'CARTEIRA', 'CA', 4, 6);
INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, RAZAO_SOCIAL) VALUES (50, 'AGENTE', 'AGENTE CINQUENTA LTDA');
INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (1, '30', '30 DIAS');
INSERT INTO KORVA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS) VALUES (1, 1, 30);
INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, MASCARA) VALUES (1, 'REAL', '#,##0.00');
INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, MASCARA) VALUES (2, 'DOLAR', '0.0000');
UPDATE KORVA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 1234.5;
)");
    }
    void Digita(Nota& d, const char* especie, const char* agente, const char* condicao) {
        d.Edit1->SetText(especie);
        d.Edit2->SetText(agente);
        d.Edit3->SetText(condicao);
    }
    double Titulos() { return Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER").AsFloat(); }
};

// The totals step leaves the note's new total unsaved; the titles share
// that total, not the one stored before.
TEST_F(NotaSaidaTitulos, GenerationSharesTheTotalTheScreenShows) {
    Empresa(2);
    Abre([&](Nota& d) {
        d.Atualiza_Totais();
        const double total = Valor(F_Nota_Faturada->Q_Nota_Fiscal, "VALOR_TOTAL");
        ASSERT_NE(total, 1234.5);
        erp.Ui().SelectPage(d.PageControl1, d.tsTitulos);
        Digita(d, "3", "50", "30");
        erp.Ui().Click(d.b_gerar_titulos);
        EXPECT_DOUBLE_EQ(Scalar("SELECT SUM(VALOR) FROM KORVA_FIN.TITULO_RECEBER").AsFloat(), total);
        EXPECT_DOUBLE_EQ(Scalar("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5001").AsFloat(),
                         total);
    });
}

TEST_F(NotaSaidaTitulos, GenerationNeedsAgentKindAndAKnownCondition) {
    Empresa(2);
    // The company collects the kind through an account, whose bank is its agency's.
    erp.Script(R"(
INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (30, 341, '0912');
INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, NUMERO_CONTA) VALUES (31, 30, '45678');
INSERT INTO KORVA_FIN.PARAMETROS_COBRANCA (CODIGO_EMPRESA, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA) VALUES (2, 31, 3)
)");
    struct Caso {
        const char *especie, *agente, *condicao, *mensagem;
    };
    const Caso casos[] = {{"3", "", "30", "Agente de Vendas deve ser informado!"},
                          {"0", "50", "30", "Espécie de cobrança deve ser informada!"},
                          {"3", "50", "0", "Condição de Pagamento deve ser informada!"},
                          {"3", "50", "99", "Condição de Pagamento não cadastrada!"}};
    Abre([&](Nota& d) {
        erp.Ui().SelectPage(d.PageControl1, d.tsTitulos);
        EXPECT_TRUE(d.b_gerar_titulos->Enabled());
        EXPECT_EQ(d.DBGrid_Titulos->Columns[5]->Title.Caption(), "Empenho");
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.mensagem);
            erp.Ui().ClearLog();
            Digita(d, c.especie, c.agente, c.condicao);
            erp.Ui().Click(d.b_gerar_titulos);
            EXPECT_TRUE(erp.Ui().Shown(c.mensagem));
            EXPECT_EQ(Titulos(), 0);
        }
        Digita(d, "3", "50", "30");
        erp.Ui().Click(d.b_gerar_titulos);
        ASSERT_EQ(d.Q_Titulos->RecordCount(), 1);
        EXPECT_EQ(d.Q_Titulos->FieldByName("NUMERO_TITULO").AsString(), "321-1");
        EXPECT_EQ(d.Q_Titulos->FieldByName("DESCRICAO_EMPENHO").AsString(), "VENDAS A PRAZO");
        EXPECT_EQ(d.Q_Titulos->FieldByName("CODIGO_ESPECIE").AsString(), "DM");
        EXPECT_EQ(d.Q_Titulos->FieldByName("VALOR").DisplayText(), "1.234,50");
        EXPECT_EQ(Scalar("SELECT CODIGO_BANCO || '/' || SEQUENCIAL_CONTA_CORRENTE FROM KORVA_FIN.TITULO_RECEBER").AsString(),
                  "341/31");
        EXPECT_EQ(d.lblAgente->Caption(), "AGENTE CINQUENTA LTDA");
        for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{d.b_gerar_titulos, d.Edit1, d.Edit2, d.Edit3,
                                                                      d.b_especie_cobranca, d.b_agente, d.b_condicao})
            EXPECT_FALSE(c->Enabled()) << c->Name();
    });
    Abre([&](Nota& d) {
        EXPECT_EQ(d.Edit1->Text(), "3");
        EXPECT_EQ(d.Edit2->Text(), "50");
        EXPECT_EQ(d.lblEspecieCobranca->Caption(), "CARTEIRA");
    });
}

// A meat plant lists its titles from the view, each value in its index's
// pattern, and numbers a new one after them.
TEST_F(NotaSaidaTitulos, MeatPlantTitlesComeFromTheViewAndNumberTheNextOne) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1");
    Abre([&](Nota& d) {
        EXPECT_EQ(d.DBGrid_Titulos->Columns[5]->Title.Caption(), "Conta Contábil");
        Digita(d, "3", "50", "30");
        auto dados = d.DadosNovoTitulo();
        auto valor = [&](const std::string& campo) {
            for (const auto& [nome, v] : dados)
                if (nome == campo) return rtl::VarToStr(v);
            return std::string("<ausente>");
        };
        EXPECT_EQ(valor("NUMERO_TITULO"), "321-1");  // no title yet: the first
        EXPECT_EQ(valor("ORIGEM"), "F");
        EXPECT_EQ(valor("CODIGO_ESPECIE"), "DM");
        EXPECT_EQ(valor("CODIGO_EMPENHO"), "6");
        EXPECT_EQ(valor("VALOR"), "1234,5");
    });
    erp.Script(R"(
INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, VALOR_RECEBIDO, CODIGO_INDICE, ID_ESPECIE_COBRANCA, CODIGO_REPRESENTANTE) VALUES (1, 1, '321-1', 1000, 0, 1, 3, 50);
INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR, VALOR_RECEBIDO, CODIGO_INDICE, ID_ESPECIE_COBRANCA, CODIGO_REPRESENTANTE) VALUES (2, 1, '321-2', 234.5, 0, 2, 3, 50);
INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 1, 5001);
INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (2, 2, 5001);
)");
    Abre([&](Nota& d) {
        ASSERT_EQ(d.Q_Titulos->RecordCount(), 2);
        EXPECT_EQ(d.Q_Titulos->FieldByName("VALOR").DisplayText(), "1.000,00");
        d.Q_Titulos->Last();
        EXPECT_EQ(d.Q_Titulos->FieldByName("VALOR").DisplayText(), "234,5000");
        EXPECT_FALSE(d.b_gerar_titulos->Enabled());
        for (const auto& [nome, v] : d.DadosNovoTitulo())
            if (nome == "NUMERO_TITULO") {
                EXPECT_EQ(rtl::VarToStr(v), "321-3");
            }
    });
    // A company that is not a meat plant needs the title's kind and commitment.
    Empresa(2);
    Abre([&](Nota& d) { EXPECT_TRUE(d.Q_Titulos->IsEmpty()); });
}


// "Adiciona&r Títulos" opens the receivable title detail on a new billing
// title filled from the note, without its "&Novo"; the saved title joins the
// note's list, and "&Modificar Títulos" opens it again with its value open
// while the note's detail is there.
TEST_F(NotaSaidaTitulos, AddAndChangeOpenTheTitleDetailOnTheNotesTitle) {
    erp.Script(R"(
INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'RECEITAS', 'R');
UPDATE KORVA_GER.EMPENHO SET DESCRICAO = 'VENDAS A PRAZO', ATIVO = 1, TIPO_EMPENHO_FINANCEIRO = '1', CODIGO_GRUPO_EMPENHO = 1 WHERE CODIGO_EMPENHO = 6;
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (700, 'CASA DE CARNES SETECENTOS', 1);
UPDATE KORVA_FIN.CLIENTE SET ID_ENTIDADE = 700 WHERE CODIGO_CLIENTE = 700;
UPDATE KORVA_FIS.EMPRESA SET CODIGO_INDICE = 1;
)");
    using TituloDetalhe = TF_Titulo_Receber_Novo_Detalhe;
    Abre([&](Nota& d) {
        erp.Ui().SelectPage(d.PageControl1, d.tsTitulos);
        Digita(d, "3", "50", "30");
        erp.Ui().OnModal<TituloDetalhe>("TF_Titulo_Receber_Novo_Detalhe", [&](TituloDetalhe& t) {
            db::TQuery& q = *t.MainTable;
            EXPECT_EQ(q.State(), db::dsInsert);
            EXPECT_EQ(q.FieldByName("ORIGEM").AsString(), "F");
            EXPECT_EQ(q.FieldByName("CODIGO_CLIENTE").AsInteger(), 700);
            EXPECT_EQ(q.FieldByName("ID_ESPECIE_COBRANCA").AsInteger(), 3);
            EXPECT_EQ(q.FieldByName("CODIGO_REPRESENTANTE").AsInteger(), 50);
            EXPECT_EQ(q.FieldByName("NUMERO_TITULO").AsString(), "321-1");
            EXPECT_DOUBLE_EQ(q.FieldByName("VALOR").AsFloat(), 1234.5);
            EXPECT_FALSE(t.B_Novo->Visible());
            EXPECT_FALSE(t.DedureDBRadioGroup1->Enabled());
            q.FieldByName("DATA_VENCIMENTO").SetAsDateTime(rtl::Date() + 30);
            erp.Ui().Click(t.B_Grava);
        });
        erp.Ui().Click(d.b_adicionar_titulos);
        ASSERT_EQ(d.Q_Titulos->RecordCount(), 1);
        EXPECT_EQ(d.Q_Titulos->FieldByName("NUMERO_TITULO").AsString(), "321-1");
        EXPECT_EQ(d.MainTable, F_Nota_Faturada->Q_Nota_Fiscal);
        erp.Ui().OnModal<TituloDetalhe>("TF_Titulo_Receber_Novo_Detalhe", [&](TituloDetalhe& t) {
            EXPECT_EQ(t.MainTable->State(), db::dsEdit);
            EXPECT_EQ(t.MainTable->FieldByName("NUMERO_TITULO").AsString(), "321-1");
            EXPECT_FALSE(t.B_Novo->Visible());
            EXPECT_FALSE(t.DBEdit4->ReadOnly);  // the value, while the note is open
            EXPECT_TRUE(t.DBEdit1->ReadOnly);
            erp.Ui().Click(t.B_Sair);
        });
        erp.Ui().Click(d.b_modificar_titulos);
    });
    EXPECT_EQ(Titulos(), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 5001").AsInteger(), 1);
}

// ---- the item form -------------------------------------------------------------------------------

class NotaSaidaItem : public NotaSaida {
protected:
    // The item form on item `id` of note 5001, opened as "&Modifica" does.
    void AbreItem(int id, const std::function<void(Nota&, Item&)>& acao) {
        Abre([&](Nota& d) {
            ASSERT_TRUE(d.Q_Item_Saida->Locate("ID_ITEM_SAIDA_PRODUTO", rtl::Variant(id)));
            erp.Ui().OnModal<Item>("TF_Faturamento_Nota_Saida_Item", [&](Item& i) {
                acao(d, i);
                if (i.Showing()) {
                    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
                    erp.Ui().Click(i.B_Sair);
                }
                EXPECT_FALSE(i.Showing());
            });
            d.b_modificaClick(nullptr);
        });
    }
    void Campo(Item& i, const char* nome, double valor) {
        erp.Ui().Act([&] { i.MainTable->FieldByName(nome).SetAsFloat(valor); });
    }
    // A new item typed as the clerk types it: product, quantity, weight and
    // unit price, its value computed as the form computes it.
    void DigitaItem(Item& i, double produto, double quantidade, double peso, double unitario) {
        erp.Ui().Act([&] {
            db::TDataSet& item = *i.MainTable;
            item.FieldByName("CODIGO_PRODUTO").SetAsFloat(produto);
            i.edtCodigoProdutoExit(nullptr);
            item.FieldByName("QUANTIDADE").SetAsFloat(quantidade);
            item.FieldByName("PESO").SetAsFloat(peso);
            item.FieldByName("VALOR_UNITARIO").SetAsFloat(unitario);
            i.Valor_Total();
        });
    }
    // Note 5001 as company 2's, emptied of its items (and of its freight
    // with `semFrete`).
    void NotaSemItens(bool semFrete = false) {
        Empresa(2);
        Exec("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE");
        Exec("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO");
        if (semFrete) Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET FRETE = 0");
    }
    // One new item typed on the detail's "&Adiciona" and saved.
    void AdicionaItem(Nota& d, double produto, double quantidade, double peso, double unitario) {
        erp.Ui().OnModal<Item>("TF_Faturamento_Nota_Saida_Item", [&](Item& i) {
            DigitaItem(i, produto, quantidade, peso, unitario);
            erp.Ui().Click(i.B_Novo);
            erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
            erp.Ui().Click(i.B_Sair);
        });
        d.b_adicionaClick(nullptr);
    }
    double Item802(const char* coluna) {
        return Scalar(std::string("SELECT ") + coluna + " FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = 802")
            .AsFloat();
    }
};

// Item 802 of the meat plant (its own quantities) is sold by the unit: 3
// pieces but 2 weighings.
TEST_F(NotaSaidaItem, WeighingsThatDoNotMatchTheQuantityKeepTheItemOpen) {
    erp.Script(R"(
UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET QUANTIDADE = 3 WHERE ID_ITEM_SAIDA_PRODUTO = 802;
INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, ID_LOTE, PESO) VALUES (903, 802, 'P1', 2.5);
INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, ID_LOTE, PESO) VALUES (904, 802, 'P2', 2.5);
)");
    const std::string mensagem = "O total de pesagens ( 2 ), não confere com a quantidade do item ( 3 ) !";
    AbreItem(802, [&](Nota&, Item& i) {
        EXPECT_EQ(i.Q_Item_Lote->RecordCount(), 2);
        EXPECT_FALSE(i.edtCodigoProduto->Enabled());  // changing an item keeps its product
        EXPECT_FALSE(i.edtDesconto->Visible());
        erp.Ui().Click(i.B_Sair);
        EXPECT_TRUE(erp.Ui().Shown(mensagem));
        EXPECT_TRUE(i.Showing());
        EXPECT_EQ(i.MainTable->State(), db::dsEdit);
        // Two pieces make it right.
        Campo(i, "QUANTIDADE", 2);
        erp.Ui().AnswerTo("Dados alterados", vcl::mrYes);
        erp.Ui().Click(i.B_Sair);
    });
    EXPECT_DOUBLE_EQ(Item802("QUANTIDADE"), 2);

    // METODO_C closes without the check, but "&Novo" still makes it.
    Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET QUANTIDADE = 3 WHERE ID_ITEM_SAIDA_PRODUTO = 802");
    Metodo("METODO_C");
    AbreItem(802, [&](Nota&, Item& i) {
        erp.Ui().ClearLog();
        erp.Ui().Click(i.B_Novo);
        EXPECT_TRUE(erp.Ui().Shown(mensagem));
        EXPECT_TRUE(i.Showing());
        erp.Ui().ClearLog();
        erp.Ui().Click(i.B_Sair);
        EXPECT_FALSE(erp.Ui().Shown("O total de pesagens"));
    });
}

// Sold by weight, the weighings must weigh the quantity; without weighings
// any quantity passes.
TEST_F(NotaSaidaItem, WeightOfTheWeighingsMustBeTheQuantityOfAnItemSoldByWeight) {
    Empresa(2);
    Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE SET PESO = 10.1 WHERE ID_ITEM_SAIDA_PRODUTO_LOTE = 902");
    AbreItem(801, [&](Nota&, Item& i) {
        EXPECT_EQ(i.rgTipoUnidade->ItemIndex(), 0);
        Campo(i, "QUANTIDADE", 20.5);
        erp.Ui().AnswerTo("Dados alterados", vcl::mrYes);
        erp.Ui().Click(i.B_Sair);
        EXPECT_TRUE(erp.Ui().Shown("O total de pesagens ( 20,300 ), não confere com a quantidade do item ( 20,500 ) !"));
        Campo(i, "QUANTIDADE", 20.3);
        erp.Ui().AnswerTo("Dados alterados", vcl::mrYes);
        erp.Ui().Click(i.B_Sair);
    });
    AbreItem(802, [&](Nota&, Item& i) {
        Campo(i, "QUANTIDADE", 99);
        erp.Ui().AnswerTo("Dados alterados", vcl::mrYes);
        erp.Ui().Click(i.B_Sair);
    });
    EXPECT_DOUBLE_EQ(Item802("QUANTIDADE"), 99);
}

// The list shows a weighed item's kilos as its quantity, but saving the
// item from its form keeps the item's own quantity: PICANHA 801 sold by
// weight holds its 20,5 weighed kilos, LINGUIÇA 802 sold by the unit 2
// pieces weighed at 2,5 kg each. Saved unchanged or with a new price, each
// keeps its quantity and weight, passes the weighings check and is valued
// on its own quantity; the products total follows.
TEST_F(NotaSaidaItem, SavingAWeighedItemKeepsItsOwnQuantity) {
    Empresa(2);
    struct Caso {
        int id;
        double novoPreco;  // 0: saved as it is
        double quantidade, peso, valor, produtos;
    };
    const Caso casos[] = {
        {801, 0, 20.5, 20, 205, 205 + 6},
        {802, 0, 2, 10, 6, 205 + 6},
        {801, 12, 20.5, 20, 246, 246 + 6},
        {802, 4, 2, 10, 8, 205 + 8},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.id) + " a " + std::to_string(c.novoPreco));
        erp.Script(R"(
DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO = 802;
UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET QUANTIDADE = 20.5, VALOR_UNITARIO = 10 WHERE ID_ITEM_SAIDA_PRODUTO = 801;
UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET QUANTIDADE = 2, VALOR_UNITARIO = 3 WHERE ID_ITEM_SAIDA_PRODUTO = 802;
INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, ID_LOTE, PESO) VALUES (903, 802, 'P1', 2.5);
INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, ID_LOTE, PESO) VALUES (904, 802, 'P2', 2.5);
)");
        // Twice: a second save must not take the kilos either.
        for (int vez = 0; vez < 2; ++vez) {
            erp.Ui().ClearLog();
            Abre([&](Nota& d) {
                EXPECT_DOUBLE_EQ(ItemDe(d, 802, "QUANTIDADE"), 5);  // the list shows the weighed kilos
                erp.Ui().Act([&] { d.DBGrid_ItensTitleClick(d.DBGrid_Itens->Columns[1]); });  // by product name
                ASSERT_TRUE(d.Q_Item_Saida->Locate("ID_ITEM_SAIDA_PRODUTO", rtl::Variant(c.id)));
                erp.Ui().OnModal<Item>("TF_Faturamento_Nota_Saida_Item", [&](Item& i) {
                    EXPECT_DOUBLE_EQ(i.MainTable->FieldByName("QUANTIDADE").AsFloat(), c.quantidade);
                    if (c.novoPreco != 0)
                        erp.Ui().Act([&] {
                            i.MainTable->FieldByName("VALOR_UNITARIO").SetAsFloat(c.novoPreco);
                            i.Valor_Total();  // leaving "Valor Unitário"
                        });
                    erp.Ui().Click(i.B_Grava);
                    EXPECT_FALSE(i.Showing());
                });
                d.b_modificaClick(nullptr);
                EXPECT_DOUBLE_EQ(Valor(F_Nota_Faturada->Q_Nota_Fiscal, "TOTAL_PRODUTOS"), c.produtos);
                EXPECT_DOUBLE_EQ(Valor(d.Q_Item_Saida, "ID_ITEM_SAIDA_PRODUTO"), c.id);  // still on the item
                d.Q_Item_Saida->First();
                EXPECT_DOUBLE_EQ(Valor(d.Q_Item_Saida, "ID_ITEM_SAIDA_PRODUTO"), 802);  // LINGUIÇA first, as ordered
                EXPECT_DOUBLE_EQ(ItemDe(d, 802, "QUANTIDADE"), 5);
            });
            EXPECT_FALSE(erp.Ui().Shown("O total de pesagens"));
            const auto r = Rows("SELECT QUANTIDADE, PESO, VALOR_TOTAL FROM KORVA_VEN.ITEM_SAIDA_PRODUTO "
                                "WHERE ID_ITEM_SAIDA_PRODUTO = " + std::to_string(c.id));
            ASSERT_EQ(r.size(), 1u);
            EXPECT_DOUBLE_EQ(r[0][0].AsFloat(), c.quantidade);
            EXPECT_DOUBLE_EQ(r[0][1].AsFloat(), c.peso);
            EXPECT_DOUBLE_EQ(r[0][2].AsFloat(), c.valor);
        }
    }
}

// A meat plant values an item sold by weight by its weight; everybody else
// by the quantity whatever the unit; to the cent, ties to even.
TEST_F(NotaSaidaItem, ItemValueUsesTheWeightOnlyForAMeatPlantsItemSoldByWeight) {
    struct Caso {
        int empresa;
        const char* unidade;
        double quantidade, peso, unitario, desconto, valor;
    };
    const Caso casos[] = {
        {1, "P", 2, 20, 10, 0, 200},     {1, "U", 2, 20, 10, 0, 20},     {2, "P", 2, 20, 10, 0, 20},
        {2, "U", 2, 20, 10, 10, 18},     {2, "U", 1, 0, 0.125, 0, 0.12}, {2, "U", 1, 0, 0.375, 0, 0.38},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.empresa) + c.unidade + std::to_string(c.unitario));
        Empresa(c.empresa);
        AbreItem(801, [&](Nota&, Item& i) {
            erp.Ui().Act([&] {
                db::TDataSet& item = *i.MainTable;
                item.FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString(c.unidade);
                item.FieldByName("QUANTIDADE").SetAsFloat(c.quantidade);
                item.FieldByName("PESO").SetAsFloat(c.peso);
                item.FieldByName("VALOR_UNITARIO").SetAsFloat(c.unitario);
                item.FieldByName("DESCONTO").SetAsFloat(c.desconto);
                i.Valor_Total();
            });
            EXPECT_DOUBLE_EQ(i.MainTable->FieldByName("VALOR_TOTAL").AsFloat(), c.valor);
            Exec("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE");  // leave without the weighing check
        });
        erp.Script(R"(
INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, ID_LOTE, PESO) VALUES (901, 801, 'L1', 10.2);
INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, ID_ITEM_SAIDA_PRODUTO, ID_LOTE, PESO) VALUES (902, 801, 'L2', 10.3);
)");
    }
}

// One item form serves every note the detail opens: "Peso" is open, and the
// form shorter, on a meat plant's note only, also right after one.
TEST_F(NotaSaidaItem, OnlyAMeatPlantsNoteOpensTheWeight) {
    const Item* primeiro = nullptr;
    for (const int empresa : {1, 2, 1}) {
        SCOPED_TRACE(empresa);
        Empresa(empresa);
        AbreItem(802, [&](Nota&, Item& i) {
            if (!primeiro) primeiro = &i;
            EXPECT_EQ(&i, primeiro);
            const bool frigorifico = empresa == 1;
            EXPECT_EQ(i.edtPeso->Enabled(), frigorifico);
            EXPECT_EQ(i.edtPeso->Color, frigorifico ? vcl::clWindow : vcl::clBtnFace);
            EXPECT_EQ(i.Height, frigorifico ? 218 : 380);
        });
    }
}

// A new item takes its product's key, the pauta price and the ICMS group
// of its category and the customer's region; without a group it is not
// saved.
TEST_F(NotaSaidaItem, NewItemNeedsTheProductsIcmsGroup) {
    Empresa(2);
    Abre([&](Nota& d) {
        erp.Ui().OnModal<Item>("TF_Faturamento_Nota_Saida_Item", [&](Item& i) {
            EXPECT_TRUE(i.edtCodigoProduto->Enabled());
            EXPECT_EQ(i.MainTable->FieldByName("TIPO_UNIDADE_MEDIDA").AsString(), "P");
            Campo(i, "CODIGO_PRODUTO", 103);
            erp.Ui().Click(i.B_Grava);
            EXPECT_TRUE(erp.Ui().Shown("Grupo Icms não encontrado para o produto!"));
            EXPECT_TRUE(i.Showing());
            DigitaItem(i, 101, 5, 5, 10);
            EXPECT_EQ(i.MainTable->FieldByName("DESCRICAO_PRODUTO").AsString(), "PICANHA");
            erp.Ui().Click(i.B_Grava);
        });
        d.b_adicionaClick(nullptr);
        EXPECT_EQ(d.Q_Item_Saida->RecordCount(), 3);
        EXPECT_DOUBLE_EQ(Valor(F_Nota_Faturada->Q_Nota_Fiscal, "TOTAL_PRODUTOS"), 217 + 50);
    });
    const auto r = Rows("SELECT SEQUENCIAL_PRODUTO, VALOR_UNITARIO_PAUTA, ALIQUOTA_ICMS, CODIGO_NATUREZA_OPERACAO, VALOR_TOTAL "
                        "FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO NOT IN (801, 802)");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_DOUBLE_EQ(r[0][0].AsFloat(), 10);
    EXPECT_DOUBLE_EQ(r[0][1].AsFloat(), 9.5);  // the first pauta price above zero
    EXPECT_DOUBLE_EQ(r[0][2].AsFloat(), 12);
    EXPECT_DOUBLE_EQ(r[0][3].AsFloat(), 5101);
    EXPECT_DOUBLE_EQ(r[0][4].AsFloat(), 50);
}

// An item added on the screen carries its group's CFOP, rate and reduction
// but no ICMS situation: taxing the note gives it its group's (000), so
// 100 kg of PICANHA at 10,00 is taxed at 12 % on 1.000,00, as its NF-e
// item states it, instead of going out untaxed as CST 40.
TEST_F(NotaSaidaItem, AnItemAddedOnTheScreenIsTaxedAsItsGroupsSituation) {
    NotaSemItens(true);
    Abre([&](Nota& d) {
        AdicionaItem(d, 101, 100, 100, 10);
        d.b_gerarClick(d.b_gerar);
        ASSERT_EQ(d.Q_Tributacao_Saida->RecordCount(), 1);
        EXPECT_EQ(d.Q_Tributacao_Saida->FieldByName("TRIBUTACAO").AsString(), "Tributado");
        EXPECT_DOUBLE_EQ(Valor(d.Q_Tributacao_Saida, "BASE_CALCULO"), 1000);
        EXPECT_DOUBLE_EQ(Valor(d.Q_Tributacao_Saida, "IMPOSTO_DEBITADO"), 120);
    });
    const auto r = Rows("SELECT CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, VALOR_ICMS_NFE "
                        "FROM KORVA_VEN.ITEM_SAIDA_PRODUTO");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(rtl::VarToStr(r[0][0]), "000");
    EXPECT_DOUBLE_EQ(r[0][1].AsFloat(), 5101);
    EXPECT_DOUBLE_EQ(r[0][2].AsFloat(), 120);
}

// An item typed with a half cent of value (12,5 kg at 18,01 = 225,125) is
// stored at the even cent, 225,12, and the note's prints list it (and add
// it up) at that value, as the note's products total and its NF-e do: the
// invoice forms' item rows and the document report without fiscal value.
TEST_F(NotaSaidaItem, ThePrintListsAHalfCentItemAtItsStoredEvenCent) {
    NotaSemItens();
    Abre([&](Nota& d) {
        AdicionaItem(d, 101, 12.5, 12.5, 18.01);
        EXPECT_DOUBLE_EQ(Valor(F_Nota_Faturada->Q_Nota_Fiscal, "TOTAL_PRODUTOS"), 225.12);
    });
    EXPECT_DOUBLE_EQ(Scalar("SELECT VALOR_TOTAL FROM KORVA_VEN.ITEM_SAIDA_PRODUTO").AsFloat(), 225.12);
    const struct {
        db::TQuery* q;
        const char* item;
        const char* soma;  // the note's products total on the row (none: not carried)
    } casos[] = {{F_Nota_Faturada->Q_Item_Nota_Frig, "TOTAL_ITEM", "TOTAL_PRODUTOS"},
                 {F_Nota_Faturada->Q_Item, "VALOR_TOTAL", nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.q->Name());
        db::TQuery& q = *c.q;
        q.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(5001);
        q.Open();
        ASSERT_FALSE(q.FieldByName("CODIGO_PRODUTO").IsNull());
        EXPECT_DOUBLE_EQ(Valor(&q, c.item), 225.12);
        if (c.soma) {
            EXPECT_DOUBLE_EQ(Valor(&q, c.soma), 225.12);
        }
        q.Close();
    }
}

// Added, changed and deleted weighings are stored at once and the note's
// net weight stays their sum.
TEST_F(NotaSaidaItem, NetWeightFollowsTheWeighingsAsTheyChange) {
    Empresa(2);
    // Sold by weight, the item's quantity is the kilos its weighings end at.
    Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET QUANTIDADE = 20.5 WHERE ID_ITEM_SAIDA_PRODUTO = 801");
    auto liquido = [] { return F_Nota_Faturada->Q_Nota_Fiscal->FieldByName("PESO_LIQUIDO").AsFloat(); };
    AbreItem(801, [&](Nota&, Item& i) {
        db::TQuery* l = i.Q_Item_Lote;
        erp.Ui().Act([&] {
            i.b_adicionaClick(nullptr);
            l->FieldByName("ID_LOTE").SetAsString("L3");
            l->FieldByName("PESO").SetAsFloat(5);
            l->Post();
        });
        EXPECT_DOUBLE_EQ(liquido(), 25.5);
        EXPECT_DOUBLE_EQ(Scalar("SELECT SUM(PESO) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE").AsFloat(), 25.5);
        erp.Ui().Act([&] {
            i.b_modificaClick(nullptr);
            l->FieldByName("PESO").SetAsFloat(4);
            l->Post();
        });
        EXPECT_DOUBLE_EQ(liquido(), 24.5);
        erp.Ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
        erp.Ui().Act([&] { i.b_excluiClick(nullptr); });
        EXPECT_DOUBLE_EQ(liquido(), 20.5);
        EXPECT_DOUBLE_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE").AsFloat(), 2);
    });
}

// Under METODO_B a saved item brings the note's net and gross weights from
// its items and boxes (a box of PICANHA weighs 0,5 kg of packaging), and the
// note stays the one being edited.
TEST_F(NotaSaidaItem, MethodBRecomputesTheNoteWeightsOnceTheItemIsStored) {
    Empresa(2);
    Metodo("METODO_B");
    AbreItem(802, [&](Nota&, Item& i) {
        Campo(i, "PESO", 12);
        erp.Ui().Click(i.B_Grava);
        db::TQuery* n = F_Nota_Faturada->Q_Nota_Fiscal;
        EXPECT_DOUBLE_EQ(Valor(n, "PESO_LIQUIDO"), 20.5 + 12);
        EXPECT_DOUBLE_EQ(Valor(n, "PESO_BRUTO"), 20.5 + 2 * 0.5 + 12);
        EXPECT_DOUBLE_EQ(Valor(n, "SEQUENCIAL_NOTA_SAIDA"), 5001);
        EXPECT_EQ(n->State(), db::dsEdit);
    });
    EXPECT_DOUBLE_EQ(Scalar("SELECT PESO_BRUTO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5001").AsFloat(),
                     33.5);
}

// On a meat trader's list, deleting an item of the meat plant's note removes
// its weighings and puts its distributed boxes back to distribute; a box of
// another item stays.
TEST_F(NotaSaidaItem, DeletingAMeatTradersItemFreesItsDistributedBoxes) {
    erp.Script(R"(
INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, DISTRIBUIDO, ID_ITEM_SAIDA_PRODUTO) VALUES (1, 1, 10, 1, 10.2, 1, 801);
INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, DISTRIBUIDO, ID_ITEM_SAIDA_PRODUTO) VALUES (2, 2, 11, 1, 2.5, 1, 802);
)");
    // The workspace standing on list 9001, distributed to meat traders.
    erp.Script(R"(
UPDATE KORVA_VEN.ROMANEIO SET DATA = TO_DATE('02/03/2026','DD/MM/YYYY'), DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = 9001;
INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (91, 91, 1, 700, 1, 'F', 9001);
INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAR, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO, CANCELADO) VALUES (1, 91, 10, 2, 2, 10, 'P', 1, 0);
)");
    billing_test::WorkspaceNoRomaneio(F_Faturamento, 9001);
    Abre([&](Nota& d) {
        ASSERT_TRUE(d.Q_Item_Saida->Locate("ID_ITEM_SAIDA_PRODUTO", rtl::Variant(801)));
        erp.Ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
        erp.Ui().Act([&] { d.b_excluiClick(nullptr); });
    });
    EXPECT_DOUBLE_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = 801").AsFloat(), 0);
    EXPECT_DOUBLE_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE").AsFloat(), 0);  // its weighings too
    const auto caixas = Rows("SELECT ID_ITEM_PEDIDO_LOTE, DISTRIBUIDO, ID_ITEM_SAIDA_PRODUTO FROM KORVA_VEN.ITEM_PEDIDO_LOTE "
                             "ORDER BY ID_ITEM_PEDIDO_LOTE");
    ASSERT_EQ(caixas.size(), 2u);
    EXPECT_EQ(caixas[0][1].AsFloat(), 0);
    EXPECT_TRUE(caixas[0][2].IsNull());
    EXPECT_EQ(caixas[1][1].AsFloat(), 1);
    EXPECT_EQ(caixas[1][2].AsFloat(), 802);
    rtl::TComponent::FreeAndNil(F_Nota_Faturada);
    F_Faturamento->Free();
}

// Outside a meat plant the list shows a weighed item's kilos as its
// quantity, but the note's volumes are its items' own quantities: PICANHA's
// 2 boxes (weighed at 20,5 kg) and LINGUIÇA's 4 pieces are 6 volumes when
// the freight is left, 7 once the LINGUIÇA is changed to 5 pieces.
TEST_F(NotaSaidaItem, TheVolumesAreTheItemsQuantitiesNotTheWeighedKilos) {
    Empresa(2);
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET QUANTIDADE_VOLUMES = 6 WHERE SEQUENCIAL_NOTA_SAIDA = 5001");
    Abre([&](Nota& d) {
        db::TQuery* n = F_Nota_Faturada->Q_Nota_Fiscal;
        EXPECT_DOUBLE_EQ(ItemDe(d, 801, "QUANTIDADE"), 20.5);
        for (vcl::TWinControl* frete : {d.edtFrete, d.edtAliquotaFrete}) {
            SCOPED_TRACE(frete->Name());
            erp.Ui().Act([&] { frete->OnExit(frete); });
            EXPECT_DOUBLE_EQ(Valor(n, "QUANTIDADE_VOLUMES"), 6);
        }
        ASSERT_TRUE(d.Q_Item_Saida->Locate("ID_ITEM_SAIDA_PRODUTO", rtl::Variant(802)));
        erp.Ui().OnModal<Item>("TF_Faturamento_Nota_Saida_Item", [&](Item& i) {
            Campo(i, "QUANTIDADE", 5);
            erp.Ui().Act([&] { i.Valor_Total(); });
            erp.Ui().Click(i.B_Grava);
            EXPECT_FALSE(i.Showing());
        });
        d.b_modificaClick(nullptr);
        EXPECT_DOUBLE_EQ(Item802("QUANTIDADE"), 5);
        EXPECT_DOUBLE_EQ(Valor(n, "QUANTIDADE_VOLUMES"), 7);
        EXPECT_EQ(d.edtQuantidadeVolumes->Text(), "7,00");
    });
}

// ---- the note's NF-e record -------------------------------------------------------------------------

// "&Alterar Volumes" on note 5001, `volumes` typed in its grid and saved.
void Volumes(testsupport::ErpDatabase& erp, double volumes) {
    if (!F_Nota_Faturada) vcl::CreateForm<TF_Nota_Faturada>(nullptr, F_Nota_Faturada);
    db::TQuery* q = F_Nota_Faturada->Q_Nota_Fiscal;
    q->Close();
    q->ParamByName("romaneio").SetAsFloat(9001);
    q->Open();
    ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(5001)));
    erp.Ui().OnModal<TF_Nota_Faturada_Volumes>("TF_Nota_Faturada_Volumes", [&](TF_Nota_Faturada_Volumes& d) {
        erp.Ui().Act([&] { q->FieldByName("QUANTIDADE_VOLUMES").SetAsFloat(volumes); });
        erp.Ui().Click(d.B_Grava);
    });
    erp.Ui().Act([] { F_Nota_Faturada->b_volumesClick(nullptr); });
}

// A note whose NF-e record was made with 30 volumes is changed before the
// NF-e goes: "&Alterar Volumes" sets 28 and its detail removes the
// LINGUIÇA. "&Resolver" gives the record in typing the 28 volumes and
// leaves the LINGUIÇA out, its products total the PICANHA's 205,00, so the
// TX2 and the DANFE state what the note holds; an authorised record stays
// as it was issued.
TEST_F(NotaSaida, ResolvingAnOpenNFeRecordTakesTheNotesVolumesAndItems) {
    Empresa(2);  // a distributor's notes have their volumes changed
    struct Caso {
        const char* situacao;
        double volumes;
        std::vector<std::string> produtos;
        double total;
    };
    for (const Caso& c : {Caso{"D", 28, {"101"}, 205}, Caso{"A", 30, {"101", "102"}, 217}}) {
        SCOPED_TRACE(c.situacao);
        erp.Script(R"(
DELETE FROM KORVA_NFE.ITEM_NOTA;
DELETE FROM KORVA_NFE.NOTA_FISCAL;
UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = NULL;
)");
        if (Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = 802").AsInteger() == 0)
            Exec("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                 "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, DESCONTO, VALOR_TOTAL) "
                 "VALUES (802, 5001, 11, 4, 10, 3, 'U', 0, 12)");
        Volumes(erp, 30);
        Exec("BEGIN KORVA_NFE.PKG_NOTA_FISCAL.GERAR_NFE(5001, 'F', 1); END;");
        const std::string nfe = Scalar("SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5001")
                                    .AsString();
        ASSERT_FALSE(nfe.empty());
        Exec(std::string("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = '") + c.situacao + "' WHERE ID_NOTA_FISCAL = " + nfe);
        Volumes(erp, 28);
        Abre([&](Nota& d) {
            ASSERT_TRUE(d.Q_Item_Saida->Locate("ID_ITEM_SAIDA_PRODUTO", rtl::Variant(802)));
            erp.Ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
            erp.Ui().Act([&] { d.b_excluiClick(nullptr); });
        });
        ASSERT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = 802").AsInteger(), 0);
        auto* epec = vcl::CreateForm<TF_eDocContingenciaEPEC>(nullptr);
        epec->regerarNFe(std::stod(nfe));
        delete epec;
        EXPECT_DOUBLE_EQ(Scalar("SELECT QUANTIDADE_VOLUMES FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + nfe).AsFloat(),
                         c.volumes);
        std::vector<std::string> produtos;
        for (const auto& r : Rows("SELECT CODIGO_PRODUTO FROM KORVA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = " + nfe +
                                  " ORDER BY CODIGO_PRODUTO"))
            produtos.push_back(rtl::VarToStr(r[0]));
        EXPECT_EQ(produtos, c.produtos);
        EXPECT_DOUBLE_EQ(Scalar("SELECT VALOR_PRODUTOS FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + nfe).AsFloat(),
                         c.total);
    }
}

// A distributor's note whose NF-e record still in typing shares its freight
// of 15,00 over the PICANHA (205,00) and the LINGUIÇA (12,00), 14,17 and
// 0,83, is changed and taxed again with "Gerar": the LINGUIÇA removed on
// its detail, then its freight set to 18,00. "&Resolver" shares the note's
// freight over what the record now holds, so its total is its products plus
// its freight and each item's ICMS base the one its ICMS was taxed on, as
// the tax service checks (vNF 220,00 of 205,00 and a freight left at 14,17
// would be refused).
TEST_F(NotaSaida, ResolvingAnOpenNFeRecordSharesTheNotesFreightAgain) {
    Empresa(2);
    // items: value, freight, ICMS base and ICMS; header: products, discounts,
    // freight, total, ICMS base and ICMS
    const auto registro = [&](const std::string& nfe) {
        return billing_test::RegistroNFe(erp, nfe, "VALOR_TOTAL || '|' || VALOR_FRETE || '|' || BASE_ICMS || '|' || VALOR_ICMS",
                                         "VALOR_PRODUTOS || '|' || VALOR_DESCONTO || '|' || VALOR_FRETE || '|' ||"
                                         " VALOR_TOTAL || '|' || VALOR_BASE_ICMS || '|' || VALOR_ICMS");
    };
    const auto resolve = [&](const std::string& nfe) {
        auto* epec = vcl::CreateForm<TF_eDocContingenciaEPEC>(nullptr);
        epec->regerarNFe(std::stod(nfe));
        delete epec;
    };
    Abre([&](Nota& d) { d.b_gerarClick(d.b_gerar); });
    Exec("BEGIN KORVA_NFE.PKG_NOTA_FISCAL.GERAR_NFE(5001, 'F', 1); END;");
    const std::string nfe =
        Scalar("SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5001").AsString();
    ASSERT_FALSE(nfe.empty());
    // 219,17 and 12,83 at 12 %
    EXPECT_EQ(registro(nfe), (std::vector<std::string>{"205|14.17|219.17|26.3", "12|.83|12.83|1.54",
                                                        "217|0|15|232|232|27.84"}));

    Abre([&](Nota& d) {
        ASSERT_TRUE(d.Q_Item_Saida->Locate("ID_ITEM_SAIDA_PRODUTO", rtl::Variant(802)));
        erp.Ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
        erp.Ui().Act([&] { d.b_excluiClick(nullptr); });
        d.b_gerarClick(d.b_gerar);
    });
    ASSERT_DOUBLE_EQ(Scalar("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5001").AsFloat(), 220);
    resolve(nfe);
    EXPECT_EQ(registro(nfe), (std::vector<std::string>{"205|15|220|26.4", "205|0|15|220|220|26.4"}));

    // the detail keeps "Valor Frete" closed: the freight changes elsewhere
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET FRETE = 18 WHERE SEQUENCIAL_NOTA_SAIDA = 5001");
    Abre([&](Nota& d) { d.b_gerarClick(d.b_gerar); });
    ASSERT_DOUBLE_EQ(Scalar("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5001").AsFloat(), 223);
    resolve(nfe);
    // 223,00 at 12 %
    EXPECT_EQ(registro(nfe), (std::vector<std::string>{"205|18|223|26.76", "205|0|18|223|223|26.76"}));
}

// ---- the demo's billed note -----------------------------------------------------------------------

class NotaSaidaDemo : public ComDetalhe {
protected:
    void SetUp() override {
        erp.LoadDemo();
    }
};

// Note 68001 of list 68001 shows its weighed items, its ICMS line and its
// three titles, and its flank item closes with its ten boxes matching.
TEST_F(NotaSaidaDemo, TheBilledNoteShowsItsItemsTaxesAndTitles) {
    Abre(68001, 68001, [&](Nota& d) {
        ASSERT_EQ(d.Q_Item_Saida->RecordCount(), 2);
        EXPECT_DOUBLE_EQ(ItemDe(d, 680011, "VALOR_TOTAL"), 5935.16);
        EXPECT_DOUBLE_EQ(ItemDe(d, 680012, "VALOR_TOTAL"), 3654.11);
        ASSERT_EQ(d.Q_Tributacao_Saida->RecordCount(), 1);
        EXPECT_DOUBLE_EQ(Valor(d.Q_Tributacao_Saida, "IMPOSTO_DEBITADO"), 1150.71);
        EXPECT_EQ(d.Q_Tributacao_Saida->FieldByName("TIPO_IMPOSTO").AsString(), "ICMS");
        ASSERT_EQ(d.Q_Titulos->RecordCount(), 3);
        EXPECT_EQ(d.Q_Titulos->FieldByName("VALOR").DisplayText(), "3.196,42");
        EXPECT_FALSE(d.b_gerar_titulos->Enabled());
        d.Atualiza_Totais();
        EXPECT_DOUBLE_EQ(Valor(F_Nota_Faturada->Q_Nota_Fiscal, "TOTAL_PRODUTOS"), 9589.27);
        EXPECT_DOUBLE_EQ(Valor(F_Nota_Faturada->Q_Nota_Fiscal, "VALOR_TOTAL"), 9589.27);

        ASSERT_TRUE(d.Q_Item_Saida->Locate("ID_ITEM_SAIDA_PRODUTO", rtl::Variant(680011)));
        erp.Ui().OnModal<Item>("TF_Faturamento_Nota_Saida_Item", [&](Item& i) {
            EXPECT_EQ(i.Q_Item_Lote->RecordCount(), 10);
            erp.Ui().Click(i.B_Sair);
            EXPECT_FALSE(i.Showing());
        });
        d.b_modificaClick(nullptr);
        EXPECT_FALSE(erp.Ui().Shown("O total de pesagens"));
    });
}

// The item, tax and title grids show every title and every text of their
// rows whole in the screen's font at its own size, side by side within the
// grid (the last column not cut at its edge), the window within a
// 1024-pixel screen.
TEST_F(NotaSaidaDemo, TheGridsShowTheirTitlesAndRowsWholeWithinTheWindow) {
    largura_teste::FonteDaTela tela;
    Abre(68001, 68001, [&](Nota& d) {
        EXPECT_LE(d.Width, 1024);
        for (vcl::TDBGrid* g : {d.DBGrid_Itens, d.DBGrid_Tributacao, d.DBGrid_Titulos}) {
            db::TDataSet* ds = g->DataSet();
            ASSERT_TRUE(ds && !ds->IsEmpty()) << g->Name();
            int total = 0;
            for (int c = 0; c < g->Columns.Count(); ++c) {
                vcl::TColumn* col = g->Columns[c];
                total += col->Width;
                ASSERT_NE(col->Field(), nullptr) << col->FieldName;
                std::vector<std::string> textos;
                for (ds->First(); !ds->Eof(); ds->Next()) textos.push_back(col->Field()->DisplayText());
                EXPECT_GE(col->Width, vcl::GridBestFitWidth(g, col->Title.Caption(), textos))
                    << g->Name() << " / " << col->Title.Caption();
            }
            // The row marks and the frame beside the columns.
            EXPECT_LE(total + 20, g->Width) << g->Name();
        }
    });
}

// The carrier lookup lists the carriers by name and writes the chosen one.
TEST_F(NotaSaidaDemo, TheCarrierLookupWritesTheChosenCarrier) {
    vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
    Abre(68001, 68001, [&](Nota& d) {
        std::string sql;
        erp.Ui().OnModal<TF_PesquisaGlobal>("TF_PesquisaGlobal", [&](TF_PesquisaGlobal& p) {
            sql = p.Query->SQL().Text();
            EXPECT_EQ(p.ResultField, 2);
            ASSERT_TRUE(p.Query->Locate("Código", rtl::Variant(2.0)));
            p.SetModalResult(vcl::mrOk);
        });
        ASSERT_TRUE(erp.Ui().SelectPage(d.PageControl1, d.tsTransporte));
        erp.Ui().Click(d.b_transportadora);
        EXPECT_NE(sql.find("razao_social \"Razão Social\""), std::string::npos);
        db::TQuery* n = F_Nota_Faturada->Q_Nota_Fiscal;
        EXPECT_DOUBLE_EQ(Valor(n, "SEQUENCIAL_TRANSPORTADORA"), 2);
        EXPECT_EQ(n->FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").AsString(), "FRIOLOG TRANSPORTES EIRELI");
    });
    rtl::TComponent::FreeAndNil(F_PesquisaGlobal);
}

// From the workspace standing on list 68001, the invoiced-notes screen offers
// "&Modifica" on the generated note and opens its detail.
TEST_F(NotaSaidaDemo, TheInvoicedNotesScreenOpensTheDetailOfTheGeneratedNote) {
    vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
    db::TQuery* r = F_Faturamento->Q_Romaneio;
    r->Close();
    r->ParamByName("DATA_INICIAL").SetAsDateTime(rtl::Date() - 1);
    r->ParamByName("DATA_FINAL").SetAsDateTime(rtl::Date() + 1);
    r->ParamByName("CODIGO_EMPRESA").SetAsFloat(0);
    for (const char* p : {"PENDENTES", "APTOS", "FATURADOS", "AURORIZADOS"}) r->ParamByName(p).SetAsInteger(1);
    r->Open();
    ASSERT_TRUE(r->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(68001)));
    EXPECT_EQ(r->FieldByName("TIPO_ROMANEIO").AsString(), "F");
    erp.Ui().Act([] { F_Nota_Faturada->Show(); });
    TF_Nota_Faturada* n = F_Nota_Faturada;
    ASSERT_TRUE(n->Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(68001)));
    ASSERT_TRUE(n->b_modifica->Visible());
    ASSERT_TRUE(n->b_modifica->Enabled());
    int titulos = -1;
    erp.Ui().OnModal<Nota>("TF_Faturamento_Nota_Saida", [&](Nota& d) {
        titulos = d.Q_Titulos->RecordCount();
        // A meat plant's note takes only an order of the list being billed.
        db::TField& pedido = n->Q_Nota_Fiscal->FieldByName("NUMERO_PEDIDO");
        erp.Ui().Act([&] { pedido.SetAsString("60001"); });
        EXPECT_THROW(d.edtPedidoExit(nullptr), rtl::EAbort);
        EXPECT_TRUE(erp.Ui().Shown("O Pedido digitado não consta no Romaneio a ser Faturado !!!"));
        erp.Ui().ClearLog();
        erp.Ui().Act([&] { pedido.SetAsString("68001"); });
        d.edtPedidoExit(nullptr);
        EXPECT_FALSE(erp.Ui().Shown("não consta"));
        EXPECT_DOUBLE_EQ(Valor(n->Q_Nota_Fiscal, "SEQUENCIAL_CATEGORIA_PEDIDO"), 60001);
        erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
        erp.Ui().Click(d.B_Sair);
    });
    erp.Ui().Click(n->b_modifica);
    EXPECT_EQ(titulos, 3);
    F_Faturamento->Free();
}

}  // namespace nota_saida_test
