// Saving the order header from the detail: the refusals (a message, nothing
// written), the derived columns of a good save, the duplicate-order
// question, the delivery limit in business days, also after the print mark
// was ticked; the registry letters of
// a customer, the overdue customer of a loading list, moving an order to
// another company and back.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "FakeHttpServer.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "expedition/U_Login_Confirmacao.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "sales/U_DigitacaoPedidoMover.h"
#include "support/ErpFixture.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

namespace gravacao_test {

using Detalhe = TF_DigitacaoPedidoDetalhe;

class OrderSave : public testsupport::ErpTest {
protected:
    TF_DigitacaoPedido* lista = nullptr;

    void SetUp() override { erp.LoadDemo(); }
    void TearDown() override {
        if (lista) lista->Free();
        ErpTest::TearDown();
    }

    void AbreLista() {
        if (lista) return;
        vcl::CreateForm<TF_DigitacaoPedido>(nullptr, F_DigitacaoPedido);
        lista = F_DigitacaoPedido;
        lista->ClearOnFree(lista);
        lista->Show();
    }

    // "&Altera" on the order; `acao` works in the shown detail, which is
    // then left unsaved unless `acao` closed it. `naLista` acts on the
    // list's row of the order first.
    void Abre(int pedido, const std::function<void(Detalhe&)>& acao, const std::function<void()>& naLista = {}) {
        AbreLista();
        erp.Ui().Click(lista->B_Localiza);
        erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
        erp.Ui().AnswerAlways("Fechar o pedido?", vcl::mrNo);
        ASSERT_TRUE(lista->MainTable->Locate("SEQUENCIAL_PEDIDO", pedido));
        if (naLista) naLista();
        bool mostrado = false;
        erp.Ui().OnModal<Detalhe>("F_DigitacaoPedidoDetalhe", [&](Detalhe& d) {
            mostrado = true;
            acao(d);
            d.exibeMensagem = false;
            if (d.Visible()) d.Close();
        });
        erp.Ui().Click(lista->B_Altera);
        EXPECT_TRUE(mostrado);
    }

    // A registry change, then a save of order 6305: refused with `mensagem`
    // (the detail stays open, nothing written) or, without one, saved; then
    // the change is undone and the order back as it was.
    struct Regra {
        const char* preparo;
        const char* desfaz;
        const char* mensagem;
    };
    void GravaCom(const Regra& c) {
        Exec(c.preparo);
        erp.Ui().ClearLog();
        Abre(6305, [&](Detalhe& d) {
            d.MainTable->FieldByName("PEDIDO_CLIENTE").SetAsString("PC-6305");
            erp.Ui().Click(d.B_Grava);
            EXPECT_TRUE(!c.mensagem || erp.Ui().Shown(c.mensagem)) << c.preparo;
            EXPECT_EQ(d.Visible(), c.mensagem != nullptr) << c.preparo;
        });
        EXPECT_EQ(Texto("SELECT PEDIDO_CLIENTE FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 6305"),
                  c.mensagem ? "S/N" : "PC-6305")
            << c.preparo;
        Exec(c.desfaz);
        Exec("UPDATE KORVA_VEN.PEDIDO SET PEDIDO_CLIENTE = 'S/N' WHERE SEQUENCIAL_PEDIDO = 6305");
    }

