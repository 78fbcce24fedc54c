// The integration registry's shared rules, and the cargo-system screen
// against the local cargo-system peer: the refresh, the selection, the
// configuration check, the send with its closing counter, the answer codes
// and the integration log.
#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "boundary/ServerClock.h"
#include "cargas/Cargas.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "foundation/detail/Programas.h"
#include "rtl/Base64.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Finally.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"
#include "db/Query.h"
#include "foundation/Aberturas.h"
#include "foundation/aberturas/ImportacaoMultiCTe.h"
#include "freight/cargosystem/U_MultiCTe.h"
#include "freight/cargosystem/U_MultiCTeMotivoCancelamento.h"
#include "integrations/registry/U_IntegracaoRegistro.h"
#include "support/DiscoCheio.h"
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
    // Each row gives one operation letter with the label and the HTTP method expected for it. "X"
    // has no entry of its own and lands on PATCH, so an unknown letter is not an error. "Inclui"
    // gives the same pair as "I": a whole word is taken like its first letter.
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
    // With a second argument the text goes in front of the label, joined by a blank; without it
    // the label stands alone and no blank is left over.
    EXPECT_EQ(R::Identificador("I", "Atualização Token"), "Atualização Token INCLUSÃO");
    EXPECT_EQ(R::Identificador("D"), "EXCLUSÃO");
    EXPECT_EQ(R::SemBarraFinal("http://h/api/"), "http://h/api");
    EXPECT_EQ(R::SemBarraFinal("http://h/api//"), "http://h/api/");
    EXPECT_EQ(R::SemBarraFinal("http://h/api"), "http://h/api");
}

TEST(IntegracaoRegistro, StatusByCodeForEachWriter) {
    using E = R::TEscritor;
    const std::string desconhecido = "ERRO DESCONHECIDO";
    // One expected outcome per code and writer: the situation text, the last message and the flag
    // that keeps the integration open for a resolve (1) or closes it (0). The writer is part of
    // the key because the same code may read differently for each of them.
    struct Caso {
        int codigo;
        E escritor;
        const char* situacao;
        const char* ultima;
        int resolve;
    };
    // The rows sit on the edges of the ranges: 199 is unknown and 200 to 299 concluded, 300 to 414
    // blames the client and 415 is unknown again, 500 to 511 blames the server and 512 is unknown.
    // Two codes depend on the writer: 999 has a text of its own for Monitoramento but is unknown
    // for Webhooks, and 10061 is a refused connection for Webhooks and Checkout but unknown for
    // Monitoramento.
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
        // The flag is 0 for the two rows in the 200 range and 1 for the others, the unknown codes
        // included, so a code nobody mapped still leaves the integration to be resolved.
        EXPECT_EQ(s.ResolveIntegracao, c.resolve) << c.codigo;
    }
}

TEST(MultiCTeFrame, AnswerCodesPerOperationAndTheReturnMessage) {
    struct Caso {
        const char* operacao;
        int codigo;
        bool aceito;
    };
    // What counts as accepted depends on the operation. AdicionarCarga takes 200 to 299 and also
    // 500, as does EnviarArquivoXMLNFe for 500; the two queries take everything tried from 0 up to
    // 299, with -1 and 300 refused on either side. SolicitarCancelamentoDaCarga refuses 500, so
    // the exception for that code must not be made general.
    for (const Caso& c : {Caso{"AdicionarCarga", 199, false}, Caso{"AdicionarCarga", 200, true},
                          Caso{"AdicionarCarga", 299, true}, Caso{"AdicionarCarga", 300, false},
                          Caso{"AdicionarCarga", 500, true}, Caso{"BuscarCTesPorCarga", -1, false},
                          Caso{"BuscarCTesPorCarga", 0, true}, Caso{"BuscarCTesPorCarga", 299, true},
                          Caso{"BuscarCTesPorCarga", 300, false}, Caso{"BuscarSituacaoCarga", 0, true},
                          Caso{"SolicitarCancelamentoDaCarga", 500, false}, Caso{"EnviarArquivoXMLNFe", 500, true}})
        EXPECT_EQ(TF_MultiCTe::CodigoAceito(c.operacao, c.codigo), c.aceito) << c.operacao << " " << c.codigo;
    // An empty answer text is filled with the standard sentence only on success. On failure it
    // stays empty, which leaves "300 - " with its blank at the end.
    EXPECT_EQ(TF_MultiCTe::MensagemRetorno(200, "", true), "200 - Integração realizada com sucesso!");
    EXPECT_EQ(TF_MultiCTe::MensagemRetorno(300, "", false), "300 - ");
}

// ---- the screen against the peer -----------------------------------------------------------

constexpr const char* kToken = "tk-cargas-9400";
// The same list number is written out as 50 in the seed rows, in the log keys and in the calls to
// the peer's CargaDe, so changing this constant alone would separate the screen from its data.
constexpr int kRomaneio = 50;

// The stored NF-e of an invoice (accents kept) for the upload.
std::string XmlNFe(int k) {
    // The document number follows the same rule as the invoice row: k = 1 gives 3001. The "Ç" in
    // the name is the single character outside ASCII, and the upload test relies on that when it
    // works out the size of the UTF-16 body from the UTF-8 length.
    return "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe><infNFe><ide><nNF>" +
           std::to_string(3000 + k) + "</nNF></ide><dest><xNome>AÇOUGUE BOI GORDO</xNome></dest></infNFe></NFe></nfeProc>";
}

