// The bank registry driven as a person would: the browse opens the detail,
// whose tabs open the bar-code type, layout row, copy, statement-code and
// cheque dialogs; the database and the messages are checked afterwards.
#include <functional>
#include <string>

#include "db/Database.h"
#include "db/Query.h"
#include "finance/banks/U_Banco.h"
#include "finance/banks/U_Banco_Detalhe.h"
#include "finance/banks/U_Banco_Detalhe_Extrato_Bancario.h"
#include "finance/banks/U_Config_Boleto.h"
#include "finance/banks/U_Copia_Config_Boleto.h"
#include "finance/banks/U_Detalhe_Banco_Cheque.h"
#include "finance/banks/U_TipoCodBar.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/NumEdit.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxDBEdit.h"

namespace {

using vcl::ScriptedUi;

class Cadastro : public testsupport::ErpTest {
protected:
    void SetUp() override {
        erp.Script(R"(
INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'ITAU');
INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'BRADESCO');
INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (104, 'CAIXA');
INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (707, 'DAYCOVAL');
INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (1, 341, '0001');
INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (2, 237, '0002');
INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (3, 707, '0003');
INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, NUMERO_CONTA) VALUES (10, 1, '100');
INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, NUMERO_CONTA) VALUES (20, 2, '200');
INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, NUMERO_CONTA, SEQ_CONTA_CORRESPONDENTE)
  VALUES (30, 3, '300', 20);
INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA) VALUES (1, 10, 1);
INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA) VALUES (2, 30, 1);
INSERT INTO KORVA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) VALUES (900, 104, 'PADRAO CAIXA', 1);
INSERT INTO KORVA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO, TIPO)
  VALUES (901, 900, 1, 'NOSSO_NUMERO', 'Nosso número', 20, 10, 0);
INSERT INTO KORVA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO, TIPO)
  VALUES (902, 900, 1, 'FATOR_VENCIMENTO', 'Fator', 34, 4, 1);
INSERT INTO KORVA_FIN.PRODUTO_FINANCEIRO (ID_PRODUTO_FINANCEIRO, DESCRICAO) VALUES (1, 'COBRANCA');
INSERT INTO KORVA_FIN.PRODUTO_FINANCEIRO (ID_PRODUTO_FINANCEIRO, DESCRICAO) VALUES (2, 'CONTA GARANTIDA');
INSERT INTO KORVA_FIN.PRODUTO_FINANCEIRO (ID_PRODUTO_FINANCEIRO, DESCRICAO) VALUES (3, 'DESCONTO');
INSERT INTO KORVA_FIN.BANCO_PRODUTO_FINANCEIRO (ID_BANCO_PRODUTO_FINANCEIRO, ID_PRODUTO_FINANCEIRO, CODIGO_BANCO) VALUES (50, 1, 104);
INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, TIPO) VALUES (1, 'C');
INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, TIPO) VALUES (2, 'D');
INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO) VALUES (11, 'DEPOSITO', 1);
INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO) VALUES (22, 'TARIFA', 2)
)");
        vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
        vcl::CreateForm<TF_PesquisaGlobal5>(nullptr, F_PesquisaGlobal5);
    }
    void TearDown() override {
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal);
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal5);
        EXPECT_FALSE(erp.Database().InTransaction());
        ErpTest::TearDown();
    }
    ScriptedUi& ui() { return erp.Ui(); }

    // Opens the registry; `naBrowse` acts on it and leaves it to be closed here.
    void Registro(const std::function<void(TF_Banco&)>& naBrowse) {
        ui().OnModal<TF_Banco>("TF_Banco", [&](TF_Banco& f) {
            naBrowse(f);
            ui().Click(f.B_Sair);
        });
        U_Banco::CadastrarBancos();
        vcl::Application->ProcessMessages();
        EXPECT_EQ(F_Banco, nullptr);  // released on close
    }
    // Opens bank `codigo` (0: a new bank) in the detail and runs `naTela` on it.
    void Banco(int codigo, const std::function<void(TF_Banco_Detalhe&)>& naTela) {
        Registro([&](TF_Banco& f) {
            ui().OnModal<TF_Banco_Detalhe>("TF_Banco_Detalhe", [&](TF_Banco_Detalhe& d) {
                naTela(d);
                if (!d.ModalDone()) {
                    ui().AnswerTo("Dados alterados", vcl::mrNo);
                    ui().Click(d.B_Sair);
                }
            });
            if (codigo == 0) {
                ui().Click(f.B_Novo);
            } else {
                ASSERT_TRUE(f.Q_Banco->Locate("CODIGO_BANCO", rtl::Variant(double(codigo))));
                ui().Click(f.B_Altera);
            }
        });
    }
    // The last message box: its text and caption.
    std::string Ultima() { return erp.Ui().Last() ? erp.Ui().Last()->text : ""; }
    std::string Titulo() { return erp.Ui().Last() ? erp.Ui().Last()->caption : ""; }
    // The caption of the latest dialog whose text holds `parte`.
    std::string TituloDe(std::string_view parte) {
        const auto& log = erp.Ui().Log();
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->text.find(parte) != std::string::npos) return it->caption;
        return "";
    }
    rtl::Variant Banco(const char* coluna, int codigo) {
        return Scalar(std::string("SELECT ") + coluna + " FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = " +
                      std::to_string(codigo));
    }
};

