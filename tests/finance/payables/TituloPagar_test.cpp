// The payables browse: its list by status, search and viewing right, the
// record rules of a title and the prints.
#include <algorithm>
#include <string>
#include <vector>

#include "TituloPagarFixture.h"
#include "finance/payables/U_Relatorio_Solicitacao_Cheque.h"
#include "foundation/aberturas/NotaEntrada.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "support/ErroGlobal.h"
#include "platform/report/TestFiles.h"
#include "platform/report/TextFit.h"
#include "report/Roles.h"
#include "vcl/Forms.h"
#include "vcl/DBGrids.h"
#include "vcl/Controls.h"
#include <filesystem>
#include <optional>
#include <fstream>
#include <unistd.h>
#include "db/Query.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace payables_test {
namespace {

TEST_F(TituloPagar, ListOpensAndATitleIsSavedThroughTheBrowse) {
    const double k = Cria();
    EXPECT_GT(k, 0);
    Pesquisa(true, false, false);
    EXPECT_EQ(Chaves(), std::vector<double>{k});
    EXPECT_EQ(Titulo(k, "NUMERO_TITULO_BANCO").AsString(), ".");
    // The stored stand-in for "no bank number" shows as the empty number.
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_TITULO_PAGAR", k));
    EXPECT_EQ(Q().FieldByName("NUMERO_TITULO_BANCO").DisplayText(), "");
}

}  // namespace
}  // namespace payables_test

namespace payables_test {
namespace {

// A stand-in for the payment routine, which settles titles.
void Liquida(testsupport::ErpDatabase& erp, double chave, int dia) {
    erp.Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_BAIXA = :D, VALOR_PAGO = VALOR WHERE SEQUENCIAL_TITULO_PAGAR = :K",
             {{"D", rtl::Variant(Dia(dia)), false}, {"K", rtl::Variant(chave), false}});
}

TEST_F(TituloPagar, StatusBoxesChooseTheStatesListed) {
    const double aVencer = Cria("A", 10);
    const double vencido = Cria("B", -5);
    const double pagoVencido = Cria("C", -20);
    const double pagoAVencer = Cria("D", 5);
    Liquida(erp, pagoVencido, -19);
    Liquida(erp, pagoAVencer, -1);
    const std::vector<double> todos = {pagoVencido, vencido, pagoAVencer, aVencer};
    struct Caso {
        bool aberto, liquidado, vencido;
        std::vector<double> chaves;
    } casos[] = {
        {true, false, false, {aVencer}},
        {true, true, false, {pagoVencido, pagoAVencer, aVencer}},
        {true, false, true, {vencido, aVencer}},
        {false, true, false, {pagoVencido, pagoAVencer}},
        {false, true, true, {pagoVencido, vencido}},
        {false, false, true, {vencido}},
        {true, true, true, todos},
        {false, false, false, todos},
    };
    for (const Caso& c : casos) {
        Pesquisa(c.aberto, c.liquidado, c.vencido);
        EXPECT_EQ(Chaves(), c.chaves) << c.aberto << c.liquidado << c.vencido;
    }
    // A key opens the title whatever the boxes say.
    Browse().AbreTitulo(pagoVencido);
    EXPECT_EQ(Chaves(), std::vector<double>{pagoVencido});
}

TEST_F(TituloPagar, SearchReplacesTheOperatorAndPreparesTheText) {
    const double maiusculo = Cria("NF-ABC-1", 10, 50);
    const double minusculo = Cria("nf-abc-2", 10, 100);
    const double outro = Cria("XYZ-3", 12, 150);
    struct Caso {
        int campo;
        const char* operador;
        const char* texto;
        int caixa;  // 0 upper, 1 lower, 2 as typed
        const char* parametro;
        const char* valor;
        std::vector<double> chaves;
    } casos[] = {
        {0, "Contendo", "abc", 0, "NUMERO_TITULO", "%ABC%", {maiusculo}},
        {0, "Contendo", "ABC", 1, "NUMERO_TITULO", "%abc%", {minusculo}},
        {0, "Iniciado", " nf ", 2, "NUMERO_TITULO", "nf%", {minusculo}},
        {0, "Finalizado", "-3", 0, "NUMERO_TITULO", "%-3", {outro}},
        {0, "=", "xyz-3", 0, "NUMERO_TITULO", "XYZ-3", {outro}},
        {9, ">=", "100", 0, "VALOR", nullptr, {minusculo, outro}},
        {9, "<", "100", 0, "VALOR", nullptr, {maiusculo}},
        {7, "=", "14/03/2026", 0, "DATA_VENCIMENTO", nullptr, {outro}},
        {4, "Contendo", "setenta", 0, "FAVORECIDO", "%SETENTA%", {maiusculo, minusculo, outro}},
    };
    for (const Caso& c : casos) {
        Browse().RadioGroup1->SetItemIndex(c.caixa);
        Pesquisa(true, false, false, c.campo, c.operador, c.texto);
        EXPECT_EQ(Chaves(), c.chaves) << c.campo << " " << c.operador << " " << c.texto;
        if (c.valor) {
            EXPECT_EQ(Q().ParamByName(c.parametro).AsString(), c.valor);
        }
        // Only the chosen field's line compares, with the operator chosen.
        const std::string sql = Q().SQL().Text();
        const std::string op = std::string(c.operador).size() > 2 ? "LIKE" : c.operador;
        EXPECT_NE(sql.find(std::string(" ") + op + " :" + c.parametro), std::string::npos) << sql;
    }
    // Every search starts from the designed text: the last one left its
    // operator in the text only until the next one.
    Pesquisa(true, false, false, 9, "<", "100");
    Pesquisa(true, false, false, 9, ">=", "100");
    EXPECT_EQ(Chaves(), (std::vector<double>{minusculo, outro}));
    // A column title click reopens the current text: the operator stays the
    // one chosen, however often it is clicked.
    TF_Titulo_Pagar& b = Browse();
    b.Show();
    Pesquisa(true, false, false, 9, ">=", "100");
    int valor = -1;
    for (int i = 0; i < b.DBGrid1->Columns.Count(); ++i)
        if (b.DBGrid1->Columns.Items(i)->FieldName == "VALOR") valor = i;
    ASSERT_GE(valor, 0);
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_TRUE(ui().ClickGridTitle(b.DBGrid1, valor));
        ASSERT_TRUE(Q().Active()) << vez;
        std::vector<double> chaves = Chaves();
        std::sort(chaves.begin(), chaves.end());
        EXPECT_EQ(chaves, (std::vector<double>{minusculo, outro})) << vez;
        EXPECT_NE(Q().SQL().Text().find(" >= :VALOR"), std::string::npos) << vez;
    }
    b.Hide();
}

