// Undoing the billing of a loading list's invoices from the native manager
// (the check, one committed row at a time, the ICMS-ST balance given back)
// and the EPEC documents dialog opened by the alert's button.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AbaRomaneio.h"
#include "billing/edoc/U_eDocObservacao.h"
#include "db/Query.h"
#include "erpdb/ErpDb.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "fiscal/U_eDocContingenciaEPEC.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "inbound/LarguraColunas.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace {

// Drives the native e-doc manager over a database seeded with one company, calling the form's
// handlers directly while scripted answers and modal callbacks stand in for the clerk. A test
// inserts its own rows, opens loading list 21280 through AbrirRomaneio or the EPEC dialog through
// the contingency button, and then reads the tables back with SQL to see what the handler did. The
// form in f and the recorded calls in espias are the state the helpers share. Answers and modal
// callbacks must be registered before the handler runs, because the handler asks its questions and
// opens its dialogs before it returns.
class DesfazerEpec : public testsupport::ErpTest {
protected:
    void SetUp() override {
        // Company 1 goes in before the form is created for it, and it is the company that every
        // note in these tests belongs to.
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, TIPO_PESSOA) VALUES "
             "(1, 'FRIGORIFICO UM', '12.345.678/0001-90', 'SP', 'J')");
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)");
        Exec("INSERT INTO KORVA.CONFIG_KORVA (CODIGO_PAIS_EMPRESA) VALUES (1058)");
        Exec("INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_DELIMITADOR) VALUES (1, 'N', '|')");
        // This is the recipient that the tests' NF-e rows point at through ID_ENTIDADE_DEST; the
        // dialog test expects its name back in the RAZAO column.
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (21289, 'CASA DE CARNES BH')");
        // The factory returns the manager behind an interface, so the cast gives null if it is not
        // the native form. The assertion then keeps the test body from running with a null f;
        // TearDown still runs, which is why it checks f before freeing it.
        f = dynamic_cast<TF_eDoc_Nativo*>(U_ControleTipoDocumento::criarTelaEdoc(0, 1));
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override {
        if (f) f->Free();
        // A spy's wrapper holds a reference into espias, which dies with this fixture. Registering
        // the routines again here keeps a later test from calling a wrapper whose list is gone.
        if (!espias.empty()) erpdb::RegisterRoutines();
        ErpTest::TearDown();
    }
    // The calls of a stored procedure ("first argument/second argument"),
    // which still does its work.
    const std::vector<std::string>& Espia(const std::string& rotina) {
        // The real function is taken before the wrapper is registered under the same name; looked
        // up from inside the wrapper, the name would lead back to the wrapper itself.
        oraemu::RoutineFn real = oraemu::FindRoutine(rotina)->Fn;
        // Indexing creates the empty list at once. References to a map's values stay valid when
        // other keys are added, so a test can spy on a second routine without losing the list of
        // the first.
        std::vector<std::string>& chamadas = espias[rotina];
        oraemu::RegisterRoutine(rotina, oraemu::RoutineKind::Procedure,
                                [real, &chamadas](oraemu::Engine& e, oraemu::RoutineArgs& a) {
                                    // The call is noted before the real routine runs, so one that
                                    // raises an error is still in the list. Two arguments are
                                    // read, so a routine spied on must take at least two.
                                    chamadas.push_back(rtl::VarToStr(a.at(0).Value) + "/" + rtl::VarToStr(a.at(1).Value));
                                    return real(e, a);
                                });
        return chamadas;
    }
    // "&Resolver" in the EPEC dialog over the notes it lists, all ticked.
    void Resolver() {
        // The combo has to be filled before an index can be picked. Item 0 is the mode the
        // contingency button accepts; with the last item, EPEC, it stops with a warning, as the
        // dialog test shows.
        f->carregarModosNFe();
        f->comboModo->SetItemIndex(0);
        // The callback is in place before btnContingenciaClick because that call opens the dialog
        // and returns after it closes. Closing the form at the end is what lets the call return.
        erp.Ui().OnModal<TF_eDocContingenciaEPEC>("TF_eDocContingenciaEPEC", [&](TF_eDocContingenciaEPEC& d) {
            erp.Ui().Click(d.b_Resolver);
            erp.Ui().CloseForm(&d);
        });
        f->btnContingenciaClick(nullptr);
    }
    // Recorded calls by routine name, in call order. TearDown also takes a non-empty map as the
    // sign that routines were replaced.
    std::map<std::string, std::vector<std::string>> espias;
    // One billed order of loading list 21280 with its NF-e, outbound note and title.
    void Faturado(int id, const char* situacao) {
        // One number serves as the key of the order, the NF-e, the outbound note and the title,
        // and as the document number too. With 21281, every check can look for 21281 whatever the
        // table. The loading list itself is not inserted here, so a test that needs its row adds
        // it.
        const std::string i = std::to_string(id);
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (" + i +
             ", 1, 'F', 21280)");
        // The status is the one thing that varies: 'D' is an invoice in typing, which may be
        // undone, and 'A' an authorised one. SEQUENCIAL_NOTA is left null; the link to the
        // outbound note is the ID_NOTA_FISCAL stored on that note.
        Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, "
             "FORMA_EMISSAO, TIPO_DOCUMENTO, ID_ENTIDADE_DEST) VALUES (" + i + ", 1, " + i + ", 1, '" + situacao +
             "', 1, 1, 21289)");
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
             "SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (" + i + ", 1, " + i + ", " + i + ", " + i +
             ", 21280, 'G')");
        Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, PARCELA, VALOR) "
             "VALUES (" + i + ", " + i + ", 1, 100)");
    }
    // The loading-list tab alone, over the list's invoices, all of them ticked.
    void AbrirRomaneio() { fiscaltest::AbreAbaRomaneio(*f, 21280.0); }
    // Owned by the fixture: created in SetUp and released with Free in TearDown. It stays null if
    // the factory's form is not the native one.
    TF_eDoc_Nativo* f = nullptr;
};

