// The agricultural prints of the invoiced-notes screen: the issue of the
// prescriptions of the picked notes (the agronomist asked once, cancelled
// notes left out, products without a crop reported), their list, their
// print on the text printer and the delivery order of the loading list.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "billing/U_Faturamento.h"
#include "billing/U_Receituarios.h"
#include "billing/U_nota_faturada.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Preview.h"
#include "rdprint/RDprint.h"
#include "rdprint/RDprintForms.h"
#include "report/Page.h"
#include "report/Render.h"
#include "report/Report.h"
#include "report/Roles.h"
#include "platform/report/TextFit.h"
#include "support/ErpFixture.h"
#include "vcl/DBGrids.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "WorkspaceNoRomaneio.h"

namespace receituario_test {

std::string N(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

TEST(LinhasImpressao, MemoLinesAreFoldedCutAt125AndLimited) {
    const std::string a125(125, 'A');
    const struct {
        std::string texto;
        int max;
        std::vector<std::string> linhas;
    } casos[] = {
        {a125, 5, {a125}},
        {a125 + "B", 5, {a125, "B"}},                           // 126 characters: 125 and 1
        {a125 + a125 + "CCC", 5, {a125, a125}},                  // at most 250 of a line
        {"Aplicação\r\nNão" + std::string("\r\n") + "três", 2, {"Aplicacao", "Nao"}},
        {"ç" + std::string(124, 'x') + "é", 5, {"c" + std::string(124, 'x'), "e"}},  // characters, not bytes
        {"", 3, {}},
    };
    for (const auto& c : casos) EXPECT_EQ(U_Receituarios::LinhasImpressao(c.texto, c.max), c.linhas) << c.texto;
}

// Company 3 of line AGRI; loading list 7003 with the notes of order 91:
// 701 (printed, number 30) with a box of the pesticide for soy and a
// fertiliser without crop; 702 (printed, 31) whose pesticide already has
// prescription 1; 703 (cancelled, 32) and 704 (printed, 33) each with a
// pesticide for soy; 705 (generated, 34) without items.
class Receituario : public testsupport::ErpTest {
protected:
    void SetUp() override {
        Exec("INSERT INTO KORVA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 55, 'BRASIL')");
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, ID_PAIS, CGC, UF, CIDADE) "
             "VALUES (3, 'AGRO TRES', 'AGRI', 1, '99.888.777/0003-66', 'PR', 'LONDRINA')");
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO, TIPO_NOME_CLIENTE, "
             "VALIDAR_TIPO_FRETE_ROMANEIO, VERSAO_XML_NFE, UTILIZA_SELO_FISCAL, UTILIZA_NFE, "
             "IDENTIFICACAO_AMBIENTE_NFE, TIPO_EMISSOR, SERIE, SEQUENCIAL_TRANSPORTADORA) VALUES "
             "(3, 0, 'R', 0, '4.00', 0, 0, 2, 0, '1', 40)");
        Exec("INSERT INTO KORVA.CONFIG_KORVA (FORMA_FATURAMENTO, MASCARA_CNPJ, FATURAMENTO_MANUAL, CONTROLA_FORMULARIO, "
             "CALCULO_FATURAMENTO, EXPORTACAO_FRETE) VALUES ('P', '99.999.999/9999-99', 1, 0, 'METODO_C', 0)");
        Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ALTERAR_NOTA_SAIDA, CANCELAR_PEDIDO) "
             "VALUES (90, 'OPERADOR', 'KORVA', 1, 1)");
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES (1, 701, 'SILVA', 1)");
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, UF, CGC) "
             "VALUES (1, 'FAZENDEIRO SILVA', 1, 'PR', '11.222.333/0001-81')");
        Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO, "
             "GERA_DOC_SEM_VALIDADE_FISCAL) VALUES (1, 'VENDA', 'V', 0)");
        Exec("INSERT INTO KORVA_AGR.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, ENDERECO, CIDADE) "
             "VALUES (1, 'SITIO BOA VISTA', 'ESTRADA RURAL KM 5', 'ROLANDIA')");
        // The pesticide sold by the box of 4 (510) and by the unit (511), and a fertiliser.
        Produto(10, 510, "GLI", "L", "GLIFOSATO CX 4X5L", 4);
        Produto(11, 511, "GLI", "L", "GLIFOSATO 5L", 1);
        Produto(12, 512, "NPK", "KG", "ADUBO NPK", 1);
        Exec("INSERT INTO KORVA_AGR.CULTURA (ID_CULTURA, DESCRICAO) VALUES (1, 'SOJA')");
        Exec("INSERT INTO KORVA_AGR.PRAGA (ID_PRAGA, NOME_COMUM) VALUES (1, 'BUVA')");
        Exec("INSERT INTO KORVA_AGR.FORMA_APLICACAO (ID_FORMA_APLICACAO, DESCRICAO) VALUES (1, 'PULVERIZACAO')");
        std::string manejo = "'Aplicação " + std::string(116, 'A') + "'";  // 126 characters
        for (int i = 2; i <= 12; ++i) manejo += " || CHR(13) || CHR(10) || 'L" + N(i) + "'";
        Exec("INSERT INTO KORVA_AGR.RECEITUARIO (ID_RECEITUARIO, SEQUENCIAL_PRODUTO, ID_CULTURA, ID_PRAGA, "
             "ID_FORMA_APLICACAO, DOSE, UNIDADE_MEDIDA_DOSE, UNIDADE_MEDIDA_AREA, DESCRICAO_UNIDADE_AREA, "
             "NUMERO_APLICACAO, FORMULACAO, CONCENTRACAO, EPOCA_APLICACAO, INTERVALO_SEGURANCA, MANEJO, RECOMENDACAO) "
             "VALUES (1, 11, 1, 1, 1, 2.5, 'L', 'HA', 'HECTARE', 2, 'CONCENTRADO', '480 G/L', 'PRE-PLANTIO', "
             "'30 DIAS', " + manejo + ", 'Não aplicar com vento')");
        Exec("INSERT INTO KORVA_AGR.AGRONOMO (ID_AGRONOMO, NOME, CPF, ENDERECO, CREA, VISTO) "
             "VALUES (1, 'JOAO AGRONOMO', '123.456.789-09', 'RUA DO CAMPO, 1', 'CREA 4455', 'PR-77')");
        Exec("INSERT INTO KORVA_AGR.AGRONOMO (ID_AGRONOMO, NOME) VALUES (2, 'ANTIGO AGRONOMO')");
        Exec("INSERT INTO KORVA_AGR.AGRONOMO_ART (ID_AGRONOMO_ART, ID_AGRONOMO, NUMERO_ART, ENCERRADO) "
             "VALUES (1, 1, 98765, 0)");
        Exec("INSERT INTO KORVA_AGR.AGRONOMO_ART (ID_AGRONOMO_ART, ID_AGRONOMO, NUMERO_ART, ENCERRADO) "
             "VALUES (2, 2, 11111, 1)");
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
             "CODIGO_MODALIDADE_FRETE) VALUES (7003, 3, TO_DATE('02/03/2026','DD/MM/YYYY'), "
             "TO_DATE('02/03/2026','DD/MM/YYYY'), 'A', 9)");
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES "
             "(91, 91, 3, 1, 1, TO_DATE('02/03/2026','DD/MM/YYYY'), 'F', 7003)");
        ItemPedido(910, 10, "1");
        ItemPedido(911, 12, "NULL");
        ItemPedido(912, 11, "1");
        Nota(701, 30, "I");
        Item(7011, 701, 10, 3, 910);
        Item(7012, 701, 12, 1, 911);
        Nota(702, 31, "I");
        Item(7021, 702, 10, 1, 910);
        Exec("INSERT INTO KORVA_AGR.EMISSAO_RECEITUARIO (ID_EMISSAO_RECEITUARIO, CODIGO_EMPRESA, NUMERO_RECEITA, "
             "ID_RECEITUARIO, ID_AGRONOMO, ID_AGRONOMO_ART, SEQUENCIAL_NOTA_SAIDA, ID_ITEM_SAIDA_PRODUTO, "
             "DATA_EMISSAO) VALUES (50, 3, 1, 1, 1, 1, 702, 7021, TO_DATE('01/03/2026','DD/MM/YYYY'))");
        Nota(703, 32, "C");
        Item(7031, 703, 10, 1, 910);
        Nota(704, 33, "I");
        Item(7041, 704, 11, 2, 912);
        Nota(705, 34, "G");
        vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
    }
    void TearDown() override {
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal);
        if (f) f->Free();
        ErpTest::TearDown();
    }
    static void SetUpTestSuite() { master = testsupport::CriaBancoMaster("receituario"); }
    static void TearDownTestSuite() { testsupport::ApagaBancoMaster(master); }
    static inline std::string master;

    void Produto(int seq, int codigo, const char* material, const char* unidade, const char* descricao, int caixa) {
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, "
             "DESCRICAO, QUANTIDADE_CAIXA, METODO_CONVERSAO_UNIDADE) VALUES (" + N(seq) + ", " + N(codigo) + ", '" +
             material + "', '" + unidade + "', '" + descricao + "', " + N(caixa) + ", 'M')");
    }
    void ItemPedido(int seq, int produto, const char* cultura) {
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, QUANTIDADE_FATURAR, ID_CULTURA) VALUES (" + N(seq) + ", 91, " + N(produto) + ", 1, 1, " + cultura + ")");
    }
    void Nota(int seq, int numero, const char* situacao) {
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, "
             "SEQUENCIAL_ROMANEIO, ORIGEM, SITUACAO, VALOR_TOTAL, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, SERIE, "
             "DATA_EMISSAO, DATA_SAIDA, ID_PROPRIEDADE_RURAL) VALUES (" + N(seq) + ", 3, " + N(numero) +
             ", 91, 7003, 'A', '" + situacao +
             "', 100, 1, 1, '1', TO_DATE('02/03/2026','DD/MM/YYYY'), TO_DATE('02/03/2026','DD/MM/YYYY'), 1)");
    }
    void Item(int id, int nota, int produto, double quantidade, int itemPedido) {
        Exec("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
             "SEQUENCIAL_PRODUTO, QUANTIDADE, SEQUENCIAL_ITEM_PEDIDO) VALUES (" + N(id) + ", " + N(nota) + ", " +
             N(produto) + ", " + N(quantidade) + ", " + N(itemPedido) + ")");
    }

    TF_Nota_Faturada* Abre() {
        erp.Engine().AttachMaster(master);
        billing_test::WorkspaceNoRomaneio(f, 7003);
        erp.Ui().Act([] { F_Nota_Faturada->Show(); });
        return F_Nota_Faturada;
    }
    // Ctrl-clicks the rows of the notes; the last one stays current.
    void Seleciona(TF_Nota_Faturada* n, std::vector<int> notas) {
        for (int nota : notas)
            erp.Ui().Act([&] {
                ASSERT_TRUE(n->Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(nota)));
                n->DBGrid1->SelectedRows.SetCurrentRowSelected(true);
            });
    }
    // The agronomist lookup answered with `agronomo` (0: cancelled); counts the times it is asked.
    void Agronomo(int agronomo) {
        erp.Ui().OnModal<TF_PesquisaGlobal>("TF_PesquisaGlobal", [this, agronomo](TF_PesquisaGlobal& p) {
            ++perguntas;
            sql = p.Query->SQL().Text();
            listados = p.Query->RecordCount();
            if (agronomo && p.Query->Locate("Código", rtl::Variant(agronomo))) p.SetModalResult(vcl::mrOk);
            else p.SetModalResult(vcl::mrCancel);
        });
    }
    // The dialog, when it shows, lists into `lista` ("note/prescription"
    // texts) and runs `acao` before it is left.
    void Dialogo(std::function<void(TF_Receituarios&)> acao = {}) {
        acaoDialogo = std::move(acao);
        erp.Ui().OnModal<TF_Receituarios>("TF_Receituarios", [this](TF_Receituarios& d) {
            for (d.Q_ReceituarioB->First(); !d.Q_ReceituarioB->Eof(); d.Q_ReceituarioB->Next())
                lista.push_back(d.Q_ReceituarioB->FieldByName("NOTA_SAIDA").AsString() + "/" +
                                d.Q_ReceituarioB->FieldByName("NUMERO_RECEITA").AsString());
            if (acaoDialogo) acaoDialogo(d);
            erp.Ui().Click(d.B_Sair);
        });
    }
    std::vector<double> Chave(int chave) {
        std::vector<double> r;
        for (const auto& l : Rows("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = " + N(chave) + " ORDER BY NUMERO"))
            r.push_back(l[0].AsFloat());
        return r;
    }

    TF_Faturamento* f = nullptr;
    int perguntas = 0;
    int listados = -1;
    std::string sql;
    std::vector<std::string> lista;
    std::function<void(TF_Receituarios&)> acaoDialogo;
};

