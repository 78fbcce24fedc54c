// The load of a received document: header, supplier, transport data, the
// first payable titles and a CT-e's related documents; and what refuses a
// document.
#include <libxml/parser.h>

#include "Mapeamento.h"
#include "edoc/Schema.h"
#include "foundation/Aberturas.h"
#include "inbound/U_Nota_Entrada_Flags.h"
#include "inbound/xmlimport/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"
#include "rtl/Exception.h"
#include "vcl/DBGrids.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"
#include "xmldom/XMLComponent.h"

using namespace mapeamento_teste;
using U_Nota_Entrada_DE_PARA_Produtos_V3_Novo::TipoDocumentoXML;

namespace {

class Carga : public Mapeamento {};

// A supplier advance of company 1: a payable title of origin 'A', paid out
// to the supplier when `liquidado`.
void Adiantamento(testsupport::ErpDatabase& erp, int sequencial, const char* valor, const char* numero,
                  bool liquidado = false) {
    erp.Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
             "NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, VALOR, ORIGEM, SITUACAO_APROVACAO, DATA_BAIXA) VALUES (" +
             std::to_string(sequencial) + ", 1, 300, '" + numero +
             "', TO_DATE('01/04/2024','DD/MM/YYYY'), TO_DATE('30/04/2024','DD/MM/YYYY'), " + valor + ", 'A', 'A', " +
             (liquidado ? "TO_DATE('02/04/2024','DD/MM/YYYY')" : "NULL") + ")");
}

// The NF-e with one duplicate of that value as its total, or with these duplicates.
std::string NFeDe(const std::string& total, const std::vector<std::string>& dups) {
    std::string xml = Troca(NFe(), "<vNF>58124.65</vNF>", "<vNF>" + total + "</vNF>");
    std::string cobr = "<cobr>";
    for (size_t i = 0; i < dups.size(); ++i)
        cobr += "<dup><nDup>00" + std::to_string(i + 1) + "</nDup><dVenc>2024-06-1" + std::to_string(i) +
                "</dVenc><vDup>" + dups[i] + "</vDup></dup>";
    cobr += "</cobr>";
    return Troca(Tira(xml, "<cobr>", "</cobr>"), "<pag>", (dups.empty() ? "" : cobr) + "<pag>");
}

}  // namespace

// The binding tests' invoice is an authorised NF-e of the official schema.
TEST_F(Carga, TheInvoiceOfTheTestsIsValidAgainstTheOfficialSchema) {
    const std::string xml = NFe();
    xmlDoc* doc = xmlReadMemory(xml.data(), int(xml.size()), nullptr, nullptr, XML_PARSE_NONET);
    ASSERT_NE(doc, nullptr);
    EXPECT_NO_THROW(edoc::Validate(doc, std::string(FAT_SCHEMAS_DIR) + "/nfe_4.00/procNFe_v4.00.xsd"));
    xmlFreeDoc(doc);
}

