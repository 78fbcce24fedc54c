// The loading-list detail around the load itself: the weighing import from
// the temporary folder, the freight payments with their components and
// instalments, the toll vouchers, the transport data of the cargo
// manifest, the items shipped without the reader and the pallets.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "billing/U_ControlePallet.h"
#include "billing/U_Faturamento.h"
#include "WorkspaceNoRomaneio.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/U_Faturamento_Detalhe_RomaneioCompPagFrete.h"
#include "billing/U_Faturamento_Detalhe_RomaneioInfoPagPrazo.h"
#include "billing/U_Faturamento_Detalhe_RomaneioPagamentoFrete.h"
#include "billing/U_Faturamento_Detalhe_RomaneioValePedagio.h"
#include "db/Query.h"
#include "EdocFixtures.h"
#include "edoc/Components.h"
#include "edoc/Schema.h"
#include "edoc/Signature.h"
#include "edoc/XmlUtil.h"
#include "erpdb/ErpDb.h"
#include "fiscal/U_eDoc.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "rtl/Finally.h"
#include "rtl/StringList.h"
#include "oraemu/Engine.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "support/TmpdirDoTeste.h"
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

// The calls here pass whole numbers, so 7101 becomes the text 7101 and can be joined into an SQL
// statement. A fraction would bring in the decimal separator that FloatToStr uses, so fractional
// amounts are written directly in the SQL text instead.
std::string Nr(double v) { return rtl::FloatToStr(v); }

// The workspace's sales parameters of the company, as its search leaves them.
void ParametrosWorkspace(TF_Faturamento* f, double empresa) {
    // The query is closed first so that opening it runs it again with the company just set; an
    // open dataset would go on showing the row it already holds.
    f->Q_Parametros->Close();
    f->Q_Parametros->ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
    f->Q_Parametros->Open();
}

