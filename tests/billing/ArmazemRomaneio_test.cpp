// A load shipped from an outside warehouse: the warehouse's reception file
// read by its layout, validated, applied to the orders and undone; and the
// ties of an export order's items to the remittance of the export lot.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "WorkspaceNoRomaneio.h"
#include "billing/U_Faturamento.h"
#include "billing/U_FaturamentoRemessaFormacaoLote.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/U_Faturamento_Detalhe_Romaneio_Remessa.h"
#include "db/Query.h"
#include "erpdb/ErpDb.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/NumEdit.h"
#include "oraemu/Engine.h"
#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace armazem_test {

using Detalhe = TF_Faturamento_Detalhe_Romaneio;
namespace fs = std::filesystem;

std::string Nr(double v) { return rtl::FloatToStr(v); }

// Load 7001 of company 1, shipped from warehouse 5 (its administrator is
// entity 4, supplier 40, which issued the return invoice 600, number 1234).
// Order 7101 asks 2 units of product 123, order 7102 3 units of product 45. The
// warehouse's layout: order 1-7, product 8-13, quantity 14-16, weight 17-24,
// bar code 25-34.
class ArmazemRomaneio : public testsupport::ErpTest {
protected:
    void SetUp() override {
        pasta = fs::temp_directory_path() / ("armazem_" + std::to_string(::getpid()));
        fs::create_directories(pasta);
        Exec("INSERT INTO KORVA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 55, 'BRASIL')");
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, ID_PAIS, CGC, UF, CEP) "
             "VALUES (1, 'FRIGORIFICO UM', 'FRIG', 1, '99.888.777/0001-66', 'PR', '80000-000')");
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO, TIPO_NOME_CLIENTE, "
             "VALIDAR_TIPO_FRETE_ROMANEIO, VERSAO_XML_NFE) VALUES (1, 0, 'R', 0, '4.00')");
        Exec("INSERT INTO KORVA.CONFIG_KORVA (FORMA_FATURAMENTO, MASCARA_CNPJ) VALUES ('P', '99.999.999/9999-99')");
        Exec("INSERT INTO KORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (9, 'SEM FRETE')");
        Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME) VALUES (90, 'OPERADOR', 'KORVA')");
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, ATIVA, CPF_CNPJ) "
             "VALUES (1, 701, 'CLIENTE UM', 'CLIENTE', 1, '11.222.333/0001-81')");
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, ID_ENTIDADE, CGC, CIDADE, UF, "
             "CEP) VALUES (1, 'CLIENTE UM LTDA', 'CLIENTE UM', 1, '11.222.333/0001-81', 'CURITIBA', 'PR', '81000-000')");
        Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO) "
             "VALUES (1, 'VENDA', 'V')");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
             "PESO_LIQUIDO, CODIGO_MATERIAL) VALUES (1, 123, 'PICANHA', 'KG', 1, 'M123')");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
             "PESO_LIQUIDO, CODIGO_MATERIAL) VALUES (2, 45, 'COSTELA', 'KG', 1, 'M45')");
        Exec("INSERT INTO KORVA_VEN.ARMAZEM_EXPORTACAO (ID_ARMAZEM_EXPORTACAO, NOME, ID_ENTIDADE, "
             "ID_LAYOUT_INTEGRACAO_RET_FAT) VALUES (5, 'ARMAZEM PORTO', 4, 8)");
        Exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) VALUES (40, 4)");
        Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, DATA_EMISSAO, "
             "CODIGO_FORNECEDOR) VALUES (600, 1234, TO_DATE('02/03/2026','DD/MM/YYYY'), 40)");
        Exec("INSERT INTO KORVA_VEN.LAYOUT_IMP (ID_LAYOUT_IMP, DESCRICAO) VALUES (8, 'RETORNO ARMAZEM')");
        Exec("INSERT INTO KORVA_VEN.LAYOUT_IMP_REGISTRO (ID_LAYOUT_IMP_REGISTRO, ID_LAYOUT_IMP) VALUES (80, 8)");
        const struct {
            const char* Nome;
            int Posicao, Tamanho;
        } campos[] = {{"SEQUENCIAL_PEDIDO", 1, 7}, {"CODIGO_PRODUTO", 8, 6}, {"QUANTIDADE", 14, 3},
                      {"PESO", 17, 8},             {"CODIGO_BARRA", 25, 10}};
        int id = 800;
        for (const auto& c : campos)
            Exec("INSERT INTO KORVA_VEN.LAYOUT_IMP_CAMPO (ID_LAYOUT_IMP_CAMPO, ID_LAYOUT_IMP_REGISTRO, NOME, "
                 "POSICAO_INICIAL, TAMANHO) VALUES (" + Nr(++id) + ", 80, '" + c.Nome + "', " + Nr(c.Posicao) +
                 ", " + Nr(c.Tamanho) + ")");
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
             "UF_PLACA, CODIGO_MODALIDADE_FRETE, LOCAL_EXPEDICAO, ID_ARMAZEM_EXPORTACAO, SEQUENCIAL_NOTA_ENTRADA) "
             "VALUES (7001, 1, TO_DATE('02/03/2026','DD/MM/YYYY'), TO_DATE('02/03/2026','DD/MM/YYYY'), 'A', 'PR', 9, "
             "'A', 5, 600)");
        Pedido(7101, 1, 2);
        Pedido(7102, 2, 3);
    }
    void TearDown() override {
        if (f) f->Free();
        std::error_code ec;
        fs::remove_all(pasta, ec);
        ErpTest::TearDown();
        erpdb::RegisterRoutines();
    }
    static void SetUpTestSuite() {
        master = testsupport::CriaBancoMaster("armazem");
    }
    static void TearDownTestSuite() { testsupport::ApagaBancoMaster(master); }

    // An order of the load with one item: by units ('U') or by kilograms ('P').
    void Pedido(int seq, int produto, double quantidade, const char* tipo = "U", int romaneio = 7001) {
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO) "
             "VALUES (" + Nr(seq) + ", " + Nr(seq) + ", 1, 1, 1, TO_DATE('02/03/2026','DD/MM/YYYY'), 'A', 0, " +
             Nr(romaneio) + ", " + Nr(seq - 7100) + ")");
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, "
             "EXPEDIDO, CANCELADO) VALUES (" + Nr(seq + 100) + ", " + Nr(seq) + ", " + Nr(produto) + ", " +
             Nr(quantidade) + ", " + Nr(quantidade) + ", " + Nr(quantidade) + ", 10, '" + tipo + "', 'B', 0, 0)");
    }
    // The detail on a load (7001 unless told) from the workspace's pending
    // loads, left without saving.
    void Abre(const std::function<void(Detalhe&)>& acao, int romaneio = 7001) {
        if (!ligado) erp.Engine().AttachMaster(master);
        ligado = true;
        billing_test::WorkspaceNoRomaneio(f, romaneio);
        AbreNoWorkspace(acao);
    }
    // The detail on the workspace's current load.
    void AbreNoWorkspace(const std::function<void(Detalhe&)>& acao) {
        f->cbPendentes->SetChecked(true);
        billing_test::DetalheSemGravar(erp.Ui(), f, acao);
    }
    double Valor(const std::string& sql) {
        rtl::Variant v = Scalar(sql);
        return v.IsNullOrEmpty() ? -1 : v.AsFloat();
    }
    // A line of the reception file, each field at its column.
    static std::string Linha(const std::string& pedido, const std::string& produto, const std::string& quantidade,
                             const std::string& peso, const std::string& barras) {
        std::string l(34, ' ');
        auto poe = [&](int de, const std::string& v) { l.replace(de - 1, v.size(), v); };
        poe(1, pedido);
        poe(8, produto);
        poe(14, quantidade);
        poe(17, peso);
        poe(25, barras);
        return l;
    }
    std::string Arquivo(const std::string& texto) {
        const fs::path p = pasta / "retorno.txt";
        std::ofstream(p, std::ios::binary) << texto;
        return p.string();
    }
    // Imports the file through the button and the file dialog.
    void Importa(Detalhe& d, const std::string& arquivo) {
        EXPECT_EQ(d.B_importar->Caption(), "&Importar");
        erp.Ui().AnswerFile(arquivo);
        Clica(d, d.B_importar);
    }
    // A button of the warehouse tab, as the user reaches it.
    void Clica(Detalhe& d, vcl::TControl* botao) {
        ASSERT_TRUE(d.TabExpedicaoArmazem->TabVisible());
        erp.Ui().SelectPage(d.PageControl1, d.TabExpedicaoArmazem);
        EXPECT_TRUE(erp.Ui().Click(botao));
    }

    TF_Faturamento* f = nullptr;
    bool ligado = false;
    fs::path pasta;
    static inline std::string master;
};

