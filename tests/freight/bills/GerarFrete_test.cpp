// "Gerar Frete": the weights and freight of the selected invoices in manual
// and automatic mode, the sender, payer and observations, and the bills the
// generation makes through the freight package.
#include <string>
#include <vector>

#include "foundation/Aberturas.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/NumEdit.h"
#include "foundation/aberturas/Fretes.h"
#include "freight/bills/U_Fretes_CTRC.h"
#include "freight/bills/U_Fretes_CTRC_Detalhe.h"
#include "freight/bills/U_GerarFrete.h"
#include "freight/manifest/U_ManifestoCarga.h"
#include "freight/manifest/U_ManifestoCargaDetalhe.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

namespace {

class GerarFrete : public testsupport::ErpTest {
protected:
    void SetUp() override {
        erp.Script(R"(
INSERT INTO KORVA.CONFIG_KORVA (MOEDA_NACIONAL) VALUES (1);
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, CIDADE, UF) VALUES (1, 'FRIGORIFICO UM', '60701190000104', 'SAO PAULO', 'SP');
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, CIDADE, UF) VALUES (2, 'FRIGORIFICO DOIS', '11111111000111', 'CAMPINAS', 'SP');
INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (1, 'SAO PAULO', 'SP');
INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('01001000', 1);
INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (2, 'BELO HORIZONTE', 'MG');
INSERT INTO KORVA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('30110000', 2);
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, CPF_CNPJ, CIDADE, UF) VALUES (1, 'FRIGORIFICO UM', 1, '60701190000104', 'SAO PAULO', 'SP');
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, CPF_CNPJ, CIDADE, UF, ENDERECO, NUMERO) VALUES (101, 'ACOUGUE BOA CARNE', 1, '12345678000195', 'BELO HORIZONTE', 'MG', 'RUA A', '5');
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, CEP) VALUES (1, 'FRIGORIFICO UM', 1, '01001000');
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, CEP) VALUES (101, 'ACOUGUE BOA CARNE', 101, '30110000');
INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, CALCULA_FRETE_AUTOMATICO, OBSERVACAO_CTRC) VALUES (1, 0, 'CARGA LACRADA. ');
INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ACEITA_OBS_SUBCONTRATO) VALUES (301, 'TRANSPORTES BOM', 1);
INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, ACEITA_OBS_SUBCONTRATO) VALUES (302, 'RODO PROPRIO', 0);
INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, FRETE, SEQUENCIAL_TRANSPORTADORA, MARCA_VEICULO, PLACA_VEICULO, UF_PLACA) VALUES (7001, 1, 'E', 301, 'VOLVO', 'KRV1A23', 'SP');
INSERT INTO KORVA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CODIGO_EMPRESA, COMPLEMENTO_CIDADE, TIPO_FRETE, VALOR_FRETE) VALUES (11, 1, 'BELO HORIZONTE', '1', 87.5);
INSERT INTO KORVA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CODIGO_EMPRESA, COMPLEMENTO_CIDADE, TIPO_FRETE, VALOR_FRETE) VALUES (12, 2, 'CAMPINAS', '3', 40);
INSERT INTO KORVA_PEC.NATUREZA_CARGA (ID_NATUREZA_CARGA, DESCRICAO, SITUACAO) VALUES (1, 'CARNE BOVINA', 'A');
INSERT INTO KORVA_PEC.NATUREZA_CARGA (ID_NATUREZA_CARGA, DESCRICAO, SITUACAO) VALUES (2, 'SEBO', 'A');
INSERT INTO KORVA_VEN.EMBALAGEM (ID_EMBALAGEM, PESO) VALUES (1, 1);
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, TIPO_CLASSIFICACAO, EMBALAGEM_INDIVIDUAL, QUANTIDADE_EMBALAGEM, TARA_PRODUCAO, ID_EMBALAGEM) VALUES (1, 'CXA', 0.05, 10, 0.2, 1);
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, TIPO_CLASSIFICACAO, EMBALAGEM_INDIVIDUAL, QUANTIDADE_EMBALAGEM, TARA_PRODUCAO, ID_EMBALAGEM) VALUES (2, 'CCO', 0.05, 10, 0.2, 1);
INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, TARA_TOTAL) VALUES (1, 1, 5);
INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, TARA_TOTAL) VALUES (2, 2, 0);
INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_PEDIDO_LOTE, TARA_TOTAL) VALUES (3, 3, 9);
INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, VALOR_FRETE) VALUES (5001, 41, 1, 101, 7001, 150);
INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, VALOR_FRETE) VALUES (5002, 42, 1, 101, 7001, 80);
INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE_FATURAR) VALUES (1, 5001, 1, 3);
INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE_FATURAR) VALUES (2, 5001, 1, 10);
INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE_FATURAR) VALUES (3, 5002, 2, 4);
INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE_FATURAR) VALUES (4, 5002, 2, 2);
UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 200 WHERE SEQUENCIAL_ITEM_PEDIDO = 2;
UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 300 WHERE SEQUENCIAL_ITEM_PEDIDO = 3;
INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO) VALUES (1, 1, 100);
INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO) VALUES (2, 1, 50);
INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, PESO) VALUES (3, 4, 120);
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, VALOR_TOTAL, TOTAL_PRODUTOS, CODIGO_CLIENTE, SITUACAO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO) VALUES (801, 1, 12001, '1', 25740, 25740, 101, 'I', 7001, 5001);
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, VALOR_TOTAL, TOTAL_PRODUTOS, CODIGO_CLIENTE, SITUACAO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO) VALUES (802, 1, 12002, '1', 9000, 9000, 101, 'I', 7001, 5002);
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, VALOR_TOTAL, CODIGO_CLIENTE, SITUACAO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO) VALUES (803, 1, 12003, '1', 500, 101, 'C', 7001, 5003);
INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, PESO, QUANTIDADE) VALUES (1, 801, 600, 30);
INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, PESO, QUANTIDADE) VALUES (2, 801, 400, 10);
INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, PESO, QUANTIDADE) VALUES (3, 802, 500, 10);
INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, PESO, QUANTIDADE) VALUES (4, 803, 999, 5)
)");
    }
    vcl::ScriptedUi& ui() { return erp.Ui(); }

    static Aberturas::TContextoGerarFrete Contexto(std::initializer_list<Aberturas::TNotaSelecionada> notas,
                                                   std::string frete = "E") {
        Aberturas::TContextoGerarFrete c;
        c.SequencialRomaneio = 7001;
        c.Frete = std::move(frete);
        c.CodigoEmpresa = 1;
        c.Notas = notas;
        return c;
    }
    // The screen as the invoiced-notes screen opens it; `acao` is the clerk,
    // who leaves it open or generates.
    void Tela(const Aberturas::TContextoGerarFrete& c, const std::function<void(TF_GerarFrete&)>& acao) {
        bool mostrada = false;
        ui().OnModal<TF_GerarFrete>("TF_GerarFrete", [&](TF_GerarFrete& f) {
            mostrada = true;
            acao(f);
            if (f.Visible()) ui().CloseForm(&f);
        });
        ui().Act([&] { Aberturas::Abre<Aberturas::TF_GerarFrete>(c); });
        EXPECT_TRUE(mostrada);
    }
    // Types into the field and moves on to the memo.
    void Digita(TF_GerarFrete& f, vcl::TWinControl* campo, const std::string& texto) {
        ASSERT_TRUE(ui().Type(campo, texto));
        ui().Focus(f.Memo1);
    }
    int Fretes() { return Scalar("SELECT COUNT(*) FROM KORVA_PEC.FRETE_CTRC").AsInteger(); }
    rtl::Variant Frete(double nota, const std::string& coluna) {
        return Scalar("SELECT " + coluna + " FROM KORVA_PEC.FRETE_CTRC WHERE SEQUENCIAL_NOTA_SAIDA = " +
                      rtl::FloatToStr(nota));
    }
};

