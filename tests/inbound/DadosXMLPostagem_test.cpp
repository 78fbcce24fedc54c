// The demo's "Dados XML" road to its end, as the clerk walks it on company
// 1's "Importação XML" tab: CORTES NOBRES's NF-e 4.00 and 3.10 fetched by
// their keys from an XML store of the test's own on 127.0.0.1, mapped with
// category 84001 and the materials chosen, and posted ("&Importar"); the
// stored note, items and titles against the XML.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "AbaImportacaoXML.h"
#include "LarguraColunas.h"
#include "NotaEntradaFixture.h"
#include "db/Fields.h"
#include "db/DataSet.h"
#include "db/MemTable.h"
#include "foundation/Aberturas.h"
#include "foundation/NumEdit.h"
#include "foundation/aberturas/MapeamentoXML.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "inbound/xmlimport/dados/U_Dados_XML_Novo.h"
#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "vcl/ComCtrls.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace {

const char* const Chave400 = "35261211444777000161550010099160011099160014";
const char* const Chave310 = "35261211444777000161550010099160021099160020";

class DadosXMLPostagem : public dados_xml_teste::AbaImportacaoXML {
protected:
    httplib::Server srv;
    std::thread servidor;
    std::map<std::string, std::string> loja;  // the store's documents by key

