// Invoice generation by hand from a meat-trader loading list: the number,
// species and series of a new note, its items with the list's boxes and
// their weights, the balance, the tax codes, freeing boxes on removal, the
// checks on the customer and leaving the screen.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/OutraEstacao.h"

#include "NotaNaGeracao.h"
#include "TextoNFeDaNota.h"
#include "WorkspaceNoRomaneio.h"
#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Nota_Saida.h"
#include "billing/U_Gera_Nota_Saida.h"
#include "billing/U_Gera_Nota_Saida_Produto.h"
#include "billing/U_NFe.h"
#include "billing/U_Nota_Faturada_Detalhe_Impressao.h"
#include "billing/U_nota_faturada.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/NumEdit.h"
#include "foundation/U_KORVA.h"
#include "oraemu/Engine.h"
#include "platform/report/TestFiles.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Forms.h"
#include "vcl/GridCommon.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "webhooks/Webhooks.h"

namespace gera_nota_test {

using Tela = TF_Gera_Nota_Saida;
using Produto = TF_Gera_Nota_Saida_Produto;

// Company 1 (FRIG) without NF-e; list 10 carries the trader's order 100
// (customer 700, PICANHA 101: 4 boxes of 20 kg net; COSTELA 103: 2 boxes
// never weighed, whose substitute COSTELA JANELA 104 has 2 boxes of 14,5 kg
// net on order 200) and order 200 (customer 701, ALCATRA 102: 3 boxes of
// 10 kg, and the substitute's boxes). PR is region 1, taxed by group 60 in
// category 1 at CST 000, CFOP 5101. 702 is blocked by its latest dated row (an
// undated one is no later); 703 was blocked once and released since.
class GeraNota : public testsupport::ErpTest {
protected:
    void SetUp() override {
        vcl::CreateForm<TF_PesquisaGlobal2>(nullptr, F_PesquisaGlobal2);
        erp.Script(R"(
INSERT INTO KORVA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 55, 'BRASIL');
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, ID_PAIS, UF) VALUES (1, 'FRIGORIFICO UM', 'FRIG', 1, 'PR');
INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO, TIPO_NOME_CLIENTE, VALIDAR_TIPO_FRETE_ROMANEIO, VERSAO_XML_NFE, CALCULA_FRETE_AUTOMATICO, FECHAMENTO_FRETE_FATURAMENTO, ATIVAR_CONTROLE_DT_FATURAMENTO, EXPEDICAO_MANUAL_SIMPLIFICADA, DISTRIBUICAO_DOVOZEDA, UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, ESPECIE, SERIE, CONSULTA_SINTEGRA_DOVOZEDA) VALUES (1, 0, 'R', 0, '4.00', 0, 0, 0, 0, 'N', 0, 2, 'NFE', '1', 0);
INSERT INTO KORVA.CONFIG_KORVA (FORMA_FATURAMENTO, MASCARA_CNPJ, CONTROLA_FORMULARIO, TABELA_PAUTA) VALUES ('R', '99.999.999/9999-99', 0, 0);
INSERT INTO KORVA_MAT.ESTADO (UF, CODIGO_REGIAO_UF) VALUES ('PR', '1');
INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ESPECIE, SERIE) VALUES (1, 'VENDA', 'DSV', '9');
INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA) VALUES (1, 60, 1, '000', 5101, 12);
INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, NOME_FANTASIA) VALUES (50, 'AGENTE TRADER LTDA', 'TRADER');
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS, ESPECIE_VOLUME, MARCA) VALUES (1, 101, 'PICANHA', 'KG', 60, 'CAIXA', 'KORVA');
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS) VALUES (2, 102, 'ALCATRA', 'KG', 60);
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS) VALUES (3, 103, 'COSTELA', 'KG', 60);
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS) VALUES (4, 104, 'COSTELA JANELA', 'KG', 60);
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS) VALUES (5, 105, 'MIUDOS', 'KG', 99);
INSERT INTO KORVA_VEN.GRUPO_PRODUTO (ID_GRUPO_PRODUTO, SEQUENCIAL_PRODUTO, PRODUTO_SUBSTITUIDO) VALUES (1, 3, 4);
INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, CODIGO_MODALIDADE_FRETE, SEQUENCIAL_TRANSPORTADORA) VALUES (10, 1, TO_DATE('02/03/2026','DD/MM/YYYY'), TO_DATE('02/03/2026','DD/MM/YYYY'), 'F', 1, 7);
INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, VALOR_FRETE) VALUES (100, 5001, 1, 700, 50, 1, 'F', 10, 1, 0);
INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, VALOR_FRETE) VALUES (200, 5002, 1, 701, 50, 1, 'F', 10, 2, 0);
INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_FATURAR, QUANTIDADE_PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (1000, 100, 1, 4, 4, 4, 80, 30.5, 'P');
INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_FATURAR, QUANTIDADE_PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (1001, 100, 3, 2, 2, 2, 0, 18, 'P');
INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_FATURAR, QUANTIDADE_PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (2000, 200, 2, 3, 3, 3, 30, 40, 'P');
INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_FATURAR, QUANTIDADE_PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (2001, 200, 4, 2, 2, 2, 29, 18, 'P');
INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_FATURAR, QUANTIDADE_PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (2002, 200, 5, 1, 1, 1, 5, 9, 'P');
INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, PESO_EMBALAGEM, DISTRIBUIDO) VALUES (1, 1000, 20.0, 0.5, 0);
INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, PESO_EMBALAGEM, DISTRIBUIDO) VALUES (2, 1000, 20.5, 0.5, 0);
INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, PESO_EMBALAGEM, DISTRIBUIDO) VALUES (3, 1000, 19.0, 0.5, 0);
INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, PESO_EMBALAGEM, DISTRIBUIDO) VALUES (4, 1000, 20.0, 0.5, 0);
INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, PESO_EMBALAGEM, DISTRIBUIDO) VALUES (5, 1001, 0, 0, 0);
INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, PESO_EMBALAGEM, DISTRIBUIDO) VALUES (6, 1001, 0, 0, 0);
INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, PESO_EMBALAGEM, DISTRIBUIDO) VALUES (7, 2000, 10.0, 0.2, 0);
INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, PESO_EMBALAGEM, DISTRIBUIDO) VALUES (8, 2000, 10.0, 0.2, 0);
INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, PESO_EMBALAGEM, DISTRIBUIDO) VALUES (9, 2000, 10.0, 0.2, 0);
INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, PESO_EMBALAGEM, DISTRIBUIDO) VALUES (10, 2001, 14.5, 0.5, 0);
INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, PESO_EMBALAGEM, DISTRIBUIDO) VALUES (11, 2001, 14.5, 0.5, 0);
INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, PESO_EMBALAGEM, DISTRIBUIDO) VALUES (12, 2002, 5.0, 0, 0);
INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) VALUES (1, 702, TO_DATE('01/02/2026','DD/MM/YYYY'), 'D');
INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) VALUES (2, 702, TO_DATE('01/03/2026','DD/MM/YYYY'), 'B');
INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) VALUES (5, 702, NULL, 'D');
INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) VALUES (4, 703, TO_DATE('01/02/2026','DD/MM/YYYY'), 'B');
INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) VALUES (3, 703, TO_DATE('01/03/2026','DD/MM/YYYY'), 'D');
)");
        for (int c : {700, 701, 702, 703}) {
            const std::string s = std::to_string(c);
            Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, ATIVA) VALUES (" + s +
                 ", " + s + ", 'CLIENTE " + s + "', 'FANTASIA " + s + "', 1)");
            Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, UF) VALUES (" + s +
                 ", 'CLIENTE " + s + " LTDA', " + s + ", 'PR')");
        }
        billing_test::WorkspaceNoRomaneio(f, 10);
    }
    void TearDown() override {
        if (t) t->Free();
        if (f) f->Free();
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal2);
        ErpTest::TearDown();
    }
    vcl::ScriptedUi& Ui() { return erp.Ui(); }

    // The screen over list 10, shown as the workspace shows it.
    Tela& Abre() {
        vcl::CreateForm<Tela>(f, F_Gera_Nota_Saida);
        t = F_Gera_Nota_Saida;
        Ui().Act([&] { t->Show(); });
        return *t;
    }
    // The item dialog's next showing: the product typed, the quantity
    // (when given) typed over the balance it offers, saved; left with
    // "&Sair" when the save was refused.
    void Item(const std::string& codigo, const std::string& quantidade = "") {
        Ui().OnModal<Produto>("TF_Gera_Nota_Saida_Produto", [=, this](Produto& d) {
            Ui().Type(d.DBEdit_Produto, codigo);
            Ui().Focus(d.DBEdit_Quantidade);
            if (!quantidade.empty()) Ui().Type(d.DBEdit_Quantidade, quantidade);
            Ui().Focus(d.DBEdit_Valor);
            Ui().Click(d.B_Grava);
            if (d.Showing()) {
                Ui().AnswerTo("Dados alterados", vcl::mrNo);
                Ui().Click(d.B_Sair);
            }
        });
    }
    // A note for the customer in the category; the dialog that opens at
    // once takes `codigo` (nothing when empty).
    void Gera(const std::string& cliente, const std::string& categoria = "1", const std::string& codigo = "",
              const std::string& quantidade = "") {
        Ui().Type(t->Edit2, cliente);
        Ui().Type(t->Edit3, categoria);
        if (codigo.empty())
            Ui().OnModal<Produto>("TF_Gera_Nota_Saida_Produto", [this](Produto& d) {
                Ui().AnswerTo("Dados alterados", vcl::mrNo);
                Ui().Click(d.B_Sair);
            });
        else
            Item(codigo, quantidade);
        Ui().Click(t->b_executa);
    }
    int64_t Conta(const std::string& sql) { return Scalar(sql).AsInteger(); }
    int64_t Notas() { return Conta("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA"); }
    int64_t CaixasDistribuidas() {
        return Conta("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE DISTRIBUIDO = 1 AND ID_ITEM_SAIDA_PRODUTO IS NOT NULL");
    }

    TF_Faturamento* f = nullptr;
    Tela* t = nullptr;
};

