// The loading-list detail in freight mode: the freight per order spread by
// hand, the containers' freight, the ICMS withheld on interstate freight,
// and the automatic freight with its calculation, closing and change.
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "billing/U_Faturamento.h"
#include "WorkspaceNoRomaneio.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/U_Faturamento_Detalhe_Romaneio_Frete.h"
#include "billing/detail/PedidoFrete.h"
#include "db/Query.h"
#include "erpdb/ErpDb.h"
#include "expedition/U_Login_Confirmacao.h"
#include "oraemu/Engine.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

namespace frete_test {

using Detalhe = TF_Faturamento_Detalhe_Romaneio;

std::string N(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

// A load of company 1 with three orders of a customer in the company's
// state (PR) and one in SP; the carrier 30 with its table for sector 5 and
// the vehicle 40 of fleet type 7.
class FreteRomaneio : public testsupport::ErpTest {
protected:
    void SetUp() override {
        Exec("INSERT INTO KORVA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 55, 'BRASIL')");
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, ID_PAIS, CGC, UF) "
             "VALUES (1, 'FRIGORIFICO UM', 'FRIG', 1, '99.888.777/0001-66', 'PR')");
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO, TIPO_NOME_CLIENTE, "
             "VALIDAR_TIPO_FRETE_ROMANEIO, VERSAO_XML_NFE, CALCULA_FRETE_AUTOMATICO, RETENCAO_ICMS_FRETE, "
             "RETENCAO_ICMS_FRETE_ALIQUOTA, RETENCAO_ICMS_FRETE_CFOP, FECHAMENTO_FRETE_FATURAMENTO) "
             "VALUES (1, 0, 'R', 0, '4.00', 0, 1, 12, 5353, 1)");
        Exec("INSERT INTO KORVA.CONFIG_KORVA (FORMA_FATURAMENTO, MASCARA_CNPJ) VALUES ('P', '99.999.999/9999-99')");
        for (int m : {0, 1, 2, 9})
            Exec("INSERT INTO KORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (" + N(m) +
                 ", 'MODO " + N(m) + "')");
        Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, PERMITE_FECHAMENTO_FRETE_VENDA) "
             "VALUES (90, 'OPERADOR', 'KORVA', 1)");
        Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, PERMITE_FECHAMENTO_FRETE_VENDA) "
             "VALUES (91, 'CONFERENTE', 'CONFERENTE', 0)");
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES (1, 701, 'CLIENTE', 1)");
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES (3, 703, 'TRANSP', 1)");
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, CIDADE, UF) "
             "VALUES (1, 'CLIENTE PR', 1, 'CURITIBA', 'PR')");
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, CIDADE, UF) "
             "VALUES (2, 'CLIENTE SP', 1, 'SAO PAULO', 'SP')");
        Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO) VALUES (1, 'VENDA', 'V')");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO) "
             "VALUES (1, 101, 'PICANHA', 'KG', 1)");
        Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE) "
             "VALUES (30, 'TRANSPORTES TRINTA', 3)");
        Exec("INSERT INTO KORVA_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO, CAPACIDADE_KG) VALUES (7, 'TRUCK', 12000)");
        Exec("INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, CAPACIDADE_CARGA, ATIVO_INATIVO, "
             "CODIGO_TIPO) VALUES (40, 'TRUCK 40', 1000, 'A', 7)");
        Exec("INSERT INTO KORVA_VEN.SETOR_ENTREGA (CODIGO_SETOR_ENTREGA, DESCRICAO, ID_SETOR_ENTREGA, DISTANCIA_KM) "
             "VALUES (5, 'NORTE', 55, 120)");
        Exec("INSERT INTO KORVA_VEN.PRECO_FRETE_DESTINO (ID_PRECO_FRETE_DESTINO, DESCRICAO) VALUES (60, 'TABELA NORTE')");
        Exec("INSERT INTO KORVA_VEN.PRECO_FRETE_DESTINO_ITEM (ID_PRECO_FRETE_DESTINO_ITEM, ID_PRECO_FRETE_DESTINO, "
             "ID_SETOR_ENTREGA, TIPO_VALOR) VALUES (61, 60, 55, 'P')");
        Exec("INSERT INTO KORVA_VEN.PRECO_FRETE_DESTINO_FROTA (ID_PRECO_FRETE_DESTINO_FROTA, ID_PRECO_FRETE_DESTINO_ITEM, "
             "CODIGO_TIPO_FROTA, VALOR) VALUES (62, 61, 7, 0.5)");
        Exec("INSERT INTO KORVA_VEN.CALCULO_FRETE (ID_CALCULO_FRETE, DESCRICAO, TIPO_CALCULO, ID_PRECO_FRETE_DESTINO) "
             "VALUES (70, 'POR PESO', 0, 60)");
        Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA_FRETE_VENDA (ID_TRANSPORTADORA_FRETE_VENDA, SEQUENCIAL_TRANSPORTADORA, "
             "CODIGO_EMPRESA, ID_CALCULO_FRETE, UTILIZA_DESPESAS_PEDAGIO, VALOR_PEDAGIO, PERMITE_ALTERAR_PEDAGIO, "
             "UTILIZA_DESPESAS_DESCARGA, VALOR_DESCARGA_TONELADA) VALUES (80, 30, 1, 70, 1, 35, 1, 1, 20)");
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
             "CODIGO_MODALIDADE_FRETE, SEQUENCIAL_TRANSPORTADORA, CODIGO_VEICULO, CODIGO_SETOR_ENTREGA, ID_SETOR_ENTREGA, "
             "FRETE) VALUES (9001, 1, TO_DATE('02/03/2026','DD/MM/YYYY'), TO_DATE('02/03/2026','DD/MM/YYYY'), 'A', 0, 30, "
             "40, 5, 55, 'E')");
        Pedido(9101, 1, 100);
        Pedido(9102, 2, 300);
        Pedido(9103, 1, 200);
        Exec("UPDATE KORVA_VEN.PEDIDO SET RATEIO_FRETE = 0 WHERE SEQUENCIAL_PEDIDO = 9103");
    }
    void TearDown() override {
        if (f) f->Free();
        ErpTest::TearDown();
        erpdb::RegisterRoutines();
    }
    static void SetUpTestSuite() {
        master = testsupport::CriaBancoMaster("frete");
    }
    static void TearDownTestSuite() { testsupport::ApagaBancoMaster(master); }

    // An order with one item of `peso` kilograms, its gross weight given.
    void Pedido(int seq, int cliente, double peso) {
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, COBRAR_FRETE_VENDA) "
             "VALUES (" + N(seq) + ", " + N(seq) + ", 1, " + N(cliente) +
             ", 1, TO_DATE('02/03/2026','DD/MM/YYYY'), 'A', 1, 9001, 1)");
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_PESO_BRUTO, QUANTIDADE_FATURAR, VALOR_UNITARIO, "
             "TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, EXPEDIDO, CANCELADO) VALUES (" +
             N(seq + 100) + ", " + N(seq) + ", 1, " + N(peso) + ", " + N(peso) + ", " + N(peso) + ", " + N(peso) + ", " +
             N(peso) + ", 10, 'P', 'B', 1, 0)");
    }
    void Master() {
        if (!ligado) erp.Engine().AttachMaster(master);
        ligado = true;
    }
    TF_Faturamento* Workspace() {
        Master();
        return billing_test::WorkspaceNoRomaneio(f, 9001);
    }
    // The detail on load 9001 in freight mode; left without saving.
    void Abre(const std::function<void(Detalhe&)>& acao) {
        Workspace();
        f->frete = true;
        erp.Ui().OnModal<Detalhe>("TF_Faturamento_Detalhe_Romaneio", [&](Detalhe& d) {
            acao(d);
            if (d.Showing()) {
                erp.Ui().AnswerTo("Dados alterados", vcl::mrNo);
                erp.Ui().Click(d.B_Sair);
            }
        });
        auto* d = vcl::CreateForm<Detalhe>(nullptr, F_Faturamento_Detalhe_Romaneio);
        d->PausaAtualizacaoCredito = 1;
        d->AlteraRegistro(f->Q_Romaneio);
        d->Free();
        f->frete = false;
    }
    double Pedido(const char* coluna, int seq) {
        rtl::Variant v = Scalar(std::string("SELECT ") + coluna + " FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + N(seq));
        return v.IsNullOrEmpty() ? -1 : v.AsFloat();
    }
    // Every order of the load rejected: the load still lists them, its
    // freight grids no longer do.
    void ReprovaPedidosDoRomaneio() {
        Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'R' WHERE SEQUENCIAL_ROMANEIO = 9001");
    }
    double Romaneio(const char* coluna) {
        rtl::Variant v = Scalar(std::string("SELECT ") + coluna + " FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 9001");
        return v.IsNullOrEmpty() ? -1 : v.AsFloat();
    }
    // Types the table freight value and leaves the edit.
    void DigitaValorTabela(Detalhe& d, double valor) {
        erp.Ui().Act([&] {
            d.MainTable->FieldByName("VALOR_FRETE_TABELA").SetAsFloat(valor);
            d.DBEdit101Exit(d.DBEdit101);
        });
    }

    TF_Faturamento* f = nullptr;
    bool ligado = false;
    static inline std::string master;
};