TEST_F(DesfazerEpec, DesfazOFaturamentoEDevolveOSaldoDeICMSST) {
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (21280, 1)");
    Faturado(21281, "D");
    // An inbound item of 100 units: this note took 50, two others 30 and 20.
    Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
         "QUANTIDADE) VALUES (21290, 21290, 'M21290', 100)");
    // The three rows use up the inbound item, 50 + 30 + 20 = 100, so each starts with 0 units
    // available. Whatever balance shows up later can therefore only come from the undo.
    Exec("INSERT INTO KORVA_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, SEQUENCIAL_NOTA_ENTRADA, "
         "SEQUENCIAL_NOTA_SAIDA, CODIGO_MATERIAL, UNIDADES_UTILIZADAS, UNIDADES_DISPONIVEIS) VALUES "
         "(21291, 21290, 21281, 'M21290', 50, 0)");
    // Notes 21283 and 21284 exist here just as control rows; they have no invoice on the list, so
    // the undo has nothing of theirs to remove.
    Exec("INSERT INTO KORVA_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, SEQUENCIAL_NOTA_ENTRADA, "
         "SEQUENCIAL_NOTA_SAIDA, CODIGO_MATERIAL, UNIDADES_UTILIZADAS, UNIDADES_DISPONIVEIS) VALUES "
         "(21292, 21290, 21283, 'M21290', 30, 0)");
    Exec("INSERT INTO KORVA_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, SEQUENCIAL_NOTA_ENTRADA, "
         "SEQUENCIAL_NOTA_SAIDA, CODIGO_MATERIAL, UNIDADES_UTILIZADAS, UNIDADES_DISPONIVEIS) VALUES "
         "(21293, 21290, 21284, 'M21290', 20, 0)");
    AbrirRomaneio();
    erp.Ui().AnswerTo("Deseja desfazer o faturamento", vcl::mrYes);
    f->btnDesfazerClick(nullptr);
    EXPECT_TRUE(erp.Ui().Shown("Processamento Concluído!"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 21281").AsInteger(), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 21281").AsInteger(), 0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 21281").AsInteger(), 0);
    // The order survives the undo: it leaves 'F' for 'A' but keeps its place on list 21280, so
    // both values are compared in one string.
    EXPECT_EQ(Scalar("SELECT SITUACAO || '/' || SEQUENCIAL_ROMANEIO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 21281")
                  .AsString(),
              "A/21280");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = 21281").AsInteger(), 0);
    // Removing the 50 units of note 21281 leaves 30 + 20 in use, so 100 - 50 = 50 are free again.
    // The filter finds the row that received them without fixing which of the two it is. A balance
    // split between the rows, such as 25 and 25, would fail.
    EXPECT_EQ(Scalar("SELECT UNIDADES_DISPONIVEIS FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO WHERE ID_CONTROLE_ICMSST_RETIDO "
                     "IN (21292, 21293) AND UNIDADES_DISPONIVEIS > 0").AsFloat(),
              50);
}

