// The automatic-tax switch and its columns, the CFOP rule, the category's
// credit flags and the posting's support routines.
#include "xmldom/XMLComponent.h"
#include "Mapeamento.h"
#include "db/Query.h"
#include "foundation/Aberturas.h"
#include "foundation/aberturas/ImportacaoMultiCTe.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "inbound/xmlimport/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"
#include "vcl/DBGrids.h"
#include "inbound/U_Nota_Entrada_Flags.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using namespace mapeamento_teste;

namespace {

// Each test seeds tables through erp, opens the mapping screen with Carrega or Abre, calls a
// routine on it and compares the fields, grid columns, dialogs or rows that result. The seeding
// comes before the routine that reads it, and many cases plant an impossible value first, so an
// output left unwritten shows up. The fixture holds the open screen in tela and releases it, so a
// test that frees a screen itself must also null tela before opening the next. ImportacaoMultiCTe
// is global rather than part of a screen, so tests that raise it bring it back to false.
class Rotinas : public Mapeamento {
protected:
    // The editing state of the twelve tax columns: the "PARA" codes and
    // rates, then the supplier's codes.
    std::string Colunas() {
        // One character per column in a fixed order, so "EEEEEEEE----" reads as eight editable own
        // columns followed by four locked supplier columns. Reordering the list changes the
        // meaning of the expected strings.
        std::string r;
        for (vcl::TcxGridColumn* c :
             {tela->cxGrid1DBBandedTableView1CfopPara, tela->cxGrid1DBBandedTableView1IcmsPara,
              tela->cxGrid1DBBandedTableViewAliqICMS, tela->cxGrid1DBBandedTableView1IpiPara,
              tela->cxGrid1DBBandedTableViewALIQIPI, tela->cxGrid1DBBandedTableView1CofinsPara,
              tela->cxGrid1DBBandedTableViewAliqPIS, tela->cxGrid1DBBandedTableView1ColumnALQCOFINS,
              tela->cxGrid1DBBandedTableView1CfopDe, tela->cxGrid1DBBandedTableView1IcmsDe,
              tela->cxGrid1DBBandedTableView1IpiDe, tela->cxGrid1DBBandedTableView1CofinsDe})
            r += c->Options.Editing ? "E" : "-";
        return r;
    }
};

}  // namespace

// From the start date on, by whole days of the entry date.
TEST_F(Rotinas, AutomaticTaxesFollowTheEntryDate) {
    // The 15:30 matters: the case 01/03/2024 00:00 lies before that moment yet must switch the
    // taxes on, which only a comparison by day gives.
    erp.Exec("INSERT INTO KORVA.CONFIG_KORVA (INICIO_IMPOSTO_ENTRADA_AUTO) "
             "VALUES (TO_DATE('01/03/2024 15:30','DD/MM/YYYY HH24:MI'))");
    auto& t = Carrega(NFe(), "NFE");
    struct Caso {
        const char* Entrada;
        bool Ligado;
    } casos[] = {{"29/02/2024 23:59", false}, {"01/03/2024 00:00", true}, {"15/04/2024 08:00", true}};
    // The same screen runs through every case, going off, on and on again, so each call must set
    // the complete state and not rely on a fresh form.
    for (const Caso& c : casos) {
        t.edt_Data->SetDate(rtl::StrToDateTime(c.Entrada));
        t.HabilitaDesabilitaImpostoEntradaAutomatico();
        EXPECT_EQ(t.vImpostoEntradaAutomatico, c.Ligado) << c.Entrada;
        EXPECT_EQ(t.btnVisualizaRegrasImpostos->Visible(), c.Ligado) << c.Entrada;
        EXPECT_EQ(Colunas(), c.Ligado ? "------------" : "EEEEEEEE----") << c.Entrada;
        // The stored start keeps its time of day, also while the switch is off; the day rule must
        // not truncate this field.
        EXPECT_EQ(rtl::FormatDateTime("dd/mm/yyyy hh:nn", t.vDataImpostoEntradaAutomatico.AsDateTime()),
                  "01/03/2024 15:30");
    }
    // An editor left open on a tax column closes when the rules take over.
    t.edt_Data->SetDate(rtl::StrToDate("29/02/2024"));
    // The loop ended with the columns locked. Going back before the start date makes them editable
    // again, which the editor opened below depends on.
    t.HabilitaDesabilitaImpostoEntradaAutomatico();
    t.RxMemoryData->Append();
    t.RxMemoryData->FieldByName("ProdutoDe").SetAsString("1001");
    t.RxMemoryData->Post();
    vcl::TcxGridDBBandedTableView* v = t.cxGrid1DBBandedTableView1;
    v->SetFocusedColumn(t.cxGrid1DBBandedTableView1CfopPara);
    v->ShowEditor();
    // Without an editor really open here, the final check would pass and prove nothing.
    ASSERT_TRUE(v->IsEditing());
    t.edt_Data->SetDate(rtl::StrToDate("02/03/2024"));
    t.HabilitaDesabilitaImpostoEntradaAutomatico();
    EXPECT_FALSE(v->IsEditing());
}

