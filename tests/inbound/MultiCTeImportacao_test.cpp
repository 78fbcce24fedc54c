// The demo's cargo-system road with the inbound room linked: list 94001 sent
// and resolved against the local cargo-system peer, its authorised CT-e
// registered among the received documents and posted by the real inbound
// screens, hidden.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "cargas/Cargas.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "rtl/DateTime.h"
#include "freight/cargosystem/U_MultiCTe.h"
#include "NotaEntradaFixture.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

namespace {

class MultiCTeImportacao : public testsupport::ErpTest {};

TEST_F(MultiCTeImportacao, TheResolveOfList94001PostsItsCTeAsInboundInvoices) {
    // The peer issues its CT-e on the real date: the module's clock follows it.
    rtl::SetClock(nullptr);
    erp.LoadDemo();
    // The detail closes each posted CT-e: the real form, whatever an earlier case registered.
    inbound_test::RegistraDetalhe();
    const std::string token =
        erp.Scalar("SELECT TOKEN FROM KORVA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 94001").AsString();
    cargas::Cargas servico(peer::Settings(nlohmann::json{{"token", token}}), ":memory:");
    servico.Start();
    Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = :U WHERE ID_INTEGRACAO_API = 94001", {{"U", servico.Url("ws")}});

    auto* f = new TF_MultiCTe(nullptr);
    f->FSequencialRomaneio = 94001;
    f->Show();
    // After each posting the detail shows the closed invoice; the clerk
    // closes it without saving anything more.
    int detalhes = 0;
    erp.Ui().OnModal("F_Nota_Entrada_Detalhe_Novo", [&](vcl::TCustomForm& d) {
        ++detalhes;
        d.Close();
    });
    erp.Ui().AnswerAlways("Dados alterados. Deseja gravar o registro?", vcl::mrNo);
    ASSERT_TRUE(erp.Ui().Click(f->btnEnviarNFe));
    ASSERT_TRUE(erp.Ui().Click(f->btnResolveNFe));
    const std::string log = f->RichEditProgresso->Lines.Text();
    EXPECT_EQ(detalhes, 3) << log;
    EXPECT_EQ(log.find("Houveram inconsistências"), std::string::npos) << log;
    // Each one closed by the detail's closing, the freight as its service value.
    EXPECT_EQ(Rows("SELECT VALOR_SERVICO, VALOR_TOTAL FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = "
                   "9959101 AND SITUACAO = 'F' AND TOTAL_PRODUTOS = 0 ORDER BY VALOR_TOTAL"),
              (testsupport::RowSet{{rtl::Variant(146.88), rtl::Variant(146.88)},
                                   {rtl::Variant(293.76), rtl::Variant(293.76)},
                                   {rtl::Variant(440.64), rtl::Variant(440.64)}}))
        << log;
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_FIS.MDE_CONSULTARETORNO WHERE WEBSERVICE_RETORNO = "
                         "'Inserção Multi Cte'").AsInteger(), 3) << log;
    // The demo's configuration passes every check and the pre-step: what an
    // invoice may keep comes from the inbound screens' own posting.
    for (const auto& l : Rows("SELECT CTE_LOG_ERROS FROM KORVA_VEN.ITEM_MULTICTE WHERE CTE_LOG_ERROS IS NOT NULL")) {
        const std::string e = l[0].AsString();
        for (const char* verificacao : {"É necessário ativar", "Data de Emissão", "Não foi configurado"})
            EXPECT_EQ(e.rfind(verificacao, 0), std::string::npos) << e;
        EXPECT_EQ(e.rfind("Erro ao importar XML", 0), std::string::npos) << e;
    }
    // Each CT-e posted as an inbound invoice of the carrier under the cargo-system category, with the
    // freight service on its one item.
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA N WHERE N.CODIGO_EMPRESA = 1 "
                         "AND N.SEQUENCIAL_CATEGORIA_ENTRADA = 9959101 AND N.CODIGO_FORNECEDOR = 9959101 "
                         "AND N.CHAVE_ACESSO_NFE IN (SELECT CTE_CHAVE_ACESSO FROM KORVA_VEN.ITEM_MULTICTE) "
                         "AND EXISTS (SELECT 1 FROM KORVA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = "
                         "N.SEQUENCIAL_NOTA_ENTRADA AND I.CODIGO_MATERIAL = '9967003')").AsInteger(), 3) << log;
    f->Free();
    servico.Stop();
}

}  // namespace