// Two invoices whose orders require the buyer's sale-note key, on a list
// whose remittance on behalf of the buyer is closed: the undo stops with
// the warning and undoes neither; once the closing is undone, it goes.
TEST_F(DesfazerEpec, ARemessaPorContaEOrdemFechadaImpedeODesfazerDeVariasNotas) {
    // A filled DATA_FECHAMENTO_REMESSA is what marks the remittance as closed; the second half of
    // the test reopens it by setting the column to null.
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA_FECHAMENTO_REMESSA) VALUES "
         "(21280, 1, SYSDATE)");
    // The flag on the category is what makes its orders require the buyer's key; the loop below
    // puts both orders in this category.
    Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
         "EXIGIR_CHAVE_ADIQUIRENTE_ROMAN) VALUES (21280, 'REMESSA CONTA E ORDEM', 1)");
    for (int id : {21281, 21282}) {
        Faturado(id, "D");
        const std::string i = std::to_string(id);
        Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 21280 WHERE SEQUENCIAL_PEDIDO = " + i);
        // Both orders already have a sale-note key on record, so a missing key is not what stops
        // the undo in this test.
        Exec("INSERT INTO KORVA_VEN.NOTA_VENDA_ADQUIRENTE (ID_NOTA_VENDA_ADQUIRENTE, SEQUENCIAL_ROMANEIO, "
             "SEQUENCIAL_PEDIDO, CHAVE_ACESSO_NOTA_VENDA) VALUES (" + i + ", 21280, " + i +
             ", '35260360701190000104550010000120021000120020')");
    }
    AbrirRomaneio();
    erp.Ui().AnswerTo("Deseja desfazer o faturamento", vcl::mrYes);
    // The warning is shown as a message of its own and EAbort then leaves the handler, so the test
    // checks both the exception and the text.
    EXPECT_THROW(f->btnDesfazerClick(nullptr), rtl::EAbort);
    EXPECT_TRUE(erp.Ui().Shown("Atenção! Este Romaneio possui Remessa por Conta e Ordem fechada.\rÉ necessário "
                               "\"desfazer o fechamento\" da Remessa por Conta e Ordem desse romaneio para cancelar o "
                               "faturamento."));
    EXPECT_FALSE(erp.Ui().Shown("Processamento Concluído!"));
    // Counting without a key is enough, as these two invoices are the whole table. Two invoices
    // and two orders still in 'F' show that the stop came before either note was touched, not
    // between them.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL").AsInteger(), 2);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SITUACAO = 'F'").AsInteger(), 2);

    Exec("UPDATE KORVA_VEN.ROMANEIO SET DATA_FECHAMENTO_REMESSA = NULL");
    // The list is opened again so that the second try starts from rows read after the closing was
    // removed.
    AbrirRomaneio();
    erp.Ui().AnswerTo("Deseja desfazer o faturamento", vcl::mrYes);
    f->btnDesfazerClick(nullptr);
    EXPECT_TRUE(erp.Ui().Shown("Processamento Concluído!"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL").AsInteger(), 0);
}

TEST_F(DesfazerEpec, UmaNotaTransmitidaSoSeDesfazComPedidoFaturadoAntes) {
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (21280, 1)");
    Faturado(21281, "D");
    Faturado(21282, "A");
    AbrirRomaneio();
    // One authorised invoice is enough to refuse the whole selection: 21281 is in typing and could
    // be undone alone, yet both invoices are still there afterwards.
    EXPECT_THROW(f->btnDesfazerClick(nullptr), rtl::EAbort);
    EXPECT_TRUE(erp.Ui().Shown("Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL").AsInteger(), 2);

    // Billed ahead, it passes; the undo gives back the advance billing and
    // keeps the authorised invoice on its own order.
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO_FATURADO = 21299 WHERE SEQUENCIAL_NOTA_SAIDA = 21282");
    // The ICMS-ST units the kept invoice took stay with it.
    Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
         "QUANTIDADE) VALUES (21290, 21290, 'M21290', 100)");
    // Here 50 of the 100 units are used and 50 are free. The undo must leave UNIDADES_UTILIZADAS
    // at 50, unlike the first test, where the invoice goes and its control row goes with it.
    Exec("INSERT INTO KORVA_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, SEQUENCIAL_NOTA_ENTRADA, "
         "SEQUENCIAL_NOTA_SAIDA, CODIGO_MATERIAL, UNIDADES_UTILIZADAS, UNIDADES_DISPONIVEIS) VALUES "
         "(21291, 21290, 21282, 'M21290', 50, 50)");
    erp.Ui().AnswerTo("Deseja desfazer o faturamento", vcl::mrYes);
    // The list is not opened again after the update, so this second try must pick up the advance
    // billing from the database by itself.
    f->btnDesfazerClick(nullptr);
    EXPECT_TRUE(erp.Ui().Shown("Processamento Concluído!"));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL").AsInteger(), 1);
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 21282").AsString(), "A");
    // The string joins two facts: '0' means the advance order 21299 was cleared from the note, and
    // 'F' that the note's own order is still billed.
    EXPECT_EQ(Scalar("SELECT NVL(N.SEQUENCIAL_PEDIDO_FATURADO, 0) || P.SITUACAO FROM KORVA_MAT.NOTA_SAIDA N, "
                     "KORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND N.SEQUENCIAL_NOTA_SAIDA = 21282")
                  .AsString(),
              "0F");
    EXPECT_EQ(Scalar("SELECT UNIDADES_UTILIZADAS FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = 21282")
                  .AsFloat(),
              50);
}