// A load of company 1 (7001) with two active orders of one customer, each
// with one item shipped without the reader: product 123 in order 7101 and
// product 45 in order 7102.
class DetalheRomaneioCarga : public testsupport::ErpTest {
protected:
    // Builds the same starting data for each test: the folder and its redirection first, then the
    // rows, parents before the rows that refer to them. Tests change these rows with their own
    // UPDATE statements before they open the detail, and many of those carry no WHERE because a
    // single row exists at that point.
    void SetUp() override {
        // The process id is part of the folder's name, so test processes running side by side do
        // not read or delete each other's weighing files.
        pasta = fs::temp_directory_path() / ("carga_" + std::to_string(::getpid()));
        fs::create_directories(pasta);
        // From here the temporary folder is this test's own one. The import looks for its files
        // there and Arquivo writes them there, so the redirection has to be in place before a test
        // clicks the import button.
        tmpdir.Aponta(pasta.string());
        Exec("INSERT INTO KORVA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 55, 'BRASIL')");
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, ID_PAIS, CGC, UF, CEP) "
             "VALUES (1, 'FRIGORIFICO UM', 'FRIG', 1, '99.888.777/0001-66', 'PR', '80000-000')");
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO, TIPO_NOME_CLIENTE, "
             "VALIDAR_TIPO_FRETE_ROMANEIO, VERSAO_XML_NFE) VALUES (1, 0, 'R', 0, '4.00')");
        // The mask written here is the one the toll voucher test expects on the CNPJ fields of the
        // voucher list and on the dialog's supplier edit. Changing it means changing those
        // expectations too.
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
        // The first number is the internal key that order items and lots store, the second the
        // code that users type and weighing files carry. Keeping them different (1 and 123, 2 and
        // 45) lets a test notice if one is stored in place of the other.
        Produto(1, 123, "PICANHA");
        Produto(2, 45, "COSTELA");
        // The load's plate state is PR, which the plate mask test takes as its starting point, and
        // its freight modality is 9, which the closing test replaces with 3.
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
             "UF_PLACA, CODIGO_MODALIDADE_FRETE) VALUES (7001, 1, TO_DATE('02/03/2026','DD/MM/YYYY'), "
             "TO_DATE('02/03/2026','DD/MM/YYYY'), 'A', 'PR', 9)");
        Pedido(7101, 1);
        Pedido(7102, 2);
        // The carrier issues its cargo manifests: the "Transporte" page shows.
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, ATIVA, CPF_CNPJ) "
             "VALUES (3, 703, 'TRANSPORTES TRINTA LTDA', 'TRINTA', 1, '11.444.777/0001-61')");
        // Carrier 30 belongs to entity 3, and the same entity serves as the responsible of the
        // freight payments. That is why the payment dialog shows TRINTA and why the manifest's
        // payments carry 11444777000161.
        Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE, MDFE_GERAR, "
             "GERA_MDFE_AUTOMATICO) VALUES (30, 'TRANSPORTES TRINTA', 3, 1, 1)");
        // No WHERE is needed, since 7001 is the one load at this moment. A test that adds a second
        // load does it later, so that one stays without a carrier.
        Exec("UPDATE KORVA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 30");
        // DigitaPagamento types this bank, and the cash payment test expects its name back in the
        // dialog. A bank code that is not in this table is refused and cleared.
        Exec("INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'ITAU')");
    }
    // The workspace form is freed first, ahead of the base class's own teardown. The temporary
    // folder setting is restored before the folder is deleted, so that it does not go on pointing
    // at a folder that is gone.
    void TearDown() override {
        if (f) f->Free();
        tmpdir.Restaura();
        // With an error code, remove_all reports a failure there instead of throwing, so a file
        // that cannot be deleted does not stop the base class's teardown below.
        std::error_code ec;
        fs::remove_all(pasta, ec);
        ErpTest::TearDown();
        erpdb::RegisterRoutines();
    }
    // GoogleTest runs this once before the first test of a suite, so the tests of a suite share
    // one master database. The pallet suite inherits it and makes its own; both keep the path in
    // the same static field, which works because the suites run one after the other and the first
    // has deleted its database by then.
    static void SetUpTestSuite() {
        master = testsupport::CriaBancoMaster("carga");
    }
    static void TearDownTestSuite() { testsupport::ApagaBancoMaster(master); }

    // Each product is sold in KG with a net weight of 1 and starts without package, fiscal class
    // or bar code. Tests rely on those gaps, for example when they expect an empty NCM label, and
    // fill them in where they matter.
    void Produto(int seq, int codigo, const char* nome) {
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
             "CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO) VALUES (" + Nr(seq) + ", " + Nr(codigo) + ", '" + nome + "', 'KG', 1)");
    }
    // An order of the load with one item of the product, nothing shipped yet.
    void Pedido(int seq, int produto) {
        // The order's number equals its key, and its place in the loading sequence is the key less
        // 7100: 7101 loads first, 7102 second. A key of 7100 or less would give a place of zero or
        // below.
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO) "
             "VALUES (" + Nr(seq) + ", " + Nr(seq) + ", 1, 1, 1, TO_DATE('02/03/2026','DD/MM/YYYY'), 'A', 0, 7001, " +
             Nr(seq - 7100) + ")");
        // The item's key is the order's key plus 100, so order 7101 has item 7201 and order 7102
        // item 7202; the tests name these numbers directly. QUANTIDADE_EXPEDIDO and
        // QUANTIDADE_PESO are left out, so they start null, while the ordered quantity is 20.
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, "
             "EXPEDIDO, CANCELADO) VALUES (" + Nr(seq + 100) + ", " + Nr(seq) + ", " + Nr(produto) +
             ", 20, 20, 20, 10, 'P', 'B', 0, 0)");
    }
    // A test can reach this several times, once for each opening of the detail, but the master
    // database may be attached to the engine only once per test. The flag lives in the fixture,
    // which GoogleTest creates anew for each test.
    void Master() {
        if (!ligado) erp.Engine().AttachMaster(master);
        ligado = true;
    }
    // On the first call this gives `f` its form, and TearDown frees it. The master is attached
    // before the form is made. Tests also call this on its own to run the search again and look at
    // what it reads back after a save.
    TF_Faturamento* Workspace() {
        Master();
        return billing_test::WorkspaceNoRomaneio(f, 7001);
    }
    // The detail on load 7001 in closing mode, left without saving.
    void Abre(const std::function<void(Detalhe&)>& acao) {
        // The workspace is placed on the load again at each opening, so what a test saved or
        // changed by SQL since the last one is what the detail starts from. Inside `acao` the form
        // `f` is therefore set, and when this returns the dialog is closed and the tables can be
        // checked.
        Workspace();
        billing_test::DetalheSemGravar(erp.Ui(), f, acao);
    }
    // A null or missing value comes back as -1, which keeps it apart from a stored 0. The test of
    // refused weighings, for instance, expects -1 for a load without a weighing. It suits these
    // tables because the quantities and keys read here are not negative.
    double Valor(const std::string& sql) {
        rtl::Variant v = Scalar(sql);
        return v.IsNullOrEmpty() ? -1 : v.AsFloat();
    }
    // Null and empty text both come back as an empty string, so this cannot tell a cleared column
    // from one holding no characters; tests that need the difference look at the field or the
    // variant itself.
    std::string Texto(const std::string& sql) {
        rtl::Variant v = Scalar(sql);
        return v.IsNullOrEmpty() ? "" : v.AsString();
    }

    // One line of a weighing file, each field at its position.
    static std::string LinhaPesagem(const std::string& pedido, const std::string& caixa1, const std::string& caixa2,
                                    const std::string& produto, const std::string& peso, const std::string& embalagem,
                                    const std::string& quantidade, const std::string& data, const std::string& hora) {
        // The line starts as 80 blanks, so the gaps between the fields are spaces and a field's
        // position does not depend on what comes before it. The line end is not included; callers
        // add it.
        std::string l(80, ' ');
        // Positions count from 1, as in the file's layout, and are lowered by one for the string.
        // The replaced stretch is as long as the value, so the line keeps its 80 characters: the
        // product 0123 at position 29 fills 29 to 32. A value too long for its place would
        // overwrite the start of the next field.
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
    // A file of the same name is replaced, which the test with the mended line relies on. Binary
    // mode keeps the carriage return and line feed as given, and the stream is a temporary that
    // closes at the end of the statement, so the file is complete when the import opens it.
    void Arquivo(const std::string& nome, const std::string& texto) {
        std::ofstream(pasta / nome, std::ios::binary) << texto;
    }
    // Order 7101's file: boxes 12345678 001 and 002 of 12,345 kg each.
    static std::string Caixas7101() {
        // The two lines differ in the second part of the box number and in the minute, so they
        // give the numbers 12345678001 and 12345678002. Together they weigh 12,345 + 12,345 =
        // 24,690 kg, the sum the repeated imports are checked against.
        return LinhaPesagem("007101", "12345678", "001", "0123", "0012,345", "000,500", "001", "20260306", "0800") +
               "\r\n" +
               LinhaPesagem("007101", "12345678", "002", "0123", "0012,345", "000,500", "001", "20260306", "0801") +
               "\r\n";
    }

    // The page of the transport tab, as the user reaches it.
    void Transporte(Detalhe& d, vcl::TTabSheet* pagina) {
        // A failing ASSERT leaves this helper alone and not the test that called it, so the
        // calling test would go on with the page unselected. The outer page has to be chosen
        // before the inner one, which sits inside it.
        ASSERT_TRUE(d.tbsTransporte->TabVisible());
        erp.Ui().SelectPage(d.PageControl1, d.tbsTransporte);
        erp.Ui().SelectPage(d.pgcTransporte, pagina);
    }
    // A payment typed in its dialog: responsible 3, the type, total and
    // contract values, and bank 341 branch 1234 unless `banco` is false.
    void DigitaPagamento(TF_Faturamento_Detalhe_RomaneioPagamentoFrete& p, int tipo, double contrato, bool banco = true) {
        // Values are set in the dataset and not typed into the controls, so the controls' exit
        // events do not come by themselves. The handlers are therefore called by hand, in the
        // order in which a user would leave the fields.
        erp.Ui().Act([&] {
            db::TDataSet& m = *p.MainTable;
            m.FieldByName("ID_RESPONSAVEL_PAGAMENTO").SetAsFloat(3);
            // Leaving the responsible looks the entity up: with 3 the dialog shows the trade name
            // TRINTA, and with a code that is no entity it clears the field. Without this call the
            // name would not be filled in.
            p.edtResponsavelExit(p.edtResponsavel);
            m.FieldByName("TIPO_PAGAMENTO").SetAsInteger(tipo);
            // The type decides which pages and controls the dialog offers. Type 0 is cash and
            // hides the instalments page; type 1 is a term payment and shows it, which Parcela
            // needs.
            p.tipoPagamento();
            // Total and contract get the same amount. It is the contract value that the
            // components, and on a term payment the advance plus the instalments, have to add up
            // to when the payment is saved.
            m.FieldByName("VALOR_TOTAL_FRETE").SetAsFloat(contrato);
            m.FieldByName("VALOR_CONTRATO").SetAsFloat(contrato);
            if (banco) {
                // Bank before branch: a branch typed without a bank is refused when saving.
                // Leaving the bank field also clears a payment institution's CNPJ, since the two
                // exclude each other.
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
        // The handler is registered before the click below, because that click opens the dialog
        // and comes back only when it has closed. Registered afterwards, nothing would work the
        // dialog.
        erp.Ui().OnModal<TF_Faturamento_Detalhe_RomaneioCompPagFrete>(
            "TF_Faturamento_Detalhe_RomaneioCompPagFrete", [&](TF_Faturamento_Detalhe_RomaneioCompPagFrete& c) {
                erp.Ui().Act([&] {
                    // The description goes in before the type so that the type's handler meets it
                    // already filled. That is how a test can see the handler drop the description
                    // of a type such as 04, while 99 keeps it.
                    if (descricao) c.MainTable->FieldByName("DESCRICAO").SetAsString(descricao);
                    c.MainTable->FieldByName("TIPO_COMPONENTE").SetAsString(tipo);
                    c.cmbTipoPropertiesEditValueChanged(c.cmbTipo);
                    c.MainTable->FieldByName("VALOR_COMPONENTE").SetAsFloat(valor);
                });
                erp.Ui().Click(c.B_Grava);
                // A component the dialog refuses leaves it open. It is then closed without saving
                // so that the outer click can return; the refusal's message stays in the log,
                // where the calling test looks for it. This lets the same helper serve accepted
                // and refused components.
                if (c.Showing()) {
                    erp.Ui().AnswerTo("Dados alterados", vcl::mrNo);
                    erp.Ui().Click(c.B_Sair);
                }
            });
        ASSERT_TRUE(erp.Ui().Click(p.Componentes.Adiciona));
    }
    // Adds an instalment through its dialog.
    void Parcela(TF_Faturamento_Detalhe_RomaneioPagamentoFrete& p, int dia, int mes, double valor) {
        // Day comes before month in the arguments and the year is fixed at 2026. As with the
        // components, the handler is set before the click, and an instalment that is refused is
        // abandoned so that the payment dialog gets control back.
        erp.Ui().OnModal<TF_Faturamento_Detalhe_RomaneioInfoPagPrazo>(
            "TF_Faturamento_Detalhe_RomaneioInfoPagPrazo", [&](TF_Faturamento_Detalhe_RomaneioInfoPagPrazo& i) {
                erp.Ui().Act([&] {
                    i.MainTable->FieldByName("DATA_VENCIMENTO").SetAsDateTime(rtl::EncodeDateTime(2026, mes, dia, 0, 0, 0, 0));
                    i.MainTable->FieldByName("VALOR_PARCELA").SetAsFloat(valor);
                });
                erp.Ui().Click(i.B_Grava);
                // Still showing after the save means that the instalment was refused, for its date
                // or its value. Answering no to the pending changes drops it, so the record count
                // of the payment's instalments tells whether it was taken.
                if (i.Showing()) {
                    erp.Ui().AnswerTo("Dados alterados", vcl::mrNo);
                    erp.Ui().Click(i.B_Sair);
                }
            });
        ASSERT_TRUE(erp.Ui().Click(p.Parcelas.Adiciona));
    }
    // Opens the payment dialog from the detail's add button.
    void NovoPagamento(Detalhe& d, const std::function<void(TF_Faturamento_Detalhe_RomaneioPagamentoFrete&)>& acao) {
        // `acao` runs while the payment dialog is open and must bring about its closing, since the
        // click on the add button does not return before that. Expectations about the detail's own
        // list belong after this call.
        erp.Ui().OnModal<TF_Faturamento_Detalhe_RomaneioPagamentoFrete>("TF_Faturamento_Detalhe_RomaneioPagamentoFrete",
                                                                         acao);
        ASSERT_TRUE(erp.Ui().Click(d.B_AddPagFrete));
    }

    // Fills a voucher's four required fields, `valor` its value.
    static void PreencheVale(db::TDataSet& m, double valor) {
        // The supplier is the carrier's entity and the responsible the company itself, both with
        // their masks. The type and the vehicle combination are left to the caller, because a
        // voucher may be saved without them. The receipt has letters on purpose: its digits, 778,
        // are what the manifest is expected to take.
        m.FieldByName("FORNECEDOR_CNPJ").SetAsString("11.444.777/0001-61");
        m.FieldByName("NUM_COMPROVANTE").SetAsString("VP-778");
        m.FieldByName("RESPONSAVEL_CNPJ").SetAsString("99.888.777/0001-66");
        m.FieldByName("VALOR").SetAsFloat(valor);
    }

    // Adds a toll voucher of the type through its dialog, whose combo offers it.
    void Vale(Detalhe& d, const std::string& tipo) {
        erp.Ui().OnModal<TF_Faturamento_Detalhe_RomaneioValePedagio>(
            "TF_Faturamento_Detalhe_RomaneioValePedagio", [&](TF_Faturamento_Detalhe_RomaneioValePedagio& v) {
                // The type is looked up in the query behind the combo first. Setting the field
                // directly, as below, would otherwise let through a type that a user could not
                // choose.
                EXPECT_TRUE(v.Q_ViewTipo->Locate("CODIGO", rtl::Variant(tipo))) << tipo;
                db::TDataSet& m = *v.MainTable;
                erp.Ui().Act([&] {
                    PreencheVale(m, 85.4);
                    m.FieldByName("TIPO").SetAsString(tipo);
                    m.FieldByName("COMBINACAO_VEICULAR").SetAsString("04");
                });
                erp.Ui().Click(v.B_Grava);
                EXPECT_FALSE(v.Showing());
            });
        ASSERT_TRUE(erp.Ui().Click(d.B_AddValePedagio));
    }
    // The 2021 technical note in force: the voucher's type and the vehicle
    // combination go too.
    void Nota2021001() {
        // Tests that check the voucher's type and the vehicle combination in the MDF-e call this
        // before billing the load. The row's key date lies before the 2026 dates used here.
        Exec("INSERT INTO KORVA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_TECNICO, MODELO_DOCUMENTO, VERSAO, AMBIENTE, "
             "DATA_VIGENCIA) VALUES ('2021.001', '58', 1.01, 'P', TO_DATE('01/06/2021', 'DD/MM/YYYY'))");
    }
    // The load's cash payment of 100,00 to responsible 3, with the
    // components `componentes` adds, saved through its dialog.
    void PagamentoAVista(const std::function<void(TF_Faturamento_Detalhe_RomaneioPagamentoFrete&)>& componentes) {
        // The callback has to add components that make up exactly the contract's 100,00, such as
        // 50 + 50. Otherwise the save is refused, the dialog stays open and the expectation below
        // fails.
        Abre([&](Detalhe& d) {
            Transporte(d, d.tbsPagamentoFrete);
            NovoPagamento(d, [&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete& p) {
                DigitaPagamento(p, 0, 100);
                componentes(p);
                erp.Ui().Click(p.B_Grava);
                EXPECT_FALSE(p.Showing());
            });
        });
    }
    // The load on its truck with its driver, billed with one invoice (order
    // 7102, 400,00, 40 kg), and the billing's manifest made of it, `vezes`
    // times; the carrier, responsible 3, as a company.
    void Faturado(int vezes = 1) {
        // This works on tables no earlier step has filled: it inserts driver 91, his entity 4 and
        // invoice 7301 with fixed keys, so a test can call it once and must not use those keys
        // itself. What should reach the manifest, such as payments, vouchers and cargo data, has
        // to be saved before.
        Exec("UPDATE KORVA_VEN.ENTIDADE SET TIPO_ENTIDADE = 'J' WHERE ID_ENTIDADE = 3");
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA, CPF_CNPJ) "
             "VALUES (4, 704, 'JOSE DA SILVA', 1, '987.654.321-00')");
        Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (91, 'JOSE DA SILVA', 4)");
        Exec("UPDATE KORVA_VEN.ROMANEIO SET PLACA_VEICULO = 'ABC1D23', CODIGO_MOTORISTA = 91");
        Exec("INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_ORGAO_SEFAZ) VALUES ('PR', 'PARANA', '41')");
        Exec("INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA) VALUES (1)");
        Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, VALOR_TOTAL) VALUES (7301, 'A', 400)");
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
             "SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, PESO_BRUTO) VALUES (7301, 1, 301, 7301, 7001, 7102, 40)");
        // Running the billing's procedure more than once lets a test show that the manifest is not
        // declared twice. With the default a single run is made.
        for (int vez = 0; vez < vezes; ++vez) Exec("BEGIN KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(7001, 1); END;");
    }
    // The MDF-e text the manager builds of the load's manifest in typing.
    std::shared_ptr<rtl::TStringList> TextoDoManifesto() {
        // The form is a plain pointer without an owner, so the guard frees it on each way out,
        // including an exception from the text's building. The returned list is held by a shared
        // pointer, so it outlives both the form and the local structure.
        auto* gerenciador = new TF_eDoc(nullptr);
        rtl::TFinally libera([&] { gerenciador->Free(); });
        TMDFe mdfe;
        // Takes the newest manifest still in typing, so a cancelled one from earlier in the same
        // test is passed over. Without such a manifest the id would be -1, the value Valor gives
        // for null.
        mdfe.id_mdfe = Valor("SELECT MAX(ID_MDFE) FROM KORVA_FIS.MDFE WHERE SITUACAO_MDFE = 'D'");
        gerenciador->montarTX2MDFe(mdfe, 1);
        return mdfe.MDFe;
    }
    // The text as the fiscal component converts it, its road modal checked
    // against that modal's own schema.
    std::string XmlComRodoValidado(const rtl::TStringList& texto) {
        // The schema folder has to be set before the conversion. The format line is put in front
        // of the manager's text because the converter is given both together, as one text.
        edoc::TspdMDFe spd;
        spd.DiretorioEsquemas = edoc_test::Esquemas();
        const std::string xml = spd.ConverterTx2ParaXml("Formato=tx2\r\n" + texto.Text());
        // The road modal is cut out and checked alone against its own schema. A failure to
        // extract, parse or validate is recorded as a test failure but does not stop the test: the
        // XML is still returned, so the caller's other checks also run and show more of what went
        // out.
        try {
            edoc::xml::Doc rodo(edoc::LerXml(edoc_test::Extrair(xml, "//m:infModal/m:rodo")));
            edoc::Validate(rodo.doc, edoc_test::Esquemas() + "/mdfe_3.00/mdfeModalRodoviario_v3.00.xsd");
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        return xml;
    }

    // Null until Workspace gives it a form, and owned by the fixture from then on. TearDown tests
    // it for null because a test may end before it has opened the workspace.
    TF_Faturamento* f = nullptr;
    bool ligado = false;
    fs::path pasta;
    testsupport::TmpdirDoTeste tmpdir;
    // Static because the suite's set-up fills it before a fixture object exists. The attached
    // master database is the same one for the tests of a suite, whereas the rows inserted by SetUp
    // are made again for each test.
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
        // The import button waits for the check box. Ticking it also stops editing in the item
        // grid, so weights cannot be typed by hand while they are to come from files.
        EXPECT_FALSE(d.b_ImportaPesos->Enabled());
        erp.Ui().Click(d.CheckBox1);
        EXPECT_TRUE(d.b_ImportaPesos->Enabled());
        EXPECT_FALSE(d.grdFamiliaGrupoDBTableView1->OptionsData.Editing);
        ASSERT_TRUE(erp.Ui().Click(d.b_ImportaPesos));
        EXPECT_EQ(d.lblProgresso->Caption(), "");
        // The grid was reopened with the boxes' sums.
        ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(7201)));
        // The item's weight in the grid is the sum of its two boxes, 12,345 + 10,000 = 22,345,
        // visible without closing the detail.
        EXPECT_DOUBLE_EQ(d.Q_Item_Pedido->FieldByName("QUANTIDADE_PESO").AsFloat(), 22.345);
    });
    // The one message allowed is the question about changed data from leaving the detail unsaved.
    // A warning or error from the import would show up here with its text.
    for (const std::string& t : erp.Ui().Texts()) EXPECT_NE(t.find("Dados alterados"), std::string::npos) << t;
    auto lotes = Rows("SELECT NUMERO_CAIXA, ID_LOTE, PESO, PESO_EMBALAGEM, QUANTIDADE, "
                      "TO_CHAR(DATA_PRODUCAO, 'DD/MM/YYYY HH24:MI:SS'), SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO "
                      "FROM KORVA_VEN.ITEM_PEDIDO_LOTE ORDER BY ID_ITEM_PEDIDO_LOTE");
    ASSERT_EQ(lotes.size(), 3u);
    // The made-up number can be traced from the line: 9, then product 0123, then 001234, taken
    // from the weight 0012,345 written as 0012345.
    EXPECT_EQ(lotes[0][0].AsString(), "90123001234");  // 9, the product and the first six digits of the grams
    // The expected lot id is spelled out piece by piece: the box number, nine zeros, the product
    // code, the whole and decimal parts of the weight, one more zero and the production date as
    // two-digit year, month and day.
    EXPECT_EQ(lotes[0][1].AsString(), "90123001234" "000000000" "0123" "0012" "345" "0" "26" "03" "07");
    EXPECT_DOUBLE_EQ(lotes[0][2].AsFloat(), 12.345);
    EXPECT_DOUBLE_EQ(lotes[0][3].AsFloat(), 0.5);
    EXPECT_EQ(lotes[0][5].AsString(), "07/03/2026 14:05:00");
    EXPECT_DOUBLE_EQ(lotes[0][6].AsFloat(), 7201);
    // The lot stores the product's internal key 1 and not the code 123 that the file carries.
    EXPECT_DOUBLE_EQ(lotes[0][7].AsFloat(), 1);
    EXPECT_EQ(lotes[1][0].AsString(), "12345678901");  // both parts joined
    EXPECT_EQ(lotes[2][0].AsString(), "87654321123");
    EXPECT_DOUBLE_EQ(lotes[2][7].AsFloat(), 2);
    // Every item of each order is expedited and summed from its boxes.
    auto itens = Rows("SELECT EXPEDIDO, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_FATURAR FROM KORVA_VEN.ITEM_PEDIDO "
                      "ORDER BY SEQUENCIAL_ITEM_PEDIDO");
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_DOUBLE_EQ(itens[0][0].AsFloat(), 1);
    // Three packages are the sum of the quantities on the two lines, 001 and 002. They are not the
    // number of lines, which is two.
    EXPECT_DOUBLE_EQ(itens[0][1].AsFloat(), 3);
    EXPECT_DOUBLE_EQ(itens[0][2].AsFloat(), 22.345);
    EXPECT_DOUBLE_EQ(itens[0][3].AsFloat(), 22.345);  // sold by weight: its kilograms are invoiced
    EXPECT_DOUBLE_EQ(itens[1][2].AsFloat(), 20.5);
}

// Order 7101's file is good and comes first, yet nothing of it may be stored. The import therefore
// has to look for the files of the load's orders before it writes the first box; a search made
// order by order would leave one lot behind.
TEST_F(DetalheRomaneioCarga, AMissingWeighingFileStopsTheImportBeforeAnythingIsWritten) {
    Arquivo("007101.EXP",
            LinhaPesagem("007101", "12345678", "901", "0123", "0010,000", "000,400", "002", "20260306", "0800") + "\r\n");
    Abre([&](Detalhe& d) {
        erp.Ui().Click(d.CheckBox1);
        erp.Ui().Click(d.b_ImportaPesos);
        // The progress label keeps the error's text, while a run that succeeds leaves it empty.
        EXPECT_EQ(d.lblProgresso->Caption(), "Erro na Busca de Arquivos...");
    });
    EXPECT_TRUE(erp.Ui().Shown("Arquivo: (007102.EXP) para importação não Encontrado!!!"));
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE"), 0);
    EXPECT_DOUBLE_EQ(Valor("SELECT SUM(NVL(EXPEDIDO, 0)) FROM KORVA_VEN.ITEM_PEDIDO"), 0);
}

