// The invoiced-notes screen over the billing workspace's current loading
// list: what each note allows, the release of printed notes, the undo of
// the billing, the checks of a posted note, both cancellation routes and the
// writes of the volumes, observation, freight-bill and number dialogs.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "billing/U_AtualizaObservacaoNota.h"
#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Mensagem.h"
#include "billing/U_Faturamento_Nota_Saida.h"
#include "billing/U_Nota_Faturada_CTRC.h"
#include "billing/U_Nota_Faturada_Volumes.h"
#include "billing/U_Nota_Fiscal_Cancela.h"
#include "billing/U_Numero_Nota.h"
#include "billing/U_nota_faturada.h"
#include "boundary/U_Impressao.h"
#include "db/Query.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "foundation/Aberturas.h"
#include "foundation/aberturas/Fretes.h"
#include "foundation/NumEdit.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "support/ErpFixture.h"
#include "support/OutraEstacao.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/GridCommon.h"
#include "vcl/Keys.h"
#include "vcl/Menus.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "WorkspaceNoRomaneio.h"

namespace nota_faturada_test {

std::string N(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// Company 1 is a meat plant (FRIG), company 2 of line OUTR, company 3 AGRI.
// Loading list 7001 of company 1: order 71 with notes 501 (printed, number
// 10) and 502 (generated, number 11, the highest); order 72 with note 503
// (cancelled, 9) and 504 (denied, 8). Loading list 7002 of company 2: order
// 81 with notes 601 (printed, 20) and 602 (generated, 21).
class NotaFaturada : public testsupport::ErpTest {
protected:
    void SetUp() override {
        Exec("INSERT INTO KORVA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 55, 'BRASIL')");
        const char* ramos[] = {"FRIG", "OUTR", "AGRI"};
        for (int e = 1; e <= 3; ++e) {
            Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, ID_PAIS, CGC, UF) VALUES (" +
                 N(e) + ", 'EMPRESA " + N(e) + "', '" + ramos[e - 1] + "', 1, '99.888.777/000" + N(e) + "-66', 'PR')");
            Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO, TIPO_NOME_CLIENTE, "
                 "VALIDAR_TIPO_FRETE_ROMANEIO, VERSAO_XML_NFE, UTILIZA_SELO_FISCAL, UTILIZA_NFE, "
                 "IDENTIFICACAO_AMBIENTE_NFE, TIPO_EMISSOR, SERIE, SEQUENCIAL_TRANSPORTADORA) VALUES (" +
                 N(e) + ", 0, 'R', 0, '4.00', 0, 0, 2, 0, '1', 40)");
        }
        Exec("INSERT INTO KORVA.CONFIG_KORVA (FORMA_FATURAMENTO, MASCARA_CNPJ, FATURAMENTO_MANUAL, CONTROLA_FORMULARIO, "
             "CALCULO_FATURAMENTO, EXPORTACAO_FRETE) VALUES ('P', '99.999.999/9999-99', 1, 1, 'METODO_C', 0)");
        Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ALTERAR_NOTA_SAIDA, CANCELAR_PEDIDO) "
             "VALUES (90, 'OPERADOR', 'KORVA', 1, 1)");
        Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES (1, 701, 'CLIENTE', 1)");
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, ID_ENTIDADE, UF, CGC) "
             "VALUES (1, 'MERCADO CLIENTE LTDA', 'MERCADO', 1, 'PR', '11.222.333/0001-81')");
        Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO, "
             "GERA_DOC_SEM_VALIDADE_FISCAL) VALUES (1, 'VENDA', 'V', 0)");
        Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'BOLETO', 'CO')");
        Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (2, 'CARTEIRA', 'CA')");
        Romaneio(7001, 1);
        Pedido(71, 7001, 1, 1);
        Pedido(72, 7001, 1, 2);
        Nota(501, 71, 7001, 1, 10, "I");
        Nota(502, 71, 7001, 1, 11, "G");
        Nota(503, 72, 7001, 1, 9, "C");
        Nota(504, 72, 7001, 1, 8, "R");
        Romaneio(7002, 2);
        Pedido(81, 7002, 2, 2);
        Nota(601, 81, 7002, 2, 20, "I");
        Nota(602, 81, 7002, 2, 21, "G");
    }
    void TearDown() override {
        if (f) f->Free();
        ErpTest::TearDown();
    }
    static void SetUpTestSuite() { master = testsupport::CriaBancoMaster("nota_faturada"); }
    static void TearDownTestSuite() { testsupport::ApagaBancoMaster(master); }
    static inline std::string master;

    void Romaneio(int seq, int empresa) {
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
             "CODIGO_MODALIDADE_FRETE) VALUES (" + N(seq) + ", " + N(empresa) +
             ", TO_DATE('02/03/2026','DD/MM/YYYY'), TO_DATE('02/03/2026','DD/MM/YYYY'), 'A', 9)");
    }
    void Pedido(int seq, int romaneio, int empresa, int especie) {
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO, SITUACAO, SEQUENCIAL_ROMANEIO, ID_ESPECIE_COBRANCA) VALUES (" +
             N(seq) + ", " + N(seq) + ", " + N(empresa) + ", 1, 1, TO_DATE('02/03/2026','DD/MM/YYYY'), 'F', " +
             N(romaneio) + ", " + N(especie) + ")");
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, QUANTIDADE_FATURAR, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO, CANCELADO) VALUES (" +
             N(seq * 10) + ", " + N(seq) + ", 1, 10, 10, 10, 'P', 1, 0)");
    }
    void Nota(int seq, int pedido, int romaneio, int empresa, int numero, const char* situacao) {
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, "
             "SEQUENCIAL_ROMANEIO, ORIGEM, SITUACAO, VALOR_TOTAL, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, SERIE, "
             "DATA_EMISSAO, DATA_SAIDA) VALUES (" +
             N(seq) + ", " + N(empresa) + ", " + N(numero) + ", " + N(pedido) + ", " + N(romaneio) + ", 'A', '" +
             situacao + "', 100, 1, 1, '1', TO_DATE('02/03/2026','DD/MM/YYYY'), TO_DATE('02/03/2026','DD/MM/YYYY'))");
    }
    // "&Desfazer" on note 502 (order 71) refused with the message: the
    // order keeps its notes, its box and its situation, no transaction open.
    void DesfazerRecusado(TF_Nota_Faturada* n, const char* mensagem) {
        VaiPara(n, 502);
        ASSERT_TRUE(n->B_Desfazer->Enabled());
        erp.Ui().AnswerTo("Deseja desfazer faturamento?", vcl::mrYes);
        erp.Ui().Click(n->B_Desfazer);
        EXPECT_TRUE(erp.Ui().Shown(mensagem)) << mensagem;
        EXPECT_FALSE(erp.Ui().Shown("Processamento Concluído!"));
        EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 71"), 2);
        EXPECT_EQ(Numero("SELECT DISTRIBUIDO FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE = 9101"), 1);
        EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 71").AsString(), "F");
        EXPECT_FALSE(n->Q_Nota_Fiscal->Database()->InTransaction());
    }
    // An item of the note (of order 71) with one distributed box.
    void ItemComCaixa(int nota, int item, int caixa) {
        Exec("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
             "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (" + N(item) + ", " + N(nota) + ", 1, 1, 10)");
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, PESO, DISTRIBUIDO, ID_ITEM_SAIDA_PRODUTO) VALUES (" + N(caixa) + ", 710, 1, 1, 10, 1, " +
             N(item) + ")");
    }
    // Note 502 of list 7001 marked for distribution, with what its delete
    // clears: the box 9101 of its item, its row of the list (beside one of
    // note 501) and its title 77, linked to it and order 71, with a stored
    // slip, an abatement, an observation, a comment and an attachment.
    void NotaComRestos(const char* titulo, double valor) {
        Exec("UPDATE KORVA_VEN.ROMANEIO SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = 7001");
        ItemComCaixa(502, 9001, 9101);
        for (int nota : {502, 501})
            Exec("INSERT INTO KORVA_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA, "
                 "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (" + N(nota - 501) + ", 7001, " + N(nota) + ", 1, 1, 10)");
        Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, VALOR) VALUES (77, '" +
             std::string(titulo) + "', " + N(valor) + ")");
        Exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
             "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 77, 71, 502)");
        Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER_BOLETO (SEQUENCIAL_TITULO_RECEBER) VALUES (77)");
        Exec("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, "
             "SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO, COMPLEMENTO) VALUES (1, 4, 77, SYSDATE, 'KORVA', '100')");
        Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, "
             "OBSERVACAO1) VALUES (1, 77, 'ENTREGA PARCIAL')");
        Exec("INSERT INTO KORVA_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, "
             "COMENTARIO, USUARIO) VALUES (1, 77, 'CLIENTE PEDIU PRAZO', 'KORVA')");
        Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER_ANEXO (ID_TITULO_RECEBER_ANEXO, SEQUENCIAL_TITULO_RECEBER, "
             "NOME_RELATORIO) VALUES (1, 77, 'APROVACAO.PDF')");
    }
    // Note 502 / rows of the list / titles / links / the box's DISTRIBUIDO-item / what hangs on the titles.
    std::string Restos() {
        return Scalar("SELECT (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 502) || '/' || "
                      "(SELECT COUNT(*) FROM KORVA_VEN.ITEM_ROMANEIO) || '/' || "
                      "(SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER) || '/' || "
                      "(SELECT COUNT(*) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER) || '/' || "
                      "(SELECT DISTRIBUIDO || '-' || ID_ITEM_SAIDA_PRODUTO FROM KORVA_VEN.ITEM_PEDIDO_LOTE "
                      "  WHERE ID_ITEM_PEDIDO_LOTE = 9101) || '/' || "
                      "((SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO) + "
                      " (SELECT COUNT(*) FROM KORVA_FIN.INSTRUCAO_TITULO) + "
                      " (SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_OBSERVACAO) + "
                      " (SELECT COUNT(*) FROM KORVA_FIN.COMENTARIO_TITULO_RECEBER) + "
                      " (SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_ANEXO)) FROM DUAL")
            .AsString();
    }

    // The workspace on the list and the screen shown on it.
    TF_Nota_Faturada* Abre(int romaneio) {
        if (!ligado) erp.Engine().AttachMaster(master);
        ligado = true;
        billing_test::WorkspaceNoRomaneio(f, romaneio);
        EXPECT_NE(F_Nota_Faturada, nullptr);
        erp.Ui().Act([] { F_Nota_Faturada->Show(); });
        return F_Nota_Faturada;
    }
    void VaiPara(TF_Nota_Faturada* n, int nota) {
        erp.Ui().Act([&] { ASSERT_TRUE(n->Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(nota))); });
    }
    // Ctrl-clicks the rows of the notes, as a person picks them.
    void Seleciona(TF_Nota_Faturada* n, std::vector<int> notas) {
        for (int nota : notas) {
            VaiPara(n, nota);
            erp.Ui().Act([&] { n->DBGrid1->SelectedRows.SetCurrentRowSelected(true); });
        }
    }
    std::string Situacao(int nota) {
        return Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + N(nota)).AsString();
    }
    double Numero(const std::string& sql) { return Scalar(sql).AsFloat(); }
    // An operator other than the schema owner, whose actions are audited.
    void Auditando() {
        Exec("UPDATE KORVA_RH.FUNCIONARIO SET USERNAME = 'OPERADOR'");
        Exec("UPDATE KORVA.CONFIG_KORVA SET ATIVA_LOG_AUDITORIA = 0");
        erp.SetUser("OPERADOR");
    }
    double Auditados(const std::string& acao, const std::string& texto) {
        return Numero("SELECT COUNT(*) FROM KORVA.LOG_KORVA WHERE FORM = 'F_Nota_Faturada' AND ACTION = '" + acao +
                      "' AND OBSERVACAO LIKE '" + texto + "'");
    }

    TF_Faturamento* f = nullptr;
    bool ligado = false;
};

