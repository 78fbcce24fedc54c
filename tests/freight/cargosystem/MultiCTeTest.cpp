// The integration registry's shared rules, and the cargo-system screen
// against the local cargo-system peer: the refresh, the selection, the
// configuration check, the send with its closing counter, the answer codes
// and the integration log.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cargas/Cargas.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "freight/cargosystem/U_MultiCTe.h"
#include "integrations/registry/U_IntegracaoRegistro.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/UiTypes.h"
#include "vcl/cxGrid.h"

namespace {

namespace R = U_IntegracaoRegistro;

// ---- the registry's rules ------------------------------------------------------------------

TEST(IntegracaoRegistro, LettersLabelsAndMethods) {
    struct Caso {
        const char* letra;
        const char* rotulo;
        const char* metodo;
    };
    for (const Caso& c : {Caso{"I", "INCLUSÃO", "POST"}, Caso{"U", "ALTERAÇÃO", "PUT"}, Caso{"G", "CONSULTA", "GET"},
                          Caso{"D", "EXCLUSÃO", "DELETE"}, Caso{"P", "PATCH", "PATCH"}, Caso{"X", "PATCH", "PATCH"},
                          Caso{"Inclui", "INCLUSÃO", "POST"}}) {
        EXPECT_EQ(R::RotuloOperacao(c.letra), c.rotulo) << c.letra;
        EXPECT_EQ(R::MetodoOperacao(c.letra), c.metodo) << c.letra;
    }
    EXPECT_EQ(R::Identificador("I", "Atualização Token"), "Atualização Token INCLUSÃO");
    EXPECT_EQ(R::Identificador("D"), "EXCLUSÃO");
    EXPECT_EQ(R::SemBarraFinal("http://h/api/"), "http://h/api");
    EXPECT_EQ(R::SemBarraFinal("http://h/api//"), "http://h/api/");
    EXPECT_EQ(R::SemBarraFinal("http://h/api"), "http://h/api");
}

TEST(IntegracaoRegistro, StatusByCodeForEachWriter) {
    using E = R::TEscritor;
    const std::string desconhecido = "ERRO DESCONHECIDO";
    struct Caso {
        int codigo;
        E escritor;
        const char* situacao;
        const char* ultima;
        int resolve;
    };
    for (const Caso& c : {
             Caso{199, E::Webhooks, "ERRO DESCONHECIDO", "Integração com pendências", 1},
             Caso{200, E::Checkout, "Integração Concluida", "Integração OK", 0},
             Caso{299, E::Monitoramento, "Integração Concluida", "Integração OK", 0},
             Caso{300, E::Webhooks, "Integração Pendente (Cliente)", "Integração com pendências", 1},
             Caso{414, E::Webhooks, "Integração Pendente (Cliente)", "Integração com pendências", 1},
             Caso{415, E::Webhooks, "ERRO DESCONHECIDO", "Integração com pendências", 1},
             Caso{500, E::Checkout, "Integração Pendente (Servidor)", "Integração com pendências", 1},
             Caso{511, E::Monitoramento, "Integração Pendente (Servidor)", "Integração com pendências", 1},
             Caso{512, E::Checkout, "ERRO DESCONHECIDO", "Integração com pendências", 1},
             Caso{999, E::Monitoramento, "Integração Pendente (Falha)", "", 1},
             Caso{999, E::Webhooks, "ERRO DESCONHECIDO", "Integração com pendências", 1},
             Caso{10061, E::Webhooks, "Conexão Recusada (Servidor não está online)", "Não Houve Integração", 1},
             Caso{10061, E::Checkout, "Conexão Recusada (Servidor não está online)", "Não Houve Integração", 1},
             Caso{10061, E::Monitoramento, "ERRO DESCONHECIDO", "Integração com pendências", 1},
         }) {
        const R::TStatus s = R::StatusDoCodigo(c.codigo, c.escritor);
        EXPECT_EQ(s.Situacao, c.situacao) << c.codigo;
        EXPECT_EQ(s.UltimaMensagem, c.ultima) << c.codigo;
        EXPECT_EQ(s.ResolveIntegracao, c.resolve) << c.codigo;
    }
}

TEST(MultiCTeFrame, AnswerCodesPerOperationAndTheReturnMessage) {
    struct Caso {
        const char* operacao;
        int codigo;
        bool aceito;
    };
    for (const Caso& c : {Caso{"AdicionarCarga", 199, false}, Caso{"AdicionarCarga", 200, true},
                          Caso{"AdicionarCarga", 299, true}, Caso{"AdicionarCarga", 300, false},
                          Caso{"AdicionarCarga", 500, true}, Caso{"BuscarCTesPorCarga", -1, false},
                          Caso{"BuscarCTesPorCarga", 0, true}, Caso{"BuscarCTesPorCarga", 299, true},
                          Caso{"BuscarCTesPorCarga", 300, false}, Caso{"BuscarSituacaoCarga", 0, true},
                          Caso{"SolicitarCancelamentoDaCarga", 500, false}, Caso{"EnviarArquivoXMLNFe", 500, true}})
        EXPECT_EQ(TF_MultiCTe::CodigoAceito(c.operacao, c.codigo), c.aceito) << c.operacao << " " << c.codigo;
    EXPECT_EQ(TF_MultiCTe::MensagemRetorno(200, "", true), "200 - Integração realizada com sucesso!");
    EXPECT_EQ(TF_MultiCTe::MensagemRetorno(300, "", false), "300 - ");
}

// ---- the screen against the peer -----------------------------------------------------------

constexpr const char* kToken = "tk-cargas-9400";
constexpr int kRomaneio = 50;

class MultiCTe : public testsupport::ErpTest {
protected:
    void SetUp() override {
        servico = std::make_unique<cargas::Cargas>(peer::Settings(nlohmann::json{{"token", kToken}}), ":memory:");
        servico->Start();
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CGC, ENDERECO, NUMERO, BAIRRO, "
             "CEP, CIDADE, TIPO_PESSOA, INSCRICAO_ESTADUAL) VALUES (1, 'KORVA ALIMENTOS SA', 'Korva', '12345678000190', "
             "'Rod. BR 163', '1000', 'Distrito Industrial', '79000000', 'Campo Grande', 'J', '283000001')");
        Exec("INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
             "VALUES (1, 'Campo Grande', 'MS', 5002704)");
        Exec("INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('79000000', 1)");
        Exec("INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, TOKEN) VALUES (7, 'Multi CTe', :U, :T)",
             {{"U", servico->Url("ws")}, {"T", std::string(kToken)}});
        Exec("INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
             "STORED_PROCEDURE) VALUES (71, 7, 'AdicionarCarga', 'Cargas.svc')");
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, ATIVAR_INTEGRACAO_MULTI_CTE, "
             "ID_INTEGRACAO_API_MULTI_CTE, CODIGO_FILIAL_INTEG_MULTI_CTE) VALUES (1, 1, 7, '12')");
        Exec("INSERT INTO KORVA_VEN.TIPO_OPERACAO_TRANSP (ID_TIPO_OPERACAO_TRANSP, CODIGO_INTEGRACAO_MULTICTE, "
             "DESCRICAO) VALUES (3, 'VENDA-MI', 'Venda mercado interno')");
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, FANTASIA, "
             "CEP, CIDADE, ENDERECO, NUMERO, BAIRRO) VALUES (501, 501, 'TRANSPORTES RAPIDO LTDA', 'J', "
             "'11222333000181', 'Rapido', '79000000', 'Campo Grande', 'Av. das Cargas', '10', 'Centro')");
        Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, ENDERECO, NUMERO, "
             "BAIRRO, CIDADE, CEP, INSCRICAO_ESTADUAL, RNTRC, LIBERACAO_PAGAMENTO, ID_ENTIDADE) VALUES (5, "
             "'TRANSPORTES RAPIDO LTDA', '11222333000181', 'Av. das Cargas', '10', 'Centro', 'Campo Grande', "
             "'79000000', '283111222', '12345678', 1, 501)");
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ) "
             "VALUES (502, 502, 'JOAO MOTORISTA', 'F', '52998224725')");
        Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (60, 'JOAO MOTORISTA', 502)");
        Exec("INSERT INTO KORVA_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO) VALUES (2, 'CAVALO 6X2')");
        Exec("INSERT INTO KORVA_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO) VALUES (3, 'CARRETA 3 EIXOS')");
        Exec("INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, CODIGO_TIPO, TIPO_RODADO, "
             "TIPO_CARROCERIA, CAPACIDADE_CARGA, UF_PLACA) VALUES (1, 'ABC-1D23', 2, '03', '00', 0, 'MS')");
        Exec("INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, CODIGO_TIPO, TIPO_RODADO, "
             "TIPO_CARROCERIA, CAPACIDADE_CARGA, UF_PLACA) VALUES (2, 'XYZ9K87', 3, '01', '05', 27000, 'MS')");
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, CEP, "
             "CIDADE, ENDERECO, NUMERO, BAIRRO, INSCRICAO_ESTADUAL) VALUES (601, 601, 'ACOUGUE BOI GORDO LTDA', 'J', "
             "'98765432000155', '79000000', 'Campo Grande', 'Rua do Gado', '55', 'Centro', '283999888')");
        Exec("INSERT INTO KORVA_VEN.TIPO_CONSERVACAO (ID_TIPO_CONSERVACAO, DESCRICAO) VALUES (1, 'Resfriado')");
        Exec("INSERT INTO KORVA_VEN.TIPO_CONSERVACAO (ID_TIPO_CONSERVACAO, DESCRICAO) VALUES (2, 'CONGELADO')");
        Exec("INSERT INTO KORVA_MAT.GRUPO (CODIGO_GRUPO, CODIGO_FAMILIA, NOME) VALUES (10, 1, 'Bovinos')");
        // M1: one chilled product; M2: a chilled and a frozen one.
        for (const char* m : {"M1", "M2"})
            Exec(std::string("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, CODIGO_FAMILIA, "
                             "CODIGO_GRUPO, PESO_LIQUIDO, PESO_BRUTO) VALUES ('") + m + "', 'KG', 1, 10, 1, 1.02)");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, DESCRICAO, ID_TIPO_CONSERVACAO) "
             "VALUES (1001, 'M1', 'CONTRAFILE RESFRIADO', 1)");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, DESCRICAO, ID_TIPO_CONSERVACAO) "
             "VALUES (1002, 'M2', 'COSTELA RESFRIADA', 1)");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, DESCRICAO, ID_TIPO_CONSERVACAO) "
             "VALUES (1003, 'M2', 'COSTELA CONGELADA', 2)");
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SITUACAO, SEQUENCIAL_TRANSPORTADORA, "
             "PLACA_VEICULO, PLACA_CARRETA, UF_PLACA, CODIGO_MOTORISTA, ID_TIPO_OPERACAO_TRANSP, TIPO_TRANSPORTE, "
             "KM_INICIAL, KM_FINAL) VALUES (50, 1, 'F', 5, 'ABC 1D23', 'XYZ9K87', 'MS', 60, 3, 'TE', 1000, 1350)");
    }
    void TearDown() override {
        if (f) f->Free();
        servico->Stop();
        ErpTest::TearDown();
    }

    // An invoice of the loading list (the billing's and the fiscal manager's
    // rows) with one item of material `material`.
    void Nota(int k, const char* situacao = "A", const char* material = "M1") {
        const std::string n = std::to_string(k);
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO, "
             "SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO) VALUES (" + std::to_string(500 + k) + ", " +
             std::to_string(7000 + k) + ", 1, 'F', 50, " + n + ")");
        Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, SERIE, "
             "MODELO, ESPECIE, ID_ENTIDADE_DEST, VALOR_TOTAL, PESO_BRUTO, PESO_LIQUIDO) VALUES (" +
             std::to_string(9000 + k) + ", 1, '" + situacao + "', " + std::to_string(3000 + k) +
             ", 1, '55', 'NFE', 601, 3250, 102, 100)");
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO, "
             "SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (" + std::to_string(9000 + k) + ", 1, " + std::to_string(9000 + k) +
             ", " + std::to_string(500 + k) + ", 50, 'A')");
        Exec("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, CODIGO_PRODUTO, DESCRICAO, QUANTIDADE, "
             "UNIDADE_MEDIDA, VALOR_UNITARIO, CODIGO_MATERIAL) VALUES (" + std::to_string(90000 + k) + ", " +
             std::to_string(9000 + k) + ", '1001', 'CONTRAFILE', 100, 'KG', 32.5, '" + material + "')");
    }

    void Abre() {
        f = new TF_MultiCTe(nullptr);
        f->FSequencialRomaneio = kRomaneio;
        f->Show();
    }
    std::string Texto(const char* campo) { return f->Q_Romaneio->FieldByName(campo).AsString(); }
    void Envia() {
        erp.Ui().ClearLog();
        ASSERT_TRUE(erp.Ui().Click(f->btnEnviarNFe));
    }
    // The progress log's lines with their colour.
    bool Linha(const std::string& parte, vcl::TColor cor) const {
        const auto& l = f->RichEditProgresso->Lines;
        for (int i = 0; i < l.Count(); ++i)
            if (l[i].find(parte) != std::string::npos && f->RichEditProgresso->LineAttributes(i).Color == cor)
                return true;
        return false;
    }
    std::string Log() const { return f->RichEditProgresso->Lines.Text(); }
    std::vector<bool> Fechamentos() {
        std::vector<bool> r;
        for (const auto& q : servico->Requisicoes("AdicionarCarga"))
            r.push_back(q.Corpo.find(">true</FecharCargaAutomaticamente>") != std::string::npos);
        return r;
    }
    double Protocolo() { return Scalar("SELECT PROTOCOLO_INTEGRACAO FROM KORVA_VEN.ROMANEIO_MULTICTE").AsFloat(); }

    std::unique_ptr<cargas::Cargas> servico;
    TF_MultiCTe* f = nullptr;
};