TEST_F(Rotinas, WithoutStartDateTheTaxesStayManual) {
    // The configuration row exists but does not fill the start date, which differs from having no
    // row at all.
    erp.Exec("INSERT INTO KORVA.CONFIG_KORVA (UTILIZA_FECHAMENTO_FIN_FRETE) VALUES (0)");
    auto& t = Carrega(NFe(), "NFE");
    // A date far ahead catches a missing start being read as a zero date, since every later day
    // would then count as automatic.
    t.edt_Data->SetDate(rtl::StrToDate("01/03/2030"));
    t.HabilitaDesabilitaImpostoEntradaAutomatico();
    EXPECT_FALSE(t.vImpostoEntradaAutomatico);
    EXPECT_FALSE(t.btnVisualizaRegrasImpostos->Visible());
    EXPECT_EQ(Colunas(), "EEEEEEEE----");
}

// An issuer's outbound CFOP narrows the own CFOPs to the inbound ones of
// the same scope; a CT-e keeps the general list.
TEST_F(Rotinas, CFOPRuleOfAnNFeItem) {
    // Two inbound codes of different scope and one outbound code. 5102 is registered too, so
    // offering it as an own CFOP would show up in the result.
    erp.Script(
        "INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) VALUES (1102, 'COMPRA', 'E', 'DE');"
        "INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) VALUES (2102, 'COMPRA FORA', 'E', 'FE');"
        "INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) VALUES (5102, 'VENDA', 'S', 'DS');");
    auto& t = Carrega(NFe(), "NFE");
    struct Caso {
        const char* CfopDe;
        bool Regra;
        std::vector<std::string> Oferecidos;
    } casos[] = {{"5102", true, {"1102"}}, {"6101", true, {"2102"}}, {"7101", true, {}}, {"1102", false, {}}};
    for (const Caso& c : casos) {
        // The posted record stays current, and its CfopDe is the one the routine judges; records
        // of earlier cases remain in the dataset.
        t.RxMemoryData->Append();
        t.RxMemoryData->FieldByName("CfopDe").SetAsString(c.CfopDe);
        t.RxMemoryData->Post();
        // A marker that shows whether the SQL was replaced; without a rule it must survive
        // untouched.
        t.SQLRegraCFOPNFE = "anterior";
        t.DefineRegraCFOP();
        EXPECT_EQ(t.ExisteRegraNFE, c.Regra) << c.CfopDe;
        if (!c.Regra) {
            EXPECT_EQ(t.SQLRegraCFOPNFE, "anterior");
            // The marker is not SQL, so this case must not reach the query below.
            continue;
        }
        std::vector<std::string> oferecidos;
        // The generated SQL is run, not compared as text. Its first column must therefore be the
        // CFOP code.
        for (const auto& linha : Rows(t.SQLRegraCFOPNFE)) oferecidos.push_back(linha[0].AsString());
        EXPECT_EQ(oferecidos, c.Oferecidos) << c.CfopDe;
    }
    Carrega(CTe(), "CTE");
    t.ExisteRegraNFE = false;
    t.RxMemoryData->Append();
    // 6353 starts with 6, as 6101 does, and that gave a rule for the NF-e; here the document kind
    // alone must prevent it.
    t.RxMemoryData->FieldByName("CfopDe").SetAsString("6353");
    t.RxMemoryData->Post();
    t.DefineRegraCFOP();
    EXPECT_FALSE(t.ExisteRegraNFE);
}

