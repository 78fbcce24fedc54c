// Printing from the invoiced-notes screen: the layouts' text helpers, the
// print context handed to a configured routine, the print queries on real
// rows, the report of documents without fiscal value with its write-back,
// and the index value the report's titles are converted by.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>
#include <unistd.h>

#include <gtest/gtest.h>

#include "billing/U_Faturamento_Mensagem.h"
#include "billing/U_Numero_Nota.h"
#include "billing/U_NFe_Msg.h"
#include "billing/U_nota_faturada.h"
#include "billing/U_nota_faturada_Impressao.h"
#include "boundary/U_Impressao.h"
#include "db/Query.h"
#include "foundation/NumEdit.h"
#include "foundation/U_KORVA.h"
#include "foundation/U_Preview.h"
#include "rdprint/RDprint.h"
#include "rdprint/RDprintForms.h"
#include "rdprint/TextFile.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "report/Report.h"
#include "report/Roles.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "platform/report/TextFit.h"
#include "support/ErpFixture.h"
#include "vcl/Forms.h"
#include "vcl/Grids.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

namespace nota_faturada_impressao_test {

namespace fs = std::filesystem;

TEST(TextoLayout, RetRecRetZeroRetSpace) {
    const std::tuple<std::string (*)(std::string_view, int), const char*, int, const char*> casos[] = {
        {U_nota_faturada::RetRec, "ab", 5, "   ab"},
        {U_nota_faturada::RetRec, "abcdef", 5, "abcdef"},
        {U_nota_faturada::RetRec, "ação", 6, "  ação"},  // characters, not bytes
        {U_nota_faturada::RetRec, "x", 0, "x"},
        {U_nota_faturada::RetZero, "1234", 9, "000001234"},
        {U_nota_faturada::RetZero, "123456", 3, "123456"},
        {U_nota_faturada::RetSpace, "abc", 2, "ab"},
        {U_nota_faturada::RetSpace, "ab", 5, "ab   "},
        {U_nota_faturada::RetSpace, "Conceição", 7, "Concei\u00e7"},
        {U_nota_faturada::RetSpace, "abc", 0, ""},
    };
    for (const auto& [f, texto, n, esperado] : casos) EXPECT_EQ(f(texto, n), esperado) << texto << " " << n;
}


class Impressao : public testsupport::ErpTest {
protected:
    void SetUp() override {
        Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, UF, CIDADE, CEP, ENDERECO, "
             "NUMERO, FONE, SITE, CGC) VALUES (1, 'FRIGORIFICO UM', 'FRIG', 'PR', 'LONDRINA', '86000-000', "
             "'RUA DO GADO', '10', '4333-0000', 'www.frigoum.com.br', '60.701.190/0001-04')");
        Exec("INSERT INTO KORVA.CONFIG_KORVA (FORMA_FATURAMENTO, ATIVA_LOG_AUDITORIA) VALUES ('R', 1)");
        Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, CIDADE, CEP, CGC) "
             "VALUES (7, 'ACOUGUE SETE', 'SP', 'SAO PAULO', '01000-000', '11.222.333/0001-81')");
        Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
             "GERA_DOC_SEM_VALIDADE_FISCAL, SERIE, ESPECIE) VALUES (1, 'VENDA', 0, '1', 'NFE')");
        Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
             "GERA_DOC_SEM_VALIDADE_FISCAL, SERIE, ESPECIE) VALUES (2, 'REMESSA INTERNA', 1, 'D', 'DOC')");
        Exec("INSERT INTO KORVA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, CODIGO_GRUPO_ICMS, DESCRICAO, OBSERVACAO) "
             "VALUES (60, '60', 'CARNES', 'ICMS RECOLHIDO' || CHR(13) || CHR(10) || 'POR SUBSTITUICAO')");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, "
             "DESCRICAO, SEQUENCIAL_GRUPO_ICMS) VALUES (1, 101, '101', 'KG', 'PICANHA', 60)");
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, "
             "DESCRICAO, SEQUENCIAL_GRUPO_ICMS) VALUES (2, 102, '102', 'lt', 'SEBO', 60)");
        Exec("INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, IMPRESSAO_VENCIMENTO_FAT) "
             "VALUES (1, 'DUPLICATA', 'CA', 'O')");
        Exec("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'DOLAR', 'US$')");
        Exec("INSERT INTO KORVA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) "
             "VALUES (2, TO_DATE('27/02/2026','DD/MM/YYYY'), 5.2)");
        Exec("INSERT INTO KORVA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) "
             "VALUES (2, TO_DATE('02/03/2026','DD/MM/YYYY'), 5.5)");
        // Note 11 of the sale (category 1) and 12 of the internal remittance
        // (category 2, no fiscal value), both on list 900.
        Nota(11, 501, 1, 1000.00);
        Nota(12, 502, 2, 196.70);
        Exec("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
             "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS, "
             "VALOR_TOTAL) VALUES (1, 12, 1, 3, 5.5, 32.9, '060', 0, 180.95)");
        Exec("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
             "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS, "
             "VALOR_TOTAL) VALUES (2, 12, 2, 7, 6.3, 2.25, '060', 0, 15.75)");
        // Two titles of note 12: one in reais, one in dollars of the issue day.
        Titulo(1, 12, "502-1", 100.00, "NULL");
        Titulo(2, 12, "502-2", 10.00, "2");
        f_ = vcl::CreateForm<TF_Nota_Faturada>(nullptr, F_Nota_Faturada);
    }
    void TearDown() override {
        if (f_) f_->Free();
        testsupport::ErpTest::TearDown();
    }
    void Nota(int id, int numero, int categoria, double total) {
        const std::string serie = categoria == 1 ? "'1', 'NFE'" : "'D', 'DOC'";
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
             "SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, ORIGEM, SITUACAO, DATA_SAIDA, DATA_EMISSAO, CODIGO_CLIENTE, "
             "SEQUENCIAL_CATEGORIA_PEDIDO, VALOR_TOTAL, TOTAL_PRODUTOS, TIPO_FRETE, QUANTIDADE_VOLUMES, PESO_BRUTO, "
             "PESO_LIQUIDO) VALUES (" +
             std::to_string(id) + ", 1, " + std::to_string(numero) + ", " + serie + ", " + std::to_string(id * 10) +
             ", 900, 'A', 'G', TO_DATE('02/03/2026','DD/MM/YYYY'), TO_DATE('02/03/2026','DD/MM/YYYY'), 7, " +
             std::to_string(categoria) + ", " + std::to_string(total) + ", " + std::to_string(total) +
             ", 'F', 10, 12.5, 11.8)");
    }
    void Titulo(int id, int nota, const char* numero, double valor, const char* indice) {
        Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
             "ID_ESPECIE_COBRANCA, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, CODIGO_INDICE) VALUES (" +
             std::to_string(id) + ", 1, '" + numero + "', 1, TO_DATE('01/04/2026','DD/MM/YYYY'), " +
             "TO_DATE('30/03/2026','DD/MM/YYYY'), " + std::to_string(valor) + ", " + indice + ")");
        Exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
             "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (" +
             std::to_string(id) + ", " + std::to_string(id) + ", " + std::to_string(nota * 10) + ", " +
             std::to_string(nota) + ")");
    }
    TF_Nota_Faturada* f_ = nullptr;
};

