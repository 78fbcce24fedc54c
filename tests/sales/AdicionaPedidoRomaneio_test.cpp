// The order list's loading-list screens, opened as the list's "&Gerar
// Romaneio" opens them: adding and removing orders with the database read
// after each move, the meat-trader and production refusals, up and down,
// the release (with the registry check on a fake server on 127.0.0.1), the
// loading-sequence variant's differences and the existing-list choice.
// An order typed through the order entry weighs there as its items say.
// Then the list's other toolbar screens: cancelling, the stock balance for
// sale and the order print in its layouts, page formats and dot-matrix text.
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DigitacaoPedidoItens.h"
#include "FakeHttpServer.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/NumEdit.h"
#include "foundation/U_KORVA.h"
#include "integrations/U_RoterizacaoVisilogWS.h"
#include "net/Registry.h"
#include "platform/report/TextFit.h"
#include "rdprint/RDprint.h"
#include "report/Page.h"
#include "report/Roles.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "sales/U_Adiciona_Pedido_Romaneio.h"
#include "sales/U_Adiciona_Pedido_Romaneio_Carregamento.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoCancelamento.h"
#include "sales/U_DigitacaoPedidoConsultaSaldo.h"
#include "sales/U_DigitacaoPedidoParametroRelatorio.h"
#include "sales/U_DigitacaoPedidoSelecionaRomaneio.h"
#include "support/ErpFixture.h"
#include "support/OutraEstacao.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace adiciona_romaneio_test {

using Tela = TF_AdicionaPedidoRomaneio;

class LoadingList : public testsupport::ErpTest {
protected:
    TF_DigitacaoPedido* lista = nullptr;

    void SetUp() override {
        for (const char* s : {
                 "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORIFICO UM')",
                 "INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_NOME_CLIENTE, FRETE_PADRAO, "
                 "FILTRO_DIGITACAO_PEDIDO, UTILIZA_ORDEM_CARREGAMENTO, UTILIZA_ORDEM_ENTREGA) VALUES (1, 'R', 9, 'R', 0, 0)",
                 "INSERT INTO KORVA.CONFIG_KORVA (CODIGO_PAIS_EMPRESA, GERAR_ROMANEIO_PEDIDO) VALUES (1058, 1)",
                 "INSERT INTO KORVA_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES (1, 'ATIVO')",
                 "INSERT INTO KORVA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (10, 'NORTE')",
                 "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (1, 501, 'CASA DE CARNES')",
                 "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (2, 601, 'AGENTE ANA')",
                 "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (3, 602, 'DOVOZEDA ZE')",
                 "INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, ID_ENTIDADE, "
                 "SEQUENCIAL_SITUACAO_CLIENTE, UF, CGC, TIPO_PESSOA) VALUES (7, 'CASA DE CARNES LTDA', 'CASA', 1, 1, 'SP', "
                 "'66777888000122', 'J')",
                 "INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, ID_ENTIDADE, "
                 "SEQUENCIAL_SITUACAO_CLIENTE, UF) VALUES (8, 'ZE DOVOZEDA', 'ZE', 3, 1, 'SP')",
                 "INSERT INTO KORVA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (1, "
                 "'PADRAO', 'S')",
                 "INSERT INTO KORVA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (2, "
                 "'REPASSE', 'R')",
                 "INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_ENTIDADE, ID_TIPO_COMISSAO) "
                 "VALUES (1, 'ANA', 2, 1)",
                 "INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_ENTIDADE, ID_TIPO_COMISSAO) "
                 "VALUES (2, 'ZE', 3, 2)",
                 "INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA) "
                 "VALUES (1, '1', 'GERAL', 1)",
                 "INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, "
                 "DESCRICAO) VALUES (1, '28', '28 DIAS')",
                 "INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, "
                 "CONSULTA_SIT_CLIENTE_SEFAZ) VALUES (1, 'VENDA', 1, 0)",
                 "INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (1, 'BOLETO')",
                 "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, PESO_BRUTO) "
                 "VALUES (1, 100, 'PICANHA', 1.2, 1.25)",
                 "INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, VISUALIZAR_PEDIDOS, ALTERAR_PEDIDOS, "
                 "PERMITE_GERAR_ROM_TELA_PEDIDO) VALUES (1, 'KORVA', 1, 0, 1)",
             })
            Exec(s);
    }
    void TearDown() override {
        if (lista) lista->Free();
        ErpTest::TearDown();
    }

