// What an inbound note takes over from other records: the customer's
// return bulletins (their list, link and unlink, the card rule, the
// financial-rule box), the commission closings and the expense-contract
// instalment it settles, and the notes a freight note spreads over.
#include <algorithm>
#include <functional>
#include <type_traits>
#include <string>
#include <tuple>
#include <vector>

#include "DetalheFixture.h"
#include "LarguraColunas.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "inbound/detail/U_Nota_Entrada_Frete_Novo.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxDBEdit.h"

namespace inbound_test {
namespace {

std::string N(double v) { return std::to_string(int64_t(v)); }

class Vinculos : public Detalhe {
public:
    void SetUp() override {
        Detalhe::SetUp();
        vcl::CreateForm<TF_PesquisaGlobal2>(nullptr, F_PesquisaGlobal2);
        ui().AnswerAlways("Dados alterados", vcl::mrNo);
    }
    void TearDown() override {
        Detalhe::TearDown();
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal2);
    }
    // The next lookup of `Form` answers with the row whose first column
    // reads `valor` ("" cancels), after writing down what it offered.
    template <class Form>
    void Escolhe(const std::string& valor, std::vector<std::string>* oferecidos = nullptr, int coluna = 0) {
        ui().OnModal<Form>(Form::StaticClassName(), [this, valor, oferecidos, coluna](Form& p) {
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                if (oferecidos) oferecidos->push_back(p.Query->Fields(coluna).AsString());
            if (valor.empty()) {
                ui().Click(p.B_Cancela);
                return;
            }
            for (p.Query->First(); !p.Query->Eof() && p.Query->Fields(coluna).AsString() != valor;) p.Query->Next();
            ui().Click(p.B_OK);
        });
    }
    // A note saved and its detail shown, `naTela` acting on it.
    double NaNota(const std::function<void(Tela&)>& naTela, const std::function<void()>& antes = {}) {
        Abre();
        Novo(++numero_);
        Set("VALOR_TOTAL", 0.0);
        if (antes) antes();
        EXPECT_TRUE(Grava()) << (ui().Texts().empty() ? "" : ui().Texts().back());
        const double chave = UltimaNota();
        NaTela(f->B_Altera, naTela);
        Fecha();
        return chave;
    }
    // The exit run as leaving the field would; its message or "".
    std::string Sai(Tela& d, const char* campo, const rtl::Variant& valor, void (Tela::*saida)(rtl::TObject*)) {
        ui().ClearLog();
        if (!d.NotaEditando()) d.Nota().Edit();
        d.Nota().FieldByName(campo).SetValue(valor);
        ui().Act([&] {
            try {
                (d.*saida)(nullptr);
            } catch (const rtl::EAbort&) {
            }
        });
        return ui().Texts().empty() ? std::string() : ui().Texts().back();
    }
    std::string Valor(const std::string& sql) {
        const rtl::Variant v = Scalar(sql);
        return v.IsNullOrEmpty() ? std::string() : v.AsString();
    }
};

// ---- return bulletins ---------------------------------------------------------------------

class Boletins : public Vinculos {
public:
    void SetUp() override {
        Vinculos::SetUp();
        erp.Script(R"(
UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET SOLICITAR_BOLETIM_OCORRENCIA = 1, IMPRIME_NOTA_DEVOLUCAO = 0, DEVOLUCAO = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1;
UPDATE KORVA.CONFIG_KORVA SET INICIO_NOVA_DEV_FINANCEIRA = DATE '2020-01-01';
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, CGC_MATRIZ, UF, ID_ENTIDADE) VALUES (701, 'CLIENTE B FILIAL', '44444444000225', '44444444000144', 'SP', 11);
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, UF, ID_ENTIDADE) VALUES (702, 'OUTRO CLIENTE', '55555555000155', 'SP', 11);
INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES (1, 'CARNE', 'KG');
INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'CARTAO', 'CT');
INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (2, 'BOLETO', 'BO');
INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA) VALUES (10, 1, 700, 2);
INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA) VALUES (11, 1, 701, 1);
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE) VALUES (100, 1, 5001, 10, 700);
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE) VALUES (101, 1, 5002, 10, 700);
INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE) VALUES (102, 1, 5003, 11, 701);
INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, DATA, SEQUENCIAL_PEDIDO, OPERACAO, CODIGO_EMPRESA, CODIGO_CLIENTE, NOTA_ENTRADA, GERA_RECEPCAO_FISICA) VALUES (1, DATE '2026-02-10', 10, 'I', 1, 700, 0, 1);
INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, DATA, SEQUENCIAL_PEDIDO, OPERACAO, CODIGO_EMPRESA, CODIGO_CLIENTE, NOTA_ENTRADA) VALUES (2, DATE '2026-02-11', 11, 'P', 1, 701, 0);
INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, DATA, SEQUENCIAL_PEDIDO, OPERACAO, CODIGO_EMPRESA, CODIGO_CLIENTE, NOTA_ENTRADA) VALUES (3, DATE '2026-02-12', 10, 'R', 1, 700, 0);
INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, DATA, SEQUENCIAL_PEDIDO, OPERACAO, CODIGO_EMPRESA, CODIGO_CLIENTE, NOTA_ENTRADA) VALUES (4, DATE '2026-02-13', 10, 'I', 1, 700, 0);
INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, DATA, SEQUENCIAL_PEDIDO, OPERACAO, CODIGO_EMPRESA, CODIGO_CLIENTE, NOTA_ENTRADA) VALUES (5, DATE '2026-02-14', 10, 'I', 1, 702, 0);
INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, DATA, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, NOTA_ENTRADA) VALUES (7, DATE '2026-02-16', 10, 1, 700, 0);
INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, VALOR_UNITARIO) VALUES (1, 1, 1, 10, 2, 12.5);
INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, VALOR_UNITARIO) VALUES (2, 2, 1, 4, 1, 10);
INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, VALOR_UNITARIO) VALUES (3, 3, 1, 1, 1, 10);
INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, VALOR_UNITARIO) VALUES (5, 5, 1, 1, 1, 10);
INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, VALOR_UNITARIO) VALUES (7, 7, 1, 1, 1, 10);
)");
    }
    // A return note of customer 700.
    double NaDevolucao(const std::function<void(Tela&)>& naTela) {
        return NaNota(naTela, [&] {
            if (F_Nota_Entrada_Detalhe_Novo) F_Nota_Entrada_Detalhe_Novo->HabilitaFornecedorOuCliente(1);
            Set("CODIGO_FORNECEDOR", rtl::Variant());
            Set("CGC_FORNECEDOR", rtl::Variant());
            Set("CODIGO_CLIENTE", 700);
            Set("CGC_CLIENTE", "44444444000144");
        });
    }
    std::vector<std::string> Lista(Tela& d) {
        std::vector<std::string> r;
        for (d.Q_BO->First(); !d.Q_BO->Eof(); d.Q_BO->Next())
            r.push_back(d.Q_BO->FieldByName("ID_BOLETIM_OCORRENCIA_DEV").AsString() + "/" +
                        d.Q_BO->FieldByName("NF").AsString());
        return r;
    }
    std::string Boletim(int id) {
        return Valor("SELECT NVL(TO_CHAR(SEQUENCIAL_NOTA_ENTRADA), '-') || '/' || NOTA_ENTRADA FROM "
                     "KORVA_VEN.BOLETIM_OCORRENCIA_DEV WHERE ID_BOLETIM_OCORRENCIA_DEV = " + std::to_string(id));
    }
    static bool Travada(Tela& d) { return !d.GRB_RegraFinanceira->Enabled() && d.cxDB_RegraFinanceira->ReadOnly; }
};

