// The duplicata text forms through the invoiced-notes screen's "&Duplicata":
// the file's blocks, the amount in words, the fallback of notes without
// titles and the write-back; and the bank-slip forms on a prepared slip
// query: numbering, write-back, the form's cells.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Devolucoes.h"
#include "SaidaNotas.h"
#include "billing/U_Gera_Nota_Saida.h"
#include "billing/U_NFe_Msg.h"
#include "billing/WorkspaceNoRomaneio.h"
#include "boundary/ChamadaImpressao.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "billing/U_nota_faturada.h"
#include "boundary/U_Impressao.h"
#include "db/Query.h"
#include "misc/Extenso.h"
#include "rdprint/RDprint.h"
#include "rdprint/RDprintForms.h"
#include "support/PastaDeTrabalho.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "vcl/DBGrids.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

namespace saida_test {
namespace {

std::string Le(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The file's lines without their CR LF.
std::vector<std::string> Linhas(const std::string& bytes) {
    std::vector<std::string> v;
    size_t i = 0;
    while (i < bytes.size()) {
        size_t f = bytes.find("\r\n", i);
        if (f == std::string::npos) f = bytes.size();
        v.push_back(bytes.substr(i, f - i));
        i = f + 2;
    }
    return v;
}

std::string Col(int coluna, const std::string& texto) { return std::string(size_t(coluna - 1), ' ') + texto; }

// Where the text forms write "Dup.txt": the process's own folder.
std::string ArquivoDup() { return rtl::PrivateTempDir() + "Dup.txt"; }

class Duplicatas : public SaidaNotas {
protected:
    void SetUp() override {
        SaidaNotas::SetUp();
        pasta_.Entra("dup_");
        std::remove(ArquivoDup().c_str());
        porta_ = (std::filesystem::temp_directory_path() / ("dup_porta_" + std::to_string(::getpid()))).string();
        std::remove(porta_.c_str());
        ::setenv("FAT_PORTA_LPT1", porta_.c_str(), 1);
        // As the screen chooses it when shown, for a plant's list without
        // meat traders.
        Tela().sql_impressao_duplicata = Tela().Q_Impressao_Duplicata->SQL().Text();
    }
    void TearDown() override {
        ::unsetenv("FAT_PORTA_LPT1");
        std::remove(porta_.c_str());
        std::remove(ArquivoDup().c_str());
        pasta_.Sai();
        SaidaNotas::TearDown();
    }
    // A working folder of the process's own, for what another session
    // sharing it would leave there.
    testsupport::PastaDeTrabalho pasta_;

    // The notes selected, "&Duplicata" clicked with the layout configured;
    // the lines of the file the printer port received.
    std::vector<std::string> Duplicata(const std::string& exportacao, const std::vector<int>& notas) {
        Exec("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_DUPLICATA = '" + exportacao + "'");
        Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_EMISSAO = DATE '2026-03-02'");
        TF_Nota_Faturada& t = Tela();
        t.ramo_atividade = "FRIG";
        t.Ativa_Query(900);
        t.DBGrid1->SelectedRows.Clear();
        for (int n : notas)
            if (t.Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(double(n))))
                t.DBGrid1->SelectedRows.SetCurrentRowSelected(true);
        if (!notas.empty()) t.Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(double(notas.front())));
        std::remove(porta_.c_str());
        t.b_imprime_duplicataClick(nullptr);
        Porta = Le(porta_);
        return Linhas(Porta);
    }