TEST_F(Impressao, PulaLinhaWritesTheScreensBlankLines) {
    std::string arquivo = (fs::temp_directory_path() / ("pula_linha_" + std::to_string(::getpid()) + ".txt")).string();
    rdprint::AssignFile(f_->F, arquivo);
    rdprint::Rewrite(f_->F);
    rdprint::Writeln(f_->F, "CABECALHO");
    f_->num = 3;
    f_->pula_linha(f_);
    rdprint::Writeln(f_->F, "CORPO");
    rdprint::CloseFile(f_->F);
    EXPECT_EQ(rtl::ReadFileText(arquivo), "CABECALHO\r\n\r\n\r\n\r\nCORPO\r\n");
    fs::remove(arquivo);
    EXPECT_EQ(f_->RetRec("12", 5), "   12");
    EXPECT_EQ(f_->RetZero("12", 5), "00012");
    EXPECT_EQ(f_->RetSpace("12", 5), "12   ");
}

TF_Nota_Faturada** g_recebido = nullptr;
std::string g_clausula;
void ex_teste_nota_saida(TF_Nota_Faturada** f) {
    g_recebido = f;
    g_clausula = (*f)->clausula_in;
}

TEST_F(Impressao, ConfiguredRoutineGetsTheScreensVariableAndUnknownNamesRaise) {
    U_Impressao::RegistraExportacao("ex_teste_nota_saida", &ex_teste_nota_saida);
    f_->clausula_in = "11,12";
    f_->ExecutaRotinaImpressao("  ex_teste_nota_saida ");
    EXPECT_EQ(g_recebido, &F_Nota_Faturada);
    EXPECT_EQ(g_clausula, "11,12");
    for (const char* nome : {"", "EX_TESTE_NOTA_SAIDA", "ex_impressao_nota_saida_inexistente"})
        EXPECT_THROW(f_->ExecutaRotinaImpressao(nome), ErroCarregandoDll) << nome;
}

