// Returns of goods: the wizard's pages over a prepared return, the return
// order with its checks and items, the return details and the reasons
// register.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "billing/U_AprovacaoTituloPagarDetalhe.h"
#include "billing/U_DevolucaoDigitacaoPedido.h"
#include "billing/U_DevolucaoExportacaoProdutosManual.h"
#include "billing/U_DevolucaoMercadoria.h"
#include "billing/U_DevolucaoMercadoriaAssistente.h"
#include "billing/U_MotivoDevolucao.h"
#include "billing/U_MotivoDevolucaoDetalhe.h"
#include "billing/detail/TitulosReceber.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/receivables/U_Instrucao_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/NumEdit.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace devolucao_test {

using Assistente = TF_DevolucaoMercadoriaAssistente;
using U_DevolucaoMercadoriaAssistente::TInstrucaoDevolucao;
using U_DevolucaoMercadoriaAssistente::TTituloPagarDevolucao;

double N(const rtl::Variant& v) { return v.IsNullOrEmpty() ? 0 : v.AsFloat(); }

// The payables browse's insertion, which the module sets the hook to.
const U_DevolucaoMercadoriaAssistente::TAbreTituloPagar kAbreTituloPagar = U_DevolucaoMercadoriaAssistente::AbreTituloPagar;

// Company 1; agent 5 (entity code 100) sells to customer 7 (entity code
// 200, also supplier 70) in region 3 with table 80, condition 30, species 2
// and category 1. Order 500 was billed as invoice 1234 (900): 10 kg of
// product 1 at 20.00 and 4 units of product 2 (2.5 kg each) at 8.00; its
// title 950 is open. Reason 3 "AVARIA".
class Devolucao : public testsupport::ErpTest {
protected:
    void SetUp() override {
        erp.Script(R"(
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (1, 'FRIGORIFICO UM', 'FRIG');
INSERT INTO KORVA.CONFIG_KORVA (CONTROLA_NUMERACAO_PEDIDO, LIMITE_ITENS_PEDIDO, CALCULO_FATURAMENTO) VALUES (1, 50, 'METODO_E');
INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, FILTRO_CATEGORIA_PEDIDO, TABELA_PRECO_DESCENTRALIZADA) VALUES (1, 0, 0);
INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, CODIGO_INSTRUCAO_PARCIAL, CODIGO_INSTRUCAO_INTEGRAL, CODIGO_BONIFICACAO, CLASSIFICACAO_SEM_ENVIO, DEVOLUCAO_OUTRA_VENDA_S_ENVIO) VALUES (1, 11, 12, 13, 14, 15);
INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (11, 'ABATIMENTO PARCIAL');
INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES (12, 'ABATIMENTO INTEGRAL');
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA) VALUES (10, 100, 'AGENTE CINCO', 'CINCO');
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA) VALUES (20, 200, 'CLIENTE SETE', 'SETE');
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA) VALUES (21, 210, 'CLIENTE OITO', 'OITO');
INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, NOME, VENDA_PADRAO) VALUES (5, 10, 'AGENTE CINCO', 'V');
INSERT INTO KORVA_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES (1, 'NORMAL');
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, SEQUENCIAL_REGIAO_VENDA, SEQUENCIAL_SITUACAO_CLIENTE, LIMITE_CREDITO) VALUES (7, 20, 'CLIENTE SETE LTDA', 3, 1, 1000);
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, SEQUENCIAL_SITUACAO_CLIENTE) VALUES (8, 21, 'CLIENTE OITO LTDA', 1);
INSERT INTO KORVA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (7, 5);
INSERT INTO KORVA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) VALUES (8, 5);
INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) VALUES (70, 20);
INSERT INTO KORVA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (3, 'SUL');
INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (4, 30, '30 DIAS');
INSERT INTO KORVA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_SITUACAO_CLIENTE, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (1, 4);
INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (2, 'BOLETO', 'CO');
INSERT INTO KORVA_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, PEDIDO_MINIMO) VALUES (5, 2, 0);
INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA) VALUES (8, 80, 'TABELA SUL', 1);
INSERT INTO KORVA_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO, CODIGO_REPRESENTANTE) VALUES (8, 5);
INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO, PERMISSAO_EMPRESA) VALUES (1, 'VENDA', 'V', 0);
INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO, PERMISSAO_EMPRESA) VALUES (2, 'BONIFICACAO', 'B', 0);
INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE) VALUES (1, 5);
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, NOME, PESO_LIQUIDO, PESO_BRUTO) VALUES (1, 101, 'PICANHA', 'PICANHA', 1, 1);
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, NOME, PESO_LIQUIDO, PESO_BRUTO) VALUES (2, 102, 'COSTELA', 'COSTELA', 2.5, 2.6);
INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (8, 1, 20);
INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (8, 2, 8);
INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA, SEQUENCIAL_REGIAO_VENDA, DATA_EMISSAO, SITUACAO) VALUES (500, '500', 1, 7, 5, 1, 8, 4, 2, 3, TO_DATE('20/02/2026','DD/MM/YYYY'), 'F');
INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAR, VALOR_UNITARIO, VALOR_UNITARIO_TABELA, TIPO_UNIDADE_MEDIDA, UNIDADE_MEDIDA_FATURAMENTO) VALUES (5001, 500, 1, 10, 10, 20, 19, 'P', 'KG');
INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAR, VALOR_UNITARIO, VALOR_UNITARIO_TABELA, TIPO_UNIDADE_MEDIDA) VALUES (5002, 500, 2, 4, 4, 8, 8, 'U');
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, SITUACAO) VALUES (900, 1234, 500, 'I');
INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_CLIENTE, VALOR, CODIGO_EMPRESA) VALUES (950, '1234/1', 7, 280, 1);
INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 950, 500, 900);
INSERT INTO KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, QUEBRA_PESO, CONFIRMAR_MOTIVO, ATIVO) VALUES (3, 'AVARIA', 1, 1, 1);
INSERT INTO KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA (CODIGO_MOTIVO_DEVOLUCAO_VENDA, DESCRICAO, QUEBRA_PESO, CONFIRMAR_MOTIVO, ATIVO) VALUES (4, 'ANTIGO', 0, 0, 0);
)");
        U_DevolucaoMercadoriaAssistente::AbreInstrucaoTitulo = nullptr;
        U_DevolucaoMercadoriaAssistente::AbreTituloPagar = nullptr;
    }
    void TearDown() override {
        if (tela) tela->Free();
        U_DevolucaoMercadoriaAssistente::AbreInstrucaoTitulo = nullptr;
        U_DevolucaoMercadoriaAssistente::AbreTituloPagar = kAbreTituloPagar;
        ErpTest::TearDown();
    }

    // Invoice 900's NF-e record: product 1 at 200.00 with 30.00 of ICMS ST,
    // product 2 at 80.00 with 7.77.
    void RegistroNFe() {
        erp.Script(R"(
INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL) VALUES (9001);
INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, SEQUENCIAL_PRODUTO, VALOR_TOTAL, VALOR_ICMS_ST) VALUES (1, 9001, 1, 200, 30);
INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, SEQUENCIAL_PRODUTO, VALOR_TOTAL, VALOR_ICMS_ST) VALUES (2, 9001, 2, 80, 7.77);
UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 9001 WHERE SEQUENCIAL_NOTA_SAIDA = 900;
)");
    }
    // The return screen on invoice 900 with 4 kg of product 1 returned
    // (discount 5.50) and, when asked, 1 unit of product 2.
    TF_DevolucaoMercadoria& Prepara(int tipo, int extensao = 0, bool dois = false) {
        tela = vcl::CreateForm<TF_DevolucaoMercadoria>(vcl::Application, F_DevolucaoMercadoria);
        tela->Show();
        tela->SelecionaNota(900);
        tela->AdicionaItem(1, 4, 0, 5.5);
        if (dois) tela->AdicionaItem(2, 1, 1, 2);
        tela->DedureRadioGroup1->SetItemIndex(tipo);
        tela->DedureRadioGroup2->SetItemIndex(extensao);
        return *tela;
    }
    // Runs the wizard from the return screen; `passos` act on it as the user.
    void RodaAssistente(const std::function<void(Assistente&)>& passos) {
        erp.Ui().OnModal<Assistente>("TF_DevolucaoMercadoriaAssistente", [&](Assistente& a) {
            passos(a);
            if (a.Visible()) a.Close();
        });
        tela->B_Assistente->Click();
    }
    // The reason page filled and left.
    void Motivo(Assistente& a, double codigo) {
        a.CurrencyEdit1->SetValue(codigo);
        a.CurrencyEdit1Exit(a.CurrencyEdit1);
    }
    void Atualiza(Assistente& a) {
        erp.Ui().AnswerTo("Confirma atualização do pedido?", vcl::mrYes);
        ASSERT_TRUE(erp.Ui().Click(a.btAtualizaPedido));
    }
    // Reason 3, the order updated and on to the instruction page.
    void AteInstrucao(Assistente& a) {
        Motivo(a, 3);
        erp.Ui().Click(a.btAvancar[6]);
        Atualiza(a);
        erp.Ui().Click(a.btAvancar[0]);
    }
    int Pagina(Assistente& a) { return a.Notebook1->ActivePageIndex(); }
    // The payables browse saves the return's payable title (supplier 70).
    void TituloPagarDoSistema() {
        erp.Script(R"(
INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'REAL', 'R$');
UPDATE KORVA_FIS.EMPRESA SET CODIGO_INDICE = 1;
UPDATE KORVA_MAT.FORNECEDOR SET RAZAO_SOCIAL = 'CLIENTE SETE LTDA', SITUACAO = 'A' WHERE CODIGO_FORNECEDOR = 70;
UPDATE KORVA_VEN.ENTIDADE SET ATIVA = 1 WHERE ID_ENTIDADE = 20;
INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (13, 'DUP', 'DUPLICATA');
INSERT INTO KORVA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (13, 'KORVA')
)");
        U_DevolucaoMercadoriaAssistente::AbreTituloPagar = kAbreTituloPagar;
        ASSERT_NE(kAbreTituloPagar, nullptr);
    }
    void GravaTituloPagar(TF_Titulo_Pagar_Detalhe& d) {
        erp.Ui().Type(d.DBEdit1, "DEV-1234");
        // leaving the original due date gives the due date too
        erp.Ui().Type(d.DBDateEdit2, "30/03/2026\t");
        erp.Ui().Click(d.B_Grava);
        EXPECT_TRUE(d.ModalDone());
    }
    // Kind 7: reason 3, the order updated, the payable title given on page 0.
    void ConcluiComTituloPagar(Assistente& a) {
        Motivo(a, 3);
        erp.Ui().Click(a.btAvancar[6]);
        Atualiza(a);
        erp.Ui().Click(a.btAvancar[0]);
        EXPECT_EQ(a.btAvancar[0]->Caption(), "&Concluir");
        erp.Ui().Click(a.btAvancar[0]);
    }

    TF_DevolucaoMercadoria* tela = nullptr;
};

TEST_F(Devolucao, PartialReturnRecordsTheOrderAndGivesTheInstruction) {
    Prepara(0);
    EXPECT_DOUBLE_EQ(tela->codigo_fornecedor, 70);
    EXPECT_DOUBLE_EQ(tela->valor_devolucao, 80);
    TInstrucaoDevolucao dada;
    static TInstrucaoDevolucao* pega;
    pega = &dada;
    U_DevolucaoMercadoriaAssistente::AbreInstrucaoTitulo = [](Assistente&, const TInstrucaoDevolucao& d) { *pega = d; };
    RodaAssistente([&](Assistente& a) {
        EXPECT_EQ(Pagina(a), 6);
        EXPECT_FALSE(a.btAvancar[6]->Enabled());
        Motivo(a, 0);
        EXPECT_TRUE(erp.Ui().Shown("É necessário informar o motivo da Devolução! "));
        Motivo(a, 3);
        EXPECT_EQ(a.Label16->Caption(), "AVARIA");
        ASSERT_TRUE(erp.Ui().Click(a.btAvancar[6]));
        EXPECT_EQ(Pagina(a), 0);
        EXPECT_FALSE(a.btAvancar[0]->Enabled());
        Atualiza(a);
        EXPECT_TRUE(erp.Ui().Shown("Processamento Concluído!"));
        EXPECT_TRUE(a.atualiza_item);
        EXPECT_FALSE(a.btAtualizaPedido->Enabled());
        EXPECT_FALSE(a.btVoltar[0]->Enabled());
        ASSERT_TRUE(erp.Ui().Click(a.btAvancar[0]));
        EXPECT_EQ(Pagina(a), 1);
        EXPECT_EQ(a.btAvancar[1]->Caption(), "&Concluir");
        EXPECT_FALSE(a.btAvancar[1]->Enabled());
        ASSERT_TRUE(erp.Ui().Click(a.btInstrucao1));
        EXPECT_TRUE(a.btAvancar[1]->Enabled());
        EXPECT_FALSE(a.btVoltar[1]->Enabled());
        ASSERT_TRUE(erp.Ui().Click(a.btAvancar[1]));
    });
    EXPECT_EQ(tela->concluido, 1);
    EXPECT_DOUBLE_EQ(dada.SequencialPedido, 500);
    EXPECT_DOUBLE_EQ(N(dada.CodigoInstrucao), 11);
    EXPECT_EQ(dada.DescricaoInstrucao, "ABATIMENTO PARCIAL");
    EXPECT_NE(dada.SQLTitulos.find("DATA_BAIXA IS NULL"), std::string::npos);
    auto dev = Rows("SELECT SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA, CODIGO_MOTIVO_DEVOLUCAO, TIPO_DEVOLUCAO, "
                    "SEQUENCIAL_PEDIDO_ABATIMENTO, ID_DEVOLUCAO_PEDIDO FROM KORVA_VEN.DEVOLUCAO_PEDIDO");
    ASSERT_EQ(dev.size(), 1u);
    EXPECT_DOUBLE_EQ(N(dev[0][1]), 900);
    EXPECT_DOUBLE_EQ(N(dev[0][2]), 3);
    EXPECT_EQ(dev[0][3].AsString(), "D");
    EXPECT_TRUE(dev[0][4].IsNull());
    EXPECT_DOUBLE_EQ(tela->ID_DEVOLUCAO_PEDIDO, N(dev[0][5]));
    EXPECT_DOUBLE_EQ(N(Scalar("SELECT QUANTIDADE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 5001")), 6);
    auto item = Rows("SELECT QUANTIDADE_DEVOLVIDA, DESCONTO, SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_DEVOLUCAO_PEDIDO");
    ASSERT_EQ(item.size(), 1u);
    EXPECT_DOUBLE_EQ(N(item[0][0]), 4);
    EXPECT_DOUBLE_EQ(N(item[0][1]), 5.5);
    EXPECT_DOUBLE_EQ(N(item[0][2]), 5001);
}

// An integral return: the instruction's complement starts at the return's
// value (4 kg at 20.00 = 80.00, with 4.00 above the table price); closing
// with less asks, and No takes the order's instructions away and stays open.
TEST_F(Devolucao, IntegralReturnPresetsTheInstructionsValueAndChecksItOnClosing) {
    erp.Exec("UPDATE KORVA_FIN.INSTRUCAO_COBRANCA SET COMPLEMENTO = 1, TIPO_COMPLEMENTO = 'N' WHERE CODIGO_INSTRUCAO_COBRANCA = 12");
    RegistroNFe();
    Prepara(0, 1);
    // 80.00 of goods less their 5.50 of discount, with 12.00 of ST (80 of the 200 invoiced)
    EXPECT_DOUBLE_EQ(tela->TOTAL_DESCONTO, 86.5);
    EXPECT_DOUBLE_EQ(tela->DESCONTO_SOBREPRECO, 4);
    billing_detail::LigaTitulosReceber();
    const std::string pergunta = "Valor da Instrução (R$ 50,00) não confere com o Valor Total da Devolução (R$ 86,50). "
                                 "Deseja Continuar!";
    int instrucoesAoRecusar = -1;
    RodaAssistente([&](Assistente& a) {
        AteInstrucao(a);
        erp.Ui().OnModal<TF_Instrucao_Titulo>("TF_Instrucao_Titulo", [&](TF_Instrucao_Titulo& t) {
            EXPECT_EQ(t.Edit_Instrucao->Text(), "12");
            erp.Ui().OnModal<TF_Instrucao_Titulo_Detalhe>("TF_Instrucao_Titulo_Detalhe", [&](TF_Instrucao_Titulo_Detalhe& d) {
                EXPECT_EQ(d.Complemento->Text(), "86,50");
                d.Complemento->SetText("50");
                erp.Ui().Click(d.B_OK);
            });
            erp.Ui().Click(t.b_adiciona);
            erp.Ui().Click(t.b_confirmar);
            EXPECT_TRUE(erp.Ui().Shown("Operação confirmada !"));
            EXPECT_EQ(Scalar("SELECT COMPLEMENTO FROM KORVA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 950")
                          .AsString(),
                      "50");
            erp.Ui().AnswerTo(pergunta, vcl::mrNo);
            erp.Ui().Click(t.B_Sair);
            EXPECT_TRUE(erp.Ui().Shown(pergunta));
            EXPECT_TRUE(t.Showing());
            instrucoesAoRecusar = int(N(Scalar("SELECT COUNT(*) FROM KORVA_FIN.INSTRUCAO_TITULO")));
            // Nothing left now: 0.00 against 86.50, accepted this time.
            erp.Ui().AnswerTo("Valor da Instrução (R$ 0,00) não confere", vcl::mrYes);
            erp.Ui().Click(t.B_Sair);
        });
        ASSERT_TRUE(erp.Ui().Click(a.btInstrucao1));
    });
    EXPECT_EQ(instrucoesAoRecusar, 0);
}

