// The one-job forms with word-wrapped observations (Nemtra, Nemtra Norte,
// Quendral, Osmira) through the invoiced-notes screen's print command:
// one job for the selection, the dialogs, numbers, the observation block's
// start by the item count, the wrapped texts, the tax areas, every note
// recorded as printed, and a golden page per form.
#include <gtest/gtest.h>

#include <algorithm>

#include "SaidaNotas.h"
#include "Devolucoes.h"
#include "db/Query.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"
#include "vcl/ScriptedUi.h"

namespace saida_test {

namespace {

const char* const kNemtra = "ex_impressao_nota_saida_nemtra";
const char* const kNorte = "ex_impressao_nota_saida_nemtranorte";
const char* const kQuendral = "ex_impressao_nota_saida_quendral";
const char* const kOsmira = "ex_impressao_nota_saida_osmira";

// 61 + 61 + ... : a text of n lines wrapped at 61 ("PALAVRA1 PALAVRA2 ...").
std::string Texto(int palavras) {
    std::string s;
    for (int i = 1; i <= palavras; ++i) s += (i > 1 ? " " : "") + std::string("OBSERVACAO") + std::to_string(100 + i);
    return s;
}

class SaidaNemtra : public SaidaNotas {
protected:
    void SetUp() override {
        SaidaNotas::SetUp();
        erp.Script(R"(
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, UF) VALUES (2, 'NEMTRA NORTE', 'FRIG', 'PA');
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, UF) VALUES (3, 'NEMTRA DISTRIBUIDORA', 'FRIG', 'SP');
INSERT INTO KORVA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (2, 200);
INSERT INTO KORVA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (3, 300);
INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE, VALIDA_SUFRAMA,
  GERA_DOC_SEM_VALIDADE_FISCAL) VALUES (210, 'TRANSFERENCIA', '1', 'NF', 0, 0);
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, CGC, TIPO_PESSOA, INSCRICAO_ESTADUAL, ENDERECO, CIDADE)
  VALUES (4, 'JOAO DA SILVA', 'SP', '12345678909', 'F', '12.345.678-9', 'RUA B', 'BAURU');
INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, IMPRESSAO_VENCIMENTO_FAT) VALUES (2, 'CARTEIRA', 'CO', 'N');
)");
    }
    void Dialogo(bool confirma = true) { erp.Ui().AnswerPrint(confirma); }
    bool ImprimeComDialogo(const std::vector<int>& notas, double primeiro = 0) {
        Dialogo();
        return Imprime(notas, true, primeiro);
    }
    // The lines of a column from `de` to `ate` that hold text, as "line:text".
    std::vector<std::string> Coluna(int coluna, int de, int ate, size_t job = 0) const {
        std::vector<std::string> r;
        for (int l = de; l <= ate; ++l)
            if (const std::string t = Em(job, l, coluna); !t.empty()) r.push_back(std::to_string(l) + ":" + t);
        return r;
    }
    // The screen's billing parameters as it left them open (company 1).
    void ParametrosNaTela() {
        Tela().Q_Parametros->Close();
        Tela().Q_Parametros->ParamByName("CODIGO_EMPRESA").SetAsFloat(1);
        Tela().Q_Parametros->Open();
    }
    void Parametro(const std::string& sets) { Exec("UPDATE KORVA_VEN.PARAMETROS SET " + sets + " WHERE CODIGO_EMPRESA = 1"); }
};

}  // namespace

// ---- Nemtra ----------------------------------------------------------------------------

TEST_F(SaidaNemtra, NemtraPlacesItsBlocksOnTheFourthPrinter) {
    Layout(kNemtra);
    Cria(Nota{.id = 1001, .itens = {Item{1, 2, 120.5, 21.9}}, .observacaoCorpo = "DOCA 3", .frete = 150});
    Parametro("UTILIZA_SELO_FISCAL = 1");
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SELO_FISCAL = 'SF-77' WHERE SEQUENCIAL_NOTA_SAIDA = 1001");
    ParametrosNaTela();
    ASSERT_TRUE(ImprimeComDialogo({1001}));
    ASSERT_EQ(Jobs.size(), 1u);
    EXPECT_EQ(Jobs[0].Linhas, 66);
    EXPECT_EQ(Jobs[0].Colunas, 96);
    EXPECT_EQ(Tela().RDprint4->FonteTamanhoPadrao, rdprint::S12cpp);
    rdprint::TFonte estilo;
    EXPECT_EQ(Em(0, 3, 86, &estilo), "000701");
    EXPECT_TRUE(estilo.Contains(rdprint::normal));
    EXPECT_EQ(Em(0, 62, 86, &estilo), "000701");
    EXPECT_TRUE(estilo.Contains(rdprint::comp12));
    EXPECT_EQ(Em(0, 3, 60), "XX");
    EXPECT_EQ(Em(0, 8, 2), "5101-VENDA DE PRODUCAO DO ESTA");
    EXPECT_EQ(Em(0, 11, 2), "MERCADO CENTRAL LTDA");
    EXPECT_EQ(Em(0, 11, 62), "12.345.678/0001-95");
    EXPECT_EQ(Em(0, 15, 62), "110.042.490.114");
    const std::string hora = Em(0, 14, 86);
    ASSERT_EQ(hora.size(), 5u);
    EXPECT_EQ(hora[2], ':');
    EXPECT_EQ(Em(0, 16, 10), "ESTA NF ACOMPANHA SELO FISCAL N. SF-77");
    EXPECT_EQ(Em(0, 19, 1), "  101");
    EXPECT_EQ(Em(0, 19, 7), "CORTE BOVINO RESFRIADO 1");
    EXPECT_EQ(Em(0, 19, 83), "  " + rtl::FormatFloat("###,###,##0.00", 120.5 * 21.9));
    EXPECT_EQ(Em(0, 35, 11), "DOCA 3");
    // The carrier's 14-character number laid out; the last item's quantity
    // above 1 makes the species "DIVERSOS".
    EXPECT_EQ(Em(0, 46, 75), "45.997.418/0001-53");
    EXPECT_EQ(Em(0, 50, 20), "DIVERSOS");
    EXPECT_EQ(Em(0, 43, 8), "0,00");  // freight not printed, no table row
    EXPECT_EQ(Em(0, 53, 2), "ICMS CONFORME RICMS/SP ART. 52");
    EXPECT_EQ(Em(0, 57, 1).substr(0, 13), "GADO ABATIDO ");
    EXPECT_EQ(Em(0, 64, 75), "R$ " + rtl::FormatFloat("###,###,##0.00", 120.5 * 21.9 + 150));
    EXPECT_EQ(Situacao(1001), "I");
    EXPECT_EQ(NumeroNota(1001), 701);
}

