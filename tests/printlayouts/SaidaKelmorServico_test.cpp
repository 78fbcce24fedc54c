// Kelmor's manual service invoices through the module's export, on a
// stand-in of the host's manual-invoice screen: its three datasets over the
// manual notes under key 3, their service items and their ISS line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

#include "Devolucoes.h"
#include "boundary/ChamadaImpressao.h"
#include "boundary/U_Impressao.h"
#include "boundary/U_TelasHost.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "printlayouts/common/ImpressaoComum.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"

namespace {

using TRotina = void (*)(rtl::TComponent*, rdprint::TRDprint*);

std::string N(double v) { return rtl::FloatToStr(v, rtl::InvariantFormatSettings()); }

class SaidaKelmorServico : public testsupport::ErpTest {
protected:
    void SetUp() override {
        erp.Script(R"(
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, CGC, TIPO_PESSOA, INSCRICAO_ESTADUAL, ENDERECO, CIDADE)
  VALUES (1, 'PREFEITURA DE SAO JOSE', 'SP', '12345678000195', 'J', '110042490114', 'PRACA CENTRAL 1', 'SAO JOSE');
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, CGC, TIPO_PESSOA, ENDERECO, CIDADE)
  VALUES (2, 'JOAO DA SILVA', 'SP', '12345678909', 'F', 'RUA A 10', 'SAO JOSE');
)");
        tela_ = vcl::CreateForm<TF_Nota_Avulsa>(nullptr, F_Nota_Avulsa);
        auto consulta = [&](const char* nome, std::initializer_list<const char*> linhas) {
            db::TQuery* q = ImpressaoComum::NovaQuery(tela_, std::vector<std::string>(linhas.begin(), linhas.end()));
            q->SetName(nome);
            return q;
        };
        tela_->Q_NotaSaida = consulta(
            "Q_NotaSaida",
            {"SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, C.TIPO_PESSOA, C.CGC CNPJ_CLIENTE, NOTA_SAIDA.DESCRICAO_NATUREZA_OPERACAO,",
             "       NOTA_SAIDA.CODIGO_NATUREZA_OPERACAO, NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.NOTA_SAIDA,",
             "       C.RAZAO_SOCIAL NOME_CLIENTE, C.ENDERECO ENDERECO_CLIENTE, C.CIDADE CIDADE_CLIENTE, C.UF UF_CLIENTE,",
             "       C.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_CLIENTE, NOTA_SAIDA.OBSERVACOES_CORPO, NOTA_SAIDA.VALOR_TOTAL",
             "  FROM KORVA_MAT.NOTA_SAIDA NOTA_SAIDA, KORVA_FIN.CLIENTE C",
             " WHERE C.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE",
             "  AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 3)",
             "  AND NOTA_SAIDA.ORIGEM = 'M'",
             " ORDER BY NOTA_SAIDA.NOTA_SAIDA"});
        tela_->Q_Itens = consulta(
            "Q_Itens", {"SELECT I.DESCRICAO, LPAD(I.CODIGO_PRODUTO, 6, '0') CODIGO_PRODUTO,",
                        "       DECODE(I.CODIGO_UNIDADE_MEDIDA, 'KG', I.PESO, I.QUANTIDADE) QUANTIDADE, I.VALOR_UNITARIO,",
                        "       I.VALOR_TOTAL",
                        "  FROM KORVA_MAT.ITEM_NOTA_SERVICO I",
                        " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
                        " ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO"});
        tela_->Q_Tributacao = consulta("Q_Tributacao", {"SELECT BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO",
                                                        "  FROM KORVA_FIS.TRIBUTACAO_SAIDA",
                                                        " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
                                                        "  AND CODIGO_TIPO_IMPOSTO = 11",
                                                        "  AND CODIGO_TIPO_TRIBUTACAO = 1"});
        erp.Ui().OnModal("TRDprintSetup", [](vcl::TCustomForm& f) { f.SetModalResult(vcl::mrOk); });
        erp.Ui().OnModal("TRDprintPreview", [](vcl::TCustomForm& f) { f.SetModalResult(vcl::mrCancel); });
        rd_ = new rdprint::TRDprint(nullptr);
        rd_->OpcoesPreview.Preview = true;
    }
    void TearDown() override {
        rd_->Free();
        if (tela_) tela_->Free();
        ErpTest::TearDown();
    }
    // A manual note with its items (description, quantity) at 10,00 each,
    // its document in "E", the ISS line of 5 %.
    void Cria(int id, double numero, const std::vector<std::pair<std::string, double>>& itens,
              const std::string& observacao = "", int cliente = 1) {
        const std::string s = std::to_string(id);
        double total = 0;
        for (const auto& i : itens) total += 10 * (i.second ? i.second : 1);
        Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO) VALUES (" + s + ", 'E')");
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, CODIGO_CLIENTE, ORIGEM, "
             "SITUACAO, DATA_EMISSAO, VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO, DESCRICAO_NATUREZA_OPERACAO, "
             "OBSERVACOES_CORPO, ID_NOTA_FISCAL) VALUES (" + s + ", 1, " + N(numero) + ", " +
             std::to_string(cliente) + ", 'M', 'A', DATE '2026-03-02', " + N(total) +
             ", 5933, 'PRESTACAO DE SERVICO DE ABATE', " + (observacao.empty() ? "NULL" : "'" + observacao + "'") + ", " + s + ")");
        int k = 0;
        for (const auto& [descricao, quantidade] : itens) {
            ++k;
            Exec("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, CODIGO_PRODUTO, "
                 "DESCRICAO, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA) VALUES (" +
                 std::to_string(id * 100 + k) + ", " + s + ", " + std::to_string(500 + k) + ", '" + descricao + "', " +
                 N(quantidade) + ", 0, 10, " + N(10 * (quantidade ? quantidade : 1)) + ", 'UN')");
        }
        Exec("INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
             "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (" + s + ", 11, 1, 5933, " +
             N(total) + ", 5, " + N(total * 0.05) + ")");
        U_KORVA::InsereClausulaIn(3, rtl::Variant(double(id)));
    }
    void Imprime() {
        U_Impressao::LocalizaRotina<TRotina>("ex_impressao_nota_saida_avulsa_servico_Kelmor")(F_Nota_Avulsa, rd_);
    }
    const rdprint::TJob& Job() { return *rd_->Job(); }
    std::string Em(int pagina, int linha, int coluna) { return devolucoes_test::TextoEm(Job(), pagina, linha, coluna, nullptr); }
    std::string Situacao(int id) {
        return Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + std::to_string(id)).AsString();
    }
    static std::vector<std::pair<std::string, double>> Linhas(int n) {
        std::vector<std::pair<std::string, double>> v;
        for (int i = 1; i <= n; ++i) v.push_back({"SERVICO DE ABATE LOTE " + std::to_string(i), 1});
        return v;
    }

    TF_Nota_Avulsa* tela_ = nullptr;
    rdprint::TRDprint* rd_ = nullptr;
};