// The integral return's abatement (86.50 on title 950) is the return's own:
// cancelling the wizard takes it away with the return, so a later integral
// return of the order closes its instruction without a difference; one the
// bank already has in a remittance refuses the cancel until it is back.
TEST_F(Devolucao, CancellingTakesTheReturnsInstructionsAwayUnlessSentInARemittance) {
    erp.Exec("UPDATE KORVA_FIN.INSTRUCAO_COBRANCA SET COMPLEMENTO = 1, TIPO_COMPLEMENTO = 'N' WHERE CODIGO_INSTRUCAO_COBRANCA = 12");
    RegistroNFe();
    billing_detail::LigaTitulosReceber();
    auto contagem = [&](const std::string& sql) { return N(Scalar("SELECT COUNT(*) FROM " + sql)); };
    for (bool remessa : {true, false}) {
        SCOPED_TRACE(remessa ? "sent in a remittance first" : "a later return of the order");
        Prepara(0, 1);
        erp.Ui().ClearLog();
        RodaAssistente([&](Assistente& a) {
            AteInstrucao(a);
            erp.Ui().OnModal<TF_Instrucao_Titulo>("TF_Instrucao_Titulo", [&](TF_Instrucao_Titulo& t) {
                erp.Ui().OnModal<TF_Instrucao_Titulo_Detalhe>("TF_Instrucao_Titulo_Detalhe", [&](TF_Instrucao_Titulo_Detalhe& d) {
                    EXPECT_EQ(d.Complemento->Text(), "86,50");
                    erp.Ui().Click(d.B_OK);
                });
                erp.Ui().Click(t.b_adiciona);
                erp.Ui().Click(t.b_confirmar);
                erp.Ui().Click(t.B_Sair);
                EXPECT_FALSE(t.Showing());
            });
            ASSERT_TRUE(erp.Ui().Click(a.btInstrucao1));
            EXPECT_FALSE(erp.Ui().Shown("Valor da Instrução"));
            ASSERT_EQ(contagem("KORVA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 950"), 1);
            ASSERT_EQ(contagem("KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO"), 1);
            if (remessa) {
                Exec("UPDATE KORVA_FIN.INSTRUCAO_TITULO SET SEQUENCIAL_REMESSA = 77");
                erp.Ui().AnswerTo("Todo processo já realizado será desfeito!", vcl::mrYes);
                erp.Ui().Click(a.btCancelar[1]);
                EXPECT_TRUE(erp.Ui().Shown("A instrução de cobrança da devolução já foi enviada em remessa! "
                                           "O cancelamento não pode ser realizado."));
                EXPECT_TRUE(a.Visible());
                EXPECT_EQ(contagem("KORVA_VEN.DEVOLUCAO_PEDIDO"), 1);
                EXPECT_EQ(contagem("KORVA_FIN.INSTRUCAO_TITULO"), 1);
                EXPECT_DOUBLE_EQ(N(Scalar("SELECT QUANTIDADE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 5001")), 6);
                Exec("UPDATE KORVA_FIN.INSTRUCAO_TITULO SET SEQUENCIAL_REMESSA = NULL");
            }
            erp.Ui().AnswerTo("Todo processo já realizado será desfeito!", vcl::mrYes);
            erp.Ui().Click(a.btCancelar[1]);
            EXPECT_FALSE(a.Visible());
        });
        EXPECT_EQ(tela->concluido, 0);
        EXPECT_DOUBLE_EQ(N(Scalar("SELECT QUANTIDADE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 5001")), 10);
        for (const char* t : {"KORVA_VEN.DEVOLUCAO_PEDIDO", "KORVA_FIN.INSTRUCAO_TITULO", "KORVA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO"})
            EXPECT_EQ(contagem(t), 0) << t;
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(Devolucao, ReturnTotalsTakeTheInvoicesStShareAndTheTypedDiscounts) {
    struct Caso {
        double produto, quantidade, desconto;
    };
    struct Linha {
        std::vector<Caso> itens;
        bool nfe;
        double geral, desconto, desconto2, st;
    };
    const Linha linhas[] = {
        // 4 kg of 10 at 20.00: 40 % of 30.00; the discount off the goods, not off the ST
        {{{1, 4, 5.5}}, true, 92, 86.5, 74.5, 12},
        // 1 unit of 4 (2.5 kg at 8.00): a quarter of 7.77 is 1.9425, to the cent 1.94;
        // a discount above the value leaves nothing of it
        {{{2, 1, 25}}, true, 21.94, 1.94, 0, 1.94},
        // both, all that was invoiced of product 2: all of its ST
        {{{1, 4, 0}, {2, 4, 0}}, true, 80 + 12 + 80 + 7.77, 80 + 12 + 80 + 7.77, 160, 19.77},
        // without an NF-e record, no ST; a negative discount is none
        {{{1, 4, -3}}, false, 80, 80, 80, 0},
    };
    for (const Linha& l : linhas) {
        if (l.nfe) RegistroNFe();
        TF_DevolucaoMercadoria* t = vcl::CreateForm<TF_DevolucaoMercadoria>(vcl::Application, F_DevolucaoMercadoria);
        t->SelecionaNota(900);
        for (const Caso& c : l.itens) t->AdicionaItem(c.produto, c.quantidade, 0, c.desconto);
        SCOPED_TRACE(l.geral);
        EXPECT_NEAR(t->TOTAL_GERAL, l.geral, 1e-9);
        EXPECT_NEAR(t->TOTAL_DESCONTO, l.desconto, 1e-9);
        EXPECT_NEAR(t->TOTAL_DESCONTO_2, l.desconto2, 1e-9);
        EXPECT_NEAR(t->TOTAL_VALOR_ICMS_ST, l.st, 1e-9);
        // taking a product back out takes its figures with it
        t->Q_WorkItemPedido->Last();
        t->SpeedButton4->Click();
        EXPECT_NEAR(t->TOTAL_DESCONTO, l.itens.size() == 1 ? 0 : 92, 1e-9);
        t->Free();
        if (l.nfe) erp.Script("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 900;"
                              "DELETE FROM KORVA_NFE.ITEM_NOTA; DELETE FROM KORVA_NFE.NOTA_FISCAL;");
    }
}

TEST_F(Devolucao, CancellingAsksAndPutsTheReturnedProductsBack) {
    Prepara(0, 0, true);
    RodaAssistente([&](Assistente& a) {
        Motivo(a, 3);
        erp.Ui().Click(a.btAvancar[6]);
        Atualiza(a);
        EXPECT_DOUBLE_EQ(N(Scalar("SELECT QUANTIDADE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 5002")), 3);
        erp.Ui().AnswerTo("Todo processo já realizado será desfeito!", vcl::mrNo);
        erp.Ui().Click(a.btCancelar[0]);
        EXPECT_TRUE(a.Visible());
        erp.Ui().AnswerTo("Todo processo já realizado será desfeito!", vcl::mrYes);
        erp.Ui().Click(a.btCancelar[0]);
        EXPECT_FALSE(a.Visible());
    });
    EXPECT_EQ(tela->concluido, 0);
    EXPECT_TRUE(tela->Q_WorkItemPedido->IsEmpty());
    EXPECT_DOUBLE_EQ(N(Scalar("SELECT QUANTIDADE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 5001")), 10);
    EXPECT_DOUBLE_EQ(N(Scalar("SELECT QUANTIDADE_FATURAR FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 5002")), 4);
    EXPECT_DOUBLE_EQ(N(Scalar("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO")), 0);
    EXPECT_DOUBLE_EQ(N(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_DEVOLUCAO_PEDIDO")), 0);
}

// Product 1 also on a second item of order 500 (5003, 10 kg): two rows of
// it (12 kg with 6.00 of discount, then 5 kg) come off 5001 and then 5003,
// each item's share recorded; taking a row back out puts back on each item
// what that row took, and the cancel the rest.
TEST_F(Devolucao, AProductOnTwoItemsComesOffThemInTurnAndGoesBackAsTaken) {
    Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
         "QUANTIDADE_FATURAR, VALOR_UNITARIO, VALOR_UNITARIO_TABELA, TIPO_UNIDADE_MEDIDA, UNIDADE_MEDIDA_FATURAMENTO) "
         "VALUES (5003, 500, 1, 10, 10, 20, 19, 'P', 'KG')");
    tela = vcl::CreateForm<TF_DevolucaoMercadoria>(vcl::Application, F_DevolucaoMercadoria);
    tela->Show();
    tela->SelecionaNota(900);
    tela->AdicionaItem(1, 12, 0, 6);
    tela->AdicionaItem(1, 5, 0, 0);
    // what order 500 holds of product 1 on 5001 and 5003, to bill as well
    auto itens = [&] {
        std::vector<double> v;
        for (auto& r : Rows("SELECT QUANTIDADE, QUANTIDADE_FATURAR FROM KORVA_VEN.ITEM_PEDIDO "
                            "WHERE SEQUENCIAL_PRODUTO = 1 ORDER BY SEQUENCIAL_ITEM_PEDIDO"))
            v.insert(v.end(), {N(r[0]), N(r[1])});
        return v;
    };
    using V = std::vector<double>;
    RodaAssistente([&](Assistente& a) {
        Motivo(a, 3);
        erp.Ui().Click(a.btAvancar[6]);
        Atualiza(a);
        ASSERT_TRUE(a.atualiza_item);
        EXPECT_EQ(itens(), (V{0, 0, 3, 3}));
        auto r = Rows("SELECT SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE_DEVOLVIDA, DESCONTO FROM KORVA_VEN.ITEM_DEVOLUCAO_PEDIDO "
                      "ORDER BY ID_ITEM_DEVOLUCAO_PEDIDO");
        ASSERT_EQ(r.size(), 3u);
        const double esperado[3][3] = {{5001, 10, 5}, {5003, 2, 1}, {5003, 5, 0}};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) EXPECT_DOUBLE_EQ(N(r[i][j]), esperado[i][j]) << i << "," << j;
        // the 5 kg row: only 5003 gets them back
        tela->Q_WorkItemPedido->Last();
        tela->SpeedButton4->Click();
        EXPECT_EQ(itens(), (V{0, 0, 8, 8}));
        EXPECT_DOUBLE_EQ(N(Scalar("SELECT SUM(QUANTIDADE_DEVOLVIDA) FROM KORVA_VEN.ITEM_DEVOLUCAO_PEDIDO")), 12);
        erp.Ui().AnswerTo("Todo processo já realizado será desfeito!", vcl::mrYes);
        ASSERT_TRUE(erp.Ui().Click(a.btCancelar[0]));
    });
    EXPECT_EQ(itens(), (V{10, 10, 10, 10}));
    EXPECT_DOUBLE_EQ(N(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_DEVOLUCAO_PEDIDO")), 0);
}

// An item shipped short of what was ordered (8 of 10 units, 9.5 of 10 kg)
// returned in full: the order update takes the whole return off what is
// left to bill too, so taking the row back out leaves the item as shipped.
TEST_F(Devolucao, TakingBackAReturnOfAnItemShippedShortLeavesWhatWasShipped) {
    const struct {
        const char* caso;
        double item, produto, faturar, caixas;
    } casos[] = {{"by weight", 5001, 1, 9.5, 0}, {"by unit", 5002, 2, 8, 10}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const std::string item = std::to_string(static_cast<int>(c.item));
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = 10, QUANTIDADE_FATURAR = " + std::to_string(c.faturar) +
             " WHERE SEQUENCIAL_ITEM_PEDIDO = " + item);
        auto estado = [&] {
            auto r = Rows("SELECT QUANTIDADE, QUANTIDADE_FATURAR FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = " +
                          item);
            return std::vector<double>{N(r[0][0]), N(r[0][1])};
        };
        const auto antes = estado();
        tela = vcl::CreateForm<TF_DevolucaoMercadoria>(vcl::Application, F_DevolucaoMercadoria);
        tela->Show();
        tela->SelecionaNota(900);
        tela->AdicionaItem(c.produto, 10, c.caixas, 0);
        RodaAssistente([&](Assistente& a) {
            Motivo(a, 3);
            erp.Ui().Click(a.btAvancar[6]);
            Atualiza(a);
            ASSERT_TRUE(a.atualiza_item);
            EXPECT_DOUBLE_EQ(estado()[0], 0);
            tela->Q_WorkItemPedido->Last();
            tela->SpeedButton4->Click();
            EXPECT_EQ(estado(), antes);
            erp.Ui().AnswerTo("Todo processo já realizado será desfeito!", vcl::mrYes);
            erp.Ui().Click(a.btCancelar[0]);
        });
        EXPECT_EQ(estado(), antes);
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(Devolucao, CancellingOnTheReasonPageAsksNothing) {
    Prepara(0);
    RodaAssistente([&](Assistente& a) { erp.Ui().Click(a.btCancelar[6]); });
    EXPECT_EQ(tela->concluido, 0);
    EXPECT_TRUE(tela->Q_WorkItemPedido->IsEmpty());
    EXPECT_FALSE(erp.Ui().Shown("Todo processo"));
}

TEST_F(Devolucao, AFailingOrderUpdateLeavesNothingAndKeepsThePage) {
    // What changed on the order after the return was prepared.
    const struct {
        const char* Caso;
        const char* Sql;
        // A transaction the caller holds open: the failed step goes back
        // alone, the return's header with it, and the caller's stays open.
        bool Aberta;
    } casos[] = {
        {"another clerk left half a unit of the second product",
         "UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = 0.5 WHERE SEQUENCIAL_ITEM_PEDIDO = 5002", false},
        {"the same inside the caller's open transaction",
         "UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = 0.5 WHERE SEQUENCIAL_ITEM_PEDIDO = 5002", true},
        {"the second product left the order", "DELETE KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 5002",
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Caso);
        const bool aberta = c.Aberta;
        const std::string antes = "SELECT SEQUENCIAL_ITEM_PEDIDO, QUANTIDADE FROM KORVA_VEN.ITEM_PEDIDO ORDER BY 1";
        Prepara(0, 0, true);
        Exec(c.Sql);
        const auto itens = Rows(antes);
        if (aberta) erp.Database().StartTransaction();
        RodaAssistente([&](Assistente& a) {
            Motivo(a, 3);
            erp.Ui().Click(a.btAvancar[6]);
            erp.Ui().ClearLog();
            Atualiza(a);
            EXPECT_EQ(erp.Database().InTransaction(), aberta);
            EXPECT_DOUBLE_EQ(N(Scalar("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO")), 0);
            EXPECT_FALSE(erp.Ui().Shown("Processamento Concluído!"));
            EXPECT_FALSE(a.atualiza_item);
            EXPECT_FALSE(a.btAvancar[0]->Enabled());
            EXPECT_TRUE(a.btVoltar[0]->Enabled());
            EXPECT_TRUE(a.btAtualizaPedido->Enabled());
            erp.Ui().Click(a.btCancelar[6]);
        });
        if (aberta) erp.Database().Commit();
        EXPECT_DOUBLE_EQ(N(Scalar("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO")), 0);
        EXPECT_DOUBLE_EQ(N(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_DEVOLUCAO_PEDIDO")), 0);
        const auto depois = Rows(antes);
        ASSERT_EQ(depois.size(), itens.size());
        for (size_t i = 0; i < itens.size(); ++i) EXPECT_DOUBLE_EQ(N(depois[i][1]), N(itens[i][1])) << N(itens[i][0]);
        tela->Free();
        tela = nullptr;
        // the next case prepares its return on the whole order
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE = 4 WHERE SEQUENCIAL_ITEM_PEDIDO = 5002");
    }
}

TEST_F(Devolucao, PagesByKindOfReturn) {
    // Rejected returns cannot go past the reason.
    Prepara(5);
    RodaAssistente([&](Assistente& a) {
        Motivo(a, 9);  // unregistered: the way on opens, the description stays empty
        EXPECT_TRUE(a.btAvancar[6]->Enabled());
        EXPECT_EQ(a.Label16->Caption(), "");
        erp.Ui().Click(a.btAvancar[6]);
        EXPECT_EQ(Pagina(a), 6);
        erp.Ui().Click(a.btCancelar[6]);
    });
    tela->Free();
    tela = nullptr;
    // A bonus return of a bonus order concludes on the order page.
    Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 2 WHERE SEQUENCIAL_PEDIDO = 500");
    Prepara(4);
    RodaAssistente([&](Assistente& a) {
        Motivo(a, 3);
        erp.Ui().Click(a.btAvancar[6]);
        Atualiza(a);
        erp.Ui().Click(a.btAvancar[0]);
    });
    EXPECT_EQ(tela->concluido, 1);
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT TIPO_DEVOLUCAO FROM KORVA_VEN.DEVOLUCAO_PEDIDO")), "B");
    tela->Free();
    tela = nullptr;
    // Instructions only: straight to the instruction page.
    Prepara(2);
    RodaAssistente([&](Assistente& a) {
        EXPECT_EQ(Pagina(a), 5);
        EXPECT_FALSE(a.btVoltar[5]->Enabled());
        EXPECT_FALSE(a.btAvancar[5]->Enabled());
        erp.Ui().Click(a.btInstrucao5);
        erp.Ui().Click(a.btAvancar[5]);
    });
    EXPECT_EQ(tela->concluido, 1);
}

TEST_F(Devolucao, AbatementOrderOfTheSameCustomerAndAgentWithAnOpenTitle) {
    erp.Script(R"(
INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SITUACAO) VALUES (600, 1, 7, 5, 'F');
INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SITUACAO) VALUES (601, 1, 8, 5, 'F');
INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SITUACAO) VALUES (602, 1, 7, 5, 'F');
INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, VALOR) VALUES (960, 7, 100);
INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, VALOR) VALUES (961, 8, 100);
INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, VALOR, DATA_BAIXA) VALUES (962, 7, 100, SYSDATE);
INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (2, 960, 600);
INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (3, 961, 601);
INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (4, 962, 602);
)");
    Prepara(8);
    TInstrucaoDevolucao dada;
    static TInstrucaoDevolucao* pega;
    pega = &dada;
    U_DevolucaoMercadoriaAssistente::AbreInstrucaoTitulo = [](Assistente&, const TInstrucaoDevolucao& d) { *pega = d; };
    RodaAssistente([&](Assistente& a) {
        Motivo(a, 3);
        erp.Ui().Click(a.btAvancar[6]);
        EXPECT_EQ(Pagina(a), 10);
        for (double outro : {601.0, 602.0}) {
            a.CurrencyEdit2->SetValue(outro);
            a.CurrencyEdit2Exit(a.CurrencyEdit2);
            EXPECT_FALSE(a.btAvancar[10]->Enabled()) << outro;
        }
        a.CurrencyEdit2->SetValue(600);
        a.CurrencyEdit2Exit(a.CurrencyEdit2);
        EXPECT_TRUE(a.btAvancar[10]->Enabled());
        erp.Ui().Click(a.btAvancar[10]);
        Atualiza(a);
        erp.Ui().Click(a.btAvancar[0]);
        EXPECT_EQ(Pagina(a), 5);
        erp.Ui().Click(a.btInstrucao5);
        erp.Ui().Click(a.btAvancar[5]);
    });
    EXPECT_EQ(tela->concluido, 1);
    EXPECT_DOUBLE_EQ(dada.SequencialPedido, 600);
    EXPECT_DOUBLE_EQ(N(dada.CodigoInstrucao), 15);
    auto dev = Rows("SELECT TIPO_DEVOLUCAO, SEQUENCIAL_PEDIDO_ABATIMENTO FROM KORVA_VEN.DEVOLUCAO_PEDIDO");
    EXPECT_EQ(dev[0][0].AsString(), "O");
    EXPECT_DOUBLE_EQ(N(dev[0][1]), 600);
    EXPECT_DOUBLE_EQ(N(Scalar("SELECT SEQUENCIAL_PEDIDO_ABATIMENTO FROM KORVA_VEN.ITEM_DEVOLUCAO_PEDIDO")), 600);
}

TEST_F(Devolucao, GroupedBillingSendsTheDistributionsInvoice) {
    erp.Script(R"(
INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO) VALUES (700, 1, 7, 'F');
INSERT INTO KORVA_VEN.DISTRIBUICAO_PEDIDO (ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (71, 700);
INSERT INTO KORVA_VEN.ITEM_DISTRIBUICAO_PEDIDO (ID_ITEM_DISTRIBUICAO_PEDIDO, ID_DISTRIBUICAO_PEDIDO, SEQUENCIAL_PEDIDO) VALUES (72, 71, 500);
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (901, 1300, 700);
INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (5, 950, 700);
)");
    Prepara(0);
    EXPECT_EQ(tela->faturamento_agrupado, 1);
    RodaAssistente([&](Assistente& a) {
        Motivo(a, 3);
        erp.Ui().Click(a.btAvancar[6]);
        Atualiza(a);
        EXPECT_DOUBLE_EQ(a.PedidoAgrupado(), 700);
        erp.Ui().AnswerTo("Todo processo já realizado será desfeito!", vcl::mrYes);
        ASSERT_TRUE(erp.Ui().Click(a.btCancelar[0]));
    });
    // The cancel undoes the recorded return and gives the quantity back.
    EXPECT_DOUBLE_EQ(N(Scalar("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO")), 0);
    EXPECT_DOUBLE_EQ(N(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_DEVOLUCAO_PEDIDO")), 0);
    EXPECT_DOUBLE_EQ(N(Scalar("SELECT QUANTIDADE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 5001")), 10);
}

TEST_F(Devolucao, PayableTitleOfTheReturnIsLinkedAndLocksTheCancel) {
    Prepara(7);
    static TTituloPagarDevolucao pedido;
    static double titulo;
    titulo = 0;
    U_DevolucaoMercadoriaAssistente::AbreTituloPagar = [](Assistente&, const TTituloPagarDevolucao& d) {
        pedido = d;
        return titulo;
    };
    RodaAssistente([&](Assistente& a) {
        Motivo(a, 3);
        erp.Ui().Click(a.btAvancar[6]);
        Atualiza(a);
        erp.Ui().Click(a.btAvancar[0]);  // no title saved: the step stays
        EXPECT_EQ(a.btAvancar[0]->Caption(), "&Avançar");
        EXPECT_TRUE(a.btCancelar[0]->Enabled());
        titulo = 777;
        erp.Ui().Click(a.btAvancar[0]);
        EXPECT_EQ(a.btAvancar[0]->Caption(), "&Concluir");
        EXPECT_FALSE(a.btCancelar[0]->Enabled());
        EXPECT_FALSE(a.btAtualizaPedido->Enabled());
        erp.Ui().Click(a.btAvancar[0]);
    });
    EXPECT_EQ(tela->concluido, 1);
    EXPECT_DOUBLE_EQ(pedido.Empresa, 1);
    EXPECT_DOUBLE_EQ(pedido.Fornecedor, 70);
    EXPECT_DOUBLE_EQ(pedido.Valor, 80);
    auto r = Rows("SELECT ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_TITULO_PAGAR FROM KORVA_VEN.DEVOLUCAO_PEDIDO_PAGAR");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_DOUBLE_EQ(N(r[0][0]), tela->ID_DEVOLUCAO_PEDIDO);
    EXPECT_DOUBLE_EQ(N(r[0][1]), 777);
}

// Kind 6 refunds through page 9: once its payable title exists, neither a
// second title nor an abatement can be given for the same return.
TEST_F(Devolucao, PayableTitleFromTheInstructionPageIsGivenOnce) {
    Prepara(6);
    static std::vector<double> titulos;
    static int abatimentos;
    titulos = {0, 777, 778};
    abatimentos = 0;
    U_DevolucaoMercadoriaAssistente::AbreTituloPagar = [](Assistente&, const TTituloPagarDevolucao&) {
        const double t = titulos.front();
        titulos.erase(titulos.begin());
        return t;
    };
    U_DevolucaoMercadoriaAssistente::AbreInstrucaoTitulo = [](Assistente&, const TInstrucaoDevolucao&) { ++abatimentos; };
    RodaAssistente([&](Assistente& a) {
        AteInstrucao(a);
        ASSERT_EQ(Pagina(a), 9);
        ASSERT_TRUE(erp.Ui().Click(a.btTituloPagar9));  // no title saved: both ways stay
        EXPECT_TRUE(a.btTituloPagar9->Enabled());
        EXPECT_TRUE(a.btInstrucao9->Enabled());
        ASSERT_TRUE(erp.Ui().Click(a.btTituloPagar9));
        EXPECT_FALSE(a.btTituloPagar9->Enabled());
        EXPECT_FALSE(a.btInstrucao9->Enabled());
        EXPECT_FALSE(a.btVoltar[9]->Enabled());
        EXPECT_TRUE(a.btAvancar[9]->Enabled());
        EXPECT_FALSE(erp.Ui().Click(a.btTituloPagar9));
        EXPECT_FALSE(erp.Ui().Click(a.btInstrucao9));
        erp.Ui().Click(a.btAvancar[9]);
    });
    EXPECT_EQ(tela->concluido, 1);
    EXPECT_EQ(abatimentos, 0);
    auto r = Rows("SELECT ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_TITULO_PAGAR FROM KORVA_VEN.DEVOLUCAO_PEDIDO_PAGAR");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_DOUBLE_EQ(N(r[0][0]), tela->ID_DEVOLUCAO_PEDIDO);
    EXPECT_DOUBLE_EQ(N(r[0][1]), 777);
}

// A payable step left without a title keeps the order update done: going
// back and forth neither offers it again nor closes the way forward, and the
// return is recorded once, its quantity taken off the order once.
class DevolucaoPagarSemTitulo : public Devolucao, public ::testing::WithParamInterface<int> {};

TEST_P(DevolucaoPagarSemTitulo, DoesNotOfferTheOrderUpdateAgain) {
    const int tipo = GetParam();
    Prepara(tipo);
    U_DevolucaoMercadoriaAssistente::AbreTituloPagar = [](Assistente&, const TTituloPagarDevolucao&) { return 0.0; };
    RodaAssistente([&](Assistente& a) {
        Motivo(a, 3);
        ASSERT_TRUE(erp.Ui().Click(a.btAvancar[6]));
        Atualiza(a);
        ASSERT_TRUE(erp.Ui().Click(a.btAvancar[0]));
        if (tipo == 7) {
            EXPECT_FALSE(a.btAtualizaPedido->Enabled());
            ASSERT_TRUE(erp.Ui().Click(a.btVoltar[0]));
            ASSERT_EQ(Pagina(a), 6);
            ASSERT_TRUE(erp.Ui().Click(a.btAvancar[6]));
        } else {
            ASSERT_EQ(Pagina(a), 9);
            ASSERT_TRUE(erp.Ui().Click(a.btTituloPagar9));
            ASSERT_TRUE(erp.Ui().Click(a.btVoltar[9]));
        }
        ASSERT_EQ(Pagina(a), 0);
        EXPECT_FALSE(a.btAtualizaPedido->Enabled());
        EXPECT_FALSE(erp.Ui().Click(a.btAtualizaPedido));
        EXPECT_TRUE(erp.Ui().Click(a.btAvancar[0]));
        EXPECT_FALSE(a.btAtualizaPedido->Enabled());
    });
    EXPECT_DOUBLE_EQ(N(Scalar("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO")), 1);
    EXPECT_DOUBLE_EQ(N(Scalar("SELECT ID_DEVOLUCAO_PEDIDO FROM KORVA_VEN.DEVOLUCAO_PEDIDO")), tela->ID_DEVOLUCAO_PEDIDO);
    EXPECT_DOUBLE_EQ(N(Scalar("SELECT QUANTIDADE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 5001")), 6);
}

// 7: from page 0, back to the reason page and forward again; 6: from page 9.
INSTANTIATE_TEST_SUITE_P(Tipos, DevolucaoPagarSemTitulo, ::testing::Values(7, 6));

TEST_F(Devolucao, ThePayablesBrowseSavesTheReturnsPayableTitle) {
    TituloPagarDoSistema();
    Prepara(7);
    erp.Ui().OnModal<TF_Titulo_Pagar_Detalhe>("TF_Titulo_Pagar_Detalhe", [&](TF_Titulo_Pagar_Detalhe& d) {
        db::TQuery& q = *d.MainTable;
        // The return's company, supplier and value; new titles only through it.
        EXPECT_EQ(q.FieldByName("CODIGO_FORNECEDOR").AsInteger(), 70);
        EXPECT_EQ(q.FieldByName("VALOR").AsFloat(), 80);
        EXPECT_FALSE(d.B_Novo->Enabled());
        GravaTituloPagar(d);
    });
    RodaAssistente([&](Assistente& a) { ConcluiComTituloPagar(a); });
    EXPECT_EQ(F_Titulo_Pagar, nullptr);  // the browse was made for the title and freed
    auto titulo = Rows("SELECT SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, VALOR, CODIGO_FORNECEDOR, CODIGO_EMPRESA FROM KORVA_FIN.TITULO_PAGAR");
    ASSERT_EQ(titulo.size(), 1u);
    EXPECT_EQ(titulo[0][1].AsString(), "DEV-1234");
    EXPECT_DOUBLE_EQ(N(titulo[0][2]), 80);
    EXPECT_DOUBLE_EQ(N(titulo[0][3]), 70);
    EXPECT_DOUBLE_EQ(N(titulo[0][4]), 1);
    EXPECT_DOUBLE_EQ(N(Scalar("SELECT SEQUENCIAL_TITULO_PAGAR FROM KORVA_VEN.DEVOLUCAO_PEDIDO_PAGAR")), N(titulo[0][0]));
}

// The payable title refunds what the customer paid for the returned goods:
// all of product 2 comes back, 80.00 with its 7.77 of ICMS ST.
TEST_F(Devolucao, ThePayableTitleRefundsTheReturnedGoodsWithTheirSt) {
    TituloPagarDoSistema();
    RegistroNFe();
    tela = vcl::CreateForm<TF_DevolucaoMercadoria>(vcl::Application, F_DevolucaoMercadoria);
    tela->Show();
    tela->SelecionaNota(900);
    tela->AdicionaItem(2, 4, 0, 0);
    tela->DedureRadioGroup1->SetItemIndex(7);
    erp.Ui().OnModal<TF_Titulo_Pagar_Detalhe>("TF_Titulo_Pagar_Detalhe",
                                              [&](TF_Titulo_Pagar_Detalhe& d) { GravaTituloPagar(d); });
    RodaAssistente([&](Assistente& a) { ConcluiComTituloPagar(a); });
    EXPECT_DOUBLE_EQ(N(Scalar("SELECT VALOR FROM KORVA_FIN.TITULO_PAGAR")), 87.77);
}

// ---- settling the customer's titles --------------------------------------------------------

using Liquidacao = TF_Recebimento_Titulo;

// Title 950 is due in ten days at local company 1; 951, also customer 7's,
// belongs to local company 2; 952 is customer 8's. Type 1 "A VISTA" settles
// one title at a time.
class DevolucaoBaixa : public Devolucao {
protected:
    void SetUp() override {
        Devolucao::SetUp();
        erp.Script(R"(
UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_EMPRESA_LOCAL = 1, DATA_VENCIMENTO = TRUNC(SYSDATE) + 10, ID_ESPECIE_COBRANCA = 2 WHERE SEQUENCIAL_TITULO_RECEBER = 950;
INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_CLIENTE, VALOR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, DATA_VENCIMENTO, ID_ESPECIE_COBRANCA) VALUES (951, '77/1', 7, 50, 1, 2, TRUNC(SYSDATE) + 40, 2);
INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_CLIENTE, VALOR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, DATA_VENCIMENTO, ID_ESPECIE_COBRANCA) VALUES (952, '88/1', 8, 60, 1, 1, TRUNC(SYSDATE) + 10, 2);
INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (1, 'A VISTA', 'D', 1);
)");
    }
    // The wizard walked to the instruction page as a clerk does it.
    void AteInstrucao(Assistente& a) {
        Motivo(a, 3);
        ASSERT_TRUE(erp.Ui().Click(a.btAvancar[6]));
        Atualiza(a);
        if (Tipo() == 1) {
            // Rebilling: the new order first (left unsaved), the boxes, the choice "Instrução".
            erp.Ui().OnModal<TF_DevolucaoDigitacaoPedido>("TF_DevolucaoDigitacaoPedido",
                                                          [&](TF_DevolucaoDigitacaoPedido& e) {
                                                              erp.Ui().AnswerTo("Dados alterados", vcl::mrNo);
                                                              e.Close();
                                                          });
            ASSERT_TRUE(erp.Ui().Click(a.btAvancar[0]));
            ASSERT_TRUE(erp.Ui().Click(a.btGerarPedido));
            ASSERT_TRUE(erp.Ui().Click(a.btAvancar[4]));
            ASSERT_TRUE(erp.Ui().Click(a.btAvancar[8]));
        }
        ASSERT_TRUE(erp.Ui().Click(a.btAvancar[Tipo() == 1 ? 11 : 0]));
        ASSERT_EQ(Pagina(a), 1);
    }
    int Tipo() const { return tela->DedureRadioGroup1->ItemIndex(); }
    static bool Listado(Liquidacao& t, int chave) {
        return t.Q_Titulo_Aberto->Active() &&
               t.Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", rtl::Variant(chave), {});
    }
};

// An integral return: "&Baixa Título" opens the settlement on the return's
// customer, fixed, with the titles of every local company; the title is
// settled at zero and the settlement stays once the step is over.
TEST_F(DevolucaoBaixa, BaixaTituloSettlesTheCustomersTitlesInReturnMode) {
    Prepara(0, 1);
    Assistente* assistente = nullptr;
    erp.Ui().OnModal<Liquidacao>("TF_Recebimento_Titulo", [&](Liquidacao& t) {
        EXPECT_EQ(t.Owner(), assistente);
        EXPECT_TRUE(t.devolucao);
        EXPECT_TRUE(t.devolucao_integral);
        // What the screen writes, and its cancellations, wait for the step's commit.
        EXPECT_TRUE(erp.Database().InTransaction());
        EXPECT_TRUE(t.Q_Local->Locate("CODIGO_EMPRESA", rtl::Variant(0), {})) << "\"&Local\" lists <Todas>";
        EXPECT_DOUBLE_EQ(N(t.DBLookupComboBox1->KeyValue()), 0);
        EXPECT_DOUBLE_EQ(N(t.DBLookupComboBox2->KeyValue()), 0);
        EXPECT_EQ(t.DataBase->Date(), rtl::Date());
        EXPECT_EQ(t.ComboBox1->Items[t.ComboBox1->ItemIndex()], "Cliente");
        EXPECT_TRUE(t.Edit2->Visible());
        EXPECT_TRUE(t.Edit_Mes->Visible());
        EXPECT_FALSE(t.Edit1->Visible());
        EXPECT_EQ(t.Edit2->Text(), "7");
        EXPECT_EQ(t.Label_NomeCliente->Caption(), "CLIENTE SETE LTDA");
        for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{t.DBLookupComboBox1, t.DBLookupComboBox2,
                                                                      t.DataBase, t.ComboBox1, t.Edit2, t.Edit_Mes,
                                                                      t.b_cliente})
            EXPECT_FALSE(c->Enabled()) << c->Name();
        EXPECT_TRUE(Listado(t, 951)) << "another local company's title";
        EXPECT_FALSE(Listado(t, 952)) << "another customer's title";
        ASSERT_TRUE(Listado(t, 950));
        ASSERT_TRUE(erp.Ui().Type(t.Edit3, "1"));
        erp.Ui().Focus(t.DBGrid3);
        ASSERT_TRUE(Listado(t, 950));
        erp.Ui().OnModal<TF_Recebimento_Titulo_Banco_Detalhe>(
            "TF_Recebimento_Titulo_Banco_Detalhe", [&](TF_Recebimento_Titulo_Banco_Detalhe& d) {
                EXPECT_DOUBLE_EQ(N(t.Q_Recebimento_Titulo->FieldByName("VALOR_BRUTO").Value()), 0);
                EXPECT_DOUBLE_EQ(N(t.Q_Recebimento_Titulo->FieldByName("VALOR_LIQUIDO").Value()), 0);
                erp.Ui().Type(d.DBMemo1, "DEVOLUCAO INTEGRAL");
                erp.Ui().Click(d.B_Grava);
            });
        ASSERT_TRUE(erp.Ui().Click(t.b_baixar));
        erp.Ui().Click(t.B_Sair);
    });
    RodaAssistente([&](Assistente& a) {
        assistente = &a;
        AteInstrucao(a);
        EXPECT_EQ(a.B_BaixaTitulo->Caption(), "&Baixa Título");
        EXPECT_FALSE(a.btAvancar[1]->Enabled());
        ASSERT_TRUE(erp.Ui().Click(a.B_BaixaTitulo));
        EXPECT_EQ(F_Recebimento_Titulo, nullptr) << "released";
        EXPECT_FALSE(erp.Database().InTransaction()) << "the step's settlement is committed";
        EXPECT_FALSE(a.B_BaixaTitulo->Enabled());
        EXPECT_TRUE(a.btAvancar[1]->Enabled());
        ASSERT_TRUE(erp.Ui().Click(a.btAvancar[1]));
    });
    EXPECT_EQ(tela->concluido, 1);
    auto r = Rows("SELECT VALOR_BRUTO, VALOR_LIQUIDO, OBSERVACAO FROM KORVA_FIN.RECEBIMENTO_FATURA "
                  "WHERE SEQUENCIAL_TITULO_RECEBER = 950");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_DOUBLE_EQ(N(r[0][0]), 0);
    EXPECT_DOUBLE_EQ(N(r[0][1]), 0);
    EXPECT_EQ(rtl::VarToStr(r[0][2]), "DEVOLUCAO INTEGRAL");
}

