// The loading-list detail opened on the workspace's load by AlteraRegistro:
// the show, the transport exits, the items against the customer's credit,
// certificates, closing and reopening, the remittance on account and order,
// and the workspace's checks of every post of its loading lists.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "billing/U_Faturamento.h"
#include "billing/U_FaturamentoAntecipadoContainer.h"
#include "WorkspaceNoRomaneio.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "db/Query.h"
#include "erpdb/ErpDb.h"
#include "fiscal/U_eDoc.h"
#include "oraemu/Engine.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace {

using Detalhe = TF_Faturamento_Detalhe_Romaneio;

// Goes through long long so that a key comes out bare: Nr(8111) gives "8111", where std::to_string
// on the double would give "8111.000000". A fraction is cut off, so weights and prices must not
// pass through here.
std::string Nr(double v) { return std::to_string(static_cast<long long>(v)); }

// A valid NF-e key of the customer's CNPJ 11.222.333/0001-81.
const char* kChaveCliente = "35260311222333000181550010000001231000001239";

// Holds one company, one customer, load 8001 and its order 8101 worth 300,00, all written with
// plain SQL before a screen exists. Tests adjust those rows with Exec, open the detail through
// Abre, act on it as the user would, then compare the datasets (R) with the stored rows (Banco).
// The derived fixtures add to these rows, except the demo's, which replaces them.
class DetalheRomaneio : public testsupport::ErpTest {
protected:
    void SetUp() override {
        Exec("INSERT INTO KORVA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 55, 'BRASIL')");
        Exec("INSERT INTO KORVA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (2, 595, 'PARAGUAI')");
        // The company sits in country 1, whose code is 55; a test moves it to country 2 to see the
        // plate mask go and the load be taken as an export.
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, ID_PAIS, CGC) "
             "VALUES (1, 'FRIGORIFICO UM', 'FRIG', 1, '99.888.777/0001-66')");
        // Layout 3.10, CSN control on, and credit worked out locally (UTILIZA_LIMITE_CREDITO_RPL
        // 0). Tests that need layout 4.00, the replicated credit or the net-weight check switch
        // them on before they open the screen.
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO, TIPO_NOME_CLIENTE, "
             "VALIDAR_TIPO_FRETE_ROMANEIO, VERSAO_XML_NFE, UTILIZA_CONTROLE_CSN, UTILIZA_LIMITE_CREDITO_RPL, "
             "FRETE_ROMANEIO_MESTRE) VALUES (1, 0, 'R', 0, '3.10', 1, 0, 1)");
        Exec("INSERT INTO KORVA.CONFIG_KORVA (FORMA_FATURAMENTO, MASCARA_CNPJ) VALUES ('P', '99.999.999/9999-99')");
        // Seven modalities are stored. The screen offers six of them under layout 3.10 and all
        // seven under 4.00, so adding a row here changes both counts expected below.
        for (int m : {0, 1, 2, 3, 4, 5, 9})
            Exec("INSERT INTO KORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (" + Nr(m) +
                 ", 'MODO " + Nr(m) + "')");
        for (const char* uf : {"PR", "SC", "SP"})
            Exec(std::string("INSERT INTO KORVA_MAT.ESTADO (UF, NOME) VALUES ('") + uf + "', '" + uf + "')");
        // USERNAME is the user the tests later find stamped on the release and on the remittance
        // closing.
        Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, PERMITE_INF_QTDE_GANCHOS_ROMAN, "
             "PERMITE_INF_QTDE_PALLET_ROMAN) VALUES (90, 'OPERADOR', 'KORVA', 1, 0)");
        // This CNPJ is the one inside kChaveCliente. The remittance closing compares the two, so
        // they have to change together.
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA, CPF_CNPJ) "
             "VALUES (1, 701, 'CLIENTE UM', 1, '11.222.333/0001-81')");
        // The limits are set so that nothing blocks by default: 100000 of credit against 300,00 of
        // orders, and LIMITE_PEDIDO 0, which means no order limit. TIPO_LIMITE_PEDIDO 'P' is the
        // limit per order; tests write 'D' for the limit per day.
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, CGC, LIMITE_CREDITO, "
             "BLOQUEIO_LIMITE, LIMITE_PEDIDO, TIPO_LIMITE_PEDIDO) "
             "VALUES (1, 'CLIENTE UM LTDA', 1, '11.222.333/0001-81', 100000, 1, 0, 'P')");
        // Category 1 is the one Pedido uses by default and it takes part in the credit blocking,
        // with no tolerance, so the limits in the tests hold to the cent.
        Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, BLOQUEIO_POR_LIMITE, "
             "TOLERANCIA, OPERACAO) VALUES (1, 'VENDA', 1, 0, 'V')");
        // Category 2 is carried by the remittance invoices of the RemessaContaOrdem tests.
        Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO) "
             "VALUES (2, 'REMESSA', 'R')");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
             "PESO_LIQUIDO) VALUES (1, 101, 'PICANHA', 'KG', 1)");
        // Its net weight of 2 kg is used twice below: the closing expects 10 kg / 2 = 5 units, and
        // a unit item without weight is valued at units x 2 kg x price.
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
             "PESO_LIQUIDO) VALUES (2, 102, 'COSTELA', 'KG', 2)");
        // The load starts without NUMERO_LACRE, and a load without a seal opens as not closed. SP
        // gives the plate mask with the blank, and modality 9 asks for no carrier.
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
             "UF_PLACA, CODIGO_MODALIDADE_FRETE) VALUES (8001, 1, TO_DATE('02/03/2026','DD/MM/YYYY'), TO_DATE('02/03/2026','DD/MM/YYYY'), "
             "'A', 'SP', 9)");
        Pedido(8101, 1);
        Item(8111, 8101, 1, 10, 10, 10);   // 10 kg at 10,00: 100,00
        Item(8112, 8101, 2, 5, 10, 20);    // 10 kg at 20,00: 200,00
    }
    // The workspace is freed before the base tears down the database its queries use. The routines
    // are registered again because a test may have put in a stub that refers to its own local
    // variables, which must not outlive that test.
    void TearDown() override {
        if (f) f->Free();
        ErpTest::TearDown();
        erpdb::RegisterRoutines();
    }
    // The head office's database behind the link MASTER, created once.
    static void SetUpTestSuite() {
        // GoogleTest runs this once for each test suite, so the derived fixtures, which inherit
        // it, build the database again and set `master` anew. Tests of one suite share its
        // contents and have to clean up what they write through the link.
        master = testsupport::CriaBancoMaster("detalhe");
    }
    static void TearDownTestSuite() { testsupport::ApagaBancoMaster(master); }

    // The order's number equals its key, so a message naming "Pedido 8101" can be matched. It is
    // written approved ('A') and shipped. Passing 0 as `romaneio` stores NULL: an order on no
    // load, which still counts in the customer's day and credit.
    void Pedido(int seq, int cliente, int categoria = 1, const char* emissao = "02/03/2026", int romaneio = 8001) {
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO) VALUES (" +
             Nr(seq) + ", " + Nr(seq) + ", 1, " + Nr(cliente) + ", " + Nr(categoria) + ", TO_DATE('" + emissao +
             "','DD/MM/YYYY'), 'A', 1, " + (romaneio ? Nr(romaneio) : "NULL") + ")");
    }
    // An item shipped without the reader, sold by weight.
    void Item(int seq, int pedido, int produto, double quantidade, double peso, double preco) {
        // The one quantity goes into the ordered, original, shipped and to-bill columns alike,
        // while `peso` gives the value: Item(8112, 8101, 2, 5, 10, 20) is 5 units weighing 10 kg,
        // worth 10 x 20 = 200,00. Tests that need a unit item or an unshipped one change the row
        // afterwards.
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_FATURAR, VALOR_UNITARIO, "
             "TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, EXPEDIDO, CANCELADO) VALUES (" +
             Nr(seq) + ", " + Nr(pedido) + ", " + Nr(produto) + ", " + std::to_string(quantidade) + ", " +
             std::to_string(quantidade) + ", " + std::to_string(quantidade) + ", " + std::to_string(peso) + ", " +
             std::to_string(quantidade) + ", " + std::to_string(preco) + ", 'P', 'B', 0, 0)");
    }
    // The head office's database behind the link MASTER.
    void Master() {
        // Workspace comes through here each time it is called, so the flag keeps the link from
        // being attached twice in one test.
        if (!ligado) erp.Engine().AttachMaster(master);
        ligado = true;
    }

    // The workspace with its loading lists of the day, on load `romaneio`.
    TF_Faturamento* Workspace(int romaneio = 8001) {
        // The link is attached before the screens are there, since the detail reads the freight
        // closing of the load through it.
        Master();
        return billing_test::WorkspaceNoRomaneio(f, romaneio);
    }

    // Opens the detail on load `romaneio` and runs `acao` while it is shown;
    // the screen is then left without saving.
    void Abre(const std::function<void(Detalhe&)>& acao, bool reabre = true, int romaneio = 8001) {
        // By default the workspace is put on the load again, which is how rows changed with Exec
        // just before reach the screen. With `reabre` false an existing workspace stays as the
        // test left it; without one it is created anyway.
        if (reabre || !f) Workspace(romaneio);
        // The handler has to be registered before AlteraRegistro, which shows the form modally and
        // returns after it closes. `acao` is held by reference, which is enough because it runs
        // inside this call.
        erp.Ui().OnModal<Detalhe>("TF_Faturamento_Detalhe_Romaneio", [&](Detalhe& d) {
            acao(d);
            // `acao` may already have closed the screen, by saving for instance; then there is
            // nothing left to leave. Otherwise the question about changed data is answered No, so
            // an edit of the load's own row is dropped, while item posts already written stay.
            if (d.Showing()) {
                erp.Ui().AnswerTo("Dados alterados", vcl::mrNo);
                erp.Ui().Click(d.B_Sair);
            }
        });
        // CreateForm also fills the global pointer to the form, and the Free below empties it
        // again. One detail at a time can exist this way.
        auto* d = vcl::CreateForm<Detalhe>(nullptr, F_Faturamento_Detalhe_Romaneio);
        d->PausaAtualizacaoCredito = 1;
        // The detail works on the workspace's own query, not on a copy. That is why R can read
        // what the detail has just filled in, and why the workspace's checks run when the detail
        // saves.
        d->AlteraRegistro(f->Q_Romaneio);
        d->Free();
    }

    // Reads the workspace's current row, with changes not yet posted. It needs a workspace, so
    // call it after Abre or Workspace has run.
    db::TField& R(const char* campo) { return f->Q_Romaneio->FieldByName(campo); }
    // Reads what is stored, past the datasets. Comparing it with R or a dataset field tells a
    // value that was written from one that is merely shown.
    rtl::Variant Banco(const std::string& sql) { return Scalar(sql); }

    // Types a value into the focused item's cell and leaves the row.
    void EditaItem(Detalhe& d, double item, const char* campo, double valor) {
        // Goes through the dataset, so the screen's own post checks run. When they refuse, the row
        // stays in dsEdit with the typed value, and the caller has to Cancel before editing
        // another item. A failed ASSERT leaves this lambda alone, and the test goes on with the
        // failure recorded.
        erp.Ui().Act([&] {
            ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(item)));
            d.Q_Item_Pedido->Edit();
            d.Q_Item_Pedido->FieldByName(campo).SetAsFloat(valor);
            d.Q_Item_Pedido->Post();
        });
    }

    // The text's dialog, for its title.
    const vcl::DialogRecord* Dialogo(const std::string& parte) {
        // Returns the first match in the order the dialogs came, or nullptr. The pointer goes into
        // the log itself, so use it before the log is cleared.
        for (const auto& r : erp.Ui().Log())
            if (r.text.find(parte) != std::string::npos) return &r;
        return nullptr;
    }

    // Null until Workspace has run; the helper it calls fills it. TearDown frees it.
    TF_Faturamento* f = nullptr;
    // GoogleTest builds a new fixture object for each test, so this starts false and the link is
    // attached anew in each test that needs it.
    bool ligado = false;
    // Static because it belongs to the suite, not to a test: SetUpTestSuite and TearDownTestSuite
    // run without a fixture object.
    static inline std::string master;
};

// ---- the show ---------------------------------------------------------------------------------

TEST_F(DetalheRomaneio, ShowsAnOpenLoadWithItsMaskPagesModalityAndCredit) {
    // The fixture stores modality 9. Without this the screen would have no empty field to fill,
    // and the default checked below could not be seen.
    Exec("UPDATE KORVA_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = NULL");
    Abre([&](Detalhe& d) {
        EXPECT_EQ(d.Caption(), "Detalhes Romaneio");
        EXPECT_FALSE(d.B_Novo->Visible());
        EXPECT_EQ(d.DBEdit1->EditMask, "lll 9a99");  // SP is a Brazilian state
        EXPECT_EQ(d.btnEncerrar->Caption(), "&Fechar Romaneio");
        EXPECT_TRUE(d.btnEncerrar->Enabled());
        EXPECT_TRUE(d.Panel1->Enabled());
        EXPECT_TRUE(d.TabPedidoSemLeitor->TabVisible());
        EXPECT_FALSE(d.TabPedidoSemLeitorHolvar->TabVisible());
        EXPECT_TRUE(d.TabSheet3->TabVisible());  // CSN control on, closing mode
        EXPECT_TRUE(d.DBEdit12->Visible());
        EXPECT_FALSE(d.TBS_frete->TabVisible());
        EXPECT_TRUE(d.gbSituacaoCliente->Visible());
        EXPECT_FALSE(d.tabRemessaContaOrdem->TabVisible());
        EXPECT_EQ(d.Q_Item_Pedido->RecordCount(), 2);
        // On an item's row VALOR_TOTAL is the sum of the grid, not the item's own value: 10 kg x
        // 10,00 + 10 kg x 20,00 = 300,00, the same figure Q_TotalItem gives.
        EXPECT_DOUBLE_EQ(d.Q_Item_Pedido->FieldByName("VALOR_TOTAL").AsFloat(), 300);
        EXPECT_DOUBLE_EQ(d.Q_TotalItem->FieldByName("VALOR_TOTAL").AsFloat(), 300);
        // The first modality of layout 3.10 for a load without one.
        EXPECT_DOUBLE_EQ(R("CODIGO_MODALIDADE_FRETE").AsFloat(), 0);
        // One less than the seven stored, because layout 3.10 leaves one out; the 4.00 case
        // further down gets all seven.
        EXPECT_EQ(d.Q_ModalidadePadrao->RecordCount(), 6);
        EXPECT_DOUBLE_EQ(d.Q_Credito_Cliente->FieldByName("VALOR_CREDITO_TOTAL").AsFloat(), 100000);
        // The load's row is already being edited when the screen shows, so tests can set its
        // fields without calling Edit first.
        EXPECT_EQ(d.MainTable->State(), db::dsEdit);
    });
    // Freeing the form has to empty the global, or later code would take a destroyed detail for a
    // living one.
    EXPECT_EQ(F_Faturamento_Detalhe_Romaneio, nullptr);
}

// The seal fields show whole when the company uses them; without them the
// header gives their room back.
TEST_F(DetalheRomaneio, TheSealRowFitsTheHeaderOnlyWhenUsed) {
    // Both settings run in one test, so the second round also proves that the height follows the
    // parameter and is not left over from the round before.
    for (int selo : {0, 1}) {
        SCOPED_TRACE(selo);
        Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = " + std::to_string(selo));
        Abre([&](Detalhe& d) {
            EXPECT_EQ(d.edtSeloFiscalNumero->Visible(), selo == 1);
            // The row of the seal fields takes 190 - 168 = 22 pixels, which the panel gives back
            // when the company does not use them.
            EXPECT_EQ(d.Panel1->Height, selo ? 190 : 168);
            for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{d.edtSeloFiscalNumero, d.edtSeloFiscalSerie,
                                                                          d.DBE_Entregador2}) {
                // Hidden controls may lie below the panel's edge; a visible one that does would be
                // cut off.
                if (c->Visible()) {
                    EXPECT_LE(c->Top + c->Height, d.Panel1->Height) << c->Name();
                }
            }
        });
    }
}

