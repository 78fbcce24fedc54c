// The demo's road to the cargo system: company 1's authorised list 94001,
// from the billing workspace's "&Multi CTe" to the sent and resolved load, against the
// local cargo-system peer holding the demo API's token.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "billing/U_Faturamento.h"
#include "cargas/Cargas.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "freight/cargosystem/U_MultiCTe.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace {

// Drives the cargo-system screen from the billing workspace against a local peer that accepts the
// token stored in the demo row. The peer is started and its Url written to that row before the
// form is created, and the list is marked before the screen opens. Sending comes first and
// resolving second, since resolving works on the load that sending created. The outcome is read
// from the screen's datasets and coloured log, from the database, and from the peer's own record
// of the load.
class MultiCTeDemo : public testsupport::ErpTest {};

TEST_F(MultiCTeDemo, TheClerkSendsList94001AndResolvesItsCTeAndMDFe) {
    erp.LoadDemo();
    const std::string token = erp.Scalar("SELECT TOKEN FROM KORVA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 94001").AsString();
    cargas::Cargas servico(peer::Settings(nlohmann::json{{"token", token}}), ":memory:");
    servico.Start();
    Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = :U WHERE ID_INTEGRACAO_API = 94001", {{"U", servico.Url("ws")}});

    vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
    TF_Faturamento* f = F_Faturamento;
    f->Show();
    ASSERT_TRUE(erp.Ui().SelectPage(f->pgcPrincipal, f->tbsFaturamento));
    erp.Ui().Act([&] { f->cbAutorizados->SetChecked(true); });
    ASSERT_TRUE(f->b_MultiCTe->Visible());
    // The mark is written through the dataset, on the row Locate made current; it is what tells
    // the screen which list to open.
    erp.Ui().Act([&] {
        ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(94001.0)));
        f->Q_Romaneio->Edit();
        f->Q_Romaneio->FieldByName("SELECAO_EDOC").SetAsInteger(1);
        f->Q_Romaneio->Post();
    });
    // Set inside the handler and checked after the click, so that a screen that never opened fails
    // the test instead of skipping its checks.
    bool aberta = false;
    erp.Ui().OnModal<TF_MultiCTe>("F_MultiCTe", [&](TF_MultiCTe& m) {
        aberta = true;
        EXPECT_EQ(m.Caption(), "Multi CTe");
        EXPECT_EQ(m.Q_Romaneio->FieldByName("descr_sit_carga_multicte").AsString(), "Aguardando Envio");
        EXPECT_EQ(m.btnEnviarNFe->Caption(), "Envia");
        EXPECT_EQ(m.Q_NotasFiscais->RecordCount(), 3);
        EXPECT_EQ(m.Q_NotasFiscais->FieldByName("MODELO").AsString(), "55");
        erp.Ui().Click(m.btnEnviarNFe);
        for (const char* nota : {"94101", "94102", "94103"}) {
            bool verde = false;
            const auto& l = m.RichEditProgresso->Lines;
            // Text and colour must match on the same line, so a success message in another colour
            // does not count. Any line of the log may be the match.
            for (int i = 0; i < l.Count(); ++i)
                verde |= l[i] == std::string("NFe: ") + nota + " adicionada a carga com sucesso!" &&
                         m.RichEditProgresso->LineAttributes(i).Color == TF_MultiCTe::kCorSucesso;
            EXPECT_TRUE(verde) << nota << "\n" << l.Text();
        }
        EXPECT_EQ(m.btnEnviarNFe->Caption(), "Reenvia");
        EXPECT_EQ(m.Q_Romaneio->FieldByName("descr_sit_carga_multicte").AsString(), "Aguardando NFe");
        // Sending alone brings no CT-e; this column turns to \"SIM\" only after the next click.
        EXPECT_EQ(m.Q_NotasFiscais->FieldByName("CTE_INTEGRADO").AsString(), "NÃO");
        // "Resolve": the invoices uploaded and linked, the CT-e and the MDF-e fetched.
        erp.Ui().Click(m.btnResolveNFe);
        const std::string log = m.RichEditProgresso->Lines.Text();
        // The search is case-sensitive and covers the whole log, the lines from sending included.
        EXPECT_EQ(log.find("Erro"), std::string::npos) << log;
        // First is needed because the cursor may stand on any row by now; the walk then checks
        // every invoice, not just the current one.
        for (m.Q_NotasFiscais->First(); !m.Q_NotasFiscais->Eof(); m.Q_NotasFiscais->Next()) {
            EXPECT_EQ(m.Q_NotasFiscais->FieldByName("CTE_INTEGRADO").AsString(), "SIM");
            EXPECT_EQ(m.Q_NotasFiscais->FieldByName("DESCRICAO_CTE_SITUACAO").AsString(), "Autorizada") << log;
            // The peer assigns the number, so the test asks only that there is one.
            EXPECT_GT(m.Q_NotasFiscais->FieldByName("CTE_NUMERO").AsFloat(), 0);
        }
        EXPECT_EQ(m.Q_Romaneio->FieldByName("mdfe_descricao_situacao").AsString(), "Autorizada");
        // Each authorised CT-e registered among the received documents for the inbound import.
        EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_FIS.MDE_CONSULTARETORNO WHERE TIPO_CONSULTA = 'CTE' "
                             "AND WEBSERVICE_RETORNO = 'Inserção Multi Cte'").AsInteger(), 3);
        EXPECT_TRUE(m.btnVisualizaCTe->Enabled());
        erp.Ui().Click(m.B_Sair);
    });
    erp.Ui().Click(f->b_MultiCTe);
    EXPECT_TRUE(aberta);
    // Asks the peer itself, by the list number, whether the load was closed, whatever the screen
    // reported.
    EXPECT_TRUE(servico.CargaDe("94001").Fechada);
    f->Free();
    servico.Stop();
}

}  // namespace