    struct Pedido {
        int seq;
        int agente = 1;
        int cliente = 7;
        const char* producao = nullptr;
        const char* situacao = "A";
        int romaneio = 0;
        int ordem = 0;
        int frete = 9;
    };
    void Cria(const Pedido& p) {
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_CATEGORIA_PEDIDO, "
             "ID_ESPECIE_COBRANCA, SEQUENCIAL_REGIAO_VENDA, DATA_EMISSAO, SITUACAO, FECHADO, USUARIO_DIGITACAO, "
             "SITUACAO_PRODUCAO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, CODIGO_MODALIDADE_FRETE, TIPO_FRETE, DATA_ENTREGA) "
             "VALUES (:S, TO_CHAR(:S), 1, :C, :A, 1, 1, 1, 1, 10, TRUNC(SYSDATE), :SIT, 1, 'KORVA', :PR, :R, :O, :F, 'C', "
             "TRUNC(SYSDATE) + 1)",
             {{"S", rtl::Variant(int64_t(p.seq))},
              {"C", rtl::Variant(int64_t(p.cliente))},
              {"A", rtl::Variant(int64_t(p.agente))},
              {"SIT", rtl::Variant(p.situacao)},
              {"PR", p.producao ? rtl::Variant(p.producao) : rtl::Variant()},
              {"R", p.romaneio ? rtl::Variant(int64_t(p.romaneio)) : rtl::Variant()},
              {"O", rtl::Variant(int64_t(p.ordem))},
              {"F", rtl::Variant(int64_t(p.frete))}});
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (:I, :S, 1, 100, 30, 'P')",
             {{"I", rtl::Variant(int64_t(p.seq * 10))}, {"S", rtl::Variant(int64_t(p.seq))}});
    }
    void Romaneio(int chave, const char* usuario = "KORVA", const char* lacre = nullptr, int dias = 0) {
        Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, USUARIO_VISTO, EXPEDIDO, "
             "NUMERO_LACRE, SEQUENCIAL_REGIAO_VENDA) VALUES (:R, 1, SYSDATE - :D, :U, 0, :L, 10)",
             {{"R", rtl::Variant(int64_t(chave))},
              {"D", rtl::Variant(int64_t(dias))},
              {"U", rtl::Variant(usuario)},
              {"L", lacre ? rtl::Variant(lacre) : rtl::Variant()}});
    }

    void AbreLista() {
        vcl::CreateForm<TF_DigitacaoPedido>(nullptr, F_DigitacaoPedido);
        lista = F_DigitacaoPedido;
        lista->ClearOnFree(lista);
        lista->Show();
        erp.Ui().Click(lista->B_Localiza);
    }
    // The texts of the report's pages, one item a line.
    static std::string Textos(rpt::TCustomReport* r) {
        std::string t;
        for (const auto& p : r->Pages())
            for (const auto& i : p.Items) t += i.Text + "\n";
        return t;
    }
    // The window's close as the user asks it; false when the screen refused.
    bool Fecha(Tela& t) {
        t.Close();
        vcl::Application->ProcessMessages();
        return t.ModalDone();
    }
    // The order list searched, then "&Gerar Romaneio" with `acao` working
    // in the screen it opens, which `acao` must leave closable.
    // `antes` works on the order list before its search.
    void GeraRomaneio(const std::function<void(Tela&)>& acao, const std::function<void()>& antes = {}) {
        vcl::CreateForm<TF_DigitacaoPedido>(nullptr, F_DigitacaoPedido);
        lista = F_DigitacaoPedido;
        lista->ClearOnFree(lista);
        lista->Show();
        if (antes) antes();
        erp.Ui().Click(lista->B_Localiza);
        bool mostrado = false;
        auto cb = [&](Tela& t) {
            mostrado = true;
            acao(t);
            if (t.Visible()) t.Close();
        };
        erp.Ui().OnModal<Tela>("F_AdicionaPedidoRomaneio", cb);
        erp.Ui().OnModal<Tela>("F_AdicionaPedidoRomaneioCarregamento", cb);
        erp.Ui().Click(lista->B_Carregamento);
        EXPECT_TRUE(mostrado);
    }
    // Ctrl-clicks the rows of these orders, after clearing the selection.
    void Seleciona(vcl::TDBGrid* grid, const std::vector<int>& pedidos) {
        grid->SelectedRows.Clear();
        for (int p : pedidos) {
            db::TDataSet* ds = grid->DataSet();
            int linha = -1, i = 0;
            for (ds->First(); !ds->Eof(); ds->Next(), ++i)
                if (ds->FieldByName("SEQUENCIAL_PEDIDO").AsInteger() == p) linha = i;
            ASSERT_GE(linha, 0) << p;
            erp.Ui().ClickGridCell(grid, linha, 0, {vcl::ssCtrl});
        }
    }
    // "Romaneio" with list `r` chosen in its lookup; false when the button
    // could not be clicked.
    bool Reabre(Tela& t, int r) {
        erp.Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [this, r](TF_PesquisaGlobal5& p) {
            ASSERT_TRUE(p.Query->Locate("Romaneio", rtl::Variant(int64_t(r))));
            erp.Ui().Click(p.B_OK);
        });
        return erp.Ui().Click(t.b_Romaneio);
    }
    // "pedido:ordem" of the orders on a list, by order key.
    std::vector<std::string> Carga(int romaneio) {
        std::vector<std::string> r;
        for (const auto& l : Rows("SELECT SEQUENCIAL_PEDIDO, ORDEM_CARREGAMENTO FROM KORVA_VEN.PEDIDO "
                                  "WHERE SEQUENCIAL_ROMANEIO = :R ORDER BY 1",
                                  {{"R", rtl::Variant(int64_t(romaneio))}}))
            r.push_back(rtl::VarToStr(l[0]) + ":" + rtl::VarToStr(l[1]));
        return r;
    }
    int Listas() { return static_cast<int>(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO").AsInteger()); }
    int UltimaLista() { return static_cast<int>(Scalar("SELECT MAX(SEQUENCIAL_ROMANEIO) FROM KORVA_VEN.ROMANEIO").AsInteger()); }
};

TEST_F(LoadingList, AddRenumberRemoveAndEmptyListDeleted) {
    for (int p : {1, 2, 3}) Cria({.seq = p});
    Cria({.seq = 4, .situacao = "R"});
    GeraRomaneio([&](Tela& t) {
        EXPECT_EQ(t.Caption(), "Adiciona Pedido ao Romaneio");
        EXPECT_EQ(t.Q_Pedidos->RecordCount(), 3);  // the rejected order is not offered
        erp.Ui().Click(t.b_Adiciona);
        EXPECT_TRUE(erp.Ui().Shown("Selecione o(s) pedido(s) mantendo a tecla CTRL"));
        EXPECT_EQ(Listas(), 0);

        Seleciona(t.DBGrid1, {2, 1});
        erp.Ui().Click(t.b_Adiciona);
        const int r = UltimaLista();
        EXPECT_EQ(Carga(r), (std::vector<std::string>{"1:1", "2:2"}));
        EXPECT_EQ(rtl::VarToStr(Scalar("SELECT USUARIO_VISTO || '/' || EXPEDIDO || '/' || CODIGO_MODALIDADE_FRETE "
                                       "FROM KORVA_VEN.ROMANEIO")),
                  "KORVA/0/9");
        EXPECT_EQ(rtl::VarToStr(Scalar("SELECT USUARIO_INCLUSAO_ROMANEIO FROM KORVA_VEN.PEDIDO WHERE "
                                       "SEQUENCIAL_PEDIDO = 1")),
                  "KORVA");
        EXPECT_EQ(t.gbRomaneio->Caption(), " Romaneio Número - " + std::to_string(r));
        EXPECT_EQ(t.Label4->Caption(), "2");
        EXPECT_EQ(t.Label5->Caption(), "200,000 KG");
        EXPECT_FALSE(t.B_Sair->Enabled());
        EXPECT_TRUE(t.b_enviar->Enabled());
        EXPECT_EQ(t.Q_Pedidos->RecordCount(), 1);

        Seleciona(t.DBGrid1, {3});
        erp.Ui().Click(t.b_Adiciona);
        EXPECT_EQ(Carga(r), (std::vector<std::string>{"1:1", "2:2", "3:3"}));

        // A billed order on the list cannot leave it; nothing is written.
        Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 3");
        t.Q_Pedido_Romaneio->Close();
        t.Q_Pedido_Romaneio->Open();
        Seleciona(t.DBGrid2, {1, 3});
        erp.Ui().Click(t.b_Remove);
        EXPECT_TRUE(erp.Ui().Shown("Operação não Permitida! O Pedido (3), está Faturado!"));
        EXPECT_EQ(Carga(r).size(), 3u);
        Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 3");

        Seleciona(t.DBGrid2, {2});
        erp.Ui().Click(t.b_Remove);
        EXPECT_EQ(Carga(r), (std::vector<std::string>{"1:1", "3:2"}));
        EXPECT_TRUE(Scalar("SELECT SEQUENCIAL_ROMANEIO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 2").IsNull());

        erp.Ui().Click(t.b_Remove_Todos);
        EXPECT_EQ(Listas(), 0);
        EXPECT_FALSE(t.Q_Pedido_Romaneio->Active());
        EXPECT_EQ(t.gbRomaneio->Caption(), "Romaneio");
        EXPECT_TRUE(t.B_Sair->Enabled());
    });
}

TEST_F(LoadingList, MeatTraderAndProductionOrdersStayOff) {
    Exec("INSERT INTO KORVA_PCP.PARAMETROS (CODIGO_EMPRESA, UTILIZA_PRODUCAO_ENCOMENDA) VALUES (1, 1)");
    Cria({.seq = 1});
    Cria({.seq = 2, .producao = "PR"});
    Cria({.seq = 3, .producao = "FI"});
    Cria({.seq = 5, .agente = 2, .cliente = 8});
    Cria({.seq = 6, .agente = 2, .cliente = 8});
    GeraRomaneio([&](Tela& t) {
        // Two meat-trader orders alone: nothing is created.
        Seleciona(t.DBGrid1, {5, 6});
        erp.Ui().Click(t.b_Adiciona);
        EXPECT_TRUE(erp.Ui().Shown("É necessário criar um Romaneio para cada Pedido de Representante do tipo Dovozeda ! "));
        EXPECT_EQ(Listas(), 0);

        // Mixed: the trader's order is named and left out, the one in
        // production refused, the finished one taken.
        erp.Ui().ClearLog();
        Seleciona(t.DBGrid1, {1, 2, 3, 5});
        erp.Ui().Click(t.b_Adiciona);
        EXPECT_EQ(erp.Ui().Texts(),
                  (std::vector<std::string>{
                      " É necessário criar um Romaneio para cada Pedido de Representante do tipo Dovozeda! Os pedidos: 5, "
                      "não serão incluidos no romaneio!",
                      "Atenção! Pedido 2 está em produção! É necessário fazer a Liberação para Expedição antes de incluir "
                      "no Romaneio."}));
        const int r = UltimaLista();
        EXPECT_EQ(Carga(r), (std::vector<std::string>{"1:1", "3:2"}));
        erp.Ui().Click(t.b_Remove_Todos);

        // One trader's order alone gets its own list, which takes no more.
        Seleciona(t.DBGrid1, {5});
        erp.Ui().Click(t.b_Adiciona);
        const int d = UltimaLista();
        EXPECT_EQ(Carga(d), (std::vector<std::string>{"5:1"}));
        erp.Ui().ClearLog();
        Seleciona(t.DBGrid1, {1});
        erp.Ui().Click(t.b_Adiciona);
        EXPECT_TRUE(erp.Ui().Shown("O Romaneio já possui um representante Dovozeda. Crie um novo Romaneio!! "));
        EXPECT_EQ(Carga(d).size(), 1u);
        erp.Ui().Click(t.b_Remove_Todos);
    });
}

TEST_F(LoadingList, UpDownAndReleaseReversesTheLoadingOrder) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_ORDEM_ENTREGA = 1, VALIDAR_TIPO_FRETE_ROMANEIO = 1");
    for (int p : {1, 2, 3}) Cria({.seq = p});
    GeraRomaneio([&](Tela& t) {
        erp.Ui().Click(t.b_Adiciona_Todos);
        const int r = UltimaLista();
        EXPECT_EQ(Carga(r), (std::vector<std::string>{"1:1", "2:2", "3:3"}));
        t.Q_Pedido_Romaneio->Locate("SEQUENCIAL_PEDIDO", 1);
        EXPECT_FALSE(t.b_Sobe->Enabled());
        EXPECT_TRUE(t.b_Desce->Enabled());
        erp.Ui().Click(t.b_Desce);
        EXPECT_EQ(Carga(r), (std::vector<std::string>{"1:2", "2:1", "3:3"}));
        EXPECT_EQ(t.Q_Pedido_Romaneio->FieldByName("SEQUENCIAL_PEDIDO").AsInteger(), 1);
        t.Q_Pedido_Romaneio->Locate("SEQUENCIAL_PEDIDO", 3);
        EXPECT_FALSE(t.b_Desce->Enabled());
        erp.Ui().Click(t.b_Sobe);
        EXPECT_EQ(Carga(r), (std::vector<std::string>{"1:3", "2:1", "3:2"}));

        // Mixed freight modes: refused, nothing released.
        Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_MODALIDADE_FRETE = 1 WHERE SEQUENCIAL_PEDIDO = 2");
        erp.Ui().Click(t.b_enviar);
        EXPECT_TRUE(erp.Ui().Shown("Não podem ser misturados em um mesmo Romaneio pedidos com Modalidades de Frete"));
        EXPECT_EQ(Scalar("SELECT EXPEDIDO FROM KORVA_VEN.ROMANEIO").AsInteger(), 0);
        Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_MODALIDADE_FRETE = 9");

        erp.Ui().Type(t.Edit1, "DOCA 2");
        erp.Ui().Click(t.b_enviar);
        EXPECT_EQ(rtl::VarToStr(Scalar("SELECT EXPEDIDO || '/' || OBSERVACOES FROM KORVA_VEN.ROMANEIO")), "1/DOCA 2");
        EXPECT_EQ(Carga(r), (std::vector<std::string>{"1:1", "2:3", "3:2"}));
        // Back to the screen without a list.
        EXPECT_FALSE(t.Q_Pedido_Romaneio->Active());
        EXPECT_EQ(t.Edit1->Text(), "");
        EXPECT_FALSE(t.b_Romaneio->Visible());  // no unreleased list of the user left
        EXPECT_EQ(t.gbRomaneio->Caption(), "Romaneio");
        EXPECT_EQ(t.Label4->Caption() + " " + t.Label5->Caption(), "0 0.000");
        EXPECT_TRUE(t.B_Sair->Enabled());
        for (vcl::TSpeedButton* b : {t.b_enviar, t.b_Remove, t.b_Remove_Todos}) EXPECT_FALSE(b->Enabled()) << b->Name();
    });
}

TEST_F(LoadingList, ReleaseWithoutSalesParametersIsRolledBackAndClosingAsksFirst) {
    Cria({.seq = 1});
    GeraRomaneio([&](Tela& t) {
        Seleciona(t.DBGrid1, {1});
        erp.Ui().Click(t.b_Adiciona);
        Exec("DELETE FROM KORVA_VEN.PARAMETROS");
        erp.Ui().Click(t.b_enviar);
        EXPECT_TRUE(erp.Ui().Shown("É necessário configurar o tipo da ordem do romaneio \rno programa de parâmetros de vendas. "));
        EXPECT_EQ(Scalar("SELECT EXPEDIDO FROM KORVA_VEN.ROMANEIO").AsInteger(), 0);
        EXPECT_TRUE(t.Q_Pedido_Romaneio->Active());
        // Closing with the list shown: No takes every order off.
        erp.Ui().AnswerTo("Deseja enviar o romaneio gerado para expedição ?", vcl::mrNo);
        EXPECT_TRUE(Fecha(t));
        EXPECT_EQ(Listas(), 0);
    });
}

// A released list whose order has expedited lots, chosen again for one
// more order: "<<" is not offered, and closing with No takes nothing off
// it either; the list and its orders stay as they are.
TEST_F(LoadingList, ClosingWithNoLeavesAListWithExpeditedLotsWhole) {
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET ALTERAR_PEDIDOS = 1");
    Exec("INSERT INTO KORVA_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (10, 'KORVA')");
    Cria({.seq = 1});
    Cria({.seq = 2});
    GeraRomaneio([&](Tela& t) {
        erp.Ui().AnswerTo("Deseja gerar um novo romaneio? ", vcl::mrYes);
        Seleciona(t.DBGrid1, {1});
        erp.Ui().Click(t.b_Adiciona);
        const int r = UltimaLista();
        erp.Ui().Click(t.b_enviar);
        ASSERT_EQ(Scalar("SELECT EXPEDIDO FROM KORVA_VEN.ROMANEIO").AsInteger(), 1);
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE) "
             "VALUES (1, 10, 1)");

        erp.Ui().AnswerTo("Deseja gerar um novo romaneio? ", vcl::mrNo);
        erp.Ui().OnModal<TF_DigitacaoPedidoSelecionaRomaneio>(
            "F_DigitacaoPedidoSelecionaRomaneio", [&](TF_DigitacaoPedidoSelecionaRomaneio& d) {
                d.NumEdit1->SetValue(r);
                erp.Ui().Click(d.B_Sair);
            });
        Seleciona(t.DBGrid1, {2});
        erp.Ui().Click(t.b_Adiciona);
        EXPECT_EQ(Carga(r), (std::vector<std::string>{"1:1", "2:2"}));
        EXPECT_FALSE(t.b_Remove_Todos->Enabled());

        erp.Ui().AnswerTo("Deseja enviar o romaneio gerado para expedição ?", vcl::mrNo);
        EXPECT_TRUE(Fecha(t));
        EXPECT_EQ(Carga(r), (std::vector<std::string>{"1:1", "2:2"}));
        EXPECT_EQ(Listas(), 1);
    });
}