TEST_F(ArmazemRomaneio, AFileWithOnlyWarningsBecomesTheOrdersLotsAndIsUndoneWhole) {
    // Product 123 written with leading zeros; order 7102 short of one unit and
    // one box without bar code: warnings only.
    const std::string arquivo = Arquivo(Linha("7101", "000123", "1", "10.500", "B1") + "\r\n" +
                                        Linha("7101", "123", "1", "11.000", "B2") + "\r\n" +
                                        Linha("7102", "45", "2", "20.250", "") + "\r\n");
    Abre([&](Detalhe& d) {
        Importa(d, arquivo);
        EXPECT_EQ(d.B_importar->Caption(), "Desfazer &Importar");
        EXPECT_TRUE(d.TabInconsistencias->TabVisible());
        EXPECT_TRUE(d.B_Detalhes->Enabled());
        EXPECT_FALSE(d.SpeedButton1->Enabled());
        EXPECT_FALSE(d.DBEditNotaRetorno->Enabled());
        EXPECT_EQ(d.Q_Inconsistencias->RecordCount(), 2);
        EXPECT_TRUE(d.Q_InconsistenciasObrigatorias->IsEmpty());
        // The items' grid and totals were reopened with the shipped figures.
        ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(7201)));
        EXPECT_DOUBLE_EQ(d.Q_Item_Pedido->FieldByName("QUANTIDADE_PESO").AsFloat(), 21.5);
        EXPECT_DOUBLE_EQ(d.Q_TotalItem->FieldByName("QUANTIDADE_QUILOS").AsFloat(), 41.75);
        EXPECT_EQ(d.Q_TotalItem->FieldByName("QUANTIDADE_QUILOS").DisplayText(), "41,750");

        // The lots dialog: every box with the totals of all the load's lots
        // (41.75 kg in 1 + 1 + 2 units), the same on every order's rows.
        erp.Ui().OnModal<TF_Faturamento_Detalhe_Romaneio_Remessa>(
            "TF_Faturamento_Detalhe_Romaneio_Remessa", [&](TF_Faturamento_Detalhe_Romaneio_Remessa& r) {
                EXPECT_EQ(r.Caption(), "Detalhes Pedidos Remessa Armazenagem");
                db::TQuery& q = *r.Q_Item_Pedido_Lote;
                ASSERT_EQ(q.RecordCount(), 3);
                auto totais = [&] {
                    EXPECT_DOUBLE_EQ(q.FieldByName("PESO_TOTAL").AsFloat(), 41.75);
                    EXPECT_DOUBLE_EQ(q.FieldByName("QUANTIDADE_UNIDADE").AsFloat(), 4);
                    EXPECT_DOUBLE_EQ(q.FieldByName("MEDIA_PESO_UNIDADE").AsFloat(), 10.4375);
                };
                q.First();
                EXPECT_EQ(q.FieldByName("ID_LOTE").AsString(), "B2");  // newest lot first within the product
                EXPECT_EQ(q.FieldByName("DESC_PRODUTO").AsString(), "123 - PICANHA");
                totais();
                q.Last();
                EXPECT_DOUBLE_EQ(q.FieldByName("SEQUENCIAL_PEDIDO").AsFloat(), 7102);
                totais();
                erp.Ui().Click(r.B_Sair);
            });
        Clica(d, d.B_Detalhes);
    });
    EXPECT_TRUE(erp.Ui().Shown("Arquivo Importado com Sucesso! "));
    EXPECT_FALSE(erp.Ui().Shown("O Arquivo possui inconsistências"));
    EXPECT_FALSE(Scalar("SELECT ARQUIVO_IMPORTADO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7001").IsNull());
    // The work rows were this import's only: none is left for the next file.
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.TEMP_REMESSA_ARMAZENAGEM"), 0);
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = 7201"), 2);
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ROMANEIO_ARMAZEM = 7001"), 3);
    EXPECT_DOUBLE_EQ(Valor("SELECT QUANTIDADE_EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 7202"), 2);

    // Opening again shows the applied file; the undo clears it all.
    Abre([&](Detalhe& d) {
        EXPECT_EQ(d.B_importar->Caption(), "Desfazer &Importar");
        EXPECT_TRUE(d.TabInconsistencias->TabVisible());
        EXPECT_FALSE(d.B_Detalhes->Enabled());  // findings listed
        Clica(d, d.B_importar);
        EXPECT_EQ(d.B_importar->Caption(), "&Importar");
        EXPECT_FALSE(d.TabInconsistencias->TabVisible());
        EXPECT_TRUE(d.SpeedButton1->Enabled());
        EXPECT_DOUBLE_EQ(d.Q_TotalItem->FieldByName("QUANTIDADE_QUILOS").AsFloat(), 0);
    });
    EXPECT_TRUE(Scalar("SELECT ARQUIVO_IMPORTADO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7001").IsNull());
    for (const char* t : {"KORVA_VEN.ITEM_PEDIDO_LOTE", "KORVA_VEN.TEMP_REMESSA_ARMAZENAGEM",
                          "KORVA_VEN.ROMANEIO_DIVERGENCIA"})
        EXPECT_DOUBLE_EQ(Valor(std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
    EXPECT_DOUBLE_EQ(Valor("SELECT SUM(NVL(EXPEDIDO, 0)) FROM KORVA_VEN.ITEM_PEDIDO"), 0);
}

TEST_F(ArmazemRomaneio, MandatoryFindingsKeepTheFileButApplyNothing) {
    // An order of another load and more of product 45 than ordered.
    const std::string arquivo = Arquivo(Linha("7101", "123", "2", "20.000", "B1") + "\n" +
                                        Linha("9999", "123", "1", "1.000", "B2") + "\n" +
                                        Linha("7102", "45", "4", "40.000", "B3") + "\n");
    Abre([&](Detalhe& d) {
        Importa(d, arquivo);
        EXPECT_EQ(d.B_importar->Caption(), "Desfazer &Importar");
        EXPECT_TRUE(d.TabInconsistencias->TabVisible());
        EXPECT_FALSE(d.B_Detalhes->Enabled());
        EXPECT_FALSE(d.SpeedButton1->Enabled());
        EXPECT_EQ(d.Q_InconsistenciasObrigatorias->RecordCount(), 2);
    });
    EXPECT_TRUE(erp.Ui().Shown("O Arquivo possui inconsistências. Por favor, verifique! "));
    EXPECT_TRUE(erp.Ui().Shown("Arquivo Importado com Sucesso! "));
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE"), 0);
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO_DIVERGENCIA WHERE TIPO = 'O' "
                           "AND DESCRICAO LIKE '%9999%'"),
                     1);
    EXPECT_FALSE(Scalar("SELECT ARQUIVO_IMPORTADO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7001").IsNull());
}