TEST_F(GeraNota, NumberSpeciesAndSeriesByNfeAndFiscalValidity) {
    // The company's highest printed-form number is 1000, its highest NF-e
    // 55, the category's own series has reached 7.
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, SERIE, SITUACAO) VALUES (1, 1, 1000, 'NF', 'U', 'I')");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, SERIE, SITUACAO) VALUES (2, 1, 55, 'NFE', '1', 'I')");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, SERIE, SITUACAO) VALUES (3, 1, 7, 'DSV', '9', 'I')");
    struct Caso {
        int nfe, ambiente, semValidade;
        const char *formulario, *numero, *especie, *serie;
    };
    // Printed forms are series "U" only when form control is set off (0): a
    // plant that never set it (null) keeps "-", as with it on.
    for (const Caso& c : {Caso{0, 2, 0, "0", "1200", "NF", "U"}, Caso{1, 2, 0, "1", "1200", "NF", "-"},
                          Caso{0, 2, 0, "NULL", "1200", "NF", "-"}, Caso{0, 1, 1, "0", "1200", "NF", "U"},
                          Caso{0, 1, 1, "NULL", "1200", "NF", "-"}, Caso{1, 1, 0, "NULL", "56", "NFE", "1"},
                          Caso{1, 1, 0, "0", "56", "NFE", "1"}, Caso{1, 1, 1, "0", "8", "DSV", "9"}}) {
        SCOPED_TRACE(std::to_string(c.nfe) + "/" + std::to_string(c.ambiente) + "/" + std::to_string(c.semValidade) +
                     "/" + c.formulario);
        Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = " + std::to_string(c.nfe) +
             ", IDENTIFICACAO_AMBIENTE_NFE = " + std::to_string(c.ambiente));
        Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET GERA_DOC_SEM_VALIDADE_FISCAL = " + std::to_string(c.semValidade));
        Exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = " + std::string(c.formulario));
        Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 10");
        Abre();
        Gera("700");
        EXPECT_EQ(t->Label8->Caption(), c.numero);
        auto n = Rows("SELECT NOTA_SAIDA, ESPECIE, SERIE, SITUACAO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE, "
                      "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TRANSPORTADORA, TIPO_FRETE, SEQUENCIAL_NOTA_SAIDA "
                      "FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 10");
        ASSERT_EQ(n.size(), 1u);
        EXPECT_EQ(n[0][0].AsString(), c.numero);
        EXPECT_EQ(n[0][1].AsString(), c.especie);
        EXPECT_EQ(n[0][2].AsString(), c.serie);
        EXPECT_EQ(n[0][3].AsString(), "G");
        EXPECT_EQ(n[0][4].AsInteger(), 100);
        EXPECT_EQ(n[0][5].AsInteger(), 700);
        EXPECT_EQ(n[0][6].AsInteger(), 1);
        EXPECT_EQ(n[0][7].AsInteger(), 7);
        EXPECT_EQ(n[0][8].AsString(), "C");
        EXPECT_EQ(n[0][9].AsFloat(), t->sequencial_nota_saida);
        // One note at a time: adding is open, generating again is not.
        EXPECT_TRUE(t->SpeedButton1->Enabled());
        EXPECT_FALSE(t->b_executa->Enabled());
        t->Free();
        t = nullptr;
    }
}

// The session's company and the list's company apart, one issuing NF-e in
// production and the other not: the note is numbered by the list's
// company's switches, in its NF-e series or its printed forms.
TEST_F(GeraNota, TheNoteFollowsTheListsCompanysNfeNotTheSessions) {
    Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, ID_PAIS, UF) VALUES (2, 'FRIGORIFICO DOIS', 'FRIG', 1, 'PR')");
    Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, PESQUISA_AUTOMATICA_ROMANEIO, TIPO_NOME_CLIENTE, VALIDAR_TIPO_FRETE_ROMANEIO, VERSAO_XML_NFE, CALCULA_FRETE_AUTOMATICO, FECHAMENTO_FRETE_FATURAMENTO, ATIVAR_CONTROLE_DT_FATURAMENTO, EXPEDICAO_MANUAL_SIMPLIFICADA, DISTRIBUICAO_DOVOZEDA, UTILIZA_NFE, IDENTIFICACAO_AMBIENTE_NFE, ESPECIE, SERIE, CONSULTA_SINTEGRA_DOVOZEDA) VALUES (2, 0, 'R', 0, '4.00', 0, 0, 0, 0, 'N', 0, 2, 'NFE', '3', 0)");
    // Printed forms: company 1 reached 1000, company 2 2000; NF-e: company
    // 1 reached 77 in its series 1, company 2 55 in its series 3.
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, SERIE, SITUACAO) VALUES (1, 1, 1000, 'NF', 'U', 'I')");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, SERIE, SITUACAO) VALUES (2, 2, 2000, 'NF', 'U', 'I')");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, SERIE, SITUACAO) VALUES (3, 1, 77, 'NFE', '1', 'I')");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, SERIE, SITUACAO) VALUES (4, 2, 55, 'NFE', '3', 'I')");
    struct Caso {
        int sessao, lista, nfe;  // the company issuing NF-e in production
        const char *numero, *especie, *serie;
    };
    for (const Caso& c : {Caso{1, 2, 2, "56", "NFE", "3"}, Caso{2, 1, 2, "1200", "NF", "U"}}) {
        SCOPED_TRACE("session " + std::to_string(c.sessao) + ", list " + std::to_string(c.lista));
        Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = 0, IDENTIFICACAO_AMBIENTE_NFE = 2");
        Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = 1, IDENTIFICACAO_AMBIENTE_NFE = 1 WHERE CODIGO_EMPRESA = " +
             std::to_string(c.nfe));
        for (const char* t : {"KORVA_VEN.ROMANEIO", "KORVA_VEN.PEDIDO"})
            Exec(std::string("UPDATE ") + t + " SET CODIGO_EMPRESA = " + std::to_string(c.lista) +
                 " WHERE SEQUENCIAL_ROMANEIO = 10");
        Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 10");
        erp.SetEmpresa(c.sessao);
        billing_test::WorkspaceNoRomaneio(f, 10);
        Abre();
        Gera("700");
        auto n = Rows("SELECT NOTA_SAIDA, ESPECIE, SERIE, CODIGO_EMPRESA FROM KORVA_MAT.NOTA_SAIDA "
                      "WHERE SEQUENCIAL_ROMANEIO = 10");
        ASSERT_EQ(n.size(), 1u);
        EXPECT_EQ(n[0][0].AsString(), c.numero);
        EXPECT_EQ(n[0][1].AsString(), c.especie);
        EXPECT_EQ(n[0][2].AsString(), c.serie);
        EXPECT_EQ(n[0][3].AsInteger(), c.lista);
        t->Free();
        t = nullptr;
    }
}

// Two workstations generating at once never take one number: from the
// number's read to the note's insert this connection holds the numbering
// lock, so another one can neither lock nor draw meanwhile; once the note is
// in, it draws the next number at once.
TEST_F(GeraNota, TheNumberIsReadAndTheNoteInsertedUnderOneLock) {
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, SERIE, SITUACAO) VALUES (2, 1, 55, 'NFE', '1', 'I')");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ESPECIE, SERIE, SITUACAO) VALUES (3, 1, 7, 'DSV', '9', 'I')");
    Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = 1, IDENTIFICACAO_AMBIENTE_NFE = 1");
    // Another workstation, connected before the clerk generates; whether it
    // takes the numbering lock now.
    testsupport::OutraEstacao outra(erp.Engine());
    auto outraTrava = [&] { return outra.Trava("KORVA_MAT.NOTA_SAIDA, KORVA_MAT.NOTA_ENTRADA"); };
    struct Caso {
        int semValidade;
        const char* numero;  // the note's, the next read after it
        long long proxima;
    };
    for (const Caso& c : {Caso{0, "56", 57}, Caso{1, "8", 9}}) {
        SCOPED_TRACE(c.numero);
        Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET GERA_DOC_SEM_VALIDADE_FISCAL = " + std::to_string(c.semValidade));
        Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 10");
        Abre();
        // The fiscal number is read right after its query opens; the
        // category's own numbering right after the category is read.
        db::TQuery* leitura = c.semValidade ? t->Q_CategoriaPedido : t->Q_NumeroNFe;
        std::vector<bool> livre;
        leitura->AfterOpen = [&](db::TDataSet&) { livre.push_back(outraTrava()); };
        Gera("700");
        leitura->AfterOpen = nullptr;
        EXPECT_EQ(livre, std::vector<bool>{false});
        EXPECT_EQ(t->Label8->Caption(), c.numero);
        EXPECT_FALSE(erp.Engine().InTransaction());
        EXPECT_TRUE(outraTrava());
        const std::string proxima =
            c.semValidade ? "SELECT NVL(MAX(NOTA_SAIDA), 0) + 1 FROM KORVA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = 1 "
                            "AND ESPECIE = 'DSV' AND SERIE = '9'"
                          : "SELECT KORVA_MAT.GERAR_NUMERO_NFE(1, 'NS') FROM DUAL";
        EXPECT_EQ(outra.Conexao().Execute(proxima).Rows.at(0).at(0).AsInteger(), c.proxima);
        t->Free();
        t = nullptr;
    }
}