// ---- manual freight ------------------------------------------------------------------------------

TEST_F(FreteRomaneio, ManualValueIsSpreadByWeightOverTheOrdersThatTakePart) {
    Abre([&](Detalhe& d) {
        EXPECT_TRUE(d.TBS_frete->TabVisible());
        EXPECT_TRUE(d.TabSheet2->TabVisible());
        EXPECT_FALSE(d.TabFreteAutomatico->TabVisible());
        EXPECT_FALSE(d.b_CalcularFrete->Visible());
        EXPECT_EQ(d.Q_PedidoFrete->RecordCount(), 3);
        DigitaValorTabela(d, 1000);
        // 100 and 300 kg share the 1000; the order out of the apportionment gets nothing.
        EXPECT_DOUBLE_EQ(Pedido("VALOR_FRETE_PAGAR", 9101), 250);
        EXPECT_DOUBLE_EQ(Pedido("VALOR_FRETE_PAGAR", 9102), 750);
        EXPECT_DOUBLE_EQ(Pedido("VALOR_FRETE_PAGAR", 9103), 0);
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_FRETE").AsFloat(), 1000);
        EXPECT_DOUBLE_EQ(d.Q_ValorFrete->FieldByName("VALOR_FRETE").AsFloat(), 1000);
        // A table value of 0 spreads nothing: the orders keep what they had
        // and the load's freight follows them.
        Exec("UPDATE KORVA_VEN.PEDIDO SET VALOR_FRETE_PAGAR = 99 WHERE SEQUENCIAL_PEDIDO = 9101");
        DigitaValorTabela(d, 0);
        EXPECT_DOUBLE_EQ(Pedido("VALOR_FRETE_PAGAR", 9101), 99);
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_FRETE").AsFloat(), 99 + 750);
    });
}

// With no order of an open load left to carry (all rejected) nothing is
// left to pay: the load's freight shows 0 instead of the old orders' total.
TEST_F(FreteRomaneio, ALoadWithoutOrdersLeftHasNoManualFreight) {
    Abre([&](Detalhe& d) { DigitaValorTabela(d, 1000); });
    ASSERT_DOUBLE_EQ(Romaneio("VALOR_FRETE"), 1000);
    ReprovaPedidosDoRomaneio();
    Abre([&](Detalhe& d) {
        EXPECT_TRUE(d.Q_PedidoFrete->IsEmpty());
        EXPECT_FALSE(d.MainTable->FieldByName("VALOR_FRETE").IsNull());
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_FRETE").AsFloat(), 0);
    });
}

// Orders not weighed yet share the typed value evenly,
// the last taking the rounding rest, and the load keeps it.
TEST_F(FreteRomaneio, OrdersNotWeighedYetShareTheManualValueEvenly) {
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = 0");
    struct Caso {
        const char* nome;
        int rateio9103;
        double p9101, p9102, p9103;
    } casos[] = {
        {"two take part", 0, 500, 500, 0},
        {"three take part", 1, 333.3333, 333.3333, 333.3334},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("UPDATE KORVA_VEN.PEDIDO SET RATEIO_FRETE = " + N(c.rateio9103) + " WHERE SEQUENCIAL_PEDIDO = 9103");
        Abre([&](Detalhe& d) {
            DigitaValorTabela(d, 1000);
            EXPECT_NEAR(Pedido("VALOR_FRETE_PAGAR", 9101), c.p9101, 1e-9);
            EXPECT_NEAR(Pedido("VALOR_FRETE_PAGAR", 9102), c.p9102, 1e-9);
            EXPECT_NEAR(Pedido("VALOR_FRETE_PAGAR", 9103), c.p9103, 1e-9);
            EXPECT_NEAR(Romaneio("VALOR_FRETE"), 1000, 1e-9);
            EXPECT_NEAR(d.Q_ValorFrete->FieldByName("VALOR_FRETE").AsFloat(), 1000, 1e-9);
        });
    }
}

// An item without its gross weight weighs its quantity to invoice plus, a
// box each, the product's individual packs, its box and its production tare:
// 20 + (0,05 x 10 + 0,8 + 0,2) x 20 = 50 kg; bone-in meat ('CCO') only itself.
TEST_F(FreteRomaneio, AnItemWithoutGrossWeightWeighsItsPacksBoxAndTare) {
    Exec("INSERT INTO KORVA_VEN.EMBALAGEM (ID_EMBALAGEM, DESCRICAO, PESO) VALUES (1, 'CAIXA', 0.8)");
    Exec("UPDATE KORVA_VEN.PRODUTO SET ID_EMBALAGEM = 1, EMBALAGEM_INDIVIDUAL = 0.05, QUANTIDADE_EMBALAGEM = 10, "
         "TARA_PRODUCAO = 0.2 WHERE SEQUENCIAL_PRODUTO = 1");
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = NULL, QUANTIDADE_FATURAR = 20 "
         "WHERE SEQUENCIAL_PEDIDO = 9101");
    for (auto [classificacao, peso] : {std::pair{"NULL", 50.0}, std::pair{"'CCO'", 20.0}}) {
        SCOPED_TRACE(classificacao);
        Exec(std::string("UPDATE KORVA_VEN.PRODUTO SET TIPO_CLASSIFICACAO = ") + classificacao);
        Abre([&](Detalhe& d) {
            ASSERT_TRUE(d.Q_PedidoFrete->Locate("SEQUENCIAL_PEDIDO", rtl::Variant(9101)));
            EXPECT_NEAR(d.Q_PedidoFrete->FieldByName("PESO_BRUTO").AsFloat(), peso, 1e-9);
            EXPECT_NEAR(d.Q_PedidoFrete->FieldByName("PESO_BRUTO_TOTAL").AsFloat(), peso + 300 + 200, 1e-9);
            d.Q_PesoBruto->Close();
            d.Q_PesoBruto->Open();
            EXPECT_NEAR(d.Q_PesoBruto->FieldByName("PESO_BRUTO").AsFloat(), peso + 300 + 200, 1e-9);
        });
    }
}

