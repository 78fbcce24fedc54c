// CT-e issuing in the native manager against the local tax services: the
// trip grid's ticks sent in display order, the answers applied, denial,
// the contingency form, resolve, the checks before sending, the situation
// writes, undoing the billing and the TX2 groups by layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "EdocTextos.h"
#include "Entregues.h"
#include "FusoDoProcesso.h"
#include "NFeEnvioFixture.h"
#include "Retransmissor.h"
#include "SeguradoraTeste.h"
#include "ServidorSmtp.h"
#include "edoc/AccessKey.h"
#include "edoc/Components.h"
#include "billing/edoc/U_eDocNFeCancelamento.h"
#include "billing/edoc/U_eDocObservacao.h"
#include "averbacao/Averbacao.h"
#include "fiscal/U_AverbacaoSeguro.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rtl/Base64.h"
#include "rtl/DateTime.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "net/IdHTTP.h"
#include "platform/report/TextFit.h"
#include "report/Roles.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ScriptedUi.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace fiscaltest {
namespace {

// Ticks (1) or unticks (0) the CT-e in the trip grid, as the user does.
void MarcaNaViagem(TF_eDoc_Base& t, int id, int sel) {
    ASSERT_TRUE(t.Q_Viagem->Locate("ID_CTE", rtl::Variant(double(id))));
    t.Q_Viagem->Edit();
    t.Q_Viagem->FieldByName("SEL").SetAsInteger(sel);
    t.Q_Viagem->Post();
}

struct TCTeTeste {
    int id = 21500;
    std::string versao = "4.00";
    std::string destinatario = "98765432000198";
    int viagem = 21600;  // 0: none of its own, tied to a trip only through an order
    int veiculos = 1;
    int motoristas = 1;
    bool fechado = true;
    std::string situacao = "D";
    int tomador = 0;  // the sender
    int numero = 0;   // 0: the id
    int serie = 1;
};

// The line of a TX2 text that starts with `campo`, whole; empty when none does.
std::string LinhaDoCampo(const std::vector<std::string>& l, const std::string& campo) {
    for (const std::string& linha : l)
        if (linha.rfind(campo, 0) == 0) return linha;
    return {};
}

class CTeNativoTest : public NFeNativoTest {
protected:
    void SetUp() override {
        NFeNativoTest::SetUp();
        Preparar(*f->spdCTe);
        f->spdCTe->DiretorioXmlTomadorServico = Pasta() + "xml/";
        f->spdCTe->TempoResposta = 60000;
        erp.Script(
            "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA) VALUES (21901, 'FRETE PESO', 'UN');"
            "INSERT INTO KORVA_FIS.CTE_COMPONENTE_TRANSPORTE (ID_CTE_COMPONENTE_TRANSPORTE, CODIGO_MATERIAL) "
            "VALUES (21901, 21901);"
            "INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, CTE_PERMITIR_FATURAR) VALUES (21902, USER, 1)");
    }

    // A closed CT-e of the test company from SP to MG with one NF-e, a
    // component, a cargo row, vehicles and drivers; returns its key.
    std::string CTe(const TCTeTeste& c) {
        const std::string id = std::to_string(c.id);
        const int numero = c.numero ? c.numero : c.id;
        const std::string chave = edoc_test::Chave("35", rtl::FormatDateTime("yymm", rtl::Now()), edoc_test::kCnpjEmitente,
                                                   "57", c.serie, numero, 1, 20000000 + c.id);
        oraemu::Params p{{"AGORA", rtl::Now(), false}};
        erp.Exec("INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, MODELO, ESPECIE, SITUACAO, "
                 "FORMA_EMISSAO, FECHADO, TIPO_CTE, VERSAO_MODAL, CHAVE_ACESSO, CODIGO_NUMERICO, DATA_EMISSAO, CFOP, "
                 "NATUREZA_OPERACAO, TIPO_SERVICO, MODAL, CODIGO_MUNICIPIO_INICIO, MUNICIPIO_INICIO, UF_INICIO, "
                 "CODIGO_MUNICIPIO_FIM, MUNICIPIO_FIM, UF_FIM, RETIRA, TOMADOR_PAPEL, ID_CTE_VIAGEM, "
                 "EMITENTE_CNPJ, EMITENTE_RAZAO_SOCIAL, VALOR_TOTAL, VALOR_PREST_SERVICO_TOTAL, "
                 "VALOR_PRESTACAO_SERVICO_TOTAL, VALOR_TOTAL_CARGA, PRODUTO_PREDOMINANTE, SITUACAO_TRIBUTARIA_ICMS, "
                 "BASE_ICMS, ALIQUOTA_ICMS, VALOR_ICMS, RNTRC, REMETENTE_ID_ENTIDADE, REMETENTE_RAZAO_SOCIAL, "
                 "REMETENTE_CPF_CNPJ, REMETENTE_IE, REMETENTE_LOGRADOURO, REMETENTE_NUMERO, REMETENTE_BAIRRO, "
                 "REMETENTE_CODIGO_MUNICIPIO, REMETENTE_MUNICIPIO, REMETENTE_CEP, REMETENTE_UF, "
                 "DESTINATARIO_ID_ENTIDADE, DESTINATARIO_RAZAO_SOCIAL, DESTINATARIO_CPF_CNPJ, DESTINATARIO_IE, "
                 "DESTINATARIO_LOGRADOURO, DESTINATARIO_NUMERO, DESTINATARIO_BAIRRO, DESTINATARIO_CODIGO_MUNICIPIO, "
                 "DESTINATARIO_MUNICIPIO, DESTINATARIO_CEP, DESTINATARIO_UF) VALUES (" +
                     id + ", 1, " + std::to_string(numero) + ", " + std::to_string(c.serie) + ", '57', 'CTE', '" + c.situacao + "', 1, " + (c.fechado ? "1" : "0") +
                     ", 0, '" + c.versao + "', '" + chave + "', " + std::to_string(20000000 + c.id) +
                     ", :AGORA, '6352', 'PRESTACAO DE SERVICO DE TRANSPORTE', 0, '01', '3550308', 'SAO PAULO', 'SP', "
                     "'3106200', 'BELO HORIZONTE', 'MG', 1, " + std::to_string(c.tomador) + ", " + (c.viagem ? std::to_string(c.viagem) : "NULL") +
                     ", '12.345.678/0001-90', 'FRIGORIFICO MODELO LTDA', 1500, 1500, 1500, 15000, 'CARNE BOVINA', '00', "
                     "1500, 12, 180, '12345678', 21001, 'FRIGORIFICO MODELO LTDA', '12.345.678/0001-90', "
                     "'123.456.789.012', 'RODOVIA SP 300', 'KM 12', 'DISTRITO INDUSTRIAL', '3550308', 'SAO PAULO', "
                     "'01001-000', 'SP', 21002, 'CASA DE CARNES BH', '" + c.destinatario +
                     "', '0623079040081', 'AV AFONSO PENA', '1000', 'CENTRO', '3106200', 'BELO HORIZONTE', "
                     "'30130-001', 'MG')",
                 p);
        erp.Exec("INSERT INTO KORVA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO_DOCUMENTO, CHAVE_ACESSO) VALUES (" +
                 id + ", " + id + ", 55, '" + edoc_test::Chave("35", "2401", edoc_test::kCnpjEmitente, "55", 1, c.id, 1, c.id) +
                 "')");
        erp.Exec("INSERT INTO KORVA_FIS.CTE_SERVICO_COMPONENTE (ID_CTE_SERVICO_COMPONENTE, ID_CTE, "
                 "ID_CTE_COMPONENTE_TRANSPORTE, VALOR) VALUES (" + id + ", " + id + ", 21901, 1500)");
        erp.Exec("INSERT INTO KORVA_FIS.CTE_CARGA (ID_CTE_CARGA, ID_CTE, UNIDADE, TIPO_MEDIDA, QUANTIDADE) VALUES (" + id +
                 ", " + id + ", '01', 'KG', 2520)");
        for (int v = 1; v <= c.veiculos; ++v)
            erp.Exec("INSERT INTO KORVA_FIS.CTE_VEICULO (ID_CTE_VEICULO, ID_CTE, PLACA, RENAVAM, TIPO_RODADO, "
                     "TIPO_PROPRIEDADE_VEICULO, UF) VALUES (" + std::to_string(c.id * 10 + v) + ", " + id + ", 'ABC1D2" +
                     std::to_string(v) + "', '1234567', '0" + std::to_string(v % 3) + "', 'P', 'SP')");
        for (int m = 1; m <= c.motoristas; ++m)
            erp.Exec("INSERT INTO KORVA_FIS.CTE_MOTORISTA (ID_CTE_MOTORISTA, ID_CTE, NOME, CPF) VALUES (" +
                     std::to_string(c.id * 10 + m) + ", " + id + ", 'JOSE DA SILVA', '123.456.789-09')");
        return chave;
    }

    void Viagem(int id = 21600) {
        erp.Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, EMITENTE_CPF_CNPJ) VALUES (" +
                 std::to_string(id) + ", 1, '12345678000190')");
        U_KORVA::InsereClausulaIn(14, double(id));
    }

    std::string Cte(int id, const std::string& coluna) {
        return Valor("SELECT " + coluna + " FROM KORVA_FIS.CTE WHERE ID_CTE = " + std::to_string(id));
    }

    // The CT-e reached the tax service, which authorised it, but its answer
    // was never recorded: it waits in processing.
    void EnviadoSemResposta(int id) {
        TCTe cte;
        cte.id_cte = id;
        f->montarTX2CTe(cte);
        f->spdCTe->EnviarCTSincrono(f->spdCTe->AssinarCT(f->spdCTe->GerarXMLporTX2("Formato=tx2\n" + cte.CTe->Text())));
        f->setarSituacaoCTeProcessamento(id);
    }

    // Runs the manager on the trip tab; `acoes` acts on the screen.
    void NaViagem(const std::function<void(TF_eDoc_Nativo&)>& acoes) {
        bool mostrou = false;
        erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& t) {
            mostrou = true;
            acoes(t);
            erp.Ui().CloseForm(&t);
        });
        f->gerenciarViagem();
        EXPECT_TRUE(mostrou);
    }

    // The text of the DACTE the preview button opens for the ticked CT-e;
    // empty when none opened.
    std::string DacteVisualizado(TF_eDoc_Nativo& t) {
        f->spdCTe->DiretorioTemplates = FAT_TEMPLATES_DIR "/";
        Entregues abertos(Pasta());
        EXPECT_TRUE(erp.Ui().Click(t.btnPreview));
        if (abertos.arquivos.empty()) return {};
        return edoc_test::TextoPdf(abertos.arquivos.back().second);
    }

    // A key as the DACTE prints it, in groups of four digits.
    static std::string ChaveImpressa(const std::string& chave) {
        std::string r;
        for (size_t i = 0; i < chave.size(); i += 4) r += (i ? " " : "") + chave.substr(i, 4);
        return r;
    }

    std::vector<std::string> TX2(int id) {
        TCTe cte;
        cte.id_cte = id;
        f->montarTX2CTe(cte);
        return Linhas(*cte.CTe);
    }

    // The lines of `campos` in the text of the CT-e built in `ambiente`,
    // each followed by "|"; the text must convert and be signed.
    std::string CamposNoAmbiente(int id, int ambiente, std::initializer_list<const char*> campos) {
        erp.Exec("UPDATE KORVA_VEN.PARAMETROS SET IDENTIFICACAO_AMBIENTE_CTE = " + std::to_string(ambiente));
        TCTe cte;
        cte.id_cte = id;
        f->montarTX2CTe(cte);
        const std::vector<std::string> l = Linhas(*cte.CTe);
        std::string r;
        for (const char* campo : campos) r += LinhaDoCampo(l, campo) + "|";
        try {
            EXPECT_FALSE(f->spdCTe->AssinarCT(f->spdCTe->GerarXMLporTX2("Formato=tx2\n" + cte.CTe->Text())).empty());
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        return r;
    }
};

// The lines the progress box holds the log, each with whether it is red.
std::vector<std::pair<std::string, bool>> LinhasLog(TF_eDoc_Base& t) {
    std::vector<std::pair<std::string, bool>> l;
    for (int i = 0; i < t.RichProgresso->Lines.Count(); ++i)
        l.emplace_back(t.RichProgresso->Lines[i], t.RichProgresso->LineAttributes(i).Color == U_eDoc_Comum::kCorFalha);
    return l;
}

size_t Conta(const std::vector<std::string>& l, const std::string& linha) {
    return size_t(std::count(l.begin(), l.end(), linha));
}

TEST_F(CTeNativoTest, TripGridSendsItsTicksInDisplayOrderSkippingTheFilteredRow) {
    Viagem();
    const std::string k1 = CTe({.id = 21501});
    CTe({.id = 21502});
    CTe({.id = 21503});
    NaViagem([&](TF_eDoc_Nativo& t) {
        EXPECT_EQ(t.LblDanfeDacte->Caption(), "DACTE");
        EXPECT_TRUE(t.btnDesfazerFaturamentoCTe->Visible());
        vcl::TcxGridDBTableView* v = t.cxGridDBTViagem;
        v->GetColumnByFieldName("VIAGEM")->SetGroupIndex(0);
        v->GetColumnByFieldName("NUMERO_DOCUMENTO")->SetSortOrder(vcl::soDescending);
        v->DataController.Filter.Root.AddItem(v->GetColumnByFieldName("NUMERO_DOCUMENTO"), vcl::foNotEqual,
                                              int64_t(21502));
        v->DataController.Filter.SetActive(true);
        erp.Ui().Click(t.btnEnvia);
        const std::string log = Log(t);
        const size_t p3 = log.find("CTe 21503 enviado a SEFAZ."), p1 = log.find("CTe 21501 enviado a SEFAZ.");
        ASSERT_NE(p3, std::string::npos) << log;
        ASSERT_NE(p1, std::string::npos) << log;
        EXPECT_LT(p3, p1);
        EXPECT_EQ(log.find("CTe 21502"), std::string::npos);
        EXPECT_NE(log.find("CTe: 000021501 : Resultado: 100  Autorizado o uso do CT-e"), std::string::npos) << log;
    });
    for (int id : {21501, 21503}) {
        EXPECT_EQ(Cte(id, "SITUACAO"), "A");
        EXPECT_FALSE(Cte(id, "NUMERO_PROTOCOLO").empty());
        EXPECT_FALSE(Cte(id, "DATA_AUTORIZACAO").empty());
        EXPECT_NE(Cte(id, "ARQUIVO_CTE").find("<cteProc"), std::string::npos);
        EXPECT_NE(Cte(id, "ARQUIVO_TX2").find("incluirCTe"), std::string::npos);
        EXPECT_EQ(Cte(id, "USUARIO_TRANSMISSAO"), Valor("SELECT TRIM(USER) FROM DUAL"));
    }
    EXPECT_NE(Cte(21501, "ARQUIVO_CTE").find(k1), std::string::npos);
    EXPECT_EQ(Cte(21502, "SITUACAO"), "D");
}

TEST_F(CTeNativoTest, RestrictedRecipientIsDeniedAndCancelledInTheDatabase) {
    peer_->Restringir("98765432000198", 110);
    Viagem();
    CTe({.id = 21511, .tomador = 3});
    NaViagem([&](TF_eDoc_Nativo& t) { erp.Ui().Click(t.btnEnvia); });
    // Cancelled in the database as denied: the kind 'G' stays its situation.
    EXPECT_EQ(Cte(21511, "SITUACAO"), "G");
    // The service keeps it denied: its status says so, never authorised.
    const std::string consulta = f->spdCTe->ConsultarCT(Cte(21511, "CHAVE_ACESSO"));
    EXPECT_NE(consulta.find("<cStat>110</cStat>"), std::string::npos) << consulta;
    EXPECT_EQ(consulta.find("<cStat>100</cStat>"), std::string::npos) << consulta;
    // The issuer keeps what the service keeps: the cteProc with the denial's protocol.
    EXPECT_EQ(Cte(21511, "LENGTH(NUMERO_PROTOCOLO)"), "15");
    const std::string xml = Cte(21511, "ARQUIVO_CTE");
    EXPECT_NE(xml.find("<cteProc"), std::string::npos) << xml.substr(0, 300);
    EXPECT_NE(xml.find("<cStat>110</cStat>"), std::string::npos);
    EXPECT_NE(xml.find("<nProt>" + Cte(21511, "NUMERO_PROTOCOLO") + "</nProt>"), std::string::npos);
    // dated by the database clock, time included
    EXPECT_EQ(Cte(21511, "CASE WHEN ABS(DATA_CANCELAMENTO - SYSDATE) < 1 / 1440 THEN 'agora' END"), "agora");
}

// The authorised CT-e goes to each billing address of its payer; a quiet
// send leaves one empty line per address, a resend logs each step.
TEST_F(CTeNativoTest, TheMailGoesToEachBillingAddressOfThePayer) {
    edoc_test::TServidorSmtp::TOpcoes opcoes;
    edoc_test::TServidorSmtp smtp(opcoes);
    CorreioNoServidor(smtp);
    f->spdCTe->AutoridadesSmtp = edoc_test::Certificados().autoridadePem;
    f->spdCTe->DiretorioTemplates = FAT_TEMPLATES_DIR "/";
    erp.Script(
        "INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
        "VALUES (21516, 21001, 'fiscal@rapido.com.br', 'FA');"
        "INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
        "VALUES (21517, 21001, 'cte@rapido.com.br', 'FA')");
    Viagem();
    const std::string chave = CTe({.id = 21515});
    NaViagem([&](TF_eDoc_Nativo& t) {
        erp.Ui().Click(t.btnEnvia);
        ASSERT_EQ(Cte(21515, "SITUACAO"), "A") << Log(t);
        EXPECT_EQ(smtp.Mensagens().size(), 2u) << Log(t);
        rtl::TStringList xml;
        xml.SetText(Cte(21515, "ARQUIVO_CTE"));
        const std::string ok = "! CTe: 21515 ! Destinatário :FRIGORIFICO MODELO LTDA";
        const struct {
            bool mostrar;
            std::vector<std::string> linhas;
        } casos[] = {
            {false, {"", ""}},
            {true,
             {"Configurando envio de email...", "Carregando parâmetros...", "Enviando email...",
              "Recuperando retorno...", ok, "Enviando email...", "Recuperando retorno...", ok}},
        };
        for (const auto& c : casos) {
            t.RichProgresso->Lines.Clear();
            t.enviarEmailCTe(chave, c.mostrar, xml, 1, "FRIGORIFICO MODELO LTDA", "21515", 21001);
            std::vector<std::string> linhas;
            for (int i = 0; i < t.RichProgresso->Lines.Count(); ++i) linhas.push_back(t.RichProgresso->Lines[i]);
            EXPECT_EQ(linhas, c.linhas) << c.mostrar;
        }
    });
    EXPECT_EQ(smtp.Mensagens().size(), 6u);
}

// Every contingency form stores the day the contingency began (the
// server's date without its time) and the reason; the CT-e's text carries
// that day at midnight (on a clock kept in the state's zone) and the reason.
// Normal clears both.
TEST_F(CTeNativoTest, EmissionFormStoresTheContingencyForEveryFormButNormal) {
    fiscaltest::FusoDoProcesso zona("America/Sao_Paulo");
    Viagem();
    const std::string normal = CTe({.id = 21521});
    erp.Ui().AnswerAlways("Deseja realmente mudar o Modo", vcl::mrYes);
    NaViagem([&](TF_eDoc_Nativo& t) {
        const std::string hoje = Valor("SELECT TO_CHAR(SYSDATE, 'YYYY-MM-DD') FROM DUAL");
        for (const auto& [modo, forma] : {std::pair{"FS-DA", "5"}, {"SVC-RS", "7"}, {"EPEC", "4"}, {"NFF", "3"}}) {
            SCOPED_TRACE(modo);
            ASSERT_TRUE(erp.Ui().Select(t.comboModo, modo));
            ASSERT_TRUE(erp.Ui().Select(t.ComboBoxMotivoContingencia, "Sefaz fora"));
            TCTe cte;
            cte.id_cte = 21521;
            t.gravarFormaEmissaoCTe(cte);
            EXPECT_EQ(cte.descricaoFormaEmissao, modo);
            EXPECT_EQ(Cte(21521, "FORMA_EMISSAO"), forma);
            EXPECT_EQ(Cte(21521, "CONTINGENCIA_JUSTIFICATIVA"), "Sefaz fora");
            EXPECT_EQ(Cte(21521, "TO_CHAR(CONTINGENCIA_DATA, 'YYYY-MM-DD HH24:MI:SS')"), hoje + " 00:00:00");
            const std::vector<std::string> l = TX2(21521);
            EXPECT_EQ(LinhaDoCampo(l, "DHCONT_602="), "DHCONT_602=" + hoje + "T00:00:00-03:00");
            EXPECT_EQ(LinhaDoCampo(l, "XJUST_603="), "XJUST_603=Sefaz fora");

            // Resolve outside Normal is refused before any check.
            erp.Ui().ClearLog();
            erp.Ui().Click(t.btnResolve);
            EXPECT_EQ(erp.Ui().Texts(),
                      std::vector<std::string>{"Atenção! Somente é possível utilizar o Resolve no modo Normal!"});

            erp.Ui().Select(t.comboModo, "Normal");
            t.gravarFormaEmissaoCTe(cte);
            EXPECT_EQ(Cte(21521, "FORMA_EMISSAO"), "1");
            EXPECT_EQ(Cte(21521, "CONTINGENCIA_JUSTIFICATIVA"), "");
            EXPECT_EQ(Cte(21521, "CONTINGENCIA_DATA"), "");
            EXPECT_EQ(LinhaDoCampo(TX2(21521), "DHCONT_602="), "");
            // The key went to the contingency form and came back with the form.
            EXPECT_EQ(Cte(21521, "CHAVE_ACESSO"), normal);
        }
    });
}

// The CT-e's emission time and the day its contingency began are readings
// of the database's clock, which keeps the machine's zone: the text writes
// each as the instant the clock read, in the issuer state's offset, or in
// the clock's own for a state without one, whatever zone the machine keeps.
TEST_F(CTeNativoTest, TheEmissionAndContingencyTimesNameTheInstantTheClockRead) {
    Viagem();
    erp.Ui().AnswerAlways("Deseja realmente mudar o Modo", vcl::mrYes);
    int id = 21530;
    for (const fiscaltest::ZonaDoEmitente& c : fiscaltest::kZonasDoEmitente) {
        SCOPED_TRACE(std::string(c.tz) + " " + c.fuso);
        fiscaltest::FusoDoProcesso zona(c.tz);
        const std::time_t agora = std::time(nullptr);
        fiscaltest::FusoDoProcesso::FixaRelogio(agora);
        // The contingency is dated by the clock's day: its midnight, a
        // reading of the clock like any other.
        std::tm dia{};
        localtime_r(&agora, &dia);
        dia.tm_hour = dia.tm_min = dia.tm_sec = 0;
        dia.tm_isdst = -1;
        const std::time_t meiaNoite = std::mktime(&dia);
        erp.Exec(std::string("UPDATE KORVA_MAT.ESTADO SET FUSO_HORARIO = ") + c.fuso + " WHERE UF = 'SP'");
        CTe({.id = ++id});
        NaViagem([&](TF_eDoc_Nativo& t) {
            ASSERT_TRUE(erp.Ui().Select(t.comboModo, "FS-DA"));
            ASSERT_TRUE(erp.Ui().Select(t.ComboBoxMotivoContingencia, "Sefaz fora"));
            TCTe cte;
            cte.id_cte = id;
            t.gravarFormaEmissaoCTe(cte);
        });
        const std::vector<std::string> l = TX2(id);
        EXPECT_EQ(LinhaDoCampo(l, "DHEMI_13="), "DHEMI_13=" + fiscaltest::FusoDoProcesso::NoFuso(agora, c.minutos));
        EXPECT_EQ(LinhaDoCampo(l, "DHCONT_602="),
                  "DHCONT_602=" + fiscaltest::FusoDoProcesso::NoFuso(meiaNoite, c.minutos));
    }
}

