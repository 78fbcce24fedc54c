// MDF-e issuing in the native manager: the TX2 text of a manifest with its
// towns, documents, vehicles, parties and payment (the same from the
// manager-server screen's builder), and against the local tax services the
// sending of the ticked manifests, the checks before it, the closing, the
// cancellation, the resolve and the mail to the documents' parties.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

#include "EdocTextos.h"
#include "edoc/AccessKey.h"
#include "FakeHttpServer.h"
#include "FusoDoProcesso.h"
#include "NFeEnvioFixture.h"
#include "Retransmissor.h"
#include "ServidorSmtp.h"
#include "billing/edoc/U_eDocCancelamento.h"
#include "billing/edoc/U_eDocNFeCancelamento.h"
#include "billing/edoc/U_eDocObservacao.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "edoc/AccessKey.h"
#include "edoc/Components.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "ImpressaoFixtures.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Programas.h"
#include "net/Http.h"
#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "support/OutraEstacao.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace fiscaltest {
namespace {

struct TMDFeTeste {
    int id = 21700;
    std::string situacao = "D";
    std::optional<double> peso = 2520;  // none: the weight was never filled in
    bool completo = true;   // seal, trailer, insurance, payment
    bool pedagio = false;   // a toll voucher
    bool ciot = false;      // a complete CIOT row
    int romaneio = 0;
    int numero = 0;   // 0: the id
    int empresa = 1;  // 2: the plant's branch under the same CNPJ base
    bool doisPagamentos = false;  // complete, with a second payment on term of one instalment
};

// The branch's CNPJ: the certificate's base, another establishment.
constexpr const char* kCnpjFilial = "12345678000276";

class MDFeNativoTest : public NFeNativoTest {
protected:
    void SetUp() override {
        NFeNativoTest::SetUp();
        Preparar(*f->spdMDFe);
        f->spdMDFe->TempoResposta = 60000;
        f->spdMDFe->DiretorioTemplates = FAT_TEMPLATES_DIR "/";
        erp.Script(
            "INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (21701, 'SAO PAULO', 'SP', 3550308);"
            "INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (21702, 'BELO HORIZONTE', 'MG', 3106200);"
            "INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (21703, 'CONTAGEM', 'MG', 3118601);"
            "UPDATE KORVA_VEN.ENTIDADE SET TIPO_ENTIDADE = 'J' WHERE ID_ENTIDADE = 21001");
    }

    // A closed manifest of the test company from SP to MG: a CT-e and an
    // NF-e unloaded in Belo Horizonte, an NF-e in Contagem, a driver, and
    // (complete) a seal, a trailer, an insurance with one endorsement and a
    // term payment with two instalments. Returns its key.
    std::string MDFe(const TMDFeTeste& m) {
        const std::string id = std::to_string(m.id);
        const std::string numero = std::to_string(m.numero ? m.numero : m.id);
        const std::string cnpj = m.empresa == 2 ? kCnpjFilial : edoc_test::kCnpjEmitente;
        const std::string chave = edoc_test::Chave("35", rtl::FormatDateTime("yymm", rtl::Now()), cnpj, "58", 1,
                                                   m.numero ? m.numero : m.id, 1, m.id);
        oraemu::Params p{{"AGORA", rtl::Now(), false}, {"PESO", m.peso ? rtl::Variant(*m.peso) : rtl::Variant::Null(), false}};
        erp.Exec("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO_MDFE, SITUACAO_FECHAMENTO, "
                 "MODELO_CODIGO_DOCUMENTO, SERIE, NUMERO_MDFE, FORMA_EMISSAO, DATA_EMISSAO, CHAVE_ACESSO, TIPO_AMBIENTE, "
                 "TIPO_EMITENTE, TIPO_TRANSPORTADOR, MODALIDADE_TRANSPORTE, PROCESSO_EMISSAO, PROCESSO_EMISSAO_VERSAO, "
                 "UF_CARREGAMENTO_INICIAL, UF_DESCARREGAMENTO_FINAL, EMITENTE_ID_ENTIDADE, EMITENTE_CNPJ, EMITENTE_IE, "
                 "EMITENTE_RAZAO_SOCIAL, EMITENTE_NOME_FANTASIA, EMITENTE_LOGRADOURO, EMITENTE_NUMERO, EMITENTE_BAIRRO, "
                 "EMITENTE_MUNICIPIO_CODIGO, EMITENTE_MUNICIPIO, EMITENTE_CEP, EMITENTE_UF, EMITENTE_UF_CODIGO_IBGE, "
                 "TOTAL_QUANTIDADE_CTE, TOTAL_QUANTIDADE_CT, TOTAL_QUANTIDADE_NFE, TOTAL_VALOR_MERCADORIA_TRANSP, "
                 "TOTAL_UNIDADE_MEDIDA_CARGA, TOTAL_PESO_BRUTO_CARGA, TIPO_CARGA, PRODUTO_PREDOMINANTE, CEP_INICIAL, "
                 "CEP_FINAL, RNTRC, VEICULO1_CODIGO, VEICULO1_PLACA, VEICULO1_TARA, VEICULO1_CAPACIDADE_KG, "
                 "VEICULO1_TIPO_RODADO, VEICULO1_TIPO_CARROCERIA, VEICULO1_UF, VEICULO1_OUTRO_PROPRIETARIO, "
                 "VEICULO2_CODIGO, VEICULO2_PLACA, VEICULO2_TARA, VEICULO2_CAPACIDADE_KG, VEICULO2_TIPO_CARROCERIA, VEICULO2_UF) "
                 "VALUES (" +
                     id + ", " + std::to_string(m.empresa) + ", " +
                     (m.romaneio ? std::to_string(m.romaneio) : std::string("NULL")) + ", '" + m.situacao +
                     "', 'F', '58', 1, " + numero + ", 1, :AGORA, '" + chave +
                     "', 2, 2, 'ETC', 1, 0, '3.00', 'SP', 'MG', 21001, '" + cnpj +
                     "', '123456789012', 'FRIGORIFICO MODELO LTDA', 'FRIGOMODELO', 'RODOVIA SP 300', 'KM 12', "
                     "'DISTRITO INDUSTRIAL', '3550308', 'SAO PAULO', '01001-000', 'SP', '35', 1, 0, 2, 15000, '01', "
                     ":PESO, 3, 'CARNE BOVINA RESFRIADA', '01001-000', '30130-001', '12345678', 'CAV01', 'ABC1D23', "
                     "8500, 25000, '03', '02', 'SP', 0, " +
                     (m.completo ? std::string("'REB01', 'XYZ9K87', 6000, 30000, '02', 'SP'") : "NULL, NULL, NULL, NULL, NULL, NULL") +
                     ")",
                 p);
        auto doc = [&](int n, int tipo, int cidade, const std::string& chaveDoc) {
            erp.Exec("INSERT INTO KORVA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, "
                     "MUNICIPIO_DESCARREGAMENTO_ID, CHAVE_ACESSO, DESTINATARIO_ID_ENTIDADE) VALUES (" +
                     std::to_string(m.id * 10 + n) + ", " + id + ", " + std::to_string(tipo) + ", " +
                     std::to_string(cidade) + ", '" + chaveDoc + "', 21002)");
        };
        doc(1, 3, 21702, edoc_test::ChaveNFe(edoc_test::TNFeTexto{.numero = m.id}));
        doc(2, 1, 21702, edoc_test::ChaveCTe(false));
        doc(3, 3, 21703, edoc_test::ChaveNFe(edoc_test::TNFeTexto{.numero = m.id + 1}));
        erp.Exec("INSERT INTO KORVA_FIS.MDFE_LOCAL_CARREGAMENTO (ID_MDFE_LOCAL_CARREGAMENTO, ID_MDFE, "
                 "MUNICIPIO_CARREGAMENTO_ID) VALUES (" + id + ", " + id + ", 21701)");
        erp.Exec("INSERT INTO KORVA_FIS.MDFE_UF_PERCURSO (ID_MDFE_UF_PERCURSO, ID_MDFE, UF) VALUES (" + id + ", " + id +
                 ", 'RJ')");
        erp.Exec("INSERT INTO KORVA_FIS.MDFE_MOTORISTA (ID_MDFE_MOTORISTA, ID_MDFE, NOME, CPF) VALUES (" + id + ", " + id +
                 ", 'JOSE DA SILVA', '987.654.321-00')");
        if (m.completo) {
            erp.Exec("INSERT INTO KORVA_FIS.MDFE_LACRE (ID_MDFE_LACRE, ID_MDFE, NUMERO_LACRE) VALUES (" + id + ", " + id +
                     ", 'LAC0001')");
            erp.Exec("INSERT INTO KORVA_FIS.MDFE_SEGURO (ID_MDFE_SEGURO, ID_MDFE, RESPONSAVEL_SEGURO, CNPJ_RESPONSAVEL, "
                     "NOME_SEGURADORA, CNPJ_SEGURADORA, NUMERO_APOLICE) VALUES (" + id + ", " + id + ", 4, '" +
                     edoc_test::kCnpjEmitente + "', 'SEGURADORA NACIONAL SA', '61198164000160', 'APOL778899')");
            erp.Exec("INSERT INTO KORVA_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, NUMERO_AVERBACAO) VALUES (" +
                     id + ", " + id + ", 'AVER0001')");
            erp.Exec("INSERT INTO KORVA_FIS.MDFE_PAGAMENTO_FRETE (ID_MDFE_PAGAMENTO_FRETE, ID_MDFE, "
                     "ID_RESPONSAVEL_PAGAMENTO, TIPO_PAGAMENTO, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CHAVE_PIX, "
                     "VALOR_CONTRATO, VALOR_ADIANTAMENTO) VALUES (" + id + ", " + id +
                     ", 21001, 1, 1, '1234', '5', 'pix@rapido.com.br', 1000, 0)");
            erp.Exec("INSERT INTO KORVA_FIS.MDFE_COMPONENTES_PAG_FRETE (ID_MDFE_COMPONENTES_PAG_FRETE, "
                     "ID_MDFE_PAGAMENTO_FRETE, TIPO_COMPONENTE, VALOR_COMPONENTE) VALUES (" + id + ", " + id + ", '04', 1000)");
            // Entered out of order: the instalments go by due date.
            erp.Exec("INSERT INTO KORVA_FIS.MDFE_PAGAMENTO_PRAZO (ID_MDFE_PAGAMENTO_PRAZO, ID_MDFE_PAGAMENTO_FRETE, "
                     "DATA_VENCIMENTO, VALOR_CONTRATO) VALUES (" + std::to_string(m.id * 10 + 1) + ", " + id +
                     ", TRUNC(SYSDATE) + 60, 600)");
            erp.Exec("INSERT INTO KORVA_FIS.MDFE_PAGAMENTO_PRAZO (ID_MDFE_PAGAMENTO_PRAZO, ID_MDFE_PAGAMENTO_FRETE, "
                     "DATA_VENCIMENTO, VALOR_CONTRATO) VALUES (" + std::to_string(m.id * 10 + 2) + ", " + id +
                     ", TRUNC(SYSDATE) + 30, 400)");
        }
        if (m.completo && m.doisPagamentos) {
            // Its instalment falls due before the first payment's.
            const std::string p2 = std::to_string(m.id * 10 + 5);
            erp.Exec("INSERT INTO KORVA_FIS.MDFE_PAGAMENTO_FRETE (ID_MDFE_PAGAMENTO_FRETE, ID_MDFE, "
                     "ID_RESPONSAVEL_PAGAMENTO, TIPO_PAGAMENTO, CODIGO_BANCO, AGENCIA, VALOR_CONTRATO, "
                     "VALOR_ADIANTAMENTO) VALUES (" + p2 + ", " + id + ", 21001, 1, 237, '0451', 200, 0)");
            erp.Exec("INSERT INTO KORVA_FIS.MDFE_COMPONENTES_PAG_FRETE (ID_MDFE_COMPONENTES_PAG_FRETE, "
                     "ID_MDFE_PAGAMENTO_FRETE, TIPO_COMPONENTE, VALOR_COMPONENTE) VALUES (" + p2 + ", " + p2 + ", '01', 200)");
            erp.Exec("INSERT INTO KORVA_FIS.MDFE_PAGAMENTO_PRAZO (ID_MDFE_PAGAMENTO_PRAZO, ID_MDFE_PAGAMENTO_FRETE, "
                     "DATA_VENCIMENTO, VALOR_CONTRATO) VALUES (" + p2 + ", " + p2 + ", TRUNC(SYSDATE) + 10, 200)");
        }
        erp.Exec("INSERT INTO KORVA_FIS.MDFE_CONTRATANTE (ID_MDFE_CONTRATANTE, ID_MDFE, CNPJ, NOME) VALUES (" + id + ", " +
                 id + ", '98765432000198', 'SUPERMERCADOS BH LTDA')");
        if (m.pedagio)
            erp.Exec("INSERT INTO KORVA_FIS.MDFE_VALE_PEDAGIO (ID_MDFE_VALE_PEDAGIO, ID_MDFE, CNPJ_FORNECEDOR, "
                     "CNPJ_PAGADOR, NUMERO_COMPRA, VALOR) VALUES (" + id + ", " + id + ", '33444555000166', '" +
                     edoc_test::kCnpjEmitente + "', '123456', 85.5)");
        if (m.ciot)
            erp.Exec("INSERT INTO KORVA_FIS.MDFE_CIOT (ID_MDFE_CIOT, ID_MDFE, REGISTRO_CIOT, CNPJ_RESPONSAVEL_CIOT) VALUES (" + id + ", " + id +
                     ", '123456789', '11222333000181')");
        // A CIOT without its CNPJ is never written.
        erp.Exec("INSERT INTO KORVA_FIS.MDFE_CIOT (ID_MDFE_CIOT, ID_MDFE, REGISTRO_CIOT) VALUES (" + std::to_string(m.id * 10) +
                 ", " + id + ", '999')");
        U_KORVA::InsereClausulaIn(16, double(m.id));
        return chave;
    }

    std::string Mdfe(int id, const std::string& coluna) {
        return Valor("SELECT " + coluna + " FROM KORVA_FIS.MDFE WHERE ID_MDFE = " + std::to_string(id));
    }

    std::vector<std::string> TX2(TF_eDoc_Base& tela, int id, double lote = 7) {
        TMDFe mdfe;
        mdfe.id_mdfe = id;
        tela.montarTX2MDFe(mdfe, lote);
        return Linhas(*mdfe.MDFe);
    }

    // The contingency mode chosen, with its reason.
    void EmContingencia(TF_eDoc_Nativo& t) {
        erp.Ui().AnswerAlways("Deseja realmente mudar o Modo", vcl::mrYes);
        ASSERT_TRUE(erp.Ui().Select(t.comboModo, "Contingência"));
        t.ComboBoxMotivoContingencia->Items.Add("Sefaz sem comunicacao ha mais de uma hora");
        t.ComboBoxMotivoContingencia->SetItemIndex(t.ComboBoxMotivoContingencia->Items.Count() - 1);
    }
    // Runs the manager on its MDF-e tab; `acoes` acts on the screen.
    // The manifest reached the tax service, which authorised it, but its
    // answer was never recorded: it waits in processing.
    static void EnviadoSemResposta(TF_eDoc_Nativo& t, int id) {
        TMDFe mdfe;
        mdfe.id_mdfe = id;
        t.montarTX2MDFe(mdfe, 1);
        t.spdMDFe->EnviarMDFeSincrono(
            t.spdMDFe->AssinarMDFe(t.spdMDFe->ConverterTx2ParaXml("Formato=tx2\r\n" + mdfe.MDFe->Text())));
        t.setarSituacaoMDFeProcessamento(id);
    }

    void NoMDFe(const std::function<void(TF_eDoc_Nativo&)>& acoes) {
        bool mostrou = false;
        erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& t) {
            mostrou = true;
            acoes(t);
            erp.Ui().CloseForm(&t);
        });
        f->gerenciarMDFe();
        EXPECT_TRUE(mostrou);
    }
};

// A TX2 line with its field name in upper case, as the queries' aliases come.
std::string Campo(const std::string& linha) {
    const size_t igual = linha.find('=');
    if (igual == std::string::npos || linha.substr(0, igual).find('_') == std::string::npos) return linha;
    return rtl::UpperCase(linha.substr(0, igual)) + linha.substr(igual);
}

std::vector<std::string> Campos(std::vector<std::string> l) {
    for (std::string& s : l) s = Campo(s);
    return l;
}

