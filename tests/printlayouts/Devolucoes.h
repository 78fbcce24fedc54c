#pragma once
// A small fixture of customer returns as the host's return screen leaves
// them: the customer, carrier, products and ICMS group (the ERP's master
// data), the returned outbound invoice, the return's inbound invoice with
// its tax rows, the return with its items, and the keys under key 0.
#include <memory>
#include <string>
#include <vector>

#include "boundary/U_TelasHost.h"
#include "rdprint/RDprint.h"
#include "support/ErpFixture.h"

namespace devolucoes_test {

struct Item {
    // 1: sold by the kilogram; 2: by the box; 3: by the kilogram, its ICMS
    // group with an observation; 4: without product code, its ICMS group's
    // observation on two lines (CR LF).
    int produto = 1;
    double quantidade = 1;
    double peso = 1;
    double valor = 10;
    std::vector<std::string> lotes{};  // the lot numbers it brings back
};

struct Desconto {
    std::string tipo = "PR";
    double percentual = 5;
    double valor = 0;
};

struct Devolucao {
    int id = 1;
    double notaEntrada = 5001;
    std::string situacaoNota = "A";        // the inbound invoice's
    std::string situacaoDevolucao = "A";   // the return's
    std::string observacao = "";
    std::string observacoesNota = "";      // the inbound invoice's OBSERVACOES
    std::vector<Item> itens{Item{}};
    int propriedadeNota = 0;               // NOTA_ENTRADA.ID_PROPRIEDADE_RURAL
    int notasDevolvidas = 1;               // returned invoices
    double descontoPromocional = 0;        // value of a 5 % promotional discount
    int empresa = 1;                       // the company of the returned invoices
    std::string tipoNota = "";             // DEVOLUCAO_CLIENTE.TIPO_NOTA
    std::vector<Desconto> descontos{};     // further discounts of the first returned invoice
    std::string observacaoCorpo = "";      // the returned invoices' body observation
    int propriedadeAgr = 0;                // the first returned invoice's KORVA_AGR property
    double volumes = 2;                    // each returned invoice's QUANTIDADE_VOLUMES
    bool pedido = false;                   // the returned invoices' orders, an item per product
};

class Devolucoes : public testsupport::ErpTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The return's rows; its keys go under key 0 with Chaves.
    void Cria(const Devolucao& d);
    void Chaves(const std::vector<int>& ids);
    // Removes every return and what Cria made with it (for case tables).
    void Limpa();
    void ControlaFormulario(const char* valor);  // "0", "1" or "NULL"

    // The calling screen.
    TF_Devolucao_Nota_Saida* Tela();
    // Runs a layout routine with the screen, the print dialog (when the
    // layout shows it) answered OK or Cancel.
    void Roda(void (*layout)(rtl::TComponent*, rdprint::TRDprint*), bool dialogo, bool confirma = true);
    rdprint::TRDprint* Rd() { return rd_; }
    const rdprint::TJob& Job();
    // The page as text, lines counted from 1, past the grid.
    std::string Linha(int pagina, int linha);
    // The text written at (linha, coluna) of the page, "" when none; with
    // `estilo` the style set it was written in.
    std::string Em(int pagina, int linha, int coluna, rdprint::TFonte* estilo = nullptr);
    int Paginas() { return int(Job().Paginas.size()); }

private:
    TF_Devolucao_Nota_Saida* tela_ = nullptr;
    rdprint::TRDprint* rd_ = nullptr;
    int proximoItem_ = 1;
    int proximaConta_ = 1;
};

// A job's page as text, lines counted from 1, past the grid; the text
// written at (linha, coluna), "" when none, with `estilo` its style set.
std::string LinhaDoJob(const rdprint::TJob& job, int pagina, int linha);
std::string TextoEm(const rdprint::TJob& job, int pagina, int linha, int coluna, rdprint::TFonte* estilo = nullptr);
// The plant's impressao.ini for one test: while it lives, the program's
// folder is one of the test process's own holding the file with `texto`.
class AjustesDaPlanta {
public:
    explicit AjustesDaPlanta(const std::string& texto);
    ~AjustesDaPlanta();
    AjustesDaPlanta(const AjustesDaPlanta&) = delete;
    AjustesDaPlanta& operator=(const AjustesDaPlanta&) = delete;

private:
    std::string pasta_;
};

// The statements sent on "Data_Base" while it lives, in their order, each
// as the module wrote it (its lines ended by "\n"); the database's
// connection comes back after.
class RegistroSql {
public:
    explicit RegistroSql(testsupport::ErpDatabase& erp);
    ~RegistroSql();
    RegistroSql(const RegistroSql&) = delete;
    RegistroSql& operator=(const RegistroSql&) = delete;
    const std::vector<std::string>& Textos() const;
    // Whether a statement holds `trecho`.
    bool Tem(const std::string& trecho) const;

private:
    testsupport::ErpDatabase& erp_;
    std::shared_ptr<std::vector<std::string>> textos_;
};

// A number and a text as SQL literals of the fixtures' statements.
std::string Num(double v);
std::string Lit(const std::string& s);

// Compares a page with its golden file under data/ (FAT_GOLDEN=1 rewrites it).
void ComparaGolden(const rdprint::TJob& job, int pagina, const std::string& arquivo);
// The texts of the job that share a printed position (a character of each,
// blanks aside, on the same cells of a page's line) or lie below the page's
// last line (Ultima, 0: the job's), one entry "page p, line l: ..." each;
// none when every text has a place of its own.
std::vector<std::string> Sobreposicoes(const rdprint::TJob& job, int Ultima = 0);
// The running titles on the job's first page (its texts that open with
// Prefixo): their numbers in print order, and the last line they take.
struct Corridos {
    std::vector<std::string> Numeros;
    int Ultima = 0;
};
Corridos TitulosCorridos(const rdprint::TJob& job, const std::string& Prefixo);
// The instalments on the job's first page (due dates "dd/mm/yyyy" at the
// form's date columns) against its item rows (a product code, digits alone,
// at column Codigo): how many there are, the last instalment's line, the
// first row's line, and the lines that carry both.
struct ParcelasEItens {
    int Parcelas = 0;
    int UltimaParcela = 0;
    int PrimeiroItem = 0;
    std::vector<int> Ambos;
};
ParcelasEItens ParcelasSobreItens(const rdprint::TJob& job, const std::vector<int>& ColunasData, int Codigo);
// Prefixo "1" .. Prefixo "n".
std::vector<std::string> Numerados(const std::string& Prefixo, int n);
// A file's bytes against the golden file (FAT_GOLDEN=1 writes it).
void ComparaArquivoGolden(const std::string& texto, const std::string& arquivo);
// A file's bytes, "" when there is none (what a port file received).
std::string LeArquivo(const std::string& caminho);

}  // namespace devolucoes_test