TEST(GerarFreteTruncar, FractionRoundsHalfToEvenAtTheGivenPlaces) {
    struct Caso {
        int decimais;
        double valor, esperado;
    } casos[] = {{2, 1080.1875, 1080.19}, {2, 12.125, 12.12}, {2, 12.375, 12.38}, {0, 2.5, 2}, {3, -1.0005, -1}};
    for (const Caso& c : casos) EXPECT_NEAR(TF_GerarFrete::Truncar(c.decimais, c.valor), c.esperado, 1e-9) << c.valor;
}

// Manual mode: the invoices' weights (a cancelled one adds nothing), the
// own company as locked sender, "Pago" for a list paid by the issuer, the
// price exit, the observations, and the bills of the generation.
TEST_F(GerarFrete, ManualModeSumsTheInvoicesAndGeneratesOneBillPerInvoice) {
    bool browse = false;
    ui().OnModal<TF_Fretes_CTRC>("TF_Fretes_CTRC", [&](TF_Fretes_CTRC& f) {
        browse = true;
        // The company's pending bills of today: the two just generated,
        // collected in the sender's city and delivered in the customer's.
        EXPECT_EQ(f.Q_Fretes->RecordCount(), 2);
        for (f.Q_Fretes->First(); !f.Q_Fretes->Eof(); f.Q_Fretes->Next())
            EXPECT_EQ(f.Q_Fretes->FieldByName("CIDADE_COLETA").AsString() + " > " +
                          f.Q_Fretes->FieldByName("CIDADE_ENTREGA").AsString(),
                      "SAO PAULO > BELO HORIZONTE");
        ui().CloseForm(&f);
    });
    Tela(Contexto({{801, 5001}, {802, 5002}, {803, 5003}}), [&](TF_GerarFrete& f) {
        EXPECT_TRUE(f.GroupBox2->Visible());
        EXPECT_FALSE(f.GroupBox3->Visible());
        EXPECT_EQ(f.Height, 536 - f.GroupBox3->Height);
        // "Gerar Frete" in sight below the groups
        EXPECT_LE(f.GroupBox1->Height + f.GroupBox2->Height + f.B_GerarFrete->Top + f.B_GerarFrete->Height, f.ClientArea().Bottom);
        EXPECT_DOUBLE_EQ(double(f.NumEdit4->Value()), 1500);
        EXPECT_DOUBLE_EQ(double(f.NumEdit5->Value()), 1500);
        EXPECT_DOUBLE_EQ(double(f.NumEdit7->Value()), 50);
        EXPECT_EQ(f.DedureRadioGroup1->ItemIndex(), 0);
        EXPECT_DOUBLE_EQ(double(f.NumEdit1->Value()), 1);
        EXPECT_FALSE(f.NumEdit1->Enabled());
        EXPECT_FALSE(f.b_Entidade_Remetente->Enabled());
        EXPECT_EQ(f.L_Remetente->Caption(), "FRIGORIFICO UM");
        EXPECT_EQ(f.L_UF->Caption(), "SP");

        // Another company's price is refused and keeps the field.
        Digita(f, f.NumEdit2, "12");
        EXPECT_TRUE(ui().Shown("Código preço frete inválido!"));
        EXPECT_EQ(f.L_TipoFrete->Caption(), "");
        ui().Act([&] { f.NumEdit2->SetValue(0); });
        Digita(f, f.NumEdit2, "11");
        EXPECT_EQ(f.L_PrecoFrete->Caption(), "BELO HORIZONTE");
        EXPECT_EQ(f.L_TipoFrete->Caption(), "CARNE");
        EXPECT_DOUBLE_EQ(double(f.NumEdit6->Value()), 87.5);
        Digita(f, f.NumEdit3, "1");
        EXPECT_EQ(f.L_NaturezaCarga->Caption(), "CARNE BOVINA");
        ui().Act([&] { f.NumEdit9->SetValue(2); });  // hidden in this mode: not sent
        ui().Act([&] { f.NumEdit5->SetValue(1200); });

        // The carrier lookup offers only carriers that take the sentence.
        int linhas = -1;
        ui().OnModal<TF_PesquisaGlobal>("TF_PesquisaGlobal", [&](TF_PesquisaGlobal& p) {
            linhas = p.Query->RecordCount();
            ui().Click(p.B_Cancela);
        });
        ui().Focus(f.Edit1);
        ui().Press(&f, vcl::VK_F3);
        EXPECT_EQ(linhas, 1);

        // Observations: the carrier first, one that takes the sentence, twice.
        ui().Click(f.SpeedButton2);
        EXPECT_TRUE(ui().Shown("Informe a Transportadora!"));
        Digita(f, f.Edit1, "302");
        EXPECT_EQ(f.L_Transportadora->Caption(), "RODO PROPRIO");
        ui().Click(f.SpeedButton2);
        EXPECT_TRUE(ui().Shown("Observação não permitida para esta Transportadora! "));
        ui().Act([&] { f.Edit1->SetText(""); });
        Digita(f, f.Edit1, "301");
        ui().Press(&f, vcl::VK_F8);
        EXPECT_EQ(f.Memo1->Text(), "CARGA LACRADA. ");
        ui().Click(f.SpeedButton2);
        ui().Click(f.SpeedButton2);
        const std::string frase =
            "TRANSPORTE SUBCONTRATADO COM TRANSPORTES BOM, PROPRIETARIA DO VEICULO MARCA VOLVO, PLACA KRV1A23, UF SP";
        EXPECT_EQ(f.Memo1->Text(), "CARGA LACRADA. " + frase + frase);

        // A carrier that is not a number stops before the call; the screen stays.
        ui().Act([&] { f.Edit1->SetText("30A"); });
        ui().Click(f.B_GerarFrete);
        EXPECT_EQ(Fretes(), 0);
        EXPECT_TRUE(f.Visible());
        ui().Act([&] { f.Edit1->SetText("301"); });
        ui().Click(f.B_GerarFrete);
        EXPECT_FALSE(f.Visible());
    });
    EXPECT_TRUE(browse);
    ASSERT_EQ(Fretes(), 2);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_PEC.FRETE_CTRC_NOTA WHERE MODELO_NF = '55'").AsInteger(), 2);
    // The invoice's share of the weight to charge, at 87.50 a tonne.
    EXPECT_DOUBLE_EQ(Frete(801, "PESO_FRETE").AsFloat(), 800);
    EXPECT_DOUBLE_EQ(Frete(801, "VALOR_TOTAL").AsFloat(), 70);
    EXPECT_DOUBLE_EQ(Frete(802, "PESO_FRETE").AsFloat(), 400);
    EXPECT_DOUBLE_EQ(Frete(802, "VALOR_TOTAL").AsFloat(), 35);
    EXPECT_EQ(Frete(801, "QUEMPAGA").AsInteger(), 0);
    EXPECT_EQ(Frete(801, "TIPO_PRECO").AsInteger(), 1);
    EXPECT_EQ(Frete(801, "ID_NATUREZA_CARGA").AsInteger(), 1);
    EXPECT_EQ(Frete(801, "ID_PRECO_FRETE").AsInteger(), 11);
    EXPECT_EQ(Frete(801, "TRANSPORTADORA").AsInteger(), 301);
    EXPECT_EQ(Frete(801, "ID_ENTIDADE_REMETENTE").AsInteger(), 1);
    EXPECT_EQ(Frete(801, "ID_ENTIDADE_DESTINATARIO").AsInteger(), 101);
    EXPECT_EQ(Frete(801, "SITUACAO").AsString() + Frete(801, "SITUACAO_CTE").AsString(), "PD");
    EXPECT_EQ(Frete(802, "NOTA_SAIDA_TRANSPORTADA").AsInteger(), 12002);
    EXPECT_EQ(Frete(802, "NOTAS_MANIFESTO").AsString(), "12002");
    EXPECT_EQ(Frete(801, "OBSERVACAO").AsString().rfind("CARGA LACRADA. TRANSPORTE SUBCONTRATADO", 0), 0u);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1").AsInteger(), 3);
}