    void SetUp() override {
        dados_xml_teste::AbaImportacaoXML::SetUp();
        const std::string demo = std::string(FAT_SOURCE_DIR) + "/src/erpdb/demo/";
        loja[Chave400] = rtl::ReadFileText(demo + "99zzzd_nfe400_servidor_xml.xml");
        loja[Chave310] = rtl::ReadFileText(demo + "99zzzd_nfe310_servidor_xml.xml");
        const int porta = srv.bind_to_any_port("127.0.0.1");
        srv.Get("/ManagerAPIWeb/nfe/xml", [this](const httplib::Request& r, httplib::Response& res) {
            auto it = loja.find(r.get_param_value("ChaveNota"));
            res.set_content(it == loja.end() ? "|EXCEPTION|EspdManNFeHandleNotFoundException|" : it->second,
                            "text/xml");
        });
        servidor = std::thread([this] { srv.listen_after_bind(); });
        while (!srv.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The demo's store login, on this test's port (scripts/peers writes
        // the server's password the same way).
        erp.Exec("UPDATE KORVA_NFE.PARAMETROS SET XML_PORTA = '" + std::to_string(porta) +
                 "', XML_SENHA = 'demo' WHERE CODIGO_EMPRESA = 1");
        AbreAba();
    }
    void TearDown() override {
        FechaAba();
        srv.stop();
        servidor.join();
        dados_xml_teste::AbaImportacaoXML::TearDown();
    }

    // "Dados XML", the key typed and "&Importa"; `tela` acts on the mapping
    // screen as the clerk does; the detail the posting opens is left with
    // "Não" to saving.
    void Importa(const std::string& chave, const std::function<void(vcl::TCustomForm&)>& tela) {
        erp.Ui().OnModal("F_Dados_XML_Novo", [&](vcl::TCustomForm& d) {
            auto& dlg = dynamic_cast<TF_Dados_XML_Novo&>(d);
            dlg.edt_ChaveAcesso->SetText(chave);
            erp.Ui().Click(dlg.B_Importa);
            d.Close();
        });
        erp.Ui().OnModal("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", tela);
        erp.Ui().OnModal("TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo", tela);
        erp.Ui().OnModal("F_Nota_Entrada_Detalhe_Novo", [](vcl::TCustomForm& d) { d.Close(); });
        erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
        erp.Ui().Click(f->btnDadosXML);
    }

    // Today, the category (left as by a click elsewhere) and each item's
    // material as typed in its cell, in the grid's order.
    template <class Tela>
    static void Mapeia(Tela& t, const char* categoria, const std::vector<const char*>& materiais) {
        t.edt_Data->SetDate(rtl::Date());
        t.edt_CategoriaEntrada->SetText(categoria);
        t.edt_CategoriaEntradaExit(t.edt_CategoriaEntrada);
        db::TDataSet& d = *t.RxMemoryData;
        // By place: the list is sorted by the own code, which each choice sets.
        std::vector<db::TBookmark> itens;
        for (d.First(); !d.Eof(); d.Next()) itens.push_back(d.GetBookmark());
        ASSERT_EQ(itens.size(), materiais.size());
        for (size_t i = 0; i < itens.size(); ++i) {
            d.GotoBookmark(itens[i]);
            d.Edit();
            d.FieldByName("ProdutoPara").SetAsString(materiais[i]);
            d.Post();
        }
    }

    std::string Nota(const char* numero) {
        return "(SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = 1 AND "
               "CODIGO_FORNECEDOR = 9916001 AND NOTA_ENTRADA = " + std::string(numero) + ")";
    }
};

TEST_F(DadosXMLPostagem, TheNFe400IsPostedWithItsItemsAndTitles) {
    // The recipient's confirmation sent before (the queue's manifest writes
    // this row): this fixture has no tax service to send it to.
    erp.Exec("INSERT INTO KORVA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, DATA_EVENTO, EVENTO, "
             "USUARIO) VALUES (9944401, '" + std::string(Chave400) + "', SYSDATE, '1', 'KORVA')");
    bool viu = false;
    Importa(Chave400, [&](vcl::TCustomForm& c) {
        auto& t = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(c);
        viu = true;
        Mapeia(t, "84001", {"9944401", "9944402"});
        erp.Ui().Click(t.B_Grava);
        if (t.Visible()) t.SetModalResult(vcl::mrCancel);
    });
    EXPECT_TRUE(viu);
    for (const std::string& t : erp.Ui().Failures()) ADD_FAILURE() << t;
    EXPECT_TRUE(erp.Ui().Shown("Dados Importados com sucesso")) << testing::PrintToString(erp.Ui().Texts());
    EXPECT_EQ(Linhas("SELECT NOTA_ENTRADA, SERIE, SEQUENCIAL_CATEGORIA_ENTRADA, VALOR_TOTAL, CHAVE_ACESSO_NFE FROM "
                     "KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + Nota("9916001")),
              (std::vector<std::string>{"9916001|1|84001|3366|" + std::string(Chave400) + "|"}));
    EXPECT_EQ(Linhas("SELECT CODIGO_MATERIAL, QUANTIDADE, VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO, "
                     "CODIGO_SITUACAO_TRIBUTARIA, VALOR_ICMS_NFE FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                     Nota("9916001") + " ORDER BY 1"),
              (std::vector<std::string>{"9944401|30|2595|1102|000|467,1|", "9944402|12|771|1102|000|138,78|"}));
    EXPECT_EQ(Linhas("SELECT VALOR, TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') FROM KORVA_FIN.TITULO_PAGAR WHERE "
                     "SEQUENCIAL_NOTA_ENTRADA = " + Nota("9916001") + " ORDER BY DATA_VENCIMENTO"),
              (std::vector<std::string>{"1683|18/01/2027|", "1683|17/02/2027|"}));
}

// After the NF-e 4.00 is posted (its detail opened and left), "&Novo"
// types paper invoice 5002 of another supplier and adds an item: the taxes
// generated are 5002's, and 9916001's automatic lines stay as posted.
TEST_F(DadosXMLPostagem, AnItemOfTheNextNoteTypedGetsTheTaxesOfThatNote) {
    erp.Exec("INSERT INTO KORVA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, DATA_EVENTO, EVENTO, "
             "USUARIO) VALUES (9944401, '" + std::string(Chave400) + "', SYSDATE, '1', 'KORVA')");
    Importa(Chave400, [&](vcl::TCustomForm& c) {
        auto& t = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(c);
        Mapeia(t, "84001", {"9944401", "9944402"});
        erp.Ui().Click(t.B_Grava);
        if (t.Visible()) t.SetModalResult(vcl::mrCancel);
    });
    ASSERT_TRUE(erp.Ui().Shown("Dados Importados com sucesso")) << testing::PrintToString(erp.Ui().Texts());
    auto automaticas = [&](const std::string& nota) {
        return Linhas("SELECT SEQUENCIAL_TRIBUTACAO_ENTRADA, CODIGO_TIPO_IMPOSTO, BASE_CALCULO, IMPOSTO_CREDITADO FROM "
                      "KORVA_MAT.TRIBUTACAO_ENTRADA WHERE NVL(ORIGEM, 'A') = 'A' AND SEQUENCIAL_NOTA_ENTRADA = " +
                      nota + " ORDER BY 1");
    };
    const std::vector<std::string> importada = automaticas(Nota("9916001"));
    ASSERT_FALSE(importada.empty());

    f->pgPrincipal->SetActivePage(f->tsNotasEntrada);
    f->pgPrincipalChange(f->pgPrincipal);
    bool viu = false;
    erp.Ui().OnModal("F_Nota_Entrada_Detalhe_Novo", [&](vcl::TCustomForm& c) {
        auto& d = dynamic_cast<TF_Nota_Entrada_Detalhe_Novo&>(c);
        viu = true;
        // AGROSEMENTES's fuel on paper
        erp.Ui().Type(d.DBEdit28, "9830001");
        erp.Ui().Press("Tab");
        erp.Ui().Type(d.DBEdtCNPJPessoa, "66123456000110");
        erp.Ui().Press("Tab");
        erp.Ui().Type(d.DBEdtModeloDocumento, "01");
        erp.Ui().Press("Tab");
        erp.Ui().Type(d.DBEdit2, "NF");
        erp.Ui().Type(d.DBEdit3, "1");
        erp.Ui().Type(d.DBEdit4, "5002");
        erp.Ui().Type(d.dbDataEmissao, rtl::DateToStr(rtl::Date()));
        erp.Ui().OnModal<TF_Nota_Entrada_Detalhe_Item_Novo>(
            "TF_Nota_Entrada_Detalhe_Item_Novo", [&](TF_Nota_Entrada_Detalhe_Item_Novo& t) {
                ASSERT_TRUE(erp.Ui().Type(t.DBEdit1, "9830001"));
                ASSERT_TRUE(erp.Ui().Press("Tab"));
                ASSERT_TRUE(erp.Ui().Type(t.DBEdit13, "1000"));
                ASSERT_TRUE(erp.Ui().Type(t.DBEdit3, "6"));
                ASSERT_TRUE(erp.Ui().Press("Tab"));
                erp.Ui().ClearLog();
                EXPECT_TRUE(erp.Ui().Click(t.B_Grava));
                EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{});
                if (t.Visible()) {
                    erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
                    erp.Ui().Click(t.B_Sair);
                }
            });
        erp.Ui().ClearLog();
        EXPECT_TRUE(erp.Ui().Click(d.b_add_item));
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{});
        erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
        erp.Ui().Click(d.B_Sair);
    });
    erp.Ui().Click(f->B_Novo);
    EXPECT_TRUE(viu);
    for (const std::string& t : erp.Ui().Failures()) ADD_FAILURE() << t;
    const std::string nova = "(SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 5002 "
                             "AND CODIGO_FORNECEDOR = 9966001)";
    ASSERT_EQ(Linhas("SELECT CODIGO_MATERIAL FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + nova),
              std::vector<std::string>{"9830001|"});
    EXPECT_EQ(automaticas(Nota("9916001")), importada);
    EXPECT_EQ(Linhas("SELECT CODIGO_TIPO_IMPOSTO FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE NVL(ORIGEM, 'A') = 'A' "
                     "AND CODIGO_TIPO_IMPOSTO = 1 AND SEQUENCIAL_NOTA_ENTRADA = " + nova),
              std::vector<std::string>{"1|"});
}

// Both layouts' grids show their data whole once the items are listed:
// every caption and cell, and the longest values the columns take (a date,
// an amount in the millions, a 40-character name or description, an access
// key), each band as wide as its caption.
TEST_F(DadosXMLPostagem, TheGridsShowTheirDataWhole) {
    const std::map<std::string, std::vector<std::string>> longos = {
        {"DataVencimento", {"28/02/2027", "31/12/2027"}},
        {"RazaoSocial", {"FRIGORIFICO E ABATEDOURO CORTES NOBRES L"}},
        {"Valor", {"1.234.567,89"}},
        {"ProdutoDescricao", {"CONTRAFILE BOVINO CONGELADO EMBALADO VAC"}},
        {"DescricaoProdutoPara", {"FIGADO BOVINO CONGELADO EM CAIXAS DE 10K"}},
        {"ProdutoValor", {"1.234.567,89"}},
        {"ProdutoValorLiquido", {"1.234.567,89"}},
        {"ProdutoPara", {"9944401"}},
        {"chaveacesso", {"41130512345678000195550010000044551000044550"}},
        {"DataEmissao", {"13/05/2013"}},
    };
    int telas = 0;
    auto confere = [&](vcl::TCustomForm& c, const char* categoria) {
        auto& t = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(c);
        ++telas;
        t.edt_Data->SetDate(rtl::Date());
        t.edt_CategoriaEntrada->SetText(categoria);
        t.edt_CategoriaEntradaExit(t.edt_CategoriaEntrada);
        EXPECT_GT(t.RxMemoryData->RecordCount(), 0);
        for (vcl::TcxCustomGridTableView* v : std::initializer_list<vcl::TcxCustomGridTableView*>{
                 t.cxGrid2DBTableView1, t.cxGrid1DBBandedTableView1, t.cxGridDBTableView1}) {
            for (vcl::TcxGridColumn* col : v->VisibleColumns()) {
                auto it = longos.find(col->BoundFieldName());
                const auto cortados =
                    largura_teste::Cortados(*v, col, it == longos.end() ? std::vector<std::string>{} : it->second);
                EXPECT_TRUE(cortados.empty()) << c.Name() << " " << testing::PrintToString(cortados);
            }
        }
        // The referenced documents' columns within their group.
        int soma = 0;
        for (vcl::TcxGridColumn* col : t.cxGridDBTableView1->VisibleColumns()) soma += col->Width;
        EXPECT_LE(soma, t.gbDocumentosReferenciados->Width - 16);
        vcl::TcxGridDBBandedTableView& itens = *t.cxGrid1DBBandedTableView1;
        for (int b = 0; b < itens.Bands.Count(); ++b) {
            if (!itens.Bands[b]->Visible) continue;
            int largura = 0;
            for (vcl::TcxGridColumn* col : itens.VisibleColumns())
                if (static_cast<vcl::TcxGridBandedColumn*>(col)->Position.BandIndex == b) largura += col->Width;
            EXPECT_GE(largura, vcl::GridBestFitWidth(itens.Site(), itens.Bands[b]->Caption, {}))
                << itens.Bands[b]->Caption;
        }
        t.SetModalResult(vcl::mrCancel);
    };
    Importa(Chave400, [&](vcl::TCustomForm& c) { confere(c, "84001"); });
    Importa(Chave310, [&](vcl::TCustomForm& c) { confere(c, "9944401"); });
    EXPECT_EQ(telas, 2);
}

// Two workstations open one NF-e by its key, both before either posts, so
// both pass the dialog's check of a note already entered. The other one
// posts first; this one's "&Importar" is then refused with that check's
// message, and of its posting nothing stays: one note, its items and titles.
TEST_F(DadosXMLPostagem, ADocumentAnotherStationPostedMeanwhileIsNotPostedTwice) {
    erp.Exec("INSERT INTO KORVA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, DATA_EVENTO, EVENTO, "
             "USUARIO) VALUES (9944401, '" + std::string(Chave400) + "', SYSDATE, '1', 'KORVA')");
    int telas = 0;
    TF_Dados_XML_Novo* outra = nullptr;
    Importa(Chave400, [&](vcl::TCustomForm& form) {
        auto& t = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(form);
        if (++telas == 1) {
            // The other station's own dialog, the same key: its screen is
            // mapped and posted while this one waits.
            erp.Ui().Act([&] {
                vcl::CreateForm<TF_Dados_XML_Novo>(nullptr, outra);
                outra->ImportaXML(outra, rtl::Variant(1.0));
            });
            ASSERT_EQ(telas, 2);
            ASSERT_TRUE(erp.Ui().Shown("Dados Importados com sucesso")) << testing::PrintToString(erp.Ui().Texts());
            erp.Ui().ClearLog();
        }
        Mapeia(t, "84001", {"9944401", "9944402"});
        erp.Ui().Click(t.B_Grava);
        if (t.Visible()) t.SetModalResult(vcl::mrCancel);
    });
    if (outra) outra->Free();
    EXPECT_EQ(telas, 2);
    for (const std::string& t : erp.Ui().Failures()) ADD_FAILURE() << t;
    EXPECT_FALSE(erp.Ui().Shown("Dados Importados com sucesso")) << testing::PrintToString(erp.Ui().Texts());
    EXPECT_TRUE(erp.Ui().Shown("Erro ao importar nota 9916001 - Uma nota de entrada com esta chave de acesso já "
                               "existe cadastrada no sistema\r\rDocumento: 9916001"))
        << testing::PrintToString(erp.Ui().Texts());
    const std::string daChave = " IN (SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA WHERE "
                                "CHAVE_ACESSO_NFE = '" + std::string(Chave400) + "')";
    for (const auto& [tabela, linhas] : {std::pair{"KORVA_MAT.NOTA_ENTRADA", "1|"},
                                         {"KORVA_MAT.ITEM_ENTRADA", "2|"}, {"KORVA_FIN.TITULO_PAGAR", "2|"}})
        EXPECT_EQ(Linhas(std::string("SELECT COUNT(*) FROM ") + tabela + " WHERE SEQUENCIAL_NOTA_ENTRADA" + daChave),
                  std::vector<std::string>{linhas})
            << tabela;
}

TEST_F(DadosXMLPostagem, TheNFe310IsPostedOnTheOlderScreen) {
    bool viu = false;
    Importa(Chave310, [&](vcl::TCustomForm& c) {
        auto& t = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo&>(c);
        viu = true;
        Mapeia(t, "9944401", {"9944403", "9944404", "9944405"});
        erp.Ui().Click(t.B_Grava);
        if (t.Visible()) t.SetModalResult(vcl::mrCancel);
    });
    EXPECT_TRUE(viu);
    for (const std::string& t : erp.Ui().Failures()) ADD_FAILURE() << t;
    EXPECT_TRUE(erp.Ui().Shown("Dados Importados com sucesso")) << testing::PrintToString(erp.Ui().Texts());
    EXPECT_EQ(Linhas("SELECT NOTA_ENTRADA, VALOR_TOTAL, CHAVE_ACESSO_NFE FROM KORVA_MAT.NOTA_ENTRADA WHERE "
                     "SEQUENCIAL_NOTA_ENTRADA = " + Nota("9916002")),
              (std::vector<std::string>{"9916002|28334,45|" + std::string(Chave310) + "|"}));
    EXPECT_EQ(Linhas("SELECT CODIGO_MATERIAL, QUANTIDADE, VALOR_TOTAL FROM KORVA_MAT.ITEM_ENTRADA WHERE "
                     "SEQUENCIAL_NOTA_ENTRADA = " + Nota("9916002") + " ORDER BY 1"),
              (std::vector<std::string>{"9944403|1250,5|23634,45|", "9944404|400|3700|", "9944405|500|1000|"}));
    EXPECT_EQ(Linhas("SELECT VALOR, TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') FROM KORVA_FIN.TITULO_PAGAR WHERE "
                     "SEQUENCIAL_NOTA_ENTRADA = " + Nota("9916002") + " ORDER BY DATA_VENCIMENTO"),
              (std::vector<std::string>{"14167,23|18/01/2027|", "14167,22|17/02/2027|"}));
    // Back from the posting on the list tab, whose whole toolbar is usable
    // again: the queue tab had switched its buttons off.
    EXPECT_EQ(f->pgPrincipal->ActivePage(), f->tsNotasEntrada);
    for (vcl::TControl* b : std::initializer_list<vcl::TControl*>{f->B_Novo, f->B_Altera, f->B_Exclui, f->B_Filtro,
                                                                 f->BtneDoc, f->b_imprime_nota, f->BtnImprime1,
                                                                 f->b_recibo})
        EXPECT_TRUE(b->Enabled()) << b->Name();
    // "&Altera" on it: each item's purchase quantity beside the unit it was
    // bought in, the liver in its 40 boxes (400 KG in stock); "&Sair".
    f->pgPrincipal->SetActivePage(f->tsNotasEntrada);
    f->pgPrincipalChange(f->pgPrincipal);
    ASSERT_TRUE(f->Q_Nota_Entrada->Locate("NOTA_ENTRADA", 9916002.0));
    std::vector<std::string> itens;
    erp.Ui().OnModal("F_Nota_Entrada_Detalhe_Novo", [&](vcl::TCustomForm& c) {
        auto& d = dynamic_cast<TF_Nota_Entrada_Detalhe_Novo&>(c);
        vcl::TcxGridDBBandedTableView& v = *d.view_ItensEntrada;
        vcl::TcxGridColumn* quantidade = nullptr;
        vcl::TcxGridColumn* unidade = nullptr;
        for (vcl::TcxGridColumn* col : v.VisibleColumns()) {
            if (col->DisplayCaption() == "Quantidade") quantidade = col;
            if (col->DisplayCaption() == "Und") unidade = col;
        }
        vcl::TcxGridColumn* codigo = v.GetColumnByFieldName("CODIGO_MATERIAL");
        if (quantidade && unidade && codigo)
            for (int r = 0; r < int(v.RowRecords().size()); ++r)
                itens.push_back(v.Record(r).DisplayTexts(codigo->Index()) + " " +
                                v.Record(r).DisplayTexts(quantidade->Index()) + " " +
                                v.Record(r).DisplayTexts(unidade->Index()));
        erp.Ui().Click(d.B_Sair);
    });
    erp.Ui().ClearLog();
    erp.Ui().Click(f->B_Altera);
    // Nothing changed on the way in, so nothing is asked on the way out.
    EXPECT_FALSE(erp.Ui().Shown("Dados alterados")) << testing::PrintToString(erp.Ui().Texts());
    std::sort(itens.begin(), itens.end());
    EXPECT_EQ(itens, (std::vector<std::string>{"9944403 1.250,5000 KG", "9944404 40,0000 CX", "9944405 500,0000 KG"}));
}

}  // namespace