TEST_F(Cadastro, NewBankTakesItsDefaultsAndNeverStoresARemittanceNumberBelowOne) {
    Banco(0, [&](TF_Banco_Detalhe& d) {
        db::TQuery& q = *F_Banco->Q_Banco;
        EXPECT_FALSE(d.DBEdit1->ReadOnly);
        EXPECT_TRUE(d.DBCheckBox1->Enabled());
        EXPECT_EQ(q.FieldByName("LEIAUTE_PAGFOR").AsString(), "CNAB 240");
        EXPECT_EQ(q.FieldByName("NUMERO_INICIAL_REMESSA_PAGFOR").AsString(), "1");
        EXPECT_EQ(q.FieldByName("DESCRICAO_VENCIMENTO").AsString(), "BOM PARA ");
        EXPECT_EQ(q.FieldByName("ANO_QUANTIDADE_CASAS").AsInteger(), 4);
        for (const char* c : {"LINHA_VALOR", "COLUNA_EXTENSO2", "LINHA_ANO", "IMPRESSAO_OITAVOS", "COLUNA_ANO_CHEQUE3"})
            EXPECT_EQ(q.FieldByName(c).AsString(), "0") << c;
        EXPECT_TRUE(q.FieldByName("LINHA_VENCIMENTO").IsNull());
        EXPECT_TRUE(q.FieldByName("COLUNA_VENCIMENTO").IsNull());
        EXPECT_EQ(q.FieldByName("TIPO_NUMERACAO_BOLETO").AsString(), "B");
        EXPECT_EQ(q.FieldByName("NUMERO_DOCUMENTO_BOLETO").AsString(), "T");
        EXPECT_FALSE(d.DBCheckBox1->Checked());
        ui().Type(d.DBEdit1, "422");
        ui().Type(d.DBEdit2, "SAFRA");
        ui().SelectPage(d.PageControl1, d.tsPagamentoEletronico);
        ui().Type(d.edtCodigoISPB, "58a160b7890123");  // letters dropped, eight digits kept
        EXPECT_EQ(d.edtCodigoISPB->Text(), "58160789");
        ui().Type(d.edtNumeroInicialRemessa, "\b");  // emptied
        ui().Click(d.B_Grava);
    });
    EXPECT_EQ(Banco("NOME", 422).AsString(), "SAFRA");
    EXPECT_EQ(Banco("CODIGO_ISPB", 422).AsString(), "58160789");
    EXPECT_EQ(Banco("NUMERO_INICIAL_REMESSA_PAGFOR", 422).AsString(), "1");
    EXPECT_EQ(Banco("DESCRICAO_VENCIMENTO", 422).AsString(), "BOM PARA ");

    Banco(422, [&](TF_Banco_Detalhe& d) {
        ui().SelectPage(d.PageControl1, d.tsPagamentoEletronico);
        ui().Type(d.edtNumeroInicialRemessa, "0");
        ui().Click(d.B_Grava);
    });
    EXPECT_EQ(Banco("NUMERO_INICIAL_REMESSA_PAGFOR", 422).AsString(), "1");
}