// "Peso Balanção": the stored net weight of the plate's last weighing whose
// loaded truck was weighed on the departure day or the day before, whenever
// its tare was taken.
TEST_F(FreteRomaneio, TheScalesWeightIsThePlatesLastGrossWeighingOfTheDepartureDayOrTheDayBefore) {
    Exec("UPDATE KORVA_VEN.ROMANEIO SET PLACA_VEICULO = 'ABC1234' WHERE SEQUENCIAL_ROMANEIO = 9001");
    const char* const pesagens[] = {
        // tared two days before, loaded on the departure day: the one
        "(501, 1, 'ABC-1234', TO_DATE('28/02/2026','DD/MM/YYYY'), TO_DATE('02/03/2026 10:00','DD/MM/YYYY HH24:MI'), "
        "9000, 15000, 5990)",
        // later key, but loaded three days before
        "(502, 1, 'ABC 1234', TO_DATE('27/02/2026','DD/MM/YYYY'), TO_DATE('27/02/2026','DD/MM/YYYY'), 9000, 14000, 5000)",
        // later key, never loaded
        "(503, 1, 'ABC1234', TO_DATE('02/03/2026','DD/MM/YYYY'), NULL, 9000, 0, 0)",
        // another company's scale
        "(504, 2, 'ABC1234', TO_DATE('02/03/2026','DD/MM/YYYY'), TO_DATE('02/03/2026','DD/MM/YYYY'), 9000, 13000, 4000)",
    };
    for (const char* p : pesagens)
        Exec(std::string("INSERT INTO KORVA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, PLACA, DATA_CRIACAO, "
                         "DATA_PESO_BRUTO, TARA, PESO_BRUTO, PESO_LIQUIDO) VALUES ") + p);
    Abre([&](Detalhe& d) {
        ASSERT_FALSE(d.Q_Pesagem->IsEmpty());
        EXPECT_EQ(d.Q_Pesagem->FieldByName("ID_PESAGEM").AsInteger(), 501);
        EXPECT_EQ(d.Q_Pesagem->FieldByName("PESO_LIQUIDO").AsFloat(), 5990) << "the stored net, not gross less tare";
        EXPECT_EQ(d.txtPesoBalancao->Caption(), "5.990,00");
    });
}

TEST_F(FreteRomaneio, NoVehicleStopsTheFreightValueAndAContainerValueIsOffered) {
    Exec("UPDATE KORVA_VEN.ROMANEIO SET CODIGO_VEICULO = NULL");
    Abre([&](Detalhe& d) {
        erp.Ui().AnswerTo("ATENÇÃO! É necessário informar o veículo.", vcl::mrOk);
        DigitaValorTabela(d, 1000);
        EXPECT_TRUE(erp.Ui().Shown("ATENÇÃO! É necessário informar o veículo."));
        EXPECT_DOUBLE_EQ(Pedido("VALOR_FRETE_PAGAR", 9101), -1);
    });
    Exec("INSERT INTO KORVA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, NUMERO_CONTAINER, VALOR_FRETE) "
         "VALUES (1, 9101, 'MSCU1234567', 2.5)");
    for (auto resposta : {vcl::mrNo, vcl::mrYes}) {
        SCOPED_TRACE(resposta == vcl::mrYes ? "yes" : "no");
        Abre([&](Detalhe& d) {
            erp.Ui().Act([&] {
                d.MainTable->FieldByName("VALOR_FRETE").SetAsFloat(2.4);
                erp.Ui().AnswerTo("O Valor do Frete informado no Container(", resposta);
                d.validarFreteContainer(false);
            });
            EXPECT_TRUE(erp.Ui().Shown("Deseja usar o valor informado no Container?"));
            EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_FRETE").AsFloat(), resposta == vcl::mrYes ? 2.5 : 2.4);
        });
    }
}

// A distance-band table: the user empties the table value and leaves it;
// the band of the trip's kilometres (the planned trip, else the sector's
// 120 km) fills it, is saved and is spread. The load's sector's band comes
// before a general one; a tariff is its value a km times the trip, to the
// cent as the database rounds.
TEST_F(FreteRomaneio, AnEmptyTableValueTakesTheBandOfTheTripsDistance) {
    Exec("UPDATE KORVA_VEN.CALCULO_FRETE SET TIPO_CALCULO = 1");
    Exec("INSERT INTO KORVA_VEN.PRECO_FRETE_DESTINO_ITEM (ID_PRECO_FRETE_DESTINO_ITEM, ID_PRECO_FRETE_DESTINO, "
         "ID_SETOR_ENTREGA, TIPO_VALOR) VALUES (63, 60, NULL, 'F')");
    struct Faixa {
        int item;
        double inicial, final;
        const char *valor, *valorKm;
    };
    struct Caso {
        const char* nome;
        const char* tipoSetor;
        double km;  // planned trip, 0 none
        std::vector<Faixa> faixas;
        double frete;
    } casos[] = {
        {"tariff", "V", 400, {{61, 0, 500, "NULL", "3.5"}}, 1400},
        {"tariff on the sector's distance", "V", 0, {{61, 0, 200, "NULL", "2"}}, 240},
        {"tariff, half a cent", "V", 3, {{61, 0, 500, "NULL", "0.335"}}, 1.01},
        {"sector before a dearer general band", "F", 400, {{61, 0, 500, "900", "NULL"}, {63, 0, 500, "1200", "NULL"}}, 900},
        {"general band where the sector has none", "F", 400, {{61, 0, 100, "900", "NULL"}, {63, 0, 500, "1200", "NULL"}}, 1200},
        {"by km keeps the band's value", "M", 400, {{61, 0, 500, "900", "3.5"}}, 900},
    };
    int id = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("DELETE FROM KORVA_VEN.PRECO_FRETE_FAIXA_KM");
        Exec(std::string("UPDATE KORVA_VEN.PRECO_FRETE_DESTINO_ITEM SET TIPO_VALOR = '") + c.tipoSetor +
             "' WHERE ID_PRECO_FRETE_DESTINO_ITEM = 61");
        for (const Faixa& f : c.faixas)
            Exec("INSERT INTO KORVA_VEN.PRECO_FRETE_FAIXA_KM (ID_PRECO_FRETE_FAIXA_KM, ID_PRECO_FRETE_DESTINO_ITEM, "
                 "KM_INICIAL, KM_FINAL, VALOR, VALOR_KM) VALUES (" + N(++id) + ", " + N(f.item) + ", " + N(f.inicial) +
                 ", " + N(f.final) + ", " + f.valor + ", " + f.valorKm + ")");
        Exec("UPDATE KORVA_VEN.ROMANEIO SET KM_TOTAL_VIAGEM_ROTEIRIZACAO = " + N(c.km));
        Abre([&](Detalhe& d) {
            erp.Ui().Act([&] {
                d.MainTable->FieldByName("VALOR_FRETE_TABELA").Clear();
                d.DBEdit101Exit(d.DBEdit101);
            });
            EXPECT_EQ(Romaneio("VALOR_FRETE_TABELA"), c.frete);
            EXPECT_EQ(d.MainTable->FieldByName("VALOR_FRETE").AsFloat(), c.frete);
        });
    }
}

TEST_F(FreteRomaneio, OrderFreightFollowsTheCapacityOrTheWeight) {
    Exec("UPDATE KORVA_VEN.PEDIDO SET VALOR_FRETE = 2, DESPESA_ADICIONAL = 10");
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = 0 WHERE SEQUENCIAL_PEDIDO = 9103");
    Abre([&](Detalhe& d) {
        db::TQuery& q = *d.Q_PedidoFrete;
        // 400 kg in a vehicle of 1000: each order's share of 2 × 1000 by weight.
        ASSERT_TRUE(q.Locate("SEQUENCIAL_PEDIDO", rtl::Variant(9101)));
        EXPECT_DOUBLE_EQ(q.FieldByName("FRETE_PEDIDO").AsFloat(), 2000.0 / 400 * 100 + 10);
        ASSERT_TRUE(q.Locate("SEQUENCIAL_PEDIDO", rtl::Variant(9103)));
        EXPECT_DOUBLE_EQ(q.FieldByName("FRETE_PEDIDO").AsFloat(), 0);  // no gross weight
    });
    Exec("UPDATE KORVA_FRO.EQUIPAMENTO SET CAPACIDADE_CARGA = 300");
    Abre([&](Detalhe& d) {
        ASSERT_TRUE(d.Q_PedidoFrete->Locate("SEQUENCIAL_PEDIDO", rtl::Variant(9102)));
        EXPECT_DOUBLE_EQ(d.Q_PedidoFrete->FieldByName("FRETE_PEDIDO").AsFloat(), 2 * 300 + 10);  // heavier than the truck
    });
}

