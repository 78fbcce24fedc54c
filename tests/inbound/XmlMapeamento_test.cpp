// The mapping of a loaded document by entry category: the supplier's items
// onto own materials, CFOPs and tax situations by the category's tables or
// by the automatic rules; what an own material brings to its row; which
// rates may be typed; and the refresh of every mapped item.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "Mapeamento.h"
#include "NotaEntradaFixture.h"
#include "foundation/Aberturas.h"
#include "support/ErroGlobal.h"
#include "xmldom/XMLComponent.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/NumEdit.h"
#include "inbound/U_Nota_Entrada_Flags.h"
#include "inbound/xmlimport/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "vcl/ScriptedUi.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"
#include "vcl/DBCtrls.h"
#include "db/Database.h"

using namespace mapeamento_teste;

namespace {

using Linha = std::map<std::string, std::string>;

class Mapeia : public Mapeamento {
protected:
    void SetUp() override {
        Mapeamento::SetUp();
        erp.Script(
            "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, DEVOLUCAO, "
            "INFORMAR_QTDE_AUX_MOV_ESTOQUE) VALUES (70, 'COMPRA MATERIA PRIMA', 0, 1);"
            "INSERT INTO KORVA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'QUILO');"
            "INSERT INTO KORVA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('CX', 'CAIXA');"
            "INSERT INTO KORVA_MAT.ALMOXARIFADO (ID_ALMOXARIFADO, DESCRICAO, TIPO, CODIGO_EMPRESA) VALUES (801, 'CAMARA FRIA', 'P', 1);"
            "INSERT INTO KORVA_MAT.ALMOXARIFADO (ID_ALMOXARIFADO, DESCRICAO, TIPO, CODIGO_EMPRESA) VALUES (802, 'CAMARA 2', 'P', 1);"
            "INSERT INTO KORVA_MAT.ALMOXARIFADO (ID_ALMOXARIFADO, DESCRICAO, TIPO, CODIGO_EMPRESA) VALUES (901, 'OUTRA EMPRESA', 'P', 2);"
            "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, CODIGO_ALMOXARIFADO, APLICACAO_DIRETA, "
            "ID_CLASSIFICACAO_FISCAL) VALUES ('7001', 'CONTRA FILE', 'KG', 801, 0, 10);"
            "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, CODIGO_ALMOXARIFADO, APLICACAO_DIRETA, "
            "ID_CLASSIFICACAO_FISCAL) VALUES ('7002', 'LINGUICA TOSCANA', 'KG', 801, 0, 10);"
            "INSERT INTO KORVA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, "
            "FATOR_CONVERSAO) VALUES ('7001', 'KG', 1);"
            "INSERT INTO KORVA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, "
            "FATOR_CONVERSAO) VALUES ('7002', 'KG', 1);"
            "INSERT INTO KORVA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, "
            "FATOR_CONVERSAO) VALUES ('7002', 'CX', 20);"
            "INSERT INTO KORVA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL, "
            "CODIGO_MATERIAL_FORNECEDOR) VALUES (1, 300, '7001', '1001');"
            "INSERT INTO KORVA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL, "
            "CODIGO_MATERIAL_FORNECEDOR) VALUES (2, 300, '7002', '2002');"
            "INSERT INTO KORVA_MAT.DEPARA_NATUREZA_OPERACAO (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_NATUREZA_OPERACAO_DE, CODIGO_NATUREZA_OPERACAO_PARA) VALUES (70, 6101, 2101);"
            "INSERT INTO KORVA_MAT.DEPARA_NATUREZA_OPERACAO (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_NATUREZA_OPERACAO_DE, CODIGO_NATUREZA_OPERACAO_PARA) VALUES (70, 6403, 2403);"
            "INSERT INTO KORVA_MAT.DEPARA_NATUREZA_OPERACAO (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_NATUREZA_OPERACAO_DE, CODIGO_NATUREZA_OPERACAO_PARA) VALUES (70, 6353, 2353);"
            "INSERT INTO KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_DE, CODIGO_ST_PARA) VALUES (70, '000', '090');"
            "INSERT INTO KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_DE, CODIGO_ST_PARA) VALUES (70, '010', '060');"
            "INSERT INTO KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_DE, CODIGO_ST_PARA) VALUES (70, '00', '041');"
            "INSERT INTO KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_SITUACAO_IPI_DE, CODIGO_SITUACAO_IPI_PARA) VALUES (70, '050', '003');"
            "INSERT INTO KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_SITUACAO_IPI_DE, CODIGO_SITUACAO_IPI_PARA) VALUES (70, '053', '049');"
            "INSERT INTO KORVA_MAT.DEPARA_ST_PIS_COFINS (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_PIS_COFINS_DE, CODIGO_ST_PIS_COFINS_PARA) VALUES (70, '01', '50');"
            "INSERT INTO KORVA_MAT.DEPARA_ST_PIS_COFINS (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_PIS_COFINS_DE, CODIGO_ST_PIS_COFINS_PARA) VALUES (70, '06', '70');"
            "INSERT INTO KORVA_MAT.DEPARA_ST_PIS_COFINS (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_PIS_COFINS_DE, CODIGO_ST_PIS_COFINS_PARA) VALUES (70, '99', '50');"
            "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, "
            "CODIGO_TIPO_TRIBUTACAO, ALIQ_PIS_NAO_CUMULATIVO, ALIQ_COFINS_NAO_CUMULATIVO, ALIQ_PIS_CUMULATIVO, "
            "ALIQ_COFINS_CUMULATIVO) VALUES ('50', 'E', 1, 1.65, 7.6, 0.65, 3);"
            "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, "
            "CODIGO_TIPO_TRIBUTACAO) VALUES ('70', 'E', 2);"
            // The ERP's own natures and situations the translations lead to.
            "INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) "
            "VALUES (2101, 'COMPRA PARA INDUSTRIALIZACAO', 'E', 'FE');"
            "INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) "
            "VALUES (2403, 'COMPRA COM ST', 'E', 'FE');"
            "INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) "
            "VALUES (2353, 'AQUISICAO DE TRANSPORTE', 'E', 'FE');"
            "INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) "
            "VALUES (2102, 'COMPRA PARA COMERCIALIZACAO', 'E', 'FE');"
            "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
            "VALUES ('000', 'TRIBUTADA', 1);"
            "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
            "VALUES ('040', 'ISENTA', 2);"
            "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
            "VALUES ('041', 'NAO TRIBUTADA', 2);"
            "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, "
            "CODIGO_TIPO_TRIBUTACAO) VALUES ('49', 'OUTRAS ENTRADAS', 'E', 2);"
            "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
            "VALUES ('090', 'OUTRAS', 2);"
            "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
            "VALUES ('060', 'COBRADO POR ST', 2);"
            "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, "
            "CODIGO_TIPO_TRIBUTACAO) VALUES ('003', 'ENTRADA NAO TRIBUTADA', 'E', 2);"
            "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, "
            "CODIGO_TIPO_TRIBUTACAO) VALUES ('049', 'OUTRAS ENTRADAS', 'E', 2);"
            "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, "
            "CODIGO_TIPO_TRIBUTACAO) VALUES ('03', 'ENTRADA NAO TRIBUTADA', 'E', 2);");
    }

    // Category 70's freight parameter of the CT-e's FRETE row (by that
    // description), as a posting of its first CT-e leaves it: the transport
    // service 7050 of direct application under that ICMS situation and rate.
    void ParametroFrete(const std::string& descricao, const std::string& cst, int aliquota) {
        erp.Script(
            "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, CODIGO_ALMOXARIFADO, "
            "APLICACAO_DIRETA, ID_CLASSIFICACAO_FISCAL) VALUES ('7050', 'SERVICO DE TRANSPORTE', 'UN', 801, 1, 40);"
            "INSERT INTO KORVA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'UNIDADE');"
            "INSERT INTO KORVA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, "
            "FATOR_CONVERSAO) VALUES ('7050', 'UN', 1);"
            "INSERT INTO KORVA_MAT.PARAMETRO_IMPORT_XML_CTE (ID_PARAMETRO_IMPORT_XML_CTE, SEQUENCIAL_CATEGORIA_ENTRADA, "
            "MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI, "
            "CST_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES (1, 70, '" + descricao + "', '7050', 'UN', '" + cst +
            "', " + std::to_string(aliquota) + ", '03', 0, '50', 1.65, 7.6);");
    }

    // The category typed and confirmed as its exit does before it maps.
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& Categoria(const std::string& texto) {
        tela->edt_DataEmi->SetDate(rtl::StrToDate("14/05/2024"));
        tela->edt_Data->SetDate(rtl::StrToDate("20/05/2024"));
        tela->edt_CategoriaEntrada->SetText(texto);
        tela->q_CategoriaEntrada->Close();
        tela->q_CategoriaEntrada->SQL().Clear();
        tela->q_CategoriaEntrada->SQL().Add(
            "SELECT SEQUENCIAL_CATEGORIA_ENTRADA \"Código\", DESCRICAO \"Descrição\", NVL(DEVOLUCAO, 0) DEVOLUCAO "
            "FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :sequencial_categoria_entrada");
        tela->q_CategoriaEntrada->ParamByName("sequencial_categoria_entrada").SetAsFloat(rtl::StrToFloatDef(texto, 0));
        tela->q_CategoriaEntrada->Open();
        tela->SetSeqCategoriaEntrada(rtl::Variant(rtl::StrToFloatDef(texto, 0)));
        return *tela;
    }
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& MapeiaNFe(const std::string& xml = mapeamento_teste::NFe()) {
        Carrega(xml, "NFE");
        Categoria("70").buscaDeParaCategoria();
        return *tela;
    }

    // A row's fields as text (numbers as "0.##"), found by the supplier's item number.
    Linha Item(int id) {
        db::TDataSet& d = *tela->RxMemoryData;
        if (d.State() == db::dsBrowse) {
            EXPECT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(id)))) << id;
        }
        Linha r;
        for (int i = 0; i < d.FieldCount(); ++i) {
            db::TField& f = d.Fields(i);
            if (f.IsNull()) continue;
            r[f.FieldName()] = f.DataType() == db::ftString ? f.AsString() : rtl::FormatFloat("0.####", f.AsFloat());
        }
        return r;
    }
    static std::string De(const Linha& l, const char* campo) {
        auto it = l.find(campo);
        return it == l.end() ? "<null>" : it->second;
    }
};

// The three items of the invoice under the category's tables.
TEST_F(Mapeia, ManualModeTranslatesTheItemsByTheCategoryTables) {
    auto& t = MapeiaNFe();
    EXPECT_EQ(t.old_Categoria, 70);
    EXPECT_EQ(t.calcula_qtd, 1);
    EXPECT_EQ(t.RxMemoryData->RecordCount(), 3);
    EXPECT_EQ(t.RxMemoryData->State(), db::dsBrowse);
    EXPECT_FALSE(t.btnVisualizaRegrasImpostos->Visible());
    struct Caso {
        int Item;
        std::map<std::string, std::string> Esperado;
    } casos[] = {
        {1,
         {{"ProdutoDe", "1001"}, {"ProdutoPara", "7001"}, {"DescricaoProdutoPara", "CONTRA FILE"},
          {"ProdutoQtde", "1250,5"}, {"UnidadeMedida", "KG"}, {"UnidadeMaterial", "KG"}, {"UnidadeEstoque", "KG"},
          {"FatorConversao", "1"}, {"QuantidadeConvertida", "1250,5"}, {"CodigoAlmoxarifado", "801"},
          {"AplicacaoDireta", "0"}, {"ValorFrete", "150"}, {"DescontoItem", "<null>"},
          {"ProdutoValorLiquido", "41141,45"}, {"CfopDe", "6101"}, {"CfopPara", "2101"}, {"IcmsDe", "000"},
          {"IcmsPara", "090"}, {"AliquotaIcms", "12"}, {"BaseCalculoIcms", "41291,45"}, {"ValorIcms", "4954,97"},
          {"IpiDe", "50"}, {"IpiPara", "003"}, {"CofinsDe", "01"}, {"CofinsPara", "50"},
          // Default rates on the document's bases: 1.65% and 7.6% of 41141.45.
          {"AliquotaPis", "1,65"}, {"BaseCalculoPIS", "41141,45"}, {"ValorPIS", "678,83"},
          {"AliquotaCofins", "7,6"}, {"BaseCalculoCofins", "41141,45"}, {"ValorCofins", "3126,75"},
          {"FORMATO_ICMS_ST_RETIDO", "<null>"}}},
        {2,
         {{"ProdutoPara", "7002"}, {"UnidadeMedida", "CX"}, {"UnidadeMaterial", "CX"}, {"UnidadeEstoque", "KG"},
          {"FatorConversao", "20"}, {"QuantidadeCompra", "40"}, {"QuantidadeConvertida", "800"},
          {"CfopPara", "2403"}, {"IcmsDe", "010"}, {"IcmsPara", "060"}, {"IpiDe", "53"}, {"IpiPara", "049"},
          // A target situation without default rates keeps the document's (none).
          {"CofinsDe", "06"}, {"CofinsPara", "70"}, {"AliquotaPis", "0"}, {"ValorPIS", "<null>"},
          {"FORMATO_ICMS_ST_RETIDO", "1"}, {"VALOR_ICMS_ST_RETIDO", "1033,2"}, {"ValorIcmsST", "1033,2"},
          {"ALIQUOTA_ICMS_ST_RETIDO", "18"}, {"BASE_CALCULO_ICMS_ST_RETIDO", "11340"}}},
        {3,
         // No link for the supplier's code: its code and name, nothing own.
         {{"ProdutoDe", "3003"}, {"ProdutoDescricao", "SEBO BOVINO INDUSTRIAL"}, {"ProdutoPara", "<null>"},
          {"DescricaoProdutoPara", "<null>"}, {"CodigoAlmoxarifado", "<null>"}, {"AplicacaoDireta", "<null>"},
          {"DescontoItem", "100"}, {"ProdutoValorLiquido", "7400"}, {"ReducaoIcms", "33,33"},
          {"IpiDe", "<null>"}, {"IpiPara", "<null>"}, {"CofinsDe", "99"}, {"CofinsPara", "50"},
          // PIS without a base of its own: the default rate on the net value.
          {"BaseCalculoPIS", "7400"}, {"AliquotaPis", "1,65"}, {"ValorPIS", "122,1"},
          {"BaseCalculoCofins", "7400"}, {"ValorCofins", "562,4"}}},
    };
    for (const Caso& c : casos) {
        const Linha l = Item(c.Item);
        for (const auto& [campo, valor] : c.Esperado) EXPECT_EQ(De(l, campo.c_str()), valor) << c.Item << " " << campo;
    }
    EXPECT_TRUE(t.permiteAlterarAliqPISCOFINS);
    // A default rate applied leaves the PIS and COFINS rates to the user.
    EXPECT_TRUE(t.cxGrid1DBBandedTableViewAliqPIS->Options.Editing);
    EXPECT_TRUE(t.cxGrid1DBBandedTableView1ColumnALQCOFINS->Options.Editing);
    EXPECT_FALSE(t.cxGrid1DBBandedTableViewAliqICMS->Options.Editing);
}

// The edge cases of one item's amounts and taxes in manual mode.
TEST_F(Mapeia, ManualModeAmountsOfAnItem) {
    // Item 3 with 100.00 less 10.00 plus 5.00, then with an IPI of 3.00.
    std::string xml = Troca(mapeamento_teste::NFe(), "<vProd>7500.00</vProd>", "<vProd>100.00</vProd>");
    xml = Troca(xml, "<vDesc>100.00</vDesc>\n          <indTot>", "<vDesc>10.00</vDesc><vOutro>5.00</vOutro><indTot>");
    const std::string ipi = "<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>3.00</pIPI>"
                            "<vIPI>3.00</vIPI></IPITrib></IPI>";
    struct Caso {
        std::string Xml;
        std::string Liquido, BasePIS, BaseCofins, ValorIPI, IpiPara;
    } casos[] = {
        {xml, "95", "95", "7400", "<null>", "<null>"},
        // The IPI raises the net value and the PIS base, not the COFINS one.
        {Troca(xml, "</ICMS20>\n          </ICMS>", "</ICMS20>\n          </ICMS>" + ipi), "98", "98", "7400", "3",
         "003"},
    };
    for (const Caso& c : casos) {
        if (tela) {
            tela->Free();
            tela = nullptr;
        }
        MapeiaNFe(c.Xml);
        const Linha l = Item(3);
        EXPECT_EQ(De(l, "ProdutoValorLiquido"), c.Liquido);
        EXPECT_EQ(De(l, "BaseCalculoPIS"), c.BasePIS);
        EXPECT_EQ(De(l, "BaseCalculoCofins"), c.BaseCofins);
        EXPECT_EQ(De(l, "ValorIPI"), c.ValorIPI);
        EXPECT_EQ(De(l, "IpiPara"), c.IpiPara);
        EXPECT_EQ(De(l, "DespesasAcessorias"), "5");
    }
    // An ICMS-ST value of zero, as "0" or with its decimals, marks no retained ST.
    for (const char* zero : {"0", "0.00"}) {
        tela->Free();
        tela = nullptr;
        MapeiaNFe(Troca(mapeamento_teste::NFe(), "<vICMSST>1033.20</vICMSST>", std::string("<vICMSST>") + zero + "</vICMSST>"));
        EXPECT_EQ(De(Item(2), "FORMATO_ICMS_ST_RETIDO"), "<null>") << zero;
    }
}

// Without IPI situation, a found product takes the IPI situation of the
// latest earlier entry of that material, supplier and own CFOP.
TEST_F(Mapeia, IPISituationOfTheLatestEarlierEntry) {
    erp.Script(
        "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, CODIGO_ALMOXARIFADO, APLICACAO_DIRETA) "
        "VALUES ('7004', 'SEBO', 'KG', 801, 0);"
        "INSERT INTO KORVA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, "
        "FATOR_CONVERSAO) VALUES ('7004', 'KG', 1);"
        "INSERT INTO KORVA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL, "
        "CODIGO_MATERIAL_FORNECEDOR) VALUES (3, 300, '7004', '3003');");
    MapeiaNFe();
    EXPECT_EQ(De(Item(3), "IpiPara"), "<null>");
    auto entrada = [&](int seq, const char* data, const char* ipi, int cfop) {
        erp.Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                 "DATA_ENTRADA) VALUES (" + std::to_string(seq) + ", 1, 300, TO_DATE('" + data + "','DD/MM/YYYY'))");
        erp.Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                 "CODIGO_MATERIAL, CODIGO_NATUREZA_OPERACAO, SITUACAO_TRIBUTARIA_IPI) VALUES (" +
                 std::to_string(seq) + ", " + std::to_string(seq) + ", '7004', " + std::to_string(cfop) + ", '" +
                 ipi + "')");
    };
    entrada(61, "10/01/2024", "03", 2101);
    entrada(62, "05/03/2024", "49", 2101);
    entrada(63, "01/04/2024", "02", 1101);  // another own CFOP
    tela->Free();
    tela = nullptr;
    MapeiaNFe();
    EXPECT_EQ(De(Item(3), "IpiPara"), "49");
    EXPECT_EQ(De(Item(3), "ProdutoPara"), "7004");
}

TEST_F(Mapeia, ACategoryThatIsNoPositiveNumberMapsNothing) {
    for (const char* texto : {"", "0", "-3", "abc"}) {
        Carrega(mapeamento_teste::NFe(), "NFE");
        Categoria(texto).buscaDeParaCategoria();
        EXPECT_EQ(tela->old_Categoria, 0) << texto;
        EXPECT_EQ(tela->RxMemoryData->RecordCount(), 0) << texto;
    }
}

// An amount that is no number ends the mapping at that item; the rows
// before it stay.
TEST_F(Mapeia, AnAmountThatIsNoNumberEndsTheMappingAtItsItem) {
    Carrega(Troca(mapeamento_teste::NFe(), "<vProd>8400.00</vProd>", "<vProd>8.400,00x</vProd>"), "NFE");
    EXPECT_ANY_THROW(Categoria("70").buscaDeParaCategoria());
    EXPECT_EQ(tela->old_Categoria, 70);
    EXPECT_EQ(tela->RxMemoryData->State(), db::dsInsert);
    tela->RxMemoryData->Cancel();
    EXPECT_EQ(tela->RxMemoryData->RecordCount(), 1);
}

// The freight row of a CT-e, with and without the category's parameter.
TEST_F(Mapeia, CTeFreightRow) {
    Carrega(mapeamento_teste::CTe(), "CTE");
    Categoria("70").buscaDeParaCategoria();
    EXPECT_EQ(tela->RxMemoryData->RecordCount(), 1);
    EXPECT_EQ(tela->RxMemoryData->State(), db::dsBrowse);
    Linha l = Item(0);
    for (const auto& [campo, valor] :
         std::map<std::string, std::string>{{"ProdutoDescricao", "FRETE"}, {"ProdutoQtde", "1"},
                                            {"ProdutoUnitario", "1530,5"}, {"ProdutoValorLiquido", "1530,5"},
                                            {"ProdutoPara", "<null>"}, {"UnidadeMedida", "<null>"}, {"CfopDe", "6353"},
                                            {"CfopPara", "2353"}, {"IcmsDe", "00"}, {"IcmsPara", "041"},
                                            {"IpiDe", "<null>"}, {"IpiPara", "<null>"}, {"CofinsPara", "<null>"},
                                            {"ValorFrete", "0"}, {"DescontoItem", "0"}, {"DespesasAcessorias", "0"},
                                            {"AliquotaIcms", "12"}, {"ValorIcms", "183,66"}, {"AliquotaIPI", "0"},
                                            {"ValorIPI", "0"}, {"ValorPIS", "0"}, {"ValorCofins", "0"}})
        EXPECT_EQ(De(l, campo.c_str()), valor) << campo;
    EXPECT_EQ(tela->CstIPI, "053");

    ParametroFrete("Frete", "090", 7);
    tela->Free();
    tela = nullptr;
    Carrega(mapeamento_teste::CTe(), "CTE");
    Categoria("70").buscaDeParaCategoria();
    // Left in editing, with the stored freight description.
    EXPECT_EQ(tela->RxMemoryData->State(), db::dsEdit);
    l = Item(0);
    for (const auto& [campo, valor] : std::map<std::string, std::string>{
             {"ProdutoPara", "7050"}, {"DescricaoProdutoPara", "Frete"}, {"UnidadeMedida", "UN"},
             {"UnidadeMaterial", "UN"}, {"AplicacaoDireta", "1"}, {"CfopPara", "2353"},
             // The ICMS translation wins over the parameter; a non-taxed
             // situation of a CT-e zeroes its rate.
             {"IcmsPara", "041"}, {"AliquotaIcms", "0"}, {"IpiPara", "03"}, {"CofinsPara", "50"},
             {"AliquotaPis", "1,65"}, {"AliquotaCofins", "7,6"}})
        EXPECT_EQ(De(l, campo.c_str()), valor) << campo;
    EXPECT_EQ(tela->IdClassificacaoFiscal, 40);
    EXPECT_FALSE(tela->cxGrid1DBBandedTableViewAliqICMS->Options.Editing);
    EXPECT_TRUE(tela->cxGrid1DBBandedTableViewAliqPIS->Options.Editing);
}

// By hand a category's freight parameter gives the row its material, codes
// and rates, while the ICMS base and amount stay the CT-e's: under a taxed
// situation the row keeps its credit, as on the category's first CT-e.
TEST_F(Mapeia, CTeFreightRowOfAParameterKeepsTheCTesICMS) {
    erp.Script(
        "UPDATE KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA SET CODIGO_ST_PARA = '000' WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 70 "
        "AND CODIGO_ST_DE = '00';");
    ParametroFrete("FRETE", "000", 12);
    Carrega(mapeamento_teste::CTe(), "CTE");
    Categoria("70").buscaDeParaCategoria();
    const Linha l = Item(0);
    for (const auto& [campo, valor] : std::map<std::string, std::string>{
             {"ProdutoPara", "7050"}, {"CfopPara", "2353"}, {"IcmsPara", "000"}, {"AliquotaIcms", "12"},
             {"BaseCalculoIcms", "1530,5"}, {"ValorIcms", "183,66"}})
        EXPECT_EQ(De(l, campo.c_str()), valor) << campo;
}

// With the automatic taxes the rules decide; a missing rule stops the
// mapping at its item with the wrapped message.
TEST_F(Mapeia, AutomaticModeTakesTheRulesAndStopsAtAMissingOne) {
    erp.Script(
        "INSERT INTO KORVA.CONFIG_KORVA (INICIO_IMPOSTO_ENTRADA_AUTO) VALUES (TO_DATE('01/01/2024','DD/MM/YYYY'));"
        "INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, "
        "UF_ORIGEM, UF_DESTINO, NATUREZA_ESTABELECIMENTO, ID_CLASSIFICACAO_FISCAL, CODIGO_NATUREZA_OPERACAO, "
        "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, ALIQUOTA_REDUCAO, FORMATO_ICMS_ST_RETIDO) "
        "VALUES (11, 70, 'SP', 'MG', 2, 10, 2102, '000', 12, 0, 2);"
        "INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, "
        "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA) VALUES (21, 70, '49', 0);"
        "INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, "
        "SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS) "
        "VALUES (31, 70, '50', 1.65, 7.6);");
    Carrega(mapeamento_teste::NFe(), "NFE");
    Categoria("70");
    tela->HabilitaDesabilitaImpostoEntradaAutomatico();
    ASSERT_TRUE(tela->vImpostoEntradaAutomatico);
    std::string erro;
    try {
        tela->buscaDeParaCategoria();
    } catch (const rtl::Exception& e) {
        erro = e.Message();
    }
    // The third item has no own material, so no classification, so no ICMS rule.
    EXPECT_EQ(erro,
              "Ocorreu um erro ao buscar as Regras de Impostos de ICMS: \r"
              "Não foi encontrado uma Regra de impostos de ICMS para entrada desse produto: \r"
              " Produto:  - SEBO BOVINO INDUSTRIAL\r Categoria: 70 - COMPRA MATERIA PRIMA\r UF Origem: SP\r"
              " UF Destino: MG\r Natureza: 2\r Enquadramento: Nulo\r Data Entrada: 20/05/2024");
    db::TDataSet& d = *tela->RxMemoryData;
    EXPECT_EQ(d.State(), db::dsInsert);
    EXPECT_EQ(d.FieldByName("ProdutoDe").AsString(), "3003");
    EXPECT_EQ(tela->old_Categoria, 70);
    d.Cancel();
    EXPECT_EQ(d.RecordCount(), 2);
    for (int item : {1, 2}) {
        const Linha l = Item(item);
        EXPECT_EQ(De(l, "id_parametro_imp_ent_ICMS"), "11");
        EXPECT_EQ(De(l, "CfopPara"), "2102");
        EXPECT_EQ(De(l, "IcmsPara"), "000");
        EXPECT_EQ(De(l, "AliquotaIcms"), "12");
        EXPECT_EQ(De(l, "FORMATO_ICMS_ST_RETIDO"), "2");
        EXPECT_EQ(De(l, "id_parametro_imp_ent_IPI"), "21");
        EXPECT_EQ(De(l, "IpiPara"), "49");
        EXPECT_EQ(De(l, "id_parametro_imp_ent_PISCOFINS"), "31");
        EXPECT_EQ(De(l, "CofinsPara"), "50");
        EXPECT_EQ(De(l, "AliquotaPis"), "1,65");
        EXPECT_EQ(De(l, "AliquotaCofins"), "7,6");
    }
    // The ST values of the document ride along under the rule.
    EXPECT_EQ(De(Item(2), "VALOR_ICMS_ST_RETIDO"), "1033,2");
    EXPECT_TRUE(tela->btnVisualizaRegrasImpostos->Visible());
}