TEST_F(DesfazerEpec, ODialogoEpecListaOsNaoAutorizadosEPreparaOLote) {
    struct Nota {
        int id, forma;
        const char* situacao;
    };
    // Four notes to try the dialog's filter: emission form 4 in 'P', 'R' and 'A', and form 1 in
    // 'P'. The first two should be listed; 21287 is left out as already authorised and 21288 for
    // its emission form.
    for (const Nota& n : {Nota{21285, 4, "P"}, Nota{21286, 4, "R"}, Nota{21287, 4, "A"}, Nota{21288, 1, "P"}})
        Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, "
             "FORMA_EMISSAO, ID_ENTIDADE_DEST) VALUES (" + std::to_string(n.id) + ", 1, " + std::to_string(n.id) +
             ", '" + n.situacao + "', " + std::to_string(n.forma) + ", 21289)");
    Exec("UPDATE KORVA_VEN.ENTIDADE SET CODIGO_ENTIDADE = 7301 WHERE ID_ENTIDADE = 21289");
    // 21285 was billed from outbound note 21301; outbound note 21285 is
    // another one, with a slip of its own.
    Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SEQUENCIAL_NOTA = 21301, ORIGEM = 'F' WHERE ID_NOTA_FISCAL = 21285");
    // Both outbound notes get a slip whose text carries the note's own key, so the line shown
    // tells which one was read. Matching by the NF-e's number would bring 'LINHA 21285' instead of
    // the right 'LINHA 21301'.
    for (int nota : {21301, 21285}) {
        const std::string n = std::to_string(nota);
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL) VALUES (" +
             n + ", 1, " + n + ", " + (nota == 21301 ? "21285" : "NULL") + ")");
        Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, PARCELA, "
             "LINHA_DIGITAVEL_BOLETO) VALUES (" + n + ", " + n + ", 1, 'LINHA " + n + "')");
    }
    f->carregarModosNFe();
    f->comboModo->SetItemIndex(f->comboModo->Items.Count() - 1);  // EPEC
    EXPECT_THROW(f->btnContingenciaClick(nullptr), rtl::EAbort);
    EXPECT_TRUE(erp.Ui().Shown("A forma de emissão deve estar no Modo Normal para realizar as transmissões. Por Favor "
                               "Verifique"));
    f->comboModo->SetItemIndex(0);
    // The checks sit inside the callback, which would be skipped without a sound if the dialog did
    // not open; the flag is tested at the end to rule that out.
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDocContingenciaEPEC>("TF_eDocContingenciaEPEC", [&](TF_eDocContingenciaEPEC& d) {
        mostrou = true;
        EXPECT_EQ(d.Q_Nota->RecordCount(), 2);
        {
            // The toolbar's buttons, the marking ones included, show their
            // captions whole side by side in the screen's font.
            largura_teste::FonteDaTela tela;
            EXPECT_EQ(largura_teste::BotoesForaDoLugar(d.Panel_ToolBar, d.ClientArea().Right), std::vector<std::string>{});
            EXPECT_EQ(d.b_InverterSelecao->Caption(), "Inverter Seleção");
        }
        // Of the two listed notes none has been sent yet, and both 'P' and 'R' count as errors.
        // After 21285 is authorised further down, the authorised counter goes to 1.
        EXPECT_EQ(d.lblTransmQTD->Caption(), "0 / 2");
        EXPECT_EQ(d.lblErrosQTD->Caption(), "2");
        EXPECT_EQ(d.lblAutorizadosQTD->Caption(), "0");
        ASSERT_TRUE(d.Q_Nota->Locate("ID_NOTA_FISCAL", 21285.0));
        EXPECT_EQ(d.Q_Nota->FieldByName("CODIGO_ENTIDADE_DEST").AsInteger(), 7301);
        EXPECT_EQ(d.Q_Nota->FieldByName("RAZAO").AsString(), "CASA DE CARNES BH");
        EXPECT_EQ(d.Q_Nota->FieldByName("LINHA_DIGITAVEL").AsString(), "LINHA 21301");
        // Both start ticked ('P' and 'R'); the second is unticked by the user.
        d.Q_Nota->Locate("ID_NOTA_FISCAL", 21286.0);
        // The tick is an ordinary field of the query, so it is changed through Edit and Post; the
        // posted value is what the batch goes by.
        d.Q_Nota->Edit();
        d.Q_Nota->FieldByName("SEL").SetAsInteger(0);
        d.Q_Nota->Post();
        d.processar(false);
        // Key 1 holds the note that was ticked. The next check finds two rows over keys 1 and 2,
        // so there is exactly one more besides it.
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1 AND NUMERO = 21285").AsInteger(), 1);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE IN (1, 2)").AsInteger(), 2);
        EXPECT_EQ(d.RichProgresso->Lines[d.RichProgresso->Lines.Count() - 1], "Processo Concluído");
        // The manager's resolve ran over the ticked note: without a key it
        // goes back to typing; the unticked one is left as it was.
        EXPECT_NE(d.RichProgresso->Lines.Text().find("NFe Resolvida!!"), std::string::npos) << d.RichProgresso->Lines.Text();
        // Reads the status from the table rather than from the grid, so a check does not depend on
        // whether the dialog has refreshed its rows.
        auto situacao = [&](int id) {
            return Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + std::to_string(id))
                .AsString();
        };
        EXPECT_EQ(situacao(21285), "D");
        EXPECT_EQ(situacao(21286), "R");
        EXPECT_EQ(d.Q_Nota->RecordCount(), 2);  // the whole list shows again
        // The dialog must be left idle after the batch: the save button is back on and the sending
        // marker is at 0, so another batch can start.
        EXPECT_TRUE(d.B_Grava->Enabled());
        EXPECT_EQ(d.vEnviandoSefaz, 0);
        // Authorised meanwhile, it stays listed through key 2, unticked; the
        // next batch takes the other note alone and leaves it authorised.
        Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 21285");
        Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 21286");
        // Reading the list again applies the new statuses to the ticks. 21286, unticked by hand
        // before, goes into the next batch without being ticked, while the authorised 21285 comes
        // unticked; if it were ticked, the resolve might send it back to typing.
        d.abrirNotas();
        ASSERT_EQ(d.Q_Nota->RecordCount(), 2);
        ASSERT_TRUE(d.Q_Nota->Locate("ID_NOTA_FISCAL", 21285.0));
        EXPECT_EQ(d.Q_Nota->FieldByName("SEL").AsInteger(), 0);
        EXPECT_EQ(d.lblAutorizadosQTD->Caption(), "1");
        d.processar(false);
        EXPECT_EQ(situacao(21285), "A");
        EXPECT_EQ(situacao(21286), "D");
        erp.Ui().CloseForm(&d);
    });
    f->btnContingenciaClick(nullptr);
    EXPECT_TRUE(mostrou);
}