TEST_F(ArmazemRomaneio, ABoxAlreadyShippedOnAnotherLiveLoadIsRefused) {
    // Load 7002, from the same warehouse with its own return invoice 601,
    // ships box B1 for its order 7103 through its own file.
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, DATA_EMISSAO, "
         "CODIGO_FORNECEDOR) VALUES (601, 1235, TO_DATE('02/03/2026','DD/MM/YYYY'), 40)");
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
         "UF_PLACA, CODIGO_MODALIDADE_FRETE, LOCAL_EXPEDICAO, ID_ARMAZEM_EXPORTACAO, SEQUENCIAL_NOTA_ENTRADA) "
         "VALUES (7002, 1, TO_DATE('02/03/2026','DD/MM/YYYY'), TO_DATE('02/03/2026','DD/MM/YYYY'), 'A', 'PR', 9, "
         "'A', 5, 601)");
    Pedido(7103, 1, 1, "U", 7002);
    const std::string outro = Arquivo(Linha("7103", "123", "1", "10.000", "B1") + "\n");
    Abre([&](Detalhe& d) { Importa(d, outro); }, 7002);
    ASSERT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ROMANEIO_ARMAZEM = 7002"), 1);

    // Load 7001's file lists the same box: refused, nothing applied.
    const std::string arquivo = Arquivo(Linha("7101", "123", "2", "20.000", "B1") + "\n" +
                                        Linha("7102", "45", "3", "30.000", "B3") + "\n");
    erp.Ui().ClearLog();
    Abre([&](Detalhe& d) {
        Importa(d, arquivo);
        EXPECT_FALSE(d.B_Detalhes->Enabled());
        EXPECT_EQ(d.Q_InconsistenciasObrigatorias->RecordCount(), 1);
    });
    EXPECT_TRUE(erp.Ui().Shown("O Arquivo possui inconsistências. Por favor, verifique! "));
    std::vector<std::string> achados;
    for (const auto& l : Rows("SELECT TIPO || ' ' || DESCRICAO FROM KORVA_VEN.ROMANEIO_DIVERGENCIA "
                              "WHERE SEQUENCIAL_ROMANEIO = 7001 ORDER BY ID_ROMANEIO_DIVERGENCIA"))
        achados.push_back(l[0].AsString());
    EXPECT_EQ(achados, std::vector<std::string>{"O Linha 1: Código de barras B1 já expedido no romaneio 7002."});
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ROMANEIO_ARMAZEM = 7001"), 0);
    EXPECT_DOUBLE_EQ(Valor("SELECT NVL(QUANTIDADE_EXPEDIDO, 0) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 7201"),
                     0);

    // Once order 7103 is refused or cancelled its box ships no more: the file,
    // undone and imported again, is applied each time.
    for (const char* situacao : {"R", "C"}) {
        SCOPED_TRACE(situacao);
        Exec(std::string("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = '") + situacao + "' WHERE SEQUENCIAL_PEDIDO = 7103");
        erp.Ui().ClearLog();
        Abre([&](Detalhe& d) {
            Clica(d, d.B_importar);
            Importa(d, arquivo);
            EXPECT_TRUE(d.Q_InconsistenciasObrigatorias->IsEmpty());
            EXPECT_TRUE(d.B_Detalhes->Enabled());
        });
        EXPECT_FALSE(erp.Ui().Shown("O Arquivo possui inconsistências"));
        EXPECT_DOUBLE_EQ(
            Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ROMANEIO_ARMAZEM = 7001"), 2);
        EXPECT_DOUBLE_EQ(Valor("SELECT QUANTIDADE_EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 7201"),
                         2);
    }
}