TEST_F(Receituario, IssuesMissingPrescriptionsAskingTheAgronomistOnceAndSkipsCancelledNotes) {
    TF_Nota_Faturada* n = Abre();
    ASSERT_TRUE(n->b_ordem_entrega->Visible());
    Seleciona(n, {702, 703, 704, 701});
    ASSERT_TRUE(n->b_receituario->Visible());  // a printed note of the agricultural line
    Agronomo(1);
    Dialogo();
    erp.Ui().Click(n->b_receituario);
    // The current note's fertiliser has no crop: reported, the run goes on.
    EXPECT_TRUE(erp.Ui().Shown("As receitas para os produtos 512 não foram geradas porque não possuem culturas no "
                               "cadastro de pedidos !"));
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(listados, 1);  // only agronomists with a record in force
    EXPECT_NE(sql.find("SELECT /*PRG#4492*/ distinct A.nome \"Nome\", A.Id_Agronomo \"Código\", A.cpf \"CPF\""),
              std::string::npos);
    EXPECT_EQ(Chave(1), (std::vector<double>{701, 702, 704}));
    // One prescription per pesticide item, numbered on from the company's last.
    const auto emitidas = Rows("SELECT SEQUENCIAL_NOTA_SAIDA, ID_ITEM_SAIDA_PRODUTO, NUMERO_RECEITA, ID_AGRONOMO, "
                               "ID_AGRONOMO_ART FROM KORVA_AGR.EMISSAO_RECEITUARIO ORDER BY NUMERO_RECEITA");
    ASSERT_EQ(emitidas.size(), 3u);
    EXPECT_EQ(emitidas[0][1].AsFloat(), 7021);
    std::vector<double> itens;
    for (size_t i = 1; i < emitidas.size(); ++i) {
        itens.push_back(emitidas[i][1].AsFloat());
        EXPECT_EQ(emitidas[i][2].AsFloat(), double(i + 1));
        EXPECT_EQ(emitidas[i][3].AsFloat(), 1);
        EXPECT_EQ(emitidas[i][4].AsFloat(), 1);
    }
    std::sort(itens.begin(), itens.end());
    EXPECT_EQ(itens, (std::vector<double>{7011, 7041}));
    EXPECT_EQ(lista, (std::vector<std::string>{"Nota Fiscal Nr. 30/" + N(Scalar("SELECT NUMERO_RECEITA FROM "
                                                   "KORVA_AGR.EMISSAO_RECEITUARIO WHERE SEQUENCIAL_NOTA_SAIDA = 701").AsFloat()),
                                               "Nota Fiscal Nr. 31/1",
                                               "Nota Fiscal Nr. 33/" + N(Scalar("SELECT NUMERO_RECEITA FROM "
                                                   "KORVA_AGR.EMISSAO_RECEITUARIO WHERE SEQUENCIAL_NOTA_SAIDA = 704").AsFloat())}));
    // The current row is where it was.
    EXPECT_EQ(n->Q_Nota_Fiscal->FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat(), 701);
}

