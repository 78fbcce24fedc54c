#pragma once
// The fixture of the order item tests: the order list opened on order 1
// with its detail, a stand-in of the item form as the detail sees it, and
// the item form itself installed for the tests that drive it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "rtl/Exception.h"
#include "sales/U_DigitacaoPedido.h"
#include "sales/U_DigitacaoPedidoDetalhe.h"
#include "sales/U_DigitacaoPedidoDetalheProduto.h"
#include "sales/U_LiberacaoPrecoDetalhe.h"
#include "support/ErpFixture.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace itens_test {

using Detalhe = TF_DigitacaoPedidoDetalhe;

// The item form as the order detail sees it: what the user typed beside the
// item row, where the focus went, and its edit protocols run on the items
// query as the form's save would (post, apply, commit; a refused post stays).
struct FormItem : Detalhe::TFormularioItem {
    std::string media = "0";
    double mediaQuantidade = 0, mediaPeso = 0, quantidade = 0, peso = 0;
    std::vector<std::string> focos;
    std::unique_ptr<db::TQuery> estoque;
    std::function<void(db::TDataSet&)> preenche;  // the fields the user types into a new or changed item
    bool* liberado = nullptr;

    bool Visivel() override { return true; }
    std::string lbMedia() override { return media; }
    void DefineLbMedia(const std::string& t) override { media = t; }
    double MediaQuantidade() override { return mediaQuantidade; }
    double MediaPeso() override { return mediaPeso; }
    double Quantidade() override { return quantidade; }
    double xPeso() override { return peso; }
    int vVisualizaCriterioFat() override { return 0; }
    std::string vUnidadeMedida() override { return "U"; }
    void FocaEditAposMensagem() override { focos.push_back("item"); }
    void Foca(const std::string& edit) override { focos.push_back(edit); }
    void validaTabelaPrecoItem() override {}
    void VerificaExpedicao() override {}
    bool ValidaPermissaoUsuario(double) override { return true; }
    db::TDataSet* Q_Estoque_venda() override { return estoque.get(); }
    void Grava(db::TQuery* itens) {
        if (preenche) preenche(*itens);
        try {
            itens->Post();
        } catch (const rtl::EAbort&) {
            itens->Cancel();
        }
    }
    void NovoRegistro(db::TQuery* itens) override {
        itens->Insert();
        Grava(itens);
    }
    void AlteraRegistro(db::TQuery* itens) override {
        itens->Edit();
        Grava(itens);
    }
    void ExcluiRegistro(db::TQuery* itens) override { itens->Delete(); }
    void Libera() override {
        if (liberado) *liberado = true;
        delete this;
    }
};

class Itens : public testsupport::ErpTest {
protected:
    TF_DigitacaoPedido* lista = nullptr;