// The sales orders of a title's inbound note are listed joined in a text of
// at most 100 characters, and the search compares that same text.
TEST_F(TituloPagar, TheSalesOrdersOfATitleAreListedInAtMostAHundredCharacters) {
    const double k =
        Cria("OV-1", 10, 100, [](db::TQuery& q) { q.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(900); });
    std::string todas;
    for (int i = 1; i <= 15; ++i) {
        const int ov = 1000000 + i;
        Exec("INSERT INTO KORVA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, CODIGO_EMPRESA) VALUES (:OV, 1)",
             {{"OV", rtl::Variant(ov), false}});
        Exec("INSERT INTO KORVA_VEN.INVOICE (ID_INVOICE, ID_ORDEM_VENDA, CODIGO_EMPRESA) VALUES (:I, :OV, 1)",
             {{"I", rtl::Variant(i), false}, {"OV", rtl::Variant(ov), false}});
        Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA_INVOICE (ID_NOTA_ENTRADA_INVOICE, SEQUENCIAL_NOTA_ENTRADA, ID_INVOICE)"
             " VALUES (:I, 900, :I)",
             {{"I", rtl::Variant(i), false}});
        todas += (i > 1 ? "," : "") + std::to_string(ov);
    }
    ASSERT_EQ(todas.size(), 119u);
    Pesquisa(true, false, false);
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_TITULO_PAGAR", k));
    const std::string listadas = Q().FieldByName("NUMERO_ORDEM_VENDA").AsString();
    EXPECT_EQ(listadas, todas.substr(0, 100));
    Pesquisa(true, false, false, 11, "=", todas.substr(0, 100));
    EXPECT_EQ(Chaves(), std::vector<double>{k});
}

TEST_F(TituloPagar, ASearchTextThatIsNoNumberOrDateLeavesTheListClosed) {
    Cria();
    for (int campo : {9, 6, 1}) {
        EXPECT_THROW(Pesquisa(true, false, false, campo, "=", "abc"), rtl::EConvertError) << campo;
        EXPECT_FALSE(Q().Active());
    }
}

TEST_F(TituloPagar, WithoutTheViewingRightAUserSeesTheTitlesHeCreated) {
    const double dele = Cria("KORVA-1");
    erp.SetUser("ANA");
    const double dela = Cria("ANA-1");
    erp.SetUser("KORVA");
    Pesquisa(true, true, true);
    EXPECT_EQ(Chaves(), (std::vector<double>{dele, dela}));
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET VISUALIZAR_TITULO_PAGAR = 0 WHERE USERNAME = 'KORVA'");
    Pesquisa(true, true, true);
    EXPECT_EQ(Chaves(), std::vector<double>{dele});
    // No employee row counts as no right.
    erp.SetUser("ANA");
    Pesquisa(true, true, true);
    EXPECT_EQ(Chaves(), std::vector<double>{dela});
    // Only titles of species the user may work with are listed.
    Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, VISUALIZAR_TITULO_PAGAR) VALUES (3, 'BRUNO', 'BRUNO', 1)");
    erp.SetUser("BRUNO");
    Pesquisa(true, true, true);
    EXPECT_TRUE(Chaves().empty());
}

}  // namespace
}  // namespace payables_test

// ---- the record rules ------------------------------------------------------------------------