// The fixture runs the real screen against a peer living in the same process. SetUp seeds one
// company, one carrier, one driver and loading list 50 without invoices; a test adds invoices with
// Nota or NotaComXml, opens the screen with Abre and works its buttons through Envia and Cancela.
// Results are then read in three places: the screen's fields and progress log, the database rows,
// and the requests the peer recorded.
class MultiCTe : public testsupport::ErpTest {
protected:
    void SetUp() override {
        // The peer and the INTEGRACAO_API row below get the same token. When the two differ the
        // peer answers 401, which is how the wrong-token test provokes a refusal.
        servico = std::make_unique<cargas::Cargas>(peer::Settings(nlohmann::json{{"token", kToken}}), ":memory:");
        servico->Start();
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CGC, ENDERECO, NUMERO, BAIRRO, "
             "CEP, CIDADE, TIPO_PESSOA, INSCRICAO_ESTADUAL) VALUES (1, 'KORVA ALIMENTOS SA', 'Korva', '12345678000190', "
             "'Rod. BR 163', '1000', 'Distrito Industrial', '79000000', 'Campo Grande', 'J', '283000001')");
        Exec("INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
             "VALUES (1, 'Campo Grande', 'MS', 5002704)");
        Exec("INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('79000000', 1)");
        Exec("INSERT INTO KORVA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) "
             "VALUES (55, '55', 'NOTA FISCAL ELETRONICA')");
        // Id 7 ties three things together: this API row, the resources registered under it and the
        // parameter row that names the API. The address comes from the peer itself, so the peer
        // has to be built before this insert.
        Exec("INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, TOKEN) VALUES (7, 'Multi CTe', :U, :T)",
             {{"U", servico->Url("ws")}, {"T", std::string(kToken)}});
        // Only the resource needed by a send is registered here. A test that cancels or resolves
        // calls Recursos for the others, because the screen reports a log error for a resource it
        // cannot find.
        Exec("INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
             "STORED_PROCEDURE) VALUES (71, 7, 'AdicionarCarga', 'Cargas.svc')");
        // A complete configuration is the starting point: the integration is switched on, API 7 is
        // named and the branch is '12'. The configuration test spoils these values and the token
        // one after another.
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
        // The driver's CPF reaches the request through a chain: the loading list names employee
        // 60, the employee names entity 502, and the entity holds 52998224725, the number expected
        // on the wire.
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ) "
             "VALUES (502, 502, 'JOAO MOTORISTA', 'F', '52998224725')");
        Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (60, 'JOAO MOTORISTA', 502)");
        Exec("INSERT INTO KORVA_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO) VALUES (2, 'CAVALO 6X2')");
        Exec("INSERT INTO KORVA_FRO.TIPO_FROTA (CODIGO_TIPO, DESCRICAO) VALUES (3, 'CARRETA 3 EIXOS')");
        // The plate is stored here with a hyphen and on the loading list with a blank, 'ABC-1D23'
        // against 'ABC 1D23'. The two spellings differ on purpose of the data: finding the vehicle
        // must not depend on them being equal.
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
            Exec(std::string("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, CODIGO_FAMILIA, "
                             "CODIGO_GRUPO, PESO_LIQUIDO, PESO_BRUTO) VALUES ('") + m + "', 'KG', 1, 10, 1, 1.02)");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, DESCRICAO, ID_TIPO_CONSERVACAO) "
             "VALUES (1001, 'M1', 'CONTRAFILE RESFRIADO', 1)");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, DESCRICAO, ID_TIPO_CONSERVACAO) "
             "VALUES (1002, 'M2', 'COSTELA RESFRIADA', 1)");
        // Material M2 has two sales products, 1002 chilled and this one frozen. An invoice item of
        // M2 therefore yields two rows in the item query and the cargo type MISTA, while M1 with
        // its single chilled product yields RESFRIADO.
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, DESCRICAO, ID_TIPO_CONSERVACAO) "
             "VALUES (1003, 'M2', 'COSTELA CONGELADA', 2)");
        // The odometer readings give the distance shown on the screen: 1350 - 1000 = 350. The list
        // points to carrier 5, driver 60 and operation type 3, which must exist above for the
        // header to be filled.
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SITUACAO, SEQUENCIAL_TRANSPORTADORA, "
             "PLACA_VEICULO, PLACA_CARRETA, UF_PLACA, CODIGO_MOTORISTA, ID_TIPO_OPERACAO_TRANSP, TIPO_TRANSPORTE, "
             "KM_INICIAL, KM_FINAL) VALUES (50, 1, 'F', 5, 'ABC 1D23', 'XYZ9K87', 'MS', 60, 3, 'TE', 1000, 1350)");
    }
    // The screen is released first, while the peer and the database it works with still exist, and
    // the base class is torn down last. The pointer is null when a test ends before Abre.
    void TearDown() override {
        if (f) f->Free();
        servico->Stop();
        ErpTest::TearDown();
    }

    // An invoice of the loading list (the billing's and the fiscal manager's
    // rows) with one item of material `material`.
    void Nota(int k, const char* situacao = "A", const char* material = "M1") {
        // All keys come from k, so a test can name any row without looking it up. For k = 2 the
        // order is 502 with number 7002, the invoice is 9002 with document number 3002, the item
        // is 90002 and the loading position is 2. The given situation goes to the fiscal invoice
        // alone; the order stays 'F' and the outbound note 'A'.
        const std::string n = std::to_string(k);
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO, "
             "SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO) VALUES (" + std::to_string(500 + k) + ", " +
             std::to_string(7000 + k) + ", 1, 'F', 50, " + n + ")");
        Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, SERIE, "
             "MODELO, ESPECIE, ID_ENTIDADE_DEST, VALOR_TOTAL, PESO_BRUTO, PESO_LIQUIDO, ID_MODELO_DOCUMENTO_EFD) VALUES (" +
             std::to_string(9000 + k) + ", 1, '" + situacao + "', " + std::to_string(3000 + k) +
             ", 1, '55', 'NFE', 601, 3250, 102, 100, 55)");
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO, "
             "SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (" + std::to_string(9000 + k) + ", 1, " + std::to_string(9000 + k) +
             ", " + std::to_string(500 + k) + ", 50, 'A')");
        // The amounts agree with the invoice above: 100 kg at 32.5 make the total of 3250. The
        // product code stays 1001 whatever the material, yet an M2 item still reads as MISTA, so
        // it is the material column that decides the cargo type.
        Exec("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, CODIGO_PRODUTO, DESCRICAO, QUANTIDADE, "
             "UNIDADE_MEDIDA, VALOR_UNITARIO, CODIGO_MATERIAL) VALUES (" + std::to_string(90000 + k) + ", " +
             std::to_string(9000 + k) + ", '1001', 'CONTRAFILE', 100, 'KG', 32.5, '" + material + "')");
    }

    // The invoice with its authorised NF-e stored.
    void NotaComXml(int k) {
        // The row has to exist first: the XML is added by an UPDATE, which would silently touch
        // nothing otherwise.
        Nota(k);
        Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :X WHERE ID_NOTA_FISCAL = :I",
             {{"X", XmlNFe(k)}, {"I", double(9000 + k)}});
    }

    // The list number is set before Show, so the screen already holds the data of list 50 when it
    // appears and a test may read its fields at once. The pointer is simply overwritten, so a test
    // that opens the screen twice must free the first one itself.
    void Abre() {
        f = vcl::CreateForm<TF_MultiCTe>(nullptr);
        f->FSequencialRomaneio = kRomaneio;
        f->Show();
    }
    std::string Texto(const char* campo) { return f->Q_Romaneio->FieldByName(campo).AsString(); }
    // Clearing the log of dialogs lets later checks see only what this send showed; the progress
    // log on the screen is a separate one and keeps its lines. The ASSERT leaves just this helper
    // when it fails, not the calling test.
    void Envia() {
        erp.Ui().ClearLog();
        ASSERT_TRUE(erp.Ui().Click(f->btnEnviarNFe));
    }
    // The progress log's lines with their colour.
    bool Linha(const std::string& parte, vcl::TColor cor) const {
        // Text and colour must match on the same line. The right words in another colour count as
        // not found, so a success printed in the error colour fails the check. All lines present
        // are searched, those of earlier steps too.
        const auto& l = f->RichEditProgresso->Lines;
        for (int i = 0; i < l.Count(); ++i)
            if (l[i].find(parte) != std::string::npos && f->RichEditProgresso->LineAttributes(i).Color == cor)
                return true;
        return false;
    }
    std::string Log() const { return f->RichEditProgresso->Lines.Text(); }
    // One flag for each AdicionarCarga request the peer has recorded in the whole test, in sending
    // order. The list grows with every send, so a test with several sends expects them all in a
    // row or cuts off the earlier ones. The search starts at ">true" so that a prefix or
    // attributes in the opening tag do not matter.
    std::vector<bool> Fechamentos() {
        std::vector<bool> r;
        for (const auto& q : servico->Requisicoes("AdicionarCarga"))
            r.push_back(q.Corpo.find(">true</FecharCargaAutomaticamente>") != std::string::npos);
        return r;
    }
    // The delivery order each invoice went out with, in sending order.
    std::vector<int> OrdensEntrega() {
        // The value is found backwards from the closing tag, which again makes the form of the
        // opening tag irrelevant. In "...>3</OrdemEntrega>" the last '>' before the closing tag
        // marks the start and the text between them is "3". A request without the element is
        // reported as -1, which differs from a real position of 0.
        std::vector<int> r;
        for (const auto& q : servico->Requisicoes("AdicionarCarga")) {
            const size_t fim = q.Corpo.find("</OrdemEntrega>");
            const size_t inicio = fim == std::string::npos ? fim : q.Corpo.rfind('>', fim);
            r.push_back(inicio == std::string::npos ? -1 : std::stoi(q.Corpo.substr(inicio + 1, fim - inicio - 1)));
        }
        return r;
    }
    // The query has no filter, so it stands for the load only while the list has a single row
    // there. After a granted cancellation there are two rows, and the tests then select the one
    // they mean themselves.
    double Protocolo() { return Scalar("SELECT PROTOCOLO_INTEGRACAO FROM KORVA_VEN.ROMANEIO_MULTICTE").AsFloat(); }

    // Every resource the screen logs under, as the integration console holds them.
    void Recursos() {
        // Id 71 is already used by SetUp, so the six names take 72 to 77. A second call in the
        // same test would insert the same ids again.
        int id = 72;
        for (const char* r : {"SolicitarCancelamentoDaCarga", "ConsultarDetalhesCancelamentoDaCarga",
                              "EnviarArquivoXMLNFe", "IntegrarNotasFiscais", "BuscarCTesPorCarga", "BuscarMDFesPorCarga"})
            Exec("INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO) "
                 "VALUES (:I, 7, :N)", {{"I", double(id++)}, {"N", std::string(r)}});
    }
    // "Cancela" with the reason typed into the dialog (each text one try of
    // "&Confirmar"); an empty list leaves through the exit button.
    void Cancela(std::vector<std::string> tentativas) {
        // The answer to the dialog is registered before the click, because the dialog opens and
        // closes inside that click. The texts are copied into the handler and do not depend on the
        // caller's list.
        erp.Ui().OnModal<TF_MultiCTeMotivoCancelamento>(
            "TF_MultiCTeMotivoCancelamento", [this, tentativas](TF_MultiCTeMotivoCancelamento& d) {
                EXPECT_EQ(d.Caption(), "Motivo Cancelamento Carga MultiCTe");
                for (const std::string& t : tentativas) {
                    d.edtMotivo->SetText(t);
                    erp.Ui().Click(d.B_Confirmar);
                    // A result other than mrNone means the dialog took the text and is closing.
                    // Otherwise it refused it and stays open, and the next text is tried.
                    if (d.ModalResult() != vcl::mrNone) return;
                }
                // Reached when the list is empty or every text was refused. Without this exit the
                // dialog would still be waiting for an answer.
                erp.Ui().Click(d.B_Sair);
            });
        erp.Ui().ClearLog();
        ASSERT_TRUE(erp.Ui().Click(f->btnCancelaNFe));
    }
    std::vector<rtl::Variant> Cancelamento() {
        // The columns are read by position in the tests: 0 the letter, 1 the reason, 2 the user, 3
        // the rejection, 4 the date. Rows without a protocol are left out because a granted
        // cancellation adds such a row, which would otherwise be taken for the newest load.
        auto r = Rows("SELECT SITUACAO_CANCELAMENTO, MOTIVO_CANCELAMENTO, USUARIO_CANCELAMENTO, "
                      "MOTIVO_REJEICAO_CANCELAMENTO, DATA_CANCELAMENTO FROM KORVA_VEN.ROMANEIO_MULTICTE "
                      "WHERE PROTOCOLO_INTEGRACAO IS NOT NULL ORDER BY ID_ROMANEIO_MULTICTE");
        // An empty vector means no load has been sent. Callers index the result directly, so they
        // must have sent one before.
        return r.empty() ? std::vector<rtl::Variant>{} : r.back();
    }

    std::unique_ptr<cargas::Cargas> servico;
    // Owned by the fixture from Abre until TearDown frees it, and null before that. Replacing it
    // without a Free would leave the old screen alive.
    TF_MultiCTe* f = nullptr;
};

// The rows are written by hand: a load with a protocol whose cancellation was granted ('C'), with
// an MDF-e and a CT-e still marked 'A'. Had the screen read them, the header would show the old
// situations and the resend and print buttons would be on, so each default below proves that the
// cancelled load was left out.
TEST_F(MultiCTe, AListWhoseOnlyLoadIsCancelledShowsItAsNeverSent) {
    Nota(1);
    Exec("INSERT INTO KORVA_VEN.ROMANEIO_MULTICTE (ID_ROMANEIO_MULTICTE, SEQUENCIAL_ROMANEIO, PROTOCOLO_INTEGRACAO, "
         "SITUACAO_CARGA_MULTICTE, MDFE_SITUACAO, SITUACAO_CANCELAMENTO) VALUES (1, 50, 4711, 'Cancelada', 'A', 'C')");
    Exec("INSERT INTO KORVA_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, INTEGRADO, "
         "PROTOCOLO_INTEGRACAO_CARGA, CTE_SITUACAO) VALUES (1, 50, 501, 1, 4711, 'A')");
    Abre();
    EXPECT_EQ(Texto("descr_sit_carga_multicte"), "Aguardando Envio");
    EXPECT_EQ(Texto("mdfe_descricao_situacao"), "Não Emitido");
    // The blank in the stored 'ABC 1D23' is gone: the screen shows the plate in its bare form.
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
    // 51 is the smallest number above the limit, so the answer to the question makes a difference
    // of exactly one mark: 50 or 51.
    for (int k = 1; k <= 51; ++k) Nota(k);
    Abre();
    // The helper counts by walking through the dataset, which leaves it at its end. Any check of a
    // particular row afterwards has to go back with First.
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
    // Answering no means every invoice, not none: the count rises from the 50 marks already there
    // to 51.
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
    // Before the inversion one row held 1, one held null and 49 held 0. Flipped, the first is 0
    // and the other 50 are 1; a null left alone would make it 49.
    EXPECT_EQ(marcadas(), 50);
}

TEST_F(MultiCTe, FiftyInvoicesAreSelectedWithoutAQuestion) {
    // Exactly 50 is still inside the limit. Together with the test of 51 this fixes the comparison
    // as "more than 50".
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
    // The faults pile up: each UPDATE stays in force for the cases after it. The branch message
    // must therefore appear while the token is still null, and the API message while both the
    // branch and the token are still bad. Putting the cases in another order would change what
    // they prove.
    for (const Caso& c : {
             Caso{"UPDATE KORVA_MAT.INTEGRACAO_API SET TOKEN = '   '",
                  "É necessário configurar o Token de Integração Multi CTe na API Multi CTe."},
             Caso{"UPDATE KORVA_MAT.INTEGRACAO_API SET TOKEN = NULL",
                  "É necessário configurar o Token de Integração Multi CTe na API Multi CTe."},
             Caso{"UPDATE KORVA_VEN.PARAMETROS SET CODIGO_FILIAL_INTEG_MULTI_CTE = '0'",
                  "É necessário configurar o Código Filial da Integração Multi CTe."},
             Caso{"UPDATE KORVA_VEN.PARAMETROS SET ID_INTEGRACAO_API_MULTI_CTE = NULL",
                  "É necessário configurar a API de Integração Multi CTe."},
         }) {
        Exec(c.sql);
        // The screen is opened anew for each case so that it starts from the changed
        // configuration. The old one is freed first because Abre overwrites the pointer.
        if (f) f->Free();
        Abre();
        Envia();
        EXPECT_TRUE(Linha(c.mensagem, TF_MultiCTe::kCorErro)) << Log();
        EXPECT_TRUE(Linha("Erro no envio da Carga.", TF_MultiCTe::kCorErro)) << Log();
    }
    // Checked once after the loop, since the peer keeps its requests for the whole test: none of
    // the four cases reached it.
    EXPECT_TRUE(servico->Requisicoes("AdicionarCarga").empty());
}