TEST_F(Boletins, LinkingAddsTheBulletinListsItPerOutboundNoteAndForcesTheCardRefund) {
    ui().AnswerAlways("Deseja excluir o registro selecionado?", vcl::mrYes);
    std::string nota;
    const double chave = NaDevolucao([&](Tela& d) {
        nota = N(d.Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat());
        EXPECT_EQ(d.Nota().FieldByName("CODIGO_CLIENTE").AsString(), "700");
        EXPECT_EQ(d.Nota().FieldByName("CODIGO_EMPRESA").AsString(), "1");
        ASSERT_TRUE(d.GroupBox6->Visible());
        ASSERT_TRUE(d.SpeedButton8->Enabled());
        EXPECT_TRUE(d.GRB_RegraFinanceira->Visible());
        // the customer's free bulletins, its head office's too; never 'R',
        // nor one without an operation, which the link would never take
        std::vector<std::string> oferecidos;
        Escolhe<TF_PesquisaGlobal5>("1", &oferecidos);
        ui().Click(d.SpeedButton8);
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"1", "2", "4"}));
        EXPECT_EQ(Lista(d), (std::vector<std::string>{"1/5001", "1/5002"}));  // one row per outbound note
        EXPECT_DOUBLE_EQ(d.Nota().FieldByName("TOTAL_PRODUTOS").AsFloat(), 125.0);
        EXPECT_DOUBLE_EQ(d.Nota().FieldByName("VALOR_TOTAL").AsFloat(), 125.0);
        EXPECT_EQ(Boletim(1), nota + "/1");
        EXPECT_FALSE(Travada(d));
        // a bulletin without items links nothing
        Escolhe<TF_PesquisaGlobal5>("4");
        ui().Click(d.SpeedButton8);
        EXPECT_TRUE(ui().Shown("Não foram encontrados itens para este B.O. selecionado !"));
        EXPECT_EQ(Boletim(4), "-/0");
        // the card-paid one: refund forced, the box locked
        Escolhe<TF_PesquisaGlobal5>("2");
        ui().Click(d.SpeedButton8);
        EXPECT_DOUBLE_EQ(d.Nota().FieldByName("TOTAL_PRODUTOS").AsFloat(), 165.0);
        EXPECT_EQ(d.Nota().FieldByName("REGRA_FINANCEIRA_DEVOLUCAO").AsString(), "R");
        EXPECT_TRUE(Travada(d));
        // unlinking it frees the box again
        ASSERT_TRUE(d.Q_BO->Locate("ID_BOLETIM_OCORRENCIA_DEV", rtl::Variant(2)));
        ui().Click(d.SpeedButton9);
        EXPECT_EQ(Boletim(2), "-/0");
        EXPECT_DOUBLE_EQ(d.Nota().FieldByName("TOTAL_PRODUTOS").AsFloat(), 125.0);
        EXPECT_FALSE(Travada(d));
        // a cancelled lookup changes nothing
        Escolhe<TF_PesquisaGlobal5>("");
        ui().Click(d.SpeedButton8);
        EXPECT_EQ(Lista(d).size(), 2u);
    });
    EXPECT_EQ(Valor("SELECT TOTAL_PRODUTOS FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + N(chave)), "125");
}

// The first bulletin gives the note the bulletin's own customer, not the
// customer of the bulletin's order (bulletin 5 is customer 702's return of
// order 10, placed by 700), also when the bulletin has no order, only an
// outbound note of its own.
TEST_F(Boletins, TheFirstBulletinGivesTheNoteTheBulletinsOwnCustomer) {
    erp.Script(R"(
INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, DATA, OPERACAO, CODIGO_EMPRESA, CODIGO_CLIENTE, NOTA_ENTRADA, OPCAO_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES (6, DATE '2026-02-15', 'P', 1, 702, 0, 'C', 102);
INSERT INTO KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PRODUTO, PESO, QUANTIDADE, VALOR_UNITARIO) VALUES (6, 6, 1, 2, 1, 10);
)");
    struct Caso {
        const char* boletim;
        double total;
    };
    const Caso casos[] = {{"5", 10.0}, {"6", 20.0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.boletim);
        const double chave = NaNota(
            [&](Tela& d) {
                ASSERT_TRUE(d.Q_BO->IsEmpty());
                Escolhe<TF_PesquisaGlobal5>(c.boletim);
                ui().Click(d.SpeedButton8);
                ASSERT_FALSE(d.Q_BO->IsEmpty()) << (ui().Texts().empty() ? "" : ui().Texts().back());
                EXPECT_EQ(d.Nota().FieldByName("CODIGO_CLIENTE").AsString(), "702");
                EXPECT_EQ(d.Nota().FieldByName("CGC_CLIENTE").AsString(), "55555555000155");
                EXPECT_DOUBLE_EQ(d.Nota().FieldByName("TOTAL_PRODUTOS").AsFloat(), c.total);
            },
            [&] {
                if (F_Nota_Entrada_Detalhe_Novo) F_Nota_Entrada_Detalhe_Novo->HabilitaFornecedorOuCliente(1);
                Set("CODIGO_FORNECEDOR", rtl::Variant());
                Set("CGC_FORNECEDOR", rtl::Variant());
                Set("CODIGO_CLIENTE", 702);
                Set("CGC_CLIENTE", "55555555000155");
            });
        // the first bulletin saves the note with it
        EXPECT_EQ(
            Valor("SELECT CODIGO_CLIENTE FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + N(chave)),
            "702");
        EXPECT_EQ(Boletim(std::stoi(c.boletim)), N(chave) + "/1");
    }
}

TEST_F(Boletins, APrintedReturnNoteLeavesTheTakenFlagAndAFailedLinkPutsTheTotalsBack) {
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET IMPRIME_NOTA_DEVOLUCAO = 1");
    erp.Script(R"(
CREATE OR REPLACE TRIGGER KORVA_VEN.TRG_BOLETIM_TESTE
BEFORE UPDATE ON KORVA_VEN.BOLETIM_OCORRENCIA_DEV FOR EACH ROW
BEGIN
  IF :NEW.ID_BOLETIM_OCORRENCIA_DEV = 2 AND :NEW.SEQUENCIAL_NOTA_ENTRADA IS NOT NULL THEN
    RAISE_APPLICATION_ERROR(-20001, 'B.O. bloqueado');
  END IF;
END;
/
)");
    std::string nota;
    NaDevolucao([&](Tela& d) {
        nota = N(d.Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat());
        Escolhe<TF_PesquisaGlobal5>("1");
        ui().Click(d.SpeedButton8);
        EXPECT_EQ(Boletim(1), nota + "/0");  // taken, the flag untouched
        // taken by this note, it is no longer offered to it: its total counts once
        std::vector<std::string> oferecidos;
        Escolhe<TF_PesquisaGlobal5>("", &oferecidos);
        ui().Click(d.SpeedButton8);
        EXPECT_EQ(std::count(oferecidos.begin(), oferecidos.end(), "1"), 0);
        EXPECT_DOUBLE_EQ(d.Nota().FieldByName("TOTAL_PRODUTOS").AsFloat(), 125.0);
        Escolhe<TF_PesquisaGlobal5>("2");
        ui().Click(d.SpeedButton8);
        EXPECT_TRUE(ui().Shown("Problemas ao adicionar o B.O.! "));
        EXPECT_TRUE(ui().Shown("B.O. bloqueado"));
        EXPECT_EQ(Boletim(2), "-/0");
        EXPECT_DOUBLE_EQ(d.Nota().FieldByName("TOTAL_PRODUTOS").AsFloat(), 125.0);
        EXPECT_EQ(Lista(d).size(), 2u);
        // unlinking asks first; No keeps it
        ui().AnswerTo("Deseja excluir o registro selecionado?", vcl::mrNo);
        ui().Click(d.SpeedButton9);
        EXPECT_EQ(Boletim(1), nota + "/0");
    });
}

// The save the first bulletin runs stops on one of the note's own checks:
// the bulletin's customer 701 already has a note of this number and the
// clerk answers No. The link is undone without a second message, and the
// note's values are still recomputed and stored (the clerk, asked again by
// that save, answers Yes).
TEST_F(Boletins, AFirstLinkTheSaveStopsStillRecomputesTheNotesValues) {
    const int numero = numero_ + 1;
    NaNota([](Tela&) {}, [&] {
        if (F_Nota_Entrada_Detalhe_Novo) F_Nota_Entrada_Detalhe_Novo->HabilitaFornecedorOuCliente(1);
        Set("CODIGO_FORNECEDOR", rtl::Variant());
        Set("CGC_FORNECEDOR", rtl::Variant());
        Set("CODIGO_CLIENTE", 701);
        Set("CGC_CLIENTE", "44444444000225");
    });
    numero_ = numero - 1;
    ui().AnswerTo("Já existe uma Nota Fiscal lançada com os dados informados", vcl::mrNo);
    ui().AnswerAlways("Já existe uma Nota Fiscal lançada com os dados informados", vcl::mrYes);
    const double chave = NaDevolucao([&](Tela& d) {
        ASSERT_TRUE(d.Q_BO->IsEmpty());
        ASSERT_TRUE(ui().Type(d.DBEdit29, "30"));
        ASSERT_TRUE(ui().Focus(d.DBEdit9));
        ui().ClearLog();
        Escolhe<TF_PesquisaGlobal5>("2");
        ui().Click(d.SpeedButton8);
        EXPECT_TRUE(ui().Shown("Já existe uma Nota Fiscal lançada com os dados informados"));
        EXPECT_FALSE(ui().Shown("Problemas ao adicionar o B.O.! "));
        EXPECT_TRUE(d.Q_BO->IsEmpty());
        EXPECT_EQ(Boletim(2), "-/0");
        EXPECT_DOUBLE_EQ(d.Nota().FieldByName("TOTAL_PRODUTOS").AsFloat(), 0.0);
        EXPECT_DOUBLE_EQ(d.Nota().FieldByName("VALOR_TOTAL").AsFloat(), 30.0);
        EXPECT_FALSE(Travada(d));
    });
    EXPECT_EQ(Valor("SELECT VALOR_TOTAL FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + N(chave)), "30");
}

TEST_F(Boletins, TheFinancialRuleShowsFromItsStartDateAndIsRequiredOnceBulletinsExist) {
    struct Caso {
        const char* inicio;  // INICIO_NOVA_DEV_FINANCEIRA
        bool visivel;
    };
    const Caso casos[] = {{nullptr, false}, {"DATE '2099-01-01'", false}, {"TRUNC(SYSDATE)", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inicio ? c.inicio : "null");
        Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET INICIO_NOVA_DEV_FINANCEIRA = ") + (c.inicio ? c.inicio : "NULL"));
        NaDevolucao([&](Tela& d) {
            EXPECT_EQ(d.GRB_RegraFinanceira->Visible(), c.visivel);
            if (!c.visivel) return;
            Escolhe<TF_PesquisaGlobal5>("1");
            ui().Click(d.SpeedButton8);
            bool parou = false;
            ui().Act([&] {
                try {
                    d.verificaRegraFinanceira();
                } catch (const rtl::EAbort&) {
                    parou = true;
                }
            });
            EXPECT_TRUE(parou);
            EXPECT_TRUE(ui().Shown("Atenção! Para continuar escolha a Regra Financeira na aba Dados!"));
        });
    }
}

// ---- commission closings and the contract instalment ---------------------------------------

class Fechamentos : public Vinculos {
public:
    void SetUp() override {
        Vinculos::SetUp();
        erp.Script(R"(
UPDATE KORVA.CONFIG_KORVA SET INICIO_FECHAMENTO_COMISSAO = TO_DATE('2026-03-01 09:00', 'YYYY-MM-DD HH24:MI'), INI_FECHAMENTO_COMISSAO_COMPRA = DATE '2026-03-01';
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, ATIVA) VALUES (12, 502, 'OUTRO', 'OUTRO', 1);
INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, SITUACAO) VALUES (502, 12, 'OUTRO FORNECEDOR', '33333333000133', 'SP', 'A');
INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, NOME_FANTASIA, ID_ENTIDADE) VALUES (1, 'REP A', 'REP A', 10);
INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, NOME_FANTASIA, ID_ENTIDADE) VALUES (2, 'REP B', 'REP B', 12);
INSERT INTO KORVA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, VALOR, DATA_CRIACAO, ID_HISTORICO_CALCULO_COMISSAO) VALUES (1, 1, 10, DATE '2026-03-02', 1);
INSERT INTO KORVA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, VALOR, DATA_CRIACAO, ID_HISTORICO_CALCULO_COMISSAO) VALUES (2, 1, 20, DATE '2026-03-02', 1);
INSERT INTO KORVA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, VALOR, DATA_CRIACAO, ID_HISTORICO_CALCULO_COMISSAO) VALUES (3, 1, 30, TO_DATE('2026-03-01 08:00', 'YYYY-MM-DD HH24:MI'), 1);
INSERT INTO KORVA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, VALOR, DATA_CRIACAO, ID_HISTORICO_CALCULO_COMISSAO) VALUES (4, 2, 40, DATE '2026-03-02', 1);
INSERT INTO KORVA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE, CODIGO_REPRESENTANTE, VALOR, DATA_CRIACAO) VALUES (5, 1, 50, DATE '2026-03-02');
INSERT INTO KORVA_FIN.ESPECIE_COMISSAO (SEQUENCIAL_ESPECIE_COMISSAO, NOME, GERAR_TITULO) VALUES (1, 'FECHAMENTO', 0);
INSERT INTO KORVA_VEN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, VALOR, SEQUENCIAL_ESPECIE_COMISSAO, DATA_CRIACAO, TIPO, ID_HISTORICO_COMISSAO_ENTIDADE) VALUES (11, 10, 70, 1, DATE '2026-03-02', 'CG', 1);
INSERT INTO KORVA_VEN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, VALOR, SEQUENCIAL_ESPECIE_COMISSAO, DATA_CRIACAO, TIPO, ORIGEM) VALUES (12, 10, 80, 1, DATE '2026-03-02', 'FG', 'E');
INSERT INTO KORVA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, DESCRICAO) VALUES (1, 'ALUGUEL');
INSERT INTO KORVA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR, DESCRICAO) VALUES (1, 1, 500, 'Aluguel do galpao');
INSERT INTO KORVA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR, DESCRICAO) VALUES (2, 1, 500, 'Contrato quitado');
INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, ID_CONTRATO, NUMERO_TITULO, DATA_VENCIMENTO, VALOR, ORIGEM) VALUES (101, 1, 500, 1, '1', DATE '2026-03-10', 100, 'T');
INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, ID_CONTRATO, NUMERO_TITULO, DATA_VENCIMENTO, VALOR, ORIGEM) VALUES (102, 1, 500, 1, '2', DATE '2099-04-10', 100, 'T');
INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, ID_CONTRATO, NUMERO_TITULO, DATA_VENCIMENTO, VALOR, ORIGEM) VALUES (103, 1, 500, 1, '3', DATE '2099-05-10', 100, 'T');
INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, ID_CONTRATO, NUMERO_TITULO, DATA_VENCIMENTO, VALOR, ORIGEM, DATA_BAIXA) VALUES (104, 1, 500, 2, '1', DATE '2026-03-10', 100, 'T', DATE '2026-03-10');
)");
    }
    // A note of supplier 500 holding what `campo` names, saved through the
    // workspace: the other note that took it.
    double Outra(const char* campo, double valor) {
        Abre();
        Novo(++numero_);
        Set(campo, valor);
        EXPECT_TRUE(Grava());
        Fecha();
        return UltimaNota();
    }
};