// Items shipped with the reader join the grid only where the load or the
// order ships from the warehouse; an item without shipping mode never does.
TEST_F(DetalheRomaneio, ReaderItemsJoinTheGridByExpeditionPlace) {
    // A third item beside the two without reader. Its shipping mode is rewritten for each case,
    // while 8111 and 8112 keep 'B' and stay as the control.
    Item(8113, 8101, 2, 3, 3, 20);
    // `modo` is SQL text, with its quotes, so that the last case can write a bare NULL. The other
    // two are plain letters and are quoted where the UPDATE is built.
    struct Caso {
        const char *romaneio, *pedido, *modo;
        bool noGrid;
    } casos[] = {
        {"M", "N", "'L'", true},  {"A", "N", "'L'", true},  {"N", "A", "'L'", true},
        {"N", "N", "'L'", false}, {"M", "A", "NULL", false},
    };
    // An 'M' or 'A' on the load, or an 'A' on the order, is enough for a reader item; with 'N' on
    // both it stays out. The last case would pass by place and fails by its missing mode alone.
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.romaneio) + " " + c.pedido + " " + c.modo);
        Exec(std::string("UPDATE KORVA_VEN.ROMANEIO SET LOCAL_EXPEDICAO = '") + c.romaneio + "'");
        Exec(std::string("UPDATE KORVA_VEN.PEDIDO SET LOCAL_EXPEDICAO = '") + c.pedido + "'");
        Exec(std::string("UPDATE KORVA_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = ") + c.modo +
             " WHERE SEQUENCIAL_ITEM_PEDIDO = 8113");
        Abre([&](Detalhe& d) {
            // The result of Locate is itself the thing tested: found in the grid or not, as the
            // case says.
            EXPECT_EQ(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(8113)), c.noGrid);
            EXPECT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(8111)));  // without reader
        });
    }
}

// Two states of one sealed load: first with an invoice on its order, then without it in a company
// abroad. Together they separate what the seal does (the button's caption) from what the invoice
// does (the locks).
TEST_F(DetalheRomaneio, ShowOfASealedInvoicedLoadAbroadLocksAndDropsTheMasks) {
    // An empty UF_PLACA gives the mask without the blank, "lll9a99" instead of "lll 9a99". The
    // stored modality 1 is there to show that the screen's default does not replace a value.
    Exec("UPDATE KORVA_VEN.ROMANEIO SET NUMERO_LACRE = 'L-77', UF_PLACA = NULL, CODIGO_MODALIDADE_FRETE = 1 "
         "WHERE SEQUENCIAL_ROMANEIO = 8001");
    Exec("UPDATE KORVA_VEN.PARAMETROS SET VERSAO_XML_NFE = '4.00'");
    // The invoice names the order and not the load, so the screen has to find it through the
    // load's orders to know that the load is invoiced.
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO, DATA_SAIDA) "
         "VALUES (8201, 1, 8101, TO_DATE('02/03/2026','DD/MM/YYYY'))");
    Abre([&](Detalhe& d) {
        EXPECT_EQ(d.DBEdit1->EditMask, "lll9a99");  // no state
        EXPECT_FALSE(d.Panel1->Enabled());
        EXPECT_FALSE(d.Panel2->Enabled());
        EXPECT_EQ(d.btnEncerrar->Caption(), "&Reabrir Romaneio");
        EXPECT_FALSE(d.btnEncerrar->Enabled());  // invoices issued
        EXPECT_FALSE(d.b_FecharFrete->Enabled());
        EXPECT_FALSE(d.btnControlePallet->Enabled());
        EXPECT_EQ(d.Q_ModalidadePadrao->RecordCount(), 7);  // layout 4: the whole table
        // Stored as 1 and still 1: the first modality is filled in for an empty field, not over a
        // chosen one.
        EXPECT_DOUBLE_EQ(R("CODIGO_MODALIDADE_FRETE").AsFloat(), 1);
        EXPECT_FALSE(d.grdFamiliaGrupoDBTableView1QUANTIDADE_PESO->Options.Editing);
    });
    Exec("UPDATE KORVA_FIS.EMPRESA SET ID_PAIS = 2");
    // The load is still sealed with L-77. That the panel and the button are free again in the next
    // opening shows that the invoice had locked them, not the seal.
    Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA");
    Abre([&](Detalhe& d) {
        EXPECT_EQ(d.DBEdit1->EditMask, "");
        EXPECT_TRUE(d.v_pedido_exportacao);
        EXPECT_TRUE(d.Panel1->Enabled());
        EXPECT_TRUE(d.btnEncerrar->Enabled());
    });
}

// The local parameter FRETE_ROMANEIO_MESTRE is 1 in both openings. What the screen holds
// afterwards depends on the load's row behind the link: 1 with a freight closing date, 0 when that
// date is empty.
TEST_F(DetalheRomaneio, FreightRunsThroughTheLinkToTheMasterDatabase) {
    // Needed here because the test writes through the link before a workspace has attached it.
    Master();
    // The head office's database is shared by the whole suite, so the table is emptied before the
    // row goes in and again at the end. A row left behind would decide the freight of load 8001 in
    // later tests.
    Exec("DELETE FROM KORVA_VEN.ROMANEIO@MASTER");
    Exec("INSERT INTO KORVA_VEN.ROMANEIO@MASTER (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA_FECHAMENTO_FRETE) "
         "VALUES (8001, 1, SYSDATE)");
    Abre([&](Detalhe& d) { EXPECT_DOUBLE_EQ(d.Q_Parametros->FieldByName("frete_romaneio_mestre").AsFloat(), 1); });
    Exec("UPDATE KORVA_VEN.ROMANEIO@MASTER SET DATA_FECHAMENTO_FRETE = NULL");
    Abre([&](Detalhe& d) { EXPECT_DOUBLE_EQ(d.Q_Parametros->FieldByName("frete_romaneio_mestre").AsFloat(), 0); });
    Exec("DELETE FROM KORVA_VEN.ROMANEIO@MASTER");
}

// ---- the transport exits -------------------------------------------------------------------------

TEST_F(DetalheRomaneio, CarrierVehicleAndCrewExitsResolveOrRefuse) {
    // The active flag that counts is the one of the entity behind the carrier. Carriers 3 and 4
    // differ in that: 3 points to an active entity, 4 to an inactive one.
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (30, 'TRANSP ATIVA', 1)");
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (31, 'TRANSP INATIVA', 0)");
    // GERAR_CONHECIMENTO_TRANSPORTE 1 makes the CT-e order edit appear once this carrier is typed.
    Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, GERAR_CONHECIMENTO_TRANSPORTE, "
         "ID_ENTIDADE) VALUES (3, 'TRANSP ATIVA', 1, 30)");
    Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE) "
         "VALUES (4, 'TRANSP INATIVA', 31)");
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (40, 'MOTORISTA', 1)");
    Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (12, 'JOAO MOTORISTA', 40)");
    Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (15, 'PEDRO AJUDANTE', 40)");
    // The vehicle has two plates. The trailer's, CAR9T00, is the one expected on the load, not
    // ABC1D23.
    Exec("INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, CAPACIDADE_CARGA, NUMERO_PLACA, "
         "PLACA_CARRETA, ATIVO_INATIVO) VALUES (5, 'CARRETA', 28000, 'ABC1D23', 'CAR9T00', 'A')");
    Exec("INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, ATIVO_INATIVO) VALUES (6, 'VELHO', 'I')");
    // Ties driver 12 and helper 15 to vehicle 5, so typing the vehicle alone has to bring both
    // codes and both names.
    Exec("INSERT INTO KORVA_VEN.PARAMETRO_EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_MOTORISTA, CODIGO_ENTREGADOR) "
         "VALUES (5, 12, 15)");
    Abre([&](Detalhe& d) {
        // The lookups run when an edit is left, not while it is typed in. Moving the focus to
        // DBEdit11 is what makes the exit happen.
        auto digita = [&](vcl::TDBEdit* e, const std::string& texto) {
            erp.Ui().Type(e, texto);
            erp.Ui().Focus(d.DBEdit11);
        };
        // One refused entry: the edit it goes into, the code typed and the dialog it must raise.
        struct Caso {
            vcl::TDBEdit* Edit;
            std::string Texto;
            const char* Mensagem;  // nullptr: accepted
        };
        // Codes that must be refused: an inactive carrier, a vehicle that does not exist and one
        // marked 'I'. Missing and inactive vehicles have different messages, so both are needed.
        for (const Caso& c : {Caso{d.DBEdit2, "4", "Essa Transportadora encontra-se inativada"},
                              Caso{d.DBEdit7, "99", "Veículo não localizado"},
                              Caso{d.DBEdit7, "6", "Veículo encontra-se Inativo"}}) {
            // Without this a message from the case before could satisfy the check.
            erp.Ui().ClearLog();
            erp.Ui().Type(c.Edit, c.Texto);
            erp.Ui().Focus(d.DBEdit11);
            EXPECT_TRUE(erp.Ui().Shown(c.Mensagem)) << c.Texto;
            // The refused code is taken out of the field, so it is not still standing there when
            // the next edit is left.
            erp.Ui().Act([&] { c.Edit->Field()->Clear(); });
        }
        digita(d.DBEdit2, "3");
        EXPECT_EQ(R("RAZAO_SOCIAL").AsString(), "TRANSP ATIVA");
        EXPECT_TRUE(d.edtPedidoCTe->Visible());
        // The vehicle's usual crew and its trailer plate.
        erp.Ui().Act([&] { R("PLACA_VEICULO").Clear(); });
        // The plate was emptied just before, so the value found below can only have come from the
        // vehicle.
        digita(d.DBEdit7, "5");
        EXPECT_EQ(R("VEICULO_DESCRICAO").AsString(), "CARRETA");
        EXPECT_DOUBLE_EQ(R("CODIGO_MOTORISTA").AsFloat(), 12);
        EXPECT_EQ(R("MOTORISTA_NOME").AsString(), "JOAO MOTORISTA");
        EXPECT_DOUBLE_EQ(R("CODIGO_ENTREGADOR").AsFloat(), 15);
        EXPECT_EQ(R("ENTREGADOR_NOME").AsString(), "PEDRO AJUDANTE");
        EXPECT_EQ(R("PLACA_VEICULO").AsString(), "CAR9T00");
        // A code without employee only empties the name.
        erp.Ui().ClearLog();
        // No employee 77 exists. Unlike an unknown vehicle this raises no dialog, which the empty
        // log proves.
        digita(d.DBE_Entregador2, "77");
        EXPECT_TRUE(R("ENTREGADOR_NOME2").IsNull());
        EXPECT_TRUE(erp.Ui().Log().empty());
        // Clearing the carrier hides the CT-e order and clears it.
        erp.Ui().Act([&] { R("ID_CTE_PEDIDO").SetAsFloat(5); });
        erp.Ui().Act([&] { R("SEQUENCIAL_TRANSPORTADORA").Clear(); });
        // Clearing the field in code moves no focus and so raises no exit event; the handler is
        // called directly to stand for the user leaving the edit.
        erp.Ui().Act([&] { d.DBEdit2Exit(d.DBEdit2); });
        EXPECT_FALSE(d.edtPedidoCTe->Visible());
        EXPECT_TRUE(R("ID_CTE_PEDIDO").IsNull());
    });
}

// ---- items against the credit -----------------------------------------------------------------------

TEST_F(DetalheRomaneio, ItemChangesAreWrittenAtOnceAndStopAtTheDayLimit) {
    // Limit 1000,00 per day; other orders of the day 400,00; the load 300,00.
    Exec("UPDATE KORVA_FIN.CLIENTE SET TIPO_LIMITE_PEDIDO = 'D', LIMITE_PEDIDO = 1000");
    // Passing 0 puts the order on no load. It is of the same customer and the same day, and that
    // alone makes its 400,00 count against the day limit.
    Pedido(8102, 1, 1, "02/03/2026", 0);
    Item(8121, 8102, 1, 40, 40, 10);
    Abre([&](Detalhe& d) {
        EXPECT_EQ(d.lblLimitePedido->Caption(), "Limite p/ Dia");
        // +301,00 would pass 1000 - 400 = 600 against 300 + 301.
        erp.Ui().ClearLog();
        // 40.1 kg x 10,00 is 401,00 where the item had 100,00. The load would be 601,00 with
        // 600,00 of the day left.
        EditaItem(d, 8111, "QUANTIDADE_PESO", 40.1);
        EXPECT_TRUE(erp.Ui().Shown("Valor do Pedido Ultrapassou o limite por Dia do Cliente !"));
        // A refused post leaves the row open with the typed weight, and the database still has the
        // 10 kg.
        EXPECT_EQ(d.Q_Item_Pedido->State(), db::dsEdit);
        EXPECT_DOUBLE_EQ(Banco("SELECT QUANTIDADE_PESO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 8111").AsFloat(), 10);
        // posted again as it stands (leaving the row, saving): refused again
        erp.Ui().ClearLog();
        // The comparison has to start from the stored 10 kg each time. If the refused 40.1 were
        // taken as the starting point, this second post would seem to add nothing and would go
        // through.
        erp.Ui().Act([&] { d.Q_Item_Pedido->Post(); });
        EXPECT_TRUE(erp.Ui().Shown("Valor do Pedido Ultrapassou o limite por Dia do Cliente !"));
        EXPECT_DOUBLE_EQ(Banco("SELECT QUANTIDADE_PESO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 8111").AsFloat(), 10);
        // Drops the 40.1 and returns the row to its stored 10 kg, so the next raise is counted
        // from there.
        erp.Ui().Act([&] { d.Q_Item_Pedido->Cancel(); });
        // +300,00 passes (600 is not less than 600) and is written with the
        // gross weight and the quantity to bill.
        erp.Ui().ClearLog();
        EditaItem(d, 8111, "QUANTIDADE_PESO", 40);
        EXPECT_FALSE(erp.Ui().Shown("Ultrapassou"));
        EXPECT_DOUBLE_EQ(Banco("SELECT QUANTIDADE_PESO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 8111").AsFloat(), 40);
        // Only the net weight was typed; the gross weight has to follow it in the same post.
        EXPECT_DOUBLE_EQ(Banco("SELECT QUANTIDADE_PESO_BRUTO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 8111").AsFloat(), 40);
        // Changing the weight does not mark the item as shipped. That is left to the closing of
        // the load.
        EXPECT_DOUBLE_EQ(Banco("SELECT EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 8111").AsFloat(), 0);
        // 40 kg x 10,00 + 10 kg x 20,00 = 600,00: the total is read again after a post, not left
        // at 300,00.
        EXPECT_DOUBLE_EQ(d.Q_TotalItem->FieldByName("VALOR_TOTAL").AsFloat(), 600);
        // Lowering is never tested.
        EditaItem(d, 8112, "QUANTIDADE_PESO", 1);
        // The log has not been cleared since the accepted raise, so this covers both that post and
        // the lowering.
        EXPECT_FALSE(erp.Ui().Shown("Ultrapassou"));
    });
}

// Left of the day and taken by the load, both to the cent: 1000,00 - 512,20
// reads 487.79999999999995 in binary, 300,00 + 187,80 reads 487.8.
TEST_F(DetalheRomaneio, TheDayLimitIsReachedToTheCent) {
    // Rounding both sides to the cent is what this test protects. Compared as raw doubles,
    // 487.79999999999995 is less than 487.8 and a load that just reaches its limit would be
    // refused.
    Exec("UPDATE KORVA_FIN.CLIENTE SET TIPO_LIMITE_PEDIDO = 'D', LIMITE_PEDIDO = 1000");
    Pedido(8102, 1, 1, "02/03/2026", 0);
    Item(8121, 8102, 1, 51.22, 51.22, 10);  // 512,20 elsewhere that day
    Abre([&](Detalhe& d) {
        struct Caso {
            double peso;  // of item 8111 at 10,00, from 10 kg
            bool recusa;
        };
        // The refused weight comes first on purpose: cancelled, the row is back at 10 kg, so 28.78
        // is counted from the same start. 28.78 x 10,00 - 100,00 = 187,80, and 1000,00 - 512,20 -
        // 300,00 leaves just that.
        for (const Caso& c : {Caso{28.79, true},     // +187,90: one cent over
                              Caso{28.78, false}}) {  // +187,80: exactly the limit
            erp.Ui().ClearLog();
            EditaItem(d, 8111, "QUANTIDADE_PESO", c.peso);
            EXPECT_EQ(erp.Ui().Shown("Valor do Pedido Ultrapassou o limite por Dia do Cliente !"), c.recusa) << c.peso;
            // An accepted post is back in browse and has nothing to cancel; a refused one would
            // otherwise hold the row for the next case.
            if (d.Q_Item_Pedido->State() == db::dsEdit) erp.Ui().Act([&] { d.Q_Item_Pedido->Cancel(); });
        }
        // Confirms that the limit weight was written, and that the refused one before it left no
        // trace.
        EXPECT_DOUBLE_EQ(Banco("SELECT QUANTIDADE_PESO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 8111").AsFloat(), 28.78);
    });
}