TEST_F(SaidaNemtra, ObservationsStartByTheItemCount) {
    Layout(kNemtra);
    const struct {
        int itens, linha;
    } casos[] = {{9, 35}, {10, 29}, {11, 36}, {12, 36}, {13, 37}, {18, 37}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.itens);
        Limpa();
        Cria(Nota{.id = 1001, .itens = Itens(c.itens), .observacaoCorpo = "PEDIDO 4471"});
        ASSERT_TRUE(ImprimeComDialogo({1001}));
        ASSERT_EQ(Jobs.size(), 1u);
        EXPECT_EQ(Em(0, c.linha, 11), "PEDIDO 4471");
        if (c.linha != 19 + c.itens - 1) {
            EXPECT_FALSE(Em(0, 19 + c.itens - 1, 7).empty());
        }
    }
}

TEST_F(SaidaNemtra, NemtraKeepsSixDigits) {
    Layout(kNemtra);
    Cria(Nota{.id = 1001});
    Cria(Nota{.id = 1002});
    // The next number is one million: it is skipped, the six digits of the
    // next ones print.
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 999999 WHERE CODIGO_EMPRESA = 1");
    ASSERT_TRUE(ImprimeComDialogo({1001, 1002}));
    ASSERT_EQ(Jobs.size(), 1u);
    ASSERT_EQ(Jobs[0].Paginas.size(), 2u);
    EXPECT_EQ(NumeroNota(1001), 1000001);
    EXPECT_EQ(NumeroNota(1002), 1000002);
    rdprint::TFonte estilo;
    EXPECT_EQ(Em(0, 3, 86, &estilo), "000001");
    EXPECT_TRUE(estilo.Empty());  // Imp
    EXPECT_EQ(EmPagina(0, 2, 62, 86), "000002");
    // A typed seven-digit number.
    Limpa();
    Cria(Nota{.id = 1003});
    ControlaFormulario(1);
    ASSERT_TRUE(ImprimeComDialogo({1003}, 1234567));
    EXPECT_EQ(Em(0, 3, 86), "234567");
    EXPECT_EQ(NumeroNota(1003), 1234567);
    EXPECT_EQ(Tela().numero_nota_inicial, 1234568);
}

TEST_F(SaidaNemtra, NemtraObservationRowsCarrierAndSlaughterLines) {
    Layout(kNemtra);
    // Six wrapped lines: four print, on 53 to 56.
    Exec("UPDATE KORVA_VEN.GRUPO_ICMS SET OBSERVACAO = '" + Texto(22) + "'");
    ASSERT_EQ(rtl::WrapTextLines(Texto(22), 61).size(), 6u);
    Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET CGC = '4599741800015'");
    Cria(Nota{.id = 1001, .empresa = 1, .categoria = 210});
    Cria(Nota{.id = 1002, .empresa = 2, .categoria = 210});
    ASSERT_TRUE(ImprimeComDialogo({1001, 1002}));
    ASSERT_EQ(Jobs.size(), 1u);
    const auto linhas = rtl::WrapTextLines(Texto(22), 61);
    for (int l = 0; l < 4; ++l) EXPECT_EQ(Em(0, 53 + l, 2), linhas[size_t(l)]);
    EXPECT_EQ(Em(0, 57, 2), "");
    EXPECT_EQ(Em(0, 46, 75), "4599741800015");
    // Company 1 under category 210: no slaughter line; company 2: its own.
    EXPECT_EQ(Em(0, 57, 1), "");
    EXPECT_NE(EmPagina(0, 2, 57, 1).find("NEMTRA NORTE"), std::string::npos);
    EXPECT_NE(EmPagina(0, 2, 58, 1).find("PA"), std::string::npos);
}

TEST_F(SaidaNemtra, NemtraRecordsEveryNoteAndCancelPrintsNothing) {
    Layout(kNemtra);
    Cria(Nota{.id = 1001, .situacao = "I", .numero = 650});
    ControlaFormulario(1);
    // Previewed and already printed: recorded again under the typed number,
    // which advances.
    ASSERT_TRUE(ImprimeComDialogo({1001}, 900));
    EXPECT_EQ(NumeroNota(1001), 900);
    EXPECT_EQ(Tela().numero_nota_inicial, 901);
    // The dialog cancelled: no job, nothing recorded.
    ControlaFormulario(0);
    Dialogo(false);
    ASSERT_TRUE(Imprime({1001}));
    EXPECT_TRUE(Jobs.empty());
    EXPECT_FALSE(Tela().RDprint4->Aberto());
    EXPECT_EQ(NumeroNota(1001), 900);
    // A negative control: every note of the call takes the same number.
    Cria(Nota{.id = 1002});
    ControlaFormulario(-1);
    Tela().numero_nota_inicial = 555;
    Dialogo();
    ASSERT_TRUE(Imprime({1001, 1002}));
    EXPECT_EQ(NumeroNota(1001), Tela().numero_nota_inicial);
    EXPECT_EQ(NumeroNota(1002), NumeroNota(1001));
}