// An authorised CT-e whose document never reached the database has no
// DACTE to show: the preview says why in red instead of doing nothing.
TEST_F(CTeNativoTest, PreviewOfACTeWithoutItsDocumentLogsWhyNothingOpened) {
    Viagem();
    CTe({.id = 21530});
    NaViagem([&](TF_eDoc_Nativo& t) {
        // No taker's folder: the answer is applied, the document is not
        // picked up.
        f->spdCTe->DiretorioXmlTomadorServico.clear();
        MarcaNaViagem(t, 21530, 1);
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Cte(21530, "SITUACAO"), "A") << Log(t);
        ASSERT_EQ(Cte(21530, "ARQUIVO_CTE"), "");
        t.RichProgresso->Lines.Clear();
        EXPECT_EQ(DacteVisualizado(t), "");
        const auto linhas = LinhasLog(t);
        EXPECT_TRUE(std::any_of(linhas.begin(), linhas.end(), [](const auto& l) { return l.second && !l.first.empty(); }))
            << Log(t);
    });
}

// "Exporta XML" of an authorised CT-e beside one whose document never
// reached the database: the first is written, the other is no empty file
// but a red line naming it, and no success is said.
TEST_F(CTeNativoTest, TheExportWritesNoEmptyFileOfACTeWithoutItsXmlAndSaysNoSuccess) {
    Viagem();
    const struct {
        int id;
        bool pastaDoTomador;  // without it the document is not picked up
    } casos[] = {{21535, true}, {21536, false}};
    std::vector<TDocumentoExportado> documentos;
    for (const auto& c : casos) documentos.push_back({CTe({.id = c.id}), ""});
    NaViagem([&](TF_eDoc_Nativo& t) {
        const std::string pasta = f->spdCTe->DiretorioXmlTomadorServico;
        for (const auto& c : casos) {
            f->spdCTe->DiretorioXmlTomadorServico = c.pastaDoTomador ? pasta : std::string();
            for (const auto& o : casos) MarcaNaViagem(t, o.id, o.id == c.id);
            ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
            ASSERT_EQ(Cte(c.id, "SITUACAO"), "A") << Log(t);
        }
        for (size_t i = 0; i < documentos.size(); ++i) {
            documentos[i].xml = Cte(casos[i].id, "ARQUIVO_CTE");
            ASSERT_EQ(documentos[i].xml.empty(), !casos[i].pastaDoTomador) << casos[i].id;
            MarcaNaViagem(t, casos[i].id, 1);
        }
        t.RichProgresso->Lines.Clear();
        ConfereExportacao(t, documentos, [](const std::string& chave) {
            return "Problemas ao exportar XML! CTe 21536 chave " + chave + " sem XML gravado.";
        });
    });
}

// FS-DA worked from the screen: the mode asks for its reason, the reason
// box is there to pick one, and the CT-e goes with it and with that day
// (at midnight on a clock kept in the state's zone).
TEST_F(CTeNativoTest, AnFSDACTeIsSentWithTheReasonPickedOnTheScreen) {
    fiscaltest::FusoDoProcesso zona("America/Sao_Paulo");
    // A reason of the length the layout asks of xJust (15 or more).
    const std::string motivo = "Sefaz fora do ar no estado";
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET EDOC_MOTIVOS_CONTINGENCIA = '" + motivo + "'");
    Viagem();
    const std::string normal = CTe({.id = 21525});
    erp.Ui().AnswerAlways("Deseja realmente mudar o Modo", vcl::mrYes);
    NaViagem([&](TF_eDoc_Nativo& t) {
        EXPECT_FALSE(t.GroupBoxMotivoContingencia->Visible());
        ASSERT_TRUE(erp.Ui().Select(t.comboModo, "FS-DA"));
        EXPECT_TRUE(erp.Ui().Shown("Modo de Emissão alterado com sucesso para Contingência FS-DA\r"
                                   "Informe o Motivo da Contingência."));
        EXPECT_TRUE(t.GroupBoxMotivoContingencia->Visible());
        ASSERT_TRUE(erp.Ui().Select(t.ComboBoxMotivoContingencia, motivo));
        erp.Ui().ClearLog();
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        EXPECT_FALSE(erp.Ui().Shown("Atenção! Informe o motivo da Contingência para prosseguir! "));
        EXPECT_NE(Log(t).find("CTe 21525 enviado a SEFAZ."), std::string::npos) << Log(t);
        // The key carries the contingency form (its 35th digit) under a new
        // check digit, so the document built and signed agrees with it.
        const std::string chave = Cte(21525, "CHAVE_ACESSO");
        EXPECT_TRUE(chave.size() == 44 && chave[34] == '5' && edoc::ChaveValida(chave)) << chave;
        EXPECT_EQ(chave.substr(0, 34) + chave.substr(35, 8), normal.substr(0, 34) + normal.substr(35, 8));
        EXPECT_EQ(Log(t).find("não confere"), std::string::npos) << Log(t);
        EXPECT_EQ(Cte(21525, "SITUACAO"), "A") << Log(t);
        // The authorised document is kept under the contingency key, and
        // its DACTE prints.
        EXPECT_NE(Cte(21525, "ARQUIVO_CTE").find("<cteProc"), std::string::npos);
        EXPECT_NE(Cte(21525, "ARQUIVO_CTE").find("Id=\"CTe" + chave + "\""), std::string::npos);
        EXPECT_NE(DacteVisualizado(t).find(ChaveImpressa(chave)), std::string::npos);

        // Back to Normal the box goes away and its reason is cleared.
        ASSERT_TRUE(erp.Ui().Select(t.comboModo, "Normal"));
        EXPECT_FALSE(t.GroupBoxMotivoContingencia->Visible());
        EXPECT_EQ(t.ComboBoxMotivoContingencia->ItemIndex(), -1);
    });
    EXPECT_EQ(Cte(21525, "FORMA_EMISSAO"), "5");
    EXPECT_EQ(Cte(21525, "CONTINGENCIA_JUSTIFICATIVA"), motivo);
    rtl::TStringList enviado;
    enviado.SetText(Cte(21525, "ARQUIVO_TX2"));
    EXPECT_EQ(LinhaDoCampo(Linhas(enviado), "DHCONT_602="),
              "DHCONT_602=" + Valor("SELECT TO_CHAR(SYSDATE, 'YYYY-MM-DD') FROM DUAL") + "T00:00:00-03:00");
    EXPECT_EQ(LinhaDoCampo(Linhas(enviado), "ID_3="), "ID_3=CTe" + Cte(21525, "CHAVE_ACESSO"));
}

// A CT-e sent in contingency keeps the document its DACTE prints from: the
// authorised one under its contingency key, or, in FS-DA with the state
// service down, the signed one, printed as a contingency DACTE. The clock
// is kept in the state's zone, so the contingency's day starts at midnight.
TEST_F(CTeNativoTest, AContingencyCTeKeepsTheDocumentItsDactePrintsFrom) {
    fiscaltest::FusoDoProcesso zona("America/Sao_Paulo");
    const std::string motivo = "Sefaz fora do ar no estado";
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET EDOC_MOTIVOS_CONTINGENCIA = '" + motivo + "'");
    erp.Ui().AnswerAlways("Deseja realmente mudar o Modo", vcl::mrYes);
    const struct {
        const char* modo;
        char forma;
        bool foraDoAr;
        const char* situacao;
        const char* documento;  // the root the kept XML opens with
        const char* dacte;      // a text of the DACTE shown
    } casos[] = {
        {"SVC-RS", '7', false, "A", "<cteProc", "FRIGORIFICO MODELO LTDA"},
        // EPEC is form 4 to the layout, which knows no 2 for a CT-e.
        {"EPEC", '4', false, "A", "<cteProc", "FRIGORIFICO MODELO LTDA"},
        {"FS-DA", '5', true, "P", "<CTe", "DACTE em contingência"},
    };
    int viagem = 21640;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo);
        const int id = viagem - 100;
        Viagem(viagem++);
        CTe({.id = id, .viagem = viagem - 1});
        if (c.foraDoAr) peer_->Paralisar("SP", 109);
        NaViagem([&](TF_eDoc_Nativo& t) {
            ASSERT_TRUE(erp.Ui().Select(t.comboModo, c.modo));
            ASSERT_TRUE(erp.Ui().Select(t.ComboBoxMotivoContingencia, motivo));
            MarcaNaViagem(t, id, 1);
            ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
            const std::string chave = Cte(id, "CHAVE_ACESSO");
            ASSERT_EQ(chave.size(), 44u);
            EXPECT_EQ(chave[34], c.forma) << Log(t);
            EXPECT_EQ(Cte(id, "FORMA_EMISSAO"), std::string(1, c.forma));
            EXPECT_EQ(Cte(id, "SITUACAO"), c.situacao) << Log(t);
            const std::string xml = Cte(id, "ARQUIVO_CTE");
            EXPECT_NE(xml.find(c.documento), std::string::npos) << xml.substr(0, 200);
            EXPECT_NE(xml.find("Id=\"CTe" + chave + "\""), std::string::npos);
            EXPECT_NE(xml.find("<xJust>" + motivo + "</xJust>"), std::string::npos);
            EXPECT_NE(xml.find("<dhCont>" + Valor("SELECT TO_CHAR(SYSDATE, 'YYYY-MM-DD') FROM DUAL") + "T00:00:00"),
                      std::string::npos);
            const std::string dacte = DacteVisualizado(t);
            EXPECT_NE(dacte.find(ChaveImpressa(chave)), std::string::npos) << dacte;
            EXPECT_NE(dacte.find(c.dacte), std::string::npos) << dacte;
            MarcaNaViagem(t, id, 0);
        });
        if (c.foraDoAr) peer_->Paralisar("SP", 107);
    }
}

// A contingency form moves the key (its 35th digit) when it is stored: the
// technician's hash goes over the key the CT-e is signed and sent with, not
// the one the selection read before.
TEST_F(CTeNativoTest, AContingencyCTeHashesTheKeyItIsSentWith) {
    const std::string csrt = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";
    const std::string motivo = "Sefaz fora do ar no estado";
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET EDOC_MOTIVOS_CONTINGENCIA = '" + motivo +
             "', ENVIA_HASH_RESP_TECNICO = 1, ID_CSRT_RESP_TECNICO = '001', HASH_CSRT_RESP_TECNICO = '" + csrt +
             "', CNPJ_RESP_TECNICO = '55666777000188', NOME_RESP_TECNICO = 'SUPORTE KORVA', "
             "EMAIL_RESP_TECNICO = 'suporte@korva.com.br', FONE_RESP_TECNICO = '1133335555'");
    erp.Ui().AnswerAlways("Deseja realmente mudar o Modo", vcl::mrYes);
    Viagem();
    const std::string normal = CTe({.id = 21527});
    NaViagem([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Select(t.comboModo, "SVC-RS"));
        ASSERT_TRUE(erp.Ui().Select(t.ComboBoxMotivoContingencia, motivo));
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        EXPECT_EQ(Cte(21527, "SITUACAO"), "A") << Log(t);
    });
    const std::string chave = Cte(21527, "CHAVE_ACESSO");
    ASSERT_TRUE(chave.size() == 44 && chave[34] == '7') << chave;
    auto hash = [&](const std::string& k) {
        U_Geral::TSHA1Digest d;
        U_Geral::CalculaSHA1(csrt + k, d);
        return rtl::EncodeBase64(d);
    };
    ASSERT_NE(hash(chave), hash(normal));
    rtl::TStringList enviado;
    enviado.SetText(Cte(21527, "ARQUIVO_TX2"));
    EXPECT_EQ(LinhaDoCampo(Linhas(enviado), "HASHCSRT_476="), "HASHCSRT_476=" + hash(chave));
    EXPECT_NE(Cte(21527, "ARQUIVO_CTE").find("<hashCSRT>" + hash(chave) + "</hashCSRT>"), std::string::npos);
}

TEST_F(CTeNativoTest, ResolveSettlesAProcessingCTeTheServiceAuthorised) {
    Viagem();
    CTe({.id = 21531});
    EnviadoSemResposta(21531);
    // First the service still reports it in processing: the answer is
    // applied and shown, the CT-e stays in P.
    peer_->SetConsultasCTeProcessamento(1);
    NaViagem([&](TF_eDoc_Nativo& t) {
        erp.Ui().Click(t.btnResolve);
        const auto linhas = LinhasLog(t);
        const auto tem = [&](const std::pair<std::string, bool>& l) {
            return std::find(linhas.begin(), linhas.end(), l) != linhas.end();
        };
        EXPECT_TRUE(tem({"Resolvendo CTe...", false})) << Log(t);
        EXPECT_TRUE(tem({"Processando retorno...", false})) << Log(t);
        EXPECT_TRUE(tem({"CTe: 000021531 : Resultado: 105  Lote em processamento", true})) << Log(t);
        EXPECT_EQ(Log(t).find("Atenção!"), std::string::npos) << Log(t);
    });
    EXPECT_EQ(Cte(21531, "SITUACAO"), "P");
    EXPECT_EQ(Cte(21531, "NUMERO_PROTOCOLO"), "");
    NaViagem([&](TF_eDoc_Nativo& t) {
        erp.Ui().Click(t.btnResolve);
        EXPECT_NE(Log(t).find("Consultando CTe ..."), std::string::npos) << Log(t);
    });
    EXPECT_EQ(Cte(21531, "SITUACAO"), "A");
    EXPECT_FALSE(Cte(21531, "NUMERO_PROTOCOLO").empty());
    // Its authorised document, with the protocol the query found, for the
    // DACTE, the endorsement and the mail.
    const std::string xml = Cte(21531, "ARQUIVO_CTE");
    EXPECT_NE(xml.find("<cteProc"), std::string::npos) << xml.substr(0, 300);
    EXPECT_NE(xml.find("<nProt>" + Cte(21531, "NUMERO_PROTOCOLO") + "</nProt>"), std::string::npos);
}

// A status answer of the paused service says nothing of the CT-e sent: it
// stays in processing, the answer is its red line, and the resolve once the
// service answers settles it.
TEST_F(CTeNativoTest, AStatusAnswerOfAPausedServiceLeavesTheSentCTeInProcessing) {
    Viagem();
    CTe({.id = 21531});
    EnviadoSemResposta(21531);
    const std::string motivo = "Serviço Paralisado Momentaneamente (curto prazo)";
    edoc_test::TRetransmissor sefaz(*peer_, Pasta(), [&](const std::string& caminho, std::string resposta) {
        if (caminho.find("CTeConsulta") == std::string::npos) return resposta;
        return edoc_test::SemODocumento(resposta, "protCTe", "108", motivo);
    });
    NaViagem([&](TF_eDoc_Nativo& t) {
        sefaz.Durante(*t.spdCTe, [&] { EXPECT_TRUE(erp.Ui().Click(t.btnResolve)); });
        const auto linhas = LinhasLog(t);
        EXPECT_NE(std::find(linhas.begin(), linhas.end(),
                            std::pair<std::string, bool>{"CTe: 000021531 : Resultado: 108  " + motivo, true}),
                  linhas.end())
            << Log(t);
    });
    EXPECT_EQ(Cte(21531, "SITUACAO"), "P");
    EXPECT_EQ(Cte(21531, "NUMERO_PROTOCOLO"), "");
    NaViagem([&](TF_eDoc_Nativo& t) { EXPECT_TRUE(erp.Ui().Click(t.btnResolve)); });
    EXPECT_EQ(Cte(21531, "SITUACAO"), "A");
    EXPECT_FALSE(Cte(21531, "NUMERO_PROTOCOLO").empty());
}

// A status answer refusing the key itself (its check digit) says no CT-e was
// ever authorised under it: the CT-e goes back to typing in the normal form.
// One finding the number under another key leaves it in processing, as the
// number is used there.
TEST_F(CTeNativoTest, AStatusAnswerRefusingTheKeyItselfSendsTheSentCTeBackToTyping) {
    Viagem();
    CTe({.id = 21531});
    EnviadoSemResposta(21531);
    const struct {
        const char *cStat, *xMotivo, *situacao;
    } casos[] = {{"216", "Rejeição: Chave de Acesso difere da cadastrada", "P"},
                 {"236", "Rejeição: Chave de Acesso com dígito verificador inválido", "D"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cStat);
        edoc_test::TRetransmissor sefaz(*peer_, Pasta(), [&](const std::string& caminho, std::string resposta) {
            if (caminho.find("CTeConsulta") == std::string::npos) return resposta;
            return edoc_test::SemODocumento(resposta, "protCTe", c.cStat, c.xMotivo);
        });
        NaViagem([&](TF_eDoc_Nativo& t) {
            sefaz.Durante(*t.spdCTe, [&] { EXPECT_TRUE(erp.Ui().Click(t.btnResolve)); });
            EXPECT_NE(Log(t).find(std::string(c.cStat) + "  " + c.xMotivo), std::string::npos) << Log(t);
        });
        EXPECT_EQ(Cte(21531, "SITUACAO"), c.situacao);
        EXPECT_EQ(Cte(21531, "FORMA_EMISSAO"), "1");
        EXPECT_EQ(Cte(21531, "NUMERO_PROTOCOLO"), "");
    }
}

// An FS-DA CT-e sent while the tax service was down travelled with its DACTE
// on security paper under its FS-DA key. Once the service is back the
// resolve finds the key unknown and transmits that same signed CT-e: it is
// authorised under the printed key, never under a new one.
TEST_F(CTeNativoTest, AnFSDACTeTheServiceNeverGotIsSentUnderItsPrintedKeyByTheResolve) {
    const std::string motivo = "Sefaz fora do ar no estado";
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET EDOC_MOTIVOS_CONTINGENCIA = '" + motivo + "'");
    erp.Ui().AnswerAlways("Deseja realmente mudar o Modo", vcl::mrYes);
    Viagem();
    CTe({.id = 21532});
    peer_->Paralisar("SP", 109);
    NaViagem([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().Select(t.comboModo, "FS-DA"));
        ASSERT_TRUE(erp.Ui().Select(t.ComboBoxMotivoContingencia, motivo));
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        ASSERT_EQ(Cte(21532, "SITUACAO") + Cte(21532, "FORMA_EMISSAO"), "P5") << Log(t);
        const std::string chave = Cte(21532, "CHAVE_ACESSO");
        ASSERT_EQ(chave.size(), 44u);
        ASSERT_EQ(chave[34], '5');
        ResolveTransmiteOAssinado(
            t, "SP", [&](const std::string& coluna) { return Cte(21532, coluna); }, "SITUACAO", "ARQUIVO_CTE", "<protCTe");
        U_KORVA::TRetornoManager consulta;
        t.consultarCTe(chave, consulta, 21532);
        EXPECT_EQ(consulta.situacao, "A");
    });
}

// An FS-DA CT-e the tax service refuses, at the resolve that transmits it
// or at its own send, is kept by no one: back in typing it is corrected and
// sent again under its number, never resolved again.
TEST_F(CTeNativoTest, AnFSDACTeTheServiceRefusesGoesBackToTyping) {
    const std::string motivo = "Sefaz fora do ar no estado";
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET EDOC_MOTIVOS_CONTINGENCIA = '" + motivo + "'");
    Viagem();
    const std::vector<int> ids = {21533, 21534, 21535};
    for (int id : ids) CTe({.id = id});
    NaViagem([&](TF_eDoc_Nativo& t) {
        auto marcar = [&](int id) {
            for (int outro : ids) MarcaNaViagem(t, outro, outro == id ? 1 : 0);
        };
        RecusadaNaContingencia(
            t,
            {.tipo = "CTe",
             .autorizador = "SP",
             .forma = '5',
             .situacao = "SITUACAO",
             .emProcessamento = "Atenção! Somente é permitido resolver CTe em Processamento!",
             .enviar =
                 [&](int id) {
                     ASSERT_TRUE(erp.Ui().Select(t.comboModo, "FS-DA"));
                     ASSERT_TRUE(erp.Ui().Select(t.ComboBoxMotivoContingencia, motivo));
                     marcar(id);
                     ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
                 },
             .marcar = marcar,
             .valor = [&](int id, const std::string& coluna) { return Cte(id, coluna); }},
            ids);
    });
}

TEST_F(CTeNativoTest, ACTeWhoseTextCannotBeMadeGoesBackToTypingNamedAndIsNeverConsultedWithoutAKey) {
    Viagem();
    CTe({.id = 21561});
    CTe({.id = 21562, .veiculos = 0});
    CTe({.id = 21563});
    // Its key was never generated: its text cannot be made.
    erp.Exec("UPDATE KORVA_FIS.CTE SET CHAVE_ACESSO = NULL WHERE ID_CTE = 21562");
    auto tem = [](const std::vector<std::pair<std::string, bool>>& linhas, const std::pair<std::string, bool>& l) {
        return std::find(linhas.begin(), linhas.end(), l) != linhas.end();
    };
    NaViagem([&](TF_eDoc_Nativo& t) {
        erp.Ui().Click(t.btnEnvia);
        const auto linhas = LinhasLog(t);
        EXPECT_TRUE(tem(linhas, {"ERRO CTE: 21562. É necessário informar um veículo.", false})) << Log(t);
        EXPECT_TRUE(tem(linhas, {"CTe 21562: Atenção! A Chave de acesso não foi gerada corretamente!", true})) << Log(t);
        // The run ends there.
        EXPECT_EQ(Log(t).find("CTe 21563 enviado a SEFAZ."), std::string::npos) << Log(t);
    });
    EXPECT_EQ(Cte(21561, "SITUACAO"), "A");
    EXPECT_EQ(Cte(21562, "SITUACAO"), "D");
    EXPECT_EQ(Cte(21562, "ARQUIVO_TX2"), "");
    EXPECT_EQ(Cte(21563, "SITUACAO"), "D");

    // One left in processing without a key: nothing is asked of the
    // service, it goes back to typing.
    f->setarSituacaoCTeProcessamento(21562);
    NaViagem([&](TF_eDoc_Nativo& t) {
        MarcaNaViagem(t, 21561, 0);
        MarcaNaViagem(t, 21563, 0);
        MarcaNaViagem(t, 21562, 1);
        erp.Ui().Click(t.btnResolve);
        const auto linhas = LinhasLog(t);
        EXPECT_EQ(Log(t).find("Consultando CTe ..."), std::string::npos) << Log(t);
        EXPECT_TRUE(tem(linhas, {"Resolvendo CTe...", false})) << Log(t);
        EXPECT_TRUE(tem(linhas, {"CTe Resolvido, faça as correções e transmita novamente", false})) << Log(t);
        for (const auto& [texto, vermelha] : linhas) EXPECT_FALSE(vermelha) << texto;
    });
    EXPECT_EQ(Cte(21562, "SITUACAO"), "D");
}