TEST_F(Receituario, ACancelledLookupSkipsThatNoteAndAsksAgainForTheNext) {
    TF_Nota_Faturada* n = Abre();
    Seleciona(n, {702, 704, 701});
    Agronomo(0);
    Dialogo();
    erp.Ui().Click(n->b_receituario);
    EXPECT_EQ(perguntas, 2);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_AGR.EMISSAO_RECEITUARIO").AsFloat(), 1);
    EXPECT_EQ(lista, std::vector<std::string>{"Nota Fiscal Nr. 31/1"});
}

TEST_F(Receituario, NothingSelectedIssuesNothing) {
    TF_Nota_Faturada* n = Abre();
    erp.Ui().Act([&] { ASSERT_TRUE(n->Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(701))); });
    erp.Ui().Click(n->b_receituario);
    EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"ATENÇÃO: É necessário selecionar a(s) nota(s) !"});
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_AGR.EMISSAO_RECEITUARIO").AsFloat(), 1);
}

// The selected prescriptions go to the text printer one to a page, at the
// places of the pre-printed form.
TEST_F(Receituario, PrintsTheSelectedPrescriptionsOnTheForm) {
    TF_Nota_Faturada* n = Abre();
    Exec("INSERT INTO KORVA_AGR.EMISSAO_RECEITUARIO (ID_EMISSAO_RECEITUARIO, CODIGO_EMPRESA, NUMERO_RECEITA, "
         "ID_RECEITUARIO, ID_AGRONOMO, ID_AGRONOMO_ART, SEQUENCIAL_NOTA_SAIDA, ID_ITEM_SAIDA_PRODUTO, DATA_EMISSAO) "
         "VALUES (51, 3, 2, 1, 1, 1, 701, 7011, TO_DATE('02/03/2026','DD/MM/YYYY'))");
    Seleciona(n, {702, 701});
    int setups = 0;
    bool confirma = false;
    erp.Ui().OnModal<rdprint::TRDprintSetup>("TRDprintSetup", [&](rdprint::TRDprintSetup& s) {
        ++setups;
        s.ckPreview->SetChecked(true);
        erp.Ui().Click(confirma ? s.btOk : s.btCancelar);
    });
    erp.Ui().OnModal<rdprint::TRDprintPreview>("TRDprintPreview",
                                              [&](rdprint::TRDprintPreview& p) { erp.Ui().Click(p.btFechar); });
    rdprint::TRDprint& rd = *n->RDReceituario;
    Dialogo([&](TF_Receituarios& d) {
        erp.Ui().ClearLog();
        erp.Ui().Click(d.B_Imprimir);
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"ATENÇÃO: É necessário selecionar o(s) receituario(s) !"});
        EXPECT_EQ(setups, 0);
        erp.Ui().Click(d.B_SelecionaTodos);
        erp.Ui().Click(d.B_Imprimir);  // the set-up cancelled: nothing printed
        EXPECT_EQ(setups, 1);
        EXPECT_EQ(rd.Job(), nullptr);
        EXPECT_EQ(Chave(0), (std::vector<double>{50, 51}));
        confirma = true;
        erp.Ui().Click(d.B_Imprimir);
    });
    erp.Ui().Click(n->b_receituario);
    ASSERT_NE(rd.Job(), nullptr);
    const rdprint::TJob& job = *rd.Job();
    EXPECT_EQ(job.Linhas, 66);
    EXPECT_EQ(job.Colunas, 166);
    EXPECT_EQ(job.Pitch, rdprint::S12cpp);
    ASSERT_EQ(job.Paginas.size(), 2u);
    // What was written at the line and column of the page, compressed or not.
    auto em = [&](int pagina, int linha, int coluna, const std::string& texto, bool comprimido) {
        for (const rdprint::TTexto& t : job.Paginas[size_t(pagina)].Textos)
            if (t.Linha == linha && t.Coluna == coluna && t.Texto == texto)
                return t.Fonte.Contains(rdprint::comp17) == comprimido;
        return false;
    };
    // The first page: note 30 (a box of 4 x 3 = 12 litres, 2.5 litres a hectare).
    const struct {
        int linha, coluna;
        std::string texto;
        bool comprimido;
    } esperados[] = {
        {5, 49, "       2", false}, {5, 70, "       98765", false}, {8, 5, "FAZENDEIRO SILVA", false},
        {10, 60, "Nota Fiscal Nr. 30", false},
        {11, 5, "SITIO BOA VISTA - ESTRADA RURAL KM 5 - ROLANDIA", false}, {14, 5, "SOJA", false},
        {14, 30, "BUVA", false}, {18, 5, "GLIFOSATO CX 4X5L", true}, {18, 30, "        4,80", true},
        {18, 40, "HECTARE", true}, {18, 50, "2,500 L/HA", false}, {18, 78, "  2", false},
        {21, 5, "CONCENTRADO", true}, {21, 30, "PULVERIZACAO", false}, {21, 71, "12,0000", false},
        {21, 90, "L", false}, {24, 5, "480 G/L", true}, {24, 30, "PRE-PLANTIO", false}, {24, 71, "30 DIAS", false},
        // The memo's 126-character first line on two print lines, accents folded.
        {26, 5, "Aplicacao " + std::string(115, 'A'), true}, {27, 5, "A", true}, {28, 5, "L2", true},
        {37, 5, "L11", true}, {37, 5, "Nao aplicar com vento", true},
        {52, 26, "JOAO AGRONOMO", false}, {54, 12, "RUA DO CAMPO, 1", false}, {56, 7, "02/03/2026", false},
        {56, 32, "123.456.789-09", false}, {56, 60, "CREA 4455", false}, {56, 82, "PR-77", false},
    };
    for (const auto& e : esperados)
        EXPECT_TRUE(em(0, e.linha, e.coluna, e.texto, e.comprimido)) << e.linha << "/" << e.coluna << ": " << e.texto;
    EXPECT_EQ(job.Texto(0).find("L12"), std::string::npos);  // at most 11 lines of the memo
    EXPECT_TRUE(em(1, 10, 60, "Nota Fiscal Nr. 31", false));
}