    void SetUp() override {
        erp.Script(R"(
            INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORIFICO UM');
            INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, TIPO_NOME_CLIENTE, FRETE_PADRAO, FILTRO_DIGITACAO_PEDIDO,
                CORTE_AUTOMATICO_PEDIDO, VERSAO_XML_NFE, FILTRO_CATEGORIA_PEDIDO, ITEM_PEDIDO_ABAIXO_TABELA)
                VALUES (1, 'R', 9, 'R', 0, '4.00', 0, 0);
            INSERT INTO KORVA.CONFIG_KORVA (CODIGO_PAIS_EMPRESA, GERAR_ROMANEIO_PEDIDO, FORMA_FATURAMENTO,
                UTILIZA_TABELA_PRECO, CALCULO_FATURAMENTO) VALUES (1058, 1, 'P', 1, 'METODO_A');
            INSERT INTO KORVA_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES (1, 'ATIVO');
            INSERT INTO KORVA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME, SEQUENCIAL_SETOR_VENDA) VALUES (10, 'NORTE', 1);
            INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA, CEP) VALUES (1, 501, 'CLIENTE A', 1, '01000-000');
            INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA, CEP) VALUES (2, 601, 'AGENTE ANA', 1, '01000-000');
            INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, SEQUENCIAL_SITUACAO_CLIENTE, UF,
                CIDADE, CEP, CODIGO_MODALIDADE_FRETE, SEQUENCIAL_REGIAO_VENDA)
                VALUES (7, 'CLIENTE A LTDA', 1, 1, 'SP', 'SAO PAULO', '01000-000', 0, 10);
            INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_ENTIDADE) VALUES (1, 'ANA', 2);
            INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA,
                VARIACAO_UNIDADE_VENDIDA, TIPO_PRECO, CANCELADO) VALUES (1, '1', 'TABELA GERAL', 1, 0, 'UN', 0);
            INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA,
                TIPO_PRECO, CANCELADO) VALUES (2, 'B2', 'TABELA BASE', 1, 'UN', 0);
            INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO)
                VALUES (1, '28', '28 DIAS');
            INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, NECESSITA_APROVACAO)
                VALUES (1, 'VENDA', 1, 'N');
            INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (1, 'BOLETO');
            INSERT INTO KORVA_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA) VALUES (1, 1);
            INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, SEQUENCIAL_LINHA)
                VALUES (1, 100, 'PICANHA', 1.2, 3);
            INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO, SEQUENCIAL_LINHA)
                VALUES (2, 200, 'ALCATRA', 1.5, 3);
            INSERT INTO KORVA_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA, CODIGO_REPRESENTANTE) VALUES (3, 1);
            INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO, PRECO_MINIMO,
                PRECO_MINIMO_TABELA, PRECO_MAXIMO) VALUES (1, 1, 12, 10.0001, 11, 15);
            INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO, PRECO_MINIMO)
                VALUES (1, 2, 20, 18);
            INSERT INTO KORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (0, 'EMITENTE');
            INSERT INTO KORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (9, 'SEM FRETE');
            INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, VISUALIZAR_PEDIDOS, ALTERAR_PEDIDOS,
                ALTERA_PEDIDO_APROVADO) VALUES (1, 'KORVA', 1, 1, 1);
            INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (1, 'SAO PAULO', 'SP', 3550308);
            INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('01000-000', 1);
            INSERT INTO KORVA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (7, 1);
            INSERT INTO KORVA_FIN.REGIAO_REPRESENTANTE (CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA) VALUES (1, 10);
            INSERT INTO KORVA_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (10, 'KORVA');
            INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE,
                "DEFAULT") VALUES (1, 1, 1);
            INSERT INTO KORVA_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, CODIGO_REPRESENTANTE) VALUES (1, 1);
            INSERT INTO KORVA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_SITUACAO_CLIENTE, SEQUENCIAL_CONDICAO_PAGAMENTO, PRINCIPAL)
                VALUES (1, 1, 1);
            INSERT INTO KORVA_VEN.PARCELA_CONDICAO (CODIGO_CONDICAO_PAGAMENTO, SEQUENCIAL_CONDICAO_PAGAMENTO,
                NUMERO_PARCELA, QUANTIDADE_DIAS) VALUES ('28', 1, 1, 28);
        )");
        PedidoEmDigitacao(1, 10);
        erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
        erp.Ui().AnswerAlways("Fechar o pedido?", vcl::mrNo);
    }
    void TearDown() override {
        Detalhe::CriaFormularioItem = nullptr;
        if (lista) lista->Free();
        // The module's lookup dialog keeps the last search text: each test
        // starts from a fresh one, as after the library's unload.
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal5);
        ErpTest::TearDown();
    }

    // Order `pedido` of customer 7 in typing, with the item `item` of 10
    // units of PICANHA at 12.
    void PedidoEmDigitacao(int pedido, int item) {
        const std::string p = std::to_string(pedido);
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE,"
             " CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_CATEGORIA_PEDIDO,"
             " ID_ESPECIE_COBRANCA, SEQUENCIAL_REGIAO_VENDA, DATA_EMISSAO, SITUACAO, FECHADO, PEDIDO_CLIENTE) VALUES (" +
             p + ", " + p + ", 1, 7, 1, 1, 1, 1, 1, 10, TO_DATE('02/03/2026','DD/MM/YYYY'), 'E', 0, 'S/N')");
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO,"
             " QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, EXPEDIDO, MODO_EMBARQUE) VALUES (" +
             std::to_string(item) + ", " + p + ", 1, 10, 12, 'U', 0, 'B')");
    }

    // The order "&Altera" opens; 1 unless a test opens another.
    double pedidoAberto = 1;

    // The order list opened (from the screen `origem` names, when given) and
    // "&Altera" on order `pedidoAberto`, with `acao` in the shown detail.
    void Altera(const std::function<void(Detalhe&)>& acao, const char* origem = nullptr) {
        vcl::CreateForm<TF_DigitacaoPedido>(nullptr, F_DigitacaoPedido);
        lista = F_DigitacaoPedido;
        lista->ClearOnFree(lista);
        lista->Show();
        if (origem) lista->origem = origem;
        erp.Ui().Click(lista->B_Localiza);
        ASSERT_TRUE(lista->MainTable->Locate("SEQUENCIAL_PEDIDO", pedidoAberto));
        erp.Ui().OnModal<Detalhe>("F_DigitacaoPedidoDetalhe", [&](Detalhe& d) {
            acao(d);
            if (d.Visible()) erp.Ui().Click(d.B_Sair);
            if (d.Visible()) d.Close();
        });
        erp.Ui().Click(lista->B_Altera);
    }

    // The item posted through `form` (the stored item, or a new one), with
    // `campos` typed: true when the post went through; `erro` keeps what a
    // refusal raised.
    std::string erro;
    bool Posta(Detalhe& d, FormItem& form, bool novo, const std::function<void(db::TDataSet&)>& campos) {
        d.FormularioItem = &form;
        db::TQuery* q = d.Q_Item_Pedido;
        if (novo) {
            q->Insert();
            q->FieldByName("CODIGO_PRODUTO").SetAsFloat(200);
            q->FieldByName("SEQUENCIAL_PRODUTO").SetAsFloat(2);
            q->FieldByName("QUANTIDADE").SetAsFloat(5);
            q->FieldByName("VALOR_UNITARIO").SetAsFloat(20);
        } else {
            q->Locate("SEQUENCIAL_ITEM_PEDIDO", 10);
            q->Edit();
        }
        if (campos) campos(*q);
        bool ok = true;
        try {
            q->Post();
        } catch (const rtl::Exception& e) {
            erro = e.Message();
            ok = false;
        }
        d.FormularioItem = nullptr;
        return ok;
    }
    double Valor(const std::string& sql) { return Scalar(sql).AsFloat(); }

    // "&Adiciona" opens an item form that types `quantidade` of product 200
    // at `preco`.
    static void NovoItemDoProduto200(double quantidade, double preco) {
        static double q, p;
        q = quantidade;
        p = preco;
        Detalhe::CriaFormularioItem = [](Detalhe&) -> Detalhe::TFormularioItem* {
            auto* f = new FormItem;
            f->preenche = [](db::TDataSet& i) {
                i.FieldByName("CODIGO_PRODUTO").SetAsFloat(200);
                i.FieldByName("SEQUENCIAL_PRODUTO").SetAsFloat(2);
                i.FieldByName("QUANTIDADE").SetAsFloat(q);
                i.FieldByName("VALOR_UNITARIO").SetAsFloat(p);
            };
            return f;
        };
    }
};