TEST_F(CTeNativoTest, ChecksWarnAndNothingIsSent) {
    erp.Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SITUACAO) VALUES (21100, 1, 'A')");
    NaLista(Numero(21001));  // its NF-e still in typing
    Viagem();
    CTe({.id = 21541});
    CTe({.id = 21542, .fechado = false});
    erp.Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE, SEQUENCIAL_NOTA_SAIDA, ID_CTE_VIAGEM) "
             "VALUES (21541, 21001, 21600)");
    erp.Ui().AnswerAlways("Deseja realmente mudar o Modo", vcl::mrYes);
    NaViagem([&](TF_eDoc_Nativo& t) {
        t.v_sequencial_romaneio_selecionado = 21100;
        erp.Ui().Click(t.btnEnvia);
        EXPECT_TRUE(erp.Ui().Shown("Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!\rVerifique: \r"
                                   "CTe 21541 - NFe 21001"));
        erp.Ui().ClearLog();
        erp.Ui().Click(t.b_DesmarcarTodos);
        erp.Ui().Click(t.btnEnvia);
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Atenção! Selecione um CTe para prosseguir! "});
        // Any contingency form goes out with its reason: it is asked for first.
        for (const char* modo : {"FS-DA", "SVC-RS", "EPEC", "NFF"}) {
            SCOPED_TRACE(modo);
            erp.Ui().ClearLog();
            erp.Ui().Select(t.comboModo, modo);
            t.ComboBoxMotivoContingencia->SetItemIndex(-1);
            erp.Ui().Click(t.b_SelecionarTodos);
            erp.Ui().Click(t.btnEnvia);
            EXPECT_TRUE(erp.Ui().Shown("Atenção! Informe o motivo da Contingência para prosseguir! "));
        }
    });
    EXPECT_EQ(Cte(21541, "SITUACAO"), "D");
    EXPECT_EQ(Cte(21541, "ARQUIVO_TX2"), "");
}

TEST_F(CTeNativoTest, SituationWritesFollowTheAnswer) {
    CTe({.id = 21551});
    U_KORVA::TRetornoManager r;
    r.id_documento = 21551;
    r.situacao = "P";
    r.dataAutorizacao = "02/03/2026 10:15:30";
    r.protocolo = "135260000000001";
    f->setarSituacaoCTeAutorizado(r);
    EXPECT_EQ(Cte(21551, "SITUACAO"), "D");  // not "A": nothing written
    r.situacao = "A";
    f->setarSituacaoCTeAutorizado(r);
    EXPECT_EQ(Cte(21551, "SITUACAO"), "A");
    EXPECT_EQ(Cte(21551, "TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')"), "02/03/2026 10:15:30");
    EXPECT_EQ(Cte(21551, "NUMERO_PROTOCOLO"), "135260000000001");

    // An open title of the CT-e: only the resolve's write ("R") runs the
    // database cancellation, which cancels it.
    erp.Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, PARCELA, VALOR, SITUACAO) VALUES "
             "(21551, 1, 1500, 'A')");
    erp.Exec("INSERT INTO KORVA_FIS.CTE_TITULO_RECEBER (ID_CTE, SEQUENCIAL_TITULO_RECEBER) VALUES (21551, 21551)");
    // one received in part: the server's cancellation leaves it open with its receipt
    RecebidoEmParte(21552, 0);
    erp.Exec("INSERT INTO KORVA_FIS.CTE_TITULO_RECEBER (ID_CTE, SEQUENCIAL_TITULO_RECEBER) VALUES (21551, 21552)");
    const std::string titulo = "SELECT SITUACAO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 21551";
    rtl::TStringList xml;
    xml.SetText("<procEventoCTe/>");
    f->setarSituacaoCTeCancelado(21551, "", "N", &xml, "03/03/2026 08:00:00");
    EXPECT_EQ(Cte(21551, "SITUACAO"), "C");
    EXPECT_NE(Cte(21551, "XML_CANCELAMENTO").find("procEventoCTe"), std::string::npos);
    EXPECT_EQ(Valor(titulo), "A");
    f->setarSituacaoCTeCancelado(21551, "", "R", nullptr, "04/03/2026 08:00:00");
    EXPECT_NE(Cte(21551, "XML_CANCELAMENTO").find("procEventoCTe"), std::string::npos);  // kept
    // the tax service's cancellation date, not the resolve's clock
    EXPECT_EQ(Cte(21551, "TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS')"), "04/03/2026 08:00:00");
    EXPECT_EQ(Cte(21551, "SITUACAO"), "C");
    EXPECT_EQ(Valor(titulo), "C");
    EXPECT_EQ(SituacaoERecebido(21552), "A/120");

    struct Caso {
        const char* codigo;
        bool aceito;
    };
    for (const Caso c : {Caso{"101", true}, Caso{"135", true}, Caso{"217", false}}) {
        erp.Exec("UPDATE KORVA_FIS.CTE SET SITUACAO = 'A', NUMERO_PROTOCOLO_CANCELAMENTO = NULL WHERE ID_CTE = 21551");
        try {
            EXPECT_EQ(f->validaRetornoCancelamentoCTe("135260000000009", c.codigo, "Evento registrado", "ERRO DE DIGITACAO",
                                                      21551, "05/03/2026 09:00:00"),
                      c.codigo);
            EXPECT_TRUE(c.aceito) << c.codigo;
            EXPECT_EQ(Cte(21551, "SITUACAO"), "C");
            EXPECT_EQ(Cte(21551, "NUMERO_PROTOCOLO_CANCELAMENTO"), "135260000000009");
            EXPECT_EQ(Cte(21551, "JUSTIFICATIVA_CANCELAMENTO"), "ERRO DE DIGITACAO");
        } catch (const std::exception& e) {
            EXPECT_FALSE(c.aceito) << c.codigo;
            EXPECT_STREQ(e.what(), "Evento registrado");
            EXPECT_EQ(Cte(21551, "SITUACAO"), "A");
        }
    }
    f->setarSituacaoCTeDigitacao(21551);
    EXPECT_EQ(Cte(21551, "SITUACAO") + Cte(21551, "FORMA_EMISSAO"), "D1");
    f->setarSituacaoCTeProcessamento(21551);
    EXPECT_EQ(Cte(21551, "SITUACAO"), "P");
}

TEST_F(CTeNativoTest, UndoChoosesThePackageByTheLoadingList) {
    erp.Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SITUACAO) VALUES (21100, 1, 'A')");
    NaLista(Numero(21001));
    Viagem();
    CTe({.id = 21561, .situacao = "D"});
    CTe({.id = 21562, .situacao = "A"});
    erp.Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE, SEQUENCIAL_NOTA_SAIDA, ID_CTE_VIAGEM) "
             "VALUES (21561, 21001, 21600)");
    erp.Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR) VALUES (21563, 1500)");
    erp.Exec("INSERT INTO KORVA_FIS.CTE_TITULO_RECEBER (ID_CTE, SEQUENCIAL_TITULO_RECEBER) VALUES (21561, 21563)");
    erp.Ui().AnswerAlways("Deseja desfazer o faturamento", vcl::mrYes);
    NaViagem([&](TF_eDoc_Nativo& t) {
        // The authorised CT-e is refused before anything runs.
        MarcaNaViagem(t, 21562, 1);
        erp.Ui().Click(t.btnDesfazerFaturamentoCTe);
        EXPECT_TRUE(erp.Ui().Shown("Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!"))
            << ::testing::PrintToString(erp.Ui().Texts());
        // The list has CT-e: the list's package, with 0.
        EXPECT_EQ(Cte(21561, "SITUACAO"), "D");
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE = 21561"), "1");
        t.v_sequencial_romaneio_selecionado = 21100;
        MarcaNaViagem(t, 21562, 0);
        erp.Ui().ClearLog();
        erp.Ui().Click(t.btnDesfazerFaturamentoCTe);
        EXPECT_TRUE(erp.Ui().Shown("Processamento Concluído!"));
    });
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE = 21561"), "0");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 21563"), "0");
    EXPECT_EQ(Cte(21562, "SITUACAO"), "A");

    // A stand-alone trip CT-e goes through the trip's package; an authorised one raises.
    f->v_sequencial_romaneio_selecionado = 0;
    EXPECT_NO_THROW(f->desfaturarCTe(21600, 21561));
    EXPECT_THROW(f->desfaturarCTe(21600, 21562), std::exception);
}

// The trip grid filtered down to one CT-e: the ticked CT-e the filter hides
// are left out of the check and of the undo, one in typing keeps its title
// and an authorised one does not stop the run.
TEST_F(CTeNativoTest, UndoLeavesTheTickedCTeTheFilterHides) {
    Viagem();
    for (const auto& [id, situacao] : {std::pair{21561, "D"}, std::pair{21562, "D"}, std::pair{21563, "A"}}) {
        CTe({.id = id, .situacao = situacao});
        const std::string i = std::to_string(id);
        erp.Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR) VALUES (" + i + ", 1500)");
        erp.Exec("INSERT INTO KORVA_FIS.CTE_TITULO_RECEBER (ID_CTE, SEQUENCIAL_TITULO_RECEBER) VALUES (" + i + ", " + i +
                 ")");
    }
    erp.Ui().AnswerAlways("Deseja desfazer o faturamento", vcl::mrYes);
    NaViagem([&](TF_eDoc_Nativo& t) {
        for (int id : {21561, 21562, 21563}) MarcaNaViagem(t, id, 1);
        vcl::TcxGridDBTableView* v = t.cxGridDBTViagem;
        v->DataController.Filter.Root.AddItem(v->GetColumnByFieldName("ID_CTE"), vcl::foEqual, int64_t(21561));
        v->DataController.Filter.SetActive(true);
        ASSERT_TRUE(erp.Ui().Click(t.btnDesfazerFaturamentoCTe));
        EXPECT_TRUE(erp.Ui().Shown("Processamento Concluído!")) << ::testing::PrintToString(erp.Ui().Texts());
    });
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 21561"), "0");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (21562, 21563)"),
              "2");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIS.CTE_TITULO_RECEBER WHERE ID_CTE IN (21562, 21563)"), "2");
}

// A title received in part (by any of the three settlement kinds) or in
// whole stops the undo through either package: the title, its settlement
// and the CT-e's links stay, the screen shows the refusal and gives the
// buttons back. Once the settlement is cancelled the title goes with it.
TEST_F(CTeNativoTest, UndoStopsAtAReceivedTitle) {
    erp.Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SITUACAO) VALUES (21100, 1, 'A')");
    NaLista(Numero(21001));
    Viagem();
    CTe({.id = 21564});
    erp.Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE, SEQUENCIAL_NOTA_SAIDA, ID_CTE_VIAGEM) "
             "VALUES (21564, 21001, 21600)");
    erp.Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, SITUACAO) VALUES (21565, 1500, 'A')");
    erp.Exec("INSERT INTO KORVA_FIS.CTE_TITULO_RECEBER (ID_CTE, SEQUENCIAL_TITULO_RECEBER) VALUES (21564, 21565)");
    auto conta = [&](const std::string& tabela, const std::string& filtro) {
        return Valor("SELECT COUNT(*) FROM " + tabela + " WHERE " + filtro);
    };
    const char* const recusa = "O CT-e 21564 tem título recebido: o faturamento não pode ser desfeito.";
    struct Caso {
        const char* tabela;
        const char* chave;
        int valor;
    };
    for (const Caso c : {Caso{"KORVA_FIN.RECEBIMENTO_FATURA", "SEQUENCIAL_RECEBIMENTO_FATURA", 120},
                         Caso{"KORVA_FIN.RECEBIMENTO_TITULO", "ID_RECEBIMENTO_TITULO", 120},
                         Caso{"KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE", "ID_RECEBIMENTO_TITULO_CHEQUE", 120},
                         Caso{"KORVA_FIN.RECEBIMENTO_FATURA", "SEQUENCIAL_RECEBIMENTO_FATURA", 1500}}) {
        const std::string caso = std::string(c.tabela) + " " + std::to_string(c.valor);
        erp.Exec(std::string("INSERT INTO ") + c.tabela + " (" + c.chave + ", SEQUENCIAL_TITULO_RECEBER, "
                 "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (21566, 21565, 1, " +
                 std::to_string(c.valor) + ", " + std::to_string(c.valor) + ", TRUNC(SYSDATE))");
        ASSERT_EQ(Valor("SELECT VALOR_RECEBIDO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 21565"),
                  std::to_string(c.valor))
            << caso;
        for (const double romaneio : {21100.0, 0.0}) {
            f->v_sequencial_romaneio_selecionado = romaneio;
            try {
                f->desfaturarCTe(21600, 21564);
                ADD_FAILURE() << "undone with a received title: " << caso;
            } catch (const std::exception& e) {
                EXPECT_NE(std::string(e.what()).find(recusa), std::string::npos) << e.what();
            }
            EXPECT_EQ(conta("KORVA_FIN.TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER = 21565"), "1") << caso;
            EXPECT_EQ(conta(c.tabela, "SEQUENCIAL_TITULO_RECEBER = 21565"), "1") << caso;
            EXPECT_EQ(conta("KORVA_FIS.CTE_TITULO_RECEBER", "ID_CTE = 21564"), "1") << caso;
            EXPECT_EQ(conta("KORVA_FIS.CTE_VIAGEM_PEDIDO", "ID_CTE = 21564"), "1") << caso;
        }
        // the cancellation of the settlement reopens the title
        erp.Exec(std::string("DELETE FROM ") + c.tabela + " WHERE SEQUENCIAL_TITULO_RECEBER = 21565");
    }

    erp.Exec("INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER, "
             "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (21567, 21565, 1, 120, 120, TRUNC(SYSDATE))");
    erp.Ui().AnswerAlways("Deseja desfazer o faturamento", vcl::mrYes);
    NaViagem([&](TF_eDoc_Nativo& t) {
        t.v_sequencial_romaneio_selecionado = 21100;
        auto desfaz = [&] {
            MarcaNaViagem(t, 21564, 1);
            erp.Ui().ClearLog();
            ASSERT_TRUE(erp.Ui().Click(t.btnDesfazerFaturamentoCTe));
        };
        desfaz();
        EXPECT_TRUE(erp.Ui().Shown(recusa)) << ::testing::PrintToString(erp.Ui().Texts());
        EXPECT_FALSE(erp.Ui().Shown("Processamento Concluído!"));
        EXPECT_TRUE(t.btnDesfazerFaturamentoCTe->Enabled());
        EXPECT_EQ(conta("KORVA_FIN.TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER = 21565"), "1");
        EXPECT_EQ(conta("KORVA_FIN.RECEBIMENTO_FATURA", "SEQUENCIAL_TITULO_RECEBER = 21565"), "1");
        EXPECT_EQ(conta("KORVA_FIS.CTE_VIAGEM_PEDIDO", "ID_CTE = 21564"), "1");

        erp.Exec("DELETE FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 21565");
        desfaz();
        EXPECT_TRUE(erp.Ui().Shown("Processamento Concluído!")) << ::testing::PrintToString(erp.Ui().Texts());
    });
    EXPECT_EQ(conta("KORVA_FIN.TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER = 21565"), "0");
    EXPECT_EQ(conta("KORVA_FIS.CTE_TITULO_RECEBER", "ID_CTE = 21564"), "0");
    EXPECT_EQ(conta("KORVA_FIS.CTE_VIAGEM_PEDIDO", "ID_CTE = 21564"), "0");
    EXPECT_EQ(Cte(21564, "SITUACAO"), "D");
}

// A complement CT-e's components go as the prestation's components, whose
// name the layout holds to 15 characters, as the ordinary CT-e's are cut.
TEST_F(CTeNativoTest, ComplementComponentNamesKeepToTheLayoutsLength) {
    const std::string complementado = CTe({.id = 21574});
    CTe({.id = 21575});
    erp.Script("UPDATE KORVA_FIS.CTE SET TIPO_CTE = 1, CHAVE_ACESSO_COMPLEMENTO = '" + complementado +
               "' WHERE ID_CTE = 21575;"
               "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA) "
               "VALUES (21903, 'TAXA DE DESCARGA NO DESTINO', 'UN');"
               "INSERT INTO KORVA_FIS.CTE_COMPONENTE_TRANSPORTE (ID_CTE_COMPONENTE_TRANSPORTE, CODIGO_MATERIAL) "
               "VALUES (21903, 21903);"
               "INSERT INTO KORVA_FIS.CTE_COMPLEMENTO (ID_CTE_COMPLEMENTO, ID_CTE, CHAVE_ACESSO) "
               "VALUES (21575, 21575, '" + complementado + "');"
               "INSERT INTO KORVA_FIS.CTE_COMPLEMENTO_COMPONENTE (ID_CTE_COMPLEMENTO_COMPONENTE, ID_CTE_COMPLEMENTO, "
               "ID_CTE_COMPONENTE_TRANSPORTE, VALOR) VALUES (21575, 21575, 21903, 250)");
    const std::vector<std::string> l = TX2(21575);
    std::string todas;
    for (const auto& x : l) todas += x + "\n";
    EXPECT_EQ(Conta(l, "XNOME_471=TAXA DE DESCARG"), 1u) << todas;
    EXPECT_EQ(Conta(l, "VCOMP_472=250.00"), 1u);
}

