// The oldest XML import on the ERP fixture: an NF-e 2.00 and a CT-e 1.04 of
// the XML binding tests, sent by the meat packer 300 to company 1 (SP);
// the load, the mapping grid, the entry category and the titles.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <string>
#include <tuple>
#include <vector>

#include "LarguraColunas.h"
#include "Mapeamento.h"
#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/NumEdit.h"
#include "foundation/U_Preview.h"
#include "foundation/detail/Programas.h"
#include "inbound/import_old/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "report/Page.h"
#include "report/Roles.h"
#include "net/IdHTTP.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/GridCommon.h"
#include "vcl/Keys.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"
#include "xmlbinding/nfe_v200/procNFe_v200.h"
#include "xmldom/XMLComponent.h"

using mapeamento_teste::Tira;
using mapeamento_teste::Troca;

namespace {

std::string Dados(const char* caminho) {
    return rtl::ReadFileText(std::string(FAT_SOURCE_DIR) + "/tests/xmlbinding/" + caminho);
}
std::string NFe200() { return Dados("nfe_v200/data/nfe200_autorizada.xml"); }
std::string CTe104() { return Dados("cte/data/cte_v104_autorizado.xml"); }

// The element children of a node, each with its own in brackets: "a(b c) d".
std::string Arvore(const xmldom::IXMLNodePtr& no) {
    std::string r;
    auto filhos = no->ChildNodes();
    for (int i = 0; i < filhos->Count(); ++i) {
        auto f = filhos->Nodes(i);
        if (f->NodeType() != xmldom::ntElement) continue;
        r += (r.empty() ? "" : " ") + f->NodeName();
        if (const std::string dentro = Arvore(f); !dentro.empty()) r += "(" + dentro + ")";
    }
    return r;
}

// The import dialog as the screen sees it.
struct Origem : IOrigemImportacaoXML {
    double empresa = 1;
    int tipo = 0;
    std::string chave, destinatario;
    double codEmpresa() override { return empresa; }
    int RGPTIPO() override { return tipo; }
    std::string edt_ChaveAcesso() override { return chave; }
    void LimpaChaveAcesso() override { chave.clear(); }
    net::TIdHTTP* http = nullptr;
    net::TIdHTTP* IdHTTP1() override { return http; }
    void SetCNPJDestinatario(const std::string& c) override { destinatario = c; }
};

class XmlAntiga : public testsupport::ErpTest {
protected:
    TF_Nota_Entrada_DE_PARA_Produtos* tela = nullptr;
    Origem origem;

    void SetUp() override {
        erp.Script(
            "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (1, 'FRIGORIFICO DESTINO LTDA', 'SP');"
            "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF, ATIVA) "
            "VALUES (500, 'FRIGORIFICO VALE DO BOI LTDA', '12345678000190', 'SP', 1);"
            "INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF) "
            "VALUES (300, 500, '12345678000190', 'FRIGORIFICO VALE DO BOI LTDA', 'SP');"
            "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF, ATIVA) "
            "VALUES (520, 'OUTRO FORNECEDOR LTDA', '11111111000111', 'MG', 1);"
            "INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF) "
            "VALUES (320, 520, '11111111000111', 'OUTRO FORNECEDOR LTDA', 'MG');");
    }
    void TearDown() override {
        if (tela) tela->Free();
        testsupport::ErpTest::TearDown();
    }

    // Created, bound and shown as the import dialog does it; tipo 0 NF-e, 1 CT-e.
    TF_Nota_Entrada_DE_PARA_Produtos& Abre(const std::string& xml, int tipo, double fornecedor = 0) {
        if (tela) tela->Free();
        origem.tipo = tipo;
        tela = vcl::CreateForm<TF_Nota_Entrada_DE_PARA_Produtos>(nullptr, &origem);
        tela->XMLDocument1->SetActive(false);
        tela->XMLDocument1->XML.Clear();
        tela->XMLDocument1->XML.Add(xml);
        tela->ExecutaWS();
        tela->codigo_fornecedor = fornecedor;
        tela->FormShow(tela);
        return *tela;
    }
    std::string Campo(db::TDataSet& d, const char* c) {
        const db::TField& f = d.FieldByName(c);
        return f.IsNull() ? "<null>" : f.AsString();
    }
    // The titles as "value|number|due|seq|approved".
    std::vector<std::string> Titulos() {
        std::vector<std::string> r;
        db::TDataSet& t = *tela->RxMTitulos;
        for (t.First(); !t.Eof(); t.Next())
            r.push_back(rtl::FormatFloat("0.00", t.FieldByName("Valor").AsFloat()) + "|" +
                        t.FieldByName("NumeroDuplicata").AsString() + "|" + t.FieldByName("DataVencimento").AsString() +
                        "|" + t.FieldByName("Sequencial").AsString() + "|" + t.FieldByName("Aprovado").AsString());
        return r;
    }
    void Categoria(double c) {
        tela->edt_CategoriaEntrada->SetText(rtl::FloatToStr(c));
        tela->edt_CategoriaEntradaExit(tela->edt_CategoriaEntrada);
    }
    // The mapping tables of category 10 and the supplier's product memory.
    void DeParaCategoria10() {
        erp.Script(
            "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO) VALUES (10, 'COMPRA');"
            "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO) VALUES (11, 'OUTRA');"
            "INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) "
            "VALUES ('1102', 'COMPRA DENTRO', 'E', 'DE');"
            "INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA, "
            "CST_PADRAO_IPI) VALUES ('1403', 'COMPRA ST', 'E', 'DE', '049');"
            "INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) "
            "VALUES ('2102', 'COMPRA FORA', 'E', 'FE');"
            "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO) VALUES ('090', 'OUTRAS');"
            "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO) VALUES ('060', 'ST');"
            "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO) "
            "VALUES ('003', 'NAO TRIB', 'E');"
            "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, OPERACAO) "
            "VALUES ('049', 'OUTRAS', 'E');"
            "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, OPERACAO) "
            "VALUES ('50', 'CREDITO', 'E');"
            "INSERT INTO KORVA_MAT.DEPARA_NATUREZA_OPERACAO (ID_DEPARA_NATUREZA_OPERACAO, SEQUENCIAL_CATEGORIA_ENTRADA, "
            "CODIGO_NATUREZA_OPERACAO_DE, CODIGO_NATUREZA_OPERACAO_PARA) VALUES (1, 10, '5102', '1102');"
            "INSERT INTO KORVA_MAT.DEPARA_NATUREZA_OPERACAO (ID_DEPARA_NATUREZA_OPERACAO, SEQUENCIAL_CATEGORIA_ENTRADA, "
            "CODIGO_NATUREZA_OPERACAO_DE, CODIGO_NATUREZA_OPERACAO_PARA) VALUES (2, 10, '5405', '1403');"
            "INSERT INTO KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA (ID_DEPARA_ST, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_DE, "
            "CODIGO_ST_PARA) VALUES (1, 10, '000', '090');"
            "INSERT INTO KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA (ID_DEPARA_ST, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_DE, "
            "CODIGO_ST_PARA) VALUES (2, 10, '060', '060');"
            "INSERT INTO KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI (ID_DEPARA_ST_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, "
            "CODIGO_SITUACAO_IPI_DE, CODIGO_SITUACAO_IPI_PARA) VALUES (1, 10, '053', '003');"
            "INSERT INTO KORVA_MAT.DEPARA_ST_PIS_COFINS (ID_DEPARA_ST_PIS_COFINS, SEQUENCIAL_CATEGORIA_ENTRADA, "
            "CODIGO_ST_PIS_COFINS_DE, CODIGO_ST_PIS_COFINS_PARA) VALUES (1, 10, '01', '50');"
            "INSERT INTO KORVA_MAT.ALMOXARIFADO (ID_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (801, 'CAMARA', 1);"
            "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, SITUACAO, APLICACAO_DIRETA, "
            "CODIGO_ALMOXARIFADO) VALUES (7001, 'ALCATRA', 'KG', 'D', 0, 801);"
            "INSERT INTO KORVA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO) "
            "VALUES (7001, 'KG', 1);"
            "INSERT INTO KORVA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, "
            "CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) VALUES (1, 300, 7001, '2001');");
    }
};

}  // namespace

TEST_F(XmlAntiga, NFeHeaderSupplierTransportAndDuplicates) {
    auto& t = Abre(NFe200(), 0);
    EXPECT_EQ(t.TipoDocumento, "NFe");
    EXPECT_EQ(origem.destinatario, "98765432000110");
    EXPECT_EQ(t.CNPJEmitente, "12345678000190");
    EXPECT_EQ(t.ChaveAcessoNFe, "NFe35120312345678000190550010000045671000045673");
    EXPECT_EQ(t.DataEmissao, "15/03/2012");
    EXPECT_FALSE(t.edt_DataEmi->Enabled());
    EXPECT_EQ(t.NumeroNota, "4567");
    EXPECT_EQ(t.Especie, "55");
    EXPECT_EQ(t.ValorTotal, "27167.23");
    EXPECT_EQ(t.L_Valor->Caption(), "27167.23");
    // The posting runs from the base screen's own save button.
    EXPECT_EQ(t.B_Grava->Caption(), "&Grava");
    EXPECT_EQ(t.codFornec, 300);
    EXPECT_EQ(t.L_Remetente->Caption(), "FRIGORIFICO VALE DO BOI LTDA");
    // The last volume wins.
    EXPECT_EQ(t.PesoBruto, "836.400");
    // The duplicates, numbered from 1; their numbers cut to 7 characters.
    EXPECT_EQ(Titulos(), (std::vector<std::string>{"13583,62|4567-1|14/04/2012|1|0", "13583,61|4567-2|14/05/2012|2|0"}));
    EXPECT_EQ(t.pgcItens->Height, 347);
    EXPECT_TRUE(t.btnPreview->Visible());
    EXPECT_TRUE(t.Memo_OrdemCompra->Visible());
    EXPECT_FALSE(t.grpDocReferenciados->Visible());
    EXPECT_FALSE(t.pTituloPagar->Visible());
    EXPECT_TRUE(t.Confere);
    // The items wait for the category.
    EXPECT_EQ(t.RxMemoryData->RecordCount(), 0);
}

TEST_F(XmlAntiga, LoadEdgeCases) {
    // Without dEmi the date reads "//" and stays for the user.
    auto& t = Abre(Troca(NFe200(), "<dEmi>2012-03-15</dEmi>", ""), 0);
    EXPECT_EQ(t.DataEmissao, "//");
    EXPECT_TRUE(t.edt_DataEmi->Enabled());
    // A duplicate without its optional dVenc opens the screen with its title
    // due on no date, for the clerk to type.
    Abre(Troca(NFe200(), "<dVenc>2012-04-14</dVenc>", ""), 0);
    EXPECT_EQ(Titulos(), (std::vector<std::string>{"13583,62|4567-1||1|0", "13583,61|4567-2|14/05/2012|2|0"}));
    EXPECT_TRUE(tela->RxMTitulos->Locate("NumeroDuplicata", rtl::Variant("4567-1")));
    EXPECT_TRUE(tela->RxMTitulos->FieldByName("DataVencimento").IsNull());
    // A supplier set by the dialog wins over the document's tax number.
    Abre(NFe200(), 0, 320);
    EXPECT_EQ(tela->codFornec, 320);
    EXPECT_EQ(tela->L_Remetente->Caption(), "OUTRO FORNECEDOR LTDA");
    // An unknown entity: its message and a silent abort of the show.
    erp.Exec("UPDATE KORVA_VEN.ENTIDADE SET CPF_CNPJ = '0' WHERE ID_ENTIDADE = 500");
    erp.Ui().ClearLog();
    EXPECT_THROW(Abre(NFe200(), 0), rtl::EAbort);
    ASSERT_EQ(erp.Ui().Log().size(), 1u);
    EXPECT_EQ(erp.Ui().Log()[0].text, "Entidade não cadastrada");
    EXPECT_EQ(erp.Ui().Log()[0].caption, "Importação XML");
    // A document of the wrong kind fails in the binding.
    EXPECT_ANY_THROW(Abre(CTe104(), 0));
}

TEST_F(XmlAntiga, CTeHeaderRelatedDocumentsAndInvoiceTitle) {
    erp.Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO, NUMERO_DOCUMENTO, SERIE, "
             "DATA_EMISSAO) VALUES (90, 1, '35110555666777000188550010000033331000033334', 3333, '1', "
             "TO_DATE('18/05/2011','DD/MM/YYYY'))");
    const std::string outra =
        "<infNFe><chave>35110555666777000188550010000044441000044445</chave></infNFe>";
    auto& t = Abre(Troca(CTe104(), "</infNFe>\n      </rem>", "</infNFe>" + outra + "\n      </rem>"), 1);
    EXPECT_EQ(t.TipoDocumento, "CTe");
    // An Id of 47 characters: its last 44.
    EXPECT_EQ(t.ChaveAcessoNFe, "35110512345678000190570010000012341000012345");
    EXPECT_EQ(t.Especie, "57");
    EXPECT_EQ(t.NumeroNota, "1234");
    EXPECT_EQ(t.ValorTotal, "870.00");
    EXPECT_EQ(t.valorServico, "870.00");
    EXPECT_EQ(t.TotalProdutos, "0");
    EXPECT_EQ(t.PesoBruto, "0");
    EXPECT_EQ(t.DataEmissao, "20/05/2011");
    EXPECT_EQ(t.pgcItens->Height, 135);
    EXPECT_FALSE(t.btnPreview->Visible());
    EXPECT_TRUE(t.grpDocReferenciados->Visible());
    EXPECT_TRUE(t.pTituloPagar->Visible());
    // The infNF and every sibling after it (the key elements read with empty
    // children), then the key rows: found, and not among the company's.
    std::vector<std::string> docs;
    db::TDataSet& d = *t.RxMemoryDocRelacionados;
    for (d.First(); !d.Eof(); d.Next())
        docs.push_back(Campo(d, "Nota") + "|" + Campo(d, "DataEmissao") + "|" + Campo(d, "especie") + "|" +
                       Campo(d, "serie") + "|" + Campo(d, "Mod") + "|" + Campo(d, "chaveacesso"));
    EXPECT_EQ(docs, (std::vector<std::string>{
                        "9001|19/05/2011|NF|3|01|<null>", "9002|19/05/2011|NF|3|01|<null>",
                        "<null>|//|<null>|<null>|<null>|<null>", "<null>|//|<null>|<null>|<null>|<null>",
                        "3333|18/05/2011|NFe|1|NFe|35110555666777000188550010000033331000033334",
                        "<null>|<null>|NFe|<null>|NFe|35110555666777000188550010000044441000044445"}));
    // The invoice's title: the CT-e's number and issue date.
    EXPECT_EQ(Titulos(), (std::vector<std::string>{"870,00|1234|20/05/2011|1|0"}));
}

