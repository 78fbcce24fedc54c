// The Parvel manual invoice: products from line 25 and services from line
// 39, each area carried over with its own sum, the income tax withheld
// below its service; a preview with its print button inactive, notes
// marked printed only when the set-up switched the preview off.
#include <gtest/gtest.h>

#include <sstream>

#include "Devolucoes.h"
#include "NotasAvulsas.h"
#include "boundary/ChamadaImpressao.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Parvel.h"
#include "rdprint/RDprintForms.h"
#include "rtl/Exception.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

namespace notas_avulsas_test::parvel {
namespace {

using U_Impressao_Nota_Avulsa_Parvel::ImpressaoNotaAvulsaParvel;

const std::string Para = "A TRANSPORTAR....    ";
const std::string De = "DE TRANSPORTE ..... ";

Item Servico(std::string descricao = "MANUTENCAO DE CAMARA FRIA", double irrf = 0) {
    return Item{.produto = 0, .descricao = std::move(descricao), .peso = 1, .valor = 100, .tipo = "S", .irrf = irrf};
}

class NotaAvulsaParvel : public NotasAvulsas {
protected:
    bool previa_ = true;          // the set-up leaves the preview on
    bool botaoAtivo_ = true;      // the preview's print button, as shown
    bool mostrouPrevia_ = false;
    void SetUp() override {
        NotasAvulsas::SetUp();
        erp.Ui().OnModal("TRDprintSetup", [this](vcl::TCustomForm& f) {
            static_cast<rdprint::TRDprintSetup&>(f).ckPreview->SetChecked(previa_);
            f.SetModalResult(vcl::mrOk);
        });
        erp.Ui().OnModal("TRDprintPreview", [this](vcl::TCustomForm& f) {
            mostrouPrevia_ = true;
            botaoAtivo_ = static_cast<rdprint::TRDprintPreview&>(f).btImprimir->Enabled();
            f.SetModalResult(vcl::mrCancel);
        });
    }
    void Uma(const Nota& n) {
        Limpa();
        Cria(n);
        Chaves({n.id});
    }
};

TEST_F(NotaAvulsaParvel, PreviewOnWritesNothingPrintedWritesBack) {
    Uma(Nota{});
    Roda(&ImpressaoNotaAvulsaParvel);
    EXPECT_TRUE(mostrouPrevia_);
    EXPECT_FALSE(botaoAtivo_);
    EXPECT_EQ(Situacao(1), "A");
    previa_ = false;
    mostrouPrevia_ = false;
    Roda(&ImpressaoNotaAvulsaParvel);
    EXPECT_FALSE(mostrouPrevia_);
    EXPECT_EQ(Situacao(1), "I");
    EXPECT_EQ(Em(1, 69, 71), "000456");
    // Printed again: no write-back of a note already printed.
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 999 WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    Roda(&ImpressaoNotaAvulsaParvel);
    EXPECT_EQ(Em(1, 6, 70), "000999");
    // A cancelled set-up writes nothing.
    Uma(Nota{});
    erp.Ui().OnModal("TRDprintSetup", [](vcl::TCustomForm& f) { f.SetModalResult(vcl::mrCancel); });
    Roda(&ImpressaoNotaAvulsaParvel);
    EXPECT_EQ(Situacao(1), "A");
}

TEST_F(NotaAvulsaParvel, ProductAreaCarriesOverAtTenLines) {
    for (int n : {10, 11}) {
        SCOPED_TRACE(n);
        Uma(Nota{.itens = Itens(n)});
        Roda(&ImpressaoNotaAvulsaParvel);
        ASSERT_EQ(Paginas(), n == 10 ? 1 : 2);
        EXPECT_EQ(Em(1, 25, 8), "CONTRAFILE BOVINO RESFRIADO");
        EXPECT_EQ(Em(1, 34, 8), "CONTRAFILE BOVINO RESFRIADO");
        EXPECT_EQ(Em(1, 25, 65), "    500,00");
        if (n == 10) {
            EXPECT_EQ(Em(1, 35, 28), "");
            EXPECT_EQ(Em(1, 47, 70), "  5.000,00");
            EXPECT_EQ(Em(1, 42, 70), "");  // no services, no service boxes
            continue;
        }
        EXPECT_EQ(Em(1, 35, 28), Para + "5.000,00");
        EXPECT_EQ(Em(1, 47, 67), "**********");
        EXPECT_EQ(Em(1, 56, 2), "**");
        EXPECT_EQ(Em(1, 42, 70), "");
        EXPECT_EQ(Em(1, 69, 71), "000456");
        EXPECT_EQ(Em(1, 69, 24), "");
        EXPECT_EQ(Em(2, 6, 70), "000456");
        EXPECT_EQ(Em(2, 18, 74).size(), 8u);  // the server's time
        EXPECT_EQ(Em(1, 18, 74), "");
        EXPECT_EQ(Em(2, 25, 8), De + "5.000,00");
        EXPECT_EQ(Em(2, 26, 8), "CONTRAFILE BOVINO RESFRIADO");
        EXPECT_EQ(Em(2, 47, 70), "  5.500,00");
    }
    // Items of no value carry nothing: the next page counts afresh from its
    // first line and the note ends.
    std::vector<Item> zero(11, Item{.valor = 0});
    Uma(Nota{.itens = zero});
    Roda(&ImpressaoNotaAvulsaParvel);
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Em(1, 35, 28), "");
    EXPECT_EQ(Em(2, 25, 8), "CONTRAFILE BOVINO RESFRIADO");
    EXPECT_EQ(Em(2, 26, 8), "");
}

TEST_F(NotaAvulsaParvel, ProductsAndServicesBreakTogether) {
    Nota n{.itens = Itens(3)};
    for (int k = 0; k < 6; ++k) n.itens.push_back(Servico("SERVICO " + std::to_string(k + 1)));
    Exec("INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
         "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, OBSERVACOES) VALUES (1, 11, 1, '5101', 600, 5, "
         "30, 'ISS')");
    Uma(n);
    Roda(&ImpressaoNotaAvulsaParvel);
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Em(1, 27, 8), "CONTRAFILE BOVINO RESFRIADO");
    for (int k = 0; k < 5; ++k) EXPECT_EQ(Em(1, 39 + k, 8), "SERVICO " + std::to_string(k + 1));
    EXPECT_EQ(Em(1, 28, 28), Para + "1.500,00");
    EXPECT_EQ(Em(1, 44, 28), Para + "500,00");
    EXPECT_EQ(Em(1, 42, 70), "******");
    EXPECT_EQ(Em(2, 25, 8), De + "1.500,00");
    EXPECT_EQ(Em(2, 39, 2), De + "500,00");
    EXPECT_EQ(Em(2, 40, 8), "SERVICO 6");
    EXPECT_EQ(Em(2, 44, 70), "    600,00");
    EXPECT_EQ(Em(2, 47, 70), "  1.500,00");
    // A second note of the run starts its sums afresh.
    Limpa();
    Cria(n);
    Nota m{.id = 2, .numero = 457, .itens = Itens(1)};
    Cria(m);
    Chaves({1, 2});
    Roda(&ImpressaoNotaAvulsaParvel);
    ASSERT_EQ(Paginas(), 3);
    EXPECT_EQ(Em(3, 25, 8), "CONTRAFILE BOVINO RESFRIADO");
    EXPECT_EQ(Em(3, 26, 28), "");
    EXPECT_EQ(Em(3, 47, 70), "    500,00");
}