TEST_F(Carga, NFeHeaderSupplierTransportAndDuplicates) {
    const std::string xml = NFe();
    auto& t = Carrega(xml, "NFE");
    EXPECT_EQ(TipoDocumentoXML, "NFe");
    EXPECT_EQ(t.CNPJEmitente, "12345678000190");
    EXPECT_EQ(t.Destinatario(), "98765432000110");
    EXPECT_EQ(t.ChaveAcessoNFe, "NFe35240512345678000190550010000123451000123458");
    EXPECT_EQ(t.DataEmissao, "10/05/2024");
    EXPECT_FALSE(t.edt_DataEmi->Enabled());
    EXPECT_EQ(rtl::FormatDateTime("dd/mm/yyyy", t.edt_DataEmi->Date()), "10/05/2024");
    EXPECT_EQ(t.NumeroNota, "12345");
    EXPECT_EQ(t.Serie, "1");
    EXPECT_EQ(t.Especie, "55");
    EXPECT_EQ(t.ValorTotal, "58124.65");
    EXPECT_EQ(t.TotalProdutos, "57041.45");
    EXPECT_EQ(t.Descontos, "100.00");
    EXPECT_EQ(t.ValorFrete, "150.00");
    EXPECT_EQ(t.SubstituicaoICMS, "1033.20");
    EXPECT_EQ(t.DespesasAcessorias, "0.00");
    EXPECT_EQ(t.nValotTotalNF, 58124.65);
    // The last volume wins.
    EXPECT_EQ(t.PesoBruto, "432.000");
    EXPECT_EQ(t.PesoLiquido, "400.000");
    EXPECT_EQ(t.EspVol, "CAIXA");
    EXPECT_EQ(t.PlacaTransporte, "ABC1D23");
    EXPECT_EQ(t.UFTransportadora, "SP");
    EXPECT_EQ(t.codFornec, 300);
    EXPECT_EQ(t.codigo_fornecedor, 300);
    EXPECT_EQ(t.codFornecNf, 300);
    EXPECT_EQ(t.IdEntidade, 500);
    EXPECT_EQ(t.UF, "SP");
    EXPECT_EQ(t.NaturezaEstabelecimentoDescricao, "Fabricante");
    EXPECT_EQ(t.EnquadramentoFornecedorDescricao, "Nulo");
    EXPECT_EQ(t.UfDestinatario, "MG");
    EXPECT_EQ(t.L_Remetente->Caption(), "FRIGORIFICO BOM CORTE LTDA");
    EXPECT_EQ(t.L_Documento->Caption(), "12345");
    EXPECT_EQ(t.L_Valor->Caption(), "58124.65");
    EXPECT_EQ(t.cxGrid1->Height, 262);
    EXPECT_FALSE(t.pTituloPagar->Visible());
    EXPECT_TRUE(t.btnPreview->Visible());
    EXPECT_FALSE(t.gbDocumentosReferenciados->Visible());
    EXPECT_TRUE(t.lbPreenchimento->Visible());
    EXPECT_TRUE(t.Confere);
    EXPECT_TRUE(t.RxMemoryData->IsEmpty());
    EXPECT_EQ(Titulos(), (std::vector<Titulo>{{"19374.89", "001", "09/06/2024", 1, 0, 0},
                                              {"19374.88", "002", "09/07/2024", 2, 0, 0},
                                              {"19374.88", "003", "08/08/2024", 3, 0, 0}}));
    // The reads created nothing: the document and its lines are the supplier's.
    EXPECT_EQ(t.XMLDocument1->XML.Text(), xml + "\r\n");
    auto reler = xmldom::TXMLDocumentComponent();
    reler.XML.Add(xml);
    reler.SetActive(true);
    EXPECT_EQ(t.XMLDocument1->Document()->SaveToXML(), reler.Document()->SaveToXML());
}

TEST_F(Carga, SupplierByTaxNumberOrByTheCallersCode) {
    erp.Script("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF, SIMPLES_NACIONAL) "
               "VALUES (520, 'JOAO PRODUTOR', '12345678909', 'GO', 1);"
               "INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE) VALUES (77, 520);");
    // An issuer with a CPF only: found by it, an entity that is no supplier.
    const std::string cpf = Troca(NFe(), "<CNPJ>12345678000190</CNPJ>\n        <xNome>FRIGORIFICO",
                                  "<CPF>12345678909</CPF>\n        <xNome>FRIGORIFICO");
    auto& t = Carrega(cpf, "NFE");
    EXPECT_EQ(t.CNPJEmitente, "12345678909");
    EXPECT_EQ(t.IdEntidade, 520);
    EXPECT_EQ(t.codFornec, 0);
    EXPECT_EQ(t.UF, "GO");
    EXPECT_EQ(t.EnquadramentoClienteDescricao, "Simples Nacional");
    EXPECT_EQ(t.EnquadramentoFornecedorDescricao, "Simples Nacional");
    EXPECT_EQ(t.NaturezaEstabelecimentoDescricao, "Nulo");
    // The caller's supplier code wins over the tax number.
    tela->Free();
    tela = nullptr;
    auto& u = Abre(cpf, "NFE");
    u.DefineFornecedor(300);
    u.CarregaDadosNotaFiscal();
    EXPECT_EQ(u.IdEntidade, 500);
    EXPECT_EQ(u.L_Remetente->Caption(), "FRIGORIFICO BOM CORTE LTDA");
}

TEST_F(Carga, WithoutIssueDateTheDateStaysToBeTyped) {
    auto& t = Carrega(Tira(NFe(), "<dhEmi>", "</dhEmi>"), "NFE");
    EXPECT_EQ(t.DataEmissao, "//");
    EXPECT_TRUE(t.edt_DataEmi->Enabled());
    EXPECT_TRUE(t.edt_DataEmi->EditValue().IsNull());
}

TEST_F(Carga, UnknownIssuerStopsSilentlyAfterItsMessage) {
    erp.Exec("DELETE FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE = 500");
    auto& t = Abre(NFe(), "NFE");
    EXPECT_THROW(t.CarregaDadosNotaFiscal(), rtl::EAbort);
    ASSERT_NE(erp.Ui().Last(), nullptr);
    EXPECT_EQ(erp.Ui().Last()->text, "Entidade não cadastrada");
    EXPECT_EQ(erp.Ui().Last()->caption, "Importação XML");
    EXPECT_TRUE(t.RxMTitulos->IsEmpty());
    EXPECT_FALSE(t.Confere);
}