    std::string SituacaoDuplicata(int titulo) {
        return Scalar("SELECT SITUACAO_DUPLICATA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                      std::to_string(titulo))
            .AsString();
    }

    // The duplicata component's jobs as its preview shows them; the n-th
    // printer set-up (from 1) confirmed when Confirma(n).
    void Componente(std::function<bool(int)> Confirma) {
        Tela().RDPrintDup->OpcoesPreview.Preview = true;
        erp.Ui().OnModal<rdprint::TRDprintSetup>("TRDprintSetup", [this, Confirma](rdprint::TRDprintSetup& d) {
            d.ckPreview->SetChecked(true);
            d.SetModalResult(Confirma(++setups_) ? vcl::mrOk : vcl::mrCancel);
        });
        erp.Ui().OnModal<rdprint::TRDprintPreview>("TRDprintPreview", [this](rdprint::TRDprintPreview& p) {
            Dup.push_back(*Tela().RDPrintDup->Job());
            p.SetModalResult(vcl::mrCancel);
        });
    }
    std::string EmDup(size_t job, int linha, int coluna) const {
        for (const auto& t : Dup.at(job).Paginas.at(0).Textos)
            if (t.Linha == linha && t.Coluna == coluna) return t.Texto;
        return {};
    }

    std::string Porta;
    std::vector<rdprint::TJob> Dup;

private:
    int setups_ = 0;
    std::string porta_;
};

// Two duplicatas: two blocks of 36 lines, each opening with ESC SI, then the
// ESC DC2 line; the port gets the file's bytes; both titles are marked.
TEST_F(Duplicatas, OsmiraBlocksPlacementsAndWriteBack) {
    Cria(Nota{.id = 1001, .numero = 4321});
    const auto l = Duplicata("ex_impressao_duplicata_osmira", {1001});
    ASSERT_EQ(l.size(), 73u);
    EXPECT_EQ(Porta, Le(ArquivoDup()));
    EXPECT_EQ(l[0], "\x1B\x0F");
    EXPECT_EQ(l[36], "\x1B\x0F");
    EXPECT_EQ(l[72], "\x1B\x12");
    EXPECT_EQ(l[7], Col(91, "02/03/2026"));
    EXPECT_EQ(l[10], Col(39, "004321" + std::string(17, ' ') + "1.000,00" + std::string(17, ' ') + "0-1" +
                                std::string(9, ' ') + "01/04/2026"));
    EXPECT_EQ(l[15], Col(48, "MERCADO CENTRAL LTDA"));
    EXPECT_EQ(l[17], Col(48, "CAMPINAS" + std::string(11, ' ') + "SP" + std::string(8, ' ') + "13010000"));
    EXPECT_EQ(l[18], Col(48, "CAMPINAS - SP"));
    EXPECT_EQ(l[19], Col(48, "12345678000195" + std::string(43, ' ') + "110042490114"));
    ASSERT_FALSE(Tela().extenso.empty());
    EXPECT_EQ(l[21], Col(48, rtl::AnsiUpperCase(Tela().extenso)));
    EXPECT_EQ(l[22], Col(48, ""));  // texto2: empty, after its blanks
    EXPECT_EQ(l[46], Col(39, "004321" + std::string(17, ' ') + "1.000,00" + std::string(17, ' ') + "0-2" +
                                std::string(9, ' ') + "02/04/2026"));
    EXPECT_EQ(SituacaoDuplicata(10011), "I");
    EXPECT_EQ(SituacaoDuplicata(10012), "I");
}

// Another session sharing the working folder leaves its "Dup.txt" there,
// or a link in its place: this run's file is the process's own, so what is
// there stays as it is and the port gets this run's duplicatas.
TEST_F(Duplicatas, TheFileIsTheProcesssOwnNotTheWorkingFolders) {
    namespace fs = std::filesystem;
    Cria(Nota{.id = 1001, .numero = 4321});
    const std::string alheio = "DUPLICATAS DE OUTRA SESSAO\r\n";
    const fs::path alvo = fs::current_path() / "alvo.txt";
    for (bool link : {false, true}) {
        SCOPED_TRACE(link ? "link" : "file");
        fs::remove("Dup.txt");
        if (link) {
            std::ofstream(alvo, std::ios::binary) << alheio;
            fs::create_symlink(alvo, "Dup.txt");
        } else {
            std::ofstream("Dup.txt", std::ios::binary) << alheio;
        }
        const auto l = Duplicata("ex_impressao_duplicata_osmira", {1001});
        ASSERT_EQ(l.size(), 73u);
        EXPECT_EQ(l[10].substr(38, 6), "004321");
        EXPECT_EQ(Porta, Le(ArquivoDup()));
        EXPECT_EQ(Le(link ? alvo.string() : "Dup.txt"), alheio);
    }
}

// Words of more than 90 characters run on to the second line; the third
// stays empty.
TEST_F(Duplicatas, WordsCutInPiecesOfNinety) {
    Cria(Nota{.id = 1001, .numero = 4321, .itens = {Item{1, 1, 1, 987654.32 * 2}}});
    const auto l = Duplicata("ex_impressao_duplicata_osmira", {1001});
    ASSERT_EQ(l.size(), 73u);
    misc::TExtenso e(nullptr);
    e.SetValue(987654.32);
    const std::string w = rtl::AnsiUpperCase(e.Text());
    ASSERT_GT(rtl::Length(w), 90);
    ASSERT_LE(rtl::Length(w), 180);
    EXPECT_EQ(l[21], Col(48, rtl::Copy(w, 1, 90)));
    EXPECT_EQ(l[22], Col(48, rtl::Copy(w, 91, 90)));
    EXPECT_EQ(l[23], Col(48, ""));
}

// Notes without titles: with meat-trader orders on the loading list, one
// duplicata per instalment from the screen's notes-without-title SQL
// (nothing marked), numbered and valued as billing would cut its titles
// (a third of 2.000,00 rounded, the last taking the rest); without them,
// the ESC DC2 line alone.
TEST_F(Duplicatas, NotesWithoutTitlesFallBackOnlyForMeatTraders) {
    Cria(Nota{.id = 1001, .numero = 4321, .titulos = 0});
    Exec("INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (1, '28/35')");
    Exec("INSERT INTO KORVA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS, "
         "PERCENTUAL) VALUES (1, 1, 28, 33.3333)");
    Exec("INSERT INTO KORVA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS, "
         "PERCENTUAL) VALUES (1, 2, 35, 66.6667)");
    // the order's condition: the note names none
    Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CONDICAO_PAGAMENTO = 1");
    auto l = Duplicata("ex_impressao_duplicata_osmira", {1001});
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0], "\x1B\x12");
    const std::string semTitulo = Tela().sql_impressao_duplicata;