// The orders are completed one at a time. The failure in 7102's file leaves that order untouched,
// but order 7101, already read to its end, keeps its box and its shipped mark.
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
    // The one lot is order 7101's box 12345678901. The line of order 7102 names product 0123,
    // which exists but belongs to the other order, so no lot is made of it.
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE"), 1);
    EXPECT_DOUBLE_EQ(Valor("SELECT EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 7201"), 1);
    EXPECT_DOUBLE_EQ(Valor("SELECT EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 7202"), 0);
}

// Two unnumbered boxes of the same product and weight in one file have
// equal box numbers and lot ids and are still two boxes: every box counts
// once however often the files are imported.
TEST_F(DetalheRomaneioCarga, ImportingTheSameFilesAgainCountsEveryBoxOnce) {
    Arquivo("007101.EXP", Caixas7101());
    const std::string solta =
        LinhaPesagem("007102", "00000000", "000", "0045", "0020,500", "001,000", "001", "20260305", "2359") + "\r\n";
    // The same line is written twice on purpose. The two boxes agree in number, lot id, weight and
    // date, so the import cannot recognise them by comparing one box with another; it has to count
    // how many equal ones are already there.
    Arquivo("007102.EXP", solta + solta);
    Abre([&](Detalhe& d) {
        erp.Ui().Click(d.CheckBox1);
        ASSERT_TRUE(erp.Ui().Click(d.b_ImportaPesos));
        // The second click reads the same files with the check box still ticked and the detail
        // still open, as an impatient user might do.
        ASSERT_TRUE(erp.Ui().Click(d.b_ImportaPesos));
    });
    // Two boxes for each item is the only right answer: four would mean that the second run added
    // them again, and one for item 7202 that its two equal boxes were taken for the same.
    EXPECT_EQ(Rows("SELECT SEQUENCIAL_ITEM_PEDIDO, COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE "
                   "GROUP BY SEQUENCIAL_ITEM_PEDIDO ORDER BY 1"),
              (testsupport::RowSet{{7201, 2}, {7202, 2}}));
    // The sums are formed again from the boxes and not added to the previous ones: 2 x 12,345 =
    // 24,69 and 2 x 20,5 = 41. Sold by weight, both items invoice their kilograms.
    EXPECT_EQ(Rows("SELECT QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_FATURAR FROM KORVA_VEN.ITEM_PEDIDO "
                   "ORDER BY SEQUENCIAL_ITEM_PEDIDO"),
              (testsupport::RowSet{{2, 24.69, 24.69}, {2, 41, 41}}));
}

// Order 7102's second box has no date: the run stops after order 7101 and
// 7102's first box. Once the line is mended, the next run adds the boxes
// that were missing and none of those already written.
TEST_F(DetalheRomaneioCarga, ImportingAgainAfterABadLineCountsTheBoxesWrittenBeforeOnce) {
    Arquivo("007101.EXP", Caixas7101());
    const std::string primeira =
        LinhaPesagem("007102", "87654321", "123", "0045", "0020,500", "001,000", "001", "20260305", "2359") + "\r\n";
    // The date is the one part that changes between the bad and the mended line. Number, product
    // and weight stay the same, so the second run differs from the first in nothing else.
    auto segunda = [](const std::string& data) {
        return LinhaPesagem("007102", "87654321", "124", "0045", "0019,500", "001,000", "001", data, "2359") + "\r\n";
    };
    // With XX in place of the month the date cannot be read, so the run stops at this line, after
    // the first box of the same file has been written.
    Arquivo("007102.EXP", primeira + segunda("2026XX05"));
    Abre([&](Detalhe& d) {
        erp.Ui().Click(d.CheckBox1);
        erp.Ui().Click(d.b_ImportaPesos);
        // Two boxes of order 7101 and the first one of order 7102 have been stored by the run that
        // failed; the next run has to recognise these three.
        EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE"), 3);
        // Replaces the file while the detail stays open, so the second run starts from the same
        // form state and meets the new text.
        Arquivo("007102.EXP", primeira + segunda("20260305"));
        ASSERT_TRUE(erp.Ui().Click(d.b_ImportaPesos));
    });
    EXPECT_EQ(Rows("SELECT SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA FROM KORVA_VEN.ITEM_PEDIDO_LOTE ORDER BY 1, 2"),
              (testsupport::RowSet{{7201, "12345678001"}, {7201, "12345678002"}, {7202, "87654321123"},
                                   {7202, "87654321124"}}));
    // Order 7102's weight takes in the box kept from the failed run and the one added now: 20,5 +
    // 19,5 = 40.
    EXPECT_EQ(Rows("SELECT QUANTIDADE_PESO FROM KORVA_VEN.ITEM_PEDIDO ORDER BY SEQUENCIAL_ITEM_PEDIDO"),
              (testsupport::RowSet{{24.69}, {40}}));
}

// The file of order 7102 is good but is not reached, because the run ends in order 7101.
TEST_F(DetalheRomaneioCarga, ABlankLineIsReadAsABoxAndStopsTheImport) {
    // The station's file with an empty line between two boxes: no box is
    // made of it, the box before it stays written, nothing after it is read.
    Arquivo("007101.EXP",
            LinhaPesagem("007101", "12345678", "901", "0123", "0010,000", "000,400", "002", "20260306", "0800") +
                "\r\n\r\n" +
                LinhaPesagem("007101", "12345678", "902", "0123", "0011,000", "000,400", "002", "20260306", "0801") +
                "\r\n");
    Arquivo("007102.EXP",
            LinhaPesagem("007102", "87654321", "123", "0045", "0020,500", "001,000", "003", "20260305", "2359") + "\r\n");
    Abre([&](Detalhe& d) {
        erp.Ui().Click(d.CheckBox1);
        erp.Ui().Click(d.b_ImportaPesos);
    });
    // The blank line gives an empty text where a number is expected, so the message quotes an
    // empty value. The import does not skip such lines.
    EXPECT_TRUE(erp.Ui().Shown("'' não é um valor numérico válido"));
    EXPECT_EQ(Rows("SELECT NUMERO_CAIXA FROM KORVA_VEN.ITEM_PEDIDO_LOTE"), (testsupport::RowSet{{"12345678901"}}));
    // Item 7201 has a stored box but is not marked as shipped, since the marking comes after the
    // whole file of the order has been read.
    EXPECT_DOUBLE_EQ(Valor("SELECT SUM(NVL(EXPEDIDO, 0)) FROM KORVA_VEN.ITEM_PEDIDO"), 0);
}

// The filling happens when the detail opens, so the test has nothing to do inside it. Item 7201
// has a shipped quantity of 0 and no weight; item 7202 has a weight and no shipped quantity, and
// this is enough to leave it alone.
TEST_F(DetalheRomaneioCarga, DefaultWeightsFillOnlyItemsWithoutWeightOrQuantity) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPORTA_PESOS_PEDIDO = 1");
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 0 WHERE SEQUENCIAL_ITEM_PEDIDO = 7201");
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 7 WHERE SEQUENCIAL_ITEM_PEDIDO = 7202");
    Abre([](Detalhe&) {});
    // The empty item takes its ordered weight and one box; the weighed one is kept.
    EXPECT_DOUBLE_EQ(Valor("SELECT QUANTIDADE_PESO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 7201"), 20);
    // One box is assumed for an item that had none. The 20 above is the quantity ordered, taken as
    // the weight.
    EXPECT_DOUBLE_EQ(Valor("SELECT QUANTIDADE_EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 7201"), 1);
    EXPECT_DOUBLE_EQ(Valor("SELECT EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 7201"), 1);
    EXPECT_DOUBLE_EQ(Valor("SELECT EXPEDIDO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 7101"), 1);
    EXPECT_DOUBLE_EQ(Valor("SELECT QUANTIDADE_PESO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 7202"), 7);
    // Order 7102 is not marked as shipped: its only item kept the weight of 7 and was not
    // completed by the defaults.
    EXPECT_DOUBLE_EQ(Valor("SELECT NVL(EXPEDIDO, 0) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 7102"), 0);
}

// ---- freight payments ---------------------------------------------------------------------------

TEST_F(DetalheRomaneioCarga, ACashPaymentClosesOnlyWhenItsComponentsMakeUpTheContract) {
    Abre([&](Detalhe& d) {
        Transporte(d, d.tbsPagamentoFrete);
        // Without a payment there is nothing to change, so the button is off; it comes on once the
        // first payment is in the list.
        EXPECT_FALSE(d.B_ModPagFrete->Enabled());
        NovoPagamento(d, [&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete& p) {
            EXPECT_EQ(p.Caption(), "Detalhes Pagamento de Frete");
            // The option to anticipate the advance is off for a new payment. The term payment test
            // shows it coming on once an advance is typed.
            EXPECT_FALSE(p.chkAntecipaAdiantamento->Enabled());
            DigitaPagamento(p, 0, 100);
            EXPECT_EQ(p.MainTable->FieldByName("FANTASIA").AsString(), "TRINTA");
            EXPECT_EQ(p.MainTable->FieldByName("NOME_BANCO").AsString(), "ITAU");
            EXPECT_FALSE(p.tbsPagamentoPrazo->TabVisible());
            // A free-text component needs its description; another type drops it.
            Componente(p, "99", 39.98);
            EXPECT_TRUE(erp.Ui().Shown("É necessário informar a Descrição. Por favor, verifique!"));
            // The refused component left no row, so the rows counted further down are those added
            // afterwards.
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
            // The payment itself was posted when its first component was added, so the dialog is
            // now changing an existing record. A refused save leaves it in edit for the amounts to
            // be corrected.
            EXPECT_EQ(p.MainTable->State(), db::dsEdit);
            // Half a cent off passes.
            Exec("UPDATE KORVA_FIS.ROM_COMPONENTES_PAG_FRETE SET VALOR_COMPONENTE = 39.995 WHERE TIPO_COMPONENTE = '99'");
            // The components now make 60 + 39,995 = 99,995, half a cent short of 100,00, against
            // two cents before. The amount was changed in the table and not in the dialog, so the
            // save passes only if it reads the components again.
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

// Each case adds to what the earlier ones typed and meets the next check, so the rows of the table
// cannot be reordered or run alone. Together they fix both the messages and the order in which the
// dialog looks for them.
TEST_F(DetalheRomaneioCarga, PaymentChecksKeepTheDialogOpenInTheirOrder) {
    Abre([&](Detalhe& d) {
        Transporte(d, d.tbsPagamentoFrete);
        NovoPagamento(d, [&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete& p) {
            db::TDataSet& m = *p.MainTable;
            // A case is what to type before the save and the message that this save must bring up.
            struct Caso {
                std::function<void()> digita;
                const char* mensagem;
            };
            // The first case types nothing, so the very first check answers. After that each one
            // fills just what the previous message asked for, or breaks the next rule on purpose.
            const Caso casos[] = {
                {[] {}, "É necessário informar o Responsável Pagamento."},
                {[&] { m.FieldByName("ID_RESPONSAVEL_PAGAMENTO").SetAsFloat(3); }, "É necessário informar o Tipo do Pagamento."},
                {[&] { m.FieldByName("TIPO_PAGAMENTO").SetAsInteger(0); }, "É necessário informar o Valor Total do Frete."},
                {[&] { m.FieldByName("VALOR_TOTAL_FRETE").SetAsFloat(100); }, "É necessário informar o CNPJ da IPEF."},
                {[&] { m.FieldByName("AGENCIA").SetAsString("1234"); }, "É obrigatório informar o Código do Banco."},
                {[&] {
                     // Completing the bank while also giving an institution's CNPJ breaks the rule
                     // that the two exclude each other. The fields are set without their exit
                     // handlers, which would clear one of them and hide the check made when
                     // saving.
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
                     // With the key given, the save gets as far as the CNPJ's check digits. The
                     // number ends in 62, where the valid one used elsewhere ends in 61.
                     m.FieldByName("CHAVE_PIX").SetAsString("pix@trinta.com.br");
                     m.FieldByName("CNPJ_EPEF").SetAsString("11.444.777/0001-62");
                 },
                 "CNPJ Inválido. Por favor, verifique!"},
                {[&] { m.FieldByName("CNPJ_EPEF").SetAsString("11.444.777/0001-61"); },
                 "É necessário que o Valor Contrato seja Maior que Zero."},
            };
            for (const Caso& c : casos) {
                // The log is emptied for each case, so a message left from an earlier save cannot
                // satisfy the check of this one.
                erp.Ui().ClearLog();
                erp.Ui().Act(c.digita);
                erp.Ui().Click(p.B_Grava);
                EXPECT_TRUE(p.Showing()) << c.mensagem;
                EXPECT_TRUE(erp.Ui().Shown(c.mensagem)) << c.mensagem;
                // Still inserting means that the refused save posted nothing, so no half-filled
                // payment is left in the table.
                EXPECT_EQ(m.State(), db::dsInsert);
            }
            // The PIX key and the institution need neither bank nor branch.
            erp.Ui().Act([&] { m.FieldByName("VALOR_CONTRATO").SetAsFloat(100); });
            // A component needs the payment's key, so adding the first one posts the payment. That
            // is possible only now that the checks above are satisfied.
            Componente(p, "04", 100);
            EXPECT_EQ(m.State(), db::dsEdit);  // saved to take its component
            erp.Ui().Click(p.B_Grava);
            EXPECT_FALSE(p.Showing());
        });
    });
    EXPECT_EQ(Texto("SELECT CHAVE_PIX FROM KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE"), "pix@trinta.com.br");
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIS.ROM_COMPONENTES_PAG_FRETE"), 1);
}

// On a term payment two sums must match the contract of 100: the components, and the advance
// together with the instalments, here 20 + 50 + 30.
TEST_F(DetalheRomaneioCarga, ATermPaymentNeedsInstalmentsInDateOrderThatMakeUpTheContractWithTheAdvance) {
    Abre([&](Detalhe& d) {
        Transporte(d, d.tbsPagamentoFrete);
        NovoPagamento(d, [&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete& p) {
            db::TDataSet& m = *p.MainTable;
            DigitaPagamento(p, 1, 100);
            EXPECT_TRUE(p.tbsPagamentoPrazo->TabVisible());
            erp.Ui().Act([&] {
                // The advance takes effect when its field is left. The handler is called by hand,
                // and it is what turns on the option to anticipate the advance.
                m.FieldByName("VALOR_ADIANTAMENTO").SetAsFloat(20);
                p.edtValorAdiantamentoExit(p.edtValorAdiantamento);
            });
            EXPECT_TRUE(p.chkAntecipaAdiantamento->Enabled());
            Componente(p, "04", 100);
            // The components are complete at this point, so the refusal can come only from the
            // missing instalments.
            erp.Ui().Click(p.B_Grava);
            EXPECT_TRUE(p.Showing());
            EXPECT_TRUE(erp.Ui().Shown("Quando o Tipo Pagamento for a Prazo é Necessário ter Pelo Menos uma Parcela."));
            // The instalments' page has to be in front before Parcela clicks its add button.
            erp.Ui().SelectPage(p.pgcDetalhes, p.tbsPagamentoPrazo);
            Parcela(p, 10, 4, 50);
            Parcela(p, 5, 4, 30);  // before the first one
            EXPECT_TRUE(erp.Ui().Shown("A Data de Vencimento da Parcela precisa ser Maior que o Vencimento Anterior."));
            Parcela(p, 10, 4, 0);
            EXPECT_TRUE(erp.Ui().Shown("O Valor Parcela deve ser maior que Zero."));
            Parcela(p, 10, 4, 30);  // the same day passes
            // Of the four attempts the first and the last stay. A due date may repeat the previous
            // one but not lie before it, and the instalment of 0 was refused for its value.
            EXPECT_EQ(p.Q_InformacoesPagPrazo->RecordCount(), 2);
            erp.Ui().Click(p.B_Grava);
            EXPECT_FALSE(p.Showing());
        });
    });
    // The instalments cover what the advance of 20 leaves of the contract, 50 + 30 = 80.
    EXPECT_DOUBLE_EQ(Valor("SELECT SUM(VALOR_PARCELA) FROM KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO"), 80);
    EXPECT_DOUBLE_EQ(Valor("SELECT VALOR_ADIANTAMENTO FROM KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE"), 20);
}

// The same payment is opened twice, answering no and then yes, so the second opening also shows
// that the refusal left the payment in order.
TEST_F(DetalheRomaneioCarga, SwitchingATermPaymentToCashAsksBeforeItsInstalmentsGo) {
    // The rows are built to pass the dialog's checks as they stand: a component of 100 equals the
    // contract, and the advance of 20 with the instalment of 80 does too. So the dialog can be
    // saved after either answer.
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
                    // The answer is registered before the field is left, because the question
                    // comes up inside the exit handler.
                    erp.Ui().AnswerTo("Deseja realmente Mudar o Tipo Pagamento?", resposta);
                    erp.Ui().Act([&] {
                        p.MainTable->FieldByName("TIPO_PAGAMENTO").SetAsInteger(0);
                        p.cmbTipoPagamentoExit(p.cmbTipoPagamento);
                    });
                    // The payment is saved after both answers. After a no, the type has to be back
                    // at term and the instalment still there, or the tables would show the change.
                    erp.Ui().Click(p.B_Grava);
                    EXPECT_FALSE(p.Showing());
                });
            // A double click on the row opens the payment for changing, where the add button would
            // start a new one.
            ASSERT_TRUE(erp.Ui().DblClickGridCell(d.grdPagamentoFreteDBTableView1, 0));
        };
        muda(vcl::mrNo);
        EXPECT_DOUBLE_EQ(Valor("SELECT TIPO_PAGAMENTO FROM KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE"), 1);
        EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO"), 1);
        muda(vcl::mrYes);
    });
    // After a yes the advance goes back to 0 together with the instalments. A cash payment then
    // has only its components to compare with the contract.
    EXPECT_DOUBLE_EQ(Valor("SELECT TIPO_PAGAMENTO FROM KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE"), 0);
    EXPECT_DOUBLE_EQ(Valor("SELECT VALOR_ADIANTAMENTO FROM KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE"), 0);
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO"), 0);
}

