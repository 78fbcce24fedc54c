// The shared business checks on seeded rows.
#include <gtest/gtest.h>

#include <string>

#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "support/ErpFixture.h"
#include "vcl/ScriptedUi.h"

using namespace U_KORVA;

namespace {

class BusinessChecks : public testsupport::ErpTest {
protected:
    // Joins caption and text of every dialog in the order shown, so one comparison covers wording,
    // title, number and sequence of messages.
    std::vector<std::string> Mensagens() {
        std::vector<std::string> r;
        for (const auto& d : erp.Ui().Log()) r.push_back(d.caption + "|" + d.text);
        return r;
    }
};

TEST_F(BusinessChecks, SlipHomologationPerAccountKindAndInvoice) {
    Exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO) VALUES (1, '12345', '6')");
    Exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO) VALUES (2, '777', '0')");
    // Account 2 is the bank's own account, used for a title that names none itself. Title 12 falls
    // back to it.
    Exec("INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE) VALUES (341, 2)");
    // The one homologated pair is account 1 with kind 3. HOMOLOGADO 0 stands for yes.
    Exec("INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, "
         "HOMOLOGADO) VALUES (1, 1, 3, 0)");
    // Invoice 50: titles 10 and 11 on account 1 kind 3 (homologated), 12 on
    // the bank's account kind 3 and 13 on account 1 kind 4 (both not).
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, "
         "ID_ESPECIE_COBRANCA) VALUES (10, 341, 1, 3)");
    // Title 11 reaches account 1 through SEQ_CONTA_CORRESPONDENTE. Its bank points to account 2,
    // which is not homologated, so the title passes only if the corresponding account goes before
    // the bank's.
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_BANCO, SEQ_CONTA_CORRESPONDENTE, "
         "ID_ESPECIE_COBRANCA) VALUES (11, 341, 1, 3)");
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_BANCO, ID_ESPECIE_COBRANCA) "
         "VALUES (12, 341, 3)");
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, "
         "ID_ESPECIE_COBRANCA) VALUES (13, 341, 1, 4)");
    for (int t : {10, 11, 12, 13})
        Exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
             "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (" + std::to_string(t) + ", " +
             std::to_string(t) + ", 50)");

    EXPECT_TRUE(VerificaHomologacaoBoleto("12345-6", true, 1, 3));
    // The second argument decides whether a refusal is shown. The same failing pair, account 1
    // with kind 4, is silent here and brings up the warning when asked again with true.
    EXPECT_FALSE(VerificaHomologacaoBoleto("12345-6", false, 1, 4));
    EXPECT_TRUE(erp.Ui().Log().empty());
    EXPECT_FALSE(VerificaHomologacaoBoleto("12345-6", true, 1, 4));
    ASSERT_EQ(Mensagens().size(), 1u);
    EXPECT_EQ(Mensagens()[0],
              ".:: Advertência ::.|ATENÇÃO: Não está homologada a impressão de boleto para a conta 12345-6, espécie de "
              "cobrança 00004  e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!");
    erp.Ui().ClearLog();

    EXPECT_TRUE(VerificaHomologacaoBoletoTitulo("", 11));
    // Title 99 does not exist: the answer is false, without a message.
    EXPECT_FALSE(VerificaHomologacaoBoletoTitulo("", 99));
    EXPECT_TRUE(erp.Ui().Log().empty());

    // Three groups, two failing: two messages, each naming its account.
    EXPECT_FALSE(VerificaHomologacaoBoletoNota(50));
    auto m = Mensagens();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_NE(m[0].find("conta 777-0, espécie de cobrança 00003"), std::string::npos) << m[0];
    EXPECT_NE(m[1].find("conta 12345-6, espécie de cobrança 00004"), std::string::npos) << m[1];
}

TEST_F(BusinessChecks, SlipOfATitleWithoutAnyAccountFailsSilently) {
    // A bank without an account leaves title 20 nothing to fall back on, and title 21 further down
    // has no bank at all.
    Exec("INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO) VALUES (1)");
    // Homologated for "no account" would let the title pass if it were asked.
    Exec("INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA) "
         "VALUES (1, 0, 3)");
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_BANCO, ID_ESPECIE_COBRANCA) "
         "VALUES (20, 1, 3)");
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, ID_ESPECIE_COBRANCA) VALUES (21, 4)");
    for (int t : {20, 21})
        Exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
             "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (" + std::to_string(t) + ", " +
             std::to_string(t) + ", 60)");

    EXPECT_FALSE(VerificaHomologacaoBoletoTitulo("", 20));
    EXPECT_FALSE(VerificaHomologacaoBoletoTitulo("", 21));
    // The invoice check must stay silent too: a group without an account counts as a refusal but
    // has no account that a message could name.
    EXPECT_FALSE(VerificaHomologacaoBoletoNota(60));
    EXPECT_TRUE(erp.Ui().Log().empty());
}