// A list left with expedited lots and reopened with "Romaneio": neither
// "<" nor "<<" is offered on it, and nothing leaves it.
TEST_F(LoadingList, AListReopenedWithExpeditedLotsKeepsItsOrders) {
    Cria({.seq = 1});
    Cria({.seq = 2});
    int r = 0;
    GeraRomaneio([&](Tela& t) {
        Seleciona(t.DBGrid1, {1});
        erp.Ui().Click(t.b_Adiciona);
        r = UltimaLista();
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE) "
             "VALUES (1, 10, 1)");
        Seleciona(t.DBGrid1, {2});
        erp.Ui().Click(t.b_Adiciona);
        erp.Ui().AnswerTo("Deseja enviar o romaneio gerado para expedição ?", vcl::mrNo);
        EXPECT_TRUE(Fecha(t));
    });
    ASSERT_EQ(Carga(r), (std::vector<std::string>{"1:1", "2:2"}));
    lista->Free();
    GeraRomaneio([&](Tela& t) {
        ASSERT_TRUE(Reabre(t, r));
        EXPECT_FALSE(t.b_Remove->Enabled());
        EXPECT_FALSE(t.b_Remove_Todos->Enabled());
        // The current row, the one with lots, ctrl-clicked without a scroll.
        ASSERT_EQ(t.Q_Pedido_Romaneio->FieldByName("SEQUENCIAL_PEDIDO").AsInteger(), 1);
        erp.Ui().ClickGridCell(t.DBGrid2, 0, 0, {vcl::ssCtrl});
        erp.Ui().Click(t.b_Remove);
        EXPECT_EQ(Carga(r), (std::vector<std::string>{"1:1", "2:2"}));
        erp.Ui().AnswerTo("Deseja enviar o romaneio gerado para expedição ?", vcl::mrNo);
        EXPECT_TRUE(Fecha(t));
    });
    EXPECT_EQ(Carga(r), (std::vector<std::string>{"1:1", "2:2"}));
}

TEST_F(LoadingList, ChosenExistingListGetsTheNextNumbersAndTheDialogsRules) {
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET ALTERAR_PEDIDOS = 1");
    Exec("INSERT INTO KORVA_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (10, 'ANA')");
    Romaneio(500, "ANA", nullptr, 90);
    Romaneio(501, "ANA", nullptr, 91);
    Romaneio(502, "ANA", "LACRE-1", 0);
    Cria({.seq = 9, .romaneio = 500, .ordem = 5});
    Cria({.seq = 1});
    Cria({.seq = 2});
    GeraRomaneio([&](Tela& t) {
        erp.Ui().AnswerTo("Deseja gerar um novo romaneio? ", vcl::mrNo);
        erp.Ui().OnModal<TF_DigitacaoPedidoSelecionaRomaneio>(
            "F_DigitacaoPedidoSelecionaRomaneio", [&](TF_DigitacaoPedidoSelecionaRomaneio& d) {
                for (long double chave : {501.0L, 502.0L, 777.0L}) {
                    d.NumEdit1->SetValue(chave);
                    erp.Ui().Click(d.B_Sair);
                    EXPECT_TRUE(d.Visible()) << double(chave);
                }
                EXPECT_EQ(erp.Ui().Texts(), (std::vector<std::string>{"Deseja gerar um novo romaneio? ",
                                                                       "Atenção! Romaneio não encontrado.",
                                                                       "Atenção! Romaneio não encontrado.",
                                                                       "Atenção! Romaneio não encontrado."}));
                d.NumEdit1->SetValue(500);
                erp.Ui().Click(d.B_Sair);
            });
        Seleciona(t.DBGrid1, {1, 2});
        erp.Ui().Click(t.b_Adiciona);
        EXPECT_TRUE(t.existe_romaneio);
        EXPECT_EQ(Carga(500), (std::vector<std::string>{"1:6", "2:7", "9:5"}));
        EXPECT_EQ(Listas(), 3);
        // Another user's list emptied stays recorded.
        erp.Ui().Click(t.b_Remove_Todos);
        EXPECT_EQ(Listas(), 3);
    });
}

// Order 500 was listed free; before ">" another clerk put it on his list
// 41 (third to load) and billed it. It stays there, with its loading
// order, and is left out of this add as a refused order is; the others go
// on, to a new list and to one chosen in the dialog alike.
TEST_F(LoadingList, AnOrderAnotherClerkTookMeanwhileStaysOnHisList) {
    Exec("INSERT INTO KORVA_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (10, 'KORVA')");
    Romaneio(41, "ANA");
    Romaneio(42);
    Cria({.seq = 9, .romaneio = 42, .ordem = 5});
    for (int p : {1, 2, 500}) Cria({.seq = p});
    auto outroCaixa = [&] {
        Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 41, ORDEM_CARREGAMENTO = 3, SITUACAO = 'F', "
             "USUARIO_INCLUSAO_ROMANEIO = 'ANA' WHERE SEQUENCIAL_PEDIDO = 500");
    };
    auto livre = [&] {
        Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL, ORDEM_CARREGAMENTO = 0, SITUACAO = 'A', "
             "USUARIO_INCLUSAO_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO = 500");
    };
    GeraRomaneio([&](Tela& t) {
        // A new list.
        Seleciona(t.DBGrid1, {1, 500});
        outroCaixa();
        erp.Ui().Click(t.b_Adiciona);
        const int r = std::stoi(t.sequencial_romaneio);  // below the other clerks' keys
        EXPECT_EQ(Carga(r), (std::vector<std::string>{"1:1"}));
        EXPECT_EQ(Carga(41), (std::vector<std::string>{"500:3"}));
        EXPECT_EQ(rtl::VarToStr(Scalar("SELECT USUARIO_INCLUSAO_ROMANEIO FROM KORVA_VEN.PEDIDO WHERE "
                                       "SEQUENCIAL_PEDIDO = 500")),
                  "ANA");
        EXPECT_EQ(t.Label4->Caption(), "1");
        erp.Ui().Click(t.b_Remove_Todos);
    });
    livre();
    lista->Free();
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET ALTERAR_PEDIDOS = 1");
    GeraRomaneio([&](Tela& t) {
        // A list chosen in the dialog, whose orders follow its highest number.
        erp.Ui().AnswerTo("Deseja gerar um novo romaneio? ", vcl::mrNo);
        erp.Ui().OnModal<TF_DigitacaoPedidoSelecionaRomaneio>(
            "F_DigitacaoPedidoSelecionaRomaneio", [&](TF_DigitacaoPedidoSelecionaRomaneio& d) {
                d.NumEdit1->SetValue(42);
                erp.Ui().Click(d.B_Sair);
            });
        Seleciona(t.DBGrid1, {2, 500});
        outroCaixa();
        erp.Ui().Click(t.b_Adiciona);
        EXPECT_EQ(Carga(42), (std::vector<std::string>{"2:6", "9:5"}));
        EXPECT_EQ(Carga(41), (std::vector<std::string>{"500:3"}));
        erp.Ui().Click(t.b_Remove_Todos);
    });
}

// Clerk A's screen shows his list with orders 1, 2, 3 and 500. Meanwhile
// clerk B, on his own screen, takes 500 off it onto his list: A's "<" on
// 2 and 500 takes 2 off and leaves 500 on B's list with its loading
// order. Then B releases A's list and it is billed (order 1, whose items
// were shipped): A's "<" on 3 and 1 stops with the invoice's message
// before anything is written, and the list keeps both orders and its row.
TEST_F(LoadingList, TakingOffLeavesAnOrderAnotherClerkMovedOrBilledMeanwhile) {
    for (int p : {1, 2, 3, 9, 500}) Cria({.seq = p});
    // Clerk B's own screen, opened from the order list as "&Gerar Romaneio" opens it.
    auto outroCaixa = [&](const std::function<void(Tela&)>& acao) {
        erp.Ui().OnModal<Tela>("F_AdicionaPedidoRomaneio", [&](Tela& b) {
            acao(b);
            if (b.Visible()) b.Close();
        });
        U_DigitacaoPedido::AdicionaPedidoRomaneio(*lista, false, "");
    };
    int m = 0;
    GeraRomaneio([&](Tela& t) {
        Seleciona(t.DBGrid1, {1, 2, 3, 500});
        erp.Ui().Click(t.b_Adiciona);
        const int r = std::stoi(t.sequencial_romaneio);
        outroCaixa([&](Tela& b) {
            Seleciona(b.DBGrid1, {9});
            erp.Ui().Click(b.b_Adiciona);
            m = std::stoi(b.sequencial_romaneio);
            ASSERT_TRUE(Reabre(b, r));
            Seleciona(b.DBGrid2, {500});
            erp.Ui().Click(b.b_Remove);
            ASSERT_TRUE(Reabre(b, m));
            Seleciona(b.DBGrid1, {500});
            erp.Ui().Click(b.b_Adiciona);
            erp.Ui().AnswerTo("Deseja enviar o romaneio gerado para expedição ?", vcl::mrYes);
        });
        ASSERT_EQ(Carga(m), (std::vector<std::string>{"9:1", "500:2"}));

        Seleciona(t.DBGrid2, {2, 500});
        erp.Ui().Click(t.b_Remove);
        EXPECT_EQ(Carga(m), (std::vector<std::string>{"9:1", "500:2"}));
        EXPECT_EQ(Carga(r), (std::vector<std::string>{"1:1", "3:2"}));
        EXPECT_EQ(t.Label4->Caption(), "2");

        outroCaixa([&](Tela& b) {
            ASSERT_TRUE(Reabre(b, r));
            erp.Ui().Click(b.b_enviar);
        });
        // Shipped, and taxed as the billing needs it.
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 100, QUANTIDADE_PESO = 100 "
             "WHERE SEQUENCIAL_PEDIDO = 1");
        Exec("INSERT INTO KORVA_MAT.ESTADO (UF, CODIGO_REGIAO_UF) VALUES ('SP', '2')");
        Exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
             "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA) VALUES (1, 1, 2, '000', 5101, 12)");
        Exec("UPDATE KORVA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 1");
        Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(" + std::to_string(r) + "); END;");
        ASSERT_EQ(rtl::VarToStr(Scalar("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1")), "F");

        Seleciona(t.DBGrid2, {3, 1});
        erp.Ui().Click(t.b_Remove);
        EXPECT_TRUE(erp.Ui().Shown("Operação não Permitida! O Pedido (1), está Faturado!"));
        EXPECT_EQ(Carga(r), (std::vector<std::string>{"1:1", "3:2"}));
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " + std::to_string(r))
                      .AsInteger(),
                  1);
        EXPECT_EQ(Scalar("SELECT SEQUENCIAL_ROMANEIO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = 1").AsInteger(),
                  r);
        erp.Ui().AnswerTo("Deseja enviar o romaneio gerado para expedição ?", vcl::mrYes);
    });
}

TEST_F(LoadingList, AllOnAShownListEndTheirPeriodOnTheListsFinalDateBox) {
    // Orders 1 and 2 of yesterday are the order list's; order 3 is today's.
    for (int p : {1, 2, 3}) Cria({.seq = p});
    Exec("UPDATE KORVA_VEN.PEDIDO SET DATA_EMISSAO = TRUNC(SYSDATE) - 1 WHERE SEQUENCIAL_PEDIDO IN (1, 2)");
    const rtl::TDateTime hoje = rtl::DateOf(U_KORVA::RetornaDataServidor());
    GeraRomaneio(
        [&](Tela& t) {
            Seleciona(t.DBGrid1, {1});
            erp.Ui().Click(t.b_Adiciona);
            const int r = UltimaLista();
            // The delivery-date filter keeps to the list's emission period.
            erp.Ui().Click(t.CHK_FiltroData);
            t.EDT_DataInicial->SetDate(hoje + 1);
            t.EDT_DataFinal->SetDate(hoje + 1);
            erp.Ui().Click(t.B_Filtrar);
            EXPECT_EQ(t.Q_Pedidos->RecordCount(), 1);
            // The final date moved on the order list, not searched again.
            lista->DataFinal->SetDate(hoje);
            erp.Ui().Click(t.b_Adiciona_Todos);
            EXPECT_EQ(Carga(r), (std::vector<std::string>{"1:1", "2:2", "3:3"}));
            erp.Ui().Click(t.b_Remove_Todos);
        },
        [&] {
            erp.Ui().Select(lista->ComboPeriodo, "Periodo Personalizado");
            lista->Data->SetDate(hoje - 1);
            lista->DataFinal->SetDate(hoje - 1);
        });
}