TEST_F(MultiCTe, AnInvoiceStillProcessingStopsTheSend) {
    Nota(1);
    Nota(2, "P");
    Abre();
    Envia();
    // The wording of the situation is taken from the same database function the message is built
    // on, so the test follows a change of that text and fixes only the sentence around it.
    EXPECT_NE(Log().find("Existe(m) Nota(s) com a situação \"" +
                         Scalar("SELECT SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO('P'),1,100) FROM DUAL").AsString() +
                         "\". Para o envio do Multi CTe todas as notas deverão estar com a situação \"Autorizada\"."),
              std::string::npos)
        << Log();
    // The first invoice is authorised and would be ready to go, but one invoice in processing
    // holds back the whole list. A half-sent load cannot come about this way.
    EXPECT_TRUE(servico->Requisicoes("AdicionarCarga").empty());
}

TEST_F(MultiCTe, AFirstSendClosesTheLoadWithTheLastInvoice) {
    Nota(1);
    Nota(2);
    Nota(3, "A", "M2");
    Abre();
    Envia();
    // Three invoices make three requests, and only the third asks the cargo system to close the
    // load. A flag set earlier would close it with orders missing; no flag at all would leave it
    // open.
    EXPECT_EQ(Fechamentos(), (std::vector<bool>{false, false, true})) << Log();
    const auto carga = servico->CargaDe("50");
    ASSERT_TRUE(carga.Existe);
    EXPECT_TRUE(carga.Fechada);
    EXPECT_EQ(carga.Pedidos, 3);
    // The number stored on the loading list must be the very one the peer gave the load, because
    // the cancellation and the resolve address the load by it.
    EXPECT_EQ(Protocolo(), carga.Protocolo);
    for (int k = 1; k <= 3; ++k)
        EXPECT_TRUE(Linha("NFe: " + std::to_string(3000 + k) + " adicionada a carga com sucesso!", TF_MultiCTe::kCorSucesso));
    EXPECT_EQ(Rows("SELECT SEQUENCIAL_PEDIDO, INTEGRADO, PROTOCOLO_INTEGRACAO_CARGA FROM KORVA_VEN.ITEM_MULTICTE "
                   "ORDER BY 1").size(), 3u);
    // A send leaves the items known but not integrated. INTEGRADO goes to 1 only later, when the
    // resolve has linked the invoice, and the next send decides by that flag whether it has a load
    // to close.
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
    // The third invoice was created with material M2, chilled and frozen together, hence MISTA in
    // the last request while the first one carries RESFRIADO.
    EXPECT_NE(ultima.find("MISTA"), std::string::npos);
    const std::string base = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.Embarcador.";
    EXPECT_NE(ultima.find("<Produto xmlns=\"" + base + "Pedido\">"), std::string::npos) << ultima;
    EXPECT_NE(ultima.find("<Motorista xmlns=\"" + base + "Carga\"><CPF>52998224725</CPF>"), std::string::npos);

    // The log keeps each call as concluded, the token masked.
    const auto log = Rows("SELECT IDENTIFICADOR, SITUACAO, RESOLVE_INTEGRACAO, MENSAGEM_RETORNO, JSON_ENVIO, CHAVE "
                          "FROM KORVA_MAT.INTEGRACAO_LOG ORDER BY ID_INTEGRACAO_LOG");
    ASSERT_EQ(log.size(), 3u);
    // The identifier in the log names the protocol of the order, not the one of the load, so the
    // expected text is built from the item row of order 501.
    const std::string pedido1 = Scalar("SELECT PROTOCOLO_INTEGRACAO FROM KORVA_VEN.ITEM_MULTICTE WHERE "
                                       "SEQUENCIAL_PEDIDO = 501").AsString();
    EXPECT_EQ(log[0][0].AsString(), "Adicionar Cargar: Romaneio(50) Nota Fiscal (3001) Protocolo Integracao (" + pedido1 + ")");
    EXPECT_EQ(log[0][1].AsString(), "Integração Concluída");
    EXPECT_EQ(log[0][2].AsInteger(), 0);
    EXPECT_EQ(log[0][3].AsString(), "200 - Integração realizada com sucesso!");
    // Two checks belong together here: the real token appears nowhere in the stored request, and
    // its element is still there with asterisks. Dropping the element would pass the first check
    // alone.
    EXPECT_EQ(log[0][4].AsString().find(kToken), std::string::npos);
    EXPECT_NE(log[0][4].AsString().find("<Token xmlns=\"Token\">********</Token>"), std::string::npos);
    EXPECT_NE(log[0][4].AsString().find("NumeroPedidoEmbarcador"), std::string::npos);
    // The log key of a send is the id of the invoice, 9001, while the cancellation logs under the
    // loading list's number. The key is what finds the entry again when a later try overwrites it.
    EXPECT_EQ(log[0][5].AsString(), "9001");
}

TEST_F(MultiCTe, AnInvoiceAlreadyIntegratedIsSkippedAndTheLastSentClosesTheLoad) {
    Nota(1);
    Nota(2);
    Nota(3);
    // The first invoice's order was integrated by an earlier resolve.
    Exec("INSERT INTO KORVA_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, INTEGRADO, "
         "PROTOCOLO_INTEGRACAO) VALUES (900, 50, 501, 1, 1)");
    Abre();
    Envia();
    // The order marked as integrated gets no request and is not counted either. If it counted, the
    // screen would wait for a third request and neither of the two sent would close the load.
    EXPECT_EQ(Fechamentos(), (std::vector<bool>{false, true})) << Log();
    EXPECT_EQ(Protocolo(), servico->CargaDe("50").Protocolo);
}

// Which request of a send closes the load, for lists whose earlier invoices
// were sent and integrated by a resolve before the others joined the list.
// Meanwhile the cargo system has the load ready for transport; only a
// request that closes it puts it back to awaiting invoices.
struct Fechamento {
    const char* nome;
    // Both lists hold the k given to NotaComXml, which is also the loading position. Their numbers
    // therefore decide where an integrated invoice stands in the new send: {3} with {1, 2} puts it
    // last, {1} with {2} first.
    std::vector<int> integradas, pendentes;
    std::vector<bool> fechamentos;  // of the last send, in sending order
    const char* situacao;           // the load's, as the screen stores it after the send
};
// GoogleTest finds this function through the type's namespace and prints the case's name in its
// messages. Without it a failure would show the bytes of the struct.
void PrintTo(const Fechamento& c, std::ostream* os) { *os << c.nome; }

class FechamentoDaCarga : public MultiCTe, public ::testing::WithParamInterface<Fechamento> {};

TEST_P(FechamentoDaCarga, OnlyASendCarryingAnInvoiceNotIntegratedClosesTheLoadWithItsLastRequest) {
    const Fechamento& c = GetParam();
    Recursos();
    // The stored XML is required here because the resolve uploads it; a plain Nota would stop the
    // resolve with a missing-file error.
    for (int k : c.integradas) NotaComXml(k);
    Abre();
    // Zero means that nothing was sent before, as in OnePending, and switches off the comparison
    // with an earlier protocol further down.
    double protocolo = 0;
    if (!c.integradas.empty()) {
        Envia();
        ASSERT_TRUE(erp.Ui().Click(f->btnResolveNFe)) << Log();
        // The precondition of the case: every earlier invoice must really be integrated. If one
        // were not, the following send would close the load for another reason than the one under
        // test.
        ASSERT_EQ(Scalar("SELECT SUM(INTEGRADO) FROM KORVA_VEN.ITEM_MULTICTE").AsInteger(), int(c.integradas.size()))
            << Log();
        protocolo = Protocolo();
        servico->SetSituacao(int(protocolo), "ProntoTransporte");
    }
    for (int k : c.pendentes) NotaComXml(k);
    // The refresh brings the invoices just added into the list on the screen before it is sent.
    erp.Ui().Click(f->B_Localiza);
    // The peer's list also holds the requests of the first send. In IntegratedThenPending that is
    // one, {true}; after the second send it reads {true, false, true}, and cutting off the first
    // leaves the expected {false, true}.
    const size_t antes = Fechamentos().size();
    Envia();
    const std::vector<bool> todos = Fechamentos();
    EXPECT_EQ(std::vector<bool>(todos.begin() + antes, todos.end()), c.fechamentos) << Log();
    const auto carga = servico->CargaDe("50");
    EXPECT_TRUE(carga.Fechada);
    EXPECT_EQ(carga.Situacao, c.situacao);
    const auto romaneio = Rows("SELECT PROTOCOLO_INTEGRACAO, SITUACAO_CARGA_MULTICTE FROM KORVA_VEN.ROMANEIO_MULTICTE");
    // A resend goes to the same load: still one row, and below it the same protocol as before. A
    // second row would mean that the screen had opened a new load.
    ASSERT_EQ(romaneio.size(), 1u);
    EXPECT_EQ(romaneio[0][0].AsFloat(), carga.Protocolo);
    if (protocolo != 0) {
        EXPECT_EQ(romaneio[0][0].AsFloat(), protocolo);
    }
    EXPECT_EQ(romaneio[0][1].AsString(), c.situacao);
    EXPECT_EQ(f->btnEnviarNFe->Caption(), "Reenvia");
}

// The cases differ in who is pending and where. A single pending invoice is enough to close, and
// the flag goes on the last request even if that one carries an integrated invoice, as in
// PendingPendingThenIntegrated. With nothing pending no request closes, and the load keeps
// ProntoTransporte. The names become part of the test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    MultiCTe, FechamentoDaCarga,
    ::testing::Values(Fechamento{"IntegratedThenPending", {1}, {2}, {false, true}, "AgNFe"},
                      Fechamento{"PendingPendingThenIntegrated", {3}, {1, 2}, {false, false, true}, "AgNFe"},
                      Fechamento{"ResendOfTwoIntegrated", {1, 2}, {}, {false, false}, "ProntoTransporte"},
                      Fechamento{"OnePending", {}, {1}, {true}, "AgNFe"}),
    [](const ::testing::TestParamInfo<Fechamento>& i) { return std::string(i.param.nome); });

TEST_F(MultiCTe, TheLastLoadedOrderIsDeliveredFirstAndAnOrderWithoutPositionGoesAsZero) {
    Nota(1);
    Nota(2);
    Nota(3);
    Exec("UPDATE KORVA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = NULL WHERE SEQUENCIAL_PEDIDO = 502");
    Abre();
    Envia();
    // Loading and unloading run in opposite order: with three invoices position 1 is delivered
    // third and position 3 first. The order without a position goes out as 0, which cannot be
    // mistaken for a place in the sequence, and the others keep their numbers.
    EXPECT_EQ(OrdensEntrega(), (std::vector<int>{3, 0, 1})) << Log();
}