// Only an integral "Devolução" or "Refaturamento" settles at zero; closing
// the screen ends the step as well, and the page's next button opens.
TEST_F(DevolucaoBaixa, TheKindAndExtentDecideATotalReturnAndClosingEndsTheStep) {
    struct Caso {
        int tipo, extensao;
        bool integral;
        const char* seguinte;
    };
    const Caso casos[] = {
        {0, 0, false, "&Concluir"},     // partial return
        {1, 1, true, "&Concluir"},      // integral rebilling
        {3, 1, false, "&Concluir"},     // bonus
        {4, 1, false, "&Avançar >"},    // bonus return: on to the receivable title
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo * 10 + c.extensao);
        Prepara(c.tipo, c.extensao);
        bool mostrada = false;
        erp.Ui().OnModal<Liquidacao>("TF_Recebimento_Titulo", [&](Liquidacao& t) {
            mostrada = true;
            EXPECT_TRUE(t.devolucao);
            EXPECT_EQ(t.devolucao_integral, c.integral);
            EXPECT_TRUE(Listado(t, 950));
            erp.Ui().Click(t.B_Sair);
        });
        RodaAssistente([&](Assistente& a) {
            AteInstrucao(a);
            EXPECT_EQ(a.btAvancar[1]->Caption(), c.seguinte);
            EXPECT_FALSE(a.btAvancar[1]->Enabled());
            ASSERT_TRUE(erp.Ui().Click(a.B_BaixaTitulo));
            EXPECT_FALSE(a.B_BaixaTitulo->Enabled());
            EXPECT_TRUE(a.btAvancar[1]->Enabled());
            // The return undone for the next kind.
            erp.Ui().AnswerTo("Todo processo já realizado será desfeito!", vcl::mrYes);
            ASSERT_TRUE(erp.Ui().Click(a.btCancelar[1]));
        });
        EXPECT_TRUE(mostrada);
        EXPECT_FALSE(erp.Database().InTransaction());
        tela->Free();
        tela = nullptr;
    }
    EXPECT_DOUBLE_EQ(N(Scalar("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_FATURA")), 0);
}