// On paper the first note's page still prints: it is recorded and numbered,
// a reprint would take another number. The failing note's page does not.
TEST_F(SaidaNemtra, DatabaseErrorClosesTheJobAndKeepsEarlierNotes) {
    const struct {
        const char* exportacao;
        rdprint::TRDprint* TF_Nota_Faturada::*componente;
    } casos[] = {{kNemtra, &TF_Nota_Faturada::RDprint4},
                 {kQuendral, &TF_Nota_Faturada::RDprint},
                 {kOsmira, &TF_Nota_Faturada::RDprint}};
    for (const auto& [e, componente] : casos) {
        SCOPED_TRACE(e);
        Layout(e);
        Limpa();
        Cria(Nota{.id = 1001});
        Cria(Nota{.id = 1002});
        Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 700 WHERE CODIGO_EMPRESA = 1");
        // The second note's title cannot take its new number.
        Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '0-' || RPAD('X', 28, 'X') "
             "WHERE SEQUENCIAL_TITULO_RECEBER = 10021");
        Dialogo();
        EXPECT_THROW(Imprime({1001, 1002}, false), std::exception);
        EXPECT_FALSE(Tela().RDprint->Aberto());
        EXPECT_FALSE(Tela().RDprint4->Aberto());
        EXPECT_EQ(Situacao(1001), "I");
        EXPECT_EQ(NumeroNota(1001), 701);
        EXPECT_EQ(Situacao(1002), "G");
        const rdprint::TJob* job = (Tela().*componente)->Job();
        ASSERT_NE(job, nullptr);
        ASSERT_EQ(job->Paginas.size(), 1u);
        EXPECT_NE(job->Texto(0, true).find("000701"), std::string::npos);
        EXPECT_EQ(Impresso(), job->EscP());
        EXPECT_EQ(Impresso().find("000702"), std::string::npos);
    }
}

// ---- Nemtra Norte ------------------------------------------------------------------------

TEST_F(SaidaNemtra, NemtraNorteDueDatesAndWrappedRows) {
    Layout(kNorte);
    Exec("UPDATE KORVA_VEN.GRUPO_ICMS SET OBSERVACAO = '" + Texto(18) + "'");
    ASSERT_EQ(rtl::WrapTextLines(Texto(18), 61).size(), 5u);
    Cria(Nota{.id = 1001, .empresa = 2, .titulos = 3});
    Cria(Nota{.id = 1002, .empresa = 3, .titulos = 3});
    Cria(Nota{.id = 1003, .empresa = 3, .titulos = 2});
    Exec("UPDATE KORVA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 2 WHERE SEQUENCIAL_PEDIDO IN (1001, 1002)");
    ASSERT_TRUE(Imprime({1001, 1002, 1003}));
    ASSERT_EQ(Jobs.size(), 1u);
    ASSERT_EQ(Jobs[0].Paginas.size(), 3u);
    EXPECT_EQ(Jobs[0].Colunas, 166);
    EXPECT_EQ(Em(0, 2, 86), "000201");
    EXPECT_EQ(Em(0, 23, 1), "  101");
    const std::string venc = "Venc. 01/04/2026  02/04/2026  03/04/2026  ";
    // Company 2 has its slaughter lines: the dates on 55, over the fourth
    // observation line.
    EXPECT_EQ(Em(0, 55, 1), venc);
    EXPECT_NE(Em(0, 56, 1).find("NEMTRA NORTE"), std::string::npos);
    const auto linhas = rtl::WrapTextLines(Texto(18), 61);
    for (int l = 0; l < 3; ++l) EXPECT_EQ(Em(0, 52 + l, 2), linhas[size_t(l)]);
    EXPECT_EQ(EmPagina(0, 2, 55, 2), linhas[3]);
    EXPECT_EQ(EmPagina(0, 2, 56, 2), "");
    // Company 3: none, the dates on 57; another payment type: no dates.
    EXPECT_EQ(EmPagina(0, 2, 57, 1), venc);
    EXPECT_EQ(EmPagina(0, 3, 57, 1), "");
    EXPECT_EQ(EmPagina(0, 3, 55, 1), "");
    for (int n : {1001, 1002, 1003}) EXPECT_EQ(Situacao(n), "I");
}

TEST_F(SaidaNemtra, NemtraNorteSetupCancelledChangesNothing) {
    Layout(kNorte);
    Cria(Nota{.id = 1001});
    CancelaSetup = true;
    EXPECT_FALSE(Imprime({1001}));
    EXPECT_TRUE(Jobs.empty());
    EXPECT_FALSE(Tela().RDprint->Aberto());
    EXPECT_EQ(Situacao(1001), "G");
}

// ---- Quendral ------------------------------------------------------------------------------

TEST_F(SaidaNemtra, QuendralFoldsObservationsAndLaysOutTaxNumbers) {
    Layout(kQuendral);
    const std::string setenta = "MERCADORIA DESTINADA A INDUSTRIALIZACAO CONFORME PEDIDO DO CLIENTE 123";
    Cria(Nota{.id = 1001, .itens = {Item{1, 1, 50, 10}, Item{2, 2, 60, 10}}, .observacaoCorpo = setenta});
    Cria(Nota{.id = 1002, .cliente = 4, .itens = {Item{1, 1, 100, 20}}});
    ASSERT_TRUE(ImprimeComDialogo({1001, 1002}));
    ASSERT_EQ(Jobs.size(), 1u);
    EXPECT_EQ(Em(0, 2, 88), "000701");
    EXPECT_EQ(EmPagina(0, 2, 2, 88), "000702");
    EXPECT_EQ(Em(0, 10, 62), "12.345.678/0001-95");
    EXPECT_EQ(EmPagina(0, 2, 10, 62), "123.456.789-09");
    EXPECT_EQ(EmPagina(0, 2, 14, 62), "12.345.678-9");  // a person's registration unchanged
    EXPECT_EQ(Coluna(11, 33, 37), (std::vector<std::string>{"34:MERCADORIA DESTINADA A INDUSTRIALIZACAO CONFORME PEDIDO DO ",
                                                             "35:CLIENTE 123", "36:ICMS CONFORME RICMS/SP ART. 52"}));
    EXPECT_EQ(Em(0, 49, 20), "DIVERSOS");
    EXPECT_EQ(EmPagina(0, 2, 49, 20), "CAIXA");
    EXPECT_EQ(Em(0, 51, 20), "Pedido No. - 6001");
    // The ICMS summary as read.
    EXPECT_EQ(Em(0, 52, 2), "Nat Op Base Calc ICMS  Valor do ICMS Aliq");
    EXPECT_EQ(Em(0, 53, 10), "    1.100,00");
    EXPECT_EQ(NumeroNota(1002), 702);
}