TEST_F(Impressao, PrintQueriesRunOnTheSchema) {
    Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 12)");
    // Every query the layouts open, with its parameters bound to note 12.
    TF_Nota_Faturada& t = *f_;
    for (db::TQuery* q :
         {t.Q_Imprime_Nota, t.Q_Item_Nota, t.Q_Item_Nota_MetodoC, t.Q_Item_Nota_Geral, t.Q_Item_Nota_Frig,
          t.Q_Item_Nota_Parvel, t.Q_Item_Nota_Krepa, t.Q_Item_Nota_Holvar, t.Q_Item_Pedido, t.Q_Fatura,
          t.Q_Fatura_Krepa, t.Q_TituloNota, t.Q_Observacao, t.Q_Observacao_MetodoC, t.Q_ObservacaoDovozeda,
          t.Q_Obs_Drovani, t.Q_Resumo, t.Q_Ipi, t.Q_Frete, t.Q_Nota_Farinha, t.Q_PesoFrigorifico, t.Q_TipoFrete,
          t.Q_PesoNota, t.Q_Impressao_Duplicata, t.Q_Impressao_Duplicata_MetodoC, t.Q_Duplicata_Dovozeda,
          t.Q_DuplicataSemTitulo, t.Q_Impressao_Duplicata_Brastel, t.Q_Exportacao_Frete_Osmira, t.Q_SomaPesoNotas,
          t.Q_Empresa, t.Q_PesquisaEmpresa, t.Q_ManifestoCarga, t.Q_VerificaPauta, t.Q_VerificaReducao,
          t.Q_ConferePedido, t.Q_ConfereTitulo, t.Q_Doc, t.Q_Tit, t.Q_Item}) {
        for (int p = 0; p < q->Params().Count(); ++p) q->Params()[p].SetValue(rtl::Variant(12.0));
        EXPECT_NO_THROW(q->Open()) << q->Name();
        q->Close();
    }
    f_->Q_Imprime_Nota->SQL().Add("   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = 12");
    f_->Q_Imprime_Nota->Open();
    EXPECT_EQ(f_->Q_Imprime_Nota->FieldByName("RAZAO_SOCIAL_CLIENTE").AsString(), "ACOUGUE SETE");
    EXPECT_EQ(f_->Q_Imprime_Nota->FieldByName("ESPECIE_CATEGORIA").AsString(), "DOC");
    f_->Q_Observacao->ParamByName("SEQUENCIAL_NOTA_SAIDA").SetValue(12.0);
    f_->Q_Observacao->Open();
    EXPECT_EQ(f_->Q_Observacao->RecordCount(), 1);
    EXPECT_EQ(f_->Q_Observacao->FieldByName("OBSERVACAO").AsString(), "ICMS RECOLHIDOPOR SUBSTITUICAO");
}

TEST_F(Impressao, ItemsInAUnitOfTheirOwnPrintThatUnitAndGoByQuantity) {
    // The picanha of note 12 invoiced by the box; the tallow keeps the
    // product's litres.
    Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET CODIGO_UNIDADE_MEDIDA = 'CX' WHERE ID_ITEM_SAIDA_PRODUTO = 1");
    TF_Nota_Faturada& t = *f_;
    const std::tuple<db::TQuery*, const char*, const char*> casos[] = {
        {t.Q_Item_Nota_Frig, "ORDEM", "TOTAL_ITEM"},       {t.Q_Item_Nota_Parvel, "ORDEM", "TOTAL_ITEM"},
        {t.Q_Item_Nota, "ID_ITEM_SAIDA_PRODUTO", nullptr}, {t.Q_Item_Nota_Krepa, "ID_ITEM_SAIDA_PRODUTO", nullptr},
        {t.Q_Item_Nota_Holvar, "ID_ITEM_SAIDA_PRODUTO", nullptr},
        {t.Q_Item_Pedido, "ID_ITEM_SAIDA_PRODUTO", nullptr}};
    for (const auto& [q, chave, total] : casos) {
        for (int p = 0; p < q->Params().Count(); ++p) q->Params()[p].SetValue(rtl::Variant(12.0));
        q->Open();
        std::vector<std::string> unidades;
        for (q->First(); !q->Eof(); q->Next()) {
            if (q->FieldByName("CODIGO_PRODUTO").IsNull()) continue;
            const int item = q->FieldByName(chave).AsInteger();
            unidades.push_back(std::to_string(item) + " " + q->FieldByName("CODIGO_UNIDADE_MEDIDA").AsString());
            // Three boxes at 32,90, not the 5,5 kg.
            if (total && item == 1) {
                EXPECT_DOUBLE_EQ(q->FieldByName(total).AsFloat(), 98.70) << q->Name();
            }
        }
        q->Close();
        std::sort(unidades.begin(), unidades.end());
        EXPECT_EQ(unidades, (std::vector<std::string>{"1 CX", "2 lt"})) << q->Name();
    }
}

TEST_F(Impressao, DocumentReportConvertsTitlesAndMarksOnlyNotesWithoutFiscalValue) {
    Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 11)");
    Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 12)");
    f_->ppReport_Doc->Generate();
    ASSERT_EQ(f_->ppReport_Doc->PageCount(), 1);
    std::string texto;
    for (const auto& item : f_->ppReport_Doc->Pages()[0].Items)
        if (!item.Text.empty()) texto += item.Text + "|";
    EXPECT_NE(texto.find("|00000502|Série|D|"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("00000501"), std::string::npos) << texto;  // the sale has fiscal value
    // Original due date (kind "O"); US$ 10.00 at the issue day's 5.50.
    for (const char* coluna : {"|502-1\n502-2|", "|30/03/2026\n30/03/2026|", "|100,00\n55,00|"})
        EXPECT_NE(texto.find(coluna), std::string::npos) << coluna << " in " << texto;
    // Litres go by quantity: 7 x 2.25 = 15.75; kilos by weight: 5.5 x 32.9.
    EXPECT_NE(texto.find("|5,500\n7,000|"), std::string::npos) << texto;
    EXPECT_NE(texto.find("|180,95\n15,75|"), std::string::npos) << texto;
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 12").AsString(), "I");
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 11").AsString(), "G");
}

