// The older mapping screen (NF-e 3.10, CT-e 2.00): its load, its lookups,
// its order memo and the checks of its posting, where they differ from the
// newer screen's; on the XML binding tests' authorised NF-e 3.10 and CT-e
// 2.00.
#include <string>
#include <vector>

#include "Mapeamento.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/NumEdit.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"
#include "xmldom/XMLComponent.h"

using namespace mapeamento_teste;
using Tela = TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo;

namespace {

std::string NFe310() {
    return Arquivo(std::string(FAT_SOURCE_DIR) + "/tests/xmlbinding/nfe_v310/data/nfe310_autorizada.xml");
}
std::string CTe200() {
    return Arquivo(std::string(FAT_SOURCE_DIR) + "/tests/xmlbinding/cte/data/cte_v200_autorizado.xml");
}

class TelaAntiga : public Mapeamento {
protected:
    Tela* v2 = nullptr;

    void TearDown() override {
        if (v2) v2->Free();
        Mapeamento::TearDown();
    }
    Tela& Carrega2(const std::string& xml, const std::string& especie) {
        if (!v2) v2 = vcl::CreateForm<Tela>(nullptr, F_Nota_Entrada_DE_PARA_Produtos_V2_Novo);
        v2->DefineDestino(1, "MG");
        v2->CarregaXML(xml);
        v2->ExecutaWS(especie);
        v2->DefineEspecie(especie);
        v2->CarregaDadosNotaFiscal();
        return *v2;
    }
    // The titles as the newer screen's tests read them.
    std::vector<Titulo> Titulos2() {
        TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* salvo = tela;
        tela = v2;
        std::vector<Titulo> r = Titulos();
        tela = salvo;
        return r;
    }
};

}  // namespace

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

// A CT-e: the shorter grid, the referenced documents shown, the invoice and
// every element after it as titles, the related documents of both kinds.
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
    EXPECT_EQ(Titulos2(), (std::vector<Titulo>{{"1530.50", "5678", "14/05/2013", 1, 0, 0},
                                               {"", "5678", "14/05/2013", 2, 0, 0},
                                               {"", "5678", "14/05/2013", 3, 0, 0}}));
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
}

TEST_F(TelaAntiga, CTeInvoiceWithoutOriginalValueHasNoValue) {
    Carrega2(Troca(CTe200(), "<vOrig>1530.50</vOrig>", ""), "CTE");
    const auto titulos = Titulos2();
    ASSERT_EQ(titulos.size(), 3u);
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
    EXPECT_TRUE(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA").AsInteger() == 0);
}
