#pragma once
// The older mapping screen's fixtures: the screen over the XML binding
// tests' NF-e 3.10 and CT-e 2.00, and the ERP rows its mapping reads
// (category 70 for the NF-e, 71 for the CT-e's freight).
#include <functional>
#include <string>
#include <tuple>
#include <vector>
#include "Mapeamento.h"
#include "NotaEntradaFixture.h"
#include "foundation/Aberturas.h"
#include "foundation/aberturas/Entrada.h"
#include "inbound/U_Nota_Entrada_Flags.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/NumEdit.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"
#include "xmldom/XMLComponent.h"

namespace tela_antiga_teste {

using namespace mapeamento_teste;
using TelaV2 = TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo;

inline std::string NFe310() {
    return Arquivo(std::string(FAT_SOURCE_DIR) + "/tests/xmlbinding/nfe_v310/data/nfe310_autorizada.xml");
}
inline std::string CTe200() {
    return Arquivo(std::string(FAT_SOURCE_DIR) + "/tests/xmlbinding/cte/data/cte_v200_autorizado.xml");
}

class TelaAntiga : public Mapeamento {
protected:
    TelaV2* v2 = nullptr;

    void TearDown() override {
        if (v2) v2->Free();
        Mapeamento::TearDown();
    }
    TelaV2& Carrega2(const std::string& xml, const std::string& especie) {
        if (!v2) v2 = vcl::CreateForm<TelaV2>(nullptr, F_Nota_Entrada_DE_PARA_Produtos_V2_Novo);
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

// Category 70 and the firm's materials of the supplier's products 1001 and
// 2002, with the category's translations of the NF-e's codes.
class MapeiaAntiga : public TelaAntiga {
protected:
    std::function<void()> moverReal;
    bool contaMovimentos = false;
    void SetUp() override {
        TelaAntiga::SetUp();
        erp.Script(
            "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, DEVOLUCAO, "
            "NOTA_COMPLEMENTO, INFORMAR_QTDE_AUX_MOV_ESTOQUE) VALUES (70, 'COMPRA MATERIA PRIMA', 0, 0, 1);"
            "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, DEVOLUCAO, "
            "NOTA_COMPLEMENTO) VALUES (71, 'FRETES', 0, 0);"
            "INSERT INTO KORVA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'QUILO');"
            "INSERT INTO KORVA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'UNIDADE');"
            "INSERT INTO KORVA_MAT.ALMOXARIFADO (ID_ALMOXARIFADO, DESCRICAO, TIPO, CODIGO_EMPRESA) "
            "VALUES (801, 'CAMARA FRIA', 'P', 1);"
            "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, CODIGO_ALMOXARIFADO, "
            "APLICACAO_DIRETA, ID_CLASSIFICACAO_FISCAL) VALUES ('7001', 'CONTRA FILE', 'KG', 801, 0, 10);"
            "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, CODIGO_ALMOXARIFADO, "
            "APLICACAO_DIRETA, ID_CLASSIFICACAO_FISCAL) VALUES ('7050', 'SERVICO DE TRANSPORTE', 'UN', 801, 0, 40);"
            "INSERT INTO KORVA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO) "
            "VALUES ('7001', 'KG', 1);"
            "INSERT INTO KORVA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO) "
            "VALUES ('7050', 'UN', 1);"
            "INSERT INTO KORVA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, "
            "CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) VALUES (1, 300, '7001', '1001');"
            "INSERT INTO KORVA_MAT.DEPARA_NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO_DE, "
            "CODIGO_NATUREZA_OPERACAO_PARA, SEQUENCIAL_CATEGORIA_ENTRADA) VALUES (6101, 2101, 70);"
            "INSERT INTO KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA (CODIGO_ST_DE, CODIGO_ST_PARA, "
            "SEQUENCIAL_CATEGORIA_ENTRADA) VALUES ('000', '090', 70);"
            "INSERT INTO KORVA_MAT.DEPARA_ST_PIS_COFINS (CODIGO_ST_PIS_COFINS_DE, CODIGO_ST_PIS_COFINS_PARA, "
            "SEQUENCIAL_CATEGORIA_ENTRADA) VALUES ('01', '50', 70);"
            "INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) "
            "VALUES (2101, 'COMPRA PARA INDUSTRIALIZACAO', 'E', 'FE');"
            "INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) "
            "VALUES (1102, 'COMPRA PARA COMERCIALIZACAO', 'E', 'DE');"
            "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
            "VALUES ('090', 'OUTRAS', 2);"
            "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO, "
            "CODIGO_TIPO_TRIBUTACAO) VALUES ('03', 'ENTRADA NAO TRIBUTADA', 'E', 2);"
            "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, "
            "CODIGO_TIPO_TRIBUTACAO) VALUES ('50', 'E', 1);"
            "INSERT INTO KORVA_MAT.PARAMETRO_IMPORT_XML_CTE (ID_PARAMETRO_IMPORT_XML_CTE, SEQUENCIAL_CATEGORIA_ENTRADA, "
            "MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI, "
            "CST_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES (1, 71, 'Frete Peso', '7050', 'UN', '090', 7, '03', "
            "0, '50', 1.65, 7.6);");
    }
    TelaV2& Categoria(int c) {
        v2->edt_Data->SetDate(rtl::StrToDate("01/03/2026"));
        v2->edt_CategoriaEntrada->SetValue(c);
        v2->edt_CategoriaEntradaExit(v2->edt_CategoriaEntrada);
        return *v2;
    }
    // What the posting needs of the ERP: the warehouse's stock, the title
    // species (the company's default one the user has no right to) and the
    // company's collection company for payable titles.
    void SementesGravacao() {
        erp.Script(
            "INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (801, 7001);"
            "INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
            "VALUES (4, 'DM', 'DUPLICATA MERCANTIL');"
            "INSERT INTO KORVA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) SELECT 4, USER FROM DUAL;"
            "UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET SEQUENCIAL_ESPECIE_TITULO = 4;"
            // The company's default species, which the user has no right to,
            // and its collection company for payable titles.
            "INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
            "VALUES (6, 'NF', 'NOTA FISCAL');"
            "INSERT INTO KORVA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_DEFAULT) VALUES (1, 6);"
            "INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL_TIT_PAGAR) VALUES (1, 5);");
    }
    // The NF-e 3.10 on category 70 with every item completed, ready to post.
    TelaV2& ProntaParaGravar() {
        SementesGravacao();
        TelaV2& t = Carrega2(NFe310(), "NFE");
        Categoria(70);
        t.edt_DataEmi->SetDate(rtl::StrToDate("15/08/2016"));
        CompletaItens();
        return t;
    }
    // The posting's error text; empty when it went through.
    static std::string ErroDaGravacao(TelaV2& t) {
        try {
            t.B_GravaClick(t.B_Grava);
        } catch (const rtl::Exception& e) {
            return e.Message();
        }
        return {};
    }
    // The import dialog's move of a folder CT-e counted in movidos instead
    // of run, until the case ends.
    void ContaMovimentosXML() {
        moverReal = Aberturas::Fabrica<Aberturas::moverXML>();
        contaMovimentos = true;
        Aberturas::Registra<Aberturas::moverXML>([this] { ++movidos; });
    }
    int movidos = 0;
    void TearDown() override {
        if (contaMovimentos) Aberturas::Registra<Aberturas::moverXML>(moverReal);
        TelaAntiga::TearDown();
    }
    // Every item's own material and codes, where the mapping left none.
    void CompletaItens() {
        db::TDataSet& d = *v2->RxMemoryData;
        for (int id : {1, 2, 3}) {
            ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(id))));
            // The own material's rule posts the row.
            for (auto [c, v] : {std::pair{"ProdutoPara", "7001"}, {"CfopPara", "2101"}, {"IcmsPara", "090"},
                                {"IpiPara", "03"}, {"CofinsPara", "50"}})
                if (d.FieldByName(c).AsString().empty()) {
                    if (d.State() == db::dsBrowse) d.Edit();
                    d.FieldByName(c).SetAsString(v);
                }
            if (d.State() != db::dsBrowse) d.Post();
        }
    }
    // The supplier's order 2024/20: its items of material 7001 (id, value),
    // their purchase requests (item id, account) and the two accounts.
    void OrdemComSolicitacoes(const std::vector<std::pair<int, int>>& Itens,
                              const std::vector<std::pair<int, int>>& Solicitacoes) {
        std::string sql = "INSERT INTO KORVA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, DIRETA, "
                          "CODIGO_EMPRESA, CODIGO_FORNECEDOR) VALUES (2024, 20, 0, 1, 300);"
                          "INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, "
                          "DESCRICAO) VALUES (1, 1, 4101, 'MANUTENCAO');"
                          "INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, "
                          "DESCRICAO) VALUES (2, 1, 4102, 'LIMPEZA');";
        for (auto [id, valor] : Itens)
            sql += "INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, "
                   "CODIGO_MATERIAL, VALOR_TOTAL) VALUES (" + std::to_string(id) + ", 2024, 20, '7001', " +
                   std::to_string(valor) + ");";
        int solicitacao = 21;
        for (auto [item, conta] : Solicitacoes)
            sql += "INSERT INTO KORVA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, CODIGO_MATERIAL, "
                   "TIPO, CODIGO_EMPENHO) VALUES (" + std::to_string(solicitacao++) + ", " + std::to_string(item) +
                   ", '7001', 2, " + std::to_string(conta) + ");";
        erp.Script(sql);
    }
    // Every distribution line as account "|" value.
    std::vector<std::string> LinhasDistribuicao() {
        db::TDataSet& dist = *v2->RxMDistribuicaoCusto;
        dist.SetFiltered(false);
        std::vector<std::string> linhas;
        for (dist.First(); !dist.Eof(); dist.Next())
            linhas.push_back(dist.FieldByName("CodigoContaContabil").AsString() + "|" +
                             rtl::FormatFloat("0.00", dist.FieldByName("Valor").AsFloat()));
        return linhas;
    }
    // The own-material button with 7001 chosen in its lookup.
    void EscolheMaterialProprio() {
        erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
            EXPECT_TRUE(p.Query->Locate(p.Query->Fields(0).FieldName(), rtl::Variant("7001")));
            erp.Ui().Click(p.B_OK);
        });
        v2->cxGrid1DBBandedTableView1Column2PropertiesButtonClick(v2, 0);
    }
    // The document's first item alone at 100.00 of goods, `Depois` after its
    // vUnTrib (freight and the like), of direct application and of order
    // 2024/20, loaded on category 70 and given material 7001 by the
    // own-material button; then "Gravar" pressed, a failure reported.
    void GravaPrimeiroItemPeloBotao(const std::string& Depois) {
        SementesGravacao();
        erp.Script("UPDATE KORVA_MAT.MATERIAL SET APLICACAO_DIRETA = 1 WHERE CODIGO_MATERIAL = '7001'");
        std::string xml = Tira(Tira(NFe310(), "<det nItem=\"2\">", "</det>"), "<det nItem=\"3\">", "</det>");
        xml = Troca(xml, "<vProd>23634.45</vProd>", "<vProd>100.00</vProd>");
        xml = Troca(xml, "<vUnTrib>18.9000000000</vUnTrib>", "<vUnTrib>18.9000000000</vUnTrib>" + Depois);
        auto& t = Carrega2(xml, "NFE");
        Categoria(70);
        t.edt_DataEmi->SetDate(rtl::StrToDate("15/08/2016"));
        db::TDataSet& d = *t.RxMemoryData;
        ASSERT_EQ(d.RecordCount(), 1);
        d.First();
        d.Edit();
        d.FieldByName("IpiPara").SetAsString("03");
        d.Post();
        t.Memo_OrdemCompra->Lines.Add("2024/20");
        EscolheMaterialProprio();
        ASSERT_EQ(d.FieldByName("AplicacaoDireta").AsInteger(), 1);
        linhasDoBotao = LinhasDistribuicao();
        erp.Ui().ClearLog();
        try {
            t.B_GravaClick(t.B_Grava);
        } catch (const rtl::Exception& e) {
            ADD_FAILURE() << e.Message() << (erp.Ui().Texts().empty() ? "" : " / " + erp.Ui().Texts().front());
        }
    }
    // The lines the own-material button gave in the last of those.
    std::vector<std::string> linhasDoBotao;
    // Automatic taxes from 2024 on and one rule of each tax for category
    // 70, the ICMS rule giving the situation named.
    void RegrasAutomaticas(const std::string& SituacaoIcms) {
        erp.Script(
            "INSERT INTO KORVA.CONFIG_KORVA (INICIO_IMPOSTO_ENTRADA_AUTO) VALUES (TO_DATE('01/01/2024','DD/MM/YYYY'));"
            "INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, "
            "UF_ORIGEM, UF_DESTINO, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA) "
            "VALUES (51, 70, 'SP', 'MG', 2101, '" + SituacaoIcms + "', 0);"
            "INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, "
            "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA) VALUES (61, 70, '03', 0);"
            "INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, "
            "SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS) "
            "VALUES (71, 70, '50', 1.65, 7.6);");
    }
    // The NF-e 3.10 mapped to category 70, its first item a direct
    // application of net value `Item` (the others 0), with one distribution
    // line of `Distribuido` on account 3101.
    TelaV2& AplicacaoDiretaDistribuida(double Item, double Distribuido) {
        SementesGravacao();
        erp.Script("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) "
                   "VALUES (1, 1, 3101, 'MATERIAL DE CONSUMO');");
        TelaV2& t = Carrega2(NFe310(), "NFE");
        Categoria(70);
        t.edt_DataEmi->SetDate(rtl::StrToDate("15/08/2016"));
        CompletaItens();
        db::TDataSet& d = *t.RxMemoryData;
        t.Confere = false;
        for (d.First(); !d.Eof(); d.Next()) {
            d.Edit();
            d.FieldByName("AplicacaoDireta").SetAsInteger(1);
            // The first item's goods worth Item, the others' nothing, none
            // with a discount, expenses or freight.
            const double valor = d.FieldByName("id_item").AsInteger() == 1 ? Item : 0;
            for (auto [c, v] : {std::pair{"ProdutoValor", valor}, {"ProdutoValorLiquido", valor}, {"DescontoItem", 0.0},
                                {"DespesasAcessorias", 0.0}, {"ValorFrete", 0.0}})
                d.FieldByName(c).SetAsFloat(v);
            d.Post();
        }
        t.Confere = true;
        DistribuiNaConta3101(Distribuido);
        return t;
    }
    // One more distribution line of the first item on account 3101.
    void DistribuiNaConta3101(double Valor) {
        db::TDataSet& dist = *v2->RxMDistribuicaoCusto;
        dist.Append();
        dist.FieldByName("CodigoContaContabil").SetAsFloat(3101);
        dist.FieldByName("Valor").SetAsFloat(Valor);
        dist.FieldByName("ProdutoPara").SetAsString("7001");
        dist.FieldByName("id_item").SetAsInteger(1);
        dist.Post();
    }
    std::string Campo(int id, const char* c) {
        db::TDataSet& d = *v2->RxMemoryData;
        EXPECT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(id)))) << id;
        return d.FieldByName(c).AsString();
    }
};

}  // namespace tela_antiga_teste