// The "_" of a user name is a name character: JOAOXSILVA's rights (change
// orders, see only his own) are not JOAO_SILVA's.
TEST_F(LoadingList, TheConnectedUserGetsHisOwnRightsRow) {
    Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, ALTERAR_PEDIDOS, VISUALIZA_PEDIDOS_USUARIO, "
         "PERMITE_GERAR_ROM_TELA_PEDIDO) VALUES (2, 'JOAOXSILVA', 1, 1, 1)");
    Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, ALTERAR_PEDIDOS, VISUALIZA_PEDIDOS_USUARIO, "
         "PERMITE_GERAR_ROM_TELA_PEDIDO) VALUES (3, 'JOAO_SILVA', 0, 0, 1)");
    erp.SetUser("JOAO_SILVA");
    Cria({.seq = 1});  // typed by KORVA
    GeraRomaneio([&](Tela& t) {
        EXPECT_FALSE(t.chkMeusPedidos->Checked());
        EXPECT_TRUE(t.chkMeusPedidos->Enabled());
        EXPECT_EQ(t.Q_Pedidos->RecordCount(), 1);
        // Without the right to change orders: a new list at once, no question.
        Seleciona(t.DBGrid1, {1});
        erp.Ui().Click(t.b_Adiciona);
        EXPECT_EQ(Carga(UltimaLista()), (std::vector<std::string>{"1:1"}));
        EXPECT_FALSE(erp.Ui().Shown("Deseja gerar um novo romaneio? "));
        erp.Ui().Click(t.b_Remove_Todos);
    });
}

// An add whose every order is refused leaves the new list empty; reopened
// later with "Romaneio", "<<" deletes it and the screen has no list again.
TEST_F(LoadingList, AllOffAnEmptyReopenedListDeletesIt) {
    Exec("INSERT INTO KORVA_PCP.PARAMETROS (CODIGO_EMPRESA, UTILIZA_PRODUCAO_ENCOMENDA) VALUES (1, 1)");
    Cria({.seq = 1, .producao = "PR"});
    int r = 0;
    GeraRomaneio([&](Tela& t) {
        Seleciona(t.DBGrid1, {1});
        erp.Ui().Click(t.b_Adiciona);
        EXPECT_TRUE(erp.Ui().Shown("Atenção! Pedido 1 está em produção!"));
        r = UltimaLista();
        EXPECT_TRUE(Carga(r).empty());
        EXPECT_TRUE(Fecha(t));
    });
    lista->Free();
    GeraRomaneio([&](Tela& t) {
        EXPECT_TRUE(Reabre(t, r));
        EXPECT_EQ(t.gbRomaneio->Caption(), " Romaneio Número - " + std::to_string(r));
        erp.Ui().ClearLog();
        EXPECT_TRUE(erp.Ui().Click(t.b_Remove_Todos));
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{});
        EXPECT_EQ(Listas(), 0);
        EXPECT_FALSE(t.Q_Pedido_Romaneio->Active());
        EXPECT_EQ(t.gbRomaneio->Caption(), "Romaneio");
        EXPECT_EQ(t.Label4->Caption() + " " + t.Label5->Caption(), "0 0.000");
        EXPECT_TRUE(t.B_Sair->Enabled());
        EXPECT_FALSE(t.b_enviar->Enabled());
        EXPECT_FALSE(t.b_Romaneio->Visible());
    });
}

// ---- the loading-sequence variant ----------------------------------------------------------

class LoadingSequence : public LoadingList {
protected:
    void SetUp() override {
        LoadingList::SetUp();
        Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_ORDEM_CARREGAMENTO = 1");
    }
};

TEST_F(LoadingSequence, SharedNumbersCostObjectsExpeditedOrdersAndNoClosing) {
    Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, CODIGO_OBJETO_CUSTO) "
         "VALUES (2, 'EXPORTACAO', 1, 44)");
    for (int p : {1, 2, 3, 4, 5}) Cria({.seq = p});
    Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 2 WHERE SEQUENCIAL_PEDIDO = 5");
    GeraRomaneio([&](Tela& t) {
        EXPECT_EQ(std::string(t.ClassName()), "TF_AdicionaPedidoRomaneioCarregamento");
        EXPECT_EQ(t.chkMeusPedidos, nullptr);
        Seleciona(t.DBGrid1, {1, 2, 3});
        erp.Ui().Click(t.b_Adiciona);
        const int r = UltimaLista();
        EXPECT_EQ(Carga(r), (std::vector<std::string>{"1:1", "2:2", "3:3"}));  // a new list: by position
        Seleciona(t.DBGrid1, {4});
        erp.Ui().Click(t.b_Adiciona);
        EXPECT_EQ(Carga(r), (std::vector<std::string>{"1:1", "2:2", "3:3", "4:4"}));

        // Another cost object: refused with its message, nothing attached.
        Seleciona(t.DBGrid1, {5});
        erp.Ui().Click(t.b_Adiciona);
        EXPECT_TRUE(erp.Ui().Shown("A categoria do pedido (5) não possui o mesmo objeto de custo do romaneio!"));
        EXPECT_EQ(Carga(r).size(), 4u);

        // The screen stays open while the list holds orders.
        EXPECT_FALSE(Fecha(t));

        // "<<" spares an order with expedited lots, and does not look at
        // whether it is invoiced.
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE) "
             "VALUES (1, 30, 1)");
        Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 3");
        t.Q_Pedido_Romaneio->Close();
        t.Q_Pedido_Romaneio->Open();
        erp.Ui().Click(t.b_Remove_Todos);
        EXPECT_FALSE(erp.Ui().Shown("está Faturado!"));
        EXPECT_EQ(Carga(r), (std::vector<std::string>{"3:3"}));
        EXPECT_EQ(Listas(), 1);
        EXPECT_FALSE(t.Q_Pedido_Romaneio->Active());
    });
}

// The variant weighs each order's own lots: "<" with several rows selected
// takes off only those without expedited lots, and a list reopened with
// "Romaneio" offers "<" and "<<" as its current order's lots allow.
TEST_F(LoadingSequence, TakingOffSparesEachOrderWithExpeditedLots) {
    for (int p : {1, 2, 3}) Cria({.seq = p});
    int r = 0;
    GeraRomaneio([&](Tela& t) {
        Seleciona(t.DBGrid1, {1, 2, 3});
        erp.Ui().Click(t.b_Adiciona);
        r = UltimaLista();
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE) "
             "VALUES (1, 10, 1)");
        t.Q_Pedido_Romaneio->Close();
        t.Q_Pedido_Romaneio->Open();
        Seleciona(t.DBGrid2, {1, 2});  // 2, without lots, current
        ASSERT_TRUE(erp.Ui().Click(t.b_Remove));
        EXPECT_EQ(Carga(r), (std::vector<std::string>{"1:1", "3:2"}));
        Seleciona(t.DBGrid2, {3});
        ASSERT_TRUE(erp.Ui().Click(t.b_Remove_Todos));
        EXPECT_EQ(Carga(r), (std::vector<std::string>{"1:1"}));
    });
    lista->Free();
    GeraRomaneio([&](Tela& t) {
        ASSERT_TRUE(Reabre(t, r));
        EXPECT_FALSE(t.b_Remove->Enabled());
        EXPECT_FALSE(t.b_Remove_Todos->Enabled());
        EXPECT_TRUE(t.b_Adiciona_Todos->Enabled());
        Seleciona(t.DBGrid1, {2});
        erp.Ui().Click(t.b_Adiciona);
        EXPECT_EQ(Carga(r), (std::vector<std::string>{"1:1", "2:2"}));
        Seleciona(t.DBGrid2, {2});
        EXPECT_TRUE(t.b_Remove->Enabled());
        erp.Ui().Click(t.b_Remove_Todos);
    });
    EXPECT_EQ(Carga(r), (std::vector<std::string>{"1:1"}));
}

// The variant's shared loading order: an order another clerk put on his
// list after this screen listed it is neither moved nor renumbered.
TEST_F(LoadingSequence, AnOrderAnotherClerkTookMeanwhileStaysOnHisList) {
    Romaneio(41, "ANA");
    for (int p : {1, 2, 500}) Cria({.seq = p});
    auto outroCaixa = [&] {
        Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 41, ORDEM_CARREGAMENTO = 3 WHERE SEQUENCIAL_PEDIDO = 500");
    };
    GeraRomaneio([&](Tela& t) {
        Seleciona(t.DBGrid1, {1});
        erp.Ui().Click(t.b_Adiciona);
        const int r = std::stoi(t.sequencial_romaneio);  // below the other clerks' keys
        // On the shown list: the orders added together take its count.
        Seleciona(t.DBGrid1, {2, 500});
        outroCaixa();
        erp.Ui().Click(t.b_Adiciona);
        EXPECT_EQ(Carga(r), (std::vector<std::string>{"1:1", "2:2"}));
        EXPECT_EQ(Carga(41), (std::vector<std::string>{"500:3"}));
        erp.Ui().Click(t.b_Remove_Todos);
    });
}

// The list's titles sort it; the sort stays through the re-reads of the
// adds, and ">>" still numbers after the list's highest loading order.
TEST_F(LoadingSequence, ListTitlesSortAndAddsAfterwardsKeepTheNumbering) {
    for (int p : {1, 2, 3, 4, 5}) Cria({.seq = p});
    GeraRomaneio([&](Tela& t) {
        Seleciona(t.DBGrid1, {1, 2, 3});
        erp.Ui().Click(t.b_Adiciona);
        const int r = UltimaLista();
        t.Q_Pedido_Romaneio->Locate("SEQUENCIAL_PEDIDO", 3);
        erp.Ui().Click(t.b_Sobe);
        EXPECT_EQ(Carga(r), (std::vector<std::string>{"1:1", "2:3", "3:2"}));
        auto linhas = [&] {
            std::vector<int> v;
            for (t.Q_Pedido_Romaneio->First(); !t.Q_Pedido_Romaneio->Eof(); t.Q_Pedido_Romaneio->Next())
                v.push_back(t.Q_Pedido_Romaneio->FieldByName("SEQUENCIAL_PEDIDO").AsInteger());
            return v;
        };
        EXPECT_EQ(linhas(), (std::vector<int>{1, 3, 2}));  // by loading order

        erp.Ui().ClearLog();
        erp.Ui().ClickGridTitle(t.DBGrid2, 1);  // "Pedido"
        EXPECT_EQ(erp.Ui().Texts(), std::vector<std::string>{});
        EXPECT_EQ(linhas(), (std::vector<int>{1, 2, 3}));

        erp.Ui().Click(t.b_Adiciona_Todos);
        EXPECT_EQ(Carga(r), (std::vector<std::string>{"1:1", "2:3", "3:2", "4:4", "5:5"}));
        EXPECT_EQ(linhas(), (std::vector<int>{1, 2, 3, 4, 5}));
        EXPECT_EQ(t.Label4->Caption(), "5");
        erp.Ui().Click(t.b_Remove_Todos);
        EXPECT_EQ(Listas(), 0);
    });
}