TEST_F(Rotinas, CategoryCreditFlagsAndPurchaseOrderDemand) {
    erp.Script(
        "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO) VALUES (10, 'SEM');"
        "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, CREDITA_ICMS, "
        "CREDITA_IPI, OBRIGATORIO_ORDEM_COMPRA) VALUES (20, 'COM', 1, 1, 1);");
    auto& t = Abre(NFe(), "NFE");
    // 9 is neither flag value, so both outputs must be written even when the category gives no
    // credit. Category 10 leaves its flags unfilled, and that has to arrive as 0.
    int icms = 9, ipi = 9;
    t.BuscaCreditoCategoria(icms, ipi, 10);
    EXPECT_EQ(icms, 0);
    EXPECT_EQ(ipi, 0);
    t.BuscaCreditoCategoria(icms, ipi, 20);
    EXPECT_EQ(icms, 1);
    EXPECT_EQ(ipi, 1);
    EXPECT_FALSE(t.CategoriaExigeOrdemCompra(10));
    EXPECT_TRUE(t.CategoriaExigeOrdemCompra(20));
    // Category 99 does not exist, and an unknown category demands no purchase order.
    EXPECT_FALSE(t.CategoriaExigeOrdemCompra(99));
}

TEST_F(Rotinas, DirectPurchaseOrders) {
    erp.Script(
        "INSERT INTO KORVA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, DIRETA) VALUES (2024, 15, 1);"
        "INSERT INTO KORVA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, DIRETA) VALUES (2024, 16, 0);");
    auto& t = Abre(NFe(), "NFE");
    struct Caso {
        std::vector<std::string> Ordens;
        int Direta;
    } casos[] = {{{}, 0}, {{"2024/15"}, 1}, {{"2024/16"}, 0}, {{"2023/99", "2024/15"}, 1}, {{"2024/1"}, 0}};
    for (const Caso& c : casos) {
        t.Memo_OrdemCompra->Lines.Clear();
        for (const auto& o : c.Ordens) t.Memo_OrdemCompra->Lines.Add(o);
        // With 7 planted, the empty list too must actively write 0.
        t.ordemCompraDireta = 7;
        t.verificaOrdemCompraDireta();
        EXPECT_EQ(t.ordemCompraDireta, c.Direta) << c.Ordens.size();
    }
}

TEST_F(Rotinas, WarehouseAllowedForTheMaterial) {
    // The stock row is the permission. Its columns name the warehouse first, while
    // AlmoxarifadoPermitido takes the material first.
    erp.Exec("INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (2, 1500)");
    auto& t = Abre(NFe(), "NFE");
    EXPECT_TRUE(t.AlmoxarifadoPermitido(1500, 2));
    const std::string msg =
        "ATENÇÃO: O almoxarifado 3 não está permitido para o material/produto 1500!\r\n"
        "Verifique no Cadastro de Materiais, aba Estoque, os almoxarifados permitidos.";
    EXPECT_FALSE(t.AlmoxarifadoPermitido(1500, 3));
    // Stops the test when no dialog was shown, because the next lines dereference it.
    ASSERT_NE(erp.Ui().Last(), nullptr);
    EXPECT_EQ(erp.Ui().Last()->text, msg);
    EXPECT_EQ(erp.Ui().Last()->type, vcl::mtInformation);
    // With nobody at the screen the text is raised for the importer's log.
    erp.Ui().ClearLog();
    U_Nota_Entrada_Flags::ImportacaoMultiCTe = true;
    try {
        t.AlmoxarifadoPermitido(1500, 3);
        // Records the failure without leaving the test, so the flag is still reset below.
        ADD_FAILURE() << "não levantou";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), msg);
    }
    U_Nota_Entrada_Flags::ImportacaoMultiCTe = false;
    // The text goes out by one route only: when it is raised, no dialog may appear as well.
    EXPECT_TRUE(erp.Ui().Log().empty());
    // A new screen starts with nobody importing.
    U_Nota_Entrada_Flags::ImportacaoMultiCTe = true;
    // From here on t refers to a destroyed screen and must not be used.
    tela->Free();
    tela = nullptr;
    Abre(NFe(), "NFE");
    EXPECT_FALSE(U_Nota_Entrada_Flags::ImportacaoMultiCTe);
}