// A payment whose responsible is no longer an entity opens all the same,
// the code cleared for the clerk to choose again.
TEST_F(DetalheRomaneioCarga, APaymentOfAnUnknownResponsibleOpensWithTheCodeCleared) {
    Exec("INSERT INTO KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE (ID_ROMANEIO_PAGAMENTO_FRETE, SEQUENCIAL_ROMANEIO, "
         "ID_RESPONSAVEL_PAGAMENTO, TIPO_PAGAMENTO, VALOR_TOTAL_FRETE, CODIGO_BANCO, AGENCIA, VALOR_CONTRATO) "
         "VALUES (501, 7001, 9, 0, 100, 341, '1234', 100)");
    Exec("INSERT INTO KORVA_FIS.ROM_COMPONENTES_PAG_FRETE (ID_ROM_COMPONENTES_PAG_FRETE, ID_ROMANEIO_PAGAMENTO_FRETE, "
         "TIPO_COMPONENTE, VALOR_COMPONENTE) VALUES (511, 501, '04', 100)");
    Abre([&](Detalhe& d) {
        Transporte(d, d.tbsPagamentoFrete);
        // Shows that the dialog really opened. Without the flag, a dialog that failed to show
        // would skip the handler and the expectations inside it would pass unnoticed.
        bool aberto = false;
        erp.Ui().OnModal<TF_Faturamento_Detalhe_RomaneioPagamentoFrete>(
            "TF_Faturamento_Detalhe_RomaneioPagamentoFrete", [&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete& p) {
                aberto = true;
                db::TDataSet& m = *p.MainTable;
                // The message is already in the log when the handler starts, so the responsible
                // was looked up while the dialog was being shown.
                EXPECT_TRUE(erp.Ui().Shown("Entidade não encontrada. Por favor, verifique!"));
                EXPECT_TRUE(m.FieldByName("ID_RESPONSAVEL_PAGAMENTO").IsNull());
                EXPECT_TRUE(m.FieldByName("FANTASIA").IsNull());
                EXPECT_EQ(p.Q_ComponentesPagFrete->RecordCount(), 1);  // the rest of the show ran
                erp.Ui().Act([&] {
                    m.FieldByName("ID_RESPONSAVEL_PAGAMENTO").SetAsFloat(3);
                    p.edtResponsavelExit(p.edtResponsavel);
                });
                EXPECT_EQ(m.FieldByName("FANTASIA").AsString(), "TRINTA");
                erp.Ui().Click(p.B_Grava);
                EXPECT_FALSE(p.Showing());
            });
        // Clears what opening the detail may have logged, so that the message found inside the
        // dialog comes from the dialog.
        erp.Ui().ClearLog();
        erp.Ui().DblClickGridCell(d.grdPagamentoFreteDBTableView1, 0);
        EXPECT_TRUE(aberto);
    });
    EXPECT_DOUBLE_EQ(Valor("SELECT ID_RESPONSAVEL_PAGAMENTO FROM KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE"), 3);
}

TEST_F(DetalheRomaneioCarga, ABankAndThePaymentInstitutionExcludeEachOther) {
    Abre([&](Detalhe& d) {
        Transporte(d, d.tbsPagamentoFrete);
        NovoPagamento(d, [&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete& p) {
            db::TDataSet& m = *p.MainTable;
            DigitaPagamento(p, 0, 100);
            // A filled bank locks the institution's CNPJ. The lock follows the exit handlers,
            // which is why the steps below call them after each change.
            EXPECT_FALSE(p.edtCNPJ->Enabled());
            erp.Ui().Act([&] {
                m.FieldByName("CNPJ_EPEF").SetAsString("11.444.777/0001-61");
                p.edtCNPJExit(p.edtCNPJ);
            });
            // Giving the institution clears the whole bank group, including the bank's name and
            // the branch digit, and locks the edits and the lookup button, so no part of an old
            // bank stays in the record.
            for (const char* c : {"CODIGO_BANCO", "NOME_BANCO", "AGENCIA", "DIGITO_AGENCIA"})
                EXPECT_TRUE(m.FieldByName(c).IsNull()) << c;
            EXPECT_FALSE(p.edtBanco->Enabled());
            EXPECT_FALSE(p.edtAgencia->Enabled());
            EXPECT_FALSE(p.btnBanco->Enabled());
            // Back to a bank: the institution goes.
            erp.Ui().Act([&] {
                m.FieldByName("CNPJ_EPEF").Clear();
                p.edtCNPJExit(p.edtCNPJ);
                // The CNPJ is set again without leaving its field, so that both sides are filled
                // when the bank's exit handler runs. The bank typed last wins and the CNPJ is
                // cleared.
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
            // The contract is 100 and no component exists, so the exit is refused as the save
            // would be.
            EXPECT_TRUE(p.Showing());
            // ... while a payment whose totals are all 0 closes unsaved.
            erp.Ui().Act([&] { m.FieldByName("VALOR_CONTRATO").SetAsFloat(0); });
            // With the contract at 0 the exit reaches the question about unsaved changes; a no
            // discards the payment, so the table stays empty.
            erp.Ui().AnswerTo("Dados alterados", vcl::mrNo);
            erp.Ui().Click(p.B_Sair);
            EXPECT_FALSE(p.Showing());
        });
    });
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE"), 0);
}

TEST_F(DetalheRomaneioCarga, DeletingAPaymentTakesItsComponentsAndInstalmentsInOneTransaction) {
    // Two complete payments, each with its own component and instalment, whose keys are the
    // payment's plus 10 and plus 20. With both present, a deletion that took too much would show
    // in the counts.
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
        // The button acts on the current row, which is the first payment, 501, when the page
        // opens.
        ASSERT_TRUE(erp.Ui().Click(d.B_ExcluiPagFrete));
        EXPECT_EQ(d.Q_PagamentoFrete->RecordCount(), 1);
    });
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE WHERE ID_ROMANEIO_PAGAMENTO_FRETE = 501"), 0);
    // The remaining row belongs to payment 502; the deletion is limited to the children of the
    // payment removed.
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIS.ROM_COMPONENTES_PAG_FRETE"), 1);
    EXPECT_DOUBLE_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO"), 1);
    // A deletion that fails after the components and instalments went
    // keeps all of the payment.
    Abre([&](Detalhe& d) {
        Transporte(d, d.tbsPagamentoFrete);
        // The payment's own delete statement is pointed at a table that does not exist. It runs
        // after the children have been deleted, so it fails at the one moment when a partial
        // result would be visible.
        d.UPD_PagamentoFrete->DeleteSQL().SetText(
            "DELETE FROM KORVA_FIS.TABELA_INEXISTENTE WHERE ID = :OLD_ID_ROMANEIO_PAGAMENTO_FRETE");
        erp.Ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
        erp.Ui().Click(d.B_ExcluiPagFrete);
        // The list still shows the payment, in agreement with the table, where the deleted
        // children must also be back. That needs the three deletions to share one transaction.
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
        for (const char* c : {"FORNECEDOR_CNPJ", "RESPONSAVEL_CNPJ"})
            EXPECT_EQ(d.Q_CteValePedagio->FieldByName(c).EditMask.Value(), "99.999.999/9999-99") << c;
        // Alter and delete do nothing without vouchers.
        EXPECT_TRUE(erp.Ui().Click(d.B_ModValePedagio) || !d.B_ModValePedagio->Enabled());
        // With an empty list the buttons ask nothing and open nothing, so no message may have
        // appeared.
        EXPECT_TRUE(erp.Ui().Texts().empty());
        // Leaves a change pending in the load. The voucher refers to the load's record, so adding
        // one saves the load first, and this value shows whether that happened although the detail
        // is later left without saving.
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
                // The receipt number is the one required field still missing, and that alone keeps
                // the dialog open.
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
        // After that save the detail goes back into edit, so the user can go on changing the load.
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

// The amount edit shows the voucher's value grouped, "1.234,50"; editing the
// cents of that text saves the new value.
TEST_F(DetalheRomaneioCarga, TollVoucherAmountIsEditedFromItsGroupedText) {
    Abre([&](Detalhe& d) {
        Transporte(d, d.tbsValePedagio);
        erp.Ui().OnModal<TF_Faturamento_Detalhe_RomaneioValePedagio>(
            "TF_Faturamento_Detalhe_RomaneioValePedagio", [&](TF_Faturamento_Detalhe_RomaneioValePedagio& v) {
                db::TDataSet& m = *v.MainTable;
                // Fills the amount through the dataset, so that the edit has to format it itself
                // when it gets the focus.
                erp.Ui().Act([&] { PreencheVale(m, 1234.5); });
                ASSERT_TRUE(erp.Ui().Focus(v.edtValor));
                EXPECT_EQ(v.edtValor->Text(), "1.234,50");
                // With the cursor at the end, two backspaces remove the cents and leave 1.234,
                // with its comma; typing 6 and 0 then gives 1.234,60. The thousands point stays in
                // the text, so the conversion back to a number has to cope with it.
                erp.Ui().Act([&] { v.edtValor->SetSelStart(int(v.edtValor->Text().size())); });  // End
                erp.Ui().Press(vcl::VK_BACK);
                erp.Ui().Press(vcl::VK_BACK);
                for (char32_t ch : {U'6', U'0'}) erp.Ui().Act([&] { v.DispatchChar(ch); });
                // Tab leaves the edit, and that is when its text is turned into the field's value.
                // The empty log afterwards shows that the grouped text was not refused.
                erp.Ui().Press(vcl::VK_TAB);
                EXPECT_TRUE(erp.Ui().Texts().empty());
                erp.Ui().Click(v.B_Grava);
                EXPECT_FALSE(v.Showing());
            });
        ASSERT_TRUE(erp.Ui().Click(d.B_AddValePedagio));
    });
    EXPECT_DOUBLE_EQ(Valor("SELECT VALOR FROM KORVA_FIS.ROMANEIO_VALE_PEDAGIO"), 1234.6);
}

// ---- transport data ---------------------------------------------------------------------------------

TEST_F(DetalheRomaneioCarga, TheCargoManifestDefaultsFillOnlyWhatIsEmpty) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET TIPO_CARGA = '03', SEQ_PRODUTO_PREDOMINANTE = 1, "
         "PREENCHER_CEP_AUTOMATICAMENTE = 1");
    Abre([&](Detalhe& d) {
        EXPECT_TRUE(d.tbsTransporte->TabVisible());
        // Filling the defaults looks at the transport page's fields but must not bring that page
        // to the front; the user still starts on the items.
        EXPECT_EQ(d.PageControl1->ActivePage(), d.TabPedidoSemLeitor);
        db::TDataSet& r = *d.MainTable;
        EXPECT_EQ(r.FieldByName("TIPO_CARGA").AsString(), "03");
        EXPECT_EQ(r.FieldByName("CODIGO_PRODUTO").AsString(), "123");
        EXPECT_EQ(r.FieldByName("DESC_PRODUTO").AsString(), "PICANHA");
        // The product is shown by its code and name, but the load stores its internal key.
        EXPECT_DOUBLE_EQ(r.FieldByName("SQ_PRODUTO_PREDOMINANTE").AsFloat(), 1);
        EXPECT_EQ(d.lblNCM->Caption(), "");  // a product without fiscal class
        EXPECT_EQ(r.FieldByName("CEP_INICIAL").AsString(), "80000-000");  // the company's
        EXPECT_EQ(r.FieldByName("CEP_FINAL").AsString(), "81000-000");    // the first order's customer
        // Calls the save button's handler, because Abre itself leaves the detail without saving
        // and the defaults would be lost.
        erp.Ui().Act([&] { d.B_GravaClick(d.B_Grava); });
    });
    EXPECT_EQ(Texto("SELECT CEP_FINAL FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7001"), "81000-000");
    // Typed postal codes and cargo types stay.
    Exec("UPDATE KORVA_VEN.ROMANEIO SET CEP_INICIAL = '85000-000', CEP_FINAL = '86000-000', TIPO_CARGA = '05'");
    // The company's parameters are still in force for this second opening, so the kept values show
    // that a default is applied only to an empty field.
    Abre([&](Detalhe& d) {
        db::TDataSet& r = *d.MainTable;
        EXPECT_EQ(r.FieldByName("CEP_INICIAL").AsString(), "85000-000");
        EXPECT_EQ(r.FieldByName("CEP_FINAL").AsString(), "86000-000");
        EXPECT_EQ(r.FieldByName("TIPO_CARGA").AsString(), "05");
    });
}

// A load saved with its own product keeps it against the company's default:
// the search shows it and leaving the field stores it again.
TEST_F(DetalheRomaneioCarga, TheLoadsOwnProductOutweighsTheCompanysDefault) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET SEQ_PRODUTO_PREDOMINANTE = 1");
    Abre([&](Detalhe& d) {
        db::TDataSet& r = *d.MainTable;
        erp.Ui().Act([&] {
            r.FieldByName("CODIGO_PRODUTO").SetAsString("45");
            // Leaving the field turns the typed code 45 into the key 2, which is what gets stored.
            d.DBEProdPredominanteExit(d.DBEProdPredominante);
        });
        erp.Ui().Act([&] { d.B_GravaClick(d.B_Grava); });
    });
    EXPECT_DOUBLE_EQ(Valor("SELECT SQ_PRODUTO_PREDOMINANTE FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7001"), 2);
    // Runs the search again, to see the load as the workspace's own query reads it after the save.
    Workspace();
    db::TQuery& q = *f->Q_Romaneio;
    EXPECT_EQ(q.FieldByName("CODIGO_PRODUTO").AsString(), "45");
    EXPECT_EQ(q.FieldByName("DESC_PRODUTO").AsString(), "COSTELA");
    Abre([&](Detalhe& d) {
        db::TDataSet& r = *d.MainTable;
        EXPECT_EQ(r.FieldByName("CODIGO_PRODUTO").AsString(), "45");
        // The field is left without a change. The code on screen has to resolve to the load's own
        // product again; if the screen showed the company's product 123, this would store key 1.
        erp.Ui().Act([&] { d.DBEProdPredominanteExit(d.DBEProdPredominante); });
        EXPECT_DOUBLE_EQ(r.FieldByName("SQ_PRODUTO_PREDOMINANTE").AsFloat(), 2);
        erp.Ui().Act([&] { d.B_GravaClick(d.B_Grava); });
    });
    EXPECT_DOUBLE_EQ(Valor("SELECT SQ_PRODUTO_PREDOMINANTE FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7001"), 2);
}

