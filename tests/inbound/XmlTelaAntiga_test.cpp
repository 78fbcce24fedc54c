// The older mapping screen (NF-e 3.10, CT-e 2.00): its load, its lookups,
// its order memo and the checks of its posting, where they differ from the
// newer screen's; on the XML binding tests' authorised NF-e 3.10 and CT-e
// 2.00.
#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "Mapeamento.h"
#include "NotaEntradaFixture.h"
#include "foundation/Aberturas.h"
#include "foundation/aberturas/Entrada.h"
#include "inbound/U_Nota_Entrada_Flags.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/NumEdit.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"
#include "xmldom/XMLComponent.h"
#include "TelaAntiga.h"

using namespace tela_antiga_teste;

TEST_F(TelaAntiga, NFe310LoadsThroughItsBindingWithItsOwnKindAndLayout) {
    U_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TipoDocumentoXML = "CTe";
    auto& t = Carrega2(NFe310(), "NFE");
    EXPECT_EQ(t.Caption(), "Importação de XML CTe 2.00 e NFe 3.10");
    EXPECT_EQ(t.Name(), "F_Nota_Entrada_DE_PARA_Produtos_V2_Novo");
    EXPECT_EQ(U_Nota_Entrada_DE_PARA_Produtos_V2_Novo::TipoDocumentoXML, "NFe");
    EXPECT_EQ(U_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TipoDocumentoXML, "CTe");  // the newer screen's, apart
    EXPECT_EQ(t.CNPJEmitente, "12345678000190");
    EXPECT_EQ(t.Destinatario(), "12345678909");  // a CPF recipient
    EXPECT_EQ(t.ChaveAcessoNFe, "NFe35160812345678000190550010000456781123456785");
    EXPECT_EQ(t.DataEmissao, "15/08/2016");
    EXPECT_EQ(t.NumeroNota, "45678");
    EXPECT_EQ(t.ValorTotal, "28334.45");
    EXPECT_EQ(t.codFornec, 300);
    // The last volume's weights.
    EXPECT_EQ(t.PesoBruto, "840.000");
    EXPECT_EQ(t.cxGrid1->Height, 262);
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(t.Label2), static_cast<vcl::TControl*>(t.Memo_OrdemCompra),
                             static_cast<vcl::TControl*>(t.B_OrdemCompra), static_cast<vcl::TControl*>(t.B_LimpaOC),
                             static_cast<vcl::TControl*>(t.btnPreview)})
        EXPECT_TRUE(c->Visible()) << c->Name();
    EXPECT_FALSE(t.Memo_OrdemCompra->Enabled());
    EXPECT_EQ(t.Memo_OrdemCompra->ScrollBars, vcl::ssVertical);
    EXPECT_FALSE(t.gbDocumentosReferenciados->Visible());
    EXPECT_FALSE(t.gbOrdemCompra->Visible());
    EXPECT_FALSE(t.cxGrid1DBBandedTableView1NotaRemessa->Visible);
    EXPECT_FALSE(t.cxGrid1DBBandedTableView1QtdeXCPC->Visible);
    EXPECT_FALSE(t.cxGrid1DBBandedTableView1ReducaoIcms->Visible);
    EXPECT_FALSE(t.cxGrid1DBBandedTableView1VALOR_FCP_ST->Visible);
    EXPECT_FALSE(t.cxGrid1DBBandedTableView1->Bands[4]->Visible);  // ICMS ST
    EXPECT_FALSE(t.cxGrid1DBBandedTableView1->Bands[7]->Visible);  // FCP
    EXPECT_EQ(t.cxGrid1DBBandedTableView1AplicacaoDireta->Caption, "Ap.D");
    // The duplicates in document order, numbered from 1, no advances.
    EXPECT_EQ(Titulos2(), (std::vector<Titulo>{{"14167.23", "45678/1", "14/09/2016", 1, 0, 0},
                                               {"14167.22", "45678/2", "14/10/2016", 2, 0, 0}}));
}

TEST_F(TelaAntiga, NFe310DuplicateWithoutValueKeepsNoValue) {
    auto& t = Carrega2(Troca(NFe310(), "<vDup>14167.22</vDup>", ""), "NFE");
    const auto titulos = Titulos2();
    ASSERT_EQ(titulos.size(), 2u);
    EXPECT_EQ(titulos[1].Valor, "");
    EXPECT_TRUE(t.RxMTitulos->Locate("NumeroDuplicata", rtl::Variant("45678/2")));
}

// A CT-e: the shorter grid, the referenced documents shown, the invoice
// without its instalments as title, the related documents of both kinds.
TEST_F(TelaAntiga, CTe200TitlesAndRelatedDocuments) {
    erp.Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO, TIPO_DOCUMENTO, "
             "SEQUENCIAL_NOTA, ESPECIE, SERIE, NUMERO_DOCUMENTO, DATA_EMISSAO) VALUES (9945001, 1, "
             "'35130512345678000190550010000111221000111225', 1, 9945002, 'NFE', 1, 11122, "
             "TO_DATE('12/05/2013','DD/MM/YYYY'))");
    auto& t = Carrega2(CTe200(), "CTE");
    EXPECT_EQ(U_Nota_Entrada_DE_PARA_Produtos_V2_Novo::TipoDocumentoXML, "CTe");
    EXPECT_EQ(t.cxGrid1->Height, 135);
    EXPECT_TRUE(t.gbDocumentosReferenciados->Visible());
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(t.Label2), static_cast<vcl::TControl*>(t.Memo_OrdemCompra),
                             static_cast<vcl::TControl*>(t.B_OrdemCompra), static_cast<vcl::TControl*>(t.B_LimpaOC),
                             static_cast<vcl::TControl*>(t.btnPreview)})
        EXPECT_FALSE(c->Visible()) << c->Name();
    EXPECT_EQ(t.PesoBruto, "0");
    EXPECT_EQ(Titulos2(), (std::vector<Titulo>{{"1530.50", "5678", "14/05/2013", 1, 0, 0}}));
    std::vector<std::string> linhas;
    db::TDataSet& d = *t.RxMemoryDocRelacionados;
    for (d.First(); !d.Eof(); d.Next()) {
        std::string l;
        for (const char* c : {"chaveacesso", "Mod", "especie", "serie", "Nota", "DataEmissao", "Valor"})
            l += d.FieldByName(c).AsString() + "|";
        linhas.push_back(l);
    }
    EXPECT_EQ(linhas, (std::vector<std::string>{
                          "|01|NF|2|4455|13/05/2013|18000.00|",
                          "35130512345678000190550010000111221000111225|NFe|NFe|1|11122|12/05/2013||",
                          "35130512345678000190550010000111231000111230|NFe|NFe|||||",
                      }));
    // The lists with this screen's fields alone: no advances, trips, order
    // details or found notes.
    auto campos = [](db::TDataSet& l) {
        std::string r;
        for (int i = 0; i < l.FieldCount(); ++i) r += (i ? "," : "") + l.Fields(i).FieldName();
        return r;
    };
    EXPECT_EQ(campos(*t.RxMTitulos), "Fornecedor,RazaoSocial,NumeroDuplicata,Valor,Sequencial,DataVencimento,Aprovado");
    EXPECT_EQ(campos(*t.RxMDistribuicaoCusto),
              "CodigoContaContabil,ContaContabil,CodigoObjetoCusto,ObjetoCusto,Valor,ProdutoPara,CodigoAlmoxarifado,"
              "id_item");
    EXPECT_EQ(campos(*t.RxMemoryOrdemCompra), "NUMERO_ORDEM_COMPRA");
    EXPECT_EQ(campos(*t.RxMemoryDocRelacionados), "Nota,DataEmissao,especie,serie,chaveacesso,Mod,Valor");
    // Editing a related document's number checks the current title's
    // supplier again: an unknown one is refused by its box.
    db::TDataSet& ti = *t.RxMTitulos;
    ti.First();
    t.Confere = false;
    ti.Edit();
    ti.FieldByName("Fornecedor").SetAsFloat(99999);
    ti.Post();
    t.Confere = true;
    erp.Ui().ClearLog();
    d.First();
    d.Edit();
    EXPECT_THROW(d.FieldByName("Nota").SetAsFloat(4456), rtl::EAbort);
    ASSERT_FALSE(erp.Ui().Log().empty());
    EXPECT_EQ(erp.Ui().Log().back().text, " - Fornecedor não existe!");
    EXPECT_EQ(erp.Ui().Log().back().caption, "Títulos");
    d.Cancel();
}