// ---- the list and what each note allows ------------------------------------------------

TEST_F(NotaFaturada, EachNoteSituationEnablesItsActions) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = 0");
    struct Caso {
        int nota;
        bool cancela, modifica, exclui, nota_fiscal, liberar, obs, desfazer;
    } casos[] = {
        // printed: cancel and release, never change nor undo
        {501, true, false, false, true, true, false, false},
        // generated and highest: change, delete, observation, undo
        {502, false, true, true, true, false, true, true},
        // cancelled and denied: nothing but looking
        {503, false, false, false, false, false, false, false},
        {504, false, false, false, false, false, false, false},
    };
    TF_Nota_Faturada* n = Abre(7001);
    EXPECT_EQ(n->Caption(), "Notas Faturadas  -  Romaneio: 7001");
    EXPECT_EQ(n->Label3->Caption(), "4");
    EXPECT_EQ(n->Label4->Caption(), "200,00");  // cancelled and denied notes are not counted
    for (const Caso& c : casos) {
        SCOPED_TRACE("nota " + N(c.nota));
        VaiPara(n, c.nota);
        EXPECT_EQ(n->b_cancela->Enabled(), c.cancela);
        EXPECT_EQ(n->b_modifica->Enabled(), c.modifica);
        EXPECT_EQ(n->b_excluir->Enabled(), c.exclui);
        EXPECT_EQ(n->b_imprime_nota->Enabled(), c.nota_fiscal);
        EXPECT_EQ(n->SpeedButton1->Enabled(), c.liberar);
        EXPECT_EQ(n->SpeedButton2->Enabled(), c.obs);
        EXPECT_EQ(n->B_Desfazer->Enabled(), c.desfazer);
    }
}

// The business line of the list's company decides the toolbar and columns.
TEST_F(NotaFaturada, TheCompanyLineDecidesVolumesReleaseAndColumns) {
    TF_Nota_Faturada* n = Abre(7002);  // OUTR
    EXPECT_TRUE(n->b_volumes->Visible());
    EXPECT_FALSE(n->SpeedButton1->Visible());
    EXPECT_FALSE(n->b_ordem_entrega->Visible());
    VaiPara(n, 601);
    EXPECT_TRUE(n->b_imprime_duplicata->Enabled());  // order 81 is billed by duplicata ("CA")
    EXPECT_EQ(n->Q_Nota_Fiscal->FieldByName("BOLETO").AsString(), "Não");
    n->Close();
    n = Abre(7001);  // FRIG
    EXPECT_FALSE(n->b_volumes->Visible());
    EXPECT_TRUE(n->SpeedButton1->Visible());
    VaiPara(n, 502);
    EXPECT_EQ(n->Q_Nota_Fiscal->FieldByName("BOLETO").AsString(), "Sim");
    // The issue and exit dates read whole under their titles.
    const vcl::TGridTable tabela = n->DBGrid1->ExportTable();
    for (int i = 0; i < n->DBGrid1->Columns.Count(); ++i) {
        vcl::TColumn* c = n->DBGrid1->Columns[i];
        if (c->FieldName != "DATA_EMISSAO" && c->FieldName != "DATA_SAIDA") continue;
        const auto k = size_t(std::find(tabela.Captions.begin(), tabela.Captions.end(), c->Title.Caption()) -
                              tabela.Captions.begin());
        ASSERT_LT(k, tabela.Captions.size()) << c->FieldName;
        ASSERT_FALSE(tabela.Rows.empty());
        EXPECT_EQ(tabela.Rows[0][k], "02/03/2026");
        std::vector<std::string> datas;
        for (const auto& linha : tabela.Rows) datas.push_back(linha[k]);
        EXPECT_GE(c->Width, vcl::GridBestFitWidth(n->DBGrid1, c->Title.Caption(), datas)) << c->FieldName;
    }
    // A printed note can only be cancelled by the NF-e emitter in production.
    n->Close();
    Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = 1, IDENTIFICACAO_AMBIENTE_NFE = 1, TIPO_EMISSOR = 1");
    n = Abre(7001);
    EXPECT_FALSE(n->SpeedButton1->Visible());
    VaiPara(n, 501);
    erp.Ui().Click(n->b_cancela);
    EXPECT_TRUE(erp.Ui().Shown("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Korva."));
    EXPECT_EQ(Situacao(501), "I");
}

// The session stays on company 1 while the workspace shows company 2's
// list 7002: the NF-e switches are the list's company's, so its printed note
// 601 is cancelled by the NF-e emitter exactly when company 2 issues NF-e in
// production with it, whatever company 1 does.
TEST_F(NotaFaturada, TheNfeSwitchesAreTheListsCompanysNotTheSessions) {
    // UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE and TIPO_EMISSOR
    const char* const producao = "UTILIZA_NFE = 1, IDENTIFICACAO_AMBIENTE_NFE = 1, TIPO_EMISSOR = 1";
    const char* const semNfe = "UTILIZA_NFE = 0, IDENTIFICACAO_AMBIENTE_NFE = 2, TIPO_EMISSOR = 0";
    struct Caso {
        const char *nfeEmpresa1, *nfeEmpresa2;
        bool peloEmissor;
    } casos[] = {
        {semNfe, producao, true},
        {producao, semNfe, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nfeEmpresa2);
        for (auto [empresa, nfe] : {std::pair{1, c.nfeEmpresa1}, {2, c.nfeEmpresa2}})
            Exec("UPDATE KORVA_VEN.PARAMETROS SET " + std::string(nfe) + " WHERE CODIGO_EMPRESA = " + N(empresa));
        TF_Nota_Faturada* n = Abre(7002);
        VaiPara(n, 601);
        erp.Ui().ClearLog();
        bool dialogo = false;
        erp.Ui().OnModal<TF_Nota_Fiscal_Cancela>("TF_Nota_Fiscal_Cancela", [&](TF_Nota_Fiscal_Cancela& d) {
            dialogo = true;
            erp.Ui().Click(d.B_Cancela);
        });
        erp.Ui().Click(n->b_cancela);
        EXPECT_EQ(erp.Ui().Shown("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Korva."), c.peloEmissor);
        EXPECT_EQ(dialogo, !c.peloEmissor);
        EXPECT_EQ(Situacao(601), "I");
        n->Close();
    }
}

TEST_F(NotaFaturada, AUserWithoutEmployeeRowSeesNoNotes) {
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET USERNAME = 'OUTRO'");
    TF_Nota_Faturada* n = Abre(7001);
    EXPECT_TRUE(n->Q_Nota_Fiscal->IsEmpty());
    EXPECT_FALSE(n->b_imprime_nota->Enabled());
    EXPECT_FALSE(n->B_Desfazer->Enabled());
}

// ---- release for a new print ---------------------------------------------------------

TEST_F(NotaFaturada, ReleasedPrintedNotesMoveUpByAThousandAndOthersStay) {
    TF_Nota_Faturada* n = Abre(7001);
    VaiPara(n, 501);
    erp.Ui().Click(n->SpeedButton1);
    EXPECT_TRUE(erp.Ui().Shown("ATENÇÃO: É necessário selecionar a(s) nota(s) !"));
    EXPECT_EQ(Situacao(501), "I");

    Seleciona(n, {503, 501});
    erp.Ui().AnswerTo("Deseja liberar as Notas Selecionadas", vcl::mrNo);
    erp.Ui().Click(n->SpeedButton1);
    EXPECT_EQ(Situacao(501), "I");

    erp.Ui().AnswerTo("Deseja liberar as Notas Selecionadas", vcl::mrYes);
    erp.Ui().Click(n->SpeedButton1);
    EXPECT_TRUE(erp.Ui().Shown("Processo concluído com sucesso!"));
    EXPECT_EQ(Scalar("SELECT SITUACAO || '/' || NOTA_SAIDA || '/' || SEQUENCIAL_PEDIDO FROM KORVA_MAT.NOTA_SAIDA "
                     "WHERE SEQUENCIAL_NOTA_SAIDA = 501").AsString(),
              "G/1010/71");
    EXPECT_EQ(Scalar("SELECT SITUACAO || '/' || NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 503")
                  .AsString(),
              "C/9");
}