// Text that is no well-formed document of the kind: the parser's or the
// binding's exception from ExecutaWS, nothing bound.
TEST_F(Carga, HostileOrBrokenXmlIsRefusedByExecutaWS) {
    const std::string nfe = NFe();
    struct Caso {
        std::string Xml, Especie, Erro;
    } casos[] = {
        {Troca(nfe, "<nfeProc ", "<!DOCTYPE nfeProc [<!ENTITY x \"y\">]>\n<nfeProc "), "NFE", "DTD is prohibited"},
        {nfe.substr(0, nfe.size() / 2), "NFE", "Line"},
        {CTe(), "NFE", "Interface not supported"},
        {nfe, "CTE", "Interface not supported"},
    };
    for (const Caso& c : casos) {
        tela = vcl::CreateForm<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(nullptr,
                                                                        F_Nota_Entrada_DE_PARA_Produtos_V3_Novo);
        tela->CarregaXML(c.Xml);
        try {
            tela->ExecutaWS(c.Especie);
            ADD_FAILURE() << "aceito: " << c.Erro;
        } catch (const rtl::Exception& e) {
            EXPECT_NE(e.Message().find(c.Erro), std::string::npos) << e.Message();
        }
        EXPECT_FALSE(tela->DocXML);
        EXPECT_FALSE(tela->DocXMLCTe);
        EXPECT_EQ(tela->CNPJEmitente, "");
        EXPECT_FALSE(tela->XMLDocument1->Active());
        tela->Free();
        tela = nullptr;
    }
}

// The advances of the supplier against the document's total and titles.
TEST_F(Carga, OneAdvanceCoversTheTotalOrPartOfTheDuplicates) {
    Adiantamento(erp, 9001, "500", "ADT-1");
    struct Caso {
        std::string Total;
        std::vector<std::string> Dups;
        vcl::TModalResult Resposta;
        std::vector<Titulo> Esperado;
        bool Fecha = true;  // the titles add up to the freight
    } casos[] = {
        {"300.00", {"300.00"}, vcl::mrYes, {{"300.00", "ADT-1", "30/04/2024", 9001, 1, 1}}},
        {"800.00",
         {"800.00"},
         vcl::mrYes,
         {{"500.00", "ADT-1", "30/04/2024", 9001, 1, 1}, {"300.00", "001", "10/06/2024", 1, 0, 0}}},
        {"800.00", {"800.00"}, vcl::mrNo, {{"800.00", "001", "10/06/2024", 1, 0, 0}}},
        // Taken off title by title in document order, never below zero; a
        // duplicate it pays whole is no title.
        {"900.00",
         {"300.00", "300.00", "300.00"},
         vcl::mrYes,
         {{"500.00", "ADT-1", "30/04/2024", 9001, 1, 1},
          {"100.00", "002", "11/06/2024", 1, 0, 0},
          {"300.00", "003", "12/06/2024", 2, 0, 0}}},
        // A total of zero: the duplicates come whatever the advances are.
        {"0.00",
         {"50.00"},
         vcl::mrYes,
         {{"0.00", "ADT-1", "30/04/2024", 9001, 1, 1}, {"50.00", "001", "10/06/2024", 1, 0, 0}}},
    };
    for (const Caso& c : casos) {
        erp.Ui().AnswerTo("Foi localizado um título de adiantamento", c.Resposta);
        Carrega(NFeDe(c.Total, c.Dups), "NFE");
        EXPECT_EQ(Titulos(), c.Esperado) << c.Total;
        EXPECT_EQ(erp.Ui().Shown("Deseja adicionar esse título na Nota Entrada?"), true);
        erp.Ui().ClearLog();
    }
    // The dialog's key list starts empty at each load.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1").AsInteger(), 0);
}