TEST_F(TelaAntiga, CTeInvoiceWithoutOriginalValueHasNoValue) {
    Carrega2(Troca(CTe200(), "<vOrig>1530.50</vOrig>", ""), "CTE");
    const auto titulos = Titulos2();
    ASSERT_EQ(titulos.size(), 1u);
    EXPECT_EQ(titulos[0].Valor, "");  // not the first component's value
}

// The dispatcher: kinds 0-9 on the second column, kind 0 without orders by
// its own plain statement, kind 10 and beyond open nothing.
TEST_F(TelaAntiga, LookupKindsAndTheOrderMemo) {
    erp.Script(
        "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA) VALUES ('7001', 'CONTRA FILE', 'KG');"
        "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA) VALUES ('7002', 'LINGUICA', 'KG');");
    auto& t = Carrega2(NFe310(), "NFE");
    std::vector<std::string> oferecidos;
    int aberturas = 0;
    std::string sql;
    erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
        ++aberturas;
        sql = p.Query->SQL().Text();
        oferecidos.clear();
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
            oferecidos.push_back(p.Query->Fields(0).AsString() + "|" + p.Query->Fields(1).AsString());
        EXPECT_TRUE(p.Query->Locate(p.Query->Fields(0).FieldName(), rtl::Variant("7002")));
        erp.Ui().Click(p.B_OK);
    });
    std::string r;
    t.PesquisaGrade(0, r);
    EXPECT_EQ(r, "7002");
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"7001|CONTRA FILE", "7002|LINGUICA"}));
    EXPECT_NE(sql.find("Select codigo_material \"Código\", nome \"Descrição\" From KORVA_MAT.V_MATERIAL   Where "
                       "Situacao = 'D' ORDER BY 1"),
              std::string::npos)
        << sql;
    for (int tipo : {10, 11, -1}) {
        r = "x";
        t.PesquisaGrade(tipo, r);
        EXPECT_EQ(r, "");
    }
    EXPECT_EQ(aberturas, 1);

    // The memo: two searched orders, cleared without a question.
    t.Memo_OrdemCompra->Lines.Add("2024/15");
    t.Memo_OrdemCompra->Lines.Add("2024/16");
    t.RxMemoryOrdemCompra->Append();
    t.RxMemoryOrdemCompra->FieldByName("NUMERO_ORDEM_COMPRA").SetAsString("2024/15");
    t.RxMemoryOrdemCompra->Post();
    const size_t dialogos = erp.Ui().Log().size();
    t.B_LimpaOC->Click();
    EXPECT_EQ(t.Memo_OrdemCompra->Lines.Count(), 0);
    EXPECT_EQ(t.RxMemoryOrdemCompra->RecordCount(), 1);
    EXPECT_EQ(erp.Ui().Log().size(), dialogos);
}

// The checks before the transaction: four, each a box whose text starts
// with " - ", and the silent stop.
TEST_F(TelaAntiga, PostingChecksBeforeTheTransaction) {
    auto& t = Carrega2(NFe310(), "NFE");
    const rtl::TDateTime hoje = rtl::Date();
    struct Caso {
        rtl::Variant Entrada, Emissao;
        int Categoria;
        std::string Texto;
    } casos[] = {
        {rtl::Null, rtl::Variant(hoje), 70, " - Operação não realizada! Data Entrada deve ser informada"},
        {rtl::Variant(hoje + 1), rtl::Variant(hoje), 70,
         " - Operação não realizada! Data Entrada não pode ser superior a data atual."},
        {rtl::Variant(hoje), rtl::Variant(hoje + 1), 70,
         " - Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não informada."},
        {rtl::Variant(hoje), rtl::Variant(hoje), 0, " - Operação não realizada! Categoria de Entrada deve ser informada."},
        // retyped without leaving the field
        {rtl::Variant(hoje), rtl::Variant(hoje), 7099, " - Categoria de entrada não cadastrada"},
    };
    for (const Caso& c : casos) {
        t.edt_Data->SetEditValue(c.Entrada);
        t.edt_DataEmi->SetEditValue(c.Emissao);
        t.edt_CategoriaEntrada->SetValue(c.Categoria);
        EXPECT_THROW(t.B_GravaClick(nullptr), rtl::EAbort) << c.Texto;
        ASSERT_NE(erp.Ui().Last(), nullptr);
        EXPECT_EQ(erp.Ui().Last()->text, c.Texto);
        EXPECT_EQ(erp.Ui().Last()->caption, ".:: Informação ::.");
    }
    EXPECT_EQ(t.lblCategoria->Caption(), "");  // the last number named no category
    EXPECT_TRUE(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA").AsInteger() == 0);
}

// The first registered category maps; an unregistered one before it is
// refused and tried again, a later one only shows its name.
TEST_F(MapeiaAntiga, CategoryExitMapsOnceAndKeepsTheFirstCategory) {
    auto& t = Carrega2(NFe310(), "NFE");
    t.edt_Data->SetDate(rtl::StrToDate("01/03/2026"));
    t.edt_CategoriaEntrada->SetValue(99);
    EXPECT_THROW(t.edt_CategoriaEntradaExit(t.edt_CategoriaEntrada), rtl::EAbort);
    ASSERT_NE(erp.Ui().Last(), nullptr);
    EXPECT_EQ(erp.Ui().Last()->text, " - Categoria de entrada não cadastrada");
    EXPECT_EQ(erp.Ui().Last()->caption, ".:: Informação ::.");
    EXPECT_EQ(t.old_Categoria, 0);
    EXPECT_TRUE(t.RxMemoryData->IsEmpty());
    Categoria(70);
    EXPECT_EQ(t.RxMemoryData->RecordCount(), 3);
    EXPECT_EQ(t.SeqCategoriaEntrada().AsFloat(), 70);
    Categoria(71);
    EXPECT_EQ(t.lblCategoria->Caption(), "FRETES");
    EXPECT_EQ(t.SeqCategoriaEntrada().AsFloat(), 70);
    EXPECT_EQ(t.RxMemoryData->RecordCount(), 3);
    // a later number that names no category is refused, the mapping kept
    erp.Ui().ClearLog();
    t.edt_CategoriaEntrada->SetValue(7099);
    EXPECT_THROW(t.edt_CategoriaEntradaExit(t.edt_CategoriaEntrada), rtl::EAbort);
    ASSERT_NE(erp.Ui().Last(), nullptr);
    EXPECT_EQ(erp.Ui().Last()->text, " - Categoria de entrada não cadastrada");
    EXPECT_EQ(t.old_Categoria, 70);
    EXPECT_EQ(t.RxMemoryData->RecordCount(), 3);
}

// Manual mode: the translations, the order the item names, the document's
// amounts (the IPI not added), the PIS/COFINS translation without rates.
TEST_F(MapeiaAntiga, NFe310ItemsByTheCategorysTables) {
    auto& t = Carrega2(NFe310(), "NFE");
    Categoria(70);
    EXPECT_EQ(Campo(1, "ProdutoPara"), "7001");
    EXPECT_EQ(Campo(1, "CfopDe"), "6101");
    EXPECT_EQ(Campo(1, "CfopPara"), "2101");
    EXPECT_EQ(Campo(1, "IcmsDe"), "000");
    EXPECT_EQ(Campo(1, "IcmsPara"), "090");
    EXPECT_EQ(Campo(1, "IpiDe"), "53");
    EXPECT_EQ(Campo(1, "IpiPara"), "");  // no translation, no earlier entry looked up
    EXPECT_EQ(Campo(1, "CofinsPara"), "50");
    EXPECT_EQ(Campo(1, "ProdutoValorLiquido"), "23634,45");
    EXPECT_EQ(Campo(2, "CofinsPara"), "");
    EXPECT_EQ(Campo(3, "IcmsDe"), "060");
    // The supplier's order, kept for the memo: one row per item naming it.
    ASSERT_EQ(t.RxMemoryOrdemCompra->RecordCount(), 1);
    t.RxMemoryOrdemCompra->First();
    EXPECT_EQ(t.RxMemoryOrdemCompra->FieldByName("NUMERO_ORDEM_COMPRA").AsString(), "PED-7781");
    EXPECT_EQ(dynamic_cast<db::TNumericField&>(t.RxMemoryData->FieldByName("AliquotaPis")).DisplayFormat, ",00.00");
    // The own material's factor for the document's unit, looked up as it is
    // written.
    erp.Script("INSERT INTO KORVA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO) "
               "VALUES ('7001', 'Cx', 20);");
    db::TDataSet& d = *t.RxMemoryData;
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(3))));
    t.Confere = false;
    d.Edit();
    d.FieldByName("UnidadeMedida").SetAsString("Cx");
    d.Post();
    t.Confere = true;
    d.Edit();
    d.FieldByName("ProdutoPara").SetAsString("7001");
    if (d.State() != db::dsBrowse) d.Post();
    EXPECT_EQ(Campo(3, "FatorConversao"), "20");
}