// The IPI rule's message names the supplier and the classification.
TEST_F(Mapeia, AutomaticModeMissingIPIRuleOfACTe) {
    erp.Script(
        "INSERT INTO KORVA.CONFIG_KORVA (INICIO_IMPOSTO_ENTRADA_AUTO) VALUES (TO_DATE('01/01/2024','DD/MM/YYYY'));"
        "INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, "
        "UF_ORIGEM, UF_DESTINO, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA) "
        "VALUES (12, 70, 'SP', 'MG', 2353, '000', 12);");
    Carrega(mapeamento_teste::CTe(), "CTE");
    Categoria("70");
    tela->HabilitaDesabilitaImpostoEntradaAutomatico();
    try {
        tela->buscaDeParaCategoria();
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(),
                  "Ocorreu um erro ao buscar as Regras de Impostos de IPI: \r"
                  "Não foi encontrado uma Regra de impostos de IPI para entrada desse produto: \r"
                  " Produto:  - FRETE\r Categoria: 70 - COMPRA MATERIA PRIMA\r"
                  " Fornecedor: 510 - TRANSPORTADORA FRIO SUL LTDA\r Data Entrada: 20/05/2024\r"
                  "Classificação Fiscal: 0");
    }
    EXPECT_EQ(tela->RxMemoryData->FieldByName("CfopPara").AsString(), "2353");
}

// What an own material brings to its row.
TEST_F(Mapeia, OwnMaterialOfARow) {
    erp.Script(
        "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, CODIGO_ALMOXARIFADO, APLICACAO_DIRETA, "
        "SITUACAO) VALUES ('7009', 'BLOQUEADO', 'KG', 801, 0, 'B');"
        "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, CODIGO_ALMOXARIFADO, APLICACAO_DIRETA) "
        "VALUES ('7010', 'EMBALAGEM', 'KG', 901, 0);"
        "INSERT INTO KORVA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, "
        "FATOR_CONVERSAO) VALUES ('7010', 'KG', 1);"
        "INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (802, 7010);"
        "INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (801, 7010);"
        "INSERT INTO KORVA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, DIRETA, CODIGO_EMPRESA) "
        "VALUES (2024, 15, 1, 1);"
        "INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
        "TIPO_APLICACAO, CODIGO_ALMOXARIFADO) VALUES (1, 2024, 15, '7001', 'A', 802);");
    MapeiaNFe();
    db::TDataSet& d = *tela->RxMemoryData;
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(3))));
    auto poe = [&](const char* produto) {
        d.Edit();
        d.FieldByName("ProdutoPara").SetAsString(produto);
        if (d.State() != db::dsBrowse) d.Post();
        ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(3))));
    };
    // Blanks do nothing; a blocked material is dropped without a word.
    poe("   ");
    EXPECT_EQ(De(Item(3), "DescricaoProdutoPara"), "<null>");
    vcl::ScriptedUi ui;
    poe("7009");
    EXPECT_EQ(De(Item(3), "ProdutoPara"), "<null>");
    EXPECT_EQ(De(Item(3), "DescricaoProdutoPara"), "<null>");
    EXPECT_TRUE(ui.Log().empty());
    // A material of another company's warehouse with stock in two of this
    // company's: the lower code.
    poe("7010");
    EXPECT_EQ(De(Item(3), "CodigoAlmoxarifado"), "801");
    EXPECT_EQ(De(Item(3), "UnidadeMaterial"), "KG");
    EXPECT_TRUE(tela->cxGrid1DBBandedTableView1AplicacaoDireta->Options.Editing);
    // A direct order without the material: nothing from it, column editable.
    tela->Memo_OrdemCompra->Lines.Add("2024/15");
    poe("7002");
    EXPECT_EQ(De(Item(3), "CodigoAlmoxarifado"), "0");
    EXPECT_EQ(De(Item(3), "AplicacaoDireta"), "0");
    EXPECT_EQ(De(Item(3), "UnidadeMaterial"), "KG");
    // A direct order with it: its application and warehouse.
    poe("7001");
    EXPECT_EQ(De(Item(3), "CodigoAlmoxarifado"), "802");
    EXPECT_EQ(De(Item(3), "AplicacaoDireta"), "1");
    EXPECT_FALSE(tela->cxGrid1DBBandedTableView1AplicacaoDireta->Options.Editing);
}

TEST_F(Mapeia, UnitsOfARow) {
    MapeiaNFe();
    db::TDataSet& d = *tela->RxMemoryData;
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(2))));
    // A unit the material has no conversion to is refused with a box.
    vcl::ScriptedUi ui;
    d.Edit();
    EXPECT_THROW(d.FieldByName("UnidadeMaterial").SetAsString("UN"), rtl::EAbort);
    ASSERT_EQ(ui.Log().size(), 1u);
    EXPECT_EQ(ui.Log()[0].text, "Unidade de Medida não cadastrada para este material!");
    EXPECT_EQ(ui.Log()[0].caption, "Atenção");
    EXPECT_EQ(d.FieldByName("UnidadeMaterial").AsString(), "CX");
    d.Cancel();
    // The unit check of the posting.
    EXPECT_NO_THROW(tela->validaUnidadeMedida("kg"));
    try {
        tela->validaUnidadeMedida("LT");
        ADD_FAILURE();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Unidade de Medida informada não existe! Por Favor verifique!");
    }
    // The unit button acts only with a sender.
    tela->cxGrid1DBBandedTableView1UnidadeMaterialPropertiesButtonClick(nullptr, 0);
    EXPECT_TRUE(ui.Log().size() == 1u);
}

// Which rates of a row may be typed after its own situations changed.
TEST_F(Mapeia, TaxSituationRulesOfTheRates) {
    struct Caso {
        const char* Especie;
        const char* Campo;
        const char* Codigo;
        bool Permite;
        const char* Aliquota;  // the rate after the change
        bool Edita;
    } casos[] = {
        {"NFE", "IcmsPara", "040", false, "5", false},  // an NF-e's ICMS rate is never touched
        {"CTE", "IcmsPara", "000", false, "5", true},
        {"CTE", "IcmsPara", "040", false, "0", false},
        {"CTE", "IcmsPara", "999", false, "0", false},  // unknown: not taxed
        {"CTE", "CofinsPara", "50", false, "5", true},
        {"CTE", "CofinsPara", "70", false, "0", false},
        {"CTE", "CofinsPara", "70", true, "0", true},
        {"NFE", "CofinsPara", "50", false, "5", false},
        {"NFE", "CofinsPara", "50", true, "5", true},
    };
    for (const Caso& c : casos) {
        auto& t = Abre(std::string(c.Especie) == "NFE" ? mapeamento_teste::NFe() : mapeamento_teste::CTe(), c.Especie);
        t.CarregaDadosNotaFiscal();
        t.permiteAlterarAliqPISCOFINS = c.Permite;
        db::TDataSet& d = *t.RxMemoryData;
        // The change rules alone: the existence checks have their own test.
        d.FieldByName("IcmsPara").OnValidate = nullptr;
        d.FieldByName("CofinsPara").OnValidate = nullptr;
        d.Append();
        const bool icms = std::string(c.Campo) == "IcmsPara";
        for (const char* a : {"AliquotaIcms", "AliquotaPis", "AliquotaCofins"}) d.FieldByName(a).SetAsFloat(5);
        d.FieldByName(c.Campo).SetAsString(c.Codigo);
        const std::string tag = std::string(c.Especie) + " " + c.Campo + " " + c.Codigo;
        if (icms) {
            EXPECT_EQ(rtl::FloatToStr(d.FieldByName("AliquotaIcms").AsFloat()), c.Aliquota) << tag;
            EXPECT_EQ(t.cxGrid1DBBandedTableViewAliqICMS->Options.Editing, c.Edita) << tag;
        } else {
            EXPECT_EQ(rtl::FloatToStr(d.FieldByName("AliquotaPis").AsFloat()), c.Aliquota) << tag;
            EXPECT_EQ(rtl::FloatToStr(d.FieldByName("AliquotaCofins").AsFloat()), c.Aliquota) << tag;
            EXPECT_EQ(t.cxGrid1DBBandedTableViewAliqPIS->Options.Editing, c.Edita) << tag;
            EXPECT_EQ(t.cxGrid1DBBandedTableView1ColumnALQCOFINS->Options.Editing, c.Edita) << tag;
        }
        d.Cancel();
    }
    // The rates' display formats.
    EXPECT_EQ(dynamic_cast<db::TNumericField&>(tela->RxMemoryData->FieldByName("AliquotaIcms")).DisplayFormat,
              ",00.00");
    EXPECT_EQ(dynamic_cast<db::TNumericField&>(tela->RxMemoryData->FieldByName("AliquotaPis")).DisplayFormat,
              ",00.0000");
}

// The refresh of the mapped items, with a returns bulletin and a blocked
// material, with and without a user at the screen.
TEST_F(Mapeia, RefreshOfTheMappedItems) {
    erp.Script(
        "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, DESCRICAO) "
        "VALUES (1, 1, '7001', 'KG', 'CONTRA FILE');"
        "INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV, "
        "SEQUENCIAL_PRODUTO) VALUES (1, 40, 1);");
    MapeiaNFe();
    db::TDataSet& d = *tela->RxMemoryData;
    // A material blocked since the mapping, and a name changed.
    erp.Exec("UPDATE KORVA_MAT.MATERIAL SET SITUACAO = 'B' WHERE CODIGO_MATERIAL = '7002'");
    erp.Exec("UPDATE KORVA_MAT.MATERIAL SET NOME = 'CONTRA FILE BOVINO' WHERE CODIGO_MATERIAL = '7001'");
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(1))));
    U_Nota_Entrada_Flags::ImportacaoMultiCTe = true;
    try {
        tela->AtualizaItensMapeados();
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Material não existe ou está bloqueado!");
    }
    U_Nota_Entrada_Flags::ImportacaoMultiCTe = false;
    if (d.State() != db::dsBrowse) d.Cancel();
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(1))));
    {
        vcl::ScriptedUi ui;
        tela->AtualizaItensMapeados();
        ASSERT_EQ(ui.Log().size(), 1u);
        EXPECT_EQ(ui.Log()[0].text, "Material não existe ou está bloqueado!");
        EXPECT_EQ(ui.Log()[0].caption, "Material");
    }
    // The current item stays current; the blocked one lost its material.
    EXPECT_EQ(d.FieldByName("id_item").AsInteger(), 1);
    EXPECT_EQ(De(Item(1), "DescricaoProdutoPara"), "CONTRA FILE BOVINO");
    EXPECT_EQ(De(Item(2), "ProdutoPara"), "<null>");
    // A returns bulletin is current: only its products count.
    erp.Exec("UPDATE KORVA_MAT.MATERIAL SET SITUACAO = 'D' WHERE CODIGO_MATERIAL = '7002'");
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(2))));
    d.Edit();
    d.FieldByName("ProdutoPara").SetAsString("7002");
    d.Post();
    tela->solicita_boletim_ocorrencia = 1;
    tela->RxMemoryBO->Append();
    tela->RxMemoryBO->FieldByName("ID_BOLETIM_OCORRENCIA_DEV").SetAsFloat(40);
    tela->RxMemoryBO->Post();
    {
        vcl::ScriptedUi ui;
        tela->AtualizaItensMapeados();
        EXPECT_EQ(ui.Log().size(), 1u);
    }
    EXPECT_EQ(De(Item(1), "ProdutoPara"), "7001");
    EXPECT_EQ(De(Item(2), "ProdutoPara"), "<null>");
    // Nothing happens while the current item has no own material.
    {
        vcl::ScriptedUi ui;
        ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(3))));
        tela->AtualizaItensMapeados();
        EXPECT_TRUE(ui.Log().empty());
    }
}

// A refresh changes an item's warehouse only for one of the screen's
// company: a material that has lost its own warehouse and holds no stock
// leaves the warehouse the item had.
TEST_F(Mapeia, RefreshKeepsTheWarehouseWhenTheMaterialGivesNoneOfTheCompany) {
    MapeiaNFe();
    db::TDataSet& d = *tela->RxMemoryData;
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(1))));
    d.Edit();
    d.FieldByName("CodigoAlmoxarifado").SetAsFloat(802);
    d.Post();
    erp.Exec("UPDATE KORVA_MAT.MATERIAL SET CODIGO_ALMOXARIFADO = NULL WHERE CODIGO_MATERIAL = '7001'");
    vcl::ScriptedUi ui;
    tela->AtualizaItensMapeados();
    EXPECT_EQ(De(Item(1), "CodigoAlmoxarifado"), "802");
}

// The grid's lookups: each kind's rows as the dialog offers them, the choice
// returned as text; a kind outside 0-10 opens nothing.
TEST_F(Mapeia, GridLookupKindsOfferTheirRows) {
    erp.Script(
        "INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (802, 7002);"
        "INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (901, 7002);"
        "INSERT INTO KORVA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, DIRETA, CODIGO_EMPRESA, "
        "CODIGO_FORNECEDOR) VALUES (2024, 15, 0, 1, 300);"
        "INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
        "TIPO_APLICACAO, CODIGO_ALMOXARIFADO) VALUES (1, 2024, 15, '7002', 'A', 802);"
        "INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, REMESSA_ARMAZENAGEM) VALUES (5, 1);"
        "INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, REMESSA_ARMAZENAGEM) VALUES (6, 0);"
        "INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (77, 'BOM CORTE', 500);"
        "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL) VALUES (1, 7002);"
        "INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
        "SEQUENCIAL_PRODUTO) VALUES (1, 9001, 1);"
        "INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
        "SEQUENCIAL_PRODUTO) VALUES (2, 9002, 1);"
        "INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
        "SEQUENCIAL_PRODUTO) VALUES (3, 9003, 1);"
        "INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SITUACAO, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, DATA_SAIDA) VALUES (9001, 4410, 'I', 601, 5, 77, "
        "TO_DATE('02/05/2024','DD/MM/YYYY'));"
        "INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SITUACAO, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, DATA_SAIDA) VALUES (9002, 4411, 'I', 601, 6, 77, "
        "TO_DATE('03/05/2024','DD/MM/YYYY'));"
        "INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SITUACAO, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, DATA_SAIDA) VALUES (9003, 4412, 'C', 601, 5, 77, "
        "TO_DATE('04/05/2024','DD/MM/YYYY'));");
    MapeiaNFe();
    tela->codigo_fornecedor = 300;
    db::TDataSet& d = *tela->RxMemoryData;
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(2))));
    std::vector<std::string> oferecidos;
    int aberturas = 0;
    auto escolhe = [&](std::string escolha) {
        erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&, escolha](TF_PesquisaGlobal5& p) {
            ++aberturas;
            oferecidos.clear();
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                oferecidos.push_back(p.Query->Fields(0).AsString() + "|" + p.Query->Fields(1).AsString());
            EXPECT_TRUE(p.Query->Locate(p.Query->Fields(0).FieldName(), rtl::Variant(escolha)))
                << escolha << " among " << oferecidos.size();
            erp.Ui().Click(p.B_OK);
        });
    };
    struct Caso {
        int Tipo;
        std::string Escolha;
        std::vector<std::string> Oferecidos;
    } casos[] = {
        {0, "7002", {"7001|", "7002|"}},  // no orders: every released material, by code
        {2, "040", {"000|TRIBUTADA", "040|ISENTA", "041|NAO TRIBUTADA", "060|COBRADO POR ST", "090|OUTRAS"}},
        {3, "49", {"003|ENTRADA NAO TRIBUTADA", "03|ENTRADA NAO TRIBUTADA", "049|OUTRAS ENTRADAS",
                   "49|OUTRAS ENTRADAS"}},
        {4, "50", {"50|", "70|"}},
        {5, "802", {"802|CAMARA 2"}},  // the company's warehouses that stock the row's material
        {6, "310", {"300|FRIGORIFICO BOM CORTE LTDA", "310|TRANSPORTADORA FRIO SUL LTDA"}},
        {7, "KG", {"CX|CAIXA", "KG|QUILO"}},
        {10, "4410", {"4410|02/05/2024"}},  // invoiced storage remittances only
    };
    for (const Caso& c : casos) {
        escolhe(c.Escolha);
        std::string r;
        tela->PesquisaGrade(c.Tipo, r);
        EXPECT_EQ(r, c.Escolha) << c.Tipo;
        EXPECT_EQ(oferecidos, c.Oferecidos) << c.Tipo;
    }
    // The typed storage remittance: one of the list, else refused.
    d.Edit();
    d.FieldByName("NotaRemessa").SetAsInteger(4410);
    EXPECT_EQ(d.FieldByName("SequencialNotaSaida").AsInteger(), 9001);
    {
        vcl::ScriptedUi ui;
        EXPECT_THROW(d.FieldByName("NotaRemessa").SetAsInteger(4411), rtl::EAbort);
        ASSERT_EQ(ui.Log().size(), 1u);
        EXPECT_EQ(ui.Log()[0].text, "Nota Remessa inválido ou não localizada.");
        EXPECT_EQ(ui.Log()[0].caption, "Nota Remessa");
        EXPECT_TRUE(d.FieldByName("SequencialNotaSaida").IsNull());
    }
    d.FieldByName("NotaRemessa").Clear();
    EXPECT_TRUE(d.FieldByName("SequencialNotaSaida").IsNull());
    d.Cancel();
    // With an order in the memo: its materials first, then every material.
    tela->Memo_OrdemCompra->Lines.Add("2024/15");
    escolhe("7002");
    std::string r;
    tela->PesquisaGrade(0, r);
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"7002|2024/15", "7001|", "7002|"}));
    // Outside the kinds: no dialog, nothing chosen.
    aberturas = 0;
    for (int tipo : {-1, 11}) {
        r = "x";
        tela->PesquisaGrade(tipo, r);
        EXPECT_EQ(r, "");
    }
    EXPECT_EQ(aberturas, 0);
}

// An order billed in two storage remittances: each note carries the
// materials of its own lines, not every material of the order, so a row is
// tied only to the remittance that carried its material; codes compare as
// numbers (the product's "07002" is material 7002).
TEST_F(Mapeia, StorageRemittanceMustCarryTheRowsMaterial) {
    erp.Script(
        "INSERT INTO KORVA_MAT.ESTADO (UF, CODIGO_REGIAO_UF) VALUES ('SP', '2');"
        "INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, ID_ENTIDADE) "
        "VALUES (77, 'BOM CORTE', 'SP', 500);"
        "INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO, "
        "REMESSA_ARMAZENAGEM) VALUES (5, 'REMESSA ARMAZEM', 'R', 1);"
        "INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
        "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA) VALUES (5, 1, 2, '041', 6905, 0);"
        "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, DESCRICAO, "
        "CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS) VALUES (1, 101, '7001', 'CONTRA FILE', 'KG', 1);"
        "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, DESCRICAO, "
        "CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS) VALUES (2, 102, '07002', 'LINGUICA', 'KG', 1);"
        "INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SITUACAO) VALUES (1, 1, 'A');"
        "INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, SITUACAO) VALUES (2, 1, 'A');"
        "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (500, 500, 1, 77, 5, 'A', 1);"
        "INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
        "QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, CANCELADO) "
        "VALUES (5001, 500, 1, 2, 2, 40, 30, 'P', 0);"
        "INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
        "QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, CANCELADO) "
        "VALUES (5002, 500, 2, 3, 0, 0, 20, 'P', 0);");
    // The first load ships the 7001 only and is billed; the rest of the
    // order goes on the second load and is billed in a note of its own.
    erp.Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(1, TO_DATE('02/05/2024','DD/MM/YYYY')); END;");
    erp.Script(
        "UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 0 WHERE SEQUENCIAL_ITEM_PEDIDO = 5001;"
        "UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 3, QUANTIDADE_PESO = 60 "
        "WHERE SEQUENCIAL_ITEM_PEDIDO = 5002;"
        "UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'A', SEQUENCIAL_ROMANEIO = 2 WHERE SEQUENCIAL_PEDIDO = 500;");
    erp.Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(2, TO_DATE('03/05/2024','DD/MM/YYYY')); END;");
    // both authorised
    erp.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_PEDIDO = 500");
    struct Remessa {
        int Numero = 0, Sequencial = 0;
    };
    auto doRomaneio = [&](int romaneio) {
        const std::string w = " FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = " + std::to_string(romaneio);
        return Remessa{int(erp.Scalar("SELECT NOTA_SAIDA" + w).AsInteger()),
                       int(erp.Scalar("SELECT SEQUENCIAL_NOTA_SAIDA" + w).AsInteger())};
    };
    const Remessa de7001 = doRomaneio(1), de7002 = doRomaneio(2);
    ASSERT_GT(de7001.Numero, 0);
    ASSERT_GT(de7002.Numero, 0);
    ASSERT_NE(de7001.Numero, de7002.Numero);
    ASSERT_DOUBLE_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = " +
                                std::to_string(de7001.Sequencial))
                         .AsFloat(),
                     1);

    MapeiaNFe();
    tela->codigo_fornecedor = 300;
    db::TDataSet& d = *tela->RxMemoryData;
    ASSERT_EQ(Item(1)["ProdutoPara"], "7001");
    ASSERT_EQ(Item(2)["ProdutoPara"], "7002");
    std::vector<std::string> oferecidos;
    erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
        oferecidos.clear();
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) oferecidos.push_back(p.Query->Fields(0).AsString());
        erp.Ui().Click(p.B_Cancela);
    });
    struct Caso {
        int Item;
        Remessa Nota;
        bool Aceita;
    } casos[] = {
        {1, de7001, true}, {1, de7002, false},  // the order's other material is not in this note
        {2, de7002, true}, {2, de7001, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.Item) + " / " + std::to_string(c.Nota.Numero));
        ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(c.Item))));
        std::string r;
        tela->PesquisaGrade(10, r);
        EXPECT_EQ(oferecidos, std::vector<std::string>{std::to_string((c.Item == 1 ? de7001 : de7002).Numero)});
        d.Edit();
        vcl::ScriptedUi ui;
        if (c.Aceita) {
            d.FieldByName("NotaRemessa").SetAsInteger(c.Nota.Numero);
            EXPECT_EQ(d.FieldByName("SequencialNotaSaida").AsInteger(), c.Nota.Sequencial);
            EXPECT_TRUE(ui.Log().empty());
        } else {
            EXPECT_THROW(d.FieldByName("NotaRemessa").SetAsInteger(c.Nota.Numero), rtl::EAbort);
            ASSERT_EQ(ui.Log().size(), 1u);
            EXPECT_EQ(ui.Log()[0].text, "Nota Remessa inválido ou não localizada.");
            EXPECT_TRUE(d.FieldByName("SequencialNotaSaida").IsNull());
        }
        d.Cancel();
    }
}

// The buttons and F3: each button acts only with a sender, the PARA buttons
// not while the automatic taxes are on, F3 only on an NF-e's button column.
TEST_F(Mapeia, GridButtonsAndF3) {
    MapeiaNFe();
    db::TDataSet& d = *tela->RxMemoryData;
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(2))));
    int aberturas = 0;
    erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
        ++aberturas;
        ASSERT_TRUE(p.Query->Locate(p.Query->Fields(0).FieldName(), rtl::Variant("040")));
        erp.Ui().Click(p.B_OK);
    });
    tela->cxGrid1DBBandedTableView1Column10PropertiesButtonClick(nullptr, 0);
    tela->vImpostoEntradaAutomatico = true;
    tela->cxGrid1DBBandedTableView1Column10PropertiesButtonClick(tela, 0);
    EXPECT_EQ(aberturas, 0);
    tela->vImpostoEntradaAutomatico = false;
    tela->cxGrid1DBBandedTableView1Column10PropertiesButtonClick(tela, 0);
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(d.FieldByName("IcmsPara").AsString(), "040");
    EXPECT_EQ(d.State(), db::dsBrowse);
    vcl::Word f3 = vcl::VK_F3;
    auto* v = tela->cxGrid1DBBandedTableView1;
    tela->cxGrid1DBBandedTableView1EditKeyDown(v, tela->cxGrid1DBBandedTableView1ProdutoQtde, nullptr, f3, {});
    EXPECT_EQ(aberturas, 1);  // "Qtde" has no button
    tela->cxGrid1DBBandedTableView1EditKeyDown(v, tela->cxGrid1DBBandedTableView1IcmsPara, nullptr, f3, {});
    EXPECT_EQ(aberturas, 2);
    U_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TipoDocumentoXML = "CTe";
    tela->cxGrid1DBBandedTableView1EditKeyDown(v, tela->cxGrid1DBBandedTableView1IcmsPara, nullptr, f3, {});
    U_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TipoDocumentoXML = "NFe";
    EXPECT_EQ(aberturas, 2);
}

// The existence checks of the own situations and the PIS/COFINS rates the
// situation brings.
TEST_F(Mapeia, SituationChecksOfTheRow) {
    MapeiaNFe();
    db::TDataSet& d = *tela->RxMemoryData;
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(2))));
    struct Caso {
        const char* Campo;
        const char* Texto;
        const char* Titulo;
    } casos[] = {{"IcmsPara", "ICMS inválido.", "ICMS"},
                 {"IpiPara", "IPI inválido.", "IPI"},
                 {"CofinsPara", "PIS/Cofins inválido.", "PIS/Cofins"}};
    for (const Caso& c : casos) {
        vcl::ScriptedUi ui;
        d.Edit();
        const std::string antes = d.FieldByName(c.Campo).AsString();
        EXPECT_THROW(d.FieldByName(c.Campo).SetAsString("999"), rtl::EAbort) << c.Campo;
        ASSERT_EQ(ui.Log().size(), 1u) << c.Campo;
        EXPECT_EQ(ui.Log()[0].text, c.Texto);
        EXPECT_EQ(ui.Log()[0].caption, c.Titulo);
        EXPECT_EQ(d.FieldByName(c.Campo).AsString(), antes) << c.Campo;
        d.Cancel();
    }
    // Situation 50 (1.65 / 7.6) on a net value of 100 with empty bases.
    d.Edit();
    for (const char* f : {"BaseCalculoPIS", "BaseCalculoCofins"}) d.FieldByName(f).SetAsFloat(0);
    d.FieldByName("ProdutoValorLiquido").SetAsFloat(100);
    d.FieldByName("CofinsPara").SetAsString("50");
    EXPECT_EQ(rtl::FloatToStr(d.FieldByName("AliquotaPis").AsFloat()), "1,65");
    EXPECT_EQ(rtl::FloatToStr(d.FieldByName("BaseCalculoPIS").AsFloat()), "100");
    EXPECT_EQ(rtl::FloatToStr(d.FieldByName("AliquotaCofins").AsFloat()), "7,6");
    EXPECT_EQ(rtl::FloatToStr(d.FieldByName("BaseCalculoCofins").AsFloat()), "100");
    d.Cancel();
    // A CT-e's IPI rate is typed only under a taxed IPI situation.
    erp.Exec("UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA_IPI SET CODIGO_TIPO_TRIBUTACAO = 1 WHERE CODIGO_SITUACAO_IPI = '003'");
    U_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TipoDocumentoXML = "CTe";
    d.Edit();
    d.FieldByName("AliquotaIPI").SetAsFloat(5);
    d.FieldByName("IpiPara").SetAsString("003");
    EXPECT_TRUE(tela->cxGrid1DBBandedTableViewALIQIPI->Options.Editing);
    EXPECT_EQ(d.FieldByName("AliquotaIPI").AsFloat(), 5);
    d.FieldByName("IpiPara").SetAsString("049");
    EXPECT_FALSE(tela->cxGrid1DBBandedTableViewALIQIPI->Options.Editing);
    EXPECT_EQ(d.FieldByName("AliquotaIPI").AsFloat(), 0);
    U_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TipoDocumentoXML = "NFe";
    d.Cancel();
}