TEST_F(FreteRomaneio, ModalityAndCustomerChargeDecideTheFreightColumns) {
    Exec("UPDATE KORVA_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = 1");
    Exec("UPDATE KORVA_VEN.PEDIDO SET COBRAR_FRETE_VENDA = 0");
    Abre([&](Detalhe& d) {
        EXPECT_FALSE(d.cxGrid1DBTableView1VALOR_FRETE_PAGAR->Visible);
        EXPECT_FALSE(d.cxGrid1DBTableView1RATEIO_FRETE->Visible);
        EXPECT_FALSE(d.cxGrid1DBTableView1VALOR_FRETE->Visible);
        EXPECT_FALSE(d.pnlFiller->Visible());
    });
    Exec("UPDATE KORVA_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = 0");
    Exec("UPDATE KORVA_VEN.PEDIDO SET COBRAR_FRETE_VENDA = 1 WHERE SEQUENCIAL_PEDIDO = 9102");
    Abre([&](Detalhe& d) {
        EXPECT_TRUE(d.cxGrid1DBTableView1VALOR_FRETE_PAGAR->Visible);
        EXPECT_TRUE(d.cxGrid1DBTableView1RATEIO_FRETE->Visible);
        EXPECT_TRUE(d.cxGrid1DBTableView1VALOR_FRETE->Visible);
    });
}

// ---- withholding -----------------------------------------------------------------------------------

TEST_F(FreteRomaneio, WithheldIcmsIsRoundedToTwoDecimalsAndStoredWithItsBase) {
    TPedidoFrete calc;
    calc.FSeqPedido = 9101;
    calc.FBase = 1234.565;
    calc.FAliquota = 12;
    calc.FCFOP = 6353;
    EXPECT_DOUBLE_EQ(calc.CalcularManualRetencaoICMSFrete(false).AsFloat(), 148.15);
    EXPECT_DOUBLE_EQ(Pedido("FRETE_VALOR_ICMS_RETENCAO", 9101), -1);  // nothing written
    EXPECT_DOUBLE_EQ(calc.CalcularManualRetencaoICMSFrete(true).AsFloat(), 148.15);
    EXPECT_DOUBLE_EQ(Pedido("FRETE_VALOR_ICMS_RETENCAO", 9101), 148.15);
    EXPECT_DOUBLE_EQ(Pedido("FRETE_VALOR_SERVICO_RETENCAO", 9101), Pedido("FRETE_BASE_ICMS_RETENCAO", 9101));
    EXPECT_DOUBLE_EQ(Pedido("FRETE_CFOP_RETENCAO", 9101), 6353);
}

TEST_F(FreteRomaneio, InterstateOrdersReceiveTheWithholdingWhenTheFreightIsSpread) {
    Exec("UPDATE KORVA_VEN.PEDIDO SET VALOR_FRETE = 2");
    Abre([&](Detalhe& d) {
        EXPECT_TRUE(d.vReterICMSFrete);
        EXPECT_TRUE(d.cxGrid1DBTableView1FRETE_BASE_ICMS_RETENCAO->Visible);
        DigitaValorTabela(d, 1000);
        // Only the SP order: the parameters' rate 12 and CFOP 5353 on its freight.
        ASSERT_TRUE(d.Q_PedidoFrete->Locate("SEQUENCIAL_PEDIDO", rtl::Variant(9102)));
        const double base = d.Q_PedidoFrete->FieldByName("FRETE_PEDIDO").AsFloat();
        EXPECT_GT(base, 0);
        EXPECT_DOUBLE_EQ(Pedido("FRETE_BASE_ICMS_RETENCAO", 9102), base);
        EXPECT_DOUBLE_EQ(Pedido("FRETE_VALOR_SERVICO_RETENCAO", 9102), base);
        EXPECT_DOUBLE_EQ(Pedido("FRETE_ALIQUOTA_ICMS_RETENCAO", 9102), 12);
        EXPECT_DOUBLE_EQ(Pedido("FRETE_CFOP_RETENCAO", 9102), 5353);
        EXPECT_DOUBLE_EQ(Pedido("FRETE_BASE_ICMS_RETENCAO", 9101), -1);
        // A base corrected in the grid is stored with its service value and its ICMS.
        erp.Ui().Act([&] {
            d.Q_PedidoFrete->Edit();
            d.Q_PedidoFrete->FieldByName("FRETE_BASE_ICMS_RETENCAO").SetAsFloat(500);
            d.Q_PedidoFrete->Post();
        });
        EXPECT_DOUBLE_EQ(Pedido("FRETE_BASE_ICMS_RETENCAO", 9102), 500);
        EXPECT_DOUBLE_EQ(Pedido("FRETE_VALOR_SERVICO_RETENCAO", 9102), 500);
        EXPECT_DOUBLE_EQ(Pedido("FRETE_VALOR_ICMS_RETENCAO", 9102), 60);
        ASSERT_TRUE(d.Q_PedidoFrete->Locate("SEQUENCIAL_PEDIDO", rtl::Variant(9102)));
        // A CFOP that does not exist is cleared with the warning.
        erp.Ui().AnswerTo("O cfop informado não foi encontrado", vcl::mrOk);
        erp.Ui().Act([&] {
            d.Q_PedidoFrete->Edit();
            d.Q_PedidoFrete->FieldByName("FRETE_CFOP_RETENCAO").SetAsFloat(9999);
        });
        EXPECT_TRUE(d.Q_PedidoFrete->FieldByName("FRETE_CFOP_RETENCAO").IsNull());
        d.Q_PedidoFrete->Cancel();
    });
    // With automatic freight there is no withholding.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 1");
    Abre([&](Detalhe& d) { EXPECT_FALSE(d.vReterICMSFrete); });
}