TEST_F(Fechamentos, ASalesClosingIsTheSuppliersFreeCalculatedOneFromTheStartTime) {
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET VALIDA_COMISSAO = 1");
    const double outra = Outra("ID_CONTA_CORRENTE_AGENTE", 2);
    const char* const invalida = "Comissão de Fechamento inválida ou não foi fechada a comissão!";
    NaNota([&](Tela& d) {
        ASSERT_TRUE(d.PnlContaCorrente->Visible());
        std::vector<std::string> oferecidos;
        Escolhe<TF_PesquisaGlobal5>("1", &oferecidos, 3);
        ui().Click(d.SbtContaCorrente);
        // the lookup compares the start day: 3 was made earlier that day
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"1", "3"}));
        EXPECT_EQ(d.Nota().FieldByName("ID_CONTA_CORRENTE_AGENTE").AsString(), "1");
        struct Caso {
            int conta;
            std::string mensagem;
        };
        const Caso casos[] = {
            {1, ""},
            {2, invalida},  // another note holds it
            {3, invalida},  // before the start time
            {5, invalida},  // not calculated
            {4, "Fornecedor informado na nota diferente do representante informado no fechamento da comissão!"},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.conta);
            EXPECT_EQ(Sai(d, "ID_CONTA_CORRENTE_AGENTE", c.conta, &Tela::DBContaCorrenteExit), c.mensagem);
            EXPECT_EQ(d.Nota().FieldByName("ID_CONTA_CORRENTE_AGENTE").AsString(),
                      c.mensagem.empty() ? std::to_string(c.conta) : "");
        }
    });
    EXPECT_EQ(Valor("SELECT ID_CONTA_CORRENTE_AGENTE FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                    N(outra)),
              "2");
}