    Exec("INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME, ID_TIPO_COMISSAO) VALUES (30, 'CARLOS', 3)");
    Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 30");
    l = Duplicata("ex_impressao_duplicata_osmira", {1001});
    ASSERT_EQ(l.size(), 73u);
    EXPECT_EQ(l[10], Col(39, "004321" + std::string(17, ' ') + "666,67" + std::string(17, ' ') + "4321-1" +
                                std::string(9, ' ') + "30/03/2026"));
    EXPECT_EQ(l[46], Col(39, "004321" + std::string(17, ' ') + "1.333,33" + std::string(17, ' ') + "4321-2" +
                                std::string(9, ' ') + "06/04/2026"));
    EXPECT_EQ(Tela().sql_impressao_duplicata, Tela().Q_DuplicataSemTitulo->SQL().Text());
    EXPECT_NE(semTitulo, Tela().sql_impressao_duplicata);
}

// Quendral's own SQL: a note without titles prints one duplicata per
// instalment (the note's number and the instalment's, an equal share of
// its total with the last taking the rest, issue date plus the days) and
// writes nothing; Corvane's lines sit where its form has them.
TEST_F(Duplicatas, QuendralInstalmentsAndCorvaneLines) {
    Cria(Nota{.id = 1001, .numero = 4321, .titulos = 0});
    Exec("INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (1, '28/35/42')");
    for (int p = 1; p <= 3; ++p)
        Exec("INSERT INTO KORVA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, NUMERO_PARCELA, QUANTIDADE_DIAS) "
             "VALUES (1, " + std::to_string(p) + ", " + std::to_string(21 + 7 * p) + ")");
    Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CONDICAO_PAGAMENTO = 1");
    auto l = Duplicata("ex_impressao_duplicata_quendral", {1001});
    ASSERT_EQ(l.size(), 3u * 36 + 1);
    const char* vencimentos[] = {"30/03/2026", "06/04/2026", "13/04/2026"};
    const char* valores[] = {"666,67", "666,67", "666,66"};
    for (int b = 0; b < 3; ++b) {
        EXPECT_EQ(l[size_t(b * 36 + 6)], Col(99, "02/03/2026"));
        EXPECT_EQ(l[size_t(b * 36 + 10)], Col(36, "004321" + std::string(17, ' ') + valores[b] +
                                                     std::string(17, ' ') + "4321-" + std::to_string(b + 1) +
                                                     std::string(13, ' ') + vencimentos[b]));
    }
    EXPECT_EQ(l[16], Col(40, rtl::Copy("RUA DAS FLORES 12" + std::string(66, ' '), 1, 66) + std::string(10, ' ') + "CENTRO"));

    Limpa();
    Cria(Nota{.id = 1002, .numero = 77});
    l = Duplicata("ex_impressao_duplicata_corvane", {1002});
    ASSERT_EQ(l.size(), 73u);
    EXPECT_EQ(l[5], Col(91, "02/03/2026"));
    EXPECT_EQ(l[16], Col(48, "MERCADO CENTRAL LTDA"));
    EXPECT_EQ(l[19], Col(48, "CAMPINAS - SP" + std::string(43, ' ') + "13010000"));
    EXPECT_EQ(l[20], l[17]);
    EXPECT_EQ(SituacaoDuplicata(10021), "I");
}

// Brastel: one job per title on the duplicata component; the value times
// the index on the note's issue date (2,5: 250,00) with its words padded by
// asterisks in three pieces of 43; a title due on issue "C/Apresen."; the
// tax number formatted by person type; nothing written back.
TEST_F(Duplicatas, BrastelIndexWordsAndPlacements) {
    Cria(Nota{.id = 1001, .numero = 4321, .titulos = 2});
    Exec("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (2, 'DOLAR')");
    Exec("INSERT INTO KORVA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (2, DATE '2026-03-02', 2.5)");
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = 100, CODIGO_INDICE = 2, MORA_DIARIA = 1.25 "
         "WHERE SEQUENCIAL_TITULO_RECEBER = 10011");
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = DATE '2026-03-02' WHERE SEQUENCIAL_TITULO_RECEBER = 10012");
    Componente([](int) { return true; });
    Duplicata("ex_impressao_duplicata_brastel", {1001});
    ASSERT_EQ(Dup.size(), 2u);
    EXPECT_EQ(EmDup(0, 7, 39), "02 DE MARÇO DE 2026");
    EXPECT_EQ(EmDup(0, 12, 30), "    250,00");
    EXPECT_EQ(EmDup(0, 12, 16), "4321");
    EXPECT_EQ(EmDup(0, 12, 53), "01/04/2026");
    EXPECT_EQ(EmDup(1, 12, 53), "C/Apresen.");
    EXPECT_EQ(EmDup(0, 22, 27), "12.345.678/0001-95");
    EXPECT_EQ(EmDup(0, 30, 27), " 1,25");
    misc::TExtenso e(nullptr);
    e.SetValue(250);
    const std::string w = rtl::UpperCase(rtl::Trim(e.Text() + " " + std::string(135, '*')));
    EXPECT_EQ(EmDup(0, 24, 28), rtl::Copy(w, 1, 43));
    EXPECT_EQ(EmDup(0, 26, 28), rtl::Copy(w, 87, 43));
    EXPECT_EQ(SituacaoDuplicata(10011), "G");
}