TEST_F(ArmazemRomaneio, TheTotalsWeighAWeightItemAndCountAUnitItem) {
    // Order 7103 asks 540 kg of product 123: thirty boxes of 18 kg answer it
    // by weight; order 7101's units are one short. Order 7102 written with
    // leading zeros is still the load's order found in the file.
    Pedido(7103, 1, 540, "P");
    std::string texto =
        Linha("7101", "123", "1", "10.000", "B1") + "\n" + Linha("0007102", "45", "3", "30.000", "B2") + "\n";
    for (int i = 1; i <= 30; ++i) texto += Linha("7103", "123", "1", "18.000", "C" + Nr(i)) + "\n";
    const std::string arquivo = Arquivo(texto);
    Abre([&](Detalhe& d) { Importa(d, arquivo); });
    EXPECT_FALSE(erp.Ui().Shown("O Arquivo possui inconsistências"));
    std::vector<std::string> achados;
    for (const auto& l : Rows("SELECT DESCRICAO FROM KORVA_VEN.ROMANEIO_DIVERGENCIA ORDER BY ID_ROMANEIO_DIVERGENCIA"))
        achados.push_back(l[0].AsString());
    EXPECT_EQ(achados, std::vector<std::string>{
                           "Pedido 7101 Produto 123: quantidade do arquivo (1) menor que a do pedido (2)."});
    EXPECT_DOUBLE_EQ(Valor("SELECT QUANTIDADE_PESO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 7203"), 540);
    EXPECT_DOUBLE_EQ(Valor("SELECT QUANTIDADE_EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 7202"), 3);
}

TEST_F(ArmazemRomaneio, ALayoutWithoutQuantityCountsOneUnitALine) {
    Exec("DELETE FROM KORVA_VEN.LAYOUT_IMP_CAMPO WHERE NOME = 'QUANTIDADE'");
    const std::string arquivo = Arquivo(Linha("7101", "123", "9", "10.000", "B1") + "\n" +
                                        Linha("7101", "123", "9", "10.000", "B2") + "\n" +
                                        Linha("7102", "45", "9", "5.000", "B3") + "\n");
    Abre([&](Detalhe& d) { Importa(d, arquivo); });
    EXPECT_DOUBLE_EQ(Valor("SELECT SUM(QUANTIDADE) FROM KORVA_VEN.ITEM_PEDIDO_LOTE"), 3);
    EXPECT_DOUBLE_EQ(Valor("SELECT QUANTIDADE_EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 7201"), 2);
}

TEST_F(ArmazemRomaneio, ALayoutWithoutWeightGivesTheDatabaseNoWeight) {
    Exec("DELETE FROM KORVA_VEN.LAYOUT_IMP_CAMPO WHERE NOME = 'PESO'");
    // What the validation hears of the weight: p_peso of each line, and
    // p_quantidade_peso and p_peso_nota of each order and product's totals.
    std::vector<rtl::Variant> pesos;
    const oraemu::RoutineFn valida = oraemu::FindRoutine("KORVA_VEN.PKG_ROMANEIO.VALIDA_ARQUIVO_REMESSA")->Fn;
    oraemu::RegisterRoutine("KORVA_VEN.PKG_ROMANEIO.VALIDA_ARQUIVO_REMESSA", oraemu::RoutineKind::Procedure,
                            [&](oraemu::Engine& e, oraemu::RoutineArgs& a) {
                                if (a[12].Value.AsFloat() == 1) {
                                    pesos.push_back(a[9].Value);
                                    pesos.push_back(a[11].Value);
                                } else {
                                    pesos.push_back(a[5].Value);
                                }
                                return valida(e, a);
                            });
    const std::string arquivo = Arquivo(Linha("7101", "123", "1", "10.000", "B1") + "\n" +
                                        Linha("7101", "123", "1", "10.000", "B2") + "\n" +
                                        Linha("7102", "45", "3", "5.000", "B3") + "\n");
    Abre([&](Detalhe& d) { Importa(d, arquivo); });
    EXPECT_TRUE(erp.Ui().Shown("Arquivo Importado com Sucesso! "));
    ASSERT_EQ(pesos.size(), 7u);  // three lines, two order and product totals
    for (size_t i = 0; i < pesos.size(); ++i) EXPECT_TRUE(pesos[i].IsNull()) << i << ": " << rtl::VarToStr(pesos[i]);
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ROMANEIO_ARMAZEM = 7001"), 3);
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE PESO IS NOT NULL"), 0);
}

