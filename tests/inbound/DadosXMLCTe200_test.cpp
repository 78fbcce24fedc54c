// The demo's CT-e 2.00 from a file, to the stored invoice, as the clerk
// walks it on company 1's "Importação XML" tab: "Dados XML", "CTe",
// "Arquivo" with 99zzzzl_cte200_fretes.xml, today and category 9937001 on
// the older mapping screen, each component's own service and PIS/COFINS
// situation (and in one case a taxed IPI) chosen, "&Importar".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AbaImportacaoXML.h"
#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "foundation/NumEdit.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "inbound/xmlimport/dados/U_Dados_XML_Novo.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace {

const char* const NotaCTe200 =
    "(SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = 1 AND "
    "CODIGO_FORNECEDOR = 9955001 AND NOTA_ENTRADA = 9937010)";

class DadosXMLCTe200 : public dados_xml_teste::AbaImportacaoXML {
protected:
    void SetUp() override {
        dados_xml_teste::AbaImportacaoXML::SetUp();
        // The dialog asks for the store's login whatever the document
        // (scripts/peers writes the demo's password).
        erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET XML_SENHA = 'demo' WHERE CODIGO_EMPRESA = 1");
        AbreAba();
    }
    // The CT-e opened from its file and posted with each component's
    // service, the PIS/COFINS situation and, when given, the IPI situation
    // and rate chosen; the mapping grid's rows as the posting found them.
    std::vector<std::string> Posta(const char* ipi = nullptr, double aliquotaIpi = 0) {
        std::vector<std::string> grade;
        erp.Ui().OnModal("F_Dados_XML_Novo", [&](vcl::TCustomForm& d) {
            auto& dlg = dynamic_cast<TF_Dados_XML_Novo&>(d);
            dlg.RGPTIPO->SetItemIndex(1);
            dlg.rdgTipoDocumentoClick(dlg.RGPTIPO);
            dlg.edt_ChaveAcesso->SetText(std::string(FAT_SOURCE_DIR) + "/src/erpdb/demo/99zzzzl_cte200_fretes.xml");
            erp.Ui().Click(dlg.B_Importa);
            d.Close();
        });
        erp.Ui().OnModal("TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo", [&](vcl::TCustomForm& c) {
            auto& t = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo&>(c);
            t.edt_Data->SetDate(rtl::Date());
            t.edt_CategoriaEntrada->SetText("9937001");
            t.edt_CategoriaEntradaExit(t.edt_CategoriaEntrada);
            db::TDataSet& d = *t.RxMemoryData;
            std::vector<db::TBookmark> linhas;
            for (d.First(); !d.Eof(); d.Next()) linhas.push_back(d.GetBookmark());
            ASSERT_EQ(linhas.size(), 2u);
            for (auto& b : linhas) {
                d.GotoBookmark(b);
                const bool frete = d.FieldByName("ProdutoDescricao").AsString() == "FRETE PESO";
                // The own material's rule posts the row.
                d.Edit();
                d.FieldByName("ProdutoPara").SetAsString(frete ? "9955001" : "9955002");
                if (d.State() == db::dsBrowse) d.Edit();
                d.FieldByName("CofinsPara").SetAsString("70");
                if (ipi) {
                    if (d.State() == db::dsBrowse) d.Edit();
                    d.FieldByName("IpiPara").SetAsString(ipi);
                    if (d.State() == db::dsBrowse) d.Edit();
                    d.FieldByName("AliquotaIPI").SetAsFloat(aliquotaIpi);
                }
                d.Post();
            }
            for (d.First(); !d.Eof(); d.Next()) {
                std::string s;
                for (const char* c : {"ProdutoDescricao", "ProdutoValor", "CfopDe", "CfopPara", "IcmsPara",
                                      "AliquotaIcms", "BaseCalculoIcms", "ValorIcms", "IpiPara"})
                    s += d.FieldByName(c).AsString() + "|";
                grade.push_back(s);
            }
            erp.Ui().Click(t.B_Grava);
            if (t.Visible()) t.SetModalResult(vcl::mrCancel);
        });
        erp.Ui().OnModal("F_Nota_Entrada_Detalhe_Novo", [](vcl::TCustomForm& d) { d.Close(); });
        erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
        erp.Ui().Click(f->btnDadosXML);
        return grade;
    }
    // Posted with each component on its own row, the CT-e's ICMS shared by
    // value.
    void PostaComOICMSDoCTe() {
        const std::vector<std::string> grade = Posta();
        for (const std::string& t : erp.Ui().Failures()) ADD_FAILURE() << t;
        EXPECT_EQ(grade, (std::vector<std::string>{"FRETE PESO|1200|6353|2353|000|12|1200|144|49|",
                                                   "PEDAGIO|80,5|6353|2353|000|12|80,5|9,66|49|"}));
        EXPECT_TRUE(erp.Ui().Shown("Documento 9937010 - Dados Importados com sucesso."))
            << testing::PrintToString(erp.Ui().Texts());
    }
};