// The CFOP direction: an NF-e by the issuer's CFOP, a CT-e by the states.
TEST_F(Mapeia, CFOPDirectionOfTheRow) {
    MapeiaNFe();
    db::TDataSet& d = *tela->RxMemoryData;
    const std::string dentro = " está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para "
                               "utilização Dentro do Estado! Por favor, verifique!";
    const std::string fora = " está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para "
                             "utilização Fora do Estado! Por favor, verifique!";
    struct Caso {
        const char* Especie;
        const char* De;
        const char* Para;
        std::string Erro;
    } casos[] = {
        {"NFe", "5102", "2102", " - O CFOP informado 2102" + dentro},
        {"NFe", "5102", "1102", ""},
        {"NFe", "6102", "1102", " - O CFOP informado 1102" + fora},
        {"NFe", "7101", "3101", ""},
        {"CTe", "6353", "1353", " - O CFOP informado 1353" + fora},  // SP to MG
        {"CTe", "6353", "2353", ""},
    };
    for (const Caso& c : casos) {
        U_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TipoDocumentoXML = c.Especie;
        d.Edit();
        d.FieldByName("CfopDe").SetAsString(c.De);
        d.FieldByName("CfopPara").OnValidate = nullptr;
        d.FieldByName("CfopPara").SetAsString(c.Para);
        std::string erro;
        try {
            tela->ValidaCFOPEntrada();
        } catch (const rtl::Exception& e) {
            erro = e.what();
        }
        EXPECT_EQ(erro, c.Erro) << c.De << " " << c.Para;
        d.Cancel();
    }
    // The category's exception for the company's state lifts the CT-e check.
    erp.Exec("INSERT INTO KORVA_MAT.CATEGORIA_EXCECAO_UF_CFOP (SEQUENCIAL_CATEGORIA_ENTRADA, UF) VALUES (70, 'MG')");
    tela->vPermiteTrasporteInterestadual = 1;
    d.Edit();
    d.FieldByName("CfopPara").SetAsString("1353");
    EXPECT_NO_THROW(tela->ValidaCFOPEntrada());
    d.Cancel();
    U_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TipoDocumentoXML = "NFe";
}

// The % reduction only under ICMS 020 or 070.
TEST_F(Mapeia, ReductionOnlyUnderAReducedICMS) {
    MapeiaNFe();
    db::TDataSet& d = *tela->RxMemoryData;
    const std::string semIcms = "Para informar uma % Redução é necessário informar o ICMS. Por Favor, Verifique!";
    const std::string outro = "Não é possível informar o % Redução para o ICMS Informado. Por Favor, Verifique!";
    struct Caso {
        const char* Icms;
        std::string Texto;
    } casos[] = {{"000", outro}, {"020", ""}, {"070", ""}, {"", semIcms}};
    for (bool multi : {false, true}) {
        U_Nota_Entrada_Flags::ImportacaoMultiCTe = multi;
        for (const Caso& c : casos) {
            vcl::ScriptedUi ui;
            d.Edit();
            d.FieldByName("IcmsPara").OnValidate = nullptr;
            d.FieldByName("IcmsPara").SetAsString(c.Icms);
            d.FieldByName("ReducaoIcms").SetAsFloat(10);
            rtl::Variant valor("10");
            std::string texto;
            bool erro = false;
            std::string obtido;
            try {
                tela->cxGrid1DBBandedTableView1ReducaoIcmsPropertiesValidate(nullptr, valor, texto, erro);
            } catch (const rtl::EAbort&) {
                obtido = ui.Log().empty() ? "?" : ui.Log()[0].text;
                EXPECT_EQ(ui.Log()[0].type, vcl::mtError);
                EXPECT_TRUE(d.FieldByName("ReducaoIcms").IsNull());
                EXPECT_EQ(tela->cxGrid1DBBandedTableView1->FocusedColumn(), tela->cxGrid1DBBandedTableView1IcmsPara);
            } catch (const rtl::Exception& e) {
                obtido = e.what();
                EXPECT_TRUE(multi);
            }
            EXPECT_EQ(obtido, c.Texto) << c.Icms << " " << multi;
            rtl::Variant vazio("");
            EXPECT_NO_THROW(tela->cxGrid1DBBandedTableView1ReducaoIcmsPropertiesValidate(nullptr, vazio, texto, erro));
            d.Cancel();
        }
    }
    U_Nota_Entrada_Flags::ImportacaoMultiCTe = false;
}

// The own-material button: the choice becomes the row's material, and a
// type-2 request gathered into the purchase process of one of the
// supplier's listed orders applies it directly.
TEST_F(Mapeia, OwnMaterialButtonAppliesARequestOfType2Directly) {
    erp.Script(
        "INSERT INTO KORVA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, DIRETA, CODIGO_EMPRESA, "
        "CODIGO_FORNECEDOR, ANO_PROCESSO_COMPRA, NUMERO_PROCESSO_COMPRA) VALUES (2024, 16, 0, 1, 300, 2024, 7);"
        "INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
        "TIPO_APLICACAO, CODIGO_ALMOXARIFADO) VALUES (2, 2024, 16, '7001', 'A', 801);"
        // The order's process asked for 7001, tied to no order item; 7002's
        // request names the order's item but belongs to another process.
        "INSERT INTO KORVA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, CODIGO_MATERIAL, TIPO, "
        "ANO_PROCESSO_COMPRA, NUMERO_PROCESSO_COMPRA) VALUES (1, '7001', 2, 2024, 7);"
        "INSERT INTO KORVA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, CODIGO_MATERIAL, TIPO, "
        "ANO_PROCESSO_COMPRA, NUMERO_PROCESSO_COMPRA) VALUES (2, 2, '7002', 2, 2024, 8);");
    MapeiaNFe();
    db::TDataSet& d = *tela->RxMemoryData;
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(2))));
    auto escolhe = [&](const char* material) {
        erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&, material](TF_PesquisaGlobal5& p) {
            EXPECT_TRUE(p.Query->Locate(p.Query->Fields(0).FieldName(), rtl::Variant(material))) << material;
            erp.Ui().Click(p.B_OK);
        });
        tela->cxGrid1DBBandedTableView1Column2PropertiesButtonClick(tela, 0);
    };
    // Without orders the material's own flag (0) stands.
    escolhe("7001");
    EXPECT_EQ(d.FieldByName("ProdutoPara").AsString(), "7001");
    EXPECT_EQ(d.FieldByName("DescricaoProdutoPara").AsString(), "CONTRA FILE");
    EXPECT_EQ(d.FieldByName("AplicacaoDireta").AsInteger(), 0);
    EXPECT_FALSE(tela->GBDistribuicao->Visible());
    // With the order listed: direct application and its distribution shown.
    d.Post();
    tela->RxMemoryOrdemCompra->Append();
    tela->RxMemoryOrdemCompra->FieldByName("NUMERO_ORDEM_COMPRA").SetAsString("2024/16");
    tela->RxMemoryOrdemCompra->Post();
    tela->Memo_OrdemCompra->Lines.Clear();
    tela->Memo_OrdemCompra->Lines.Add("2024/16");
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(2))));
    escolhe("7001");
    EXPECT_EQ(d.FieldByName("AplicacaoDireta").AsInteger(), 1);
    EXPECT_TRUE(tela->GBDistribuicao->Visible());
    EXPECT_TRUE(tela->RxMDistribuicaoCusto->Filtered());
    // The column follows the material's own flag (0), not the order's;
    // moving off the row and back follows the row's flag.
    EXPECT_TRUE(tela->cxGrid1DBBandedTableView1AplicacaoDireta->Options.Editing);
    if (d.State() != db::dsBrowse) d.Post();
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(3))));
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(2))));
    EXPECT_FALSE(tela->cxGrid1DBBandedTableView1AplicacaoDireta->Options.Editing);
    // A material whose request is of another process stays as the material says.
    escolhe("7002");
    EXPECT_EQ(d.FieldByName("AplicacaoDireta").AsInteger(), 0);
    EXPECT_FALSE(tela->GBDistribuicao->Visible());
}

// ---- the cost distribution -----------------------------------------------------------------------------

// The accounts and cost objects of the distribution tests; company 1 is a
// branch of company 5, whose account 4103 it may use.
class Distribui : public Mapeia {
protected:
    void SetUp() override {
        Mapeia::SetUp();
        erp.Script(
            "INSERT INTO KORVA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (5, 1);"
            "INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'DESPESAS', 'D');"
            "INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, CODIGO_GRUPO_EMPENHO) "
            "VALUES (4101, 'MANUTENCAO', 1, 1);"
            "INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, CODIGO_GRUPO_EMPENHO) "
            "VALUES (4102, 'LIMPEZA', 1, 1);"
            "INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) "
            "VALUES (1, 1, 4101, 'MANUTENCAO INDUSTRIAL');"
            "INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) "
            "VALUES (2, 1, 4102, 'LIMPEZA E HIGIENE');"
            "INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) "
            "VALUES (3, 5, 4103, 'FRETES DA MATRIZ');"
            "INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) "
            "VALUES (4, 2, 4104, 'DE OUTRA EMPRESA');"
            "INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (31, 'ABATE', 1);"
            // The order of purchase process 2024/20.
            "INSERT INTO KORVA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, DIRETA, CODIGO_EMPRESA, "
            "CODIGO_FORNECEDOR, ANO_PROCESSO_COMPRA, NUMERO_PROCESSO_COMPRA) VALUES (2024, 20, 0, 1, 300, 2024, 20);");
    }
    // The item as the own-material button leaves it, with the amounts given
    // (its net value as the mapping makes it of them) and no taxes.
    db::TDataSet& Item(double Valor, double Desconto) {
        MapeiaNFe();
        db::TDataSet& d = *tela->RxMemoryData;
        EXPECT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(2))));
        d.Edit();
        for (auto [c, v] : {std::pair{"ProdutoValor", Valor}, {"DescontoItem", Desconto}, {"DespesasAcessorias", 0.0},
                            {"ValorFrete", 0.0}, {"ValorIPI", 0.0}, {"VALOR_ICMS_ST_RETIDO", 0.0},
                            {"ProdutoValorLiquido", Valor - Desconto}, {"ValorIcmsST", 0.0}})
            d.FieldByName(c).SetAsFloat(v);
        d.Post();
        return d;
    }
    // The row's own material typed, its direct application set by hand.
    void Material(const char* Codigo, int Direta) {
        db::TDataSet& d = *tela->RxMemoryData;
        d.Edit();
        d.FieldByName("ProdutoPara").SetAsString(Codigo);
        if (d.State() == db::dsBrowse) d.Edit();
        d.FieldByName("AplicacaoDireta").SetAsInteger(Direta);
        d.Post();
    }
    // Order 2024/20 buys 7001 in two items of 70 (11) and 30 (12), each
    // through a request of its own; by default type-2 requests of accounts
    // 4101 and 4102.
    void PedidosSetentaTrinta(
        const std::string& Solicitacoes =
            "INSERT INTO KORVA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, CODIGO_MATERIAL, TIPO, "
            "CODIGO_EMPENHO) VALUES (21, 11, '7001', 2, 4101);"
            "INSERT INTO KORVA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, CODIGO_MATERIAL, TIPO, "
            "CODIGO_EMPENHO) VALUES (22, 12, '7001', 2, 4102);") {
        std::string sql;
        for (auto [id, valor] : {std::pair{11, 70}, {12, 30}})
            sql += "INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, "
                   "CODIGO_MATERIAL, VALOR_TOTAL) VALUES (" +
                   std::to_string(id) + ", 2024, 20, '7001', " + std::to_string(valor) + ");";
        erp.Script(sql + Solicitacoes);
    }
    void ListaOrdem(const char* Ordem) {
        tela->Memo_OrdemCompra->Lines.Clear();
        tela->Memo_OrdemCompra->Lines.Add(Ordem);
        tela->RxMemoryOrdemCompra->Append();
        tela->RxMemoryOrdemCompra->FieldByName("ANO_ORDEM_COMPRA").SetAsFloat(2024);
        tela->RxMemoryOrdemCompra->FieldByName("NUMERO_ORDEM_COMPRA").SetAsString(rtl::Copy(Ordem, 6, 4));
        tela->RxMemoryOrdemCompra->Post();
    }
    void EscolheMaterial(const char* material) {
        erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&, material](TF_PesquisaGlobal5& p) {
            EXPECT_TRUE(p.Query->Locate(p.Query->Fields(0).FieldName(), rtl::Variant(material))) << material;
            erp.Ui().Click(p.B_OK);
        });
        tela->cxGrid1DBBandedTableView1Column2PropertiesButtonClick(tela, 0);
    }
    // The visible lines as "account|description|cost object|value".
    std::vector<std::string> Linhas() {
        std::vector<std::string> r;
        db::TDataSet& t = *tela->RxMDistribuicaoCusto;
        for (t.First(); !t.Eof(); t.Next())
            r.push_back(t.FieldByName("CodigoContaContabil").AsString() + "|" + t.FieldByName("ContaContabil").AsString() +
                        "|" + t.FieldByName("CodigoObjetoCusto").AsString() + "|" +
                        rtl::StringReplace(rtl::FormatFloat("0.00", t.FieldByName("Valor").AsFloat()), ",", ".", {}));
        return r;
    }
};

// Two order items of the material bought through type-2 requests charged
// 70/30 to two accounts: the item's value less its discount shared the
// same way; choosing the material again keeps the lines.
TEST_F(Distribui, DirectApplicationMaterialSharesItsValueByTheOrdersRequests) {
    PedidosSetentaTrinta(
        "INSERT INTO KORVA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, CODIGO_MATERIAL, TIPO, "
        "CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, ANO_PROCESSO_COMPRA, NUMERO_PROCESSO_COMPRA) "
        "VALUES (21, 11, '7001', 2, 4101, 31, 2024, 20);"
        "INSERT INTO KORVA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, CODIGO_MATERIAL, TIPO, "
        "CODIGO_EMPENHO, ANO_PROCESSO_COMPRA, NUMERO_PROCESSO_COMPRA) VALUES (22, 12, '7001', 2, 4102, 2024, 20);");
    Item(100, 1);
    ListaOrdem("2024/20");
    EscolheMaterial("7001");
    db::TDataSet& d = *tela->RxMemoryData;
    EXPECT_EQ(d.FieldByName("AplicacaoDireta").AsInteger(), 1);
    EXPECT_TRUE(tela->GBDistribuicao->Visible());
    const std::vector<std::string> esperado{"4101|MANUTENCAO|31|69.30", "4102|LIMPEZA||29.70"};
    EXPECT_EQ(Linhas(), esperado);
    tela->RxMDistribuicaoCusto->First();
    EXPECT_EQ(tela->RxMDistribuicaoCusto->FieldByName("ObjetoCusto").AsString(), "ABATE");
    EXPECT_EQ(tela->RxMDistribuicaoCusto->FieldByName("id_item").AsInteger(), 2);
    EscolheMaterial("7001");
    EXPECT_EQ(Linhas(), esperado);
    // Another item's lines are not shown with this one.
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(1))));
    EXPECT_FALSE(tela->GBDistribuicao->Visible());
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(2))));
    EXPECT_EQ(Linhas(), esperado);
}

// A direct-application material whose code begins with a zero finds its
// order items by the code as it stands, and its lines are shown with it.
TEST_F(Distribui, AMaterialCodeWithALeadingZeroFindsItsOrderItems) {
    erp.Script(
        "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, CODIGO_ALMOXARIFADO, "
        "APLICACAO_DIRETA, ID_CLASSIFICACAO_FISCAL) VALUES ('0102', 'LUVA NITRILICA', 'KG', 801, 1, 10);"
        "INSERT INTO KORVA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO) "
        "VALUES ('0102', 'KG', 1);"
        "INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
        "VALOR_TOTAL) VALUES (11, 2024, 20, '0102', 100);"
        "INSERT INTO KORVA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, CODIGO_MATERIAL, TIPO, "
        "CODIGO_EMPENHO, ANO_PROCESSO_COMPRA, NUMERO_PROCESSO_COMPRA) VALUES (21, 11, '0102', 1, 4101, 2024, 20);");
    Item(50, 0);
    ListaOrdem("2024/20");
    EscolheMaterial("0102");
    db::TDataSet& d = *tela->RxMemoryData;
    EXPECT_EQ(d.FieldByName("ProdutoPara").AsString(), "0102");
    EXPECT_EQ(d.FieldByName("AplicacaoDireta").AsInteger(), 1);
    const std::vector<std::string> esperado{"4101|MANUTENCAO||50.00"};
    EXPECT_EQ(Linhas(), esperado);
    EXPECT_EQ(tela->RxMDistribuicaoCusto->FieldByName("ProdutoPara").AsString(), "0102");
    // The posting's check finds the item and its lines by that code too: the
    // lines' 50 match the item's, a line of 40 does not.
    tela->CopiaDistribuicaoGravacao();
    EXPECT_NO_THROW(tela->ConfereDistribuicaoGravacao());
    db::TDataSet& l = *tela->RxMDistribuicaoCusto;
    l.Edit();
    l.FieldByName("Valor").SetAsFloat(40);
    l.Post();
    tela->CopiaDistribuicaoGravacao();
    try {
        tela->ConfereDistribuicaoGravacao();
        ADD_FAILURE() << "a distribution that does not match the item accepted";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), " - Valor da Distribuição Financeira 40 não confere com os itens da nota. Item: 0102 = 50");
    }
}

// Each share is rounded to the even cent, the last taking what the others
// left of the item; without requests every cost line of the order items is
// taken whole.
TEST_F(Distribui, SharesRoundHalfToEvenAndCostLinesAreTakenWhole) {
    erp.Script(
        "INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
        "TIPO_APLICACAO, VALOR_TOTAL) VALUES (11, 2024, 20, '7001', 'A', 50);"
        "INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
        "VALOR_TOTAL) VALUES (12, 2024, 20, '7001', 50);"
        "INSERT INTO KORVA_MAT.ITEM_COMPRA_CUSTO (ID_ITEM_COMPRA_CUSTO, ID_ITEM_COMPRA, CODIGO_EMPENHO, VALOR) "
        "VALUES (1, 11, 4101, 50);"
        "INSERT INTO KORVA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, CODIGO_MATERIAL, TIPO, "
        "CODIGO_EMPENHO, ANO_PROCESSO_COMPRA, NUMERO_PROCESSO_COMPRA) VALUES (22, 12, '7001', 1, 4102, 2024, 20);");
    struct Caso {
        double Valor;
        std::vector<std::string> Linhas;
    } casos[] = {{0.25, {"4101|MANUTENCAO||0.12", "4102|LIMPEZA||0.13"}},
                 {0.27, {"4101|MANUTENCAO||0.14", "4102|LIMPEZA||0.13"}}};
    for (const Caso& c : casos) {
        Item(c.Valor, 0);
        ListaOrdem("2024/20");
        tela->RxMemoryData->Edit();
        tela->RxMemoryData->FieldByName("ProdutoPara").SetAsString("7001");
        tela->RxMemoryData->Post();
        tela->GeraRateioOrdemCompra("7001");
        EXPECT_EQ(Linhas(), c.Linhas) << c.Valor;
        tela->Free();
        tela = nullptr;
    }
    // The request of another process (though it names an order item), then
    // no request at all: the cost line (50.00) whole, less the discount;
    // the order item without cost lines a line without account or value.
    for (const char* sql : {"UPDATE KORVA_MAT.SOLICITACAO_COMPRA SET NUMERO_PROCESSO_COMPRA = 21",
                            "DELETE FROM KORVA_MAT.SOLICITACAO_COMPRA"}) {
        erp.Script(sql);
        if (tela) tela->Free();
        tela = nullptr;
        Item(80, 2);
        ListaOrdem("2024/20");
        tela->RxMemoryData->Edit();
        tela->RxMemoryData->FieldByName("ProdutoPara").SetAsString("7001");
        tela->RxMemoryData->Post();
        tela->GeraRateioOrdemCompra("7001");
        EXPECT_EQ(Linhas(), (std::vector<std::string>{"4101|MANUTENCAO||48.00", "|||0.00"})) << sql;
    }
}

// The checks of a line: the account of the company or of a company it is a
// branch of, "0" not looked up; the cost object; no value with an account.
TEST_F(Distribui, LineChecksOfAccountCostObjectAndValue) {
    Item(100, 0);
    Material("7001", 1);
    tela->BIncluirDistribuicaoClick(tela->BIncluirDistribuicao);
    db::TDataSet& l = *tela->RxMDistribuicaoCusto;
    ASSERT_EQ(l.RecordCount(), 1);
    EXPECT_EQ(l.FieldByName("id_item").AsInteger(), 2);
    EXPECT_EQ(l.FieldByName("ProdutoPara").AsString(), "7001");
    EXPECT_EQ(l.FieldByName("Valor").AsFloat(), 0);
    EXPECT_EQ(l.FieldByName("VIAGEM_DESCONTAR_COMISSAO").AsInteger(), 0);
    l.Edit();
    for (const char* conta : {"4101", "4103"}) {
        l.FieldByName("CodigoContaContabil").SetAsString(conta);
        EXPECT_FALSE(l.FieldByName("ContaContabil").IsNull()) << conta;
    }
    EXPECT_EQ(l.FieldByName("ContaContabil").AsString(), "FRETES DA MATRIZ");
    l.FieldByName("CodigoContaContabil").SetAsString("0");
    EXPECT_EQ(l.FieldByName("ContaContabil").AsString(), "FRETES DA MATRIZ");
    {
        vcl::ScriptedUi ui;
        EXPECT_THROW(l.FieldByName("CodigoContaContabil").SetAsString("4104"), rtl::EAbort);
        ASSERT_EQ(ui.Log().size(), 1u);
        EXPECT_EQ(ui.Log()[0].text, "Conta Contábil não existe!");
        EXPECT_EQ(ui.Log()[0].caption, ".:: Informação ::.");
    }
    U_Nota_Entrada_Flags::ImportacaoMultiCTe = true;
    try {
        l.FieldByName("CodigoContaContabil").SetAsString("4104");
        ADD_FAILURE() << "account of another company accepted";
    } catch (const rtl::EAbort&) {
        ADD_FAILURE() << "silent abort during an automatic import";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Conta Contábil não existe!");
    }
    U_Nota_Entrada_Flags::ImportacaoMultiCTe = false;
    l.FieldByName("CodigoContaContabil").SetAsString("4101");
    l.FieldByName("CodigoObjetoCusto").SetAsString("31");
    EXPECT_EQ(l.FieldByName("ObjetoCusto").AsString(), "ABATE");
    try {
        l.FieldByName("CodigoObjetoCusto").SetAsString("99");
        ADD_FAILURE() << "unknown cost object accepted";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Objeto de Custo não existe!");
    }
    l.FieldByName("Valor").SetAsFloat(0);
    try {
        l.Post();
        ADD_FAILURE() << "a line with an account and no value posted";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "É necessário informar o Valor! ");
    }
    l.FieldByName("CodigoContaContabil").Clear();
    l.Post();  // no account, no value: accepted
    // The trip expenses distributed so far: none while a line is edited.
    l.Edit();
    l.FieldByName("VALOR_DESPESA").SetAsFloat(12.5);
    EXPECT_EQ(tela->ValorTotalDistribuicaoDespesa(), 0);
    l.Post();
    EXPECT_EQ(tela->ValorTotalDistribuicaoDespesa(), 12.5);
    tela->BExcluirDistribuicaoClick(tela->BExcluirDistribuicao);
    EXPECT_EQ(l.RecordCount(), 0);
}

// The lookups of a line: the accounts of the material's group and the
// user's cost objects, narrowed to the account's when it has several.
TEST_F(Distribui, AccountAndCostObjectLookupsOfALine) {
    erp.Script(
        "UPDATE KORVA_MAT.MATERIAL SET CODIGO_GRUPO = 8, CODIGO_FAMILIA = 1 WHERE CODIGO_MATERIAL = '7001';"
        "INSERT INTO KORVA_MAT.GRUPO (CODIGO_GRUPO, DESCRICAO, CODIGO_FAMILIA) VALUES (8, 'MANUTENCAO', 1);"
        "INSERT INTO KORVA_MAT.GRUPO_OBJETO_EMPENHO (CODIGO_GRUPO, CODIGO_FAMILIA, CODIGO_EMPENHO) VALUES (8, 1, 4102);"
        "INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (32, 'DESOSSA', 1);"
        "INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (33, 'EXPEDICAO', 1);"
        "INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME) VALUES (1, 'OPERADOR', USER);"
        "INSERT INTO KORVA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_FUNCIONARIO, CODIGO_OBJETO_CUSTO) VALUES (1, 31);"
        "INSERT INTO KORVA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_FUNCIONARIO, CODIGO_OBJETO_CUSTO) VALUES (1, 32);"
        "INSERT INTO KORVA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_FUNCIONARIO, CODIGO_OBJETO_CUSTO) VALUES (1, 33);"
        "INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (ID_CONTA_CONTABIL_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, "
        "CODIGO_OBJETO_CUSTO) VALUES (1, 1, 31);"
        "INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (ID_CONTA_CONTABIL_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, "
        "CODIGO_OBJETO_CUSTO) VALUES (2, 1, 32);"
        "INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (ID_CONTA_CONTABIL_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, "
        "CODIGO_OBJETO_CUSTO) VALUES (3, 2, 33);");
    Item(100, 0);
    db::TDataSet& d = *tela->RxMemoryData;
    d.Edit();
    d.FieldByName("ProdutoPara").SetAsString("7001");
    d.Post();
    tela->BIncluirDistribuicaoClick(tela->BIncluirDistribuicao);
    std::vector<std::string> oferecidos;
    auto escolhe = [&](std::string escolha) {
        erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&, escolha](TF_PesquisaGlobal5& p) {
            oferecidos.clear();
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                oferecidos.push_back(p.Query->Fields(0).AsString() + "|" + p.Query->Fields(1).AsString());
            EXPECT_TRUE(p.Query->Locate(p.Query->Fields(0).FieldName(), rtl::Variant(escolha))) << escolha;
            erp.Ui().Click(p.B_OK);
        });
    };
    db::TDataSet& l = *tela->RxMDistribuicaoCusto;
    // A group without its own account: the accounts listed for it.
    escolhe("4102");
    tela->cxGrid5DBCodigoContaContabilPropertiesButtonClick(tela, 0);
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"4102|LIMPEZA"}));
    EXPECT_EQ(l.FieldByName("ContaContabil").AsString(), "LIMPEZA E HIGIENE");
    // Its own account, and every account when it allows all.
    erp.Script("UPDATE KORVA_MAT.GRUPO SET CODIGO_EMPENHO = 4101 WHERE CODIGO_GRUPO = 8");
    escolhe("4101");
    tela->cxGrid5DBCodigoContaContabilPropertiesButtonClick(tela, 0);
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"4101|MANUTENCAO"}));
    erp.Script("UPDATE KORVA_MAT.GRUPO SET PERMITE_TODAS_CONTAS_CONSUMO = 1 WHERE CODIGO_GRUPO = 8");
    escolhe("4101");
    tela->cxGrid5DBCodigoContaContabilPropertiesButtonClick(tela, 0);
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"4101|MANUTENCAO", "4102|LIMPEZA"}));
    // Account 4101 has two cost objects: only those; 4102 has one: all the user's.
    escolhe("32");
    tela->cxGrid5DBCodObjetoCustoPropertiesButtonClick(tela, 0);
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"31|ABATE", "32|DESOSSA"}));
    EXPECT_EQ(l.FieldByName("ObjetoCusto").AsString(), "DESOSSA");
    l.FieldByName("CodigoContaContabil").SetAsString("4102");
    escolhe("33");
    tela->cxGrid5DBCodObjetoCustoPropertiesButtonClick(tela, 0);
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"31|ABATE", "32|DESOSSA", "33|EXPEDICAO"}));
    EXPECT_EQ(tela->Q_ContaContabil->FieldByName("CODIGO_OBJETO_CUSTO").AsInteger(), 33);
    // F3 in the grid: the focused column's lookup; the value has none.
    vcl::TcxGridDBTableView* v = tela->cxGridDBDistribuicaoFinanceira;
    auto f3 = [&](vcl::TcxGridColumn* coluna) {
        v->SetFocusedColumn(coluna);
        vcl::Word k = vcl::VK_F3;
        v->SiteKeyDown(k, {});
    };
    escolhe("31");
    oferecidos.clear();
    f3(tela->cxGrid5DBValor);
    EXPECT_TRUE(oferecidos.empty());
    f3(tela->cxGrid5DBCodObjetoCusto);
    EXPECT_EQ(oferecidos.size(), 3u);
    EXPECT_EQ(l.FieldByName("ObjetoCusto").AsString(), "ABATE");
}