// The general remarks (up to 4,000 characters in the CT-e) go out cut to
// the 2,000 characters the layout takes, counted as characters, and the
// CT-e still converts and is signed.
TEST_F(CTeNativoTest, RemarksKeepToTheLayoutsLength) {
    CTe({.id = 21576});
    std::string obs;
    while (rtl::Length(obs) < 2500) obs += "REFRIGERAÇÃO ";
    obs = rtl::Copy(obs, 1, 2500);
    oraemu::Params p{{"OBS", obs, false}};
    erp.Exec("UPDATE KORVA_FIS.CTE SET OBSERVACOES_GERAIS = :OBS WHERE ID_CTE = 21576", p);
    ASSERT_EQ(rtl::Length(Cte(21576, "OBSERVACOES_GERAIS")), 2500);
    TCTe cte;
    cte.id_cte = 21576;
    f->montarTX2CTe(cte);
    const std::string cortada = rtl::Copy(obs, 1, 2000);
    EXPECT_EQ(LinhaDoCampo(Linhas(*cte.CTe), "XOBS_87="), "XOBS_87=" + cortada);
    try {
        const std::string xml = f->spdCTe->AssinarCT(f->spdCTe->GerarXMLporTX2("Formato=tx2\n" + cte.CTe->Text()));
        EXPECT_NE(xml.find("<xObs>" + cortada + "</xObs>"), std::string::npos);
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
}

// The phone is optional in the CT-e and the schema takes it only as 6 to 14
// digits: the issuer's, sender's or recipient's phone of other length stays
// out, one within goes as its digits; the CT-e converts and is signed.
TEST_F(CTeNativoTest, APhoneTheLayoutCannotTakeStaysOutOfTheCTe) {
    CTe({.id = 21579});
    const struct {
        const char* fone;
        const char* digitos;
    } casos[] = {{"0", nullptr}, {"3222", nullptr}, {"32221000/99998888", nullptr}, {"(11) 3222-1000", "1132221000"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fone);
        const std::string fone = std::string("'") + c.fone + "'";
        erp.Exec("UPDATE KORVA_FIS.CTE SET REMETENTE_FONE = " + fone + ", DESTINATARIO_FONE = " + fone +
                 " WHERE ID_CTE = 21579");
        erp.Exec("UPDATE KORVA_FIS.EMPRESA SET FONE = " + fone + " WHERE CODIGO_EMPRESA = 1");
        TCTe cte;
        cte.id_cte = 21579;
        f->montarTX2CTe(cte);
        const std::vector<std::string> l = Linhas(*cte.CTe);
        for (const char* campo : {"FONE_110=", "FONE_117=", "FONE_203="})
            EXPECT_EQ(LinhaDoCampo(l, campo), c.digitos ? campo + std::string(c.digitos) : "") << campo;
        try {
            EXPECT_FALSE(f->spdCTe->AssinarCT(f->spdCTe->GerarXMLporTX2("Formato=tx2\n" + cte.CTe->Text())).empty());
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// A company without a street number in its register issues its CT-e with
// "SN", which the layout requires in the issuer's address; the CT-e
// converts and is signed.
TEST_F(CTeNativoTest, TheIssuerOrAPartyWithoutAStreetNumberGoesAsSN) {
    CTe({.id = 21585});
    for (const char* numero : {"NULL", "'  '"}) {
        SCOPED_TRACE(numero);
        erp.Exec(std::string("UPDATE KORVA_FIS.EMPRESA SET NUMERO = ") + numero + " WHERE CODIGO_EMPRESA = 1");
        // and the sender's and the recipient's, which the layout requires too
        erp.Exec(std::string("UPDATE KORVA_FIS.CTE SET REMETENTE_NUMERO = ") + numero + ", DESTINATARIO_NUMERO = " +
                 numero + " WHERE ID_CTE = 21585");
        EXPECT_EQ(CamposNoAmbiente(21585, 2, {"NRO_101=", "NRO_120=", "NRO_207="}), "NRO_101=SN|NRO_120=SN|NRO_207=SN|");
    }
}

// The company register holds a longer legal name, street and town than the
// issuer's 60 characters: the CT-e carries their first 60 (in production
// the name is the company's; outside it the 4.00 issuer carries the
// sender's), and the CT-e converts and is signed.
TEST_F(CTeNativoTest, TheIssuersLongNameStreetAndTownGoOutAsTheirFirst60Characters) {
    CTe({.id = 21580});
    erp.Exec("UPDATE KORVA_FIS.EMPRESA SET RAZAO_SOCIAL = '" + TEmitenteLongo::nome + "', ENDERECO = '" +
             TEmitenteLongo::rua + "', CIDADE = '" + TEmitenteLongo::cidade + "' WHERE CODIGO_EMPRESA = 1");
    const std::string cidade = TEmitenteLongo::cidade.substr(0, 60);
    const struct {
        int ambiente;
        std::string nome;
    } casos[] = {{1, TEmitenteLongo::nome.substr(0, 60)}, {2, "FRIGORIFICO MODELO LTDA"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ambiente);
        EXPECT_EQ(CamposNoAmbiente(21580, c.ambiente, {"XMUNENV_673=", "XNOME_97=", "XLGR_100=", "XMUN_105="}),
                  "XMUNENV_673=" + cidade + "|XNOME_97=" + c.nome + "|XLGR_100=" + TEmitenteLongo::rua.substr(0, 60) +
                      "|XMUN_105=" + cidade + "|");
    }
}

// The CT-e keeps its parties' legal and trade names as long as 200 and 100
// characters: each goes out as its first 60, the layout's (in production
// each party's own, outside it the 4.00 issuer and parties carry the
// sender's and the taker keeps its own), the street whole under the 255 it
// takes, and the CT-e converts and is signed.
TEST_F(CTeNativoTest, TheOtherPartiesLongNamesGoOutAsTheirFirst60Characters) {
    CTe({.id = 21584});
    const std::string& rua = TEmitenteLongo::rua;
    auto nome = [](const char* papel) { return std::string(papel) + " " + TEmitenteLongo::nome; };
    auto parte = [&](const char* papel, const char* cnpj) {
        const std::string p = std::string(", ") + papel;
        return p + "_CPF_CNPJ = '" + cnpj + "'" + p + "_IE = '0623079040081'" + p + "_RAZAO_SOCIAL = '" + nome(papel) +
               "'" + p + "_LOGRADOURO = '" + rua + "'" + p + "_NUMERO = '10'" + p + "_BAIRRO = 'CENTRO'" + p +
               "_CODIGO_MUNICIPIO = '3106200'" + p + "_MUNICIPIO = 'BELO HORIZONTE'" + p + "_CEP = '30130-001'" + p +
               "_UF = 'MG'";
    };
    erp.Exec("UPDATE KORVA_FIS.CTE SET TOMADOR_PAPEL = 4, EMISSOR_DOC_ANTERIOR_PAPEL = 4, REMETENTE_RAZAO_SOCIAL = '" +
             nome("REMETENTE") + "', REMETENTE_FANTASIA = '" + nome("FANTASIA REMETENTE") +
             "', DESTINATARIO_RAZAO_SOCIAL = '" + nome("DESTINATARIO") + "', TOMADOR_FANTASIA = '" +
             nome("FANTASIA TOMADOR") + "'" + parte("EXPEDIDOR", "11222333000181") +
             parte("RECEBEDOR", "44555666000181") + parte("TOMADOR", "77888999000181") + " WHERE ID_CTE = 21584");
    erp.Exec("INSERT INTO KORVA_FIS.CTE_DOCANTERIOR (ID_CTE_DOCANTERIOR, ID_CTE, CHAVE_ACESSO) VALUES (21584, 21584, '" +
             edoc_test::Chave("35", "2401", "77888999000181", "57", 1, 779, 1, 779) + "')");
    // the text drops the blank a cut may end with
    auto ate60 = [&](const char* papel) { return rtl::TrimRight(nome(papel).substr(0, 60)); };
    const std::string remetente = ate60("REMETENTE"), tomador = ate60("TOMADOR");
    const std::string fixos = "XFANT_43=" + ate60("FANTASIA TOMADOR") + "|XLGR_46=" + rua + "|XFANT_116=" +
                              ate60("FANTASIA REMETENTE") + "|XLGR_171=" + rua + "|XNOME_288=" + tomador + "|";
    const struct {
        int ambiente;
        std::string nomes;  // the names of the issuer, taker, sender, expediter, receiver, recipient
    } casos[] = {
        {1, "XNOME_97=FRIGORIFICO MODELO LTDA|XNOME_42=" + tomador + "|XNOME_115=" + remetente + "|XNOME_168=" +
                ate60("EXPEDIDOR") + "|XNOME_185=" + ate60("RECEBEDOR") + "|XNOME_202=" + ate60("DESTINATARIO") + "|"},
        {2, "XNOME_97=" + remetente + "|XNOME_42=" + tomador + "|XNOME_115=" + remetente + "|XNOME_168=" + remetente +
                "|XNOME_185=" + remetente + "|XNOME_202=" + remetente + "|"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ambiente);
        EXPECT_EQ(CamposNoAmbiente(21584, c.ambiente,
                                   {"XNOME_97=", "XNOME_42=", "XNOME_115=", "XNOME_168=", "XNOME_185=", "XNOME_202=",
                                    "XFANT_43=", "XLGR_46=", "XFANT_116=", "XLGR_171=", "XNOME_288="}),
                  c.nomes + fixos);
    }
}

// The issuer of the earlier documents gives its registration and state
// together or neither: the layout takes only digits for the registration,
// so an exempt issuer or one without it goes with its document and name.
TEST_F(CTeNativoTest, EarlierDocumentsIssuerGivesRegistrationAndStateTogether) {
    CTe({.id = 21577});
    erp.Exec("UPDATE KORVA_FIS.CTE SET EMISSOR_DOC_ANTERIOR_PAPEL = 0 WHERE ID_CTE = 21577");
    erp.Exec("INSERT INTO KORVA_FIS.CTE_DOCANTERIOR (ID_CTE_DOCANTERIOR, ID_CTE, CHAVE_ACESSO) VALUES (21577, 21577, '" +
             edoc_test::Chave("35", "2401", "11222333000181", "57", 1, 778, 1, 778) + "')");
    const struct {
        const char* ie;  // the sender's registration as typed
        const char* campos;
    } casos[] = {
        {"'123.456.789.012'", "IE_286=123456789012|UF_287=SP|XNOME_288=FRIGORIFICO MODELO LTDA|"},
        {"'ISENTO'", "XNOME_288=FRIGORIFICO MODELO LTDA|"},
        {"NULL", "XNOME_288=FRIGORIFICO MODELO LTDA|"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ie);
        erp.Exec(std::string("UPDATE KORVA_FIS.CTE SET REMETENTE_IE = ") + c.ie + " WHERE ID_CTE = 21577");
        TCTe cte;
        cte.id_cte = 21577;
        f->montarTX2CTe(cte);
        const std::vector<std::string> l = Linhas(*cte.CTe);
        std::string campos;
        for (const char* campo : {"IE_286=", "UF_287=", "XNOME_288="})
            if (const std::string linha = LinhaDoCampo(l, campo); !linha.empty()) campos += linha + "|";
        EXPECT_EQ(campos, c.campos);
        try {
            EXPECT_FALSE(f->spdCTe->AssinarCT(f->spdCTe->GerarXMLporTX2("Formato=tx2\n" + cte.CTe->Text())).empty());
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// The taker's ICMS indicator follows the party its role names: a
// non-taxpayer 9, an exempt registration 2, any other registration 1.
TEST_F(CTeNativoTest, TheTakersIcmsIndicatorFollowsThePartyOfItsRole) {
    CTe({.id = 21578, .tomador = 0});
    const struct {
        const char* ajuste;
        const char* linha;
    } casos[] = {
        {"REM_NAOCONTRIBUINTE_ICMS = 1", "INDIETOMA_1406=9"},
        {"REM_NAOCONTRIBUINTE_ICMS = 0, REMETENTE_IE = 'ISENTO'", "INDIETOMA_1406=2"},
        {"REMETENTE_IE = '123.456.789.012'", "INDIETOMA_1406=1"},
        {"TOMADOR_PAPEL = 3, DEST_NAOCONTRIBUINTE_ICMS = 1", "INDIETOMA_1406=9"},
        {"DEST_NAOCONTRIBUINTE_ICMS = 0", "INDIETOMA_1406=1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ajuste);
        erp.Exec(std::string("UPDATE KORVA_FIS.CTE SET ") + c.ajuste + " WHERE ID_CTE = 21578");
        EXPECT_EQ(LinhaDoCampo(TX2(21578), "INDIETOMA_1406="), c.linha);
    }
}

TEST_F(CTeNativoTest, TX2GroupsFollowTheLayout) {
    CTe({.id = 21571, .veiculos = 2, .motoristas = 1});
    const std::vector<std::string> l = TX2(21571);
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.front(), "incluirCTe");
    EXPECT_EQ(Conta(l, "incluirObsCont"), 3u);
    EXPECT_EQ(Conta(l, "XCAMPO_89=MOTORISTA"), 1u);
    EXPECT_EQ(Conta(l, "incluirveic") + Conta(l, "incluirseg"), 0u);
    EXPECT_EQ(Conta(l, "incluirInfNFe"), 1u);
    // Outside production the 4.00 parties carry the sender's name.
    EXPECT_EQ(Conta(l, "XNOME_202=FRIGORIFICO MODELO LTDA"), 1u);
    const auto salvar = std::find(l.begin(), l.end(), "salvarCTe");
    ASSERT_NE(salvar, l.end());
    EXPECT_LT(salvar - l.begin(), std::find(l.begin(), l.end(), "incluirInfNFe") - l.begin());

    CTe({.id = 21572, .versao = "2.00", .veiculos = 6, .motoristas = 2});
    erp.Exec("INSERT INTO KORVA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, NOME_SEGURADORA) "
             "VALUES (21572, 21572, 4, 'SEGURADORA BOA')");
    erp.Exec("UPDATE KORVA_FIS.CTE SET RETIRADA_DIFERENTE = 1, RETIRADA_NOME = 'DEPOSITO CENTRAL', "
             "MOTORISTA_NOME = 'PEDRO CONDUTOR', LOTACAO = 1 WHERE ID_CTE = 21572");
    const std::vector<std::string> v2 = TX2(21572);
    EXPECT_EQ(Conta(v2, "XNOME_219=DEPOSITO CENTRAL") + Conta(v2, "XNOME_354=PEDRO CONDUTOR") + Conta(v2, "LOTA_307=1"), 3u);
    EXPECT_EQ(Conta(v2, "incluirveic"), 4u);
    EXPECT_EQ(Conta(v2, "incluirmoto"), 2u);
    EXPECT_EQ(Conta(v2, "incluirseg"), 1u);
    EXPECT_EQ(Conta(v2, "incluirObsCont"), 0u);
    EXPECT_EQ(Conta(v2, "VERSAO_2=2.00"), 1u);
    EXPECT_EQ(Conta(v2, "XNOME_202=CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"), 1u);
    // another party as taker keeps its own name there
    erp.Exec("UPDATE KORVA_FIS.CTE SET TOMADOR_PAPEL = 4, TOMADOR_CPF_CNPJ = '11222333000181', "
             "TOMADOR_RAZAO_SOCIAL = 'TRANSPORTES ABC' WHERE ID_CTE = 21572");
    EXPECT_EQ(Conta(TX2(21572), "XNOME_42=TRANSPORTES ABC"), 1u);
    // the technical responsible from the company's parameters
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET CNPJ_RESP_TECNICO = '55666777000188', NOME_RESP_TECNICO = 'SUPORTE KORVA', "
             "EMAIL_RESP_TECNICO = 'suporte@korva.com.br', FONE_RESP_TECNICO = '1133334444'");
    const std::vector<std::string> resp = TX2(21572);
    EXPECT_EQ(Conta(resp, "CNPJ_471=55666777000188") + Conta(resp, "XCONTATO_472=SUPORTE KORVA"), 2u);
    EXPECT_NE(Cte(21572, "ARQUIVO_TX2").find("incluirseg"), std::string::npos);

    // A 4.00 substitute with the same taker, a taxpayer whose NF-e and own
    // document are typed: only the replaced key, as the 4.00 substitution
    // group has nothing else, none of the older layouts' fields; the text converts.
    CTe({.id = 21573});
    erp.Exec("UPDATE KORVA_FIS.CTE SET TIPO_CTE = 3, CTESUB_TOMADOR_ICMS = 1, CTESUB_REF_NFE = '" +
             edoc_test::Chave("35", "2401", "11222333000181", "55", 1, 4321, 1, 4321) +
             "', CTESUB_REF_CTE = 'CTE-DO-TOMADOR', CTESUB_DOC_CNPJ = '11.222.333/0001-81', CTESUB_DOC_MODELO = '01', "
             "CTESUB_DOC_SERIE = '1', CTESUB_DOC_NUMERO = '4321', CTESUB_DOC_VALOR = 1500, "
             "CTESUB_DOC_DATA_EMISSAO = DATE '2024-01-10', RETIRADA_DIFERENTE = 1, RETIRADA_NOME = 'DEPOSITO', "
             "ID_CTE_SUBSTITUIDO = 21571, "
             "CHAVE_ACESSO_SUBSTITUIDO = (SELECT CHAVE_ACESSO FROM KORVA_FIS.CTE WHERE ID_CTE = 21571) WHERE ID_CTE = 21573");
    const auto linhasDe = [](const std::vector<std::string>& l, const char* prefixo) {
        return std::count_if(l.begin(), l.end(), [&](const std::string& x) { return x.rfind(prefixo, 0) == 0; });
    };
    const auto substituto = [&](const std::string& chaveSubstituida, const char* alteraToma) {
        TCTe cte;
        cte.id_cte = 21573;
        f->montarTX2CTe(cte);
        const std::vector<std::string> l = Linhas(*cte.CTe);
        EXPECT_EQ(Conta(l, "CHCTE_452=" + chaveSubstituida), 1u);
        for (const char* campo : {"REFNFE_454", "CNPJ_456", "MOD_457", "SERIE_458", "NRO_460", "VALOR_461", "DEMI_462",
                                  "REFCTE_463", "REFCTEANU_465", "XNOME_219"})
            EXPECT_EQ(linhasDe(l, campo), 0) << campo;
        try {
            const std::string xml = f->spdCTe->AssinarCT(f->spdCTe->GerarXMLporTX2("Formato=tx2\n" + cte.CTe->Text()));
            EXPECT_NE(xml.find(std::string("<infCteSub><chCte>") + chaveSubstituida + "</chCte>" + alteraToma +
                               "</infCteSub>"),
                      std::string::npos)
                << xml;
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what() << "\n" << cte.CTe->Text();
        }
    };
    // the layout knows only "1" for a changed taker: the same taker writes none
    substituto(Cte(21571, "CHAVE_ACESSO"), "");
    // The replaced CT-e is the one named by its id, key typed or not; its other taker changes the taker.
    erp.Exec("UPDATE KORVA_FIS.CTE SET ID_CTE_SUBSTITUIDO = 21572, CHAVE_ACESSO_SUBSTITUIDO = (SELECT CHAVE_ACESSO "
             "FROM KORVA_FIS.CTE WHERE ID_CTE = 21572) WHERE ID_CTE = 21573");
    substituto(Cte(21572, "CHAVE_ACESSO"), "<indAlteraToma>1</indAlteraToma>");
    erp.Exec("UPDATE KORVA_FIS.CTE SET CHAVE_ACESSO_SUBSTITUIDO = NULL WHERE ID_CTE = 21573");
    EXPECT_EQ(Conta(TX2(21573), "INDALTERATOMA_1412=1"), 1u);
    // the older layouts keep the taxpayer taker's documents
    erp.Exec("UPDATE KORVA_FIS.CTE SET TIPO_CTE = 3, CTESUB_TOMADOR_ICMS = 1, CTESUB_REF_NFE = 'NFE-DO-TOMADOR', "
             "CTESUB_REF_CTE = 'CTE-DO-TOMADOR', CTESUB_DOC_MODELO = '01' WHERE ID_CTE = 21572");
    const std::vector<std::string> sub2 = TX2(21572);
    EXPECT_EQ(Conta(sub2, "REFNFE_454=NFE-DO-TOMADOR") + Conta(sub2, "REFCTE_463=CTE-DO-TOMADOR") + Conta(sub2, "MOD_457=01"),
              3u);

    // An interstate difference by its rate as typed; a zero rate writes none,
    // 4.00 has no sharing rate; the text still converts.
    erp.Exec("UPDATE KORVA_FIS.CTE SET DIFA_ALIQUOTA_UF_DESTINO = ' 0,00', DIFA_BASE_UF_FIM = 1500, "
             "DIFA_ALIQUOTA_INTERESTADUAL = 12, DIFA_PERCENTUAL_PARTILHA = 100, DIFA_VALOR_UF_FIM = 97.5, "
             "DIFA_VALOR_UF_INICIO = 0, DIFA_PERCENTUAL_FCP = 0, DIFA_VALOR_FCP = 0 WHERE ID_CTE = 21571");
    EXPECT_EQ(Conta(TX2(21571), "VBCUFFIM_676=1500.00"), 0u);
    erp.Exec("UPDATE KORVA_FIS.CTE SET DIFA_ALIQUOTA_UF_DESTINO = '18,5', OBSERVACOES_GERAIS = 'CARGA REFRIGERADA', "
             "OBSERVACOES_FISCO = 'ICMS DIFERIDO' WHERE ID_CTE = 21571");
    TCTe difal;
    difal.id_cte = 21571;
    f->montarTX2CTe(difal);
    const std::vector<std::string> d = Linhas(*difal.CTe);
    EXPECT_EQ(Conta(d, "VBCUFFIM_676=1500.00") + Conta(d, "PICMSUFFIM_677=18.50") + Conta(d, "VICMSUFFIM_680=97.50"), 3u);
    EXPECT_EQ(Conta(d, "PICMSINTERPART_679=100.00"), 0u);
    // The layout's order: the taker's indicator after the pickup flag, the
    // remarks after the taker, the interstate difference after the road modal.
    size_t anterior = 0;
    for (const char* id : {"RETIRA_33=", "INDIETOMA_1406=", "TOMA_36=", "XOBS_87=", "CNPJ_95=", "INFADFISCO_267=",
                           "RNTRC_305=", "VBCUFFIM_676=", "VFCPUFFIM_683=", "CNPJ_471="}) {
        const auto l = std::find_if(d.begin(), d.end(), [&](const std::string& x) { return x.rfind(id, 0) == 0; });
        ASSERT_NE(l, d.end()) << id << "\n" << difal.CTe->Text();
        EXPECT_GT(size_t(l - d.begin()), anterior) << id << "\n" << difal.CTe->Text();
        anterior = size_t(l - d.begin());
    }
    const std::string xml = f->spdCTe->GerarXMLporTX2("Formato=tx2\n" + difal.CTe->Text());
    EXPECT_NE(xml.find("<pICMSUFFim>18.50</pICMSUFFim>"), std::string::npos);

    TCTe semLinha;
    semLinha.id_cte = 21999;
    try {
        f->montarTX2CTe(semLinha);
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Atenção! A Chave de acesso não foi gerada corretamente!");
        EXPECT_EQ(semLinha.CTe->Count(), 0);
    }
}

// The manager-server screen: the same CT-e text from the same rows, with
// the paying party's addresses after the last group; its batch header by
// the company's layout, the batch taken by the document-manager server.
class CTeManagerTest : public CTeNativoTest {
protected:
    void SetUp() override {
        CTeNativoTest::SetUp();
        vcl::CreateForm<TF_eDoc>(nullptr, manager);
    }
    void TearDown() override {
        manager->Free();
        CTeNativoTest::TearDown();
    }
    std::vector<std::string> Texto(TF_eDoc_Base& tela, int id, TCTe& cte) {
        cte.id_cte = id;
        if (auto* m = dynamic_cast<TF_eDoc*>(&tela)) m->montarTX2CTe(cte);
        else tela.montarTX2CTe(cte);
        return Linhas(*cte.CTe);
    }
    // The company's CT-e on the manager's CT-e tab, its parameters read.
    void NaAbaCTe(int id) {
        U_KORVA::InsereClausulaIn(15, double(id));
        manager->Q_Cte->Close();
        manager->Q_Cte->Open();
        manager->configurarManagerEdoc(rtl::Variant::Null());
    }
    TF_eDoc* manager = nullptr;
};

TEST_F(CTeManagerTest, BothScreensWriteOneTextTheManagerAddingTheRecipientsLine) {
    CTe({.id = 21581, .veiculos = 2, .motoristas = 1});
    // An earlier document of the sender's (its CNPJ inside the key).
    erp.Exec("INSERT INTO KORVA_FIS.CTE_DOCANTERIOR (ID_CTE_DOCANTERIOR, ID_CTE, CHAVE_ACESSO) VALUES (21581, 21581, '" +
             edoc_test::Chave("35", "2401", "11222333000181", "57", 1, 777, 1, 777) + "')");
    erp.Script(
        "INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
        "VALUES (21581, 21001, 'fiscal@rapido.com.br', 'FA');"
        "INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
        "VALUES (21582, 21001, 'cte@rapido.com.br', 'FA');"
        "INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
        "VALUES (21583, 21001, 'compras@rapido.com.br', 'CO')");
    TCTe nativo, doManager;
    const std::vector<std::string> n = Texto(*f, 21581, nativo);
    std::vector<std::string> m = Texto(*manager, 21581, doManager);
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m.back(), "emaildestinatario=cte@rapido.com.br,fiscal@rapido.com.br");
    EXPECT_EQ(doManager.chave_acesso, nativo.chave_acesso);
    m.pop_back();
    EXPECT_EQ(m, n);
    EXPECT_EQ(Conta(n, "incluirObsCont"), 3u);
    EXPECT_EQ(Conta(n, "incluiremiDocAnt") + Conta(n, "CNPJ_284=11222333000181") + Conta(n, "incluiridDocAntEle"), 3u);
    // The stored text is the manager's, recipients included.
    EXPECT_NE(Cte(21581, "ARQUIVO_TX2").find("emaildestinatario=cte@"), std::string::npos);

    // A payer without a billing address: an empty line, the missing address logged.
    CTe({.id = 21582, .tomador = 3});
    TCTe semEmail;
    EXPECT_EQ(Texto(*manager, 21582, semEmail).back(), "emaildestinatario=");
    EXPECT_NE(manager->RichProgresso->Lines.Text().find("Email não enviado ao Destinatario"), std::string::npos);
}

// A multimodal CT-e (service type 4) links the earlier documents that have a
// key, on both screens; one not yet keyed writes no empty group.
TEST_F(CTeManagerTest, TheMultimodalGroupsAreTheEarlierDocumentsWithAKey) {
    CTe({.id = 21583});
    const std::string chave = edoc_test::Chave("35", "2401", "11222333000181", "57", 1, 779, 1, 779);
    erp.Script("UPDATE KORVA_FIS.CTE SET TIPO_SERVICO = 4 WHERE ID_CTE = 21583;"
               "INSERT INTO KORVA_FIS.CTE_DOCANTERIOR (ID_CTE_DOCANTERIOR, ID_CTE, CHAVE_ACESSO) VALUES (21583, 21583, "
               "NULL);"
               "INSERT INTO KORVA_FIS.CTE_DOCANTERIOR (ID_CTE_DOCANTERIOR, ID_CTE, CHAVE_ACESSO) VALUES (21584, 21583, '" +
               chave + "')");
    for (TF_eDoc_Base* tela : {static_cast<TF_eDoc_Base*>(f), static_cast<TF_eDoc_Base*>(manager)}) {
        SCOPED_TRACE(tela == f ? "native" : "manager");
        TCTe cte;
        const std::vector<std::string> l = Texto(*tela, 21583, cte);
        const auto grupo = std::find(l.begin(), l.end(), "incluirinfCTeMultimodal");
        ASSERT_NE(grupo, l.end());
        EXPECT_EQ(std::vector<std::string>(grupo, std::min(grupo + 3, l.end())),
                  (std::vector<std::string>{"incluirinfCTeMultimodal", "CHCTEMULTIMODAL_1415=" + chave,
                                            "salvarinfCTeMultimodal"}));
        EXPECT_EQ(Conta(l, "incluirinfCTeMultimodal"), 1u);
        EXPECT_EQ(Conta(l, "incluiremiDocAnt"), 0u) << "no earlier-document group for a multimodal service";
    }
}

TEST_F(CTeManagerTest, BatchHeaderByTheCompanysLayoutAndTheServerTakesTheBatch) {
    fiscaltest::ServidorManager servidor;
    NoServidorManager(servidor);
    CTe({.id = 21591, .veiculos = 2, .motoristas = 1});
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET VERSAO_CTE_MODAL = '4.00 ' WHERE CODIGO_EMPRESA = 1");
    NaAbaCTe(21591);
    rtl::TStringList nenhum;
    const double primeiro = manager->gerarLoteCTe(nenhum);
    EXPECT_EQ(nenhum.Count(), 0);

    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET VERSAO_CTE_MODAL = '3.00' WHERE CODIGO_EMPRESA = 1");
    manager->Q_Parametros->Close();
    NaAbaCTe(21591);
    rtl::TStringList lote;
    const double numero = manager->gerarLoteCTe(lote);
    EXPECT_EQ(numero, primeiro + 1) << "the 4.00 company's number was taken too";
    EXPECT_EQ(Linhas(lote), (std::vector<std::string>{"incluirenviCTe", "idLote=" + rtl::FloatToStr(numero),
                                                      "versao=3.00", "salvarenviCTe"}));

    // The server speaks the 4.00 layout only: the batch carries a 4.00 CT-e.
    lote.Add("Formato=tx2");
    TCTe cte;
    for (const std::string& l : Texto(*manager, 21591, cte)) lote.Add(l);
    rtl::TStringList campos;
    campos.Add("arquivo=" + U_KORVA::CodificaURL(lote.Text()));
    const std::string resposta = manager->Post("/ManagerAPIWeb/cte/envia", campos);
    EXPECT_NO_THROW(manager->validaException(resposta)) << resposta;
    const std::string consulta = manager->Get("/ManagerAPIWeb/cte/consulta?Campos=chave&Visao=TspdCTe&Filtro=lote=" +
                                              rtl::FloatToStr(numero));
    EXPECT_NE(consulta.find(cte.chave_acesso), std::string::npos) << consulta;
    servidor.TearDown();
}

// The invoice's outbound note travels on the CT-e's trip order.
void NoPedidoDaViagem(testsupport::ErpDatabase& erp, int id_cte, int id_nota) {
    erp.Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE, SEQUENCIAL_NOTA_SAIDA, ID_CTE_VIAGEM) VALUES (" +
             std::to_string(id_cte) + ", " + std::to_string(id_nota) + ", 21600)");
}

// The loading list whose invoices travel on trip CT-e feeds the trip tab;
// each tab brings its buttons and print label, "Preview" and "Imprime" where
// the list showed them first; the trip tab is reloaded on every switch;
// scrolling within the list looks nothing up again.
TEST_F(CTeNativoTest, TabsOfALoadingListWithTripCTe) {
    Romaneio({Numero(21101), Numero(21102)});
    CTe({.id = 21591});
    NoPedidoDaViagem(erp, 21591, 21101);
    Gerenciar([&](TF_eDoc_Nativo& t) {
        const int preview = t.btnPreview->Left, imprime = t.btnImprime->Left;
        EXPECT_EQ(preview, t.LblDanfeDacte->Left);
        EXPECT_EQ(imprime, preview + t.btnPreview->Width + 5);
        ASSERT_TRUE(t.TabSheetViagem->TabVisible());
        EXPECT_EQ(t.Q_Viagem->RecordCount(), 1);
        EXPECT_EQ(t.v_sequencial_romaneio_viagem, 21100);
        EXPECT_EQ(t.v_id_viagem_romaneio, 21600);
        EXPECT_EQ(t.Q_Viagem->FieldByName("VALOR_TOTAL_CARGA").DisplayText(), "15.000,00");
        // A second CT-e of the list: the grid keeps its rows until the tab is shown again.
        CTe({.id = 21592});
        NoPedidoDaViagem(erp, 21592, 21102);
        t.Q_Romaneio->Next();
        EXPECT_EQ(t.Q_Viagem->RecordCount(), 1) << "scrolling within one list runs no lookup";

        ASSERT_TRUE(erp.Ui().SelectPage(t.PageControl1, t.TabSheetViagem));
        EXPECT_EQ(t.Q_Viagem->RecordCount(), 2);
        EXPECT_EQ(t.LblDanfeDacte->Caption(), "DACTE");
        EXPECT_EQ(t.LblDanfeDacte->Left, 273);
        EXPECT_FALSE(t.btnComprovante->Visible());
        EXPECT_FALSE(t.btnTermoCompromisso->Visible());
        EXPECT_TRUE(t.btnDocumentos->Visible() && t.btnInutiliza->Visible() && t.btnPreview->Visible());
        EXPECT_EQ(t.btnPreview->Left, t.LblDanfeDacte->Left);
        EXPECT_EQ(t.btnImprime->Left, t.btnPreview->Left + t.btnPreview->Width + 5);
        EXPECT_EQ(BotoesSobrepostos(t), std::vector<std::string>{});
        EXPECT_GT(t.comboModo->Items.Count(), 0);

        ASSERT_TRUE(erp.Ui().SelectPage(t.PageControl1, t.TabSheetRomaneio));
        EXPECT_EQ(t.LblDanfeDacte->Caption(), "DANFE");
        EXPECT_EQ(t.LblDanfeDacte->Left, 273);
        EXPECT_EQ(t.btnPreview->Left, preview);
        EXPECT_EQ(t.btnImprime->Left, imprime);
        EXPECT_TRUE(t.btnComprovante->Visible() && t.btnTermoCompromisso->Visible());
        EXPECT_FALSE(t.btnEncerra->Visible() || t.BtnCertificados->Visible());
    });
}

// A contingency mode chosen on one tab: leaving that tab and coming back
// shows the mode box at "Normal" again, and the tab's component is put back
// to normal as choosing "Normal" puts it, the clerk told so; the loading
// list's NF-e then goes to the state's own service in the normal form.
TEST_F(CTeNativoTest, ComingBackToATabPutsItsComponentBackToNormalWithTheModeBox) {
    SemEspera();
    Romaneio({Numero(21101)});
    CTe({.id = 21591});
    NoPedidoDaViagem(erp, 21591, 21101);
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET EDOC_MOTIVOS_CONTINGENCIA = 'Sefaz fora do ar no estado'");
    erp.Ui().AnswerAlways("Deseja realmente mudar o Modo de Transmissão?", vcl::mrYes);
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(t.TabSheetViagem->TabVisible());
        const struct {
            vcl::TTabSheet* aba;
            vcl::TTabSheet* outra;
            const char* modo;
            edoc::TModoOperacao* componente;
        } casos[] = {{t.TabSheetRomaneio, t.TabSheetViagem, "SVC-AN", &t.spdNFe->ModoOperacao},
                     {t.TabSheetViagem, t.TabSheetRomaneio, "SVC-RS", &t.spdCTe->ModoOperacao}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.modo);
            ASSERT_TRUE(erp.Ui().SelectPage(t.PageControl1, c.aba));
            ASSERT_TRUE(erp.Ui().Select(t.comboModo, c.modo));
            ASSERT_TRUE(erp.Ui().Select(t.ComboBoxMotivoContingencia, "Sefaz fora do ar no estado"));
            ASSERT_NE(*c.componente, edoc::moNormal);
            ASSERT_TRUE(erp.Ui().SelectPage(t.PageControl1, c.outra));
            erp.Ui().ClearLog();
            ASSERT_TRUE(erp.Ui().SelectPage(t.PageControl1, c.aba));
            EXPECT_EQ(t.comboModo->Text(), "Normal");
            EXPECT_EQ(*c.componente, edoc::moNormal);
            EXPECT_FALSE(t.GroupBoxMotivoContingencia->Visible());
            EXPECT_TRUE(erp.Ui().Shown("Modo de Emissão alterado com sucesso para Normal"));
        }
        ASSERT_TRUE(erp.Ui().SelectPage(t.PageControl1, t.TabSheetRomaneio));
        // The services the NF-e's authorisation went to.
        std::vector<std::string> autorizacoes;
        edoc_test::TRetransmissor espia(*peer_, Pasta(), [&](const std::string& caminho, std::string resposta) {
            if (caminho.find("NFeAutorizacao") != std::string::npos) autorizacoes.push_back(caminho);
            return resposta;
        });
        espia.Apontar(*t.spdNFe);
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        EXPECT_NE(Log(t).find("NFe: 000021101 : Autorizado o uso da NF-e"), std::string::npos) << Log(t);
        ASSERT_EQ(autorizacoes.size(), 1u);
        EXPECT_NE(autorizacoes[0].find("/NFe/SP/"), std::string::npos) << autorizacoes[0];
    });
    EXPECT_EQ(Nfe(21101, "SITUACAO"), "A");
    EXPECT_EQ(Nfe(21101, "FORMA_EMISSAO"), "1");
    EXPECT_NE(Nfe(21101, "ARQUIVO_NFE").find("<tpEmis>1</tpEmis>"), std::string::npos);
}

// CT-e that carry no trip of their own, each tied to its trip only through
// one of the trip's orders: scrolling to the second trip's CT-e finds that
// trip's closed manifest and shows its tab, and undoing the billing of that
// CT-e frees it from that trip's order alone.
TEST_F(CTeNativoTest, TheTripOfAnOrderTiedCTeIsTheGridRowsTrip) {
    Viagem(21600);
    Viagem(21601);
    erp.Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, EMITENTE_CPF_CNPJ) "
             "VALUES (21602, 1, '12345678000190')");
    CTe({.id = 21596, .viagem = 0});
    CTe({.id = 21597, .viagem = 0});
    erp.Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE, SEQUENCIAL_NOTA_SAIDA, ID_CTE_VIAGEM) VALUES "
             "(21596, 21101, 21600)");
    erp.Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE, SEQUENCIAL_NOTA_SAIDA, ID_CTE_VIAGEM) VALUES "
             "(21597, 21102, 21601)");
    // The same CT-e also on an order of a trip not on screen.
    erp.Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE, SEQUENCIAL_NOTA_SAIDA, ID_CTE_VIAGEM) VALUES "
             "(21597, 21103, 21602)");
    erp.Exec("INSERT INTO KORVA_FIS.MDFE (ID_MDFE, ID_CTE_VIAGEM, SITUACAO_MDFE, NUMERO_MDFE, SITUACAO_FECHAMENTO) "
             "VALUES (21598, 21601, 'A', 31, 'F')");
    erp.Ui().AnswerAlways("Deseja desfazer o faturamento", vcl::mrYes);
    NaViagem([&](TF_eDoc_Nativo& t) {
        ASSERT_EQ(t.Q_Viagem->RecordCount(), 2);
        EXPECT_EQ(t.Q_Viagem->FieldByName("ID_CTE").AsInteger(), 21596);
        EXPECT_FALSE(t.TabSheetMDFe->TabVisible()) << "the first trip has no manifest";
        ASSERT_TRUE(t.Q_Viagem->Locate("ID_CTE", rtl::Variant(21597.0)));
        ASSERT_TRUE(t.TabSheetMDFe->TabVisible());
        EXPECT_EQ(t.Q_MDFe->FieldByName("ID_MDFE").AsInteger(), 21598);

        MarcaNaViagem(t, 21596, 0);
        MarcaNaViagem(t, 21597, 1);
        ASSERT_TRUE(erp.Ui().Click(t.btnDesfazerFaturamentoCTe));
        EXPECT_TRUE(erp.Ui().Shown("Processamento Concluído!")) << ::testing::PrintToString(erp.Ui().Texts());
    });
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE = 21597 AND ID_CTE_VIAGEM = 21601"), "0");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE = 21597 AND ID_CTE_VIAGEM = 21602"), "1");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE = 21596"), "1");
}