// ---- the return order ------------------------------------------------------------------------

class DevolucaoPedido : public Devolucao {
protected:
    // The wizard (not shown) over the return, its order record on a new
    // order copied from the returned one.
    Assistente& NovoPedido() {
        Prepara(1, 1);
        assistente = vcl::CreateForm<Assistente>(vcl::Application, F_DevolucaoMercadoriaAssistente);
        assistente->AbrePedido(500);
        db::TQuery* q = assistente->Q_Pedido;
        const rtl::Variant cliente = q->FieldByName("CODIGO_CLIENTE").Value();
        q->Insert();
        q->FieldByName("CODIGO_CLIENTE").SetValue(cliente);
        for (const char* c : {"CODIGO_REPRESENTANTE", "SEQUENCIAL_CATEGORIA_PEDIDO", "NUMERO_TABELA",
                              "CODIGO_CONDICAO_PAGAMENTO", "ID_ESPECIE_COBRANCA"})
            q->FieldByName(c).SetValue(Valores.at(c));
        return *assistente;
    }
    void TearDown() override {
        if (assistente) assistente->Free();
        Devolucao::TearDown();
    }
    // A partial return's new order typed with the values below and the
    // returned items added (product 2 too when `dois`); `passos` then act on
    // the entry screen as the user.
    void DigitaPedido(const std::function<void(TF_DevolucaoDigitacaoPedido&)>& passos, bool dois = false) {
        Prepara(0, 0, dois);
        assistente = vcl::CreateForm<Assistente>(vcl::Application, F_DevolucaoMercadoriaAssistente);
        erp.Ui().OnModal<TF_DevolucaoDigitacaoPedido>("TF_DevolucaoDigitacaoPedido", [&](TF_DevolucaoDigitacaoPedido& e) {
            db::TQuery* q = assistente->Q_Pedido;
            for (const auto& [c, v] : Valores) q->FieldByName(c).SetValue(v);
            q->FieldByName("CODIGO_CLIENTE").SetAsFloat(7);
            EXPECT_TRUE(erp.Ui().Click(e.B_AdicionaItens));
            passos(e);
        });
        assistente->btGerarPedidoClick(nullptr);
    }
    // The unpriced unit item (product 2) priced at 8.00, and the order saved.
    void PrecificaEGrava(TF_DevolucaoDigitacaoPedido& e) {
        ASSERT_TRUE(e.Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", rtl::Variant(2.0)));
        if (e.Q_Item_Pedido->State() != db::dsEdit) e.Q_Item_Pedido->Edit();
        e.Q_Item_Pedido->FieldByName("VALOR_UNITARIO").SetAsFloat(8);
        e.Q_Item_Pedido->Post();
        EXPECT_TRUE(erp.Ui().Click(e.B_Grava));
    }
    // A rebilling's reason, order update and new order.
    void AtePedidoGerado(Assistente& a) {
        Motivo(a, 3);
        erp.Ui().Click(a.btAvancar[6]);
        Atualiza(a);
        ASSERT_TRUE(erp.Ui().Click(a.btAvancar[0]));
        ASSERT_TRUE(erp.Ui().Click(a.btGerarPedido));
    }
    std::map<std::string, rtl::Variant> Valores = {{"CODIGO_REPRESENTANTE", rtl::Variant(5.0)},
                                                   {"SEQUENCIAL_CATEGORIA_PEDIDO", rtl::Variant(1.0)},
                                                   {"NUMERO_TABELA", rtl::Variant(80.0)},
                                                   {"CODIGO_CONDICAO_PAGAMENTO", rtl::Variant(30.0)},
                                                   {"ID_ESPECIE_COBRANCA", rtl::Variant(2.0)}};
    Assistente* assistente = nullptr;
};

TEST_F(DevolucaoPedido, NewOrderIsNumberedAndDefaulted) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET SQ_PEDIDO = 'KORVA_VEN.SQ_ITEM_PEDIDO' WHERE CODIGO_EMPRESA = 1");
    Assistente& a = NovoPedido();
    db::TQuery* q = a.Q_Pedido;
    EXPECT_DOUBLE_EQ(a.pedido, 1);  // from the company's own sequence
    EXPECT_EQ(q->FieldByName("NUMERO_PEDIDO").AsString(), "1");
    EXPECT_EQ(q->FieldByName("SITUACAO").AsString(), "A");
    EXPECT_EQ(q->FieldByName("MERCADO").AsString(), "I");
    EXPECT_EQ(q->FieldByName("USUARIO_DIGITACAO").AsString(), "KORVA");
    EXPECT_DOUBLE_EQ(N(q->FieldByName("CODIGO_EMPRESA").Value()), 1);
    auto oc = Rows("SELECT SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, USUARIO_ULT_ALT_PEDIDO, STATUS_PEDIDO FROM "
                   "KORVA_VEN.OCORRENCIA_PEDIDO");
    ASSERT_EQ(oc.size(), 1u);
    EXPECT_DOUBLE_EQ(N(oc[0][0]), 1);
    EXPECT_EQ(oc[0][2].AsString(), "KORVA");
    q->Post();
    q->ApplyUpdates();
    auto p = Rows("SELECT SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, FORMA_PEDIDO, SEQUENCIAL_REGIAO_VENDA, "
                  "PEDIDO_CLIENTE, DESCONTO_ESPECIAL FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_DOUBLE_EQ(N(p[0][0]), 8);
    EXPECT_DOUBLE_EQ(N(p[0][1]), 4);
    EXPECT_EQ(p[0][2].AsString(), "V");
    EXPECT_DOUBLE_EQ(N(p[0][3]), 3);  // the customer's region
    EXPECT_EQ(p[0][4].AsString(), "S/N");
    EXPECT_DOUBLE_EQ(N(p[0][5]), 0);
    EXPECT_DOUBLE_EQ(N(Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = 1")), 1);
}

TEST_F(DevolucaoPedido, EachSaveCheckRefusesAndKeepsTheRecord) {
    const struct {
        const char* Caso;
        const char* Preparo;  // SQL, or nullptr
        const char* Campo;    // changed on the record, or nullptr
        double Valor;
        const char* Mensagem;
    } casos[] = {
        {"bloqueado", "INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
                      "VALUES (1, 7, SYSDATE, 'B')",
         nullptr, 0, "Não é possível realizar esta operação com um Cliente Bloqueado!"},
        {"sem agente", "DELETE KORVA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = 7", nullptr, 0,
         "Esse Cliente não é desse Representante!"},
        {"sem regiao", "UPDATE KORVA_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = NULL WHERE CODIGO_CLIENTE = 7", nullptr, 0,
         " Este cliente não tem uma região de venda cadastrada."},
        {"categoria", nullptr, "SEQUENCIAL_CATEGORIA_PEDIDO", 2,
         "Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do Pedido!"},
        {"condicao", "DELETE KORVA_FIN.CONDICAO_SITUACAO", nullptr, 0,
         "Esta Condição de Pagamento não é autorizada para este Cliente!"},
        {"especie", "DELETE KORVA_FIN.ESPECIE_COBRANCA_REPRES", nullptr, 0,
         "Essa Espécie de Pagamento não é desse Representante!"},
        {"secao", "INSERT INTO KORVA_VEN.SECAO_COMERCIAL_CLIENTE (CODIGO_CLIENTE, ID_SECAO_COMERCIAL) VALUES (7, 1)",
         "ID_SECAO_COMERCIAL", 2, "Seção inválida para o cliente informado !"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Caso);
        Exec("SAVEPOINT CASO");
        if (c.Preparo) Exec(c.Preparo);
        Assistente& a = NovoPedido();
        if (c.Campo) a.Q_Pedido->FieldByName(c.Campo).SetAsFloat(c.Valor);
        erp.Ui().ClearLog();
        EXPECT_THROW(a.Q_Pedido->Post(), rtl::EAbort);
        EXPECT_TRUE(erp.Ui().Shown(c.Mensagem));
        EXPECT_EQ(a.Q_Pedido->State(), db::dsInsert);
        a.Q_Pedido->Cancel();
        assistente->Free();
        assistente = nullptr;
        tela->Free();
        tela = nullptr;
        Exec("ROLLBACK TO SAVEPOINT CASO");
    }
}

// The category lookup by the company's filter: the agent's or the
// customer's by code, or both sorted by the list (R the agent's, C the
// customer's) and the link's default mark as the filter says.
TEST_F(DevolucaoPedido, CategoryLookupSortsByTheFilter) {
    erp.Script(R"(
INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, PERMISSAO_EMPRESA) VALUES (3, 'TROCA', 0);
INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, PERMISSAO_EMPRESA) VALUES (4, 'AMOSTRA', 0);
INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, PERMISSAO_EMPRESA) VALUES (5, 'CONSIGNADO', 0);
INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, PERMISSAO_EMPRESA) VALUES (6, 'FEIRA', 0);
INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE, "DEFAULT") VALUES (3, 5, 1);
INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, "DEFAULT") VALUES (4, 7, 0);
INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, "DEFAULT") VALUES (5, 7, 1);
INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, "DEFAULT") VALUES (6, 7, 0);
)");
    vcl::CreateForm<TF_PesquisaGlobal2>(nullptr, F_PesquisaGlobal2);
    Assistente& a = NovoPedido();
    a.Q_Pedido->FieldByName("CODIGO_CLIENTE").SetAsFloat(7);
    auto* entrada = vcl::CreateForm<TF_DevolucaoDigitacaoPedido>(vcl::Application, F_DevolucaoDigitacaoPedido);
    const struct {
        int filtro;
        std::vector<std::string> codigos;
    } casos[] = {
        {0, {"3", "1"}},
        {1, {"6", "5", "4"}},
        {2, {"3", "1", "5", "6", "4"}},  // type, default and code descending
        {3, {"6", "4", "5", "1", "3"}},  // type and default ascending, code descending
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.filtro);
        entrada->vFiltroCategoriaVenda = c.filtro;
        std::vector<std::string> codigos;
        erp.Ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& p) {
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) codigos.push_back(p.Query->Fields(0).AsString());
            erp.Ui().Click(p.B_Cancela);
        });
        entrada->PesquisaClick(entrada->btCategoria);
        EXPECT_EQ(codigos, c.codigos);
    }
    a.Q_Pedido->Cancel();
    entrada->Free();
    rtl::TComponent::FreeAndNil(F_PesquisaGlobal2);
}

TEST_F(DevolucaoPedido, SecondOrderOfTheDayAsksAndSalesTeamIsTheUsersOnly) {
    Exec("UPDATE KORVA_VEN.PEDIDO SET DATA_EMISSAO = SYSDATE WHERE SEQUENCIAL_PEDIDO = 500");
    Assistente& a = NovoPedido();
    erp.Ui().AnswerTo("Já existe pedido para este Cliente nesta mesma data!", vcl::mrNo);
    EXPECT_THROW(a.Q_Pedido->Post(), rtl::EAbort);
    EXPECT_EQ(a.Q_Pedido->State(), db::dsInsert);
    // By sales team: the user's only team is taken; with two, refused.
    erp.Script(R"(
UPDATE KORVA_VEN.PEDIDO SET DATA_EMISSAO = SYSDATE - 3 WHERE SEQUENCIAL_PEDIDO = 500;
INSERT INTO KORVA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (1, 10, 'EQUIPE SUL');
INSERT INTO KORVA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (1, 'KORVA');
)");
    auto* entrada = vcl::CreateForm<TF_DevolucaoDigitacaoPedido>(vcl::Application, F_DevolucaoDigitacaoPedido);
    entrada->vFiltro_digitacao_pedido = "E";
    a.Q_Pedido->Post();
    EXPECT_DOUBLE_EQ(N(a.Q_Pedido->FieldByName("ID_EQUIPE_VENDA").Value()), 1);
    EXPECT_EQ(a.Q_Pedido->FieldByName("DESCRICAO_EQUIPE_VENDA").AsString(), "EQUIPE SUL");
    a.Q_Pedido->CancelUpdates();
    Exec("INSERT INTO KORVA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (2, 20, 'NORTE')");
    Exec("INSERT INTO KORVA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (2, 'KORVA')");
    a.AbrePedido(500);
    a.Q_Pedido->Insert();
    for (const auto& [c, v] : Valores) a.Q_Pedido->FieldByName(c).SetValue(v);
    a.Q_Pedido->FieldByName("CODIGO_CLIENTE").SetAsFloat(7);
    EXPECT_THROW(a.Q_Pedido->Post(), rtl::EAbort);
    EXPECT_TRUE(erp.Ui().Shown("em várias Equipes de Vendas. Informe a Equipe de Vendas para continuar."));
    a.Q_Pedido->Cancel();
    entrada->Free();
}

// A team code is text as typed ("SUL", "05" is not "5"): the team field,
// the agent's list and check and the save take the user's team with that
// code, and refuse a code that is not one of his teams.
TEST_F(DevolucaoPedido, TheTypedSalesTeamCodeIsTextAndMustBeOneOfTheUsers) {
    erp.Script(R"(
INSERT INTO KORVA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (1, 'SUL', 'EQUIPE SUL');
INSERT INTO KORVA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (2, '05', 'EQUIPE CINCO');
INSERT INTO KORVA_VEN.EQUIPE_VENDA (ID_EQUIPE_VENDA, CODIGO_EQUIPE_VENDA, DESCRICAO) VALUES (3, 'NORTE', 'EQUIPE NORTE');
INSERT INTO KORVA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (1, 'KORVA');
INSERT INTO KORVA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (2, 'KORVA');
INSERT INTO KORVA_VEN.EQUIPE_VENDA_USUARIO (ID_EQUIPE_VENDA, USERNAME) VALUES (3, 'OUTRO');
INSERT INTO KORVA_VEN.EQUIPE_VENDA_MEMBRO (ID_EQUIPE_VENDA, CODIGO_REPRESENTANTE) VALUES (1, 5);
)");
    vcl::CreateForm<TF_PesquisaGlobal2>(nullptr, F_PesquisaGlobal2);
    const struct {
        const char* Codigo;
        double Equipe;  // the team taken; 0: refused
        bool Agente;    // agent 5 is of that team
    } casos[] = {{"SUL", 1, true}, {"05", 2, false}, {"5", 0, false}, {"NORTE", 0, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Codigo);
        Exec("SAVEPOINT CASO");
        Assistente& a = NovoPedido();
        db::TQuery* q = a.Q_Pedido;
        auto* entrada = vcl::CreateForm<TF_DevolucaoDigitacaoPedido>(vcl::Application, F_DevolucaoDigitacaoPedido);
        entrada->vFiltro_digitacao_pedido = "E";
        q->FieldByName("CODIGO_EQUIPE_VENDA").SetAsString(c.Codigo);
        entrada->DBEditEquipeExit(entrada->DBEditEquipe);
        EXPECT_DOUBLE_EQ(N(q->FieldByName("ID_EQUIPE_VENDA").Value()), c.Equipe);
        std::vector<std::string> agentes;
        erp.Ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& p) {
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) agentes.push_back(p.Query->Fields(0).AsString());
            erp.Ui().Click(p.B_Cancela);
        });
        entrada->PesquisaClick(entrada->btRepresentante);
        EXPECT_EQ(agentes, c.Agente ? std::vector<std::string>{"100"} : std::vector<std::string>{});
        q->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE").SetAsFloat(100);
        erp.Ui().ClearLog();
        if (c.Agente) {
            entrada->DBEditRepresentanteExit(entrada->DBEditRepresentante);
        } else {
            EXPECT_THROW(entrada->DBEditRepresentanteExit(entrada->DBEditRepresentante), rtl::EAbort);
            EXPECT_TRUE(erp.Ui().Shown("com a Equipe de Venda informada !"));
        }
        if (c.Equipe != 0) {
            q->Post();
            q->ApplyUpdates();
            EXPECT_DOUBLE_EQ(N(Scalar("SELECT ID_EQUIPE_VENDA FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                                      rtl::FloatToStr(a.pedido))),
                             c.Equipe);
        } else {
            EXPECT_THROW(q->Post(), rtl::EAbort);
            EXPECT_TRUE(erp.Ui().Shown("na Equipe de Venda informada ou a equipe de venda não existe."));
            EXPECT_EQ(q->State(), db::dsInsert);
            q->Cancel();
        }
        entrada->Free();
        assistente->Free();
        assistente = nullptr;
        tela->Free();
        tela = nullptr;
        Exec("ROLLBACK TO SAVEPOINT CASO");
    }
    rtl::TComponent::FreeAndNil(F_PesquisaGlobal2);
}