TEST_F(SaidaNemtra, QuendralTaxAreaByBasePercentage) {
    Layout(kQuendral);
    Cria(Nota{.id = 1001, .itens = {Item{1, 1, 50, 10}}, .frete = 100});
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ALIQUOTA_FRETE = 12 WHERE SEQUENCIAL_NOTA_SAIDA = 1001");
    Exec("INSERT INTO KORVA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CEP_INICIAL, CEP_FINAL, CIDADE, UF, VALOR_FRETE) "
         "VALUES (1, '13000000', '13099999', 'CAMPINAS', 'SP', 0.12)");
    // No base percentage, freight on the note: the amounts less the freight.
    Parametro("IMPRIME_FRETE_NOTA = 1, PERCENTUAL_BASE = 0");
    ASSERT_TRUE(ImprimeComDialogo({1001}));
    EXPECT_EQ(Em(0, 42, 14), "100,00");
    EXPECT_EQ(Em(0, 53, 11), "      400,00");
    EXPECT_EQ(Em(0, 53, 24), "BASE INTEGRAL DO ICM  ");
    EXPECT_EQ(Em(0, 53, 49), "       48,00");  // 60 - 12% of 100
    EXPECT_EQ(Em(0, 54, 2), "Base de Cálculo do Frete: ");
    EXPECT_EQ(Em(0, 54, 66), "       12,00");
    // 12%: the freight-service block.
    Parametro("PERCENTUAL_BASE = 12");
    ASSERT_TRUE(ImprimeComDialogo({1001}));
    EXPECT_EQ(Em(0, 52, 2), "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)");
    EXPECT_EQ(Em(0, 53, 5), "VALOR DA PRESTACAO R$              100,00");
    EXPECT_EQ(Em(0, 54, 5), "BASE DE CALCULO    R$               12,00");
    EXPECT_EQ(Em(0, 55, 5), "ICMS A SER RETIDO  R$                1,44");
    // 12% without the freight on the note: nothing.
    Parametro("IMPRIME_FRETE_NOTA = 0");
    ASSERT_TRUE(ImprimeComDialogo({1001}));
    EXPECT_EQ(Coluna(2, 52, 56), std::vector<std::string>{});
    EXPECT_EQ(Coluna(5, 52, 56), std::vector<std::string>{});
}

TEST_F(SaidaNemtra, QuendralNumbersFromTheSequenceOrTheTypedOne) {
    Layout(kQuendral);
    Cria(Nota{.id = 1001});
    Cria(Nota{.id = 1002});
    ASSERT_TRUE(ImprimeComDialogo({1001, 1002}));
    EXPECT_EQ(NumeroNota(1001), 701);
    EXPECT_EQ(NumeroNota(1002), 702);  // read after the first stored its number
    // Three fresh notes from the typed 1500.
    Limpa();
    for (int n : {1001, 1002, 1003}) Cria(Nota{.id = n});
    ControlaFormulario(1);
    ASSERT_TRUE(ImprimeComDialogo({1001, 1002, 1003}, 1500));
    EXPECT_EQ(NumeroNota(1001), 1500);
    EXPECT_EQ(NumeroNota(1002), 1501);
    EXPECT_EQ(NumeroNota(1003), 1502);
    EXPECT_EQ(EmPagina(0, 3, 61, 86), "001502");
    EXPECT_EQ(Tela().numero_nota_inicial, 1503);
}

// ---- Osmira ----------------------------------------------------------------------------------

TEST_F(SaidaNemtra, OsmiraHeaderItemsAndObservations) {
    Layout(kOsmira);
    Parametro("IMPRIME_TIPO_NOTA = 3");
    ParametrosNaTela();
    Cria(Nota{.id = 1001, .cliente = 4, .observacaoCorpo = "ENTREGAR NA DOCA 3"});
    Cria(Nota{.id = 1002, .itens = Itens(13), .observacaoCorpo = "PEDIDO 4471"});
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ESPECIE_VOLUMES = '   ' WHERE SEQUENCIAL_NOTA_SAIDA = 1001");
    ASSERT_TRUE(ImprimeComDialogo({1001, 1002}));
    ASSERT_EQ(Jobs.size(), 1u);
    rdprint::TFonte estilo;
    EXPECT_EQ(Em(0, 7, 148, &estilo), "000701");
    EXPECT_TRUE(estilo.Contains(rdprint::expandido));
    EXPECT_EQ(Em(0, 8, 105), "XX");
    EXPECT_EQ(Em(0, 17, 115), "123.456.789-09");
    EXPECT_EQ(Em(0, 21, 120), "ISENTO");
    EXPECT_EQ(EmPagina(0, 2, 21, 120), "110042490114");
    EXPECT_EQ(Em(0, 26, 65), "NCM");
    EXPECT_EQ(Em(0, 28, 60), "02013001");
    EXPECT_EQ(Em(0, 28, 147), "  " + rtl::FormatFloat("###,###,##0.00", 2000));
    // No discount: observations from 39, or 41 past 12 rows.
    EXPECT_EQ(Em(0, 39, 9), "ENTREGAR NA DOCA 3");
    EXPECT_EQ(Em(0, 40, 9), "ICMS CONFORME RICMS/SP ART. 52");
    EXPECT_EQ(EmPagina(0, 2, 41, 9), "PEDIDO 4471");
    EXPECT_EQ(Em(0, 54, 34), "DIVERSOS");
    EXPECT_EQ(EmPagina(0, 2, 54, 34), "CAIXA");
    // The summary; no summed base outside company 6.
    EXPECT_EQ(Em(0, 57, 10), "Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota");
    EXPECT_EQ(Em(0, 58, 19), "    2.000,00");
    EXPECT_EQ(Em(0, 59, 10), "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.");
    EXPECT_EQ(Em(0, 60, 10), "Pedido No. - 6001");
    EXPECT_EQ(Em(0, 68, 107), "000701");
    EXPECT_EQ(Situacao(1001), "I");
    EXPECT_EQ(NumeroNota(1002), 702);
}