// Items on lines 22 to 45 under the heading of every page; observations
// from 47, the ISS line from 54; one job for the call, every note's
// document set to "A", in preview too.
// The host's print call builds no manual-invoice screen with the service
// datasets (they are the host's own): the family is bad input, refused in one
// line before key 0 is written.
class SaidaKelmorServicoChamada : public testsupport::ErpTest {};

TEST_F(SaidaKelmorServicoChamada, TheHostsPrintCallRefusesTheFamilyBeforeWritingTheKeys) {
    U_KORVA::InsereClausulaIn(0, rtl::Variant(77.0));
    std::ostringstream saida;
    std::string erro;
    EXPECT_EQ(ChamadaImpressao::Chama("ex_impressao_nota_saida_avulsa_servico_Kelmor", {"1"}, false, saida, erro), 2);
    EXPECT_EQ(erro, "os argumentos da exportação ex_impressao_nota_saida_avulsa_servico_Kelmor não são montados pela "
                    "chamada de impressão do host");
    EXPECT_EQ(Scalar("SELECT SUM(NUMERO) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0").AsInteger(), 77);
    EXPECT_EQ(saida.str(), "");
}

TEST_F(SaidaKelmorServico, PagesOfItemsAndTheDocumentsState) {
    Cria(1, 7001, Linhas(30), std::string(140, 'A') + std::string(140, 'B') + std::string(20, 'C'));
    Cria(2, 7002, {{"SERVICO DE DESOSSA", 0}});
    Imprime();
    ASSERT_EQ(Job().Paginas.size(), 3u);
    EXPECT_EQ(Job().Linhas, 64);
    EXPECT_EQ(Job().Colunas, 165);
    for (int p : {1, 2}) {
        EXPECT_EQ(Em(p, 13, 140), "7001");
        EXPECT_EQ(Em(p, 16, 13), "PREFEITURA DE SAO JOSE");
        EXPECT_EQ(Em(p, 18, 13), "12.345.678/0001-95");
    }
    EXPECT_EQ(Em(1, 13, 60), "02/03/2026");
    EXPECT_EQ(Em(1, 22, 1), " 000501");
    EXPECT_EQ(Em(1, 22, 20), "    001");
    EXPECT_EQ(Em(1, 45, 31).substr(0, 25), "SERVICO DE ABATE LOTE 24 ");
    EXPECT_EQ(Em(2, 22, 31).substr(0, 25), "SERVICO DE ABATE LOTE 25 ");
    EXPECT_EQ(Em(2, 27, 150), "     10,00");
    // The three slices of the observation on one line: the last covers the others.
    EXPECT_EQ(Em(2, 47, 2), std::string(20, 'C'));
    EXPECT_EQ(Em(2, 54, 30), " 300,00");
    EXPECT_EQ(Em(2, 54, 48), "    005");
    EXPECT_EQ(Em(2, 54, 79), "     15,00");
    EXPECT_EQ(Em(2, 54, 150), "    300,00");
    // The second note on a page of its own; its quantity 0 left out.
    EXPECT_EQ(Em(3, 13, 140), "7002");
    EXPECT_EQ(Em(3, 22, 20), "");
    EXPECT_EQ(Situacao(1), "A");
    EXPECT_EQ(Situacao(2), "A");
}

