// What hangs off an inbound note: its attachments (a file entered in
// "Detalhes Anexos" with its two refusals, stored after its row, kept when
// only the description changes, opened from the list; the files of the
// note's titles listed beside them, read-only) and the export invoices
// whose expenses it carries.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "DetalheFixture.h"
#include "finance/payables/detail/Anexos.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/detail/Programas.h"
#include "inbound/detail/detail/Detalhe.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Anexos_Novo.h"
#include "rtl/Files.h"
#include "support/TmpdirDoTeste.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

namespace inbound_test {
namespace {

class AnexosNota : public Detalhe {
public:
    using Anexo = TF_Nota_Entrada_Detalhe_Anexos_Novo;
    static double NumV(const rtl::Variant& v) { return inbound_detalhe::NumV(v); }
    void SetUp() override {
        Detalhe::SetUp();
        pasta_ = rtl::IncludeTrailingPathDelimiter(testing::TempDir()) + "anexos_nota_" +
                 testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        // a run starts from an empty folder: an earlier run's leftovers
        // (a folder in a file's way) would change what it sees
        std::filesystem::remove_all(pasta_);
        rtl::ForceDirectories(pasta_);
        // the attachments' temporary files stay in the test's own folder
        tmpdir_.Aponta(pasta_ + "tmp");
        foundation_detail::IniciaPrograma() = [this](const std::vector<std::string>& a) {
            abertos_.push_back(a.back());
            return true;
        };
        ui().AnswerAlways("Dados alterados", vcl::mrNo);
    }
    void TearDown() override {
        foundation_detail::IniciaPrograma() = nullptr;
        tmpdir_.Restaura();
        Detalhe::TearDown();
    }
    std::string Guardado() {
        auto r = Rows("SELECT ARQUIVO FROM KORVA_MAT.NOTA_ENTRADA_ANEXOS");
        if (r.empty() || r[0][0].IsNull()) return "";
        const rtl::Bytes b = r[0][0].AsBytes();
        return std::string(b.begin(), b.end());
    }
    static std::string Le(const std::string& caminho) {
        std::ifstream f(caminho, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    std::string pasta_;
    testsupport::TmpdirDoTeste tmpdir_;
    std::vector<std::string> abertos_;
};

// A stored name opens as it stands, only its file-name part taken; what
// would name no file of the folder gets an underscore.
TEST(AnexoNotaEntrada, TheStoredNameKeepsItsFileNamePart) {
    const std::pair<std::string, const char*> casos[] = {
        {"Nota fiscal 12.pdf", "Nota fiscal 12.pdf"},
        {"C:\\docs\\nf.pdf", "nf.pdf"},
        {"../../etc/passwd", "passwd"},
        {"nota.fiscal.pdf", "nota.fiscal.pdf"},
        {"pasta/", "_"},
        {"..", "_.."},
        {"a\\.", "_."},
        {std::string("a\0b.pdf", 7), "a_b.pdf"},
    };
    for (const auto& [nome, esperado] : casos)
        EXPECT_EQ(payables_detail::NomeArquivoAnexoNotaEntrada(nome), esperado) << nome;
}

// A cattle-settlement title that also offsets the note reaches the list by
// both ways: its file is listed once.
TEST_F(AnexosNota, ATitleReachedTwiceListsItsFileOnce) {
    Abre();
    Novo(900);
    ASSERT_TRUE(Grava());
    const std::string nota = std::to_string(int64_t(UltimaNota()));
    Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO) VALUES (72, 'AC-1')");
    Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, "
         "NOME_ARQUIVO) VALUES (82, 72, 'Acerto', 'acerto.pdf')");
    Exec("INSERT INTO KORVA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) "
         "VALUES (" + nota + ", 72, 10)");
    Exec("INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO) VALUES (5)");
    Exec("INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA) "
         "VALUES (6, 5, " + nota + ")");
    Exec("INSERT INTO KORVA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, SEQUENCIAL_TITULO_PAGAR) "
         "VALUES (7, 5, 72)");
    NaTela(f->B_Altera, [&](Tela& d) {
        ui().SelectPage(d.PageControl1, d.tabAnexos);
        ASSERT_EQ(d.Q_NotaEntradaAnexos->RecordCount(), 1);
        EXPECT_EQ(d.Q_NotaEntradaAnexos->FieldByName("ORIGEM").AsString(), "Título - AC-1");
    });
}

TEST_F(AnexosNota, AFileIsCheckedStoredAfterItsRowKeptOnADescriptionChangeAndOpenedWithTheTitlesFiles) {
    const std::string conteudo("%PDF-1.4\0nota", 13);
    const std::string pdf = pasta_ + "nf 1:a.pdf";
    std::ofstream(pdf, std::ios::binary) << conteudo;
    Abre();
    Novo(900);
    ASSERT_TRUE(Grava());
    const double nota = UltimaNota();
    // a title of the note with a file of its own
    Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, SEQUENCIAL_NOTA_ENTRADA) VALUES "
         "(71, 'NF900-1', " + std::to_string(int64_t(nota)) + ")");
    Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, "
         "NOME_ARQUIVO) VALUES (81, 71, 'Boleto', 'boleto.pdf')");
    NaTela(f->B_Altera, [&](Tela& d) {
        ui().SelectPage(d.PageControl1, d.tabAnexos);
        ASSERT_EQ(d.Q_NotaEntradaAnexos->RecordCount(), 1);
        EXPECT_EQ(d.Q_NotaEntradaAnexos->FieldByName("ORIGEM").AsString(), "Título - NF900-1");
        EXPECT_FALSE(d.B_ModificaAnexos->Enabled());
        EXPECT_FALSE(d.B_ExcluiAnexos->Enabled());
        ui().OnModal<Anexo>("TF_Nota_Entrada_Detalhe_Anexos_Novo", [&](Anexo& a) {
            EXPECT_EQ(a.Caption(), "Detalhes Anexos");
            ui().ClearLog();
            ui().Click(a.B_Grava);
            EXPECT_TRUE(ui().Shown("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique."));
            ui().AnswerFile(pdf);
            ui().Click(a.B_Anexo);
            EXPECT_EQ(a.edtArquivo->Text(), "nf 1:a.pdf");
            ui().Click(a.B_Grava);
            EXPECT_TRUE(ui().Shown("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor "
                                   "verifique."));
            EXPECT_FALSE(a.ModalDone());
            ui().Type(a.edtDescricao, "Nota digitalizada");
            ui().Click(a.B_Grava);
            EXPECT_TRUE(a.ModalDone()) << (ui().Texts().empty() ? "" : ui().Texts().back());
        });
        ui().Click(d.B_AdicionaAnexos);
        EXPECT_EQ(Guardado(), conteudo) << (ui().Texts().empty() ? "" : ui().Texts().back());
        ASSERT_TRUE(d.Q_NotaEntradaAnexos->Locate("TIPO", "N"));
        EXPECT_TRUE(d.B_ModificaAnexos->Enabled());
        // only the description changes: the stored file stays
        ui().OnModal<Anexo>("TF_Nota_Entrada_Detalhe_Anexos_Novo", [&](Anexo& a) {
            a.MainTable->FieldByName("DESCRICAO").SetAsString("Nota fiscal digitalizada");
            ui().Click(a.B_Grava);
        });
        ui().Click(d.B_ModificaAnexos);
        EXPECT_EQ(Scalar("SELECT DESCRICAO FROM KORVA_MAT.NOTA_ENTRADA_ANEXOS").AsString(), "Nota fiscal digitalizada");
        EXPECT_EQ(Guardado(), conteudo);
        // the link writes the file under its name as stored and opens it
        d.cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(d.view_Anexos);
        ASSERT_EQ(abertos_.size(), 1u);
        EXPECT_EQ(rtl::ExtractFileName(abertos_[0]), "nf 1:a.pdf");
        EXPECT_EQ(rtl::ExtractFilePath(abertos_[0]), rtl::PrivateTempDir() + "QUIVELOR/");
        EXPECT_EQ(Le(abertos_[0]), conteudo);
        // the delete asks and removes the row
        ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
        ui().Click(d.B_ExcluiAnexos);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_ANEXOS").AsInteger(), 0);
        // a file that cannot be written or opened, or is gone, says so
        ASSERT_TRUE(d.Q_NotaEntradaAnexos->Locate("TIPO", "T"));
        const std::string temporario = rtl::PrivateTempDir() + "QUIVELOR/boleto.pdf";
        struct Falha {
            std::function<void()> prepara;
            const char* erro;
        };
        for (const Falha& c : std::initializer_list<Falha>{
                 {[&] { foundation_detail::IniciaPrograma() = [](const std::vector<std::string>&) { return false; }; },
                  "Não foi possível abrir o arquivo "},
                 {[&] {
                      rtl::DeleteFile(temporario);
                      rtl::ForceDirectories(temporario);
                  },
                  "Não foi possível gravar o arquivo "},
                 {[&] { Exec("DELETE FROM KORVA_FIN.TITULO_PAGAR_ANEXOS"); }, "O arquivo do anexo não foi encontrado."}}) {
            c.prepara();
            ui().ClearLog();
            ui().Act([&] { d.cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(d.view_Anexos); });
            EXPECT_TRUE(ui().Shown(c.erro)) << c.erro << (ui().Texts().empty() ? "" : ui().Texts().back());
        }
    });
    Fecha();
}