namespace payables_test {
namespace {

// The inbound invoice detail as the browse reads it while it exists.
class NotaEntradaAberta : public INotaEntradaDetalheNovo {
public:
    explicit NotaEntradaAberta(double sequencial) {
        q_.SetDatabaseName("Data_Base");
        q_.SQL().Add("SELECT * FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :S");
        q_.ParamByName("S").SetAsFloat(sequencial);
        q_.Open();
        Aberturas::NotaEntradaDetalheNovo = this;
    }
    ~NotaEntradaAberta() override { Aberturas::NotaEntradaDetalheNovo = nullptr; }
    db::TQuery* NotaAtual() override { return &q_; }
    std::string FlagTitulo() override { return flag; }
    std::string InsereDataVencimentoTitulo() override { return ""; }
    std::string flag;

private:
    db::TQuery q_{nullptr};
};

TEST_F(TituloPagar, ANewTitleTakesItsDefaults) {
    Exec("UPDATE KORVA_FIN.PARAMETROS SET CODIGO_EMPRESA_LOCAL_TIT_PAGAR = 2 WHERE CODIGO_EMPRESA = 1");
    Pesquisa(true, false, false);
    db::TQuery& q = Q();
    q.Insert();
    EXPECT_GT(q.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsFloat(), 0);
    EXPECT_EQ(q.FieldByName("CODIGO_EMPRESA").AsInteger(), 1);  // "<Todas>": the session's company
    EXPECT_EQ(q.FieldByName("RAZAO_SOCIAL_EMPRESA").AsString(), "FRIGORIFICO UM");
    EXPECT_EQ(q.FieldByName("CODIGO_EMPRESA_LOCAL").AsInteger(), 2);
    EXPECT_EQ(q.FieldByName("RAZAO_SOCIAL_LOCAL").AsString(), "FRIGORIFICO DOIS");
    EXPECT_EQ(q.FieldByName("ORIGEM").AsString(), "D");
    EXPECT_EQ(q.FieldByName("USUARIO_CRIACAO").AsString(), "KORVA");
    EXPECT_EQ(q.FieldByName("MODALIDADE_PAGAMENTO").AsString(), "00");
    EXPECT_EQ(q.FieldByName("TIPO_DESCONTO").AsString(), "P");
    EXPECT_EQ(q.FieldByName("DESC_TIPO_DESCONTO").AsString(), "%");
    for (const char* z : {"VALOR", "MULTA", "DESCONTO", "TAXA_BOLETO", "VALOR_FECHAMENTO_CAMBIO"})
        EXPECT_EQ(q.FieldByName(z).AsFloat(), 0) << z;
    EXPECT_EQ(q.FieldByName("CODIGO_ESPECIE").AsString(), "DUP");  // DUP before TIT before any
    EXPECT_EQ(q.FieldByName("DESCRICAO_ESPECIE_TITULO").AsString(), "DUPLICATA");
    EXPECT_EQ(q.FieldByName("CODIGO_INDICE").AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("DESCRICAO_INDICE").AsString(), "REAL");
    EXPECT_EQ(q.FieldByName("DATA_EMISSAO").AsDateTime(), Dia(0));
    q.Cancel();

    // A company chosen in the combo; the next species in the user's order.
    Browse().Combo_Empresa->SetKeyValue(rtl::Variant(2.0));
    Exec("DELETE FROM KORVA_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = 13 AND USUARIO = 'KORVA'");
    q.Insert();
    EXPECT_EQ(q.FieldByName("CODIGO_EMPRESA").AsInteger(), 2);
    EXPECT_EQ(q.FieldByName("CODIGO_ESPECIE").AsString(), "TIT");
    q.Cancel();
    Exec("DELETE FROM KORVA_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = 12 AND USUARIO = 'KORVA'");
    q.Insert();
    EXPECT_EQ(q.FieldByName("CODIGO_ESPECIE").AsString(), "NP");
    q.Cancel();
    // Without any species the title gets none, and saving it is refused.
    Exec("DELETE FROM KORVA_FIN.ESPECIE_TITULO_USUARIO WHERE USUARIO = 'KORVA'");
    q.Insert();
    EXPECT_TRUE(q.FieldByName("CODIGO_ESPECIE").IsNull());
    q.FieldByName("RAZAO_SOCIAL_FORNECEDOR").SetAsString("FORNECEDOR SETENTA LTDA");
    q.FieldByName("CODIGO_FORNECEDOR").SetAsFloat(70);
    EXPECT_THROW(q.Post(), rtl::EAbort);
    EXPECT_EQ(Ultima(), "Espécie de título não permitida para o usuário! Por favor, verifique!");
    q.Cancel();
}

TEST_F(TituloPagar, ANewTitleOfAnInboundNoteTakesTheNotesData) {
    erp.Script(R"(
INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, SEQUENCIAL_ESPECIE_TITULO) VALUES (5, 12);
INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA) VALUES (6);
INSERT INTO KORVA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_DEFAULT) VALUES (2, 11);
INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, VALOR_TOTAL, NOTA_ENTRADA, ESPECIE, SEQUENCIAL_CATEGORIA_ENTRADA)
  VALUES (900, 2, 70, 1234.56, 4711, 'DUP', 5);
INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_CLIENTE, VALOR_TOTAL, NOTA_ENTRADA, ESPECIE, SEQUENCIAL_CATEGORIA_ENTRADA)
  VALUES (901, 2, 555, 10, 4712, 'DUP', 6);
INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, VALOR_TOTAL, NOTA_ENTRADA, ESPECIE)
  VALUES (902, 1, 70, 20, 4713, 'DUP')
)");
    Browse().AbreTitulo(1);
    db::TQuery& q = Q();
    struct Caso {
        double nota;
        const char* especie;  // the species code the title gets
        double especieSequencial;
    } casos[] = {{900, "TIT", 12}, {901, "NP", 11}, {902, "DUP", 13}};
    for (const Caso& c : casos) {
        NotaEntradaAberta nota(c.nota);
        q.Insert();
        EXPECT_EQ(q.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat(), c.nota);
        EXPECT_EQ(q.FieldByName("ORIGEM").AsString(), "M");
        EXPECT_EQ(q.FieldByName("SEQUENCIAL_ESPECIE_TITULO").AsFloat(), c.especieSequencial) << c.nota;
        if (c.nota != 902) {
            EXPECT_EQ(q.FieldByName("CODIGO_ESPECIE").AsString(), c.especie) << c.nota;
        }
        q.Cancel();
    }
    NotaEntradaAberta nota(900);
    q.Insert();
    EXPECT_EQ(q.FieldByName("CODIGO_EMPRESA").AsInteger(), 2);
    EXPECT_EQ(q.FieldByName("CODIGO_FORNECEDOR").AsInteger(), 70);
    EXPECT_EQ(q.FieldByName("VALOR").AsFloat(), 1234.56);
    EXPECT_EQ(q.FieldByName("NUMERO_TITULO").AsString(), "4711");
    EXPECT_EQ(q.FieldByName("NUMERO_TITULO_BANCO").AsString(), "4711");
    EXPECT_EQ(q.FieldByName("RAZAO_SOCIAL_FORNECEDOR").AsString(), "FORNECEDOR SETENTA LTDA");
    q.Cancel();
    NotaEntradaAberta doCliente(901);
    q.Insert();
    EXPECT_TRUE(q.FieldByName("CODIGO_FORNECEDOR").IsNull());
    EXPECT_EQ(q.FieldByName("CODIGO_CLIENTE").AsInteger(), 555);
    q.Cancel();
}

TEST_F(TituloPagar, ChecksBeforeSavingRefuseInTheirOrderAndWriteNothing) {
    erp.Script(R"(
INSERT INTO KORVA_ACAD.CURSO (ID_CURSO, CODIGO_EMPRESA) VALUES (1, 2);
INSERT INTO KORVA_ACAD.SERIE (ID_SERIE, ID_CURSO) VALUES (1, 1);
INSERT INTO KORVA_ACAD.MATRICULA (ID_MATRICULA, ID_SERIE) VALUES (77, 1);
INSERT INTO KORVA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, TIPO) VALUES (1, 'FO');
INSERT INTO KORVA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR) VALUES (30, 1, 999);
INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('KORVA', 1);
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE) VALUES (3, 'OUTRA', 1);
INSERT INTO KORVA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES ('p$dias_emissao_titulo_avulso', 5)
)");
    auto f = [](const char* c, rtl::Variant v) { return [c, v](db::TQuery& q) { q.FieldByName(c).SetValue(v); }; };
    using rtl::Variant;
    struct Caso {
        const char* mensagem;
        std::vector<Ajuste> ajustes;
    } casos[] = {
        {"Fornecedor inexistente ou inativo!", {[](db::TQuery& q) { q.FieldByName("RAZAO_SOCIAL_FORNECEDOR").Clear(); }}},
        {"A matrícula informada não pertence a mesma empresa do título!", {f("ORIGEM", Variant("C")), f("DOCUMENTO", Variant("77"))}},
        {"ATENÇÃO: Este fornecedor está inativo !", {f("CODIGO_FORNECEDOR", Variant(73.0))}},
        {"Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
         {f("CODIGO_FORNECEDOR", Variant(71.0))}},
        {"É necessário informar o contrato !", {f("ORIGEM", Variant("T"))}},
        {"Este contrato não pertence a este fornecedor !", {f("ORIGEM", Variant("T")), f("ID_CONTRATO", Variant(30.0))}},
        {"Empresa não permitida para este usuário! ", {f("CODIGO_EMPRESA", Variant(3.0))}},
        {"Local de Cobrança não permitido para este usuário! ", {f("CODIGO_EMPRESA_LOCAL", Variant(3.0))}},
        {"Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por favor, verifique!",
         {f("DESCONTO", Variant(5.0))}},
        {"Espécie de título não permitida para o usuário! Por favor, verifique!", {f("CODIGO_ESPECIE", Variant("XX"))}},
        {"Data de Emissão não permitida!\r Informe uma data entre 25/02/2026 e 02/03/2026",
         {f("DATA_EMISSAO", Variant(Dia(-6)))}},
    };
    for (const Caso& c : casos) {
        ui().ClearLog();
        EXPECT_THROW(Cria("X", 10, 100,
                          [&](db::TQuery& q) {
                              for (const Ajuste& a : c.ajustes) a(q);
                          }),
                     rtl::EAbort)
            << c.mensagem;
        ASSERT_EQ(ui().Log().size(), 1u) << c.mensagem;
        EXPECT_EQ(Ultima(), c.mensagem);
        EXPECT_EQ(Q().State(), db::dsInsert);
        Q().Cancel();
    }
    EXPECT_EQ(ui().Last()->caption, "Atenção");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR").AsInteger(), 0);
    // Five days back is inside the window.
    EXPECT_GT(Cria("X", 10, 100, f("DATA_EMISSAO", Variant(Dia(-5)))), 0);
}