// Holvar: the interest rate asked once per run (3,5% in the clause at line
// 14), one job per title of key 2; the rebate with the agreement mark, or
// alone, or the discount with its date; a point-of-sale title prints its
// rural property; observations from line 13; set-up No leaves "G".
TEST_F(Duplicatas, HolvarClauseRebatePropertyObservationsAndSetup) {
    Cria(Nota{.id = 1001, .numero = 4321, .titulos = 4});
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_CLIENTE = 1, DATA_EMISSAO = DATE '2026-03-02'");
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET ABATIMENTO = 15 WHERE SEQUENCIAL_TITULO_RECEBER IN (10011, 10012)");
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DESCONTO = 7, DATA_DESCONTO = DATE '2026-03-20' "
         "WHERE SEQUENCIAL_TITULO_RECEBER = 10013");
    // The agreement: an instruction changing the rebate on 10011 and a
    // contractual discount on the order's item.
    Exec("INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO) "
         "VALUES (5, 'ABATIMENTO', 'A')");
    Exec("INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, CODIGO_INSTRUCAO_COBRANCA) VALUES (10011, 5)");
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET DESCONTO_CONTRATUAL = 2");
    // 10013 comes from a point-of-sale sale to a rural property.
    Exec("UPDATE KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER SET ID_VENDA_PDV = 9 WHERE SEQUENCIAL_TITULO_RECEBER = 10013");
    Exec("INSERT INTO KORVA_FIN.VENDA_PDV (ID_VENDA_PDV, ID_PROPRIEDADE_RURAL) VALUES (9, 3)");
    Exec("INSERT INTO KORVA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ENDERECO, CIDADE, CEP, UF, INSCRICAO_PRODUTOR) "
         "VALUES (3, 'SITIO BOA VISTA', 'ITU', '13300000', 'SP', 'P-0123')");
    for (int o = 1; o <= 3; ++o)
        Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, "
             "OBSERVACAO1, OBSERVACAO2, OBSERVACAO3, OBSERVACAO4) VALUES (" + std::to_string(o) + ", 10013, 'A', 'NF" +
             std::to_string(o) + "', 'OBS', " + std::to_string(o) + ".5)");
    // One answer: a second question would be unscripted and fail.
    erp.Ui().AnswerInput("3,5%");
    Componente([](int setup) { return setup != 4; });
    Duplicata("ex_impressao_duplicata_holvar", {1001});
    EXPECT_TRUE(erp.Ui().Unused().empty());
    ASSERT_EQ(Dup.size(), 3u);  // the fourth set-up cancelled drops its job
    EXPECT_EQ(EmDup(0, 14, 38), "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 3,5% AO MES");
    EXPECT_EQ(EmDup(0, 7, 56), "02 DE MARÇO DE 2026");
    EXPECT_EQ(EmDup(0, 11, 41), "    500,00");
    EXPECT_EQ(EmDup(0, 20, 39), "12.345.678/0001-95");
    EXPECT_EQ(EmDup(0, 13, 36), "R$ 15 REF. ACORDO COMERCIAL");
    EXPECT_EQ(EmDup(1, 13, 36), "R$ 15 ");
    EXPECT_EQ(EmDup(2, 13, 38), "7");
    EXPECT_EQ(EmDup(2, 13, 60), "20/03/2026");
    EXPECT_EQ(EmDup(0, 16, 39), "RUA DAS FLORES 12");
    EXPECT_EQ(EmDup(2, 16, 39), "SITIO BOA VISTA");
    EXPECT_EQ(EmDup(2, 17, 39), "ITU");
    EXPECT_EQ(EmDup(2, 20, 66), "P-0123");
    EXPECT_EQ(EmDup(2, 15, 39), "MERCADO CENTRAL LTDA");
    for (int o = 1; o <= 3; ++o) {
        EXPECT_EQ(EmDup(2, 12 + o, 5), "NF" + std::to_string(o));
        EXPECT_EQ(EmDup(2, 12 + o, 17), "      " + std::to_string(o) + ",50");
    }
    EXPECT_EQ(SituacaoDuplicata(10011), "I");
    EXPECT_EQ(SituacaoDuplicata(10013), "I");
    EXPECT_EQ(SituacaoDuplicata(10014), "G");
}