// Each item posted moves the load's value the next item's day limit is
// tested against, a lowering as well as a raise.
TEST_F(DetalheRomaneio, TheDayLimitSeesTheItemsPostedBefore) {
    // 850,00 - 400,00 elsewhere that day leaves 450,00; the load is 300,00.
    Exec("UPDATE KORVA_FIN.CLIENTE SET TIPO_LIMITE_PEDIDO = 'D', LIMITE_PEDIDO = 850");
    Pedido(8102, 1, 1, "02/03/2026", 0);
    Item(8121, 8102, 1, 40, 40, 10);
    Abre([&](Detalhe& d) {
        // One step of a sequence. `carga` is not used for the test itself; it is printed when a
        // step fails, to tell which one.
        struct Caso {
            double item, peso;
            bool recusa;
            const char* carga;  // the load after the change
        };
        // The order of the rows matters, since each accepted post is the start of the next. 8111
        // at 20 kg gives 200 + 200 = 400; 8112 at 12.5 kg then gives 200 + 250 = 450, the limit.
        // Lowering 8111 to 10 kg frees 100, which 8112 takes up at 17.5 kg: 100 + 350 = 450.
        const Caso casos[] = {
            {8111, 20, false, "+100,00 on 8111: 400,00"},
            {8112, 15, true, "+100,00 on 8112: 500,00"},
            {8112, 12.5, false, "+50,00 on 8112: 450,00, the limit"},
            {8112, 13, true, "+10,00 on 8112: 460,00"},
            {8111, 10, false, "-100,00 on 8111: 350,00"},
            {8112, 17.5, false, "+100,00 on 8112: 450,00 again"},
        };
        // All steps run in one opening of the screen. Opening it again for each step would read
        // the load's value afresh and hide a total that is not kept up to date between posts.
        for (const Caso& c : casos) {
            erp.Ui().ClearLog();
            EditaItem(d, c.item, "QUANTIDADE_PESO", c.peso);
            EXPECT_EQ(erp.Ui().Shown("Valor do Pedido Ultrapassou o limite por Dia do Cliente !"), c.recusa) << c.carga;
            if (d.Q_Item_Pedido->State() == db::dsEdit) erp.Ui().Act([&] { d.Q_Item_Pedido->Cancel(); });
        }
    });
    // The two last accepted weights are stored; the refused 15 kg and 13 kg of 8112 are not.
    EXPECT_DOUBLE_EQ(Banco("SELECT QUANTIDADE_PESO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 8111").AsFloat(), 10);
    EXPECT_DOUBLE_EQ(Banco("SELECT QUANTIDADE_PESO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 8112").AsFloat(), 17.5);
}

// A unit item is valued by its weight when the product's weight unit (its
// own unit when it has none) is KG, else by the units shipped.
TEST_F(DetalheRomaneio, UnitItemsAreValuedByTheProductsWeightUnit) {
    // Product 3 is measured in boxes and weighed in KG, so its weight unit decides. Product 4
    // below has no weight unit and falls back to its own, CX.
    Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
         "CODIGO_UNIDADE_PESO, CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO) VALUES (3, 103, 'CUPIM CX', 'KG', 'CX', 18)");
    Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
         "CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO) VALUES (4, 104, 'TEMPERO', 'CX', 1)");
    // The numbers keep the two ways of valuing apart: by weight 36.5 x 20 = 730, by units it would
    // be 2 x 20 = 40. For item 8114 below it is 3 x 5 = 15 by units and would be 7 x 5 = 35 by
    // weight.
    Item(8113, 8101, 3, 2, 36.5, 20);
    Item(8114, 8101, 4, 3, 7, 5);
    // Item writes 'P', sold by weight. Only a 'U' item has its unit looked at.
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET TIPO_UNIDADE_MEDIDA = 'U' WHERE SEQUENCIAL_ITEM_PEDIDO IN (8113, 8114)");
    Abre([&](Detalhe& d) {
        db::TDataSet& i = *d.Q_Item_Pedido;
        // Stops here when the row is not in the grid; the checks below would otherwise read
        // whichever row the cursor stands on.
        ASSERT_TRUE(i.Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(8113)));
        // The query's unit is the one that decides the value, here the weight unit KG, and not the
        // product's own CX.
        EXPECT_EQ(i.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString(), "KG");
        EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_ITEM_PEDIDO_FECHAMENTO").AsFloat(), 730);  // 36.5 kg x 20
        ASSERT_TRUE(i.Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(8114)));
        EXPECT_EQ(i.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString(), "CX");
        EXPECT_DOUBLE_EQ(i.FieldByName("VALOR_ITEM_PEDIDO_FECHAMENTO").AsFloat(), 15);  // 3 boxes x 5
    });
}

// The limit kind is the edited item's own customer's, not the first
// customer's of the load.
TEST_F(DetalheRomaneio, TheDayLimitIsTheEditedItemsCustomers) {
    // Customer 2 has a day limit of 1000,00, while customer 1, the load's first, stays with the
    // kind 'P' and no order limit. Taking the wrong customer would let the raise below through.
    Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, LIMITE_CREDITO, BLOQUEIO_LIMITE, "
         "LIMITE_PEDIDO, TIPO_LIMITE_PEDIDO) VALUES (2, 'CLIENTE DOIS LTDA', '11.444.777/0001-61', 100000, 1, 1000, 'D')");
    // Goes on load 8001 beside customer 1's order, so the load now holds two customers with
    // different kinds of limit.
    Pedido(8103, 2);
    Item(8131, 8103, 1, 30, 30, 10);  // 300,00 on the load
    Pedido(8104, 2, 1, "02/03/2026", 0);
    Item(8141, 8104, 1, 40, 40, 10);  // 400,00 elsewhere that day
    Abre([&](Detalhe& d) {
        erp.Ui().ClearLog();
        // +301,00: 1000 - 400 = 600 against 300 + 301; as a per-order limit
        // 601 would pass.
        EditaItem(d, 8131, "QUANTIDADE_PESO", 60.1);
        EXPECT_TRUE(erp.Ui().Shown("Valor do Pedido Ultrapassou o limite por Dia do Cliente !"));
        // The refused 60.1 kg was not written; the stored 30 kg stand.
        EXPECT_DOUBLE_EQ(Banco("SELECT QUANTIDADE_PESO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 8131").AsFloat(), 30);
        if (d.Q_Item_Pedido->State() == db::dsEdit) erp.Ui().Act([&] { d.Q_Item_Pedido->Cancel(); });
    });
}

// Covers the switches around the limits: a credit limit with blocking on and off, and an order
// limit that is set or 0. The raise is the same 110,00 in each case, so the setting alone makes
// the difference.
TEST_F(DetalheRomaneio, CreditAndOrderLimitsBlockOnlyWhenTheyApply) {
    struct Caso {
        const char* Ajuste;
        const char* Mensagem;  // nullptr: accepted
    };
    // With a credit limit of 300 the order's own 300,00 leave nothing for a raise, yet
    // BLOQUEIO_LIMITE 0 lets it pass. Against an order limit of 400 the order would come to 300 +
    // 110 = 410.
    for (const Caso& c : {
             Caso{"UPDATE KORVA_FIN.CLIENTE SET LIMITE_CREDITO = 300", "limite de Crédito do Cliente"},
             Caso{"UPDATE KORVA_FIN.CLIENTE SET LIMITE_CREDITO = 300, BLOQUEIO_LIMITE = 0", nullptr},
             Caso{"UPDATE KORVA_FIN.CLIENTE SET LIMITE_PEDIDO = 400", "limite por Pedido do Cliente"},
             Caso{"UPDATE KORVA_FIN.CLIENTE SET LIMITE_PEDIDO = 0", nullptr},
         }) {
        // The limits and the weight go back to their start before each case, because an accepted
        // case leaves 21 kg stored and each case changes just the columns it names.
        Exec("UPDATE KORVA_FIN.CLIENTE SET LIMITE_CREDITO = 100000, BLOQUEIO_LIMITE = 1, LIMITE_PEDIDO = 0");
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 10 WHERE SEQUENCIAL_ITEM_PEDIDO = 8111");
        Exec(c.Ajuste);
        Abre([&](Detalhe& d) {
            erp.Ui().ClearLog();
            EditaItem(d, 8111, "QUANTIDADE_PESO", 21);  // +110,00
            // Checks both ways: a case with a message must show a limit dialog, and a case without
            // one must show none.
            EXPECT_EQ(erp.Ui().Shown("Ultrapassou"), c.Mensagem != nullptr) << c.Ajuste;
            if (c.Mensagem) {
                EXPECT_TRUE(erp.Ui().Shown(c.Mensagem)) << c.Ajuste;
            }
            if (d.Q_Item_Pedido->State() == db::dsEdit) erp.Ui().Act([&] { d.Q_Item_Pedido->Cancel(); });
        });
    }
}

// An item marked "Em Falta" takes its value out of the order; put back it
// brings its whole value back, and the order limit sees the whole order:
// at 300,00 over the 250,00 limit it stays missing. Weighed 0 an item
// still counts at its ordered 10 kg, so a kilo more than it had is
// refused too.
TEST_F(DetalheRomaneio, AnItemZeroedAndRaisedAgainCountsInFullAgainstTheOrderLimit) {
    // The order is already over its limit when the screen opens. Taking value out must still be
    // possible; bringing it back must not.
    Exec("UPDATE KORVA_FIN.CLIENTE SET LIMITE_PEDIDO = 250");  // the order stands at 300,00
    // `zera` brings the item to nothing and `volta` tries to bring it back. `coluna` is the stored
    // column that tells whether the refusal held.
    struct Caso {
        const char* como;
        std::function<void(Detalhe&)> zera, volta;
        const char* coluna;  // zeroed by `zera` and still 0 after the refusal
    };
    // Setting the field in code does not raise the grid's event, so the column's handler is called
    // right after it. The handler also posts the row, which is why no Post is written here.
    const auto emFalta = [&](Detalhe& d, int marca) {
        erp.Ui().Act([&] {
            ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(8111)));
            d.Q_Item_Pedido->Edit();
            d.Q_Item_Pedido->FieldByName("CANCELADO").SetAsInteger(marca);
            d.grdFamiliaGrupoDBTableView1CANCELADOPropertiesEditValueChanged(d.grdFamiliaGrupoDBTableView1);
        });
    };
    // Two roads to zero: the mark clears the ordered quantity, while a typed 0 clears just the
    // weight. They are checked on different columns for that reason.
    const Caso casos[] = {
        {"Em Falta", [&](Detalhe& d) { emFalta(d, 1); }, [&](Detalhe& d) { emFalta(d, 0); }, "QUANTIDADE"},
        {"peso 0", [&](Detalhe& d) { EditaItem(d, 8111, "QUANTIDADE_PESO", 0); },
         [&](Detalhe& d) { EditaItem(d, 8111, "QUANTIDADE_PESO", 11); }, "QUANTIDADE_PESO"},
    };
    for (const Caso& c : casos) {
        // Puts item 8111 back as the fixture made it, with the mark and its label gone, so the
        // second road does not start from what the first one left.
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 10, QUANTIDADE_EXPEDIDO = 10, QUANTIDADE = 10, "
             "CANCELADO = 0, ROTULO = NULL, EXPEDIDO = 0 WHERE SEQUENCIAL_ITEM_PEDIDO = 8111");
        // The column name comes from the case, so one query serves both roads.
        const std::string coluna = "SELECT " + std::string(c.coluna) +
                                   " FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 8111";
        Abre([&](Detalhe& d) {
            erp.Ui().ClearLog();
            c.zera(d);
            // Lowering an order that is over its limit is not refused, by either road.
            EXPECT_FALSE(erp.Ui().Shown("Ultrapassou")) << c.como;
            EXPECT_DOUBLE_EQ(Banco(coluna).AsFloat(), 0) << c.como;
            c.volta(d);
            EXPECT_TRUE(erp.Ui().Shown("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !")) << c.como;
            // Read again after the refusal: the value brought back must not have reached the
            // database.
            EXPECT_DOUBLE_EQ(Banco(coluna).AsFloat(), 0) << c.como;
            if (d.Q_Item_Pedido->State() == db::dsEdit) erp.Ui().Act([&] { d.Q_Item_Pedido->Cancel(); });
        });
    }
}

// An item of the load that the order screen stored unshipped (its shipped
// quantity and weight 0, as it stores every item changed without lots):
// 10 boxes at 50,00, worth its ordered 500,00 until the closing says more.
class ItemNaoExpedido : public DetalheRomaneio {
protected:
    // The base rows come first, as the boxes go on its order 8101. Product 4 has CX as its unit
    // and no weight unit, so its items are valued by units and not by weight.
    void SetUp() override {
        DetalheRomaneio::SetUp();
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
             "PESO_LIQUIDO) VALUES (4, 104, 'TEMPERO', 'CX', 1)");
    }
    // Item writes the shipped quantity equal to the ordered one, so the UPDATE sets it to 0 again;
    // the weight is 0 from the call. The result is worth 10 x 50,00 = 500,00 by its ordered boxes.
    void Caixas(int seq, int pedido) {
        Item(seq, pedido, 4, 10, 0, 50);
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET TIPO_UNIDADE_MEDIDA = 'U', QUANTIDADE_EXPEDIDO = 0, EXPEDIDO = 1 "
             "WHERE SEQUENCIAL_ITEM_PEDIDO = " + Nr(seq));
    }
};

// Typing the ordered boxes as shipped adds nothing: the customer's 100,00
// left already counts them (6 000,00 owed, 3 400,00 and 500,00 of orders
// against 10 000,00); three boxes more are a real raise and refused.
TEST_F(ItemNaoExpedido, CountsItsOrderedBoxesAgainstTheCredit) {
    // The fixture's two items would add 300,00 to the sum. Without them the order is just the
    // boxes, as the figures above count it.
    Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 8101");
    Exec("UPDATE KORVA_FIN.CLIENTE SET LIMITE_CREDITO = 10000");
    // An open receivable takes up credit just as orders do: 6000,00 of the 10000,00 limit.
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, VALOR) VALUES (9001, 1, 6000)");
    Pedido(8102, 1, 1, "02/03/2026", 0);
    Item(8121, 8102, 1, 340, 340, 10);
    Caixas(8115, 8101);
    Abre([&](Detalhe& d) {
        ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(8115)));
        // Nothing is shipped yet, and still the item shows its 10 ordered boxes x 50,00.
        EXPECT_DOUBLE_EQ(d.Q_Item_Pedido->FieldByName("VALOR_ITEM_PEDIDO_FECHAMENTO").AsFloat(), 500);
        // 10000 - 6000 - 3400 - 500 = 100. The 500,00 of the boxes is already taken off here,
        // which is why typing them as shipped must not take it off again.
        EXPECT_DOUBLE_EQ(d.Q_Credito_Cliente->FieldByName("VALOR_DISPONIVEL").AsFloat(), 100);
        erp.Ui().ClearLog();
        EditaItem(d, 8115, "QUANTIDADE_EXPEDIDO", 10);
        EXPECT_FALSE(erp.Ui().Shown("Ultrapassou"));
        EXPECT_DOUBLE_EQ(Banco("SELECT QUANTIDADE_EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 8115").AsFloat(), 10);
        // 13 x 50,00 = 650,00 against 500,00: the raise of 150,00 is more than the 100,00 left.
        EditaItem(d, 8115, "QUANTIDADE_EXPEDIDO", 13);  // +150,00
        EXPECT_TRUE(erp.Ui().Shown("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"));
        erp.Ui().Act([&] { d.Q_Item_Pedido->Cancel(); });
    });
    // The accepted 10 boxes stay stored; the refused 13 do not.
    EXPECT_DOUBLE_EQ(Banco("SELECT QUANTIDADE_EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 8115").AsFloat(), 10);
}

