// The loading-list detail around the load itself: the weighing import from
// the temporary folder, the freight payments with their components and
// instalments, the toll vouchers, the transport data of the cargo
// manifest, the items shipped without the reader and the pallets.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "db/Query.h"
#include "erpdb/ErpDb.h"
#include "oraemu/Engine.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

namespace carga_test {

using Detalhe = TF_Faturamento_Detalhe_Romaneio;
namespace fs = std::filesystem;

std::string Nr(double v) { return rtl::FloatToStr(v); }

// A load of company 1 (7001) with two active orders of one customer, each
// with one item shipped without the reader: product 123 in order 7101 and
// product 45 in order 7102.
class DetalheRomaneioCarga : public testsupport::ErpTest {
protected:
    void SetUp() override {
        pasta = fs::temp_directory_path() / ("carga_" + std::to_string(::getpid()));
        fs::create_directories(pasta);
        const char* antes = std::getenv("TMPDIR");
        tmpdirAnterior = antes ? antes : "";
        ::setenv("TMPDIR", pasta.c_str(), 1);
        Exec("INSERT INTO KORVA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 55, 'BRASIL')");
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, ID_PAIS, CGC, UF, CEP) "
             "VALUES (1, 'FRIGORIFICO UM', 'FRIG', 1, '99.888.777/0001-66', 'PR', '80000-000')");
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO, TIPO_NOME_CLIENTE, "
             "VALIDAR_TIPO_FRETE_ROMANEIO, VERSAO_XML_NFE) VALUES (1, 0, 'R', 0, '4.00')");
        Exec("INSERT INTO KORVA.CONFIG_KORVA (FORMA_FATURAMENTO, MASCARA_CNPJ) VALUES ('P', '99.999.999/9999-99')");
        Exec("INSERT INTO KORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (9, 'SEM FRETE')");
        Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, PERMITE_INF_QTDE_PALLET_ROMAN) "
             "VALUES (90, 'OPERADOR', 'KORVA', 1)");
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, ATIVA, CPF_CNPJ) "
             "VALUES (1, 701, 'CLIENTE UM', 'CLIENTE', 1, '11.222.333/0001-81')");
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, CGC, CIDADE, UF, CEP) "
             "VALUES (1, 'CLIENTE UM LTDA', 1, '11.222.333/0001-81', 'CURITIBA', 'PR', '81000-000')");
        Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO) "
             "VALUES (1, 'VENDA', 'V')");
        Produto(1, 123, "PICANHA");
        Produto(2, 45, "COSTELA");
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
             "UF_PLACA, CODIGO_MODALIDADE_FRETE) VALUES (7001, 1, TO_DATE('02/03/2026','DD/MM/YYYY'), "
             "TO_DATE('02/03/2026','DD/MM/YYYY'), 'A', 'PR', 9)");
        Pedido(7101, 1);
        Pedido(7102, 2);
    }
    void TearDown() override {
        if (f) f->Free();
        if (tmpdirAnterior.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", tmpdirAnterior.c_str(), 1);
        std::error_code ec;
        fs::remove_all(pasta, ec);
        ErpTest::TearDown();
        erpdb::RegisterRoutines();
    }
    static void SetUpTestSuite() {
        master = (fs::temp_directory_path() / ("carga_master_" + std::to_string(::getpid()) + ".db")).string();
        for (const char* s : {"", "-wal", "-shm"}) fs::remove(master + s);
        erpdb::OpenDatabase(master, "KORVA");
    }
    static void TearDownTestSuite() {
        for (const char* s : {"", "-wal", "-shm"}) fs::remove(master + s);
    }

    void Produto(int seq, int codigo, const char* nome) {
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, "
             "PESO_LIQUIDO) VALUES (" + Nr(seq) + ", " + Nr(codigo) + ", '" + nome + "', 'KG', 1)");
    }
    // An order of the load with one item of the product, nothing shipped yet.
    void Pedido(int seq, int produto) {
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO) "
             "VALUES (" + Nr(seq) + ", " + Nr(seq) + ", 1, 1, 1, TO_DATE('02/03/2026','DD/MM/YYYY'), 'A', 0, 7001, " +
             Nr(seq - 7100) + ")");
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, "
             "EXPEDIDO, CANCELADO) VALUES (" + Nr(seq + 100) + ", " + Nr(seq) + ", " + Nr(produto) +
             ", 20, 20, 20, 10, 'P', 'B', 0, 0)");
    }
    void Master() {
        if (!ligado) erp.Engine().AttachMaster(master);
        ligado = true;
    }
    TF_Faturamento* Workspace() {
        if (!f) {
            Master();
            vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
            f = F_Faturamento;
        }
        db::TQuery* q = f->Q_Romaneio;
        q->Close();
        q->ParamByName("DATA_INICIAL").SetAsDateTime(rtl::EncodeDateTime(2026, 3, 1, 0, 0, 0, 0));
        q->ParamByName("DATA_FINAL").SetAsDateTime(rtl::EncodeDateTime(2026, 3, 3, 0, 0, 0, 0));
        q->ParamByName("CODIGO_EMPRESA").SetAsFloat(0);
        for (const char* p : {"PENDENTES", "APTOS", "FATURADOS", "AURORIZADOS"}) q->ParamByName(p).SetAsInteger(1);
        q->Open();
        EXPECT_TRUE(q->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(7001)));
        return f;
    }
    // The detail on load 7001 in closing mode, left without saving.
    void Abre(const std::function<void(Detalhe&)>& acao) {
        Workspace();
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
    }
    double Valor(const std::string& sql) {
        rtl::Variant v = Scalar(sql);
        return v.IsNullOrEmpty() ? -1 : v.AsFloat();
    }
    std::string Texto(const std::string& sql) {
        rtl::Variant v = Scalar(sql);
        return v.IsNullOrEmpty() ? "" : v.AsString();
    }

    // One line of a weighing file, each field at its position.
    static std::string LinhaPesagem(const std::string& pedido, const std::string& caixa1, const std::string& caixa2,
                                    const std::string& produto, const std::string& peso, const std::string& embalagem,
                                    const std::string& quantidade, const std::string& data, const std::string& hora) {
        std::string l(80, ' ');
        auto poe = [&](int de, const std::string& v) { l.replace(de - 1, v.size(), v); };
        poe(1, pedido);
        poe(8, caixa1);
        poe(17, caixa2);
        poe(29, produto);
        poe(39, peso);
        poe(48, embalagem);
        poe(56, quantidade);
        poe(63, data);  // yyyymmdd
        poe(72, hora);  // hhmm
        return l;
    }
    void Arquivo(const std::string& nome, const std::string& texto) {
        std::ofstream(pasta / nome, std::ios::binary) << texto;
    }

    TF_Faturamento* f = nullptr;
    bool ligado = false;
    fs::path pasta;
    std::string tmpdirAnterior;
    static inline std::string master;
};