// However many observation rows a title has, each prints once within the
// form's 36 lines: from line 13 to the foot, then from line 13 of a further
// page of the title's job, one set-up for them all.
TEST_F(Duplicatas, HolvarObservationRowsGoOnOverFurtherPages) {
    Componente([](int) { return true; });
    struct Caso {
        int linhas;
        size_t paginas;
    };
    for (const Caso& c : {Caso{24, 1}, Caso{25, 2}, Caso{60, 3}}) {
        SCOPED_TRACE(c.linhas);
        Limpa();
        Exec("DELETE FROM KORVA_FIN.TITULO_RECEBER_OBSERVACAO");
        Dup.clear();
        Cria(Nota{.id = 1001, .numero = 4321, .titulos = 1});
        Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_CLIENTE = 1");
        for (int o = 1; o <= c.linhas; ++o)
            Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, "
                 "OBSERVACAO1, OBSERVACAO2, OBSERVACAO3, OBSERVACAO4) VALUES (" + std::to_string(o) + ", 10011, 'A', 'NF" +
                 std::to_string(o) + "', 'OBS', " + std::to_string(o) + ".5)");
        erp.Ui().AnswerInput("3,5%");
        Duplicata("ex_impressao_duplicata_holvar", {1001});
        ASSERT_EQ(Dup.size(), 1u);
        const rdprint::TJob& job = Dup[0];
        ASSERT_EQ(job.Paginas.size(), c.paginas);
        EXPECT_EQ(devolucoes_test::Sobreposicoes(job, 36), std::vector<std::string>{});
        std::vector<std::string> impressas;
        for (const auto& pagina : job.Paginas)
            for (const auto& t : pagina.Textos)
                if (t.Texto.rfind("NF", 0) == 0) impressas.push_back(t.Texto);
        EXPECT_EQ(impressas, devolucoes_test::Numerados("NF", c.linhas));
        for (int o = 1; o <= c.linhas; ++o) {
            const auto& textos = job.Paginas[size_t((o - 1) / 24)].Textos;
            const int linha = 13 + (o - 1) % 24;
            EXPECT_TRUE(std::any_of(textos.begin(), textos.end(), [&](const rdprint::TTexto& t) {
                return t.Linha == linha && t.Coluna == 5 && t.Texto == "NF" + std::to_string(o);
            })) << o;
        }
        EXPECT_EQ(EmDup(0, 15, 39), "MERCADO CENTRAL LTDA");
        EXPECT_EQ(SituacaoDuplicata(10011), "I");
    }
}

// The host's print call: the hidden screen with the keys as "&Duplicata"
// fills them; the text layout's file goes to the port, the component
// layout's pages come back as text.
TEST_F(Duplicatas, HostPrintCallFillsTheKeysAsTheButton) {
    Cria(Nota{.id = 1001, .numero = 4321});
    Exec("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_DUPLICATA = NULL");
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_EMISSAO = DATE '2026-03-02', CODIGO_CLIENTE = 1");
    std::ostringstream saida;
    std::string erro;
    ASSERT_EQ(ChamadaImpressao::Chama("ex_impressao_duplicata_osmira", {"1001"}, false, saida, erro), 0) << erro;
    EXPECT_EQ(Linhas(Le(ArquivoDup())).size(), 73u);
    erp.Ui().AnswerInput("5,00%");  // the clerk keeps the proposed rate
    ASSERT_EQ(ChamadaImpressao::Chama("ex_impressao_duplicata_holvar", {"1001"}, false, saida, erro), 0) << erro;
    EXPECT_NE(saida.str().find("MERCADO CENTRAL LTDA"), std::string::npos) << saida.str();
    EXPECT_NE(saida.str().find("APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO MES"), std::string::npos) << saida.str();
}

// Both component forms print on the screen's duplicata page, the form's
// own: 36 lines of 80 columns at six lines per inch and 10 per inch, the
// printer told that length, each form's last line on it and the next title
// at the top of the next form.
TEST_F(Duplicatas, ComponentFormsPrintOnTheirThirtySixLinePage) {
    const struct {
        const char* exportacao;
        int ultima, coluna;  // the form's last line and a text on it
        const char* inicio;
    } formas[] = {{"ex_impressao_duplicata_holvar", 33, 29, "REPRESENTANTE.: "},
                  {"ex_impressao_duplicata_brastel", 32, 35, "2026"}};
    Componente([](int) { return true; });
    for (const auto& f : formas) {
        SCOPED_TRACE(f.exportacao);
        Limpa();
        Dup.clear();
        Cria(Nota{.id = 1001, .numero = 4321, .titulos = 1});
        Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_CLIENTE = 1");
        if (f.ultima == 33) erp.Ui().AnswerInput("");
        else {
            Exec("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (2, 'DOLAR')");
            Exec("INSERT INTO KORVA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (2, DATE '2026-03-02', 1)");
            Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 2");
        }
        Duplicata(f.exportacao, {1001});
        ASSERT_EQ(Dup.size(), 1u);
        const rdprint::TJob& job = Dup[0];
        EXPECT_EQ(job.Linhas, 36);
        EXPECT_EQ(job.Colunas, 80);
        EXPECT_EQ(job.LPP, rdprint::Seis);
        EXPECT_EQ(job.Pitch, rdprint::S10cpp);
        EXPECT_NE(job.EscP().find(std::string("\x1b" "C") + char(36)), std::string::npos);
        const std::string texto = job.Texto(0);
        EXPECT_EQ(std::count(texto.begin(), texto.end(), '\n'), 35);
        EXPECT_EQ(EmDup(0, f.ultima, f.coluna).rfind(f.inicio, 0), 0u) << EmDup(0, f.ultima, f.coluna);
    }
}