TEST_F(SaidaNemtra, OsmiraIpiColumnsDiscountAndRecordingAgain) {
    Layout(kOsmira);
    Parametro("IMPRIME_IPI_NOTA = 1");
    ParametrosNaTela();
    Cria(Nota{.id = 1001, .situacao = "I", .numero = 640, .itens = Itens(2)});
    Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET ALIQUOTA_IPI = 5, VALOR_IPI = 100");
    Exec("UPDATE KORVA_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 10");
    ControlaFormulario(1);
    ASSERT_TRUE(ImprimeComDialogo({1001}, 1200));
    EXPECT_EQ(Em(0, 28, 70), Tela().RetRec(rtl::FormatFloat("#,###,###.000", 100), 12));
    EXPECT_EQ(Em(0, 28, 148), "5,00");
    EXPECT_EQ(Em(0, 28, 154), "  100,00");
    EXPECT_EQ(Em(0, 28, 159), "");
    EXPECT_EQ(Em(0, 35, 121), "SUBTOTAL.........: ");
    EXPECT_EQ(Em(0, 35, 147), "  4.000,00");
    EXPECT_EQ(Em(0, 36, 121), "DESCONTO (10,00%) :");
    EXPECT_EQ(Em(0, 36, 147), "    400,00");
    EXPECT_EQ(Em(0, 38, 121), "VALOR TOTAL......: ");
    // An "I" note printed again is recorded again, and the number advances.
    EXPECT_EQ(NumeroNota(1001), 1200);
    EXPECT_EQ(Tela().numero_nota_inicial, 1201);
}

// A note of 205,00 billed with the 5 % promotional discount of its order,
// 10,25: the block shows the products' subtotal and the discount on it,
// whose difference is the note's total, under every billing method; under
// METODO_C and METODO_F the item query also carries the discount's own row.
TEST_F(SaidaNemtra, OsmiraDiscountBlockOnTheProductsUnderEveryMethod) {
    Layout(kOsmira);
    Cria(Nota{.id = 1001, .itens = {Item{1, 1, 20.5, 10}}, .descontos = {10.25}});
    Exec("UPDATE KORVA_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 5");
    // The layout keeps the item text it was last given: the other method first.
    for (const char* metodo : {"METODO_A", "METODO_C", "METODO_F"}) {
        SCOPED_TRACE(metodo);
        Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = '") + metodo + "'");
        ASSERT_TRUE(ImprimeComDialogo({1001}));
        ASSERT_EQ(Jobs.size(), 1u);
        EXPECT_EQ(Coluna(121, 35, 38), (std::vector<std::string>{"35:SUBTOTAL.........: ", "36:DESCONTO (5,00%) :",
                                                                 "38:VALOR TOTAL......: "}));
        EXPECT_EQ(Coluna(147, 35, 38), (std::vector<std::string>{"35:    205,00", "36:     10,25",
                                                                 "37:................. ", "38:    194,75"}));
    }
}

// The form prints on the page the screen's component stands at, down to the
// stub's number on line 68: a page that ends above it (the component as
// created, 66 lines) takes the Osmira sheet, and the number is on the note's
// own page; a longer page stands.
TEST_F(SaidaNemtra, OsmiraStubNumberOnTheNotesPage) {
    Layout(kOsmira);
    Cria(Nota{.id = 1001});
    ASSERT_EQ(Tela().RDprint->TamanhoQteLinhas, 66);
    ASSERT_TRUE(ImprimeComDialogo({1001}));
    ASSERT_EQ(Jobs.size(), 1u);
    EXPECT_EQ(Jobs[0].Linhas, 72);
    EXPECT_EQ(Jobs[0].Colunas, 170);
    EXPECT_EQ(Jobs[0].LPP, rdprint::Seis);
    EXPECT_EQ(Jobs[0].Pitch, rdprint::S20cpp);
    EXPECT_NE(Jobs[0].EscP().find(std::string("\x1b" "C") + char(72)), std::string::npos);
    // The page as printed, cut to its lines and columns.
    const std::string pagina = Jobs[0].Texto(0);
    EXPECT_EQ(std::count(pagina.begin(), pagina.end(), '\n'), 71);
    EXPECT_NE(LinhaPagina(0, 1, 68).find("000701"), std::string::npos) << LinhaPagina(0, 1, 68);
    EXPECT_NE(LinhaPagina(0, 1, 59).find("FAVOR DEVOLVER O CANHOTO"), std::string::npos);

    Tela().RDprint->TamanhoQteLinhas = 86;
    Tela().RDprint->TamanhoQteColunas = 160;
    Tela().RDprint->TamanhoQteLPP = rdprint::Oito;
    ASSERT_TRUE(ImprimeComDialogo({1001}));
    ASSERT_EQ(Jobs.size(), 1u);
    EXPECT_EQ(Jobs[0].Linhas, 86);
    EXPECT_EQ(Jobs[0].Colunas, 160);
    EXPECT_EQ(Jobs[0].LPP, rdprint::Oito);
}