// ---- weighing import ------------------------------------------------------------------------------

TEST_F(DetalheRomaneioCarga, WeighingFilesBecomeLotsOfTheItemsWithTheirBoxNumbersDatesAndLotIds) {
    // Order 7101: a box without number (product 123, 12,345 kg, produced on
    // the 7th of March at 14:05) and a numbered one; order 7102: one box.
    Arquivo("007101.EXP",
            LinhaPesagem("007101", "00000000", "000", "0123", "0012,345", "000,500", "001", "20260307", "1405") + "\r\n" +
                LinhaPesagem("007101", "12345678", "901", "0123", "0010,000", "000,400", "002", "20260306", "0800") +
                "\r\n");
    Arquivo("007102.EXP",
            LinhaPesagem("007102", "87654321", "123", "0045", "0020,500", "001,000", "003", "20260305", "2359") + "\r\n");
    Abre([&](Detalhe& d) {
        EXPECT_TRUE(d.CheckBox1->Visible());
        EXPECT_FALSE(d.b_ImportaPesos->Enabled());
        erp.Ui().Click(d.CheckBox1);
        EXPECT_TRUE(d.b_ImportaPesos->Enabled());
        EXPECT_FALSE(d.grdFamiliaGrupoDBTableView1->OptionsData.Editing);
        ASSERT_TRUE(erp.Ui().Click(d.b_ImportaPesos));
        EXPECT_EQ(d.lblProgresso->Caption(), "");
        // The grid was reopened with the boxes' sums.
        ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(7201)));
        EXPECT_DOUBLE_EQ(d.Q_Item_Pedido->FieldByName("QUANTIDADE_PESO").AsFloat(), 22.345);
    });
    for (const std::string& t : erp.Ui().Texts()) EXPECT_NE(t.find("Dados alterados"), std::string::npos) << t;
    auto lotes = Rows("SELECT NUMERO_CAIXA, ID_LOTE, PESO, PESO_EMBALAGEM, QUANTIDADE, "
                      "TO_CHAR(DATA_PRODUCAO, 'DD/MM/YYYY HH24:MI:SS'), SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO "
                      "FROM KORVA_VEN.ITEM_PEDIDO_LOTE ORDER BY ID_ITEM_PEDIDO_LOTE");
    ASSERT_EQ(lotes.size(), 3u);
    EXPECT_EQ(lotes[0][0].AsString(), "90123001234");  // 9, the product and the first six digits of the grams
    EXPECT_EQ(lotes[0][1].AsString(), "90123001234" "000000000" "0123" "0012" "345" "0" "26" "03" "07");
    EXPECT_DOUBLE_EQ(lotes[0][2].AsFloat(), 12.345);
    EXPECT_DOUBLE_EQ(lotes[0][3].AsFloat(), 0.5);
    EXPECT_EQ(lotes[0][5].AsString(), "07/03/2026 14:05:00");
    EXPECT_DOUBLE_EQ(lotes[0][6].AsFloat(), 7201);
    EXPECT_DOUBLE_EQ(lotes[0][7].AsFloat(), 1);
    EXPECT_EQ(lotes[1][0].AsString(), "12345678901");  // both parts joined
    EXPECT_EQ(lotes[2][0].AsString(), "87654321123");
    EXPECT_DOUBLE_EQ(lotes[2][7].AsFloat(), 2);
    // Every item of each order is expedited and summed from its boxes.
    auto itens = Rows("SELECT EXPEDIDO, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_FATURAR FROM KORVA_VEN.ITEM_PEDIDO "
                      "ORDER BY SEQUENCIAL_ITEM_PEDIDO");
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_DOUBLE_EQ(itens[0][0].AsFloat(), 1);
    EXPECT_DOUBLE_EQ(itens[0][1].AsFloat(), 3);
    EXPECT_DOUBLE_EQ(itens[0][2].AsFloat(), 22.345);
    EXPECT_DOUBLE_EQ(itens[0][3].AsFloat(), 3);
    EXPECT_DOUBLE_EQ(itens[1][2].AsFloat(), 20.5);
}