// Each title and each item of a list prints on its own line, whole.
TEST_F(Impressao, DocumentReportPrintsEachRowOfItsListsOnItsOwnLine) {
    Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 12)");
    f_->ppReport_Doc->Generate();
    ASSERT_EQ(f_->ppReport_Doc->PageCount(), 1);
    const rpt::TPage& pagina = f_->ppReport_Doc->Pages()[0];
    // The lists' columns, their rows one under the other, show whole.
    std::vector<std::string> colunasCortadas;
    for (const std::string& c : textfit::CutTexts(pagina))
        if (c.find('\n') != std::string::npos) colunasCortadas.push_back(c);
    EXPECT_EQ(colunasCortadas, std::vector<std::string>{});
    const rpt::TPageItem* peso = textfit::Item(pagina, "5,500\n7,000");
    ASSERT_NE(peso, nullptr);
    const double linha = rpt::MeasureTextHeight("Xg", peso->Font, 0, false);
    EXPECT_GE(rpt::MeasureTextHeight(peso->Text, peso->Font, 0, peso->WordWrap, peso->KeepLines), 2 * linha - 0.5);
    EXPECT_GE(peso->H, 2 * linha - 0.5);
    EXPECT_LE(rpt::MeasureTextWidth(peso->Text, peso->Font, peso->KeepLines), peso->W);
}

TEST_F(Impressao, IndexValueInForceOnADate) {
    const std::tuple<const char*, const char*, rtl::Variant> casos[] = {
        {"2", "TO_DATE('02/03/2026 15:30','DD/MM/YYYY HH24:MI')", rtl::Variant(5.5)},
        {"2", "TO_DATE('01/03/2026','DD/MM/YYYY')", rtl::Variant(5.2)},  // Sunday: Friday's rate
        {"2", "TO_DATE('26/02/2026','DD/MM/YYYY')", rtl::Variant::Null()},    // before any rate
        {"3", "TO_DATE('02/03/2026','DD/MM/YYYY')", rtl::Variant::Null()},    // no such index
        {"NULL", "SYSDATE", rtl::Variant::Null()},
    };
    for (const auto& [indice, data, esperado] : casos) {
        rtl::Variant v = Scalar(std::string("SELECT KORVA_FIN.VALOR_INDICE(") + indice + ", " + data + ") FROM DUAL");
        if (esperado.IsNull())
            EXPECT_TRUE(v.IsNullOrEmpty()) << indice << " " << data;
        else
            EXPECT_DOUBLE_EQ(v.AsFloat(), esperado.AsFloat()) << indice << " " << data;
    }
}

// ---- the print actions of the screen ------------------------------------------------

std::vector<std::tuple<std::vector<double>, std::string, double, int>> g_arquivosNFe;
void GeraArquivoNFeTeste(TF_Nota_Faturada&, const std::vector<double>& notas, const std::string& tipo, double inicial,
                         int funcao) {
    g_arquivosNFe.emplace_back(notas, tipo, inicial, funcao);
}

int g_chamadas = 0;
std::function<void()> g_durante;  // what the layout does besides recording
void ex_teste_layout(TF_Nota_Faturada** f) {
    ++g_chamadas;
    g_clausula = (*f)->clausula_in;
    if (g_durante) g_durante();
}
// The duplicata family takes the calling form as a component.
void ex_teste_duplicata(rtl::TComponent** f) {
    ++g_chamadas;
    g_clausula = dynamic_cast<TF_Nota_Faturada&>(**f).clausula_in;
}

class ImpressaoTela : public Impressao {
protected:
    void SetUp() override {
        Impressao::SetUp();
        Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ALTERAR_NOTA_SAIDA) "
             "VALUES (1, 'FATURISTA', 'KORVA', 1)");
        Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, TRAVAR_FAT_VALOR_DIVERGENTE) VALUES (1, 0)");
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (1, 700)");
        Nota(13, 503, 1, 50.00);
        Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = 13");
        Exec("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_NOTA_SAIDA = ' ex_teste_layout', "
             "IMPRIME_DUPLICATA = 'ex_teste_duplicata', CONTROLA_FORMULARIO = 0");
        U_Impressao::RegistraExportacao("ex_teste_layout", &ex_teste_layout);
        U_Impressao::RegistraExportacao("ex_teste_duplicata", &ex_teste_duplicata);
        geraAnterior_ = U_nota_faturada::GeraArquivoNFe;
        U_nota_faturada::GeraArquivoNFe = &GeraArquivoNFeTeste;
        g_arquivosNFe.clear();
        g_chamadas = 0;
        g_clausula.clear();
        f_->ramo_atividade = "OUTR";
        Parametros(1, 2, 0);
        f_->Ativa_Query(900);
        f_->Q_Parametros->ParamByName("CODIGO_EMPRESA").SetValue(1.0);
        f_->Q_Parametros->Open();
    }
    void TearDown() override {
        U_nota_faturada::GeraArquivoNFe = geraAnterior_;
        g_durante = nullptr;
        Impressao::TearDown();
    }
    U_nota_faturada::TGeraArquivoNFe geraAnterior_ = nullptr;
    void Parametros(int utilizaNfe, int ambiente, double controla) {
        f_->utiliza_nfe = utilizaNfe;
        f_->tipo_ambiente = ambiente;
        f_->controla_formulario = controla;
    }
    // Selects the notes with these keys, the current row the first.
    void Seleciona(std::initializer_list<double> notas) {
        f_->DBGrid1->SelectedRows.Clear();
        for (double n : notas) {
            ASSERT_TRUE(f_->Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(n)));
            f_->DBGrid1->SelectedRows.SetCurrentRowSelected(true);
        }
        f_->Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(*notas.begin()));
    }
    std::vector<double> Chave(int chave) {
        std::vector<double> v;
        for (const auto& r : Rows("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = " + std::to_string(chave) +
                                  " ORDER BY NUMERO"))
            v.push_back(r[0].AsFloat());
        return v;
    }
    std::string Situacao(int nota) {
        return Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota))
            .AsString();
    }
};

