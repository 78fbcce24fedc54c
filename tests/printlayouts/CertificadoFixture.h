#pragma once
// The fixture invoice of the certificate tests and the layout of the test's
// own: it is registered as an export under the names the tests configure,
// checks that the dialog opened the job before the call and runs what the
// test gives it.
#include <functional>
#include <string>

#include "support/ErpFixture.h"

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace certificados {

using TF = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

// Invoice 12002 of company 1 (key 500): two items of the edible product 101
// (with a certificate description), one of the inedible 102, one without a
// product; customer 10.
inline constexpr double kSequencial = 500;

struct TChamada {
    bool JobAberto = false;
    int Linhas = 0, Colunas = 0, LPP = -1, Fonte = -1;
    std::string Campos;  // Q_Relatorio's field names, ";"-joined
};

class CertificadoTest : public testsupport::ErpTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers the test layout under `nome` (what it does: `corpo`).
    static void Registra(const std::string& nome);
    void Configura(const std::string& guia, const std::string& certificado, const char* calculo = nullptr);

    // Shows the dialog for the fixture invoice through its opener and runs
    // `acao` in it as the user; the dialog prints to a file.
    void NoDialogo(const std::function<void(TF&)>& acao);
    // Chooses the kind and clicks "&Imprime" (or "&Visualiza", whose preview
    // is closed at once); the page text of the job, uncut ("" when none).
    std::string Imprime(TF& f, int tipo, bool visualiza = false);

    std::string porta_;
};

// What the test layout saw at its last call, and what it runs.
extern TChamada UltimaChamada;
extern int Chamadas;
extern std::function<void(TF&)> CorpoDoLayout;

// The text of a read-back page at line and column (1-based), `n` characters.
std::string Celula(const std::string& pagina, int linha, int coluna, int n);

}  // namespace certificados