TEST_F(DetalheRomaneioCarga, AMissingWeighingFileStopsTheImportBeforeAnythingIsWritten) {
    Arquivo("007101.EXP",
            LinhaPesagem("007101", "12345678", "901", "0123", "0010,000", "000,400", "002", "20260306", "0800") + "\r\n");
    Abre([&](Detalhe& d) {
        erp.Ui().Click(d.CheckBox1);
        erp.Ui().Click(d.b_ImportaPesos);
        EXPECT_EQ(d.lblProgresso->Caption(), "Erro na Busca de Arquivos...");
    });
    EXPECT_TRUE(erp.Ui().Shown("Arquivo: (007102.EXP) para importação não Encontrado!!!"));
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE"), 0);
    EXPECT_DOUBLE_EQ(Valor("SELECT SUM(NVL(EXPEDIDO, 0)) FROM KORVA_VEN.ITEM_PEDIDO"), 0);
}

TEST_F(DetalheRomaneioCarga, ABadLineStopsTheImportAndKeepsTheOrdersBeforeIt) {
    Arquivo("007101.EXP",
            LinhaPesagem("007101", "12345678", "901", "0123", "0010,000", "000,400", "002", "20260306", "0800") + "\r\n");
    // A product that the order does not hold.
    Arquivo("007102.EXP",
            LinhaPesagem("007102", "87654321", "123", "0123", "0020,500", "001,000", "003", "20260305", "2359") + "\r\n");
    Abre([&](Detalhe& d) {
        erp.Ui().Click(d.CheckBox1);
        erp.Ui().Click(d.b_ImportaPesos);
    });
    EXPECT_TRUE(erp.Ui().Shown("não encontrado no pedido 007102"));
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE"), 1);
    EXPECT_DOUBLE_EQ(Valor("SELECT EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 7201"), 1);
    EXPECT_DOUBLE_EQ(Valor("SELECT EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 7202"), 0);
}

TEST_F(DetalheRomaneioCarga, DefaultWeightsFillOnlyItemsWithoutWeightOrQuantity) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPORTA_PESOS_PEDIDO = 1");
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 0 WHERE SEQUENCIAL_ITEM_PEDIDO = 7201");
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 7 WHERE SEQUENCIAL_ITEM_PEDIDO = 7202");
    Abre([](Detalhe&) {});
    // The empty item takes its ordered weight and one box; the weighed one is kept.
    EXPECT_DOUBLE_EQ(Valor("SELECT QUANTIDADE_PESO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 7201"), 20);
    EXPECT_DOUBLE_EQ(Valor("SELECT QUANTIDADE_EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 7201"), 1);
    EXPECT_DOUBLE_EQ(Valor("SELECT EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 7201"), 1);
    EXPECT_DOUBLE_EQ(Valor("SELECT EXPEDIDO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 7101"), 1);
    EXPECT_DOUBLE_EQ(Valor("SELECT QUANTIDADE_PESO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 7202"), 7);
    EXPECT_DOUBLE_EQ(Valor("SELECT NVL(EXPEDIDO, 0) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 7102"), 0);
}

}  // namespace carga_test