// Descriptions folded to plain letters, in slices of 84 from column 31 up
// to 336 characters, the values on the slice's last line; a slice that
// falls on line 46 goes to line 22 of a new page.
TEST_F(SaidaKelmorServico, DescriptionsInSlices) {
    const struct {
        int tamanho;
        int linhas;
    } casos[] = {{84, 1}, {85, 2}, {169, 3}, {200, 3}};  // the column holds 200
    int id = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tamanho);
        ++id;
        Exec("DELETE FROM KORVA.CLAUSULA_IN");
        Cria(id, 7000 + id, {{std::string(c.tamanho - 1, 'X') + "Ç", 1}});
        Imprime();
        EXPECT_EQ(Em(1, 22, 31).substr(0, 5), "XXXXX");
        EXPECT_EQ(Em(1, 21 + c.linhas, 150), "     10,00");
        if (c.tamanho == 85) {
            EXPECT_EQ(Em(1, 23, 31), "C");
        }
        EXPECT_EQ(Em(1, 22 + c.linhas, 31), "");
    }
    // 23 one-line items and a two-line one: its slice and values on page 2.
    Exec("DELETE FROM KORVA.CLAUSULA_IN");
    auto itens = Linhas(23);
    itens.push_back({std::string(90, 'Y'), 1});
    Cria(10, 7010, itens);
    Imprime();
    ASSERT_EQ(Job().Paginas.size(), 2u);
    EXPECT_EQ(Em(1, 45, 31).substr(0, 5), "YYYYY");
    EXPECT_EQ(Em(2, 22, 31), "YYYYYY");
    EXPECT_EQ(Em(2, 22, 150), "     10,00");
    EXPECT_EQ(Em(2, 13, 140), "7010");
}