TEST_F(ImpressaoTela, NothingSelectedPrintsNothing) {
    f_->DBGrid1->SelectedRows.Clear();
    f_->b_imprime_nota->Click();  // through the button: its binding too
    EXPECT_TRUE(erp.Ui().Shown("ATENÇÃO: É necessário selecionar a(s) nota(s) !"));
    f_->b_imprime_duplicataClick(nullptr);  // its button follows the note's duplicata flag
    EXPECT_TRUE(erp.Ui().Shown("ATENÇÃO: É necessário selecionar a(s) duplicata(s) !"));
    EXPECT_EQ(g_chamadas, 0);
    EXPECT_TRUE(g_arquivosNFe.empty());
}

TEST_F(ImpressaoTela, HomologationWritesTheNFeFileAndRunsTheLayoutSkippingCancelledNotes) {
    g_durante = [&] { Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA IN (11, 12)"); };
    Seleciona({11, 12, 13});
    f_->b_imprime_notaClick(nullptr);
    // The list shows what the layout wrote back.
    ASSERT_TRUE(f_->Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(12.0)));
    EXPECT_EQ(f_->Q_Nota_Fiscal->FieldByName("SITUACAO").AsString(), "I");
    ASSERT_EQ(g_arquivosNFe.size(), 1u);
    EXPECT_EQ(std::get<0>(g_arquivosNFe[0]), (std::vector<double>{11, 12}));
    EXPECT_EQ(std::get<1>(g_arquivosNFe[0]), "F");
    EXPECT_EQ(std::get<2>(g_arquivosNFe[0]), -1);  // numbered by the NF-e data
    EXPECT_EQ(std::get<3>(g_arquivosNFe[0]), 1);
    EXPECT_EQ(g_chamadas, 1);
    EXPECT_EQ(g_clausula, "11,12");
    EXPECT_TRUE(Chave(0).empty());
}

TEST_F(ImpressaoTela, NotaFiscalReachesTheNFeTextGenerator) {
    // The generator itself behind the button: these notes lack the
    // customer's entity and the towns, so none is built and both are listed.
    U_nota_faturada::GeraArquivoNFe = geraAnterior_;
    ASSERT_NE(U_nota_faturada::GeraArquivoNFe, nullptr);
    Exec("UPDATE KORVA_VEN.PARAMETROS SET TIPO_EMISSOR = 2, PASTA_DESTINO_NFE = '/nonexistent'");
    std::vector<std::string> listadas;
    erp.Ui().OnModal<TF_NFe_Msg>("TF_NFe_Msg", [&](TF_NFe_Msg& m) {
        for (int r = 0; r < m.StringGrid1->RowCount(); ++r) listadas.push_back(m.StringGrid1->Cells(0, r));
        erp.Ui().Click(m.BitBtn_Ok);
    });
    Seleciona({11, 12});
    f_->b_imprime_notaClick(nullptr);
    EXPECT_EQ(listadas, (std::vector<std::string>{"Nota: 000000501", "Nota: 000000502"}));
    EXPECT_EQ(Chave(1), (std::vector<double>{11, 12}));
    EXPECT_EQ(g_chamadas, 1);
}

TEST_F(ImpressaoTela, MeatPlantsHandTheNotesInKeyZero) {
    f_->ramo_atividade = "FRIG";
    Seleciona({12, 11, 13});
    f_->b_imprime_notaClick(nullptr);
    EXPECT_EQ(g_chamadas, 1);
    EXPECT_EQ(g_clausula, "");
    EXPECT_EQ(Chave(0), (std::vector<double>{11, 12}));
}

TEST_F(ImpressaoTela, ProductionWritesOnlyTheFileAndShowsTheDocumentOfNotesWithoutFiscalValue) {
    Parametros(1, 1, 0);
    bool previa = false;
    erp.Ui().OnModal<TF_Preview>("TF_Preview", [&](TF_Preview& p) {
        previa = true;
        erp.Ui().Click(p.B_Sair);
    });
    Seleciona({11, 12});
    f_->b_imprime_notaClick(nullptr);
    ASSERT_EQ(g_arquivosNFe.size(), 1u);
    EXPECT_EQ(std::get<0>(g_arquivosNFe[0]), (std::vector<double>{11}));
    EXPECT_EQ(g_chamadas, 0);
    EXPECT_TRUE(previa);
    EXPECT_EQ(Situacao(12), "I");
    EXPECT_EQ(Situacao(11), "G");
}

TEST_F(ImpressaoTela, WithoutNFeOnlyTheLayoutRuns) {
    Parametros(0, 0, 0);
    Seleciona({11});
    f_->b_imprime_notaClick(nullptr);
    EXPECT_TRUE(g_arquivosNFe.empty());
    EXPECT_EQ(g_chamadas, 1);
}