// ---- undo of the billing ----------------------------------------------------------------

TEST_F(NotaFaturada, UndoRemovesTheOrdersNotesWithItemsTitlesAndBoxes) {
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 501");
    ItemComCaixa(502, 9001, 9101);
    Exec("INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
         "BASE_CALCULO) VALUES (502, 1, 1, 100)");
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, VALOR) VALUES (77, '11-1', 100)");
    Exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
         "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 77, 71, 502)");
    TF_Nota_Faturada* n = Abre(7001);
    VaiPara(n, 502);
    ASSERT_TRUE(n->B_Desfazer->Enabled());
    erp.Ui().AnswerTo("Deseja desfazer faturamento?", vcl::mrYes);
    erp.Ui().Click(n->B_Desfazer);
    EXPECT_TRUE(erp.Ui().Shown("Processamento Concluído!"));
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 71"), 0);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 502"), 0);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 502"), 0);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 77"), 0);
    EXPECT_EQ(Scalar("SELECT DISTRIBUIDO || '/' || NVL(ID_ITEM_SAIDA_PRODUTO, 0) FROM KORVA_VEN.ITEM_PEDIDO_LOTE "
                     "WHERE ID_ITEM_PEDIDO_LOTE = 9101").AsString(),
              "0/0");
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 71").AsString(), "A");
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 72"), 2);
    EXPECT_EQ(n->Label3->Caption(), "2");
}

// A printed note of the order stops the undo, which leaves everything as it was.
TEST_F(NotaFaturada, UndoOfAnOrderWithAPrintedNoteIsRolledBack) {
    ItemComCaixa(502, 9001, 9101);
    DesfazerRecusado(Abre(7001), "já foi impressa");
}

// Without an order the whole list is undone.
TEST_F(NotaFaturada, UndoOfTheWholeListApprovesItsOrdersAgain) {
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_ROMANEIO = 7002");
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(7002); END;");
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 7002"), 0);
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 81").AsString(), "A");
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 7001"), 4);
}

// ---- the checks of a posted note ------------------------------------------------------

TEST_F(NotaFaturada, APostWithAPrintedSealOrAnOrderOutsideTheListIsRefused) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = 1");
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SELO_FISCAL = '1234567' WHERE SEQUENCIAL_NOTA_SAIDA = 501");
    Pedido(91, 7002, 1, 1);
    TF_Nota_Faturada* n = Abre(7001);
    VaiPara(n, 502);
    EXPECT_FALSE(n->DBGrid1->ReadOnly);  // the seal is typed in the grid
    struct Caso {
        const char* campo;
        const char* valor;
        const char* mensagem;
    } casos[] = {
        {"SELO_FISCAL", "1234567", "Este número de Selo Fiscal já foi impresso em outra nota! Informe o número correto! "},
        {"SEQUENCIAL_PEDIDO", "91", "O Pedido digitado não consta no Romaneio a ser Faturado !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        erp.Ui().ClearLog();
        erp.Ui().Act([&] {
            n->Q_Nota_Fiscal->Edit();
            n->Q_Nota_Fiscal->FieldByName(c.campo).SetAsString(c.valor);
            n->Q_Nota_Fiscal->Post();
        });
        EXPECT_TRUE(erp.Ui().Shown(c.mensagem));
        EXPECT_EQ(n->Q_Nota_Fiscal->State(), db::dsEdit);
        erp.Ui().Act([&] { n->Q_Nota_Fiscal->Cancel(); });
    }
    EXPECT_EQ(Scalar("SELECT NVL(SELO_FISCAL, '-') || '/' || SEQUENCIAL_PEDIDO FROM KORVA_MAT.NOTA_SAIDA "
                     "WHERE SEQUENCIAL_NOTA_SAIDA = 502").AsString(),
              "-/71");
}

// A grid edit is stored at once; a note left without a number is not kept.
TEST_F(NotaFaturada, AGridPostIsStoredAtOnceAndANoteWithoutNumberGoes) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = 1");
    TF_Nota_Faturada* n = Abre(7001);
    VaiPara(n, 502);
    erp.Ui().Act([&] {
        n->Q_Nota_Fiscal->Edit();
        n->Q_Nota_Fiscal->FieldByName("SELO_FISCAL_NUMERO").SetAsString("7654321");
        n->Q_Nota_Fiscal->Post();
    });
    EXPECT_EQ(Scalar("SELECT SELO_FISCAL_NUMERO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 502").AsString(),
              "7654321");
    EXPECT_FALSE(n->Q_Nota_Fiscal->UpdatesPending());
    // Typed in the grid, the seal number goes through its mask.
    vcl::TColumn* selo = nullptr;
    for (int i = 0; i < n->DBGrid1->Columns.Count(); ++i)
        if (n->DBGrid1->Columns[i]->FieldName == "SELO_FISCAL_NUMERO") selo = n->DBGrid1->Columns[i];
    ASSERT_NE(selo, nullptr);
    ASSERT_TRUE(erp.Ui().ClickGridCell(n->DBGrid1, n->DBGrid1->Row(), selo->Index()));
    erp.Ui().Type(n->DBGrid1, "12345678");
    erp.Ui().Press(vcl::VK_UP);
    EXPECT_EQ(Scalar("SELECT SELO_FISCAL_NUMERO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 502").AsString(),
              "1234567 8");
    VaiPara(n, 502);
    erp.Ui().Act([&] {
        n->Q_Nota_Fiscal->Edit();
        n->Q_Nota_Fiscal->FieldByName("NOTA_SAIDA").Clear();
        n->Q_Nota_Fiscal->Post();
    });
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 502"), 0);
    // An insert that "&Adiciona" did not start is refused without a word.
    erp.Ui().Act([&] { n->Q_Nota_Fiscal->Insert(); });
    EXPECT_NE(n->Q_Nota_Fiscal->State(), db::dsInsert);
}

// ---- add, change, delete through the note's detail ------------------------------------

// "&Modifica" of a meat trader's own order: the payment condition typed in
// the detail is stored with the note when the note has none.
TEST_F(NotaFaturada, AChangeSavedInTheDetailTakesTheTradersPaymentCondition) {
    Exec("INSERT INTO KORVA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (4, 'PROPRIA', 'R')");
    Exec("INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, ID_TIPO_COMISSAO) "
         "VALUES (5, 1, 4)");
    Exec("INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
         "VALUES (33, '28', '28 DIAS')");
    Auditando();
    const auto condicao = [&](int nota) {
        return Numero("SELECT NVL(SEQUENCIAL_CONDICAO_PAGAMENTO, 0) FROM KORVA_MAT.NOTA_SAIDA "
                      "WHERE SEQUENCIAL_NOTA_SAIDA = " + N(nota));
    };
    TF_Nota_Faturada* n = Abre(7001);
    const auto altera = [&](int nota) {
        VaiPara(n, nota);
        erp.Ui().OnModal<TF_Faturamento_Nota_Saida>("TF_Faturamento_Nota_Saida", [&](TF_Faturamento_Nota_Saida& d) {
            erp.Ui().Act([&] { d.Edit3->SetText("28"); });
            erp.Ui().Click(d.B_Grava);
        });
        erp.Ui().Click(n->b_modifica);
    };
    altera(502);  // representative 0: not the customer's own
    EXPECT_EQ(condicao(502), 0);
    Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 5 WHERE SEQUENCIAL_PEDIDO = 71");
    altera(502);
    EXPECT_EQ(condicao(502), 33);
    EXPECT_FALSE(n->Q_Nota_Fiscal->UpdatesPending());
    // Another trader's note edited in the list keeps its own (none): the
    // code typed in the detail was 502's.
    Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 5, CODIGO_CLIENTE = (SELECT P.CODIGO_CLIENTE FROM "
         "KORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = 71)");
    VaiPara(n, 501);
    ASSERT_GT(Numero("SELECT NVL(SEQUENCIAL_PEDIDO, 0) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 501"), 0);
    erp.Ui().Act([&] {
        n->Q_Nota_Fiscal->Edit();
        n->Q_Nota_Fiscal->FieldByName("DATA_SAIDA").SetValue(rtl::Variant(rtl::EncodeDate(2026, 12, 20)));
        n->Q_Nota_Fiscal->Post();
    });
    EXPECT_EQ(Scalar("SELECT TO_CHAR(DATA_SAIDA, 'DD/MM/YYYY') FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 501")
                  .AsString(),
              "20/12/2026");
    EXPECT_EQ(condicao(501), 0);
    EXPECT_EQ(Auditados("update", "(Alteração) - Nota Saída: 11 - Valor Total: 100 - Usuário: OPERADOR - Data: %"), 2);
    EXPECT_EQ(Auditados("update", "(Gravação) -  Nota Saída: 11 - Valor Total: 100 - Usuário: OPERADOR - Data: %"), 2);
}

// "&Adiciona" on a meat plant's list: the new note takes the next number of
// the company's series (company 2's 21 is not counted) and its carrier, and is stored by the detail's save;
// afterwards a bare insert is refused again.
TEST_F(NotaFaturada, ANoteAddedThroughTheDetailIsNumberedAndStored) {
    TF_Nota_Faturada* n = Abre(7001);
    erp.Ui().OnModal<TF_Faturamento_Nota_Saida>("TF_Faturamento_Nota_Saida", [&](TF_Faturamento_Nota_Saida& d) {
        EXPECT_EQ(n->Q_Nota_Fiscal->State(), db::dsInsert);
        erp.Ui().Click(d.B_Grava);
    });
    erp.Ui().Click(n->b_adiciona);
    EXPECT_EQ(Scalar("SELECT NOTA_SAIDA || '/' || SITUACAO || '/' || SEQUENCIAL_ROMANEIO || '/' || CODIGO_EMPRESA || '/' "
                     "|| SEQUENCIAL_TRANSPORTADORA || '/' || ESPECIE_VOLUMES FROM KORVA_MAT.NOTA_SAIDA "
                     "WHERE SEQUENCIAL_NOTA_SAIDA NOT IN (501, 502, 503, 504, 601, 602)").AsString(),
              "12/G/7001/1/40/CARNE BOVINA");
    EXPECT_EQ(n->Q_Nota_Fiscal->RecordCount(), 5);
    EXPECT_EQ(n->Label3->Caption(), "5");  // the footer counts the new note
    erp.Ui().Act([&] { n->Q_Nota_Fiscal->Insert(); });
    EXPECT_NE(n->Q_Nota_Fiscal->State(), db::dsInsert);
}