TEST_F(ArmazemRomaneio, AnUnreadableOrderRollsTheWholeRunBack) {
    const std::string arquivo =
        Arquivo(Linha("7101", "123", "1", "10.000", "B1") + "\n" + Linha("71X1", "123", "1", "1.000", "B2") + "\n");
    Abre([&](Detalhe& d) {
        Importa(d, arquivo);
        // The button offers the undo of whatever the database may still hold.
        EXPECT_EQ(d.B_importar->Caption(), "Desfazer &Importar");
        EXPECT_FALSE(d.B_Detalhes->Enabled());
        EXPECT_EQ(rtl::FormatSettings.DecimalSeparator, ',');
    });
    EXPECT_FALSE(erp.Ui().Shown("Arquivo Importado com Sucesso! "));
    // The clerk is told the file, the line and the field.
    EXPECT_TRUE(erp.Ui().Shown("Arquivo retorno.txt, linha 2, SEQUENCIAL_PEDIDO: '71X1'"));
    EXPECT_TRUE(Scalar("SELECT ARQUIVO_IMPORTADO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7001").IsNull());
    for (const char* t : {"KORVA_VEN.TEMP_REMESSA_ARMAZENAGEM", "KORVA_VEN.ROMANEIO_DIVERGENCIA"})
        EXPECT_DOUBLE_EQ(Valor(std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
}

TEST_F(ArmazemRomaneio, TheImportNeedsTheReturnInvoiceAndTheWarehouseLayout) {
    const std::string arquivo = Arquivo(Linha("7101", "123", "1", "10.000", "B1") + "\n");
    Exec("UPDATE KORVA_VEN.ROMANEIO SET SEQUENCIAL_NOTA_ENTRADA = NULL");
    Abre([&](Detalhe& d) {
        Clica(d, d.B_importar);
    });
    EXPECT_TRUE(erp.Ui().Shown("É necessário informar a Nota de Retorno! "));
    Exec("UPDATE KORVA_VEN.ROMANEIO SET SEQUENCIAL_NOTA_ENTRADA = 600");
    Exec("UPDATE KORVA_VEN.ARMAZEM_EXPORTACAO SET ID_LAYOUT_INTEGRACAO_RET_FAT = 99");
    Abre([&](Detalhe& d) { Clica(d, d.B_importar); });
    EXPECT_TRUE(erp.Ui().Shown("É necessário Configurar o Layout Arquivo Retorno Recepção Física no Cadastro do Armazém ! "));
    EXPECT_TRUE(Scalar("SELECT ARQUIVO_IMPORTADO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7001").IsNull());
}

// Order 7101 of the load becomes an export order; order 7102 leaves the load.
// The remittance invoice 900 (number 555, authorised, CFOP 5501 of lot
// formation) sent 100 of material M123; order 7300's item already exported 30
// of it and cancelled order 7301's item 50, which counts no more.
class FormacaoLote : public ArmazemRomaneio {
protected:
    void SetUp() override {
        ArmazemRomaneio::SetUp();
        Exec("UPDATE KORVA_VEN.ROMANEIO SET LOCAL_EXPEDICAO = 'F'");
        Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO, "
             "VENDA_EXPORTACAO_LOTE) VALUES (2, 'EXPORTACAO LOTE', 'V', 1)");
        Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 2 WHERE SEQUENCIAL_PEDIDO = 7101");
        Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO = 7102");
        Exec("INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, DESCRICAO, "
             "REMESSA_FORMACAO_LOTE) VALUES (5501, 'S', 'REMESSA FORMACAO LOTE', 1)");
        Remessa(900, 1, 555, "01/03/2026", "ARMAZEM PORTO", 100, 950);
        for (const auto& [pedido, situacao, quantidade] :
             {std::tuple{7300, "A", 30}, std::tuple{7301, "C", 50}}) {
            Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                 "SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO) VALUES (" + Nr(pedido) + ", 1, 1, 2, '" + situacao + "')");
            Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                 "QUANTIDADE) VALUES (" + Nr(pedido + 100) + ", " + Nr(pedido) + ", 1, 40)");
            Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, "
                 "CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE, SEQUENCIAL_NOTA_SAIDA) VALUES (" +
                 Nr(pedido - 7000) + ", " + Nr(pedido + 100) + ", 'M123', " + Nr(quantidade) + ", 'RE-0', 950)");
        }
        vcl::CreateForm<TF_PesquisaGlobal5>(nullptr, F_PesquisaGlobal5);
    }
    // An authorised lot-formation remittance NF-e `id` of the company, item
    // id + 1 of `quantidade` of material M123, and its outbound invoice.
    void Remessa(int id, int empresa, int numero, const char* emissao, const char* destinatario, int quantidade,
                 int notaSaida) {
        Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, ESPECIE, "
             "SITUACAO, DATA_EMISSAO, NOME_DEST) VALUES (" + Nr(id) + ", " + Nr(empresa) + ", " + Nr(numero) +
             ", '1', 'NFE', 'A', TO_DATE('" + emissao + "','DD/MM/YYYY'), '" + destinatario + "')");
        Exec("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, SEQUENCIAL_PRODUTO, CFOP, QUANTIDADE) "
             "VALUES (" + Nr(id + 1) + ", " + Nr(id) + ", 1, '5501', " + Nr(quantidade) + ")");
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL) VALUES (" +
             Nr(notaSaida) + ", " + Nr(empresa) + ", " + Nr(id) + ")");
    }
    void TearDown() override {
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal5);
        ArmazemRomaneio::TearDown();
    }
    // The invoice lookup, answered with the invoice of that key.
    void EscolheNota(TF_FaturamentoRemessaFormacaoLote& l, double chave) {
        erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
            p.Query->First();
            while (!p.Query->Eof() && p.Query->Fields(0).AsFloat() != chave) p.Query->Next();
            ASSERT_FALSE(p.Query->Eof()) << chave;
            erp.Ui().Click(p.B_OK);
        });
        erp.Ui().Click(l.btnNFeLote);
    }
    // The dialog through the tab's insert button.
    void Insere(Detalhe& d, const std::function<void(TF_FaturamentoRemessaFormacaoLote&)>& acao) {
        erp.Ui().OnModal<TF_FaturamentoRemessaFormacaoLote>(
            "TF_FaturamentoRemessaFormacaoLote", [&](TF_FaturamentoRemessaFormacaoLote& l) {
                acao(l);
                if (l.Showing()) erp.Ui().Click(l.B_Sair);
            });
        erp.Ui().SelectPage(d.PageControl1, d.tabRemessaFormacaoLote);
        EXPECT_TRUE(erp.Ui().Click(d.btnInserirRemessaFormacaoLote));
    }
    // The invoice typed by its number and the RE typed, as the user does.
    void NotaERe(TF_FaturamentoRemessaFormacaoLote& l, const char* re) {
        Digita(l.edtNFeLote, "555");
        erp.Ui().Focus(l.edtPedido);
        Digita(l.edtNumeroRE, re);
        erp.Ui().Focus(l.edtNFeLote);
    }
    // The edit's text replaced by what the user types.
    void Digita(vcl::TCustomEdit* e, const char* texto) {
        erp.Ui().Focus(e);
        erp.Ui().Act([e] { e->SetText(""); });
        erp.Ui().Type(e, texto);
    }
    // The ties of order 7101's item, each as remittance/quantity.
    std::vector<std::string> LacosDoItem() {
        std::vector<std::string> v;
        for (const auto& r : Rows("SELECT SEQUENCIAL_NOTA_SAIDA, QUANTIDADE_EXPORTADA FROM "
                                  "KORVA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = 7201"))
            v.push_back(Nr(r[0].AsFloat()) + "/" + Nr(r[1].AsFloat()));
        return v;
    }
    void Exporta(TF_FaturamentoRemessaFormacaoLote& l, double quantidade) {
        erp.Ui().Act([&] {
            l.Q_Itens->First();
            l.Q_Itens->Edit();
            l.Q_Itens->FieldByName("QTDE_EXPORTADA").SetAsFloat(quantidade);
            l.Q_Itens->Post();
        });
    }
};

