#pragma once
// A small fixture of billed outbound notes as the invoiced-notes screen
// shows them: the plants (companies 1, 4 and 5), customers, carrier,
// products with their classifications and ICMS group, the fiscal price
// table, the loading list with its driver and seal (the ERP's master data),
// the notes with their order, items, discounts, titles and tax lines, and
// the screen on its list. Printing goes through the screen's print command
// with the layouts registered as exports.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "billing/U_nota_faturada.h"
#include "db/Query.h"
#include "rdprint/Job.h"
#include "support/ErpFixture.h"

namespace saida_test {

// The outbound layouts entered in the module's export table, as the module
// does for its exports.
void RegistraLayouts();

struct Item {
    int produto = 1;  // 1..13: sold by weight; 20: by a billing unit ("CX")
    double quantidade = 10;
    double peso = 100;
    double valor = 20;
};

// n items by weight, of the products 1..13 in turn.
std::vector<Item> Itens(int n, double valor = 20, double quantidade = 10);

struct Nota {
    int id = 1001;
    int empresa = 1;
    int cliente = 1;  // 1: legal person in SP; 2: foreign ("E"); 3: SUFRAMA in AM
    std::string situacao = "G";
    double numero = 0;  // NOTA_SAIDA before printing
    std::vector<Item> itens{Item{}};
    int titulos = 2;
    std::vector<double> descontos{};  // promotional discounts (their values)
    std::string observacaoCorpo{};
    double frete = 0;
    int categoria = 1;  // 1 ("VENDA"); the tests add the others they need
};

class SaidaNotas : public testsupport::ErpTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void Cria(const Nota& n);
    // Removes every note and what Cria made with it (for case tables).
    void Limpa();
    void ControlaFormulario(double valor);
    void Layout(const std::string& exportacao);  // IMPRIME_NOTA_SAIDA

    TF_Nota_Faturada& Tela() { return *tela_; }
    // Selects the notes on the screen (the first one current), answers the
    // printer set-up (preview or print to a file) and, under controla_formulario
    // above 0, the number dialog with `primeiro`; clicks "&Nota Fiscal".
    // False when the call ended in the silent abort.
    bool Imprime(const std::vector<int>& notas, bool previa = true, double primeiro = 0);

    // The screen's line of business: "FRIG" puts the notes under key 0,
    // any other in its clausula_in list.
    std::string Ramo = "FRIG";
    // The printer set-up answers Cancel.
    bool CancelaSetup = false;
    // Every job the preview showed, in order.
    std::vector<rdprint::TJob> Jobs;
    // The bytes the components sent to the printer (their port) in the last
    // Imprime.
    std::string Impresso() const;
    // A page as text (past the grid), line l counted from 1.
    std::string Linha(size_t job, int l) const;
    // The text written at exactly (linha, coluna) of the job's first page,
    // "" when none; the style through `estilo`.
    std::string Em(size_t job, int linha, int coluna, rdprint::TFonte* estilo = nullptr) const;
    // The same on any page (counted from 1).
    std::string EmPagina(size_t job, size_t pagina, int linha, int coluna) const;
    std::string LinhaPagina(size_t job, size_t pagina, int l) const;

    std::string Situacao(int nota);
    double NumeroNota(int nota);
    std::vector<std::string> Titulos(int nota);
    // The file behind the screen's components' port.
    const std::string& ArquivoPorta() const { return arquivoPorta_; }

private:
    TF_Nota_Faturada* tela_ = nullptr;
    std::string arquivoPorta_;
};

// The bank-slip forms on the notes' titles.
class Boletos : public SaidaNotas {
protected:
    // Runs the export on the slip query as a slip dialog prepares it: one
    // row per title of the notes, in title order, numbered from `primeiro`;
    // the printer set-up answered with the preview, or else with printing
    // to the port file (Impresso).
    void Imprime(const std::string& exportacao, double primeiro, bool previa = true);
    // Every title's NUMERO_TITULO_BANCO "/" SITUACAO, in title order.
    std::vector<std::string> Numeros();
    // The text at (linha, coluna) of page p.
    std::string Pg(size_t p, int linha, int coluna) const { return EmPagina(0, p, linha, coluna); }

private:
    std::unique_ptr<db::TQuery> q_;
};

// The forms of the companies outside the meat lines: the notes go to the
// screen's list, each with its loading-list rows.
class SaidaLista : public SaidaNotas {
protected:
    void SetUp() override;
    // A note and its loading-list rows of its order (GE, EX, GE, ...).
    void CriaNota(const Nota& n, int LinhasRomaneio = 1);
    void LimpaTudo();
    size_t Paginas() const { return Jobs.at(0).Paginas.size(); }
    std::string Em(size_t pagina, int linha, int coluna) const { return EmPagina(0, pagina, linha, coluna); }
};

}  // namespace saida_test