TEST_F(ImpressaoTela, UnexportedLayoutNamesShowTheirMessageAndChangeNothing) {
    for (const char* nome : {"'ex_impressao_nota_saida_desconhecida'", "'EX_TESTE_LAYOUT'", "NULL"}) {
        Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_NOTA_SAIDA = ") + nome + ", IMPRIME_DUPLICATA = " +
             nome);
        erp.Ui().ClearLog();
        Seleciona({11});
        f_->b_imprime_notaClick(nullptr);
        EXPECT_TRUE(erp.Ui().Shown("Não foi possível executar a impressão da(s) nota(s)!")) << nome;
        Seleciona({11});  // the list was refreshed after the print
        f_->b_imprime_duplicataClick(nullptr);
        EXPECT_TRUE(erp.Ui().Shown("Não foi possível executar a impressão da(s) duplicata(s)!")) << nome;
    }
    EXPECT_EQ(g_chamadas, 0);
    EXPECT_EQ(Situacao(11), "G");
}

// A layout whose text-printer set-up is cancelled stops there (an abort,
// which the application does not report).
TEST_F(ImpressaoTela, CancelledPrinterSetUpStopsTheLayout) {
    bool depois = false;
    g_durante = [&] {
        rdprint::TRDprint& rd = *F_Nota_Faturada->RDprint;
        ASSERT_TRUE(rd.Abrir());
        if (!rd.Setup()) return;
        depois = true;
    };
    erp.Ui().OnModal<rdprint::TRDprintSetup>("TRDprintSetup",
                                            [&](rdprint::TRDprintSetup& d) { erp.Ui().Click(d.btCancelar); });
    Seleciona({11});
    EXPECT_THROW(f_->b_imprime_notaClick(nullptr), rtl::EAbort);
    EXPECT_EQ(g_chamadas, 1);
    EXPECT_FALSE(depois);
}

// The slip dialog gets the note's company, the list and the server's day.
TEST_F(ImpressaoTela, SlipsForTheListOfTheScreen) {
    static std::tuple<double, bool, double, rtl::TDateTime> recebido;
    static int chamadas;
    chamadas = 0;
    const U_nota_faturada::TImprimeBoletos instalada = U_nota_faturada::ImprimeBoletos;
    U_nota_faturada::ImprimeBoletos = [](TF_Nota_Faturada&, double empresa, bool dovozeda, double romaneio,
                                         rtl::TDateTime data) {
        ++chamadas;
        recebido = {empresa, dovozeda, romaneio, data};
    };
    f_->clausula_in = "11,12";
    f_->b_imprime_boletoClick(nullptr);
    U_nota_faturada::ImprimeBoletos = instalada;
    ASSERT_EQ(chamadas, 1);
    EXPECT_EQ(f_->clausula_in, "");
    EXPECT_EQ(std::get<0>(recebido), 1);
    EXPECT_FALSE(std::get<1>(recebido));  // no workspace list: not a meat-trader one
    EXPECT_EQ(std::get<2>(recebido), 900);
    EXPECT_EQ(std::get<3>(recebido), rtl::DateOf(U_KORVA::RetornaDataServidor()));
}

TEST_F(ImpressaoTela, DuplicatasFillKeyOneAndForMeatPlantsKeyZero) {
    f_->VerificouCondEspeciais = true;
    f_->ramo_atividade = "SOAP";
    Seleciona({11, 12});
    f_->b_imprime_duplicataClick(nullptr);
    EXPECT_EQ(g_chamadas, 1);
    EXPECT_FALSE(f_->VerificouCondEspeciais);
    EXPECT_EQ(Chave(1), (std::vector<double>{11, 12}));
    EXPECT_EQ(Chave(0), (std::vector<double>{11, 12}));
    f_->ramo_atividade = "OUTR";
    f_->b_imprime_duplicataClick(nullptr);
    EXPECT_EQ(g_clausula, "11,12");
    EXPECT_TRUE(Chave(0).empty());
}

// The first form number: what the user types and answers, and whether the
// layout runs with that number.
TEST_F(ImpressaoTela, FirstFormNumberDialog) {
    struct Caso {
        const char* ramo;
        double digitado;
        const char* texto;  // typed over the dialog's value, when set
        bool cancela;
        vcl::TModalResult confirma;
        const char* mensagem;
        bool imprime;
    };
    const Caso casos[] = {
        {"OUTR", 701, nullptr, false, vcl::mrNone, nullptr, true},          // the suggestion
        {"OUTR", 705, nullptr, false, vcl::mrYes, nullptr, true},
        {"OUTR", 705, nullptr, false, vcl::mrNo, nullptr, false},
        {"OUTR", 701, "70a", false, vcl::mrNone, "Número Inválido!", false},
        {"OUTR", 701, nullptr, true, vcl::mrNone, nullptr, false},
        {"FRIG", 501, nullptr, false, vcl::mrYes, " Já existe uma Nota impressa com este mesmo número!", false},
        {"FRIG", 505, nullptr, false, vcl::mrYes, nullptr, true},
    };
    Parametros(0, 0, 1);
    // Each way out refreshes the list: it shows the note's value as it
    // stands now.
    double valor = 1000;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ramo) + " " + std::to_string(c.digitado));
        valor += 1;
        Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET VALOR_TOTAL = " + std::to_string(valor) + " WHERE SEQUENCIAL_NOTA_SAIDA = 11");
        f_->ramo_atividade = c.ramo;
        g_chamadas = 0;
        erp.Ui().ClearLog();
        double sugerido = -1;
        erp.Ui().OnModal<TF_Numero_Nota>("TF_Numero_Nota", [&](TF_Numero_Nota& d) {
            sugerido = d.CurrencyEdit1->Value();
            d.CurrencyEdit1->SetValue(c.digitado);
            erp.Ui().Click(c.cancela ? d.B_Cancela : d.B_OK);
            if (c.texto) F_Nota_Faturada->v_aux = c.texto;
        });
        if (c.confirma != vcl::mrNone) erp.Ui().AnswerTo("Confirma a Impressão da Nota de número", c.confirma);
        Seleciona({11});
        f_->b_imprime_notaClick(nullptr);
        // Forms: the company's sequence plus one; meat plants: the highest
        // number of the category's series and species (cancelled 503) plus one.
        EXPECT_EQ(sugerido, std::string(c.ramo) == "FRIG" ? 504 : 701);
        if (c.mensagem) {
            EXPECT_TRUE(erp.Ui().Shown(c.mensagem));
        }
        EXPECT_EQ(g_chamadas, c.imprime ? 1 : 0);
        if (c.imprime) {
            EXPECT_EQ(f_->numero_nota_inicial, c.digitado);
        }
        ASSERT_TRUE(f_->Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(11)));
        EXPECT_EQ(f_->Q_Nota_Fiscal->FieldByName("VALOR_TOTAL").AsFloat(), valor);
    }
}