// Brought back from "Em Falta", the boxes are worth their ordered 500,00
// again: with 600,00 freed and 400,00 of it taken by another item, they
// are refused and stay missing. A unit item of a KG product with no
// weight, 10 at 2 kg and 5,00 (100,00), typed as 40 shipped is worth
// 400,00: its 300,00 more is refused against the 100,00 left.
TEST_F(ItemNaoExpedido, BroughtBackOrRaisedWithoutWeightItIsTestedForItsWholeValue) {
    Caixas(8115, 8101);
    Exec("UPDATE KORVA_FIN.CLIENTE SET LIMITE_CREDITO = 900");  // the order's 800,00 and 100,00 left
    Abre([&](Detalhe& d) {
        // Kept to pass as the sender of the column's handler, which is called directly below.
        auto* view = d.grdFamiliaGrupoDBTableView1;
        erp.Ui().Act([&] {
            ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(8115)));
            d.Q_Item_Pedido->Edit();
            d.Q_Item_Pedido->FieldByName("CANCELADO").SetAsInteger(1);
            d.grdFamiliaGrupoDBTableView1CANCELADOPropertiesEditValueChanged(view);
        });
        // Cleared after the marking, so the check below concerns the raise of 8112 alone.
        erp.Ui().ClearLog();
        // 30 kg x 20,00 is 600,00 where the item had 200,00. The raise uses 400,00 of the 600,00
        // and leaves 200,00, too little for the boxes to come back.
        EditaItem(d, 8112, "QUANTIDADE_PESO", 30);  // +400,00 of the 600,00 left
        EXPECT_FALSE(erp.Ui().Shown("Ultrapassou"));
        erp.Ui().Act([&] {
            ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(8115)));
            d.Q_Item_Pedido->Edit();
            d.Q_Item_Pedido->FieldByName("CANCELADO").SetAsInteger(0);
            d.grdFamiliaGrupoDBTableView1CANCELADOPropertiesEditValueChanged(view);
        });
        // Fetches the dialog itself, not just whether it was shown, because its caption is checked
        // too.
        const vcl::DialogRecord* aviso = Dialogo("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
        ASSERT_NE(aviso, nullptr);
        EXPECT_EQ(aviso->caption, ".:: Advertência ::.");
        EXPECT_EQ(d.Q_Item_Pedido->State(), db::dsEdit);
        erp.Ui().Act([&] { d.Q_Item_Pedido->Cancel(); });
    });
    // The ordered quantity is still the 0 that the mark wrote, so the refused return changed
    // nothing.
    EXPECT_DOUBLE_EQ(Banco("SELECT QUANTIDADE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 8115").AsFloat(), 0);

    // Second situation, on the same load: the boxes are removed and 8112 goes back to 10 kg, which
    // brings the order to 300,00 again before the new item is added.
    Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 8115");
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 10 WHERE SEQUENCIAL_ITEM_PEDIDO = 8112");
    // 10 units of a product of 2 kg at 5,00, with no weight of its own. The value is worked out as
    // 10 x 2 kg x 5,00 = 100,00.
    Item(8116, 8101, 2, 10, 0, 5);
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET TIPO_UNIDADE_MEDIDA = 'U', QUANTIDADE_EXPEDIDO = 0, EXPEDIDO = 1 "
         "WHERE SEQUENCIAL_ITEM_PEDIDO = 8116");
    Exec("UPDATE KORVA_FIN.CLIENTE SET LIMITE_CREDITO = 500");  // the order's 400,00 and 100,00 left
    Abre([&](Detalhe& d) {
        ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(8116)));
        EXPECT_DOUBLE_EQ(d.Q_Item_Pedido->FieldByName("VALOR_ITEM_PEDIDO_FECHAMENTO").AsFloat(), 100);
        erp.Ui().ClearLog();
        // 40 units x 2 kg x 5,00 = 400,00. Taking the missing weight as 0 would value the item at
        // nothing and let this through.
        EditaItem(d, 8116, "QUANTIDADE_EXPEDIDO", 40);
        EXPECT_TRUE(erp.Ui().Shown("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"));
        EXPECT_EQ(d.Q_Item_Pedido->State(), db::dsEdit);
        erp.Ui().Act([&] { d.Q_Item_Pedido->Cancel(); });
    });
    EXPECT_DOUBLE_EQ(Banco("SELECT QUANTIDADE_EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 8116").AsFloat(), 0);
}

// The same day's other order counts its unshipped boxes: 1 000,00 less
// 500,00 leaves 500,00 for the load's 300,00 and a raise of 210,00.
TEST_F(ItemNaoExpedido, CountsInTheDayOfAnotherOrder) {
    // Under a day limit the other order has to be valued the same way as the load's own items. If
    // its unshipped boxes counted as 0, 1000,00 would be left and the raise would pass.
    Exec("UPDATE KORVA_FIN.CLIENTE SET TIPO_LIMITE_PEDIDO = 'D', LIMITE_PEDIDO = 1000");
    Pedido(8104, 1, 1, "02/03/2026", 0);
    Caixas(8141, 8104);
    Abre([&](Detalhe& d) {
        erp.Ui().ClearLog();
        // 31 kg x 10,00 is 210,00 more: 300 + 210 = 510 against the 500 left of the day.
        EditaItem(d, 8111, "QUANTIDADE_PESO", 31);
        EXPECT_TRUE(erp.Ui().Shown("Valor do Pedido Ultrapassou o limite por Dia do Cliente !"));
        erp.Ui().Act([&] { d.Q_Item_Pedido->Cancel(); });
        erp.Ui().ClearLog();
        EditaItem(d, 8111, "QUANTIDADE_PESO", 30);  // +200,00: the limit to the cent
        EXPECT_FALSE(erp.Ui().Shown("Ultrapassou"));
    });
    // The accepted weight is stored, so the limit itself may be reached.
    EXPECT_DOUBLE_EQ(Banco("SELECT QUANTIDADE_PESO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 8111").AsFloat(), 30);
}

// The head office's debt leaves out the viewed order at its whole 800,00.
TEST_F(ItemNaoExpedido, LeavesTheReplicatedDebtOfItsOrder) {
    // From here the credit comes from the head office's history row and not from a local sum.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_LIMITE_CREDITO_RPL = 1");
    Caixas(8115, 8101);
    Abre([&](Detalhe& d) {
        // Puts the cursor on an item of order 8101, so that this is the order whose value is taken
        // off the debt.
        ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", rtl::Variant(8115)));
        // Done while the screen is open, because the show has already written the history row. The
        // call below reads the altered figures, which shows that it does not write over them.
        Exec("UPDATE KORVA_VEN.HISTORICO_LIMITE_CREDITO_RPL SET VALOR_DEBITO_TOTAL = 1000");
        d.atualizaCreditoCliente();
        // 1000 - 800 = 200. The 800,00 hold the boxes at their ordered 500,00 beside the 300,00 of
        // the other items.
        EXPECT_DOUBLE_EQ(d.Q_Credito_Cliente->FieldByName("VALOR_DEBITO_TOTAL").AsFloat(), 200);
    });
}

// Weighed 0 the item counts at its ordered 10 kg in the order as stored, so
// weighed 10 kg again the order is its 300,00 once, at its limit; a kilo
// more is over it.
TEST_F(ItemNaoExpedido, WeighedZeroAndBackItCountsOnceInTheOrder) {
    // The limit is set to just what the order is worth, so that counting the item twice, as
    // 400,00, or once more by a kilo shows at once.
    Exec("UPDATE KORVA_FIN.CLIENTE SET LIMITE_PEDIDO = 300");
    Abre([&](Detalhe& d) {
        erp.Ui().ClearLog();
        EditaItem(d, 8111, "QUANTIDADE_PESO", 0);
        // From 0 kg back to 10 kg the order does not grow, because at 0 kg it already counted with
        // its ordered 10.
        EditaItem(d, 8111, "QUANTIDADE_PESO", 10);
        EXPECT_FALSE(erp.Ui().Shown("Ultrapassou"));
        // The order's value on the row is 300,00, so the return was not added on top of the
        // ordered weight.
        EXPECT_DOUBLE_EQ(d.Q_Item_Pedido->FieldByName("VALOR_TOTAL_PEDIDO_FECHAMENTO").AsFloat(), 300);
        // 11 kg x 10,00 + 200,00 = 310,00, over the limit of 300,00.
        EditaItem(d, 8111, "QUANTIDADE_PESO", 11);
        EXPECT_TRUE(erp.Ui().Shown("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"));
        erp.Ui().Act([&] { d.Q_Item_Pedido->Cancel(); });
    });
    EXPECT_DOUBLE_EQ(Banco("SELECT QUANTIDADE_PESO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 8111").AsFloat(), 10);
}

// A post is tested for what its own item adds: after one item's raise,
// another item posted unchanged (its gross weight, the closing's shipped
// mark) does not carry the first one's raise again.
TEST_F(DetalheRomaneio, APostIsTestedOnlyForWhatItsOwnItemAdds) {
    Exec("UPDATE KORVA_FIN.CLIENTE SET LIMITE_CREDITO = 450");  // 150,00 left beside the order's 300,00
    Abre([&](Detalhe& d) {
        erp.Ui().ClearLog();
        EditaItem(d, 8111, "QUANTIDADE_PESO", 20);  // +100,00: 50,00 left
        EditaItem(d, 8112, "QUANTIDADE_PESO", 10);  // as it was
        EXPECT_FALSE(erp.Ui().Shown("Ultrapassou"));
        // Browse state shows that the unchanged post went through; a refused one would have left
        // dsEdit.
        EXPECT_EQ(d.Q_Item_Pedido->State(), db::dsBrowse);
        // A real raise of the other item is still tested: +60,00 is refused, +40,00 passes.
        EditaItem(d, 8112, "QUANTIDADE_PESO", 13);
        // 13 kg x 20,00 is 60,00 more than the stored 200,00, and the raise of 8111 had left
        // 50,00.
        EXPECT_TRUE(erp.Ui().Shown("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"));
        erp.Ui().Act([&] { d.Q_Item_Pedido->Cancel(); });
        erp.Ui().ClearLog();
        // 12 kg x 20,00 is 40,00 more and fits, leaving 10,00 for the closing.
        EditaItem(d, 8112, "QUANTIDADE_PESO", 12);
        EXPECT_FALSE(erp.Ui().Shown("Ultrapassou"));
        // Closing marks both items shipped with 10,00 left.
        erp.Ui().Type(d.DBEdit6, "L-100");
        // The answer is queued before the click, because the confirmation is asked while the click
        // is still running.
        erp.Ui().Answer(vcl::mrYes);
        erp.Ui().Click(d.btnEncerrar);
        EXPECT_FALSE(erp.Ui().Shown("Ultrapassou"));
        EXPECT_EQ(d.btnEncerrar->Caption(), "&Reabrir Romaneio");
    });
    EXPECT_DOUBLE_EQ(Banco("SELECT QUANTIDADE_PESO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 8112").AsFloat(), 12);
    // The closing posts each item to mark it. Were the earlier raises counted again, the 10,00
    // left would have stopped it before both were marked.
    EXPECT_EQ(Banco("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE EXPEDIDO = 1").AsFloat(), 2);
}

// First a head office that does not answer, then the real routine. The screen must open in both
// cases; in the first it shows its figures as out of date.
TEST_F(DetalheRomaneio, ReplicatedCreditHistoryIsRetriedThreeTimes) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_LIMITE_CREDITO_RPL = 1");
    int chamadas = 0;
    // Takes the place of the real refresh, counts the calls and fails each time. It refers to the
    // local counter, so it must be replaced before the test ends; the registration further down
    // does that.
    oraemu::RegisterRoutine("KORVA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE", oraemu::RoutineKind::Procedure,
                            [&](oraemu::Engine&, oraemu::RoutineArgs&) -> rtl::Variant {
                                ++chamadas;
                                throw oraemu::EOracleError(20001, "matriz fora do ar");
                            });
    Abre([&](Detalhe& d) {
        // Three attempts, and then the show goes on without an error reaching the user.
        EXPECT_EQ(chamadas, 3);
        EXPECT_EQ(d.Q_Credito_Cliente->FieldByName("OBSERVACAO_ATUALIZACAO").AsString(), "LIMITE DESATUALIZADO!!!");
        // A failed attempt must not leave a transaction open, or the next write on the screen
        // would join it.
        EXPECT_FALSE(erp.Engine().InTransaction());
    });
    // The real refresh writes one history row per refresh: on show and after a post.
    erpdb::RegisterRoutines();
    Abre([&](Detalhe& d) {
        // Just one row: the three failed attempts before wrote none.
        EXPECT_EQ(Banco("SELECT COUNT(*) FROM KORVA_VEN.HISTORICO_LIMITE_CREDITO_RPL").AsFloat(), 1);
        // A lowering, so no limit can stop it; the post alone has to bring the second history row.
        EditaItem(d, 8112, "QUANTIDADE_PESO", 9);
        EXPECT_EQ(Banco("SELECT COUNT(*) FROM KORVA_VEN.HISTORICO_LIMITE_CREDITO_RPL").AsFloat(), 2);
        EXPECT_DOUBLE_EQ(d.Q_Credito_Cliente->FieldByName("VALOR_CREDITO_TOTAL").AsFloat(), 100000);
        // What is left and the debt are the head office's figures, not
        // worked out again here; the debt leaves out the order's 300,00.
        Exec("UPDATE KORVA_VEN.HISTORICO_LIMITE_CREDITO_RPL SET VALOR_DISPONIVEL = 777.7, VALOR_DEBITO_TOTAL = 1000");
        d.atualizaCreditoCliente();
        EXPECT_DOUBLE_EQ(d.Q_Credito_Cliente->FieldByName("VALOR_DISPONIVEL").AsFloat(), 777.7);
        // The figure prepared for display must follow the head office's as well, not a difference
        // worked out from limit and debt.
        EXPECT_DOUBLE_EQ(d.Q_Credito_Cliente->FieldByName("VALOR_DISPONIVEL_EXIBICAO").AsFloat(), 777.7);
        EXPECT_DOUBLE_EQ(d.Q_Credito_Cliente->FieldByName("VALOR_DEBITO_TOTAL").AsFloat(), 700);
    });
}

TEST_F(DetalheRomaneio, MissingMarkZeroesTheItemAndUntickingRestoresIt) {
    Abre([&](Detalhe& d) {
        auto* view = d.grdFamiliaGrupoDBTableView1;
        // This goes the user's way: the cell is focused first, and the toggle then works on the
        // focused check. The first grid row is item 8111.
        ASSERT_TRUE(erp.Ui().ClickGridCell(view, 0, d.grdFamiliaGrupoDBTableView1CANCELADO));
        erp.Ui().Act([&] { view->ToggleFocusedCheck(); });
        // The mark sets several columns in one post: the label, the shipped flag and zeros in the
        // ordered, shipped and weighed quantities. A missing item counts as shipped so that it
        // does not hold up the load.
        auto linha = Rows("SELECT CANCELADO, ROTULO, EXPEDIDO, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE "
                          "FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 8111");
        // Guards the indexing below, which would run past the end of an empty result.
        ASSERT_EQ(linha.size(), 1u);
        EXPECT_DOUBLE_EQ(linha[0][0].AsFloat(), 1);
        EXPECT_EQ(linha[0][1].AsString(), "CANCELADO");
        EXPECT_DOUBLE_EQ(linha[0][2].AsFloat(), 1);
        EXPECT_DOUBLE_EQ(linha[0][3].AsFloat(), 0);
        EXPECT_DOUBLE_EQ(linha[0][4].AsFloat(), 0);
        EXPECT_DOUBLE_EQ(linha[0][5].AsFloat(), 0);
        EXPECT_FALSE(d.grdFamiliaGrupoDBTableView1QUANTIDADE_PESO->Options.Editing);
        // Unticked (the column is read-only while the item is missing).
        erp.Ui().Act([&] {
            d.Q_Item_Pedido->Edit();
            d.Q_Item_Pedido->FieldByName("CANCELADO").SetAsInteger(0);
            d.grdFamiliaGrupoDBTableView1CANCELADOPropertiesEditValueChanged(view);
        });
        // The mark had zeroed QUANTIDADE, so the 10 found here was put back from elsewhere on the
        // row, not merely left alone. The label goes back to NULL and the item to not shipped.
        linha = Rows("SELECT CANCELADO, ROTULO, EXPEDIDO, QUANTIDADE, QUANTIDADE_FATURAR "
                     "FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 8111");
        EXPECT_DOUBLE_EQ(linha[0][0].AsFloat(), 0);
        EXPECT_TRUE(linha[0][1].IsNull());
        EXPECT_DOUBLE_EQ(linha[0][2].AsFloat(), 0);
        EXPECT_DOUBLE_EQ(linha[0][3].AsFloat(), 10);
    });
}