TEST_F(GeraNota, ItemsTakeTheirBoxesAndTheNoteItsWeightsTotalsAndTaxes) {
    Abre();
    EXPECT_EQ(t->Edit2->Text(), "700");  // the first order's customer and category
    EXPECT_EQ(t->Label4->Caption(), "FANTASIA 700");
    EXPECT_EQ(t->Label7->Caption(), "VENDA");
    EXPECT_EQ(t->Q_Item_Pedido->RecordCount(), 5);
    // Three of the four PICANHA boxes, the lowest ids first.
    Gera("700", "1", "101", "3");
    const std::string nota = std::to_string(static_cast<long long>(t->sequencial_nota_saida));
    auto item = Rows("SELECT QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_SITUACAO_TRIBUTARIA, "
                     "CODIGO_NATUREZA_OPERACAO, TIPO_UNIDADE_MEDIDA, ID_ITEM_SAIDA_PRODUTO "
                     "FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = " + nota);
    ASSERT_EQ(item.size(), 1u);
    EXPECT_EQ(item[0][0].AsFloat(), 3);
    EXPECT_DOUBLE_EQ(item[0][1].AsFloat(), 59.5);  // the boxes' net weight; 61 with their packaging
    EXPECT_EQ(item[0][2].AsFloat(), 30.5);
    EXPECT_DOUBLE_EQ(item[0][3].AsFloat(), 1814.75);
    EXPECT_EQ(item[0][4].AsString(), "000");
    EXPECT_EQ(item[0][5].AsInteger(), 5101);
    EXPECT_EQ(item[0][6].AsString(), "P");
    EXPECT_EQ(Rows("SELECT ID_ITEM_PEDIDO_LOTE FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE DISTRIBUIDO = 1 AND "
                   "ID_ITEM_SAIDA_PRODUTO = " + item[0][7].AsString() + " ORDER BY 1"),
              (testsupport::RowSet{{rtl::Variant(1)}, {rtl::Variant(2)}, {rtl::Variant(3)}}));
    auto cab = Rows("SELECT PESO_LIQUIDO, PESO_BRUTO, TOTAL_PRODUTOS, VALOR_TOTAL, ESPECIE_VOLUMES, MARCA, ORIGEM, "
                    "QUANTIDADE_VOLUMES FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + nota);
    EXPECT_EQ(cab[0][6].AsString(), "A");  // a billing note, as the dashboard and the closing count them
    EXPECT_EQ(cab[0][7].AsFloat(), 3);     // its three boxes
    EXPECT_DOUBLE_EQ(cab[0][0].AsFloat(), 59.5);
    EXPECT_DOUBLE_EQ(cab[0][1].AsFloat(), 61);
    EXPECT_DOUBLE_EQ(cab[0][2].AsFloat(), 1814.75);
    EXPECT_DOUBLE_EQ(cab[0][3].AsFloat(), 1814.75);
    // The rest of the list: one PICANHA box left.
    ASSERT_TRUE(t->Q_Item_Pedido->Locate("CODIGO_PRODUTO", rtl::Variant(101)));
    EXPECT_EQ(t->Q_Item_Pedido->FieldByName("QUANTIDADE").AsFloat(), 1);
    EXPECT_TRUE(t->SpeedButton3->Enabled());

    // COSTELA's boxes were never weighed: its substitute's boxes weigh in
    // and are the ones marked.
    Item("103");
    Ui().Click(t->SpeedButton1);
    auto costela = Rows("SELECT PESO, ID_ITEM_SAIDA_PRODUTO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_PRODUTO = 3");
    ASSERT_EQ(costela.size(), 1u);
    EXPECT_DOUBLE_EQ(costela[0][0].AsFloat(), 29);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO = " +
                    costela[0][1].AsString() + " AND ID_ITEM_PEDIDO_LOTE IN (10, 11)"),
              2);
    EXPECT_DOUBLE_EQ(Scalar("SELECT PESO_LIQUIDO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + nota).AsFloat(),
                     88.5);

    // "&Nova Nota" taxes the note and prepares the next one.
    Ui().Click(t->SpeedButton3);
    EXPECT_EQ(Scalar("SELECT CODIGO_NATUREZA_OPERACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + nota)
                  .AsInteger(),
              5101);
    EXPECT_GT(Conta("SELECT COUNT(*) FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + nota), 0);
    // The items took only their group's CST and CFOP here: the ICMS is still
    // the group's 12 % (1.814,75 + 29 kg of COSTELA).
    auto icms = Rows("SELECT ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE, VALOR_TOTAL FROM KORVA_VEN.ITEM_SAIDA_PRODUTO "
                     "WHERE SEQUENCIAL_NOTA_SAIDA = " + nota + " ORDER BY ID_ITEM_SAIDA_PRODUTO");
    ASSERT_EQ(icms.size(), 2u);
    EXPECT_EQ(icms[0][0].AsFloat(), 12);
    EXPECT_DOUBLE_EQ(icms[0][1].AsFloat(), 217.77);
    EXPECT_EQ(icms[1][0].AsFloat(), 12);
    EXPECT_DOUBLE_EQ(icms[1][1].AsFloat(), std::round(icms[1][2].AsFloat() * 12) / 100);
    EXPECT_EQ(t->Edit2->Text(), "");
    EXPECT_EQ(t->Edit3->Text(), "1");
    EXPECT_TRUE(t->b_executa->Enabled());
    EXPECT_FALSE(t->SpeedButton1->Enabled());
    EXPECT_EQ(t->peso_liquido, 0);
}

// The order's discount on an item is the note's: the item and the note
// carry the net value, before and after the note is taxed.
// The NF-e of a note of a meat-trader list or of a list for distribution,
// cancelled in the database as the NF-e managers cancel it, gives the note's
// boxes back to the list, and the next note takes them; reprinted, the note
// keeps them, as on any other list.
TEST_F(GeraNota, AnNFeCancelledWithoutReprintGivesTheListsBoxesBack) {
    Exec("INSERT INTO KORVA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, COMPOSICAO) VALUES (1, 'R')");
    const struct {
        const char* caso;
        const char* lista;  // what makes the list one of a trader or for distribution
        int reimprime;
        bool devolve;
    } casos[] = {
        {"for distribution", "UPDATE KORVA_VEN.ROMANEIO SET DISTRIBUIR = 'C'", 0, true},
        {"of the meat trader, the customer's entity is the agent on a resale commission",
         "UPDATE KORVA_FIN.REPRESENTANTE SET ID_ENTIDADE = 700, ID_TIPO_COMISSAO = 1", 0, true},
        {"for distribution, reprinted", "UPDATE KORVA_VEN.ROMANEIO SET DISTRIBUIR = 'C'", 1, false},
        {"neither", "UPDATE KORVA_VEN.ROMANEIO SET DISTRIBUIR = NULL", 0, false},
    };
    const std::string caixas = "SELECT ID_ITEM_PEDIDO_LOTE FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE DISTRIBUIDO = 1 "
                               "AND ID_ITEM_SAIDA_PRODUTO IS NOT NULL ORDER BY 1";
    const testsupport::RowSet tres{{rtl::Variant(1)}, {rtl::Variant(2)}, {rtl::Variant(3)}};
    // the customer's earlier notes of the day are the cancelled ones
    Ui().AnswerAlways("Já existe Nota para o cliente nesta data! Deseja continuar?", vcl::mrYes);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        erp.Script(R"(
UPDATE KORVA_VEN.ROMANEIO SET DISTRIBUIR = NULL;
UPDATE KORVA_FIN.REPRESENTANTE SET ID_ENTIDADE = NULL, ID_TIPO_COMISSAO = NULL;
)");
        Exec(c.lista);
        Abre();
        Gera("700", "1", "101", "3");
        const std::string nota = std::to_string(static_cast<long long>(t->sequencial_nota_saida));
        ASSERT_EQ(Rows(caixas), tres);
        Exec("BEGIN KORVA_NFE.PKG_NOTA_FISCAL.GERAR_NFE(" + nota + ", 'F', 1); END;");
        Exec("BEGIN KORVA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE((SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA"
             " WHERE SEQUENCIAL_NOTA_SAIDA = " + nota + "), " + std::to_string(c.reimprime) +
             ", 'ERRO NA DIGITACAO', SYSDATE, 1, NULL, NULL); END;");
        EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + nota).AsString(),
                  "C");
        EXPECT_EQ(Rows(caixas).empty(), c.devolve);
        // recorded again without the dialog's answers, as a resolve does: the
        // first cancellation's word on the reprint holds
        Exec("BEGIN KORVA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE((SELECT ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA"
             " WHERE SEQUENCIAL_NOTA_SAIDA = " + nota + "), NULL, 'ERRO NA DIGITACAO', SYSDATE, NULL, NULL, NULL); END;");
        EXPECT_EQ(Rows(caixas).empty(), c.devolve);
        t->Free();
        t = nullptr;
        if (c.devolve) {
            // the next note of the list takes the same boxes
            Abre();
            Gera("700", "1", "101", "3");
            EXPECT_EQ(Rows(caixas), tres);
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE L, KORVA_VEN.ITEM_SAIDA_PRODUTO I"
                            " WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO AND I.SEQUENCIAL_NOTA_SAIDA = " +
                            std::to_string(static_cast<long long>(t->sequencial_nota_saida))),
                      3);
            t->Free();
            t = nullptr;
        }
        // the next case starts from the list without notes, its boxes all free
        erp.Script(R"(
UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO = NULL;
DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO;
DELETE FROM KORVA_MAT.NOTA_SAIDA;
)");
    }
}

TEST_F(GeraNota, TheOrdersDiscountIsInTheItemsAndTheNotesTotals) {
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET DESCONTO = 10 WHERE SEQUENCIAL_ITEM_PEDIDO = 1000");
    Abre();
    Gera("700", "1", "101", "3");
    const std::string nota = std::to_string(static_cast<long long>(t->sequencial_nota_saida));
    // 59.5 kg at 30.50 less 10 %: 1633.275
    const std::string valores = "SELECT I.VALOR_TOTAL, N.TOTAL_PRODUTOS FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, "
                                "KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA "
                                "AND N.SEQUENCIAL_NOTA_SAIDA = " + nota;
    for (const char* fase : {"added", "taxed"}) {
        SCOPED_TRACE(fase);
        if (std::string(fase) == "taxed") Ui().Click(t->SpeedButton3);
        auto v = Rows(valores);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_DOUBLE_EQ(v[0][0].AsFloat(), 1633.28);
        EXPECT_DOUBLE_EQ(v[0][1].AsFloat(), 1633.28);
    }
    // Its NF-e item states the quantity at the net price (27,45), whose
    // product is its value, as the tax service checks; the item's rebuild
    // states the same.
    Exec("BEGIN KORVA_NFE.PKG_NOTA_FISCAL.GERAR_NFE(" + nota + ", 'F', 1); END;");
    const std::string item = "SELECT UNIDADE_COMERCIAL || '|' || QUANTIDADE_COMERCIAL || '|' || VALOR_UNITARIO_COMERCIAL"
                             " || '|' || QUANTIDADE_TRIBUTAVEL || '|' || VALOR_UNITARIO_TRIBUTAVEL || '|' || VALOR_TOTAL"
                             " FROM KORVA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = (SELECT ID_NOTA_FISCAL FROM"
                             " KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + nota + ")";
    EXPECT_EQ(Scalar(item).AsString(), "KG|59.5|27.45|59.5|27.45|1633.28");
    Exec("BEGIN KORVA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE((SELECT ID_ITEM_SAIDA_PRODUTO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO"
         " WHERE SEQUENCIAL_NOTA_SAIDA = " + nota + "), 'F', 1); END;");
    EXPECT_EQ(Scalar(item).AsString(), "KG|59.5|27.45|59.5|27.45|1633.28");
}