TEST_F(Fechamentos, AnEntityClosingOfTheOtherTypeIsRefusedWithItsTypesText) {
    struct Caso {
        const char* flag;
        int aceita, recusa;
        const char* texto;
    };
    const Caso casos[] = {{"VALIDA_COMISSAO_COMPRA", 11, 12, "a Comissão Compra foi fechada ou "},
                          {"VALIDA_FECHAMENTO_FRETE_COMPRA", 12, 11, "o Frete Compra foi fechado ou "}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.flag);
        Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET VALIDA_COMISSAO_COMPRA = 0, VALIDA_FECHAMENTO_FRETE_COMPRA = 0");
        Exec(std::string("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET ") + c.flag + " = 1");
        NaNota([&](Tela& d) {
            ASSERT_TRUE(d.Pnl_FechamentoComissaEntidade->Visible());
            std::vector<std::string> oferecidos;
            Escolhe<TF_PesquisaGlobal5>("", &oferecidos, 3);
            ui().Click(d.b_comissaoentidade);
            EXPECT_EQ(oferecidos, (std::vector<std::string>{std::to_string(c.aceita)}));
            EXPECT_EQ(Sai(d, "ID_CONTA_CORRENTE_ENTIDADE", c.aceita, &Tela::DBE_ComissaoEntidadeExit), "");
            const std::string m = Sai(d, "ID_CONTA_CORRENTE_ENTIDADE", c.recusa, &Tela::DBE_ComissaoEntidadeExit);
            EXPECT_EQ(m.rfind("Código de Fechamento não Localizado!\rVerifique se ", 0), 0u) << m;
            EXPECT_NE(m.find(c.texto), std::string::npos) << m;
            EXPECT_TRUE(d.Nota().FieldByName("ID_CONTA_CORRENTE_ENTIDADE").IsNull());
        });
    }
}

TEST_F(Fechamentos, TheContractInstalmentIsAnOpenTitleFoundByKeyOrByNumber) {
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTRATO_DESPESA = 1");
    Outra("SEQUENCIAL_TITULO_PAGAR", 103);
    const double nota = NaNota([&](Tela& d) {
        ASSERT_TRUE(d.grbContratoDespesas->Visible());
        db::TQuery& n = d.Nota();
        // contract 2 has nothing pending: not offered, and typed it keeps no description
        std::vector<std::string> oferecidos;
        Escolhe<TF_PesquisaGlobal5>("1", &oferecidos);
        ui().Click(d.btnContrato);
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"1"}));
        EXPECT_EQ(n.FieldByName("DESCRICAO_CONTRATO").AsString(), "ALUGUEL DO GALPAO");
        Sai(d, "ID_CONTRATO", 2, &Tela::edtContratoExit);
        EXPECT_EQ(n.FieldByName("ID_CONTRATO").AsString(), "2");
        EXPECT_TRUE(n.FieldByName("DESCRICAO_CONTRATO").IsNull());
        Sai(d, "ID_CONTRATO", 1, &Tela::edtContratoExit);
        // the lookup's open titles, latest due first (103 is another note's)
        oferecidos.clear();
        Escolhe<TF_PesquisaGlobal5>("", &oferecidos);
        ui().Click(d.btnParcela);
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"102", "101"}));
        // by number, the key comes with it
        Sai(d, "NUMERO_TITULO", "2", &Tela::edtParcelaExit);
        EXPECT_EQ(n.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsString(), "102");
        EXPECT_DOUBLE_EQ(n.FieldByName("VALOR_TITULO").AsFloat(), 100.0);
        EXPECT_EQ(rtl::DateToStr(n.FieldByName("VENCIMENTO_PARCELA").AsDateTime()), "10/04/2099");
        // each typed number is found by itself, not by the key the last one brought
        for (const char* numero : {"1", "2"}) {
            Sai(d, "NUMERO_TITULO", numero, &Tela::edtParcelaExit);
            EXPECT_EQ(n.FieldByName("NUMERO_TITULO").AsString(), numero);
            EXPECT_EQ(n.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsString(), std::string("10") + numero);
        }
        // a mistyped number finds nothing and changes nothing: title 2 stays whole
        Sai(d, "NUMERO_TITULO", "22", &Tela::edtParcelaExit);
        EXPECT_EQ(n.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsString(), "102");
        EXPECT_EQ(n.FieldByName("NUMERO_TITULO").AsString(), "2");
        EXPECT_EQ(rtl::DateToStr(n.FieldByName("VENCIMENTO_PARCELA").AsDateTime()), "10/04/2099");
        // with the key known, the key decides
        n.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetValue(101);
        Sai(d, "NUMERO_TITULO", "2", &Tela::edtParcelaExit);
        EXPECT_EQ(n.FieldByName("NUMERO_TITULO").AsString(), "1");
        // a due date before the entry is refused
        EXPECT_EQ(Sai(d, "VENCIMENTO_PARCELA", n.FieldByName("DATA_ENTRADA").AsDateTime() - 1, &Tela::edtDataVencimentoExit),
                  "Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do "
                  "título do contrato!");
        // another note's title is not found: nothing is taken
        n.FieldByName("SEQUENCIAL_TITULO_PAGAR").Clear();
        Sai(d, "NUMERO_TITULO", "3", &Tela::edtParcelaExit);
        EXPECT_TRUE(n.FieldByName("SEQUENCIAL_TITULO_PAGAR").IsNull());
        // no contract, no instalment
        n.FieldByName("ID_CONTRATO").Clear();
        EXPECT_EQ(Sai(d, "NUMERO_TITULO", "1", &Tela::edtParcelaExit), "É necessário informar o contrato!");
        EXPECT_TRUE(n.FieldByName("SEQUENCIAL_TITULO_PAGAR").IsNull());
        Sai(d, "ID_CONTRATO", 1, &Tela::edtContratoExit);
        Sai(d, "NUMERO_TITULO", "2", &Tela::edtParcelaExit);
        ui().Click(d.B_Grava);
    });
    EXPECT_EQ(Valor("SELECT ID_CONTRATO || '/' || SEQUENCIAL_TITULO_PAGAR FROM KORVA_MAT.NOTA_ENTRADA WHERE "
                    "SEQUENCIAL_NOTA_ENTRADA = " + N(nota)),
              "1/102");
}

// The instalment's due date is a date box: its digits typed alone are the
// date, kept without a time, and leaving it is the field's exit check.
TEST_F(Fechamentos, TheInstalmentDueDateTakesItsDigitsAsADate) {
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTRATO_DESPESA = 1");
    NaNota([&](Tela& d) {
        db::TQuery& n = d.Nota();
        Sai(d, "ID_CONTRATO", 1, &Tela::edtContratoExit);
        Sai(d, "NUMERO_TITULO", "2", &Tela::edtParcelaExit);
        ASSERT_EQ(rtl::DateToStr(n.FieldByName("VENCIMENTO_PARCELA").AsDateTime()), "10/04/2099");
        const rtl::TDateTime entrada = rtl::DateOf(n.FieldByName("DATA_ENTRADA").AsDateTime());
        for (int dias : {30, -1}) {
            SCOPED_TRACE(dias);
            ui().ClearLog();
            const rtl::TDateTime dia = entrada + dias;
            ASSERT_TRUE(ui().Type(d.edtDataVencimento, rtl::FormatDateTime("ddmmyyyy", dia)));
            ui().Press("Tab");
            EXPECT_EQ(n.FieldByName("VENCIMENTO_PARCELA").AsDateTime(), dia);
            EXPECT_EQ(d.edtDataVencimento->Text(), rtl::DateToStr(dia));
            if (dias > 0) {
                EXPECT_TRUE(ui().Texts().empty()) << ui().Texts().front();
                EXPECT_NE(d.ActiveControl(), d.edtDataVencimento);
            } else {
                EXPECT_TRUE(ui().Shown("Atenção! A data de entrada da nota não pode ser maior que a data de "
                                       "vencimento da parcela do título do contrato!"));
                EXPECT_EQ(d.ActiveControl(), d.edtDataVencimento);
            }
        }
    });
}

// ---- freight notes ---------------------------------------------------------------------------