    std::string Texto(const std::string& sql) { return rtl::VarToStr(Scalar(sql)); }
    double Numero(const std::string& sql) {
        const rtl::Variant v = Scalar(sql);
        return v.IsNullOrEmpty() ? 0.0 : v.AsFloat();
    }
};

// Each broken rule: its message, the detail stays open and nothing of the
// change (nor of the reserved number written before the refusal) is kept.
TEST_F(OrderSave, EachRefusalShowsItsMessageAndWritesNothing) {
    const Regra casos[] = {
        {"DELETE FROM KORVA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = 101",
         "INSERT INTO KORVA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (101, 1)",
         "Esse Cliente não é deste Representante!"},
        {"INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, MOTIVO, TIPO) "
         "VALUES (6390, 101, SYSDATE, 'TITULOS VENCIDOS', 'B')",
         "DELETE FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE ID_HISTORICO_BLOQUEIO = 6390",
         "Não é possível realizar esta operação com um Cliente Bloqueado!"},
        {"INSERT INTO KORVA_VEN.OCORRENCIA_TABELA_PRECO (ID_OCORRENCIA_TABELA_PRECO, SEQUENCIAL_TABELA_PRECO, DATA, "
         "SITUACAO, USUARIO) VALUES (6390, 1, SYSDATE, 'B', 'KORVA')",
         "DELETE FROM KORVA_VEN.OCORRENCIA_TABELA_PRECO WHERE ID_OCORRENCIA_TABELA_PRECO = 6390",
         "Não é possível realizar esta operação com uma Tabela Bloqueada!"},
        {"UPDATE KORVA_FIN.CONDICAO_SITUACAO SET SEQUENCIAL_SITUACAO_CLIENTE = 99 WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = 1",
         "UPDATE KORVA_FIN.CONDICAO_SITUACAO SET SEQUENCIAL_SITUACAO_CLIENTE = 1 WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = 1",
         "Esta Condição de Pagamento não é autorizada para este Cliente!"},
        {"INSERT INTO KORVA_FIN.REGIAO_ESPECIE_COBRANCA (SEQUENCIAL_REGIAO_VENDA, ID_ESPECIE_COBRANCA) VALUES (10, 2)",
         "DELETE FROM KORVA_FIN.REGIAO_ESPECIE_COBRANCA WHERE SEQUENCIAL_REGIAO_VENDA = 10",
         "Espécie de Cobrança não permitida para esta Região de Venda! "},
        {"UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET PERMISSAO_EMPRESA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 10",
         "UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET PERMISSAO_EMPRESA = 0 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 10",
         "Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!"},
        // Two occurrences of the table at one instant: the later one decides.
        {"INSERT INTO KORVA_VEN.OCORRENCIA_TABELA_PRECO (ID_OCORRENCIA_TABELA_PRECO, SEQUENCIAL_TABELA_PRECO, DATA, "
         "SITUACAO, USUARIO) SELECT 6390, 1, TRUNC(SYSDATE) + 1, 'L', 'KORVA' FROM DUAL "
         "UNION ALL SELECT 6391, 1, TRUNC(SYSDATE) + 1, 'B', 'KORVA' FROM DUAL",
         "DELETE FROM KORVA_VEN.OCORRENCIA_TABELA_PRECO WHERE ID_OCORRENCIA_TABELA_PRECO IN (6390, 6391)",
         "Não é possível realizar esta operação com uma Tabela Bloqueada!"},
    };
    for (const Regra& c : casos) GravaCom(c);
    // Released after being blocked at the same instant: the order saves.
    GravaCom({"INSERT INTO KORVA_VEN.OCORRENCIA_TABELA_PRECO (ID_OCORRENCIA_TABELA_PRECO, SEQUENCIAL_TABELA_PRECO, DATA, "
              "SITUACAO, USUARIO) SELECT 6390, 1, TRUNC(SYSDATE) + 1, 'B', 'KORVA' FROM DUAL "
              "UNION ALL SELECT 6391, 1, TRUNC(SYSDATE) + 1, 'L', 'KORVA' FROM DUAL",
              "DELETE FROM KORVA_VEN.OCORRENCIA_TABELA_PRECO WHERE ID_OCORRENCIA_TABELA_PRECO IN (6390, 6391)", nullptr});
    // Freight charged to the customer under the buyer's modality (set as
    // the header's own save sees it).
    erp.Ui().ClearLog();
    Abre(6305, [&](Detalhe& d) {
        d.MainTable->FieldByName("PEDIDO_CLIENTE").SetAsString("PC-6305");
        d.MainTable->FieldByName("CODIGO_MODALIDADE_FRETE").SetAsInteger(1);
        d.MainTable->FieldByName("COBRAR_FRETE_VENDA").SetAsInteger(1);
        EXPECT_THROW(d.MainTable->Post(), rtl::EAbort);
        EXPECT_TRUE(erp.Ui().Shown("Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! "));
    });
    EXPECT_EQ(Texto("SELECT PEDIDO_CLIENTE FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 6305"), "S/N");
    // The other agent's price table of a stored order still without items:
    // the order keeps the table it was stored with, locked, and its save
    // does not ask again whose table the user chose.
    erp.Ui().ClearLog();
    Abre(6302, [&](Detalhe& d) {
        EXPECT_TRUE(d.Q_Item_Pedido->IsEmpty());
        EXPECT_FALSE(d.DBEdit5->Enabled());
        EXPECT_FALSE(d.B_TabelaPreco->Enabled());
        d.MainTable->FieldByName("PEDIDO_CLIENTE").SetAsString("PC-6302");
        erp.Ui().Click(d.B_Grava);
        EXPECT_FALSE(erp.Ui().Shown("Essa Tabela de Preço não pertence a este Representante!"));
    });
    EXPECT_EQ(Texto("SELECT PEDIDO_CLIENTE || '/' || SEQUENCIAL_TABELA_PRECO FROM KORVA_VEN.PEDIDO "
                    "WHERE SEQUENCIAL_PEDIDO = 6302"),
              "PC-6302/6300");
    // The customer not of the order's agent, from the demo.
    erp.Ui().ClearLog();
    Abre(6300, [&](Detalhe& d) {
        erp.Ui().Click(d.B_Grava);
        EXPECT_TRUE(erp.Ui().Shown("Esse Cliente não é deste Representante!"));
    });
    // A category of the second plant only.
    erp.Ui().ClearLog();
    Abre(6303, [&](Detalhe& d) {
        erp.Ui().Click(d.B_Grava);
        EXPECT_TRUE(erp.Ui().Shown("não permitida para a empresa do  Pedido!"));
    });
}

TEST_F(OrderSave, GoodSaveDerivesTheHeaderColumns) {
    Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO_SINTEGRA = NULL, TIPO_FRETE = 'C' WHERE SEQUENCIAL_PEDIDO = 6305");
    Abre(6305, [&](Detalhe& d) {
        d.MainTable->FieldByName("CODIGO_MODALIDADE_FRETE").SetAsInteger(1);
        d.MainTable->FieldByName("PEDIDO_CLIENTE").SetAsString("PC-6305");
        erp.Ui().Click(d.B_Grava);
        EXPECT_FALSE(d.Visible());
        EXPECT_FALSE(d.DBEdit5->Enabled());  // a saved order keeps its table here
        EXPECT_EQ(lista->MainTable->FieldByName("SEQUENCIAL_SETOR_VENDA").AsInteger(), 1);  // the region's
    });
    EXPECT_EQ(Texto("SELECT PEDIDO_CLIENTE || '/' || TIPO_FRETE || '/' || SITUACAO_SINTEGRA || '/' || "
                    "SEQUENCIAL_TABELA_PRECO || '/' || SEQUENCIAL_REGIAO_VENDA "
                    "FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 6305"),
              "PC-6305/F/H/1/10");
}

// The postal data an invoice needs: the customer's own entity and the
// customer record, each with a postal code registered in a city.
TEST_F(OrderSave, AddressOfTheCustomersEntityAndRecord) {
    const Regra casos[] = {
        {"UPDATE KORVA_VEN.ENTIDADE SET CEP = NULL WHERE ID_ENTIDADE = 101",
         "UPDATE KORVA_VEN.ENTIDADE SET CEP = '01310-100' WHERE ID_ENTIDADE = 101",
         "Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!"},
        {"UPDATE KORVA_VEN.ENTIDADE SET CEP = '99999-999' WHERE ID_ENTIDADE = 101",
         "UPDATE KORVA_VEN.ENTIDADE SET CEP = '01310-100' WHERE ID_ENTIDADE = 101",
         "Verifique o cadastro de CEP!\rCidade não informada para o CEP da entidade do cliente!\rCEP: 99999-999"},
        // The customer's entity is checked whatever its code (501 here), not
        // another customer's entity whose code is the customer's number.
        {"BEGIN UPDATE KORVA_VEN.ENTIDADE SET CEP = NULL, CODIGO_ENTIDADE = 501 WHERE ID_ENTIDADE = 101; "
         "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA, CEP) "
         "VALUES (9501, 101, 'OUTRA ENTIDADE', 1, '01310-100'); END;",
         "BEGIN UPDATE KORVA_VEN.ENTIDADE SET CEP = '01310-100', CODIGO_ENTIDADE = 101 WHERE ID_ENTIDADE = 101; "
         "DELETE FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE = 9501; END;",
         "Verifique o cadastro de entidade!\rCEP da entidade do cliente não informado!"},
        // The customer's postal code is not registered.
        {"UPDATE KORVA_FIN.CLIENTE SET CEP = '99999-999' WHERE CODIGO_CLIENTE = 101",
         "UPDATE KORVA_FIN.CLIENTE SET CEP = '01310-100' WHERE CODIGO_CLIENTE = 101",
         "Verifique o detalhe do cliente no cadastro de entidade!\rCEP do cliente não informado!"},
    };
    for (const Regra& c : casos) GravaCom(c);
}

// Answered No the save stops; a second save of the same refused order
// leaves silently and the detail closes without saving.
TEST_F(OrderSave, DuplicateOrderQuestionAnsweredNoTwice) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET VALIDAR_DUPLICIDADE_PEDIDO = 1 WHERE CODIGO_EMPRESA = 1");
    Exec("UPDATE KORVA_VEN.PEDIDO SET DATA_ENTREGA = TRUNC(SYSDATE) + 1 WHERE SEQUENCIAL_PEDIDO IN (6305, 6306)");
    const std::string pergunta = "Esse cliente já possui pedido para a entrega no dia ";
    erp.Ui().AnswerAlways(pergunta, vcl::mrNo);
    Abre(6305, [&](Detalhe& d) {
        d.MainTable->FieldByName("PEDIDO_CLIENTE").SetAsString("PC-6305");
        erp.Ui().Click(d.B_Grava);
        EXPECT_TRUE(erp.Ui().Shown(pergunta));
        EXPECT_TRUE(d.Visible());
        erp.Ui().ClearLog();
        erp.Ui().Click(d.B_Grava);
        EXPECT_FALSE(erp.Ui().Shown(pergunta));
        EXPECT_FALSE(d.Visible());
    });
    EXPECT_EQ(Texto("SELECT PEDIDO_CLIENTE FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 6305"), "S/N");
    EXPECT_TRUE(lista->vValidouDuplicidadePedido);  // until the next successful save
}