// The observations from line 47, column 2, folded to plain letters; each
// line break moves to the next line.
TEST_F(SaidaKelmorServico, ObservationsFoldedLineByLine) {
    const struct {
        std::string observacao;
        std::vector<std::string> linhas;  // from line 47
    } casos[] = {
        {"ENTREGA NA USINA SÃO JOSÉ", {"ENTREGA NA USINA SAO JOSE", ""}},
        {"LOTE 4471\r\nABATE EM 02/03", {"LOTE 4471", "ABATE EM 02/03", ""}},
        {"CÂMARA 2\r\nSEÇÃO 5\r\nDOCA 1", {"CAMARA 2", "SECAO 5", "DOCA 1", ""}},
    };
    int id = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.observacao);
        ++id;
        Exec("DELETE FROM KORVA.CLAUSULA_IN");
        Cria(id, 7000 + id, {{"SERVICO DE ABATE", 1}}, c.observacao);
        Imprime();
        for (size_t k = 0; k < c.linhas.size(); ++k) EXPECT_EQ(Em(1, 47 + int(k), 2), c.linhas[k]);
        EXPECT_EQ(Em(1, 54, 150), "     10,00");
    }
}

// A failure on the second note (its document refuses the update): on paper
// the first note, already set to "A", prints and the second's page does not;
// a preview shows both pages as placed.
TEST_F(SaidaKelmorServico, FailureOnTheSecondNotePrintsTheFirst) {
    Cria(1, 7001, {{"SERVICO DE ABATE", 1}});
    Cria(2, 7002, {{"SERVICO DE DESOSSA", 1}});
    erp.Script("CREATE OR REPLACE TRIGGER KORVA_NFE.TRG_TESTE_KELMOR\n"
               "BEFORE UPDATE ON KORVA_NFE.NOTA_FISCAL FOR EACH ROW\n"
               "BEGIN\n"
               "  IF :NEW.ID_NOTA_FISCAL = 2 THEN\n"
               "    RAISE_APPLICATION_ERROR(-20010, 'Documento recusado');\n"
               "  END IF;\n"
               "END;\n"
               "/\n");
    const std::string porta = testing::TempDir() + "kelmor_porta_" + std::to_string(::getpid());
    std::remove(porta.c_str());
    rd_->PortaComunicacao = porta;
    for (bool previa : {false, true}) {
        SCOPED_TRACE(previa);
        rd_->OpcoesPreview.Preview = previa;
        EXPECT_ANY_THROW(Imprime());
        EXPECT_FALSE(rd_->Aberto());
        EXPECT_EQ(Situacao(1), "A");
        EXPECT_EQ(Situacao(2), "E");
        ASSERT_NE(rd_->Job(), nullptr);
        ASSERT_EQ(Job().Paginas.size(), previa ? 2u : 1u);
        EXPECT_EQ(Em(1, 13, 140), "7001");
        if (previa) {
            EXPECT_EQ(Em(2, 13, 140), "7002");
        }
    }
    const std::string impresso = devolucoes_test::LeArquivo(porta);
    std::remove(porta.c_str());
    EXPECT_NE(impresso.find("7001"), std::string::npos);
    EXPECT_EQ(impresso.find("7002"), std::string::npos);
}

TEST_F(SaidaKelmorServico, GoldenPage) {
    Cria(1, 7001, {{"SERVIÇO DE ABATE E EVISCERAÇÃO", 12}, {"TAXA DE INSPEÇÃO", 0}}, "PEDIDO 88 - LOTE 4471", 2);
    Imprime();
    devolucoes_test::ComparaGolden(Job(), 1, "saida_kelmor_servico.txt");
}

}  // namespace
