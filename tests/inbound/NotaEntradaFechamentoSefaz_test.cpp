// Closing an inbound NF-e or CT-e with the tax service's word on its key,
// against the local tax services: the recipient's company is the one of the
// test's second certificate, the supplier's invoices are authorised (and
// one cancelled) by the test's emitting company.
#include <string>

#include "DetalheFixture.h"
#include "EdocFixtures.h"
#include "SefazFixture.h"
#include "inbound/detail/U_Consulta_Divergencia_Detalhe_Novo.h"
#include "rtl/Files.h"

namespace inbound_test {
namespace {

// The tax-service peer beside the detail's database.
struct ServicoSefaz : edoc_test::SefazTest {
    void TestBody() override {}
    using SefazTest::EscreverConfiguracoes;
    using SefazTest::Pasta;
    using SefazTest::Preparar;
    using SefazTest::SetUp;
    using SefazTest::TearDown;
};

class FechamentoSefaz : public Detalhe {
public:
    void SetUp() override {
        rtl::SetClock({});  // the peer checks certificates and dates against today
        Detalhe::SetUp();
        sefaz.SetUp();
        ui().AnswerAlways("Dados alterados", vcl::mrNo);
        ui().OnModal<TF_Consulta_Divergencia_Detalhe_Novo>("TF_Consulta_Divergencia_Detalhe_Novo",
                                                           [](TF_Consulta_Divergencia_Detalhe_Novo& d) {
                                                               d.SetModalResult(vcl::mrOk);
                                                           });
        // The company's components as a plant configures them: the settings
        // files beside the program, the certificate in the parameters.
        rtl::SetApplicationDir(sefaz.Pasta());
        const edoc_test::TCertificados& c = edoc_test::Certificados();
        sefaz.EscreverConfiguracoes();
        Exec("UPDATE KORVA_FIS.EMPRESA SET CGC = '99.888.777/0001-66', UF = 'SP' WHERE CODIGO_EMPRESA = 1");
        Exec("UPDATE KORVA_MAT.ESTADO SET FUSO_HORARIO = '-03:00' WHERE UF = 'SP'");
        Exec("UPDATE KORVA.CONFIG_KORVA SET VALIDA_SITUACAO_NE_FECHAMENTO = 1");
        oraemu::Params p{{"C", rtl::Variant(c.outraEmpresa), false}, {"S", rtl::Variant(std::string(edoc_test::kSenha)), false}};
        erp.Exec("INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, CAMINHO_CERTIFICADO, SENHA_CERTIFICADO) "
                 "VALUES (1, 'N', :C, :S)",
                 p);
    }
    void TearDown() override {
        rtl::SetApplicationDir("");
        Detalhe::TearDown();
        sefaz.TearDown();
    }
    // Invoice `numero` of the supplier, authorised for the company; its key.
    std::string Autorizada(long numero) {
        edoc::TspdNFe emitente;
        sefaz.Preparar(emitente);
        const std::string ret = emitente.EnviarNFSincrono("1", edoc_test::NFeAssinada(emitente, numero, true));
        EXPECT_EQ(edoc_test::Valor(ret, "//n:protNFe/n:infProt/n:cStat"), "100") << ret;
        if (cancelar_) {
            const std::string canc = emitente.CancelarNFeEvento(
                edoc_test::ChaveNFe({.numero = numero}), edoc_test::Valor(ret, "//n:protNFe/n:infProt/n:nProt"),
                "Cancelamento por erro de digitacao do pedido", edoc_test::Agora(), 1, "-03:00");
            EXPECT_EQ(edoc_test::Valor(canc, "//n:retEvento/n:infEvento/n:cStat"), "135") << canc;
        }
        return edoc_test::ChaveNFe({.numero = numero});
    }
    // A saved open note of species `especie` with `chave`, current in the list.
    double Nota(const std::string& especie, const std::string& chave) {
        const double n = Salva("A", 100.0);
        Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET ESPECIE = '" + especie + "', CHAVE_ACESSO_NFE = '" + chave +
             "' WHERE SEQUENCIAL_NOTA_ENTRADA = " + N(n));
        ui().Click(f->btnLocaliza);
        EXPECT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", n));
        return n;
    }
    // The key in the received-document repository, as the synchronisation
    // leaves it.
    void NoRepositorio(int id, const std::string& chave) {
        Exec("INSERT INTO KORVA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, SITUACAO_NFE) "
             "VALUES (" + std::to_string(id) + ", 1, '" + chave + "', 'AUTORIZADA')");
    }
    // The current note's closing (or reopening) clicked in its detail; the
    // last message after it.
    std::string Conferir() {
        NaTela(f->B_Altera, [&](Tela& d) { ui().Click(d.b_conferir_nota); });
        return ui().Texts().empty() ? std::string() : ui().Texts().back();
    }
    std::string Situacao(double chave) {
        return rtl::VarToStr(Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + N(chave)));
    }
    int64_t Confirmacoes(const std::string& chave) {
        return Scalar("SELECT COUNT(*) FROM KORVA_NFE.HISTORICO_MANIFESTO WHERE EVENTO = '1' AND CHAVE_ACESSO = '" +
                      chave + "'")
            .AsInteger();
    }
    static std::string N(double v) { return std::to_string(int64_t(v)); }