TEST_F(XmlAntiga, NFeMappingByCategory) {
    DeParaCategoria10();
    auto& t = Abre(NFe200(), 0);
    erp.Ui().ClearLog();
    // An unknown category: its message, nothing read.
    EXPECT_THROW(Categoria(99), rtl::EAbort);
    ASSERT_EQ(erp.Ui().Log().size(), 1u);
    EXPECT_EQ(erp.Ui().Log()[0].text, "Categoria de entrada não cadastrada");
    EXPECT_EQ(erp.Ui().Log()[0].caption, ".:: Informação ::.");
    EXPECT_EQ(t.RxMemoryData->RecordCount(), 0);
    // 0 or less shows the description lookup's result and does nothing else.
    Categoria(0);
    EXPECT_EQ(t.RxMemoryData->RecordCount(), 0);
    Categoria(10);
    EXPECT_EQ(t.lblCategoria->Caption(), "COMPRA");
    db::TDataSet& d = *t.RxMemoryData;
    ASSERT_EQ(d.RecordCount(), 3);
    d.First();
    // The remembered material with its unit, warehouse and factor.
    EXPECT_EQ(Campo(d, "ProdutoPara"), "7001");
    EXPECT_EQ(Campo(d, "DescricaoProdutoPara"), "ALCATRA");
    EXPECT_EQ(Campo(d, "CodigoAlmoxarifado"), "801");
    EXPECT_EQ(Campo(d, "QuantidadeConvertida"), "850,25");
    EXPECT_EQ(Campo(d, "CfopPara"), "1102");
    // orig "0" and CST "00" give "000"; IPI "53" is looked up as "053".
    EXPECT_EQ(Campo(d, "IcmsDe"), "000");
    EXPECT_EQ(Campo(d, "IcmsPara"), "090");
    EXPECT_EQ(Campo(d, "AliquotaIcms"), "12");
    EXPECT_EQ(Campo(d, "BaseCalculoIcms"), "16189,73");
    EXPECT_EQ(Campo(d, "IpiDe"), "53");
    EXPECT_EQ(Campo(d, "IpiPara"), "003");
    // The column shows the PIS situation; the mapping follows the COFINS one.
    EXPECT_EQ(Campo(d, "CofinsDe"), "01");
    EXPECT_EQ(Campo(d, "CofinsPara"), "50");
    EXPECT_EQ(Campo(d, "AliquotaPis"), "1,65");
    EXPECT_EQ(Campo(d, "AliquotaCofins"), "7,6");
    EXPECT_EQ(Campo(d, "ValorFrete"), "120");
    d.Next();
    // No product memory: no material; the CFOP's default IPI situation
    // overwrites the row's.
    EXPECT_EQ(Campo(d, "ProdutoPara"), "<null>");
    EXPECT_EQ(Campo(d, "CodigoAlmoxarifado"), "<null>");
    EXPECT_EQ(Campo(d, "CfopPara"), "1403");
    EXPECT_EQ(Campo(d, "IcmsDe"), "060");
    EXPECT_EQ(Campo(d, "CofinsDe"), "06");
    d.Next();
    // Simple national: the CSOSN alone.
    EXPECT_EQ(Campo(d, "IcmsDe"), "101");
    EXPECT_EQ(Campo(d, "IpiDe"), "50");
    EXPECT_EQ(Campo(d, "CofinsDe"), "99");
    // A second category re-reads nothing.
    Categoria(11);
    EXPECT_EQ(t.old_Categoria, 10);
    EXPECT_EQ(t.RxMemoryData->RecordCount(), 3);
    // Retyped into a number that names no category: refused as the first time.
    erp.Ui().ClearLog();
    t.edt_CategoriaEntrada->SetText("99440019944002");
    EXPECT_THROW(t.edt_CategoriaEntradaExit(t.edt_CategoriaEntrada), rtl::EAbort);
    ASSERT_EQ(erp.Ui().Log().size(), 1u);
    EXPECT_EQ(erp.Ui().Log()[0].text, "Categoria de entrada não cadastrada");
    EXPECT_EQ(erp.Ui().Log()[0].caption, ".:: Informação ::.");
    EXPECT_EQ(t.lblCategoria->Caption(), "");
    EXPECT_EQ(t.old_Categoria, 10);
    EXPECT_EQ(t.RxMemoryData->RecordCount(), 3);
}

// The readers of one item's taxes over the groups the items of a document may carry.
TEST_F(XmlAntiga, TaxReadersOfAnItem) {
    struct Caso {
        const char* Icms;
        const char* Ipi;
        const char* Cst;
        const char* Aliquota;
        const char* Valor;
        const char* CstIpi;
    } casos[] = {
        {"<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>12.00</pICMS>"
         "<vICMS>12.00</vICMS></ICMS00>",
         "<IPINT><CST>53</CST></IPINT>", "000", "12.00", "12.00", "53"},
        {"<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>",
         "<IPITrib><CST>5</CST><vBC>10.00</vBC><pIPI>5.00</pIPI><vIPI>0.50</vIPI></IPITrib>", "102", "", "", "5"},
        // Whatever its CSOSN, the last group gives the values.
        {"<ICMSSN900><orig>1</orig><CSOSN></CSOSN><modBC>3</modBC><vBC>50.00</vBC><pICMS>4.00</pICMS>"
         "<vICMS>2.00</vICMS></ICMSSN900>",
         "", "", "4.00", "2.00", ""},
    };
    for (const Caso& c : casos) {
        const std::string xml = std::string("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe><infNFe>"
                                            "<det nItem=\"1\"><imposto><ICMS>") +
                                c.Icms + "</ICMS><IPI>" + c.Ipi + "</IPI></imposto></det></infNFe></NFe></nfeProc>";
        auto& t = Abre(NFe200(), 0);
        t.XMLDocument1->SetActive(false);
        t.XMLDocument1->XML.Clear();
        t.XMLDocument1->XML.Add(xml);
        t.ExecutaWS();
        auto imposto = t.DocXML->Get_NFe()->Get_InfNFe()->Get_Det()->Get_Item(0)->Get_Imposto();
        std::string cst, aliq, aliqSt, base, baseSt, valor, valorSt, cstIpi, aIpi, bIpi, vIpi;
        TF_Nota_Entrada_DE_PARA_Produtos::LeIcmsNFe(imposto->Get_ICMS(), cst, aliq, aliqSt, base, baseSt, valor,
                                                    valorSt);
        TF_Nota_Entrada_DE_PARA_Produtos::LeIpiNFe(imposto->Get_IPI(), cstIpi, aIpi, bIpi, vIpi);
        EXPECT_EQ(cst, c.Cst) << c.Icms;
        EXPECT_EQ(aliq, c.Aliquota) << c.Icms;
        EXPECT_EQ(valor, c.Valor) << c.Icms;
        EXPECT_EQ(cstIpi, c.CstIpi) << c.Ipi;
    }
}

// PIS and COFINS: the situations are asked for in turn (Aliq, NT, Outr,
// Qtde) up to the first with a CST, and of the others only the CST is read.
// The screen reads without creating, which leaves the document as it came;
// on a document that creates what a read asks for, each situation asked for
// and absent is added, holding only its CST, in the order asked.
TEST_F(XmlAntiga, PisCofinsReaderAsksForTheSituationsInTurn) {
    struct Caso {
        const char* Grupo;
        const char* Conteudo;
        const char* Cst;
        const char* Aliquota;
        const char* Base;
        const char* Valor;
        const char* Arvore;  // once read on a document that creates
    } casos[] = {
        {"PIS", "<PISOutr><CST>99</CST><vBC>100.00</vBC><pPIS>1.65</pPIS><vPIS>1.65</vPIS></PISOutr>", "99", "1.65",
         "100.00", "1.65", "PISOutr(CST vBC pPIS vPIS) PISAliq(CST) PISNT(CST)"},
        {"PIS", "<PISNT><CST>07</CST></PISNT>", "07", "", "", "", "PISNT(CST) PISAliq(CST)"},
        {"PIS", "<PISAliq><CST>01</CST><vBC>200.00</vBC><pPIS>1.65</pPIS><vPIS>3.30</vPIS></PISAliq>", "01", "1.65",
         "200.00", "3.30", "PISAliq(CST vBC pPIS vPIS)"},
        {"PIS", "<PISQtde><CST>03</CST><qBCProd>10</qBCProd><vAliqProd>0.50</vAliqProd><vPIS>5.00</vPIS></PISQtde>",
         "03", "", "", "5.00", "PISQtde(CST qBCProd vAliqProd vPIS) PISAliq(CST) PISNT(CST) PISOutr(CST)"},
        // Two situations with a CST: NT comes before Outr.
        {"PIS", "<PISOutr><CST>49</CST><vPIS>1.00</vPIS></PISOutr><PISNT><CST>08</CST></PISNT>", "08", "", "", "",
         "PISOutr(CST vPIS) PISNT(CST) PISAliq(CST)"},
        {"COFINS",
         "<COFINSOutr><CST>98</CST><vBC>100.00</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>7.60</vCOFINS></COFINSOutr>", "98",
         "7.60", "100.00", "7.60", "COFINSOutr(CST vBC pCOFINS vCOFINS) COFINSAliq(CST) COFINSNT(CST)"},
        {"COFINS", "<COFINSNT><CST>06</CST></COFINSNT>", "06", "", "", "", "COFINSNT(CST) COFINSAliq(CST)"},
    };
    auto& t = Abre(NFe200(), 0);
    for (const Caso& c : casos) {
        for (const bool criaAoLer : {false, true}) {
            SCOPED_TRACE(std::string(c.Conteudo) + (criaAoLer ? " creating" : " as the screen reads"));
            const std::string grupo = c.Grupo;
            t.XMLDocument1->SetActive(false);
            t.XMLDocument1->XML.Clear();
            t.XMLDocument1->XML.Add("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe><infNFe>"
                                    "<det nItem=\"1\"><imposto><" + grupo + ">" + c.Conteudo + "</" + grupo +
                                    "></imposto></det></infNFe></NFe></nfeProc>");
            t.ExecutaWS();
            if (criaAoLer) {
                const xmldom::IXMLDocumentPtr& doc = t.XMLDocument1->Document();
                doc->SetOptions(doc->Options() & ~xmldom::doReadWithoutCreate);
            }
            auto imposto = t.DocXML->Get_NFe()->Get_InfNFe()->Get_Det()->Get_Item(0)->Get_Imposto();
            xmldom::IXMLNodePtr no = grupo == "PIS" ? xmldom::IXMLNodePtr(imposto->Get_PIS())
                                                    : xmldom::IXMLNodePtr(imposto->Get_COFINS());
            const std::string antes = Arvore(no);
            std::string cst = "x", aliq = "x", base = "x", valor = "x";
            if (grupo == "PIS")
                TF_Nota_Entrada_DE_PARA_Produtos::LePisCofinsNFe(imposto->Get_PIS(), cst, aliq, base, valor);
            else
                TF_Nota_Entrada_DE_PARA_Produtos::LePisCofinsNFe(imposto->Get_COFINS(), cst, aliq, base, valor);
            EXPECT_EQ(cst, c.Cst);
            EXPECT_EQ(aliq, c.Aliquota);
            EXPECT_EQ(base, c.Base);
            EXPECT_EQ(valor, c.Valor);
            EXPECT_EQ(Arvore(no), criaAoLer ? std::string(c.Arvore) : antes);
        }
    }
}

TEST_F(XmlAntiga, CTeMappingByCategory) {
    DeParaCategoria10();
    erp.Script(
        "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_UNIDADE_MEDIDA, SITUACAO, APLICACAO_DIRETA, "
        "CODIGO_ALMOXARIFADO) VALUES (7050, 'FRETE SOBRE COMPRAS', 'SV', 'D', 1, 801);"
        "INSERT INTO KORVA_MAT.PARAMETRO_IMPORT_XML_CTE (ID_PARAMETRO_IMPORT_XML_CTE, SEQUENCIAL_CATEGORIA_ENTRADA, "
        "MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI, "
        "CST_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES (1, 10, 'Frete Valor', 7050, 'SV', '060', 12, '049', 0, "
        "'50', 1.65, 7.6);");
    // A component with parameters: the material and the fixed taxes, the
    // category's ICMS translation over the parameter's.
    auto& t = Abre(CTe104(), 1);
    Categoria(10);
    db::TDataSet& d = *t.RxMemoryData;
    ASSERT_EQ(d.RecordCount(), 1);
    d.First();
    EXPECT_EQ(Campo(d, "ProdutoDescricao"), "FRETE VALOR");
    EXPECT_EQ(Campo(d, "ProdutoPara"), "7050");
    EXPECT_EQ(Campo(d, "ProdutoQtde"), "1");
    EXPECT_EQ(Campo(d, "ProdutoValor"), "870");
    EXPECT_EQ(Campo(d, "IcmsDe"), "00");
    EXPECT_EQ(Campo(d, "IcmsPara"), "060");
    EXPECT_EQ(Campo(d, "IpiPara"), "049");
    EXPECT_EQ(Campo(d, "CofinsPara"), "50");
    EXPECT_EQ(Campo(d, "AliquotaCofins"), "7,6");
    EXPECT_EQ(Campo(d, "CfopDe"), "5353");
    // Without Comp one item "FRETE"; without parameters the category's ICMS
    // translation, IPI "053" and no PIS/COFINS.
    erp.Exec("INSERT INTO KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA (ID_DEPARA_ST, SEQUENCIAL_CATEGORIA_ENTRADA, "
             "CODIGO_ST_DE, CODIGO_ST_PARA) VALUES (3, 10, '00', '090')");
    auto& u = Abre(Tira(CTe104(), "<Comp>", "</Comp>"), 1);
    Categoria(10);
    db::TDataSet& e = *u.RxMemoryData;
    ASSERT_EQ(e.RecordCount(), 1);
    e.First();
    EXPECT_EQ(Campo(e, "ProdutoDescricao"), "FRETE");
    EXPECT_EQ(Campo(e, "ProdutoValor"), "870");
    EXPECT_EQ(Campo(e, "ProdutoPara"), "<null>");
    EXPECT_EQ(Campo(e, "IpiDe"), "053");
    EXPECT_EQ(Campo(e, "IpiPara"), "003");
    EXPECT_EQ(Campo(e, "IcmsPara"), "090");
    EXPECT_EQ(Campo(e, "ValorIcms"), "104,4");
    EXPECT_EQ(Campo(e, "AliquotaPis"), "0");
    EXPECT_EQ(Campo(e, "CofinsDe"), "<null>");
    EXPECT_EQ(Campo(e, "UnidadeMedida"), "<null>");
}