// The lines from `de` up to `ate` (inclusive), the first time they appear.
std::vector<std::string> Trecho(const std::vector<std::string>& l, const std::string& de, const std::string& ate) {
    auto i = std::find(l.begin(), l.end(), Campo(de));
    auto j = std::find(i, l.end(), Campo(ate));
    return i == l.end() || j == l.end() ? std::vector<std::string>{} : std::vector<std::string>(i, j + 1);
}

bool Tem(const std::vector<std::string>& l, const std::string& linha) {
    return std::find(l.begin(), l.end(), Campo(linha)) != l.end();
}

TEST_F(MDFeNativoTest, TheTextHoldsItsGroupsInOrderTheTownsWithTheirDocumentsAndTheSameFromTheServerScreen) {
    const std::string chave = MDFe({});
    const std::vector<std::string> l = TX2(*f, 21700);
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 5),
              Campos({"incluirenviMDFe", "idLote=7", "versao=3.00", "versao_2=3.00", "id_3=MDFe" + chave}));
    rtl::TStringList guardado;
    guardado.SetText(Mdfe(21700, "ARQUIVO_TX2"));
    EXPECT_EQ(Linhas(guardado), l);
    EXPECT_TRUE(Tem(l, "cMDF_11=00021700"));
    EXPECT_TRUE(Tem(l, "tpTransp_20=1"));
    EXPECT_TRUE(Tem(l, "qCarga_75=2520.0001"));
    EXPECT_TRUE(Tem(l, "qCTe_69=1"));
    EXPECT_FALSE(Tem(l, "qCT_70=0"));
    EXPECT_TRUE(Tem(l, "CEP_37=01001000"));
    const std::string dhEmi = *std::find_if(l.begin(), l.end(), [](const std::string& s) { return s.rfind("DHEMI_14=", 0) == 0; });
    ASSERT_NE(dhEmi, "");
    EXPECT_EQ(dhEmi.size(), std::string("DHEMI_14=2026-01-01T00:00:00-03:00").size()) << dhEmi;
    EXPECT_EQ(dhEmi[19], 'T');

    // Belo Horizonte holds its CT-e before its NF-e; Contagem only its NF-e.
    EXPECT_EQ(Trecho(l, "cMunDescarga_46=3106200", "salvarinfMunDescarga"),
              Campos({"cMunDescarga_46=3106200", "xMunDescarga_47=BELO HORIZONTE", "incluirinfCTe",
                                        "chCTe_49=" + edoc_test::ChaveCTe(false), "salvarinfCTe", "incluirinfNFe",
                                        "chNFe_58=" + edoc_test::ChaveNFe(edoc_test::TNFeTexto{.numero = 21700}),
                                        "salvarinfNFe", "salvarinfMunDescarga"}));
    EXPECT_EQ(Trecho(l, "cMunDescarga_46=3118601", "salvarinfMunDescarga"),
              Campos({"cMunDescarga_46=3118601", "xMunDescarga_47=CONTAGEM", "incluirinfNFe",
                                        "chNFe_58=" + edoc_test::ChaveNFe(edoc_test::TNFeTexto{.numero = 21701}),
                                        "salvarinfNFe", "salvarinfMunDescarga"}));
    // The groups in their order; no toll voucher and no complete CIOT: the contractor is written.
    std::vector<size_t> posicoes;
    for (const char* g : {"incluirinfMunCarrega", "incluirinfPercurso", "incluirinfMunDescarga", "incluirlacres",
                          "incluirRodo", "incluircondutor", "incluirveicReboque", "INCLUIRINFCONTRATANTE", "incluirseg",
                          "INCLUIRNAVER", "incluirinfPag", "incluirComp", "incluirinfPrazo"}) {
        auto i = std::find(l.begin(), l.end(), g);
        ASSERT_NE(i, l.end()) << g;
        posicoes.push_back(size_t(i - l.begin()));
    }
    EXPECT_TRUE(std::is_sorted(posicoes.begin(), posicoes.end()));
    EXPECT_FALSE(Tem(l, "INCLUIRINFCIOT"));
    EXPECT_TRUE(Tem(l, "respSeg_153=1"));
    EXPECT_TRUE(Tem(l, "CPF_rodo_14=98765432100"));
    // Before the 2021 note: the bank, not the PIX key; instalments by due date.
    EXPECT_TRUE(Tem(l, "codBanco_191=001"));
    EXPECT_FALSE(Tem(l, "PIX_215=pix@rapido.com.br"));
    EXPECT_EQ(Trecho(l, "incluirinfPrazo", "salvarinfPrazo"),
              Campos({"incluirinfPrazo", "nParcela_197=001",
                                        "dVenc_198=" + rtl::FormatDateTime("yyyy-mm-dd", rtl::Date() + 30),
                                        "vParcela_199=400.00", "salvarinfPrazo"}));
    EXPECT_TRUE(Tem(l, "nParcela_197=002"));

    // The manager-server screen builds the very same text.
    auto* servidor = new TF_eDoc(nullptr);
    EXPECT_EQ(TX2(*servidor, 21700), l);
    servidor->Free();
}

// An NF-e of the load printed on security paper (FS-DA) goes with its
// second bar code, which names the recipient in Minas Gerais, not the issuer.
TEST_F(MDFeNativoTest, AnFSDAInvoiceCarriesTheRecipientsContingencyCode) {
    const std::string chaveNota = Nota({.id = 21000, .formaEmissao = 5});
    MDFe({.id = 21720});
    erp.Exec("UPDATE KORVA_FIS.MDFE_DOCUMENTO SET ID_NOTA_FISCAL = 21000 WHERE ID_MDFE_DOCUMENTO = 217201");
    const std::string dia = Valor("SELECT TO_CHAR(DATA_EMISSAO, 'DD') FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 21000");
    // MG, FS-DA, the recipient's CNPJ, 2.000,00, ICMS charged, no ST.
    const std::string codigo = "315987654320001980000000020000012" + dia;
    const std::vector<std::string> l = TX2(*f, 21720);
    EXPECT_EQ(Trecho(l, "cMunDescarga_46=3106200", "salvarinfMunDescarga"),
              Campos({"cMunDescarga_46=3106200", "xMunDescarga_47=BELO HORIZONTE", "incluirinfCTe",
                      "chCTe_49=" + edoc_test::ChaveCTe(false), "salvarinfCTe", "incluirinfNFe", "chNFe_58=" + chaveNota,
                      "SegCodBarra_59=" + codigo + std::to_string(edoc::DigitoChave(codigo)), "salvarinfNFe",
                      "salvarinfMunDescarga"}));
    // Contagem's invoice, issued normally, has none.
    EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string& s) { return s.rfind(Campo("SegCodBarra_59="), 0) == 0; }), 1);
}

// A load paid in two payments: each payment's components and instalments go
// with it, the instalments numbered again from 001, and the manifest passes
// the schema, which wants at least one component in every payment.
TEST_F(MDFeNativoTest, EachFreightPaymentCarriesItsOwnComponentsAndInstalments) {
    MDFe({.id = 21705, .doisPagamentos = true});
    const std::vector<std::string> l = TX2(*f, 21705);
    std::vector<std::string> pagamentos;
    for (auto i = std::find(l.begin(), l.end(), "incluirinfPag"); i != l.end(); ++i)
        for (const char* c : {"incluir", "salvar", "VCONTRATO_189=", "TPCOMP_194=", "VCOMP_195=", "NPARCELA_197=",
                              "DVENC_198=", "VPARCELA_199="})
            if (i->rfind(c, 0) == 0) pagamentos.push_back(*i);
    const auto dia = [](int d) { return rtl::FormatDateTime("yyyy-mm-dd", rtl::Date() + d); };
    EXPECT_EQ(pagamentos,
              Campos({"incluirinfPag", "vContrato_189=1000.00", "salvarinfPag",
                      "incluirComp", "tpComp_194=04", "vComp_195=1000.00", "salvarComp",
                      "incluirinfPrazo", "nParcela_197=001", "dVenc_198=" + dia(30), "vParcela_199=400.00", "salvarinfPrazo",
                      "incluirinfPrazo", "nParcela_197=002", "dVenc_198=" + dia(60), "vParcela_199=600.00", "salvarinfPrazo",
                      "incluirinfPag", "vContrato_189=200.00", "salvarinfPag",
                      "incluirComp", "tpComp_194=01", "vComp_195=200.00", "salvarComp",
                      "incluirinfPrazo", "nParcela_197=001", "dVenc_198=" + dia(10), "vParcela_199=200.00", "salvarinfPrazo"}));

    std::string xml;
    try {
        xml = f->spdMDFe->AssinarMDFe(f->spdMDFe->ConverterTx2ParaXml("Formato=tx2\r\n" + edoc_test::Texto(l)));
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    const std::string pag = "//m:infModal/m:rodo/m:infANTT/m:infPag";
    EXPECT_EQ(edoc_test::Valores(xml, pag + "/m:vContrato"), (std::vector<std::string>{"1000.00", "200.00"}));
    EXPECT_EQ(edoc_test::Valores(xml, pag + "[1]/m:Comp/m:vComp"), std::vector<std::string>{"1000.00"});
    EXPECT_EQ(edoc_test::Valores(xml, pag + "[1]/m:infPrazo/m:nParcela"), (std::vector<std::string>{"001", "002"}));
    EXPECT_EQ(edoc_test::Valores(xml, pag + "[2]/m:Comp/m:tpComp"), std::vector<std::string>{"01"});
    EXPECT_EQ(edoc_test::Valores(xml, pag + "[2]/m:infPrazo/m:nParcela"), std::vector<std::string>{"001"});
    EXPECT_EQ(edoc_test::Valores(xml, pag + "[2]/m:infPrazo/m:vParcela"), std::vector<std::string>{"200.00"});
}

TEST_F(MDFeNativoTest, TollVoucherCiotPixAndWeightCasesOfTheText) {
    MDFe({.id = 21710, .peso = 0, .pedagio = true});
    MDFe({.id = 21720, .peso = 1000, .completo = true, .ciot = true});
    // The 2021 note in force for the manifests: the PIX key replaces the bank fields.
    erp.Exec("INSERT INTO KORVA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_TECNICO, MODELO_DOCUMENTO, VERSAO, AMBIENTE, "
             "DATA_VIGENCIA) VALUES ('2021.001', '58', 1.01, 'H', TO_DATE('01/06/2021', 'DD/MM/YYYY'))");
    const std::vector<std::string> pedagio = TX2(*f, 21710);
    EXPECT_TRUE(Tem(pedagio, "qCarga_75=0.0001"));
    EXPECT_TRUE(Tem(pedagio, "incluirdisp"));
    EXPECT_FALSE(Tem(pedagio, "INCLUIRINFCONTRATANTE")) << "a toll voucher drops the contractor";
    const std::vector<std::string> ciot = TX2(*f, 21720);
    EXPECT_TRUE(Tem(ciot, "qCarga_75=1000.0001"));
    EXPECT_EQ(Trecho(ciot, "INCLUIRINFCIOT", "SALVARINFCIOT"),
              Campos({"INCLUIRINFCIOT", "CIOT_rodo_3=000123456789", "CNPJ_rodo_161=11222333000181",
                                        "SALVARINFCIOT"}));
    EXPECT_FALSE(Tem(ciot, "INCLUIRINFCONTRATANTE")) << "a complete CIOT drops the contractor";
    EXPECT_TRUE(Tem(ciot, "PIX_215=pix@rapido.com.br"));
    EXPECT_FALSE(Tem(ciot, "codBanco_191=001"));
    // A weight never filled in is not sent as 0.0001 kg: the line is left out.
    MDFe({.id = 21715, .peso = std::nullopt});
    const std::vector<std::string> semPeso = TX2(*f, 21715);
    EXPECT_TRUE(std::none_of(semPeso.begin(), semPeso.end(),
                             [](const std::string& l) { return l.rfind(Campo("qCarga_75="), 0) == 0; }))
        << ::testing::PrintToString(semPeso);
    EXPECT_TRUE(Tem(semPeso, "cUnid_74=01"));

    // No key: the batch stops before anything is stored.
    erp.Exec("UPDATE KORVA_FIS.MDFE SET CHAVE_ACESSO = NULL, ARQUIVO_TX2 = NULL WHERE ID_MDFE = 21710");
    TMDFe sem;
    sem.id_mdfe = 21710;
    EXPECT_THROW(
        {
            try {
                f->montarTX2MDFe(sem, 1);
            } catch (const rtl::Exception& e) {
                EXPECT_STREQ(e.what(), "Atenção! A Chave de acesso não foi gerada corretamente!");
                throw;
            }
        },
        rtl::Exception);
    EXPECT_EQ(Mdfe(21710, "ARQUIVO_TX2"), "");
}

TEST_F(MDFeNativoTest, SendAuthorisesTheTickedManifestsUnderOneBatchThenClosingAndCancelling) {
    MDFe({.id = 21730});
    MDFe({.id = 21731});
    edoc_test::TServidorSmtp::TOpcoes opcoes;
    edoc_test::TServidorSmtp smtp(opcoes);
    CorreioNoServidor(smtp);
    f->spdMDFe->AutoridadesSmtp = edoc_test::Certificados().autoridadePem;
    // The recipient reached by two documents gets one mail; the issuer has an address too.
    erp.Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
             "(21731, 21002, 'compras@cliente.com.br', 'FA')");
    erp.Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
             "(21732, 21001, 'trafego@rapido.com.br', 'FA')");
    erp.Ui().AnswerAlways("Deseja realmente Encerrar esta(s) MDFe(s)?", vcl::mrYes);
    erp.Ui().AnswerAlways("Deseja realmente Cancelar esta(s) MDFe(s)?", vcl::mrYes);
    erp.Ui().OnModal<TF_eDocNFeCancelamento>("TF_eDocNFeCancelamento", [&](TF_eDocNFeCancelamento& d) {
        erp.Ui().Type(d.MemoJustificativaCancelamento, "Carga transferida para outro veiculo");
        erp.Ui().Click(d.B_OK);
    });
    NoMDFe([&](TF_eDoc_Nativo& t) {
        EXPECT_EQ(t.LblDanfeDacte->Caption(), "DAMDFE");
        EXPECT_TRUE(t.btnEncerra->Visible());
        EXPECT_FALSE(t.btnInserirCondutor->Visible());
        EXPECT_EQ(t.comboModo->Text(), "Normal");
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        const std::string log = Log(t);
        EXPECT_NE(log.find("Montando lote de envio MDFe..."), std::string::npos);
        EXPECT_NE(log.find("MDFe 21730 adicionado ao lote."), std::string::npos) << log;
        EXPECT_NE(log.find("MDFe 21731 adicionado ao lote."), std::string::npos) << log;
        for (int id : {21730, 21731}) {
            EXPECT_EQ(Mdfe(id, "SITUACAO_MDFE"), "A") << log;
            EXPECT_FALSE(Mdfe(id, "NUMERO_PROTOCOLO").empty());
            EXPECT_NE(Mdfe(id, "ARQUIVO_MDFE").find("<mdfeProc"), std::string::npos);
            EXPECT_EQ(Mdfe(id, "USUARIO_TRANSMISSAO"), Valor("SELECT TRIM(USER) FROM DUAL"));
        }
        // One batch number for both.
        EXPECT_NE(Mdfe(21730, "ARQUIVO_TX2").find("idLote="), std::string::npos);
        EXPECT_EQ(Mdfe(21730, "SUBSTR(ARQUIVO_TX2, 1, INSTR(ARQUIVO_TX2, 'versao=') - 1)"),
                  Mdfe(21731, "SUBSTR(ARQUIVO_TX2, 1, INSTR(ARQUIVO_TX2, 'versao=') - 1)"));
        // Each authorised manifest goes quietly to each distinct address, with its XML and DAMDFE.
        const auto mensagens = smtp.Mensagens();
        ASSERT_EQ(mensagens.size(), 4u) << log;
        EXPECT_NE(mensagens[0].dados.find(".pdf"), std::string::npos);

        // A second send is refused: they are no longer in typing.
        erp.Ui().ClearLog();
        erp.Ui().Click(t.btnEnvia);
        EXPECT_EQ(erp.Ui().Texts(),
                  std::vector<std::string>{"Atenção! Somente é permitido enviar MDFe em Digitação!\rUtilize o botão "
                                           "resolver caso tenha MDFe em Processamento."});

        // Closing 21730 alone, at the issuer's town, today.
        t.Q_MDFe->First();
        for (; !t.Q_MDFe->Eof(); t.Q_MDFe->Next()) {
            t.Q_MDFe->Edit();
            t.Q_MDFe->FieldByName("SEL").SetAsInteger(t.Q_MDFe->FieldByName("ID_MDFE").AsInteger() == 21730 ? 1 : 0);
            t.Q_MDFe->Post();
        }
        ASSERT_TRUE(erp.Ui().Click(t.btnEncerra));
        EXPECT_EQ(Mdfe(21730, "SITUACAO_MDFE"), "E") << Log(t);
        EXPECT_FALSE(Mdfe(21730, "NUMERO_PROTOCOLO_ENCERRAMENTO").empty());
        EXPECT_EQ(Mdfe(21731, "SITUACAO_MDFE"), "A");

        // Cancelling both: the closed one is refused by its own warning, the other is cancelled.
        erp.Ui().ClearLog();
        erp.Ui().Click(t.b_SelecionarTodos);
        ASSERT_TRUE(erp.Ui().Click(t.btnCancela));
        EXPECT_EQ(erp.Ui().Texts(),
                  (std::vector<std::string>{"Deseja realmente Cancelar esta(s) MDFe(s)?",
                                            "Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!"}));
        EXPECT_EQ(Mdfe(21730, "SITUACAO_MDFE"), "E");
        EXPECT_EQ(Mdfe(21731, "SITUACAO_MDFE"), "C") << Log(t);
        EXPECT_EQ(Mdfe(21731, "JUSTIFICATIVA_CANCELAMENTO"), "Carga transferida para outro veiculo");
        EXPECT_FALSE(Mdfe(21731, "NUMERO_PROTOCOLO_CANCELAMENTO").empty());
        // The event took the offset of the company's state.
        EXPECT_EQ(t.Q_CancelamentoMDFe->FieldByName("FUSO").AsString(), "-03:00");
    });
}