TEST_F(MultiCTe, AListWhoseOnlyLoadIsCancelledShowsItAsNeverSent) {
    Nota(1);
    Exec("INSERT INTO KORVA_VEN.ROMANEIO_MULTICTE (ID_ROMANEIO_MULTICTE, SEQUENCIAL_ROMANEIO, PROTOCOLO_INTEGRACAO, "
         "SITUACAO_CARGA_MULTICTE, MDFE_SITUACAO, SITUACAO_CANCELAMENTO) VALUES (1, 50, 4711, 'Cancelada', 'A', 'C')");
    Exec("INSERT INTO KORVA_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, INTEGRADO, "
         "PROTOCOLO_INTEGRACAO_CARGA, CTE_SITUACAO) VALUES (1, 50, 501, 1, 4711, 'A')");
    Abre();
    EXPECT_EQ(Texto("descr_sit_carga_multicte"), "Aguardando Envio");
    EXPECT_EQ(Texto("mdfe_descricao_situacao"), "Não Emitido");
    EXPECT_EQ(Texto("placa_veiculo"), "ABC1D23");
    EXPECT_EQ(Texto("descricao_transportador"), "5 - TRANSPORTES RAPIDO LTDA");
    EXPECT_EQ(f->btnEnviarNFe->Caption(), "Envia");
    EXPECT_FALSE(f->btnResolveNFe->Enabled());
    EXPECT_FALSE(f->btnCancelaNFe->Enabled());
    // The cancelled load's item is history: the invoice reads as never integrated.
    EXPECT_EQ(f->Q_NotasFiscais->FieldByName("CTE_INTEGRADO").AsString(), "NÃO");
    EXPECT_TRUE(f->Q_NotasFiscais->FieldByName("ID_ITEM_MULTICTE").IsNull());
    EXPECT_FALSE(f->btnVisualizaCTe->Enabled());
    EXPECT_EQ(f->Q_NotasFiscais->FieldByName("TOTAL_KM").AsFloat(), 350);
}