// The own material's rule: a code as typed (blanks too) and a missing one
// boxed; the document's unit as written; a direct order's item gives the
// material's own warehouse; the direct-application column keeps its
// editing. The refresh walks every item and builds a direct-application
// item's distribution only when the document listed orders.
TEST_F(MapeiaAntiga, OwnMaterialRuleAndTheRefreshOfEveryItem) {
    erp.Script("INSERT INTO KORVA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('CX', 'CAIXA');"
               "INSERT INTO KORVA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO) "
               "VALUES ('7001', 'CX', 20);"
               "INSERT INTO KORVA_MAT.ALMOXARIFADO (ID_ALMOXARIFADO, DESCRICAO, TIPO, CODIGO_EMPRESA) "
               "VALUES (802, 'ALMOXARIFADO GERAL', 'P', 1);"
               "INSERT INTO KORVA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, DIRETA, CODIGO_EMPRESA, "
               "CODIGO_FORNECEDOR) VALUES (2024, 30, 1, 1, 300);"
               "INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
               "VALOR_TOTAL, TIPO_APLICACAO, CODIGO_ALMOXARIFADO) VALUES (13, 2024, 30, '7001', 50, 'A', 802);");
    auto& t = Carrega2(NFe310(), "NFE");
    Categoria(70);
    db::TDataSet& d = *t.RxMemoryData;
    auto poe = [&](int id, const char* campo, const char* valor) {
        ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(id))));
        if (d.State() == db::dsBrowse) d.Edit();
        d.FieldByName(campo).SetAsString(valor);
        if (d.State() != db::dsBrowse) d.Post();
    };
    // Blanks and an unknown code: the box, the code dropped.
    for (const char* codigo : {"   ", "9999"}) {
        erp.Ui().ClearLog();
        poe(2, "ProdutoPara", codigo);
        ASSERT_EQ(erp.Ui().Log().size(), 1u) << codigo;
        EXPECT_EQ(erp.Ui().Log().front().text, " - Material não existe ou está bloqueado!");
        EXPECT_EQ(erp.Ui().Log().front().caption, "Material");
        EXPECT_EQ(Campo(2, "ProdutoPara"), "") << codigo;
    }
    // The document's unit as written: "cx" is not the material's "CX".
    for (auto [unidade, propria, fator] : {std::tuple{"cx", "KG", "1"}, {"CX", "CX", "20"}}) {
        t.Confere = false;
        poe(2, "UnidadeMedida", unidade);
        t.Confere = true;
        poe(2, "ProdutoPara", "");
        poe(2, "ProdutoPara", "7001");
        EXPECT_EQ(Campo(2, "UnidadeMaterial"), propria) << unidade;
        EXPECT_EQ(Campo(2, "FatorConversao"), fator) << unidade;
    }
    // A direct order's item of the material: its application, the
    // material's own warehouse 801 (not the item's 802), the column's
    // editing as it was.
    t.Memo_OrdemCompra->Lines.Add("2024/30");
    t.cxGrid1DBBandedTableView1AplicacaoDireta->Options.Editing = true;
    poe(3, "ProdutoPara", "7001");
    EXPECT_EQ(Campo(3, "AplicacaoDireta"), "1");
    EXPECT_EQ(Campo(3, "CodigoAlmoxarifado"), "801");
    EXPECT_TRUE(t.cxGrid1DBBandedTableView1AplicacaoDireta->Options.Editing);
    // The refresh: the item left without a material is boxed too; no
    // distribution while the document lists no order, then the orders'.
    db::TDataSet& dist = *t.RxMDistribuicaoCusto;
    auto linhas = [&] {
        dist.SetFiltered(false);
        return dist.RecordCount();
    };
    poe(2, "ProdutoPara", "");
    while (!t.RxMemoryOrdemCompra->IsEmpty()) t.RxMemoryOrdemCompra->Delete();
    erp.Ui().ClearLog();
    t.AtualizaItensMapeados();
    ASSERT_EQ(erp.Ui().Log().size(), 1u);
    EXPECT_EQ(erp.Ui().Log().front().text, " - Material não existe ou está bloqueado!");
    EXPECT_EQ(Campo(3, "CodigoAlmoxarifado"), "801");
    EXPECT_EQ(linhas(), 0);
    t.RxMemoryOrdemCompra->Append();
    t.RxMemoryOrdemCompra->FieldByName("NUMERO_ORDEM_COMPRA").SetAsString("2024/30");
    t.RxMemoryOrdemCompra->Post();
    t.AtualizaItensMapeados();
    EXPECT_GT(linhas(), 0);
    // A group's PIS and COFINS are its items' values as they are: no rate
    // × base for a value of 0.
    for (int id : {1, 2, 3}) {
        if (Campo(id, "ProdutoPara").empty()) poe(id, "ProdutoPara", "7001");
        ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(id))));
        t.Confere = false;
        d.Edit();
        for (auto [c, v] : {std::pair{"ValorPIS", 0.0}, {"AliquotaPis", 1.65}, {"BaseCalculoPIS", 100.0},
                            {"ValorCofins", 0.0}, {"AliquotaCofins", 7.6}, {"BaseCalculoCofins", 100.0}})
            d.FieldByName(c).SetAsFloat(v);
        if (d.State() != db::dsBrowse) d.Post();
        t.Confere = true;
    }
    t.AgrupaItensGravacao();
    db::TDataSet& g = *t.RxMemoryDataAux;
    ASSERT_EQ(g.RecordCount(), 1);
    g.First();
    EXPECT_EQ(g.FieldByName("ValorPIS").AsFloat(), 0);
    EXPECT_EQ(g.FieldByName("ValorCofins").AsFloat(), 0);
}

// A CT-e: one row per component, each translated by its own name; a row
// after a table-mapped one starts from empty tax texts.
TEST_F(MapeiaAntiga, CTeComponentsEachTheirOwnRow) {
    auto& t = Carrega2(CTe200(), "CTE");
    Categoria(71);
    db::TDataSet& d = *t.RxMemoryData;
    EXPECT_EQ(d.RecordCount(), 3);
    EXPECT_EQ(Campo(0, "ProdutoDescricao"), "FRETE PESO");
    EXPECT_EQ(Campo(0, "ProdutoValor"), "1200");
    EXPECT_EQ(Campo(0, "ProdutoPara"), "7050");
    EXPECT_EQ(Campo(0, "IpiPara"), "03");
    EXPECT_EQ(Campo(1, "ProdutoDescricao"), "PEDAGIO");
    EXPECT_EQ(Campo(1, "ProdutoUnitario"), "80,5");
    EXPECT_EQ(Campo(1, "ProdutoPara"), "");
    EXPECT_EQ(Campo(2, "ProdutoDescricao"), "GRIS");
    EXPECT_EQ(Campo(2, "IpiDe"), "");  // not the "053" the row before left
    EXPECT_NE(d.State(), db::dsEdit);

    // Without components: one row "FRETE" of the whole value.
    v2->Free();
    v2 = nullptr;
    Carrega2(Tira(Tira(Tira(CTe200(), "<Comp>", "</Comp>"), "<Comp>", "</Comp>"), "<Comp>", "</Comp>"), "CTE");
    Categoria(71);
    EXPECT_EQ(v2->RxMemoryData->RecordCount(), 1);
    EXPECT_EQ(Campo(0, "ProdutoDescricao"), "FRETE");
    EXPECT_EQ(Campo(0, "ProdutoValor"), "1530,5");
}