TEST_F(NotaAvulsaParvel, DescriptionsServicePassesAndIncomeTax) {
    struct Caso {
        std::vector<Item> itens;
        std::vector<std::pair<int, std::string>> linhas;  // (line, text at column 8)
    };
    const std::string d60 = std::string(27, 'A') + std::string(32, 'B') + "C";
    const std::string d250 = std::string(219, 'Z') + std::string(31, 'Y');
    const std::vector<Caso> casos = {
        {{Item{.descricao = d60}}, {{25, std::string(27, 'A')}, {26, std::string(32, 'B')}, {27, "C"}, {28, ""}}},
        {{Item{.descricao = d250}}, {{25, std::string(27, 'Z')}, {31, std::string(32, 'Z')}, {32, ""}}},
        {{Servico(std::string(27, 'S') + std::string(13, 'T'))}, {{39, std::string(27, 'S')}, {40, std::string(13, 'T')}, {41, ""}}},
        {{Servico(std::string(27, 'S') + "X")}, {{39, std::string(27, 'S')}, {40, "X"}, {41, ""}}},
        {{Servico("FRETE", 1.5)}, {{39, "FRETE"}, {40, "Imposto de Renda Retido na Fonte 1,50"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linhas.front().second);
        Uma(Nota{.itens = c.itens});
        Roda(&ImpressaoNotaAvulsaParvel);
        for (const auto& [linha, texto] : c.linhas) EXPECT_EQ(Em(1, linha, 8), texto) << linha;
    }
    // 1.5% of 1.000,00 and 2% of 100,00: the note's running sum.
    Item a = Servico("ASSESSORIA", 1.5);
    a.peso = 10;
    Uma(Nota{.itens = {a, Servico("LIMPEZA", 2)}});
    Roda(&ImpressaoNotaAvulsaParvel);
    EXPECT_EQ(Em(1, 40, 8), "Imposto de Renda Retido na Fonte 15,00");
    EXPECT_EQ(Em(1, 41, 8), "LIMPEZA");
    EXPECT_EQ(Em(1, 42, 8), "Imposto de Renda Retido na Fonte 17,00");

    // A service that begins on the page's fifth line and runs on: its
    // withheld tax below its first line, the carry below that, the rest on
    // the next page without a second tax line.
    std::vector<Item> v(4, Servico());
    v.push_back(Servico(std::string(27, 'S') + std::string(13, 'T'), 1.5));
    Uma(Nota{.itens = v});
    Roda(&ImpressaoNotaAvulsaParvel);
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Em(1, 43, 8), std::string(27, 'S'));
    EXPECT_EQ(Em(1, 44, 8), "Imposto de Renda Retido na Fonte 1,50");
    EXPECT_EQ(Em(1, 45, 28), Para + "500,00");
    EXPECT_EQ(Em(2, 39, 2), De + "500,00");
    EXPECT_EQ(Em(2, 40, 8), std::string(13, 'T'));
    EXPECT_EQ(Em(2, 41, 8), "");
}

TEST_F(NotaAvulsaParvel, TitlesCustomersCarriersAndObservations) {
    Nota n;
    n.titulos = {Titulo{"456-1", "2026-03-20", 100}, Titulo{"456-2", "2026-04-05", 200},
                 Titulo{"456-3", "2026-04-20", 300}, Titulo{"456-4", "2026-05-05", 1400}};
    n.observacaoCorpo = std::string(95, 'O') + "FIM";
    n.observacoesAdicionais = std::string(70, 'D') + "E";
    n.itens = {Item{.produto = 0}};  // no item with a product: the additional observation prints
    Uma(n);
    Roda(&ImpressaoNotaAvulsaParvel);
    EXPECT_EQ(Em(1, 21, 8), "20/03/2026");
    EXPECT_EQ(Em(1, 21, 19), "    100,00");
    EXPECT_EQ(Em(1, 21, 60), "20/04/2026");
    EXPECT_EQ(Em(1, 22, 8), "05/05/2026");
    EXPECT_EQ(Em(1, 22, 19), "  1.400,00");
    EXPECT_EQ(Em(1, 36, 2), std::string(95, 'O'));
    EXPECT_EQ(Em(1, 37, 2), "FIM");
    EXPECT_EQ(Em(1, 59, 2), std::string(70, 'D'));
    EXPECT_EQ(Em(1, 60, 2), "E");
    EXPECT_EQ(Em(1, 25, 2), "");  // no product code

    // A foreign customer; the carrier's number "." and empty.
    Uma(Nota{.cliente = 3});
    Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET CGC = '.'");
    Roda(&ImpressaoNotaAvulsaParvel);
    EXPECT_EQ(Em(1, 14, 53), "00.000.000/0000-00");
    EXPECT_EQ(Em(1, 18, 53), "ISENTO");
    EXPECT_EQ(Em(1, 52, 65), ".");
    Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET CGC = NULL");
    Roda(&ImpressaoNotaAvulsaParvel);
    EXPECT_EQ(Em(1, 52, 65), "");
    EXPECT_EQ(Em(1, 59, 2), "");  // items with a product: no additional observation

    // A public-body sale: its ICMS stated as discounted, then the observation.
    Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET VENDA_ORGAO_PUBLICO = 1");
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = 'EMPENHO 77'");
    Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET REDUCAO_BASE_ICMS = 0");
    Exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO) VALUES ('000', 'TRIBUTADA')");
    Roda(&ImpressaoNotaAvulsaParvel);
    rdprint::TFonte estilo;
    EXPECT_EQ(Em(1, 59, 2, &estilo), "Valor do ICMS descontado R$ 60,00");
    EXPECT_TRUE(estilo.Contains(rdprint::comp12));
    EXPECT_EQ(Em(1, 60, 2), "EMPENHO 77");
    // The host leaves the reduction empty: the item's tax still counts.
    Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET REDUCAO_BASE_ICMS = NULL");
    Roda(&ImpressaoNotaAvulsaParvel);
    EXPECT_EQ(Em(1, 59, 2), "Valor do ICMS descontado R$ 60,00");
}