TEST_F(MultiCTe, SelectingAllAsksAboveFiftyAndInvertingFlipsEveryMark) {
    for (int k = 1; k <= 51; ++k) Nota(k);
    Abre();
    auto marcadas = [&] {
        int n = 0;
        for (f->Q_NotasFiscais->First(); !f->Q_NotasFiscais->Eof(); f->Q_NotasFiscais->Next())
            n += f->Q_NotasFiscais->FieldByName("SEL").AsInteger();
        return n;
    };
    erp.Ui().AnswerTo("50 primeiras", vcl::mrYes);
    erp.Ui().Click(f->b_SelecionarTodos);
    EXPECT_EQ(marcadas(), 50);
    EXPECT_EQ(f->QuantidadeSelecionados(), 50);
    erp.Ui().AnswerTo("50 primeiras", vcl::mrNo);
    erp.Ui().Click(f->b_SelecionarTodos);
    EXPECT_EQ(marcadas(), 51);
    erp.Ui().Click(f->b_DesmarcarTodos);
    EXPECT_EQ(marcadas(), 0);

    // 1 becomes 0, 0 and null become 1.
    f->Q_NotasFiscais->First();
    f->Q_NotasFiscais->Edit();
    f->Q_NotasFiscais->FieldByName("SEL").SetAsInteger(1);
    f->Q_NotasFiscais->Post();
    f->Q_NotasFiscais->Next();
    f->Q_NotasFiscais->Edit();
    f->Q_NotasFiscais->FieldByName("SEL").Clear();
    f->Q_NotasFiscais->Post();
    erp.Ui().Click(f->b_InverterSelecao);
    f->Q_NotasFiscais->First();
    EXPECT_EQ(f->Q_NotasFiscais->FieldByName("SEL").AsInteger(), 0);
    f->Q_NotasFiscais->Next();
    EXPECT_EQ(f->Q_NotasFiscais->FieldByName("SEL").AsInteger(), 1);
    EXPECT_EQ(marcadas(), 50);
}

