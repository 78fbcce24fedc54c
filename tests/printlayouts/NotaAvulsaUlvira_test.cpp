// The Ulvira manual invoice: the notes as text lines with the printer's
// control codes in "Nota.txt", then the file unchanged to the port.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Devolucoes.h"
#include "NotasAvulsas.h"
#include "boundary/ChamadaImpressao.h"
#include "db/Database.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Ulvira.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "support/PastaDeTrabalho.h"

namespace notas_avulsas_test::ulvira {
namespace {

using U_Impressao_Nota_Avulsa_Ulvira::ImpressaoNotaAvulsaUlvira;

const std::string ESC = "\x1B";

std::string Le(const std::string& arquivo) {
    std::ifstream f(arquivo, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<std::string> Linhas(const std::string& bytes) {
    std::vector<std::string> v;
    for (size_t i = 0; i < bytes.size();) {
        size_t f = bytes.find("\r\n", i);
        if (f == std::string::npos) f = bytes.size();
        v.push_back(bytes.substr(i, f - i));
        i = f + 2;
    }
    return v;
}

std::string Col(int coluna, const std::string& texto) { return std::string(size_t(coluna - 1), ' ') + texto; }

// Where the form writes its file: the process's own folder.
std::string ArquivoNota() { return rtl::PrivateTempDir() + U_Impressao_Nota_Avulsa_Ulvira::Arquivo; }

constexpr int Cabecalho = 16;  // the header's lines
constexpr int Pagina = 36;     // a form: header, 14 body lines, total block, 3 blank lines
const std::string Para = ESC + "\x12" + Col(6, "A TRANSPORTAR");
const std::string De = Col(8, "DE TRANSPORTE");

class NotaAvulsaUlvira : public NotasAvulsas {
protected:
    void SetUp() override {
        NotasAvulsas::SetUp();
        // A working folder of the process's own, for what another session
        // sharing it would leave there.
        pasta_.Entra("ulvira_");
        std::remove(ArquivoNota().c_str());
        porta_ = (std::filesystem::temp_directory_path() / ("ulvira_porta_" + std::to_string(::getpid()))).string();
        std::remove(porta_.c_str());
        ::setenv("FAT_PORTA_LPT1", porta_.c_str(), 1);
        // The form reads the customer's own address.
        Exec("UPDATE KORVA_FIN.CLIENTE SET ENDERECO = 'RUA DAS FLORES', NUMERO = '12', BAIRRO = 'CENTRO', "
             "CIDADE = 'CAMPINAS', CEP = '13010000', INSCRICAO_ESTADUAL = '110042490114' WHERE CODIGO_CLIENTE = 1");
    }
    void TearDown() override {
        ::unsetenv("FAT_PORTA_LPT1");
        std::remove(porta_.c_str());
        std::remove(ArquivoNota().c_str());
        pasta_.Sai();
        NotasAvulsas::TearDown();
    }
    void Uma(const Nota& n) {
        Limpa();
        Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA_DESCONTO");
        Cria(n);
        Chaves({n.id});
    }
    void Desconto(int nota, const char* tipo, double percentual, double valor) {
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA_DESCONTO (ID_NOTA_SAIDA_DESCONTO, SEQUENCIAL_NOTA_SAIDA, TIPO, VALOR, PERCENTUAL) "
             "VALUES (" + std::to_string(++desconto_) + ", " + std::to_string(nota) + ", '" + tipo + "', " +
             devolucoes_test::Num(valor) + ", " + devolucoes_test::Num(percentual) + ")");
    }
    // The run; what the port received, as lines.
    std::vector<std::string> Porta() {
        std::remove(porta_.c_str());
        Roda(&ImpressaoNotaAvulsaUlvira);
        bytes_ = Le(porta_);
        EXPECT_EQ(bytes_, Le(ArquivoNota()));  // the file, unchanged
        return Linhas(bytes_);
    }
    std::string porta_, bytes_;
    testsupport::PastaDeTrabalho pasta_;
    int desconto_ = 0;
};

TEST_F(NotaAvulsaUlvira, ItemsDiscountAndInstalments) {
    Nota n{.numero = 4321, .itens = {Item{101, "PICANHA BOVINA", 2, 10, 60},
                                     Item{102, "CONTRAFILE BOVINO RESFRIADO EM PECAS INTEIRAS DE 4 KG", 3, 12, 35.5},
                                     Item{103, "MAMINHA", 1, 5, 48}},
           .titulos = {Titulo{"4321-1", "2026-03-20", 500}, Titulo{"4321-2", "2026-04-20", 566}}};
    Uma(n);
    Desconto(1, "PR", 5, 50);
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = NULL WHERE NUMERO_TITULO = '4321-2'");
    // an issue stamped with its hour prints as the day alone
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET DATA_EMISSAO = DATA_EMISSAO + 14.5 / 24");
    const std::vector<std::string> l = Porta();
    ASSERT_EQ(int(l.size()), Pagina);
    // Header: line spacing, double strike around the number, the recipient.
    EXPECT_EQ(l[0], ESC + "0");
    EXPECT_EQ(l[1], ESC + "2");
    EXPECT_EQ(l[2], ESC + "G");
    EXPECT_EQ(l[3], ESC + "\x12" + Col(70, "    4321"));
    EXPECT_EQ(l[4], ESC + "H");
    EXPECT_EQ(l[6], Col(61, "5101   "));
    EXPECT_EQ(l[7], Col(61, "02/03/2026"));
    EXPECT_EQ(l[10], Col(9, "MERCADO CENTRAL LTDA                        ") + "    13010000");
    EXPECT_EQ(l[13], Col(9, "12.345.678/0001-95     ") + std::string(24, ' ') + "110042490114    ");
    // Seven body lines, then seven blank ones before the total block.
    // Quantity to column 9, description 11-48, price to 58, total to 70.
    EXPECT_EQ(l[16], "        2 PICANHA BOVINA" + std::string(27, ' ') + "60,0000      600,00");
    EXPECT_EQ(l[17], "        3 CONTRAFILE BOVINO RESFRIADO EM PECAS I   35,5000      426,00");
    EXPECT_EQ(l[19], "  DESCONTO PROMOCIONAL (  5,00% )" + std::string(32, ' ') + "50,00");
    EXPECT_EQ(l[20], Col(13, "VENCIMENTO(s):"));
    // The due dates in the database's order of the grouped rows.
    EXPECT_EQ(l[21], Col(14, "C/APRES  -        566,00"));
    EXPECT_EQ(l[22], Col(14, "20/03/2026  -        500,00"));
    for (int k = 23; k < 30; ++k) EXPECT_EQ(l[size_t(k)], "") << k;
    // Without an observation the total stands at column 59.
    EXPECT_EQ(l[30], "");
    EXPECT_EQ(l[31], "");
    EXPECT_EQ(l[32], Col(59, "    1.266,00"));
    EXPECT_EQ(Situacao(1), "I");
    devolucoes_test::ComparaArquivoGolden(bytes_, "nota_avulsa_ulvira.txt");
}

TEST_F(NotaAvulsaUlvira, TwelveAndThirteenItems) {
    for (int itens : {12, 13}) {
        SCOPED_TRACE(itens);
        Uma(Nota{.itens = Itens(itens)});
        const std::vector<std::string> l = Porta();
        ASSERT_EQ(int(l.size()), 2 * Pagina - 14 + 14);
        // The first page: twelve items, the carried sum, seven blank lines.
        EXPECT_EQ(l[Cabecalho + 12], Para + std::string(40, ' ') + "    6.000,00");
        for (int k = 1; k <= 7; ++k) EXPECT_EQ(l[size_t(Cabecalho + 12 + k)], "");
        // The second page's header, then the 13th item after the carried sum
        // or, without a row to follow, no carry line at all.
        const size_t segunda = size_t(Cabecalho + 20);
        EXPECT_EQ(l[segunda + 3], ESC + "\x12" + Col(70, "     456"));
        if (itens == 13) {
            EXPECT_EQ(l[segunda + Cabecalho], De + std::string(40, ' ') + "    6.000,00");
            EXPECT_NE(l[segunda + Cabecalho + 1].find("500,00"), std::string::npos);
            EXPECT_EQ(l[segunda + Cabecalho + 2], "");
        } else {
            EXPECT_EQ(l[segunda + Cabecalho], "");
        }
        EXPECT_EQ(l[segunda + Cabecalho + 16], Col(59, itens == 12 ? "    6.000,00" : "    6.500,00"));
    }
}

TEST_F(NotaAvulsaUlvira, CarriedSumKeepsGrowingOverThreePages) {
    Uma(Nota{.itens = Itens(25)});
    const std::vector<std::string> l = Porta();
    std::vector<std::string> carry;
    for (const std::string& s : l)
        if (s.rfind(Para, 0) == 0 || s.rfind(De, 0) == 0) carry.push_back(s.substr(s.size() - 12));
    // 12 items, then the carry line and 11 items, then the carry line and two.
    EXPECT_EQ(carry, (std::vector<std::string>{"    6.000,00", "    6.000,00", "   11.500,00", "   11.500,00"}));
}

TEST_F(NotaAvulsaUlvira, ObservationPrintsItsFirst165) {
    std::string obs;
    for (int k = 0; k < 20; ++k) obs += "OBSERVACAO" + std::string(1, char('A' + k));  // 11 a piece, 220
    Uma(Nota{.observacaoCorpo = obs.substr(0, 200)});
    const std::vector<std::string> l = Porta();
    EXPECT_EQ(l[30], " " + obs.substr(0, 55));
    EXPECT_EQ(l[31], " " + obs.substr(55, 55));
    EXPECT_EQ(l[32], " " + obs.substr(110, 55) + " " + "      500,00");
}

TEST_F(NotaAvulsaUlvira, FormControlNumbersEveryNoteOfTheFile) {
    // The run over `ids`: the form number's line of each note's form.
    auto numeros = [this](const std::vector<int>& ids) {
        Chaves(ids);
        const std::vector<std::string> l = Porta();
        EXPECT_EQ(l.size(), ids.size() * size_t(Pagina));
        std::vector<std::string> n;
        for (size_t k = 3; k < l.size(); k += size_t(Pagina)) n.push_back(l[k]);
        return n;
    };
    auto linha = [](const char* numero) { return ESC + "\x12" + Col(70, numero); };
    auto nota = [this](int id, const char* coluna) {
        return Scalar(std::string("SELECT ") + coluna + " FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                      std::to_string(id));
    };
    auto sequencia = [this] {
        return Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").AsFloat();
    };
    Limpa();
    Exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = 1");
    Cria(Nota{.id = 1});
    Cria(Nota{.id = 2});
    EXPECT_EQ(numeros({1, 2}), (std::vector<std::string>{linha("     101"), linha("     102")}));
    for (int id : {1, 2}) {
        EXPECT_EQ(nota(id, "SERIE").AsString(), "U");
        EXPECT_EQ(nota(id, "NOTA_SAIDA").AsFloat(), 100 + id);
        EXPECT_EQ(Situacao(id), "I");
    }
    EXPECT_EQ(sequencia(), 102);

    // Note 1 printed again, after later forms took the sequence to 110: it
    // keeps the number it was printed with and leaves the sequence where it
    // stands; a new note of the same run takes the next number.
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 110 WHERE CODIGO_EMPRESA = 1");
    Cria(Nota{.id = 3});
    EXPECT_EQ(numeros({1, 3}), (std::vector<std::string>{linha("     101"), linha("     111")}));
    EXPECT_EQ(nota(1, "NOTA_SAIDA").AsFloat(), 101);
    EXPECT_EQ(nota(3, "NOTA_SAIDA").AsFloat(), 111);
    EXPECT_EQ(Situacao(3), "I");
    EXPECT_EQ(sequencia(), 111);
}

// With form control each note's number and write-back are one transaction
// of the layout's own, committed note by note: the run leaves neither a
// transaction nor the sequence's lock behind, and a note whose write-back
// fails is rolled back alone. A transaction the host had open stays the
// host's.
TEST_F(NotaAvulsaUlvira, FormControlCommitsEachNoteAndReleasesTheSequence) {
    Limpa();
    Exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = 1");
    Cria(Nota{.id = 1});
    Chaves({1});
    Porta();
    EXPECT_FALSE(erp.Engine().InTransaction());
    EXPECT_FALSE(erp.Engine().HoldsLocks());
    EXPECT_EQ(Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").AsFloat(), 101);

    // The second note's write-back fails: the first stays written and goes
    // to the printer, the second and its number are rolled back and none of
    // its lines is printed, the error reaches the caller.
    Limpa();
    Cria(Nota{.id = 1});
    Cria(Nota{.id = 2});
    Chaves({1, 2});
    Exec("CREATE OR REPLACE TRIGGER KORVA_MAT.TRG_FALHA_SEQUENCIA BEFORE UPDATE ON KORVA_MAT.NOTA_SAIDA_SEQUENCIA "
         "FOR EACH ROW BEGIN IF :NEW.SEQUENCIA_NOTA = 103 THEN RAISE_APPLICATION_ERROR(-20001, 'falha'); END IF; END;");
    std::remove(porta_.c_str());
    EXPECT_ANY_THROW(Roda(&ImpressaoNotaAvulsaUlvira));
    const std::vector<std::string> enviadas = Linhas(Le(porta_));
    ASSERT_EQ(int(enviadas.size()), Pagina);
    EXPECT_EQ(enviadas[3], ESC + "\x12" + Col(70, "     102"));
    EXPECT_FALSE(erp.Engine().InTransaction());
    EXPECT_FALSE(erp.Engine().HoldsLocks());
    EXPECT_EQ(Scalar("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1").AsFloat(), 102);
    EXPECT_EQ(Situacao(1), "I");
    EXPECT_EQ(Scalar("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 2").AsFloat(), 456);
    EXPECT_EQ(Situacao(2), "A");
    EXPECT_EQ(Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").AsFloat(), 102);
    Exec("DROP TRIGGER KORVA_MAT.TRG_FALHA_SEQUENCIA");

    // Inside the host's transaction the layout ends nothing of it.
    Limpa();
    Cria(Nota{.id = 1});
    Chaves({1});
    erp.Database().StartTransaction();
    Porta();
    EXPECT_TRUE(erp.Engine().InTransaction());
    erp.Database().Rollback();
    EXPECT_EQ(Situacao(1), "A");
    EXPECT_EQ(Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").AsFloat(), 102);
}

TEST_F(NotaAvulsaUlvira, EmptySelectionAndAPortThatCannotBeWritten) {
    Limpa();
    EXPECT_TRUE(Porta().empty());  // the empty file goes out
    Uma(Nota{});
    ::setenv("FAT_PORTA_LPT1", "/nonexistent/dir/port", 1);
    EXPECT_THROW(Roda(&ImpressaoNotaAvulsaUlvira), rtl::Exception);
    // The file stays for another try; the note written stays written.
    EXPECT_FALSE(Le(ArquivoNota()).empty());
    EXPECT_EQ(Situacao(1), "I");
}

// Another session sharing the working folder leaves its "Nota.txt" there,
// or a link in its place: this run's file is the process's own, so what is
// there stays as it is and the port gets this run's note.
TEST_F(NotaAvulsaUlvira, TheFileIsTheProcesssOwnNotTheWorkingFolders) {
    namespace fs = std::filesystem;
    const std::string alheio = "NOTAS DE OUTRA SESSAO\r\n";
    const fs::path alvo = fs::current_path() / "alvo.txt";
    for (bool link : {false, true}) {
        SCOPED_TRACE(link ? "link" : "file");
        Uma(Nota{.itens = Itens(3)});
        fs::remove(U_Impressao_Nota_Avulsa_Ulvira::Arquivo);
        if (link) {
            std::ofstream(alvo, std::ios::binary) << alheio;
            fs::create_symlink(alvo, U_Impressao_Nota_Avulsa_Ulvira::Arquivo);
        } else {
            std::ofstream(U_Impressao_Nota_Avulsa_Ulvira::Arquivo, std::ios::binary) << alheio;
        }
        Porta();
        EXPECT_NE(bytes_.find("1.500,00"), std::string::npos);
        EXPECT_EQ(bytes_.find("OUTRA SESSAO"), std::string::npos);
        EXPECT_EQ(Le(link ? alvo.string() : U_Impressao_Nota_Avulsa_Ulvira::Arquivo), alheio);
        EXPECT_EQ(Situacao(1), "I");
    }
}

TEST_F(NotaAvulsaUlvira, HostsPrintCallReachesTheExport) {
    Uma(Nota{.itens = Itens(3)});
    std::ostringstream saida;
    std::string erro;
    ASSERT_EQ(ChamadaImpressao::Chama("ex_impressao_nota_avulsa_ulvira", {"1"}, false, saida, erro), 0) << erro;
    EXPECT_NE(Le(porta_).find("1.500,00"), std::string::npos);
    EXPECT_EQ(Situacao(1), "I");
}

}  // namespace
}  // namespace notas_avulsas_test::ulvira