TEST_F(XmlAntiga, MappingGridLookupsAndChecks) {
    DeParaCategoria10();
    auto& t = Abre(NFe200(), 0);
    Categoria(10);
    db::TDataSet& d = *t.RxMemoryData;
    d.First();
    // The CFOP lookup offers the natures of the supplier's state ('DE').
    std::vector<std::string> oferecidos;
    auto escolhe = [&](const std::string& escolha) {
        erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&, escolha](TF_PesquisaGlobal5& p) {
            oferecidos.clear();
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                oferecidos.push_back(p.Query->Fields(0).AsString());
            if (escolha.empty()) {
                erp.Ui().Click(p.B_Cancela);
                return;
            }
            ASSERT_TRUE(p.Query->Locate(p.Query->Fields(0).FieldName(), rtl::Variant(escolha)));
            erp.Ui().Click(p.B_OK);
        });
    };
    escolhe("1403");
    t.cxGrid1DBBandedTableView1Column8PropertiesButtonClick(t.cxGrid1DBBandedTableView1, 0);
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"1102", "1403"}));
    EXPECT_EQ(Campo(d, "CfopPara"), "1403");
    EXPECT_EQ(Campo(d, "IpiPara"), "049");  // the nature's default
    // A cancelled lookup changes nothing.
    escolhe("");
    t.cxGrid1DBBandedTableView1Column8PropertiesButtonClick(t.cxGrid1DBBandedTableView1, 0);
    EXPECT_EQ(Campo(d, "CfopPara"), "1403");
    // A supplier of another state: 'FE' only, and 'DE' refused.
    erp.Exec("UPDATE KORVA_MAT.FORNECEDOR SET UF = NULL WHERE CODIGO_FORNECEDOR = 300");
    escolhe("2102");
    t.cxGrid1DBBandedTableView1Column8PropertiesButtonClick(t.cxGrid1DBBandedTableView1, 0);
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"2102"}));
    erp.Ui().ClearLog();
    d.Edit();
    EXPECT_THROW(d.FieldByName("CfopPara").SetAsString("1102"), rtl::EAbort);
    ASSERT_EQ(erp.Ui().Log().size(), 1u);
    EXPECT_EQ(erp.Ui().Log()[0].text, "CFOP inválido.");
    EXPECT_EQ(erp.Ui().Log()[0].caption, "CFOP");
    // Clearing a code is always accepted; an unknown situation is refused.
    for (const char* c : {"CfopPara", "IcmsPara", "IpiPara", "CofinsPara"}) EXPECT_NO_THROW(d.FieldByName(c).SetAsString(""));
    erp.Ui().ClearLog();
    EXPECT_THROW(d.FieldByName("IcmsPara").SetAsString("999"), rtl::EAbort);
    EXPECT_THROW(d.FieldByName("IpiPara").SetAsString("999"), rtl::EAbort);
    EXPECT_THROW(d.FieldByName("CofinsPara").SetAsString("999"), rtl::EAbort);
    EXPECT_EQ(erp.Ui().Texts(), (std::vector<std::string>{"ICMS inválido.", "IPI inválido.", "PIS/Cofins inválido."}));
    d.Cancel();
    // The factor converts exactly: 2 × 1.23456 → 2.469.
    d.Edit();
    d.FieldByName("ProdutoQtde").SetAsFloat(1.23456);
    d.FieldByName("FatorConversao").SetAsFloat(2);
    EXPECT_EQ(Campo(d, "QuantidadeConvertida"), "2,469");
    // No conversion row for the unit: the factor stays.
    d.Edit();
    d.FieldByName("UnidadeMedida").SetAsString("CX");
    d.Post();
    t.AtualizaFatorConversao("7001", "CX");
    EXPECT_EQ(Campo(d, "FatorConversao"), "2");
    // An unusable material is cleared from the row with its message.
    erp.Ui().ClearLog();
    d.Edit();
    d.FieldByName("ProdutoPara").SetAsString("7999");
    EXPECT_EQ(Campo(d, "ProdutoPara"), "<null>");
    EXPECT_EQ(erp.Ui().Texts(), (std::vector<std::string>{"Material não existe ou está bloqueado!"}));
}

// A factor typed into the grid's cell and left with Tab or Enter: its change
// rule converts the quantity and posts the row, once.
TEST_F(XmlAntiga, FactorTypedInTheGridConvertsAndPostsTheRow) {
    DeParaCategoria10();
    for (vcl::Word tecla : {vcl::Word(vcl::VK_TAB), vcl::Word(vcl::VK_RETURN)}) {
        SCOPED_TRACE(tecla);
        auto& t = Abre(Tira(CTe104(), "<Comp>", "</Comp>"), 1);
        Categoria(10);
        db::TDataSet& d = *t.RxMemoryData;
        ASSERT_EQ(d.RecordCount(), 1);
        d.First();
        vcl::TcxCustomGridTableView* v = t.cxGrid1DBBandedTableView1;
        v->SetFocusedColumn(v->GetColumnByFieldName("FatorConversao"));
        v->ShowEditor();
        v->SiteKeyPress(U'3');
        vcl::Word k = tecla;
        v->SiteKeyDown(k, {});
        EXPECT_EQ(d.State(), db::dsBrowse);
        EXPECT_EQ(Campo(d, "FatorConversao"), "3");
        EXPECT_EQ(Campo(d, "QuantidadeConvertida"), "3");
        EXPECT_EQ(v->FocusedColumn()->Field()->FieldName(), "QuantidadeConvertida");
    }
}

// The edit handler opens an NF-e's lookup only; the key the user presses
// opens a button column's lookup once, for either document, in the items
// and on the titles' supplier.
TEST_F(XmlAntiga, F3OpensTheButtonColumnsLookupOnce) {
    DeParaCategoria10();
    int abertas = 0;
    rtl::Variant escolha;
    erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
        ++abertas;
        if (p.Query->Locate(p.Query->Fields(0).FieldName(), escolha)) erp.Ui().Click(p.B_OK);
        else erp.Ui().Click(p.B_Cancela);
    });
    for (int tipo : {0, 1}) {
        auto& t = Abre(tipo == 0 ? NFe200() : CTe104(), tipo);
        Categoria(10);
        vcl::Word f3 = vcl::VK_F3;
        t.cxGrid1DBBandedTableView1EditKeyDown(t.cxGrid1DBBandedTableView1,
                                               t.cxGrid1DBBandedTableView1->GetColumnByFieldName("IcmsPara"), nullptr,
                                               f3, {});
    }
    EXPECT_EQ(abertas, 1);

    struct Caso {
        const char* nome;
        int tipo;
        bool titulos;
        const char* coluna;
        vcl::Word tecla;
        rtl::Variant escolha;
        int abertas;
        const char* campo;  // what the choice writes, checked when opened
        const char* valor;
    };
    const Caso casos[] = {
        {"NF-e item button", 0, false, "IcmsPara", vcl::VK_F3, rtl::Variant("060"), 1, "IcmsPara", "060"},
        {"CT-e item button", 1, false, "IcmsPara", vcl::VK_F3, rtl::Variant("060"), 1, "IcmsPara", "060"},
        {"CT-e item without button", 1, false, "ProdutoDescricao", vcl::VK_F3, {}, 0, nullptr, nullptr},
        {"CT-e item button, F4", 1, false, "IcmsPara", vcl::VK_F4, {}, 0, nullptr, nullptr},
        {"CT-e title supplier", 1, true, "Fornecedor", vcl::VK_F3, rtl::Variant(int64_t(320)), 1, "RazaoSocial",
         "OUTRO FORNECEDOR LTDA"},
        {"NF-e title supplier", 0, true, "Fornecedor", vcl::VK_F3, rtl::Variant(int64_t(320)), 1, "RazaoSocial",
         "OUTRO FORNECEDOR LTDA"},
        {"CT-e title name", 1, true, "RazaoSocial", vcl::VK_F3, {}, 0, nullptr, nullptr},
        {"CT-e title supplier, F4", 1, true, "Fornecedor", vcl::VK_F4, {}, 0, nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        auto& t = Abre(c.tipo == 0 ? NFe200() : CTe104(), c.tipo);
        Categoria(10);
        db::TDataSet& d = c.titulos ? *t.RxMTitulos : *t.RxMemoryData;
        d.First();
        vcl::TcxCustomGridTableView* v = c.titulos ? static_cast<vcl::TcxCustomGridTableView*>(t.cxGrid2DBTableView1)
                                                   : t.cxGrid1DBBandedTableView1;
        v->SetFocusedColumn(v->GetColumnByFieldName(c.coluna));
        abertas = 0;
        escolha = c.escolha;
        vcl::Word k = c.tecla;
        v->SiteKeyDown(k, {});
        EXPECT_EQ(abertas, c.abertas) << c.nome;
        if (c.campo) {
            EXPECT_EQ(Campo(d, c.campo), c.valor) << c.nome;
        }
    }
}

// The carrier's instalments of a freight category, at show and by the
// category's exit: 30/30/40 of 100.01.
TEST_F(XmlAntiga, CarrierInstalmentTitles) {
    erp.Script(
        "INSERT INTO KORVA.CONFIG_KORVA (UTILIZA_FECHAMENTO_FIN_FRETE) VALUES (1);"
        "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, FRETE) "
        "VALUES (40, 'FRETE SOBRE COMPRAS', 1);"
        "INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE, "
        "ID_TRANSP_PARAMETROS_REGRAS) VALUES (31, 'TRANSPORTES DO FRIGORIFICO', 500, 7);");
    auto regras = [&](const char* criterio, std::vector<const char*> percentuais) {
        erp.Script(std::string("DELETE FROM KORVA_VEN.TRANSP_PARAMETROS_PARCELAS;"
                               "UPDATE KORVA_VEN.TRANSPORTADORA SET CRITERIO_APROVACAO_PARCELAS = '") +
                   criterio + "';");
        int n = 1;
        for (const char* p : percentuais)
            erp.Exec("INSERT INTO KORVA_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS_REGRAS, NUMERO, "
                     "PERCENTUAL, DIAS_VENCIMENTO) VALUES (7, " +
                     std::to_string(n) + ", " + p + ", " + std::to_string(10 * n) + ")"), ++n;
    };
    const std::string cte = Troca(Troca(CTe104(), "<vTPrest>870.00</vTPrest>", "<vTPrest>100.01</vTPrest>"),
                                  "<vOrig>870.00</vOrig>", "<vOrig>100.01</vOrig>");
    // At show the category is known only when the workspace set it first.
    auto mostra = [&]() -> TF_Nota_Entrada_DE_PARA_Produtos& {
        if (tela) tela->Free();
        origem.tipo = 1;
        tela = vcl::CreateForm<TF_Nota_Entrada_DE_PARA_Produtos>(nullptr, &origem);
        tela->XMLDocument1->XML.Add(cte);
        tela->ExecutaWS();
        tela->SetSeqCategoriaEntrada(rtl::Variant(40));
        tela->FormShow(tela);
        return *tela;
    };
    regras("S", {"30", "30", "40"});
    mostra();
    EXPECT_EQ(Titulos(), (std::vector<std::string>{"30,00|1234|30/05/2011|1|1", "30,00|1234|09/06/2011|2|0",
                                                   "40,01|1234|19/06/2011|3|0"}));
    EXPECT_FALSE(tela->sbInserirTitulo->Enabled());
    // Any other criterion leaves the first unapproved, and the last still
    // takes the remainder: the titles add up to the CT-e.
    regras("T", {"30", "30", "40"});
    mostra();
    EXPECT_EQ(Titulos(), (std::vector<std::string>{"30,00|1234|30/05/2011|1|0", "30,00|1234|09/06/2011|2|0",
                                                   "40,01|1234|19/06/2011|3|0"}));
    regras("T", {"50", "50"});
    mostra();
    EXPECT_EQ(Titulos(), (std::vector<std::string>{"50,01|1234|30/05/2011|1|0", "50,00|1234|09/06/2011|2|0"}));
    regras("T", {"30", "30", "40"});
    // The category's exit ignores the criterion: remainder last, first approved.
    Categoria(40);
    EXPECT_EQ(Titulos(), (std::vector<std::string>{"30,00|1234|30/05/2011|0|1", "30,00|1234|09/06/2011|1|0",
                                                   "40,01|1234|19/06/2011|2|0"}));
    EXPECT_FALSE(tela->cxGrid2DBTableView1->OptionsData.Editing);
    EXPECT_EQ(tela->RxMTitulos->FieldByName("RazaoSocial").AsString(), "TRANSPORTES DO FRIGORIFICO");
    // A single instalment is never approved; a share rounding to 0 makes no title.
    regras("S", {"100", "0.001"});
    mostra();
    EXPECT_EQ(Titulos(), (std::vector<std::string>{"100,01|1234|30/05/2011|1|1"}));
    regras("S", {"100"});
    Categoria(40);
    EXPECT_EQ(Titulos(), (std::vector<std::string>{"100,01|1234|30/05/2011|0|0"}));
}

TEST_F(XmlAntiga, ManualTitlesOfACTe) {
    erp.Exec("INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO) VALUES (41, 'X')");
    auto& t = Abre(CTe104(), 1);
    t.sbInserirTituloClick(t.sbInserirTitulo);
    ASSERT_EQ(t.RxMTitulos->RecordCount(), 2);
    EXPECT_EQ(Titulos()[1], "0,00|0|20/05/2011||");
    // Another supplier for the title: its name; an unknown one refused.
    t.RxMTitulos->Last();
    t.RxMTitulos->Edit();
    t.RxMTitulos->FieldByName("Fornecedor").SetAsFloat(320);
    EXPECT_EQ(t.RxMTitulos->FieldByName("RazaoSocial").AsString(), "OUTRO FORNECEDOR LTDA");
    erp.Ui().ClearLog();
    EXPECT_THROW(t.RxMTitulos->FieldByName("Fornecedor").SetAsFloat(999), rtl::EAbort);
    EXPECT_EQ(erp.Ui().Log().at(0).caption, "Títulos");
    EXPECT_EQ(erp.Ui().Log().at(0).text, "Fornecedor não existe!");
    t.RxMTitulos->Cancel();
    t.sbExcluirTituloClick(t.sbExcluirTitulo);
    EXPECT_EQ(t.RxMTitulos->RecordCount(), 1);
    // A new proposal drops the manual titles.
    t.sbInserirTituloClick(t.sbInserirTitulo);
    Categoria(41);
    EXPECT_EQ(Titulos(), (std::vector<std::string>{"870,00|1234|20/05/2011|0|0"}));
    // An NF-e's buttons do nothing.
    auto& n = Abre(NFe200(), 0);
    n.sbInserirTituloClick(n.sbInserirTitulo);
    EXPECT_EQ(n.RxMTitulos->RecordCount(), 2);
}

// The memo's orders reach the database only through key list 0 and bound
// values: a line with quotes is just a text that matches no order.
TEST_F(XmlAntiga, PurchaseOrdersOfTheMemo) {
    DeParaCategoria10();
    erp.Script(
        "INSERT INTO KORVA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
        "DIRETA) VALUES (2012, 15, 1, 300, 1);"
        "INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
        "TIPO_APLICACAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA) "
        "VALUES (1, 2012, 15, 7001, 'A', 900, 18.9, 17010, 'KG');");
    auto& t = Abre(NFe200(), 0);
    Categoria(10);
    t.Memo_OrdemCompra->Lines.Add(" 2012/15 ");
    t.Memo_OrdemCompra->Lines.Add("   ");
    t.Memo_OrdemCompra->Lines.Add("x') OR ('1'='1");
    t.AtualizaItensCompra();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0").AsInteger(), 2);
    EXPECT_EQ(Scalar("SELECT MIN(CARACTER) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0").AsString(), "2012/15");
    ASSERT_EQ(t.qryItensCompra->RecordCount(), 1);
    EXPECT_EQ(t.qryItensCompra->FieldByName("ORDEM_COMPRA").AsString(), "2012/15");
    // A direct order: the item's application and the material's warehouse.
    db::TDataSet& d = *t.RxMemoryData;
    d.First();
    t.CarregaDadosMaterial();
    EXPECT_TRUE(t.ordemCompraDireta);
    EXPECT_EQ(Campo(d, "AplicacaoDireta"), "1");
    EXPECT_EQ(Campo(d, "CodigoAlmoxarifado"), "801");
    t.B_LimpaOCClick(t.B_LimpaOC);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0").AsInteger(), 0);
    EXPECT_EQ(t.qryItensCompra->RecordCount(), 0);
}