TEST_F(Receituario, TheDeliveryOrderTakesTheListsGeneratedAndPrintedNotes) {
    TF_Nota_Faturada* n = Abre();
    int previas = 0;
    erp.Ui().OnModal<TF_Preview>("TF_Preview", [&](TF_Preview& p) {
        ++previas;
        EXPECT_FALSE(n->RP_Ordem_Carregamento->Pages().empty());
        erp.Ui().Click(p.B_Sair);
    });
    erp.Ui().Click(n->b_ordem_entrega);
    EXPECT_EQ(previas, 1);
    EXPECT_EQ(Chave(0), (std::vector<double>{701, 702, 704, 705}));
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'C'");
    erp.Ui().Click(n->b_ordem_entrega);
    EXPECT_EQ(previas, 1);
    EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{"Não há ordens de entrega a serem impressas !"});
    EXPECT_TRUE(Chave(0).empty());
}

// The carrier's name and its whole address — a road with its kilometre —
// come out whole, and no text of the page runs past its box.
TEST_F(Receituario, TheDeliveryOrdersTextsFitTheirBoxes) {
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA, ENDERECO, NUMERO, CIDADE, UF) "
         "VALUES (2, 702, 'TRANSPORTES', 1, 'RODOVIA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIRA', 'KM 28', "
         "'SAO JOSE DOS PINHAIS', 'PR')");
    Exec("INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ID_ENTIDADE) "
         "VALUES (40, 'TRANSPORTES RODOVIARIOS DE CARGAS FRIGORIFICADAS DO PARANA LTDA', 2)");
    Exec("UPDATE KORVA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 40 WHERE SEQUENCIAL_ROMANEIO = 7003");
    Exec("UPDATE KORVA_FIN.CLIENTE SET RAZAO_SOCIAL = 'SUPERMERCADOS IRMAOS RODRIGUES DE OLIVEIRA LTDA' "
         "WHERE CODIGO_CLIENTE = 1");
    // Ten boxes: the volumes reach the 50 characters they are cut to.
    for (int c = 1; c <= 10; ++c)
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE, "
             "NUMERO_CAIXA) VALUES (" + std::to_string(9100 + c) + ", 910, 1, '" + std::to_string(1000 + c) + "')");
    TF_Nota_Faturada* n = Abre();
    bool visto = false;
    erp.Ui().OnModal<TF_Preview>("TF_Preview", [&](TF_Preview& p) {
        const auto& paginas = n->RP_Ordem_Carregamento->Pages();
        ASSERT_FALSE(paginas.empty());
        EXPECT_EQ(textfit::CutTexts(paginas[0]), std::vector<std::string>{});
        for (const char* t : {"TRANSPORTES RODOVIARIOS DE CARGAS FRIGORIFICADAS DO PARANA LTDA",
                              "RODOVIA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIRA, KM 28", "SAO JOSE DOS PINHAIS",
                              "SUPERMERCADOS IRMAOS RODRIGUES DE OLIVEIRA LTDA"})
            EXPECT_NE(textfit::Item(paginas[0], t), nullptr) << t;
        // The volumes, cut at 50 characters, print whole.
        const auto volumes = std::find_if(paginas[0].Items.begin(), paginas[0].Items.end(), [](const rpt::TPageItem& i) {
            return i.Text.rfind("10 ", 0) == 0 && i.Text.find("1001, 1002") != std::string::npos;
        });
        ASSERT_NE(volumes, paginas[0].Items.end());
        EXPECT_EQ(volumes->Text.size(), 50u) << volumes->Text;
        visto = true;
        erp.Ui().Click(p.B_Sair);
    });
    erp.Ui().Click(n->b_ordem_entrega);
    EXPECT_TRUE(visto);
}

}  // namespace receituario_test