TEST_F(MultiCTe, AnInvoiceWithoutADocumentModelIsNeitherListedNorSent) {
    Nota(1);
    Nota(2);  // no model of its own: its order category's
    Nota(3);  // no model at all
    Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ID_MODELO_DOCUMENTO_EFD) "
         "VALUES (8, 'VENDA', 55)");
    Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (9, 'SEM MODELO')");
    // Both invoices lose their own model, so the order's category has to supply it. Category 8
    // gives 55 to the second; category 9 has none to give, and the third disappears from the list.
    Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET ID_MODELO_DOCUMENTO_EFD = NULL WHERE ID_NOTA_FISCAL IN (9002, 9003)");
    Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 8 WHERE SEQUENCIAL_PEDIDO = 502");
    Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 9 WHERE SEQUENCIAL_PEDIDO = 503");
    Abre();
    std::vector<std::string> listadas;
    for (f->Q_NotasFiscais->First(); !f->Q_NotasFiscais->Eof(); f->Q_NotasFiscais->Next())
        listadas.push_back(f->Q_NotasFiscais->FieldByName("NUMERO_DOCUMENTO").AsString() + "/" +
                           f->Q_NotasFiscais->FieldByName("MODELO").AsString());
    EXPECT_EQ(listadas, (std::vector<std::string>{"3001/55", "3002/55"}));
    Envia();
    // The second invoice is the last one and closes the load.
    EXPECT_EQ(Fechamentos(), (std::vector<bool>{false, true})) << Log();
    EXPECT_EQ(Log().find("3003"), std::string::npos) << Log();
}

TEST_F(MultiCTe, ACancelledInvoiceIsNeitherSentNorCountedSoTheLastSentClosesTheLoad) {
    Nota(1);
    Nota(2);
    // 'C' is treated differently from 'P': a cancelled invoice is just left out, whereas one in
    // processing stops the whole send.
    Nota(3, "C");
    Abre();
    Envia();
    EXPECT_EQ(Fechamentos(), (std::vector<bool>{false, true})) << Log();
    EXPECT_EQ(Protocolo(), servico->CargaDe("50").Protocolo);
    EXPECT_EQ(f->btnEnviarNFe->Caption(), "Reenvia");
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
    // The first pair comes from the first send, which closed the load, and the second pair from
    // the resend. With both invoices integrated the load is already complete, so neither request
    // closes it again.
    EXPECT_EQ(Fechamentos(), (std::vector<bool>{false, true, false, false})) << Log();
    EXPECT_TRUE(Linha("Preparando o reenvio da NFe: 3001", TF_MultiCTe::kCorPasso));
    EXPECT_EQ(Protocolo(), protocolo);
    // A resend puts both items back to not integrated but reuses their rows: still two, as the
    // next check shows. The invoices then have to be linked again by a resolve.
    EXPECT_EQ(Scalar("SELECT SUM(INTEGRADO) FROM KORVA_VEN.ITEM_MULTICTE").AsInteger(), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE").AsInteger(), 2);
}

TEST_F(MultiCTe, ARejectedAnswerLeavesAPendingEntryThatTheNextSuccessConcludes) {
    Nota(1);
    Abre();
    // The final 1 limits the prepared answer to one call. That is why the last send of this test
    // succeeds without anything being reset on the peer.
    servico->SetCodigo("AdicionarCarga", 300, "Filial não cadastrada", 1);
    Envia();
    EXPECT_TRUE(Linha("Código Retorno: 300 Mensagem: Filial não cadastrada", TF_MultiCTe::kCorErro)) << Log();
    // Written as a function because the entry is read again after each send. The filter on key
    // 9001 shows whether a new try overwrites the entry or adds another.
    auto log = [&] {
        return Rows("SELECT SITUACAO, RESOLVE_INTEGRACAO, IDENTIFICADOR, MENSAGEM_RETORNO FROM KORVA_MAT.INTEGRACAO_LOG "
                    "WHERE CHAVE = '9001'");
    };
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0][0].AsString(), "Integração Pendente");
    EXPECT_EQ(log()[0][1].AsInteger(), 1);
    EXPECT_EQ(log()[0][2].AsString(), "Adicionar Cargar: Romaneio(50) Nota Fiscal (3001) )");
    EXPECT_EQ(log()[0][3].AsString(), "300 - Filial não cadastrada");
    // A refused invoice leaves no item row, so the next send treats it as not sent yet.
    EXPECT_TRUE(Rows("SELECT 1 FROM KORVA_VEN.ITEM_MULTICTE").empty());

    // An accepted code without the protocols is a failure of its own: nothing kept.
    servico->SetCodigo("AdicionarCarga", 500, "Processando", 1);
    Envia();
    // Code 500 passes as accepted for this operation, but the answer carries no protocol to store.
    // It must end as an error in red; taking it as a success would create an item that nothing
    // could link to the load later.
    EXPECT_TRUE(Linha("aceita sem protocolo", TF_MultiCTe::kCorErro)) << Log();
    EXPECT_TRUE(Rows("SELECT 1 FROM KORVA_VEN.ITEM_MULTICTE").empty());
    ASSERT_EQ(log().size(), 1u);

    // The next success overwrites the pending entry as concluded.
    Envia();
    // Three sends and still one entry for the invoice: each try rewrites it, and the success turns
    // it from pending to concluded with the resolve flag back at 0.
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

    // The registry's token is read trimmed: the blanks around it never go out.
    Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET TOKEN = :T", {{"T", " " + std::string(kToken) + " "}});
    Exec("DELETE FROM KORVA_MAT.INTEGRACAO_RECURSO");
    erp.Ui().Click(f->B_Localiza);
    Envia();
    EXPECT_TRUE(Linha("Erro na Geração do Log.", TF_MultiCTe::kCorErro)) << Log();
    EXPECT_NE(Log().find("Não foi possível gerar log do recurso:AdicionarCarga. Verifique se está cadastrado no "
                         "Console de Integração."),
              std::string::npos);
    EXPECT_TRUE(Linha("NFe: 3001 adicionada a carga com sucesso!", TF_MultiCTe::kCorSucesso));
    // The item is saved although the log entry could not be written. Losing it would be worse than
    // a gap in the log, because the cargo system already has the order.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE").AsInteger(), 1);
    const std::string corpo = servico->Requisicoes("AdicionarCarga").back().Corpo;
    EXPECT_NE(corpo.find(std::string("<Token xmlns=\"Token\">") + kToken + "</Token>"), std::string::npos) << corpo;
}

TEST_F(MultiCTe, ABaseAddressEndingInASlashKeepsTheDoubleSlash) {
    Nota(1);
    Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = URL || '/'");
    Abre();
    // The service name is joined with a slash of its own and the configured address is not
    // trimmed: ".../ws/" and "/Cargas.svc" make two slashes in a row.
    EXPECT_EQ(f->EnderecoServico(0), servico->Url("ws") + "//Cargas.svc");
    Envia();
    ASSERT_EQ(servico->Requisicoes("AdicionarCarga").size(), 1u);
    // The path is checked once more as the peer received it, so a slash dropped on the way by the
    // HTTP layer would show here.
    EXPECT_EQ(servico->Requisicoes("AdicionarCarga")[0].Caminho, "//Cargas.svc");
}

TEST_F(MultiCTe, TheCargoTypeOfAnInvoiceFollowsItsProductsConservation) {
    Nota(1, "A", "M1");
    Nota(2, "A", "M2");
    Abre();
    // The query is closed, given the invoice id and opened again, since a parameter takes effect
    // only when it opens. The type is read on the last row; for an invoice with two products that
    // is where both kinds of conservation have been seen.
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
    // The query is still open on invoice 9002 from the last call. Its single item appears twice
    // because M2 has two sales products.
    EXPECT_EQ(f->Q_ItensNotaFiscal->RecordCount(), 2);  // one row per sales product
}

// ---- cancelling a load --------------------------------------------------------------------

TEST_F(MultiCTe, TheReasonCountsItsLineBreakAndLeavingSendsNothing) {
    Nota(1);
    Recursos();
    Abre();
    Envia();
    const int protocolo = int(Protocolo());
    // Leaving the dialog: nothing sent, the status query and refresh still run.
    const size_t situacoes = servico->Requisicoes("BuscarSituacaoCarga").size();
    // An empty list makes the helper press the exit button straight away.
    Cancela({});
    EXPECT_TRUE(servico->Requisicoes("SolicitarCancelamentoDaCarga").empty());
    EXPECT_EQ(servico->Requisicoes("BuscarSituacaoCarga").size(), situacoes + 1);

    // 17 characters and their line break are 19: refused, the dialog stays
    // (also when accents make them 21 bytes); 18 are 20: sent.
    Cancela({std::string(17, 'x'), "Pedido duplicação", std::string(18, 'y')});
    ASSERT_TRUE(erp.Ui().Shown("O Motivo cancelamento da Carga MultiCTe deverá possir ao menos 20 caracteres."));
    for (const auto& d : erp.Ui().Log())
        if (d.text.find("deverá possir") != std::string::npos) {
            EXPECT_EQ(d.type, vcl::mtError);
        }
    const auto reqs = servico->Requisicoes("SolicitarCancelamentoDaCarga");
    // Three texts were typed and a single request went out: the two short ones were stopped in the
    // dialog and did not reach the cargo system.
    ASSERT_EQ(reqs.size(), 1u);
    // The carriage return travels as a character reference. An XML reader turns a bare CR LF into
    // a single LF, so writing it as "&#13;" is what lets the receiver get the line break back
    // complete.
    EXPECT_NE(reqs[0].Corpo.find(std::string(18, 'y') + "&#13;\r\n</motivoDoCancelamento>"), std::string::npos) << reqs[0].Corpo;
    EXPECT_NE(reqs[0].Corpo.find(">" + std::to_string(protocolo) + "</protocoloIntegracaoCarga>"), std::string::npos);
    // Requested and still in cancellation at the cargo system.
    const auto c = Cancelamento();
    EXPECT_EQ(c[0].AsString(), "E");
    EXPECT_EQ(c[1].AsString(), std::string(18, 'y') + "\r\n");
    EXPECT_FALSE(c[2].AsString().empty());
    // The date belongs to a granted cancellation. While the request is only under way ('E') the
    // column stays null.
    EXPECT_TRUE(c[4].IsNull());
    EXPECT_TRUE(Linha("Cancelamento de Carga realizada com sucesso!", TF_MultiCTe::kCorSucesso)) << Log();
    EXPECT_TRUE(Linha("Consulta do Cancelamento de Carga realizada com sucesso!", TF_MultiCTe::kCorSucesso));
    // Both calls logged with the loading list as key.
    const auto log = Rows("SELECT IR.NOME_RECURSO, L.IDENTIFICADOR, L.SITUACAO FROM KORVA_MAT.INTEGRACAO_LOG L "
                          "JOIN KORVA_MAT.INTEGRACAO_RECURSO IR ON IR.ID_INTEGRACAO_RECURSO = L.ID_INTEGRACAO_RECURSO "
                          "WHERE L.CHAVE = '50' ORDER BY L.ID_INTEGRACAO_LOG");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0][1].AsString(), "SolicitarCancelamentoDaCarga: Romaneio(50) Protocolo Integracao (" +
                                        std::to_string(protocolo) + ")");
    EXPECT_EQ(log[1][0].AsString(), "ConsultarDetalhesCancelamentoDaCarga");
    EXPECT_EQ(log[1][2].AsString(), "Integração Concluída");
}