TEST_F(DesfazerEpec, ResolverRefazOsItensDaNFeAPartirDosItensDaNota) {
    // The code is stored with dots, and the rebuilt item must carry its digits alone: '0201.30.00'
    // becomes '02013000'.
    Exec("INSERT INTO KORVA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM) VALUES (1, '0201.30.00')");
    Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
         "ID_CLASSIFICACAO_FISCAL) VALUES (7, 1010, 'PICANHA BOVINA', 'KG', 1)");
    // Status 'P' with emission form 4 gets the note into the dialog's list. The NF-e is 21295 and
    // its outbound note 21294, so using one key in place of the other would find no items.
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, "
         "FORMA_EMISSAO, TIPO_DOCUMENTO, ID_ENTIDADE_DEST, ORIGEM, SEQUENCIAL_NOTA) VALUES "
         "(21295, 1, 21295, 1, 'P', 4, 1, 21289, 'F', 21294)");
    // The billing keeps the outbound note's key with its NF-e.
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
         "SITUACAO) VALUES (21294, 1, 21295, 21295, 'G')");
    // The first item's NF-e item is stale; the second has none yet.
    Exec("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, VALOR_TOTAL, CFOP) VALUES (40, 21295, 1, '9999')");
    // Type 'P' prices by weight, so the quantity of 3 plays no part in the total. The row points
    // at NF-e item 40, which must be rewritten under the same key, losing its total of 1 and CFOP
    // 9999.
    Exec("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
         "QUANTIDADE, PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, DESCONTO, ID_ITEM_NOTA, CODIGO_NATUREZA_OPERACAO, "
         "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS, ALIQUOTA_REDUCAO) VALUES "
         "(21296, 21294, 7, 3, 12.345, 39.9, 'P', 2.5, 40, 5101, '20', 12, 33.33)");
    // Type 'U' prices by quantity: 4 x 15 = 60, where the weight would give 150. With no
    // ID_ITEM_NOTA, the resolve has to create the item and store its key, 41, back on this row,
    // since the final query joins on it. The 12 % rate yields no tax under situation '40'.
    Exec("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
         "QUANTIDADE, PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, DESCONTO, CODIGO_NATUREZA_OPERACAO, "
         "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS) VALUES (21297, 21294, 7, 4, 10, 15, 'U', 0, 5102, '40', 12)");
    // The type is 'P', but the row's own unit 'CX' differs from the product's 'KG', so the
    // quantity counts: 2 x 50 = 100, not 9 x 50 = 450.
    Exec("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
         "QUANTIDADE, PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, CODIGO_UNIDADE_MEDIDA, DESCONTO, "
         "CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS) VALUES "
         "(21298, 21294, 7, 2, 9, 50, 'P', 'CX', 0, 5102, '40', 12)");
    Resolver();
    // Weight 12,345 kg at 39,90 less 2,5 % (38,9025): 480,2514 -> 480,25; base
    // less 33,33 % 320,18, ICMS 12 % 38,42. Four units at 15,00 outside the tax;
    // two boxes of the kilo product, in their own unit, by the quantity.
    EXPECT_EQ(Rows("SELECT I.ID_ITEM_NOTA, I.ID_NOTA_FISCAL, I.SEQUENCIAL_PRODUTO, I.CODIGO_PRODUTO, I.DESCRICAO, I.NCM, "
                   "I.CFOP, I.UNIDADE_COMERCIAL, I.QUANTIDADE_COMERCIAL, I.VALOR_UNITARIO, I.VALOR_TOTAL, "
                   "I.SITUACAO_ICMS, I.BASE_ICMS, I.VALOR_ICMS FROM KORVA_NFE.ITEM_NOTA I, "
                   "KORVA_VEN.ITEM_SAIDA_PRODUTO S WHERE I.ID_ITEM_NOTA = S.ID_ITEM_NOTA "
                   "ORDER BY S.ID_ITEM_SAIDA_PRODUTO"),
              (testsupport::RowSet{
                  {40LL, 21295LL, 7LL, "1010", "PICANHA BOVINA", "02013000", "5101", "KG", 12.345, 38.9025, 480.25,
                   "020", 320.18, 38.42},
                  {41LL, 21295LL, 7LL, "1010", "PICANHA BOVINA", "02013000", "5102", "KG", 4LL, 15LL, 60LL, "040",
                   0LL, 0LL},
                  {42LL, 21295LL, 7LL, "1010", "PICANHA BOVINA", "02013000", "5102", "CX", 2LL, 50LL, 100LL, "040",
                   0LL, 0LL}}));
}