using Produto = TF_DigitacaoPedidoDetalheProduto;

class ItemForm : public Itens {
protected:
    void SetUp() override {
        Itens::SetUp();
        Detalhe::CriaFormularioItem = U_DigitacaoPedidoDetalheProduto::CriaFormularioItem;
    }
    // The user's typing of an item's product (its key as the product
    // lookup fills it), quantity and price.
    void Digita(Produto& f, double seq, double codigo, double qtde, double preco) {
        erp.Ui().Act([&] {
            db::TDataSet* i = f.MainTable;
            i->FieldByName("SEQUENCIAL_PRODUTO").SetAsFloat(seq);
            i->FieldByName("CODIGO_PRODUTO").SetAsFloat(codigo);
            i->FieldByName("QUANTIDADE").SetAsFloat(qtde);
            i->FieldByName("VALOR_UNITARIO").SetAsFloat(preco);
        });
    }
    // The user may release prices, outside any band (read as the order opens).
    void PermiteLiberar() {
        Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_LIBERAR_PRECO_VENDA = 1, PERMITE_PREC_FORA_FX_LIBERACAO = 1");
    }
    // The order's price-release button on the current item, with `acao` in
    // the release dialog.
    void LiberaPreco(Detalhe& d, const std::function<void(TF_LiberacaoPrecoDetalhe&)>& acao) {
        erp.Ui().OnModal<TF_LiberacaoPrecoDetalhe>("F_LiberacaoPrecoDetalhe", [&](TF_LiberacaoPrecoDetalhe& l) {
            acao(l);
            if (l.Visible()) erp.Ui().Click(l.B_Sair);
        });
        EXPECT_TRUE(erp.Ui().Click(d.btnLiberarPrecoVenda));
    }
    // A release of the current item at `preco`, typed and saved in the dialog.
    void LiberaA(Detalhe& d, const char* preco) {
        LiberaPreco(d, [&](TF_LiberacaoPrecoDetalhe& l) {
            erp.Ui().Type(l.DBEdit4, preco);
            erp.Ui().Click(l.B_Grava);
            EXPECT_FALSE(l.Visible()) << testing::PrintToString(erp.Ui().Texts());
        });
    }
    static std::string Habilitados(std::initializer_list<vcl::TControl*> cs) {
        std::string s;
        for (vcl::TControl* c : cs) s += c->Enabled() ? '1' : '0';
        return s;
    }
};

}  // namespace itens_test