class Fretes : public Vinculos {
public:
    using Frete = TF_Nota_Entrada_Frete_Novo;
    // The freight form opened by "Adiciona", `noForm` acting in it; left
    // with "&Sair" when still open.
    void Adiciona(Tela& d, const std::function<void(Frete&)>& noForm) {
        ui().OnModal<Frete>("TF_Nota_Entrada_Frete_Novo", [&](Frete& f) {
            noForm(f);
            if (!f.ModalDone()) ui().Click(f.B_Sair);
        });
        ui().Click(d.B_Adiciona_Nota);
    }
    static void Digita(Frete& f, const char* fornecedor, const char* numero) {
        f.MainTable->FieldByName("CODIGO_FORNECEDOR").SetAsString(fornecedor);
        f.MainTable->FieldByName("NOTA_ENTRADA").SetAsString(numero);
    }
    double NotaDe(int numero, const std::function<void()>& antes = {}) {
        Abre();
        Novo(numero);
        if (antes) antes();
        EXPECT_TRUE(Grava());
        Fecha();
        return UltimaNota();
    }
    std::vector<std::string> Rateio(double frete) {
        std::vector<std::string> r;
        for (auto& l : Rows("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_MAT.FRETE_NOTA_ENTRADA WHERE "
                            "SEQUENCIAL_NOTA_FRETE = " + N(frete) + " ORDER BY SEQUENCIAL_FRETE_NOTA_ENTRADA"))
            r.push_back(l[0].AsString());
        return r;
    }
};

TEST_F(Fretes, TheTypedNumberIsResolvedIntoOneNoteOfTheSupplierBeforeEverySave) {
    const double a = NotaDe(300), b = NotaDe(300, [&] { Set("SERIE", "2"); });
    const double c = NotaDe(301, [&] { Set("DATA_ENTRADA", rtl::EncodeDate(2026, 2, 1)); });
    NotaDe(302, [&] { Set("CODIGO_EMPRESA", 2); });
    ui().AnswerAlways("Deseja excluir registro?", vcl::mrYes);
    double frete = 0;
    frete = NaNota([&](Tela& d) {
        // The workspace saves no typed note without a category, which hides
        // the tab: it is shown here as for a note without one.
        EXPECT_FALSE(d.TabSheetFrete->TabVisible());
        d.TabSheetFrete->SetTabVisible(true);
        ui().SelectPage(d.PageControl1, d.TabSheetFrete);
        // two notes share the number: the message, then the clerk's choice
        Escolhe<TF_PesquisaGlobal2>(N(b), nullptr, 5);
        Adiciona(d, [&](Frete& f) {
            EXPECT_FALSE(f.b_Nota->Enabled());
            Digita(f, "500", "300");
            ui().Click(f.B_Grava);
            EXPECT_TRUE(f.ModalDone());
        });
        EXPECT_TRUE(ui().Shown("Existe  mais de uma Nota de Entrada com o Número 300 cadastrada para este Fornecedor"));
        ASSERT_EQ(d.Q_Frete_Nota->RecordCount(), 1);
        EXPECT_EQ(d.Q_Frete_Nota->FieldByName("SERIE").AsString(), "2");
        // another entry date asks; No keeps the form open and stores nothing
        Adiciona(d, [&](Frete& f) {
            Digita(f, "500", "301");
            ui().AnswerTo("a qual irá fazer o rateio possui data entrada 01/02/2026", vcl::mrNo);
            ui().Click(f.B_Grava);
            EXPECT_FALSE(f.ModalDone());
            ui().AnswerTo("a qual irá fazer o rateio possui data entrada 01/02/2026", vcl::mrYes);
            ui().Click(f.B_Grava);
            EXPECT_TRUE(f.ModalDone());
        });
        // another company's number, another supplier's, or none: refused
        for (const char* caso : {"302", "999"}) {
            Adiciona(d, [&](Frete& f) {
                Digita(f, "500", caso);
                ui().Click(f.B_Grava);
                EXPECT_FALSE(f.ModalDone());
                EXPECT_TRUE(ui().Shown(std::string("Nota de Entrada ") + caso + " não encontrada"));
            });
        }
        EXPECT_EQ(d.Q_Frete_Nota->RecordCount(), 2);
        ASSERT_TRUE(d.Q_Frete_Nota->Locate("SEQUENCIAL_NOTA_ENTRADA", rtl::Variant(c)));
        ui().Click(d.B_Exclui_Nota);
        EXPECT_EQ(d.Q_Frete_Nota->RecordCount(), 1);
    });
    (void)a;
    EXPECT_EQ(Rateio(frete), (std::vector<std::string>{N(b)}));
}

TEST_F(Fretes, TheFreightLetterBoxShowsTheLetterAndItsCTe) {
    erp.Script(R"(
INSERT INTO KORVA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, VALOR_PRESTACAO_SERVICO_TOTAL) VALUES (71, 1, 4455, 1, 1234.5);
INSERT INTO KORVA_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE, VALOR_SUBCONTRATACAO) VALUES (81, 71, 900);
)");
    NaNota([&](Tela& d) { EXPECT_FALSE(d.gbCartaFrete->Visible()); });
    NaNota(
        [&](Tela& d) {
            ASSERT_TRUE(d.gbCartaFrete->Visible());
            EXPECT_EQ(d.DBTextCartaFrete->Caption(), "14455");
            EXPECT_EQ(d.DBTextValorCTe->Caption(), "1.234,50");
            EXPECT_EQ(d.DBTextValorCartaFrete->Caption(), "900,00");
            EXPECT_EQ(d.DBTextEmpresaCTe->Caption(), "1 - FRIGORIFICO UM");
        },
        [&] { Set("SEQUENCIAL_CARTA_FRETE", 81); });
}

// ---- transport and energy tabs -----------------------------------------------------------------

class Transporte : public Vinculos {
public:
    void SetUp() override {
        Vinculos::SetUp();
        erp.Script(R"(
INSERT INTO KORVA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (3550308, 'SAO PAULO', 'SP');
INSERT INTO KORVA_MAT.MODALIDADE_TRANSPORTE (ID_MODALIDADE_TRANSPORTE, CODIGO_MODALIDADE_TRANSPORTE, DESCRICAO_MODALIDADE_TRANSP, UTILIZA_PLACA) VALUES (31, 'ROD', 'RODOVIARIO', 1);
INSERT INTO KORVA_MAT.MODALIDADE_TRANSPORTE (ID_MODALIDADE_TRANSPORTE, CODIGO_MODALIDADE_TRANSPORTE, DESCRICAO_MODALIDADE_TRANSP, UTILIZA_PLACA) VALUES (32, 'DUT', 'DUTOVIARIO', 0);
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES (500, 9500, 'ENTIDADE QUINHENTOS', 1);
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) VALUES (13, 913, 'TRANSPORTES INATIVA', 0);
INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, PLACA_VEICULO, UF_PLACA, ID_ENTIDADE) VALUES (7, 'FORNECEDOR A TRANSPORTES', 'ABC1D23', 'SP', 10);
INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, PLACA_VEICULO, UF_PLACA, ID_ENTIDADE) VALUES (8, 'TRANSPORTES DA ENTIDADE 500', 'XYZ9K87', 'PR', 500);
INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, PLACA_VEICULO, UF_PLACA, ID_ENTIDADE) VALUES (9, 'TRANSPORTES INATIVA', 'QWE4R56', 'MG', 13);
INSERT INTO KORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (0, 'EMITENTE');
INSERT INTO KORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (1, 'DESTINATARIO');
INSERT INTO KORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (2, 'TERCEIROS');
INSERT INTO KORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (3, 'PROPRIO REMETENTE');
INSERT INTO KORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (4, 'PROPRIO DESTINATARIO');
INSERT INTO KORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (5, 'OUTRO');
INSERT INTO KORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) VALUES (9, 'SEM FRETE');
)");
    }
    // A note of model `modelo` (EFD key `efd`) shown, `naTela` acting.
    double NaModelo(int efd, const char* modelo, const std::function<void(Tela&)>& naTela, const char* situacao = "A") {
        return NaNota(naTela, [&] {
            Set("ID_MODELO_DOCUMENTO_EFD", efd);
            Set("CODIGO_MODELO_DOCUMENTO", modelo);
            Set("SITUACAO", situacao);
            if (std::string(modelo) != "57") return;
            Set("CHAVE_ACESSO_NFE", Chave("35", "2602", "22222222000122", "57", 1, numero_));
            Set("ORIGEM_FRETE", 3550308);
            Set("DESTINO_FRETE", 3550308);
        });
    }
    // A new CT-e between the fixture's town, stored through the workspace.
    void NovoCTe() {
        Novo(++numero_);
        Set("VALOR_TOTAL", 0.0);
        Set("ID_MODELO_DOCUMENTO_EFD", 3);
        Set("CODIGO_MODELO_DOCUMENTO", "57");
        Set("CHAVE_ACESSO_NFE", Chave("35", "2602", "22222222000122", "57", 1, numero_));
        Set("ORIGEM_FRETE", 3550308);
        Set("DESTINO_FRETE", 3550308);
        ASSERT_TRUE(Grava()) << (ui().Texts().empty() ? "" : ui().Texts().back());
    }
    std::vector<std::string> Codigos(db::TQuery* q) {
        std::vector<std::string> r;
        for (q->First(); !q->Eof(); q->Next()) r.push_back(q->FieldByName("CODIGO").AsString());
        return r;
    }
};