TEST_F(NotaAvulsaParvel, CarrierWithoutDigitsFailsTheRun) {
    Uma(Nota{});
    previa_ = false;
    Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET CGC = 'ABC'");
    EXPECT_THROW(Roda(&ImpressaoNotaAvulsaParvel), rtl::Exception);
    EXPECT_EQ(Situacao(1), "A");
    // The empty selection: the job opens and closes without text or page.
    Limpa();
    EXPECT_FALSE(Roda(&ImpressaoNotaAvulsaParvel));
    ASSERT_NE(Job(), nullptr);
    EXPECT_TRUE(Job()->Paginas.empty());
}

// A note that fails while composed in the preview: the job ends, its
// composed page shows without the print button, and the error passes on.
TEST_F(NotaAvulsaParvel, AFailureEndsThePreviewBeforeTheErrorPassesOn) {
    Uma(Nota{});
    Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET CGC = 'ABC'");
    EXPECT_THROW(Roda(&ImpressaoNotaAvulsaParvel), rtl::Exception);
    EXPECT_TRUE(mostrouPrevia_);
    EXPECT_FALSE(botaoAtivo_);
    ASSERT_EQ(Paginas(), 1);
    EXPECT_FALSE(Job()->Paginas[0].Textos.empty());
    EXPECT_EQ(Situacao(1), "A");
}