// An address is one mail however many rows hold it: the recipient's two
// contacts and the issuer share it; the issuer's own address is the other.
TEST_F(MDFeNativoTest, EachAddressOfTheManifestsPartiesIsMailedOnceHoweverManyRowsHoldIt) {
    MDFe({.id = 21733});
    edoc_test::TServidorSmtp::TOpcoes opcoes;
    edoc_test::TServidorSmtp smtp(opcoes);
    CorreioNoServidor(smtp);
    f->spdMDFe->AutoridadesSmtp = edoc_test::Certificados().autoridadePem;
    for (const char* linha : {"21733, 21002, 'compras@cliente.com.br', 'FA', 1", "21734, 21002, 'compras@cliente.com.br', 'FA', 2",
                              "21735, 21001, 'compras@cliente.com.br', 'FA', NULL", "21736, 21001, 'trafego@rapido.com.br', 'FA', NULL"})
        erp.Exec(std::string("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL, "
                             "ID_CLIENTE_MAIL) VALUES (") + linha + ")");
    NoMDFe([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Mdfe(21733, "SITUACAO_MDFE"), "A") << Log(t);
        std::vector<std::string> para;
        for (const auto& m : smtp.Mensagens()) para.insert(para.end(), m.destinatarios.begin(), m.destinatarios.end());
        std::sort(para.begin(), para.end());
        EXPECT_EQ(para, (std::vector<std::string>{"compras@cliente.com.br", "trafego@rapido.com.br"})) << Log(t);
    });
}

// A manifest ticked but hidden by the grid's filter is left out of every
// action, as the other tabs leave out their hidden rows: closing is an event
// at the tax service that cannot be undone.
TEST_F(MDFeNativoTest, AManifestHiddenByTheGridsFilterIsNeitherSentNorClosed) {
    MDFe({.id = 21735});
    MDFe({.id = 21736});
    erp.Ui().AnswerAlways("Deseja realmente Encerrar esta(s) MDFe(s)?", vcl::mrYes);
    NoMDFe([&](TF_eDoc_Nativo& t) {
        vcl::TcxGridDBTableView* v = t.cxGridDBTVMDFe;
        v->DataController.Filter.Root.AddItem(v->GetColumnByFieldName("ID_MDFE"), vcl::foNotEqual, int64_t(21736));
        v->DataController.Filter.SetActive(true);
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        EXPECT_EQ(Mdfe(21735, "SITUACAO_MDFE"), "A") << Log(t);
        EXPECT_EQ(Mdfe(21736, "SITUACAO_MDFE"), "D");
        // Both still ticked; the one in typing is hidden, so the close neither
        // refuses for it nor reaches it.
        erp.Ui().ClearLog();
        erp.Ui().Click(t.b_SelecionarTodos);
        ASSERT_TRUE(erp.Ui().Click(t.btnEncerra));
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Deseja realmente Encerrar esta(s) MDFe(s)?"});
        EXPECT_EQ(Mdfe(21735, "SITUACAO_MDFE"), "E") << Log(t);
        EXPECT_EQ(Mdfe(21736, "SITUACAO_MDFE"), "D");
    });
}

TEST_F(MDFeNativoTest, ChecksBeforeSendingAndResolveOfAManifestThePeerAuthorised) {
    const std::vector<std::string> chaves = Romaneio({Numero(21000)});
    MDFe({.id = 21740, .romaneio = 21100});
    NoMDFe([&](TF_eDoc_Nativo& t) {
        // The load's invoice is still in typing: nothing is sent.
        erp.Ui().ClearLog();
        erp.Ui().Click(t.btnEnvia);
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Atenção! Não foi possível transmitir MDFe: Documento 21740\r"
                                                             "Possui nota(s) em que a situação não está Autorizada, "
                                                             "Cancelada ou Contingência."});
        EXPECT_EQ(Mdfe(21740, "SITUACAO_MDFE"), "D");
        // In contingency typing it no longer blocks; the reason does.
        erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 2 WHERE ID_NOTA_FISCAL = 21000");
        erp.Ui().AnswerAlways("Deseja realmente mudar o Modo", vcl::mrYes);
        ASSERT_TRUE(erp.Ui().Select(t.comboModo, "Contingência"));
        EXPECT_EQ(t.spdMDFe->ModoOperacao, edoc::moContingencia);
        EXPECT_TRUE(t.GroupBoxMotivoContingencia->Visible());
        t.ComboBoxMotivoContingencia->SetItemIndex(-1);
        erp.Ui().ClearLog();
        erp.Ui().Click(t.btnEnvia);
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Atenção! Informe o motivo da Contingência para prosseguir! "});
        // Resolve only in normal mode.
        erp.Ui().ClearLog();
        erp.Ui().Click(t.btnResolve);
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Atenção! Somente é possível utilizar o Resolve no modo Normal!"});
        t.comboModo->SetItemIndex(0);
        // Nothing ticked: the selection warning.
        erp.Ui().Click(t.b_DesmarcarTodos);
        erp.Ui().ClearLog();
        erp.Ui().Click(t.btnEnvia);
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Atenção! Selecione um MDFe para prosseguir! "});
        erp.Ui().Click(t.b_SelecionarTodos);

        // The observations of the manifest in typing go into its complementary information.
        int dialogos = 0;
        const std::string corpo =
            Valor("SELECT NVL(OBSERVACOES_CORPO, '-') FROM KORVA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = 21000");
        erp.Ui().OnModal<TF_eDocObservacao>("TF_eDocObservacao", [&](TF_eDocObservacao& o) {
            ++dialogos;
            erp.Ui().Type(o.DBMemo1, "CARGA REFRIGERADA A 0 GRAUS");
            erp.Ui().Click(o.B_Grava);
        });
        ASSERT_TRUE(erp.Ui().Click(t.btnObservacaoMDFe));
        EXPECT_EQ(dialogos, 1);
        EXPECT_EQ(Mdfe(21740, "INFORMACAO_COMPLEMENTAR"), "CARGA REFRIGERADA A 0 GRAUS");
        // The load's invoices keep their own observations.
        EXPECT_EQ(Valor("SELECT NVL(OBSERVACOES_CORPO, '-') FROM KORVA_MAT.NOTA_SAIDA WHERE ID_NOTA_FISCAL = 21000"), corpo);

        // Authorised at the peer while the manager waits: resolve books it.
        TMDFe mdfe;
        mdfe.id_mdfe = 21740;
        t.montarTX2MDFe(mdfe, 1);
        const std::string texto = "Formato=tx2\r\n" + mdfe.MDFe->Text();
        t.spdMDFe->EnviarMDFeSincrono(t.spdMDFe->AssinarMDFe(t.spdMDFe->ConverterTx2ParaXml(texto)));
        t.setarSituacaoMDFeProcessamento(21740);
        ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
        EXPECT_EQ(Mdfe(21740, "SITUACAO_MDFE"), "A") << Log(t);
        EXPECT_NE(Log(t).find("Consultando MDFe ..."), std::string::npos);
        // Its authorised document, with the protocol the query found, for the
        // DAMDFE and the parties' mail.
        const std::string xml = Mdfe(21740, "ARQUIVO_MDFE");
        EXPECT_NE(xml.find("<mdfeProc"), std::string::npos) << xml.substr(0, 300);
        EXPECT_NE(xml.find("<nProt>" + Mdfe(21740, "NUMERO_PROTOCOLO") + "</nProt>"), std::string::npos);
        EXPECT_TRUE(Tem(Linhas([&] {
                            rtl::TStringList x;
                            x.SetText(Mdfe(21740, "ARQUIVO_TX2"));
                            return x;
                        }()),
                        "infCpl_80=CARGA REFRIGERADA A 0 GRAUS"));
        // Observations only in typing.
        erp.Ui().ClearLog();
        erp.Ui().Click(t.btnObservacaoMDFe);
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Somente é permitido alterar observações de MDFe em digitaçao!"});
        EXPECT_EQ(dialogos, 1);
    });
}

// The manifest tab of a loading list: without manifests it shows its
// buttons and loads nothing; with them it takes the company's reasons as
// they are now, the manifest's modes and its print label at its place.
TEST_F(MDFeNativoTest, TheListsManifestTabLoadsItsReasonsAndModesOnlyWithManifests) {
    Romaneio({Numero(21000)});
    MDFe({.id = 21745, .romaneio = 21100});
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(t.TabSheetMDFe->TabVisible());
        erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET EDOC_MOTIVOS_CONTINGENCIA = 'Sefaz fora;Sem internet'");
        erp.Exec("UPDATE KORVA_FIS.MDFE SET SITUACAO_FECHAMENTO = 'A' WHERE ID_MDFE = 21745");
        const std::string modosNFe = t.comboModo->Items.Text();
        const int motivos = t.ComboBoxMotivoContingencia->Items.Count();
        ASSERT_TRUE(erp.Ui().SelectPage(t.PageControl1, t.TabSheetMDFe));
        EXPECT_TRUE(t.Q_MDFe->IsEmpty());
        EXPECT_EQ(t.LblDanfeDacte->Caption(), "DAMDFE");
        EXPECT_EQ(t.LblDanfeDacte->Left, 350);
        EXPECT_FALSE(t.btnPreview->Visible() || t.btnInserirCondutor->Visible());
        EXPECT_EQ(t.btnImprime->Left, 350);
        EXPECT_EQ(t.comboModo->Items.Text(), modosNFe);
        EXPECT_EQ(t.ComboBoxMotivoContingencia->Items.Count(), motivos);

        erp.Exec("UPDATE KORVA_FIS.MDFE SET SITUACAO_FECHAMENTO = 'F' WHERE ID_MDFE = 21745");
        ASSERT_TRUE(erp.Ui().SelectPage(t.PageControl1, t.TabSheetRomaneio));
        ASSERT_TRUE(erp.Ui().SelectPage(t.PageControl1, t.TabSheetMDFe));
        EXPECT_EQ(t.Q_MDFe->RecordCount(), 1);
        ASSERT_EQ(t.ComboBoxMotivoContingencia->Items.Count(), 2);
        EXPECT_EQ(t.ComboBoxMotivoContingencia->Items[1], "Sem internet");
        EXPECT_EQ(t.comboModo->Items.Count(), 2);
        EXPECT_EQ(t.comboModo->Text(), "Normal");
    });
}

// The key's 35th digit is the emission form, under the modulus-11 check digit.
bool ChaveDaForma(const std::string& chave, char forma) {
    return chave.size() == 44 && chave[34] == forma && edoc::ChaveValida(chave);
}

TEST_F(MDFeNativoTest, AManifestSentInContingencyCarriesTheFormInItsKeyAndIsAuthorised) {
    const std::string normal = MDFe({.id = 21780});
    NoMDFe([&](TF_eDoc_Nativo& t) {
        EmContingencia(t);
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        const std::string log = Log(t);
        EXPECT_EQ(Mdfe(21780, "SITUACAO_MDFE") + Mdfe(21780, "FORMA_EMISSAO"), "A2") << log;
        EXPECT_EQ(Mdfe(21780, "CONTINGENCIA_JUSTIFICATIVA"), "Sefaz sem comunicacao ha mais de uma hora");
        const std::string chave = Mdfe(21780, "CHAVE_ACESSO");
        EXPECT_TRUE(ChaveDaForma(chave, '2')) << chave;
        // Only the form and the check digit changed.
        EXPECT_EQ(chave.substr(0, 34) + chave.substr(35, 8), normal.substr(0, 34) + normal.substr(35, 8));
        rtl::TStringList tx2;
        tx2.SetText(Mdfe(21780, "ARQUIVO_TX2"));
        const auto linhas = Linhas(tx2);
        EXPECT_TRUE(Tem(linhas, "tpEmis_15=2"));
        EXPECT_TRUE(Tem(linhas, "Id_3=MDFe" + chave));
        EXPECT_TRUE(Tem(linhas, "cDV_12=" + chave.substr(43)));
        // The authorised XML carries that key and the contingency's QR code signature.
        const std::string xml = Mdfe(21780, "ARQUIVO_MDFE");
        EXPECT_NE(xml.find("<chMDFe>" + chave + "</chMDFe>"), std::string::npos);
        EXPECT_NE(xml.find("<tpEmis>2</tpEmis>"), std::string::npos);
        EXPECT_NE(xml.find("sign="), std::string::npos);
    });
    // Back to typing after a resolve the service did not know: normal form, normal key.
    U_KORVA::TRetornoManager r;
    r.id_documento = 21780;
    r.situacao = "D";
    f->tratarSituacaoMDFe(r, true);
    EXPECT_EQ(Mdfe(21780, "CHAVE_ACESSO"), normal);
}

// The manifests' mode box switches the component: either of its words in
// any case, any other word keeps the mode; the information names the
// contingency chosen and asks its reason, and only a normal word clears it.
TEST_F(MDFeNativoTest, TheModeBoxSwitchesTheComponentAndAContingencyAsksItsReason) {
    MDFe({.id = 21790});
    NoMDFe([&](TF_eDoc_Nativo& t) {
        erp.Ui().AnswerAlways("Deseja realmente mudar o Modo", vcl::mrYes);
        const std::string contingencia = "Modo de Emissão alterado com sucesso para Contingência ";
        const std::string pedeMotivo = "\rInforme o Motivo da Contingência.";
        const std::string normal = "Modo de Emissão alterado com sucesso para Normal";
        struct Caso {
            edoc::TModoOperacao antes;
            const char* item;   // chosen in the box, or else
            const char* texto;  // the word given to the switch
            edoc::TModoOperacao depois;
            int motivo;  // the reason's index afterwards, 0 before
            std::string mensagem;
        };
        const Caso casos[] = {
            {edoc::moNormal, "Contingência", nullptr, edoc::moContingencia, 0,
             contingencia + "CONTINGENCIA" + pedeMotivo},
            {edoc::moContingencia, "Normal", nullptr, edoc::moNormal, -1, normal},
            {edoc::moNormal, nullptr, "contingencia", edoc::moContingencia, 0,
             contingencia + "contingencia" + pedeMotivo},
            {edoc::moContingencia, nullptr, "nOrMaL", edoc::moNormal, -1, normal},
            {edoc::moContingencia, nullptr, "FS-DA", edoc::moContingencia, 0, contingencia + "FS-DA" + pedeMotivo},
            {edoc::moNormal, nullptr, "FS-DA", edoc::moNormal, 0, normal},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.item ? c.item : c.texto);
            t.spdMDFe->ModoOperacao = c.antes;
            t.ComboBoxMotivoContingencia->SetItemIndex(0);
            // The group's state before is the wrong one: the switch sets it.
            t.GroupBoxMotivoContingencia->SetVisible(c.antes == edoc::moNormal);
            erp.Ui().ClearLog();
            if (c.item) {
                ASSERT_TRUE(erp.Ui().Select(t.comboModo, c.item));
            } else {
                t.alterarModoMDFe(c.texto);
            }
            EXPECT_EQ(t.spdMDFe->ModoOperacao, c.depois);
            EXPECT_EQ(t.GroupBoxMotivoContingencia->Visible(), c.depois != edoc::moNormal);
            EXPECT_EQ(t.ComboBoxMotivoContingencia->ItemIndex(), c.motivo);
            ASSERT_TRUE(erp.Ui().Last());
            EXPECT_EQ(erp.Ui().Last()->text, c.mensagem);
            EXPECT_EQ(erp.Ui().Last()->type, vcl::mtInformation);
        }
    });
}