// Seven business days from a Friday end on the second Tuesday; one day
// more, or a delivery before the emission, is refused and rolled back.
// Bank holidays are no business days: from Friday 18 December the seven
// skip Christmas and end on the 30th, the 31st being closed too.
TEST_F(OrderSave, DeliveryLimitInBusinessDays) {
    const rtl::TDateTime sexta = rtl::EncodeDate(2026, 3, 6);
    const rtl::TDateTime natal = rtl::EncodeDate(2026, 12, 18);
    struct Caso {
        rtl::TDateTime emissao;
        double entrega;
        bool aceita;
    };
    const Caso casos[] = {{sexta, sexta + 12, false}, {sexta, sexta - 1, false}, {sexta, sexta + 11, true},
                          {natal, natal + 12, true},  {natal, natal + 13, false}};
    // an accepted save may date the order out of the period the list
    // searches: each case starts from the order as it was
    const rtl::Variant emitido = Scalar("SELECT DATA_EMISSAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 6305");
    for (const Caso& c : casos) {
        erp.Ui().ClearLog();
        Exec("UPDATE KORVA_VEN.PEDIDO SET PEDIDO_CLIENTE = 'S/N', DATA_EMISSAO = :E WHERE SEQUENCIAL_PEDIDO = 6305",
             {{"E", emitido, false}});
        Abre(6305, [&](Detalhe& d) {
            d.CheckBox1->SetChecked(true);
            d.MainTable->FieldByName("DATA_EMISSAO").SetAsDateTime(c.emissao);
            d.MainTable->FieldByName("DATA_ENTREGA").SetAsDateTime(c.entrega);
            d.MainTable->FieldByName("PEDIDO_CLIENTE").SetAsString("PC-6305");
            erp.Ui().Click(d.B_Grava);
            EXPECT_EQ(erp.Ui().Shown("Data de Entrega ultrapassou o limite permitido de 7 dias úteis!"), !c.aceita)
                << rtl::DateToStr(c.entrega);
            if (!c.aceita) {
                EXPECT_EQ(d.MainTable->State(), db::dsEdit);
            }
        });
        EXPECT_EQ(Texto("SELECT PEDIDO_CLIENTE FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 6305"),
                  c.aceita ? "PC-6305" : "S/N")
            << rtl::DateToStr(c.entrega);
    }
}