// A price typed and never left (the toolbar takes no focus) is taken as
// leaving it takes it: an unknown one is refused and nothing generated, a
// known one bills at its value a tonne; a value a tonne edited after the
// price was left stays as edited.
TEST_F(GerarFrete, APriceTypedWithoutLeavingItsFieldIsTheOneBilled) {
    Exec("INSERT INTO KORVA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CODIGO_EMPRESA, COMPLEMENTO_CIDADE, TIPO_FRETE, VALOR_FRETE) "
         "VALUES (13, 1, 'BELO HORIZONTE', '1', 150)");
    ui().OnModal<TF_Fretes_CTRC>("TF_Fretes_CTRC", [&](TF_Fretes_CTRC& f) { ui().CloseForm(&f); });
    struct Caso {
        const char* nome;
        const char* deixado;   // the price left before, if any
        double editado;        // the value a tonne typed after it, 0 for none
        const char* digitado;  // the price typed and not left, if any
        const char* recusa;    // the message, when nothing is generated
        int preco;
        double total;  // of the bills, for 1 500 kg
    } casos[] = {
        {"an unknown price", nullptr, 0, "99", "Código preço frete inválido!", 0, 0},
        {"a price typed over another left before", "11", 0, "13", nullptr, 13, 225},
        {"a price typed into an empty field", nullptr, 0, "13", nullptr, 13, 225},
        {"a value edited after the price was left", "11", 100, nullptr, nullptr, 11, 150},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("DELETE FROM KORVA_PEC.FRETE_CTRC_NOTA");
        Exec("DELETE FROM KORVA_PEC.FRETE_CTRC");
        Tela(Contexto({{801, 5001}, {802, 5002}}), [&](TF_GerarFrete& f) {
            Digita(f, f.NumEdit3, "1");
            Digita(f, f.Edit1, "301");
            if (c.deixado) Digita(f, f.NumEdit2, c.deixado);
            if (c.editado) ui().Act([&] { f.NumEdit6->SetValue(c.editado); });
            if (c.digitado) {
                ASSERT_TRUE(ui().Type(f.NumEdit2, c.digitado));
            }
            ui().ClearLog();
            ui().Click(f.B_GerarFrete);
            if (c.recusa) {
                EXPECT_EQ(ui().Texts(), std::vector<std::string>{c.recusa});
                EXPECT_TRUE(f.Visible());
                EXPECT_EQ(f.ActiveControl(), f.NumEdit2);
            }
        });
        if (c.recusa) {
            EXPECT_EQ(Fretes(), 0);
            continue;
        }
        ASSERT_EQ(Fretes(), 2);
        EXPECT_EQ(Frete(801, "ID_PRECO_FRETE").AsInteger(), c.preco);
        EXPECT_NEAR(Scalar("SELECT SUM(VALOR_TOTAL) FROM KORVA_PEC.FRETE_CTRC").AsFloat(), c.total, 1e-9);
    }
}

