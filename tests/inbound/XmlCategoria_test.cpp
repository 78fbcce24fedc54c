// The entry category's exit on the mapping screen (the mapping run once,
// the category's columns, panels and a CT-e's titles), the purchase-order
// memo, the titles of a CT-e and the drawing of its related documents.
#include <string>
#include <vector>

#include "Mapeamento.h"
#include "foundation/NumEdit.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using namespace mapeamento_teste;

namespace {

class Categoria : public Mapeamento {
protected:
    void SetUp() override {
        Mapeamento::SetUp();
        erp.Script(
            "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, "
            "UTILIZA_QUANTIDADE_CAIXA, REALIZAR_APONTAMENTO_RET_REM) VALUES (10, 'COMPRA', 1, 1);"
            "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, DEVOLUCAO, "
            "SOLICITAR_BOLETIM_OCORRENCIA, UTILIZA_DESPESA_VIAGEM) VALUES (20, 'DEVOLUCAO', 1, 1, 1);"
            "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, "
            "SOLICITAR_BOLETIM_OCORRENCIA, EXIGE_ORDEM_COMPRA_ANIMAIS) VALUES (30, 'GADO', 1, 1);"
            "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, CONTRATO_DESPESA) "
            "VALUES (50, 'CONTRATO', 1);"
            "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, FRETE) "
            "VALUES (40, 'FRETE SOBRE COMPRAS', 1);");
    }
    // The user types the category and leaves the field.
    void Sai(const std::string& categoria) {
        tela->edt_Data->SetDate(rtl::StrToDate("20/05/2024"));
        tela->edt_CategoriaEntrada->SetText(categoria);
        tela->edt_CategoriaEntradaExit(tela->edt_CategoriaEntrada);
    }
    std::string Paineis() {
        std::string r;
        for (vcl::TGroupBox* g : {tela->gbOrdemCompra, tela->gbBoletimOcorrencia, tela->GRB_RegraFinanceira,
                                  tela->gbContratoDespesas, tela->gbOrdemCompraAnimais})
            r += g->Visible() ? "X" : "-";
        return r;
    }
};

TEST_F(Categoria, ExitMapsOnceAndAppliesTheCategory) {
    auto& t = Carrega(mapeamento_teste::NFe(), "NFE");
    // Nothing typed: nothing mapped, the hint shown.
    Sai("");
    EXPECT_EQ(t.lblCategoria->Caption(), "");
    EXPECT_EQ(t.old_Categoria, 0);
    EXPECT_TRUE(t.RxMemoryData->IsEmpty());
    EXPECT_FALSE(t.cxGrid1DBBandedTableView1NotaRemessa->Visible);
    EXPECT_TRUE(t.lbPreenchimento->Visible());
    // An unknown category.
    try {
        Sai("99");
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Categoria de entrada não cadastrada");
    }
    EXPECT_TRUE(t.RxMemoryData->IsEmpty());
    // The first category maps the items and applies its options.
    Sai("10");
    EXPECT_EQ(t.lblCategoria->Caption(), "COMPRA");
    EXPECT_EQ(t.old_Categoria, 10);
    EXPECT_EQ(t.RxMemoryData->RecordCount(), 3);
    EXPECT_EQ(t.SeqCategoriaEntrada().AsFloat(), 10);
    EXPECT_TRUE(t.cxGrid1DBBandedTableView1QtdeXCPC->Visible);
    EXPECT_TRUE(t.cxGrid1DBBandedTableView1NotaRemessa->Visible);
    EXPECT_FALSE(t.cxGrid1DBBandedTableView1QuantidadeConvertida->Options.Editing);
    EXPECT_FALSE(t.lbPreenchimento->Visible());
    EXPECT_EQ(Paineis(), "X----");
    EXPECT_TRUE(t.cxGrid5DBValor->Options.Editing);
    // Another category afterwards: the items stay, its options apply.
    t.permiteAlterarAliqPISCOFINS = true;
    Sai("20");
    EXPECT_EQ(t.old_Categoria, 10);
    EXPECT_EQ(t.RxMemoryData->RecordCount(), 3);
    EXPECT_FALSE(t.permiteAlterarAliqPISCOFINS);
    EXPECT_FALSE(t.cxGrid1DBBandedTableView1QtdeXCPC->Visible);
    EXPECT_FALSE(t.cxGrid1DBBandedTableView1NotaRemessa->Visible);
    EXPECT_TRUE(t.cxGrid1DBBandedTableView1QuantidadeConvertida->Options.Editing);
    EXPECT_TRUE(t.cxGrid1DBBandedTableView1QuantidadeCompra->Options.Editing);
    EXPECT_EQ(t.solicita_boletim_ocorrencia, 1);
    // Trip-expense categories fill the distribution themselves.
    EXPECT_FALSE(t.cxGrid5DBValor->Options.Editing);
}

// The panels each category asks for.
TEST_F(Categoria, PanelsOfTheCategory) {
    auto& t = Carrega(mapeamento_teste::NFe(), "NFE");
    struct Caso {
        const char* Categoria;
        const char* Inicio;  // start of the new financial rule of returns, "" for none
        const char* Paineis;
        int Boletim, Contrato, Animais;
    } casos[] = {
        {"10", "", "X----", 0, 0, 0},
        {"20", "", "-X---", 1, 0, 0},
        {"20", "20/05/2024", "-XX--", 1, 0, 0},  // on the start day
        {"20", "21/05/2024", "-X---", 1, 0, 0},
        {"50", "", "---X-", 0, 1, 0},
        {"30", "", "----X", 0, 0, 1},  // cattle orders override the bulletin
    };
    for (const Caso& c : casos) {
        erp.Exec("DELETE FROM KORVA.CONFIG_KORVA");
        if (*c.Inicio)
            erp.Exec(std::string("INSERT INTO KORVA.CONFIG_KORVA (INICIO_NOVA_DEV_FINANCEIRA) VALUES (TO_DATE('") +
                     c.Inicio + "','DD/MM/YYYY'))");
        Sai(c.Categoria);
        EXPECT_EQ(Paineis(), c.Paineis) << c.Categoria << " " << c.Inicio;
        EXPECT_EQ(t.solicita_boletim_ocorrencia, c.Boletim) << c.Categoria;
        EXPECT_EQ(t.contrato_despesa, c.Contrato) << c.Categoria;
        EXPECT_EQ(t.ordem_compra_animais, c.Animais) << c.Categoria;
    }
}

// The memo of the document's purchase orders follows their list, and the
// refresh after the first mapping keeps each order once.
TEST_F(Categoria, PurchaseOrderMemo) {
    auto& t = Carrega(mapeamento_teste::NFe(), "NFE");
    db::TDataSet& oc = *t.RxMemoryOrdemCompra;
    for (const char* numero : {"15", "16"}) {
        oc.Append();
        oc.FieldByName("ANO_ORDEM_COMPRA").SetAsFloat(2024);
        oc.FieldByName("NUMERO_ORDEM_COMPRA").SetAsString(numero);
        oc.Post();
    }
    EXPECT_EQ(t.Memo_OrdemCompra->Lines.Text(), "2024/15\r\n2024/16\r\n");
    EXPECT_TRUE(oc.Eof());
    t.Memo_OrdemCompra->Lines.Add("2024/15");
    t.AtualizaOrdensCompraMapeadas();
    EXPECT_EQ(t.Memo_OrdemCompra->Lines.Text(), "2024/15\r\n2024/16\r\n");
    oc.First();
    oc.Delete();
    EXPECT_EQ(t.Memo_OrdemCompra->Lines.Text(), "2024/16\r\n");
}

// A CT-e's titles are rebuilt at each category: from its invoice, or from
// its carrier's instalment rule on a freight category.
TEST_F(Categoria, TitlesOfACTe) {
    erp.Script(
        "INSERT INTO KORVA.CONFIG_KORVA (UTILIZA_FECHAMENTO_FIN_FRETE) VALUES (1);"
        "INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE, "
        "ID_TRANSP_PARAMETROS_REGRAS) VALUES (31, 'FRIO SUL TRANSPORTES', 510, 7);");
    struct Caso {
        const char* Total;
        std::vector<std::pair<const char*, int>> Regras;  // percentage, days
        std::vector<Titulo> Esperado;
    } casos[] = {
        {"100.00", {{"33.33", 10}, {"33.33", 20}, {"33.34", 30}},
         {{"33.33", "5678", "24/05/2024", 0, 1, 0}, {"33.33", "5678", "03/06/2024", 1, 0, 0},
          {"33.34", "5678", "13/06/2024", 2, 0, 0}}},
        {"100.01", {{"33.33", 10}, {"33.33", 20}, {"33.34", 30}},
         {{"33.33", "5678", "24/05/2024", 0, 1, 0}, {"33.33", "5678", "03/06/2024", 1, 0, 0},
          {"33.35", "5678", "13/06/2024", 2, 0, 0}}},
        // 0.125 rounds away from zero.
        {"1.00", {{"12.5", 0}, {"87.5", 5}}, {{"0.13", "5678", "14/05/2024", 0, 1, 0}, {"0.87", "5678", "19/05/2024", 1, 0, 0}}},
        // Early instalments that reach the total leave nothing to the last.
        {"10.00", {{"60", 0}, {"60", 1}, {"10", 2}},
         {{"6.00", "5678", "14/05/2024", 0, 1, 0}, {"6.00", "5678", "15/05/2024", 1, 0, 0}}},
        {"10.00", {{"100", 15}}, {{"10.00", "5678", "29/05/2024", 0, 0, 0}}},
    };
    for (const Caso& c : casos) {
        erp.Exec("DELETE FROM KORVA_VEN.TRANSP_PARAMETROS_PARCELAS");
        int numero = 1;
        for (auto [perc, dias] : c.Regras)
            erp.Exec("INSERT INTO KORVA_VEN.TRANSP_PARAMETROS_PARCELAS (ID_TRANSP_PARAMETROS_REGRAS, NUMERO, "
                     "PERCENTUAL, DIAS_VENCIMENTO) VALUES (7, " +
                     std::to_string(numero++) + ", " + perc + ", " + std::to_string(dias) + ")");
        Carrega(Troca(mapeamento_teste::CTe(), "<vTPrest>1530.50</vTPrest>", std::string("<vTPrest>") + c.Total + "</vTPrest>"),
                "CTE");
        tela->old_Categoria = 1;  // mapped before: only the titles are at stake here
        Sai("40");
        EXPECT_EQ(Titulos(), c.Esperado) << c.Total;
        EXPECT_FALSE(tela->sbInserirTitulo->Enabled());
        EXPECT_FALSE(tela->cxGrid2DBTableView1->OptionsData.Inserting);
    }
    EXPECT_EQ(tela->RxMTitulos->FieldByName("RazaoSocial").AsString(), "FRIO SUL TRANSPORTES");
    // Another category: the invoice's title, the buttons back.
    Sai("10");
    EXPECT_EQ(Titulos(), (std::vector<Titulo>{{"1530.50", "5678", "14/05/2024", 0, 0, 0}}));
    EXPECT_TRUE(tela->sbInserirTitulo->Enabled());
    EXPECT_TRUE(tela->cxGrid2DBTableView1->OptionsData.Editing);
    // A CT-e without invoice: no title.
    tela->Free();
    tela = nullptr;
    Carrega(Tira(mapeamento_teste::CTe(), "<fat>", "</fat>"), "CTE");
    tela->old_Categoria = 1;
    Sai("10");
    EXPECT_TRUE(Titulos().empty());
}

TEST_F(Categoria, TitlesTypedByHandAndTheirSupplier) {
    auto& t = Carrega(mapeamento_teste::CTe(), "CTE");
    t.old_Categoria = 1;
    Sai("10");
    t.sbInserirTituloClick(t.sbInserirTitulo);
    ASSERT_EQ(t.RxMTitulos->RecordCount(), 2);
    EXPECT_EQ(Titulos()[1], (Titulo{"0.00", "0", "14/05/2024", 0, 0, 0}));
    EXPECT_EQ(t.RxMTitulos->FieldByName("RazaoSocial").AsString(), "TRANSPORTADORA FRIO SUL LTDA");
    EXPECT_EQ(t.cxGrid2DBTableView1->FocusedColumn(), t.cxGrid2DBTableView1Fornedeor);
    // Another supplier's code brings its name; an unknown one is refused.
    t.RxMTitulos->Edit();
    t.RxMTitulosfornecedor->SetAsFloat(300);
    EXPECT_EQ(t.RxMTitulos->FieldByName("RazaoSocial").AsString(), "FRIGORIFICO BOM CORTE LTDA");
    try {
        t.RxMTitulosfornecedor->SetAsFloat(999);
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Fornecedor não existe!");
    }
    EXPECT_EQ(t.RxMTitulos->State(), db::dsEdit);
    t.RxMTitulos->Cancel();
    // An advance is shown, not edited; its text is blue.
    t.RxMTitulos->Edit();
    t.RxMTitulos->FieldByName("Adiantamento").SetAsInteger(1);
    t.RxMTitulos->Post();
    EXPECT_EQ(t.RxMTitulos->FieldByName("AdiantamentoDescricao").AsString(), "Adiantamento");
    vcl::TcxGridDBTableView* v = t.cxGrid2DBTableView1;
    v->SetFocusedColumn(t.cxGrid2DBTableView1Valor);
    v->ShowEditor();
    EXPECT_FALSE(v->IsEditing());
    EXPECT_EQ(v->DrawCell(t.RxMTitulos->RecNo() - 1, t.cxGrid2DBTableView1Valor).FontColor, vcl::clBlue);
    // The deletion is not guarded.
    t.sbExcluirTituloClick(t.sbExcluirTitulo);
    EXPECT_EQ(t.RxMTitulos->RecordCount(), 1);
    // An NF-e's buttons do nothing.
    tela->Free();
    tela = nullptr;
    auto& n = Carrega(mapeamento_teste::NFe(), "NFE");
    const int antes = n.RxMTitulos->RecordCount();
    n.sbInserirTituloClick(n.sbInserirTitulo);
    n.Adiciona1Click(nullptr);
    EXPECT_EQ(n.RxMTitulos->RecordCount(), antes);
}

// A CT-e's related documents are drawn by the list's current row.
TEST_F(Categoria, RelatedDocumentsDrawing) {
    auto& t = Carrega(mapeamento_teste::CTe(), "CTE");
    db::TDataSet& d = *t.RxMemoryDocRelacionados;
    ASSERT_FALSE(d.IsEmpty());
    vcl::TcxGridDBTableView* v = t.cxGridDBTableView1;
    struct Caso {
        int NaoEncontrada;
        const char* Tipo;
        const char* Situacao;
        vcl::TColor Cor;
        bool Entrada, Saida;
        const char* Texto;
    } casos[] = {
        {0, "Saida", "I", vcl::clWindowText, false, false, ""},
        {0, "Entrada", "A", vcl::clRed, true, false,
         "Documento referenciado não encontrado em Notas Entrada ou a Nota de Entrada não está fechada"},
        {1, "Não Encon.", "", vcl::clRed, true, false, "Documento Referenciado não encontrado"},
        {0, "Saida", "C", vcl::clBlue, false, true, ""},
    };
    for (const Caso& c : casos) {
        t.pnlDocRefNaoEncontrado->SetVisible(false);
        t.pnlDocRefNaoEncontradoSaida->SetVisible(false);
        t.lbDocRefNaoEncontrado->SetCaption("");
        d.First();
        d.Edit();
        d.FieldByName("NotaNaoEncontrada").SetAsInteger(c.NaoEncontrada);
        d.FieldByName("tipo_doc").SetAsString(c.Tipo);
        d.FieldByName("situacao").SetAsString(c.Situacao);
        d.Post();
        const vcl::TColor cor = v->DrawCell(0, v->VisibleColumns()[0]).FontColor;
        if (c.Cor == vcl::clWindowText) {  // the grid's own colour
            EXPECT_NE(cor, vcl::clRed) << c.Tipo << c.Situacao;
            EXPECT_NE(cor, vcl::clBlue) << c.Tipo << c.Situacao;
        } else {
            EXPECT_EQ(cor, c.Cor) << c.Tipo << c.Situacao;
        }
        EXPECT_EQ(t.pnlDocRefNaoEncontrado->Visible(), c.Entrada) << c.Tipo;
        EXPECT_EQ(t.pnlDocRefNaoEncontradoSaida->Visible(), c.Saida) << c.Tipo;
        EXPECT_EQ(t.lbDocRefNaoEncontrado->Caption(), c.Texto) << c.Tipo;
    }
}

TEST_F(Categoria, CardPaidReturnsBulletin) {
    erp.Script(
        "INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'CARTAO', 'CT');"
        "INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (2, 'BOLETO', 'BL');"
        "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, ID_ESPECIE_COBRANCA) VALUES (81, 1);"
        "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, ID_ESPECIE_COBRANCA) VALUES (82, 2);"
        "INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_NOTA_ENTRADA) VALUES (91, 81, 5001);"
        "INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_NOTA_ENTRADA) VALUES (92, 82, 5002);");
    auto& t = Abre(mapeamento_teste::NFe(), "NFE");
    EXPECT_TRUE(t.BoletimPedidoCartao(5001));
    EXPECT_FALSE(t.BoletimPedidoCartao(5002));
    EXPECT_FALSE(t.BoletimPedidoCartao(5003));
}

}  // namespace