// ">>" on a shown list: a failure inside the overdue customer's login ends
// the whole add there, where a cost-object refusal only skips its order.
TEST_F(LoadingSequence, AFailingLoginEndsTheWholeAddAll) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET VALIDA_CLIENTE_DEV_ROMANEIO = 1");
    Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (2, 'CARTEIRA', 'CO')");
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, CODIGO_EMPRESA_LOCAL, "
         "NUMERO_TITULO, DATA_VENCIMENTO, VALOR, ID_ESPECIE_COBRANCA) VALUES (1, 9, 1, 'T-1', TRUNC(SYSDATE) - 10, 50, 2)");
    Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, ID_ENTIDADE, "
         "SEQUENCIAL_SITUACAO_CLIENTE, UF) VALUES (9, 'ACOUGUE ATRASADO', 'ATRASADO', 1, 1, 'SP')");
    Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, CODIGO_OBJETO_CUSTO) "
         "VALUES (2, 'EXPORTACAO', 1, 44)");
    for (int p : {1, 2, 4}) Cria({.seq = p});
    Cria({.seq = 3, .cliente = 9});
    Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 2 WHERE SEQUENCIAL_PEDIDO = 2");
    GeraRomaneio([&](Tela& t) {
        Seleciona(t.DBGrid1, {1});
        erp.Ui().Click(t.b_Adiciona);
        const int r = UltimaLista();
        erp.Ui().AnswerTo("possui título vencido desde", vcl::mrYes);
        erp.Ui().ExpectRaise("conexão perdida");
        erp.Ui().OnModal<vcl::TCustomForm>("TF_Login_Confirmacao", [](vcl::TCustomForm&) {
            throw std::runtime_error("conexão perdida");
        });
        erp.Ui().ClearLog();
        erp.Ui().Click(t.b_Adiciona_Todos);
        // 2 refused by its cost object, 3's login failed: 4 is never tried.
        EXPECT_TRUE(erp.Ui().Shown("A categoria do pedido (2) não possui o mesmo objeto de custo do romaneio!"));
        EXPECT_EQ(Carga(r), (std::vector<std::string>{"1:1"}));
        erp.Ui().Click(t.b_Remove_Todos);
    });
}

// "&Sair" follows the list on the screen: usable while it holds no order
// (every order of the add refused), not once it holds one.
TEST_F(LoadingSequence, ExitFollowsWhetherTheShownListHoldsOrders) {
    Exec("INSERT INTO KORVA_PCP.PARAMETROS (CODIGO_EMPRESA, UTILIZA_PRODUCAO_ENCOMENDA) VALUES (1, 1)");
    Cria({.seq = 1, .producao = "PR"});
    auto emProducao = [&](const char* situacao) {
        Exec(std::string("UPDATE KORVA_VEN.PEDIDO SET SITUACAO_PRODUCAO = '") + situacao + "'");
    };
    GeraRomaneio([&](Tela& t) {
        erp.Ui().Click(t.b_Adiciona_Todos);
        EXPECT_TRUE(erp.Ui().Shown("Atenção! Pedido 1 está em produção!"));
        const int r = UltimaLista();
        EXPECT_TRUE(t.Q_Pedido_Romaneio->Active());
        EXPECT_TRUE(t.B_Sair->Enabled());
        EXPECT_TRUE(t.b_enviar->Enabled());

        emProducao("FI");
        erp.Ui().Click(t.b_Adiciona_Todos);
        EXPECT_EQ(Carga(r), (std::vector<std::string>{"1:1"}));
        EXPECT_FALSE(t.B_Sair->Enabled());
        emProducao("PR");
        erp.Ui().Click(t.b_Remove_Todos);
        EXPECT_TRUE(t.B_Sair->Enabled());

        erp.Ui().ClearLog();
        Seleciona(t.DBGrid1, {1});
        erp.Ui().Click(t.b_Adiciona);
        EXPECT_TRUE(erp.Ui().Shown("Atenção! Pedido 1 está em produção!"));
        EXPECT_TRUE(t.Q_Pedido_Romaneio->Active());
        EXPECT_TRUE(t.B_Sair->Enabled());
    });
}

TEST_F(LoadingSequence, ReleaseAlwaysAsksTheRegistryAndABlockedCustomerStopsIt) {
    Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET CONSULTA_SIT_CLIENTE_SEFAZ = 1");
    fake::FakeHttpServer servidor([](const fake::Request&) {
        return fake::Response{
            200, "text/xml",
            "<retConsCad versao=\"2.00\"><infCons><cStat>111</cStat><xMotivo>ok</xMotivo><UF>SP</UF><infCad><IE>1</IE>"
            "<CNPJ>66777888000122</CNPJ><UF>SP</UF><cSit>0</cSit><xNome>CASA</xNome></infCad></infCons></retConsCad>"};
    });
    Exec("INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, "
         "EDOC_USUARIO, EDOC_SENHA) VALUES (1, 'M', '127.0.0.1', :P, 'GRUPO 1', 'api', 'x')",
         {{"P", rtl::Variant(std::to_string(servidor.Port()))}});
    Cria({.seq = 1});
    GeraRomaneio([&](Tela& t) {
        Seleciona(t.DBGrid1, {1});
        erp.Ui().Click(t.b_Adiciona);
        const int r = UltimaLista();
        erp.Ui().OnModal<vcl::TCustomForm>("TF_ExpedicaoNovoConsultaClienteSefaz", [](vcl::TCustomForm& f) { f.Close(); });
        erp.Ui().Click(t.b_enviar);
        EXPECT_TRUE(erp.Ui().Shown("OPERAÇÃO NÃO PERMITIDA! O Romaneio (" + std::to_string(r) +
                                   ") possui Cliente(s) Bloqueado(s). "));
        EXPECT_EQ(Scalar("SELECT EXPEDIDO FROM KORVA_VEN.ROMANEIO").AsInteger(), 0);
        EXPECT_GE(servidor.Requests().size(), 1u);
        erp.Ui().Click(t.b_Remove_Todos);
    });
}

// ---- cancelling an order -------------------------------------------------------------------

// The checkout client as the card-payment step calls it.
struct CheckoutFalso : U_DigitacaoPedidoCancelamento::TCheckout {
    static inline std::vector<std::string>* chamadas = nullptr;
    static inline std::string consulta = "OK";
    std::string ConsultarPagamentoIDLink(const std::string& p, std::string& json) override {
        chamadas->push_back("consulta " + p);
        json = "{\"orderNumber\":\"ON-77\"}";
        return consulta;
    }
    std::string CancelarTransacao(const std::string& p, std::string&) override {
        chamadas->push_back("cancela " + p);
        return "OK";
    }
    std::string ExcluirLinkPagamento(const std::string& p, std::string&) override {
        chamadas->push_back("exclui " + p);
        return "OK";
    }
    std::string getCamposJsonString(const std::string& json, const std::string& campo) override {
        return json.find(campo) != std::string::npos ? "ON-77" : "";
    }
};

class OrderCancel : public LoadingList {
protected:
    std::vector<std::string> chamadas;
    void SetUp() override {
        LoadingList::SetUp();
        Exec("UPDATE KORVA_RH.FUNCIONARIO SET CANCELAR_PEDIDO = 1");
        for (const char* m : {"INSERT INTO KORVA_VEN.MOTIVO_CANCELAMENTO VALUES (1, 'AUTOMATICO')",
                              "INSERT INTO KORVA_VEN.MOTIVO_CANCELAMENTO VALUES (2, 'DESISTENCIA DO CLIENTE')",
                              "INSERT INTO KORVA_VEN.MOTIVO_CANCELAMENTO VALUES (3, 'SEM ESTOQUE')"})
            Exec(m);
        CheckoutFalso::chamadas = &chamadas;
        // No checkout client unless the test puts one in, whichever suite
        // ran before.
        U_DigitacaoPedidoCancelamento::CriaCheckout = nullptr;
    }
    void TearDown() override {
        U_DigitacaoPedidoCancelamento::CriaCheckout = nullptr;
        CheckoutFalso::consulta = "OK";
        LoadingList::TearDown();
    }
    // "&Cancela" on the order; `motivo` is what the reason dialog gets
    // (empty: it is not expected to open).
    void Cancela(int pedido, const std::function<void(TF_DigitacaoPedidoCancelamento&)>& motivo = {}) {
        if (!lista) AbreLista();
        ASSERT_TRUE(lista->MainTable->Locate("SEQUENCIAL_PEDIDO", pedido));
        bool aberto = false;
        erp.Ui().OnModal<TF_DigitacaoPedidoCancelamento>(
            "F_DigitacaoPedidoCancelamento", [&](TF_DigitacaoPedidoCancelamento& d) {
                aberto = true;
                if (motivo) motivo(d);
                if (!d.ModalDone() && d.ModalResult() == vcl::mrNone) d.Close();
            });
        erp.Ui().Click(lista->B_Cancela);
        EXPECT_EQ(aberto, bool(motivo)) << pedido;
    }
    std::string Situacao(int pedido) {
        return rtl::VarToStr(Scalar("SELECT SITUACAO || '/' || SEQUENCIAL_MOTIVO_CANCELAMENTO FROM KORVA_VEN.PEDIDO "
                                    "WHERE SEQUENCIAL_PEDIDO = :P",
                                    {{"P", rtl::Variant(int64_t(pedido))}}));
    }
    // Confirms with the reason of that description.
    static std::function<void(TF_DigitacaoPedidoCancelamento&)> Motivo(testsupport::ErpDatabase& erp,
                                                                       const char* descricao) {
        return [&erp, descricao](TF_DigitacaoPedidoCancelamento& d) {
            erp.Ui().Select(d.cmbMotivo, descricao);
            erp.Ui().Click(d.btnConfirmar);
        };
    }
};

TEST_F(OrderCancel, GuardsStopBeforeTheReasonDialog) {
    Cria({.seq = 1});
    Cria({.seq = 2, .situacao = "F"});
    Cria({.seq = 3, .situacao = "F"});
    Cria({.seq = 4});
    Exec("INSERT INTO KORVA_VEN.BOLETIM_PEDIDO_REFATURADO VALUES (1, 1, 8123)");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, SITUACAO) VALUES (50, 2, 'A')");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, SITUACAO) VALUES (51, 3, 'C')");
    Exec("INSERT INTO KORVA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO (ID_RETORNO_ROTEIRIZADOR_PEDIDO, ID_RETORNO_ROTEIRIZADOR, "
         "SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (1, 31, 4, 1)");
    erp.Ui().AnswerAlways("Deseja cancelar o pedido selecionado ?", vcl::mrYes);
    Cancela(1);
    EXPECT_TRUE(erp.Ui().Shown("Não é possivel Cancelar o Pedido 1, ele esta vinculado ao Boletim de Ocorrencia 8123"));
    Cancela(2);
    EXPECT_TRUE(erp.Ui().Shown("É necessário cancelar a(s) nota(s) referente(s) a este pedido! "));
    erp.Ui().AnswerTo("Confirma o cancelamento do pedido?", vcl::mrNo);
    Cancela(3);
    erp.Ui().AnswerTo("O pedido que está tentando cancelar está vinculado ao roteirizador 31, deseja realmente "
                      "cancelar o pedido?",
                      vcl::mrNo);
    Cancela(4);
    for (int p : {1, 4}) EXPECT_EQ(Situacao(p), "A/") << p;
    for (int p : {2, 3}) EXPECT_EQ(Situacao(p), "F/") << p;
    EXPECT_TRUE(erp.Ui().Unused().empty());
}