// Automatic mode without any rule: each step warns on its own and the next
// steps and rows are still mapped; no error dialog, no close.
// A material code typed into the grid's cell is the row's before the refresh
// of every item reads it: no box for a code that exists, and the code stays;
// an unknown one is boxed and dropped.
TEST_F(MapeiaAntiga, AMaterialTypedInTheGridTakes) {
    auto& t = Carrega2(CTe200(), "CTE");
    Categoria(71);
    db::TDataSet& d = *t.RxMemoryData;
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(2))));
    d.Edit();
    d.FieldByName("ProdutoPara").SetAsString("7050");
    d.Post();
    vcl::TcxCustomGridTableView* v = t.cxGrid1DBBandedTableView1;
    auto digita = [&](const std::string& codigo) {
        ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(1))));
        ASSERT_EQ(Campo(1, "ProdutoPara"), "");
        erp.Ui().ClearLog();
        v->SetFocusedColumn(t.cxGrid1DBBandedTableView1ProdutoPara);
        v->ShowEditor();
        for (char c : codigo) v->SiteKeyPress(char32_t(c));
        vcl::Word k = vcl::VK_RETURN;
        v->SiteKeyDown(k, {});
    };
    digita("7050");
    EXPECT_TRUE(erp.Ui().Log().empty()) << erp.Ui().Log().front().text;
    if (d.State() != db::dsBrowse) d.Post();
    EXPECT_EQ(Campo(1, "ProdutoPara"), "7050");
    EXPECT_EQ(Campo(1, "DescricaoProdutoPara"), "SERVICO DE TRANSPORTE");
    EXPECT_EQ(Campo(1, "UnidadeEstoque"), "UN");
    EXPECT_EQ(Campo(0, "ProdutoPara"), "7050");
    EXPECT_EQ(Campo(2, "ProdutoPara"), "7050");
    d.Locate("id_item", rtl::Variant(int64_t(1)));
    d.Edit();
    d.FieldByName("ProdutoPara").SetAsString("");
    d.Post();
    digita("9999");
    if (d.State() != db::dsBrowse) d.Post();
    ASSERT_FALSE(erp.Ui().Log().empty());
    EXPECT_EQ(erp.Ui().Log().front().text, " - Material não existe ou está bloqueado!");
    EXPECT_EQ(Campo(1, "ProdutoPara"), "");
}

TEST_F(MapeiaAntiga, AutomaticStepsWarnAndTheMappingGoesOn) {
    erp.Exec("INSERT INTO KORVA.CONFIG_KORVA (INICIO_IMPOSTO_ENTRADA_AUTO) VALUES (TO_DATE('01/01/2024','DD/MM/YYYY'))");
    auto& t = Carrega2(NFe310(), "NFE");
    t.edt_Data->SetDate(rtl::StrToDate("01/03/2026"));
    EXPECT_FALSE(t.vImpostoEntradaAutomatico) << "the date alone does not switch the taxes on this screen";
    t.HabilitaDesabilitaImpostoEntradaAutomatico();
    ASSERT_TRUE(t.vImpostoEntradaAutomatico);
    erp.Ui().ClearLog();
    Categoria(70);
    EXPECT_EQ(t.RxMemoryData->RecordCount(), 3);
    std::vector<std::string> avisos;
    for (const auto& r : erp.Ui().Log()) avisos.push_back(r.text.substr(0, 57));
    const std::vector<std::string> porItem = {"Não foi encontrado uma Regra de impostos de ICMS para entr",
                                              "Não foi encontrado uma Regra de impostos de IPI para entra",
                                              "Não foi encontrado uma Regra de impostos de PISCOFINS para"};
    // Then the refresh of every item boxes the two items the supplier's
    // links left without an own material.
    ASSERT_EQ(avisos.size(), 11u);
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(avisos[i], porItem[i % 3].substr(0, 57)) << i;
    for (size_t i = 9; i < 11; ++i) EXPECT_EQ(avisos[i], " - Material não existe ou está bloqueado!") << i;
    EXPECT_EQ(Campo(3, "CfopDe"), "6403");
    EXPECT_FALSE(t.Released());
}

// A rule giving a situation the ERP lacks: the field's box and its silent
// stop, then the step's error dialog with that stop's text, and the screen,
// shown modally as the import dialog shows it, is asked to close; the other
// steps and rows are still mapped.
TEST_F(MapeiaAntiga, AnAbortInsideAStepGetsTheStepsErrorDialog) {
    RegrasAutomaticas("099");
    auto& t = Carrega2(NFe310(), "NFE");
    t.edt_Data->SetDate(rtl::StrToDate("01/03/2026"));
    t.HabilitaDesabilitaImpostoEntradaAutomatico();
    ASSERT_TRUE(t.vImpostoEntradaAutomatico);
    std::vector<std::pair<vcl::TMsgDlgType, std::string>> caixas;
    erp.Ui().OnModal("TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo", [&](vcl::TCustomForm&) {
        erp.Ui().ClearLog();
        Categoria(70);
        for (const auto& r : erp.Ui().Log()) caixas.emplace_back(r.type, r.text);
        EXPECT_EQ(t.ModalResult(), vcl::mrCancel);
        EXPECT_EQ(Campo(3, "IpiPara"), "03");
        EXPECT_EQ(Campo(3, "CofinsPara"), "50");
    });
    const rtl::TAliveToken viva = t.Alive();
    t.ShowModal();
    if (!viva) v2 = nullptr;  // the closed screen frees itself
    ASSERT_GE(caixas.size(), 2u);
    EXPECT_EQ(caixas[0], std::pair(vcl::mtInformation, std::string(" - ICMS inválido.")));
    EXPECT_EQ(caixas[1], std::pair(vcl::mtError, std::string("Ocorreu um erro ao buscar as Regras de Impostos de "
                                                               "ICMS: \rOperation aborted")));
}

// The own CFOP against the document's first digit, for both kinds.
TEST_F(MapeiaAntiga, OwnCFOPMustMatchTheDocumentsScope) {
    auto& t = Carrega2(NFe310(), "NFE");
    Categoria(70);
    db::TDataSet& d = *t.RxMemoryData;
    struct Caso {
        std::string De, Para, Texto;
    } casos[] = {
        {"6102", "1102",
         "O CFOP informado 1102 está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para "
         "utilização Fora do Estado! Por favor, verifique!"},
        {"5353", "2353",
         "O CFOP informado 2353 está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para "
         "utilização Dentro do Estado! Por favor, verifique!"},
        {"6102", "2102", ""},
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(1))));
        d.Edit();
        d.FieldByName("CfopDe").SetAsString(c.De);
        d.Post();
        d.Edit();
        t.Confere = false;  // the value as typed, without the field's list check
        d.FieldByName("CfopPara").SetAsString(c.Para);
        t.Confere = true;
        erp.Ui().ClearLog();
        if (c.Texto.empty()) {
            EXPECT_NO_THROW(t.ValidaCFOPEntrada());
        } else {
            EXPECT_THROW(t.ValidaCFOPEntrada(), rtl::EAbort);
            ASSERT_NE(erp.Ui().Last(), nullptr);
            EXPECT_EQ(erp.Ui().Last()->text, c.Texto);
        }
        d.Post();
    }
}