TEST_F(MDFeNativoTest, AManifestTheComponentRefusesEndsTheRunWithTheEarlierOnesBooked) {
    for (int id : {21760, 21761, 21762}) MDFe({.id = id});
    // The trailer of the second lacks its capacity, which the road schema requires.
    erp.Exec("UPDATE KORVA_FIS.MDFE SET VEICULO2_CAPACIDADE_KG = NULL WHERE ID_MDFE = 21761");
    NoMDFe([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        const std::string log = Log(t);
        EXPECT_EQ(Mdfe(21760, "SITUACAO_MDFE"), "A") << log;
        EXPECT_EQ(Mdfe(21761, "SITUACAO_MDFE"), "P") << log;
        EXPECT_EQ(Mdfe(21762, "SITUACAO_MDFE"), "D") << log;
        EXPECT_NE(log.find("capKG"), std::string::npos) << log;
        EXPECT_EQ(log.find("MDFe 21762 adicionado ao lote."), std::string::npos) << log;
        // The ticks come back for the next action.
        int marcados = 0;
        for (t.Q_MDFe->First(); !t.Q_MDFe->Eof(); t.Q_MDFe->Next()) marcados += t.Q_MDFe->FieldByName("SEL").AsInteger();
        EXPECT_EQ(marcados, 3);
    });
}

TEST_F(MDFeNativoTest, WithTheTaxServiceDownTheManifestWaitsInProcessingForItsResolve) {
    MDFe({.id = 21765});
    peer_.reset();
    NoMDFe([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        const std::string log = Log(t);
        EXPECT_EQ(Mdfe(21765, "SITUACAO_MDFE"), "P") << log;
        EXPECT_EQ(Mdfe(21765, "NVL(NUMERO_PROTOCOLO, '-') || NVL(TO_CHAR(ARQUIVO_MDFE), '-')"), "--");
        EXPECT_EQ(log.find("Autorizado"), std::string::npos) << log;
        EXPECT_NE(log.find("Falha de comunicação com 127.0.0.1"), std::string::npos) << log;
        EXPECT_NE(log.find("MDFe 21765 adicionado ao lote."), std::string::npos) << log;
        EXPECT_TRUE(t.btnEnvia->Enabled());
        t.Q_MDFe->First();
        EXPECT_EQ(t.Q_MDFe->FieldByName("SEL").AsInteger(), 1) << "the tick comes back";
    });
}

TEST_F(MDFeNativoTest, ACancellationTheServiceRefusesLeavesTheManifestInProcessingWithItsReasonInRed) {
    // Authorised in the database under a protocol the tax service never gave.
    MDFe({.id = 21770, .situacao = "A"});
    erp.Exec("UPDATE KORVA_FIS.MDFE SET NUMERO_PROTOCOLO = '935000000021770' WHERE ID_MDFE = 21770");
    erp.Ui().AnswerAlways("Deseja realmente Cancelar esta(s) MDFe(s)?", vcl::mrYes);
    erp.Ui().OnModal<TF_eDocNFeCancelamento>("TF_eDocNFeCancelamento", [&](TF_eDocNFeCancelamento& d) {
        erp.Ui().Type(d.MemoJustificativaCancelamento, "Carga transferida para outro veiculo");
        erp.Ui().Click(d.B_OK);
    });
    NoMDFe([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnCancela));
        EXPECT_EQ(Mdfe(21770, "SITUACAO_MDFE"), "P") << Log(t);
        EXPECT_EQ(Mdfe(21770, "NVL(NUMERO_PROTOCOLO_CANCELAMENTO, '-')"), "-");
        EXPECT_NE(Log(t).find("Rejeição"), std::string::npos) << Log(t);
        // The reason straight after the last step, in red.
        const int n = t.RichProgresso->Lines.Count();
        ASSERT_GE(n, 2) << Log(t);
        EXPECT_EQ(t.RichProgresso->Lines[n - 2], "Recebendo Retorno...") << Log(t);
        EXPECT_NE(t.RichProgresso->Lines[n - 1].find("Rejeição"), std::string::npos) << Log(t);
        EXPECT_EQ(t.RichProgresso->LineAttributes(n - 1).Color, U_eDoc_Comum::kCorFalha);
        EXPECT_TRUE(t.btnCancela->Enabled());
    });
}

// A closing the tax service refuses leaves the manifest open: its reason is
// the run's last line, in red, after the consult's line of the authorised
// manifest.
TEST_F(MDFeNativoTest, AClosingTheServiceRefusesEndsTheLogWithItsReasonInRed) {
    MDFe({.id = 21775});
    erp.Ui().AnswerAlways("Deseja realmente Encerrar esta(s) MDFe(s)?", vcl::mrYes);
    NoMDFe([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Mdfe(21775, "SITUACAO_MDFE"), "A") << Log(t);
        // The protocol typed over by hand no longer matches the service's.
        erp.Exec("UPDATE KORVA_FIS.MDFE SET NUMERO_PROTOCOLO = '935000000021775' WHERE ID_MDFE = 21775");
        erp.Ui().ClearLog();
        t.RichProgresso->Lines.Clear();
        ASSERT_TRUE(erp.Ui().Click(t.btnEncerra));
        EXPECT_EQ(Mdfe(21775, "SITUACAO_MDFE"), "A") << Log(t);
        EXPECT_EQ(Mdfe(21775, "NVL(NUMERO_PROTOCOLO_ENCERRAMENTO, '-')"), "-");
        const int n = t.RichProgresso->Lines.Count();
        ASSERT_GE(n, 2) << Log(t);
        EXPECT_NE(t.RichProgresso->Lines[n - 2].find("Autorizado o uso do MDF-e"), std::string::npos) << Log(t);
        EXPECT_NE(t.RichProgresso->Lines[n - 1].find("222"), std::string::npos) << Log(t);
        EXPECT_NE(t.RichProgresso->Lines[n - 1].find("Rejeição: Protocolo de Autorização de Uso difere do cadastrado"),
                  std::string::npos)
            << Log(t);
        EXPECT_EQ(t.RichProgresso->LineAttributes(n - 1).Color, U_eDoc_Comum::kCorFalha);
    });
}

// The truck's plate as the loading list's mask keeps it ("KRV 7C89") and the
// trailer's as the registry writes it ("xyz-9k87") go out as the schema's
// plate type takes them, and the manifest is authorised.
TEST_F(MDFeNativoTest, PlatesTypedWithTheMaskOrTheRegistrysDashGoOutAsTheSchemaTakesThem) {
    MDFe({.id = 21778});
    erp.Exec("UPDATE KORVA_FIS.MDFE SET VEICULO1_PLACA = 'KRV 7C89', VEICULO2_PLACA = 'xyz-9k87' WHERE ID_MDFE = 21778");
    const std::vector<std::string> l = TX2(*f, 21778);
    EXPECT_TRUE(Tem(l, "placa_rodo_6=KRV7C89"));
    EXPECT_TRUE(Tem(l, "placa_rodo_17=XYZ9K87"));
    NoMDFe([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        EXPECT_EQ(Mdfe(21778, "SITUACAO_MDFE"), "A") << Log(t);
        const std::string xml = Mdfe(21778, "ARQUIVO_MDFE");
        EXPECT_NE(xml.find("<placa>KRV7C89</placa>"), std::string::npos) << xml;
        EXPECT_NE(xml.find("<placa>XYZ9K87</placa>"), std::string::npos) << xml;
    });
}

// The MDF-e takes the issuer's phone only as 7 to 12 digits and lets the
// manifest leave it out: one of other length stays out, one within goes.
TEST_F(MDFeNativoTest, APhoneTheLayoutCannotTakeStaysOutOfTheManifest) {
    MDFe({.id = 21779});
    const struct {
        const char* fone;
        const char* linha;
    } casos[] = {{"322210", nullptr}, {"5511932221000", nullptr}, {"1132221000", "fone_39=1132221000"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fone);
        erp.Exec(std::string("UPDATE KORVA_FIS.MDFE SET EMITENTE_FONE = '") + c.fone + "' WHERE ID_MDFE = 21779");
        const std::vector<std::string> l = TX2(*f, 21779);
        const bool temFone =
            std::any_of(l.begin(), l.end(), [](const std::string& x) { return x.rfind("FONE_39=", 0) == 0; });
        EXPECT_EQ(temFone, c.linha != nullptr);
        if (c.linha) {
            EXPECT_TRUE(Tem(l, c.linha));
        }
    }
}

// The manifest holds the company's legal name as long as the register's
// (its street and town as their first 60): the MDF-e carries the first 60
// of each, which the converter and the schema accept.
TEST_F(MDFeNativoTest, TheIssuersLongNameStreetAndTownGoOutAsTheirFirst60Characters) {
    MDFe({.id = 21790});
    const struct {
        const char* coluna;
        std::string valor;
        const char* campo;
        const char* caminho;
    } casos[] = {{"EMITENTE_RAZAO_SOCIAL", TEmitenteLongo::nome, "xNome_28=", "//m:emit/m:xNome"},
                 {"EMITENTE_LOGRADOURO", TEmitenteLongo::rua.substr(0, 60), "xLgr_31=", "//m:emit/m:enderEmit/m:xLgr"},
                 {"EMITENTE_MUNICIPIO", TEmitenteLongo::cidade.substr(0, 60), "xMun_36=", "//m:emit/m:enderEmit/m:xMun"}};
    for (const auto& c : casos)
        erp.Exec(std::string("UPDATE KORVA_FIS.MDFE SET ") + c.coluna + " = '" + c.valor + "' WHERE ID_MDFE = 21790");
    const std::vector<std::string> l = TX2(*f, 21790);
    for (const auto& c : casos) EXPECT_TRUE(Tem(l, c.campo + c.valor.substr(0, 60))) << c.coluna;
    std::string xml;
    try {
        xml = f->spdMDFe->AssinarMDFe(f->spdMDFe->ConverterTx2ParaXml("Formato=tx2\r\n" + edoc_test::Texto(l)));
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    for (const auto& c : casos)
        EXPECT_EQ(edoc_test::Valores(xml, c.caminho), std::vector<std::string>{c.valor.substr(0, 60)}) << c.coluna;
}

// The town register holds names as long as 100 characters: the loading
// and the unloading towns go out as their first 60, which the converter
// and the schema accept.
TEST_F(MDFeNativoTest, LongTownNamesOfLoadingAndUnloadingGoOutAsTheirFirst60Characters) {
    MDFe({.id = 21796});
    erp.Exec("UPDATE KORVA_FIN.CIDADE SET DESCRICAO = '" + TEmitenteLongo::cidade + "' WHERE ID_CIDADE IN (21701, 21702)");
    const std::string cidade = TEmitenteLongo::cidade.substr(0, 60);
    const struct {
        const char* campo;
        const char* caminho;
        std::vector<std::string> xml;  // by the towns' codes: Belo Horizonte before Contagem
    } casos[] = {{"xMunCarrega_22=", "//m:infMunCarrega/m:xMunCarrega", {cidade}},
                 {"xMunDescarga_47=", "//m:infMunDescarga/m:xMunDescarga", {cidade, "CONTAGEM"}}};
    const std::vector<std::string> l = TX2(*f, 21796);
    for (const auto& c : casos) EXPECT_TRUE(Tem(l, c.campo + cidade)) << c.campo;
    std::string xml;
    try {
        xml = f->spdMDFe->AssinarMDFe(f->spdMDFe->ConverterTx2ParaXml("Formato=tx2\r\n" + edoc_test::Texto(l)));
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    for (const auto& c : casos) EXPECT_EQ(edoc_test::Valores(xml, c.caminho), c.xml) << c.campo;
}

// A reason ended with Enter is counted and sent without it: fourteen letters
// and a line break are refused before the manifest goes to processing, the
// full reason reaches the tax service as the schema takes it.
TEST_F(MDFeNativoTest, AReasonEndedWithEnterIsCountedAndSentWithoutTheLineBreak) {
    MDFe({.id = 21776, .situacao = "A"});
    erp.Exec("UPDATE KORVA_FIS.MDFE SET NUMERO_PROTOCOLO = '935000000021776' WHERE ID_MDFE = 21776");
    erp.Ui().AnswerAlways("Deseja realmente Cancelar esta(s) MDFe(s)?", vcl::mrYes);
    erp.Ui().OnModal<TF_eDocNFeCancelamento>("TF_eDocNFeCancelamento", [&](TF_eDocNFeCancelamento& d) {
        erp.Ui().Type(d.MemoJustificativaCancelamento, "Erro de emissã\n");
        erp.Ui().Click(d.B_OK);
        EXPECT_TRUE(erp.Ui().Shown("A justificativa deve conter mais de 15 caracteres!"));
        EXPECT_EQ(Mdfe(21776, "SITUACAO_MDFE"), "A");
        d.MemoJustificativaCancelamento->Lines.Clear();
        erp.Ui().Type(d.MemoJustificativaCancelamento, "Erro de emissao\n");
        erp.Ui().Click(d.B_OK);
    });
    NoMDFe([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnCancela));
        // Built, signed and answered: the service refuses the unknown protocol, not the schema the reason.
        EXPECT_NE(Log(t).find("Rejeição"), std::string::npos) << Log(t);
        EXPECT_EQ(Log(t).find("xJust"), std::string::npos) << Log(t);
        EXPECT_EQ(Mdfe(21776, "SITUACAO_MDFE"), "P");
    });
}

TEST_F(MDFeNativoTest, TheSituationBookkeepingOfAnswersAndEmissionForms) {
    MDFe({.id = 21750, .situacao = "P"});
    f->carregarModosMDFe();
    f->ComboBoxMotivoContingencia->Items.Add("Sefaz fora");
    // Contingency stores the server's date and the reason; normal clears both.
    f->comboModo->SetItemIndex(1);
    f->ComboBoxMotivoContingencia->SetItemIndex(0);
    TMDFe mdfe;
    mdfe.id_mdfe = 21750;
    f->setarFormaEmissaoMDFe(mdfe, f->motivoContingencia());
    EXPECT_EQ(mdfe.descricaoFormaEmissao, "CONTINGENCIA");
    EXPECT_EQ(Mdfe(21750, "FORMA_EMISSAO"), "2");
    EXPECT_EQ(Mdfe(21750, "CONTINGENCIA_JUSTIFICATIVA"), "Sefaz fora");
    EXPECT_EQ(Mdfe(21750, "TRUNC(CONTINGENCIA_DATA) - TRUNC(SYSDATE)"), "0");
    f->comboModo->SetItemIndex(0);
    f->setarFormaEmissaoMDFe(mdfe, "Sefaz fora");
    EXPECT_EQ(Mdfe(21750, "FORMA_EMISSAO"), "1");
    EXPECT_EQ(Mdfe(21750, "NVL(CONTINGENCIA_JUSTIFICATIVA, '-') || NVL(TO_CHAR(CONTINGENCIA_DATA), '-')"), "--");

    // "D" after a send leaves the manifest in processing; after a resolve it goes back to typing, form 1.
    U_KORVA::TRetornoManager r;
    r.id_documento = 21750;
    r.situacao = "D";
    r.numero_documento = "000021750";
    r.codigoRetorno = "215";
    r.descricaoRetorno = "Rejeição: falha no esquema XML";
    erp.Exec("UPDATE KORVA_FIS.MDFE SET FORMA_EMISSAO = 2 WHERE ID_MDFE = 21750");
    f->tratarSituacaoMDFe(r, false);
    EXPECT_EQ(Mdfe(21750, "SITUACAO_MDFE"), "P");
    f->tratarSituacaoMDFe(r, true);
    EXPECT_EQ(Mdfe(21750, "SITUACAO_MDFE") + Mdfe(21750, "FORMA_EMISSAO"), "D1");
    // An improper-use answer changes nothing; its line has the code and the reason.
    r.situacao = "X";
    f->tratarSituacaoMDFe(r, true);
    EXPECT_EQ(Mdfe(21750, "SITUACAO_MDFE"), "D");
    f->RichProgresso->Lines.Clear();
    f->exibirRetornoMDFe(r);
    EXPECT_EQ(Log(*f), "MDFe: 000021750 : Resultado: 215  Rejeição: falha no esquema XML\r\n");
    // An empty XML list stores nothing.
    rtl::TStringList vazio;
    f->gravarXmlMDFe(21750, vazio);
    EXPECT_EQ(Mdfe(21750, "NVL(TO_CHAR(ARQUIVO_MDFE), '-')"), "-");
}