TEST_F(OrderCancel, ReasonRequiredThenTheDatabaseCancelsAndTheListShowsIt) {
    Cria({.seq = 1});
    Cria({.seq = 3, .situacao = "F"});
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, SITUACAO) VALUES (51, 3, 'C')");
    Exec("INSERT INTO KORVA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO (ID_RETORNO_ROTEIRIZADOR_PEDIDO, ID_RETORNO_ROTEIRIZADOR, "
         "SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (1, 31, 1, 1)");
    erp.Ui().AnswerAlways("Deseja cancelar o pedido selecionado ?", vcl::mrYes);
    erp.Ui().AnswerTo("vinculado ao roteirizador 31", vcl::mrYes);
    Cancela(1, [&](TF_DigitacaoPedidoCancelamento& d) {
        std::vector<std::string> motivos;
        for (d.Q_Motivo->First(); !d.Q_Motivo->Eof(); d.Q_Motivo->Next())
            motivos.push_back(d.Q_Motivo->FieldByName("DESCRICAO").AsString());
        EXPECT_EQ(motivos, (std::vector<std::string>{" ", "DESISTENCIA DO CLIENTE", "SEM ESTOQUE"}));
        erp.Ui().Click(d.btnConfirmar);
        EXPECT_TRUE(erp.Ui().Shown("É Necessário Informar o Motivo de Cancelamento!"));
        EXPECT_EQ(d.ModalResult(), vcl::mrNone);
        Motivo(erp, "SEM ESTOQUE")(d);
    });
    EXPECT_EQ(Situacao(1), "C/3");
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT USUARIO_CANCELAMENTO || TO_CHAR(DATA_CANCELAMENTO, ' DD/MM/YYYY') FROM "
                                   "KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1")),
              "KORVA 02/03/2026");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO").AsInteger(), 1);
    EXPECT_EQ(lista->MainTable->FieldByName("SEQUENCIAL_PEDIDO").AsInteger(), 1);
    EXPECT_EQ(lista->MainTable->FieldByName("SITUACAO_PED").AsString(), "Cancelado");
    EXPECT_FALSE(lista->B_Cancela->Enabled());

    // A billed order whose invoices are all cancelled asks once more.
    erp.Ui().AnswerTo("Confirma o cancelamento do pedido?", vcl::mrYes);
    Cancela(3, Motivo(erp, "DESISTENCIA DO CLIENTE"));
    EXPECT_EQ(Situacao(3), "C/2");
}

TEST_F(OrderCancel, CardPaymentStep) {
    Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API) VALUES "
         "(2, 'CARTAO LOJA', 'CT', '2')");
    Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API) VALUES "
         "(3, 'CARTAO CHECKOUT', 'CT', '1')");
    for (int p : {1, 2, 3}) Cria({.seq = p});
    Exec("UPDATE KORVA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 2 WHERE SEQUENCIAL_PEDIDO = 1");
    Exec("UPDATE KORVA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 3, ID_LINK = 'LNK' WHERE SEQUENCIAL_PEDIDO IN (2, 3)");
    erp.Ui().AnswerAlways("Deseja cancelar o pedido selecionado ?", vcl::mrYes);

    // A card species the checkout does not serve: closed, nothing cancelled.
    Cancela(1, Motivo(erp, "SEM ESTOQUE"));
    EXPECT_EQ(Situacao(1), "A/");

    // Without the checkout client the order with a link stays as it was.
    Cancela(2, [&](TF_DigitacaoPedidoCancelamento& d) {
        Motivo(erp, "SEM ESTOQUE")(d);
        EXPECT_TRUE(erp.Ui().Shown("Erro cancelamento Cielo (ConsultarPagamentoIDLink) \rCheckout Cielo não disponível."));
        EXPECT_EQ(d.ModalResult(), vcl::mrNone);
    });
    EXPECT_EQ(Situacao(2), "A/");

    // A lookup that failed says nothing of a payment: the link and the
    // order stay, with the step's error.
    U_DigitacaoPedidoCancelamento::CriaCheckout = []() -> std::unique_ptr<U_DigitacaoPedidoCancelamento::TCheckout> {
        return std::make_unique<CheckoutFalso>();
    };
    CheckoutFalso::consulta = "Retorno da API vazio. Por favor verifique.";
    Cancela(2, [&](TF_DigitacaoPedidoCancelamento& d) {
        Motivo(erp, "SEM ESTOQUE")(d);
        EXPECT_TRUE(erp.Ui().Shown("Erro cancelamento Cielo (ConsultarPagamentoIDLink) \rRetorno da API vazio. Por "
                                   "favor verifique."));
        EXPECT_EQ(d.ModalResult(), vcl::mrNone);
    });
    EXPECT_EQ(chamadas, (std::vector<std::string>{"consulta 2"}));
    EXPECT_EQ(Situacao(2), "A/");
    chamadas.clear();
    // A link never paid (the acquirer knows no payment through it): no
    // void, the link deleted, the order cancelled.
    CheckoutFalso::consulta = U_DigitacaoPedidoCancelamento::kLinkSemPagamento;
    Cancela(2, Motivo(erp, "SEM ESTOQUE"));
    EXPECT_EQ(chamadas, (std::vector<std::string>{"consulta 2", "exclui 2"}));
    EXPECT_EQ(Situacao(2), "C/3");
    chamadas.clear();
    CheckoutFalso::consulta = "OK";
    Cancela(3, Motivo(erp, "SEM ESTOQUE"));
    EXPECT_EQ(chamadas, (std::vector<std::string>{"consulta 3", "cancela 3", "exclui 3"}));
    EXPECT_EQ(Situacao(3), "C/3");
}

// The list may be minutes old: an order another workstation billed after
// the list was read keeps its card payment and stays billed while its
// invoice stands; once the invoice is cancelled the order can go.
TEST_F(OrderCancel, OrderBilledMeanwhileIsNotCancelled) {
    Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API) VALUES "
         "(3, 'CARTAO CHECKOUT', 'CT', '1')");
    Cria({.seq = 5});
    Exec("UPDATE KORVA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 3, ID_LINK = 'LNK', ORDER_NUMBER_LINK = 'ON-5' "
         "WHERE SEQUENCIAL_PEDIDO = 5");
    U_DigitacaoPedidoCancelamento::CriaCheckout = []() -> std::unique_ptr<U_DigitacaoPedidoCancelamento::TCheckout> {
        return std::make_unique<CheckoutFalso>();
    };
    erp.Ui().AnswerAlways("Deseja cancelar o pedido selecionado ?", vcl::mrYes);
    AbreLista();
    ASSERT_TRUE(lista->MainTable->Locate("SEQUENCIAL_PEDIDO", 5));
    ASSERT_NE(lista->MainTable->FieldByName("CONDICAO_PEDIDO").AsString(), "FATURADO");
    testsupport::OutraEstacao outra(erp.Engine());
    outra.Conexao().Execute("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 5");
    outra.Conexao().Execute("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, SITUACAO) "
                            "VALUES (60, 5, 'A')");
    Cancela(5, Motivo(erp, "SEM ESTOQUE"));
    EXPECT_TRUE(erp.Ui().Shown("É necessário cancelar a(s) nota(s) referente(s) a este pedido! "));
    EXPECT_EQ(Situacao(5), "F/");
    EXPECT_TRUE(chamadas.empty());

    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = 60");
    erp.Ui().AnswerTo("Confirma o cancelamento do pedido?", vcl::mrYes);
    Cancela(5, Motivo(erp, "SEM ESTOQUE"));
    EXPECT_EQ(chamadas, (std::vector<std::string>{"cancela 5", "exclui 5"}));
    EXPECT_EQ(Situacao(5), "C/3");
}

// ---- stock balance for sale ------------------------------------------------------------------

class StockBalance : public LoadingList {
protected:
    void SetUp() override {
        LoadingList::SetUp();
        Exec("INSERT INTO KORVA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (20, 'SUL')");
        Exec("INSERT INTO KORVA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (5, 'E1', "
             "'EQUIPE UM')");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (2, 200, 'ACEM')");
        Exec("INSERT INTO KORVA_VEN.DISPONIBILIDADE_VENDA VALUES (1, 1, TRUNC(SYSDATE))");
        Exec("INSERT INTO KORVA_VEN.DISPONIBILIDADE_VENDA VALUES (2, 1, TRUNC(SYSDATE) - 1)");
        Exec("INSERT INTO KORVA_VEN.DISPONIBILIDADE_PRODUTO VALUES (11, 1, 1)");
        Exec("INSERT INTO KORVA_VEN.DISPONIBILIDADE_PRODUTO VALUES (12, 1, 2)");
        Exec("INSERT INTO KORVA_VEN.DISPONIBILIDADE_PRODUTO VALUES (21, 2, 1)");
        // Region 10: both products today (ACEM only reallocated), yesterday's too.
        Exec("INSERT INTO KORVA_VEN.DISPONIBILIDADE_REGIAO VALUES (1, 11, 10, 500, 20, 130.5)");
        Exec("INSERT INTO KORVA_VEN.DISPONIBILIDADE_REGIAO VALUES (2, 12, 10, 0, 80, 0)");
        Exec("INSERT INTO KORVA_VEN.DISPONIBILIDADE_REGIAO VALUES (3, 11, 20, 90, NULL, NULL)");
        Exec("INSERT INTO KORVA_VEN.DISPONIBILIDADE_REGIAO VALUES (4, 21, 10, 999, 0, 0)");
        Exec("INSERT INTO KORVA_VEN.DISPONIBILIDADE_EQUIPE_VENDA VALUES (1, 12, 5, 40, NULL, 15)");
    }
    // "Est&oque" with the list searching by `campo` for `termo`.
    void Saldo(const char* campo, const char* termo, const std::function<void(TF_DigitacaoPedidoConsultaSaldo&)>& f) {
        vcl::CreateForm<TF_DigitacaoPedido>(nullptr, F_DigitacaoPedido);
        lista = F_DigitacaoPedido;
        lista->ClearOnFree(lista);
        lista->Show();
        erp.Ui().Select(lista->ComboCampo, campo);
        erp.Ui().Act([&] { lista->Word_Search->SetText(termo); });
        erp.Ui().OnModal<TF_DigitacaoPedidoConsultaSaldo>("F_DigitacaoPedidoConsultaSaldo",
                                                          [&](TF_DigitacaoPedidoConsultaSaldo& d) {
                                                              f(d);
                                                              d.Close();
                                                          });
        erp.Ui().Click(lista->B_Pesquisa_Principal);
    }
    static std::vector<std::string> Linhas(db::TDataSet* ds) {
        std::vector<std::string> r;
        if (!ds || !ds->Active()) return r;
        for (ds->First(); !ds->Eof(); ds->Next())
            r.push_back(ds->FieldByName("DESCRICAO_PRODUTO").AsString() + "|" + ds->FieldByName("ESTOQUE").AsString() +
                        "|" + ds->FieldByName("VENDIDOS").AsString() + "|" + ds->FieldByName("DISPONIVEL").AsString());
        return r;
    }
};

TEST_F(StockBalance, ByRegionOfTheListsFirstDateAndItsReport) {
    // A later code whose name comes first: listed by name, not by code.
    Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (3, 300, 'ALCATRA')");
    Exec("INSERT INTO KORVA_VEN.DISPONIBILIDADE_PRODUTO VALUES (13, 1, 3)");
    Exec("INSERT INTO KORVA_VEN.DISPONIBILIDADE_REGIAO VALUES (5, 13, 10, 60, 0, 10)");
    Saldo("Região de Venda", "10", [&](TF_DigitacaoPedidoConsultaSaldo& d) {
        EXPECT_EQ(d.vFiltro_digitacao_pedido, "R");
        EXPECT_EQ(Linhas(d.DBGrid1->DataSet()),
                  (std::vector<std::string>{"000300-ALCATRA|60|10|50", "000100-PICANHA|520|130,5|389,5"}));
        erp.Ui().OnModal<vcl::TCustomForm>("TF_Preview", [](vcl::TCustomForm& p) { p.Close(); });
        erp.Ui().Click(d.SpeedButton1);
        const std::string t = Textos(d.ppRelatorioRegiao);
        for (const char* parte : {"Saldo Estoque", "Região de Venda:", "010 - NORTE", "Saldo para Venda",
                                  "000100-PICANHA", "389,500", "Usuário:", "KORVA"})
            EXPECT_NE(t.find(parte), std::string::npos) << parte;
    });
}