// An order of the company's state has no rate, CFOP or base of its own: its
// empty cells, like a cell emptied, count 0, so a base and then a rate typed
// on its row give the withheld value, and the row stores them without a
// CFOP.
TEST_F(FreteRomaneio, ARowWithEmptyWithholdingCellsTakesATypedBaseAndRate) {
    Abre([&](Detalhe& d) {
        ASSERT_TRUE(d.vReterICMSFrete);
        ASSERT_TRUE(d.Q_PedidoFrete->Locate("SEQUENCIAL_PEDIDO", rtl::Variant(9101)));
        for (const char* c : {"FRETE_BASE_ICMS_RETENCAO", "FRETE_ALIQUOTA_ICMS_RETENCAO", "FRETE_CFOP_RETENCAO"})
            ASSERT_TRUE(d.Q_PedidoFrete->FieldByName(c).IsNull()) << c;
        erp.Ui().ClearLog();
        erp.Ui().Act([&] {
            d.Q_PedidoFrete->Edit();
            d.Q_PedidoFrete->FieldByName("FRETE_BASE_ICMS_RETENCAO").SetAsFloat(1500);
        });
        EXPECT_DOUBLE_EQ(d.Q_PedidoFrete->FieldByName("FRETE_VALOR_ICMS_RETENCAO").AsFloat(), 0);
        EXPECT_DOUBLE_EQ(d.Q_PedidoFrete->FieldByName("FRETE_VALOR_SERVICO_RETENCAO").AsFloat(), 1500);
        // A rate cleared again counts 0 as well.
        for (double aliquota : {12.0, 0.0, 12.0}) {
            erp.Ui().Act([&] {
                db::TField& f = d.Q_PedidoFrete->FieldByName("FRETE_ALIQUOTA_ICMS_RETENCAO");
                aliquota ? f.SetAsFloat(aliquota) : f.Clear();
            });
            EXPECT_DOUBLE_EQ(d.Q_PedidoFrete->FieldByName("FRETE_VALOR_ICMS_RETENCAO").AsFloat(), aliquota * 15);
        }
        EXPECT_TRUE(erp.Ui().Texts().empty()) << (erp.Ui().Texts().empty() ? "" : erp.Ui().Texts().front());
        // What is no number is still refused.
        erp.Ui().Act([&] {
            rtl::Variant texto("12x");
            bool erro = false;
            d.cxGrid1DBTableView1FRETE_ALIQUOTA_ICMS_RETENCAOPropertiesValidate(d.cxGrid1DBTableView1, texto, erro);
        });
        EXPECT_TRUE(erp.Ui().Shown("'12x' não é um valor numérico válido."));
        EXPECT_DOUBLE_EQ(d.Q_PedidoFrete->FieldByName("FRETE_VALOR_ICMS_RETENCAO").AsFloat(), 180);
        erp.Ui().Act([&] { d.Q_PedidoFrete->Post(); });
        EXPECT_DOUBLE_EQ(Pedido("FRETE_BASE_ICMS_RETENCAO", 9101), 1500);
        EXPECT_DOUBLE_EQ(Pedido("FRETE_VALOR_SERVICO_RETENCAO", 9101), 1500);
        EXPECT_DOUBLE_EQ(Pedido("FRETE_ALIQUOTA_ICMS_RETENCAO", 9101), 12);
        EXPECT_DOUBLE_EQ(Pedido("FRETE_VALOR_ICMS_RETENCAO", 9101), 180);
        EXPECT_DOUBLE_EQ(Pedido("FRETE_CFOP_RETENCAO", 9101), -1);
    });
}

// ---- automatic freight -----------------------------------------------------------------------------

class FreteAutomatico : public FreteRomaneio {
protected:
    void SetUp() override {
        FreteRomaneio::SetUp();
        Exec("UPDATE KORVA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 1");
        Exec("UPDATE KORVA_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = 1");
    }
    // Clicks "Calcular Frete", answering the kg-band refusal when it is
    // expected and the calculation's notice otherwise.
    void CalculaRecusandoFaixaKg(Detalhe& d, bool recusa) {
        erp.Ui().AnswerTo("Deseja calcular o frete ?", vcl::mrYes);
        if (recusa)
            erp.Ui().AnswerTo("Tabela Preço Frete configurada como \"Faixa Kg\"", vcl::mrOk);
        else
            erp.Ui().AnswerTo("Frete Calculado !", vcl::mrOk);
        erp.Ui().Click(d.b_CalcularFrete);
    }
};

TEST_F(FreteAutomatico, TheCarriersTableFillsTheValuesAndTheCalculationSpreadsThem) {
    Abre([&](Detalhe& d) {
        EXPECT_TRUE(d.TabFreteAutomatico->TabVisible());
        EXPECT_TRUE(d.b_CalcularFrete->Visible());
        EXPECT_TRUE(d.b_CalcularFrete->Enabled());
        EXPECT_EQ(d.b_FecharFrete->Caption(), "Fechar Frete");
        EXPECT_TRUE(d.DBEdit101->ReadOnly);
        // The settings: 0,50 per kg for the truck, toll 35, unloading 20 a tonne of capacity.
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_FRETE_TABELA").AsFloat(), 0.5);
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_PEDAGIO").AsFloat(), 35);
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_DESCARGA").AsFloat(), 20);
        EXPECT_TRUE(d.vPermiteAlterarPedagio);
        EXPECT_FALSE(d.vPermiteAlterarSeguro);
        EXPECT_EQ(d.lblValorFrete->Caption(), "Valor Frete (Kg)");
        EXPECT_EQ(d.Q_TabelaPreco->FieldByName("DESCRICAO_TABELA").AsString(), "60 - TABELA NORTE");
        erp.Ui().AnswerTo("Deseja calcular o frete ?", vcl::mrYes);
        erp.Ui().AnswerTo("Frete Calculado !", vcl::mrOk);
        erp.Ui().Click(d.b_CalcularFrete);
        // 600 kg at 0,50 plus toll and unloading: 355, spread over 100 and 300 kg.
        EXPECT_DOUBLE_EQ(Romaneio("VALOR_FRETE"), 355);
        EXPECT_DOUBLE_EQ(Pedido("VALOR_FRETE_PAGAR", 9101), 88.75);
        EXPECT_DOUBLE_EQ(Pedido("VALOR_FRETE_PAGAR", 9102), 266.25);
        EXPECT_DOUBLE_EQ(Pedido("VALOR_FRETE", 9102), 266.25);  // the customer pays the freight
        EXPECT_DOUBLE_EQ(d.Q_ValorFrete->FieldByName("VALOR_FRETE").AsFloat(), 355);
        // "Total Frete" shows the calculated freight of the load, not the
        // workspace's figure of when its list was opened.
        EXPECT_EQ(d.lblTotalFrete->Caption(), "Total Frete");
        EXPECT_EQ(d.txtTotalFrete->Caption(), "355,0000");
    });
}

// The calculated freight of a load whose orders were all rejected: "Total
// Frete" shows 0, not the total of the orders it no longer carries.
TEST_F(FreteAutomatico, ALoadWithoutOrdersLeftShowsNoFreight) {
    Abre([&](Detalhe& d) { CalculaRecusandoFaixaKg(d, false); });
    ASSERT_DOUBLE_EQ(Romaneio("VALOR_FRETE"), 355);
    ReprovaPedidosDoRomaneio();
    Abre([&](Detalhe& d) {
        EXPECT_TRUE(d.Q_FretePedidoAutomatico->IsEmpty());
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_FRETE").AsFloat(), 0);
        EXPECT_EQ(d.txtTotalFrete->Caption(), "0,0000");
    });
}

// Settings that name no calculation, or one that does not exist, give the
// load no table: its freight values and the permissions stay as they are
// instead of a table value of 0 and the carrier's expenses.
TEST_F(FreteAutomatico, SettingsWithoutACalculationLeaveTheLoadsValues) {
    Exec("UPDATE KORVA_VEN.ROMANEIO SET VALOR_FRETE_TABELA = 0.8, VALOR_PEDAGIO = 12, VALOR_SEGURO = 3, "
         "DESPESA_ADICIONAL_FRETE = 4, VALOR_DESCARGA = 7");
    for (const char* calculo : {"NULL", "99"}) {
        SCOPED_TRACE(calculo);
        Exec(std::string("UPDATE KORVA_VEN.TRANSPORTADORA_FRETE_VENDA SET ID_CALCULO_FRETE = ") + calculo);
        Abre([&](Detalhe& d) {
            for (const auto& [campo, valor] : {std::pair{"VALOR_FRETE_TABELA", 0.8}, std::pair{"VALOR_PEDAGIO", 12.0},
                                               std::pair{"VALOR_SEGURO", 3.0}, std::pair{"DESPESA_ADICIONAL_FRETE", 4.0},
                                               std::pair{"VALOR_DESCARGA", 7.0}})
                EXPECT_DOUBLE_EQ(d.MainTable->FieldByName(campo).AsFloat(), valor) << campo;
            EXPECT_FALSE(d.vPermiteAlterarPedagio);
        });
    }
}

