#pragma once
// A small fixture of manual invoices as the host's manual-invoice screen
// leaves them: the customers (a company, a person and a foreign buyer), a
// carrier, products with classifications and ICMS groups, the companies with
// their SIF (the ERP's master data), the notes with their items, titles and
// tax rows, and their keys under key 0.
#include <string>
#include <vector>

#include "boundary/U_TelasHost.h"
#include "rdprint/RDprint.h"
#include "support/ErpFixture.h"

namespace notas_avulsas_test {

struct Item {
    int produto = 101;  // 101..109: each its own classification; 0: none
    std::string descricao = "CONTRAFILE BOVINO RESFRIADO";
    double quantidade = 2;
    double peso = 20;
    double valor = 25;
    std::string unidade = "KG";  // "0": quantity and price read as 0
    std::string cst = "000";     // "051": its ICMS group's observation prints
    std::string tipo = "P";      // "S": a service
    double irrf = 0;             // income tax withheld, percent
    double iss = 0;
};

struct Titulo {
    std::string numero = "123-1";
    std::string vencimento = "2026-03-20";
    double valor = 250;
    std::string vencimentoOriginal = "";  // none: the due date
};

// A discount of the note as the host's screen keeps it.
struct Desconto {
    std::string tipo = "PR";
    double percentual = 5;
    double valor = 75;
};
struct Nota {
    int id = 1;
    int empresa = 1;
    double numero = 456;
    std::string situacao = "A";
    int cliente = 1;  // 1 legal person, 2 natural person, 3 foreign
    std::string tipoFrete = "F";  // "C": CIF
    double frete = 0;
    double valorTotal = -1;  // -1: the items' total plus the freight
    std::vector<Item> itens{Item{}};
    std::vector<Titulo> titulos{};
    std::string observacaoCorpo = "";
    std::string observacoesAdicionais = "";
    bool propriedade = false;  // addressed to the fixture's rural property
    bool categoria = true;     // without one the note is not selected
    bool tributos = true;      // an ICMS tax row
    std::vector<Desconto> descontos{};
};

// n default items of 500,00 each.
std::vector<Item> Itens(int n);
// An amount as the forms print it ("###,###,##0.00"), below a million.
std::string Reais(double v);

class NotasAvulsas : public testsupport::ErpTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void Cria(const Nota& n);
    void Chaves(const std::vector<int>& ids);
    void Limpa();  // every note and the key list, for case tables

    using Rotina = void (*)(rtl::TComponent*, rdprint::TRDprint*);
    // Runs a layout with the manual-invoice screen; the set-up dialog
    // answered OK (or Cancel), the component's preview option as the host
    // left it; true when the layout ended by the silent abort.
    bool Roda(Rotina layout, bool setup = true, bool previa = false);
    const rdprint::TJob* Job() { return rd_->Job(); }
    int Paginas() { return Job() ? int(Job()->Paginas.size()) : 0; }
    std::string Linha(int pagina, int linha);
    // The text written at (linha, coluna) of the page, "" when none.
    std::string Em(int pagina, int linha, int coluna, rdprint::TFonte* estilo = nullptr);
    std::string Situacao(int id);

private:
    TF_Nota_Avulsa* tela_ = nullptr;
    rdprint::TRDprint* rd_ = nullptr;
    bool setup_ = true;
    int proximoItem_ = 1;
    int proximoTitulo_ = 1;
};

}  // namespace notas_avulsas_test