// Today's divergences of the company, previewed with the company's name and
// the user; the preview released after it closes.
TEST_F(XmlAntiga, DivergenceReportOfToday) {
    erp.Script(
        "INSERT INTO KORVA_MAT.DIVERGENCIAS_SEFAZ (CODIGO_RETORNO_SEFAZ, DESCRICAO_SEFAZ) VALUES (217, "
        "'NF-e nao consta na base de dados da SEFAZ');"
        "INSERT INTO KORVA_MAT.DIVERGENCIAS_SEFAZ (CODIGO_RETORNO_SEFAZ, DESCRICAO_SEFAZ) VALUES (110, 'Uso Denegado');"
        "INSERT INTO KORVA_MAT.DIVERGENCIA_XML (DATA_IMPORTACAO, USUARIO_IMPORTACAO, CHAVE_NFE, CODIGO_EMPRESA, "
        "CODIGO_RETORNO_SEFAZ) VALUES (TRUNC(SYSDATE), 'ANA', '35120312345678000190550010000045671000045673', 1, 217);"
        "INSERT INTO KORVA_MAT.DIVERGENCIA_XML (DATA_IMPORTACAO, USUARIO_IMPORTACAO, CHAVE_NFE, CODIGO_EMPRESA, "
        "CODIGO_RETORNO_SEFAZ) VALUES (TRUNC(SYSDATE) - 1, 'ANA', '35120312345678000190550010000045681000045688', 1, 110);");
    auto& t = Abre(NFe200(), 0);
    std::string texto;
    int previas = 0;
    erp.Ui().OnModal<TF_Preview>("TF_Preview", [&](TF_Preview& p) {
        ++previas;
        for (const rpt::TPage& pagina : t.ppRDivergencia->Pages())
            for (const rpt::TPageItem& i : pagina.Items) texto += i.Text + "\n";
        erp.Ui().Click(p.B_Sair);
    });
    t.B_NovoClick(t.B_Novo);
    EXPECT_EQ(previas, 1);
    for (const char* esperado : {"RELATÓRIO DE DIVERGENCIAS DA IMPORTAÇÃO DO XML DA NFe - ENTRADA", "Empresa:",
                                 "FRIGORIFICO DESTINO LTDA", "Cód. Divergencia", "217",
                                 "NF-e nao consta na base de dados da SEFAZ",
                                 "35120312345678000190550010000045671000045673", "Sistemas Corporativos - KORVA",
                                 "Usuário: "})
        EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
    // Yesterday's divergence is not today's.
    EXPECT_EQ(texto.find("Uso Denegado"), std::string::npos);
    const auto pdf = std::filesystem::temp_directory_path() / "xml_antiga_divergencias.pdf";
    t.ppRDivergencia->ExportToPdf(pdf.string());
    EXPECT_EQ(rtl::ReadFileText(pdf.string()).substr(0, 4), "%PDF");
    if (!getenv("FAT_KEEP_PDF")) std::filesystem::remove(pdf);
}

// "&DANFE" asks the company's document-manager server for the PDF's address
// (the key encoded), downloads it under the key's digits in the temporary
// folder and hands it to the desktop's opener.
TEST_F(XmlAntiga, DanfeFromTheManagerServer) {
    httplib::Server srv;
    std::string pedido;
    const int porta = srv.bind_to_any_port("127.0.0.1");
    const std::string base = "http://127.0.0.1:" + std::to_string(porta);
    srv.Get("/ManagerAPIWeb/nfe/imprime", [&](const httplib::Request& r, httplib::Response& res) {
        pedido = r.get_param_value("ChaveNota") + "|" + r.get_param_value("Url");
        res.set_content(base + "/pdf/danfe.pdf", "text/plain");
    });
    srv.Get("/pdf/danfe.pdf", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("%PDF-1.4 danfe", "application/pdf");
    });
    std::thread t([&] { srv.listen_after_bind(); });
    while (!srv.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    erp.Exec("INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, EDOC_PORTA) VALUES (1, '127.0.0.1', '" +
             std::to_string(porta) + "')");
    std::vector<std::string> abertos;
    foundation_detail::IniciaPrograma() = [&](const std::vector<std::string>& a) {
        abertos.push_back(a.back());
        return true;
    };
    net::TIdHTTP http(nullptr);
    origem.http = &http;
    origem.chave = "3512 0312 3456 7800 0190 5500 1000 0045 6710 0004 5673/../x";
    auto& tela = Abre(NFe200(), 0);
    tela.btnPreviewClick(tela.btnPreview);
    foundation_detail::IniciaPrograma() = nullptr;
    srv.stop();
    t.join();
    const std::string arquivo =
        rtl::PrivateTempDir() + "35120312345678000190550010000045671000045673.pdf";
    EXPECT_EQ(pedido, "35120312345678000190550010000045671000045673|1");
    ASSERT_EQ(abertos, (std::vector<std::string>{arquivo}));
    EXPECT_EQ(rtl::ReadFileText(arquivo), "%PDF-1.4 danfe");
    std::filesystem::remove(arquivo);
}

// The demo's road: the host opens the screen on the demo files for the
// session's company 1; the categories map both documents.
TEST(XmlAntigaDemo, TheDemoDocumentsOpenAndMap) {
    testsupport::ErpDatabase erp;
    erp.LoadDemo();
    const std::string pasta = std::string(FAT_SOURCE_DIR) + "/src/erpdb/demo/";
    std::vector<std::string> vistos;
    erp.Ui().OnModal<TF_Nota_Entrada_DE_PARA_Produtos>(
        "TF_Nota_Entrada_DE_PARA_Produtos", [&](TF_Nota_Entrada_DE_PARA_Produtos& t) {
            t.edt_CategoriaEntrada->SetText(t.TipoDocumento == "NFe" ? "9944001" : "9944002");
            t.edt_CategoriaEntradaExit(t.edt_CategoriaEntrada);
            db::TDataSet& d = *t.RxMemoryData;
            for (d.First(); !d.Eof(); d.Next())
                vistos.push_back(d.FieldByName("ProdutoDescricao").AsString() + "|" +
                                 d.FieldByName("ProdutoPara").AsString() + "|" + d.FieldByName("CfopPara").AsString() +
                                 "|" + d.FieldByName("IcmsPara").AsString() + "|" +
                                 d.FieldByName("QuantidadeConvertida").AsString());
            db::TDataSet& ti = *t.RxMTitulos;
            for (ti.First(); !ti.Eof(); ti.Next())
                vistos.push_back(rtl::FormatFloat("0.00", ti.FieldByName("Valor").AsFloat()) + "|" +
                                 ti.FieldByName("Aprovado").AsString());
            vistos.push_back(std::to_string(t.RxMemoryDocRelacionados->RecordCount()) + " documentos");
            if (t.TipoDocumento == "NFe") {
                // The supplier's open order, into the memo and "Itens Compra".
                t.B_OrdemCompraClick(t.B_OrdemCompra);
                vistos.push_back(rtl::Trim(t.Memo_OrdemCompra->Lines.Text()) + " " +
                                 std::to_string(t.qryItensCompra->RecordCount()) + " item");
                // Its columns show their captions and the order's texts whole.
                vcl::TcxGridDBTableView* v = t.grdItensCompraDBTableView1;
                for (int i = 0; i < v->ColumnCount(); ++i) {
                    vcl::TcxGridColumn* c = v->Columns(i);
                    EXPECT_GE(c->Width, vcl::GridBestFitWidth(v->Site(), c->DisplayCaption(), {c->DisplayTextOf(0)}))
                        << c->DisplayCaption() << " " << c->DisplayTextOf(0);
                }
            }
            erp.Ui().Click(t.B_Sair);
        });
    erp.Ui().OnModal<TF_PesquisaGlobal>("TF_PesquisaGlobal", [&](TF_PesquisaGlobal& p) {
        ASSERT_TRUE(p.Query->Locate(p.Query->Fields(0).FieldName(), rtl::Variant("2012/9944")));
        erp.Ui().Click(p.B_OK);
    });
    U_Nota_Entrada_DE_PARA_Produtos::AbreDocumento(rtl::ReadFileText(pasta + "99zze_nfe200_frigorifico.xml"));
    U_Nota_Entrada_DE_PARA_Produtos::AbreDocumento(rtl::ReadFileText(pasta + "99zze_cte104_transportadora.xml"));
    EXPECT_EQ(vistos, (std::vector<std::string>{
                          "ALCATRA BOVINA RESFRIADA|9944001|1102|000|850,25",
                          "COSTELA BOVINA CONGELADA||1403|090|", "12234,87|0", "12234,86|0", "0 documentos",
                          "2012/9944 1 item",
                          "FRETE VALOR|9944003|1353|090|1", "PEDAGIO||1353|090|", "261,00|1", "261,00|0", "348,00|0",
                          "4 documentos"}));
}

// The clerk's steps on the demo NF-e: category, the picanha chosen for item
// 2 with its lookup, then its IPI picked with the cell's button and a date
// typed. Every row keeps its warehouse, and the grid shows each code whole
// beside its lookup button. The purchase order chosen on the same screen
// reads item 2's material again against the order, which lacks it.
TEST(XmlAntigaDemo, MappingStepsKeepEveryWarehouseAndShowTheCodesWhole) {
    testsupport::ErpDatabase erp;
    erp.LoadDemo();
    largura_teste::FonteDaTela tela;
    const std::string pasta = std::string(FAT_SOURCE_DIR) + "/src/erpdb/demo/";
    auto escolhe = [&](const char* codigo) {
        erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&erp, codigo](TF_PesquisaGlobal5& p) {
            ASSERT_TRUE(p.Query->Locate(p.Query->Fields(0).FieldName(), rtl::Variant(codigo))) << codigo;
            erp.Ui().Click(p.B_OK);
        });
    };
    std::vector<std::string> almoxarifados, cortados;
    bool comOrdem = false;
    erp.Ui().OnModal<TF_Nota_Entrada_DE_PARA_Produtos>(
        "TF_Nota_Entrada_DE_PARA_Produtos", [&](TF_Nota_Entrada_DE_PARA_Produtos& t) {
            erp.Ui().Type(t.edt_CategoriaEntrada, "9944001");
            t.edt_CategoriaEntradaExit(t.edt_CategoriaEntrada);
            vcl::TcxGridDBBandedTableView* v = t.cxGrid1DBBandedTableView1;
            escolhe("9944002");
            EXPECT_TRUE(v->UserClickCellButton(1, v->GetColumnByFieldName("ProdutoPara")));
            if (comOrdem) {
                erp.Ui().OnModal<TF_PesquisaGlobal>("TF_PesquisaGlobal", [&](TF_PesquisaGlobal& p) {
                    ASSERT_TRUE(p.Query->Locate(p.Query->Fields(0).FieldName(), rtl::Variant("2012/9944")));
                    erp.Ui().Click(p.B_OK);
                });
                erp.Ui().Click(t.B_OrdemCompra);
            } else {
                escolhe("49");
                EXPECT_TRUE(v->UserClickCellButton(1, v->GetColumnByFieldName("IpiPara")));
                erp.Ui().Type(t.edt_Data, rtl::DateToStr(rtl::Date()));
                cortados = largura_teste::Cortados(*v);
            }
            db::TDataSet& d = *t.RxMemoryData;
            std::string r;
            for (d.First(); !d.Eof(); d.Next())
                r += d.FieldByName("ProdutoPara").AsString() + ":" + d.FieldByName("CodigoAlmoxarifado").AsString() +
                     ":" + d.FieldByName("IpiPara").AsString() + " ";
            almoxarifados.push_back(r);
            erp.Ui().Click(t.B_Sair);
        });
    const std::string nfe = rtl::ReadFileText(pasta + "99zze_nfe200_frigorifico.xml");
    U_Nota_Entrada_DE_PARA_Produtos::AbreDocumento(nfe);
    comOrdem = true;
    U_Nota_Entrada_DE_PARA_Produtos::AbreDocumento(nfe);
    EXPECT_EQ(almoxarifados, (std::vector<std::string>{"9944001:9944001:03 9944002:9944001:49 ",
                                                       "9944001:9944001:03 9944002:0: "}));
    EXPECT_EQ(cortados, std::vector<std::string>{});
}