TEST_F(TituloPagar, ASavedTitleStoresItsRulesValues) {
    erp.Script(R"(
INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (80, 'FAVORECIDO', 1);
INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO, ID_ENTIDADE) VALUES (80, 'FAVORECIDO OITENTA', 'A', 80);
INSERT INTO KORVA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, ID_ENTIDADE_FAVORECIDO, ATIVA) VALUES (500, 70, 80, 1);
INSERT INTO KORVA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, TIPO_COMPLEMENTO, CAMPO_MODIFICACAO, TIPO_MODIFICACAO, ATUALIZA_TITULO) VALUES (1, 'N', 'A', 'A', 1)
)");
    const double k = Cria("NF@1", 10, 300, [](db::TQuery& q) {
        for (const char* c : {"MULTA", "MORA_DIARIA", "ABATIMENTO", "DESPESAS", "DESCONTO_DIARIO", "JUROS_MULTA",
                              "JUROS_MORA", "VALOR_JUROS", "NUMERO_TITULO_BANCO", "MODALIDADE_PAGAMENTO"})
            q.FieldByName(c).Clear();
        q.FieldByName("DESC_TIPO_DESCONTO").SetAsString("$");
        q.FieldByName("CODIGO_FAVORECIDO").SetAsFloat(80);
        q.FieldByName("DATA_VENCIMENTO").SetAsDateTime(Dia(10) + 0.5);  // stored without its time
    });
    for (const char* c : {"MULTA", "MORA_DIARIA", "ABATIMENTO", "DESPESAS", "DESCONTO_DIARIO", "JUROS_MULTA",
                          "JUROS_MORA", "VALOR_JUROS", "VALOR_DOCUMENTO"})
        EXPECT_EQ(Titulo(k, c).AsFloat(), 0) << c;
    EXPECT_EQ(Titulo(k, "NUMERO_TITULO_BANCO").AsString(), ".");
    EXPECT_EQ(Titulo(k, "MODALIDADE_PAGAMENTO").AsString(), "00");
    EXPECT_EQ(Titulo(k, "TIPO_DESCONTO").AsString(), "V");
    EXPECT_EQ(Titulo(k, "ID_CONTA_CORRENTE_ENTIDADE").AsInteger(), 500);
    EXPECT_EQ(Titulo(k, "DATA_VENCIMENTO").AsDateTime(), Dia(10));
    EXPECT_EQ(Titulo(k, "SEQUENCIAL_ESPECIE_TITULO").AsInteger(), 13);

    // The rebate follows the title's reducing occurrences; a payee that is
    // no holder of the supplier's accounts clears the account.
    Exec("INSERT INTO KORVA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR, SEQUENCIAL_TITULO_PAGAR, COMPLEMENTO)"
         " VALUES (1, 1, :K, '12.5')",
         {{"K", rtl::Variant(k), false}});
    Browse().AbreTitulo(k);
    Q().Edit();
    Q().FieldByName("CODIGO_FAVORECIDO").SetAsFloat(70);
    Q().Post();
    Q().ApplyUpdates();
    Q().CommitUpdates();
    EXPECT_EQ(Titulo(k, "ABATIMENTO").AsFloat(), 12.5);
    EXPECT_TRUE(Titulo(k, "ID_CONTA_CORRENTE_ENTIDADE").IsNull());
}

TEST_F(TituloPagar, ThePayeeOfAnApprovedTitleStaysUnderApproval) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET APROVACAO_PAGAMENTO = 1");
    Exec("UPDATE KORVA_FIN.ESPECIE_TITULO SET NECESSITA_APROVACAO = 1 WHERE CODIGO_ESPECIE = 'DUP'");
    Exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO) VALUES (80, 'FAVORECIDO', 'A')");
    const double k = Cria();
    Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = :K",
         {{"K", rtl::Variant(k), false}});
    Browse().AbreTitulo(k);
    Q().Edit();
    Q().FieldByName("CODIGO_FAVORECIDO").SetAsFloat(80);
    EXPECT_THROW(Q().Post(), rtl::EAbort);
    EXPECT_EQ(Ultima(), "Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário desfaça o "
                        "processo de aprovação!");
    Q().Cancel();
    EXPECT_TRUE(Titulo(k, "CODIGO_FAVORECIDO").IsNull());
    // Approved with a payee, the payee cannot be taken off either.
    Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET CODIGO_FAVORECIDO = 80 WHERE SEQUENCIAL_TITULO_PAGAR = :K",
         {{"K", rtl::Variant(k), false}});
    Browse().AbreTitulo(k);
    Q().Edit();
    Q().FieldByName("CODIGO_FAVORECIDO").Clear();
    EXPECT_THROW(Q().Post(), rtl::EAbort);
    EXPECT_EQ(Ultima(), "Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário desfaça o "
                        "processo de aprovação!");
    Q().Cancel();
    EXPECT_DOUBLE_EQ(Titulo(k, "CODIGO_FAVORECIDO").AsFloat(), 80);
}

TEST_F(TituloPagar, DeletionIsRefusedByOriginAndByApproval) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET APROVACAO_PAGAMENTO = 1");
    const double nota = Cria("M-1", 10, 100, [](db::TQuery& q) { q.FieldByName("ORIGEM").SetAsString("M"); });
    const double aprovado = Cria("A-1");
    Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO) VALUES (1, :K, 'R')",
         {{"K", rtl::Variant(aprovado), false}});
    Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO) VALUES (2, :K, 'V')",
         {{"K", rtl::Variant(aprovado), false}});
    TF_Titulo_Pagar& b = Browse();
    auto exclui = [&](double chave) {
        b.AbreTitulo(chave);
        ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
        ui().Act([&] { b.B_ExcluiClick(b.B_Exclui); });
    };
    b.v_origem = "T";  // as the user's browse
    exclui(nota);
    EXPECT_EQ(Ultima(), "Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos e "
                        "Conversão por suas respectivas Telas!");
    exclui(aprovado);
    EXPECT_EQ(Ultima(), "Atenção! Não é permitido excluir um título já vistado!");  // A, then V, then R
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR").AsInteger(), 2);
    // The inbound invoice detail deletes its own titles with v_origem "O".
    b.v_origem = "O";
    exclui(nota);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR").AsInteger(), 1);
}