// A note layout in the way the text-printer layouts take the screen: its
// parameters reopened for the user's company (not the list's), and, when
// asked, the printer set-up cancelled halfway.
bool g_layoutCancela = false;
int g_layoutChamadas = 0;
void ex_teste_parametros_do_usuario(TF_Nota_Faturada** f) {
    ++g_layoutChamadas;
    db::TQuery& par = *(*f)->Q_Parametros;
    par.Close();
    par.ParamByName("CODIGO_EMPRESA").SetAsFloat(U_KORVA::RetornaEmpresa().AsFloat());
    par.Open();
    if (g_layoutCancela) (*f)->RDprintCancel(nullptr);
}

// The user works in company 3 (series "3") on list 7001 of company 1 (series
// "1"). Whether the layout prints or its set-up is cancelled, the screen
// is back on the list's company: "&Adiciona" then numbers the new note in
// company 1's series.
TEST_F(NotaFaturada, APrintLeavesTheScreenOnTheListsCompanyParameters) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET SERIE = '3' WHERE CODIGO_EMPRESA = 3");
    Exec("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_NOTA_SAIDA = 'ex_teste_parametros_do_usuario'");
    U_Impressao::RegistraExportacao("ex_teste_parametros_do_usuario", &ex_teste_parametros_do_usuario);
    erp.SetEmpresa(3);
    TF_Nota_Faturada* n = Abre(7001);
    erp.Ui().OnModal<TF_Numero_Nota>("TF_Numero_Nota", [&](TF_Numero_Nota& d) { erp.Ui().Click(d.B_OK); });
    erp.Ui().OnModal<TF_Faturamento_Nota_Saida>("TF_Faturamento_Nota_Saida",
                                                [&](TF_Faturamento_Nota_Saida& d) { erp.Ui().Click(d.B_Grava); });
    for (bool cancela : {false, true}) {
        SCOPED_TRACE(cancela ? "set-up cancelled" : "printed");
        g_layoutCancela = cancela;
        g_layoutChamadas = 0;
        Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA NOT IN (501, 502, 503, 504, 601, 602)");
        Seleciona(n, {502});
        erp.Ui().Click(n->b_imprime_nota);
        EXPECT_EQ(g_layoutChamadas, 1);
        erp.Ui().Click(n->b_adiciona);
        EXPECT_EQ(Scalar("SELECT NOTA_SAIDA || '/' || SERIE || '/' || CODIGO_EMPRESA FROM KORVA_MAT.NOTA_SAIDA "
                         "WHERE SEQUENCIAL_NOTA_SAIDA NOT IN (501, 502, 503, 504, 601, 602)").AsString(),
                  "12/1/1");
    }
    g_layoutCancela = false;
}

// Two clerks press "&Adiciona" on the same series and both are offered 12;
// the other workstation saves first. Ours, saved under the numbering lock,
// takes 13; a number our clerk typed stays as typed.
TEST_F(NotaFaturada, ANoteAddedBesideAnotherWorkstationTakesTheNextFreeNumber) {
    testsupport::OutraEstacao outra(erp.Engine());
    struct Caso {
        bool outraGrava;
        double digitado;  // 0: the proposal kept
        const char* esperado;  // the numbers of the added notes, ours last
    };
    TF_Nota_Faturada* n = Abre(7001);
    const db::TDataSetNotifyEvent aposGravar = n->Q_Nota_Fiscal->AfterPost;
    for (const Caso& c : {Caso{false, 0, "12"}, Caso{true, 0, "12,13"}, Caso{true, 40, "12,40"}}) {
        SCOPED_TRACE(c.esperado);
        Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA NOT IN (501, 502, 503, 504, 601, 602)");
        std::vector<bool> travada;
        n->Q_Nota_Fiscal->AfterPost = [&](db::TDataSet& d) {
            travada.push_back(erp.Engine().HoldsLocks());
            aposGravar(d);
        };
        erp.Ui().OnModal<TF_Faturamento_Nota_Saida>("TF_Faturamento_Nota_Saida", [&](TF_Faturamento_Nota_Saida& d) {
            EXPECT_EQ(n->Q_Nota_Fiscal->FieldByName("NOTA_SAIDA").AsFloat(), 12);
            if (c.outraGrava)
                outra.Conexao().Execute(
                    "INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
                    "SEQUENCIAL_ROMANEIO, ORIGEM, SITUACAO, SEQUENCIAL_PEDIDO) VALUES (900, 1, 12, '1', 7001, 'A', 'G', 0)");
            if (c.digitado > 0) erp.Ui().Act([&] { n->Q_Nota_Fiscal->FieldByName("NOTA_SAIDA").SetAsFloat(c.digitado); });
            erp.Ui().Click(d.B_Grava);
        });
        erp.Ui().Click(n->b_adiciona);
        n->Q_Nota_Fiscal->AfterPost = aposGravar;
        std::string numeros;
        for (const auto& linha : outra.Conexao()
                                     .Execute("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = 1 AND "
                                              "SEQUENCIAL_NOTA_SAIDA NOT IN (501, 502, 503, 504) "
                                              "ORDER BY DECODE(SEQUENCIAL_NOTA_SAIDA, 900, 0, 1)")
                                     .Rows)
            numeros += (numeros.empty() ? "" : ",") + N(linha.at(0).AsFloat());
        EXPECT_EQ(numeros, c.esperado);
        // The lock was held while the note was stored, and is free again.
        EXPECT_EQ(travada, std::vector<bool>{c.digitado == 0});
        EXPECT_TRUE(outra.Trava("KORVA_MAT.NOTA_SAIDA, KORVA_MAT.NOTA_ENTRADA"));
    }
}

// "&Adiciona" audited: the save's entry rides on its transaction, so the
// numbering lock is still held once it is written (another workstation
// cannot lock, and so cannot count, until the note is stored), and a note the
// database refuses after the entry leaves neither the note nor the entry.
TEST_F(NotaFaturada, AnAuditedNoteSaveKeepsItsLockAndFailsWhole) {
    Auditando();
    testsupport::OutraEstacao outra(erp.Engine());
    TF_Nota_Faturada* n = Abre(7001);
    const db::TDataSetNotifyEvent aposGravar = n->Q_Nota_Fiscal->AfterPost;
    for (const bool recusada : {false, true}) {
        SCOPED_TRACE(recusada ? "refused" : "stored");
        Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA NOT IN (501, 502, 503, 504, 601, 602)");
        if (recusada)
            Exec("CREATE TRIGGER KORVA_MAT.TRG_RECUSA BEFORE INSERT ON KORVA_MAT.NOTA_SAIDA"
                 " FOR EACH ROW BEGIN RAISE_APPLICATION_ERROR(-20001, 'Nota recusada'); END;");
        std::vector<std::string> depoisDaAuditoria;
        n->Q_Nota_Fiscal->AfterPost = [&](db::TDataSet& d) {
            aposGravar(d);
            depoisDaAuditoria.push_back(std::string(n->Q_Nota_Fiscal->Database()->InTransaction() ? "open" : "ended") +
                                        (erp.Engine().HoldsLocks() ? " locked" : " unlocked") +
                                        (outra.Trava("KORVA_MAT.NOTA_SAIDA, KORVA_MAT.NOTA_ENTRADA") ? " free" : " held"));
        };
        erp.Ui().OnModal<TF_Faturamento_Nota_Saida>("TF_Faturamento_Nota_Saida", [&](TF_Faturamento_Nota_Saida& d) {
            erp.Ui().Click(d.B_Grava);
            if (!d.Visible()) return;
            erp.Ui().AnswerTo("Dados alterados. Deseja gravar o registro?", vcl::mrNo);
            erp.Ui().Click(d.B_Sair);
        });
        erp.Ui().Click(n->b_adiciona);
        n->Q_Nota_Fiscal->AfterPost = aposGravar;
        EXPECT_EQ(depoisDaAuditoria, std::vector<std::string>{"open locked held"});
        EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 12"), recusada ? 0 : 1);
        EXPECT_EQ(Auditados("update", "(Gravação) -  Nota Saída: 12 - %"), 1);
        EXPECT_FALSE(n->Q_Nota_Fiscal->Database()->InTransaction());
        EXPECT_TRUE(outra.Trava("KORVA_MAT.NOTA_SAIDA, KORVA_MAT.NOTA_ENTRADA"));
    }
}

// "&Exclui" of a meat plant's note: refused, everything stays; confirmed,
// the note goes with its rows of the list and its titles with what hangs on
// them, and a distributed list gets its boxes back.
TEST_F(NotaFaturada, DeletingANoteClearsWhatItLeftOnlyOnceItIsGone) {
    Auditando();
    NotaComRestos("11-1", 100);
    TF_Nota_Faturada* n = Abre(7001);
    for (const auto& [resposta, esperado] :
         {std::pair{vcl::mrNo, "1/2/1/1/1-9001/5"}, std::pair{vcl::mrYes, "0/1/0/0/0-/0"}}) {
        VaiPara(n, 502);
        erp.Ui().AnswerTo("Deseja excluir registro?", resposta);
        erp.Ui().Click(n->b_excluir);
        EXPECT_EQ(Restos(), esperado);
    }
    EXPECT_FALSE(n->Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(502)));
    // The footer sums the notes left, not the ones shown at open.
    EXPECT_EQ(n->Label3->Caption(), "3");
    EXPECT_EQ(n->Label4->Caption(), "100,00");
    EXPECT_EQ(Auditados("delete", "(Exclusão) - Nota Saída: 11 - Usuário: OPERADOR - Data: %"), 2);
}

