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
#include "billing/U_Faturamento_Detalhe_RomaneioCompPagFrete.h"
#include "billing/U_Faturamento_Detalhe_RomaneioInfoPagPrazo.h"
#include "billing/U_Faturamento_Detalhe_RomaneioPagamentoFrete.h"
#include "billing/U_Faturamento_Detalhe_RomaneioValePedagio.h"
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
#include "vcl/cxDBEdit.h"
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
        // The carrier issues its cargo manifests: the "Transporte" page shows.
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, ATIVA, CPF_CNPJ) "
             "VALUES (3, 703, 'TRANSPORTES TRINTA LTDA', 'TRINTA', 1, '11.444.777/0001-61')");
        Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE, MDFE_GERAR, "
             "GERA_MDFE_AUTOMATICO) VALUES (30, 'TRANSPORTES TRINTA', 3, 1, 1)");
        Exec("UPDATE KORVA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 30");
        Exec("INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'ITAU')");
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

    // The page of the transport tab, as the user reaches it.
    void Transporte(Detalhe& d, vcl::TTabSheet* pagina) {
        ASSERT_TRUE(d.tbsTransporte->TabVisible());
        erp.Ui().SelectPage(d.PageControl1, d.tbsTransporte);
        erp.Ui().SelectPage(d.pgcTransporte, pagina);
    }
    // A payment typed in its dialog: responsible 3, the type, total and
    // contract values, and bank 341 branch 1234 unless `banco` is false.
    void DigitaPagamento(TF_Faturamento_Detalhe_RomaneioPagamentoFrete& p, int tipo, double contrato, bool banco = true) {
        erp.Ui().Act([&] {
            db::TDataSet& m = *p.MainTable;
            m.FieldByName("ID_RESPONSAVEL_PAGAMENTO").SetAsFloat(3);
            p.edtResponsavelExit(p.edtResponsavel);
            m.FieldByName("TIPO_PAGAMENTO").SetAsInteger(tipo);
            p.tipoPagamento();
            m.FieldByName("VALOR_TOTAL_FRETE").SetAsFloat(contrato);
            m.FieldByName("VALOR_CONTRATO").SetAsFloat(contrato);
            if (banco) {
                m.FieldByName("CODIGO_BANCO").SetAsFloat(341);
                p.edtBancoExit(p.edtBanco);
                m.FieldByName("AGENCIA").SetAsString("1234");
                p.edtAgenciaExit(p.edtAgencia);
            }
        });
    }
    // Adds a component through its dialog.
    void Componente(TF_Faturamento_Detalhe_RomaneioPagamentoFrete& p, const char* tipo, double valor,
                    const char* descricao = nullptr) {
        erp.Ui().OnModal<TF_Faturamento_Detalhe_RomaneioCompPagFrete>(
            "TF_Faturamento_Detalhe_RomaneioCompPagFrete", [&](TF_Faturamento_Detalhe_RomaneioCompPagFrete& c) {
                erp.Ui().Act([&] {
                    if (descricao) c.MainTable->FieldByName("DESCRICAO").SetAsString(descricao);
                    c.MainTable->FieldByName("TIPO_COMPONENTE").SetAsString(tipo);
                    c.cmbTipoPropertiesEditValueChanged(c.cmbTipo);
                    c.MainTable->FieldByName("VALOR_COMPONENTE").SetAsFloat(valor);
                });
                erp.Ui().Click(c.B_Grava);
                if (c.Showing()) {
                    erp.Ui().AnswerTo("Dados alterados", vcl::mrNo);
                    erp.Ui().Click(c.B_Sair);
                }
            });
        ASSERT_TRUE(erp.Ui().Click(p.Componentes.Adiciona));
    }
    // Adds an instalment through its dialog.
    void Parcela(TF_Faturamento_Detalhe_RomaneioPagamentoFrete& p, int dia, int mes, double valor) {
        erp.Ui().OnModal<TF_Faturamento_Detalhe_RomaneioInfoPagPrazo>(
            "TF_Faturamento_Detalhe_RomaneioInfoPagPrazo", [&](TF_Faturamento_Detalhe_RomaneioInfoPagPrazo& i) {
                erp.Ui().Act([&] {
                    i.MainTable->FieldByName("DATA_VENCIMENTO").SetAsDateTime(rtl::EncodeDateTime(2026, mes, dia, 0, 0, 0, 0));
                    i.MainTable->FieldByName("VALOR_PARCELA").SetAsFloat(valor);
                });
                erp.Ui().Click(i.B_Grava);
                if (i.Showing()) {
                    erp.Ui().AnswerTo("Dados alterados", vcl::mrNo);
                    erp.Ui().Click(i.B_Sair);
                }
            });
        ASSERT_TRUE(erp.Ui().Click(p.Parcelas.Adiciona));
    }
    // Opens the payment dialog from the detail's add button.
    void NovoPagamento(Detalhe& d, const std::function<void(TF_Faturamento_Detalhe_RomaneioPagamentoFrete&)>& acao) {
        erp.Ui().OnModal<TF_Faturamento_Detalhe_RomaneioPagamentoFrete>("TF_Faturamento_Detalhe_RomaneioPagamentoFrete",
                                                                         acao);
        ASSERT_TRUE(erp.Ui().Click(d.B_AddPagFrete));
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
    EXPECT_DOUBLE_EQ(itens[0][3].AsFloat(), 22.345);  // sold by weight: its kilograms are invoiced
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

// ---- freight payments ---------------------------------------------------------------------------

TEST_F(DetalheRomaneioCarga, ACashPaymentClosesOnlyWhenItsComponentsMakeUpTheContract) {
    Abre([&](Detalhe& d) {
        Transporte(d, d.tbsPagamentoFrete);
        EXPECT_FALSE(d.B_ModPagFrete->Enabled());
        NovoPagamento(d, [&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete& p) {
            EXPECT_EQ(p.Caption(), "Detalhes Pagamento de Frete");
            EXPECT_FALSE(p.chkAntecipaAdiantamento->Enabled());
            DigitaPagamento(p, 0, 100);
            EXPECT_EQ(p.MainTable->FieldByName("FANTASIA").AsString(), "TRINTA");
            EXPECT_EQ(p.MainTable->FieldByName("NOME_BANCO").AsString(), "ITAU");
            EXPECT_FALSE(p.tbsPagamentoPrazo->TabVisible());
            // A free-text component needs its description; another type drops it.
            Componente(p, "99", 39.98);
            EXPECT_TRUE(erp.Ui().Shown("É necessário informar a Descrição. Por favor, verifique!"));
            EXPECT_EQ(p.Q_ComponentesPagFrete->RecordCount(), 0);
            Componente(p, "04", 60, "SOME");
            EXPECT_TRUE(p.Q_ComponentesPagFrete->FieldByName("DESCRICAO").IsNull());
            EXPECT_EQ(p.Q_ComponentesPagFrete->FieldByName("DESCRITIVO").AsString(), "04 - Frete");
            Componente(p, "99", 39.98, "ESCOLTA");
            EXPECT_EQ(p.Q_ComponentesPagFrete->RecordCount(), 2);
            EXPECT_TRUE(p.Componentes.Modifica->Enabled());
            // 99,98 against 100,00 keeps the dialog open, in edit.
            erp.Ui().Click(p.B_Grava);
            EXPECT_TRUE(p.Showing());
            EXPECT_TRUE(erp.Ui().Shown("O Valor Total dos Componentes deve ser igual ao Valor do Contrato."));
            EXPECT_EQ(p.MainTable->State(), db::dsEdit);
            // Half a cent off passes.
            Exec("UPDATE KORVA_FIS.ROM_COMPONENTES_PAG_FRETE SET VALOR_COMPONENTE = 39.995 WHERE TIPO_COMPONENTE = '99'");
            erp.Ui().Click(p.B_Grava);
            EXPECT_FALSE(p.Showing());
        });
        EXPECT_EQ(d.Q_PagamentoFrete->RecordCount(), 1);
        EXPECT_EQ(d.Q_PagamentoFrete->FieldByName("DESC_PAGAMENTO").AsString(), "Pagamento a Vista");
        EXPECT_TRUE(d.B_ModPagFrete->Enabled());
    });
    auto r = Rows("SELECT SEQUENCIAL_ROMANEIO, ID_RESPONSAVEL_PAGAMENTO, TIPO_PAGAMENTO, VALOR_CONTRATO, CODIGO_BANCO, "
                  "AGENCIA, VALOR_ADIANTAMENTO, ANTECIPACAO_PARCELA FROM KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_DOUBLE_EQ(r[0][0].AsFloat(), 7001);
    EXPECT_DOUBLE_EQ(r[0][1].AsFloat(), 3);
    EXPECT_DOUBLE_EQ(r[0][3].AsFloat(), 100);
    EXPECT_EQ(r[0][5].AsString(), "1234");
    EXPECT_DOUBLE_EQ(r[0][6].AsFloat(), 0);
    EXPECT_EQ(r[0][7].AsString(), "0");
}

TEST_F(DetalheRomaneioCarga, PaymentChecksKeepTheDialogOpenInTheirOrder) {
    Abre([&](Detalhe& d) {
        Transporte(d, d.tbsPagamentoFrete);
        NovoPagamento(d, [&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete& p) {
            db::TDataSet& m = *p.MainTable;
            struct Caso {
                std::function<void()> digita;
                const char* mensagem;
            };
            const Caso casos[] = {
                {[] {}, "É necessário informar o Responsável Pagamento."},
                {[&] { m.FieldByName("ID_RESPONSAVEL_PAGAMENTO").SetAsFloat(3); }, "É necessário informar o Tipo do Pagamento."},
                {[&] { m.FieldByName("TIPO_PAGAMENTO").SetAsInteger(0); }, "É necessário informar o Valor Total do Frete."},
                {[&] { m.FieldByName("VALOR_TOTAL_FRETE").SetAsFloat(100); }, "É necessário informar o CNPJ da IPEF."},
                {[&] { m.FieldByName("AGENCIA").SetAsString("1234"); }, "É obrigatório informar o Código do Banco."},
                {[&] {
                     m.FieldByName("CODIGO_BANCO").SetAsFloat(341);
                     m.FieldByName("CNPJ_EPEF").SetAsString("11.444.777/0001-61");
                 },
                 "Atenção! O Campo \"CNPJ da IPEF\" só deverá ser informado quando os campo \"Banco\" e \"Agencia\" não "
                 "forem informados. "},
                // A payment institution without its PIX key.
                {[&] {
                     m.FieldByName("CODIGO_BANCO").Clear();
                     m.FieldByName("AGENCIA").Clear();
                 },
                 "Atenção! Quando o campo \"CNPJ da IPEF\" for informado é necessário informar o campo \"Chave PIX\"."},
                {[&] {
                     m.FieldByName("CHAVE_PIX").SetAsString("pix@trinta.com.br");
                     m.FieldByName("CNPJ_EPEF").SetAsString("11.444.777/0001-62");
                 },
                 "CNPJ Inválido. Por favor, verifique!"},
                {[&] { m.FieldByName("CNPJ_EPEF").SetAsString("11.444.777/0001-61"); },
                 "É necessário que o Valor Contrato seja Maior que Zero."},
            };
            for (const Caso& c : casos) {
                erp.Ui().ClearLog();
                erp.Ui().Act(c.digita);
                erp.Ui().Click(p.B_Grava);
                EXPECT_TRUE(p.Showing()) << c.mensagem;
                EXPECT_TRUE(erp.Ui().Shown(c.mensagem)) << c.mensagem;
                EXPECT_EQ(m.State(), db::dsInsert);
            }
            // The PIX key and the institution need neither bank nor branch.
            erp.Ui().Act([&] { m.FieldByName("VALOR_CONTRATO").SetAsFloat(100); });
            Componente(p, "04", 100);
            EXPECT_EQ(m.State(), db::dsEdit);  // saved to take its component
            erp.Ui().Click(p.B_Grava);
            EXPECT_FALSE(p.Showing());
        });
    });
    EXPECT_EQ(Texto("SELECT CHAVE_PIX FROM KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE"), "pix@trinta.com.br");
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIS.ROM_COMPONENTES_PAG_FRETE"), 1);
}

TEST_F(DetalheRomaneioCarga, ATermPaymentNeedsInstalmentsInDateOrderThatMakeUpTheContractWithTheAdvance) {
    Abre([&](Detalhe& d) {
        Transporte(d, d.tbsPagamentoFrete);
        NovoPagamento(d, [&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete& p) {
            db::TDataSet& m = *p.MainTable;
            DigitaPagamento(p, 1, 100);
            EXPECT_TRUE(p.tbsPagamentoPrazo->TabVisible());
            erp.Ui().Act([&] {
                m.FieldByName("VALOR_ADIANTAMENTO").SetAsFloat(20);
                p.edtValorAdiantamentoExit(p.edtValorAdiantamento);
            });
            EXPECT_TRUE(p.chkAntecipaAdiantamento->Enabled());
            Componente(p, "04", 100);
            erp.Ui().Click(p.B_Grava);
            EXPECT_TRUE(p.Showing());
            EXPECT_TRUE(erp.Ui().Shown("Quando o Tipo Pagamento for a Prazo é Necessário ter Pelo Menos uma Parcela."));
            erp.Ui().SelectPage(p.pgcDetalhes, p.tbsPagamentoPrazo);
            Parcela(p, 10, 4, 50);
            Parcela(p, 5, 4, 30);  // before the first one
            EXPECT_TRUE(erp.Ui().Shown("A Data de Vencimento da Parcela precisa ser Maior que o Vencimento Anterior."));
            Parcela(p, 10, 4, 0);
            EXPECT_TRUE(erp.Ui().Shown("O Valor Parcela deve ser maior que Zero."));
            Parcela(p, 10, 4, 30);  // the same day passes
            EXPECT_EQ(p.Q_InformacoesPagPrazo->RecordCount(), 2);
            erp.Ui().Click(p.B_Grava);
            EXPECT_FALSE(p.Showing());
        });
    });
    EXPECT_DOUBLE_EQ(Valor("SELECT SUM(VALOR_PARCELA) FROM KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO"), 80);
    EXPECT_DOUBLE_EQ(Valor("SELECT VALOR_ADIANTAMENTO FROM KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE"), 20);
}

TEST_F(DetalheRomaneioCarga, SwitchingATermPaymentToCashAsksBeforeItsInstalmentsGo) {
    Exec("INSERT INTO KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE (ID_ROMANEIO_PAGAMENTO_FRETE, SEQUENCIAL_ROMANEIO, "
         "ID_RESPONSAVEL_PAGAMENTO, TIPO_PAGAMENTO, VALOR_TOTAL_FRETE, CODIGO_BANCO, AGENCIA, VALOR_CONTRATO, "
         "VALOR_ADIANTAMENTO) VALUES (501, 7001, 3, 1, 100, 341, '1234', 100, 20)");
    Exec("INSERT INTO KORVA_FIS.ROM_COMPONENTES_PAG_FRETE (ID_ROM_COMPONENTES_PAG_FRETE, ID_ROMANEIO_PAGAMENTO_FRETE, "
         "TIPO_COMPONENTE, VALOR_COMPONENTE) VALUES (511, 501, '04', 100)");
    Exec("INSERT INTO KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO (ID_ROMANEIO_PAGAMENTO_PRAZO, ID_ROMANEIO_PAGAMENTO_FRETE, "
         "DATA_VENCIMENTO, VALOR_PARCELA) VALUES (521, 501, TO_DATE('10/04/2026','DD/MM/YYYY'), 80)");
    Abre([&](Detalhe& d) {
        Transporte(d, d.tbsPagamentoFrete);
        auto muda = [&](vcl::TModalResult resposta) {
            erp.Ui().OnModal<TF_Faturamento_Detalhe_RomaneioPagamentoFrete>(
                "TF_Faturamento_Detalhe_RomaneioPagamentoFrete", [&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete& p) {
                    EXPECT_TRUE(p.tbsPagamentoPrazo->TabVisible());
                    erp.Ui().AnswerTo("Deseja realmente Mudar o Tipo Pagamento?", resposta);
                    erp.Ui().Act([&] {
                        p.MainTable->FieldByName("TIPO_PAGAMENTO").SetAsInteger(0);
                        p.cmbTipoPagamentoExit(p.cmbTipoPagamento);
                    });
                    erp.Ui().Click(p.B_Grava);
                    EXPECT_FALSE(p.Showing());
                });
            ASSERT_TRUE(erp.Ui().DblClickGridCell(d.grdPagamentoFreteDBTableView1, 0));
        };
        muda(vcl::mrNo);
        EXPECT_DOUBLE_EQ(Valor("SELECT TIPO_PAGAMENTO FROM KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE"), 1);
        EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO"), 1);
        muda(vcl::mrYes);
    });
    EXPECT_DOUBLE_EQ(Valor("SELECT TIPO_PAGAMENTO FROM KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE"), 0);
    EXPECT_DOUBLE_EQ(Valor("SELECT VALOR_ADIANTAMENTO FROM KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE"), 0);
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO"), 0);
}

TEST_F(DetalheRomaneioCarga, ABankAndThePaymentInstitutionExcludeEachOther) {
    Abre([&](Detalhe& d) {
        Transporte(d, d.tbsPagamentoFrete);
        NovoPagamento(d, [&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete& p) {
            db::TDataSet& m = *p.MainTable;
            DigitaPagamento(p, 0, 100);
            EXPECT_FALSE(p.edtCNPJ->Enabled());
            erp.Ui().Act([&] {
                m.FieldByName("CNPJ_EPEF").SetAsString("11.444.777/0001-61");
                p.edtCNPJExit(p.edtCNPJ);
            });
            for (const char* c : {"CODIGO_BANCO", "NOME_BANCO", "AGENCIA", "DIGITO_AGENCIA"})
                EXPECT_TRUE(m.FieldByName(c).IsNull()) << c;
            EXPECT_FALSE(p.edtBanco->Enabled());
            EXPECT_FALSE(p.edtAgencia->Enabled());
            EXPECT_FALSE(p.btnBanco->Enabled());
            // Back to a bank: the institution goes.
            erp.Ui().Act([&] {
                m.FieldByName("CNPJ_EPEF").Clear();
                p.edtCNPJExit(p.edtCNPJ);
                m.FieldByName("CNPJ_EPEF").SetAsString("11.444.777/0001-61");
                m.FieldByName("CODIGO_BANCO").SetAsFloat(341);
                p.edtBancoExit(p.edtBanco);
            });
            EXPECT_TRUE(m.FieldByName("CNPJ_EPEF").IsNull());
            EXPECT_FALSE(p.edtCNPJ->Enabled());
            // An unknown bank is refused and cleared.
            erp.Ui().Act([&] {
                m.FieldByName("CODIGO_BANCO").SetAsFloat(999);
                p.edtBancoExit(p.edtBanco);
            });
            EXPECT_TRUE(erp.Ui().Shown("Banco não encontrado. Por favor, verifique!"));
            EXPECT_TRUE(m.FieldByName("CODIGO_BANCO").IsNull());
            // Leaving a contract without components is refused ...
            erp.Ui().Click(p.B_Sair);
            EXPECT_TRUE(p.Showing());
            // ... while a payment whose totals are all 0 closes unsaved.
            erp.Ui().Act([&] { m.FieldByName("VALOR_CONTRATO").SetAsFloat(0); });
            erp.Ui().AnswerTo("Dados alterados", vcl::mrNo);
            erp.Ui().Click(p.B_Sair);
            EXPECT_FALSE(p.Showing());
        });
    });
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE"), 0);
}

TEST_F(DetalheRomaneioCarga, DeletingAPaymentTakesItsComponentsAndInstalmentsInOneTransaction) {
    for (int id : {501, 502}) {
        Exec("INSERT INTO KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE (ID_ROMANEIO_PAGAMENTO_FRETE, SEQUENCIAL_ROMANEIO, "
             "ID_RESPONSAVEL_PAGAMENTO, TIPO_PAGAMENTO, VALOR_TOTAL_FRETE, VALOR_CONTRATO) VALUES (" + Nr(id) +
             ", 7001, 3, 1, 100, 100)");
        Exec("INSERT INTO KORVA_FIS.ROM_COMPONENTES_PAG_FRETE (ID_ROM_COMPONENTES_PAG_FRETE, ID_ROMANEIO_PAGAMENTO_FRETE, "
             "TIPO_COMPONENTE, VALOR_COMPONENTE) VALUES (" + Nr(id + 10) + ", " + Nr(id) + ", '04', 100)");
        Exec("INSERT INTO KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO (ID_ROMANEIO_PAGAMENTO_PRAZO, ID_ROMANEIO_PAGAMENTO_FRETE, "
             "DATA_VENCIMENTO, VALOR_PARCELA) VALUES (" + Nr(id + 20) + ", " + Nr(id) +
             ", TO_DATE('10/04/2026','DD/MM/YYYY'), 100)");
    }
    Abre([&](Detalhe& d) {
        Transporte(d, d.tbsPagamentoFrete);
        erp.Ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
        ASSERT_TRUE(erp.Ui().Click(d.B_ExcluiPagFrete));
        EXPECT_EQ(d.Q_PagamentoFrete->RecordCount(), 1);
    });
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE WHERE ID_ROMANEIO_PAGAMENTO_FRETE = 501"), 0);
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIS.ROM_COMPONENTES_PAG_FRETE"), 1);
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO"), 1);
    // A deletion that fails after the components and instalments went
    // keeps all of the payment.
    Abre([&](Detalhe& d) {
        Transporte(d, d.tbsPagamentoFrete);
        d.UPD_PagamentoFrete->DeleteSQL().SetText(
            "DELETE FROM KORVA_FIS.TABELA_INEXISTENTE WHERE ID = :OLD_ID_ROMANEIO_PAGAMENTO_FRETE");
        erp.Ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
        erp.Ui().Click(d.B_ExcluiPagFrete);
        EXPECT_EQ(d.Q_PagamentoFrete->RecordCount(), 1);
    });
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE"), 1);
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIS.ROM_COMPONENTES_PAG_FRETE"), 1);
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO"), 1);
}

// ---- toll vouchers --------------------------------------------------------------------------------

TEST_F(DetalheRomaneioCarga, TollVouchersNeedTheirFourFieldsAndSaveTheLoadFirst) {
    Abre([&](Detalhe& d) {
        Transporte(d, d.tbsValePedagio);
        // Alter and delete do nothing without vouchers.
        EXPECT_TRUE(erp.Ui().Click(d.B_ModValePedagio) || !d.B_ModValePedagio->Enabled());
        EXPECT_TRUE(erp.Ui().Texts().empty());
        erp.Ui().Act([&] { d.MainTable->FieldByName("NUMERO_CERTIFICADO").SetAsString("CERT-9"); });
        erp.Ui().OnModal<TF_Faturamento_Detalhe_RomaneioValePedagio>(
            "TF_Faturamento_Detalhe_RomaneioValePedagio", [&](TF_Faturamento_Detalhe_RomaneioValePedagio& v) {
                EXPECT_EQ(v.Caption(), "Detalhes CT-e Vale Pedagio");
                EXPECT_EQ(v.edtFornecedorCNPJ->EditMask, "99.999.999/9999-99");
                db::TDataSet& m = *v.MainTable;
                erp.Ui().Act([&] {
                    m.FieldByName("FORNECEDOR_CNPJ").SetAsString("11.444.777/0001-61");
                    m.FieldByName("RESPONSAVEL_CNPJ").SetAsString("99.888.777/0001-66");
                    m.FieldByName("VALOR").SetAsFloat(85.4);
                });
                erp.Ui().Click(v.B_Grava);
                EXPECT_TRUE(v.Showing());
                EXPECT_TRUE(erp.Ui().Shown("Todos os campos são de preenchimento obrigatório"));
                // Type and vehicle combination may stay empty.
                erp.Ui().Act([&] { m.FieldByName("NUM_COMPROVANTE").SetAsString("VP-778"); });
                erp.Ui().Click(v.B_Grava);
                EXPECT_FALSE(v.Showing());
            });
        ASSERT_TRUE(erp.Ui().Click(d.B_AddValePedagio));
        EXPECT_EQ(d.Q_CteValePedagio->RecordCount(), 1);
        EXPECT_EQ(d.MainTable->State(), db::dsEdit);
    });
    // The load's pending change was saved before the voucher.
    EXPECT_EQ(Texto("SELECT NUMERO_CERTIFICADO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7001"), "CERT-9");
    auto r = Rows("SELECT SEQUENCIAL_ROMANEIO, NUM_COMPROVANTE, VALOR, TIPO FROM KORVA_FIS.ROMANEIO_VALE_PEDAGIO");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_DOUBLE_EQ(r[0][0].AsFloat(), 7001);
    EXPECT_EQ(r[0][1].AsString(), "VP-778");
    EXPECT_DOUBLE_EQ(r[0][2].AsFloat(), 85.4);
    EXPECT_TRUE(r[0][3].IsNullOrEmpty());
}

}  // namespace carga_test