TEST_F(MultiCTe, TheCancellationsOutcomeIsStoredByItsLetter) {
    Nota(1);
    Nota(2);
    Recursos();
    Abre();
    Envia();
    const int protocolo = int(Protocolo());
    const std::string motivo = "Carga montada com o veículo errado";
    // One check for each stage: the letter, the rejection text with null read as empty, and the
    // caption, which stays "Reenvia" through all of them because the load is known to the cargo
    // system.
    auto confere = [&](const char* letra, const char* rejeicao) {
        const auto c = Cancelamento();
        EXPECT_EQ(c[0].AsString(), letra) << Log();
        EXPECT_EQ(c[3].IsNull() ? std::string() : c[3].AsString(), rejeicao);
        EXPECT_EQ(f->btnEnviarNFe->Caption(), "Reenvia");
    };
    // What follows a pending request: the details read again (as the resolve does).
    auto segue = [&] {
        // The order matters: the details and the situation are first fetched and stored, then the
        // refresh shows them. Refreshing earlier would leave the screen on the previous stage.
        erp.Ui().Act([&] {
            f->ConsultaCancelamentoCarga(protocolo);
            f->AtualizaSituacaoCarga(protocolo);
            f->B_LocalizaClick(nullptr);
        });
    };
    // Prepared before the request, because the screen asks for the details in the same run that
    // requests the cancellation.
    servico->SetCancelamento(protocolo, "AguardandoAprovacao");
    Cancela({motivo});
    confere("E", "");
    servico->SetCancelamento(protocolo, "CancelamentoRejeitado", "Carga em trânsito");
    segue();
    confere("R", "Carga em trânsito");
    Cancela({motivo});  // a new request: in cancellation, the rejection cleared
    confere("E", "");
    servico->SetCancelamento(protocolo, "Cancelada");
    segue();
    // Granted: the load row reads "C" with its date, drops out, and a new
    // row without protocol carries the cancelled load's situation.
    EXPECT_EQ(Scalar("SELECT SITUACAO_CANCELAMENTO FROM KORVA_VEN.ROMANEIO_MULTICTE WHERE PROTOCOLO_INTEGRACAO = :P",
                     {{"P", double(protocolo)}}).AsString(), "C");
    EXPECT_FALSE(Scalar("SELECT DATA_CANCELAMENTO FROM KORVA_VEN.ROMANEIO_MULTICTE WHERE PROTOCOLO_INTEGRACAO = :P",
                        {{"P", double(protocolo)}}).IsNull());
    EXPECT_EQ(Scalar("SELECT SITUACAO_CARGA_MULTICTE FROM KORVA_VEN.ROMANEIO_MULTICTE WHERE PROTOCOLO_INTEGRACAO IS NULL")
                  .AsString(), "Cancelada");
    // In the very first screen test a cancelled row alone makes the button read "Envia". Here the
    // row without protocol stands beside it and carries the situation, and the button keeps
    // "Reenvia".
    EXPECT_EQ(f->btnEnviarNFe->Caption(), "Reenvia");
    EXPECT_TRUE(f->Q_NotasFiscais->FieldByName("ID_ITEM_MULTICTE").IsNull());

    // The re-send is a new load: new protocol on the new row, new items.
    Envia();
    // A row that has seen no cancellation holds null in this column, and in SQL null <> 'C' is not
    // true. NVL puts 'X' in its place, without which the new load's row would be filtered out.
    const int novo = int(Scalar("SELECT PROTOCOLO_INTEGRACAO FROM KORVA_VEN.ROMANEIO_MULTICTE "
                                "WHERE NVL(SITUACAO_CANCELAMENTO, 'X') <> 'C'").AsFloat());
    EXPECT_NE(novo, protocolo) << Log();
    EXPECT_EQ(novo, servico->CargaDe("50").Protocolo);
    // Counting by the new protocol keeps the two items of the cancelled load out: they remain in
    // the table as history under the old number.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE WHERE PROTOCOLO_INTEGRACAO_CARGA = :P",
                     {{"P", double(novo)}}).AsInteger(), 2);
    EXPECT_EQ(Fechamentos().back(), true);
}

TEST_F(MultiCTe, AReasonLongerThanItsColumnGoesWholeAndIsStoredCut) {
    Nota(1);
    Recursos();
    Abre();
    Envia();
    const int protocolo = int(Protocolo());
    // 600 characters over three lines, accented ones among them; the rejection
    // the cargo system answers is as long.
    std::string motivo;
    // Every line has 194 letters, the four of "ação" and the line break, 200 characters in all, so
    // three lines make 600. The letter changes from 'a' to 'c', which lets the check below
    // recognise the third line.
    for (int linha = 0; linha < 3; ++linha) motivo += std::string(194, 'a' + linha) + "ação\r\n";
    // The assertion also fixes how the length is counted: in characters. In bytes the text is
    // longer, since "ç" and "ã" take two each in UTF-8.
    ASSERT_EQ(rtl::Length(motivo), 600);
    const std::string rejeicao = std::string(520, 'r') + " em trânsito";
    servico->SetCancelamento(protocolo, "CancelamentoRejeitado", rejeicao);
    Cancela({motivo});
    const auto reqs = servico->Requisicoes("SolicitarCancelamentoDaCarga");
    ASSERT_EQ(reqs.size(), 1u);
    // The third line is found with its end, so the request carries the full reason; cutting
    // applies to the database column alone.
    EXPECT_NE(reqs[0].Corpo.find(std::string(194, 'c') + "ação&#13;\r\n</motivoDoCancelamento>"), std::string::npos);
    const auto c = Cancelamento();
    EXPECT_EQ(c[0].AsString(), "R") << Log();
    // Copy counts characters from 1. The first two lines fill 400 of the 500 and hold four
    // accented letters, so a cut made by bytes would come out shorter and fail here.
    EXPECT_EQ(c[1].AsString(), rtl::Copy(motivo, 1, 500));
    EXPECT_EQ(c[3].AsString(), rtl::Copy(rejeicao, 1, 500));
    // The red line would appear if storing an overlong text had failed. Its absence shows that
    // both texts were cut before they were written.
    EXPECT_FALSE(Linha("Erro no cancelamento da Carga. (", TF_MultiCTe::kCorErro)) << Log();
}

TEST_F(MultiCTe, ARefusedCancellationLeavesAPendingEntryAndTheRedLine) {
    Nota(1);
    Recursos();
    Abre();
    Envia();
    servico->SetCodigo("SolicitarCancelamentoDaCarga", 300, "Carga já encerrada", 1);
    Cancela({"Carga montada com o veículo errado"});
    EXPECT_TRUE(Linha("Erro no cancelamento da Carga. (", TF_MultiCTe::kCorErro)) << Log();
    EXPECT_NE(Log().find("Código Retorno: 300 Mensagem: Carga já encerrada"), std::string::npos);
    // A refused request leaves the load as it was: no letter is stored, so the screen does not
    // treat it as being under cancellation.
    EXPECT_TRUE(Cancelamento()[0].IsNull());
    EXPECT_EQ(Scalar("SELECT RESOLVE_INTEGRACAO FROM KORVA_MAT.INTEGRACAO_LOG WHERE CHAVE = '50'").AsInteger(), 1);
}

// ---- resolving a load ---------------------------------------------------------------------

TEST(MultiCTeResolve, SituationLettersOfCTeAndMDFe) {
    // Several situations share a letter, and similar names do not always share one: "Anulado" is
    // 'R' while "AnuladoGerencialmente" is 'C'. "Inutilizada" counts as cancelled, and
    // "EmCancelamento" is still pending.
    for (const auto& [s, l] : std::vector<std::pair<const char*, const char*>>{
             {"Autorizada", "A"}, {"Cancelada", "C"}, {"Inutilizada", "C"}, {"AnuladoGerencialmente", "C"},
             {"Denegada", "G"}, {"Rejeitada", "R"}, {"Anulado", "R"}, {"Pendente", "P"}, {"EmCancelamento", "P"},
             {"ContingenciaFSDA", "P"}, {"Enviada", "T"}, {"EmDigitacao", "I"}})
        EXPECT_EQ(TF_MultiCTe::ConverteSituacaoCTe(s), l) << s;
    // The MDF-e has a table of its own. "EmDigitacao" is 'D' here but 'I' for a CT-e, and
    // "Encerrado" stays with the authorised ones, so the two conversions cannot be merged.
    for (const auto& [s, l] : std::vector<std::pair<const char*, const char*>>{
             {"Todos", "P"}, {"Enviado", "P"}, {"EventoInclusaoMotoristaEnviado", "P"}, {"EmDigitacao", "D"},
             {"Rejeicao", "D"}, {"Autorizado", "A"}, {"Encerrado", "A"}, {"Cancelado", "C"}})
        EXPECT_EQ(TF_MultiCTe::ConverteSituacaoMDFe(s), l) << s;
}