// The manager-server screen on the same manifests, its company at the
// document-manager peer.
class MDFeServidorTest : public MDFeNativoTest {
protected:
    void SetUp() override {
        MDFeNativoTest::SetUp();
        NoServidorManager(servidor);
        erp.Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
                 "(21791, 21002, 'compras@cliente.com.br', 'FA')");
    }
    void TearDown() override {
        servidor.TearDown();
        MDFeNativoTest::TearDown();
    }
    // Yes to closing and cancelling, and the cancellation's reason typed.
    void ConfirmaEncerrarECancelar() {
        erp.Ui().AnswerAlways("Deseja realmente Encerrar esta(s) MDFe(s)?", vcl::mrYes);
        erp.Ui().AnswerAlways("Deseja realmente Cancelar esta(s) MDFe(s)?", vcl::mrYes);
        erp.Ui().OnModal<TF_eDocCancelamento>("TF_eDocCancelamento", [&](TF_eDocCancelamento& d) {
            erp.Ui().Type(d.MemoJustificativaCancelamento, "Carga transferida para outro veiculo");
            erp.Ui().Click(d.B_OK);
        });
    }
    // Runs the manager-server screen on its MDF-e tab.
    void NoServidor(const std::function<void(TF_eDoc&)>& acoes) { NaTelaDoServidor(&TF_eDoc::gerenciarMDFe, acoes); }
    static void Marcar(TF_eDoc& t, std::initializer_list<int> ids) {
        for (t.Q_MDFe->First(); !t.Q_MDFe->Eof(); t.Q_MDFe->Next()) {
            const int id = int(t.Q_MDFe->FieldByName("ID_MDFE").AsInteger());
            t.Q_MDFe->Edit();
            t.Q_MDFe->FieldByName("SEL").SetAsInteger(std::find(ids.begin(), ids.end(), id) != ids.end() ? 1 : 0);
            t.Q_MDFe->Post();
        }
    }
    std::string LogRetorno(const std::string& inicio) {
        return Valor("SELECT COUNT(*) FROM KORVA.LOG_KORVA WHERE FORM = 'F_eDoc' AND OBSERVACAO LIKE '" + inicio + "%'");
    }
    static std::string Log(TF_eDoc& t) { return t.RichProgresso->Lines.Text(); }
    ServidorManager servidor;
};

TEST_F(MDFeServidorTest, ThreeManifestsInOneBatchThenClosingMailAndCancellationAtTheServer) {
    for (int id : {21780, 21781, 21782}) MDFe({.id = id});
    ConfirmaEncerrarECancelar();
    NoServidor([&](TF_eDoc& t) {
        EXPECT_EQ(t.LblDanfeDacte->Caption(), "DAMDFE");
        EXPECT_EQ(t.LblDanfeDacte->Left, 350);
        EXPECT_TRUE(t.btnEncerra->Visible());
        EXPECT_FALSE(t.btnInserirCondutor->Visible());
        EXPECT_EQ(t.comboModo->Text(), "Normal");
        EXPECT_FALSE(t.GroupBoxMotivoContingencia->Visible());
        EXPECT_FALSE(t.lblAmbiente->Caption().empty());

        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        const std::string log = Log(t);
        for (int id : {21780, 21781, 21782}) {
            EXPECT_NE(log.find("MDFe " + std::to_string(id) + " adicionado ao lote."), std::string::npos) << log;
            EXPECT_EQ(Mdfe(id, "SITUACAO_MDFE"), "A") << log;
            EXPECT_FALSE(Mdfe(id, "NUMERO_PROTOCOLO").empty());
            EXPECT_NE(Mdfe(id, "ARQUIVO_MDFE").find("<mdfeProc"), std::string::npos);
        }
        // One post for the three, its answer logged once under the last number, each consult logged.
        EXPECT_EQ(LogRetorno("Retorno MDFE - 21782 - "), "1");
        EXPECT_EQ(LogRetorno("Consulta MDFE - 21782 - "), "3");
        EXPECT_EQ(Mdfe(21780, "SUBSTR(ARQUIVO_TX2, 1, INSTR(ARQUIVO_TX2, 'versao=') - 1)"),
                  Mdfe(21782, "SUBSTR(ARQUIVO_TX2, 1, INSTR(ARQUIVO_TX2, 'versao=') - 1)"));

        // Closing 21780: the answer in red whatever it says, the state from the consult.
        Marcar(t, {21780});
        t.RichProgresso->Lines.Clear();
        ASSERT_TRUE(erp.Ui().Click(t.btnEncerra));
        EXPECT_EQ(Mdfe(21780, "SITUACAO_MDFE"), "E") << Log(t);
        EXPECT_FALSE(Mdfe(21780, "NUMERO_PROTOCOLO_ENCERRAMENTO").empty());

        // The closed one is refused for mail; the authorised one goes through the server.
        erp.Ui().AnswerAlways("Deseja reenviar o email da MDFe?", vcl::mrYes);
        erp.Ui().ClearLog();
        Marcar(t, {21780, 21781});
        erp.Ui().Click(t.btnReenvia);
        EXPECT_EQ(erp.Ui().Texts(),
                  std::vector<std::string>{"Para a(s) mdfe(s) 21780 selecionada(s) não é permitido envio de email! "
                                           "Somente é permitido enviar e-mail de MDFes Autorizadas ou Canceladas! "});
        Marcar(t, {21781});
        t.RichProgresso->Lines.Clear();
        ASSERT_TRUE(erp.Ui().Click(t.btnReenvia));
        EXPECT_TRUE(erp.Ui().Shown("Deseja reenviar o email da MDFe?"));
        // The server read the encoded form: its answer names the address.
        EXPECT_NE(Log(t).find("OK,E-mail enviado para compras@cliente.com.br! MDFe: 21781 ! Destinatário :compras@cliente.com.br"),
                  std::string::npos)
            << Log(t);

        // Cancelling 21782: 135, the protocol, reason and 'C' stored, no cancellation date.
        Marcar(t, {21782});
        t.RichProgresso->Lines.Clear();
        ASSERT_TRUE(erp.Ui().Click(t.btnCancela));
        EXPECT_EQ(Mdfe(21782, "SITUACAO_MDFE"), "C") << Log(t);
        EXPECT_EQ(Mdfe(21782, "JUSTIFICATIVA_CANCELAMENTO"), "Carga transferida para outro veiculo");
        EXPECT_FALSE(Mdfe(21782, "NUMERO_PROTOCOLO_CANCELAMENTO").empty());
        EXPECT_EQ(Mdfe(21782, "NVL(TO_CHAR(DATA_CANCELAMENTO), '-')"), "-");
        EXPECT_FALSE(t.mensagemCancelamento.empty());
        // A cancelled manifest may be mailed from this screen.
        Marcar(t, {21782});
        t.RichProgresso->Lines.Clear();
        ASSERT_TRUE(erp.Ui().Click(t.btnReenvia));
        EXPECT_NE(Log(t).find("! MDFe: 21782 ! Destinatário :"), std::string::npos) << Log(t);
    });
}

// The server is asked once per address: the recipient's two contacts and the
// issuer share one, the issuer's own address is the other.
TEST_F(MDFeServidorTest, EachAddressOfTheManifestsPartiesIsPostedOnceHoweverManyRowsHoldIt) {
    MDFe({.id = 21783});
    for (const char* linha : {"21792, 21002, 'compras@cliente.com.br', 'FA', 2",
                              "21793, 21001, 'compras@cliente.com.br', 'FA', NULL", "21794, 21001, 'trafego@rapido.com.br', 'FA', NULL"})
        erp.Exec(std::string("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL, "
                             "ID_CLIENTE_MAIL) VALUES (") + linha + ")");
    erp.Ui().AnswerAlways("Deseja reenviar o email da MDFe?", vcl::mrYes);
    NoServidor([&](TF_eDoc& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Mdfe(21783, "SITUACAO_MDFE"), "A") << Log(t);
        Marcar(t, {21783});
        t.RichProgresso->Lines.Clear();
        const std::vector<std::string> antes = servidor.peer->Pedidos();
        ASSERT_TRUE(erp.Ui().Click(t.btnReenvia));
        const std::vector<std::string> pedidos = servidor.peer->Pedidos();
        EXPECT_EQ(std::count_if(pedidos.begin() + long(antes.size()), pedidos.end(),
                                [](const std::string& p) { return p.find("/ManagerAPIWeb/mdfe/email") != std::string::npos; }),
                  2)
            << Log(t);
        const std::string log = Log(t);
        for (const char* email : {"compras@cliente.com.br", "trafego@rapido.com.br"}) {
            const std::string linha = std::string("! MDFe: 21783 ! Destinatário :") + email;
            const size_t p = log.find(linha);
            EXPECT_NE(p, std::string::npos) << log;
            EXPECT_EQ(log.find(linha, p + 1), std::string::npos) << log;
        }
    });
}

// The event's time goes in the form encoded as every other value: on a
// machine east of Greenwich its "+09:00" would reach the server as a blank.
TEST_F(MDFeServidorTest, ClosingAndCancellingSendTheEventTimeFormEncoded) {
    fiscaltest::FusoDoProcesso fuso("Asia/Tokyo");
    for (int id : {21780, 21781}) MDFe({.id = id});
    ConfirmaEncerrarECancelar();
    NoServidor([&](TF_eDoc& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        Marcar(t, {21780});
        ASSERT_TRUE(erp.Ui().Click(t.btnEncerra));
        Marcar(t, {21781});
        ASSERT_TRUE(erp.Ui().Click(t.btnCancela));
    });
    int eventos = 0;
    for (const std::string& corpo : servidor.peer->Corpos()) {
        const size_t i = corpo.find("DHEvento=");
        if (i == std::string::npos) continue;
        ++eventos;
        std::string valor = corpo.substr(i + 9, corpo.find('&', i) - i - 9);
        while (!valor.empty() && (valor.back() == '\r' || valor.back() == '\n')) valor.pop_back();
        EXPECT_EQ(valor.find('+'), std::string::npos) << valor;
        EXPECT_NE(valor.find("%2B09%3A00"), std::string::npos) << valor;
    }
    EXPECT_EQ(eventos, 2);
}

// Another clerk closed the manifest after this screen listed it: the second
// closing is refused with the warning and sends nothing.
TEST_F(MDFeServidorTest, ClosingAManifestAnotherClerkClosedMeanwhileIsRefusedWithTheWarning) {
    MDFe({.id = 21780});
    erp.Ui().AnswerAlways("Deseja realmente Encerrar esta(s) MDFe(s)?", vcl::mrYes);
    NoServidor([&](TF_eDoc& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Mdfe(21780, "SITUACAO_MDFE"), "A") << Log(t);
        Marcar(t, {21780});
        testsupport::OutraEstacao outra(erp.Engine());
        outra.Conexao().Execute("UPDATE KORVA_FIS.MDFE SET SITUACAO_MDFE = 'E' WHERE ID_MDFE = 21780");
        ASSERT_EQ(t.Q_MDFe->FieldByName("SITUACAO_MDFE").AsString(), "A");
        erp.Ui().ClearLog();
        t.RichProgresso->Lines.Clear();
        ASSERT_TRUE(erp.Ui().Click(t.btnEncerra));
        EXPECT_TRUE(erp.Ui().Shown("Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!"))
            << Log(t);
        EXPECT_EQ(Mdfe(21780, "NVL(NUMERO_PROTOCOLO_ENCERRAMENTO, '-')"), "-");
    });
}

// Whichever entry opened either screen and whichever tab the clerk then
// picks, every operation button shown can be seen and clicked.
TEST_F(MDFeServidorTest, NoVisibleOperationButtonLiesOverAnotherOnAnyTab) {
    Romaneio({Numero(21000)});
    MDFe({.id = 21784, .romaneio = 21100});
    std::vector<std::string> vistos;
    auto ver = [&](const std::string& onde, const TF_eDoc_Base& t) {
        vistos.push_back(onde);
        EXPECT_EQ(BotoesSobrepostos(t), std::vector<std::string>{}) << onde;
    };
    // The list as opened, then each of its tabs in turn.
    auto abas = [&](const std::string& tela, TF_eDoc_Base& t) {
        ver(tela + ", list as opened", t);
        ASSERT_TRUE(t.TabSheetMDFe->TabVisible()) << tela;
        const struct {
            const char* nome;
            vcl::TTabSheet* aba;
        } casos[] = {{"manifest tab", t.TabSheetMDFe}, {"list tab", t.TabSheetRomaneio}};
        for (const auto& c : casos) {
            ASSERT_TRUE(erp.Ui().SelectPage(t.PageControl1, c.aba)) << tela << ", " << c.nome;
            ver(tela + ", " + c.nome, t);
        }
    };
    NoMDFe([&](TF_eDoc_Nativo& t) { ver("native, manifest entry", t); });
    NoServidor([&](TF_eDoc& t) { ver("server, manifest entry", t); });
    Gerenciar([&](TF_eDoc_Nativo& t) { abas("native", t); });
    TF_eDoc* tela = nullptr;
    vcl::CreateForm<TF_eDoc>(nullptr, tela);
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        abas("server", t);
        erp.Ui().CloseForm(&t);
    });
    U_KORVA::LimpaClausulaIn(14);
    U_KORVA::InsereClausulaIn(14, 21100.0);
    tela->gerenciarRomaneio();
    tela->Free();
    EXPECT_EQ(vistos.size(), 8u);
}

TEST_F(MDFeServidorTest, TheStatusAnswerSetsTheModeOnlyWhenItSaysNormalExactly) {
    MDFe({.id = 21783});
    NoServidor([&](TF_eDoc& t) {
        const struct {
            const char* resposta;
            int item;
            const char* ambiente;
            const char* sefaz;
        } casos[] = {
            {"AMBIENTE=Homologação|MODOATUAL=Normal|NORMAL=107|Serviço em Operação;[Estatística]|x", 0, "Homologação",
             "Serviço em Operação"},
            {"AMBIENTE=Produção;MODOATUAL=NORMAL|NORMAL=107;Serviço|em Operação[Estatística]", 1, "Produção",
             "Serviço em Operação"},
            {"AMBIENTE=Produção|MODOATUAL=Contingencia|NORMAL=108|Paralisado[Estatística]", 1, "Produção", "Paralisado"},
        };
        for (const auto& c : casos) {
            t.exibirStatusServicoMDFe(c.resposta);
            EXPECT_EQ(t.comboModo->ItemIndex(), c.item) << c.resposta;
            EXPECT_EQ(t.GroupBoxMotivoContingencia->Visible(), c.item == 1) << c.resposta;
            EXPECT_EQ(t.lblAmbiente->Caption(), c.ambiente) << c.resposta;
            EXPECT_EQ(t.lblSefaz->Caption(), c.sefaz) << c.resposta;
        }
    });
}

TEST_F(MDFeServidorTest, ContingencyLinesLeaveTheManifestsInProcessingAndTheResolveDiscardsARejectedOneButKeepsALostOne) {
    for (int id : {21784, 21785}) MDFe({.id = id});
    servidor.peer->SetModo("mdfe", "CONTINGENCIA");
    NoServidor([&](TF_eDoc& t) {
        EXPECT_EQ(t.comboModo->ItemIndex(), 1) << "the server's mode";
        t.ComboBoxMotivoContingencia->Items.Add("Sefaz fora do ar");
        t.ComboBoxMotivoContingencia->SetItemIndex(0);
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        // The server's contingency lines name the key first: the manifests stay in processing.
        for (int id : {21784, 21785}) EXPECT_EQ(Mdfe(id, "SITUACAO_MDFE"), "P") << Log(t);
        // Keys as the server holds them: typing again gives back the normal key.
        const std::string chave84 = Mdfe(21784, "CHAVE_ACESSO"), chave85 = Mdfe(21785, "CHAVE_ACESSO");
        servidor.peer->SetModo("mdfe", "NORMAL");
        t.exibirStatusServicoMDFe("AMBIENTE=x|MODOATUAL=Normal|NORMAL=107|ok[Estatística]");

        // Rejected on its resolve: back to typing and gone from the server.
        servidor.peer->RejeitarProximo();
        Marcar(t, {21784});
        t.RichProgresso->Lines.Clear();
        ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
        EXPECT_EQ(Mdfe(21784, "SITUACAO_MDFE"), "D") << Log(t);
        U_KORVA::TRetornoManager r;
        t.consultarMDFe(chave84, r, 21784);
        EXPECT_EQ(r.chaveAcesso, "") << "still at the server";

        // A handle the server lost: its DAMDFE went with the load under this
        // key, so it stays in processing in contingency, nothing discarded.
        servidor.peer->PerderProximoHandle();
        Marcar(t, {21785});
        t.RichProgresso->Lines.Clear();
        ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
        EXPECT_EQ(Mdfe(21785, "SITUACAO_MDFE") + Mdfe(21785, "FORMA_EMISSAO"), "P2") << Log(t);
        EXPECT_EQ(Mdfe(21785, "CHAVE_ACESSO"), chave85);
        EXPECT_NE(Log(t).find("EspdManMDFeHandleNotFoundException"), std::string::npos) << Log(t);
        U_KORVA::TRetornoManager ainda;
        t.consultarMDFe(chave85, ainda, 21785);
        EXPECT_EQ(ainda.chaveAcesso, chave85) << Log(t);
    });
}