// Ticking "Imprime" is a post of its own: the header edit that follows is
// validated and saved like any other.
TEST_F(OrderSave, PrintMarkTickedBeforeAlteringLeavesTheSaveRulesOn) {
    // The tick alone is not validated: order 6300's customer is not of
    // its agent.
    AbreLista();
    erp.Ui().Click(lista->B_Localiza);
    ASSERT_TRUE(lista->MainTable->Locate("SEQUENCIAL_PEDIDO", 6300));
    auto* v = lista->view_Pedido;
    erp.Ui().Act([&] { v->UserClickCell(v->FocusedRowIndex(), lista->view_PedidoSELECIONA); });
    EXPECT_FALSE(erp.Ui().Shown("Esse Cliente não é deste Representante!"));
    EXPECT_EQ(lista->MainTable->FieldByName("SELECIONA").AsString(), "1");
    EXPECT_EQ(lista->MainTable->State(), db::dsBrowse);

    // Then a delivery beyond the limit is refused, one within it saved.
    const rtl::TDateTime sexta = rtl::EncodeDate(2026, 3, 6);
    struct Caso {
        double entrega;
        bool aceita;
    };
    const Caso casos[] = {{sexta + 12, false}, {sexta + 11, true}};
    // The ticked row counts as changed when the detail opens, so the
    // customer's defaults are taken again: his one species.
    Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA_CLIENTE (ID_ESPECIE_COBRANCA_CLIENTE, CODIGO_CLIENTE, "
         "ID_ESPECIE_COBRANCA, ESPECIE_COBRANCA_PERMITIDA, PADRAO) VALUES (6390, 101, 1, 1, 1)");
    for (const Caso& c : casos) {
        erp.Ui().ClearLog();
        Exec("UPDATE KORVA_VEN.PEDIDO SET PEDIDO_CLIENTE = 'S/N' WHERE SEQUENCIAL_PEDIDO = 6305");
        auto marca = [&] {
            erp.Ui().Act([&] { v->UserClickCell(v->FocusedRowIndex(), lista->view_PedidoSELECIONA); });
            EXPECT_EQ(lista->MainTable->State(), db::dsBrowse);
            EXPECT_EQ(lista->MainTable->FieldByName("SELECIONA").AsString(), "1");
            EXPECT_FALSE(lista->vSelecao);
        };
        Abre(6305, [&](Detalhe& d) {
            d.CheckBox1->SetChecked(true);
            d.MainTable->FieldByName("DATA_EMISSAO").SetAsDateTime(sexta);
            d.MainTable->FieldByName("DATA_ENTREGA").SetAsDateTime(c.entrega);
            d.MainTable->FieldByName("PEDIDO_CLIENTE").SetAsString("PC-6305");
            erp.Ui().Click(d.B_Grava);
            EXPECT_EQ(erp.Ui().Shown("Data de Entrega ultrapassou o limite permitido de 7 dias úteis!"), !c.aceita)
                << rtl::DateToStr(c.entrega);
            EXPECT_EQ(d.Visible(), !c.aceita) << rtl::DateToStr(c.entrega);
        }, marca);
        EXPECT_EQ(Texto("SELECT PEDIDO_CLIENTE FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 6305"),
                  c.aceita ? "PC-6305" : "S/N")
            << rtl::DateToStr(c.entrega);
    }
}