// An item's value is worked out once, net of the order's discount and in
// exact decimal, a tie going to the even cent: the dialog shows it, the item
// keeps it, the note's grid and products total add up what was kept, and the
// note's NF-e text states the kept values on its items, so that they add up
// to its totals as the tax service checks. PICANHA: one box of 0,5 kg net at
// 2,25 (1,125); ALCATRA: one box of 0,5 kg net at 40,50 less 10 % (18,225).
TEST_F(GeraNota, TheItemsValueIsWorkedOutOnceToTheEvenCent) {
    erp.Script(R"(
UPDATE KORVA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 2.25 WHERE SEQUENCIAL_ITEM_PEDIDO = 1000;
UPDATE KORVA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 40.5, DESCONTO = 10 WHERE SEQUENCIAL_ITEM_PEDIDO = 2000;
UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET PESO = 0.5 WHERE ID_ITEM_PEDIDO_LOTE = 1;
UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET PESO = 0.5 WHERE ID_ITEM_PEDIDO_LOTE = 7;
)");
    Abre();
    std::vector<std::string> mostrados;
    auto item = [&](const char* codigo) {
        Ui().OnModal<Produto>("TF_Gera_Nota_Saida_Produto", [&, codigo](Produto& d) {
            Ui().Type(d.DBEdit_Produto, codigo);
            Ui().Focus(d.DBEdit_Quantidade);
            Ui().Type(d.DBEdit_Quantidade, "1");
            Ui().Focus(d.DBEdit_Valor);
            Ui().Click(d.B_Grava);
            EXPECT_FALSE(d.Showing());
            mostrados.push_back(d.DBEdit_Total->Text());
        });
    };
    Ui().Type(t->Edit2, "700");
    Ui().Type(t->Edit3, "1");
    item("101");
    Ui().Click(t->b_executa);
    item("102");
    Ui().Click(t->SpeedButton1);
    EXPECT_EQ(mostrados, (std::vector<std::string>{"1,12", "18,22"}));
    const auto itens = Rows("SELECT SEQUENCIAL_PRODUTO, VALOR_TOTAL FROM KORVA_VEN.ITEM_SAIDA_PRODUTO ORDER BY 1");
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_DOUBLE_EQ(itens[0][1].AsFloat(), 1.12);
    EXPECT_DOUBLE_EQ(itens[1][1].AsFloat(), 18.22);
    ASSERT_TRUE(t->Q_Item_Saida->Locate("SEQUENCIAL_PRODUTO", rtl::Variant(2)));
    EXPECT_DOUBLE_EQ(t->Q_Item_Saida->FieldByName("VALOR_TOTAL").AsFloat(), 18.22);
    EXPECT_DOUBLE_EQ(t->Q_Item_Saida->FieldByName("VALOR_TOTAL_GERAL").AsFloat(), 19.34);
    EXPECT_DOUBLE_EQ(Scalar("SELECT TOTAL_PRODUTOS FROM KORVA_MAT.NOTA_SAIDA").AsFloat(), 19.34);

    // Taxed by "&Nova Nota", written as NF-e text: each item's vProd (11th
    // field of I) and ICMS base (4th of N02) are its kept value, and they
    // add up to the note's vProd and vBC_ICMS (W02).
    Ui().Click(t->SpeedButton3);
    billing_test::EmissorDoTexto(erp);
    const billing_test::TextoNFe nfe =
        billing_test::GeraTextoNFe(erp, static_cast<int>(t->sequencial_nota_saida), "gera_nota_nfe");
    const std::string& texto = nfe.Texto;
    const auto campo = [&nfe](const char* registro, size_t n) { return nfe.Campo(registro, n); };
    EXPECT_EQ(campo("I", 11), (std::vector<std::string>{"1.12", "18.22"})) << texto;
    // each at its net price (ALCATRA's 40,50 less 10 %), whose product by
    // its quantity is its vProd within the cent the tax service allows
    EXPECT_EQ(campo("I", 10), (std::vector<std::string>{"2.2500", "36.4500"})) << texto;
    EXPECT_EQ(campo("I", 15), (std::vector<std::string>{"2.2500", "36.4500"})) << texto;
    EXPECT_EQ(campo("N02", 4), (std::vector<std::string>{"1.12", "18.22"})) << texto;
    EXPECT_EQ(campo("W02", 1), std::vector<std::string>{"19.34"}) << texto;
    EXPECT_EQ(campo("W02", 5), std::vector<std::string>{"19.34"}) << texto;
}

TEST_F(GeraNota, ACompositionWeighsAndMarksABoxOfEachComponent) {
    // TRASEIRO 106 is loaded as one PICANHA and one ALCATRA box a unit.
    erp.Script(R"(
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS, ROMANEIO_COMPOSICAO) VALUES (6, 106, 'TRASEIRO', 'KG', 60, 1);
INSERT INTO KORVA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (1, 6, 1, 1);
INSERT INTO KORVA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (2, 6, 2, 1);
INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_FATURAR, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (1003, 100, 6, 1, 1, 1, 25, 'P');
INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, PESO_EMBALAGEM, DISTRIBUIDO) VALUES (13, 1003, 0, 0, 0);
)");
    Abre();
    Gera("700", "1", "106", "1");
    auto item = Rows("SELECT PESO, VALOR_TOTAL, ID_ITEM_SAIDA_PRODUTO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO");
    ASSERT_EQ(item.size(), 1u);
    EXPECT_DOUBLE_EQ(item[0][0].AsFloat(), 30);  // the two boxes' net weight; 30,7 with their packaging
    EXPECT_DOUBLE_EQ(item[0][1].AsFloat(), 750);
    // The first free box of each component, both for this item.
    EXPECT_EQ(Rows("SELECT ID_ITEM_PEDIDO_LOTE FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE DISTRIBUIDO = 1 AND "
                   "ID_ITEM_SAIDA_PRODUTO = " + item[0][2].AsString() + " ORDER BY 1"),
              (testsupport::RowSet{{rtl::Variant(1)}, {rtl::Variant(7)}}));
}

TEST_F(GeraNota, ADistributedListBillsPerProductAtTheGuidelinePrice) {
    // PICANHA also travels on order 200 (2 boxes); the guideline table 3
    // prices it at 28,00.
    erp.Script(R"(
UPDATE KORVA_VEN.ROMANEIO SET DISTRIBUIR = 'C';
UPDATE KORVA.CONFIG_KORVA SET TABELA_PAUTA = 3;
INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (3, 1, 28);
INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_FATURAR, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (2003, 200, 1, 2, 2, 2, 31, 'P');
INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, PESO_EMBALAGEM, DISTRIBUIDO) VALUES (14, 2003, 19.5, 0.5, 0);
INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, PESO_EMBALAGEM, DISTRIBUIDO) VALUES (15, 2003, 19.5, 0.5, 0);
)");
    billing_test::WorkspaceNoRomaneio(f, 10);  // the list as marked now
    Abre();
    EXPECT_TRUE(t->CheckBox1->Checked());
    EXPECT_FALSE(t->CheckBox1->Enabled());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = 50"), 2);
    ASSERT_TRUE(t->Q_Item_Pedido->Locate("CODIGO_PRODUTO", rtl::Variant(101)));
    EXPECT_EQ(t->Q_Item_Pedido->FieldByName("QUANTIDADE").AsFloat(), 6);
    // Five boxes over both orders, the lowest ids first.
    Gera("700", "1", "101", "5");
    auto item = Rows("SELECT VALOR_UNITARIO, VALOR_UNITARIO_PAUTA, PESO, ID_ITEM_SAIDA_PRODUTO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO");
    ASSERT_EQ(item.size(), 1u);
    EXPECT_EQ(item[0][0].AsFloat(), 28);
    EXPECT_EQ(item[0][1].AsFloat(), 28);
    EXPECT_DOUBLE_EQ(item[0][2].AsFloat(), 99);
    EXPECT_EQ(Rows("SELECT ID_ITEM_PEDIDO_LOTE FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO = " +
                   item[0][3].AsString() + " ORDER BY 1"),
              (testsupport::RowSet{{rtl::Variant(1)}, {rtl::Variant(2)}, {rtl::Variant(3)}, {rtl::Variant(4)},
                                   {rtl::Variant(14)}}));
}

// The upper grid is what is left to distribute: each box moved into a note
// takes its net weight off the row with it (PICANHA: 4 boxes, 80 kg
// shipped; the first three weigh 59,5 kg net).
TEST_F(GeraNota, TheRowLeftLosesTheWeightOfTheBoxesMoved) {
    Abre();
    auto resta = [&](const char* movidas, double caixas, const char* peso) {
        SCOPED_TRACE(movidas);
        const bool achou = t->Q_Item_Pedido->Locate("CODIGO_PRODUTO", rtl::Variant(101));
        if (!peso) {
            EXPECT_FALSE(achou);  // nothing left, no row
            return;
        }
        ASSERT_TRUE(achou);
        EXPECT_EQ(t->Q_Item_Pedido->FieldByName("QUANTIDADE").AsFloat(), caixas);
        EXPECT_EQ(t->Q_Item_Pedido->FieldByName("PESO").DisplayText(), peso);
    };
    resta("none", 4, "80,00");
    Gera("700", "1", "101", "3");
    resta("three", 1, "20,50");
    Item("101", "1");
    Ui().Click(t->SpeedButton1);
    resta("all", 0, nullptr);
}

// A box's PESO is its net weight, its packaging beside it, as the weighing
// import writes them: FRALDINHA's 10 boxes of 25,140 kg net and 0,500 kg of
// packaging, at 18,90, are billed by hand as the automatic billing bills
// the same boxes (list 11, order 300): 251,400 kg, 4.751,46, gross 256,4.
TEST_F(GeraNota, AHandMadeNoteWeighsTheBoxesAsTheAutomaticBillingDoes) {
    erp.Script(R"(
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS) VALUES (7, 107, 'FRALDINHA', 'KG', 60);
INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, CODIGO_MODALIDADE_FRETE, SEQUENCIAL_TRANSPORTADORA) VALUES (11, 1, TO_DATE('02/03/2026','DD/MM/YYYY'), TO_DATE('02/03/2026','DD/MM/YYYY'), 'A', 1, 7);
INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, VALOR_FRETE) VALUES (300, 5003, 1, 700, 50, 1, 'A', 11, 1, 0);
)");
    // The order items, and their boxes as the import writes them.
    for (const auto& [item, pedido, primeira] : {std::tuple{1004, 100, 16}, std::tuple{3000, 300, 26}}) {
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
             "VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (" + std::to_string(item) + ", " + std::to_string(pedido) +
             ", 7, 10, 18.9, 'P')");
        for (int caixa = primeira; caixa < primeira + 10; ++caixa)
            Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, "
                 "NUMERO_CAIXA, PESO, PESO_EMBALAGEM, QUANTIDADE) VALUES (" + std::to_string(caixa) + ", " +
                 std::to_string(item) + ", 7, '" + std::to_string(caixa) + "', 25.14, 0.5, 1)");
        Exec("BEGIN UPDATE KORVA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = " + std::to_string(item) +
             "; KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(" + std::to_string(item) + "); END;");
    }
    Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(11); END;");
    billing_test::WorkspaceNoRomaneio(f, 10);
    Abre();
    Ui().AnswerTo("Já existe Nota para o cliente nesta data! Deseja continuar?", vcl::mrYes);  // the automatic one
    Gera("700", "1", "107", "10");
    // The item's weight, value and the note's weights, by hand and automatic.
    const std::string pesos = "SELECT I.QUANTIDADE || '|' || I.PESO || '|' || I.VALOR_TOTAL || '|' || N.PESO_LIQUIDO "
                              "|| '|' || N.PESO_BRUTO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.NOTA_SAIDA N "
                              "WHERE N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA AND I.SEQUENCIAL_PRODUTO = 7 "
                              "AND N.SEQUENCIAL_ROMANEIO = ";
    EXPECT_EQ(Scalar(pesos + "11").AsString(), "10|251.4|4751.46|251.4|256.4");
    EXPECT_EQ(Scalar(pesos + "10").AsString(), "10|251.4|4751.46|251.4|256.4");
    EXPECT_FALSE(t->Q_Item_Pedido->Locate("CODIGO_PRODUTO", rtl::Variant(107)));  // nothing left of it
}