// The cargo typed on the page travels in the load's automatic manifest and
// its tax text; a load without it takes the company's defaults.
TEST_F(DetalheRomaneioCarga, TheAutomaticManifestCarriesTheCargoTypedOnTheTransportPage) {
    // The company's defaults differ from what is typed below in both cargo type and product, so a
    // manifest that ignored the load's own values would show.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET TIPO_CARGA = '03', SEQ_PRODUTO_PREDOMINANTE = 1");
    Exec("INSERT INTO KORVA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM) VALUES (5, '0201.20.20')");
    Exec("UPDATE KORVA_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = 5 WHERE SEQUENCIAL_PRODUTO = 2");
    // The product's bar code is registered for company 1. The page shows it as soon as the product
    // is chosen, and the manifest carries it.
    Exec("INSERT INTO KORVA_VEN.PRODUTO_EAN (SEQUENCIAL_PRODUTO, CODIGO_EMPRESA, CODIGO_EAN, PADRAO, NATUREZA) "
         "VALUES (2, 1, '17891234567892', '14', 'M')");
    // Leaving a postal code field checks it against this registry and clears it if unknown, so
    // both codes must exist before they are typed.
    for (const char* cep : {"85000-000", "86000-000"})
        Exec(std::string("INSERT INTO KORVA_FIN.CEP (CEP, LOGRADOURO) VALUES ('") + cep + "', 'RUA')");
    Abre([&](Detalhe& d) {
        db::TDataSet& r = *d.MainTable;
        erp.Ui().Act([&] {
            r.FieldByName("TIPO_CARGA").SetAsString("05");
            r.FieldByName("CODIGO_PRODUTO").SetAsString("45");
            d.DBEProdPredominanteExit(d.DBEProdPredominante);
            r.FieldByName("CEP_INICIAL").SetAsString("85000-000");
            d.DBE_CEPInicialExit(d.DBE_CEPInicial);
            r.FieldByName("CEP_FINAL").SetAsString("86000-000");
            d.DBE_CEPFinalExit(d.DBE_CEPFinal);
        });
        EXPECT_EQ(d.lblGTIN->Caption(), "17891234567892");
        erp.Ui().Act([&] { d.B_GravaClick(d.B_Grava); });
    });
    // The load billed; its company's own carrier makes the manifest.
    Faturado();
    // The columns are joined into one text so that a single comparison covers them. The cargo type
    // 05 is stored as a number and reads 5 here, while the tax text below writes it with two
    // digits again.
    EXPECT_EQ(Texto("SELECT TIPO_CARGA || '|' || PRODUTO_PREDOMINANTE || '|' || ID_CLASSIFICACAO_FISCAL || '|' || "
                    "CEAN || '|' || CEP_INICIAL || '|' || CEP_FINAL FROM KORVA_FIS.MDFE"),
              "5|COSTELA|5|17891234567892|85000-000|86000-000");
    const std::string texto = TextoDoManifesto()->Text();
    // The text carries the codes without punctuation: 0201.20.20 becomes 02012020 and 85000-000
    // becomes 85000000. Both sides are raised to upper case, so the letter case of the tag names
    // does not matter.
    for (const char* linha : {"tpCarga_200=05", "xProd_201=COSTELA", "cEAN_202=17891234567892", "NCM_203=02012020",
                              "CEP_204=85000000", "CEP_207=86000000"})
        EXPECT_NE(rtl::UpperCase(texto).find(rtl::UpperCase(linha)), std::string::npos) << linha;

    // Nothing typed: the company's cargo type and product, no postal codes
    // (on the manifest made once the first is cancelled and frees the invoice).
    Exec("UPDATE KORVA_VEN.ROMANEIO SET TIPO_CARGA = NULL, SQ_PRODUTO_PREDOMINANTE = NULL, CEP_INICIAL = NULL, "
         "CEP_FINAL = NULL");
    Exec("UPDATE KORVA_FIS.MDFE SET SITUACAO_MDFE = 'C'");
    // The procedure is called directly because Faturado would insert its invoice and driver a
    // second time.
    Exec("BEGIN KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(7001, 1); END;");
    // Picks the new manifest and passes over the cancelled one. Product 1 has neither fiscal class
    // nor bar code and the load no postal codes, so after the name only the separators are left.
    EXPECT_EQ(Texto("SELECT TIPO_CARGA || '|' || PRODUTO_PREDOMINANTE || '|' || ID_CLASSIFICACAO_FISCAL || '|' || "
                    "CEAN || '|' || CEP_INICIAL || '|' || CEP_FINAL FROM KORVA_FIS.MDFE WHERE SITUACAO_MDFE = 'D'"),
              "3|PICANHA||||");
}

// The toll voucher and the two freight payments typed on the load's pages
// are what its automatic manifest declares, once however often the billing
// runs it: the masked CNPJs as their digits, the receipt as the digits the
// MDF-e's purchase number takes, each payment with its own components and
// instalments, in a road modal the schema takes.
TEST_F(DetalheRomaneioCarga, TheAutomaticManifestDeclaresTheLoadsTollVoucherAndFreightPayments) {
    Abre([&](Detalhe& d) {
        Transporte(d, d.tbsValePedagio);
        Vale(d, "01");
        Transporte(d, d.tbsPagamentoFrete);
        NovoPagamento(d, [&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete& p) {
            DigitaPagamento(p, 0, 1000);
            // The components 914,60 + 85,40 make up the contract of 1000,00. They are added with
            // type 04 before 01, so the order kept in the manifest can be told from an order by
            // type.
            Componente(p, "04", 914.6);
            Componente(p, "01", 85.4);
            erp.Ui().Click(p.B_Grava);
            EXPECT_FALSE(p.Showing());
        });
        NovoPagamento(d, [&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete& p) {
            DigitaPagamento(p, 1, 200);
            Componente(p, "04", 200);
            erp.Ui().SelectPage(p.pgcDetalhes, p.tbsPagamentoPrazo);
            // No advance was given, so the single instalment covers the whole contract of 200,00.
            Parcela(p, 10, 4, 200);
            erp.Ui().Click(p.B_Grava);
            EXPECT_FALSE(p.Showing());
        });
        EXPECT_EQ(d.Q_PagamentoFrete->RecordCount(), 2);
    });
    // The load billed, the billing's manifest run twice.
    Nota2021001();
    // Two runs of the billing stand behind the exact row counts below: a second run that declared
    // things again would double the rows.
    Faturado(2);
    // The voucher's masks are gone, the receipt VP-778 is reduced to 778, and the vehicle
    // combination 04 is held as the number 4.
    EXPECT_EQ(Rows("SELECT CNPJ_FORNECEDOR, NUMERO_COMPRA, CNPJ_PAGADOR, VALOR, TIPO, COMBINACAO_VEICULAR "
                   "FROM KORVA_FIS.MDFE_VALE_PEDAGIO"),
              (testsupport::RowSet{{"11444777000161", "778", "99888777000166", 85.4, "01", 4.0}}));
    // One row per payment, with its number of components and their sum. Grouping by the payment's
    // key shows that the components went to the right one: 2 for 1000,00 and 1 for 200,00.
    EXPECT_EQ(Rows("SELECT P.TIPO_PAGAMENTO, P.VALOR_CONTRATO, P.CODIGO_BANCO, P.AGENCIA, COUNT(C.TIPO_COMPONENTE), "
                   "       SUM(C.VALOR_COMPONENTE) FROM KORVA_FIS.MDFE_PAGAMENTO_FRETE P, KORVA_FIS.MDFE_COMPONENTES_PAG_FRETE C "
                   " WHERE C.ID_MDFE_PAGAMENTO_FRETE = P.ID_MDFE_PAGAMENTO_FRETE "
                   " GROUP BY P.ID_MDFE_PAGAMENTO_FRETE, P.TIPO_PAGAMENTO, P.VALOR_CONTRATO, P.CODIGO_BANCO, P.AGENCIA "
                   " ORDER BY P.ID_MDFE_PAGAMENTO_FRETE"),
              (testsupport::RowSet{{0.0, 1000.0, 341.0, "1234", 2.0, 1000.0}, {1.0, 200.0, 341.0, "1234", 1.0, 200.0}}));

    const auto texto = TextoDoManifesto();
    std::vector<std::string> frete;
    // Keeps the lines of the voucher and payment blocks in their original order and drops the rest
    // of the manifest, because the order of the blocks is part of what is checked. None of the
    // listed beginnings is the start of another, so a line is taken once at most.
    for (int i = 0; i < texto->Count(); ++i) {
        const std::string linha = rtl::UpperCase((*texto)[i]);
        for (const char* c : {"INCLUIRDISP", "SALVARDISP", "CNPJFORN_", "CNPJPG_", "NCOMPRA_", "VVALEPED_", "INCLUIRINFPAG",
                              "VCONTRATO_", "INDPAG_", "INCLUIRCOMP", "TPCOMP_", "VCOMP_", "INCLUIRINFPRAZO", "NPARCELA_",
                              "DVENC_", "VPARCELA_"})
            if (linha.rfind(c, 0) == 0) frete.push_back(linha);
    }
    // The voucher block is opened and closed by its own pair of lines. Each payment is followed by
    // its components and then its instalments, so a component listed after the next payment's
    // opening line would belong to the wrong payment.
    EXPECT_EQ(frete, (std::vector<std::string>{
                         "INCLUIRDISP", "CNPJFORN_RODO_25=11444777000161", "CNPJPG_RODO_26=99888777000166",
                         "NCOMPRA_RODO_27=778", "VVALEPED_RODO_71=85.40", "SALVARDISP",
                         "INCLUIRINFPAG", "VCONTRATO_189=1000.00", "INDPAG_190=0",
                         "INCLUIRCOMP", "TPCOMP_194=04", "VCOMP_195=914.60", "INCLUIRCOMP", "TPCOMP_194=01", "VCOMP_195=85.40",
                         "INCLUIRINFPAG", "VCONTRATO_189=200.00", "INDPAG_190=1", "INCLUIRCOMP", "TPCOMP_194=04",
                         "VCOMP_195=200.00", "INCLUIRINFPRAZO", "NPARCELA_197=001", "DVENC_198=2026-04-10",
                         "VPARCELA_199=200.00"}));

    // The road modal the MDF-e carries, against its own schema.
    const std::string xml = XmlComRodoValidado(*texto);
    const std::string pag = "//m:infModal/m:rodo/m:infANTT/m:infPag";
    EXPECT_EQ(edoc_test::Valores(xml, "//m:valePed/m:disp/m:nCompra"), std::vector<std::string>{"778"});
    EXPECT_EQ(edoc_test::Valores(xml, "//m:valePed/m:disp/m:tpValePed"), std::vector<std::string>{"01"});
    EXPECT_EQ(edoc_test::Valores(xml, "//m:valePed/m:categCombVeic"), std::vector<std::string>{"04"});
    // Both payments have entity 3 as their responsible, hence the same CNPJ twice.
    EXPECT_EQ(edoc_test::Valores(xml, pag + "/m:CNPJ"), (std::vector<std::string>{"11444777000161", "11444777000161"}));
    // The payments are picked by position, so this also checks that the components stay with the
    // payment they were typed for, in the order of typing.
    EXPECT_EQ(edoc_test::Valores(xml, pag + "[1]/m:Comp/m:vComp"), (std::vector<std::string>{"914.60", "85.40"}));
    EXPECT_EQ(edoc_test::Valores(xml, pag + "[2]/m:infPrazo/m:vParcela"), std::vector<std::string>{"200.00"});
}