TEST_F(MultiCTe, FiftyInvoicesAreSelectedWithoutAQuestion) {
    for (int k = 1; k <= 50; ++k) Nota(k);
    Abre();
    erp.Ui().Click(f->b_SelecionarTodos);  // a question here would fail the test
    EXPECT_EQ(f->QuantidadeSelecionados(), 50);
}

TEST_F(MultiCTe, AnIncompleteConfigurationStopsTheSendWithItsMessage) {
    Nota(1);
    struct Caso {
        const char* sql;
        const char* mensagem;
    };
    for (const Caso& c : {
             Caso{"UPDATE KORVA_MAT.INTEGRACAO_API SET TOKEN = NULL",
                  "É necessário configurar o Token de Integração Multi CTe na API Multi CTe."},
             Caso{"UPDATE KORVA_VEN.PARAMETROS SET CODIGO_FILIAL_INTEG_MULTI_CTE = '0'",
                  "É necessário configurar o Código Filial da Integração Multi CTe."},
             Caso{"UPDATE KORVA_VEN.PARAMETROS SET ID_INTEGRACAO_API_MULTI_CTE = NULL",
                  "É necessário configurar a API de Integração Multi CTe."},
         }) {
        Exec(c.sql);
        if (f) f->Free();
        Abre();
        Envia();
        EXPECT_TRUE(Linha(c.mensagem, TF_MultiCTe::kCorErro)) << Log();
        EXPECT_TRUE(Linha("Erro no envio da Carga.", TF_MultiCTe::kCorErro)) << Log();
    }
    EXPECT_TRUE(servico->Requisicoes("AdicionarCarga").empty());
}