// A send answer that words the contingency in lower case, as the server's
// notice "O ManagerEdoc está em modo de contingência" does, keeps its first
// field: the manifest's key is consulted, not the notice.
TEST_F(MDFeServidorTest, AContingencyNoticeInLowerCaseKeepsTheKeyTheConsultAsksFor) {
    MDFe({.id = 21788});
    servidor.peer->SetModo("mdfe", "CONTINGENCIA");
    const std::string base = servidor.peer->Url("api");
    std::mutex m;
    std::string chave;  // the one the server answered with
    std::vector<std::string> consultadas;
    // Between the screen and the server: the send's answer worded so.
    fake::FakeHttpServer meio([&](const fake::Request& q) {
        net::THttpRequest r;
        r.Method = q.method;
        r.Url = base + q.target;
        r.Body = q.body;
        for (const auto& [nome, valor] : q.headers)
            if (!rtl::SameText(nome, "Host") && !rtl::SameText(nome, "Content-Length") && !rtl::SameText(nome, "Connection"))
                r.Headers.push_back({nome, valor});
        const net::THttpResponse a = net::HttpExecute(r);
        std::string corpo = a.Body;
        std::lock_guard<std::mutex> trava(m);
        if (q.target.find("/mdfe/envia") != std::string::npos) {
            chave = corpo.substr(0, corpo.find('|'));
            corpo = chave + "|O ManagerEdoc está em modo de contingência: o documento será transmitido quando o modo "
                            "Normal voltar";
        }
        const size_t filtro = q.target.find("&Filtro=chave=");
        if (q.target.find("/mdfe/consulta?Campos=nprotenvio,") != std::string::npos && filtro != std::string::npos)
            consultadas.push_back(q.target.substr(filtro + 14));
        return fake::Response{int(a.StatusCode), a.Header("Content-Type"), corpo};
    });
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET EDOC_PORTA = '" + std::to_string(meio.Port()) + "' WHERE CODIGO_EMPRESA = 1");
    NoServidor([&](TF_eDoc& t) {
        t.ComboBoxMotivoContingencia->Items.Add("Sefaz fora do ar");
        t.ComboBoxMotivoContingencia->SetItemIndex(0);
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        std::lock_guard<std::mutex> trava(m);
        ASSERT_EQ(chave.size(), 44u) << Log(t);
        EXPECT_EQ(consultadas, std::vector<std::string>{chave}) << Log(t);
    });
}

// A manifest typed in normal form and sent with the screen in contingency goes
// under the key of its new form: the server's answer names that key and is
// booked on the manifest.
TEST_F(MDFeServidorTest, AManifestSentInContingencyIsBookedUnderTheKeyItWentWith) {
    struct Caso {
        const char* modoServidor;
        const char* situacao;
        bool protocolo;
        const char* noLog;
    };
    const Caso casos[] = {
        // A contingency service that authorises.
        {"SVCAN", "A", true, "Autorizado o uso do MDF-e"},
        // Held by the server until the normal mode comes back.
        {"CONTINGENCIA", "P", false, "MDFe emitido em Contingência"},
    };
    int id = 21786;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modoServidor);
        const std::string normal = MDFe({.id = id});
        servidor.peer->SetModo("mdfe", c.modoServidor);
        NoServidor([&](TF_eDoc& t) {
            ASSERT_EQ(t.comboModo->ItemIndex(), 1) << "the server's mode";
            t.ComboBoxMotivoContingencia->Items.Add("Sefaz sem comunicacao ha mais de uma hora");
            t.ComboBoxMotivoContingencia->SetItemIndex(t.ComboBoxMotivoContingencia->Items.Count() - 1);
            Marcar(t, {id});
            ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
            const std::string log = Log(t);
            const std::string chave = Mdfe(id, "CHAVE_ACESSO");
            EXPECT_TRUE(ChaveDaForma(chave, '2')) << chave;
            EXPECT_NE(chave, normal);
            EXPECT_EQ(Mdfe(id, "SITUACAO_MDFE") + Mdfe(id, "FORMA_EMISSAO"), std::string(c.situacao) + "2") << log;
            EXPECT_EQ(!Mdfe(id, "NUMERO_PROTOCOLO").empty(), c.protocolo) << log;
            if (c.protocolo) {
                EXPECT_NE(Mdfe(id, "ARQUIVO_MDFE").find("<chMDFe>" + chave + "</chMDFe>"), std::string::npos);
            }
            EXPECT_NE(log.find(c.noLog), std::string::npos) << log;
        });
        ++id;
    }
}

// A peer that numbers MDF-e itself.
struct ServidorNumerando : ServidorManager {
    nlohmann::json Configuracao() override {
        nlohmann::json c = ServidorManager::Configuracao();
        c["grupos"][0]["empresas"][0]["numeracao_automatica"] = {"mdfe"};
        return c;
    }
};

TEST_F(MDFeServidorTest, RefusalsOfTheServerLeaveTheManifestsAsTheyStood) {
    MDFe({.id = 21786});
    MDFe({.id = 21787});
    erp.Ui().AnswerAlways("Deseja realmente Cancelar esta(s) MDFe(s)?", vcl::mrYes);
    erp.Ui().OnModal<TF_eDocCancelamento>("TF_eDocCancelamento", [&](TF_eDocCancelamento& d) {
        erp.Ui().Type(d.MemoJustificativaCancelamento, "Carga transferida para outro veiculo");
        erp.Ui().Click(d.B_OK);
    });
    NoServidor([&](TF_eDoc& t) {
        // The tax service stopped: the batch post fails, both wait in processing, the reason in red.
        servidor.peer->SetParalisado(true);
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        for (int id : {21786, 21787}) EXPECT_EQ(Mdfe(id, "SITUACAO_MDFE"), "P") << Log(t);
        EXPECT_NE(Log(t).find("108"), std::string::npos) << Log(t);
        servidor.peer->SetParalisado(false);
        ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
        for (int id : {21786, 21787}) EXPECT_EQ(Mdfe(id, "SITUACAO_MDFE"), "A") << Log(t);

        // The server's copy is stored as the XML itself, out of its wrapper.
        EXPECT_EQ(Mdfe(21787, "SUBSTR(ARQUIVO_MDFE, 1, 9)"), "<mdfeProc");
        EXPECT_EQ(Mdfe(21787, "INSTR(ARQUIVO_MDFE, ']]>')"), "0");
        EXPECT_EQ(Mdfe(21787, "INSTR(ARQUIVO_MDFE, CHR(13))"), "0");  // no line ends added

        // A cancellation answered with another code: the message raised, 'P' kept, nothing stored.
        servidor.peer->RejeitarProximo("220", "Rejeição: prazo de cancelamento superado");
        Marcar(t, {21786});
        t.RichProgresso->Lines.Clear();
        ASSERT_TRUE(erp.Ui().Click(t.btnCancela));
        EXPECT_EQ(Mdfe(21786, "SITUACAO_MDFE"), "P") << Log(t);
        EXPECT_EQ(Mdfe(21786, "NVL(NUMERO_PROTOCOLO_CANCELAMENTO, '-') || NVL(JUSTIFICATIVA_CANCELAMENTO, '-')"), "--");
        EXPECT_NE(Log(t).find("prazo de cancelamento superado"), std::string::npos) << Log(t);
        // The event's time carries the session's time zone.
        const std::string evento = t.Q_CancelamentoMDFe->FieldByName("DATA_HORA_EVENTO").AsString();
        EXPECT_TRUE(std::regex_match(evento, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)"))) << evento;
    });
    // A server that numbers manifests itself: refused before anything is stored.
    ServidorNumerando numerando;
    NoServidorManager(numerando);
    MDFe({.id = 21788});
    NoServidor([&](TF_eDoc& t) {
        Marcar(t, {21788});
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        EXPECT_NE(Log(t).find("O ducumento MDF-e está com numeração"), std::string::npos) << Log(t);
        EXPECT_EQ(Mdfe(21788, "SITUACAO_MDFE") + Mdfe(21788, "NVL(TO_CHAR(ARQUIVO_TX2), '-')"), "D-");
    });
    numerando.TearDown();
}

// A manifest the server cancelled while the screen still held it in
// processing (its answer lost on the way): the resolve books it cancelled
// and keeps the server's event XML as a document of its own.
TEST_F(MDFeServidorTest, AResolveOfAManifestCancelledAtTheServerKeepsItsEventXmlWithoutTheWrapper) {
    MDFe({.id = 21789});
    NoServidor([&](TF_eDoc& t) {
        servidor.peer->SetParalisado(true);
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Mdfe(21789, "SITUACAO_MDFE"), "P") << Log(t);
        servidor.peer->SetParalisado(false);
        // Another desk has the server authorise and then cancel it.
        const std::string enviada = Mdfe(21789, "CHAVE_ACESSO");
        rtl::TStringList resolve;
        resolve.Add("chaveNota=" + U_KORVA::CodificaURL(enviada));
        t.validaException(t.Post("/ManagerAPIWeb/mdfe/resolve", resolve));
        rtl::TStringList cancela;
        cancela.Add("ChaveNota=" + enviada + "&Justificativa=" + U_KORVA::CodificaURL("Carga transferida para outro veiculo"));
        t.validaException(t.Post("/ManagerAPIWeb/mdfe/cancela", cancela));

        Marcar(t, {21789});
        t.RichProgresso->Lines.Clear();
        ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
        EXPECT_EQ(Mdfe(21789, "SITUACAO_MDFE"), "C") << Log(t);
        const std::string xml = Mdfe(21789, "XML_CANCELAMENTO");
        EXPECT_TRUE(xml.ends_with("</procEventoMDFe>")) << xml.substr(xml.size() > 40 ? xml.size() - 40 : 0);
        EXPECT_EQ(mgrtest::Validar(xml, "mdfe_3.00/procEventoMDFe_v3.00.xsd"), "");
        EXPECT_NE(xml.find("<tpEvento>110111</tpEvento>"), std::string::npos);
    });
}

// A normal send answer line names the server's handle first and the key
// second; a manifest number that puts "999" in the key (or a handle holding
// it) does not make it a contingency line.
TEST_F(MDFeServidorTest, AManifestWhoseKeyHolds999IsAuthorisedByItsSend) {
    MDFe({.id = 21790, .numero = 999});
    NoServidor([&](TF_eDoc& t) {
        Marcar(t, {21790});
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_NE(Mdfe(21790, "CHAVE_ACESSO").find("000000999"), std::string::npos);
        EXPECT_EQ(Mdfe(21790, "SITUACAO_MDFE"), "A") << Log(t);
        EXPECT_FALSE(Mdfe(21790, "NUMERO_PROTOCOLO").empty()) << Log(t);
        EXPECT_NE(Mdfe(21790, "ARQUIVO_MDFE").find("<mdfeProc"), std::string::npos) << Log(t);
    });
}

// ---- the answers' bookkeeping, letter by letter ----------------------------------------------------

TEST_F(MDFeNativoTest, EachLetterOfAnAnswerBooksItsSituationAndItsLogLineHasTheLettersColour) {
    MDFe({.id = 21850, .situacao = "P"});
    auto resposta = [](const std::string& letra) {
        U_KORVA::TRetornoManager r;
        r.id_documento = 21850;
        r.situacao = letra;
        r.numero_documento = "21850";
        r.codigoRetorno = "100 ";
        r.descricaoRetorno = "Autorizado o uso do MDF-e";
        r.dataAutorizacao = "14/03/2025 09:30:15";
        r.protocolo = "935250000021850";
        r.dataEncerramento = "15/03/2025 18:00:00";
        r.protocoloEncerramento = "935250000021851";
        return r;
    };
    const struct {
        const char* letra;
        const char* situacao;  // of the row afterwards, from P
        const char* coluna;    // what else the letter wrote
        const char* valor;
        vcl::TColor cor;
    } casos[] = {
        {"A", "A", "NUMERO_PROTOCOLO || ' ' || TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')",
         "935250000021850 14/03/2025 09:30:15", U_eDoc_Comum::kCorSucesso},
        {"E", "E",
         "NUMERO_PROTOCOLO_ENCERRAMENTO || ' ' || TO_CHAR(DATA_ENCERRAMENTO, 'DD/MM/YYYY HH24:MI:SS') || ' ' || "
         "USUARIO_ENCERRAMENTO",
         "935250000021851 15/03/2025 18:00:00 ", U_eDoc_Comum::kCorSucesso},
        {"G", "G", "USUARIO_TRANSMISSAO", "", U_eDoc_Comum::kCorFalha},
        {"P", "P", "USUARIO_TRANSMISSAO", "", U_eDoc_Comum::kCorFalha},
        {"D", "D", "FORMA_EMISSAO", "1", U_eDoc_Comum::kCorFalha},
        {"X", "P", "FORMA_EMISSAO", "2", U_eDoc_Comum::kCorPasso},
        {"", "P", "FORMA_EMISSAO", "2", U_eDoc_Comum::kCorPasso},
    };
    const std::string usuario = Valor("SELECT TRIM(USER) FROM DUAL");
    for (const auto& c : casos) {
        erp.Exec("UPDATE KORVA_FIS.MDFE SET SITUACAO_MDFE = 'P', FORMA_EMISSAO = 2, USUARIO_TRANSMISSAO = NULL, "
                 "USUARIO_ENCERRAMENTO = NULL WHERE ID_MDFE = 21850");
        f->tratarSituacaoMDFe(resposta(c.letra), true);
        EXPECT_EQ(Mdfe(21850, "SITUACAO_MDFE"), c.situacao) << c.letra;
        std::string esperado = c.valor;
        if (std::string(c.letra) == "E" || std::string(c.letra) == "P") esperado += usuario;
        EXPECT_EQ(Mdfe(21850, c.coluna), esperado) << c.letra;
        f->RichProgresso->Lines.Clear();
        f->exibirRetornoMDFe(resposta(c.letra));
        EXPECT_EQ(f->RichProgresso->Lines[0], "MDFe: 21850 : Resultado: 100  Autorizado o uso do MDF-e") << c.letra;
        EXPECT_EQ(f->RichProgresso->LineAttributes(0).Color, c.cor) << c.letra;
    }
    // A contingency acknowledgement and a cancellation: the reason alone, in green.
    for (const char* letra : {"P", "C"}) {
        U_KORVA::TRetornoManager r = resposta(letra);
        r.descricaoFormaEmissao = "CONTINGENCIA";
        f->RichProgresso->Lines.Clear();
        f->exibirRetornoMDFe(r);
        EXPECT_EQ(f->RichProgresso->Lines[0], "MDFe: 21850 : Resultado: Autorizado o uso do MDF-e") << letra;
        EXPECT_EQ(f->RichProgresso->LineAttributes(0).Color, U_eDoc_Comum::kCorSucesso) << letra;
    }
    // A date the database cannot read: the writer's own error, the row as it was.
    U_KORVA::TRetornoManager ruim = resposta("A");
    ruim.dataAutorizacao = "31/02/2025 09:30:15";
    try {
        f->tratarSituacaoMDFe(ruim, true);
        ADD_FAILURE() << "the authorisation was written";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Problemas ao setar a MDFe para Autorizada\r", 0), 0u) << e.what();
    }
    EXPECT_EQ(Mdfe(21850, "SITUACAO_MDFE"), "P");
}