// The clerk's "&Grava" of the demo NF-e and CT-e: the invoices posted
// with their items, titles and the CT-e's related documents; a second
// import of the NF-e finds product 2001 remembered.
TEST(XmlAntigaDemo, TheDemoDocumentsArePosted) {
    testsupport::ErpDatabase erp;
    erp.LoadDemo();
    const std::string pasta = std::string(FAT_SOURCE_DIR) + "/src/erpdb/demo/";
    std::vector<std::string> erros;
    erp.Ui().OnModal<TF_Nota_Entrada_DE_PARA_Produtos>(
        "TF_Nota_Entrada_DE_PARA_Produtos", [&](TF_Nota_Entrada_DE_PARA_Produtos& t) {
            const bool nfe = t.TipoDocumento == "NFe";
            t.edt_CategoriaEntrada->SetText(nfe ? "9944001" : "9944002");
            t.edt_CategoriaEntradaExit(t.edt_CategoriaEntrada);
            db::TDataSet& d = *t.RxMemoryData;
            d.Last();
            // As typed in the grid: each cell posts its row.
            auto poe = [&](const char* campo, const char* valor) {
                if (d.State() != db::dsEdit) d.Edit();
                d.FieldByName(campo).SetAsString(valor);
                if (d.State() == db::dsEdit) d.Post();
            };
            poe("ProdutoPara", nfe ? "9944002" : "9944003");
            // The CT-e's second component has no unit to convert: its
            // quantity comes from the factor typed by hand.
            if (!nfe) poe("FatorConversao", "1");
            poe("IpiPara", "49");
            if (!nfe) poe("CofinsPara", "50");
            // The NF-e's duplicates add up to its items as the supplier sent
            // them: no title is typed.
            t.edt_Data->SetDate(rtl::Date());
            try {
                erp.Ui().Click(t.B_Grava);
            } catch (const std::exception& e) {
                erros.push_back(e.what());
            }
            if (t.Visible()) {
                for (auto& l : erp.Ui().Log()) erros.push_back("aberta: " + l.text);
                erros.push_back("aberta");
                erp.Ui().ClearLog();
                t.SetModalResult(vcl::mrCancel);
            }
        });
    for (const char* doc : {"99zze_nfe200_frigorifico.xml", "99zze_cte104_transportadora.xml"}) {
        U_Nota_Entrada_DE_PARA_Produtos::AbreDocumento(rtl::ReadFileText(pasta + doc));
        for (auto& l : erp.Ui().Log())
            if (l.text.rfind("F_Nota_Entrada_DE_PARA_Produtos", 0) != 0) erros.push_back(l.text);
        erp.Ui().ClearLog();
    }
    EXPECT_EQ(erros, (std::vector<std::string>{"Dados Importados com sucesso.", "Dados Importados com sucesso.",
                                               "No documento importado existem itens de aplicação direta.\rAntes de "
                                               "fechar esta nota de entrada deverá ser informado a distribuição de "
                                               "custos do item."}));
    auto linhas = [&](const std::string& sql) {
        std::vector<std::string> r;
        for (auto& l : erp.Rows(sql)) {
            std::string s;
            for (auto& c : l) s += (c.IsNull() ? std::string("-") : c.AsString()) + "|";
            r.push_back(s);
        }
        return r;
    };
    const std::string notas = "SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA WHERE CODIGO_FORNECEDOR IN "
                              "(9944001, 9944002)";
    // The NF-e's total, its products, its items and its titles: one figure.
    EXPECT_EQ(linhas("SELECT N.NOTA_ENTRADA, N.CODIGO_FORNECEDOR, N.VALOR_TOTAL, NVL(N.TOTAL_PRODUTOS, 0),"
                     " (SELECT SUM(I.VALOR_TOTAL) FROM KORVA_MAT.ITEM_ENTRADA I"
                     "   WHERE I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA),"
                     " (SELECT SUM(T.VALOR) FROM KORVA_FIN.TITULO_PAGAR T"
                     "   WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)"
                     "  FROM KORVA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA IN (" + notas + ") ORDER BY 1"),
              (std::vector<std::string>{"1234|9944002|870|0|870|870|",
                                        "4567|9944001|24469,73|24469,73|24469,73|24469,73|"}));
    EXPECT_EQ(linhas("SELECT I.CODIGO_MATERIAL, I.QUANTIDADE FROM KORVA_MAT.ITEM_ENTRADA I WHERE "
                     "I.SEQUENCIAL_NOTA_ENTRADA IN (" + notas + ") ORDER BY 1"),
              // The CT-e's two components of one material: one unit each.
              (std::vector<std::string>{"9944001|850,25|", "9944002|800|", "9944003|2|"}));
    EXPECT_EQ(linhas("SELECT NUMERO_TITULO, VALOR, NVL(SITUACAO_APROVACAO, '-') FROM KORVA_FIN.TITULO_PAGAR WHERE "
                     "SEQUENCIAL_NOTA_ENTRADA IN (" + notas + ") ORDER BY DATA_VENCIMENTO"),
              // The stand-in's new titles carry no approval state; the carrier
              // plan's first instalment of several is approved at once.
              (std::vector<std::string>{"1234-1|261|A|", "1234-2|261|-|", "1234-3|348|-|", "4567-1|12234,87|-|",
                                        "4567-2|12234,86|-|"}));
    // The CT-e's transported documents: 9001 by its producer note, 9002 not
    // found, the empty row and the company's NF-e by its outbound note.
    EXPECT_EQ(linhas("SELECT NVL(TIPO, '-'), ID_NOTA_FISCAL_PRODUTOR, NOTA_SAIDA_RELACIONADA, NUMERO_DOCUMENTO FROM "
                     "KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA IN (" + notas +
                     ") ORDER BY ID_NOTA_ENTRADA_DOCUMENTOS"),
              (std::vector<std::string>{"R|9953001|-|-|", "I|-|-|9002|", "-|-|-|-|", "S|-|9944001|-|"}));
    // Product 2002 is remembered: a second import maps it at once.
    EXPECT_EQ(linhas("SELECT CODIGO_MATERIAL_FORNECEDOR, CODIGO_MATERIAL FROM KORVA_MAT.MATERIAL_FORNECEDOR WHERE "
                     "CODIGO_FORNECEDOR = 9944001 ORDER BY 1"),
              (std::vector<std::string>{"2001|9944001|", "2002|9944002|"}));
}

namespace {

// Category 10 read, every row mapped onto material 7001, the entry date set:
// a posting that passes every check.
class XmlAntigaGravacao : public XmlAntiga {
protected:
    // One field of the current row typed as in the grid (a handler may post it).
    static void Poe(db::TDataSet& d, const char* campo, const std::string& valor) {
        if (d.State() != db::dsEdit) d.Edit();
        d.FieldByName(campo).SetAsString(valor);
        if (d.State() == db::dsEdit) d.Post();
    }
    bool semeado_ = false;
    TF_Nota_Entrada_DE_PARA_Produtos& Pronta(const std::string& xml = NFe200(), const char* fatorCaixa = "20") {
        if (!semeado_) Semeia();
        semeado_ = true;
        return Mapeada(xml, fatorCaixa);
    }
    void Semeia() {
        DeParaCategoria10();
        erp.Script(
            "INSERT INTO KORVA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) "
            "VALUES (55, '55', 'NF-E');"
            "INSERT INTO KORVA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) "
            "VALUES (6, '06', 'ENERGIA');"
            "INSERT INTO KORVA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO) "
            "VALUES (1, 2, 7);");
    }
    // Seeded with the unit KG and warehouse 801 allowed for 7001: its items post.
    void SemeiaItens() {
        Semeia();
        semeado_ = true;
        erp.Script(
            "INSERT INTO KORVA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'QUILO');"
            "INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (801, 7001);");
    }
    // The posting's steps up to its items, in a transaction left open for
    // the test to look into and roll back; the invoice's number.
    double GravaAteItens(TF_Nota_Entrada_DE_PARA_Produtos& t) {
        t.ConfereGravacao();
        erp.Database().StartTransaction();
        const double nota = t.GravaCabecalho();
        t.verificaOrdemCompraDireta();
        t.RxMemoryData->SortOnFields("ProdutoPara", false);
        t.AgrupaItens();
        t.GravaMemorias();
        try {
            t.GravaItens(nota);
        } catch (...) {
            for (auto& l : erp.Ui().Log()) ADD_FAILURE() << l.text;
            throw;
        }
        return nota;
    }
    // The boxes of the second row have no conversion for 7001: the factor
    // typed for them (none when null) gives their quantity in kilograms.
    TF_Nota_Entrada_DE_PARA_Produtos& Mapeada(const std::string& xml, const char* fatorCaixa) {
        auto& t = Abre(xml, 0);
        Categoria(10);
        db::TDataSet& d = *t.RxMemoryData;
        for (d.First(); !d.Eof(); d.Next()) {
            for (auto [c, v] : {std::pair{"ProdutoPara", "7001"}, {"CfopPara", "1102"}, {"IcmsPara", "090"},
                                {"IpiPara", "003"}, {"CofinsPara", "50"}})
                Poe(d, c, v);
            if (fatorCaixa && d.FieldByName("UnidadeMedida").AsString() == "CX") Poe(d, "FatorConversao", fatorCaixa);
        }
        // The document's two titles pay its total, 27167.23, as they stand.
        t.edt_Data->SetDate(testsupport::FixedNow());
        erp.Ui().ClearLog();
        return t;
    }
    // The rows as "a|b|;c|d|;".
    static std::string Junta(const testsupport::RowSet& rs) {
        std::string s;
        for (auto& l : rs) {
            for (auto& c : l) s += c.AsString() + "|";
            s += ";";
        }
        return s;
    }
    // The posting's refusal: its one message, nothing written.
    void Recusada(const std::string& texto, const std::string& titulo) {
        EXPECT_THROW(tela->B_GravaClick(tela->B_Grava), rtl::EAbort) << texto;
        ASSERT_EQ(erp.Ui().Log().size(), 1u) << texto;
        EXPECT_EQ(erp.Ui().Log()[0].text, texto);
        if (!titulo.empty()) {
            EXPECT_EQ(erp.Ui().Log()[0].caption, titulo);
        }
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA").AsInteger(), 0);
        erp.Ui().ClearLog();
    }
};

}  // namespace

TEST_F(XmlAntigaGravacao, ChecksInTheirOrder) {
    auto& t = Pronta();
    const std::string info = ".:: Informação ::.";
    db::TDataSet& d = *t.RxMemoryData;
    // Everything wrong at once: the entry date speaks first.
    t.edt_Data->SetEditValue(rtl::Variant());
    t.edt_CategoriaEntrada->SetText("0");
    d.Last();
    Poe(d, "CfopPara", "");
    d.First();
    Poe(d, "ProdutoPara", "");
    Recusada("Operação não realizada! Data Entrada deve ser informada", info);
    t.edt_Data->SetDate(testsupport::FixedNow() + 1);
    Recusada("Operação não realizada! Data Entrada não pode ser superior a data atual.", info);
    t.edt_Data->SetDate(testsupport::FixedNow());
    t.edt_DataEmi->SetDate(testsupport::FixedNow() + 1);
    Recusada("Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não informada.",
             info);
    t.edt_DataEmi->SetDate(testsupport::FixedNow());
    Recusada("Operação não realizada! Categoria de Entrada deve ser informada.", info);
    // Retyped without leaving the field: a number that names no category.
    t.edt_CategoriaEntrada->SetText("99440019944002");
    t.lblCategoria->SetCaption("COMPRA");  // the accepted category's, still shown
    Recusada("Categoria de entrada não cadastrada", info);
    EXPECT_EQ(t.lblCategoria->Caption(), "");
    t.edt_CategoriaEntrada->SetText("10");
    // The product before the CFOP of another row; its caption in lower case.
    Recusada("Existe campo Para do produto que deve ser informado.", "informação");
    d.First();
    Poe(d, "ProdutoPara", "7001");
    Recusada("Existe campo Para do CFOP que deve ser informado.", "Informação");
    d.Last();
    Poe(d, "CfopPara", "1102");
    // Titles 0.01 over the document's total.
    db::TDataSet& ti = *t.RxMTitulos;
    ti.First();
    ti.Edit();
    ti.FieldByName("Valor").SetAsFloat(13583.63);
    ti.Post();
    Recusada("Valor dos Títulos não confere com os itens da nota.", "Informação");
    ti.First();
    ti.Edit();
    ti.FieldByName("Valor").SetAsFloat(13583.62);
    ti.Post();
    // A return category: the entity is no customer.
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = 2 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 10");
    t.q_CategoriaEntrada->Close();
    t.q_CategoriaEntrada->Open();
    Recusada("Atenção! Para notas de devolução a entidade cadastrada deve ser um Cliente.", "Informação");
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = 0 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 10");
    t.q_CategoriaEntrada->Close();
    t.q_CategoriaEntrada->Open();
    // A purchase from an entity that is no supplier.
    Exec("UPDATE KORVA_MAT.FORNECEDOR SET ID_ENTIDADE = 999 WHERE CODIGO_FORNECEDOR = 300");
    Recusada("Atenção! Para notas de entrada a entidade cadastrada deve ser um Fornecedor.", "Informação");
    EXPECT_EQ(t.codFornec, 0);
    Exec("UPDATE KORVA_MAT.FORNECEDOR SET ID_ENTIDADE = 500 WHERE CODIGO_FORNECEDOR = 300");
    Exec("UPDATE KORVA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 500");
    Recusada("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", "");
    EXPECT_EQ(erp.Ui().Log().size(), 0u);
    EXPECT_EQ(t.codFornec, 300);
}

// A category typed and never left (the toolbar takes no focus) is accepted
// by the posting as leaving the field would: the items are read and mapped,
// and their checks speak, instead of an invoice posted with no items.
TEST_F(XmlAntigaGravacao, ACategoryTypedWithoutLeavingTheFieldReadsTheItems) {
    Semeia();
    semeado_ = true;
    auto& t = Abre(NFe200(), 0);
    ASSERT_TRUE(t.RxMemoryData->IsEmpty());
    t.edt_Data->SetDate(testsupport::FixedNow());
    t.edt_CategoriaEntrada->SetText("10");
    erp.Ui().ClearLog();
    EXPECT_THROW(t.B_GravaClick(t.B_Grava), rtl::EAbort);
    EXPECT_FALSE(t.RxMemoryData->IsEmpty());
    EXPECT_EQ(t.lblCategoria->Caption(), "COMPRA");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA").AsInteger(), 0);
}

// The header and the product memory as the posting writes them, inside its
// transaction; the posting as a whole is rolled back until the items are
// posted, leaving no row behind.
TEST_F(XmlAntigaGravacao, HeaderAndSupplierProductMemory) {
    auto& t = Pronta();
    t.ConfereGravacao();
    erp.Database().StartTransaction();
    const double nota = t.GravaCabecalho();
    t.GravaMaterialFornecedor();
    auto r = Rows("SELECT CODIGO_FORNECEDOR, CODIGO_CLIENTE, CODIGO_EMPRESA, NOTA_ENTRADA, ESPECIE, CHAVE_ACESSO_NFE, "
                  "TIPO_FRETE, VALOR_TOTAL, TOTAL_PRODUTOS, VALOR_SERVICO, ID_MODELO_DOCUMENTO_EFD, "
                  "CODIGO_TIPO_LIGACAO, SITUACAO, IMPORTADA, SEQUENCIAL_CATEGORIA_ENTRADA "
                  "FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + rtl::FloatToStr(nota));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0].AsString(), "300");
    EXPECT_TRUE(r[0][1].IsNull());
    EXPECT_EQ(r[0][3].AsString(), "4567");
    EXPECT_EQ(r[0][4].AsString(), "NFe");
    EXPECT_EQ(r[0][5].AsString(), "35120312345678000190550010000045671000045673");
    EXPECT_EQ(r[0][6].AsString(), "C");
    EXPECT_EQ(r[0][7].AsString(), "27167,23");
    EXPECT_EQ(r[0][8].AsString(), "26989,73");
    EXPECT_EQ(r[0][9].AsString(), "0");
    EXPECT_EQ(r[0][10].AsString(), "55");
    // Model "55": no connection data.
    EXPECT_TRUE(r[0][11].IsNull());
    EXPECT_EQ(r[0][14].AsString(), "10");
    // The memory of 7001 updated to the document's code; no new row for it.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.MATERIAL_FORNECEDOR").AsInteger(), 1);
    EXPECT_NE(Scalar("SELECT CODIGO_MATERIAL_FORNECEDOR FROM KORVA_MAT.MATERIAL_FORNECEDOR").AsString(), "2001");
    erp.Database().Rollback();

    // modFrete 9 and model "06": freight "F", the connection data.
    auto& u = Pronta(Troca(Troca(NFe200(), "<modFrete>0</modFrete>", "<modFrete>9</modFrete>"), "<mod>55</mod>",
                           "<mod>06</mod>"));
    u.ConfereGravacao();
    erp.Database().StartTransaction();
    const double outra = u.GravaCabecalho();
    auto s = Rows("SELECT TIPO_FRETE, ESPECIE, CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO FROM KORVA_MAT.NOTA_ENTRADA "
                  "WHERE SEQUENCIAL_NOTA_ENTRADA = " + rtl::FloatToStr(outra));
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0][0].AsString(), "F");
    EXPECT_EQ(s[0][1].AsString(), "NF");
    EXPECT_EQ(s[0][2].AsString(), "2");
    EXPECT_EQ(s[0][3].AsString(), "7");
    erp.Database().Rollback();

    // The whole posting: a warehouse not allowed for the material stops it
    // with its message, nothing left and the mapping kept; allowed, it is
    // committed, told, the dialog's key cleared and the screen closed.
    origem.chave = "35120312345678000190550010000045671000045673";
    EXPECT_THROW(u.B_GravaClick(u.B_Grava), rtl::EAbort);
    ASSERT_EQ(erp.Ui().Log().size(), 1u);
    EXPECT_EQ(erp.Ui().Log()[0].text,
              "ATENÇÃO: O almoxarifado 801 não está permitido para o material/produto 7001!\r\nVerifique no Cadastro "
              "de Materiais, aba Estoque, os almoxarifados permitidos.");
    EXPECT_FALSE(erp.Database().InTransaction());
    for (const char* tabela : {"NOTA_ENTRADA", "ITEM_ENTRADA", "DEPARA_ST_PIS_COFINS"})
        EXPECT_EQ(Scalar(std::string("SELECT COUNT(*) FROM KORVA_MAT.") + tabela).AsInteger(),
                  std::string(tabela) == "DEPARA_ST_PIS_COFINS" ? 1 : 0)
            << tabela;
    EXPECT_EQ(Scalar("SELECT CODIGO_MATERIAL_FORNECEDOR FROM KORVA_MAT.MATERIAL_FORNECEDOR").AsString(), "2001");
    EXPECT_EQ(u.RxMemoryData->RecordCount(), 3);
    erp.Ui().ClearLog();
    erp.Script(
        "INSERT INTO KORVA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'QUILO');"
        "INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (801, 7001);"
        // PIS and COFINS credited: the posted item gets its average unit cost.
        "UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SET CODIGO_TIPO_TRIBUTACAO = 1, TRIBUTADO_ALIQUOTA_ZERO = 0 "
        "WHERE CODIGO_SITUACAO_PIS_COFINS = '50';");
    u.B_GravaClick(u.B_Grava);
    // 26989.73 goods + 126.00 IPI + 120.00 freight + 15.50 expenses - 84.00
    // discount - 277.15 PIS - 1276.50 COFINS = 25613.58 over the 2850.25
    // units of its three rows, stored unrounded.
    EXPECT_EQ(Scalar("SELECT VALOR_UNITARIO FROM KORVA_MAT.ITEM_ENTRADA").AsString(), "8,98643276905535");
    EXPECT_FALSE(erp.Database().InTransaction());
    ASSERT_EQ(erp.Ui().Log().size(), 1u);
    EXPECT_EQ(erp.Ui().Log()[0].text, "Dados Importados com sucesso.");
    EXPECT_EQ(origem.chave, "");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA").AsInteger(), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA").AsInteger(), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR").AsInteger(), 2);
    // The document is stored whole, however long.
    EXPECT_EQ(Scalar("SELECT ARQUIVO_XML FROM KORVA_MAT.NOTA_ENTRADA").AsString(), u.XMLDocument1->XML.Text());
    const double posta = Scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA").AsFloat();
    for (size_t tamanho : {size_t(4999), size_t(5000), size_t(30000)}) {
        Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET ARQUIVO_XML = NULL");
        u.XMLDocument1->XML.Clear();
        u.XMLDocument1->XML.Add("<a>ç" + std::string(tamanho, 'x') + "</a>");
        u.GravaArquivoXML(posta);
        EXPECT_EQ(Scalar("SELECT ARQUIVO_XML FROM KORVA_MAT.NOTA_ENTRADA").AsString(), u.XMLDocument1->XML.Text())
            << tamanho;
    }
    EXPECT_EQ(u.RxMemoryData->RecordCount(), 3);
}