// The registry's answers as letters: enabled "H" and blocked "B", each
// recorded on the customer, a block also in its history.
TEST_F(OrderSave, RegistryLettersFromTheDocumentManager) {
    std::string situacao = "1";
    fake::FakeHttpServer server([&](const fake::Request&) {
        return fake::Response{200, "text/xml",
                              "<retConsCad versao=\"2.00\"><infCons><verAplic>SP</verAplic><cStat>111</cStat>"
                              "<xMotivo>Consulta cadastro com uma ocorrencia</xMotivo><UF>SP</UF><infCad>"
                              "<IE>110042490114</IE><CNPJ>12345678000195</CNPJ><UF>SP</UF><cSit>" +
                                  situacao +
                                  "</cSit><xNome>CLIENTE</xNome></infCad></infCons></retConsCad>"};
    });
    Exec("DELETE KORVA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 1");
    Exec("INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, "
         "EDOC_USUARIO, EDOC_SENHA) VALUES (1, 'M', '127.0.0.1', :PORTA, 'GRUPO 1', 'api', 'x')",
         {{"PORTA", rtl::Variant(std::to_string(server.Port()))}});
    Exec("UPDATE KORVA_FIN.CLIENTE SET TIPO_PESSOA = 'J' WHERE CODIGO_CLIENTE IN (101, 102)");
    AbreLista();
    auto contagem = [&](const char* tabela, int cliente) {
        return Numero(std::string("SELECT COUNT(*) FROM ") + tabela + " WHERE CODIGO_CLIENTE = " + std::to_string(cliente));
    };
    const double bloqueios = contagem("KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE", 101);
    EXPECT_EQ(lista->consultaSituacaoSefazCliente(101, 1), "H");
    EXPECT_EQ(Texto("SELECT MAX(TIPO_CONSULTA || '/' || HISTORICO || '/' || NOME_ARQUIVO) FROM "
                    "KORVA_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 101"),
              "Z/Consulta Automática Sefaz/12345678000195" + rtl::FormatDateTime("ddmmyyyy", rtl::Now()) + ".xml");
    EXPECT_EQ(contagem("KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE", 101), bloqueios);
    situacao = "0";
    EXPECT_EQ(lista->consultaSituacaoSefazCliente(102, 1), "B");
    EXPECT_EQ(contagem("KORVA_FIN.OCORRENCIA_CLIENTE", 102), 1);
    EXPECT_EQ(Texto("SELECT MAX(TIPO || '/' || TIPO_MOTIVO || '/' || MOTIVO) FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE "
                    "WHERE CODIGO_CLIENTE = 102"),
              "B/7/NEGATIVADO - INATIVO NA SEFAZ");
    // A natural person is not asked.
    Exec("UPDATE KORVA_FIN.CLIENTE SET TIPO_PESSOA = 'F' WHERE CODIGO_CLIENTE = 103");
    const size_t pedidos = server.Requests().size();
    EXPECT_EQ(lista->consultaSituacaoSefazCliente(103, 1), "H");
    EXPECT_EQ(server.Requests().size(), pedidos);
}