// "&Importar": the item checks as boxes, the titles and distribution in
// whole reais, the posting in one transaction with its XML, a failure
// rolled back with "Importação não realizada!" and two carriage returns.
TEST_F(MapeiaAntiga, PostingWritesTheInvoiceOrNothing) {
    SementesGravacao();
    // Another link of the supplier's material already holds the last
    // product's code: this screen moves it onto the first link all the same.
    erp.Script("INSERT INTO KORVA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, "
               "CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) VALUES (2, 300, '7001', '3003');");
    // The import dialog's move of a folder CT-e runs with a posting that
    // stores the invoice, and only then.
    ContaMovimentosXML();
    auto& t = Carrega2(NFe310(), "NFE");
    Categoria(70);
    t.edt_DataEmi->SetDate(rtl::StrToDate("15/08/2016"));
    db::TDataSet& d = *t.RxMemoryData;
    auto importa = [&] {
        erp.Ui().ClearLog();
        try {
            t.B_GravaClick(t.B_Grava);
        } catch (const rtl::EAbort&) {
            return erp.Ui().Texts().empty() ? std::string("<abort>") : erp.Ui().Texts().back();
        } catch (const rtl::Exception& e) {
            return e.Message();
        }
        return std::string();
    };
    // The second item lacks its own product: the box, then the wrapped stop.
    const std::string r1 = importa();
    EXPECT_EQ(erp.Ui().Texts().front(), " - Existe campo Para do produto que deve ser informado.");
    EXPECT_EQ(r1, "Importação não realizada!\r\rOperation aborted");
    EXPECT_TRUE(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA").AsInteger() == 0);
    EXPECT_EQ(erp.Ui().Log().front().caption, "informação");
    CompletaItens();
    // A three-character own CFOP.
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(2))));
    d.Edit();
    t.Confere = false;
    d.FieldByName("CfopPara").SetAsString("210");
    t.Confere = true;
    d.Post();
    importa();
    EXPECT_EQ(erp.Ui().Texts().front(), " - O Campo CFOP Para 210 não pode ser menor que 4 dígitos.");
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(2))));
    d.Edit();
    t.Confere = false;
    d.FieldByName("CfopPara").SetAsString("2101");
    t.Confere = true;
    d.Post();
    // Items without a quantity: the box, inside the transaction.
    std::vector<double> quantidades;
    for (d.First(); !d.Eof(); d.Next()) {
        quantidades.push_back(d.FieldByName("QuantidadeConvertida").AsFloat());
        d.Edit();
        d.FieldByName("QuantidadeConvertida").SetAsFloat(0);
        d.Post();
    }
    EXPECT_EQ(importa(), "Importação não realizada!\r\rOperation aborted");
    EXPECT_EQ(erp.Ui().Log().front().text,
              " - Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário que a quantidade "
              "esteja preenchida! Por Favor Verifique os itens!");
    EXPECT_EQ(erp.Ui().Log().front().caption, "Informação");
    EXPECT_TRUE(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA").AsInteger() == 0);
    size_t k = 0;
    for (d.First(); !d.Eof(); d.Next()) {
        d.Edit();
        d.FieldByName("QuantidadeConvertida").SetAsFloat(quantidades[k++]);
        d.Post();
    }
    // The total 28334.45 is 28334 in whole reais: titles of 28334.60 fail,
    // of 28334.40 pass.
    db::TDataSet& ti = *t.RxMTitulos;
    ti.First();
    ti.Edit();
    ti.FieldByName("Valor").SetAsFloat(14167.38);
    ti.Post();
    importa();
    EXPECT_EQ(erp.Ui().Texts().front(), " - Valor dos Títulos não confere com os itens da nota.");
    EXPECT_TRUE(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA").AsInteger() == 0);
    ti.First();
    ti.Edit();
    ti.FieldByName("Valor").SetAsFloat(14167.18);
    ti.Post();
    // The document's unit as it stands: learned in its own case.
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(3))));
    t.Confere = false;
    d.Edit();
    d.FieldByName("UnidadeMedida").SetAsString("Cx");
    d.Post();
    t.Confere = true;
    // Two distribution rows of the material: one on cost object 0 without
    // warehouse, one without cost object on its own warehouse.
    db::TDataSet& dist = *t.RxMDistribuicaoCusto;
    erp.Script("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) "
               "VALUES (1, 1, 3101, 'MATERIAL DE CONSUMO');"
               "INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) "
               "VALUES (2, 1, 3102, 'MANUTENCAO');"
               "INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (0, 'GERAL', 1);");
    for (auto [conta, objeto, valor, almox] : {std::tuple{3101, "0", 100.0, 0}, {3102, "", 50.0, 802}}) {
        dist.Append();
        dist.FieldByName("CodigoContaContabil").SetAsFloat(conta);
        if (*objeto) dist.FieldByName("CodigoObjetoCusto").SetAsString(objeto);
        dist.FieldByName("Valor").SetAsFloat(valor);
        dist.FieldByName("ProdutoPara").SetAsString("7001");
        dist.FieldByName("CodigoAlmoxarifado").SetAsFloat(almox);
        dist.FieldByName("id_item").SetAsInteger(1);
        dist.Post();
    }
    // A title whose due date the clerk cleared is no date: the conversion's
    // error, nothing stored, nothing moved; dated again, it posts.
    ti.First();
    const rtl::TDateTime vencimento = ti.FieldByName("DataVencimento").AsDateTime();
    ti.Edit();
    ti.FieldByName("DataVencimento").SetText("");
    ti.Post();
    EXPECT_EQ(importa(), "Importação não realizada!\r\r'' não é uma data válida");
    EXPECT_TRUE(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA").AsInteger() == 0);
    EXPECT_TRUE(erp.Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR").AsInteger() == 0);
    ti.First();
    ti.Edit();
    ti.FieldByName("DataVencimento").SetAsDateTime(vencimento);
    ti.Post();
    EXPECT_EQ(movidos, 0);
    ASSERT_EQ(importa(), "");
    ASSERT_FALSE(erp.Ui().Texts().empty());
    EXPECT_EQ(erp.Ui().Texts().back(), "Documento 45678 - Dados Importados com sucesso.");
    EXPECT_EQ(movidos, 1);
    EXPECT_TRUE(t.Released());
    EXPECT_TRUE(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA").AsInteger() == 1);
    EXPECT_TRUE(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA").AsInteger() == 1);  // one product
    EXPECT_EQ(erp.Scalar("SELECT QUANTIDADE FROM KORVA_MAT.ITEM_ENTRADA").AsFloat(), 1790.5);
    // The category asks for the converted quantity itself; the credit by
    // the situation alone: ICMS 090 untaxed, IPI "003" not registered, so
    // taxed; the unit value over the summed quantity.
    EXPECT_EQ(erp.Scalar("SELECT QUANTIDADE_UND FROM KORVA_MAT.ITEM_ENTRADA").AsFloat(), 1790.5);
    EXPECT_EQ(erp.Scalar("SELECT CREDITA_ICMS FROM KORVA_MAT.ITEM_ENTRADA").AsFloat(), 0);
    EXPECT_EQ(erp.Scalar("SELECT CREDITA_IPI FROM KORVA_MAT.ITEM_ENTRADA").AsFloat(), 1);
    // The item keeps its own ICMS situation as well.
    EXPECT_EQ(rtl::VarToStr(erp.Scalar("SELECT SITUACAO_TRIBUTARIA_ICMS FROM KORVA_MAT.ITEM_ENTRADA")), "090");
    for (auto [conta, linha] : {std::pair{3101, "0:801:100"}, {3102, "nulo:802:50"}})
        EXPECT_EQ(rtl::VarToStr(erp.Scalar("SELECT NVL(TO_CHAR(CODIGO_OBJETO_CUSTO), 'nulo') || ':' || "
                                           "CODIGO_ALMOXARIFADO || ':' || VALOR FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA "
                                           "WHERE CODIGO_EMPENHO = " + std::to_string(conta))),
                  linha);
    // The older record: a taxed PIS/COFINS credited, its releases following
    // the manual taxes, no IPI-in-base flag, no remittance note or boxes.
    EXPECT_EQ(rtl::VarToStr(erp.Scalar(
                  "SELECT CREDITA_PIS || CREDITA_COFINS || '/' || LIBERADO_VALOR_PIS_NFE || LIBERADO_VALOR_COFINS_NFE || "
                  "LIBERADO_VALOR_ICMS_NFE || '/' || DESTACA_IPI_BASE_CALCULO_ICMS || '/' || NVL(SEQUENCIAL_NOTA_SAIDA, -1) "
                  "|| '/' || NVL(QUANTIDADE_CAIXA, -1) FROM KORVA_MAT.ITEM_ENTRADA")),
              "11/111/0/-1/-1");
    EXPECT_NEAR(erp.Scalar("SELECT VALOR_UNITARIO FROM KORVA_MAT.ITEM_ENTRADA").AsFloat(), 28434.45 / 1790.5, 1e-4);
    EXPECT_EQ(rtl::VarToStr(erp.Scalar("SELECT MIN(SEQUENCIAL_ESPECIE_TITULO) || '/' || MIN(CODIGO_EMPRESA_LOCAL) "
                                       "|| '/' || COUNT(*) FROM KORVA_FIN.TITULO_PAGAR")),
              "6/5/2");
    for (int link : {1, 2})
        EXPECT_EQ(rtl::VarToStr(erp.Scalar("SELECT CODIGO_MATERIAL_FORNECEDOR FROM KORVA_MAT.MATERIAL_FORNECEDOR "
                                           "WHERE SEQUENCIAL_MATERIAL_FORNECEDOR = " + std::to_string(link))),
                  "3003")
            << link;
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = '7001' AND "
                         "UNIDADE_MEDIDA_CONVERSAO = 'Cx'")
                  .AsInteger(),
              1);
    // No service rule: an NF-e keeps its products' total.
    EXPECT_EQ(rtl::VarToStr(erp.Scalar("SELECT TOTAL_PRODUTOS || '/' || VALOR_SERVICO FROM KORVA_MAT.NOTA_ENTRADA")),
              "28434.45/0");
    const std::string xml = rtl::VarToStr(erp.Scalar("SELECT ARQUIVO_XML FROM KORVA_MAT.NOTA_ENTRADA"));
    EXPECT_GE(xml.size(), NFe310().size() - 1) << "the whole XML";
    EXPECT_NE(xml.find("</nfeProc>"), std::string::npos);
    db::TDatabase* base = db::TDatabase::Find("Data_Base");
    ASSERT_TRUE(base);
    EXPECT_FALSE(base->InTransaction());
}

// The distribution lines: a new line posted at once with value 0; an
// unknown account (also "0") or cost object refused by its box titled
// "Distribuição de Custo"; a missing value by the error dialog.
TEST_F(MapeiaAntiga, DistributionLinesAreCheckedByBoxesOfTheirOwn) {
    erp.Script("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) "
               "VALUES (1, 1, 3101, 'MATERIAL DE CONSUMO');");
    auto& t = Carrega2(NFe310(), "NFE");
    Categoria(70);
    db::TDataSet& dist = *t.RxMDistribuicaoCusto;
    ASSERT_TRUE(t.RxMemoryData->Locate("id_item", rtl::Variant(int64_t(1))));
    t.BIncluirDistribuicaoClick(t.BIncluirDistribuicao);
    EXPECT_EQ(dist.State(), db::dsBrowse);
    EXPECT_EQ(dist.FieldByName("Valor").AsFloat(), 0);
    EXPECT_EQ(dist.FieldByName("id_item").AsInteger(), 1);
    EXPECT_EQ(dist.FieldByName("ProdutoPara").AsString(), t.RxMemoryData->FieldByName("ProdutoPara").AsString());
    EXPECT_EQ(dynamic_cast<db::TNumericField&>(dist.FieldByName("Valor")).DisplayFormat, ",0.00");
    EXPECT_EQ(dist.FindField("VALOR_DESPESA"), nullptr);  // no trip expenses here
    auto recusa = [&](const char* campo, const char* valor) {
        erp.Ui().ClearLog();
        dist.Edit();
        bool abortou = false;
        try {
            dist.FieldByName(campo).SetAsString(valor);
        } catch (const rtl::EAbort&) {
            abortou = true;
        }
        if (dist.State() != db::dsBrowse) dist.Cancel();
        return abortou && erp.Ui().Last() ? erp.Ui().Last()->caption + "|" + erp.Ui().Last()->text : std::string();
    };
    EXPECT_EQ(recusa("CodigoContaContabil", "0"), "Distribuição de Custo| - Conta Contábil não existe!");
    EXPECT_EQ(recusa("CodigoObjetoCusto", "999"), "Distribuição de Custo| - Objeto de Custo não existe!");
    erp.Ui().ClearLog();
    dist.Edit();
    dist.FieldByName("CodigoContaContabil").SetAsString("3101");
    EXPECT_EQ(dist.FieldByName("ContaContabil").AsString(), "MATERIAL DE CONSUMO");
    EXPECT_THROW(dist.Post(), rtl::EAbort);
    ASSERT_NE(erp.Ui().Last(), nullptr);
    EXPECT_EQ(erp.Ui().Last()->text, "É necessário informar o Valor! ");
    EXPECT_EQ(erp.Ui().Last()->type, vcl::mtError);
    dist.FieldByName("Valor").SetAsFloat(10);
    dist.Post();
    EXPECT_EQ(dist.FieldByName("Valor").AsFloat(), 10);
}

// The listed orders' items of the material all valued 0 (a bonus item):
// the own-material button builds no line and no share of nothing.
TEST_F(MapeiaAntiga, OrderItemsOfNoValueGiveNoDistribution) {
    OrdemComSolicitacoes({{11, 0}, {12, 0}}, {{11, 4101}, {12, 4102}});
    erp.Script("UPDATE KORVA_MAT.MATERIAL SET APLICACAO_DIRETA = 1 WHERE CODIGO_MATERIAL = '7001'");
    auto& t = Carrega2(NFe310(), "NFE");
    Categoria(70);
    t.Memo_OrdemCompra->Lines.Add("2024/20");
    db::TDataSet& d = *t.RxMemoryData;
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(1))));
    EscolheMaterialProprio();
    EXPECT_EQ(d.FieldByName("AplicacaoDireta").AsInteger(), 1);
    EXPECT_TRUE(LinhasDistribuicao().empty());
}