// The posting's builders: from the orders only into an empty list, the
// cargo-system line on every call, freight by the category's account.
TEST_F(Distribui, BuildersOfThePosting) {
    PedidosSetentaTrinta();
    db::TDataSet& d = Item(100, 1);
    Material("7001", 1);
    tela->GeraDistribuicaoOrdemCompra();  // no orders listed: nothing
    EXPECT_EQ(tela->RxMDistribuicaoCusto->RecordCount(), 0);
    tela->Memo_OrdemCompra->Lines.Add("2024/20");
    tela->GeraDistribuicaoOrdemCompra();
    EXPECT_EQ(Linhas(), (std::vector<std::string>{"4101|MANUTENCAO||69.30", "4102|LIMPEZA||29.70"}));
    tela->GeraDistribuicaoOrdemCompra();  // the list is no longer empty
    EXPECT_EQ(tela->RxMDistribuicaoCusto->RecordCount(), 2);
    // Freight: a category without accounts builds nothing, else the total on its account.
    erp.Script("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET FRETE = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 70");
    auto categoria = [&] {
        tela->q_CategoriaEntrada->Close();
        tela->q_CategoriaEntrada->SQL().Clear();
        tela->q_CategoriaEntrada->SQL().Add(
            "SELECT * FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 70");
        tela->q_CategoriaEntrada->Open();
    };
    tela->RxMDistribuicaoCusto->SetFiltered(false);
    while (!tela->RxMDistribuicaoCusto->IsEmpty()) tela->RxMDistribuicaoCusto->Delete();
    categoria();
    tela->GeraDistribuicaoFrete();
    EXPECT_EQ(tela->RxMDistribuicaoCusto->RecordCount(), 0);
    erp.Script("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET EMPENHO_FRETE = 4103, OBJETO_CUSTO_FRETE = 31 "
               "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 70");
    categoria();
    tela->GeraDistribuicaoFrete();
    double total = 0;
    for (d.First(); !d.Eof(); d.Next()) total += d.FieldByName("ProdutoValorLiquido").AsFloat();
    tela->RxMDistribuicaoCusto->SetFiltered(false);
    ASSERT_EQ(tela->RxMDistribuicaoCusto->RecordCount(), 1);
    EXPECT_EQ(tela->RxMDistribuicaoCusto->FieldByName("ContaContabil").AsString(), "FRETES DA MATRIZ");
    EXPECT_EQ(tela->RxMDistribuicaoCusto->FieldByName("CodigoObjetoCusto").AsString(), "31");
    EXPECT_NEAR(tela->RxMDistribuicaoCusto->FieldByName("Valor").AsFloat(), total, 0.005);
    // The cargo-system line comes on every call of an automatic import.
    tela->MultiCte_CONTA = 4101;
    tela->MultiCte_DESCR_CONTA_CONTABIL_MC = "FRETE CARGAS";
    tela->GeraDistribuicaoMultiCTe();
    EXPECT_EQ(tela->RxMDistribuicaoCusto->RecordCount(), 1);
    U_Nota_Entrada_Flags::ImportacaoMultiCTe = true;
    tela->GeraDistribuicaoMultiCTe();
    tela->GeraDistribuicaoMultiCTe();
    U_Nota_Entrada_Flags::ImportacaoMultiCTe = false;
    EXPECT_EQ(tela->RxMDistribuicaoCusto->RecordCount(), 3);
    tela->RxMDistribuicaoCusto->Last();
    EXPECT_EQ(tela->RxMDistribuicaoCusto->FieldByName("ContaContabil").AsString(), "FRETE CARGAS");
    // Freight again: a line typed for the last item stops it, though the
    // first item, a direct application of another material, has none.
    db::TDataSet& l = *tela->RxMDistribuicaoCusto;
    l.SetFiltered(false);
    while (!l.IsEmpty()) l.Delete();
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(1))));
    Material("7001", 1);
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(3))));
    Material("7002", 1);
    tela->BIncluirDistribuicaoClick(tela->BIncluirDistribuicao);
    l.Edit();
    l.FieldByName("CodigoContaContabil").SetAsString("4101");
    l.FieldByName("Valor").SetAsFloat(25);
    l.Post();
    tela->GeraDistribuicaoFrete();
    l.SetFiltered(false);
    ASSERT_EQ(l.RecordCount(), 1);
    EXPECT_EQ(l.FieldByName("id_item").AsInteger(), 3);
    EXPECT_EQ(l.FieldByName("CodigoContaContabil").AsString(), "4101");
}

// Freight by the referenced inbound invoice: each of its items with a stock
// account takes its part of what those items total, so that the lines make
// the CT-e's 1.530,50 also when the invoice's total holds its ICMS ST,
// freight or other charges; the last line takes the rounding's cent. An
// invoice whose items total 0 (an ICMS transfer) gives no part.
TEST_F(Distribui, FreightByTheReferencedInvoiceSharesItsItems) {
    struct Caso {
        int Total;
        std::vector<int> Itens;
        std::vector<std::string> Linhas;
    } casos[] = {
        {200, {50}, {"4101|MANUTENCAO INDUSTRIAL|31|1530.50"}},
        {1100, {1000}, {"4101|MANUTENCAO INDUSTRIAL|31|1530.50"}},  // 100,00 of ICMS ST
        {1650, {1000, 500}, {"4101|MANUTENCAO INDUSTRIAL|31|1020.33", "4101|MANUTENCAO INDUSTRIAL|31|510.17"}},
        {0, {0}, {}},
    };
    for (const Caso& c : casos) {
        std::string itens;
        for (size_t k = 0; k < c.Itens.size(); ++k)
            itens += "INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                     "CODIGO_MATERIAL, VALOR_TOTAL) VALUES (" + std::to_string(k + 1) + ", 7001, '7001', " +
                     std::to_string(c.Itens[k]) + ");";
        erp.Script(
            "DELETE FROM KORVA_MAT.ITEM_ENTRADA; DELETE FROM KORVA_MAT.NOTA_ENTRADA;"
            "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SITUACAO, "
            "CHAVE_ACESSO_NFE, VALOR_TOTAL) VALUES (7001, 1, '12345', 'F', "
            "'35240512345678000190550010000123451000123458', " + std::to_string(c.Total) + ");" + itens +
            "UPDATE KORVA_MAT.MATERIAL SET CODIGO_GRUPO = 8, CODIGO_FAMILIA = 1 WHERE CODIGO_MATERIAL = '7001';"
            "DELETE FROM KORVA_MAT.GRUPO_CONTA_CONTABIL;"
            "INSERT INTO KORVA_MAT.GRUPO_CONTA_CONTABIL (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_GRUPO, CONTA_ESTOQUE) "
            "VALUES (1, 1, 8, 1);"
            "UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET FRETE = 1, OBTER_CONTA_DOC_REFERENCIADO = 1, "
            "OBJETO_CUSTO_FRETE = 31 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 70");
        if (tela) tela->Free();
        tela = nullptr;
        Carrega(mapeamento_teste::CTe(), "CTE");
        Categoria("70").buscaDeParaCategoria();
        tela->q_CategoriaEntrada->Close();
        tela->q_CategoriaEntrada->SQL().Clear();
        tela->q_CategoriaEntrada->SQL().Add(
            "SELECT * FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 70");
        tela->q_CategoriaEntrada->Open();
        tela->RxMemoryDocRelacionados->First();
        ASSERT_EQ(tela->RxMemoryDocRelacionados->FieldByName("sequencial_nota").AsInteger(), 7001) << c.Total;
        tela->GeraDistribuicaoFrete();
        tela->RxMDistribuicaoCusto->SetFiltered(false);
        EXPECT_EQ(Linhas(), c.Linhas) << c.Total;
    }
}

// Order items of the material valued 0 (a bonus item): no share, no line,
// and choosing the material still works.
TEST_F(Distribui, OrderItemsOfNoValueShareNothing) {
    erp.Script(
        "INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
        "VALOR_TOTAL) VALUES (11, 2024, 20, '7001', 0);"
        "INSERT INTO KORVA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, CODIGO_MATERIAL, TIPO, "
        "CODIGO_EMPENHO, ANO_PROCESSO_COMPRA, NUMERO_PROCESSO_COMPRA) VALUES (21, 11, '7001', 2, 4101, 2024, 20);");
    Item(100, 0);
    ListaOrdem("2024/20");
    EscolheMaterial("7001");
    EXPECT_EQ(tela->RxMemoryData->FieldByName("AplicacaoDireta").AsInteger(), 1);
    EXPECT_TRUE(Linhas().empty());
    // The posting's builder from the orders, on the same orders.
    tela->GeraDistribuicaoOrdemCompra();
    tela->RxMDistribuicaoCusto->SetFiltered(false);
    EXPECT_EQ(tela->RxMDistribuicaoCusto->RecordCount(), 0);
}

// ---- purchase orders of the document -----------------------------------------------------------------

// The issuer is a branch (320) of supplier 300: the open orders of the head
// office and of the sister branch 340 are offered too; a fully received
// order and another supplier's are not.
TEST_F(Distribui, PurchaseOrdersOfTheIssuerAndItsHeadOffice) {
    erp.Script(
        "UPDATE KORVA_MAT.FORNECEDOR SET CGC_MATRIZ = '12345678000190' WHERE CODIGO_FORNECEDOR = 300;"
        "INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, CGC, CGC_MATRIZ, RAZAO_SOCIAL) "
        "VALUES (320, '12345678000271', '12345678000190', 'BOM CORTE FILIAL 2');"
        "INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, CGC, CGC_MATRIZ, RAZAO_SOCIAL) "
        "VALUES (340, '12345678000352', '12345678000190', 'BOM CORTE FILIAL 3');"
        "UPDATE KORVA_MAT.MATERIAL SET CODIGO_GRUPO = 8, CODIGO_FAMILIA = 1;"
        "INSERT INTO KORVA_MAT.GRUPO (CODIGO_GRUPO, DESCRICAO, CODIGO_FAMILIA) VALUES (8, 'MANUTENCAO', 1);"
        "INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (7, 'DOLAR');"
        "INSERT INTO KORVA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (7, TO_DATE('01/05/2024','DD/MM/YYYY'), 0);"
        "INSERT INTO KORVA_MAT.CONDICAO_PAGAMENTO_COMPRA (CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
        "VALUES (1, '28/35/42 DIAS');"
        "INSERT INTO KORVA_MAT.PROCESSO_COMPRA (ANO_PROCESSO_COMPRA, NUMERO_PROCESSO_COMPRA) VALUES (2024, 5);"
        "INSERT INTO KORVA_MAT.COTACAO_COMPRA (ID_COTACAO_COMPRA, ANO_PROCESSO_COMPRA, NUMERO_PROCESSO_COMPRA) "
        "VALUES (1, 2024, 5);"
        "INSERT INTO KORVA_MAT.COTACAO_COMPRA_FORNECEDOR (ID_COTACAO_COMPRA, CODIGO_FORNECEDOR, "
        "CODIGO_CONDICAO_PAGAMENTO) VALUES (1, 300, 1);"
        "INSERT INTO KORVA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (1, '30 DIAS', 30);"
        "INSERT INTO KORVA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (2, '60 DIAS', 60);"
        "INSERT INTO KORVA_MAT.PROCESSO_COMPRA (ANO_PROCESSO_COMPRA, NUMERO_PROCESSO_COMPRA) VALUES (2024, 6);"
        "INSERT INTO KORVA_MAT.PAGAMENTO_COMPRA (ID_PAGAMENTO_COMPRA, ANO_PROCESSO_COMPRA, NUMERO_PROCESSO_COMPRA, "
        "CODIGO_FORNECEDOR, CODIGO_FORMA_PAGAMENTO) VALUES (1, 2024, 6, 320, 2);"
        "INSERT INTO KORVA_MAT.PAGAMENTO_COMPRA (ID_PAGAMENTO_COMPRA, ANO_PROCESSO_COMPRA, NUMERO_PROCESSO_COMPRA, "
        "CODIGO_FORNECEDOR, CODIGO_FORMA_PAGAMENTO) VALUES (2, 2024, 6, 320, 1);");
    auto ordem = [&](int numero, int fornecedor, const char* processo, const char* recebida) {
        erp.Script("INSERT INTO KORVA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, "
                   "CODIGO_EMPRESA, CODIGO_FORNECEDOR, DIRETA, VALOR_TOTAL, ENVIADA, APROVADO, CODIGO_EMPENHO, "
                   "CODIGO_INDICE, ANO_PROCESSO_COMPRA, NUMERO_PROCESSO_COMPRA) VALUES (2024, " +
                   std::to_string(numero) + ", 'DOC" + std::to_string(numero) + "', 1, " + std::to_string(fornecedor) +
                   ", 0, 1500, 1, 'S', 4101, 7, " + processo + ");"
                   "INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, "
                   "CODIGO_MATERIAL, QUANTIDADE, QUANTIDADE_RECEBIDA, VALOR_UNITARIO, VALOR_TOTAL, APROVADO) VALUES (" +
                   std::to_string(100 + numero) + ", 2024, " + std::to_string(numero) + ", '7001', 10, " + recebida +
                   ", 150, 1500, 1);");
    };
    ordem(30, 300, "2024, 5", "4");
    ordem(31, 320, "2024, 6", "0");
    ordem(32, 340, "NULL, NULL", "0");
    ordem(33, 300, "NULL, NULL", "10");  // fully received
    ordem(34, 310, "NULL, NULL", "0");   // another supplier
    MapeiaNFe();
    tela->CNPJEmitente = "12345678000271";
    std::vector<std::string> oferecidos;
    int largura = 0;
    auto escolhe = [&](const char* escolha) {
        erp.Ui().OnModal<TF_PesquisaGlobal>("TF_PesquisaGlobal", [&, escolha](TF_PesquisaGlobal& p) {
            largura = p.Width;
            oferecidos.clear();
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                oferecidos.push_back(p.Query->Fields(0).AsString() + "|" + p.Query->Fields(1).AsString() + "|" +
                                     p.Query->Fields(3).AsString() + "|" + rtl::Trim(p.Query->Fields(6).AsString()) +
                                     "|" + rtl::Trim(p.Query->Fields(7).AsString()));
            EXPECT_TRUE(p.Query->Locate(p.Query->Fields(0).FieldName(), rtl::Variant(escolha))) << escolha;
            erp.Ui().Click(p.B_OK);
        });
        tela->b_add_ordemClick(tela->b_add_ordem);
    };
    escolhe("2024/30");
    std::sort(oferecidos.begin(), oferecidos.end());
    // The index is worth 0 at the entry date: the values stand as written.
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"2024/30|DOC30|2024/5|1,500.00|900.00",
                                                    "2024/31|DOC31|2024/6|1,500.00|1,500.00",
                                                    "2024/32|DOC32||1,500.00|1,500.00"}));
    EXPECT_EQ(largura, 750);
    escolhe("2024/31");
    escolhe("2024/30");
    db::TDataSet& oc = *tela->RxMemoryOrdemCompra;
    std::vector<std::string> lista;
    for (oc.First(); !oc.Eof(); oc.Next())
        lista.push_back(oc.FieldByName("ANO_ORDEM_COMPRA").AsString() + "/" + oc.FieldByName("NUMERO_ORDEM_COMPRA").AsString() +
                        "|" + oc.FieldByName("CODIGO_EMPENHO").AsString() + "|" + oc.FieldByName("PRAZO_PAGAMENTO").AsString());
    EXPECT_EQ(lista, (std::vector<std::string>{"2024/30|4101|28/35/42 DIAS", "2024/31|4101|30 DIAS / 60 DIAS",
                                               "2024/30|4101|28/35/42 DIAS"}));
    EXPECT_EQ(tela->Memo_OrdemCompra->Lines.Text(), "2024/30\r\n2024/31\r\n2024/30\r\n");
    // Removing asks first; No keeps the list.
    erp.Ui().AnswerTo("Confirma exclusão do registro selecionado?", vcl::mrNo);
    tela->b_exclui_ordemClick(tela->b_exclui_ordem);
    EXPECT_EQ(oc.RecordCount(), 3);
    erp.Ui().AnswerTo("Confirma exclusão do registro selecionado?", vcl::mrYes);
    tela->b_exclui_ordemClick(tela->b_exclui_ordem);
    EXPECT_EQ(oc.RecordCount(), 2);
    EXPECT_EQ(tela->Memo_OrdemCompra->Lines.Count(), 2);
}

// ---- the trip-expense line -------------------------------------------------------------------------------

// A trip-expense category: each new line is entered in the dialog over the
// trips, the vehicle's asset, the fleet-cost accounts and the cost objects.
class Viagem : public Distribui {
protected:
    using Dialogo = TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3;
    void SetUp() override {
        Distribui::SetUp();
        erp.Script(
            "UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_DESPESA_VIAGEM = 1;"
            "UPDATE KORVA_GER.EMPENHO SET TIPO_EMPENHO_FINANCEIRO = '1';"
            "UPDATE KORVA_FIS.CONTA_CONTABIL SET CUSTO_FROTA = 1;"
            "UPDATE KORVA_FIS.CONTA_CONTABIL SET POSSUI_CENTRO_CUSTO = 1 WHERE CONTA = 4101;"
            "INSERT INTO KORVA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, SITUACAO, DATA_EMISSAO, DATA_ENTREGA, "
            "CODIGO_VEICULO) VALUES (61, 1, 'P', TO_DATE('10/05/2024','DD/MM/YYYY'), TO_DATE('12/05/2024','DD/MM/YYYY'), 900);"
            "INSERT INTO KORVA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, SITUACAO) VALUES (62, 1, 'C');"
            "INSERT INTO KORVA_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, SITUACAO) VALUES (63, 1, 'F');"
            "INSERT INTO KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, CODIGO_OBJETO_CUSTO) "
            "VALUES (900, 'CAVALO MECANICO', 'ABC1D23', 31);"
            "INSERT INTO KORVA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, DESCRICAO) VALUES (1900, 900, 1, 'CAMINHAO 900');"
            "INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, ATIVAR_DEDUCAO_COMISSAO) VALUES (1, 1);"
            "INSERT INTO KORVA_VEN.CONTAS_DEDUCAO_AUTOMATICA_COM (CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL) VALUES (1, 4102);");
        Item(100, 0);
        Material("7001", 1);
        tela->q_CategoriaEntrada->Close();
        tela->q_CategoriaEntrada->SQL().Clear();
        tela->q_CategoriaEntrada->SQL().Add(
            "SELECT * FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 70");
        tela->q_CategoriaEntrada->Open();
    }
    // The texts of the boxes shown since the last call.
    std::vector<std::string> Avisos() {
        std::vector<std::string> r;
        for (size_t i = lidos_; i < erp.Ui().Log().size(); ++i) r.push_back(erp.Ui().Log()[i].text);
        lidos_ = erp.Ui().Log().size();
        return r;
    }
    size_t lidos_ = 0;
};

TEST_F(Viagem, TheLineIsEnteredInTheTripDialog) {
    db::TDataSet& l = *tela->RxMDistribuicaoCusto;
    bool abriu = false;
    erp.Ui().OnModal<Dialogo>("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3", [&](Dialogo& f) {
        abriu = true;
        EXPECT_EQ(f.Caption(), "Detalhes da Distribuição Financeira");
        EXPECT_EQ(l.FieldByName("VALOR_DISTRIBUIDO").AsFloat(), 0);
        // What remains of the item: its 100.00 of goods.
        EXPECT_EQ(l.FieldByName("A_DISTRIBUIR").AsFloat(), 100);
        Avisos();
        // The trip: cancelled, closed, open.
        l.FieldByName("ID_VIAGEM").SetAsInteger(62);
        EXPECT_THROW(f.dbeIdViagemExit(f.dbeIdViagem), rtl::EAbort);
        EXPECT_EQ(Avisos(), (std::vector<std::string>{"Viagem inválida ou não cadastrada."}));
        EXPECT_FALSE(f.DBEdit2->Enabled());
        l.FieldByName("ID_VIAGEM").SetAsInteger(63);
        EXPECT_THROW(f.dbeIdViagemExit(f.dbeIdViagem), rtl::EAbort);
        EXPECT_EQ(Avisos(), (std::vector<std::string>{"Atenção! Viagem 63 está fechada,  por favor verifique!"}));
        EXPECT_TRUE(l.FieldByName("ID_VIAGEM").IsNull());
        l.FieldByName("ID_VIAGEM").SetAsInteger(61);
        f.dbeIdViagemExit(f.dbeIdViagem);
        EXPECT_EQ(f.lblViagem->Caption(), "Emissão: 10/05/2024 - Entrega: 12/05/2024");
        EXPECT_TRUE(f.DBEdit2->Enabled());
        // A value but no account: refused.
        l.FieldByName("VALOR_DESPESA").SetAsFloat(250);
        f.DBEdit3->SetText("250");
        f.B_GravaClick(f.B_Grava);
        EXPECT_EQ(Avisos(), (std::vector<std::string>{"É necessário informar a Conta Contábil!"}));
        // An account without cost centre locks the cost object; the listed
        // account ticks the commission deduction.
        l.FieldByName("CODIGO_EMPENHO").SetAsInteger(4102);
        f.DBEdit2Exit(f.DBEdit2);
        EXPECT_FALSE(f.DBEdit1->Enabled());
        EXPECT_EQ(l.FieldByName("VIAGEM_DESCONTAR_COMISSAO").AsInteger(), 1);
        EXPECT_EQ(l.FieldByName("ContaContabil").AsString(), "LIMPEZA");
        // Another account with cost centre, then the asset: its equipment's cost object is proposed.
        l.FieldByName("CODIGO_EMPENHO").SetAsInteger(4101);
        f.DBEdit2Exit(f.DBEdit2);
        EXPECT_TRUE(f.DBEdit1->Enabled());
        l.FieldByName("CODIGO_BEM").SetAsInteger(900);
        f.DBEdit4Exit(f.DBEdit4);
        EXPECT_EQ(l.FieldByName("DESCRICAO_BEM").AsString(), "CAMINHAO 900");
        EXPECT_EQ(l.FieldByName("CODIGO_OBJETO_CUSTO").AsInteger(), 31);
        EXPECT_EQ(l.FieldByName("DESCRICAO_OBJETO_CUSTO").AsString(), "ABATE");
        f.DBEdit2->SetText("4101");
        f.B_GravaClick(f.B_Grava);
        EXPECT_EQ(Avisos(), std::vector<std::string>{});
    });
    tela->BIncluirDistribuicaoClick(tela->BIncluirDistribuicao);
    ASSERT_TRUE(abriu);
    EXPECT_EQ(Linhas(), (std::vector<std::string>{"4101|MANUTENCAO|31|250.00"}));
    EXPECT_EQ(l.FieldByName("ObjetoCusto").AsString(), "ABATE");
    EXPECT_EQ(tela->ValorTotalDistribuicaoDespesa(), 250);
    // The next line shows what was distributed; "&Sair" drops it.
    erp.Ui().OnModal<Dialogo>("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3", [&](Dialogo& f) {
        EXPECT_EQ(l.FieldByName("VALOR_DISTRIBUIDO").AsFloat(), 250);
        f.B_SairClick(f.B_Sair);
    });
    tela->BIncluirDistribuicaoClick(tela->BIncluirDistribuicao);
    EXPECT_EQ(l.RecordCount(), 1);
}

// Changing the account of a line already saved, for a user of the
// automatic deduction: No puts the line back as it was.
TEST_F(Viagem, AccountChangeOfAnExistingLineAsksFirst) {
    erp.Script("INSERT INTO KORVA_VEN.USUARIO_DEDUCAO_AUTOMATICA (CODIGO_EMPRESA, USUARIO) VALUES (1, USER)");
    // A line typed in the grid.
    db::TDataSet& l = *tela->RxMDistribuicaoCusto;
    l.Append();
    l.FieldByName("ProdutoPara").SetAsString("7001");
    l.FieldByName("CodigoContaContabil").SetAsInteger(4101);
    l.FieldByName("Valor").SetAsFloat(40);
    l.Post();
    l.Edit();
    auto* f = vcl::CreateForm<Dialogo>(tela);
    f->Q_Parametros->Open();  // as its show does
    l.FieldByName("CODIGO_EMPENHO").SetAsInteger(4102);
    erp.Ui().AnswerTo("Deduzir da Comissão do Motorista", vcl::mrNo);
    f->DBEdit2Exit(f->DBEdit2);
    EXPECT_EQ(l.State(), db::dsEdit);
    EXPECT_TRUE(l.FieldByName("CODIGO_EMPENHO").IsNull());
    EXPECT_EQ(l.FieldByName("CodigoContaContabil").AsInteger(), 4101);
    EXPECT_EQ(l.FieldByName("VIAGEM_DESCONTAR_COMISSAO").AsInteger(), 0);
    l.Cancel();
    f->Free();
}

// ---- the posting's checks ---------------------------------------------------------------------------------

// The entries before the transaction: each refusal's box, in order.
TEST_F(Distribui, PostingChecksBeforeTheTransaction) {
    MapeiaNFe();
    vcl::TcxDateEdit& entrada = *tela->edt_Data;
    vcl::TcxDateEdit& emissao = *tela->edt_DataEmi;
    const rtl::TDateTime hoje = rtl::Date();
    auto recusa = [&](const std::string& texto) {
        const size_t antes = erp.Ui().Log().size();
        EXPECT_THROW(tela->ConfereAntesDaGravacao(), rtl::EAbort) << texto;
        ASSERT_GT(erp.Ui().Log().size(), antes) << texto;
        EXPECT_EQ(erp.Ui().Log().back().text, texto);
    };
    auto passa = [&](const char* caso) { EXPECT_NO_THROW(tela->ConfereAntesDaGravacao()) << caso; };
    entrada.SetEditValue(rtl::Null);
    recusa("Operação não realizada! Data Entrada deve ser informada");
    entrada.SetDate(hoje + 1);
    recusa("Operação não realizada! Data Entrada não pode ser superior a data atual.");
    entrada.SetDate(hoje);
    emissao.SetEditValue(rtl::Null);
    recusa("Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não informada.");
    emissao.SetDate(hoje);
    passa("today");
    tela->edt_CategoriaEntrada->SetText("");
    recusa("Operação não realizada! Categoria de Entrada deve ser informada.");
    tela->edt_CategoriaEntrada->SetText("70");
    // The expense contract and its instalment's due date.
    tela->contrato_despesa = 1;
    tela->edtContrato->SetText("");
    recusa("Operação não realizada! Contrato de Despesa deve ser preenchido, pois na Categoria Informada é "
           "Obrigatório.");
    tela->edtContrato->SetText("12");
    tela->edtDataVencimento->SetDate(hoje - 1);
    recusa("Operação não realizada! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do "
           "título do contrato");
    tela->edtDataVencimento->SetDate(hoje);
    passa("instalment due on the entry date");
    tela->contrato_despesa = 0;
    tela->ordem_compra_animais = 1;
    recusa("Operação não realizada! Uma Ordem de Compra de Animais deve ser informada, pois na Categoria Informada é "
           "Obrigatório.");
    tela->ordem_compra_animais = 0;
    // A title of another supplier: asked, No refuses.
    ASSERT_FALSE(tela->RxMTitulos->IsEmpty());
    tela->RxMTitulos->First();
    tela->RxMTitulos->Edit();
    tela->RxMTitulos->FieldByName("Fornecedor").SetAsFloat(310);
    tela->RxMTitulos->Post();
    erp.Ui().AnswerTo("Fornecedor informado no Título", vcl::mrNo);
    recusa("Operação não realizada!");
    erp.Ui().AnswerTo("Fornecedor informado no Título", vcl::mrYes);
    passa("title supplier accepted");
    // An NF-e's referenced documents are not looked up.
    tela->RxMemoryDocRelacionados->Append();
    tela->RxMemoryDocRelacionados->FieldByName("chaveacesso").SetAsString("35240512345678000190550010000001231000001230");
    tela->RxMemoryDocRelacionados->Post();
    erp.Ui().AnswerAlways("Fornecedor informado no Título", vcl::mrYes);
    passa("NF-e with a referenced document");
}