// The manager unavailable (an error status with a plain body) or down: the
// customer was not consulted, "N", and no registry answer is recorded on him.
TEST_F(OrderSave, RegistryNotReachedThroughTheDocumentManagerIsNotConsulted) {
    fake::FakeHttpServer server(
        [](const fake::Request&) { return fake::Response{503, "text/plain", "Servico indisponivel"}; });
    Exec("UPDATE KORVA_FIN.CLIENTE SET TIPO_PESSOA = 'J' WHERE CODIGO_CLIENTE = 101");
    AbreLista();
    for (int porta : {server.Port(), fake::FakeHttpServer::ClosedPort()}) {
        Exec("DELETE KORVA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 1");
        Exec("INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, "
             "EDOC_USUARIO, EDOC_SENHA) VALUES (1, 'M', '127.0.0.1', :PORTA, 'GRUPO 1', 'api', 'x')",
             {{"PORTA", rtl::Variant(std::to_string(porta))}});
        EXPECT_EQ(lista->consultaSituacaoSefazCliente(101, 1), "N") << porta;
        EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_FIN.OCORRENCIA_CLIENTE WHERE CODIGO_CLIENTE = 101"), 0) << porta;
    }
    EXPECT_EQ(server.Requests().size(), 1u);
}

// The registry letter is the order's customer's: a customer changed to one
// the check does not apply to leaves none of the previous customer's letter,
// as a new order of that customer would be.
TEST_F(OrderSave, ChangingTheCustomerDropsThePreviousCustomersRegistryLetter) {
    fake::FakeHttpServer server([](const fake::Request&) {
        return fake::Response{200, "text/xml",
                              "<retConsCad versao=\"2.00\"><infCons><verAplic>SP</verAplic><cStat>111</cStat>"
                              "<xMotivo>Consulta cadastro com uma ocorrencia</xMotivo><UF>MG</UF><infCad>"
                              "<IE>1</IE><CNPJ>23456789000106</CNPJ><UF>MG</UF><cSit>0</cSit><xNome>CLIENTE</xNome>"
                              "</infCad></infCons></retConsCad>"};
    });
    Exec("DELETE KORVA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 1");
    Exec("INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, "
         "EDOC_USUARIO, EDOC_SENHA) VALUES (1, 'M', '127.0.0.1', :PORTA, 'GRUPO 1', 'api', 'x')",
         {{"PORTA", rtl::Variant(std::to_string(server.Port()))}});
    // customers of the order's sales region; the order, still without items, on the agent's own table
    Exec("UPDATE KORVA_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 10 WHERE CODIGO_CLIENTE IN (102, 103)");
    Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_TABELA_PRECO = 1 WHERE SEQUENCIAL_PEDIDO = 6302");
    auto trocaCliente = [&](double entidade) {
        Abre(6302, [&](Detalhe& d) {
            d.MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE").SetAsFloat(entidade);
            d.DBEdit4Exit(d.DBEdit4);
            d.MainTable->FieldByName("ID_ESPECIE_COBRANCA").SetAsInteger(1);  // the customer's exit emptied it
            erp.Ui().Click(d.B_Grava);
            EXPECT_FALSE(d.Visible());
        });
    };
    // Customer 103's entity is set to skip the check.
    const struct {
        const char* caso;
        double bloqueado;     // the customer the registry blocks first
        const char* empresa;  // the company's check of orders after the block
        const char* letra;
    } casos[] = {
        {"customer set to skip the check", 102, "UPDATE KORVA_VEN.PARAMETROS SET CONSULTAR_SEFAZ_PEDIDO = 1", ""},
        {"company no longer checking", 101, "UPDATE KORVA_VEN.PARAMETROS SET CONSULTAR_SEFAZ_PEDIDO = 0", "H"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Exec("UPDATE KORVA_VEN.PARAMETROS SET CONSULTAR_SEFAZ_PEDIDO = 1");
        trocaCliente(c.bloqueado);
        ASSERT_EQ(Texto("SELECT SITUACAO_SINTEGRA FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 6302"), "B");
        Exec(c.empresa);
        trocaCliente(103);
        EXPECT_EQ(Texto("SELECT CODIGO_CLIENTE || '/' || SITUACAO_SINTEGRA FROM KORVA_VEN.PEDIDO "
                        "WHERE SEQUENCIAL_PEDIDO = 6302"),
                  std::string("103/") + c.letra);
        // Items may be added again.
        erp.Ui().ClearLog();
        Abre(6302, [&](Detalhe& d) {
            EXPECT_NO_THROW(d.Q_Item_Pedido->Insert());
            d.Q_Item_Pedido->Cancel();
            EXPECT_FALSE(erp.Ui().Shown("Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz"));
        });
    }
}

// An overdue title asks; the inclusion then needs a login whose employee
// may include overdue customers.
TEST_F(OrderSave, OverdueCustomerNeedsTheSupervisorsRight) {
    Exec("CREATE USER GERENTE IDENTIFIED BY segredo1");
    Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, PERMITE_CLIENTE_DEV_ROMANEIO) "
         "VALUES (6390, 'GERENTE', 0)");
    AbreLista();
    auto login = [&] {
        erp.Ui().OnModal<TF_Login_Confirmacao>("TF_Login_Confirmacao", [this](TF_Login_Confirmacao& l) {
            l.Usuario->SetText("");
            erp.Ui().Type(l.Usuario, "GERENTE");
            l.Senha->SetText("");
            erp.Ui().Type(l.Senha, "segredo1");
            erp.Ui().Click(l.B_OK);
        });
    };
    EXPECT_TRUE(lista->validaClienteInadimplenteRomaneio(1, 101));  // nothing overdue: no question
    erp.Ui().AnswerAlways("possui título vencido desde", vcl::mrYes);
    login();
    EXPECT_FALSE(lista->validaClienteInadimplenteRomaneio(1, 6301));
    EXPECT_TRUE(erp.Ui().Shown("\"6301 - EMPORIO ATRASADO LTDA\" possui título vencido desde"));
    EXPECT_TRUE(erp.Ui().Shown("não possue permissão para incluir Cliente Inadimplente"));
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_CLIENTE_DEV_ROMANEIO = 1 WHERE USERNAME = 'GERENTE'");
    login();
    EXPECT_TRUE(lista->validaClienteInadimplenteRomaneio(1, 6301));
    EXPECT_EQ(lista->usuarioInclusaoRomaneio, "GERENTE");
    erp.Ui().AnswerTo("possui título vencido desde", vcl::mrNo);
    EXPECT_FALSE(lista->validaClienteInadimplenteRomaneio(1, 6301));
}