TEST_F(MultiCTe, TheResolveUploadsLinksAndFetchesTheCTeAndTheMDFe) {
    for (int k = 1; k <= 2; ++k) NotaComXml(k);
    Recursos();
    Abre();
    // No CT-e or MDF-e yet: their buttons are off and their handlers do
    // nothing, whichever rows are ticked; so do the resolve's and the
    // cancel's before the load is known.
    erp.Ui().Click(f->b_SelecionarTodos);
    erp.Ui().ClearLog();
    for (auto* b : {f->btnVisualizaCTe, f->btnImprimeCTe, f->btnVisualizaMDFe, f->btnImprimeMDFe, f->btnResolveNFe,
                    f->btnCancelaNFe}) {
        EXPECT_FALSE(b->Enabled()) << b->Name();
        // The handler is called directly, past the disabled button, because a click would stop at
        // the button and prove nothing about the handler's own check.
        erp.Ui().Act([&] { b->OnClick(b); });
    }
    EXPECT_EQ(f->RichEditProgresso->Lines.Count(), 0) << Log();
    EXPECT_TRUE(erp.Ui().Log().empty());
    EXPECT_TRUE(servico->Requisicoes("BuscarSituacaoCarga").empty());

    Envia();
    const int protocolo = int(Protocolo());
    erp.Ui().ClearLog();
    ASSERT_TRUE(erp.Ui().Click(f->btnResolveNFe));
    EXPECT_TRUE(Linha("Envio do XML da NFe: 3001 realizado com sucesso!", TF_MultiCTe::kCorSucesso)) << Log();
    EXPECT_TRUE(Linha("Token NFe integrado com sucesso!", TF_MultiCTe::kCorSucesso));
    EXPECT_TRUE(Linha("Busca de CTEs por Carga realizada com sucesso!", TF_MultiCTe::kCorSucesso));
    EXPECT_TRUE(Linha("Busca de MDFes por Carga realizada com sucesso!", TF_MultiCTe::kCorSucesso));
    // No line of the whole progress log may contain "Erro". This also catches a failure that the
    // four success lines would not reveal, such as a log entry that could not be written.
    EXPECT_EQ(Log().find("Erro"), std::string::npos) << Log();

    // The upload's body is the stored XML as UTF-16LE without byte-order mark.
    const auto up = servico->Requisicoes("EnviarArquivoXMLNFe");
    ASSERT_EQ(up.size(), 2u);
    // Nine is the length of "<arquivo>", so the text starts right behind the tag.
    const size_t a = up[0].Corpo.find("<arquivo>") + 9;
    std::string b64 = up[0].Corpo.substr(a, up[0].Corpo.find("</arquivo>") - a);
    // The Base64 text is broken into lines whose carriage returns travel as "&#13;". Both parts of
    // the break have to go before the text can be decoded.
    b64 = rtl::StringReplace(rtl::StringReplace(b64, "&#13;", "", rtl::rfReplaceAll), "\r\n", "", rtl::rfReplaceAll);
    const auto bytes = rtl::DecodeBase64(b64);
    const std::string xml = XmlNFe(1);
    ASSERT_EQ(bytes.size(), 2 * (xml.size() - 1));  // "Ç" is two bytes in UTF-8, one unit in UTF-16
    // '<' followed by a zero byte is the little-endian form of the first character. A byte-order
    // mark would stand in front of it and shift both bytes.
    EXPECT_EQ(bytes[0], '<');
    EXPECT_EQ(bytes[1], 0);

    // One CT-e per order on its item row, the MDF-e on the load row.
    const auto ctes = servico->CTes(protocolo);
    ASSERT_EQ(ctes.size(), 2u);
    EXPECT_NE(ctes[0].XML.find("<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\">"), std::string::npos);
    EXPECT_NE(ctes[0].XML.find("<emit><CNPJ>11222333000181</CNPJ>"), std::string::npos) << ctes[0].XML;
    EXPECT_NE(ctes[0].XML.find("<rem><CNPJ>12345678000190</CNPJ>"), std::string::npos);
    const auto itens = Rows("SELECT INTEGRADO, TOKEN_NF, CTE_NUMERO, CTE_CHAVE_ACESSO, CTE_SITUACAO, CTE_XML, CTE_PDF, "
                            "CTE_DATA_EMISSAO FROM KORVA_VEN.ITEM_MULTICTE ORDER BY SEQUENCIAL_PEDIDO");
    ASSERT_EQ(itens.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        for (size_t j = 0; j < itens[i].size(); ++j) ASSERT_FALSE(itens[i][j].IsNull()) << i << " " << j << servico->Requisicoes("BuscarCTesPorCarga")[0].Corpo;
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(itens[i][0].AsInteger(), 1);
        EXPECT_EQ(itens[i][1].AsString().substr(0, 3), "NFE");
        EXPECT_EQ(itens[i][2].AsInteger(), ctes[i].Numero);
        EXPECT_EQ(itens[i][3].AsString(), ctes[i].Chave);
        EXPECT_EQ(itens[i][3].AsString().size(), 44u);
        EXPECT_EQ(itens[i][4].AsString(), "A");
        EXPECT_EQ(itens[i][5].AsString(), ctes[i].XML);
        // The stored document begins with the PDF signature, so it was decoded from the answer's
        // text form before being saved.
        EXPECT_EQ(itens[i][6].AsString().substr(0, 5), "%PDF-");
        EXPECT_EQ(rtl::Frac(itens[i][7].AsDateTime()), 0);  // the date part only
    }
    EXPECT_EQ(Scalar("SELECT MDFE_SITUACAO FROM KORVA_VEN.ROMANEIO_MULTICTE WHERE PROTOCOLO_INTEGRACAO = :P",
                     {{"P", double(protocolo)}}).AsString(), "A");
    EXPECT_EQ(Texto("mdfe_descricao_situacao"), "Autorizada");
    EXPECT_TRUE(f->btnVisualizaMDFe->Enabled());
    // The fetch's answer, with its documents, is not kept in the log.
    EXPECT_EQ(Scalar("SELECT L.JSON_RETORNO FROM KORVA_MAT.INTEGRACAO_LOG L JOIN KORVA_MAT.INTEGRACAO_RECURSO R "
                     "ON R.ID_INTEGRACAO_RECURSO = L.ID_INTEGRACAO_RECURSO WHERE R.NOME_RECURSO = 'BuscarCTesPorCarga'")
                  .AsString(), " ");

    // A second resolve uploads nothing again and reads the CT-e's latest situation.
    servico->SetSituacaoCTe(ctes[1].Protocolo, "Inutilizada");
    erp.Ui().Click(f->btnResolveNFe);
    // Both invoices already hold their token and their link, so the second run goes straight to
    // the queries. Uploading again would show here as 3 or 4.
    EXPECT_EQ(servico->Requisicoes("EnviarArquivoXMLNFe").size(), 2u);
    EXPECT_EQ(Scalar("SELECT CTE_SITUACAO FROM KORVA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO = 502").AsString(), "C");

    // "Visualizar" of the two ticked CT-e opens their merged PDF.
    std::vector<std::vector<std::string>> entregues;
    // The hook that starts outside programs is global. It is replaced by a recorder that reports
    // success, so no viewer opens, and it must be reset afterwards because it refers to a list
    // local to this test.
    foundation_detail::IniciaPrograma() = [&](const std::vector<std::string>& a) {
        entregues.push_back(a);
        return true;
    };
    erp.Ui().Click(f->b_SelecionarTodos);
    erp.Ui().ClearLog();
    erp.Ui().Act([&] { f->btnVisualizaCTeClick(nullptr); });
    foundation_detail::IniciaPrograma() = nullptr;
    // Two ticked documents lead to a single program start, and the file handed over is the merged
    // one.
    ASSERT_EQ(entregues.size(), 1u) << Log();
    EXPECT_EQ(entregues[0].front(), "xdg-open");
    EXPECT_NE(entregues[0].back().find("Merge.pdf"), std::string::npos);

    // A disk too full for the MDF-e's PDF: the failure is logged and no
    // cut PDF is left under the document's name.
    for (const std::string& n : rtl::ListFolder(rtl::PrivateTempDir() + "MDFe_*.PDF")) rtl::DeleteFile(rtl::PrivateTempDir() + n);
    erp.Ui().ClearLog();
    {
        // The simulated full disk has a block of its own, so it ends before the log and the folder
        // are checked.
        testsupport::DiscoCheio cheio(16);
        erp.Ui().Act([&] { f->btnVisualizaMDFeClick(nullptr); });
    }
    EXPECT_NE(Log().find("Falha ao gravar o arquivo PDF."), std::string::npos) << Log();
    // Files of this pattern were deleted beforehand, so an empty list speaks of this run alone: a
    // partly written PDF would be listed here.
    EXPECT_EQ(rtl::ListFolder(rtl::PrivateTempDir() + "MDFe_*.PDF"), std::vector<std::string>{});
}

// An invoice that joins the loading list after the send has no item row:
// its upload inserts one for its order with the token, and the link marks
// that same row integrated.
TEST_F(MultiCTe, AnInvoiceWithoutItsItemRowGetsTheTokenAndTheLinkOnOneRow) {
    NotaComXml(1);
    Recursos();
    Abre();
    Envia();
    erp.Ui().Click(f->btnResolveNFe);
    ASSERT_EQ(Scalar("SELECT INTEGRADO FROM KORVA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO = 501").AsInteger(), 1);
    NotaComXml(2);
    // The cargo system accepts the link of the order it was not sent.
    servico->SetCodigo("IntegrarNotasFiscais", 200, "");
    erp.Ui().ClearLog();
    ASSERT_TRUE(erp.Ui().Click(f->btnResolveNFe));
    EXPECT_TRUE(Linha("Envio do XML da NFe: 3002 realizado com sucesso!", TF_MultiCTe::kCorSucesso)) << Log();
    EXPECT_TRUE(Linha("Token NFe integrado com sucesso!", TF_MultiCTe::kCorSucesso)) << Log();
    // NVL turns a missing token into '-', so the comparison with "NFE" below fails plainly instead
    // of depending on how a null is converted.
    const auto linhas = Rows("SELECT SEQUENCIAL_ROMANEIO, INTEGRADO, NVL(TOKEN_NF, '-') FROM KORVA_VEN.ITEM_MULTICTE "
                             "WHERE SEQUENCIAL_PEDIDO = 502");
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0][0].AsInteger(), kRomaneio);
    EXPECT_EQ(linhas[0][1].AsInteger(), 1);
    EXPECT_EQ(linhas[0][2].AsString().substr(0, 3), "NFE");
    // The upload and the link both write to the item table. A row without an order would mean that
    // one of them had stored its result without finding the other's row.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE WHERE SEQUENCIAL_PEDIDO IS NULL").AsInteger(), 0);
    EXPECT_EQ(f->Q_NotasFiscais->RecordCount(), 2);
    // One upload per invoice over the two resolves: the first invoice was finished in the first
    // run and is not sent a second time.
    EXPECT_EQ(servico->Requisicoes("EnviarArquivoXMLNFe").size(), 2u);
}

TEST_F(MultiCTe, AMissingXmlEndsTheStepAndAResolveUnderCancellationOnlyFollowsIt) {
    Nota(1);
    Nota(2);
    Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :X WHERE ID_NOTA_FISCAL = 9001", {{"X", XmlNFe(1)}});
    Recursos();
    Abre();
    Envia();
    erp.Ui().ClearLog();
    erp.Ui().Click(f->btnResolveNFe);
    // The parenthesis belongs to the searched text because the cause follows in it. The next check
    // looks for the cause separately.
    EXPECT_TRUE(Linha("Erro ao resolver a Carga. (", TF_MultiCTe::kCorErro)) << Log();
    EXPECT_NE(Log().find("Não encontrado o Arquivo XML para a NFe: 3002"), std::string::npos);
    // The first invoice stays linked; nothing was fetched.
    EXPECT_EQ(Scalar("SELECT SUM(INTEGRADO) FROM KORVA_VEN.ITEM_MULTICTE").AsInteger(), 1);
    EXPECT_TRUE(servico->Requisicoes("BuscarCTesPorCarga").empty());

    // Under cancellation the resolve reads the details and nothing else.
    Cancela({"Carga montada com o veículo errado"});
    ASSERT_EQ(Cancelamento()[0].AsString(), "E");
    servico->SetCancelamento(int(Protocolo()), "CancelamentoRejeitado", "Carga em trânsito");
    // The cancellation itself has already asked for the details, so the count is taken here and
    // the resolve must add exactly one.
    const size_t consultas = servico->Requisicoes("ConsultarDetalhesCancelamentoDaCarga").size();
    erp.Ui().Click(f->btnResolveNFe);
    EXPECT_EQ(servico->Requisicoes("ConsultarDetalhesCancelamentoDaCarga").size(), consultas + 1);
    // Still the single upload of invoice 3001 from before: under cancellation the resolve does not
    // go back to the second invoice, whose XML is missing.
    EXPECT_EQ(servico->Requisicoes("EnviarArquivoXMLNFe").size(), 1u);
    EXPECT_TRUE(servico->Requisicoes("BuscarCTesPorCarga").empty());
    EXPECT_EQ(Cancelamento()[0].AsString(), "R");
}

// ---- the CT-e as inbound invoices -------------------------------------------------------------