// A box product weighed in kilos and sold by the kilo is a weight item by
// hand as in the automatic billing: 3 boxes of 74,385 kg at 18,90 a kilo
// come to 1.405,88 on the item, the note and its NF-e (74,385 KG), not to
// 3 x 18,90; a box product sold by the box stays a unit item.
TEST_F(GeraNota, ABoxProductSoldByTheKiloIsBilledByItsWeight) {
    erp.Script(R"(
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, CODIGO_UNIDADE_PESO, SEQUENCIAL_GRUPO_ICMS) VALUES (8, 108, 'COXAO MOLE CX', 'CX', 'KG', 60);
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, SEQUENCIAL_GRUPO_ICMS) VALUES (9, 109, 'KIT CHURRASCO', 'CX', 60);
)");
    for (const auto& [item, produto, tipo, primeira] : {std::tuple{1005, 8, "P", 40}, std::tuple{1006, 9, "U", 50}}) {
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
             "VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (" + std::to_string(item) + ", 100, " + std::to_string(produto) +
             ", 3, 18.9, '" + tipo + "')");
        for (int caixa = primeira; caixa < primeira + 3; ++caixa)
            Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, "
                 "NUMERO_CAIXA, PESO, PESO_EMBALAGEM, QUANTIDADE) VALUES (" + std::to_string(caixa) + ", " +
                 std::to_string(item) + ", " + std::to_string(produto) + ", '" + std::to_string(caixa) +
                 "', 24.795, 0.5, 1)");
        Exec("BEGIN UPDATE KORVA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = " + std::to_string(item) +
             "; KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(" + std::to_string(item) + "); END;");
    }
    Abre();
    Gera("700", "1", "108", "3");
    Item("109", "3");
    Ui().Click(t->SpeedButton1);
    Ui().Click(t->SpeedButton3);
    const std::string nota = std::to_string(static_cast<long long>(t->sequencial_nota_saida));
    std::vector<std::string> gravados;
    for (const auto& r : Rows("SELECT TIPO_UNIDADE_MEDIDA || '|' || QUANTIDADE || '|' || PESO || '|' || VALOR_TOTAL "
                              "FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = " + nota +
                              " ORDER BY SEQUENCIAL_PRODUTO"))
        gravados.push_back(r[0].AsString());
    EXPECT_EQ(gravados, (std::vector<std::string>{"P|3|74.385|1405.88", "U|3|74.385|56.7"}));
    EXPECT_DOUBLE_EQ(Scalar("SELECT TOTAL_PRODUTOS FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + nota)
                         .AsFloat(),
                     1462.58);
    billing_test::EmissorDoTexto(erp);
    const billing_test::TextoNFe nfe = billing_test::GeraTextoNFe(erp, std::stoi(nota), "gera_nota_caixa_kg");
    std::vector<std::string> itens;
    for (const auto& c : nfe.Registros.at("I")) {
        ASSERT_GT(c.size(), 11u) << nfe.Texto;
        itens.push_back(c[8] + "|" + c[9] + "|" + c[10] + "|" + c[11]);
    }
    EXPECT_EQ(itens, (std::vector<std::string>{"KG|74.3850|18.9000|1405.88", "CX|3.0000|18.9000|56.70"})) << nfe.Texto;
    EXPECT_EQ(nfe.Campo("W02", 5), std::vector<std::string>{"1462.58"}) << nfe.Texto;
}

// PICANHA travels on both orders: 4 boxes on order 100 at 30,50 (80 kg), 2
// on order 200 at 31,00 (39 kg, boxes 14 and 15 of 19,5 kg net). The list's
// notes take its order items in turn.
class GeraNotaDoisPedidos : public GeraNota {
protected:
    void SetUp() override {
        GeraNota::SetUp();
        erp.Script(R"(
INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_FATURAR, QUANTIDADE_PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (2003, 200, 1, 2, 2, 2, 39, 31, 'P');
INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, PESO_EMBALAGEM, DISTRIBUIDO) VALUES (14, 2003, 19.5, 0.5, 0);
INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO, PESO_EMBALAGEM, DISTRIBUIDO) VALUES (15, 2003, 19.5, 0.5, 0);
)");
    }
    // The grid's PICANHA rows: order item, boxes and weight left.
    using Linha = std::tuple<int64_t, double, std::string>;
    std::vector<Linha> Picanha() {
        std::vector<Linha> linhas;
        db::TQuery* q = t->Q_Item_Pedido;
        for (q->First(); !q->Eof(); q->Next())
            if (q->FieldByName("CODIGO_PRODUTO").AsInteger() == 101)
                linhas.emplace_back(q->FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsInteger(),
                                    q->FieldByName("QUANTIDADE").AsFloat(), q->FieldByName("PESO").DisplayText());
        q->First();
        return linhas;
    }
    // The PICANHA items of the list's notes, by customer: boxes, price,
    // weight and the boxes marked for the item.
    testsupport::RowSet Itens() {
        testsupport::RowSet itens;
        for (auto r : Rows("SELECT N.CODIGO_CLIENTE, I.QUANTIDADE, I.VALOR_UNITARIO, I.PESO, I.ID_ITEM_SAIDA_PRODUTO "
                           "FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.ITEM_SAIDA_PRODUTO I "
                           "WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND I.SEQUENCIAL_PRODUTO = 1 "
                           "ORDER BY I.ID_ITEM_SAIDA_PRODUTO")) {
            const rtl::Variant id = r.back();
            r.pop_back();
            for (const auto& c : Rows("SELECT ID_ITEM_PEDIDO_LOTE FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE DISTRIBUIDO = 1 "
                                      "AND ID_ITEM_SAIDA_PRODUTO = " + id.AsString() + " ORDER BY 1"))
                r.push_back(c[0]);
            itens.push_back(r);
        }
        return itens;
    }
};

// A note for each order: each is offered what is left of the next order
// item, at its price, and takes that item's boxes; the grid shows each order
// item's own rest; once both are billed the balance is 0.
TEST_F(GeraNotaDoisPedidos, EachNoteTakesTheNextOrderItemAtItsPrice) {
    Abre();
    EXPECT_EQ(Picanha(), (std::vector<Linha>{{1000, 4, "80,00"}, {2003, 2, "39,00"}}));
    Gera("700", "1", "101");  // the quantity offered
    EXPECT_EQ(Picanha(), (std::vector<Linha>{{2003, 2, "39,00"}}));
    Ui().Click(t->SpeedButton3);
    Gera("701", "1", "101");
    EXPECT_EQ(Picanha(), std::vector<Linha>{});
    EXPECT_EQ(Itens(), (testsupport::RowSet{
                           {rtl::Variant(700), rtl::Variant(4), rtl::Variant(30.5), rtl::Variant(79.5), rtl::Variant(1),
                            rtl::Variant(2), rtl::Variant(3), rtl::Variant(4)},
                           {rtl::Variant(701), rtl::Variant(2), rtl::Variant(31), rtl::Variant(39), rtl::Variant(14),
                            rtl::Variant(15)}}));
    Ui().ClearLog();
    Item("101", "1");
    Ui().Click(t->SpeedButton1);
    EXPECT_TRUE(Ui().Shown("Quantidade maior que a existente no pedido!  O Saldo Atual o este produto é 0"))
        << testing::PrintToString(Ui().Texts());
    EXPECT_EQ(Itens().size(), 2u);
}

// One note may take the whole list's PICANHA: past the first order item's
// boxes it takes the second's; one box more is refused with the list's
// balance.
TEST_F(GeraNotaDoisPedidos, ANoteOfMoreThanAnOrderItemTakesTheNextItemsBoxes) {
    Abre();
    Gera("700", "1", "101", "7");
    EXPECT_TRUE(Ui().Shown("Quantidade maior que a existente no pedido!  O Saldo Atual o este produto é 6"))
        << testing::PrintToString(Ui().Texts());
    Item("101", "6");
    Ui().Click(t->SpeedButton1);
    EXPECT_EQ(Itens(), (testsupport::RowSet{{rtl::Variant(700), rtl::Variant(6), rtl::Variant(30.5), rtl::Variant(118.5),
                                             rtl::Variant(1), rtl::Variant(2), rtl::Variant(3), rtl::Variant(4),
                                             rtl::Variant(14), rtl::Variant(15)}}));
    EXPECT_EQ(Picanha(), std::vector<Linha>{});
}

TEST_F(GeraNota, RemovingAnItemFreesItsBoxesAndTheNotesWeights) {
    Abre();
    Gera("700", "1", "101", "2");
    Item("102", "1");
    Ui().Click(t->SpeedButton1);
    EXPECT_EQ(CaixasDistribuidas(), 3);
    const std::string nota = std::to_string(static_cast<long long>(t->sequencial_nota_saida));
    ASSERT_TRUE(t->Q_Item_Saida->Locate("SEQUENCIAL_PRODUTO", rtl::Variant(1)));
    Ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
    Ui().Click(t->SpeedButton2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_PRODUTO = 1"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE IN (1, 2) "
                    "AND DISTRIBUIDO = 0 AND ID_ITEM_SAIDA_PRODUTO IS NULL"),
              2);
    EXPECT_EQ(CaixasDistribuidas(), 1);  // the ALCATRA box stays with its item
    auto cab = Rows("SELECT PESO_LIQUIDO, PESO_BRUTO, QUANTIDADE_VOLUMES FROM KORVA_MAT.NOTA_SAIDA "
                    "WHERE SEQUENCIAL_NOTA_SAIDA = " + nota);
    EXPECT_DOUBLE_EQ(cab[0][0].AsFloat(), 10);
    EXPECT_DOUBLE_EQ(cab[0][1].AsFloat(), 10.2);
    EXPECT_EQ(cab[0][2].AsFloat(), 1);  // the ALCATRA box left
    // Answering No removes nothing.
    Ui().AnswerTo("Deseja excluir registro?", vcl::mrNo);
    Ui().Click(t->SpeedButton2);
    EXPECT_EQ(CaixasDistribuidas(), 1);
}