TEST_F(Carga, AdvancesOfTheSupplierGroupAndCompanyGroupOpenValueAbovePaid) {
    erp.Script(
        // A branch of the supplier (same head office) and the head office itself.
        "UPDATE KORVA_MAT.FORNECEDOR SET CGC_MATRIZ = '12345678000000' WHERE CODIGO_FORNECEDOR = 300;"
        "INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, CGC, CGC_MATRIZ, RAZAO_SOCIAL) "
        "VALUES (301, '12345678000271', '12345678000000', 'BOM CORTE FILIAL');"
        "INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, CGC, RAZAO_SOCIAL) VALUES (302, '12345678000000', 'BOM CORTE MATRIZ');"
        "INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, CGC, RAZAO_SOCIAL) VALUES (399, '55555555000155', 'OUTRO');"
        "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, UF) VALUES (2, 'MG');"
        "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, UF) VALUES (3, 'MG');"
        "INSERT INTO KORVA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (2, 1);");
    auto titulo = [&](int seq, int empresa, int fornecedor, const char* valor, const char* origem) {
        erp.Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
                 "NUMERO_TITULO, VALOR, ORIGEM) VALUES (" +
                 std::to_string(seq) + ", " + std::to_string(empresa) + ", " + std::to_string(fornecedor) + ", 'T" +
                 std::to_string(seq) + "', " + valor + ", '" + origem + "')");
    };
    titulo(1, 1, 301, "100", "A");  // branch of the supplier: listed
    titulo(2, 2, 302, "200", "T");  // head office, head company: listed
    titulo(3, 3, 300, "300", "A");  // a company outside the group
    titulo(4, 1, 399, "400", "A");  // another supplier
    titulo(5, 1, 300, "500", "M");  // not an advance
    titulo(6, 1, 300, "600", "A");  // paid 600 of it: not open
    titulo(7, 1, 300, "700", "A");  // paid 200, refunded 100: 400 open
    titulo(8, 1, 300, "800", "A");  // settled 300 of it through payments with the advance
    erp.Script(
        "INSERT INTO KORVA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) "
        "VALUES (70, 6, 600);"
        "INSERT INTO KORVA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) "
        "VALUES (71, 7, 200);"
        "INSERT INTO KORVA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_PAGAR, "
        "ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (17, 7, 2024, 15);"
        "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR) VALUES (9100, 100);"
        "INSERT INTO KORVA_FIN.ADIANTAMENTO_RESARCIMENTO (ID_ADIANTAMENTO_RESARCIMENTO, ID_ADIANTAMENTO_FORNECEDOR, "
        "SEQUENCIAL_TITULO_RECEBER) VALUES (1, 17, 9100);"
        "INSERT INTO KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (SEQUENCIAL_TITULO_ADIANTAMENTO, "
        "SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) VALUES (8, 9200, 300);");
    erp.Ui().AnswerTo("Foram localizados adiantamentos", vcl::mrNo);
    auto& t = Carrega(NFe(), "NFE");
    db::TQuery* a = t.Q_Titulo_Adiantamento;
    std::vector<std::string> lista;
    for (a->First(); !a->Eof(); a->Next())
        lista.push_back(a->FieldByName("NUMERO_TITULO").AsString() + " " + a->FieldByName("VALOR_ABERTO").DisplayText() +
                        " " + a->FieldByName("RESSARCIMENTO_ABERTO").DisplayText() + " " +
                        a->FieldByName("OC").AsString() + " " + a->FieldByName("DESCRICAO_ORIGEM").AsString());
    // By the advance's purchase order, those without one last.
    EXPECT_EQ(lista, (std::vector<std::string>{"T7 400,00 100,00 2024/15 Adiantamento", "T1 100,00 0,00  Adiantamento",
                                               "T2 200,00 0,00  Contratos", "T8 500,00 0,00  Adiantamento"}));
    // Several advances: asked, answered No, the duplicates stand alone.
    EXPECT_EQ(Titulos().size(), 3u);
}

TEST_F(Carga, SeveralAdvancesOpenTheAdvanceDialogWhenAnsweredYes) {
    Adiantamento(erp, 9001, "500", "ADT-1");
    Adiantamento(erp, 9002, "250", "ADT-2");
    double coberto = -1;
    // the dialog's own opener comes back for the cases after this one
    using Dialogo = Aberturas::TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3;
    const auto proprio = Aberturas::Fabrica<Dialogo>();
    Aberturas::Registra<Dialogo>([&](rtl::TComponent*, double total) { coberto = total; });
    erp.Ui().AnswerTo("Foram localizados adiantamentos", vcl::mrYes);
    Carrega(NFe(), "NFE");
    EXPECT_EQ(coberto, 58124.65);
    Aberturas::Registra<Dialogo>(proprio);
}