// The first argument is the number of decimals. 0.125 lies halfway between 0.12 and 0.13 and goes
// to the even 0.12, where common rounding would give 0.13; 0.135 goes up to the even 0.14. The
// third value is no half and simply goes to the nearest.
TEST(ArredondaValor, HalvesGoToEven) {
    EXPECT_DOUBLE_EQ(TF_Faturamento_Detalhe_Romaneio::ArredondaValor(2, 0.125), 0.12);
    EXPECT_DOUBLE_EQ(TF_Faturamento_Detalhe_Romaneio::ArredondaValor(2, 0.135), 0.14);
    EXPECT_DOUBLE_EQ(TF_Faturamento_Detalhe_Romaneio::ArredondaValor(4, 1.23456), 1.2346);
}

// ---- certificates and the painted keys ---------------------------------------------------------------

TEST_F(DetalheRomaneio, CertificatesRunRowAfterRowAndTheEmptyOneIsNeverWritten) {
    // The certificate page is a chain of inserts: leaving the column posts the row and opens the
    // next one, so an empty row is open at the end of any entry.
    Abre([&](Detalhe& d) {
        erp.Ui().SelectPage(d.PageControl1, d.TabSheet3);
        erp.Ui().ClearLog();
        // With no certificate stored the delete button has nothing to act on and must answer with
        // a message.
        erp.Ui().Click(d.btn_excluir);
        EXPECT_TRUE(erp.Ui().Shown("Não existe nenhum registro para ser excluído!"));
        erp.Ui().Click(d.btn_Adiciona);
        // The add button was clicked once; the second and third rows are the ones opened by
        // leaving the column.
        for (const char* numero : {"CSN-1", "CSN-2", "CSN-3"}) {
            erp.Ui().Act([&] { d.Q_Certificado->FieldByName("CERTIFICADO_SANITARIO_NACIONAL").SetAsString(numero); });
            // The grid's handler is called directly to stand for the user leaving the column,
            // which is the event that posts the row.
            erp.Ui().Act([&] { d.dbgCertificadoColExit(d.dbgCertificado); });
        }
        EXPECT_EQ(Banco("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO_CERTIFICADO WHERE SEQUENCIAL_ROMANEIO = 8001").AsFloat(), 3);
        // A fourth row is open and empty. It is the one that must not be written.
        EXPECT_EQ(d.Q_Certificado->State(), db::dsInsert);
        // Saves with that empty row still open. The counts after the screen closes show that it
        // was dropped and not stored with a NULL number.
        erp.Ui().Click(d.B_Grava);
    });
    EXPECT_EQ(Banco("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO_CERTIFICADO").AsFloat(), 3);
    EXPECT_EQ(Banco("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO_CERTIFICADO WHERE CERTIFICADO_SANITARIO_NACIONAL IS NULL").AsFloat(), 0);
}

// Percentages outside 0 to 100 are part of the contract: 150 behaves as 100 and -5 as 0.
TEST(ClareiaCor, KeepsHueAndSaturationAndSetsTheLuminance) {
    int h0, l0, s0, h, l, s;
    vcl::ColorRGBToHLS(0x80FFFF, h0, l0, s0);
    for (int p : {85, 90, 100, 150, -5}) {
        vcl::ColorRGBToHLS(TF_Faturamento_Detalhe_Romaneio::clareiaCor(0x80FFFF, p), h, l, s);
        // The scale is 255 in whole numbers and the result is capped at HLSMAX: 85 gives 85 x 255
        // / 100 = 216, 90 gives 229, and 100 would give 255 and is cut to the cap.
        const int esperado = std::min(vcl::HLSMAX, std::max(0, std::min(100, std::max(0, p))) * 255 / 100);
        // Going to RGB and back rounds to whole numbers, so a difference of one step is allowed
        // here and two in the hue.
        EXPECT_NEAR(l, esperado, 1) << p;
        // Black and white have no hue, so at both ends there is nothing to compare.
        if (esperado > 0 && esperado < vcl::HLSMAX) {
            EXPECT_NEAR(h, h0, 2) << p;
        }
    }
    // Full luminance gives white whatever the colour was, here a saturated red.
    EXPECT_EQ(TF_Faturamento_Detalhe_Romaneio::clareiaCor(vcl::clRed, 100), vcl::clWhite);
}

// ---- closing and reopening ---------------------------------------------------------------------------------

TEST_F(DetalheRomaneio, ClosingStampsTheReleaseAndReopeningUndoesIt) {
    // A third item, marked missing directly in the table: weight and shipped quantity are 0, but
    // the label and the ordered quantity are untouched. The closing has to deal with it although
    // the grid's handler never ran.
    Item(8113, 8101, 2, 3, 6, 1);
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET CANCELADO = 1, QUANTIDADE_PESO = 0, QUANTIDADE_EXPEDIDO = 0 "
         "WHERE SEQUENCIAL_ITEM_PEDIDO = 8113");
    Exec("UPDATE KORVA_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = 9 WHERE SEQUENCIAL_ROMANEIO = 8001");
    Abre([&](Detalhe& d) {
        // Without a seal nothing happens.
        erp.Ui().Answer(vcl::mrYes);
        // The seal edit is empty at this click; the message is what stops the closing.
        erp.Ui().Click(d.btnEncerrar);
        EXPECT_TRUE(erp.Ui().Shown("Atenção! É necessário informar o número do lacre!"));
        erp.Ui().Type(d.DBEdit6, "L-100");
        erp.Ui().Answer(vcl::mrYes);
        erp.Ui().Click(d.btnEncerrar);
        // The caption is the screen's sign that the load is closed, and it changes without opening
        // the screen again.
        EXPECT_EQ(d.btnEncerrar->Caption(), "&Reabrir Romaneio");
        EXPECT_TRUE(d.DBEdit6->ReadOnly);
        EXPECT_EQ(d.DBEdit6->Tag, 99);
        EXPECT_FALSE(d.grdFamiliaGrupoDBTableView1QUANTIDADE_PESO->Options.Editing);
    });
    // Reads the stored load after the screen was left without saving, so the closing itself must
    // have written the seal and the release.
    auto r = Rows("SELECT NUMERO_LACRE, USUARIO_LIBERACAO_FATURAMENTO, DATA_LIBERACAO_FATURAMENTO FROM KORVA_VEN.ROMANEIO "
                  "WHERE SEQUENCIAL_ROMANEIO = 8001");
    EXPECT_EQ(r[0][0].AsString(), "L-100");
    EXPECT_EQ(r[0][1].AsString(), "KORVA");
    EXPECT_FALSE(r[0][2].IsNull());
    // Row 2 in key order is item 8113 and column 2 its label, which the closing has written.
    EXPECT_EQ(Rows("SELECT SEQUENCIAL_ITEM_PEDIDO, EXPEDIDO, ROTULO, QUANTIDADE FROM KORVA_VEN.ITEM_PEDIDO "
                   "ORDER BY 1")[2][2].AsString(), "CANCELADO");
    // All three, the missing one included, are marked shipped.
    EXPECT_EQ(Banco("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE EXPEDIDO = 1").AsFloat(), 3);
    // Reopening: every item back to not expedited, the cancelled one's quantity back.
    Abre([&](Detalhe& d) {
        // A new opening takes its state from the stored seal, not from the screen that closed the
        // load.
        EXPECT_EQ(d.btnEncerrar->Caption(), "&Reabrir Romaneio");
        erp.Ui().Answer(vcl::mrYes);
        erp.Ui().Click(d.btnEncerrar);
        EXPECT_EQ(d.btnEncerrar->Caption(), "&Fechar Romaneio");
        EXPECT_FALSE(d.DBEdit6->ReadOnly);
    });
    // Reopening takes the seal off the load. The part below has to write it again to get a closed
    // load.
    EXPECT_TRUE(Banco("SELECT NUMERO_LACRE FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 8001").IsNull());
    EXPECT_EQ(Banco("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE EXPEDIDO = 0").AsFloat(), 3);
    EXPECT_DOUBLE_EQ(Banco("SELECT QUANTIDADE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 8113").AsFloat(), 3);
    // A billed order forbids reopening.
    Exec("UPDATE KORVA_VEN.ROMANEIO SET NUMERO_LACRE = 'L-100' WHERE SEQUENCIAL_ROMANEIO = 8001");
    // The date on the order is enough to stand for a billed load; no invoice is needed for the
    // refusal.
    Exec("UPDATE KORVA_VEN.PEDIDO SET DATA_FATURAMENTO = SYSDATE");
    Abre([&](Detalhe& d) {
        erp.Ui().Answer(vcl::mrYes);
        erp.Ui().Click(d.btnEncerrar);
        EXPECT_TRUE(erp.Ui().Shown("Atenção romaneio já faturado! Não é permitido desfazer o encerramento!"));
        EXPECT_EQ(d.btnEncerrar->Caption(), "&Reabrir Romaneio");
    });
}

// A container load billed in advance from the billing button against an
// invoice issued before: its approved order is billed on the day, so the
// load can no longer be reopened; the refused order of the same customer
// is not billed, and stays refused when the billing is undone.
TEST_F(DetalheRomaneio, AnAdvanceBilledLoadCannotBeReopened) {
    // Marks order 8101 as a container shipment billed in advance, which sends the billing button
    // to an invoice issued before instead of making a new one.
    Exec("INSERT INTO KORVA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, FATURAMENTO_ANTECIPADO) VALUES (1, 8101, 1)");
    // A second order of the same customer on the same load, refused below. It must come through
    // both the billing and its undoing with its situation unchanged.
    Pedido(8102, 1);
    Item(8121, 8102, 1, 1, 1, 10);
    Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'R' WHERE SEQUENCIAL_PEDIDO = 8102");
    Pedido(8600, 1, 1, "20/02/2026", 0);  // the earlier order the advance invoice was issued for
    Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 8600");
    // The NF-e record behind invoice 501. The invoice row below points to it and to the earlier
    // order 8600, for the same customer.
    Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SITUACAO, FORMA_EMISSAO) "
         "VALUES (101, 501, 'A', 1)");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
         "SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, DATA_SAIDA) VALUES (1, 1, 501, 101, 8600, 1, "
         "TO_DATE('20/02/2026','DD/MM/YYYY'))");
    // Closed with its seal, then billed in advance against invoice 501.
    Abre([&](Detalhe& d) {
        erp.Ui().Type(d.DBEdit6, "L-100");
        erp.Ui().Answer(vcl::mrYes);
        erp.Ui().Click(d.btnEncerrar);
        EXPECT_EQ(d.btnEncerrar->Caption(), "&Reabrir Romaneio");
    });
    // The billing tab's lists ready to bill, as the clerk searches them.
    f->Show();
    // The search is narrowed to lists ready to bill, and the load appears there because it has
    // just been closed.
    f->cbAptosFaturar->SetChecked(true);
    erp.Ui().Act([&] { f->b_executaClick(nullptr); });
    billing_test::MarcaRomaneio(erp.Ui(), f, 8001);
    // Prepared before the click: the window that asks for the advance invoice opens while the
    // button's click is running.
    billing_test::ConfirmaNotaAntecipada(erp.Ui(), "501", 1);
    erp.Ui().ClearLog();
    erp.Ui().Click(f->b_faturar);
    // Compared with an empty list rather than a count, so a failure prints the text of the
    // unexpected dialog.
    EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{});
    // Each order of the load with its situation and billing date.
    auto situacoes = [&] {
        // Gives a line such as "8101 F hoje, 8102 R -". The date is turned into words in SQL so
        // that the expected text does not depend on the day the test runs.
        std::string r;
        for (const auto& l : Rows("SELECT SEQUENCIAL_PEDIDO || ' ' || SITUACAO || ' ' || "
                                  "CASE WHEN DATA_FATURAMENTO = TRUNC(SYSDATE) THEN 'hoje' "
                                  "WHEN DATA_FATURAMENTO IS NULL THEN '-' ELSE 'outro dia' END "
                                  "FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 8001 ORDER BY SEQUENCIAL_PEDIDO"))
            r += (r.empty() ? "" : ", ") + rtl::VarToStr(l[0]);
        return r;
    };
    EXPECT_EQ(situacoes(), "8101 F hoje, 8102 R -");
    // The invoice keeps order 8600 as its own and gets the order now billed against it in a
    // separate column.
    EXPECT_EQ(Banco("SELECT SEQUENCIAL_PEDIDO_FATURADO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1")
                  .AsFloat(),
              8101);
    // The billed load keeps its seal, its release and its shipped items.
    Abre([&](Detalhe& d) {
        erp.Ui().Answer(vcl::mrYes);
        erp.Ui().Click(d.btnEncerrar);
        EXPECT_TRUE(erp.Ui().Shown("Atenção romaneio já faturado! Não é permitido desfazer o encerramento!"));
        EXPECT_EQ(d.btnEncerrar->Caption(), "&Reabrir Romaneio");
    });
    // The refused reopening must leave the load closed in the database too: the seal, the release
    // and both shipped items are still there.
    EXPECT_EQ(Banco("SELECT NUMERO_LACRE FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 8001").AsString(), "L-100");
    EXPECT_FALSE(Banco("SELECT USUARIO_LIBERACAO_FATURAMENTO FROM KORVA_VEN.ROMANEIO").IsNull());
    EXPECT_EQ(Banco("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 8101 AND EXPEDIDO = 1")
                  .AsFloat(),
              2);
    // Undone, the approved order is approved again and the refused one
    // stays refused.
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(8001); END;");
    // Undoing clears the billing date of 8101 and makes it approved again. The refused 8102 must
    // not become approved along with it.
    EXPECT_EQ(situacoes(), "8101 A -, 8102 R -");
}