// Two workstations open one NF-e before either posts, both past the
// import dialog's check of a note already entered; the other one posts
// first. This one's "&Grava" is then refused with that check's message and
// leaves nothing: one note, its item and its two titles.
TEST_F(XmlAntigaGravacao, ADocumentAnotherStationPostedMeanwhileIsNotPostedTwice) {
    SemeiaItens();
    Mapeada(NFe200(), "20");
    TF_Nota_Entrada_DE_PARA_Produtos* outra = tela;
    tela = nullptr;
    auto& esta = Mapeada(NFe200(), "20");
    outra->B_GravaClick(outra->B_Grava);
    outra->Free();
    ASSERT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA").AsInteger(), 1);
    erp.Ui().ClearLog();
    std::string erro;
    try {
        esta.B_GravaClick(esta.B_Grava);
    } catch (const rtl::Exception& e) {
        erro = e.Message();
    }
    EXPECT_EQ(erro.rfind("Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\rDocumento: "
                         "4567\rData de Entrada: ",
                         0),
              0u)
        << erro;
    EXPECT_TRUE(erp.Ui().Log().empty());
    EXPECT_FALSE(erp.Database().InTransaction());
    for (const auto& [tabela, linhas] : {std::pair{"KORVA_MAT.NOTA_ENTRADA", 1}, {"KORVA_MAT.ITEM_ENTRADA", 1},
                                         {"KORVA_FIN.TITULO_PAGAR", 2}})
        EXPECT_EQ(Scalar(std::string("SELECT COUNT(*) FROM ") + tabela).AsInteger(), linhas) << tabela;
}

// The supplier's species of the last volume, of 42 characters, is posted
// with as many as the header's column holds instead of being refused.
TEST_F(XmlAntigaGravacao, TheVolumesSpeciesIsKeptToItsColumn) {
    SemeiaItens();
    auto& t = Pronta(Troca(NFe200(), "<qVol>40</qVol>\n\t\t\t\t\t<esp>CAIXA</esp>",
                           "<qVol>40</qVol>\n\t\t\t\t\t<esp>CAIXAS DE PAPELAO - CARNE BOVINA CONGELADA</esp>"));
    t.B_GravaClick(t.B_Grava);
    ASSERT_EQ(erp.Ui().Log().size(), 1u);
    EXPECT_EQ(erp.Ui().Log()[0].text, "Dados Importados com sucesso.");
    EXPECT_EQ(Scalar("SELECT COUNT(*) || '/' || MAX(ESPECIE_VOLUMES) FROM KORVA_MAT.NOTA_ENTRADA").AsString(),
              "1/CAIXAS DE PAPELAO - CARNE BOVI");
}