TEST_F(MultiCTe, AnInvoiceStillProcessingStopsTheSend) {
    Nota(1);
    Nota(2, "P");
    Abre();
    Envia();
    EXPECT_NE(Log().find("Existe(m) Nota(s) com a situação \"" +
                         Scalar("SELECT SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO('P'),1,100) FROM DUAL").AsString() +
                         "\". Para o envio do Multi CTe todas as notas deverão estar com a situação \"Autorizada\"."),
              std::string::npos)
        << Log();
    EXPECT_TRUE(servico->Requisicoes("AdicionarCarga").empty());
}

TEST_F(MultiCTe, AFirstSendClosesTheLoadWithTheLastInvoice) {
    Nota(1);
    Nota(2);
    Nota(3, "A", "M2");
    Abre();
    Envia();
    EXPECT_EQ(Fechamentos(), (std::vector<bool>{false, false, true})) << Log();
    const auto carga = servico->CargaDe("50");
    ASSERT_TRUE(carga.Existe);
    EXPECT_TRUE(carga.Fechada);
    EXPECT_EQ(carga.Pedidos, 3);
    EXPECT_EQ(Protocolo(), carga.Protocolo);
    for (int k = 1; k <= 3; ++k)
        EXPECT_TRUE(Linha("NFe: " + std::to_string(3000 + k) + " adicionada a carga com sucesso!", TF_MultiCTe::kCorSucesso));
    EXPECT_EQ(Rows("SELECT SEQUENCIAL_PEDIDO, INTEGRADO, PROTOCOLO_INTEGRACAO_CARGA FROM KORVA_VEN.ITEM_MULTICTE "
                   "ORDER BY 1").size(), 3u);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE WHERE INTEGRADO = 0 AND CTE_FINALIZADO = 0 "
                     "AND PROTOCOLO_INTEGRACAO_CARGA = :P", {{"P", double(carga.Protocolo)}}).AsInteger(), 3);
    // The header shows the cargo system's situation; the load is known there.
    EXPECT_EQ(Texto("descr_sit_carga_multicte"), "Aguardando NFe");
    EXPECT_EQ(f->btnEnviarNFe->Caption(), "Reenvia");
    EXPECT_TRUE(f->btnResolveNFe->Enabled());

    // On the wire: the token header unprefixed in its namespace, products
    // and drivers in their data contracts; the delivery order and the
    // cargo type of each invoice.
    const auto reqs = servico->Requisicoes("AdicionarCarga");
    const std::string& ultima = reqs.back().Corpo;
    EXPECT_NE(ultima.find(std::string("<Token xmlns=\"Token\">") + kToken + "</Token>"), std::string::npos) << ultima;
    EXPECT_NE(ultima.find("\r\n"), std::string::npos);
    EXPECT_NE(reqs[0].Corpo.find(">1</"), std::string::npos);
    EXPECT_NE(reqs[0].Corpo.find("RESFRIADO"), std::string::npos);
    EXPECT_NE(ultima.find("MISTA"), std::string::npos);
    const std::string base = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.";
    EXPECT_NE(ultima.find("<Produto xmlns=\"" + base + "Pedido\">"), std::string::npos) << ultima;
    EXPECT_NE(ultima.find("<Motorista xmlns=\"" + base + "Carga\"><CPF>52998224725</CPF>"), std::string::npos);

    // The log keeps each call as concluded, the token masked.
    const auto log = Rows("SELECT IDENTIFICADOR, SITUACAO, RESOLVE_INTEGRACAO, MENSAGEM_RETORNO, JSON_ENVIO, CHAVE "
                          "FROM KORVA_MAT.INTEGRACAO_LOG ORDER BY ID_INTEGRACAO_LOG");
    ASSERT_EQ(log.size(), 3u);
    const std::string pedido1 = Scalar("SELECT PROTOCOLO_INTEGRACAO FROM KORVA_VEN.ITEM_MULTICTE WHERE "
                                       "SEQUENCIAL_PEDIDO = 501").AsString();
    EXPECT_EQ(log[0][0].AsString(), "Adicionar Cargar: Romaneio(50) Nota Fiscal (3001) Protocolo Integracao (" + pedido1 + ")");
    EXPECT_EQ(log[0][1].AsString(), "Integração Concluída");
    EXPECT_EQ(log[0][2].AsInteger(), 0);
    EXPECT_EQ(log[0][3].AsString(), "200 - Integração realizada com sucesso!");
    EXPECT_EQ(log[0][4].AsString().find(kToken), std::string::npos);
    EXPECT_NE(log[0][4].AsString().find("<Token xmlns=\"Token\">********</Token>"), std::string::npos);
    EXPECT_NE(log[0][4].AsString().find("NumeroPedidoEmbarcador"), std::string::npos);
    EXPECT_EQ(log[0][5].AsString(), "9001");
}