// The distribution from the listed orders' requests: each share of the
// item's value less its discount, without its IPI and retained ST.
TEST_F(MapeiaAntiga, OrderDistributionLeavesTheItemsTaxesOut) {
    OrdemComSolicitacoes({{11, 70}, {12, 30}}, {{11, 4101}, {12, 4102}});
    auto& t = Carrega2(NFe310(), "NFE");
    Categoria(70);
    db::TDataSet& d = *t.RxMemoryData;
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(1))));
    ASSERT_EQ(d.FieldByName("ProdutoPara").AsString(), "7001");
    t.Confere = false;
    d.Edit();
    for (auto [c, v] : {std::pair{"ProdutoValor", 100.0}, {"DescontoItem", 1.0}, {"DespesasAcessorias", 0.0},
                        {"ValorFrete", 0.0}, {"ValorIPI", 10.0}, {"AplicacaoDireta", 1.0}})
        d.FieldByName(c).SetAsFloat(v);
    // The screen keeps no retained ST that could take a share.
    EXPECT_EQ(d.FindField("VALOR_ICMS_ST_RETIDO"), nullptr);
    d.Post();
    t.Confere = true;
    t.Memo_OrdemCompra->Lines.Add("2024/20");
    t.GeraDistribuicaoOrdemCompra();
    db::TDataSet& dist = *t.RxMDistribuicaoCusto;
    EXPECT_EQ(LinhasDistribuicao(), (std::vector<std::string>{"4101|69,30", "4102|29,70"}));
    // The own material's rule: the requests' shares again, an order item's
    // own cost line not read.
    erp.Script("UPDATE KORVA_MAT.ITEM_COMPRA SET TIPO_APLICACAO = 'A' WHERE ID_ITEM_COMPRA = 11;"
               "INSERT INTO KORVA_MAT.ITEM_COMPRA_CUSTO (ID_ITEM_COMPRA_CUSTO, ID_ITEM_COMPRA, CODIGO_EMPENHO, VALOR) "
               "VALUES (31, 11, 4103, 70);");
    while (!dist.IsEmpty()) dist.Delete();
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(1))));
    t.GeraRateioOrdemCompra("7001");
    EXPECT_EQ(LinhasDistribuicao(), (std::vector<std::string>{"4101|69,30", "4102|29,70"}));
    t.GeraRateioOrdemCompra("7001");  // the material has its lines: nothing more
    EXPECT_EQ(dist.RecordCount(), 2);
    // The own-material button on a direct-application material: the memo's
    // order into the empty order list, the lines from its requests.
    erp.Script("UPDATE KORVA_MAT.MATERIAL SET APLICACAO_DIRETA = 1 WHERE CODIGO_MATERIAL = '7001'");
    dist.SetFiltered(false);
    while (!dist.IsEmpty()) dist.Delete();
    while (!t.RxMemoryOrdemCompra->IsEmpty()) t.RxMemoryOrdemCompra->Delete();
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(1))));
    EscolheMaterialProprio();
    EXPECT_EQ(d.FieldByName("AplicacaoDireta").AsInteger(), 1);
    ASSERT_EQ(t.RxMemoryOrdemCompra->RecordCount(), 1);
    t.RxMemoryOrdemCompra->First();
    EXPECT_EQ(t.RxMemoryOrdemCompra->FieldByName("NUMERO_ORDEM_COMPRA").AsString(), "2024/20");
    EXPECT_EQ(dist.RecordCount(), 2);
}