// "&Exclui" confirmed on a meat plant's note whose title 1234-1 of 1.500,00
// cannot go: money received on it through the bank refuses the delete with
// the undo's message; a conversion naming it makes the title's delete fail.
// Either way the note, its rows of the list, the title with its link and
// the box with its item stay, and no transaction is left open.
TEST_F(NotaFaturada, ANoteWhoseTitleCannotGoIsNotDeletedAtAll) {
    NotaComRestos("1234-1", 1500);
    const struct {
        const char* caso;
        const char* prende;  // what keeps the title
        const char* solta;
        const char* mensagem;
    } casos[] = {
        {"recebido no banco",
         "INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, "
         "VALOR_LIQUIDO, DATA) VALUES (77, 1, 1500, 1500, TRUNC(SYSDATE))",
         "DELETE FROM KORVA_FIN.RECEBIMENTO_TITULO",
         "A nota de saída 11 tem título recebido: o faturamento não pode ser desfeito."},
        {"destino de conversão",
         "INSERT INTO KORVA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, "
         "SEQUENCIAL_TITULO_DESTINO) VALUES (1, 1, 77)",
         "DELETE FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER", "FK_ITEM_CONV_RECEBER_DESTINO"},
    };
    TF_Nota_Faturada* n = Abre(7001);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Exec(c.prende);
        VaiPara(n, 502);
        erp.Ui().ClearLog();
        erp.Ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
        erp.Ui().Click(n->b_excluir);
        EXPECT_TRUE(erp.Ui().Shown(c.mensagem));
        EXPECT_EQ(Restos(), "1/2/1/1/1-9001/5");
        EXPECT_FALSE(n->Q_Nota_Fiscal->Database()->InTransaction());
        EXPECT_TRUE(n->Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(502)));
        Exec(c.solta);
    }
    // nothing holds the title any more: the note goes with all it left
    VaiPara(n, 502);
    erp.Ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
    erp.Ui().Click(n->b_excluir);
    EXPECT_EQ(Restos(), "0/1/0/0/0-/0");
}

// ---- cancellation -------------------------------------------------------------------

class Cancelamento : public NotaFaturada {
protected:
    // Cancels the current note with the reason, ticking the reprint box.
    void Cancela(TF_Nota_Faturada* n, bool reimprimir, bool podeReimprimir = true) {
        erp.Ui().OnModal<TF_Nota_Fiscal_Cancela>("TF_Nota_Fiscal_Cancela", [&](TF_Nota_Fiscal_Cancela& d) {
            EXPECT_EQ(d.CheckBox1->Enabled(), podeReimprimir);
            erp.Ui().Type(d.Edit1, "CLIENTE DESISTIU DA COMPRA");
            if (reimprimir) erp.Ui().Click(d.CheckBox1);
            erp.Ui().AnswerTo("Confirma o cancelamento da Nota de Saida!", vcl::mrYes);
            erp.Ui().Click(d.B_OK);
        });
        erp.Ui().Click(n->b_cancela);
    }
    // Order 73 of the list (7001 of the meat plant, or 7002 of line OUTR)
    // billed (two boxes, 12 % ICMS and 5 % IPI, in `parcelas` instalments)
    // and its note printed: the note.
    double FaturadaEImpressa(int parcelas = 1, int romaneio = 7001) {
        const double nota = Faturada(parcelas, romaneio);
        Impressa(nota);
        return nota;
    }
    // The list read again, as the note changed since it was opened, and
    // the note cancelled on it.
    void CancelaRelida(TF_Nota_Faturada* n, double nota, bool reimprimir) {
        erp.Ui().Act([&] {
            n->Q_Nota_Fiscal->Close();
            n->Q_Nota_Fiscal->Open();
        });
        VaiPara(n, static_cast<int>(nota));
        Cancela(n, reimprimir);
        EXPECT_TRUE(erp.Ui().Shown("Cancelamento Concluído!"));
    }
    void Impressa(double nota) {
        Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = " + N(nota));
    }
    // The same billing, its note not printed yet.
    double Faturada(int parcelas = 1, int romaneio = 7001) {
        Exec("INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('PR', 'PARANA', '4')");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, SEQUENCIAL_GRUPO_ICMS) "
             "VALUES (1, 10, 'PICANHA', 1)");
        Exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
             "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA, ALIQUOTA_IPI) VALUES (1, 1, 4, '000', 5101, 12, 5)");
        Pedido(73, romaneio, romaneio == 7001 ? 1 : 2, 1);
        Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 73");
        if (parcelas > 1) {
            Exec("INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, "
                 "DESCRICAO) VALUES (3, 'PARC', 'PARCELADO')");
            for (int p = 1; p <= parcelas; ++p)
                Exec("INSERT INTO KORVA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, "
                     "QUANTIDADE_DIAS) VALUES (3, " + N(p) + ", " + N(30 * p) + ")");
            Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CONDICAO_PAGAMENTO = 3 WHERE SEQUENCIAL_PEDIDO = 73");
        }
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 2, QUANTIDADE_PESO = 20.5 WHERE SEQUENCIAL_PEDIDO = 73");
        for (auto [caixa, peso] : {std::pair{9201, "10.2"}, {9202, "10.3"}})
            Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, "
                 "QUANTIDADE, PESO, ID_LOTE, NUMERO_CAIXA) VALUES (" + N(caixa) + ", 730, 1, 1, " + peso + ", 55, " +
                 N(caixa - 9200) + ")");
        Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(" + N(romaneio) + "); END;");
        return Numero("SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 73");
    }
    // `quantos` titles of 500,00 added by hand on the note's detail
    // ("Adiciona&r Títulos"), numbered AV-1, AV-2...: only their link row
    // ties them to the note.
    void AdicionaTitulos(TF_Nota_Faturada* n, int nota, int quantos) {
        erp.Script(R"(
INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (4, 'DM', 'DUPLICATA MERCANTIL');
INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'RECEITAS', 'R');
INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (6, 'VENDAS A PRAZO', 'VENDAS A PRAZO', 1, '1', 1);
INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO) VALUES (3, 'CARTEIRA', 'CA', 4, 6);
INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, RAZAO_SOCIAL) VALUES (50, 'AGENTE', 'AGENTE CINQUENTA LTDA');
INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, MASCARA) VALUES (1, 'REAL', '#,##0.00');
UPDATE KORVA_FIS.EMPRESA SET CODIGO_INDICE = 1;
)");
        VaiPara(n, nota);
        erp.Ui().OnModal<TF_Faturamento_Nota_Saida>("TF_Faturamento_Nota_Saida", [&](TF_Faturamento_Nota_Saida& d) {
            erp.Ui().SelectPage(d.PageControl1, d.tsTitulos);
            for (int t = 1; t <= quantos; ++t) {
                erp.Ui().Act([&] {
                    d.Edit1->SetText("3");
                    d.Edit2->SetText("50");
                });
                erp.Ui().OnModal<TF_Titulo_Receber_Novo_Detalhe>(
                    "TF_Titulo_Receber_Novo_Detalhe", [&](TF_Titulo_Receber_Novo_Detalhe& titulo) {
                        db::TQuery& q = *titulo.MainTable;
                        q.FieldByName("NUMERO_TITULO").SetAsString("AV-" + N(t));
                        q.FieldByName("VALOR").SetAsFloat(500);
                        q.FieldByName("DATA_VENCIMENTO").SetAsDateTime(rtl::Date() + 30 * t);
                        erp.Ui().Click(titulo.B_Grava);
                    });
                erp.Ui().Click(d.b_adicionar_titulos);
            }
            erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
            erp.Ui().Click(d.B_Sair);
        });
        erp.Ui().Click(n->b_modifica);
        ASSERT_EQ(Numero("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                         "WHERE T.NUMERO_TITULO LIKE 'AV-%' AND T.SEQUENCIAL_NOTA_SAIDA IS NULL "
                         "AND R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND R.SEQUENCIAL_NOTA_SAIDA = " +
                         N(nota)),
                  quantos);
    }
    std::string Motivo(int nota) {
        return rtl::VarToStr(
            Scalar("SELECT OBSERVACOES_LIVROS_FISCAIS FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + N(nota)));
    }
    // Instalment `parcela` of the note's titles received in part (10,00).
    void RecebeParcela(double nota, int parcela) {
        Exec("INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, "
             "VALOR_LIQUIDO, DATA) SELECT SEQUENCIAL_TITULO_RECEBER, 1, 10, 10, TRUNC(SYSDATE) FROM KORVA_FIN.TITULO_RECEBER "
             "WHERE PARCELA = " + N(parcela) + " AND SEQUENCIAL_NOTA_SAIDA = " + N(nota));
    }
    // The note's titles as "instalment/situation/received", by instalment.
    std::vector<std::string> Parcelas(double nota) {
        std::vector<std::string> t;
        for (const auto& l : Rows("SELECT PARCELA || '/' || SITUACAO || '/' || NVL(VALOR_RECEBIDO, 0) FROM "
                                  "KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = " + N(nota) + " ORDER BY PARCELA"))
            t.push_back(rtl::VarToStr(l[0]));
        return t;
    }
    std::string SituacaoPedido(int pedido) {
        return Scalar("SELECT SITUACAO || '/' || NVL(REIMPRIMIR_NOTA, 0) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                      N(pedido))
            .AsString();
    }
};

// A meat plant's note with a new note for the reprint: the copy takes its
// items and titles and keeps the order alive.
TEST_F(Cancelamento, TheFullRouteWithReprintLeavesACopyAndTheOrderAlive) {
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = 502");
    ItemComCaixa(501, 9001, 9101);
    Exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
         "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 77, 71, 501)");
    TF_Nota_Faturada* n = Abre(7001);
    VaiPara(n, 501);
    Cancela(n, true);
    EXPECT_TRUE(erp.Ui().Shown("Cancelamento Concluído!"));
    EXPECT_EQ(Situacao(501), "C");
    EXPECT_EQ(Motivo(501), "CLIENTE DESISTIU DA COMPRA");
    const double copia = Numero("SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA "
                                "WHERE SEQUENCIAL_PEDIDO = 71 AND SITUACAO = 'G'");
    ASSERT_GT(copia, 0);
    EXPECT_EQ(Numero("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + N(copia)), 10);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = " + N(copia)), 1);
    EXPECT_EQ(Numero("SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER"), copia);
    EXPECT_EQ(Numero("SELECT DISTRIBUIDO FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE = 9101"), 1);
    EXPECT_EQ(SituacaoPedido(71), "F/1");
    // The list on the screen shows the copy.
    EXPECT_TRUE(n->Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(copia)));
}