// Click after click the advance dialog takes only what the advances already
// taken leave of the total: the NF-e's titles add up to it and the posting
// accepts them.
TEST_F(Carga, TheAdvanceDialogTakesWhatTheTotalStillLacks) {
    const struct {
        int sequencial;
        const char *valor, *numero;
    } adiantamentos[] = {{9001, "600", "ADT-1"}, {9002, "700", "ADT-2"}, {9003, "200", "ADT-3"},
                         {9004, "100", "ADT-4"}, {9005, "50", "ADT-5"}};
    for (const auto& a : adiantamentos) Adiantamento(erp, a.sequencial, a.valor, a.numero, true);
    const std::string excede =
        "Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor total da nota!";
    const struct {
        std::vector<int> escolha;
        std::string recusa;                // empty: accepted
        std::vector<std::string> valores;  // the advance rows after the click
    } cliques[] = {
        {{9001}, "", {"600.00"}},
        // 900.00 of 400.00 still lacking
        {{9002, 9003}, excede, {"600.00"}},
        {{9003}, "", {"600.00", "200.00"}},
        // ADT-1 is back in the list but already taken: only ADT-4's 100.00 counts
        {{9001, 9004}, "", {"600.00", "200.00", "100.00"}},
        // one advance alone takes what is lacking, not the whole total
        {{9002}, "", {"600.00", "200.00", "100.00", "100.00"}},
        // nothing lacking any more
        {{9005}, excede, {"600.00", "200.00", "100.00", "100.00"}},
    };
    bool abriu = false;
    erp.Ui().AnswerTo("Foram localizados adiantamentos", vcl::mrYes);
    erp.Ui().OnModal<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3>(
        "TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3", [&](TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3& d) {
            abriu = true;
            EXPECT_EQ(d.rVALOR_TOTAL, 1000);
            db::TDataSet& q = *d.DBGrid1->DataSet();
            for (const auto& c : cliques) {
                SCOPED_TRACE(::testing::PrintToString(c.escolha));
                d.DBGrid1->SelectedRows.Clear();
                for (int s : c.escolha) {
                    ASSERT_TRUE(q.Locate("SEQUENCIAL_TITULO_PAGAR", rtl::Variant(int64_t(s))));
                    d.DBGrid1->SelectedRows.SetCurrentRowSelected(true);
                }
                erp.Ui().ClearLog();
                ASSERT_TRUE(erp.Ui().Click(d.btnAdicionaVencimento));
                EXPECT_EQ(erp.Ui().Texts(), c.recusa.empty() ? std::vector<std::string>{}
                                                             : std::vector<std::string>{c.recusa});
                std::vector<std::string> valores;
                for (const Titulo& t : Titulos()) valores.push_back(t.Valor);
                EXPECT_EQ(valores, c.valores);
            }
            erp.Ui().Click(d.B_Sair);
        });
    auto& t = Carrega(NFeDe("1000.00", {"1000.00"}), "NFE");
    EXPECT_TRUE(abriu);
    // the advances cover the total: no title of the duplicate, and the
    // posting's check of the titles passes
    EXPECT_EQ(Titulos(), (std::vector<Titulo>{{"600.00", "ADT-1", "30/04/2024", 9001, 1, 1},
                                              {"200.00", "ADT-3", "30/04/2024", 9003, 1, 1},
                                              {"100.00", "ADT-4", "30/04/2024", 9004, 1, 1},
                                              {"100.00", "ADT-2", "30/04/2024", 9002, 1, 1}}));
    erp.Ui().ClearLog();
    EXPECT_NO_THROW(t.ConfereTitulosGravacao());
    EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{});
}

TEST_F(Carga, TotalsAndDuplicatesEdgeCases) {
    // Without cobr no title; a total written without decimals is whole reais.
    auto& t = Carrega(NFeDe("1234", {}), "NFE");
    EXPECT_TRUE(Titulos().empty());
    EXPECT_EQ(t.nValotTotalNF, 1234);
    Carrega(NFeDe("1234.50", {"1234.50"}), "NFE");
    EXPECT_EQ(t.nValotTotalNF, 1234.5);
    // A second load starts over.
    EXPECT_EQ(Titulos(), (std::vector<Titulo>{{"1234.50", "001", "10/06/2024", 1, 0, 0}}));
    // An amount that is no number stops the load with the conversion error.
    EXPECT_THROW(Carrega(NFeDe("12x4.50", {}), "NFE"), rtl::EConvertError);
}

TEST_F(Carga, CTeHeaderKeyAndConstants) {
    const std::string cte = CTe();
    auto& t = Carrega(cte, "CTE");
    EXPECT_EQ(TipoDocumentoXML, "CTe");
    EXPECT_EQ(t.CNPJEmitente, "98765432000110");
    EXPECT_EQ(t.Destinatario(), "11222333000181");
    EXPECT_EQ(t.ChaveAcessoNFe, "35240598765432000110570010000056781000056780");
    EXPECT_EQ(t.DataEmissao, "14/05/2024");
    EXPECT_EQ(t.NumeroNota, "5678");
    EXPECT_EQ(t.Especie, "57");
    EXPECT_EQ(t.ValorTotal, "1530.50");
    EXPECT_EQ(t.valorServico, "1530.50");
    EXPECT_EQ(t.ValorIPI, "0");
    EXPECT_EQ(t.Descontos, "0");
    EXPECT_EQ(t.PesoBruto, "0");
    EXPECT_EQ(t.PlacaTransporte, "");
    EXPECT_EQ(t.cMunicipioOrigem, "3550308");
    EXPECT_EQ(t.cMunicipioDestino, "3106200");
    EXPECT_EQ(t.UFIni, "SP");
    EXPECT_EQ(t.UFFim, "MG");
    EXPECT_EQ(t.codFornec, 310);
    EXPECT_EQ(t.EnquadramentoFornecedorDescricao, "Simples Nacional");
    EXPECT_EQ(t.cxGrid1->Height, 210);
    EXPECT_TRUE(t.pTituloPagar->Visible());
    EXPECT_TRUE(t.sbInserirTitulo->Enabled());
    EXPECT_FALSE(t.btnPreview->Visible());
    EXPECT_TRUE(t.gbDocumentosReferenciados->Visible());
    // Only the invoice of cobr, with the CT-e's number and issue date.
    EXPECT_EQ(Titulos(), (std::vector<Titulo>{{"1530.50", "5678", "14/05/2024", 1, 0, 0}}));
    // An Id of any other length is taken whole.
    Carrega(Troca(cte, "Id=\"CTe35240598765432000110570010000056781000056780\"",
                  "Id=\"CT35240598765432000110570010000056781000056780\""),
            "CTE");
    EXPECT_EQ(t.ChaveAcessoNFe, "CT35240598765432000110570010000056781000056780");
    // Without vOrig the first component's value.
    Carrega(Troca(cte, "<vOrig>1530.50</vOrig>", ""), "CTE");
    EXPECT_EQ(Titulos(), (std::vector<Titulo>{{"1200.00", "5678", "14/05/2024", 1, 0, 0}}));
}