TEST_F(StockBalance, BySalesTeamAndTheBadRegionText) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'E'");
    Saldo("Equipe de Venda", "E1", [&](TF_DigitacaoPedidoConsultaSaldo& d) {
        EXPECT_EQ(Linhas(d.DBGrid1->DataSet()), (std::vector<std::string>{"000200-ACEM|40|15|25"}));
    });
    lista->Free();
    lista = nullptr;
    Exec("UPDATE KORVA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'R'");
    Saldo("Região de Venda", "NORTE", [&](TF_DigitacaoPedidoConsultaSaldo& d) {
        EXPECT_TRUE(erp.Ui().Shown("NORTE"));
        EXPECT_TRUE(Linhas(d.DBGrid1->DataSet()).empty());
    });
}

// ---- the print screen -----------------------------------------------------------------------

class OrderPrint : public LoadingList {
protected:
    using Tela = TF_DigitacaoPedidoParametroRelatorio;
    void SetUp() override {
        LoadingList::SetUp();
        Exec("UPDATE KORVA_VEN.ENTIDADE SET CPF_CNPJ = '66777888000122' WHERE ID_ENTIDADE = 1");
        // PICANHA has its ICMS line for category 1 to SP; COSTELA has none.
        for (const char* s : {
                 "INSERT INTO KORVA_MAT.ESTADO (UF, CODIGO_REGIAO_UF) VALUES ('SP', 3)",
                 "UPDATE KORVA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 5, "
                 "ID_CLASSIFICACAO_FISCAL = 1",
                 "INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
                 "ALIQUOTA) VALUES (1, 5, 3, 12)",
                 "INSERT INTO KORVA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, ALIQUOTA_IPI) "
                 "VALUES (1, '02013000', 10)",
                 "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, "
                 "PESO_BRUTO, TIPO_CLASSIFICACAO) VALUES (3, 300, 'COSTELA', 2, 2.5, 'CCO')",
                 "UPDATE KORVA_FIS.EMPRESA SET CGC = '11222333000181'",
             })
            Exec(s);
    }
    void Item(int pedido, int item, int produto, double qtde, double unitario, const char* tipo = "P") {
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (:I, :S, :P, :Q, :V, :T)",
             {{"I", rtl::Variant(int64_t(item))}, {"S", rtl::Variant(int64_t(pedido))},
              {"P", rtl::Variant(int64_t(produto))}, {"Q", rtl::Variant(qtde)}, {"V", rtl::Variant(unitario)},
              {"T", rtl::Variant(tipo)}});
    }
    // The list searched, every order ticked, "&Imprime" with `acao` in the
    // print screen.
    void Imprime(const std::function<void(Tela&)>& acao) {
        if (!lista) AbreLista();
        erp.Ui().Click(lista->btnSelecionarTodos);
        // The list's own print of its grid comes first.
        erp.Ui().OnModal<vcl::TCustomForm>("ReportPreview", [](vcl::TCustomForm& p) { p.Close(); });
        bool aberto = false;
        erp.Ui().OnModal<Tela>("F_DigitacaoPedidoParametroRelatorio", [&](Tela& t) {
            aberto = true;
            acao(t);
            t.Close();
        });
        erp.Ui().Click(lista->B_Print);
        EXPECT_TRUE(aberto);
    }
    // The preview button with the preview closed at once.
    void Visualiza(Tela& t) {
        erp.Ui().OnModal<vcl::TCustomForm>("TF_Preview", [](vcl::TCustomForm& p) { p.Close(); });
        erp.Ui().OnModal<vcl::TCustomForm>("RDprintPreview", [](vcl::TCustomForm& p) { p.Close(); });
        erp.Ui().Click(t.B_Visualiza);
    }
    static int Conta(const std::string& t, const std::string& parte) {
        int n = 0;
        for (size_t p = t.find(parte); p != std::string::npos; p = t.find(parte, p + 1)) ++n;
        return n;
    }
    // Each page's count of order headers.
    static std::vector<int> PorPagina(rpt::TCustomReport* r) {
        std::vector<int> n;
        for (const auto& p : r->Pages()) {
            int c = 0;
            for (const auto& i : p.Items) c += i.Text == "Número Pedido:";
            n.push_back(c);
        }
        return n;
    }
    static std::vector<std::string> LinhasTexto(const rdprint::TJob& job, int pagina) {
        std::vector<std::string> l;
        std::string t = job.Texto(pagina);
        for (size_t a = 0, b; a <= t.size(); a = b + 1) {
            b = t.find('\n', a);
            if (b == std::string::npos) b = t.size();
            l.push_back(t.substr(a, b - a));
        }
        return l;
    }
};

TEST_F(OrderPrint, SalesAndDistributionLayoutsWithPageFormatsAndTheDivergenceOfTheFirstOrder) {
    for (int p : {1, 2, 3}) Cria({.seq = p});
    Item(2, 21, 3, 4, 12.5, "U");  // COSTELA: no ICMS line
    Exec("UPDATE KORVA_VEN.PEDIDO SET OBSERVACAO_PEDIDO = 'LIGAR ANTES', OBSERVACAO_NOTA = 'SEM NF AVULSA' "
         "WHERE SEQUENCIAL_PEDIDO = 1");
    Imprime([&](Tela& t) {
        EXPECT_EQ(t.Caption(), "Impressão de Pedidos");
        EXPECT_EQ(t.Label2->Caption(), "(01) FRIGORIFICO UM");
        EXPECT_FALSE(t.CheckBox2->Enabled());
        Visualiza(t);
        std::string v = Textos(t.Report1);
        for (const char* parte : {"Pedidos de Venda", "Empresa:", "1 - FRIGORIFICO UM", "11.222.333/0001-81",
                                  "CASA DE CARNES LTDA", "66.777.888/0001-22",
                                  "601 - AGENTE ANA", "Aprovado", "1 - GERAL", "28 - 28 DIAS", "1 - VENDA",
                                  "1 - BOLETO", "100,000", "3.000,00", "30,00", "COSTELA", "8,000", "50,00",
                                  "PEDIDO: LIGAR ANTES\n\nFATURAMENTO: SEM NF AVULSA", "QUIVELOR Software"})
            EXPECT_NE(v.find(parte), std::string::npos) << parte;
        // Only order 2's COSTELA is marked; the first order has no problem,
        // so no order carries the notice.
        EXPECT_EQ(Conta(v, "*"), 1);
        EXPECT_EQ(Conta(v, "Divergência"), 0);
        EXPECT_EQ(PorPagina(t.Report1), (std::vector<int>{3}));

        erp.Ui().Select(t.RadioGroup2, "Um por Página");
        Visualiza(t);
        EXPECT_EQ(PorPagina(t.Report1), (std::vector<int>{1, 1, 1}));
        erp.Ui().Select(t.RadioGroup2, "Dois por Página");
        Visualiza(t);
        EXPECT_EQ(PorPagina(t.Report1), (std::vector<int>{2, 1}));

        erp.Ui().Select(t.RadioGroup1, "Distribuição");
        EXPECT_TRUE(t.CheckBox2->Enabled());
        Visualiza(t);
        EXPECT_EQ(PorPagina(t.Report2), (std::vector<int>{2, 1}));  // the page format holds here too
        v = Textos(t.Report2);
        for (const char* parte : {"Qtde. Solicitada", "Data Embarque:", "Observações:", "Und", "Peso"})
            EXPECT_NE(v.find(parte), std::string::npos) << parte;
        EXPECT_EQ(v.find("Empresa:"), std::string::npos);
    });
    // The first order's problem puts the notice on every order.
    Exec("DELETE KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1");
    Item(1, 11, 3, 1, 10, "U");
    Imprime([&](Tela& t) {
        Visualiza(t);
        EXPECT_EQ(Conta(Textos(t.Report1), "Divergência"), 3);
    });
}

TEST_F(OrderPrint, ModelBCompaniesPrintOneOrderAPageWithIpiAndFreight) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET MODELO_IMPRESSAO_PEDIDO = 'B'");
    Exec("UPDATE KORVA.CONFIG_KORVA SET RECUPERA_IPI = 1");
    Exec("UPDATE KORVA_FIS.EMPRESA SET CONTRIBUINTE_IPI = 1");
    Cria({.seq = 1});
    Cria({.seq = 2});
    Exec("UPDATE KORVA_VEN.PEDIDO SET VALOR_FRETE = 30 WHERE SEQUENCIAL_PEDIDO = 1");
    Exec("UPDATE KORVA_VEN.PEDIDO SET TIPO_FRETE = 'F', VALOR_FRETE = 30 WHERE SEQUENCIAL_PEDIDO = 2");
    Imprime([&](Tela& t) {
        EXPECT_EQ(t.RadioGroup1->ItemIndex(), 0);
        EXPECT_EQ(t.RadioGroup2->ItemIndex(), 1);
        EXPECT_FALSE(t.RadioGroup1->Enabled());
        EXPECT_FALSE(t.RadioGroup2->Enabled());
        Visualiza(t);
        ASSERT_EQ(PorPagina(t.RepModeloB), (std::vector<int>{1, 1}));
        const auto& p = t.RepModeloB->Pages();
        std::string um, dois;
        for (const auto& i : p[0].Items) um += i.Text + "\n";
        for (const auto& i : p[1].Items) dois += i.Text + "\n";
        // CIF: 10% IPI on 3000 and on the 30 of freight, the freight in the item's total.
        for (const char* parte : {"Total Item", "Ordem Entrega:", "Tabela de Preço:", "01", "100 PICANHA", "12,00",
                                  "10,00", "303,00", "3.333,00", "Usuário: ", "KORVA"})
            EXPECT_NE(um.find(parte), std::string::npos) << parte;
        // The order's totals, each under its column: values and weights, no quantity.
        const rpt::TPageItem* rotulo = nullptr;
        const rpt::TPageItem* titulos = nullptr;  // the row of the column titles
        for (const auto& i : p[0].Items) {
            if (i.Text == "TOTAL") rotulo = &i;
            if (i.Text == "Total Item") titulos = &i;
        }
        ASSERT_TRUE(rotulo && titulos);
        std::set<std::string> totalizadas;
        for (const auto& i : p[0].Items) {
            if (i.Kind != rpt::TItemKind::Text || i.Y != rotulo->Y || &i == rotulo) continue;
            std::string coluna = "? " + i.Text;
            for (const auto& t : p[0].Items)
                if (t.Kind == rpt::TItemKind::Text && t.Y == titulos->Y && t.X == i.X) coluna = t.Text;
            totalizadas.insert(coluna);
        }
        EXPECT_EQ(totalizadas, (std::set<std::string>{"Total Produto", "Valor IPI", "Total Item", "Peso Bruto",
                                                       "Peso Líquido"}));
        // FOB: no freight share.
        EXPECT_NE(dois.find("300,00"), std::string::npos);
        EXPECT_NE(dois.find("3.300,00"), std::string::npos);
        EXPECT_EQ(dois.find("303,00"), std::string::npos);
    });
}