TEST_F(ImpressaoTela, ValueDivergenceAsksOrRefuses) {
    f_->ramo_atividade = "FRIG";
    // the country by its code, not by its key
    Exec("INSERT INTO KORVA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (8001, 55, 'BRASIL')");
    Exec("UPDATE KORVA_FIS.EMPRESA SET ID_PAIS = 8001");
    Exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET OPERACAO = 'V'");
    f_->Ativa_Query(900);  // note 12's titles: R$ 110.00 against its R$ 196.70
    const struct {
        int trava;
        bool continua;  // "&Sim" rather than the other button
        bool imprime;
    } casos[] = {{0, false, false}, {0, true, true}, {1, false, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.trava) + (c.continua ? " sim" : " não"));
        Exec("UPDATE KORVA_VEN.PARAMETROS SET TRAVAR_FAT_VALOR_DIVERGENTE = " + std::to_string(c.trava));
        f_->Q_Parametros->Close();
        f_->Q_Parametros->Open();
        g_chamadas = 0;
        std::string linha1, linha2, sair;
        bool sim = false;
        erp.Ui().OnModal<TF_Faturamento_Mensagem>("TF_Faturamento_Mensagem", [&](TF_Faturamento_Mensagem& m) {
            linha1 = m.Label1->Caption();
            linha2 = m.Label2->Caption();
            sim = m.BitBtn3->Visible();
            sair = m.BitBtn2->Caption();
            // A borderless window: its whole size is the client area, and
            // every button it offers lies wholly inside it.
            EXPECT_EQ(m.BorderStyle, vcl::bsNone);
            EXPECT_EQ(m.Position, vcl::poScreenCenter);
            const vcl::TRect area = m.ClientArea();
            EXPECT_EQ(area.Width(), m.Width);
            EXPECT_EQ(area.Height(), m.Height);
            EXPECT_EQ(m.BitBtn2->Left, c.trava ? 240 : 320);
            for (vcl::TBitBtn* b : {m.BitBtn3, m.BitBtn2}) {
                if (!b->Visible()) continue;
                SCOPED_TRACE(b->Caption());
                EXPECT_GE(b->Left, 0);
                EXPECT_GE(b->Top, 0);
                EXPECT_LE(b->Left + b->Width, area.Width());
                EXPECT_LE(b->Top + b->Height, area.Height());
            }
            // Each line spans the window and centres its text: one sized to
            // its text would stand at the left edge.
            for (vcl::TLabel* l : {m.Label1, m.Label2}) {
                SCOPED_TRACE(l->Name());
                EXPECT_FALSE(l->AutoSize);
                EXPECT_EQ(l->Alignment, vcl::taCenter);
                EXPECT_EQ(l->Left, 0);
                EXPECT_EQ(l->Width, area.Width());
                EXPECT_LT(l->Top + l->Height, m.BitBtn2->Top);
            }
            erp.Ui().Click(c.continua ? m.BitBtn3 : m.BitBtn2);
        });
        Seleciona({12});
        f_->b_imprime_notaClick(nullptr);
        EXPECT_EQ(linha1, "O Valor do Pedido 120 (R$ 196,70) não confere ");
        EXPECT_EQ(linha2, c.trava ? "com o valor do Título (R$ 110,00)!"
                                  : "com o valor do Título (R$ 110,00)! Deseja continuar?");
        EXPECT_EQ(sim, c.trava == 0);
        EXPECT_EQ(sair, c.trava ? "&Sair" : "&Não");
        EXPECT_EQ(g_chamadas, c.imprime ? 1 : 0);
    }
    // Titles summing to the note's value, to the cent, print without asking.
    Titulo(5, 12, "502-2", 86.70, "NULL");
    bool perguntou = false;
    erp.Ui().OnModal<TF_Faturamento_Mensagem>("TF_Faturamento_Mensagem", [&](TF_Faturamento_Mensagem& m) {
        perguntou = true;
        erp.Ui().Click(m.BitBtn2);
    });
    g_chamadas = 0;
    Seleciona({12});
    f_->b_imprime_notaClick(nullptr);
    EXPECT_FALSE(perguntou);
    EXPECT_EQ(g_chamadas, 1);
}