// The carrier's instalment rule on a freight category: each instalment its
// percentage of the freight, halves away from zero; the last one takes the
// remainder whatever the criterion (a null one is "T"), so the titles pass the
// posting's check; under "S" the first is approved.
TEST_F(Carga, CarrierInstalmentRules) {
    erp.Script(
        "INSERT INTO KORVA.CONFIG_KORVA (UTILIZA_FECHAMENTO_FIN_FRETE) VALUES (1);"
        "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, FRETE) "
        "VALUES (40, 'FRETE SOBRE COMPRAS', 1);"
        "INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE, "
        "ID_TRANSP_PARAMETROS_REGRAS) VALUES (31, 'TRANSPORTADORA FRIO SUL LTDA', 510, 7);");
    struct Caso {
        const char* Criterio;
        const char* Total;
        std::vector<std::pair<const char*, int>> Regras;  // percentage, days
        std::vector<Titulo> Esperado;
        bool Fecha = true;  // the titles add up to the freight
    } casos[] = {
        {"S", "1000.00", {{"30", 10}, {"30", 20}, {"40", 30}},
         {{"300.00", "5678", "24/05/2024", 1, 1, 0}, {"300.00", "5678", "03/06/2024", 2, 0, 0},
          {"400.00", "5678", "13/06/2024", 3, 0, 0}}},
        {"S", "1000.01", {{"30", 10}, {"30", 20}, {"40", 30}},
         {{"300.00", "5678", "24/05/2024", 1, 1, 0}, {"300.00", "5678", "03/06/2024", 2, 0, 0},
          {"400.01", "5678", "13/06/2024", 3, 0, 0}}},
        {"T", "1000.01", {{"30", 10}, {"30", 20}, {"40", 30}},
         {{"300.00", "5678", "24/05/2024", 1, 0, 0}, {"300.00", "5678", "03/06/2024", 2, 0, 0},
          {"400.01", "5678", "13/06/2024", 3, 0, 0}}},
        {"T", "100.01", {{"50", 10}, {"50", 20}},
         {{"50.01", "5678", "24/05/2024", 1, 0, 0}, {"50.00", "5678", "03/06/2024", 2, 0, 0}}},
        {nullptr, "250.00", {{"33.33", 10}, {"33.33", 20}, {"33.34", 30}},
         {{"83.33", "5678", "24/05/2024", 1, 0, 0}, {"83.33", "5678", "03/06/2024", 2, 0, 0},
          {"83.34", "5678", "13/06/2024", 3, 0, 0}}},
        // 0.125 and 0.075 round away from zero; an instalment of nothing, as
        // the last one's negative remainder, is skipped.
        {"T", "0.20", {{"62.5", 0}, {"37.5", 5}, {"0", 9}},
         {{"0.13", "5678", "14/05/2024", 1, 0, 0}, {"0.08", "5678", "19/05/2024", 2, 0, 0}},
         false},
        {"S", "100.00", {{"100", 15}}, {{"100.00", "5678", "29/05/2024", 1, 0, 0}}},
    };
    for (const Caso& c : casos) {
        const std::string criterio = c.Criterio ? std::string("'") + c.Criterio + "'" : "NULL";
        erp.Script("DELETE FROM KORVA_VEN.TRANSP_PARAMETROS_PARCELAS;"
                   "UPDATE KORVA_VEN.TRANSPORTADORA SET CRITERIO_APROVACAO_PARCELAS = " +
                   criterio + ";");
        int numero = 1;
        for (auto [perc, dias] : c.Regras)
            erp.Exec("INSERT INTO KORVA_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS_REGRAS, NUMERO, "
                     "PERCENTUAL, DIAS_VENCIMENTO) VALUES (7, " +
                     std::to_string(numero++) + ", " + perc + ", " + std::to_string(dias) + ")");
        auto& t = Abre(Troca(CTe(), "<vTPrest>1530.50</vTPrest>", std::string("<vTPrest>") + c.Total + "</vTPrest>"),
                       "CTE");
        t.SetSeqCategoriaEntrada(rtl::Variant(40));
        t.CarregaDadosNotaFiscal();
        EXPECT_EQ(Titulos(), c.Esperado) << criterio << " " << c.Total;
        if (c.Fecha) {
            EXPECT_NO_THROW(t.ConfereTitulosGravacao()) << criterio << " " << c.Total;
        }
        EXPECT_FALSE(t.sbInserirTitulo->Enabled());
        EXPECT_FALSE(t.sbExcluirTitulo->Enabled());
    }
}