TEST_F(SaidaNemtra, OsmiraFreightServiceBlock) {
    Layout(kOsmira);
    Cria(Nota{.id = 1001, .cliente = 3, .frete = 100});
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ALIQUOTA_FRETE = 12 WHERE SEQUENCIAL_NOTA_SAIDA = 1001");
    Exec("INSERT INTO KORVA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CEP_INICIAL, CEP_FINAL, CIDADE, UF, VALOR_FRETE) "
         "VALUES (1, '00000000', '99999999', 'QUALQUER', 'AM', 0.12)");
    Exec("UPDATE KORVA_FIN.CLIENTE SET CEP = '69050000' WHERE CODIGO_CLIENTE = 3");
    // Interstate (SP to AM): the base and the retained ICMS, then the firm
    // that answers for it.
    Parametro("IMPRIME_FRETE_NOTA = 1, PERCENTUAL_BASE = 12");
    ASSERT_TRUE(ImprimeComDialogo({1001}));
    EXPECT_EQ(Em(0, 57, 10), "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)");
    EXPECT_EQ(Em(0, 58, 10), "VALOR DA PRESTACAO R$              100,00");
    EXPECT_EQ(Em(0, 59, 10), "BASE DE CALCULO    R$               12,00");
    EXPECT_EQ(Em(0, 60, 10), "ICMS A SER RETIDO  R$                1,44");
    EXPECT_EQ(Em(0, 61, 10).rfind("RESPONSAVEL PELO ICMS - ", 0), 0u);
    EXPECT_EQ(Em(0, 62, 10), "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.");
    // A base percentage without the freight on the note: no block, the
    // closing texts from the block's line on.
    Parametro("IMPRIME_FRETE_NOTA = 0");
    ASSERT_TRUE(ImprimeComDialogo({1001}));
    EXPECT_EQ(Em(0, 57, 10), "");
    EXPECT_EQ(Em(0, 58, 10), "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.");
}

// 7 % of a freight of 0,50 is 0,035: the freight line shows it at the cent,
// 0,04, and the summary row the note's ICMS less that 0,04, so the two
// printed parts add up to the 10,54 stored for the note.
TEST_F(SaidaNemtra, SummaryLessFreightAndFreightIcmsAddUpToTheNotesIcms) {
    const struct {
        const char* exportacao;
        int linha, colunaIcms, colunaFrete;  // the row; the freight line below it
    } casos[] = {{kQuendral, 53, 49, 66}, {kOsmira, 58, 57, 58}};
    Exec("INSERT INTO KORVA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CEP_INICIAL, CEP_FINAL, CIDADE, UF, VALOR_FRETE) "
         "VALUES (1, '00000000', '99999999', 'QUALQUER', 'SP', 0.12)");
    Parametro("IMPRIME_FRETE_NOTA = 1, PERCENTUAL_BASE = 0");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.exportacao);
        Layout(c.exportacao);
        Limpa();
        Cria(Nota{.id = 1001, .frete = 0.5});
        Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ALIQUOTA_FRETE = 7 WHERE SEQUENCIAL_NOTA_SAIDA = 1001");
        Exec("UPDATE KORVA_FIS.TRIBUTACAO_SAIDA SET BASE_CALCULO = 150.5, IMPOSTO_DEBITADO = 10.54 "
             "WHERE SEQUENCIAL_NOTA_SAIDA = 1001");
        ASSERT_TRUE(ImprimeComDialogo({1001}));
        EXPECT_EQ(rtl::Trim(Em(0, c.linha, c.colunaIcms)), "10,50");
        EXPECT_EQ(rtl::Trim(Em(0, c.linha + 1, c.colunaFrete)), "0,04");
    }
}

// ---- notes longer than the item area -----------------------------------------------------

namespace {

// A form's item area (its rows above the observations and totals), with a
// note whose items fill it and one that outruns it.
struct AreaDaForma {
    const char* nome;
    const char* exportacao;
    bool desconto;           // a promotional discount, whose block shares the area's columns
    int primeira, ultima;    // the item area's lines
    int coluna;              // the description's, where the carried totals go
    int obsLinha, obsColuna; // a long note's observations
    int totalLinha, totalColuna;  // the products' total
    int linhaNumero, colunaNumero;  // the number at the foot (the stub's)
    int linhaHora;           // the server's time at column 86, masked (0: none)
    const char* golden;      // the page of a note that fills the area, as it always printed
};
const AreaDaForma kAreas[] = {
    {"Nemtra", kNemtra, false, 19, 36, 7, 37, 11, 41, 82, 62, 86, 14, "saida_nemtra_area_cheia.txt"},
    {"Nemtra Norte", kNorte, false, 23, 35, 7, 36, 11, 40, 82, 61, 86, 14, "saida_nemtranorte_area_cheia.txt"},
    {"Quendral", kQuendral, false, 23, 35, 7, 36, 11, 40, 82, 61, 86, 0, "saida_quendral_area_cheia.txt"},
    {"Osmira", kOsmira, false, 28, 40, 15, 41, 9, 45, 148, 68, 107, 0, "saida_osmira_area_cheia.txt"},
    // A note past 12 rows prints its discount block from line 37; one that
    // fills the area, right below its rows, and its observations below that.
    {"Osmira with discount", kOsmira, true, 28, 37, 15, 41, 9, 45, 148, 68, 107, 0, "saida_osmira_desconto_area_cheia.txt"},
};

}  // namespace