// A meat plant bills a master list together with its children: once a
// child's order is billed, the master can no longer be reopened, even with
// no billed order of its own; before that it reopens as any list.
TEST_F(DetalheRomaneio, AMasterWhoseChildIsBilledCannotBeReopened) {
    // The master's own order is cancelled, so the date that blocks the reopening later can only
    // come from the child.
    Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = 8101");
    // Load 8002 is tied to 8001 by SEQUENCIAL_ROMANEIO_MESTRE; order 8201 below goes on it.
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, UF_PLACA, "
         "CODIGO_MODALIDADE_FRETE, SEQUENCIAL_ROMANEIO_MESTRE) VALUES (8002, 1, TO_DATE('02/03/2026','DD/MM/YYYY'), "
         "TO_DATE('02/03/2026','DD/MM/YYYY'), 'A', 'SP', 9, 8001)");
    Pedido(8201, 1, 1, "02/03/2026", 8002);
    Item(8211, 8201, 1, 10, 10, 10);
    // The sale's tax: the customer in Paraná, the plant's own state.
    Exec("UPDATE KORVA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 1");
    Exec("UPDATE KORVA_MAT.ESTADO SET CODIGO_REGIAO_UF = '1' WHERE UF = 'PR'");
    Exec("UPDATE KORVA_FIN.CLIENTE SET UF = 'PR'");
    Exec("UPDATE KORVA_FIS.EMPRESA SET UF = 'PR'");
    // The tax row for order category 1 and the ICMS group just given to the products. The billing
    // looks up the sale's tax by these.
    Exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
         "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA) VALUES (1, 1, 1, '000', 5101, 12)");
    // Closes the master with its seal. It runs twice, because the first reopening takes the seal
    // off.
    const auto fecha = [&] {
        Abre([&](Detalhe& d) {
            erp.Ui().Type(d.DBEdit6, "L-100");
            erp.Ui().Answer(vcl::mrYes);
            erp.Ui().Click(d.btnEncerrar);
            EXPECT_EQ(d.btnEncerrar->Caption(), "&Reabrir Romaneio");
        });
    };
    // `reabriu` says what is expected. Message, caption and stored seal are all checked against
    // it, so a refusal that showed its message but still took the seal off would fail.
    const auto reabre = [&](bool reabriu) {
        erp.Ui().ClearLog();
        Abre([&](Detalhe& d) {
            erp.Ui().Answer(vcl::mrYes);
            erp.Ui().Click(d.btnEncerrar);
            EXPECT_EQ(erp.Ui().Shown("Atenção romaneio já faturado! Não é permitido desfazer o encerramento!"),
                      !reabriu);
            EXPECT_EQ(d.btnEncerrar->Caption(), reabriu ? "&Fechar Romaneio" : "&Reabrir Romaneio");
        });
        EXPECT_EQ(Banco("SELECT NUMERO_LACRE FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 8001").IsNull(),
                  reabriu);
    };
    fecha();
    // The control for the refusal further down: having a child does not by itself stop a master
    // from being reopened.
    reabre(true);  // nothing billed yet
    fecha();
    // The master billed from the workspace: only the child's order is billed.
    f->Show();
    erp.Ui().AnswerAlways("Confirma a geração do Faturamento", vcl::mrYes);
    erp.Ui().ClearLog();
    // The workspace is put on the master again, as the detail has changed the load since, and it
    // bills from that row.
    erp.Ui().Act([&] { Workspace(8001)->faturar(); });
    // Stops the test when the billing did not finish, and prints the dialogs shown, which name the
    // cause better than the counts below.
    ASSERT_TRUE(erp.Ui().Shown("Processamento Concluído!")) << testing::PrintToString(erp.Ui().Texts());
    // One billed order in the whole table, and the next line shows that it is the child's.
    EXPECT_EQ(Banco("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE DATA_FATURAMENTO IS NOT NULL").AsFloat(), 1);
    EXPECT_FALSE(Banco("SELECT DATA_FATURAMENTO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8201").IsNull());
    reabre(false);
    EXPECT_FALSE(Banco("SELECT USUARIO_LIBERACAO_FATURAMENTO FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 8001")
                     .IsNull());
}

// Each case spoils one figure of item 8112 and expects its own message. The load must stay open,
// with no release written.
TEST_F(DetalheRomaneio, ClosingChecksEachItemAndStopsAtTheFirstBadOne) {
    // Turns on the comparison of weight with quantity, without which the first case would have
    // nothing to refuse.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET CONSISTE_EXPED_PESO_LIQUIDO = 1");
    Exec("UPDATE KORVA_VEN.ROMANEIO SET NUMERO_LACRE = NULL, CODIGO_MODALIDADE_FRETE = 9");
    // One spoiled row, as SQL, and the message that names the product.
    struct Caso {
        const char* Ajuste;
        const char* Mensagem;
    };
    for (const Caso& c : {
             // 5 boxes of 2 kg expected for 10 kg: 6 differ by exactly 1 and pass, 7 do not.
             Caso{"UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 7 WHERE SEQUENCIAL_ITEM_PEDIDO = 8112",
                  "Atenção! Quantidade x Peso divergente. Pedido: 8101, Produto 102 - COSTELA. Quantidade Prevista 5 "
                  "quantidade informada 7"},
             Caso{"UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 0 WHERE SEQUENCIAL_ITEM_PEDIDO = 8112",
                  "Atenção! Informe o Peso para o Produto 102 - COSTELA"},
             Caso{"UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 0 WHERE SEQUENCIAL_ITEM_PEDIDO = 8112",
                  "Atenção! Informe a Quantidade para o Produto 102 - COSTELA"},
             Caso{"UPDATE KORVA_VEN.PRODUTO SET PESO_LIQUIDO = 0 WHERE SEQUENCIAL_PRODUTO = 2",
                  "Atenção! Informe o Peso Líquido para o Produto 102 - COSTELA"},
         }) {
        // Starts each case from figures that pass: 6 units where 10 kg / 2 kg = 5 are expected, a
        // difference of just 1. What the case before spoiled is overwritten here.
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 6, QUANTIDADE_PESO = 10 WHERE SEQUENCIAL_ITEM_PEDIDO = 8112");
        // Item 8111 comes before the spoiled one and is marked missing, so it goes through the
        // closing without being weighed.
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET CANCELADO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = 8111");
        Exec("UPDATE KORVA_VEN.PRODUTO SET PESO_LIQUIDO = 2 WHERE SEQUENCIAL_PRODUTO = 2");
        // The label is taken off again for each case, so finding it afterwards proves that this
        // closing wrote it.
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET ROTULO = NULL, QUANTIDADE = 10 WHERE SEQUENCIAL_ITEM_PEDIDO = 8111");
        Exec(c.Ajuste);
        Abre([&](Detalhe& d) {
            erp.Ui().Type(d.DBEdit6, "L-9");
            erp.Ui().ClearLog();
            erp.Ui().Answer(vcl::mrYes);
            erp.Ui().Click(d.btnEncerrar);
            EXPECT_TRUE(erp.Ui().Shown(c.Mensagem)) << c.Ajuste << "\n" << (erp.Ui().Last() ? erp.Ui().Last()->text : "");
            // The caption has not changed, so the refused item kept the whole load from closing.
            EXPECT_EQ(d.btnEncerrar->Caption(), "&Fechar Romaneio");
        });
        // The earlier cancelled item is already marked; no release.
        EXPECT_EQ(Banco("SELECT ROTULO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 8111").AsString(), "CANCELADO");
        // Marking the first item is kept, but the release of the load must not have been stamped.
        EXPECT_TRUE(Banco("SELECT USUARIO_LIBERACAO_FATURAMENTO FROM KORVA_VEN.ROMANEIO").IsNull());
    }
}

// ---- remittance on account and order --------------------------------------------------------------------------

class RemessaContaOrdem : public DetalheRomaneio {
protected:
    // The flag on category 1 makes its orders ask for the buyer's key, which is what brings up the
    // remittance page. The base SetUp runs first because that category is its row.
    void SetUp() override {
        DetalheRomaneio::SetUp();
        Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET EXIGIR_CHAVE_ADIQUIRENTE_ROMAN = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
        // The remittance invoice points to its order through SEQUENCIAL_PEDIDO_REMESSA and has no
        // ID_NOTA_FISCAL, so closing has to make the NF-e record itself.
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ORIGEM, "
             "SEQUENCIAL_PEDIDO_REMESSA, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (8301, 1, 555, 'M', 8101, 2)");
    }
    // Clicking the cell opens the grid's in-place editor, which is then the active control and
    // takes the text. Moving the focus away ends the edit of the cell. The page has to be in front
    // first, or the cell cannot be clicked.
    void DigitaChave(Detalhe& d, const std::string& chave, int linha = 0) {
        erp.Ui().SelectPage(d.PageControl1, d.tabRemessaContaOrdem);
        ASSERT_TRUE(erp.Ui().ClickGridCell(d.view_NotaVendaAdquirente, linha, d.view_NotaVendaAdquirenteCHAVE));
        ASSERT_TRUE(erp.Ui().Type(vcl::Screen->ActiveControl(), chave));
        erp.Ui().Focus(d.DBEdit11);
    }
    // The remittance button of the load clicked and confirmed, the customer's
    // key typed first when it closes; `depois` is the caption it leaves.
    void ClicaRemessa(const char* depois, int romaneio = 8001) {
        // One helper for both directions: the button's caption tells whether the remittance is
        // open, and only then is a key typed.
        Abre(
            [&](Detalhe& d) {
                if (d.b_FecharRemessa->Caption() == "Fechar") DigitaChave(d, kChaveCliente);
                erp.Ui().SelectPage(d.PageControl1, d.tabRemessaContaOrdem);
                erp.Ui().Answer(vcl::mrYes);
                erp.Ui().Click(d.b_FecharRemessa);
                EXPECT_EQ(d.b_FecharRemessa->Caption(), depois);
            },
            true, romaneio);
    }
    // The referenced documents, as invoice/key.
    std::vector<std::string> Documentos() {
        // Sorted by invoice, so that the tests can compare the whole list and notice a document
        // too many as well as a missing one.
        std::vector<std::string> r;
        for (const auto& l : Rows("SELECT SEQUENCIAL_NOTA_SAIDA || '/' || CHAVE_ACESSO FROM "
                                  "KORVA_MAT.NOTA_SAIDA_DOCUMENTOS ORDER BY SEQUENCIAL_NOTA_SAIDA"))
            r.push_back(rtl::VarToStr(l[0]));
        return r;
    }
};

TEST_F(RemessaContaOrdem, KeysAreAttachedAndDetachedWithTheNFeRebuilt) {
    Abre([&](Detalhe& d) {
        EXPECT_TRUE(d.tabRemessaContaOrdem->TabVisible());
        // No test wrote this row. Showing the load made one key row for the order that asks for
        // it.
        EXPECT_EQ(Banco("SELECT COUNT(*) FROM KORVA_VEN.NOTA_VENDA_ADQUIRENTE WHERE SEQUENCIAL_PEDIDO = 8101").AsFloat(), 1);
        EXPECT_EQ(d.b_FecharRemessa->Caption(), "Fechar");
        // Typed with the separators and blanks, stored as its 44 digits.
        DigitaChave(d, std::string(" 35-2603-11.222.333/0001-81-55-001-000000123-100000123-9 "));
        // The grid puts the separators back for display, while the stored value checked below has
        // digits only.
        EXPECT_EQ(d.view_NotaVendaAdquirenteCHAVE->DisplayTextOf(0),
                  "35-2603-11.222.333/0001-81-55-001-000000123-100000123-9");
        erp.Ui().Answer(vcl::mrYes);
        erp.Ui().Click(d.b_FecharRemessa);
        EXPECT_EQ(d.b_FecharRemessa->Caption(), "Desfazer Fechar");
        EXPECT_EQ(d.b_FecharRemessa->Hint, "Desfazer Fechamento Remessa");
        // The keys cannot be changed while they stand on the invoice; the remittance has to be
        // reopened first.
        EXPECT_FALSE(d.view_NotaVendaAdquirenteCHAVE->Options.Editing);
    });
    EXPECT_EQ(Banco("SELECT CHAVE_ACESSO_NOTA_VENDA FROM KORVA_VEN.NOTA_VENDA_ADQUIRENTE").AsString(), kChaveCliente);
    // The key goes to two places: the documents of the remittance invoice, here, and the
    // references of its NF-e, next.
    EXPECT_EQ(Banco("SELECT CHAVE_ACESSO FROM KORVA_MAT.NOTA_SAIDA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_SAIDA = 8301").AsString(),
              kChaveCliente);
    EXPECT_EQ(Banco("SELECT R.CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL_REFERENCIADA R, KORVA_MAT.NOTA_SAIDA S "
                    "WHERE S.SEQUENCIAL_NOTA_SAIDA = 8301 AND R.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL").AsString(),
              kChaveCliente);
    // The remittance had no NF-e record: it is made whole, an outbound
    // model-55 document of its company with its number, not a bare row.
    EXPECT_EQ(Banco("SELECT NF.TIPO_DOCUMENTO || '/' || NF.MODELO || '/' || NF.NUMERO_DOCUMENTO || '/' || NF.ORIGEM || "
                    "'/' || NF.SITUACAO FROM KORVA_NFE.NOTA_FISCAL NF, KORVA_MAT.NOTA_SAIDA S "
                    "WHERE S.SEQUENCIAL_NOTA_SAIDA = 8301 AND NF.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL").AsString(),
              "1/55/555/F/D");
    EXPECT_FALSE(Banco("SELECT DATA_FECHAMENTO_REMESSA FROM KORVA_VEN.ROMANEIO").IsNull());
    EXPECT_EQ(Banco("SELECT USUARIO_FECHAMENTO_REMESSA FROM KORVA_VEN.ROMANEIO").AsString(), "KORVA");
    // Opened anew, the screen has to recognise the closed remittance from the stored date, and the
    // same button now undoes it.
    Abre([&](Detalhe& d) {
        EXPECT_EQ(d.b_FecharRemessa->Caption(), "Desfazer Fechar");
        erp.Ui().SelectPage(d.PageControl1, d.tabRemessaContaOrdem);
        erp.Ui().Answer(vcl::mrYes);
        erp.Ui().Click(d.b_FecharRemessa);
        EXPECT_EQ(d.b_FecharRemessa->Caption(), "Fechar");
        EXPECT_TRUE(d.view_NotaVendaAdquirenteCHAVE->Options.Editing);
    });
    // Reopening takes the document off the invoice and the date off the load.
    EXPECT_EQ(Banco("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA_DOCUMENTOS").AsFloat(), 0);
    EXPECT_TRUE(Banco("SELECT DATA_FECHAMENTO_REMESSA FROM KORVA_VEN.ROMANEIO").IsNull());
}

TEST_F(RemessaContaOrdem, BadKeysAndOrdersRollTheWholeClosingBack) {
    // `Ajuste` is an optional statement run after the key is typed; nullptr means the key itself
    // is what is wrong.
    struct Caso {
        const char* Chave;
        const char* Ajuste;
        const char* Mensagem;
    };
    // Another issuer's key. Its message is the one about the CNPJ, so it gets past the validity
    // check that stops the key ending in 0 instead of 9. It is a named string because the case
    // keeps a pointer into it.
    const std::string outroEmitente = "35260399888777000166550010000001231000001235";
    for (const Caso& c : {
             // The separators of the mask without a single digit count as no key.
             Caso{"__-____-", nullptr, "É necessário informar a chave de acesso para todos os pedidos"},
             Caso{kChaveCliente, "UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'R'", "O Pedido 8101 está com situação CANCELADO!"},
             Caso{"35260311222333000181550010000001231000001230", nullptr, "Chave de Acesso Inválida!"},
             Caso{outroEmitente.c_str(), nullptr, "não confere com o CNPJ/CPF do cliente do Pedido 8101!"},
             Caso{kChaveCliente, "DELETE FROM KORVA_MAT.NOTA_SAIDA", "Não foi encontrado uma Nota de Remessa para o Pedido 8101"},
         }) {
        // Removes the key left by the case before; the show then makes an empty row again.
        Exec("DELETE FROM KORVA_VEN.NOTA_VENDA_ADQUIRENTE");
        Abre([&](Detalhe& d) {
            DigitaChave(d, c.Chave);
            // Changed while the screen is open, so the closing has to look at the order and the
            // invoice as they are stored at the click, not as they were at the show.
            if (c.Ajuste) Exec(c.Ajuste);
            erp.Ui().ClearLog();
            erp.Ui().Answer(vcl::mrYes);
            erp.Ui().Click(d.b_FecharRemessa);
            EXPECT_TRUE(erp.Ui().Shown(c.Mensagem)) << c.Chave << "\n" << (erp.Ui().Last() ? erp.Ui().Last()->text : "");
            EXPECT_EQ(d.b_FecharRemessa->Caption(), "Fechar");
        });
        EXPECT_EQ(Banco("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA_DOCUMENTOS").AsFloat(), 0);
        EXPECT_TRUE(Banco("SELECT DATA_FECHAMENTO_REMESSA FROM KORVA_VEN.ROMANEIO").IsNull());
        // A refusal in the middle of the closing has to end its transaction, not just skip the
        // writes.
        EXPECT_FALSE(erp.Engine().InTransaction());
        // Undoes whatever the case changed: the order is approved again, and the invoice is
        // written afresh without an NF-e.
        Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'A'");
        Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA");
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ORIGEM, "
             "SEQUENCIAL_PEDIDO_REMESSA, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (8301, 1, 555, 'M', 8101, 2)");
    }
}