TEST_F(MDFeNativoTest, ACancelledAnswerTakesTheServicesDateKeepsTheStoredEventXmlAndWritesNothingWhenTheConsultFails) {
    const std::string chave = MDFe({.id = 21851});
    NoMDFe([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Mdfe(21851, "SITUACAO_MDFE"), "A") << Log(t);
    });
    const std::string protocolo = Mdfe(21851, "NUMERO_PROTOCOLO");
    // Cancelled at the tax service by its event, as the cancellation sends it.
    const std::string evento = f->spdMDFe->CancelarMDFe(chave, protocolo, "Carga transferida para outro veiculo",
                                                        rtl::FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", rtl::Now()) + "-03:00",
                                                        "1", "-03:00");
    ASSERT_NE(evento.find("<cStat>135</cStat>"), std::string::npos) << evento;
    U_KORVA::TRetornoManager r;
    r.id_documento = 21851;
    r.situacao = "C";
    r.chaveAcesso = chave;
    r.XML.SetText(evento);
    f->tratarSituacaoMDFe(r, false);
    EXPECT_EQ(Mdfe(21851, "SITUACAO_MDFE"), "C");
    EXPECT_EQ(Mdfe(21851, "USUARIO_CANCELAMENTO"), Valor("SELECT USER FROM DUAL"));
    EXPECT_NE(Mdfe(21851, "XML_CANCELAMENTO").find("<cStat>135</cStat>"), std::string::npos);
    // The date is the one the tax service registered, as its consult gives it.
    U_KORVA::TRetornoManager consulta;
    f->consultarMDFe(chave, consulta, 21851);
    ASSERT_FALSE(consulta.dataCancelamento.empty());
    EXPECT_EQ(Mdfe(21851, "TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS')"), consulta.dataCancelamento);
    // A second answer without its XML keeps the stored one.
    r.XML.Clear();
    f->tratarSituacaoMDFe(r, false);
    EXPECT_NE(Mdfe(21851, "XML_CANCELAMENTO").find("<cStat>135</cStat>"), std::string::npos);
    // Without the tax service the consult fails first: nothing is written.
    erp.Exec("UPDATE KORVA_FIS.MDFE SET SITUACAO_MDFE = 'P', XML_CANCELAMENTO = NULL WHERE ID_MDFE = 21851");
    peer_.reset();
    r.XML.SetText(evento);
    EXPECT_THROW(f->tratarSituacaoMDFe(r, false), std::exception);
    EXPECT_EQ(Mdfe(21851, "SITUACAO_MDFE") + Mdfe(21851, "NVL(TO_CHAR(XML_CANCELAMENTO), '-')"), "P-");
}

// The resolve of a manifest whose consult answer the parser cannot read and
// which holds no "cStat": the conversion's own failure goes to the log in
// red and the manifest stays in processing.
TEST_F(MDFeNativoTest, AConsultAnswerThatCannotBeReadIsTheConversionsFailureInRed) {
    MDFe({.id = 21860, .situacao = "P"});
    // The consult service answers an event without its type.
    fake::FakeHttpServer consulta(
        [](const fake::Request&) {
            return fake::Response{200, "application/soap+xml; charset=utf-8",
                                  "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope "
                                  "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
                                  "<mdfeConsultaMDFResult xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeConsulta\">"
                                  "<retConsSitMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">"
                                  "<procEventoMDFe versao=\"3.00\"><retEventoMDFe versao=\"3.00\"><infEvento>"
                                  "<xEvento>Encerramento</xEvento></infEvento></retEventoMDFe></procEventoMDFe>"
                                  "</retConsSitMDFe></mdfeConsultaMDFResult></soap12:Body></soap12:Envelope>"};
        },
        true);
    rtl::TStringList servidores;
    servidores.SetText(peer_->ServersFile());
    for (int i = 0; i < servidores.Count(); ++i)
        if (servidores[i].rfind("MDFeConsulta=", 0) == 0)
            servidores.SetStrings(i, "MDFeConsulta=" + consulta.Url("/ws/MDFeConsulta"));
    f->spdMDFe->CadeiaCertificados = Pasta() + "consulta.pem";
    rtl::WriteFileText(f->spdMDFe->CadeiaCertificados, consulta.CertificatePem());
    const std::string arquivo = Pasta() + "servidores-consulta.ini";
    rtl::WriteFileText(arquivo, servidores.Text());
    f->spdMDFe->ArquivoServidores = arquivo;
    NoMDFe([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
        const std::string prefixo = "Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! ";
        int linha = -1;
        for (int i = 0; i < t.RichProgresso->Lines.Count() && linha < 0; ++i)
            if (t.RichProgresso->Lines[i].rfind(prefixo, 0) == 0) linha = i;
        ASSERT_GE(linha, 0) << Log(t);
        EXPECT_EQ(t.RichProgresso->LineAttributes(linha).Color, U_eDoc_Comum::kCorFalha);
        EXPECT_EQ(Log(t).find("tpEvento"), std::string::npos) << "not the parser's own error\n" << Log(t);
    });
    EXPECT_EQ(Mdfe(21860, "SITUACAO_MDFE"), "P");
}

// ---- the DAMDFE preview ----------------------------------------------------------------------------

// The ticks of the MDF-e grid on exactly `ids`.
void MarcarMDFe(TF_eDoc_Base& t, const std::vector<int>& ids) {
    for (t.Q_MDFe->First(); !t.Q_MDFe->Eof(); t.Q_MDFe->Next()) {
        const int id = int(t.Q_MDFe->FieldByName("ID_MDFE").AsInteger());
        t.Q_MDFe->Edit();
        t.Q_MDFe->FieldByName("SEL").SetAsInteger(std::find(ids.begin(), ids.end(), id) != ids.end() ? 1 : 0);
        t.Q_MDFe->Post();
    }
}

// The authorised XML stored with a manifest is the file of its own key: an
// answer naming another manifest's key does not bring that one's XML.
TEST_F(MDFeNativoTest, AnAnswerNamingAnotherManifestsKeyStoresNoneOfItsXml) {
    const std::string outra = MDFe({.id = 21790});
    const std::string chave = MDFe({.id = 21791});
    NoMDFe([&](TF_eDoc_Nativo& t) {
        MarcarMDFe(t, {21790});
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_NE(Mdfe(21790, "ARQUIVO_MDFE").find("<chMDFe>" + outra + "</chMDFe>"), std::string::npos) << Log(t);
        edoc_test::TRetransmissor sefaz(*peer_, Pasta(), [&](const std::string&, std::string resposta) {
            for (size_t i = resposta.find(chave); i != std::string::npos; i = resposta.find(chave, i + outra.size()))
                resposta.replace(i, chave.size(), outra);
            return resposta;
        });
        sefaz.Apontar(*f->spdMDFe);
        MarcarMDFe(t, {21791});
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        EXPECT_EQ(Mdfe(21791, "ARQUIVO_MDFE").find(outra), std::string::npos) << Log(t);
    });
}

// Manifest numbers run per issuer and series: the plant's branch has a
// number 21792 of its own. Each ticked row sends its own manifest once, and
// a row not ticked sends nothing, whatever number it shows.
TEST_F(MDFeNativoTest, TheSameNumberAtTheBranchIsAnotherManifestSentOnlyWhenTicked) {
    erp.Script("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (2, 'FRIGORIFICO MODELO "
               "LTDA FILIAL', '12.345.678/0002-76', 'SP');"
               "INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_DELIMITADOR, VERSAO_XML) VALUES "
               "(2, 'N', '|', '4.00')");
    const std::map<int, std::string> chaves = {{21792, MDFe({.id = 21792, .numero = 21792})},
                                               {21793, MDFe({.id = 21793, .numero = 21792, .empresa = 2})},
                                               {21794, MDFe({.id = 21794, .numero = 21794})},
                                               {21795, MDFe({.id = 21795, .numero = 21794, .empresa = 2})}};
    auto autorizado = [&](int id, const std::string& log) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Mdfe(id, "SITUACAO_MDFE"), "A") << log;
        EXPECT_NE(Mdfe(id, "ARQUIVO_MDFE").find("<chMDFe>" + chaves.at(id) + "</chMDFe>"), std::string::npos);
    };
    auto vezes = [](const std::string& log, const std::string& linha) {
        size_t n = 0;
        for (size_t i = log.find(linha); i != std::string::npos; i = log.find(linha, i + 1)) ++n;
        return n;
    };
    NoMDFe([&](TF_eDoc_Nativo& t) {
        // Both ticked: two manifests, two protocols.
        MarcarMDFe(t, {21792, 21793});
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        std::string log = Log(t);
        for (int id : {21792, 21793}) autorizado(id, log);
        EXPECT_NE(Mdfe(21792, "NUMERO_PROTOCOLO"), Mdfe(21793, "NUMERO_PROTOCOLO"));
        EXPECT_EQ(vezes(log, "MDFe 21792 adicionado ao lote."), 2u) << log;

        // The branch's alone, then the head office's with the branch's row
        // authorised and not ticked: each sent once.
        MarcarMDFe(t, {21795});
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        log = Log(t);
        autorizado(21795, log);
        EXPECT_EQ(Mdfe(21794, "SITUACAO_MDFE"), "D");
        EXPECT_EQ(vezes(log, "MDFe 21794 adicionado ao lote."), 1u) << log;
        const std::string protocolo = Mdfe(21795, "NUMERO_PROTOCOLO");
        MarcarMDFe(t, {21794});
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        log = Log(t);
        autorizado(21794, log);
        autorizado(21795, log);
        EXPECT_EQ(Mdfe(21795, "NUMERO_PROTOCOLO"), protocolo);
        EXPECT_EQ(vezes(log, "MDFe 21794 adicionado ao lote."), 1u) << log;
    });
}

// "Reenvia Email" on the manifest tab of a loading list: whether the manifest
// is mailed again or not, the list's carrier gets its mail and the customer
// its expedition file once more, as after the invoices' send.
TEST_F(MDFeNativoTest, ResendOnTheListsManifestTabAlsoMailsTheCarrierAndTheExpeditionFile) {
    SemEspera();
    Vigente2025001();
    Romaneio({Numero(21000)});
    MDFe({.id = 21746, .romaneio = 21100});
    edoc_test::TServidorSmtp::TOpcoes opcoes;
    edoc_test::TServidorSmtp smtp(opcoes);
    CorreioNoServidor(smtp);
    f->spdMDFe->AutoridadesSmtp = edoc_test::Certificados().autoridadePem;
    erp.Exec("INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES "
             "(21731, 21002, 'compras@cliente.com.br', 'FA')");
    TransportadoraQuerEmail();
    erp.Exec("UPDATE KORVA_FIN.CLIENTE SET ENVIAR_ARQUIVO_EXPEDICAO_EMAIL = 1 WHERE ID_ENTIDADE = 21002");
    auto transportadora = [&] {
        return int(erp.Scalar("SELECT COUNT(*) FROM KORVA.NOTIFICACAO WHERE ID_PROCESSO_NOTIFICACAO = 21900").AsInteger());
    };
    const std::string expedicao = "Configurando Layout Da Expedição para envio de email...";
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Nfe(21000, "SITUACAO"), "A") << Log(t);
        ASSERT_EQ(transportadora(), 1) << Log(t);
        ASSERT_NE(Log(t).find(expedicao), std::string::npos) << Log(t);
        ASSERT_TRUE(erp.Ui().SelectPage(t.PageControl1, t.TabSheetMDFe));
        MarcarMDFe(t, {21746});
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Mdfe(21746, "SITUACAO_MDFE"), "A") << Log(t);
        // The authorised invoice ticked on the list again, the manifest on its tab.
        ASSERT_TRUE(erp.Ui().SelectPage(t.PageControl1, t.TabSheetRomaneio));
        ASSERT_TRUE(erp.Ui().Click(t.b_SelecionarTodos));
        ASSERT_TRUE(erp.Ui().SelectPage(t.PageControl1, t.TabSheetMDFe));
        MarcarMDFe(t, {21746});
        const int antes = transportadora();

        const struct {
            vcl::TModalResult resposta;
            int avisos;
        } casos[] = {{vcl::mrNo, antes + 1}, {vcl::mrYes, antes + 2}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.resposta == vcl::mrYes ? "mailed again" : "not mailed again");
            erp.Ui().ClearLog();
            erp.Ui().AnswerTo("Deseja reenviar o email da MDFe?", c.resposta);
            t.RichProgresso->Lines.Clear();
            const size_t mensagens = smtp.Mensagens().size();
            ASSERT_TRUE(erp.Ui().Click(t.btnReenvia));
            EXPECT_TRUE(erp.Ui().Shown("Deseja reenviar o email da MDFe?"));
            EXPECT_EQ(smtp.Mensagens().size() > mensagens, c.resposta == vcl::mrYes) << Log(t);
            EXPECT_EQ(transportadora(), c.avisos) << Log(t);
            EXPECT_NE(Log(t).find("E-mail do Romaneio (21100) enviado para Transportadora (21900)."), std::string::npos)
                << Log(t);
            EXPECT_NE(Log(t).find(expedicao), std::string::npos) << Log(t);
        }
    });
}

// The files the desktop was handed to open: their names and pages.
struct AbertosPeloDesktop {
    AbertosPeloDesktop() {
        foundation_detail::IniciaPrograma() = [this](const std::vector<std::string>& a) {
            if (a.front() == "xdg-open") abertos.push_back({a.back(), edoc_test::PaginasPdf(a.back())});
            return true;
        };
    }
    ~AbertosPeloDesktop() { foundation_detail::IniciaPrograma() = nullptr; }
    std::vector<std::pair<std::string, int>> abertos;
};

// "MDFe", the merge's day and time as ddmmyyyyhhnnss, ".pdf", the time within [antes, depois].
bool NomeDoMesclado(const std::string& arquivo, rtl::TDateTime antes, rtl::TDateTime depois) {
    const std::string nome = std::filesystem::path(arquivo).filename().string();
    if (nome.size() != 22 || nome.rfind("MDFe", 0) != 0 || nome.substr(18) != ".pdf") return false;
    const std::string t = nome.substr(4, 14);
    const std::string ordenado = t.substr(4, 4) + t.substr(2, 2) + t.substr(0, 2) + t.substr(8);
    return ordenado >= rtl::FormatDateTime("yyyymmddhhnnss", antes) && ordenado <= rtl::FormatDateTime("yyyymmddhhnnss", depois);
}

// "Exporta XML" of an authorised manifest beside one whose authorised file
// was not picked up: the first is written, the other is no empty file but a
// red line naming it, and no success is said.
TEST_F(MDFeNativoTest, TheExportWritesNoEmptyFileOfAManifestWithoutItsXmlAndSaysNoSuccess) {
    const struct {
        int id;
        bool pastaXml;  // without it the authorised file is not picked up
    } casos[] = {{21866, true}, {21867, false}};
    std::vector<TDocumentoExportado> documentos;
    for (const auto& c : casos) documentos.push_back({MDFe({.id = c.id}), ""});
    NoMDFe([&](TF_eDoc_Nativo& t) {
        const std::string pasta = t.spdMDFe->DiretorioXmlDestinatario;
        for (const auto& c : casos) {
            t.spdMDFe->DiretorioXmlDestinatario = c.pastaXml ? pasta : std::string();
            MarcarMDFe(t, {c.id});
            ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
            ASSERT_EQ(Mdfe(c.id, "SITUACAO_MDFE"), "A") << Log(t);
        }
        t.spdMDFe->DiretorioXmlDestinatario = pasta;
        for (size_t i = 0; i < documentos.size(); ++i) {
            documentos[i].xml = Mdfe(casos[i].id, "ARQUIVO_MDFE");
            ASSERT_EQ(documentos[i].xml.empty(), !casos[i].pastaXml) << casos[i].id;
        }
        MarcarMDFe(t, {21866, 21867});
        t.RichProgresso->Lines.Clear();
        ConfereExportacao(t, documentos, [](const std::string& chave) {
            return "Problemas ao exportar XML! MDFe 21867 chave " + chave + " sem XML gravado.";
        });
    });
}