TEST_F(DevolucaoPedido, RebillingOrderTakesTheReturnedItemsAndLeavesOnANewLoadingList) {
    Prepara(1, 1, true);
    tela->placa_veiculo = "ABC1D23";
    auto* a = vcl::CreateForm<Assistente>(vcl::Application, F_DevolucaoMercadoriaAssistente);
    assistente = a;
    erp.Ui().OnModal<TF_DevolucaoDigitacaoPedido>("TF_DevolucaoDigitacaoPedido", [&](TF_DevolucaoDigitacaoPedido& e) {
        db::TQuery* q = a->Q_Pedido;
        EXPECT_EQ(q->State(), db::dsInsert);
        EXPECT_FALSE(e.tsDescontos->TabVisible());
        for (const auto& [c, v] : Valores) q->FieldByName(c).SetValue(v);
        q->FieldByName("CODIGO_CLIENTE").SetAsFloat(7);
        ASSERT_TRUE(erp.Ui().Click(e.B_AdicionaItens));
        EXPECT_FALSE(e.B_AdicionaItens->Enabled());
        EXPECT_TRUE(e.B_Composicao->Enabled());
        auto itens = Rows("SELECT SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, VALOR_UNITARIO_TABELA, MODO_EMBARQUE, "
                          "EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " + rtl::FloatToStr(a->pedido) +
                          " ORDER BY SEQUENCIAL_PRODUTO");
        EXPECT_EQ(itens.size(), 2u);
        if (itens.size() == 2u) {
            EXPECT_DOUBLE_EQ(N(itens[0][1]), 4);
            EXPECT_DOUBLE_EQ(N(itens[0][2]), 20);   // a billing unit: the returned price
            EXPECT_DOUBLE_EQ(N(itens[0][3]), 19);   // rebilling keeps the table price
            EXPECT_DOUBLE_EQ(N(itens[1][1]), 1);    // units: the returned boxes
            EXPECT_DOUBLE_EQ(N(itens[1][2]), 0);    // no billing unit: no price
            EXPECT_EQ(itens[1][4].AsString(), "B");
        }
        EXPECT_EQ(N(Scalar("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO")), 1);
        // A second click adds nothing twice.
        e.B_AdicionaItens->SetEnabled(true);
        e.B_AdicionaItens->Click();
        EXPECT_DOUBLE_EQ(N(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                                  rtl::FloatToStr(a->pedido))),
                         2);
        // The items the rebilling wrote as expedited read so.
        EXPECT_EQ(e.Q_Item_Pedido->RecordCount(), 2);
        for (e.Q_Item_Pedido->First(); !e.Q_Item_Pedido->Eof(); e.Q_Item_Pedido->Next())
            EXPECT_EQ(e.Q_Item_Pedido->FieldByName("EXPEDIDO_ITEM").AsInteger(), 1);
        // The unpriced unit item is priced before the save.
        e.Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", rtl::Variant(2.0));
        if (e.Q_Item_Pedido->State() != db::dsEdit) e.Q_Item_Pedido->Edit();
        e.Q_Item_Pedido->FieldByName("VALOR_UNITARIO").SetAsFloat(8);
        e.Q_Item_Pedido->Post();
        EXPECT_TRUE(erp.Ui().Click(e.B_Grava));
    });
    a->btGerarPedidoClick(nullptr);
    EXPECT_TRUE(a->btAvancar[4]->Enabled());
    const std::string pedido = rtl::FloatToStr(a->pedido);
    auto r = Rows("SELECT R.SEQUENCIAL_ROMANEIO, R.PLACA_VEICULO, R.LIBERADO, P.ORDEM_CARREGAMENTO FROM "
                  "KORVA_VEN.PEDIDO P, KORVA_VEN.ROMANEIO R WHERE P.SEQUENCIAL_PEDIDO = " + pedido +
                  " AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][1].AsString(), "ABC1D23");
    EXPECT_DOUBLE_EQ(N(r[0][2]), 1);
    EXPECT_DOUBLE_EQ(N(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO")), 1);
    EXPECT_DOUBLE_EQ(N(Scalar("SELECT VALOR_UNITARIO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PRODUTO = 2 AND "
                              "SEQUENCIAL_PEDIDO = " + pedido)),
                     8);
}

// The item limit refuses an order with more items than allowed: a return of
// two items has them corrected under a limit of 2, not under a limit of 1.
class DevolucaoLimiteItens : public DevolucaoPedido, public ::testing::WithParamInterface<int> {};

TEST_P(DevolucaoLimiteItens, AnOrderAtTheItemLimitHasItsItemsCorrectedOneOverItIsRefused) {
    const int limite = GetParam();
    Exec("UPDATE KORVA.CONFIG_KORVA SET LIMITE_ITENS_PEDIDO = " + std::to_string(limite));
    erp.Ui().AnswerAlways("Há produto(s) com valor unitário zerado!", vcl::mrYes);  // closed unsaved
    DigitaPedido([&](TF_DevolucaoDigitacaoPedido& e) {
        ASSERT_EQ(e.Q_Item_Pedido->RecordCount(), 2);
        e.Q_Item_Pedido->Edit();
        e.Q_Item_Pedido->FieldByName("QUANTIDADE").SetAsFloat(1);
        if (limite >= 2) {
            EXPECT_NO_THROW(e.Q_Item_Pedido->Post());
        } else {
            EXPECT_THROW(e.Q_Item_Pedido->Post(), rtl::EAbort);
            e.Q_Item_Pedido->Cancel();
        }
        EXPECT_EQ(erp.Ui().Shown("Quantidade de itens maior que a quantidade permitida."), limite < 2);
        erp.Ui().CloseForm(&e);
    }, true);
}

INSTANTIATE_TEST_SUITE_P(Limites, DevolucaoLimiteItens, ::testing::Values(2, 1));

// A cell typed in the item grid and left by a click on "&Grava" or "&Novo"
// (no Tab) is saved with the order through the item's checks: an unpriced
// unit item priced, a returned quantity corrected, a value under product 1's
// floor of 18 refused and the save stopped until it is corrected.
struct ItemDigitado {
    const char* Caso;
    bool Dois;  // product 2, which comes unpriced, added too
    double Produto;
    const char* Campo;
    double Valor;
    bool Novo;  // saved by "&Novo", then the empty next order closed
    const char* Recusa = nullptr;  // the refusal of `Recusado`, typed and saved first
    double Recusado = 0;
};

void PrintTo(const ItemDigitado& c, std::ostream* os) { *os << c.Caso; }

class DevolucaoItemDigitado : public DevolucaoPedido, public ::testing::WithParamInterface<ItemDigitado> {};

TEST_P(DevolucaoItemDigitado, TheTypedCellReachesTheOrderItem) {
    const ItemDigitado& c = GetParam();
    erp.Script(R"(
UPDATE KORVA.CONFIG_KORVA SET UTILIZA_TABELA_PRECO = 1;
UPDATE KORVA_VEN.ITEM_PRECO SET PRECO_MINIMO = 18 WHERE SEQUENCIAL_TABELA_PRECO = 8 AND SEQUENCIAL_PRODUTO = 1;
)");
    erp.Ui().AnswerAlways("Já existe pedido para este Cliente nesta mesma data!", vcl::mrYes);
    erp.Ui().AnswerAlways("Há produto(s) com valor unitário zerado!", vcl::mrYes);  // asked only when the value is lost
    double pedido = 0;
    DigitaPedido(
        [&](TF_DevolucaoDigitacaoPedido& e) {
            pedido = assistente->pedido;
            vcl::TDBGrid* g = e.DBGridItens;
            int coluna = -1;
            for (int i = 0; i < g->Columns.Count(); ++i)
                if (g->Columns[i]->FieldName == c.Campo) coluna = i;
            ASSERT_GE(coluna, 0);
            ASSERT_TRUE(e.Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", rtl::Variant(c.Produto)));
            auto digita = [&](const std::string& texto) {
                ASSERT_TRUE(erp.Ui().ClickGridCell(g, g->Row(), coluna));
                ASSERT_TRUE(erp.Ui().Type(g, texto));
            };
            std::string apaga;  // the refused text, erased before the correction
            if (c.Recusa) {
                apaga = std::string(rtl::FloatToStr(c.Recusado).size(), '\b');
                digita(rtl::FloatToStr(c.Recusado));
                EXPECT_TRUE(erp.Ui().Click(e.B_Grava));
                EXPECT_TRUE(erp.Ui().Shown(c.Recusa));
                ASSERT_TRUE(e.Visible());
                EXPECT_DOUBLE_EQ(N(e.Q_Item_Pedido->FieldByName(c.Campo).Value()), c.Recusado);
            }
            digita(apaga + rtl::FloatToStr(c.Valor));
            EXPECT_TRUE(erp.Ui().Click(c.Novo ? e.B_Novo : e.B_Grava));
            if (c.Novo) {
                EXPECT_NE(assistente->pedido, pedido);
                erp.Ui().AnswerTo("Dados alterados. Deseja gravar o registro?", vcl::mrNo);
                erp.Ui().CloseForm(&e);
            }
            EXPECT_FALSE(e.Visible());
        },
        c.Dois);
    EXPECT_FALSE(erp.Ui().Shown("Há produto(s) com valor unitário zerado!"));
    const std::string p = rtl::FloatToStr(pedido);
    EXPECT_DOUBLE_EQ(N(Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + p)), 1);
    EXPECT_DOUBLE_EQ(N(Scalar(std::string("SELECT ") + c.Campo + " FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                              p + " AND SEQUENCIAL_PRODUTO = " + rtl::FloatToStr(c.Produto))),
                     c.Valor);
}

INSTANTIATE_TEST_SUITE_P(
    Celulas, DevolucaoItemDigitado,
    ::testing::Values(ItemDigitado{"UnitValueByGrava", true, 2, "VALOR_UNITARIO", 8, false},
                      ItemDigitado{"QuantityByGrava", false, 1, "QUANTIDADE", 3, false},
                      ItemDigitado{"QuantityByNovo", false, 1, "QUANTIDADE", 3, true},
                      ItemDigitado{"UnitValueBelowTheFloor", false, 1, "VALOR_UNITARIO", 19, false,
                                   "Valor unitário não pode ser menor que 18,00 !", 17}),
    [](const ::testing::TestParamInfo<ItemDigitado>& i) { return std::string(i.param.Caso); });

// A save the item's checks refuse is no save: the screen closed after it
// puts the return's orders on no loading list.
TEST_F(DevolucaoPedido, ARefusedSaveThenClosingLeavesNoLoadingList) {
    erp.Script(R"(
UPDATE KORVA.CONFIG_KORVA SET UTILIZA_TABELA_PRECO = 1;
UPDATE KORVA_VEN.ITEM_PRECO SET PRECO_MINIMO = 18 WHERE SEQUENCIAL_TABELA_PRECO = 8 AND SEQUENCIAL_PRODUTO = 1;
)");
    erp.Ui().AnswerAlways("Já existe pedido para este Cliente nesta mesma data!", vcl::mrYes);
    const double listas = N(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO"));
    double pedido = 0;
    DigitaPedido([&](TF_DevolucaoDigitacaoPedido& e) {
        pedido = assistente->pedido;
        vcl::TDBGrid* g = e.DBGridItens;
        int coluna = -1;
        for (int i = 0; i < g->Columns.Count(); ++i)
            if (g->Columns[i]->FieldName == "VALOR_UNITARIO") coluna = i;
        ASSERT_GE(coluna, 0);
        ASSERT_TRUE(e.Q_Item_Pedido->Locate("SEQUENCIAL_PRODUTO", rtl::Variant(1.0)));
        ASSERT_TRUE(erp.Ui().ClickGridCell(g, g->Row(), coluna));
        ASSERT_TRUE(erp.Ui().Type(g, "17"));
        EXPECT_TRUE(erp.Ui().Click(e.B_Grava));
        EXPECT_TRUE(erp.Ui().Shown("Valor unitário não pode ser menor que 18,00 !"));
        ASSERT_TRUE(e.Visible());
        erp.Ui().AnswerAlways("Dados alterados. Deseja gravar o registro?", vcl::mrNo);
        erp.Ui().CloseForm(&e);
        EXPECT_FALSE(e.Visible());
    });
    EXPECT_DOUBLE_EQ(N(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO")), listas);
    EXPECT_TRUE(Scalar("SELECT SEQUENCIAL_ROMANEIO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                       rtl::FloatToStr(pedido)).IsNull());
}

// Order 500 left in boxes 601 and 602 (product 1) and 603 (product 2); the
// expedition screen moves boxes only off an order not marked billed. A
// rebilling return gets its new order with the boxes moved to it and a
// payable title; cancelling it on the last page undoes all of that, unless
// the title was paid or the new order billed meanwhile.
// A product listed on two rows of the return (3 kg then 2 kg of product 1,
// 1 box then 2 of product 2) comes off the returned order in full, and the
// rebilling order takes all of it on the product's one item.
TEST_F(DevolucaoPedido, AProductOnTwoRowsGoesOnTheRebillingOrderInFull) {
    tela = vcl::CreateForm<TF_DevolucaoMercadoria>(vcl::Application, F_DevolucaoMercadoria);
    tela->Show();
    tela->SelecionaNota(900);
    tela->AdicionaItem(1, 3, 0, 0);
    tela->AdicionaItem(1, 2, 0, 0);
    tela->AdicionaItem(2, 1, 1, 0);
    tela->AdicionaItem(2, 2, 2, 0);
    tela->DedureRadioGroup1->SetItemIndex(1);
    // 5 kg at 20.00 and 3 units of 2.5 kg at 8.00
    EXPECT_DOUBLE_EQ(tela->valor_devolucao, 100 + 60);
    std::vector<std::vector<rtl::Variant>> itens;
    erp.Ui().OnModal<TF_DevolucaoDigitacaoPedido>("TF_DevolucaoDigitacaoPedido", [&](TF_DevolucaoDigitacaoPedido& e) {
        db::TQuery* q = F_DevolucaoMercadoriaAssistente->Q_Pedido;
        for (const auto& [campo, v] : Valores) q->FieldByName(campo).SetValue(v);
        q->FieldByName("CODIGO_CLIENTE").SetAsFloat(7);
        ASSERT_TRUE(erp.Ui().Click(e.B_AdicionaItens));
        itens = Rows("SELECT SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAMENTO FROM KORVA_VEN.ITEM_PEDIDO "
                     "WHERE SEQUENCIAL_PEDIDO = " + rtl::FloatToStr(F_DevolucaoMercadoriaAssistente->pedido) +
                     " ORDER BY SEQUENCIAL_PRODUTO");
        EXPECT_EQ(e.Q_Item_Pedido->RecordCount(), 2);
        PrecificaEGrava(e);
    });
    RodaAssistente([&](Assistente& a) { AtePedidoGerado(a); });
    auto original = Rows("SELECT QUANTIDADE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 500 "
                         "ORDER BY SEQUENCIAL_ITEM_PEDIDO");
    ASSERT_EQ(original.size(), 2u);
    EXPECT_DOUBLE_EQ(N(original[0][0]), 5);
    EXPECT_DOUBLE_EQ(N(original[1][0]), 1);
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_DOUBLE_EQ(N(itens[0][1]), 5);
    EXPECT_DOUBLE_EQ(N(itens[0][2]), 5);   // in the billing unit too
    EXPECT_DOUBLE_EQ(N(itens[1][1]), 3);   // the boxes of both rows
    EXPECT_TRUE(itens[1][2].IsNull());     // no billing unit
}

TEST_F(DevolucaoPedido, CancellingARebillingUndoesItsOrderBoxesAndPayableTitle) {
    erp.Script(R"(
UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'E' WHERE SEQUENCIAL_PEDIDO = 500;
INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, NUMERO_CAIXA) VALUES (601, 5001, 1, 1, 4, '601');
INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, NUMERO_CAIXA) VALUES (602, 5001, 1, 1, 6, '602');
INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, NUMERO_CAIXA) VALUES (603, 5002, 2, 4, 10, '603');
)");
    TituloPagarDoSistema();
    // What happened to the documents before the cancel, which refuses it
    // until it is gone again.
    const struct {
        const char* Caso;
        const char* Depois;
        const char* Desfaz;
        const char* Mensagem;
    } casos[] = {
        {"the title was paid", "UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_BAIXA = SYSDATE, VALOR_PAGO = VALOR",
         "UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_BAIXA = NULL, VALOR_PAGO = NULL",
         "O título a pagar da devolução já foi pago!"},
        {"the new order was billed",
         "INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, SITUACAO) "
         "SELECT 901, 1235, SEQUENCIAL_PEDIDO, 'I' FROM KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO",
         "DELETE KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 901",
         "O pedido de refaturamento da devolução já foi faturado!"},
        {"nothing", nullptr, nullptr, nullptr},
    };
    auto contagem = [&](const std::string& sql) { return N(Scalar("SELECT COUNT(*) FROM " + sql)); };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Caso);
        Prepara(1, 1, true);
        double novo = 0;
        erp.Ui().OnModal<TF_DevolucaoDigitacaoPedido>("TF_DevolucaoDigitacaoPedido", [&](TF_DevolucaoDigitacaoPedido& e) {
            db::TQuery* q = F_DevolucaoMercadoriaAssistente->Q_Pedido;
            for (const auto& [campo, v] : Valores) q->FieldByName(campo).SetValue(v);
            q->FieldByName("CODIGO_CLIENTE").SetAsFloat(7);
            ASSERT_TRUE(erp.Ui().Click(e.B_AdicionaItens));
            PrecificaEGrava(e);
        });
        erp.Ui().OnModal<TF_Titulo_Pagar_Detalhe>("TF_Titulo_Pagar_Detalhe",
                                                  [&](TF_Titulo_Pagar_Detalhe& d) { GravaTituloPagar(d); });
        RodaAssistente([&](Assistente& a) {
            AtePedidoGerado(a);
            novo = a.pedido;
            ASSERT_TRUE(erp.Ui().Click(a.btAvancar[4]));
            erp.Ui().AnswerTo("Deseja exportar todas as caixas", vcl::mrYes);
            erp.Ui().AnswerTo("Deseja transferir todas caixas", vcl::mrYes);
            ASSERT_TRUE(erp.Ui().Click(a.btExportacao));
            ASSERT_TRUE(erp.Ui().Click(a.btAvancar[8]));
            a.cxRadioGroup1->SetItemIndex(1);
            ASSERT_TRUE(erp.Ui().Click(a.btAvancar[11]));
            ASSERT_EQ(a.btAvancar[11]->Caption(), "&Concluir");
            ASSERT_EQ(contagem("KORVA_FIN.TITULO_PAGAR"), 1);
            ASSERT_EQ(contagem("KORVA_VEN.ITEM_PEDIDO_LOTE L, KORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_ITEM_PEDIDO = "
                               "L.SEQUENCIAL_ITEM_PEDIDO AND I.SEQUENCIAL_PEDIDO = " + rtl::FloatToStr(novo)),
                      3);
            if (c.Depois) {
                Exec(c.Depois);
                erp.Ui().ClearLog();
                erp.Ui().AnswerTo("Todo processo já realizado será desfeito!", vcl::mrYes);
                erp.Ui().Click(a.btCancelar[11]);
                // Refused before anything was undone.
                EXPECT_TRUE(erp.Ui().Shown(c.Mensagem));
                EXPECT_TRUE(a.Visible());
                EXPECT_EQ(tela->Q_WorkItemPedido->RecordCount(), 2);
                EXPECT_EQ(contagem("KORVA_VEN.DEVOLUCAO_PEDIDO_PAGAR"), 1);
                EXPECT_EQ(contagem("KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + rtl::FloatToStr(novo)), 1);
                EXPECT_DOUBLE_EQ(N(Scalar("SELECT QUANTIDADE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 5001")), 6);
                Exec(c.Desfaz);
            }
            erp.Ui().AnswerTo("Todo processo já realizado será desfeito!", vcl::mrYes);
            erp.Ui().Click(a.btCancelar[11]);
            EXPECT_FALSE(a.Visible());
        });
        const std::string pedido = rtl::FloatToStr(novo);
        EXPECT_EQ(tela->concluido, 0);
        EXPECT_TRUE(tela->Q_WorkItemPedido->IsEmpty());
        for (const char* t : {"KORVA_FIN.TITULO_PAGAR", "KORVA_VEN.DEVOLUCAO_PEDIDO_PAGAR",
                              "KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO", "KORVA_VEN.DEVOLUCAO_PEDIDO",
                              "KORVA_VEN.CONTROLE_ETIQUETA", "KORVA_VEN.ROMANEIO"})
            EXPECT_EQ(contagem(t), 0) << t;
        EXPECT_EQ(contagem("KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + pedido), 0);
        EXPECT_EQ(contagem("KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " + pedido), 0);
        auto caixas = Rows("SELECT ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO_LOTE "
                           "ORDER BY ID_ITEM_PEDIDO_LOTE");
        const double itemDaCaixa[] = {5001, 5001, 5002};
        ASSERT_EQ(caixas.size(), 3u);
        for (size_t i = 0; i < caixas.size(); ++i) EXPECT_DOUBLE_EQ(N(caixas[i][1]), itemDaCaixa[i]);
        // The returned order's items as billed: quantity and quantity to bill.
        auto itens = Rows("SELECT QUANTIDADE, QUANTIDADE_FATURAR FROM KORVA_VEN.ITEM_PEDIDO "
                          "WHERE SEQUENCIAL_PEDIDO = 500 ORDER BY SEQUENCIAL_ITEM_PEDIDO");
        const double faturado[] = {10, 4};
        ASSERT_EQ(itens.size(), 2u);
        for (size_t i = 0; i < itens.size(); ++i)
            for (const rtl::Variant& v : itens[i]) EXPECT_DOUBLE_EQ(N(v), faturado[i]);
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(DevolucaoPedido, ItemOutsideThePriceTableIsRefusedAndCompositionReplacesAProduct) {
    erp.Script(R"(
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, NOME, PESO_LIQUIDO, PERMITE_CARREGAR_PRODUCAO_DIA) VALUES (3, 103, 'MIOLO', 'MIOLO', 1, 1);
INSERT INTO KORVA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (1, 1, 3, 1);
DELETE KORVA_VEN.ITEM_PRECO WHERE SEQUENCIAL_PRODUTO = 1;
)");
    DigitaPedido([&](TF_DevolucaoDigitacaoPedido& e) {
        Assistente* a = assistente;
        if (e.Q_Item_Pedido->State() != db::dsEdit) e.Q_Item_Pedido->Edit();
        e.Q_Item_Pedido->FieldByName("QUANTIDADE").SetAsFloat(5);
        EXPECT_THROW(e.Q_Item_Pedido->Post(), rtl::EAbort);
        EXPECT_TRUE(erp.Ui().Shown("Este produto não pertence à esta tabela! "));
        EXPECT_EQ(e.Q_Item_Pedido->State(), db::dsEdit);
        e.Q_Item_Pedido->Cancel();
        e.B_AdicionaItens->SetEnabled(false);
        erp.Ui().Click(e.B_Composicao);
        EXPECT_TRUE(e.B_AdicionaItens->Enabled()) << "the replaced item is gone: items may be added again";
        auto itens = Rows("SELECT SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, PERMITE_CARREGAR_PRODUCAO_DIA FROM "
                          "KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " + rtl::FloatToStr(a->pedido));
        ASSERT_EQ(itens.size(), 1u);
        EXPECT_DOUBLE_EQ(N(itens[0][0]), 3);
        EXPECT_DOUBLE_EQ(N(itens[0][1]), 0);
        EXPECT_DOUBLE_EQ(N(itens[0][3]), 1);
        // Leaving with a zero-valued item asks; Yes removes the order.
        erp.Ui().AnswerTo("Há produto(s) com valor unitário zerado!", vcl::mrYes);
        erp.Ui().AnswerTo("Dados alterados. Deseja gravar o registro?", vcl::mrNo);
        e.Close();
    });
    EXPECT_DOUBLE_EQ(N(Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                              rtl::FloatToStr(assistente->pedido))),
                     0);
    // Its link to the return goes with it, as an order left without items does.
    EXPECT_DOUBLE_EQ(N(Scalar("SELECT COUNT(*) FROM KORVA_VEN.DEVOLUCAO_PEDIDO_REFATURADO WHERE SEQUENCIAL_PEDIDO = " +
                              rtl::FloatToStr(assistente->pedido))),
                     0);
    EXPECT_DOUBLE_EQ(N(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO")), 0);
}

// The order saved with a zero-valued item is dropped on closing: an order
// saved before it with "&Novo" still leaves on the loading list; a return
// left without orders gets no loading list.
TEST_F(DevolucaoPedido, AnOrderDroppedOnClosingLeavesOnlyTheSavedOnesOnTheLoadingList) {
    // The lone order first: it leaves nothing behind for the second case.
    for (const bool anterior : {false, true}) {
        SCOPED_TRACE(anterior ? "after an order saved with &Novo" : "the only order");
        double primeiro = 0;
        DigitaPedido([&](TF_DevolucaoDigitacaoPedido& e) {
            Assistente* a = assistente;
            primeiro = a->pedido;
            if (anterior) {
                ASSERT_TRUE(erp.Ui().Click(e.B_Novo));
                erp.Ui().AnswerAlways("Já existe pedido para este Cliente nesta mesma data!", vcl::mrYes);
                ASSERT_NE(a->pedido, primeiro);
                for (const auto& [c, v] : Valores) a->Q_Pedido->FieldByName(c).SetValue(v);
                a->Q_Pedido->FieldByName("CODIGO_CLIENTE").SetAsFloat(7);
                ASSERT_TRUE(erp.Ui().Click(e.B_AdicionaItens));
            }
            if (e.Q_Item_Pedido->State() != db::dsEdit) e.Q_Item_Pedido->Edit();
            e.Q_Item_Pedido->FieldByName("VALOR_UNITARIO").SetAsFloat(0);
            e.Q_Item_Pedido->Post();
            erp.Ui().AnswerTo("Há produto(s) com valor unitário zerado!", vcl::mrYes);
            EXPECT_TRUE(erp.Ui().Click(e.B_Grava));
            EXPECT_FALSE(e.Visible());
        });
        EXPECT_TRUE(erp.Ui().Shown("Há produto(s) com valor unitário zerado!"));
        EXPECT_DOUBLE_EQ(N(Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                                  rtl::FloatToStr(assistente->pedido))),
                         0);
        EXPECT_DOUBLE_EQ(N(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO")), anterior ? 1 : 0);
        if (!anterior) continue;
        auto r = Rows("SELECT R.SEQUENCIAL_ROMANEIO, P.ORDEM_CARREGAMENTO FROM KORVA_VEN.PEDIDO P, "
                      "KORVA_VEN.ROMANEIO R WHERE P.SEQUENCIAL_PEDIDO = " + rtl::FloatToStr(primeiro) +
                      " AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO");
        ASSERT_EQ(r.size(), 1u);
        EXPECT_DOUBLE_EQ(N(r[0][1]), 0);
    }
}

// The loading list and the orders put on it are written together: when the
// orders cannot be put on it, no empty released loading list is left, and
// closing again once the database takes them leaves exactly one.
TEST_F(DevolucaoPedido, AnOrderUpdateRefusedOnClosingLeavesNoEmptyLoadingList) {
    erp.Script(R"(
CREATE OR REPLACE TRIGGER KORVA_VEN.TRG_TESTE_FALHA
BEFORE UPDATE ON KORVA_VEN.PEDIDO FOR EACH ROW
BEGIN
  IF :NEW.SEQUENCIAL_ROMANEIO IS NOT NULL THEN
    RAISE_APPLICATION_ERROR(-20001, 'pedido preso');
  END IF;
END;
/
)");
    DigitaPedido([&](TF_DevolucaoDigitacaoPedido& e) {
        erp.Ui().Click(e.B_Grava);
        EXPECT_TRUE(erp.Ui().Shown("pedido preso"));
        ASSERT_TRUE(e.Visible());
        EXPECT_FALSE(erp.Database().InTransaction());
        EXPECT_DOUBLE_EQ(N(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO")), 0);
        Exec("DROP TRIGGER KORVA_VEN.TRG_TESTE_FALHA");
        e.Close();
    });
    EXPECT_DOUBLE_EQ(N(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO")), 1);
    EXPECT_DOUBLE_EQ(N(Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ROMANEIO R "
                              "WHERE R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO AND P.SEQUENCIAL_PEDIDO = " +
                              rtl::FloatToStr(assistente->pedido))),
                     1);
}

// A title click orders the items by that column, a second one the other way.
TEST_F(DevolucaoPedido, TitleClickOrdersTheItemsAndASecondClickReversesIt) {
    DigitaPedido(
        [&](TF_DevolucaoDigitacaoPedido& e) {
            db::TQuery* q = e.Q_Item_Pedido;
            if (q->State() == db::dsEdit) q->Cancel();
            auto produtos = [&] {
                std::vector<double> v;
                for (q->First(); !q->Eof(); q->Next()) v.push_back(N(q->FieldByName("SEQUENCIAL_PRODUTO").Value()));
                return v;
            };
            int quantidade = -1;
            for (int i = 0; i < e.DBGridItens->Columns.Count(); ++i)
                if (e.DBGridItens->Columns[i]->FieldName == "QUANTIDADE") quantidade = i;
            ASSERT_GE(quantidade, 0);
            for (const std::vector<double>& esperado : {std::vector<double>{2, 1}, {1, 2}, {2, 1}}) {
                ASSERT_TRUE(erp.Ui().ClickGridTitle(e.DBGridItens, quantidade));
                EXPECT_EQ(produtos(), esperado);
            }
            // Product 2 came back unpriced: leaving drops the order.
            erp.Ui().AnswerTo("Há produto(s) com valor unitário zerado!", vcl::mrYes);
            EXPECT_TRUE(erp.Ui().Click(e.B_Grava));
        },
        true);
}

// Leaving the quantity or the unit value totals the row again: a unit item
// at its gross weight, whether its unit reads "UN" (as read or typed) or
// "U" (stored by a save that a later check refused), a weight item at its
// kilos.
TEST_F(DevolucaoPedido, LeavingQuantityOrValueTotalsAUnitItemAtItsGrossWeight) {
    erp.Script(R"(
UPDATE KORVA_VEN.PRODUTO SET PESO_BRUTO = 1.5 WHERE SEQUENCIAL_PRODUTO = 1;
UPDATE KORVA_VEN.PRODUTO SET PESO_BRUTO = 18 WHERE SEQUENCIAL_PRODUTO = 2;
)");
    DigitaPedido(
        [&](TF_DevolucaoDigitacaoPedido& e) {
            db::TQuery* it = e.Q_Item_Pedido;
            vcl::TDBGrid* g = e.DBGridItens;
            auto coluna = [&](const std::string& campo) {
                for (int i = 0; i < g->Columns.Count(); ++i)
                    if (g->Columns[i]->FieldName == campo) return i;
                ADD_FAILURE() << campo;
                return 0;
            };
            // The user's typing into a cell of the current row, leaving it with Tab.
            auto digita = [&](const char* campo, const std::string& texto) {
                ASSERT_TRUE(erp.Ui().ClickGridCell(g, g->Row(), coluna(campo)));
                ASSERT_TRUE(erp.Ui().Type(g, texto));
            };
            const struct {
                const char* Caso;
                double Produto;
                const char* Tecla;  // typed on the unit column first, or ""
                const char* Unidade;
                double Total;
            } casos[] = {
                {"unit item as read", 2, "", "UN", 4500},      // 10 x 18 kg x 25
                {"weight item as read", 1, "", "KG", 250},     // 10 x 25
                {"weight item typed a unit", 1, "u", "UN", 375},  // 10 x 1.5 kg x 25
                {"unit item typed kilos", 2, "k", "KG", 250},
                // no unit: the cell keeps what it had
                {"unit item typed another letter", 2, "x7", "UN", 4500},
            };
            for (const auto& c : casos) {
                SCOPED_TRACE(c.Caso);
                if (it->State() == db::dsEdit) it->Cancel();
                ASSERT_TRUE(it->Locate("SEQUENCIAL_PRODUTO", rtl::Variant(c.Produto)));
                if (*c.Tecla) digita("TIPO_UNIDADE_MEDIDA", c.Tecla);
                EXPECT_EQ(it->FieldByName("TIPO_UNIDADE_MEDIDA").AsString(), c.Unidade);
                digita("QUANTIDADE", "10\t");
                digita("VALOR_UNITARIO", "25\t");
                EXPECT_DOUBLE_EQ(N(it->FieldByName("VALOR_TOTAL").Value()), c.Total);
            }
            // A save refused after it stored the unit's code leaves the row reading "U".
            if (it->State() == db::dsEdit) it->Cancel();
            ASSERT_TRUE(it->Locate("SEQUENCIAL_PRODUTO", rtl::Variant(2.0)));
            digita("VALOR_UNITARIO", "25\t");
            Exec("DELETE FROM KORVA_VEN.ITEM_PRECO WHERE SEQUENCIAL_TABELA_PRECO = 8 AND SEQUENCIAL_PRODUTO = 2");
            EXPECT_THROW(it->Post(), rtl::EAbort);
            ASSERT_TRUE(erp.Ui().Shown("Este produto não pertence à esta tabela!"));
            ASSERT_EQ(it->State(), db::dsEdit);
            ASSERT_EQ(it->FieldByName("TIPO_UNIDADE_MEDIDA").AsString(), "U");
            digita("QUANTIDADE", "2\t");
            EXPECT_DOUBLE_EQ(N(it->FieldByName("VALOR_TOTAL").Value()), 900);  // 2 x 18 kg x 25
            it->Cancel();
            erp.Ui().AnswerAlways("Há produto(s) com valor unitário zerado!", vcl::mrYes);
            EXPECT_TRUE(erp.Ui().Click(e.B_Grava));
        },
        true);
}

TEST_F(DevolucaoPedido, PriceFloorsOfTheTableBindTheUnitValue) {
    erp.Script(R"(
UPDATE KORVA.CONFIG_KORVA SET UTILIZA_TABELA_PRECO = 1;
UPDATE KORVA_VEN.ITEM_PRECO SET PRECO_MINIMO = 18 WHERE SEQUENCIAL_TABELA_PRECO = 8 AND SEQUENCIAL_PRODUTO = 1;
INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, CODIGO_EMPRESA) VALUES (9, 90, 'BASE', 1);
INSERT INTO KORVA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, COMPOSICAO) VALUES (1, 'O');
)");
    DigitaPedido([&](TF_DevolucaoDigitacaoPedido& e) {
        Assistente* a = assistente;
        db::TQuery* it = e.Q_Item_Pedido;
        const std::string item = "SELECT VALOR_UNITARIO, VALOR_UNITARIO_TABELA, VALOR_UNITARIO_MINIMO FROM KORVA_VEN.ITEM_PEDIDO "
                                 "WHERE SEQUENCIAL_PRODUTO = 1 AND SEQUENCIAL_PEDIDO = " + rtl::FloatToStr(a->pedido);
        const struct {
            const char* Caso;
            const char* Antes;  // statements run before the save
            double Unitario;
            const char* Recusa;  // the refusal, or nullptr when it saves
            double Tabela;       // VALOR_UNITARIO_TABELA saved
        } casos[] = {
            {"below the floor", "", 17.99, "Valor unitário não pode ser menor que 18,00 !", 0},
            {"at the floor", "", 18, nullptr, 18},
            {"base table without the product",
             "UPDATE KORVA_VEN.TABELA_PRECO SET SEQUENCIAL_TABELA_BASE = 9 WHERE SEQUENCIAL_TABELA_PRECO = 8", 18,
             "O Produto 101 não está informado na Tabela Base 90 .Verifique!", 0},
            {"below the base price",
             "INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (9, 1, 22)", 21,
             "Valor unitário não pode ser menor que 22,00 !", 0},
            {"below the promotion",
             "UPDATE KORVA_VEN.ITEM_PRECO SET PRECO_PROMOCAO = 19.5 WHERE SEQUENCIAL_TABELA_PRECO = 8 AND SEQUENCIAL_PRODUTO = 1",
             19.49, "Valor unitário não pode ser menor que 19,50 !", 0},
            {"below the promotion by a fraction of a cent", "", 19.496, "Valor unitário não pode ser menor que 19,50 !", 0},
            {"at the promotion", "", 19.5, nullptr, 18},
            {"agent paid by the table price",
             "BEGIN UPDATE KORVA_FIN.REPRESENTANTE SET ID_TIPO_COMISSAO = 1 WHERE CODIGO_REPRESENTANTE = 5; "
             "UPDATE KORVA.CONFIG_KORVA SET VALOR_UNITARIO_TABELA_PRECO = 'T'; END;",
             19.5, nullptr, 20},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.Caso);
            if (*c.Antes) Exec(c.Antes);
            ASSERT_TRUE(it->Locate("SEQUENCIAL_PRODUTO", rtl::Variant(1.0)));
            if (it->State() != db::dsEdit) it->Edit();
            it->FieldByName("VALOR_UNITARIO").SetAsFloat(c.Unitario);
            erp.Ui().ClearLog();
            if (c.Recusa) {
                EXPECT_THROW(it->Post(), rtl::EAbort);
                EXPECT_TRUE(erp.Ui().Shown(c.Recusa));
                EXPECT_EQ(it->State(), db::dsEdit);
                EXPECT_DOUBLE_EQ(N(it->FieldByName("VALOR_UNITARIO").Value()), c.Unitario);
                it->Cancel();
            } else {
                it->Post();
                auto r = Rows(item);
                EXPECT_DOUBLE_EQ(N(r[0][0]), c.Unitario);
                EXPECT_DOUBLE_EQ(N(r[0][1]), c.Tabela);
            }
        }
        EXPECT_DOUBLE_EQ(N(Rows(item)[0][2]), 18);  // the floor of the table
        EXPECT_TRUE(erp.Ui().Click(e.B_Grava));
    });
}

// ---- the receivable title of a return ---------------------------------------------------------

// The return's receivable title as the screens around the return open it:
// read-only from the payable approval's "&Título Receber", and as a new title
// of the wizard's page 7, saved inside the wizard's own work.
class DevolucaoTitulo : public Devolucao {
protected:
    void SetUp() override {
        Devolucao::SetUp();
        erp.Script(R"(
INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DM', 'DUPLICATA');
INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'RECEITAS', 'R');
INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (3101, 'VENDAS', 1, '1', 1);
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (30, 'CLIENTE ATIVO', 1);
UPDATE KORVA_VEN.ENTIDADE SET ATIVA = 1;
UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_EMPRESA_LOCAL = 1, CODIGO_EMPENHO = 3101, SEQUENCIAL_ESPECIE_TITULO = 1, ORIGEM = 'F' WHERE SEQUENCIAL_TITULO_RECEBER = 950;
)");
    }
    // A bonus return of a sales order: reason 3, the order updated, on to page 7.
    void AteTituloReceber(Assistente& a) {
        Motivo(a, 3);
        ASSERT_TRUE(erp.Ui().Click(a.btAvancar[6]));
        Atualiza(a);
        ASSERT_TRUE(erp.Ui().Click(a.btAvancar[0]));
        ASSERT_TRUE(erp.Ui().Click(a.btInstrucao1));
        ASSERT_TRUE(erp.Ui().Click(a.btAvancar[1]));
        ASSERT_EQ(Pagina(a), 7);
    }
    // The new title DEV-1 of customer 7 (22.00 in 15 days) saved.
    void GravaTituloReceber(TF_Titulo_Receber_Novo_Detalhe& t) {
        db::TQuery& q = *t.MainTable;
        EXPECT_EQ(q.State(), db::dsInsert);
        q.FieldByName("CODIGO_CLIENTE").SetAsFloat(7);
        q.FieldByName("CODIGO_EMPENHO").SetAsFloat(3101);
        q.FieldByName("NUMERO_TITULO").SetAsString("DEV-1");
        q.FieldByName("VALOR").SetAsFloat(22);
        q.FieldByName("DATA_VENCIMENTO").SetAsDateTime(rtl::Date() + 15);
        erp.Ui().Click(t.B_Grava);
        EXPECT_FALSE(t.Showing());
    }
};

TEST_F(DevolucaoTitulo, ApprovalDetailShowsTheTitleReadOnly) {
    auto* d = vcl::CreateForm<TF_AprovacaoTituloPagarDetalhe>(vcl::Application, F_AprovacaoTituloPagarDetalhe);
    d->sequencial_titulo_receber = 950;
    d->titulo_historico = true;
    bool mostrou = false;
    erp.Ui().OnModal<TF_AprovacaoTituloPagarDetalhe>("TF_AprovacaoTituloPagarDetalhe", [&](TF_AprovacaoTituloPagarDetalhe& f) {
        erp.Ui().OnModal<TF_Titulo_Receber_Novo_Detalhe>("TF_Titulo_Receber_Novo_Detalhe", [&](TF_Titulo_Receber_Novo_Detalhe& t) {
            mostrou = true;
            EXPECT_EQ(t.MainTable->FieldByName("CHAVE").AsInteger(), 950);
            EXPECT_TRUE(t.B_Sair->Enabled());
            EXPECT_FALSE(t.B_Grava->Enabled());
            EXPECT_FALSE(t.B_Novo->Enabled());
            EXPECT_FALSE(t.b_parcela->Visible());
            EXPECT_FALSE(t.Grava1->Visible());
            for (vcl::TDBEdit* e : {t.DBEdit2, t.DBEdit4, t.DBEdit27, t.DBEdit8}) EXPECT_TRUE(e->ReadOnly) << e->Name();
            EXPECT_FALSE(t.b_cliente->Enabled());
            EXPECT_TRUE(t.DedureDBRadioGroup1->ReadOnly);
            erp.Ui().Click(t.B_Sair);
        });
        erp.Ui().Click(f.btTituloReceber);
        f.Close();
    });
    d->ShowModal();
    d->Free();
    EXPECT_TRUE(mostrou);
    EXPECT_EQ(F_Titulo_Receber_Novo, nullptr);  // the browse was released
}

TEST_F(DevolucaoTitulo, WizardsNewTitleIsSavedInReturnModeWithoutAsking) {
    Prepara(4);
    RodaAssistente([&](Assistente& a) {
        AteTituloReceber(a);
        // page 7 opens with "&Concluir" off
        EXPECT_FALSE(a.btAvancar[7]->Enabled());
        // A receivable screen that fails leaves the way out closed.
        erp.Ui().ExpectRaise("falha do titulo");
        erp.Ui().OnModal<TF_Titulo_Receber_Novo_Detalhe>("TF_Titulo_Receber_Novo_Detalhe", [&](TF_Titulo_Receber_Novo_Detalhe&) {
            throw rtl::Exception("falha do titulo");
        });
        EXPECT_THROW(a.btTituloReceberClick(nullptr), rtl::Exception);
        EXPECT_FALSE(a.btAvancar[7]->Enabled());
        erp.Ui().OnModal<TF_Titulo_Receber_Novo_Detalhe>("TF_Titulo_Receber_Novo_Detalhe", [&](TF_Titulo_Receber_Novo_Detalhe& t) {
            EXPECT_TRUE(t.ModoDevolucao());
            // the browse behind lists the first company's titles, not "<Todas>"
            ASSERT_NE(F_Titulo_Receber_Novo, nullptr);
            EXPECT_DOUBLE_EQ(F_Titulo_Receber_Novo->Q_Titulo_Receber->ParamByName("EMPRESA").AsFloat(), 1);
            GravaTituloReceber(t);
        });
        a.btTituloReceberClick(nullptr);
        EXPECT_TRUE(a.btAvancar[7]->Enabled());
    });
    EXPECT_EQ(Scalar("SELECT VALOR FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'DEV-1'").AsFloat(), 22);
}

// A receivable title kept by "&Título a Receber" stays the customer's: the
// wizard's cancel is refused and the return stays with it; a screen left
// without a title lets the cancel undo the return.
TEST_F(DevolucaoTitulo, CancellingAfterTheWizardKeptAReceivableTitleIsRefused) {
    const char* const recusa = "O título a receber da devolução já foi gerado! O cancelamento não pode ser realizado.";
    auto contagem = [&](const std::string& sql) { return N(Scalar("SELECT COUNT(*) FROM " + sql)); };
    for (bool grava : {false, true}) {
        SCOPED_TRACE(grava ? "the title saved" : "left without a title");
        Prepara(4);
        erp.Ui().ClearLog();
        RodaAssistente([&](Assistente& a) {
            AteTituloReceber(a);
            erp.Ui().OnModal<TF_Titulo_Receber_Novo_Detalhe>("TF_Titulo_Receber_Novo_Detalhe", [&](TF_Titulo_Receber_Novo_Detalhe& t) {
                if (grava) GravaTituloReceber(t);
                else t.Close();
            });
            a.btTituloReceberClick(nullptr);
            erp.Ui().AnswerTo("Todo processo já realizado será desfeito!", vcl::mrYes);
            ASSERT_TRUE(erp.Ui().Click(a.btCancelar[7]));
            EXPECT_EQ(erp.Ui().Shown(recusa), grava);
            EXPECT_EQ(a.Visible(), grava);
        });
        EXPECT_EQ(tela->concluido, 0);
        EXPECT_EQ(contagem("KORVA_VEN.DEVOLUCAO_PEDIDO"), grava ? 1 : 0);
        EXPECT_EQ(contagem("KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'DEV-1'"), grava ? 1 : 0);
        EXPECT_DOUBLE_EQ(N(Scalar("SELECT QUANTIDADE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 5001")),
                         grava ? 6 : 10);
        tela->Free();
        tela = nullptr;
    }
}

// ---- details, reasons and the manual list -----------------------------------------------------

TEST_F(Devolucao, DetailsShowInstructionsReturnedItemsAndCommission) {
    erp.Script(R"(
INSERT INTO KORVA_VEN.DEVOLUCAO_PEDIDO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO, TIPO_DEVOLUCAO) VALUES (1, 500, 'D');
INSERT INTO KORVA_VEN.ITEM_DEVOLUCAO_PEDIDO (ID_ITEM_DEVOLUCAO_PEDIDO, ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, CODIGO_MOTIVO_DEVOLUCAO, TIPO_DEVOLUCAO, DESCONTO, QUANTIDADE_DEVOLVIDA) VALUES (1, 1, 500, 1, 3, 'D', 5.5, 4);
INSERT INTO KORVA_VEN.ITEM_DEVOLUCAO_PEDIDO (ID_ITEM_DEVOLUCAO_PEDIDO, ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, CODIGO_MOTIVO_DEVOLUCAO, TIPO_DEVOLUCAO, DESCONTO, QUANTIDADE_DEVOLVIDA) VALUES (2, 1, 500, 2, 3, 'Q', 0, 1);
INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, DATA, OBSERVACAO, USUARIO_CRIACAO) VALUES (950, 11, SYSDATE, 'ABATER 80,00', 'KORVA');
INSERT INTO KORVA_FIN.REMESSA (SEQUENCIAL_REMESSA, NUMERO_REMESSA, DATA) VALUES (61, 4321, TO_DATE('02/03/2026','DD/MM/YYYY'));
INSERT INTO KORVA_FIN.RETORNO (SEQUENCIAL_RETORNO, DATA) VALUES (71, TO_DATE('04/03/2026','DD/MM/YYYY'));
INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, DATA, SEQUENCIAL_REMESSA, SEQUENCIAL_RETORNO) VALUES (950, 12, SYSDATE + 1, 61, 71);
INSERT INTO KORVA_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, NOME, OPERACAO) VALUES (1, 'COMISSAO', 'C');
INSERT INTO KORVA_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, NOME, OPERACAO) VALUES (2, 'ESTORNO', 'D');
INSERT INTO KORVA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ESPECIE_COMISSAO, VALOR_BASE, VALOR, TIPO_LIBERACAO) VALUES (1, 5, 500, 1, 280, 14, 'C');
INSERT INTO KORVA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_ESPECIE_COMISSAO, VALOR_BASE, VALOR, TIPO_LIBERACAO) VALUES (2, 5, 500, 2, 80, 4, 'D');
INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, VALOR) VALUES (990, 'AVULSO', 10);
UPDATE KORVA_FIN.REPRESENTANTE SET RAZAO_SOCIAL = 'CINCO REPRESENTACOES LTDA' WHERE CODIGO_REPRESENTANTE = 5;
)");
    auto* d = vcl::CreateForm<TF_AprovacaoTituloPagarDetalhe>(vcl::Application, F_AprovacaoTituloPagarDetalhe);
    d->sequencial_titulo_receber = 950;
    erp.Ui().OnModal<TF_AprovacaoTituloPagarDetalhe>("TF_AprovacaoTituloPagarDetalhe", [&](TF_AprovacaoTituloPagarDetalhe& f) {
        EXPECT_EQ(f.PageControl1->ActivePage(), f.tsInstrucoes);
        EXPECT_TRUE(f.btPedido->Enabled());
        EXPECT_DOUBLE_EQ(N(f.Q_Detalhes->FieldByName("SEQUENCIAL_PEDIDO").Value()), 500);
        EXPECT_EQ(f.Q_Detalhes->FieldByName("NOTA_SAIDA").AsString(), "1234");
        EXPECT_EQ(f.Q_Detalhes->FieldByName("AGENTE").AsString(), " 00000005 - CINCO REPRESENTACOES LTDA");
        EXPECT_EQ(f.Q_Instrucao->FieldByName("DESCRICAO").AsString(), "ABATIMENTO PARCIAL");
        EXPECT_EQ(f.Q_Instrucao->FieldByName("USERNAME").AsString(), "KORVA");
        // one not yet sent to the bank still shows, without remittance or return
        ASSERT_EQ(f.Q_Instrucao->RecordCount(), 2);
        EXPECT_TRUE(f.Q_Instrucao->FieldByName("NUMERO_REMESSA").IsNull());
        EXPECT_TRUE(f.Q_Instrucao->FieldByName("DATA_RETORNO").IsNull());
        f.Q_Instrucao->Last();
        EXPECT_EQ(f.Q_Instrucao->FieldByName("DESCRICAO").AsString(), "ABATIMENTO INTEGRAL");
        EXPECT_DOUBLE_EQ(N(f.Q_Instrucao->FieldByName("NUMERO_REMESSA").Value()), 4321);
        EXPECT_EQ(rtl::FormatDateTime("dd/mm/yyyy", f.Q_Instrucao->FieldByName("DATA_REMESSA").AsDateTime()), "02/03/2026");
        EXPECT_EQ(rtl::FormatDateTime("dd/mm/yyyy", f.Q_Instrucao->FieldByName("DATA_RETORNO").AsDateTime()), "04/03/2026");
        EXPECT_DOUBLE_EQ(N(f.Q_Instrucao->FieldByName("NUMERO_RETORNO").Value()), 71);
        ASSERT_EQ(f.Q_Comissao->RecordCount(), 1);  // items without discount are left out
        EXPECT_EQ(f.Q_Comissao->FieldByName("Produto").AsString(), "PICANHA");
        EXPECT_EQ(f.Q_Comissao->FieldByName("Motivo").AsString(), "AVARIA");
        EXPECT_EQ(f.Q_Comissao->FieldByName("Desconto").DisplayText(), "5,50");
        EXPECT_DOUBLE_EQ(N(f.Q_Comissao->FieldByName("Desc. Comissão").Value()), 4);
        EXPECT_EQ(f.Q_Comissao->FieldByName("TIPO_DEVOLUCAO").AsString(), "Devolução");
        EXPECT_DOUBLE_EQ(N(f.Q_ContaCorrente->FieldByName("VALOR_PEDIDO").Value()), 280);
        EXPECT_DOUBLE_EQ(N(f.Q_ContaCorrente->FieldByName("VALOR_COMISSAO").Value()), 14);
        EXPECT_DOUBLE_EQ(N(f.Q_ContaCorrente->FieldByName("EXTORNO_COMISSAO").Value()), 4);
        f.Close();
    });
    d->ShowModal();
    // A title without an order shows nothing returned.
    d->sequencial_titulo_receber = 990;
    erp.Ui().OnModal<TF_AprovacaoTituloPagarDetalhe>("TF_AprovacaoTituloPagarDetalhe", [&](TF_AprovacaoTituloPagarDetalhe& f) {
        EXPECT_TRUE(f.Q_Comissao->IsEmpty());
        EXPECT_TRUE(f.Q_ContaCorrente->IsEmpty());
        f.Close();
    });
    d->ShowModal();
    d->Free();
}

// "&Pedido" opens the title's order read-only; a cancelled order is not
// found by the order query, so nothing opens and nothing is numbered.
TEST_F(Devolucao, PedidoOpensTheTitlesOrderButNotACancelledOne) {
    for (const char* situacao : {"F", "C"}) {
        SCOPED_TRACE(situacao);
        Exec(std::string("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = '") + situacao + "' WHERE SEQUENCIAL_PEDIDO = 500");
        const bool aberto = std::string(situacao) != "C";
        auto* d = vcl::CreateForm<TF_AprovacaoTituloPagarDetalhe>(vcl::Application, F_AprovacaoTituloPagarDetalhe);
        d->sequencial_titulo_receber = 950;
        int entradas = 0;
        erp.Ui().OnModal<TF_DevolucaoDigitacaoPedido>("TF_DevolucaoDigitacaoPedido", [&](TF_DevolucaoDigitacaoPedido& e) {
            ++entradas;
            db::TQuery* q = F_DevolucaoMercadoriaAssistente->Q_Pedido;
            EXPECT_EQ(q->State(), db::dsEdit);
            EXPECT_DOUBLE_EQ(N(q->FieldByName("SEQUENCIAL_PEDIDO").Value()), 500);
            EXPECT_TRUE(e.B_Sair->Enabled());
            EXPECT_FALSE(e.B_Grava->Enabled());
            erp.Ui().Click(e.B_Sair);
        });
        erp.Ui().OnModal<TF_AprovacaoTituloPagarDetalhe>("TF_AprovacaoTituloPagarDetalhe", [&](TF_AprovacaoTituloPagarDetalhe& f) {
            erp.Ui().ClearLog();
            erp.Ui().Click(f.btPedido);
            if (!aberto) {
                EXPECT_TRUE(erp.Ui().Log().empty()) << erp.Ui().Log().front().text;
            }
            f.Close();
        });
        d->ShowModal();
        d->Free();
        EXPECT_EQ(entradas, aberto ? 1 : 0);
        EXPECT_DOUBLE_EQ(N(Scalar("SELECT COUNT(*) FROM KORVA_VEN.OCORRENCIA_PEDIDO")), 0);
        EXPECT_DOUBLE_EQ(N(Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO")), 1);
    }
}

TEST_F(Devolucao, ReasonsRegisterNumbersNewReasonsAndKeepsTheWeightBreak) {
    auto* r = vcl::CreateForm<TF_MotivoDevolucao>(vcl::Application, F_MotivoDevolucao);
    r->Show();
    EXPECT_EQ(r->Q_MotivoDevolucao->RecordCount(), 1);  // the active ones
    EXPECT_EQ(r->Q_MotivoDevolucao->FieldByName("DESCRICAO_QUEBRA_PESO").AsString(), "Sim");
    erp.Ui().Select(r->rdgAtivos, "Inativo");
    EXPECT_EQ(r->Q_MotivoDevolucao->FieldByName("DESCRICAO").AsString(), "ANTIGO");
    erp.Ui().Select(r->rdgAtivos, "Ativo");
    erp.Ui().OnModal<TF_MotivoDevolucaoDetalhe>("TF_MotivoDevolucaoDetalhe", [&](TF_MotivoDevolucaoDetalhe& f) {
        EXPECT_TRUE(f.DBCheckQuebraPeso->ReadOnly);
        f.Close();
    });
    erp.Ui().Click(r->B_Altera);
    erp.Ui().OnModal<TF_MotivoDevolucaoDetalhe>("TF_MotivoDevolucaoDetalhe", [&](TF_MotivoDevolucaoDetalhe& f) {
        EXPECT_FALSE(f.DBCheckQuebraPeso->ReadOnly);
        f.MainTable->FieldByName("DESCRICAO").SetAsString("EMBALAGEM VIOLADA");
        erp.Ui().Click(f.B_Grava);
    });
    erp.Ui().Click(r->B_Novo);
    auto novo = Rows("SELECT CODIGO_MOTIVO_DEVOLUCAO_VENDA, QUEBRA_PESO, CONFIRMAR_MOTIVO, ATIVO FROM "
                     "KORVA_VEN.MOTIVO_DEVOLUCAO_VENDA WHERE DESCRICAO = 'EMBALAGEM VIOLADA'");
    ASSERT_EQ(novo.size(), 1u);
    EXPECT_DOUBLE_EQ(N(novo[0][0]), 1);
    EXPECT_DOUBLE_EQ(N(novo[0][1]), 0);
    EXPECT_DOUBLE_EQ(N(novo[0][2]), 1);
    EXPECT_DOUBLE_EQ(N(novo[0][3]), 1);
    EXPECT_EQ(r->Q_MotivoDevolucao->RecordCount(), 2);
    r->Free();
}

TEST_F(Devolucao, ManualListWritesTheQuantityToBill) {
    Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 500)");
    auto* m = vcl::CreateForm<TF_DevolucaoExportacaoProdutosManual>(vcl::Application, F_DevolucaoExportacaoProdutosManual);
    m->Show();
    EXPECT_DOUBLE_EQ(double(m->edtPedido->Value()), 500);
    EXPECT_EQ(m->lblCliente->Caption(), "CLIENTE SETE LTDA");
    ASSERT_EQ(m->Q_Item_Pedido->RecordCount(), 2);
    m->Q_Item_Pedido->Edit();
    m->Q_Item_Pedido->FieldByName("QUANTIDADE_EXPEDIDO").SetAsFloat(9);
    m->Q_Item_Pedido->FieldByName("QUANTIDADE_PESO").SetAsFloat(9.35);
    m->Q_Item_Pedido->Post();
    auto r = Rows("SELECT QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_FATURAR FROM KORVA_VEN.ITEM_PEDIDO WHERE "
                  "SEQUENCIAL_ITEM_PEDIDO = 5001");
    EXPECT_DOUBLE_EQ(N(r[0][0]), 9);
    EXPECT_DOUBLE_EQ(N(r[0][1]), 9.35);
    EXPECT_DOUBLE_EQ(N(r[0][2]), 9);
    // An unknown order leaves the list as it was.
    m->edtPedido->SetValue(4242);
    m->edtPedidoExit(m->edtPedido);
    EXPECT_EQ(m->lblCliente->Caption(), "CLIENTE SETE LTDA");
    EXPECT_EQ(m->Q_Item_Pedido->RecordCount(), 2);
    m->Free();
}

// The demo's billed invoice 17201 takes a return of one box of contrafilé,
// and its reasons fill the register.
class DevolucaoDemo : public testsupport::ErpTest {
protected:
    // The return screen on invoice 17201.
    TF_DevolucaoMercadoria* Tela() {
        auto* t = vcl::CreateForm<TF_DevolucaoMercadoria>(vcl::Application, F_DevolucaoMercadoria);
        t->Show();
        t->SelecionaNota(7201);
        return t;
    }
    // The wizard's reason "AVARIA NO TRANSPORTE" and the order update.
    void AtualizaPedido(Assistente& a) {
        a.CurrencyEdit1->SetValue(7201);
        a.CurrencyEdit1Exit(a.CurrencyEdit1);
        ASSERT_TRUE(erp.Ui().Click(a.btAvancar[6]));
        erp.Ui().AnswerTo("Confirma atualização do pedido?", vcl::mrYes);
        ASSERT_TRUE(erp.Ui().Click(a.btAtualizaPedido));
    }
    // The settlement screen of "&Baixa Título": title 17201 settled in cash
    // with the returned box (862.29) taken off as its second discount.
    void BaixaTitulo7201(TF_Recebimento_Titulo& f) {
        EXPECT_EQ(f.Edit2->Text(), "101");
        EXPECT_EQ(f.Label_NomeCliente->Caption(), "SUPERMERCADO BOA CARNE LTDA");
        ASSERT_TRUE(f.Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", rtl::Variant(7201), {}));
        EXPECT_EQ(f.Q_Titulo_Aberto->FieldByName("NUMERO_TITULO").AsString(), "17201");
        EXPECT_EQ(f.Q_Titulo_Aberto->FieldByName("VALOR_ABERTO").DisplayText(), "3.094,62");
        erp.Ui().Type(f.Edit3, "990");
        erp.Ui().Focus(f.DBGrid3);
        EXPECT_EQ(f.Label_TipoBaixa->Caption(), "A VISTA - CAIXA");
        ASSERT_TRUE(f.Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", rtl::Variant(7201), {}));
        erp.Ui().OnModal<TF_Recebimento_Titulo_Banco_Detalhe>(
            "TF_Recebimento_Titulo_Banco_Detalhe", [&](TF_Recebimento_Titulo_Banco_Detalhe& d) {
                db::TQuery* w = f.Q_Recebimento_Titulo;
                EXPECT_DOUBLE_EQ(w->FieldByName("VALOR_BRUTO").AsFloat(), 3094.62);
                erp.Ui().Type(d.DBEdit10, "862,29");
                erp.Ui().Type(d.DBEdit14, "99004");
                erp.Ui().Focus(d.DBMemo1);
                EXPECT_EQ(d.Label_CD2->Caption(), "ABATIMENTOS CONCEDIDOS");
                EXPECT_DOUBLE_EQ(w->FieldByName("VALOR_LIQUIDO").AsFloat(), 2232.33);
                erp.Ui().Click(d.B_Grava);
            });
        ASSERT_TRUE(erp.Ui().Click(f.b_baixar));
        EXPECT_FALSE(f.Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", rtl::Variant(7201), {}));
        erp.Ui().Click(f.B_Sair);
    }
};

TEST_F(DevolucaoDemo, BilledInvoiceTakesAReturnAndTheRegisterListsTheReasons) {
    erp.LoadDemo();
    auto* t = Tela();
    t->AdicionaItem(1, 20.1, 1, 0);
    EXPECT_DOUBLE_EQ(t->sequencial_pedido, 7201);
    EXPECT_DOUBLE_EQ(t->valor_devolucao, 862.29);  // 20.1 kg at 42.90
    t->Free();
    auto* r = vcl::CreateForm<TF_MotivoDevolucao>(vcl::Application, F_MotivoDevolucao);
    r->Show();
    EXPECT_EQ(r->Q_MotivoDevolucao->RecordCount(), 3);
    r->Free();
}

// Invoice 17201 billed 40.2 kg of contrafilé (two boxes of 20.1 kg) and
// 19.6 kg of picanha: a product is returned up to what was billed, counting
// what the return already lists of it.
TEST_F(DevolucaoDemo, AReturnOfMoreThanWasBilledIsRefused) {
    erp.LoadDemo();
    const struct {
        const char* Caso;
        std::vector<std::pair<double, double>> Antes;  // product, quantity listed first
        double Produto, Quantidade;
        bool Aceita;
    } casos[] = {
        {"more than the invoice", {}, 1, 45, false},
        {"all of it in two rows", {{1, 20.1}}, 1, 20.1, true},
        {"a second row past the invoice", {{1, 20.1}}, 1, 20.2, false},
        {"another product's rows do not count", {{1, 40.2}}, 2, 19.6, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Caso);
        auto* t = Tela();
        for (const auto& [produto, quantidade] : c.Antes) t->AdicionaItem(produto, quantidade, 1, 0);
        const int linhas = t->Q_WorkItemPedido->RecordCount();
        const double valor = t->valor_devolucao;
        erp.Ui().ClearLog();
        if (c.Aceita) {
            EXPECT_NO_THROW(t->AdicionaItem(c.Produto, c.Quantidade, 1, 0));
            EXPECT_EQ(t->Q_WorkItemPedido->RecordCount(), linhas + 1);
        } else {
            EXPECT_THROW(t->AdicionaItem(c.Produto, c.Quantidade, 1, 0), rtl::EAbort);
            EXPECT_TRUE(erp.Ui().Shown("Quantidade devolvida maior que a faturada!"));
            EXPECT_EQ(t->Q_WorkItemPedido->RecordCount(), linhas);
            EXPECT_DOUBLE_EQ(t->valor_devolucao, valor);
        }
        t->Free();
    }
}

// Two rows of contrafilé (20.1 and 10 kg) recorded on order 7201: taking the
// 10 kg row back out restores those 10 kg only and keeps the other's record.
TEST_F(DevolucaoDemo, TakingOneOfTwoRowsOfAProductBackUndoesThatRowOnly) {
    erp.LoadDemo();
    auto* t = Tela();
    t->AdicionaItem(1, 20.1, 1, 0);
    t->AdicionaItem(1, 10, 0, 0);
    auto quantidade = [&] { return N(Scalar("SELECT QUANTIDADE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 7201")); };
    erp.Ui().OnModal<Assistente>("TF_DevolucaoMercadoriaAssistente", [&](Assistente& a) {
        AtualizaPedido(a);
        EXPECT_NEAR(quantidade(), 10.1, 1e-9);
        ASSERT_TRUE(t->Q_WorkItemPedido->Locate("QUANTIDADE", rtl::Variant(10.0), {}));
        t->SpeedButton4->Click();
        if (a.Visible()) a.Close();
    });
    t->B_Assistente->Click();
    EXPECT_NEAR(quantidade(), 20.1, 1e-9);
    auto r = Rows("SELECT QUANTIDADE_DEVOLVIDA FROM KORVA_VEN.ITEM_DEVOLUCAO_PEDIDO WHERE ID_DEVOLUCAO_PEDIDO = " +
                  rtl::FloatToStr(t->ID_DEVOLUCAO_PEDIDO));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_DOUBLE_EQ(N(r[0][0]), 20.1);
    EXPECT_EQ(t->Q_WorkItemPedido->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(t->valor_devolucao, 862.29);
    t->Free();
}

// The README's return road on the demo: one box of contrafilé of invoice
// 17201 comes back; the wizard's "&Baixa Título" settles title 17201 in
// cash with the returned value taken off as its second discount.
TEST_F(DevolucaoDemo, TheReturnsCustomerSettlesTheTitleLessTheReturnedBox) {
    erp.LoadDemo();
    auto* t = Tela();
    t->AdicionaItem(1, 20.1, 1, 0);
    t->DedureRadioGroup1->SetItemIndex(0);
    t->DedureRadioGroup2->SetItemIndex(0);
    erp.Ui().OnModal<TF_Recebimento_Titulo>("TF_Recebimento_Titulo", [&](TF_Recebimento_Titulo& f) { BaixaTitulo7201(f); });
    erp.Ui().OnModal<Assistente>("TF_DevolucaoMercadoriaAssistente", [&](Assistente& a) {
        AtualizaPedido(a);
        ASSERT_TRUE(erp.Ui().Click(a.btAvancar[0]));
        ASSERT_TRUE(erp.Ui().Click(a.B_BaixaTitulo));
        EXPECT_FALSE(a.B_BaixaTitulo->Enabled());
        ASSERT_TRUE(erp.Ui().Click(a.btAvancar[1]));  // "&Concluir"
        if (a.Visible()) a.Close();
    });
    t->B_Assistente->Click();
    EXPECT_EQ(t->concluido, 1);
    t->Free();
    auto r = Rows("SELECT R.VALOR_BRUTO, R.DESCONTO2, R.VALOR_LIQUIDO, R.CODIGO_TIPO_BAIXA, T.DATA_BAIXA "
                  "FROM KORVA_FIN.RECEBIMENTO_FATURA R, KORVA_FIN.TITULO_RECEBER T "
                  "WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER AND T.SEQUENCIAL_TITULO_RECEBER = 7201");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_DOUBLE_EQ(N(r[0][0]), 3094.62);
    EXPECT_DOUBLE_EQ(N(r[0][1]), 862.29);
    EXPECT_DOUBLE_EQ(N(r[0][2]), 2232.33);
    EXPECT_DOUBLE_EQ(N(r[0][3]), 990);
    EXPECT_FALSE(r[0][4].IsNull()) << "the title is settled";
}

// A settlement kept by "&Baixa Título" is the receivables' to cancel: the
// wizard's cancel is refused and the return stays with the settled title,
// as it does when its last product is taken out afterwards; a screen left
// without a settlement lets the cancel undo the return.
TEST_F(DevolucaoDemo, CancellingAfterTheWizardSettledATitleIsRefused) {
    erp.LoadDemo();
    const char* const recusa = "A baixa de título da devolução já foi realizada! O cancelamento não pode ser realizado.";
    auto contagem = [&](const std::string& sql) { return N(Scalar("SELECT COUNT(*) FROM " + sql)); };
    const std::string devolucoes = "KORVA_VEN.DEVOLUCAO_PEDIDO WHERE SEQUENCIAL_PEDIDO = 7201";
    const std::string baixas = "KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 7201";
    for (bool baixa : {false, true}) {
        SCOPED_TRACE(baixa ? "the title settled" : "left without a settlement");
        auto* t = Tela();
        t->AdicionaItem(1, 20.1, 1, 0);
        erp.Ui().ClearLog();
        erp.Ui().OnModal<TF_Recebimento_Titulo>("TF_Recebimento_Titulo", [&](TF_Recebimento_Titulo& f) {
            if (baixa) BaixaTitulo7201(f);
            else erp.Ui().Click(f.B_Sair);
        });
        erp.Ui().OnModal<Assistente>("TF_DevolucaoMercadoriaAssistente", [&](Assistente& a) {
            AtualizaPedido(a);
            ASSERT_TRUE(erp.Ui().Click(a.btAvancar[0]));
            ASSERT_TRUE(erp.Ui().Click(a.B_BaixaTitulo));
            erp.Ui().AnswerTo("Todo processo já realizado será desfeito!", vcl::mrYes);
            ASSERT_TRUE(erp.Ui().Click(a.btCancelar[1]));
            EXPECT_EQ(erp.Ui().Shown(recusa), baixa);
            EXPECT_EQ(a.Visible(), baixa);
            if (a.Visible()) a.Close();
        });
        t->B_Assistente->Click();
        EXPECT_EQ(t->concluido, 0);
        EXPECT_EQ(contagem(devolucoes), baixa ? 1 : 0);
        EXPECT_EQ(contagem(baixas), baixa ? 1 : 0);
        if (baixa) {
            erp.Ui().ClearLog();
            erp.Ui().Click(t->SpeedButton4);
            EXPECT_TRUE(erp.Ui().Shown(recusa));
            EXPECT_EQ(t->Q_WorkItemPedido->RecordCount(), 1);
            EXPECT_EQ(contagem(devolucoes), 1);
        }
        t->Free();
    }
}

}  // namespace devolucao_test