// Inside the transaction: the Para side of every item but the grouped, the
// distribution against the direct-application items, the titles in cents,
// the partner.
TEST_F(Distribui, PostingChecksOfItemsDistributionTitlesAndPartner) {
    MapeiaNFe();
    db::TDataSet& d = *tela->RxMemoryData;
    // The item the supplier's codes leave unmapped gets its material by hand.
    for (int id : {1, 2, 3}) {
        ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(id))));
        if (d.FieldByName("ProdutoPara").AsString().empty()) Material("7002", 0);
        ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(id))));
        d.Edit();
        for (auto [c, v] : {std::pair{"CfopPara", "2102"}, {"IcmsPara", "000"}, {"IpiPara", "49"}, {"CofinsPara", "50"}})
            if (d.FieldByName(c).AsString().empty()) d.FieldByName(c).SetAsString(v);
        d.Post();
    }
    EXPECT_NO_THROW(tela->ConfereItensGravacao());
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(3))));
    d.Edit();
    d.FieldByName("IpiPara").Clear();
    d.Post();
    {
        vcl::ScriptedUi ui;
        EXPECT_THROW(tela->ConfereItensGravacao(), rtl::EAbort);
        ASSERT_EQ(ui.Log().size(), 1u);
        EXPECT_EQ(ui.Log()[0].text, "Existe campo Para do IPI que deve ser informado.");
    }
    EXPECT_TRUE(tela->cxGrid1->Enabled());
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(3))));
    d.Edit();
    d.FieldByName("AgruparMaterial").SetAsBoolean(true);
    d.Post();
    EXPECT_NO_THROW(tela->ConfereItensGravacao());
    // Two direct-application items of 7001 and one ordinary: their net
    // values plus ICMS ST and freight against the distribution of 7001.
    double esperado = 0;
    for (int id : {1, 2, 3}) {
        ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(id))));
        Material("7001", id == 3 ? 0 : 1);
        ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(id))));
        esperado += d.FieldByName("ProdutoValorLiquido").AsFloat() + d.FieldByName("ValorIcmsST").AsFloat() +
                    d.FieldByName("ValorFrete").AsFloat();
    }
    db::TDataSet& l = *tela->RxMDistribuicaoCusto;
    l.SetFiltered(false);
    auto linha = [&](double valor) {
        l.Append();
        l.FieldByName("ProdutoPara").SetAsString("7001");
        l.FieldByName("Valor").SetAsFloat(valor);
        l.Post();
    };
    linha(esperado - 10);
    linha(10);
    tela->CopiaDistribuicaoGravacao();
    EXPECT_EQ(tela->RxMDistribuicaoCustoAux->RecordCount(), 2);
    EXPECT_NO_THROW(tela->ConfereDistribuicaoGravacao());
    linha(0.01);
    tela->CopiaDistribuicaoGravacao();
    try {
        tela->ConfereDistribuicaoGravacao();
        ADD_FAILURE() << "distribution above the items accepted";
    } catch (const rtl::EAbort&) {
        ADD_FAILURE() << "silent abort";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), " - Valor da Distribuição Financeira " + rtl::FloatToStr(esperado + 0.01) +
                                   " não confere com os itens da nota. Item: 7001 = " + rtl::FloatToStr(esperado));
    }
    EXPECT_FALSE(d.Filtered());
    // The titles against the total, in cents with ties to even.
    tela->ValorTotal = "1000.00";
    db::TDataSet& t = *tela->RxMTitulos;
    while (!t.IsEmpty()) t.Delete();
    struct Caso {
        double Valor;
        bool Passa;
    } casos[] = {{1000.004, true}, {1000.006, false}};
    for (const Caso& c : casos) {
        while (!t.IsEmpty()) t.Delete();
        t.Append();
        t.FieldByName("Fornecedor").SetAsFloat(300);
        t.FieldByName("Valor").SetAsFloat(c.Valor);
        t.Post();
        if (c.Passa)
            EXPECT_NO_THROW(tela->ConfereTitulosGravacao()) << c.Valor;
        else
            EXPECT_THROW(tela->ConfereTitulosGravacao(), rtl::EAbort) << c.Valor;
    }
    EXPECT_EQ(erp.Ui().Log().back().text, "Valor dos Títulos não confere com os itens da nota.");
    // The partner: the supplier of the entity; a return needs a customer.
    tela->codFornec = 0;
    tela->DefineParceiroGravacao();
    EXPECT_EQ(tela->codFornec, 300);
    EXPECT_EQ(tela->codigo_fornecedor, 300);
    erp.Script("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = 1");
    tela->q_CategoriaEntrada->Close();
    tela->q_CategoriaEntrada->Open();
    try {
        tela->DefineParceiroGravacao();
        ADD_FAILURE() << "a return without customer accepted";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), " - Atenção! Para notas de devolução a entidade cadastrada deve ser um Cliente.");
    }
    erp.Script("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (77, 'BOM CORTE', 500);"
               "UPDATE KORVA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 500");
    try {
        tela->DefineParceiroGravacao();
        ADD_FAILURE() << "an inactive entity accepted";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(),
                  " - Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades!");
    }
    EXPECT_EQ(tela->CodigoClienteNota, 77);
}

// The header of the posting: the columns of the document, the partner, the
// freight mode, the cities and the links to cattle orders and return reports.
// The distribution of a direct-application item is added exactly: twelve
// lines making 8,797,763.31 are that amount, not 8,797,763.30999999, and a
// cent more is still refused.
TEST_F(Distribui, DistributionLinesAddUpExactlyToTheItem) {
    const std::vector<double> doze = {8774660.03, 6211.12, 0.54, 0.1,  6.77, 8452.89,
                                      0.03,       8345.33, 4.86, 2.49, 0.61, 78.54};
    std::vector<double> centavoAMais = doze;
    centavoAMais.back() += 0.01;
    struct Caso {
        const char* vProd;  // the item as the document writes it
        double Item;
        std::vector<double> Linhas;
        const char* Distribuido;  // the refusal's D; nullptr when it passes
    } casos[] = {
        {"101.50", 101.50, {0.08, 86.07, 15.35}, nullptr},
        {"8797763.31", 8797763.31, doze, nullptr},
        {"8797763.31", 8797763.31, centavoAMais, "8797763,32"},
    };
    for (const Caso& c : casos) {
        if (tela) tela->Free();
        tela = nullptr;
        // The document's second item at the amount, without ICMS ST; the
        // others of no direct application.
        MapeiaNFe(Troca(Troca(mapeamento_teste::NFe(), "<vProd>8400.00</vProd>",
                              std::string("<vProd>") + c.vProd + "</vProd>"),
                        "<vICMSST>1033.20</vICMSST>", "<vICMSST>0.00</vICMSST>"));
        db::TDataSet& d = *tela->RxMemoryData;
        for (int id : {1, 3, 2}) {
            ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(id))));
            Material(id == 2 ? "7001" : "7002", id == 2 ? 1 : 0);
        }
        ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(2))));
        ASSERT_EQ(d.FieldByName("ProdutoValorLiquido").AsFloat(), c.Item);
        ASSERT_EQ(d.FieldByName("ValorIcmsST").AsFloat() + d.FieldByName("ValorFrete").AsFloat(), 0);
        db::TDataSet& l = *tela->RxMDistribuicaoCusto;
        l.SetFiltered(false);
        for (double v : c.Linhas) {
            l.Append();
            l.FieldByName("ProdutoPara").SetAsString("7001");
            l.FieldByName("Valor").SetAsFloat(v);
            l.Post();
        }
        tela->CopiaDistribuicaoGravacao();
        try {
            tela->ConfereDistribuicaoGravacao();
            EXPECT_EQ(c.Distribuido, nullptr) << c.Item << " passed";
        } catch (const rtl::Exception& e) {
            ASSERT_NE(c.Distribuido, nullptr) << e.Message();
            EXPECT_EQ(e.Message(), std::string(" - Valor da Distribuição Financeira ") + c.Distribuido +
                                       " não confere com os itens da nota. Item: 7001 = " + rtl::FloatToStr(c.Item));
        }
        EXPECT_FALSE(d.Filtered());
        EXPECT_FALSE(tela->RxMDistribuicaoCustoAux->Filtered());
    }
}

TEST_F(Distribui, PostingHeaderOfTheInvoice) {
    erp.Script(
        "INSERT INTO KORVA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) VALUES (55, '55', 'NF-E');"
        "INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, OPERACAO) VALUES (41, 'D');"
        "INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, OPERACAO) VALUES (42, 'R');");
    auto grava = [&] {
        tela->DefineCategoriaGravacao();
        tela->DefineParceiroGravacao();
        return tela->GravaCabecalhoNota();
    };
    auto valor = [&](const std::string& sql) { return rtl::VarToStr(erp.Scalar(sql)); };
    auto coluna = [&](double nota, const char* c) {
        return valor("SELECT NVL(TO_CHAR(" + std::string(c) +
                         "), '<null>') FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                         rtl::FloatToStr(nota));
    };
    MapeiaNFe();
    const double nota = grava();
    struct Caso {
        const char* Coluna;
        std::string Valor;
    } casos[] = {{"CODIGO_FORNECEDOR", "300"}, {"CODIGO_CLIENTE", "<null>"}, {"CODIGO_EMPRESA", "1"},
                 {"NOTA_ENTRADA", tela->NumeroNota}, {"ESPECIE", "NFe"}, {"TIPO_FRETE", "C"},
                 {"SITUACAO", "A"}, {"CONFERIDA", "N"}, {"ORIGEM", "M"}, {"IMPORTADA", "1"}, {"CODIGO_INDICE", "1"},
                 {"SEQUENCIAL_CATEGORIA_ENTRADA", "70"}, {"ID_MODELO_DOCUMENTO_EFD", "55"}, {"UF", tela->UF},
                 {"CHAVE_ACESSO_NFE", rtl::StringReplace(tela->ChaveAcessoNFe, "NFe", "", rtl::rfReplaceAll)},
                 {"ORIGEM_FRETE", "<null>"}, {"ID_CONTRATO", "<null>"}, {"ID_MODALIDADE_TRANSPORTE", "<null>"},
                 {"TO_CHAR(DATA_ENTRADA, 'DD/MM/YYYY')", "20/05/2024"}, {"TO_CHAR(DATA_LIVRO, 'DD/MM/YYYY')", "20/05/2024"}};
    for (const Caso& c : casos) EXPECT_EQ(coluna(nota, c.Coluna), c.Valor) << c.Coluna;
    EXPECT_EQ(tela->ChaveAcessoNFe.size(), 47u);
    // Freight by the issuer ("9"); a return: the customer, no supplier; the
    // cattle order and the return report linked, one of operation 'R' not.
    tela->Free();
    tela = nullptr;
    OutroDocumento();
    MapeiaNFe(Troca(mapeamento_teste::NFe(), "<modFrete>0</modFrete>", "<modFrete>9</modFrete>"));
    erp.Script("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = 1, IMPRIME_NOTA_DEVOLUCAO = 0;"
               "INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE) VALUES (77, 'BOM CORTE', 500)");
    tela->q_CategoriaEntrada->Close();
    tela->q_CategoriaEntrada->SQL().Clear();
    tela->q_CategoriaEntrada->SQL().Add("SELECT * FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 70");
    tela->q_CategoriaEntrada->Open();
    tela->ordem_compra_animais = 1;
    tela->RxMemoryOcAnimais->Append();
    tela->RxMemoryOcAnimais->FieldByName("ID_ORDEM_COMPRA_GADO").SetAsFloat(88);
    tela->RxMemoryOcAnimais->Post();
    tela->solicita_boletim_ocorrencia = 1;
    for (int bo : {41, 42}) {
        tela->RxMemoryBO->Append();
        tela->RxMemoryBO->FieldByName("ID_BOLETIM_OCORRENCIA_DEV").SetAsFloat(bo);
        tela->RxMemoryBO->Post();
    }
    const double devolucao = grava();
    EXPECT_NE(devolucao, nota);
    EXPECT_EQ(coluna(devolucao, "TIPO_FRETE"), "F");
    EXPECT_EQ(coluna(devolucao, "CODIGO_CLIENTE"), "77");
    EXPECT_EQ(coluna(devolucao, "CODIGO_FORNECEDOR"), "<null>");
    tela->GravaVinculosNota(devolucao);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                        rtl::FloatToStr(devolucao) + " AND ID_ORDEM_COMPRA_GADO = 88"),
              "1");
    EXPECT_EQ(valor("SELECT SEQUENCIAL_NOTA_ENTRADA || '/' || NOTA_ENTRADA FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV "
                        "WHERE ID_BOLETIM_OCORRENCIA_DEV = 41"),
              rtl::FloatToStr(devolucao) + "/1");
    EXPECT_EQ(valor("SELECT NVL(TO_CHAR(SEQUENCIAL_NOTA_ENTRADA), '<null>') FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV "
                        "WHERE ID_BOLETIM_OCORRENCIA_DEV = 42"),
              "<null>");
    // A service category needs the products' total as the service value.
    tela->vCategoriaServico = 1;
    tela->TotalProdutos.clear();
    EXPECT_ANY_THROW(grava());
}

// A CT-e's referenced documents must be posted first, an inbound invoice
// closed: the first of its three keys decides.
TEST_F(Distribui, PostingChecksTheCTeReferencedDocuments) {
    Carrega(mapeamento_teste::CTe(), "CTE");
    Categoria("70");
    tela->edt_Data->SetDate(rtl::Date());
    tela->edt_DataEmi->SetDate(rtl::Date());
    ASSERT_EQ(tela->RxMemoryDocRelacionados->RecordCount(), 3);
    const std::string chave = "35240512345678000190550010000123451000123458";
    auto recusa = [&](const std::string& inicio) {
        const size_t antes = erp.Ui().Log().size();
        EXPECT_THROW(tela->ConfereAntesDaGravacao(), rtl::EAbort) << inicio;
        ASSERT_GT(erp.Ui().Log().size(), antes);
        EXPECT_EQ(erp.Ui().Log().back().text.substr(0, inicio.size()), inicio);
        EXPECT_NE(erp.Ui().Log().back().text.find("Chave de acesso: " + chave), std::string::npos);
    };
    erp.Ui().AnswerAlways("Fornecedor informado no Título", vcl::mrYes);
    recusa("Atenção! Não foi encontrada a Nota de Entrada ou Saída correspondente");
    erp.Script("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SITUACAO, "
               "CHAVE_ACESSO_NFE) VALUES (7001, 1, '12345', 'A', '" + chave + "')");
    recusa("Atenção! A Nota de Entrada correspondente a Nota informada em \"Documentos Referenciados\" não está "
           "\"FECHADA\"!");
    // Closed, the next key is looked at.
    erp.Script("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = 7001");
    const size_t antes = erp.Ui().Log().size();
    EXPECT_THROW(tela->ConfereAntesDaGravacao(), rtl::EAbort);
    ASSERT_GT(erp.Ui().Log().size(), antes);
    EXPECT_NE(erp.Ui().Log().back().text.find("35240512345678000190550020000777771000777772"), std::string::npos);
}

// The grouping of the posting: a flagged item gives its group the quantity,
// the unflagged one its codes and freight; values add up; another
// remittance note starts a group of its own.
TEST_F(Distribui, PostingGroupsTheItems) {
    MapeiaNFe();
    db::TDataSet& d = *tela->RxMemoryData;
    std::map<int, double> valor, qtde, frete;
    for (int id : {1, 2, 3}) {
        ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(id))));
        Material(id == 3 ? "7002" : "7001", 0);
        ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(id))));
        d.Edit();
        d.FieldByName("CfopPara").SetAsString(id == 1 ? "2101" : "2102");
        d.FieldByName("ValorFrete").SetAsFloat(id * 1.5);
        d.FieldByName("ValorPIS").SetAsFloat(0);
        d.FieldByName("AliquotaPis").SetAsFloat(1.65);
        d.FieldByName("BaseCalculoPIS").SetAsFloat(100);
        if (id == 2) d.FieldByName("AgruparMaterial").SetAsBoolean(true);
        d.Post();
        valor[id] = d.FieldByName("ProdutoValor").AsFloat();
        qtde[id] = d.FieldByName("ProdutoQtde").AsFloat();
    }
    tela->AgrupaItensGravacao();
    db::TDataSet& g = *tela->RxMemoryDataAux;
    ASSERT_EQ(g.RecordCount(), 2);
    ASSERT_TRUE(g.Locate("ProdutoPara", rtl::Variant("7001")));
    EXPECT_NEAR(g.FieldByName("ProdutoValor").AsFloat(), valor[1] + valor[2], 1e-9);
    EXPECT_EQ(g.FieldByName("ProdutoQtde").AsFloat(), qtde[2]);
    EXPECT_EQ(g.FieldByName("CfopPara").AsString(), "2101");
    EXPECT_EQ(g.FieldByName("ValorFrete").AsFloat(), 1.5);
    EXPECT_NEAR(g.FieldByName("ValorPIS").AsFloat(), 1.65 * 200 / 100, 1e-9);  // rate × summed base
    EXPECT_NEAR(g.FieldByName("ProdutoUnitario").AsFloat(), (valor[1] + valor[2]) / qtde[2], 1e-9);
    EXPECT_EQ(g.FieldByName("id_item").AsInteger(), 1);
    // Another remittance note on the flagged item: a group of its own.
    tela->vRealizaApontamentoRetornoNotaRemessa = 1;
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(2))));
    d.Edit();
    d.FieldByName("SequencialNotaSaida").SetAsInteger(9001);
    d.Post();
    tela->AgrupaItensGravacao();
    EXPECT_EQ(g.RecordCount(), 3);
    // An unflagged item without quantity stops the posting.
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(3))));
    d.Edit();
    d.FieldByName("QuantidadeConvertida").SetAsFloat(0);
    d.Post();
    try {
        tela->AgrupaItensGravacao();
        ADD_FAILURE() << "an item without quantity grouped";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message().rfind("Atenção! Existem itens sem quantidade informada!\r\n", 0), 0u) << e.Message();
    }
}

// The document mapped as a clerk completes it for the posting: the item
// whose supplier code maps to nothing gets 7002 by hand, every blank Para
// code a value.
class Grava : public Distribui {
protected:
    void SetUp() override {
        Distribui::SetUp();
        erp.Script("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, "
                   "CODIGO_ALMOXARIFADO, APLICACAO_DIRETA, ID_CLASSIFICACAO_FISCAL) "
                   "VALUES ('7003', 'PICANHA', 'KG', 801, 0, 10);"
                   "INSERT INTO KORVA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, "
                   "FATOR_CONVERSAO) VALUES ('7003', 'KG', 1);"
                   "INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (801, 7001);"
                   "INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (801, 7002);"
                   "INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
                   "VALUES (4, 'DM', 'DUPLICATA MERCANTIL');"
                   "INSERT INTO KORVA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) SELECT 4, USER FROM DUAL;"
                   "UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET SEQUENCIAL_ESPECIE_TITULO = 4;");
        erp.Ui().AnswerAlways("Fornecedor informado no Título", vcl::mrYes);
    }
    db::TDataSet& Pronta(const std::string& xml = mapeamento_teste::NFe()) {
        MapeiaNFe(xml);
        Chave();
        return CompletaItens();
    }
    void Chave() {
        // The import dialog hands the invoice's key over.
        const std::string texto = tela->XMLDocument1->XML.Text();
        if (const size_t id = texto.find("Id=\"NFe"); id != std::string::npos) tela->DefineChave(texto.substr(id + 7, 44));
        // The invoice's receipt was confirmed before (by the received-document
        // queue's manifest), so the posting sends no confirmation of its own.
        if (confirmada_)
            erp.Script("INSERT INTO KORVA_NFE.HISTORICO_MANIFESTO (CHAVE_ACESSO, DATA_EVENTO, EVENTO, USUARIO) "
                       "SELECT '" + tela->nChaveAcesso + "', SYSDATE, '1', USER FROM DUAL WHERE NOT EXISTS (SELECT 1 "
                       "FROM KORVA_NFE.HISTORICO_MANIFESTO WHERE EVENTO = 1 AND CHAVE_ACESSO = '" + tela->nChaveAcesso +
                       "')");
    }
    // Every item's Para side completed: the unmapped one's material and the
    // codes the translations left empty.
    db::TDataSet& CompletaItens() {
        db::TDataSet& d = *tela->RxMemoryData;
        for (int id : {1, 2, 3}) {
            ASSERT_ITEM(d, id);
            if (d.FieldByName("ProdutoPara").AsString().empty()) Material("7002", 0);
            ASSERT_ITEM(d, id);
            d.Edit();
            for (auto [c, v] : {std::pair{"CfopPara", "2102"}, {"IcmsPara", "000"}, {"IpiPara", "49"}, {"CofinsPara", "50"}})
                if (d.FieldByName(c).AsString().empty()) d.FieldByName(c).SetAsString(v);
            d.Post();
        }
        return d;
    }
    // The invoice mapped under the automatic tax rules as the clerk leaves
    // the category field: ICMS 12 %, IPI "50" at 10 % and PIS/COFINS "50"
    // for the materials of classification 10 (the third item linked to
    // 7002); the category credits ICMS and IPI. The first item's IPI is
    // 10 % on the document, 4.114,15.
    db::TDataSet& ProntaAutomatica() {
        RegrasAutomaticas();
        return MapeiaAutomatica();
    }
    void RegrasAutomaticas() {
        erp.Script(
            "INSERT INTO KORVA.CONFIG_KORVA (INICIO_IMPOSTO_ENTRADA_AUTO) VALUES (TO_DATE('01/01/2024','DD/MM/YYYY'));"
            "INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, "
            "UF_ORIGEM, UF_DESTINO, NATUREZA_ESTABELECIMENTO, ID_CLASSIFICACAO_FISCAL, CODIGO_NATUREZA_OPERACAO, "
            "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, ALIQUOTA_REDUCAO) VALUES (11, 70, 'SP', 'MG', 2, 10, 2102, '000', 12, 0);"
            "INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, "
            "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA) VALUES (21, 70, '50', 10);"
            "INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, "
            "SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS) "
            "VALUES (31, 70, '50', 1.65, 7.6);"
            "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, "
            "CODIGO_TIPO_TRIBUTACAO) VALUES ('050', 'ENTRADA TRIBUTADA', 'E', 1);"
            "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, "
            "CODIGO_TIPO_TRIBUTACAO) VALUES ('50', 'ENTRADA TRIBUTADA', 'E', 1);"
            "INSERT INTO KORVA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, "
            "CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) VALUES (3, 300, '7002', '3003');"
            "UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CREDITA_IPI = 1, CREDITA_ICMS = 1 "
            "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 70");
    }
    db::TDataSet& MapeiaAutomatica() {
        return MapeiaAutomatica(Troca(mapeamento_teste::NFe(), "<pIPI>0.00</pIPI>\n              <vIPI>0.00</vIPI>",
                                      "<pIPI>10.00</pIPI>\n              <vIPI>4114.15</vIPI>"));
    }
    db::TDataSet& MapeiaAutomatica(const std::string& xml) {
        if (tela) tela->Free();
        tela = nullptr;
        Carrega(xml, "NFE");
        Chave();
        tela->edt_DataEmi->SetDate(rtl::StrToDate("14/05/2024"));
        tela->edt_Data->SetDate(rtl::StrToDate("20/05/2024"));
        EXPECT_TRUE(tela->vImpostoEntradaAutomatico);
        tela->edt_CategoriaEntrada->SetText("70");
        tela->edt_CategoriaEntradaExit(tela->edt_CategoriaEntrada);
        EXPECT_EQ(tela->RxMemoryData->RecordCount(), 3);
        return *tela->RxMemoryData;
    }
    static void ASSERT_ITEM(db::TDataSet& d, int id) {
        EXPECT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(id)))) << id;
    }
    void Poe(int id, const char* campo, const std::string& valor) {
        db::TDataSet& d = *tela->RxMemoryData;
        ASSERT_ITEM(d, id);
        d.Edit();
        if (valor == "<null>")
            d.FieldByName(campo).Clear();
        else
            d.FieldByName(campo).SetAsString(valor);
        d.Post();
    }
    std::string Valor(const std::string& sql) { return rtl::VarToStr(erp.Scalar(sql)); }
    // The CT-e `xml` loaded afresh and its freight category 72 typed and left.
    void FreteNaCategoria72(const std::string& xml) {
        if (tela) tela->Free();
        tela = nullptr;
        Carrega(xml, "CTE");
        tela->edt_DataEmi->SetDate(rtl::StrToDate("14/05/2024"));
        tela->edt_Data->SetDate(rtl::StrToDate("20/05/2024"));
        tela->edt_CategoriaEntrada->SetText("72");
        tela->edt_CategoriaEntradaExit(tela->edt_CategoriaEntrada);
    }
    // The CT-e's freight mapped to 7003 in 801, of direct application or
    // not by `Direta`, its taxes' codes completed.
    void ItemDoFrete(int Direta) {
        tela->Confere = false;
        db::TDataSet& d = *tela->RxMemoryData;
        d.First();
        for (auto [campo, v] : {std::pair{"ProdutoPara", "7003"}, {"CfopPara", "2353"}, {"IcmsPara", "000"},
                                {"IpiPara", "03"}, {"CofinsPara", "50"}, {"UnidadeMaterial", "KG"},
                                {"UnidadeEstoque", "KG"}}) {
            if (d.State() == db::dsBrowse) d.Edit();
            d.FieldByName(campo).SetAsString(v);
        }
        for (auto [campo, v] : {std::pair{"AplicacaoDireta", double(Direta)}, {"CodigoAlmoxarifado", 801.0},
                                {"QuantidadeConvertida", 1.0}, {"AliquotaIcms", 12.0}}) {
            if (d.State() == db::dsBrowse) d.Edit();
            d.FieldByName(campo).SetAsFloat(v);
        }
        if (d.State() != db::dsBrowse) d.Post();
    }
    // "&Importar" pressed: the text it raised, "" when it returned.
    std::string Importa() {
        try {
            tela->B_Grava->Click();
        } catch (const rtl::Exception& e) {
            return e.Message();
        }
        return "";
    }
    std::string Notas() { return Valor("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA"); }
    // The document `xml` afresh, its item 2 alone of 7001, which the
    // own-material button applies directly and distributes by order 2024/20,
    // then "&Importar" pressed: what it raised, "" when it posted.
    // Under the automatic tax rules (`Automatica`) the document is mapped
    // as the category's exit leaves it.
    std::string ImportaPeloBotao(const std::string& xml = mapeamento_teste::NFe(), bool Automatica = false) {
        if (tela) tela->Free();
        tela = nullptr;
        OutroDocumento();
        if (Automatica)
            MapeiaAutomatica(xml);
        else
            Pronta(xml);
        Poe(1, "ProdutoPara", "7002");
        ListaOrdem("2024/20");
        ASSERT_ITEM(*tela->RxMemoryData, 2);
        EscolheMaterial("7001");
        EXPECT_EQ(tela->RxMemoryData->FieldByName("AplicacaoDireta").AsInteger(), 1);
        return Importa();
    }
    // Order 2024/20 buys 7001 in three items of 10.00 through requests of
    // its purchase process, to accounts 4101, 4102 and 4101 with cost
    // object 31.
    static std::string PedidosDoProcesso() {
        std::string sql;
        int id = 11;
        for (auto [conta, objeto] : {std::pair{4101, "NULL"}, {4102, "NULL"}, {4101, "31"}}) {
            sql += "INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, "
                   "CODIGO_MATERIAL, VALOR_TOTAL) VALUES (" + std::to_string(id) + ", 2024, 20, '7001', 10);"
                   "INSERT INTO KORVA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, CODIGO_MATERIAL, "
                   "TIPO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, ANO_PROCESSO_COMPRA, NUMERO_PROCESSO_COMPRA) VALUES (" +
                   std::to_string(id + 10) + ", " + std::to_string(id) + ", '7001', 2, " + std::to_string(conta) +
                   ", " + objeto + ", 2024, 20);";
            ++id;
        }
        return sql;
    }
    // The stored distribution lines of the last invoice as "`Conta`:value",
    // in the order of `Ordem`.
    std::string LinhasDaUltimaNota(const std::string& Conta, const std::string& Ordem) {
        return Lista("SELECT " + Conta + " || ':' || VALOR L FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA "
                     "WHERE SEQUENCIAL_NOTA_ENTRADA = (SELECT MAX(SEQUENCIAL_NOTA_ENTRADA) FROM "
                     "KORVA_MAT.NOTA_ENTRADA) ORDER BY " + Ordem);
    }
    bool confirmada_ = true;
    // The column L of every row, joined by commas.
    std::string Lista(const std::string& sql) {
        db::TQuery q(nullptr);
        q.SetDatabaseName("Data_Base");
        q.SQL().Add(sql);
        q.Open();
        std::string r;
        for (; !q.Eof(); q.Next()) r += (r.empty() ? "" : ",") + q.FieldByName("L").AsString();
        return r;
    }
    // The links as "material=code:description:unit", in key order.
    std::string Links() {
        return Lista("SELECT CODIGO_MATERIAL || '=' || CODIGO_MATERIAL_FORNECEDOR || ':' || NVL(DESCRICAO, '-') || ':' || "
                     "NVL(CODIGO_UNIDADE_MEDIDA, '-') L FROM KORVA_MAT.MATERIAL_FORNECEDOR "
                     "ORDER BY SEQUENCIAL_MATERIAL_FORNECEDOR");
    }
};

