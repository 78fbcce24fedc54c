// A point-of-sale coupon through the manager-server screen: its progress log
// by the caller's origin, its row and the situation writers, and (against
// the document-manager peer) the consult, send, resolve and re-send.
#include <gtest/gtest.h>

#include <string>

#include "ManagerFixture.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "fiscal/U_eDoc.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "vcl/DBCtrls.h"

namespace {

class CupomServidor : public mgrtest::ManagerTest {
protected:
    void SetUp() override {
        rtl::SetClock({});
        ManagerTest::SetUp();
        erp.Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, CGC, UF) VALUES (1, '12.345.678/0001-90', 'SP')");
        erp.Exec(mgrtest::ParametrosDoManager(*peer, 1));
        erp.Script("INSERT INTO KORVA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SITUACAO, NUMERO_CUPOM, TIPO_EMISSAO_NFCE, "
                   "SITUACAO_CUPOM_IGNORADO, LOG_OPERACAO_VENDA) VALUES (7001, 1, 'D', 41, 1, 'N', 'antes' || CHR(13) || CHR(10));"
                   "INSERT INTO KORVA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SITUACAO, NUMERO_CUPOM) VALUES (7002, 1, 'P', 42)");
        f = dynamic_cast<TF_eDoc*>(U_ControleTipoDocumento::criarTelaEdoc(0, 1));
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override {
        if (f) f->Free();
        for (const auto& failure : erp.Ui().Failures()) ADD_FAILURE() << failure;
        ManagerTest::TearDown();
    }
    std::string Cupom(double id, const std::string& coluna) {
        db::TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("SELECT " + coluna + " FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = :ID");
        q.ParamByName("ID").SetAsFloat(id);
        q.Open();
        return q.Fields(0).AsString();
    }