// Each voucher type the dialog offers is one the MDF-e's road modal takes:
// TAG and plate reading. A voucher kept with a type no longer offered goes
// without one (the tag is optional) instead of failing the schema.
TEST_F(DetalheRomaneioCarga, EveryTollVoucherTypeOnOfferGoesInARoadModalTheSchemaTakes) {
    // The types are read from the view that lists them and not fixed here. The comparison below
    // fails when one is added or removed, as a reminder that the schema has to accept it too.
    std::vector<std::string> tipos;
    for (const auto& r : Rows("SELECT CODIGO FROM KORVA_FIS.V_TIPO_VALE_PEDAGIO ORDER BY CODIGO"))
        tipos.push_back(r[0].AsString());
    EXPECT_EQ(tipos, (std::vector<std::string>{"01", "04"}));
    Abre([&](Detalhe& d) {
        Transporte(d, d.tbsValePedagio);
        for (const std::string& t : tipos) Vale(d, t);
        // One voucher more than there are types. It is the last one inserted and so has the
        // highest key, by which the update below finds it.
        Vale(d, tipos.front());
    });
    // The last one as typed when the list still offered "02 - Cupom".
    Exec("UPDATE KORVA_FIS.ROMANEIO_VALE_PEDAGIO SET TIPO = '02' WHERE ID_ROMANEIO_VALE_PEDAGIO = "
         "(SELECT MAX(ID_ROMANEIO_VALE_PEDAGIO) FROM KORVA_FIS.ROMANEIO_VALE_PEDAGIO)");
    Nota2021001();
    Faturado();
    const std::string xml = XmlComRodoValidado(*TextoDoManifesto());
    // All three vouchers go out with their receipt, but only two carry a type: the one changed to
    // 02 loses the type and nothing else.
    EXPECT_EQ(edoc_test::Valores(xml, "//m:valePed/m:disp/m:nCompra").size(), tipos.size() + 1);
    EXPECT_EQ(edoc_test::Valores(xml, "//m:valePed/m:disp/m:tpValePed"), tipos);
}

// A component of the free-text type ("99") goes with the description typed
// for it, as the layout describes its "other" component; the other types,
// whose description the dialog clears, with their type's name.
TEST_F(DetalheRomaneioCarga, AnOtherComponentGoesWithItsOwnDescription) {
    PagamentoAVista([&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete& p) {
        // 50 + 50 makes the contract of 100,00, with one component of a fixed type and one of the
        // free-text type.
        Componente(p, "04", 50);
        Componente(p, "99", 50, "TAXA DE DESCARGA");
    });
    Faturado();
    const std::string xml = XmlComRodoValidado(*TextoDoManifesto());
    EXPECT_EQ(edoc_test::Valores(xml, "//m:infPag/m:Comp/m:tpComp"), (std::vector<std::string>{"04", "99"}));
    EXPECT_EQ(edoc_test::Valores(xml, "//m:infPag/m:Comp/m:xComp"),
              (std::vector<std::string>{"Frete", "TAXA DE DESCARGA"}));
}

// The payment's responsible goes with the first 60 characters of its name,
// all the layout takes.
TEST_F(DetalheRomaneioCarga, APaymentsResponsibleGoesWithTheFirstSixtyCharactersOfItsName) {
    // The name has 68 characters, so the cut at 60 falls inside the word OESTE. A name of 60
    // characters or fewer would pass without showing whether it is cut.
    const std::string nome = "FRIGORIFICO E COMERCIO DE CARNES E DERIVADOS BOA CARNE DO OESTE LTDA";
    Exec("UPDATE KORVA_VEN.ENTIDADE SET NOME = '" + nome + "' WHERE ID_ENTIDADE = 3");
    PagamentoAVista([&](TF_Faturamento_Detalhe_RomaneioPagamentoFrete& p) { Componente(p, "04", 100); });
    Faturado();
    const std::string xml = XmlComRodoValidado(*TextoDoManifesto());
    EXPECT_EQ(edoc_test::Valores(xml, "//m:infPag/m:xNome"), std::vector<std::string>{nome.substr(0, 60)});
}

TEST_F(DetalheRomaneioCarga, TheCompanyAsItsOwnCarrierShowsTheTransportPage) {
    // With both manifest settings of the load's carrier turned off, nothing asks for the transport
    // data and the page is hidden.
    Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET MDFE_GERAR = 0, GERA_MDFE_AUTOMATICO = 0");
    Abre([&](Detalhe& d) { EXPECT_FALSE(d.tbsTransporte->TabVisible()); });
    // The load keeps carrier 30. What brings the page back is that a carrier with the company's
    // own CNPJ is registered with the manifest settings on.
    Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE, CGC, MDFE_GERAR, "
         "GERA_MDFE_AUTOMATICO) VALUES (31, 'FROTA PROPRIA', 3, '99.888.777/0001-66', 1, 1)");
    Abre([&](Detalhe& d) {
        EXPECT_TRUE(d.tbsTransporte->TabVisible());
        EXPECT_EQ(d.Height, 770);
    });
}

TEST_F(DetalheRomaneioCarga, PostalCodesTheRegistryDoesNotKnowAreRefusedAndCleared) {
    // A single known code, so one field can pass and the other fail in the same step. The good
    // code must survive the refusal of the other.
    Exec("INSERT INTO KORVA_FIN.CEP (CEP, LOGRADOURO) VALUES ('80000-000', 'RUA XV')");
    Abre([&](Detalhe& d) {
        db::TDataSet& r = *d.MainTable;
        erp.Ui().Act([&] {
            r.FieldByName("CEP_INICIAL").SetAsString("80000-000");
            d.DBE_CEPInicialExit(d.DBE_CEPInicial);
            r.FieldByName("CEP_FINAL").SetAsString("99999-999");
            d.DBE_CEPFinalExit(d.DBE_CEPFinal);
        });
        EXPECT_EQ(r.FieldByName("CEP_INICIAL").AsString(), "80000-000");
        EXPECT_TRUE(r.FieldByName("CEP_FINAL").IsNull());
    });
    EXPECT_TRUE(erp.Ui().Shown("CEP Inexistente. Por Favor, verifique!"));
}

TEST_F(DetalheRomaneioCarga, ThePlateMaskFollowsTheState) {
    Abre([&](Detalhe& d) {
        EXPECT_EQ(d.DBEdit1->EditMask, "lll 9a99");  // PR
        // PR and SP use the mask with a space after the letters. An empty state and one that does
        // not exist fall back to the mask without it.
        for (auto [uf, mascara] : {std::pair{"", "lll9a99"}, std::pair{"SP", "lll 9a99"}, std::pair{"ZZ", "lll9a99"}}) {
            erp.Ui().Act([&] {
                d.MainTable->FieldByName("UF_PLACA").SetAsString(uf);
                d.cmbUFExit(d.cmbUF);
            });
            EXPECT_EQ(d.DBEdit1->EditMask, mascara) << uf;
        }
    });
    // The trailer plates carry no mask: they are stored as typed, in upper case.
    Abre([&](Detalhe& d) {
        for (auto [e, placa] : {std::pair{d.DBEdit3, "abc1d23"}, std::pair{d.DBEdit4, "ab12c3456"}}) {
            // The plates are typed key by key in lower case, and moving the focus to another edit
            // makes the control hand its text to the field before the save.
            erp.Ui().Type(e, placa);
            erp.Ui().Focus(d.DBEdit11);
        }
        erp.Ui().Act([&] { d.B_GravaClick(d.B_Grava); });
    });
    EXPECT_EQ(Texto("SELECT PLACA_CARRETA FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7001"), "ABC1D23");
    EXPECT_EQ(Texto("SELECT PLACA_CARRETA2 FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7001"), "AB12C3456");
}

TEST_F(DetalheRomaneioCarga, ACTeOrderMustBeOpenWithBalanceAndIssuedByTheLoadsCarrier) {
    // The setting makes the detail show the CT-e order field; the cases below need it visible.
    Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET GERAR_CONHECIMENTO_TRANSPORTE = 1");
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES (4, 704, 'OUTRA', 1)");
    Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE) "
         "VALUES (40, 'OUTRA TRANSP', 4)");
    // the load's carrier's entity is also registered as a higher-numbered carrier
    Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE) "
         "VALUES (99, 'MESMA ENTIDADE FILIAL', 3)");
    // A case without a message is an order that is accepted, and an issuer of 0 marks the order
    // that is not inserted, to test an unknown number. The other cases break one rule each, so the
    // expected message does not depend on which rule is looked at first.
    const struct {
        int id;
        int emitente;
        const char* situacao;
        double valor;
        const char* mensagem;
    } casos[] = {
        {601, 3, "A", 500, nullptr},
        {602, 4, "A", 500, "Atenção! O emitente do Pedido CT-e é diferente da transportadora informada."},
        {603, 3, "F", 500, "Atenção! O Pedido CT-e informado já está Fechado."},
        {604, 3, "C", 500, "Atenção! O Pedido CT-e informado foi Cancelado."},
        {605, 3, "P", 0, "Atenção! O Saldo do Pedido CT-e deve ser maior que zero."},
        {699, 0, "", 0, "Atenção! Pedido CT-e não cadastrado."},
    };
    for (const auto& c : casos)
        if (c.emitente)
            Exec("INSERT INTO KORVA_FIS.CTE_PEDIDO (ID_CTE_PEDIDO, ID_EMITENTE, SITUACAO, VALOR, CODIGO_EMPRESA) VALUES (" +
                 Nr(c.id) + ", " + Nr(c.emitente) + ", '" + c.situacao + "', " + Nr(c.valor) + ", 1)");
    Abre([&](Detalhe& d) {
        EXPECT_TRUE(d.edtPedidoCTe->Visible());
        for (const auto& c : casos) {
            // Needed most for the accepted case, which expects an empty log, but also so that each
            // refusal is matched with its own message.
            erp.Ui().ClearLog();
            erp.Ui().Act([&] {
                d.MainTable->FieldByName("ID_CTE_PEDIDO").SetAsFloat(c.id);
                d.edtPedidoCTeExit(d.edtPedidoCTe);
            });
            if (c.mensagem)
                EXPECT_TRUE(erp.Ui().Shown(c.mensagem)) << c.id;
            else
                EXPECT_TRUE(erp.Ui().Texts().empty()) << c.id;
        }
    });
}

TEST_F(DetalheRomaneioCarga, AWeighingGivesThePlateAndItsState) {
    Exec("INSERT INTO KORVA_PEC.CATEGORIA_PESAGEM (ID_CATEGORIA_PESAGEM, DESCRICAO, CONFERE_FATURAMENTO) "
         "VALUES (1, 'EXPEDICAO', 1)");
    // The net weight is the gross less the tare, 21000 - 9000 = 12000. The state SC differs from
    // the load's PR, so the change of state can be seen.
    Exec("INSERT INTO KORVA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, ID_CATEGORIA_PESAGEM, DATA_CRIACAO, TARA, PESO_BRUTO, "
         "CANCELADO, PLACA, UF_PLACA, PESO_LIQUIDO) VALUES (801, 1, 1, TO_DATE('01/03/2026','DD/MM/YYYY'), 9000, 21000, 0, "
         "'ABC1D23', 'SC', 12000)");
    Abre([&](Detalhe& d) {
        erp.Ui().Act([&] {
            d.MainTable->FieldByName("ID_PESAGEM").SetAsFloat(801);
            d.DBEdit13Exit(d.DBEdit13);
        });
        EXPECT_EQ(d.MainTable->FieldByName("PLACA_VEICULO").AsString(), "ABC1D23");
        EXPECT_EQ(d.MainTable->FieldByName("UF_PLACA").AsString(), "SC");
        // While a weighing supplies the plate and its state, both fields are locked; taking the
        // weighing off opens them again.
        EXPECT_FALSE(d.DBEdit1->Enabled());
        EXPECT_FALSE(d.cmbUF->Enabled());
        // The net weight of the weighing goes into the current item.
        ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(7201)));
        erp.Ui().Click(d.btnObterPeso);
        EXPECT_DOUBLE_EQ(d.Q_Item_Pedido->FieldByName("QUANTIDADE_PESO").AsFloat(), 12000);
        // The weight was put into the item without being posted. Cancelling drops it, so the item
        // does not stay in edit for the steps that follow.
        erp.Ui().Act([&] { d.Q_Item_Pedido->Cancel(); });
        // Without a weighing the plate is typed again.
        erp.Ui().Act([&] {
            d.MainTable->FieldByName("ID_PESAGEM").Clear();
            d.DBEdit13Exit(d.DBEdit13);
        });
        EXPECT_TRUE(d.DBEdit1->Enabled());
        // Without a weighing the button only warns; there is no net weight to take.
        erp.Ui().Click(d.btnObterPeso);
        EXPECT_TRUE(erp.Ui().Shown("Atenção: É necessário informar uma pesagem para poder obter o peso correspondente."));
    });
}