TEST_F(GeraNota, RefusedItemsWriteNothing) {
    Abre();
    Gera("700");
    struct Caso {
        const char *codigo, *quantidade, *mensagem;
    };
    for (const Caso& c : {Caso{"999", "", "Este produto não pertence a este pedido! "},
                          Caso{"101", "5", "Quantidade maior que a existente no pedido!  O Saldo Atual o este produto é 4"},
                          Caso{"101", "0", "Quantidade deve ser maior que zero!"},
                          Caso{"101", "-5", "Quantidade deve ser maior que zero!"},
                          Caso{"105", "", "Não existe Item Grupo ICMS cadastrado para o produto e categoria informada ! "}}) {
        SCOPED_TRACE(c.codigo);
        Ui().ClearLog();
        Item(c.codigo, c.quantidade);
        Ui().Click(t->SpeedButton1);
        EXPECT_TRUE(Ui().Shown(c.mensagem)) << testing::PrintToString(Ui().Texts());
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO"), 0);
        EXPECT_EQ(CaixasDistribuidas(), 0);
        EXPECT_EQ(Scalar("SELECT PESO_LIQUIDO FROM KORVA_MAT.NOTA_SAIDA").AsFloat(), 0);
    }
    // A refused item leaves no weight behind for the next one.
    Item("102", "1");
    Ui().Click(t->SpeedButton1);
    EXPECT_DOUBLE_EQ(Scalar("SELECT PESO_LIQUIDO FROM KORVA_MAT.NOTA_SAIDA").AsFloat(), 10);
}

// The item's CST and CFOP are those of the note's customer and category,
// as "&Gerar Nota" stored them: what the boxes hold afterwards, another
// customer of another state, another category or nothing, is no note's.
TEST_F(GeraNota, ItemsAreTaxedByTheNotesCustomerAndCategoryNotTheBoxes) {
    Exec("INSERT INTO KORVA_MAT.ESTADO (UF, CODIGO_REGIAO_UF) VALUES ('SP', '2')");
    Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (2, 'BONIFICACAO')");
    Exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
         "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA) VALUES (1, 60, 2, '000', 6101, 12)");
    Exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
         "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA) VALUES (2, 60, 1, '040', 5910, 0)");
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, ATIVA) "
         "VALUES (704, 704, 'CLIENTE 704', 'FANTASIA 704', 1)");
    Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, UF) VALUES (704, 'CLIENTE 704 LTDA', 704, 'SP')");
    Abre();
    Gera("700", "1", "101", "1");
    ASSERT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO"), 1);
    struct Caso {
        const char *cliente, *categoria;
    };
    for (const Caso& c : {Caso{"704", "1"}, Caso{"700", "2"}, Caso{"", ""}}) {
        SCOPED_TRACE(std::string(c.cliente) + "/" + c.categoria);
        Ui().ClearLog();
        const int64_t antes = Conta("SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO");
        Ui().Type(t->Edit2, c.cliente);
        Ui().Type(t->Edit3, c.categoria);
        Item("101", "1");
        Ui().Click(t->SpeedButton1);
        EXPECT_FALSE(Ui().Shown("Não existe Item Grupo ICMS cadastrado para o produto e categoria informada ! "));
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO"), antes + 1);
    }
    EXPECT_EQ(Rows("SELECT DISTINCT CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO"),
              (testsupport::RowSet{{rtl::Variant("000"), rtl::Variant(5101)}}));
}

// The balance holds to the last fraction: with 1,2 to bill and 0,1 on a
// note, 1,1 more goes and a step above it is refused with the balance left.
TEST_F(GeraNota, FractionalQuantityAtTheBalanceGoesAndOneAboveIsRefused) {
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_FATURAR = 1.2 WHERE SEQUENCIAL_ITEM_PEDIDO = 1000");
    Abre();
    Gera("700", "1", "101", "0,1");
    const std::string itens = "SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_PRODUTO = 1";
    ASSERT_EQ(Conta(itens), 1);
    const std::string recusa = "Quantidade maior que a existente no pedido!  O Saldo Atual o este produto é 1,1";
    struct Caso {
        const char* quantidade;
        bool gravado;
    };
    for (const Caso& c : {Caso{"1,2", false}, Caso{"1,1", true}}) {
        SCOPED_TRACE(c.quantidade);
        Ui().ClearLog();
        const int64_t antes = Conta(itens);
        Item("101", c.quantidade);
        Ui().Click(t->SpeedButton1);
        const std::vector<std::string> textos = Ui().Texts();
        EXPECT_EQ(std::count(textos.begin(), textos.end(), recusa), c.gravado ? 0 : 1) << testing::PrintToString(textos);
        EXPECT_EQ(Conta(itens), antes + (c.gravado ? 1 : 0));
    }
    EXPECT_DOUBLE_EQ(Scalar("SELECT SUM(QUANTIDADE) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO").AsFloat(), 1.2);
}

TEST_F(GeraNota, TheCustomerIsCheckedBeforeANoteIsMade) {
    Abre();
    struct Caso {
        const char *cliente, *categoria, *mensagem;
    };
    for (const Caso& c : {Caso{"", "1", "É necessário digitar os parâmetros corretamente! "},
                          Caso{"700", "", "É necessário digitar os parâmetros corretamente! "},
                          Caso{"702", "1", "Não é possível realizar esta operação com um Cliente Bloqueado!"}}) {
        SCOPED_TRACE(std::string(c.cliente) + "/" + c.categoria);
        Ui().ClearLog();
        Ui().Act([&] {  // the fields cleared or typed
            t->Edit2->SetText(c.cliente);
            t->Edit3->SetText(c.categoria);
        });
        Ui().Click(t->b_executa);
        EXPECT_TRUE(Ui().Shown(c.mensagem)) << testing::PrintToString(Ui().Texts());
        EXPECT_EQ(Notas(), 0);
    }
    // The registry consultation of the order: an annex with the order's
    // number at characters 39 to 46 lets the note through.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET CONSULTA_SINTEGRA_DOVOZEDA = 1");
    Exec("INSERT INTO KORVA_FIN.ANEXO_CLIENTE (ID_ANEXO_CLIENTE, CODIGO_CLIENTE, OBSERVACAO) VALUES "
         "(1, 703, 'CONSULTA SINTEGRA 02/03/2026 PEDIDO: XX   0099  ')");
    Ui().ClearLog();
    Ui().Type(t->Edit2, "703");
    Ui().Type(t->Edit3, "1");
    Ui().Click(t->b_executa);
    EXPECT_TRUE(Ui().Shown("Cliente sem consulta no Sintegra para este Pedido!"));
    EXPECT_EQ(Notas(), 0);
    Exec("INSERT INTO KORVA_FIN.ANEXO_CLIENTE (ID_ANEXO_CLIENTE, CODIGO_CLIENTE, OBSERVACAO) VALUES "
         "(2, 703, 'CONSULTA SINTEGRA 02/03/2026 PEDIDO:  100     ')");
    Gera("703", "1", "102", "1");  // released since its old block
    EXPECT_EQ(Notas(), 1);
    // A second note for the customer that day asks first; No stops.
    Ui().Click(t->SpeedButton3);
    Ui().AnswerTo("Já existe Nota para o cliente nesta data! Deseja continuar?", vcl::mrNo);
    Ui().Type(t->Edit2, "703");
    Ui().Click(t->b_executa);
    EXPECT_EQ(Notas(), 1);
}

// The customer box holds a customer's code: its label names the customer's
// entity, and its lookup, which lists entities, takes the chosen entity's
// customer. Customer 7's entity has the code 501; customer 501's has 888.
TEST_F(GeraNota, TheCustomerBoxHoldsTheCustomerOfTheEntityItNames) {
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, ATIVA) "
         "VALUES (7, 501, 'CLIENTE SETE', 'FANTASIA SETE', 1)");
    Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, UF) VALUES (7, 'SETE LTDA', 7, 'PR')");
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, ATIVA) "
         "VALUES (501, 888, 'CLIENTE QUINHENTOS', 'FANTASIA QUINHENTOS', 1)");
    Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, UF) "
         "VALUES (501, 'QUINHENTOS LTDA', 501, 'PR')");
    for (const char* c : {"7", "501"})
        Exec(std::string("INSERT INTO KORVA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (") +
             c + ", 50)");
    Abre();
    Ui().Type(t->Edit2, "501");
    Ui().Focus(t->Edit3);
    EXPECT_EQ(t->Label4->Caption(), "FANTASIA QUINHENTOS");
    Ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& p) {
        ASSERT_TRUE(p.Query->Locate("Código", rtl::Variant(501)));
        Ui().Click(p.B_OK);
    });
    Ui().Click(t->b_cliente);
    EXPECT_EQ(t->Edit2->Text(), "7");
    EXPECT_EQ(t->Label4->Caption(), "FANTASIA SETE");
}

TEST_F(GeraNota, TheProductFieldFillsTheItemOnlyWhileItsQuantityIsZero) {
    Abre();
    Ui().OnModal<Produto>("TF_Gera_Nota_Saida_Produto", [&](Produto& d) {
        Ui().Type(d.DBEdit_Produto, "101");
        Ui().Focus(d.DBEdit_Quantidade);
        EXPECT_EQ(d.DBEdit_Descricao->Text(), "PICANHA");
        EXPECT_EQ(t->Q_Item_Saida->FieldByName("QUANTIDADE").AsFloat(), 4);  // the balance
        EXPECT_EQ(t->Q_Item_Saida->FieldByName("VALOR_UNITARIO").AsFloat(), 30.5);
        // Another code once a quantity stands: the item keeps its product.
        Ui().Type(d.DBEdit_Produto, "102");
        Ui().Focus(d.DBEdit_Quantidade);
        EXPECT_EQ(d.DBEdit_Descricao->Text(), "PICANHA");
        EXPECT_EQ(t->Q_Item_Saida->FieldByName("SEQUENCIAL_PRODUTO").AsFloat(), 1);
        Ui().AnswerTo("Dados alterados", vcl::mrNo);
        Ui().Click(d.B_Sair);
    });
    Ui().Type(t->Edit2, "700");
    Ui().Click(t->b_executa);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO"), 0);
}