// A bill needs its collection and delivery cities to be listed: the
// sender's and the customer's come from their CEP (the customer record's,
// else the entity's own; for the sender, else the company's), and a bill
// that would lack one is refused with nothing written.
TEST_F(GerarFrete, BillsTakeTheirCitiesFromTheCepsOrAreRefused) {
    ui().OnModal<TF_Fretes_CTRC>("TF_Fretes_CTRC", [&](TF_Fretes_CTRC& f) { ui().CloseForm(&f); });
    auto gera = [&] {
        Tela(Contexto({{801, 5001}}), [&](TF_GerarFrete& f) {
            Digita(f, f.NumEdit3, "1");
            Digita(f, f.Edit1, "301");
            ui().Click(f.B_GerarFrete);
        });
    };
    Exec("UPDATE KORVA_FIN.CLIENTE SET CEP = NULL WHERE CODIGO_CLIENTE = 101");
    gera();
    EXPECT_TRUE(ui().Shown("Nota fiscal 12001: cliente sem cidade cadastrada para a entrega."));
    EXPECT_EQ(Fretes(), 0);
    // The customer's entity's own CEP; a sender without any.
    Exec("UPDATE KORVA_VEN.ENTIDADE SET CEP = '30110000' WHERE ID_ENTIDADE = 101");
    Exec("UPDATE KORVA_FIN.CLIENTE SET CEP = NULL");
    gera();
    EXPECT_TRUE(ui().Shown("Remetente 1 sem cidade cadastrada para a coleta."));
    EXPECT_EQ(Fretes(), 0);
    // The company's CEP for a sender without one.
    Exec("UPDATE KORVA_FIS.EMPRESA SET CEP = '01001000' WHERE CODIGO_EMPRESA = 1");
    gera();
    ASSERT_EQ(Fretes(), 1);
    EXPECT_EQ(Frete(801, "ID_CIDADE_COLETA || '>' || ID_CIDADE_ENTREGA").AsString(), "1>2");
}

// Each bill takes the freight CFOP of the sender's and its recipient's
// states, the first registered for the pair, to the integer, as the bill's
// screen does; a pair without one leaves the bill without.
TEST_F(GerarFrete, BillsTakeTheFreightCfopOfTheirStates) {
    erp.Script(R"(
INSERT INTO KORVA_MAT.ESTADO (UF, NOME) VALUES ('SP', 'SAO PAULO');
INSERT INTO KORVA_MAT.ESTADO (UF, NOME) VALUES ('MG', 'MINAS GERAIS');
INSERT INTO KORVA_MAT.ESTADO (UF, NOME) VALUES ('PR', 'PARANA');
INSERT INTO KORVA_VEN.NATUREZA_OPERACAO_FRETE (ID_NATUREZA_OPERACAO_FRETE, UF_REMETENTE, UF_DESTINATARIO, CODIGO_NATUREZA_OPERACAO) VALUES (2, 'SP', 'MG', 6353);
INSERT INTO KORVA_VEN.NATUREZA_OPERACAO_FRETE (ID_NATUREZA_OPERACAO_FRETE, UF_REMETENTE, UF_DESTINATARIO, CODIGO_NATUREZA_OPERACAO) VALUES (1, 'SP', 'MG', 6352);
INSERT INTO KORVA_VEN.NATUREZA_OPERACAO_FRETE (ID_NATUREZA_OPERACAO_FRETE, UF_REMETENTE, UF_DESTINATARIO, CODIGO_NATUREZA_OPERACAO) VALUES (3, 'SP', 'SP', 5352.1);
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, CIDADE, UF) VALUES (102, 'CASA DE CARNES SP', 1, 'SAO PAULO', 'SP');
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, CIDADE, UF) VALUES (103, 'ACOUGUE PARANA', 1, 'SAO PAULO', 'PR');
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, CEP) VALUES (102, 'CASA DE CARNES SP', 102, '01001000');
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, CEP) VALUES (103, 'ACOUGUE PARANA', 103, '01001000');
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, VALOR_TOTAL, TOTAL_PRODUTOS, CODIGO_CLIENTE, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (805, 1, 12005, '1', 100, 100, 102, 'I', 7001);
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, VALOR_TOTAL, TOTAL_PRODUTOS, CODIGO_CLIENTE, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (806, 1, 12006, '1', 100, 100, 103, 'I', 7001)
)");
    ui().OnModal<TF_Fretes_CTRC>("TF_Fretes_CTRC", [&](TF_Fretes_CTRC& f) { ui().CloseForm(&f); });
    Tela(Contexto({{801, 5001}, {805, 0}, {806, 0}}), [&](TF_GerarFrete& f) {
        Digita(f, f.NumEdit3, "1");
        Digita(f, f.Edit1, "301");
        ui().Click(f.B_GerarFrete);
    });
    ASSERT_EQ(Fretes(), 3);
    EXPECT_EQ(rtl::VarToStr(Frete(801, "CODIGO_NATUREZA_OPERACAO")), "6352");
    EXPECT_EQ(rtl::VarToStr(Frete(805, "CODIGO_NATUREZA_OPERACAO")), "5352");
    EXPECT_TRUE(Frete(806, "CODIGO_NATUREZA_OPERACAO").IsNull());
}