// 6301's overdue title cancelled with its invoice: never settled, it is no
// debt, and the customer goes on the list unasked.
TEST_F(OrderSave, ATitleCancelledWithItsInvoiceIsNoDebt) {
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO) VALUES (6391, 1, 'A')");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL) VALUES (6391, 1, 6391)");
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = 6391 WHERE SEQUENCIAL_TITULO_RECEBER = 6300");
    Exec("BEGIN KORVA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(6391, 0, 'Cliente desistiu da compra', SYSDATE, 'D', NULL, "
         "NULL); END;");
    ASSERT_EQ(Texto("SELECT SITUACAO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 6300"), "C");
    AbreLista();
    erp.Ui().ClearLog();
    EXPECT_TRUE(lista->validaClienteInadimplenteRomaneio(1, 6301));
    EXPECT_FALSE(erp.Ui().Shown("possui título vencido desde"));
}

// A returned cheque, as the cheque receipt records it, counts from its own
// due date: alone, or before the customer's overdue title.
TEST_F(OrderSave, AReturnedChequeIsOverdueFromItsDueDate) {
    Exec("INSERT INTO KORVA_FIN.MOTIVO_DEVOLUCAO (CODIGO_MOTIVO_DEVOLUCAO, DESCRICAO) VALUES (6390, 'SEM FUNDOS')");
    struct Caso {
        int cliente;
        int dias;       // the cheque's due date, days before today
        int diasDesde;  // the date the question names (6301's title is due 20 days ago)
    };
    const Caso casos[] = {{101, 5, 5}, {6301, 30, 30}, {6301, 10, 20}};
    AbreLista();
    for (const Caso& c : casos) {
        const std::string venc = "TRUNC(SYSDATE) - " + std::to_string(c.dias);
        Exec("DELETE FROM KORVA_FIN.MOVIMENTO_CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = 6390");
        Exec("DELETE FROM KORVA_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = 6390");
        Exec("INSERT INTO KORVA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, CODIGO_CLIENTE, NUMERO_CHEQUE, VALOR, DATA, "
             "VENCIMENTO_ORIGINAL, VENCIMENTO, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL) VALUES (6390, " +
             std::to_string(c.cliente) + ", '000123', 80, TRUNC(SYSDATE) - 60, " + venc + ", " + venc + ", 1, 1)");
        Exec("INSERT INTO KORVA_FIN.MOVIMENTO_CHEQUE_PRE (SEQUENCIAL_MOVIMENTO, SEQUENCIAL_CHEQUE_PRE, TIPO, "
             "DATA_MOVIMENTO, CODIGO_MOTIVO_DEVOLUCAO) VALUES (6390, 6390, 2, TRUNC(SYSDATE) - 1, 6390)");
        const std::string desde =
            Texto("SELECT TO_CHAR(TRUNC(SYSDATE) - " + std::to_string(c.diasDesde) + ", 'DD/MM/YYYY') FROM DUAL");
        const std::string razao =
            Texto("SELECT RAZAO_SOCIAL FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = " + std::to_string(c.cliente));
        const std::string pergunta = "O cliente \"" + std::to_string(c.cliente) + " - " + razao +
                                     "\" possui título vencido desde " + desde + ".";
        erp.Ui().ClearLog();
        erp.Ui().AnswerTo(pergunta, vcl::mrNo);
        EXPECT_FALSE(lista->validaClienteInadimplenteRomaneio(1, c.cliente)) << c.cliente << "/" << c.dias;
        EXPECT_TRUE(erp.Ui().Shown(pergunta)) << c.cliente << "/" << c.dias;
    }
}