// The exports take the calling form's variable: a form that is neither the
// invoiced-notes screen nor a manager, or an empty variable, is refused
// with a message before anything is read of it or written.
TEST_F(Duplicatas, ExportsRefuseAnotherFormOrNone) {
    Cria(Nota{.id = 1001, .numero = 4321});
    misc::TExtenso outro(nullptr);
    rtl::TComponent* formulario = &outro;
    rtl::TComponent* nenhum = nullptr;
    for (const char* exportacao : {"ex_impressao_duplicata_osmira", "ex_impressao_duplicata_corvane",
                                   "ex_impressao_duplicata_quendral", "ex_impressao_duplicata_holvar",
                                   "ex_impressao_duplicata_brastel"}) {
        const auto rotina = U_Impressao::LocalizaRotina<void (*)(rtl::TComponent**)>(exportacao);
        for (const auto& [variavel, mensagem] :
             {std::pair{&formulario, "O formulário TExtenso não imprime duplicatas."},
              std::pair{&nenhum, "Impressão de duplicata sem o formulário que a chamou."}}) {
            try {
                rotina(variavel);
                ADD_FAILURE() << exportacao << " printed";
            } catch (const rtl::Exception& e) {
                EXPECT_EQ(std::string(e.what()), mensagem) << exportacao;
            }
        }
        EXPECT_FALSE(std::filesystem::exists(ArquivoDup())) << exportacao;
        EXPECT_EQ(SituacaoDuplicata(10011), "G") << exportacao;
    }
}

// A layout of another family configured for a button would read the screen's
// variable as an argument of its own kind: the button shows its own message
// and the layout does not run (nothing previewed, sent or written back).
// Each button's own family still prints.
TEST_F(Duplicatas, AButtonRunsOnlyALayoutOfItsOwnFamily) {
    Cria(Nota{.id = 1001, .numero = 4321});
    struct Caso {
        bool duplicata;  // the "&Duplicata" button, else "&Nota Fiscal"
        const char* exportacao;
    };
    for (const Caso& c : {Caso{false, "ex_impressao_duplicata_osmira"}, Caso{false, "ex_impressao_nota_avulsa_vantor"},
                          Caso{false, "ex_impressao_certificado_sanitario_vantor"},
                          Caso{false, "ex_imprime_boletos_nota_saida_bradesco"},
                          Caso{true, "ex_impressao_nota_saida_vantor"},
                          Caso{true, "ex_impressao_nota_devolucao_vantor"},
                          Caso{true, "ex_impressao_guia_transito_vantor"}}) {
        SCOPED_TRACE(c.exportacao);
        erp.Ui().ClearLog();
        Jobs.clear();
        if (c.duplicata) {
            EXPECT_TRUE(Duplicata(c.exportacao, {1001}).empty());
            EXPECT_TRUE(erp.Ui().Shown("Não foi possível executar a impressão da(s) duplicata(s)!"));
        } else {
            Layout(c.exportacao);
            ASSERT_TRUE(Imprime({1001}));
            EXPECT_TRUE(erp.Ui().Shown("Não foi possível executar a impressão da(s) nota(s)!"));
            EXPECT_TRUE(Impresso().empty());
        }
        EXPECT_TRUE(Jobs.empty());
        EXPECT_FALSE(std::filesystem::exists(ArquivoDup()));
        EXPECT_EQ(Situacao(1001), "G");
        EXPECT_EQ(NumeroNota(1001), 4321);
        EXPECT_EQ(SituacaoDuplicata(10011), "G");
    }
    erp.Ui().ClearLog();
    Layout("ex_impressao_nota_saida_vantor");
    ASSERT_TRUE(Imprime({1001}));
    EXPECT_EQ(Jobs.size(), 1u);
    EXPECT_EQ(Duplicata("ex_impressao_duplicata_osmira", {1001}).size(), 73u);
    EXPECT_EQ(SituacaoDuplicata(10011), "I");
    EXPECT_FALSE(erp.Ui().Shown("Não foi possível"));
}

// A tax number without digits: the conversion error reaches the caller,
// the title printed before stays marked, the failing title's job is dropped
// unseen, no job is left open.
TEST_F(Duplicatas, HolvarTaxNumberWithoutDigitsStopsTheRun) {
    Cria(Nota{.id = 1001, .numero = 4321});
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_CLIENTE = 1, DATA_EMISSAO = DATE '2026-03-02'");
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_CLIENTE = 2 WHERE SEQUENCIAL_TITULO_RECEBER = 10012");
    erp.Ui().AnswerInput("");
    Componente([](int) { return true; });
    EXPECT_ANY_THROW(Duplicata("ex_impressao_duplicata_holvar", {1001}));
    EXPECT_EQ(Dup.size(), 1u);
    EXPECT_FALSE(Tela().RDPrintDup->Aberto());
    EXPECT_EQ(SituacaoDuplicata(10011), "I");
    EXPECT_EQ(SituacaoDuplicata(10012), "G");
    EXPECT_EQ(EmDup(0, 14, 38), "");  // a blank answer: no interest clause
}