// A product and a customer of real length print whole in model B: the
// product in its column, the customer's name clear of the CNPJ beside it.
TEST_F(OrderPrint, ModelBPrintsLongProductsAndCustomersWhole) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET MODELO_IMPRESSAO_PEDIDO = 'B'");
    Exec("UPDATE KORVA_VEN.PRODUTO SET DESCRICAO = 'PICANHA BOVINA RESFRIADA EMBALADA VACUO' WHERE CODIGO_PRODUTO = 100");
    Exec("UPDATE KORVA_FIN.CLIENTE SET RAZAO_SOCIAL = 'SUPERMERCADOS IRMAOS RODRIGUES DE OLIVEIRA LT', "
         "NOME_FANTAZIA = 'SUPERMERCADOS IRMAOS RODRIGUES DE OLIVEIRA LT' WHERE CODIGO_CLIENTE = 7");
    Cria({.seq = 1});
    Imprime([&](Tela& t) {
        Visualiza(t);
        ASSERT_FALSE(t.RepModeloB->Pages().empty());
        const rpt::TPage& p = t.RepModeloB->Pages()[0];
        EXPECT_NE(textfit::Item(p, "100 PICANHA BOVINA RESFRIADA EMBALADA VACUO"), nullptr);
        EXPECT_NE(textfit::Item(p, "SUPERMERCADOS IRMAOS RODRIGUES DE OLIVEIRA LT"), nullptr);
        const auto deles = [](const std::vector<std::string>& achados) {
            std::vector<std::string> r;
            for (const std::string& a : achados)
                if (a.find("PICANHA") != std::string::npos || a.find("SUPERMERCADOS") != std::string::npos) r.push_back(a);
            return r;
        };
        EXPECT_EQ(deles(textfit::CutTexts(p)), std::vector<std::string>{});
        EXPECT_EQ(deles(textfit::Overprints(p)), std::vector<std::string>{});
    });
}

// A CIF order's freight spread over its items closes on the freight: the
// cent the rounding leaves goes to an item, and the order's total is its
// goods plus the whole freight.
TEST_F(OrderPrint, FreightSharesAddUpToTheOrdersFreight) {
    Cria({.seq = 1});
    Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO");
    Exec("UPDATE KORVA_VEN.PEDIDO SET VALOR_FRETE = 10");
    Item(1, 11, 1, 1, 33.33);
    Item(1, 12, 1, 1, 33.33);
    Item(1, 13, 1, 1, 33.34);
    Imprime([&](Tela& t) {
        Visualiza(t);
        rpt::TMemPipeline& p = *t.ppPedidos;
        std::vector<std::string> itens;
        for (p.First(); !p.Eof(); p.Next())
            itens.push_back(p.FieldText("VALOR_TOTAL") + "+" + p.FieldText("VALOR_IPI") + "=" +
                            p.FieldText("TOTAL_ITEM") + " de " + p.FieldText("TOT_ITEM"));
        EXPECT_EQ(itens, (std::vector<std::string>{"33,33+0=36,66 de 110", "33,33+0=36,66 de 110",
                                                   "33,34+0=36,68 de 110"}));
    });
}

TEST_F(OrderPrint, DotMatrixTwoOrdersAPageWithContinuationAndPrintedMark) {
    Cria({.seq = 1});
    Cria({.seq = 2});
    Cria({.seq = 3});
    for (int i = 1; i < 20; ++i) Item(2, 200 + i, 3, i, 1.2345, "U");  // 20 items: one page break
    Imprime([&](Tela& t) {
        erp.Ui().Select(t.RadioGroup1, "Venda (Matricial)");
        EXPECT_EQ(t.RadioGroup2->ItemIndex(), 2);
        erp.Ui().Select(t.RadioGroup2, "Contínuo");
        EXPECT_TRUE(erp.Ui().Shown("Opção não permitida para \"Venda (Matricial)\""));
        EXPECT_EQ(t.RadioGroup2->ItemIndex(), 2);
        Visualiza(t);
        const rdprint::TJob* job = t.RDprint1->Job();
        ASSERT_TRUE(job);
        EXPECT_EQ(job->Linhas, 66);
        ASSERT_EQ(job->Paginas.size(), 3u);
        // Row r of a page is line r - 1.
        auto l1 = LinhasTexto(*job, 0);
        auto l2 = LinhasTexto(*job, 1);
        auto l3 = LinhasTexto(*job, 2);
        ASSERT_GE(l1.size(), 60u);
        EXPECT_TRUE(l1[0].starts_with(" PEDIDO 1"));
        EXPECT_EQ(l1[0].size(), 80u);  // the date ends at column 80
        EXPECT_TRUE(l1[2].starts_with(" CLIENTE    7 - CASA DE CARNES LTDA"));
        EXPECT_NE(l1[2].find("VENDEDOR "), std::string::npos);
        EXPECT_TRUE(l1[9].starts_with(" 100     PICANHA"));
        EXPECT_NE(l1[9].find("100,00"), std::string::npos);
        EXPECT_TRUE(l1[9].ends_with(" 30,00"));
        EXPECT_EQ(l1[27], "  FAVOR CONFERIR A MERCADORIA NO ATO DA ENTREGA");
        EXPECT_EQ(l1[28], "  NAO ACEITAREMOS RECLAMACOES POSTERIORES");
        // Order 2 from row 35: 16 item rows (s+10 to s+25), the mark on s+26,
        // the other 4 items on the next page from s+11, the notices where it ends.
        const int s = 34;
        EXPECT_TRUE(l1[s].starts_with(" PEDIDO 2"));
        EXPECT_TRUE(l1[s + 9].ends_with(" 30,0000"));  // four decimals in the order
        EXPECT_TRUE(l1[s + 24].starts_with(" 300     COSTELA"));
        EXPECT_NE(l1[s + 24].find(" PC "), std::string::npos);
        EXPECT_TRUE(l1[s + 24].ends_with(" 1,2345"));
        EXPECT_EQ(rtl::Trim(l1[s + 25]), "**Continua**");
        EXPECT_TRUE(l1[s + 25].ends_with("**Continua**"));
        ASSERT_GE(l2.size(), size_t(s + 29));
        EXPECT_EQ(rtl::Trim(l2[s + 9]), "");
        for (int r = 10; r < 14; ++r) EXPECT_TRUE(l2[s + r].starts_with(" 300")) << r;
        EXPECT_EQ(rtl::Trim(l2[s + 14]), "");
        EXPECT_EQ(rtl::Trim(l2[s + 27]), "FAVOR CONFERIR A MERCADORIA NO ATO DA ENTREGA");
        EXPECT_EQ(rtl::Trim(l2[s + 28]), "NAO ACEITAREMOS RECLAMACOES POSTERIORES");
        // Two orders done: the third starts a new page.
        EXPECT_TRUE(l3[0].starts_with(" PEDIDO 3"));
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE IMPRESSO = 1").AsInteger(), 0);

        // Printing marks the orders as printed.
        const std::string porta = testing::TempDir() + "matricial.prn";
        std::remove(porta.c_str());
        t.RDprint1->PortaComunicacao = porta;
        erp.Ui().Click(t.B_Imprime);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE IMPRESSO = 1").AsInteger(), 3);
        std::FILE* f = std::fopen(porta.c_str(), "rb");
        ASSERT_TRUE(f);
        std::fclose(f);
    });
}

TEST_F(OrderPrint, OnlyNotPrintedOrdersStaysOnForLaterRunsOfTheSameOpening) {
    for (int p : {1, 2, 3}) Cria({.seq = p});
    Exec("UPDATE KORVA_VEN.PEDIDO SET IMPRESSO = 1 WHERE SEQUENCIAL_PEDIDO = 2");
    Imprime([&](Tela& t) {
        erp.Ui().Select(t.RadioGroup1, "Distribuição");
        erp.Ui().Click(t.CheckBox2);
        Visualiza(t);
        EXPECT_EQ(PorPagina(t.Report2), (std::vector<int>{2}));
        erp.Ui().Select(t.RadioGroup1, "Venda");
        Visualiza(t);
        EXPECT_EQ(PorPagina(t.Report1), (std::vector<int>{2}));
        // A cancelled print dialog marks nothing.
        erp.Ui().AnswerPrint(false);
        erp.Ui().Click(t.B_Imprime);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE IMPRESSO = 1").AsInteger(), 1);
    });
    // A new opening prints all again.
    Imprime([&](Tela& t) {
        Visualiza(t);
        EXPECT_EQ(PorPagina(t.Report1), (std::vector<int>{3}));
    });
}

// ---- an order typed through the order entry --------------------------------------------------

class TypedOrder : public itens_test::ItemForm {};

// The text of the row's cell under the column captioned `titulo`.
std::string Celula(vcl::TDBGrid* g, int linha, const std::string& titulo) {
    for (int c = 0; c < g->Columns.Count(); ++c)
        if (g->Columns[c]->Title.Caption() == titulo) return g->CellText(linha, c);
    ADD_FAILURE() << titulo;
    return "";
}

TEST_F(TypedOrder, UnitItemWeighsItsUnitsTimesTheProductsNetWeight) {
    // The order starts without items; its one item is typed below.
    Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO");
    Exec("UPDATE KORVA_VEN.PRODUTO SET PESO_LIQUIDO = 15.31 WHERE SEQUENCIAL_PRODUTO = 2");
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_GERAR_ROM_TELA_PEDIDO = 1");
    Altera([&](itens_test::Detalhe& d) {
        erp.Ui().OnModal<itens_test::Produto>("F_DigitacaoPedidoDetalheProduto", [&](itens_test::Produto& f) {
            erp.Ui().Select(f.dbRgTipoUnidadeMedida, "Unidade");
            Digita(f, 2, 200, 40, 19);
            erp.Ui().Focus(f.DBEdit3);
            erp.Ui().Focus(f.DBEdit2);  // leaving the price saves
            erp.Ui().Focus(f.Codigo_Produto);
            erp.Ui().Press("Enter");
        });
        erp.Ui().Click(d.B_Adiciona);
    });
    auto item = Rows("SELECT QUANTIDADE, TIPO_UNIDADE_MEDIDA, NVL(QUANTIDADE_PESO, 0) FROM KORVA_VEN.ITEM_PEDIDO");
    ASSERT_EQ(item.size(), 1u);
    EXPECT_EQ(rtl::VarToStr(item[0][0]) + "/" + rtl::VarToStr(item[0][1]) + "/" + rtl::VarToStr(item[0][2]), "40/U/0");
    // Closed and approved, no lots expedited: the typed item alone weighs it.
    Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'A', FECHADO = 1");

    bool mostrado = false;
    erp.Ui().OnModal<Tela>("F_AdicionaPedidoRomaneio", [&](Tela& t) {
        mostrado = true;
        ASSERT_EQ(t.Q_Pedidos->RecordCount(), 1);
        EXPECT_EQ(Celula(t.DBGrid1, 0, "Peso Pedido"), "612,400");
        erp.Ui().AnswerTo("Deseja gerar um novo romaneio?", vcl::mrYes);
        erp.Ui().Click(t.b_Adiciona_Todos);
        EXPECT_EQ(Celula(t.DBGrid2, 0, "Peso Pedido"), "612,400");
        EXPECT_EQ(t.Label5->Caption(), "612,400 KG");
        erp.Ui().Click(t.b_Remove_Todos);
        if (t.Visible()) t.Close();
    });
    erp.Ui().Click(lista->B_Localiza);
    erp.Ui().Click(lista->B_Carregamento);
    EXPECT_TRUE(mostrado);
}

TEST(RoutePlanner, InterfaceIsRegisteredWithItsNamespaceActionAndStyle) {
    ASSERT_TRUE(U_RoterizacaoVisilogWS::Registrado);
    auto info = net::InvRegistry().GetInterfaceInfo(VisiLog_Rotas_PRO_WSSoap::InterfaceInfo());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->ns, "http://tempuri.org/");
    EXPECT_EQ(info->encoding, "utf-8");
    EXPECT_EQ(info->SOAPActionOf("getRotasPer"), "http://tempuri.org/getRotasPer");
    EXPECT_EQ(info->options, unsigned(net::ioDocument));
}

}  // namespace adiciona_romaneio_test