// A title with a payment is refused as the plant's key refuses it: the
// error form shows the error package's text, the title is back in the list and
// its payment and bank movement stay with it; a title without payments goes.
TEST_F(TituloPagar, ATitleWithPaymentsIsNotDeleted) {
    testsupport::ErroGlobal erro;
    erro.Instala(ui());
    rtl::TFinally remove([&] { erro.Remove(); });
    const double pago = Cria("P-1");
    const double aberto = Cria("A-1");
    // the payment as the bank write-off records it
    Exec("INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, "
         "CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, DATA, VALOR) VALUES (7, 1, 'CHQ', 'DOC7', SYSDATE, 40)");
    Exec("INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, "
         "SEQUENCIAL_MOVIMENTO_BANCARIO, DATA, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (7, :K, 7, SYSDATE, 40, 40)",
         {{"K", rtl::Variant(pago), false}});
    auto conta = [&](const char* tabela, double chave) {
        return Scalar(std::string("SELECT COUNT(*) FROM ") + tabela + " WHERE SEQUENCIAL_TITULO_PAGAR = :K",
                      {{"K", rtl::Variant(chave), false}})
            .AsInteger();
    };
    TF_Titulo_Pagar& b = Browse();
    const struct Caso {
        double chave;
        bool recusa;
    } casos[] = {{pago, true}, {aberto, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        b.AbreTitulo(c.chave);
        erro.exibidos.clear();
        ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
        ui().Act([&] { b.B_ExcluiClick(b.B_Exclui); });
        EXPECT_EQ(conta("KORVA_FIN.TITULO_PAGAR", c.chave), c.recusa ? 1 : 0);
        EXPECT_EQ(erro.exibidos, c.recusa ? std::vector<std::string>{testsupport::kRegistrosDependentes}
                                          : std::vector<std::string>{});
        if (!c.recusa) continue;
        EXPECT_EQ(Q().State(), db::dsBrowse);
        EXPECT_TRUE(Q().Locate("SEQUENCIAL_TITULO_PAGAR", c.chave));  // back in the list
        EXPECT_EQ(conta("KORVA_FIN.PAGAMENTO_TITULO", c.chave), 1);
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.MOVIMENTO_BANCARIO").AsInteger(), 1);
    }
}

}  // namespace
}  // namespace payables_test

// ---- changing a title, the grid, the prints ------------------------------------------------

namespace payables_test {
namespace {

TEST_F(TituloPagar, AlteraEditsATitleUnlessItWasApprovedAndTheCompanyForbidsChanges) {
    const double livre = Cria("L-1");
    const double visto = Cria("V-1");
    Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO) VALUES (1, :K, 'V')",
         {{"K", rtl::Variant(visto), false}});
    TF_Titulo_Pagar& b = Browse();
    struct Caso {
        double chave;
        int alteraTituloPagar;
        bool edita;
    } casos[] = {{livre, 0, true}, {visto, 0, false}, {visto, 1, true}};
    for (const Caso& c : casos) {
        Exec("UPDATE KORVA_FIN.PARAMETROS SET ALTERA_TITULO_PAGAR = :A WHERE CODIGO_EMPRESA = 1",
             {{"A", rtl::Variant(double(c.alteraTituloPagar)), false}});
        b.AbreTitulo(c.chave);
        bool visto = false;
        ui().OnModal<TF_Titulo_Pagar_Detalhe>("TF_Titulo_Pagar_Detalhe", [&](TF_Titulo_Pagar_Detalhe& d) {
            visto = true;
            EXPECT_EQ(d.AtivaOuDesativa, c.edita);
            EXPECT_EQ(d.DBEdit11->Enabled(), c.edita) << c.chave;  // the bank number
            ui().Click(d.B_Sair);
        });
        ui().Act([&] { b.B_AlteraClick(b.B_Altera); });
        EXPECT_TRUE(visto);
    }
}