TEST_F(BusinessChecks, SlipWaitsForTheTransmissionOfANormalEmission) {
    Exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, DIGITO) VALUES (1, '12345', '6')");
    Exec("INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA) "
         "VALUES (1, 1, 3)");
    // Account 1 and kind 3 are homologated for all cases, so only the invoice's situation and form
    // of emission decide. Of the three, only D with form 1 is refused; P passes because its form
    // is 4.
    const struct {
        const char* Situacao;
        int Forma;
        bool Imprime;
    } casos[] = {{"A", 1, true}, {"D", 1, false}, {"P", 4, true}};
    int n = 0;
    for (const auto& c : casos) {
        ++n;
        std::string s = std::to_string(n);
        // One number serves as the key of invoice, title and link alike, so title n leads to case
        // n and to no other.
        Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO) VALUES (" + s + ", '" +
             c.Situacao + "', " + std::to_string(c.Forma) + ")");
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL) VALUES (" + s + ", " + s + ")");
        Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_CONTA_CORRENTE, "
             "ID_ESPECIE_COBRANCA) VALUES (" + s + ", 1, 3)");
        Exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (ID_RELACIONAMENTO_TITULO_RECEB, "
             "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) VALUES (" + s + ", " + s + ", " + s + ")");
        erp.Ui().ClearLog();
        EXPECT_EQ(VerificaHomologacaoBoletoTitulo("", n), c.Imprime) << c.Situacao;
        // The message must appear exactly when printing is refused; the log is cleared before each
        // call so that an earlier case cannot satisfy this.
        EXPECT_EQ(erp.Ui().Shown("o boleto só poderá ser impresso após a transmissão da nota !"), !c.Imprime);
    }
}

TEST_F(BusinessChecks, OrderCategoryAndCteManifestPermission) {
    Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, ATIVA) VALUES (1, 1)");
    Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, ATIVA) VALUES (2, 0)");
    // Category 0 passes without a row in the table, whereas 3, which has no row either, is refused
    // as not registered.
    EXPECT_TRUE(VerificaCategoriaPedidoAtiva(0));
    EXPECT_TRUE(VerificaCategoriaPedidoAtiva(1));
    EXPECT_TRUE(erp.Ui().Log().empty());
    EXPECT_FALSE(VerificaCategoriaPedidoAtiva(2));
    EXPECT_FALSE(VerificaCategoriaPedidoAtiva(3));
    EXPECT_EQ(Mensagens(), (std::vector<std::string>{"Atenção|Atenção! Esta categoria está desativada!",
                                                     "Atenção|Categoria não cadastrada!"}));
    erp.Ui().ClearLog();

    // No employee row: refused with the warning and a silent abort.
    EXPECT_THROW(VerificaPermissaoManifestarCTe(), rtl::EAbort);
    EXPECT_TRUE(erp.Ui().Shown("não tem Permissão para Manifestar um CTe (Cadastro de Funcionário aba \"Permissões\" "
                               "sub-aba \"CTe\". Por Favor Verifique!"));
    // Null in CTE_PERMITIR_FATURAR permits and 0 refuses. Don't carry this over from HOMOLOGADO,
    // where 0 is the value that lets a slip through.
    Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, CTE_PERMITIR_FATURAR) VALUES (1, 'KORVA', NULL)");
    EXPECT_NO_THROW(VerificaPermissaoManifestarCTe());
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET CTE_PERMITIR_FATURAR = 0");
    EXPECT_THROW(VerificaPermissaoManifestarCTe(), rtl::EAbort);
}

