// The older screen's posting on the binding tests' NF-e 3.10 and CT-e 2.00:
// the header's weights, freight mode and FCP, the direct-application check
// in whole reais, the partner's failures as dialogs and the automatic
// rules' ids on the item record.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "TelaAntiga.h"

namespace tela_antiga_teste {
namespace {

// Each text, found once in the document, replaced by its new one.
void Troca(std::string& xml, std::initializer_list<std::pair<const char*, const char*>> trocas) {
    for (auto [de, para] : trocas) {
        const size_t p = xml.find(de);
        ASSERT_NE(p, std::string::npos) << de;
        ASSERT_EQ(xml.find(de, p + 1), std::string::npos) << de;
        xml.replace(p, std::string(de).size(), para);
    }
}

// The category typed and never left (the toolbar takes no focus): the
// posting accepts it as leaving the field does, so the items are read and
// checked, and posted once completed, instead of an invoice without them.
TEST_F(MapeiaAntiga, ACategoryTypedWithoutLeavingTheFieldReadsTheItems) {
    SementesGravacao();
    auto& t = Carrega2(NFe310(), "NFE");
    t.edt_Data->SetDate(rtl::StrToDate("01/03/2026"));
    t.edt_DataEmi->SetDate(rtl::StrToDate("15/08/2016"));
    t.edt_CategoriaEntrada->SetValue(70);
    ASSERT_TRUE(t.RxMemoryData->IsEmpty());
    erp.Ui().ClearLog();
    EXPECT_THROW(t.B_GravaClick(t.B_Grava), rtl::Exception);
    // the mapping's own boxes first, as leaving the field shows them
    ASSERT_NE(erp.Ui().Last(), nullptr);
    EXPECT_EQ(erp.Ui().Last()->text, t.nNF + " - Existe campo Para do produto que deve ser informado.");
    EXPECT_EQ(t.lblCategoria->Caption(), "COMPRA MATERIA PRIMA");
    EXPECT_EQ(t.RxMemoryData->RecordCount(), 3);
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA").AsInteger(), 0);
    CompletaItens();
    t.B_GravaClick(t.B_Grava);
    EXPECT_EQ(rtl::VarToStr(erp.Scalar("SELECT COUNT(*) || '/' || MAX(I.CODIGO_MATERIAL) FROM KORVA_MAT.ITEM_ENTRADA I")),
              "1/7001");
}

// The last volume's weights and the freight mode of the document itself
// ("F" unless the issuer pays); a CT-e has no weights and no FCP.
TEST_F(MapeiaAntiga, TheNFeHeaderWeighsAsTheLastVolumeAndTakesItsFreightMode) {
    SementesGravacao();
    std::string xml = NFe310();
    Troca(xml, {{"<pesoL>800.000</pesoL>", "<pesoL>1100</pesoL>"},
                {"<pesoB>840.000</pesoB>", "<pesoB>1200.5</pesoB>"},
                {"<modFrete>0</modFrete>", "<modFrete>9</modFrete>"}});
    auto& t = Carrega2(xml, "NFE");
    Categoria(70);
    t.edt_DataEmi->SetDate(rtl::StrToDate("15/08/2016"));
    CompletaItens();
    t.B_GravaClick(t.B_Grava);
    EXPECT_EQ(rtl::VarToStr(erp.Scalar(
                  "SELECT PESO_BRUTO || '/' || PESO_LIQUIDO || '/' || TIPO_FRETE FROM KORVA_MAT.NOTA_ENTRADA")),
              "1200.5/1100/F");
}

// The supplier's species of the last volume, of 42 characters, is posted
// with as many as the header's column holds instead of being refused.
TEST_F(MapeiaAntiga, TheVolumesSpeciesIsKeptToItsColumn) {
    SementesGravacao();
    std::string xml = NFe310();
    Troca(xml, {{"<qVol>40</qVol>\n          <esp>CAIXA</esp>",
                 "<qVol>40</qVol>\n          <esp>CAIXAS DE PAPELAO - CARNE BOVINA CONGELADA</esp>"}});
    auto& t = Carrega2(xml, "NFE");
    Categoria(70);
    t.edt_DataEmi->SetDate(rtl::StrToDate("15/08/2016"));
    CompletaItens();
    t.B_GravaClick(t.B_Grava);
    EXPECT_EQ(rtl::VarToStr(erp.Scalar("SELECT COUNT(*) || '/' || MAX(ESPECIE_VOLUMES) FROM KORVA_MAT.NOTA_ENTRADA")),
              "1/CAIXAS DE PAPELAO - CARNE BOVI");
}

// The three items of one material are one item record: it carries the
// freight of each (10.00 + 20.00), as the header does.
TEST_F(MapeiaAntiga, OneItemRecordCarriesTheFreightOfAllItsItems) {
    SementesGravacao();
    std::string xml = NFe310();
    Troca(xml, {{"<vUnTrib>18.9000000000</vUnTrib>", "<vUnTrib>18.9000000000</vUnTrib><vFrete>10.00</vFrete>"},
                {"<vUnTrib>4.7500000000</vUnTrib>", "<vUnTrib>4.7500000000</vUnTrib><vFrete>20.00</vFrete>"},
                {"<vFrete>0.00</vFrete>", "<vFrete>30.00</vFrete>"}});
    auto& t = Carrega2(xml, "NFE");
    Categoria(70);
    t.edt_DataEmi->SetDate(rtl::StrToDate("15/08/2016"));
    CompletaItens();
    t.B_GravaClick(t.B_Grava);
    EXPECT_EQ(rtl::VarToStr(erp.Scalar("SELECT COUNT(*) || '/' || SUM(I.VALOR_FRETE) || '/' || MAX(N.FRETE) FROM "
                                       "KORVA_MAT.ITEM_ENTRADA I, KORVA_MAT.NOTA_ENTRADA N WHERE "
                                       "N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA")),
              "1/30/30");
}

TEST_F(MapeiaAntiga, TheCTeHeaderHasNoWeights) {
    SementesGravacao();
    erp.Scalar("SELECT KORVA_MAT.SQ_PARAMETRO_IMPORT_XML_CTE.NEXTVAL FROM DUAL");
    erp.Script("INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) "
               "VALUES (2353, 'AQUISICAO DE SERVICO DE TRANSPORTE', 'E', 'FE');"
               "INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (801, 7050);");
    auto& c = Carrega2(Tira(Tira(Tira(CTe200(), "<Comp>", "</Comp>"), "<Comp>", "</Comp>"), "<Comp>", "</Comp>"), "CTE");
    Categoria(71);
    c.edt_DataEmi->SetDate(rtl::StrToDate("15/08/2016"));
    db::TDataSet& d = *c.RxMemoryData;
    d.First();
    c.Confere = false;
    for (auto [campo, v] : {std::pair{"ProdutoPara", "7050"}, {"CfopPara", "2353"}, {"IcmsPara", "090"},
                            {"IpiPara", "03"}, {"CofinsPara", "50"}}) {
        if (d.State() == db::dsBrowse) d.Edit();
        d.FieldByName(campo).SetAsString(v);
    }
    if (d.State() != db::dsBrowse) d.Post();
    c.Confere = true;
    c.B_GravaClick(c.B_Grava);
    EXPECT_EQ(rtl::VarToStr(erp.Scalar("SELECT PESO_BRUTO || '/' || PESO_LIQUIDO || '/' || VALOR_FCP_ST || '/' || "
                                       "VALOR_FCP_ST_RET FROM KORVA_MAT.NOTA_ENTRADA")),
              "0/0//");
}

// A direct-application item of net value 100.40: a distribution of 99.40
// is refused (99 against 100 reais), one of 100.00 passes.
TEST_F(MapeiaAntiga, DirectApplicationAgainstItsDistributionInWholeReais) {
    auto& t = AplicacaoDiretaDistribuida(100.40, 99.40);
    db::TDataSet& dist = *t.RxMDistribuicaoCusto;
    erp.Ui().ClearLog();
    EXPECT_THROW(t.B_GravaClick(t.B_Grava), rtl::Exception);
    ASSERT_FALSE(erp.Ui().Texts().empty());
    EXPECT_EQ(erp.Ui().Texts().front(), "Valor da Distribuição Financeira não confere com os itens da nota. Item:7001");
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA").AsInteger(), 0);

    dist.SetFiltered(false);
    dist.First();
    dist.Edit();
    dist.FieldByName("Valor").SetAsFloat(100.00);
    dist.Post();
    erp.Ui().ClearLog();
    t.B_GravaClick(t.B_Grava);
    EXPECT_EQ(erp.Ui().Texts().back(), "Documento 45678 - Dados Importados com sucesso.");
    EXPECT_EQ(rtl::VarToStr(erp.Scalar("SELECT VALOR FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA")), "100");
}

// Lines of 0.08, 86.07 and 15.35 make exactly 101.50, which goes to 102
// whole reais as the amount it is checked against: a direct-application
// item of 101.50 and an invoice total of 101.50 both post.
TEST_F(MapeiaAntiga, LinesAddingUpToAHalfRealAreThatHalf) {
    auto& t = AplicacaoDiretaDistribuida(101.50, 0.08);
    for (double v : {86.07, 15.35}) DistribuiNaConta3101(v);
    erp.Ui().ClearLog();
    t.B_GravaClick(t.B_Grava);
    ASSERT_FALSE(erp.Ui().Texts().empty());
    EXPECT_EQ(erp.Ui().Texts().back(), "Documento 45678 - Dados Importados com sucesso.");
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA").AsInteger(), 3);
}

TEST_F(MapeiaAntiga, TitlesAddingUpToAHalfRealAreThatHalf) {
    SementesGravacao();
    std::string xml = NFe310();
    Troca(xml, {{"<vNF>28334.45</vNF>", "<vNF>101.50</vNF>"},
                {"<vDup>14167.23</vDup>", "<vDup>0.08</vDup>"},
                {"<vDup>14167.22</vDup>", "<vDup>86.07</vDup></dup><dup><nDup>45678/3</nDup>"
                                          "<dVenc>2016-11-14</dVenc><vDup>15.35</vDup>"}});
    auto& t = Carrega2(xml, "NFE");
    Categoria(70);
    t.edt_DataEmi->SetDate(rtl::StrToDate("15/08/2016"));
    CompletaItens();
    ASSERT_EQ(t.RxMTitulos->RecordCount(), 3);
    erp.Ui().ClearLog();
    t.B_GravaClick(t.B_Grava);
    ASSERT_FALSE(erp.Ui().Texts().empty());
    EXPECT_EQ(erp.Ui().Texts().back(), "Documento 45678 - Dados Importados com sucesso.");
    EXPECT_EQ(rtl::VarToStr(erp.Scalar("SELECT COUNT(*) || '/' || SUM(VALOR) FROM KORVA_FIN.TITULO_PAGAR")),
              "3/101.5");
}

// An error while the distribution's copy is filtered to a product stops the
// posting with that error, the copy unfiltered, even when unfiltering fails
// as well (its scroll handler failing for good: a lost connection).
TEST_F(MapeiaAntiga, AnErrorOnTheFilteredDistributionCopyStopsThePosting) {
    auto& t = AplicacaoDiretaDistribuida(100, 100);
    db::TDataSet& copia = *t.RxMDistribuicaoCustoAux;
    bool perdida = false;
    copia.AfterScroll = [&perdida](db::TDataSet& c) {
        if (c.Filtered()) perdida = true;
        if (perdida) throw rtl::Exception("Conexão perdida");
    };
    erp.Ui().ClearLog();
    try {
        t.B_GravaClick(t.B_Grava);
        ADD_FAILURE() << "posted";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Importação não realizada!\r\rConexão perdida");
    }
    EXPECT_TRUE(perdida);
    EXPECT_FALSE(copia.Filtered());
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA").AsInteger(), 0);
    db::TDatabase* base = db::TDatabase::Find("Data_Base");
    ASSERT_TRUE(base);
    EXPECT_FALSE(base->InTransaction());
    // The connection back: the same posting goes through.
    copia.AfterScroll = nullptr;
    t.B_GravaClick(t.B_Grava);
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA").AsInteger(), 1);
}

// The document's partner, checked after the titles: an inactive entity and
// an entity that is no supplier stop with their dialogs, nothing written.
TEST_F(MapeiaAntiga, ThePartnersFailuresAreDialogs) {
    SementesGravacao();
    auto& t = Carrega2(NFe310(), "NFE");
    Categoria(70);
    t.edt_DataEmi->SetDate(rtl::StrToDate("15/08/2016"));
    CompletaItens();
    struct Caso {
        const char* Sql;
        const char* Texto;
        const char* Titulo;
    } casos[] = {
        {"UPDATE KORVA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 500",
         "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", nullptr},
        {"DELETE FROM KORVA_MAT.FORNECEDOR WHERE ID_ENTIDADE = 500",
         " - Atenção! Para notas de entrada a entidade cadastrada deve ser um Fornecedor.", "Informação"},
    };
    for (const Caso& c : casos) {
        erp.Exec("UPDATE KORVA_VEN.ENTIDADE SET ATIVA = 1 WHERE ID_ENTIDADE = 500");
        erp.Exec(c.Sql);
        erp.Ui().ClearLog();
        try {
            t.B_GravaClick(t.B_Grava);
            ADD_FAILURE() << "posted";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), "Importação não realizada!\r\rOperation aborted");
        }
        ASSERT_NE(erp.Ui().Last(), nullptr);
        EXPECT_EQ(erp.Ui().Last()->text, c.Texto);
        if (c.Titulo) {
            EXPECT_EQ(erp.Ui().Last()->caption, c.Titulo);
        }
        EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA").AsInteger(), 0);
    }
}