// "Observações" on the trip tab edits a CT-e in typing; an authorised one
// among the ticked refuses with no dialog.
TEST_F(CTeNativoTest, TripObservationsOnlyForCTeInTyping) {
    Romaneio({Numero(21101), Numero(21102)});
    CTe({.id = 21594});
    CTe({.id = 21595, .situacao = "A"});
    NoPedidoDaViagem(erp, 21594, 21101);
    NoPedidoDaViagem(erp, 21595, 21102);
    int dialogos = 0;
    erp.Ui().OnModal<TF_eDocObservacao>("TF_eDocObservacao", [&](TF_eDocObservacao& o) {
        ++dialogos;
        erp.Ui().Type(o.DBMemo1, "ENTREGAR ATE AS 6H");
        erp.Ui().Click(o.B_Grava);
    });
    Gerenciar([&](TF_eDoc_Nativo& t) {
        ASSERT_TRUE(erp.Ui().SelectPage(t.PageControl1, t.TabSheetViagem));
        MarcaNaViagem(t, 21595, 1);
        EXPECT_TRUE(erp.Ui().Click(t.btnObservacoesViagem));
        EXPECT_TRUE(erp.Ui().Shown("Somente é permitido alterar observações de conhecimento de transporte em digitaçao!"));
        EXPECT_EQ(dialogos, 0);
        MarcaNaViagem(t, 21595, 0);
        EXPECT_TRUE(erp.Ui().Click(t.btnObservacoesViagem));
        EXPECT_EQ(dialogos, 1);
    });
    EXPECT_EQ(Cte(21594, "OBSERVACOES_GERAIS"), "ENTREGAR ATE AS 6H");
    EXPECT_EQ(Cte(21595, "NVL(OBSERVACOES_GERAIS, '-')"), "-");
}

// The manager-server screen: a list without trip CT-e leaves the trip tab
// hidden; one with them shows it, and switching to it points the server
// client at the CT-e's issuer with "Imprime" a pixel after the label; its
// "Desfazer Manifestação" walks the trip grid, not the list's invoices.
TEST_F(CTeManagerTest, TabsOfALoadingListPointTheServerAtTheTabsIssuer) {
    fiscaltest::ServidorManager servidor;
    NoServidorManager(servidor);
    Romaneio({Numero(21101)});
    CTe({.id = 21593});
    auto gerenciar = [&](const std::function<void(TF_eDoc&)>& acoes) {
        TF_eDoc* tela = nullptr;
        vcl::CreateForm<TF_eDoc>(nullptr, tela);
        erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
            acoes(t);
            erp.Ui().CloseForm(&t);
        });
        U_KORVA::InsereClausulaIn(14, 21100.0);
        tela->gerenciarRomaneio();
        tela->Free();
    };
    gerenciar([](TF_eDoc& t) { EXPECT_FALSE(t.TabSheetViagem->TabVisible()); });
    NoPedidoDaViagem(erp, 21593, 21101);
    erp.Exec("UPDATE KORVA_FIS.CTE SET EMITENTE_CNPJ = '60.701.190/0001-04' WHERE ID_CTE = 21593");
    gerenciar([&](TF_eDoc& t) {
        ASSERT_TRUE(t.TabSheetViagem->TabVisible());
        t.ServerURL.clear();
        ASSERT_TRUE(erp.Ui().SelectPage(t.PageControl1, t.TabSheetViagem));
        EXPECT_EQ(t.LblDanfeDacte->Caption(), "DACTE");
        EXPECT_EQ(t.LblDanfeDacte->Left, 273);
        EXPECT_EQ(t.btnImprime->Left, t.LblDanfeDacte->Left + 1);
        EXPECT_EQ(BotoesSobrepostos(t), std::vector<std::string>{});
        EXPECT_FALSE(t.ServerURL.empty());
        auto cookie = [&] { return t.IdHTTP1->Request.CustomHeaders.Text(); };
        EXPECT_NE(cookie().find("cnpj=60701190000104&"), std::string::npos) << cookie();
        // The trip tab undoes its CT-e where the list tab undoes its invoices.
        EXPECT_TRUE(t.btnDesfazerFaturamentoCTe->Visible());
        EXPECT_FALSE(t.btnDesfazer->Visible());
        ASSERT_TRUE(erp.Ui().SelectPage(t.PageControl1, t.TabSheetRomaneio));
        // The list tab's label reads "DANFE", in the trip tab's place.
        EXPECT_EQ(t.LblDanfeDacte->Caption(), "DANFE");
        EXPECT_EQ(t.LblDanfeDacte->Left, 273);
        EXPECT_EQ(cookie().find("cnpj=60701190000104&"), std::string::npos) << cookie();
        EXPECT_TRUE(t.btnComprovante->Visible());
        EXPECT_FALSE(t.btnDesfazerFaturamentoCTe->Visible());
        EXPECT_TRUE(t.btnDesfazer->Visible());
        // Back on the trip tab, the ticked CT-e in typing is unbilled from the list.
        erp.Ui().AnswerAlways("Deseja desfazer o faturamento", vcl::mrYes);
        ASSERT_TRUE(erp.Ui().SelectPage(t.PageControl1, t.TabSheetViagem));
        MarcaNaViagem(t, 21593, 1);
        erp.Ui().ClearLog();
        ASSERT_TRUE(erp.Ui().Click(t.btnDesfazerFaturamentoCTe));
        EXPECT_TRUE(erp.Ui().Shown("Processamento Concluído!")) << ::testing::PrintToString(erp.Ui().Texts());
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIS.CTE_VIAGEM_PEDIDO WHERE ID_CTE = 21593"), "0");
        EXPECT_TRUE(t.Q_Viagem->IsEmpty()) << "the trip grid shows what is left";
        // Nothing left to tick: the CT-e buttons are off, as with no row ticked.
        for (vcl::TcxButton* b : {t.btnEnvia, t.btnResolve, t.btnCancela, t.btnImprime, t.btnPreview, t.btnInutiliza,
                                  t.btnReenvia, t.btnExporta, t.btnDocumentos})
            EXPECT_FALSE(b->Enabled()) << b->Caption();
    });
    servidor.TearDown();
}

// The banner over the operations: 99 characters large and centred, 100
// small and left; an expired certificate shows on it and disables the
// buttons, a later answer without the report hides it.
TEST_F(CTeManagerTest, TheCommunicationBannerOnBothScreens) {
    for (TF_eDoc_Base* tela : {static_cast<TF_eDoc_Base*>(f), static_cast<TF_eDoc_Base*>(manager)}) {
        vcl::TMemo& memo = *tela->MemoMensagemFalhaComunicacao;
        tela->exibirStatusComunicacao(true, std::string(99, 'x'));
        EXPECT_EQ(memo.Font.Size(), 12);
        EXPECT_EQ(memo.Alignment, vcl::taCenter);
        EXPECT_EQ(memo.Text(), "\r\n\r\n" + std::string(99, 'x'));
        tela->exibirStatusComunicacao(true, std::string(100, 'x'));
        EXPECT_EQ(memo.Font.Size(), 8);
        EXPECT_EQ(memo.Alignment, vcl::taLeftJustify);
        EXPECT_EQ(memo.Text(), std::string(100, 'x'));

        const std::string resposta = "Rejeição: Certificado vencido em 31/10/2026 23:59:59 - renove o certificado";
        EXPECT_TRUE(tela->verificarCertificadoVencido(resposta));
        EXPECT_EQ(rtl::Trim(memo.Text()), "Atenção! Certificado vencido em 31/10/2026 23:59:59");  // 43 characters
        EXPECT_TRUE(tela->pnlStatusComunicacaoManager->Visible());
        EXPECT_FALSE(tela->btnEnvia->Enabled());
        EXPECT_FALSE(tela->GroupBoxEdoc->Visible() || tela->GroupBoxProgresso->Visible());
        EXPECT_FALSE(tela->verificarCertificadoVencido("OK"));
        EXPECT_FALSE(tela->pnlStatusComunicacaoManager->Visible());
        EXPECT_TRUE(tela->btnEnvia->Enabled() && tela->GroupBoxEdoc->Visible());
    }
}

TEST_F(CTeNativoTest, EntryWithoutCTeWarnsAndShowsNothing) {
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo&) { mostrou = true; });
    f->gerenciarCTe();
    EXPECT_FALSE(mostrou);
    EXPECT_TRUE(erp.Ui().Shown("Nenhum documento eletrônico (Próprio) a ser gerenciado"));
}


// CT-e `cte` ticked and its freight letter printed: the texts of each page
// of the preview, and those its first page cuts.
struct TCartaImpressa {
    std::vector<std::string> paginas;
    std::vector<std::string> cortados{"no preview"};
};
TCartaImpressa ImprimeCartaFrete(testsupport::ErpDatabase& erp, TF_eDoc_Nativo& t, int cte) {
    MarcaNaViagem(t, cte, 1);
    TCartaImpressa c;
    erp.Ui().OnModal("TF_Preview", [&](vcl::TCustomForm& p) {
        c.paginas = TextosDoRelatorio(*t.ppCartaFrete);
        c.cortados = textfit::CutTexts(t.ppCartaFrete->Pages().at(0));
        erp.Ui().CloseForm(&p);
    });
    t.imprimeCartaFrete(false);
    return c;
}

// The trip's issuer, a fuel station, the vehicle with its fuel and a driver.
void ViagemComAbastecimento(testsupport::ErpDatabase& erp) {
    erp.Script(
        "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, BAIRRO, "
        "CIDADE, UF, FONE, TIPO_ENTIDADE) VALUES (21950, 'TRANSPORTES MODELO LTDA', '12345678000190', '123456789012', "
        "'RODOVIA SP 300', '12', 'DISTRITO INDUSTRIAL', 'SAO PAULO', 'SP', '1133334444', 'J');"
        "INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CIDADE, UF) "
        "VALUES (21951, 'AUTO POSTO ESTRADA', 'REGISTRO', 'SP');"
        "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA) VALUES (21952, 'OLEO DIESEL S10', 'LT');"
        "INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, CODIGO_MATERIAL_COMBUSTIVEL) "
        "VALUES (21953, 'FRI1A23', '21952');"
        "INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (21954, 'MARIA GERENTE');"
        "UPDATE KORVA_FIS.CTE_VIAGEM SET ID_EMITENTE = 21950, CODIGO_VEICULO = 21953 WHERE ID_CTE_VIAGEM = 21600;"
        "INSERT INTO KORVA_FIS.CTE_VIAGEM_MOTORISTA (ID_CTE_VIAGEM_MOTORISTA, ID_CTE_VIAGEM, NOME, CPF) "
        "VALUES (21956, 21600, 'PEDRO SEGUNDO', '98765432100');"
        "INSERT INTO KORVA_FIS.CTE_VIAGEM_MOTORISTA (ID_CTE_VIAGEM_MOTORISTA, ID_CTE_VIAGEM, NOME, CPF) "
        "VALUES (21955, 21600, 'JOAO PRIMEIRO', '12345678909')");
}