// Two manual invoices built with a service item of 100 that was corrected
// to 120 afterwards, and another item since deleted. The rejected one's
// resolve rewrites its NF-e item from the service item, drops the one that
// is gone and sums the header again; the authorised one, rebuilt the same
// way, keeps what it was issued with.
TEST_F(DesfazerEpec, ResolverRefazOsItensDaNotaAvulsa) {
    // The two cases differ in status and emission form. 21320, 'R' with form 4, is one the dialog
    // lists; 21330, 'A' with form 1, is not.
    const struct {
        int nfe;
        const char* situacao;
        int forma;
    } notas[] = {{21320, "R", 4}, {21330, "A", 1}};
    for (const auto& n : notas) {
        // The other keys are derived from the NF-e's. For 21320 the outbound note is 21321, the
        // service item 21322 and the NF-e items 213200 and 213201.
        const std::string id = std::to_string(n.nfe), nota = std::to_string(n.nfe + 1);
        const std::string item = std::to_string(n.nfe * 10), outro = std::to_string(n.nfe * 10 + 1);
        // The header still holds the sum from when it was issued, 100 + 50 = 150, while the
        // outbound note below already says 120.
        Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, "
             "FORMA_EMISSAO, TIPO_DOCUMENTO, ID_ENTIDADE_DEST, ORIGEM, SEQUENCIAL_NOTA, VALOR_PRODUTOS, VALOR_TOTAL) "
             "VALUES (" + id + ", 1, " + id + ", 1, '" + n.situacao + "', " + std::to_string(n.forma) +
             ", 1, 21289, 'A', " + nota + ", 150, 150)");
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
             "ORIGEM, SITUACAO, VALOR_TOTAL, TOTAL_PRODUTOS) VALUES (" + nota + ", 1, " + id + ", " + id +
             ", 'A', 'G', 120, 120)");
        Exec("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, DESCRICAO, UNIDADE_MEDIDA, QUANTIDADE, "
             "VALOR_UNITARIO, VALOR_TOTAL, CFOP, SITUACAO_ICMS, BASE_ICMS, ALIQUOTA_ICMS, VALOR_ICMS) VALUES (" +
             item + ", " + id + ", 'SERVICO', 'UN', 1, 100, 100, '5102', '000', 100, 12, 12)");
        // No service item refers to this one, which is how the rebuild can tell that its source
        // was deleted.
        Exec("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, DESCRICAO, VALOR_TOTAL) VALUES (" + outro +
             ", " + id + ", 'EXCLUIDO', 50)");
        // The corrected item, 2 x 60 = 120, also differs from the NF-e item in description, unit,
        // CFOP and tax, so a rebuild that copied just the value would be noticed.
        Exec("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
             "ID_ITEM_NOTA, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, "
             "CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, BASE_CALCULO_ICMS, ICMS, VALOR_ICMS) VALUES (" +
             std::to_string(n.nfe + 2) + ", " + nota + ", " + item +
             ", 3030, 'CLASSIFICACAO DE CARCACAS', 'CX', 2, 60, 120, 5949, '41', 0, 0, 0)");
    }
    Resolver();
    const std::string itens = "SELECT ID_ITEM_NOTA, CODIGO_PRODUTO, DESCRICAO, UNIDADE_COMERCIAL, QUANTIDADE_TRIBUTAVEL, "
                              "VALOR_UNITARIO, VALOR_TOTAL, CFOP, SITUACAO_ICMS, BASE_ICMS, ALIQUOTA_ICMS, VALOR_ICMS "
                              "FROM KORVA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = ";
    const std::string totais = "SELECT VALOR_PRODUTOS, NVL(VALOR_BASE_ICMS, 0), NVL(VALOR_ICMS, 0), VALOR_TOTAL "
                               "FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = ";
    // A single row is expected: 213200 keeps its key with the new content, and 213201 is gone.
    EXPECT_EQ(Rows(itens + "21320 ORDER BY 1"),
              (testsupport::RowSet{
                  {213200LL, "3030", "CLASSIFICACAO DE CARCACAS", "CX", 2LL, 60LL, 120LL, "5949", "041", 0LL, 0LL, 0LL}}));
    // The total is 120 because the sum is taken after the deleted item's 50 has been dropped. NVL
    // lets a null tax total compare as 0.
    EXPECT_EQ(Rows(totais + "21320"), (testsupport::RowSet{{120LL, 0LL, 0LL, 120LL}}));

    // The authorised one is not listed to resolve: its rebuild, asked for.
    const auto antes = Rows(itens + "21330 ORDER BY 1");
    // The same two routines are called directly, on outbound note 21331 and its service item
    // 21332, so it is their own handling of an authorised invoice that is tested.
    Exec("BEGIN KORVA_NFE.PKG_NOTA_FISCAL.GERAR_NFE(21331, 'A', 1); "
         "KORVA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(21332, 'A', 1); END;");
    EXPECT_EQ(Rows(itens + "21330 ORDER BY 1"), antes);
    // Comparing before and after would also pass with two empty results; the count shows there
    // were items to preserve.
    EXPECT_EQ(antes.size(), 2u);
    EXPECT_EQ(Rows(totais + "21330"), (testsupport::RowSet{{150LL, 0LL, 0LL, 150LL}}));
}