    testsupport::ErpDatabase erp;
    TF_eDoc* f = nullptr;
};

// The point of sale and the thread store the fita before each line; the
// e-Doc manager stores nothing until "Gravar", which adds its fita to the
// coupon's history and is never shown.
TEST_F(CupomServidor, TheLogReachesTheCouponByTheCallersOrigin) {
    vcl::TRxDBRichEdit fita(nullptr);
    f->fOrigemEnvioNota = oePDV;
    fita.SelAttributes.Color = U_eDoc_Comum::kCorSucesso;
    f->RegistrarLogNFCe("primeira", &fita, 7002);
    EXPECT_EQ(Cupom(7002, "LOG_OPERACAO_VENDA"), "") << "the fita as it stood before the line";
    f->RegistrarLogNFCe("segunda", &fita, 7002);
    EXPECT_EQ(Cupom(7002, "LOG_OPERACAO_VENDA"), "   primeira\r\n");
    EXPECT_EQ(fita.Lines.Text(), "   primeira\r\n   segunda\r\n");
    EXPECT_EQ(fita.LineAttributes(0).Color, U_eDoc_Comum::kCorSucesso) << "the caller's colour";

    f->fOrigemEnvioNota = oeThreadEnvio;
    f->RegistrarLogNFCe("sem fita", nullptr, 7002);
    EXPECT_EQ(Cupom(7002, "LOG_OPERACAO_ENVIO"), "sem fita");
    EXPECT_EQ(Cupom(7002, "LOG_OPERACAO_VENDA"), "   primeira\r\n");
    f->RegistrarLogNFCe("nenhum cupom", nullptr, 0);  // nothing to write to

    f->fOrigemEnvioNota = oeGerenciadoreDOC;
    vcl::TRxDBRichEdit gerenciador(nullptr);
    f->RegistrarLogNFCe("chamada 1", &gerenciador, 7001);
    EXPECT_EQ(Cupom(7001, "LOG_OPERACAO_VENDA"), "antes\r\n");
    f->RegistrarLogNFCe("Gravar", &gerenciador, 7001);
    EXPECT_EQ(Cupom(7001, "LOG_OPERACAO_VENDA"), "antes\r\n   chamada 1\r\n");
    EXPECT_EQ(gerenciador.Lines.Count(), 1) << "\"Gravar\" is not shown";
    f->RegistrarLogNFCe("Gravar", &gerenciador, 7001);
    EXPECT_EQ(Cupom(7001, "LOG_OPERACAO_VENDA"), "antes\r\n   chamada 1\r\n   chamada 1\r\n")
        << "each call's fita is added to the history";
}

TEST_F(CupomServidor, TheSettersWriteTheirLettersAndTheAuthorisation) {
    EXPECT_EQ(f->abrirQ_NFCe(7001).FieldByName("SITUACAO_CUPOM_IGNORADO").AsString(), "N");
    EXPECT_EQ(f->abrirQ_NFCe(7001).FieldByName("NUMERO_CUPOM").AsInteger(), 41);

    U_KORVA::TRetornoManager r;
    r.id_documento = 7001;
    r.protocolo = "135260000000001";
    r.chaveAcesso = std::string(43, '3') + "5";
    r.dataAutorizacao = "02/03/2026 10:15:30";
    f->setarCupomAutorizado(r);
    EXPECT_EQ(Cupom(7001, "SITUACAO") + "|" + Cupom(7001, "NUMERO_PROTOCOLO") + "|" + Cupom(7001, "CHAVE_ACESSO"),
              "A|135260000000001|" + r.chaveAcesso);
    EXPECT_EQ(Cupom(7001, "TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')"), "02/03/2026 10:15:30");
    f->setarCupomDenegado(7001);
    EXPECT_EQ(Cupom(7001, "SITUACAO") + Cupom(7001, "NUMERO_PROTOCOLO"), "G135260000000001") << "the protocol stays";

    // Without a date the authorisation takes the moment it is written.
    r.id_documento = 7002;
    r.dataAutorizacao.clear();
    f->setarCupomAutorizado(r);
    EXPECT_EQ(Cupom(7002, "TO_CHAR(DATA_AUTORIZACAO, 'DD/MM/YYYY')"), rtl::FormatDateTime("dd/mm/yyyy", rtl::Now()));
    for (auto [setar, letra] : {std::pair{&TF_eDoc::setarCupomProcessamento, "P"},
                                std::pair{&TF_eDoc::setarCupomDigitacao, "D"},
                                std::pair{&TF_eDoc::setarCupomDenegado, "G"}}) {
        (f->*setar)(7002);
        EXPECT_EQ(Cupom(7002, "SITUACAO"), letra);
    }
}

// Without the coupon table every writer fails with its own text.
TEST_F(CupomServidor, AFailingWriterRaisesItsOwnText) {
    erp.Exec("DROP TABLE KORVA_PDV.CUPOM");
    auto mensagem = [](const std::function<void()>& passo) {
        try {
            passo();
        } catch (const rtl::Exception& e) {
            return e.Message();
        }
        return std::string("(nothing raised)");
    };
    U_KORVA::TRetornoManager r;
    r.id_documento = 7001;
    const std::pair<std::function<void()>, std::string> casos[] = {
        {[&] { f->setarCupomAutorizado(r); }, "Ocorreu o seguinte erro ao atualizar a NFCe com autorizada: "},
        {[&] { f->setarCupomDenegado(7001); }, "Problemas ao setar a situação da NFCe para Denegada!\r"},
        {[&] { f->setarCupomDigitacao(7001); }, "Problemas ao setar a situação da NFCe para Digitação\r"},
        {[&] { f->setarCupomProcessamento(7001); }, "Problemas ao setar a situação da NFCe para Em Processamento!\r"},
        {[&] { f->RegistrarLogNFCe("linha", nullptr, 7001); },
         "Ocorreu o seguinte erro ao tentar gerar o log no banco de dados: "},
    };
    for (const auto& [passo, prefixo] : casos) {
        const std::string m = mensagem(passo);
        EXPECT_EQ(m.rfind(prefixo, 0), 0u) << m;
        EXPECT_GT(m.size(), prefixo.size()) << "the database's message follows";
    }
}

}  // namespace