// A long issuer name, a state registration and an address of real length
// print whole beside the order's title.
TEST_F(CTeNativoTest, FuellingOrderPrintsTheIssuersLinesWhole) {
    Viagem();
    CTe({.id = 21521});
    erp.Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE, SEQUENCIAL_NOTA_SAIDA, ID_CTE_VIAGEM) "
             "VALUES (21521, 21101, 21600)");
    ViagemComAbastecimento(erp);
    erp.Exec("UPDATE KORVA_VEN.ENTIDADE SET NOME = 'TRANSPORTES RODOVIARIOS DE CARGAS FRIGORIFICADAS DO PARANA LTDA', "
             "ENDERECO = 'RODOVIA PRESIDENTE JUSCELINO KUBITSCHEK', NUMERO = '1500', BAIRRO = 'DISTRITO INDUSTRIAL', "
             "CIDADE = 'SAO JOSE DOS PINHAIS', UF = 'PR' WHERE ID_ENTIDADE = 21950");
    erp.Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM, "
             "CODIGO_ORDEM_ABASTECIMENTO, CODIGO_FORNECEDOR, QUANTIDADE, CODIGO_FUNCIONARIO_GERENTE) "
             "VALUES (21967, 21600, 7, 21951, 150, 21954)");
    NaViagem([&](TF_eDoc_Nativo& t) {
        std::vector<std::string> cortados{"no preview"};
        std::string pagina;
        erp.Ui().OnModal("TF_Preview", [&](vcl::TCustomForm& p) {
            pagina = TextosDoRelatorio(*t.ppRViagemAbastecimento).at(0);
            cortados = textfit::CutTexts(t.ppRViagemAbastecimento->Pages().at(0));
            erp.Ui().CloseForm(&p);
        });
        t.previewAbastecimentoViagem(false);
        EXPECT_NE(pagina.find("TRANSPORTES RODOVIARIOS DE CARGAS FRIGORIFICADAS DO PARANA LTDA"), std::string::npos)
            << pagina;
        EXPECT_EQ(cortados, std::vector<std::string>{});
    });
}

// The fuelling orders of the ticked CT-e's trip, in code order, without the
// cancelled one and the one an inbound note paid; the dotted divider on the
// first and third; nothing ticked gives the warning and no preview. A trip
// whose CT-e is of a manual category (not ticked at first) has no orders printed.
TEST_F(CTeNativoTest, FuellingOrdersOfTheTickedTripsPrintInCodeOrder) {
    Viagem();
    CTe({.id = 21521});
    erp.Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE, SEQUENCIAL_NOTA_SAIDA, ID_CTE_VIAGEM) "
             "VALUES (21521, 21101, 21600)");
    ViagemComAbastecimento(erp);
    struct Ordem {
        int codigo;
        const char *quantidade, *tanque, *cancelada, *nota;
    };
    for (const Ordem& o : {Ordem{7, "150", "0", "NULL", "NULL"}, Ordem{3, "NULL", "1", "NULL", "NULL"},
                           Ordem{5, "80.5", "0", "NULL", "NULL"}, Ordem{4, "90", "0", "SYSDATE", "NULL"},
                           Ordem{6, "90", "0", "NULL", "31000"}})
        erp.Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM, "
                 "CODIGO_ORDEM_ABASTECIMENTO, CODIGO_FORNECEDOR, QUANTIDADE, COMPLETAR_TANQUE, DATA_CANCELAMENTO, "
                 "SEQUENCIAL_NOTA_ENTRADA, CODIGO_FUNCIONARIO_GERENTE) VALUES (" + std::to_string(21960 + o.codigo) +
                 ", 21600, " + std::to_string(o.codigo) + ", 21951, " + o.quantidade + ", " + o.tanque + ", " +
                 o.cancelada + ", " + o.nota + ", 21954)");
    Viagem(21601);
    CTe({.id = 21522, .viagem = 21601});
    erp.Script(
        "INSERT INTO KORVA_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DOCUMENTO_MANUAL) VALUES (21523, 1);"
        "UPDATE KORVA_FIS.CTE SET ID_CATEGORIA_CTE = 21523 WHERE ID_CTE = 21522;"
        "INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE, SEQUENCIAL_NOTA_SAIDA, ID_CTE_VIAGEM) VALUES (21522, 21102, 21601);"
        "INSERT INTO KORVA_FIS.CTE_VIAGEM_ABASTECIMENTO (ID_CTE_VIAGEM_ABASTECIMENTO, ID_CTE_VIAGEM, "
        "CODIGO_ORDEM_ABASTECIMENTO, CODIGO_FORNECEDOR, QUANTIDADE) VALUES (21969, 21601, 9, 21951, 60)");
    NaViagem([&](TF_eDoc_Nativo& t) {
        for (t.Q_Viagem->First(); !t.Q_Viagem->Eof(); t.Q_Viagem->Next()) {
            if (t.Q_Viagem->FieldByName("ID_CTE").AsInteger() != 21522) continue;
            EXPECT_EQ(t.Q_Viagem->FieldByName("SEL").AsInteger(), 0) << "a manual CT-e";
            EXPECT_EQ(t.Q_Viagem->FieldByName("DOCUMENTO_MANUAL").AsInteger(), 1);
            t.Q_Viagem->Edit();
            t.Q_Viagem->FieldByName("SEL").SetAsInteger(1);
            t.Q_Viagem->Post();
        }
        std::vector<std::string> paginas;
        std::vector<bool> divisorias;
        int previas = 0;
        erp.Ui().OnModal("TF_Preview", [&](vcl::TCustomForm& p) {
            ++previas;
            EXPECT_FALSE(t.btnEnvia->Enabled()) << "the buttons are off while the preview is open";
            paginas = TextosDoRelatorio(*t.ppRViagemAbastecimento);
            erp.Ui().CloseForm(&p);
        });
        t.ppDetailBand12->AfterPrint = [&](rtl::TObject*) { divisorias.push_back(t.ppLinhaDivisoria->Visible); };
        t.previewAbastecimentoViagem(false);
        ASSERT_EQ(previas, 1);
        EXPECT_TRUE(t.btnEnvia->Enabled());
        ASSERT_EQ(paginas.size(), 1u);
        const std::string& p = paginas[0];
        const size_t o3 = p.find("\n3\n"), o5 = p.find("\n5\n"), o7 = p.find("\n7\n");
        EXPECT_TRUE(o3 != std::string::npos && o3 < o5 && o5 < o7) << p;
        EXPECT_EQ(p.find("\n4\n"), std::string::npos) << "the cancelled order";
        EXPECT_EQ(p.find("\n6\n"), std::string::npos) << "the order an inbound note paid";
        EXPECT_EQ(p.find("\n9\n"), std::string::npos) << "the order of the manual CT-e's trip";
        EXPECT_EQ(p.find("60 LITROS"), std::string::npos) << p;
        for (const char* texto : {"ORDEM DE ABASTECIMENTO", "COMPLETAR O TANQUE", "80,5 LITROS", "150 LITROS",
                                  "AUTO POSTO ESTRADA", "REGISTRO - SP", "FRI1A23", "OLEO DIESEL S10",
                                  "JOAO PRIMEIRO", "123.456.789-09", "MARIA GERENTE", "TRANSPORTES MODELO LTDA",
                                  "CNPJ: 12.345.678/0001-90 Insc. Estadual: 123.456.789.012",
                                  "RODOVIA SP 300, 12, DISTRITO INDUSTRIAL, SAO PAULO - SP.", "Fone: 1133334444"})
            EXPECT_NE(p.find(texto), std::string::npos) << texto << "\n" << p;
        EXPECT_EQ(p.find("PEDRO SEGUNDO"), std::string::npos) << "only the trip's first driver";
        // Each generation of the report walks the three orders.
        ASSERT_GE(divisorias.size(), 3u);
        EXPECT_EQ(std::vector<bool>(divisorias.end() - 3, divisorias.end()), (std::vector<bool>{true, false, true}));

        // Nothing ticked: the warning and no preview.
        for (t.Q_Viagem->First(); !t.Q_Viagem->Eof(); t.Q_Viagem->Next()) {
            t.Q_Viagem->Edit();
            t.Q_Viagem->FieldByName("SEL").SetAsInteger(0);
            t.Q_Viagem->Post();
        }
        erp.Ui().ClearLog();
        t.previewAbastecimentoViagem(false);
        EXPECT_EQ(previas, 1);
        EXPECT_TRUE(erp.Ui().Shown("Não foi Encontrado Dados para a Impressão!"));
    });
}

// The freight letters of the ticked CT-e: a normal-emission CT-e not
// authorised is refused by its number, one in contingency prints; first
// prints are recorded before they print, later runs take the reprint road:
// without the second-copy right "Sem Valor" and no question, with it the
// question whose draft box decides the stamps and the records.
TEST_F(CTeNativoTest, FreightLettersFirstPrintRecordedThenTheReprintRoad) {
    Viagem();
    for (int id : {21531, 21532, 21533, 21534}) CTe({.id = id, .situacao = id == 21533 ? "D" : id == 21534 ? "P" : "A"});
    erp.Script(
        "UPDATE KORVA_FIS.CTE SET FORMA_EMISSAO = 5 WHERE ID_CTE = 21534;"
        "UPDATE KORVA_FIS.CTE SET SERIE = 0 WHERE ID_CTE IN (21531, 21532);"
        "UPDATE KORVA_FIS.CTE SET CIOT = '123456789012' WHERE ID_CTE = 21531;"
        "INSERT INTO KORVA_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE, VALOR_SUBCONTRATACAO) "
        "VALUES (1, 21531, 900);"
        "INSERT INTO KORVA_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE, VALOR_SUBCONTRATACAO) "
        "VALUES (2, 21532, 800);"
        "INSERT INTO KORVA_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE, VALOR_SUBCONTRATACAO) "
        "VALUES (3, 21533, 700);"
        "INSERT INTO KORVA_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE, VALOR_SUBCONTRATACAO) "
        "VALUES (4, 21534, 600)");
    auto registros = [&](int carta) {
        return Valor("SELECT COUNT(*) FROM KORVA_FIS.CTE_CARTA_FRETE_EMISSAO WHERE ID_CTE_CARTA_FRETE = " +
                     std::to_string(carta));
    };
    NaViagem([&](TF_eDoc_Nativo& t) {
        for (t.Q_Viagem->First(); !t.Q_Viagem->Eof(); t.Q_Viagem->Next()) {
            t.Q_Viagem->Edit();
            t.Q_Viagem->FieldByName("SEL").SetAsInteger(1);
            t.Q_Viagem->Post();
        }
        std::vector<std::vector<std::string>> previas;
        erp.Ui().OnModal("TF_Preview", [&](vcl::TCustomForm& p) {
            previas.push_back(TextosDoRelatorio(*t.ppCartaFrete));
            erp.Ui().CloseForm(&p);
        });
        struct Resposta {
            bool sim, rascunho;
        } resposta{true, true};
        std::vector<std::string> perguntas;
        erp.Ui().OnModal("TF_ReimpressaoCartaFrete", [&](vcl::TCustomForm& f) {
            perguntas.push_back(f.Find<vcl::TLabel>("lblMensagem")->Caption());
            EXPECT_EQ(f.Caption(), "Reimpressão de Carta frete");
            auto* rascunho = f.Find<vcl::TCheckBox>("cbRascunho");
            EXPECT_TRUE(rascunho->Checked());
            rascunho->SetChecked(resposta.rascunho);
            erp.Ui().Click(f.Find<vcl::TButton>(resposta.sim ? "btnSim" : "btnNao"));
        });
        auto semValor = [](const std::vector<std::string>& paginas) {
            int n = 0;
            for (const std::string& p : paginas)
                for (size_t i = p.find("Sem Valor"); i != std::string::npos; i = p.find("Sem Valor", i + 1)) ++n;
            return n;
        };

        // First run: the typed normal-emission CT-e refused, the three others
        // recorded and printed without stamps; the CIOT texts on all copies.
        t.imprimeCartaFrete(false);
        EXPECT_TRUE(erp.Ui().Shown("O CT-e 21533 Não esta com situação Autorizada! Por favor Verifique."));
        ASSERT_EQ(previas.size(), 1u);
        ASSERT_EQ(previas[0].size(), 3u) << "one page of three copies per letter";
        EXPECT_EQ(semValor(previas[0]), 0);
        const std::string& ciot = previas[0][0];
        for (const char* texto : {"CONTRATO DE TRANSPORTES", "RODOVIÁRIO DE BENS",
                                  "NÃO NEGOGIAVEL EM POSTOS DE COMBUSTÍVEIS", "REGISTRO NO CIOT: 123456789012"})
            EXPECT_NE(ciot.find(texto), std::string::npos) << texto << "\n" << ciot;
        size_t linhasCiot = 0;
        for (size_t i = ciot.find("REGISTRO NO CIOT: "); i != std::string::npos; i = ciot.find("REGISTRO NO CIOT: ", i + 1))
            ++linhasCiot;
        EXPECT_EQ(linhasCiot, 3u) << "the CIOT line on all three copies";
        // The next letter has no CIOT: its own texts, not the first letter's.
        EXPECT_EQ(previas[0][1].find("CIOT"), std::string::npos) << previas[0][1];
        EXPECT_NE(previas[0][1].find("CARTA FRETE\n"), std::string::npos) << previas[0][1];
        for (int carta : {1, 2, 4}) EXPECT_EQ(registros(carta), "1") << carta;
        EXPECT_EQ(registros(3), "0");
        EXPECT_TRUE(perguntas.empty());
        EXPECT_TRUE(t.btnEnvia->Enabled());

        // Without the second-copy right: "Sem Valor" on every copy, no question, no record.
        previas.clear();
        t.imprimeCartaFrete(false);
        ASSERT_EQ(previas.size(), 1u);
        EXPECT_EQ(semValor(previas[0]), 9);
        EXPECT_TRUE(perguntas.empty());
        for (int carta : {1, 2, 4}) EXPECT_EQ(registros(carta), "1") << carta;

        // With it: the question; the draft box ticked stamps and records nothing,
        // "No" prints nothing, the box cleared records one per letter.
        erp.Exec("INSERT INTO KORVA_FIS.PARAMETROS_USUARIO_2VIA (USUARIO) VALUES (USER)");
        struct Caso {
            Resposta resposta;
            size_t previas;
            int carimbos;
            const char* registrosDepois;
        };
        for (const Caso& c : {Caso{{true, true}, 1, 9, "1"}, Caso{{false, true}, 0, 0, "1"},
                              Caso{{true, false}, 1, 0, "2"}}) {
            const std::string nome = std::string(c.resposta.sim ? "yes" : "no") + (c.resposta.rascunho ? " draft" : "");
            resposta = c.resposta;
            previas.clear();
            perguntas.clear();
            t.imprimeCartaFrete(false);
            ASSERT_EQ(perguntas.size(), 1u) << nome;
            EXPECT_EQ(perguntas[0], "Carta Frete  Nº [21531, 21532, 121534] já impressa.\rDeseja reimprimir?") << nome;
            ASSERT_EQ(previas.size(), c.previas) << nome;
            if (c.previas) {
                EXPECT_EQ(semValor(previas[0]), c.carimbos) << nome;
            }
            for (int carta : {1, 2, 4}) EXPECT_EQ(registros(carta), c.registrosDepois) << nome << " " << carta;
        }
    });
}

// Without a CIOT the letter is a "CARTA FRETE" with the three warning texts;
// the carrier's header parameter takes the logos, issuer blocks and title away.
// Its settlement is that of the CT-e's first trip order: the subcontracted
// total less INSS, toll and advance; other discounts are shown, not taken.
TEST_F(CTeNativoTest, FreightLetterWithoutCIOTAndTheCarriersHeaderRework) {
    Viagem();
    CTe({.id = 21541, .situacao = "A"});
    erp.Script(
        "UPDATE KORVA_FIS.CTE SET EMITENTE_ID_ENTIDADE = 21545 WHERE ID_CTE = 21541;"
        "INSERT INTO KORVA_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE) VALUES (5, 21541);"
        "INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE, SEQUENCIAL_NOTA_SAIDA, ID_CTE_VIAGEM, TOTAL_SUBCONTRATACAO, "
        "VALOR_INSS, VALOR_PEDAGIO, SUBCONTRATADO_ADIANTAMENTO, OUTROS_DESCONTOS, VALOR_COMBINADO) "
        "VALUES (21541, 21548, 21600, 900, 50, 30, 200, 15, 950);"
        "INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE, SEQUENCIAL_NOTA_SAIDA, ID_CTE_VIAGEM, TOTAL_SUBCONTRATACAO) "
        "VALUES (21541, 21549, 21600, 5000);"
        "INSERT INTO KORVA_FIS.CTE_VIAGEM_MOTORISTA (ID_CTE_VIAGEM_MOTORISTA, ID_CTE_VIAGEM, NOME, CPF) "
        "VALUES (21547, 21600, 'ANTONIO SEGUNDO', '98765432100');"
        "INSERT INTO KORVA_FIS.CTE_VIAGEM_MOTORISTA (ID_CTE_VIAGEM_MOTORISTA, ID_CTE_VIAGEM, NOME, CPF) "
        "VALUES (21546, 21600, 'ZECA PRIMEIRO', '12345678909')");
    NaViagem([&](TF_eDoc_Nativo& t) {
        t.Q_Viagem->First();
        t.Q_Viagem->Edit();
        t.Q_Viagem->FieldByName("SEL").SetAsInteger(1);
        t.Q_Viagem->Post();
        std::vector<std::string> paginas;
        erp.Ui().OnModal("TF_Preview", [&](vcl::TCustomForm& p) {
            paginas = TextosDoRelatorio(*t.ppCartaFrete);
            erp.Ui().CloseForm(&p);
        });
        erp.Ui().OnModal("TF_ReimpressaoCartaFrete", [&](vcl::TCustomForm& f) {
            ADD_FAILURE() << "a user without the right is not asked";
            erp.Ui().CloseForm(&f);
        });
        // The company logo of the three copies is read at the first print
        // only: the logo changed before the second run does not reach them.
        auto bitmap = [](uint8_t marca) {
            rtl::Bytes bmp(54, marca);
            bmp[0] = 'B';
            bmp[1] = 'M';
            return bmp;
        };
        const rtl::Bytes logo = bitmap(7);
        for (bool retirar : {false, true}) {
            erp.Exec("UPDATE KORVA_FIS.EMPRESA SET LOGOTIPO = :L", {{"L", rtl::Variant(retirar ? bitmap(9) : logo), false}});
            erp.Exec(std::string("UPDATE KORVA_VEN.PARAMETROS SET SEQUENCIAL_TRANSPORTADORA = 21545, "
                                 "RETIRAR_CABECALHO_CARTA_FRETE = ") + (retirar ? "1" : "0"));
            paginas.clear();
            t.imprimeCartaFrete(false);
            ASSERT_EQ(paginas.size(), 1u) << retirar;
            const std::string& p = paginas[0];
            for (const char* texto : {"VALIDO PARA TROCA EM POSTOS DE COMBUSTÍVEIS", "EM ATÉ 10 DIAS DA EMISSÃO",
                                      "NO PAGAMENTO DE ADIANTAMENTO CHECAR NOTA FISCAL,", "PLACA E DADOS DO MOTORISTA",
                                      "NÃO VALE PARA RECEBIMENTO DE FRETE"})
                EXPECT_NE(p.find(texto), std::string::npos) << texto << " " << retirar;
            EXPECT_EQ(p.find("CIOT"), std::string::npos);
            EXPECT_EQ(p.find("CARTA FRETE\n") != std::string::npos, !retirar) << p;
            EXPECT_EQ(p.find("ADIANTAMENTO DE FRETE") != std::string::npos, !retirar) << p;
            EXPECT_EQ(p.find("Inscr. Estadual") != std::string::npos, !retirar) << p;
            for (const char* texto : {"Saldo a Receber:\n620,00\n", "Subcontratação:\n900,00\n", "(-) INSS:\n50,00\n",
                                      "(-) Pedágio:\n30,00\n", "(-) Adiantamento:\n200,00\n",
                                      "Outros Descontos:\n15,00\n", "Valor Combinado:\n950,00\n",
                                      // Series 1 and number 21541 as one number of thirteen digits.
                                      "Carta Frete Nº:\n0000000121541\n"})
                EXPECT_NE(p.find(texto), std::string::npos) << texto << "\n" << p;
            // The trip's first driver.
            EXPECT_NE(p.find("ZECA PRIMEIRO\nCPF Motorista:\n123.456.789-09"), std::string::npos) << p;
            EXPECT_EQ(p.find("ANTONIO SEGUNDO"), std::string::npos);
            // The CT-e's NF-e by the number its key carries.
            const std::string chave = Valor("SELECT CHAVE_ACESSO FROM KORVA_FIS.CTE_DOCUMENTO WHERE ID_CTE = 21541");
            EXPECT_NE(p.find("Notas Fiscais:\n" + chave.substr(25, 9) + "\n"), std::string::npos) << p;
            for (rpt::TppImage* imagem : {t.ppLogoEmpresa, t.ppLogoEmpresa1, t.ppLogoEmpresa2}) {
                EXPECT_EQ(imagem->Tag, 1) << retirar;
                EXPECT_EQ(imagem->Picture.Data, std::vector<uint8_t>(logo.begin(), logo.end())) << retirar;
            }
        }
    });
}

// The letter of a CT-e whose service taker is its recipient: the taker's
// registration and address are the recipient's; the issuer's and the
// taker's postal-code lines end with the number; the subcontractor's town
// with his phone; each of the trip's vehicles with its code, its make (or
// its description cut to 30 characters when it has none), plate and state;
// the CT-e's notes.
TEST_F(CTeNativoTest, FreightLetterNamesTheTakerTheVehiclesThePhoneAndTheNotes) {
    Viagem();
    CTe({.id = 21561, .situacao = "A", .tomador = 3});
    erp.Script(
        "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, CIDADE, UF, FONE) "
        "VALUES (21565, 'CARRETEIRO AUTONOMO', '11144477735', 'REGISTRO', 'SP', '1338210000');"
        "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ENDERECO, NUMERO, CEP, CIDADE, UF) "
        "VALUES (21566, 'FRIGORIFICO MODELO LTDA', 'RODOVIA SP 300', '12', '01001-000', 'SAO PAULO', 'SP');"
        "UPDATE KORVA_FIS.CTE SET EMITENTE_ID_ENTIDADE = 21566, EMITENTE_MUNICIPIO = 'SAO PAULO', EMITENTE_UF = 'SP' "
        "WHERE ID_CTE = 21561;"
        "INSERT INTO KORVA_FRO.MARCA (CODIGO_MARCA, DESCRICAO) VALUES (21570, 'SCANIA');"
        "INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, CODIGO_MARCA, NUMERO_PLACA, UF_PLACA) "
        "VALUES (21571, 'CAVALO MECANICO', 21570, 'CAV1A11', 'SP');"
        "INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, UF_PLACA) "
        "VALUES (21572, 'SEMIRREBOQUE GRANELEIRO TRES EIXOS COM LONA', 'CAR2B22', 'PR');"
        "UPDATE KORVA_FIS.CTE_VIAGEM SET ID_SUBCONTRATADO = 21565, CODIGO_VEICULO = 21571, CODIGO_VEICULO2 = 21572 "
        "WHERE ID_CTE_VIAGEM = 21600;"
        "UPDATE KORVA_FIS.CTE SET OBSERVACOES_GERAIS = 'ENTREGAR NA DOCA 3' WHERE ID_CTE = 21561;"
        "INSERT INTO KORVA_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE) VALUES (6, 21561)");
    NaViagem([&](TF_eDoc_Nativo& t) {
        const std::vector<std::string> paginas = ImprimeCartaFrete(erp, t, 21561).paginas;
        ASSERT_EQ(paginas.size(), 1u);
        const std::string& p = paginas[0];
        for (const char* texto : {"Endereço\nRODOVIA SP 300 - 12\n", "CEP\n01001-000 - SAO PAULO - 12\n",
                                  "Tomador:\nCASA DE CARNES BH\n", "CNPJ Tomador:\n98.765.432/0001-98\n",
                                  "Inscr. Tomador:\n0623079040081\n", "End. Tomador:\nAV AFONSO PENA - 1000\n",
                                  "CEP Tomador:\n30130-001 - BELO HORIZONTE - 1000\n",
                                  "Cidade / Fone:\nREGISTRO - SP\n1338210000\n",
                                  "Veículos:\n21571\nSCANIA\nCAV1A11\nSP\n"
                                  "21572\nSEMIRREBOQUE GRANELEIRO TRES E\nCAR2B22\nPR\n",
                                  "Observações:\nENTREGAR NA DOCA 3\n"})
            EXPECT_NE(p.find(texto), std::string::npos) << texto << "\n" << p;
    });
}