TEST_F(TituloPagar, TheGridPaintsByDueStateAndDrawsThePagForIcon) {
    const double aVencer = Cria("A", 10);
    const double vencido = Cria("B", -5);
    const double pago = Cria("C", -20);
    Liquida(erp, pago, -19);
    Exec("INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_ITEM_PAGAMENTO_ELETRONICO, SEQUENCIAL_TITULO_PAGAR) VALUES (1, :K)",
         {{"K", rtl::Variant(aVencer), false}});
    Pesquisa(true, true, true);
    vcl::TDBGrid& g = *Browse().DBGrid1;
    ASSERT_EQ(Chaves(), (std::vector<double>{pago, vencido, aVencer}));
    EXPECT_EQ(g.DrawCell(0, 3).FontColor, vcl::clWindowText);  // paid
    EXPECT_EQ(g.DrawCell(1, 3).FontColor, vcl::clRed);          // overdue
    EXPECT_EQ(g.DrawCell(2, 3).FontColor, vcl::clBlue);         // open
    // The icon, at 14 by 2 in the cell, is all the cell shows.
    const auto icone = [&](int row) {
        std::optional<vcl::TGridCellPainting> pintada;
        g.DrawCell(row, 10, &pintada);
        if (!pintada || pintada->Operations.empty()) {
            ADD_FAILURE() << "row " << row << " not painted";
            return vcl::TPicture();
        }
        const vcl::TCanvasOp& op = pintada->Operations.back();
        EXPECT_EQ(op.Kind, vcl::TCanvasOpKind::Image);
        EXPECT_EQ(op.Rect.Left, 14);
        EXPECT_EQ(op.Rect.Top, 2);
        return op.Picture;
    };
    std::optional<vcl::TGridCellPainting> texto;
    g.DrawCell(2, 3, &texto);
    EXPECT_FALSE(texto.has_value());  // the other columns draw as the grid does
    EXPECT_EQ(g.DrawCell(2, 10).Text, "");
    EXPECT_EQ(icone(2).Data, Browse().ImageList1->Images[0].Data);  // sent, no answer
    EXPECT_EQ(icone(1).Data, Browse().ImageList1->Images[1].Data);
    g.Columns[10]->Width = 120;
    Browse().DBGrid1MouseUp(&g);
    EXPECT_EQ(g.Columns[10]->Width, 40);
}

// "PagFor" ticks "Abertos" and "Vencidos" and unticks "Liquidados", and
// stays ticked for the search; the clerk's own click on "Liquidados" unticks it.
TEST_F(TituloPagar, PagForStaysTickedWhenItUnticksLiquidados) {
    const double enviado = Cria("A", 10);
    const double vencidoEnviado = Cria("B", -5);
    const double pagoEnviado = Cria("C", -20);
    Cria("D", 10);
    Liquida(erp, pagoEnviado, -19);
    int id = 0;
    for (double k : {enviado, vencidoEnviado, pagoEnviado})
        Exec("INSERT INTO KORVA_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_ITEM_PAGAMENTO_ELETRONICO, SEQUENCIAL_TITULO_PAGAR) VALUES (:I, :K)",
             {{"I", rtl::Variant(++id), false}, {"K", rtl::Variant(k), false}});
    Pesquisa(false, true, false);
    TF_Titulo_Pagar& b = Browse();
    ui().Act([&] { b.CheckBox4->Click(); });
    EXPECT_TRUE(b.CheckBox4->Checked());
    EXPECT_TRUE(b.CheckBox1->Checked());
    EXPECT_FALSE(b.CheckBox2->Checked());
    EXPECT_TRUE(b.CheckBox3->Checked());
    ui().Act([&] { b.B_Pesquisa->Click(); });
    EXPECT_EQ(Chaves(), (std::vector<double>{vencidoEnviado, enviado}));
    ui().Act([&] { b.CheckBox2->Click(); });
    EXPECT_TRUE(b.CheckBox2->Checked());
    EXPECT_FALSE(b.CheckBox4->Checked());
    ui().Act([&] { b.B_Pesquisa->Click(); });
    EXPECT_EQ(Chaves().size(), 4u);
}

// The list report: each column's title, dates and amounts whole, each total
// ending where its column's amounts end.
TEST_F(TituloPagar, TheListReportShowsItsColumnsWholeWithTheirTotals) {
    Cria("NF-1", 10, 1234567.89);
    Cria("NF-2", 10, 765.5);
    Pesquisa(true, false, false);
    bool visto = false;
    ui().OnModal("TF_Preview", [&](vcl::TCustomForm& p) {
        visto = true;
        const rpt::TPage& pagina = Browse().ppRelatorio->Pages().at(0);
        EXPECT_EQ(textfit::CutTexts(pagina), std::vector<std::string>{});
        const rpt::TPageItem* valor = textfit::Item(pagina, "1.234.567,89");
        const rpt::TPageItem* total = textfit::Item(pagina, "1.235.333,39");
        ASSERT_TRUE(valor && total);
        EXPECT_NEAR(textfit::TextRight(*total), textfit::TextRight(*valor), 0.5);
        p.Close();
    });
    Browse().B_PrintClick(nullptr);
    EXPECT_TRUE(visto);
}