// Without weight the per-kilogram table gives only the expenses; the orders
// that take part share them evenly and, with none taking part, the load
// still keeps its freight.
TEST_F(FreteAutomatico, OrdersNotWeighedYetKeepTheLoadsFreight) {
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = 0");
    struct Caso {
        const char* nome;
        int rateio;
        double parte;
    } casos[] = {
        {"two take part", 1, 27.5},
        {"none takes part", 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("UPDATE KORVA_VEN.PEDIDO SET RATEIO_FRETE = " + N(c.rateio) + " WHERE SEQUENCIAL_PEDIDO <> 9103");
        Abre([&](Detalhe& d) {
            erp.Ui().AnswerTo("Deseja calcular o frete ?", vcl::mrYes);
            erp.Ui().AnswerTo("Frete Calculado !", vcl::mrOk);
            erp.Ui().Click(d.b_CalcularFrete);
            // toll 35 and unloading 20
            EXPECT_DOUBLE_EQ(Romaneio("VALOR_FRETE"), 55);
            EXPECT_DOUBLE_EQ(Pedido("VALOR_FRETE_PAGAR", 9101), c.parte);
            EXPECT_DOUBLE_EQ(Pedido("VALOR_FRETE_PAGAR", 9102), c.parte);
            EXPECT_DOUBLE_EQ(Pedido("VALOR_FRETE", 9102), c.parte);
            EXPECT_DOUBLE_EQ(Pedido("VALOR_FRETE_PAGAR", 9103), 0);
        });
    }
}

// The customers who pay the freight are charged their shares to the cent;
// each is cut to the cent and the cents that leaves go by the largest
// remainder (the largest share, the first of equals), so that their freight
// adds up to the shares they pay: 100,01 over two equal orders is 50,01 and
// 50,00, not 50,01 twice; 100,00 over three is 33,33, 33,33 and 33,34, not
// 99,99.
TEST_F(FreteAutomatico, ThePayingCustomersFreightAddsUpToTheirShares) {
    Exec("UPDATE KORVA_VEN.TRANSPORTADORA_FRETE_VENDA SET VALOR_PEDAGIO = 0, VALOR_DESCARGA_TONELADA = 0");
    struct Caso {
        const char* nome;
        double peso, peso9103;  // kg of 9101 and of 9102 each, and of 9103
        int rateio9103, cobrar9103;
        double preco, frete;  // a kg, and the load's freight
        double cliente9101, cliente9102, cliente9103;
    } casos[] = {
        {"two equal orders, an odd cent", 100.01, 0, 0, 1, 0.5, 100.01, 50.01, 50.00, 0},
        {"three equal orders, a cent short", 33.333, 33.333, 1, 1, 1, 100, 33.33, 33.33, 33.34},
        {"the third does not pay", 33.333, 33.333, 1, 0, 1, 100, 33.34, 33.33, 0},
        {"dividing evenly", 100, 200, 1, 1, 0.5, 200, 50, 50, 100},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = " + N(c.peso) + " WHERE SEQUENCIAL_PEDIDO <> 9103");
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = " + N(c.peso9103) + " WHERE SEQUENCIAL_PEDIDO = 9103");
        Exec("UPDATE KORVA_VEN.PEDIDO SET RATEIO_FRETE = " + N(c.rateio9103) + ", COBRAR_FRETE_VENDA = " +
             N(c.cobrar9103) + " WHERE SEQUENCIAL_PEDIDO = 9103");
        Exec("UPDATE KORVA_VEN.PRECO_FRETE_DESTINO_FROTA SET VALOR = " + N(c.preco));
        Abre([&](Detalhe& d) {
            erp.Ui().AnswerTo("Deseja calcular o frete ?", vcl::mrYes);
            erp.Ui().AnswerTo("Frete Calculado !", vcl::mrOk);
            erp.Ui().Click(d.b_CalcularFrete);
            EXPECT_NEAR(Romaneio("VALOR_FRETE"), c.frete, 1e-9);
            EXPECT_NEAR(Pedido("VALOR_FRETE", 9101), c.cliente9101, 1e-9);
            EXPECT_NEAR(Pedido("VALOR_FRETE", 9102), c.cliente9102, 1e-9);
            EXPECT_NEAR(Pedido("VALOR_FRETE", 9103), c.cliente9103, 1e-9);
            EXPECT_NEAR(Pedido("VALOR_FRETE_PAGAR", 9101) + Pedido("VALOR_FRETE_PAGAR", 9102) +
                            Pedido("VALOR_FRETE_PAGAR", 9103),
                        c.frete, 1e-9);
        });
    }
}

// The freight and its shares are rounded as the database rounds, on the
// decimal value and halves away from zero: 0,15 a kg of 1.234,5 kg is
// 185,175, with toll 35 and unloading 24,69 (the gross weight is above the
// truck's 1.000 kg) 244,865, charged 244,87; 1.000,0002 over 100 and 300 kg
// gives a first share of 250,00005, kept as 250,0001.
TEST_F(FreteRomaneio, FreightAndSharesRoundHalvesAwayFromZero) {
    struct Caso {
        const char* nome;
        int automatico;
        double peso9101, peso9102, tabela;  // the price a kg, or the typed load's value
        double frete, p9101, p9102, cliente9101, cliente9102;
    } casos[] = {
        {"automatic, half a cent", 1, 234.5, 800, 0.15, 244.87, 55.507, 189.363, 55.51, 189.36},
        {"manual, half a share's last place", 0, 100, 300, 1000.0002, 1000.0002, 250.0001, 750.0001, -1, -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("UPDATE KORVA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = " + N(c.automatico));
        Exec("UPDATE KORVA_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = " + N(c.automatico));
        Exec("UPDATE KORVA_VEN.PEDIDO SET VALOR_FRETE = NULL");
        Exec("UPDATE KORVA_VEN.PRECO_FRETE_DESTINO_FROTA SET VALOR = " + N(c.tabela));  // the carrier's price a kg
        for (const auto& [pedido, peso] : {std::pair{9101, c.peso9101}, std::pair{9102, c.peso9102}})
            Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = " + N(peso) + " WHERE SEQUENCIAL_PEDIDO = " +
                 N(pedido));
        Abre([&](Detalhe& d) {
            if (c.automatico) {
                erp.Ui().AnswerTo("Deseja calcular o frete ?", vcl::mrYes);
                erp.Ui().AnswerTo("Frete Calculado !", vcl::mrOk);
                erp.Ui().Click(d.b_CalcularFrete);
            } else {
                DigitaValorTabela(d, c.tabela);
            }
            EXPECT_EQ(Romaneio("VALOR_FRETE"), c.frete);
            EXPECT_EQ(Pedido("VALOR_FRETE_PAGAR", 9101), c.p9101);
            EXPECT_EQ(Pedido("VALOR_FRETE_PAGAR", 9102), c.p9102);
            EXPECT_EQ(Pedido("VALOR_FRETE", 9101), c.cliente9101);
            EXPECT_EQ(Pedido("VALOR_FRETE", 9102), c.cliente9102);
        });
    }
}

// Any setting other than 0 is automatic freight, on show, in the refresh of
// the order freights and in the table value's exit.
TEST_F(FreteAutomatico, EveryNonZeroSettingIsAutomaticFreight) {
    Exec("UPDATE KORVA_VEN.ROMANEIO SET CODIGO_VEICULO = NULL");
    for (int valor : {1, 2}) {
        SCOPED_TRACE(valor);
        Exec("UPDATE KORVA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = " + N(valor));
        Abre([&](Detalhe& d) {
            EXPECT_TRUE(d.TabFreteAutomatico->TabVisible());
            EXPECT_FALSE(d.TabSheet2->TabVisible());
            EXPECT_TRUE(d.Q_FretePedidoAutomatico->Active());
            // Modality 1: the carrier's share and the apportionment are hidden.
            EXPECT_FALSE(d.grdFreteAutomaticoDBTableView1VALOR_FRETE_PAGAR->Visible);
            EXPECT_FALSE(d.grdFreteAutomaticoDBTableView1RATEIO_FRETE->Visible);
            erp.Ui().ClearLog();
            DigitaValorTabela(d, 1000);
            EXPECT_FALSE(erp.Ui().Shown("ATENÇÃO! É necessário informar o veículo."));
        });
    }
}

TEST_F(FreteAutomatico, ClosingStampsTheFreightAndReopeningClearsIt) {
    Abre([&](Detalhe& d) {
        erp.Ui().AnswerTo("Deseja fechar o cálculo do frete ?", vcl::mrYes);
        erp.Ui().Click(d.b_FecharFrete);
        EXPECT_GT(Romaneio("DATA_FECHAMENTO_FRETE"), 0);
        EXPECT_EQ(Scalar("SELECT USUARIO_FECHAMENTO_FRETE FROM KORVA_VEN.ROMANEIO").AsString(), "KORVA");
        EXPECT_EQ(d.b_FecharFrete->Caption(), "Reabrir Frete");
        EXPECT_FALSE(d.b_CalcularFrete->Enabled());
        EXPECT_FALSE(d.b_AlterarFrete->Enabled());
        // A closed freight is not recalculated.
        erp.Ui().AnswerTo("Deseja calcular o frete ?", vcl::mrYes);
        erp.Ui().AnswerTo("Este romaneio já foi fechado", vcl::mrOk);
        erp.Ui().Act([&] { d.b_CalcularFreteClick(nullptr); });
        EXPECT_TRUE(erp.Ui().Shown("Este romaneio já foi fechado e não poderá ser recalculado"));
        erp.Ui().AnswerTo("Deseja desfazer o fechamento do cálculo do frete ?", vcl::mrYes);
        erp.Ui().Click(d.b_FecharFrete);
        EXPECT_DOUBLE_EQ(Romaneio("DATA_FECHAMENTO_FRETE"), -1);
        EXPECT_EQ(d.b_FecharFrete->Caption(), "Fechar Frete");
    });
    Exec("UPDATE KORVA_VEN.ROMANEIO SET CODIGO_VEICULO = NULL");
    Abre([&](Detalhe& d) {
        erp.Ui().AnswerTo("Atenção! É necessário informar o Veículo.", vcl::mrOk);
        erp.Ui().Click(d.b_FecharFrete);
        EXPECT_DOUBLE_EQ(Romaneio("DATA_FECHAMENTO_FRETE"), -1);
    });
}

// Opening an unsealed load gives "Fechar Frete" only to a user with the
// freight-closing right, in automatic freight's modality 1 or in manual
// freight.
TEST_F(FreteAutomatico, FreightClosingNeedsTheRightAlsoOnAnOpenLoad) {
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_FECHAMENTO_FRETE_VENDA = 0 WHERE USERNAME = 'KORVA'");
    for (const char* automatico : {"1", "0"}) {
        SCOPED_TRACE(automatico);
        Exec(std::string("UPDATE KORVA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = ") + automatico);
        Abre([&](Detalhe& d) {
            EXPECT_EQ(d.btnEncerrar->Caption(), "&Fechar Romaneio");
            EXPECT_FALSE(d.b_FecharFrete->Enabled());
            erp.Ui().Click(d.b_FecharFrete);
            EXPECT_DOUBLE_EQ(Romaneio("DATA_FECHAMENTO_FRETE"), -1);
        });
    }
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_FECHAMENTO_FRETE_VENDA = 1 WHERE USERNAME = 'KORVA'");
    Abre([&](Detalhe& d) { EXPECT_TRUE(d.b_FecharFrete->Enabled()); });
}

// A user without update rights only sees the load: a plate he types into
// its header is not stored by showing the "Frete" tab, leaving the table
// value or entering the order grid, and the tab leaves the freight buttons
// grey, so no closing goes out under his name. With the right, the same
// paths store it and the tab gives him the buttons.
TEST_F(FreteRomaneio, WithoutUpdateRightsTheFreightPathsStoreNothing) {
    struct Caso {
        const char* nome;
        int automatico;  // the company's calcula_frete_automatico and the load's modality
        std::function<void(Detalhe&)> acao;
    };
    const Caso casos[] = {
        {"showing the Frete tab", 1, [&](Detalhe& d) { EXPECT_TRUE(erp.Ui().SelectPage(d.pgc_dados_gerais, d.TBS_frete)); }},
        {"leaving the table value", 0, [&](Detalhe& d) { DigitaValorTabela(d, 1000); }},
        {"entering the order grid", 0,
         [&](Detalhe& d) {
             EXPECT_TRUE(erp.Ui().SelectPage(d.PageControl1, d.TabSheet2));
             EXPECT_TRUE(erp.Ui().Focus(d.cxGrid1));
         }},
    };
    for (bool semDireito : {true, false})
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.nome) + (semDireito ? ", without update rights" : ", with them"));
            Exec("UPDATE KORVA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = " + N(c.automatico));
            Exec("UPDATE KORVA_VEN.ROMANEIO SET PLACA_VEICULO = NULL, VALOR_FRETE_TABELA = NULL, "
                 "DATA_FECHAMENTO_FRETE = NULL, USUARIO_FECHAMENTO_FRETE = NULL, CODIGO_MODALIDADE_FRETE = " +
                 N(c.automatico));
            erp.SetRights(false, semDireito, false);
            Abre([&](Detalhe& d) {
                EXPECT_TRUE(erp.Ui().Type(d.DBEdit1, "ABC1D23"));
                c.acao(d);
                const rtl::Variant placa = Scalar("SELECT PLACA_VEICULO FROM KORVA_VEN.ROMANEIO");
                EXPECT_EQ(placa.IsNullOrEmpty() ? "" : placa.AsString(), semDireito ? "" : "ABC1D23");
                if (!c.automatico) return;
                for (vcl::TSpeedButton* b : {d.b_CalcularFrete, d.b_FecharFrete, d.b_AlterarFrete})
                    EXPECT_EQ(b->Enabled(), !semDireito) << b->Name();
                if (!semDireito) erp.Ui().AnswerTo("Deseja fechar o cálculo do frete ?", vcl::mrYes);
                EXPECT_EQ(erp.Ui().Click(d.b_FecharFrete), !semDireito);
                EXPECT_EQ(Romaneio("DATA_FECHAMENTO_FRETE") > 0, !semDireito);
            });
        }
}