TEST_F(MDFeNativoTest, PreviewPrintsTheAuthorisedAndContingencyManifestsInOneFileAndNamesTheOthers) {
    for (int id : {21860, 21861, 21862, 21863}) MDFe({.id = id});
    AbertosPeloDesktop desktop;
    NoMDFe([&](TF_eDoc_Nativo& t) {
        // 21860 and 21863 authorised in normal emission, 21861 in contingency.
        MarcarMDFe(t, {21860, 21863});
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        EmContingencia(t);
        MarcarMDFe(t, {21861});
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_TRUE(erp.Ui().Select(t.comboModo, "Normal"));
        // 21862 authorised at the tax service and booked by a resolve while its file was
        // away, so no XML was stored: the component's file, back, is all there is of it,
        // in the folder as the settings may hold it, without its last separator.
        std::string& pasta = t.spdMDFe->DiretorioXmlDestinatario;
        while (!pasta.empty() && pasta.back() == '/') pasta.pop_back();
        ASSERT_FALSE(pasta.empty());
        TMDFe mdfe;
        mdfe.id_mdfe = 21862;
        t.montarTX2MDFe(mdfe, 1);
        t.spdMDFe->EnviarMDFeSincrono(t.spdMDFe->AssinarMDFe(t.spdMDFe->ConverterTx2ParaXml("Formato=tx2\r\n" + mdfe.MDFe->Text())));
        t.setarSituacaoMDFeProcessamento(21862);
        const std::string arquivo = pasta + "/" + Mdfe(21862, "CHAVE_ACESSO") + "-mdfe.xml";
        ASSERT_TRUE(rtl::RenameFile(arquivo, arquivo + ".fora"));
        MarcarMDFe(t, {21862});
        ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
        ASSERT_TRUE(rtl::RenameFile(arquivo + ".fora", arquivo));
        ASSERT_EQ(Mdfe(21860, "SITUACAO_MDFE") + Mdfe(21861, "SITUACAO_MDFE") + Mdfe(21862, "SITUACAO_MDFE") + Mdfe(21863, "SITUACAO_MDFE"),
                  "AAAA")
            << Log(t);
        ASSERT_EQ(Mdfe(21862, "NVL(TO_CHAR(ARQUIVO_MDFE), '-')"), "-");
        ASSERT_EQ(Mdfe(21861, "FORMA_EMISSAO"), "2");
        // 21860 and 21861 back in processing, as a cancellation's start leaves them.
        t.setarSituacaoMDFeProcessamento(21860);
        t.setarSituacaoMDFeProcessamento(21861);

        erp.Ui().Click(t.b_SelecionarTodos);
        erp.Ui().ClearLog();
        const rtl::TDateTime antes = rtl::Now();
        ASSERT_TRUE(erp.Ui().Click(t.btnPreview));
        const rtl::TDateTime depois = rtl::Now();
        EXPECT_EQ(erp.Ui().Texts(),
                  std::vector<std::string>{"Os Documentos 21860 não serão impressos pois não se encontram Autorizados, "
                                           "Cancelados ou Denegados!\rOS outros Documentos Selecionados foram impressos!"})
            << Log(t);
        // The three others in one file named by the time of the merge, one page each.
        ASSERT_EQ(desktop.abertos.size(), 1u) << Log(t);
        EXPECT_TRUE(NomeDoMesclado(desktop.abertos[0].first, antes, depois)) << desktop.abertos[0].first;
        EXPECT_EQ(desktop.abertos[0].second, 3);
        // The component's file is now the manifest's XML.
        EXPECT_NE(Mdfe(21862, "ARQUIVO_MDFE").find("<mdfeProc"), std::string::npos);
        EXPECT_TRUE(t.btnPreview->Enabled());

        // Only the one in processing: named, nothing opened.
        desktop.abertos.clear();
        MarcarMDFe(t, {21860});
        erp.Ui().ClearLog();
        ASSERT_TRUE(erp.Ui().Click(t.btnPreview));
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Os Documentos 21860 não serão impressos pois não se "
                                                             "encontram Autorizados, Cancelados ou Denegados!"});
        EXPECT_TRUE(desktop.abertos.empty());
        // Nothing ticked.
        erp.Ui().Click(t.b_DesmarcarTodos);
        erp.Ui().ClearLog();
        ASSERT_TRUE(erp.Ui().Click(t.btnPreview));
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Nenhum Documento Selecionado para ser Impresso!"});
        EXPECT_TRUE(desktop.abertos.empty());
    });
}

TEST_F(MDFeNativoTest, AManifestInContingencyWithTheServiceDownPrintsFromItsSignedXml) {
    MDFe({.id = 21864});
    AbertosPeloDesktop desktop;
    peer_.reset();
    NoMDFe([&](TF_eDoc_Nativo& t) {
        EmContingencia(t);
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Mdfe(21864, "SITUACAO_MDFE") + Mdfe(21864, "FORMA_EMISSAO"), "P2") << Log(t);
        // The signed manifest, without a protocol, is what it has to print.
        const std::string xml = Mdfe(21864, "ARQUIVO_MDFE");
        EXPECT_EQ(xml.find("<mdfeProc"), std::string::npos) << xml;
        EXPECT_NE(xml.find("<tpEmis>2</tpEmis>"), std::string::npos) << xml;
        EXPECT_NE(xml.find(Mdfe(21864, "CHAVE_ACESSO")), std::string::npos) << xml;
        EXPECT_NE(xml.find("<Signature"), std::string::npos) << xml;

        erp.Ui().ClearLog();
        ASSERT_TRUE(erp.Ui().Click(t.btnPreview));
        ASSERT_EQ(desktop.abertos.size(), 1u) << Log(t);
        EXPECT_EQ(desktop.abertos[0].second, 1);
        EXPECT_NE(edoc_test::TextoPdf(desktop.abertos[0].first).find("impresso em decorrência de problemas técnicos"),
                  std::string::npos);
    });
}

// A manifest sent in contingency while the tax service was down travelled
// with its DAMDFE under its contingency key. Once the service is back the
// resolve finds the key unknown and transmits that same signed manifest: it
// is authorised under the printed key, never under a new one.
TEST_F(MDFeNativoTest, AContingencyManifestTheServiceNeverGotIsSentUnderItsPrintedKeyByTheResolve) {
    MDFe({.id = 21866});
    peer_->Paralisar("SVRS", 109);
    NoMDFe([&](TF_eDoc_Nativo& t) {
        EmContingencia(t);
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Mdfe(21866, "SITUACAO_MDFE") + Mdfe(21866, "FORMA_EMISSAO"), "P2") << Log(t);
        const std::string chave = Mdfe(21866, "CHAVE_ACESSO");
        ASSERT_TRUE(ChaveDaForma(chave, '2')) << chave;
        ResolveTransmiteOAssinado(
            t, "SVRS", [&](const std::string& coluna) { return Mdfe(21866, coluna); }, "SITUACAO_MDFE", "ARQUIVO_MDFE",
            "<protMDFe");
        U_KORVA::TRetornoManager consulta;
        t.consultarMDFe(chave, consulta, 21866);
        EXPECT_EQ(consulta.situacao, "A");
    });
}

// A contingency manifest the tax service refuses, at the resolve that
// transmits it or at its own send, is kept by no one: back in typing it is
// corrected and sent again under its number, never resolved again.
TEST_F(MDFeNativoTest, AContingencyManifestTheServiceRefusesGoesBackToTyping) {
    const std::vector<int> ids = {21870, 21871, 21872};
    for (int id : ids) MDFe({.id = id});
    NoMDFe([&](TF_eDoc_Nativo& t) {
        RecusadaNaContingencia(
            t,
            {.tipo = "MDFe",
             .autorizador = "SVRS",
             .forma = '2',
             .situacao = "SITUACAO_MDFE",
             .emProcessamento = "Atenção! Somente é permitido resolver MDFe em Processamento!",
             .enviar =
                 [&](int id) {
                     EmContingencia(t);
                     MarcarMDFe(t, {id});
                     ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
                 },
             .marcar = [&](int id) { MarcarMDFe(t, {id}); },
             .valor = [&](int id, const std::string& coluna) { return Mdfe(id, coluna); }},
            ids);
    });
}

// A status answer of the paused service says nothing of the manifest sent:
// it stays in processing, the answer is its red line, and the resolve once
// the service answers settles it.
TEST_F(MDFeNativoTest, AStatusAnswerOfAPausedServiceLeavesTheSentManifestInProcessing) {
    MDFe({.id = 21867});
    const std::string motivo = "Serviço Paralisado Momentaneamente (curto prazo)";
    edoc_test::TRetransmissor sefaz(*peer_, Pasta(), [&](const std::string& caminho, std::string resposta) {
        if (caminho.find("MDFeConsulta") == std::string::npos) return resposta;
        return edoc_test::SemODocumento(resposta, "protMDFe", "108", motivo);
    });
    NoMDFe([&](TF_eDoc_Nativo& t) {
        EnviadoSemResposta(t, 21867);
        sefaz.Durante(*t.spdMDFe, [&] { EXPECT_TRUE(erp.Ui().Click(t.btnResolve)); });
        EXPECT_EQ(Mdfe(21867, "SITUACAO_MDFE"), "P") << Log(t);
        EXPECT_EQ(Mdfe(21867, "NVL(NUMERO_PROTOCOLO, '-')"), "-");
        int linha = -1;
        for (int i = 0; i < t.RichProgresso->Lines.Count(); ++i)
            if (t.RichProgresso->Lines[i].find("108  " + motivo) != std::string::npos) linha = i;
        ASSERT_GE(linha, 0) << Log(t);
        EXPECT_EQ(t.RichProgresso->LineAttributes(linha).Color, U_eDoc_Comum::kCorFalha);
        ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
        EXPECT_EQ(Mdfe(21867, "SITUACAO_MDFE"), "A") << Log(t);
    });
}

// A status answer refusing the key itself (its check digit) says no manifest
// was ever authorised under it: it goes back to typing in the normal form.
// Those finding the number under another key leave it in processing, as the
// number is used there.
TEST_F(MDFeNativoTest, AStatusAnswerRefusingTheKeyItselfSendsTheSentManifestBackToTyping) {
    MDFe({.id = 21867});
    const struct {
        const char *cStat, *xMotivo, *situacao;
    } casos[] = {{"216", "Rejeição: Chave de Acesso difere da existente em BD", "P"},
                 {"600", "Rejeição: Chave de Acesso difere da existente em BD", "P"},
                 {"236", "Rejeição: Chave de Acesso inválida", "D"}};
    NoMDFe([&](TF_eDoc_Nativo& t) {
        EnviadoSemResposta(t, 21867);
        for (const auto& c : casos) {
            SCOPED_TRACE(c.cStat);
            edoc_test::TRetransmissor sefaz(*peer_, Pasta(), [&](const std::string& caminho, std::string resposta) {
                if (caminho.find("MDFeConsulta") == std::string::npos) return resposta;
                return edoc_test::SemODocumento(resposta, "protMDFe", c.cStat, c.xMotivo);
            });
            sefaz.Durante(*t.spdMDFe, [&] { EXPECT_TRUE(erp.Ui().Click(t.btnResolve)); });
            EXPECT_NE(Log(t).find(std::string(c.cStat) + "  " + c.xMotivo), std::string::npos) << Log(t);
            EXPECT_EQ(Mdfe(21867, "SITUACAO_MDFE"), c.situacao);
            EXPECT_EQ(Mdfe(21867, "FORMA_EMISSAO"), "1");
            EXPECT_EQ(Mdfe(21867, "NVL(NUMERO_PROTOCOLO, '-')"), "-");
        }
    });
}

// The program ended after the tax service authorised the manifest but before
// its answer was read. The next run's resolve books it, and its DAMDFE prints
// from the authorised XML the component wrote, which becomes its stored XML.
TEST_F(MDFeNativoTest, AManifestAuthorisedWhileTheProgramEndedIsResolvedAndPrintedByTheNextRun) {
    const std::string chave = MDFe({.id = 21865});
    AbertosPeloDesktop desktop;
    NoMDFe([&](TF_eDoc_Nativo& t) {
        edoc_test::TRetransmissor sefaz(*peer_, Pasta(), [](const std::string& caminho, std::string resposta) {
            return caminho.find("MDFeRecepcaoSinc") == std::string::npos ? resposta : std::string();
        });
        sefaz.Apontar(*t.spdMDFe);
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Mdfe(21865, "SITUACAO_MDFE") + Mdfe(21865, "NVL(TO_CHAR(ARQUIVO_MDFE), '-')"), "P-") << Log(t);
    });
    // The next run: a component that never saw the manifest go.
    auto* novo = new edoc::TspdMDFe(f);
    Preparar(*novo);
    novo->TempoResposta = f->spdMDFe->TempoResposta;
    novo->DiretorioTemplates = f->spdMDFe->DiretorioTemplates;
    f->spdMDFe = novo;
    NoMDFe([&](TF_eDoc_Nativo& t) {
        MarcarMDFe(t, {21865});
        ASSERT_TRUE(erp.Ui().Click(t.btnResolve));
        ASSERT_EQ(Mdfe(21865, "SITUACAO_MDFE"), "A") << Log(t);
        MarcarMDFe(t, {21865});
        ASSERT_TRUE(erp.Ui().Click(t.btnPreview));
        ASSERT_EQ(desktop.abertos.size(), 1u) << Log(t);
        const std::string xml = Mdfe(21865, "ARQUIVO_MDFE");
        EXPECT_NE(xml.find("<mdfeProc"), std::string::npos) << xml;
        EXPECT_NE(xml.find("<chMDFe>" + chave + "</chMDFe>"), std::string::npos) << xml;
        EXPECT_NE(xml.find("<nProt>" + Mdfe(21865, "NUMERO_PROTOCOLO") + "</nProt>"), std::string::npos) << xml;
    });
}

// "Exporta XML" of three authorised manifests, the second carrying the
// "CARNE BOVINA EXCEPTIONAL" line, on both screens: each file is its
// document as authorised, and the export ends in success.
TEST_F(MDFeServidorTest, AManifestWhoseOwnTextsSayExceptionIsExportedOnBothScreens) {
    for (int id : {21873, 21874, 21875, 21876, 21877, 21878}) MDFe({.id = id});
    for (int id : {21874, 21877})
        erp.Exec("UPDATE KORVA_FIS.MDFE SET PRODUTO_PREDOMINANTE = 'CARNE BOVINA EXCEPTIONAL' WHERE ID_MDFE = " +
                 std::to_string(id));
    const auto documento = [&](int id) {
        EXPECT_EQ(Mdfe(id, "SITUACAO_MDFE"), "A") << id;
        return TDocumentoExportado{Mdfe(id, "CHAVE_ACESSO"), Mdfe(id, "ARQUIVO_MDFE")};
    };
    const std::string texto = "<xProd>CARNE BOVINA EXCEPTIONAL</xProd>";
    NoMDFe([&](TF_eDoc_Nativo& t) { EnviaEExporta(t, {21873, 21874, 21875}, MarcarMDFe, documento, texto); });
    NoServidor([&](TF_eDoc& t) { EnviaEExporta(t, {21876, 21877, 21878}, MarcarMDFe, documento, texto); });
}

TEST_F(MDFeServidorTest, PreviewMergesTheServersDamdfesAndAnErrorOnTheSecondOpensNothing) {
    for (int id : {21870, 21871, 21872}) MDFe({.id = id});
    AbertosPeloDesktop desktop;
    NoServidor([&](TF_eDoc& t) {
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        for (int id : {21870, 21871, 21872}) ASSERT_EQ(Mdfe(id, "SITUACAO_MDFE"), "A") << Log(t);
        erp.Ui().ClearLog();
        const rtl::TDateTime antes = rtl::Now();
        ASSERT_TRUE(erp.Ui().Click(t.btnPreview));
        const rtl::TDateTime depois = rtl::Now();
        EXPECT_TRUE(erp.Ui().Texts().empty());
        ASSERT_EQ(desktop.abertos.size(), 1u) << Log(t);
        EXPECT_TRUE(NomeDoMesclado(desktop.abertos[0].first, antes, depois)) << desktop.abertos[0].first;
        EXPECT_EQ(desktop.abertos[0].second, 3);

        // The server fails the second print: the run ends, nothing merged or opened, its error in red.
        desktop.abertos.clear();
        servidor.peer->FalharImpressao(1);
        t.RichProgresso->Lines.Clear();
        ASSERT_TRUE(erp.Ui().Click(t.btnPreview));
        EXPECT_TRUE(desktop.abertos.empty());
        ASSERT_GT(t.RichProgresso->Lines.Count(), 0);
        const int ultima = t.RichProgresso->Lines.Count() - 1;
        EXPECT_NE(t.RichProgresso->Lines[ultima].find("Falha ao gerar a impressão do documento"), std::string::npos)
            << Log(t);
        EXPECT_EQ(t.RichProgresso->LineAttributes(ultima).Color, U_eDoc_Comum::kCorFalha);
        EXPECT_TRUE(t.btnPreview->Enabled());
    });
}

}  // namespace
}  // namespace fiscaltest