// A port that refuses the text: the error reaches the caller and no title
// of the run counts as printed; the same run on a port that takes it marks
// them. Holvar's set-ups confirmed for the printer, not the preview.
TEST_F(Duplicatas, ARefusingPortLeavesTheTitlesToPrint) {
    erp.Ui().OnModal<rdprint::TRDprintSetup>("TRDprintSetup", [](rdprint::TRDprintSetup& d) {
        d.ckPreview->SetChecked(false);
        d.SetModalResult(vcl::mrOk);
    });
    const std::string porta = std::getenv("FAT_PORTA_LPT1");
    for (const std::string exportacao :
         {"ex_impressao_duplicata_osmira", "ex_impressao_duplicata_corvane", "ex_impressao_duplicata_holvar"}) {
        SCOPED_TRACE(exportacao);
        const bool pergunta = exportacao == "ex_impressao_duplicata_holvar";  // the interest rate
        Limpa();
        Cria(Nota{.id = 1001, .numero = 4321});
        Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_CLIENTE = 1");
        Tela().RDPrintDup->OpcoesPreview.Preview = false;
        ::setenv("FAT_PORTA_LPT1", "/nonexistent/dir/lp", 1);
        if (pergunta) erp.Ui().AnswerInput("");
        EXPECT_ANY_THROW(Duplicata(exportacao, {1001}));
        EXPECT_EQ(SituacaoDuplicata(10011), "G");
        EXPECT_EQ(SituacaoDuplicata(10012), "G");
        ::setenv("FAT_PORTA_LPT1", porta.c_str(), 1);
        if (pergunta) erp.Ui().AnswerInput("");
        Duplicata(exportacao, {1001});
        EXPECT_FALSE(Porta.empty());
        EXPECT_EQ(SituacaoDuplicata(10011), "I");
        EXPECT_EQ(SituacaoDuplicata(10012), "I");
    }
}

// Three slips from 500: numbered 500, 501, 502 in the dataset's order, one
// a page; the Bradesco cells one column left of the form's, the amount
// ending at 77, the fee only below the minimum.
TEST_F(Boletos, BradescoNumbersPagesAndCells) {
    Cria(Nota{.id = 1001, .numero = 4321, .titulos = 3, .frete = 34000});
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = 1000 WHERE SEQUENCIAL_TITULO_RECEBER = 10011");
    Imprime("ex_imprime_boletos_nota_saida_bradesco", 500);
    EXPECT_EQ(Numeros(), (std::vector<std::string>{"500/I", "501/I", "502/I"}));
    ASSERT_EQ(Jobs.size(), 1u);
    ASSERT_EQ(Jobs[0].Paginas.size(), 3u);
    EXPECT_EQ(Pg(1, 10, 1), "500");
    EXPECT_EQ(Pg(3, 10, 1), "502");
    EXPECT_EQ(Pg(1, 2, 1), "CAMPINAS");
    EXPECT_EQ(Pg(1, 6, 70), "1.000,00");       // ends at 77
    EXPECT_EQ(Pg(2, 6, 69), "12.000,00");      // 9 characters from 69 to 77
    EXPECT_EQ(Pg(1, 13, 1), "Taxa Adicional: 3,50");
    EXPECT_EQ(Pg(2, 13, 1), "");
    EXPECT_EQ(Pg(1, 12, 1), "PROTESTAR 05 DIAS APÓS O VENCIMENTO");
    EXPECT_EQ(Pg(1, 15, 5), "MERCADO CENTRAL LTDA - 12345678000195");
    EXPECT_EQ(Pg(1, 17, 5), "13010000 - CAMPINAS - SP");
    EXPECT_EQ(Pg(1, 17, 74), "1/30");
}

// The other forms on the same titles: their own cells; Real's invoice note
// only while CODIGO_COOPERATIVA is above 0.
TEST_F(Boletos, OtherFormsAndTheInvoiceNote) {
    Cria(Nota{.id = 1001, .numero = 4321, .titulos = 1});
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, "
         "OBSERVACAO2) VALUES (1, 10011, '4321')");
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, "
         "OBSERVACAO2) VALUES (2, 10011, '4322')");
    struct Caso {
        const char* exportacao;
        int linha, coluna;
        std::string texto;
    };
    for (const Caso& c : {Caso{"ex_imprime_boletos_nota_saida_banco_do_brasil", 8, 2, "700"},
                          Caso{"ex_imprime_boletos_nota_saida_banco_do_brasil", 6, 73, "2.000,00"},
                          Caso{"ex_imprime_boletos_nota_saida_real", 9, 1,
                               "APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%"},
                          Caso{"ex_imprime_boletos_nota_saida_real", 12, 1, ""},
                          Caso{"ex_imprime_boletos_nota_saida_credinosp", 9, 62, "2.000,00"},
                          Caso{"ex_impressao_boleto_osmira", 9, 36, rtl::FloatToStrF(20, rtl::TFloatFormat::ffCurrency, 15, 2).c_str()},
                          Caso{"ex_impressao_boleto_osmira", 7, 64, "2.000,00"}}) {
        SCOPED_TRACE(std::string(c.exportacao) + " " + std::to_string(c.linha));
        Imprime(c.exportacao, 700);
        ASSERT_EQ(Jobs.size(), 1u);
        EXPECT_EQ(Pg(1, c.linha, c.coluna), c.texto);
        EXPECT_EQ(Numeros(), (std::vector<std::string>{"700/I"}));
    }
    Exec("UPDATE KORVA.CONFIG_KORVA SET CODIGO_COOPERATIVA = 12");
    Imprime("ex_imprime_boletos_nota_saida_credinosp", 700);
    EXPECT_EQ(Pg(1, 15, 1), "Nota Fiscal: 4321/4322");
    EXPECT_EQ(Jobs[0].Paginas[0].Textos.size() > 0, true);
}