TEST_F(FormacaoLote, TiesReplaceTheOrderItemsOwnAndLeaveOtherOrdersTiesInTheBalance) {
    Abre([&](Detalhe& d) {
        ASSERT_TRUE(d.tabRemessaFormacaoLote->TabVisible());
        EXPECT_TRUE(d.Q_ItemPedidoExportacao->IsEmpty());
        Insere(d, [&](TF_FaturamentoRemessaFormacaoLote& l) {
            // The load's only order comes filled in.
            EXPECT_DOUBLE_EQ(double(l.edtPedido->Value()), 7101);
            EXPECT_EQ(l.txtPedido->Caption(), "CLIENTE UM");
            EXPECT_FALSE(l.edtNumeroRE->Enabled());
            NotaERe(l, "RE-1");
            ASSERT_TRUE(l.Q_Itens->Active());
            ASSERT_EQ(l.Q_Itens->RecordCount(), 1);
            EXPECT_EQ(l.txtNFeLote->Caption(), "ARMAZEM PORTO");
            // By the typed number: the order item's quantity on the balance left.
            EXPECT_DOUBLE_EQ(l.Q_Itens->FieldByName("SALDO_REMESSA").AsFloat(), 70);
            EXPECT_DOUBLE_EQ(l.Q_Itens->FieldByName("QTDE_EXPORTADA").AsFloat(), 2);
            EXPECT_EQ(l.Q_Itens->FieldByName("NUMERO_RE").AsString(), "RE-1");
            Exporta(l, 71);
            EXPECT_TRUE(erp.Ui().Shown("Atenção! A Qtde Exportada deve ser menor ou igual a Qtde Lote."));
            EXPECT_DOUBLE_EQ(l.Q_Itens->FieldByName("QTDE_EXPORTADA").AsFloat(), 2);
            erp.Ui().Click(l.B_Confirmar);
            EXPECT_FALSE(l.Showing());
        });
        ASSERT_EQ(d.Q_ItemPedidoExportacao->RecordCount(), 1);
        EXPECT_DOUBLE_EQ(d.Q_ItemPedidoExportacao->FieldByName("QUANTIDADE_ENVIADA").AsFloat(), 70);
        EXPECT_EQ(d.Q_ItemPedidoExportacao->FieldByName("GRUPO_2_NOTA").AsString(),
                  "Formação Lote  - 555 - Série: 1 - Emissão: 01/03/2026 -  Cliente:ARMAZEM PORTO");
        // Again for the chosen invoice: its balance is offered and the tie replaced.
        Insere(d, [&](TF_FaturamentoRemessaFormacaoLote& l) {
            erp.Ui().Act([&] {
                l.FIDNotaFiscal = 900;
                l.edtNFeLoteExit(l.edtNFeLote);
            });
            ASSERT_EQ(l.Q_Itens->RecordCount(), 1);
            EXPECT_DOUBLE_EQ(l.Q_Itens->FieldByName("QTDE_EXPORTADA").AsFloat(), 70);
            EXPECT_DOUBLE_EQ(double(l.edtNFeLote->Value()), 555);
            Digita(l.edtNumeroRE, "RE-2");
            erp.Ui().Focus(l.edtPedido);
            Exporta(l, 0);
            erp.Ui().Click(l.B_Confirmar);
            EXPECT_FALSE(l.Showing());
        });

    });
    auto lacos = Rows("SELECT SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_EXPORTADA, NUMERO_RE, CODIGO_MATERIAL "
                      "FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO ORDER BY SEQUENCIAL_ITEM_PEDIDO");
    ASSERT_EQ(lacos.size(), 3u);
    EXPECT_DOUBLE_EQ(lacos[0][0].AsFloat(), 7201);
    EXPECT_DOUBLE_EQ(lacos[0][1].AsFloat(), 0);  // a quantity of 0 is a tie too
    EXPECT_EQ(lacos[0][2].AsString(), "RE-2");
    EXPECT_EQ(lacos[0][3].AsString(), "M123");
    EXPECT_DOUBLE_EQ(lacos[1][1].AsFloat(), 30);  // the other orders' ties stay
    EXPECT_DOUBLE_EQ(lacos[2][1].AsFloat(), 50);

    // The tab deletes a tie after the confirmation.
    Abre([&](Detalhe& d) {
        ASSERT_EQ(d.Q_ItemPedidoExportacao->RecordCount(), 1);
        erp.Ui().SelectPage(d.PageControl1, d.tabRemessaFormacaoLote);
        erp.Ui().AnswerTo("Deseja excluir o registro?", vcl::mrYes);
        erp.Ui().Click(d.btnExcluirRemessaFormacaoLote);
        EXPECT_TRUE(d.Q_ItemPedidoExportacao->IsEmpty());
    });
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = 7201"), 0);
}

TEST_F(FormacaoLote, AnotherInvoiceChosenOrTypedIsTheOnlyOneSearchedAndTied) {
    // A second remittance: invoice 910, number 777, 40 of material M123.
    Remessa(910, 1, 777, "02/03/2026", "ARMAZEM SANTOS", 40, 960);
    const struct {
        const char* Caso;
        bool Digitada;   // the second invoice typed by its number, else chosen in the lookup
        double Exportada;  // what the search offers: the balance by the choice, the order's by the number
    } casos[] = {{"lookup after lookup", false, 40}, {"number after lookup", true, 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Caso);
        Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = 7201");
        Abre([&](Detalhe& d) {
            Insere(d, [&](TF_FaturamentoRemessaFormacaoLote& l) {
                EscolheNota(l, 900);
                ASSERT_EQ(l.Q_Itens->RecordCount(), 1);
                EXPECT_DOUBLE_EQ(double(l.edtNFeLote->Value()), 555);
                if (c.Digitada) {
                    Digita(l.edtNFeLote, "777");
                    erp.Ui().Focus(l.edtPedido);
                } else {
                    EscolheNota(l, 910);
                }
                ASSERT_EQ(l.Q_Itens->RecordCount(), 1);
                EXPECT_DOUBLE_EQ(l.Q_Itens->FieldByName("ID_NOTA_FISCAL").AsFloat(), 910);
                EXPECT_DOUBLE_EQ(l.Q_Itens->FieldByName("QTDE_EXPORTADA").AsFloat(), c.Exportada);
                EXPECT_DOUBLE_EQ(double(l.edtNFeLote->Value()), 777);
                EXPECT_EQ(l.txtNFeLote->Caption(), "ARMAZEM SANTOS");
                Digita(l.edtNumeroRE, "RE-7");
                erp.Ui().Focus(l.edtPedido);
                erp.Ui().Click(l.B_Confirmar);
                EXPECT_FALSE(l.Showing());
            });
        });
        EXPECT_EQ(LacosDoItem(), std::vector<std::string>{"960/" + Nr(c.Exportada)});
    }
}