TEST_F(AnexosNota, AnInvoiceIsChosenStoredAtOnceRefusedTwiceAndSummedForTheClose) {
    erp.Script(R"(
UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_INVOICE = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 1;
INSERT INTO KORVA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, DESCRICAO, CODIGO_EMPRESA) VALUES (31, 'CARNE PARA HONG KONG', 1);
INSERT INTO KORVA_VEN.INVOICE (ID_INVOICE, NUMERO_INVOICE, ID_ORDEM_VENDA, CODIGO_EMPRESA) VALUES (41, 'INV-41', 31, 1);
INSERT INTO KORVA_VEN.INVOICE (ID_INVOICE, NUMERO_INVOICE, ID_ORDEM_VENDA, CODIGO_EMPRESA) VALUES (42, 'INV-42', 31, 1);
INSERT INTO KORVA_VEN.INVOICE (ID_INVOICE, NUMERO_INVOICE, ID_ORDEM_VENDA, CODIGO_EMPRESA) VALUES (43, 'INV-43', 31, 1);
INSERT INTO KORVA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, ID_INVOICE, SITUACAO) VALUES (51, 1, 42, 'C');
INSERT INTO KORVA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, ID_INVOICE, SITUACAO) VALUES (52, 1, 43, 'A');
)");
    Abre();
    Novo(901);
    ASSERT_TRUE(Grava());
    NaTela(f->B_Altera, [&](Tela& d) {
        ASSERT_TRUE(d.TabInvoice->TabVisible());
        ui().SelectPage(d.PageControl1, d.TabInvoice);
        // by the button, or by F3 in the grid
        auto escolhe = [&](const char* invoice, std::vector<std::string>* oferecidos, bool f3 = false) {
            ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&, invoice, oferecidos](TF_PesquisaGlobal5& p) {
                for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                    if (oferecidos) oferecidos->push_back(p.Query->Fields(1).AsString());
                for (p.Query->First(); !p.Query->Eof() && p.Query->Fields(1).AsString() != invoice;) p.Query->Next();
                ui().Click(p.B_OK);
            });
            if (!f3) {
                ui().Click(d.b_invoice);
                return;
            }
            ASSERT_TRUE(ui().Focus(d.cxGrid1));
            ui().Press(vcl::VK_F3);
        };
        std::vector<std::string> oferecidos;
        ui().Click(d.SpeedButton4);
        escolhe("41", &oferecidos);
        // without container or with a live one; the cancelled container's invoice is left out
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"41", "43"}));
        EXPECT_EQ(d.Q_NotaEntradaInvoice->FieldByName("NUMERO_INVOICE").AsString(), "INV-41");
        EXPECT_EQ(d.Q_NotaEntradaInvoice->FieldByName("DESCRICAO").AsString(), "CARNE PARA HONG KONG");
        d.Q_NotaEntradaInvoice->FieldByName("VALOR").SetAsFloat(120.5);
        ui().Act([&] { d.Q_NotaEntradaInvoice->Post(); });
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_INVOICE").AsInteger(), 1);
        EXPECT_DOUBLE_EQ(NumV(d.valor_total_invoice), 120.5);
        // the same invoice again: refused and the row discarded
        ui().Click(d.SpeedButton4);
        oferecidos.clear();
        escolhe("41", &oferecidos, true);
        EXPECT_EQ(oferecidos, (std::vector<std::string>{"41", "43"}));
        d.Q_NotaEntradaInvoice->FieldByName("VALOR").SetAsFloat(10);
        ui().ClearLog();
        ui().Act([&] {
            try {
                d.Q_NotaEntradaInvoice->Post();
            } catch (const rtl::EAbort&) {
            }
        });
        EXPECT_TRUE(ui().Shown("Operação não permitida ! Selecione uma invoice que não esteja relacionada para esta "
                               "Nota de Entrada !"));
        EXPECT_EQ(d.Q_NotaEntradaInvoice->RecordCount(), 1);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_INVOICE").AsInteger(), 1);
        // the delete asks and goes to the database at once
        ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
        ui().Click(d.SpeedButton6);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_INVOICE").AsInteger(), 0);
        EXPECT_DOUBLE_EQ(NumV(d.valor_total_invoice), 0);
        // closing with a sum other than the note's total asks
        ui().AnswerTo("A soma das despesas por Invoices deverá ser igual ao Valor total da Nota!", vcl::mrYes);
    });
    EXPECT_TRUE(ui().Shown("A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! Deseja continuar?"));
    Fecha();
}

}  // namespace
}  // namespace inbound_test