// A weighing the check refuses is warned about and left off the load: the
// plate is typed again and the save stores no weighing.
TEST_F(DetalheRomaneioCarga, ARefusedWeighingIsNotKeptOnTheLoad) {
    Exec("INSERT INTO KORVA_PEC.CATEGORIA_PESAGEM (ID_CATEGORIA_PESAGEM, DESCRICAO, CONFERE_FATURAMENTO) "
         "VALUES (1, 'EXPEDICAO', 1)");
    // A second load already holds weighing 823, which is what makes that weighing unavailable for
    // load 7001.
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, ID_PESAGEM) "
         "VALUES (7002, 1, TO_DATE('02/03/2026','DD/MM/YYYY'), 'A', 823)");
    // The creation dates are SQL expressions counted from the current day, because the age check
    // looks at the real date; fixed dates would change the outcome as time passes.
    const struct {
        int id;
        const char* criacao;
        int cancelado;
        const char* aviso;
    } casos[] = {
        {821, "TRUNC(SYSDATE)", 1, "Esta Pesagem está cancelada!"},
        {822, "TRUNC(SYSDATE) - 4", 0, "A Pesagem informada foi criada a mais de 3 dias e não pode ser utilizada!"},
        {823, "TRUNC(SYSDATE)", 0, "A Pesagem informada já está relacionada ao Romaneio: 7002"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aviso);
        Exec("INSERT INTO KORVA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, ID_CATEGORIA_PESAGEM, DATA_CRIACAO, TARA, "
             "CANCELADO, PLACA, UF_PLACA) VALUES (" + Nr(c.id) + ", 1, 1, " + c.criacao + ", 9000, " +
             Nr(c.cancelado) + ", 'KRV" + Nr(c.id) + "', 'SC')");
        // Each refusal gets its own opening and save, so the table afterwards shows what that case
        // alone left on the load.
        Abre([&](Detalhe& d) {
            erp.Ui().ClearLog();
            erp.Ui().Act([&] {
                d.MainTable->FieldByName("ID_PESAGEM").SetAsFloat(c.id);
                d.DBEdit13Exit(d.DBEdit13);
            });
            EXPECT_TRUE(erp.Ui().Shown(c.aviso));
            EXPECT_TRUE(d.MainTable->FieldByName("ID_PESAGEM").IsNull());
            EXPECT_TRUE(d.DBEdit1->Enabled());
            EXPECT_TRUE(d.cmbUF->Enabled());
            erp.Ui().Act([&] { d.B_GravaClick(d.B_Grava); });
        });
        // -1 is what Valor returns for null: the load was saved without the refused weighing.
        EXPECT_EQ(Valor("SELECT ID_PESAGEM FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7001"), -1);
    }
    // The weighing the load was saved with, refused now that it has aged,
    // is warned about and kept.
    Exec("UPDATE KORVA_VEN.ROMANEIO SET ID_PESAGEM = 822 WHERE SEQUENCIAL_ROMANEIO = 7001");
    Abre([&](Detalhe& d) {
        erp.Ui().ClearLog();
        // Only the exit handler runs, with the stored number unchanged. The warning appears, but
        // since nothing new was typed the number is not taken away.
        erp.Ui().Act([&] { d.DBEdit13Exit(d.DBEdit13); });
        EXPECT_TRUE(erp.Ui().Shown("A Pesagem informada foi criada a mais de 3 dias"));
        EXPECT_EQ(d.MainTable->FieldByName("ID_PESAGEM").AsInteger(), 822);
    });
    // A refused weighing typed over the one the load was saved with puts
    // that one back, with its plate, and the save keeps it.
    Exec("INSERT INTO KORVA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, ID_CATEGORIA_PESAGEM, DATA_CRIACAO, TARA, CANCELADO, "
         "PLACA, UF_PLACA) VALUES (900, 1, 1, TRUNC(SYSDATE), 9000, 0, 'KRV0900', 'SC')");
    const auto digita = [&](Detalhe& d, int pesagem) {
        erp.Ui().Act([&] {
            d.MainTable->FieldByName("ID_PESAGEM").SetAsFloat(pesagem);
            d.DBEdit13Exit(d.DBEdit13);
        });
    };
    Abre([&](Detalhe& d) {
        // Weighing 900 is current and free, so it is accepted and then saved; it becomes the one
        // that later refusals have to go back to.
        digita(d, 900);
        erp.Ui().Act([&] { d.B_GravaClick(d.B_Grava); });
    });
    ASSERT_EQ(Valor("SELECT ID_PESAGEM FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7001"), 900);
    Abre([&](Detalhe& d) {
        erp.Ui().ClearLog();
        digita(d, 821);
        EXPECT_TRUE(erp.Ui().Shown("Esta Pesagem está cancelada!"));
        EXPECT_EQ(d.MainTable->FieldByName("ID_PESAGEM").AsInteger(), 900);
        EXPECT_EQ(d.MainTable->FieldByName("PLACA_VEICULO").AsString(), "KRV0900");
        // With weighing 900 back in place, its plate is locked again, as after any accepted
        // weighing.
        EXPECT_FALSE(d.DBEdit1->Enabled());
        erp.Ui().Act([&] { d.B_GravaClick(d.B_Grava); });
    });
    EXPECT_EQ(Valor("SELECT ID_PESAGEM FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7001"), 900);
    EXPECT_EQ(Texto("SELECT PLACA_VEICULO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7001"), "KRV0900");
    // Another valid weighing typed first put its own plate: the saved
    // weighing comes back with the saved plate, not that one.
    Exec("INSERT INTO KORVA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, ID_CATEGORIA_PESAGEM, DATA_CRIACAO, TARA, CANCELADO, "
         "PLACA, UF_PLACA) VALUES (901, 1, 1, TRUNC(SYSDATE), 9000, 0, 'ABC1234', 'PR')");
    Abre([&](Detalhe& d) {
        digita(d, 901);
        EXPECT_EQ(d.MainTable->FieldByName("PLACA_VEICULO").AsString(), "ABC1234");
        digita(d, 821);
        EXPECT_EQ(d.MainTable->FieldByName("ID_PESAGEM").AsInteger(), 900);
        // The plate on screen before the refusal was ABC1234 from weighing 901. Going back must
        // therefore restore number, plate and state together.
        EXPECT_EQ(d.MainTable->FieldByName("PLACA_VEICULO").AsString(), "KRV0900");
        EXPECT_EQ(d.MainTable->FieldByName("UF_PLACA").AsString(), "SC");
        erp.Ui().Act([&] { d.B_GravaClick(d.B_Grava); });
    });
    EXPECT_EQ(Texto("SELECT PLACA_VEICULO || UF_PLACA FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7001"),
              "KRV0900SC");
}

// The weighing lookup lists the company's weighings with a tare of the last
// seven days and of all of today, as the scale creates them, newest first:
// the one weighed this evening is there to choose, and choosing it takes
// its plate.
TEST_F(DetalheRomaneioCarga, TheWeighingLookupListsTheLastWeekAndAllOfToday) {
    Exec("INSERT INTO KORVA_PEC.CATEGORIA_PESAGEM (ID_CATEGORIA_PESAGEM, DESCRICAO, CONFERE_FATURAMENTO) "
         "VALUES (1, 'EXPEDICAO', 1)");
    // The dates are placed on both sides of each end of the window and counted from today's
    // midnight, so the test gives the same result whenever it runs.
    const struct {
        int id;
        const char* criacao;
    } pesagens[] = {
        {811, "TRUNC(SYSDATE) + 21/24"},     // this evening
        {812, "TRUNC(SYSDATE)"},             // at midnight
        {813, "TRUNC(SYSDATE) - 7"},         // the window's first moment
        {814, "TRUNC(SYSDATE) - 7 - 1/24"},  // the eighth day: out
        {815, "TRUNC(SYSDATE) + 1"},         // tomorrow: out
    };
    for (const auto& p : pesagens)
        Exec("INSERT INTO KORVA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, ID_CATEGORIA_PESAGEM, DATA_CRIACAO, TARA, "
             "CANCELADO, PLACA, UF_PLACA) VALUES (" + std::to_string(p.id) + ", 1, 1, " + p.criacao +
             ", 9000, 0, 'KRV" + std::to_string(p.id) + "', 'SC')");
    Abre([&](Detalhe& d) {
        std::string listadas;
        erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                listadas += p.Query->FieldByName("ID Pesagem").AsString() + ";";
            const bool achou = p.Query->Locate("ID Pesagem", rtl::Variant(811));
            EXPECT_TRUE(achou);
            // The lookup has to be closed in either case, since the click that opened it waits for
            // that. If the weighing is missing, it is cancelled so the test fails on the
            // expectation and does not choose another row.
            erp.Ui().Click(achou ? p.B_OK : p.B_Cancela);
        });
        ASSERT_TRUE(erp.Ui().Click(d.btn_pesagem));
        EXPECT_EQ(listadas, "813;812;811;");
        EXPECT_EQ(d.MainTable->FieldByName("ID_PESAGEM").AsInteger(), 811);
        EXPECT_EQ(d.MainTable->FieldByName("PLACA_VEICULO").AsString(), "KRV811");
    });
}

// ---- items shipped without the reader, the "OUTR" list ----------------------------------------------------

TEST_F(DetalheRomaneioCarga, TheSimplifiedListTakesTheGrossWeightLessThePackaging) {
    // This line of business replaces the usual item page with the simplified list. It must be set
    // before the detail opens, where the pages are chosen.
    Exec("UPDATE KORVA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR'");
    Exec("INSERT INTO KORVA_VEN.EMBALAGEM (ID_EMBALAGEM, DESCRICAO, PESO) VALUES (1, 'CAIXA', 0.15)");
    Exec("UPDATE KORVA_VEN.PRODUTO SET ID_EMBALAGEM = 1 WHERE SEQUENCIAL_PRODUTO = 1");
    // A second item of order 7101, not yet shipped.
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
         "QUANTIDADE_FATURAR, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, EXPEDIDO, CANCELADO) "
         "VALUES (7211, 7101, 2, 5, 5, 10, 'U', 'B', 0, 0)");
    // Posting the row is what stores the item: the net weight is worked out and the tables are
    // updated at that point, without the detail's save button.
    auto digita = [&](Detalhe& d, int item, double bruto, double quantidade) {
        erp.Ui().Act([&] {
            db::TDataSet& q = *d.Q_ItensSemLeitorHolvar;
            ASSERT_TRUE(q.Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(item)));
            q.Edit();
            q.FieldByName("PESO_BRUTO").SetAsFloat(bruto);
            q.FieldByName("QUANTIDADE_EXPEDIDA").SetAsFloat(quantidade);
            q.Post();
        });
    };
    auto item = [&](const char* coluna, int seq) {
        return Valor(std::string("SELECT ") + coluna + " FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = " + Nr(seq));
    };
    Abre([&](Detalhe& d) {
        EXPECT_TRUE(d.TabPedidoSemLeitorHolvar->TabVisible());
        EXPECT_FALSE(d.TabPedidoSemLeitor->TabVisible());
        // The list holds the item of each order and the one added above, three in all.
        EXPECT_EQ(d.Q_ItensSemLeitorHolvar->RecordCount(), 3);
        ASSERT_TRUE(d.Q_ItensSemLeitorHolvar->Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(7201)));
        EXPECT_EQ(d.Q_ItensSemLeitorHolvar->FieldByName("QUANTIDADE_PEDIDO").DisplayText(), "20,000");
        EXPECT_EQ(d.Q_ItensSemLeitorHolvar->FieldByName("DESC_UNIDADE_MEDIDA").AsString(), "KG");
        // 12,5 kg gross in 10 boxes of 0,15 kg: 11 kg net.
        digita(d, 7201, 12.5, 10);
        EXPECT_DOUBLE_EQ(item("QUANTIDADE_PESO", 7201), 11);
        EXPECT_DOUBLE_EQ(item("QUANTIDADE_PESO_BRUTO", 7201), 12.5);
        EXPECT_DOUBLE_EQ(item("QUANTIDADE_FATURAR", 7201), 10);
        // The packaging shown is the total for the quantity, 10 x 0,15 = 1,5 kg, which is also
        // what was taken off the 12,5 kg gross.
        EXPECT_DOUBLE_EQ(d.Q_ItensSemLeitorHolvar->FieldByName("PESO_EMBALAGEM").AsFloat(), 1.5);
        // The list is read again after the post, and the cursor has to stay on the item just
        // typed.
        EXPECT_EQ(d.Q_ItensSemLeitorHolvar->FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat(), 7201);
        // The order's other item is still to ship.
        EXPECT_DOUBLE_EQ(Valor("SELECT EXPEDIDO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 7101"), 0);
        // A gross weight of 0 stores the quantity as both weights.
        digita(d, 7211, 0, 4);
        EXPECT_DOUBLE_EQ(item("QUANTIDADE_PESO", 7211), 4);
        EXPECT_DOUBLE_EQ(item("QUANTIDADE_PESO_BRUTO", 7211), 4);
        // Both items of order 7101 now have their quantities, and with the last one the order
        // itself is marked as shipped.
        EXPECT_DOUBLE_EQ(Valor("SELECT EXPEDIDO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 7101"), 1);
        // A product without package: net = gross. A quantity of 0 is refused.
        digita(d, 7202, 8.25, 0);
        EXPECT_TRUE(erp.Ui().Shown("Atenção! Quantidade não pode ser menor ou igual a zero. Por favor, verifique!"));
        EXPECT_TRUE(Scalar("SELECT QUANTIDADE_PESO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 7202")
                        .IsNullOrEmpty());
        // The refused row is still in edit. Cancelling it lets the next attempt begin with a fresh
        // edit of the same item.
        erp.Ui().Act([&] { d.Q_ItensSemLeitorHolvar->Cancel(); });
        digita(d, 7202, 8.25, 2);
        EXPECT_DOUBLE_EQ(item("QUANTIDADE_PESO", 7202), 8.25);
        // The totals keep the units apart: the two items sold by weight add 20 + 20 = 40, and the
        // 5 of the item sold by unit are counted on their own.
        EXPECT_DOUBLE_EQ(d.Q_TotalItensHolvar->FieldByName("QUANTIDADE_PEDIDO_PESO").AsFloat(), 40);
        EXPECT_DOUBLE_EQ(d.Q_TotalItensHolvar->FieldByName("QUANTIDADE_PEDIDO_UND").AsFloat(), 5);
    });
}