// The items inside the posting's transaction: the three rows of material
// 7001 merged into one item, the memories of the category, the credits by
// situation, the tax generation run once.
TEST_F(XmlAntigaGravacao, ItemsMergedRememberedAndCredited) {
    SemeiaItens();
    erp.Script(
        "UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA SET CODIGO_TIPO_TRIBUTACAO = 2 WHERE CODIGO_SITUACAO_TRIBUTARIA = '090';"
        "UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SET CODIGO_TIPO_TRIBUTACAO = 1, TRIBUTADO_ALIQUOTA_ZERO = 0 "
        "WHERE CODIGO_SITUACAO_PIS_COFINS = '50';"
        // An order splitting the material 60/40 between two cost objects.
        "INSERT INTO KORVA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
        "DIRETA) VALUES (2012, 15, 1, 300, 0);"
        "INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
        "TIPO_APLICACAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA) "
        "VALUES (1, 2012, 15, 7001, 'A', 60, 10, 600, 'KG');"
        "INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
        "TIPO_APLICACAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA) "
        "VALUES (2, 2012, 15, 7001, 'A', 40, 10, 400, 'KG');"
        "INSERT INTO KORVA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, CODIGO_EMPENHO, "
        "CODIGO_OBJETO_CUSTO) VALUES (1, 1, 5, 11);"
        "INSERT INTO KORVA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, CODIGO_EMPENHO, "
        "CODIGO_OBJETO_CUSTO) VALUES (2, 2, 5, 12);");
    auto& t = Pronta();
    t.Memo_OrdemCompra->Lines.Add("2012/15");
    db::TDataSet& d = *t.RxMemoryData;
    d.First();
    Poe(d, "AplicacaoDireta", "1");
    // An empty IPI code is remembered as "049".
    d.Last();
    Poe(d, "IpiDe", "");
    const double nota = GravaAteItens(t);
    EXPECT_EQ(t.RxMemoryDataAux->RecordCount(), 1);
    auto r = Rows("SELECT CODIGO_MATERIAL, QUANTIDADE, QUANTIDADE_CONVERSAO, VALOR_MERCADORIA, VALOR_UNITARIO_ITEM, "
                  "CREDITA_ICMS, ICMS, CREDITA_IPI, CREDITA_PIS, ALIQUOTA_PIS, BASE_CALCULO_ICMS, BASE_CALCULO_IPI, "
                  "CODIGO_ALMOXARIFADO, SITUACAO_TRIBUTARIA_PIS FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                  rtl::FloatToStr(nota));
    ASSERT_EQ(r.size(), 1u);
    // Values and own-unit quantities summed (850.25 kg + 40 boxes of 20 kg +
    // 1200 kg), ICMS of type 2 not credited, PIS/COFINS credited at the
    // NF-e's last row's rate (0; the first row's is 1,65); IPI not credited:
    // the net value as its base, not the document's 2520.
    EXPECT_EQ(Junta(r), "7001|2850,25|2090,25|26905,73|12,9122018897261|0|0|0|1|0|16189,73|26905,73|801|50|;");
    EXPECT_EQ(Junta(Rows("SELECT CODIGO_SITUACAO_IPI_DE, CODIGO_SITUACAO_IPI_PARA "
                         "FROM KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI ORDER BY 1")),
              "049|003|;053|003|;");
    EXPECT_EQ(Junta(Rows("SELECT CODIGO_ST_PIS_COFINS_DE, CODIGO_ST_PIS_COFINS_PARA FROM KORVA_MAT.DEPARA_ST_PIS_COFINS "
                         "ORDER BY 1")),
              "01|50|;06|50|;99|50|;");
    // 60 % and 40 % of each amount, each rounded apart.
    EXPECT_EQ(Junta(Rows("SELECT CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR, CODIGO_ALMOXARIFADO "
                         "FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA ORDER BY 1")),
              "11|5|16224,74|801|;12|5|10816,49|801|;");
    EXPECT_TRUE(t.geraCustoMedio);
    // The memo's order delivered; an order that does not exist skipped.
    // Closing orders at the invoice's closing starts tomorrow: the order's
    // items receive the invoice's quantity now.
    Exec("INSERT INTO KORVA.CONFIG_KORVA (INICIO_BAIXA_OC_FECHAMENTO) VALUES (DATE '2026-03-03')");
    t.Memo_OrdemCompra->Lines.Add("2012/99");
    t.GravaOrdensCompra(nota);
    EXPECT_EQ(Junta(Rows("SELECT ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE")),
              "2012|15|;");
    EXPECT_GT(Scalar("SELECT SUM(QUANTIDADE_RECEBIDA) FROM KORVA_MAT.ITEM_COMPRA").AsFloat(), 0);
    erp.Database().Rollback();
}

// An order splitting the material in three equal thirds: the shares rounded
// apart come to 27041,25, the last cost object takes what the first two
// leave, so that the three add up to the item's 27041,23 (goods less
// discount, expenses and freight, as the item stores them).
TEST_F(XmlAntigaGravacao, TheLastCostObjectTakesTheRoundingRemainder) {
    SemeiaItens();
    std::string sql = "INSERT INTO KORVA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, "
                      "CODIGO_FORNECEDOR, DIRETA) VALUES (2012, 15, 1, 300, 0);";
    for (int k : {1, 2, 3})
        sql += "INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
               "TIPO_APLICACAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA) VALUES (" +
               std::to_string(k) + ", 2012, 15, 7001, 'A', 10, 10, 100, 'KG');"
               "INSERT INTO KORVA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, CODIGO_EMPENHO, "
               "CODIGO_OBJETO_CUSTO) VALUES (" + std::to_string(k) + ", " + std::to_string(k) + ", 5, " +
               std::to_string(10 + k) + ");";
    erp.Script(sql);
    auto& t = Pronta();
    t.Memo_OrdemCompra->Lines.Add("2012/15");
    db::TDataSet& d = *t.RxMemoryData;
    d.First();
    Poe(d, "AplicacaoDireta", "1");
    const std::string nota = rtl::FloatToStr(GravaAteItens(t));
    EXPECT_EQ(Junta(Rows("SELECT CODIGO_OBJETO_CUSTO, VALOR FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA ORDER BY 1")),
              "11|9013,75|;12|9013,75|;13|9013,73|;");
    EXPECT_EQ(Scalar("SELECT SUM(VALOR) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA").AsString(),
              Scalar("SELECT VALOR_TOTAL + VALOR_FRETE + DESPESAS_ACESSORIAS FROM KORVA_MAT.ITEM_ENTRADA "
                     "WHERE SEQUENCIAL_NOTA_ENTRADA = " + nota).AsString());
    erp.Database().Rollback();
}

// Every row of a material adds its own-unit quantity to the item's stock,
// so a row without one stops the posting wherever it stands in the run: the
// boxes of the second row without a factor (no quantity) or with factor 0.
TEST_F(XmlAntigaGravacao, EveryRowOfAnItemGivesItsStockQuantity) {
    SemeiaItens();
    for (const char* fator : {static_cast<const char*>(nullptr), "0"}) {
        SCOPED_TRACE(fator ? fator : "sem fator");
        Pronta(NFe200(), fator);
        Recusada("Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário que a quantidade "
                 "esteja preenchida! Por Favor Verifique os itens!",
                 "Informação");
    }
    // 850.25 kg + 40 boxes of 20 kg + 1200 kg, valued at the products'
    // 26989.73 over them, stored unrounded.
    const double nota = GravaAteItens(Pronta());
    EXPECT_EQ(Junta(Rows("SELECT QUANTIDADE, QUANTIDADE_UND, QUANTIDADE_CONVERSAO, VALOR_UNITARIO "
                         "FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + rtl::FloatToStr(nota))),
              "2850,25|2850,25|2090,25|9,4692500657837|;");
    erp.Database().Rollback();
}

// 10 kg of tallow at 1000.00 with 10 % IPI, nothing else: a credited IPI
// stays in the item's IPI value and its credit comes off it, not off the
// goods, so the unit cost is 100.00 whether the IPI is credited (after the
// cost pass) or not (the posting's own value over the quantity). The
// titles pay the document's 1100.00 with its IPI, not the goods alone.
TEST_F(XmlAntigaGravacao, ACreditedIpiLeavesTheCostAtTheGoodsValue) {
    SemeiaItens();
    auto todas = [](std::string x, const std::string& de, const std::string& para) {
        for (size_t at = x.find(de); at != std::string::npos; at = x.find(de, at + para.size()))
            x.replace(at, de.size(), para);
        return x;
    };
    std::string xml = Tira(Tira(NFe200(), "<det nItem=\"1\">", "</det>"), "<det nItem=\"2\">", "</det>");
    for (auto [de, para] : {std::pair{"1200.0000", "10.0000"}, {"2520.00", "1000.00"}, {"26989.73", "1000.00"},
                            {"<pIPI>5.00", "<pIPI>10.00"}, {"126.00", "100.00"}, {"<vFrete>120.00", "<vFrete>0.00"},
                            {"<vDesc>84.00", "<vDesc>0.00"}, {"<vOutro>15.50", "<vOutro>0.00"},
                            {"27167.23", "1100.00"}, {"13583.62", "600.00"}, {"13583.61", "500.00"}})
        xml = todas(xml, de, para);
    const struct {
        int tipo;
        const char* item;
    } casos[] = {{1, "1|100|100|100|;"}, {2, "0|100|100|100|;"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        Exec("UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA_IPI SET CODIGO_TIPO_TRIBUTACAO = " + std::to_string(c.tipo) +
             " WHERE CODIGO_SITUACAO_IPI = '003'");
        // The earlier case's note stands for another document (a key is booked once).
        Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = NULL");
        auto& t = Pronta(xml);
        t.B_GravaClick(t.B_Grava);
        ASSERT_EQ(erp.Ui().Log().size(), 1u);
        EXPECT_EQ(erp.Ui().Log()[0].text, "Dados Importados com sucesso.");
        erp.Ui().ClearLog();
        EXPECT_EQ(Junta(Rows("SELECT CREDITA_IPI, VALOR_IPI, VALOR_IPI_NFE, VALOR_UNITARIO FROM KORVA_MAT.ITEM_ENTRADA "
                             "WHERE SEQUENCIAL_NOTA_ENTRADA = (SELECT MAX(SEQUENCIAL_NOTA_ENTRADA) "
                             "FROM KORVA_MAT.NOTA_ENTRADA)")),
                  c.item);
    }
}

// The posting's IPI line by the item's situation: credited, a "Tributado"
// line at the document's rate and base; not credited, an "Isentas" line on
// the net value without a rate. Both carry the document's IPI as the item
// keeps it for the NF-e (VALOR_IPI_NFE), and so does the invoice's IPI the
// return invoices print.
TEST_F(XmlAntigaGravacao, TheIpiLineFollowsTheItemsCredit) {
    SemeiaItens();
    const struct {
        int tipo;
        const char *linha, *valorIpi;
    } casos[] = {{1, "1|2520|5|126|;", "126"}, {2, "2|26905,73|0|126|;", "126"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        Exec("UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA_IPI SET CODIGO_TIPO_TRIBUTACAO = " + std::to_string(c.tipo) +
             " WHERE CODIGO_SITUACAO_IPI = '003'");
        const std::string nota = rtl::FloatToStr(GravaAteItens(Pronta()));
        EXPECT_EQ(Junta(Rows("SELECT CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO FROM "
                             "KORVA_MAT.TRIBUTACAO_ENTRADA WHERE CODIGO_TIPO_IMPOSTO = 2 AND SEQUENCIAL_NOTA_ENTRADA = " +
                             nota)),
                  c.linha);
        EXPECT_EQ(Scalar("SELECT KORVA_MAT.F_VALOR_IPI(" + nota + ") FROM DUAL").AsString(), c.valorIpi);
        erp.Database().Rollback();
    }
}

// The listed order's items of the material valued 0 (a bonus item), by
// their requests and by their own cost lines: the item posts without cost
// objects rather than stopping on a share of nothing.
TEST_F(XmlAntigaGravacao, OrderItemsOfNoValueGiveNoCostObjects) {
    SemeiaItens();
    erp.Script(
        "INSERT INTO KORVA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
        "DIRETA) VALUES (2012, 15, 1, 300, 0);"
        "INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
        "TIPO_APLICACAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA) "
        "VALUES (1, 2012, 15, 7001, 'A', 60, 0, 0, 'KG');"
        "INSERT INTO KORVA_MAT.SOLICITACAO_COMPRA (ID_SOLICITACAO_COMPRA, ID_ITEM_COMPRA, CODIGO_EMPENHO, "
        "CODIGO_OBJETO_CUSTO) VALUES (1, 1, 5, 11);"
        "INSERT INTO KORVA_MAT.ITEM_COMPRA_CUSTO (ID_ITEM_COMPRA_CUSTO, ID_ITEM_COMPRA, CODIGO_EMPENHO, "
        "CODIGO_OBJETO_CUSTO, VALOR) VALUES (1, 1, 5, 11, 0);");
    for (int direta : {0, 1}) {
        Exec("UPDATE KORVA_MAT.ORDEM_COMPRA SET DIRETA = " + std::to_string(direta));
        auto& t = Pronta();
        t.Memo_OrdemCompra->Lines.Add("2012/15");
        db::TDataSet& d = *t.RxMemoryData;
        d.First();
        Poe(d, "AplicacaoDireta", "1");
        const double nota = GravaAteItens(t);
        EXPECT_EQ(t.ordemCompraDireta, direta == 1);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                         rtl::FloatToStr(nota)).AsInteger(), 1) << direta;
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA").AsInteger(), 0) << direta;
        erp.Database().Rollback();
    }
}

// Each mapped row's unit with the factor typed in the grid: a conversion
// found is updated, also one whose default flag is null; a missing one is
// inserted as no default; the material's default unit keeps its factor.
// CX has no conversion in any case.
TEST_F(XmlAntigaGravacao, UnitConversionsOfTheMappedRows) {
    // A factor left empty in the grid is learned as none: a factor of 0
    // would turn every later quantity of that unit into 0.
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"(7001, 'KG', 1, NULL)", "2,5", "CX|2,5|0|;KG|2,5|-|;"},
        {nullptr, "2,5", "CX|2,5|0|;KG|2,5|0|;"},
        {"(7001, 'KG', 1, 1)", "2,5", "CX|2,5|0|;KG|1|1|;"},
        {nullptr, "", "CX|-1|0|;KG|-1|0|;"},
    };
    for (auto [kg, fator, esperado] : casos) {
        auto& t = Pronta();
        Exec("DELETE FROM KORVA_MAT.CONVERSAO_UNIDADE");
        if (kg)
            Exec(std::string("INSERT INTO KORVA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, "
                             "FATOR_CONVERSAO, UNIDADE_DEFAULT) VALUES ") + kg);
        db::TDataSet& d = *t.RxMemoryData;
        for (d.First(); !d.Eof(); d.Next()) Poe(d, "FatorConversao", fator);
        erp.Database().StartTransaction();
        t.GravaMemorias();
        EXPECT_EQ(Junta(Rows("SELECT UNIDADE_MEDIDA_CONVERSAO, NVL(FATOR_CONVERSAO, -1), NVL(TO_CHAR(UNIDADE_DEFAULT), '-') "
                             "FROM KORVA_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = '7001' ORDER BY 1, 3")),
                  esperado)
            << (kg ? kg : "no row");
        erp.Database().Rollback();
    }
}

// A CT-e's item stores its component's parameter for the category when the
// category has none whose material exists; once stored, no later CT-e of the
// loaded module stores another, even for another category.
TEST_F(XmlAntigaGravacao, CTeImportParameterStoredOnce) {
    SemeiaItens();
    erp.Script(
        // The parameter of a material no longer in the register.
        "INSERT INTO KORVA_MAT.PARAMETRO_IMPORT_XML_CTE (ID_PARAMETRO_IMPORT_XML_CTE, SEQUENCIAL_CATEGORIA_ENTRADA, "
        "MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI, "
        "CST_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES (1, 10, 'FRETE VALOR', 7099, 'KG', '090', 12, '003', 0, "
        "'50', 0, 0);");
    // The stored parameter's id past the fixture's row.
    erp.Scalar("SELECT KORVA_MAT.SQ_PARAMETRO_IMPORT_XML_CTE.NEXTVAL FROM DUAL");
    // As freshly loaded, whatever an earlier posting of this run stored.
    U_Nota_Entrada_DE_PARA_Produtos::ParametroCteGravado = false;
    const std::pair<double, const char*> casos[] = {{10, "10|FRETE VALOR|7001|;10|FRETE VALOR|7099|;"}, {11, ""}};
    for (auto [categoria, esperado] : casos) {
        auto& t = Abre(CTe104(), 1);
        Categoria(categoria);
        db::TDataSet& d = *t.RxMemoryData;
        d.First();
        for (auto [c, v] : {std::pair{"ProdutoPara", "7001"}, {"CfopPara", "1102"}, {"IcmsPara", "090"},
                            {"IpiPara", "003"}, {"CofinsPara", "50"}, {"FatorConversao", "1"}})
            Poe(d, c, v);
        t.edt_Data->SetDate(testsupport::FixedNow());
        erp.Ui().ClearLog();
        GravaAteItens(t);
        EXPECT_EQ(Junta(Rows("SELECT SEQUENCIAL_CATEGORIA_ENTRADA, MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL FROM "
                             "KORVA_MAT.PARAMETRO_IMPORT_XML_CTE WHERE SEQUENCIAL_CATEGORIA_ENTRADA = " +
                             rtl::FloatToStr(categoria) + " ORDER BY 3")),
                  esperado)
            << categoria;
        erp.Database().Rollback();
    }
}

// A component named with accents ("Pedágio") is stored in upper case as the
// database turns it, so the next import session finds it: the component
// comes with its material and taxes, and no second parameter is stored.
TEST_F(XmlAntigaGravacao, CTeImportParameterOfAnAccentedComponentServesTheNextSession) {
    SemeiaItens();
    const std::string primeiro = Troca(CTe104(), "<xNome>FRETE VALOR</xNome>", "<xNome>Pedágio</xNome>");
    // The carrier's next CT-e, number 1235.
    const std::string segundo =
        Troca(rtl::StringReplace(primeiro, "35110512345678000190570010000012341000012345",
                                 "35110512345678000190570010000012351000012346", rtl::rfReplaceAll),
              "<nCT>1234</nCT>", "<nCT>1235</nCT>");
    const std::pair<const char*, const char*> digitados[] = {
        {"ProdutoPara", "7001"}, {"CfopPara", "1102"}, {"IcmsPara", "090"}, {"IpiPara", "003"}, {"CofinsPara", "50"}};
    for (int sessao : {1, 2}) {
        SCOPED_TRACE(sessao);
        // A new session of the module: nothing stored by it yet.
        U_Nota_Entrada_DE_PARA_Produtos::ParametroCteGravado = false;
        auto& t = Abre(sessao == 1 ? primeiro : segundo, 1);
        Categoria(10);
        db::TDataSet& d = *t.RxMemoryData;
        ASSERT_EQ(d.RecordCount(), 1);
        d.First();
        EXPECT_EQ(Campo(d, "ProdutoDescricao"), "Pedágio");
        if (sessao == 1) {
            for (auto [c, v] : digitados) Poe(d, c, v);
        } else {
            // As the first session stored them.
            EXPECT_EQ(Campo(d, "ProdutoPara"), "7001");
            EXPECT_EQ(Campo(d, "IcmsPara"), "090");
            EXPECT_EQ(Campo(d, "IpiPara"), "003");
            EXPECT_EQ(Campo(d, "CofinsPara"), "50");
            Poe(d, "CfopPara", "1102");
        }
        Poe(d, "FatorConversao", "1");
        t.edt_Data->SetDate(testsupport::FixedNow());
        erp.Ui().ClearLog();
        GravaAteItens(t);
        erp.Database().Commit();
        EXPECT_EQ(Junta(Rows("SELECT SEQUENCIAL_CATEGORIA_ENTRADA, MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL, CST_ICMS "
                             "FROM KORVA_MAT.PARAMETRO_IMPORT_XML_CTE")),
                  "10|PEDÁGIO|7001|090|;");
    }
}

// A CT-e posting undone after its items (its title's supplier inactive)
// leaves no parameter and does not count as having stored one: the next
// CT-e posting that goes through stores it.
TEST_F(XmlAntigaGravacao, CTeImportParameterOfAnUndonePostingStoredByTheNext) {
    SemeiaItens();
    U_Nota_Entrada_DE_PARA_Produtos::ParametroCteGravado = false;
    for (int ativa : {0, 1}) {
        SCOPED_TRACE(ativa);
        Exec("UPDATE KORVA_VEN.ENTIDADE SET ATIVA = " + std::to_string(ativa) + " WHERE ID_ENTIDADE = 520");
        auto& t = Abre(CTe104(), 1);
        Categoria(10);
        db::TDataSet& d = *t.RxMemoryData;
        d.First();
        for (auto [c, v] : {std::pair{"ProdutoPara", "7001"}, {"CfopPara", "1102"}, {"IcmsPara", "090"},
                            {"IpiPara", "003"}, {"CofinsPara", "50"}, {"FatorConversao", "1"}})
            Poe(d, c, v);
        t.RxMTitulos->First();
        Poe(*t.RxMTitulos, "Fornecedor", "320");
        t.edt_Data->SetDate(testsupport::FixedNow());
        erp.Ui().ClearLog();
        if (ativa) {
            t.B_GravaClick(t.B_Grava);
        } else {
            EXPECT_THROW(t.B_GravaClick(t.B_Grava), rtl::EAbort);
            ASSERT_FALSE(erp.Ui().Log().empty());
            EXPECT_EQ(erp.Ui().Log()[0].text,
                      "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
        }
        EXPECT_FALSE(erp.Database().InTransaction());
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA").AsInteger(), ativa);
        EXPECT_EQ(Junta(Rows("SELECT SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_MATERIAL FROM "
                             "KORVA_MAT.PARAMETRO_IMPORT_XML_CTE")),
                  ativa ? "10|7001|;" : "");
    }
}

// A CT-e states its ICMS once for the whole service: over its two freight
// components each row takes its share by value, the rows adding up to the
// CT-e's figure to the cent. A component with a freight parameter takes none
// (the clerk types it); the other still only its own share.
TEST_F(XmlAntigaGravacao, TheCTesICMSIsSharedOverItsComponentRows) {
    SemeiaItens();
    erp.Exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_TRIBUTACAO) "
             "VALUES ('000', 'TRIBUTADA', 1)");
    // FRETE PESO 800.00 and PEDAGIO 200.00 under ICMS00 of 1000.00 at 12 %.
    std::string cte = rtl::StringReplace(CTe104(), "870.00", "1000.00", {rtl::rfReplaceAll});
    cte = Troca(cte, "<xNome>FRETE VALOR</xNome>\n          <vComp>1000.00</vComp>",
                "<xNome>FRETE PESO</xNome><vComp>800.00</vComp></Comp><Comp><xNome>PEDAGIO</xNome>"
                "<vComp>200.00</vComp>");
    cte = Troca(cte, "<vICMS>104.40</vICMS>", "<vICMS>120.00</vICMS>");
    struct Caso {
        bool Parametro;
        std::vector<std::string> Base, Valor;
        std::string Postado;
    } casos[] = {{false, {"800", "200"}, {"96", "24"}, "120"}, {true, {"<null>", "200"}, {"<null>", "24"}, "24"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Parametro);
        if (c.Parametro)
            erp.Exec("INSERT INTO KORVA_MAT.PARAMETRO_IMPORT_XML_CTE (ID_PARAMETRO_IMPORT_XML_CTE, "
                     "SEQUENCIAL_CATEGORIA_ENTRADA, MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, "
                     "ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI, CST_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES (1, 10, "
                     "'FRETE PESO', 7001, 'KG', '000', 12, '003', 0, '50', 0, 0)");
        auto& t = Abre(cte, 1);
        Categoria(10);
        db::TDataSet& d = *t.RxMemoryData;
        ASSERT_EQ(d.RecordCount(), 2);
        d.First();
        for (size_t i = 0; i < 2; ++i, d.Next()) {
            EXPECT_EQ(Campo(d, "BaseCalculoIcms"), c.Base[i]) << i;
            EXPECT_EQ(Campo(d, "ValorIcms"), c.Valor[i]) << i;
        }
        // Both onto one material: the item posts the rows' sum.
        for (d.First(); !d.Eof(); d.Next())
            for (auto [campo, v] : {std::pair{"ProdutoPara", "7001"}, {"CfopPara", "1102"}, {"IcmsPara", "000"},
                                    {"IpiPara", "003"}, {"CofinsPara", "50"}, {"FatorConversao", "1"}})
                Poe(d, campo, v);
        t.edt_Data->SetDate(testsupport::FixedNow());
        erp.Ui().ClearLog();
        const double nota = GravaAteItens(t);
        EXPECT_EQ(Scalar("SELECT SUM(VALOR_ICMS_NFE) FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                         rtl::FloatToStr(nota)).AsString(),
                  c.Postado);
        erp.Database().Rollback();
    }
}

// From the day closing orders at the invoice's closing starts, a delivered
// order's items are left for the closing.
TEST_F(XmlAntigaGravacao, DeliveredOrderLeftForTheClosing) {
    Semeia();
    semeado_ = true;
    erp.Script(
        "INSERT INTO KORVA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
        "DIRETA) VALUES (2012, 15, 1, 300, 0);"
        "INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
        "TIPO_APLICACAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA) "
        "VALUES (1, 2012, 15, 7001, 'A', 60, 10, 600, 'KG');"
        "INSERT INTO KORVA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'QUILO');"
        "INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (801, 7001);"
        "INSERT INTO KORVA.CONFIG_KORVA (INICIO_BAIXA_OC_FECHAMENTO) VALUES (DATE '2026-03-02');");
    auto& t = Pronta();
    t.Memo_OrdemCompra->Lines.Add("2012/15");
    t.ConfereGravacao();
    erp.Database().StartTransaction();
    const double nota = t.GravaCabecalho();
    t.AgrupaItens();
    t.GravaItens(nota);
    t.GravaOrdensCompra(nota);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE").AsInteger(), 1);
    EXPECT_EQ(Scalar("SELECT NVL(QUANTIDADE_RECEBIDA, 0) FROM KORVA_MAT.ITEM_COMPRA").AsFloat(), 0);
    erp.Database().Rollback();
}

// The titles in due-date order, numbered after the invoice, their values
// exact, the collection company of the user.
TEST_F(XmlAntigaGravacao, PayableTitlesInDueDateOrder) {
    Semeia();
    semeado_ = true;
    erp.Script(
        "INSERT INTO KORVA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'QUILO');"
        "INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL) VALUES (801, 7001);"
        "INSERT INTO KORVA_FIN.PARAMETRO_LOCAL_COBRANCA (CODIGO_EMPRESA, USUARIO, CODIGO_EMPRESA_LOCAL) "
        "VALUES (1, 'KORVA', 7);");
    auto& t = Pronta();
    db::TDataSet& ti = *t.RxMTitulos;
    // Three titles due 10/05, 10/03 and 10/04 of 1.234,56, the rest and the
    // last; the one due 10/04 proposed approved.
    ti.First();
    ti.Edit();
    ti.FieldByName("DataVencimento").SetAsDateTime(rtl::EncodeDate(2026, 5, 10));
    ti.FieldByName("Valor").SetAsFloat(1234.56);
    ti.Post();
    ti.Next();
    ti.Edit();
    ti.FieldByName("DataVencimento").SetAsDateTime(rtl::EncodeDate(2026, 3, 10));
    ti.FieldByName("Valor").SetAsFloat(12349.06);
    ti.Post();
    ti.Append();
    for (auto [c, v] : {std::pair{"Fornecedor", "300"}, {"Valor", "13583,61"}, {"Aprovado", "1"}})
        ti.FieldByName(c).SetAsString(v);
    ti.FieldByName("DataVencimento").SetAsDateTime(rtl::EncodeDate(2026, 4, 10));
    ti.Post();
    t.ConfereGravacao();
    erp.Database().StartTransaction();
    const double nota = t.GravaCabecalho();
    t.GravaTitulos(nota);
    auto r = Rows("SELECT NUMERO_TITULO, TO_CHAR(DATA_VENCIMENTO, 'DD/MM'), VALOR, CODIGO_EMPRESA_LOCAL, "
                  "NVL(SITUACAO_APROVACAO, '-'), CODIGO_FORNECEDOR FROM KORVA_FIN.TITULO_PAGAR ORDER BY NUMERO_TITULO");
    std::string s;
    for (auto& l : r) {
        for (auto& c : l) s += c.AsString() + "|";
        s += ";";
    }
    // New titles carry no state; the one proposed approved is stored approved.
    EXPECT_EQ(s, "4567-1|10/03|12349,06|7|-|300|;4567-2|10/04|13583,61|7|A|300|;4567-3|10/05|1234,56|7|-|300|;");
    // A cleared due date is no date: nothing is stored.
    Exec("DELETE FROM KORVA_FIN.TITULO_PAGAR");
    ti.First();
    ti.Edit();
    ti.FieldByName("DataVencimento").Clear();
    ti.Post();
    EXPECT_THROW(t.GravaTitulos(nota), rtl::Exception);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR").AsInteger(), 0);
    ti.Edit();
    ti.FieldByName("DataVencimento").SetAsDateTime(rtl::EncodeDate(2026, 5, 10));
    ti.Post();
    // A title supplier without entity: the conversion error.
    Exec("DELETE FROM KORVA_FIN.TITULO_PAGAR");
    Exec("UPDATE KORVA_MAT.FORNECEDOR SET ID_ENTIDADE = NULL WHERE CODIGO_FORNECEDOR = 300");
    EXPECT_THROW(t.GravaTitulos(nota), rtl::Exception);
    EXPECT_TRUE(erp.Ui().Log().empty());
    erp.Database().Rollback();
}

// A CT-e's transported documents on a category that relates documents: the
// keys among the company's documents relate that note, a paper note its
// producer note (by value unless "0"), the rest rows of type "I".
TEST_F(XmlAntigaGravacao, RelatedDocumentsOfACTe) {
    Semeia();
    erp.Script(
        "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, RELACIONAR_DOCUMENTOS) "
        "VALUES (12, 'FRETE COMPRAS', 1);"
        "INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO, NUMERO_DOCUMENTO, SERIE, "
        "DATA_EMISSAO, TIPO_DOCUMENTO, SEQUENCIAL_NOTA) VALUES (90, 1, '35110555666777000188550010000033331000033334', "
        "3333, '1', TO_DATE('18/05/2011','DD/MM/YYYY'), 1, 4321);"
        "INSERT INTO KORVA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, NUMERO_NOTA_FISCAL_PRODUTOR, SERIE, "
        "ESPECIE, DATA_EMISSAO, VALOR_TOTAL) VALUES (61, 9001, '3', 'NF', TO_DATE('19/05/2011','DD/MM/YYYY'), 7500);"
        "INSERT INTO KORVA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, NUMERO_NOTA_FISCAL_PRODUTOR, SERIE, "
        "ESPECIE, DATA_EMISSAO, VALOR_TOTAL) VALUES (62, 9002, '3', 'NF', TO_DATE('19/05/2011','DD/MM/YYYY'), 2400);");
    const std::string outra = "<infNFe><chave>35110555666777000188550010000044441000044445</chave></infNFe>";
    const std::string xml = Troca(Troca(CTe104(), "</infNFe>\n      </rem>", "</infNFe>" + outra + "\n      </rem>"),
                                  "<vNF>2500.00</vNF>", "<vNF>0</vNF>");
    auto linhas = [&](double nota) {
        std::vector<std::string> r;
        for (auto& l : Rows("SELECT NVL(TIPO, '-'), NVL(MODELO, '-'), NVL(TO_CHAR(NOTA_SAIDA_RELACIONADA), '-'), "
                            "NVL(TO_CHAR(NOTA_ENTRADA_RELACIONADA), '-'), NVL(SUBSTR(CHAVE_ACESSO, 31, 4), '-'), "
                            "NVL(TO_CHAR(ID_NOTA_FISCAL_PRODUTOR), '-'), NVL(TO_CHAR(NUMERO_DOCUMENTO), '-'), "
                            "NVL(SERIE, '-'), NVL(TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY'), '-') "
                            "FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                            rtl::FloatToStr(nota) + " ORDER BY ID_NOTA_ENTRADA_DOCUMENTOS")) {
            std::string s;
            for (auto& c : l) s += c.AsString() + "|";
            r.push_back(s);
        }
        return r;
    };
    // Not a category that relates documents: nothing.
    Abre(xml, 1);
    Categoria(10);
    tela->GravaDocumentosRelacionados(777);
    EXPECT_TRUE(linhas(777).empty());
    auto& t = Abre(xml, 1);
    Categoria(12);
    t.GravaDocumentosRelacionados(777);
    EXPECT_EQ(linhas(777), (std::vector<std::string>{
                               "R|NF|-|-|-|61|-|-|-|", "R|NF|-|-|-|62|-|-|-|", "-|-|-|-|-|-|-|-|-|", "-|-|-|-|-|-|-|-|-|",
                               "S|NFE|4321|-|3333|-|-|-|-|",
                               // a key not among the company's documents keeps its key and model
                               "I|NFE|-|-|4444|-|-|-|-|"}));
    // The value counts when the document gives one: a cent apart, not found.
    Exec("UPDATE KORVA_PEC.NOTA_FISCAL_PRODUTOR SET VALOR_TOTAL = 7499.99 WHERE ID_NOTA_FISCAL_PRODUTOR = 61");
    Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 0, SEQUENCIAL_NOTA = 555 WHERE ID_NOTA_FISCAL = 90");
    t.GravaDocumentosRelacionados(778);
    const std::vector<std::string> l = linhas(778);
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[0], "I|NF|-|-|-|-|9001|3|19/05/2011|");
    EXPECT_EQ(l[1], "R|NF|-|-|-|62|-|-|-|");
    EXPECT_EQ(l[4], "E|NFE|-|555|3333|-|-|-|-|");
}

// Each delivering note's quantity of a material goes onto that material's
// order items in their order, each up to its quantity, the rest on the
// last; a second call for another delivered order counts nothing twice.
TEST_F(XmlAntigaGravacao, DeliveredQuantitiesFillTheOrderItemsInTurn) {
    erp.Script(
        "INSERT INTO KORVA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA) VALUES (2012, 15, 1);"
        "INSERT INTO KORVA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA) VALUES (2012, 16, 1);"
        "INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
        "QUANTIDADE) VALUES (3, 2012, 16, 7001, 30);"
        "INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
        "QUANTIDADE) VALUES (1, 2012, 15, 7001, 60);"
        "INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
        "QUANTIDADE) VALUES (2, 2012, 15, 7002, 10);"
        "INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
        "QUANTIDADE) VALUES (1, 50, 7001, 45.5);"
        "INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
        "QUANTIDADE) VALUES (2, 50, 7001, 30);"
        "INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
        "QUANTIDADE) VALUES (3, 51, 7001, 20);");
    auto recebido = [&] {
        std::string s;
        for (auto& l : Rows("SELECT ID_ITEM_COMPRA, NVL(QUANTIDADE_RECEBIDA, 0) FROM KORVA_MAT.ITEM_COMPRA ORDER BY 1"))
            s += l[0].AsString() + "=" + l[1].AsString() + ";";
        return s;
    };
    auto entrega = [&](int nota, int ordem) {
        Exec("INSERT INTO KORVA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, "
             "NUMERO_ORDEM_COMPRA) VALUES (" + std::to_string(nota) + ", 2012, " + std::to_string(ordem) + ")");
        Exec("BEGIN KORVA_MAT.PKG_NOTA_ENTRADA.AtualizaOrdemCompra(" + std::to_string(nota) + "); END;");
    };
    // 75,5 of note 50 over orders 15 and 16: item 1 takes its 60, item 3
    // (the last) the rest; item 2 is of another material.
    entrega(50, 15);
    EXPECT_EQ(recebido(), "1=75,5;2=0;3=0;");
    entrega(50, 16);
    EXPECT_EQ(recebido(), "1=60;2=0;3=15,5;");
    EXPECT_TRUE(Scalar("SELECT DATA_BAIXA FROM KORVA_MAT.ORDEM_COMPRA WHERE NUMERO_ORDEM_COMPRA = 15").IsNull());
    // A later note of order 16 adds its 20 to the last item.
    entrega(51, 16);
    EXPECT_EQ(recebido(), "1=60;2=0;3=35,5;");
    // Once that note is cancelled or denied, counting again leaves its 20 out.
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA) VALUES (51)");
    for (const char* situacao : {"C", "R"}) {
        Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = '" + std::string(situacao) +
             "' WHERE SEQUENCIAL_NOTA_ENTRADA = 51");
        Exec("BEGIN KORVA_MAT.PKG_NOTA_ENTRADA.AtualizaOrdemCompra(51); END;");
        EXPECT_EQ(recebido(), "1=60;2=0;3=15,5;") << situacao;
    }
}