// An item's freight is distributed with it here too: the own-material
// button shares 100.00 of goods and 5.00 of freight 70/30 (73.50 and
// 31.50), and the posting compares those lines with the item's 105.00 and
// stores them.
TEST_F(MapeiaAntiga, TheOrdersLinesOfAnItemWithFreightArePosted) {
    OrdemComSolicitacoes({{11, 70}, {12, 30}}, {{11, 4101}, {12, 4102}});
    GravaPrimeiroItemPeloBotao("<vFrete>5.00</vFrete>");
    ASSERT_EQ(linhasDoBotao, (std::vector<std::string>{"4101|73,50", "4102|31,50"}));
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA").AsInteger(), 2);
    for (auto [conta, valor] : {std::pair{4101, "73.5"}, {4102, "31.5"}})
        EXPECT_EQ(rtl::VarToStr(erp.Scalar("SELECT TO_CHAR(VALOR) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA "
                                           "WHERE CODIGO_EMPENHO = " + std::to_string(conta))),
                  valor);
}

// One order item whose value two purchase requests share: each request's
// account takes half, so the lines add up to the item's value.
TEST_F(MapeiaAntiga, AnOrderItemOfTwoRequestsIsSharedBetweenThem) {
    OrdemComSolicitacoes({{11, 100}}, {{11, 4101}, {11, 4102}});
    erp.Script("UPDATE KORVA_MAT.MATERIAL SET APLICACAO_DIRETA = 1 WHERE CODIGO_MATERIAL = '7001'");
    auto& t = Carrega2(NFe310(), "NFE");
    Categoria(70);
    db::TDataSet& d = *t.RxMemoryData;
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(1))));
    t.Confere = false;
    d.Edit();
    for (auto [c, v] : {std::pair{"ProdutoValor", 100.0}, {"DescontoItem", 1.0}, {"DespesasAcessorias", 0.0},
                        {"ValorFrete", 0.0}})
        d.FieldByName(c).SetAsFloat(v);
    d.Post();
    t.Confere = true;
    t.Memo_OrdemCompra->Lines.Add("2024/20");
    EscolheMaterialProprio();
    EXPECT_EQ(LinhasDistribuicao(), (std::vector<std::string>{"4101|49,50", "4102|49,50"}));
}

// The own-material button on this screen too gives lines that add up to the
// item, the last taking the cent the others' rounding left: 100.00 over three
// requests of equal value is posted and stored as 33.33, 33.33 and 33.34.
TEST_F(MapeiaAntiga, TheOwnMaterialButtonsLinesAddUpToTheItem) {
    OrdemComSolicitacoes({{11, 10}, {12, 10}, {13, 10}}, {{11, 4101}, {12, 4102}, {13, 4103}});
    erp.Script("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) "
               "VALUES (3, 1, 4103, 'CONSERVACAO');");
    GravaPrimeiroItemPeloBotao("");
    // Which request takes the rest follows the statement's order; the values are what count.
    std::vector<std::string> valores;
    for (const std::string& l : linhasDoBotao) valores.push_back(l.substr(l.find('|') + 1));
    std::sort(valores.begin(), valores.end());
    EXPECT_EQ(valores, (std::vector<std::string>{"33,33", "33,33", "33,34"}));
    EXPECT_EQ(rtl::VarToStr(erp.Scalar("SELECT TO_CHAR(SUM(VALOR)) || '/' || TO_CHAR(COUNT(*)) FROM "
                                       "KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA")),
              "100/3");
}

// A CT-e's header keeps its service value and no products' total.
TEST_F(MapeiaAntiga, CTeHeaderKeepsTheServiceValue) {
    SementesGravacao();
    // The component's parameter is remembered under the sequence's next
    // id, past the fixture's own parameter row.
    erp.Scalar("SELECT KORVA_MAT.SQ_PARAMETRO_IMPORT_XML_CTE.NEXTVAL FROM DUAL");
    erp.Script("INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) "
               "VALUES (2353, 'AQUISICAO DE SERVICO DE TRANSPORTE', 'E', 'FE');");
    auto& t = Carrega2(Tira(Tira(Tira(CTe200(), "<Comp>", "</Comp>"), "<Comp>", "</Comp>"), "<Comp>", "</Comp>"), "CTE");
    Categoria(71);
    t.edt_DataEmi->SetDate(rtl::StrToDate("15/08/2016"));
    db::TDataSet& d = *t.RxMemoryData;
    d.First();
    t.Confere = false;
    // The own material's rule posts the row.
    for (auto [c, v] : {std::pair{"ProdutoPara", "7050"}, {"CfopPara", "2353"}, {"IcmsPara", "090"}, {"IpiPara", "03"},
                        {"CofinsPara", "50"}}) {
        if (d.State() == db::dsBrowse) d.Edit();
        d.FieldByName(c).SetAsString(v);
    }
    if (d.State() != db::dsBrowse) d.Post();
    t.Confere = true;
    // A warehouse the material does not allow: the box, also in an automatic
    // import, and nothing written.
    U_Nota_Entrada_Flags::ImportacaoMultiCTe = true;
    try {
        t.B_GravaClick(t.B_Grava);
        ADD_FAILURE() << "posted";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Importação não realizada!\r\rOperation aborted");
    }
    U_Nota_Entrada_Flags::ImportacaoMultiCTe = false;
    ASSERT_NE(erp.Ui().Last(), nullptr);
    EXPECT_EQ(erp.Ui().Last()->type, vcl::mtInformation);
    EXPECT_NE(erp.Ui().Last()->text.find("O almoxarifado 801 não está permitido para o material/produto 7050!"),
              std::string::npos);
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA").AsInteger(), 0);
    erp.Script("INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (801, 7050);");
    t.B_GravaClick(t.B_Grava);
    EXPECT_EQ(erp.Ui().Texts().back(), "Documento 5678 - Dados Importados com sucesso.");
    EXPECT_EQ(rtl::VarToStr(erp.Scalar("SELECT TOTAL_PRODUTOS || '/' || VALOR_SERVICO FROM KORVA_MAT.NOTA_ENTRADA")),
              "0/1530.5");
}

// A typed situation the ERP lacks: the box with " - " and the tax's
// caption, the assignment undone; a known PIS/COFINS situation brings no
// rates on this screen.
TEST_F(MapeiaAntiga, UnknownSituationsAreRefusedWithTheirBoxes) {
    auto& t = Carrega2(NFe310(), "NFE");
    Categoria(70);
    db::TDataSet& d = *t.RxMemoryData;
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(1))));
    struct Caso {
        const char* Campo;
        std::string Texto, Titulo;
    } casos[] = {{"IcmsPara", " - ICMS inválido.", "ICMS"},
                 {"IpiPara", " - IPI inválido.", "IPI"},
                 {"CofinsPara", " - PIS/Cofins inválido.", "PIS/Cofins"}};
    for (const Caso& c : casos) {
        d.Edit();
        const std::string antes = d.FieldByName(c.Campo).AsString();
        erp.Ui().ClearLog();
        EXPECT_THROW(d.FieldByName(c.Campo).SetAsString("777"), rtl::EAbort) << c.Campo;
        ASSERT_FALSE(erp.Ui().Log().empty()) << c.Campo;
        EXPECT_EQ(erp.Ui().Log().front().text, c.Texto);
        EXPECT_EQ(erp.Ui().Log().front().caption, c.Titulo);
        EXPECT_EQ(d.FieldByName(c.Campo).AsString(), antes);
        d.Cancel();
    }
    d.Edit();
    d.FieldByName("AliquotaPis").SetAsFloat(0);
    d.FieldByName("CofinsPara").SetAsString("50");
    EXPECT_EQ(d.FieldByName("AliquotaPis").AsFloat(), 0);
    d.Post();
    // The unit as typed (a lower-case one is not the registered "KG"), and
    // a title's unknown supplier.
    erp.Ui().ClearLog();
    EXPECT_THROW(t.validaUnidadeMedida("kg"), rtl::EAbort);
    ASSERT_NE(erp.Ui().Last(), nullptr);
    EXPECT_EQ(erp.Ui().Last()->text, " - Unidade de Medida informada não existe! Por Favor verifique!");
    EXPECT_EQ(erp.Ui().Last()->caption, "Nota Entrada");
    EXPECT_NO_THROW(t.validaUnidadeMedida("KG"));
    db::TDataSet& ti = *t.RxMTitulos;
    ti.First();
    ti.Edit();
    EXPECT_THROW(ti.FieldByName("Fornecedor").SetAsString("999"), rtl::EAbort);
    EXPECT_EQ(erp.Ui().Last()->text, " - Fornecedor não existe!");
    EXPECT_EQ(erp.Ui().Last()->caption, "Títulos");
    ti.Cancel();
}