// The NF-e the CT-e carries and the CT-e it complements, found among the
// producer notes of the company's cattle purchases or not found at all.
TEST_F(Carga, CTeRelatedDocuments) {
    erp.Script(
        "INSERT INTO KORVA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) VALUES (4, '04', 'NFP');"
        "INSERT INTO KORVA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, TIPO_FRETE) VALUES (60, 1, 'C');"
        "INSERT INTO KORVA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO) VALUES (61, 60);"
        "INSERT INTO KORVA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_RECEBIMENTO_GADO, "
        "NUMERO_NOTA_FISCAL_PRODUTOR, SERIE, ESPECIE, MODELO_DOCUMENTO_FISCAL, DATA_EMISSAO, VALOR_TOTAL, CHAVE_ACESSO) "
        "VALUES (62, 61, 77777, '2', 'NFP', 4, TO_DATE('12/05/2024','DD/MM/YYYY'), 41000.5, "
        "'35240512345678000190550020000777771000777772');");
    const std::string comp =
        "<infCteComp><chCTe>35240498765432000110570010000055551000055550</chCTe></infCteComp>";
    auto& t = Carrega(Troca(CTe(), "    </infCte>", comp + "\n    </infCte>"), "CTE");
    std::vector<std::string> linhas;
    db::TDataSet& d = *t.RxMemoryDocRelacionados;
    for (d.First(); !d.Eof(); d.Next()) {
        std::string l;
        for (const char* c : {"chaveacesso", "Mod", "serie", "Nota", "especie", "tipo_doc", "DataEmissao", "Valor",
                              "NotaNaoEncontrada", "sequencial_nota", "situacao"})
            l += d.FieldByName(c).AsString() + "|";
        linhas.push_back(l);
    }
    EXPECT_EQ(linhas, (std::vector<std::string>{
                          "35240512345678000190550010000123451000123458|55|001|12345|NFe|Não Encon.|||1|0||",
                          "35240512345678000190550020000777771000777772|04|2|77777|NFP|Entrada|12/05/2024|41000,5|0|"
                          "77777||",
                          "35240512345678000190550030000888881000888883|55|003|88888|NFe|Não Encon.|||1|0||",
                          "35240498765432000110570010000055551000055550|57|001|5555|CTe|Não Encon.|||1|0||"}));
}

TEST_F(Carga, FormShowEvaluatesTheSwitchAndLoads) {
    auto& t = Abre(NFe(), "NFE");
    bool carregou = false;
    erp.Ui().OnModal<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(
        "TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", [&](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& f) {
            carregou = f.Confere && f.RxMTitulos->RecordCount() == 3;
            EXPECT_EQ(f.Caption(), "Importação de XML CTe 3.00 e NFe 4.00");
            EXPECT_FALSE(f.pnlDocRefNaoEncontrado->Visible());
            EXPECT_TRUE(erp.Ui().Click(f.B_Sair));
        });
    t.ShowModal();
    EXPECT_TRUE(carregou);
    // Closed, it frees itself.
    vcl::Application->ProcessMessages();
    EXPECT_EQ(F_Nota_Entrada_DE_PARA_Produtos_V3_Novo, nullptr);
    tela = nullptr;
}