TEST_F(NotaAvulsaParvel, ExportAndGoldenPages) {
    Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET CGC = '.'");
    Nota n{.itens = Itens(9)};
    n.itens.push_back(Item{.descricao = "PICANHA BOVINA RESFRIADA EMBALADA A VACUO EM PECAS"});
    n.itens.push_back(Servico("CARREGAMENTO E ESTIVA DA CARGA NO CAMINHAO", 1.5));
    n.titulos = {Titulo{"456-1", "2026-03-20", 2800}, Titulo{"456-2", "2026-04-20", 2800}};
    Uma(n);
    previa_ = false;
    Roda(&ImpressaoNotaAvulsaParvel);
    ASSERT_EQ(Paginas(), 2);
    devolucoes_test::ComparaGolden(*Job(), 1, "nota_avulsa_parvel_1.txt");
    std::ostringstream saida;
    std::string erro;
    Uma(Nota{.itens = Itens(11)});
    ASSERT_EQ(ChamadaImpressao::Chama("ex_impressao_nota_avulsa_parvel", {"1"}, false, saida, erro), 0) << erro;
    EXPECT_NE(saida.str().find(De + "5.000,00"), std::string::npos);
}

class NotaAvulsaParvelDemo : public testsupport::ErpTest {};

// The host's print call proposes the preview and leaves it on: the note is
// shown, not printed, so it stays unprinted.
TEST_F(NotaAvulsaParvelDemo, PublicBodyNoteWithServices) {
    erp.LoadDemo();
    std::ostringstream saida;
    std::string erro;
    ASSERT_EQ(ChamadaImpressao::Chama("ex_impressao_nota_avulsa_parvel", {"9999504"}, false, saida, erro), 0) << erro;
    const std::string t = saida.str();
    for (const std::string& s : {std::string("Valor do ICMS descontado R$ 288,00"), std::string("EMPENHO 2026NE00871"),
                                 std::string("Imposto de Renda Retido na Fonte 1,50"), std::string("DESCARGA E CONFERENCIA 5"),
                                 std::string("A TRANSPORTAR....    2.400,00"), std::string("DE TRANSPORTE ..... 400,00"),
                                 std::string("ALCATRA BOVINA RESFRIADA LO"), std::string("008004")})
        EXPECT_NE(t.find(s), std::string::npos) << s;
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9999504").AsString(), "A");
}

}  // namespace
}  // namespace notas_avulsas_test::parvel