TEST_F(FreteAutomatico, AKgBandTableIsRefusedHere) {
    Exec("UPDATE KORVA_VEN.PRECO_FRETE_DESTINO_ITEM SET TIPO_VALOR = 'K'");
    Abre([&](Detalhe& d) {
        erp.Ui().AnswerTo("Deseja calcular o frete ?", vcl::mrYes);
        erp.Ui().AnswerTo("Tabela Preço Frete configurada como \"Faixa Kg\"", vcl::mrOk);
        erp.Ui().Click(d.b_CalcularFrete);
        EXPECT_DOUBLE_EQ(Pedido("VALOR_FRETE_PAGAR", 9101), -1);
    });
}

// The kg-band refusal looks only at the item of the load's own sector (55);
// the table shown prefers that item to one without sector.
TEST_F(FreteAutomatico, OnlyTheLoadsOwnSectorItemDecidesTheKgBandRefusal) {
    struct Caso {
        const char* Nome;
        const char* SetorItem;  // sector of item 61 (its fleet value 0,50)
        const char* TipoItem;
        const char* TipoGeral;  // a sector-less item 63, none when null
        bool Recusa;
        const char* TipoMostrado;
    } casos[] = {
        {"own sector in kg bands", "55", "K", nullptr, true, "K"},
        {"only a sector-less kg-band item", "NULL", "K", nullptr, false, "K"},
        {"own sector by weight beside a sector-less kg band", "55", "P", "K", false, "P"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Nome);
        Exec("DELETE FROM KORVA_VEN.PRECO_FRETE_DESTINO_ITEM WHERE ID_PRECO_FRETE_DESTINO_ITEM = 63");
        Exec(std::string("UPDATE KORVA_VEN.PRECO_FRETE_DESTINO_ITEM SET ID_SETOR_ENTREGA = ") + c.SetorItem +
             ", TIPO_VALOR = '" + c.TipoItem + "' WHERE ID_PRECO_FRETE_DESTINO_ITEM = 61");
        if (c.TipoGeral)
            Exec(std::string("INSERT INTO KORVA_VEN.PRECO_FRETE_DESTINO_ITEM (ID_PRECO_FRETE_DESTINO_ITEM, "
                             "ID_PRECO_FRETE_DESTINO, ID_SETOR_ENTREGA, TIPO_VALOR) VALUES (63, 60, NULL, '") +
                 c.TipoGeral + "')");
        erp.Ui().ClearLog();
        Abre([&](Detalhe& d) {
            EXPECT_EQ(d.Q_TabelaPreco->FieldByName("TIPO_VALOR").AsString(), c.TipoMostrado);
            CalculaRecusandoFaixaKg(d, c.Recusa);
        });
        EXPECT_EQ(erp.Ui().Shown("Faixa Kg"), c.Recusa);
        EXPECT_EQ(erp.Ui().Shown("Frete Calculado !"), !c.Recusa);
    }
}