// Under the automatic rules the item record keeps the ids of the three
// rules that mapped it.
TEST_F(MapeiaAntiga, TheAutomaticRulesIdsAreStoredWithTheItem) {
    SementesGravacao();
    RegrasAutomaticas("090");
    auto& t = Carrega2(NFe310(), "NFE");
    t.edt_Data->SetDate(rtl::StrToDate("01/03/2026"));
    t.HabilitaDesabilitaImpostoEntradaAutomatico();
    ASSERT_TRUE(t.vImpostoEntradaAutomatico);
    Categoria(70);
    t.edt_DataEmi->SetDate(rtl::StrToDate("15/08/2016"));
    CompletaItens();
    t.B_GravaClick(t.B_Grava);
    EXPECT_EQ(erp.Ui().Texts().back(), "Documento 45678 - Dados Importados com sucesso.");
    EXPECT_EQ(rtl::VarToStr(erp.Scalar("SELECT ID_PARAMETRO_IMP_ENT_ICMS || '/' || ID_PARAMETRO_IMP_ENT_IPI || '/' || "
                                       "ID_PARAMETRO_IMP_ENT_PISCOFINS || '/' || CODIGO_NATUREZA_OPERACAO FROM "
                                       "KORVA_MAT.ITEM_ENTRADA")),
              "51/61/71/2101");
}

}  // namespace
}  // namespace tela_antiga_teste