// Inside the workspace: the new invoice alone in its list, the detail told
// whether it is a return and opened on it for editing (whose record rules
// then take the just-imported flag back), the panel gone.
TEST_F(MapeiaAntiga, PostingEndsInTheWorkspacesEditOfTheNewInvoice) {
    inbound_test::DetalheFalso* detalhe = nullptr;
    auto* area = inbound_test::AreaComDetalheFalso(detalhe);
    ASSERT_NE(detalhe, nullptr);
    auto& t = ProntaParaGravar();
    t.B_GravaClick(t.B_Grava);
    EXPECT_EQ(erp.Ui().Texts().back(), "Documento 45678 - Dados Importados com sucesso.");
    const std::string nota = rtl::VarToStr(erp.Scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA"));
    EXPECT_EQ(area->Q_Nota_Entrada->RecordCount(), 1);
    EXPECT_EQ(area->Q_Nota_Entrada->FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsString(), nota);
    ASSERT_GE(detalhe->chamadas.size(), 2u);
    EXPECT_EQ(detalhe->chamadas[detalhe->chamadas.size() - 2], "parte 0");
    EXPECT_EQ(detalhe->chamadas.back(), "altera " + nota);
    EXPECT_FALSE(t.pnlGerandoNota->Visible());
    EXPECT_TRUE(t.Released());
    U_Nota_Entrada_Flags::NotaImportadaXML = false;
    area->Free();
    inbound_test::RegistraDetalhe();
}

namespace {

// The detail's item screen, down to the unit cost the posting asks of it:
// a cost of its own, so that the item's post writes the row.
class ItemSoCusto : public INotaEntradaDetalheItem {
public:
    vcl::TForm* Form() override { return nullptr; }
    TNotaEntradaDetalheItemMembros& Membros() override { return m; }
    void NovoRegistro(db::TQuery*) override {}
    void AlteraRegistro(db::TQuery*) override {}
    void ValorUnitario(db::TQuery* t) override { t->FieldByName("VALOR_UNITARIO").SetAsFloat(12.34); }
    void SaidaCFOP(db::TQuery*) override {}
    void DescontoDosItens(double, double, bool) override {}
    double AliquotaPisCofins(db::TDataSet&, int) override { return 0; }
    bool ParcelasCiapConferem(db::TQuery*) override { return true; }
    void GravaBensItem(db::TQuery*) override {}
    void ResolveAgregado(db::TQuery*) override {}
    void VerificaSituacao(db::TQuery*) override {}
    bool LoteConfere(db::TDataSet&) override { return true; }
    TNotaEntradaDetalheItemMembros m;
};

}  // namespace

// The unit-cost step fails after the XML is written: nothing is stored and
// the imported file is not moved; the same posting without the fault moves
// it once.
TEST_F(MapeiaAntiga, AFailedCostStepLeavesTheImportedXmlWhereItWas) {
    inbound_test::DetalheFalso* detalhe = nullptr;
    auto* area = inbound_test::AreaComDetalheFalso(detalhe);
    ASSERT_NE(detalhe, nullptr);
    auto* itens = new db::TQuery(detalhe);
    itens->SetDatabaseName("Data_Base");
    itens->SQL().Add("SELECT SEQUENCIAL_ITEM_ENTRADA, VALOR_UNITARIO FROM KORVA_MAT.ITEM_ENTRADA "
                     "WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
    itens->RequestLive = true;
    ItemSoCusto item;
    INotaEntradaDetalheItem* tela = &item;
    detalhe->m.Q_Item_Entrada = itens;
    detalhe->m.TelaItem = &tela;
    ContaMovimentosXML();
    erp.Exec("CREATE OR REPLACE TRIGGER KORVA_MAT.TRG_TESTE_CUSTO BEFORE UPDATE ON KORVA_MAT.ITEM_ENTRADA "
             "FOR EACH ROW BEGIN RAISE_APPLICATION_ERROR(-20001, 'Custo travado'); END;");
    auto& t = ProntaParaGravar();
    const std::string erro = ErroDaGravacao(t);
    EXPECT_EQ(erro.rfind("Importação não realizada!\r\r", 0), 0u) << erro;
    EXPECT_NE(erro.find("Custo travado"), std::string::npos) << erro;
    EXPECT_EQ(movidos, 0);
    EXPECT_TRUE(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA").AsInteger() == 0);
    erp.Exec("DROP TRIGGER KORVA_MAT.TRG_TESTE_CUSTO");
    t.B_GravaClick(t.B_Grava);
    EXPECT_EQ(erp.Ui().Texts().back(), "Documento 45678 - Dados Importados com sucesso.");
    EXPECT_EQ(movidos, 1);
    U_Nota_Entrada_Flags::NotaImportadaXML = false;
    area->Free();
    inbound_test::RegistraDetalhe();
}

// The unit-cost pass saves each item through the workspace's real detail,
// whose item save makes the invoice's taxes again: a later item the
// database refuses there leaves nothing of the invoice, for the posting
// commits only with the positioning; the same posting without the fault
// then stores it.
TEST_F(MapeiaAntiga, AnItemRefusedInTheCostPassLeavesNothingOfTheInvoice) {
    inbound_test::RegistraDetalhe();
    auto* area = vcl::CreateForm<TF_Nota_Entrada_Novo>(nullptr, F_Nota_Entrada_Novo);
    rtl::TFinally libera([&] {
        U_Nota_Entrada_Flags::NotaImportadaXML = false;
        area->Free();
    });
    area->Show();
    ASSERT_NE(area->DetalheNovo, nullptr);
    // What the detail's header save asks of the invoice, and a second
    // material for the third product, so that the invoice has two items.
    erp.Script(
        "INSERT INTO KORVA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO, ELETRONICO) "
        "VALUES (55, '55', 'NOTA FISCAL ELETRONICA', 1);"
        "UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET ID_MODELO_DOCUMENTO_EFD = 55, UTILIZA_PERMISSAO_USUARIO = 0, "
        "ATIVA = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 70;"
        "UPDATE KORVA_MAT.FORNECEDOR SET SITUACAO = 'A', UF = 'SP';"
        "INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_ORGAO_SEFAZ) VALUES ('SP', 'SAO PAULO', '35');"
        "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, CODIGO_ALMOXARIFADO, "
        "APLICACAO_DIRETA, ID_CLASSIFICACAO_FISCAL) VALUES ('7002', 'PICANHA', 'KG', 801, 0, 10);"
        "INSERT INTO KORVA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO) "
        "VALUES ('7002', 'KG', 1);"
        "INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (801, 7002);");
    SementesGravacao();
    auto& t = Carrega2(NFe310(), "NFE");
    Categoria(70);
    t.edt_DataEmi->SetDate(rtl::StrToDate("15/08/2016"));
    db::TDataSet& d = *t.RxMemoryData;
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(3))));
    d.Edit();
    d.FieldByName("ProdutoPara").SetAsString("7002");
    d.Post();
    CompletaItens();
    erp.Exec("CREATE OR REPLACE TRIGGER KORVA_MAT.TRG_TESTE_CUSTO BEFORE UPDATE ON KORVA_MAT.ITEM_ENTRADA "
             "FOR EACH ROW BEGIN IF :NEW.CODIGO_MATERIAL = 7002 THEN "
             "RAISE_APPLICATION_ERROR(-20001, 'Segundo item travado'); END IF; END;");
    const std::string erro = ErroDaGravacao(t);
    EXPECT_EQ(erro.rfind("Importação não realizada!\r\r", 0), 0u) << erro;
    EXPECT_NE(erro.find("Segundo item travado"), std::string::npos) << erro;
    for (const char* tabela : {"NOTA_ENTRADA", "ITEM_ENTRADA", "TRIBUTACAO_ENTRADA"})
        EXPECT_EQ(erp.Scalar(std::string("SELECT COUNT(*) FROM KORVA_MAT.") + tabela).AsInteger(), 0) << tabela;
    EXPECT_FALSE(erp.Database().InTransaction());

    erp.Exec("DROP TRIGGER KORVA_MAT.TRG_TESTE_CUSTO");
    erp.Ui().OnModal<TF_Nota_Entrada_Detalhe_Novo>("TF_Nota_Entrada_Detalhe_Novo", [&](TF_Nota_Entrada_Detalhe_Novo& n) {
        erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
        erp.Ui().Click(n.B_Sair);
    });
    t.B_GravaClick(t.B_Grava);
    EXPECT_TRUE(erp.Ui().Shown("Documento 45678 - Dados Importados com sucesso."));
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA").AsInteger(), 2);
}