// The items grid as the mapping will fill it: its bands, captions and
// editing rules, and what a new row starts with.
TEST_F(Carga, ItemGridBandsColumnsAndNewRows) {
    auto& t = Abre(NFe(), "NFE");
    vcl::TcxGridDBBandedTableView* v = t.cxGrid1DBBandedTableView1;
    ASSERT_EQ(v->Bands.Count(), 8);
    EXPECT_EQ(v->Bands[7]->Caption, "FCP - Fundo de Combate a Pobreza");
    struct Caso {
        vcl::TcxGridDBBandedColumn* Coluna;
        const char* Banda;
        const char* Titulo;
        const char* Campo;
        bool Edita;
    } casos[] = {
        {t.cxGrid1DBBandedTableView1ProdutoDe, "Itens", "Código", "ProdutoDe", false},
        {t.cxGrid1DBBandedTableView1UnidadeMedida, "Itens", "Und", "UnidadeMedida", true},
        {t.cxGrid1DBBandedTableView1ProdutoPara, "Material", "Código", "ProdutoPara", true},
        {t.cxGrid1DBBandedTableView1QtdeXCPC, "Material", "Qtde Cx/Pç", "QtdeCxPc", true},
        {t.cxGrid1DBBandedTableView1Fator, "Material", "Fator", "FatorConversao", true},
        {t.cxGrid1DBBandedTableView1QuantidadeConvertida, "Material", "Qtde Estoque", "QuantidadeConvertida", false},
        {t.cxGrid1DBBandedTableView1CfopDe, "CFOP", "DE", "CfopDe", false},
        {t.cxGrid1DBBandedTableView1Column1, "ICMS ST", "Alíq Red.", "ALIQUOTA_RED_ICMS_ST_RETIDO", true},
        {t.cxGrid1DBBandedTableView1ColumnALQCOFINS, "PIS/COFINS", "Alíq.COF", "AliquotaCofins", true},
        {t.cxGrid1DBBandedTableView1VALOR_FCP_ST_RET, "FCP - Fundo de Combate a Pobreza", "Valor FCP ST Ret",
         "VALOR_FCP_ST_RET", true},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(v->Bands[c.Coluna->Position.BandIndex]->Caption, c.Banda) << c.Titulo;
        EXPECT_EQ(c.Coluna->Caption, c.Titulo);
        EXPECT_EQ(c.Coluna->DataBinding.FieldName, c.Campo);
        EXPECT_EQ(c.Coluna->Options.Editing, c.Edita) << c.Campo;
    }
    erp.Ui().OnModal<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(
        "TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", [&](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& f) {
            // The ICMS ST forms, reopened by the load.
            ASSERT_EQ(f.Q_FormatoST->RecordCount(), 3);
            f.Q_FormatoST->Last();
            EXPECT_EQ(f.Q_FormatoST->FieldByName("DESCRICAO").AsString(),
                      "ICMS/ST Apurado no Momento da Entrada no Estabelecimento");
            // New rows: zero rates and FCP, everything else empty.
            db::TDataSet& d = *f.RxMemoryData;
            for (int i = 0; i < 2; ++i) {
                d.Append();
                d.FieldByName("ProdutoDe").SetAsString(std::to_string(1001 + i));
                d.FieldByName("ProdutoValorLiquido").SetAsFloat(i ? 2 : 10.5);
                d.Post();
            }
            d.First();
            for (const char* c : {"AliquotaIPI", "AliquotaPis", "AliquotaCofins", "AliquotaIcms", "AliquotaIcmsST",
                                  "BASE_CALCULO_FCP_ST", "ALIQUOTA_CALCULO_FCP_ST", "VALOR_FCP_ST",
                                  "BASE_CALCULO_FCP_ST_RET", "ALIQUOTA_CALCULO_FCP_ST_RET", "VALOR_FCP_ST_RET"}) {
                EXPECT_FALSE(d.FieldByName(c).IsNull()) << c;
                EXPECT_EQ(d.FieldByName(c).AsFloat(), 0) << c;
            }
            for (const char* c : {"ReducaoIcms", "ValorIcms", "AgruparMaterial", "AplicacaoDireta", "NotaRemessa"})
                EXPECT_TRUE(d.FieldByName(c).IsNull()) << c;
            EXPECT_EQ(v->FooterText(f.cxGrid1DBBandedTableView1ProdutoValorLiquido), "12,50");
            // "Agrupar Qtde*" keeps the text of its truth value; "Aplicação
            // Direta" is not ticked by hand.
            for (const char* esperado : {"True", "False"}) {
                EXPECT_TRUE(erp.Ui().ClickGridCell(v, 0, f.cxGrid1DBBandedTableView1AgruparMaterial));
                if (d.State() != db::dsBrowse) d.Post();
                EXPECT_EQ(d.FieldByName("AgruparMaterial").AsString(), esperado);
            }
            erp.Ui().ClickGridCell(v, 0, f.cxGrid1DBBandedTableView1AplicacaoDireta);
            EXPECT_TRUE(d.FieldByName("AplicacaoDireta").IsNull());
            d.Last();
            EXPECT_TRUE(d.FieldByName("AgruparMaterial").IsNull());
            f.Close();
        });
    t.ShowModal();
    vcl::Application->ProcessMessages();
    tela = nullptr;
}