TEST_F(BusinessChecks, WeighingOfALoadingList) {
    Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, PERMITE_PESAGEM_MULT_ROMANEIO, DESABILITAR_PESAGEM_BALANCAO) "
         "VALUES (1, 0, 0)");
    Exec("INSERT INTO KORVA_PEC.CATEGORIA_PESAGEM (ID_CATEGORIA_PESAGEM, CONFERE_FATURAMENTO) VALUES (1, 1)");
    Exec("INSERT INTO KORVA_PEC.CATEGORIA_PESAGEM (ID_CATEGORIA_PESAGEM, CONFERE_FATURAMENTO) VALUES (2, 0)");
    // criacao and tara are pasted in as SQL text, so a caller can pass a date expression or the
    // word NULL.
    auto pesagem = [&](int id, const char* criacao, const char* tara, int categoria, int cancelado) {
        Exec("INSERT INTO KORVA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, ID_CATEGORIA_PESAGEM, DATA_CRIACAO, TARA, "
             "CANCELADO) VALUES (" + std::to_string(id) + ", 1, " + std::to_string(categoria) + ", " + criacao + ", " +
             tara + ", " + std::to_string(cancelado) + ")");
    };
    pesagem(1, "TO_DATE('2026-03-01 15:00', 'YYYY-MM-DD HH24:MI')", "9000", 1, 0);  // yesterday
    pesagem(2, "TO_DATE('2026-03-02 09:00', 'YYYY-MM-DD HH24:MI')", "9000", 1, 0);  // earlier today
    // Today is 2 March 2026 here, as the rows above show, so 25 February is five days back and
    // over the limit of 3.
    pesagem(3, "DATE '2026-02-25'", "9000", 1, 0);                                  // too old
    // 27 February is three days back and still within the limit. The weighing fails on its other
    // points: cancelled, no tare, and a category with CONFERE_FATURAMENTO 0.
    pesagem(4, "DATE '2026-02-27'", "NULL", 2, 1);

    // The text put in beforehand must be gone after a good weighing: the call replaces the message
    // instead of adding to it, and an empty string means accepted.
    std::string m = "lixo";
    ValidaPesagemRomaneio(m, 1, 100);
    EXPECT_EQ(m, "");
    ValidaPesagemRomaneio(m, 2, 100);
    EXPECT_EQ(m, "");
    // An unknown weighing ends with this single message; the other checks have no row to look at.
    ValidaPesagemRomaneio(m, 9, 100);
    EXPECT_EQ(m, "A Pesagem informada não está cadastrada!\r\n");
    ValidaPesagemRomaneio(m, 3, 100);
    EXPECT_EQ(m, "A Pesagem informada foi criada a mais de 3 dias e não pode ser utilizada! Efetue uma nova pesagem!\r\n");
    // The reasons add up in one string, in this order. The first two end in a line break and the
    // category message does not, which matters to whoever appends more text.
    ValidaPesagemRomaneio(m, 4, 100);
    EXPECT_EQ(m, "Esta Pesagem está cancelada!\r\nEsta Pesagem não possui a tara informada!\r\n"
                 "A categoria desta Pesagem não está configurada para estar disponível no Fechamento de Expedição! "
                 "Verifique!");

    // Loading list 100 is a child of 90; 91 is its sibling, 101 its own child.
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, SEQUENCIAL_ROMANEIO_MESTRE, ID_PESAGEM) VALUES (90, NULL, 1)");
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, SEQUENCIAL_ROMANEIO_MESTRE, ID_PESAGEM) VALUES (91, 90, 1)");
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, SEQUENCIAL_ROMANEIO_MESTRE, ID_PESAGEM) VALUES (100, 90, 1)");
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, SEQUENCIAL_ROMANEIO_MESTRE, ID_PESAGEM) VALUES (101, 100, 1)");
    // All four lists use weighing 1, yet list 100 may use it as well, because its master, its
    // sibling and its own child are not counted as conflicts.
    ValidaPesagemRomaneio(m, 1, 100);
    EXPECT_EQ(m, "");
    // List 77 has no master and no tie to 100, so it is a real conflict and the message names it.
    Exec("INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, SEQUENCIAL_ROMANEIO_MESTRE, ID_PESAGEM) VALUES (77, NULL, 1)");
    ValidaPesagemRomaneio(m, 1, 100);
    EXPECT_EQ(m, "A Pesagem informada já está relacionada ao Romaneio: 77. Verifique!\r\n");
    // With this parameter at 1 the same conflict with list 77 is accepted, so sharing is a choice
    // made per company.
    Exec("UPDATE KORVA_VEN.PARAMETROS SET PERMITE_PESAGEM_MULT_ROMANEIO = 1");
    ValidaPesagemRomaneio(m, 1, 100);
    EXPECT_EQ(m, "");
}