// An empty dataset opens and closes an empty job and writes nothing.
TEST_F(Boletos, EmptyDatasetWritesNothing) {
    Imprime("ex_imprime_boletos_nota_saida_bradesco", 500);
    ASSERT_EQ(Jobs.size(), 1u);
    EXPECT_TRUE(Jobs[0].Paginas.empty());
    EXPECT_TRUE(Numeros().empty());
}


// A failing slip update: the error reaches the caller, the slips before it
// stay numbered and committed; the printer set-up asked after the failure,
// answered here with the preview, shows nothing (on paper the slips
// committed before print).
TEST_F(Boletos, FailingUpdateKeepsEarlierSlipsAndPreviewsNothing) {
    Cria(Nota{.id = 1001, .numero = 4321, .titulos = 3});
    Exec("CREATE OR REPLACE TRIGGER KORVA_FIN.TRG_TESTE_BOLETO BEFORE UPDATE ON KORVA_FIN.TITULO_RECEBER FOR EACH ROW "
         "BEGIN IF :NEW.SEQUENCIAL_TITULO_RECEBER = 10012 THEN RAISE_APPLICATION_ERROR(-20001, 'RECUSADO'); END IF; END;");
    EXPECT_ANY_THROW(Imprime("ex_imprime_boletos_nota_saida_bradesco", 500));
    EXPECT_TRUE(Jobs.empty());
    EXPECT_FALSE(Tela().RDprint->Aberto());
    EXPECT_EQ(Numeros(), (std::vector<std::string>{"500/I", "/", "/"}));
}

// The host's print call for a slip export: the dialog's slip query for the
// notes of the call, numbered from "numero=".
TEST_F(Boletos, HostPrintCallNumbersFromTheTypedNumber) {
    Cria(Nota{.id = 1001, .numero = 4321, .titulos = 2});
    Exec("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET TIPO = 'CO'");
    Exec("UPDATE KORVA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 1");
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_CLIENTE = 1, CODIGO_EMPRESA = 1, DATA_EMISSAO = DATE '2026-03-02'");
    std::ostringstream saida;
    std::string erro;
    ASSERT_EQ(ChamadaImpressao::Chama("ex_imprime_boletos_nota_saida_bradesco", {"1001", "numero=900"}, false, saida,
                                      erro),
              0)
        << erro;
    EXPECT_EQ(Numeros(), (std::vector<std::string>{"900/I", "901/I"}));
    EXPECT_NE(saida.str().find("PROTESTAR 05 DIAS"), std::string::npos) << saida.str();
}

// The demo's road: the second plant bills its trader's load 6501, "&Detalhes"
// opens "Notas Faturadas", and "&Duplicata" on note 6590 sends Osmira's
// duplicata of the distributed list to the printer port.
class DuplicataDemo : public testsupport::ErpTest {};

TEST_F(DuplicataDemo, DuplicataOnTheListsNoteGoesToThePort) {
    const std::string porta = (std::filesystem::temp_directory_path() / ("dup_demo_" + std::to_string(::getpid()))).string();
    std::remove(porta.c_str());
    ::setenv("FAT_PORTA_LPT1", porta.c_str(), 1);
    erp.LoadDemo();
    vcl::CreateForm<TF_PesquisaGlobal2>(nullptr, F_PesquisaGlobal2);
    TF_Faturamento* f = nullptr;
    billing_test::WorkspaceNoRomaneio(f, 6501);
    auto& ui = erp.Ui();
    billing_test::FaturaNaSegundaPlanta(ui, f, [&](TF_Nota_Faturada& n) {
        ASSERT_TRUE(n.Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(6590.0)));
        n.DBGrid1->SelectedRows.SetCurrentRowSelected(true);
        ui.Click(n.b_imprime_duplicata);
    });
    const auto l = Linhas(Le(porta));
    ::unsetenv("FAT_PORTA_LPT1");
    std::remove(porta.c_str());
    std::remove(ArquivoDup().c_str());
    ASSERT_GE(l.size(), 37u) << testing::PrintToString(ui.Texts());
    EXPECT_EQ(l.front(), "\x1B\x0F");
    EXPECT_EQ(l.back(), "\x1B\x12");
    EXPECT_EQ(l[15], Col(48, "CASA DE CARNES PRIMAVERA LTDA"));
    // The distributed list's duplicata: the note itself for its total.
    EXPECT_NE(l[10].find("6.680,47"), std::string::npos);
    f->Free();
    rtl::TComponent::FreeAndNil(F_PesquisaGlobal2);
}

}  // namespace
}  // namespace saida_test