TEST_F(Transporte, AFreightDocumentsCategoryImposesItsTransportAndLocksWhatItFixes) {
    struct Caso {
        const char* tipo;        // category TIPO_FRETE
        const char* modalidade;  // category ID_MODALIDADE_TRANSPORTE
        const char* situacao;
        bool livre;              // the panel ends unlocked
    };
    const Caso casos[] = {
        {"F", "31", "A", true},      // both imposed, then unlocked
        {"F", "NULL", "A", false},   // only the freight type: the panel stays locked
        {"NULL", "NULL", "A", true}, // no defaults
        {"NULL", "NULL", "F", false},
        {"F", "31", "F", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + "/" + c.modalidade + "/" + c.situacao);
        Exec(std::string("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET TIPO_FRETE = ") +
             (std::string(c.tipo) == "NULL" ? "NULL" : std::string("'") + c.tipo + "'") +
             ", ID_MODALIDADE_TRANSPORTE = " + c.modalidade);
        NaModelo(3, "57", [&](Tela& d) {
            ASSERT_TRUE(d.tbsTransporte->TabVisible());
            d.v_sequencial_categoria_entrada_old = -1;  // the category changed since the show
            d.Nota().FieldByName("TIPO_FRETE").Clear();
            ui().Act([&] { d.controlaPainelTransporte(); });
            EXPECT_EQ(d.PnlTransporte->Enabled(), c.livre);
            EXPECT_EQ(d.Nota().FieldByName("TIPO_FRETE").AsString(), std::string(c.tipo) == "F" ? "F" : "");
            if (std::string(c.modalidade) == "31") {
                EXPECT_EQ(d.Nota().FieldByName("DESCRICAO_MODALIDADE_TRANSP").AsString(), "RODOVIARIO");
            }
            // unchanged since the show: nothing is imposed again
            d.v_sequencial_categoria_entrada_old = d.Nota().FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").AsFloat();
            d.v_codigo_modelo_documento_old = "57";
            d.Nota().FieldByName("TIPO_FRETE").Clear();
            ui().Act([&] { d.controlaPainelTransporte(); });
            EXPECT_TRUE(d.Nota().FieldByName("TIPO_FRETE").IsNull());
        }, c.situacao);
    }
}

// Showing a freight document changes nothing: its category and model are
// the show's own, so leaving it untouched asks nothing. A new note choosing
// the category takes its transport.
TEST_F(Transporte, TheCategorysTransportGoesInWhenItIsChosenNotWhenTheNoteIsShown) {
    Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET ID_MODELO_DOCUMENTO_EFD = 3, TIPO_FRETE = 'F', "
         "ID_MODALIDADE_TRANSPORTE = 31 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1");
    Abre();
    NovoCTe();
    if (HasFatalFailure()) return;
    const double chave = UltimaNota();
    for (int vez = 0; vez < 2; ++vez) {  // the first show and a reopening
        SCOPED_TRACE(vez);
        ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", chave));
        bool perguntou = true;
        NaTela(f->B_Altera, [&](Tela& d) {
            ASSERT_TRUE(d.tbsTransporte->TabVisible());
            // the note keeps what it was entered with (a new note's "C"), not the category's "F"
            EXPECT_EQ(d.Nota().FieldByName("TIPO_FRETE").AsString(), "C");
            EXPECT_TRUE(d.Nota().FieldByName("ID_MODALIDADE_TRANSPORTE").IsNull());
            ui().ClearLog();
            ui().Click(d.B_Sair);
            EXPECT_TRUE(d.ModalDone());
            perguntou = ui().Shown("Dados alterados");
        });
        EXPECT_FALSE(perguntou) << testing::PrintToString(ui().Texts());
    }
    Fecha();
    Abre();
    NaTela(f->B_Novo, [&](Tela& d) {
        ui().Type(d.DBEdit28, "1");
        ui().Focus(d.DBEdit1);
        EXPECT_EQ(Q().FieldByName("CODIGO_MODELO_DOCUMENTO").AsString(), "57");
        ASSERT_TRUE(d.tbsTransporte->TabVisible());
        EXPECT_EQ(Q().FieldByName("TIPO_FRETE").AsString(), "F");
        EXPECT_EQ(Q().FieldByName("DESCRICAO_MODALIDADE_TRANSP").AsString(), "RODOVIARIO");
    });
}

// Closing a CT-e locks its transport panel and reopening frees it again:
// the closing refreshes the panel by the note's new situation.
TEST_F(Transporte, ClosingAndReopeningACTeLockAndFreeItsTransportPanel) {
    ui().AnswerAlways("Dados alterados", vcl::mrNo);
    NaModelo(3, "57", [&](Tela& d) {
        ASSERT_TRUE(d.tbsTransporte->TabVisible());
        EXPECT_TRUE(d.PnlTransporte->Enabled());
        ui().Click(d.b_conferir_nota);
        ASSERT_EQ(d.Situacao(), "F") << (ui().Texts().empty() ? "" : ui().Texts().back());
        EXPECT_FALSE(d.PnlTransporte->Enabled());
        ui().Click(d.b_conferir_nota);
        ASSERT_EQ(d.Situacao(), "A");
        EXPECT_TRUE(d.PnlTransporte->Enabled());
    });
}

TEST_F(Transporte, TheFreightModalitiesFollowTheXmlVersionAndTheCarrierComesFromThePartnersEntity) {
    for (auto [versao, esperado] : std::initializer_list<std::pair<const char*, std::vector<std::string>>>{
             {"3.10", {"C", "F", "2", "3", "4", "9"}}, {"4.00", {"C", "F", "2", "3", "4", "5", "9"}}}) {
        Exec(std::string("UPDATE KORVA_VEN.PARAMETROS SET VERSAO_XML_NFE = '") + versao + "'");
        NaModelo(3, "57", [&](Tela& d) {
            d.Q_ModalidadeFrete->Close();
            d.Q_ModalidadeFrete->Open();
            EXPECT_EQ(Codigos(d.Q_ModalidadeFrete), esperado) << versao;
            // the partner's entity 10 is carrier 7's, not the one of entity 500
            d.v_codigo_fornecedor_old = 0;
            ui().Act([&] { d.sugereTransportadoraCTe(); });
            EXPECT_EQ(d.Nota().FieldByName("SEQUENCIAL_TRANSPORTADORA").AsString(), "7");
            EXPECT_EQ(d.Nota().FieldByName("PLACA_VEICULO").AsString(), "ABC1D23");
        });
    }
    NaModelo(3, "57", [&](Tela& d) {
        auto sai = [&](const char* campo, const rtl::Variant& v, void (Tela::*saida)(rtl::TObject*)) {
            return Sai(d, campo, v, saida);
        };
        EXPECT_EQ(sai("SEQUENCIAL_TRANSPORTADORA", 99, &Tela::DBEdit13Exit), "Tranportadora não encontrada ou não cadastrada!");
        EXPECT_EQ(sai("SEQUENCIAL_TRANSPORTADORA", 9, &Tela::DBEdit13Exit),
                  "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ");
        EXPECT_EQ(d.Nota().FieldByName("RAZAO_SOCIAL").AsString(), "TRANSPORTES INATIVA");  // filled before the refusal
        EXPECT_EQ(sai("SEQUENCIAL_TRANSPORTADORA", 7, &Tela::DBEdit13Exit), "");
        EXPECT_EQ(sai("CODIGO_MODALIDADE_TRANSPORTE", "XX", &Tela::DBEdit17Exit), "Modalidade de Transporte não encontrada!");
        EXPECT_EQ(sai("CODIGO_MODALIDADE_TRANSPORTE", "DUT", &Tela::DBEdit17Exit), "");
        EXPECT_FALSE(d.DBEdit14->Visible());  // a modality without plate
        sai("CODIGO_MODALIDADE_TRANSPORTE", "ROD", &Tela::DBEdit17Exit);
        EXPECT_TRUE(d.DBEdit14->Visible());
    });
}