// The supplier's codes linked to the own materials: the whole text
// compared, the digits stored, another link with those digits left alone,
// a code without digits skipped, a material without link given one.
TEST_F(Grava, SupplierCodesAreLinkedToTheOwnMaterials) {
    Pronta();
    tela->codFornec = 300;
    ASSERT_EQ(Links(), "7001=1001:-:-,7002=2002:-:-");
    struct Caso {
        const char* De;
        const char* Para;
        const char* Antes;  // an extra link of the supplier, seeded first
        const char* Links;
    } casos[] = {
        {"AB-123", "7002", "", "7001=1001:-:-,7002=123:-:-"},
        {"AB-123", "7002", "7002:123", "7001=1001:-:-,7002=2002:-:-,7002=123:-:-"},
        {"ABC", "7003", "", "7001=1001:-:-,7002=2002:-:-"},
        {"XY-55", "7003", "", "7001=1001:-:-,7002=2002:-:-,7003=55:PICANHA:KG"},
    };
    for (const Caso& c : casos) {
        erp.Script("DELETE FROM KORVA_MAT.MATERIAL_FORNECEDOR WHERE SEQUENCIAL_MATERIAL_FORNECEDOR > 2;"
                   "UPDATE KORVA_MAT.MATERIAL_FORNECEDOR SET CODIGO_MATERIAL_FORNECEDOR = '2002' "
                   "WHERE SEQUENCIAL_MATERIAL_FORNECEDOR = 2");
        if (*c.Antes)
            erp.Script(std::string("INSERT INTO KORVA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, "
                                   "CODIGO_FORNECEDOR, CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) VALUES (9, 300, '") +
                       std::string(c.Antes).substr(0, 4) + "', '" + std::string(c.Antes).substr(5) + "')");
        Material(c.Para, 0);  // the row is item 3's, still current
        Poe(3, "ProdutoDe", c.De);
        tela->RxMemoryData->SortOnFields("ProdutoPara", false);
        tela->GravaVinculosFornecedor();
        EXPECT_EQ(Links(), c.Links) << c.De << " " << c.Para << " " << c.Antes;
    }
}

// The units and the category's translations the next document maps by.
TEST_F(Grava, ConversionsAndTranslationsAreRemembered) {
    Pronta();
    erp.Script("UPDATE KORVA_MAT.CONVERSAO_UNIDADE SET UNIDADE_DEFAULT = 1 WHERE CODIGO_MATERIAL = '7001'");
    Poe(1, "FatorConversao", "3");
    Poe(2, "CfopPara", "2403");
    Poe(3, "CfopPara", "2102");
    Poe(3, "UnidadeMedida", "pc");
    Poe(3, "FatorConversao", "12");
    Poe(3, "IcmsPara", "090");
    tela->GravaMemoriaMapeamento();
    struct Caso {
        std::string Consulta, Valor;
    } casos[] = {
        // 7001's KG is its default unit; 7002 learns the item's unit in upper case.
        {"SELECT FATOR_CONVERSAO FROM KORVA_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = '7001'", "1"},
        {"SELECT FATOR_CONVERSAO || '/' || UNIDADE_DEFAULT FROM KORVA_MAT.CONVERSAO_UNIDADE "
         "WHERE CODIGO_MATERIAL = '7002' AND UNIDADE_MEDIDA_CONVERSAO = 'PC'", "12/0"},
        // The later item of one CFOP writes last; an existing row keeps no new key.
        {"SELECT CODIGO_NATUREZA_OPERACAO_PARA || '/' || NVL(TO_CHAR(ID_DEPARA_NATUREZA_OPERACAO), '-') FROM "
         "KORVA_MAT.DEPARA_NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO_DE = 6101", "2102/-"},
        {"SELECT CODIGO_NATUREZA_OPERACAO_PARA FROM KORVA_MAT.DEPARA_NATUREZA_OPERACAO "
         "WHERE CODIGO_NATUREZA_OPERACAO_DE = 6403", "2403"},
        // A new ICMS situation gets its row under the sequence.
        {"SELECT CODIGO_ST_PARA || '/' || ID_DEPARA_ST FROM KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA "
         "WHERE CODIGO_ST_DE = '020'", "090/1000"},
        // IPI: 53 as 053, the item without IPI as 049, the Para padded.
        {"SELECT CODIGO_SITUACAO_IPI_PARA FROM KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI "
         "WHERE CODIGO_SITUACAO_IPI_DE = '053'", "049"},
        {"SELECT CODIGO_SITUACAO_IPI_PARA || '/' || ID_DEPARA_ST_IPI FROM KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI "
         "WHERE CODIGO_SITUACAO_IPI_DE = '049'", "049/1000"},
        {"SELECT COUNT(*) FROM KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI_DE = '53'", "0"},
        {"SELECT CODIGO_ST_PIS_COFINS_PARA FROM KORVA_MAT.DEPARA_ST_PIS_COFINS WHERE CODIGO_ST_PIS_COFINS_DE = '99'",
         "50"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Valor(c.Consulta), c.Valor) << c.Consulta;
    // A flagged item and an empty PIS/COFINS code write no translation; an
    // IPI code the fiscal table lacks stops the posting before its row.
    const std::string antes = Valor("SELECT COUNT(*) FROM KORVA_MAT.DEPARA_ST_PIS_COFINS");
    Poe(3, "CofinsDe", "<null>");
    Poe(2, "AgruparMaterial", "True");
    Poe(2, "CfopDe", "5949");
    tela->GravaMemoriaMapeamento();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_MAT.DEPARA_ST_PIS_COFINS"), antes);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_MAT.DEPARA_NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO_DE = 5949"),
              "0");
    Poe(3, "IpiDe", "77");
    try {
        tela->GravaMemoriaMapeamento();
        ADD_FAILURE() << "an unknown IPI situation recorded";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), " - Operação não realizada! A situaçao tributária de IPI(077) nao esta cadastrada!");
    }
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI_DE = '077'"),
              "0");
    // A fiscal table holding the two-digit code knows the situation too.
    erp.Script("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, "
               "CODIGO_TIPO_TRIBUTACAO) VALUES ('77', 'OUTRAS', 'E', 2);");
    tela->GravaMemoriaMapeamento();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI_DE = '077'"),
              "1");
}

// "&Importar": the checks before the transaction stop with their message
// alone; a failure inside rolls everything back and comes back wrapped; a
// second press posts under a new number.
TEST_F(Grava, ImportarPostsInOneTransaction) {
    Pronta();
    // The workspace clears the flag before an import; this screen runs alone
    // here, after other postings of this program may have set it.
    U_Nota_Entrada_Flags::NotaImportadaXML = false;
    const double antes = erp.Scalar("SELECT KORVA_MAT.SQ_NOTA_ENTRADA.NEXTVAL FROM DUAL").AsFloat();
    // The button pressed: the boxes shown, then what it raised (the silent
    // stop shows nothing).
    auto importa = [&] {
        erp.Ui().ClearLog();
        std::vector<std::string> r;
        try {
            tela->B_Grava->Click();
        } catch (const rtl::EAbort&) {
        } catch (const rtl::Exception& e) {
            r = erp.Ui().Texts();
            r.push_back(e.Message());
            return r;
        }
        return erp.Ui().Texts();
    };
    const std::string sucesso = "Documento " + tela->NumeroNota + " - Dados Importados com sucesso.";
    // No entry date: its message, the focus on it, nothing written.
    tela->edt_Data->SetEditValue(rtl::Null);
    EXPECT_EQ(importa(), std::vector<std::string>{"Operação não realizada! Data Entrada deve ser informada"});
    tela->edt_Data->SetDate(rtl::StrToDate("20/05/2024"));
    // A Para field missing: the box, then the wrapped silent stop.
    Poe(3, "IcmsPara", "<null>");
    EXPECT_EQ(importa(), (std::vector<std::string>{"Existe campo Para do ICMS que deve ser informado.",
                                                   "Erro ao importar nota " + tela->NumeroNota +
                                                       " - Operation aborted"}));
    EXPECT_EQ(Notas(), "0");
    Poe(3, "IcmsPara", "000");
    // An IPI situation the fiscal table lacks fails after the header and the
    // links: all of it undone.
    Poe(3, "ProdutoDe", "AB-123");
    Poe(3, "IpiDe", "77");
    EXPECT_EQ(importa(), std::vector<std::string>{"Erro ao importar nota " + tela->NumeroNota +
                                                  " -  - Operação não realizada! A situaçao tributária de IPI(077) "
                                                  "nao esta cadastrada!"});
    EXPECT_EQ(Notas(), "0");
    EXPECT_EQ(Links(), "7001=1001:-:-,7002=2002:-:-");
    EXPECT_FALSE(U_Nota_Entrada_Flags::NotaImportadaXML);
    // Corrected, the second press posts.
    Poe(3, "IpiDe", "<null>");
    U_Nota_Entrada_Flags::ImportadoComInconsistencia = true;
    EXPECT_EQ(importa(), std::vector<std::string>{sucesso});
    EXPECT_TRUE(tela->Released());
    EXPECT_EQ(Notas(), "1");
    EXPECT_GT(erp.Scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA").AsFloat(), antes);
    EXPECT_EQ(Valor("SELECT NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA"), tela->NumeroNota);
    EXPECT_EQ(Links(), "7001=1001:-:-,7002=123:-:-");
    EXPECT_TRUE(U_Nota_Entrada_Flags::NotaImportadaXML);
    EXPECT_FALSE(U_Nota_Entrada_Flags::ImportadoComInconsistencia);
    db::TDatabase* base = db::TDatabase::Find("Data_Base");
    ASSERT_TRUE(base);
    EXPECT_FALSE(base->InTransaction());
    U_Nota_Entrada_Flags::NotaImportadaXML = false;
}

// A database error of the posting reaches the error dialog with the note it
// belongs to: a vehicle plate longer than the header's column is refused by
// the database, the clerk reads which note and which field, nothing is
// posted.
TEST_F(Grava, ADatabaseErrorOfThePostingNamesTheNoteOnTheErrorDialog) {
    Pronta(Troca(mapeamento_teste::NFe(), "<placa>ABC1D23</placa>", "<placa>ABC1D23 / XYZ9K87</placa>"));
    testsupport::ErroGlobal erro;
    erro.Instala(erp.Ui());
    rtl::TFinally remove([&] { erro.Remove(); });
    erp.Ui().Act([&] { tela->B_Grava->Click(); });
    EXPECT_EQ(erro.exibidos, std::vector<std::string>{"Erro ao importar nota " + tela->NumeroNota +
                                                      " - O valor informado excede o tamanho do campo "
                                                      "PLACA_VEICULO."});
    EXPECT_EQ(Notas(), "0");
    EXPECT_FALSE(db::TDatabase::Find("Data_Base")->InTransaction());
}

// The supplier's species of the last volume may run to 60 characters: the
// header keeps as many of them as its column holds, cut between characters,
// instead of the database refusing the whole posting; a wider column keeps
// it whole.
TEST_F(Grava, TheVolumesSpeciesIsKeptToItsColumn) {
    const std::string longa = "CAIXAS DE PAPELAO - CARNE BOVINA CONGELADA";
    const std::string acentuada = "CAIXAS DE PAPELÃO - CARNE BOVINA CONGELADA";
    struct Caso {
        std::string Especie, Largura, Gravada;
    } casos[] = {
        {longa, "", "CAIXAS DE PAPELAO - CARNE BOVI"},
        {acentuada, "", "CAIXAS DE PAPELÃO - CARNE BOVI"},
        {"CAIXA", "", "CAIXA"},
        {acentuada, "VARCHAR2(60)", acentuada},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Especie + " " + c.Largura);
        if (!c.Largura.empty())
            erp.Exec("ALTER TABLE KORVA_MAT.NOTA_ENTRADA MODIFY (ESPECIE_VOLUMES " + c.Largura + ")");
        if (tela) tela->Free();
        tela = nullptr;
        OutroDocumento();
        Pronta(Troca(mapeamento_teste::NFe(), "<qVol>40</qVol>\n          <esp>CAIXA</esp>",
                     "<qVol>40</qVol>\n          <esp>" + c.Especie + "</esp>"));
        const std::string antes = Notas();
        EXPECT_EQ(Importa(), "");
        EXPECT_EQ(rtl::StrToInt(Notas()), rtl::StrToInt(antes) + 1);
        EXPECT_EQ(Valor("SELECT ESPECIE_VOLUMES FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = "
                        "(SELECT MAX(SEQUENCIAL_NOTA_ENTRADA) FROM KORVA_MAT.NOTA_ENTRADA)"),
                  c.Gravada);
        // The screen still shows the supplier's text as sent.
        EXPECT_EQ(tela->EspVol, c.Especie);
    }
}

// One item record per group: a taxed situation keeps rate and base (an
// empty base takes value less discount plus expenses and freight), another
// zeroes them while VALOR_IPI keeps the document's IPI; values follow base
// × rate; a warehouse the material may not use stops the posting.
TEST_F(Grava, ItemRecordsTakeTheirTaxesBySituation) {
    erp.Script("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, "
               "CODIGO_TIPO_TRIBUTACAO) VALUES ('050', 'ENTRADA TRIBUTADA', 'E', 1);"
               "INSERT INTO KORVA_FIS.TIPO_CREDITO_CFOP (CODIGO_TIPO_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (3, 2102);"
               "INSERT INTO KORVA_FIS.TIPO_CREDITO_CFOP (CODIGO_TIPO_CREDITO, CODIGO_NATUREZA_OPERACAO) VALUES (1, 2102);"
               "UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SET INCIDE_CUSTO_MEDIO = 1 "
               "WHERE CODIGO_SITUACAO_PIS_COFINS = '50';"
               "UPDATE KORVA_MAT.MATERIAL SET DESTACA_IPI_BASE_CALCULO_ICMS = 1 WHERE CODIGO_MATERIAL = '7001'");
    db::TDataSet& d = Pronta();
    // The amounts as the test states them, without the field rules.
    tela->Confere = false;
    struct Item {
        int Id;
        const char* Material;
        double Valor, Desconto, Frete, IPI, Quantidade;
        const char *Cfop, *Icms, *Ipi, *Cofins;
    } itens[] = {{1, "7001", 100.004, 0.5, 2, 5, 10, "2102", "000", "50", "50"},
                 {2, "7002", 40, 0, 0, 2, 5, "2101", "040", "03", "70"},
                 {3, "7002", 60, 0, 0, 3, 5, "2101", "040", "03", "70"}};
    for (const Item& i : itens) {
        ASSERT_ITEM(d, i.Id);
        d.Edit();
        d.FieldByName("ProdutoPara").SetAsString(i.Material);
        // Some fields' rules post the row: it is put back in edit.
        auto edita = [&d] {
            if (d.State() == db::dsBrowse) d.Edit();
        };
        for (auto [c, v] : {std::pair{"ProdutoValor", i.Valor}, {"DescontoItem", i.Desconto}, {"ValorFrete", i.Frete},
                            {"DespesasAcessorias", 0.0}, {"ValorIPI", i.IPI}, {"AliquotaIPI", 10.0},
                            {"BaseCalculoIPI", 0.0}, {"AliquotaIcms", 12.0}, {"ValorIcms", 7.0}, {"BaseCalculoIcms", 0.0},
                            {"AliquotaPis", 1.65}, {"AliquotaCofins", 7.6}, {"BaseCalculoPIS", 0.0},
                            {"BaseCalculoCofins", 0.0}, {"ValorPIS", 0.0}, {"ValorCofins", 0.0},
                            {"QuantidadeConvertida", i.Quantidade}, {"ProdutoQtde", i.Quantidade}, {"AplicacaoDireta", 0.0},
                            {"CodigoAlmoxarifado", 801.0}}) {
            edita();
            d.FieldByName(c).SetAsFloat(v);
        }
        for (auto [c, v] : {std::pair{"CfopPara", i.Cfop}, {"IcmsPara", i.Icms}, {"IpiPara", i.Ipi},
                            {"CofinsPara", i.Cofins}, {"UnidadeMaterial", "KG"}, {"UnidadeEstoque", "KG"}}) {
            edita();
            d.FieldByName(c).SetAsString(v);
        }
        if (d.State() != db::dsBrowse) d.Post();
    }
    tela->ValorTotal = "58124.65";
    // 7002 may not go to warehouse 801: the box, then the wrapped stop.
    erp.Script("DELETE FROM KORVA_MAT.ESTOQUE WHERE CODIGO_MATERIAL = 7002");
    const std::string erro = Importa();
    EXPECT_EQ(erro, "Erro ao importar nota " + tela->NumeroNota + " - Operation aborted");
    ASSERT_NE(erp.Ui().Last(), nullptr);
    EXPECT_EQ(erp.Ui().Last()->text, "ATENÇÃO: O almoxarifado 801 não está permitido para o material/produto 7002!\r\n"
                                     "Verifique no Cadastro de Materiais, aba Estoque, os almoxarifados permitidos.");
    EXPECT_EQ(Notas(), "0");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA"), "0");
    erp.Script("INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (801, 7002)");
    tela->B_Grava->Click();
    ASSERT_EQ(Notas(), "1");
    EXPECT_TRUE(tela->geraCustoMedio);
    auto coluna = [&](const char* material, const char* c) {
        return Valor("SELECT NVL(TO_CHAR(" + std::string(c) + "), '<null>') FROM KORVA_MAT.ITEM_ENTRADA "
                     "WHERE CODIGO_MATERIAL = '" + material + "'");
    };
    // 100.00 - 0.50 + 2.00: the standard base of 7001 (100.004 rounded
    // first); the total keeps the document's digits plus its IPI.
    struct Caso {
        const char *Material, *Coluna, *Valor;
    } casos[] = {
        {"7001", "VALOR_MERCADORIA", "99.5"},       {"7001", "VALOR_TOTAL", "104.504"},
        {"7001", "BASE_CALCULO_IPI", "101.5"},      {"7001", "ALIQUOTA_IPI_NFE", "10"},
        {"7001", "VALOR_IPI", "5"},                 {"7001", "VALOR_IPI_NFE", "10.15"},
        {"7001", "BASE_CALCULO_ICMS", "101.5"},     {"7001", "VALOR_ICMS_NFE", "7"},
        {"7001", "ICMS", "12"},                     {"7001", "VALOR_PIS_NFE", "1.67"},
        {"7001", "CREDITA_PIS", "1"},               {"7001", "CODIGO_TIPO_CREDITO", "1"},
        {"7001", "DESTACA_IPI_BASE_CALCULO_ICMS", "1"}, {"7001", "QUANTIDADE", "10"},
        {"7001", "IMPOSTO_AUTOMATICO", "1"},        {"7001", "SEQUENCIAL_NOTA_SAIDA", "<null>"},
        {"7001", "SITUACAO_TRIBUTARIA_ICMS", "<null>"}, {"7001", "SITUACAO_TRIBUTARIA_IPI", "50"},
        {"7002", "VALOR_MERCADORIA", "100"},        {"7002", "VALOR_TOTAL", "105"},
        {"7002", "ALIQUOTA_IPI_NFE", "0"},          {"7002", "BASE_CALCULO_IPI", "0"},
        {"7002", "VALOR_IPI", "5"},                 {"7002", "VALOR_IPI_NFE", "5"},
        {"7002", "IPI", "10"},                      {"7002", "ICMS", "0"},
        {"7002", "VALOR_ICMS_NFE", "0"},            {"7002", "ALIQUOTA_PIS", "0"},
        {"7002", "VALOR_COFINS_NFE", "0"},          {"7002", "CREDITA_COFINS", "0"},
        {"7002", "BASE_CALCULO_PIS", "100"},        {"7002", "QUANTIDADE", "10"},
        {"7002", "VALOR_UNITARIO", "10"},           {"7002", "CODIGO_TIPO_CREDITO", "<null>"},
    };
    for (const Caso& c : casos) EXPECT_EQ(coluna(c.Material, c.Coluna), c.Valor) << c.Material << " " << c.Coluna;
}

// Two items of one material posted as one item record: the freight of
// both unflagged items (10.00 + 20.00) kept, so the standard IPI base is
// 330.00 and the items' freight adds up to the header's; the retained-ST
// and FCP rates taken from one item like the ICMS-ST rate, not added.
// Flagged, an item gives its quantity but no freight.
TEST_F(Grava, AGroupKeepsItsItemsFreightAndOneItemsRates) {
    erp.Script("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, "
               "CODIGO_TIPO_TRIBUTACAO) VALUES ('050', 'ENTRADA TRIBUTADA', 'E', 1)");
    // Items 2 and 3 (both 7002 once mapped): values 100.00 and 200.00,
    // freight 10.00 and 20.00, IPI at 10 % without base, ICMS ST with FCP.
    auto st = [](const char* reducao, const char* aliquota, const char* valor, const char* fcp) {
        return std::string("<modBCST>4</modBCST><pRedBCST>") + reducao + "</pRedBCST><vBCST>100.00</vBCST><pICMSST>" +
               aliquota + "</pICMSST><vICMSST>" + valor + "</vICMSST><vBCFCPST>100.00</vBCFCPST><pFCPST>" + fcp +
               "</pFCPST><vFCPST>1.00</vFCPST>";
    };
    const std::string ipi = "<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>0.00</vBC><pIPI>10.00</pIPI>"
                            "<vIPI>0.00</vIPI></IPITrib></IPI>";
    std::string xml = Troca(mapeamento_teste::NFe(), "<vProd>8400.00</vProd>", "<vProd>100.00</vProd>");
    xml = Troca(xml, "<vUnTrib>21.0000000000</vUnTrib>", "<vUnTrib>21.0000000000</vUnTrib><vFrete>10.00</vFrete>");
    xml = Troca(xml,
                "<modBCST>4</modBCST>\n              <pMVAST>35.00</pMVAST>\n              <vBCST>11340.00</vBCST>\n"
                "              <pICMSST>18.00</pICMSST>\n              <vICMSST>1033.20</vICMSST>",
                st("10.00", "18.00", "5.00", "2.00"));
    xml = Troca(xml, "<IPINT>\n              <CST>53</CST>\n            </IPINT>",
                "<IPITrib><CST>50</CST><vBC>0.00</vBC><pIPI>10.00</pIPI><vIPI>0.00</vIPI></IPITrib>");
    xml = Troca(xml, "<vProd>7500.00</vProd>", "<vProd>200.00</vProd>");
    xml = Troca(xml, "<vUnTrib>2.5000000000</vUnTrib>\n          <vDesc>100.00</vDesc>",
                "<vUnTrib>2.5000000000</vUnTrib><vFrete>20.00</vFrete>");
    const size_t icms20 = xml.find("<ICMS20>"), fim20 = xml.find("</ICMS20>");
    ASSERT_NE(fim20, std::string::npos);
    xml.replace(icms20, fim20 + 9 - icms20,
                "<ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>200.00</vBC><pICMS>12.00</pICMS>"
                "<vICMS>24.00</vICMS>" + st("20.00", "12.00", "3.00", "1.00") + "</ICMS10>");
    xml = Troca(xml, "</ICMS>\n          <PIS>\n            <PISOutr>", "</ICMS>" + ipi + "<PIS><PISOutr>");
    xml = Troca(xml, "<vProd>57041.45</vProd>\n          <vFrete>150.00</vFrete>",
                "<vProd>41441.45</vProd><vFrete>180.00</vFrete>");
    struct Caso {
        bool Item2Agrupado;
        const char *Frete, *BaseIPI, *IPI, *AliquotaST, *ReducaoST, *FCP, *ValorST;
        const char* SomaFretes;  // of all item records, when they must add up to the header's
    } casos[] = {
        // Both count: both freights; the rates of the last item (item 3).
        {false, "30", "330", "33", "12", "20", "1", "8", "180"},
        // Item 2 flagged, after item 3: item 3's freight, item 2's rates.
        {true, "20", "320", "32", "18", "10", "2", "8", nullptr},
    };
    for (const Caso& c : casos) {
        erp.Script("DELETE FROM KORVA_FIN.TITULO_PAGAR; DELETE FROM KORVA_MAT.ITEM_ENTRADA;"
                   "DELETE FROM KORVA_MAT.NOTA_ENTRADA");
        if (tela) tela->Free();
        tela = nullptr;
        Pronta(xml);
        for (int id : {2, 3}) Poe(id, "IpiPara", "050");
        if (c.Item2Agrupado) Poe(2, "AgruparMaterial", "True");
        try { tela->B_Grava->Click(); } catch (...) { for (auto& l : erp.Ui().Log()) std::cerr << "DBG " << l.text << "\n"; throw; }
        ASSERT_EQ(Notas(), "1") << c.Item2Agrupado;
        auto coluna = [&](const char* col) {
            return Valor("SELECT NVL(TO_CHAR(" + std::string(col) +
                         "), '<null>') FROM KORVA_MAT.ITEM_ENTRADA WHERE CODIGO_MATERIAL = '7002'");
        };
        struct Coluna {
            const char *Nome, *Valor;
        } colunas[] = {{"VALOR_FRETE", c.Frete},
                       {"BASE_CALCULO_IPI", c.BaseIPI},
                       {"VALOR_IPI_NFE", c.IPI},
                       {"ALIQUOTA_ICMS_ST", c.AliquotaST},
                       {"ALIQUOTA_ICMS_ST_RETIDO", c.AliquotaST},
                       {"ALIQUOTA_RED_ICMS_ST_RETIDO", c.ReducaoST},
                       {"ALIQUOTA_CALCULO_FCP_ST", c.FCP},
                       {"ALIQUOTA_CALCULO_FCP_ST_RET", "0"},
                       {"VALOR_ICMS_ST_RETIDO", c.ValorST},
                       {"BASE_CALCULO_FCP_ST", "200"}};
        for (const Coluna& col : colunas) EXPECT_EQ(coluna(col.Nome), col.Valor) << c.Item2Agrupado << " " << col.Nome;
        EXPECT_EQ(Valor("SELECT FRETE FROM KORVA_MAT.NOTA_ENTRADA"), "180");
        if (c.SomaFretes) {
            EXPECT_EQ(Valor("SELECT SUM(VALOR_FRETE) FROM KORVA_MAT.ITEM_ENTRADA"), c.SomaFretes);
        }
    }
}

// The boxes typed per line ("Qtde Cx/Pç") of one material add up as its
// quantities do: items 2 and 3, both 7002, of 2 and 3 boxes are one item of
// 5 boxes; a line marked "Agrupar Qtde" gives the group its own quantity and
// its own boxes.
TEST_F(Grava, AGroupsBoxesAddUpAsItsQuantities) {
    struct Caso {
        bool Item2Agrupado;
        const char* Caixas;
    } casos[] = {{false, "5"}, {true, "2"}};
    for (const Caso& c : casos) {
        erp.Script("DELETE FROM KORVA_FIN.TITULO_PAGAR; DELETE FROM KORVA_MAT.ITEM_ENTRADA;"
                   "DELETE FROM KORVA_MAT.NOTA_ENTRADA");
        if (tela) tela->Free();
        tela = nullptr;
        db::TDataSet& d = Pronta();
        Poe(2, "QtdeCxPc", "2");
        Poe(3, "QtdeCxPc", "3");
        if (c.Item2Agrupado) Poe(2, "AgruparMaterial", "True");
        std::map<int, double> convertida;
        for (int id : {2, 3}) {
            ASSERT_ITEM(d, id);
            convertida[id] = d.FieldByName("QuantidadeConvertida").AsFloat();
        }
        ASSERT_EQ(Importa(), "") << c.Item2Agrupado;
        ASSERT_EQ(Notas(), "1") << c.Item2Agrupado;
        EXPECT_EQ(Valor("SELECT QUANTIDADE_CAIXA FROM KORVA_MAT.ITEM_ENTRADA WHERE CODIGO_MATERIAL = '7002'"),
                  c.Caixas)
            << c.Item2Agrupado;
        EXPECT_DOUBLE_EQ(erp.Scalar("SELECT QUANTIDADE FROM KORVA_MAT.ITEM_ENTRADA WHERE CODIGO_MATERIAL = '7002'").AsFloat(),
                  c.Item2Agrupado ? convertida[2] : convertida[2] + convertida[3])
            << c.Item2Agrupado;
    }
}