// The issuer's name, address and postal-code line of real length print
// whole in each copy of the letter.
TEST_F(CTeNativoTest, FreightLetterPrintsTheIssuersLinesWhole) {
    Viagem();
    CTe({.id = 21561, .situacao = "A"});
    erp.Script(
        "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ENDERECO, NUMERO, CEP, CIDADE, UF) "
        "VALUES (21566, 'FRIGORIFICO MODELO LTDA', 'AVENIDA DAS INDUSTRIAS', '1500', '83.010-000', "
        "'SAO JOSE DOS PINHAIS', 'PR');"
        "UPDATE KORVA_FIS.CTE SET EMITENTE_ID_ENTIDADE = 21566, EMITENTE_MUNICIPIO = 'SAO JOSE DOS PINHAIS', "
        "EMITENTE_UF = 'PR', EMITENTE_RAZAO_SOCIAL = 'TRANSPORTES RODOVIARIOS DE CARGAS FRIGORIFICADAS DO PARANA' "
        "WHERE ID_CTE = 21561;"
        "INSERT INTO KORVA_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE) VALUES (6, 21561)");
    NaViagem([&](TF_eDoc_Nativo& t) {
        const TCartaImpressa carta = ImprimeCartaFrete(erp, t, 21561);
        ASSERT_EQ(carta.paginas.size(), 1u);
        for (const char* texto : {"AVENIDA DAS INDUSTRIAS - 1500", "83.010-000 - SAO JOSE DOS PINHAIS - 1500",
                                  "TRANSPORTES RODOVIARIOS DE CARGAS FRIGORIFICADAS DO PARANA"})
            EXPECT_NE(carta.paginas[0].find(texto), std::string::npos) << texto << "\n" << carta.paginas[0];
        EXPECT_EQ(carta.cortados, std::vector<std::string>{});
    });
}

// "Preview" of CT-e still in typing: the conference DACTE, a page per CT-e
// counted "1/1", "1/2", ..., with its NF-e keys and its components and
// tariff; a manual CT-e in the manual report after them, counted anew.
TEST_F(CTeNativoTest, ConferenceDacteOfTypedCTeWithTheirDocumentsAndTariff) {
    Viagem();
    for (int id : {21551, 21552, 21553, 21554}) CTe({.id = id});
    erp.Script(
        "INSERT INTO KORVA_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DOCUMENTO_MANUAL) VALUES (21555, 1);"
        "UPDATE KORVA_FIS.CTE SET ID_CATEGORIA_CTE = 21555 WHERE ID_CTE = 21554");
    erp.Exec("INSERT INTO KORVA_FIS.CTE_VEICULO (ID_CTE_VEICULO, ID_CTE, PLACA, TIPO_RODADO, UF, PROPRIETARIO_RNTRC) "
             "VALUES (21551, 21551, 'CAV2155', '02', 'SP', '12345678')");
    NaViagem([&](TF_eDoc_Nativo& t) {
        for (t.Q_Viagem->First(); !t.Q_Viagem->Eof(); t.Q_Viagem->Next()) {
            t.Q_Viagem->Edit();
            t.Q_Viagem->FieldByName("SEL").SetAsInteger(1);
            t.Q_Viagem->Post();
        }
        std::vector<std::pair<std::string, std::vector<std::string>>> previas;
        erp.Ui().OnModal("TF_Preview", [&](vcl::TCustomForm& p) {
            rpt::TppReport* r = t.Q_DacteConferencia->ParamByName("manual").AsInteger() ? t.ppRCT : t.DacteConferencia;
            previas.push_back({r->Name(), TextosDoRelatorio(*r)});
            EXPECT_FALSE(t.btnPreview->Enabled());
            erp.Ui().CloseForm(&p);
        });
        ASSERT_TRUE(erp.Ui().Click(t.btnPreview));
        ASSERT_EQ(previas.size(), 2u);
        EXPECT_EQ(previas[0].first, "DacteConferencia");
        ASSERT_EQ(previas[0].second.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            const std::string& p = previas[0].second[i];
            EXPECT_NE(p.find("Página:\n1/" + std::to_string(i + 1) + "\n"), std::string::npos) << i << "\n" << p;
            EXPECT_NE(p.find(std::to_string(21551 + i)), std::string::npos) << p;
            const std::string chave = Valor("SELECT CHAVE_ACESSO FROM KORVA_FIS.CTE_DOCUMENTO WHERE ID_CTE = " +
                                            std::to_string(21551 + i));
            EXPECT_NE(p.find("NFe  CHAVE: " + chave + " NF " + chave.substr(25, 9)), std::string::npos) << p;
            EXPECT_NE(p.find("FRETE PESO"), std::string::npos) << p;
            // 1500 over 2.52 t.
            EXPECT_NE(p.find("595,24"), std::string::npos) << p;
            EXPECT_NE(p.find("1.500,00"), std::string::npos) << p;
            // Only the first CT-e has a vehicle.
            EXPECT_EQ(p.find("CAV2155  SP  12345678") != std::string::npos, i == 0) << p;
        }
        EXPECT_EQ(previas[1].first, "ppRCT");
        ASSERT_EQ(previas[1].second.size(), 1u);
        EXPECT_NE(previas[1].second[0].find("21554"), std::string::npos);
        EXPECT_NE(previas[1].second[0].find("Página:\n1/1\n"), std::string::npos) << previas[1].second[0];
        EXPECT_TRUE(t.btnPreview->Enabled());
    });
}

// ---- the insurer's endorsement ----------------------------------------------------------------------

TEST(LerRetornoAverbacao, KindsGroupsAndMissingChildren) {
    using namespace U_AverbacaoSeguro;
    const std::string prot = "<PROTOCOLO><DATA>05/03/2026</DATA><HORA>10:11:12</HORA>"
                             "<PROTOCOLONUMERO>P1</PROTOCOLONUMERO></PROTOCOLO>";
    const std::string doc = "<NUMDOC>7</NUMDOC><SERIEDOC>1</SERIEDOC><FILIALDOC>0001</FILIALDOC>"
                            "<CNPJEMISSOR>12345678000190</CNPJEMISSOR>";
    struct Caso {
        std::string resposta;
        TTipoRetorno tipo;
        std::string numero, protocolo, data, codigo;
    } casos[] = {
        {"<Response><AVERBADO>" + doc + prot + "</AVERBADO></Response>", trAverbado, "7", "P1", "05/03/2026", ""},
        {"<Response><TESTE>" + doc + prot + "</TESTE></Response>", trTeste, "7", "P1", "05/03/2026", ""},
        {"<Response><ERRO>" + doc + "<ERRODETALHE><CODIGO>001</CODIGO><DESCCOMPLETA>ja</DESCCOMPLETA>" + prot +
             "</ERRODETALHE></ERRO></Response>",
         trAverbado, "7", "P1", "05/03/2026", "001"},
        {"<Response><ERRO>" + doc + "<ERRODETALHE><CODIGO>002</CODIGO>" + prot + "</ERRODETALHE></ERRO></Response>",
         trErroAverbacao, "7", "", "", "002"},
        // Children missing below the group read as empty.
        {"<Response><AVERBADO><NUMDOC>9</NUMDOC></AVERBADO></Response>", trAverbado, "9", "", "", ""},
    };
    for (const Caso& c : casos) {
        const TXMLAverbacao r = lerRetornoAverbacao(c.resposta);
        EXPECT_EQ(r.tipoRetorno, c.tipo) << c.resposta;
        EXPECT_EQ(r.NumDoc, c.numero) << c.resposta;
        EXPECT_EQ(r.ProtocoloAverbacao, c.protocolo) << c.resposta;
        EXPECT_EQ(r.DataAverbacao, c.data) << c.resposta;
        EXPECT_EQ(r.CodigoErro, c.codigo) << c.resposta;
        EXPECT_EQ(r.XML, c.resposta);
    }
    // Classed as endorsed by its text, but no element is named exactly so;
    // no XML; no group at all.
    for (const char* ruim : {"<Response><averbado><NUMDOC>1</NUMDOC></averbado></Response>", "averbado: sim",
                             "<Response><OUTRO/></Response>"})
        EXPECT_THROW(lerRetornoAverbacao(ruim), rtl::Exception) << ruim;
}

class AverbacaoTest : public CTeNativoTest {
protected:
    void SetUp() override {
        CTeNativoTest::SetUp();
        Seguradora().Modo(false, false);
        Seguradora().ClearSwitches();
        erp.Exec("INSERT INTO KORVA_FIS.SEGURADORA (ID_SEGURADORA, UTILIZA_WEB_SERVICE, CODIGO_ATM, USUARIO_WEB_SERVICE, "
                 "SENHA_WEB_SERVICE, BO_ENVIAR_AVERBACAO_PENDENTE, NUMERO_DIA_ENVIO) "
                 "VALUES (21530, 1, 'ATM77', 'frigo', 'segredo-atm', 1, 5)");
        erp.Exec("INSERT INTO KORVA_FIS.SEGURADORA (ID_SEGURADORA, UTILIZA_WEB_SERVICE) VALUES (21531, 0)");
    }
    void Seguro(int id_cte, int seguradora, int responsavel = 4) {
        erp.Exec("INSERT INTO KORVA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, ID_SEGURADORA, "
                 "NOME_SEGURADORA, NUMERO_APOLICE) VALUES (" + std::to_string(id_cte) + ", " + std::to_string(id_cte) +
                 ", " + std::to_string(responsavel) + ", " + std::to_string(seguradora) + ", 'SEGURADORA X', 'AP1')");
    }
    std::string Seg(int id, const std::string& coluna) {
        return Valor("SELECT " + coluna + " FROM KORVA_FIS.CTE_SEGURO WHERE ID_CTE = " + std::to_string(id));
    }
    // An MDF-e carrying the CT-e, with its insurance row.
    void Manifesto(int id_cte) {
        const std::string id = std::to_string(id_cte);
        erp.Exec("INSERT INTO KORVA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_CTE) VALUES (" + id + ", " + id +
                 ", " + id + ")");
        erp.Exec("INSERT INTO KORVA_FIS.MDFE_SEGURO (ID_MDFE_SEGURO, ID_MDFE, RESPONSAVEL_SEGURO) VALUES (" + id + ", " +
                 id + ", 4)");
    }
    std::string AverbacoesManifesto(int id_cte) {
        return Valor("SELECT COUNT(*) FROM KORVA_FIS.MDFE_SEGURO_AVERBACAO WHERE ID_MDFE_SEGURO = " +
                     std::to_string(id_cte));
    }
};

TEST_F(AverbacaoTest, SentCTeIsEndorsedOnceThenItsCancellationTakesTheProtocolOffTheManifest) {
    Viagem();
    const std::string chave = CTe({.id = 21531});
    CTe({.id = 21532});  // an insurer without the web service: nothing
    CTe({.id = 21533});  // no insurance row of the issuer: nothing
    Seguro(21531, 21530);
    Seguro(21532, 21531);
    Seguro(21533, 21530, 0);
    Manifesto(21531);
    erp.Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO (ID_CTE, SEQUENCIAL_NOTA_SAIDA, ID_CTE_VIAGEM) VALUES (21531, 21001, 21600)");
    erp.Exec("INSERT INTO KORVA_FIS.CTE_VIAGEM_PEDIDO_SEGURO (ID_CTE_VIAGEM_PEDIDO_SEGURO, ID_CTE, SEQUENCIAL_NOTA_SAIDA, "
             "ID_SEGURADORA) VALUES (21531, 21531, 21001, 21530)");
    const size_t antes = Seguradora().Requisicoes().size();
    NaViagem([&](TF_eDoc_Nativo& t) {
        EXPECT_EQ(t.btnAverbarSeguro->Caption(), "Averbar Seguro");
        erp.Ui().Click(t.btnEnvia);
        const std::string log = Log(t);
        const std::string protocolo = Seg(21531, "NUMERO_AVERBACAO");
        ASSERT_FALSE(protocolo.empty()) << log;
        EXPECT_NE(log.find("Averbação Seguro. CTe 21531 Averbado com Sucesso! Protocolo Averbação: " + protocolo),
                  std::string::npos) << log;
        EXPECT_EQ(log.find("CTe 21532 Averbado"), std::string::npos);
        EXPECT_EQ(log.find("CTe 21533 Averbado"), std::string::npos);
        EXPECT_EQ(Seguradora().Requisicoes().size(), antes + 1);
        // The password travels in the call only.
        EXPECT_NE(Seguradora().Requisicoes().back().find("segredo-atm"), std::string::npos);
        EXPECT_EQ(log.find("segredo-atm"), std::string::npos);
        EXPECT_EQ(Seg(21531, "SITUACAO_AVERBACAO"), "A");
        EXPECT_EQ(Seg(21531, "ORIGEM_AVERBACAO"), "A");
        EXPECT_NE(Seg(21531, "XML_RETORNO_AVERBACAO").find("<AVERBADO>"), std::string::npos);
        EXPECT_EQ(Seg(21531, "USUARIO_AVERBACAO"), Valor("SELECT TRIM(USER) FROM DUAL"));
        EXPECT_EQ(Seg(21531, "TRUNC(DATA_AVERBACAO) - TRUNC(SYSDATE)"), "0");
        EXPECT_EQ(Valor("SELECT NUMERO_AVERBACAO FROM KORVA_FIS.CTE_VIAGEM_PEDIDO_SEGURO WHERE ID_CTE = 21531"), protocolo);
        EXPECT_EQ(AverbacoesManifesto(21531), "1");
        EXPECT_EQ(Seg(21532, "SITUACAO_AVERBACAO"), "");
        // the manifest carrying the CT-e lists the protocol in its insurance
        TMDFe mdfe;
        mdfe.id_mdfe = 21531;
        mdfe.MDFe = std::make_shared<rtl::TStringList>();
        t.EscreveGruposSeguroMDFe(mdfe);
        const rtl::TStringList& seg = *mdfe.MDFe;
        const int n = seg.IndexOf("NAVER_159=" + protocolo);
        ASSERT_GT(n, 0) << seg.Text();
        EXPECT_EQ(seg[n - 1], "INCLUIRNAVER");
        EXPECT_EQ(seg[n + 1], "SALVARNAVER");

        // Again by the button: the insurer answers "001" with the first
        // protocol, which counts as endorsed; the manifest lists it once.
        MarcaNaViagem(t, 21531, 1);
        erp.Ui().Click(t.btnAverbarSeguro);
        const std::string outra = Log(t);
        EXPECT_NE(outra.find("Iniciando processo de Averbação Seguro CTe..."), std::string::npos) << outra;
        EXPECT_NE(outra.find("Averbação Seguro. CTe 21531 Averbado com Sucesso! Protocolo Averbação: " + protocolo),
                  std::string::npos) << outra;
        EXPECT_NE(Seg(21531, "XML_RETORNO_AVERBACAO").find("<CODIGO>001</CODIGO>"), std::string::npos);
        EXPECT_EQ(AverbacoesManifesto(21531), "1");
        EXPECT_EQ(Seg(21531, "SITUACAO_AVERBACAO"), "A");

        // Cancelled: the refused cancellation leaves it pending ...
        t.gravarCTeCancelado(21531, "<nada/>", rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", rtl::Now()), "");
        MarcaNaViagem(t, 21531, 1);
        erp.Ui().Click(t.btnAverbarSeguro);
        EXPECT_NE(Log(t).find("Averbação Seguro. CTe 21531. Erro: 002 | XML do CT-e invalido ou ilegivel"),
                  std::string::npos) << Log(t);
        EXPECT_EQ(Seg(21531, "SITUACAO_AVERBACAO"), "P");
        // ... and it is sent again with an empty selection while the insurer allows it.
        t.gravarCTeCancelado(21531, "<procEventoCTe><eventoCTe><infEvento><chCTe>" + chave +
                                        "</chCTe><tpEvento>110111</tpEvento></infEvento></eventoCTe></procEventoCTe>",
                             rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", rtl::Now()), "");
        for (int id : {21531, 21532, 21533}) MarcaNaViagem(t, id, 0);
        erp.Ui().Click(t.btnAverbarSeguro);
        EXPECT_NE(Log(t).find("Averbação Seguro. CTe 21531 Cancelamento Averbação com Sucesso! Protocolo Averbação: " +
                              protocolo),
                  std::string::npos) << Log(t);
        EXPECT_EQ(Seg(21531, "SITUACAO_AVERBACAO"), "C");
        EXPECT_NE(Seg(21531, "XML_RETORNO_CANCELAMENTO").find("<AVERBADO>"), std::string::npos);
        EXPECT_EQ(Seg(21531, "USUARIO_CANCELAMENTO"), Valor("SELECT TRIM(USER) FROM DUAL"));
        EXPECT_EQ(AverbacoesManifesto(21531), "0");
        // A cancelled endorsement is not sent again.
        const size_t feitas = Seguradora().Requisicoes().size();
        MarcaNaViagem(t, 21531, 1);
        erp.Ui().Click(t.btnAverbarSeguro);
        EXPECT_EQ(Seguradora().Requisicoes().size(), feitas);
    });
}

// A refused cancellation is retried by the first pending row whose insurer
// allows it, with that insurer's day window, though a lower row's insurer
// (the one the endorsement went through) refuses re-sending.
TEST_F(AverbacaoTest, APendingCancellationIsRetriedThroughTheFirstRowWhoseInsurerAllowsIt) {
    Viagem();
    CTe({.id = 21551});
    erp.Exec("INSERT INTO KORVA_FIS.SEGURADORA (ID_SEGURADORA, UTILIZA_WEB_SERVICE, CODIGO_ATM, USUARIO_WEB_SERVICE, "
             "SENHA_WEB_SERVICE, BO_ENVIAR_AVERBACAO_PENDENTE, NUMERO_DIA_ENVIO) "
             "VALUES (21532, 1, 'ATM77', 'frigo', 'segredo-atm', 0, NULL)");
    Seguro(21551, 21532);
    erp.Exec("INSERT INTO KORVA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, ID_SEGURADORA, "
             "NOME_SEGURADORA, NUMERO_APOLICE) VALUES (21552, 21551, 4, 21530, 'SEGURADORA Y', 'AP2')");
    NaViagem([&](TF_eDoc_Nativo& t) {
        erp.Ui().Click(t.btnEnvia);
        ASSERT_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIS.CTE_SEGURO WHERE ID_CTE = 21551 AND SITUACAO_AVERBACAO = 'A' "
                        "AND XML_RETORNO_AVERBACAO IS NOT NULL"),
                  "2")
            << Log(t);
        t.gravarCTeCancelado(21551, "<nada/>", rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", rtl::Now()), "");
        MarcaNaViagem(t, 21551, 1);
        erp.Ui().Click(t.btnAverbarSeguro);
        ASSERT_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIS.CTE_SEGURO WHERE ID_CTE = 21551 AND SITUACAO_AVERBACAO = 'P'"),
                  "2")
            << Log(t);
        db::TQuery& pendentes = *t.selecionarCTeAverbacaoPendente();
        std::vector<int> ids;
        for (pendentes.First(); !pendentes.Eof(); pendentes.Next()) ids.push_back(pendentes.FieldByName("ID_CTE").AsInteger());
        EXPECT_EQ(ids, std::vector<int>{21551});
    });
}

TEST_F(AverbacaoTest, AFailingCancellationBeforeItsLoopStillReleasesTheDialogAndEndorses) {
    Viagem();
    CTe({.id = 21545});
    Seguro(21545, 21530);
    NaViagem([&](TF_eDoc_Nativo& t) {
        erp.Ui().Click(t.btnEnvia);
        ASSERT_EQ(Seg(21545, "SITUACAO_AVERBACAO"), "A") << Log(t);
        const size_t antes = Seguradora().Requisicoes().size();
        // The company's sales parameters cannot be read again.
        t.Q_ParametrosVendas->SQL().SetText(
            "SELECT * FROM KORVA_VEN.PARAMETROS_SUMIDOS WHERE CODIGO_EMPRESA = :codigo_empresa");
        MarcaNaViagem(t, 21545, 1);
        erp.Ui().AnswerTo("Deseja realmente Cancelar esta(s) CTe(s)?", vcl::mrYes);
        ASSERT_TRUE(erp.Ui().Click(t.btnCancela));
        EXPECT_EQ(Seguradora().Requisicoes().size(), antes + 1) << "the selection endorsed all the same\n" << Log(t);
        EXPECT_EQ(F_eDocNFeCancelamento, nullptr);
        const std::string log = Log(t);
        EXPECT_NE(log.find("ORA-00942"), std::string::npos) << log;
        EXPECT_LT(log.rfind("Averbado com Sucesso"), log.find("ORA-00942")) << "endorsed, then the failure shown\n" << log;
        EXPECT_EQ(Cte(21545, "SITUACAO"), "A");
        EXPECT_TRUE(t.btnCancela->Enabled());
    });
}

TEST_F(AverbacaoTest, AFaultIsLoggedAndReticksThenTestModeWithoutDateTakesTheServersDate) {
    Viagem();
    CTe({.id = 21541});
    Seguro(21541, 21530);
    NaViagem([&](TF_eDoc_Nativo& t) {
        // A SOAP fault: raised, logged red, the selection ticked again, nothing written.
        Seguradora().AddSwitch({.Method = "POST", .Path = "/index.soap", .Status = 500, .Times = 1,
                                .Message = "Servico indisponivel"});
        erp.Ui().Click(t.btnEnvia);
        EXPECT_NE(Log(t).find("Servico indisponivel"), std::string::npos) << Log(t);
        EXPECT_EQ(Seg(21541, "SITUACAO_AVERBACAO"), "");
        t.Q_Viagem->Locate("ID_CTE", rtl::Variant(21541));
        EXPECT_EQ(t.Q_Viagem->FieldByName("SEL").AsInteger(), 1);

        // Test mode without date: green, endorsed, the server's date.
        Seguradora().Modo(true, true);
        MarcaNaViagem(t, 21541, 1);
        erp.Ui().Click(t.btnAverbarSeguro);
        EXPECT_NE(Log(t).find("Averbação Seguro. CTe 21541 Averbado com Sucesso! Protocolo Averbação: "),
                  std::string::npos) << Log(t);
        EXPECT_EQ(Seg(21541, "SITUACAO_AVERBACAO"), "A");
        EXPECT_EQ(Seg(21541, "CASE WHEN ABS(DATA_AVERBACAO - SYSDATE) * 86400 < 120 THEN 1 ELSE 0 END"), "1");
    });
}