// Company 2 issued its own remittance 555 (invoice 920, newer, 500 of
// material M123): company 1's export order sees, types, chooses and ties
// only company 1's remittance.
TEST_F(FormacaoLote, OnlyTheExportersOwnRemittanceIsOfferedSearchedAndTied) {
    Remessa(920, 2, 555, "02/03/2026", "ARMAZEM OUTRA EMPRESA", 500, 970);
    Abre([&](Detalhe& d) {
        Insere(d, [&](TF_FaturamentoRemessaFormacaoLote& l) {
            // F3 lists company 1's remittance alone.
            std::vector<double> listadas;
            erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
                for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) listadas.push_back(p.Query->Fields(0).AsFloat());
                erp.Ui().Click(p.B_Cancela);
            });
            erp.Ui().Click(l.btnNFeLote);
            EXPECT_EQ(listadas, std::vector<double>{900});
            // Company 2's invoice by its key is no remittance of this order.
            erp.Ui().ClearLog();
            erp.Ui().Act([&] {
                l.FIDNotaFiscal = 920;
                l.edtNFeLoteExit(l.edtNFeLote);
            });
            EXPECT_TRUE(erp.Ui().Shown("Atenção! NFe Lote não localizada ou não possuem Qtde a Serem Exportada."));
        });
        // The typed number finds company 1's 555 only, and is what is tied.
        Insere(d, [&](TF_FaturamentoRemessaFormacaoLote& l) {
            NotaERe(l, "RE-1");
            ASSERT_EQ(l.Q_Itens->RecordCount(), 1);
            EXPECT_DOUBLE_EQ(l.Q_Itens->FieldByName("ID_NOTA_FISCAL").AsFloat(), 900);
            EXPECT_DOUBLE_EQ(l.Q_Itens->FieldByName("SALDO_REMESSA").AsFloat(), 70);
            EXPECT_EQ(l.txtNFeLote->Caption(), "ARMAZEM PORTO");
            erp.Ui().Click(l.B_Confirmar);
            EXPECT_FALSE(l.Showing());
        });
    });
    EXPECT_EQ(LacosDoItem(), std::vector<std::string>{"950/2"});
}

TEST_F(FormacaoLote, TheDialogRefusesWhatItCannotTie) {
    Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 7001 WHERE SEQUENCIAL_PEDIDO = 7102");
    Abre([&](Detalhe& d) {
        Insere(d, [&](TF_FaturamentoRemessaFormacaoLote& l) {
            EXPECT_DOUBLE_EQ(double(l.edtPedido->Value()), 0);  // two orders: none chosen
            erp.Ui().Click(l.B_Confirmar);
            EXPECT_TRUE(erp.Ui().Shown("É obrigatório informar o Pedido."));
            // Not an export order.
            Digita(l.edtPedido, "7102");
            erp.Ui().Focus(l.edtNFeLote);
            EXPECT_TRUE(erp.Ui().Shown("Atenção! Pedido não localizado. Por favor verifique! "));
            Digita(l.edtPedido, "7101");
            erp.Ui().Focus(l.edtNFeLote);
            EXPECT_EQ(l.txtPedido->Caption(), "CLIENTE UM");
            Digita(l.edtNFeLote, "556");
            erp.Ui().Focus(l.edtPedido);
            EXPECT_TRUE(erp.Ui().Shown("Atenção! NFe Lote não localizada ou não possuem Qtde a Serem Exportada."));
            NotaERe(l, "");
            erp.Ui().Click(l.B_Confirmar);
            EXPECT_TRUE(erp.Ui().Shown("É obrigatório informar o Número RE."));
            // A cleared RE on a row is refused; blanks pass.
            erp.Ui().Act([&] {
                l.Q_Itens->Edit();
                l.Q_Itens->FieldByName("NUMERO_RE").SetAsString("");
                l.Q_Itens->Post();
            });
            EXPECT_TRUE(erp.Ui().Shown("Atenção! É obrigatório informar o Número RE. Por favor verifique! "));
            EXPECT_EQ(rtl::Trim(l.Q_Itens->FieldByName("NUMERO_RE").AsString()), "");
            EXPECT_FALSE(l.Q_Itens->FieldByName("NUMERO_RE").AsString().empty());
            // Another order that is no export order of the load, over the found invoice: the order's message.
            erp.Ui().ClearLog();
            Digita(l.edtPedido, "7102");
            erp.Ui().Focus(l.edtNFeLote);
            EXPECT_TRUE(erp.Ui().Shown("Atenção! Pedido não localizado. Por favor verifique! "));
        });
    });
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO"), 2);
}

TEST_F(FormacaoLote, RowsNeverEditedAreHeldToTheBalanceAtConfirmation) {
    // The remittance also sent 10 of material M45; order 7101 asks 15 of it,
    // more than that balance.
    Exec("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, SEQUENCIAL_PRODUTO, CFOP, QUANTIDADE) "
         "VALUES (902, 900, 2, '5501', 10)");
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
         "QUANTIDADE) VALUES (7203, 7101, 2, 15)");
    Abre([&](Detalhe& d) {
        Insere(d, [&](TF_FaturamentoRemessaFormacaoLote& l) {
            // The typed number offers the order's 15; leaving the RE refuses that row.
            NotaERe(l, "RE-1");
            ASSERT_EQ(l.Q_Itens->RecordCount(), 2);
            EXPECT_TRUE(erp.Ui().Shown("Atenção! A Qtde Exportada deve ser menor ou igual a Qtde Lote."));
            erp.Ui().ClearLog();
            erp.Ui().Click(l.B_Confirmar);
            EXPECT_TRUE(erp.Ui().Shown("Atenção! A Qtde Exportada deve ser menor ou igual a Qtde Lote. Por favor "
                                       "verifique! "));
            ASSERT_TRUE(l.Showing());
            EXPECT_DOUBLE_EQ(l.Q_Itens->FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat(), 7203);
            EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO"), 2);
            // Brought within the balance and the RE left again, both rows are tied.
            erp.Ui().Act([&] {
                l.Q_Itens->Edit();
                l.Q_Itens->FieldByName("QTDE_EXPORTADA").SetAsFloat(10);
                l.Q_Itens->Post();
            });
            erp.Ui().Focus(l.edtNumeroRE);
            erp.Ui().Focus(l.edtPedido);
            erp.Ui().Click(l.B_Confirmar);
            EXPECT_FALSE(l.Showing());
        });
    });
    auto lacos = Rows("SELECT SEQUENCIAL_ITEM_PEDIDO, CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE "
                      "FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO IN (7201, 7203) "
                      "ORDER BY SEQUENCIAL_ITEM_PEDIDO");
    ASSERT_EQ(lacos.size(), 2u);
    EXPECT_EQ(lacos[0][1].AsString(), "M123");
    EXPECT_DOUBLE_EQ(lacos[0][2].AsFloat(), 2);
    EXPECT_EQ(lacos[0][3].AsString(), "RE-1");
    EXPECT_EQ(lacos[1][1].AsString(), "M45");
    EXPECT_DOUBLE_EQ(lacos[1][2].AsFloat(), 10);
    EXPECT_EQ(lacos[1][3].AsString(), "RE-1");
}