// Under the automatic rules (IPI "50" at 10 %, credited by the category)
// the document's IPI of the first item, 4.114,15, stays its VALOR_IPI and
// its total, as in manual mode, instead of a credit taken on an IPI the
// item no longer carries; VALOR_IPI_NFE is the rule's rate on the base.
TEST_F(Grava, AutomaticRulesKeepTheDocumentsIPIOnTheItem) {
    ProntaAutomatica();
    ASSERT_EQ(Importa(), "");
    ASSERT_EQ(Notas(), "1");
    EXPECT_EQ(Lista("SELECT CREDITA_IPI || '|' || IPI || '|' || VALOR_IPI || '|' || BASE_CALCULO_IPI || '|' || "
                    "VALOR_IPI_NFE || '|' || VALOR_TOTAL L FROM KORVA_MAT.ITEM_ENTRADA WHERE CODIGO_MATERIAL = '7001'"),
              "1|10|4114.15|41291.45|4129.145|45255.6");
}

// Under the automatic rules the first item's ICMS base, 41.141,45 of goods
// and 150,00 of freight, takes its IPI of 4.114,15 only when its material
// says so (DESTACA_IPI_BASE_CALCULO_ICMS), as the item screen computes it.
TEST_F(Grava, AutomaticRulesPutTheIPIInTheICMSBaseOnlyWhenTheMaterialSaysSo) {
    RegrasAutomaticas();
    struct Caso {
        const char* Destaca;
        const char* Icms;  // BASE_CALCULO_ICMS|VALOR_ICMS_NFE
    } casos[] = {{"NULL", "41291.45|4954.97"}, {"0", "41291.45|4954.97"}, {"1", "45405.6|5448.67"}};
    for (const Caso& c : casos) {
        erp.Script("DELETE FROM KORVA_FIN.TITULO_PAGAR; DELETE FROM KORVA_MAT.ITEM_ENTRADA;"
                   "DELETE FROM KORVA_MAT.NOTA_ENTRADA; DELETE FROM KORVA_NFE.HISTORICO_MANIFESTO;"
                   "UPDATE KORVA_MAT.MATERIAL SET DESTACA_IPI_BASE_CALCULO_ICMS = " + std::string(c.Destaca) +
                   " WHERE CODIGO_MATERIAL = '7001'");
        MapeiaAutomatica();
        ASSERT_EQ(Importa(), "") << c.Destaca;
        EXPECT_EQ(Lista("SELECT BASE_CALCULO_ICMS || '|' || VALOR_ICMS_NFE L FROM KORVA_MAT.ITEM_ENTRADA "
                        "WHERE CODIGO_MATERIAL = '7001'"),
                  c.Icms)
            << c.Destaca;
    }
}

// A direct-application item shared by the order's three requests in equal
// parts: 100.00 of goods plus 10.00 of freight and the ICMS ST, in three
// lines that add up to the item to the cent, which the posting accepts.
TEST_F(Grava, ThePurchaseOrdersDistributionAddsUpToTheItem) {
    std::string sql;
    for (auto [id, conta, objeto] : {std::tuple{11, 4101, "NULL"}, {12, 4102, "NULL"}, {13, 4101, "31"}})
        sql += "INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, "
               "CODIGO_MATERIAL, VALOR_TOTAL) VALUES (" + std::to_string(id) + ", 2024, 20, '7001', 10);"
               "INSERT INTO KORVA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, CODIGO_MATERIAL, "
               "TIPO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO) VALUES (" + std::to_string(id + 10) + ", " +
               std::to_string(id) + ", '7001', 2, " + std::to_string(conta) + ", " + objeto + ");";
    erp.Script(sql);
    std::string xml = Troca(mapeamento_teste::NFe(), "<vProd>8400.00</vProd>", "<vProd>100.00</vProd>");
    xml = Troca(xml, "<vUnTrib>21.0000000000</vUnTrib>", "<vUnTrib>21.0000000000</vUnTrib><vFrete>10.00</vFrete>");
    Pronta(xml);
    // Item 2 alone of its material, of direct application.
    Poe(1, "ProdutoPara", "7002");
    ASSERT_ITEM(*tela->RxMemoryData, 2);
    Material("7001", 1);
    tela->Memo_OrdemCompra->Lines.Clear();
    tela->Memo_OrdemCompra->Lines.Add("2024/20");
    tela->B_Grava->Click();
    ASSERT_EQ(Notas(), "1");
    EXPECT_EQ(Valor("SELECT COUNT(*) || '/' || SUM(VALOR) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA "
                    "WHERE CODIGO_MATERIAL = 7001"),
              "3/1143.2");
}

// An item's freight is distributed with it: 100.00 of goods and 10.00 of
// freight make 110.00, whether the lines are the purchase orders' shares
// (70/30) or a line entered in the trip dialog at what it shows still to
// distribute; a line typed at the net value alone is refused, the message
// giving the item's amount.
TEST_F(Grava, AnItemsFreightIsDistributedWithIt) {
    PedidosSetentaTrinta();
    erp.Script(
        // The accounts the trip dialog offers.
        "UPDATE KORVA_GER.EMPENHO SET TIPO_EMPENHO_FINANCEIRO = '1';"
        "UPDATE KORVA_FIS.CONTA_CONTABIL SET CUSTO_FROTA = 1;");
    using Dialogo = TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3;
    enum Como { Ordens, Viagem, Digitada };
    struct Caso {
        Como Linha;
        const char* Gravadas;  // the stored lines; nullptr when refused
    } casos[] = {
        {Ordens, "4101:77,4102:33"},
        {Viagem, "4101:110"},
        {Digitada, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Linha);
        if (tela) tela->Free();
        tela = nullptr;
        OutroDocumento();
        erp.Script(std::string("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_DESPESA_VIAGEM = ") +
                   (c.Linha == Viagem ? "1" : "0"));
        // The second item at 100.00 with 10.00 of freight, no ICMS ST and no
        // IPI, alone of its material and of direct application.
        std::string xml = Troca(mapeamento_teste::NFe(), "<vProd>8400.00</vProd>", "<vProd>100.00</vProd>");
        xml = Troca(xml, "<vUnTrib>21.0000000000</vUnTrib>", "<vUnTrib>21.0000000000</vUnTrib><vFrete>10.00</vFrete>");
        xml = Troca(xml, "<vICMSST>1033.20</vICMSST>", "<vICMSST>0.00</vICMSST>");
        Pronta(xml);
        // The category as its exit reads it.
        tela->q_CategoriaEntrada->Close();
        tela->q_CategoriaEntrada->SQL().Clear();
        tela->q_CategoriaEntrada->SQL().Add(
            "SELECT C.*, NVL(DEVOLUCAO, 0) DEVOLUCAO FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA C "
            "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 70");
        tela->q_CategoriaEntrada->Open();
        Poe(1, "ProdutoPara", "7002");
        db::TDataSet& d = *tela->RxMemoryData;
        ASSERT_ITEM(d, 2);
        Material("7001", 1);
        ASSERT_EQ(d.FieldByName("ProdutoValorLiquido").AsFloat(), 100);
        ASSERT_EQ(d.FieldByName("ValorFrete").AsFloat(), 10);
        db::TDataSet& l = *tela->RxMDistribuicaoCusto;
        if (c.Linha == Ordens) {
            tela->Memo_OrdemCompra->Lines.Clear();
            tela->Memo_OrdemCompra->Lines.Add("2024/20");
        } else if (c.Linha == Viagem) {
            bool abriu = false;
            erp.Ui().OnModal<Dialogo>("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_V3", [&](Dialogo& f) {
                abriu = true;
                EXPECT_EQ(l.FieldByName("A_DISTRIBUIR").AsFloat(), 110);
                // The clerk types what the dialog shows still to distribute.
                f.DBEdit3->SetText(l.FieldByName("A_DISTRIBUIR").AsString());
                l.FieldByName("CODIGO_EMPENHO").SetAsInteger(4101);
                f.DBEdit2->SetText("4101");
                f.DBEdit2Exit(f.DBEdit2);
                f.B_GravaClick(f.B_Grava);
            });
            tela->BIncluirDistribuicaoClick(tela->BIncluirDistribuicao);
            ASSERT_TRUE(abriu);
        } else {
            tela->BIncluirDistribuicaoClick(tela->BIncluirDistribuicao);
            l.Edit();
            l.FieldByName("CodigoContaContabil").SetAsInteger(4101);
            l.FieldByName("Valor").SetAsFloat(100);
            l.Post();
        }
        const std::string antes = Notas();
        if (!c.Gravadas) {
            EXPECT_EQ(Importa(), "Erro ao importar nota " + tela->NumeroNota +
                                     " -  - Valor da Distribuição Financeira 100 não confere com os itens da nota. "
                                     "Item: 7001 = 110");
            EXPECT_EQ(Notas(), antes);
            continue;
        }
        ASSERT_EQ(Importa(), "");
        EXPECT_EQ(Lista("SELECT CODIGO_EMPENHO || ':' || VALOR L FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE "
                        "SEQUENCIAL_NOTA_ENTRADA = (SELECT MAX(SEQUENCIAL_NOTA_ENTRADA) FROM KORVA_MAT.NOTA_ENTRADA) "
                        "ORDER BY CODIGO_EMPENHO"),
                  c.Gravadas);
    }
}

// The own-material button shares the item by the groups of its orders: an
// order item of two requests gives each request half, and a
// direct-application order item without cost lines adds its part without
// account; the posting writes lines that add up to the item (8400.00 of
// goods and 1033.20 of ICMS ST).
TEST_F(Grava, TheOrdersSharesOfTheOwnMaterialButtonAddUpToTheItem) {
    erp.Script(
        "INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
        "VALOR_TOTAL) VALUES (11, 2024, 20, '7001', 1000);"
        "INSERT INTO KORVA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, CODIGO_MATERIAL, TIPO, "
        "CODIGO_EMPENHO, ANO_PROCESSO_COMPRA, NUMERO_PROCESSO_COMPRA) VALUES (21, 11, '7001', 2, 4101, 2024, 20);"
        "INSERT INTO KORVA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, CODIGO_MATERIAL, TIPO, "
        "CODIGO_EMPENHO, ANO_PROCESSO_COMPRA, NUMERO_PROCESSO_COMPRA) VALUES (22, 11, '7001', 2, 4102, 2024, 20);");
    struct Caso {
        const char* Sql;  // run before the case
        const char* Linhas;
    } casos[] = {
        {"", "4101:4716.6,4102:4716.6"},
        {"INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
         "TIPO_APLICACAO, VALOR_TOTAL) VALUES (12, 2024, 20, '7001', 'A', 1000)",
         "-:3144.4,4101:3144.4,4102:3144.4"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Linhas);
        if (*c.Sql) erp.Script(c.Sql);
        ASSERT_EQ(ImportaPeloBotao(), "");
        EXPECT_EQ(LinhasDaUltimaNota("NVL(TO_CHAR(CODIGO_EMPENHO), '-')", "CODIGO_EMPENHO NULLS FIRST"), c.Linhas);
    }
}

// The own-material button shares a direct-application item by the orders
// of the document, in lines that add up to what the posting compares them
// with and that it stores: 100.00 of goods over three requests of equal
// value in 33.33, 33.33 and 33.34; without requests of the order's process
// by the order item's cost lines of 60.00 and 40.00, the item's 10.00 of
// freight shared between them as its goods are (66.00 and 44.00), not
// added to each.
TEST_F(Grava, TheOwnMaterialButtonsLinesAddUpToTheItem) {
    struct Caso {
        const char* Nome;
        std::string Sql;      // the orders
        const char* Item;     // item 2's XML after its vUnTrib: freight and the like
        const char* Linhas;   // the stored lines, account:value
    } casos[] = {
        {"three equal requests", PedidosDoProcesso(), "",
         "4101:33.33,4101:33.33,4102:33.34"},
        {"cost lines with the freight",
         // a material of direct application: no request makes it one
         "UPDATE KORVA_MAT.MATERIAL SET APLICACAO_DIRETA = 1 WHERE CODIGO_MATERIAL = '7001';"
         "INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
         "TIPO_APLICACAO, VALOR_TOTAL) VALUES (11, 2024, 20, '7001', 'A', 100);"
         "INSERT INTO KORVA_MAT.ITEM_COMPRA_CUSTO (ID_ITEM_COMPRA_CUSTO, ID_ITEM_COMPRA, CODIGO_EMPENHO, VALOR) "
         "VALUES (1, 11, 4101, 60);"
         "INSERT INTO KORVA_MAT.ITEM_COMPRA_CUSTO (ID_ITEM_COMPRA_CUSTO, ID_ITEM_COMPRA, CODIGO_EMPENHO, VALOR) "
         "VALUES (2, 11, 4102, 40);",
         "<vFrete>10.00</vFrete>", "4101:66,4102:44"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Nome);
        erp.Script("DELETE FROM KORVA_MAT.ITEM_COMPRA_CUSTO; DELETE FROM KORVA_MAT.SOLICITACAO_COMPRA;"
                   "DELETE FROM KORVA_MAT.ITEM_COMPRA;"
                   "UPDATE KORVA_MAT.MATERIAL SET APLICACAO_DIRETA = 0 WHERE CODIGO_MATERIAL = '7001';" + c.Sql);
        // Item 2 at 100.00 without ICMS ST.
        std::string xml = Troca(mapeamento_teste::NFe(), "<vProd>8400.00</vProd>", "<vProd>100.00</vProd>");
        xml = Troca(xml, "<vICMSST>1033.20</vICMSST>", "<vICMSST>0.00</vICMSST>");
        xml = Troca(xml, "<vUnTrib>21.0000000000</vUnTrib>", std::string("<vUnTrib>21.0000000000</vUnTrib>") + c.Item);
        ASSERT_EQ(ImportaPeloBotao(xml), "");
        EXPECT_EQ(LinhasDaUltimaNota("CODIGO_EMPENHO", "ID_OBJETO_CUSTO_ITEM_ENTRADA"), c.Linhas);
    }
}

// Under the automatic tax rules an item's net value holds no IPI and its
// ICMS ST stands only in the retained-ST amount the grid shows: the lines
// the own-material button shares, 100.00 of goods, 5.00 of IPI and 12.34 of
// ST over three requests of equal value, are what the posting compares
// them with, and the invoice is posted with them.
TEST_F(Grava, UnderTheAutomaticRulesAnItemsIPIAndSTAreDistributedWithIt) {
    erp.Script(PedidosDoProcesso());
    RegrasAutomaticas();
    std::string xml = Troca(mapeamento_teste::NFe(), "<vProd>8400.00</vProd>", "<vProd>100.00</vProd>");
    xml = Troca(xml, "<vICMSST>1033.20</vICMSST>", "<vICMSST>12.34</vICMSST>");
    xml = Troca(xml, "<IPINT>\n              <CST>53</CST>\n            </IPINT>",
                "<IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>5.00</pIPI><vIPI>5.00</vIPI></IPITrib>");
    ASSERT_EQ(ImportaPeloBotao(xml, true), "");
    EXPECT_EQ(LinhasDaUltimaNota("CODIGO_EMPENHO", "ID_OBJETO_CUSTO_ITEM_ENTRADA"), "4101:39.11,4101:39.11,4102:39.12");
}

// With the workspace and its detail: the list reopened on the new invoice,
// the whole XML kept with it, the invoice closed by the detail as an
// imported one, the detail opened on it and the screen closed; a refused
// close turns the success into the warning (the invoice committed, the
// detail still opened); without a user the refusal raises for the caller.
TEST_F(Grava, AfterTheCommitTheWorkspaceShowsTheNewInvoice) {
    inbound_test::DetalheFalso* detalhe = nullptr;
    auto* area = inbound_test::AreaComDetalheFalso(detalhe);
    ASSERT_NE(detalhe, nullptr);
    Pronta();
    const std::string xml = tela->XMLDocument1->XML.Text();
    ASSERT_GT(xml.size(), 5000u);
    tela->B_Grava->Click();
    EXPECT_EQ(erp.Ui().Texts().back(), "Documento " + tela->NumeroNota + " - Dados Importados com sucesso.");
    const std::string nota = Valor("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA");
    EXPECT_EQ(area->Q_Nota_Entrada->RecordCount(), 1);
    EXPECT_EQ(area->Q_Nota_Entrada->FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsString(), nota);
    EXPECT_EQ(Valor("SELECT LENGTH(ARQUIVO_XML) FROM KORVA_MAT.NOTA_ENTRADA"), std::to_string(rtl::Length(xml)));
    ASSERT_GE(detalhe->chamadas.size(), 2u);
    EXPECT_EQ(detalhe->chamadas[detalhe->chamadas.size() - 2], "fecha " + nota + " importada");
    EXPECT_EQ(detalhe->chamadas.back(), "altera " + nota);
    EXPECT_FALSE(tela->pnlGerandoNota->Visible());
    EXPECT_TRUE(tela->Released());
    vcl::Application->ProcessMessages();
    tela = nullptr;
    // The close refused.
    detalhe->recusaFechamento = "Data de Emissão deve ser preenchida! ";
    OutroDocumento();
    Pronta();
    tela->B_Grava->Click();
    EXPECT_EQ(erp.Ui().Texts().back(), "Documento " + tela->NumeroNota + " - Importado com inconsistências!");
    EXPECT_EQ(Notas(), "2");
    EXPECT_EQ(detalhe->chamadas.back().rfind("altera ", 0), 0u);
    EXPECT_TRUE(tela->Released());
    vcl::Application->ProcessMessages();
    tela = nullptr;
    // Not confirmed yet: the posting sends the confirmation, which fails
    // here at the company's NF-e component (no certificate), so the posting
    // ends with the component's error, the invoice posted and nothing recorded.
    U_Nota_Entrada_Flags::ImportadoComInconsistencia = false;
    detalhe->recusaFechamento.clear();
    erp.Script("DELETE FROM KORVA_NFE.HISTORICO_MANIFESTO");
    confirmada_ = false;
    OutroDocumento();
    Pronta();
    ASSERT_EQ(tela->nEspecie, "NFE");
    const std::string semConfirmacao = Importa();
    EXPECT_EQ(semConfirmacao.rfind("Erro ao importar nota " + tela->NumeroNota + " - ", 0), 0u) << semConfirmacao;
    EXPECT_EQ(Notas(), "3");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_NFE.HISTORICO_MANIFESTO"), "0");
    EXPECT_FALSE(tela->Released());
    EXPECT_NE(erp.Ui().Texts().back(), "Documento " + tela->NumeroNota + " - Dados Importados com sucesso.");
    tela->Free();
    tela = nullptr;
    confirmada_ = true;
    // The automatic call of a refused close.
    OutroDocumento();
    detalhe->recusaFechamento = "Data de Emissão deve ser preenchida! ";
    Pronta();
    U_Nota_Entrada_Flags::ImportacaoMultiCTe = true;
    const std::string erro = Importa();
    U_Nota_Entrada_Flags::ImportacaoMultiCTe = false;
    EXPECT_EQ(erro, "Erro ao importar nota " + tela->NumeroNota + " - Multi CTe importado com inconsistências");
    EXPECT_EQ(Notas(), "4");
    EXPECT_FALSE(tela->Released());
    tela->Free();
    tela = nullptr;
    // The same document posted again without a user is refused before its
    // header: the key already has its note.
    Pronta();
    U_Nota_Entrada_Flags::ImportacaoMultiCTe = true;
    const std::string repetida = Importa();
    U_Nota_Entrada_Flags::ImportacaoMultiCTe = false;
    EXPECT_NE(repetida.find("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema"),
              std::string::npos) << repetida;
    EXPECT_EQ(Notas(), "4");
    U_Nota_Entrada_Flags::NotaImportadaXML = false;
    U_Nota_Entrada_Flags::ImportadoComInconsistencia = false;
    area->Free();
    inbound_test::RegistraDetalhe();
}

// The titles by due date, numbered after the document; a shown value with
// thousands separators stored as the amount; a species the user may not use
// stops the posting. The distribution lines with the last grouped item's
// warehouse when they have none and their account, a trip's expense only for
// the line with a trip.
TEST_F(Grava, TitlesAndDistributionOfTheInvoice) {
    Pronta();
    tela->q_CategoriaEntrada->Close();
    tela->q_CategoriaEntrada->SQL().Clear();
    tela->q_CategoriaEntrada->SQL().Add(
        "SELECT C.*, NVL(DEVOLUCAO, 0) DEVOLUCAO FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA C WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 70");
    erp.Script("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_DESPESA_VIAGEM = 1");
    tela->q_CategoriaEntrada->Open();
    // Due in 30, 10 and 20 days.
    db::TDataSet& t = *tela->RxMTitulos;
    const rtl::TDateTime entrada = tela->edt_Data->Date();
    const double valores[] = {19374.89, 1234.56, 58124.65 - 19374.89 - 1234.56};
    const int dias[] = {30, 10, 20};
    ASSERT_EQ(t.RecordCount(), 3);
    int i = 0;
    for (t.First(); !t.Eof(); t.Next(), ++i) {
        t.Edit();
        t.FieldByName("DataVencimento").SetAsDateTime(entrada + dias[i]);
        t.FieldByName("Valor").SetAsFloat(valores[i]);
        t.Post();
    }
    db::TDataSet& l = *tela->RxMDistribuicaoCusto;
    l.SetFiltered(false);
    for (int viagem : {77, 0}) {
        l.Append();
        l.FieldByName("ProdutoPara").SetAsString("7001");
        l.FieldByName("Valor").SetAsFloat(viagem ? 60 : 40);
        l.FieldByName("CodigoAlmoxarifado").SetAsFloat(0);
        if (viagem)
            l.FieldByName("ID_VIAGEM").SetAsFloat(viagem);
        else
            l.FieldByName("CodigoContaContabil").SetAsString("4101");
        l.Post();
    }
    // Without the species for the user: the box and the stop.
    erp.Script("DELETE FROM KORVA_FIN.ESPECIE_TITULO_USUARIO");
    const std::string erro = Importa();
    EXPECT_EQ(erro, "Erro ao importar nota " + tela->NumeroNota + " - Operation aborted");
    EXPECT_TRUE(erp.Ui().Shown("Espécie de Título não permitida para o usuário! Verifique!"));
    EXPECT_EQ(Notas(), "0");
    erp.Script("INSERT INTO KORVA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) SELECT 4, USER FROM DUAL");
    tela->B_Grava->Click();
    ASSERT_EQ(Notas(), "1");
    const std::string nota = Valor("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA");
    auto titulo = [&](int n) {
        return Valor("SELECT TO_CHAR(VALOR) || '|' || TO_CHAR(DATA_VENCIMENTO - DATA_EMISSAO) || '|' || "
                     "SEQUENCIAL_ESPECIE_TITULO || '|' || CODIGO_EMPRESA_LOCAL || '|' || ORIGEM FROM "
                     "KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = " + nota + " AND NUMERO_TITULO = '" +
                     tela->NumeroNota + "-" + std::to_string(n) + "'");
    };
    EXPECT_EQ(titulo(1), "1234.56|10|4|1|M");
    EXPECT_EQ(titulo(2), "37515.2|20|4|1|M");
    EXPECT_EQ(titulo(3), "19374.89|30|4|1|M");
    EXPECT_EQ(Valor("SELECT COUNT(*) || '/' || SUM(VALOR) || '/' || MIN(CODIGO_ALMOXARIFADO) || '/' || "
                    "COUNT(ID_VIAGEM) || '/' || COUNT(CODIGO_OBJETO_CUSTO) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA "
                    "WHERE SEQUENCIAL_NOTA_ENTRADA = " + nota),
              "2/100/801/1/0");
    // The account typed in the grid is the line's account.
    EXPECT_EQ(Valor("SELECT COUNT(CODIGO_EMPENHO) || '/' || MAX(CODIGO_EMPENHO) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA "
                    "WHERE ID_VIAGEM IS NULL AND SEQUENCIAL_NOTA_ENTRADA = " + nota),
              "1/4101");
    EXPECT_EQ(Valor("SELECT D.ID_CTE_VIAGEM || '/' || D.DESPESA_VALOR || '/' || D.ORIGEM || '/' || D.CODIGO_FORNECEDOR "
                    "|| '/' || D.DESCONTA_ADIANTAMENTO FROM KORVA_FIS.CTE_VIAGEM_DESPESA D, "
                    "KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O WHERE O.ID_OBJETO_CUSTO_ITEM_ENTRADA = "
                    "D.ID_OBJETO_CUSTO_ITEM_ENTRADA AND O.ID_VIAGEM = 77"),
              "77/60/CI/300/0");
}

// A title without due date, a duplicate without dVenc or a date the clerk
// cleared in the grid, is no date: "&Importar" stops with the conversion's
// error and nothing is stored; dated again, the same screen posts.
TEST_F(Grava, ATitleWithoutDueDateStopsThePosting) {
    Pronta(Tira(mapeamento_teste::NFe(), "<dVenc>2024-07-09", "</dVenc>"));
    db::TDataSet& t = *tela->RxMTitulos;
    ASSERT_EQ(t.RecordCount(), 3);
    const std::string erro = "Erro ao importar nota " + tela->NumeroNota + " - '' não é uma data válida";
    auto nada = [&] {
        EXPECT_EQ(Notas(), "0");
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR"), "0");
    };
    EXPECT_EQ(Importa(), erro);
    nada();
    // Dated, and another row's date cleared in the grid.
    int vazios = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        t.Edit();
        if (t.FieldByName("DataVencimento").IsNull()) {
            ++vazios;
            t.FieldByName("DataVencimento").SetAsDateTime(rtl::StrToDate("09/07/2024"));
        } else if (t.FieldByName("NumeroDuplicata").AsString() == "003") {
            t.FieldByName("DataVencimento").SetText("");
        }
        t.Post();
    }
    ASSERT_EQ(vazios, 1);
    EXPECT_EQ(Importa(), erro);
    nada();
    ASSERT_TRUE(t.Locate("NumeroDuplicata", rtl::Variant("003")));
    t.Edit();
    t.FieldByName("DataVencimento").SetAsDateTime(rtl::StrToDate("08/08/2024"));
    t.Post();
    EXPECT_EQ(Importa(), "");
    EXPECT_EQ(Notas(), "1");
    EXPECT_EQ(Valor("SELECT COUNT(*) || '/' || TO_CHAR(MIN(DATA_VENCIMENTO), 'DD/MM/YYYY') || '/' || "
                    "TO_CHAR(MAX(DATA_VENCIMENTO_ORIGINAL), 'DD/MM/YYYY') FROM KORVA_FIN.TITULO_PAGAR"),
              "3/09/06/2024/08/08/2024");
}

// An expense category's contract typed but no instalment picked: an empty
// due date counts as earlier than the entry, so nothing is posted; with the
// instalment due on the entry day the invoice keeps contract and due date.
TEST_F(Grava, ExpenseContractWithoutInstalmentDueDateIsRefused) {
    Pronta();
    tela->contrato_despesa = 1;
    tela->edtContrato->SetText("70");
    ASSERT_TRUE(tela->edtDataVencimento->EditValue().IsNullOrEmpty());
    EXPECT_NE(Importa(), "");
    EXPECT_TRUE(erp.Ui().Shown("Operação não realizada! A data de entrada da nota não pode ser maior que a data de "
                               "vencimento da parcela do título do contrato"));
    EXPECT_EQ(Notas(), "0");
    tela->edtDataVencimento->SetDate(tela->edt_Data->Date());
    EXPECT_EQ(Importa(), "");
    EXPECT_EQ(Valor("SELECT ID_CONTRATO || '|' || TO_CHAR(VENCIMENTO_PARCELA, 'DD/MM/YYYY') FROM KORVA_MAT.NOTA_ENTRADA"),
              "70|20/05/2024");
}