class SaidaArea : public SaidaNemtra {
protected:
    // One note of n items of 2.000,00, printed alone through the form.
    void ImprimeNota(const AreaDaForma& f, int n) {
        Limpa();
        Cria(Nota{.id = 1001, .itens = Itens(n), .observacaoCorpo = "PEDIDO 4471"});
        if (f.desconto) Exec("UPDATE KORVA_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 10");
        Layout(f.exportacao);
        if (f.exportacao == kOsmira) {
            Tela().RDprint->TamanhoQteLinhas = 72;
            Tela().RDprint->TamanhoQteColunas = 170;
        }
        ASSERT_TRUE(ImprimeComDialogo({1001}));
        ASSERT_EQ(Jobs.size(), 1u);
    }
    size_t Paginas() const { return Jobs.at(0).Paginas.size(); }
    // The lines of page p that hold an item row.
    std::vector<int> LinhasDeItens(size_t p) const {
        std::vector<int> r;
        for (int l = 1; l <= Jobs[0].Linhas; ++l)
            if (LinhaPagina(0, p, l).find("CORTE BOVINO") != std::string::npos) r.push_back(l);
        return r;
    }
};

TEST_F(SaidaArea, ANoteThatFillsTheItemAreaPrintsAsBefore) {
    for (const AreaDaForma& f : kAreas) {
        SCOPED_TRACE(f.nome);
        ImprimeNota(f, f.ultima - f.primeira + 1);
        ASSERT_EQ(Paginas(), 1u);
        EXPECT_EQ(LinhasDeItens(1).back(), f.ultima);
        for (auto& t : Jobs[0].Paginas[0].Textos)
            if (t.Linha == f.linhaHora && t.Coluna == 86) t.Texto = "HH:MM";
        devolucoes_test::ComparaGolden(Jobs[0], 1, f.golden);
    }
}

TEST_F(SaidaArea, ALongerNoteContinuesWithinTheItemArea) {
    const std::string De = "DE TRANSPORTE .....  ", Para = "A TRANSPORTAR....    ";
    for (const AreaDaForma& f : kAreas) {
        SCOPED_TRACE(f.nome);
        ImprimeNota(f, 30);
        // The first page holds all the area's lines but the last, a later
        // one a row less for its carried total.
        const int linhas = f.ultima - f.primeira + 1;
        std::vector<int> porPagina{linhas - 1};
        for (int resto = 30 - (linhas - 1); resto > 0; resto -= linhas - 2)
            porPagina.push_back(std::min(resto, linhas - 2));
        ASSERT_EQ(Paginas(), porPagina.size());
        const size_t P = Paginas();
        const std::string numero = EmPagina(0, P, f.linhaNumero, f.colunaNumero);
        double total = 0;
        for (size_t p = 1; p <= P; ++p) {
            SCOPED_TRACE("page " + std::to_string(p));
            const int de = f.primeira + (p > 1 ? 1 : 0);
            const std::vector<int> itens = LinhasDeItens(p);
            ASSERT_EQ(itens.size(), size_t(porPagina[p - 1]));
            EXPECT_EQ(itens.front(), de);
            EXPECT_EQ(itens.back(), de + porPagina[p - 1] - 1);
            EXPECT_LT(itens.back(), f.ultima);
            // The header on every page.
            for (int l = 1; l < f.primeira; ++l) EXPECT_EQ(LinhaPagina(0, p, l), LinhaPagina(0, 1, l)) << l;
            if (p > 1) {
                EXPECT_EQ(EmPagina(0, p, f.primeira, f.coluna), De + rtl::FormatFloat("###,###,##0.00", total));
            }
            total += 2000 * porPagina[p - 1];
            if (p < P) {
                EXPECT_EQ(EmPagina(0, p, f.ultima, f.coluna), Para + rtl::FormatFloat("##,###,##0.00", total));
                // Below the area only the number: the blocks wait for the last page.
                EXPECT_EQ(EmPagina(0, p, f.linhaNumero, f.colunaNumero), numero);
                for (int l = f.ultima + 1; l <= Jobs[0].Linhas; ++l) {
                    const std::string t = rtl::Trim(LinhaPagina(0, p, l));
                    EXPECT_TRUE(t.empty() || t == numero) << l << ": " << t;
                }
            }
        }
        // The last page: no carried total, its blocks once, clear of the rows.
        EXPECT_EQ(LinhaPagina(0, P, f.ultima).find("TRANSPORTAR"), std::string::npos);
        EXPECT_EQ(EmPagina(0, P, f.obsLinha, f.obsColuna), "PEDIDO 4471");
        EXPECT_EQ(EmPagina(0, P, f.totalLinha, f.totalColuna), rtl::FormatFloat("###,###,##0.00", 60000));
        EXPECT_FALSE(numero.empty());
        if (f.desconto) {
            EXPECT_EQ(EmPagina(0, P, 37, 121), "SUBTOTAL.........: ");
            EXPECT_EQ(EmPagina(0, P, 40, 121), "VALOR TOTAL......: ");
        }
    }
}