TEST_F(GeraNota, LeavingWithoutAnyNoteUndoesTheListsBilling) {
    Abre();
    Gera("700");  // left empty
    Ui().AnswerTo("Deseja Sair?", vcl::mrYes);
    Ui().CloseForm(t);
    EXPECT_FALSE(t->Showing());
    EXPECT_EQ(Notas(), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 10 AND SITUACAO = 'A'"), 2);
}

TEST_F(GeraNota, DetailsTaxTheNoteAndShowTheInvoicedNotes) {
    Abre();
    Gera("700", "1", "101", "1");
    f->distribuido = false;
    bool mostrada = false;
    Ui().OnModal("TF_Nota_Faturada", [&](vcl::TCustomForm& n) {
        mostrada = true;
        n.Close();
    });
    Ui().Click(t->b_Detalhe);
    // The invoiced-notes screen is the one the workspace keeps.
    ASSERT_NE(F_Nota_Faturada, nullptr);
    EXPECT_TRUE(mostrada);
    EXPECT_TRUE(f->distribuido);
    EXPECT_TRUE(U_nota_faturada::GeracaoManualAberta);  // its deletion of distributed notes is open
    EXPECT_EQ(Scalar("SELECT KORVA_VEN.CODIGO_NATUREZA(SEQUENCIAL_NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA").AsString(), "5101");
}

TEST_F(GeraNota, TheDistributionButtonOpensItOutsideTheAutomaticDistribution) {
    f->Q_Parametros->Close();
    f->Q_Parametros->ParamByName("CODIGO_EMPRESA").SetAsFloat(1);
    f->Q_Parametros->Open();
    // Both orders already have their note: leaving closes the screen.
    for (int n : {1, 2}) {
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (" +
             std::to_string(n) + ", 10, 'G')");
        Exec("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE) VALUES (" + std::to_string(n) + ", " + std::to_string(n) + ", 2, 1)");
    }
    bool aberta = false;
    Ui().OnModal<Tela>("TF_Gera_Nota_Saida", [&](Tela& g) {
        aberta = true;
        EXPECT_TRUE(g.b_executa->Enabled());
        EXPECT_EQ(g.Q_Pedido->RecordCount(), 2);
        Ui().AnswerTo("Deseja Sair?", vcl::mrYes);
        Ui().Click(g.B_Sair);
    });
    Ui().Act([&] { f->b_distribuirClick(nullptr); });
    EXPECT_TRUE(aberta);
}

TEST_F(GeraNota, LeavingDeletesEmptyNotesAndNeedsANoteAnOrder) {
    Abre();
    Gera("700", "1", "101", "4");
    Ui().Click(t->SpeedButton3);
    Gera("701");  // left empty
    EXPECT_EQ(Notas(), 2);
    // No stays; Yes removes the empty note, and one note for two orders is refused.
    Ui().AnswerTo("Deseja Sair?", vcl::mrNo);
    Ui().CloseForm(t);
    EXPECT_TRUE(t->Showing());
    EXPECT_EQ(Notas(), 2);
    Ui().AnswerTo("Deseja Sair?", vcl::mrYes);
    Ui().CloseForm(t);
    EXPECT_TRUE(Ui().Shown("Quantidade de Notas inferior à Quantidade de Pedidos! "));
    EXPECT_TRUE(t->Showing());
    EXPECT_EQ(Notas(), 1);
    // The removed note is no longer the one being filled.
    EXPECT_EQ(t->sequencial_nota_saida, 0);
    EXPECT_FALSE(t->SpeedButton1->Enabled());
    // A note for the second order: the screen closes.
    Gera("701", "1", "102", "3");
    Ui().AnswerTo("Deseja Sair?", vcl::mrYes);
    Ui().CloseForm(t);
    EXPECT_FALSE(t->Showing());
    EXPECT_EQ(Notas(), 2);
}

}  // namespace gera_nota_test

namespace gera_nota_demo_test {

namespace fs = std::filesystem;

// The demo's meat-trader load of the second plant, billed from the
// workspace and distributed by hand to the trader's customers.
class GeraNotaDemo : public testsupport::ErpTest {
protected:
    void TearDown() override {
        if (f) f->Free();
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal2);
        ErpTest::TearDown();
    }
    // Bills list 6501 from the workspace and answers "Deseja distribuir?"
    // with Yes; `na_tela` runs in "Gera Nota Fiscal", which it leaves.
    void Distribui(const std::function<void(TF_Gera_Nota_Saida&)>& na_tela) {
        erp.LoadDemo();
        vcl::CreateForm<TF_PesquisaGlobal2>(nullptr, F_PesquisaGlobal2);
        billing_test::WorkspaceNoRomaneio(f, 6501);
        f->Q_Parametros->Close();
        f->Q_Parametros->ParamByName("CODIGO_EMPRESA").SetAsFloat(65);
        f->Q_Parametros->Open();
        erp.Ui().AnswerAlways("Confirma a geração do Faturamento ?", vcl::mrYes);
        erp.Ui().AnswerTo("Deseja distribuir?", vcl::mrYes);
        aberta = false;
        erp.Ui().OnModal<TF_Gera_Nota_Saida>("TF_Gera_Nota_Saida", [&](TF_Gera_Nota_Saida& t) {
            aberta = true;
            na_tela(t);
        });
        erp.Ui().Act([&] { f->faturar(); });
    }
    void Nota(TF_Gera_Nota_Saida& t, const char* cliente,
              std::initializer_list<std::pair<const char*, const char*>> itens) {
        billing_test::NotaNaGeracao(erp.Ui(), t, cliente, itens);
    }
    void Sai(TF_Gera_Nota_Saida& t) {
        erp.Ui().AnswerTo("Deseja Sair?", vcl::mrYes);
        erp.Ui().CloseForm(&t);
    }

    TF_Faturamento* f = nullptr;
    bool aberta = false;
};

TEST_F(GeraNotaDemo, BillingTheTradersLoadOpensTheGenerationWhereEachCustomerGetsANote) {
    auto& ui = erp.Ui();
    Distribui([&](TF_Gera_Nota_Saida& t) {
        EXPECT_EQ(t.Caption(), "Gera Nota Fiscal");
        EXPECT_EQ(t.Q_Item_Pedido->RecordCount(), 2);
        // The load's columns show their captions and texts whole ("ACEM
        // BOVINO…" in full).
        for (int i = 0; i < t.DBGrid1->Columns.Count(); ++i) {
            vcl::TColumn* c = t.DBGrid1->Columns[i];
            std::vector<std::string> textos;
            for (int r = 0; r < t.DBGrid1->RowCount(); ++r) textos.push_back(t.DBGrid1->CellText(r, i));
            EXPECT_GE(c->Width, vcl::GridBestFitWidth(t.DBGrid1, c->Title.Caption(), textos))
                << c->Title.Caption() << " " << testing::PrintToString(textos);
        }
        // Six boxes of acém for SUPERMERCADO BOA CARNE, the rest of the
        // load for DISTRIBUIDORA PAMPA.
        Nota(t, "101", {{"6501", "6"}});
        // Four boxes of acém are left, with their weight only.
        ASSERT_TRUE(t.Q_Item_Pedido->Locate("CODIGO_PRODUTO", rtl::Variant(6501)));
        EXPECT_EQ(t.Q_Item_Pedido->FieldByName("QUANTIDADE").AsFloat(), 4);
        EXPECT_EQ(t.Q_Item_Pedido->FieldByName("PESO").DisplayText(), "81,60");
        Nota(t, "103", {{"6501", "4"}, {"6502", "8"}});
        EXPECT_TRUE(t.Q_Item_Pedido->IsEmpty());
        Sai(t);
    });
    EXPECT_TRUE(aberta) << testing::PrintToString(ui.Texts());
    EXPECT_EQ(erp.Rows("SELECT N.CODIGO_CLIENTE, N.ESPECIE, N.SERIE, COUNT(L.ID_ITEM_PEDIDO_LOTE) "
                       "FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_VEN.ITEM_PEDIDO_LOTE L "
                       "WHERE N.SEQUENCIAL_ROMANEIO = 6501 AND I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA "
                       "AND L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO AND L.DISTRIBUIDO = 1 "
                       "GROUP BY N.CODIGO_CLIENTE, N.ESPECIE, N.SERIE ORDER BY 1"),
              (testsupport::RowSet{{rtl::Variant(101), rtl::Variant("NF"), rtl::Variant("U"), rtl::Variant(6)},
                                   {rtl::Variant(103), rtl::Variant("NF"), rtl::Variant("U"), rtl::Variant(12)}}));
    // Each note's volumes are its boxes: BOA CARNE's six, PAMPA's twelve.
    EXPECT_EQ(erp.Rows("SELECT CODIGO_CLIENTE, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES FROM KORVA_MAT.NOTA_SAIDA "
                       "WHERE SEQUENCIAL_ROMANEIO = 6501 AND CODIGO_CLIENTE IN (101, 103) ORDER BY 1"),
              (testsupport::RowSet{{rtl::Variant(101), rtl::Variant(6), rtl::Variant("CAIXA")},
                                   {rtl::Variant(103), rtl::Variant(12), rtl::Variant("CAIXA")}}));
    EXPECT_EQ(erp.Scalar("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 6501").AsString(), "F");
    // BOA CARNE's note owes its own ICMS at its group's 12 % on 3.403,80,
    // and the substitution only what 18 % of its base exceeds it by.
    EXPECT_EQ(erp.Rows("SELECT T.CODIGO_TIPO_TRIBUTACAO, T.ALIQUOTA, T.IMPOSTO_DEBITADO FROM KORVA_FIS.TRIBUTACAO_SAIDA T, "
                       "KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = 6501 AND N.CODIGO_CLIENTE = 101 "
                       "AND T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND T.CODIGO_TIPO_IMPOSTO = 1 ORDER BY 1"),
              (testsupport::RowSet{{rtl::Variant(1), rtl::Variant(12), rtl::Variant(408.46)},
                                   {rtl::Variant(5), rtl::Variant(18), rtl::Variant(388.03)}}));
    EXPECT_DOUBLE_EQ(erp.Scalar("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 6501 "
                                "AND CODIGO_CLIENTE = 101").AsFloat(),
                     3791.83);
}

// The trader's boxes came out of another product's stock entry, so a
// billing of the load posts their reclassification. Leaving "Gera Nota
// Fiscal" without a note undoes the load's billing: "&Faturar" stops there,
// with no post, no success and the load back as not billed; with a note it
// still posts and reports the billing done.
class GeraNotaDemoReclassificacao : public GeraNotaDemo {
protected:
    void FaturaPeloBotao(bool comNota) {
        webhooks::Webhooks servico(peer::Settings(nlohmann::json{{"usuario", "korva"}, {"senha", "wh-fat-1"}}),
                                   ":memory:");
        servico.Start();
        erp.LoadDemo();
        erp.Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = :U, USUARIO = 'korva', SENHA = 'wh-fat-1' "
                 "WHERE NOME = 'QuivelorWebhooks'",
                 {{"U", rtl::Variant(servico.Url("api"))}});
        erp.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET SEQ_CONTA_CORRENTE_ENTRADA = 9933001 "
                 "WHERE SEQUENCIAL_ITEM_PEDIDO = 65011");
        // The list carries only the trader's load: the printed sale of order
        // 6590 goes to a list of its own.
        erp.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO = 6590");
        erp.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO = 6590");
        vcl::CreateForm<TF_PesquisaGlobal2>(nullptr, F_PesquisaGlobal2);
        billing_test::WorkspaceNoRomaneio(f, 6501);
        f->Show();
        f->pgcPrincipal->SetActivePage(f->tbsFaturamento);
        billing_test::MarcaRomaneio(erp.Ui(), f, 6501);
        ASSERT_TRUE(erp.Ui().Reachable(f->b_faturar));
        f->Q_Parametros->Close();
        f->Q_Parametros->ParamByName("CODIGO_EMPRESA").SetAsFloat(65);
        f->Q_Parametros->Open();
        erp.Ui().AnswerAlways("Confirma a geração do Faturamento ?", vcl::mrYes);
        erp.Ui().AnswerTo("Deseja distribuir?", vcl::mrYes);
        erp.Ui().OnModal<TF_Gera_Nota_Saida>("TF_Gera_Nota_Saida", [&, comNota](TF_Gera_Nota_Saida& t) {
            aberta = true;
            if (comNota) Nota(t, "101", {{"6501", "10"}, {"6502", "8"}});
            Sai(t);
        });
        erp.Ui().ClearLog();
        const double notasAntes = erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 6501").AsFloat();
        erp.Ui().Click(f->b_faturar);
        EXPECT_TRUE(aberta) << testing::PrintToString(erp.Ui().Texts());
        const std::vector<std::string> textos = erp.Ui().Texts();
        EXPECT_EQ(std::count(textos.begin(), textos.end(), "Processamento Concluído!"), comNota ? 1 : 0)
            << testing::PrintToString(textos);
        operacoes.clear();
        for (const auto& d : servico.Documentos())
            operacoes.push_back(nlohmann::json::parse(d.Corpo)["operacao"].get<std::string>());
        EXPECT_EQ(erp.Scalar("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 6501").AsString(),
                  comNota ? "F" : "A");
        EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 6501").AsFloat(),
                  notasAntes + (comNota ? 1 : 0));
        // The label goes and the workspace holds the load as it now is.
        EXPECT_FALSE(f->LblMensagem->Visible());
        ASSERT_TRUE(f->Q_Romaneio->Active());
        EXPECT_TRUE(f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(6501)));
    }
    std::vector<std::string> operacoes;  // the posts the webhook peer received
};