// On a transshipment load the tab shows the transshipment calculation's
// table, but the kg-band refusal guards the calculation, which runs on the
// carrier's own calculation.
TEST_F(FreteAutomatico, TheKgBandRefusalFollowsTheCarriersOwnCalculationOnATransshipment) {
    Exec("INSERT INTO KORVA_VEN.PRECO_FRETE_DESTINO (ID_PRECO_FRETE_DESTINO, DESCRICAO) VALUES (65, 'TRANSBORDO')");
    Exec("INSERT INTO KORVA_VEN.PRECO_FRETE_DESTINO_ITEM (ID_PRECO_FRETE_DESTINO_ITEM, ID_PRECO_FRETE_DESTINO, "
         "ID_SETOR_ENTREGA, TIPO_VALOR) VALUES (66, 65, 55, 'P')");
    Exec("INSERT INTO KORVA_VEN.CALCULO_FRETE (ID_CALCULO_FRETE, DESCRICAO, TIPO_CALCULO, ID_PRECO_FRETE_DESTINO) "
         "VALUES (71, 'TRANSBORDO', 0, 65)");
    Exec("UPDATE KORVA_VEN.CALCULO_FRETE SET ID_CALCULO_TRANSBORDO = 71 WHERE ID_CALCULO_FRETE = 70");
    Exec("UPDATE KORVA_VEN.ROMANEIO SET POSSUI_ROMANEIO_TRANSBORDO = 1");
    struct Caso {
        const char* Nome;
        const char* TipoTransportadora;  // item 61 of the carrier's calculation
        const char* TipoTransbordo;      // item 66 of the transshipment calculation
        bool Recusa;
    } casos[] = {
        {"carrier by weight, transshipment in kg bands", "P", "K", false},
        {"carrier in kg bands, transshipment by weight", "K", "P", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Nome);
        Exec(std::string("UPDATE KORVA_VEN.PRECO_FRETE_DESTINO_ITEM SET TIPO_VALOR = '") + c.TipoTransportadora +
             "' WHERE ID_PRECO_FRETE_DESTINO_ITEM = 61");
        Exec(std::string("UPDATE KORVA_VEN.PRECO_FRETE_DESTINO_ITEM SET TIPO_VALOR = '") + c.TipoTransbordo +
             "' WHERE ID_PRECO_FRETE_DESTINO_ITEM = 66");
        erp.Ui().ClearLog();
        Abre([&](Detalhe& d) {
            EXPECT_EQ(d.Q_TabelaPreco->FieldByName("DESCRICAO_TABELA").AsString(), "65 - TRANSBORDO");
            EXPECT_EQ(d.Q_TabelaPreco->FieldByName("TIPO_VALOR").AsString(), c.TipoTransbordo);
            CalculaRecusandoFaixaKg(d, c.Recusa);
        });
        EXPECT_EQ(erp.Ui().Shown("Faixa Kg"), c.Recusa);
        EXPECT_EQ(erp.Ui().Shown("Frete Calculado !"), !c.Recusa);
    }
}

TEST_F(FreteAutomatico, ChangingNeedsALoginWithTheRightAndAJustification) {
    struct Caso {
        const char* Nome;
        int Conectou;
        const char* Usuario;
        bool Abre;
    } casos[] = {{"cancelled", 0, "KORVA", false}, {"no right", 1, "CONFERENTE", false}, {"supervisor", 1, "KORVA", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Nome);
        bool abriu = false;
        Abre([&](Detalhe& d) {
            erp.Ui().OnModal<TF_Login_Confirmacao>("TF_Login_Confirmacao", [&](TF_Login_Confirmacao& l) {
                l.conectou = c.Conectou;
                l.current_user = c.Usuario;
                l.SetModalResult(c.Conectou ? vcl::mrOk : vcl::mrCancel);
            });
            if (c.Conectou && !c.Abre) erp.Ui().AnswerTo("Usuário sem permissão para alterar o frete !", vcl::mrOk);
            if (c.Abre) {
                erp.Ui().OnModal<TF_Faturamento_Detalhe_Romaneio_Frete>(
                    "TF_Faturamento_Detalhe_Romaneio_Frete", [&](TF_Faturamento_Detalhe_Romaneio_Frete& v) {
                        abriu = true;
                        EXPECT_TRUE(F_Faturamento->GravandoFreteRomaneio);
                        EXPECT_FALSE(v.edtValorPedagio->ReadOnly);  // the carrier lets the toll change
                        EXPECT_TRUE(v.edtValorSeguro->ReadOnly);
                        // A short justification is refused by the save and the dialog stays.
                        erp.Ui().Act([&] {
                            v.MainTable->FieldByName("JUSTIFICATIVA_ALTERACAO_FRETE").SetAsString("curta");
                        });
                        erp.Ui().AnswerTo("É Necessário informar uma Justificativa maior que 15 caracteres", vcl::mrOk);
                        erp.Ui().Click(v.B_Grava);
                        EXPECT_TRUE(v.Showing());
                        erp.Ui().Act([&] {
                            v.MainTable->FieldByName("VALOR_FRETE_TABELA").SetAsFloat(0.75);
                            v.MainTable->FieldByName("JUSTIFICATIVA_ALTERACAO_FRETE")
                                .SetAsString("Frete combinado com a transportadora");
                        });
                        erp.Ui().Click(v.B_Grava);
                    });
            }
            EXPECT_TRUE(erp.Ui().SelectPage(d.pgc_dados_gerais, d.TBS_frete));
            EXPECT_TRUE(erp.Ui().Click(d.b_AlterarFrete));
            EXPECT_FALSE(F_Faturamento->GravandoFreteRomaneio);
            EXPECT_EQ(d.MainTable->State(), db::dsEdit);
        });
        EXPECT_EQ(abriu, c.Abre);
        if (c.Abre) {
            EXPECT_DOUBLE_EQ(Romaneio("VALOR_FRETE_TABELA"), 0.75);
            // A justified freight keeps its values when shown again.
            Abre([&](Detalhe& d) { EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_FRETE_TABELA").AsFloat(), 0.75); });
        }
    }
}

}  // namespace frete_test