// ---- pallets ------------------------------------------------------------------------------------------------

class PalletRomaneio : public DetalheRomaneioCarga {
protected:
    // Extends the base data, so the base set-up runs first. Products 1 and 2 are classed as
    // boneless and product 3 as bone-in, which decides whether an order may take pallets.
    void SetUp() override {
        DetalheRomaneioCarga::SetUp();
        Exec("UPDATE KORVA_VEN.PARAMETROS SET ATIVAR_CONTROLE_PALLET = 1");
        Produto(3, 77, "COSTELA COM OSSO");
        Exec("UPDATE KORVA_VEN.PRODUTO SET TIPO_CLASSIFICACAO = 'CSO' WHERE SEQUENCIAL_PRODUTO IN (1, 2)");
        Exec("UPDATE KORVA_VEN.PRODUTO SET TIPO_CLASSIFICACAO = 'CCO' WHERE SEQUENCIAL_PRODUTO = 3");
        // The third order loads product 2, so its item is 7203. It starts without boxes and
        // without a stored number of pallets.
        Pedido(7103, 2);
        // Order 7101 has boxes on two expedition pallets.
        for (int l : {1, 2, 3}) {
            Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, "
                 "QUANTIDADE, PESO) VALUES (" + Nr(910 + l) + ", 7201, 1, 1, 10)");
            // Boxes 1, 2 and 3 go to pallets 50, 51 and 51. Three boxes on two pallets make it
            // visible whether pallets or boxes are counted.
            Exec("INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_PALLET_EXPEDICAO, ID_ITEM_PEDIDO_LOTE) VALUES (" +
                 Nr(900 + l) + ", " + Nr(l == 3 ? 51 : 50 + l - 1) + ", " + Nr(910 + l) + ")");
        }
    }
    // The dialog as the user works it.
    void Pallets(Detalhe& d, const std::function<void(TF_ControlePallet&)>& acao) {
        // `acao` must close the dialog, by saving or leaving, because the click that opens it
        // returns only then.
        erp.Ui().OnModal<TF_ControlePallet>("TF_ControlePallet", acao);
        ASSERT_TRUE(erp.Ui().Click(d.btnControlePallet));
    }
    // Posting the row triggers the dialog's checks. A refused quantity does not raise an error but
    // is put back to 0, which the tests read from the same row afterwards.
    void Digita(TF_ControlePallet& p, int pedido, double quantidade) {
        erp.Ui().Act([&] {
            ASSERT_TRUE(p.q_pedidos->Locate("SEQUENCIAL_PEDIDO", rtl::Variant(pedido)));
            p.q_pedidos->Edit();
            p.q_pedidos->FieldByName("QUANTIDADE_PALLET").SetAsFloat(quantidade);
            p.q_pedidos->Post();
        });
    }
};

// The dialog's sum goes to the load, while an order left at 0 is skipped when the orders are
// written. The load's 5 and the orders' 2, 7 and 3 therefore do not have to agree.
TEST_F(PalletRomaneio, QuantitiesTwoZeroAndThreeGiveTheirOrdersAndFiveToTheLoad) {
    Exec("UPDATE KORVA_VEN.PEDIDO SET QUANTIDADE_PALLET = 7 WHERE SEQUENCIAL_PEDIDO = 7102");
    Abre([&](Detalhe& d) {
        EXPECT_TRUE(d.btnControlePallet->Visible());
        Pallets(d, [&](TF_ControlePallet& p) {
            EXPECT_EQ(p.Caption(), "Controle Pallet's");
            EXPECT_EQ(p.q_pedidos->RecordCount(), 3);
            // The proposal counts the boneless boxes' pallets; a stored quantity stands.
            ASSERT_TRUE(p.q_pedidos->Locate("SEQUENCIAL_PEDIDO", rtl::Variant(7101)));
            EXPECT_DOUBLE_EQ(p.q_pedidos->FieldByName("QUANTIDADE_PALLET").AsFloat(), 2);
            ASSERT_TRUE(p.q_pedidos->Locate("SEQUENCIAL_PEDIDO", rtl::Variant(7102)));
            EXPECT_DOUBLE_EQ(p.q_pedidos->FieldByName("QUANTIDADE_PALLET").AsFloat(), 7);
            Digita(p, 7102, 0);
            EXPECT_TRUE(erp.Ui().Shown("Informe um valor maior que zero!"));
            EXPECT_DOUBLE_EQ(p.q_pedidos->FieldByName("QUANTIDADE_PALLET").AsFloat(), 0);
            Digita(p, 7103, 3);
            // The footer adds 2 + 0 + 3 and shows it with two digits.
            EXPECT_EQ(p.grdPedidosDBTableView1->FooterText(p.grdPedidosDBTableView1QUANTIDADE_PALLET), "05");
            erp.Ui().Click(p.B_Grava);
            EXPECT_FALSE(p.Showing());
        });
        // The load's field is filled as soon as the dialog closes, before the load itself is read
        // from the table below.
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("QUANTIDADE_PALLET").AsFloat(), 5);
    });
    auto pedido = [&](int seq) {
        return Valor("SELECT NVL(QUANTIDADE_PALLET, -1) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + Nr(seq));
    };
    EXPECT_DOUBLE_EQ(pedido(7101), 2);
    EXPECT_DOUBLE_EQ(pedido(7102), 7);  // left at 0: keeps what it had
    EXPECT_DOUBLE_EQ(pedido(7103), 3);
    EXPECT_DOUBLE_EQ(Valor("SELECT QUANTIDADE_PALLET FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 7001"), 5);
}

TEST_F(PalletRomaneio, AnOrderOfBoneInMeatAloneTakesNoPallets) {
    // Order 7103 now holds bone-in meat alone; 7102 mixes both kinds.
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 3 WHERE SEQUENCIAL_ITEM_PEDIDO = 7203");
    // Order 7102 gets a bone-in item next to its boneless one. The refusal applies to orders with
    // bone-in meat alone, so this one may still take pallets.
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
         "QUANTIDADE_FATURAR, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, EXPEDIDO, CANCELADO) "
         "VALUES (7212, 7102, 3, 5, 5, 10, 'P', 'B', 0, 0)");
    Abre([&](Detalhe& d) {
        Pallets(d, [&](TF_ControlePallet& p) {
            Digita(p, 7103, 4);
            EXPECT_TRUE(erp.Ui().Shown("Atenção! Não é permitido informar quantidade de pallets em pedidos que possuam "
                                       "apenas Produtos Carne com Osso!"));
            EXPECT_DOUBLE_EQ(p.q_pedidos->FieldByName("QUANTIDADE_PALLET").AsFloat(), 0);
            erp.Ui().ClearLog();
            Digita(p, 7102, 4);
            // No message for the mixed order; the log was cleared after the refusal so that an
            // empty one means something here.
            EXPECT_TRUE(erp.Ui().Texts().empty());
            EXPECT_DOUBLE_EQ(p.q_pedidos->FieldByName("QUANTIDADE_PALLET").AsFloat(), 4);
            erp.Ui().Click(p.B_Sair);
        });
        // Left without saving: the load keeps its pallets.
        EXPECT_TRUE(d.MainTable->FieldByName("QUANTIDADE_PALLET").IsNull());
        // Typing into the header's field is refused while the control is on.
        erp.Ui().Type(d.DBEdit5, "9");
        // With the control active the number of pallets comes from the dialog, so that the load's
        // total stays the sum of what was given to the orders.
        EXPECT_TRUE(erp.Ui().Shown("Atenção! O controle de pallet está ativo"));
    });
    EXPECT_DOUBLE_EQ(Valor("SELECT NVL(QUANTIDADE_PALLET, 0) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 7102"), 0);
}

// ---- closing the load -------------------------------------------------------------------------------------

TEST_F(DetalheRomaneioCarga, ClosingALoadWhoseCustomerPaysTheFreightNeedsTheFreightClosedFirst) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1");
    Exec("INSERT INTO KORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (3, 'PROPRIO REMETENTE')");
    Exec("UPDATE KORVA_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = 3");
    // Runs the same closing twice, with the freight charged to the customer or not, which is the
    // only thing that differs between the calls.
    auto fecha = [&](int cobrar) {
        Exec("UPDATE KORVA_VEN.PEDIDO SET COBRAR_FRETE_VENDA = " + Nr(cobrar));
        erp.Ui().ClearLog();
        Abre([&](Detalhe& d) {
            // Opens the workspace's parameters for company 1 before the closing is asked for, so
            // the freight setting updated above is in them.
            ParametrosWorkspace(f, 1);
            // The seal number matters: the demand for a closed freight is made when one has been
            // given, as the message itself says.
            erp.Ui().Act([&] { d.MainTable->FieldByName("NUMERO_LACRE").SetAsString("LCR-1"); });
            erp.Ui().AnswerTo("Deseja fechar o Romaneio?", vcl::mrYes);
            erp.Ui().Click(d.btnEncerrar);
            // The workspace's flag reports that the closing stopped for the freight. It is reset
            // afterwards, so the next opening does not start with the flag left by this one.
            EXPECT_EQ(f->frete, cobrar == 1);
            f->frete = false;
        });
    };
    fecha(1);
    EXPECT_TRUE(erp.Ui().Shown("Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do lacre!"));
    // Without freight charged to the customer, the closing goes on to the items.
    fecha(0);
    EXPECT_FALSE(erp.Ui().Shown("Encerramento do Frete"));
    // The closing got past the freight and stopped at the first item without a weight. That proves
    // the freight check was passed without having to complete the closing.
    EXPECT_TRUE(erp.Ui().Shown("Atenção! Informe o Peso para o Produto 123 - PICANHA"));
}

// ---- the demo ---------------------------------------------------------------------------------------------

TEST(DemoRomaneioFrete, TheSecondPlantsLoadShowsItsAutomaticFreightPaymentTollAndPallets) {
    // This test stands outside the fixture: it brings its own database with the demo data and has
    // to make, attach and delete its own master.
    testsupport::ErpDatabase erp;
    erp.LoadDemo();
    auto master = (fs::temp_directory_path() / ("demo_frete_master_" + std::to_string(::getpid()) + ".db")).string();
    // Removes what an interrupted run with the same process id may have left. SQLite keeps the
    // -wal and -shm files next to the database, and old ones must not meet a new database file.
    for (const char* s : {"", "-wal", "-shm"}) fs::remove(master + s);
    erpdb::OpenDatabase(master, "KORVA");
    erp.Engine().AttachMaster(master);
    auto* f = vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
    db::TQuery* q = f->Q_Romaneio;
    q->Close();
    // Cuts the time off, leaving today's midnight. The demo's load is searched for from yesterday
    // to tomorrow, so it is found at whatever hour the test runs.
    const rtl::TDateTime hoje = std::floor(rtl::Now().Value);
    q->ParamByName("DATA_INICIAL").SetAsDateTime(hoje - 1);
    q->ParamByName("DATA_FINAL").SetAsDateTime(hoje + 1);
    q->ParamByName("CODIGO_EMPRESA").SetAsFloat(20250);
    for (const char* p : {"PENDENTES", "APTOS", "FATURADOS", "AURORIZADOS"}) q->ParamByName(p).SetAsInteger(1);
    q->Open();
    ASSERT_TRUE(q->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(20251)));
    ParametrosWorkspace(f, 20250);
    // The flag is set before the detail opens, since the detail is expected to show its automatic
    // freight page from the start.
    f->frete = true;
    // The handler has to be waiting before AlteraRegistro below shows the detail. It checks the
    // load and then leaves without saving, which lets that call return.
    erp.Ui().OnModal<Detalhe>("TF_Faturamento_Detalhe_Romaneio", [&](Detalhe& d) {
        EXPECT_TRUE(d.TabFreteAutomatico->TabVisible());
        EXPECT_EQ(d.Q_FretePedidoAutomatico->RecordCount(), 2);
        EXPECT_TRUE(d.tbsTransporte->TabVisible());
        EXPECT_EQ(d.Q_PagamentoFrete->RecordCount(), 1);
        EXPECT_EQ(d.Q_PagamentoFrete->FieldByName("FANTASIA").AsString(), "RODOSUL");
        EXPECT_EQ(d.Q_CteValePedagio->RecordCount(), 1);
        EXPECT_TRUE(d.btnControlePallet->Visible());
        EXPECT_EQ(d.MainTable->FieldByName("TIPO_CARGA").AsString(), "03");
        EXPECT_EQ(d.MainTable->FieldByName("CEP_FINAL").AsString(), "86010-000");
        erp.Ui().AnswerTo("Dados alterados", vcl::mrNo);
        erp.Ui().Click(d.B_Sair);
    });
    auto* d = vcl::CreateForm<Detalhe>(nullptr, F_Faturamento_Detalhe_Romaneio);
    d->AlteraRegistro(q);
    // The detail is freed before the workspace whose query it was opened on, and the master's
    // files are deleted after both forms are gone.
    d->Free();
    f->Free();
    for (const char* s : {"", "-wal", "-shm"}) fs::remove(master + s);
    erpdb::RegisterRoutines();
}

}  // namespace carga_test