TEST_F(GeraNotaDemoReclassificacao, LeavingWithoutANoteEndsTheBillingWithoutPostingOrSuccess) {
    FaturaPeloBotao(false);
    EXPECT_EQ(operacoes, std::vector<std::string>{});
}

TEST_F(GeraNotaDemoReclassificacao, ADistributedLoadStillPostsItsReclassification) {
    FaturaPeloBotao(true);
    EXPECT_EQ(operacoes, std::vector<std::string>{"insert"});
}

// The Paraná plant's notes take their customers' states: inside Paraná
// the internal sale at 12 %, to São Paulo and Rio Grande do Sul the
// interstate sale with substitution.
TEST_F(GeraNotaDemo, EachCustomersNoteTakesTheCfopOfItsState) {
    Distribui([&](TF_Gera_Nota_Saida& t) {
        // TIAO was billed today already.
        erp.Ui().AnswerTo("Já existe Nota para o cliente nesta data! Deseja continuar?", vcl::mrYes);
        Nota(t, "104", {{"6501", "4"}});
        Nota(t, "101", {{"6501", "6"}});
        Nota(t, "103", {{"6502", "8"}});
        Sai(t);
    });
    EXPECT_TRUE(aberta) << testing::PrintToString(erp.Ui().Texts());
    EXPECT_EQ(erp.Rows("SELECT N.CODIGO_CLIENTE, I.CODIGO_SITUACAO_TRIBUTARIA, I.CODIGO_NATUREZA_OPERACAO, I.ALIQUOTA_ICMS "
                       "FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.ITEM_SAIDA_PRODUTO I WHERE N.SEQUENCIAL_ROMANEIO = 6501 "
                       "AND N.CODIGO_CLIENTE IN (101, 103, 104) AND I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA ORDER BY 1"),
              (testsupport::RowSet{{rtl::Variant(101), rtl::Variant("010"), rtl::Variant(6401), rtl::Variant(12.0)},
                                   {rtl::Variant(103), rtl::Variant("010"), rtl::Variant(6401), rtl::Variant(12.0)},
                                   {rtl::Variant(104), rtl::Variant("000"), rtl::Variant(5101), rtl::Variant(12.0)}}));
}

// The distributed note's detail, from "&Detalhes" and "&Modifica": once
// its first taxing is saved (that taxing fills the nature's description, a
// change of the note's), looking through its tabs and generating its taxes
// leaves without a question; a field the clerk changes still asks.
TEST_F(GeraNotaDemo, TheNotesDetailAsksOnLeavingOnlyAfterAChange) {
    auto& ui = erp.Ui();
    Distribui([&](TF_Gera_Nota_Saida& t) {
        Nota(t, "101", {{"6501", "6"}});
        for (const int passo : {0, 1, 2}) {
            const bool primeira = passo == 0, altera = passo == 2;
            SCOPED_TRACE(primeira ? "first taxing, saved" : altera ? "a field changed" : "only viewed and taxed");
            ui.ClearLog();
            bool fechou = false;
            ui.OnModal("TF_Nota_Faturada", [&](vcl::TCustomForm& n) {
                ui.OnModal<TF_Faturamento_Nota_Saida>("TF_Faturamento_Nota_Saida", [&](TF_Faturamento_Nota_Saida& d) {
                    // "Características dos Volumes": BOA CARNE's six boxes.
                    EXPECT_EQ(d.edtQuantidadeVolumes->Text(), "6,00");
                    EXPECT_EQ(d.edtEspecieVolumes->Text(), "CAIXA");
                    EXPECT_EQ(d.edtPesoLiquido->Text(), "122,00");
                    EXPECT_EQ(d.edtPesoBruto->Text(), "125,00");
                    for (vcl::TTabSheet* aba : {d.tsTransporte, d.tsValores, d.tsTitulos, d.tsItens, d.tsValores}) {
                        ASSERT_TRUE(ui.SelectPage(d.PageControl1, aba));
                    }
                    ui.Click(d.b_gerar);
                    EXPECT_EQ(d.Q_Tributacao_Saida->RecordCount(), 2);  // its ICMS and substitution lines
                    if (altera) {
                        ASSERT_TRUE(ui.SelectPage(d.PageControl1, d.tsItens));
                        ASSERT_TRUE(ui.Type(d.edtMarca, "BOA CARNE"));
                        ASSERT_TRUE(ui.Focus(d.edtEspecieVolumes));
                    }
                    ui.AnswerTo("Dados alterados", primeira ? vcl::mrYes : vcl::mrNo);
                    ui.Click(d.B_Sair);
                    fechou = !d.Showing();
                });
                ASSERT_TRUE(F_Nota_Faturada->Q_Nota_Fiscal->Locate("CODIGO_CLIENTE", rtl::Variant(101)));
                ui.Click(F_Nota_Faturada->b_modifica);
                n.Close();
            });
            ui.Click(t.b_Detalhe);
            EXPECT_TRUE(fechou);
            if (primeira) continue;
            EXPECT_EQ(ui.Shown("Dados alterados. Deseja gravar o registro?"), altera)
                << testing::PrintToString(ui.Texts());
        }
        Sai(t);
    });
    EXPECT_TRUE(aberta);
}



// The laser slips of a distributed note are its own titles: BOA CARNE's note
// gets its titles on its "Títulos" tab (the plant's Bradesco collection kind,
// TIAO's agent, 28 days), on the plant's Bradesco account; "&Boleto" lists
// the note with bank 237 and "Impressão a Laser" numbers each of them, warning
// that the range is ending, and no title that is not the note's.
TEST_F(GeraNotaDemo, TheLaserSlipsOfADistributedNoteAreItsOwnTitles) {
    auto& ui = erp.Ui();
    const fs::path pasta = fs::temp_directory_path() / ("fat-geranota-laser-" + std::to_string(::getpid()));
    testfiles::FakeLp lp(pasta);
    int avisos = 0, listadas = -1;
    Distribui([&](TF_Gera_Nota_Saida& t) {
        Nota(t, "101", {{"6501", "6"}});
        ui.OnModal("TF_Nota_Faturada", [&](vcl::TCustomForm& n) {
            ui.OnModal<TF_Faturamento_Nota_Saida>("TF_Faturamento_Nota_Saida", [&](TF_Faturamento_Nota_Saida& d) {
                ASSERT_TRUE(ui.SelectPage(d.PageControl1, d.tsTitulos));
                ui.Type(d.Edit1, "9003");
                ui.Type(d.Edit2, "202");
                ui.Type(d.Edit3, "28");
                ui.Click(d.b_gerar_titulos);
                EXPECT_EQ(d.Q_Titulos->RecordCount(), 1);
                ui.AnswerTo("Dados alterados", vcl::mrNo);
                ui.Click(d.B_Sair);
            });
            ASSERT_TRUE(F_Nota_Faturada->Q_Nota_Fiscal->Locate("CODIGO_CLIENTE", rtl::Variant(101)));
            ui.Click(F_Nota_Faturada->b_modifica);
            ui.OnModal("TF_MensagemNossoNumero", [&](vcl::TCustomForm& m) {
                ++avisos;
                m.Close();
            });
            ui.OnModal<TF_Nota_Faturada_Detalhe_Impressao>(
                "TF_Nota_Faturada_Detalhe_Impressao", [&](TF_Nota_Faturada_Detalhe_Impressao& d) {
                    listadas = d.Q_Nota->RecordCount();
                    EXPECT_EQ(double(d.CurrencyEdit1->Value()), 237);
                    EXPECT_TRUE(d.B_ImpressaoLaser->Visible());
                    d.B_ImpressaoLaserClick(nullptr);
                    d.Close();
                });
            ui.Click(F_Nota_Faturada->b_imprime_boleto);
            n.Close();
        });
        ui.Click(t.b_Detalhe);
        Sai(t);
    });
    EXPECT_TRUE(aberta) << testing::PrintToString(ui.Texts());
    EXPECT_EQ(listadas, 1);
    // One title of the note's whole 3.791,83, due in 28 days, numbered by the
    // Bradesco range; no other title of the company was printed.
    EXPECT_EQ(erp.Rows("SELECT T.NUMERO_TITULO, T.VALOR, T.DATA_VENCIMENTO - N.DATA_EMISSAO, T.CODIGO_BANCO, "
                       "T.SEQUENCIAL_CONTA_CORRENTE FROM KORVA_FIN.TITULO_RECEBER T, KORVA_MAT.NOTA_SAIDA N "
                       "WHERE N.SEQUENCIAL_ROMANEIO = 6501 AND N.CODIGO_CLIENTE = 101 "
                       "AND T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND T.NUMERO_TITULO_BANCO IS NOT NULL"),
              (testsupport::RowSet{{rtl::Variant("200-1"), rtl::Variant(3791.83), rtl::Variant(28), rtl::Variant(237),
                                    rtl::Variant(7501)}}));
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE CODIGO_EMPRESA = 65 "
                         "AND NUMERO_TITULO_BANCO IS NOT NULL").AsInteger(),
              1);
    EXPECT_EQ(avisos, 1);
    fs::remove_all(pasta);
}

}  // namespace gera_nota_demo_test