// A CT-e turned into an NF-e loses its transport modality for good: the
// stored key goes with the code and description the screen shows.
TEST_F(Transporte, LeavingTheCTeModelDropsTheStoredTransportModality) {
    const double nota = NaModelo(3, "57", [&](Tela& d) {
        Sai(d, "CODIGO_MODALIDADE_TRANSPORTE", "ROD", &Tela::DBEdit17Exit);
        ASSERT_EQ(d.Nota().FieldByName("ID_MODALIDADE_TRANSPORTE").AsString(), "31");
        d.Nota().FieldByName("CHAVE_ACESSO_NFE").SetValue(Chave("35", "2602", "22222222000122", "55", 1, numero_));
        ui().Type(d.DBEdtModeloDocumento, "55");
        ui().Focus(d.DBEdit3);
        EXPECT_FALSE(d.tbsTransporte->TabVisible());
        EXPECT_TRUE(d.Nota().FieldByName("ID_MODALIDADE_TRANSPORTE").IsNull());
        ui().ClearLog();
        ui().Click(d.B_Grava);
        EXPECT_TRUE(d.ModalDone()) << testing::PrintToString(ui().Texts());
    });
    EXPECT_EQ(Valor("SELECT ID_MODELO_DOCUMENTO_EFD || '/' || ID_MODALIDADE_TRANSPORTE FROM KORVA_MAT.NOTA_ENTRADA "
                    "WHERE SEQUENCIAL_NOTA_ENTRADA = " + N(nota)),
              "1/");
}

// One detail screen shows note after note: a note made a CT-e shows the
// plate fields as its own modality asks, not as a CT-e shown before without
// plate left them.
TEST_F(Transporte, ANoteMadeACTeShowsThePlateAsItsOwnModalityAsks) {
    const double papel = Salva("A");
    NovoCTe();
    if (HasFatalFailure()) return;
    ui().AnswerAlways("Dados alterados", vcl::mrNo);
    NaTela(f->B_Altera, [&](Tela& d) {
        Sai(d, "CODIGO_MODALIDADE_TRANSPORTE", "DUT", &Tela::DBEdit17Exit);
        EXPECT_FALSE(d.DBEdit14->Visible());
        ui().Click(d.B_Sair);
    });
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", papel));
    NaTela(f->B_Altera, [&](Tela& d) {
        ASSERT_FALSE(d.tbsTransporte->TabVisible());
        ASSERT_EQ(d.Nota().FieldByName("UTILIZA_PLACA").AsInteger(), 1);
        ui().Type(d.DBEdtModeloDocumento, "57");
        ui().Focus(d.DBEdit3);
        ASSERT_TRUE(d.tbsTransporte->TabVisible());
        EXPECT_TRUE(d.DBEdit14->Visible());
        EXPECT_TRUE(d.DBEdit15->Visible());
        ui().Click(d.B_Sair);
    });
    Fecha();
}

TEST_F(Transporte, AnEnergyBillTakesTheCompanysDefaultsAndOtherModelsNone) {
    Exec("INSERT INTO KORVA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO) VALUES (1, 3, 2)");
    const double energia = NaModelo(4, "06", [&](Tela& d) {
        EXPECT_TRUE(d.tbsEnergia->TabVisible());
        EXPECT_EQ(d.Nota().FieldByName("CODIGO_TIPO_LIGACAO").AsString(), "3");
        EXPECT_EQ(d.Nota().FieldByName("CODIGO_GRUPO_TENSAO").AsString(), "2");
        ui().Click(d.B_Grava);
    });
    EXPECT_EQ(Valor("SELECT CODIGO_TIPO_LIGACAO || '/' || CODIGO_GRUPO_TENSAO FROM KORVA_MAT.NOTA_ENTRADA WHERE "
                    "SEQUENCIAL_NOTA_ENTRADA = " + N(energia)),
              "3/2");
    // The workspace's list names the bill's connection type and voltage group.
    Exec("INSERT INTO KORVA_FIS.V_TIPO_LIGACAO (CODIGO, DESCRICAO) VALUES (3, 'TRIFASICO')");
    Exec("INSERT INTO KORVA_FIS.V_GRUPO_TENSAO (CODIGO, DESCRICAO) VALUES (2, 'B1 RESIDENCIAL')");
    Abre();
    f->CkbFechadas->SetChecked(true);
    ui().Click(f->btnLocaliza);
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_NOTA_ENTRADA", rtl::Variant(energia)));
    EXPECT_EQ(Q().FieldByName("DESC_TIPO_LIGACAO").AsString(), "TRIFASICO");
    EXPECT_EQ(Q().FieldByName("DESC_GRUPO_TENSAO").AsString(), "B1 RESIDENCIAL");
    Fecha();
    NaModelo(2, "01", [&](Tela& d) {
        EXPECT_FALSE(d.tbsEnergia->TabVisible());
        d.Nota().FieldByName("CODIGO_TIPO_LIGACAO").SetValue(5);
        ui().Act([&] { d.configuraNotaEnergia(); });
        EXPECT_EQ(d.Nota().FieldByName("CODIGO_TIPO_LIGACAO").AsString(), "0");
    });
}

// ---- the demo ------------------------------------------------------------------------------------

class DemoVinculos : public testsupport::ErpTest {};