TEST_F(DesfazerEpec, ResolverRefazOsItensDasNotasDeEntradaEDeDevolucao) {
    // Each origin's NF-e, the note it was issued for, and the items its
    // rebuild must take (items of the other notes are there too).
    struct Caso {
        int id;
        const char* origem;
        int nota;
        // Written as "item key/origin", the form in which Espia records a call, so that the lists
        // can be compared directly.
        std::vector<std::string> itens;
    };
    const Caso casos[] = {
        {21311, "FE", 21411, {"21511/FE", "21512/FE", "21611/FE"}},
        {21312, "FEA", 21412, {"21513/FEA"}},
        {21313, "FEM", 21413, {"21613/FEM"}},
        {21314, "DE", 21414, {"21711/DE", "21712/DE", "21713/DE"}},
    };
    // The NF-e of outbound note 21414 is of document type 1, the three of inbound notes are of
    // type 0. All are 'P' with form 4, so one run of the dialog resolves the four.
    for (const Caso& c : casos)
        Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, "
             "FORMA_EMISSAO, TIPO_DOCUMENTO, ID_ENTIDADE_DEST, ORIGEM, SEQUENCIAL_NOTA) VALUES (" +
             std::to_string(c.id) + ", 1, " + std::to_string(c.id) + ", 1, 'P', 4, " + (c.nota == 21414 ? "1" : "0") +
             ", 21289, '" + c.origem + "', " + std::to_string(c.nota) + ")");
    // Animals by species and described items of the inbound notes.
    for (const char* v : {"(21511, 21411)", "(21512, 21411)", "(21513, 21412)", "(21514, 21413)"})
        Exec(std::string("INSERT INTO KORVA_PEC.ITEM_ESPECIE_NOTA (ID_ITEM_ESPECIE_NOTA, SEQUENCIAL_NOTA_ENTRADA) VALUES ") + v);
    // Notes 21412 and 21413 have one item in each table, but their origins take from one alone:
    // 'FEA' takes species item 21513 and 'FEM' described item 21613. Items 21612 and 21514 are
    // there to be left out, while 'FE' takes from both tables.
    for (const char* v : {"(21611, 21411)", "(21612, 21412)", "(21613, 21413)"})
        Exec(std::string("INSERT INTO KORVA_PEC.ITEM_DESCRICAO_NOTA (ID_ITEM_DESCRICAO_NOTA, SEQUENCIAL_NOTA_ENTRADA) "
                         "VALUES ") + v);
    // Return 21811 of outbound note 21414 came back on two inbound notes;
    // return 21812 is of another outbound note.
    Exec("INSERT INTO KORVA_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES (21811, 21414)");
    Exec("INSERT INTO KORVA_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES (21812, 21415)");
    for (const char* v : {"(21911, 21811, 21421)", "(21912, 21811, 21422)", "(21913, 21812, 21423)"})
        Exec(std::string("INSERT INTO KORVA_MAT.ENTRADA_NOTA_DEVOLUCAO (ID_ENTRADA_NOTA_DEVOLUCAO, ID_NOTA_DEVOLUCAO, "
                         "SEQUENCIAL_NOTA_ENTRADA) VALUES ") + v);
    // A returned item reaches its outbound note in three steps. 21713 goes through entry 21912 and
    // return 21811 to note 21414, so it is expected; 21714 goes through 21913 and 21812 to note
    // 21415, so it is not.
    for (const char* v : {"(21711, 21911)", "(21712, 21911)", "(21713, 21912)", "(21714, 21913)"})
        Exec(std::string("INSERT INTO KORVA_PEC.ITEM_NOTA_DEVOLUCAO (ID_ITEM_NOTA_DEVOLUCAO, ID_ENTRADA_NOTA_DEVOLUCAO) "
                         "VALUES ") + v);
    // Bound by reference because the lists are still empty here and fill up during Resolver; a
    // copy would stay empty.
    const auto& notas = Espia("KORVA_NFE.PKG_NOTA_FISCAL.GERAR_NFE");
    const auto& itens = Espia("KORVA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE");
    Resolver();
    std::vector<std::string> notasEsperadas, itensEsperados;
    for (const Caso& c : casos) {
        notasEsperadas.push_back(std::to_string(c.nota) + "/" + c.origem);
        itensEsperados.insert(itensEsperados.end(), c.itens.begin(), c.itens.end());
    }
    // Whole lists are compared, so a missing, repeated or extra call fails, and so does a
    // different order: notes as in casos, and for the 'FE' note the species items before the
    // described one.
    EXPECT_EQ(notas, notasEsperadas);
    EXPECT_EQ(itens, itensEsperados);
}