// A note recorded under a number typed below the company's last one leaves
// the sequence where it stood, through either write-back block: the next
// suggestion follows the highest number printed, not the lower one.
TEST_F(ImpressaoTela, WriteBackUnderALowerNumberKeepsTheSequence) {
    Parametros(0, 0, 1);
    for (db::TQuery* bloco : {f_->Q_Atualiza_NotaC, f_->Q_Atualiza_Nota}) {
        SCOPED_TRACE(bloco->Name());
        Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 700 WHERE CODIGO_EMPRESA = 1");
        // The configured layout records the note under the number typed.
        g_durante = [&] {
            bloco->Close();
            bloco->ParamByName("nota").SetAsFloat(f_->numero_nota_inicial);
            bloco->ParamByName("empresa").SetAsFloat(1);
            bloco->ParamByName("sequencial_pedido").SetAsFloat(110);
            bloco->ParamByName("sequencial_nota_saida").SetAsFloat(11);
            if (bloco == f_->Q_Atualiza_NotaC) {
                bloco->ParamByName("serie").SetAsString("1");
                bloco->ParamByName("especie").SetAsString("NFE");
            }
            bloco->ExecSQL();
        };
        auto imprime = [&](double digitado) {
            double sugerido = -1;
            erp.Ui().OnModal<TF_Numero_Nota>("TF_Numero_Nota", [&](TF_Numero_Nota& d) {
                sugerido = d.CurrencyEdit1->Value();
                d.CurrencyEdit1->SetValue(digitado);
                erp.Ui().Click(d.B_OK);
            });
            erp.Ui().AnswerAlways("Confirma a Impressão da Nota de número", vcl::mrYes);
            g_chamadas = 0;
            Seleciona({11});
            f_->b_imprime_notaClick(nullptr);
            EXPECT_EQ(g_chamadas, 1);
            EXPECT_EQ(Scalar("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 11").AsFloat(),
                      digitado);
            return sugerido;
        };
        auto sequencia = [&] {
            return Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").AsFloat();
        };
        EXPECT_EQ(imprime(705), 701);
        EXPECT_EQ(sequencia(), 705);
        EXPECT_EQ(imprime(650), 706);
        EXPECT_EQ(sequencia(), 705);
        EXPECT_EQ(imprime(706), 706);
        EXPECT_EQ(sequencia(), 706);
    }
}

TEST_F(ImpressaoTela, PrintedNoteWriteBack) {
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = 'ANTIGO' WHERE SEQUENCIAL_TITULO_RECEBER = 2");
    Titulo(3, 12, "502-3", 5.00, "NULL");
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET TITULO_ADIANTAMENTO = 1 WHERE SEQUENCIAL_TITULO_RECEBER = 3");
    Titulo(4, 11, "501-1", 1000.00, "NULL");  // another note's
    Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA) VALUES (120, 1)");
    Exec("INSERT INTO KORVA_VEN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, SEQUENCIAL_NOTA_SAIDA, DOCUMENTO) "
         "VALUES (1, 12, 502)");
    auto executa = [&](db::TQuery* q, bool comSerie) {
        q->ParamByName("nota").SetValue(777.0);
        q->ParamByName("sequencial_nota_saida").SetValue(12.0);
        q->ParamByName("sequencial_pedido").SetValue(120.0);
        q->ParamByName("empresa").SetValue(1.0);
        if (comSerie) {
            q->ParamByName("serie").SetValue(std::string("2"));
            q->ParamByName("especie").SetValue(std::string("NF"));
        }
        q->ExecSQL();
    };
    executa(f_->Q_Atualiza_Nota, false);
    EXPECT_EQ(Rows("SELECT SITUACAO, SERIE, NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 12"),
              (testsupport::RowSet{{rtl::Variant("I"), rtl::Variant("1"), rtl::Variant(777.0)}}));
    EXPECT_FALSE(Scalar("SELECT DATA_IMPRESSAO_NOTA FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 120").IsNull());
    auto titulos = [&] {
        std::string t;
        for (const auto& r : Rows("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER ORDER BY SEQUENCIAL_TITULO_RECEBER"))
            t += r[0].AsString() + " ";
        return t;
    };
    // Hyphen parts kept, a number without one replaced whole, advances kept.
    EXPECT_EQ(titulos(), "777-1 777 502-3 501-1 ");
    EXPECT_EQ(Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").AsFloat(), 777);
    EXPECT_EQ(Scalar("SELECT DOCUMENTO FROM KORVA_VEN.CONTA_CORRENTE_ENTIDADE").AsFloat(), 502);

    executa(f_->Q_Atualiza_NotaC, true);
    EXPECT_EQ(Rows("SELECT SERIE, ESPECIE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 12"),
              (testsupport::RowSet{{rtl::Variant("2"), rtl::Variant("NF")}}));
    EXPECT_EQ(titulos(), "777-1 777 777-3 501-1 ");
    EXPECT_EQ(Scalar("SELECT DOCUMENTO FROM KORVA_VEN.CONTA_CORRENTE_ENTIDADE").AsFloat(), 777);
}

}  // namespace nota_faturada_impressao_test