// Order 8101 has its remittance invoice and 8102 has none. The closing gets as far as 8102 before
// it fails, and nothing done for 8101 may remain.
TEST_F(RemessaContaOrdem, AFailureAtALaterOrderUndoesTheEarlierDocuments) {
    Pedido(8102, 1);
    Item(8122, 8102, 1, 1, 1, 1);
    Abre([&](Detalhe& d) {
        EXPECT_EQ(d.Q_NotaVendaAdquirente->RecordCount(), 2);
        // The key is written for both orders by SQL, and the query is closed and opened below to
        // show it. Typing is not what this test is about.
        Exec(std::string("UPDATE KORVA_VEN.NOTA_VENDA_ADQUIRENTE SET CHAVE_ACESSO_NOTA_VENDA = '") + kChaveCliente + "'");
        erp.Ui().Act([&] {
            d.Q_NotaVendaAdquirente->Close();
            d.Q_NotaVendaAdquirente->Open();
        });
        erp.Ui().SelectPage(d.PageControl1, d.tabRemessaContaOrdem);
        erp.Ui().Answer(vcl::mrYes);
        erp.Ui().Click(d.b_FecharRemessa);
        EXPECT_TRUE(erp.Ui().Shown("Não foi encontrado uma Nota de Remessa para o Pedido 8102"));
    });
    EXPECT_EQ(Banco("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA_DOCUMENTOS").AsFloat(), 0);
    // The NF-e record made for 8301 has to go too, and the next line checks that the invoice no
    // longer points to it. Rolling back the documents alone would leave an empty NF-e behind.
    EXPECT_EQ(Banco("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL").AsFloat(), 0);
    EXPECT_TRUE(Banco("SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 8301").IsNull());
    EXPECT_TRUE(Banco("SELECT DATA_FECHAMENTO_REMESSA FROM KORVA_VEN.ROMANEIO").IsNull());
}

// Both orders of load 8001 demand the buyer's key, and the keys were typed
// for both; then 8102 is taken off the load, to no list or to load 8002
// that billed it with its remittance invoice 8302. Load 8001's remittance
// walks only its own order: it closes with 8101's key on 8301, and 8102's
// key stays where it was typed, on no invoice.
TEST_F(RemessaContaOrdem, AnOrderTakenOffTheLoadLeavesItsRemittance) {
    Pedido(8102, 1);
    Item(8122, 8102, 1, 1, 1, 1);
    // The other load already exists, with its own situation, so the second round can move the
    // order onto it.
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO) "
         "VALUES (8002, 1, TO_DATE('02/03/2026','DD/MM/YYYY'), 'F')");
    // Two rounds over the same rows: the order on no load, then on another one. The end of each
    // round puts everything back for the next.
    for (bool outraCarga : {false, true}) {
        SCOPED_TRACE(outraCarga ? "billed on load 8002" : "on no load");
        Abre([&](Detalhe& d) {
            ASSERT_EQ(d.Q_NotaVendaAdquirente->RecordCount(), 2);
            DigitaChave(d, kChaveCliente, 0);
            DigitaChave(d, kChaveCliente, 1);
            // Leaving the row stores its key.
            ASSERT_TRUE(erp.Ui().ClickGridCell(d.view_NotaVendaAdquirente, 0, d.view_NotaVendaAdquirenteCHAVE));
        });
        // Taken off as the loading-list screens unlink an order.
        Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL, USUARIO_INCLUSAO_ROMANEIO = NULL, "
             "DATA_INCLUSAO_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO = 8102");
        // In this round the order has a remittance invoice of its own, so a wrong closing would
        // not fail with a message; it would attach the key to 8302 unseen.
        if (outraCarga) {
            Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 8002, SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 8102");
            Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ORIGEM, "
                 "SEQUENCIAL_PEDIDO_REMESSA, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_ROMANEIO) "
                 "VALUES (8302, 1, 556, 'M', 8102, 2, 8002)");
        }
        Abre([&](Detalhe& d) {
            // The typed key of 8102 is still stored under this load, but the order's present load
            // decides which rows are shown.
            EXPECT_EQ(d.Q_NotaVendaAdquirente->RecordCount(), 1);
            erp.Ui().SelectPage(d.PageControl1, d.tabRemessaContaOrdem);
            erp.Ui().ClearLog();
            erp.Ui().Answer(vcl::mrYes);
            erp.Ui().Click(d.b_FecharRemessa);
            EXPECT_FALSE(erp.Ui().Shown("Não foi encontrado uma Nota de Remessa para o Pedido 8102"));
            EXPECT_EQ(d.b_FecharRemessa->Caption(), "Desfazer Fechar");
        });
        EXPECT_EQ(rtl::VarToStr(Banco("SELECT SEQUENCIAL_NOTA_SAIDA || '/' || CHAVE_ACESSO FROM "
                                      "KORVA_MAT.NOTA_SAIDA_DOCUMENTOS")),
                  std::string("8301/") + kChaveCliente);
        // Scalar gives one value, so the count is needed to rule out a second document on another
        // invoice.
        EXPECT_EQ(Banco("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA_DOCUMENTOS").AsFloat(), 1);
        // No NF-e record was made for 8302, so the closing of this load did not touch the other
        // load's invoice.
        EXPECT_EQ(Banco("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 8302 "
                        "AND ID_NOTA_FISCAL IS NOT NULL").AsFloat(), 0);
        // Both keys are still stored under load 8001: an order taken off the load leaves the
        // remittance without losing what was typed.
        EXPECT_EQ(Banco("SELECT COUNT(*) FROM KORVA_VEN.NOTA_VENDA_ADQUIRENTE WHERE SEQUENCIAL_ROMANEIO = 8001 "
                        "AND CHAVE_ACESSO_NOTA_VENDA IS NOT NULL").AsFloat(), 2);
        // Back to both orders on an open remittance.
        Abre([&](Detalhe& d) {
            erp.Ui().SelectPage(d.PageControl1, d.tabRemessaContaOrdem);
            erp.Ui().Answer(vcl::mrYes);
            erp.Ui().Click(d.b_FecharRemessa);
            EXPECT_EQ(d.b_FecharRemessa->Caption(), "Fechar");
        });
        // Deletes nothing in the first round, where 8302 was never written.
        Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 8302");
        Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 8001, SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 8102");
    }
}

// One sale NF-e of the customer to the final buyer leaves in two loads:
// 8001 with order 8101 (remittance 8301) and 8002 with order 8102
// (remittance 8302), both closed with that sale's key. Reopening 8001
// takes the key off its own remittance only: 8002 stays closed, and the
// text of 8302's NF-e still refers to the sale.
TEST_F(RemessaContaOrdem, ReopeningOneLoadLeavesTheKeyOnAnotherLoadsRemittance) {
    // A second load for the same day with its own order and remittance invoice, the twin of what
    // the fixture has for 8001.
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, UF_PLACA, "
         "CODIGO_MODALIDADE_FRETE) VALUES (8002, 1, TO_DATE('02/03/2026','DD/MM/YYYY'), "
         "TO_DATE('02/03/2026','DD/MM/YYYY'), 'A', 'SP', 9)");
    Pedido(8102, 1, 1, "02/03/2026", 8002);
    Item(8122, 8102, 1, 1, 1, 1);
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ORIGEM, "
         "SEQUENCIAL_PEDIDO_REMESSA, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (8302, 1, 556, 'M', 8102, 2)");
    // The references of the remittance's NF-e text.
    auto referencias = [&](int nota) {
        // Builds the reference lines of one invoice's NF-e through the fiscal form. The form is
        // freed even when the building throws. The text is put in capitals so the search below
        // does not depend on how it is written.
        auto* gerenciador = new TF_eDoc(nullptr);
        rtl::TFinally libera([&] { gerenciador->Free(); });
        rtl::TStringList l;
        gerenciador->montarReferenciasNFe(
            l, Banco("SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + Nr(nota))
                   .AsInteger());
        return rtl::UpperCase(l.Text());
    };
    const std::string k = kChaveCliente;
    ClicaRemessa("Desfazer Fechar");
    ClicaRemessa("Desfazer Fechar", 8002);
    // Must hold before the rest means anything: the same key stands on both invoices, so a delete
    // by key alone would hit both.
    ASSERT_EQ(Documentos(), (std::vector<std::string>{"8301/" + k, "8302/" + k}));

    ClicaRemessa("Fechar");
    EXPECT_EQ(Documentos(), (std::vector<std::string>{"8302/" + k}));
    EXPECT_TRUE(Banco("SELECT DATA_FECHAMENTO_REMESSA FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 8001").IsNull());
    EXPECT_FALSE(Banco("SELECT DATA_FECHAMENTO_REMESSA FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 8002").IsNull());
    // The documents table could be right and the NF-e text wrong, so the text itself is searched:
    // 8302 still has the reference and 8301 has none.
    EXPECT_NE(referencias(8302).find("REFNFE_BA02=" + k), std::string::npos) << referencias(8302);
    EXPECT_EQ(referencias(8301).find("REFNFE_BA02="), std::string::npos) << referencias(8301);

    // Closed again, and the other load reopened: each keeps only its own.
    ClicaRemessa("Desfazer Fechar");
    // The same again with the loads exchanged, so the result does not depend on which load was
    // closed first.
    ClicaRemessa("Fechar", 8002);
    EXPECT_EQ(Documentos(), (std::vector<std::string>{"8301/" + k}));
}

// The remittance invoice cancelled for a reprint leaves a live copy with the
// same order (and a copy of any key already on it): closing and reopening
// work on the copy, never on the cancelled invoice.
TEST_F(RemessaContaOrdem, ACancelledRemittanceGivesWayToItsReprintedCopy) {
    // Ties the invoice to its order and gives it an issued state, so that the cancelling routine
    // can be run on it.
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 8101, SITUACAO = 'I'");
    // Expects a single invoice that is not cancelled, cancels it with a reprint and returns the
    // key of the live copy, found by 'G'. It can run twice in a row, as the second run cancels the
    // first copy.
    auto cancelaReimprimindo = [&] {
        Exec("BEGIN KORVA_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA(8101, " +
             rtl::VarToStr(Banco("SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SITUACAO <> 'C'")) +
             ", 1); END;");
        return rtl::VarToStr(Banco("SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SITUACAO = 'G'"));
    };
    const std::string k = kChaveCliente;
    const std::string copia = cancelaReimprimindo();
    ClicaRemessa("Desfazer Fechar");
    // The document is on the copy. Finding the invoice by its order alone could as well have
    // picked the cancelled 8301, which has the same order.
    EXPECT_EQ(Documentos(), (std::vector<std::string>{copia + "/" + k}));
    EXPECT_EQ(rtl::VarToStr(Banco("SELECT R.CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL_REFERENCIADA R, KORVA_MAT.NOTA_SAIDA S "
                                  "WHERE S.SEQUENCIAL_NOTA_SAIDA = " + copia +
                                  " AND R.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL")),
              k);
    // The cancelled invoice was left without an NF-e record, so the closing did not work on it
    // even in part.
    EXPECT_TRUE(Banco("SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 8301").IsNull());
    ClicaRemessa("Fechar");
    EXPECT_TRUE(Documentos().empty());

    // Closed, then cancelled for a reprint: the key went to the new copy
    // with it, and reopening takes it off that copy; the cancelled one
    // keeps what it was issued with.
    ClicaRemessa("Desfazer Fechar");
    const std::string segunda = cancelaReimprimindo();
    // The reprint copied the document along with the invoice, so for now the key stands on the
    // cancelled copy and on the new one.
    ASSERT_EQ(Documentos(), (std::vector<std::string>{copia + "/" + k, segunda + "/" + k}));
    ClicaRemessa("Fechar");
    // Only the live copy lost the key. The cancelled one is a record of what was issued and stays
    // as it was.
    EXPECT_EQ(Documentos(), (std::vector<std::string>{copia + "/" + k}));
}

// The load's vehicle deactivated in the fleet while the screen is open makes
// the workspace refuse the load's post: the stamp goes back with the
// rollback, and the button and the keys follow what is stored.
TEST_F(RemessaContaOrdem, ARefusedPostOfTheLoadLeavesTheRemittanceAsStored) {
    Exec("INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, CAPACIDADE_CARGA, ATIVO_INATIVO) "
         "VALUES (40, 'TRUCK 40', 1000, 'A')");
    // The load has to carry the vehicle, since the workspace checks it when the load is posted.
    Exec("UPDATE KORVA_VEN.ROMANEIO SET CODIGO_VEICULO = 40");
    const char* recusa = "Atenção! Veículo encontra-se Inativo no sistema. Verifique!";
    // Sets the vehicle's state just before the click, while the screen is open, and clicks the one
    // button that both closes and reopens. The answer to the refusal is prepared in both cases;
    // the last line checks that the message came for 'I' and not for 'A'.
    auto clica = [&](Detalhe& d, const char* veiculo) {
        Exec(std::string("UPDATE KORVA_FRO.EQUIPAMENTO SET ATIVO_INATIVO = '") + veiculo + "'");
        erp.Ui().ClearLog();
        erp.Ui().AnswerTo(recusa, vcl::mrOk);
        erp.Ui().Answer(vcl::mrYes);
        erp.Ui().Click(d.b_FecharRemessa);
        EXPECT_EQ(erp.Ui().Shown(recusa), *veiculo == 'I');
    };
    // Counted in the database, to see whether the documents went back with the stamp.
    auto documentos = [&] { return Banco("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA_DOCUMENTOS").AsFloat(); };
    Abre([&](Detalhe& d) {
        DigitaChave(d, kChaveCliente);
        clica(d, "I");
        EXPECT_EQ(documentos(), 0);
        // The dataset has to lose the stamp too. Were it kept there, the next save of the load
        // would write a closing that was rolled back.
        EXPECT_TRUE(R("DATA_FECHAMENTO_REMESSA").IsNull());
        EXPECT_TRUE(R("USUARIO_FECHAMENTO_REMESSA").IsNull());
        EXPECT_EQ(d.b_FecharRemessa->Caption(), "Fechar");
        EXPECT_TRUE(d.view_NotaVendaAdquirenteCHAVE->Options.Editing);
        // With the vehicle active again the same button works at once, without typing the key
        // again or opening the screen anew.
        clica(d, "A");
        EXPECT_EQ(d.b_FecharRemessa->Caption(), "Desfazer Fechar");
        EXPECT_EQ(documentos(), 1);
        // A refused reopening keeps the documents and the lock.
        clica(d, "I");
        EXPECT_EQ(documentos(), 1);
        EXPECT_FALSE(R("DATA_FECHAMENTO_REMESSA").IsNull());
        EXPECT_EQ(R("USUARIO_FECHAMENTO_REMESSA").AsString(), "KORVA");
        EXPECT_EQ(d.b_FecharRemessa->Caption(), "Desfazer Fechar");
        EXPECT_FALSE(d.view_NotaVendaAdquirenteCHAVE->Options.Editing);
        clica(d, "A");
        // The accepted reopening at last takes off the document that the refused one had kept.
        EXPECT_EQ(d.b_FecharRemessa->Caption(), "Fechar");
        EXPECT_EQ(documentos(), 0);
    });
    EXPECT_TRUE(Banco("SELECT DATA_FECHAMENTO_REMESSA FROM KORVA_VEN.ROMANEIO").IsNull());
    EXPECT_FALSE(erp.Engine().InTransaction());
}

// ---- the demo's loads ------------------------------------------------------------------------------------------

class DemoDetalheRomaneio : public DetalheRomaneio {
protected:
    // Does not call the base SetUp: the demo brings its own loads under the same numbers, so the
    // fixture's rows would collide with them.
    void SetUp() override { erp.LoadDemo(); }
};