// A closed order goes to the second plant and comes back.
TEST_F(OrderSave, MoveAndUndoRoundTrip) {
    AbreLista();
    erp.Ui().Click(lista->B_Localiza);
    // The guards: open, and on a loading list.
    for (const auto& [seq, texto] : {std::pair{6305, "encontra-se aberto"}, std::pair{5001, "adicionado no Romaneio"}}) {
        if (!lista->MainTable->Locate("SEQUENCIAL_PEDIDO", seq)) continue;
        erp.Ui().ClearLog();
        erp.Ui().Click(lista->B_MoverPedido);
        EXPECT_TRUE(erp.Ui().Shown(texto)) << seq;
    }
    ASSERT_TRUE(lista->MainTable->Locate("SEQUENCIAL_PEDIDO", 6306));
    EXPECT_EQ(lista->B_MoverPedido->Caption(), "&Mover");
    erp.Ui().AnswerAlways("será cancelado na Empresa 1 e será movido para a Empresa 20250", vcl::mrYes);
    bool mostrado = false;
    erp.Ui().OnModal<TF_DigitacaoPedidoMover>("TF_DigitacaoPedidoMover", [&](TF_DigitacaoPedidoMover& m) {
        mostrado = true;
        EXPECT_EQ(m.lblPedido->Caption(), "6306");
        m.ComboEmpresa->SetKeyValue(rtl::Variant(20250.0));
        erp.Ui().Click(m.B_Confirmar);
    });
    erp.Ui().Click(lista->B_MoverPedido);
    ASSERT_TRUE(mostrado);
    EXPECT_EQ(Texto("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 6306"), "C");
    EXPECT_EQ(Texto("SELECT CODIGO_EMPRESA_MOVIDO || '/' || SITUACAO_MOVIDO || '/' || SITUACAO FROM KORVA_VEN.PEDIDO "
                    "WHERE NUMERO_PEDIDO = '6306' AND CODIGO_EMPRESA = 20250"),
              "1/A/A");
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PEDIDO P WHERE I.SEQUENCIAL_PEDIDO = "
                     "P.SEQUENCIAL_PEDIDO AND P.NUMERO_PEDIDO = '6306' AND P.CODIGO_EMPRESA = 20250"),
              1);

    // Undone from the second plant: the copy goes, the original is back.
    lista->ComboEmpresa->SetKeyValue(rtl::Variant(20250.0));
    erp.Ui().Click(lista->B_Localiza);
    const double copia =
        Numero("SELECT SEQUENCIAL_PEDIDO FROM KORVA_VEN.PEDIDO WHERE NUMERO_PEDIDO = '6306' AND CODIGO_EMPRESA = 20250");
    ASSERT_TRUE(lista->MainTable->Locate("SEQUENCIAL_PEDIDO", copia));
    EXPECT_NE(lista->B_MoverPedido->Caption(), "&Mover");
    erp.Ui().AnswerAlways("será excluído na Empresa 20250 e será reativado para a Empresa 1", vcl::mrYes);
    mostrado = false;
    erp.Ui().OnModal<TF_DigitacaoPedidoMover>("TF_DigitacaoPedidoMover", [&](TF_DigitacaoPedidoMover& m) {
        mostrado = true;
        EXPECT_FALSE(m.ComboEmpresa->Enabled());
        erp.Ui().Click(m.B_Confirmar);
    });
    erp.Ui().Click(lista->B_MoverPedido);
    ASSERT_TRUE(mostrado);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE NUMERO_PEDIDO = '6306'"), 1);
    EXPECT_EQ(Texto("SELECT SITUACAO || '/' || DATA_CANCELAMENTO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 6306"),
              "A/");
}

// The demo's order already moved: moving its original again is refused
// until the first move is undone.
TEST_F(OrderSave, DemoOrderAlreadyMovedIsNotMovedAgain) {
    Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'A', DATA_CANCELAMENTO = NULL WHERE SEQUENCIAL_PEDIDO = 6310");
    AbreLista();
    erp.Ui().Click(lista->B_Localiza);
    ASSERT_TRUE(lista->MainTable->Locate("SEQUENCIAL_PEDIDO", 6310));
    EXPECT_TRUE(erp.Ui().Click(lista->B_MoverPedido));
    EXPECT_TRUE(erp.Ui().Shown("Atenção, este pedido foi movido da Empresa 1 para a empresa 20250."));
}

}  // namespace gravacao_test
