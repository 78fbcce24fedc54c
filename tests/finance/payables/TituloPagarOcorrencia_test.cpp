// The payable title's occurrences: the dialog's complement editor by the
// type, the checks before an occurrence is saved or deleted, and the
// last-in-first-out order of occurrences that update the title; its
// attachments, stored, checked and opened.
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "TituloPagarFixture.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "finance/payables/U_Titulo_Pagar_DataPagamento.h"
#include "finance/payables/detail/Anexos.h"
#include "report/Roles.h"
#include "vcl/DBGrids.h"
#include "foundation/detail/Programas.h"
#include "rtl/Files.h"
#include "support/DiscoCheio.h"
#include "finance/payables/U_Titulo_Pagar_Ocorrencia.h"
#include "rtl/DateTime.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"

namespace payables_test {
namespace {

using Detalhe_ = TF_Titulo_Pagar_Detalhe;
using Dialogo = TF_Titulo_Pagar_Detalhe_Ocorrencia;
using rtl::Variant;

class TituloPagarOcorrencias : public TituloPagar {
protected:
    void SetUp() override {
        TituloPagar::SetUp();
        // id, description, tipo_complemento, campo_modificacao, complemento, atualiza_titulo
        Exec(
            "INSERT INTO KORVA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, TIPO_COMPLEMENTO,"
            " CAMPO_MODIFICACAO, COMPLEMENTO, ATUALIZA_TITULO)"
            " SELECT 1, 'PROTESTO', 'C', NULL, 0, 0 FROM DUAL UNION ALL"
            " SELECT 2, 'NOVO VENCIMENTO', 'D', 'V', 1, 1 FROM DUAL UNION ALL"
            " SELECT 3, 'NOVO NUMERO', 'C', 'U', 1, 1 FROM DUAL UNION ALL"
            " SELECT 4, 'NUMERO BANCO', 'C', 'R', 1, 0 FROM DUAL UNION ALL"
            " SELECT 5, 'BAIXA MANUAL', 'C', 'G', 1, 0 FROM DUAL UNION ALL"
            " SELECT 6, 'TEXTO', 'C', 'X', 1, 0 FROM DUAL UNION ALL"
            " SELECT 7, 'ABATIMENTO', 'V', 'A', 1, 1 FROM DUAL UNION ALL"
            " SELECT 8, 'NUMERICO', 'N', NULL, 1, 0 FROM DUAL UNION ALL"
            " SELECT 9, 'RESTRITA', 'C', 'X', 1, 0 FROM DUAL");
        Exec("INSERT INTO KORVA_FIN.OCORRENCIA_PAGAR_USUARIO (ID_OCORRENCIA_PAGAR, USUARIO) VALUES (9, 'ANA')");
        Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = 1 WHERE USERNAME = 'KORVA'");
    }
    // "Adiciona" on the tab; `noDialogo` acts on the dialog, which is then
    // left with "&Grava" unless it closed itself.
    void Adiciona(Detalhe_& d, const std::function<void(Dialogo&)>& noDialogo, bool grava = true) {
        ui().OnModal<Dialogo>("TF_Titulo_Pagar_Detalhe_Ocorrencia", [&](Dialogo& f) {
            noDialogo(f);
            if (!f.ModalDone() && grava) ui().Click(f.B_Grava);
            if (!f.ModalDone()) {
                ui().AnswerTo("Dados alterados", vcl::mrNo);
                ui().Click(f.B_Sair);
            }
        });
        ui().SelectPage(d.PageControl1, d.TabSheet5);
        ui().Click(d.b_add_ocorrencia);
    }
    // The type typed into the dialog's type field and left.
    void Tipo(Dialogo& f, int tipo) {
        ui().Type(f.DBEdit1, std::to_string(tipo));
        ui().Focus(f.DBMemo1);
    }
    int Ocorrencias(double titulo) {
        return Scalar("SELECT COUNT(*) FROM KORVA_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR = :K",
                      {{"K", Variant(titulo), false}})
            .AsInteger();
    }
};

TEST_F(TituloPagarOcorrencias, TheComplementEditorFollowsTheType) {
    const double k = Cria("OC-1", 10, 100, [](db::TQuery& q) { q.FieldByName("NUMERO_TITULO_BANCO").SetAsString("BCO-9"); });
    struct Caso {
        int tipo;
        bool habilitado;
        std::string mascara;
        std::string complemento;  // an editable editor's: what it shows
        std::string descricao;
        vcl::TColor cor;
    };
    const std::vector<Caso> casos = {
        {1, false, "", ".", "PROTESTO", vcl::clMenu},  // no complement
        {2, true, "!99/99/0000;0;", "", "NOVO VENCIMENTO", vcl::clWindow},
        {3, true, "", "OC-1", "NOVO NUMERO", vcl::clWindow},    // the title's number
        {4, true, "", "BCO-9", "NUMERO BANCO", vcl::clWindow},  // the bank's number
        {5, false, "", ".", "BAIXA MANUAL", vcl::clBtnFace},
        {6, true, "", "", "TEXTO", vcl::clWindow},
        {7, false, "", ".", "ABATIMENTO", vcl::clMenu},
        {8, true, "", "", "NUMERICO", vcl::clWindow},
    };
    Detalhe(k, [&](Detalhe_& d) {
        Adiciona(
            d,
            [&](Dialogo& f) {
                EXPECT_EQ(f.Caption(), "Detalhes Ocorrências");
                EXPECT_FALSE(f.DedureDBDateTimeEdit1->Enabled());
                for (const Caso& c : casos) {
                    SCOPED_TRACE(c.tipo);
                    f.MainTable->FieldByName("COMPLEMENTO").Clear();
                    Tipo(f, c.tipo);
                    EXPECT_EQ(f.DedureMaskEdit1->Enabled(), c.habilitado);
                    EXPECT_EQ(f.DedureMaskEdit1->EditMask, c.mascara);
                    EXPECT_EQ(f.MainTable->FieldByName("COMPLEMENTO").AsString(), c.complemento);
                    EXPECT_EQ(f.MainTable->FieldByName("DESCRICAO_OCORRENCIA").AsString(), c.descricao);
                    EXPECT_EQ(f.DedureMaskEdit1->Color, c.cor);
                }
                ui().Type(f.DBEdit1, "3");
                ui().Focus(f.DBMemo1);
                ui().Type(f.DBMemo1, "nova numeração");
            });
        ASSERT_EQ(d.Q_HistoricoOcorrencia->RecordCount(), 1) << Ultima();
        db::TQuery& h = *d.Q_HistoricoOcorrencia;
        EXPECT_EQ(h.FieldByName("USUARIO").AsString(), "KORVA");
        EXPECT_EQ(h.FieldByName("COMPLEMENTO").AsString(), "OC-1");
        EXPECT_EQ(h.FieldByName("DESCRICAO_OCORRENCIA").AsString(), "NOVO NUMERO");
        EXPECT_EQ(h.FieldByName("OBSERVACAO_MOSTRAR").AsString(), "nova numeração");
        EXPECT_EQ(h.FieldByName("DATA").AsDateTime(), Dia(0));
        EXPECT_EQ(h.FieldByName("DATA_CRIACAO").AsDateTime(), testsupport::FixedNow());
        EXPECT_TRUE(d.MainTable->State() == db::dsEdit);
    });
    EXPECT_EQ(Ocorrencias(k), 1);
}

TEST_F(TituloPagarOcorrencias, AnOccurrenceWithoutComplementOrRightIsRefusedAndNothingIsWritten) {
    const double k = Cria("OC-2");
    Detalhe(k, [&](Detalhe_& d) {
        Adiciona(d, [&](Dialogo& f) {
            Tipo(f, 9);
            EXPECT_TRUE(ui().Shown("Operação não permitida! Usuário: \"KORVA\", não tem permissão na oocorrencia a "
                                   "pagar: \"RESTRITA\".  Por favor, verifique!"));
            EXPECT_EQ(f.ActiveControl(), f.DBEdit1);
            ui().ClearLog();
            ui().Click(f.B_Grava);  // refused again before post
            EXPECT_TRUE(ui().Shown("não tem permissão na oocorrencia a pagar: \"RESTRITA\""));
            ui().ClearLog();
            Tipo(f, 6);
            ui().Click(f.B_Grava);
            EXPECT_TRUE(ui().Shown("Por Favor informe o Complemento!"));
            EXPECT_FALSE(f.ModalDone());
        }, false);
        EXPECT_EQ(d.Q_HistoricoOcorrencia->RecordCount(), 0);
    });
    EXPECT_EQ(Ocorrencias(k), 0);
}

// A type that takes a complement, chosen after one that placed its ".", has
// what its editor shows as complement: left empty, the save refuses it; what
// the clerk typed before a type without complement comes back with the editor.
TEST_F(TituloPagarOcorrencias, TheDotOfATypeWithoutComplementIsNoComplementOfTheNextType) {
    const double k = Cria("OC-6");
    const std::pair<int, int> trocas[] = {{1, 2}, {1, 6}, {1, 8}, {7, 2}, {5, 6}, {5, 2}};
    Detalhe(k, [&](Detalhe_& d) {
        Adiciona(d, [&](Dialogo& f) {
            for (const auto& [antes, depois] : trocas) {
                SCOPED_TRACE(std::to_string(antes) + " -> " + std::to_string(depois));
                Tipo(f, antes);
                ASSERT_EQ(f.MainTable->FieldByName("COMPLEMENTO").AsString(), ".");
                Tipo(f, depois);
                EXPECT_TRUE(f.DedureMaskEdit1->Enabled());
                EXPECT_EQ(f.DedureMaskEdit1->Text(), "");
                EXPECT_EQ(f.MainTable->FieldByName("COMPLEMENTO").AsString(), "");
                ui().ClearLog();
                ui().Click(f.B_Grava);
                EXPECT_EQ(Ultima(), "Por Favor informe o Complemento!");
                ASSERT_FALSE(f.ModalDone());
                EXPECT_EQ(Ocorrencias(k), 0);
            }
            // A date typed, a type without complement, the date type again.
            ui().Type(f.DedureMaskEdit1, "15032027");
            Tipo(f, 1);
            Tipo(f, 2);
            EXPECT_EQ(f.MainTable->FieldByName("COMPLEMENTO").AsString(), "15032027");
        });
        ASSERT_EQ(Ocorrencias(k), 1) << Ultima();
    });
    EXPECT_EQ(Scalar("SELECT COMPLEMENTO FROM KORVA_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR = :K",
                     {{"K", Variant(k), false}})
                  .AsString(),
              "15032027");
}

// A reducing occurrence's number is summed by the title's own save with the
// session's TO_NUMBER: what that cannot read is refused in the dialog, which
// keeps the record and the focus on the complement, and the title still saves.
TEST_F(TituloPagarOcorrencias, ANumericComplementTheSessionCannotReadIsRefused) {
    Exec("BEGIN KORVA.SET_NLS_PARAMETERS; END;");  // as the module's connection sets its session
    Exec("INSERT INTO KORVA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, TIPO_COMPLEMENTO, CAMPO_MODIFICACAO,"
         " TIPO_MODIFICACAO, COMPLEMENTO, ATUALIZA_TITULO) VALUES (10, 'ABATIMENTO NUMERICO', 'N', 'A', 'A', 1, 1)");
    const double k = Cria("OC-5");
    Detalhe(k, [&](Detalhe_& d) {
        Adiciona(d, [&](Dialogo& f) {
            Tipo(f, 10);
            auto digita = [&](const std::string& texto) {  // typed over what was there
                f.DedureMaskEdit1->SetText("");
                ui().Type(f.DedureMaskEdit1, texto);
            };
            for (const std::string texto : {"12.50", "1.234,56", "12 reais"}) {
                SCOPED_TRACE(texto);
                ui().ClearLog();
                digita(texto);
                ui().Click(f.B_Grava);
                EXPECT_EQ(Ultima(), "'" + texto + "' não é um valor numérico válido.");
                EXPECT_FALSE(f.ModalDone());
                EXPECT_EQ(f.ActiveControl(), f.DedureMaskEdit1);
                EXPECT_EQ(Ocorrencias(k), 0);
            }
            digita("12,50");
        });
        ASSERT_EQ(Ocorrencias(k), 1) << Ultima();
        ui().ClearLog();
        ui().Click(d.B_Grava);
        EXPECT_TRUE(d.ModalDone()) << Ultima();
    });
    EXPECT_EQ(Titulo(k, "ABATIMENTO").AsFloat(), 12.5);
}

TEST_F(TituloPagarOcorrencias, DeletionNeedsTheRightsAndKeepsTheOrderOfTitleUpdates) {
    const double k = Cria("OC-3");
    Detalhe(k, [&](Detalhe_& d) {
        // Two reductions a minute apart, then a plain one.
        for (int i = 0; i < 3; ++i) {
            rtl::FixClock(rtl::IncMinute(testsupport::FixedNow(), i));
            Adiciona(d, [&](Dialogo& f) {
                Tipo(f, i < 2 ? 7 : 1);
            });
        }
        db::TQuery& h = *d.Q_HistoricoOcorrencia;
        ASSERT_EQ(h.RecordCount(), 3) << Ultima();
        auto exclui = [&](int linha) {
            ui().ClearLog();
            h.First();
            h.MoveBy(linha);
            ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
            ui().Click(d.b_del_ocorrencia);
        };
        Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = 0");
        exclui(0);
        EXPECT_TRUE(ui().Shown("Usuário não possui permissão para excluir a Ocorrência !"));
        Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = 1");
        exclui(0);  // the older reduction goes after the newer one
        EXPECT_TRUE(ui().Shown("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados"));
        EXPECT_EQ(Ocorrencias(k), 3);
        exclui(2);  // the plain one is free
        EXPECT_EQ(Ocorrencias(k), 2);
        exclui(1);
        EXPECT_EQ(Ocorrencias(k), 1);
        exclui(0);
        EXPECT_EQ(Ocorrencias(k), 0);
    });
}

TEST_F(TituloPagarOcorrencias, OccurrencesOfLogisticsAndFixedDayRulesAreNotDeletedHere) {
    const double k = Cria("OC-4");
    // Rows other screens write: a logistics occurrence and the inbound note's
    // fixed-day due rule.
    Exec(
        "INSERT INTO KORVA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR,"
        " SEQUENCIAL_TITULO_PAGAR, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO, SEQUENCIAL_NOTA_ENTRADA, ORIGEM)"
        " SELECT 901, 1, :K, SYSDATE, 'KORVA', '.', 'entrega', SYSDATE, NULL, NULL FROM DUAL UNION ALL"
        " SELECT 902, 1, :K, SYSDATE, 'KORVA', '.', '(CVF) dia 10', SYSDATE + 1/24, 500, 'A' FROM DUAL",
        {{"K", Variant(k), false}});
    Exec("INSERT INTO KORVA_FIN.OCORRENCIA_LOGISTICA (ID_OCORRENCIA_LOGISTICA, ID_HISTORICO_OCORRENCIA) VALUES (77, 901)");
    Detalhe(k, [&](Detalhe_& d) {
        db::TQuery& h = *d.Q_HistoricoOcorrencia;
        ASSERT_EQ(h.RecordCount(), 2);
        ui().SelectPage(d.PageControl1, d.TabSheet5);
        h.First();
        ui().Click(d.b_del_ocorrencia);
        EXPECT_TRUE(ui().Shown("Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (77). Por "
                               "favor, efetue a exclusão pela tela de Ocorrência de Logística."));
        ui().ClearLog();
        h.Last();
        ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
        ui().Click(d.b_del_ocorrencia);
        EXPECT_TRUE(ui().Shown("A Ocorrência foi gerada automaticamente conforme Regra de Vencimento em dias Fixo."));
        // The observation viewer on the description column.
        std::string lido;
        ui().OnModal<TF_Titulo_Pagar_Ocorrencia>("TF_Titulo_Pagar_Ocorrencia", [&](TF_Titulo_Pagar_Ocorrencia& v) {
            EXPECT_EQ(v.Caption(), "Observação");
            lido = v.mObservacao->Text();
            v.Close();
        });
        ui().ClickGridCell(d.DBGrid4, 1, 4);
        EXPECT_EQ(lido, "(CVF) dia 10");
    });
    EXPECT_EQ(Ocorrencias(k), 2);
}

// ---- attachments -------------------------------------------------------------------------------

TEST(TituloPagarAnexo, TheStoredNameBecomesAPlainNameOfTheFolder) {
    const std::pair<const char*, const char*> casos[] = {
        {"a b:c.pdf", "a_b_c.pdf"},         {"nota.fiscal.pdf", "nota_fiscal.pdf"},
        {"x.pdf.pdf", "x.pdf"},             {"../../etc/passwd", "______etc_passwd"},
        {"..\\boot.ini", "___boot.ini"},    {".pdf", "_.pdf"},
        {"sem extensao", "sem_extensao"},   {"a|b*c?.x:y", "a_b_c_.x_y"},
    };
    for (const auto& [nome, esperado] : casos) EXPECT_EQ(payables_detail::NomeArquivoAnexo(nome), esperado) << nome;
}

class TituloPagarAnexos : public TituloPagar {
protected:
    using Anexo = TF_Titulo_Pagar_Detalhe_Anexos;
    void SetUp() override {
        TituloPagar::SetUp();
        pasta_ = rtl::IncludeTrailingPathDelimiter(testing::TempDir()) + "anexos_" +
                 testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        rtl::ForceDirectories(pasta_);
        foundation_detail::IniciaPrograma() = [this](const std::vector<std::string>& a) {
            abertos_.push_back(a.back());
            return true;
        };
    }
    void TearDown() override {
        foundation_detail::IniciaPrograma() = nullptr;
        TituloPagar::TearDown();
    }
    std::string Arquivo(const std::string& nome, const std::string& conteudo) {
        const std::string caminho = pasta_ + nome;
        std::ofstream(caminho, std::ios::binary) << conteudo;
        return caminho;
    }
    static std::string Le(const std::string& caminho) {
        std::ifstream f(caminho, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    std::string Guardado(double titulo) {
        auto r = Rows("SELECT ARQUIVO FROM KORVA_FIN.TITULO_PAGAR_ANEXOS WHERE SEQUENCIAL_TITULO_PAGAR = :K",
                      {{"K", Variant(titulo), false}});
        if (r.empty() || r[0][0].IsNull()) return "";
        const rtl::Bytes b = r[0][0].AsBytes();
        return std::string(b.begin(), b.end());
    }
    std::string pasta_;
    std::vector<std::string> abertos_;
};

TEST_F(TituloPagarAnexos, AFileTheDiskCannotHoldWholeIsNeitherLeftNorOpened) {
    const std::string arquivo = payables_detail::PastaAnexos() + "cheio.pdf";
    rtl::DeleteFile(arquivo);
    bool aberto = true;
    {
        testsupport::DiscoCheio cheio(16);
        aberto = payables_detail::GravaEAbreAnexo("cheio.pdf", Variant(std::string(200, 'x')));
    }
    EXPECT_FALSE(aberto);
    EXPECT_TRUE(abertos_.empty());
    EXPECT_FALSE(rtl::FileExists(arquivo));
}

TEST_F(TituloPagarAnexos, AFileIsAttachedCheckedKeptOnADescriptionChangeOpenedAndListedForItsNote) {
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR,"
         " VALOR_TOTAL) VALUES (601, 601, 1, 70, 100)");
    const double k = Cria("AX-1", 10, 100, [](db::TQuery& q) {
        q.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetAsInteger(601);
        q.FieldByName("ORIGEM").SetAsString("M");
    });
    const std::string pdf = Arquivo("a b:c.pdf", std::string("%PDF-1.4\0binario", 16));
    // Without a stored file the attachment connection still reads 4 KB.
    EXPECT_EQ(payables_detail::TamanhoBlobAnexo(Variant(k)), "4096");
    Detalhe(k, [&](Detalhe_& d) {
        ui().SelectPage(d.PageControl1, d.tabAnexos);
        EXPECT_TRUE(d.B_AdicionaAnexos->Enabled());
        EXPECT_FALSE(d.B_ModificaAnexos->Enabled());
        EXPECT_FALSE(d.B_ExcluiAnexos->Enabled());
        // The note has no file yet.
        ui().ClearLog();
        ui().SelectPage(d.PageControl1, d.TabSheet6);
        ui().Click(d.B_AnexosNotaEntrada);
        EXPECT_EQ(Ultima(), "ATENÇÃO! A Nota Fiscal selecionada não possue anexos.");
        ui().SelectPage(d.PageControl1, d.tabAnexos);

        ui().OnModal<Anexo>("TF_Titulo_Pagar_Detalhe_Anexos", [&](Anexo& a) {
            ui().Click(a.B_Grava);
            EXPECT_EQ(Ultima(), "OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique.");
            ui().AnswerFile(pdf);
            ui().Click(a.B_Anexo);
            EXPECT_EQ(a.edtArquivo->Text(), "a b:c.pdf");
            ui().Click(a.B_Grava);
            EXPECT_EQ(Ultima(),
                      "OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique.");
            ui().Type(a.edtDescricao, "Boleto");
            ui().Click(a.B_Grava);
            EXPECT_TRUE(a.ModalDone()) << Ultima();
        });
        ui().Click(d.B_AdicionaAnexos);
        EXPECT_EQ(d.Q_TituloPagarAnexos->RecordCount(), 1);
        EXPECT_TRUE(d.B_ModificaAnexos->Enabled());
        EXPECT_EQ(Guardado(k), std::string("%PDF-1.4\0binario", 16));
        EXPECT_EQ(payables_detail::TamanhoBlobAnexo(Variant(k)), "5120");

        // Only the description changes: the stored file stays.
        ui().OnModal<Anexo>("TF_Titulo_Pagar_Detalhe_Anexos", [&](Anexo& a) {
            a.MainTable->FieldByName("DESCRICAO").SetAsString("");
            ui().Type(a.edtDescricao, "Boleto pago");
            ui().Click(a.B_Grava);
        });
        ui().Click(d.B_ModificaAnexos);
        EXPECT_EQ(Scalar("SELECT DESCRICAO FROM KORVA_FIN.TITULO_PAGAR_ANEXOS").AsString(), "Boleto pago");
        EXPECT_EQ(Guardado(k), std::string("%PDF-1.4\0binario", 16));

        // The link writes the file under its plain name and opens it.
        ui().ClickGridCell(d.DBGridAnexos, 0, 1);
        ASSERT_EQ(abertos_.size(), 1u);
        EXPECT_EQ(rtl::ExtractFileName(abertos_[0]), "a_b_c.pdf");
        EXPECT_NE(abertos_[0].find("QUIVELOR"), std::string::npos);
        // In this process's own folder: the shared one's "QUIVELOR" another user could make first.
        EXPECT_EQ(rtl::ExtractFilePath(abertos_[0]), rtl::PrivateTempDir() + "QUIVELOR/");
        EXPECT_EQ(Le(abertos_[0]), std::string("%PDF-1.4\0binario", 16));

        // The note's dialog lists the title's file and opens it under its
        // name as stored.
        ui().OnModal<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>(
            "TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada", [&](TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada& n) {
                ASSERT_EQ(n.Q_NotaEntradaAnexos->RecordCount(), 1);
                EXPECT_EQ(n.Q_NotaEntradaAnexos->FieldByName("ORIGEM").AsString(), "Título - AX-1");
                ui().ClickGridCell(n.cxGridAnexos, 0, 2);
                ui().Click(n.B_Sair);
            });
        ui().SelectPage(d.PageControl1, d.TabSheet6);
        ui().Click(d.B_AnexosNotaEntrada);
        ASSERT_EQ(abertos_.size(), 2u);
        EXPECT_EQ(rtl::ExtractFileName(abertos_[1]), "a b:c.pdf");
        ui().SelectPage(d.PageControl1, d.tabAnexos);

        // A double click on the note grid modifies the current attachment.
        bool modifica = false;
        ui().OnModal<Anexo>("TF_Titulo_Pagar_Detalhe_Anexos", [&](Anexo& a) {
            modifica = a.MainTable->State() == db::dsEdit;
            ui().AnswerTo("Dados alterados", vcl::mrNo);
            ui().Click(a.B_Sair);
        });
        ui().SelectPage(d.PageControl1, d.TabSheet6);
        ui().DblClickGridCell(d.DBGrid5, 0);
        EXPECT_TRUE(modifica);
        ui().SelectPage(d.PageControl1, d.tabAnexos);

        // A title-approval screen's view: nothing may change, and a double
        // click on the note, settlement-type or advance grid opens the file.
        d.tela_aprovacao_titulo_chamou = "SIM";
        d.tabAnexosShow(d.tabAnexos);
        EXPECT_FALSE(d.B_AdicionaAnexos->Enabled());
        EXPECT_FALSE(d.B_ModificaAnexos->Enabled());
        EXPECT_FALSE(d.B_ExcluiAnexos->Enabled());
        for (vcl::TControl* g : {static_cast<vcl::TControl*>(d.DBGrid5), static_cast<vcl::TControl*>(d.DBGrid6),
                                 static_cast<vcl::TControl*>(d.FindComponent("DBGridTitulosAdiantamento"))}) {
            const std::size_t antes = abertos_.size();
            ui().Act([g] { g->DblClick(); });
            EXPECT_EQ(abertos_.size(), antes + 1) << g->Name();
        }
        d.tela_aprovacao_titulo_chamou.clear();
        d.tabAnexosShow(d.tabAnexos);

        ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
        ui().Click(d.B_ExcluiAnexos);
        EXPECT_EQ(d.Q_TituloPagarAnexos->RecordCount(), 0);
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR_ANEXOS").AsInteger(), 0);
}

// The demo's road: title 1520/1 opens its stored PDF from the "Anexos" tab.
class TituloPagarAnexosDemo : public testsupport::ErpTest {
protected:
    void SetUp() override {
        erp.LoadDemo();
        vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
        vcl::CreateForm<TF_PesquisaGlobal5>(nullptr, F_PesquisaGlobal5);
        browse_ = vcl::CreateForm<TF_Titulo_Pagar>(nullptr, F_Titulo_Pagar);
        foundation_detail::IniciaPrograma() = [this](const std::vector<std::string>& a) {
            abertos_.push_back(a.back());
            return true;
        };
    }
    void TearDown() override {
        foundation_detail::IniciaPrograma() = nullptr;
        browse_->Free();
        F_Titulo_Pagar = nullptr;
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal);
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal5);
        ErpTest::TearDown();
    }
    TF_Titulo_Pagar* browse_ = nullptr;
    std::vector<std::string> abertos_;
};

TEST_F(TituloPagarAnexosDemo, Title1520OpensItsStoredBoletoAnd1463PrintsItsReceipt) {
    bool aberta = false;
    erp.Ui().OnModal<TF_Titulo_Pagar_Detalhe>("TF_Titulo_Pagar_Detalhe", [&](TF_Titulo_Pagar_Detalhe& d) {
        aberta = true;
        erp.Ui().SelectPage(d.PageControl1, d.tabAnexos);
        ASSERT_EQ(d.Q_TituloPagarAnexos->RecordCount(), 1);
        EXPECT_EQ(d.Q_TituloPagarAnexos->FieldByName("DESCRICAO").AsString(), "Boleto do fornecedor");
        erp.Ui().ClickGridCell(d.DBGridAnexos, 0, 1);
        erp.Ui().AnswerTo("Dados alterados", vcl::mrNo);
        erp.Ui().Click(d.B_Sair);
    });
    browse_->AbreTitulo(97001);
    erp.Ui().Act([&] { browse_->B_AlteraClick(browse_->B_Altera); });
    ASSERT_TRUE(aberta);
    ASSERT_EQ(abertos_.size(), 1u);
    EXPECT_EQ(rtl::ExtractFileName(abertos_[0]), "boleto_1520.pdf");
    std::ifstream f(abertos_[0], std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(pdf.rfind("%PDF-1.4", 0), 0u);
    EXPECT_NE(pdf.find("Boleto 1520/1"), std::string::npos);

    // "&Recibo" on the paid 1463/1: its receipt in the demo's layout.
    browse_->AbreTitulo(97003);
    browse_->DBGrid1->SelectedRows.SetCurrentRowSelected(true);
    bool previa = false;
    erp.Ui().OnModal<vcl::TCustomForm>("TF_Preview", [&](vcl::TCustomForm& p) {
        previa = true;
        p.Close();
    });
    erp.Ui().Act([&] { browse_->B_ReciboClick(nullptr); });
    ASSERT_TRUE(previa);
    std::string recibo;
    for (const rpt::TPage& p : F_Titulo_Pagar_DataPagamento->ppRLayout_F->Pages())
        for (const rpt::TPageItem& it : p.Items) recibo += it.Text + "\n";
    EXPECT_NE(recibo.find("2.100,00"), std::string::npos) << recibo;
    EXPECT_NE(recibo.find("(dois mil e cem reais)"), std::string::npos);
    EXPECT_NE(recibo.find("1463/1"), std::string::npos);
}

}  // namespace
}  // namespace payables_test