TEST_F(DemoDetalheRomaneio, TheSeededLoadsShowOpenNearTheLimitSealedAndOnBehalfOfABuyer) {
    Workspace();
    // Opens the list again for yesterday to tomorrow, so that the demo's three loads are in it
    // together and can be visited one after another.
    f->Q_Romaneio->Close();
    f->Q_Romaneio->ParamByName("DATA_INICIAL").SetAsDateTime(rtl::Date() - 1);
    f->Q_Romaneio->ParamByName("DATA_FINAL").SetAsDateTime(rtl::Date() + 1);
    f->Q_Romaneio->Open();
    // Used instead of Abre, which would have the workspace put on its load again; here the
    // reopened list is kept and the row is found in it. The action never closes the screen, so it
    // is left without asking whether it still shows.
    auto abre = [&](double romaneio, const std::function<void(Detalhe&)>& acao) {
        erp.Ui().OnModal<Detalhe>("TF_Faturamento_Detalhe_Romaneio", [&](Detalhe& d) {
            acao(d);
            erp.Ui().AnswerTo("Dados alterados", vcl::mrNo);
            erp.Ui().Click(d.B_Sair);
        });
        ASSERT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(romaneio)));
        auto* d = vcl::CreateForm<Detalhe>(nullptr, F_Faturamento_Detalhe_Romaneio);
        d->AlteraRegistro(f->Q_Romaneio);
        d->Free();
    };
    abre(8001, [&](Detalhe& d) {
        EXPECT_DOUBLE_EQ(d.Q_Credito_Cliente->FieldByName("VALOR_DISPONIVEL").AsFloat(), 210);
        EXPECT_TRUE(d.TabSheet3->TabVisible());
        erp.Ui().ClearLog();
        // The raise of 319,00 is more than the 210,00 available, so the demo's first load shows
        // the credit refusal.
        EditaItem(d, 8111, "QUANTIDADE_PESO", 220);  // +319,00
        EXPECT_TRUE(erp.Ui().Shown("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"));
        erp.Ui().Act([&] { d.Q_Item_Pedido->Cancel(); });
    });
    // The second load is sealed and invoiced: closed, with its button and header locked.
    abre(8002, [&](Detalhe& d) {
        EXPECT_EQ(d.btnEncerrar->Caption(), "&Reabrir Romaneio");
        EXPECT_FALSE(d.btnEncerrar->Enabled());
        EXPECT_FALSE(d.Panel1->Enabled());
    });
    abre(8003, [&](Detalhe& d) {
        EXPECT_TRUE(d.tabRemessaContaOrdem->TabVisible());
        EXPECT_EQ(d.Q_NotaVendaAdquirente->RecordCount(), 1);
    });
}

// ---- the workspace's checks of its loading lists ------------------------------------------------------------------

class VerificacoesRomaneio : public DetalheRomaneio {
protected:
    // Saves the detail with `prepara` done first; true when it closed.
    bool Grava(const std::function<void(Detalhe&)>& prepara, std::string* foco = nullptr, bool reabre = true) {
        // A refused save leaves the screen showing, which is how the refusal is told from a
        // success. Abre then leaves the screen without saving.
        bool fechou = false;
        Abre([&](Detalhe& d) {
            // The changes go in through the screen's table before the log is cleared, so the
            // messages found afterwards belong to the save.
            erp.Ui().Act([&] { prepara(d); });
            erp.Ui().ClearLog();
            erp.Ui().Click(d.B_Grava);
            fechou = !d.Showing();
            // Read right after the refusal, to tell which edit the check sent the user to.
            if (foco && vcl::Screen->ActiveControl()) *foco = vcl::Screen->ActiveControl()->Name();
        }, reabre);
        return fechou;
    }
};

TEST_F(VerificacoesRomaneio, EachCheckRefusesWithItsMessage) {
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (30, 'TRANSP', 1)");
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (32, 'OUTRA', 1)");
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (41, 'INATIVO', 0)");
    Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, GERAR_CONHECIMENTO_TRANSPORTE, "
         "ID_ENTIDADE, CGC) VALUES (3, 'TRANSP', 1, 30, '12.345.678/0001-90')");
    Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (13, 'INATIVO', 41)");
    // Four CT-e orders with one use each: 1 is valid, 2 belongs to the entity of carrier 5, 3 is
    // cancelled, and 4 has its whole value of 100 already issued, so its balance is 0.
    Exec("INSERT INTO KORVA_FIS.CTE_PEDIDO (ID_CTE_PEDIDO, ID_EMITENTE, SITUACAO, VALOR) VALUES (1, 30, 'A', 100)");
    Exec("INSERT INTO KORVA_FIS.CTE_PEDIDO (ID_CTE_PEDIDO, ID_EMITENTE, SITUACAO, VALOR) VALUES (2, 32, 'F', 100)");
    Exec("INSERT INTO KORVA_FIS.CTE_PEDIDO (ID_CTE_PEDIDO, ID_EMITENTE, SITUACAO, VALOR) VALUES (3, 30, 'C', 100)");
    Exec("INSERT INTO KORVA_FIS.CTE_PEDIDO (ID_CTE_PEDIDO, ID_EMITENTE, SITUACAO, VALOR) VALUES (4, 30, 'A', 100)");
    Exec("INSERT INTO KORVA_FIS.CTE_PEDIDO_EMITIDO (ID_CTE_PEDIDO, ID_CTE, VALOR_CTE) VALUES (4, 1, 100)");
    Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE) "
         "VALUES (5, 'OUTRA', 32)");
    // A change to the load's row and the message it must bring; nullptr means that the save has to
    // succeed.
    struct Caso {
        std::function<void(db::TDataSet&)> Prepara;
        const char* Mensagem;
    };
    // Hides the fixture's R inside this test: the cases work on the table they are given.
    auto R = [](db::TDataSet& r, const char* c) -> db::TField& { return r.FieldByName(c); };
    // The cases follow the order of the checks, and each one fills in what the earlier checks ask
    // for. Modality 0 alone stops at the carrier, with carrier 3 it stops at the missing CT-e
    // order, and with CT-e order 1 it gets as far as the inactive driver.
    const Caso casos[] = {
        {[&](db::TDataSet& r) { R(r, "CODIGO_MODALIDADE_FRETE").SetAsInteger(0); }, "É necessário selecionar a Transportadora !"},
        {[&](db::TDataSet& r) { R(r, "CODIGO_MODALIDADE_FRETE").SetAsInteger(0); R(r, "SEQUENCIAL_TRANSPORTADORA").SetAsInteger(3); },
         "É necessário informar o Pedido CT-e."},
        {[&](db::TDataSet& r) { R(r, "SEQUENCIAL_TRANSPORTADORA").SetAsInteger(3); R(r, "ID_CTE_PEDIDO").SetAsInteger(9); },
         "Atenção! Pedido CT-e não cadastrado."},
        // A closed order of another issuer reports the issuer first.
        {[&](db::TDataSet& r) { R(r, "SEQUENCIAL_TRANSPORTADORA").SetAsInteger(3); R(r, "ID_CTE_PEDIDO").SetAsInteger(2); },
         "Atenção! O emitente do Pedido CT-e é diferente da transportadora informada."},
        {[&](db::TDataSet& r) { R(r, "SEQUENCIAL_TRANSPORTADORA").SetAsInteger(3); R(r, "ID_CTE_PEDIDO").SetAsInteger(3); },
         "Atenção! O Pedido CT-e informado foi Cancelado."},
        {[&](db::TDataSet& r) { R(r, "SEQUENCIAL_TRANSPORTADORA").SetAsInteger(3); R(r, "ID_CTE_PEDIDO").SetAsInteger(4); },
         "Atenção! O Saldo do Pedido CT-e deve ser maior que zero."},
        {[&](db::TDataSet& r) {
             // The same inactive driver as in the next case, but modality 9 has no crew check, so
             // the save goes through.
             R(r, "CODIGO_MODALIDADE_FRETE").SetAsInteger(9);
             R(r, "CODIGO_MOTORISTA").SetAsInteger(13);
             R(r, "MOTORISTA_NOME").SetAsString("INATIVO");
         },
         nullptr},  // modality 9: no crew check
        {[&](db::TDataSet& r) {
             // Carrier and CT-e order are both valid here, so that the driver is the first thing
             // left to refuse.
             R(r, "SEQUENCIAL_TRANSPORTADORA").SetAsInteger(3);
             R(r, "ID_CTE_PEDIDO").SetAsInteger(1);
             R(r, "CODIGO_MOTORISTA").SetAsInteger(13);
             R(r, "MOTORISTA_NOME").SetAsString("INATIVO");
         },
         "Atenção! Esse Mototrista encontra-se inativada no Sistema."},
        {[&](db::TDataSet& r) { R(r, "CODIGO_MODALIDADE_FRETE").SetAsInteger(9); R(r, "CODIGO_VEICULO").SetAsInteger(99); },
         "Atenção! Veículo não localizado. Verifique!"},
        {[&](db::TDataSet& r) { R(r, "CODIGO_MODALIDADE_FRETE").SetAsInteger(9); R(r, "QUANTIDADE_GANCHO").SetAsInteger(3); },
         "mas o romaneio não possui carregamento de carne com osso!"},
    };
    for (const Caso& c : casos) {
        const bool fechou = Grava([&](Detalhe& d) { c.Prepara(*d.MainTable); });
        if (c.Mensagem) {
            EXPECT_FALSE(fechou) << c.Mensagem;
            EXPECT_TRUE(erp.Ui().Shown(c.Mensagem)) << c.Mensagem << "\n" << (erp.Ui().Last() ? erp.Ui().Last()->text : "");
        } else {
            EXPECT_TRUE(fechou) << (erp.Ui().Last() ? erp.Ui().Last()->text : "");
        }
        // An accepted case leaves its values stored, so the fields are emptied before the next
        // one. The empty modality is then filled with the first of the layout, 0, when the screen
        // shows.
        Exec("UPDATE KORVA_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = NULL, SEQUENCIAL_TRANSPORTADORA = NULL, "
             "ID_CTE_PEDIDO = NULL, CODIGO_MOTORISTA = NULL, CODIGO_VEICULO = NULL, QUANTIDADE_GANCHO = NULL");
    }
}

// Item 8112 has 5 units ordered and 2 shipped. The 2 in the message shows that the shipped
// quantity is the one compared.
TEST_F(VerificacoesRomaneio, HooksCompareWithTheBoneInLoadShippedQuantityFirst) {
    // The classification makes the product count as bone-in meat. Without it any hooks at all
    // would be refused, as in the test before.
    Exec("UPDATE KORVA_VEN.PRODUTO SET TIPO_CLASSIFICACAO = 'CCO' WHERE SEQUENCIAL_PRODUTO = 2");
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1, QUANTIDADE_EXPEDIDO = 2 WHERE SEQUENCIAL_ITEM_PEDIDO = 8112");
    // -3 is refused with the message for too many hooks, and 2 equals the shipped quantity and is
    // accepted.
    for (auto [ganchos, aceito] : {std::pair{-3, false}, std::pair{2, true}}) {
        const bool fechou = Grava([&](Detalhe& d) {
            d.MainTable->FieldByName("CODIGO_MODALIDADE_FRETE").SetAsInteger(9);
            d.MainTable->FieldByName("QUANTIDADE_GANCHO").SetAsInteger(ganchos);
        });
        EXPECT_EQ(fechou, aceito) << ganchos;
        if (!aceito) {
            EXPECT_TRUE(erp.Ui().Shown("Quantidade de ganchos maior que o carregamento de carne c/ osso (2)!"));
        }
    }
}

TEST_F(VerificacoesRomaneio, AFirstSealNeedsShippedOrdersAndGoesToTheSealEdit) {
    // The order is no longer shipped, which is what a first seal is checked against.
    Exec("UPDATE KORVA_VEN.PEDIDO SET EXPEDIDO = 0");
    std::string foco;
    EXPECT_FALSE(Grava([&](Detalhe& d) {
        d.MainTable->FieldByName("CODIGO_MODALIDADE_FRETE").SetAsInteger(9);
        d.MainTable->FieldByName("NUMERO_LACRE").SetAsString("L-1");
    }, &foco));
    EXPECT_TRUE(erp.Ui().Shown("pois existem pedidos que não foram encerrados na Expedição"));
    ASSERT_NE(Dialogo("pois existem pedidos"), nullptr);
    EXPECT_EQ(Dialogo("pois existem pedidos")->caption, ".:: Advertência ::.");
    // After the refusal the focus has to be on the seal edit, where the user must correct the
    // value.
    EXPECT_EQ(foco, "DBEdit6");
    // Changing a seal that exists is not counted against unshipped orders.
    Exec("UPDATE KORVA_VEN.ROMANEIO SET NUMERO_LACRE = 'L-0', CODIGO_MODALIDADE_FRETE = 9");
    EXPECT_TRUE(Grava([&](Detalhe& d) { d.MainTable->FieldByName("NUMERO_LACRE").SetAsString("L-2"); }));
    // The orders are still unshipped at this point, and the changed seal was stored all the same.
    EXPECT_EQ(Banco("SELECT NUMERO_LACRE FROM KORVA_VEN.ROMANEIO").AsString(), "L-2");
}

TEST_F(VerificacoesRomaneio, AMarkChangeSkipsTheDataChecksButTheDetailSaveDoesNot) {
    // A row that the data checks would refuse: a carried modality with no carrier. It is put there
    // by SQL, past the checks.
    Exec("UPDATE KORVA_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = 0");  // carried, no carrier
    Workspace();
    db::TQuery* q = f->Q_Romaneio;
    // The detail is created but never shown. That the form exists must not be enough to turn the
    // data checks on for a post made from the grid.
    vcl::CreateForm<Detalhe>(nullptr, F_Faturamento_Detalhe_Romaneio);
    // The grid's mark: posted although the carrier is missing.
    erp.Ui().Act([&] {
        q->Edit();
        q->FieldByName("SELECAO_EDOC").SetAsInteger(1);
        q->Post();
    });
    // Browse state means the mark was written although the row as a whole would not pass.
    EXPECT_EQ(q->State(), db::dsBrowse);
    EXPECT_FALSE(erp.Ui().Shown("Transportadora"));
    // Freed before the save below, because Abre creates its own detail and puts it in the same
    // global pointer.
    F_Faturamento_Detalhe_Romaneio->Free();
    // Saved from the detail afterwards, the same row is checked.
    EXPECT_FALSE(Grava([](Detalhe&) {}, nullptr, false));
    EXPECT_TRUE(erp.Ui().Shown("É necessário selecionar a Transportadora !"));
}

TEST_F(VerificacoesRomaneio, AnUnchangedSealWithATrailingBlankIsNoNewSeal) {
    Exec("UPDATE KORVA_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = 9, NUMERO_LACRE = 'L-4 '");
    Workspace();
    // In freight mode a new seal asks for the freight closing first. That message is used here to
    // tell whether the seal was taken as new.
    f->frete = true;
    // Another field is changed, so the save really posts the row, with the seal left as it was
    // read.
    EXPECT_TRUE(Grava([](Detalhe& d) { d.MainTable->FieldByName("QUANTIDADE_GANCHO").SetAsInteger(0); }));
    EXPECT_FALSE(erp.Ui().Shown("Encerramento do Frete"));
    // The blank is still stored, so the save did not trim the seal on its way either.
    EXPECT_EQ(Banco("SELECT NUMERO_LACRE FROM KORVA_VEN.ROMANEIO").AsString(), "L-4 ");
    // Typed anew without the blank, it is a change: the freight closing comes first.
    EXPECT_FALSE(Grava([](Detalhe& d) { d.MainTable->FieldByName("NUMERO_LACRE").SetAsString("L-4"); }));
    EXPECT_TRUE(erp.Ui().Shown("Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do lacre!"));
    // The workspace outlives the detail, so the mode is switched off again when the test is done
    // with it.
    f->frete = false;
}

TEST_F(VerificacoesRomaneio, FreightModeSealNeedsTheFreightClosing) {
    Exec("UPDATE KORVA_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = 9");
    Workspace();
    f->frete = true;
    // The load had no seal, so this is a first one; its order is shipped, which leaves the freight
    // closing as the reason for the refusal.
    EXPECT_FALSE(Grava([](Detalhe& d) { d.MainTable->FieldByName("NUMERO_LACRE").SetAsString("L-5"); }));
    EXPECT_TRUE(erp.Ui().Shown("Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do lacre!"));
    f->frete = false;
    // The justification of a freight change.
    f->GravandoFreteRomaneio = true;
    // With its blanks the text has 16 characters, without them 12. Its refusal shows that the
    // blanks around it do not count.
    EXPECT_FALSE(Grava([](Detalhe& d) {
        d.MainTable->FieldByName("JUSTIFICATIVA_ALTERACAO_FRETE").SetAsString("  curta demais  ");
    }));
    EXPECT_TRUE(erp.Ui().Shown("É Necessário informar uma Justificativa maior que 15 caracteres"));
    // "quinze letras!!" has 15 characters once the blanks around it are gone, and that is
    // accepted.
    EXPECT_TRUE(Grava([](Detalhe& d) {
        d.MainTable->FieldByName("JUSTIFICATIVA_ALTERACAO_FRETE").SetAsString(" quinze letras!! ");
    }));
    f->GravandoFreteRomaneio = false;
}

}  // namespace