TEST_F(TituloPagar, AChequeRequestMarksTheSelectedTitlesAlsoWhenPrintingFails) {
    const double a = Cria("A"), b = Cria("B"), c = Cria("C");
    Pesquisa(true, false, false);
    TF_Titulo_Pagar& f = Browse();
    vcl::TDBGrid& g = *f.DBGrid1;
    // Nothing selected: nothing printed, nothing marked.
    f.B_SolicitacaoChequeClick(nullptr);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE PEDIDO_CHEQUE = 1").AsInteger(), 0);

    const auto dir = std::filesystem::temp_directory_path() / ("cheque_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        testfiles::FakeLp lp(dir);
        for (double k : {a, c}) {
            ASSERT_TRUE(Q().Locate("SEQUENCIAL_TITULO_PAGAR", rtl::Variant(k)));
            g.SelectedRows.SetCurrentRowSelected(true);
        }
        ui().AnswerPrint(true, "Tesouraria");
        f.B_SolicitacaoChequeClick(nullptr);
        EXPECT_TRUE(lp.Job().starts_with("%PDF-"));
    }
    EXPECT_EQ(Titulo(a, "PEDIDO_CHEQUE").AsInteger(), 1);
    EXPECT_TRUE(Titulo(b, "PEDIDO_CHEQUE").IsNull());
    EXPECT_EQ(Titulo(c, "PEDIDO_CHEQUE").AsInteger(), 1);

    // A print system that refuses the job: the error reaches the user, the
    // title is marked all the same.
    const auto bin = dir / "falha";
    std::filesystem::create_directories(bin);
    {
        std::ofstream s(bin / "lp");
        s << "#!/bin/sh\nexit 1\n";
    }
    std::filesystem::permissions(bin / "lp", std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH");
    ::setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
    g.SelectedRows.Clear();
    ASSERT_TRUE(Q().Locate("SEQUENCIAL_TITULO_PAGAR", rtl::Variant(b)));
    g.SelectedRows.SetCurrentRowSelected(true);
    ui().AnswerPrint(true, "Tesouraria");
    EXPECT_THROW(f.B_SolicitacaoChequeClick(nullptr), rtl::EInOutError);
    ::setenv("PATH", path.c_str(), 1);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(Titulo(b, "PEDIDO_CHEQUE").AsInteger(), 1);
}

// The discount printed on the request is the title's: a percentage of the
// value for type '%', the amount itself for type '$'.
TEST_F(TituloPagar, TheChequeRequestPrintsTheDiscountByItsType) {
    auto desconto = [](double d, const char* tipo) {
        return [=](db::TQuery& q) {
            q.FieldByName("DESCONTO").SetAsFloat(d);
            q.FieldByName("DESC_TIPO_DESCONTO").SetAsString(tipo);
            q.FieldByName("DATA_DESCONTO").SetAsDateTime(Dia(5));
        };
    };
    const double valor = Cria("V", 10, 1000, desconto(50, "$"));
    const double percentual = Cria("P", 10, 1000, desconto(5, "%"));
    ASSERT_EQ(Titulo(valor, "TIPO_DESCONTO").AsString(), "V");
    ASSERT_EQ(Titulo(percentual, "TIPO_DESCONTO").AsString(), "P");
    const auto dir = std::filesystem::temp_directory_path() / ("cheque_desconto_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto* f = vcl::CreateForm<TF_Relatorio_Solicitacao_Cheque>(nullptr, F_Relatorio_Solicitacao_Cheque);
    {
        testfiles::FakeLp lp(dir);
        ui().AnswerPrint(true, "Tesouraria");
        EXPECT_TRUE(f->Imprime({valor, percentual}));
    }
    // Each title's form: the text printed after "Desconto:".
    std::vector<std::string> impressos;
    for (const rpt::TPage& pagina : f->QuickRep1->Pages())
        for (size_t i = 0; i + 1 < pagina.Items.size(); ++i)
            if (pagina.Items[i].Text == "Desconto:") impressos.push_back(pagina.Items[i + 1].Text);
    EXPECT_EQ(impressos, (std::vector<std::string>{"50,00", "50,00"}));
    delete f;
    std::filesystem::remove_all(dir);
}

// The report's query is closed after the print whatever became of it; a close
// that fails reaches the caller after a good print, and never hides the
// error of a failed one.
TEST_F(TituloPagar, TheChequeRequestClosesItsQueryAndReportsTheFirstError) {
    const double k = Cria("A");
    const auto dir = std::filesystem::temp_directory_path() / ("cheque_fecha_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto falha = dir / "falha";
    std::filesystem::create_directories(falha);
    {
        std::ofstream s(falha / "lp");
        s << "#!/bin/sh\nexit 1\n";
    }
    std::filesystem::permissions(falha / "lp", std::filesystem::perms::owner_all);
    const struct {
        const char* nome;
        bool imprime;       // the print system takes the job
        bool fechaFalha;    // closing the query fails
        const char* erro;   // the error the caller gets ("" for none)
    } casos[] = {
        {"printed, closed", true, false, ""},
        {"printed, the close fails", true, true, "fechamento recusado"},
        {"print refused, closed", false, false, "A impressora Tesouraria recusou"},
        {"print refused, the close fails too", false, true, "A impressora Tesouraria recusou"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto* f = vcl::CreateForm<TF_Relatorio_Solicitacao_Cheque>(nullptr, F_Relatorio_Solicitacao_Cheque);
        bool fechou = false;
        f->Q_Relatorio->BeforeClose = [&](db::TDataSet&) {
            fechou = true;  // a new form's query starts closed: only the close after the print gets here
            if (c.fechaFalha) throw rtl::Exception("fechamento recusado");
        };
        std::optional<testfiles::FakeLp> lp;
        const std::string path = std::getenv("PATH");
        if (c.imprime) lp.emplace(dir);
        else ::setenv("PATH", (falha.string() + ":" + path).c_str(), 1);
        ui().AnswerPrint(true, "Tesouraria");
        std::string erro;
        try {
            EXPECT_TRUE(f->Imprime({k}));
        } catch (const std::exception& e) {
            erro = e.what();
        }
        if (!c.imprime) ::setenv("PATH", path.c_str(), 1);
        lp.reset();
        EXPECT_TRUE(fechou);
        EXPECT_EQ(f->Q_Relatorio->Active(), c.fechaFalha);  // a refused close leaves it open
        EXPECT_EQ(erro.substr(0, std::string(c.erro).size()), c.erro);
        EXPECT_EQ(erro.empty(), !*c.erro) << erro;
        f->Q_Relatorio->BeforeClose = nullptr;
        delete f;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace payables_test