// Automatic mode: the orders' gross weights (batch tare, product tare per
// box, "CCO" without tare) and each order's freight once; the carrier of
// the list; the automatic nature and freight type reach the package.
TEST_F(GerarFrete, AutomaticModeTakesTheOrdersWeightsAndFreight) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 1, OBSERVACAO_CTRC = NULL");
    Exec("UPDATE KORVA_VEN.ROMANEIO SET FRETE = 'C'");
    ui().OnModal<TF_Fretes_CTRC>("TF_Fretes_CTRC", [&](TF_Fretes_CTRC& f) { ui().CloseForm(&f); });
    Tela(Contexto({{801, 5001}, {802, 5002}}, "C"), [&](TF_GerarFrete& f) {
        EXPECT_FALSE(f.GroupBox2->Visible());
        EXPECT_TRUE(f.GroupBox3->Visible());
        EXPECT_EQ(f.Height, 536 - f.GroupBox2->Height);
        EXPECT_LE(f.GroupBox1->Height + f.GroupBox3->Height + f.B_GerarFrete->Top + f.B_GerarFrete->Height, f.ClientArea().Bottom);
        // 5001: 100 + 5, 50 + 1.7, 200 + 10 x 1.7; 5002 ("CCO"): 300, 120.
        EXPECT_NEAR(double(f.NumEdit4->Value()), 793.7, 1e-6);
        EXPECT_NEAR(double(f.NumEdit5->Value()), 793.7, 1e-6);
        EXPECT_DOUBLE_EQ(double(f.NumEdit6->Value()), 230);
        EXPECT_DOUBLE_EQ(double(f.NumEdit7->Value()), 50);
        EXPECT_EQ(f.Edit1->Text(), "301");
        EXPECT_EQ(f.L_Transportadora->Caption(), "TRANSPORTES BOM");
        EXPECT_EQ(f.DedureRadioGroup1->ItemIndex(), 1);
        EXPECT_EQ(f.cxRadioGroup1->ItemIndex(), 0);
        ui().Click(f.B_InsereObservacao);
        EXPECT_TRUE(ui().Shown("Observação não cadastrada"));

        // The package refuses an unknown nature: nothing is written, the
        // screen stays for the correction.
        Digita(f, f.NumEdit9, "9");
        ui().Click(f.B_GerarFrete);
        EXPECT_TRUE(ui().Shown("Natureza de carga 9 não cadastrada."));
        EXPECT_TRUE(f.Visible());
        EXPECT_EQ(Fretes(), 0);
        ui().Act([&] { f.NumEdit9->SetValue(0); });
        Digita(f, f.NumEdit9, "2");
        EXPECT_EQ(f.L_NaturezaCarga2->Caption(), "SEBO");
        ui().Select(f.cxRadioGroup1, "Sebo");
        ui().Click(f.B_GerarFrete);
    });
    ASSERT_EQ(Fretes(), 2);
    EXPECT_EQ(Frete(801, "ID_NATUREZA_CARGA").AsInteger(), 2);
    EXPECT_EQ(Frete(801, "TIPO_PRECO").AsInteger(), 3);
    EXPECT_EQ(Frete(801, "QUEMPAGA").AsInteger(), 1);
    EXPECT_TRUE(Frete(801, "ID_PRECO_FRETE").IsNull());
    // Each bill carries its own order's gross weight and freight (the
    // freight itself, not a rate per tonne): 5001's 373,7 kg and 150,00 on
    // 12001, 5002's 420,0 kg and 80,00 on 12002, whatever the invoices' own
    // weights (1000 : 500).
    EXPECT_NEAR(Frete(801, "PESO_FRETE").AsFloat(), 373.7, 1e-9);
    EXPECT_NEAR(Frete(802, "PESO_FRETE").AsFloat(), 420, 1e-9);
    EXPECT_DOUBLE_EQ(Frete(801, "VALOR_SUBTOTAL").AsFloat(), 150);
    EXPECT_DOUBLE_EQ(Frete(801, "VALOR_TOTAL").AsFloat(), 150);
    EXPECT_DOUBLE_EQ(Frete(802, "VALOR_SUBTOTAL").AsFloat(), 80);
    EXPECT_DOUBLE_EQ(Frete(802, "VALOR_TOTAL").AsFloat(), 80);

    // The same selection again: the invoices have their bills, none is added.
    Tela(Contexto({{801, 5001}, {802, 5002}}, "C"), [&](TF_GerarFrete& f) {
        ui().Select(f.cxRadioGroup1, "Sebo");
        ui().Click(f.B_GerarFrete);
        EXPECT_TRUE(ui().Shown("Nota fiscal 12001 já possui o CTRC " + Frete(801, "NUMERO_CTRC").AsString() + "."));
        EXPECT_TRUE(f.Visible());
    });
    EXPECT_EQ(Fretes(), 2);
}