TEST_F(MultiCTe, TheClosingCounterSkipsAnInvoiceAlreadyIntegrated) {
    Nota(1);
    Nota(2);
    Nota(3);
    // The first invoice's order was integrated by an earlier resolve.
    Exec("INSERT INTO KORVA_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, INTEGRADO, "
         "PROTOCOLO_INTEGRACAO) VALUES (900, 50, 501, 1, 1)");
    Abre();
    Envia();
    EXPECT_EQ(Fechamentos(), (std::vector<bool>{true, false})) << Log();
    EXPECT_EQ(Protocolo(), servico->CargaDe("50").Protocolo);
}

TEST_F(MultiCTe, ACancelledInvoiceIsNeitherSentNorCountedSoTheLoadStaysOpen) {
    Nota(1);
    Nota(2);
    Nota(3, "C");
    Abre();
    Envia();
    EXPECT_EQ(Fechamentos(), (std::vector<bool>{false, false})) << Log();
    EXPECT_TRUE(Rows("SELECT 1 FROM KORVA_VEN.ROMANEIO_MULTICTE").empty());
    EXPECT_EQ(f->btnEnviarNFe->Caption(), "Envia");
}

TEST_F(MultiCTe, AResendOfIntegratedInvoicesSendsAllAgainAndClosesNothing) {
    Nota(1);
    Nota(2);
    Abre();
    Envia();
    const double protocolo = Protocolo();
    // The resolve integrates both.
    Exec("UPDATE KORVA_VEN.ITEM_MULTICTE SET INTEGRADO = 1");
    erp.Ui().Click(f->B_Localiza);
    ASSERT_EQ(f->btnEnviarNFe->Caption(), "Reenvia");
    Envia();
    EXPECT_EQ(Fechamentos(), (std::vector<bool>{false, true, false, false})) << Log();
    EXPECT_TRUE(Linha("Preparando o reenvio da NFe: 3001", TF_MultiCTe::kCorPasso));
    EXPECT_EQ(Protocolo(), protocolo);
    EXPECT_EQ(Scalar("SELECT SUM(INTEGRADO) FROM KORVA_VEN.ITEM_MULTICTE").AsInteger(), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE").AsInteger(), 2);
}

TEST_F(MultiCTe, ARejectedAnswerLeavesAPendingEntryThatTheNextSuccessConcludes) {
    Nota(1);
    Abre();
    servico->SetCodigo("AdicionarCarga", 300, "Filial não cadastrada", 1);
    Envia();
    EXPECT_TRUE(Linha("Código Retorno: 300 Mensagem: Filial não cadastrada", TF_MultiCTe::kCorErro)) << Log();
    auto log = [&] {
        return Rows("SELECT SITUACAO, RESOLVE_INTEGRACAO, IDENTIFICADOR, MENSAGEM_RETORNO FROM KORVA_MAT.INTEGRACAO_LOG "
                    "WHERE CHAVE = '9001'");
    };
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0][0].AsString(), "Integração Pendente");
    EXPECT_EQ(log()[0][1].AsInteger(), 1);
    EXPECT_EQ(log()[0][2].AsString(), "Adicionar Cargar: Romaneio(50) Nota Fiscal (3001) )");
    EXPECT_EQ(log()[0][3].AsString(), "300 - Filial não cadastrada");
    EXPECT_TRUE(Rows("SELECT 1 FROM KORVA_VEN.ITEM_MULTICTE").empty());

    // An accepted code without the protocols is a failure of its own: nothing kept.
    servico->SetCodigo("AdicionarCarga", 500, "Processando", 1);
    Envia();
    EXPECT_TRUE(Linha("aceita sem protocolo", TF_MultiCTe::kCorErro)) << Log();
    EXPECT_TRUE(Rows("SELECT 1 FROM KORVA_VEN.ITEM_MULTICTE").empty());
    ASSERT_EQ(log().size(), 1u);

    // The next success overwrites the pending entry as concluded.
    Envia();
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0][0].AsString(), "Integração Concluída");
    EXPECT_EQ(log()[0][1].AsInteger(), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE").AsInteger(), 1);
}