// ---- the checks before sending and the grid ticks ---------------------------------------

TEST(ValidacaoCTe, StateCodesAlignedOnTheRunOfStates) {
    for (const char* uf : {"SP", "MG", "RJ", "RS", "SC", "PR", "ES", "DF", "MT", "MS", "GO", "TO", "BA", "SE",
                           "AL", "PB", "PE", "MA", "RN", "CE", "PI", "PA", "AM", "AP", "FN", "AC", "RR", "RO"})
        EXPECT_TRUE(TF_eDoc_Base::ufValida(uf)) << uf;
    const std::pair<const char*, bool> casos[] = {{"sp", true},  {"XX", false},   {"", true},     {"S", true},
                                                  {"SPMG", true}, {"S P", false}, {"PM", false}, {"SP ", false}};
    for (const auto& [uf, valida] : casos) EXPECT_EQ(TF_eDoc_Base::ufValida(uf), valida) << "'" << uf << "'";
}

TEST_F(CTeNativoTest, ChecksReportEveryErrorAfterOneEmptyRedLine) {
    using Linhas = std::vector<std::pair<std::string, bool>>;
    CTe({.id = 21701, .versao = "2.00"});
    CTe({.id = 21702, .versao = "2.00"});
    CTe({.id = 21703, .versao = "2.00", .veiculos = 0});
    erp.Exec("UPDATE KORVA_FIS.CTE_VEICULO SET CAPACIDADE_KG = 123456 WHERE ID_CTE = 21701");
    // Seven digits, a wrong plate state and the normal ICMS without its base.
    erp.Exec("UPDATE KORVA_FIS.CTE_VEICULO SET CAPACIDADE_KG = 1234567, UF = 'XX' WHERE ID_CTE = 21702");
    erp.Exec("UPDATE KORVA_FIS.CTE SET BASE_ICMS = NULL WHERE ID_CTE = 21702");
    const struct Caso {
        int id;
        bool valido;
        Linhas log;
    } casos[] = {
        {21701, true, {}},
        {21702, false,
         {{"", true},
          {"ERRO TAG CTe 21702.O campo Capacidade (KG) do Veículo ABC1D21 ultrapassou 6 caracteres.", true},
          {"ERRO TAG CTe 21702.O campo UF Placa do Veículo ABC1D21 está incorreto.", true},
          {"ERRO TAG CTe 21702.O campo Base de Cálculo ICMS deverá ser preenchido.", true}}},
        {21703, true, {{"ERRO CTE: 21703. É necessário informar um veículo.", false}}},
    };
    for (const Caso& c : casos) {
        f->RichProgresso->Lines.Clear();
        EXPECT_EQ(f->validarTagsCTe(std::to_string(c.id), c.id), c.valido) << c.id;
        EXPECT_EQ(LinhasLog(*f), c.log) << c.id;
    }
}

// The layout takes the relieved ICMS and its benefit code together or not
// at all: one of them alone would make a CT-e the service refuses.
TEST_F(CTeNativoTest, TheReliefAndItsBenefitCodeGoTogether) {
    CTe({.id = 21712});
    const struct Caso {
        const char* cst;
        const char* valor;
        const char* codigo;
        std::vector<std::string> esperadas;  // the relief's lines written with a value
    } casos[] = {
        {"20", "5", "'SP810001'", {"VICMSDESON_522=5.00", "CBENEF_523=SP810001"}},
        {"20", "5", "NULL", {}},
        {"20", "NULL", "'SP810001'", {}},
        {"41", "7", "'SP810002'", {"VICMSDESON_524=7.00", "CBENEF_525=SP810002"}},
        {"41", "7", "NULL", {}},
    };
    for (const Caso& c : casos) {
        erp.Exec(std::string("UPDATE KORVA_FIS.CTE SET SITUACAO_TRIBUTARIA_ICMS = '") + c.cst +
                 "', BASE_ICMS = 1000, ALIQUOTA_ICMS = 12, REDUCAO_BASE_ICMS = 10, VALOR_DESONERACAO_ICMS = " +
                 c.valor + ", CODIGO_BENEFICIO_ICMS = " + c.codigo + " WHERE ID_CTE = 21712");
        std::vector<std::string> escritas;
        for (const std::string& linha : TX2(21712))
            if ((linha.rfind("VICMSDESON_", 0) == 0 || linha.rfind("CBENEF_", 0) == 0) && linha.back() != '=')
                escritas.push_back(linha);
        EXPECT_EQ(escritas, c.esperadas) << c.cst << " " << c.valor << " " << c.codigo;
    }
}

// A CST 90 CT-e without a base reduction (stored as 0) leaves the optional
// reduction out: the layout has no zero for it, so "0.00" would make a
// CT-e that can never be signed. A real reduction still goes out.
TEST_F(CTeNativoTest, ACst90WithoutReductionLeavesTheReductionOut) {
    CTe({.id = 21713});
    // start state (the issuer's is SP), stored reduction, ICMS group, the
    // reduction's line written with a value (none: empty)
    const std::array<std::array<std::string, 4>, 4> casos{{
        {"SP", "0", "<ICMS90>", ""},
        {"MG", "0", "<ICMSOutraUF>", ""},
        {"SP", "10", "<ICMS90>", "PREDBC_625=10.00"},
        {"MG", "10", "<ICMSOutraUF>", "PREDBCOUTRAUF_631=10.00"},
    }};
    for (const auto& [ufInicio, reducao, grupo, linhaEsperada] : casos) {
        const std::vector<std::string> esperadas =
            linhaEsperada.empty() ? std::vector<std::string>{} : std::vector<std::string>{linhaEsperada};
        erp.Exec(std::string("UPDATE KORVA_FIS.CTE SET SITUACAO_TRIBUTARIA_ICMS = '90', BASE_ICMS = 1500, "
                             "ALIQUOTA_ICMS = 12, VALOR_ICMS = 180, REDUCAO_BASE_ICMS = ") +
                 reducao + ", UF_INICIO = '" + ufInicio + "' WHERE ID_CTE = 21713");
        TCTe cte;
        cte.id_cte = 21713;
        f->montarTX2CTe(cte);
        std::vector<std::string> escritas;
        for (const std::string& linha : Linhas(*cte.CTe))
            if (linha.rfind("PREDBC", 0) == 0 && linha.back() != '=') escritas.push_back(linha);
        EXPECT_EQ(escritas, esperadas) << ufInicio << " " << reducao;
        try {
            const std::string xml = f->spdCTe->AssinarCT(f->spdCTe->GerarXMLporTX2("Formato=tx2\n" + cte.CTe->Text()));
            EXPECT_NE(xml.find(grupo), std::string::npos) << xml;
            EXPECT_EQ(xml.find("<pRedBC") != std::string::npos, !esperadas.empty()) << xml;
        } catch (const std::exception& e) {
            ADD_FAILURE() << ufInicio << " " << reducao << ": " << e.what();
        }
    }
}

TEST_F(CTeNativoTest, ChecksOfTheReducedAndRetainedICMS) {
    CTe({.id = 21711, .versao = "2.00"});
    const struct Caso {
        const char* cst;
        const char* base;
        const char* aliquota;
        std::vector<std::string> erros;
    } casos[] = {
        // No reduction counts as an empty one.
        {"20", "1500", "12", {".O campo Alíquota Redução ICMS deverá ser preenchido."}},
        {"60", "NULL", "NULL",
         {".O campo Base de Cálculo ICMS deverá ser preenchido.",
          ".O campo Alíquota ICMS deverá ser preenchido."}},
        {"60", "1500", "12", {}},
    };
    for (const Caso& c : casos) {
        erp.Exec(std::string("UPDATE KORVA_FIS.CTE SET SITUACAO_TRIBUTARIA_ICMS = '") + c.cst + "', BASE_ICMS = " +
                 c.base + ", ALIQUOTA_ICMS = " + c.aliquota + " WHERE ID_CTE = 21711");
        f->RichProgresso->Lines.Clear();
        std::vector<std::string> erros;
        const bool valido = f->validarTagsCTe("21711", 21711);
        for (const auto& [texto, vermelha] : LinhasLog(*f))
            if (!texto.empty()) erros.push_back(texto.substr(std::string("ERRO TAG CTe 21711").size()));
        EXPECT_EQ(valido, c.erros.empty()) << c.cst;
        EXPECT_EQ(erros, c.erros) << c.cst << " " << Log(*f);
    }
}

TEST_F(CTeNativoTest, ACTeFailingTheChecksIsNotSent) {
    Viagem();
    CTe({.id = 21721});
    CTe({.id = 21722});
    erp.Exec("UPDATE KORVA_FIS.CTE SET ALIQUOTA_ICMS = NULL WHERE ID_CTE = 21722");
    NaViagem([&](TF_eDoc_Nativo& t) {
        erp.Ui().Click(t.btnEnvia);
        const std::string log = Log(t);
        EXPECT_NE(log.find("CTe 21721 enviado a SEFAZ."), std::string::npos) << log;
        EXPECT_NE(log.find(".O campo Alíquota ICMS deverá ser preenchido."), std::string::npos) << log;
        EXPECT_EQ(log.find("CTe 21722 enviado a SEFAZ."), std::string::npos) << log;
    });
    EXPECT_EQ(Cte(21721, "SITUACAO"), "A");
    EXPECT_EQ(Cte(21722, "SITUACAO"), "D");
    EXPECT_EQ(Cte(21722, "ARQUIVO_TX2"), "");
}

TEST_F(CTeNativoTest, TicksSetTheButtonsByTheKindOfTheLastSelected) {
    Viagem();
    CTe({.id = 21731});
    erp.Exec("INSERT INTO KORVA_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DESCRICAO, DOCUMENTO_EMITIDO_FORA_SISTEMA) "
             "VALUES (21731, 'EMITIDO FORA', 1)");
    const struct Caso {
        const char* especie;
        bool fora, marcado;
        bool envia, imprime, cancela, termoVisivel;
    } casos[] = {
        {"CTe", false, true, true, true, true, true},    {"CT", false, true, false, true, false, false},
        {"MDF", false, true, false, false, false, true}, {"CTe", false, false, false, false, false, true},
        {"CT", true, true, false, true, true, false},
    };
    for (const Caso& c : casos) {
        erp.Exec(std::string("UPDATE KORVA_FIS.CTE SET ESPECIE = '") + c.especie + "', ID_CATEGORIA_CTE = " +
                 (c.fora ? "21731" : "NULL") + " WHERE ID_CTE = 21731");
        NaViagem([&](TF_eDoc_Nativo& t) {
            vcl::TcxGridDBTableView* v = t.cxGridDBTViagem;
            // Rows come ticked: a click unticks, a second ticks again.
            ASSERT_TRUE(erp.Ui().ClickGridCell(v, 0, v->GetColumnByFieldName("SEL")));
            if (c.marcado) {
                ASSERT_TRUE(erp.Ui().ClickGridCell(v, 0, v->GetColumnByFieldName("SEL")));
            }
            EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1 AND NUMERO = 21731"),
                      c.marcado ? "1" : "0");
            const std::string caso = std::string(c.especie) + (c.fora ? " fora" : "") + (c.marcado ? "" : " nenhum");
            EXPECT_EQ(t.btnEnvia->Enabled(), c.envia) << caso;
            EXPECT_EQ(t.btnResolve->Enabled(), c.envia) << caso;
            EXPECT_EQ(t.btnImprime->Enabled(), c.imprime) << caso;
            EXPECT_EQ(t.btnPreview->Enabled(), c.imprime) << caso;
            EXPECT_EQ(t.btnCancela->Enabled(), c.cancela) << caso;
            // The trip tab keeps the term hidden; a paper CT hides it in any case.
            EXPECT_TRUE(c.termoVisivel || !t.btnTermoCompromisso->Visible()) << caso;
        });
    }
}

TEST_F(CTeManagerTest, StoppedServiceByCodeAndWord) {
    const struct Caso {
        const char* resposta;
        bool paralisado;
        const char* log;
    } casos[] = {
        {"108|Servico Paralisado Momentaneamente", true, "SEFAZ: Serviço paralizado Momentaneamente"},
        {"108|servico paralisado", true, "SEFAZ: Serviço paralizado Momentaneamente"},
        {"108|Servico em manutencao", false, ""},
        {"109|Servico PARALISADO sem previsao", true, "SEFAZ: Serviço paralizado sem Previsão"},
        {"108 109 paralisado", true, "SEFAZ: Serviço paralizado Momentaneamente"},
        {"100|Autorizado o uso", false, ""},
    };
    for (const Caso& c : casos) {
        manager->RichProgresso->Lines.Clear();
        EXPECT_EQ(manager->verificarServicoParalisado(c.resposta), c.paralisado) << c.resposta;
        const auto linhas = LinhasLog(*manager);
        const std::vector<std::pair<std::string, bool>> esperado =
            *c.log ? std::vector<std::pair<std::string, bool>>{{c.log, true}} : std::vector<std::pair<std::string, bool>>{};
        EXPECT_EQ(linhas, esperado) << c.resposta;
    }
}

TEST_F(CTeManagerTest, TheServersBatchLeavesOutACTeFailingTheChecks) {
    fiscaltest::ServidorManager servidor;
    NoServidorManager(servidor);
    CTe({.id = 21741});
    CTe({.id = 21742});
    erp.Exec("UPDATE KORVA_FIS.CTE SET VALOR_ICMS = NULL WHERE ID_CTE = 21742");
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET VERSAO_CTE_MODAL = '3.00' WHERE CODIGO_EMPRESA = 1");
    NaAbaCTe(21741);
    for (double id : {21741.0, 21742.0}) U_KORVA::InsereClausulaIn(1, id);
    manager->Q_CTeSelecionado->Close();
    manager->Q_CTeSelecionado->Open();
    // The numbering setting is asked of the server of the previous request, as on a shown screen.
    manager->Get("/ManagerAPIWeb/cte/consulta?Campos=chave&Visao=TspdCTe&Filtro=lote=0");
    U_KORVA::TRetornoManager retorno;
    try {
        manager->enviarLoteCTe(*manager->Q_CTeSelecionado, retorno);
    } catch (const std::exception&) {
        // What the server answers for the batch is not this test's concern.
    }
    const std::string log = manager->RichProgresso->Lines.Text();
    EXPECT_NE(log.find("CTe 21741 adicionado ao lote."), std::string::npos) << log;
    EXPECT_NE(log.find("ERRO TAG CTe 21742.O campo Valor Imposto ICMS deverá ser preenchido."), std::string::npos)
        << log;
    EXPECT_EQ(log.find("CTe 21742 adicionado ao lote."), std::string::npos) << log;
    EXPECT_EQ(Cte(21742, "SITUACAO"), "D");
    EXPECT_EQ(Cte(21742, "ARQUIVO_TX2"), "");
    servidor.TearDown();
}

// The batch's answer brings the authorised XML, stored as it came though
// its remarks say "exception"; only the server's error answer to an XML
// fetch is stored as two blanks.
TEST_F(CTeManagerTest, TheAuthorisedXmlIsStoredWhateverItsTextsSay) {
    fiscaltest::ServidorManager servidor;
    NoServidorManager(servidor);
    CTe({.id = 21751});
    erp.Exec("UPDATE KORVA_FIS.CTE SET OBSERVACOES_GERAIS = 'Entrega Exceptional Cargo' WHERE ID_CTE = 21751");
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET VERSAO_CTE_MODAL = '3.00' WHERE CODIGO_EMPRESA = 1");
    NaAbaCTe(21751);
    manager->TabSheetCTe->SetTabVisible(true);
    manager->PageControl1->SetActivePage(manager->TabSheetCTe);
    U_KORVA::InsereClausulaIn(1, 21751.0);
    manager->Q_CTeSelecionado->Close();
    manager->Q_CTeSelecionado->Open();
    // The numbering setting is asked of the server of the previous request, as on a shown screen.
    manager->Get("/ManagerAPIWeb/cte/consulta?Campos=chave&Visao=TspdCTe&Filtro=lote=0");
    U_KORVA::TRetornoManager retorno;
    manager->enviarLoteCTe(*manager->Q_CTeSelecionado, retorno);
    const std::string log = manager->RichProgresso->Lines.Text();
    EXPECT_EQ(Cte(21751, "SITUACAO"), "A") << log;
    EXPECT_NE(Cte(21751, "ARQUIVO_CTE").find("<xObs>Entrega Exceptional Cargo</xObs>"), std::string::npos) << log;

    // Fetched from the server, the same authorised XML is no exception answer either.
    erp.Exec("UPDATE KORVA_FIS.CTE SET ARQUIVO_CTE = NULL WHERE ID_CTE = 21751");
    U_KORVA::TRetornoManager buscado;
    buscado.id_documento = 21751;
    buscado.chaveAcesso = Cte(21751, "CHAVE_ACESSO");
    manager->gravarXmlCTe(buscado);
    EXPECT_NE(Cte(21751, "ARQUIVO_CTE").find("<xObs>Entrega Exceptional Cargo</xObs>"), std::string::npos);

    // A key the server does not hold: its error answer to the fetch.
    CTe({.id = 21752});
    U_KORVA::TRetornoManager semXml;
    semXml.id_documento = 21752;
    semXml.chaveAcesso = std::string(44, '9');
    manager->gravarXmlCTe(semXml);
    EXPECT_EQ(Cte(21752, "ARQUIVO_CTE"), "  ");
    servidor.TearDown();
}

// "Exporta XML" of three authorised CT-e of a trip, the second with the
// remark "Entrega Exceptional Cargo", on both screens: each file is its
// document as authorised, and the export ends in success.
TEST_F(CTeManagerTest, ACTeWhoseOwnTextsSayExceptionIsExportedOnBothScreens) {
    Viagem();
    for (int id : {21761, 21762, 21763, 21764, 21765, 21766}) CTe({.id = id});
    for (int id : {21762, 21765})
        erp.Exec("UPDATE KORVA_FIS.CTE SET OBSERVACOES_GERAIS = 'Entrega Exceptional Cargo' WHERE ID_CTE = " +
                 std::to_string(id));
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET VERSAO_CTE_MODAL = '4.00' WHERE CODIGO_EMPRESA = 1");
    const auto marca = [](TF_eDoc_Base& t, const std::vector<int>& ids) {
        for (t.Q_Viagem->First(); !t.Q_Viagem->Eof(); t.Q_Viagem->Next()) {
            const int id = int(t.Q_Viagem->FieldByName("ID_CTE").AsInteger());
            MarcaNaViagem(t, id, std::find(ids.begin(), ids.end(), id) != ids.end() ? 1 : 0);
        }
    };
    const auto documento = [&](int id) {
        EXPECT_EQ(Cte(id, "SITUACAO"), "A") << id;
        return TDocumentoExportado{Cte(id, "CHAVE_ACESSO"), Cte(id, "ARQUIVO_CTE")};
    };
    const std::string texto = "<xObs>Entrega Exceptional Cargo</xObs>";
    NaViagem([&](TF_eDoc_Nativo& t) { EnviaEExporta(t, {21761, 21762, 21763}, marca, documento, texto); });

    fiscaltest::ServidorManager servidor;
    NoServidorManager(servidor);
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc>("TF_eDoc", [&](TF_eDoc& t) {
        mostrou = true;
        EnviaEExporta(t, {21764, 21765, 21766}, marca, documento, texto);
        erp.Ui().CloseForm(&t);
    });
    manager->gerenciarViagem();
    EXPECT_TRUE(mostrou);
    servidor.TearDown();
}

// Layout 4.00 sends the ticked CT-e one at a time in grid order, on both
// screens: two of the same number in two series are two CT-e, each sent
// and authorised under its own key.
TEST_F(CTeManagerTest, OneByOneTheSameNumberInTwoSeriesSendsEachCTeOnce) {
    auto autorizadas = [&](const std::vector<std::pair<int, std::string>>& ctes, const std::string& log) {
        for (const auto& [id, chave] : ctes) {
            SCOPED_TRACE(id);
            EXPECT_EQ(Cte(id, "SITUACAO"), "A") << log;
            EXPECT_FALSE(Cte(id, "NUMERO_PROTOCOLO").empty());
            EXPECT_NE(Cte(id, "ARQUIVO_CTE").find(chave), std::string::npos);
        }
        EXPECT_NE(Cte(ctes[0].first, "NUMERO_PROTOCOLO"), Cte(ctes[1].first, "NUMERO_PROTOCOLO"));
    };

    // The native manager's trip grid.
    Viagem();
    const std::vector<std::pair<int, std::string>> naViagem = {
        {21771, CTe({.id = 21771, .numero = 21770, .serie = 1})},
        {21772, CTe({.id = 21772, .numero = 21770, .serie = 2})}};
    NaViagem([&](TF_eDoc_Nativo& t) {
        for (const auto& c : naViagem) MarcaNaViagem(t, c.first, 1);
        ASSERT_TRUE(erp.Ui().Click(t.btnEnvia));
        autorizadas(naViagem, Log(t));
    });

    // The manager-server screen's CT-e tab.
    fiscaltest::ServidorManager servidor;
    NoServidorManager(servidor);
    const std::vector<std::pair<int, std::string>> naAba = {
        {21773, CTe({.id = 21773, .viagem = 0, .numero = 21773, .serie = 1})},
        {21774, CTe({.id = 21774, .viagem = 0, .numero = 21773, .serie = 2})}};
    erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET VERSAO_CTE_MODAL = '4.00' WHERE CODIGO_EMPRESA = 1");
    U_KORVA::InsereClausulaIn(15, 21773.0);
    NaAbaCTe(21774);
    manager->TabSheetCTe->SetTabVisible(true);
    manager->PageControl1->SetActivePage(manager->TabSheetCTe);
    for (const auto& c : naAba) {
        ASSERT_TRUE(manager->Q_Cte->Locate("ID_CTE", rtl::Variant(double(c.first))));
        manager->Q_Cte->Edit();
        manager->Q_Cte->FieldByName("SEL").SetAsInteger(1);
        manager->Q_Cte->Post();
    }
    db::TQuery* selecao = manager->selecionarCTe();
    ASSERT_EQ(selecao->RecordCount(), 2);
    // The numbering setting is asked of the server of the previous request, as on a shown screen.
    manager->Get("/ManagerAPIWeb/cte/consulta?Campos=chave&Visao=TspdCTe&Filtro=lote=0");
    U_KORVA::TRetornoManager retorno;
    manager->enviarLoteCTe(*selecao, retorno);
    autorizadas(naAba, manager->RichProgresso->Lines.Text());
    servidor.TearDown();
}

TEST_F(CTeManagerTest, AccessKeyLabelsPopTheCopyMenu) {
    for (vcl::TDBText* rotulo : {manager->DBText4, manager->DBText18}) {
        manager->ppChaveAcesso->PopupComponent = nullptr;
        rotulo->OnClick(rotulo);
        EXPECT_EQ(manager->ppChaveAcesso->PopupComponent, rotulo);
    }
}

}  // namespace
}  // namespace fiscaltest