// Automatic mode: invoices of one order share its freight and gross weight
// by their own weights, the freight cut to the cent and the cents that
// leaves going by the largest remainder (the heavier bill, the first of
// equals), so that they add up to the order's; the invoice of another order
// keeps its own order's.
TEST_F(GerarFrete, AutomaticModeInvoicesOfOneOrderShareItsFreightAndWeight) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 1");
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 5001 WHERE SEQUENCIAL_NOTA_SAIDA = 802");
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = 5002, SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 803");
    ui().OnModal<TF_Fretes_CTRC>("TF_Fretes_CTRC", [&](TF_Fretes_CTRC& f) { ui().CloseForm(&f); });
    struct Caso {
        double peso1, peso2, peso3;  // the items of 12001 (1, 2) and of 12002 (3), both of 5001
        double frete5001;            // 5002, on 12003 alone, charges 80
        double valor801, valor802, peso801, peso802;
    } casos[] = {
        // 500 : 500 of 150.01: 75.005 each, the cent to the first; 373.7 kg in halves.
        {250, 250, 500, 150.01, 75.01, 75.00, 186.85, 186.85},
        // 700 : 300 of 150.05: 105.035 and 45.015, the cent to the heavier.
        {600, 100, 300, 150.05, 105.04, 45.01, 261.59, 112.11},
        // 200 : 100 of 150: 373.7 kg as 249.133 and 124.567.
        {100, 100, 100, 150, 100, 50, 249.133, 124.567},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.frete5001);
        Exec("DELETE FROM KORVA_PEC.FRETE_CTRC_NOTA");
        Exec("DELETE FROM KORVA_PEC.FRETE_CTRC");
        const double pesos[] = {c.peso1, c.peso2, c.peso3};
        for (int i = 0; i < 3; ++i)
            Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET PESO = :P WHERE ID_ITEM_SAIDA_PRODUTO = :I",
                 {{"P", rtl::Variant(pesos[i]), false}, {"I", rtl::Variant(i + 1), false}});
        Exec("UPDATE KORVA_VEN.PEDIDO SET VALOR_FRETE = :V WHERE SEQUENCIAL_PEDIDO = 5001",
             {{"V", rtl::Variant(c.frete5001), false}});
        Tela(Contexto({{801, 5001}, {802, 5001}, {803, 5002}}, "C"), [&](TF_GerarFrete& f) {
            // each order once
            EXPECT_NEAR(double(f.NumEdit6->Value()), c.frete5001 + 80, 1e-9);
            EXPECT_NEAR(double(f.NumEdit5->Value()), 793.7, 1e-6);
            Digita(f, f.NumEdit9, "2");
            ui().Click(f.B_GerarFrete);
        });
        ASSERT_EQ(Fretes(), 3);
        EXPECT_NEAR(Frete(801, "VALOR_TOTAL").AsFloat(), c.valor801, 1e-9);
        EXPECT_NEAR(Frete(802, "VALOR_TOTAL").AsFloat(), c.valor802, 1e-9);
        EXPECT_NEAR(Frete(802, "VALOR_SUBTOTAL").AsFloat(), c.valor802, 1e-9);
        EXPECT_NEAR(Frete(801, "PESO_FRETE").AsFloat(), c.peso801, 1e-9);
        EXPECT_NEAR(Frete(802, "PESO_FRETE").AsFloat(), c.peso802, 1e-9);
        EXPECT_NEAR(Frete(803, "VALOR_TOTAL").AsFloat(), 80, 1e-9);
        EXPECT_NEAR(Frete(803, "PESO_FRETE").AsFloat(), 420, 1e-9);
        EXPECT_NEAR(Scalar("SELECT SUM(VALOR_TOTAL) FROM KORVA_PEC.FRETE_CTRC").AsFloat(), c.frete5001 + 80, 1e-9);
        EXPECT_NEAR(Scalar("SELECT SUM(PESO_FRETE) FROM KORVA_PEC.FRETE_CTRC").AsFloat(), 793.7, 1e-9);
    }
}