// An imported invoice whose orders are received at once: generating the
// note's items afterwards brings the order lines its quantity did not fill
// (the 40 of order 15's second line, the 50 of order 16), as the receipt
// placed the invoice's 2850,25 on the first line, and brings nothing twice
// when run again.
TEST_F(XmlAntigaGravacao, GeneratingAReceivedInvoicesOrdersBringsTheLinesItsQuantityLeftOpen) {
    SemeiaItens();
    std::string sql;
    for (int ordem : {15, 16})
        sql += "INSERT INTO KORVA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_EMPRESA, "
               "CODIGO_FORNECEDOR, DIRETA) VALUES (2012, " + std::to_string(ordem) + ", 1, 300, 0);";
    for (const char* item : {"1, 2012, 15, 2850.25", "2, 2012, 15, 40", "3, 2012, 16, 50"})
        sql += std::string("INSERT INTO KORVA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, "
                           "QUANTIDADE, CODIGO_MATERIAL, VALOR_UNITARIO, CODIGO_UNIDADE_MEDIDA) VALUES (") +
               item + ", 7001, 10, 'KG');";
    erp.Script(sql);
    const struct {
        std::vector<const char*> ordens;  // the invoice's
        const char* geracao;              // the arguments after the note
        const char* novos;                // the quantities of 7001 it adds
    } casos[] = {{{"2012/15"}, ", 2012, 15", "40|;"},
                 {{"2012/15", "2012/16"}, ", 2012, 16", "50|;"},
                 {{"2012/15", "2012/16"}, "", "40|;50|;"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.ordens.size()) + " orders, generation" + c.geracao);
        auto& t = Pronta();
        for (const char* ordem : c.ordens) t.Memo_OrdemCompra->Lines.Add(ordem);
        const double sequencial = GravaAteItens(t);
        t.GravaOrdensCompra(sequencial);
        const std::string nota = rtl::FloatToStr(sequencial);
        ASSERT_EQ(Junta(Rows("SELECT ID_ITEM_COMPRA, NVL(QUANTIDADE_RECEBIDA, 0) FROM KORVA_MAT.ITEM_COMPRA ORDER BY 1")),
                  "1|2850,25|;2|0|;3|0|;");
        const std::string itens = "SELECT QUANTIDADE FROM KORVA_MAT.ITEM_ENTRADA WHERE CODIGO_MATERIAL = '7001' AND "
                                  "SEQUENCIAL_NOTA_ENTRADA = " + nota + " ORDER BY SEQUENCIAL_ITEM_ENTRADA";
        ASSERT_EQ(Junta(Rows(itens)), "2850,25|;");
        for (int vez : {1, 2}) {
            SCOPED_TRACE(vez);
            Exec("BEGIN korva_mat.pkg_item_entrada.gera_item_entrada(" + nota + c.geracao + "); END;");
            EXPECT_EQ(Junta(Rows(itens)), std::string("2850,25|;") + c.novos);
        }
        erp.Database().Rollback();
    }
}