TEST_F(DadosXMLCTe200, TheCTe200IsPostedWithItsComponentsAndTheirICMS) {
    PostaComOICMSDoCTe();
    EXPECT_EQ(Linhas(std::string("SELECT VALOR_TOTAL, VALOR_SERVICO, CHAVE_ACESSO_NFE FROM KORVA_MAT.NOTA_ENTRADA "
                                 "WHERE SEQUENCIAL_NOTA_ENTRADA = ") + NotaCTe200),
              (std::vector<std::string>{"1280,5|1280,5|41130555955001000181570010099370101099370108|"}));
    EXPECT_EQ(Linhas(std::string("SELECT CODIGO_MATERIAL, QUANTIDADE, VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO, "
                                 "CODIGO_SITUACAO_TRIBUTARIA, BASE_CALCULO_ICMS, VALOR_ICMS_NFE FROM "
                                 "KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = ") + NotaCTe200 + " ORDER BY 1"),
              (std::vector<std::string>{"9955001|1|1200|2353|000|1200|144|", "9955002|1|80,5|2353|000|80,5|9,66|"}));
    // The carrier's 30/30/40 plan: its first instalment approved, the
    // others without a state.
    EXPECT_EQ(Linhas(std::string("SELECT VALOR, NVL(SITUACAO_APROVACAO, '-') FROM KORVA_FIN.TITULO_PAGAR WHERE "
                                 "SEQUENCIAL_NOTA_ENTRADA = ") + NotaCTe200 + " ORDER BY DATA_VENCIMENTO"),
              (std::vector<std::string>{"384,15|A|", "384,15|-|", "512,2|-|"}));
    // The first component's choice is remembered for the category's next CT-e.
    EXPECT_EQ(Linhas("SELECT MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL FROM KORVA_MAT.PARAMETRO_IMPORT_XML_CTE WHERE "
                     "SEQUENCIAL_CATEGORIA_ENTRADA = 9937001"),
              (std::vector<std::string>{"FRETE PESO|9955001|"}));
}

// The category's next CT-e is mapped by the parameter the first one left,
// and is still posted with the ICMS its CT-e states.
TEST_F(DadosXMLCTe200, TheNextCTeOfTheCategoryKeepsItsICMS) {
    Posta();
    // The clerk cancels the note, so that the CT-e may be entered again.
    erp.Exec(std::string("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_ENTRADA = ") + NotaCTe200);
    ASSERT_EQ(Linhas("SELECT COUNT(*) FROM KORVA_MAT.PARAMETRO_IMPORT_XML_CTE WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 9937001"),
              std::vector<std::string>{"1|"});
    FechaAba();
    AbreAba();
    erp.Ui().ClearLog();
    // The cancelled note keeps its number: the clerk enters it again.
    erp.Ui().AnswerAlways("Já existe uma Nota Fiscal lançada com os dados informados", vcl::mrYes);
    PostaComOICMSDoCTe();
    EXPECT_EQ(Linhas("SELECT I.CODIGO_MATERIAL, I.ALIQUOTA_ICMS_NFE, I.BASE_CALCULO_ICMS, I.VALOR_ICMS_NFE FROM "
                     "KORVA_MAT.ITEM_ENTRADA I, KORVA_MAT.NOTA_ENTRADA N WHERE I.SEQUENCIAL_NOTA_ENTRADA = "
                     "N.SEQUENCIAL_NOTA_ENTRADA AND N.CODIGO_EMPRESA = 1 AND N.CODIGO_FORNECEDOR = 9955001 AND "
                     "N.NOTA_ENTRADA = 9937010 AND N.SITUACAO <> 'C' ORDER BY 1"),
              (std::vector<std::string>{"9955001|12|1200|144|", "9955002|12|80,5|9,66|"}));
}

// With a taxed IPI situation and a rate of 10 % chosen for both components,
// each item's IPI base, like its ICMS base, is its share of the CT-e's
// total: together they make the total, neither carries all of it.
TEST_F(DadosXMLCTe200, EachComponentsIPIAndICMSBasesAreItsShareOfTheTotal) {
    Posta("00", 10);
    for (const std::string& t : erp.Ui().Failures()) ADD_FAILURE() << t;
    EXPECT_TRUE(erp.Ui().Shown("Documento 9937010 - Dados Importados com sucesso."))
        << testing::PrintToString(erp.Ui().Texts());
    EXPECT_EQ(Linhas(std::string("SELECT CODIGO_MATERIAL, SITUACAO_TRIBUTARIA_IPI, BASE_CALCULO_IPI, VALOR_IPI_NFE, "
                                 "BASE_CALCULO_ICMS, VALOR_ICMS_NFE FROM KORVA_MAT.ITEM_ENTRADA WHERE "
                                 "SEQUENCIAL_NOTA_ENTRADA = ") + NotaCTe200 + " ORDER BY 1"),
              (std::vector<std::string>{"9955001|00|1200|120|1200|144|", "9955002|00|80,5|8,05|80,5|9,66|"}));
    EXPECT_EQ(Linhas(std::string("SELECT SUM(BASE_CALCULO_IPI), SUM(BASE_CALCULO_ICMS) FROM KORVA_MAT.ITEM_ENTRADA "
                                 "WHERE SEQUENCIAL_NOTA_ENTRADA = ") + NotaCTe200),
              (std::vector<std::string>{"1280,5|1280,5|"}));
}

}  // namespace