// Automatic mode: orders that no longer add up to what the screen read
// (changed at another station since it showed) are refused with both
// figures, nothing is written and the screen stays, rather than one
// customer's bill taking another order's freight.
TEST_F(GerarFrete, AutomaticModeRefusesOrdersChangedSinceTheScreenRead) {
    Exec("UPDATE KORVA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 1");
    struct Caso {
        const char* nome;
        const char* mudanca;
        const char* mensagem;
    } casos[] = {
        {"a freight", "UPDATE KORVA_VEN.PEDIDO SET VALOR_FRETE = 90 WHERE SEQUENCIAL_PEDIDO = 5002",
         "Frete dos pedidos das notas (240,00; 793,700 kg) difere do informado (230,00; 793,700 kg)."},
        {"a weight", "UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 310 WHERE SEQUENCIAL_ITEM_PEDIDO = 3",
         "Frete dos pedidos das notas (230,00; 803,700 kg) difere do informado (230,00; 793,700 kg)."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Tela(Contexto({{801, 5001}, {802, 5002}}, "C"), [&](TF_GerarFrete& f) {
            Digita(f, f.NumEdit9, "2");
            Exec(c.mudanca);
            ui().Click(f.B_GerarFrete);
            EXPECT_TRUE(ui().Shown(c.mensagem));
            EXPECT_TRUE(f.Visible());
        });
        EXPECT_EQ(Fretes(), 0);
        // as the screen had it
        Exec("UPDATE KORVA_VEN.PEDIDO SET VALOR_FRETE = 80 WHERE SEQUENCIAL_PEDIDO = 5002");
        Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 300 WHERE SEQUENCIAL_ITEM_PEDIDO = 3");
    }
}

// Bills generated for a loading list carry its vehicle (plate, its state,
// brand, trailer, vehicle and driver; the brand to the bill's 15
// characters), so that the manifest of a bill, made in the manifest browse,
// prints its plate; generated without a list they carry none.
TEST_F(GerarFrete, BillsCarryTheLoadingListsVehicleToTheManifest) {
    Exec("UPDATE KORVA_VEN.ROMANEIO SET MARCA_VEICULO = 'MERCEDES-BENZ ACTROS', PLACA_CARRETA = 'KRV2B34',"
         " CODIGO_VEICULO = 7, CODIGO_MOTORISTA = 55 WHERE SEQUENCIAL_ROMANEIO = 7001");
    ui().OnModal<TF_Fretes_CTRC>("TF_Fretes_CTRC", [&](TF_Fretes_CTRC& f) { ui().CloseForm(&f); });
    for (double romaneio : {7001.0, 0.0}) {
        SCOPED_TRACE(romaneio);
        for (const char* t : {"KORVA_PEC.ITEM_MANIFESTO_CARGA", "KORVA_PEC.MANIFESTO_CARGA",
                              "KORVA_PEC.FRETE_CTRC_NOTA", "KORVA_PEC.FRETE_CTRC"})
            Exec(std::string("DELETE FROM ") + t);
        auto c = Contexto({{801, 5001}});
        c.SequencialRomaneio = romaneio;
        Tela(c, [&](TF_GerarFrete& f) {
            Digita(f, f.NumEdit3, "1");
            Digita(f, f.Edit1, "301");
            ui().Click(f.B_GerarFrete);
        });
        ASSERT_EQ(Fretes(), 1);
        EXPECT_EQ(Frete(801, "PLACA || '/' || UF_PLACA || '/' || MARCA_VEICULO || '/' || PLACA_CARRETA || '/' ||"
                             " CODIGO_VEICULO || '/' || CODIGO_MOTORISTA")
                      .AsString(),
                  romaneio ? "KRV1A23/SP/MERCEDES-BENZ A/KRV2B34/7/55" : "/////");

        // The manifest of the bill: its number typed, its invoices loaded, printed.
        const std::string numero = Frete(801, "NUMERO_CTRC").AsString();
        ui().OnModal<TF_ManifestoCargaDetalhe>("TF_ManifestoCargaDetalhe", [&](TF_ManifestoCargaDetalhe& d) {
            ASSERT_TRUE(ui().Type(d.DBEdit_Frete, numero));
            ui().Focus(d.DBEdit_Observacao);
            ui().Press(&d, vcl::VK_F8);
            EXPECT_EQ(d.Q_Itens->RecordCount(), 1);
            ui().Click(d.B_Grava);
        });
        std::string cabecalho;
        ui().OnModal<TF_ManifestoCarga>("TF_ManifestoCarga", [&](TF_ManifestoCarga& m) {
            ui().Click(m.B_Novo);
            m.RDprint1->PortaComunicacao = testing::TempDir() + "manifesto_gerado.prn";
            m.RDprint1->UsaGerenciadorImpr = false;
            ui().OnModal("TReportPreviewForm", [&](vcl::TCustomForm& p) { p.Close(); });
            ui().Click(m.B_Print);
            const rdprint::TJob* job = m.RDprint1->Job();
            if (job && !job->Paginas.empty()) {
                const std::string texto = job->TextoSemCorte(0);
                // the header's line 3, from column 60
                size_t inicio = 0;
                for (int l = 1; l < 3 && inicio != std::string::npos; ++l) inicio = texto.find('\n', inicio) + 1;
                const std::string linha = texto.substr(inicio, texto.find('\n', inicio) - inicio);
                cabecalho = linha.size() >= 60 ? rtl::TrimRight(linha.substr(59)) : "";
            }
            ui().CloseForm(&m);
        });
        ui().Act([] {
            auto* m = vcl::CreateForm<TF_ManifestoCarga>(nullptr, F_ManifestoCarga);
            m->ShowModal();
            m->Free();
        });
        EXPECT_EQ(cabecalho, romaneio ? "PLACA:  KRV1A23" : "PLACA:");
        EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_PEC.MANIFESTO_CARGA").AsString(), "I");
    }
}

// Manual mode: each bill's share of the weight is rounded to the gram, what
// the rounding adds or leaves going to the heavier invoice (the first of
// equals), and its freight at the price a tonne cut to the cent, the cents
// that leaves going by the largest remainder (the heavier, the first of
// equals), so that the bills add up to the weight and to its freight:
// 1.000 kg over three equal invoices at 87,50 a tonne is 333,334 + 333,333
// + 333,333 kg and 29,17 + 29,17 + 29,16, not 999,999 kg and 87,51.
TEST_F(GerarFrete, ManualModeBillsAddUpToTheWeightAndItsFreight) {
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 803");
    ui().OnModal<TF_Fretes_CTRC>("TF_Fretes_CTRC", [&](TF_Fretes_CTRC& f) { ui().CloseForm(&f); });
    struct Caso {
        const char* nome;
        double peso1, peso2, peso3, peso4;  // the items of 12001 (1, 2), 12002 (3) and 12003 (4)
        double considerar;
        double peso801, peso802, peso803, valor801, valor802, valor803;
    } casos[] = {
        {"three equal invoices", 100, 100, 200, 200, 1000, 333.334, 333.333, 333.333, 29.17, 29.17, 29.16},
        {"dividing evenly", 600, 400, 500, 500, 2000, 1000, 500, 500, 87.5, 43.75, 43.75},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("DELETE FROM KORVA_PEC.FRETE_CTRC_NOTA");
        Exec("DELETE FROM KORVA_PEC.FRETE_CTRC");
        const double pesos[] = {c.peso1, c.peso2, c.peso3, c.peso4};
        for (int i = 0; i < 4; ++i)
            Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET PESO = :P WHERE ID_ITEM_SAIDA_PRODUTO = :I",
                 {{"P", rtl::Variant(pesos[i]), false}, {"I", rtl::Variant(i + 1), false}});
        Tela(Contexto({{801, 5001}, {802, 5002}, {803, 5003}}), [&](TF_GerarFrete& f) {
            Digita(f, f.NumEdit2, "11");
            Digita(f, f.NumEdit3, "1");
            Digita(f, f.Edit1, "301");
            ui().Act([&] { f.NumEdit5->SetValue(c.considerar); });
            ui().Click(f.B_GerarFrete);
        });
        ASSERT_EQ(Fretes(), 3);
        const double notas[] = {801, 802, 803};
        const double peso[] = {c.peso801, c.peso802, c.peso803};
        const double valor[] = {c.valor801, c.valor802, c.valor803};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(Frete(notas[i], "PESO_FRETE").AsFloat(), peso[i], 1e-9) << notas[i];
            EXPECT_NEAR(Frete(notas[i], "VALOR_SUBTOTAL").AsFloat(), valor[i], 1e-9) << notas[i];
            EXPECT_NEAR(Frete(notas[i], "VALOR_TOTAL").AsFloat(), valor[i], 1e-9) << notas[i];
        }
        EXPECT_NEAR(Scalar("SELECT SUM(PESO_FRETE) FROM KORVA_PEC.FRETE_CTRC").AsFloat(), c.considerar, 1e-9);
        EXPECT_NEAR(Scalar("SELECT SUM(VALOR_TOTAL) FROM KORVA_PEC.FRETE_CTRC").AsFloat(),
                    c.considerar / 1000 * 87.5, 1e-9);
    }
}