TEST_F(Cadastro, BankCodeLeftLooksTheNameUpAndAFailingSaveRollsBack) {
    Banco(0, [&](TF_Banco_Detalhe& d) {
        ui().Type(d.DBEdit1, "999");
        ui().Type(d.DBEdit2, "NOVO");
        ui().Type(d.DBEdit1, "341");  // leaving the code names the bank that has it
        ui().Focus(d.DBEdit3);
        EXPECT_EQ(F_Banco->Q_Banco->FieldByName("NOME").AsString(), "ITAU");
        ui().Click(d.B_Grava);  // the code is taken: the insert fails
        EXPECT_FALSE(d.ModalDone());
        EXPECT_FALSE(erp.Database().InTransaction());
        EXPECT_NE(Ultima().find("ORA-00001"), std::string::npos) << Ultima();
        EXPECT_EQ(F_Banco->Q_Banco->State(), db::dsEdit);
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.BANCO").AsInteger(), 4);
}

TEST_F(Cadastro, HomologationLocksCodeNameAndCorrespondentFlag) {
    const struct {
        int codigo;
        bool travado;
    } casos[] = {{341, true}, {237, true}, {104, false}, {0, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        Banco(c.codigo, [&](TF_Banco_Detalhe& d) {
            EXPECT_EQ(d.DBEdit1->ReadOnly, c.travado);
            EXPECT_EQ(d.DBEdit2->ReadOnly, c.travado);
            EXPECT_EQ(d.DBEdit1->Color, c.travado ? vcl::clMenu : vcl::clWindow);
            EXPECT_EQ(d.DBCheckBox1->Enabled(), !c.travado);
            EXPECT_FALSE(d.DBEdit3->ReadOnly);
        });
    }
}

TEST_F(Cadastro, OnlyOneDefaultBarCodeTypePerBank) {
    Banco(104, [&](TF_Banco_Detalhe& d) {
        ui().SelectPage(d.PageControl1, d.tsTipoCodBar);
        ui().OnModal<TF_TipoCodBar>("TF_TipoCodBar", [&](TF_TipoCodBar& t) {
            ui().Type(t.dbDescricaoTipo, "SEGUNDO");
            ui().Click(t.Chk_Padrao);
            ui().Click(t.B_Grava);
            EXPECT_EQ(Ultima(), "Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco.");
            EXPECT_EQ(Titulo(), ".:: Informação ::.");
            EXPECT_FALSE(t.ModalDone());
            EXPECT_FALSE(erp.Database().InTransaction());
            ui().Click(t.Chk_Padrao);  // saved as a plain type
            ui().Click(t.B_Grava);
        });
        ui().Click(d.bt_AdicionaTpCodBar);
        EXPECT_EQ(Scalar("SELECT CODIGO_BARRA_PADRAO FROM KORVA_FIN.TIPO_CODBAR WHERE DESCRICAO = 'SEGUNDO'").AsInteger(), 0);

        // Unmarking the default and marking the other in two saves is allowed.
        for (const auto& [id, desc] : {std::pair{900.0, "PADRAO CAIXA"}, std::pair{0.0, "SEGUNDO"}}) {
            ASSERT_TRUE(d.Q_TipoCodBar->Locate("DESCRICAO", rtl::Variant(std::string(desc))));
            ui().OnModal<TF_TipoCodBar>("TF_TipoCodBar", [&](TF_TipoCodBar& t) {
                ui().Click(t.Chk_Padrao);
                ui().Click(t.B_Grava);
                EXPECT_TRUE(t.ModalDone());
            });
            ui().Click(d.bt_ModificaTpCodBar);
            (void)id;
        }
    });
    EXPECT_EQ(Scalar("SELECT DESCRICAO FROM KORVA_FIN.TIPO_CODBAR WHERE CODIGO_BARRA_PADRAO = 1").AsString(), "SEGUNDO");
}

TEST_F(Cadastro, LayoutRowsNumberWithinTheirKindAndNeedAPaymentColumn) {
    Banco(707, [&](TF_Banco_Detalhe& d) {
        ui().SelectPage(d.PageControl1, d.tsTipoCodBar);
        std::vector<int> ordens;
        ui().OnModal<TF_TipoCodBar>("TF_TipoCodBar", [&](TF_TipoCodBar& t) {
            ui().Type(t.dbDescricaoTipo, "BOLETO DAYCOVAL");
            auto linha = [&](const char* campo, const std::function<void(TF_Config_Boleto&)>& extra) {
                ui().OnModal<TF_Config_Boleto>("TF_Config_Boleto", [&](TF_Config_Boleto& c) {
                    ordens.push_back(int(c.MainTable->FieldByName("ORDEM").AsInteger()));
                    ui().Type(c.DBEdit2, campo);
                    ui().Type(c.DBEdit4, "20");
                    ui().Type(c.DBEdit5, "8");
                    extra(c);
                    if (!c.ModalDone()) ui().Click(c.B_Grava);
                });
                ui().Click(t.bt_Adiciona);
            };
            linha("NOSSO_NUMERO", [](TF_Config_Boleto&) {});
            linha("CARTEIRA", [](TF_Config_Boleto&) {});
            linha("NAO_EXISTE", [&](TF_Config_Boleto& c) {
                ui().Focus(c.DBEdit3);  // told on leaving, focus free
                EXPECT_EQ(Ultima(), "Nome de Campo Inválido!");
                ui().ClearLog();
                ui().Click(c.B_Grava);  // and refused on saving
                EXPECT_EQ(Ultima(), "Nome de Campo Inválido!");
                EXPECT_FALSE(c.ModalDone());
                EXPECT_FALSE(erp.Database().InTransaction());
                ui().AnswerTo("Dados alterados", vcl::mrNo);
                ui().Click(c.B_Sair);
            });
            ui().Click(t.B_Grava);
        });
        ui().Click(d.bt_AdicionaTpCodBar);
        EXPECT_EQ(ordens, (std::vector<int>{1, 2, 3}));
    });
    EXPECT_EQ(erp.Rows("SELECT C.ORDEM, C.NOME_CAMPO, C.DESCRICAO FROM KORVA_FIN.CONFIG_BOLETO C "
                       "JOIN KORVA_FIN.TIPO_CODBAR T ON T.ID_TIPO_CODBAR = C.ID_TIPO_CODBAR "
                       "WHERE T.CODIGO_BANCO = 707 ORDER BY C.ORDEM")
                  .size(),
              2u);
    EXPECT_EQ(Scalar("SELECT DESCRICAO FROM KORVA_FIN.CONFIG_BOLETO WHERE NOME_CAMPO = 'CARTEIRA'").AsString(), "CARTEIRA");
    EXPECT_EQ(Scalar("SELECT MAX(ORDEM) FROM KORVA_FIN.CONFIG_BOLETO WHERE NOME_CAMPO IN ('NOSSO_NUMERO', 'CARTEIRA') "
                     "AND ID_TIPO_CODBAR <> 900")
                  .AsInteger(),
              2);
}

TEST_F(Cadastro, FieldNameLookupListsThePaymentModalityColumns) {
    EXPECT_TRUE(U_Config_Boleto::NomeCampoValido("CODIGO_BARRA_BOLETO", "PRG# 3467"));
    EXPECT_FALSE(U_Config_Boleto::NomeCampoValido("X' OR '1'='1", "PRG# 3467"));
    Banco(104, [&](TF_Banco_Detalhe& d) {
        ui().SelectPage(d.PageControl1, d.tsTipoCodBar);
        ui().OnModal<TF_TipoCodBar>("TF_TipoCodBar", [&](TF_TipoCodBar& t) {
            ui().OnModal<TF_Config_Boleto>("TF_Config_Boleto", [&](TF_Config_Boleto& c) {
                ui().OnModal<TF_PesquisaGlobal>("TF_PesquisaGlobal", [&](TF_PesquisaGlobal& p) {
                    EXPECT_FALSE(p.WordSearch);
                    EXPECT_TRUE(p.Query->Locate("Nome do Campo", rtl::Variant(std::string("LINHA_DIGITAVEL_BOLETO"))));
                    p.SetModalResult(vcl::mrOk);
                });
                ui().Focus(c.DBEdit2);
                ui().Press(&c, vcl::VK_F3);
                EXPECT_EQ(c.MainTable->FieldByName("NOME_CAMPO").AsString(), "LINHA_DIGITAVEL_BOLETO");
                ui().AnswerTo("Dados alterados", vcl::mrNo);
                ui().Click(c.B_Sair);
            });
            ui().Click(t.bt_Adiciona);
            ui().Click(t.B_Sair);
        });
        ui().Click(d.bt_ModificaTpCodBar);
    });
}

TEST_F(Cadastro, CopyToAMissingBankWarnsAndKeepsTheDialogOpen) {
    Banco(104, [&](TF_Banco_Detalhe& d) {
        ui().SelectPage(d.PageControl1, d.tsTipoCodBar);
        ui().OnModal<TF_Copia_Config_Boleto>("TF_Copia_Config_Boleto", [&](TF_Copia_Config_Boleto& c) {
            EXPECT_EQ(c.L_BancoOrigem->Caption(), "104 - CAIXA");
            EXPECT_EQ(c.L_TipoCodBarOrigem->Caption(), "900 - PADRAO CAIXA");
            ui().Type(c.edtBanco, "555");
            ui().Click(c.B_OK);
            EXPECT_EQ(Ultima(), "Banco Destino informado (555) não encontrado !\rInforme um Banco válido!");
            EXPECT_EQ(Titulo(), ".:: Advertência ::.");
            EXPECT_FALSE(c.ModalDone());
            EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TIPO_CODBAR").AsInteger(), 1);
            ui().Type(c.edtBanco, "\b\b\b237");
            ui().Click(c.B_OK);
            EXPECT_TRUE(c.ModalDone());
        });
        ui().Click(d.b_copiaTpCodBar);
        EXPECT_EQ(d.Q_TipoCodBar->FieldByName("ID_TIPO_CODBAR").AsInteger(), 900);  // back on the copied type
    });
    EXPECT_EQ(erp.Rows("SELECT T.DESCRICAO, T.CODIGO_BARRA_PADRAO, C.ORDEM, C.NOME_CAMPO, C.POSICAO, C.TAMANHO, C.TIPO, "
                       "C.CODIGO_BANCO FROM KORVA_FIN.TIPO_CODBAR T JOIN KORVA_FIN.CONFIG_BOLETO C ON C.ID_TIPO_CODBAR = "
                       "T.ID_TIPO_CODBAR WHERE T.CODIGO_BANCO = 237 ORDER BY C.TIPO"),
              (testsupport::RowSet{
                  {rtl::Variant(std::string("PADRAO CAIXA")), rtl::Null, rtl::Variant(int64_t(1)),
                   rtl::Variant(std::string("NOSSO_NUMERO")), rtl::Variant(int64_t(20)), rtl::Variant(int64_t(10)),
                   rtl::Variant(int64_t(0)), rtl::Variant(int64_t(237))},
                  {rtl::Variant(std::string("PADRAO CAIXA")), rtl::Null, rtl::Variant(int64_t(1)),
                   rtl::Variant(std::string("FATOR_VENCIMENTO")), rtl::Variant(int64_t(34)), rtl::Variant(int64_t(4)),
                   rtl::Variant(int64_t(1)), rtl::Variant(int64_t(237))}}));
}

TEST_F(Cadastro, AFailingCopyIsRolledBackWhole) {
    Exec("DROP SEQUENCE KORVA_FIN.SQ_CONFIG_BOLETO");  // the type is inserted, its first row fails
    Banco(104, [&](TF_Banco_Detalhe& d) {
        ui().SelectPage(d.PageControl1, d.tsTipoCodBar);
        ui().OnModal<TF_Copia_Config_Boleto>("TF_Copia_Config_Boleto", [&](TF_Copia_Config_Boleto& c) {
            ui().Type(c.edtBanco, "237");
            ui().Click(c.B_OK);
            EXPECT_TRUE(c.ModalDone());
        });
        ui().Click(d.b_copiaTpCodBar);
        EXPECT_EQ(Ultima().rfind("Problemas ao Copiar Tipo. Processo Cancelado!\r\r", 0), 0u) << Ultima();
        EXPECT_EQ(Titulo(), ".:: Advertência ::.");
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 237").AsInteger(), 0);
}

TEST_F(Cadastro, DeletingATypeAsksForItsRowsFirst) {
    Banco(104, [&](TF_Banco_Detalhe& d) {
        ui().SelectPage(d.PageControl1, d.tsTipoCodBar);
        ui().AnswerTo("Existem registros de campos", vcl::mrYes);
        ui().AnswerTo("Deseja excluir registro?", vcl::mrNo);
        ui().Click(d.bt_ExcluirTpCodBar);
        EXPECT_EQ(TituloDe("Existem registros de campos"), ".:: Confirmação ::.");
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TIPO_CODBAR").AsInteger(), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.CONFIG_BOLETO").AsInteger(), 0);
    Banco(104, [&](TF_Banco_Detalhe& d) {
        ui().SelectPage(d.PageControl1, d.tsTipoCodBar);
        ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
        ui().Click(d.bt_ExcluirTpCodBar);
        ui().ClearLog();
        ui().Click(d.bt_ExcluirTpCodBar);
        EXPECT_EQ(Ultima(), "Não foi encontrado nenhum \"Tipo de CodBar\" para ser excluído!");
        EXPECT_EQ(Titulo(), ".:: Advertência ::.");
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TIPO_CODBAR").AsInteger(), 0);
}

TEST_F(Cadastro, StatementCodesCheckTheirKindAndNeedADescription) {
    Banco(0, [&](TF_Banco_Detalhe& d) {
        ui().Type(d.DBEdit1, "336");
        ui().Type(d.DBEdit2, "C6");
        ui().SelectPage(d.PageControl1, d.tsExtratoBancario);
        ui().OnModal<TF_Banco_Detalhe_Extrato_Bancario>(
            "TF_Banco_Detalhe_Extrato_Bancario", [&](TF_Banco_Detalhe_Extrato_Bancario& e) {
                db::TQuery& h = *d.Q_HistConcBanco;
                EXPECT_EQ(h.FieldByName("ATUALIZA_EXTRATO").AsInteger(), 1);
                EXPECT_TRUE(e.chkAtualizaExtrato->Checked());
                EXPECT_EQ(e.rgFormaBusca->ItemIndex(), 0);  // "Texto Exato"
                EXPECT_DOUBLE_EQ(h.FieldByName("CODIGO_BANCO").AsFloat(), 336);  // the bank was stored first
                EXPECT_EQ(Banco("NOME", 336).AsString(), "C6");
                const struct {
                    vcl::TDBEdit* edit;
                    const char* codigo;
                    const char* mensagem;
                } recusas[] = {{e.DBEdit2, "22", "Histórico Bancário não é do tipo 'Crédito'."},
                               {e.DBEdit2, "77", "Histórico Bancário Inexistente."},
                               {e.DBEdit3, "11", "Histórico Bancário não é do tipo 'Débito'."}};
                for (const auto& r : recusas) {
                    ui().Type(r.edit, r.codigo);
                    ui().Focus(e.DBEdit1);
                    EXPECT_EQ(Ultima(), r.mensagem);
                    EXPECT_EQ(Titulo(), ".:: Informação ::.");
                    EXPECT_TRUE(r.edit->Focused());
                    ui().Type(r.edit, "\b\b\b");
                    ui().Focus(e.DBEdit1);
                }
                ui().Type(e.DBEdit2, "11");
                ui().Type(e.DBEdit3, "22");
                ui().Focus(e.DBEdit1);
                EXPECT_EQ(h.FieldByName("DESC_HIST_CRE").AsString(), "DEPOSITO");
                EXPECT_EQ(h.FieldByName("DESC_HIST_DEB").AsString(), "TARIFA");
                ui().ClearLog();
                ui().Click(e.B_Grava);
                EXPECT_EQ(Ultima(), "Campo descrição precisa ser preenchido.");
                EXPECT_FALSE(e.ModalDone());
                EXPECT_FALSE(erp.Database().InTransaction());
                EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO").AsInteger(), 0);
                ui().Type(e.DBEdit1, "tar banc");
                ui().Click(e.B_Grava);
                EXPECT_TRUE(e.ModalDone());
            });
        ui().Click(d.b_adiciona);
        EXPECT_EQ(d.DBGrid3->CellText(0, 2), "DEPOSITO");
    });
    EXPECT_EQ(erp.Rows("SELECT HISTORICO_CORRESPONDENTE, CODIGO_HISTORICO_BANCARIO, CODIGO_HISTORICO_BANCARIO_DEB, "
                       "ATUALIZA_EXTRATO, FORMA_BUSCA_HIST_BANCARIO FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO "
                       "WHERE CODIGO_BANCO = 336"),
              (testsupport::RowSet{{rtl::Variant(std::string("TAR BANC")), rtl::Variant(int64_t(11)),
                                    rtl::Variant(int64_t(22)), rtl::Variant(int64_t(1)), rtl::Variant(int64_t(0))}}));
}

// The statement buttons store a bank being edited and keep it in edit; a
// bank already stored and only browsed is left as it is.
TEST_F(Cadastro, StatementButtonsStoreABankBeingEditedOnly) {
    Banco(341, [&](TF_Banco_Detalhe& d) {
        db::TQuery& banco = *F_Banco->Q_Banco;
        ui().SelectPage(d.PageControl1, d.tsExtratoBancario);
        ui().Type(d.DBEdit3, "www.itau.com.br");
        for (db::TDataSetState estado : {db::dsEdit, db::dsBrowse}) {
            SCOPED_TRACE(estado);
            if (estado == db::dsBrowse) d.Grava();
            ASSERT_EQ(banco.State(), estado);
            ui().OnModal<TF_Banco_Detalhe_Extrato_Bancario>("TF_Banco_Detalhe_Extrato_Bancario",
                                                            [&](TF_Banco_Detalhe_Extrato_Bancario& e) {
                                                                ui().AnswerTo("Dados alterados", vcl::mrNo);
                                                                ui().Click(e.B_Sair);
                                                            });
            ui().Click(d.b_adiciona);
            EXPECT_EQ(Banco("HOME_PAGE", 341).AsString(), "www.itau.com.br");
            EXPECT_EQ(banco.State(), estado);
        }
    });
}

TEST_F(Cadastro, ProductLinksAreStoredAtOnceAndOfferedOnce) {
    Banco(104, [&](TF_Banco_Detalhe& d) {
        ui().SelectPage(d.PageControl1, d.tsProdutoFinanceiro);
        ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
            EXPECT_EQ(p.Query->RecordCount(), 2);  // COBRANCA is linked already
            EXPECT_FALSE(p.Query->Locate("Código", rtl::Variant(1.0)));
            ASSERT_TRUE(p.Query->Locate("Código", rtl::Variant(3.0)));
            ui().Click(p.B_OK);
        });
        ui().Click(d.SpeedButton2);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.BANCO_PRODUTO_FINANCEIRO WHERE CODIGO_BANCO = 104").AsInteger(), 2);
        EXPECT_EQ(d.DBGrid2->RowCount(), 2);
        ASSERT_TRUE(d.Q_ProdutoFinanceiro->Locate("ID_PRODUTO_FINANCEIRO", rtl::Variant(1.0)));
        ui().AnswerTo("Deseja excluir o registro ?", vcl::mrYes);
        ui().Click(d.SpeedButton4);
        EXPECT_EQ(Titulo(), ".:: Confirmação ::.");
    });
    EXPECT_EQ(erp.Rows("SELECT ID_PRODUTO_FINANCEIRO FROM KORVA_FIN.BANCO_PRODUTO_FINANCEIRO WHERE CODIGO_BANCO = 104"),
              (testsupport::RowSet{{rtl::Variant(int64_t(3))}}));
    // Linked meanwhile at another station: the refused link shows its error
    // and does not stay in the grid as stored.
    Banco(104, [&](TF_Banco_Detalhe& d) {
        ui().SelectPage(d.PageControl1, d.tsProdutoFinanceiro);
        ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& p) {
            ASSERT_TRUE(p.Query->Locate("Código", rtl::Variant(1.0)));
            erp.Exec("INSERT INTO KORVA_FIN.BANCO_PRODUTO_FINANCEIRO (ID_BANCO_PRODUTO_FINANCEIRO, ID_PRODUTO_FINANCEIRO, "
                     "CODIGO_BANCO) VALUES (99, 1, 104)");
            ui().Click(p.B_OK);
        });
        ui().ClearLog();
        ui().Click(d.SpeedButton2);
        EXPECT_FALSE(ui().Texts().empty());
        EXPECT_EQ(d.Q_ProdutoFinanceiro->RecordCount(), 1);
        EXPECT_FALSE(d.Q_ProdutoFinanceiro->UpdatesPending());
    });
}

TEST_F(Cadastro, ChequeDialogsKeepTheTypedPositionsWithTheBank) {
    Banco(341, [&](TF_Banco_Detalhe& d) {
        ui().SelectPage(d.PageControl1, d.tsCheque);
        ui().OnModal<TF_Detalhe_Banco_Cheque_Valores>("TF_Detalhe_Banco_Cheque_Valores",
                                                      [&](TF_Detalhe_Banco_Cheque_Valores& f) {
                                                          EXPECT_EQ(f.Caption(), "Detalhes do Valor...");
                                                          EXPECT_TRUE(f.edtLinha->Focused());
                                                          ui().Type(f.edtLinha, "3");
                                                          ui().Type(f.edtColuna, "55");
                                                          ui().Click(f.B_Sair);
                                                      });
        ui().Click(d.b_valor);
        ui().OnModal<TF_Detalhe_Banco_Cheque_Ano>("TF_Detalhe_Banco_Cheque_Ano", [&](TF_Detalhe_Banco_Cheque_Ano& f) {
            EXPECT_EQ(f.Q_Caracteres->RecordCount(), 2);
            EXPECT_EQ(f.Q_Caracteres->FieldByName("DESCRICAO").AsString(), "4 - AAAA");
            ASSERT_EQ(f.cbQtdCaracteres->UserItemCount(), 2);
            EXPECT_EQ(f.cbQtdCaracteres->UserItemText(1), "2 - AA");
            ui().Select(f.cbQtdCaracteres, "2 - AA");
            ui().Click(f.B_Sair);
        });
        ui().Click(d.b_ano);
        ui().OnModal<TF_Detalhe_Banco_Cheque_Vencimento>("TF_Detalhe_Banco_Cheque_Vencimento",
                                                         [&](TF_Detalhe_Banco_Cheque_Vencimento& f) {
                                                             ui().Type(f.edtDescricao, "PARA ");
                                                             ui().Click(f.B_Sair);
                                                         });
        ui().Click(d.btVencimento);
        ui().Click(d.B_Grava);
    });
    EXPECT_EQ(erp.Rows("SELECT LINHA_VALOR, COLUNA_VALOR, ANO_QUANTIDADE_CASAS, DESCRICAO_VENCIMENTO FROM KORVA_FIN.BANCO "
                       "WHERE CODIGO_BANCO = 341"),
              (testsupport::RowSet{{rtl::Variant(int64_t(3)), rtl::Variant(int64_t(55)), rtl::Variant(int64_t(2)),
                                    rtl::Variant(std::string("PARA "))}}));
}

// Line and column take whole numbers of any size or sign, which the arrow
// keys step.
TEST_F(Cadastro, ChequePositionsAreWholeNumbersWithoutLimits) {
    const std::pair<const char*, double> casos[] = {{"2,6", 3}, {"-40", -40}, {"123456", 123456}};
    Banco(341, [&](TF_Banco_Detalhe& d) {
        ui().SelectPage(d.PageControl1, d.tsCheque);
        db::TQuery& banco = *F_Banco->Q_Banco;
        for (const auto& [digitado, linha] : casos) {
            SCOPED_TRACE(digitado);
            ui().OnModal<TF_Detalhe_Banco_Cheque_Valores>("TF_Detalhe_Banco_Cheque_Valores",
                                                          [&](TF_Detalhe_Banco_Cheque_Valores& f) {
                                                              ui().Type(f.edtLinha, digitado);
                                                              ui().Press(vcl::VK_UP);
                                                              ui().Click(f.B_Sair);
                                                          });
            ui().Click(d.b_valor);
            EXPECT_DOUBLE_EQ(banco.FieldByName("LINHA_VALOR").AsFloat(), linha + 1);
        }
    });
}

// Every item of the mock cheque opens its own dialog, which edits the bank
// being edited and is released when closed.
TEST_F(Cadastro, EveryChequeItemOpensItsDialogOnTheBank) {
    const struct {
        vcl::TSpeedButton* TF_Banco_Detalhe::*botao;
        const char* classe;
        const char* titulo;
        const char* linha;
        const char* coluna;
    } itens[] = {
        {&TF_Banco_Detalhe::b_valor, "TF_Detalhe_Banco_Cheque_Valores", "Detalhes do Valor...", "LINHA_VALOR",
         "COLUNA_VALOR"},
        {&TF_Banco_Detalhe::b_extenso1, "TF_Detalhe_Banco_Cheque_Extenso", "Detalhes do Extenso 1...", "LINHA_EXTENSO1",
         "COLUNA_EXTENSO1"},
        {&TF_Banco_Detalhe::b_extenso2, "TF_Detalhe_Banco_Cheque_Extenso2", "Detalhes do Extenso 2...", "LINHA_EXTENSO2",
         "COLUNA_EXTENSO2"},
        {&TF_Banco_Detalhe::b_nominal, "TF_Detalhe_Banco_Cheque_Nominal", "Detalhes do Nominal...", "LINHA_NOMINAL",
         "COLUNA_NOMINAL"},
        {&TF_Banco_Detalhe::b_cidade, "TF_Detalhe_Banco_Cheque_Data", "Detalhes da Cidade e Data...", "LINHA_DATA",
         "COLUNA_DATA"},
        {&TF_Banco_Detalhe::b_ano, "TF_Detalhe_Banco_Cheque_Ano", "Detalhes do Ano...", "LINHA_ANO", "COLUNA_ANO"},
        {&TF_Banco_Detalhe::btVencimento, "TF_Detalhe_Banco_Cheque_Vencimento", "Detalhes Vencimento",
         "LINHA_VENCIMENTO", "COLUNA_VENCIMENTO"},
    };
    Banco(237, [&](TF_Banco_Detalhe& d) {
        ui().SelectPage(d.PageControl1, d.tsCheque);
        int n = 0;
        for (const auto& i : itens) {
            SCOPED_TRACE(i.classe);
            ++n;
            bool visto = false;
            ui().OnModal(i.classe, [&](vcl::TCustomForm& f) {
                auto& c = dynamic_cast<TF_Detalhe_Banco_Cheque&>(f);
                visto = true;
                EXPECT_EQ(c.Caption(), i.titulo);
                if (std::string(i.classe) != "TF_Detalhe_Banco_Cheque_Vencimento") {
                    EXPECT_TRUE(c.edtLinha->Focused());
                }
                ui().Type(c.edtLinha, std::to_string(n));
                ui().Type(c.edtColuna, std::to_string(10 * n));  // still being typed when Sair is clicked
                ui().Click(c.B_Sair);
            });
            ui().Click(d.*i.botao);
            EXPECT_TRUE(visto);
        }
        ui().Click(d.B_Grava);
    });
    // each dialog was released after it was shown
    for (rtl::TComponent* f : {static_cast<rtl::TComponent*>(F_Detalhe_Banco_Cheque_Valores),
                               static_cast<rtl::TComponent*>(F_Detalhe_Banco_Cheque_Extenso2),
                               static_cast<rtl::TComponent*>(F_Detalhe_Banco_Cheque_Ano),
                               static_cast<rtl::TComponent*>(F_Detalhe_Banco_Cheque_Vencimento)})
        EXPECT_EQ(f, nullptr);
    int n = 0;
    for (const auto& i : itens) {
        ++n;
        EXPECT_EQ(Banco(i.linha, 237).AsInteger(), n) << i.linha;
        EXPECT_EQ(Banco(i.coluna, 237).AsInteger(), 10 * n) << i.coluna;
    }
}

// F3 in a code field opens the lookup beside it; a chosen code is checked
// and named as if typed. Leaving a cleared code clears its description.
TEST_F(Cadastro, F3OpensTheLookupOfACodeField) {
    Banco(104, [&](TF_Banco_Detalhe& d) {
        ui().SelectPage(d.PageControl1, d.tsTipoCodBar);
        ui().OnModal<TF_Copia_Config_Boleto>("TF_Copia_Config_Boleto", [&](TF_Copia_Config_Boleto& c) {
            ui().OnModal<TF_PesquisaGlobal>("TF_PesquisaGlobal", [&](TF_PesquisaGlobal& p) {
                EXPECT_TRUE(p.WordSearch);
                EXPECT_EQ(p.Query->RecordCount(), 4);  // every bank at first
                ui().Type(p.Word_Search, "brad");
                ui().Click(p.B_Pesquisa);
                EXPECT_EQ(p.Query->RecordCount(), 1);
                ui().Click(p.B_OK);
            });
            ui().Focus(c.edtBanco);
            ui().Press(&c, vcl::VK_F3);
            EXPECT_EQ(c.edtBanco->Text(), "237");
            EXPECT_EQ(c.L_NomeBancoDestino->Caption(), "BRADESCO");
            ui().Click(c.B_Cancela);
        });
        ui().Click(d.b_copiaTpCodBar);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TIPO_CODBAR").AsInteger(), 1);  // cancelled: nothing copied

        ui().SelectPage(d.PageControl1, d.tsExtratoBancario);
        ui().OnModal<TF_Banco_Detalhe_Extrato_Bancario>(
            "TF_Banco_Detalhe_Extrato_Bancario", [&](TF_Banco_Detalhe_Extrato_Bancario& e) {
                db::TQuery& h = *d.Q_HistConcBanco;
                ui().Type(e.DBEdit1, "DEP");
                const struct {
                    vcl::TDBEdit* edit;
                    const char* oferecido;  // the only code of its kind
                    const char* campo;
                    const char* descricao;
                } codigos[] = {{e.DBEdit2, "DEPOSITO", "CODIGO_HISTORICO_BANCARIO", "DESC_HIST_CRE"},
                               {e.DBEdit3, "TARIFA", "CODIGO_HISTORICO_BANCARIO_DEB", "DESC_HIST_DEB"}};
                for (const auto& c : codigos) {
                    SCOPED_TRACE(c.campo);
                    ui().OnModal<TF_PesquisaGlobal>("TF_PesquisaGlobal", [&](TF_PesquisaGlobal& p) {
                        EXPECT_TRUE(p.WordSearch);
                        ASSERT_EQ(p.Query->RecordCount(), 1);
                        EXPECT_EQ(p.Query->FieldByName("Descrição").AsString(), c.oferecido);
                        ui().Click(p.B_OK);
                    });
                    ui().Focus(c.edit);
                    ui().Press(&e, vcl::VK_F3);
                    EXPECT_TRUE(c.edit->Focused());
                    EXPECT_EQ(h.FieldByName(c.descricao).AsString(), c.oferecido);
                    EXPECT_FALSE(h.FieldByName(c.campo).IsNull());
                }
                ui().Type(e.DBEdit2, "\b\b\b");
                ui().Focus(e.DBEdit1);
                EXPECT_TRUE(h.FieldByName("DESC_HIST_CRE").IsNull());
                EXPECT_EQ(h.FieldByName("DESC_HIST_DEB").AsString(), "TARIFA");
                ui().Click(e.B_Grava);
                EXPECT_TRUE(e.ModalDone());
            });
        ui().Click(d.b_adiciona);
    });
    EXPECT_EQ(erp.Rows("SELECT HISTORICO_CORRESPONDENTE, CODIGO_HISTORICO_BANCARIO, CODIGO_HISTORICO_BANCARIO_DEB "
                       "FROM KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO WHERE CODIGO_BANCO = 104"),
              (testsupport::RowSet{{rtl::Variant(std::string("DEP")), rtl::Null, rtl::Variant(int64_t(22))}}));
}

// A new bank is stored before its first bar-code type is added, so the type
// refers to a stored bank; the bank stays in edit for its own save.
TEST_F(Cadastro, ANewBankIsStoredBeforeItsFirstBarCodeType) {
    Banco(0, [&](TF_Banco_Detalhe& d) {
        ui().Type(d.DBEdit1, "246");
        ui().Type(d.DBEdit2, "ABC BRASIL");
        ui().SelectPage(d.PageControl1, d.tsTipoCodBar);
        ui().OnModal<TF_TipoCodBar>("TF_TipoCodBar", [&](TF_TipoCodBar& t) {
            EXPECT_EQ(Banco("NOME", 246).AsString(), "ABC BRASIL");
            EXPECT_FALSE(erp.Database().InTransaction());
            ui().Type(t.dbDescricaoTipo, "BOLETO ABC");
            ui().Click(t.Chk_Padrao);
            ui().Click(t.B_Grava);
            EXPECT_TRUE(t.ModalDone());
        });
        ui().Click(d.bt_AdicionaTpCodBar);
        EXPECT_EQ(F_Banco->Q_Banco->State(), db::dsEdit);
        EXPECT_EQ(d.DBGrid1->RowCount(), 1);
        ui().Type(d.DBEdit3, "www.abc.com.br");
        ui().Click(d.B_Grava);
    });
    EXPECT_EQ(Banco("HOME_PAGE", 246).AsString(), "www.abc.com.br");
    EXPECT_EQ(erp.Rows("SELECT DESCRICAO, CODIGO_BARRA_PADRAO FROM KORVA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 246"),
              (testsupport::RowSet{{rtl::Variant(std::string("BOLETO ABC")), rtl::Variant(int64_t(1))}}));
}

}  // namespace

namespace {

// The demo banks as scripts/demo loads them: Bradesco's and Itaú's accounts
// are under homologation, Caixa's not, and each bank's default bar-code type
// is drawn in blue.
class CadastroDemo : public testsupport::ErpTest {
protected:
    void SetUp() override { erp.LoadDemo(); }
};

TEST_F(CadastroDemo, DemoBanksOpenWithTheirLockAndDefaultTypes) {
    const struct {
        int codigo;
        bool travado;
        const char* tipo;
    } casos[] = {{237, true, "BOLETO BRADESCO"}, {341, true, "BOLETO ITAU"}, {104, false, "BOLETO CAIXA"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        erp.Ui().OnModal<TF_Banco>("TF_Banco", [&](TF_Banco& f) {
            erp.Ui().OnModal<TF_Banco_Detalhe>("TF_Banco_Detalhe", [&](TF_Banco_Detalhe& d) {
                EXPECT_EQ(d.DBEdit1->ReadOnly, c.travado);
                erp.Ui().SelectPage(d.PageControl1, d.tsTipoCodBar);
                // The default type in blue, any other one not.
                int padrao = 0;
                for (int linha = 0; linha < d.DBGrid1->RowCount(); ++linha) {
                    vcl::TGridCellLook look = d.DBGrid1->DrawCell(linha, 1);  // "Descrição"
                    const bool ehPadrao = look.Text == c.tipo;
                    padrao += ehPadrao;
                    EXPECT_EQ(look.FontColor == vcl::clBlue, ehPadrao) << look.Text;
                }
                EXPECT_EQ(padrao, 1);
                erp.Ui().Click(d.B_Sair);
            });
            ASSERT_TRUE(f.Q_Banco->Locate("CODIGO_BANCO", rtl::Variant(double(c.codigo))));
            erp.Ui().Click(f.B_Altera);
            erp.Ui().Click(f.B_Sair);
        });
        U_Banco::CadastrarBancos();
        vcl::Application->ProcessMessages();
    }
}

}  // namespace