// A meat plant issuing NF-e through the text file cancels its printed note
// with a reprint, in the NF-e environment of the parameter. In production
// the copy goes out under its own row's number, and the cancelled one's is
// taken at the tax service for good: the copy takes the next NF-e number
// of its series. In homologation the print numbers the NF-e itself, and the
// copy keeps the note's number.
class ReimpressaoNFe : public Cancelamento, public testing::WithParamInterface<int> {};

TEST_P(ReimpressaoNFe, TheReprintCopyOfAnNFeInProductionTakesTheNextNumber) {
    const bool producao = GetParam() == 1;
    Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = 1, TIPO_EMISSOR = 2, ESPECIE = 'NF', "
         "IDENTIFICACAO_AMBIENTE_NFE = " + N(GetParam()) + " WHERE CODIGO_EMPRESA = 1");
    const double nota = FaturadaEImpressa();
    const std::string numeroDaNota =
        "SELECT NOTA_SAIDA || '/' || ESPECIE || '/' || SERIE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = ";
    const std::string faturada = Scalar(numeroDaNota + N(nota)).AsString();
    const double proximo = Numero("SELECT KORVA_MAT.GERAR_NUMERO_NFE(1, 'NS') FROM DUAL");
    TF_Nota_Faturada* n = Abre(7001);
    CancelaRelida(n, nota, true);
    const double copia = Numero("SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA "
                                "WHERE SEQUENCIAL_PEDIDO = 73 AND SITUACAO = 'G'");
    ASSERT_GT(copia, 0);
    EXPECT_EQ(Scalar(numeroDaNota + N(nota)).AsString(), faturada);
    EXPECT_EQ(Scalar(numeroDaNota + N(copia)).AsString(), producao ? N(proximo) + "/NF/1" : faturada);
    // the copy's number is taken: the next note gets one after it
    if (producao) {
        EXPECT_EQ(Numero("SELECT KORVA_MAT.GERAR_NUMERO_NFE(1, 'NS') FROM DUAL"), proximo + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Ambientes, ReimpressaoNFe, testing::Values(1, 2));

// A billed and printed note cancelled with a reprint: the copy prints the
// same taxes and boxes, its tax lines and the boxes of its own items.
TEST_F(Cancelamento, TheReprintCopyCarriesTheNotesTaxLinesAndBoxes) {
    const double nota = FaturadaEImpressa();
    auto daNota = [&](double n) {
        std::vector<std::string> r;
        for (const auto& l : Rows("SELECT CODIGO_TIPO_IMPOSTO || '|' || CODIGO_TIPO_TRIBUTACAO || '|' || "
                                  "CODIGO_NATUREZA_OPERACAO || '|' || BASE_CALCULO || '|' || ALIQUOTA || '|' || "
                                  "IMPOSTO_DEBITADO FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                                  N(n) + " ORDER BY 1"))
            r.push_back(rtl::VarToStr(l[0]));
        for (const auto& l : Rows("SELECT L.ID_LOTE || '|' || L.NUMERO_CAIXA || '|' || L.PESO || '|' || "
                                  "L.ID_ITEM_PEDIDO_LOTE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE L, "
                                  "KORVA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.ID_ITEM_SAIDA_PRODUTO = L.ID_ITEM_SAIDA_PRODUTO "
                                  "AND I.SEQUENCIAL_NOTA_SAIDA = " + N(n) + " ORDER BY 1"))
            r.push_back(rtl::VarToStr(l[0]));
        return r;
    };
    const std::vector<std::string> faturada = daNota(nota);
    // the customer states no state registration: its ICMS base takes the IPI
    ASSERT_EQ(faturada, (std::vector<std::string>{"1|1|5101|215.25|12|25.83", "2|1|5101|205|5|10.25", "55|1|10.2|9201",
                                                  "55|2|10.3|9202"}));
    TF_Nota_Faturada* n = Abre(7001);
    VaiPara(n, static_cast<int>(nota));
    Cancela(n, true);
    EXPECT_TRUE(erp.Ui().Shown("Cancelamento Concluído!"));
    const double copia = Numero("SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA "
                                "WHERE SEQUENCIAL_PEDIDO = 73 AND SITUACAO = 'G'");
    ASSERT_GT(copia, 0);
    EXPECT_EQ(daNota(copia), faturada);
    EXPECT_EQ(Scalar("SELECT COUNT(*) || '/' || MIN(SITUACAO) || '/' || MAX(SITUACAO) FROM KORVA_FIN.TITULO_RECEBER "
                     "WHERE SEQUENCIAL_NOTA_SAIDA = " + N(copia)).AsString(),
              "1/A/A");
    // the cancelled note keeps its own
    EXPECT_EQ(daNota(nota), faturada);
}

// A note billed with a 5 % promotional discount typed on its detail and
// referring to a document, printed and cancelled with a reprint: the copy
// has discount and document rows of its own, which its print and its NF-e
// read, so its print shows the discount line; the cancelled note keeps its
// own.
TEST_F(Cancelamento, TheReprintCopyCarriesTheNotesDiscountsAndReferencedDocuments) {
    const double nota = Faturada();
    TF_Nota_Faturada* n = Abre(7001);
    VaiPara(n, static_cast<int>(nota));
    erp.Ui().OnModal<TF_Faturamento_Nota_Saida>("TF_Faturamento_Nota_Saida", [&](TF_Faturamento_Nota_Saida& d) {
        db::TQuery* q = d.Q_Desconto_Nota;
        erp.Ui().Act([&] {
            d.b_adiciona_descontoClick(nullptr);
            q->FieldByName("PERCENTUAL").SetAsFloat(5);
            q->FieldByName("VALOR").SetAsFloat(10.25);
            q->Post();
        });
        erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
        erp.Ui().Click(d.B_Sair);
    });
    erp.Ui().Click(n->b_modifica);
    // the buyer's key, as the load's remittance closing stores it
    const std::string chave = "41260311222333000181550010000012341000012340";
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA_DOCUMENTOS (ID_NOTA_SAIDA_DOCUMENTOS, SEQUENCIAL_NOTA_SAIDA, CHAVE_ACESSO) "
         "VALUES (KORVA_MAT.SQ_NOTA_SAIDA_DOCUMENTO.NEXTVAL, " + N(nota) + ", '" + chave + "')");
    Impressa(nota);
    auto daNota = [&](double k) {
        std::vector<std::string> r;
        for (const auto& l : Rows("SELECT TIPO || '|' || VALOR || '|' || PERCENTUAL FROM KORVA_MAT.NOTA_SAIDA_DESCONTO "
                                  "WHERE SEQUENCIAL_NOTA_SAIDA = " + N(k) +
                                  " UNION ALL SELECT CHAVE_ACESSO FROM KORVA_MAT.NOTA_SAIDA_DOCUMENTOS "
                                  "WHERE SEQUENCIAL_NOTA_SAIDA = " + N(k) + " ORDER BY 1"))
            r.push_back(rtl::VarToStr(l[0]));
        return r;
    };
    // The print's rows without a product: kind, text and value.
    auto impressas = [&](double k) {
        db::TQuery& q = *n->Q_Item_Nota_Frig;
        for (int p = 0; p < q.Params().Count(); ++p) q.Params()[p].SetValue(rtl::Variant(k));
        q.Open();
        std::vector<std::string> r;
        for (q.First(); !q.Eof(); q.Next())
            if (q.FieldByName("CODIGO_PRODUTO").IsNull())
                r.push_back(q.FieldByName("TIPO").AsString() + "|" + q.FieldByName("DESCRICAO").AsString() + "|" +
                            N(q.FieldByName("TOTAL_ITEM").AsFloat()));
        q.Close();
        return r;
    };
    const std::vector<std::string> faturada = daNota(nota);
    ASSERT_EQ(faturada, (std::vector<std::string>{chave, "PR|10.25|5"}));
    const std::vector<std::string> impressa = impressas(nota);
    ASSERT_EQ(impressa, std::vector<std::string>{"2|DESCONTO PROMOCIONAL.....:  5.00%|10.25"});
    CancelaRelida(n, nota, true);
    const double copia = Numero("SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA "
                                "WHERE SEQUENCIAL_PEDIDO = 73 AND SITUACAO = 'G'");
    ASSERT_GT(copia, 0);
    EXPECT_EQ(daNota(copia), faturada);
    EXPECT_EQ(impressas(copia), impressa);
    EXPECT_EQ(Numero("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + N(copia)),
              Numero("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + N(nota)));
    // each row of the copy under a key of its own
    EXPECT_EQ(Numero("SELECT COUNT(DISTINCT ID_NOTA_SAIDA_DESCONTO) FROM KORVA_MAT.NOTA_SAIDA_DESCONTO"), 2);
    EXPECT_EQ(Numero("SELECT COUNT(DISTINCT ID_NOTA_SAIDA_DOCUMENTOS) FROM KORVA_MAT.NOTA_SAIDA_DOCUMENTOS"), 2);
    EXPECT_EQ(daNota(nota), faturada);
}

// The cancellation of list 7001 runs the package, that of list 7002 (line
// OUTR) the dialog's own statements.
class CancelamentoPorRota : public Cancelamento, public testing::WithParamInterface<int> {};

// A billed note cancelled without a reprint takes its untouched titles
// with it, on either route (with a reprint they stay open on the copy,
// above); an instalment received in part stays open with its receipt, for
// the clerk to settle. The cancelled ones are no longer owed: nothing of
// them is open, the settlement screen does not list them and the
// customer's debit drops by them.
TEST_P(CancelamentoPorRota, TheCancelledNotesOpenTitlesAreCancelledWithIt) {
    const double nota = FaturadaEImpressa(3, GetParam());
    RecebeParcela(nota, 2);
    const std::string cancelaveis =
        " FROM KORVA_FIN.TITULO_RECEBER T WHERE T.PARCELA <> 2 AND T.SEQUENCIAL_NOTA_SAIDA = " + N(nota);
    const std::string debito = "SELECT KORVA_FIN.PKG_CLIENTE.VALOR_DEBITO(P.CODIGO_CLIENTE) FROM KORVA_VEN.PEDIDO P "
                               "WHERE P.SEQUENCIAL_PEDIDO = 73";
    const double valor = Numero("SELECT SUM(T.VALOR)" + cancelaveis);
    ASSERT_GT(valor, 0);
    const double antes = Numero(debito);
    TF_Nota_Faturada* n = Abre(GetParam());
    VaiPara(n, static_cast<int>(nota));
    Cancela(n, false);
    EXPECT_TRUE(erp.Ui().Shown("Cancelamento Concluído!"));
    EXPECT_EQ(Situacao(static_cast<int>(nota)), "C");
    EXPECT_EQ(SituacaoPedido(73), "C/0");
    EXPECT_EQ(Parcelas(nota), (std::vector<std::string>{"1/C/0", "2/A/10", "3/C/0"}));
    EXPECT_EQ(Scalar("SELECT SUM(KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER)) || '/' || "
                     "SUM(KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, SYSDATE + 400))" +
                     cancelaveis)
                  .AsString(),
              "0/0");
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_FIN.V_TITULO_RECEBER_ABERTO V WHERE V.SEQUENCIAL_TITULO_RECEBER IN "
                     "(SELECT T.SEQUENCIAL_TITULO_RECEBER" + cancelaveis + ")"),
              0);
    EXPECT_NEAR(Numero(debito), antes - valor, 0.001);
}

// Titles added by hand on the note's detail go with it as its billed ones
// do, on either route.
TEST_P(CancelamentoPorRota, TheTitlesAddedOnTheNotesDetailAreCancelledWithIt) {
    const double nota = Faturada(1, GetParam());
    TF_Nota_Faturada* n = Abre(GetParam());
    AdicionaTitulos(n, static_cast<int>(nota), 2);
    Impressa(nota);
    CancelaRelida(n, nota, false);
    EXPECT_EQ(Situacao(static_cast<int>(nota)), "C");
    EXPECT_EQ(Scalar("SELECT COUNT(*) || '/' || MIN(SITUACAO) || '/' || MAX(SITUACAO) FROM KORVA_FIN.TITULO_RECEBER "
                     "WHERE NUMERO_TITULO LIKE 'AV-%'")
                  .AsString(),
              "2/C/C");
}

INSTANTIATE_TEST_SUITE_P(Rotas, CancelamentoPorRota, testing::Values(7001, 7002));

// A denied NF-e spends its note for good: its untouched titles are
// cancelled as a cancellation's are, an instalment received in part stays
// open with its receipt, and the customer's debit drops by the cancelled.
TEST_F(Cancelamento, ADeniedNotesUntouchedTitlesAreCancelled) {
    const double nota = FaturadaEImpressa(3);
    RecebeParcela(nota, 2);
    const std::string debito = "SELECT KORVA_FIN.PKG_CLIENTE.VALOR_DEBITO(P.CODIGO_CLIENTE) FROM KORVA_VEN.PEDIDO P "
                               "WHERE P.SEQUENCIAL_PEDIDO = 73";
    const double valor = Numero("SELECT SUM(VALOR) FROM KORVA_FIN.TITULO_RECEBER WHERE PARCELA <> 2 AND "
                                "SEQUENCIAL_NOTA_SAIDA = " + N(nota));
    ASSERT_GT(valor, 0);
    const double antes = Numero(debito);
    Exec("BEGIN KORVA_NFE.PKG_NOTA_FISCAL.DENEGAR_NFE_FACADE(" +
         rtl::VarToStr(Scalar("SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + N(nota))) +
         "); END;");
    EXPECT_EQ(Situacao(static_cast<int>(nota)), "R");
    EXPECT_EQ(Parcelas(nota), (std::vector<std::string>{"1/C/0", "2/A/10", "3/C/0"}));
    EXPECT_NEAR(Numero(debito), antes - valor, 0.001);
}

// The cancellation recorded again without the dialog's answers, as the
// resolve of a cancelled NF-e does once they are forgotten, keeps the
// motive, reprint, reception and destination order the first one stored.
TEST_F(Cancelamento, ACancellationRecordedAgainKeepsTheStoredAnswers) {
    const double nota = FaturadaEImpressa();
    const std::string id =
        rtl::VarToStr(Scalar("SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + N(nota)));
    const std::string respostas = "SELECT MOTIVO_CANCELAMENTO || '/' || REIMPRIME_NOTA || '/' || ID_RECEPCAO_FISICA || "
                                  "'/' || SEQUENCIAL_PEDIDO_DESTINO || '/' || JUSTIFICATIVA_CANCELAMENTO "
                                  "FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + id;
    Exec("BEGIN KORVA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(" + id +
         ", 1, 'CLIENTE DESISTIU DA COMPRA', SYSDATE, 'D', 55, 73); END;");
    ASSERT_EQ(Scalar(respostas).AsString(), "D/1/55/73/CLIENTE DESISTIU DA COMPRA");
    // the justification too, which a resolve sends empty once the answers are forgotten
    Exec("BEGIN KORVA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(" + id + ", NULL, '', SYSDATE, '', NULL, NULL); END;");
    EXPECT_EQ(Scalar(respostas).AsString(), "D/1/55/73/CLIENTE DESISTIU DA COMPRA");
}

// Line OUTR with a reprint: the titles are kept for the new note, open.
TEST_F(Cancelamento, TheSimpleRouteWithReprintKeepsTheNotesTitlesOpen) {
    const double nota = FaturadaEImpressa(2, 7002);
    TF_Nota_Faturada* n = Abre(7002);
    VaiPara(n, static_cast<int>(nota));
    Cancela(n, true);
    EXPECT_TRUE(erp.Ui().Shown("Cancelamento Concluído!"));
    EXPECT_EQ(Situacao(static_cast<int>(nota)), "C");
    EXPECT_EQ(SituacaoPedido(73), "C/1");
    EXPECT_EQ(Scalar("SELECT COUNT(*) || '/' || MIN(SITUACAO) || '/' || MAX(SITUACAO) FROM KORVA_FIN.TITULO_RECEBER "
                     "WHERE SEQUENCIAL_NOTA_SAIDA = " + N(nota)).AsString(),
              "2/A/A");
}

// Without a reprint, a meat-trader list gets the note's boxes back and the
// order is cancelled with its last live note.
TEST_F(Cancelamento, TheFullRouteOfADistributedListFreesTheBoxesAndCancelsTheOrder) {
    Exec("UPDATE KORVA_VEN.ROMANEIO SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = 7001");
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = 502");
    ItemComCaixa(501, 9001, 9101);
    TF_Nota_Faturada* n = Abre(7001);
    VaiPara(n, 501);
    Cancela(n, false);
    EXPECT_EQ(Situacao(501), "C");
    EXPECT_EQ(Scalar("SELECT DISTRIBUIDO || '/' || NVL(ID_ITEM_SAIDA_PRODUTO, 0) FROM KORVA_VEN.ITEM_PEDIDO_LOTE "
                     "WHERE ID_ITEM_PEDIDO_LOTE = 9101").AsString(),
              "0/0");
    EXPECT_EQ(SituacaoPedido(71), "C/0");
}

// Line OUTR with an ordinary list: the order is cancelled even though it
// has a further note; with METODO_H no reprint can be asked.
TEST_F(Cancelamento, TheSimpleRouteCancelsTheOrderAtOnce) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_H'");
    TF_Nota_Faturada* n = Abre(7002);
    VaiPara(n, 601);
    Cancela(n, false, false);
    EXPECT_EQ(Motivo(601), "CLIENTE DESISTIU DA COMPRA");
    EXPECT_EQ(SituacaoPedido(81), "C/0");
    EXPECT_EQ(Situacao(601), "C");
    EXPECT_EQ(Situacao(602), "G");
    // A cancelled note leaves the footer's total; it stays listed.
    EXPECT_EQ(n->Label3->Caption(), "2");
    EXPECT_EQ(n->Label4->Caption(), "100,00");
}

// Line OUTR with a distributed list: the note itself is cancelled and its
// boxes freed; the order goes with its last live note.
TEST_F(Cancelamento, TheSimpleRouteOfADistributedListCancelsTheNoteAndTheOrderWithItsLastNote) {
    Exec("UPDATE KORVA_VEN.ROMANEIO SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = 7002");
    ItemComCaixa(601, 9002, 9102);
    TF_Nota_Faturada* n = Abre(7002);
    VaiPara(n, 601);
    Cancela(n, false);
    EXPECT_TRUE(erp.Ui().Shown("Cancelamento Concluído!"));
    EXPECT_EQ(Situacao(601), "C");
    EXPECT_EQ(Scalar("SELECT DISTRIBUIDO || '/' || NVL(ID_ITEM_SAIDA_PRODUTO, 0) FROM KORVA_VEN.ITEM_PEDIDO_LOTE "
                     "WHERE ID_ITEM_PEDIDO_LOTE = 9102").AsString(),
              "0/0");
    EXPECT_EQ(SituacaoPedido(81), "F/0") << "note 602 still stands";
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 602");  // printed
    n->Ativa_Query(n->RomaneioAtual());
    VaiPara(n, 602);
    Cancela(n, false);
    EXPECT_EQ(Situacao(602), "C");
    EXPECT_EQ(SituacaoPedido(81), "C/0");
}

// An error of the database takes the reason text back with everything else.
TEST_F(Cancelamento, AFailedCancellationIsRolledBackWhole) {
    TF_Nota_Faturada* n = Abre(7001);
    VaiPara(n, 501);
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = 501");  // by someone else
    Cancela(n, false);
    EXPECT_TRUE(erp.Ui().Shown("já está cancelada"));
    EXPECT_FALSE(erp.Ui().Shown("Cancelamento Concluído!"));
    EXPECT_EQ(Motivo(501), "");
    EXPECT_EQ(SituacaoPedido(71), "F/0");
    EXPECT_FALSE(n->Q_Nota_Fiscal->Database()->InTransaction());
}

// A note of the order cancelled on this screen keeps its number: the undo
// of the order is refused, the user sees why and nothing goes.
TEST_F(Cancelamento, UndoOfAnOrderWithACancelledNoteIsRefusedAndRolledBack) {
    ItemComCaixa(502, 9001, 9101);
    TF_Nota_Faturada* n = Abre(7001);
    VaiPara(n, 501);
    Cancela(n, false);
    ASSERT_EQ(Situacao(501), "C");
    DesfazerRecusado(n, "A nota de saída 10 está cancelada: o faturamento não pode ser desfeito.");
}

// ---- the small dialogs' writes ------------------------------------------------------

TEST_F(NotaFaturada, VolumesTypedInTheDialogAreSaved) {
    TF_Nota_Faturada* n = Abre(7002);
    VaiPara(n, 602);
    erp.Ui().OnModal<TF_Nota_Faturada_Volumes>("TF_Nota_Faturada_Volumes", [&](TF_Nota_Faturada_Volumes& d) {
        erp.Ui().Act([&] { n->Q_Nota_Fiscal->FieldByName("QUANTIDADE_VOLUMES").SetAsFloat(35); });
        erp.Ui().Click(d.B_Grava);
    });
    erp.Ui().Click(n->b_volumes);
    EXPECT_EQ(Numero("SELECT QUANTIDADE_VOLUMES FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 602"), 35);
}

// Only generated notes of the selection take the observation.
TEST_F(NotaFaturada, TheObservationReplacesOrExtendsOnlyGeneratedNotes) {
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'ENTREGA MANHA' WHERE SEQUENCIAL_ROMANEIO = 7002");
    TF_Nota_Faturada* n = Abre(7002);
    struct Caso {
        bool acrescenta;
        const char* esperado;
    } casos[] = {{true, "ENTREGA MANHA DOCA 3"}, {false, "DOCA 3"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'ENTREGA MANHA' WHERE SEQUENCIAL_NOTA_SAIDA = 602");
        erp.Ui().Act([&] { n->Ativa_Query(7002); });
        Seleciona(n, {601, 602});
        erp.Ui().OnModal<TF_AtualizaObservacaoNota>("TF_AtualizaObservacaoNota", [&](TF_AtualizaObservacaoNota& d) {
            EXPECT_EQ(d.Memo1->Text(), "ENTREGA MANHA");
            erp.Ui().Act([&] { d.Memo1->SetText("DOCA 3"); });
            if (c.acrescenta) erp.Ui().Click(d.RadioButton2);
            erp.Ui().Click(d.B_OK);
        });
        erp.Ui().Click(n->SpeedButton2);
        EXPECT_EQ(Scalar("SELECT OBSERVACOES_CORPO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 602").AsString(),
                  c.esperado);
        EXPECT_EQ(Scalar("SELECT OBSERVACOES_CORPO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 601").AsString(),
                  "ENTREGA MANHA");
    }
}

// With every note billed by freight bill the button offers editing them:
// "Editar CTRC" opens the browse on the list's bills from the first bill's
// company and day; "Gerar CTRC" (dialog or button) the generation on the
// selected notes. Freight's screens stand in here.
TEST_F(NotaFaturada, TheFreightBillOptionsOpenTheListsBillsOrTheGeneration) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET EXPORTACAO_FRETE = 1");
    for (int nota : {601, 602})
        Exec("INSERT INTO KORVA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SITUACAO, DATA_EMISSAO, "
             "SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA) VALUES (" + N(nota) + ", 2, " + N(nota) +
             ", 'P', TO_DATE('01/03/2026','DD/MM/YYYY'), 7002, " + N(nota) + ")");
    struct Edicao {
        double romaneio = 0, empresa = 0;
        rtl::TDateTime inicio = 0, fim = 0;
    } edicao;
    std::vector<Aberturas::TContextoGerarFrete> geracoes;
    Aberturas::Registra<Aberturas::TF_Fretes_CTRC_Romaneio>(
        [&](double r, double e, rtl::TDateTime i, rtl::TDateTime f) { edicao = {r, e, i, f}; });
    Aberturas::Registra<Aberturas::TF_GerarFrete>(
        [&](const Aberturas::TContextoGerarFrete& c) { geracoes.push_back(c); });
    struct Desfaz {
        ~Desfaz() {
            Aberturas::Registra<Aberturas::TF_Fretes_CTRC_Romaneio>({});
            Aberturas::Registra<Aberturas::TF_GerarFrete>({});
        }
    } desfaz;
    TF_Nota_Faturada* n = Abre(7002);
    ASSERT_TRUE(n->b_Exportacao_Frete->Visible());
    EXPECT_EQ(n->b_Exportacao_Frete->Caption(), "CTRC");
    erp.Ui().Click(n->b_Exportacao_Frete);
    EXPECT_TRUE(erp.Ui().Shown("ATENÇÃO: É necessário selecionar a(s) nota(s) !"));
    Seleciona(n, {602, 601});
    int lidos = -1;
    erp.Ui().OnModal<TF_Nota_Faturada_CTRC>("TF_Nota_Faturada_CTRC", [&](TF_Nota_Faturada_CTRC& d) {
        erp.Ui().Click(d.SpeedButton2);
        lidos = d.Q_FreteCTRC->RecordCount();
    });
    erp.Ui().Click(n->b_Exportacao_Frete);
    EXPECT_EQ(lidos, 2);
    EXPECT_EQ(edicao.romaneio, 7002);
    EXPECT_EQ(edicao.empresa, 2);
    EXPECT_EQ(edicao.inicio, rtl::EncodeDate(2026, 3, 1));
    EXPECT_EQ(edicao.fim, rtl::DateOf(testsupport::FixedNow()));
    EXPECT_TRUE(geracoes.empty());

    erp.Ui().OnModal<TF_Nota_Faturada_CTRC>("TF_Nota_Faturada_CTRC", [&](TF_Nota_Faturada_CTRC& d) {
        erp.Ui().Act([&] { d.RadioGroup1->SetItemIndex(1); });
        erp.Ui().Click(d.SpeedButton2);
    });
    erp.Ui().Click(n->b_Exportacao_Frete);
    ASSERT_EQ(geracoes.size(), 1u);
    EXPECT_EQ(geracoes[0].SequencialRomaneio, 7002);
    ASSERT_EQ(geracoes[0].Notas.size(), 2u);
    // The grid's selection list keeps its rows in bookmark order.
    EXPECT_EQ(geracoes[0].Notas[0].SequencialNotaSaida, 601);
    EXPECT_EQ(geracoes[0].Notas[1].SequencialNotaSaida, 602);
    EXPECT_EQ(geracoes[0].Notas[0].SequencialPedido,
              Numero("SELECT SEQUENCIAL_PEDIDO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 601"));

    Exec("DELETE FROM KORVA_PEC.FRETE_CTRC WHERE SEQUENCIAL_NOTA_SAIDA = 602");
    erp.Ui().Act([&] { n->Q_Nota_Fiscal->First(); });
    EXPECT_EQ(n->b_Exportacao_Frete->Caption(), "Gerar CTRC");
    erp.Ui().Click(n->b_Exportacao_Frete);
    ASSERT_EQ(geracoes.size(), 2u);
    EXPECT_EQ(geracoes[1].Notas.size(), 2u);
}

// The first form number goes back as text whichever button closes the dialog.
TEST_F(NotaFaturada, TheNumberDialogReturnsTheTypedNumberOnOkAndCancel) {
    TF_Nota_Faturada* n = Abre(7001);
    n->v_numero_aux = 41;
    struct Caso {
        bool ok;
        const char* digitado;
    } casos[] = {{true, "57"}, {false, "58"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        erp.Ui().OnModal<TF_Numero_Nota>("TF_Numero_Nota", [&](TF_Numero_Nota& d) {
            EXPECT_EQ(double(d.CurrencyEdit1->Value()), 41);
            erp.Ui().Act([&] { d.CurrencyEdit1->SetValue(std::stod(c.digitado)); });
            erp.Ui().Click(c.ok ? d.B_OK : d.B_Cancela);
        });
        TF_Numero_Nota* d = vcl::CreateForm<TF_Numero_Nota>(nullptr, F_Numero_Nota);
        erp.Ui().Act([&] { d->ShowModal(); });
        EXPECT_EQ(d->ok, c.ok);
        EXPECT_EQ(n->v_aux, c.digitado);
        d->Free();
    }
}

// Enter refuses the print when "&Sim" is not offered.
TEST_F(NotaFaturada, TheDivergenceDialogConfirmsOnlyWithYes) {
    struct Caso {
        bool sim_visivel, clica_sim, confirma;
    } casos[] = {{true, true, true}, {false, false, false}};
    for (const Caso& c : casos) {
        bool confirma = !c.confirma;
        erp.Ui().OnModal<TF_Faturamento_Mensagem>("TF_Faturamento_Mensagem", [&](TF_Faturamento_Mensagem& d) {
            if (c.clica_sim) erp.Ui().Click(d.BitBtn3);
            else erp.Ui().Press(&d, vcl::VK_RETURN);
        });
        TF_Faturamento_Mensagem* d = vcl::CreateForm<TF_Faturamento_Mensagem>(nullptr, F_Faturamento_Mensagem);
        d->BitBtn3->SetVisible(c.sim_visivel);
        erp.Ui().Act([&] { d->ShowModal(); });
        confirma = d->confirma;
        EXPECT_EQ(confirma, c.confirma);
        d->Free();
    }
}

}  // namespace nota_faturada_test