// A mapping screen standing in for the inbound room's: it writes down what
// the import asks of it, in order, into the test's list.
class TelaRegistrando : public vcl::TForm, public IMapeamentoXMLAutomatico {
public:
    // The list is held by reference and belongs to the fixture, so it must outlive the screen,
    // whose destructor still writes to it. The posting action is copied when the screen is
    // created: a test has to set it before the run.
    TelaRegistrando(rtl::TComponent* o, std::string nome, std::vector<std::string>& r,
                    std::function<void()> grava)
        : vcl::TForm(o), nome_(std::move(nome)), r_(r), grava_(std::move(grava)) {
        r_.push_back(nome_ + " criada");
    }
    ~TelaRegistrando() override { r_.push_back(nome_ + " liberada"); }
    vcl::TForm* Form() override { return this; }
    // Eight is the length of the attribute's name with its equals sign and opening quote, so the
    // four characters after it are the version, such as "3.00". This shows which document reached
    // which screen without comparing the XML itself.
    void CarregaXML(const std::string& t) override { r_.push_back("xml " + t.substr(t.find("versao=\"") + 8, 4)); }
    void DefineDestino(double e, const std::string& uf) override {
        r_.push_back("destino " + rtl::FloatToStr(e) + " " + uf);
    }
    // Only the length is noted, because the key itself is not known in advance; "chave 44" means a
    // complete one.
    void DefineChave(const std::string& c) override { r_.push_back("chave " + std::to_string(c.size())); }
    void DefineEspecie(const std::string& e) override { r_.push_back("especie " + e); }
    void DefineFornecedor(double) override { r_.push_back("fornecedor"); }
    void ExecutaWS(const std::string& e) override { r_.push_back("ExecutaWS " + e); }
    std::string Emitente() override { return ""; }
    std::string Destinatario() override { return ""; }
    void HabilitaDesabilitaImpostoEntradaAutomatico() override { r_.push_back("Habilita"); }
    void CarregaDadosNotaFiscal() override { r_.push_back("CarregaDados"); }
    void DefineImportacaoAutomatica(bool l) override { r_.push_back(l ? "flag on" : "flag off"); }
    void ExecutaFormShow() override { r_.push_back("FormShow"); }
    void DefineDatas(rtl::TDateTime emissao, rtl::TDateTime entrada) override {
        // The entry date is the day the posting checks it against: this
        // workstation's.
        r_.push_back(std::string("datas ") + (entrada == rtl::Date() && emissao > 0 ? "ok" : "?"));
    }
    void DefineCategoriaEntrada(const std::string& c) override { r_.push_back("categoria " + c); }
    void DefineContabilMultiCte(double conta, double objeto, const std::string& dc, const std::string& dob) override {
        r_.push_back("contabil " + rtl::FloatToStr(conta) + " " + rtl::FloatToStr(objeto) + " " + dc + " " + dob);
    }
    void Grava() override {
        // Written down before the action runs, so a posting that throws still leaves its trace in
        // the list.
        r_.push_back("Grava");
        if (grava_) grava_();
    }

private:
    std::string nome_;
    std::vector<std::string>& r_;
    std::function<void()> grava_;
};

// The load resolved with two authorised CT-e, the inbound room replaced by
// recording stand-ins: the tax rules' switch and start, the workspace and
// the two mapping screens.
class ImportaCTe : public MultiCTe {
protected:
    // The base fixture comes first, since the lines below change the company row and the
    // parameters it inserts. The setup ends with a send, so every test of this class starts from a
    // load waiting for its resolve.
    void SetUp() override {
        MultiCTe::SetUp();
        Exec("UPDATE KORVA_FIS.EMPRESA SET UF = 'MS' WHERE CODIGO_EMPRESA = 1");
        Exec("INSERT INTO KORVA_MAT.ESTADO (UF, NOME) VALUES ('MS', 'Mato Grosso do Sul')");
        Exec("INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA) VALUES (1)");
        // The two accounts differ in POSSUI_CENTRO_CUSTO: 4410 asks for a cost object and 4411
        // does not. The tests choose between them to switch that check on and off.
        Exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
             "POSSUI_CENTRO_CUSTO) VALUES (4410, 1, 331020, 'FRETES SOBRE VENDAS', 1)");
        Exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
             "POSSUI_CENTRO_CUSTO) VALUES (4411, 1, 331021, 'FRETES DIVERSOS', 0)");
        Exec("INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (77, 'EXPEDICAO', 1)");
        Parametros("70", "4410", "77");
        namespace A = Aberturas;
        // Switch and start date both come from the same variable: null means the rules are off.
        // The functions read it when they are called, so a test can turn the rules on after the
        // setup.
        A::Registra<A::ImpostoEntradaAutomaticoAtivo>([this] { return !inicio.IsNullOrEmpty(); });
        A::Registra<A::InicioImpostoEntradaAutomatico>([this] { return inicio; });
        A::Registra<A::TF_Nota_Entrada_Novo>([this](rtl::TComponent* o) -> vcl::TForm* {
            r.push_back("workspace");
            return new vcl::TForm(o);
        });
        A::Registra<A::MapeamentoXMLAutomaticoV3>([this](rtl::TComponent* o) -> IMapeamentoXMLAutomatico* {
            return new TelaRegistrando(o, "V3", r, grava);
        });
        A::Registra<A::MapeamentoXMLAutomaticoV2>([this](rtl::TComponent* o) -> IMapeamentoXMLAutomatico* {
            return new TelaRegistrando(o, "V2", r, grava);
        });
        for (int k = 1; k <= 2; ++k) NotaComXml(k);
        Recursos();
        Abre();
        Envia();
    }
    // The registered functions point to this fixture and the registry outlives it. They are
    // removed first, since a later test calling them would reach an object that is gone.
    void TearDown() override {
        namespace A = Aberturas;
        A::Registra<A::ImpostoEntradaAutomaticoAtivo>(nullptr);
        A::Registra<A::InicioImpostoEntradaAutomatico>(nullptr);
        A::Registra<A::TF_Nota_Entrada_Novo>(nullptr);
        A::Registra<A::MapeamentoXMLAutomaticoV3>(nullptr);
        A::Registra<A::MapeamentoXMLAutomaticoV2>(nullptr);
        MultiCTe::TearDown();
    }
    // The values go into the statement as they are, not as parameters, which is how "NULL" can be
    // passed to clear a column.
    void Parametros(const char* categoria, const char* conta, const char* objeto) {
        Exec(std::string("UPDATE KORVA_VEN.PARAMETROS SET MULTICTE_CATEGORIA = ") + categoria +
             ", MULTICTE_CONTA_CONTABIL = " + conta + ", MULTICTE_OBJETO_CUSTO = " + objeto +
             " WHERE CODIGO_EMPRESA = 1");
    }
    // "Resolve" with the progress log emptied first (it reads only this run).
    void Resolve() {
        erp.Ui().ClearLog();
        f->RichEditProgresso->Lines.Clear();
        // Three records are emptied, the dialogs, the progress lines and the calls to the screens,
        // so that each check after a run speaks of that run only. The error texts on the item rows
        // are not among them.
        r.clear();
        ASSERT_TRUE(erp.Ui().Click(f->btnResolveNFe));
    }
    // CTE_LOG_ERROS of the two invoices' item rows, in order ("" for null).
    std::vector<std::string> Erros() {
        std::vector<std::string> e;
        for (const auto& l : Rows("SELECT CTE_LOG_ERROS FROM KORVA_VEN.ITEM_MULTICTE ORDER BY SEQUENCIAL_PEDIDO"))
            e.push_back(l[0].IsNull() ? "" : l[0].AsString());
        return e;
    }
    int Registrados() { return Scalar("SELECT COUNT(*) FROM KORVA_FIS.MDE_CONSULTARETORNO").AsInteger(); }
    // A first run with the rules off fetches the CT-e; their registration is
    // then taken back so that the next run imports them.
    void Busca() {
        // The rules are off at this point, so the import stops early, but the CT-e are stored on
        // the item rows by then. Regras needs their issue date, which is why a test calls Busca
        // first.
        Resolve();
        Exec("DELETE FROM KORVA_FIS.MDE_CONSULTARETORNO");
    }
    // The rules active from the fetched CT-e's issue date plus `dias`, at midday.
    void Regras(int dias) {
        // The issue date is stored without a time and 0.5 is half a day. Regras(0) thus starts the
        // rules at noon of the issue day, twelve hours after the stored value; the import must
        // still go through, which holds only if days are compared. Regras(1) starts a day too late
        // and Regras(-30) well before.
        const double emissao = Scalar("SELECT MIN(CTE_DATA_EMISSAO) FROM KORVA_VEN.ITEM_MULTICTE").AsDateTime();
        inicio = rtl::Variant(rtl::TDateTime(emissao + dias + 0.5));
    }

    rtl::Variant inicio;  // null: the rules are off
    std::vector<std::string> r;
    std::function<void()> grava;
};

const char* const kSemRegras =
    "É necessário ativar as Regras de Imposto Automático para realizar a importação do Multi Cte";

TEST_F(ImportaCTe, RulesOffStopTheRunAtTheFirstCTeWhichStaysRegistered) {
    Resolve();
    // Missing rules end the run instead of going on to the next CT-e, so the second item has no
    // text. A failed posting, by contrast, lets the run continue.
    EXPECT_EQ(Erros(), (std::vector<std::string>{kSemRegras, ""}));
    EXPECT_EQ(Registrados(), 1);
    EXPECT_TRUE(r.empty());
    EXPECT_EQ(Log().find("Houveram"), std::string::npos) << Log();
    // The registered row describes the CT-e with the company as issuer.
    const auto m = Rows("SELECT M.CHAVE, M.CODIGO_EMPRESA, M.TIPO_CONSULTA, M.NNF, M.SERIE, M.SITUACAO_NFE, "
                        "M.VALOR_TOTAL, M.CNPJ_EMITENTE, M.NOME_EMITENTE, M.CIENCIAOPERACAO_CONFIRMADA, "
                        "M.XML_DOWNLOAD, M.XML_EXPORTADO, M.ARQUIVO_XML_INVALIDO, M.CHAVE_IMPORTADAMANUAL, "
                        "M.WEBSERVICE_RETORNO, M.DHEMI - I.CTE_DATA_EMISSAO, M.DATA_HORA_CRIACAO "
                        "FROM KORVA_FIS.MDE_CONSULTARETORNO M JOIN KORVA_VEN.ITEM_MULTICTE I "
                        "ON I.CTE_CHAVE_ACESSO = M.CHAVE");
    ASSERT_EQ(m.size(), 1u);
    // The list leaves out the key, so entry j - 1 belongs to column j. The document number is left
    // blank and skipped in the loop, because the peer assigns it; it is compared with the item row
    // instead. The final "0" is the difference between the two issue dates.
    const std::vector<std::string> esperado{"1", "CTE", "", "1", "A", "3250", "12345678000190", "KORVA ALIMENTOS SA",
                                            "S", "S", "S", "N", "N", "Inserção Multi Cte", "0"};
    EXPECT_EQ(m[0][0].AsString().size(), 44u);
    EXPECT_EQ(m[0][3].AsString(), Scalar("SELECT MIN(CTE_NUMERO) FROM KORVA_VEN.ITEM_MULTICTE").AsString());
    for (size_t j = 1; j < m[0].size() - 1; ++j)
        if (j != 3) {
            EXPECT_EQ(m[0][j].AsString(), esperado[j - 1]) << j;
        }
    EXPECT_FALSE(m[0].back().IsNull());

    // The next run skips the registered CT-e without a word and stops at the second.
    Resolve();
    // Registration is what marks a CT-e as done for this run, even though it was not imported. The
    // first keeps its old text and the second now gets the same one.
    EXPECT_EQ(Erros(), (std::vector<std::string>{kSemRegras, kSemRegras}));
    EXPECT_EQ(Registrados(), 2);
    size_t inicios = 0;
    const std::string novo = Log();
    // Each hit moves the search one place on, so the loop counts every start line. Just one is
    // allowed: a start line for the CT-e already registered would make it two.
    for (size_t p = novo.find("Iniciando importação"); p != std::string::npos;
         p = novo.find("Iniciando importação", p + 1))
        ++inicios;
    EXPECT_EQ(inicios, 1u) << Log();
}