// The category typed and never left (the toolbar takes no focus): the
// posting accepts it as leaving the field does, so the items are read and
// checked, and posted once completed, instead of an invoice without them.
TEST_F(Grava, ACategoryTypedWithoutLeavingTheFieldReadsTheItems) {
    Carrega(mapeamento_teste::NFe(), "NFE");
    Chave();
    tela->edt_DataEmi->SetDate(rtl::StrToDate("14/05/2024"));
    tela->edt_Data->SetDate(rtl::StrToDate("20/05/2024"));
    tela->edt_CategoriaEntrada->SetText("70");
    ASSERT_TRUE(tela->RxMemoryData->IsEmpty());
    erp.Ui().ClearLog();
    EXPECT_NE(Importa(), "");
    EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Existe campo Para do produto que deve ser informado."});
    EXPECT_EQ(tela->lblCategoria->Caption(), "COMPRA MATERIA PRIMA");
    EXPECT_EQ(tela->RxMemoryData->RecordCount(), 3);
    EXPECT_EQ(Notas(), "0");
    CompletaItens();
    EXPECT_EQ(Importa(), "");
    EXPECT_EQ(Lista("SELECT CODIGO_MATERIAL || ':' || QUANTIDADE L FROM KORVA_MAT.ITEM_ENTRADA ORDER BY 1"),
              "7001:1250.5,7002:3800");
}

// The category accepted, then retyped to a number that names none without
// leaving the field (the toolbar takes no focus): "&Importar" refuses it and
// writes nothing; typed back, the invoice is posted under its category.
TEST_F(Grava, ACategoryRetypedToOneThatNamesNoneIsRefusedAtPosting) {
    // The document's IPI situations are known and it bills no titles (whose
    // species the category gives), so nothing but the category stands in
    // the way of the posting.
    for (const char* ipi : {"050", "053"})
        erp.Script(std::string("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, "
                               "OPERACAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('") + ipi + "', 'SAIDA', 'S', 2)");
    Pronta(Tira(mapeamento_teste::NFe(), "<cobr>", "</cobr>"));
    ASSERT_TRUE(tela->RxMTitulos->IsEmpty());
    tela->edt_CategoriaEntrada->SetText("77");
    erp.Ui().ClearLog();
    EXPECT_NE(Importa(), "");
    EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Categoria de entrada não cadastrada"});
    EXPECT_EQ(Notas(), "0");
    tela->edt_CategoriaEntrada->SetText("70");
    EXPECT_EQ(Importa(), "");
    EXPECT_EQ(Valor("SELECT SEQUENCIAL_CATEGORIA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA"), "70");
}

// The orders the memo lists are recorded as delivered (a line without its
// order skipped); their items receive the invoice's quantities unless the
// entry date is on or after the configured start of closing-time receipt.
TEST_F(Grava, DeliveredPurchaseOrders) {
    erp.Script("INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
               "QUANTIDADE, QUANTIDADE_RECEBIDA) VALUES (11, 2024, 20, '7001', 1000, 0);"
               "INSERT INTO KORVA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, DIRETA, CODIGO_EMPRESA, "
               "CODIGO_FORNECEDOR) VALUES (2024, 21, 0, 1, 300);"
               "INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
               "QUANTIDADE, QUANTIDADE_RECEBIDA) VALUES (12, 2024, 21, '7002', 1, 0);");
    struct Caso {
        const char* Inicio;  // INICIO_BAIXA_OC_FECHAMENTO, "" for none
        bool Recebe;
    } casos[] = {{"", true}, {"21/05/2024", true}, {"20/05/2024", false}};
    for (const Caso& c : casos) {
        // Each case on orders no earlier invoice delivered.
        erp.Script("DELETE FROM KORVA.CONFIG_KORVA; UPDATE KORVA_MAT.ITEM_COMPRA SET QUANTIDADE_RECEBIDA = 0; "
                   "UPDATE KORVA_MAT.ORDEM_COMPRA SET DATA_BAIXA = NULL; DELETE FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE");
        erp.Script(std::string("INSERT INTO KORVA.CONFIG_KORVA (INICIO_BAIXA_OC_FECHAMENTO) VALUES (") +
                   (*c.Inicio ? std::string("TO_DATE('") + c.Inicio + "', 'DD/MM/YYYY')" : std::string("NULL")) + ")");
        if (tela) tela->Free();
        tela = nullptr;
        OutroDocumento();
        Pronta();
        tela->Memo_OrdemCompra->Lines.Clear();
        for (const char* o : {"2024/20", "2024/99", "2024/21"}) tela->Memo_OrdemCompra->Lines.Add(o);
        ASSERT_EQ(Importa(), "") << c.Inicio;
        const std::string nota = Valor("SELECT MAX(SEQUENCIAL_NOTA_ENTRADA) FROM KORVA_MAT.NOTA_ENTRADA");
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = " + nota),
                  "2");
        const std::string recebido = Valor("SELECT QUANTIDADE FROM KORVA_MAT.ITEM_ENTRADA WHERE CODIGO_MATERIAL = "
                                           "'7001' AND SEQUENCIAL_NOTA_ENTRADA = " + nota);
        EXPECT_EQ(Valor("SELECT QUANTIDADE_RECEBIDA FROM KORVA_MAT.ITEM_COMPRA WHERE ID_ITEM_COMPRA = 11"),
                  c.Recebe ? recebido : "0")
            << c.Inicio;
        // The order whose one item is now received is closed.
        EXPECT_EQ(Valor("SELECT COUNT(DATA_BAIXA) FROM KORVA_MAT.ORDEM_COMPRA WHERE NUMERO_ORDEM_COMPRA = 21"),
                  c.Recebe ? "1" : "0")
            << c.Inicio;
    }
}

// Once a delivering note is cancelled, the next invoice of its order sets
// every item of the order to what the live notes brought: the item only the
// cancelled note delivered is back to nothing, and the order the receipt
// had closed is open again; an order closed by hand before it was received
// stays closed.
TEST_F(Grava, ACancelledNotesQuantitiesLeaveTheOrderItTookThem) {
    erp.Script("INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
               "QUANTIDADE, QUANTIDADE_RECEBIDA) VALUES (11, 2024, 20, '7001', 1250.5, 0);"
               "INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
               "QUANTIDADE, QUANTIDADE_RECEBIDA) VALUES (13, 2024, 20, '7002', 3800, 0);"
               "INSERT INTO KORVA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, DIRETA, CODIGO_EMPRESA, "
               "CODIGO_FORNECEDOR, DATA_BAIXA) VALUES (2024, 21, 0, 1, 300, DATE '2024-05-01');"
               "INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
               "QUANTIDADE, QUANTIDADE_RECEBIDA) VALUES (12, 2024, 21, '7002', 100000, 0);");
    auto importa = [&](std::initializer_list<const char*> ordens, bool soDe7002) {
        if (tela) tela->Free();
        tela = nullptr;
        OutroDocumento();
        Pronta();
        if (soDe7002) Poe(1, "ProdutoPara", "7002");
        tela->Memo_OrdemCompra->Lines.Clear();
        for (const char* o : ordens) tela->Memo_OrdemCompra->Lines.Add(o);
        EXPECT_EQ(Importa(), "");
        return Valor("SELECT MAX(SEQUENCIAL_NOTA_ENTRADA) FROM KORVA_MAT.NOTA_ENTRADA");
    };
    auto recebido = [&] {
        std::string s;
        for (auto& l : erp.Rows("SELECT ID_ITEM_COMPRA, QUANTIDADE_RECEBIDA FROM KORVA_MAT.ITEM_COMPRA WHERE "
                                "ID_ITEM_COMPRA IN (11, 12, 13) ORDER BY 1"))
            s += l[0].AsString() + "=" + l[1].AsString() + ";";
        return s;
    };
    const std::string baixa = "SELECT COUNT(DATA_BAIXA) FROM KORVA_MAT.ORDEM_COMPRA WHERE ANO_ORDEM_COMPRA = 2024 AND "
                              "NUMERO_ORDEM_COMPRA = ";
    const std::string primeira = importa({"2024/20"}, false);
    ASSERT_EQ(recebido(), "11=1250,5;12=0;13=3800;");
    ASSERT_EQ(Valor(baixa + "20"), "1");
    erp.Script("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_ENTRADA = " + primeira);
    // the second invoice brings 7002 alone, which order 2024/21's item takes
    importa({"2024/20", "2024/21"}, true);
    const std::string de7002 = Valor("SELECT SUM(QUANTIDADE) FROM KORVA_MAT.ITEM_ENTRADA WHERE CODIGO_MATERIAL = '7002' "
                                     "AND SEQUENCIAL_NOTA_ENTRADA <> " + primeira);
    EXPECT_EQ(recebido(), "11=0;12=" + de7002 + ";13=0;");
    EXPECT_EQ(Valor(baixa + "20"), "0");
    EXPECT_EQ(Valor(baixa + "21"), "1");
}

// Confirming the category again on a screen with items empties the order
// list and with it the memo: the invoice delivers no order.
TEST_F(Grava, ACategoryConfirmedAgainDeliversNoneOfTheDroppedOrders) {
    Pronta();
    ListaOrdem("2024/20");
    ASSERT_EQ(rtl::Trim(tela->Memo_OrdemCompra->Lines.Text()), "2024/20");
    tela->edt_CategoriaEntradaExit(tela->edt_CategoriaEntrada);
    EXPECT_TRUE(tela->RxMemoryOrdemCompra->IsEmpty());
    EXPECT_EQ(tela->Memo_OrdemCompra->Lines.Text(), "");
    ASSERT_EQ(Importa(), "");
    EXPECT_EQ(Notas(), "1");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE"), "0");
}

// Closing an imported invoice measures each item against what its order
// item still had before this invoice, though the import already counted the
// invoice's quantity as received: the whole remainder passes, more does not.
TEST_F(Grava, ClosingMeasuresTheOrderBalanceBeforeTheInvoice) {
    struct Caso {
        const char* Pedida;  // the order item's QUANTIDADE; the invoice brings 1250,5 of 7001
        const char* Divergencia;
    } casos[] = {{"1250.5", ""}, {"1250.4", "1250,5000|1250,4000"}};
    for (const Caso& c : casos) {
        erp.Script("DELETE FROM KORVA_MAT.ITEM_COMPRA; DELETE FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE;"
                   "INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, "
                   "CODIGO_MATERIAL, QUANTIDADE, QUANTIDADE_RECEBIDA) VALUES (11, 2024, 20, '7001', " +
                   std::string(c.Pedida) + ", 0)");
        if (tela) tela->Free();
        tela = nullptr;
        OutroDocumento();
        Pronta();
        tela->Memo_OrdemCompra->Lines.Clear();
        tela->Memo_OrdemCompra->Lines.Add("2024/20");
        ASSERT_EQ(Importa(), "") << c.Pedida;
        const std::string nota = Valor("SELECT MAX(SEQUENCIAL_NOTA_ENTRADA) FROM KORVA_MAT.NOTA_ENTRADA");
        ASSERT_EQ(Valor("SELECT QUANTIDADE_RECEBIDA FROM KORVA_MAT.ITEM_COMPRA WHERE ID_ITEM_COMPRA = 11"), "1250,5");
        // what the detail's closing runs
        erp.Script("BEGIN KORVA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(" + nota + "); END;");
        EXPECT_EQ(Valor("SELECT VALOR_A || '|' || VALOR_B FROM KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE TIPO = 'O' "
                        "AND DESCRICAO = 'Quantidade do material 7001 excede o saldo da ordem de compra' AND "
                        "SEQUENCIAL_NOTA_ENTRADA = " + nota),
                  c.Divergencia)
            << c.Pedida;
    }
}

// Closing an imported invoice weighs its items' products before their own
// discount, IPI and ST against the products the document states: the
// invoice's item discount (item 3) and ST (item 2), or an IPI on item 1, do
// not make the items differ; another stated total does.
TEST_F(Grava, ClosingWeighsTheItemsProductsBeforeDiscountAndTaxes) {
    struct Caso {
        const char* IPI;  // item 1's
        const char* TotalProdutos;
        const char* Divergencia;
    } casos[] = {{"0", "57041.45", ""}, {"250", "57041.45", ""}, {"0", "57000.00", "57041,45|57000,00"}};
    for (const Caso& c : casos) {
        if (tela) tela->Free();
        tela = nullptr;
        OutroDocumento();
        Pronta();
        Poe(1, "ValorIPI", c.IPI);
        tela->TotalProdutos = c.TotalProdutos;
        ASSERT_EQ(Importa(), "") << c.IPI << " " << c.TotalProdutos;
        const std::string nota = Valor("SELECT MAX(SEQUENCIAL_NOTA_ENTRADA) FROM KORVA_MAT.NOTA_ENTRADA");
        erp.Script("BEGIN KORVA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(" + nota + "); END;");
        EXPECT_EQ(Valor("SELECT VALOR_A || '|' || VALOR_B FROM KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE TIPO = 'O' "
                        "AND DESCRICAO = 'Total dos itens difere do total de produtos e serviços da nota' AND "
                        "SEQUENCIAL_NOTA_ENTRADA = " + nota),
                  c.Divergencia)
            << c.IPI << " " << c.TotalProdutos;
    }
}

// The related documents of a category that relates them: by key the
// company's outbound NF-e, a key matching nothing kept with its key; a
// producer invoice by series, number, species, date and a value other than
// "0"; another model without key stored bare; the invoice marked "NS".
TEST_F(Grava, RelatedDocumentsOfTheInvoice) {
    const std::string saida = "35240511111111000111550010000005551000005551";
    const std::string nenhuma = "35240511111111000111550010000009991000009991";
    erp.Script("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET RELACIONAR_DOCUMENTOS = 1;"
               "INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, TIPO_DOCUMENTO, SEQUENCIAL_NOTA, CHAVE_ACESSO, "
               "CODIGO_EMPRESA) VALUES (1, 1, 555, '" + saida + "', 1);"
               "INSERT INTO KORVA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, NUMERO_NOTA_FISCAL_PRODUTOR, SERIE, "
               "ESPECIE, DATA_EMISSAO, VALOR_TOTAL) VALUES (61, 321, '1', 'NFP', TO_DATE('10/05/2024', 'DD/MM/YYYY'), 200);");
    Pronta();
    tela->q_CategoriaEntrada->Close();
    tela->q_CategoriaEntrada->SQL().Clear();
    tela->q_CategoriaEntrada->SQL().Add("SELECT C.*, NVL(DEVOLUCAO, 0) DEVOLUCAO FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA C "
                                        "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 70");
    tela->q_CategoriaEntrada->Open();
    db::TDataSet& r = *tela->RxMemoryDocRelacionados;
    while (!r.IsEmpty()) r.Delete();
    struct Doc {
        const char *Chave, *Mod, *Valor;
    } docs[] = {{saida.c_str(), "55", ""}, {nenhuma.c_str(), "55", ""}, {"", "04", "0"}, {"", "4", "150.00"},
                {"", "55", ""}};
    for (const Doc& d : docs) {
        r.Append();
        r.FieldByName("chaveacesso").SetAsString(d.Chave);
        r.FieldByName("Mod").SetAsString(d.Mod);
        r.FieldByName("Valor").SetAsString(d.Valor);
        r.FieldByName("Nota").SetAsFloat(321);
        r.FieldByName("serie").SetAsString("1");
        r.FieldByName("especie").SetAsString("NFP");
        r.FieldByName("DataEmissao").SetAsString("10/05/2024");
        r.Post();
    }
    ASSERT_EQ(Importa(), "");
    const std::string nota = Valor("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA");
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT NVL(TIPO, '-') || '|' || NVL(MODELO, '-') || '|' || NVL(TO_CHAR(NOTA_SAIDA_RELACIONADA), '-') || "
                "'|' || NVL(SUBSTR(CHAVE_ACESSO, 41, 4), '-') || '|' || NVL(TO_CHAR(ID_NOTA_FISCAL_PRODUTOR), '-') || '|' "
                "|| NVL(TO_CHAR(NUMERO_DOCUMENTO), '-') || '|' || NVL(TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY'), '-') L "
                "FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = " + nota +
                " ORDER BY ID_NOTA_ENTRADA_DOCUMENTOS");
    q.Open();
    std::vector<std::string> linhas;
    for (; !q.Eof(); q.Next()) linhas.push_back(q.FieldByName("L").AsString());
    EXPECT_EQ(linhas, (std::vector<std::string>{"S|NFE|555|5551|-|-|-", "I|-|-|9991|-|-|-", "R|NFP|-|-|61|-|-",
                                                "I|NFP|-|-|-|321|10/05/2024", "-|-|-|-|-|-|-"}));
    EXPECT_EQ(Valor("SELECT TIPO_DOCUMENTOS_RELACIONADOS FROM KORVA_MAT.NOTA_ENTRADA"), "NS");
}

// A CT-e's posting: its bases are the document total, and its category's
// freight mapping is recorded from the item just posted, for each category
// without one; a posting rolled back records nothing.
TEST_F(Grava, CTeRecordsItsCategorysFreightMapping) {
    erp.Script("INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, DEVOLUCAO, "
               "SEQUENCIAL_ESPECIE_TITULO) VALUES (71, 'FRETE SOBRE VENDAS', 0, 4);"
               "INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (801, 7003);");
    auto prepara = [&](const char* categoria) {
        if (tela) tela->Free();
        tela = nullptr;
        Carrega(mapeamento_teste::CTe(), "CTE");
        Categoria(categoria).buscaDeParaCategoria();
        tela->edt_CategoriaEntrada->SetText(categoria);
        db::TDataSet& r = *tela->RxMemoryDocRelacionados;
        while (!r.IsEmpty()) r.Delete();
        tela->Confere = false;
        db::TDataSet& d = *tela->RxMemoryData;
        d.First();
        if (d.State() == db::dsBrowse) d.Edit();
        for (auto [c, v] : {std::pair{"ProdutoPara", "7003"}, {"CfopPara", "2353"}, {"IcmsPara", "000"},
                            {"IpiPara", "03"}, {"CofinsPara", "50"}, {"UnidadeMaterial", "KG"}, {"UnidadeEstoque", "KG"}}) {
            if (d.State() == db::dsBrowse) d.Edit();
            d.FieldByName(c).SetAsString(v);
        }
        for (auto [c, v] : {std::pair{"AplicacaoDireta", 0.0}, {"CodigoAlmoxarifado", 801.0},
                            {"QuantidadeConvertida", 1.0}, {"AliquotaIcms", 12.0}, {"BaseCalculoIcms", 0.0},
                            {"AliquotaPis", 1.65}, {"AliquotaCofins", 7.6}}) {
            if (d.State() == db::dsBrowse) d.Edit();
            d.FieldByName(c).SetAsFloat(v);
        }
        if (d.State() != db::dsBrowse) d.Post();
    };
    auto parametros = [&] {
        return Valor("SELECT COUNT(*) FROM KORVA_MAT.PARAMETRO_IMPORT_XML_CTE");
    };
    prepara("70");
    ASSERT_EQ(Importa(), "");
    EXPECT_EQ(Valor("SELECT SEQUENCIAL_CATEGORIA_ENTRADA || '|' || MATERIAL_DESCRICAO_DE || '|' || CODIGO_MATERIAL || "
                    "'|' || UNIDADE_MEDIDA || '|' || CST_ICMS || '|' || ALIQUOTA_ICMS || '|' || CST_IPI || '|' || "
                    "CST_PIS_COFINS || '|' || ALIQUOTA_PIS || '|' || ALIQUOTA_COFINS FROM "
                    "KORVA_MAT.PARAMETRO_IMPORT_XML_CTE"),
              "70|FRETE|7003|KG|000|12|03|50|1.65|7.6");
    EXPECT_EQ(Valor("SELECT BASE_CALCULO_ICMS || '/' || BASE_CALCULO_PIS FROM KORVA_MAT.ITEM_ENTRADA"),
              Valor("SELECT TO_CHAR(VALOR_TOTAL) FROM KORVA_MAT.NOTA_ENTRADA") + "/0");
    // Another category in the same run: rolled back first, then posted.
    OutroDocumento();
    prepara("71");
    erp.Script("DELETE FROM KORVA_FIN.ESPECIE_TITULO_USUARIO");
    EXPECT_EQ(Importa(), "Erro ao importar nota " + tela->NumeroNota + " - Operation aborted");
    EXPECT_EQ(parametros(), "1");
    erp.Script("INSERT INTO KORVA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) SELECT 4, USER FROM DUAL");
    ASSERT_EQ(Importa(), "");
    EXPECT_EQ(parametros(), "2");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_MAT.PARAMETRO_IMPORT_XML_CTE WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 71"),
              "1");
}

// A CT-e on a freight category that takes its accounts from the NF-e it
// carried (three items of 100,00): its 1.530,50 is posted in three lines
// that add up to it, the last taking the cent the others' rounding left,
// whether its item is of direct application (checked against the
// distribution) or not, and also when that NF-e's total holds 30,00 of
// ICMS ST besides its items.
TEST_F(Grava, FreightByTheReferencedInvoiceAddsUpToTheCTe) {
    erp.Script(
        "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, DEVOLUCAO, FRETE, "
        "OBTER_CONTA_DOC_REFERENCIADO, OBJETO_CUSTO_FRETE, SEQUENCIAL_ESPECIE_TITULO) "
        "VALUES (72, 'FRETE SOBRE COMPRAS', 0, 1, 1, 31, 4);"
        "INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (801, 7003);"
        "UPDATE KORVA_MAT.MATERIAL SET CODIGO_GRUPO = 8, CODIGO_FAMILIA = 1;"
        "INSERT INTO KORVA_MAT.GRUPO_CONTA_CONTABIL (CODIGO_EMPRESA, CODIGO_FAMILIA, CODIGO_GRUPO, CONTA_ESTOQUE) "
        "VALUES (1, 1, 8, 1);"
        "UPDATE KORVA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = NULL;"
        "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SITUACAO, "
        "CHAVE_ACESSO_NFE, VALOR_TOTAL) VALUES (7001, 1, '12345', 'F', "
        "'35240512345678000190550010000123451000123458', 300);"
        "INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
        "VALOR_TOTAL) VALUES (70011, 7001, '7001', 100);"
        "INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
        "VALOR_TOTAL) VALUES (70012, 7001, '7002', 100);"
        "INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
        "VALOR_TOTAL) VALUES (70013, 7001, '7003', 100);");
    for (const auto& [direta, total] : {std::pair{1, 300}, std::pair{0, 300}, std::pair{1, 330}}) {
        SCOPED_TRACE(std::to_string(direta) + " " + std::to_string(total));
        erp.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = " + std::to_string(total) +
                 " WHERE SEQUENCIAL_NOTA_ENTRADA = 7001");
        erp.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = NULL WHERE SEQUENCIAL_NOTA_ENTRADA <> 7001");
        // the CT-e of that NF-e alone, billed in its invoice and instalment
        std::string xml = mapeamento_teste::CTe();
        for (const char* outra :
             {"35240512345678000190550020000777771000777772", "35240512345678000190550030000888881000888883"})
            xml = Troca(xml, std::string("\n          <infNFe>\n            <chave>") + outra +
                                 "</chave>\n          </infNFe>",
                        "");
        FreteNaCategoria72(xml);
        ItemDoFrete(direta);
        // the carried NF-e chosen in the related documents
        tela->RxMemoryDocRelacionados->First();
        ASSERT_EQ(tela->RxMemoryDocRelacionados->FieldByName("sequencial_nota").AsInteger(), 7001);
        const std::string erro = Importa();
        EXPECT_EQ(erro, "");
        if (!erro.empty()) continue;
        EXPECT_EQ(Lista("SELECT CODIGO_EMPENHO || ':' || CODIGO_OBJETO_CUSTO || ':' || VALOR L "
                        "FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = "
                        "(SELECT MAX(SEQUENCIAL_NOTA_ENTRADA) FROM KORVA_MAT.NOTA_ENTRADA "
                        "WHERE SEQUENCIAL_NOTA_ENTRADA <> 7001) ORDER BY ID_OBJETO_CUSTO_ITEM_ENTRADA"),
                  "4101:31:510.17,4101:31:510.17,4101:31:510.16");
    }
}

// A CT-e billed in its invoice and two instalments, its carrier without an
// instalment rule: the show and the category's exit propose the invoice's
// title alone (an instalment is no invoice and has no original value), and
// the note is posted with that one title.
TEST_F(Grava, BilledCTeWithInstalmentsPostsTheInvoicesTitle) {
    erp.Script("INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, DEVOLUCAO, "
               "FRETE, SEQUENCIAL_ESPECIE_TITULO) VALUES (72, 'FRETE SOBRE COMPRAS', 0, 1, 4);"
               "INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (801, 7003);"
               "DELETE FROM KORVA_FIN.TITULO_PAGAR;");
    const std::string xml =
        Troca(mapeamento_teste::CTe(), "</dup>",
              "</dup><dup><nDup>002</nDup><dVenc>2024-07-13</dVenc><vDup>765.25</vDup></dup>");
    auto titulos = [&] {
        std::string r;
        db::TDataSet& t = *tela->RxMTitulos;
        for (t.First(); !t.Eof(); t.Next())
            r += t.FieldByName("Valor").AsString() + ":" + t.FieldByName("NumeroDuplicata").AsString() + ";";
        return r;
    };
    Carrega(xml, "CTE");
    EXPECT_EQ(titulos(), "1530,5:5678;");
    FreteNaCategoria72(xml);
    EXPECT_EQ(titulos(), "1530,5:5678;");
    db::TDataSet& r = *tela->RxMemoryDocRelacionados;
    while (!r.IsEmpty()) r.Delete();
    ItemDoFrete(0);
    ASSERT_EQ(Importa(), "");
    EXPECT_EQ(Lista("SELECT TO_CHAR(VALOR) || ':' || NUMERO_TITULO L FROM KORVA_FIN.TITULO_PAGAR"),
              "1530.5:" + tela->NumeroNota + "-1");
}

// A CT-e on a freight category whose carrier has an instalment rule: the
// first instalment of a plan of several is posted approved, as the
// proposal marked it; the others carry no state.
TEST_F(Grava, CarrierPlansFirstInstalmentIsPostedApproved) {
    erp.Script("INSERT INTO KORVA.CONFIG_KORVA (UTILIZA_FECHAMENTO_FIN_FRETE) VALUES (1);"
               "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, DEVOLUCAO, "
               "FRETE, SEQUENCIAL_ESPECIE_TITULO) VALUES (72, 'FRETE SOBRE COMPRAS', 0, 1, 4);"
               "INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (801, 7003);"
               "INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE, "
               "ID_TRANSP_PARAMETROS_REGRAS, CRITERIO_APROVACAO_PARCELAS) VALUES (31, 'FRIO SUL TRANSPORTES', 510, 7, "
               "'S');");
    struct Caso {
        std::vector<std::pair<const char*, int>> Regras;  // percentage, days
        const char* Titulos;                              // value:approval, in due order
    } casos[] = {
        {{{"30", 10}, {"30", 20}, {"40", 30}}, "459.15:A;459.15:-;612.2:-;"},
        {{{"100", 15}}, "1530.5:-;"},
    };
    for (const Caso& c : casos) {
        erp.Script("DELETE FROM KORVA_FIN.TITULO_PAGAR; DELETE FROM KORVA_MAT.ITEM_ENTRADA;"
                   "DELETE FROM KORVA_MAT.NOTA_ENTRADA; DELETE FROM KORVA_VEN.TRANSP_PARAMETROS_PARCELAS;");
        int numero = 1;
        for (auto [perc, dias] : c.Regras)
            erp.Exec("INSERT INTO KORVA_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS_REGRAS, NUMERO, "
                     "PERCENTUAL, DIAS_VENCIMENTO) VALUES (7, " + std::to_string(numero++) + ", " + perc + ", " +
                     std::to_string(dias) + ")");
        FreteNaCategoria72(mapeamento_teste::CTe());
        db::TDataSet& r = *tela->RxMemoryDocRelacionados;
        while (!r.IsEmpty()) r.Delete();
        ItemDoFrete(0);
        ASSERT_EQ(Importa(), "") << c.Titulos;
        std::string titulos;
        for (const auto& l : Rows("SELECT TO_CHAR(VALOR), SITUACAO_APROVACAO FROM KORVA_FIN.TITULO_PAGAR "
                                  "ORDER BY DATA_VENCIMENTO"))
            titulos += l[0].AsString() + ":" + (l[1].IsNull() ? std::string("-") : l[1].AsString()) + ";";
        EXPECT_EQ(titulos, c.Titulos);
    }
}

}  // namespace