TEST_F(BusinessChecks, EntitiesAndTaxServiceSwitches) {
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA, IGNORAR_CONSULTA_SEFAZ) VALUES (1, 1, NULL)");
    // Entity 2 differs on both points: a null ATIVA counts as inactive, and IGNORAR_CONSULTA_SEFAZ
    // 1 turns the query off.
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA, IGNORAR_CONSULTA_SEFAZ) VALUES (2, NULL, 1)");
    EXPECT_EQ(EntidadeAtiva(1), 1);
    EXPECT_EQ(EntidadeAtiva(2), 0);
    EXPECT_EQ(EntidadeAtiva(3), 0);
    EXPECT_TRUE(EntidadeConsultaSefaz(0));
    EXPECT_TRUE(EntidadeConsultaSefaz(1));
    EXPECT_FALSE(EntidadeConsultaSefaz(2));
    // A missing entity is inactive but is still queried; only an explicit 1 in
    // IGNORAR_CONSULTA_SEFAZ stops the query. The two functions therefore answer in opposite ways
    // for entity 3.
    EXPECT_TRUE(EntidadeConsultaSefaz(3));

    Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, CONSULTAR_SEFAZ_PEDIDO, CONSULTAR_SEFAZ_FAT_SAIDA) VALUES (1, 1, 0)");
    Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, CONSULTAR_SEFAZ_FAT_SAIDA) VALUES (2, 1)");
    EXPECT_TRUE(ConsultaSefazProcesso("PEDIDO", 0, 1));  // the session's company 1
    // The company's order switch is on, but entity 2 opts out, so both sides have to agree before
    // the service is consulted.
    EXPECT_FALSE(ConsultaSefazProcesso("PEDIDO", 0, 2));
    EXPECT_FALSE(ConsultaSefazProcesso("FATSAIDA", 1, 1));
    // Company 2 has the outgoing invoice switch on and company 1 has it at 0, so the pair shows
    // that the second argument picks the parameters row.
    EXPECT_TRUE(ConsultaSefazProcesso("FATSAIDA", 2, 1));
    // An unknown process name gives false, and so does company 9 below, which has no parameters
    // row.
    EXPECT_FALSE(ConsultaSefazProcesso("QUALQUER", 1, 1));
    EXPECT_FALSE(ConsultaSefazProcesso("PEDIDO", 9, 1));
}

TEST_F(BusinessChecks, IntegrationRegionDueDateAndTitleNumber) {
    Exec("INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (1, 'QuivelorWebhooks Prod', 'http://127.0.0.1:1')");
    Exec("INSERT INTO KORVA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (2, 'Rastreio', NULL)");
    Exec("INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO) VALUES (1, 1, 'Reclassificacao')");
    Exec("INSERT INTO KORVA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO) VALUES (2, 2, 'Viagem')");
    // The match ignores case and accepts part of the registered name, since the row's name goes on
    // after the text given here.
    EXPECT_TRUE(IntegracaoRecursoHabilitado("quivelorwebhooks", "RECLASSIFICACAO"));
    // The resource exists but belongs to the other integration, so both names must meet in one
    // pair of linked rows.
    EXPECT_FALSE(IntegracaoRecursoHabilitado("QuivelorWebhooks", "Viagem"));
    EXPECT_FALSE(IntegracaoRecursoHabilitado("Rastreio", "Viagem"));  // no URL
    EXPECT_FALSE(IntegracaoRecursoHabilitado("Outra%", "Reclassificacao"));

    Exec("INSERT INTO KORVA_MAT.ESTADO (UF, CODIGO_REGIAO_UF) VALUES ('SP', 'SE')");
    Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, UF) VALUES (1, 'SP')");
    // A state of blanks is like no state: client 2 gets an empty region, the same answer as client
    // 3, who does not exist.
    Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, UF) VALUES (2, '  ')");
    EXPECT_EQ(RetornaRegiaoCliente(1), "SE");
    EXPECT_EQ(RetornaRegiaoCliente(2), "");
    EXPECT_EQ(RetornaRegiaoCliente(3), "");

    Exec("INSERT INTO KORVA_FIN.LIBERACAO_VENCIMENTO_PAGAR (CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO, "
         "USUARIO_LIBERADO, DATA_VENCIMENTO) VALUES (1, 20, '1500', 'MARIA', DATE '2026-03-10')");
    EXPECT_EQ(LiberacaoVencimentoPagar("1500", "MARIA", 1, 20, rtl::EncodeDate(2026, 3, 10)), 1);
    // The release is personal: title, company, supplier and date all match, and only the user name
    // differs.
    EXPECT_EQ(LiberacaoVencimentoPagar("1500", "JOAO", 1, 20, rtl::EncodeDate(2026, 3, 10)), 0);

    EXPECT_EQ(FormataNumeroTituloReceber("1500", "-", "", 1, 2), "");  // no configuration row
    Exec("INSERT INTO KORVA.CONFIG_KORVA (MOEDA_NACIONAL) VALUES (1)");
    // The mask "00" pads the last argument, 2, to 02, and the separator joins it to the title
    // number: 1500, then -, then 02.
    EXPECT_EQ(FormataNumeroTituloReceber("1500", "-", "00", 1, 2), "1500-02");
}

}  // namespace