TEST_F(ImportaCTe, AnIssueDateBeforeTheRulesStartIsRefusedAndOnTheStartDayImported) {
    Busca();
    Regras(1);
    Resolve();
    EXPECT_EQ(Erros()[0],
              "Data de Emissão é \"anterior\" a data de ativação das Regras de Imposto Automático") << Log();
    EXPECT_EQ(Erros()[1], "");
    // The date is checked before any mapping screen is created, so the record of calls is still
    // empty.
    EXPECT_TRUE(r.empty());
    // A CT-e issued on the start day (the time of day does not count).
    Exec("DELETE FROM KORVA_FIS.MDE_CONSULTARETORNO");
    Regras(0);
    Resolve();
    EXPECT_EQ(Erros(), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(Linha("Nota Fiscal de Entrada importada com sucesso.", TF_MultiCTe::kCorSucesso)) << Log();
    EXPECT_EQ(std::count(r.begin(), r.end(), "Grava"), 2);
}

TEST_F(ImportaCTe, EachMissingParameterHasItsMessage) {
    const std::string aba = "\rVerifique em: Parâmetros Módulo de Vendas -> Aba \"Multi CTe\" -> ";
    struct Caso {
        const char *categoria, *conta, *objeto;
        std::string texto;
    } casos[] = {
        {"NULL", "4410", "77",
         "Não foi configurado uma \"Categoria de Entrada\" para a importação do Multi Cte!" + aba + "\"Categoria CTe\"."},
        {"70", "NULL", "77",
         "Não foi configurado uma \"Conta Contábil\" para a importação do Multi Cte!" + aba +
             "Distribuição Financeira -> \"Conta Contábil\"."},
        {"70", "4410", "NULL",
         "Não foi configurado um \"Objeto de Custo\" para a importação do Multi Cte!" + aba +
             "Distribuição Financeira -> \"Objeto de Custo\"."},
    };
    Busca();
    // Thirty days before the issue date, so the date check passes and the run gets as far as the
    // parameters.
    Regras(-30);
    for (const Caso& c : casos) {
        // Every run registers the CT-e it tried. Without this the next case would skip it and find
        // the message of the case before.
        Exec("DELETE FROM KORVA_FIS.MDE_CONSULTARETORNO");
        Parametros(c.categoria, c.conta, c.objeto);
        Resolve();
        EXPECT_EQ(Erros()[0], c.texto);
        EXPECT_TRUE(r.empty());
    }
    // An account without cost centres needs no cost object.
    Exec("DELETE FROM KORVA_FIS.MDE_CONSULTARETORNO");
    Parametros("70", "4411", "NULL");
    Resolve();
    EXPECT_EQ(Erros(), (std::vector<std::string>{"", ""}));
    // An account without cost centres is posted with cost object 0 and an empty description, which
    // explains the blank at the end of the expected text.
    EXPECT_NE(std::find(r.begin(), r.end(), "contabil 331021 0 FRETES DIVERSOS "), r.end());
}

TEST_F(ImportaCTe, TheVersionChoosesTheScreensAndTheHiddenScreensAreReleased) {
    Busca();
    Regras(-30);
    const auto ctes = servico->CTes(int(Protocolo()));
    ASSERT_EQ(ctes.size(), 2u);
    // The version is changed in the peer's stored document, and the next resolve fetches it again.
    // Nothing is touched on this side, so the screen must read the version from the XML.
    auto versao = [&](int i, const std::string& v) {
        servico->SetXmlCTe(ctes[i].Protocolo, rtl::StringReplace(ctes[i].XML, "versao=\"3.00\"",
                                                                 "versao=\"" + v + "\"", rtl::rfReplaceAll));
    };
    auto trecho = [&](size_t de, size_t ate) { return std::vector<std::string>(r.begin() + de, r.begin() + ate); };
    // 3.00 and 2.00: the first through the V3 screen with the ledger account
    // and cost object, the second through the V2 screen without them.
    versao(1, "2.00");
    Resolve();
    EXPECT_EQ(Erros(), (std::vector<std::string>{"", ""}));
    const std::vector<std::string> v3{
        "V3 criada", "xml 3.00", "ExecutaWS CTE",  // the pre-step, kept until the screen closes
        "workspace", "V3 criada", "destino 1 MS", "chave 44", "especie CTE", "flag on", "xml 3.00", "ExecutaWS CTE",
        "Habilita", "CarregaDados", "datas ok", "categoria 70",
        "contabil 331020 77 FRETES SOBRE VENDAS EXPEDICAO", "Grava", "flag off", "V3 liberada"};
    // The slice below runs up to the length of the expected list; a shorter record would be read
    // past its end.
    ASSERT_GE(r.size(), v3.size());
    EXPECT_EQ(trecho(0, v3.size()), v3);
    // The older screen takes a different route: FormShow in place of Habilita and CarregaDados,
    // and no "contabil" line. The comparison covers the whole rest of the record, so an extra call
    // at the end would fail it too.
    const std::vector<std::string> v2{"V2 criada", "xml 2.00", "ExecutaWS CTE", "workspace", "V2 criada",
                                      "destino 1 MS", "chave 44", "especie CTE", "flag on", "xml 2.00",
                                      "ExecutaWS CTE", "FormShow", "datas ok", "categoria 70", "Grava",
                                      "flag off", "V2 liberada"};
    EXPECT_EQ(trecho(v3.size(), r.size()), v2);

    // 4.00: prepared on a V3 screen, posted through a V2 one.
    Exec("DELETE FROM KORVA_FIS.MDE_CONSULTARETORNO");
    versao(0, "4.00");
    versao(1, "4.00");
    Resolve();
    // The first five calls are enough to show the change of screen: the pre-step still runs on V3,
    // and the screen created after the workspace is V2.
    EXPECT_EQ(trecho(0, 5), (std::vector<std::string>{"V3 criada", "xml 4.00", "ExecutaWS CTE", "workspace", "V2 criada"}));
    EXPECT_EQ(std::count(r.begin(), r.end(), "Habilita"), 0);
}

// A server already past midnight does not date the entry a day after the
// workstation's today, which the posting would refuse.
TEST_F(ImportaCTe, TheEntryDateIsTheWorkstationsDayWhateverTheServersClock) {
    Busca();
    Regras(-30);
    db::TDatabase& banco = erp.Database();
    const std::shared_ptr<db::Connection> propria = banco.Handle();
    banco.SetHandle(std::make_shared<boundarytest::ServerClock>(propria, "1"));
    // The original connection comes back however the test ends, also after an exception, and in
    // time for the fixture's clean-up, which then works with the normal clock.
    rtl::TFinally restaura([&] { banco.SetHandle(propria); });
    Resolve();
    EXPECT_EQ(Erros(), (std::vector<std::string>{"", ""}));
    // The recording screen writes "ok" only when the entry date equals this machine's date. An
    // entry dated by the server's day would leave a "?" instead.
    EXPECT_EQ(std::count(r.begin(), r.end(), "datas ok"), 2);
}

TEST_F(ImportaCTe, AFailedPostingIsLoggedAndTheRunGoesOn) {
    Busca();
    Regras(-30);
    // The first posting fails; an error the application handles meanwhile
    // is stored on the invoice being imported, not shown.
    int vez = 0;
    // The action runs inside Grava of each posting. The first time it throws out of it; the second
    // time it passes an error to the application's handler and returns normally, so the posting
    // itself succeeds.
    grava = [&] {
        if (++vez == 1) throw rtl::Exception("Multi CTe importado com inconsistências.");
        try {
            throw rtl::Exception("Fornecedor sem conta.");
        } catch (...) {
            vcl::Application->HandleException(nullptr);
        }
    };
    // A known starting value: only because it is empty now can the check at the end of this part
    // tell that the import has put the former handler back.
    vcl::Application->OnException = nullptr;
    Resolve();
    // Both kinds of error end up on the row of the invoice being imported at that moment. The
    // second text stands beside a success message, since its posting went through.
    EXPECT_EQ(Erros(), (std::vector<std::string>{"Multi CTe importado com inconsistências.", "Fornecedor sem conta."}));
    EXPECT_TRUE(Linha("Houveram inconsistências na importação da Nota Fiscal de Entrada.", TF_MultiCTe::kCorErro))
        << Log();
    EXPECT_TRUE(Linha("Nota Fiscal de Entrada importada com sucesso.", TF_MultiCTe::kCorSucesso));
    // Both screens of the posting released with the flag off, the handler put back.
    EXPECT_EQ(std::count(r.begin(), r.end(), "flag off"), 2);
    // The screen whose posting threw is released as well, so an error leaves no hidden screen
    // behind.
    EXPECT_EQ(std::count(r.begin(), r.end(), "V3 liberada"), 2);
    EXPECT_FALSE(bool(vcl::Application->OnException));

    // A CT-e fetched without its XML stores the missing key, posts nothing
    // and is announced as an inconsistency, not as imported.
    Exec("DELETE FROM KORVA_FIS.MDE_CONSULTARETORNO");
    for (const auto& c : servico->CTes(int(Protocolo()))) servico->SetXmlCTe(c.Protocolo, "");
    // The posting action would throw or raise errors of its own. It is removed so that the texts
    // below can come only from the documents.
    grava = nullptr;
    Resolve();
    const std::string chave = Scalar("SELECT MIN(CTE_CHAVE_ACESSO) FROM KORVA_VEN.ITEM_MULTICTE").AsString();
    EXPECT_EQ(Erros()[0], "Erro ao importar XML do CTe: Chave de Acesso: " + chave + " não encontrada!");
    EXPECT_TRUE(r.empty());
    EXPECT_TRUE(Linha("Houveram inconsistências", TF_MultiCTe::kCorErro));
    EXPECT_FALSE(Linha("importada com sucesso", TF_MultiCTe::kCorSucesso)) << Log();

    // A document the binding cannot read fails the pre-step the same way.
    Exec("DELETE FROM KORVA_FIS.MDE_CONSULTARETORNO");
    for (const auto& c : servico->CTes(int(Protocolo()))) servico->SetXmlCTe(c.Protocolo, "<nfeProc/>");
    Resolve();
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // beginning of the text. The reason in the middle is left open, and the key is looked for
    // separately.
    EXPECT_EQ(Erros()[0].rfind("Erro ao importar XML: ", 0), 0u) << Erros()[0];
    EXPECT_NE(Erros()[0].find(" - Chave de Acesso: " + chave), std::string::npos);
    EXPECT_TRUE(r.empty());

    // A broken document: the parser's reason, line and text, then the key.
    Exec("DELETE FROM KORVA_FIS.MDE_CONSULTARETORNO");
    for (const auto& c : servico->CTes(int(Protocolo())))
        servico->SetXmlCTe(c.Protocolo, "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\">\n<CTe>\n</cteProc>");
    Resolve();
    EXPECT_EQ(Erros()[0], "Erro ao importar XML: Opening and ending tag mismatch: CTe line 2 and cteProc\r\nLine: 3\r\n"
                          "</cteProc> - Chave de Acesso: " + chave);
    EXPECT_TRUE(r.empty());
}

}  // namespace