    ServicoSefaz sefaz;
    bool cancelar_ = false;
};

// An authorised key of the repository is confirmed (210200) once, recorded
// with the service's answer, and the note closes; a confirmation in another
// company's tax number than the certificate's is never sent and stops the
// closing with its reason; a key the service does not know closes without
// a confirmation; a cancelled key marks the repository row and refuses the
// closing; an unknown CT-e closes.
TEST_F(FechamentoSefaz, TheKeysSituationDecidesTheClosingAndTheConfirmationIsSentOnce) {
    const std::string autorizada = Autorizada(741);
    NoRepositorio(1, autorizada);
    const double n1 = Nota("NFE", autorizada);
    Conferir();
    EXPECT_EQ(Situacao(n1), "F");
    EXPECT_EQ(Confirmacoes(autorizada), 1);
    EXPECT_NE(rtl::VarToStr(Scalar("SELECT WEBSERVICE_RETORNO FROM KORVA_NFE.HISTORICO_MANIFESTO")).find("retEnvEvento"),
              std::string::npos);
    // reopened and closed again: no second confirmation
    Conferir();
    ASSERT_EQ(Situacao(n1), "A");
    Conferir();
    EXPECT_EQ(Situacao(n1), "F");
    EXPECT_EQ(Confirmacoes(autorizada), 1);
    // a confirmation the certificate cannot sign: the reason, the note stays open
    Conferir();
    Exec("DELETE FROM KORVA_NFE.HISTORICO_MANIFESTO");
    Exec("UPDATE KORVA_FIS.EMPRESA SET CGC = '11.222.333/0001-81' WHERE CODIGO_EMPRESA = 1");
    const std::string recusa = Conferir();
    Exec("UPDATE KORVA_FIS.EMPRESA SET CGC = '99.888.777/0001-66' WHERE CODIGO_EMPRESA = 1");
    EXPECT_EQ(recusa, "CNPJ-Base do emitente 11222333000181 difere do CNPJ-Base do certificado digital 99888777000166.");
    EXPECT_EQ(Situacao(n1), "A");
    EXPECT_EQ(Confirmacoes(autorizada), 0);
    // unknown to the service and to the repository: closed, not confirmed
    const std::string desconhecida = edoc_test::ChaveNFe({.numero = 749});
    const double n2 = Nota("NFE", desconhecida);
    Conferir();
    EXPECT_EQ(Situacao(n2), "F");
    EXPECT_EQ(Confirmacoes(desconhecida), 0);
    // cancelled
    cancelar_ = true;
    const std::string cancelada = Autorizada(742);
    NoRepositorio(2, cancelada);
    const double n3 = Nota("NFE", cancelada);
    EXPECT_NE(Conferir().find(", Chave de Acesso " + cancelada +
                             " não pode ser fechada, pois encontra-se com a situação na sefaz de CANCELADA!"),
              std::string::npos);
    EXPECT_EQ(Situacao(n3), "A");
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT SITUACAO_NFE FROM KORVA_FIS.MDE_CONSULTARETORNO WHERE ID_MDECONSULTARETORNO = 2")),
              "CANCELADA");
    EXPECT_EQ(Confirmacoes(cancelada), 0);
    // a CT-e the service does not know, and the check switched off
    const double n4 = Nota("CTE", edoc_test::ChaveCTe());
    Conferir();
    EXPECT_EQ(Situacao(n4), "F");
    Exec("UPDATE KORVA.CONFIG_KORVA SET VALIDA_SITUACAO_NE_FECHAMENTO = 0");
    const double n5 = Nota("NFE", cancelada);
    Conferir();
    EXPECT_EQ(Situacao(n5), "F");
}