TEST_F(DesfazerEpec, ObservacaoDeVariasNotasPerguntaAntesDeGravarEmTodas) {
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (21280, 1)");
    Faturado(21281, "D");
    Faturado(21282, "D");
    // An outbound NF-e's SEQUENCIAL_NOTA is its outbound note's key, which an
    // unrelated inbound note may share: the text is never that note's.
    Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SEQUENCIAL_NOTA = ID_NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (21281, 21282)");
    // It shares the key 21281 with an outbound note on purpose; its text must still read
    // 'RECEBIDO' after the save.
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, OBSERVACOES_ADICIONAIS) "
         "VALUES (21281, 1, 'RECEBIDO')");
    AbrirRomaneio();
    auto texto = [this](int nota) {
        // NVL turns an empty text into '-', so a note that was not written to can be told from one
        // that was.
        return Scalar("SELECT NVL(OBSERVACOES_CORPO, '-') FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                      std::to_string(nota)).AsString();
    };
    erp.Ui().OnModal<TF_eDocObservacao>("TF_eDocObservacao", [&](TF_eDocObservacao& o) {
        erp.Ui().Type(o.DBMemo1, "ENTREGA NA DOCA 3");
        erp.Ui().Click(o.B_Grava);
    });
    // Answering no must leave both notes without the text, not just the ones after the first.
    erp.Ui().AnswerTo("Existe mais de uma NFe selecionada", vcl::mrNo);
    f->observacoes(nullptr);
    EXPECT_EQ(texto(21281), "-");
    EXPECT_EQ(texto(21282), "-");
    erp.Ui().AnswerTo("Existe mais de uma NFe selecionada", vcl::mrYes);
    f->observacoes(nullptr);
    // The text is typed in one dialog and must reach both selected notes.
    EXPECT_EQ(texto(21281), "ENTREGA NA DOCA 3");
    EXPECT_EQ(texto(21282), "ENTREGA NA DOCA 3");
    EXPECT_EQ(Scalar("SELECT OBSERVACOES_ADICIONAIS FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 21281")
                  .AsString(),
              "RECEBIDO");

    // A cancelled note among them opens the text read-only.
    Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 21281");
    // Opening the list again brings in the cancelled status before the dialog is asked for.
    AbrirRomaneio();
    // It starts as false, so the test also fails if the dialog does not open.
    bool somenteLeitura = false;
    // This callback takes the place of the one that typed and saved: it reads the memo's state and
    // closes the form without saving.
    erp.Ui().OnModal<TF_eDocObservacao>("TF_eDocObservacao", [&](TF_eDocObservacao& o) {
        somenteLeitura = o.DBMemo1->ReadOnly;
        erp.Ui().CloseForm(&o);
    });
    f->observacoes(nullptr);
    EXPECT_TRUE(somenteLeitura);
}

}  // namespace