// What the cargo-system screen reaches through its openers: the real
// mapping screens driven without a user, and the tax rules' switch.
TEST_F(Rotinas, TheCargoSystemImportDrivesTheScreensThroughTheirOpeners) {
    namespace A = Aberturas;
    EXPECT_FALSE(A::Abre<A::ImpostoEntradaAutomaticoAtivo>());
    EXPECT_TRUE(A::Abre<A::InicioImpostoEntradaAutomatico>().IsNull());
    erp.Exec("INSERT INTO KORVA.CONFIG_KORVA (INICIO_IMPOSTO_ENTRADA_AUTO) "
             "VALUES (TO_DATE('01/03/2024 15:30','DD/MM/YYYY HH24:MI'))");
    // The answer changes as soon as the row exists, so the earlier false was not kept.
    EXPECT_TRUE(A::Abre<A::ImpostoEntradaAutomaticoAtivo>());
    EXPECT_EQ(rtl::DateOf(A::Abre<A::InicioImpostoEntradaAutomatico>().AsDateTime()), rtl::EncodeDate(2024, 3, 1));

    IMapeamentoXMLAutomatico* v3 = A::Abre<A::MapeamentoXMLAutomaticoV3>(nullptr);
    auto* t = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo*>(v3->Form());
    ASSERT_NE(t, nullptr);
    // Both casts together tell the screens apart: the V3 form must not pass as a V2 form.
    EXPECT_EQ(dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo*>(t), nullptr);
    tela = t;  // released by the fixture
    v3->DefineImportacaoAutomatica(true);
    EXPECT_TRUE(U_Nota_Entrada_Flags::ImportacaoMultiCTe);
    v3->DefineDestino(1, "MG");
    v3->DefineEspecie("CTE");
    v3->CarregaXML(CTe());
    v3->ExecutaWS("CTE");
    v3->DefineDatas(rtl::EncodeDate(2024, 5, 14), rtl::EncodeDate(2024, 5, 20));
    // Issue and entry dates differ, so swapped arguments would be noticed.
    EXPECT_EQ(t->edt_DataEmi->Date(), rtl::EncodeDate(2024, 5, 14));
    EXPECT_EQ(t->edt_Data->Date(), rtl::EncodeDate(2024, 5, 20));
    // An unknown category raises: nobody is there to be told.
    try {
        v3->DefineCategoriaEntrada("987654");
        ADD_FAILURE() << "não levantou";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Categoria de entrada não cadastrada");
    }
    v3->DefineContabilMultiCte(331020, 77, "FRETES SOBRE VENDAS", "EXPEDICAO");
    EXPECT_EQ(t->MultiCte_CONTA, 331020);
    EXPECT_EQ(t->MultiCte_OBJETO_CUSTO, 77);
    EXPECT_EQ(t->MultiCte_DESCR_CONTA_CONTABIL_MC, "FRETES SOBRE VENDAS");
    EXPECT_EQ(t->MultiCte_DESCR_OBJETO_CUSTO_MC, "EXPEDICAO");
    v3->DefineImportacaoAutomatica(false);
    EXPECT_FALSE(U_Nota_Entrada_Flags::ImportacaoMultiCTe);

    // The V3 screen is still alive, so two screens coexist and the dialog below could bind to the
    // wrong one.
    IMapeamentoXMLAutomatico* v2 = A::Abre<A::MapeamentoXMLAutomaticoV2>(nullptr);
    auto* antiga = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo*>(v2->Form());
    ASSERT_NE(antiga, nullptr);
    // The advance-title dialog the older screen opens lists that screen's
    // advances, not those of another screen's instance.
    auto* d = vcl::CreateForm<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3>(
        antiga, F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3);
    EXPECT_EQ(d->DBGrid1->DataSource(), antiga->DS_Titulo_Adiantamento);
    d->Free();
    // The fixture releases only tela, which is the V3 screen, so this one is freed here, after its
    // dialog.
    v2->Form()->Free();
}

// The document's text goes whole into the new invoice's ARQUIVO_XML.
TEST_F(Rotinas, TheWholeXmlIsStoredWithTheInvoice) {
    // The invoice the posting has just created.
    erp.Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES (4711, 1)");
    auto& t = Abre(NFe(), "NFE");
    const std::string xml = t.XMLDocument1->XML.Text();
    // A long text gives the comparison below its force: a store that cuts the content short would
    // fail it.
    ASSERT_GT(xml.size(), 6000u);
    t.GravaXMLNotaEntrada(4711);
    EXPECT_EQ(Scalar("SELECT ARQUIVO_XML FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 4711").AsString(),
              xml);
    // A short text too, and only that invoice.
    erp.Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES (4712, 1)");
    tela->Free();
    tela = nullptr;
    auto& u = Abre(CTe(), "CTE");
    u.GravaXMLNotaEntrada(4712);
    EXPECT_EQ(Scalar("SELECT ARQUIVO_XML FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 4712").AsString(),
              u.XMLDocument1->XML.Text());
}