// Generated bills take their number and series as a new bill of the
// freight-bill screen does, so that "&Novo" there afterwards proposes the
// next free number: with CT-e in production the CT-e numbering in SERIE_CTE,
// otherwise after the bills of every company sharing the numbering, in the
// outbound-freight category's series.
TEST_F(GerarFrete, GeneratedBillsAreNumberedAsTheFreightBillScreenNumbersANewOne) {
    Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, SERIE) VALUES (95, 'F')");
    // The freight-bill screen reads the company's parameters with its freight supplier.
    Exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (201, 1, 'FRIGORIFICO UM')");
    Exec("UPDATE KORVA_VEN.PARAMETROS SET FORNECEDOR_FRETE = 201 WHERE CODIGO_EMPRESA = 1");
    Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, CALCULA_FRETE_AUTOMATICO, CONTROLA_CTRC_EMPRESA) VALUES (2, 0, 0)");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, VALOR_TOTAL, "
         "TOTAL_PRODUTOS, CODIGO_CLIENTE, SITUACAO, SEQUENCIAL_ROMANEIO) VALUES (804, 2, 31, '1', 800, 800, 101, 'I', 7001)");
    Exec("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, PESO, QUANTIDADE) "
         "VALUES (5, 804, 300, 3)");
    struct Caso {
        const char* nome;
        const char* parametros;  // of company 1
        bool outraEmpresa;       // company 2 generates its bill first
        const char* gerados;     // 12001's and 12002's bills
        const char* proposto;    // by "&Novo" afterwards
        int inutilizadaSerie;    // CT-e numbers 1 to 5 voided in that series (0 none)
    } casos[] = {
        {"CT-e in production", "UTILIZA_CTE = 1, IDENTIFICACAO_AMBIENTE_CTE = 1, SERIE_CTE = '1'", false, "1-1 2-1",
         "3-1", 0},
        {"CT-e in production after a voided range", "UTILIZA_CTE = 1, IDENTIFICACAO_AMBIENTE_CTE = 1, SERIE_CTE = '1'",
         false, "6-1 7-1", "8-1", 1},
        {"a range voided in another series", "UTILIZA_CTE = 1, IDENTIFICACAO_AMBIENTE_CTE = 1, SERIE_CTE = '1'", false,
         "1-1 2-1", "3-1", 2},
        {"numbering shared with company 2", "UTILIZA_CTE = 0, IDENTIFICACAO_AMBIENTE_CTE = 2, SERIE_CTE = '1', "
                                            "CATEGORIA_FRETE_SAIDA = 95",
         true, "2-F 3-F", "4-F", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("DELETE FROM KORVA_PEC.FRETE_CTRC_NOTA");
        Exec("DELETE FROM KORVA_PEC.FRETE_CTRC");
        Exec("DELETE FROM KORVA_FIS.CTE_INUTILIZACAO");
        // as the CT-e voiding screen records a range the tax authority voided
        if (c.inutilizadaSerie)
            Exec("INSERT INTO KORVA_FIS.CTE_INUTILIZACAO (ID_CTE_INUTILIZACAO, SERIE, NUMERO_INICIAL, NUMERO_FINAL, "
                 "DATA_CRIACAO, USUARIO_CRIACAO, MOTIVO, CODIGO_EMPRESA, NUMERO_PROTOCOLO) VALUES (1, " +
                 std::to_string(c.inutilizadaSerie) + ", 1, 5, SYSDATE, USER, 'Numeracao pulada ok', 1, "
                 "'135260000012345')");
        Exec(std::string("UPDATE KORVA_VEN.PARAMETROS SET ") + c.parametros + " WHERE CODIGO_EMPRESA = 1");
        ui().OnModal<TF_Fretes_CTRC>("TF_Fretes_CTRC", [&](TF_Fretes_CTRC& f) { ui().CloseForm(&f); });
        if (c.outraEmpresa) {
            auto outra = Contexto({{804, 0}});
            outra.CodigoEmpresa = 2;
            Tela(outra, [&](TF_GerarFrete& f) {
                Digita(f, f.NumEdit1, "1");
                Digita(f, f.NumEdit3, "1");
                Digita(f, f.Edit1, "301");
                ui().Click(f.B_GerarFrete);
            });
            ASSERT_EQ(Frete(804, "NUMERO_CTRC").AsString(), "1");
        }
        std::string proposto;
        ui().OnModal<TF_Fretes_CTRC>("TF_Fretes_CTRC", [&](TF_Fretes_CTRC& f) {
            ui().OnModal<TF_Fretes_CTRC_Detalhe>("TF_Fretes_CTRC_Detalhe", [&](TF_Fretes_CTRC_Detalhe& d) {
                db::TDataSet& q = *d.DS_Fretes->DataSet();
                proposto = q.FieldByName("NUMERO_CTRC").AsString() + "-" + q.FieldByName("SERIE").AsString();
                ui().AnswerTo("", vcl::mrNo);
                ui().Click(d.B_Sair);
            });
            ui().Click(f.B_Novo);
            ui().CloseForm(&f);
        });
        Tela(Contexto({{801, 5001}, {802, 5002}}), [&](TF_GerarFrete& f) {
            Digita(f, f.NumEdit3, "1");
            Digita(f, f.Edit1, "301");
            ui().Click(f.B_GerarFrete);
        });
        EXPECT_EQ(Frete(801, "NUMERO_CTRC || '-' || SERIE").AsString() + " " +
                      Frete(802, "NUMERO_CTRC || '-' || SERIE").AsString(),
                  c.gerados);
        EXPECT_EQ(proposto, c.proposto);
    }
}

}  // namespace