// The service already holds the key's confirmation, its answer lost (no
// history row) or recorded by other means ("CO"): the closing goes on. The
// duplicate answer (573) is recorded once as the confirmation, so the next
// closing sends nothing; a "CO" row sends nothing at all.
TEST_F(FechamentoSefaz, AConfirmationTheServiceAlreadyHoldsDoesNotStopTheClosing) {
    const std::string chave = Autorizada(743);
    NoRepositorio(1, chave);
    const double n = Nota("NFE", chave);
    Conferir();
    ASSERT_EQ(Situacao(n), "F");
    Conferir();
    ASSERT_EQ(Situacao(n), "A");
    Exec("DELETE FROM KORVA_NFE.HISTORICO_MANIFESTO");
    Conferir();
    EXPECT_EQ(Situacao(n), "F");
    EXPECT_EQ(Confirmacoes(chave), 1);
    const std::string duplicada = rtl::VarToStr(Scalar("SELECT WEBSERVICE_RETORNO FROM KORVA_NFE.HISTORICO_MANIFESTO"));
    EXPECT_NE(duplicada.find("<cStat>573</cStat>"), std::string::npos) << duplicada;
    Conferir();
    Conferir();
    EXPECT_EQ(Situacao(n), "F");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_NFE.HISTORICO_MANIFESTO").AsInteger(), 1);
    // recorded by other means
    Conferir();
    ASSERT_EQ(Situacao(n), "A");
    Exec("DELETE FROM KORVA_NFE.HISTORICO_MANIFESTO");
    Exec("INSERT INTO KORVA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, DATA_EVENTO, EVENTO, USUARIO) "
         "VALUES (900, '" + chave + "', SYSDATE, 'CO', 'KORVA')");
    Conferir();
    EXPECT_EQ(Situacao(n), "F");
    EXPECT_EQ(Confirmacoes(chave), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_NFE.HISTORICO_MANIFESTO").AsInteger(), 1);
}

// Only the key's last conclusive manifest counts at the service. After an
// unawareness (registered there, recorded by other means) the closing
// confirms the operation again, as its second occurrence; with both
// occurrences used up it sends nothing and the note closes.
TEST_F(FechamentoSefaz, AfterAnUnawarenessTheClosingConfirmsAgainAsTheSecondOccurrence) {
    const std::string chave = Autorizada(744);
    NoRepositorio(1, chave);
    const double n = Nota("NFE", chave);
    edoc::TspdNFe destinatario;
    sefaz.Preparar(destinatario, true);
    auto desconhece = [&](int sequencia) {
        const std::string r = destinatario.EnviarManifestacaoDestinatario(
            3, chave, edoc_test::kCnpjDestinatario, "Mercadoria nunca pedida a este fornecedor", edoc_test::Agora(),
            sequencia, "-03:00", "91");
        ASSERT_EQ(edoc_test::Valor(r, "//n:retEvento/n:infEvento/n:cStat"), "135") << r;
        Exec("INSERT INTO KORVA_NFE.HISTORICO_MANIFESTO (CHAVE_ACESSO, DATA_EVENTO, EVENTO, USUARIO) VALUES ('" + chave +
             "', SYSDATE, 'DO', 'KORVA')");
    };
    Conferir();
    ASSERT_EQ(Situacao(n), "F");
    Conferir();
    desconhece(1);
    Conferir();
    EXPECT_EQ(Situacao(n), "F");
    EXPECT_EQ(Confirmacoes(chave), 2);
    const std::string segunda = rtl::VarToStr(
        Scalar("SELECT WEBSERVICE_RETORNO FROM KORVA_NFE.HISTORICO_MANIFESTO WHERE ID_HISTORICO_MANIFESTO = "
               "(SELECT MAX(ID_HISTORICO_MANIFESTO) FROM KORVA_NFE.HISTORICO_MANIFESTO)"));
    EXPECT_NE(segunda.find("<cStat>135</cStat>"), std::string::npos) << segunda;
    EXPECT_NE(segunda.find("<nSeqEvento>2</nSeqEvento>"), std::string::npos) << segunda;

    // Both confirmations used: nothing is sent, and the note closes.
    Conferir();
    desconhece(2);
    EXPECT_EQ(Conferir().find("não pode ser manifestada"), std::string::npos);
    EXPECT_EQ(Situacao(n), "F");
    EXPECT_EQ(Confirmacoes(chave), 2);
}

}  // namespace
}  // namespace inbound_test