// Whatever the item count, Osmira's discount block starts below the note's
// last row and its observations below both; each keeps its own line where
// the rows leave it free. A whole observation slice runs across the block's
// columns, so a shared line would be a shared position.
TEST_F(SaidaArea, OsmiraBlocksFollowTheRowsWhateverTheirCount) {
    const std::string obs(150, 'O');
    struct Caso {
        bool desconto;
        int itens;
        int subtotal;     // the discount block's first line (0: none)
        int observacoes;  // the note's observation
    };
    for (const Caso& c : {Caso{false, 11, 0, 39}, Caso{false, 12, 0, 40}, Caso{false, 13, 0, 41},
                          Caso{false, 14, 0, 41}, Caso{false, 40, 0, 41}, Caso{true, 7, 35, 39},
                          Caso{true, 8, 36, 40}, Caso{true, 9, 37, 41}, Caso{true, 10, 38, 42},
                          Caso{true, 11, 36, 40}, Caso{true, 12, 36, 40}, Caso{true, 13, 37, 41},
                          Caso{true, 14, 37, 41}, Caso{true, 40, 37, 41}}) {
        SCOPED_TRACE(std::to_string(c.itens) + (c.desconto ? " with discount" : ""));
        Limpa();
        Cria(Nota{.id = 1001, .itens = Itens(c.itens), .observacaoCorpo = obs});
        if (c.desconto) Exec("UPDATE KORVA_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 10");
        Layout(kOsmira);
        Tela().RDprint->TamanhoQteLinhas = 72;
        Tela().RDprint->TamanhoQteColunas = 170;
        ASSERT_TRUE(ImprimeComDialogo({1001}));
        ASSERT_EQ(Jobs.size(), 1u);
        EXPECT_EQ(devolucoes_test::Sobreposicoes(Jobs[0]), std::vector<std::string>{});
        size_t linhas = 0;
        for (size_t p = 1; p <= Paginas(); ++p) linhas += LinhasDeItens(p).size();
        EXPECT_EQ(linhas, size_t(c.itens));
        const size_t P = Paginas();
        ASSERT_FALSE(LinhasDeItens(P).empty());
        const int ultima = LinhasDeItens(P).back();
        EXPECT_EQ(EmPagina(0, P, c.observacoes, 9), obs);
        EXPECT_GT(c.observacoes, ultima);
        if (c.desconto) {
            EXPECT_GT(c.subtotal, ultima);
            EXPECT_EQ(EmPagina(0, P, c.subtotal, 121), "SUBTOTAL.........: ");
            EXPECT_EQ(EmPagina(0, P, c.subtotal + 1, 121), "DESCONTO (10,00%) :");
            EXPECT_EQ(EmPagina(0, P, c.subtotal + 3, 121), "VALOR TOTAL......: ");
            EXPECT_EQ(EmPagina(0, P, c.subtotal + 3, 147), Tela().RetRec(rtl::FormatFloat("###,###,##0.00", 2000.0 * c.itens), 10));
        }
    }
}

// Observations pushed down by the discount block stop above what the totals
// box prints: the note's observations on line 43, else its amounts on 45.
TEST_F(SaidaArea, OsmiraObservationsStopAboveTheTotals) {
    const std::string obs = std::string(150, 'O') + std::string(150, 'P') + std::string(150, 'Q');
    for (bool observacoes : {false, true}) {
        SCOPED_TRACE(observacoes);
        Limpa();
        Cria(Nota{.id = 1001, .itens = Itens(10), .observacaoCorpo = obs});
        Exec("UPDATE KORVA_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = 10");
        if (observacoes) Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES = 'ENTREGAR PELA MANHA'");
        Layout(kOsmira);
        Tela().RDprint->TamanhoQteLinhas = 72;
        Tela().RDprint->TamanhoQteColunas = 170;
        ASSERT_TRUE(ImprimeComDialogo({1001}));
        ASSERT_EQ(Jobs.size(), 1u);
        const size_t P = Paginas();
        EXPECT_EQ(EmPagina(0, P, 42, 9), std::string(150, 'O'));
        EXPECT_EQ(EmPagina(0, P, 43, 9).substr(0, 3), observacoes ? "" : "PPP");
        EXPECT_EQ(EmPagina(0, P, 44, 9), observacoes ? "" : std::string(150, 'Q'));
        EXPECT_EQ(devolucoes_test::Sobreposicoes(Jobs[0]), std::vector<std::string>{});
    }
}

// ---- every form ----------------------------------------------------------------------------

TEST_F(SaidaNemtra, EmptySelectionOpensAndClosesAnEmptyJob) {
    for (const char* e : {kNemtra, kQuendral, kOsmira}) {
        SCOPED_TRACE(e);
        Layout(e);
        Limpa();
        Cria(Nota{.id = 1001, .situacao = "C"});  // the print command leaves cancelled notes out
        ASSERT_TRUE(ImprimeComDialogo({1001}));
        EXPECT_LE(Jobs.size(), 1u);
        for (const auto& j : Jobs) EXPECT_TRUE(j.Paginas.empty() || j.Paginas[0].Textos.empty());
        EXPECT_FALSE(Tela().RDprint->Aberto());
        EXPECT_FALSE(Tela().RDprint4->Aberto());
        EXPECT_EQ(Situacao(1001), "C");
    }
}

TEST_F(SaidaNemtra, GoldenPages) {
    const struct {
        const char* exportacao;
        const char* arquivo;
        int linhaHora, colunaHora;  // the server's time, masked
    } formas[] = {{kNemtra, "saida_nemtra.txt", 14, 86},
                  {kNorte, "saida_nemtranorte.txt", 14, 86},
                  {kQuendral, "saida_quendral.txt", 0, 0},
                  {kOsmira, "saida_osmira.txt", 0, 0}};
    for (const auto& f : formas) {
        SCOPED_TRACE(f.arquivo);
        Limpa();
        Cria(Nota{.id = 3001,
                  .empresa = 2,
                  .itens = {Item{1, 12, 240.5, 21.9}, Item{2, 1, 98.2, 32.5}, Item{20, 6, 60, 88}},
                  .observacaoCorpo = "PEDIDO DO CLIENTE 4471 - ENTREGAR NA DOCA 3 ENTRE 6 E 14 HORAS, NAO EMPILHAR",
                  .frete = 180});
        Layout(f.exportacao);
        // Osmira prints on the screen's page as the plant set it up.
        if (f.exportacao == kOsmira) {
            Tela().RDprint->TamanhoQteLinhas = 72;
            Tela().RDprint->TamanhoQteColunas = 170;
        }
        Dialogo();
        ASSERT_TRUE(Imprime({3001}));
        ASSERT_EQ(Jobs.size(), 1u);
        for (auto& t : Jobs[0].Paginas[0].Textos)
            if (t.Linha == f.linhaHora && t.Coluna == f.colunaHora) t.Texto = "HH:MM";
        devolucoes_test::ComparaGolden(Jobs[0], 1, f.arquivo);
    }
}

}  // namespace saida_test