// The README's road: the bulletins of return note 9840001, the closing of
// 9840002, the contract instalment of 9840004, the spread of freight note
// 9840005 over the two notes numbered 9840200 (one taken off), and the
// freight letter of 9840008; the CT-e 9841001's transport and a new note of
// its category; every grid on the way shows its captions whole.
TEST_F(DemoVinculos, TheDemoNotesTakeTheirBulletinsClosingsInstalmentAndFreight) {
    erp.LoadDemo();
    RegistraDetalhe();
    // widths as the screen measures them, the grids' captions whole
    largura_teste::FonteDaTela tela;
    vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
    vcl::CreateForm<TF_PesquisaGlobal2>(nullptr, F_PesquisaGlobal2);
    vcl::CreateForm<TF_PesquisaGlobal5>(nullptr, F_PesquisaGlobal5);
    auto* f = vcl::CreateForm<TF_Nota_Entrada_Novo>(nullptr, F_Nota_Entrada_Novo);
    f->Show();
    auto titulosCortados = [](vcl::TcxCustomGridTableView& v) {
        std::vector<std::string> r;
        const vcl::TControl* grade = v.Site() ? static_cast<const vcl::TControl*>(v.Site()) : v.Grid();
        for (vcl::TcxGridColumn* c : v.VisibleColumns())
            if (c->Width < vcl::GridBestFitWidth(grade, c->DisplayCaption(), {})) r.push_back(c->DisplayCaption());
        return r;
    };
    EXPECT_EQ(titulosCortados(*f->view_NotasEntrada), std::vector<std::string>{});
    db::TQuery& q = *f->Q_Nota_Entrada;
    for (vcl::TCheckBox* c : {f->CkbAbertas, f->CkbFechadas}) c->SetChecked(true);
    f->DataInicialEd->SetDate(rtl::Date() - 120);
    vcl::ScriptedUi& ui = erp.Ui();
    ui.Click(f->btnLocaliza);
    ui.AnswerAlways("Dados alterados", vcl::mrNo);
    ui.AnswerAlways("Ainda possue(m) divergência(s)", vcl::mrYes);
    ui.AnswerAlways("A soma das despesas por Invoices", vcl::mrYes);
    auto na = [&](int nota, const std::function<void(Tela&)>& naTela) {
        ASSERT_TRUE(q.Locate("SEQUENCIAL_NOTA_ENTRADA", nota));
        ui.OnModal<Tela>("TF_Nota_Entrada_Detalhe_Novo", [&](Tela& d) {
            naTela(d);
            if (!d.ModalDone()) ui.Click(d.B_Sair);
        });
        ui.Click(f->B_Altera);
    };
    auto escolhe = [&](auto* tipo, const char* valor, int coluna, std::vector<std::string>* oferecidos) {
        using Form = std::remove_pointer_t<decltype(tipo)>;
        ui.OnModal<Form>(Form::StaticClassName(), [&ui, valor, coluna, oferecidos](Form& p) {
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                if (oferecidos) oferecidos->push_back(p.Query->Fields(coluna).AsString());
            for (p.Query->First(); !p.Query->Eof() && p.Query->Fields(coluna).AsString() != valor;) p.Query->Next();
            ui.Click(p.B_OK);
        });
    };
    TF_PesquisaGlobal5* p5 = nullptr;
    na(9840001, [&](Tela& d) {
        ASSERT_TRUE(d.GroupBox6->Visible());
        std::vector<std::string> oferecidos;
        escolhe(p5, "9840001", 0, &oferecidos);
        ui.Click(d.SpeedButton8);
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"9840001", "9840002", "9840004"}));
        EXPECT_EQ(d.Q_BO->RecordCount(), 2);
        EXPECT_DOUBLE_EQ(q.FieldByName("TOTAL_PRODUTOS").AsFloat(), 250.0);
        escolhe(p5, "9840002", 0, nullptr);
        ui.Click(d.SpeedButton8);
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_TOTAL").AsFloat(), 350.0);
        EXPECT_EQ(d.cxDB_RegraFinanceira->Value(), "R");
        EXPECT_FALSE(d.GRB_RegraFinanceira->Enabled());
    });
    na(9840002, [&](Tela& d) {
        std::vector<std::string> oferecidos;
        escolhe(p5, "9840001", 3, &oferecidos);
        ui.Click(d.SbtContaCorrente);
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"9840001", "9840003"}));
        EXPECT_EQ(q.FieldByName("ID_CONTA_CORRENTE_AGENTE").AsString(), "9840001");
    });
    na(9840004, [&](Tela& d) {
        ASSERT_TRUE(d.grbContratoDespesas->Visible());
        escolhe(p5, "9840001", 0, nullptr);
        ui.Click(d.btnContrato);
        EXPECT_EQ(q.FieldByName("DESCRICAO_CONTRATO").AsString(), "ALUGUEL DO GALPAO");
        std::vector<std::string> parcelas;
        escolhe(p5, "9840001", 0, &parcelas);
        ui.Click(d.btnParcela);
        EXPECT_EQ(parcelas, (std::vector<std::string>{"9840003", "9840002", "9840001"}));
        EXPECT_EQ(q.FieldByName("NUMERO_TITULO").AsString(), "ALU-1");
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_TITULO").AsFloat(), 1500.0);
        // Its item matches its products: the closing the save runs finds
        // nothing to ask about and closes it.
        ui.ClearLog();
        ui.Click(d.B_Grava);
        EXPECT_EQ(ui.Texts(), std::vector<std::string>{});
    });
    EXPECT_EQ(erp.Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9840004").AsString(),
              "F");
    EXPECT_EQ(erp.Scalar("SELECT SEQUENCIAL_TITULO_PAGAR FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = "
                         "9840004").AsInteger(),
              9840001);
    na(9840005, [&](Tela& d) {
        ASSERT_TRUE(d.TabSheetFrete->TabVisible());
        ui.SelectPage(d.PageControl1, d.TabSheetFrete);
        ASSERT_EQ(d.Q_Frete_Nota->RecordCount(), 2);
        // its buttons in the column the other tabs' side buttons stand in,
        // "Adiciona" over "Exclui"
        auto posicao = [](const vcl::TControl* b) { return std::tuple(b->Placed(), b->Left, b->Top); };
        EXPECT_EQ(posicao(d.B_Adiciona_Nota), posicao(d.b_addDocumentosRelacionados));
        EXPECT_EQ(posicao(d.B_Exclui_Nota), posicao(d.B_modificaRef));
        std::vector<std::string> cortados;
        for (int i = 0; i < d.view_FreteNota->Columns.Count(); ++i) {
            vcl::TColumn* c = d.view_FreteNota->Columns[i];
            if (c->Width < vcl::GridBestFitWidth(d.view_FreteNota, c->Title.Caption(), {}))
                cortados.push_back(c->Title.Caption());
        }
        EXPECT_EQ(cortados, std::vector<std::string>{});
        EXPECT_EQ(d.Q_Frete_Nota->FieldByName("NOTA_ENTRADA").AsString(), "9840200");
        ui.AnswerTo("Deseja excluir registro?", vcl::mrYes);
        ui.Click(d.B_Exclui_Nota);
        EXPECT_EQ(d.Q_Frete_Nota->RecordCount(), 1);
    });
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.FRETE_NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_FRETE = 9840005")
                  .AsInteger(),
              1);
    na(9840008, [&](Tela& d) {
        ASSERT_TRUE(d.gbCartaFrete->Visible());
        EXPECT_EQ(d.DBTextValorCTe->Caption(), "2.350,75");
    });
    // the CT-e shows the transport it was entered with and, untouched, asks
    // nothing on leaving; a new note of its category takes the category's
    // transport. The energy bill takes the company's defaults.
    for (int vez = 0; vez < 2; ++vez) {
        bool perguntou = true;
        na(9841001, [&](Tela& d) {
            ASSERT_TRUE(d.tbsTransporte->TabVisible());
            // the modality's code whole, clear of its lookup
            EXPECT_EQ(d.DBEdit17->Text(), "ROD9841");
            EXPECT_GE(d.DBEdit17->Width, vcl::ScreenTextWidth(d.DBEdit17, d.DBEdit17->Text()) + 8);
            EXPECT_LE(d.DBEdit17->Left + d.DBEdit17->Width, d.b_modalidade->Left);
            EXPECT_LE(d.b_modalidade->Left + d.b_modalidade->Width, d.DBText19->Left);
            EXPECT_LE(d.DBText19->Left + d.DBText19->Width, d.Pn_ModalidadeTransporte->Width);
            EXPECT_GE(d.DBText19->Width, vcl::ScreenTextWidth(d.DBText19, "RODOVIARIO"));
            EXPECT_EQ(q.FieldByName("TIPO_FRETE").AsString(), "F");
            EXPECT_EQ(q.FieldByName("DESCRICAO_MODALIDADE_TRANSP").AsString(), "RODOVIARIO");
            EXPECT_TRUE(d.PnlTransporte->Enabled());
            EXPECT_EQ(d.DBLookupComboBox2->Text(), "1 - POR CONTA DO DESTINATARIO");
            ui.ClearLog();
            ui.Click(d.B_Sair);
            perguntou = ui.Shown("Dados alterados");
        });
        EXPECT_FALSE(perguntou) << vez;
    }
    na(9942003, [&](Tela& d) {
        ASSERT_TRUE(d.tsDocumentosRelacionados->TabVisible());
        EXPECT_EQ(titulosCortados(*d.view_DocRelacionados), std::vector<std::string>{});
    });
    ui.OnModal<Tela>("TF_Nota_Entrada_Detalhe_Novo", [&](Tela& d) {
        ui.Type(d.DBEdit28, "9841001");
        ui.Focus(d.DBEdit1);
        // the category is open to every user: it names itself and its lookup offers it
        EXPECT_EQ(d.DBText9->Caption(), "FRETE SOBRE COMPRAS");
        std::vector<std::string> categorias;
        escolhe(static_cast<TF_PesquisaGlobal*>(nullptr), "9841001", 1, &categorias);
        ui.Click(d.b_categoria);
        EXPECT_NE(std::find(categorias.begin(), categorias.end(), "9841001"), categorias.end());
        EXPECT_EQ(q.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").AsString(), "9841001");
        EXPECT_EQ(q.FieldByName("CODIGO_MODELO_DOCUMENTO").AsString(), "57");
        EXPECT_EQ(q.FieldByName("TIPO_FRETE").AsString(), "F");
        EXPECT_EQ(q.FieldByName("DESCRICAO_MODALIDADE_TRANSP").AsString(), "RODOVIARIO");
        ui.Click(d.B_Sair);
    });
    ui.Click(f->B_Novo);
    na(9841002, [&](Tela& d) {
        ASSERT_TRUE(d.tbsEnergia->TabVisible());
        EXPECT_EQ(q.FieldByName("CODIGO_TIPO_LIGACAO").AsString(), "3");
        EXPECT_EQ(q.FieldByName("CODIGO_GRUPO_TENSAO").AsString(), "2");
    });
    f->Free();
    rtl::TComponent::FreeAndNil(F_PesquisaGlobal5);
    rtl::TComponent::FreeAndNil(F_PesquisaGlobal2);
    rtl::TComponent::FreeAndNil(F_PesquisaGlobal);
}

}  // namespace
}  // namespace inbound_test