TEST_F(MultiCTe, AWrongTokenIsRefusedAndAMissingLogResourceDoesNotStopTheSend) {
    Nota(1);
    Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET TOKEN = 'outro'");
    Abre();
    Envia();
    EXPECT_TRUE(Linha("Código Retorno: 401", TF_MultiCTe::kCorErro)) << Log();
    EXPECT_TRUE(Rows("SELECT 1 FROM KORVA_VEN.ITEM_MULTICTE").empty());

    Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET TOKEN = :T", {{"T", std::string(kToken)}});
    Exec("DELETE FROM KORVA_MAT.INTEGRACAO_RECURSO");
    erp.Ui().Click(f->B_Localiza);
    Envia();
    EXPECT_TRUE(Linha("Erro na Geração do Log.", TF_MultiCTe::kCorErro)) << Log();
    EXPECT_NE(Log().find("Não foi possível gerar log do recurso:AdicionarCarga. Verifique se está cadastrado no "
                         "Console de Integração."),
              std::string::npos);
    EXPECT_TRUE(Linha("NFe: 3001 adicionada a carga com sucesso!", TF_MultiCTe::kCorSucesso));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE").AsInteger(), 1);
}

TEST_F(MultiCTe, ABaseAddressEndingInASlashKeepsTheDoubleSlash) {
    Nota(1);
    Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = URL || '/'");
    Abre();
    EXPECT_EQ(f->EnderecoServico(0), servico->Url("ws") + "//Cargas.svc");
    Envia();
    ASSERT_EQ(servico->Requisicoes("AdicionarCarga").size(), 1u);
    EXPECT_EQ(servico->Requisicoes("AdicionarCarga")[0].Caminho, "//Cargas.svc");
}

TEST_F(MultiCTe, TheCargoTypeOfAnInvoiceFollowsItsProductsConservation) {
    Nota(1, "A", "M1");
    Nota(2, "A", "M2");
    Abre();
    auto tipo = [&](int id) {
        f->Q_ItensNotaFiscal->Close();
        f->Q_ItensNotaFiscal->ParamByName("ID_NOTA_FISCAL").SetAsFloat(id);
        f->Q_ItensNotaFiscal->Open();
        f->Q_ItensNotaFiscal->Last();
        return std::make_pair(int(f->Q_ItensNotaFiscal->FieldByName("CODIGO_TIPO_CARGA").AsInteger()),
                              f->Q_ItensNotaFiscal->FieldByName("DESCRICAO_TIPO_CARGA").AsString());
    };
    EXPECT_EQ(tipo(9001), std::make_pair(1, std::string("RESFRIADO")));
    EXPECT_EQ(tipo(9002), std::make_pair(3, std::string("MISTA")));
    EXPECT_EQ(f->Q_ItensNotaFiscal->RecordCount(), 2);  // one row per sales product
}

}  // namespace