// "&Ok" takes no focus: what was typed in the edit still focused counts as if
// the clerk had tabbed out. Order 7102 is a second export order of the load,
// of material M45 alone; remittance 556 (invoice 910) sent 40 of M123.
TEST_F(FormacaoLote, OkTakesWhatWasTypedInTheEditStillFocused) {
    Remessa(910, 1, 556, "02/03/2026", "ARMAZEM SANTOS", 40, 960);
    Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 7001, SEQUENCIAL_CATEGORIA_PEDIDO = 2 "
         "WHERE SEQUENCIAL_PEDIDO = 7102");
    using Dialogo = TF_FaturamentoRemessaFormacaoLote;
    const struct {
        const char* Caso;
        std::function<void(Dialogo&)> Digitacao;  // after the RE, with no focus moved afterwards
        std::vector<std::string> Lacos;           // remittance/quantity/RE; none when refused
    } casos[] = {
        {"the RE", [](Dialogo&) {}, {"950/70/RE-1"}},
        {"another invoice's number",
         [&](Dialogo& l) {
             erp.Ui().Focus(l.edtPedido);
             Digita(l.edtNFeLote, "556");
         },
         {"960/2/RE-1"}},
        {"another order", [&](Dialogo& l) { Digita(l.edtPedido, "7102"); }, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Caso);
        Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO IN (7201, 7202)");
        Abre([&](Detalhe& d) {
            Insere(d, [&](Dialogo& l) {
                Digita(l.edtPedido, "7101");
                erp.Ui().Focus(l.edtNFeLote);
                EscolheNota(l, 900);
                ASSERT_EQ(l.Q_Itens->RecordCount(), 1);
                EXPECT_EQ(rtl::Trim(l.Q_Itens->FieldByName("NUMERO_RE").AsString()), "");
                Digita(l.edtNumeroRE, "RE-1");
                c.Digitacao(l);
                erp.Ui().ClearLog();
                erp.Ui().Click(l.B_Confirmar);
                EXPECT_EQ(l.Showing(), c.Lacos.empty());
                if (c.Lacos.empty()) {
                    // The new order resets the invoice, which has nothing of its material.
                    EXPECT_TRUE(erp.Ui().Shown("Atenção! NFe Lote não localizada ou não possuem Qtde a Serem "
                                               "Exportada."));
                    EXPECT_DOUBLE_EQ(double(l.edtNFeLote->Value()), 0);
                }
            });
        });
        std::vector<std::string> lacos;
        for (const auto& r : Rows("SELECT SEQUENCIAL_NOTA_SAIDA, QUANTIDADE_EXPORTADA, NUMERO_RE FROM "
                                  "KORVA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO IN (7201, 7202)"))
            lacos.push_back(Nr(r[0].AsFloat()) + "/" + Nr(r[1].AsFloat()) + "/" + r[2].AsString());
        EXPECT_EQ(lacos, c.Lacos);
    }
}

// ---- the demo's loads --------------------------------------------------------------------------

class DemoArmazem : public ArmazemRomaneio {
protected:
    void SetUp() override { erp.LoadDemo(); }
    // The workspace over today's loads, standing on one.
    void AbreHoje(double romaneio, const std::function<void(Detalhe&)>& acao) {
        if (!ligado) erp.Engine().AttachMaster(master);
        ligado = true;
        if (!f) {
            vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
            f = F_Faturamento;
        }
        db::TQuery* q = f->Q_Romaneio;
        q->Close();
        q->ParamByName("DATA_INICIAL").SetAsDateTime(rtl::Date() - 1);
        q->ParamByName("DATA_FINAL").SetAsDateTime(rtl::Date() + 1);
        q->ParamByName("CODIGO_EMPRESA").SetAsFloat(0);
        for (const char* p : {"PENDENTES", "APTOS", "FATURADOS", "AURORIZADOS"}) q->ParamByName(p).SetAsInteger(1);
        q->Open();
        ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(romaneio)));
        AbreNoWorkspace(acao);
    }
};

TEST_F(DemoArmazem, TheWarehouseLoadImportsItsReceptionFileAndTheExportLoadShowsItsTie) {
    const fs::path arquivo = fs::path(__FILE__).parent_path() / "../../src/erpdb/demo/64_retorno_armazem.txt";
    ASSERT_TRUE(fs::exists(arquivo));
    AbreHoje(64001, [&](Detalhe& d) {
        EXPECT_EQ(d.txtNotaEntrada->Field()->AsString(), "7701");
        Importa(d, arquivo.string());
        EXPECT_TRUE(d.B_Detalhes->Enabled());
    });
    EXPECT_TRUE(erp.Ui().Shown("Arquivo Importado com Sucesso! "));
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ROMANEIO_ARMAZEM = 64001"), 3);
    AbreHoje(64002, [&](Detalhe& d) {
        ASSERT_TRUE(d.tabRemessaFormacaoLote->TabVisible());
        ASSERT_EQ(d.Q_ItemPedidoExportacao->RecordCount(), 1);
        EXPECT_DOUBLE_EQ(d.Q_ItemPedidoExportacao->FieldByName("QUANTIDADE_ENVIADA").AsFloat(), 40);
    });
}

}  // namespace armazem_test
